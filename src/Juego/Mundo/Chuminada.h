#pragma once
// Decorations ("chuminadas"): small world objects that only look. The world keeps them in one
// list, runs them once per tick and deletes those that say they have ended. The kinds are made by
// name from a fixed five-row table; the world's own kinds are the plain decoration and the 2D
// animation, the others (ANIM_SIMPLE, HUMO, ARPON) belong to the animation subsystem, which fills
// their rows' creators at start-up. Main thread only.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Mundo/RegistroClases.h"

class CMsb;
class CStreamGrabacarga;
class IBicho;

class CChuminada {
 public:
  CChuminada() = default;
  virtual ~CChuminada() = default;
  CChuminada(const CChuminada&) = delete;
  CChuminada& operator=(const CChuminada&) = delete;

  // Without data: active. 0.
  virtual int32_t Inicia();
  // From a data node: 0 on success, 1 on failure.
  virtual int32_t Init(const CMsb* pDatos);
  virtual void Fin();
  // Once per world tick.
  virtual void Run() {}
  virtual bool EstaTerminada() { return false; }
  // The active byte, and once more when it is not 0. 0 on success.
  virtual int32_t GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream);
  // The smoke decoration's own set-up (scenario, position, size and three values of its kind);
  // the other kinds refuse it. 0 on success, 1 on failure.
  virtual int32_t InitHumo(int32_t /*iEscenario*/, const TVector3& /*vPos*/, float /*fTamano*/, int32_t /*iA*/,
                           int32_t /*iB*/, int32_t /*iC*/) {
    return 1;
  }

  uint8_t m_bActivo = 0;
};

// The 2D sprite animator a decoration drives (the animation subsystem's class, made through
// g_ServiciosMundo.fnCreaAnimador2d).
class IAnimador2d {
 public:
  virtual ~IAnimador2d() = default;
  // Set up in the scenario's scene with a cylinder of that radius and height. 1 when the
  // animation or the scenario is unknown.
  virtual int32_t InitDecorado(int32_t iEscenario, float fRadio, float fAltura, const char* szAnim,
                               int32_t iTipoVisual) = 0;
  virtual void SetPosicionAngulo(const TVector3& vPos, float fAngulo) = 0;
  virtual void SetFrame(float fFrame) = 0;
  virtual float GetFrame() const = 0;
  // Advances by the animation's speed: a looping one wraps to 0, another stays on its last frame.
  virtual void Run() = 0;
  virtual int32_t GetNumFrames() const = 0;
  virtual bool EsCiclica() const = 0;
  // Non-zero on failure.
  virtual int32_t Serializa(int32_t bGraba, CStreamGrabacarga* pStream) = 0;
};

// Kind ANIM_2D: a 2D animation placed in a scenario.
class CChuminadaAnim2D : public CChuminada {
 public:
  ~CChuminadaAnim2D() override;
  // ESC, XYZ, ANG, AN2, ALTURA, RADIO, FRAME_INICIAL.
  int32_t Init(const CMsb* pDatos) override;
  void Fin() override;
  void Run() override;
  // Ends one tick after it reached its last frame; a looping animation never ends.
  bool EstaTerminada() override;
  int32_t GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream) override;
  // Init with given values (the rain's splashes).
  int32_t InitAnim(int32_t iEscenario, const TVector3& vPos, float fAngulo, float fRadio, float fAltura,
                   float fFrameInicial, const char* szAnim, int32_t iTipoVisual);

  IAnimador2d* m_pAnimador = nullptr;  // owned
  uint8_t m_bTerminada = 0;
};

// The five kinds in their fixed order; the creators of rows 2 to 4 are set by the animation
// subsystem (until then they make nothing).
inline constexpr int32_t NUM_TIPOS_CHUMINADA = 5;
extern TEntradaRegistro<CChuminada> g_FilasChuminadas[NUM_TIPOS_CHUMINADA];
extern TRegistroClases<CChuminada> g_RegistroChuminadas;

// A new, inactive decoration of that kind (exact name); null for an unknown kind.
CChuminada* CreaChuminada(const char* szTipo);
// The kind name of the decoration's class; null when none was made of it.
const char* GetNombreTipoChuminada(const CChuminada* pChuminada);
// Null above 4.
const char* GetNombreTipoChuminadaPorIndice(int32_t i);
int32_t GetNumTiposChuminada();
