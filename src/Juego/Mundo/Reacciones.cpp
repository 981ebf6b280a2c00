/*
 * Keeps a pool of event groups whose indices serve as handles: registering yields a group and slot
 * pair, which later reads and withdrawals use. A registered unit starts undecided, and a ranking
 * pass over the groups then marks it as reacting or waiting by squared distance to the event.
 * Emptied groups and slots stay in place for reuse, so the other handles hold until the pool is
 * cleared.
 */
#include "Juego/Mundo/Reacciones.h"

#include <algorithm>

#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Mundo/Sector.h"

int32_t CGestorReacciones::Init() {
  m_bInicializado = 1;
  m_aGrupos.clear();
  m_aGrupos.reserve(4);
  return 0;
}

// Tick and kind must agree; kinds 1 and 2 also need equal keys, so two shots of tick 500 with keys
// 7 and 9 form two groups, while other kinds merge whatever their keys.
bool CGestorReacciones::Coincide(const TReaccion& a, const TReaccion& b) {
  if (a.m_uTick != b.m_uTick || a.m_iTipo != b.m_iTipo) return false;
  return (a.m_iTipo != 1 && a.m_iTipo != 2) || a.m_iClave == b.m_iClave;
}

CGestorReacciones::TRegistro CGestorReacciones::Registra(IBicho* pBicho, uint8_t byValor, const TReaccion& reaccion,
                                                         uint32_t nMaximo) {
  int32_t iGrupo = -1, iVacio = -1;
  for (size_t i = 0; i < m_aGrupos.size() && iGrupo < 0; ++i) {
    const TGrupoReaccion& g = *m_aGrupos[i];
    // An empty group is only remembered, since a matching one may still follow; the search ends at
    // the match.
    if (g.m_nUnidades == 0)
      iVacio = static_cast<int32_t>(i);
    else if (Coincide(g.m_Reaccion, reaccion))
      iGrupo = static_cast<int32_t>(i);
  }
  if (iGrupo < 0) {
    if (iVacio >= 0) {
      iGrupo = iVacio;
    } else {
      m_aGrupos.push_back(std::make_unique<TGrupoReaccion>());
      m_aGrupos.back()->m_aUnidades.reserve(8);
      iGrupo = static_cast<int32_t>(m_aGrupos.size() - 1);
    }
    // Only the registration that opens a group sets its event and limit; nMaximo is ignored for
    // those that join it.
    m_aGrupos[static_cast<size_t>(iGrupo)]->m_Reaccion = reaccion;
    m_aGrupos[static_cast<size_t>(iGrupo)]->m_nMaximo = nMaximo;
  }
  TGrupoReaccion& g = *m_aGrupos[static_cast<size_t>(iGrupo)];
  size_t iSlot = 0;
  while (iSlot < g.m_aUnidades.size() && g.m_aUnidades[iSlot].pBicho) ++iSlot;
  if (iSlot == g.m_aUnidades.size()) g.m_aUnidades.emplace_back();
  g.m_aUnidades[iSlot] = {pBicho, byValor, ESTADO_SIN_DECIDIR};
  ++g.m_nUnidades;
  return {iGrupo, static_cast<int32_t>(iSlot)};
}

uint32_t CGestorReacciones::Estado(int32_t iGrupo, int32_t iSlot, TReaccion* pReaccion) const {
  if (iGrupo < 0 || static_cast<size_t>(iGrupo) >= m_aGrupos.size()) return ESTADO_SIN_DECIDIR;
  const TGrupoReaccion& g = *m_aGrupos[static_cast<size_t>(iGrupo)];
  // Written before the slot check, so a valid group with a bad slot still gives its event.
  if (pReaccion) *pReaccion = g.m_Reaccion;
  if (iSlot < 0 || static_cast<size_t>(iSlot) >= g.m_aUnidades.size()) return ESTADO_SIN_DECIDIR;
  return g.m_aUnidades[static_cast<size_t>(iSlot)].uEstado;
}

void CGestorReacciones::Retira(int32_t iGrupo, int32_t iSlot) {
  if (iGrupo < 0 || static_cast<size_t>(iGrupo) >= m_aGrupos.size()) return;
  TGrupoReaccion& g = *m_aGrupos[static_cast<size_t>(iGrupo)];
  // The unit check makes a repeated withdrawal do nothing; without it the group's count would drop
  // twice for one unit.
  if (iSlot < 0 || static_cast<size_t>(iSlot) >= g.m_aUnidades.size() || !g.m_aUnidades[static_cast<size_t>(iSlot)].pBicho)
    return;
  g.m_aUnidades[static_cast<size_t>(iSlot)] = TSlotReaccion{};
  if (--g.m_nUnidades == 0) g.m_Reaccion = TReaccion{};
}

void CGestorReacciones::QuitaBicho(const IBicho* pBicho) {
  for (size_t i = 0; i < m_aGrupos.size(); ++i)
    for (size_t k = 0; k < m_aGrupos[i]->m_aUnidades.size(); ++k)
      if (m_aGrupos[i]->m_aUnidades[k].pBicho == pBicho) Retira(static_cast<int32_t>(i), static_cast<int32_t>(k));
}

void CGestorReacciones::Reordena(TGrupoReaccion& g) {
  if (g.m_nUnidades == 0) return;
  if (g.m_nMaximo >= g.m_nUnidades) {
    for (TSlotReaccion& s : g.m_aUnidades)
      if (s.pBicho) s.uEstado = ESTADO_REACCIONA;
    return;
  }
  struct TDist {
    TSlotReaccion* pSlot;
    float fDist;
  };
  std::vector<TDist> orden;
  orden.reserve(g.m_nUnidades);
  for (TSlotReaccion& s : g.m_aUnidades)
    if (s.pBicho) orden.push_back({&s, DistanciaCuadradoPos(s.pBicho->m_Pos, g.m_Reaccion.m_Pos)});
  // Equal distances keep the earlier slot first.
  std::stable_sort(orden.begin(), orden.end(), [](const TDist& a, const TDist& b) { return a.fDist < b.fDist; });
  // With a limit of 2 and squared distances 25, 4 and 9 in slots 0, 1 and 2, slots 1 and 2 react
  // and slot 0 waits.
  for (size_t i = 0; i < orden.size(); ++i) orden[i].pSlot->uEstado = i < g.m_nMaximo ? ESTADO_REACCIONA : ESTADO_ESPERA;
}

void CGestorReacciones::Run() {
  for (auto& g : m_aGrupos) Reordena(*g);
}

void CGestorReacciones::Libera() {
  m_aGrupos.clear();
  m_bInicializado = 0;
}
