/*
 * Keeps a planned route as edge ids plus node pointers, and moves it to and from a save stream.
 * The ids are looked up in the world's route graphs each time through GetArista, so the answers
 * depend on m_iEscenario and on the graphs present at that moment. CalculaNodos derives the node
 * list from the ids and must run again after the edge list changes. grabacarga uses one sequence
 * of fields for both directions, so a change in its order changes the saved format.
 */
#include "Juego/Navegacion/CaminoRutas.h"

#include "Base/Log.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The -1 that Vacia stores as scenario ends here as a null graph, so an emptied route finds no
// edges.
CGrafoRuta* GrafoDeEscenario(int32_t iEscenario) {
  IGrafosRutas* g = g_pMundo ? g_pMundo->m_pGrafosRutas : nullptr;
  return g && iEscenario >= 0 ? g->BuscaGrafo(iEscenario) : nullptr;
}

// The end of the edge that is not the given node (the node itself for a loop).
TNodoRuta* OtroNodo(const TAristaRuta& a, const TNodoRuta* n) { return a.pNodo0 == n ? a.pNodo1 : a.pNodo0; }

}  // namespace

void CaminoRutas::Vacia() {
  m_Nodos.clear();
  m_Aristas.clear();
  m_uReservado = 0;
  m_iEscenario = -1;
  m_vInicio = m_vDestino = {0, 0, 0};
}

void CaminoRutas::Reset() {
  Vacia();
  m_bInicializado = 1;
}

void CaminoRutas::Libera() {
  // Swapping with an empty temporary gives the memory back; the clear() in Vacia keeps the
  // capacity for the next route.
  std::vector<TNodoRuta*>().swap(m_Nodos);
  std::vector<int32_t>().swap(m_Aristas);
  m_bInicializado = 0;
}

TAristaRuta* CaminoRutas::GetArista(uint32_t i) const {
  CGrafoRuta* g = GrafoDeEscenario(m_iEscenario);
  return g && i < m_Aristas.size() ? g->BuscaArista(m_Aristas[i]) : nullptr;
}

int32_t CaminoRutas::CalculaNodos() {
  m_Nodos.clear();
  if (!GrafoDeEscenario(m_iEscenario) || m_Aristas.empty()) return 1;
  // The list is built aside and moved in at the end, so a failure leaves m_Nodos empty rather than
  // half filled.
  std::vector<TNodoRuta*> nodos(m_Aristas.size() + 1, nullptr);
  // Every edge is checked first because the code below dereferences GetArista without a test.
  for (uint32_t i = 0; i < m_Aristas.size(); ++i)
    if (!GetArista(i)) return 1;
  if (m_Aristas.size() == 1) {
    nodos[0] = GetArista(0)->pNodo0;
    nodos[1] = GetArista(0)->pNodo1;
  }
  // Edges A-B, C-B, C-D give A, B, C, D: B is shared at i = 1 and fixes A before it, C is shared
  // at i = 2 and fixes D after it.
  for (uint32_t i = 1; i < m_Aristas.size(); ++i) {
    const TAristaRuta& antes = *GetArista(i - 1);
    const TAristaRuta& despues = *GetArista(i);
    TNodoRuta* comun = nullptr;
    // When two edges join the same pair of nodes, pNodo0 of the earlier edge wins.
    for (TNodoRuta* n : {antes.pNodo0, antes.pNodo1})
      if (!comun && n && (n == despues.pNodo0 || n == despues.pNodo1)) comun = n;
    if (!comun) return 1;
    nodos[i] = comun;
    if (i == 1) nodos[0] = OtroNodo(antes, comun);
    if (i + 1 == m_Aristas.size()) nodos[i + 1] = OtroNodo(despues, comun);
  }
  m_Nodos = std::move(nodos);
  return 0;
}

bool CaminoRutas::SaleDeComponente() const {
  const TAristaRuta* pPrimera = m_bInicializado ? GetArista(0) : nullptr;
  if (!pPrimera || !pPrimera->EsManiobra()) return false;
  for (uint32_t i = 1; i < m_Aristas.size(); ++i) {
    const TAristaRuta* a = GetArista(i);
    if (a && (!a->EsManiobra() || a->iComponente != pPrimera->iComponente)) return true;
  }
  return false;
}

int32_t CaminoRutas::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  auto falla = [this]() {
    Libera();
    return 1;
  };
  c.Byte(m_bInicializado);
  if (!c.Bien()) return falla();
  if (!m_bInicializado) return 0;
  int32_t nNodos = int32_t(m_Nodos.size());
  c.I32(nNodos);
  c.U32(m_uReservado);
  uint32_t uHayNodos = nNodos > 0 ? 1 : 0;
  c.U32(uHayNodos);
  // A node reference is two words.
  if (!c.Bien() || !c.CuentaCabe(nNodos, 8) || (nNodos > 0 && !uHayNodos)) {
    GLOG("ERR: CaminoRutas: %d nodos con %zu bytes restantes\n", nNodos, c.Restantes());
    return falla();
  }
  if (!bGraba) m_Nodos.assign(size_t(nNodos), nullptr);
  for (int32_t i = 0; i < nNodos; ++i) {
    if (GrabaCargaNodoGrafoRef(bGraba, &m_Nodos[size_t(i)], pStream)) return falla();
    if (!bGraba && !m_Nodos[size_t(i)]) {
      GLOG("ERR: CaminoRutas: el nodo %d no esta en los grafos de rutas\n", i);
      return falla();
    }
  }
  int32_t nAristas = int32_t(m_Aristas.size());
  c.I32(nAristas);
  uint32_t uHayAristas = nAristas > 0 ? 1 : 0;
  c.U32(uHayAristas);
  if (!c.Bien() || !c.CuentaCabe(nAristas, 4) || (nAristas > 0 && !uHayAristas)) {
    GLOG("ERR: CaminoRutas: %d aristas con %zu bytes restantes\n", nAristas, c.Restantes());
    return falla();
  }
  // Saving does not test this, so CalculaNodos must have succeeded before a save: 2 edges saved
  // with 0 nodes are refused here on load.
  if (!bGraba && nNodos != (nAristas ? nAristas + 1 : 0)) {
    GLOG("ERR: CaminoRutas: %d nodos para %d aristas\n", nNodos, nAristas);
    return falla();
  }
  if (!bGraba) m_Aristas.assign(size_t(nAristas), -1);
  for (int32_t& iId : m_Aristas) c.I32(iId);
  c.I32(m_iEscenario);
  c.Vector(m_vInicio);
  c.Vector(m_vDestino);
  c.F32(m_fParamInicio);
  c.F32(m_fParamDestino);
  if (!c.Bien()) return falla();
  // The ids can only be looked up now, because the scenario comes after them in the stream.
  for (uint32_t i = 0; !bGraba && i < m_Aristas.size(); ++i)
    if (!GetArista(i)) {
      GLOG("ERR: CaminoRutas: la arista %d del escenario %d no esta en los grafos de rutas\n", m_Aristas[i],
           m_iEscenario);
      return falla();
    }
  return 0;
}
