// The allies' global vision groups in the world's saved section ("VCHC"): the empty block, a group
// with a member and a shared target written field by field, a load that makes the groups and
// targets anew (members that no unit publishes left out), and broken blocks refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/Armas/VistaGlobal.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/RepartoObjetivos.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Exercises GrabaCargaVistaGlobal in both directions against the single global g_RepartoObjetivos.
// Llena fills that global, Graba saves it to bytes, and Lee feeds bytes back through the same
// function. Escritor builds the expected bytes by hand, so the layout is checked independently of
// the saving code. As the state is global, tests call Vacia before a load whose resulting groups
// they inspect.
struct VistaGlobal : ::testing::Test {
  CBicho aliado, enemigo;
  TablaBichos tabla;
  // Holds tabla by reference, so it must be declared after it: members are built in this order and
  // destroyed in reverse.
  ScopedMundoGrabacarga publicado{tabla};
  TSolicitudReparto solicitud;

  void SetUp() override {
    aliado.SetToken("ALIADO");
    enemigo.SetToken("ENEMIGO");
    tabla.Anota(&aliado);
    tabla.Anota(&enemigo);
    Vacia();
  }
  // Runs before the fixture's members are destroyed, so the global groups are gone before
  // solicitud and the two CBicho objects they were given.
  void TearDown() override { Vacia(); }
  static void Vacia() {
    g_RepartoObjetivos.Libera();
    g_RepartoObjetivos.m_aGrupos.clear();
  }
  // Group 7 with the ally as member, reporting the enemy at (1, 2, 3); group 9 empty.
  void Llena() {
    RepartoObjetivos& r = g_RepartoObjetivos;
    r.Init();
    solicitud.m_uClave = 7;
    solicitud.m_pBicho = &aliado;
    ASSERT_TRUE(r.MeteSolicitud(7, &solicitud));
    ASSERT_TRUE(r.Reporta(7, TTarget(&enemigo, {{1, 2, 3}, nullptr}), &solicitud));
    // Group 7 comes into being through MeteSolicitud, before this one. The byte comparison and
    // iGrupo9 both rely on 9 being saved last.
    ASSERT_TRUE(r.CreaGrupo(9));
  }
};

std::vector<uint8_t> Graba() {
  StreamMemoria s;
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(GrabaCargaVistaGlobal(true, &s), 0);
  return s.datos;
}

// Hands back the load's own status, 0 for accepted and 1 for refused, so that tests can expect
// either.
int32_t Lee(const std::vector<uint8_t>& bytes) {
  StreamMemoria s;
  s.datos = bytes;
  return GrabaCargaVistaGlobal(false, &s);
}

struct Escritor {
  std::vector<uint8_t> b;
  void u8(uint32_t v) { b.push_back(uint8_t(v)); }
  void u32(uint32_t v) {
    // Least significant byte first: 7 becomes 7, 0, 0, 0.
    for (int k = 0; k < 4; ++k) u8(v >> (8 * k));
  }
  void tag(const char* sz) { b.insert(b.end(), sz, sz + 4); }
  void token(const std::string& s) {
    // The length counts the closing zero, so "ALIADO" is written as 7 and takes 4 + 7 bytes.
    u32(uint32_t(s.size() + 1));
    b.insert(b.end(), s.begin(), s.end());
    u8(0);
  }
  void posicion(float x, float y, float z) {
    for (float f : {x, y, z}) {
      uint32_t u;
      // Copies the float's bits without converting the value: 1.0f goes out as 0x3F800000.
      std::memcpy(&u, &f, 4);
      u32(u);
    }
    u32(0xFFFFFFFF), u32(0xFFFFFFFF);
  }
};

TEST_F(VistaGlobal, SinGruposSonTreceBytes) {
  std::vector<uint8_t> esperado = {'V', 'C', 'H', 'C', 0, 0, 0, 0, 0, 'V', 'C', 'H', 'C'};
  EXPECT_EQ(Graba(), esperado);
  g_RepartoObjetivos.Init();
  // Byte 4, just after the tag, is the active state; Init alone turns it from 0 to 1 and adds no
  // groups.
  esperado[4] = 1;
  EXPECT_EQ(Graba(), esperado);
  Vacia();
  EXPECT_EQ(Lee(esperado), 0);
  EXPECT_TRUE(g_RepartoObjetivos.EstaActivo());
  EXPECT_TRUE(g_RepartoObjetivos.m_aGrupos.empty());
}

TEST_F(VistaGlobal, LosGruposSeEscribenCampoACampoYVuelvenNuevos) {
  Llena();
  const std::vector<uint8_t> bytes = Graba();
  Escritor w;
  w.tag("VCHC"), w.u8(1), w.u32(2);
  w.u32(7), w.u32(1), w.token("ALIADO");  // key, members
  w.u32(1);                                // targets
  w.token("ENEMIGO"), w.posicion(1, 2, 3), w.u32(0), w.posicion(0, 0, 0), w.posicion(0, 0, 0), w.u8(0);
  w.u32(1), w.token("ALIADO");             // seen by
  w.u32(0);                                // sent to it
  w.u32(TObjetivoReparto::FL_REPORTADO);
  w.u32(9), w.u32(0), w.u32(0);
  w.tag("VCHC");
  ASSERT_EQ(bytes, w.b);

  Vacia();
  ASSERT_EQ(Lee(bytes), 0);
  RepartoObjetivos& r = g_RepartoObjetivos;
  ASSERT_EQ(r.m_aGrupos.size(), 2u);
  const TGrupoReparto& g = *r.m_aGrupos[0];
  EXPECT_EQ(g.m_uClave, 7u);
  EXPECT_TRUE(g.m_aSolicitudes.empty()) << "no unit publishes a global-vision record yet";
  ASSERT_EQ(g.m_aObjetivos.size(), 1u);
  const TObjetivoReparto& o = *g.m_aObjetivos[0];
  // The token "ENEMIGO" is turned back into a pointer through tabla, where SetUp entered the
  // object, so the very same address is expected.
  EXPECT_EQ(o.m_Objetivo.m_pBicho, &enemigo);
  EXPECT_EQ(o.m_Objetivo.m_PosBicho.vPos.z, 3.0f);
  EXPECT_TRUE(o.m_aReportan.empty());
  EXPECT_EQ(o.m_uFlags, TObjetivoReparto::FL_REPORTADO);
  EXPECT_EQ(r.m_aGrupos[1]->m_uClave, 9u);
  // Saved again: the same groups without the members that did not come back.
  const std::vector<uint8_t> otra = Graba();
  Vacia();
  ASSERT_EQ(Lee(otra), 0);
  EXPECT_EQ(Graba(), otra);
  // "ALIADO" was written twice, as member and under seen by. Both entries are gone, while their
  // counts remain as zeros.
  EXPECT_EQ(otra.size(), bytes.size() - 2 * (4 + 7));
}

TEST_F(VistaGlobal, BloquesRotosSeRechazan) {
  Llena();
  const std::vector<uint8_t> bytes = Graba();
  // An empty group is a key and two zero counts, 12 bytes, followed by the 4-byte closing tag.
  const size_t iGrupo9 = bytes.size() - 4 - 12;
  struct Caso {
    const char* szNombre;
    size_t i;
    uint32_t u;
    const char* szLog;
  };
  // Offsets follow the layout: tag 0 to 3, active byte 4, group count at 5, first key at 9, its
  // member count at 13.
  const Caso casos[] = {
      {"grupos enormes", 5, 0x7FFFFFFF, "cuenta mas alla de los bytes que quedan"},
      {"miembros negativos", 13, 0xFFFFFFFF, "cuenta mas alla de los bytes que quedan"},
      {"clave repetida", iGrupo9, 7, "clave de grupo repetida"},
      {"etiqueta final", bytes.size() - 4, 0, "sin su etiqueta final"},
  };
  for (const Caso& k : casos) {
    std::vector<uint8_t> roto = bytes;
    for (int b = 0; b < 4; ++b) roto[k.i + size_t(b)] = uint8_t(k.u >> (8 * b));
    test_support::LogCapture log;
    EXPECT_EQ(Lee(roto), 1) << k.szNombre;
    EXPECT_TRUE(log.contains(k.szLog)) << k.szNombre << "\n" << log.text;
  }
  // Two groups follow the active byte here, and 0 is refused just as 2 is; with no groups, 0 is
  // what a save writes.
  for (uint8_t bActivo : {uint8_t{0}, uint8_t{2}}) {
    std::vector<uint8_t> roto = bytes;
    roto[4] = bActivo;
    EXPECT_EQ(Lee(roto), 1) << int(bActivo);
  }
  // The leading tag is not compared.
  std::vector<uint8_t> otra = bytes;
  otra[0] = 'X';
  EXPECT_EQ(Lee(otra), 0);
  // Cuts the block at every length short of the whole, so each field's read must notice the end of
  // the bytes.
  for (size_t n = 0; n < bytes.size(); ++n) {
    test_support::LogCapture log;
    EXPECT_EQ(Lee({bytes.begin(), bytes.begin() + std::ptrdiff_t(n)}), 1) << n;
    EXPECT_TRUE(log.contains("ERR: Seccion MUND: VCHC") || log.contains("ERR:")) << n << "\n" << log.text;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
