/*
 * Keeps texts distinct by a linear search over a vector: Add asks Contains before appending, so
 * Remove has at most one element to erase. Null texts are ignored.
 */
#include "EditorMisiones/EditorStringList.h"

#include <algorithm>

void EditorStringList::Add(const char* szTexto) {
  if (szTexto && !Contains(szTexto)) m_Textos.emplace_back(szTexto);
}

void EditorStringList::Remove(const char* szTexto) {
  if (!szTexto) return;
  auto it = std::find(m_Textos.begin(), m_Textos.end(), szTexto);
  if (it != m_Textos.end()) m_Textos.erase(it);
}

bool EditorStringList::Contains(const char* szTexto) const {
  return szTexto && std::find(m_Textos.begin(), m_Textos.end(), szTexto) != m_Textos.end();
}

// The pointer belongs to the list; use it before the list next changes.
const char* EditorStringList::GetAt(int32_t iIndice) const {
  return iIndice >= 0 && iIndice < GetCount() ? m_Textos[static_cast<size_t>(iIndice)].c_str() : nullptr;
}
