// Wall correction of a polygon unit (a vehicle's outline): instead of stopping at the wall, the
// unit turns the one corner that ran into it along the wall, or turns its outline off a wall
// that cuts an edge, as long as the turn stays small.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Base/Poligono2D.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/VolumenSectores.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/MotorCorrige_local.h"

namespace {

using namespace motor_corrige;

constexpr uint32_t kDiezGrados = 119304647u;
constexpr float kToleranciaRadio = 0.16f;  // on squared distances
constexpr float kSeparacion = 0.4f;

// A wall the outline crosses, with the outline edge that crosses it.
struct TParedCruzada {
  CLadoSector* pLado = nullptr;
  TVector2 a, b;
};

// A point where the blocked corner could be turned to.
struct TCandidato {
  TVector2 p;
  CLadoSector* pLado = nullptr;
  uint32_t aRumbo = 0;
  uint32_t aGiro = 0;  // signed, from the pose's angle
};

float Dist2(const TVector2& a, const TVector2& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

TVector2 NormalUnitaria(const CLadoSector& l) {
  const float n = std::sqrt(l.m_fDx * l.m_fDx + l.m_fDy * l.m_fDy);
  if (!(n > 0.0f)) return {0, 0};
  return {-l.m_fDy / n, l.m_fDx / n};
}

class CorrectorPoligono {
 public:
  CorrectorPoligono(Motor& m, const Poligono& v, TPoseMotor& pose)
      : m_Motor(m), m_Vol(v), m_Pose(pose), m_vP{pose.vPos.x, pose.vPos.y} {
    ColocaPuntosVolumen(m_Puntos, v, pose.vPos, pose.aAngulo);
  }

  bool Corrige() {
    const uint32_t n = m_Puntos.GetNumPuntos();
    if (n == 0) return false;
    int32_t nBloqueados = 0, iV = -1;
    CSector* pSectorV = nullptr;
    for (uint32_t i = 0; i < n; ++i) {
      if (Alcanzable(m_Puntos[i])) continue;
      ++nBloqueados;
      iV = int32_t(i);
    }
    if (nBloqueados >= 2) return false;
    if (nBloqueados == 0) return SinVerticesBloqueados();
    pSectorV = SectorHacia(m_Puntos[uint32_t(iV)]);
    return UnVerticeBloqueado(iV, pSectorV);
  }

 private:
  Motor& m_Motor;
  const Poligono& m_Vol;
  TPoseMotor& m_Pose;
  TVector2 m_vP;
  CPoligono2D m_Puntos;

  CVolumenColision* Volumen() const { return const_cast<Poligono*>(&m_Vol); }

  bool Alcanzable(const TVector2& v) const {
    const TVector3 b{v.x, v.y, m_Pose.vPos.z};
    return TrazaLineaTransitable(m_Pose.vPos, b, m_Pose.pSector, m_Motor.m_fAlturaEscalon, m_Motor.m_fAlturaBajada,
                                 nullptr, nullptr);
  }
  CSector* SectorHacia(const TVector2& v) const { return BuscaSectorRecorriendo(m_vP, v, m_Pose.pSector); }
  bool Valida(const TVector2& p, CSector* pSector, uint32_t aAngulo) const {
    return m_Motor.EsPoseValidaVolumen(Volumen(), {p.x, p.y, m_Pose.vPos.z}, pSector, aAngulo);
  }

  // The result: refused beyond 10 degrees from the owner's heading.
  bool Acepta(const TVector2& p, CSector* pSector, uint32_t aAngulo) {
    if (!pSector) return false;
    if (Magnitud(aAngulo - m_Motor.m_pBicho->m_aAngulo) > kDiezGrados) return false;
    m_Pose.aAngulo = aAngulo;
    m_Pose.vPos = {p.x, p.y, pSector->GetAltura(p.x, p.y)};
    m_Pose.pSector = pSector;
    return true;
  }

  bool SinVerticesBloqueados() {
    const uint32_t aDueno = m_Motor.m_pBicho->m_aAngulo;
    if (Valida(m_vP, m_Pose.pSector, aDueno)) return Acepta(m_vP, m_Pose.pSector, aDueno);
    std::vector<TParedCruzada> paredes;
    if (!RecorreContorno(1, paredes)) return false;
    uint32_t aGiro = 0;
    if (!GiroHaciaPared(paredes[0], &aGiro)) return false;
    const uint32_t a = m_Pose.aAngulo + aGiro;
    return Valida(m_vP, m_Pose.pSector, a) && Acepta(m_vP, m_Pose.pSector, a);
  }

  // The turn that brings the outline edge's point on the circle through the wall's start point
  // onto that start point, one degree further.
  bool GiroHaciaPared(const TParedCruzada& w, uint32_t* pGiro) const {
    const TVector2 s = *w.pLado->m_pPunto1;
    const float r = std::sqrt(Dist2(s, m_vP));
    float t[2];
    const TVector2 d{w.b.x - w.a.x, w.b.y - w.a.y};
    const int32_t k = CruceSegmentoCirculo(m_vP, r, w.a, d, t);
    if (k != CRUCE_UNO && k != CRUCE_DOS) return false;
    TVector2 x{w.a.x + t[0] * d.x, w.a.y + t[0] * d.y};
    if (k == CRUCE_DOS) {
      const TVector2 x2{w.a.x + t[1] * d.x, w.a.y + t[1] * d.y};
      if (Dist2(x2, s) < Dist2(x, s)) x = x2;
    }
    uint32_t aGiro = AnguloDe(s.x - m_vP.x, s.y - m_vP.y) - AnguloDe(x.x - m_vP.x, x.y - m_vP.y);
    aGiro += int32_t(aGiro) < 0 ? 0u - kUnGrado : kUnGrado;
    *pGiro = aGiro;
    return true;
  }

  bool UnVerticeBloqueado(int32_t iV, CSector* pSectorV) {
    const TVector2 v = m_Puntos[uint32_t(iV)];
    const float e2 = Dist2(v, m_vP);
    std::vector<TCandidato> cand;
    if (pSectorV) {
      if (!LadoACandidato(pSectorV, e2, cand)) CrucesDesde(pSectorV, std::sqrt(e2), cand);
    } else {
      CrucesParedesExteriores(std::sqrt(e2), cand);
    }
    OrdenaCandidatos(v, cand);
    for (const TCandidato& c : cand) {
      const bool bNegativo = int32_t(c.aGiro) < 0;
      if (bNegativo ? !m_Vol.PuedeArrastrarAntihorario(iV) : !m_Vol.PuedeArrastrarHorario(iV)) continue;
      const TVector2 nrm = NormalUnitaria(*c.pLado);
      const float k = c.pLado->m_pVecino ? -kSeparacion : kSeparacion;
      const TVector2 q{m_vP.x + k * nrm.x, m_vP.y + k * nrm.y};
      CSector* pSectorQ = SectorHacia(q);
      if (!pSectorQ) continue;
      const TVector3 a{q.x, q.y, m_Pose.vPos.z};
      const TVector3 b{c.p.x + k * nrm.x, c.p.y + k * nrm.y, m_Pose.vPos.z};
      if (!TrazaLineaTransitable(a, b, pSectorQ, m_Motor.m_fAlturaEscalon, m_Motor.m_fAlturaBajada, nullptr, nullptr))
        continue;
      return Valida(q, pSectorQ, c.aRumbo) && Acepta(q, pSectorQ, c.aRumbo);
    }
    return DosParedes(cand);
  }

  // The start point of an enterable side at the corner's distance, reachable in a straight line.
  bool LadoACandidato(CSector* pSector, float e2, std::vector<TCandidato>& cand) const {
    for (uint32_t k = 0; k < pSector->m_nLados; ++k) {
      CLadoSector& l = pSector->m_pLados[k];
      if (!m_Motor.EsLadoTransitable(&l)) continue;
      const TVector2 s = *l.m_pPunto1;
      if (std::fabs(Dist2(s, m_vP) - e2) >= kToleranciaRadio || !Alcanzable(s)) continue;
      cand.push_back({s, &l, 0, 0});
      return true;
    }
    return false;
  }

  // Crossings of the circle with one side, appended as candidates; answers whether there were any.
  bool CrucesLado(CLadoSector& l, float e, std::vector<TCandidato>& cand) const {
    float t[2];
    const TVector2 s = *l.m_pPunto1;
    const int32_t k = CruceSegmentoCirculo(m_vP, e, s, {l.m_fDx, l.m_fDy}, t);
    const int32_t n = k == CRUCE_DOS ? 2 : k == CRUCE_UNO ? 1 : 0;
    for (int32_t i = 0; i < n; ++i) cand.push_back({{s.x + t[i] * l.m_fDx, s.y + t[i] * l.m_fDy}, &l, 0, 0});
    return n > 0;
  }

  // From the corner's sector outward: crossings on enterable sides are candidates; a crossed side
  // that cannot be entered leads the search into the sector behind it, each sector once.
  void CrucesDesde(CSector* pInicio, float e, std::vector<TCandidato>& cand) const {
    NuevaPasadaSectores(pInicio->m_pMapa);
    std::vector<CSector*> cola{pInicio};
    pInicio->MarcaVisitado();
    for (size_t i = 0; i < cola.size(); ++i) {
      CSector* s = cola[i];
      for (uint32_t k = 0; k < s->m_nLados; ++k) {
        CLadoSector& l = s->m_pLados[k];
        if (m_Motor.EsLadoTransitable(&l)) {
          CrucesLado(l, e, cand);
          continue;
        }
        std::vector<TCandidato> nada;
        if (!CrucesLado(l, e, nada) || !l.m_pVecino || l.m_pVecino->Visitado()) continue;
        l.m_pVecino->MarcaVisitado();
        cola.push_back(l.m_pVecino);
      }
    }
  }

  // With the corner off the map: the circle against the outer walls of the accepted sectors under
  // the outline, each wall once.
  void CrucesParedesExteriores(float e, std::vector<TCandidato>& cand) const {
    CArraySectores bajo;
    SectoresBajoVolumen(m_Vol, m_Pose.vPos, m_Pose.pSector, m_Pose.aAngulo, bajo);
    if (m_Pose.pSector->m_pMapa) m_Pose.pSector->m_pMapa->NuevaPasadaLados();
    IteradorArraySectores it(bajo);
    for (CSector* s = it.Actual(); s; s = it.Siguiente()) {
      if (m_Motor.m_fnSectorValido && !m_Motor.m_fnSectorValido(s)) continue;
      for (uint32_t k = 0; k < s->m_nLados; ++k) {
        CLadoSector& l = s->m_pLados[k];
        if (l.m_pVecino || l.Visitado()) continue;
        l.MarcaVisitado();
        CrucesLado(l, e, cand);
      }
    }
  }

  // Heading that brings the corner's direction onto each candidate; smallest turn first, equal
  // turns in their order.
  void OrdenaCandidatos(const TVector2& v, std::vector<TCandidato>& cand) const {
    const uint32_t aV = AnguloDe(v.x - m_vP.x, v.y - m_vP.y);
    for (TCandidato& c : cand) {
      c.aGiro = AnguloDe(c.p.x - m_vP.x, c.p.y - m_vP.y) - aV;
      c.aRumbo = m_Pose.aAngulo + c.aGiro;
    }
    std::stable_sort(cand.begin(), cand.end(),
                     [](const TCandidato& a, const TCandidato& b) { return Magnitud(a.aGiro) < Magnitud(b.aGiro); });
  }

  // No candidate could be taken: look for the two walls the outline crosses.
  bool DosParedes(std::vector<TCandidato>& cand) {
    std::vector<TParedCruzada> paredes;
    if (!RecorreContorno(2, paredes)) return false;
    if (paredes[0].pLado == paredes[1].pLado) {
      std::vector<TCandidato> cruces;
      return MismaPared(paredes[0].pLado, cruces);
    }
    // Starting from the turn toward the best candidate, keep a larger turn in the same direction.
    const uint32_t aInicial = cand.empty() ? 0u : cand.front().aGiro;
    uint32_t aGiro = aInicial;
    for (const TParedCruzada& w : paredes) {
      uint32_t g = 0;
      if (!GiroHaciaPared(w, &g)) continue;
      const bool bMismoSentido = aGiro == 0 || (int32_t(g) < 0) == (int32_t(aGiro) < 0);
      if (bMismoSentido && Magnitud(g) > Magnitud(aGiro)) aGiro = g;
    }
    if (aGiro == aInicial) return false;
    const uint32_t a = m_Pose.aAngulo + aGiro;
    return Valida(m_vP, m_Pose.pSector, a) && Acepta(m_vP, m_Pose.pSector, a);
  }

  bool MismaPared(CLadoSector* pLado, std::vector<TCandidato>& cruces) {
    // The blocked corner is the one the circle is taken through.
    int32_t iV = -1;
    for (uint32_t i = 0; i < m_Puntos.GetNumPuntos(); ++i)
      if (!Alcanzable(m_Puntos[i])) iV = int32_t(i);
    if (iV < 0) return false;
    const TVector2 v = m_Puntos[uint32_t(iV)];
    CrucesLado(*pLado, std::sqrt(Dist2(v, m_vP)), cruces);
    if (cruces.empty()) return false;
    OrdenaCandidatos(v, cruces);
    const uint32_t a = cruces.front().aRumbo;
    return Valida(m_vP, m_Pose.pSector, a) && Acepta(m_vP, m_Pose.pSector, a);
  }

  // Walks the outline's edges (the first from the last vertex to the first) recording the walls
  // they cross, up to N; succeeds with exactly N.
  bool RecorreContorno(size_t n, std::vector<TParedCruzada>& paredes) const {
    const uint32_t nv = m_Puntos.GetNumPuntos();
    for (uint32_t i = 0; i < nv && paredes.size() < n; ++i) {
      const TVector2 a = m_Puntos[(i + nv - 1) % nv], b = m_Puntos[i];
      CSector* pA = SectorHacia(a);
      if (!pA) break;
      const bool bA = Alcanzable(a), bB = Alcanzable(b);
      CLadoSector* pLado = nullptr;
      if (bA) {
        PrimerLadoBloqueante(a, b, pA, m_Motor.m_fAlturaEscalon, m_Motor.m_fAlturaBajada, &pLado, nullptr);
      } else {
        float t = 0;
        BuscaUltimoSectorTransitable(a, b, pA, &pLado, &t);
      }
      if (!pLado) continue;
      Anota(paredes, n, pLado, a, b);
      CSector* pB = (bA == bB) ? SectorHacia(b) : nullptr;
      if (!pB) continue;
      CLadoSector* pVuelta = nullptr;
      if (bB) {
        PrimerLadoBloqueante(b, a, pB, m_Motor.m_fAlturaEscalon, m_Motor.m_fAlturaBajada, &pVuelta, nullptr);
      } else {
        float t = 0;
        BuscaUltimoSectorTransitable(b, a, pB, &pVuelta, &t);
      }
      if (pVuelta) Anota(paredes, n, pVuelta, a, b);
    }
    return paredes.size() == n;
  }

  static void Anota(std::vector<TParedCruzada>& paredes, size_t n, CLadoSector* pLado, const TVector2& a,
                    const TVector2& b) {
    if (paredes.size() < n) paredes.push_back({pLado, a, b});
  }
};

}  // namespace

bool Motor::CorrigePoligono(TPoseMotor& pose) {
  const Poligono& v = static_cast<const Poligono&>(*m_pBicho->m_pVolColision);
  CorrectorPoligono c(*this, v, pose);
  return c.Corrige();
}
