// Sequences of 16-bit sprites and the animated pictures ("rlcA") that lay them over a background.
#include <cmath>
#include "Base/BytesLE.h"
#include <cstring>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "EngineGrafico/BitmapRLE16.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Imagenes.h"
#include "EngineGrafico/LibreriaGrafica.h"

namespace {

// The sequence header is the 4-byte tag, 32 bytes of name, the frame count and two float offsets:
// 4 + 32 + 4 + 8 = 48.
constexpr int32_t TAM_CABECERA_SECUENCIA = 48;
constexpr int32_t TAM_CABECERA_ANIMACION = 16;
// A frame takes at least the 20-byte header that GEBitmapRLE16::Carga reads, which gives a lower
// bound for checking frame counts.
constexpr int32_t TAM_MIN_FRAME = 20;

int64_t Resto(CStream& s) { return int64_t(s.DameTamano()) - s.DamePosicion(); }

// Lets a unique_ptr hand the stream back through the file manager instead of deleting it.
struct CierraStream {
  void operator()(CStream* s) const { CGestorFicheros::Close(s); }
};

}  // namespace

// Reads the header and then the frames one after another from the stream. A failure at any point
// ends in Libera, so a half-read sequence is never left marked as loaded.
int GESecuenciaRLE16::Carga(CStream* s) {
  Libera();
  if (!s) return 1;
  uint8_t cab[TAM_CABECERA_SECUENCIA];
  bool fallo = s->Lee(cab, TAM_CABECERA_SECUENCIA) != TAM_CABECERA_SECUENCIA || std::memcmp(cab, "rlcS", 4) != 0;
  if (!fallo) std::memcpy(m_szNombre, cab + 4, 32);
  const uint32_t frames = fallo ? 0 : LeeU32LE(cab + 36);
  m_fOffsetX = LeeF32LE(cab + 40);
  m_fOffsetY = LeeF32LE(cab + 44);
  m_fPosicion = 1.0f;
  m_uModoBucle = 0;
  // Checked before the resize, so a false count cannot demand a huge vector: 10 frames need at
  // least 200 bytes left. The product is 64-bit and cannot wrap.
  if (!fallo && int64_t{frames} * TAM_MIN_FRAME > Resto(*s)) {
    GLOG("ERR: RLE16: %u frames no caben en el fichero\n", frames);
    fallo = true;
  }
  if (!fallo) {
    m_Frames.resize(frames);
    m_bCargada = true;
  }
  for (uint32_t i = 0; !fallo && i < frames; ++i) {
    m_Frames[i] = std::make_unique<GEBitmapRLE16>();
    fallo = m_Frames[i]->Carga(s) != 0;
    m_Frames[i]->m_iHotX = m_Frames[i]->m_iHotY = 0;
  }
  if (!fallo) return 0;
  Libera();
  return 1;
}

// Name, offsets, position and loop mode stay; GetPosicion and SetPosicion refuse to work while the
// loaded flag is off.
void GESecuenciaRLE16::Libera() {
  m_bCargada = false;
  m_Frames.clear();
}

bool GESecuenciaRLE16::GetPosicion(float* pPosicion, uint32_t* pModo) const {
  if (!m_bCargada) return false;
  if (pPosicion) *pPosicion = m_fPosicion;
  if (pModo) *pModo = m_uModoBucle;
  return true;
}

bool GESecuenciaRLE16::SetPosicion(float fPosicion, uint32_t uModo) {
  if (!m_bCargada) return false;
  m_fPosicion = fPosicion;
  m_uModoBucle = uModo;
  return true;
}

int32_t GESecuenciaRLE16::GetIndiceFrame() const {
  const int64_t f = int64_t(m_Frames.size());
  if (!m_bCargada || f == 0) return -1;
  // Values too large for the int32_t result are settled here: large positive ones give the last
  // frame, large negative ones the first. The negated test also catches NaN, which gives frame 0.
  if (!(std::fabs(m_fPosicion) < 2e9f)) return m_fPosicion > 0 ? int32_t(f - 1) : 0;
  const int64_t i = int64_t(m_fPosicion);  // truncated toward zero
  if (i >= 0 && i < f) return int32_t(i);
  switch (m_uModoBucle) {
    // Holds at either end: with 4 frames, position 7 gives 3 and position −2 gives 0.
    case 0: return i >= f ? int32_t(f - 1) : 0;
    case 1: {
      // One period is the frames forward and then backward, each end shown twice. With 4 frames
      // the period is 8: position 4 gives 8 − 4 − 1 = 3, position 5 gives 2, position 7 gives 0
      // and position 8 starts again at 0.
      const int64_t periodo = 2 * f;
      if (i >= 0) {
        const int64_t r = i % periodo;
        return int32_t(r < f ? r : periodo - r - 1);
      }
      const int64_t g = (-i) % periodo;
      return int32_t(f - (g < f ? g : periodo - g - 1) - 1);
    }
    case 2: return int32_t(i >= 0 ? i % f : f - ((-i) % f) - 1);
    // An unknown mode passes the index on unchanged, out of range; GetFrameActual turns it into
    // null.
    default: return int32_t(i);
  }
}

// The sequence keeps ownership; the pointer is valid until the next Carga or Libera.
GEBitmapRLE16* GESecuenciaRLE16::GetFrameActual() const {
  const int32_t i = GetIndiceFrame();
  return i < 0 || i >= int32_t(m_Frames.size()) ? nullptr : m_Frames[size_t(i)].get();
}

// The background object is created once and lives as long as the animation. Libera only empties
// it, so GetFondo can always dereference the pointer.
GEAnimacionRLE16::GEAnimacionRLE16() : m_pFondo(std::make_unique<GEBitmap>()) {}
GEAnimacionRLE16::~GEAnimacionRLE16() { Libera(); }

void GEAnimacionRLE16::Libera() {
  m_pFondo->Libera();
  m_Secuencias.clear();
  m_bCargada = false;
}

int GEAnimacionRLE16::Carga(CStream* s) {
  Libera();
  if (!s) return 1;
  uint8_t cab[TAM_CABECERA_ANIMACION];
  if (s->Lee(cab, TAM_CABECERA_ANIMACION) != TAM_CABECERA_ANIMACION || std::memcmp(cab, "rlcA", 4) != 0) return 1;
  const uint32_t ancho = LeeU32LE(cab + 4), alto = LeeU32LE(cab + 8), secuencias = LeeU32LE(cab + 12);
  const uint64_t bytes = uint64_t{ancho} * alto * 2;
  // The order matters: the side limits come first, so the 64-bit products in the later tests
  // cannot have wrapped. A 640x480 background needs 614400 bytes, and what remains after it must
  // hold 48 bytes per sequence.
  if (ancho > uint32_t(MAX_LADO_IMAGEN) || alto > uint32_t(MAX_LADO_IMAGEN) ||
      uint64_t{ancho} * alto > uint64_t(MAX_PIXELES_IMAGEN) || int64_t(bytes) > Resto(*s) ||
      int64_t{secuencias} * TAM_CABECERA_SECUENCIA > Resto(*s) - int64_t(bytes)) {
    GLOG("ERR: RLE16: animacion de %ux%u con %u secuencias no valida\n", ancho, alto, secuencias);
    return 1;
  }
  if (m_pFondo->Crea(ancho, alto, 16) != 0) return 1;
  m_bCargada = true;
  // The pixels come in one read, as rows with no padding between them. The comma expression
  // empties the animation before returning 1.
  if (bytes && s->Lee(m_pFondo->m_pPixeles, int32_t(bytes)) != int32_t(bytes)) return Libera(), 1;
  m_pFondo->m_iHotX = m_pFondo->m_iHotY = 0;
  for (uint32_t i = 0; i < secuencias; ++i) {
    // Added before it is loaded, so on failure Libera destroys it with the rest.
    m_Secuencias.push_back(std::make_unique<GESecuenciaRLE16>());
    if (m_Secuencias.back()->Carga(s) != 0) return Libera(), 1;
  }
  return 0;
}

// If the file cannot be opened the picture held before stays; once Carga starts, it is gone even
// when loading fails.
int GEAnimacionRLE16::CargaFichero(const char* szFichero) {
  if (!g_pGestorFicheros) return 1;
  std::unique_ptr<CStream, CierraStream> s(g_pGestorFicheros->Open(szFichero, CStream::MODO_LECTURA, true));
  if (!s) return 1;
  return Carga(s.get());
}

int32_t GEAnimacionRLE16::GetIndiceSecuencia(const char* szNombre) const {
  if (!m_bCargada || !szNombre) return -1;
  for (size_t i = 0; i < m_Secuencias.size(); ++i)
    if (MismoNombre32(m_Secuencias[i]->GetNombre(), szNombre)) return int32_t(i);
  return -1;
}

// The background goes first and the sequences over it in file order, so later ones cover earlier
// ones. An unloaded sequence sets the result to 1 but does not stop the others.
int GEAnimacionRLE16::Dibuja(GEContextoGrafico& ctx, float x, float y) const {
  if (!m_bCargada) return 1;
  ctx.DibujaGraficoF(x, y, 1.0f, m_pFondo.get(), 0, nullptr, 1, 32, nullptr, 0);
  int resultado = 0;
  for (const auto& sec : m_Secuencias) {
    if (!sec->EstaCargada()) {
      resultado = 1;
      continue;
    }
    ctx.DibujaGraficoF(x + sec->GetOffsetX(), y + sec->GetOffsetY(), 1.0f, sec->GetFrameActual(), 0, nullptr, 1, 32,
                       nullptr, 0);
  }
  return resultado;
}
