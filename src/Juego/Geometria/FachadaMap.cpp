#include "Juego/Geometria/FachadaMap.h"

#include <cmath>

#include "Base/Log.h"
#include "Juego/Geometria/Fachada.h"
#include "Utils/GrabaCarga.h"

int32_t FachadaMap::Init(const Fachada& f) {
  Libera();
  m_pFachada = &f;
  if (f.GetNumVertices() < 4) return 1;
  TVector3 l, r;
  f.GetPuntosBase(&l, &r);
  const float dx = r.x - l.x, dy = r.y - l.y;
  const float L = std::sqrt(dx * dx + dy * dy);
  if (L <= 0.0f) return 1;
  m_vOrigen = l;
  m_vDir = {dx / L, dy / L};
  m_vNormal = f.GetNormalFuera2D();
  m_fMinU = m_fMinV = 0.0f;
  m_fMaxU = L;
  m_fMaxV = 0.0f;
  for (int32_t i = 0; i < f.GetNumVertices(); ++i) {
    float u, v;
    DistanciaABase(f.GetVertice(i), u, v);
    m_Contorno.push_back({u, v});
    if (v > m_fMaxV) m_fMaxV = v;
  }
  m_bValido = 1;
  return 0;
}

void FachadaMap::Libera() {
  m_bValido = 0;
  m_Contorno.clear();
  m_Bandas.clear();
  m_Rectangulos.clear();
  m_iSiguienteId = 0;
  m_bFlag = 0;
}

void FachadaMap::DistanciaABase(const TVector3& p, float& u, float& v) const {
  u = (p.x - m_vOrigen.x) * m_vDir.x + (p.y - m_vOrigen.y) * m_vDir.y;
  v = p.z - m_vOrigen.z;
}

void FachadaMap::AMundoEnFachada(float u, float v, TVector3& p) const {
  p = {m_vOrigen.x + u * m_vDir.x, m_vOrigen.y + u * m_vDir.y, m_vOrigen.z + v};
}

void FachadaMap::AMundo(float u, float v, TVector3& p) const {
  AMundoEnFachada(u, v, p);
  p.x += 12.0f * m_vNormal.x;
  p.y += 12.0f * m_vNormal.y;
}

bool FachadaMap::AjustaAIntervalo(float& u) const {
  for (const TVector2& b : m_Bandas)
    if (u > b.x - 0.1f && u < b.y + 0.1f) {
      u = (u - b.x < b.y - u) ? b.x - 0.1f : b.y + 0.1f;
      return true;
    }
  return false;
}

bool FachadaMap::PuntoEnCara(const TVector3& p) const {
  if (!m_bValido) return false;
  float u, v;
  DistanciaABase(p, u, v);
  if (u < m_fMinU || u > m_fMaxU || v < m_fMinV || v > m_fMaxV) return false;
  for (const TRectangulo& r : m_Rectangulos)
    if (u >= r.u1 && u <= r.u2 && v <= r.v1 && v >= r.v2) return false;
  return true;
}

int32_t FachadaMap::NuevoRectangulo(int32_t iTipo, const TVector3& a, const TVector3& b) {
  if (!m_bValido) return -1;
  TRectangulo r;
  r.iId = m_iSiguienteId++;
  r.iTipo = iTipo;
  DistanciaABase(a, r.u1, r.v1);
  DistanciaABase(b, r.u2, r.v2);
  m_Rectangulos.push_back(r);
  return r.iId;
}

int32_t FachadaMap::AnadeRectangulo(const TVector3& a, const TVector3& b) { return NuevoRectangulo(RECT_NORMAL, a, b); }
int32_t FachadaMap::AnadeRectanguloBajo(const TVector3& a, const TVector3& b) { return NuevoRectangulo(RECT_BAJO, a, b); }
int32_t FachadaMap::AnadeRectanguloPuerta(const TVector3& a, const TVector3& b) {
  return NuevoRectangulo(RECT_PUERTA, a, b);
}

void FachadaMap::AnadeBichoARectangulo(int32_t iRect, CBicho* pBicho) {
  for (TRectangulo& r : m_Rectangulos)
    if (r.iId == iRect && pBicho) r.bichos.push_back(pBicho);
}

void FachadaMap::AnadeBichosARectangulo(int32_t iRect, const std::vector<CBicho*>& bichos) {
  for (CBicho* p : bichos) AnadeBichoARectangulo(iRect, p);
}

namespace {

// A count checked against the bytes left (each item takes at least `nMinimo` bytes).
bool Cuenta(bool bGraba, int32_t& n, size_t nMinimo, CStreamGrabacarga* pStream) {
  if (GrabaCargaCampo(pStream, bGraba, &n, 4) != 0) return false;
  if (bGraba) return true;
  if (n < 0 || static_cast<size_t>(n) > pStream->DameRestantes() / nMinimo) {
    GLOG("ERR: Mapa de fachada: cuenta %d mayor que los datos que quedan\n", n);
    return false;
  }
  return true;
}

template <class T>
bool Floats(bool bGraba, T* p, int32_t n, CStreamGrabacarga* pStream) {
  return GrabaCargaCampo(pStream, bGraba, p, n * 4) == 0;
}

}  // namespace

int32_t FachadaMap::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  const auto falla = [this]() {
    m_bValido = 0;
    return 1;
  };
  if (GrabaCargaCampo(pStream, bGraba, &m_bValido, 1) != 0) return falla();
  if (!m_bValido) return 0;
  float ext[4] = {m_fMinU, m_fMinV, m_fMaxU, m_fMaxV};
  if (!Floats(bGraba, ext, 4, pStream)) return falla();
  m_fMinU = ext[0], m_fMinV = ext[1], m_fMaxU = ext[2], m_fMaxV = ext[3];
  int32_t nContorno = static_cast<int32_t>(m_Contorno.size());
  int32_t bPresente = nContorno > 0;
  if (!Cuenta(bGraba, nContorno, 8, pStream) || GrabaCargaCampo(pStream, bGraba, &bPresente, 4) != 0) return falla();
  if (!bGraba) m_Contorno.assign(bPresente ? static_cast<size_t>(nContorno) : 0u, TVector2{0, 0});
  for (TVector2& p : m_Contorno)
    if (!Floats(bGraba, &p.x, 1, pStream) || !Floats(bGraba, &p.y, 1, pStream)) return falla();
  int32_t nBandas = static_cast<int32_t>(m_Bandas.size());
  bPresente = nBandas > 0;
  if (!Cuenta(bGraba, nBandas, 8, pStream) || GrabaCargaCampo(pStream, bGraba, &bPresente, 4) != 0) return falla();
  if (!bGraba) m_Bandas.assign(bPresente ? static_cast<size_t>(nBandas) : 0u, TVector2{0, 0});
  for (TVector2& b : m_Bandas)
    if (!Floats(bGraba, &b.x, 1, pStream) || !Floats(bGraba, &b.y, 1, pStream)) return falla();
  int32_t nRect = static_cast<int32_t>(m_Rectangulos.size());
  bPresente = nRect > 0;
  if (!Cuenta(bGraba, nRect, 28, pStream) || GrabaCargaCampo(pStream, bGraba, &bPresente, 4) != 0) return falla();
  if (!bGraba) m_Rectangulos.assign(bPresente ? static_cast<size_t>(nRect) : 0u, TRectangulo{});
  for (TRectangulo& r : m_Rectangulos) {
    if (GrabaCargaCampo(pStream, bGraba, &r.iId, 4) != 0 || GrabaCargaCampo(pStream, bGraba, &r.iTipo, 4) != 0)
      return falla();
    float c[4] = {r.u1, r.v1, r.u2, r.v2};
    if (!Floats(bGraba, c, 4, pStream)) return falla();
    r.u1 = c[0], r.v1 = c[1], r.u2 = c[2], r.v2 = c[3];
    int32_t nBichos = static_cast<int32_t>(r.bichos.size());
    if (!Cuenta(bGraba, nBichos, 4, pStream)) return falla();
    if (!bGraba) r.bichos.assign(static_cast<size_t>(nBichos), nullptr);
    for (CBicho*& p : r.bichos)
      if (GrabaCargaBicho(bGraba, &p, pStream) != 0) return falla();
  }
  if (GrabaCargaCampo(pStream, bGraba, &m_bFlag, 1) != 0 || GrabaCargaCampo(pStream, bGraba, &m_iSiguienteId, 4) != 0)
    return falla();
  return 0;
}
