// STAND-IN(subsystem 14): see MotorPeaton.h.
#include "Juego/Peaton/MotorPeaton.h"

#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"

namespace {

float TicksPorSegundo() {
  const int32_t t = g_pJuego ? g_pJuego->GetTicksPorSegundo() : CJuego::TICKS_POR_SEGUNDO;
  return float(t > 0 ? t : CJuego::TICKS_POR_SEGUNDO);
}

}  // namespace

int32_t MotorPeaton::Init(CMsb* pNodo, CBicho* pBicho) {
  const int32_t r = Motor::Init(pNodo, pBicho);
  if (r != 0) return r;
  m_bAndando = m_bGirando = false;
  m_fVel = 0.0f;
  m_uFlags |= FL_ACTIVO;
  m_aObjetivo = pBicho->m_aAngulo;
  return 0;
}

bool MotorPeaton::Hecho(const char* szOrden) {
  ComienzaOrdenHistorial(szOrden);
  CumpleOrdenHistorial();
  m_eEstadoOrden = CUMPLIDO;
  return true;
}

void MotorPeaton::GotoVel(const TVector3& vDestino, float fVel, int32_t /*iOpciones*/) {
  ComienzaOrdenHistorial("GotoVel");
  m_vDestino = vDestino;
  m_fVel = fVel > 0.0f ? fVel : VEL_ANDAR;
  m_bAndando = true;
  m_bGirando = false;
  m_eEstadoOrden = EJECUTANDO;
}

void MotorPeaton::Gira(uint32_t aAngulo, int32_t iLento) {
  ComienzaOrdenHistorial("Gira");
  m_aObjetivo = aAngulo;
  m_aPasoGiro = iLento == 1 ? GIRO_LENTO : GIRO_RAPIDO;
  m_bGirando = true;
  m_bAndando = false;
  m_eEstadoOrden = EJECUTANDO;
}

void MotorPeaton::Para() {
  if (m_bAndando || m_bGirando) FallaOrdenHistorial();
  m_bAndando = m_bGirando = false;
  m_eEstadoOrden = SIN_HACER_NADA;
}

void MotorPeaton::Run() {
  Motor::Run();
  if (!m_pBicho) return;
  if (m_bAndando) PasoAndar();
  if (m_bGirando) PasoGiro();
}

void MotorPeaton::PasoAndar() {
  const TVector3 v = m_pBicho->m_Pos.vPos;
  const float dx = m_vDestino.x - v.x, dy = m_vDestino.y - v.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  const float fPaso = m_fVel / TicksPorSegundo();
  const bool bLlega = d <= fPaso;
  const TVector2 destino = bLlega ? TVector2{m_vDestino.x, m_vDestino.y}
                                  : TVector2{v.x + dx / d * fPaso, v.y + dy / d * fPaso};
  CSector* pSector = m_pBicho->m_Pos.pSector;
  if (bLlega && d == 0.0f) {
    // Already there.
  } else {
    pSector = BuscaSectorRecorriendo({v.x, v.y}, destino, m_pBicho->m_Pos.pSector);
  }
  if (!pSector) {
    m_bAndando = false;
    m_eEstadoOrden = FALLADO;
    FallaOrdenHistorial();
    return;
  }
  const uint32_t a = d > 0.0f ? det::angle_from_radians(det::atan2(double(dy), double(dx))) : m_pBicho->m_aAngulo;
  m_pBicho->SetPosicion({destino.x, destino.y, pSector->GetAltura(destino.x, destino.y)}, pSector, a);
  if (bLlega) {
    m_bAndando = false;
    m_eEstadoOrden = CUMPLIDO;
    CumpleOrdenHistorial();
  }
}

void MotorPeaton::PasoGiro() {
  const uint32_t aActual = m_pBicho->m_aAngulo;
  const int32_t iDif = int32_t(m_aObjetivo - aActual);
  const uint32_t uAbs = iDif < 0 ? 0u - uint32_t(iDif) : uint32_t(iDif);
  uint32_t aNuevo = m_aObjetivo;
  if (uAbs > m_aPasoGiro) aNuevo = iDif < 0 ? aActual - m_aPasoGiro : aActual + m_aPasoGiro;
  m_pBicho->SetPosicion(m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, aNuevo);
  if (aNuevo == m_aObjetivo) {
    m_bGirando = false;
    m_eEstadoOrden = CUMPLIDO;
    CumpleOrdenHistorial();
  }
}

int32_t MotorPeaton::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (Motor::grabacarga(bGraba, pStream) != 0) return 1;
  CCampoGrabacarga c(bGraba, pStream);
  c.F32(m_vDestino.x);
  c.F32(m_vDestino.y);
  c.F32(m_vDestino.z);
  c.F32(m_fVel);
  c.U32(m_aObjetivo);
  c.U32(m_aPasoGiro);
  c.Bool(m_bAndando);
  c.Bool(m_bGirando);
  return c.Bien() ? 0 : 1;
}
