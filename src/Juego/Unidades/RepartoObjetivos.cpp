/*
 * Shares out reported targets among the requests of each group, so that units help with targets
 * others have seen. Reporta records who sees what, FaseUno drops the targets not reported since
 * its last pass, and FaseDos assigns the remaining requests. FaseUno also clears the report marks
 * that FaseDos needs, so the reports have to arrive between the two. Groups own their targets but
 * only point to the requests, which must be taken out before they are destroyed.
 */
#include "Juego/Unidades/RepartoObjetivos.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"

RepartoObjetivos g_RepartoObjetivos;

namespace {

template <typename T>
void Quita(std::vector<T*>& v, const T* p) {
  v.erase(std::remove(v.begin(), v.end(), p), v.end());
}

template <typename T>
bool Contiene(const std::vector<T*>& v, const T* p) {
  return std::find(v.begin(), v.end(), p) != v.end();
}

// No sector gives -1, which Acepta treats as a place that can't be reached.
int32_t Escenario(const CSector* pSector) { return pSector ? pSector->GetIndiceEscenario() : -1; }

// The live place of the target: its unit's, else its dummy's.
const TDescriptorPos* PosViva(const TTarget& t) {
  if (t.m_pBicho) return &t.m_pBicho->m_Pos;
  if (t.m_pDummy) return &t.m_pDummy->m_Pos;
  return nullptr;
}

// A target with a unit is compared by unit alone, and the dummy counts only without one. Two empty
// targets do not match.
bool MismoObjetivo(const TTarget& a, const TTarget& b) {
  return a.m_pBicho ? a.m_pBicho == b.m_pBicho : (a.m_pDummy && a.m_pDummy == b.m_pDummy);
}

}  // namespace

void RepartoObjetivos::Init() {
  if (m_bActivo) return;
  m_aGrupos.clear();
  m_bActivo = 1;
}

void RepartoObjetivos::Libera() {
  if (!m_bActivo) return;
  for (auto& g : m_aGrupos) {
    // The requests outlive the groups, so their target and flags are cleared before the records
    // that refer to them go.
    for (auto& o : g->m_aObjetivos) LiberaEnviadas(*o, false);
    for (TSolicitudReparto* s : g->m_aSolicitudes) s->m_uFlags = 0;
  }
  m_aGrupos.clear();
  m_bActivo = 0;
}

TGrupoReparto* RepartoObjetivos::Grupo(uint32_t uClave) const {
  for (auto& g : m_aGrupos)
    if (g->m_uClave == uClave) return g.get();
  return nullptr;
}

bool RepartoObjetivos::CreaGrupo(uint32_t uClave) {
  if (Grupo(uClave)) return false;
  auto g = std::make_unique<TGrupoReparto>();
  g->m_uClave = uClave;
  m_aGrupos.push_back(std::move(g));
  return true;
}

// Makes the group on first use and ignores a request already in it, so repeating the call is
// harmless.
bool RepartoObjetivos::MeteSolicitud(uint32_t uClave, TSolicitudReparto* pSolicitud) {
  if (!pSolicitud) return false;
  if (!Grupo(uClave)) CreaGrupo(uClave);
  TGrupoReparto* g = Grupo(uClave);
  if (!Contiene(g->m_aSolicitudes, pSolicitud)) g->m_aSolicitudes.push_back(pSolicitud);
  return true;
}

// bPerdida tells the requests that their target was lost; an ordinary release leaves that flag
// unset.
void RepartoObjetivos::LiberaEnviadas(TObjetivoReparto& o, bool bPerdida) {
  for (TSolicitudReparto* s : o.m_aEnviadas) {
    s->m_Objetivo.Vacia();
    s->m_uFlags &= ~TSolicitudReparto::FL_ENVIADA;
    if (bPerdida) s->m_uFlags |= TSolicitudReparto::FL_PERDIDA;
  }
  o.m_aEnviadas.clear();
}

void RepartoObjetivos::BorraObjetivo(TGrupoReparto& g, TObjetivoReparto* pObjetivo, bool bPerdida) {
  // The requests must be released before the record is destroyed, or they would stay marked as
  // sent with no record listing them. The caller's pointer is dead after this.
  LiberaEnviadas(*pObjetivo, bPerdida);
  auto& v = g.m_aObjetivos;
  v.erase(std::remove_if(v.begin(), v.end(), [pObjetivo](const auto& o) { return o.get() == pObjetivo; }), v.end());
}

void RepartoObjetivos::SacaSolicitud(uint32_t uClave, TSolicitudReparto* pSolicitud) {
  TGrupoReparto* g = Grupo(uClave);
  if (!g || !pSolicitud) return;
  if (pSolicitud->m_uFlags & TSolicitudReparto::FL_ENVIADA) {
    for (auto& o : g->m_aObjetivos) {
      if (!Contiene(o->m_aEnviadas, pSolicitud)) continue;
      Quita(o->m_aEnviadas, pSolicitud);
      Quita(o->m_aReportan, pSolicitud);
      pSolicitud->m_Objetivo.Vacia();
      pSolicitud->m_uFlags &= ~TSolicitudReparto::FL_ENVIADA;
      // A target nobody reports any more is removed, and the other requests sent to it are marked
      // as lost. The erase invalidates the loop over the targets, so the break has to follow at
      // once.
      if (o->m_aReportan.empty()) BorraObjetivo(*g, o.get(), true);
      break;
    }
  }
  // It may still be listed as reporting other targets: those must not keep its address.
  for (auto& o : g->m_aObjetivos) Quita(o->m_aReportan, pSolicitud);
  Quita(g->m_aSolicitudes, pSolicitud);
}

bool RepartoObjetivos::Reporta(uint32_t uClave, const TTarget& objetivo, TSolicitudReparto* pSolicitud) {
  TGrupoReparto* g = Grupo(uClave);
  if (!g || !pSolicitud || objetivo.EstaVacio()) return false;
  TObjetivoReparto* pRegistro = nullptr;
  for (auto& o : g->m_aObjetivos)
    if (MismoObjetivo(o->m_Objetivo, objetivo)) pRegistro = o.get();
  // A new record stays outside the group until the end, when its target is filled in and it is
  // added whole.
  std::unique_ptr<TObjetivoReparto> nuevo;
  if (!pRegistro) {
    nuevo = std::make_unique<TObjetivoReparto>();
    pRegistro = nuevo.get();
  }
  // A unit that sees a target itself gives up the one it was sent to, which frees that place for
  // another request.
  if (pSolicitud->m_uFlags & TSolicitudReparto::FL_ENVIADA) {
    for (auto& o : g->m_aObjetivos) Quita(o->m_aEnviadas, pSolicitud);
    pSolicitud->m_uFlags &= ~TSolicitudReparto::FL_ENVIADA;
    pSolicitud->m_Objetivo.Vacia();
  }
  if (!Contiene(pRegistro->m_aReportan, pSolicitud)) pRegistro->m_aReportan.push_back(pSolicitud);
  pRegistro->m_uFlags |= TObjetivoReparto::FL_REPORTADO;
  pSolicitud->m_uFlags |= TSolicitudReparto::FL_REPORTADA;
  if (nuevo) {
    nuevo->m_Objetivo = objetivo;
    g->m_aObjetivos.push_back(std::move(nuevo));
  }
  return true;
}

void RepartoObjetivos::FaseUno() {
  if (!m_bActivo) return;
  for (auto& g : m_aGrupos) {
    auto& v = g->m_aObjetivos;
    for (auto& o : v) {
      if (o->m_uFlags & TObjetivoReparto::FL_REPORTADO) {
        // The mark is used up here, so a target must be reported again before the next pass to
        // survive it.
        o->m_uFlags &= ~TObjetivoReparto::FL_REPORTADO;
        o->m_Objetivo.ActualizaPosiciones();
      } else {
        LiberaEnviadas(*o, false);
        // Leaves an empty slot that the sweep below removes, so the vector does not change while
        // it is being walked.
        o.reset();
      }
    }
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
    for (TSolicitudReparto* s : g->m_aSolicitudes) s->m_uFlags &= ~TSolicitudReparto::FL_REPORTADA;
  }
}

// A request is never sent to a target it reports itself. Both must be in the same valid map, and
// the distance strictly below the reach: at a reach of 10, exactly 10 is refused. fDistancia is
// set only once the earlier tests pass.
bool RepartoObjetivos::Acepta(const TObjetivoReparto& o, const TSolicitudReparto& s, float& fDistancia) {
  if (!(o.m_uFlags & TObjetivoReparto::FL_REPORTADO) || Contiene(o.m_aReportan, &s)) return false;
  const CBicho* pUnidad = o.m_Objetivo.GetBicho();
  // A reserved unit can be given only to a request of the reserved type.
  if (pUnidad && (pUnidad->m_uFlagsBicho & FL_BICHO_RESERVADO) && s.m_iTipo != TIPO_RESERVADO) return false;
  const TDescriptorPos* pPos = PosViva(o.m_Objetivo);
  const int32_t iEscenario = pPos ? Escenario(pPos->pSector) : -1;
  if (iEscenario < 0 || !s.m_pBicho || Escenario(s.m_pBicho->m_Pos.pSector) != iEscenario) return false;
  const TVector3& a = pPos->vPos;
  const TVector3& b = s.m_pBicho->m_Pos.vPos;
  fDistancia = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  if (!(fDistancia < s.m_fAlcance)) return false;
  return std::find(std::begin(TIPOS_REPARTO), std::end(TIPOS_REPARTO), s.m_iTipo) != std::end(TIPOS_REPARTO);
}

void RepartoObjetivos::FaseDos() {
  if (!m_bActivo) return;
  for (auto& g : m_aGrupos) {
    for (TSolicitudReparto* s : g->m_aSolicitudes) {
      // A request that sees its own target needs none, and one already sent keeps its target from
      // pass to pass.
      if (s->m_uFlags & (TSolicitudReparto::FL_REPORTADA | TSolicitudReparto::FL_ENVIADA)) continue;
      TObjetivoReparto* pMejor = nullptr;
      size_t nMejor = 9999;
      float fMejor = 9999.0f;
      for (auto& o : g->m_aObjetivos) {
        float d = 0.0f;
        if (!Acepta(*o, *s, d)) continue;
        const size_t n = o->m_aEnviadas.size();
        // Fewest requests sent wins and distance only breaks ties: a target at 20 with none beats
        // one at 5 that has one. Each assignment raises the count, so the order of the requests
        // affects the result.
        if (n < nMejor || (n == nMejor && d < fMejor)) pMejor = o.get(), nMejor = n, fMejor = d;
      }
      if (!pMejor) continue;
      s->m_Objetivo = pMejor->m_Objetivo;
      s->m_uFlags |= TSolicitudReparto::FL_ENVIADA;
      pMejor->m_aEnviadas.push_back(s);
    }
  }
}

void RepartoObjetivos::QuitaBicho(const IBicho* pBicho) {
  if (!pBicho) return;
  for (auto& g : m_aGrupos) {
    // Gathered first because SacaSolicitud erases from the list being walked.
    std::vector<TSolicitudReparto*> aSuyas;
    for (TSolicitudReparto* s : g->m_aSolicitudes)
      if (s->m_pBicho && static_cast<const IBicho*>(s->m_pBicho) == pBicho) aSuyas.push_back(s);
    for (TSolicitudReparto* s : aSuyas) SacaSolicitud(g->m_uClave, s);
    // Gathered only after the unit's own requests are out: taking those out can destroy targets,
    // and pointers collected earlier could be left dangling.
    std::vector<TObjetivoReparto*> aSobreEl;
    for (auto& o : g->m_aObjetivos) {
      const CBicho* pUnidad = o->m_Objetivo.GetBicho();
      if (pUnidad && static_cast<const IBicho*>(pUnidad) == pBicho) aSobreEl.push_back(o.get());
    }
    for (TObjetivoReparto* o : aSobreEl) BorraObjetivo(*g, o, true);
  }
}
