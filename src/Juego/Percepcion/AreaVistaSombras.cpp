// The view area's shadows: what occluding sectors and steps hide, and their removal from the
// polygons.
#include <algorithm>
#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/AreaVista.h"
#include "Juego/Percepcion/AreaVistaGeometria.h"
#include "Juego/Unidades/FamiliasBase.h"

using namespace area_vista;

namespace {

// Sizes abCara in SombraOclusor; an occluder with more sides casts no shadow.
constexpr uint32_t kMaxLadosOclusor = 31;
constexpr float kEscalonMinimo = 10.0f, kBajadaOjo = 50.0f;

TVector2 PlantaDe(const TVector3& v) { return {v.x, v.y}; }

// The line through the two points whose positive side is the one holding `hacia`.
TFronteraVista LineaHacia(const TVector2& p1, const TVector2& p2, const TVector2& hacia) {
  // Linea is negative on the side of its third point, so negating it makes that side positive.
  return Opuesta(TFronteraVista::Linea(p1, p2, hacia));
}

// The surface z = a x + b y + c through three points, as a boundary positive under it. False
// when the points stand on one plan line.
bool Superficie(const TVector3& p, const TVector3& q, const TVector3& r, TFronteraVista& f) {
  const double ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z;
  const double vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
  // The normal of the plane, by cross product. Points (0,0,0), (1,0,1) and (0,1,0) give (-1, 0,
  // 1), so a = 1, b = 0, c = 0: the surface z = x. An nz near zero means a vertical plane, which
  // has no z for a given x and y.
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  if (std::fabs(nz) < 1e-6) return false;
  const double a = -nx / nz, b = -ny / nz;
  const double c = p.z - a * p.x - b * p.y;
  f = {float(a), float(b), -1.0f, float(c)};
  return true;
}

}  // namespace

// Finds the two corners where the sides facing the eye start and end. The shadow is then the
// region beyond the chord between them and between the two sight lines through them.
void CAreaVista::SombraOclusor(const TOjoVista& ojo, const CSector& s) {
  const uint32_t n = s.m_nLados;
  if (n > kMaxLadosOclusor || n < 3) return;
  const TVector2 e = PlantaDe(ojo.vPos);
  bool abCara[kMaxLadosOclusor];
  for (uint32_t k = 0; k < n; ++k) abCara[k] = FueraDeLado(s, s.m_pLados[k], e);
  const TVector2* p1 = nullptr;
  const TVector2* p2 = nullptr;
  for (uint32_t k = 0; k < n; ++k) {
    // The index wraps so that a run of facing sides may span the end of the list. If sides 3 and 0
    // of four face the eye, p2 is the start of side 1 and p1 the start of side 3.
    const bool bAntes = abCara[(k + n - 1) % n];
    if (!p1 && abCara[k] && !bAntes) p1 = s.m_pLados[k].m_pPunto1;
    if (!p2 && !abCara[k] && bAntes) p2 = s.m_pLados[k].m_pPunto1;
  }
  const int32_t i = m_Sombras.Anade();
  if (i < 0) return;
  TSombraVista& sombra = m_Sombras[i];
  sombra = TSombraVista{};
  // No change between facing and not facing, as with an eye inside the sector: the entry stays as
  // just reset.
  if (!p1 || !p2) return;
  sombra.aLineas[0] = TFronteraVista::Linea(*p1, *p2, e);
  sombra.aLineas[1] = LineaHacia(e, *p1, *p2);
  sombra.aLineas[2] = LineaHacia(e, *p2, *p1);
  sombra.nLineas = 3;
  // An eye on the chord's line has no beyond to hide.
  sombra.bValida = sombra.aLineas[0].Valor(ojo.vPos) < 0 ? 1 : 0;
}

// Records the ground hidden by a height step across one side. The side must have a neighbour.
void CAreaVista::SombraEscalon(const TOjoVista& ojo, CSector& s, const CLadoSector& lado) {
  CSector* pLejano = lado.m_pVecino;
  if (s.EsOclusor() || pLejano->EsOclusor()) return;
  const TVector2 a = *lado.m_pPunto1, b = *lado.m_pPunto2;
  const float fCercaA = s.GetAltura(a.x, a.y), fCercaB = s.GetAltura(b.x, b.y);
  const float fLejosA = pLejano->GetAltura(a.x, a.y), fLejosB = pLejano->GetAltura(b.x, b.y);
  // Rises and drops both count: near floors at 0 with far ones at 12 and 5 differ by 12 and pass,
  // while a difference of exactly 10 does not.
  if (std::fabs(std::max(fLejosA, fLejosB) - std::min(fCercaA, fCercaB)) <= kEscalonMinimo) return;
  const TVector2 e = PlantaDe(ojo.vPos);
  TSombraEscalon sombra;
  sombra.pSectorCercano = &s;
  sombra.pSectorLejano = pLejano;
  sombra.aLineas[0] = TFronteraVista::Linea(a, b, e);
  sombra.aLineas[1] = LineaHacia(e, a, b);
  sombra.aLineas[2] = LineaHacia(e, b, a);
  const TVector2 rumbo = det::heading_vector(m_aRumbo);
  // A corner behind the eye, by the dot product with the heading, gets no sight line in
  // RestaEscalones; with both behind there is no shadow.
  sombra.abCaraCuenta[0] = (a.x - e.x) * rumbo.x + (a.y - e.y) * rumbo.y >= 0 ? 1 : 0;
  sombra.abCaraCuenta[1] = (b.x - e.x) * rumbo.x + (b.y - e.y) * rumbo.y >= 0 ? 1 : 0;
  if (!sombra.abCaraCuenta[0] && !sombra.abCaraCuenta[1]) return;
  // Eye and edge drop by the same amount, so the whole sight plane sinks by 50 and ground less
  // than 50 under the true line of sight stays visible.
  const TVector3 ojoBajo = {e.x, e.y, ojo.vPos.z - kBajadaOjo};
  const TVector3 bordeA = {a.x, a.y, std::max(fCercaA, fLejosA) - kBajadaOjo};
  const TVector3 bordeB = {b.x, b.y, std::max(fCercaB, fLejosB) - kBajadaOjo};
  if (!Superficie(ojoBajo, bordeA, bordeB, sombra.superficie)) return;
  const int32_t i = m_SombrasEscalon.Anade();
  if (i >= 0) m_SombrasEscalon[i] = sombra;
}

void CAreaVista::RestaSombras() {
  for (int32_t k = 0; k < m_Sombras.Num(); ++k) {
    const TSombraVista sombra = m_Sombras[k];
    if (!sombra.bValida) continue;
    // The count is taken before the loop because RestaRegion appends pieces. Those already lie
    // outside this shadow, but the next shadow must cut them too.
    for (int32_t i = 0, n = m_Poligonos.Num(); i < n; ++i) RestaRegion(i, sombra.aLineas, int32_t(sombra.nLineas), false);
  }
}

void CAreaVista::RestaEscalones() {
  for (int32_t k = 0; k < m_SombrasEscalon.Num(); ++k) {
    const TSombraEscalon sombra = m_SombrasEscalon[k];
    TFronteraVista aFronteras[4];
    int32_t n = 0;
    aFronteras[n++] = sombra.aLineas[0];
    for (int32_t c = 0; c < 2; ++c)
      if (sombra.abCaraCuenta[c]) aFronteras[n++] = sombra.aLineas[1 + c];
    aFronteras[n++] = sombra.superficie;
    for (int32_t i = 0, nPol = m_Poligonos.Num(); i < nPol; ++i) {
      const CSector* pSector = m_Poligonos[i].pSector;
      if (pSector == sombra.pSectorCercano) continue;
      // The far sector borders the step, so whatever its polygon has on the eye's side of the edge
      // is dropped instead of kept as a piece.
      RestaRegion(i, aFronteras, n, pSector == sombra.pSectorLejano);
    }
  }
}

// Subtracts the region beyond all the boundaries, at most four as aPiezas holds one piece for
// each. Every cut sets aside the part not beyond and passes on the rest; what remains last is
// hidden. For a region x > 4 and y > 6, a square from 0 to 10 leaves the strip x <= 4, then the
// part x > 4 with y <= 6.
void CAreaVista::RestaRegion(int32_t i, const TFronteraVista* pFronteras, int32_t nFronteras, bool bSaltaPrimera) {
  if (m_Poligonos[i].EsVacio()) return;
  TPoligonoVista resto = m_Poligonos[i];
  TPoligonoVista aPiezas[4];
  int32_t nPiezas = 0;
  for (int32_t k = 0; k < nFronteras && !resto.EsVacio(); ++k) {
    TPoligonoVista pieza;
    // The kept side is cut first, since the second call overwrites resto. If either cut fails the
    // stored polygon is still untouched and stays whole.
    if (!Recorta(resto, pFronteras[k], false, pieza) || !Recorta(resto, pFronteras[k], true, resto)) return;
    if (!(k == 0 && bSaltaPrimera) && PiezaCuenta(pieza)) aPiezas[nPiezas++] = pieza;
  }
  if (nPiezas == 0) {
    // Emptied in place, not removed, so the indices the callers are looping over keep their
    // meaning.
    m_Poligonos[i].nVertices = 0;
    return;
  }
  m_Poligonos[i] = aPiezas[0];
  for (int32_t k = 1; k < nPiezas; ++k) Anade(aPiezas[k]);
}
