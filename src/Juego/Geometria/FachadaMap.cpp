// The facade map's life cycle, coordinates, rectangles and bands, and its saved form.
#include "Juego/Geometria/FachadaMap.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Base/Log.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Ventana.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr float kSeparacion = 12.0f;
// Widens each band on both sides, so a point moved to a widened edge stands just outside the band
// itself.
constexpr float kMargenIntervalo = 0.1f;

}  // namespace

// ---- Life cycle ----

int32_t FachadaMap::Init(const Fachada* pFachada) {
  if (!pFachada) return 1;
  // Clears the old contents first, as Libera also drops m_bValido, which NuevoRectangulo needs
  // set.
  Libera();
  m_pFachada = pFachada;
  TomaMarco();
  m_bValido = 1;
  ConstruyeContorno();
  return 0;
}

// Used after a load: only the frame is taken again, while the loaded outline, bands and rectangles
// stay as they are.
void FachadaMap::SetFachada(const Fachada* pFachada) {
  m_pFachada = pFachada;
  TomaMarco();
}

void FachadaMap::TomaMarco() {
  // These defaults stay for a facade with fewer than two vertices; a base of zero length keeps the
  // direction and normal but takes the left base point as origin.
  m_vOrigen = {0, 0, 0};
  m_vDir = {1, 0};
  m_vNormal = {0, -1};
  m_fLargo = 0;
  if (!m_pFachada || m_pFachada->GetNumVertices() < 2) return;
  TVector3 l{}, r{};
  m_pFachada->GetPuntosBase(&l, &r);
  m_vOrigen = l;
  const float dx = r.x - l.x, dy = r.y - l.y;
  m_fLargo = std::sqrt(dx * dx + dy * dy);
  if (!(m_fLargo > 0.0f)) return;
  m_vDir = {dx / m_fLargo, dy / m_fLargo};
  // The direction turned a quarter clockwise seen from above (x right, y up): a base from (0,0) to
  // (3,4) has length 5, direction (0.6, 0.8) and normal (0.8, -0.6).
  m_vNormal = {m_vDir.y, -m_vDir.x};
}

// The outline in map coordinates and its extent; false without a facade or without points.
bool FachadaMap::ConstruyeContorno() {
  m_Contorno.clear();
  // Start values beyond any vertex, so the first one sets all four limits.
  m_fMinU = m_fMinV = 3.4028235e38f;
  m_fMaxU = m_fMaxV = -3.4028235e38f;
  if (!m_pFachada || m_pFachada->GetNumVertices() < 1) return false;
  for (int32_t i = 0; i < m_pFachada->GetNumVertices(); ++i) {
    TVector2 p{0, 0};
    // The clamped projection pulls vertices that overhang the base back to its ends, so u stays
    // between 0 and m_fLargo. The frame must be set before this.
    DistanciaABase(m_pFachada->GetVertice(i), p.x, p.y);
    m_Contorno.push_back(p);
    m_fMinU = std::min(m_fMinU, p.x), m_fMaxU = std::max(m_fMaxU, p.x);
    m_fMinV = std::min(m_fMinV, p.y), m_fMaxV = std::max(m_fMaxV, p.y);
  }
  return RehaceContorno();
}

// The polygon is a copy of m_Contorno and is not saved, so it is built again after a load as well
// as on Init.
bool FachadaMap::RehaceContorno() {
  m_Poligono.Libera();
  if (m_Contorno.empty()) return false;
  if (m_Poligono.SetNumPuntos(uint32_t(m_Contorno.size())) != 0) return false;
  for (size_t i = 0; i < m_Contorno.size(); ++i) m_Poligono[uint32_t(i)] = m_Contorno[i];
  return true;
}

// Moves the pending bands and rectangles into the lists that the queries read; until then a new
// rectangle blocks nothing. Once done, further calls do nothing and units can no longer be added
// to rectangles.
int32_t FachadaMap::Compila() {
  if (m_bCompilado) return 0;
  try {
    m_Intervalos.insert(m_Intervalos.end(), m_IntervalosPendientes.begin(), m_IntervalosPendientes.end());
    for (TRectangulo& r : m_RectangulosPendientes) m_Rectangulos.push_back(std::move(r));
  } catch (const std::bad_alloc&) {
    return 1;
  }
  m_IntervalosPendientes.clear();
  m_RectangulosPendientes.clear();
  m_bCompilado = 1;
  return 0;
}

// Reads the compiled rectangles only, so it has an effect only after Compila or a load.
void FachadaMap::AvisaVentanas() const {
  auto* f = const_cast<Fachada*>(m_pFachada);
  if (!f) return;
  for (const TRectangulo& r : m_Rectangulos)
    for (CBicho* p : r.bichos) {
      // The kind must be checked before the cast, since m_pInfoEspecial is taken as a TInfoVentana
      // only for windows.
      if (!p || p->m_eTipoInfoEspecial != INFO_ESPECIAL_VENTANA || !p->m_pInfoEspecial) continue;
      auto* v = static_cast<TInfoVentana*>(p->m_pInfoEspecial);
      v->SetFachada(f);
      if (TInfoVentana* h = v->Hermana()) h->SetFachada(f);
    }
}

// Leaves m_pFachada and the frame alone; Init and SetFachada set those.
void FachadaMap::Libera() {
  m_bValido = 0;
  m_Contorno.clear();
  m_Poligono.Libera();
  m_Intervalos.clear();
  m_Rectangulos.clear();
  m_RectangulosPendientes.clear();
  m_IntervalosPendientes.clear();
  m_fMinU = m_fMinV = m_fMaxU = m_fMaxV = 0;
  m_iSiguienteId = 0;
  m_bCompilado = 0;
}

// ---- Coordinates ----

void FachadaMap::DistanciaABase(const TVector3& p, float& u, float& v) const {
  // The offset from the left base point, projected on the unit base direction, is the distance
  // along the base.
  const float t = (p.x - m_vOrigen.x) * m_vDir.x + (p.y - m_vOrigen.y) * m_vDir.y;
  // With a base 100 long, a point 20 past the right end gets u = 100 here but 120 from
  // ProyeccionLibre.
  u = std::clamp(t, 0.0f, m_fLargo);
  // Height counts from the left base point, so on a sloping base the right one has a v other than
  // 0.
  v = p.z - m_vOrigen.z;
}

void FachadaMap::ProyeccionLibre(const TVector3& p, float& u, float& v) const {
  u = (p.x - m_vOrigen.x) * m_vDir.x + (p.y - m_vOrigen.y) * m_vDir.y;
  v = p.z - m_vOrigen.z;
}

// Inverse of ProyeccionLibre for points on the face; whatever distance a point had from the face
// is lost.
void FachadaMap::AMundoEnFachada(float u, float v, TVector3& p) const {
  p = {m_vOrigen.x + u * m_vDir.x, m_vOrigen.y + u * m_vDir.y, m_vOrigen.z + v};
}

void FachadaMap::AMundo(float u, float v, TVector3& p) const {
  AMundoEnFachada(u, v, p);
  p.x += kSeparacion * m_vNormal.x;
  p.y += kSeparacion * m_vNormal.y;
}

void FachadaMap::Extension(float& fAncho, float& fAlto) const {
  // Without an outline the limits may still be the start values of ConstruyeContorno, so they are
  // not used.
  fAncho = m_Contorno.empty() ? 0.0f : std::fabs(m_fMaxU - m_fMinU);
  fAlto = m_Contorno.empty() ? 0.0f : std::fabs(m_fMaxV - m_fMinV);
}

bool FachadaMap::AjustaAIntervalo(float& u) const {
  if (!(u >= 0.0f)) return false;
  for (const TVector2& b : m_Intervalos) {
    const float lo = b.x - kMargenIntervalo, hi = b.y + kMargenIntervalo;
    if (u < lo || u > hi) continue;
    // Goes to the nearer widened edge, the upper one on a tie. For a band 10 to 20 the edges are
    // 9.9 and 20.1, so u = 14 moves to 9.9.
    u = std::fabs(u - hi) <= std::fabs(u - lo) ? hi : lo;
    return true;
  }
  return false;
}

bool FachadaMap::PuntoEnCara(const TVector3& p) const {
  if (!m_bValido || m_Contorno.empty()) return false;
  // The face's own extent, on the unclamped projection: a point beside the base is off it.
  float u, v;
  ProyeccionLibre(p, u, v);
  // Tests the outline's bounding box, not the polygon, so a point beside a sloping top can still
  // pass.
  if (u < m_fMinU || u > m_fMaxU || v < m_fMinV || v > m_fMaxV) return false;
  return !RectanguloEnPunto({u, v});
}

bool FachadaMap::LibreDeRectangulos(const TVector3& p) const {
  float u, v;
  DistanciaABase(p, u, v);
  for (const TRectangulo& r : m_Rectangulos) {
    // v1 is the upper edge and v2 the lower. Doors and low rectangles block everything below v1:
    // with v1 = 80 and v2 = 40, height 20 is taken under a door but free under a normal rectangle.
    const bool bAbierto = r.iTipo == RECT_PUERTA || r.iTipo == RECT_BAJO;
    if (u >= r.u1 && u <= r.u2 && v <= r.v1 && (bAbierto || v >= r.v2)) return false;
  }
  return true;
}

bool FachadaMap::CercaDeCima(const TVector3& p) const {
  if (m_Contorno.size() < 3) return false;
  float u, v;
  DistanciaABase(p, u, v);
  const TVector2 &l = m_Contorno[0], &r = m_Contorno[1];
  // Positive when the point lies above the base line in map coordinates, even if the base slopes:
  // for a base (0,0) to (100,0) and v = 5 it is 500.
  const float fCruz = (r.x - l.x) * (v - l.y) - (r.y - l.y) * (u - l.x);
  // Points inside the outline are on the face, not over its top, and do not count.
  if (!(fCruz > 0.0f) || m_Poligono.PuntoDentro({u, v})) return false;
  TVector2 cima{0, 0};
  if (ProyectaEnContorno(u, true, cima) < 0) return false;
  return std::fabs(v - cima.y) < 100.0f;
}

// ---- Rectangles and bands ----

int32_t FachadaMap::NuevoRectangulo(int32_t iTipo, const TVector3& a, const TVector3& b) {
  // Returns the new rectangle's id, or -1 when it is refused.
  if (!m_bValido) return -1;
  TRectangulo r;
  r.iId = m_iSiguienteId;
  r.iTipo = iTipo;
  DistanciaABase(a, r.u1, r.v1);
  DistanciaABase(b, r.u2, r.v2);
  // Doors and low rectangles also reserve a band along the base, so they must have width and not
  // meet another band; normal ones skip the test.
  if (iTipo != RECT_NORMAL && SolapaIntervalo(r)) return -1;
  try {
    if (iTipo != RECT_NORMAL) m_IntervalosPendientes.push_back({r.u1, r.u2});
    m_RectangulosPendientes.push_back(std::move(r));
  } catch (const std::bad_alloc&) {
    return -1;
  }
  // The id advances only on success, so a refused rectangle uses up no number.
  return m_iSiguienteId++;
}

int32_t FachadaMap::AnadeRectangulo(const TVector3& a, const TVector3& b) { return NuevoRectangulo(RECT_NORMAL, a, b); }
int32_t FachadaMap::AnadeRectanguloBajo(const TVector3& a, const TVector3& b) { return NuevoRectangulo(RECT_BAJO, a, b); }
int32_t FachadaMap::AnadeRectanguloPuerta(const TVector3& a, const TVector3& b) {
  return NuevoRectangulo(RECT_PUERTA, a, b);
}

bool FachadaMap::SolapaIntervalo(const TRectangulo& r) const {
  // No width counts as an overlap. This also refuses a rectangle lying wholly past one end of the
  // base, whose two sides are clamped to the same u.
  if (r.u1 >= r.u2) return true;
  // Both ends are included, so bands may not even touch: after 10 to 20, a band 20 to 30 is
  // refused.
  const auto dentro = [](float u, const TVector2& b) { return u >= b.x && u <= b.y; };
  for (const TVector2& b : m_IntervalosPendientes)
    if (dentro(r.u1, b) || dentro(r.u2, b)) return true;
  return false;
}

bool FachadaMap::AnadeBichoARectangulo(int32_t iRect, CBicho* pBicho) {
  // Rectangles are looked up in the pending list, which Compila empties.
  if (m_bCompilado) return false;
  for (TRectangulo& r : m_RectangulosPendientes)
    if (r.iId == iRect) {
      try {
        r.bichos.push_back(pBicho);
      } catch (const std::bad_alloc&) {
        return false;
      }
      return true;
    }
  return false;
}

bool FachadaMap::AnadeBichosARectangulo(int32_t iRect, const std::vector<CBicho*>& bichos) {
  if (m_bCompilado) return false;
  for (TRectangulo& r : m_RectangulosPendientes)
    if (r.iId == iRect) {
      for (CBicho* p : bichos)
        if (!AnadeBichoARectangulo(iRect, p)) {
          // One failed addition empties the rectangle's whole list, including units put there
          // earlier.
          r.bichos.clear();
          return false;
        }
      return true;
    }
  return false;
}

// ---- Saved form ----

namespace {

// A count checked against the bytes left (each item takes at least `nMinimo` bytes).
bool Cuenta(bool bGraba, int32_t& n, size_t nMinimo, CStreamGrabacarga* pStream) {
  if (GrabaCargaCampo(pStream, bGraba, &n, 4) != 0) return false;
  if (bGraba) return true;
  // The limit is checked before anything is allocated: with 280 bytes left and 28 per item, 10
  // items pass and 11 do not.
  if (n < 0 || static_cast<size_t>(n) > pStream->DameRestantes() / nMinimo) {
    GLOG("ERR: Mapa de fachada: cuenta %d mayor que los datos que quedan\n", n);
    return false;
  }
  return true;
}

bool Floats(bool bGraba, float* p, int32_t n, CStreamGrabacarga* pStream) {
  return GrabaCargaCampo(pStream, bGraba, p, size_t(n) * 4) == 0;
}

// A list of (u, v) pairs: its count, a presence word, the pairs.
bool Pares(bool bGraba, std::vector<TVector2>& l, CStreamGrabacarga* pStream) {
  int32_t n = static_cast<int32_t>(l.size());
  int32_t bPresente = n > 0;
  if (!Cuenta(bGraba, n, 8, pStream) || GrabaCargaCampo(pStream, bGraba, &bPresente, 4) != 0) return false;
  // A presence word of 0 gives an empty list whatever the count says.
  if (!bGraba) l.assign(bPresente ? static_cast<size_t>(n) : 0u, TVector2{0, 0});
  for (TVector2& p : l)
    if (!Floats(bGraba, &p.x, 1, pStream) || !Floats(bGraba, &p.y, 1, pStream)) return false;
  return true;
}

}  // namespace

// One routine for both directions, so the order of the calls is the saved format. The pending
// lists are not written, and after a load the frame is missing until SetFachada is called.
int32_t FachadaMap::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  const auto falla = [this]() {
    Libera();
    return 1;
  };
  if (!bGraba) Libera();
  if (GrabaCargaCampo(pStream, bGraba, &m_bValido, 1) != 0) return falla();
  if (!m_bValido) return 0;
  float ext[4] = {m_fMinU, m_fMinV, m_fMaxU, m_fMaxV};
  if (!Floats(bGraba, ext, 4, pStream)) return falla();
  m_fMinU = ext[0], m_fMinV = ext[1], m_fMaxU = ext[2], m_fMaxV = ext[3];
  if (!Pares(bGraba, m_Contorno, pStream) || !Pares(bGraba, m_Intervalos, pStream)) return falla();
  int32_t nRect = static_cast<int32_t>(m_Rectangulos.size());
  int32_t bPresente = nRect > 0;
  // 28 bytes is a rectangle without units: id, kind, four floats and the unit count.
  if (!Cuenta(bGraba, nRect, 28, pStream) || GrabaCargaCampo(pStream, bGraba, &bPresente, 4) != 0) return falla();
  if (!bGraba) m_Rectangulos.assign(bPresente ? static_cast<size_t>(nRect) : 0u, TRectangulo{});
  for (TRectangulo& r : m_Rectangulos) {
    if (GrabaCargaCampo(pStream, bGraba, &r.iId, 4) != 0 || GrabaCargaCampo(pStream, bGraba, &r.iTipo, 4) != 0)
      return falla();
    if (r.iTipo < RECT_PUERTA || r.iTipo > RECT_BAJO) {
      GLOG("ERR: Mapa de fachada: rectangulo %d de tipo %d desconocido\n", r.iId, r.iTipo);
      return falla();
    }
    float c[4] = {r.u1, r.v1, r.u2, r.v2};
    if (!Floats(bGraba, c, 4, pStream)) return falla();
    r.u1 = c[0], r.v1 = c[1], r.u2 = c[2], r.v2 = c[3];
    int32_t nBichos = static_cast<int32_t>(r.bichos.size());
    if (!Cuenta(bGraba, nBichos, 4, pStream)) return falla();
    if (!bGraba) r.bichos.assign(static_cast<size_t>(nBichos), nullptr);
    for (CBicho*& p : r.bichos)
      if (GrabaCargaBicho(bGraba, &p, pStream) != 0) return falla();
  }
  if (GrabaCargaCampo(pStream, bGraba, &m_bCompilado, 1) != 0 ||
      GrabaCargaCampo(pStream, bGraba, &m_iSiguienteId, 4) != 0)
    return falla();
  // An empty outline is allowed, but RehaceContorno returns false for one, hence the test before
  // the call.
  if (!bGraba && !m_Contorno.empty() && !RehaceContorno()) return falla();
  return 0;
}
