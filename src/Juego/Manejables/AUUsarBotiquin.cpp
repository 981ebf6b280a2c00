/*
 * Treats a wounded unit, or the member himself, as a state machine that Run advances once per
 * call. The full path is walk, stand up, turn, crouch for a patient on the ground, take a dose,
 * wait, heal, rise and go back to the old posture; steps that don't apply are skipped. Treating
 * himself starts at the dose, and the two inventory orders heal within the call and never wait for
 * Run. Walking, turning and posture changes are followed through the movement state, crouching and
 * rising through the sequence player, and the treatment by its own countdown. The ways out go
 * through Para, which undoes what the current state started, so m_iEstado must be right when it is
 * called.
 */
#include "Juego/Manejables/AUUsarBotiquin.h"

#include <algorithm>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"
#include "Utils/ParametrosGlobales.h"

namespace {

constexpr int32_t kManejoJunto = 2;  // the handling-point kind beside the patient

// Indexed by m_iEstado, so the order must follow TEstado. ST_CURADO_AL_MOMENTO comes after the
// last name and has none; DebugInfo checks the range before it indexes.
constexpr const char* kNombresEstadoBotiquin[] = {"ST_INACTIVO",       "ST_YENDO_HASTA_BICHO", "ST_LEVANTANDOSE",
                                          "ST_ACUCLILLANDOSE", "ST_CURANDO",           "ST_INCORPORANDOSE",
                                          "ST_VOLVIENDO_POSTURA_ANT", "ST_GIRANDO_PARA_CURAR"};

// A named integer of the global parameters; 0 with a warning when it is missing, so that a bad
// table heals nothing instead of reading outside the table.
int32_t ValorNombrado(const char* szNombre) {
  const CParametrosGlobales* t = g_pParametrosGlobales;
  const int32_t i = t ? t->FindDatoPorNombre(szNombre) : -1;
  if (i >= 0) return t->GetDato(i).iValor;
  GLOG("WAR: AUUsarBotiquin: falta el dato %s en PARGLOBAL.DAT; no cura\n", szNombre);
  return 0;
}

// A used-up item leaves its holder's container and the world.
void Retira(CBicho* pObjeto) {
  if (!pObjeto) return;
  // The item is taken out of its holder before it leaves the world, so the container isn't left
  // listing it. A null item is ignored, which lets Come pass on a search that found nothing.
  if (auto* pDueno = dynamic_cast<CBicho*>(pObjeto->m_pContenidoEn)) pDueno->SacaDeContenedor(pObjeto);
  pObjeto->SetVisible(false);
  if (g_pMundo) g_pMundo->SacaBicho(pObjeto);
}

// The doses left in a kit; a kit that cannot say has none.
int32_t DosisDe(CBicho* pKit) {
  int32_t iUsos = 0;
  bool b = false;
  if (!pKit->m_pComportamiento || !pKit->m_pComportamiento->GetUsos(&iUsos, &b)) return 0;
  return iUsos;
}

// The name is looked up on the first call and the result kept in the static, as in the four
// functions below.
int32_t SecuenciaCurar() {
  static const int32_t s = FindGlobalSequence("CURAR", false);
  return s;
}
int32_t SecuenciaCurarse() {
  static const int32_t s = FindGlobalSequence("CURARSE", false);
  return s;
}
int32_t SecuenciaAcuclillarse() {
  static const int32_t s = FindGlobalSequence("DE_PIE_A_CUCLILLAS", false);
  return s;
}
int32_t SecuenciaActividadCuclillas() {
  static const int32_t s = FindGlobalSequence("CUCLILLAS_ACTIVIDAD", false);
  return s;
}
int32_t SecuenciaIncorporarse() {
  static const int32_t s = FindGlobalSequence("CUCLILLAS_A_DE_PIE", false);
  return s;
}

// Length of a ground treatment in Run calls. It replaces the frame count of the sequence, which
// sets the length for the other patients.
constexpr int32_t kTicksActividadSuelo = 20;

}  // namespace

int32_t AUUsarBotiquin::VidaDosis() { return ValorNombrado("VIDA_CURA_DOSIS_BOTIQUIN"); }
int32_t AUUsarBotiquin::VidaLata() { return ValorNombrado("VIDA_CURA_LATA_COMIDA"); }

int32_t AUUsarBotiquin::Init(const CMsb* pNodo) {
  m_iEstado = ST_INACTIVO;
  m_pPaciente = nullptr;
  m_iCuenta = 0;
  m_iPosturaAnterior = -1;
  m_bCurado = 0;
  return CAcUsuario::Init(pNodo);
}

// The result tells whether the verb belongs to this action, not whether a treatment began. A cure
// order that arrives during ST_CURANDO is accepted and dropped, so the countdown isn't restarted
// and no second dose is spent.
bool AUUsarBotiquin::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_CURA_A_BICHO:
      if (m_iEstado != ST_CURANDO && pOrden->u.pBicho) CuraABicho(static_cast<CBicho*>(pOrden->u.pBicho), pOrden->iSubtipo == 1);
      return true;
    case V_CURATE_DESDE_INVENTARIO:
      if (pOrden->u.pBicho) CuraDesdeInventario(static_cast<CBicho*>(pOrden->u.pBicho));
      return true;
    case V_COME_DESDE_INVENTARIO:
      Come();
      return true;
    default:
      return false;
  }
}

// Life is capped at the initial value: with 80 of 100 and a dose of 30 the patient ends at 100,
// not 110.
void AUUsarBotiquin::Cura(CBicho* pPaciente, int32_t iVida) const {
  pPaciente->m_iVida = std::min(pPaciente->m_iVida + iVida, pPaciente->m_iVidaInicial);
}

// Read from the patient at each call and not stored, so TrasGiro, TomaDosis, Termina and Para each
// go by his state at that moment. Without a patient it is false.
bool AUUsarBotiquin::EnSuelo() const { return m_pPaciente && (m_pPaciente->m_uFlagsBicho & FL_PACIENTE_EN_SUELO); }

// The posture to return to belongs to this treatment only.
void AUUsarBotiquin::CuraABicho(CBicho* pPaciente, bool bCorrer) {
  m_pPaciente = pPaciente;
  m_iPosturaAnterior = -1;
  // Treating himself needs no walk or turn, so the dose is taken at once.
  if (pPaciente == m_pBicho) {
    TomaDosis();
    return;
  }
  if (m_pUsuario->VeABicho(pPaciente, kManejoJunto, bCorrer) == 0) {
    TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
    m_iEstado = ST_YENDO_HASTA_BICHO;
    return;
  }
  TocaSonidoESA(m_pBicho, ESA_NEGACION);
  Para(PARA_FIN);
}

// Everything happens within this call: the two messages enclose the change of life, as they do in
// the slow treatment, and there is no sequence to wait for.
void AUUsarBotiquin::CuraDesdeInventario(CBicho* pKit) {
  m_pPaciente = m_pBicho;
  m_pBicho->RecibeMensaje(MSG_TE_ESTOY_CURANDO, 0);
  if (EnSuelo())
    m_pBicho->m_iVida = m_pBicho->m_iVidaInicial;
  else
    Cura(m_pBicho, VidaDosis());
  pKit->RecibeMensaje(MSG_COJO_UNA_CURA, 0);
  // The doses are counted after the message that takes one: a kit that had a single dose now
  // answers 0 and is removed.
  if (DosisDe(pKit) < 1) Retira(pKit);
  m_pBicho->RecibeMensaje(MSG_YA_TE_HE_CURADO, 0);
  // With this state Para takes its default branch and just resets the action, so no ground
  // treatment is wound up a second time.
  m_iEstado = ST_CURADO_AL_MOMENTO;
  TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
  Para(PARA_FIN);
}

void AUUsarBotiquin::Come() {
  m_pPaciente = m_pBicho;
  m_pBicho->RecibeMensaje(MSG_TE_ESTOY_CURANDO, 0);
  Cura(m_pBicho, VidaLata());
  Retira(m_pBicho->m_pContenedor ? m_pBicho->m_pContenedor->BuscaPorTipo(INFO_ESPECIAL_LATA_COMIDA) : nullptr);
  m_pBicho->RecibeMensaje(MSG_YA_TE_HE_CURADO, 0);
  m_iEstado = ST_CURADO_AL_MOMENTO;
  Para(PARA_FIN);
}

// A dose needs a carried kit; one that left the inventory on the way ends the treatment.
void AUUsarBotiquin::TomaDosis() {
  CBicho* pKit = m_pBicho->m_pContenedor ? m_pBicho->m_pContenedor->BuscaPorTipo(INFO_ESPECIAL_BOTIQUIN) : nullptr;
  if (!pKit) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  // The dose is spent when the treatment starts, not when it ends; stopping CURAR or CURARSE later
  // doesn't give it back.
  pKit->RecibeMensaje(MSG_COJO_UNA_CURA, 0);
  if (DosisDe(pKit) <= 0) Retira(pKit);
  m_pPaciente->RecibeMensaje(MSG_TE_ESTOY_CURANDO, 0);
  const bool bSuelo = EnSuelo();
  const int32_t iSecuencia =
      bSuelo ? SecuenciaActividadCuclillas() : (m_pPaciente == m_pBicho ? SecuenciaCurarse() : SecuenciaCurar());
  // A unit without the animation has nothing to wait for, so the treatment ends in the same call
  // and still heals.
  if (!m_pBicho->Anim_TieneSecuencia(iSecuencia)) {
    Termina();
    return;
  }
  m_pUsuario->LanzaSecuencia(iSecuencia);
  m_iEstado = ST_CURANDO;
  m_iCuenta = bSuelo ? kTicksActividadSuelo : m_pUsuario->GetNumFrames(iSecuencia);
}

// A ground patient ends at full life and the member stands up from his crouch; the others get a
// dose's life.
void AUUsarBotiquin::Termina() {
  m_pPaciente->RecibeMensaje(MSG_YA_TE_HE_CURADO, 0);
  // Set before any call to Para. If the rising sequence is missing, Para still finds ST_CURANDO
  // with a ground patient and runs ParaEnSuelo, which would otherwise send the closing message and
  // heal again.
  m_bCurado = 1;
  if (EnSuelo()) {
    m_pPaciente->m_iVida = m_pPaciente->m_iVidaInicial;
    if (m_pBicho->Anim_TieneSecuencia(SecuenciaIncorporarse())) {
      m_pUsuario->LanzaSecuencia(SecuenciaIncorporarse());
      m_iEstado = ST_INCORPORANDOSE;
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      return;
    }
  } else {
    Cura(m_pPaciente, VidaDosis());
  }
  m_pUsuario->ParaSecuencia();
  TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
  Para(PARA_FIN);
}

void AUUsarBotiquin::GiraAlPaciente() {
  m_pUsuario->GiraHaciaPos(m_pPaciente->m_Pos.vPos);
  m_iEstado = ST_GIRANDO_PARA_CURAR;
}

// A ground patient is treated crouching: the member first crouches when he can.
void AUUsarBotiquin::TrasGiro() {
  if (EnSuelo() && m_pBicho->Anim_TieneSecuencia(SecuenciaAcuclillarse())) {
    m_pUsuario->LanzaSecuencia(SecuenciaAcuclillarse());
    m_iEstado = ST_ACUCLILLANDOSE;
    return;
  }
  TomaDosis();
}

void AUUsarBotiquin::Incorporado() {
  // The value -1 means that he was already standing when he arrived, so there is no posture to
  // restore.
  if (m_iPosturaAnterior < 0) {
    Para(PARA_FIN);
    return;
  }
  m_pUsuario->CambiaPostura(m_iPosturaAnterior);
  m_iEstado = ST_VOLVIENDO_POSTURA_ANT;
}

void AUUsarBotiquin::Llega() {
  const int32_t iLogico = EstadoLogicoDe(m_pBicho);
  if (iLogico != EL_NORMAL) {
    // Remembered for the ground treatment, which gives it back in Incorporado or ParaEnSuelo. He
    // has to be standing before he turns, so the turn waits for ST_LEVANTANDOSE to finish.
    m_iPosturaAnterior = iLogico;
    m_pUsuario->CambiaPostura(EL_NORMAL);
    m_iEstado = ST_LEVANTANDOSE;
    return;
  }
  GiraAlPaciente();
}

void AUUsarBotiquin::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_iEstado) {
    case ST_YENDO_HASTA_BICHO:
    case ST_LEVANTANDOSE:
      if (e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      // A failed move also leaves here after Para, since FALLADO isn't CUMPLIDO; without this
      // return the code below would start a turn in an action that has ended.
      if (e != GestorMovimiento::CUMPLIDO) return;
      if (m_iEstado == ST_YENDO_HASTA_BICHO) {
        Llega();
        return;
      }
      GiraAlPaciente();
      return;
    case ST_GIRANDO_PARA_CURAR:
      // A turn that fails counts as finished: the treatment goes on whichever way he faces.
      if (e != GestorMovimiento::EJECUTANDO) TrasGiro();
      return;
    case ST_ACUCLILLANDOSE:
      if (m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::TERMINADA) TomaDosis();
      return;
    case ST_INCORPORANDOSE:
      if (m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::TERMINADA) Incorporado();
      return;
    case ST_VOLVIENDO_POSTURA_ANT:
      // The posture change runs on the movement manager, not on the sequence player.
      if (e != GestorMovimiento::EJECUTANDO) Para(PARA_FIN);
      return;
    case ST_CURANDO:
      // The test comes before the decrement, so a count of 20 is used up by 20 calls and the 21st
      // runs Termina.
      if (m_iCuenta < 1) {
        Termina();
        return;
      }
      --m_iCuenta;
      return;
    default:
      return;
  }
}

void AUUsarBotiquin::ParaEnSuelo() {
  m_pUsuario->ParaSecuencia();
  // He is put at the end of the crouched activity first, and the change back to his posture is
  // asked for after that.
  m_pUsuario->SaltaSecuenciaAlFinal(SecuenciaActividadCuclillas());
  if (m_iPosturaAnterior >= 0) m_pUsuario->CambiaPostura(m_iPosturaAnterior);
  if (m_bCurado || !m_pPaciente) return;
  m_pPaciente->RecibeMensaje(MSG_YA_TE_HE_CURADO, 0);
  m_pPaciente->m_iVida = m_pPaciente->m_iVidaInicial;
}

// An interrupted CURAR or CURARSE heals nothing; an interrupted ground treatment heals fully.
void AUUsarBotiquin::Para(int32_t /*iModo*/) {
  if (m_pUsuario) {
    switch (m_iEstado) {
      case ST_YENDO_HASTA_BICHO:
      case ST_LEVANTANDOSE:
      case ST_VOLVIENDO_POSTURA_ANT:
        m_pUsuario->ParaMovimiento();
        break;
      case ST_ACUCLILLANDOSE:
        m_pUsuario->ParaSecuencia();
        // In this state TomaDosis hasn't yet announced the treatment, so it is announced here to
        // pair with the closing message that ParaEnSuelo sends.
        if (!m_bCurado && m_pPaciente) m_pPaciente->RecibeMensaje(MSG_TE_ESTOY_CURANDO, 0);
        ParaEnSuelo();
        break;
      case ST_CURANDO:
        if (EnSuelo()) ParaEnSuelo();
        break;
      case ST_INCORPORANDOSE:
        m_pUsuario->ParaSecuencia();
        break;
      default:
        break;
    }
  }
  // Cleared after the switch because ParaEnSuelo reads it, and cleared at all so that the next
  // treatment starts as not healed.
  m_bCurado = 0;
  m_iEstado = ST_INACTIVO;
}

void AUUsarBotiquin::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pBicho) return;
  if (m_pBicho->ContieneTipo(INFO_ESPECIAL_BOTIQUIN)) PonBitOrden(pInfo, BIT_BOTIQUIN);
  if (m_pBicho->ContieneTipo(INFO_ESPECIAL_LATA_COMIDA)) PonBitOrden(pInfo, BIT_LATA_COMIDA);
}

void AUUsarBotiquin::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const bool bConNombre = m_iEstado >= 0 && m_iEstado < int32_t(std::size(kNombresEstadoBotiquin));
  const std::string s = std::string("Estado: ") + (bConNombre ? kNombresEstadoBotiquin[m_iEstado] : "DESCONOCIDO") + " ";
  pTraza->AddEntry("AcUsuario: ", "AU_USAR_BOTIQUIN", s.c_str());
}

int32_t AUUsarBotiquin::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  // Loading starts from an idle action, so a read that stops early can't leave values of the
  // previous game.
  if (!bGraba) m_iEstado = ST_INACTIVO, m_pPaciente = nullptr, m_iCuenta = 0, m_iPosturaAnterior = -1, m_bCurado = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // The order and sizes of these fields are the saved layout, the same for writing and reading;
  // the chain stops at the first failure.
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaBicho(bGraba, &m_pPaciente, p) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_iCuenta, 4) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_iPosturaAnterior, 4) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_bCurado, 1) == 0;
  // Checked on loading. The state indexes behaviour in Run and Para, so 9, which is NUM_ESTADOS,
  // is refused, and so is an active state without a patient, whom the later steps use unchecked.
  const bool bEstadoBien = m_iEstado >= ST_INACTIVO && m_iEstado < NUM_ESTADOS && m_bCurado <= 1 &&
                           (m_iEstado == ST_INACTIVO || m_pPaciente);
  if (bBien && (bGraba || bEstadoBien)) return 0;
  if (bBien) GLOG("ERR: AUUsarBotiquin: estado %d desconocido o sin paciente\n", m_iEstado);
  m_iEstado = ST_INACTIVO;
  m_pPaciente = nullptr;
  m_bInicializado = 0;
  return 1;
}
