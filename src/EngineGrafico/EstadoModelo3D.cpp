// The pose state, bone pose records, projection and model buffer of the 3D model pipeline.
#include "EngineGrafico/EstadoModelo3D.h"

#include <algorithm>
#include <new>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/BufferModelo3D.h"

namespace {
constexpr int64_t kMaxLadoBufferEstado = GEBufferModelo3D::MAX_LADO;
constexpr int64_t kMaxPixelesBufferEstado = GEBufferModelo3D::MAX_PIXELES;
}  // namespace

// Old poses are released first, so a failure leaves none and a count of 0. With n = 0 one record
// is still allocated, keeping null as the sign of failure.
int32_t GEDatosRenderModelo::Prepara(uint32_t n, uint32_t uMascara0, uint32_t uMascara1) {
  Libera();
  m_pPoses.reset(new (std::nothrow) TPoseHueso[n ? n : 1]);
  if (!m_pPoses) return 1;
  m_uNum = n;
  m_aMascara[0] = uMascara0, m_aMascara[1] = uMascara1;
  return 0;
}

void GEDatosRenderModelo::Libera() {
  m_pPoses.reset();
  m_uNum = 0;
}

// Blocks only grow, and growing discards their contents: with room for 500 vertices, 300 reuses
// the block and 800 replaces it. A failed allocation sets that capacity to 0, so the next call
// tries again.
bool GEProyeccionModelo3D::Reserva(uint32_t v, uint32_t b) {
  if (v > m_uCapVertices || !m_pVertices) {
    m_pVertices.reset(new (std::nothrow) TVerticeProyectado[v ? v : 1]);
    m_uCapVertices = m_pVertices ? v : 0;
    if (!m_pVertices) return false;
  }
  if (b > m_uCapHuesos || !m_pHuesos) {
    m_pHuesos.reset(new (std::nothrow) THueso[b ? b : 1]);
    m_uCapHuesos = m_pHuesos ? b : 0;
    if (!m_pHuesos) return false;
  }
  return true;
}

int32_t GEBufferModelo3D::Crea(uint32_t w, uint32_t h, bool limpia) {
  Libera();
  // The limits are tested before either plane is allocated, and a failure of the second plane also
  // releases the first.
  if (int64_t(w) > kMaxLadoBufferEstado || int64_t(h) > kMaxLadoBufferEstado || int64_t(w) * h > kMaxPixelesBufferEstado ||
      m_Color.Crea(w, h, 16) != 0 || m_Z.Crea(w, h, 32) != 0) {
    Libera();
    return 1;
  }
  m_bReservado = true;
  if (limpia)
    for (uint32_t y = 0; y < h; ++y) {
      // Depth starts at the largest 32-bit value and colour at 0; without limpia neither plane is
      // filled here.
      std::fill_n(FilaZ(y), w, 0xFFFFFFFFu);
      std::fill_n(FilaColor(y), w, uint16_t(0));
    }
  return 0;
}

void GEBufferModelo3D::Libera() {
  m_Color.Libera();
  m_Z.Libera();
  m_bReservado = false;
}

// Rounds the box outwards and adds a pixel of border on each side. For x from -3.5 to 10.2 it
// takes -4 to 11, so ancho is 15, the width 17 and the origin 5: pixel -4 lands in column 1 and
// pixel 10 in column 15, leaving 0 and 16 free.
int32_t PreparaBufferModelo3D(float fMinX, float fMinY, float fMaxX, float fMaxY, GEBufferModelo3D& b, bool bLimpia) {
  const int64_t x0 = det::floor_to_int32(fMinX), y0 = det::floor_to_int32(fMinY);
  const int64_t ancho = int64_t(det::ceil_to_int32(fMaxX)) - x0, alto = int64_t(det::ceil_to_int32(fMaxY)) - y0;
  if (ancho < 1 || alto < 1 || ancho + 2 > kMaxLadoBufferEstado || alto + 2 > kMaxLadoBufferEstado ||
      (ancho + 2) * (alto + 2) > kMaxPixelesBufferEstado) {
    b.Libera();
    return 1;
  }
  const uint32_t w = uint32_t(ancho + 2), h = uint32_t(alto + 2);
  // A buffer of exactly this size is reused, and without bLimpia it keeps its earlier pixels.
  if (!b.m_bReservado || b.m_Color.m_uAncho != w || b.m_Color.m_uAlto != h) {
    if (b.Crea(w, h, bLimpia) != 0) return 1;
  } else if (bLimpia) {
    for (uint32_t y = 0; y < h; ++y) {
      std::fill_n(b.FilaZ(y), w, 0xFFFFFFFFu);
      std::fill_n(b.FilaColor(y), w, uint16_t(0));
    }
  }
  b.m_iOrigenX = int32_t(1 - x0);
  b.m_iOrigenY = int32_t(1 - y0);
  return 0;
}
