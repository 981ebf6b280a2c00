/*
 * Owns the inventory screen and the graphics libraries it draws from, and passes the game's calls
 * on to it. Init builds the library set, then the interface that holds a reference to it, fills
 * the set from the units in the world and only then initialises the interface. While no interface
 * exists, the forwarding calls do nothing or return a fixed value. Teardown runs the other way
 * round, interface first.
 */
#include "Interfaz/Inventario.h"

#include <new>
#include <string>

#include "Base/Log.h"
#include "EngineGrafico/Display.h"
#include "Interfaz/InterfazInventario.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/CuadriculaInv.h"
#include "Juego/Unidades/TablasAliados.h"

Inventario* g_pInventario = nullptr;

namespace {

// A null name adds nothing, so callers can pass a table lookup's result unchecked; a name "X"
// becomes the folder prefix followed by "X.GRL".
void AnadeDeCarpeta(CResourceLibrary& r, const char* szNombre) {
  if (szNombre) r.AnadeLibreria((std::string(Inventario::CARPETA_GRL) + szNombre + ".GRL").c_str());
}

// A unit's grid background and its own picture library. A picture class past the table (a record
// that named none is the table's end) is refused by name, once per unit.
void AnadeLibreriasDe(CResourceLibrary& r, const CBicho& b) {
  if (b.m_pCuadricula) AnadeDeCarpeta(r, GetNombreGraficoCuadricula(b.m_pCuadricula->GetGrafico()));
  const TInfoCuadricula* i = b.m_pInfoCuadricula;
  // A class equal to NUM_CLASES_OBJETO is skipped silently, whereas another class whose name
  // lookup gives null reaches the log line below.
  if (!i || i->iClase == NUM_CLASES_OBJETO) return;
  if (const char* sz = GetNombreClaseObjeto(i->iClase))
    AnadeDeCarpeta(r, sz);
  else
    GLOG("ERR: Inventario: %s nombra la libreria %d, fuera de la tabla\n", b.m_szToken, int(i->iClase));
}

}  // namespace

Inventario::Inventario() = default;

Inventario::~Inventario() { Libera(); }

int32_t Inventario::Init() {
  m_pResourceLibraryInventario.reset(new (std::nothrow) CResourceLibrary());
  bool bFalla = !m_pResourceLibraryInventario;
  if (!bFalla && m_pResourceLibraryInventario->Init() != 0) {
    GLOG("ERR: m_pResourceLibraryInventario->Init devolvio un RET_FAIL\n");
    bFalla = true;
  }
  if (!bFalla) m_pInterfazInventario.reset(new (std::nothrow) InterfazInventario(*m_pResourceLibraryInventario));
  bFalla = bFalla || !m_pInterfazInventario;
  if (!bFalla) {
    CResourceLibrary& r = *m_pResourceLibraryInventario;
    r.AnadeLibreria(FICHERO_GRL);
    // Only units in the world's list at this moment contribute libraries; with no world, just the
    // common one is added.
    if (g_pMundo) {
      CIteradorLista<IBicho*> it;
      // List entries that are not a CBicho are passed over, since the grid and object records are
      // read from that class.
      for (it.Comienza(g_pMundo->m_lBichos.m_Lista); !it.AlFinal(); it.Siguiente())
        if (const auto* b = dynamic_cast<const CBicho*>(it.Actual())) AnadeLibreriasDe(r, *b);
    }
  }
  if (!bFalla && m_pInterfazInventario->Init() == 0) {
    m_bInicializado = 1;
    return 0;
  }
  // The interface goes first because it keeps a reference to the library set. The initialised flag
  // is still unset, so Libera returns at once after a failed Init.
  m_pInterfazInventario.reset();
  m_pResourceLibraryInventario.reset();
  return 1;
}

// The flag stays set afterwards, but a second call finds both pointers empty and has nothing left
// to release.
void Inventario::Libera() {
  if (!m_bInicializado) return;
  m_pInterfazInventario.reset();
  if (m_pResourceLibraryInventario) m_pResourceLibraryInventario->Fin();
  m_pResourceLibraryInventario.reset();
}

void Inventario::Run() {
  if (m_pInterfazInventario) m_pInterfazInventario->Run();
}
void Inventario::Draw(GEContextoGrafico& ctx) {
  if (m_pInterfazInventario) m_pInterfazInventario->Draw(ctx);
}
void Inventario::EventoInput(const TEventoInput& e) {
  if (m_pInterfazInventario) m_pInterfazInventario->Evento(e);
}
void Inventario::CambioModoVideo(const TModoVideo& modo) {
  if (m_pInterfazInventario) m_pInterfazInventario->CambiaTamPantalla(int32_t(modo.uAncho), int32_t(modo.uAlto));
}
// Without an interface the answer is 0, the plain arrow.
int32_t Inventario::GetCursor() const { return m_pInterfazInventario ? m_pInterfazInventario->GetCursor() : 0; }
// With no interface this returns 1, the same value the interface gives for a failed opening, so
// callers need a single test.
int32_t Inventario::Abre(const char* szToken, bool bIntercambio) {
  return m_pInterfazInventario ? m_pInterfazInventario->Abre(szToken, bIntercambio) : 1;
}
int32_t Inventario::Abre(IBicho* pBicho, bool bIntercambio, bool bBotones) {
  return m_pInterfazInventario ? m_pInterfazInventario->Abre(pBicho, bIntercambio, bBotones) : 1;
}
int32_t Inventario::AbrePareja(const char* szToken) {
  return m_pInterfazInventario ? m_pInterfazInventario->AbrePareja(szToken) : 1;
}
int32_t Inventario::AbrePareja(IBicho* pBicho) {
  return m_pInterfazInventario ? m_pInterfazInventario->AbrePareja(pBicho) : 1;
}
void Inventario::CreaRetratos(IBicho* const* apBichos, int32_t n, int32_t iIndiceSeleccionado) {
  if (m_pInterfazInventario) m_pInterfazInventario->CreaRetratos(apBichos, n, iIndiceSeleccionado);
}
void Inventario::Cierra() {
  if (m_pInterfazInventario) m_pInterfazInventario->Cierra();
}
