#pragma once
// The player's and the developer's settings for the whole life of the program, kept in
// "OUTPUT\VELTA.CFG" as MSB text. The file is read with the MSB reader and written whole, line by
// line, in a fixed layout (CR LF, fixed indentation); the writer's lines are the file format.
// Main thread only.
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TRollingDemo {
  std::string szFichero;  // FILE
  bool bNoDrawTerminal = false;
  bool bDrawCursor = false;
};

// One value of the scenario shortcut window for one mission; the name holds at most 31 bytes.
struct TAtajoEscenariosMision {
  char szNombre[32] = {};
  int32_t iValor = 0;
};

class Preferencias {
 public:
  static constexpr const char* CARPETA = "OUTPUT\\";
  static constexpr const char* NOMBRE = "VELTA.CFG";
  static constexpr const char* FICHERO = "OUTPUT\\VELTA.CFG";
  static constexpr int32_t MAX_ENTRADAS_CACHE = 200;
  static constexpr int32_t MAX_MODO_VIDEO = 3;
  static constexpr int32_t MAX_NIVEL = 2;
  static constexpr int32_t LONG_NOMBRE = 31;  // items, additional units, shortcut names
  static constexpr int32_t LONG_FICHERO_ROLLING = 259;

  Preferencias();
  ~Preferencias();
  Preferencias(const Preferencias&) = default;
  Preferencias& operator=(const Preferencias&) = default;

  // Releases a previous state, applies the defaults, reads the file; a file that cannot be read is
  // written again from the defaults and read back. Always 0.
  int32_t Carga();
  // 0 when the document was read, 1 when it could not be loaded.
  int32_t Lee();
  // Clears the changed flag and writes the whole file through a temporary file that then replaces
  // it; 0 when written. A failed write is logged and keeps the old file.
  int32_t Graba();
  // When initialised: rewrites the file if changed and frees the lists.
  void Termina();
  void PonPorDefecto();

  // Size of the current video mode; menus are always 640 x 480.
  int32_t GetAnchoPantalla() const { return AnchoDeModoVideo(m_iModoVideo); }
  int32_t GetAltoPantalla() const { return AltoDeModoVideo(m_iModoVideo); }
  std::pair<int32_t, int32_t> GetTamPantalla() const { return {GetAnchoPantalla(), GetAltoPantalla()}; }
  int32_t GetAnchoMenus() const { return 640; }
  int32_t GetAltoMenus() const { return 480; }
  static int32_t AnchoDeModoVideo(int32_t iModo);
  static int32_t AltoDeModoVideo(int32_t iModo);
  // Clamped to 0..3, stored and written at once.
  void SetModoVideo(int32_t iModo);

  // Level 0..2 with its four flags from the level table; other levels are ignored.
  void SetNivel(int32_t iNivel);
  // The four-character text id of a level's name, null outside 0..2.
  static const char* GetTextoNivel(int32_t iNivel);
  void SetTipoCPU(int32_t iTipo) { m_iTipoCPU = iTipo; m_bCambiado = true; }
  // Turned on during a mission, the mission root makes its sound painter when it has none.
  void SetPintarSonidos(bool b);
  void SetZoomOutAtajoEscenarios(int32_t iValor);
  // Names compare without case after the cut to 31 bytes; a new name is appended.
  void SetAtajoEscenariosMision(const char* szNombre, int32_t iValor);
  int32_t GetAtajoEscenariosMision(const char* szNombre) const;
  const TAtajoEscenariosMision* BuscaAtajoEscenariosMision(const char* szNombre) const;
  const std::array<int32_t, 4>& GetEscritorioFormatoLibre() const { return m_aEscritorioFormatoLibre; }

  bool m_bInicializado = false;
  bool m_bCache = true;                    // CACHE
  bool m_bTooltip = true;                  // TOOLTIP
  bool m_bPintarSonidos = true;            // PINTARSONIDOS
  bool m_bCirculosSeleccion = true;        // CIRCULOSSELECCION
  bool m_bInvulnerableInvisible = true;    // INVULNERABLEINVISIBLE
  bool m_bCargaDinamica = true;            // CARGADINAMICA
  bool m_bCargaDinamicaEscenarios3D = true;       // CARGADINAMICA_ESCENARIOS3D
  bool m_bBichosFijaEscenarios3DEnMem = true;     // BICHOS_FIJA_ESCENARIOS3D_ENMEM
  bool m_bGestionDinamicaVolsComp = false;        // GESTION_DINAMICA_VOLSCOMP
  bool m_bGenerarTodosVolsCompCamara = true;      // GENERAR_TODOS_VOLSCOMP_CAMARA
  bool m_bCargaDinamicaMasksVol = false;          // CARGADINAMICA_MASKSVOL
  bool m_bCamaraVisor = true;              // CAMARAVISOR
  bool m_bNoVioletas = false;              // NOVIOLETAS
  bool m_bPermiteVistasAlemanes = true;    // PERMITEVISTASALEMANES
  bool m_bMusicaJuego = true;              // SONIDOS.MUSICAJUEGO
  bool m_bQualitySound = true;             // SONIDOS.QUALITYSOUND
  float m_fVolMusicaJuego = 1.0f;
  float m_fVolEfectosJuego = 1.0f;
  float m_fVolGeneral = 1.0f;
  float m_fVolAllied = 1.0f;
  float m_fVolBriefing = 1.0f;
  bool m_bCompresionAnimaciones = true;         // COMPRESION_ANIMACIONES
  bool m_bEliminaMaterialesRedundantes = false;  // ELIMINA_MATERIALES_REDUNDANTES
  int32_t m_iNumEntradasCache = 175;       // NUMENTRADASCACHE (read, never written)
  int32_t m_iMegaCache = 700;              // MEGACACHE
  int32_t m_iZoomOutAtajoEscenarios = 2;   // ZOOMOUT_ATAJOESCENARIOS
  bool m_bEscritorioFormatoLibre = false;  // ESCRITORIO_FORMATO_LIBRE present
  std::array<int32_t, 4> m_aEscritorioFormatoLibre{};
  int32_t m_iTipoCPU = 0;                  // TIPOCPU
  int32_t m_iModoVideo = 0;                // MODOVIDEO
  std::vector<TRollingDemo> m_RollingDemos;  // ROLLINGDEMO
  bool m_bHayRollingDemos = false;           // the list was present (even empty)
  bool m_bEspecial = false;                // ESPECIAL
  bool m_bMargenesUnlock = false;          // MARGENES_UNLOCK
  bool m_bAvisaLimiteMascaras = false;     // AVISA_LIMITE_MASCARAS_SOBREPASADO (read, never written)
  bool m_bCambiado = false;
  bool m_bRollingEnVentana = true;         // ROLLING_EN_VENTANA
  bool m_bEfectosAtmosfericos = true;      // QUORV
  bool m_bZoomGuai = true;
  bool m_bCaras3D = true;
  bool m_bFrameadoAdaptativo = true;
  int32_t m_iNivel = 2;
  bool m_bInfoVueltaProgramaEnRolling = false;  // INFOVUELTAPROGRAMAENROLLING
  bool m_bVolcado = false;                 // INFORED
  bool m_bBichosDespiertos = false;
  bool m_bAliadosControlados = false;
  bool m_bLimitarItemDebug = false;
  bool m_bResumenBichos = false;
  bool m_bComprobarCRC = false;
  bool m_bTodoEnCargaPartida = false;
  std::vector<std::string> m_BichosAdicionales;  // BICHOS_ADICIONALES, each at most 31 bytes
  char m_szLimitarAItem[32] = "-";
  bool m_bRemota = false;
  bool m_bProbandoRedEnUnSoloOrdenata = false;
  std::vector<TAtajoEscenariosMision> m_AtajosEscenarios;  // DAT_ATAJOS_ESCENARIOS_POR_MISION

  // The temporary file Graba writes before it replaces VELTA.CFG; named per process, so that two
  // programs sharing an install never write the same one.
  static const char* FicheroTemporal();
  // The whole file as Graba writes it (CR LF lines).
  std::string Texto() const;
};

extern Preferencias* g_pPreferencias;
