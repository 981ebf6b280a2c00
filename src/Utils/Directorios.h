#pragma once
// The install paths: the install directory (root of the file system) and the optional extra
// mission list. The current directory by default; VELTA_DIRINS and VELTA_EXTRAMISION override
// them (they stand in for the registry values "DirIns" and "ExtraMision").
#include <cstdint>
#include <string>

class CDirectorios {
 public:
  // Current directory with a trailing separator, no extra mission file, then the overrides. 0.
  int32_t Init();
  void Libera();
  // Reads the environment overrides; an unset or empty variable changes nothing.
  void ReadRegistryPaths();

  // Ends with a separator (empty when the current directory is unknown).
  const char* GetDirIns() const { return m_szDirIns.c_str(); }
  // Null when there is none.
  const char* GetExtraMision() const { return m_bTieneExtraMision ? m_szExtraMision.c_str() : nullptr; }
  bool EstaInicializado() const { return m_bInicializado; }

 private:
  bool m_bInicializado = false;
  bool m_bTieneExtraMision = false;
  std::string m_szExtraMision;
  std::string m_szDirIns;
};

extern CDirectorios* g_pDirectorios;
