// The patrol soldier's tick: its sub-objects, what it hands its patrol, its wound and its escape
// from a vehicle, and the check of its execution state.
#include <climits>

#include "Base/Log.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ZonasAlarma.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"

namespace {

constexpr uint32_t kVisPatrulleroRun = 1u << 3;
// The cursor bits that the patrol decides; PasaPercepciones replaces these three and leaves the
// unit's others as they were.
constexpr uint32_t kCursoresPatrulla = FL_CUR_DISPARABLE | FL_CUR_ACUCHILLABLE | FL_CUR_DISTRAIBLE;
constexpr float kDistanciaDetencion2 = 1500.0f;
constexpr int32_t kMovilidadDetencion = 7;

// A countdown of ticks kept in an order's time: true on the tick it was already 0.
bool CuentaAtras(uint32_t& uTiempo) {
  // The time is read as signed. A time of 3 gives false on three calls and true on the fourth, and
  // it stays at 0 afterwards. A negative time moves away from 0, so it does not expire.
  const int32_t i = int32_t(uTiempo);
  if (i == 0) return true;
  // Stopping at INT32_MIN keeps the subtraction from overflowing.
  if (i > INT32_MIN) uTiempo = uint32_t(i - 1);
  return false;
}

}  // namespace

// The order of the steps matters: the sub-objects advance first, so the checks that follow see
// this tick's results. A wound comes before an escape, and either one keeps the order's state from
// being checked.
void CPatrullero::Run() {
  if (!m_bActivo || !m_pBicho) return;
  // Noted before anything moves, so the line shows the state left by the last tick and by the
  // messages received since.
  ApuntaHistorial();
  if (m_uFlags & FL_PRIMER_RUN) PrimerRun();
  RunSubobjetos();
  if (EsOrdenDeTiro(m_Orden.Tipo)) m_PosIntuida.Intuye(m_Orden.Target);
  // The collision and the two target flags are one-tick news: the sub-objects have had their turn
  // with them, and they are dropped before the states are checked.
  m_pChoqueTarget = nullptr;
  m_uFlags &= ~(FL_TARGET_RECIEN_ASIGNADO | FL_TARGET_HA_CAMBIADO);
  if (!m_pBicho->EstaMuerto()) PasaPercepciones();
  if (RunHerido() || RunAtropello()) return;
  // A fulfilled order is not checked again; the soldier stays in its state until the flag is
  // cleared.
  if (m_uFlags & FL_CUMPLIDO) return;
  RunEstado();
}

void CPatrullero::PrimerRun() {
  m_pBicho->m_uFlagsVisibilidad[0] |= kVisPatrulleroRun;
  m_Vigilador.ControlaVista();
  if (Vista* v = m_pBicho->m_pVista) v->m_auPuedeVer[0] |= MASCARA_VISTA;
  m_Disparador.SetTiempoPredisparoLargo();
  // Lowered at the end so that this set-up runs once and not on every tick.
  m_uFlags &= ~FL_PRIMER_RUN;
}

void CPatrullero::RunSubobjetos() {
  m_Muerte.Run();
  m_Disparador.Run();
  m_Reproductor.Run();
  // During an escape from a vehicle the lookout is held still; the other sub-objects go on, above
  // all the movement manager that carries the escape.
  if (!(m_uFlags & FL_EN_ZONA_DE_ATROPELLO)) m_Vigilador.Run();
  m_Icono.Run();
  m_GestorMovimiento.Run();
}

void CPatrullero::PasaPercepciones() {
  const uint32_t uCursor = m_pPatrulla ? m_pPatrulla->FlagsCursorEstado() : 0;
  // The patrol's bits replace the old ones instead of adding to them, so a change of patrol state
  // also removes cursors. Without a patrol uCursor is 0 and all three go out.
  m_pBicho->m_uFlagsCursor = (m_pBicho->m_uFlagsCursor & ~kCursoresPatrulla) | uCursor;
  m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
  if (m_pPatrulla) m_pPatrulla->AnadePercepciones(m_pBicho);
}

// While the wound plays nothing else runs; at its end a dead soldier leaves its patrol, a living
// one takes up its order again.
bool CPatrullero::RunHerido() {
  if (!(m_uFlags & FL_HERIDO)) return false;
  // Any order state of m_Muerte other than 3 means the wound is still playing, and true stops the
  // rest of the tick.
  if (m_Muerte.ConsultaEstadoOrden() != 3) return true;
  m_uFlags &= ~FL_HERIDO;
  // Undoes the NoApartable that Impacto applied at the first hit.
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
  if (!m_pBicho->EstaMuerto()) {
    Manda();
    return true;
  }
  SalDeEstado();
  m_GestorMovimiento.Para();
  m_Vigilador.Reset();
  // The patrol is kept in a local because the member must be null before QuitaBicho runs, as for
  // MSG_CALAVERA.
  EntePatrulla* pPatrulla = m_pPatrulla;
  m_pPatrulla = nullptr;
  if (pPatrulla) pPatrulla->QuitaBicho(m_pBicho);
  m_eEstado = Muerto;
  return true;
}

// A living soldier waits for the escape movement to end and then takes up his order again; a dead
// one drops the escape at once. It returns true on the closing tick too, so the state is not
// checked until the next one.
bool CPatrullero::RunAtropello() {
  if (!(m_uFlags & FL_EN_ZONA_DE_ATROPELLO)) return false;
  const bool bMuerto = m_pBicho->EstaMuerto();
  if (!bMuerto && !m_GestorMovimiento.HaTerminado()) return true;
  m_uFlags &= ~FL_EN_ZONA_DE_ATROPELLO;
  if (!bMuerto) Manda();
  return true;
}

// True when the movement has ended, well or badly. With bMarcaFallo a failure also raises
// FL_FALLADO; the shooting states pass false because for them a failed movement is just the cue
// for the next step.
bool CPatrullero::MovimientoAcabado(bool bMarcaFallo) {
  const int32_t e = m_GestorMovimiento.GetEstado();
  if (e != GestorMovimiento::CUMPLIDO && e != GestorMovimiento::FALLADO) return false;
  if (e == GestorMovimiento::FALLADO && bMarcaFallo) m_uFlags |= FL_FALLADO;
  return true;
}

bool CPatrullero::VeoTarget() const { return m_Vigilador.VeoTargetAhora(&m_Orden.Target); }

bool CPatrullero::VigiladorLibre() const { return m_Vigilador.NoEstaPreparando(); }

bool CPatrullero::DisparadorOcioso() const {
  const uint32_t e = m_Disparador.GetEstado();
  // States 1, 3 and 5 count as busy, as does anything above 7.
  return e == 0 || e == 2 || e == 4 || e == 6 || e == 7;
}

void CPatrullero::RunEstado() {
  switch (m_eEstado) {
    case YendoAPunto:
    case YendoATarget:
    case YendoAPuntoEnFormacion:
    case PasandoPorTransfer:
    case YendoAPuntoParaEncarar:
    case Saliendo:
    case CambiandoPostura:
    case EncarandoPosicion:
    case EncarandoAngulo:
      // A failed movement leaves FL_FALLADO without FL_CUMPLIDO, so the two outcomes can be told
      // apart.
      if (MovimientoAcabado(true) && !(m_uFlags & FL_FALLADO)) m_uFlags |= FL_CUMPLIDO;
      return;
    case MirandoAlrededor:
      if (VigiladorLibre()) m_uFlags |= FL_CUMPLIDO;
      return;
    case Esperando:
      if (CuentaAtras(m_Orden.Tiempo)) m_uFlags |= FL_CUMPLIDO;
      return;
    case HaciendoseInvisible:
    case HaciendoseVisible:
    case Fantasma:
    case DejandoDeSerFantasma:
      // These states have nothing to wait for and are fulfilled on their first check.
      m_uFlags |= FL_CUMPLIDO;
      return;
    case ApuntandoEmparrado:
      if (CuentaAtras(m_Orden.Tiempo)) EntraTiro(ApuntandoEncarando);
      return;
    case Enfundando:
    case DisparandoFogueo:
      if (DisparadorOcioso()) m_uFlags |= FL_CUMPLIDO;
      return;
    case DeteniendoYendo:
      return RunDeteniendo();
    default:
      break;
  }
  // The two range tests rely on the aiming states and the shooting states each being contiguous in
  // the enumeration, from Encarando to MirandoAlrededor. A state added inside a range must be
  // handled in its method.
  if (m_eEstado >= ApuntandoEncarando && m_eEstado <= ApuntandoMirandoAlrededor) return RunApuntando();
  if (m_eEstado >= DisparandoEncarando && m_eEstado <= DisparandoMirandoAlrededor) return RunDisparando();
  RunSecuencias();
}

// The aim goes in a circle: turn to the target, hold while it is seen, and when it is lost turn to
// go, walk and look round. Seeing it again leads back to turning; looking round without finding it
// fulfils the order.
void CPatrullero::RunApuntando() {
  const bool bVe = VeoTarget();
  switch (m_eEstado) {
    case ApuntandoEncarando:
      if (bVe) {
        m_Icono.Pon(3);
        EntraTiro(ApuntandoFijo);
      } else if (VigiladorLibre()) {
        EntraTiro(ApuntandoEncarandoParaIr);
      }
      return;
    case ApuntandoFijo:
      if (!TargetValido())
        m_uFlags |= FL_CUMPLIDO;
      else if (!bVe)
        EntraTiro(ApuntandoEncarandoParaIr);
      return;
    case ApuntandoEncarandoParaIr:
      if (bVe)
        EntraTiro(ApuntandoEncarando);
      else if (MovimientoAcabado(false))
        EntraTiro(ApuntandoYendo);
      return;
    case ApuntandoYendo:
      if (!TargetValido()) {
        m_uFlags |= FL_CUMPLIDO;
      } else if (bVe) {
        EntraTiro(ApuntandoEncarando);
      } else if (MovimientoAcabado(false)) {
        // A walk that failed reports the target as lost, but the soldier still looks round before
        // giving up.
        if (m_GestorMovimiento.GetEstado() == GestorMovimiento::FALLADO) InformaTargetPerdido();
        EntraTiro(ApuntandoMirandoAlrededor);
      }
      return;
    case ApuntandoMirandoAlrededor:
      if (!TargetValido())
        m_uFlags |= FL_CUMPLIDO;
      else if (bVe)
        EntraTiro(ApuntandoEncarando);
      else if (VigiladorLibre())
        m_uFlags |= FL_CUMPLIDO;
      return;
    default:
      return;
  }
}

// The same circle as RunApuntando, with one more step for the shot and more checks that the target
// is still valid.
void CPatrullero::RunDisparando() {
  const bool bVe = VeoTarget();
  const bool bValido = TargetValido();
  switch (m_eEstado) {
    case DisparandoEncarando:
      if (!bValido) {
        m_uFlags |= FL_CUMPLIDO;
      } else if (bVe) {
        m_Icono.Pon(3);
        EntraTiro(DisparandoFijo);
      } else if (VigiladorLibre()) {
        EntraTiro(DisparandoEncarandoParaIr);
      }
      return;
    case DisparandoFijo:
      if (!bValido)
        m_uFlags |= FL_CUMPLIDO;
      else if (bVe)
        EntraTiro(DisparandoYendoLaBala);
      else if (VigiladorLibre())
        EntraTiro(DisparandoEncarandoParaIr);
      return;
    case DisparandoYendoLaBala:
      if (DisparadorOcioso()) {
        // The long pre-shot time set in PrimerRun is shortened once a shot is over, and going back
        // to DisparandoFijo tests target and sight before the next.
        m_Disparador.AcortaTiempoPredisparo();
        EntraTiro(DisparandoFijo);
      }
      return;
    case DisparandoEncarandoParaIr:
      if (bVe)
        EntraTiro(DisparandoEncarando);
      else if (MovimientoAcabado(false))
        EntraTiro(DisparandoYendo);
      return;
    case DisparandoYendo:
      if (!bValido) {
        m_uFlags |= FL_CUMPLIDO;
      } else if (bVe) {
        EntraTiro(DisparandoEncarando);
      } else if (MovimientoAcabado(false)) {
        if (m_GestorMovimiento.GetEstado() == GestorMovimiento::FALLADO) InformaTargetPerdido();
        EntraTiro(DisparandoMirandoAlrededor);
      }
      return;
    case DisparandoMirandoAlrededor:
      if (bValido && bVe)
        EntraTiro(DisparandoEncarando);
      else if (!bValido || VigiladorLibre())
        m_uFlags |= FL_CUMPLIDO;
      return;
    default:
      return;
  }
}

void CPatrullero::RunDeteniendo() {
  CBicho* pTarget = m_Orden.Target.GetBicho();
  if (!TargetValido()) {
    m_uFlags |= FL_CUMPLIDO;
    return;
  }
  // Being near the target with a clear line is enough: the walk is cut short and the arrest is
  // handed to the patrol. Otherwise the order ends when the walk does, with no arrest noted.
  if (EstaCercaYConLinea(m_pBicho, pTarget, kMovilidadDetencion, kDistanciaDetencion2)) {
    m_GestorMovimiento.Para();
    if (m_pPatrulla) m_pPatrulla->AnadeDetenido(pTarget);
    m_uFlags |= FL_CUMPLIDO;
    return;
  }
  if (MovimientoAcabado(true) && !(m_uFlags & FL_FALLADO)) m_uFlags |= FL_CUMPLIDO;
}

void CPatrullero::RunSecuencias() {
  // Everything but playing counts as finished, so a sequence that was stopped or did not start
  // also closes its state.
  const bool bAcabada = m_Reproductor.GetEstado() != CReproductorSecuencia::REPRODUCIENDO;
  switch (m_eEstado) {
    case Buscando:
    case DandoAlarma:
      if (bAcabada) m_uFlags |= FL_CUMPLIDO;
      return;
    case Pateando:
      // The kick lands at a time mark inside the sequence, so it is tested apart from the end,
      // which only closes the order. Cogiendo works in the same way.
      if (m_Reproductor.EnMarcaTiempo(FindGlobalSequence("PATADA", false))) Patada();
      if (bAcabada) m_uFlags |= FL_CUMPLIDO;
      return;
    case Cogiendo:
      if (m_Reproductor.EnMarcaTiempo(FindGlobalSequence("COGER", false))) Coge();
      if (bAcabada) m_uFlags |= FL_CUMPLIDO;
      return;
    case EchandoBulla:
      if (!bAcabada) return;
      if (CBicho* p = m_Orden.Target.GetBicho()) p->RecibeMensaje(MSG_VE_A_PUNTO_DE_CONFINAMIENTO, 0);
      m_uFlags |= FL_CUMPLIDO;
      return;
    case ComprobandoCadaver: {
      if (!bAcabada) return;
      m_Reproductor.Para();
      const CGestorZonasAlarma* pAlarmas = g_pMundo ? g_pMundo->m_pGestorZonasAlarma : nullptr;
      // Inside an alarm zone the check of the body is all there is to do. Elsewhere the same order
      // carries on as DandoAlarma, and is fulfilled when the shouting sequence ends.
      if (pAlarmas && pAlarmas->EstaEnZona(m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario)) {
        m_uFlags |= FL_CUMPLIDO;
        return;
      }
      SalDeEstado();
      NoApartable();
      m_Reproductor.LanzaConSonido(FindGlobalSequence("GRITAR_ALARMA", false), SECodigo("ALAR"), 0.8f);
      m_eEstado = DandoAlarma;
      return;
    }
    default:
      return;
  }
}
