// STAND-IN(subsystem 4): see DatosAnimacion3d.h.
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"

#include <cmath>
#include <new>

#include "Base/GestorFicheros.h"
#include "Base/Stream.h"
#include "EngineGrafico/Grafico.h"

namespace {
constexpr int32_t kLado = 16;
}

int GEDatosAnimacion3d::Carga(const char* szFichero) {
  Libera();
  CStream* s = g_pGestorFicheros && szFichero ? g_pGestorFicheros->Open(szFichero, CStream::MODO_LECTURA, true) : nullptr;
  if (!s) return 1;
  g_pGestorFicheros->Close(s);
  m_bCargado = 1;
  return 0;
}

void GEReproductorAnimacion::SetDatos(GEDatosAnimacion3d* pDatos) {
  m_pDatos = pDatos;
  m_fTiempo = 0;
  m_iSecuencia = 0;
  m_szSecuencia = pDatos ? pDatos->GetNombreSecuencia(0) : nullptr;
}

int GEReproductorAnimacion::PlaySecuenciaIndice(int32_t iSecuencia, float fFrame, int32_t iAdelante) {
  if (!m_pDatos || iSecuencia < 0 || iSecuencia >= m_pDatos->GetNumSecuencias()) return 1;
  m_iSecuencia = iSecuencia;
  m_szSecuencia = m_pDatos->GetNombreSecuencia(iSecuencia);
  m_fTiempo = fFrame;
  m_iAdelante = iAdelante;
  return 0;
}

void GEReproductorAnimacion::Avanza(float fPaso) {
  const int32_t n = m_pDatos ? m_pDatos->GetNumFrames(m_iSecuencia) : 0;
  if (n <= 0) return;
  m_fTiempo += m_iAdelante ? fPaso : -fPaso;
  m_fTiempo = std::fmod(m_fTiempo, float(n));
  if (m_fTiempo < 0) m_fTiempo += float(n);
}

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
    auto* fila = reinterpret_cast<uint16_t*>(g->m_pPixeles + g->m_pFilas[y]);
    for (int32_t x = 0; x < kLado; ++x) {
      const bool borde = x == 0 || y == 0 || x == kLado - 1 || y == kLado - 1;
      fila[x] = borde ? 0xFFFF : 0x8410;
    }
  }
  return g;
}
