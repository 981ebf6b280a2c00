// The patrol's distraction and investigations: a corpse, footprints, a sound, a knock on a wall,
// a fall or a movement, a decoy, a civilian, a stunned comrade, tobacco. Each is a short sequence
// of states; the dispatch enters the first, each handler gives the next order when the director
// (or every member) has finished, and every sequence ends regrouping.
#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/SigueScript.h"
#include "Utils/DatoPorNombre.h"

using E = EventoSentidos;
using O = TOrdenPatrulla;

namespace {

// Walks the patrol through its investigations as a state machine. AtiendeCadaver and
// EmpiezaInvestigacion give the opening orders and enter a first state; RunInvestigacion then
// polls HaTerminado or HanTerminadoTodos and, when the awaited orders are done, gives the next
// ones and enters the next state. The event being looked into stays in m_EventoActual for the
// whole sequence, so later steps read its position and unit again. Rodea spreads the soldiers
// round the place while the director, member 0, does the actual looking.
enum : int32_t { TPAT_CADAVER = 0, TPAT_TABACO, TPAT_GOLPE_PARED, TPAT_SENUELO, NUM_TPAT };
// Indexed by the TPAT_ values above, so both lists must keep the same order and length.
CDatoPorNombre g_aTiemposPatrulla[NUM_TPAT] = {
    CDatoPorNombre("TPAT_CADAVER", "EntePatrulla"), CDatoPorNombre("TPAT_TABACO", "EntePatrulla"),
    CDatoPorNombre("TPAT_GOLPE_PARED", "EntePatrulla"), CDatoPorNombre("TPAT_SENUELO", "EntePatrulla")};

// A waiting time of the global parameters; a missing one waits 0.
int32_t TiempoPatrulla(int32_t iCual) { return g_aTiemposPatrulla[iCual].Entero(0); }

// The count must be zero or more: the cast to unsigned would turn -1 into a wait of 4294967295.
O Espera(int32_t iTicks) { return O(O::ESPERA, O::TTiempo{uint32_t(iTicks)}); }

}  // namespace

// Marks the script as interrupted once. While the flag is set, further calls return early, so the
// member position is noted at the first interruption and not again; SiguienteLineaScript clears
// the flag and resumes the script.
void EntePatrulla::InterrumpeScript() {
  if (m_bScriptInterrumpido || !m_pSigueScript || !m_pSigueScript->TieneScript()) return;
  m_bScriptInterrumpido = 1;
  m_pSigueScript->ActualizaPosMiembro();
}

// The other members stand on the half circle of radius 60 to 72 round the point that faces the
// director, pi / n apart.
void EntePatrulla::Rodea(const TDescriptorPos& p, const O& o) {
  // Member 0 is the director and gets no order here, so a patrol of one has nobody to place.
  const uint32_t n = m_uCantBichos;
  if (n <= 1) return;
  const TDescriptorPos& d = GetPosDirector();
  float dx = d.vPos.x - p.vPos.x, dy = d.vPos.y - p.vPos.y, dz = d.vPos.z - p.vPos.z;
  const float fLong = float(std::sqrt(double(dx * dx + dy * dy + dz * dz)));
  // With the director exactly on the point the direction stays zero, which avoids a division by
  // zero and puts the wanted places on the point itself.
  if (fLong > 0.0f) dx /= fLong, dy /= fLong, dz /= fLong;
  for (uint32_t i = n - 1; i >= 1; --i) {
    // The remainder is 0 to 12, hence radii of 60 to 72. One number is drawn per member, from the
    // last to the first, so changing the loop order changes who gets which radius.
    const float fRadio = 60.0f + float(m_Aleatorio.NextRandom() % 13);
    // With n = 4, members 3, 2 and 1 get -45, 0 and 45 degrees; with n = 2 the lone soldier gets 0
    // and stands on the director's side.
    const double a = 3.14159265358979323846 / 2.0 - double(i) * 3.14159265358979323846 / double(n);
    const float c = float(det::cos(a)), s = float(det::sin(a));
    TDescriptorPos q = p;
    // The direction is turned in the x-y plane; its z part is scaled by the radius but not turned.
    q.vPos.x = p.vPos.x + fRadio * (dx * c - dy * s);
    q.vPos.y = p.vPos.y + fRadio * (dx * s + dy * c);
    q.vPos.z = p.vPos.z + fRadio * dz;
    // The copy keeps the caller's verb, speed, pace and posture; the destination alone differs
    // between members.
    O r = o;
    r.DescPos = AjustaPuntoAlcanzable(q, p);
    OrdenABicho(i, r);
  }
}

void EntePatrulla::RodeaPunto(const O& o) { Rodea(o.DescPos, o); }

// Sends the director to the corpse and the rest round it, then enters EP_CADAVER_YENDO, from which
// RunInvestigacion carries on.
void EntePatrulla::AtiendeCadaver() {
  InterrumpeScript();
  const int32_t iPrioridad = m_EventoActual.GetPrioridad();
  // An event of priority 10 sets the ignored priority to 11, one of 16 sets it to 17, and one of
  // 17 or more sets it to 4.
  m_Sentidos.SetPrioridadIgnorada(uint32_t(iPrioridad <= 16 ? iPrioridad + 1 : 4));
  const CBicho* pMuerto = m_EventoActual.m_pBicho;
  m_PosCadaver = m_EventoActual.m_Pos;
  // For a dead unit outside ALIADO the stored place is the window position if it has a sector,
  // else the death position if that has one, else the event's. The walking orders below use the
  // event's target, not this place.
  if (pMuerto && pMuerto->m_eBando != ALIADO) {
    if (pMuerto->m_PosVentanaMuerte.pSector)
      m_PosCadaver = pMuerto->m_PosVentanaMuerte;
    else if (pMuerto->m_PosMuerte.pSector)
      m_PosCadaver = pMuerto->m_PosMuerte;
  }
  const TTarget t = TargetDeEvento();
  OrdenDirector(O(O::VE_A_TARGET, t, VELOCIDAD_PROPIA, true, 0));
  Rodea(t.GetDescriptorPos(), O(O::VE_A_PUNTO, t.GetDescriptorPos(), VELOCIDAD_PROPIA, true, 0));
  Entra(EP_CADAVER_YENDO);
}

// The first orders of the investigations the dispatch starts (corpse and distraction apart).
void EntePatrulla::EmpiezaInvestigacion(int32_t iTipo) {
  InterrumpeScript();
  const TDescriptorPos& pos = m_EventoActual.m_Pos;
  switch (iTipo) {
    case E::OIGO_DISPARO_ALIADO:
    case E::OIGO_EXPLOSION:
    case E::OIGO_VOZ_ALARMA:
      // Event types that share a case label share the whole sequence; from here on the state tells
      // them apart, not the event type.
      UmbralMayor();
      OrdenATodos(O(O::ENCARA_POSICION, pos));
      return Entra(EP_SONIDO_ENCARANDO);
    case E::OIGO_CAER_CUERPO:
    case E::OIGO_MOVIMIENTO_PERSONA:
      UmbralIgual();
      OrdenATodos(O(O::ENCARA_POSICION, pos));
      return Entra(EP_MOVIMIENTO_ENCARANDO);
    case E::OIGO_GOLPE_PARED:
      UmbralIgual();
      OrdenATodos(O(O::ENCARA_POSICION, pos));
      return Entra(EP_GOLPE_ENCARANDO);
    case E::VEO_MISIONERO:
      OrdenATodos(O(O::DEJA_LO_QUE_HACES));
      // The civilian is told to stand still before the director sets out, and receives member 0 as
      // the one to look at. An event without a unit skips the message.
      if (CBicho* p = m_EventoActual.m_pBicho)
        p->RecibeMensaje(MSG_ESTATE_QUIETO_Y_MIRAME, reinterpret_cast<intptr_t>(GetMiembro(0)));
      OrdenDirector(O(O::VE_A_TARGET, TargetDeEvento(), VELOCIDAD_PROPIA, false, 0));
      return Entra(EP_CIVIL_YENDO);
    case E::VEO_PISADAS:
      UmbralIgual();
      OrdenDirector(O(O::VE_A_PUNTO_Y_ENCARA, pos, m_EventoActual.m_aAngulo, VELOCIDAD_PROPIA, true, 0));
      return Entra(EP_PISADAS);
    case E::VEO_TABACO:
      UmbralMayor();
      OrdenASoldados(O(O::DEJA_LO_QUE_HACES));
      OrdenDirector(O(O::VE_A_TARGET, TargetDeEvento(), VELOCIDAD_PROPIA, false, 0));
      return Entra(EP_TABACO_YENDO);
    case E::OIGO_SENUELO:
      UmbralIgual();
      m_Sentidos.IgnoraEvento(m_EventoActual);
      // Counts decoys heard. The first two leave the type active; the third makes the count 3 and
      // turns off further OIGO_SENUELO events. The same count later decides whether the decoy is
      // kicked.
      if (++m_uCantSenuelos > 2) m_Sentidos.IgnoraTipo(E::OIGO_SENUELO, true);
      OrdenDirector(O(O::VE_A_TARGET, TargetDeEvento(), VELOCIDAD_PROPIA, true, 0));
      RodeaPunto(O(O::VE_A_PUNTO, pos, VELOCIDAD_PROPIA, true, 0));
      return Entra(EP_SENUELO_YENDO);
    default:
      return;
  }
}

void EntePatrulla::RunInvestigacion() {
  const int32_t e = m_eEstado;
  const TDescriptorPos& pos = m_EventoActual.m_Pos;
  // In these two states the director walks while the soldiers have had no places of their own
  // round the target, so the rows are kept up here, before events are looked at.
  if (e == EP_PISADAS || e == EP_CIVIL_YENDO) ReorganizaFila();
  // A handled event may have given new orders and changed m_eEstado. Going on with the old state
  // in e would overwrite them, so the tick ends here.
  if (TrataEvento()) return;
  switch (e) {
    case EP_DISTRAIDO:
      // The test comes before the decrement: from 3, three calls wait and the fourth regroups;
      // from 0 the first call regroups.
      if (m_nContador-- <= 0) Reagrupa();
      return;
    case EP_CADAVER_YENDO:
      if (!HaTerminado(0)) return;
      if (!m_bSinFallos) {
        // If the walk failed, the event is put on the ignored list before regrouping, so that this
        // same corpse does not start the sequence again.
        m_Sentidos.IgnoraEvento(m_EventoActual);
        return Reagrupa();
      }
      OrdenDirector(Espera(TiempoPatrulla(TPAT_CADAVER)));
      return Entra(EP_CADAVER_EMPARRADOS);
    case EP_CADAVER_EMPARRADOS:
      if (!HaTerminado(0)) return;
      m_Sentidos.IgnoraBicho(m_EventoActual.m_pBicho);
      // This value is worked out from the positions of two EventoSentidos constants, so reordering
      // that enumeration changes which events are ignored during the attention.
      m_Sentidos.SetPrioridadIgnorada(uint32_t(E::NINGUNO - E::OIGO_VOZ_ALARMA + 1));
      OrdenDirector(O(O::ATIENDE_CADAVER));
      return Entra(EP_CADAVER_ATENDIENDO);
    case EP_PISADAS:
      if (!HaTerminado(0)) return;
      OrdenASoldados(O(O::DEJA_LO_QUE_HACES));
      OrdenDirector(O(O::MIRA_ALREDEDOR));
      return Entra(EP_PISADAS_MIRANDO);
    case EP_SONIDO_ENCARANDO:
      if (!HanTerminadoTodos()) return;
      OrdenDirector(Espera(4));
      return Entra(EP_SONIDO_EMPARRADOS);
    case EP_SONIDO_EMPARRADOS:
      if (!HaTerminado(0)) return;
      OrdenDirector(O(O::VE_A_PUNTO, pos, VELOCIDAD_PROPIA, true, 0));
      RodeaPunto(O(O::VE_A_PUNTO, pos, VELOCIDAD_PROPIA, true, 0));
      return Entra(EP_SONIDO_YENDO);
    case EP_SONIDO_YENDO:
    case EP_GOLPE_YENDO:
      if (!HanTerminadoTodos()) return;
      // Both arrivals wait for the whole patrol; then a wall knock waits by the wall first, while
      // a sound goes straight to looking round.
      if (e == EP_GOLPE_YENDO) {
        OrdenDirector(Espera(TiempoPatrulla(TPAT_GOLPE_PARED)));
        return Entra(EP_GOLPE_EMPARRADOS);
      }
      OrdenDirector(O(O::MIRA_ALREDEDOR));
      return Entra(EP_SONIDO_MIRANDO);
    case EP_GOLPE_ENCARANDO:
      if (!HanTerminadoTodos()) return;
      // The flag after the speed is the running one: a knock is approached without running,
      // whereas the sound case passes true.
      OrdenDirector(O(O::VE_A_PUNTO, pos, VELOCIDAD_PROPIA, false, 0));
      RodeaPunto(O(O::VE_A_PUNTO, pos, VELOCIDAD_PROPIA, false, 0));
      return Entra(EP_GOLPE_YENDO);
    case EP_GOLPE_EMPARRADOS:
      if (!HaTerminado(0)) return;
      OrdenDirector(O(O::MIRA_ALREDEDOR));
      return Entra(EP_GOLPE_MIRANDO);
    case EP_PASOS_YENDO:
      if (!HaTerminado(0)) return;
      OrdenDirector(O(O::MIRA_ALREDEDOR));
      return Entra(EP_PASOS_MIRANDO);
    case EP_MOVIMIENTO_ENCARANDO:
      if (!HanTerminadoTodos()) return;
      // A movement is faced and watched for 50 ticks but not walked to: EP_MOVIMIENTO_EMPARRADOS
      // belongs to the closing group, which regroups.
      OrdenDirector(Espera(50));
      return Entra(EP_MOVIMIENTO_EMPARRADOS);
    case EP_SENUELO_YENDO:
      if (!HanTerminadoTodos()) return;
      if (!m_bSinFallos) return Reagrupa();
      OrdenDirector(Espera(TiempoPatrulla(TPAT_SENUELO)));
      return Entra(EP_SENUELO_EMPARRADOS);
    case EP_SENUELO_EMPARRADOS:
      if (!HaTerminado(0)) return;
      OrdenDirector(O(O::BUSCA));
      return Entra(EP_SENUELO_BUSCANDO);
    case EP_SENUELO_BUSCANDO: {
      if (!HaTerminado(0)) return;
      CBicho* pSenuelo = m_EventoActual.m_pBicho;
      // The comparison is exact, coordinates and sector alike: a decoy that is gone or has shifted
      // at all since the event counts as moved, and the patrol leaves it.
      const bool bMovido = !pSenuelo || pSenuelo->m_Pos.vPos.x != pos.vPos.x || pSenuelo->m_Pos.vPos.y != pos.vPos.y ||
                           pSenuelo->m_Pos.vPos.z != pos.vPos.z || pSenuelo->m_Pos.pSector != pos.pSector;
      if (bMovido) return Reagrupa();
      // For decoys 1 and 2 the director is just told to stop; from the third on it kicks. Either
      // way the state is the same and ends when the director finishes.
      OrdenDirector(m_uCantSenuelos < 3 ? O(O::DEJA_LO_QUE_HACES) : O(O::PATEA, pSenuelo));
      return Entra(EP_SENUELO_PATEANDO);
    }
    case EP_CIVIL_YENDO:
      if (!HaTerminado(0)) return;
      if (!m_bSinFallos) return Reagrupa();
      OrdenASoldados(O(O::DEJA_LO_QUE_HACES));
      OrdenDirector(O(O::ECHA_BULLA, TargetDeEvento()));
      return Entra(EP_CIVIL_ECHANDO_BULLA);
    case EP_ATONTADO_YENDO:
      if (!HanTerminadoTodos()) return;
      if (!m_bSinFallos) {
        m_Sentidos.IgnoraEvento(m_EventoActual);
        return Reagrupa();
      }
      // The stunned unit is woken once the patrol has arrived without failures; the 50 ticks that
      // follow come before regrouping.
      if (CBicho* p = TargetDeEvento().GetBicho())
        p->RecibeMensaje(MSG_DEJAS_DE_ESTAR_ATONTADO, reinterpret_cast<intptr_t>(GetMiembro(0)));
      OrdenDirector(Espera(50));
      return Entra(EP_ATONTADO_ESPERANDO);
    case EP_TABACO_YENDO:
      if (!HaTerminado(0)) return;
      if (!m_bSinFallos) return Reagrupa();
      OrdenDirector(Espera(TiempoPatrulla(TPAT_TABACO)));
      return Entra(EP_TABACO_EMPARRADOS);
    case EP_TABACO_EMPARRADOS:
      if (!HaTerminado(0)) return;
      OrdenDirector(O(O::COGE, m_EventoActual.m_pBicho));
      return Entra(EP_TABACO_COGIENDO);
    case EP_CADAVER_ATENDIENDO:
    case EP_PISADAS_MIRANDO:
    case EP_SONIDO_MIRANDO:
    case EP_GOLPE_MIRANDO:
    case EP_PASOS_MIRANDO:
    case EP_MOVIMIENTO_EMPARRADOS:
    case EP_SENUELO_PATEANDO:
    case EP_CIVIL_ECHANDO_BULLA:
    case EP_ATONTADO_ESPERANDO:
    case EP_TABACO_COGIENDO:
      // Last step of ten sequences: the director's own order decides the end, and soldiers still
      // busy do not delay it.
      if (HaTerminado(0)) Reagrupa();
      return;
    default:
      return;
  }
}
