// The saved bodies of the world-object behaviours: the bytes of each, byte-identical round trips,
// the special info published on the unit, and cut bodies refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/Comportamientos/ComporArmas.h"
#include "Juego/Comportamientos/ComporLanzables.h"
#include "Juego/Comportamientos/ComporBombilla.h"
#include "Juego/Comportamientos/ComporBotella.h"
#include "Juego/Comportamientos/ComporEscala.h"
#include "Juego/Comportamientos/ComporEscondite.h"
#include "Juego/Comportamientos/ComporExplosivos.h"
#include "Juego/Comportamientos/ComporExplotables.h"
#include "Juego/Comportamientos/ComporBotiquin.h"
#include "Juego/Comportamientos/ComporCajas.h"
#include "Juego/Comportamientos/ComporInterruptor.h"
#include "Juego/Comportamientos/ComporMenores.h"
#include "Juego/Comportamientos/ComporTraje.h"
#include "Juego/Comportamientos/ComporHerramientas.h"
#include "Juego/Comportamientos/ComporTrampas.h"
#include "Juego/Comportamientos/ComporFijos.h"
#include "Juego/Comportamientos/ComporPoste.h"
#include "Juego/Comportamientos/ComporPuertaCorrediza.h"
#include "Juego/Comportamientos/ComporPuertaGaraje.h"
#include "Juego/Comportamientos/ComporPuertaSector.h"
#include "Juego/Comportamientos/ComporRampa.h"
#include "Juego/Comportamientos/ComporSenuelo.h"
#include "Juego/Comportamientos/ComporVallas.h"
#include "Juego/Comportamientos/ComporVapor.h"

namespace VELTA_UNICO {

namespace {

using Bytes = std::vector<uint8_t>;

// Builds the expected bytes of a saved body by hand. Each method appends one value and returns the
// builder, so a body reads as a chain in file order, and the chain ends with .b to take the bytes.
// The expected bytes are therefore independent of the code that saves.
struct B {
  Bytes b;
  // The comma runs the append first and then yields the builder.
  B& u8(uint8_t v) { return b.push_back(v), *this; }
  // Lowest byte first, whatever the machine: 300 is 0x12C and gives 2C 01 00 00. The cast to
  // unsigned makes negative values shift cleanly, so -1 gives four FF bytes.
  B& i32(int32_t v) {
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(uint32_t(v) >> (8 * k)));
    return *this;
  }
  // Stores the bit pattern of the float, not its rounded value: 1.0 becomes 0x3F800000 and gives
  // 00 00 80 3F. memcpy reads those bits without breaking the aliasing rules.
  B& f32(float f) {
    int32_t v;
    std::memcpy(&v, &f, 4);
    return i32(v);
  }
  // An empty name is written as a lone NUL.
  B& str(const char* sz) {
    // The length includes the closing NUL: YO is 3, 0, 0, 0, then the two letters and a zero, 7
    // bytes. An empty name has length 1 and takes 5 bytes, and it is also how a null unit is
    // written.
    i32(int32_t(std::strlen(sz) + 1));
    for (const char* c = sz; *c; ++c) b.push_back(uint8_t(*c));
    return u8(0);
  }
  B& ceros(size_t n) { return b.insert(b.end(), n, 0), *this; }
  // A text in a fixed field of n bytes, zero-filled.
  B& fijo(const char* sz, size_t n) {
    // The text must not be longer than n, since n - k is unsigned and would wrap. OTRO in 32 bytes
    // is 4 letters and 28 zeros.
    const size_t k = std::strlen(sz);
    b.insert(b.end(), sz, sz + k);
    return ceros(n - k);
  }
  // The base part of an active behaviour owned by "YO".
  static B Base() { return B().u8(1).str("YO"); }
  // A null sector reference, a null side reference, a position without sector.
  B& sector() { return i32(-1).i32(-1); }
  // A null side is a null sector and one more -1, 12 bytes in all.
  B& lado() { return sector().i32(-1); }
  // Three floats and a null sector, 20 bytes.
  B& pos(float x, float y, float z) { return f32(x).f32(y).f32(z).sector(); }
};

// Saves into memory and returns the bytes. EXPECT is used because ASSERT cannot stand in a
// function that returns a value.
Bytes Graba(CComportamiento& c) {
  StreamMemoria s;
  EXPECT_EQ(c.grabacarga(true, &s), 0);
  return s.datos;
}

// Reads a body from memory. The result goes back to the caller unchecked, because some tests
// expect 0 and others expect 1.
int32_t Carga(CComportamiento& c, const Bytes& b) {
  StreamMemoria s;
  s.datos = b;
  return c.grabacarga(false, &s);
}

// One row per behaviour class. The same row serves the test of whole bodies and the test of cut
// ones, so a new class needs only a new row here.
struct Caso {
  const char* szClase;
  // A factory and not an object, because each row needs several new instances: one to save, one to
  // load and one for each cut length.
  std::function<std::unique_ptr<CComportamiento>()> crea;
  // Sets the behaviour's fields after Init and Liga.
  std::function<void(CComportamiento&)> llena;
  // The whole body, base part included. Left empty, the comparison of bytes is skipped and there
  // are no cut bodies to try.
  Bytes esperado;
  int32_t iInfo;      // special info published after a read (0: none)
  bool bTrasFallo;    // also after a failing body
  bool bSinRegistro = false;  // the kind comes with a null record
  bool bInitFalla = false;    // Init fails without its keys (the body is still saved)
  const char* szClaves = nullptr;  // the keys Init reads, when it needs some
};

// Runs Init as the row needs it: with a null document for most classes, or with the row's keys.
int32_t Inicia(CComportamiento& c, const Caso& k) {
  if (!k.szClaves) return c.Init(nullptr);
  CGestorMsb gestor;
  // The manager is published globally before the document is built. Being declared in this order,
  // the document is destroyed first, then the publication ends, then the manager goes.
  test_support::ScopedGlobal<CGestorMsb> publicado{g_pGestorMsb, &gestor};
  mundo_prueba::Documento d(std::string("[ ") + k.szClaves + " ]");
  return c.Init(d.Raiz());
}

// The world here is just a table of two units. Bodies name units by token, so reading one back
// looks it up in this table: YO owns every behaviour and OTRO stands for any other unit it refers
// to.
struct Objetos : ::testing::Test {
  TablaBichos mundo;
  ScopedMundoGrabacarga servicios{mundo};
  CBicho yo, otro;
  void SetUp() override {
    std::strcpy(yo.m_szToken, "YO");
    std::strcpy(otro.m_szToken, "OTRO");
    // Both units are entered so that a reader can find them; a token that is not in the table,
    // like NADIE further down, makes a read fail.
    mundo.Anota(&yo);
    mundo.Anota(&otro);
  }
  // Builds the table afresh for each test, because many of the fill functions capture this fixture
  // to reach its second unit. Fill values mostly differ from one another and from the defaults, so
  // that swapped or skipped fields change the bytes.
  std::vector<Caso> Casos() {
    std::vector<Caso> c;
    c.push_back({"ComporBazooka", [] { return std::make_unique<ComporBazooka>(); },
                 [](CComportamiento& x) { static_cast<ComporBazooka&>(x).m_iCohetes = 3; },
                 B::Base().i32(3).b, ComporBazooka::INFO_ESPECIAL, false});
    // Only the fuel is set. The 100, 60, 150 and 60 that follow are the defaults, so they check
    // that the whole record is saved in order.
    c.push_back({"ComporLanzallamas", [] { return std::make_unique<ComporLanzallamas>(); },
                 [](CComportamiento& x) { static_cast<ComporLanzallamas&>(x).m_Info.iCombustible = 42; },
                 B::Base().i32(42).i32(100).f32(60).f32(150).f32(60).b, ComporLanzallamas::INFO_ESPECIAL, false});
    // Held in a variable first because the flag for a null record comes late in the row and is set
    // by name.
    Caso llama{"ComporLlama", [] { return std::make_unique<ComporLlama>(); },
               [this](CComportamiento& x) { static_cast<ComporLlama&>(x).m_pDueno = &otro; }, B::Base().str("OTRO").b,
               INFO_ESPECIAL_LLAMA, false};
    llama.bSinRegistro = true;
    c.push_back(llama);
    c.push_back({"ComporPisada", [] { return std::make_unique<ComporPisada>(); },
                 [this](CComportamiento& x) {
                   auto& p = static_cast<ComporPisada&>(x);
                   // The last byte of the body, a zero, is none of these four values.
                   p.m_Info = {&otro, 90.0f, 300, 7};
                 },
                 B::Base().str("OTRO").f32(90).i32(300).i32(7).u8(0).b, ComporPisada::INFO_ESPECIAL, true});
    c.push_back({"ComporAccesoEscala", [] { return std::make_unique<ComporAccesoEscala>(); },
                 [this](CComportamiento& x) {
                   auto& a = static_cast<ComporAccesoEscala&>(x);
                   // The flag takes four bytes in the body, one value and three zeros, and a null
                   // sector stands between the angle and the ladder's token.
                   a.m_bArriba = 1, a.m_vPos = {1, 2, 3}, a.m_aAngulo = 0x40000000u, a.m_pEscala = &otro;
                 },
                 B::Base().u8(1).ceros(3).f32(1).f32(2).f32(3).i32(0x40000000).i32(-1).i32(-1).str("OTRO").b,
                 ComporAccesoEscala::INFO_ESPECIAL, true});
    // The weapon items.
    auto arma = [&](const char* sz, auto crea, int32_t iTipo) {
      // Weapons with ammunition share one body: the base and the count. Init gets no keys, so none
      // of them is German and the count is the unlimited mark.
      c.push_back({sz, crea, [](CComportamiento&) {}, B::Base().i32(ComporArmaConMunicion::ILIMITADA).b, iTipo, false});
    };
    arma("ComporPistola", [] { return std::make_unique<ComporPistola>(); }, INFO_ESPECIAL_PISTOLA);
    arma("ComporRifle", [] { return std::make_unique<ComporRifle>(); }, INFO_ESPECIAL_RIFLE);
    arma("ComporMetralleta", [] { return std::make_unique<ComporMetralleta>(); }, INFO_ESPECIAL_METRALLETA);
    arma("ComporArpon", [] { return std::make_unique<ComporArpon>(); }, INFO_ESPECIAL_ARPON);
    arma("ComporGranadaGranadero", [] { return std::make_unique<ComporGranadaGranadero>(); },
         INFO_ESPECIAL_GRANADA_GRANADERO);
    auto sinRegistro = [&](const char* sz, auto crea, int32_t iTipo) {
      // These items save nothing of their own, so the body is the base part alone, and the kind is
      // published with a null record.
      Caso k{sz, crea, [](CComportamiento&) {}, B::Base().b, iTipo, false};
      k.bSinRegistro = true;
      c.push_back(k);
    };
    sinRegistro("ComporRifleFranco", [] { return std::make_unique<ComporRifleFranco>(); }, INFO_ESPECIAL_RIFLE_FRANCO);
    sinRegistro("ComporCuchillo", [] { return std::make_unique<ComporCuchillo>(); }, INFO_ESPECIAL_CUCHILLO);
    sinRegistro("ComporTirachinas", [] { return std::make_unique<ComporTirachinas>(); }, INFO_ESPECIAL_TIRACHINAS);
    sinRegistro("ComporPorra", [] { return std::make_unique<ComporPorra>(); }, INFO_ESPECIAL_PORRA);
    // The thrown objects: the grenade's record holds its trap (none here), the molotov publishes none.
    c.push_back({"ComporGranada", [] { return std::make_unique<ComporGranada>(); },
                 [this](CComportamiento& x) {
                   // Written in the same order: the thrower's token, the destination with its null
                   // sector, and the 7. The empty name at the end is the trap, which is null.
                   static_cast<ComporGranada&>(x).m_Vuelo = {&otro, {{1, 2, 3}, nullptr}, 7};
                 },
                 B::Base().str("OTRO").pos(1, 2, 3).i32(7).str("").b, INFO_ESPECIAL_GRANADA, false});
    c.push_back({"ComporMolotov", [] { return std::make_unique<ComporMolotov>(); },
                 [this](CComportamiento& x) {
                   auto& m = static_cast<ComporMolotov&>(x);
                   // The body does not follow this order: after the thrower come the lit flag and
                   // the delay of 40, and the destination is last.
                   m.m_Vuelo.pLanzador = &otro, m.m_Vuelo.destino.vPos = {4, 5, 6}, m.m_bEncendido = 1;
                   m.m_iRetardo = 40;
                 },
                 B::Base().str("OTRO").u8(1).i32(40).pos(4, 5, 6).b, INFO_ESPECIAL_MOLOTOV, false, true});
    // The pointer in the middle of the record is written as a token, so the size of this body
    // depends on the unit's name.
    c.push_back({"ComporTabaco", [] { return std::make_unique<ComporTabaco>(); },
                 [this](CComportamiento& x) { static_cast<ComporTabaco&>(x).m_Info = {5, &otro, 3}; },
                 B::Base().i32(5).str("OTRO").i32(3).b, INFO_ESPECIAL_TABACO, false});
    // The -1 between the 100 and the 4 is a word that this fill does not set.
    c.push_back({"ComporComidaPerro", [] { return std::make_unique<ComporComidaPerro>(); },
                 [](CComportamiento& x) { static_cast<ComporComidaPerro&>(x).m_Info = {2, 100, 4}; },
                 B::Base().i32(2).i32(100).i32(-1).i32(4).b, INFO_ESPECIAL_COMIDA_PERRO, false});
    c.push_back({"ComporBotella", [] { return std::make_unique<ComporBotella>(); },
                 [](CComportamiento& x) { static_cast<ComporBotella&>(x).m_iTragos = 4; }, B::Base().i32(4).b,
                 INFO_ESPECIAL_BOTELLA, false});
    c.push_back({"ComporComidaPeces", [] { return std::make_unique<ComporComidaPeces>(); },
                 [](CComportamiento& x) { static_cast<ComporComidaPeces&>(x).m_iUsos = 3; }, B::Base().i32(3).b,
                 INFO_ESPECIAL_COMIDA_PECES, false});
    // The type is saved as the number 1, the same one that the text CARGADOR_BAZOOKA gives when a
    // clip is read from data.
    c.push_back({"ComporCargador", [] { return std::make_unique<ComporCargador>(); },
                 [](CComportamiento& x) { static_cast<ComporCargador&>(x).m_Info = {25, TInfoCargador::BAZOOKA}; },
                 B::Base().i32(25).i32(1).b, ComporCargador::INFO_ESPECIAL, false});
    // The ladder: configuration, record (sectors and sides by reference), roll state.
    c.push_back({"ComporEscala", [] { return std::make_unique<ComporEscala>(); },
                 [this](CComportamiento& x) {
                   auto& e = static_cast<ComporEscala&>(x);
                   // Each angle, height and point has its own number (65, then 4 to 9), so the
                   // place of each can be found in the long run of zeros.
                   e.m_vPosBajoCfg = {1, 2, 3}, e.m_Info.Altura = 65, e.m_Info.PuntoAlto = {4, 5, 6};
                   e.m_Info.angulosubida = 7, e.m_Info.angulobajada = 8, e.m_Info.bPortatil = 1;
                   e.m_Info.bDesenrollada = 1, e.m_Info.posEnrollada.uAngulo = 9, e.m_Info.nParados = 2;
                   // The roll state comes after the record: the state as 1, the actor's token, the
                   // counter 3, a zero and the frame count 1. The row's kind is 0, so reading a
                   // ladder publishes no special info.
                   e.m_iEstado = ComporEscala::ESTADO_ENROLLANDO, e.m_pActor = &otro, e.m_iContador = 3;
                   e.m_iFramesDesenrollar = 1;
                 },
                 B::Base().u8(1).u8(0).ceros(2).f32(1).f32(2).f32(3).ceros(12).f32(65).f32(4).f32(5).f32(6).ceros(24)
                     .sector().sector().lado().lado().sector().ceros(12).i32(7).sector().ceros(12).i32(8).ceros(36)
                     .i32(9).u8(1).u8(1).u8(0).u8(0).u8(0).ceros(8).i32(2).str("").i32(1).str("OTRO").i32(3).i32(0)
                     .i32(1).b,
                 0, false});
    // The doors: the sector door's models keep their own blocks (not spelt out here).
    c.push_back({"ComporPuertaSector", [] { return std::make_unique<ComporPuertaSector>(); },
                 [](CComportamiento& x) {
                   // With no expected bytes this row checks only that a loaded door saves the same
                   // body again and that nothing is published; the cut bodies are not tried for
                   // it.
                   auto& p = static_cast<ComporPuertaSector&>(x);
                   p.m_Info.bAbierta = 1, p.m_Info.offsetAngulo = 0x40000000u, p.m_iEstado = ComporPuertaSector::ABIERTA;
                   p.m_fAlto = 60, p.m_bDoble = 1;
                 },
                 Bytes{}, 0, false});
    c.push_back({"ComporPuertaCorrediza", [] { return std::make_unique<ComporPuertaCorrediza>(); },
                 [](CComportamiento& x) {
                   auto& d = static_cast<ComporPuertaCorrediza&>(x);
                   // The fields left alone are zero after Init without keys and show as the runs
                   // of zeros. The last flag of the row says the kind comes with a null record.
                   d.m_vPosB = {10, 0, 0}, d.m_bAbierta = 1, d.m_nTicksRecorrido = 8, d.m_bDoble = 1;
                 },
                 B::Base().i32(0).ceros(12).f32(10).f32(0).f32(0).ceros(12 + 120).u8(1).ceros(15).i32(8).ceros(16)
                     .u8(1).u8(0).i32(0).i32(0).sector().i32(0).i32(0).b,
                 ComporPuertaCorrediza::INFO_ESPECIAL, false, true});
    c.push_back({"ComporPuertaGaraje", [] { return std::make_unique<ComporPuertaGaraje>(); },
                 [](CComportamiento& x) {
                   auto& g = static_cast<ComporPuertaGaraje&>(x);
                   g.m_Info.iEstado = TInfoPuertaGaraje::SUBIENDO;
                   // The slots take 44 bytes each, so three empty ones are skipped with 3 * 44
                   // zeros. In slot 3 the present flag is byte 0 and the slope is the last word: 1
                   // + 39 + 4 = 44.
                   g.m_Info.ranuras[3].bPresente = 1, g.m_Info.ranuras[3].pendiente = -65536;
                   // A garage door's Init fails without its keys, as the last flag says, but it
                   // can still be attached, filled and saved.
                   g.m_Info.iDesp = 4, g.m_Info.iDespMax = 24;
                 },
                 B::Base().i32(2).ceros(3 * 44).u8(1).ceros(39).i32(-65536).ceros(32 + 12 + 8).i32(4).i32(0).i32(24)
                     .f32(0).f32(5).f32(0).b,
                 0, false, false, true});
    // The hiding places: record, recent entries, the hidden units' manager, the state.
    c.push_back({"ComporEscondite", [] { return std::make_unique<ComporEscondite>(); },
                 [this](CComportamiento& x) {
                   auto& e = static_cast<ComporEscondite&>(x);
                   // The list is written as its length and then each entry, here 1, OTRO and 12.
                   e.m_Info.recientes.push_back({&otro, 12});
                   // The state is the last word of the body, 1 here and 0 in the next row, where
                   // nothing is filled.
                   e.m_Info.iEstado = TInfoEscondite::ESTADO_VISIBLE;
                 },
                 B::Base().i32(1).i32(0).u8(0).u8(0).i32(1).str("OTRO").i32(12).u8(1).str("YO").i32(0).i32(1).b,
                 INFO_ESPECIAL_ESCONDITE, false});
    // Same layout as the row above with an empty list: its length is 0 and no entry follows. The
    // manager of hidden units still writes its own active byte and owner.
    c.push_back({"ComporEsconditeFosa", [] { return std::make_unique<ComporEsconditeFosa>(); },
                 [](CComportamiento&) {}, B::Base().i32(1).i32(0).u8(0).u8(0).i32(0).u8(1).str("YO").i32(0).i32(0).b,
                 INFO_ESPECIAL_ESCONDITE_FOSA, false});
    // The fences, the pole and the ramp.
    c.push_back({"ComporValla", [] { return std::make_unique<ComporValla>(); },
                 [](CComportamiento& x) {
                   auto& v = static_cast<ComporValla&>(x);
                   v.m_Info.posFin = {0, 100, 0}, v.m_Info.fAltura = 30, v.m_Info.bHaciaDerecha = 1;
                   // snprintf keeps the name inside its field and closes it. The field is saved
                   // whole: 9 letters and 71 zeros make 80 bytes.
                   v.m_Info.bTirada = 1, std::snprintf(v.m_Info.szAbi, sizeof v.m_Info.szAbi, "VALLA.ABI");
                 },
                 B::Base().ceros(12).f32(0).f32(100).f32(0).i32(0).f32(30).f32(0).u8(1).ceros(3).f32(0).u8(1).u8(0)
                     .sector().i32(-1).i32(0).u8('V').u8('A').u8('L').u8('L').u8('A').u8('.').u8('A').u8('B').u8('I')
                     .ceros(71).b,
                 INFO_ESPECIAL_VALLA, false, false, true});
    // Published under the same kind as the plain barbed wire below, although the two bodies
    // differ, so the kind alone does not tell the classes apart.
    c.push_back({"ComporVallaElectrificable", [] { return std::make_unique<ComporVallaElectrificable>(); },
                 [](CComportamiento& x) {
                   auto& v = static_cast<ComporVallaElectrificable&>(x);
                   // The cut flag is the second of four flag bytes; the three zeros around it
                   // check its place.
                   v.m_Info.bCortada = 1, v.m_vPosB = {50, 0, 0}, v.m_fAncho = 4;
                 },
                 B::Base().pos(0, 0, 0).pos(0, 0, 0).u8(0).u8(1).u8(0).u8(0).ceros(12).f32(50).f32(0).f32(0).f32(4)
                     .i32(0).b,
                 INFO_ESPECIAL_ALAMBRADA, false, false, true});
    c.push_back({"ComporAlambrada", [] { return std::make_unique<ComporAlambrada>(); },
                 [](CComportamiento& x) {
                   auto& a = static_cast<ComporAlambrada&>(x);
                   // Only point A is set, so the 1, 2, 3 in the first position and the zeros in
                   // the second check that the two points are not swapped.
                   a.m_Info.bRota = 1, a.m_Info.posA.vPos = {1, 2, 3};
                 },
                 B::Base().i32(0).u8(0).u8(1).pos(1, 2, 3).pos(0, 0, 0).i32(0).i32(0).b, INFO_ESPECIAL_ALAMBRADA,
                 false, false, true});
    c.push_back({"ComporPoste", [] { return std::make_unique<ComporPoste>(); },
                 [](CComportamiento& x) {
                   auto& p = static_cast<ComporPoste&>(x);
                   // The zero word after the angle is not set here. The row also expects the kind
                   // to be published after a failed read.
                   p.m_Info.fAltura = 200, p.m_Info.iRadioOclusor = 5, p.m_Info.posOclusor = {1, 2, 3};
                   p.m_Info.angulo = 0x40000000u, p.m_Info.posBicho = {4, 5, 6};
                 },
                 B::Base().f32(200).i32(5).f32(1).f32(2).f32(3).i32(0x40000000).i32(0).f32(4).f32(5).f32(6).b,
                 ComporPoste::INFO_ESPECIAL, true});
    c.push_back({"ComporRampa", [] { return std::make_unique<ComporRampa>(); },
                 [](CComportamiento& x) {
                   auto& r = static_cast<ComporRampa&>(x);
                   // Only the second height is set, so the 7 stands alone between zeros and checks
                   // the index as well as the value.
                   r.m_Info.iEstado = TInfoRampa::BAJANDO, r.m_Info.alturas[1] = 7, r.m_Info.nTicks = 3;
                 },
                 B::Base().i32(3).lado().lado().sector().sector().sector().sector().ceros(24).f32(7).ceros(36).i32(3)
                     .b,
                 0, false, false, true});
    // The lamp: no world here, so no light to name (the searchlight needs one: its own tests).
    Caso bombilla{"ComporBombilla", [] { return std::make_unique<ComporBombilla>(); },
                  [](CComportamiento& x) {
                    auto& l = static_cast<ComporBombilla&>(x);
                    // 7 is the highest blink step a reader accepts; a later test shows that 8 is
                    // refused.
                    l.m_bParpadeante = 1, l.m_bRompible = 1, l.m_iVelGiro = 4, l.m_iPasoParpadeo = 7;
                    l.m_iValorParpadeo = 2, l.m_vPosTarget = {1, 2, 3}, l.m_bRota = 1;
                    // The 64 before the 5 in the body is not set here; it is a default of the
                    // lamp.
                    l.m_fRadioGiro = 5, l.m_aAnguloGiro = 0x40000000u;
                  },
                  B::Base().u8(0).u8(1).u8(1).u8(1).u8(1).u8(1).ceros(2).i32(4).i32(7).i32(2).f32(64).f32(5)
                      .i32(0x40000000).f32(1).f32(2).f32(3).str("").b,
                  0, false};
    // The lamp's Init needs this key to succeed, so Inicia publishes a manager and parses it. The
    // fill then replaces the target with 1, 2, 3.
    bombilla.szClaves = ".POS_TARGET_LUZ ( 0 0 0 )";
    c.push_back(bombilla);
    c.push_back({"ComporSenuelo", [] { return std::make_unique<ComporSenuelo>(); },
                 [](CComportamiento& x) {
                   auto& d = static_cast<ComporSenuelo&>(x);
                   // The 1 lands at offset 1 after the base and the 3 at offset 9, so two state
                   // bytes come first and the eight reserved bytes are saved too.
                   d.m_abyEstado[1] = 1, d.m_abyReservado[7] = 3;
                 },
                 B::Base().u8(0).u8(1).ceros(7).u8(3).i32(-1).b, ComporSenuelo::INFO_ESPECIAL, false});
    // The fill sets only the unit. The text SENUELO in its 32-byte field, 7 letters and 25 zeros,
    // is the default.
    c.push_back({"ComporActivador", [] { return std::make_unique<ComporActivador>(); },
                 [this](CComportamiento& x) { static_cast<ComporActivador&>(x).m_Info.pSenuelo = &otro; },
                 B::Base().str("OTRO").u8('S').u8('E').u8('N').u8('U').u8('E').u8('L').u8('O').ceros(25).b,
                 ComporActivador::INFO_ESPECIAL, false});
    // The explosives: the flag word and radius, the trap, the parameter block.
    Caso bomba{"ComporBomba", [] { return std::make_unique<ComporBomba>(); },
               [this](CComportamiento& x) {
                 auto& b = static_cast<ComporBomba&>(x);
                 // The trap is the third field and is saved as a token straight after the radius.
                 b.m_Info = {0x6, 40.0f, &otro};
                 // These words are not saved side by side: the effect 2 and the timer 7 come
                 // before the text and the sound 3 after it.
                 b.m_Params.fRadioIni = 5, b.m_uTimer = 7, b.m_uSonido = 3, b.m_uTipoEfecto = 2;
                 std::snprintf(b.m_Params.szTrozos, sizeof b.m_Params.szTrozos, "CscAsfalto");
               },
               B::Base().i32(6).f32(40).str("OTRO").f32(5).ceros(8).i32(0).i32(2).ceros(8).i32(7).i32(0)
                   .fijo("CscAsfalto", 70).ceros(2).i32(3).b,
               INFO_ESPECIAL_BOMBA_ACTIVACION, false};
    // Init without keys returns 1 for a bomb, and the test expects exactly that before it goes on
    // to Liga.
    bomba.bInitFalla = true;
    c.push_back(bomba);
    // Both mines share this row, so they must save the same bytes and differ only in the kind they
    // publish.
    auto mina = [&](const char* sz, auto crea, int32_t iTipo) {
      Caso k{sz, crea,
             [this](CComportamiento& x) {
               // The cast is used for both classes, so the mine against vehicles has to stay
               // derived from ComporMina.
               auto& m = static_cast<ComporMina&>(x);
               // The trap is null here and is written as an empty name; the unit that disarms the
               // mine follows as OTRO.
               m.m_Info = {0x14, 30.0f, nullptr};
               m.m_pBichoQueMeDesarma = &otro, m.m_bDeboExplosionar = 1, m.m_bOrdenExplotar = 1;
               m.m_Params.fRadioIni = 2, m.m_Params.uDuracion = 9;
               // The text field is 70 bytes, and two more zeros follow it so that the next word
               // starts at a multiple of four within the block.
               std::snprintf(m.m_Params.szTrozos, sizeof m.m_Params.szTrozos, "X");
             },
             B::Base().i32(0x14).f32(30).str("").str("OTRO").u8(1).u8(0).u8(1).u8(0).f32(2).ceros(8).fijo("X", 70)
                 .ceros(2).i32(9).ceros(8).u8(1).b,
             iTipo, false};
      k.bInitFalla = true;
      c.push_back(k);
    };
    mina("ComporMina", [] { return std::make_unique<ComporMina>(); }, INFO_ESPECIAL_MINA);
    mina("ComporMinaContraCarro", [] { return std::make_unique<ComporMinaContraCarro>(); },
         INFO_ESPECIAL_MINA_CONTRA_CARRO);
    Caso explotable{"ComporExplotable", [] { return std::make_unique<ComporExplotable>(); },
                    [](CComportamiento& x) {
                      auto& e = static_cast<ComporExplotable&>(x);
                      e.m_uEvento = 0x43414A4F, e.m_bCache = 1;
                      // The name sits at the end of the body in a field of 100 bytes, so cutting
                      // off even one of its trailing zeros must make the read fail.
                      std::snprintf(e.m_szAniExplosion, sizeof e.m_szAniExplosion, "ROTO.ANI");
                    },
                    B::Base().i32(0x43414A4F).u8(1).u8(1).fijo("ROTO.ANI", 100).b, INFO_ESPECIAL_EXPLOTABLE, false};
    explotable.bSinRegistro = true;
    c.push_back(explotable);
    // The body holds only the carrier. The kind is published, but with a null record, so the
    // carrier cannot be reached through it.
    Caso barril{"ComporBarril", [] { return std::make_unique<ComporBarril>(); },
                [this](CComportamiento& x) { static_cast<ComporBarril&>(x).m_pPortador = &otro; },
                B::Base().str("OTRO").b, INFO_ESPECIAL_BARRIL, false};
    barril.bSinRegistro = true;
    c.push_back(barril);
    // The traps.
    Caso cepo{"ComporCepo", [] { return std::make_unique<ComporCepo>(); },
              [](CComportamiento& x) { static_cast<ComporCepo&>(x).m_bActivado = 1; }, B::Base().u8(1).b,
              INFO_ESPECIAL_CEPO, false};
    // The trap's one flag is saved but not offered as a record.
    cepo.bSinRegistro = true;
    c.push_back(cepo);
    c.push_back({"ComporTrampaFoso", [] { return std::make_unique<ComporTrampaFoso>(); },
                 [](CComportamiento& x) { static_cast<ComporTrampaFoso&>(x).m_Info = {0, 1, 1}; },
                 B::Base().u8(0).u8(1).u8(1).b, INFO_ESPECIAL_TRAMPA_FOSO, false});
    // Not to be confused with the next row: this class saves a count of uses, while
    // ComporTrampaCable saves two unit references.
    c.push_back({"ComporCableTrampa", [] { return std::make_unique<ComporCableTrampa>(); },
                 [](CComportamiento& x) { static_cast<ComporCableTrampa&>(x).m_iUsos = 2; }, B::Base().i32(2).b,
                 INFO_ESPECIAL_CABLE_TRAMPA, false});
    // One reference is set and one is null, so the body shows both forms: the token and the empty
    // name.
    c.push_back({"ComporTrampaCable", [] { return std::make_unique<ComporTrampaCable>(); },
                 [this](CComportamiento& x) { static_cast<ComporTrampaCable&>(x).m_Info = {&otro, nullptr}; },
                 B::Base().str("OTRO").str("").b, INFO_ESPECIAL_TRAMPA_CABLE, false});
    // The consumables and tools.
    c.push_back({"ComporBotiquin", [] { return std::make_unique<ComporBotiquin>(); },
                 [](CComportamiento& x) {
                   auto& k = static_cast<ComporBotiquin&>(x);
                   // The doses and their copy are two separate words in the body.
                   k.m_iDosis = k.m_iCopiaDosis = 2;
                 },
                 B::Base().i32(2).i32(2).b, INFO_ESPECIAL_BOTIQUIN, false});
    // A word and a byte with no filler between them, so the record takes 5 bytes in the body.
    c.push_back({"ComporSoplete", [] { return std::make_unique<ComporSoplete>(); },
                 [](CComportamiento& x) { static_cast<ComporSoplete&>(x).m_Info = {1, 1}; }, B::Base().i32(1).u8(1).b,
                 INFO_ESPECIAL_SOPLETE, false});
    c.push_back({"ComporJeringuilla", [] { return std::make_unique<ComporJeringuilla>(); },
                 [](CComportamiento& x) { static_cast<ComporJeringuilla&>(x).m_iDosis = 2; }, B::Base().i32(2).b,
                 INFO_ESPECIAL_JERINGUILLA, false});
    c.push_back({"ComporDetector", [] { return std::make_unique<ComporDetector>(); },
                 [](CComportamiento& x) { static_cast<ComporDetector&>(x).m_fRadioDeteccion2 = 2500.0f; },
                 B::Base().f32(2500).b, INFO_ESPECIAL_DETECTOR, false});
    c.push_back({"ComporSilbato", [] { return std::make_unique<ComporSilbato>(); },
                 [this](CComportamiento& x) {
                   auto& w = static_cast<ComporSilbato&>(x);
                   w.m_Info.pPerro = &otro;
                   // The dog is saved twice: as a unit reference of variable length and as a token
                   // in a fixed field of 32 bytes.
                   std::snprintf(w.m_Info.szTokenPerro, sizeof w.m_Info.szTokenPerro, "OTRO");
                 },
                 B::Base().str("OTRO").fijo("OTRO", 32).b, INFO_ESPECIAL_SILBATO, false});
    // The carried boxes, the backpack and the suit.
    c.push_back({"ComporCaja", [] { return std::make_unique<ComporCaja>(); },
                 [this](CComportamiento& x) {
                   auto& k = static_cast<ComporCaja&>(x);
                   // Open is the opposite of what a box without keys starts with, so the saved 0
                   // cannot be a default of Init.
                   k.m_pPortador = &otro, k.m_Info.bCerrada = 0;
                 },
                 B::Base().str("OTRO").u8(0).b, INFO_ESPECIAL_CAJA, false});
    // The gold box saves its carrier like the plain box, but it has no closed flag and publishes
    // no record.
    Caso oro{"ComporCajaDelOro", [] { return std::make_unique<ComporCajaDelOro>(); },
             [this](CComportamiento& x) { static_cast<ComporCajaDelOro&>(x).m_pPortador = &otro; },
             B::Base().str("OTRO").b, INFO_ESPECIAL_CAJA_DEL_ORO, false};
    oro.bSinRegistro = true;
    c.push_back(oro);
    c.push_back({"ComporMochila", [] { return std::make_unique<ComporMochila>(); },
                 [](CComportamiento& x) {
                   auto& m = static_cast<ComporMochila&>(x);
                   // The record is cleared first so that the bytes after the owner's name are
                   // zeros, as the 100-byte field in the expected body requires.
                   m.m_InfoMochila = {};
                   m.m_InfoMochila.AliadoPropietario = 1;
                   std::snprintf(m.m_InfoMochila.TokenPropietario, 100, "COMANDO");
                 },
                 B::Base().i32(1).fijo("COMANDO", 100).b, INFO_ESPECIAL_MOCHILA, false});
    c.push_back({"ComporTraje", [] { return std::make_unique<ComporTraje>(); },
                 [](CComportamiento& x) {
                   auto& t = static_cast<ComporTraje&>(x);
                   // The empty braces fill the three bytes after the snow flag with zeros; they
                   // are saved as they stand, so they must be set for the bodies to match.
                   t.m_Info = {TInfoTraje::UNIFORME, 2, 1, {}, 3, 150, 400, 10};
                 },
                 B::Base().i32(4).i32(2).u8(1).ceros(3).i32(3).i32(150).i32(400).i32(10).b, INFO_ESPECIAL_TRAJE,
                 false});
    // The small fixtures and the cache.
    c.push_back({"ComporCajaFuerte", [] { return std::make_unique<ComporCajaFuerte>(); },
                 [](CComportamiento& x) { static_cast<ComporCajaFuerte&>(x).m_Info = {1, 1}; }, B::Base().u8(1).u8(1).b,
                 INFO_ESPECIAL_CAJA_FUERTE, false});
    // The angle is unsigned in the class and signed in the builder; the bits and so the bytes are
    // the same.
    c.push_back({"ComporTrampolin", [] { return std::make_unique<ComporTrampolin>(); },
                 [](CComportamiento& x) { static_cast<ComporTrampolin&>(x).m_uAnguloTirarse = 0x40000000u; },
                 B::Base().i32(0x40000000).b, INFO_ESPECIAL_TRAMPOLIN, false});
    // A body with nothing of its own, yet the kind comes with a record that is not null, unlike
    // the knife or the club.
    c.push_back({"ComporArmario", [] { return std::make_unique<ComporArmario>(); }, [](CComportamiento&) {},
                 B::Base().b, INFO_ESPECIAL_ARMARIO, false});
    // Kind 0 means that nothing is published, so the test does not look at the record pointer for
    // this row.
    c.push_back({"ComporCasa", [] { return std::make_unique<ComporCasa>(); }, [](CComportamiento&) {}, B::Base().b, 0,
                 false});
    c.push_back({"CCache", [] { return std::make_unique<CCache>(); },
                 [](CComportamiento& x) { static_cast<CCache&>(x).m_bHecho = 1; }, B::Base().u8(1).b, 0, false});
    // The switch: its record (the shown unit by reference), then its units; no cables here.
    c.push_back({"ComporInterruptor", [] { return std::make_unique<ComporInterruptor>(); },
                 [this](CComportamiento& x) {
                   auto& i = static_cast<ComporInterruptor&>(x);
                   // The values sit in the body around the shown unit's token, which is saved
                   // after the switch's type.
                   i.m_Info.uUso = 1, i.m_Info.bEncendido = 1, i.m_Info.bVisorAbierto = 1, i.m_Info.iCuentaVisor = 7;
                   // The same unit is used in two places: as the shown one and as the single entry
                   // of the list, written as length 1 and its token. The 0 after it is the number
                   // of cables.
                   i.m_Info.pMostrado = &otro, i.m_Bichos = {&otro};
                 },
                 B::Base().i32(INTERRUPTOR_GENERICO).str("OTRO").i32(1).u8(1).u8(1).i32(7).i32(1).str("OTRO").i32(0).b,
                 INFO_ESPECIAL_INTERRUPTOR, false});
    c.push_back({"ComporVapor", [] { return std::make_unique<ComporVapor>(); },
                 [this](CComportamiento& x) {
                   auto& v = static_cast<ComporVapor&>(x);
                   v.m_iEstado = ComporVapor::VAPOR_MANTIENE, v.m_iCuenta = 12, v.m_iCuentaMantiene = 30;
                   // The victims come last as a length and their tokens. The state before them is
                   // saved as 3.
                   v.m_iTiempoMantiene = 100, v.m_uFlags = 6, v.m_Victimas = {&otro};
                 },
                 B::Base().i32(3).i32(12).i32(30).i32(100).i32(6).i32(1).str("OTRO").b, INFO_ESPECIAL_VAPOR, false,
                 true});
    return c;
  }
};

// Each row is initialised, attached, filled and saved, then read into a second object that has had
// neither Init nor Liga. Whatever that object has must therefore come from the bytes or from its
// constructor.
TEST_F(Objetos, EachBodyHasItsBytesRoundTripsAndPublishesItsRecord) {
  for (const Caso& c : Casos()) {
    SCOPED_TRACE(c.szClase);
    auto a = c.crea();
    // Rows marked as failing must return exactly 1, so a class that starts to accept a missing
    // document is noticed too.
    ASSERT_EQ(Inicia(*a, c), c.bInitFalla ? 1 : 0);
    ASSERT_EQ(a->Liga(&yo), 0);
    // The fill comes after Init and Liga because either of them could overwrite the fields.
    c.llena(*a);
    const Bytes b = Graba(*a);
    if (!c.esperado.empty()) {
      EXPECT_EQ(b, c.esperado);
    }
    // The first object has already published on this unit, so its traces are wiped; what is found
    // below was put there by the read.
    yo.m_eTipoInfoEspecial = 0;
    yo.m_pInfoEspecial = nullptr;
    auto w = c.crea();
    ASSERT_EQ(Carga(*w, b), 0);
    EXPECT_TRUE(w->EstaActivo());
    // The owner was found through the token YO in the base part.
    EXPECT_EQ(w->GetBicho(), &yo);
    EXPECT_EQ(yo.m_eTipoInfoEspecial, c.iInfo) << "published after the read, without a new Liga";
    if (c.iInfo) {
      // Both sides are truth values: the pointer must be null in the rows marked so and set in the
      // others.
      EXPECT_EQ(yo.m_pInfoEspecial == nullptr, c.bSinRegistro);
    }
    // Saving the loaded object again also covers fields that the other checks do not look at, and
    // it is the main check for the sector door, which has no expected bytes.
    EXPECT_EQ(Graba(*w), b) << "byte-identical";
  }
}

// Covers the two short forms of a body: the single zero of a behaviour that was never started,
// which is valid, and bodies that end too early, which are not.
TEST_F(Objetos, AnInactiveBehaviourIsOneZeroByteAndCutBodiesAreRefused) {
  for (const Caso& c : Casos()) {
    SCOPED_TRACE(c.szClase);
    auto a = c.crea();
    // The object has had no Init, so only the active byte is written, without an owner.
    EXPECT_EQ(Graba(*a), Bytes{0});
    EXPECT_EQ(Carga(*a, Bytes{0}), 0);
    EXPECT_FALSE(a->EstaActivo());
    // Tries each length from 1 to one byte less than the whole. The bazooka's body is 8 bytes of
    // base and 4 of rockets, so lengths 1 to 11 must all fail.
    for (size_t n = 1; n < c.esperado.size(); ++n) {
      // Reset for every length, so a kind published by one attempt does not count for the next.
      yo.m_eTipoInfoEspecial = 0;
      auto w = c.crea();
      // The result is left aside, since some rows fail Init without keys. The read must leave the
      // behaviour inactive even after a successful Init.
      w->Init(nullptr);
      EXPECT_EQ(Carga(*w, Bytes(c.esperado.begin(), c.esperado.begin() + std::ptrdiff_t(n))), 1) << n;
      EXPECT_FALSE(w->EstaActivo()) << n;
      // Past the base part, the rows that say so publish even on failure.
      if (n >= B::Base().b.size()) {
        // The bazooka must leave 0 for lengths 8 to 11, while the footprint leaves its kind.
        // Shorter cuts end inside the base part, and the kind is not checked for them.
        EXPECT_EQ(yo.m_eTipoInfoEspecial, c.bTrasFallo ? c.iInfo : 0) << n;
      }
    }
  }
}

// The bazooka publishes on writing too; a blink step past 7 and an access whose ladder is not in
// the world fail.
TEST_F(Objetos, UnsavedWordsTakeInitialValuesAndAnAccessNeedsItsLadder) {
  ComporBazooka z;
  ASSERT_EQ(z.Init(nullptr), 0);
  ASSERT_EQ(z.Liga(&yo), 0);
  // Liga has just published the kind; clearing it makes the save the only call that can bring it
  // back.
  yo.m_eTipoInfoEspecial = 0;
  Graba(z);
  EXPECT_EQ(yo.m_eTipoInfoEspecial, ComporBazooka::INFO_ESPECIAL);
  ComporLanzallamas l;
  ASSERT_EQ(l.Init(nullptr), 0);
  ASSERT_EQ(l.Liga(&yo), 0);
  yo.m_eTipoInfoEspecial = 0;
  Graba(l);
  EXPECT_EQ(yo.m_eTipoInfoEspecial, 0) << "the flame-thrower publishes on reading only";

  ComporBombilla luz;
  // The body is complete and only the step is wrong: 12 bytes of flags and turning speed, the step
  // 8, then 28 bytes and an empty name. The failure thus comes from the value and not from the
  // length.
  Bytes paso8 = B::Base().ceros(12).i32(8).ceros(28).str("").b;
  EXPECT_EQ(Carga(luz, paso8), 1) << "a blink step past 7";
  EXPECT_FALSE(luz.EstaActivo());

  // The flag, the position and the angle take 1 + 19 zeros, and a null sector follows. NADIE is
  // not in the table of units, so a body of full length still fails.
  Bytes a = B::Base().u8(0).ceros(19).i32(-1).i32(-1).str("NADIE").b;
  ComporAccesoEscala acc;
  EXPECT_EQ(Carga(acc, a), 1);
  EXPECT_FALSE(acc.EstaActivo());
}

// The place German soldiers cut a barbed wire from is not saved: a loaded wire takes handling
// point A again.
TEST_F(Objetos, ALoadedBarbedWireIsCutFromItsHandlingPointA) {
  ComporAlambrada a;
  // The two points differ in each coordinate, so the checks below tell A from B. The object has
  // had no Init, and the cutting place is not among the bytes, so the read itself must fill it.
  ASSERT_EQ(Carga(a, B::Base().i32(0).u8(0).u8(0).pos(1, 2, 3).pos(4, 5, 6).i32(0).i32(0).b), 0);
  EXPECT_EQ(a.m_Info.PosicionCortarParaAleman.vPos.x, 1.0f);
  EXPECT_EQ(a.m_Info.PosicionCortarParaAleman.vPos.y, 2.0f);
  EXPECT_EQ(a.m_Info.PosicionCortarParaAleman.vPos.z, 3.0f);
  // Detached by hand while its owner YO, to which the read attached it, still exists.
  a.Desliga();
}

}  // namespace

}  // namespace VELTA_UNICO
