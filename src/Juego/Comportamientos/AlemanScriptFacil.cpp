// The easy-mode grace of a German script soldier (STI_ATENDIENDO_ENEMIGO_FACIL): instead of
// opening fire he stares at the enemy he has just seen, his sight's display flashing, and only
// turns nervous when the enemy comes within 200 units or he is alerted; five quiet ticks calm him.
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/SubEstadosDisparo.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

// Handed to the watcher with the target each time the stare is fixed, on entry and again on each
// new waiting event.
constexpr int32_t RANGO_FIJA_FACIL = 146;
constexpr int32_t TICKS_CALMA_FACIL = 5;
// The square of 200 units, because it is compared with a squared distance: an enemy 150 units away
// gives 22500 and alerts him, one at 250 gives 62500 and does not.
constexpr float DIST2_ALERTA_FACIL = 40000.0f;
constexpr uint8_t kVistaFacil[3] = {0, 0, 129};

void PonVista(CBicho* p, const uint8_t aby[3]) {
  if (!p || !p->m_pVista) return;
  for (int i = 0; i < 3; ++i) p->m_pVista->m_abyColorTraza[i] = aby[i];
}

}  // namespace

// A refused entry returns 0 before the calm count is set and the substate entered; otherwise the
// result is that of the substate change, 1.
int32_t CAlemanScript::EnemigoFacil_Entra(const TTarget& target) {
  m_TargetFacil = target;
  if (!EntraEnReaccion(STI_ATENDIENDO_ENEMIGO_FACIL, SALE_SIN_ENFUNDAR)) return 0;
  m_iCalmaFacil = TICKS_CALMA_FACIL;
  return EnemigoFacil_CambiaSubEstado(SSTI_AEF_FIJA_VISTA, false);
}

// Undoes the current substate first, then enters the new one unless bSaliendo is set. Because the
// undo puts the sight's own colours back, entering the stare again copies those and not the flash
// colours.
int32_t CAlemanScript::EnemigoFacil_CambiaSubEstado(int32_t eSubEstado, bool bSaliendo) {
  if (m_Estados.eSubIndep == SSTI_AEF_FIJA_VISTA) {
    m_pVigilador->SetCabezaLibre();
    PonVista(m_pBicho, m_abyVistaFacil);
  }
  if (bSaliendo) return 0;
  EntraSubEstadoIndep(eSubEstado);
  if (eSubEstado == SSTI_AEF_FIJA_VISTA) {
    m_pGestorMovimiento->Para();
    m_pVigilador->FijaEnTarget(&m_TargetFacil, RANGO_FIJA_FACIL);
    // The own colours must be copied before the next step overwrites them; the flashing and the
    // exit both put this copy back.
    if (m_pBicho->m_pVista)
      for (int i = 0; i < 3; ++i) m_abyVistaFacil[i] = m_pBicho->m_pVista->m_abyColorTraza[i];
    PonVista(m_pBicho, kVistaFacil);
    m_iEsperaFacil = TicksEsperaModoFacil();
  }
  return 1;
}

void CAlemanScript::EnemigoFacil_Run() {
  if (m_Estados.eSubIndep != SSTI_AEF_FIJA_VISTA) return;
  // The wait runs down to 0 and stays there. Own colours show at 30, 18 and 6, the easy-mode ones
  // at 24 and 12, so from 6 on the own colours remain.
  if (m_iEsperaFacil > 0) {
    --m_iEsperaFacil;
    // The display flashes over the last 30 ticks.
    if (m_iEsperaFacil == 30 || m_iEsperaFacil == 18 || m_iEsperaFacil == 6) PonVista(m_pBicho, m_abyVistaFacil);
    if (m_iEsperaFacil == 24 || m_iEsperaFacil == 12) PonVista(m_pBicho, kVistaFacil);
  }
  // The alarm alerts him at any distance, unlike the enemy's approach below.
  bool bAlerta = m_pPercepcion->m_bAlarma != 0;
  const EventoPercepcion* pCabeza = m_pPercepcion->Cabeza();
  if (pCabeza && m_pPercepcion->m_bCabezaNueva) {
    if (pCabeza->m_iId == EV_VEB_ALIADO_ESPERA || pCabeza->m_iId == EV_VED_ALIADO_ESPERA) {
      // Waiting events are taken here and not through ReaccionaAEvento, which would answer them by
      // choosing a reaction anew. Clearing the flag keeps the same event from counting again next
      // tick.
      m_pPercepcion->m_bCabezaNueva = 0;
      m_pVigilador->FijaEnTarget(&m_TargetFacil, RANGO_FIJA_FACIL);
      const CBicho* pEnemigo = m_TargetFacil.GetBicho();
      if (pEnemigo && aleman::Distancia2(m_pBicho->m_Pos.vPos, pEnemigo->m_Pos.vPos) < DIST2_ALERTA_FACIL)
        bAlerta = true;
    } else if (ReaccionaAEvento(true)) {
      return;  // another reaction took over
    }
    // Any new event restarts the calm, even one that led to no reaction. Without events the count
    // goes 5, 4, 3, 2, 1 and the fifth quiet tick sends him back to his base state.
    m_iCalmaFacil = TICKS_CALMA_FACIL;
  } else if (--m_iCalmaFacil <= 0) {
    VuelveAEstadoBase();
    return;
  }
  if (bAlerta) {
    // The nervous mark outlives this reaction: DespachaEvento reads it, and the next waiting event
    // then gets the full answer to an enemy seen instead of this grace.
    m_iNervioso = 1;
    VuelveAEstadoBase();
  }
}

void CAlemanScript::EnemigoFacil_Sal() { EnemigoFacil_CambiaSubEstado(0, true); }
