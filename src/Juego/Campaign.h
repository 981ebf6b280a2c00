#pragma once
// The campaign: the mission lists of DATA\MISIONES. Only what the shell asks of it exists yet.
// STAND-IN(subsystem 9): only what the shell asks of the campaign.
#include <cstdint>

class CCampaign {
 public:
  // 0 on success: "MISIONES.DAT", then the install paths' extra list when there is one.
  int32_t Carga();
  // One more mission list from DATA\MISIONES. 0 on success.
  int32_t LeeFichero(const char* szFichero);
  // The rolling demo the campaign names for that mission, or null.
  const char* GetRolling(const char* szCarpeta, const char* szNombre) const;
  void Libera();
  int32_t NumListas() const { return m_iNumListas; }

 private:
  int32_t m_iNumListas = 0;
};
