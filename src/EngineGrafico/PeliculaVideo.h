#pragma once
// GEPeliculaVideo: plays a video file (through the pack layer) with its sound and copies each new
// frame to a surface of the display: the primary surface (into the window's client area), the
// back buffer, or a surface the caller gives, stretched to a rectangle or at its own size. It is
// polled: each Actualiza pulls the next frame. Failing calls are logged with the call's name and
// the name of the error, and the player carries on. Main thread only.
#include <cstdint>
#include <memory>

#include "EngineGrafico/Rect.h"

class GEDisplay;
class GESuperficie;
class GESuperficieDD;
class CStream;
namespace platform {
class Video;
}

class GEPeliculaVideo {
 public:
  static constexpr uint32_t BUCLE = 0x01;
  static constexpr uint32_t VOLCAR_EN_PRIMARY_SURFACE = 0x04;
  static constexpr uint32_t VOLCAR_EN_BACKBUFFER = 0x08;
  static constexpr uint32_t NO_RESIZEAR = 0x10;

  // The names of the calls in the log lines.
  enum Llamada : int32_t {
    COINITIALIZE, COCREATEINSTANCE, INITIALIZE, ADDMEDIASTREAM, OPENFILE, GETMEDIASTREAM, QUERYINTERFACE,
    CREATESAMPLE, GETSURFACE, SETSTATE, UPDATE, BLT, GETSURFACEDESC, GETFORMAT, CREATESURFACE, GETDC,
    HDCSTRETCHBLT, ISLOST, RESTORE, GETTIME, SEEK,
  };

  GEPeliculaVideo();
  ~GEPeliculaVideo();
  GEPeliculaVideo(const GEPeliculaVideo&) = delete;
  GEPeliculaVideo& operator=(const GEPeliculaVideo&) = delete;

  // 0 when the video plays, 1 when it cannot be opened (logged; the player is then idle).
  int32_t Play(GEDisplay* pDisplay, const char* szFichero, GESuperficieDD* pDisplaySurface, const TRect* pDestRect,
               uint32_t uFlags);
  // One frame: 1 when the video has ended (no loop) or the copy failed, else 0.
  int32_t Actualiza();
  int32_t Pausa();
  int32_t Rebobina();
  void SetRectDestino(const TRect* pRect);
  void Stop();

  bool EstaReproduciendo() const { return m_bReproduciendo; }
  bool HaTerminado() const { return m_bTerminado; }
  uint32_t GetAnchoVideo() const { return uint32_t(m_RectVideo.ancho); }
  uint32_t GetAltoVideo() const { return uint32_t(m_RectVideo.alto); }

  // 0 for a result of 0; otherwise logs the error's and the call's names and answers 1.
  static int32_t CompruebaError(int32_t iResultado, int32_t iLlamada, int32_t iLinea);
  static const char* NombreLlamada(int32_t iLlamada);
  static const char* NombreError(int32_t iResultado);

 private:
  int32_t Abre();
  void Cierra();
  int32_t Reabre();
  bool RectDestino(TRect& r);

  bool m_bReproduciendo = false;
  std::unique_ptr<platform::Video> m_pVideo;
  std::unique_ptr<GESuperficieDD> m_pMuestra;  // the frame as a surface
  TRect m_RectVideo;
  TRect m_RectDestino;
  bool m_bHayRectDestino = false;
  bool m_bNoResizear = false;
  bool m_bTerminado = false;
  bool m_bBucle = false;
  bool m_bPausado = false;
  bool m_bPrimaria = false;
  bool m_bSinReapertura = false;  // a reopen failed: every call answers "ended"
  GEDisplay* m_pDisplay = nullptr;             // not owned
  GESuperficieDD* m_pDestino = nullptr;        // not owned
  char m_szFichero[260] = {};
};
