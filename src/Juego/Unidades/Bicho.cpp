/*
 * Covers the end of a unit's life and a few small queries on its state. The destructor and any
 * earlier release share one routine, which frees the actions first, then the components, and
 * leaves null pointers and an empty action list behind. That emptied state is what lets the
 * destructor run it again on a unit already released. The queries only read the unit's fields,
 * while the token setter writes to a fixed buffer.
 */
#include "Juego/Unidades/Bicho.h"

#include <cstring>

#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace {

// Deletes an owned component and nulls its pointer.
template <class T>
void Destruye(T*& p) {
  delete p;
  p = nullptr;
}

// The physical states' names, padded to the longest (26 characters).
constexpr const char* kNombresEstadoFisico[NUM_ESTADOS_FISICOS] = {
    "FST_NINGUNO               ", "FST_ANDANDO               ", "FST_ESCALANDO             ",
    "FST_PASANDO_CABLE         ", "FST_VOLANDO               ", "FST_NADANDO               ",
    "FST_BUCEANDO              ", "FST_ENHABITACULO          ", "FST_CAYENDO               ",
    "FST_SALTANDO_VALLA        ", "FST_ENCARAMANDOSE         ", "FST_AGACHADO              ",
    "FST_ENCORVADO             ", "FST_PEGADO_PARED          ", "FST_COGIENDO_ESCALA       ",
    "FST_SOLTANDO_ESCALA       ", "FST_ARRODILLADO           ", "FST_TUMBADO               ",
    "FST_VENTANA_ABAJO         ", "FST_VENTANA_LATERAL       ", "FST_TREPANDO              ",
    "FST_SALTANDO_TRANSFER     ", "FST_PASANDO_CANALON       ", "FST_SALTANDO              ",
    "FST_ANDANDO_DE_LADO       ", "FST_PARAPETADO_LATERAL    ", "FST_PARAPETADO_ABAJO      ",
    "FST_LLEVANDO_ALGO         ", "FST_APOSTADO_ESQUINA      ", "FST_PARAPETADO_ALTO       ",
    "FST_ESCALANDO_MURO        ", "FST_COGIENDO_MURO         ", "FST_SOLTANDO_MURO         ",
    "FST_ENTRANDO_HABITACULO   ", "FST_SALIENDO_HABITACULO   ", "FST_PEGANDOSE_A_FACHADA   ",
    "FST_CAMBIANDO_DE_FACHADA  ", "FST_ENFACHADA             ", "FST_VIGILANDO_VENTANA     ",
    "FST_EN_EXTERIOR_HABITACULO", "FST_BUSCANDO_EN_VENTANA   ",
};

}  // namespace

CBicho::CBicho() = default;

CBicho::~CBicho() {
  Libera();
  m_ListaAcciones.Vacia();
  // Libera leaves this list alone; its entries are untyped pointers and are not deleted here.
  m_ListaAux.Vacia();
}

void CBicho::Libera() {
  CIteradorLista<Accion*> it;
  for (it.Comienza(m_ListaAcciones); !it.AlFinal(); it.Siguiente()) {
    Accion* pAccion = it.Actual();
    if (!pAccion) continue;
    // Each action releases itself while the unit's components still exist, since those are deleted
    // only after this loop.
    pAccion->Libera();
    delete pAccion;
  }
  it.Termina();
  // Until this call the list still holds the addresses of deleted actions, so nothing may walk it
  // in between.
  m_ListaAcciones.Vacia();
  Destruye(m_pVista);
  Destruye(m_pMotor);
  Destruye(m_pOido);
  Destruye(m_pOlfato);
  Destruye(m_pUsoHabitaculo);
  Destruye(m_pComportamiento);
  Destruye(m_pZonaSeleccion);
  Destruye(m_pVolColision);
  Destruye(m_pAnimador);
  Destruye(m_pAnimador2d);
  Destruye(m_pHabitaculo);
  Destruye(m_pPuntoManejo);
  Destruye(m_pEncuesta);
  Destruye(m_pContenedor);
  Destruye(m_pCuadricula);
  Destruye(m_pInfoCuadricula);
  Destruye(m_pGEL);
  Destruye(m_pUltimoPaso);
  // Allocated as an array, so it cannot go through Destruye, which uses plain delete.
  delete[] m_pszJpg;
  m_pszJpg = nullptr;
  m_bInicializado = 0;
}

bool CBicho::SetToken(const char* szToken) {
  if (!szToken) szToken = "";
  const size_t n = std::strlen(szToken);
  // One byte stays reserved for the terminator: with the 32-byte buffer, a 40-character token
  // keeps 31 and the answer is true, while one of exactly 31 fits whole and gives false.
  const size_t nCopia = n < sizeof m_szToken - 1 ? n : sizeof m_szToken - 1;
  std::memcpy(m_szToken, szToken, nCopia);
  m_szToken[nCopia] = '\0';
  return n != nCopia;
}

const char* CBicho::GetNombreEstadoFisico(int32_t eEstado) {
  // The state indexes the name table directly, so the table must keep the order of the state
  // values.
  if (eEstado < 0 || eEstado >= NUM_ESTADOS_FISICOS) return "DESCONOCIDO";
  return kNombresEstadoFisico[eEstado];
}

bool CBicho::EnEscala() const {
  // Getting on and off the ladder count too, not just the climb itself.
  return m_eEstadoFisico == FST_ESCALANDO || m_eEstadoFisico == FST_COGIENDO_ESCALA ||
         m_eEstadoFisico == FST_SOLTANDO_ESCALA;
}

int32_t CBicho::GetColorLibreta() const {
  // Both flags are needed. The stored colour is not overwritten, so it shows again once either
  // flag clears.
  if ((m_uFlagsFlasheo & FL_BICHO_FLASHEABLE) && (m_uFlagsListas & FL_LISTA_SELE)) return LIBRETA_FLASHEANDO;
  return m_eColorLibreta;
}
