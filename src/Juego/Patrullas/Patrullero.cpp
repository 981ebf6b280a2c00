// The patrol soldier's binding and its orders: taking an order, leaving the state it was in, and
// starting the order's execution state.
#include "Juego/Patrullas/Patrullero.h"

#include <algorithm>
#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"

namespace {

// Both numbers go into each walk request and also into DistanciaPorCamino, so the path that is
// measured and the path that is walked are asked for on the same terms. Change them together.
constexpr int32_t kMovilidad = 7, kFlagsCamino = 43;
constexpr uint32_t kVisPatrullero = 1u << 3;
// Bit 10 of visibility word 0, value 1024. EntraTiro sets it for ApuntandoFijo, DisparandoFijo and
// DisparandoYendoLaBala, and SalDeEstado clears it for those same three states.
constexpr uint32_t kVisAlemanInteres = 1u << 10;
// Watch the target (option word of the watcher).
constexpr int32_t kRangoTarget = 146;

}  // namespace

CPatrullero::CPatrullero() { m_TargetHeridor.Limpia(); }

// The call is qualified because a virtual call made from a destructor would not reach a further
// override anyway.
CPatrullero::~CPatrullero() { CPatrullero::Desactiva(); }

// These are the orders whose target is counted: SalDeEstado fills m_pTargetContado only for them.
// APUNTA_QUIETO and DISPARA_FOGUEO are left out although MandaTiro handles them, so they never
// register the soldier with a target.
bool CPatrullero::EsOrdenDeTiro(int32_t iTipo) {
  return iTipo == TOrdenPatrulla::APUNTA || iTipo == TOrdenPatrulla::APUNTA_CON_RETARDO ||
         iTipo == TOrdenPatrulla::DISPARA || iTipo == TOrdenPatrulla::DETEN;
}

void CPatrullero::Desactiva() { CComportamiento::Desactiva(); }

// The parts are set up in a chain where the first failure skips the rest and becomes the result.
// State and flags are set either way, but m_bActivo is 1 only when the whole chain succeeded. A
// null pMsb is passed on to the parts as a null section.
int32_t CPatrullero::Init(const CMsb* pMsb) {
  m_eEstado = Nulo;
  m_TargetHeridor.Limpia();
  m_uFlags = 0;
  std::memset(m_aszHistorial, 0, sizeof m_aszHistorial);
  m_uIndHistorial = 0;
  Desactiva();
  int32_t r = CComportamiento::Init(pMsb);
  auto hijo = [pMsb](const char* sz) { return pMsb ? pMsb->GetTagged(sz) : nullptr; };
  if (r == 0) r = m_Vigilador.Init(hijo("VIGILADOR"));
  if (r == 0) r = m_Muerte.Init(hijo("MUERTE"));
  if (r == 0) r = m_Disparador.Init(hijo("DISPARADOR"));
  if (r == 0) r = m_Reproductor.Init();
  if (r == 0) r = m_GestorMovimiento.Init(hijo("GESTOR_MOVIMIENTO"));
  if (r == 0) m_Icono.Init();
  m_eEstado = EsperandoOrdenes;
  // No order yet is the empty order, done: a patrol of one, which gives its sergeant no order to
  // regroup, must see him finished to set off.
  m_uFlags |= FL_PRIMER_RUN | FL_CUMPLIDO;
  m_bActivo = r == 0 ? 1 : 0;
  return r;
}

// Binds the parts in a chain that stops at the first failure, and folds whatever error code came
// out into 1. The watcher, the death handler and the movement manager receive pointers to sibling
// members, which Desliga must take back.
int32_t CPatrullero::Liga(CBicho* pBicho) {
  int32_t r = CComportamiento::Liga(pBicho);
  if (r == 0) r = m_Muerte.SetBicho(pBicho);
  if (r == 0) r = m_GestorMovimiento.SetBicho(pBicho);
  if (r == 0) r = m_Reproductor.SetBicho(pBicho);
  if (r == 0) r = m_Vigilador.SetBicho(pBicho);
  if (r == 0) {
    m_Vigilador.SetGestorMovimiento(&m_GestorMovimiento);
    m_Muerte.SetGestorMovimiento(&m_GestorMovimiento);
    r = m_Icono.Liga(pBicho);
  }
  if (r == 0) m_GestorMovimiento.SetDisparador(&m_Disparador.Interfaz());
  // Runs even when the binding failed, since it does not depend on r.
  PrecargaSonido(SECodigo("ALAR"));
  return r == 0 ? 0 : 1;
}

// Undoes Liga from the users towards the used: the death handler and the watcher let go of the
// movement manager before it is terminated, and the manager lets go of the shooter before the
// shooter is unbound. The base class goes last.
void CPatrullero::Desliga() {
  m_Muerte.QuitaBicho();
  m_Muerte.QuitaGestorMovimiento();
  m_Vigilador.QuitaBicho();
  m_Vigilador.QuitaGestorMovimiento();
  m_Reproductor.QuitaBicho();
  m_GestorMovimiento.Termina();
  m_GestorMovimiento.QuitaDisparador();
  m_Disparador.Desliga();
  m_Icono.Desliga();
  CComportamiento::Desliga();
}

// ---- Orders ----

int32_t CPatrullero::Orden(const TOrdenPatrulla& o) {
  const bool bIgual = o == m_Orden;
  const bool bToma = !bIgual || HaTerminado();
  if (EsOrdenDeTiro(o.Tipo)) {
    m_uFlags |= FL_TARGET_RECIEN_ASIGNADO;
    // Tells whether both targets agree in having m_pBicho set or not. PosTargetParaIr uses that
    // same pointer to choose between the predicted position and the real one, so a change of kind
    // counts as a change of target.
    const bool bMismaClase = (o.Target.m_pBicho != nullptr) == (m_Orden.Target.m_pBicho != nullptr);
    // True when the same counted unit is targeted by the same type of order and only details such
    // as the position differ. Example: a second DISPARA at that unit on the same map replaces
    // m_Orden but leaves FL_TARGET_HA_CAMBIADO alone, so Manda does not restart the aim.
    const bool bSoloMovido = o.Target.GetBicho() && o.Target.GetBicho() == m_pTargetContado && o.Tipo == m_Orden.Tipo &&
                             bMismaClase &&
                             MismoMapaPos(o.Target.GetDescriptorPos(), m_Orden.Target.GetDescriptorPos());
    if (!bSoloMovido) m_uFlags |= FL_TARGET_HA_CAMBIADO;
  }
  if (bToma) {
    m_Orden = o;
    Manda();
  }
  return 0;
}

// Undoes what the current state set up. It must run while m_eEstado still holds the old state and
// m_Orden already holds the new order; the old target is reachable only through m_pTargetContado.
void CPatrullero::SalDeEstado() {
  const int32_t e = m_eEstado;
  // Each state in which MandaResto launches a sequence is listed here. A new state that plays one
  // must be added, or its sequence would run on into the next state.
  if (e == Buscando || e == Pateando || e == EchandoBulla || e == Cogiendo || e == ComprobandoCadaver || e == DandoAlarma)
    m_Reproductor.Para();
  ApartableSiSale();
  if (m_pBicho && (e == ApuntandoFijo || e == DisparandoFijo || e == DisparandoYendoLaBala))
    m_pBicho->m_uFlagsVisibilidad[0] &= ~kVisAlemanInteres;
  // Relies on the enum order: ApuntandoEmparrado is 20 and DeteniendoYendo is 32, and the states
  // between them are the ones that counted the target. The decrements mirror EntraTiro: leaving
  // DisparandoFijo drops all three counts, leaving ApuntandoFijo drops two, leaving ApuntandoYendo
  // drops one.
  if (m_pTargetContado && e >= ApuntandoEmparrado && e <= DeteniendoYendo) {
    if (e == DisparandoFijo || e == DisparandoYendoLaBala) m_pTargetContado->DecDisparan(m_pBicho);
    if (e == DisparandoFijo || e == DisparandoYendoLaBala || e == ApuntandoFijo) m_pTargetContado->DecApuntan(m_pBicho);
    m_pTargetContado->DecTargetDe(m_pBicho);
  }
  // Remembers the unit that the state being entered will count through CuentaTarget, so that the
  // next exit releases that same unit even if m_Orden has been replaced by then.
  m_pTargetContado = EsOrdenDeTiro(m_Orden.Tipo) ? m_Orden.Target.GetBicho() : nullptr;
}

// States 11 to 39 but those of waiting, showing, hiding, aiming with a delay, running at the
// target and the still states left the unit unpushable; it may be pushed again.
void CPatrullero::ApartableSiSale() {
  const int32_t e = m_eEstado;
  // Depends on the enum order, from 11 to 39. A state that calls NoApartable must lie in this
  // range and outside the exceptions below, or the unit would stay unpushable after leaving it.
  if (e < EncarandoAngulo || e > DisparandoFogueo) return;
  if (e == Esperando || e == HaciendoseInvisible || e == HaciendoseVisible || e == ApuntandoEmparrado ||
      e == ApuntandoYendo || e == ApuntandoMirandoAlrededor || (e >= DisparandoYendo && e <= Enfundando))
    return;
  if (m_pBicho && m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
}

void CPatrullero::NoApartable() {
  if (m_pBicho && m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
}

// Registers the soldier with the target's unit, if there is one. It must follow SalDeEstado, which
// releases the previous target and stores this one in m_pTargetContado for the matching decrement.
void CPatrullero::CuentaTarget() {
  if (CBicho* p = m_Orden.Target.GetBicho()) p->IncTargetDe(m_pBicho);
}

void CPatrullero::VigilaTarget() { m_Vigilador.FijaEnTarget(&m_Orden.Target, kRangoTarget); }

// Only the soldier at index 0 of the patrol widens his path, by half the formation's width. For
// the others the manager's separation is left as it was.
void CPatrullero::Corredor() {
  if (m_pPatrulla && m_pPatrulla->IndiceDe(m_pBicho) == 0)
    m_GestorMovimiento.SetSeparacion(m_pPatrulla->GetMedioAnchoFormacion());
}

float CPatrullero::Velocidad() const {
  // The exact float comparison works because the mark is a constant that is assigned and never
  // computed. An order holding it gives 6.5 when running and 3.5 when walking.
  if (m_Orden.Velocidad != VELOCIDAD_PROPIA) return m_Orden.Velocidad;
  return m_Orden.Corriendo ? VELOCIDAD_CORRER : VELOCIDAD_ANDAR;
}

// Order matters: SalDeEstado reads the old m_eEstado. Code that needs to know the previous state
// must therefore look before calling this.
void CPatrullero::Entra(int32_t eEstado) {
  SalDeEstado();
  m_eEstado = eEstado;
}

// Starts the order held in m_Orden. The three helpers are tried in turn, and each returns true
// when the type is its own, even if the walk was refused and FL_FALLADO set. The log line is
// reached only by a type that none of them knows.
void CPatrullero::Manda() {
  const uint32_t uAcabado = FL_CUMPLIDO | FL_FALLADO | FL_TARGET_HA_CAMBIADO;
  // An aim, fire or arrest order still in progress at an unchanged target keeps its state, so the
  // counts and the aim are not restarted. The new data already sits in m_Orden, where the running
  // state reads it.
  if (!(m_uFlags & uAcabado) && EsOrdenDeTiro(m_Orden.Tipo)) return;
  m_uFlags &= ~(FL_CUMPLIDO | FL_FALLADO);
  if (!m_pBicho) return;
  // The order stays stored with its result flags cleared, but no state is entered while he is
  // wounded, fleeing a vehicle or on a ladder.
  if ((m_uFlags & (FL_HERIDO | FL_EN_ZONA_DE_ATROPELLO)) || m_pBicho->EnEscala()) return;
  if (MandaMovimiento() || MandaTiro() || MandaResto()) return;
  GLOG("ERR: Orden desconocida en Manda()\n");
}

// A walk to a transfer or after a unit is steered by the handling-point user, which a new walk
// leaves running: once the new walk ended, it would lead the soldier back to the old point.
void CPatrullero::AcabaPuntoManejo() {
  using O = TOrdenPatrulla;
  // Needs the old state together with the new order, so it is called before Entra. Going from
  // PasandoPorTransfer to VE_A_PUNTO stops the manager; a further PASA_POR_TRANSFER does not.
  const bool bOtro = (m_eEstado == PasandoPorTransfer && m_Orden.Tipo != O::PASA_POR_TRANSFER) ||
                     (m_eEstado == YendoATarget && m_Orden.Tipo != O::VE_A_TARGET);
  if (bOtro && m_GestorMovimiento.GetEstado() == GestorMovimiento::EJECUTANDO) m_GestorMovimiento.Para();
}

bool CPatrullero::MandaMovimiento() {
  const TOrdenPatrulla& o = m_Orden;
  const int32_t iPostura = int32_t(o.Postura);
  switch (o.Tipo) {
    case TOrdenPatrulla::VE_A_PUNTO:
    case TOrdenPatrulla::VE_A_TARGET:
    case TOrdenPatrulla::PASA_POR_TRANSFER:
    case TOrdenPatrulla::VE_A_PUNTO_EN_FORMACION:
    case TOrdenPatrulla::VE_A_PUNTO_Y_ENCARA: AcabaPuntoManejo(); break;
    default: break;
  }
  switch (o.Tipo) {
    case TOrdenPatrulla::VE_A_PUNTO:
      Entra(YendoAPunto);
      Corredor();
      if (m_GestorMovimiento.IrAPunto(o.DescPos, Velocidad(), o.Corriendo, iPostura, 1, kMovilidad, kFlagsCamino) != 0)
        m_uFlags |= FL_FALLADO;
      return true;
    case TOrdenPatrulla::VE_A_TARGET:
      Entra(YendoATarget);
      Corredor();
      if (m_GestorMovimiento.VeABicho(o.Target.GetBicho(), Velocidad(), o.Corriendo, iPostura, 2, kMovilidad,
                                      kFlagsCamino) != 0)
        m_uFlags |= FL_FALLADO;
      return true;
    case TOrdenPatrulla::PASA_POR_TRANSFER: {
      // Read before Entra overwrites m_eEstado. While a passage is already running it is left to
      // continue instead of being requested again from the start.
      const bool bSigue = m_eEstado == PasandoPorTransfer && m_GestorMovimiento.GetEstado() == GestorMovimiento::EJECUTANDO;
      Entra(PasandoPorTransfer);
      Corredor();
      // A null transfer counts as done, not failed, so the patrol is not held up by it.
      if (!o.Bicho) {
        m_uFlags |= FL_CUMPLIDO;
        GLOG("ERR: %s trata de pasar por un transfer nulo!\n", m_pBicho->m_szToken);
      } else if (!bSigue && m_GestorMovimiento.PasarPorTransfer(o.Bicho, Velocidad(), o.Corriendo, iPostura, 1,
                                                                 kMovilidad, kFlagsCamino) != 0) {
        m_uFlags |= FL_FALLADO;
      }
      return true;
    }
    case TOrdenPatrulla::VE_A_PUNTO_EN_FORMACION: {
      Entra(YendoAPuntoEnFormacion);
      // The leader, at index 0, walks at the order's speed, while the others get a speed from the
      // patrol based on the path distance they still have to cover.
      const bool bDirector = m_pPatrulla && m_pPatrulla->IndiceDe(m_pBicho) == 0;
      float fVel = o.Velocidad;
      if (bDirector) {
        Corredor();
      } else if (m_pPatrulla) {
        fVel = m_pPatrulla->VelocidadFormacion(m_GestorMovimiento.DistanciaPorCamino(o.DescPos, kMovilidad, kFlagsCamino));
      }
      // Caps the speed at 18 % above the normal gait: 1.18 × 6.5 = 7.67 running, 1.18 × 3.5 = 4.13
      // walking. This also brings VELOCIDAD_PROPIA, which is not resolved through Velocidad()
      // here, down to a usable value.
      fVel = std::min(fVel, 1.18f * (o.Corriendo ? VELOCIDAD_CORRER : VELOCIDAD_ANDAR));
      // At or below 2.0 running or 0.5 walking no walk is started and the order counts as done. A
      // follower given 0.4 while walking therefore finishes at once.
      if (fVel > (o.Corriendo ? 2.0f : 0.5f)) {
        if (m_GestorMovimiento.IrAPunto(o.DescPos, fVel, o.Corriendo, iPostura, 1, kMovilidad, kFlagsCamino) != 0)
          m_uFlags |= FL_FALLADO;
      } else {
        m_uFlags |= FL_CUMPLIDO;
      }
      return true;
    }
    case TOrdenPatrulla::VE_A_PUNTO_Y_ENCARA:
      Entra(YendoAPuntoParaEncarar);
      Corredor();
      if (m_GestorMovimiento.IrYGirar(o.DescPos, o.Angulo, Velocidad(), o.Corriendo, iPostura, 0, kMovilidad,
                                      kFlagsCamino) != 0)
        m_uFlags |= FL_FALLADO;
      return true;
    case TOrdenPatrulla::ENCARA_ANGULO:
      Entra(EncarandoAngulo);
      NoApartable();
      m_GestorMovimiento.Para();
      m_GestorMovimiento.Girar(o.Angulo, 1);
      return true;
    case TOrdenPatrulla::ENCARA_POSICION:
      Entra(EncarandoPosicion);
      m_GestorMovimiento.Para();
      // A position on another map gives no meaningful direction, so a relative turn of zero is
      // requested instead.
      if (BichoEnMismoMapaQuePos(m_pBicho, o.DescPos))
        m_GestorMovimiento.GirarHaciaPos(o.DescPos.vPos, 0);
      else
        m_GestorMovimiento.GirarRelativo(0, 0);
      return true;
    case TOrdenPatrulla::CAMBIA_POSTURA:
      Entra(CambiandoPostura);
      m_GestorMovimiento.CambiarPostura(iPostura, nullptr);
      return true;
    case TOrdenPatrulla::SAL_DE_HABITACULO: {
      Entra(Saliendo);
      if (m_pBicho->m_pUsoHabitaculo) m_pBicho->m_pUsoHabitaculo->Salir(1);
      float c = 0.0f, s = 0.0f;
      det::cos_sin_float(m_pBicho->m_aAngulo, c, s);
      TDescriptorPos destino = m_pBicho->m_Pos;
      // The target lies 50 units straight ahead, with angle 0 pointing along +y: angle 0 gives an
      // offset of (0, +50), and a quarter turn gives (-50, 0).
      destino.vPos.x -= 50.0f * s;
      destino.vPos.y += 50.0f * c;
      // The moved point may fall in another sector, so its sector is looked up starting from the
      // current one. Without a sector or map the copied sector is kept.
      if (m_pBicho->m_Pos.pSector && m_pBicho->m_Pos.pSector->m_pMapa)
        destino.pSector = m_pBicho->m_Pos.pSector->m_pMapa->BuscaSectorDesde(m_pBicho->m_Pos.vPos, destino.vPos.x,
                                                                             destino.vPos.y, destino.vPos.z,
                                                                             m_pBicho->m_Pos.pSector);
      if (m_GestorMovimiento.IrAPunto(destino, VELOCIDAD_CORRER, 1, 0, 0, kMovilidad, kFlagsCamino) != 0)
        m_uFlags |= FL_FALLADO;
      return true;
    }
    default:
      return false;
  }
}

bool CPatrullero::MandaTiro() {
  switch (m_Orden.Tipo) {
    case TOrdenPatrulla::APUNTA:
      EntraTiro(ApuntandoEncarando);
      return true;
    case TOrdenPatrulla::APUNTA_QUIETO:
      Entra(ApuntandoQuieto);
      NoApartable();
      if (!m_Disparador.EstaDesenfundada()) m_Disparador.Desenfunda();
      VigilaTarget();
      return true;
    case TOrdenPatrulla::APUNTA_CON_RETARDO:
      // Only counts the target. No weapon is drawn and the watcher is not fixed on it yet.
      Entra(ApuntandoEmparrado);
      CuentaTarget();
      return true;
    case TOrdenPatrulla::DISPARA:
      EntraTiro(DisparandoEncarando);
      return true;
    case TOrdenPatrulla::DETEN:
      // Uses Entra because EntraTiro has no case for this state; the target is therefore counted
      // here by hand, to match the decrement in SalDeEstado.
      Entra(DeteniendoYendo);
      m_Vigilador.SetCabezaLibre();
      CuentaTarget();
      if (m_GestorMovimiento.VeABicho(m_Orden.Target.GetBicho(), VELOCIDAD_ANDAR, 0, 0, 2, kMovilidad, kFlagsCamino) != 0)
        m_uFlags |= FL_FALLADO;
      return true;
    case TOrdenPatrulla::DISPARA_FOGUEO:
      Entra(DisparandoFogueo);
      NoApartable();
      m_Disparador.DisparaAPosicionDirecta(m_Orden.DescPos);
      return true;
    case TOrdenPatrulla::ENFUNDA:
      Entra(Enfundando);
      m_Disparador.SetTiempoPredisparoLargo();
      if (m_Disparador.EstaDesenfundada()) m_Disparador.Enfunda();
      return true;
    default:
      return false;
  }
}

bool CPatrullero::MandaResto() {
  const TOrdenPatrulla& o = m_Orden;
  CMundo* w = g_pMundo;
  switch (o.Tipo) {
    case TOrdenPatrulla::NINGUNA:
      // The empty order is done at once and does not call Entra, so the previous state and its
      // effects remain.
      m_uFlags |= FL_CUMPLIDO;
      return true;
    case TOrdenPatrulla::HAZTE_INVISIBLE:
      Entra(HaciendoseInvisible);
      m_pBicho->m_uFlagsVisibilidad[0] = 0;
      m_pBicho->m_uFlagsVisibilidad[1] = 0;
      return true;
    case TOrdenPatrulla::HAZTE_VISIBLE:
      Entra(HaciendoseVisible);
      // Restores just this one bit. Whatever other bits HAZTE_INVISIBLE cleared from the two words
      // are not brought back.
      m_pBicho->m_uFlagsVisibilidad[0] |= kVisPatrullero;
      return true;
    case TOrdenPatrulla::DISTRAETE:
      Entra(Distraido);
      return true;
    case TOrdenPatrulla::MIRA_ALREDEDOR:
      Entra(MirandoAlrededor);
      m_Icono.Pon(2);
      return true;
    case TOrdenPatrulla::ATIENDE_CADAVER:
      Entra(ComprobandoCadaver);
      NoApartable();
      m_Reproductor.Lanza(FindGlobalSequence("MIRAR_MUERTO", false));
      return true;
    case TOrdenPatrulla::DEJA_LO_QUE_HACES:
      Entra(EsperandoOrdenes);
      m_GestorMovimiento.Para();
      m_uFlags |= FL_CUMPLIDO;
      return true;
    case TOrdenPatrulla::SE_FANTASMA:
      Entra(Fantasma);
      // Saved before the removal so that DEJA_DE_SER_FANTASMA can put the unit back in the same
      // lists. The calls take the low 16 bits.
      m_uListasGuardadas = m_pBicho->m_uFlagsListas;
      if (w) w->SacaBichoDeListas(m_pBicho, uint16_t(m_uListasGuardadas));
      m_pBicho->m_eColorLibreta = LIBRETA_INDEFINIDO;
      if (m_pBicho->m_pVista) m_pBicho->m_pVista->Activa(false);
      if (m_pBicho->m_pOido) m_pBicho->m_pOido->Activa(false);
      return true;
    case TOrdenPatrulla::DEJA_DE_SER_FANTASMA: {
      // Must be read before Entra. If he was not a ghost, m_uListasGuardadas does not describe his
      // present lists, so nothing is put back and the order is simply done.
      const bool bEraFantasma = m_eEstado == Fantasma;
      Entra(DejandoDeSerFantasma);
      if (!bEraFantasma) {
        m_uFlags |= FL_CUMPLIDO;
        return true;
      }
      if (w) w->MeteBichoEnListas(m_pBicho, uint16_t(m_uListasGuardadas));
      m_pBicho->m_eColorLibreta = LIBRETA_ALEMAN;
      if (m_pBicho->m_pVista) m_pBicho->m_pVista->Activa(true);
      if (m_pBicho->m_pOido) m_pBicho->m_pOido->Activa(true);
      return true;
    }
    case TOrdenPatrulla::ESPERA:
      Entra(Esperando);
      return true;
    case TOrdenPatrulla::BUSCA:
      Entra(Buscando);
      NoApartable();
      m_Icono.Pon(2);
      m_Reproductor.Lanza(FindGlobalSequence("BUSCAR", false));
      return true;
    case TOrdenPatrulla::PATEA: {
      Entra(Pateando);
      NoApartable();
      m_Icono.Pon(3);
      const int32_t iSec = FindGlobalSequence("PATADA", false);
      m_Reproductor.Lanza(iSec);
      // A sequence without time marks would never signal the moment of the kick, so it lands
      // straight away. With marks, nothing lands here. COGE follows the same pattern.
      if (!m_Reproductor.TieneMarcasTiempo(iSec)) Patada();
      return true;
    }
    case TOrdenPatrulla::ECHA_BULLA:
      Entra(EchandoBulla);
      NoApartable();
      m_Reproductor.Lanza(FindGlobalSequence("ECHAR_CHARLA", false));
      if (CBicho* p = o.Target.GetBicho()) p->RecibeMensaje(MSG_TE_ESTOY_REGANANDO, reinterpret_cast<intptr_t>(m_pBicho));
      return true;
    case TOrdenPatrulla::COGE: {
      Entra(Cogiendo);
      NoApartable();
      m_Icono.Pon(1);
      const int32_t iSec = FindGlobalSequence("COGER", false);
      m_Reproductor.Lanza(iSec);
      if (!m_Reproductor.TieneMarcasTiempo(iSec)) Coge();
      return true;
    }
    default:
      return false;
  }
}

// The kick lands on the order's unit unless it is dead or dying.
void CPatrullero::Patada() {
  CBicho* p = m_Orden.Bicho;
  if (!p || p->EstaMuerto()) return;
  TImpacto impacto;
  impacto.InitDeTabla(TImpacto::TIPO_MORTAL);
  const TVector3& v = m_pBicho->m_Pos.vPos;
  TMensajeImpacto m{m_pBicho, nullptr, &impacto, v.x, v.y, v.z, m_pBicho->m_Pos.pSector, 0};
  p->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
}

// Does nothing, and sets no flag, when the object is null, already inside a container or too much
// for the inventory.
void CPatrullero::Coge() {
  CBicho* p = m_Orden.Bicho;
  if (!p || p->m_pContenidoEn || !m_pBicho->CabeEnInventario(p)) return;
  m_pBicho->MeteEnContenedor(p);
}

// ---- Aim and fire states ----

void CPatrullero::EntraTiro(int32_t eEstado) {
  SalDeEstado();
  switch (eEstado) {
    case ApuntandoEncarando:
    case DisparandoEncarando:
      m_GestorMovimiento.Para();
      NoApartable();
      CuentaTarget();
      VigilaTarget();
      break;
    case ApuntandoEncarandoParaIr:
    case DisparandoEncarandoParaIr: {
      NoApartable();
      CuentaTarget();
      m_GestorMovimiento.Para();
      const TDescriptorPos pos = m_PosIntuida.GetPosIntuida();
      // He turns towards the predicted position of the target, not its real one. On another map
      // the turn is zero, as for ENCARA_POSICION.
      if (BichoEnMismoMapaQuePos(m_pBicho, pos))
        m_GestorMovimiento.GirarHaciaPos(pos.vPos, 0);
      else
        m_GestorMovimiento.GirarRelativo(0, 0);
      break;
    }
    case ApuntandoFijo:
    case DisparandoFijo:
    case DisparandoYendoLaBala:
      NoApartable();
      CuentaTarget();
      if (CBicho* p = m_Orden.Target.GetBicho()) {
        // Each increment here has its decrement in SalDeEstado. DisparandoFijo adds one aimer and
        // one shooter, ApuntandoFijo only an aimer; adding a state to one side alone would leave
        // the target's counts wrong.
        p->IncApuntan(m_pBicho);
        if (eEstado != ApuntandoFijo) p->IncDisparan(m_pBicho);
      }
      m_pBicho->m_uFlagsVisibilidad[0] |= kVisAlemanInteres;
      // With the bullet already on its way the weapon is not drawn again; that state fires at the
      // target instead of fixing the watcher on it.
      if (eEstado != DisparandoYendoLaBala && !m_Disparador.EstaDesenfundada()) m_Disparador.Desenfunda();
      if (eEstado == DisparandoYendoLaBala)
        m_Disparador.DisparaATarget(m_Orden.Target);
      else
        VigilaTarget();
      break;
    case ApuntandoMirandoAlrededor:
    case DisparandoMirandoAlrededor:
      CuentaTarget();
      m_Icono.Pon(2);
      m_Vigilador.MiraALosLados(2);
      break;
    case ApuntandoYendo:
    case DisparandoYendo:
      CuentaTarget();
      CorreATarget();
      break;
    default:
      break;
  }
  m_eEstado = eEstado;
}

TDescriptorPos CPatrullero::PosTargetParaIr(bool bAvisa) const {
  const TTarget& t = m_Orden.Target;
  const CBicho* pDueno = t.GetBicho();
  // Three choices: the predicted position when m_pBicho is set, else the real position of the
  // target's unit, else the target's own descriptor. A result without a sector is unusable and
  // falls through to the unit's position, then to the descriptor, which is returned unchecked.
  TDescriptorPos pos = t.m_pBicho ? m_PosIntuida.GetPosIntuida() : (pDueno ? pDueno->m_Pos : t.GetDescriptorPos());
  if (pos.pSector) return pos;
  if (bAvisa) GLOG("WAR: CPatrullero: No es valida la posicion intuida\n");
  if (pDueno && pDueno->m_Pos.pSector) return pDueno->m_Pos;
  if (bAvisa) GLOG("ERR: CPatrullero: No es valida la posicion del bicho asociado al target\n");
  return t.GetDescriptorPos();
}

// Runs to the target and, if that walk is refused, tries one substitute destination. The second
// result is ignored and FL_FALLADO is not set here. Without a patrol or a chosen soldier the
// substitute is his own position.
void CPatrullero::CorreATarget() {
  const TDescriptorPos pos = PosTargetParaIr(true);
  if (m_GestorMovimiento.IrAPunto(pos, VELOCIDAD_CORRER, 1, 0, 0, kMovilidad, kFlagsCamino) == 0) return;
  // Refused: to the soldier the patrol would choose for the target, or to its own place.
  const CPatrullero* p = m_pPatrulla ? m_pPatrulla->MejorPatrulleroParaTarget(m_Orden.Target) : nullptr;
  const TDescriptorPos otro = p && p->m_pBicho ? p->m_pBicho->m_Pos : m_pBicho->m_Pos;
  m_GestorMovimiento.IrAPunto(otro, VELOCIDAD_CORRER, 1, 0, 0, kMovilidad, kFlagsCamino);
}

void CPatrullero::InformaTargetPerdido() {
  const TDescriptorPos pos = PosTargetParaIr(false);
  if (g_pMundo && g_pMundo->m_pIntendencia)
    g_pMundo->m_pIntendencia->NotificaPosicionALocal(m_Orden.Target.GetBicho(), reinterpret_cast<intptr_t>(&pos));
}

// The patrol's watcher order of its state.
void CPatrullero::OrdenVigilador(int32_t iTipo) {
  constexpr int32_t kRangoPunto = 73, kRangoTargetLargo = 290;
  switch (iTipo) {
    case 0: return;
    case 1:
    case 6: return m_Vigilador.EscaneaPorDefecto();
    case 2: return VigilaTarget();
    case 3: return m_Vigilador.FijaEnPunto(m_Orden.DescPos, kRangoPunto);
    case 4:
      if (m_pPatrulla) m_Vigilador.FijaEnPunto(m_pPatrulla->GetPosCadaver(), kRangoPunto);
      return;
    case 5: return m_Vigilador.SetCabezaLibre();
    case 7: return m_Vigilador.ControlaVista();
    case 8: return m_Vigilador.Reset();
    case 9: return m_Vigilador.MiraALosLados(2);
    case 10: return m_Vigilador.MiraAlrededor();
    case 11: return m_Vigilador.FijaEnTarget(&m_Orden.Target, kRangoTargetLargo);
    default: GLOG("ERR: %s: Orden para vigilador desconocida\n", m_pBicho ? m_pBicho->m_szToken : "");
  }
}

// ---- Queries ----

bool CPatrullero::TargetValido() const {
  const CBicho* p = m_Orden.Target.GetBicho();
  return p && !p->EstaMuerto() && !(p->m_uFlagsVisibilidad[0] & FV_DETENIDO);
}

bool CPatrullero::TieneTargetInteresante() const {
  if (!EsOrdenDeTiro(m_Orden.Tipo)) return false;
  const CBicho* p = m_Orden.Target.GetBicho();
  return p && !p->EstaMuerto() && !(p->m_uFlagsBicho & FL_BICHO_IGNORABLE);
}

CBicho* CPatrullero::TargetPasandoPorTransfer() const {
  // Only FL_CUMPLIDO ends it; after a failed passage the transfer is still returned.
  return m_Orden.Tipo == TOrdenPatrulla::PASA_POR_TRANSFER && !(m_uFlags & FL_CUMPLIDO) ? m_Orden.Bicho : nullptr;
}

const char* CPatrullero::NombreEstado(int32_t e) {
  // The names must follow TEstado one for one, so index 0 is "Nulo" and 33 is "EsperandoOrdenes".
  // A state added to the enum without its name would shift the later names or leave a null entry
  // at the end.
  static const char* const kNombres[NUM_ESTADOS] = {
      "Nulo", "YendoAPunto", "YendoATarget", "YendoAPuntoEnFormacion", "PasandoPorTransfer",
      "YendoAPuntoParaEncarar", "Entrando", "Saliendo", "CambiandoPostura", "MirandoAlrededor", "EncarandoPosicion",
      "EncarandoAngulo", "Buscando", "Pateando", "EchandoBulla", "Esperando", "HaciendoseInvisible",
      "HaciendoseVisible", "Cogiendo", "ApuntandoQuieto", "ApuntandoEmparrado", "ApuntandoEncarando", "ApuntandoFijo",
      "ApuntandoEncarandoParaIr", "ApuntandoYendo", "ApuntandoMirandoAlrededor", "DisparandoEncarando",
      "DisparandoFijo", "DisparandoYendoLaBala", "DisparandoEncarandoParaIr", "DisparandoYendo",
      "DisparandoMirandoAlrededor", "DeteniendoYendo", "EsperandoOrdenes", "Distraido", "AtendiendoHerido",
      "Enfundando", "ComprobandoCadaver", "DandoAlarma", "DisparandoFogueo", "Fantasma", "DejandoDeSerFantasma",
      "Muerto"};
  // Negative numbers and values from NUM_ESTADOS upwards yield a fixed text instead of reading
  // outside the table.
  return e >= 0 && e < NUM_ESTADOS ? kNombres[e] : "Desconocido";
}
