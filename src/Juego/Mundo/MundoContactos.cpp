// The world operations of the collision detector: the unit grids it refills, the doors' queued
// sector changes it applies, and the removal of a destroyed unit from what it fills.
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/ContactosMotor.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ReservaMundo.h"
#include "Juego/Mundo/ZonaPuerta.h"

void CMundo::VaciaRejillasColision() {
  if (!m_pMapasSectores) return;
  // Only the unit grids are emptied; the maps themselves stay.
  for (uint32_t i = 0; i < m_pMapasSectores->m_nMapas; ++i) m_pMapasSectores->m_pMapas[i].m_HashBichos.Limpia();
}

int32_t CMundo::EncolaCambioSectorPuerta(CSector* pPuerta, CSector* pSalida, uint32_t uFlagsPon,
                                         uint32_t uFlagsQuita) {
  // A locked list takes no change: the caller gets 1 and nothing is allocated.
  if (m_lCambiosSectorPuerta.Bloqueo() != 0) return 1;
  TCambioSectorPuerta* pCambio = NuevoMundo<TCambioSectorPuerta>(TCambioSectorPuerta{pPuerta, pSalida, uFlagsPon, uFlagsQuita});
  if (!pCambio) return 1;
  // On success the list holds the change until AplicaCambiosSectorPuerta deletes it; on failure it
  // is deleted here.
  if (m_lCambiosSectorPuerta.Anade(pCambio)) return 0;
  delete pCambio;
  return 1;
}

CSector* CMundo::BuscaCambioSectorPuerta(const CSector* pPuerta) const {
  // With several changes queued for one door, the first one answers.
  for (auto* n = m_lCambiosSectorPuerta.Primero(); n; n = m_lCambiosSectorPuerta.Siguiente(n))
    if (n->m_Elemento->pSectorPuerta == pPuerta) return n->m_Elemento->pSectorSalida;
  return nullptr;
}

void CMundo::AplicaCambiosSectorPuerta() {
  CIteradorLista<TCambioSectorPuerta*> it;
  for (it.Comienza(m_lCambiosSectorPuerta); !it.AlFinal();) {
    TCambioSectorPuerta* c = it.Actual();
    // Flags are taken off before others are put on, so one named in both masks ends up set.
    m_CambiosSectores.QuitaFlags(c->pSectorPuerta, c->uFlagsQuita);
    m_CambiosSectores.PonFlags(c->pSectorPuerta, c->uFlagsPon);
    delete c;
    // Removing the current element also moves the walk on, which is why the loop has no step of
    // its own. The change is no longer read after its deletion.
    it.BorraActual();
  }
  it.Termina();
}

void CMundo::QuitaBichoDeContactos(IBicho* pBicho) {
  for (auto* n = m_lZonasPuerta.Primero(); n; n = m_lZonasPuerta.Siguiente(n)) n->m_Elemento->QuitaBicho(pBicho);
  if (m_pDetectorColisiones) m_pDetectorColisiones->QuitaBicho(pBicho);
  if (m_pGestorReacciones) m_pGestorReacciones->QuitaBicho(pBicho);
  m_Rastros.QuitaBicho(pBicho);
  if (m_pTramosPared) m_pTramosPared->OlvidaBicho(pBicho);
  if (g_ServiciosReparto.fnQuitaBicho) g_ServiciosReparto.fnQuitaBicho(pBicho);
  // The other units' contacts may still name this one, so each unit in the list is asked to drop
  // it.
  for (auto* n = m_lBichos.m_Lista.Primero(); n; n = m_lBichos.m_Lista.Siguiente(n))
    if (CContactosMotor* c = ContactosDe(n->m_Elemento)) c->QuitaBicho(pBicho);
}

uint32_t CMundo::SerieChocables() {
  static uint32_t s_uSerie = 0;
  const uint32_t uCambios = m_lBichosChoc.m_Lista.Cambios();
  // Serial 0 means none given yet. Otherwise the serial stays the same until the list's change
  // count differs.
  if (m_uSerieChocables == 0 || m_uCambiosChocables != uCambios) {
    m_uCambiosChocables = uCambios;
    // The counter is static, so two worlds do not draw the same number short of a wrap. After
    // 4294967295 it would reach 0, which is skipped for 1.
    if (++s_uSerie == 0) ++s_uSerie;
    m_uSerieChocables = s_uSerie;
  }
  return m_uSerieChocables;
}
