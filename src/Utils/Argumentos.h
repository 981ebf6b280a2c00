#pragma once
// The parsed command line: switches written "-Name arguments", kept in order.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

struct TSwitch {
  std::string m_szNombre;      // upper case
  std::string m_szArgumentos;  // without leading and trailing blanks
};

// One destination of CArgumentos::GetSwitchArgs: a buffer of `iTamano` bytes, or null to skip.
struct TBufferArgumento {
  char* pBuffer;
  int32_t iTamano;
};

class CArgumentos {
 public:
  static constexpr size_t LONG_MAX_TEXTO = 255;

  // Appends a switch (name upper-cased, arguments trimmed; each cut to 255 characters).
  void Add(const char* szNombre, const char* szArgumentos);
  // The first switch with this name, ignoring case; null when absent.
  const TSwitch* FindSwitch(const char* szNombre) const;
  // Copies the switch's blank-separated words into the buffers in order (each cut to its size
  // minus the NUL; a null buffer takes nothing). 0 when the switch exists; 1 (count 0, buffers
  // untouched) when not.
  int32_t GetSwitchArgs(const char* szNombre, int32_t* pNumLeidos, std::initializer_list<TBufferArgumento> buffers) const;
  void Libera();

  const std::vector<TSwitch>& Switches() const { return m_Switches; }

 private:
  std::vector<TSwitch> m_Switches;
};

extern CArgumentos* g_pArgumentos;

// Splits a command line into switches and adds them to `args`: "-" starts a switch name, a blank
// or "-" ends it, everything up to the next "-" is its arguments; text before the first "-" is
// dropped.
void ParseCommandLine(CArgumentos& args, const char* szLinea);
