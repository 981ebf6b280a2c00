#pragma once
// Player profiles, kept whole in the MSB text file "OUTPUT\PERFILES.DAT" and rewritten after
// every change: per player a name, an id, a difficulty level, the campaign missions reached with
// their best points, and the descriptions of ten saved-game slots; plus the default difficulty
// and the next free id. A missing file is created with one default profile; a defective one is
// fatal.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMsb;
class CStream;

struct TMisionPerfil {
  std::string sNombre;      // the campaign's MIS
  std::string sDirectorio;  // the campaign's DIR
  int32_t iPuntos = 0;      // best score
};

// A slot's description; empty strings stand for none.
struct TPartidaGuardada {
  std::string sNombre, sHora, sFecha;
};

class CPerfil {
 public:
  static constexpr int32_t NUM_SLOTS = 10;

  // 0, or 1 when the record has no ID.
  int32_t Lee(const CMsb* pRegistro);
  // The profile's lines of the file.
  void Graba(CStream* pStream) const;
  void AnadeMision(const char* szDirectorio, const char* szNombre, int32_t iPuntos);
  // The campaign's first entry with 0 points, when the campaign has one.
  void AnadePrimeraMision();
  void AnadeSlotsVacios();
  void AnadePartida(const char* szNombre, const char* szFecha, const char* szHora);
  TMisionPerfil* BuscaMision(const char* szNombre, const char* szDirectorio);
  TPartidaGuardada* GetPartida(int32_t iSlot);
  void SetPartida(int32_t iSlot, const char* szNombre, const char* szFecha, const char* szHora);
  void SetNombre(const char* szNombre);
  // True when it changed; a level of 3 or more is refused with an assertion.
  bool SetDificultad(uint32_t uDif);
  void Termina();

  bool m_bInicializado = false;
  std::vector<TMisionPerfil> m_Misiones;
  std::vector<TPartidaGuardada> m_Partidas;
  std::string m_sNombre;
  int32_t m_iId = -1;
  uint32_t m_uDificultad = 1;
};

class Perfiles {
 public:
  static constexpr const char* FICHERO = "OUTPUT\\PERFILES.DAT";

  Perfiles() = default;
  Perfiles(const Perfiles&) = delete;
  Perfiles& operator=(const Perfiles&) = delete;

  // Reads the file; a missing one gets the default profile and is written. A defective file
  // (no readable profile) is fatal. 0.
  int32_t Carga();
  // 0 when at least one profile was read; 2 when the file cannot be opened; 1 when it exists but
  // no profile could be read from it.
  int32_t Lee();
  // Writes the whole file (a temporary file renamed over the old one); nothing when it cannot be
  // written.
  void Graba() const;
  void Termina();

  CPerfil* GetPerfil(int32_t iId);
  CPerfil* GetPerfilPorIndice(int32_t i);
  int32_t GetNumPerfiles() const { return static_cast<int32_t>(m_Perfiles.size()); }
  // The largest id, -1 without profiles.
  int32_t GetIdMaximo() const;
  int32_t GetIdSiguiente() const { return m_iIdSiguiente; }
  uint32_t GetDificultad() const { return m_uDificultad; }

  // The new profile's id.
  int32_t CreaPerfil(const char* szNombre);
  void BorraPerfil(int32_t iId);
  void RenombraPerfil(int32_t iId, const char* szNombre);
  void SetDificultadPerfil(int32_t iId, uint32_t uDif);
  void SetDificultad(uint32_t uDif);
  void RegistraMision(int32_t iId, const char* szDirectorio, const char* szNombre);
  void CompletaMision(int32_t iId, const char* szDirectorio, const char* szNombre, int32_t iPuntos,
                      const char* szDirSiguiente, const char* szNombreSiguiente);
  void SetPartida(int32_t iId, int32_t iSlot, const char* szNombre, const char* szFecha, const char* szHora);
  // True when a profile was read from the record and appended.
  bool LeePerfil(const CMsb* pRegistro);
  // As Lee, from a document already loaded.
  int32_t LeeDe(const CMsb* pRaiz);

 private:
  bool m_bInicializado = false;
  int32_t m_iIdSiguiente = 0;
  std::vector<std::unique_ptr<CPerfil>> m_Perfiles;
  uint32_t m_uDificultad = 1;
};

extern Perfiles* g_pPerfiles;
