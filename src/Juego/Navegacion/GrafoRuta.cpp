#include "Juego/Navegacion/GrafoRuta.h"

#include <cstring>

#include "Base/Msb/Msb.h"
#include "Juego/Navegacion/CurvaArista.h"

int32_t CGrafoRuta::Lee(const CMsb* pRegistro, int32_t iEscenario) {
  m_iEscenario = iEscenario;
  m_Nodos.clear();
  m_Aristas.clear();
  const CMsb* pNodos = pRegistro ? pRegistro->GetTagged("NODOS") : nullptr;
  const CMsb* pAristas = pRegistro ? pRegistro->GetTagged("ARISTAS") : nullptr;
  m_Nodos.resize(size_t(pNodos ? pNodos->GetNumIndexed() : 0));
  m_Aristas.resize(size_t(pAristas ? pAristas->GetNumIndexed() : 0));
  for (size_t i = 0; i < m_Nodos.size(); ++i) {
    const CMsb* p = pNodos->GetIndexed(int32_t(i));
    TNodoRuta& n = m_Nodos[i];
    n.iEscenario = iEscenario;
    n.pGrafo = this;
    if (!p) continue;
    n.iId = p->GetIntDef("ID", 0);
    p->GetVector3Def("POS", n.vPos, 0, 0, 0);
  }
  for (size_t i = 0; i < m_Aristas.size(); ++i) {
    const CMsb* p = pAristas->GetIndexed(int32_t(i));
    TAristaRuta& a = m_Aristas[i];
    if (!p) continue;
    char szTipo[100];
    p->GetStringDef("TIPO", szTipo, sizeof szTipo, "");
    a.iTipo = std::strcmp(szTipo, "NORMAL") == 0 ? TAristaRuta::TIPO_NORMAL : 1;
    a.iId = p->GetIntDef("ID", 0);
    a.bManiobras = p->GetBoolDef("MANIOBRAS", false) ? 1 : 0;
    a.iNodo0 = p->GetIntDef("NODO0", 0);
    a.iNodo1 = p->GetIntDef("NODO1", 0);
    p->GetVector2Def("R1", a.vR1, 0, 0);
    p->GetVector2Def("R4", a.vR4, 0, 0);
  }
  for (TAristaRuta& a : m_Aristas) {
    if (a.iTipo != TAristaRuta::TIPO_NORMAL) continue;
    a.pNodo0 = BuscaNodo(a.iNodo0);
    a.pNodo1 = BuscaNodo(a.iNodo1);
    if (!a.pNodo0 || !a.pNodo1) continue;
    a.pNodo0->aristas.push_back(&a);
    if (a.pNodo1 != a.pNodo0) a.pNodo1->aristas.push_back(&a);
    a.fLongitud = LongitudArista(a);
  }
  return 0;
}

TAristaRuta* CGrafoRuta::BuscaArista(int32_t iId) {
  for (TAristaRuta& a : m_Aristas)
    if (a.iId == iId) return &a;
  return nullptr;
}

TNodoRuta* CGrafoRuta::BuscaNodo(int32_t iId) {
  for (TNodoRuta& n : m_Nodos)
    if (n.iId == iId) return &n;
  return nullptr;
}

CGrafoRuta* CGrafosRutas::BuscaGrafo(int32_t iEscenario) {
  for (CGrafoRuta* g : m_Grafos)
    if (g && g->m_iEscenario == iEscenario) return g;
  return nullptr;
}
