// The patrol's conflict: every soldier aims at a target; a patrol that may arrest and clearly
// outnumbers its targets walks up to arrest them, otherwise it opens fire; with no target left
// the soldiers holster and the patrol regroups. The patrol gives the orders, each tick choosing
// the soldier for each target; within one tick a soldier takes at most one.
#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Unidades/Bicho.h"

using O = TOrdenPatrulla;

namespace {

int32_t EscenarioDe(const TDescriptorPos& p) { return p.pSector ? p.pSector->GetIndiceEscenario() : -1; }

float DistanciaCuadrada3D(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// What the cost reads of the target, the same for every soldier: worked out once a choice.
struct TTargetPuntuado {
  const TTarget& t;
  const CBicho* pBicho;
  const TVector3& vPos;
  int32_t iEscenario;
};

// The cost of giving the target to the soldier (lower is better).
float Puntuacion(const CPatrullero& s, const CBicho& u, const TTargetPuntuado& t) {
  float b = 0.0f;
  const O& o = s.GetOrden();
  if (s.TieneTargetInteresante() && o.Target.GetBicho() == t.pBicho) b = o.Tipo == O::DETEN ? -19000000.0f : -10000000.0f;
  if (s.HaTerminado()) b -= 4000000.0f;
  if (s.GetVigilador().VeoTargetAhora(&t.t)) b -= 2000000.0f;
  if (u.m_iEscenario != t.iEscenario) return b + 3000000.0f;
  return DistanciaCuadrada3D(u.m_Pos.vPos, t.vPos) + b - 3000000.0f;
}

}  // namespace

// The soldier for the target (the first strictly lower cost from the last member, below
// 100000000, among those not given a target this tick) receives the order; false for nobody.
bool EntePatrulla::DaTarget(const TTarget& t, const O& o) {
  CPatrullero* pMejor = nullptr;
  float fMejor = 100000000.0f;
  const TDescriptorPos& pos = t.GetDescriptorPos();
  const TTargetPuntuado tp{t, t.GetBicho(), pos.vPos, EscenarioDe(pos)};
  for (uint32_t i = m_uCantBichos; i-- > 0;) {
    CPatrullero* p = GetPatrullero(i);
    if (!p || (p->GetFlags() & CPatrullero::FL_TARGET_RECIEN_ASIGNADO)) continue;
    const float f = Puntuacion(*p, *m_apBichos[i], tp);
    if (f < fMejor) {
      fMejor = f;
      pMejor = p;
    }
  }
  if (!pMejor) return false;
  pMejor->Orden(o);
  return true;
}

uint32_t EntePatrulla::SoldadosLibres() const {
  uint32_t n = 0;
  for (uint32_t i = 0; i < m_uCantBichos; ++i)
    if (const CPatrullero* p = GetPatrullero(i); p && !(p->GetFlags() & CPatrullero::FL_TARGET_RECIEN_ASIGNADO)) ++n;
  return n;
}

// Nearer targets in the director's scenario first; the others keep their places behind them.
// Each target's key is worked out once, not at each of the sort's comparisons.
void EntePatrulla::OrdenaTargets() {
  std::vector<TTarget>& v = m_Sentidos.m_aTargets;
  const TDescriptorPos& d = GetPosDirector();
  const int32_t iEscenario = EscenarioDe(d);
  std::vector<TClaveTarget>& k = m_ClavesTargets;
  k.clear();
  for (const TTarget& t : v) {
    const TDescriptorPos& p = t.GetDescriptorPos();
    const bool bMismo = EscenarioDe(p) == iEscenario;
    k.push_back({bMismo, bMismo ? DistanciaCuadrada3D(p.vPos, d.vPos) : 0.0f});
  }
  const auto mejor = [](const TClaveTarget& a, const TClaveTarget& b) {
    if (a.bMismoEscenario != b.bMismoEscenario) return a.bMismoEscenario;
    return a.bMismoEscenario && a.fDistancia2 < b.fDistancia2;
  };
  for (size_t i = 0; i < v.size(); ++i)
    for (size_t j = i + 1; j < v.size(); ++j)
      if (mejor(k[j], k[i])) {
        std::swap(v[i], v[j]);
        std::swap(k[i], k[j]);
      }
}

// n times over the targets, back to the first after the last: aim with a delay, or fire.
void EntePatrulla::Reparte(int32_t iTipo, bool bConRetardo) {
  const std::vector<TTarget>& v = m_Sentidos.GetTargets();
  const uint32_t n = SoldadosLibres();
  if (v.empty() || n == 0) return;
  for (uint32_t k = 0; k < n; ++k) {
    const TTarget t = v[k % v.size()];
    if (bConRetardo)
      DaTarget(t, O(iTipo, t, uint32_t(m_Aleatorio.NextRandom() % 9)));
    else
      DaTarget(t, O(iTipo, t));
  }
}

void EntePatrulla::ReparteApuntar() { Reparte(O::APUNTA_CON_RETARDO, true); }

void EntePatrulla::ReparteDispararLibres() { Reparte(O::DISPARA, false); }

void EntePatrulla::ReparteDetener() {
  const std::vector<TTarget> v = m_Sentidos.GetTargets();
  for (const TTarget& t : v) DaTarget(t, O(O::DETEN, t));
}

void EntePatrulla::ReparteDisparar() {
  const uint32_t uSoldados = CuentaSoldados();
  if (uSoldados == 0) return;
  const std::vector<TTarget> v = m_Sentidos.GetTargets();
  for (size_t i = 0; i < v.size() && i < uSoldados; ++i) DaTarget(v[i], O(O::DISPARA, v[i]));
}

void EntePatrulla::MantieneDisparos() {
  for (uint32_t i = m_uCantBichos; i-- > 0;) {
    CPatrullero* p = GetPatrullero(i);
    if (!p || (p->GetFlags() & CPatrullero::FL_TARGET_RECIEN_ASIGNADO) || p->HaTerminado() || !p->TieneTargetInteresante())
      continue;
    p->Orden(O(O::DISPARA, ActualizaTarget(p->GetOrden().Target)));
  }
}

// The target as the senses see it now; through the door or window it fled by, when it stands on
// an automatic transfer's sector.
TTarget EntePatrulla::ActualizaTarget(const TTarget& t) const {
  // The last one the senses hold of the same unit, copied once.
  const TTarget* pVisto = nullptr;
  const CBicho* pBicho = t.GetBicho();
  for (const TTarget& x : m_Sentidos.GetTargets())
    if (pBicho && x.GetBicho() == pBicho) pVisto = &x;
  TTarget r = pVisto ? *pVisto : t;
  const CSector* pSector = r.GetDescriptorPos().pSector;
  if (!pSector || !pSector->EsAutoTransfer()) return r;
  const auto* pAuto = g_pMundo ? dynamic_cast<const CAutoTransfers*>(g_pMundo->m_pAutoTransfers) : nullptr;
  if (pAuto)
    if (const TAutoTransfer* a = pAuto->BuscaDeSector(pSector)) r.SetDescriptorPos({a->vPosDest, a->pDestino});
  return r;
}

void EntePatrulla::EnfundaYReagrupa() {
  OrdenATodos(O(O::ENFUNDA));
  Entra(EP_REAGRUPANDO_ENFUNDANDO);
}

void EntePatrulla::RunConflicto() {
  switch (m_eEstado) {
    case EP_CONFLICTO_APUNTANDO:
      OrdenaTargets();
      ReparteApuntar();
      if (DebeDisparar()) {
        m_bNerviosos = 1;
        m_Sentidos.IgnoraTipo(EventoSentidos::VEO_TRANSFER, false);
        Entra(EP_CONFLICTO_DISPARANDO);
      } else if (HanTerminadoTodos()) {
        EnfundaYReagrupa();
      } else {
        if (m_nContador == 0) Entra(EP_CONFLICTO_DETENIENDO);
        --m_nContador;
      }
      return;
    case EP_CONFLICTO_DISPARANDO:
      if (HanTerminadoTodos()) return EnfundaYReagrupa();
      OrdenaTargets();
      ReparteDisparar();
      MantieneDisparos();
      ReparteDispararLibres();
      return;
    case EP_CONFLICTO_DETENIENDO:
      OrdenaTargets();
      ReparteDetener();
      ReparteApuntar();
      if (DebeDisparar()) {
        m_bNerviosos = 1;
        m_Sentidos.IgnoraTipo(EventoSentidos::VEO_TRANSFER, false);
        Entra(EP_CONFLICTO_DISPARANDO);
      } else if (HanTerminadoTodos()) {
        EnfundaYReagrupa();
      }
      return;
    default:
      return;
  }
}
