#include "Juego/Unidades/MapaInvasion.h"

#include <cstring>

#include "Base/Texto.h"

MI_Nodo* MI_Mapa::AnadeNodo(const char* szNombre, uint32_t uId) {
  auto p = std::make_unique<MI_Nodo>();
  CopiaCortada(p->szNombre, sizeof p->szNombre, szNombre ? szNombre : "");
  p->uId = uId;
  m_aNodos.push_back(std::move(p));
  return m_aNodos.back().get();
}

MI_Arista* MI_Mapa::AnadeArista(uint32_t uId, MI_Nodo* pA, MI_Nodo* pB, uint32_t uPeso, int32_t eTipo) {
  auto p = std::make_unique<MI_Arista>();
  p->uId = uId;
  p->pNodos[0] = pA;
  p->pNodos[1] = pB;
  p->uPeso = uPeso;
  p->eTipo = eTipo;
  if (pA) pA->aAristas.push_back(p.get());
  if (pB && pB != pA) pB->aAristas.push_back(p.get());
  m_aAristas.push_back(std::move(p));
  return m_aAristas.back().get();
}

MI_Nodo* MI_Mapa::GetNodo(const char* szNombre) const {
  if (!szNombre) return nullptr;
  for (const auto& p : m_aNodos)
    if (std::strcmp(p->szNombre, szNombre) == 0) return p.get();
  return nullptr;
}

MI_Arista* MI_Mapa::GetArista(uint32_t uId) const {
  for (const auto& p : m_aAristas)
    if (p->uId == uId) return p.get();
  return nullptr;
}
