/*
 * Takes a unit to a ladder or to an access point of one, puts it on, and moves, pauses or stops it
 * there, with an optional look over the top. Orders set the state and start a movement or a motor
 * order; Run then polls the movement manager, the motor or the sequence player, whichever the
 * state depends on, and goes on when it reports success. Walking leads to Monta, and Monta to
 * climbing. m_bAsomarse carries the wish to look through the walk and the mounting. Para clears
 * the ladder and the flags, so whatever needs them has to run before it.
 */
#include "Juego/Manejables/AUUsarEscala.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kBitUsarEscala = 72, kBitAsomarseEscala = 87;
constexpr int32_t kManejoAcceso = 2;
constexpr int32_t kEscaladaEscala = 2;

// Indexed by m_uEstado. The size comes from NUM_ESTADOS, so a state added without a text here
// would get a null pointer, which DebugInfo can't append to its string.
const char* const kNombresEscala[AUUsarEscala::NUM_ESTADOS] = {
    "INACTIVA",    "YENDO_A_ESCALA", "LEVANTANDOSE_PARA_USAR_ESCALA", "DESCONOCIDO", "ESCALANDO", "DESCONOCIDO",
    "DESCONOCIDO", "DESCONOCIDO",    "DESCONOCIDO",                   "DESCONOCIDO", "DESCONOCIDO"};

// A ladder with no upper approach is reached from below only.
bool SoloAbajo(const TInfoEscala& e) { return e.pSecAlto == nullptr; }

// The squared distance is enough for comparing two points and saves the root.
float Dist2(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

// m_pAccesoEscala isn't touched here; Init and loading clear it themselves.
void AUUsarEscala::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_pEscala = nullptr;
  m_iEscenario = -1;
  m_bDesdeAcceso = m_bAsomarse = m_bVistaCambiada = 0;
  m_uAnguloCamara = m_uInclinacionCamara = 0;
}

int32_t AUUsarEscala::Init(const CMsb* pNodo) {
  LimpiaCampos();
  m_pAccesoEscala = nullptr;
  return CAcUsuario::Init(pNodo);
}

// A rolled portable ladder cannot be climbed.
bool AUUsarEscala::EscalaInutilizable() const {
  const TInfoEscala* e = InfoEscalaDe(m_pEscala);
  // A climb through an access point is never refused here. Otherwise a fixed ladder passes
  // whatever its other flags say, while a portable one needs bDesenrollada or bUsable; an object
  // without ladder data is refused.
  return !m_bDesdeAcceso && (!e || (e->bPortatil && !e->bDesenrollada && !e->bUsable));
}

// ---- Orders ----

bool AUUsarEscala::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  Motor* m = m_pBicho->m_pMotor;
  switch (pOrden->eVerbo) {
    case V_USA_ESCALA:
      m_bAsomarse = 0;
      VeAEscala(*pOrden);
      return true;
    case V_USA_ACCESO_A_ESCALA:
      m_bAsomarse = 0;
      VeAAcceso(*pOrden);
      return true;
    case V_ASOMATE_A_ESCALA:
      m_bAsomarse = 1;
      // Already on the ladder, the motor can go up for the look at once. From elsewhere the flag
      // waits until Run has finished mounting from below.
      if (m_uEstado == ESCALANDO || m_uEstado == PAUSADO) {
        if (m) m->SubeParaAsomarte();
        m_uEstado = SUBIENDO_PARA_ASOMARSE;
      } else {
        VeAEscala(*pOrden);
      }
      return true;
    case V_SUBE_ESCALA:
    case V_BAJA_ESCALA:
      m_bAsomarse = 0;
      // From here on EscalaInutilizable judges the ladder itself and no longer lets it pass
      // because of the access point.
      if (pOrden->eVerbo == V_BAJA_ESCALA) m_bDesdeAcceso = 0;
      SubeOBaja(pOrden->eVerbo == V_SUBE_ESCALA);
      return true;
    case V_PAUSA_ESCALADA:
      m_bAsomarse = 0;
      if (m_pBicho->m_eEstadoFisico != FST_ESCALANDO) return true;
      // The comma runs Para and then returns true, since the order was handled.
      if (m_uEstado == YENDO || m_uEstado == LEVANTANDOSE) return Para(PARA_FIN), true;
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      if (m) m->Para();
      m_uEstado = PAUSADO;
      return true;
    case V_DEJA_DE_IR:
      m_bAsomarse = 0;
      if (m_uEstado != YENDO) return true;
      // Braking is used for a unit in the normal posture; in another one the action is stopped
      // outright, without the FRENANDO wait.
      if (m_pBicho->m_pGEL && m_pBicho->m_pGEL->GetEstado() != EL_NORMAL) return Para(PARA_FIN), true;
      m_pUsuario->FrenaMovimiento();
      m_uEstado = FRENANDO;
      return true;
    case V_DEJA_DE_ASOMARTE:
      // The look is closed first: TerminaMirada asks the unit which scenario it is looking at and
      // reads m_pEscala and m_bVistaCambiada, which Para clears.
      TerminaMirada();
      m_pBicho->DejaDeMirarPorEscala();
      Para(PARA_FIN);
      return true;
    case V_CUELATE_POR_TRANSFER_ASOMADO:
      TerminaMirada();
      if (m_bVistaCambiada) m_pBicho->DejaDeMirarPorEscala();
      // Goes from the look straight on to climbing without Para, so m_pEscala and m_iEscenario
      // survive and Run can notice the change of scenario.
      if (m) m->Sube();
      m_uEstado = ESCALANDO;
      return true;
    default:
      return false;
  }
}

void AUUsarEscala::VeAEscala(const TOrdenUsuario& orden) {
  auto* pEscala = static_cast<CBicho*>(orden.u.pBicho);
  // A new target is taken when idle or still walking. Once the unit is mounting or climbing the
  // order is ignored, though the caller still reports it as accepted.
  if ((m_uEstado != INACTIVA && m_uEstado != YENDO) || !pEscala) return;
  const TInfoEscala* e = InfoEscalaDe(pEscala);
  m_pUsuario->SetActuando(true);
  const bool bCorrer = orden.iSubtipo == 1;
  // Starts as a failure, so an object without ladder data is refused by the same branch as an
  // unreachable one.
  int32_t r = 1;
  if (e && SoloAbajo(*e)) {
    r = m_pUsuario->IrAPunto({e->PuntoBajo, e->pSecBajo}, bCorrer);
  } else if (e) {
    const TDescriptorPos puntos[2] = {{e->PuntoAlto, e->pSecAlto}, {e->PuntoBajo, e->pSecBajo}};
    // The result is negative when neither point can be reached, and is turned into the
    // 0-for-success form of IrAPunto: a choice of 1, the lower point, gives r = 0.
    r = m_pUsuario->VeAlMejorPunto(puntos, bCorrer) < 0 ? 1 : 0;
  }
  if (r != 0) {
    Para(PARA_FIN);
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    return;
  }
  // Stored after the refusal branch, because Para there would have cleared it.
  m_pEscala = pEscala;
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  m_uEstado = YENDO;
  m_bDesdeAcceso = 0;
}

void AUUsarEscala::VeAAcceso(const TOrdenUsuario& orden) {
  auto* pAcceso = static_cast<CBicho*>(orden.u.pBicho);
  if ((m_uEstado != INACTIVA && m_uEstado != YENDO) || !pAcceso) return;
  m_pUsuario->SetActuando(true);
  if (m_pUsuario->VeABicho(pAcceso, kManejoAcceso, orden.iSubtipo == 1) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  m_pAccesoEscala = pAcceso;
  const TInfoAccesoEscala* a = InfoAccesoEscalaDe(pAcceso);
  // The ladder may be null when the access point has no data. Mounting still works, since with
  // m_bDesdeAcceso set Monta hands the motor the access point and not the ladder.
  m_pEscala = a ? a->m_pEscala : nullptr;
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  m_uEstado = YENDO;
  m_bDesdeAcceso = 1;
}

void AUUsarEscala::SubeOBaja(bool bSube) {
  // The physical state decides, not just the action's: INACTIVA is allowed because Para with
  // PARA_FIN ends the action without telling the motor to leave the ladder.
  if (m_pBicho->m_eEstadoFisico != FST_ESCALANDO ||
      (m_uEstado != INACTIVA && m_uEstado != ESCALANDO && m_uEstado != PAUSADO))
    return;
  m_iEscenario = m_pBicho->m_iEscenario;
  if (Motor* m = m_pBicho->m_pMotor) bSube ? m->Sube() : m->Baja();
  m_uEstado = ESCALANDO;
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
}

bool AUUsarEscala::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje != MSG_ESFUERZO_AGOTADO) return CAcUsuario::RecibeMensaje(iMensaje, iParam);
  // The message is consumed in every state, but the unit lets go just while ESCALANDO. Run then
  // waits in CAYENDO_AGOTADO for the motor to finish.
  if (m_uEstado == ESCALANDO) {
    if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->Descuelgate();
    m_uEstado = CAYENDO_AGOTADO;
  }
  return true;
}

// ---- Per tick ----

void AUUsarEscala::Monta() {
  // Checked again on arrival, as the ladder can change while the unit walks or stands up.
  if (EscalaInutilizable()) return Para(PARA_FIN);
  m_iEscenario = m_pBicho->m_iEscenario;
  Motor* m = m_pBicho->m_pMotor;
  if (m && m_bDesdeAcceso)
    m->EscalaDesdeAcceso(reinterpret_cast<intptr_t>(m_pAccesoEscala));
  else if (m)
    m->EscalaEscala(InfoEscalaDe(m_pEscala), 0);
  const TInfoEscala* e = InfoEscalaDe(m_pEscala);
  const TVector3& p = m_pBicho->m_Pos.vPos;
  // Decides by the nearer end: with squared distances of 9 to the top and 1 to the bottom the unit
  // mounts from below. Equal distances count as the top. From below, Run must still order the
  // climb once mounting ends; from the top the state is ESCALANDO directly.
  const bool bDesdeAbajo = e && (SoloAbajo(*e) || Dist2(p, e->PuntoAlto) > Dist2(p, e->PuntoBajo));
  m_uEstado = bDesdeAbajo ? SUBIENDO_DESDE_ABAJO : ESCALANDO;
}

// The look over the top: a 3D scenario beyond in a picture-in-picture viewer, a 2D one by turning
// the camera.
void AUUsarEscala::Mira() {
  // Comes first because the scenario asked for on the next line is the one this look sets.
  m_pBicho->MiraPorEscala(m_pEscala, true);
  if (GetDescriptorEscenario2D(m_pBicho->GetEscenarioMiradoEscala())) {
    MuestraLadoLejanoDesdeEscala(m_pBicho, m_pEscala);
  } else {
    AbreVentanaDramaticaYCentra(m_pEscala, m_pBicho);
    m_bVistaCambiada = 1;
  }
  m_uEstado = ASOMADO;
}

void AUUsarEscala::TerminaMirada() {
  // Mirrors the choice made in Mira. The flag keeps it from closing viewers when this action
  // opened none.
  if (GetDescriptorEscenario2D(m_pBicho->GetEscenarioMiradoEscala()))
    MuestraDesdeLadoLejanoEscala(m_pBicho, m_pEscala);
  else if (m_bVistaCambiada)
    CierraVentanasDramaticas(m_pBicho);
}

void AUUsarEscala::Run() {
  LimpiaMarcaImpacto();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  Motor* m = m_pBicho->m_pMotor;
  // A unit without a motor reads as FALLADO, so the mounting and climbing states end through Para,
  // and the cases that use m afterwards are reached with a valid pointer.
  const int32_t em = m ? m->GetEstadoOrden() : Motor::FALLADO;
  switch (m_uEstado) {
    case YENDO:
      // Stops the walk as soon as the ladder becomes unusable, without waiting for the arrival.
      if (!m_pAccesoEscala && EscalaInutilizable()) return Para(PARA_FIN);
      if (e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
      if (e != GestorMovimiento::CUMPLIDO) return;
      if (m_pBicho->m_eEstadoFisico == FST_AGACHADO) {
        m_pUsuario->CambiaPostura(EL_NORMAL);
        m_uEstado = LEVANTANDOSE;
      } else {
        Monta();
      }
      return;
    case LEVANTANDOSE:
      if (e == GestorMovimiento::CUMPLIDO) Monta();
      return;
    case SUBIENDO_DESDE_ABAJO:
      if (em == Motor::FALLADO) return Para(PARA_FIN);
      if (em != Motor::CUMPLIDO) return;
      if (m_bAsomarse) {
        m->SubeParaAsomarte();
        m_uEstado = SUBIENDO_PARA_ASOMARSE;
      } else {
        m->Sube();
        m_uEstado = ESCALANDO;
      }
      return;
    case ESCALANDO:
      // The ladder can lead into another scenario. The new one is stored at once, so the view is
      // moved once per crossing and not at every tick.
      if (m_pBicho->m_iEscenario != m_iEscenario) {
        m_iEscenario = m_pBicho->m_iEscenario;
        MueveVisorHaciaBichoSiSeleccionado(m_pBicho, m_pEscala ? m_pEscala : m_pAccesoEscala);
      }
      if (em == Motor::FALLADO) return Para(PARA_FIN);
      // A finished motor order isn't the end by itself: a unit still on the ladder, or still
      // letting go of it, keeps the action alive. It ends when the physical state is neither of
      // the two.
      if (em == Motor::CUMPLIDO && m_pBicho->m_eEstadoFisico != FST_ESCALANDO &&
          m_pBicho->m_eEstadoFisico != FST_SOLTANDO_ESCALA)
        Para(PARA_FIN);
      return;
    case CAYENDO_AGOTADO:
      // Any result other than running ends the fall, a failure included.
      if (em == Motor::EJECUTANDO) return;
      m_pUsuario->SetActuando(false);
      Para(PARA_FIN);
      return;
    case SUBIENDO_PARA_ASOMARSE: {
      if (em == Motor::FALLADO) return Para(PARA_FIN);
      if (em != Motor::CUMPLIDO) return;
      const int32_t iSec = FindGlobalSequence("MIRAR_POR_ESCALA", false);
      if (m_pBicho->Anim_TieneSecuencia(iSec)) {
        m_pUsuario->LanzaSecuencia(iSec);
        m_uEstado = SECUENCIA_ASOMARSE;
      } else {
        Mira();
      }
      return;
    }
    case SECUENCIA_ASOMARSE: {
      const int32_t iSec = FindGlobalSequence("MIRAR_POR_ESCALA", false);
      const bool bEnMarca = m_pUsuario->TieneMarcasTiempo(iSec) && m_pUsuario->EnMarcaTiempo(iSec);
      // The view opens at the sequence's time mark, or when the sequence stops playing if that
      // comes first; one without marks therefore opens it at its end.
      if (m_pUsuario->GetEstadoSecuencia() != CReproductorSecuencia::REPRODUCIENDO || bEnMarca) Mira();
      return;
    }
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUUsarEscala::Para(int32_t iModo) {
  if (!m_pBicho || !m_pUsuario) return;
  // Tested before LimpiaCampos, which resets the state. With PARA_FIN or PARA_IMPACTO the motor
  // isn't told to stop climbing.
  if (m_uEstado == ESCALANDO && iModo != PARA_IMPACTO && iModo != PARA_FIN && m_pBicho->m_pMotor)
    m_pBicho->m_pMotor->DejaDeEscalar();
  m_pUsuario->ParaMovimiento();
  LimpiaCampos();
  m_pUsuario->SetActuando(false);
  // After an impact the sequence being played is left running.
  if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
}

// ---- Interface, panel and saved form ----

void AUUsarEscala::RellenaInfo(TInfoAliado* pInfo) {
  // While climbing, the climbing mode is all that is reported; the two order bits are left out.
  if (m_uEstado == ESCALANDO) {
    pInfo->m_eEstadoEscalar = kEscaladaEscala;
    return;
  }
  PonBitOrden(pInfo, kBitUsarEscala);
  PonBitOrden(pInfo, kBitAsomarseEscala);
  if (m_uEstado == ASOMADO) pInfo->m_pTransferEnUso = m_pEscala;
}

void AUUsarEscala::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  std::string s = "Estado: ";
  s += m_uEstado >= 0 && m_uEstado < NUM_ESTADOS ? kNombresEscala[m_uEstado] : "DESCONOCIDO";
  s += "\n";
  if (m_uEstado != INACTIVA && m_pEscala) s += std::string("Escala: ") + m_pEscala->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_USAR_ESCALA", s.c_str());
}

int32_t AUUsarEscala::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos(), m_pAccesoEscala = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  // The stream is checked before the two units are handled, because they go through it directly
  // and not through c.
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pEscala, p) != 0 || GrabaCargaBicho(bGraba, &m_pAccesoEscala, p) != 0)
    return LimpiaCampos(), 1;
  c.I32(m_iEscenario);
  // A fourth byte after the three flags, part of the saved layout: written as 0, and read and
  // dropped on loading. Removing it would shift the two camera values.
  uint8_t relleno = 0;
  for (uint8_t* b : {&m_bDesdeAcceso, &m_bAsomarse, &m_bVistaCambiada, &relleno}) c.Byte(*b);
  c.U32(m_uAnguloCamara);
  c.U32(m_uInclinacionCamara);
  // The state is checked in both directions because it indexes the name table and drives Run; a
  // bad one leaves the action idle and returns 1.
  if (!c.Bien() || m_uEstado < INACTIVA || m_uEstado >= NUM_ESTADOS) return LimpiaCampos(), 1;
  return 0;
}
