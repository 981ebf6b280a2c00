// The saved records of doors, windows, cables and facades on arbitrary bytes: the first byte picks
// the record, the rest is read until the bytes run out. Every unit token names one test unit.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Platform/DebugOutput.h"
#include "Utils/ServiciosGrabacarga.h"
#include "Utils/StreamGrabacarga.h"
#include "MundoUnBicho.h"

namespace {

class StreamBytes final : public CStreamGrabacarga {
 public:
  StreamBytes(const uint8_t* d, size_t n) : m_pDatos(d), m_uTam(n) {}
  int32_t Lee(void* p, int32_t n) override {
    if (n < 0 || m_uCursor + static_cast<size_t>(n) > m_uTam) {
      m_bError = true;
      return 1;
    }
    std::memcpy(p, m_pDatos + m_uCursor, static_cast<size_t>(n));
    m_uCursor += static_cast<size_t>(n);
    return 0;
  }
  int32_t Escribe(const void*, int32_t) override { return 1; }
  size_t DameRestantes() const override { return m_uTam - m_uCursor; }

 private:
  const uint8_t* m_pDatos;
  size_t m_uTam;
  size_t m_uCursor = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::set_debug_output_sink([](std::string_view) {}), true);
  (void)quiet;
  if (size < 1) return 0;
  static MundoUnBicho mundo;
  g_ServiciosGrabacarga.pMundo = &mundo;
  StreamBytes s(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0: {
      C_Puerta p;
      p.grabacarga(false, &s);
      break;
    }
    case 1: {
      C_Ventana v;
      v.grabacarga(false, &s);
      break;
    }
    case 2: {
      CCable c;
      c.grabacarga(false, &s);
      c.PostCarga();
      break;
    }
    default: {
      Fachada f;
      f.grabacarga(false, &s);
      break;
    }
  }
  g_ServiciosGrabacarga.pMundo = nullptr;
  return 0;
}
