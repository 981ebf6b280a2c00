// The saved parts the units layer reads, on arbitrary bytes: a behaviour, a unit action, a user
// action, a rule condition and an invasion-route follower over a small map, each until the bytes
// run out.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "Juego/Unidades/AcUsuario.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/ReglasBase.h"
#include "Juego/Unidades/SeguidorInvasion.h"
#include "Platform/DebugOutput.h"
#include "Utils/StreamGrabacarga.h"

namespace {

class StreamBytes final : public CStreamGrabacarga {
 public:
  StreamBytes(const uint8_t* d, size_t n) : m_pDatos(d), m_uTam(n) {}
  int32_t Lee(void* p, int32_t n) override {
    // A short read is refused whole: with 3 bytes left, Lee(p, 4) copies nothing, leaves the
    // cursor where it was and sets m_bError.
    if (n < 0 || m_uCursor + static_cast<size_t>(n) > m_uTam) {
      m_bError = true;
      return 1;
    }
    std::memcpy(p, m_pDatos + m_uCursor, static_cast<size_t>(n));
    m_uCursor += static_cast<size_t>(n);
    return 0;
  }
  // Saving is refused, as every grabacarga here is called with false, to load.
  int32_t Escribe(const void*, int32_t) override { return 1; }
  size_t DameRestantes() const override { return m_uTam - m_uCursor; }

 private:
  // Borrowed, not copied: the input must outlive the stream.
  const uint8_t* m_pDatos;
  size_t m_uTam;
  size_t m_uCursor = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (platform::set_debug_output_sink([](std::string_view) {}), true);
  (void)quiet;
  MI_Mapa mapa;
  MI_Nodo* a = mapa.AnadeNodo("A", 1);
  MI_Nodo* b = mapa.AnadeNodo("B", 2);
  mapa.AnadeArista(0, a, b, 1);
  mapa.AnadeArista(1, b, a, 2);
  StreamBytes s(data, size);
  // The five records are read back to back from one cursor, so the bytes one takes decide where
  // the next begins. Errors are looked at only between rounds, so after a failed read the
  // remaining objects of that round still load from the exhausted stream. The limit of 64 ends the
  // loop even if rounds consume nothing.
  for (int i = 0; i < 64 && !s.HayError() && s.DameRestantes() > 0; ++i) {
    CComportamiento c;
    Accion accion;
    CAcUsuario usuario;
    CCondicionIntendencia condicion;
    CSeguidorInvasion seguidor;
    c.grabacarga(false, &s);
    accion.grabacarga(false, &s);
    usuario.grabacargaDatos(false, &s);
    condicion.grabacarga(false, &s);
    seguidor.grabacarga(false, &s, &mapa);
    // Run whatever the load returned, so it also meets a follower that is only partly filled.
    TOperacionInvasion op;
    seguidor.CalculaOperacion(op);
  }
  return 0;
}
