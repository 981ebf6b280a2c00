// JPEG pictures through libjpeg: RGB565 pixels one scanline at a time with the fast integer DCT.
// libjpeg reports errors by a non-returning call; ours jumps back here, so a broken picture is a
// failure result rather than the end of the process.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "EngineGrafico/Imagenes.h"
#include "EngineGrafico/Imagenes_local.h"
#include "EngineGrafico/JPEG_local.h"

namespace {

constexpr size_t TAM_BLOQUE = 16384;

// pub must stay the first member: the callbacks get a jpeg_source_mgr pointer and cast it back to
// this struct. The two spare bytes of the buffer hold the end marker that Rellena may append.
struct GestorFuente {
  jpeg_source_mgr pub;
  FuenteJPEG* fuente;
  JOCTET buffer[TAM_BLOQUE + 2];
};

// pub comes first here too, so that SalidaError can reach the jump buffer from cinfo->err.
struct GestorError {
  jpeg_error_mgr pub;
  std::jmp_buf salto;
};

void Nada(j_decompress_ptr) {}

// Returning TRUE each time means the decoder is never suspended. After the data ends, further
// calls deliver just the two marker bytes again. A short read counts as the end, so Lee must fill
// the whole request until then.
boolean Rellena(j_decompress_ptr cinfo) {
  auto* g = reinterpret_cast<GestorFuente*>(cinfo->src);
  size_t n = g->fuente->Lee(g->buffer, TAM_BLOQUE);
  if (n < TAM_BLOQUE) {  // the end of the file: the decoder always meets an end of image
    g->buffer[n++] = 0xFF;
    g->buffer[n++] = JPEG_EOI;
  }
  g->pub.next_input_byte = g->buffer;
  g->pub.bytes_in_buffer = n;
  return TRUE;
}

// Skips across refills: to skip 20000 bytes with 5000 buffered, it drops those, refills 16384 and
// advances 15000, leaving 1384. Past the end of the data the loop still finishes, as each refill
// supplies two bytes.
void Salta(j_decompress_ptr cinfo, long n) {
  if (n <= 0) return;
  auto* g = reinterpret_cast<GestorFuente*>(cinfo->src);
  while (size_t(n) > g->pub.bytes_in_buffer) {
    n -= long(g->pub.bytes_in_buffer);
    Rellena(cinfo);
  }
  g->pub.next_input_byte += n;
  g->pub.bytes_in_buffer -= size_t(n);
}

void Mensaje(j_common_ptr cinfo, const char* prefijo) {
  char texto[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, texto);
  GLOG("%sdjpeglib: %s\n", prefijo, texto);
}

void SalidaMensaje(j_common_ptr cinfo) { Mensaje(cinfo, "ERR: "); }

void EmiteMensaje(j_common_ptr cinfo, int nivel) {
  if (nivel >= 0) return;  // trace messages
  // Corrupt-data warnings do not stop decoding. The count goes on rising but just the first is
  // logged, so a damaged picture does not flood the log.
  if (cinfo->err->num_warnings++ == 0) Mensaje(cinfo, "WAR: ");
}

// libjpeg requires that error_exit does not return. The message is logged first, then control goes
// back to the setjmp in DecodificaJPEG.
[[noreturn]] void SalidaError(j_common_ptr cinfo) {
  (*cinfo->err->output_message)(cinfo);
  std::longjmp(reinterpret_cast<GestorError*>(cinfo->err)->salto, 1);
}

// Packs red in the top 5 bits, green in the middle 6 and blue in the low 5: (255, 128, 64) gives
// 63488 + 1024 + 8 = 0xFC08.
void Convierte565(const JSAMPLE* rgb, uint16_t* out, JDIMENSION ancho) {
  for (JDIMENSION x = 0; x < ancho; ++x, rgb += 3)
    out[x] = uint16_t(((rgb[0] >> 3) << 11) + ((rgb[1] >> 2) << 5) + (rgb[2] >> 3));
}

// Only trivially destructible objects live in this frame: a long jump may leave it.
int Decodifica(jpeg_decompress_struct& cinfo, PeticionJPEG& p) {
  // TRUE makes a file with tables but no image an error, which leaves through SalidaError.
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
    GLOG("ERR: JPEG: imagen CMYK no soportada\n");
    return 1;
  }
  if (!imagenes::TamanoValido(cinfo.image_width, cinfo.image_height)) {
    GLOG("ERR: JPEG: tamano %ux%u no valido\n", cinfo.image_width, cinfo.image_height);
    return 1;
  }
  // Without a pixel buffer this is the measuring pass: it stores the size and stops before
  // decompression starts.
  if (!p.pixels) {
    p.ancho = int32_t(cinfo.image_width);
    p.alto = int32_t(cinfo.image_height);
    return 0;
  }
  // Output settings go between reading the header, which sets the defaults, and starting the
  // decompression, which applies them.
  cinfo.out_color_space = JCS_RGB;  // grayscale too
  cinfo.dct_method = JDCT_IFAST;
  cinfo.quantize_colors = FALSE;
  cinfo.dither_mode = (p.flags & JPEG_SIN_DITHER) ? JDITHER_NONE : JDITHER_FS;
  jpeg_start_decompress(&cinfo);
  // Rows are written output_width pixels apart, so the width must match the one the caller sized
  // its buffer for.
  if (int32_t(cinfo.output_width) != p.ancho || cinfo.output_components != 3) {
    GLOG("ERR: JPEG: salida de %ux%u no esperada\n", cinfo.output_width, cinfo.output_height);
    return 1;
  }
  // A negative height asks for the rows bottom-up. It is widened to 64 bits before negation,
  // because the lowest int32_t has no positive counterpart.
  const bool alReves = p.alto < 0;
  const JDIMENSION filas = std::min<JDIMENSION>(cinfo.output_height, JDIMENSION(alReves ? -int64_t{p.alto} : p.alto));
  // The row comes from libjpeg's image pool, so destroying the decompressor frees it even after a
  // long jump, which would skip a C++ destructor.
  JSAMPARRAY fila = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                               cinfo.output_width * 3, 1);
  while (cinfo.output_scanline < filas) {
    const JDIMENSION y = cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, fila, 1);
    // With 100 rows bottom-up, scanline 0 lands in row 99.
    Convierte565(fila[0], p.pixels + size_t(alReves ? filas - 1 - y : y) * cinfo.output_width, cinfo.output_width);
  }
  p.ancho = int32_t(cinfo.output_width);
  p.alto = int32_t(cinfo.output_height);
  // libjpeg raises an error when finishing before the last scanline has been read, so a cut
  // picture is left to jpeg_destroy_decompress in the caller.
  if (filas == cinfo.output_height)
    jpeg_finish_decompress(&cinfo);
  return 0;
}

}  // namespace

size_t FuenteJPEGMemoria::Lee(uint8_t* buffer, size_t n) {
  // The inner min keeps the unsigned subtraction from wrapping if the position lies past the end.
  // With 10 bytes and position 8, a large request yields 2 and the next one 0.
  n = std::min(n, m_Datos.size() - std::min(m_uPos, m_Datos.size()));
  std::memcpy(buffer, m_Datos.data() + m_uPos, n);
  m_uPos += n;
  return n;
}

int DecodificaJPEG(PeticionJPEG& p) {
  if (!p.fuente) return 1;
  jpeg_decompress_struct cinfo;
  GestorError error;
  GestorFuente fuente;
  // The error manager must be in place before jpeg_create_decompress, which can itself report an
  // error. The defaults are filled in first and then three of them replaced.
  cinfo.err = jpeg_std_error(&error.pub);
  error.pub.error_exit = SalidaError;
  error.pub.output_message = SalidaMensaje;
  error.pub.emit_message = EmiteMensaje;
  // Returns 0 when set and 1 when SalidaError jumps here, so this branch is the common exit for
  // libjpeg errors.
  if (setjmp(error.salto)) {
    jpeg_destroy_decompress(&cinfo);
    return 1;
  }
  jpeg_create_decompress(&cinfo);
  fuente.fuente = p.fuente;
  fuente.pub.init_source = Nada;
  fuente.pub.fill_input_buffer = Rellena;
  fuente.pub.skip_input_data = Salta;
  fuente.pub.resync_to_restart = jpeg_resync_to_restart;
  fuente.pub.term_source = Nada;
  // An empty buffer makes the decoder call Rellena for its first byte.
  fuente.pub.bytes_in_buffer = 0;
  fuente.pub.next_input_byte = nullptr;
  // Set after the creation call, which clears the structure.
  cinfo.src = &fuente.pub;
  const int resultado = Decodifica(cinfo, p);
  jpeg_destroy_decompress(&cinfo);
  return resultado;
}

// Decodes in two passes over the same source: the first, without pixels, gets the size for the
// allocation, and the second fills the buffer. The caller owns the result; on failure it is null
// and the size outputs are untouched.
std::unique_ptr<uint16_t[]> DecodificaJPEGDesde(FuenteJPEG& fuente, const char* nombre,
                                                int32_t* ancho, int32_t* alto) {
  PeticionJPEG p;
  p.fuente = &fuente;
  if (DecodificaJPEG(p) != 0) {
    GLOG("Error: Cannot decode %s \n", nombre);
    return nullptr;
  }
  auto pixels = std::make_unique_for_overwrite<uint16_t[]>(size_t(p.ancho) * size_t(p.alto));
  p.pixels = pixels.get();
  // The first pass has consumed bytes, so the source must go back to its start.
  if (!fuente.Rebobina() || DecodificaJPEG(p) != 0) {
    GLOG("Error: Cannot decode %s \n", nombre);
    return nullptr;
  }
  if (ancho) *ancho = p.ancho;
  if (alto) *alto = p.alto;
  return pixels;
}

std::unique_ptr<uint16_t[]> DecodificaJPEGMemoria(std::span<const uint8_t> datos, int32_t* ancho,
                                                  int32_t* alto) {
  FuenteJPEGMemoria fuente(datos);
  return DecodificaJPEGDesde(fuente, "(memoria)", ancho, alto);
}

namespace {

// The decoder's bytes from a file-system stream (packs first, then disk).
class FuenteJPEGStream final : public FuenteJPEG {
 public:
  explicit FuenteJPEGStream(CStream* stream) : m_pStream(stream) {}
  size_t Lee(uint8_t* buffer, size_t n) override {
    const int32_t leidos = m_pStream->Lee(buffer, int32_t(n));
    // A read error, reported as a negative count, becomes 0 and so looks like the end of the file
    // to Rellena.
    return leidos > 0 ? size_t(leidos) : 0;
  }
  bool Rebobina() override { return m_pStream->Posiciona(0, CStream::POS_INICIO) == 0; }

 private:
  // Borrowed: LeeJPEG's unique_ptr closes the stream once decoding is over.
  CStream* m_pStream;
};

struct CierraStreamJPEG {
  void operator()(CStream* s) const { CGestorFicheros::Close(s); }
};

}  // namespace

std::unique_ptr<uint16_t[]> LeeJPEG(const char* fichero, int32_t* ancho, int32_t* alto) {
  if (!g_pGestorFicheros || !fichero) return nullptr;
  std::unique_ptr<CStream, CierraStreamJPEG> stream(g_pGestorFicheros->Open(fichero, CStream::MODO_LECTURA, true));
  if (!stream) return nullptr;
  FuenteJPEGStream fuente(stream.get());
  return DecodificaJPEGDesde(fuente, fichero, ancho, alto);
}
