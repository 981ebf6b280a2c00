/*
 * Parses a WAV file's chunks and then serves its PCM bytes through a window that ends with the
 * data chunk. Abre builds the file name, opens the stream and hands it to Analiza, which fills the
 * caller's SEDatosWave and records where the data starts and ends. Lee, Situa, Rebobina and
 * Posicion work from those two marks, so they are meaningful only after a successful Abre.
 * SEDatosWave::Carga runs the whole path once to bring the samples into memory.
 */
#include "EngineSonido/WaveFile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Base/BytesLE.h"
#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "EngineSonido/SEDatosWave.h"

namespace {

constexpr uint32_t kTamCabeceraSmpl = 36;
constexpr uint16_t kFormatoPcm = 1;
constexpr uint16_t kFormatoExtensible = 0xFFFE;  // 8/16-bit mono/stereo of this kind is PCM
constexpr uint32_t kTamLoopSmpl = 24;

// Reads whole records from a stream whose size is known, refusing what lies past its end.
struct Lector {
  CStream& s;
  uint32_t tamano;

  uint32_t Posicion() { return static_cast<uint32_t>(std::max(s.DamePosicion(), 0)); }
  // A position beyond the size counts as the end: size 100 and position 120 give 0, where a plain
  // subtraction would wrap to a huge value.
  uint32_t Quedan() { return tamano - std::min(Posicion(), tamano); }
  bool Lee(uint8_t* p, uint32_t n) {
    return n <= Quedan() && s.Lee(p, static_cast<int32_t>(n)) == static_cast<int32_t>(n);
  }
  // Takes 64 bits because callers add a pad byte: 0xFFFFFFFF + 1 would wrap to 0 in 32 bits and
  // pass as a valid skip.
  bool Salta(uint64_t n) {
    return n <= Quedan() && s.Posiciona(static_cast<int32_t>(n), CStream::POS_ACTUAL) == 0;
  }
  bool Situa(uint32_t pos) { return pos <= tamano && s.Posiciona(static_cast<int32_t>(pos), CStream::POS_INICIO) == 0; }
};

bool FormatoValido(const SEDatosWave& w) {
  return (w.m_uBitsPorMuestra == 8 || w.m_uBitsPorMuestra == 16) &&
         (w.m_uCanales == 1 || w.m_uCanales == 2) && w.m_uFrecuencia >= 100 &&
         w.m_uFrecuencia <= 100000;
}

}  // namespace

void WaveFile::Cerrador::operator()(CStream* s) const { CGestorFicheros::Close(s); }

WaveFile::WaveFile() = default;
WaveFile::~WaveFile() = default;

int WaveFile::Abre(const char* name, SEDatosWave* wave) {
  Cierra();
  std::string nombre = name ? name : "";
  for (char& c : nombre)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (nombre.find(".WAV") == std::string::npos) nombre += ".WAV";

  if (g_pGestorFicheros) m_pStream.reset(g_pGestorFicheros->Open(nombre.c_str(), CStream::MODO_LECTURA, true));
  if (!m_pStream) {
    GLOG("ERR: No se ha podido cargar el WaveFile: '%s' . Posiblemente no exista.\n", nombre.c_str());
    return 1;
  }
  if (Analiza(name ? name : "", nombre.c_str(), wave) != 0) {
    Cierra();
    return 1;
  }
  return 0;
}

int WaveFile::Analiza(const char* nombreOriginal, const char* nombre, SEDatosWave* wave) {
  const int32_t tam = m_pStream->DameTamano();
  Lector in{*m_pStream, static_cast<uint32_t>(std::max(tam, 0))};
  uint8_t cab[20];
  uint8_t fmt[16];
  // The declared size at offset 16 must cover the 16 bytes read here; a surplus is skipped further
  // down, 2 bytes for a size of 18.
  if (!in.Lee(cab, 20) || LeeU32LE(cab + 16) < 16 || !in.Lee(fmt, 16)) {
    GLOG("ERR: el WaveFile '%s' no tiene cabecera de formato valida.\n", nombre);
    return 1;
  }
  const uint16_t etiqueta = LeeU16LE(fmt);
  if (etiqueta != kFormatoPcm && etiqueta != kFormatoExtensible) {
    GLOG("ERR: el WaveFile '%s' no es PCM (formato %u).\n", nombre, etiqueta);
    return 1;
  }
  // The fields are written before they are checked, so a rejected file still changes the caller's
  // wave.
  wave->m_uCanales = LeeU16LE(fmt + 2);
  wave->m_uFrecuencia = LeeU32LE(fmt + 4);
  wave->m_uBitsPorMuestra = LeeU16LE(fmt + 14);
  if (!FormatoValido(*wave)) {
    GLOG("ERR: el WaveFile '%s' tiene un formato no soportado (%u Hz, %u bits, %u canales).\n",
         nombre, wave->m_uFrecuencia, wave->m_uBitsPorMuestra, wave->m_uCanales);
    return 1;
  }
  if (!in.Salta(LeeU32LE(cab + 16) - 16u)) {
    GLOG("ERR: el WaveFile '%s' acaba antes del chunk de datos.\n", nombre);
    return 1;
  }

  // Chunks up to "data"; each one is checked against what is left of the file.
  uint8_t ch[8];
  for (;;) {
    if (!in.Lee(ch, 8)) {
      GLOG("ERR: el WaveFile '%s' acaba antes del chunk de datos.\n", nombre);
      return 1;
    }
    const uint32_t n = LeeU32LE(ch + 4);
    if (std::memcmp(ch, "data", 4) == 0) {
      if (n == 0 || n > in.Quedan()) {
        GLOG("ERR: el WaveFile '%s' tiene un chunk de datos vacio o mayor que el fichero.\n", nombre);
        return 1;
      }
      break;
    }
    // RIFF chunks are padded to an even length: a size of 7 moves 8 bytes on.
    if (!in.Salta(static_cast<uint64_t>(n) + (n & 1u))) {
      GLOG("ERR: el WaveFile '%s' acaba antes del chunk de datos.\n", nombre);
      return 1;
    }
  }
  // Kept apart because ch is overwritten when looking for the smpl chunk.
  const uint32_t datos = LeeU32LE(ch + 4);
  m_uInicioDatos = in.Posicion();
  // Marks the end of the whole chunk, even if the loop below cuts m_uTamDatos.
  m_uFinDatos = m_uInicioDatos + datos;
  wave->m_uTamDatos = datos;
  wave->m_uInicioLoop = 0;

  // An optional sub-loop in the chunk right behind the data.
  uint8_t smpl[kTamCabeceraSmpl];
  if (in.Salta(static_cast<uint64_t>(datos) + (datos & 1u)) && in.Lee(ch, 8) &&
      std::memcmp(ch, "smpl", 4) == 0 && LeeU32LE(ch + 4) >= kTamCabeceraSmpl &&
      in.Lee(smpl, kTamCabeceraSmpl)) {
    const uint32_t c = LeeU32LE(smpl + 28);
    uint8_t loop[kTamLoopSmpl];
    if (c != 1) {
      GLOG("ERR: el WaveFile '%s' tiene una cantidad (%d) incorrecta de subloops.\n", nombre,
           static_cast<int>(c));
    } else if (LeeU32LE(ch + 4) >= kTamCabeceraSmpl + kTamLoopSmpl && in.Lee(loop, kTamLoopSmpl)) {
      // Loop points count sample frames, with an inclusive end. With 4-byte frames and 4000 data
      // bytes, end 999 gives 3996 and matches the last frame; end 499 gives 1996, and the data is
      // cut to 2000.
      const uint64_t fb = wave->AlineamientoBloque();
      const uint64_t inicio = LeeU32LE(loop + 8) * fb;
      const uint64_t fin = LeeU32LE(loop + 12) * fb;
      if (fin != static_cast<uint64_t>(datos) - fb) {
        GLOG("EL SUBLOOP NO ACABA EN EL FINAL DEL WAVE. %s\n", nombreOriginal);
        // The data is cut at the loop end, never stretched past the data chunk.
        wave->m_uTamDatos = static_cast<uint32_t>(std::min<uint64_t>(fin + fb, datos));
      }
      // Compared after the cut, so a kept loop starts inside the kept data; otherwise
      // m_uInicioLoop stays 0.
      if (inicio < wave->m_uTamDatos)
        wave->m_uInicioLoop = static_cast<uint32_t>(inicio);
      else
        GLOG("ERR: el WaveFile '%s' tiene un subloop que empieza fuera de los datos.\n", nombre);
    }
  }
  // The search for smpl has moved the stream, even when it found nothing.
  if (!in.Situa(m_uInicioDatos)) return 1;
  return 0;
}

// Trims the request to what is left: 16 bytes asked for at 1040 with the data ending at 1044
// become 4. The stream may still return fewer.
int32_t WaveFile::Lee(void* buffer, int32_t count) {
  if (!m_pStream || count <= 0) return 0;
  const int32_t pos = m_pStream->DamePosicion();
  if (pos < 0 || static_cast<uint32_t>(pos) >= m_uFinDatos) return 0;
  const int32_t n = static_cast<int32_t>(std::min<uint32_t>(static_cast<uint32_t>(count), m_uFinDatos - static_cast<uint32_t>(pos)));
  return m_pStream->Lee(buffer, n);
}

void WaveFile::Rebobina() { Situa(0); }

void WaveFile::Situa(uint32_t offset) {
  if (!m_pStream) return;
  const uint32_t pos = m_uInicioDatos + std::min(offset, m_uFinDatos - m_uInicioDatos);
  m_pStream->Posiciona(static_cast<int32_t>(pos), CStream::POS_INICIO);
}

int32_t WaveFile::Posicion() {
  return m_pStream ? m_pStream->DamePosicion() - static_cast<int32_t>(m_uInicioDatos) : 0;
}

void WaveFile::Cierra() { m_pStream.reset(); }

// The code is stored only on success. A short read frees the buffer again, so no half-filled
// samples remain.
int SEDatosWave::Carga(const char* path, int32_t codigo) {
  Libera();
  WaveFile f;
  if (f.Abre(path, this) != 0) return 1;
  m_Datos.resize(m_uTamDatos);
  if (f.Lee(m_Datos.data(), static_cast<int32_t>(m_uTamDatos)) != static_cast<int32_t>(m_uTamDatos)) {
    GLOG("ERR: No se han podido leer los datos del WaveFile '%s'.\n", path);
    Libera();
    return 1;
  }
  f.Cierra();
  m_iCodigo = codigo;
  return 0;
}

// Frees the samples only; the format fields keep their values. clear alone would hold on to the
// capacity.
void SEDatosWave::Libera() {
  m_Datos.clear();
  m_Datos.shrink_to_fit();
}
