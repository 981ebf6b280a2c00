// The triangular sight's saved form: the base's, then its 144-byte block.
#include <cmath>

#include "Base/Log.h"
#include "Juego/Percepcion/VistaTriangular.h"
#include "Utils/BloqueGrabacarga.h"

namespace {

bool Finito(float f) { return std::isfinite(f); }

}  // namespace

// The lambda names each field once with its fixed offset, and bGraba decides whether the block is
// written or read. The image starts zeroed, so the gaps at 77 to 79 and 98 to 99 are saved as
// zeros.
int32_t VistaTriangular::GrabaCargaBloque(bool bGraba, CStreamGrabacarga* pStream) {
  uint8_t abyImagen[TAM_BLOQUE] = {};
  const int32_t r = ::GrabaCargaBloque(bGraba, abyImagen, pStream, [this](CBloqueCrudo& b) {
    b.U32(0, m_aAmplitud);
    b.U32(4, m_aAnguloCabeza);
    b.U32(8, m_aInclinacionCabeza);
    b.U32(12, m_aVelGiroCabeza);
    TVector2* apVectores[] = {&m_vNormal1, &m_vNormal2, &m_vNormal3, &m_vNormal4, &m_vPuntoObelisco1,
                              &m_vPuntoObelisco2};
    // Six pairs of eight bytes: the last, i = 5, puts x at 56 and y at 60, ending just before the
    // fan's width at 64.
    for (size_t i = 0; i < 6; ++i) {
      b.F32(16 + 8 * i, apVectores[i]->x);
      b.F32(20 + 8 * i, apVectores[i]->y);
    }
    b.U32(64, m_aAmplitudObelisco);
    b.F32(68, m_fRangoPicoObelisco2);
    b.U32(72, m_uSubtipo);
    b.Byte(76, m_byFase);
    b.F32(80, m_fRangoMaximo2);
    b.F32(84, m_fRangoHorizontal2);
    b.F32(88, m_fRangoAgachado2);
    b.F32(92, m_fRangoNocturno2);
    b.Byte(96, m_bRangoFijo);
    b.Byte(97, m_bNocturna);
    for (size_t i = 0; i < 3; ++i) {
      b.F32(100 + 8 * i, m_avTriangulo[i].x);
      b.F32(104 + 8 * i, m_avTriangulo[i].y);
    }
    for (size_t i = 0; i < 4; ++i) b.F32(124 + 4 * i, m_afCaja[i]);
    b.F32(140, m_fZOjo);
  });
  // The checks below are for a load only. The fields already hold the loaded values by then, so a
  // failure relies on the caller to mark the sight not initialised.
  if (r != 0 || bGraba) return r;
  if (m_uSubtipo > 3) {
    GLOG("ERR: VistaTriangular: subtipo %u fuera de 0..3\n", m_uSubtipo);
    return 1;
  }
  // The range getters take the square root of these, so a negative or non-finite value must not
  // get in.
  for (float f : {m_fRangoPicoObelisco2, m_fRangoMaximo2, m_fRangoHorizontal2, m_fRangoAgachado2, m_fRangoNocturno2})
    if (!Finito(f) || f < 0.0f) {
      GLOG("ERR: VistaTriangular: rango guardado no valido\n");
      return 1;
    }
  return 0;
}

int32_t VistaTriangular::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // Must come before the base's load, or it could wipe what that has just read.
  if (!bGraba) ResetTriangular();
  if (Vista::grabacarga(bGraba, pStream) != 0) {
    m_bInicializado = false;
    return 1;
  }
  // A sight that is not initialised has no block, so nothing more is written or read.
  if (!m_bInicializado) return 0;
  if (GrabaCargaBloque(bGraba, pStream) == 0) return 0;
  m_bInicializado = false;
  if (!bGraba) VaciaListas();
  return 1;
}
