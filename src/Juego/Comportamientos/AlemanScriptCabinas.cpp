// Two reactions of a German script soldier to vehicles of the other side. A cabin that holds an
// enemy: the soldier faces it, fires at it while it keeps seeing it occupied, then goes to check
// it or looks about. An empty vehicle: the soldier walks to it, plays the search animation and
// walks round it, stopping at two corners to look outwards.
#include <cmath>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Poligono2D.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

constexpr int32_t TICKS_ICONO_HAB = 15;
constexpr int32_t RANGO_HAB = 146;
constexpr float VELOCIDAD_HAB = 5.5f;
constexpr int32_t MANEJO_HAB = 2;
constexpr int32_t MOVILIDAD_HAB = 7;
constexpr int32_t FLAGS_CAMINO_HAB = 43;
// How far out from a corner the soldier stands to look.
constexpr float DISTANCIA_ESQUINA = 30.0f;
constexpr uint32_t GIRO_ESQUINA = 0xA0000000u;  // -135 degrees taken as signed
constexpr int32_t TICKS_ESPERA_ESQUINA = 40;
constexpr float LIMITE_ALTURA_ESQUINA = 10.0f;

// Direct sightings only; cabins are left out because ReaccionHabComun sends them to reactions of
// their own.
bool EsEnemigoVisto(int32_t iId) {
  return iId == EV_VEB_ALIADO || iId == EV_VED_ALIADO || iId == EV_VEB_ALIADO_ESPERA || iId == EV_VED_ALIADO_ESPERA;
}
// No unit counts as dead, so callers can pass a cabin pointer that may be null.
bool MuertoOMuriendo(const CBicho* p) { return !p || (p->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)); }

}  // namespace

// ---- Events ----

bool CAlemanScript::TomaEventoHab(EventoPercepcion& ev) {
  const EventoPercepcion* p = m_pPercepcion->Cabeza();
  // Either flag is enough to take the head, and both are cleared, so an event is handed out once
  // and a second call in the same run finds nothing new.
  if (!p || !(m_pPercepcion->m_bCabezaNueva || m_pPercepcion->m_bMasPendientes)) return false;
  ev = *p;
  m_pPercepcion->m_bCabezaNueva = m_pPercepcion->m_bMasPendientes = 0;
  return true;
}

// Both cabin reactions log what they drop under the one text.
void CAlemanScript::IgnoraEventoHab(const EventoPercepcion& ev) const {
  // The two pieces, token and text then token and kind, make one line.
  GLOG("%s: %s%s: %d\n", m_pBicho->m_szToken, "Evento ignorado en AtendiendoHab_Disparando: ", m_pBicho->m_szToken,
       int(ev.m_iId));
}

// Returns true when the event started another reaction or restarted one, and false when it is left
// to the caller. An enemy in the open comes before any cabin.
bool CAlemanScript::ReaccionHabComun(const EventoPercepcion& ev, bool bVacio) {
  TParamReaccion param;
  param.pBicho = ev.m_Target.GetBicho();
  param.pTarget = &ev.m_Target;
  param.pPos = &ev.m_Pos;
  param.pEvento = &ev;
  if (EsEnemigoVisto(ev.m_iId)) return ReaccionEnemigoVisto(param), true;
  const TCabinaAtendida cabina = {ev.m_Target.GetBicho(), ev.m_Pos};
  // From the empty vehicle any occupied cabin is worth turning to. From an occupied one only a
  // different cabin is, so seeing the same one again does not restart the reaction; the sub-states
  // handle that case.
  if (ev.m_iId == EV_VEB_HAB_ALIADO && (bVacio || cabina.pBicho != m_Hab.pBicho)) return AtendiendoHab_Entra(cabina), true;
  if (ev.m_iId == EV_VEB_HAB_ALIADO_VACIO && !bVacio) return AtendiendoHabVacio_Entra(cabina), true;
  return false;
}

// ---- The occupied cabin ----

void CAlemanScript::AtendiendoHab_Entra(const TCabinaAtendida& cabina) {
  m_Hab = cabina;
  if (!EntraEnReaccion(STI_ATENDIENDO_HAB, SALE_SIN_ENFUNDAR)) return;
  PonIcono(ICONO_ATENCION, TICKS_ICONO_HAB);
  AtendiendoHab_Encara();
}

// Undoes what the present sub-state has switched on, so it has to run while eSubIndep still holds
// the old value, as AtendiendoHab_Encara does before it enters the new one.
void CAlemanScript::AtendiendoHab_SalSubEstado() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  if (m_Estados.eSubIndep == SSTI_ATH_BUSCANDO) QuitaIcono();
  if (m_Estados.eSubIndep == SSTI_ATH_DISPARANDO) m_pBicho->DejaDeFlashear();
}

void CAlemanScript::AtendiendoHab_Encara() {
  AtendiendoHab_SalSubEstado();
  m_pGestorMovimiento->Para();
  EntraSubEstadoIndep(SSTI_ATH_ENCARANDO);
  // With no cabin, or one in another scenario, there is nothing to face and the reaction ends.
  if (!m_Hab.pBicho || !EnMiEscenario(m_Hab.pos)) return VuelveAEstadoBase();
  // Kept in a member because the watcher is given its address, which must stay valid after this
  // method returns.
  m_TargetHab = TTarget(m_Hab.pBicho, m_Hab.pos);
  m_pVigilador->FijaEnTarget(&m_TargetHab, RANGO_HAB);
}

void CAlemanScript::AtendiendoHab_Dispara() {
  // The position is refreshed for every burst, so a later search starts from where the cabin was
  // last fired at.
  if (m_Hab.pBicho) m_Hab.pos = m_Hab.pBicho->m_Pos;
  EntraSubEstadoIndep(SSTI_ATH_DISPARANDO);
  // A refused shot (no usable weapon, no ammunition) counts as a failed burst at once: the
  // shooter's state would not move on by itself.
  if (m_pDisparador->DisparaABicho(m_Hab.pBicho)) {
    m_pBicho->FlashForzado();
    return;
  }
  // Reached only when the shot was refused: a dead or missing cabin ends the reaction, a living
  // one is searched for.
  if (MuertoOMuriendo(m_Hab.pBicho)) return VuelveAEstadoBase();
  AtendiendoHab_Deja();
}

// Three ways on: a man who may not leave his place looks about from where he stands, one with his
// weapon drawn puts it away first and walks later from the run step, and one with it already put
// away walks at once.
void CAlemanScript::AtendiendoHab_Deja() {
  if (!PuedeSalirDelSitio()) {
    EntraSubEstadoIndep(SSTI_ATH_MIRANDO_ALREDEDOR);
    m_pVigilador->MiraAlrededor();
    return;
  }
  EntraSubEstadoIndep(SSTI_ATH_BUSCANDO);
  PonIcono(ICONO_BUSCANDO, -1);
  if (m_pDisparador->EstaDesenfundada()) {
    m_pDisparador->Enfunda();
    // Tells the run step that the walk has not been ordered yet. Without it the movement test
    // there could take an earlier movement's end for the arrival.
    m_bEsperaEnfundarHab = 1;
    return;
  }
  m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
  m_pGestorMovimiento->IrAPuntoParaSiLoVes(m_Hab.pos, VELOCIDAD_HAB, 1, 0, 0, MOVILIDAD_HAB, FLAGS_CAMINO_HAB);
  m_bEsperaEnfundarHab = 0;
}

void CAlemanScript::AtendiendoHab_Run() {
  EventoPercepcion ev;
  const uint32_t eDisparador = m_pDisparador->GetEstado();
  const bool bDisparadorAcabado = eDisparador == GestorDisparador::ST_CUMPLIDO || eDisparador == GestorDisparador::ST_FALLADO;
  // Outside the burst an enemy seen takes over; the cabin events stay for the sub-state's step.
  const EventoPercepcion* pCabeza = m_pPercepcion->Cabeza();
  const bool bHayEvento = pCabeza && (m_pPercepcion->m_bCabezaNueva || m_pPercepcion->m_bMasPendientes);
  // The burst is left to finish first. Cabin events are only looked at here and not taken, so the
  // sub-state's own step can still take them in this run.
  if (m_Estados.eSubIndep != SSTI_ATH_DISPARANDO && !aleman::DisparadorOcupado(*m_pDisparador) && bHayEvento &&
      pCabeza->m_iId != EV_VEB_HAB_ALIADO && pCabeza->m_iId != EV_VEB_HAB_ALIADO_VACIO) {
    TomaEventoHab(ev);
    if (ReaccionHabComun(ev, false)) return;
    IgnoraEventoHab(ev);
  }
  switch (m_Estados.eSubIndep) {
    case SSTI_ATH_ENCARANDO:
      // State 0 means the watcher has not finished facing the cabin; what he sees is judged only
      // after that.
      if (m_pVigilador->GetEstado() == 0) return;
      // Nothing new seen once he faces it: the cabin is no longer in view, so he goes to check it
      // without firing.
      if (!TomaEventoHab(ev)) return AtendiendoHab_Deja();
      if (ev.m_iId == EV_VEB_HAB_ALIADO && ev.m_Target.GetBicho() == m_Hab.pBicho) return AtendiendoHab_Dispara();
      ReaccionHabComun(ev, false);
      return;
    case SSTI_ATH_DISPARANDO:
      // Events that arrive during the burst stay waiting, and decide what follows it.
      if (!bDisparadorAcabado) return;
      if (!TomaEventoHab(ev)) return MuertoOMuriendo(m_Hab.pBicho) ? VuelveAEstadoBase() : AtendiendoHab_Deja();
      if (ev.m_iId == EV_VEB_HAB_ALIADO && ev.m_Target.GetBicho() == m_Hab.pBicho) {
        // Still seen and not dead: another burst follows, and this repeats for as long as the
        // cabin stays in view.
        if (!MuertoOMuriendo(m_Hab.pBicho)) return AtendiendoHab_Dispara();
        EntraSubEstadoIndep(SSTI_ATH_MIRANDO_ALREDEDOR);
        m_pVigilador->MiraAlrededor();
        return;
      }
      if (!ReaccionHabComun(ev, false)) {
        AtendiendoHab_Deja();
        IgnoraEventoHab(ev);
      }
      return;
    case SSTI_ATH_BUSCANDO:
    case SSTI_ATH_MIRANDO_ALREDEDOR:
      if (TomaEventoHab(ev)) {
        if (ev.m_iId == EV_VEB_HAB_ALIADO && ev.m_Target.GetBicho() == m_Hab.pBicho) {
          // The position is brought up to date first, because AtendiendoHab_Encara builds its
          // target from it.
          m_Hab.pos = m_Hab.pBicho->m_Pos;
          return AtendiendoHab_Encara();
        }
        if (ev.m_iId == EV_VEB_HAB_ALIADO || ev.m_iId == EV_VEB_HAB_ALIADO_VACIO) ReaccionHabComun(ev, false);
        // A taken event uses up the run even when it changes nothing; the search goes on in the
        // next one.
        return;
      }
      if (m_Estados.eSubIndep == SSTI_ATH_MIRANDO_ALREDEDOR) {
        if (m_pVigilador->GetEstado() != 0) VuelveAEstadoBase();
        return;
      }
      if (m_bEsperaEnfundarHab) {
        // The walk is held back until the shooter reports the weapon put away.
        if (m_pDisparador->GetEstado() != GestorDisparador::ST_CUMP_ENFUNDA) return;
        m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
        m_pGestorMovimiento->IrAPunto(m_Hab.pos, VELOCIDAD_HAB, 1, 0, 0, MOVILIDAD_HAB, FLAGS_CAMINO_HAB);
        m_bEsperaEnfundarHab = 0;
        return;
      }
      // Arrived or failed, he looks about from where he is, and the reaction ends when that look
      // is over.
      if (aleman::MovimientoAcabado(*m_pGestorMovimiento)) {
        EntraSubEstadoIndep(SSTI_ATH_MIRANDO_ALREDEDOR);
        m_pVigilador->MiraAlrededor();
      }
      return;
    default: VuelveAEstadoBase(); return;
  }
}

// ---- The empty vehicle ----

void CAlemanScript::AtendiendoHabVacio_Entra(const TCabinaAtendida& cabina) {
  // Tested before anything is stored, since the whole reaction is a walk.
  if (!PuedeSalirDelSitio()) return VuelveAEstadoBase();
  m_HabVacio = cabina;
  if (!EntraEnReaccion(STI_ATENDIENDO_HAB_VACIO, SALE_ENFUNDANDO)) return;
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  EntraSubEstadoIndep(SSTI_AHV_YENDO_HASTA_HAB);
  m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
  m_pGestorMovimiento->VeABicho(m_HabVacio.pBicho, VELOCIDAD_HAB, 1, 0, MANEJO_HAB, MOVILIDAD_HAB, FLAGS_CAMINO_HAB);
}

void CAlemanScript::AtendiendoHabVacio_Sal() { m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES; }

void CAlemanScript::AtendiendoHabVacio_Run() {
  EventoPercepcion ev;
  if (TomaEventoHab(ev)) {
    // An empty cabin seen again is used up silently, so the vehicle he is already checking neither
    // restarts the reaction nor fills the log.
    if ((EsEnemigoVisto(ev.m_iId) || ev.m_iId == EV_VEB_HAB_ALIADO) && ReaccionHabComun(ev, true)) return;
    if (ev.m_iId != EV_VEB_HAB_ALIADO_VACIO) IgnoraEventoHab(ev);
  }
  switch (m_Estados.eSubIndep) {
    case SSTI_AHV_YENDO_HASTA_HAB:
      if (m_pGestorMovimiento->GetEstado() == GestorMovimiento::FALLADO) return VuelveAEstadoBase();
      if (m_pGestorMovimiento->GetEstado() != GestorMovimiento::CUMPLIDO) return;
      EntraSubEstadoIndep(SSTI_AHV_EXAMINANDO);
      m_pReproductor->Lanza(FindGlobalSequence("BUSCAR", true));
      return;
    case SSTI_AHV_EXAMINANDO:
      // Any state other than REPRODUCIENDO counts as the end of the search animation.
      if (m_pReproductor->GetEstado() == CReproductorSecuencia::REPRODUCIENDO) return;
      m_pReproductor->Para();
      return AtendiendoHabVacio_Rodea();
    case SSTI_AHV_MIRANDO_ALREDEDOR_HAB: return AtendiendoHabVacio_RodeaRun();
    default: return VuelveAEstadoBase();
  }
}

// Finds where to stand and which way to look at corner i, by turning the edge to the previous
// corner by -135 degrees. In a square with corner (0,0), previous (10,0) and next (0,10), the edge
// (10,0) turns into about (-7.1,-7.1), and at length 30 the point is (-21.2,-21.2), diagonally
// outside. This relies on the corner order: run the other way, the point would fall inside.
bool CAlemanScript::PuntoDeEsquina(int32_t i, TDescriptorPos& punto, uint32_t& aMirada) const {
  const std::vector<TVector2>& l = m_Rodeo.lEsquinas;
  const int32_t n = static_cast<int32_t>(l.size());
  if (n == 0 || i < 0 || i >= n || !m_HabVacio.pBicho) return false;
  const TVector2 c = l[size_t(i)], prev = l[size_t(i == 0 ? n - 1 : i - 1)];
  const double dx = double(prev.x) - c.x, dy = double(prev.y) - c.y;
  // Taking off a full turn changes neither sine nor cosine; it only writes the angle in its signed
  // form.
  const double a = det::radians_from_angle(GIRO_ESQUINA) - 2.0 * 3.14159265358979323846;
  const double x = dx * det::cos(a) - dy * det::sin(a), y = dx * det::sin(a) + dy * det::cos(a);
  const double l2 = std::sqrt(x * x + y * y);
  // A zero edge gives no direction: no look point.
  if (!(l2 > 0.0)) return false;
  const TVector3& v = m_HabVacio.pBicho->m_Pos.vPos;
  TVector3 destino = {float(c.x + DISTANCIA_ESQUINA * x / l2), float(c.y + DISTANCIA_ESQUINA * y / l2), v.z};
  CSector* pSector = nullptr;
  TVector3 vParada = destino;
  const TVector3& o = m_pBicho->m_Pos.vPos;
  if (!TrazaLineaTransitable(o, destino, m_pBicho->m_Pos.pSector, LIMITE_ALTURA_ESQUINA, LIMITE_ALTURA_ESQUINA, &pSector,
                             &vParada)) {
    // Stopped short: one unit further along the line from the soldier.
    const double ex = double(vParada.x) - o.x, ey = double(vParada.y) - o.y, ez = double(vParada.z) - o.z;
    const double le = std::sqrt(ex * ex + ey * ey + ez * ez);
    // A soldier at (0,0,0) stopped at (3,4,0) has come 5 units, so the point becomes (3.6,4.8,0).
    // If he was stopped where he stands there is no direction, and the stop point itself is used.
    destino = le > 0.0 ? TVector3{float(vParada.x + ex / le), float(vParada.y + ey / le), float(vParada.z + ez / le)}
                       : vParada;
  }
  punto = {destino, pSector};
  // The look runs from the vehicle's position through the corner, which is outwards.
  aMirada = det::angle_from_atan2(double(c.y) - v.y, double(c.x) - v.x);
  return pSector != nullptr;
}

void CAlemanScript::AtendiendoHabVacio_Rodea() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  EntraSubEstadoIndep(SSTI_AHV_MIRANDO_ALREDEDOR_HAB);
  const CBicho* v = m_HabVacio.pBicho;
  // The type tag is what makes the static cast valid; any other volume has no corners to walk
  // round.
  const auto* pPoligono = v && v->m_pVolColision && v->m_pVolColision->m_eTipo == CVolumenColision::VOL_POLIGONO
                              ? static_cast<const Poligono*>(v->m_pVolColision)
                              : nullptr;
  if (!pPoligono) {
    GLOG("%s: No se mira alredor del veh\xED" "culo porque su Volumnen de colisi\xF3n no es poligonal\n",
         m_pBicho->m_szToken);
    return VuelveAEstadoBase();
  }
  CPoligono2D colocado;
  // The corners are placed in the world once, from the vehicle's present position and angle. They
  // do not follow it if it moves during the walk.
  ColocaPuntosVolumen(colocado, *pPoligono, v->m_Pos.vPos, v->m_aAngulo);
  m_Rodeo = TRodeoVehiculo();
  for (uint32_t i = 0; i < colocado.GetNumPuntos(); ++i) m_Rodeo.lEsquinas.push_back(colocado[i]);
  // A polygon without corners gives no walk.
  if (m_Rodeo.lEsquinas.empty()) return VuelveAEstadoBase();
  int32_t iCercana = 0;
  float fMejor = 0.0f;
  const TVector3& o = m_pBicho->m_Pos.vPos;
  for (size_t i = 0; i < m_Rodeo.lEsquinas.size(); ++i) {
    const float dx = m_Rodeo.lEsquinas[i].x - o.x, dy = m_Rodeo.lEsquinas[i].y - o.y;
    const float d2 = dx * dx + dy * dy;
    // The strict comparison keeps the first of two equally near corners.
    if (i == 0 || d2 < fMejor) fMejor = d2, iCercana = int32_t(i);
  }
  m_Rodeo.iEsquina = iCercana;
  // Counts the corners to look out from, not the corners passed.
  m_Rodeo.iRestantes = 2;
  if (!AtendiendoHabVacio_AEsquina(0)) VuelveAEstadoBase();
}

// Walks to the current corner's look point with that sub-step; false when it has no sector.
bool CAlemanScript::AtendiendoHabVacio_AEsquina(int32_t iPaso) {
  TDescriptorPos punto;
  // The look angle goes straight into m_Rodeo, for the turn on arrival. On failure no walk is
  // ordered and iPaso stays as it was, so the caller has to end the reaction.
  if (!PuntoDeEsquina(m_Rodeo.iEsquina, punto, m_Rodeo.aMirada)) return false;
  m_Rodeo.iPaso = iPaso;
  m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
  m_pGestorMovimiento->IrAPunto(punto, VELOCIDAD_HAB, 1, 0, 0, MOVILIDAD_HAB, FLAGS_CAMINO_HAB);
  return true;
}

// The steps run 0, 2, 3, then 1, 0, 2, 3. Step 0 walks to a corner he looks from, 2 turns, 3
// waits, and 1 walks to a corner he only passes. Starting from corner 1 of 4 he looks out at 1,
// passes 2 and looks out at 3.
void CAlemanScript::AtendiendoHabVacio_RodeaRun() {
  const int32_t eMov = m_pGestorMovimiento->GetEstado();
  // The wait is the one step that needs no movement, so a failed state does not end it.
  if (m_Rodeo.iPaso != 3 && eMov == GestorMovimiento::FALLADO) return VuelveAEstadoBase();
  const int32_t n = static_cast<int32_t>(m_Rodeo.lEsquinas.size());
  switch (m_Rodeo.iPaso) {
    case 0:
      if (eMov != GestorMovimiento::CUMPLIDO) return;
      m_Rodeo.iPaso = 2;
      m_pGestorMovimiento->Girar(m_Rodeo.aMirada, 0);
      return;
    case 1:
      if (eMov != GestorMovimiento::CUMPLIDO) return;
      // The modulo is never by zero, because AtendiendoHabVacio_Rodea gives up on a polygon
      // without corners.
      m_Rodeo.iEsquina = (m_Rodeo.iEsquina + 1) % n;
      if (!AtendiendoHabVacio_AEsquina(0)) VuelveAEstadoBase();
      return;
    case 2:
      if (eMov != GestorMovimiento::CUMPLIDO) return;
      m_Rodeo.iPaso = 3;
      m_Rodeo.iEspera = TICKS_ESPERA_ESQUINA;
      return;
    case 3:
      // From 40, the first 39 runs return here and the fortieth goes on.
      if (--m_Rodeo.iEspera >= 1) return;
      // The test uses the value before the decrement: 2 after the first look sends him on, 1 after
      // the second ends the walk.
      if (m_Rodeo.iRestantes-- >= 2) {
        m_Rodeo.iEsquina = (m_Rodeo.iEsquina + 1) % n;
        if (AtendiendoHabVacio_AEsquina(1)) return;
      }
      return VuelveAEstadoBase();
    default: return VuelveAEstadoBase();
  }
}
