#pragma once
// Shared helpers of the sound tests: a device on the manual audio backend and synthetic waves.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "Base/FileTestSupport.h"
#include "Base/GestorFicheros.h"
#include "EngineSonido/SEDatosWave.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "EngineSonido/SoundDevice.h"
#include "Platform/AudioDevice.h"
#include "Support/GlobalScope.h"
#include "WavBuilder.h"

namespace sonido_test {

inline SEDatosWave MakeWave(uint32_t rate, uint32_t bits, uint32_t channels, uint32_t bytes) {
  SEDatosWave w;
  w.m_uFrecuencia = rate;
  w.m_uBitsPorMuestra = bits;
  w.m_uCanales = channels;
  w.m_uTamDatos = bytes;
  w.m_Datos.resize(bytes);
  for (uint32_t i = 0; i < bytes; ++i) w.m_Datos[i] = static_cast<uint8_t>(i * 7 + 3);
  return w;
}

// A device whose play cursors move only when the test advances the output.
class DeviceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::set_default_audio_backend(platform::AudioBackend::manual);
    ASSERT_EQ(dev.Init(nullptr, 22050, 16, 2), 0);
  }
  void TearDown() override { platform::set_default_audio_backend(platform::AudioBackend::sdl); }
  void Advance(uint32_t frames) { dev.Hardware().Salida()->advance(frames); }

  SoundDevice dev;
};

// A scratch install directory with "data\\sonidos\\", the file system rooted at it.
struct SoundFolder {
  test_support::ScratchDir dir;
  CGestorFicheros fs;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &fs};
  SoundFolder() { fs.Init(dir.root().c_str()); }
  // A 22050 Hz 16-bit mono file of `bytes` data bytes.
  void wav(const std::string& name, uint32_t bytes, uint32_t rate = 22050, uint16_t bits = 16,
           uint16_t channels = 1) {
    WavBuilder b;
    b.fmt(rate, bits, channels).data(bytes);
    dir.write("data/sonidos/" + name, b.bytes);
  }
  void list(const std::string& text) { dir.write("data/sonidos/SONIDOS.LIS", text); }
};

// Device, file system and sound list together: the world the managers run in.
class EngineFixture : public DeviceFixture {
 protected:
  void SetUp() override {
    DeviceFixture::SetUp();
    // SHRT: 100 frames; LONG: 10000 frames; both 16-bit mono at the output rate.
    folder.wav("SHRT.WAV", 200);
    folder.wav("LONG.WAV", 20000);
    folder.list("*SHRT SHRT\r\n*LONG LONG\r\n*MISS NOTHERE\r\n");
    ASSERT_EQ(datos.Init("data\\sonidos\\", "data\\sonidos\\"), 0);
  }
  SoundFolder folder;
  SEGestorDatosSonido datos;
};

}  // namespace sonido_test
