#include "Juego/Mundo/Sector.h"

#include <cmath>
#include <cstdint>

#include "Base/ArrayDin.h"
#include "Base/Lista.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Poligono2D.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/TramosPared.h"
#include "Juego/Mundo/VolumenColision.h"

namespace {

struct TFlagNombre {
  const char* szNombre;
  uint32_t uValor;
};
constexpr TFlagNombre FLAGS_POR_NOMBRE[] = {
    {"TRANSITABLE", SECTOR_TRANSITABLE}, {"OCLUSOR", SECTOR_OCLUSOR},
    {"NOVISTAS", SECTOR_NOVISTAS},       {"SOLOAGACHADO", SECTOR_SOLOAGACHADO},
    {"OCLUSOREXPLOS", SECTOR_OCLUSOREXPLOS},
};

// Quadrant of a vertex around the point: 0 (+,+), 1 (-,+), 2 (+,-), 3 (-,-).
inline int Cuadrante(float dx, float dy) { return (dx < 0.0f ? 1 : 0) | (dy < 0.0f ? 2 : 0); }

// Segment crossing with both numerators in [0, k) (or (k, 0] for a negative denominator).
bool SegmentosSeCruzan(const TPuntoSector& a0, const TPuntoSector& a1, const TPuntoSector& b0,
                       const TPuntoSector& b1) {
  const float dax = a1.x - a0.x, day = a1.y - a0.y;
  const float dbx = b1.x - b0.x, dby = b1.y - b0.y;
  const float k = dax * dby - day * dbx;
  if (k == 0.0f) return false;
  const float ex = b0.x - a0.x, ey = b0.y - a0.y;
  const float na = ex * dby - ey * dbx;
  const float nb = ex * day - ey * dax;
  if (k > 0.0f) return na >= 0.0f && na < k && nb >= 0.0f && nb < k;
  return na <= 0.0f && na > k && nb <= 0.0f && nb > k;
}

// Occupies (or frees) a side and its twin.
void Ocupa(CLadoSector* pLado, IBicho* pOcupante) {
  for (CLadoSector* p : {pLado, pLado->m_pGemelo}) {
    if (!p) continue;
    p->m_pEscala = pOcupante;
    if (pOcupante)
      p->m_uFlags |= LADO_ESCALA;
    else
      p->m_uFlags &= ~LADO_ESCALA;
  }
}

bool Ocupado(const CLadoSector* p) { return p && (p->m_pEscala || (p->m_uFlags & LADO_ESCALA)); }

}  // namespace

bool TAreaSector::Contiene(float x, float y) const {
  for (int32_t i = 0; i < m_nAristas; ++i) {
    const TAristaArea& a = m_pAristas[i];
    if ((a.x1 - a.x0) * (y - a.y0) - (a.y1 - a.y0) * (x - a.x0) <= 0.0f) return false;
  }
  return true;
}

// ---- sides ----

bool CLadoSector::PuedeDesplegarEscala() const {
  const CLadoSector* g = m_pGemelo;
  if (!g || !(g->m_uFlags & LADO_ESCALA_DESPLEGABLE) || (g->m_uFlags & LADO_ESCALA)) return false;
  return m_pSector->EsTransitable() && !m_pSector->EsAlambrada() && !m_pSector->EsSoloCanijos();
}

bool CLadoSector::EscalaDesplegadaLibre() const {
  const CLadoSector* g = m_pGemelo;
  if (!g || (g->m_uFlags & (LADO_ESCALA_DESPLEGABLE | LADO_ESCALA)) != (LADO_ESCALA_DESPLEGABLE | LADO_ESCALA))
    return false;
  const TInfoEscala* pInfo = InfoEscalaDe(g->m_pEscala);
  return pInfo && pInfo->nSubiendo == 0 && pInfo->nBajando == 0 && pInfo->nParados == 0;
}

void CLadoSector::MarcaVisitado() { m_uMarcaPasada = m_pSector->m_pMapa->m_uPasadaLados; }
bool CLadoSector::Visitado() const { return m_uMarcaPasada == m_pSector->m_pMapa->m_uPasadaLados; }
void CLadoSector::MarcaVisitadoSectores() { m_uMarcaPasada = m_pSector->m_pMapa->m_uPasada; }
bool CLadoSector::VisitadoSectores() const { return m_uMarcaPasada == m_pSector->m_pMapa->m_uPasada; }

bool CLadoSector::PonEscala(IBicho* pEscala) {
  if (!pEscala || Ocupado(this) || Ocupado(m_pGemelo)) return false;
  Ocupa(this, pEscala);
  return true;
}

void CLadoSector::QuitaEscala() { Ocupa(this, nullptr); }

bool CLadoSector::PonPuertaSector(IBicho* pPuerta) {
  if (!pPuerta || pPuerta->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA_SECTOR || !pPuerta->m_pInfoEspecial)
    return false;
  return PonEscala(pPuerta);
}

bool CLadoSector::QuitaPuertaSector() {
  if (!m_pEscala || !m_pGemelo || !m_pGemelo->m_pEscala) return false;
  Ocupa(this, nullptr);
  return true;
}

void CLadoSector::PuntosDeCruce(TVector3* pDentro, TVector3* pFuera) const {
  const float fLong = std::sqrt(m_fDx * m_fDx + m_fDy * m_fDy);
  const TVector2 n = fLong > 0.0f ? TVector2{-m_fDy / fLong, m_fDx / fLong} : TVector2{0.0f, 0.0f};
  const bool bBajada = EsBajada();
  const float fInterior = bBajada ? 5.0f : 12.0f, fExterior = bBajada ? 19.7757f : 10.0f;
  const TVector2 s = *m_pPunto1;
  auto reduce = [](float t) { return t > 0.2f ? t - 0.2f : t / 2.0f; };
  auto punto = [&](const CSector* pSector, float fSigno, float fDist, TVector3* pSalida) {
    if (!pSalida) return;
    TVector2 q{s.x + fSigno * fDist * n.x, s.y + fSigno * fDist * n.y};
    if (pSector && !pSector->ContienePunto2D(q)) {
      const TVector2 r{fSigno * n.x, fSigno * n.y};
      const float t = reduce(DistanciaASalidaSector(pSector, s, r, nullptr));
      q = {s.x + t * r.x, s.y + t * r.y};
    }
    *pSalida = {q.x, q.y, pSector ? pSector->GetAltura(q.x, q.y) : 0.0f};
  };
  punto(m_pSector, 1.0f, fInterior, pDentro);
  punto(m_pVecino, -1.0f, fExterior, pFuera);
}

void ProyectaPuntoEnLado(const TVector2& p, const CLadoSector& lado, TVector2* pSalida) {
  const TPuntoSector& s = *lado.m_pPunto1;
  const float l2 = lado.m_fDx * lado.m_fDx + lado.m_fDy * lado.m_fDy;
  if (l2 <= 0.0f) {
    *pSalida = s;
    return;
  }
  const float t = ((p.x - s.x) * lado.m_fDx + (p.y - s.y) * lado.m_fDy) / l2;
  if (t <= 0.0f)
    *pSalida = s;
  else if (t >= 1.0f)
    *pSalida = *lado.m_pPunto2;
  else
    *pSalida = {s.x + t * lado.m_fDx, s.y + t * lado.m_fDy};
}

// ---- sectors ----

uint32_t CSector::FlagPorNombre(const char* szNombre, bool bInforma, int32_t* pError) {
  for (const TFlagNombre& f : FLAGS_POR_NOMBRE) {
    if (szNombre && IgualesSinCaso(szNombre, f.szNombre)) {
      if (pError) *pError = 0;
      return f.uValor;
    }
  }
  if (bInforma)
    GLOG("ERR: el flag de sector: %s no existe o no est\xE1 contemplado en la tabla de Sector\n",
         szNombre ? szNombre : "");
  if (pError) *pError = 1;
  return 0;
}

namespace {
// The quadrant walk over the vertices given by `vertice(i)`, 0 <= i < n.
template <class F>
bool CuadrantesAlrededor(const TVector2& p, uint32_t n, F&& vertice) {
  static constexpr int TERCERO_MENOR[4] = {2, 0, 3, 1};
  static constexpr int TERCERO_OTRO[4] = {1, 3, 0, 2};
  const TPuntoSector& v0 = vertice(0);
  float cx = v0.x - p.x, cy = v0.y - p.y;
  if (cx == 0.0f && cy == 0.0f) return true;
  int q = Cuadrante(cx, cy);
  unsigned uVistos = 1u << q;
  for (uint32_t i = 1; i <= n; ++i) {
    const TPuntoSector& v = vertice(i < n ? i : 0);
    const float dx = v.x - p.x, dy = v.y - p.y;
    if (dx == 0.0f && dy == 0.0f) return true;
    const int dq = Cuadrante(dx, dy);
    // Opposite quadrants: the edge also crosses one of the other two.
    if ((q ^ dq) == 3) uVistos |= 1u << (dy * cx < dx * cy ? TERCERO_MENOR[q] : TERCERO_OTRO[q]);
    uVistos |= 1u << dq;
    if (uVistos == 15u) return true;
    q = dq;
    cx = dx;
    cy = dy;
  }
  return false;
}
}  // namespace

bool CSector::ContienePunto2D(const TVector2& p) const {
  if (p.x < m_fXMin || p.x > m_fXMax || p.y < m_fYMin || p.y > m_fYMax) return false;
  if (m_pVertices) {
    const TPuntoSector* v = m_pVertices;
    return CuadrantesAlrededor(p, m_nLados, [v](uint32_t i) -> const TPuntoSector& { return v[i]; });
  }
  const CLadoSector* l = m_pLados;
  return CuadrantesAlrededor(p, m_nLados, [l](uint32_t i) -> const TPuntoSector& { return *l[i].m_pPunto1; });
}

bool CSector::SolapaCon(const CSector& otro) const {
  for (uint32_t i = 0; i < otro.m_nLados; ++i)
    if (ContienePunto2D(*otro.m_pLados[i].m_pPunto1)) return true;
  for (uint32_t i = 0; i < m_nLados; ++i)
    if (otro.ContienePunto2D(*m_pLados[i].m_pPunto1)) return true;
  for (uint32_t i = 0; i < m_nLados; ++i) {
    const CLadoSector& a = m_pLados[i];
    for (uint32_t j = 0; j < otro.m_nLados; ++j) {
      const CLadoSector& b = otro.m_pLados[j];
      if (SegmentosSeCruzan(*a.m_pPunto1, *a.m_pPunto2, *b.m_pPunto1, *b.m_pPunto2)) return true;
    }
  }
  return false;
}

CLadoSector* CSector::GetLadoHacia(const CSector* pSector) const {
  for (uint32_t i = 0; i < m_nLados; ++i)
    if (m_pLados[i].m_pVecino == pSector) return &m_pLados[i];
  return nullptr;
}

CLadoSector* CSector::GetLadoContiguo(const CLadoSector* pLado, const TPuntoSector* pPunto) const {
  const uint32_t i = static_cast<uint32_t>(pLado - m_pLados);
  if (pPunto == pLado->m_pPunto2) return &m_pLados[i + 1 < m_nLados ? i + 1 : 0];
  return &m_pLados[i > 0 ? i - 1 : m_nLados - 1];
}

void CSector::AcercaAlCentro(TVector2& p) const {
  const float dx = m_vCentro.x - p.x, dy = m_vCentro.y - p.y;
  const float d2 = dx * dx + dy * dy;
  if (d2 <= 0.0f) return;
  const float fPaso = d2 >= 0.2f ? 0.2f : d2 * 0.5f;
  const float d = std::sqrt(d2);
  p.x += dx / d * fPaso;
  p.y += dy / d * fPaso;
}

void CSector::AcercaAlCentro(TVector3& p) const {
  TVector2 q{p.x, p.y};
  AcercaAlCentro(q);
  p.x = q.x;
  p.y = q.y;
}

void CSector::RecalculaCentro() {
  float x = 0, y = 0, z = 0;
  for (uint32_t i = 0; i < m_nLados; ++i) {
    const TPuntoSector& v = *m_pLados[i].m_pPunto1;
    x += v.x;
    y += v.y;
    z += GetAltura(v.x, v.y);
  }
  if (m_nLados == 0) return;
  const float n = float(m_nLados);
  m_vCentro = {x / n, y / n, z / n};
}

void CSector::GetAlturasMinMax(float* pMin, float* pMax) const {
  float fMin = 1e8f, fMax = -10000.0f;
  for (uint32_t i = 0; i < m_nLados; ++i) {
    const float h = m_pLados[i].m_fAltura1;
    if (h < fMin) fMin = h;
    if (h > fMax) fMax = h;
  }
  if (pMin) *pMin = fMin;
  if (pMax) *pMax = fMax;
}

int32_t CSector::GetIndiceArea(const TVector2& p) const {
  if (!m_pAreas) return -1;
  for (int32_t i = 0; i < m_pAreas->Num(); ++i)
    if ((*m_pAreas)[i].Contiene(p.x, p.y)) return (*m_pAreas)[i].m_iId;
  return -1;
}

CElementoChocable* CSector::BuscaChocableEnPunto(const TVector3& p) const {
  if (!HayBichosEsquivables() || !m_pChocables) return nullptr;
  const int32_t iEscenario = GetIndiceEscenario();
  for (auto* n = m_pChocables->Primero(); n; n = m_pChocables->Siguiente(n)) {
    CElementoChocable* e = n->m_Elemento;
    if (!e || !e->EsValido() || e->GetIndiceEscenario() != iEscenario) continue;
    const CVolumenColision* v = e->GetVolColision();
    if (v && PuntoEnVolumen({p.x, p.y}, *v, e->GetPosicionConSector(), e->GetAngulo())) return e;
  }
  return nullptr;
}

void CSector::GetCorriente(TVector2* pCorriente) const {
  const uint32_t uAngulo = det::angle_from_degrees(double(m_uCorriente & 63) * 5.625);
  const double r = det::radians_from_angle(uAngulo);
  const float f = float(m_uCorriente >> 6);
  pCorriente->x = float(det::cos(r)) * f;
  pCorriente->y = float(det::sin(r)) * f;
}

void CSector::SetCorriente(int32_t iFuerza, int32_t iAngulo) {
  if (iFuerza < 0) iFuerza = 0;
  if (iFuerza > 3) iFuerza = 3;
  const int32_t d = det::to_int32(double(iAngulo) * 360.0 / 4294967296.0 / 5.625);
  m_uCorriente = uint8_t((uint32_t(d) & 63u) | (uint32_t(iFuerza) << 6));
}

void CSector::SetAlturaPlana(float z) {
  m_fA = m_fB = 0.0f;
  m_fC = z;
  const auto marca = g_ServiciosMundo.fnMarcaSectorCambiado;
  for (uint32_t i = 0; i < m_nLados; ++i) {
    CLadoSector& l = m_pLados[i];
    const bool bCambia = l.m_fAltura1 != z || l.m_fAltura2 != z;
    l.m_fAltura1 = l.m_fAltura2 = z;
    if (CLadoSector* g = l.m_pGemelo) {
      const float a = std::fabs(z - g->m_fAltura1), b = std::fabs(z - g->m_fAltura2);
      l.m_fSalto = g->m_fSalto = a > b ? a : b;
    } else {
      l.m_fSalto = SIN_SALTO;
    }
    if (bCambia && marca && l.m_pVecino) marca(m_pMapa, l.m_pVecino);
  }
  if (marca) marca(m_pMapa, this);
}

bool CSector::EnAlgunaZona(const int32_t* pZonas, int32_t nZonas) const {
  if (!pZonas) return false;
  for (int32_t i = 0; i < nZonas; ++i)
    if (pZonas[i] >= 0 && EnZona(uint32_t(pZonas[i]))) return true;
  return false;
}

void CSector::MarcaZonaSiSolapa(int32_t iZona, const CPoligono2DAristas& poligono) {
  if (iZona < 0 || iZona >= 128) return;
  CPoligono2DAristas contorno;
  if (contorno.SetNumPuntos(m_nLados)) return;
  // Edge polygons keep their inner side positive when stored clockwise: the sides reversed.
  for (uint32_t i = 0; i < m_nLados; ++i) {
    const TPuntoSector& v = *m_pLados[m_nLados - 1 - i].m_pPunto1;
    contorno.SetPunto(i, v.x, v.y);
  }
  contorno.CalculaAristas();
  if (CPoligono2DAristas::Solapa(contorno, poligono)) m_uZonas[iZona >> 5] |= 1u << (iZona & 31);
}

void CSector::BuscaSectoresCubiertos(CLista<CSector*>& lista) {
  CMapaSectores* pMapa = m_pMapa;
  NuevaPasadaSectores(pMapa);
  MarcaVisitado();
  for (uint32_t i = 0; i < m_nLados; ++i)
    if (CSector* v = m_pLados[i].m_pVecino) v->MarcaVisitado();
  // Round each vertex through the twins, marking the sectors met.
  for (uint32_t i = 0; i < m_nLados; ++i) {
    const CLadoSector* pGemelo = m_pLados[i].m_pGemelo;
    for (uint32_t nPasos = 0; pGemelo && nPasos < pMapa->GetNumSectores(); ++nPasos) {
      CSector* s = pGemelo->m_pSector;
      const CLadoSector* pSiguiente = s->GetLadoContiguo(pGemelo, pGemelo->m_pPunto2);
      if (nPasos > 0 && s->Visitado()) break;
      s->MarcaVisitado();
      pGemelo = pSiguiente->m_pGemelo;
    }
  }
  if (CSector* pBajo = pMapa->GetSector2DSinDobles(m_vCentro.x, m_vCentro.y)) {
    pBajo->MarcaVisitado();
    if (!lista.Anade(pBajo)) return;
    for (auto* pNodo = lista.Primero(); pNodo; pNodo = lista.Siguiente(pNodo)) {
      CSector* s = pNodo->m_Elemento;
      for (uint32_t i = 0; i < s->m_nLados; ++i) {
        CSector* v = s->m_pLados[i].m_pVecino;
        if (!v || v->Visitado() || v->EsDoble()) continue;
        v->MarcaVisitado();
        if (v->SolapaCon(*this)) lista.Anade(v);
      }
    }
  }
  for (uint32_t i = 0; i < pMapa->m_nSectores2; ++i) {
    CSector* s = &pMapa->m_pSectores2[i];
    if (s == this || s->Visitado() || !(s->m_vCentro.z < m_vCentro.z)) continue;
    if (s->SolapaCon(*this)) lista.Anade(s);
  }
}

int32_t CSector::GetIndiceEscenario() const {
  return m_pMapa && m_pMapa->m_pConjunto ? m_pMapa->m_pConjunto->GetIndice(m_pMapa) : -1;
}

bool CSector::EnZonaSombraAlternativa() const {
  const IGestorEscenarios* g = g_pMundo ? g_pMundo->m_pGestorEscenarios : nullptr;
  return g && g->EnZonaSombraAlternativa(GetIndiceEscenario(), this);
}

void CSector::MarcaVisitado() { m_uMarcaPasada = m_pMapa->m_uPasada; }
bool CSector::Visitado() const { return m_uMarcaPasada == m_pMapa->m_uPasada; }

void CSector::MarcaArea(int32_t iArea) {
  if (!m_pAreas) return;
  for (int32_t i = 0; i < m_pAreas->Num(); ++i)
    if ((*m_pAreas)[i].m_iId == iArea) (*m_pAreas)[i].m_uMarcaPasada = m_pMapa->m_uPasada;
}

bool CSector::AreaVisitada(int32_t iArea) const {
  if (!m_pAreas) return false;
  for (int32_t i = 0; i < m_pAreas->Num(); ++i)
    if ((*m_pAreas)[i].m_iId == iArea) return (*m_pAreas)[i].m_uMarcaPasada == m_pMapa->m_uPasada;
  return false;
}

void CSector::LiberaListas() {
  CTramosPared::LiberaSector(this);
  delete m_pTransfers;
  m_pTransfers = nullptr;
  delete[] m_szNombre;
  m_szNombre = nullptr;
}
