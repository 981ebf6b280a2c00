#pragma once
// Player profiles, kept in "PERFILES.DAT" in OUTPUT. Only the start-up check is here yet:
// the file is read and, when missing, created with one default profile.
// STAND-IN(subsystem 9): only the start-up check of the profiles file.
#include <cstdint>

class Perfiles {
 public:
  static constexpr const char* FICHERO = "OUTPUT\\PERFILES.DAT";

  // 0 on success; 1 when the file is defective or cannot be created.
  int32_t Init();
  void Libera();
  int32_t NumPerfiles() const { return m_iNumPerfiles; }

 private:
  int32_t CreaPorDefecto();
  int32_t m_iNumPerfiles = 0;
};

extern Perfiles* g_pPerfiles;
