#include "Juego/Percepcion/VistaTriangular.h"

#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t VistaTriangular::Init(CMsb* pNodo, CBicho* pBicho) {
  ResetTriangular();
  if (Vista::Init(pNodo, pBicho) != 0) return 1;
  m_iTipo = 1;
  auto grados = [pNodo](const char* szClave, float fDef) {
    return det::angle_from_degrees(pNodo ? pNodo->GetFloatDef(szClave, fDef) : fDef);
  };
  m_aAmplitud = grados("AMPLITUD", 60.0f);
  m_aVelGiroCabeza = grados("VELGIROCABEZA", 2.0f);
  m_fRangoPicoObelisco2 = RANGO_CERCANO_INICIAL * RANGO_CERCANO_INICIAL;
  m_fRangoMaximo2 = RANGO_MAXIMO_INICIAL * RANGO_MAXIMO_INICIAL;
  return 0;
}

void VistaTriangular::ResetTriangular() {
  m_aAmplitud = m_aAnguloCabeza = m_aInclinacionCabeza = m_aVelGiroCabeza = 0;
  m_vPuntoObelisco1 = m_vPuntoObelisco2 = {0, 0};
  m_aAmplitudObelisco = 0;
  m_fRangoPicoObelisco2 = 0.0f;
  m_uSubtipo = 0;
  m_byCalculado = 0;
  m_fRangoMaximo2 = m_fRangoHorizontal2 = m_fRangoAgachado2 = m_fRangoNocturno2 = 0.0f;
  m_bRangoFijo = m_bNocturna = 0;
  std::memset(m_abyBloque, 0, sizeof m_abyBloque);
}

int32_t VistaTriangular::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    ResetCarga();
    ResetTriangular();
    m_bInicializado = false;
  }
  uint8_t byValida = m_bInicializado ? 1 : 0;
  if (GrabaCargaCampo(pStream, bGraba, &byValida, 1) != 0) return 1;
  if (!byValida) return 0;
  if (GrabaCargaCuerpo(bGraba, pStream) == 0) {
    if (!bGraba) m_bInicializado = true;
    return 0;
  }
  if (!bGraba) {
    GLOG("ERR: VistaTriangular: cuerpo guardado no valido\n");
    Libera();
    VaciaListas();
    m_bInicializado = false;
  }
  return 1;
}

int32_t VistaTriangular::GrabaCargaCuerpo(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.U32(m_uFlags);
  c.U32(m_uPalabraEstado);
  c.Bytes(m_abyEstado, 4);
  c.U32(m_uPalabraEstado2);
  c.Bytes(m_abyReservado, 8);
  if (!c.Bien()) return 1;
  if (GrabaCargaBicho(bGraba, &m_pBicho, pStream) != 0) return 1;
  // A sight always belongs to a unit.
  if (!m_pBicho) return 1;
  if (GrabaCargaListas(bGraba, pStream) != 0) return 1;
  const int32_t r = GrabaCargaBloque(bGraba, m_abyBloque, pStream, [this](CBloqueCrudo& b) {
    b.U32(0, m_aAmplitud);
    b.U32(4, m_aAnguloCabeza);
    b.U32(8, m_aInclinacionCabeza);
    b.U32(12, m_aVelGiroCabeza);
    b.F32(48, m_vPuntoObelisco1.x);
    b.F32(52, m_vPuntoObelisco1.y);
    b.F32(56, m_vPuntoObelisco2.x);
    b.F32(60, m_vPuntoObelisco2.y);
    b.U32(64, m_aAmplitudObelisco);
    b.F32(68, m_fRangoPicoObelisco2);
    b.U32(72, m_uSubtipo);
    b.Byte(76, m_byCalculado);
    b.F32(80, m_fRangoMaximo2);
    b.F32(84, m_fRangoHorizontal2);
    b.F32(88, m_fRangoAgachado2);
    b.F32(92, m_fRangoNocturno2);
    b.Byte(96, m_bRangoFijo);
    b.Byte(97, m_bNocturna);
  });
  if (r != 0) return 1;
  if (m_uSubtipo > 3) {
    GLOG("ERR: VistaTriangular: subtipo %u fuera de 0..3\n", m_uSubtipo);
    return 1;
  }
  return 0;
}
