#pragma once
// Shared helpers of the sound tests: a device on the manual audio backend and synthetic waves.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "EngineSonido/SEDatosWave.h"
#include "EngineSonido/SoundDevice.h"
#include "Platform/AudioDevice.h"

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

}  // namespace sonido_test
