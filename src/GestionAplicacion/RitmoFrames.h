#pragma once
// Frame pacing, adaptive frame skipping and the processor check of the application manager.
//
// The world advances one tick per frame, so pacing sets the game speed: every frame waits until
// 1000 / tick-rate ms have passed since the previous one. On a slow machine adaptive skipping
// leaves the drawing out of some frames, chosen from the measured run and draw times. The clock
// and the sleep are injected so that tests drive them. Main thread only.
#include <cstdint>
#include <functional>

class RitmoFrames {
 public:
  using FuncContador = std::function<uint64_t()>;
  using FuncDuerme = std::function<void(uint32_t)>;

  static constexpr float INTERVALO_SIN_SALTOS = 25.0f;
  static constexpr float INTERVALO_MINIMO = 1.0416666f;  // 1 + 1/24
  static constexpr int32_t FRAMES_CHECK = 500;

  // Processor-check modes.
  enum : int32_t { CHECK_NO_MEDIDO = 0, CHECK_EN_CURSO = 1, CHECK_TERMINADO = 2, CHECK_MEDIDO = 3 };

  // What the check found: the processor class and the graphics level that goes with it.
  struct TResultadoCheck {
    int32_t iClase = 0;
    int32_t iNivel = 0;
  };

  // What pacing needs to know of the frame.
  struct TEntradaRitmo {
    int32_t iTicksPorSegundo = 0;   // of the running mission; 0 or less without one (25)
    bool bGestorInput = true;       // an input-device manager exists
    bool bReproduciendo = false;    // a rolling demo plays back
    bool bReproduccionRapida = false;
    int32_t* piContadorReproduccion = nullptr;  // the playback counter shared with the draw decision
  };

  RitmoFrames() = default;
  // Resets every field (the manager's Init); ticks come from `contador` at `ticksPorSegundo`.
  void Init(FuncContador contador, uint64_t ticksPorSegundo, FuncDuerme duerme);

  // N: the longest run of frames left undrawn (values below 1 count as 1).
  void SetMaximoSinPintar(int32_t N);
  float GetIntervaloMinimo() const { return m_fIntervaloMinimo; }

  // Start of the manager's run: whether skipping is active this frame.
  void DecideActivo(bool bActivo);
  bool Activo() const { return m_bActivo; }

  // Draw with a current screen: marks the frame drawn and answers whether it is skipped.
  bool DecideSalto();
  bool FrameDibujado() const { return m_bFrameDibujado; }
  void SetFrameDibujado(bool b) { m_bFrameDibujado = b; }
  // Timing of a frame that is not skipped (counter values around the screen's draw).
  void TiempoDibujo(uint64_t antes, uint64_t despues);
  // Step 4 of the draw: every 25th draw the skip interval is recomputed.
  void CuentaDibujo();
  // Steps 6 of the draw: pacing then statistics. Returns true when the check just finished, with
  // its result.
  bool Ritmo(const TEntradaRitmo& entrada, TResultadoCheck* pResultado);
  void Estadisticas();

  // The main loop's flip time (counter ticks), averaged.
  void AnotaFlip(uint64_t ticks);
  uint32_t GetTiempoFlip() const { return m_uTiempoFlip; }

  // Processor check.
  void ArrancaCheck();
  int32_t ModoCheck() const { return m_iModoCheck; }
  void SetModoCheck(int32_t iModo) { m_iModoCheck = iModo; }
  bool CheckEnCurso() const { return m_iModoCheck == CHECK_EN_CURSO || m_iModoCheck == CHECK_TERMINADO; }
  int32_t ClaseProcesador() const { return m_iClaseProcesador; }
  void SetClaseProcesador(int32_t iClase) { m_iClaseProcesador = iClase; }
  static TResultadoCheck ClasificaMedia(float fMedia);

  bool m_bLimiteFrames = true;  // cleared by "NoLimitedFps": no waits, same measurements

  float GetIntervaloSalto() const { return m_fIntervaloSalto; }
  float GetFramesPorSegundo() const { return m_fFps; }
  float GetMsPorTick() const { return m_fMsPorTick; }

 private:
  void Recalcula();
  bool CuentaCheck(float fTranscurrido, TResultadoCheck* pResultado);

  FuncContador m_Contador;
  FuncDuerme m_Duerme;
  uint64_t m_uTicksPorSegundo = 1;
  float m_fMsPorTick = 0.0f;
  uint64_t m_uSelloRitmo = 0;
  uint64_t m_uSelloEstadisticas = 0;
  uint64_t m_uUltimoPeriodo = 0;
  float m_fFps = 0.0f;
  uint32_t m_uTiempoFlip = 0;

  bool m_bActivo = false;
  float m_fFpsDibujables = 25.0f;
  float m_fIntervaloSalto = INTERVALO_SIN_SALTOS;
  float m_fIntervaloMinimo = INTERVALO_MINIMO;
  int32_t m_iContadorSalto = 0;
  float m_fSiguienteSalto = INTERVALO_SIN_SALTOS;
  bool m_bFrameDibujado = true;
  float m_fUltimoDibujo = 0.0f, m_fMediaDibujo = 0.0f;
  float m_fUltimoRun = 0.0f, m_fMediaRun = 0.0f;
  int32_t m_iNumDibujos = 0;
  bool m_bMarcaRecalculo = false;
  float m_fSumaPeriodos = 0.0f;
  int32_t m_iNumPeriodos = 0;

  int32_t m_iModoCheck = CHECK_NO_MEDIDO;
  int32_t m_iClaseProcesador = 0;
  float m_fSumaCheck = 0.0f;
  int32_t m_iFramesCheck = 0;
};
