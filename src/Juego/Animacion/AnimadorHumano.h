#pragma once
// The animator of walking people. Motors, behaviours and user actions state what the person does
// (a wound, a free sequence, a turn, an advance, a still posture); the animator keeps one of five
// states ranked by priority (the lower, the stronger), picks the sequence that fits, blends into it
// by the transition table of the pair of states and advances it by the distance or angle the
// unit actually covered in the tick.
#include <cstdint>

#include "Juego/Unidades/FamiliasBase.h"

class AnimadorHumano final : public Animador {
 public:
  enum EEstado : int32_t { HERIDO = 0, LIBRE = 1, GIRO = 2, AVANCE = 3, QUIETO = 4, NUM_ESTADOS = 5 };
  static constexpr int32_t NUM_MODOS_AVANCE = 50, NUM_MODOS_GIRO = 20, NUM_MODOS_QUIETO = 30, NUM_MODOS_HERIDO = 6;
  static constexpr int32_t TAM_BLOQUE_GRABADO = 68;

  ~AnimadorHumano() override { AnimadorHumano::Libera(); }
  int32_t Init(const char* szToken, CMsb* pRegistro, int32_t iEscenario, bool bSombraSeparada) override;
  void Libera() override;
  void SetSecHerido(int32_t iSecuencia) override;
  void QuitaSecHerido() override;
  void SetSecLibre(int32_t iSecuencia, float fInicio, float fVelocidad) override;
  void SetVelocidadSecLibre(float fVelocidad) override;
  void QuitaSecLibre() override;
  void SetModoGiro(int32_t iModo, uint32_t aAngulo) override;
  uint8_t SetModoAvance(int32_t iModo) override;
  void SetModoQuieto(int32_t iModo) override;
  int32_t GetModoAvance() const override { return m_iPeticionAvance; }
  void Run() override;
  int32_t GetModoHerido() const override;
  bool SoportaModoHerido(int32_t iClase) const override;
  bool DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // Chooses the next state from the pending requests, strongest first.
  void ReevaluaEstado();

  // Debug names; "DESCONOCIDO" outside the vocabularies.
  static const char* NombreEstado(int32_t iEstado, bool bIndefinido);
  static const char* NombreModoAvance(int32_t iModo);
  static const char* NombreModoGiro(int32_t iModo);
  static const char* NombreModoQuieto(int32_t iModo);
  static const char* NombreModoHerido(int32_t iModo);
  // The wounded class an advance mode gives; -1 for the modes that have none.
  static int32_t ClaseHeridoDeAvance(int32_t iModo);

  int32_t m_iEstado = QUIETO;
  float m_fVelocidadLibre = 1.0f;
  bool m_bIndefinido = false;
  int32_t m_iClaseHerido = 0;
  int32_t m_iPeticionHerido = -1;
  int32_t m_iPeticionLibre = -1;
  float m_fInicioLibre = -1.0f;
  int32_t m_iPeticionGiro = 0;
  int32_t m_aAnguloGiro = 0;
  int32_t m_iPeticionAvance = 0;
  int32_t m_iPeticionQuieto = 1;
  int32_t m_aGiroAnimacion = 0;
  int32_t m_iUltimaClaseHerido = 0;
  int32_t m_iLibreActual = -1;
  int32_t m_iGiroActual = 0;
  int32_t m_iAvanceActual = 0;
  int32_t m_iQuietoActual = 1;

 protected:
  void FinTick() override;
  void ActualizaVisible(CSector* pSector, int32_t aAngulo, float x, float y, float z, const char* szToken) override;

 private:
  void ReiniciaHumano();
  bool PuedeReemplazar(int32_t iEstado) const;
  bool Admite(int32_t iEstado) const;
  void Indefine(int32_t iEstado);
  // The key the current state is at in the transition tables.
  int32_t ClaveActual() const;
  void PonLibre(int32_t iSecuencia, float fInicio);
  void PonGiro(int32_t iModo, uint32_t aAngulo);
  uint8_t PonAvance(int32_t iModo);
  void PonQuieto(int32_t iModo);
  void AplicaHerido(int32_t iSecuencia);
  void PonHerido(int32_t iSecuencia, bool bDada, bool bMezcla, int32_t iTicks, bool bSincronizada);
  void RunHerido();
  void RunAvance();
  bool CampoValido() const;
};
