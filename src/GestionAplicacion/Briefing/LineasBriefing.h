/*
 * Declares the line classes on three bases: lines that act or wait derive straight from
 * LineaBriefing, lines that set something on a viewer go through LineaBriefingVisor, and lines
 * that keep running go through LineaBriefingProceso. The concrete classes take their parameters in
 * an Init whose last argument is an integer handed over apart from the CMsb, and keep the result
 * in their fields for the later calls. Background processes are driven through SigueEnFondo, which
 * calls RunFondo and then looks at the flag that PideFin raises. The remaining process hooks have
 * empty bodies, so a class overrides just the ones it needs.
 */
#pragma once
// The line kinds of a briefing: settings that act when the line starts, waits, and the
// background processes (sounds, video, picture, interlude, camera travels and turns).
#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>

#include "Base/Vectores.h"
#include "EngineGrafico/Rect.h"
#include "GestionAplicacion/Briefing/Briefing.h"

class CInterludio;
class GEGrafico;
class GELibreriaGrafica;
class IBicho;

// A process that stays in the player's background list until it asks for its end or is stopped.
class LineaBriefingProceso : public LineaBriefing {
 public:
  void Arranca() override;
  virtual void Para() {}
  virtual void RunFondo() {}
  virtual void DrawFondo(GEContextoGrafico&) {}
  virtual void Pausa() {}
  virtual void Reanuda() {}
  // Raises a flag and stops nothing by itself; the process leaves the background when the next
  // SigueEnFondo returns false.
  void PideFin() { m_bFinPedido = true; }
  // This frame's work, then whether the process goes on.
  bool SigueEnFondo() {
    // The work runs before the flag is read, so a PideFin made inside RunFondo ends the process in
    // that same frame. If the flag was already set from elsewhere, RunFondo still runs once more
    // before the answer is false.
    RunFondo();
    return !m_bFinPedido;
  }
  int32_t m_iTipo = 0;
  bool m_bFinPedido = false;
};

// A line that sets a viewer at once (VISOR, default 0).
class LineaBriefingVisor : public LineaBriefing {
 public:
  void Arranca() override;
  // The viewer lines below override this hook and leave Arranca to this class, so a new viewer
  // setting belongs here.
  virtual void Aplica() {}
  int32_t InitVisor(CBriefing* pBriefing, const CMsb* pParametros);
  int32_t m_iVisor = 0;
  bool m_bHayVisor = false;
};

// A camera process on the viewer the keyword names.
class LineaBriefingProcesoVisor : public LineaBriefingProceso {
 public:
  void Arranca() override;
  virtual void Aplica() {}
  // The viewer fields are repeated rather than inherited from LineaBriefingVisor, because deriving
  // from both bases would put two separate LineaBriefing objects in one line.
  int32_t m_iVisor = 0;
  bool m_bHayVisor = false;
};

// The value arrives in Init as its own integer, so one class can serve keywords that differ in
// nothing but that value.
class LineaBriefingRunJuego : public LineaBriefing {
 public:
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iValor);
  void Arranca() override;
  bool m_bValor = false;
};

class LineaBriefingDrawJuego : public LineaBriefing {
 public:
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iValor);
  void Arranca() override;
  bool m_bValor = false;
};

// Works in Tick instead of Arranca. Until Init chooses otherwise it is a timer-only wait with a
// timer of 0.
class LineaBriefingWait : public LineaBriefing {
 public:
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iTipoEsperado);
  bool Tick() override;
  int32_t m_iTipoEsperado = CBriefing::SOLO_TIMER;
  int32_t m_iTimer = 0;
};

// Messages come in from outside through NotificaMensaje while the line is polled through Tick, so
// what was heard has to be kept in fields between the two calls.
class LineaBriefingMensajeTexto : public LineaBriefing {
 public:
  // The qualified call states what the language does anyway: inside a destructor the Libera of
  // this class runs, not an override in a class derived from it.
  ~LineaBriefingMensajeTexto() override { LineaBriefingMensajeTexto::Libera(); }
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t);
  bool Libera() override;
  bool Tick() override;
  void NotificaMensaje(const char* szTexto) override;
  bool m_bHayMensaje = false;
  std::string m_pszMensaje;
  bool m_bRecibido = false;
};

class LineaBriefingEvento : public LineaBriefing {
 public:
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t);
  void Arranca() override;
  uint32_t m_uEvento = 0;
};

class LineaBriefingFormatoEscritorio : public LineaBriefing {
 public:
  static constexpr int32_t FORMATO_LIBRE = 9;
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iFormato);
  void Arranca() override;
  int32_t m_iFormato = 0;
  TRect m_rectVentana{};
};

class LineaBriefingStopBmp : public LineaBriefing {
 public:
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t);
  void Arranca() override;
};

class LineaBriefingZoom : public LineaBriefingVisor {
 public:
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t);
  void Aplica() override;
  float m_fZoom = 1.0f;
};

class LineaBriefingCamara : public LineaBriefingVisor {
 public:
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t);
  void Aplica() override;
  int32_t m_iCamara = 0;
};

class LineaBriefingPos : public LineaBriefingVisor {
 public:
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t);
  void Aplica() override;
  TVector3 m_vPos{};
};

// The one viewer line here that also overrides Tick, so unlike the zoom, camera and position lines
// it can have work left after its start.
class LineaBriefingEscenario : public LineaBriefingVisor {
 public:
  // Marks an angle or inclination as absent, since 0 is a valid angle. FLT_MAX is finite and
  // compares equal to itself, so a plain == test works, which it would not with NaN.
  static constexpr float NO_DADO = FLT_MAX;
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t);
  bool Tick() override;
  void Aplica() override;
  int32_t m_iEscenario = -1;
  TVector3 m_vPos{};
  int32_t m_iCamara = -1;
  float m_fInclinacion = NO_DADO;
  float m_fAngulo = NO_DADO;
  // Starts at a real zoom and not at NO_DADO, so an omitted zoom cannot be told apart from a given
  // 1.0.
  float m_fZoom = 1.0f;
  IBicho* m_pBicho = nullptr;
  float m_fAnguloActual = NO_DADO;
  int32_t m_iGirar = 0;
};

// The one process here that overrides Pausa and Reanuda; the others inherit the empty hooks.
class LineaBriefingWave : public LineaBriefingProceso {
 public:
  ~LineaBriefingWave() override { LineaBriefingWave::Libera(); }
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iTipo);
  bool Libera() override;
  void Arranca() override;
  void Para() override;
  void RunFondo() override;
  void Pausa() override;
  void Reanuda() override;
  int32_t m_iIdSonido = 0;
  std::string m_pszFichero;
  // The clip's length from its header and the frames it has run: the wait depends on these only.
  int32_t m_iFramesClip = 0;
  int32_t m_iFramesPasados = 0;
};

class LineaBriefingVideo : public LineaBriefingProceso {
 public:
  ~LineaBriefingVideo() override { LineaBriefingVideo::Libera(); }
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iTipo);
  bool Libera() override;
  void Arranca() override;
  void Para() override;
  void RunFondo() override;
  void DrawFondo(GEContextoGrafico& ctx) override;
  int32_t m_iVideo = 0;
  std::string m_pszFichero;
  int32_t m_iX = 0, m_iY = 0, m_iAncho = 0, m_iAlto = 0;
  bool m_bTamDado = false;
  // Full screen is the starting state; position and size start at 0 and m_bTamDado at false.
  bool m_bPantallaCompleta = true;
  int32_t m_iFramesClip = 0;
  int32_t m_iFramesPasados = 0;
};

// Has no RunFondo override, so its own frame work never asks for the end: the picture stays until
// PideFin is called on it or it is stopped.
class LineaBriefingBmp : public LineaBriefingProceso {
 public:
  // Defined out of line because GELibreriaGrafica is just forward-declared here, and unique_ptr
  // needs the complete type to delete it.
  ~LineaBriefingBmp() override;
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iTipo);
  bool Libera() override;
  void Arranca() override;
  void Para() override;
  void DrawFondo(GEContextoGrafico& ctx) override;
  std::unique_ptr<GELibreriaGrafica> m_pLibreria;
  GEGrafico* m_pGrafico = nullptr;
  std::string m_pszLib, m_pszBmp;
};

class LineaBriefingInterludio : public LineaBriefingProceso {
 public:
  // Out of line for the same reason as in the picture line: CInterludio is an incomplete type in
  // this header.
  ~LineaBriefingInterludio() override;
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iTipo);
  bool Libera() override;
  void Arranca() override;
  void Para() override;
  void RunFondo() override;
  void DrawFondo(GEContextoGrafico& ctx) override;
  std::unique_ptr<CInterludio> m_pInterludio;
  std::string m_pszFichero;
  TVectorI2 m_vPosVentana{};
  bool m_bRellenaFondo = false;
};

class LineaBriefingGoto : public LineaBriefingProcesoVisor {
 public:
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iVisor);
  void RunFondo() override;
  void Aplica() override;
  TVector3 m_vPos{};
  float m_fVelocidad = 40.0f;
  IBicho* m_pBicho = nullptr;
};

class LineaBriefingGiraCamara : public LineaBriefingProcesoVisor {
 public:
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iVisor);
  void RunFondo() override;
  int32_t m_iTicks = 1;
  // The step is unsigned, so it carries no direction; m_bIzquierda holds that separately.
  uint32_t m_iIncGiro = 0;
  bool m_bIzquierda = false;
};

class LineaBriefingSigueBicho : public LineaBriefingProcesoVisor {
 public:
  int32_t Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iVisor);
  // Asks for the end on its first frame, so the first SigueEnFondo already returns false. Any
  // lasting effect must therefore come from Aplica.
  void RunFondo() override { PideFin(); }
  void Aplica() override;
  IBicho* m_pBicho = nullptr;
  float m_fVelocidad = 40.0f;
};
