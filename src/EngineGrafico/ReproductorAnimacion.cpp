// STAND-IN(subsystem 4): see ReproductorAnimacion.h.
#include "EngineGrafico/ReproductorAnimacion.h"

#include <cmath>
#include <new>

#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"
#include "EngineGrafico/Grafico.h"

namespace {
// Both the reported size and the renderer use this side length, so a buffer sized by
// TamFotograma3D matches the picture.
constexpr int32_t kLado = 16;

const GESecuenciaAnimacion* Secuencia(const GEDatosAnimacion3d* pDatos, int32_t i) {
  // The sign test comes before the cast: -1 would otherwise turn into index 4294967295.
  if (!pDatos || !pDatos->EsValido() || i < 0) return nullptr;
  return pDatos->GetTablaSecuencias().GetSecuencia(static_cast<uint32_t>(i));
}
}  // namespace

// Rewinds to frame 0 of sequence 0 but keeps the direction last set. The data is not copied, so it
// must stay alive while the player refers to it.
void GEReproductorAnimacion::SetDatos(GEDatosAnimacion3d* pDatos) {
  m_pDatos = pDatos;
  m_fTiempo = 0;
  m_iSecuencia = 0;
  const GESecuenciaAnimacion* s = Secuencia(pDatos, 0);
  m_szSecuencia = s ? s->m_szNombre : nullptr;
}

int GEReproductorAnimacion::PlaySecuenciaIndice(int32_t iSecuencia, float fFrame, int32_t iAdelante) {
  const GESecuenciaAnimacion* s = Secuencia(m_pDatos, iSecuencia);
  // A rejected index returns before anything is written, so the previous sequence, time and
  // direction carry on.
  if (!s) return 1;
  m_iSecuencia = iSecuencia;
  m_szSecuencia = s->m_szNombre;
  m_fTiempo = fFrame;
  m_iAdelante = iAdelante;
  return 0;
}

int32_t GEReproductorAnimacion::GetNumFrames() const {
  const GESecuenciaAnimacion* s = Secuencia(m_pDatos, m_iSecuencia);
  return s ? static_cast<int32_t>(s->m_uNumFrames) : 0;
}

void GEReproductorAnimacion::Avanza(float fPaso) {
  const int32_t n = GetNumFrames();
  if (n <= 0) return;
  m_fTiempo += m_iAdelante ? fPaso : -fPaso;
  // fmod keeps the sign of the time, so a backward step needs the correction below: with 10
  // frames, time 1 less 3 gives -2, which becomes 8.
  m_fTiempo = std::fmod(m_fTiempo, float(n));
  if (m_fTiempo < 0) m_fTiempo += float(n);
}

bool GEReproductorAnimacion::TieneModelo() const { return m_pDatos && m_pDatos->EsValido(); }

void TamFotograma3D(const GEReproductorAnimacion&, int32_t& iAncho, int32_t& iAlto) { iAncho = iAlto = kLado; }

GEBitmap* RenderizaFotograma3D(const GEReproductorAnimacion& reproductor) {
  if (!reproductor.TieneModelo()) return nullptr;
  GEBitmap* g = new (std::nothrow) GEBitmap();
  if (!g) return nullptr;
  if (g->Crea(kLado, kLado, 16) != 0) {
    delete g;
    return nullptr;
  }
  // A grey square in a white frame.
  for (int32_t y = 0; y < kLado; ++y) {
    // The row table holds byte offsets, so the offset is added before the cast to 16-bit pixels.
    auto* fila = reinterpret_cast<uint16_t*>(g->m_pPixeles + g->m_pFilas[y]);
    for (int32_t x = 0; x < kLado; ++x) {
      const bool borde = x == 0 || y == 0 || x == kLado - 1 || y == kLado - 1;
      fila[x] = borde ? 0xFFFF : 0x8410;
    }
  }
  return g;
}
