#pragma once
// A small list of names kept once each, in the order added: the mission editor's lists of the
// mission's element tokens, transfer tokens, flag names and queued allies, and the names map and
// rule dialogs keep for their combo boxes. Texts compare exactly (case-sensitive bytes).
#include <cstdint>
#include <string>
#include <vector>

class EditorStringList {
 public:
  // Empties the list.
  void Init() { m_Textos.clear(); }
  // Appends a copy of the text unless an element equals it (a null text adds nothing).
  void Add(const char* szTexto);
  // Deletes the element equal to the text; nothing when there is none.
  void Remove(const char* szTexto);
  bool Contains(const char* szTexto) const;
  // The element at that position from the first (0); null past the end.
  const char* GetAt(int32_t iIndice) const;
  int32_t GetCount() const { return static_cast<int32_t>(m_Textos.size()); }
  // Deletes every element.
  void FreeAll() { m_Textos.clear(); }
  void Clear() { m_Textos.clear(); }

 private:
  std::vector<std::string> m_Textos;
};
