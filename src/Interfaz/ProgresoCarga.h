#pragma once
// The screen shown while a mission file loads, a saved game loads or a game is saved: a picture
// with a progress bar, a spark travelling at the bar's end and a LOAD or SAVE label, from
// "DATA\INTERFAZ\SAVELOAD.GRL". One program-lifetime instance. The mission root opens a phase
// (0 mission file, 1 saved game, 2 saving), the loaders report the steps of the phase's table, and
// each report that moves the total by more than 4 points draws and presents the screen at once
// and pumps the window's messages (loading runs inside one frame).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class GEContextoGrafico;
class GELibreriaGrafica;

class CProgresoCarga {
 public:
  static constexpr const char* FICHERO = "DATA\\INTERFAZ\\SAVELOAD.GRL";
  static constexpr int32_t NUM_FASES = 3;
  // Where the bar and the label lie in the picture.
  static constexpr int32_t BARRA_X = 176, BARRA_Y = 347, ETIQUETA_X = 125, ETIQUETA_Y = 305;

  // One drawn screen: the phase, its current step and the total drawn (headless runs keep them too).
  struct TDibujo {
    int32_t iFase, iPaso, iTotal;
  };

  CProgresoCarga();
  ~CProgresoCarga();
  CProgresoCarga(const CProgresoCarga&) = delete;
  CProgresoCarga& operator=(const CProgresoCarga&) = delete;

  // Clears the state and makes an empty library. 0.
  int32_t Init();
  void Libera();
  // Opens a phase (another number leaves no table) and draws.
  void Inicia(int32_t iFase);
  // Step iPaso of phase iFase is iPorcentaje per cent done (ignored for another phase); a new step
  // adds the current step's weight to the accumulated one. Then draws.
  void SetPaso(int32_t iFase, int32_t iPaso, int32_t iPorcentaje = 100);
  // The step that the percentages of SetPorcentaje belong to (-1: none); the world sets it before
  // the scenario files are read.
  void SetSubpaso(int32_t iPaso) { m_iPasoPreseleccionado = iPaso; }
  // The same report for the preselected step, while a phase is open and a step is preselected.
  void SetPorcentaje(int32_t iPorcentaje);
  // Full bar, drawn (whatever the threshold), then the phase closes and the library is emptied.
  void Fin();

  bool EstaActivo() const { return m_pTabla != nullptr; }
  int32_t GetFase() const { return m_iFase; }
  int32_t GetPaso() const { return m_iPaso; }
  // Accumulated weight plus the progress within the current step.
  int32_t GetTotal() const { return m_iAcumulado + m_iEnPaso; }
  // The screens drawn since the last Inicia.
  const std::vector<TDibujo>& GetDibujos() const { return m_Dibujos; }
  // The weight of a step of a phase; 0 outside the tables.
  static int32_t PesoPaso(int32_t iFase, int32_t iPaso);
  // The spark frame the next screen shows (1..9; shared by every screen of the program run).
  static int32_t GetFrameChispa() { return s_iFrameChispa; }

  // Draws the screen of the current state into a context of the screen's size (the bar, spark
  // and label as far as the library holds them).
  void Pinta(GEContextoGrafico& ctx, int32_t iAncho, int32_t iAlto);

 private:
  // The steps of a phase: name and weight; the first row is the phase's own opening step.
  using TTablaPasos = std::vector<std::pair<const char*, int32_t>>;
  void Dibuja(bool bForzado = false);
  void PintaChequeoCPU(GEContextoGrafico& ctx, int32_t iAncho, int32_t iAlto);

  bool m_bInicializado = false;
  const TTablaPasos* m_pTabla = nullptr;
  int32_t m_iAcumulado = 0;
  int32_t m_iPaso = -1;
  int32_t m_iEnPaso = 0;
  int32_t m_iFase = -1;
  int32_t m_iUltimoTotal = 0;
  int32_t m_iPasoPreseleccionado = -1;
  std::unique_ptr<GELibreriaGrafica> m_pLibreria;
  bool m_bChequeoCPU = false;
  std::vector<TDibujo> m_Dibujos;
  static inline int32_t s_iFrameChispa = 1;
};

extern CProgresoCarga* g_pProgresoCarga;
