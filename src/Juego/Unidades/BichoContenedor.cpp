// A unit's front ends over its container and inventory grid: what it holds gets the entry and
// exit messages, its weight goes to the behaviour, squad grids place it, and the two snipers show
// their rifle while they hold it.
#include <vector>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/TablasAliados.h"

namespace {

constexpr int32_t INFO_RIFLE_FRANCOTIRADOR = 14;
constexpr int32_t kAproximacionInteraccion = 4;

// Snipers are told apart by token alone, so a unit whose token is changed stops showing and hiding
// its rifle.
bool EsFrancotirador(const CBicho& b) {
  return IgualesSinCaso(b.m_szToken, "FRANCOTIRADOR") || IgualesSinCaso(b.m_szToken, "TAMSIRA");
}

}  // namespace

// The search is made for this unit, next to pOtro. SacaDeContenedor calls it on the object that is
// leaving, with the carrier as pOtro.
bool CBicho::BuscaPosJunto(CBicho* pOtro, CSector*& pSector, TVector3& vPos) {
  return BuscaPosJuntoABicho(this, pOtro, &vPos, &pSector, kAproximacionInteraccion);
}

void CBicho::MuestraFusil(const CBicho* pObjeto, bool bMuestra) {
  // Callers run this for whatever object moves, and these tests filter out the rest: no animator,
  // not the rifle, or a carrier that is not a sniper. pObjeto is read without a null test, so it
  // must be valid.
  if (!m_pAnimador || pObjeto->m_eTipoInfoEspecial != INFO_RIFLE_FRANCOTIRADOR || !EsFrancotirador(*this)) return;
  if (bMuestra)
    m_pAnimador->MuestraNodo("fusil");
  else
    m_pAnimador->OcultaNodo("fusil");
}

void CBicho::MeteEnContenedor(IBicho* pObjeto) {
  auto* p = dynamic_cast<CBicho*>(pObjeto);
  // MeteBicho returns 0 on success. Any other result leaves here before the message, grid, weight
  // and rifle are touched, so a refused object changes none of them.
  if (!p || !m_pContenedor || m_pContenedor->MeteBicho(p) != 0) return;
  p->RecibeMensaje(MSG_ENTRADA_EN_CONTENEDOR, 0);
  // A corpse is carried without a place on the grid, yet its weight is still added below.
  if (m_pCuadricula && !(p->m_uFlagsVisibilidad[0] & FV_CADAVER)) m_pCuadricula->Anade(p);
  if (m_pComportamiento) m_pComportamiento->AnadePeso(p->m_iPesoGramos);
  MuestraFusil(p, true);
}

// Makes the container link only. Unlike MeteEnContenedor, it sends no message itself and leaves
// the grid, the weight and the rifle alone.
void CBicho::MeteBichoEnContenedor(IBicho* pBicho) {
  auto* p = dynamic_cast<CBicho*>(pBicho);
  if (p && m_pContenedor) m_pContenedor->MeteBicho(p);
}

// The cell found is thrown away, so a true result reserves nothing. A unit without a grid has room
// for nothing.
bool CBicho::CabeEnInventario(const CBicho* pObjeto) const {
  int32_t x = 0, y = 0;
  bool bGirado = false;
  return m_pCuadricula && m_pCuadricula->BuscaHueco(pObjeto, x, y, bGirado);
}

// The rules every way out shares: message, grid, weight and rifle.
void CBicho::AlSalirDeContenedor(CBicho* pObjeto) {
  // Both callers have already taken the object out of the container when they get here. The weight
  // removed is the object's weight now, so it must not change while carried: an object that enters
  // at 500 grams and leaves at 300 would leave 200 behind on the carrier.
  pObjeto->RecibeMensaje(MSG_SALIDA_DE_CONTENEDOR, 0);
  if (m_pCuadricula) m_pCuadricula->Quita(pObjeto);
  if (m_pComportamiento) m_pComportamiento->QuitaPeso(pObjeto->m_iPesoGramos);
  MuestraFusil(pObjeto, false);
}

// Unlinks the object without giving it a place in the world. Use SacaDeContenedor when it should
// be put down.
void CBicho::QuitaDeContenedor(CBicho* pObjeto) {
  if (!pObjeto || !m_pContenedor) return;
  m_pContenedor->QuitaBicho(pObjeto);
  AlSalirDeContenedor(pObjeto);
}

void CBicho::SacaDeContenedor(CBicho* pObjeto) {
  if (!pObjeto || !m_pContenedor) return;
  CSector* pSector = nullptr;
  TVector3 vPos{};
  // If there is no spot beside the carrier, the object is put down at the carrier's own position
  // and sector, so taking it out does not fail for lack of room.
  if (!pObjeto->BuscaPosJunto(this, pSector, vPos)) {
    pSector = m_Pos.pSector;
    vPos = m_Pos.vPos;
  }
  SacaDeContenedorEnPos(pObjeto, vPos, pSector, m_iEscenario);
}

void CBicho::SacaDeContenedorEnPos(CBicho* pObjeto, const TVector3& vPos, CSector* pSector, int32_t iEscenario) {
  if (!pObjeto || !m_pContenedor) return;
  m_pContenedor->SacaBichoEnPos(pObjeto, vPos, pSector, iEscenario);
  AlSalirDeContenedor(pObjeto);
}

// The hiding comes after the exit, so it has the last word over anything the exit does to
// visibility. It is applied even if this unit has no container and SacaDeContenedor did nothing.
void CBicho::SacaYOculta(CBicho* pObjeto) {
  if (!pObjeto) return;
  SacaDeContenedor(pObjeto);
  pObjeto->m_bVisible = pObjeto->m_bVisibleEfectivo = 0;
  if (pObjeto->m_pAnimador) pObjeto->m_pAnimador->SetVisible(false);
}

CBicho* CBicho::BuscaContenidoPorTipo(int32_t iTipo) const {
  return m_pContenedor ? m_pContenedor->BuscaPorTipo(iTipo) : nullptr;
}
bool CBicho::ContieneTipo(int32_t iTipo) const { return m_pContenedor && m_pContenedor->ContieneTipo(iTipo); }
int32_t CBicho::CuentaTipo(int32_t iTipo) const { return m_pContenedor ? m_pContenedor->CuentaTipo(iTipo) : 0; }
// Marked entries are left out of this count; MarcaEnContenedor sets the mark.
int32_t CBicho::CuentaContenido() const { return m_pContenedor ? m_pContenedor->CuentaNoMarcados() : 0; }

bool CBicho::TransfiereA(CBicho* pObjeto, CBicho* pDestino, int32_t x, int32_t y, int32_t iGirado) {
  if (!pObjeto || !pDestino || !m_pContenedor || !pDestino->m_pContenedor) return false;
  // A cell the object does not fit in refuses the move: an object never sits off its grid. One
  // object in the way is the inventory screen's swap: the player picks that one up next.
  const TInfoObjeto* pBloqueo = nullptr;
  if (pDestino->m_pCuadricula && !pDestino->m_pCuadricula->CabeEn(pObjeto, x, y, iGirado != 0, pBloqueo)) return false;
  // The fit test comes before this call because nothing below undoes a transfer. A nonzero result
  // means it failed, and both grids and both weights are still as they were.
  if (m_pContenedor->TransfiereBicho(pDestino->m_pContenedor, pObjeto) != 0) return false;
  if (m_pCuadricula)
    m_pCuadricula->Quita(pObjeto);
  else
    GLOG("WAR: Se transfiere algo de un bicho que no tiene cuadricula a otro (de una caja?)\n");
  if (pDestino->m_pCuadricula) pDestino->m_pCuadricula->AnadeEn(pObjeto, x, y, iGirado != 0);
  // The same weight leaves one behaviour and enters the other, so the total carried is kept.
  // Either side may have no behaviour, and its half is then skipped.
  if (m_pComportamiento) m_pComportamiento->QuitaPeso(pObjeto->m_iPesoGramos);
  if (pDestino->m_pComportamiento) pDestino->m_pComportamiento->AnadePeso(pObjeto->m_iPesoGramos);
  MuestraFusil(pObjeto, false);
  pDestino->MuestraFusil(pObjeto, true);
  return true;
}

void CBicho::TransfiereTodoA(CBicho* pDestino) {
  // The destination needs a grid here, while TransfiereA alone also accepts one without.
  if (!pDestino || !m_pContenedor || !pDestino->m_pCuadricula) return;
  // Collected first: each transfer unlinks the entry being walked.
  std::vector<CBicho*> objetos;
  auto& lista = m_pContenedor->GetLista();
  for (auto* n = lista.Primero(); n; n = lista.Siguiente(n))
    if (!(n->m_Elemento->uFlags & CContenedor::FL_ENTRADA_MARCADA)) objetos.push_back(n->m_Elemento->pBicho);
  for (CBicho* p : objetos) {
    int32_t x = 0, y = 0;
    bool bGirado = false;
    // The search is repeated for each object because those moved before it have taken cells. An
    // object that finds no gap stays where it is, and the loop goes on with the next.
    if (pDestino->m_pCuadricula->BuscaHueco(p, x, y, bGirado)) TransfiereA(p, pDestino, x, y, 0);
  }
}

bool CBicho::ColocaEnCuadricula(CBicho* pObjeto, int32_t x, int32_t y, int32_t iGirado) {
  const TInfoObjeto* pBloqueo = nullptr;
  if (!pObjeto || !m_pCuadricula || !m_pCuadricula->CabeEn(pObjeto, x, y, iGirado != 0, pBloqueo)) return false;
  // An object already on this grid is moved, so it is not entered twice. Container and weight are
  // not touched, so the object should already be carried by this unit.
  if (m_pCuadricula->Contiene(pObjeto))
    m_pCuadricula->Mueve(pObjeto, x, y, iGirado != 0);
  else if (m_pCuadricula->AnadeEn(pObjeto, x, y, iGirado != 0) != 0)
    return false;
  return true;
}

void CBicho::MarcaEnContenedor(bool bMarca) {
  // The mark is kept by the carrier's container, not by the unit, so it is reached through
  // m_pContenidoEn. A unit that nobody carries is left unmarked.
  auto* pPortador = dynamic_cast<CBicho*>(m_pContenidoEn);
  if (pPortador && pPortador->m_pContenedor) pPortador->m_pContenedor->Marca(this, bMarca);
}

bool CBicho::EstaMarcadoEnContenedor() const {
  auto* pPortador = dynamic_cast<const CBicho*>(m_pContenidoEn);
  return pPortador && pPortador->m_pContenedor && pPortador->m_pContenedor->EstaMarcado(const_cast<CBicho*>(this));
}

bool CBicho::CreaCuadricula(int32_t iAncho, int32_t iAlto, int32_t iGrafico) {
  if (!Init_Contenedor()) return false;
  auto* p = new CCuadriculaInv();
  if (p->Init(this, iAncho, iAlto, iGrafico) != 0) {
    delete p;
    return false;
  }
  // The old grid is deleted only once the new one has initialised, so a failed Init leaves the
  // unit with the grid it had.
  delete m_pCuadricula;
  m_pCuadricula = p;
  return true;
}

void CBicho::AseguraInventario() {
  // The initial side decides, so an ally who has changed sides still qualifies. Having either a
  // grid or a container is enough to be left alone.
  if (m_eBandoInicial != ALIADO || m_pCuadricula || m_pContenedor) return;
  const TCuadriculaAliado c = GetCuadriculaAliado(m_szToken);
  // NUM_GRAFICOS_CUADRICULA in the graphic field means that the token has no grid, and nothing is
  // created.
  if (c.iGrafico != NUM_GRAFICOS_CUADRICULA) CreaCuadricula(c.iAncho, c.iAlto, c.iGrafico);
}

bool CBicho::EntraEnHabitaculo(IBicho* pVehiculo) {
  auto* pDestino = dynamic_cast<CBicho*>(pVehiculo);
  // TerminaDeEntrar runs only after Entra has accepted the vehicle, so a refusal returns before
  // the second step.
  if (!m_pUsoHabitaculo || !pDestino || !m_pUsoHabitaculo->Entra(pDestino)) return false;
  m_pUsoHabitaculo->TerminaDeEntrar();
  return true;
}
