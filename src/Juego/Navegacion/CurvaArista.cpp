#include "Juego/Navegacion/CurvaArista.h"

#include <cfloat>
#include <cmath>

#include "Base/MatematicaDet.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Navegacion/GrafoRuta.h"

int32_t g_nIteracionesAvance = 0;

namespace {

constexpr float kVentana = 0.01f;
constexpr uint32_t kNoventaGrados = 0x40000000u;

float Dist2(const TVector2& a, const TVector2& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
uint32_t AnguloDe(const TVector2& t) { return det::angle_from_atan2(double(t.y), double(t.x)); }

// One candidate of the search: where it lies and how far it is from the start point.
struct TCandidato {
  float fParam = 0.0f;  // on the edge, or on the next edge when bSiguiente
  bool bSiguiente = false;
  bool bTope = false;  // clamped at the end of the rails
  float fDist2 = 0.0f;
};

}  // namespace

bool DefineArista(const TAristaRuta& a, CCurvaHermite& curva, float fDensidad) {
  if (!a.pNodo0 || !a.pNodo1) return false;
  curva.Init(fDensidad);
  curva.Define({a.pNodo0->vPos.x, a.pNodo0->vPos.y}, {a.pNodo1->vPos.x, a.pNodo1->vPos.y}, a.vR1, a.vR4);
  return true;
}

float LongitudArista(const TAristaRuta& a, float fIncremento) {
  CCurvaHermite c;
  return fIncremento > 0.0f && DefineArista(a, c) ? c.Longitud(fIncremento) : FLT_MAX;
}

namespace {

// The chord search of one advance: every candidate tried, the nearest to the chord kept, and the
// acceptance test; both ways of choosing the next increment go through it.
class CBusquedaCuerda {
 public:
  CBusquedaCuerda(const TAristaRuta& arista, const TAristaRuta* pSiguiente, bool bSigDesdeNodo0, bool bAdelante,
                  float fParam, float fVel, const CCurvaHermite& curva, const TVector2& p0)
      : m_arista(arista),
        m_pSiguiente(pSiguiente),
        m_bSigDesdeNodo0(bSigDesdeNodo0),
        m_bAdelante(bAdelante),
        m_fParam(fParam),
        m_fObjetivo(fVel * fVel),
        m_curva(curva),
        m_p0(p0) {}

  int32_t Intentos() const { return m_n; }
  bool Agotada() const { return m_n >= ITERACIONES_MAX; }
  const TCandidato& Mejor() const { return m_mejor; }
  float MejorIncremento() const { return m_fMejorInc; }
  float Objetivo() const { return m_fObjetivo; }
  // Where the increment lands, when that is on this edge; false past either end.
  bool EnArista(float fInc) const {
    const float f = Candidato(fInc);
    return f >= 0.0f && f <= 1.0f;
  }

  // Tries one increment; true when it is accepted. The candidate's squared chord is left in *pDist2.
  bool Prueba(float fInc, float* pDist2) {
    ++m_n;
    TCandidato c;
    TVector2 q;
    c.fParam = Candidato(fInc);
    if (c.fParam >= 0.0f && c.fParam <= 1.0f) {
      m_curva.EvaluaEn(c.fParam, &q, nullptr);
    } else if (HaySiguiente()) {
      const float fExceso = c.fParam > 1.0f ? c.fParam - 1.0f : -c.fParam;
      // A next edge without length is entered at its end node.
      const float t = m_pSiguiente->fLongitud > 0.0f ? fExceso * m_arista.fLongitud / m_pSiguiente->fLongitud : 0.0f;
      c.fParam = m_bSigDesdeNodo0 ? t : 1.0f - t;
      c.bSiguiente = true;
      m_sig.EvaluaEn(c.fParam, &q, nullptr);
    } else {
      c.fParam = c.fParam > 1.0f ? 1.0f : 0.0f;
      c.bTope = true;
      m_curva.EvaluaEn(c.fParam, &q, nullptr);
    }
    c.fDist2 = Dist2(m_p0, q);
    *pDist2 = c.fDist2;
    const float fError = std::fabs(c.fDist2 - m_fObjetivo);
    if (m_fMejorError < 0.0f || fError < m_fMejorError) {
      m_mejor = c;
      m_fMejorError = fError;
      m_fMejorInc = fInc;
    }
    if (fError <= kVentana || (c.bTope && c.fDist2 < m_fObjetivo)) {
      m_mejor = c;
      m_fMejorInc = fInc;
      return true;
    }
    return false;
  }

 private:
  float Candidato(float fInc) const { return m_bAdelante ? m_fParam + fInc : m_fParam - fInc; }
  // The next edge's curve is defined the first time a candidate runs past the end.
  bool HaySiguiente() {
    if (m_iSig < 0) m_iSig = m_pSiguiente && DefineArista(*m_pSiguiente, m_sig) ? 1 : 0;
    return m_iSig == 1;
  }

  const TAristaRuta& m_arista;
  const TAristaRuta* m_pSiguiente;
  bool m_bSigDesdeNodo0, m_bAdelante;
  float m_fParam, m_fObjetivo;
  const CCurvaHermite& m_curva;
  CCurvaHermite m_sig;
  int32_t m_iSig = -1;
  TVector2 m_p0;
  TCandidato m_mejor;
  float m_fMejorError = -1.0f;
  float m_fMejorInc = 0.1f;
  int32_t m_n = 0;
};

// The fast way: a first increment from the cubic's own expansion about the current parameter (the
// chord is exactly T·d + A·d²/2 + J·d³/6, d the signed increment), refined by a Newton step on that
// polynomial, then secant steps on the chord's length while the candidates stay on this edge. Most
// advances are accepted at their first try. False (nothing decided) when it gives up.
constexpr int32_t kPasosNewton = 1;
constexpr int32_t kIntentosSecante = 4;

float IncrementoInicial(const CCurvaHermite& c, float s, float fSigno, float fVel) {
  // About s the cubic is C(s + d) - C(s) = ((a·d + h)·d + t)·d with h = 3a·s + b, t the tangent.
  const TVector2 h = {3.0f * c.m_ax * s + c.m_bx, 3.0f * c.m_ay * s + c.m_by};
  const TVector2 t = {(h.x + c.m_bx) * s + c.m_cx, (h.y + c.m_by) * s + c.m_cy};
  float fInc = fVel / std::sqrt(t.x * t.x + t.y * t.y);
  for (int32_t i = 0; i < kPasosNewton; ++i) {
    const float d = fSigno * fInc;
    const TVector2 cuerda = {((c.m_ax * d + h.x) * d + t.x) * d, ((c.m_ay * d + h.y) * d + t.y) * d};
    const TVector2 deriv = {(3.0f * c.m_ax * d + 2.0f * h.x) * d + t.x, (3.0f * c.m_ay * d + 2.0f * h.y) * d + t.y};
    const float g = cuerda.x * cuerda.x + cuerda.y * cuerda.y - fVel * fVel;
    const float gp = 2.0f * fSigno * (cuerda.x * deriv.x + cuerda.y * deriv.y);
    if (!(gp > 0.0f)) break;  // the chord does not grow there: keep the last guess
    fInc -= g / gp;
  }
  return fInc;
}

bool BuscaPorSecante(CBusquedaCuerda& b, const CCurvaHermite& curva, float fParam, bool bAdelante, float fVel) {
  float fInc = IncrementoInicial(curva, fParam, bAdelante ? 1.0f : -1.0f, fVel);
  float fIncPrevio = 0.0f, fErrPrevio = -fVel;  // at no increment the chord is 0
  for (int32_t i = 0; i < kIntentosSecante; ++i) {
    if (!(fInc > 0.0f && fInc <= 1.0f) || !b.EnArista(fInc)) return false;
    float d2 = 0.0f;
    if (b.Prueba(fInc, &d2)) return true;
    const float fErr = std::sqrt(d2) - fVel;
    const float fPendiente = fErr - fErrPrevio;
    if (!(fPendiente != 0.0f)) return false;
    const float fSiguiente = fInc - fErr * (fInc - fIncPrevio) / fPendiente;
    fIncPrevio = fInc;
    fErrPrevio = fErr;
    fInc = fSiguiente;
  }
  return false;
}

// The halving search the motor relies on: start at 0.1, halve the step on each overshoot.
void BuscaPorBiseccion(CBusquedaCuerda& b) {
  float fInc = 0.1f, fPaso = 0.1f;
  bool bBajado = false;
  while (!b.Agotada()) {
    float d2 = 0.0f;
    if (b.Prueba(fInc, &d2)) return;
    if (d2 > b.Objetivo()) {
      fPaso *= 0.5f;
      fInc -= fPaso;
      bBajado = true;
    } else {
      if (bBajado) fPaso *= 0.5f;
      fInc += fPaso;
      bBajado = false;
    }
  }
}

}  // namespace

bool AvanzaEnArista(const TAristaRuta* pArista, const TAristaRuta* pSiguiente, bool bSigDesdeNodo0, bool bAdelante,
                    float fVel, float fLimiteGrados, float* pParam, TAvanceArista* pAvance) {
  CCurvaHermite curva;
  if (!pArista || !pParam || !pAvance || !(*pParam >= 0.0f && *pParam <= 1.0f) || !(fVel > 0.0f) ||
      !(fLimiteGrados > 0.0f) || !DefineArista(*pArista, curva))
    return false;
  TVector2 p0;
  curva.EvaluaEn(*pParam, &p0, nullptr);
  CBusquedaCuerda b(*pArista, pSiguiente, bSigDesdeNodo0, bAdelante, *pParam, fVel, curva, p0);
  // When the end of the edge is within a chord (or the window's width of one), the halving search
  // may pass onto the next edge or stop at the end: only it decides there. So do chords that leave
  // the edge and curves too bent for the secant.
  TVector2 fin;
  curva.EvaluaEn(bAdelante ? 1.0f : 0.0f, &fin, nullptr);
  const bool bFinLejos = Dist2(p0, fin) > b.Objetivo() + kVentana;
  if (!bFinLejos || !BuscaPorSecante(b, curva, *pParam, bAdelante, fVel)) BuscaPorBiseccion(b);
  g_nIteracionesAvance = b.Intentos();
  *pParam = b.Mejor().fParam;
  pAvance->bPasaSiguiente = b.Mejor().bSiguiente;
  pAvance->fIncremento = b.MejorIncremento();
  return true;
}

int32_t PuntoEnArista(const TAristaRuta* pArista, float fParam, uint8_t bSentido, TVector3* pPos, CSector** ppSector,
                      uint32_t* pRumbo) {
  CCurvaHermite curva;
  if (!pArista || !DefineArista(*pArista, curva)) return 1;
  const TNodoRuta* n0 = pArista->pNodo0;
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(n0->iEscenario) : nullptr;
  CSector* pInicio = pMapa ? pMapa->GetSector2D(n0->vPos.x, n0->vPos.y) : nullptr;
  TVector2 p, t;
  curva.EvaluaEn(fParam, &p, &t);
  CSector* pSector = pInicio ? BuscaSectorRecorriendo({n0->vPos.x, n0->vPos.y}, p, pInicio) : nullptr;
  if (!pSector) return 1;
  if (pPos) *pPos = {p.x, p.y, pSector->GetAltura(p.x, p.y)};
  if (ppSector) *ppSector = pSector;
  if (pRumbo) *pRumbo = AnguloDe(t) + (bSentido ? 0u : 0x80000000u);
  return 0;
}

int32_t BuscaAristaCercana(const TVector3& vPos, uint32_t aRumbo, CGrafoRuta* pGrafo, TAristaRuta** ppArista,
                           float* pParam, uint8_t* pSentido, int32_t iFiltro, int32_t iClave) {
  if (!pGrafo || !ppArista || !pParam || !pSentido) return 1;
  const TVector2 q = {vPos.x, vPos.y};
  TAristaRuta* pMejor = nullptr;
  float fMejor = 0.0f, sMejor = 0.0f;
  for (TAristaRuta& a : pGrafo->m_Aristas) {
    if (a.bManiobras && (iFiltro == 1 || (iFiltro == 2 && a.iComponente != iClave))) continue;
    CCurvaHermite c;
    if (!DefineArista(a, c)) continue;
    float s = 0.0f;
    const float d = c.DistanciaCuadradoAPunto(&q, nullptr, &s, 0.01f);
    if (!pMejor || d < fMejor) {
      pMejor = &a;
      fMejor = d;
      sMejor = s;
    }
  }
  if (!pMejor || sMejor < 0.0f || sMejor > 1.0f) return 1;
  CCurvaHermite c;
  DefineArista(*pMejor, c);
  TVector2 t;
  c.EvaluaEn(sMejor, nullptr, &t);
  const uint32_t e = aRumbo - AnguloDe(t);
  const uint32_t aAbs = int32_t(e) < 0 ? 0u - e : e;
  *ppArista = pMejor;
  *pParam = sMejor;
  *pSentido = aAbs <= kNoventaGrados ? 1 : 0;
  return 0;
}
