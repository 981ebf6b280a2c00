#pragma once
// A unit's dummy: a second graphic of the unit with its own animator, selection zone and collision
// volume, placed elsewhere than the unit (a soldier leaning out of a window is drawn, aimed at and
// picked at the window through it). The unit creates it (key DUMMY); the world keeps it in its
// dummy list from then on, ticks it and destroys it with the list. The class is declared here, where
// the world lists and ticks it; the parts that use the unit's components (animator, zones,
// windows) are defined with the units (Unidades/Dummy*.cpp), as the animator's are.
// Main thread only.
#include <cstdint>

#include "Base/RefSegura.h"
#include "Utils/ServiciosGrabacarga.h"

class Animador;
class CBicho;
class CMsb;
class CStreamGrabacarga;
class CVolumenColision;
class DebugTraceList;
class IBicho;
class ZonaSeleccion;
struct TInfoVentana;

class CDummy {
 public:
  static constexpr uint32_t FL_DUMMY_ACTIVO = 0x1;     // placed in the world (the active-dummy list)
  static constexpr uint32_t FL_DUMMY_LISTADO = 0x2;    // in the world's dummy list
  static constexpr uint32_t FL_DUMMY_VISIBLE = 0x4;    // its graphic is shown
  static constexpr uint32_t FL_DUMMY_SUSTITUTO = 0x8;  // stands in for the unit (sight tests it)
  static constexpr uint32_t FL_DUMMY_ILUMINADO = 0x10; // lit by a light

  // Selection-zone kinds.
  static constexpr int32_t ZONA_NINGUNA = 0;
  static constexpr int32_t ZONA_MAMPARA = 1;
  static constexpr int32_t ZONA_CILINDRO = 2;

  CDummy() = default;
  ~CDummy();
  CDummy(const CDummy&) = delete;
  CDummy& operator=(const CDummy&) = delete;

  // ---- The world's view (Mundo/Dummy.cpp) ----
  // The scenario of the dummy's sector; -1 without one.
  int32_t GetIndiceEscenario() const;
  // World passes; a dummy needs nothing at them (its graphic is re-attached by Anim_Reengancha).
  void PostInit() {}
  void PostCarga() {}

  // ---- The unit's component (Unidades/Dummy*.cpp) ----
  // From the unit and its DUMMY node (ANIMACION, VOLCOLISION): 0, or 1 on failure.
  int32_t Init(CBicho* pDueno, const CMsb* pNodo);
  // Destroys zone, animator and volume when initialised, clearing the flag.
  void Libera();
  void DestruyeComponentes();

  // Placing: at a window, at a place record (sector, position, angle), or as a cylinder.
  void ColocaEnVentana(const TInfoVentana* pVentana);
  void Coloca(const TDescriptorPos& pos, uint32_t aAngulo);
  void ColocaCilindro(const TDescriptorPos& pos, uint32_t aAngulo);
  void Oculta();
  void Muestra();

  // The world's tick step "Dummy", and the pre-draw hand-over to the animator.
  void Run();
  void ActualizaVisual();
  void PreDibujo() { ActualizaVisual(); }

  // The animator's and the volume's class names and records, each created by name on reading.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  // The whole dummy record of the world's saved-game section: its world-level fields, then
  // grabacarga. A failed read releases the dummy. 0 on success.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream);
  void DebugInfo(DebugTraceList* pTraza);

  // Animator forwarding: nothing without animator.
  // Plays a sequence from a start frame (-1: from the start) forwards, as the unit's own call does.
  void Anim_PonSecuencia(int32_t iSecuencia, float fInicio);
  // A value handed to the animator's visual (the shark's fin shows its part 2).
  void Anim_SetParametroVisual(float f);
  void Anim_Para();
  void Anim_Retiene(bool bRetiene, int32_t iSecuencia);
  int32_t Anim_GetNumFrames(int32_t iSecuencia) const;  // -1 without animator
  int32_t Anim_SetCacheEstatico();                      // 0: success (also without animator)
  int32_t Anim_AnulaCache();
  void Anim_Quemar(bool bQuemar);
  void Anim_Marca(int32_t iValor);
  void Anim_ModoFlash(int32_t iModo);
  void Anim_ColorFlash(int32_t r, int32_t g, int32_t b);
  void Anim_CambiaDefinicion(const char* szNombre);
  void Anim_Controlador(int32_t iValor);
  void Anim_Cabeza(int32_t a, int32_t b);
  // The turn, advance and still layers of a human animator.
  void Anim_PonSecGiro(int32_t iCodigo, uint32_t aParametro);
  void Anim_PonSecAvance(int32_t iCodigo);
  void Anim_PonSecQuieto(int32_t iCodigo);
  void Anim_Reengancha();

  Animador* GetAnimador() const { return m_pAnimador; }
  CBicho* GetDueno() const;

  CListaRefs m_ListaRefs;
  uint8_t m_bInicializado = 0;
  uint32_t m_uFlags = 0;
  IBicho* m_pBicho = nullptr;  // the owner
  ZonaSeleccion* m_pZonaSeleccion = nullptr;
  int32_t m_iTipoZona = ZONA_NINGUNA;
  Animador* m_pAnimador = nullptr;
  CVolumenColision* m_pVolColision = nullptr;
  TDescriptorPos m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint32_t m_aAnguloBase = 0;
  uint32_t m_aAnguloPropio = 0;  // relative to the base angle; drawn at their sum
  uint32_t m_uFlagsVisibilidad[2] = {0, 0};

 private:
  int32_t FallaGrabaCarga(bool bGraba);
  void CreaAnimador(const char* szAni);
  int32_t LeeVolumen(const CMsb* pLista);
};
