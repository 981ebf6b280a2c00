#pragma once
// What the briefing, interlude and tutorial players ask of the running mission: its viewers, its
// units and scenarios, its mission logic and texts, and the sound and video they play. The players
// reach it only through this interface, so that a test can record every call; the game's own
// implementation (EntornoBriefingJuego.cpp) answers from g_pJuego and g_pMundo, and without a
// running mission every call does nothing and every query answers null, false or -1.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "EngineGrafico/Rect.h"

class CSector;
class GEAnimCache;
class GELibreriaGrafica;
class GEContextoGrafico;
class IBicho;

class IEntornoBriefing {
 public:
  virtual ~IEntornoBriefing() = default;

  // --- Viewers by number (a number the viewer manager lacks: nothing happens) ---
  virtual bool HayVisor(int32_t iVisor) = 0;
  virtual void SetZoom(int32_t iVisor, float fZoom) = 0;
  virtual void SetCamara(int32_t iVisor, int32_t iCamara) = 0;
  // Centred on the point, keeping the zoom.
  virtual void PonEnPos(int32_t iVisor, const TVector3& v) = 0;
  // Inclination before the angle; the largest float leaves that value as it is.
  virtual void SetVista(int32_t iVisor, int32_t iEscenario, const TVector3& v, int32_t iCamara, float fInclinacion,
                        float fAngulo, float fZoom) = 0;
  // The smooth travel to the point's projection (acceleration 4).
  virtual void ViajaAPunto(int32_t iVisor, const TVector3& v, float fVelocidad) = 0;
  virtual bool EnViaje(int32_t iVisor) = 0;
  virtual void Gira(int32_t iVisor, uint32_t uPaso, bool bIzquierda) = 0;
  virtual void SigueBicho(int32_t iVisor, IBicho* pBicho, float fVelocidad) = 0;
  virtual void SetFormato(int32_t iFormato, const TRect& rLibre) = 0;
  // The viewer's turn in degrees (0 without the viewer).
  virtual float AnguloVisor(int32_t iVisor) = 0;

  // --- The active viewer ---
  virtual void SeleccionaPrimerVisor() = 0;
  virtual void EngancharEnBicho(IBicho* pBicho) = 0;
  virtual void VeAPosMundo(const TVector3& v) = 0;
  virtual void PonVisorEnBicho(IBicho* pBicho) = 0;
  virtual void PonVisorEnPos(const TVector3& v, int32_t iEscenario) = 0;
  virtual void Desenganchar() = 0;
  virtual void SetZoomVisor(float fZoom) = 0;
  virtual void CambiaCamaraVisor(bool bSiguiente) = 0;
  virtual bool ActivoEnViaje() = 0;
  // The frame point of a world point when the active viewer shows that scenario.
  virtual bool ProyectaEnActivo(const TVector3& v, int32_t iEscenario, int32_t& x, int32_t& y) = 0;

  // --- The world ---
  virtual bool HayMundo() = 0;
  // Logs an unknown token (the world's lookup); null then.
  virtual IBicho* BuscaBicho(const char* szToken) = 0;
  struct TEstadoBicho {
    TVector3 vPos{};
    const CSector* pSector = nullptr;
    int32_t iEscenario = -1;
    bool bMuerto = false;
  };
  virtual TEstadoBicho EstadoBicho(IBicho* pBicho) = 0;
  virtual int32_t IndiceEscenario(const char* szNombre) = 0;
  // The sector of that scenario's map holding the point (null: none).
  virtual const CSector* SectorEn(int32_t iEscenario, const TVector3& v) = 0;
  virtual int32_t EscenarioDeSector(const CSector* pSector) = 0;

  // --- The mission logic and the screens ---
  virtual void LanzaEvento(uint32_t uCodigo) = 0;
  virtual void SetFlagIntendencia(const char* szNombre) = 0;
  // The text reaches the current screen (NOTIFICA_BRIEFING).
  virtual void NotificaMensaje(const char* szTexto) = 0;
  // The mission's text of that id ("CADENA DESCONOCIDA" when the table lacks it).
  virtual const char* TextoMision(uint32_t uId) = 0;

  // --- Sound: ids 0 mean nothing plays ---
  // Once through the stream facade at the briefing volume.
  virtual int32_t PlayWav(const char* szFichero) = 0;
  // Looping through the world's physical-sound manager at the game-music volume.
  virtual int32_t PlayWavLoop(const char* szFichero) = 0;
  virtual bool WavSuena(int32_t iId) = 0;
  virtual void StopWav(int32_t iId) = 0;
  virtual void PausaWav(int32_t iId, bool bLoop, bool bPausa) = 0;
  // The clip's length in frames from its header, rounded up; 0 when it cannot be read.
  virtual int32_t FramesWav(const char* szFichero) = 0;

  // --- Video (the path as given, "DATA\VIDEO\..."); handle 0: nothing plays ---
  virtual int32_t PlayVideo(const char* szRuta, const TRect* pRect, uint32_t uFlags) = 0;
  // The next picture onto the back buffer.
  virtual void ActualizaVideo(int32_t iVideo) = 0;
  virtual void PausaVideo(int32_t iVideo) = 0;
  virtual void StopVideo(int32_t iVideo) = 0;
  virtual int32_t FramesVideo(const char* szRuta) = 0;

  // --- Interlude resources ---
  virtual GEAnimCache* CacheAnimaciones() = 0;
};

// The environment the players use: the game's unless a test put another in.
IEntornoBriefing& EntornoBriefing();
// Null gives the game's back.
void SetEntornoBriefing(IEntornoBriefing* pEntorno);

// The game rate: frames a clip of that many seconds lasts, rounded up.
int32_t FramesDeSegundos(double dSegundos);
// Four characters packed big-endian, the first in the top byte (0 for an empty text).
uint32_t EmpaquetaCodigo(const char* szTexto);
