/*
 * Runs a toy that walks to a point, makes noise there for a set time and then returns to the unit
 * found under INDICE_RATERO, whose container takes it back. MSG_ACTIVA_MUNECO starts the trip and
 * Run moves the state machine on, one state per tick at most. Both walks share one
 * GestorMovimiento, whose own state decides when a leg is done or has failed. A failed return is
 * tried again after a wait, and entering a container resets the toy from any state.
 */
#include "Juego/Comportamientos/ComporMuneco.h"

#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Utils/DatoPorNombre.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Looked up by name; Init reads it, with TIEMPO_ACTIVO_DEFECTO as the fallback, and Run counts it
// in ticks.
CDatoPorNombre g_TiempoMunecoActivo("TIEMPO_MUNECO_ACTIVO");
constexpr float kMunecoVolumen = 0.75f;
constexpr uint32_t kMunecoFlagMotor = 0x4;

}  // namespace

ComporMuneco::ComporMuneco() = default;

ComporMuneco::~ComporMuneco() { m_pGestor.reset(); }

// The movement is ended before its manager is freed, and only if the behaviour is active.
void ComporMuneco::Desactiva() {
  if (m_bActivo && m_pGestor) {
    m_pGestor->Termina();
    m_pGestor.reset();
  }
  CComportamiento::Desactiva();
}

// Only forgets the noise handles; ending a noise that sounds is the work of ParaRuido.
// m_iTiempoActivo is left alone, as Init or loading sets it.
void ComporMuneco::Limpia() {
  m_eEstado = ST_INACTIVO;
  m_uRuido = 0;
  m_iContadorReintento = m_iContadorDistraccion = 0;
  m_pRuido = nullptr;
  m_pRatero = nullptr;
}

int32_t ComporMuneco::Init(const CMsb* pMsb) {
  Desactiva();
  Limpia();
  if (const int32_t r = CComportamiento::Init(pMsb); r != 0) return r;
  m_pGestor = std::make_unique<GestorMovimiento>();
  if (const int32_t r = m_pGestor->Init(pMsb ? pMsb->GetTagged("GESTOR_MOVIMIENTO") : nullptr); r != 0) return r;
  m_iTiempoActivo = g_TiempoMunecoActivo.Entero(TIEMPO_ACTIVO_DEFECTO);
  return 0;
}

// Publishes the toy's kind with a null record: the kind alone is the information.
int32_t ComporMuneco::Liga(CBicho* pBicho) {
  if (const int32_t r = CComportamiento::Liga(pBicho); r != 0) return r;
  m_pBicho->m_eTipoInfoEspecial = INFO_ESPECIAL_MUNECO;
  m_pBicho->m_pInfoEspecial = nullptr;
  if (m_pGestor) m_pGestor->SetBicho(m_pBicho);
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->m_uFlags |= kMunecoFlagMotor;
  m_pBicho->m_uFlagsBicho |= FL_BICHO_CANIJO;
  return 0;
}

// Sets the motor walking from the unit's current position and scenario, so both must be in place
// by now.
void ComporMuneco::PostInit() {
  if (m_pBicho && m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetModoAndar(m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario);
}

// The movement ends while the unit is still bound, hence before the base call.
void ComporMuneco::Desliga() {
  if (m_pGestor) m_pGestor->Termina();
  CComportamiento::Desliga();
}

// Either handle is enough to ask for removal. Both are cleared afterwards, so a second call does
// nothing.
void ComporMuneco::ParaRuido() {
  if (m_pRuido || m_uRuido) QuitaSonidoContinuo(m_pRuido, m_uRuido);
  m_pRuido = nullptr;
  m_uRuido = 0;
}

void ComporMuneco::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_pBicho) return;
  if (iMensaje == MSG_ACTIVA_MUNECO && iParam && m_pGestor) {
    // Accepted in whatever state the toy is in; a null point is ignored by the test above.
    m_pGestor->IrAPunto(*reinterpret_cast<const TDescriptorPos*>(iParam), VELOCIDAD, 0, 5, 1, 6, 47);
    m_eEstado = ST_YENDO_DESTINO;
  } else if (iMensaje == MSG_ENTRADA_EN_CONTENEDOR) {
    // Forgetting the thief makes Run look him up again on its next tick.
    ParaRuido();
    m_eEstado = ST_INACTIVO;
    m_iContadorReintento = m_iContadorDistraccion = 0;
    m_pRatero = nullptr;
  }
}

// Without a known thief the toy stays where it is (the missing thief is logged every tick).
void ComporMuneco::VuelveARatero(int32_t iFlags) {
  // Leaving the state unchanged means the case in Run that called this comes round again next
  // tick.
  if (!m_pRatero || !m_pGestor) return;
  m_pGestor->VeABicho(m_pRatero, VELOCIDAD, 0, 5, 2, 6, iFlags);
  m_eEstado = ST_VOLVIENDO_RATERO;
}

void ComporMuneco::Run() {
  if (!m_bActivo || !m_pBicho || !m_pGestor) return;
  // The thief is looked up until found and then kept, so the lookup isn't repeated.
  if (!m_pRatero) {
    m_pRatero = static_cast<CBicho*>(GetBichoComando(INDICE_RATERO));
    if (!m_pRatero) GLOG("ERR: Existe la rata pero no su due\xf1o (Ratero)\n");
  }
  // Read afresh at each test, because the manager's Run can change it: an arrival is handled in
  // the same tick.
  const auto Estado = [&] { return m_pGestor->GetEstado(); };
  switch (m_eEstado) {
    case ST_YENDO_DESTINO:
      if (Estado() == GestorMovimiento::EJECUTANDO) m_pGestor->Run();
      if (Estado() == GestorMovimiento::CUMPLIDO) {
        if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->Para();
        // Started once, as the state changes right after; the two handles are kept for ParaRuido.
        CreaSonidoLogicoYFisicoContinuo(SECodigo("RATA"), &m_pRuido, &m_uRuido, m_pBicho->m_Pos.vPos,
                                        m_pBicho->m_Pos.pSector, m_pBicho, kMunecoVolumen);
        m_eEstado = ST_DISTRAYENDO;
        m_pBicho->Anim_PonSecuencia(SEC_DISTRAER, -1.0f, 1.0f);
      } else if (Estado() == GestorMovimiento::FALLADO) {
        if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->Para();
        VuelveARatero(47);
      }
      return;
    case ST_DISTRAYENDO:
      // With m_iTiempoActivo at 3, three ticks raise the counter from 0 to 3 and the fourth starts
      // the return.
      if (m_iContadorDistraccion < m_iTiempoActivo) {
        ++m_iContadorDistraccion;
        return;
      }
      // Tested before the noise is stopped, so without a thief the toy goes on distracting and
      // tries again next tick.
      if (!m_pRatero) return;
      ParaRuido();
      m_pBicho->Anim_Para();
      VuelveARatero(47);
      return;
    case ST_INTENTANDO_VOLVER_RATERO:
      if (m_iContadorReintento < TICKS_REINTENTO) {
        ++m_iContadorReintento;
        return;
      }
      if (!m_pRatero) return;
      // A dead thief ends the retries for good, and the toy stays idle where it is.
      if (m_pRatero->m_uFlagsBicho & FL_BICHO_MUERTO) {
        m_eEstado = ST_INACTIVO;
        return;
      }
      // The retry passes 63 where the first attempt passes 47, which adds the bit of value 16.
      VuelveARatero(63);
      return;
    case ST_VOLVIENDO_RATERO:
      if (Estado() == GestorMovimiento::EJECUTANDO) m_pGestor->Run();
      if (Estado() == GestorMovimiento::CUMPLIDO) {
        if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->Para();
        // If the thief has no container the toy just stops beside him and goes idle.
        if (m_pRatero && m_pRatero->m_pContenedor) m_pRatero->m_pContenedor->MeteBicho(m_pBicho);
        m_eEstado = ST_INACTIVO;
        // Zeroed here so that the next outing gets its full time; starting to distract doesn't
        // reset it.
        m_iContadorDistraccion = 0;
      } else if (Estado() == GestorMovimiento::FALLADO) {
        // Each failure starts a whole wait of TICKS_REINTENTO ticks before the next attempt.
        m_iContadorReintento = 0;
        m_eEstado = ST_INTENTANDO_VOLVER_RATERO;
      }
      return;
    default:
      return;
  }
}

void ComporMuneco::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  // Indexed by the state, so the names must follow the order of the enum.
  static const char* const kNombres[NUM_ESTADOS] = {"ST_INACTIVO", "ST_YENDO_DESTINO", "ST_DISTRAYENDO",
                                                    "ST_INTENTANDO_VOLVER_RATERO", "ST_VOLVIENDO_RATERO"};
  char sz[256];
  int n = std::snprintf(sz, sizeof sz, "%s: %s %s", "Estado",
                        m_eEstado >= 0 && m_eEstado < NUM_ESTADOS ? kNombres[m_eEstado] : "DESCONOCIDO", "");
  // snprintf returns the length it wanted, so n is checked against the buffer before text is added
  // at that offset. With 100 ticks set and 40 counted, 60 is shown.
  if (n > 0 && size_t(n) < sizeof sz && m_eEstado == ST_DISTRAYENDO)
    std::snprintf(sz + n, sizeof sz - size_t(n), "Tiempo restante de distracci\xf3n: %d",
                  m_iTiempoActivo - m_iContadorDistraccion);
  else if (n > 0 && size_t(n) < sizeof sz && m_eEstado == ST_INTENTANDO_VOLVER_RATERO)
    std::snprintf(sz + n, sizeof sz - size_t(n), "Tiempo restante para reintento: %d",
                  TICKS_REINTENTO - m_iContadorReintento);
  pTraza->AddEntry("CComporMuneco: ", "GENERAL", sz);
  if (m_pGestor) m_pGestor->DebugInfo(pTraza);
}

// Loading first drops the old manager and state, so nothing of them mixes with the data read.
int32_t ComporMuneco::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) {
    m_pGestor.reset();
    Limpia();
  }
  if (CComportamiento::grabacarga(bGraba, p) != 0) return 1;
  if (!m_bActivo || !m_pBicho) return 0;
  uint8_t img[20] = {};
  // The block is five 4-byte fields, 20 bytes. From here on b chains the steps: after one failure
  // the later ones are skipped.
  bool b = ::GrabaCargaBloque(bGraba, img, p, [&](CBloqueCrudo& k) {
             k.I32(0, m_eEstado), k.U32(4, m_uRuido), k.I32(8, m_iTiempoActivo), k.I32(12, m_iContadorReintento);
             k.I32(16, m_iContadorDistraccion);
           }) == 0;
  // The state is range-checked because Run switches on it.
  b = b && m_eEstado >= 0 && m_eEstado < NUM_ESTADOS && GrabaCargaEventoSonidoRef(bGraba, &m_pRuido, p) == 0 &&
      GrabaCargaBicho(bGraba, &m_pRatero, p) == 0;
  // Tells the loader whether a manager follows; a value other than 0 or 1 rejects the data.
  uint32_t uHay = m_pGestor ? 1 : 0;
  b = b && GrabaCargaCampo(p, bGraba, &uHay, 4) == 0 && uHay <= 1;
  if (b && !bGraba && uHay) m_pGestor = std::make_unique<GestorMovimiento>();
  b = b && (!m_pGestor || m_pGestor->grabacarga(p, bGraba) == 0);
  if (!b) {
    GLOG("ERR: ComporMuneco: cuerpo guardado no valido (%s)\n", m_pBicho->m_szToken);
    m_pGestor.reset();
    CComportamiento::Desactiva();
    return 1;
  }
  // The manager gets its unit from here after loading, as Liga does on a fresh start.
  if (!bGraba && m_pGestor) m_pGestor->SetBicho(m_pBicho);
  return 0;
}
