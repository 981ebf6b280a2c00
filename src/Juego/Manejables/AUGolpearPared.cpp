/*
 * Carries a wall knock from order to sound. AceptaOrdenEnCurso hands knock verbs to Empieza, which
 * starts either a walk followed by a turn or a motor move along the wall; Run then polls movement,
 * motor and sequence each tick and advances m_uEstado. The noise goes out once per order, at the
 * sequence's time mark, at its end or when Para cuts it short, with m_bGolpeado as the guard. Para
 * also stops sequence and movement and resets the fields, so the wall point must be used before it
 * clears them.
 */
#include "Juego/Manejables/AUGolpearPared.h"

#include <iterator>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"

namespace {

using GM = GestorMovimiento;
constexpr const char* kNombresGolpePared[] = {"inactivo", "yendo", "yendo pegado pared", "girando", "golpeando"};

struct TSecuenciasGolpe {
  int32_t iDePie = FindGlobalSequence("GOLPEAR_PARED", false);
  int32_t iEnTierra = FindGlobalSequence("GOLPEAR_PARED_EN_TIERRA", false);
  int32_t iDesdePared = FindGlobalSequence("GOLPEAR_PARED_DESDE_PARED", false);
};
// The static is built on the first call, so the three sequence names are looked up once, at first
// use and not at program start.
const TSecuenciasGolpe& SecuenciasGolpePared() {
  static const TSecuenciasGolpe s;
  return s;
}

bool EsVerboGolpe(int32_t iVerbo) {
  return iVerbo == V_GOLPEA_PARED || iVerbo == V_GOLPEA_FUERTE_PARED || iVerbo == V_GOLPEA_PARED_DESDE_PARED ||
         iVerbo == V_GOLPEA_FUERTE_PARED_DESDE_PARED;
}

}  // namespace

int32_t AUGolpearPared::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

void AUGolpearPared::LimpiaCampos() {
  m_uEstado = INACTIVO;
  m_PosGolpe = {};
  m_pLado = nullptr;
  m_aOrientacion = 0;
  m_bGolpeado = m_bFuerte = m_bDesdePared = 0;
}

// Empieza clears the fields before it can fail, so m_uEstado is INACTIVO here and Para emits no
// knock.
void AUGolpearPared::Rechaza() {
  TocaSonidoESA(m_pBicho, ESA_NEGACION);
  Para(PARA_FIN);
}

bool AUGolpearPared::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  if (pOrden->eVerbo == V_DEJA_DE_IR) {
    // Only an upright walk is braked gradually; in other cases the action ends at once. The
    // pressed approach was ordered straight from the motor, so the motor is stopped too.
    if (m_uEstado == YENDO && EstadoLogicoDe(m_pBicho) == EL_NORMAL) {
      m_pUsuario->FrenaMovimiento();
      m_uEstado = FRENANDO;
    } else {
      if (m_uEstado == YENDO_PEGADO && m_pBicho->m_pMotor) m_pBicho->m_pMotor->Para();
      Para(PARA_FIN);
    }
    return true;
  }
  if (!EsVerboGolpe(pOrden->eVerbo)) return false;
  if (!Empieza(*pOrden)) Rechaza();
  return true;
}

// A false result leaves m_uEstado INACTIVO, and Rechaza cleans up. The pressed approach reports no
// failure here: Run sees it later in the motor's state.
bool AUGolpearPared::Empieza(const TOrdenUsuario& orden) {
  LimpiaCampos();
  CLadoSector* pLado = orden.u.InfoPared.pPared;
  if (!pLado) return false;
  const int32_t v = orden.eVerbo;
  m_bFuerte = (v == V_GOLPEA_FUERTE_PARED || v == V_GOLPEA_FUERTE_PARED_DESDE_PARED) ? 1 : 0;
  m_bDesdePared = (v == V_GOLPEA_PARED_DESDE_PARED || v == V_GOLPEA_FUERTE_PARED_DESDE_PARED) ? 1 : 0;
  m_pLado = pLado;
  m_PosGolpe = orden.u.InfoPared.pos;
  if (m_bDesdePared) {
    if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->GotoPegadoPared(m_PosGolpe.vPos);
    m_pUsuario->SetActuando(true);
    m_uEstado = YENDO_PEGADO;
  } else {
    // Read in atan2 order, y then x, this is the side's direction turned a quarter: a side running
    // (4, 0) gives the vector (0, -4), perpendicular to it.
    m_aOrientacion = det::angle_from_atan2(-pLado->m_fDx, pLado->m_fDy);
    if (m_pUsuario->IrAPunto(m_PosGolpe, orden.iSubtipo == 1) != 0) return false;
    m_pUsuario->SetActuando(true);
    m_uEstado = YENDO;
  }
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  return true;
}

// Called at launch and again while the knock plays, to find the time mark, so m_bDesdePared and
// the posture must still be those of the launch. Other postures give -1.
int32_t AUGolpearPared::SecuenciaGolpe() const {
  const TSecuenciasGolpe& s = SecuenciasGolpePared();
  if (m_bDesdePared) return s.iDesdePared;
  switch (EstadoLogicoDe(m_pBicho)) {
    case EL_NORMAL:
      return s.iDePie;
    case EL_AGACHADO:
      return s.iEnTierra;
    default:
      return -1;
  }
}

void AUGolpearPared::LanzaGolpe() {
  m_pUsuario->LanzaSecuencia(SecuenciaGolpe());
  m_uEstado = GOLPEANDO;
}

// The knock is heard round the point in front of the wall; without a sector there is no one to
// hear it.
void AUGolpearPared::Golpea() {
  // Set before the sector test, so a knock without a sector is also spent and neither Run nor Para
  // repeats it.
  m_bGolpeado = 1;
  if (!m_PosGolpe.pSector) return;
  EmiteSonidoLogico(m_bFuerte ? SECodigo("PUFU") : SECodigo("PUNE"), m_PosGolpe.vPos, m_PosGolpe.pSector, m_pBicho);
}

void AUGolpearPared::Run() {
  CAcUsuario::Run();
  if (m_uEstado == INACTIVO) return;
  // The wall is checked each tick because it may stop being knockable during the approach; braking
  // needs no wall.
  if (m_uEstado != FRENANDO && (!m_pLado || !m_pLado->EsGolpeable())) {
    Para(PARA_FIN);
    return;
  }
  const int32_t iMovimiento = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO:
      if (iMovimiento == GM::CUMPLIDO) {
        m_pUsuario->Gira(m_aOrientacion);
        m_uEstado = GIRANDO;
      } else if (iMovimiento == GM::FALLADO) {
        Para(PARA_FIN);
      }
      return;
    case YENDO_PEGADO: {
      // Without a motor the order counts as failed, so the action ends instead of waiting for
      // ever.
      const int32_t iOrden = m_pBicho->m_pMotor ? m_pBicho->m_pMotor->GetEstadoOrden() : Motor::FALLADO;
      if (iOrden == Motor::CUMPLIDO) LanzaGolpe();
      else if (iOrden == Motor::FALLADO) Para(PARA_FIN);
      return;
    }
    case GIRANDO:
      if (iMovimiento == GM::CUMPLIDO) LanzaGolpe();
      else if (iMovimiento == GM::FALLADO) Para(PARA_FIN);
      return;
    case GOLPEANDO: {
      const int32_t iSecuencia = SecuenciaGolpe();
      if (m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO) {
        if (!m_bGolpeado && m_pUsuario->EnMarcaTiempo(iSecuencia)) Golpea();
        return;
      }
      // The sequence ended before its mark was seen: knock now, so that the order is still heard.
      if (!m_bGolpeado) Golpea();
      Para(PARA_FIN);
      return;
    }
    case FRENANDO:
      if (iMovimiento != GM::EJECUTANDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUGolpearPared::Para(int32_t iModo) {
  // An interrupted knock is still heard.
  if (m_uEstado == GOLPEANDO && !m_bGolpeado && m_pBicho) Golpea();
  if (m_pUsuario) {
    // After an impact the sequence is left alone; below, a crouched unit keeps its acting flag.
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    if (m_pBicho && m_pBicho->m_eEstadoFisico != FST_AGACHADO) m_pUsuario->SetActuando(false);
    m_pUsuario->ParaMovimiento();
  }
  LimpiaCampos();
}

void AUGolpearPared::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  std::string s = "Estado: ";
  s += m_uEstado >= 0 && m_uEstado < int32_t(std::size(kNombresGolpePared)) ? kNombresGolpePared[m_uEstado] : "desconocido";
  s += "\n\n GolpeFuerte: ";
  s += m_bFuerte ? "SI" : "NO";
  s += "\n";
  pTraza->AddEntry("AcUsuario: ", "ID_AU_GOLPEAR_PARED", s.c_str());
}

int32_t AUGolpearPared::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bMal = GrabaCargaCampo(p, bGraba, &m_uEstado, 4) || GrabaCargaPosicion(bGraba, &m_PosGolpe, p) ||
                    GrabaCargaLadoSectorRef(bGraba, &m_pLado, p) || GrabaCargaCampo(p, bGraba, &m_aOrientacion, 4) ||
                    GrabaCargaCampo(p, bGraba, &m_bGolpeado, 1) || GrabaCargaCampo(p, bGraba, &m_bFuerte, 1) ||
                    GrabaCargaCampo(p, bGraba, &m_bDesdePared, 1);
  // Matters only on load: a state other than INACTIVO needs its wall side, and the flags must be 0
  // or 1. One bad value discards the whole action.
  const bool bValido = m_uEstado >= INACTIVO && m_uEstado < NUM_ESTADOS && (m_uEstado == INACTIVO || m_pLado) &&
                       m_bGolpeado <= 1 && m_bFuerte <= 1 && m_bDesdePared <= 1;
  if (!bMal && (bGraba || bValido)) return 0;
  if (!bMal) GLOG("ERR: AUGolpearPared: estado %d desconocido\n", m_uEstado);
  LimpiaCampos();
  m_bInicializado = 0;
  return 1;
}
