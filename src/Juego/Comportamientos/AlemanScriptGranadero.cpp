// Grenadiers. Attacking a group in the open, the soldier walks toward the place it was sent to
// until an enemy group is close enough, or throws at once at the group it saw. Attacking a window,
// it walks toward the window or throws at once at the enemy seen in it; only a grenade that goes
// in through a window is queued. Each throw plays the throwing sequence with a shout and queues
// the grenade with a fuse at its end. When the grenades run out the soldier is a grenadier no more.
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Armas/GranadasPendientes.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ServiciosComponentes.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

// Passed to the grenade queue as the fuse by both group and window throws; the two differ in the
// value that goes with it, 100 or 200.
constexpr int32_t ESPOLETA_GRANADA = 10;
constexpr float VALOR_GRANADA_GRUPO = 100.0f;
constexpr float VALOR_GRANADA_VENTANA = 200.0f;
// Waits are counted in calls of the matching Run, not in time: CuentaAtras takes one off per call,
// and a call that ends early in a reaction takes nothing off.
constexpr int32_t TICKS_ESPERA_GRUPO = 15;
constexpr int32_t TICKS_ESPERA_VENTANA = 40;
constexpr int32_t TICKS_MIRANDO = 100;
// Distances here are straight-line lengths. The tests compare squared distances, so each is
// squared where it is used: 2 becomes 4, 100 becomes 10000.
constexpr float DIST_VENTANA_EN_POS = 2.0f;
constexpr float DIST_VENTANAS_CERCANAS = 100.0f;
constexpr float DIST_VENTANA_MUERTE = 200.0f;
constexpr int32_t RANGO_LANZAMIENTO = 73;
constexpr float VOLUMEN_GRITO = 0.75f;

// The throwing sequence, looked up by name at each throw (the table is the loaded mission's).
int32_t SecuenciaLanzamiento(bool bAgachado) {
  // The result is used twice by a throw, to play the sequence and to ask its frame count, so both
  // must come from the same lookup and the same posture.
  return BuscaSecuenciaGlobal(bAgachado ? "LANZA_GRANADA_EN_TIERRA" : "LANZA_GRANADA", false);
}

// Where a grenade aimed at a target lands: its unit's place, or the dummy's.
TDescriptorPos PosGranada(const TTarget& target) {
  // The unit goes first, so the place is read from it at the moment of the call and follows a
  // target that has moved since it was seen.
  return target.GetBicho() ? target.GetBicho()->m_Pos : target.GetDescriptorPos();
}

// The grenade queue of the world, when there is one.
CGranadasPendientes* ColaGranadas() {
  // The cast also gives null when the launcher is absent or of another type, so callers must test
  // the result before adding a grenade.
  return g_pMundo ? dynamic_cast<CGranadasPendientes*>(g_pMundo->m_pLanzadorGranadas) : nullptr;
}

// The window record of a unit, or null for a null unit, a unit of another kind or one without a
// record. The kind has to be tested before the static_cast, because the cast itself checks
// nothing.
const TInfoVentana* RegistroVentana(const CBicho* pBicho) {
  if (!pBicho || pBicho->m_eTipoInfoEspecial != INFO_ESPECIAL_VENTANA || !pBicho->m_pInfoEspecial) return nullptr;
  return static_cast<const TInfoVentana*>(pBicho->m_pInfoEspecial);
}

// The scenario index of the unit's sector; -1 stands for no unit or no sector.
int32_t EscenarioDe(const CBicho* pBicho) {
  return pBicho && pBicho->m_Pos.pSector ? pBicho->m_Pos.pSector->GetIndiceEscenario() : -1;
}

// Every unit of the world, in its list order.
template <typename F>
void ParaCadaBicho(F&& f) {
  // Without a world the callback is not run, so searches built on this end with their starting
  // result, null.
  if (!g_pMundo) return;
  // The next node is read from n after f returns, so a callback must not take the current unit out
  // of the list. Elements that are not a CBicho are skipped.
  for (auto* n = g_pMundo->m_lBichos.m_Lista.Primero(); n; n = g_pMundo->m_lBichos.m_Lista.Siguiente(n))
    if (auto* b = dynamic_cast<CBicho*>(n->m_Elemento)) f(b);
}

// The living unit nearest to the point (3-D; the first of equals) among those the test keeps.
template <typename F>
CBicho* VivoMasCercano(const TVector3& v, F&& fnAcepta) {
  // A null pMejor means nothing has been found yet, so the starting 0 in fMejor is not compared.
  // Null is also the answer when no unit passes.
  CBicho* pMejor = nullptr;
  float fMejor = 0.0f;
  ParaCadaBicho([&](CBicho* b) {
    if (!fnAcepta(*b) || aleman::MuertoOMuriendo(b)) return;
    const float d2 = aleman::Distancia2(b->m_Pos.vPos, v);
    // The strict comparison keeps the earlier unit on a tie: with squared distances 25, 16, 16 the
    // second unit wins and the third does not replace it.
    if (!pMejor || d2 < fMejor) pMejor = b, fMejor = d2;
  });
  return pMejor;
}

// A counter above 0 goes down by one; true when it is then 0.
bool CuentaAtras(int32_t& iCuenta) {
  // A count of 15 gives false for 14 calls and true on the 15th. A count already at 0 stays there
  // and gives true at once, so the caller must change substate or set it again.
  if (iCuenta > 0) --iCuenta;
  return iCuenta == 0;
}

}  // namespace

// Starts the attack from a place alone. The group data is written first because entering
// SSTI_GAG_YENDO reads the position at once to start the walk; if EntraEnReaccion refuses, the
// data stays written but no substate is entered.
void CAlemanScript::GranaderoGrupo_EntraPos(const TDescriptorPos& pos) {
  m_Grupo.target.Vacia();
  m_Grupo.pos = pos;
  m_Grupo.bOtraVez = 0;
  if (!EntraEnReaccion(STI_GRANADERO_ATACA_GRUPO, SALE_ENFUNDANDO)) return;
  GranaderoGrupo_CambiaSubEstado(SSTI_GAG_YENDO, false);
}

// Starts the attack with a throw. The position is left empty here because Run copies it from the
// target on each pass through SSTI_GAG_LANZANDO, ready for the walk that may follow the throw. The
// false means there is no earlier substate of this attack to undo.
void CAlemanScript::GranaderoGrupo_EntraTarget(const TTarget& target) {
  m_Grupo.target = target;
  m_Grupo.pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_Grupo.bOtraVez = 0;
  if (!EntraEnReaccion(STI_GRANADERO_ATACA_GRUPO, SALE_ENFUNDANDO)) return;
  GranaderoGrupo_CambiaSubEstado(SSTI_GAG_LANZANDO, false);
}

// Undoes what entering the current substate started: movement, sequence or head control. It
// chooses by m_Estados.eSubIndep, so it has to run before the next substate is entered.
void CAlemanScript::GranaderoGrupo_Sal() {
  switch (m_Estados.eSubIndep) {
    case SSTI_GAG_YENDO:
      m_pVigilador->SetCabezaLibre();
      m_pGestorMovimiento->Para();
      break;
    case SSTI_GAG_LANZANDO:
      m_pReproductor->Para();
      m_pVigilador->SetCabezaLibre();
      break;
    case SSTI_GAG_ESPERA_TRAS_LANZAR:
    case SSTI_GAG_MIRANDO_ALREDEDOR: m_pVigilador->SetCabezaLibre(); break;
    default: break;
  }
}

// Leaves the old substate if asked, enters the new one and starts its actions. It may call itself
// when an action cannot start, so nothing that depends on the requested substate should be added
// after the switch.
void CAlemanScript::GranaderoGrupo_CambiaSubEstado(int32_t eSubEstado, bool bSaliendo) {
  if (bSaliendo) GranaderoGrupo_Sal();
  EntraSubEstadoIndep(eSubEstado);
  switch (eSubEstado) {
    case SSTI_GAG_YENDO:
      m_pVigilador->EscaneaPorDefecto();
      // The cover flag is dropped for the walk, except while the global state is STG_SCRIPT, where
      // it is left as it was.
      if (m_Estados.eGlobal != STG_SCRIPT) m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
      // A nonzero result is taken as a walk that did not start. The nested change passes true so
      // that the head scan begun just above is released before looking around.
      if (m_pGestorMovimiento->IrAPunto(m_Grupo.pos, 5.5f, 1, 0, 0, 7, 43) != 0)
        GranaderoGrupo_CambiaSubEstado(SSTI_GAG_MIRANDO_ALREDEDOR, true);
      break;
    case SSTI_GAG_LANZANDO: {
      // With no target no shout or sequence starts and the count is not set; the next Run finds
      // the target still empty and moves on to SSTI_GAG_YENDO.
      if (m_Grupo.target.EstaVacio()) break;
      TocaSonido(SECodigo("AL07"), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, "AL07", VOLUMEN_GRITO);
      const int32_t iSecuencia = SecuenciaLanzamiento(m_pBicho->m_eEstadoFisico == FST_AGACHADO);
      m_pReproductor->Lanza(iSecuencia);
      // The count is the sequence's length in frames, taken down once per Run, so the grenade
      // leaves at the end of the throw: a sequence of 30 frames queues it on the 30th counted
      // call.
      m_Grupo.iCuenta = m_pReproductor->GetNumFrames(iSecuencia);
      m_pVigilador->FijaEnPunto(m_Grupo.target.GetDescriptorPos(), RANGO_LANZAMIENTO);
      break;
    }
    case SSTI_GAG_ESPERA_TRAS_LANZAR: m_Grupo.iCuenta = TICKS_ESPERA_GRUPO; break;
    case SSTI_GAG_MIRANDO_ALREDEDOR:
      m_pVigilador->MiraAlrededor();
      m_Grupo.iCuenta = TICKS_MIRANDO;
      break;
    default: break;
  }
}

// One step of the group attack. It first looks at the newest perception, which is either taken by
// the substate or offered to ReaccionaAEvento; when that returns true the step ends there, before
// any movement check or countdown.
void CAlemanScript::GranaderoGrupo_Run() {
  // A group seen may be taken here; what is not taken goes to the reactions.
  const EventoPercepcion* pCabeza = m_pPercepcion->Cabeza();
  // The head event counts only while marked new; an old one left at the head must not start
  // another throw.
  const bool bGrupo = pCabeza && m_pPercepcion->m_bCabezaNueva && pCabeza->m_iId == EV_VEB_GRUPO_ALIADOS;
  const TTarget visto = bGrupo ? pCabeza->m_Target : TTarget();
  // Clearing the mark consumes the event, so the next Run does not handle the same sighting again.
  const auto Toma = [&] { m_pPercepcion->m_bCabezaNueva = 0; };
  switch (m_Estados.eSubIndep) {
    case SSTI_GAG_YENDO: {
      // A group is consumed here even when it turns out to be too far away; the soldier then just
      // keeps walking and waits for a newer sighting.
      if (bGrupo)
        Toma();
      else if (ReaccionaAEvento(false))
        return;
      const int32_t e = m_pGestorMovimiento->GetEstado();
      if (e == GestorMovimiento::EJECUTANDO) {
        // Both sides are squared, so a configured distance of 20 accepts squared distances up to
        // and including 400. With no group seen, visto has no unit and the test fails.
        const float fD = m_Config.tiempos.fDistanciaLanzamientoGrupo;
        if (visto.GetBicho() && aleman::Distancia2(m_pBicho->m_Pos.vPos, visto.GetBicho()->m_Pos.vPos) <= fD * fD) {
          m_Grupo.target = visto;
          GranaderoGrupo_CambiaSubEstado(SSTI_GAG_LANZANDO, true);
        }
      } else if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) {
        GranaderoGrupo_CambiaSubEstado(SSTI_GAG_MIRANDO_ALREDEDOR, true);
      }
      return;
    }
    case SSTI_GAG_LANZANDO: {
      // A sighting of the unit already aimed at refreshes the target in mid-throw. A group led by
      // another unit is not taken and may trigger a reaction that interrupts the throw.
      if (bGrupo && visto.GetBicho() && visto.GetBicho() == m_Grupo.target.GetBicho()) {
        Toma();
        m_Grupo.target = visto;
      } else if (ReaccionaAEvento(false)) {
        return;
      }
      if (m_Grupo.target.EstaVacio()) return GranaderoGrupo_CambiaSubEstado(SSTI_GAG_YENDO, true);
      // Keeps the last known place of the target, which is where SSTI_GAG_YENDO will walk after
      // the wait if no new group is seen.
      m_Grupo.pos = m_Grupo.target.GetDescriptorPos();
      if (!CuentaAtras(m_Grupo.iCuenta)) return;
      // A target that names only a dummy gets its grenade at the dummy's place.
      auto* pCola = ColaGranadas();
      // A missing queue drops the grenade but not its cost: the count below goes down either way.
      if (pCola) pCola->Anade(PosGranada(m_Grupo.target), ESPOLETA_GRANADA, VALOR_GRANADA_GRUPO, m_pBicho);
      // The decrement comes before the test: from 3 the soldier has 2 left and goes on to wait,
      // from 1 it reaches 0 and the attack ends.
      if (--m_Config.iNumGranadas == 0) {
        // GranaderoMasCercano selects by this flag, so clearing it keeps a soldier with no
        // grenades from being sent against a window.
        m_pBicho->m_uFlagsBicho &= ~FL_GRANADERO_ALEMAN;
        return VuelveAEstadoBase();
      }
      return GranaderoGrupo_CambiaSubEstado(SSTI_GAG_ESPERA_TRAS_LANZAR, true);
    }
    case SSTI_GAG_ESPERA_TRAS_LANZAR:
      // A group seen while waiting replaces target and position, but the throw is put off until
      // the count runs out. Several sightings in one wait give one throw, at the last group seen.
      if (bGrupo) {
        Toma();
        m_Grupo.target = visto;
        m_Grupo.pos = visto.GetDescriptorPos();
        m_Grupo.bOtraVez = 1;
      } else if (ReaccionaAEvento(false)) {
        return;
      }
      if (!CuentaAtras(m_Grupo.iCuenta)) return;
      if (m_Grupo.bOtraVez) {
        // Cleared before the throw so that the wait after it starts without a request left from
        // this one.
        m_Grupo.bOtraVez = 0;
        return GranaderoGrupo_CambiaSubEstado(SSTI_GAG_LANZANDO, true);
      }
      return GranaderoGrupo_CambiaSubEstado(SSTI_GAG_YENDO, true);
    case SSTI_GAG_MIRANDO_ALREDEDOR:
      if (ReaccionaAEvento(false)) return;
      // Once the 100 counted calls pass without a reaction, the attack is over and the soldier
      // goes back to its base state.
      if (CuentaAtras(m_Grupo.iCuenta)) VuelveAEstadoBase();
      return;
    default: VuelveAEstadoBase(); return;
  }
}

// ---- Windows ----

CBicho* CAlemanScript::InteriorDeVentana(const CBicho* pBicho) {
  // The other side of a window, from its record. Null covers a unit that is not a window as well
  // as a window without another side, so callers use it as the test for both.
  const TInfoVentana* v = RegistroVentana(pBicho);
  return v ? v->m_pHermana : nullptr;
}

// Nearest living unit that is both on the ALEMAN side and flagged as a grenadier, or null.
CBicho* CAlemanScript::GranaderoMasCercano(const TVector3& v) {
  return VivoMasCercano(
      v, [](const CBicho& b) { return b.m_eBando == ALEMAN && (b.m_uFlagsBicho & FL_GRANADERO_ALEMAN) != 0; });
}

// Unlike the grenadier search, this one goes by the flag alone and does not check the side.
CBicho* CAlemanScript::FrancotiradorMasCercano(const TVector3& v) {
  return VivoMasCercano(v, [](const CBicho& b) { return (b.m_uFlagsBicho & FL_FRANCOTIRADOR_ALEMAN) != 0; });
}

// Finds the window standing at a place, within 2 units in three dimensions. Windows with
// m_bTieneDestino set are passed over. The walk cannot stop early, so the pEncontrada test makes
// later matches do nothing and the first in list order wins.
CBicho* CAlemanScript::BuscaVentanaEnPos(const TDescriptorPos& pos) {
  CBicho* pEncontrada = nullptr;
  ParaCadaBicho([&](CBicho* b) {
    const TInfoVentana* v = RegistroVentana(b);
    if (pEncontrada || !v || v->m_bTieneDestino != 0) return;
    if (aleman::Distancia2(b->m_Pos.vPos, pos.vPos) <= DIST_VENTANA_EN_POS * DIST_VENTANA_EN_POS) pEncontrada = b;
  });
  return pEncontrada;
}

// The given window only fixes the scenario to search; distances are measured from the soldier, so
// the result is the marked window nearest to him. It is returned as its inner side, and the given
// window's own inner side can be chosen if it is still marked.
CBicho* CAlemanScript::VentanaInteresanteMasCercana(const CBicho* pVentana) const {
  const CBicho* pInterior = InteriorDeVentana(pVentana);
  if (!pInterior) return nullptr;
  const int32_t iEscenario = EscenarioDe(pInterior);
  CBicho* pMejor = nullptr;
  float fMejor = 0.0f;
  ParaCadaBicho([&](CBicho* b) {
    CBicho* i = InteriorDeVentana(b);
    if (!i || EscenarioDe(i) != iEscenario || !(i->m_uFlagsVisibilidad[1] & FV2_INTERESANTE_GRANADERO)) return;
    const float d = aleman::Distancia2(i->m_Pos.vPos, m_pBicho->m_Pos.vPos);
    if (!pMejor || d < fMejor) pMejor = i, fMejor = d;
  });
  return pMejor;
}

// Tells the inner side of the given window, and those near it in the same scenario, that they no
// longer interest grenadiers. Near means within 100 units with a clear line from the given inner
// side, so a window behind a wall keeps its mark.
void CAlemanScript::LiberaVentanasCercanas(const CBicho* pVentana) {
  CBicho* pInterior = InteriorDeVentana(pVentana);
  if (!pInterior) return;
  const int32_t iEscenario = EscenarioDe(pInterior);
  ParaCadaBicho([&](CBicho* b) {
    CBicho* i = InteriorDeVentana(b);
    // The given window's own inner side is left out of the walk, since it gets its message
    // separately at the end.
    if (!i || i == pInterior || EscenarioDe(i) != iEscenario) return;
    // A window exactly at the limit is included: offsets of 60 and 80 give 3600 + 6400 = 10000,
    // which is not greater than 10000.
    if (aleman::Distancia2(i->m_Pos.vPos, pInterior->m_Pos.vPos) > DIST_VENTANAS_CERCANAS * DIST_VENTANAS_CERCANAS) return;
    if (!SegmentoLibre(pInterior->m_Pos.vPos, i->m_Pos.vPos, pInterior->m_Pos.pSector)) return;
    i->RecibeMensaje(MSG_VENTANA_DEJAS_DE_SER_INTERESANTE_PARA_GRANADERO, 0);
  });
  pInterior->RecibeMensaje(MSG_VENTANA_DEJAS_DE_SER_INTERESANTE_PARA_GRANADERO, 0);
}

// Marks the windows that may hide whoever killed at this place, then sends the grenadier nearest
// to the chosen one. With no grenadier alive the marks are still made.
void CAlemanScript::AnunciaVentanasParaGranadero(const TDescriptorPos& posMuerte) {
  CBicho* pInterior = AnunciaVentanasInteresantes(posMuerte);
  if (!pInterior) return;
  // The message carries the address of the window's own position, not a copy, so a receiver that
  // needs it later has to copy it.
  if (CBicho* g = GranaderoMasCercano(pInterior->m_Pos.vPos))
    g->RecibeMensaje(MSG_GRANADERO_ATACA_ENEMIGO_EN_VENTANA, reinterpret_cast<intptr_t>(&pInterior->m_Pos));
}

// Works in two passes. The first picks the nearest unblocked window with a clear line from the
// given place; the second marks the inner sides of the windows in clear line with that one.
// Returns the inner side of the chosen window, or null if the place has no sector or no window
// qualifies.
CBicho* CAlemanScript::AnunciaVentanasInteresantes(const TDescriptorPos& pos) {
  if (!pos.pSector) return nullptr;
  const int32_t iEscenario = pos.pSector->GetIndiceEscenario();
  CBicho* pVentana = nullptr;
  // Starting from the limit makes one comparison serve for both range and nearest: a window at 150
  // units gives 22500, below 40000, and from then on another must be under 22500. One at exactly
  // 200 is refused.
  float fMejor = DIST_VENTANA_MUERTE * DIST_VENTANA_MUERTE;
  ParaCadaBicho([&](CBicho* b) {
    const TInfoVentana* v = RegistroVentana(b);
    // Requiring the other side here is what lets the end of the method use InteriorDeVentana
    // without testing for null.
    if (!v || !v->m_pHermana || v->EstaBloqueada() || EscenarioDe(b) != iEscenario) return;
    const float d = aleman::Distancia2(b->m_Pos.vPos, pos.vPos);
    if (d >= fMejor || !SegmentoLibre(pos.vPos, b->m_Pos.vPos, pos.pSector)) return;
    pVentana = b, fMejor = d;
  });
  if (!pVentana) return nullptr;
  ParaCadaBicho([&](CBicho* b) {
    CBicho* i = InteriorDeVentana(b);
    // This pass applies neither the 200 unit limit nor the blocked test; sharing the scenario and
    // a clear line with the chosen window is enough.
    if (!i || b == pVentana || EscenarioDe(b) != iEscenario) return;
    if (!SegmentoLibre(b->m_Pos.vPos, pVentana->m_Pos.vPos, b->m_Pos.pSector)) return;
    i->RecibeMensaje(MSG_VENTANA_ERES_INTERESANTE_PARA_GRANADERO, 0);
  });
  CBicho* pInterior = InteriorDeVentana(pVentana);
  pInterior->RecibeMensaje(MSG_VENTANA_ERES_INTERESANTE_PARA_GRANADERO, 0);
  return pInterior;
}

// ---- Attacking a window ----

void CAlemanScript::GranaderoVentana_EntraPos(const TDescriptorPos& pos) {
  // Any target from an earlier attack must go: the walk may end in SSTI_GAV_REMATA_FAENA, which
  // would otherwise use the old window.
  m_Ventana.target.Vacia();
  m_Ventana.pos = pos;
  m_Ventana.bOtraVez = 0;
  if (!EntraEnReaccion(STI_GRANADERO_ATACA_ENEMIGO_VENTANA, SALE_ENFUNDANDO)) return;
  GranaderoVentana_CambiaSubEstado(SSTI_GAV_YENDO, false);
}

// Starts with a throw at the window or enemy seen. No position is needed yet, because
// SSTI_GAV_REMATA_FAENA works out where to walk from the target.
void CAlemanScript::GranaderoVentana_EntraTarget(const TTarget& target) {
  m_Ventana.target = target;
  m_Ventana.pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_Ventana.bOtraVez = 0;
  if (!EntraEnReaccion(STI_GRANADERO_ATACA_ENEMIGO_VENTANA, SALE_ENFUNDANDO)) return;
  GranaderoVentana_CambiaSubEstado(SSTI_GAV_LANZANDO, false);
}

// Same rule as in the group attack: it undoes the substate still current, so it runs before the
// change.
void CAlemanScript::GranaderoVentana_Sal() {
  switch (m_Estados.eSubIndep) {
    case SSTI_GAV_YENDO:
    case SSTI_GAV_REMATA_FAENA:
      m_pVigilador->SetCabezaLibre();
      m_pGestorMovimiento->Para();
      break;
    case SSTI_GAV_LANZANDO:
      m_pReproductor->Para();
      m_pVigilador->SetCabezaLibre();
      break;
    case SSTI_GAV_ESPERA_TRAS_LANZAR:
    case SSTI_GAV_MIRANDO_ALREDEDOR: m_pVigilador->SetCabezaLibre(); break;
    default: break;
  }
}

// Window counterpart of the group change of substate. Here a missing target is settled at once, by
// looking around, instead of being left to the next Run.
void CAlemanScript::GranaderoVentana_CambiaSubEstado(int32_t eSubEstado, bool bSaliendo) {
  if (bSaliendo) GranaderoVentana_Sal();
  EntraSubEstadoIndep(eSubEstado);
  // Read once before the switch, so it tells whether there was a target on entry even after a case
  // empties it.
  const bool bTarget = !m_Ventana.target.EstaVacio();
  switch (eSubEstado) {
    case SSTI_GAV_YENDO:
      m_pVigilador->EscaneaPorDefecto();
      if (m_Estados.eGlobal != STG_SCRIPT) m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
      if (m_pGestorMovimiento->IrAPunto(m_Ventana.pos, 5.5f, 1, 0, 0, 7, 43) != 0)
        GranaderoVentana_CambiaSubEstado(SSTI_GAV_MIRANDO_ALREDEDOR, true);
      break;
    case SSTI_GAV_LANZANDO: {
      if (!bTarget) return GranaderoVentana_CambiaSubEstado(SSTI_GAV_MIRANDO_ALREDEDOR, true);
      TocaSonido(SECodigo("AL07"), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, "AL07", VOLUMEN_GRITO);
      const int32_t iSecuencia = SecuenciaLanzamiento(m_pBicho->m_eEstadoFisico == FST_AGACHADO);
      m_pReproductor->Lanza(iSecuencia);
      m_Ventana.iCuenta = m_pReproductor->GetNumFrames(iSecuencia);
      m_pVigilador->FijaEnPunto(PosGranada(m_Ventana.target), RANGO_LANZAMIENTO);
      break;
    }
    case SSTI_GAV_ESPERA_TRAS_LANZAR:
      // Leaving the throw freed the head, so it is fixed on the target again for the wait.
      if (bTarget) m_pVigilador->FijaEnPunto(PosGranada(m_Ventana.target), RANGO_LANZAMIENTO);
      m_Ventana.iCuenta = TICKS_ESPERA_VENTANA;
      break;
    case SSTI_GAV_MIRANDO_ALREDEDOR:
      m_pVigilador->MiraAlrededor();
      m_Ventana.iCuenta = TICKS_MIRANDO;
      break;
    // A passing step: it turns the target into a place to walk to and goes on to SSTI_GAV_YENDO,
    // or to looking around, within the same call.
    case SSTI_GAV_REMATA_FAENA: {
      if (!bTarget) return GranaderoVentana_CambiaSubEstado(SSTI_GAV_MIRANDO_ALREDEDOR, true);
      // On to the window itself, or to the nearest one still marked for grenadiers.
      CBicho* pVentana = m_Ventana.target.GetBicho();
      const CBicho* pInterior = InteriorDeVentana(pVentana);
      m_Ventana.pos = pInterior ? pInterior->m_Pos : TDescriptorPos{{0.0f, 0.0f, 0.0f}, nullptr};
      // A window still marked for grenadiers takes precedence over the inner side of the one just
      // attacked. The throw releases the windows near its target first, so the search is meant to
      // lead on to one not yet dealt with.
      if (const CBicho* pOtra = VentanaInteresanteMasCercana(pVentana)) m_Ventana.pos = pOtra->m_Pos;
      // The target is emptied after its last use above, so that the new walk is led by the
      // position alone.
      m_Ventana.target.Vacia();
      m_pVigilador->EscaneaPorDefecto();
      return GranaderoVentana_CambiaSubEstado(SSTI_GAV_YENDO, true);
    }
    default: break;
  }
}

// One step of the window attack, built like the group one, but two kinds of sighting matter: a
// window of interest and an enemy who may be looking through one.
void CAlemanScript::GranaderoVentana_Run() {
  const EventoPercepcion* pCabeza = m_pPercepcion->Cabeza();
  // EV_NULO stands for both no event and one already handled, so the cases below need a single
  // comparison.
  const int32_t iId = pCabeza && m_pPercepcion->m_bCabezaNueva ? pCabeza->m_iId : EV_NULO;
  const TTarget visto = iId != EV_NULO ? pCabeza->m_Target : TTarget();
  const auto Toma = [&] { m_pPercepcion->m_bCabezaNueva = 0; };
  switch (m_Estados.eSubIndep) {
    case SSTI_GAV_YENDO: {
      // A window seen with an enemy in it, or an enemy seen looking through a window.
      CBicho* pCandidato = nullptr;
      if (iId == EV_VEB_VENTANA_GRANADERO) {
        Toma();
        pCandidato = visto.GetBicho();
      } else if (iId == EV_VED_ALIADO) {
        // The sighting is consumed even if that enemy is not looking through a window; it then
        // gives no candidate and the walk goes on.
        Toma();
        const CBicho* pQuien = visto.GetBicho();
        if (pQuien && pQuien->m_pVentanaMirada) pCandidato = InteriorDeVentana(pQuien->m_pVentanaMirada);
      } else if (ReaccionaAEvento(false)) {
        return;
      }
      const int32_t e = m_pGestorMovimiento->GetEstado();
      if (e == GestorMovimiento::EJECUTANDO) {
        const float fD2 = m_Config.tiempos.fDistanciaLanzamientoVentana * m_Config.tiempos.fDistanciaLanzamientoVentana;
        // A candidate has to be within the configured distance to be thrown at. One farther away
        // is forgotten, and in that call the arrival test below is skipped too.
        if (pCandidato && aleman::Distancia2(m_pBicho->m_Pos.vPos, pCandidato->m_Pos.vPos) <= fD2) {
          m_Ventana.target.SetBicho(pCandidato);
          return GranaderoVentana_CambiaSubEstado(SSTI_GAV_LANZANDO, true);
        }
        if (!pCandidato && aleman::Distancia2(m_pBicho->m_Pos.vPos, m_Ventana.pos.vPos) <= fD2 &&
            SegmentoLibre(m_pBicho->m_Pos.vPos, m_Ventana.pos.vPos, m_pBicho->m_Pos.pSector)) {
          // If no window stands at the destination the target stays as it was; when it is empty,
          // entering SSTI_GAV_REMATA_FAENA turns into looking around.
          if (CBicho* pVentana = BuscaVentanaEnPos(m_Ventana.pos)) m_Ventana.target.SetBicho(pVentana);
          return GranaderoVentana_CambiaSubEstado(SSTI_GAV_REMATA_FAENA, true);
        }
      } else if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) {
        GranaderoVentana_CambiaSubEstado(SSTI_GAV_MIRANDO_ALREDEDOR, true);
      }
      return;
    }
    case SSTI_GAV_LANZANDO: {
      // Sightings of the target refresh it; those of anyone else are let pass.
      if (iId == EV_VEB_VENTANA_GRANADERO || iId == EV_VED_ALIADO) {
        Toma();
        if (visto.GetBicho() && visto.GetBicho() == m_Ventana.target.GetBicho()) m_Ventana.target = visto;
      } else if (ReaccionaAEvento(false)) {
        return;
      }
      if (m_Ventana.target.EstaVacio()) return GranaderoVentana_CambiaSubEstado(SSTI_GAV_MIRANDO_ALREDEDOR, false);
      // Nothing is released or queued until the sequence's frames have been counted down, so a
      // reaction before then cancels the throw without spending a grenade.
      if (!CuentaAtras(m_Ventana.iCuenta)) return;
      CBicho* pVentana = m_Ventana.target.GetBicho();
      // Done before the next substate is entered, because SSTI_GAV_REMATA_FAENA later searches for
      // windows that are still marked.
      LiberaVentanasCercanas(pVentana);
      // Only a grenade thrown in through a window is queued; the throw counts all the same.
      if (const CBicho* pInterior = InteriorDeVentana(pVentana))
        if (auto* pCola = ColaGranadas())
          pCola->Anade(pInterior->m_Pos, ESPOLETA_GRANADA, VALOR_GRANADA_VENTANA, m_pBicho);
      if (--m_Config.iNumGranadas != 0) return GranaderoVentana_CambiaSubEstado(SSTI_GAV_ESPERA_TRAS_LANZAR, true);
      return VuelveAEstadoBase();
    }
    case SSTI_GAV_ESPERA_TRAS_LANZAR:
      // A new window sighting changes the target for the next throw, whereas an enemy looking
      // through the window already attacked keeps the target and just asks for another throw.
      if (iId == EV_VEB_VENTANA_GRANADERO) {
        Toma();
        m_Ventana.target = visto;
        m_Ventana.bOtraVez = 1;
      } else if (iId == EV_VED_ALIADO && !visto.EstaVacio() && visto.GetBicho() &&
                 visto.GetBicho()->m_pVentanaMirada &&
                 visto.GetBicho()->m_pVentanaMirada == InteriorDeVentana(m_Ventana.target.GetBicho())) {
        Toma();
        m_Ventana.bOtraVez = 1;
      } else if (ReaccionaAEvento(false)) {
        return;
      }
      if (!CuentaAtras(m_Ventana.iCuenta)) return;
      // A sighting during the 40-call wait leads to a second throw; without one the soldier moves
      // on toward a window.
      if (m_Ventana.bOtraVez) {
        m_Ventana.bOtraVez = 0;
        return GranaderoVentana_CambiaSubEstado(SSTI_GAV_LANZANDO, true);
      }
      return GranaderoVentana_CambiaSubEstado(SSTI_GAV_REMATA_FAENA, true);
    case SSTI_GAV_MIRANDO_ALREDEDOR:
      if (ReaccionaAEvento(false)) return;
      if (CuentaAtras(m_Ventana.iCuenta)) VuelveAEstadoBase();
      return;
    case SSTI_GAV_REMATA_FAENA: {
      if (ReaccionaAEvento(false)) return;
      const int32_t e = m_pGestorMovimiento->GetEstado();
      if (e == GestorMovimiento::CUMPLIDO) return GranaderoVentana_CambiaSubEstado(SSTI_GAV_MIRANDO_ALREDEDOR, true);
      if (e == GestorMovimiento::FALLADO) VuelveAEstadoBase();
      return;
    }
    default: VuelveAEstadoBase(); return;
  }
}
