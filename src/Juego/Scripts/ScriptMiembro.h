#pragma once
// A member script of a script group: a named program the group starts on one of its members,
// which the member's follower runs. Held by its group in the order of SCRIPTS; its index there
// is its script number. The group keeps it by its name and number, criteria compare the running
// script with it, and saved script references name its group and number.
#include <cstdint>
#include <memory>

#include "Juego/Scripts/Script.h"

class CriterioSelBicho;
class GrupoScript;

class CScriptMiembro {
 public:
  CScriptMiembro();
  ~CScriptMiembro();
  CScriptMiembro(const CScriptMiembro&) = delete;
  CScriptMiembro& operator=(const CScriptMiembro&) = delete;

  const char* GetNombre() const { return m_szNombre; }

  uint8_t m_bInicializado = 0;
  char m_szNombre[32] = {};
  int32_t m_iIndice = -1;
  // How the member reacts while the script runs (REACTIVO_VER_ENEMIGOS | REACTIVO_OIR_SONIDOS
  // without the key).
  uint32_t m_uFlagsReactividad = REACTIVO_VER_ENEMIGOS | REACTIVO_OIR_SONIDOS;
  // The group's public flags raised when the script ends with its member dead.
  uint32_t m_uFlagsGrupoAlMorir = 0;
  GrupoScript* m_pGrupo = nullptr;
  // The script's own selection criterion (CRISELBI), or null.
  std::unique_ptr<CriterioSelBicho> m_pCriterio;
};

// The script's name, "NINGUNO" for none (state texts).
inline const char* NombreScriptONinguno(const CScriptMiembro* p, const char* szNinguno = "NINGUNO") {
  return p ? p->GetNombre() : szNinguno;
}
