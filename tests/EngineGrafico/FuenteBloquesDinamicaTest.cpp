// The streaming block source: container registration and its refusals, the five-view rule, the
// picture choice, the loading thread serving a real cache byte-exact, the full ring, stale and
// purged requests, and the non-streaming source. Containers are written here, apart from the
// reader, field by field.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "CeldasPrueba.h"
#include "EngineGrafico/CacheFondo.h"
#include "EngineGrafico/FuenteBloquesDinamica.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"
#include "WaitUntil.h"

namespace VELTA_UNICO {

namespace {

// Builds containers in memory, writes them to a scratch directory and registers them with a block
// source, which serves their blocks to a cache from a loading thread. Fcde describes and
// serialises a container, Entorno supplies the files and base services, and Escena joins a source
// to a cache. A frame is Actualiza on the cache, then PideBloques and ProcesaPeticiones on the
// source; the result shows up in the cache's atomic slot states, which the tests poll. The last
// tests cover the source that loads nothing and the colour tables.
struct ImagenFcde {
  uint32_t zoom = 0, w = 64, h = 64;
  std::vector<uint16_t> celdas;  // empty: cell i is block i
  uint32_t bloques = 1;
  bool cortada = false;  // the cell table ends at the end of the file
};

// The defaults form a header the reader accepts, and a refusal test spoils one field at a time.
// The counts are written as given and never checked against the pictures held, which lets a test
// make the two disagree.
struct Fcde {
  uint32_t magia = 0x45444346, formato = 0x10000, tipo = 1;
  uint32_t vistas = 1, porVista = 1;
  std::vector<ImagenFcde> imagenes;  // vistas x porVista, in file order

  // Content of byte j of block n, computed alike by the writer and the checker, so no copy of the
  // data is needed. The n >> 8 term separates blocks 256 apart, which n * 7 alone would make equal
  // in a byte: byte 0 is 0 in block 0 and 1 in block 256.
  static uint8_t ByteBloque(uint32_t n, uint32_t j) { return uint8_t(n * 7 + j * 13 + (n >> 8)); }

  // Serialises in one pass, low byte first whatever the host's order. Offsets are known only once
  // the data before them is out, so their places are reserved and filled in afterwards.
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> b;
    auto u32 = [&b](uint32_t v) {
      for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto fija = [&b](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    u32(magia), u32(formato), u32(tipo);
    for (int i = 0; i < 9; ++i) u32(0);
    for (int i = 0; i < 320; ++i) b.push_back(uint8_t(i));
    // The header is 12 words, 48 bytes, and its last word, at 44, says where the view counts
    // start: after the 320 bytes that follow, at 368.
    fija(44, uint32_t(b.size()));
    u32(vistas), u32(porVista);
    const size_t tabla = b.size();
    // Room for one offset per picture really held, not per vistas x porVista; each is filled in
    // when its picture begins.
    b.resize(b.size() + 4 * imagenes.size());
    for (size_t k = 0; k < imagenes.size(); ++k) {
      const ImagenFcde& im = imagenes[k];
      fija(tabla + 4 * k, uint32_t(b.size()));
      u32(im.zoom), u32(im.w), u32(im.h), u32(0);
      // Sides are rounded up to whole cells of 64 pixels: 1280 x 1280 gives 20 x 20 = 400 cells,
      // and 640 x 64 gives 10.
      const uint32_t n = ((im.w + 63) / 64) * ((im.h + 63) / 64);
      for (uint32_t i = 0; i < n; ++i) {
        const uint16_t c = im.celdas.empty() ? uint16_t(i) : im.celdas[i];
        b.push_back(uint8_t(c)), b.push_back(uint8_t(c >> 8));
        // Ends the file inside the cell table: with 10 cells it stops after i = 5, so 6 entries
        // exist and neither the other 4 nor any block.
        if (im.cortada && i == n / 2) return b;
      }
      // The number of blocks is independent of the number of cells, so a test must set bloques
      // high enough for the block numbers its cells name.
      for (uint32_t n2 = 0; n2 < im.bloques; ++n2)
        for (uint32_t j = 0; j < FuenteBloques::TAM_BLOQUE; ++j) b.push_back(ByteBloque(n2, j));
    }
    return b;
  }
};

// The smallest container that registers: one view, one picture, one cell and its block.
Fcde Simple() {
  Fcde f;
  f.imagenes = {ImagenFcde{}};
  return f;
}

// Must be declared before the source that uses it: the base is then ready when the source is
// built, and the files and directory are still there when it is destroyed.
struct Entorno {
  // The source's request lists take their nodes from the base pool.
  Entorno() {
    InicializaBase();
    ficheros.Init(dir.root().c_str());
  }
  bool Registra(FuenteBloquesDinamica& s, const Fcde& f, int32_t id = 0) {
    const std::vector<uint8_t> b = f.Bytes();
    // A new name for each container, so a second registration doesn't overwrite a file that an
    // earlier one may still be reading.
    const std::string nombre = "F" + std::to_string(n++) + ".FCDE";
    dir.write(nombre, std::string(b.begin(), b.end()));
    return s.RegistraFichero(id, nombre.c_str(), nullptr);
  }
  test_support::ScratchDir dir;
  CGestorFicheros ficheros;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  int n = 0;
};

TEST(FuenteBloquesDinamica, RefusesBadContainers) {
  struct Caso {
    const char* nombre;
    // The lambdas capture nothing and so convert to a plain function pointer; each starts from
    // Simple and alters one thing.
    void (*fnCambia)(Fcde&);
    int32_t id = 0;
  };
  const Caso casos[] = {
      {"kind 2", [](Fcde& f) { f.tipo = 2; }},
      {"format", [](Fcde& f) { f.formato = 0x20000; }},
      {"magic", [](Fcde& f) { f.magia = 0x45444347; }},
      {"no views", [](Fcde& f) { f.vistas = 0; f.imagenes.clear(); }},
      {"nine views", [](Fcde& f) { f.vistas = 9; f.imagenes.assign(9, ImagenFcde{}); }},
      {"eleven pictures", [](Fcde& f) { f.porVista = 11; f.imagenes.assign(11, ImagenFcde{}); }},
      {"huge side", [](Fcde& f) { f.imagenes[0].w = 65536; }},
      {"zero side", [](Fcde& f) { f.imagenes[0].h = 0; }},
      {"cut cell table", [](Fcde& f) { f.imagenes[0].w = 640; f.imagenes[0].cortada = true; }},
      {"picture offset past the end", [](Fcde& f) { f.porVista = 2; }},
      {"identifier 8", [](Fcde&) {}, 8},
      {"identifier -1", [](Fcde&) {}, -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Entorno e;
    FuenteBloquesDinamica s;
    ASSERT_TRUE(s.Init());
    Fcde f = Simple();
    c.fnCambia(f);
    test_support::LogCapture log;
    EXPECT_FALSE(e.Registra(s, f, c.id));
    EXPECT_TRUE(log.contains("ERR:"));
    // Asked with the refused identifier itself, so for 8 and -1 this also checks that a lookup out
    // of range answers null.
    EXPECT_EQ(s.GetCatalogo(c.id), nullptr);
  }
  // The same identifier twice.
  Entorno e;
  FuenteBloquesDinamica s;
  ASSERT_TRUE(s.Init());
  EXPECT_TRUE(e.Registra(s, Simple(), 3));
  test_support::LogCapture log;
  // The second registration is refused and the first stays whole: its catalogue, colour tables and
  // file remain available.
  EXPECT_FALSE(e.Registra(s, Simple(), 3));
  EXPECT_NE(s.GetCatalogo(3), nullptr);
  EXPECT_NE(s.GetTablasColor(3), nullptr);
  EXPECT_NE(s.GetFichero(3), nullptr);
}

TEST(FuenteBloquesDinamica, FiveViewsPutTheFirstLast) {
  Entorno e;
  FuenteBloquesDinamica s;
  ASSERT_TRUE(s.Init());
  Fcde f;
  f.vistas = 5;
  // Widths of 64, 128 and so on up to 320 mark each view's place in the file. With a height of 64
  // a view has v + 1 cells, hence v + 1 blocks.
  for (uint32_t v = 0; v < 5; ++v) f.imagenes.push_back(ImagenFcde{0, 64 * (v + 1), 64, {}, v + 1});
  ASSERT_TRUE(e.Registra(s, f));
  const TCatalogoImagenes* c = s.GetCatalogo(0);
  ASSERT_NE(c, nullptr);
  // The first view in the file, 64 wide, ends at index 4 and the others move down by one: index 0
  // is 128 wide and index 3 is 320.
  EXPECT_EQ(c->Nivel(4, 0)->Imagen.uAncho, 64u);
  for (int v = 0; v < 4; ++v) EXPECT_EQ(c->Nivel(v, 0)->Imagen.uAncho, 64u * uint32_t(v + 2));
  // Four views keep their order.
  f.vistas = 4;
  f.imagenes.pop_back();
  // Registered under identifier 1, as 0 is taken.
  ASSERT_TRUE(e.Registra(s, f, 1));
  EXPECT_EQ(s.GetCatalogo(1)->Nivel(0, 0)->Imagen.uAncho, 64u);
}

TEST(FuenteBloquesDinamica, PictureChoice) {
  Entorno e;
  FuenteBloquesDinamica s;
  ASSERT_TRUE(s.Init());
  Fcde f;
  f.porVista = 4;
  for (uint32_t z : {0u, 2u, 3u, 6u}) f.imagenes.push_back(ImagenFcde{z, 64, 64, {}, 1});
  ASSERT_TRUE(e.Registra(s, f));
  // The answer is a position in the file's list, not a zoom code: 0.6 picks position 1, whose code
  // is 2. A scale of 0.1, below the 0.35 of position 2, falls back to picture 0.
  EXPECT_EQ(s.GetMejorImagen(0, 0, 0.6f), 1);
  EXPECT_EQ(s.GetMejorImagen(0, 0, 0.1f), 0);
  EXPECT_EQ(s.GetMejorImagen(0, 0, 1.0f), 0);
  EXPECT_FLOAT_EQ(s.GetZoom(0, 0, 2), 0.35f);
  // Code 6 has no scale, and view 5 doesn't exist; both answer -1, so a caller must test for it
  // before using the value.
  EXPECT_FLOAT_EQ(s.GetZoom(0, 0, 3), -1.0f);
  EXPECT_FLOAT_EQ(s.GetZoom(5, 0, 0), -1.0f);
  // Here the last argument is a zoom code, unlike in GetZoom: code 3 is present, while code 1 is
  // not, even though there is a picture at position 1.
  EXPECT_TRUE(s.TieneZoom(0, 0, 3));
  EXPECT_FALSE(s.TieneZoom(0, 0, 1));
}

// A 1280 x 1280 picture (400 cells, cell i holding block 399 - i) shown whole in a cache.
struct Escena {
  Escena() {
    Fcde f;
    ImagenFcde im{0, 1280, 1280, {}, 400};
    // Reversed so that a cell's index and its block number differ for every cell; a loader that
    // read by cell index would fill the slots with the wrong bytes.
    for (uint16_t i = 0; i < 400; ++i) im.celdas.push_back(uint16_t(399 - i));
    f.imagenes = {im};
    fuente.Init();
    registrada = e.Registra(fuente, f);
  }
  bool Inicia() { return cache.Init(&fuente, 1216, 1216, 1) && cache.SetVista(0, 0, 1.0f, true); }
  // Whether the cell's slot holds its block.
  bool CeldaCorrecta(int32_t col, int32_t fila) const {
    const uint8_t* p = cache.GetCelda(col, fila);
    if (!p) return false;
    // Cells count along rows of 20: column 3 of row 2 is cell 43 and must hold block 356.
    const uint32_t n = 399 - uint32_t(fila * 20 + col);
    for (uint32_t j = 0; j < FuenteBloques::TAM_BLOQUE; ++j)
      if (p[j] != Fcde::ByteBloque(n, j)) return false;
    return true;
  }
  // The loader changes the states while this runs, so each word is read atomically but the total
  // isn't a snapshot of one instant. It is exact once loading has finished or is suspended.
  int32_t Estados(uint32_t estado) const {
    int32_t k = 0;
    for (uint32_t i = 0; i < cache.GetNumSlots(); ++i) k += GECacheFondo::EstadoDe(cache.GetEstados()[i].load()) == estado;
    return k;
  }
  // Destroyed in reverse order: the cache goes first, while the source can still drop its
  // requests, then the source, then the files it reads.
  Entorno e;
  FuenteBloquesDinamica fuente;
  GECacheFondo cache;
  bool registrada = false;
};

TEST(FuenteBloquesDinamica, LoaderFillsTheCacheByteExact) {
  Escena s;
  ASSERT_TRUE(s.registrada);
  ASSERT_TRUE(s.Inicia());
  int frames = 0;
  // The whole frame is repeated because requests that don't fit the ring are turned back and have
  // to be made again: of 400 cells, at most 300 can be queued at once.
  ASSERT_TRUE(test_wait::until([&] {
    s.cache.Actualiza(0, 0, false);
    s.fuente.PideBloques(&s.cache);
    s.fuente.ProcesaPeticiones();
    ++frames;
    return s.Estados(GECacheFondo::SLOT_CARGADO) == 400;
  }));
  EXPECT_GE(frames, 2);  // 400 requests do not fit one ring
  for (int32_t f = 0; f < 20; ++f)
    for (int32_t c = 0; c < 20; ++c) ASSERT_TRUE(s.CeldaCorrecta(c, f)) << c << "," << f;
  EXPECT_EQ(s.fuente.GetPendientes(), 0);
}

TEST(FuenteBloquesDinamica, FullRingTurnsBackAndReassignedHeadersFail) {
  Escena s;
  ASSERT_TRUE(s.registrada);
  ASSERT_TRUE(s.Inicia());
  // With the loader held nothing leaves the ring, so the counts below are exact instead of
  // depending on timing.
  s.fuente.Suspende();
  s.cache.Actualiza(0, 0, false);
  s.fuente.PideBloques(&s.cache);
  s.fuente.ProcesaPeticiones();
  EXPECT_EQ(s.fuente.GetPendientes(), FuenteBloquesDinamica::CAPACIDAD_ANILLO);
  // Comes to the number of slots less the 300 queued: the 100 requests turned back are free again,
  // and can be asked for in a later frame.
  EXPECT_EQ(s.Estados(GECacheFondo::SLOT_LIBRE), 400 - 300 + int32_t(s.cache.GetNumSlots()) - 400);
  // The requester gives one queued slot another cell before the loader reaches it.
  GECacheFondo::Estado* pReasignado = nullptr;
  for (uint32_t i = 0; i < s.cache.GetNumSlots() && !pReasignado; ++i) {
    const uint32_t w = s.cache.GetEstados()[i].load();
    // Relies on the order of the state values: a requested slot, or one further along, compares at
    // or above SLOT_PEDIDO.
    if (GECacheFondo::EstadoDe(w) >= GECacheFondo::SLOT_PEDIDO) pReasignado = &s.cache.GetEstados()[i];
  }
  ASSERT_NE(pReasignado, nullptr);
  // Changes the cell in the slot's word but not its state, so the queued request no longer
  // matches. The loader must notice and mark the slot failed; the other 299 load.
  pReasignado->store(pReasignado->load() ^ 0x80);  // another column
  s.fuente.Reanuda();
  ASSERT_TRUE(test_wait::until([&] { return s.fuente.GetPendientes() == 0; }));
  EXPECT_EQ(GECacheFondo::EstadoDe(pReasignado->load()), GECacheFondo::SLOT_FALLIDO);
  EXPECT_EQ(s.Estados(GECacheFondo::SLOT_CARGADO), 299);
}

// Purges race the reads: a cache released while its blocks are on the way never receives one
// (AddressSanitizer reports a write into its freed slots).
TEST(FuenteBloquesDinamica, PurgedCachesReceiveNothing) {
  Escena s;
  ASSERT_TRUE(s.registrada);
  // The same cache object is started again each round, so requests from an earlier round may still
  // be around when its address is in use once more.
  for (int vuelta = 0; vuelta < 30; ++vuelta) {
    ASSERT_TRUE(s.Inicia());
    s.cache.Actualiza(0, 0, false);
    s.fuente.PideBloques(&s.cache);
    s.fuente.ProcesaPeticiones();
    // One round in three gives the loader 200 microseconds, so the release falls at different
    // points: with requests still queued, or with reads under way.
    if (vuelta % 3 == 1) std::this_thread::sleep_for(std::chrono::microseconds(200));
    s.cache.Libera();
  }
  // Requests of released caches must still leave the count; if one were lost, this wait would
  // never see 0.
  ASSERT_TRUE(test_wait::until([&] { return s.fuente.GetPendientes() == 0; }));
  s.fuente.Libera();
  EXPECT_FALSE(s.fuente.EstaInicializado());
}

TEST(FuenteBloquesDinamica, ReleaseStopsTheThreadWithRequestsQueued) {
  Escena s;
  ASSERT_TRUE(s.Inicia());
  s.cache.Actualiza(0, 0, false);
  s.fuente.PideBloques(&s.cache);
  s.fuente.ProcesaPeticiones();
  // Released with requests still queued: the call has to stop the thread without waiting for a
  // cache to take them, and it drops the catalogues as well.
  s.fuente.Libera();
  EXPECT_EQ(s.fuente.GetCatalogo(0), nullptr);
  EXPECT_FALSE(s.fuente.ProcesaPeticiones());
  // Registered again after a new start.
  ASSERT_TRUE(s.fuente.Init());
  // The new start begins with an empty ring; nothing queued before the release comes back.
  EXPECT_EQ(s.fuente.GetPendientes(), 0);
}

TEST(FuenteBloquesEstatica, RegistersNothing) {
  FuenteBloquesEstatica s;
  EXPECT_FALSE(s.EstaInicializado());
  ASSERT_TRUE(s.Init());
  EXPECT_FALSE(s.EsCargaDinamica());
  // Registration succeeds though no such file exists, so callers can treat both kinds of source
  // alike; the lookups then answer null, picture 0 or a zoom of -1.
  EXPECT_TRUE(s.RegistraFichero(0, "X.FCDE", nullptr));
  EXPECT_TRUE(s.ProcesaPeticiones());
  EXPECT_EQ(s.GetCatalogo(0), nullptr);
  EXPECT_EQ(s.GetTablasColor(0), nullptr);
  EXPECT_EQ(s.GetFichero(0), nullptr);
  EXPECT_EQ(s.GetMejorImagen(0, 0, 1.0f), 0);
  EXPECT_FLOAT_EQ(s.GetZoom(0, 0, 0), -1.0f);
}

// Every entry of both tables against the formula, written apart from the builder.
TEST(TablasColorYUV, EveryEntryFollowsTheFormula) {
  std::mt19937 rng(11);
  const auto d = prueba::DescripcionYUV(rng);
  CTablasColorYUV t;
  ASSERT_TRUE(t.Crea(d, nullptr));
  for (uint32_t i = 0; i < CTablasColorYUV::NUM_ENTRADAS; ++i) {
    // The luma index is split around the chroma: its high part from bit 14 up, cb in bits 9 to 13,
    // cr in bits 4 to 8 and the low four luma bits at the bottom. For i = 0x4211 all four are 1,
    // which reads d[17], d[257] and d[289].
    const uint32_t yh = i >> 14, cb = (i >> 9) & 31, cr = (i >> 4) & 31, yl = i & 15;
    const int32_t Y = d[yh * 16 + yl], U = d[256 + cb], V = d[288 + cr];
    auto c = [](int32_t v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    // Fixed point with 8 fraction bits, clamped after the shift. Red for Y = V = 255 is 110695 >>
    // 8 = 432, held to 255; for Y = V = 0 it is negative and becomes 0.
    const int32_t r = c((256 * Y + 358 * V - 45875) >> 8), g = c((256 * Y - 183 * V - 87 * U + 34667) >> 8),
                  b = c((256 * Y + 454 * U - 58129) >> 8);
    ASSERT_EQ(t.GetPlana()[i], uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3))) << i;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
