#include "Utils/BloqueGrabacarga.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Support/CapturaLog.h"
#include "Utils/MemoryStream.h"
#include "Utils/StreamGrabacarga.h"

namespace VELTA_UNICO {

namespace {

using test_support::LogCapture;
using test_support::MemoryStream;

// The bytes a writer took, as a reader that holds them.
void Relee(CStreamEscrituraMemoria& w, CStreamLecturaMemoria& r) {
  MemoryStream fichero;
  ASSERT_EQ(w.GrabaEnFichero(&fichero), 0);
  fichero.pos = 0;
  ASSERT_EQ(r.CargaDeFichero(&fichero), 0);
}

// Small stretches are read aside on the stack, large ones on the heap: both give the fields and
// the unnamed bytes back, and a short read of either leaves image and fields as they were.
TEST(BloqueGrabacarga, EstiramientosCortosYLargosVuelvenYUnaLecturaCortaNoToca) {
  for (const size_t n : {size_t{8}, size_t{255}, size_t{256}, size_t{257}, size_t{1000}}) {
    SCOPED_TRACE(n);
    std::vector<uint8_t> imagen(n, 0);
    for (size_t i = 0; i < n; ++i) imagen[i] = uint8_t(i * 7 + 1);  // unnamed bytes kept as read
    uint32_t primero = 0x11223344, ultimo = 0xA1B2C3D4;
    const auto campos = [&](CBloqueCrudo& b) {
      b.U32(0, primero);
      b.U32(n - 4, ultimo);
    };
    CStreamEscrituraMemoria w(0x100, 0x100);
    ASSERT_EQ(GrabaCargaBloque(true, imagen, &w, campos), 0);
    const std::vector<uint8_t> escrita = imagen;

    CStreamLecturaMemoria r;
    Relee(w, r);
    std::vector<uint8_t> leida(n, 0xEE);
    primero = ultimo = 0;
    ASSERT_EQ(GrabaCargaBloque(false, leida, &r, campos), 0);
    EXPECT_EQ(leida, escrita);
    EXPECT_EQ(primero, 0x11223344u);
    EXPECT_EQ(ultimo, 0xA1B2C3D4u);

    // One byte short.
    CStreamEscrituraMemoria corto(0x100, 0x100);
    ASSERT_EQ(GrabaCargaCampo(&corto, 1, imagen.data(), int32_t(n - 1)), 0);
    CStreamLecturaMemoria rc;
    Relee(corto, rc);
    std::vector<uint8_t> intacta(n, 0xEE);
    primero = ultimo = 5;
    LogCapture log;
    EXPECT_EQ(GrabaCargaBloque(false, intacta, &rc, campos), 1);
    EXPECT_EQ(intacta, std::vector<uint8_t>(n, 0xEE));
    EXPECT_EQ(primero, 5u);
    EXPECT_EQ(ultimo, 5u);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
