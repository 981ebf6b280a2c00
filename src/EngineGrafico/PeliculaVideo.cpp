// The video player over the platform's video interface.
#include "EngineGrafico/PeliculaVideo.h"

#include <algorithm>
#include <cstring>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "Base/Texto.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/ServiciosEfectos.h"
#include "EngineGrafico/Superficie.h"
#include "Platform/DisplaySurface.h"
#include "Platform/Video.h"

namespace {

constexpr const char* FUENTE = "EngineGrafico/GEPeliculaVideo";

// A file of the pack layer as the platform's byte source.
class FuenteStream final : public platform::VideoSource {
 public:
  explicit FuenteStream(CStream* s) : m_pStream(s) {}
  // The object owns the stream: it is closed when the video drops its source, so nobody else may
  // close the one handed to the constructor.
  ~FuenteStream() override { CGestorFicheros::Close(m_pStream); }
  int32_t read(uint8_t* buf, int32_t n) override { return m_pStream->Lee(buf, n); }
  bool seek(int64_t pos) override {
    // The stream takes 32-bit positions, so a larger one, say 3000000000, is refused here instead
    // of turning negative in the cast.
    return pos >= 0 && pos <= INT32_MAX && m_pStream->Posiciona(int32_t(pos), CStream::POS_INICIO) == 0;
  }
  int64_t size() override { return m_pStream->DameTamano(); }

 private:
  CStream* m_pStream;
};

// Indexed by the value of the header's Llamada enum, so both must keep the same order: OPENFILE is
// 4 and SEEK, the last, is 20.
constexpr const char* kLlamadas[] = {
    "COINITIALIZE", "COCREATEINSTANCE", "INITIALIZE", "ADDMEDIASTREAM", "OPENFILE",       "GETMEDIASTREAM",
    "QUERYINTERFACE", "CREATESAMPLE", "GETSURFACE",   "SETSTATE",       "UPDATE",         "BLT",
    "GETSURFACEDESC", "GETFORMAT",    "CREATESURFACE", "GETDC",         "HDCSTRETCHBLT",  "ISLOST",
    "RESTORE",        "GETTIME",      "SEEK",
};

// The platform's failures under the nearest names of the table the log lines have always used.
struct TNombreError {
  platform::VideoError e;
  const char* szNombre;
};
constexpr TNombreError kErrores[] = {
    {platform::VideoError::not_found, "DDERR_INVALIDPARAMS"},
    {platform::VideoError::invalid_data, "DDERR_INVALIDOBJECT"},
    {platform::VideoError::no_stream, "MS_E_NOSTREAM"},
    {platform::VideoError::unsupported, "DDERR_UNSUPPORTED"},
    {platform::VideoError::out_of_memory, "DDERR_OUTOFMEMORY"},
    {platform::VideoError::decode_failed, "DDERR_GENERIC"},
    {platform::VideoError::seek_failed, "E_UNEXPECTED"},
    {platform::VideoError::not_open, "E_POINTER"},
};

// CompruebaError takes 0 as success, so this plain cast relies on the platform's "no error" value
// being 0.
int32_t Codigo(platform::VideoError e) { return int32_t(e); }
// Shares the number space of the VideoError codes and is tested first in NombreError, so it must
// differ from all of them.
constexpr int32_t ERROR_SUPERFICIE = 100;  // a surface could not be made or written

}  // namespace

const char* GEPeliculaVideo::NombreLlamada(int32_t i) {
  return i >= 0 && i < int32_t(std::size(kLlamadas)) ? kLlamadas[i] : "FUNCION DESCONOCIDA";
}

const char* GEPeliculaVideo::NombreError(int32_t r) {
  if (r == ERROR_SUPERFICIE) return "DDERR_SURFACELOST";
  for (const TNombreError& e : kErrores)
    if (Codigo(e.e) == r) return e.szNombre;
  return "ERROR DESCONOCIDO";
}

int32_t GEPeliculaVideo::CompruebaError(int32_t iResultado, int32_t iLlamada, int32_t iLinea) {
  if (iResultado == 0) return 0;
  GLOG("ERR: VideoPlayer ERROR de tipo '%s' en la llamada a '%s', en la l\xEDnea: %d\n", NombreError(iResultado),
       NombreLlamada(iLlamada), iLinea);
  return 1;
}

GEPeliculaVideo::GEPeliculaVideo() = default;
GEPeliculaVideo::~GEPeliculaVideo() { Stop(); }

// The destination is either the caller's surface or one chosen by flag, never both; with both
// flags set the primary surface wins. The surface and the display are kept as plain pointers and
// must outlive the playback.
int32_t GEPeliculaVideo::Play(GEDisplay* pDisplay, const char* szFichero, GESuperficieDD* pDisplaySurface,
                              const TRect* pDestRect, uint32_t uFlags) {
  if (pDisplaySurface) {
    if (!((uFlags & VOLCAR_EN_PRIMARY_SURFACE) == 0 && (uFlags & VOLCAR_EN_BACKBUFFER) == 0))
      g_AssertGlog.Falla("(uFlags&VOLCAR_EN_PRIMARY_SURFACE)==0 && (uFlags&VOLCAR_EN_BACKBUFFER)==0", FUENTE, __LINE__,
                         "SI 'pDisplaySurface' NO ES NULL, NO SE PUEDE USAR NINGUNO DE LOS FLAGS DE 'VOLCAR_EN...'");
  } else if (!((uFlags & VOLCAR_EN_PRIMARY_SURFACE) != 0 || (uFlags & VOLCAR_EN_BACKBUFFER) != 0)) {
    g_AssertGlog.Falla("(uFlags&VOLCAR_EN_PRIMARY_SURFACE)!=0 || (uFlags&VOLCAR_EN_BACKBUFFER)!=0", FUENTE, __LINE__,
                       "SI 'pDisplaySurface' ES NULL, SE TIENEN QUE USAR ALGUNO DE LOS FLAGS DE 'VOLCAR_EN...'");
  }
  if ((uFlags & NO_RESIZEAR) && !(pDestRect && pDestRect->ancho == 0 && pDestRect->alto == 0))
    g_AssertGlog.Falla("pDestRect && pDestRect->w==0 && pDestRect->h==0", FUENTE, __LINE__,
                       "para usar el flag de NO_RESIZEAR, el 'w' y el 'h' del rect deben ser 0\n");
  if (m_bReproduciendo) Stop();
  m_pDisplay = pDisplay;
  m_bBucle = (uFlags & BUCLE) != 0;
  m_bNoResizear = (uFlags & NO_RESIZEAR) != 0;
  m_bPrimaria = false;
  m_pDestino = pDisplaySurface;
  if (!m_pDestino && pDisplay) {
    m_bPrimaria = (uFlags & VOLCAR_EN_PRIMARY_SURFACE) != 0;
    m_pDestino = m_bPrimaria ? &pDisplay->GetPrimaria() : &pDisplay->GetBackBuffer();
  }
  // The name is kept because Reabre opens the same file again in the middle of playback.
  CopiaCortada(m_szFichero, sizeof m_szFichero, szFichero ? szFichero : "");
  m_bSinReapertura = false;
  // m_bReproduciendo is still false here, so Stop would do nothing; the half-opened state has to
  // be dropped by Cierra directly.
  if (Abre() != 0) {
    Cierra();
    return 1;
  }
  SetRectDestino(pDestRect);
  m_bReproduciendo = true;
  return 0;
}

// Builds the player, opens the file and makes the surface that receives the frames. A failure
// returns at once with whatever was already made still in place, so each caller must follow it
// with Cierra.
int32_t GEPeliculaVideo::Abre() {
  m_bTerminado = false;
  m_pVideo = platform::create_video(platform::default_video_backend(),
                                    g_ServiciosEfectos.fnMezclador ? g_ServiciosEfectos.fnMezclador() : nullptr);
  if (CompruebaError(m_pVideo ? 0 : Codigo(platform::VideoError::out_of_memory), COCREATEINSTANCE, __LINE__))
    return 1;
  CStream* s = g_pGestorFicheros ? g_pGestorFicheros->Open(m_szFichero, CStream::MODO_LECTURA, false) : nullptr;
  const platform::VideoError e =
      m_pVideo->open(s ? std::make_unique<FuenteStream>(s) : std::unique_ptr<platform::VideoSource>());
  if (CompruebaError(Codigo(e), e == platform::VideoError::no_stream ? GETMEDIASTREAM : OPENFILE, __LINE__)) {
    if (e == platform::VideoError::not_found || e == platform::VideoError::invalid_data)
      GLOG("ERR: Error al intentar reproducir una pel\xED" "cula de video. Puede que el fichero no exista: '%s' \n",
           m_szFichero);
    return 1;
  }
  m_RectVideo = TRect{0, 0, int32_t(m_pVideo->width()), int32_t(m_pVideo->height())};
  // RGB565 takes two bytes per pixel, which is what the row copy in Actualiza counts on.
  auto sup = platform::DisplaySurface::create(m_pVideo->width(), m_pVideo->height(), platform::kFormatRgb565);
  m_pMuestra = std::make_unique<GESuperficieDD>();
  if (CompruebaError(sup && m_pMuestra->Asigna(sup) == 0 ? 0 : ERROR_SUPERFICIE, CREATESAMPLE, __LINE__)) return 1;
  m_bPausado = false;
  m_pVideo->pause(false);
  return 0;
}

// Leaves the file name, destination, flags and m_bReproduciendo untouched, so Reabre can call Abre
// straight afterwards.
void GEPeliculaVideo::Cierra() {
  if (m_pVideo) m_pVideo->pause(true);
  m_bPausado = true;
  m_pMuestra.reset();
  m_pVideo.reset();
}

// The frame's surface cannot be written: close, open again and go back to the time reached.
int32_t GEPeliculaVideo::Reabre() {
  // The time must be read before Cierra, which destroys the video that knows it.
  const double t = m_pVideo ? m_pVideo->time() : 0.0;
  Cierra();
  if (Abre() != 0 || CompruebaError(Codigo(m_pVideo->seek(t)), SEEK, __LINE__)) {
    Cierra();
    // Stops Actualiza from trying to reopen on every frame; only a new Play clears it.
    m_bSinReapertura = true;
    return 1;
  }
  return 0;
}

int32_t GEPeliculaVideo::Actualiza() {
  if (m_bTerminado || m_bSinReapertura || !m_pVideo) return 1;
  // Polling ends a pause: after Pausa the caller must stop calling Actualiza for as long as the
  // picture should stand still.
  if (m_bPausado) {
    m_pVideo->pause(false);
    m_bPausado = false;
  }
  platform::DisplaySurface* muestra = m_pMuestra ? m_pMuestra->GetSuperficieDD() : nullptr;
  if (!muestra || !muestra->lock()) {
    if (Reabre() != 0) return 1;
    // Reabre replaced the surface, so the old pointer is dangling and has to be fetched again.
    muestra = m_pMuestra->GetSuperficieDD();
    if (!muestra->lock()) return 1;
  }
  bool fallo = false;
  switch (m_pVideo->next_frame()) {
    case platform::VideoStep::frame: {
      const uint16_t* f = m_pVideo->frame();
      const uint32_t w = m_pVideo->width();
      // Copied row by row because the surface's pitch may exceed the row's length. With a width of
      // 640, row 2 starts at pixel 1280 of the frame but at byte 2 * pitch of the surface, and
      // 1280 bytes are copied.
      for (uint32_t y = 0; y < m_pVideo->height(); ++y)
        std::memcpy(muestra->data() + size_t(y) * size_t(muestra->pitch()), f + size_t(y) * w, size_t(w) * 2);
      break;
    }
    case platform::VideoStep::end:
      // When looping, the surface still holds the last frame, which is copied once more while the
      // video goes back to 0.
      if (m_bBucle)
        fallo = CompruebaError(Codigo(m_pVideo->seek(0)), SEEK, __LINE__) != 0;
      else
        m_bTerminado = true;
      break;
    case platform::VideoStep::error:
      fallo = CompruebaError(Codigo(m_pVideo->last_error()), UPDATE, __LINE__) != 0;
      break;
  }
  // Every path out of the switch comes through here, so the surface is unlocked before any return
  // and before it is used as the source of a blit.
  muestra->unlock();
  if (m_bTerminado) return 1;
  // A failed step or rewind has been logged; answering 0 keeps the caller polling, and this call
  // copies nothing.
  if (fallo) return 0;
  TRect d;
  if (!m_pDestino || !RectDestino(d)) return CompruebaError(ERROR_SUPERFICIE, GETSURFACEDESC, __LINE__);
  // A rectangle that starts past the destination's edge leaves nothing to copy.
  if (d.ancho <= 0 || d.alto <= 0) return 0;
  if (m_bNoResizear && !m_bPrimaria)
    m_pDestino->Blit(d.x, d.y, *m_pMuestra, 0, 0, d.ancho, d.alto, false);
  else if (m_pDestino->BlitEscaladoGDI(d, *m_pMuestra, m_RectVideo) != 0)
    return CompruebaError(ERROR_SUPERFICIE, HDCSTRETCHBLT, __LINE__);
  if (m_bPrimaria && m_pDisplay) m_pDisplay->present_primary();
  return 0;
}

bool GEPeliculaVideo::RectDestino(TRect& r) {
  if (!m_pDestino->EstaCreada()) return false;
  // The caller's rectangle is relative to the client area: with the area at (100, 80), a rectangle
  // at (10, 20) lands at (110, 100) and keeps its size.
  if (m_bPrimaria && m_pDisplay) {
    const TRect c = m_pDisplay->client_rect();
    r = m_bHayRectDestino ? TRect{c.x + m_RectDestino.x, c.y + m_RectDestino.y, m_RectDestino.ancho, m_RectDestino.alto}
                          : c;
    return true;
  }
  const int32_t sw = int32_t(m_pDestino->GetInfo().uAncho), sh = int32_t(m_pDestino->GetInfo().uAlto);
  r = m_bHayRectDestino ? m_RectDestino : TRect{0, 0, sw, sh};
  // The size is the video's own, cut at the destination's right and bottom edges. On a 640-wide
  // surface a 320-wide video at x = 400 gets 240; at x = 700 it gets -60, which Actualiza
  // discards.
  if (m_bNoResizear) {
    r.ancho = std::min(sw - r.x, m_RectVideo.ancho);
    r.alto = std::min(sh - r.y, m_RectVideo.alto);
  }
  return true;
}

int32_t GEPeliculaVideo::Pausa() {
  if (!m_pVideo) return 1;
  m_pVideo->pause(true);
  m_bPausado = true;
  return 0;
}

int32_t GEPeliculaVideo::Rebobina() {
  if (!m_pVideo) return 1;
  // The video stays open after its end, so clearing this flag is enough for Actualiza to play it
  // again.
  m_bTerminado = false;
  return CompruebaError(Codigo(m_pVideo->seek(0)), SEEK, __LINE__);
}

// Copies the rectangle, so the caller's may go away; null means the whole destination. It can be
// called during playback and counts from the next Actualiza.
void GEPeliculaVideo::SetRectDestino(const TRect* pRect) {
  m_bHayRectDestino = pRect != nullptr;
  if (pRect) m_RectDestino = *pRect;
}

void GEPeliculaVideo::Stop() {
  // Reaching the end does not clear m_bReproduciendo, so a finished video holds its file and
  // surface until this is called.
  if (!m_bReproduciendo) return;
  Cierra();
  m_bReproduciendo = false;
}
