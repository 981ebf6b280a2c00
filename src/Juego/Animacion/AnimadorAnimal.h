#pragma once
// The animator of four-legged animals: the human animator's kind of requests with a smaller
// vocabulary (free sequence, turn, advance, still posture) and no wounds. Unlike the human
// animator it does not pick a new state by itself once one ends: it waits for the next request.
// The elephant and horse variants differ only in the filters their definitions name.
#include <cstdint>

#include "Juego/Unidades/FamiliasBase.h"

class AnimadorAnimal : public Animador {
 public:
  enum EEstado : int32_t { LIBRE = 0, GIRO = 1, AVANCE = 2, QUIETO = 3, NUM_ESTADOS = 4 };
  static constexpr int32_t NUM_MODOS_AVANCE = 8, NUM_MODOS_GIRO = 3, NUM_MODOS_QUIETO = 2;
  static constexpr int32_t TAM_BLOQUE_GRABADO = 56;
  static constexpr int32_t GIRO_ANIMACION = 262470223;  // 22 degrees

  ~AnimadorAnimal() override { AnimadorAnimal::Libera(); }
  int32_t Init(const char* szToken, CMsb* pRegistro, int32_t iEscenario, bool bSombraSeparada) override;
  void Libera() override;
  void SetSecLibre(int32_t iSecuencia, float fInicio, float fVelocidad) override;
  void SetVelocidadSecLibre(float fVelocidad) override;
  void QuitaSecLibre() override;
  void SetModoGiroAnimal(int32_t iModo, uint32_t aAngulo) override;
  void SetModoAvanceAnimal(int32_t iModo) override;
  void SetModoQuietoAnimal(int32_t iModo) override;
  void Run() override;
  bool DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  static const char* NombreEstado(int32_t iEstado, bool bIndefinido);
  static const char* NombreModoAvance(int32_t iModo);
  static const char* NombreModoGiro(int32_t iModo);
  static const char* NombreModoQuieto(int32_t iModo);

  int32_t m_iEstado = QUIETO;
  uint8_t m_uReservado = 0;
  bool m_bIndefinido = false;
  int32_t m_iPeticionLibre = -1;
  float m_fInicioLibre = -1.0f;
  float m_fVelocidadLibre = 1.0f;
  int32_t m_iPeticionGiro = 0;
  int32_t m_aAnguloGiro = 0;
  int32_t m_aGiroAnimacion = 0;
  int32_t m_iPeticionAvance = 0;
  int32_t m_iPeticionQuieto = 1;
  int32_t m_iLibreActual = -1;
  int32_t m_iGiroActual = 0;
  int32_t m_iAvanceActual = 0;
  int32_t m_iQuietoActual = 1;

 private:
  void ReiniciaAnimal();
  void Aviso(int32_t iEstado) const;
  int32_t ClaveActual() const;
  void PonLibre(int32_t iSecuencia, float fInicio);
  void PonGiro(int32_t iModo, uint32_t aAngulo);
  void PonAvance(int32_t iModo);
  void PonQuieto(int32_t iModo);
  bool CampoValido() const;
};

class AnimadorAnimalElefante : public AnimadorAnimal {};
class AnimadorAnimalCaballo : public AnimadorAnimal {};
