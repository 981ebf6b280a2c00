#pragma once
// The campaign: the ordered missions of "DATA\MISIONES\MISIONES.DAT", followed by those of the
// extra mission list named by the install paths. Each entry gives the mission's name and folder,
// its title, the squad members available in it and, optionally, a rolling demo played instead.
// The application manager owns the one instance (published as g_pCampaign); read-only after
// loading.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMsb;

struct TMisionCampaign {
  std::string sNombre;      // MIS
  std::string sDirectorio;  // DIR; the name when missing or empty
  uint32_t uIdTitulo = 0;   // HTIT's first four characters, the first in the top byte
  const char* szTitulo = nullptr;  // that text of the global text table (not owned), or null
  std::vector<std::string> aAliados;  // ALIADOS tokens, each at most 31 characters
  std::string sRolling;     // ROLLING, empty when none
};

class CCampaign {
 public:
  static constexpr int32_t TAM_TOKEN = 32;

  CCampaign() = default;
  ~CCampaign() { Termina(); }
  CCampaign(const CCampaign&) = delete;
  CCampaign& operator=(const CCampaign&) = delete;

  // "MISIONES.DAT", then the extra list when the install paths name one (its result decides).
  // 0 when initialised; otherwise every entry is freed and non-zero is answered.
  int32_t Carga();
  // Appends the entries of "DATA\MISIONES\" + the name. A missing file adds nothing (0); a file
  // with an entry lacking MIS or allies answers 1 and adds nothing from that entry on.
  int32_t Lee(const char* szFichero);
  // As Lee, from a document already loaded (null adds nothing); the name is for the log.
  int32_t LeeDe(const CMsb* pRaiz, const char* szFichero);
  void Termina();

  int32_t GetNumMisiones() const { return static_cast<int32_t>(m_Misiones.size()); }
  const TMisionCampaign* GetMision(int32_t i) const;
  // The position of the first entry with this name and folder (ignoring case), or -1.
  int32_t BuscaMision(const char* szNombre, const char* szDirectorio) const;
  // The demo file of that mission's entry, or null.
  const char* GetRolling(const char* szDirectorio, const char* szNombre) const;
  bool EstaInicializado() const { return m_bInicializado; }

 private:
  bool m_bInicializado = false;
  std::vector<std::unique_ptr<TMisionCampaign>> m_Misiones;
};

extern CCampaign* g_pCampaign;
