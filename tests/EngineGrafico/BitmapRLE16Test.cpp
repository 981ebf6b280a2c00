// RLE16 sprites and animated pictures: files from veltatool sources, frame choice by position and
// loop mode, refused files and the span functions against a reference model.
#include "EngineGrafico/BitmapRLE16.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Stream.h"
#include "DatosPrueba.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "SuperficiePrueba.h"

namespace VELTA_UNICO {

namespace {

using prueba::RaizPrueba;

// The background pixels count up from 0001 to 000C, so a drawn value tells which source pixel it
// came from. Humo's two frames are opaque in opposite columns, which makes them distinguishable by
// transparency alone, and Vacia covers a sequence without frames.
const char* kAnim = R"(background 4 3
0001 0002 0003 0004
0005 0006 0007 0008
0009 000A 000B 000C
end
sequence Humo 1 0
frame
F800 .
end
frame
. 07E0
end
endsequence
sequence Vacia 0 0
endsequence
)";

// Lets a unique_ptr hand its stream back through CGestorFicheros::Close instead of deleting it, on
// early ASSERT returns too.
struct CierraStream {
  void operator()(CStream* s) const { CGestorFicheros::Close(s); }
};

// Drawn at (1, 1), the background's last pixel (3, 2) lands on (4, 3). Humo's offset (1, 0) adds
// to that origin, so its frame covers (2, 1) and (3, 1).
TEST(AnimacionRLE16, LoadsAndDrawsBackgroundAndFrames) {
  RaizPrueba raiz;
  ASSERT_TRUE(raiz.construye("rle anim", kAnim, "tst.arlc"));
  GEAnimacionRLE16 a;
  // The file was built as tst.arlc and the sequence is named Humo: the upper-case spellings check
  // that both lookups ignore case.
  ASSERT_EQ(a.CargaFichero("TST.ARLC"), 0);
  EXPECT_EQ(a.GetIndiceSecuencia("HUMO"), 0);
  EXPECT_EQ(a.GetIndiceSecuencia("vacia"), 1);
  EXPECT_EQ(a.GetIndiceSecuencia("otra"), -1);
  GESecuenciaRLE16* humo = a.GetSecuencia(0);
  ASSERT_EQ(humo->GetNumFrames(), 2u);
  EXPECT_EQ(humo->GetFrameActual()->m_uTipo, GEBitmapRLE16::TIPO);
  EXPECT_TRUE(humo->GetFrameActual()->EsTransparente(0, 0));   // position 1.0: the second frame
  EXPECT_FALSE(humo->GetFrameActual()->EsTransparente(1, 0));
  // A sequence without frames has index -1 and a null current frame; the Dibuja below must still
  // return 0 with it in the animation.
  EXPECT_EQ(a.GetSecuencia(1)->GetIndiceFrame(), -1);
  EXPECT_EQ(a.GetSecuencia(1)->GetFrameActual(), nullptr);
  prueba::SuperficiePrueba sup(6, 4);
  sup.llena(0);
  GEContextoGrafico ctx;
  ctx.Init(&sup.s);
  EXPECT_EQ(a.Dibuja(ctx, 1.0f, 1.0f), 0);
  EXPECT_EQ(sup.at(1, 1), 0x0001);
  EXPECT_EQ(sup.at(4, 3), 0x000C);
  EXPECT_EQ(sup.at(2, 1), 0x0002);  // the frame's transparent pixel
  EXPECT_EQ(sup.at(3, 1), 0x07E0);  // the frame's opaque pixel at offset (1, 0)
  // Position 0 selects the first frame, whose opaque pixel is the left one, so (2, 1) now changes
  // from background to F800.
  humo->SetPosicion(0.0f, 0);
  ctx.Init(&sup.s);
  a.Dibuja(ctx, 1.0f, 1.0f);
  EXPECT_EQ(sup.at(2, 1), 0xF800);
}

TEST(SecuenciaRLE16, LoneBlocksLoadFromStreams) {
  RaizPrueba raiz;
  ASSERT_TRUE(raiz.construye("rle frame", "frame\n. 1234 .\n5678 . .\nend\n", "f.rlc"));
  ASSERT_TRUE(raiz.construye("rle sequence", "sequence Fuego 2.5 -1\nframe\n0001\nend\nendsequence\n", "s.rlcs"));
  // Declared after raiz, the streams are closed before the test root is destroyed.
  std::unique_ptr<CStream, CierraStream> f(g_pGestorFicheros->Open("f.rlc", CStream::MODO_LECTURA, true));
  GEBitmapRLE16 b;
  ASSERT_EQ(b.Carga(f.get()), 0);
  EXPECT_EQ(b.m_uAncho, 3u);
  EXPECT_EQ(b.m_uTipo, 0x11u);
  EXPECT_TRUE(b.EsTransparente(0, 0));
  EXPECT_FALSE(b.EsTransparente(1, 0));
  EXPECT_FALSE(b.EsTransparente(0, 1));
  EXPECT_TRUE(b.EsTransparente(2, 1));
  std::unique_ptr<CStream, CierraStream> s(g_pGestorFicheros->Open("s.rlcs", CStream::MODO_LECTURA, true));
  GESecuenciaRLE16 q;
  ASSERT_EQ(q.Carga(s.get()), 0);
  EXPECT_STREQ(q.GetNombre(), "Fuego");
  EXPECT_EQ(q.GetOffsetX(), 2.5f);
  EXPECT_EQ(q.GetOffsetY(), -1.0f);
  EXPECT_EQ(q.GetIndiceFrame(), 0);  // position 1.0 of one frame: held on the last
}

// Four frames under each mode. Mode 0 clamps to 0..3. Mode 2 wraps: 5.7 gives 5 mod 4 = 1. Mode 1
// goes back and forth over eight steps with both end frames repeated: 5 gives 7 - 5 = 2, and 8
// gives 0. In modes 1 and 2 negative positions count back from the last frame: -2 wrapped gives 3
// - 2 = 1, and -5 in mode 1 gives 3 - 2 = 1.
TEST(SecuenciaRLE16, FrameIndexByLoopMode) {
  RaizPrueba raiz;
  std::string src = "background 1 1\n0000\nend\nsequence S 0 0\n";
  for (int i = 0; i < 4; ++i) src += "frame\n0001\nend\n";
  src += "endsequence\n";
  ASSERT_TRUE(raiz.construye("rle anim", src, "s.arlc"));
  GEAnimacionRLE16 a;
  ASSERT_EQ(a.CargaFichero("s.arlc"), 0);
  GESecuenciaRLE16& s = *a.GetSecuencia(0);
  float pos;
  uint32_t modo;
  ASSERT_TRUE(s.GetPosicion(&pos, &modo));
  EXPECT_EQ(pos, 1.0f);
  EXPECT_EQ(modo, 0u);
  struct Caso {
    float pos;
    uint32_t modo;
    int32_t indice;
  } casos[] = {{5.7f, 0, 3}, {5.7f, 1, 2}, {5.7f, 2, 1}, {-2.5f, 0, 0}, {-2.0f, 2, 1}, {-1.0f, 1, 2},
               {-5.0f, 1, 1}, {8.0f, 1, 0}, {2.9f, 7, 2}, {9.0f, 7, 9}};
  for (const Caso& c : casos) {
    s.SetPosicion(c.pos, c.modo);
    EXPECT_EQ(s.GetIndiceFrame(), c.indice) << c.pos << " mode " << c.modo;
  }
  // Mode 7 only truncates, so index 9 passes through unclamped and the frame lookup has to answer
  // null.
  s.SetPosicion(9.0f, 7);
  EXPECT_EQ(s.GetFrameActual(), nullptr);
}

TEST(AnimacionRLE16, DamagedFilesAreRefusedWhole) {
  RaizPrueba raiz;
  ASSERT_TRUE(raiz.construye("rle anim", kAnim, "ok.arlc"));
  const std::vector<uint8_t> ok = raiz.lee("ok.arlc");
  // A 16-byte header and 24 bytes of background pixels put the first sequence at 40; its 48-byte
  // header puts the first frame at 88.
  const size_t seq0 = 16 + 4 * 3 * 2, frame0 = seq0 + 48;
  // Copies the good file and overwrites four bytes at the offset, low byte first, so each case
  // damages a single field.
  auto con = [&](size_t at, uint32_t v) {
    std::vector<uint8_t> d = ok;
    for (int i = 0; i < 4; ++i) d[at + size_t(i)] = uint8_t(v >> (8 * i));
    return d;
  };
  const uint32_t tam0 = ok[frame0 + 16];
  std::vector<std::vector<uint8_t>> casos = {
      con(4, 0x10000), con(8, 0x7FFFFFFF),                   // background past the limits
      con(12, 0x40000000),                                   // sequences past the file
      con(seq0 + 36, 0x20000000),                            // frames past the file
      con(frame0 + 8, 3),                                    // S < 4H
      con(frame0 + 16, tam0 + 1000),                         // S past the file
      con(frame0 + 4, 3),                                    // runs shorter than the width
      con(frame0 + 20, 0x100),                               // row offset outside the runs
      std::vector<uint8_t>(ok.begin(), ok.end() - 1),
  };
  std::vector<uint8_t> etiqueta = ok;
  // Vacia has no frames, so its 48-byte header is the end of the file. Damage here is met after
  // the background and Humo, which shows that parts already read are dropped too.
  const size_t seq1 = ok.size() - 48;
  etiqueta[seq1 + 3] = 'X';  // the second sequence's tag
  casos.push_back(etiqueta);
  for (size_t i = 0; i < casos.size(); ++i) {
    SCOPED_TRACE(i);
    raiz.escribe("mal.arlc", casos[i]);
    prueba::CapturaLog log;
    GEAnimacionRLE16 a;
    EXPECT_EQ(a.CargaFichero("mal.arlc"), 1);
    EXPECT_FALSE(a.EstaCargada());
    EXPECT_EQ(a.GetSecuencia(0), nullptr);
    EXPECT_EQ(a.GetFondo().m_uAncho, 0u);
  }
}

// A random RLE16 row drawn by every span against the model, scaled and masked forms included.
TEST(SpansRLE16, EveryEntryMatchesTheModel) {
  // The fixed seed repeats the same row, pixels and mask on every run.
  std::mt19937 rng(7);
  const uint32_t ancho = 37;
  std::vector<uint8_t> runs;
  std::vector<int> opaco;
  std::vector<uint16_t> valor;
  // Runs alternate starting with transparent, each a count byte of 0 to 5, cut to the width left.
  // Only opaque runs store pixels, low byte first. Zero counts stay in the data because they keep
  // the alternation.
  for (bool o = false; opaco.size() < ancho; o = !o) {
    const uint32_t n = std::min<uint32_t>(rng() % 6, ancho - uint32_t(opaco.size()));
    runs.push_back(uint8_t(n));
    for (uint32_t k = 0; k < n; ++k) {
      const uint16_t v = uint16_t(rng());
      opaco.push_back(o);
      valor.push_back(v);
      if (o) runs.push_back(uint8_t(v)), runs.push_back(uint8_t(v >> 8));
    }
  }
  GEBitmapRLE16 g;
  ASSERT_EQ(g.Crea(ancho, 1, uint32_t(runs.size())), 0);
  std::memcpy(g.m_pPixeles, runs.data(), runs.size());
  ASSERT_TRUE(g.FilasValidas());
  // Mask codes: 0 draws by the mode, 1 asks for the average in mode 1, 2 leaves the pixel alone.
  std::vector<uint8_t> mascara(64);
  for (auto& m : mascara) m = uint8_t(rng() % 3);
  for (uint32_t modo = 1; modo <= 5; ++modo)
    for (bool masc : {false, true})
      for (bool esc : {false, true}) {
        SCOPED_TRACE(testing::Message() << "mode " << modo << " masked " << masc << " scaled " << esc);
        const SpanGrafico span = g.GetFuncionSpan(modo, 32, esc, masc);
        ASSERT_TRUE(span);
        std::vector<uint16_t> d(40), ref;
        for (auto& p : d) p = uint16_t(rng());
        ref = d;
        // Steps are 16.16 fixed point. At 0x18000 (1.5 columns) from column 3, the pixels read
        // columns 3, 4, 6, 7 and so on; 22 of them end at column 34, inside the row.
        const uint32_t col0 = 3, paso = esc ? 0x18000 : 0x10000;
        const int32_t n = esc ? 22 : 30;
        for (int32_t k = 0; k < n; ++k) {
          const uint32_t col = std::min<uint32_t>((col0 * 65536 + uint32_t(k) * paso) >> 16, ancho - 1);
          if (!opaco[col]) continue;
          // Scaled spans index the mask by source column, plain ones by destination pixel: for k =
          // 2, scaled reads entry 6 - 3 = 3 and plain reads entry 2.
          const uint8_t cod = masc ? mascara[esc ? col - col0 : size_t(k)] : 0;
          if (cod == 2) continue;
          const uint16_t s = valor[col], dd = ref[size_t(k)];
          uint16_t r;
          // Only mode 1 tells code 1 from code 0; modes 3 and 4 average in either case.
          switch (modo) {
            case 1: r = cod == 1 ? prueba::RefMediaRapida(dd, s) : s; break;
            case 2: r = prueba::RefResta(dd, s); break;
            case 5: r = prueba::RefSuma1(dd, s); break;
            default: r = prueba::RefMediaRapida(dd, s);
          }
          ref[size_t(k)] = r;
        }
        // The scaled form takes its start column in 16.16 plus a step, the plain form a whole
        // column and no step, so the call must match the esc given to GetFuncionSpan.
        if (esc)
          span(&g, 0, d.data(), n, col0 << 16, paso, nullptr, masc ? mascara.data() : nullptr);
        else
          span(&g, 0, d.data(), n, col0, nullptr, masc ? mascara.data() : nullptr);
        // All 40 pixels are compared, so a write past the n requested fails as well.
        EXPECT_EQ(d, ref);
      }
  // Modes outside 1 to 5, and a picture that was never created, yield an empty span that callers
  // must test before calling.
  EXPECT_FALSE(g.GetFuncionSpan(6, 32, false, false));
  EXPECT_FALSE(g.GetFuncionSpan(0, 32, false, false));
  GEBitmapRLE16 vacio;
  EXPECT_FALSE(vacio.GetFuncionSpan(1, 32, false, false));
}

}  // namespace

}  // namespace VELTA_UNICO
