// Footprints: lives, reuse of a full store, palette rows, orientations and the saved block.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DatosPrueba.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/FuenteMascara.h"
#include "EngineGrafico/Huellas.h"
#include "Utils/StreamGrabacarga.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// A saved-game stream over a vector.
struct Cinta : CStreamGrabacarga {
  std::vector<uint8_t> b;
  size_t at = 0;
  int32_t Lee(void* p, int32_t n) override {
    if (n < 0 || size_t(n) > b.size() - at) {
      MarcaError();
      return 1;
    }
    std::memcpy(p, b.data() + at, size_t(n));
    at += size_t(n);
    return 0;
  }
  int32_t Escribe(const void* p, int32_t n) override {
    b.insert(b.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    return 0;
  }
  size_t DameRestantes() const override { return b.size() - at; }
};

std::vector<int32_t> Vidas(const GEHuellas& h) {
  std::vector<int32_t> v;
  for (int32_t i = 0; i < h.GetNumHuellas(); ++i) v.push_back(h.GetHuella(i)->m_iVida);
  return v;
}

TEST(Huellas, LivesTicksAndTheLastOne) {
  CapturaLog log;
  GEHuellas h;
  ASSERT_EQ(h.Init(), 0);
  const TVector3 p{0, 0, 0};
  for (int32_t vida : {1, 0, -5, 3}) ASSERT_EQ(h.AddHuella(p, 0, 0, vida), 0);
  h.Actualiza(1);
  // Life 1 died (the last took its place); life 0 became -1 and lives for ever.
  EXPECT_EQ(Vidas(h), (std::vector<int32_t>{2, -1, -6}));
  h.Actualiza(2);
  EXPECT_EQ(h.GetNumHuellas(), 2);  // life 2 died; it was first: the last moved in
  EXPECT_EQ(Vidas(h), (std::vector<int32_t>{-8, -3}));
}

TEST(Huellas, AFullStoreReusesTheLowestLifeThatCanEnd) {
  CapturaLog log;
  GEHuellas h;
  ASSERT_EQ(h.Init(), 0);
  const TVector3 p{0, 0, 0};
  h.AddHuella(p, 0, 0, 5);
  h.AddHuella(p, 0, 0, -1);
  h.AddHuella(p, 0, 0, 3);
  for (int i = 3; i < GEHuellas::MAX_HUELLAS; ++i) h.AddHuella(p, 0, 0, 100 + i);
  ASSERT_EQ(h.GetNumHuellas(), 300);
  ASSERT_EQ(h.AddHuella(TVector3{7, 0, 0}, 0, 2, 50), 0);
  EXPECT_EQ(h.GetNumHuellas(), 300);
  EXPECT_EQ(h.GetHuella(2)->m_iVida, 50);
  EXPECT_EQ(h.GetHuella(2)->m_vPos.x, 7.f);
  EXPECT_NE(log.text.find("ERR: SE HAN INTENTADO CREAR MAS HUELLAS"), std::string::npos);
  // Every life negative: the most negative goes.
  GEHuellas n;
  ASSERT_EQ(n.Init(), 0);
  for (int i = 0; i < GEHuellas::MAX_HUELLAS; ++i) n.AddHuella(p, 0, 0, i == 123 ? -900 : -1 - i % 7);
  ASSERT_EQ(n.AddHuella(p, 0, 0, 9), 0);
  EXPECT_EQ(n.GetHuella(123)->m_iVida, 9);
}

TEST(Huellas, PaletteRowsAndOrientations) {
  GEHuellas h;
  ASSERT_EQ(h.Init(), 0);
  const TVector3 p{0, 0, 0};
  for (int32_t vida : {300, 100, 11, -4}) h.AddHuella(p, 0, 0, vida);
  EXPECT_EQ(h.GetHuella(0)->FilaPaleta(16), 15);
  EXPECT_EQ(h.GetHuella(1)->FilaPaleta(16), 8);
  EXPECT_EQ(h.GetHuella(2)->FilaPaleta(16), 0);
  EXPECT_EQ(h.GetHuella(3)->FilaPaleta(16), 15);
  // The same angle as the view: 8; turned by 180 degrees: 0; a quarter turn of the view: 4 apart.
  EXPECT_EQ(GEHuellaNormal::Orientacion(0x20000000u, 0x20000000u), 8);
  EXPECT_EQ(GEHuellaNormal::Orientacion(0xA0000000u, 0x20000000u), 0);
  for (uint32_t a : {0u, 0x10000000u, 0x55555555u}) {
    const int32_t o = GEHuellaNormal::Orientacion(a, 0), q = GEHuellaNormal::Orientacion(a, 0x40000000u);
    EXPECT_EQ((q - o + 16) % 16 == 4 || (o - q + 16) % 16 == 4, true) << a << " " << o << " " << q;
  }
  // Every pattern has a stroke: centre values inside its cropped size.
  for (int32_t k = 0; k < 16; ++k) {
    const TPatronHuella& t = GEHuellaNormal::Patron(k);
    int centros = 0;
    for (int y = 0; y < t.h; ++y)
      for (int x = 0; x < t.w; ++x) centros += t.a[y][x] == 2;
    EXPECT_GT(centros, 0) << k;
  }
}

// A footprint behind a wall: the wall's mask hides columns 0-2 of the mark (2), softens column 3
// (1) and leaves the rest; masked stroke pixels become 0 and soft ones 1, empty ones stay 0.
TEST(Huellas, BehindAWallLosesItsMaskedPixels) {
  struct Muro : GEFuenteMascara {
    int32_t Prepara(const TRectVista&) override { return 0; }
    int32_t DibujaFila(int32_t, int32_t x, int32_t n, uint8_t* out, int32_t) override {
      for (int32_t i = 0; i < n; ++i) out[i] = uint8_t(x + i < 3 ? 2 : x + i == 3 ? 1 : 0);
      return 0;
    }
    int32_t DibujaFilaEscalada(int32_t, int32_t, int32_t, uint8_t*, float) override { return 0; }
    GEFuenteMascara* Recorta(const TRectVista&, int32_t) override { return this; }
    void Destruye(GEFuenteMascara*) override {}
  } muro;
  struct Huella : GEHuellaNormal {
    const GEBitmap* Bitmap(int32_t v) const { return m_apBitmaps[v].get(); }
  };
  GEHuellas store;
  ASSERT_EQ(store.Init(), 0);
  {
    // Never projected, the records draw orientation 0.
    const TPatronHuella& p = GEHuellaNormal::Patron(0);
    Huella libre, tapada;
    for (Huella* h : {&libre, &tapada}) {
      h->Init(nullptr, {0, 0, 0}, 0, 100);
      h->m_uTipo = 2;
      h->m_aRect[0] = TRectVista{0, 0, p.w, p.h};
    }
    ASSERT_TRUE(libre.CreaBitmap(0, nullptr));
    ASSERT_TRUE(tapada.CreaBitmap(0, &muro));
    const GEBitmap &a = *libre.Bitmap(0), &b = *tapada.Bitmap(0);
    int32_t perdidos = 0;
    for (uint32_t y = 0; y < a.m_uAlto; ++y)
      for (uint32_t x = 0; x < a.m_uAncho; ++x) {
        const uint8_t va = a.m_pPixeles[y * a.m_uAncho + x], vb = b.m_pPixeles[y * b.m_uAncho + x];
        const uint8_t esperado = va == 0 ? 0 : x < 3 ? 0 : x == 3 ? 1 : va;
        ASSERT_EQ(vb, esperado) << x << "," << y;
        perdidos += va != 0 && x < 3;
      }
    EXPECT_GT(perdidos, 0);
  }
}

TEST(Huellas, SavedBlockRoundTripAndRefusals) {
  GEHuellas h;
  ASSERT_EQ(h.Init(), 0);
  h.AddHuella(TVector3{1.5f, -2, 3}, 0x12345678u, 4, 77);
  h.AddHuella(TVector3{0, 0, 0}, 7, 6, -1);
  Cinta c;
  ASSERT_EQ(h.grabacarga(1, &c), 0);
  EXPECT_EQ(c.b.size(), 4u + 2 * GEHuellas::TAM_REGISTRO_GRABADO);
  GEHuellas l;
  ASSERT_EQ(l.Init(), 0);
  ASSERT_EQ(l.grabacarga(0, &c), 0);
  ASSERT_EQ(l.GetNumHuellas(), 2);
  EXPECT_EQ(l.GetHuella(0)->m_vPos.x, 1.5f);
  EXPECT_EQ(l.GetHuella(0)->m_iAngulo, 0x12345678u);
  EXPECT_EQ(l.GetHuella(0)->m_uTipo, 4u);
  EXPECT_EQ(l.GetHuella(1)->m_iVida, -1);
  // A count past the stream, and a colour offset that is not 0, 2, 4 or 6, are refused.
  CapturaLog log;
  for (size_t at : {size_t(1), size_t(4 + 16)}) {
    Cinta mala;
    mala.b = c.b;
    mala.b[at] = 0x7F;
    GEHuellas x;
    ASSERT_EQ(x.Init(), 0);
    EXPECT_EQ(x.grabacarga(0, &mala), 1) << at;
    EXPECT_TRUE(mala.HayError()) << at;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
