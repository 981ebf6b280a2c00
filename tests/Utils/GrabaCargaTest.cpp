/*
 * Checks the primitives that save and load single fields, where a first argument of 1 writes and 0
 * reads. A fake world stands behind the global services and turns names and numbers into marker
 * pointers and back. Writing tests compare the bytes produced with bytes built by hand; reading
 * tests load hand-built bytes and consume them field by field, so the reads must follow the order
 * in which the bytes were joined. Bad input is judged by the return code, the stream's error flag,
 * the log and what is left in the output variable.
 */
#include "Utils/GrabaCarga.h"

#include <gtest/gtest.h>

#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "Base/Poligono2D.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Utils/MemoryStream.h"

namespace VELTA_UNICO {

using Bytes = std::vector<uint8_t>;

namespace {

using test_support::LogCapture;

// The referenced objects are opaque to the primitives: the fake world hands out tag pointers
// (never dereferenced) that encode an index.
template <class T>
T* tag(int i) {
  // The base keeps index 0 distinct from a null pointer: tag(0) is 0x10000 and tag(2) is 0x10020.
  return reinterpret_cast<T*>(static_cast<uintptr_t>(0x10000 + 16 * i));
}
template <class T>
int untag(const T* p) {
  // Undoes tag(), so it must use the same base and step. It has no null check; a null pointer
  // would not give a usable index.
  return static_cast<int>((reinterpret_cast<uintptr_t>(p) - 0x10000) / 16);
}

// Units "Ruiz" (0) and "Hans" (1); sector maps 0 and 1, each with sectors 0..9 of 4 sides;
// cable "alarma" (0); facade ids 100, 101; named object "caja" (0); route "patrulla" (0);
// sound events 0..2; route graphs 0 (scenario 5) and 1 (scenario 6), nodes 0..3; path tools 0..1.
struct FakeWorld : IMundoGrabacarga, ISonidosGrabacarga, INavegacionGrabacarga, IRutasGrabacarga {
  // The position in this list is the index carried by the unit's tag, so reordering it changes
  // what tag<CBicho>(1) means.
  std::vector<std::string> bichos = {"Ruiz", "Hans"};
  // Tests clear maps to imitate a world without sector maps while the rest of the services keep
  // answering.
  bool maps = true, graphs = true;

  // Ignores case and gives -1 when no name matches.
  int find_unit(const char* s) const {
    for (size_t i = 0; i < bichos.size(); ++i)
      if (!strcasecmp(bichos[i].c_str(), s)) return static_cast<int>(i);
    return -1;
  }
  // Remembers the missing name only if the caller asked for logging, which lets a test see that
  // the request was made.
  CBicho* GetBicho(const char* s, bool log) override {
    const int i = find_unit(s);
    if (i < 0 && log) GLOG_missing = s;
    return i < 0 ? nullptr : tag<CBicho>(i);
  }
  std::string GLOG_missing;
  const char* TokenBicho(const CBicho* p) override { return bichos[untag(p)].c_str(); }
  Ente* GetEnte(const char* s, bool) override { return !std::strcmp(s, "Puerta") ? tag<Ente>(0) : nullptr; }
  const char* TokenEnte(const Ente*) override { return "Puerta"; }
  bool HayMapasSectores() override { return maps; }
  // A sector's tag holds map * 100 + number, so 107 is number 7 of map 1. IndiceMapaDeSector and
  // GetSector rely on the same layout.
  int32_t NumeroSector(const CSector* p) override { return untag(p) % 100; }
  int32_t IndiceMapaDeSector(const CSector* p) override { return untag(p) / 100; }
  CSector* GetSector(int32_t m, int32_t n) override {
    return (m >= 0 && m < 2 && n >= 0 && n < 10) ? tag<CSector>(m * 100 + n) : nullptr;
  }
  // A side's tag holds the sector's tag index * 10 + side, so 1072 is side 2 of sector 107.
  CSector* SectorDeLado(const CLadoSector* p) override { return tag<CSector>(untag(p) / 10); }
  int32_t IndiceLado(const CLadoSector* p) override { return untag(p) % 10; }
  CLadoSector* GetLado(CSector* s, int32_t i) override {
    return (i >= 0 && i < 4) ? tag<CLadoSector>(untag(s) * 10 + i) : nullptr;
  }
  CListaPosPredef* BuscaListaPosiciones(const char* s) override {
    return !strcasecmp(s, "entrada") ? tag<CListaPosPredef>(0) : nullptr;
  }
  const char* NombreListaPosiciones(const CListaPosPredef*) override { return "entrada"; }
  FocoLogico* GetFoco(const char* s) override { return !strcasecmp(s, "faro") ? tag<FocoLogico>(0) : nullptr; }
  const char* NombreFoco(const FocoLogico*) override { return "faro"; }
  CCable* GetCable(const char* s) override { return !std::strcmp(s, "alarma") ? tag<CCable>(0) : nullptr; }
  const char* NombreCable(const CCable*) override { return "alarma"; }
  // The tag carries the id itself and not a position, which lets IdFachada return it directly.
  Fachada* GetFachada(int32_t id) override { return (id == 100 || id == 101) ? tag<Fachada>(id) : nullptr; }
  int32_t IdFachada(const Fachada* p) override { return untag(p); }
  // Entries and records reuse the index of their unit, so converting in either direction keeps the
  // number.
  CEntradaBicho* GetEntradaBicho(CBicho* b) override { return tag<CEntradaBicho>(untag(b)); }
  CBicho* BichoDeEntrada(const CEntradaBicho* e) override { return tag<CBicho>(untag(e)); }
  CObjetoNombrado* GetObjetoNombrado(const char* s) override {
    return !std::strcmp(s, "caja") ? tag<CObjetoNombrado>(0) : nullptr;
  }
  const char* NombreObjetoNombrado(const CObjetoNombrado*) override { return "caja"; }
  CRegistroBicho* RegistroDeBicho(CBicho* b) override { return tag<CRegistroBicho>(untag(b)); }
  // An index beyond the two units stands for a record without an owner.
  CBicho* DuenoDeRegistro(const CRegistroBicho* r) override { return untag(r) < 2 ? tag<CBicho>(untag(r)) : nullptr; }

  int32_t IndiceEventoSonido(const EventoSonido* e) override { return untag(e) < 3 ? untag(e) : -1; }
  EventoSonido* GetEventoSonido(int32_t i) override { return i < 3 ? tag<EventoSonido>(i) : nullptr; }

  bool HayGrafos() override { return graphs; }
  // A node's tag holds graph * 10 + id: 12 is node 2 of graph 1. Graph indices from 2 up are
  // reported as -1, so tag 33 belongs to no known graph.
  int32_t IdNodo(const TNodoRuta* n) override { return untag(n) % 10; }
  int32_t IndiceGrafoDeNodo(const TNodoRuta* n) override { return untag(n) / 10 < 2 ? untag(n) / 10 : -1; }
  int32_t EscenarioGrafoDeNodo(const TNodoRuta* n) override { return untag(n) / 10 < 2 ? 5 + untag(n) / 10 : -1; }
  TNodoRuta* BuscaNodo(int32_t g, int32_t id) override {
    return (g >= 0 && g < 2 && id >= 0 && id < 4) ? tag<TNodoRuta>(g * 10 + id) : nullptr;
  }
  bool HayGrafoEscenario(int32_t e) override { return e == 5 || e == 6; }
  // Scenarios 5 and 6 map to graphs 0 and 1. Any other scenario lands outside that range and
  // BuscaNodo gives null.
  TNodoRuta* BuscaNodoEscenario(int32_t e, int32_t id) override { return BuscaNodo(e - 5, id); }
  int32_t IndicePathTool(const PathTool* p) override { return untag(p); }
  PathTool* GetPathTool(int32_t i) override { return (i >= 0 && i < 2) ? tag<PathTool>(i) : nullptr; }

  CRuta* BuscaRuta(const char* s) override { return !std::strcmp(s, "patrulla") ? tag<CRuta>(0) : nullptr; }
  const char* NombreRuta(const CRuta*) override { return "patrulla"; }
};

struct GrabaCargaFixture : ::testing::Test {
  FakeWorld world;
  // The one fake object fills all four service slots. It is declared after world, so it is
  // destroyed first and world is still alive at that point.
  test_support::ScopedValue<TServiciosGrabacarga> servicios{g_ServiciosGrabacarga, {&world, &world, &world, &world}};

  // What writing a field with `fn` puts in the stream.
  template <class F>
  Bytes written(F fn) {
    CStreamEscrituraMemoria s(16, 16);
    // Also demands success, so a write that is meant to be refused cannot go through this helper.
    EXPECT_EQ(fn(&s), 0);
    // Copies the bytes out, because the stream and its buffer end with this function.
    return Bytes(s.DameDatos(), s.DameDatos() + s.DameTamano());
  }
  // A read stream over raw bytes (through the file envelope, as the saved game loads it).
  static std::unique_ptr<CStreamLecturaMemoria> reader(const Bytes& b) {
    // The envelope is four marker bytes, the payload size as four bytes with the lowest first, and
    // then the payload. A payload of 300 bytes has the size bytes 2C 01 00 00.
    Bytes file = {'S', 'A', 'V', 'T'};
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<uint8_t>(b.size() >> (8 * i)));
    file.insert(file.end(), b.begin(), b.end());
    test_support::MemoryStream m(file);
    auto r = std::make_unique<CStreamLecturaMemoria>();
    EXPECT_EQ(r->CargaDeFichero(&m), 0);
    return r;
  }
};

// Lowest byte first whatever the host's byte order: 0x3F800000 becomes 00 00 80 3F. A stored -1 is
// passed as 0xFFFFFFFF.
Bytes u32s(std::initializer_list<uint32_t> v) {
  Bytes b;
  for (uint32_t x : v)
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(x >> (8 * i)));
  return b;
}
Bytes str(const std::string& s) {  // string encoding with its NUL
  // The length includes the NUL, so "abc" is stored as 4 and then four bytes. An empty string has
  // length 1, which keeps it apart from a null one with length 0.
  Bytes b = u32s({static_cast<uint32_t>(s.size() + 1)});
  b.insert(b.end(), s.begin(), s.end());
  b.push_back(0);
  return b;
}
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& p : parts) b.insert(b.end(), p.begin(), p.end());
  return b;
}

TEST_F(GrabaCargaFixture, StringsAndTokensHaveTheirGoldenBytes) {
  char empty[8] = "";
  char abc[8] = "abc";
  EXPECT_EQ(written([](CStreamGrabacarga* s) { return GrabaCargaString(1, nullptr, 8, s); }), u32s({0}));
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaString(1, empty, 8, s); }), str(""));
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaString(1, abc, 8, s); }), str("abc"));
  char forty[41];
  std::memset(forty, 'k', 40);
  forty[40] = 0;
  // Writing cuts the token to 31 characters and still adds the NUL, so the stored length is 32.
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaToken(1, forty, s); }), str(std::string(31, 'k')));

  // Reading: a null string and an empty one both give "".
  auto r = reader(cat({u32s({0}), str(""), str("abc")}));
  char buf[8] = "zzzzzzz";
  EXPECT_EQ(GrabaCargaString(0, buf, 8, r.get()), 0);
  EXPECT_STREQ(buf, "");
  // Filled again so that the empty result of the second read cannot be left over from the first.
  std::strcpy(buf, "zzz");
  EXPECT_EQ(GrabaCargaString(0, buf, 8, r.get()), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(GrabaCargaString(0, buf, 8, r.get()), 0);
  EXPECT_STREQ(buf, "abc");
  EXPECT_FALSE(r->HayError());
}

TEST_F(GrabaCargaFixture, ALongStoredTokenIsCutAndTheStreamStaysInStep) {
  // The stored length is 41 with the NUL. The reader keeps 31 characters but has to consume all 41
  // bytes, or the 77 that follows would be read from the wrong place.
  auto r = reader(cat({str(std::string(40, 'k')), u32s({77})}));
  LogCapture log;
  char tok[TAM_TOKEN];
  EXPECT_EQ(GrabaCargaToken(0, tok, r.get()), 0);
  EXPECT_EQ(std::string(tok), std::string(31, 'k'));
  // The log holds the single byte F1 for the accented letter, not its two-byte UTF-8 form.
  EXPECT_NE(log.text.find("ERR: Token Excede del tama\xF1o " + std::string(31, 'k') + " \n"), std::string::npos);
  uint32_t next = 0;
  EXPECT_EQ(GrabaCargaCampo(r.get(), 0, &next, 4), 0);
  EXPECT_EQ(next, 77u);
}

TEST_F(GrabaCargaFixture, OversizedAndTruncatedFieldsAreRefused) {
  LogCapture log;
  // The first row fits the stream but not the buffer: 11 bytes with the NUL against 8. The other
  // rows run out of data, the last one inside the length itself.
  struct Case {
    const char* name;
    Bytes data;
  } cases[] = {
      {"string longer than its buffer", str("abcdefghij")},
      {"huge string length", u32s({0xFFFFFFF0u})},
      {"string cut short", Bytes{5, 0, 0, 0, 'a', 'b'}},
      {"length cut short", Bytes{5, 0}},
  };
  for (const Case& c : cases) {
    auto r = reader(c.data);
    char buf[8] = "zzzzzzz";
    EXPECT_EQ(GrabaCargaString(0, buf, 8, r.get()), 1) << c.name;
    EXPECT_TRUE(r->HayError()) << c.name;
    // Even after a refusal the buffer must hold a terminated string, since callers may still look
    // at it.
    EXPECT_LT(std::strlen(buf), 8u) << c.name;
  }
  // A token whose stored length runs past the data.
  auto r = reader(Bytes{0x00, 0x10, 0, 0, 'a', 'b', 'c'});
  // The length just stored is 0x1000, that is 4096, with three bytes behind it. Unlike a token
  // that is merely too long, this one cannot be skipped and fails.
  char tok[TAM_TOKEN];
  EXPECT_EQ(GrabaCargaToken(0, tok, r.get()), 1);
  EXPECT_TRUE(r->HayError());
}

// A stored length or count is checked against the bytes the stream still holds before anything
// is read or allocated: the field is refused with a log line and nothing past the count is taken.
TEST_F(GrabaCargaFixture, CountsLargerThanWhatRemainsAreRefusedBeforeReading) {
  struct Case {
    const char* name;
    Bytes data;
    // A plain function pointer is enough because the lambdas below capture nothing.
    int32_t (*read)(CStreamGrabacarga*);
    const char* line;
  } cases[] = {
      {"string", cat({u32s({6}), Bytes{'a', 'b', 'c'}}),
       [](CStreamGrabacarga* s) {
         char buf[8];
         return GrabaCargaString(0, buf, 8, s);
       },
       "ERR: Cadena de 6 bytes y solo quedan 3\n"},
      {"token", cat({u32s({40}), Bytes(39, 'k')}),
       [](CStreamGrabacarga* s) {
         char tok[TAM_TOKEN];
         return GrabaCargaToken(0, tok, s);
       },
       "ERR: Token de 40 bytes y solo quedan 39\n"},
      {"polygon", cat({u32s({0x0FFFFFFF}), u32s({0, 0, 0})}),
       [](CStreamGrabacarga* s) {
         // The count 0x0FFFFFFF times 8 bytes a point is 2147483640, just under the largest signed
         // 32-bit value, so the size in the log is the true product. The polygon must stay without
         // points.
         CPoligono2D p;
         const int32_t r = GrabaCargaPoligono2D(0, &p, s);
         EXPECT_EQ(p.GetNumPuntos(), 0u);
         return r;
       },
       "ERR: Poligono de 2147483640 bytes y solo quedan 12\n"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto r = reader(c.data);
    EXPECT_EQ(c.read(r.get()), 1) << c.name;
    EXPECT_TRUE(r->HayError()) << c.name;
    // The four bytes of the count are gone and the rest must still be there, which shows that the
    // check came before the read.
    EXPECT_EQ(r->DameRestantes(), c.data.size() - 4) << c.name << ": only the count was taken";
    // Compares the whole log, so a second message would fail the test as well.
    EXPECT_EQ(log.text, c.line) << c.name;
  }
}

TEST_F(GrabaCargaFixture, ReferencesByTokenAndByNumber) {
  CBicho* hans = tag<CBicho>(1);
  CBicho* none = nullptr;
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaBicho(1, &hans, s); }), str("Hans"));
  // A null unit is stored as an empty name, not as a null string: length 1 and a NUL.
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaBicho(1, &none, s); }), str(""));

  CSector* sector = tag<CSector>(107);  // map 1, number 7
  CSector* no_sector = nullptr;
  // The number goes first and the map second, the reverse of the arguments of GetSector.
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaSector(1, &sector, s); }), u32s({7, 1}));
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaSector(1, &no_sector, s); }),
            u32s({0xFFFFFFFFu, 0xFFFFFFFFu}));
  // Without sector maps even a valid sector is stored as the pair (-1, -1), and the write still
  // succeeds.
  world.maps = false;
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaSector(1, &sector, s); }),
            u32s({0xFFFFFFFFu, 0xFFFFFFFFu}));
  world.maps = true;

  CLadoSector* side = tag<CLadoSector>(1072);  // side 2 of sector 7 of map 1
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaLadoSectorRef(1, &side, s); }), u32s({7, 1, 2}));

  CObjetoNombrado* obj = tag<CObjetoNombrado>(0);
  CObjetoNombrado* no_obj = nullptr;
  // A one-byte flag comes before the name, and a null object is stored as the flag alone. The
  // cable below uses a four-byte flag instead, so the two layouts are not interchangeable.
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaObjetoNombradoRef(1, &obj, s); }),
            cat({Bytes{1}, str("caja")}));
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaObjetoNombradoRef(1, &no_obj, s); }), Bytes{0});
  CCable* cable = tag<CCable>(0);
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaCableRef(1, &cable, s); }),
            cat({u32s({1}), str("alarma")}));

  TPuntoCaminoLado p{};
  p.pSector = sector;
  p.pLado = side;
  // Checks the size and not the contents: the parts add up to 65 bytes. A field added, dropped or
  // resized would change the saved layout and show up here.
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaPuntoCaminoLado(1, &p, s); }).size(),
            4u + 8 + 4 + 4 + 1 + 4 + 12 + 12 + 4 + 12);
}

TEST_F(GrabaCargaFixture, ReferencesReadBackThroughTheLookups) {
  // One stream feeds the reads below, so this list and the calls must stay in the same order.
  auto r = reader(cat({str("hans"), str(""), str("Nadie"), u32s({7, 1}), u32s({0xFFFFFFFFu, 0xFFFFFFFFu}),
                       u32s({3, 0, 2}), u32s({1}), str("alarma"), u32s({0}), u32s({2}), str("patrulla"),
                       str("FARO"), str("ENTRADA")}));
  LogCapture log;
  CBicho* b = tag<CBicho>(5);
  EXPECT_EQ(GrabaCargaBicho(0, &b, r.get()), 0);
  EXPECT_EQ(b, tag<CBicho>(1)) << "tokens of units ignore case";
  EXPECT_EQ(GrabaCargaBicho(0, &b, r.get()), 0);
  EXPECT_EQ(b, nullptr);
  // Set again to something other than null, so that the unknown name is seen to clear it. That
  // case returns 0 and is not a failure, unlike an unknown spotlight.
  b = tag<CBicho>(5);
  EXPECT_EQ(GrabaCargaBicho(0, &b, r.get()), 0);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(world.GLOG_missing, "Nadie");
  CSector* s = nullptr;
  EXPECT_EQ(GrabaCargaSector(0, &s, r.get()), 0);
  EXPECT_EQ(s, tag<CSector>(107));
  EXPECT_EQ(GrabaCargaSector(0, &s, r.get()), 0);
  EXPECT_EQ(s, nullptr);
  CLadoSector* side = nullptr;
  EXPECT_EQ(GrabaCargaLadoSectorRef(0, &side, r.get()), 0);
  // Number 3 of map 0 with side 2 gives 3 * 10 + 2 = 32.
  EXPECT_EQ(side, tag<CLadoSector>(32));
  CCable* cable = nullptr;
  EXPECT_EQ(GrabaCargaCableRef(0, &cable, r.get()), 0);
  EXPECT_EQ(cable, tag<CCable>(0));
  // A cable flag of 0 clears the pointer, whereas an absent named object leaves its pointer alone.
  cable = tag<CCable>(9);
  EXPECT_EQ(GrabaCargaCableRef(0, &cable, r.get()), 0);
  EXPECT_EQ(cable, nullptr);
  EventoSonido* ev = nullptr;
  EXPECT_EQ(GrabaCargaEventoSonidoRef(0, &ev, r.get()), 0);
  EXPECT_EQ(ev, tag<EventoSonido>(2));
  CRuta* ruta = nullptr;
  EXPECT_EQ(GrabaCargaRutaRef(0, &ruta, r.get()), 0);
  EXPECT_EQ(ruta, tag<CRuta>(0));
  FocoLogico* foco = nullptr;
  EXPECT_EQ(GrabaCargaFoco(0, &foco, r.get()), 0);
  EXPECT_EQ(foco, tag<FocoLogico>(0));
  CListaPosPredef* lista = nullptr;
  EXPECT_EQ(GrabaCargaPosPredef(0, &lista, r.get()), 0);
  EXPECT_EQ(lista, tag<CListaPosPredef>(0));
  EXPECT_FALSE(r->HayError());
}

// A spotlight is saved by name: null as the empty name, read back as null; a name that no spotlight
// of the world has fails the reading (and logs it), leaving null.
TEST_F(GrabaCargaFixture, SpotlightsReadBackByNameOrFail) {
  FocoLogico* foco = nullptr;
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaFoco(1, &foco, s); }), str(""));
  foco = tag<FocoLogico>(0);
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaFoco(1, &foco, s); }), str("faro"));
  // The unknown name comes last and begins with the letters of a known one, so a lookup by prefix
  // would be caught.
  auto r = reader(cat({str(""), str("Faro"), str("farola")}));
  LogCapture log;
  EXPECT_EQ(GrabaCargaFoco(0, &foco, r.get()), 0);
  EXPECT_EQ(foco, nullptr);
  EXPECT_EQ(GrabaCargaFoco(0, &foco, r.get()), 0);
  EXPECT_EQ(foco, tag<FocoLogico>(0)) << "spotlight names ignore case";
  EXPECT_EQ(GrabaCargaFoco(0, &foco, r.get()), 1);
  EXPECT_EQ(foco, nullptr);
  EXPECT_NE(log.text.find("farola"), std::string::npos);
}

TEST_F(GrabaCargaFixture, FieldsLeftAsTheyWereOrFailing) {
  // Bytes for the reads below in order: two facades, two path tools, an absent named object, two
  // nodes stored as id and scenario, and one node stored as a pair of -1.
  auto r = reader(cat({u32s({0xFFFFFFFFu}), u32s({555}), u32s({0xFFFFFFFFu}), u32s({9}), Bytes{0},
                       u32s({2, 7}), u32s({9, 6}), u32s({0xFFFFFFFFu, 0xFFFFFFFFu})}));
  Fachada* f = tag<Fachada>(101);
  EXPECT_EQ(GrabaCargaFachadaRef(0, &f, r.get()), 0);
  EXPECT_EQ(f, tag<Fachada>(101)) << "-1 leaves the facade as it was";
  EXPECT_EQ(GrabaCargaFachadaRef(0, &f, r.get()), 1) << "no facade 555";
  PathTool* t = tag<PathTool>(1);
  EXPECT_EQ(GrabaCargaPathToolRef(0, &t, r.get()), 0);
  EXPECT_EQ(t, tag<PathTool>(1));
  EXPECT_EQ(GrabaCargaPathToolRef(0, &t, r.get()), 1) << "no tool 9";
  CObjetoNombrado* o = tag<CObjetoNombrado>(3);
  EXPECT_EQ(GrabaCargaObjetoNombradoRef(0, &o, r.get()), 0);
  EXPECT_EQ(o, tag<CObjetoNombrado>(3)) << "absent leaves it as it was";
  // Belongs to no graph of the fake world, so seeing it again shows that the pointer was left
  // untouched.
  TNodoRuta* n = tag<TNodoRuta>(33);
  EXPECT_EQ(GrabaCargaNodoGrafoEscenarioRef(0, &n, r.get()), 0);
  EXPECT_EQ(n, tag<TNodoRuta>(33)) << "scenario 7 has no graph";
  EXPECT_EQ(GrabaCargaNodoGrafoEscenarioRef(0, &n, r.get()), 0);
  EXPECT_EQ(n, nullptr) << "scenario 6 has a graph, without node 9";
  n = tag<TNodoRuta>(12);
  EXPECT_EQ(GrabaCargaNodoGrafoRef(0, &n, r.get()), 0);
  EXPECT_EQ(n, nullptr) << "cleared first";
  // The two failed lookups above returned 1 without marking the stream as bad; their bytes had
  // been consumed, so the later fields could still be read.
  EXPECT_FALSE(r->HayError());
}

// A stored pair other than (-1, -1) must name a sector: otherwise the load fails with a logged
// line instead of leaving the object outside the world.
TEST_F(GrabaCargaFixture, AStoredSectorThatIsNotThereFails) {
  // The rows are a number past the last sector, a map past the last map, each half of the pair
  // missing in turn, and a valid pair while no maps are loaded.
  struct Caso {
    uint32_t numero, mapa;
    bool maps;
  } casos[] = {
      {10, 0, true}, {3, 2, true}, {5, 0xFFFFFFFFu, true}, {0xFFFFFFFFu, 1, true}, {7, 1, false},
  };
  for (const Caso& c : casos) {
    world.maps = c.maps;
    auto r = reader(u32s({c.numero, c.mapa}));
    LogCapture log;
    // Starts as a valid sector, so the null expected below proves that a failed read clears it.
    CSector* s = tag<CSector>(1);
    EXPECT_EQ(GrabaCargaSector(0, &s, r.get()), 1) << c.numero << " " << c.mapa;
    EXPECT_EQ(s, nullptr);
    EXPECT_NE(log.text.find("ERR: GrabaCargaSector"), std::string::npos) << c.numero << " " << c.mapa;
  }
  world.maps = true;
  // The side reference fails with its sector.
  auto r = reader(u32s({10, 0, 2}));
  LogCapture log;
  // The sector number 10 does not exist, so the side index 2 cannot rescue the reference, although
  // it would be valid in a real sector.
  CLadoSector* side = tag<CLadoSector>(5);
  EXPECT_EQ(GrabaCargaLadoSectorRef(0, &side, r.get()), 1);
  EXPECT_EQ(side, nullptr);
  // Without a world nothing can be found.
  g_ServiciosGrabacarga = {};
  auto sin = reader(u32s({7, 1}));
  CSector* s = nullptr;
  // The same pair names sector 7 of map 1 when the services are present, so the failure comes from
  // their absence alone.
  EXPECT_EQ(GrabaCargaSector(0, &s, sin.get()), 1);
}

// A side reference whose index its sector does not have (sectors here have 4 sides), or an index
// without a sector, fails with a logged line instead of loading as no side; (-1, -1, -1) is no side.
TEST_F(GrabaCargaFixture, AStoredSideThatIsNotThereFails) {
  // With sides 0..3, the rows try the first index past the end, the largest signed value, -1 and
  // -2 on a real sector, and then a side without a sector. A -1 is accepted only when number and
  // map are -1 too.
  struct Caso {
    uint32_t numero, mapa, lado;
  } casos[] = {{7, 1, 4}, {7, 1, 0x7FFFFFFFu}, {7, 1, 0xFFFFFFFFu}, {7, 1, 0xFFFFFFFEu}, {0xFFFFFFFFu, 0xFFFFFFFFu, 2}};
  for (const Caso& c : casos) {
    auto r = reader(u32s({c.numero, c.mapa, c.lado}));
    LogCapture log;
    CLadoSector* side = tag<CLadoSector>(5);
    EXPECT_EQ(GrabaCargaLadoSectorRef(0, &side, r.get()), 1) << c.numero << " " << c.lado;
    EXPECT_EQ(side, nullptr);
    EXPECT_NE(log.text.find("ERR: GrabaCargaLadoSectorRef"), std::string::npos) << c.numero << " " << c.lado;
  }
  auto r = reader(u32s({0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 7, 1, 3}));
  LogCapture log;
  CLadoSector* side = tag<CLadoSector>(5);
  EXPECT_EQ(GrabaCargaLadoSectorRef(0, &side, r.get()), 0);
  EXPECT_EQ(side, nullptr);
  EXPECT_EQ(GrabaCargaLadoSectorRef(0, &side, r.get()), 0);
  EXPECT_EQ(side, tag<CLadoSector>(1073)) << "the last side of sector 7 of map 1";
  // Neither a reference to no side nor a valid one may leave a message in the log.
  EXPECT_EQ(log.text, "");
}

TEST_F(GrabaCargaFixture, PolygonsWriteTheirCountAndPoints) {
  CPoligono2D empty;
  CStreamEscrituraMemoria w(16, 16);
  // Called directly because the refusal returns 1, which written() would report as a failure.
  EXPECT_EQ(GrabaCargaPoligono2D(1, &empty, &w), 1);
  EXPECT_EQ(w.DameTamano(), 0u) << "an empty polygon writes nothing";

  CPoligono2D tri;
  ASSERT_EQ(tri.SetNumPuntos(3), 0);
  tri[0] = {0, 0};
  tri[1] = {1, 0};
  tri[2] = {0, 2};
  // 0x3F800000 is 1.0f and 0x40000000 is 2.0f. The count and three points of two floats make 4 + 3
  // * 8 = 28 bytes.
  const Bytes golden = cat({u32s({3}), u32s({0, 0}), u32s({0x3F800000u, 0}), u32s({0, 0x40000000u})});
  EXPECT_EQ(written([&](CStreamGrabacarga* s) { return GrabaCargaPoligono2D(1, &tri, s); }), golden);

  // Two copies, so that the second read has valid data waiting and is refused because of the
  // polygon's own state.
  auto r = reader(cat({golden, golden}));
  CPoligono2D back;
  EXPECT_EQ(GrabaCargaPoligono2D(0, &back, r.get()), 0);
  ASSERT_EQ(back.GetNumPuntos(), 3u);
  EXPECT_EQ(back[2].y, 2.0f);
  EXPECT_EQ(GrabaCargaPoligono2D(0, &back, r.get()), 1) << "a polygon with points reads nothing";
  EXPECT_EQ(r->DameRestantes(), golden.size());

  LogCapture log;
  // A count of zero, a count whose size in bytes does not fit in 32 bits, and a count cut off
  // after two bytes. In the second, 0x7FFFFFFF * 8 would wrap to 0xFFFFFFF8.
  for (const Bytes& bad : {u32s({0}), u32s({0x7FFFFFFF, 1, 2}), Bytes{3, 0}}) {
    auto rb = reader(bad);
    CPoligono2D p;
    EXPECT_EQ(GrabaCargaPoligono2D(0, &p, rb.get()), 1);
    EXPECT_EQ(p.GetNumPuntos(), 0u);
    EXPECT_TRUE(rb->HayError());
  }
}

// Runs outside the fixture with empty services. Writing then succeeds and stores the same bytes as
// a null reference, while reading a real sector back in that state fails.
TEST(GrabaCargaSinMundo, ReferencesAreNullWithoutRegisteredServices) {
  test_support::ScopedValue<TServiciosGrabacarga> sinServicios{g_ServiciosGrabacarga, {}};
  CBicho* b = tag<CBicho>(0);
  CStreamEscrituraMemoria w(16, 16);
  EXPECT_EQ(GrabaCargaBicho(1, &b, &w), 0);
  CSector* s = tag<CSector>(0);
  EXPECT_EQ(GrabaCargaSector(1, &s, &w), 0);
  // Both writes went into one stream: five bytes for the empty name and eight for the pair of -1.
  EXPECT_EQ(Bytes(w.DameDatos(), w.DameDatos() + w.DameTamano()), cat({str(""), u32s({0xFFFFFFFFu, 0xFFFFFFFFu})}));
}

}  // namespace

}  // namespace VELTA_UNICO
