// STAND-IN(subsystem 18): see GestorDisparadorSuplente.h.
#include "Juego/Manejables/GestorDisparadorSuplente.h"

#include "Base/Log.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Disparos.h"
#include "Utils/GrabaCarga.h"

namespace {

// What one weapon kind is and how it fires; a kind without shot functions never fires.
struct TArmaSuplente {
  int32_t iTipoArma;
  int32_t iObjeto;  // the InfoEspecial type of the item the unit must hold
  int32_t iTicksRecarga;
  // The functions go in pairs, test and shot, for a unit, a dummy and a position. The firing
  // methods check only the shot pointer before calling the test, so both of a pair must be set or
  // both null.
  bool (*fnPuedeBicho)(CBicho*, CBicho*, int32_t);
  bool (*fnBicho)(CBicho*, CBicho*, int32_t, int32_t);
  bool (*fnPuedeDummy)(CBicho*, CDummy*, int32_t);
  bool (*fnDummy)(CBicho*, CDummy*, int32_t, int32_t);
  bool (*fnPuedePos)(CBicho*, const TVector3&, int32_t);
  bool (*fnPos)(CBicho*, const TVector3&, int32_t, int32_t);
};

using G = IGestorDisparadorAliado;
constexpr TArmaSuplente kArmas[] = {
    {G::ARMA_PISTOLA, INFO_ESPECIAL_PISTOLA, 12, PuedeDispararPistolaBicho, DisparaPistolaBicho,
     PuedeDispararPistolaDummy, DisparaPistolaDummy, PuedeDispararPistolaPos, DisparaPistolaPos},
    {G::ARMA_RIFLE_CORTO, INFO_ESPECIAL_RIFLE, 25, PuedeDispararRifleBicho, DisparaRifleBicho,
     PuedeDispararRifleDummy, DisparaRifleDummy, PuedeDispararRiflePos, DisparaRiflePos},
    {G::ARMA_METRALLETA, INFO_ESPECIAL_METRALLETA, 6, PuedeDispararMetralletaBicho, DisparaMetralletaBicho,
     PuedeDispararMetralletaDummy, DisparaMetralletaDummy, PuedeDispararMetralletaPos, DisparaMetralletaPos},
    {G::ARMA_ARPON, INFO_ESPECIAL_ARPON, 25, PuedeDispararArponBicho, DisparaArponBicho, PuedeDispararArponDummy,
     DisparaArponDummy, PuedeDispararArponPos, DisparaArponPos},
    {G::ARMA_BAZOOKA, INFO_ESPECIAL_BAZOOKA, 40, PuedeDispararBazookaBicho, DisparaBazookaBicho,
     PuedeDispararBazookaDummy, DisparaBazookaDummy, PuedeDispararBazookaPos, DisparaBazookaPos},
    // No shot kind of the slingshot exists yet.
    {G::ARMA_TIRACHINAS, INFO_ESPECIAL_TIRACHINAS, 12, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Null for ARMA_NINGUNA and for any number without a row in kArmas, which is also how a loaded
// weapon kind is validated.
const TArmaSuplente* BuscaArma(int32_t iTipoArma) {
  for (const TArmaSuplente& a : kArmas)
    if (a.iTipoArma == iTipoArma) return &a;
  return nullptr;
}

// Every shot at a unit takes the first row of the range table.
constexpr int32_t kClaseBlanco = 0;

}  // namespace

// The slingshot's row says 12 ticks but has no shot functions, so it answers 0, while the pistol
// answers its 12.
int32_t CGestorDisparadorSuplente::TicksRecarga(int32_t iTipoArma) {
  const TArmaSuplente* a = BuscaArma(iTipoArma);
  return a && a->fnBicho ? a->iTicksRecarga : 0;
}

// Setting ORDEN_EJECUTANDO is what makes Ocupado true, and that holds back other draws, holsters
// and shots until Run has counted the ticks down.
void CGestorDisparadorSuplente::Empieza(int32_t iOperacion, int32_t iTicks) {
  m_iOperacion = iOperacion;
  m_iTicksRestantes = iTicks;
  m_iEstadoOrden = ORDEN_EJECUTANDO;
}

// The unit must hold an item of the row's type at this moment. On failure the former selection
// stays.
int32_t CGestorDisparadorSuplente::SeleccionaArma(int32_t iTipoArma) {
  const TArmaSuplente* a = BuscaArma(iTipoArma);
  if (!a || !m_pBicho || !m_pBicho->ContieneTipo(a->iObjeto)) return 1;
  m_iTipoArma = iTipoArma;
  return 0;
}

int32_t CGestorDisparadorSuplente::Desenfunda() {
  // This test comes before the general busy test, which would answer 1. Asking again during a draw
  // is thus a success and does not restart the countdown.
  if (m_iOperacion == OP_DESENFUNDANDO && Ocupado()) return 0;
  if (Ocupado() || m_bDesenfundada || m_iTipoArma == ARMA_NINGUNA) return 1;
  Empieza(OP_DESENFUNDANDO, TICKS_DESENFUNDAR);
  return 0;
}

int32_t CGestorDisparadorSuplente::EnfundaCuandoPueda() {
  if (Ocupado() || !m_bDesenfundada) return 1;
  // Only a request: the order state does not change here, so GetEstado keeps giving the previous
  // result until the next Run starts the holstering.
  m_iOperacion = OP_ENFUNDAR_LUEGO;
  return 0;
}

// Takes effect at once, with no holstering ticks. The state leaves ORDEN_EJECUTANDO, so an
// operation under way ends without being reported as fulfilled.
int32_t CGestorDisparadorSuplente::Cancela() {
  if (m_iTipoArma == ARMA_NINGUNA) return 1;
  m_iEstadoOrden = ORDEN_INACTIVA;
  m_iOperacion = OP_NINGUNA;
  m_iTicksRestantes = 0;
  m_bDesenfundada = 0;
  m_iTipoArma = ARMA_NINGUNA;
  return 0;
}

int32_t CGestorDisparadorSuplente::TrasDisparo(bool bDisparado) {
  if (!bDisparado) return 1;
  // The reload is the rest of the firing operation: after a rifle shot the handler stays busy for
  // 25 runs, and other orders to fire are refused meanwhile.
  Empieza(OP_DISPARANDO, TicksRecarga(m_iTipoArma));
  return 0;
}

int32_t CGestorDisparadorSuplente::DisparaABicho(CBicho* pBlanco) {
  const TArmaSuplente* a = BuscaArma(m_iTipoArma);
  // A shot needs an idle handler, a drawn weapon, a kind that can fire, a target and a bound unit.
  // ORDEN_EJECUTANDO covers the reload too, so this also sets the rate of fire.
  if (Ocupado() || !m_bDesenfundada || !a || !a->fnBicho || !pBlanco || !m_pBicho) return 1;
  if (!a->fnPuedeBicho(m_pBicho, pBlanco, kClaseBlanco)) return 1;
  a->fnBicho(m_pBicho, pBlanco, kClaseBlanco, 0);
  return TrasDisparo(true);
}

int32_t CGestorDisparadorSuplente::DisparaADummy(CDummy* pBlanco) {
  const TArmaSuplente* a = BuscaArma(m_iTipoArma);
  if (Ocupado() || !m_bDesenfundada || !a || !a->fnDummy || !pBlanco || !m_pBicho) return 1;
  if (!a->fnPuedeDummy(m_pBicho, pBlanco, kClaseBlanco)) return 1;
  a->fnDummy(m_pBicho, pBlanco, kClaseBlanco, 0);
  return TrasDisparo(true);
}

int32_t CGestorDisparadorSuplente::DisparaAPosicion(const TVector3& vPunto, CSector* pSector) {
  const TArmaSuplente* a = BuscaArma(m_iTipoArma);
  // A point without a sector is refused, although the shot functions receive just the point.
  if (Ocupado() || !m_bDesenfundada || !a || !a->fnPos || !pSector || !m_pBicho) return 1;
  if (!a->fnPuedePos(m_pBicho, vPunto, kClaseBlanco)) return 1;
  a->fnPos(m_pBicho, vPunto, kClaseBlanco, 0);
  return TrasDisparo(true);
}

void CGestorDisparadorSuplente::Run() {
  // Must be looked at before Ocupado, since a requested holster is not yet a running order and
  // would be skipped. This run only starts it: with 8 ticks to count, the weapon is put away on
  // the ninth run after the request.
  if (m_iOperacion == OP_ENFUNDAR_LUEGO) {
    Empieza(OP_ENFUNDANDO, TICKS_ENFUNDAR);
    return;
  }
  // An operation of n ticks ends on its nth run: a draw starts at 8, seven runs return here with 7
  // down to 1 left, and the eighth goes on to finish it.
  if (!Ocupado() || --m_iTicksRestantes > 0) return;
  // An operation started with 0 ticks would leave -1 here, and the check on loading refuses a
  // negative count.
  m_iTicksRestantes = 0;
  if (m_iOperacion == OP_DESENFUNDANDO) m_bDesenfundada = 1;
  // Holstering also drops the selection, so SeleccionaArma must be called again before Desenfunda
  // will accept.
  if (m_iOperacion == OP_ENFUNDANDO) m_bDesenfundada = 0, m_iTipoArma = ARMA_NINGUNA;
  m_iOperacion = OP_NINGUNA;
  m_iEstadoOrden = ORDEN_CUMPLIDA;
}

int32_t CGestorDisparadorSuplente::GrabaCargaEstado(bool bGraba, CStreamGrabacarga* p) {
  // Filler that keeps the 36-byte layout: zeros when saving, and when loading a place for bytes
  // that are then ignored.
  uint8_t aCeros[3] = {}, aSecuencia[16] = {};
  if (GrabaCargaCampo(p, bGraba, &m_iEstadoOrden, 4) || GrabaCargaCampo(p, bGraba, &m_iOperacion, 4) ||
      GrabaCargaCampo(p, bGraba, &m_iTipoArma, 4) || GrabaCargaCampo(p, bGraba, &m_bDesenfundada, 1) ||
      GrabaCargaCampo(p, bGraba, aCeros, sizeof aCeros) || GrabaCargaCampo(p, bGraba, &m_iTicksRestantes, 4) ||
      GrabaCargaCampo(p, bGraba, aSecuencia, sizeof aSecuencia))
    return 1;
  static_assert(4 + 4 + 4 + 1 + sizeof aCeros + 4 + sizeof aSecuencia == 36);
  // The checks below are for loaded values only; what is saved is written as it stands.
  if (bGraba) return 0;
  // The kind must be none or have a row in kArmas, because later calls use it to find the shot
  // functions.
  const bool bTipoBien = m_iTipoArma == ARMA_NINGUNA || BuscaArma(m_iTipoArma);
  if (m_iEstadoOrden >= ORDEN_INACTIVA && m_iEstadoOrden <= ORDEN_CUMPLIDA && m_iOperacion >= OP_NINGUNA &&
      m_iOperacion < NUM_OPERACIONES && bTipoBien && m_bDesenfundada <= 1 && m_iTicksRestantes >= 0)
    return 0;
  GLOG("ERR: Gestor de disparo de aliado en estado desconocido\n");
  // Loaded values that make no sense are replaced by a handler at rest, so that Run and the orders
  // do not act on them, and the load still fails.
  m_iEstadoOrden = ORDEN_INACTIVA, m_iOperacion = OP_NINGUNA, m_iTipoArma = ARMA_NINGUNA;
  m_bDesenfundada = 0, m_iTicksRestantes = 0;
  return 1;
}

int32_t CGestorDisparadorSuplente::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (GrabaCargaEstado(bGraba, p) != 0) return 1;
  // The order of the calls is the saved layout. The dummy target goes through the same unit
  // routine because the field holds its owner, not the dummy.
  if (GrabaCargaBicho(bGraba, &m_pBicho, p) != 0 || GrabaCargaBicho(bGraba, &m_pObjetivo, p) != 0 ||
      GrabaCargaBicho(bGraba, &m_pDummyObjetivo, p) != 0)
    return 1;
  return GrabaCargaCampo(p, bGraba, m_aRecarga, sizeof m_aRecarga) != 0 ||
                 GrabaCargaCampo(p, bGraba, m_aRafaga, sizeof m_aRafaga) != 0
             ? 1
             : 0;
}

std::unique_ptr<IGestorDisparadorAliado> CreaGestorDisparadorSuplente() {
  return std::make_unique<CGestorDisparadorSuplente>();
}
