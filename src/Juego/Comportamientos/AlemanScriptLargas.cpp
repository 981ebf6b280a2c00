// The soldier's long script orders: firing at a position or at a member, posting at a window and
// watching the zone of the predefined position he is hooked to. Each is a script state with its
// own sub-states, runs a step a tick and asks for the next line when done.
#include <cstring>

#include "Base/Log.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Armas/TiemposDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/SigueScript.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Utils/Aleatorio.h"

namespace {

constexpr int32_t kRangoDisparoPos = 73;
constexpr float kVelocidadVentana = 3.0f;
constexpr int32_t kMovilidadVentana = 7;
constexpr int32_t kFlagsCaminoVentana = 43;
// Half of the 32-bit range that makes a full turn. The unsigned sum wraps, so 0xC0000000 plus this
// gives 0x40000000, the opposite direction.
constexpr uint32_t kMedioGiroVentana = 0x80000000u;

int32_t EstadoLogicoLargas(const CBicho& b) { return b.m_pGEL ? b.m_pGEL->GetEstado() : EL_NORMAL; }

// The captivity word's bit of a unit being tortured, set by the victim's own behaviour.
constexpr uint32_t kCautivoTorturado = 0x4;
constexpr int32_t kContadorGrito = 50;

// The kinds of a current event that count as the squad seen.
bool VistoPorVigia(int32_t iId) { return iId >= 1 && iId <= 6 && iId != 3; }

// The watcher's settings words as a sight record and back.
TVistaEspecial VistaDeConfiguracion(const Vigilador::TConfiguracion& c) {
  TVistaEspecial v;
  // The two arrays are ordered differently: the sight kinds go normal, short, long, the widths and
  // distances short, normal, long. ConfiguracionDeVista has to read them back in the same order.
  v.auCeros[0] = c.uTipoNormal;
  v.auCeros[1] = c.uTipoCorto;
  v.auCeros[2] = c.uTipoLargo;
  v.aAmplitud[0] = c.aAmplCorta;
  v.aAmplitud[1] = c.aAmplNormal;
  v.aAmplitud[2] = c.aAmplLarga;
  v.aBarrido = c.aMaxBarrido;
  v.aVelocidadBarrido = c.aPasoBarrido;
  v.afDistancia[0] = c.fLongCorta;
  v.afDistancia[1] = c.fLongNormal;
  v.afDistancia[2] = c.fLongLarga;
  return v;
}

Vigilador::TConfiguracion ConfiguracionDeVista(const TVistaEspecial& v) {
  // Filled by position, so the values must follow the order in which TConfiguracion declares its
  // fields; reordering that struct would mix them up here.
  return {v.auCeros[0],  v.auCeros[1],       v.auCeros[2],     v.aAmplitud[0],   v.aAmplitud[1],  v.aAmplitud[2],
          v.aBarrido,    v.aVelocidadBarrido, v.afDistancia[0], v.afDistancia[1], v.afDistancia[2]};
}

// A record never filled: every word zero (a watcher's settings always name a sight kind).
bool VistaVacia(const TVistaEspecial& v) {
  const TVistaEspecial vacia;
  // The comparison is by bytes, so a single differing byte makes the record count as filled.
  return std::memcmp(&v, &vacia, sizeof v) == 0;
}

}  // namespace

// ---- The lines ----

bool CAlemanScript::LineaDisparaPos() {
  TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  // Without a readable position no firing state is entered and the line turns into a wait of 1.
  if (!m_pSigueScript->LeeParamPos(0, pos)) return LineaEspera(1);
  EntraDisparandoPos(pos, nullptr);
  return false;
}

// A member that resolves to no unit enters nothing: the line is passed over when the state the
// soldier is in next asks for a line. Outside a script state nothing would ask: it goes on.
bool CAlemanScript::LineaDisparaMata() {
  CBicho* pMiembro = m_pSigueScript->LeeParamMiembro(0);
  if (!pMiembro) return m_Estados.eGlobal != STG_SCRIPT;
  // The position is passed too, but EntraDisparandoPos takes it from the unit itself whenever
  // there is one.
  EntraDisparandoPos(pMiembro->m_Pos, pMiembro);
  return false;
}

bool CAlemanScript::LineaVentana(uint32_t uEstadoLogico) {
  CBicho* pVentana = m_pSigueScript->LeeParamBicho(0);
  if (!pVentana) {
    GLOG("ERR: %s: la orden de apostarse en ventana no nombra ninguna ventana.\n", m_pBicho->m_szToken);
    // True lets the script go on to its next line, since no state was entered that would ask for
    // it later.
    return true;
  }
  EntraApostandose(uEstadoLogico, pVentana);
  return false;
}

bool CAlemanScript::LineaVigilaZona() {
  EntraVigilandoZona(m_pSigueScript->LeeParamNumero(0));
  return false;
}

// ---- Entries ----

void CAlemanScript::EntraDisparandoPos(const TDescriptorPos& pos, CBicho* pTarget) {
  m_pBichoDisparo = pTarget;
  // The member's position is copied once, on entry: if he moves afterwards, the soldier still
  // faces and fires at where he stood. It is filled before OrdenScript because ArrancaOrdenLarga
  // aims with it.
  m_PosDisparo = pTarget ? pTarget->m_Pos : pos;
  OrdenScript(STS_DISPARANDO_POS, SALE_SIN_ENFUNDAR);
}

// The window must not be null, as it is read at once; LineaVentana checks it beforehand. Its
// position is copied here, while its angle is read later, when the soldier is placed.
void CAlemanScript::EntraApostandose(uint32_t uEstadoLogico, CBicho* pVentana) {
  m_pVentana = pVentana;
  m_PosVentana = pVentana->m_Pos;
  m_uEstadoLogicoVentana = uEstadoLogico;
  OrdenScript(STS_APOSTANDOSE, SALE_ENFUNDANDO);
}

void CAlemanScript::EntraVigilandoZona(int32_t iTicks) {
  // A negative number means without end: -5 sets the flag and a counter of 0, 20 clears the flag
  // and counts from 20. A 0 ends the order on its first tick without a reaction.
  m_bVigilarSiempre = iTicks < 0 ? 1 : 0;
  m_iTicksVigilar = iTicks < 0 ? 0 : iTicks;
  OrdenScript(STS_VIGILANDO_ZONA, SALE_ENFUNDANDO);
}

void CAlemanScript::EntraVigia(int32_t iTicks) {
  m_iTicksVigia = iTicks;
  // Here -1 alone means without end, unlike in EntraVigilandoZona: -5 is a finite count already
  // used up, and the order closes on its first tick without a reaction.
  m_bVigiaInfinito = iTicks == -1 ? 1 : 0;
  OrdenScript(STS_VIGIA_MIRANDO_POR_PRISMATICOS, SALE_ENFUNDA_INDEP);
}

// The normal record is the watcher's own settings, kept the first time the view changes (and saved);
// the special one comes from the VISTA_ESPECIAL_ keys. The special record keeps the watcher's
// sight kinds. A soldier without special records keeps his one sight.
void CAlemanScript::CambiaVista(int32_t iModo) {
  TConfigAleman& k = m_Config;
  if (!k.bVistaEspecial || !m_pVigilador) return;
  Vigilador::TConfiguracion actual;
  m_pVigilador->GetConfiguracion(actual);
  // Stored while the record is still empty, thus before the special view is first applied. A
  // second change to the special view finds it filled and cannot save the special settings as the
  // normal ones.
  if (VistaVacia(k.vistaEspecialVigilador)) k.vistaEspecialVigilador = VistaDeConfiguracion(actual);
  Vigilador::TConfiguracion nueva = ConfiguracionDeVista(k.vistaEspecialVigilador);
  if (iModo != 0) {
    // Taken from the normal record before nueva is overwritten, then put back, so that the special
    // view changes widths, sweep and distances but not the sight kinds.
    const uint32_t uTipos[3] = {nueva.uTipoNormal, nueva.uTipoCorto, nueva.uTipoLargo};
    nueva = ConfiguracionDeVista(k.vistaEspecial);
    nueva.uTipoNormal = uTipos[0];
    nueva.uTipoCorto = uTipos[1];
    nueva.uTipoLargo = uTipos[2];
  }
  m_pVigilador->SetConfiguracion(nueva);
}

bool CAlemanScript::ZonaVigiladaOcupada() const {
  const auto* pPos = dynamic_cast<const CPosPredef*>(m_pBicho ? m_pBicho->GetPosPredef() : nullptr);
  // A soldier hooked to no position, or to one without a target zone, gets false, the same answer
  // as for an empty zone. The callers need no check of their own.
  return pPos && pPos->m_pZonaTarget && (pPos->m_pZonaTarget->m_uPresencia & 1u);
}

// Both ends are included. For a draw of 23, Sorteo(5, 15) gives 5 + 23 % 11 = 6. b must not be
// below a: with b equal to a - 1 the divisor would be 0.
int32_t CAlemanScript::Sorteo(int32_t a, int32_t b) { return a + m_pAleatorio->NextRandom() % (b - a + 1); }

void CAlemanScript::ZonaSubEstado(int32_t eSub, bool bEscanea) {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  SetSubEstadoScript(eSub);
  // Scanning goes with plain watching; in the waiting, drawing, firing and holstering steps the
  // head is left free.
  if (bEscanea)
    m_pVigilador->EscaneaPorDefecto();
  else
    m_pVigilador->SetCabezaLibre();
}

// Turns to the firing position when it lies in the soldier's scenario, else goes on.
void CAlemanScript::DisparoEncara() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  SetSubEstadoScript(SSTS_DIP_ENCARANDO);
  // He stops before the watcher is told to face the point, so that no earlier walk goes on while
  // he turns.
  m_pGestorMovimiento->Para();
  if (EnMiEscenario(m_PosDisparo))
    m_pVigilador->FijaEnPunto(m_PosDisparo, kRangoDisparoPos);
  else
    SiguienteOrdenScript();
}

// Sets up the first sub-state of a long order. False means the state is not one of these, so the
// caller has to handle it. What is changed here for the two firing orders is put back by
// SaleDeOrdenLarga.
bool CAlemanScript::ArrancaOrdenLarga(int32_t eScript) {
  switch (eScript) {
    case STS_VIGIA_MIRANDO_POR_PRISMATICOS:
      m_pGestorMovimiento->Para();
      // The special view is in place before the scan begins; Run_STS_VIGIA_MIRANDO_POR_PRISMATICOS
      // restores the normal one when the time runs out.
      CambiaVista(1);
      m_pVigilador->EscaneaPorDefecto();
      return true;
    case STS_DISPARANDO_POS:
      m_pGestorMovimiento->Para();
      m_pDisparador->SetTiempoPredisparo(TiemposDisparador::TM_CORTO);
      if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
      // At a window, and not inside an enclosure, he draws first and turns to the target once the
      // weapon is out. Elsewhere he turns first and draws afterwards.
      if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->EnVentana() && !m_pBicho->m_pHabitaculoDentro) {
        SetSubEstadoScript(SSTS_DIP_ASOMANDOSE);
        m_pDisparador->Desenfunda();
      } else {
        DisparoEncara();
      }
      return true;
    case STS_APOSTANDOSE:
      SetSubEstadoScript(SSTS_APO_YENDO_A_VENTANA);
      // The result is not looked at: Run_STS_APOSTANDOSE finds a failure in the movement manager's
      // state.
      m_pGestorMovimiento->IrAPunto(m_PosVentana, kVelocidadVentana, 0, 0, 0, kMovilidadVentana, kFlagsCaminoVentana);
      return true;
    case STS_VIGILANDO_ZONA: {
      const auto* pPos = dynamic_cast<const CPosPredef*>(m_pBicho->GetPosPredef());
      // Both cases are logged and the order still starts. ZonaVigiladaOcupada then answers false,
      // so he just watches until his ticks are used up.
      if (!pPos)
        GLOG("ERR: A %s se la ha mandado vigilar una zona y no est\xE1 enganchado a ninguna posicion.\n",
             m_pBicho->m_szToken);
      else if (!pPos->m_pZonaTarget)
        GLOG("ERR: A %s se le manda vigilar una zona desde la posicion %s que no tiene ZonaTarget.\n",
             m_pBicho->m_szToken, pPos->m_szNombre);
      if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
      m_pDisparador->SetTiempoPredisparo(TiemposDisparador::TM_CORTO);
      if (ZonaVigiladaOcupada()) {
        ZonaSubEstado(SSTS_VIZ_ESPERANDO_ENTRE_DISP, false);
        // A delay of 1 to 5 ticks: a draw of 13 gives 13 % 5 + 1 = 4.
        m_iTicksSubestado = m_pAleatorio->NextRandom() % 5 + 1;
      } else {
        ZonaSubEstado(SSTS_VIZ_VIGILANDO, true);
      }
      return true;
    }
    case STS_CORTANDO_ALAMBRADA: ArrancaCorteAlambrada(); return true;
    default: return false;
  }
}

void CAlemanScript::SaleDeOrdenLarga() {
  // The state being left is read from m_Estados.eScript, so this must run before a new one is
  // written there; otherwise the pre-shot time and the motor setting would stay as the firing
  // order left them.
  const int32_t e = m_Estados.eScript;
  if (e == STS_CORTANDO_ALAMBRADA) SaleDeCorteAlambrada();
  if (e == STS_DISPARANDO_POS || e == STS_VIGILANDO_ZONA) {
    m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
    if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
    m_pDisparador->SetTiempoPredisparoLargo();
    m_pBicho->DejaDeFlashear();
  }
}

// ---- Ticks ----

bool CAlemanScript::RunOrdenLarga() {
  switch (m_Estados.eScript) {
    case STS_DISPARANDO_POS: Run_STS_DISPARANDO_POS(); return true;
    case STS_APOSTANDOSE: Run_STS_APOSTANDOSE(); return true;
    case STS_VIGILANDO_ZONA: Run_STS_VIGILANDO_ZONA(); return true;
    case STS_VIGIA_MIRANDO_POR_PRISMATICOS: Run_STS_VIGIA_MIRANDO_POR_PRISMATICOS(); return true;
    case STS_CORTANDO_ALAMBRADA: Run_STS_CORTANDO_ALAMBRADA(); return true;
    default: return false;
  }
}

void CAlemanScript::Run_STS_DISPARANDO_POS() {
  if (ReaccionaAEvento(false)) return;
  GestorDisparador& d = *m_pDisparador;
  // Sampled once at the start of the tick, so the outcome of a draw, shot or holster begun below
  // is handled on a later tick.
  const uint32_t eDisp = d.GetEstado();
  switch (m_Estados.eSubScript) {
    case SSTS_DIP_ENCARANDO: {
      const int32_t eVig = m_pVigilador->GetEstado();
      if (eVig != 1 && eVig != 2) break;
      m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
      SetSubEstadoScript(SSTS_DIP_DISPARADOR);
      // A weapon already out fires now. Otherwise the draw is started and the shot waits in the
      // next sub-state for ST_CUMP_DESENFUNDA.
      if (d.EstaDesenfundada())
        d.DisparaAPosicionDirecta(m_PosDisparo);
      else if (!d.Desenfunda())
        SiguienteOrdenScript();  // nothing to draw: nothing to fire
      break;
    }
    case SSTS_DIP_DISPARADOR:
      if (eDisp == GestorDisparador::ST_CUMPLIDO || eDisp == GestorDisparador::ST_FALLADO) {
        m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
        SetSubEstadoScript(SSTS_DIP_ENFUNDANDO);
        d.Enfunda();
      } else if (eDisp == GestorDisparador::ST_CUMP_DESENFUNDA) {
        const bool bDispara = d.DisparaAPosicionDirecta(m_PosDisparo);
        // A shot that cannot start would leave the shooter drawn and hit the member every tick:
        // the member is hit once and the soldier holsters.
        if (!bDispara) {
          SetSubEstadoScript(SSTS_DIP_ENFUNDANDO);
          d.Enfunda();
        }
        if (m_pBichoDisparo) {
          // The member is hit whatever the bullet does.
          TImpacto impacto;
          impacto.InitDeTabla(TImpacto::TIPO_MORTAL);
          const TVector3& v = m_pBicho->m_Pos.vPos;
          // The message carries the shooter as origin, with his position and sector. It and the
          // impact live on this stack frame, so the pointers are good just for the duration of the
          // call.
          TMensajeImpacto m{m_pBicho, nullptr, &impacto, v.x, v.y, v.z, m_pBicho->m_Pos.pSector, 0};
          m_pBichoDisparo->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
        }
      }
      break;
    case SSTS_DIP_ENFUNDANDO:
      // The idle state ends the order as well, so a holster request with nothing to put away does
      // not leave him waiting.
      if (eDisp == GestorDisparador::ST_CUMP_ENFUNDA || eDisp == GestorDisparador::ST_SIN_HACER_NADA)
        SiguienteOrdenScript();
      break;
    case SSTS_DIP_ASOMANDOSE:
      if (eDisp == GestorDisparador::ST_CUMP_DESENFUNDA) DisparoEncara();
      break;
    default: break;
  }
}

void CAlemanScript::Run_STS_APOSTANDOSE() {
  if (ReaccionaAEvento(false)) return;
  switch (m_Estados.eSubScript) {
    case SSTS_APO_YENDO_A_VENTANA: {
      const int32_t eMov = m_pGestorMovimiento->GetEstado();
      // A failed walk is logged and goes on like a completed one: the teleport in the next
      // sub-state puts him at the window from wherever he stopped.
      if (eMov != GestorMovimiento::CUMPLIDO && eMov != GestorMovimiento::FALLADO) break;
      if (eMov == GestorMovimiento::FALLADO)
        GLOG("ERR: En %s ha fallado al ir a la ventana en Apostandose\n", m_pBicho->m_szToken);
      m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
      SetSubEstadoScript(SSTS_APO_ENCARANDO);
      if (EnMiEscenario(m_PosVentana))
        m_pVigilador->FijaEnPunto(m_PosVentana, 0);
      else
        SiguienteOrdenScript();
      break;
    }
    case SSTS_APO_ENCARANDO: {
      const int32_t eVig = m_pVigilador->GetEstadoEjecucion();
      if (eVig != Vigilador::FIJANDO_EN_PUNTO && eVig != Vigilador::FALLADO_FIJANDO_EN_PUNTO) break;
      // The stored sector decides the scenario; the window's own is the fallback when there is no
      // sector.
      const int32_t iEscenario =
          m_PosVentana.pSector ? m_PosVentana.pSector->GetIndiceEscenario() : m_pVentana->m_iEscenario;
      // Places him exactly on the window's position, turned half a circle from its angle, before
      // the posture change starts from there.
      m_pBicho->Teleporta(m_PosVentana.vPos, m_pVentana->m_aAngulo + kMedioGiroVentana, iEscenario, m_PosVentana.pSector);
      m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
      SetSubEstadoScript(SSTS_APO_ANIMACION);
      m_pGestorMovimiento->CambiarPostura(int32_t(m_uEstadoLogicoVentana), m_pVentana);
      break;
    }
    case SSTS_APO_ANIMACION: {
      const int32_t eMov = m_pGestorMovimiento->GetEstado();
      if (eMov != GestorMovimiento::CUMPLIDO && eMov != GestorMovimiento::FALLADO) break;
      m_pVentanaOcupada = m_pVentana;
      SiguienteOrdenScript();
      break;
    }
    default: break;
  }
}

void CAlemanScript::Run_STS_VIGILANDO_ZONA() {
  if (ReaccionaAEvento(false)) return;
  GestorDisparador& d = *m_pDisparador;
  const uint32_t eDisp = d.GetEstado();
  switch (m_Estados.eSubScript) {
    case SSTS_VIZ_VIGILANDO:
      if (ZonaVigiladaOcupada()) {
        ZonaSubEstado(SSTS_VIZ_ESPERANDO_ENTRE_DISP, false);
        m_iTicksSubestado = m_pAleatorio->NextRandom() % 5 + 1;
      }
      break;
    case SSTS_VIZ_ESPERANDO_ENTRE_DISP:
      // Set to 3, the counter goes 2, 1, 0 and the fourth tick acts. The zone is looked at again
      // then, since it may have emptied during the wait.
      if (m_iTicksSubestado <= 0) {
        if (ZonaVigiladaOcupada()) {
          ZonaSubEstado(SSTS_VIZ_DESENFUNDANDO, false);
          if (!d.Desenfunda()) ZonaSubEstado(SSTS_VIZ_VIGILANDO, true);  // nothing to draw
        } else if (d.EstaDesenfundada()) {
          // The zone emptied while the weapon was out: holster before watching again.
          ZonaSubEstado(SSTS_VIZ_ENFUNDANDO, false);
          d.Enfunda();
        } else {
          ZonaSubEstado(SSTS_VIZ_VIGILANDO, true);
        }
      }
      --m_iTicksSubestado;
      break;
    case SSTS_VIZ_DESENFUNDANDO:
      if (eDisp == GestorDisparador::ST_CUMP_DESENFUNDA) {
        ZonaSubEstado(SSTS_VIZ_DISPARANDO, false);
        // Half the draws give one shot, the other half one to three. With even draws that makes
        // one shot 4 times in 6, and two or three shots once in 6 each.
        m_iDisparosFogueo = Sorteo(1, 2) == 1 ? 1 : Sorteo(1, 3);
        if (!d.DisparaFogueo()) {
          ZonaSubEstado(SSTS_VIZ_ENFUNDANDO, false);
          d.Enfunda();
        }
      }
      break;
    case SSTS_VIZ_DISPARANDO: {
      if (eDisp != GestorDisparador::ST_CUMPLIDO && eDisp != GestorDisparador::ST_FALLADO) break;
      if (m_iTicksVigilar > 0 || m_bVigilarSiempre) {
        // The old value is tested, as one shot is already done. From 3 it fires again on 3 and on
        // 2, then stops on 1: three shots in all. The zone emptying or a shot that cannot start
        // ends the round early.
        const int32_t iAntes = m_iDisparosFogueo--;
        if (iAntes >= 2 && ZonaVigiladaOcupada() && d.DisparaFogueo()) break;
        // In the normal posture and with the zone still occupied he keeps the weapon out and waits
        // 5 to 15 ticks for the next round; otherwise he holsters.
        if (EstadoLogicoLargas(*m_pBicho) == EL_NORMAL && ZonaVigiladaOcupada()) {
          ZonaSubEstado(SSTS_VIZ_ESPERANDO_ENTRE_DISP, false);
          m_iTicksSubestado = m_pAleatorio->NextRandom() % 11 + 5;
          break;
        }
      }
      ZonaSubEstado(SSTS_VIZ_ENFUNDANDO, false);
      d.Enfunda();
      break;
    }
    case SSTS_VIZ_ENFUNDANDO:
      if (eDisp != GestorDisparador::ST_CUMP_ENFUNDA) break;
      if (ZonaVigiladaOcupada()) {
        ZonaSubEstado(SSTS_VIZ_ESPERANDO_ENTRE_DISP, false);
        m_iTicksSubestado = Sorteo(5, 15);
      } else {
        ZonaSubEstado(SSTS_VIZ_VIGILANDO, true);
      }
      break;
    default: break;
  }
  // Nothing is counted for an endless watch, or once another state has taken over during this
  // tick.
  if (m_bVigilarSiempre || m_Estados.eGlobal != STG_SCRIPT || m_Estados.eScript != STS_VIGILANDO_ZONA) return;
  const int32_t eSub = m_Estados.eSubScript;
  // Drawing, firing and holstering are not cut short: the counter runs below zero meanwhile and
  // the order ends at the next quiet sub-state. In a quiet watch 20 ticks are counted and the
  // twenty-first asks for the next line.
  if (m_iTicksVigilar <= 0 && eSub != SSTS_VIZ_ENFUNDANDO && eSub != SSTS_VIZ_DISPARANDO &&
      eSub != SSTS_VIZ_DESENFUNDANDO) {
    SiguienteOrdenScript();
    return;
  }
  --m_iTicksVigilar;
}

// The look-out reacts to sightings and to what he hears on his own terms; seen squad members count
// in the mission's sightings.
void CAlemanScript::Run_STS_VIGIA_MIRANDO_POR_PRISMATICOS() {
  const EventoPercepcion* pCabeza = m_pPercepcion->Cabeza();
  if (pCabeza && m_pPercepcion->m_bCabezaNueva) {
    // A copy, because the reaction may change the queue that the head pointer leads into. The
    // parameters below point into this copy, which outlives the call.
    const EventoPercepcion ev = *pCabeza;
    bool bReaccion = false;
    switch (ev.m_iId) {
      case EV_VEB_ALIADO:
      case EV_VED_ALIADO:
      case EV_COL_ALIADO:
      case EV_VEB_HAB_ALIADO:
      case EV_VEB_ALIADO_ESPERA:
      case EV_VED_ALIADO_ESPERA: {
        // Marked as attended before the checks, so a dead unit or a busy trigger drops the
        // sighting instead of bringing it back next tick.
        m_pPercepcion->m_bCabezaNueva = 0;
        const CBicho* pVisto = ev.m_Target.GetBicho();
        if (pVisto && (pVisto->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO))) break;
        if (aleman::DisparadorOcupado(*m_pDisparador)) break;
        TParamReaccion param;
        param.pBicho = ev.m_Target.GetBicho();
        param.pTarget = &ev.m_Target;
        param.pPos = &ev.m_Pos;
        param.pEvento = &ev;
        bReaccion = ReaccionEnemigoVisto(param);
        break;
      }
      case EV_OIR_DISPARO:
      case EV_OIR_EXPLOSION:
      case EV_OIR_MOVIMIENTO_PERSONA:
      case EV_OIR_CAER_CUERPO:
      case EV_OIR_ALARMA:
      case EV_OIR_MUERTO_VISTO:
      case EV_VEB_HAB_ALIADO_VACIO:
      case EV_OIR_SENUELO:
      case EV_VEB_MISIONERO:
      // For this group the new-head mark is left standing, as the general reaction is the one to
      // deal with the event.
      case EV_VEB_NINO: bReaccion = ReaccionaAEvento(false); break;
      default: m_pPercepcion->m_bCabezaNueva = 0; break;
    }
    if (bReaccion) {
      // The head is read again after the reaction, which may have replaced it: what counts as a
      // sighting is the event current now, with id 1, 2, 4, 5 or 6.
      const EventoPercepcion* pAhora = m_pPercepcion->Cabeza();
      if (pAhora && VistoPorVigia(pAhora->m_iId) && g_pMundo && g_pMundo->m_pIntendencia)
        g_pMundo->m_pIntendencia->CuentaVecesVisto();
      // A tick spent on a reaction is not taken from the watch.
      return;
    }
  }
  if (m_bVigiaInfinito) return;
  if (m_iTicksVigia < 1) {
    // The normal view is put back before the next line is asked for, so that the following order
    // does not begin with the special one.
    CambiaVista(0);
    SiguienteOrdenScript();
    return;
  }
  --m_iTicksVigia;
}

// ---- The torturer ----

void CAlemanScript::BuscaTorturado() {
  // Cleared first, so another role, an empty name, no world or a unit not found all leave null, on
  // which RunTorturador does nothing.
  m_pTorturado = nullptr;
  if (m_Config.eRol != SOY_TORTURADOR || !m_Config.szTorturado[0] || !g_pMundo) return;
  m_pTorturado = dynamic_cast<CBicho*>(g_pMundo->GetBicho(m_Config.szTorturado));
}

// Once his victim is ready, a slap sequence picked at random, then its countdown: a shout now and
// then, and a slap each time the sequence reaches its mark. Only an event or an order ends it.
void CAlemanScript::RunTorturador() {
  if (m_Config.eRol != SOY_TORTURADOR || !m_pTorturado) return;
  // Built from the stored choice, so that later ticks ask for the mark of the same sequence that
  // was launched.
  const char* szSecuencia = m_iBofetada ? "TORTURAR_2" : "TORTURAR_1";
  if (m_iContadorTortura == 0) {
    if (!(m_pTorturado->m_uFlagsChusma & kCautivoTorturado)) return;
    // The remainder runs from 0 to 6 and its lowest bit decides: 1, 3 and 5 pick TORTURAR_2, the
    // other four TORTURAR_1. A draw of 12 leaves 5 and gives 1.
    m_iBofetada = (m_pAleatorio->NextRandom() % 7) & 1;
    szSecuencia = m_iBofetada ? "TORTURAR_2" : "TORTURAR_1";
    const int32_t iSecuencia = FindGlobalSequence(szSecuencia, false);
    m_pReproductor->Lanza(iSecuencia);
    // The countdown covers the sequence plus a pause. With 40 frames, a draw of 12 and TORTURAR_2
    // it is 40 + 12 + 35 = 87. No new slap is picked until it is back at 0.
    m_iContadorTortura =
        m_pBicho->Anim_GetNumFrames(iSecuencia) + m_pAleatorio->NextRandom() % 31 + (m_iBofetada ? 35 : 25);
    return;
  }
  // The countdown passes this value at most once per slap, and then the shout comes on 2
  // remainders out of 9. A countdown that starts lower has no shout.
  if (m_iContadorTortura == kContadorGrito && m_pAleatorio->NextRandom() % 9 < 2)
    TocaSonido(SECodigo("AL06"), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, m_pBicho->m_szToken, 0.75f);
  --m_iContadorTortura;
  // The slap goes out on the sequence's mark and tells the victim which of the two was picked, so
  // that he can answer it accordingly.
  if (m_pReproductor->EnMarcaTiempo(FindGlobalSequence(szSecuencia, false)))
    m_pTorturado->RecibeMensaje(MSG_TORTURA_BOFETADA, m_iBofetada);
}
