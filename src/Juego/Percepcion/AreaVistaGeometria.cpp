/*
 * Cuts plan polygons by boundaries and measures or judges what is left. Recorta does the cutting,
 * PiezaCuenta tells whether a piece is big enough to keep, and Arco builds boundaries from points
 * that Avanza places round an eye. A boundary value above zero means beyond, and zero counts as
 * not beyond in both Recorta and LadoDe. Calls share no state except the flag that limits the
 * warning.
 */
#include "Juego/Percepcion/AreaVistaGeometria.h"

#include <cmath>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/Sector.h"

namespace area_vista {

namespace {

// Twice the signed plan area of the sector: positive when its sides run anticlockwise.
double AreaDobleSector(const CSector& s) {
  double f = 0;
  for (uint32_t k = 0; k < s.m_nLados; ++k) {
    const TVector2 a = *s.m_pLados[k].m_pPunto1, b = *s.m_pLados[k].m_pPunto2;
    f += double(a.x) * b.y - double(b.x) * a.y;
  }
  return f;
}

}  // namespace

TVector2 Avanza(const TVector2& e, uint32_t aAngulo, float fDistancia) {
  const TVector2 d = det::heading_vector(aAngulo);
  return {e.x + d.x * fDistancia, e.y + d.y * fDistancia};
}

bool FueraDeLado(const CSector& s, const CLadoSector& lado, const TVector2& p) {
  const TVector2 a = *lado.m_pPunto1;
  // The sign of the cross product gives the side of the line, and the sector's winding decides
  // which sign is outside. A point exactly on the line is not outside.
  const double fCruz = double(lado.m_fDx) * (p.y - a.y) - double(lado.m_fDy) * (p.x - a.x);
  return AreaDobleSector(s) >= 0 ? fCruz < 0 : fCruz > 0;
}

double AreaPlana(const TPoligonoVista& p) {
  double f = 0;
  for (uint32_t k = 0; k < p.nVertices; ++k) {
    const TVector3& a = p.av[k];
    const TVector3& b = p.av[(k + 1) % p.nVertices];
    f += double(a.x) * b.y - double(b.x) * a.y;
  }
  return std::fabs(f) * 0.5;
}

bool Recorta(const TPoligonoVista& entrada, const TFronteraVista& f, bool bMas, TPoligonoVista& salida) {
  // A cut of a sector polygon adds at most one vertex per side it crosses.
  TVector3 av[2 * TPoligonoVista::MAX_VERTICES];
  uint32_t n = 0;
  const auto Dentro = [&](float v) { return bMas ? v > 0 : v <= 0; };
  for (uint32_t k = 0; k < entrada.nVertices; ++k) {
    const TVector3& a = entrada.av[k];
    const TVector3& b = entrada.av[(k + 1) % entrada.nVertices];
    const float va = f.Valor(a), vb = f.Valor(b);
    if (Dentro(va)) av[n++] = a;
    if (Dentro(va) != Dentro(vb)) {
      // One value is above zero and the other is not, so the divisor cannot be zero. With va = 3
      // and vb = -1, t is 0.75. An end lying on the boundary can yield a repeated vertex.
      const float t = va / (va - vb);
      av[n++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
  }
  if (n > TPoligonoVista::MAX_VERTICES) {
    AvisaCorteGrande();
    return false;
  }
  TPoligonoVista p;
  p.uClase = entrada.uClase;
  p.pSector = entrada.pSector;
  for (uint32_t k = 0; k < n; ++k) p.av[k] = av[k];
  p.nVertices = n < 3 ? 0 : n;
  // The result is built apart from the input, which is what lets salida be entrada.
  salida = p;
  return true;
}

int32_t LadoDe(const TPoligonoVista& p, const TFronteraVista& f) {
  uint32_t nMas = 0;
  for (uint32_t k = 0; k < p.nVertices; ++k)
    if (f.Valor(p.av[k]) > 0) ++nMas;
  // An empty polygon matches here, zero of zero, and gives 1.
  if (nMas == p.nVertices) return 1;
  return nMas == 0 ? -1 : 0;
}

void Arco(const TVector2& e, uint32_t aRumbo, uint32_t aMitad, float fRadio, TFronteraVista aCuerdas[4]) {
  // A half width of 1000 gives steps of 500 and points at +1000, +500, 0, -500 and -1000 from the
  // heading; unsigned wrap carries them past zero.
  const uint32_t aPaso = (aMitad * 2u) / 4u;
  TVector2 av[5];
  for (uint32_t k = 0; k < 5; ++k) av[k] = Avanza(e, aRumbo + aMitad - k * aPaso, fRadio);
  for (int32_t k = 0; k < 4; ++k) aCuerdas[k] = TFronteraVista::Linea(av[k], av[k + 1], e);
}

bool PiezaCuenta(const TPoligonoVista& p) {
  if (p.nVertices < 3) return false;
  uint32_t nSeparados = 0;
  for (uint32_t k = 0; k < p.nVertices; ++k) {
    const TVector3& a = p.av[(k + p.nVertices - 1) % p.nVertices];
    const TVector3& b = p.av[k];
    // Measured per axis: a step of 1.4 in both x and y does not count, though it is almost 2 long.
    if (std::fabs(b.x - a.x) > 1.5f || std::fabs(b.y - a.y) > 1.5f) ++nSeparados;
  }
  return nSeparados > 2;
}

void AvisaCorteGrande() {
  static bool bAvisado = false;
  if (bAvisado) return;
  bAvisado = true;
  GLOG("WAR: Area de vista: un corte pasa de %u vertices y no se hace\n", TPoligonoVista::MAX_VERTICES);
}

}  // namespace area_vista
