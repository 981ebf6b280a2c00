#pragma once
// The front end's memory of who plays and which mission: the current player profile (by id) and
// the current mission (its folder and its name in the campaign). Starts, restarts, quick saves
// and the ten save slots of the current profile go through it; it names the saved-game files,
// records progress in the player's profile and hands the work to the application manager as
// deferred requests. One instance, g_pGestorPartidas.
#include <cstddef>
#include <cstdint>
#include <string>

class CPerfil;

class GestorPartidas {
 public:
  static constexpr int32_t NUM_SLOTS = 10;
  static constexpr const char* CARPETA_SALIDA = "OUTPUT\\";

  GestorPartidas() = default;
  ~GestorPartidas() { Termina(); }
  GestorPartidas(const GestorPartidas&) = delete;
  GestorPartidas& operator=(const GestorPartidas&) = delete;

  // 0: no profile, no mission, initialised.
  int32_t Init();
  void Termina();
  void SetMision(const char* szCarpeta, const char* szNombre);
  // The current profile, or null.
  CPerfil* GetPerfil() const;

  // Records the mission in the profile (when one is set), then asks for the start.
  void ArrancaMision();
  void ArrancaMisionRed();
  void ArrancaMisionGrabandoRolling(const char* szFichero, bool bControlInterfaz, bool bTraza);
  // Difficulty 1, then the demo; the current mission is not touched.
  void ArrancaRolling(const char* szFichero, const char* szPrefijoCapturas, bool bNoTerminal, bool bCursor,
                      bool bTraza, bool bRutaTalCual);
  // The current mission again (nothing recorded).
  void ReiniciaMision();
  // A network game: the network driver restarts the mission on every machine.
  void PideReinicioRed();

  // The campaign's entry after the current mission.
  bool HaySiguienteMision() const;
  // Makes the next entry current and starts it; nothing without one.
  void SiguienteMision();
  // The next entry's folder and name, each cut to its buffer; false without one.
  bool GetSiguienteMision(char* szCarpeta, size_t nCarpeta, char* szNombre, size_t nNombre) const;
  // With a profile: the points of the current mission, and the next one unlocked.
  void CompletaMision(int32_t iPuntos);

  // Quick save: false (nothing asked) when the file does not exist.
  bool CargaRapida();
  void GrabaRapida();
  void GetNombreGrabacionRapida(char* szBuffer, size_t n) const;
  static void GetNombreGrabacionRapidaSinPerfil(char* szBuffer, size_t n);
  bool ExisteGrabacionRapida() const;
  static bool ExisteGrabacionRapidaSinPerfil();

  // Slots 0..9 of the current profile; other slots are refused (false, nothing asked or named).
  bool CargaSlot(int32_t iSlot);
  void GrabaSlot(int32_t iSlot);
  bool GetNombreSlot(int32_t iSlot, char* szBuffer, size_t n) const;
  bool ExisteSlot(int32_t iSlot) const;
  // The slot's description in the profile: the typed name, a date "MM/DD/YY", a time "HH:MM:SS".
  void SetDatosSlot(int32_t iSlot, const char* szNombre, const char* szFecha, const char* szHora);
  // What became of the last save GrabaSlot asked for that slot: 1 written, 0 failed or dropped,
  // -1 not carried out yet (nor asked).
  int32_t GetResultadoSlot(int32_t iSlot) const;
  // The application manager reports every save it carried out or refused.
  void GrabacionTerminada(const char* szFichero, bool bGrabada);

  int32_t m_iPerfil = -1;
  const std::string& Carpeta() const { return m_szCarpeta; }
  const std::string& Nombre() const { return m_szNombre; }
  bool EstaInicializado() const { return m_bInicializado; }

 private:
  int32_t PosicionEnCampana() const;
  static bool Existe(const char* szFichero);

  bool m_bInicializado = false;
  // The save GrabaSlot asked for: its slot, file and outcome (-1 pending).
  int32_t m_iSlotGrabando = -1;
  std::string m_sFicheroGrabando;
  int32_t m_iResultadoGrabacion = -1;
  std::string m_szCarpeta;
  std::string m_szNombre;
};

extern GestorPartidas* g_pGestorPartidas;

// What the front end asks of the application manager (its deferred requests). src/Main fills the
// slots at start-up; a null slot drops the request.
struct TServiciosAplicacion {
  void (*fnArrancarMision)(const char* szCarpeta, const char* szNombre) = nullptr;
  void (*fnReproducirRolling)(const char* szFichero, const char* szPrefijo, bool bNoTerminal, bool bCursor,
                              bool bTraza, bool bRutaTalCual) = nullptr;
  void (*fnArrancarMisionRed)(const char* szCarpeta, const char* szNombre) = nullptr;
  void (*fnGrabarRolling)(const char* szCarpeta, const char* szNombre, const char* szFichero, bool bControlInterfaz,
                          bool bTraza) = nullptr;
  void (*fnCargarPartida)(const char* szFichero) = nullptr;
  void (*fnGrabarPartida)(const char* szFichero) = nullptr;
  // The network driver's restart request.
  void (*fnReiniciarMisionRed)() = nullptr;

  bool Completo() const {
    return fnArrancarMision && fnReproducirRolling && fnArrancarMisionRed && fnGrabarRolling && fnCargarPartida &&
           fnGrabarPartida && fnReiniciarMisionRed;
  }
};
extern TServiciosAplicacion g_ServiciosAplicacion;
