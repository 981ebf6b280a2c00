#pragma once
// Plays one animation sequence of a unit to its end for the behaviour that embeds it, which asks
// whether it still plays, whether it reached its time mark or a frame, and may have a sound
// emitted at the time mark. Sequences are global sequence ids; frame counts and time marks come
// from the unit's animator. Run once per tick of the owning behaviour. Main thread only.
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class CStreamGrabacarga;

class CReproductorSecuencia {
 public:
  enum TEstado : int32_t { REPRODUCIENDO = 1, TERMINADA = 2, PARADA = 3 };
  static constexpr float VALOR_SONIDO_DEFECTO = 100000000.0f;

  CReproductorSecuencia() = default;

  int32_t Init();  // 0
  void Reset();    // Init's values, the initialised flag untouched
  void Termina() { m_bInicializado = false; }
  void Libera() {}
  int32_t SetBicho(CBicho* pBicho) {
    m_pBicho = pBicho;
    return 0;
  }
  void QuitaBicho() { m_pBicho = nullptr; }

  // Starts the sequence when the unit's animation has it (state 1); otherwise ends at once.
  void Lanza(int32_t iSecuencia);
  // Also emits the sound at the sequence's time mark, or during the call when it has none.
  void LanzaConSonido(int32_t iSecuencia, uint32_t uSonido, float fValor);
  void Para();
  void Run();

  bool EnMarcaTiempo(int32_t iSecuencia) const;
  bool EnFrame(int32_t iSecuencia, int32_t iFrame) const;
  int32_t GetMarcaTiempo(int32_t iSecuencia) const;
  int32_t GetNumFrames(int32_t iSecuencia) const;
  bool TieneMarcasTiempo(int32_t iSecuencia) const;

  // Pass-throughs to the unit's animator.
  void Anim_GetPosRelGen(int32_t iSecuencia, TVector3& v) const;
  TVector3 Anim_GetPosRelGen(int32_t iSecuencia) const;
  int32_t Anim_GetAngGen(int32_t iSecuencia) const;
  // Puts the sequence on the unit's model through its 3D controller, from its start and forwards,
  // without the blending rules and without playing it here (the state is untouched). 1 without
  // unit or when the unit's animation lacks it.
  int32_t Anim_PonSecuenciaDirecta(int32_t iSecuencia) const;
  void Anim_EnganchaA(CBicho* pOtro) const;
  void Anim_Desengancha() const;

  int32_t GetEstado() const { return m_iEstado; }
  int32_t GetSecuencia() const { return m_iSecuencia; }
  int32_t GetTicksRestantes() const { return m_iTicksRestantes; }
  bool EstaInicializado() const { return m_bInicializado; }
  // The saved record: active byte, unit, sequence, sound, volume, ticks left and state. Loading
  // resets first. 0, or 1 with the active byte cleared.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

 private:
  void EmiteSonido();

  bool m_bInicializado = false;
  CBicho* m_pBicho = nullptr;
  int32_t m_iSecuencia = -1;
  uint32_t m_uSonido = 0;
  float m_fValorSonido = VALOR_SONIDO_DEFECTO;
  int32_t m_iTicksRestantes = -1;
  int32_t m_iEstado = TERMINADA;
};
