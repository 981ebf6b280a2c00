#pragma once
// The in-game music: one looping stream at a time. In the automatic state it follows the
// scenario of the selected world viewer; the mission logic may force a music by name until the
// music is stopped; the in-game menu stops it and entering the game screen re-arms it.
#include <cstdint>
#include <vector>

class CMsb;
class CStreamGrabacarga;
class GestorEscenarios;

class GestorMusicaJuego {
 public:
  static constexpr int32_t IDL_NINGUNA_MUSICA = -1;
  enum EEstado : int32_t { ESTADO_SIN_INICIAR = 0, ESTADO_AUTOMATICO = 1, ESTADO_PARADO = 2, ESTADO_FORZADO = 3 };

  struct TMusica {
    char szFichero[33] = {};
    char szNombre[32] = {};
  };

  // The MUSICA record (null: none) against the scenarios of the manager (null: none). 0, or 1
  // after the logged assertions (state 0). Stopped (state 2) on success.
  int32_t Init(const CMsb* pMusica, const GestorEscenarios* pEscenarios);
  void Libera();
  // The frame's step with the selected viewer's scenario (-1: none).
  void Run(int32_t iEscenarioVisor);
  void TocaMusica(const char* szNombre);
  void Para();
  void Rearma();
  void AplicaInterruptor(bool bEncendida);
  void SetVolumen(float fVolumen);
  int32_t grabacarga(bool bGrabando, CStreamGrabacarga& stream);

  int32_t GetEstado() const { return m_iEstado; }
  int32_t GetMusicaActual() const { return m_iMusicaActual; }
  uint32_t GetStream() const { return m_uStream; }
  const std::vector<TMusica>& GetMusicas() const { return m_Musicas; }
  const std::vector<int32_t>& GetTablaEscenarios() const { return m_TablaEscenarios; }
  bool EstaIniciado() const { return m_bInicializado != 0; }

 private:
  int32_t Busca(const char* szNombre) const;
  void Toca(int32_t i);
  void ParaStream();
  bool LeeMusicas(const CMsb* pMusica, int32_t& iDefecto);
  bool LeeEscenarios(const GestorEscenarios* pEscenarios, int32_t iDefecto);

  uint8_t m_bInicializado = 0;
  int32_t m_iMusicaActual = IDL_NINGUNA_MUSICA;
  // The scenario music whose start failed last; not saved (a load retries it).
  static constexpr int32_t kNingunaFallida = INT32_MIN;
  int32_t m_iMusicaFallida = kNingunaFallida;
  uint32_t m_uStream = 0;
  std::vector<int32_t> m_TablaEscenarios;
  std::vector<TMusica> m_Musicas;
  int32_t m_iEstado = ESTADO_SIN_INICIAR;
};
