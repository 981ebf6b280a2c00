#pragma once
// A RIFF WAV file of PCM data read through the file system (packs first, then the disk): its
// format, its data and an optional sub-loop from a "smpl" chunk right behind the data.
//
// Files are outside input: only 8/16-bit, mono/stereo PCM at 100..100000 Hz with a non-empty data
// chunk that lies inside the file is accepted; a sub-loop is clamped to the data or dropped.
#include <cstdint>
#include <memory>

class CStream;
struct SEDatosWave;

class WaveFile {
 public:
  WaveFile();
  ~WaveFile();
  WaveFile(const WaveFile&) = delete;
  WaveFile& operator=(const WaveFile&) = delete;

  // Opens `name` (".WAV" appended unless the upper-case name has it), fills the format values of
  // `wave` (not its data or code) and leaves the file at the data start. 0, or 1 (logged).
  int Abre(const char* name, SEDatosWave* wave);
  // Reads on from the current position, never past the end of the data; returns the bytes read.
  int32_t Lee(void* buffer, int32_t count);
  void Rebobina();
  void Situa(uint32_t offset);  // data start + offset (at most the data end)
  int32_t Posicion();           // file position minus the data start
  void Cierra();
  bool EstaAbierto() const { return m_pStream != nullptr; }

 private:
  struct Cerrador {
    void operator()(CStream* s) const;
  };
  int Analiza(const char* nombreOriginal, const char* nombre, SEDatosWave* wave);

  std::unique_ptr<CStream, Cerrador> m_pStream;
  uint32_t m_uInicioDatos = 0;
  uint32_t m_uFinDatos = 0;  // data start + the bytes of the data chunk
};
