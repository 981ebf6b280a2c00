// The end-of-Init and after-load passes, and the facade passes with the facade groups.
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ZonasPerdidasAlemanes.h"

namespace {
// Termina closes the iterator only after the loop, so fn has to return normally for each element.
template <class T, class F>
void ParaCada(CLista<T>& lista, F fn) {
  CIteradorLista<T> it;
  for (it.Comienza(lista); !it.AlFinal(); it.Siguiente()) fn(it.Actual());
  it.Termina();
}
}  // namespace

// A stamp of -1 is 0xFFFFFFFF, the last before the counter restarts. Restarting at 1 and clearing
// all the facades to 0 keeps stamps from the earlier round from matching a new pass. The unsigned
// addition lets 0x7FFFFFFF step to the negative values without signed overflow.
void CMundo::NuevaPasadaFachadas() {
  if (m_iPasadaFachadas == -1) {
    m_iPasadaFachadas = 1;
    ParaCada(m_lFachadas, [](IFachada* f) { f->m_iPasada = 0; });
  } else {
    // The stamp is a 32-bit counter that restarts after 0xFFFFFFFF.
    m_iPasadaFachadas = static_cast<int32_t>(static_cast<uint32_t>(m_iPasadaFachadas) + 1u);
  }
}

void CMundo::PasadaPostInit() {
  // 1.
  AplicaListasDiferidas();
  CreaAccesosVallas();
  // 2 - 6.
  ParaCada(m_lBichos.m_Lista, [](IBicho* b) { b->PostInit(); });
  ParaCada(m_lEntes, [](Ente* e) { e->PostInit(); });
  if (m_pBancoPosiciones) m_pBancoPosiciones->PostInit();
  ParaCada(m_lCables, [](ICable* c) { c->PostInit(); });
  ParaCada(m_lDummies.m_Lista, [](CDummy* d) { d->PostInit(); });
  // 7.
  ParaCada(m_lFachadas, [](IFachada* f) { f->PostInit(); });
  // Linking has its own loop so that all the facades have finished PostInit before any of them
  // looks for neighbours.
  ParaCada(m_lFachadas, [](IFachada* f) { f->EnlazaContiguas(); });
  // 8. A group carries the list index of its first facade.
  NuevaPasadaFachadas();
  int32_t i = 0;
  // A facade without the current stamp opens a group and passes its index and the stamp on. If
  // facade 0 reaches 2 but not 1, the groups are 0, 1, 0. The index also advances over facades
  // already stamped, so group numbers can have gaps.
  ParaCada(m_lFachadas, [this, &i](IFachada* f) {
    if (f->m_iPasada != m_iPasadaFachadas) {
      f->PropagaGrupo(i, m_iPasadaFachadas);
      f->m_iGrupo = i;
      f->m_iPasada = m_iPasadaFachadas;
    }
    ++i;
  });
  // 9, 10.
  if (m_pTramosPared) m_pTramosPared->Recalcula(m_lBichosEsqu.m_Lista, m_lChocablesFijos);
  // This must follow Recalcula, as it works on the state left after the wall sections are
  // recomputed.
  if (m_pMapasSectores) m_pMapasSectores->TrasRecalculoTramos();
  if (m_pGestorEscenarios) m_pGestorEscenarios->PostInitEscenarios();
}

// Facade groups are not rebuilt here, unlike in PasadaPostInit, and the position bank runs before
// the entities, not after them.
void CMundo::PasadaPostCarga() {
  ParaCada(m_lBichos.m_Lista, [](IBicho* b) { b->PostCarga(); });
  if (m_pBancoPosiciones) m_pBancoPosiciones->PostCarga();
  ParaCada(m_lEntes, [](Ente* e) { e->PostCarga(); });
  ParaCada(m_lCables, [](ICable* c) { c->PostCarga(); });
  ParaCada(m_lDummies.m_Lista, [](CDummy* d) { d->PostCarga(); });
  ParaCada(m_lFachadas, [](IFachada* f) { f->PostCarga(); });
  if (m_pTramosPared) m_pTramosPared->Recalcula(m_lBichosEsqu.m_Lista, m_lChocablesFijos);
  // The script groups find their members again by name before the mission logic finds the groups.
  if (m_pGruposScript) m_pGruposScript->SegundaPasada();
  if (m_pIntendencia) m_pIntendencia->PostCarga();
  // The grids are filled last, from a world whose units, entities and wall sections have already
  // been through their passes.
  if (m_pDetectorColisiones) m_pDetectorColisiones->RellenaRejillas(*this);
}
