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

namespace {

// a + b as s + e exactly (e the rounding error of s).
inline void SumaExacta(double a, double b, double& s, double& e) {
  s = a + b;
  const double bv = s - a;
  e = (a - (s - bv)) + (b - bv);
}

// The sign (−1, 0, 1) of the exact sum of the products a[i] × b[i]: each product is split into
// its rounded value and its error (an exact two-product), and the terms are summed into a non-overlapping
// expansion whose largest component carries the sign.
int SignoSumaProductos(const double* a, const double* b, int n) {
  double h[16];
  int m = 0;
  const auto anade = [&](double t) {
    int k = 0;
    for (int i = 0; i < m; ++i) {
      double s, e;
      SumaExacta(t, h[i], s, e);
      if (e != 0.0) h[k++] = e;
      t = s;
    }
    h[k++] = t;
    m = k;
  };
  for (int i = 0; i < n; ++i) {
    // a × b = p + e exactly (Veltkamp split; the build never contracts a*b+c).
    const auto parte = [](double v, double& alto, double& bajo) {
      const double c = 134217729.0 * v;
      alto = c - (c - v);
      bajo = v - alto;
    };
    double ah, al, bh, bl;
    parte(a[i], ah, al);
    parte(b[i], bh, bl);
    const double p = a[i] * b[i];
    anade(((ah * bh - p) + ah * bl + al * bh) + al * bl);
    anade(p);
  }
  for (int i = m; i-- > 0;)
    if (h[i] != 0.0) return h[i] > 0.0 ? 1 : -1;
  return 0;
}

// The sign of (C − xa)(yb − ya) − (Y − ya)(xb − xa) in integers, when every value is a multiple
// of 2^-40 below 2^14 in magnitude (what the fillers' buffers hold); false when they are not.
bool SignoEntero(double C, double Y, double xa, double ya, double xb, double yb, int& signo) {
  constexpr double kEscala = 1099511627776.0;  // 2^40
  int64_t v[6];
  const double d[6] = {C, Y, xa, ya, xb, yb};
  for (int i = 0; i < 6; ++i) {
    if (!(std::fabs(d[i]) < 16384.0)) return false;
    const double e = d[i] * kEscala;
    if (e != std::trunc(e)) return false;
    v[i] = static_cast<int64_t>(e);
  }
  const __int128 s = static_cast<__int128>(v[0] - v[2]) * (v[5] - v[3]) - static_cast<__int128>(v[1] - v[3]) * (v[4] - v[2]);
  signo = s > 0 ? 1 : s < 0 ? -1 : 0;
  return true;
}

}  // namespace

int32_t ColumnaArista(double xa, double ya, double xb, double yb, int32_t fila) {
  const double Y = double(fila) + 1.0, dy = yb - ya;
  if (dy == 0.0 || xb == xa) return Trunca(std::ceil(std::clamp(xa, -1e9, 1e9))) - 1;
  const double x = xa + ((Y - ya) * (xb - xa)) / dy;
  if (!(std::fabs(x) < 1e9)) return Trunca(std::ceil(std::clamp(x, -1e9, 1e9))) - 1;
  double c = std::ceil(x);
  const double duda = 1e-11 * (std::fabs(xa) + std::fabs(x - xa) + 1.0);
  if (c - x > duda && x - (c - 1.0) > duda) return Trunca(c) - 1;
  // C >= x(Y) exactly when (C − xa)(yb − ya) − (Y − ya)(xb − xa) has the sign of dy or is 0:
  // C·yb − C·ya − xa·yb − Y·xb + Y·xa + ya·xb (the xa·ya terms cancel).
  const double s = dy > 0.0 ? 1.0 : -1.0;
  const auto cubre = [&](double C) {
    int signo;
    if (!SignoEntero(C, Y, xa, ya, xb, yb, signo)) {
      const double a[6] = {C, -C, -xa, -Y, Y, ya};
      const double b[6] = {yb, ya, yb, xb, xa, xb};
      signo = SignoSumaProductos(a, b, 6);
    }
    return signo * s >= 0;
  };
  if (cubre(c)) {
    while (cubre(c - 1.0)) c -= 1.0;
  } else {
    do c += 1.0;
    while (!cubre(c));
  }
  return Trunca(c) - 1;
}

Gradientes CalculaGradientes(const TVector2* p, const TVector3* tex, uint32_t n) {
  Gradientes g;
  g.tex = tex;
  const double ax = double(p[1].x) - p[0].x, ay = double(p[1].y) - p[0].y;
  const double bx = double(p[n - 1].x) - p[0].x, by = double(p[n - 1].y) - p[0].y;
  const double det = bx * ay - by * ax;
  if (det == 0.0 || !std::isfinite(det)) return g;
  const GradienteQ gu = Gradiente(ax, ay, bx, by, det, double(tex[1].x) - tex[0].x, double(tex[n - 1].x) - tex[0].x);
  const GradienteQ gv = Gradiente(ax, ay, bx, by, det, double(tex[1].y) - tex[0].y, double(tex[n - 1].y) - tex[0].y);
  g.dudx = float(gu.dx), g.dvdx = float(gv.dx);
  g.dudy = float(gu.dy), g.dvdy = float(gv.dy);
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
    const uint32_t sig = raster::Vecina(k, n, paso > 0);
    hallada = Suelo(p[sig].y) != y;
    ini = k, k = sig;
  }
  if (!hallada) {
    // Every vertex lies on this scanline: a vertical edge through the start that never ends.
    a.fin = desde, a.yFin = INT32_MIN;
    a.x0 = a.x1 = p[desde].x, a.y0 = p[desde].y, a.y1 = a.y0 + 1.0;
  } else {
    a.fin = k, a.yFin = Suelo(p[k].y);
    a.x0 = p[ini].x, a.y0 = p[ini].y;
    a.x1 = p[k].x, a.y1 = p[k].y;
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
