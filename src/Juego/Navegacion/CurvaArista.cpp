#include "Juego/Navegacion/CurvaArista.h"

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
uint32_t AnguloDe(const TVector2& t) { return det::angle_from_radians(det::atan2(double(t.y), double(t.x))); }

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

float LongitudArista(const TAristaRuta& a) {
  CCurvaHermite c;
  return DefineArista(a, c) ? c.Longitud(0.0001f) : 0.0f;
}

bool AvanzaEnArista(const TAristaRuta* pArista, const TAristaRuta* pSiguiente, bool bSigDesdeNodo0, bool bAdelante,
                    float fVel, float fLimiteGrados, float* pParam, TAvanceArista* pAvance) {
  CCurvaHermite curva, sig;
  if (!pArista || !pParam || !pAvance || !(*pParam >= 0.0f && *pParam <= 1.0f) || !(fVel > 0.0f) ||
      !(fLimiteGrados > 0.0f) || !DefineArista(*pArista, curva))
    return false;
  const bool bHaySig = pSiguiente && DefineArista(*pSiguiente, sig);
  const float fObjetivo = fVel * fVel;
  TVector2 p0, q;
  curva.EvaluaEn(*pParam, &p0, nullptr);
  float fInc = 0.1f, fPaso = 0.1f;
  bool bBajado = false;
  TCandidato mejor;
  float fMejorError = -1.0f;
  float fMejorInc = fInc;
  int32_t n = 0;
  while (n < ITERACIONES_MAX) {
    ++n;
    TCandidato c;
    c.fParam = bAdelante ? *pParam + fInc : *pParam - fInc;
    if (c.fParam >= 0.0f && c.fParam <= 1.0f) {
      curva.EvaluaEn(c.fParam, &q, nullptr);
    } else if (bHaySig) {
      const float fExceso = c.fParam > 1.0f ? c.fParam - 1.0f : -c.fParam;
      // A next edge without length is entered at its end node.
      const float t = pSiguiente->fLongitud > 0.0f ? fExceso * pArista->fLongitud / pSiguiente->fLongitud : 0.0f;
      c.fParam = bSigDesdeNodo0 ? t : 1.0f - t;
      c.bSiguiente = true;
      sig.EvaluaEn(c.fParam, &q, nullptr);
    } else {
      c.fParam = c.fParam > 1.0f ? 1.0f : 0.0f;
      c.bTope = true;
      curva.EvaluaEn(c.fParam, &q, nullptr);
    }
    c.fDist2 = Dist2(p0, q);
    const float fError = std::fabs(c.fDist2 - fObjetivo);
    if (fMejorError < 0.0f || fError < fMejorError) {
      mejor = c;
      fMejorError = fError;
      fMejorInc = fInc;
    }
    if (fError <= kVentana || (c.bTope && c.fDist2 < fObjetivo)) {
      mejor = c;
      fMejorInc = fInc;
      break;
    }
    if (c.fDist2 > fObjetivo) {
      fPaso *= 0.5f;
      fInc -= fPaso;
      bBajado = true;
    } else {
      if (bBajado) fPaso *= 0.5f;
      fInc += fPaso;
      bBajado = false;
    }
  }
  g_nIteracionesAvance = n;
  *pParam = mejor.fParam;
  pAvance->bPasaSiguiente = mejor.bSiguiente;
  pAvance->fIncremento = fMejorInc;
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
