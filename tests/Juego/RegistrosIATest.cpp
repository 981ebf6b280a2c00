// What the AI shares through the world: reaction groups and smell trails.
#include <gtest/gtest.h>

#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Rastros.h"
#include "Juego/Mundo/Reacciones.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Mundo/BytesRegistro.h"
#include "Mundo/MundoDeUnCuadrado.h"
#include "MundoPrueba.h"
#include "PruebaSectores.h"
#include "Unidades/StreamMemoria.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Mundo/VolumenColision.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

TEST(Reacciones, OnlyTheNearestReactAndFreedGroupsAreReused) {
  auto mapas = CargaTexto(Cuadrado(0, 0, 500, 0));
  CSector* s = mapas->GetMapa(0)->m_pSectores1;
  BichoPrueba b[5];
  CGestorReacciones g;
  ASSERT_EQ(g.Init(), 0);
  TReaccion disparo;
  // Kind, tick and key decide whether two registrations share a group; the cases further down
  // change them one at a time.
  disparo.m_iTipo = 1;
  disparo.m_uTick = 40;
  disparo.m_iClave = 7;
  disparo.m_Pos = {{0, 0, 0}, s};
  CGestorReacciones::TRegistro r[5];
  for (int i = 0; i < 5; ++i) {
    // Distances 50, 10, 40, 20, 30.
    const float d[5] = {50, 10, 40, 20, 30};
    b[i].m_Pos = {{d[i], 0, 0}, s};
    // The last argument is how many units of the group may react: 3 of these 5.
    r[i] = g.Registra(&b[i], 0, disparo, 3);
    EXPECT_EQ(r[i].iGrupo, 0);
  }
  // Registering decides nothing: the state stays undecided until Run has compared the distances.
  EXPECT_EQ(g.Estado(0, r[0].iSlot, nullptr), CGestorReacciones::ESTADO_SIN_DECIDIR);
  g.Run();
  const uint32_t R = CGestorReacciones::ESTADO_REACCIONA, E = CGestorReacciones::ESTADO_ESPERA;
  // In order of distance the units are 1 (10), 3 (20), 4 (30), 2 (40) and 0 (50). The first three
  // react and the other two wait.
  uint32_t esperados[5] = {E, R, E, R, R};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g.Estado(r[i].iGrupo, r[i].iSlot, nullptr), esperados[i]) << i;
  // Removing the nearest unit frees one of the three places. The next Run gives it to unit 2 at
  // 40, while unit 0 at 50 goes on waiting.
  g.Retira(r[1].iGrupo, r[1].iSlot);
  g.Run();
  EXPECT_EQ(g.Estado(r[2].iGrupo, r[2].iSlot, nullptr), R) << "the next nearest reacts";
  EXPECT_EQ(g.Estado(r[0].iGrupo, r[0].iSlot, nullptr), E);
  // The same shot heard later, or another key, forms a new group.
  TReaccion tarde = disparo;
  tarde.m_uTick = 41;
  EXPECT_EQ(g.Registra(&b[0], 0, tarde, 3).iGrupo, 1);
  TReaccion otraClave = disparo;
  // The tick is again 40, so the key alone separates this event from the first group.
  otraClave.m_iClave = 8;
  EXPECT_EQ(g.Registra(&b[0], 0, otraClave, 3).iGrupo, 2);
  // Kind 30 ignores the key.
  TReaccion k30 = disparo;
  k30.m_iTipo = 30;
  const auto r30 = g.Registra(&b[0], 0, k30, 1);
  // Changed after the first registration: another key would open a new group for kind 1, but here
  // the second unit joins the same one.
  k30.m_iClave = 99;
  EXPECT_EQ(g.Registra(&b[1], 0, k30, 1).iGrupo, r30.iGrupo);
  // A group whose last soldier leaves is reused by the next event.
  g.Retira(1, 0);
  // Group 1 held a single unit, in slot 0, and is empty now. Its number is handed out again
  // instead of a fourth index being added.
  TReaccion nuevo = disparo;
  nuevo.m_uTick = 90;
  const auto rn = g.Registra(&b[3], 0, nuevo, 3);
  EXPECT_EQ(rn.iGrupo, 1);
  TReaccion copia;
  // The optional last argument receives the group's stored event. Tick 90 shows that the reused
  // group took over the new event and kept nothing of the old one's 41.
  g.Estado(rn.iGrupo, rn.iSlot, &copia);
  EXPECT_EQ(copia.m_uTick, 90u);
  // A unit leaving the world leaves its slots.
  g.QuitaBicho(&b[0]);
  // Unit 0 was still in the groups of the first shot, of the other key and of kind 30, so every
  // group is searched, not just one.
  for (const auto& grupo : g.m_aGrupos)
    for (const TSlotReaccion& slot : grupo->m_aUnidades) EXPECT_NE(slot.pBicho, &b[0]);
}

TEST(Rastros, LiveForTheirTicksAndAreFoundByToken) {
  CMundo w;
  test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &w};
  // The generator must be in place before a trail is made, since each new trail takes its token
  // from it.
  w.m_pGeneradorTokens = new CRegistroTokens;
  w.m_pGeneradorTokens->Init();
  CRastros& r = w.m_Rastros;
  r.Init();
  BichoPrueba b;
  const int32_t olor[2] = {3, 4};
  // The last argument is the life in ticks: 2 for this trail, then 0, then the eternal value.
  ASSERT_TRUE(r.Crea(&b, {1, 2, 3}, nullptr, olor, 2));
  ASSERT_TRUE(r.Crea(nullptr, {1, 2, 3}, nullptr, olor, 0));
  ASSERT_TRUE(r.Crea(nullptr, {1, 2, 3}, nullptr, olor, CRastro::VIDA_ETERNA));
  EXPECT_FALSE(r.CreaDeBicho(&b, 5)) << "no motor";
  // New trails join the live list here and age in the same tick: life 2 is already 1 afterwards,
  // and the trail made with life 0 is dropped.
  r.Run();
  EXPECT_EQ(r.m_lVivos.Num(), 2) << "life 0 never becomes live";
  EXPECT_EQ(r.m_lNuevos.Num(), 0);
  CRastro* p = r.m_lVivos.Primero()->m_Elemento;
  EXPECT_EQ(p->m_iVida, 1);
  EXPECT_EQ(p->m_aiOlor[1], 4);
  EXPECT_STREQ(p->m_szToken, "RASTRO00000");
  // The lookup ignores upper and lower case.
  EXPECT_EQ(r.Busca("rastro00000"), p);
  // A unit that leaves is cut from its trail, but the trail itself lives on.
  r.QuitaBicho(&b);
  EXPECT_EQ(p->m_pBicho, nullptr);
  r.Run();  // ages to 0
  EXPECT_EQ(r.m_lVivos.Num(), 2);
  r.Run();  // deleted in the tick after its last ageing
  EXPECT_EQ(r.m_lVivos.Num(), 1);
  // Ten more ticks would have ended any counted life; the eternal one is not counted down.
  for (int i = 0; i < 10; ++i) r.Run();
  EXPECT_EQ(r.m_lVivos.Num(), 1) << "an eternal trail stays";
  r.Fin();
  EXPECT_EQ(r.m_lVivos.Num(), 0);
}

// The saved block: the live trails, then the new ones, each as its 60 bytes, sector and unit; a
// loaded block saves to the same bytes, and broken blocks are refused leaving both lists empty.
struct RastrosGuardados : ::testing::Test, MundoDeUnCuadrado {
  void SetUp() override {
    ASSERT_TRUE(pSector);
    w.m_pGeneradorTokens = new CRegistroTokens;
    w.m_pGeneradorTokens->Init();
    w.m_Rastros.Init();
    const int32_t olor[2] = {3, 4};
    ASSERT_TRUE(w.m_Rastros.Crea(nullptr, {10, 20, 0}, pSector, olor, 5));
    // This trail is made before the tick and the next one after it, which leaves one in the live
    // list and one in the list of new trails, so a save covers both.
    w.m_Rastros.Run();  // live, life 4
    ASSERT_TRUE(w.m_Rastros.Crea(nullptr, {30, 40, 0}, nullptr, olor, CRastro::VIDA_ETERNA));
  }
  std::vector<uint8_t> Graba(CRastros& r) {
    StreamMemoria s;
    // GrabaCarga answers false on success and true on failure; its first argument selects saving.
    EXPECT_FALSE(r.GrabaCarga(true, &s));
    return s.datos;
  }
};

TEST_F(RastrosGuardados, TheBlockHasItsFieldsInOrderAndComesBackTheSame) {
  ::Bytes b;
  // After the list's own count comes the fixed part of the trail: 1 active byte, 35 of token, 4 of
  // life, 8 of smells and 12 of position, 60 in all.
  b.u32(1).u8(1).nombre("RASTRO00000", 35).i32(4).i32(3).i32(4).f32(10).f32(20).f32(0);
  b.u32(referencias.NumeroSector(pSector)).u32(0).str("");
  // The second list starts with its own count. Life -1 is how an eternal trail is stored.
  b.u32(1).u8(1).nombre("RASTRO00001", 35).i32(-1).i32(3).i32(4).f32(30).f32(40).f32(0);
  // A trail without a sector stores 0xFFFFFFFF in both numbers, so it cannot be confused with
  // sector 0.
  b.u32(0xFFFFFFFF).u32(0xFFFFFFFF).str("");
  const std::vector<uint8_t> bytes = Graba(w.m_Rastros);
  EXPECT_EQ(bytes, b.d);
  CRastros r;
  StreamMemoria s;
  s.datos = bytes;
  ASSERT_FALSE(r.GrabaCarga(false, &s));
  EXPECT_EQ(s.DameRestantes(), 0u);
  ASSERT_EQ(r.m_lVivos.Num(), 1);
  ASSERT_EQ(r.m_lNuevos.Num(), 1);
  EXPECT_EQ(r.m_lVivos.Primero()->m_Elemento->m_pSector, pSector);
  EXPECT_EQ(r.Busca("rastro00000"), r.m_lVivos.Primero()->m_Elemento);
  EXPECT_EQ(Graba(r), bytes);
  // Saved with life 4, the first trail reaches 0 in the fourth tick and is still listed; the fifth
  // tick removes it.
  for (int t = 0; t < 4; ++t) r.Run();
  EXPECT_EQ(r.m_lVivos.Num(), 2) << "the first ages to 0 on its fourth tick; the eternal one joins";
  r.Run();
  EXPECT_EQ(r.m_lVivos.Num(), 1);
}

TEST_F(RastrosGuardados, BrokenBlocksAreRefusedAndLeaveNoTrails) {
  const std::vector<uint8_t> bytes = Graba(w.m_Rastros);
  // Skips the 4-byte count. Offsets inside the first trail follow from here: active byte at 0,
  // token at 1, life at 36, sector number at 60.
  constexpr size_t kPrimero = 4;
  struct Caso {
    const char* szNombre;
    size_t uOffset, uAncho;
    uint32_t uValor;
  };
  const Caso casos[] = {
      {"cuenta enorme", 0, 4, 0x7FFFFFFF},
      {"activo 2", kPrimero, 1, 2},
      {"token sin final", kPrimero + 1 + 34, 1, 'X'},
      {"vida -2", kPrimero + 36, 4, 0xFFFFFFFE},
      {"sector que no existe", kPrimero + 60, 4, 999},
  };
  for (const Caso& c : casos) {
    std::vector<uint8_t> roto = bytes;
    // Writes the value lowest byte first, as the format does: 999 becomes E7 03 00 00.
    for (size_t k = 0; k < c.uAncho; ++k) roto[c.uOffset + k] = uint8_t(c.uValor >> (8 * k));
    // Changing the last token byte alone would leave earlier zeros that still end the text, so all
    // 35 bytes are filled.
    if (std::string(c.szNombre) == "token sin final")
      for (size_t k = 0; k < 35; ++k) roto[kPrimero + 1 + k] = 'X';
    StreamMemoria s;
    s.datos = roto;
    CRastros r;
    test_support::LogCapture log;
    EXPECT_TRUE(r.GrabaCarga(false, &s)) << c.szNombre;
    EXPECT_EQ(r.m_lVivos.Num() + r.m_lNuevos.Num(), 0) << c.szNombre;
    EXPECT_TRUE(log.contains("ERR: ")) << c.szNombre << "\n" << log.text;
  }
  // Cuts the block at every length from 0 to one byte short, so that each field and both counts
  // are hit by the end of the stream.
  for (size_t n = 0; n < bytes.size(); ++n) {
    StreamMemoria s;
    s.datos.assign(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
    CRastros r;
    EXPECT_TRUE(r.GrabaCarga(false, &s)) << n;
    EXPECT_EQ(r.m_lVivos.Num() + r.m_lNuevos.Num(), 0) << n;
  }
}

}  // namespace

// ---- Position next to a unit ----

namespace {

// The searches are plain functions without a context, so they leave their arguments here. The
// values stay until the next search runs.
struct Llamada {
  static inline float fDistancia = 0;
  static inline uint32_t aAngulo = 0;
  static inline int iTipo = -1;
};

// Each K is a function of its own, which lets a test tell from iTipo which slot was called. Kind 5
// answers false although it also writes a position.
template <int K>
bool Busca(IBicho*, IBicho*, float fDistancia, uint32_t aAngulo, TVector3* pPos, CSector**) {
  Llamada::fDistancia = fDistancia;
  Llamada::aAngulo = aAngulo;
  Llamada::iTipo = K;
  *pPos = {1, 2, 3};
  return K != 5;
}

TEST(PosJuntoABicho, DistanceIsBothRadiiAndAHalfAndKindsPickTheirSearch) {
  // The whole table is emptied for this test, so just the three slots set below have a search.
  test_support::ScopedValue<TServiciosPosJunto> s{g_ServiciosPosJunto, TServiciosPosJunto{}};
  g_ServiciosPosJunto.afnBusca[0] = Busca<0>;
  g_ServiciosPosJunto.afnBusca[4] = Busca<4>;
  g_ServiciosPosJunto.afnBusca[5] = Busca<5>;
  Cilindro c;
  c.Init(20, 8);
  Poligono p;
  CPoligono2D contorno;
  contorno.SetNumPuntos(4);
  // All four corners lie at distance 5 from the centre (sides 3 and 4), which gives the polygon
  // its radius of 5.
  contorno[0] = {-3, -4};
  contorno[1] = {-3, 4};
  contorno[2] = {3, 4};
  contorno[3] = {3, -4};
  p.InitDePuntos(20, contorno);
  BichoPrueba actor, otro, sinVolumen;
  actor.m_pVolColision = &c;
  actor.m_aAngulo = 1234;
  otro.m_pVolColision = &p;
  TVector3 pos{};
  CSector* s2 = nullptr;
  EXPECT_TRUE(BuscaPosJuntoABicho(&actor, &otro, &pos, &s2, 0));
  // Cylinder radius 8, polygon radius 5 and the gap of 0.5 make 13.5.
  EXPECT_FLOAT_EQ(Llamada::fDistancia, 8.0f + 5.0f + 0.5f);
  // The actor faces 1234, but kind 0 is given angle 0.
  EXPECT_EQ(Llamada::aAngulo, 0u);
  EXPECT_TRUE(BuscaPosJuntoABicho(&actor, &otro, &pos, &s2, 4));
  EXPECT_EQ(Llamada::aAngulo, 1234u) << "kind 4 passes the facing";
  EXPECT_FALSE(BuscaPosJuntoABicho(&actor, &otro, &pos, &s2, 5)) << "the search's answer";
  EXPECT_FALSE(BuscaPosJuntoABicho(&actor, &otro, &pos, &s2, 6));
  EXPECT_FALSE(BuscaPosJuntoABicho(&actor, &sinVolumen, &pos, &s2, 0));
  EXPECT_FALSE(BuscaPosJuntoABicho(&actor, nullptr, &pos, &s2, 0));
  // The volumes are locals that the units do not own; the pointers are cleared before the units
  // are destroyed.
  otro.m_pVolColision = nullptr;
  actor.m_pVolColision = nullptr;
}

}  // namespace

}  // namespace VELTA_UNICO
