#pragma once
// CGrupoEfectos: a few particle effects placed together in one scenario's scene, each switched on
// and off at given frames of a counter: the group's own (one step per update) or the current
// frame of an animator bound to it. The effects are drawn by one scene entity whose visual slot i
// shows slot i's effect. The owner updates the group once per tick and usually deletes it once it
// has finished and no new effect is wanted. Main thread only.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"

class Animador;
class GEEfecto;
class GEEntidadVisual;
class GEVolumen;
class GEGrafico;

// The flame's sprites: the five "LanzallamasNN" graphics the FX library holds, in order; their count.
uint32_t SpritesLanzallamas(const GEGrafico* apSprites[5]);

class CGrupoEfectos {
 public:
  // Kinds of effect a slot makes: 0 to 3 splashes (0 and 1 one-shot, re-armed every cycle),
  // 4 and 5 sparks, 6 flame, 7 to 9 bubbles. Others make nothing.
  static constexpr int32_t NUM_TIPOS = 10;

  struct TSlot {
    uint8_t bActivo = 0;
    uint8_t bHecho = 0;             // its effect has finished (or was removed)
    uint8_t bParado = 0;            // switched off on request: not made again while set
    uint8_t bQuitarAlTerminar = 0;  // free the slot once its effect has finished past the end
    int32_t iTipo = 0;
    int32_t iInicio = 0;
    int32_t iFin = -1;  // -1: no end
    TVector3 vPosicion{0, 0, 0};
    TVector3 vDireccion{0, 0, 0};
    std::unique_ptr<GEEfecto> pEfecto;
  };

  CGrupoEfectos();
  ~CGrupoEfectos();
  CGrupoEfectos(const CGrupoEfectos&) = delete;
  CGrupoEfectos& operator=(const CGrupoEfectos&) = delete;

  // An entity in the scenario's scene at the position and angle, one visual slot per effect
  // slot; a cylinder volume when radius > 0 and height >= 0. 0, or 1 without the scenario or its
  // scene (the group then stays harmless: updates report it finished).
  int32_t Init(int32_t iEscenario, const TVector3& vPosicion, uint32_t aAngulo, int32_t iSlots, float fRadio,
               float fAltura);
  // Ends and deletes the effects, frees the slots and takes the entity out of its scene.
  void Libera();
  // One update: 1 with an animator, else the new frame of the group's own counter; 1 (finished)
  // without entity or slots.
  int32_t Actualiza();

  // Slot operations; a slot outside 0..count-1, or a group without entity, does nothing.
  void SetEfecto(int32_t iSlot, int32_t iTipo, const TVector3& vPosicion, const TVector3& vDireccion,
                 int32_t iInicio, int32_t iFin);
  void SetQuitarAlTerminar(int32_t iSlot, bool b);
  void Para(int32_t iSlot);
  void ParaTodos();
  void Reanuda(int32_t iSlot);
  void ReanudaTodos();
  void SetPosicionEfecto(int32_t iSlot, const TVector3& v);
  void SetDireccionEfecto(int32_t iSlot, const TVector3& v);
  // The entity's volume, for callers that shape it; null without entity.
  GEVolumen* GetVolumen();

  bool EstaInicializado() const { return m_bInicializado != 0; }
  bool HaTerminado() const { return m_bTerminado != 0; }
  int32_t GetFrame() const { return m_iFrame; }
  int32_t GetEscenario() const { return m_iEscenario; }
  int32_t GetNumSlots() const { return m_iNumSlots; }
  const TSlot* GetSlot(int32_t i) const { return Valido(i) ? &m_pSlots[size_t(i)] : nullptr; }
  GEEntidadVisual* GetEntidad() const { return m_pEntidad; }

  // Callers move the group by writing the position (and angle) before Actualiza, and bind an
  // animator (not owned) after Init.
  TVector3 m_vPosicion{0, 0, 0};
  uint32_t m_aAngulo = 0;
  Animador* m_pAnimador = nullptr;

 private:
  bool Valido(int32_t i) const { return m_pEntidad && m_pSlots && i >= 0 && i < m_iNumSlots; }
  // Makes slot i's effect and shows it in visual slot i; nothing when it cannot be made.
  void CreaEfecto(int32_t i);
  // Ends and deletes slot i's effect (when any) and empties visual slot i.
  void QuitaEfecto(int32_t i);
  void LiberaSlot(int32_t i);
  // Continuous kinds (2 to 9) and one-shot splashes (0 and 1).
  void ActualizaContinuo(int32_t i);
  void ActualizaUnico(int32_t i);
  // done = the effect has finished; while not, it follows the slot and updates.
  void ActualizaEfecto(TSlot& s);

  uint8_t m_bInicializado = 0;
  uint8_t m_bTerminado = 1;
  int32_t m_iFrame = 0;
  int32_t m_iEscenario = 0;
  int32_t m_iNumSlots = 0;
  std::unique_ptr<TSlot[]> m_pSlots;
  GEEntidadVisual* m_pEntidad = nullptr;  // the scene's
};
