// A checked close tells whether what was written reached the file.
#include <gtest/gtest.h>

#include <memory>

#include "Base/GestorFicheros.h"
#include "Base/Stream.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

TEST(StreamCierre, ACheckedCloseFailsWhenBufferedBytesCannotReachTheDisk) {
  test_support::ScratchDir dir;
  struct Caso {
    std::string ruta;
    bool bBien;
  };
  // On Linux, /dev/full opens normally but fails writes for lack of space. The eight bytes fit in
  // the buffer, so Escribe succeeds and the failure only shows when the close flushes them.
  for (const Caso& c : {Caso{(dir / "bien.bin").string(), true}, {"/dev/full", false}}) {
    CStream* p = CGestorFicheros::OpenDisk(c.ruta.c_str(), CStream::MODO_ESCRITURA, true);
    ASSERT_TRUE(p) << c.ruta;
    EXPECT_EQ(p->Escribe("12345678", 8), 8) << c.ruta << ": buffered";
    EXPECT_EQ(p->CierraComprobando(), c.bBien) << c.ruta;
    // A failed close still closes the stream, so it cannot be retried.
    EXPECT_FALSE(p->EstaAbierto());
    EXPECT_FALSE(p->CierraComprobando()) << "already closed";
    CGestorFicheros::Close(p);
  }
  EXPECT_EQ(dir.read("bien.bin"), "12345678");
}

}  // namespace VELTA_UNICO
