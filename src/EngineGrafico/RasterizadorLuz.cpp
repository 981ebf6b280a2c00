// Light-spot polygons: the scenario's background, painted into a bitmap under the polygon, is
// blended into the frame with weights 0..32 taken from the material's texels.
#include <algorithm>
#include <cmath>

#include "Base/Log.h"
#include "Base/Vectores.h"
#include "EngineGrafico/ContextoGrafico_local.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Material.h"
#include "EngineGrafico/Rasterizador_local.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/TexturaDepuracion.h"

namespace {

struct ParametrosLuz {
  GERenderEscena* pintor;
  TVector2 posFondo;
  bool escalado;
  TVector2 origen;
  float zoom;
  GEFuenteMascara* mascara;
};

// (P·L + D·(32 − L)) / 32 per channel.
inline uint16_t MezclaLuz(uint32_t d, uint32_t p, uint32_t l) {
  if (l == 0) return uint16_t(d);
  if (l >= 32) return uint16_t(p);
  const uint32_t r = (((p >> 11) * l + (d >> 11) * (32 - l)) >> 5) << 11;
  const uint32_t g = ((((p >> 5) & 63) * l + ((d >> 5) & 63) * (32 - l)) >> 5) << 5;
  const uint32_t b = ((p & 31) * l + (d & 31) * (32 - l)) >> 5;
  return uint16_t(r | g | b);
}

// The weight at (u, v), wrapped to the material's size in its own layout (texture rows beyond the
// material are never read).
struct LectorPeso {
  const uint8_t* texels;
  uint32_t mascaraU, mascaraV;
  bool empaquetado;
  uint32_t operator()(uint32_t u, uint32_t v) const {
    const uint32_t col = (u >> 16) & mascaraU, fila = (v >> 16) & mascaraV;
    const uint32_t off = empaquetado ? ((fila >> 3) << 11) + (col << 3) + (fila & 7) : (fila << 8) + col;
    return std::min<uint32_t>(texels[off], 32);
  }
};

// One run into the frame: an alignment pixel, pairs that share the texel of their first pixel,
// a last pixel. codigos (or null) holds the mask codes; a pixel is drawn where its code is 0.
void TramoLuz(uint16_t* d, const uint16_t* fondo, int32_t n, uint32_t u, uint32_t v, const LectorPeso& peso,
              const uint8_t* codigos) {
  const GEEstadoSpan& e = g_EstadoSpan;
  uint32_t pos = uint32_t(e.m_iZ);
  int32_t i = 0;
  const auto pixel = [&](uint32_t l) {
    if (!codigos || codigos[int32_t(pos) >> 16] == 0) d[i] = MezclaLuz(d[i], fondo[i], l);
    pos += uint32_t(e.m_iDZ), ++i;
  };
  if (n > 0 && (reinterpret_cast<uintptr_t>(d) & 3)) {
    pixel(peso(u, v));
    u += uint32_t(e.m_iDU), v += uint32_t(e.m_iDV);
  }
  while (n - i >= 2) {  // pixel() advances i
    const uint32_t l = peso(u, v);
    pixel(l);
    pixel(l);
    u += 2u * uint32_t(e.m_iDU), v += 2u * uint32_t(e.m_iDV);
  }
  if (n - i == 1) pixel(peso(u, v));
}

void DibujaLuz(const GEContextoGrafico& c, uint32_t n, const TVector2* p, const TVector3* tex, GEMaterial* mat,
               const ParametrosLuz& par) {
  raster::Caja caja;
  if (!tex || !mat || !par.pintor || !raster::CalculaCaja(c, n, p, caja)) return;
  if (!mat->Valido(false)) return;  // texels are weights: no palette is read
  // Mask rows and columns count from the spot's background position, where the renderer prepares
  // every mask source (on the entity's rectangle): at scale 1 that is the box's corner, zoomed the
  // spot's corner in viewer pixels.
  raster::MuestreoMascara m = raster::MuestreoMascara::Escala1(TVector2{float(caja.minX), float(caja.minY)});
  if (par.escalado && !raster::MuestreoMascara::Escalado(par.origen, par.zoom, m)) return;
  if (par.mascara && !raster::CabeEnMascara(m.AnchoPrueba(caja.recortada.ancho), par.mascara->GetNivel())) return;
  // Runs start at ceil(x) − 1, one column left of the box at most.
  const int32_t x0 = std::max(caja.minX - 1, 0), x1 = std::min(caja.maxX, c.GetAncho());
  const int32_t y0 = std::max(caja.minY, 0), y1 = std::min(caja.maxY, c.GetAlto());
  if (x1 <= x0 || y1 <= y0) return;
  GEBitmap fondo;
  if (fondo.Crea(uint32_t(x1 - x0), uint32_t(y1 - y0), 16) != 0) {
    GLOG("ERR: sin memoria para el fondo de una luz de %dx%d\n", x1 - x0, y1 - y0);
    return;
  }
  std::fill_n(fondo.m_pPixeles, size_t(x1 - x0) * size_t(y1 - y0) * 2, uint8_t(0));
  if (par.escalado) {
    const uint32_t escala = uint32_t(raster::Trunca(65536.0 / par.zoom));
    par.pintor->CopiaFondoEscalado(&fondo, (float(x0) - par.origen.x) / par.zoom + par.posFondo.x,
                                   (float(y0) - par.origen.y) / par.zoom + par.posFondo.y, x1 - x0, y1 - y0, escala);
  } else {
    par.pintor->CopiaFondo(&fondo, raster::Suelo(par.posFondo.x) + (x0 - caja.minX),
                           raster::Suelo(par.posFondo.y) + (y0 - caja.minY), x1 - x0, y1 - y0, 0);
  }
  BloqueoSuperficie b(c.GetSuperficie());
  const TInfoSuperficie* info = raster::Info16(b.Info());
  if (!info) return;
  const raster::Gradientes g = raster::CalculaGradientes(p, tex, n);
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_iDU = g.iDU, e.m_iDV = g.iDV;
  const bool emp = mat->EsEmpaquetado();
  const LectorPeso peso{GetTexturaDepuracion(mat, mat->m_pTexels), mat->m_uAncho - 1, (emp ? std::max(mat->m_uAlto, 8u) : mat->m_uAlto) - 1,
                        emp};
  raster::Recorre(c, *info, n, p, caja, &g, [&](const raster::Tramo& t0) {
    raster::Tramo t = t0;
    const uint8_t* codigos = nullptr;
    if (par.mascara) {
      if (m.Llena(par.mascara, t) != raster::MuestreoMascara::Consulta::Escrita) return;
      codigos = raster::g_aFilaMascara;
    } else {
      e.m_iZ = 0, e.m_iDZ = 0;
    }
    // Kept inside the painted bitmap whatever the edges did.
    const int32_t ini = std::max(t.x, x0), fin = std::min(t.x + t.n, x1);
    if (t.y < y0 || t.y >= y1 || fin <= ini) return;
    const uint32_t salto = uint32_t(ini - t.x);
    const auto* filaFondo = reinterpret_cast<const uint16_t*>(fondo.m_pPixeles + fondo.m_pFilas[t.y - y0]);
    e.m_iZ += int32_t(salto * uint32_t(e.m_iDZ));
    TramoLuz(t.destino + salto, filaFondo + (ini - x0), fin - ini, uint32_t(t.u) + salto * uint32_t(g.iDU),
             uint32_t(t.v) + salto * uint32_t(g.iDV), peso, codigos);
  });
}

}  // namespace

void GEContextoGrafico::PoligonoLuz(uint32_t n, const TVector2* p, const TVector3* tex, GEMaterial* mat,
                                    GERenderEscena* pintor, const TVector2& posFondo, int32_t) {
  DibujaLuz(*this, n, p, tex, mat, ParametrosLuz{pintor, posFondo, false, {}, 1.0f, nullptr});
}

void GEContextoGrafico::PoligonoLuzMascara(uint32_t n, const TVector2* p, const TVector3* tex, GEMaterial* mat,
                                           GERenderEscena* pintor, const TVector2& posFondo, int32_t,
                                           GEFuenteMascara* mascara) {
  if (!mascara) return;
  DibujaLuz(*this, n, p, tex, mat, ParametrosLuz{pintor, posFondo, false, {}, 1.0f, mascara});
}

void GEContextoGrafico::PoligonoLuzEscala(uint32_t n, const TVector2* p, const TVector3* tex, GEMaterial* mat,
                                          GERenderEscena* pintor, const TVector2& posFondo, const TVector2& origen,
                                          float zoom) {
  DibujaLuz(*this, n, p, tex, mat, ParametrosLuz{pintor, posFondo, true, origen, zoom, nullptr});
}

void GEContextoGrafico::PoligonoLuzEscalaMascara(uint32_t n, const TVector2* p, const TVector3* tex,
                                                 GEMaterial* mat, GERenderEscena* pintor, const TVector2& posFondo,
                                                 const TVector2& origen, float zoom, GEFuenteMascara* mascara) {
  if (!mascara) return;
  DibujaLuz(*this, n, p, tex, mat, ParametrosLuz{pintor, posFondo, true, origen, zoom, mascara});
}
