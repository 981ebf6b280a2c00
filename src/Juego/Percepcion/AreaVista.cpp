// The view area: binding, the walk over the sectors the view triangle reaches, the sector
// polygons and the distance bands. The cuts by shadows are in AreaVistaSombras.cpp.
#include "Juego/Percepcion/AreaVista.h"

#include <cmath>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/AreaVistaGeometria.h"
#include "Juego/Percepcion/VistaTriangular.h"

using namespace area_vista;

// The view shape: the triangle, or the box round the eye when the half amplitude reaches 90
// degrees (its far corners would then lie behind the eye).
struct CAreaVista::TTriangulo {
  TFronteraVista aLineas[4];
  int32_t nLineas = 0;
  // True only when both ends lie beyond the same line. A segment passing outside a corner, with
  // its ends beyond different lines, is kept; the exact cut comes later in PoligonosDeSectores.
  bool Fuera(const TVector2& a, const TVector2& b) const {
    for (int32_t i = 0; i < nLineas; ++i)
      if (aLineas[i].Valor({a.x, a.y, 0}) > 0 && aLineas[i].Valor({b.x, b.y, 0}) > 0) return true;
    return false;
  }
};

namespace {

// A full turn is the whole 32-bit range, so heading sums wrap by themselves and a quarter turn is
// 0x40000000.
constexpr uint32_t kNoventaGrados = 0x40000000u;

}  // namespace

// The coefficients are not normalised: the value is the distance to the line times the length of
// p1-p2, so its sign matters more than its size. For (0,0)-(10,0) with interior (5,5) the first
// form gives 50, so the line is turned round and the interior becomes negative.
TFronteraVista TFronteraVista::Linea(const TVector2& p1, const TVector2& p2, const TVector2& interior) {
  TFronteraVista f;
  f.a = -(p2.y - p1.y);
  f.b = p2.x - p1.x;
  f.d = -(f.a * p1.x + f.b * p1.y);
  if (f.Valor({interior.x, interior.y, 0}) > 0) f = Opuesta(f);
  return f;
}

CAreaVista::CAreaVista() {
  m_Sombras.Init(CAPACIDAD_INICIAL, CRECIMIENTO);
  m_Visitados.Init(CAPACIDAD_INICIAL, CRECIMIENTO);
  m_Poligonos.Init(CAPACIDAD_INICIAL, CRECIMIENTO);
  m_SombrasEscalon.Init(CAPACIDAD_INICIAL, CRECIMIENTO);
}

void CAreaVista::Libera() {
  if (!m_bLigada) return;
  m_Sombras.Libera();
  m_Visitados.Libera();
  m_Poligonos.Libera();
  m_SombrasEscalon.Libera();
  m_bLigada = 0;
  m_pVista = nullptr;
  m_pMapa = nullptr;
}

// An earlier binding is released first, so a failed call leaves the area unbound rather than on
// its old sight.
int32_t CAreaVista::Liga(Vista* pVista) {
  Libera();
  if (!pVista || pVista->m_iTipo != 1) return 1;
  m_pVista = pVista;
  const bool bBien = m_Sombras.Init(CAPACIDAD_LIGADA, CRECIMIENTO) && m_Visitados.Init(CAPACIDAD_LIGADA, CRECIMIENTO) &&
                     m_Poligonos.Init(CAPACIDAD_LIGADA, CRECIMIENTO) &&
                     m_SombrasEscalon.Init(CAPACIDAD_LIGADA, CRECIMIENTO);
  if (!bBien) {
    m_pVista = nullptr;
    return 1;
  }
  m_bLigada = 1;
  return 0;
}

void CAreaVista::Vacia() {
  while (m_Sombras.Num()) m_Sombras.Borra(m_Sombras.Num() - 1);
  while (m_Visitados.Num()) m_Visitados.Borra(m_Visitados.Num() - 1);
  while (m_Poligonos.Num()) m_Poligonos.Borra(m_Poligonos.Num() - 1);
  while (m_SombrasEscalon.Num()) m_SombrasEscalon.Borra(m_SombrasEscalon.Num() - 1);
}

bool CAreaVista::Anade(const TPoligonoVista& p) {
  if (m_Poligonos.Num() >= MAX_POLIGONOS) {
    if (!(m_bAvisado & 1)) GLOG("WAR: Area de vista: mas de %d poligonos, se ignoran los demas\n", MAX_POLIGONOS);
    m_bAvisado |= 1;
    return false;
  }
  const int32_t i = m_Poligonos.Anade();
  if (i < 0) return false;
  m_Poligonos[i] = p;
  return true;
}

double CAreaVista::AreaClase(uint32_t uClase) const {
  double fArea = 0;
  for (int32_t i = 0; i < m_Poligonos.Num(); ++i)
    if (!m_Poligonos[i].EsVacio() && m_Poligonos[i].uClase == uClase) fArea += AreaPlana(m_Poligonos[i]);
  return fArea;
}

void CAreaVista::Calcula() {
  auto* pVista = dynamic_cast<VistaTriangular*>(m_pVista);
  // Leaving here keeps the polygons of the previous computation; the range test further down comes
  // after Vacia and leaves the area empty.
  if (!m_bLigada || !pVista || !pVista->EstaActiva()) return;
  TOjoVista ojo;
  pVista->GetOjo(ojo);
  m_pMapa = ojo.pSector ? ojo.pSector->m_pMapa : nullptr;
  Vacia();
  // A sight without range (looking straight up) covers nothing.
  if (!ojo.pSector || !(pVista->GetRangoHorizontal() > 0)) return;
  const uint32_t aRumbo = ojo.aAngulo + pVista->GetAnguloCabeza();
  m_aRumbo = aRumbo;
  const uint32_t aMitad = pVista->GetAmplitud() >> 1;
  const float fRango = pVista->GetRangoHorizontal();
  const TVector2 e = {ojo.vPos.x, ojo.vPos.y};
  TTriangulo t;
  if (aMitad >= kNoventaGrados) {
    const TVector2 aEsquinas[4] = {{e.x - fRango, e.y - fRango}, {e.x + fRango, e.y - fRango},
                                   {e.x + fRango, e.y + fRango}, {e.x - fRango, e.y + fRango}};
    for (int32_t i = 0; i < 4; ++i) t.aLineas[i] = TFronteraVista::Linea(aEsquinas[i], aEsquinas[(i + 1) % 4], e);
    t.nLineas = 4;
  } else {
    // The far corners are pushed out so that the chord between them lies exactly fRango ahead of
    // the eye: range 10 with a half amplitude of 60 degrees puts them at 10 / 0.5 = 20. The
    // divisor nears 0 towards 90 degrees, which the box case keeps away.
    const float fD = float(double(fRango) / det::cos(det::radians_from_angle(aMitad)));
    const TVector2 c1 = Avanza(e, aRumbo + aMitad, fD), c2 = Avanza(e, aRumbo - aMitad, fD);
    const TVector2 centro = {(e.x + c1.x + c2.x) / 3, (e.y + c1.y + c2.y) / 3};
    t.aLineas[0] = TFronteraVista::Linea(c1, c2, centro);
    t.aLineas[1] = TFronteraVista::Linea(e, c1, centro);
    t.aLineas[2] = TFronteraVista::Linea(e, c2, centro);
    t.nLineas = 3;
  }
  // The order matters: the walk finds the sectors and casts the shadows, the visited sectors
  // become class 2 polygons, the shadows are cut from them, and the bands relabel what is left.
  RecorreSectores(ojo, t);
  PoligonosDeSectores(t);
  RestaSombras();
  RestaEscalones();
  ClasificaBandas(ojo, aRumbo, aMitad);
}

// With bAnade 0 the sector is marked but not listed, so the walk neither continues through it nor
// paints it; occluders are visited this way.
void CAreaVista::Visita(CSector* pSector, bool bAnade) {
  pSector->MarcaVisitado();
  if (!bAnade) return;
  const int32_t i = m_Visitados.Anade();
  if (i < 0) return;
  m_Visitados[i].pSector = pSector;
  m_Visitados[i].bNoVistas = pSector->DibujaVistas() ? 0 : 1;
}

void CAreaVista::RecorreSectores(const TOjoVista& ojo, const TTriangulo& t) {
  if (ojo.pSector->EsOclusor()) return;
  NuevaPasadaSectores(ojo.pSector->m_pMapa);
  Visita(ojo.pSector, true);
  // m_Visitados is both result and queue: RecorreLado appends to it, so Num() must be read again
  // on each turn. The loop ends because a marked sector is not listed twice.
  for (int32_t i = 0; i < m_Visitados.Num(); ++i) {
    CSector& s = *m_Visitados[i].pSector;
    for (uint32_t k = 0; k < s.m_nLados; ++k) RecorreLado(ojo, t, s, s.m_pLados[k]);
  }
}

void CAreaVista::RecorreLado(const TOjoVista& ojo, const TTriangulo& t, CSector& s, CLadoSector& lado) {
  if (t.Fuera(*lado.m_pPunto1, *lado.m_pPunto2)) return;
  CSector* pVecino = lado.m_pVecino;
  if (!pVecino) {
    if (s.m_uFlags & 0x8u) BuscaTrasBorde(s, lado);
    return;
  }
  if (pVecino->EsOclusor()) {
    // An occluder touched by several sides casts its shadow once.
    if (pVecino->Visitado()) return;
    Visita(pVecino, false);
    SombraOclusor(ojo, *pVecino);
    return;
  }
  if (!pVecino->Visitado()) Visita(pVecino, true);
  // The step is tested even when the neighbour was already visited, since each shared side can
  // hide ground of its own. Only a side with the eye on its inner side counts.
  if (!FueraDeLado(s, lado, {ojo.vPos.x, ojo.vPos.y})) SombraEscalon(ojo, s, lado);
}

// A border side of a sector so flagged may lie against sectors it is not linked to: ten points
// just across it find them.
void CAreaVista::BuscaTrasBorde(CSector& s, const CLadoSector& lado) {
  const TVector2 a = *lado.m_pPunto1, b = *lado.m_pPunto2;
  const float fLargo = std::sqrt(lado.m_fDx * lado.m_fDx + lado.m_fDy * lado.m_fDy);
  if (fLargo <= 0) return;
  // Across, away from the sector's inside.
  TVector2 n = {lado.m_fDy / fLargo * 0.1f, -lado.m_fDx / fLargo * 0.1f};
  // The midpoint moved 0.1 across tells whether the normal points outwards; if it still falls
  // inside, the normal is reversed.
  if (!FueraDeLado(s, lado, {a.x + (b.x - a.x) * 0.5f + n.x, a.y + (b.y - a.y) * 0.5f + n.y})) n = {-n.x, -n.y};
  for (int32_t k = 0; k < 10; ++k) {
    const float f = float(k) * 0.1f;
    // The height follows the side, so the lookup can tell apart sectors at different levels:
    // heights 2 and 4 give 3 at k = 5.
    const float z = lado.m_fAltura1 + (lado.m_fAltura2 - lado.m_fAltura1) * f;
    CSector* pOtro = s.m_pMapa->GetSector(a.x + (b.x - a.x) * f + n.x, a.y + (b.y - a.y) * f + n.y, z);
    if (pOtro && !pOtro->Visitado()) Visita(pOtro, true);
  }
}

void CAreaVista::PoligonosDeSectores(const TTriangulo& t) {
  for (int32_t i = 0; i < m_Visitados.Num(); ++i) {
    // Such a sector is not painted, but the walk has still gone on through it to its neighbours.
    if (m_Visitados[i].bNoVistas) continue;
    CSector& s = *m_Visitados[i].pSector;
    if (s.m_nLados > TPoligonoVista::MAX_VERTICES) {
      if (!(m_bAvisado & 2)) GLOG("WAR: Area de vista: sector de %u lados, no se pinta\n", s.m_nLados);
      m_bAvisado |= 2;
      continue;
    }
    TPoligonoVista p;
    p.uClase = 2;
    p.pSector = &s;
    for (uint32_t k = 0; k < s.m_nLados; ++k) {
      const TVector2 v = *s.m_pLados[k].m_pPunto1;
      p.av[p.nVertices++] = {v.x, v.y, s.GetAltura(v.x, v.y)};
    }
    // Cutting by each line in turn leaves the part inside the whole shape; p is both input and
    // output.
    for (int32_t k = 0; k < t.nLineas && !p.EsVacio(); ++k) Recorta(p, t.aLineas[k], false, p);
    if (!p.EsVacio()) Anade(p);
  }
}

// The bands are made from the widest range to the narrowest, each call taking up the class left by
// the one before. At night 2 becomes 3 within the effective range, 3 becomes 4 within the night
// range or 0 beyond it, and 4 becomes 2 within the near range or 1 beyond it. Classes 3 and 4 are
// only steps on the way; with 0 in place of 4, the last call would also take the lit-only pieces.
void CAreaVista::ClasificaBandas(const TOjoVista& ojo, uint32_t aRumbo, uint32_t aMitad) {
  auto* pVista = static_cast<VistaTriangular*>(m_pVista);
  const TVector2 e = {ojo.vPos.x, ojo.vPos.y};
  const bool bFijo = pVista->GetRangoFijo();
  TFronteraVista efectivo[4], noche[4], cerca[4];
  Arco(e, aRumbo, aMitad, pVista->GetRangoHorizontal(), efectivo);
  Arco(e, aRumbo, aMitad, pVista->GetRangoNocturno(), noche);
  Arco(e, aRumbo, aMitad, pVista->GetRangoAgachado(), cerca);
  constexpr int32_t kNinguna = -1;
  if (!pVista->EsNocturna()) {
    if (bFijo) {
      Clasifica(efectivo, 2, 2, kNinguna);
      return;
    }
    Clasifica(efectivo, 2, 0, kNinguna);
    Clasifica(cerca, 0, 2, 1);
    return;
  }
  Clasifica(efectivo, 2, 3, kNinguna);
  if (bFijo) {
    Clasifica(noche, 3, 2, 0);
    return;
  }
  Clasifica(noche, 3, 4, 0);
  Clasifica(cerca, 4, 2, 1);
}

// Inside means inside all four chords: the first moves polygons from uPrimera to uDentro, and the
// later ones test uDentro again, so a piece beyond any chord still falls to iFuera. A negative
// iFuera discards it.
void CAreaVista::Clasifica(const TFronteraVista aCuerdas[4], uint32_t uPrimera, uint32_t uDentro, int32_t iFuera) {
  for (int32_t c = 0; c < 4; ++c) {
    const TFronteraVista& cuerda = aCuerdas[c];
    // The count is fixed before the loop, so outside pieces appended during this chord are not
    // gone through again for it.
    for (int32_t i = 0, n = m_Poligonos.Num(); i < n; ++i) {
      TPoligonoVista& p = m_Poligonos[i];
      if (p.EsVacio() || (p.uClase != uPrimera && p.uClase != uDentro)) continue;
      const int32_t iLado = LadoDe(p, cuerda);
      if (iLado > 0) {
        // A dropped polygon stays in the list as a void one, which keeps the indices steady;
        // readers must skip it with EsVacio.
        if (iFuera < 0) p.nVertices = 0;
        else p.uClase = uint32_t(iFuera);
        continue;
      }
      if (iLado < 0) {
        p.uClase = uDentro;
        continue;
      }
      TPoligonoVista dentro, fuera;
      // Both pieces are cut before the element is overwritten, because p refers to it. If either
      // cut fails, the polygon stays whole with its present class.
      if (!Recorta(p, cuerda, false, dentro) || !Recorta(p, cuerda, true, fuera)) continue;
      dentro.uClase = uDentro;
      fuera.uClase = iFuera < 0 ? 0 : uint32_t(iFuera);
      m_Poligonos[i] = dentro;
      if (iFuera >= 0 && !fuera.EsVacio()) Anade(fuera);
    }
  }
}
