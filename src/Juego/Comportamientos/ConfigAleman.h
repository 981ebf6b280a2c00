#pragma once
// What a German script soldier takes from its behaviour node and from the global parameters when
// it is initialised: its post and scan flags, hearing, start-up posture and place, route events,
// role and special view, grenades, lamp and searchlight, and the timers of its reactions.
#include <cstdint>
#include <vector>

class CMsb;

// The soldier's flag word (m_uFlags).
enum : uint32_t {
  FA_QUIETO_EN_SCRIPT = 1u << 0,    // while a script runs, it stays at its post
  FA_FANTASMA = 1u << 1,            // out of play
  FA_PUEDE_SALIR = 1u << 2,         // may leave its post
  FA_PUEDE_VOLVER_A_RUTA = 1u << 3,
  FA_NO_ESCANEAR = 1u << 4,
  FA_SIN_SUBOBJETOS = 1u << 6,      // the tick does not run the sub-objects
  FA_INVASION = 1u << 7,
  FA_ATADO = 1u << 8,
  FA_ATONTADO = 1u << 9,
  FA_ATONTADO_EMPUJON = 1u << 10,
  FA_GOLPE_TIRADO = 1u << 11,       // hit while lying, hanging or climbing
  FA_LLEVADO = 1u << 12,
  FA_GOLPEADO = 1u << 31,
};

enum TRolAleman : int32_t {
  ROL_NINGUNO = -1,
  SOY_VIGIA = 0,
  SOY_FRANCOTIRADOR = 1,
  SOY_TORTURADOR = 2,
  SOY_ARTILLERO = 3,
  SOY_CONDUCTOR_ARMA_ESTATICA = 4,
  SOY_UN_DORMILON = 5,
};

// The sweep of a lookout, sniper or diver: three zero words, the amplitude three times, the sweep
// angle and speed (binary angles), the distance three times.
struct TVistaEspecial {
  uint32_t auCeros[3] = {};
  uint32_t aAmplitud[3] = {};
  uint32_t aBarrido = 0;
  uint32_t aVelocidadBarrido = 0;
  float afDistancia[3] = {};
};

// The reaction timers (ticks) and throw distances (world units) from DATOS_POR_NOMBRE.
struct TTiemposAleman {
  int32_t iTiempoSenuelo = 0;
  int32_t iTiempoTabaco = 0;
  int32_t iTiempoCadaver = 0;
  int32_t iTiempoAtontado = 0;
  int32_t iTiempoEmpujado = 0;
  int32_t iTiempoGolpePared = 0;
  int32_t iTiempoEsperaGmovFalladoInv = 0;
  int32_t iTiempoEnTrampaFoso = 0;
  int32_t iTiempoApuntandoFijo = 0;
  int32_t iTiempoParaLaCalma = 0;
  float fDistanciaLanzamientoGrupo = 0.0f;
  float fDistanciaLanzamientoVentana = 0.0f;

  // Each missing entry reads 0 with an ERR line.
  void Lee();
};

struct TConfigAleman {
  // What every tick reads first: the soldier's tick reads no other line of the configuration.
  int32_t eRol = ROL_NINGUNO;
  uint8_t bTengoLinterna = 0;
  uint32_t uFlags = 0;
  uint8_t bOyeSonidos = 1;
  char szAnimacion[32] = {};
  uint8_t bTieneInvasion = 0;
  char szNodoInicial[32] = {};
  char szPosPredefInicial[32] = {};
  int32_t iPosturaInicial = -1;
  std::vector<int32_t> eventosRuta;
  uint8_t bSoyBuzo = 0;
  int32_t iNumGranadas = 0;
  char szArtillero[32] = {};
  char szZonaDisparoCanon[32] = {};
  char szTorturado[32] = {};
  // Lookouts, snipers and divers: the watcher's record (all zero) and the configured one.
  uint8_t bVistaEspecial = 0;
  TVistaEspecial vistaEspecialVigilador;
  TVistaEspecial vistaEspecial;
  TTiemposAleman tiempos;
  uint8_t bTieneFoco = 0;
  char szTokenFoco[32] = {};
  uint8_t bNoMirarAlPerro = 0;

  // Reads every key (a missing node gives the defaults); never fails.
  void Lee(const CMsb* pNodo);
};

// The id of a logical-state name (NORMAL .. BUSCANDO_EN_VENTANA, exact); -1 for any other.
int32_t IdEstadoLogico(const char* szNombre);
// TIEMPO_FUMANDO_PITILLO of the global parameters: the middle of a cigarette, in ticks; 0 (after
// one error line) when missing.
int32_t TiempoFumandoPitillo();
