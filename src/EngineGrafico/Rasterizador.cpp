// Shared pieces of the polygon rasterisers: bounding box, edges, texture gradients, the mask row
// buffer and its sampling.
#include <cmath>

#include "Base/Log.h"
#include "EngineGrafico/Material.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/Rasterizador_local.h"
#include "EngineGrafico/TexturaDepuracion.h"

namespace raster {

uint8_t g_aFilaMascara[kTamFilaMascara];

bool CalculaCaja(const GEContextoGrafico& c, uint32_t n, const TVector2* p, Caja& caja) {
  if (!p || n < 3) return false;
  if (n > kMaxPuntos) {
    ASSERTGLOG(n <= kMaxPuntos, "poligono de %u puntos (maximo %u)", n, kMaxPuntos);
    return false;
  }
  caja.minX = caja.maxX = Suelo(p[0].x);
  caja.minY = caja.maxY = Suelo(p[0].y);
  caja.superior = 0;
  for (uint32_t i = 1; i < n; ++i) {
    const int32_t x = Suelo(p[i].x), y = Suelo(p[i].y);
    caja.minX = std::min(caja.minX, x), caja.maxX = std::max(caja.maxX, x);
    if (y < caja.minY) caja.minY = y, caja.superior = i;
    caja.maxY = std::max(caja.maxY, y);
  }
  const int64_t ancho = int64_t(caja.maxX) - caja.minX, alto = int64_t(caja.maxY) - caja.minY;
  if (ancho <= 0 || alto <= 0 || ancho > INT32_MAX || alto > INT32_MAX) return false;
  const TRect r{caja.minX, caja.minY, int32_t(ancho), int32_t(alto)};
  return c.RecortaRect(caja.recortada, caja.salto, r);
}

Gradientes CalculaGradientes(const TVector2* p, const TVector3* tex, uint32_t n) {
  Gradientes g;
  g.tex = tex;
  const double ax = double(p[1].x) - p[0].x, ay = double(p[1].y) - p[0].y;
  const double bx = double(p[n - 1].x) - p[0].x, by = double(p[n - 1].y) - p[0].y;
  const double det = bx * ay - by * ax;
  if (det == 0.0 || !std::isfinite(det)) return g;
  const double du1 = double(tex[1].x) - tex[0].x, dun = double(tex[n - 1].x) - tex[0].x;
  const double dv1 = double(tex[1].y) - tex[0].y, dvn = double(tex[n - 1].y) - tex[0].y;
  g.dudx = float((ay * dun - by * du1) / det);
  g.dvdx = float((ay * dvn - by * dv1) / det);
  g.dudy = float((bx * du1 - ax * dun) / det);
  g.dvdy = float((bx * dv1 - ax * dvn) / det);
  g.iDU = Trunca(g.dudx), g.iDV = Trunca(g.dvdx);
  g.iDUDY = Trunca(g.dudy), g.iDVDY = Trunca(g.dvdy);
  return g;
}

bool PreparaTextura(GEMaterial* mat, const Gradientes& g, uint32_t nivelFiltro) {
  if (!mat || !mat->Valido()) return false;
  // The texture test mode swaps in its own texels and palette.
  GEPaleta* paleta = GetPaletaDepuracion(mat->m_pPaleta);
  const uint16_t* fila = paleta && paleta->GetNumColores() >= 256 ? paleta->GetFilaDibujo(0) : nullptr;
  if (!fila) {
    GLOG("ERR: la paleta del material no tiene una fila 0 de 256 colores\n");
    return false;
  }
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_iDU = g.iDU, e.m_iDV = g.iDV, e.m_iDUDY = g.iDUDY, e.m_iDVDY = g.iDVDY;
  e.m_uMascaraU = mat->m_uAncho;
  e.m_uMascaraV = mat->m_uAlto;
  e.m_pTexels = GetTexturaDepuracion(mat, mat->m_pTexels);
  e.m_pPaleta = fila;
  if (mat->EsEmpaquetado()) PreparaSpanEmpaquetado(nivelFiltro);
  else PreparaSpanLineal(nivelFiltro);
  return true;
}

void PreparaArista(Arista& a, const TVector2* p, uint32_t n, uint32_t desde, int32_t paso, int32_t y,
                   const Gradientes* g) {
  uint32_t ini = desde, k = desde;
  bool hallada = false;
  for (uint32_t i = 0; i < n && !hallada; ++i) {
    const uint32_t sig = paso > 0 ? (k + 1) % n : (k + n - 1) % n;
    hallada = Suelo(p[sig].y) != y;
    ini = k, k = sig;
  }
  if (!hallada) {
    // Every vertex lies on this scanline: a vertical edge through the start that never ends.
    a.fin = desde, a.yFin = INT32_MIN;
    a.x0 = p[desde].x, a.y0 = p[desde].y, a.dx = 0, a.dy = 1;
  } else {
    a.fin = k, a.yFin = Suelo(p[k].y);
    a.x0 = p[ini].x, a.y0 = p[ini].y;
    a.dx = double(p[k].x) - a.x0, a.dy = double(p[k].y) - a.y0;
  }
  a.X = a.EvaluaX(y);
  a.yX = y;
  if (!g || !g->tex) return;
  // u and v at pixel X + 1 of the scanline's lower boundary, from the start vertex.
  const uint32_t v0 = hallada ? ini : desde;
  const double ys = double(y) + 1.0 - a.y0, xs = double(a.X) + 1.0 - a.x0;
  a.u = uint32_t(Trunca(g->tex[v0].x + ys * g->dudy + xs * g->dudx));
  a.v = uint32_t(Trunca(g->tex[v0].y + ys * g->dvdy + xs * g->dvdx));
}

MuestreoMascara MuestreoMascara::Escala1(const TVector2& off) {
  MuestreoMascara m;
  m.offXi = Suelo(off.x), m.offYi = Suelo(off.y);
  return m;
}

bool MuestreoMascara::Escalado(const TVector2& off, float escala, MuestreoMascara& m) {
  if (!(escala > 0.0f) || !std::isfinite(escala)) {
    GLOG("ERR: escala de mascara no valida (%g)\n", double(escala));
    return false;
  }
  m = MuestreoMascara{};
  m.escalado = true;
  m.escala = escala;
  m.pasoF = double(65536.0f / escala);
  m.paso = Trunca(m.pasoF);
  m.offX = off.x, m.offY = off.y;
  return true;
}

uint64_t MuestreoMascara::AnchoPrueba(int32_t w) const {
  if (!escalado) return uint64_t(std::max(w, 0));
  return uint64_t(std::ceil((double(w) + 1.0) / escala)) + 1;
}

MuestreoMascara::Consulta MuestreoMascara::Llena(GEFuenteMascara* mascara, const Tramo& t) {
  GEEstadoSpan& e = g_EstadoSpan;
  int32_t fila, columna, cuenta;
  if (!escalado) {
    fila = t.y - offYi, columna = t.x - offXi, cuenta = t.n;
    e.m_iZ = 0, e.m_iDZ = 0x10000;
  } else {
    if (!filaIniciada) posFila = Trunca((double(t.y) - offY) * pasoF), filaIniciada = true;
    fila = int32_t(posFila >> 16);
    posFila += paso;
    const int64_t pos = Trunca((double(t.x) + 1.0 - offX) * pasoF);
    columna = int32_t(pos >> 16);
    e.m_iZ = int32_t(pos & 0xFFFF), e.m_iDZ = paso;
    cuenta = t.n > 0 ? int32_t(std::ceil((double(t.n) + 1.0) / escala)) + 1 : 0;
  }
  if (t.n <= 0 || cuenta <= 0 || cuenta > int32_t(kTamFilaMascara)) return Consulta::Fuera;
  if (mascara->DibujaFila(fila, columna, cuenta, g_aFilaMascara, 0) != 0) return Consulta::Vacia;
  e.m_pMascara = g_aFilaMascara;
  return Consulta::Escrita;
}

}  // namespace raster
