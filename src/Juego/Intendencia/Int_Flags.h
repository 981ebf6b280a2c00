#pragma once
// The mission flags: named booleans, all false at the start, addressed by index everywhere but in
// the by-name operations. A name compares exactly; the last of equal names answers.
#include <cstdint>
#include <string>
#include <vector>

class CCampoGrabacarga;
class CMsb;

class CFlagsIntendencia {
 public:
  struct TFlag {
    uint8_t bValor = 0;
    char szNombre[32] = {};
  };
  // One false flag per name of the list (null: none). Never fails.
  int32_t Init(const CMsb* pLista);
  void Libera() { m_Flags.clear(), m_bInicializado = 0; }
  // The index of the last flag of that name; -1 (with an assertion naming it) when none.
  int32_t BuscaFlag(const char* szNombre) const;
  void SetFlag(const char* szNombre, bool bValor);
  bool GetFlag(const char* szNombre) const;
  // By index; out of range reads false and writes nothing.
  bool GetValor(int32_t i) const { return Valido(i) && m_Flags[size_t(i)].bValor != 0; }
  void SetValor(int32_t i, bool b) {
    if (Valido(i)) m_Flags[size_t(i)].bValor = b ? 1 : 0;
  }
  int32_t GetCantFlags() const { return int32_t(m_Flags.size()); }
  const char* GetNombre(int32_t i) const { return Valido(i) ? m_Flags[size_t(i)].szNombre : ""; }
  std::string DebugTexto() const;
  // Initialised byte, 3 padding bytes, count, presence word, 33 bytes per flag.
  bool GrabaCarga(CCampoGrabacarga& c);

  uint8_t m_bInicializado = 0;
  std::vector<TFlag> m_Flags;

 private:
  bool Valido(int32_t i) const { return i >= 0 && size_t(i) < m_Flags.size(); }
};
