/*
 * Saves animators and highlights into a byte vector and loads them back, whole, cut short or with
 * chosen bytes spoiled, expecting bad records to be refused with nothing left half built. An
 * EntornoAni holding the .ANI file that a record names must be alive before the load, which looks
 * the definition up by name. Fixed offsets count from the start of the record, but the highlight
 * is located from its end. Other tests cover the links between units, and the highlight on its own
 * from start to fade-out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/VisualSilueta.h"
#include "Juego/Animacion/AnimadoresSimples.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/EntornoAni.h"
#include "Juego/Animacion/Resaltado.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Unidades/Bicho.h"
#include "Support/CapturaLog.h"
#include "Utils/StreamGrabacarga.h"

namespace VELTA_UNICO {

namespace {

using test_ani::EntornoAni;

// Writes append and never touch the cursor, so a record just written can be read back from the
// same object. A read past the end returns 1 without copying or moving the cursor, which is how a
// cut record shows itself to the loader.
class StreamVector final : public CStreamGrabacarga {
 public:
  int32_t Lee(void* p, int32_t n) override {
    if (cursor + size_t(n) > datos.size()) return 1;
    std::memcpy(p, datos.data() + cursor, size_t(n));
    cursor += size_t(n);
    return 0;
  }
  int32_t Escribe(const void* p, int32_t n) override {
    const auto* b = static_cast<const uint8_t*>(p);
    datos.insert(datos.end(), b, b + n);
    return 0;
  }
  size_t DameRestantes() const override { return datos.size() - cursor; }
  std::vector<uint8_t> datos;
  size_t cursor = 0;
};

const char* kSecuencias = "[ .SEC QUIETO .USAR Parado .CICLICA 1 ] [ .SEC ANDAR .USAR Andar .CICLICA 1 ]";

std::vector<uint8_t> Graba(Animador& a) {
  StreamVector s;
  EXPECT_EQ(a.grabacarga(true, &s), 0);
  return s.datos;
}
// Feeds only the first n bytes, so the caller can cut the record at any place; n must not exceed
// the size of bytes.
int32_t Carga(Animador& a, const std::vector<uint8_t>& bytes, size_t n) {
  StreamVector s;
  s.datos.assign(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
  return a.grabacarga(false, &s);
}
// Copies with memcpy because the fields are not aligned: the first one read sits at offset 1. Four
// bytes must remain from o onwards.
int32_t I32(const std::vector<uint8_t>& b, size_t o) {
  int32_t i;
  std::memcpy(&i, &b[o], 4);
  return i;
}
float F32(const std::vector<uint8_t>& b, size_t o) {
  float f;
  std::memcpy(&f, &b[o], 4);
  return f;
}

// An animator of UNO.ANI (cylinder 5 x 20) walking, with overrides and a pulse highlight.
void Prepara(Animador& a) {
  // A failed ASSERT here leaves only this helper, and the calling test goes on.
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  ASSERT_EQ(a.PonSecuenciaDirecta(SEC_ANDAR, 3.0f, true), 0);
  a.FijaPosicionVisual(1.5f, 2.5f, 3.5f);
  a.FijaAnguloVisual(0x4000);
  a.m_iEscenario = 2;
  a.m_pResaltado = new CResaltado();
  a.m_pResaltado->Init(nullptr, 1, 6);
  a.m_pResaltado->SetColor(10, 20, 30);
  a.m_pResaltado->Inicia(CResaltado::MODO_PULSO, 7);
}

TEST(AnimadorGrabacarga, ElRegistroTieneLaDisposicionFijada) {
  EntornoAni e;
  e.Escribe("UNO.ANI", "", kSecuencias);
  Animador a;
  Prepara(a);
  const std::vector<uint8_t> b = Graba(a);
  // Offsets: null units are empty names (5 bytes), null sectors (-1, -1).
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(I32(b, 1), -1);  // null sector
  EXPECT_EQ(I32(b, 30), SEC_ANDAR);
  EXPECT_EQ(b[41], 1);
  EXPECT_EQ(F32(b, 42), 1.5f);
  EXPECT_EQ(F32(b, 50), 3.5f);
  EXPECT_EQ(b[54], 1);
  EXPECT_EQ(I32(b, 55), 0x4000);
  EXPECT_EQ(b[67], 1);  // visible
  EXPECT_EQ(b[69], 1);  // 3D
  EXPECT_EQ(I32(b, 111), 2);
  EXPECT_EQ(F32(b, 115), 16.0f);  // length of "Andar"
  EXPECT_EQ(I32(b, 153), 1);
  // The length counts the closing zero, 7 characters plus 1, and the comparison below takes 8
  // bytes for the same reason.
  EXPECT_EQ(I32(b, 157), 8);
  EXPECT_EQ(std::memcmp(&b[161], "UNO.ANI", 8), 0);
  EXPECT_EQ(I32(b, 192), 1);  // cylinder
  EXPECT_EQ(F32(b, 196), 5.0f);
  EXPECT_EQ(F32(b, 200), 20.0f);
  EXPECT_EQ(b[204], 1);  // the controller record starts initialised
  // Tail: aspect (5), highlight presence + 33, carrier and carried child (5 + 5: empty names).
  const size_t r = b.size() - 10 - 33;
  // Located from the end because the controller's record, which begins at 204, lies in between.
  // The highlight takes 33 bytes, one for its presence at r and 32 from r + 1, and the two empty
  // names take the last 10.
  EXPECT_EQ(I32(b, r - 4), 1);
  EXPECT_EQ(b[r], 1);
  EXPECT_EQ(I32(b, r + 1 + 4), CResaltado::MODO_PULSO);
  EXPECT_EQ(b[r + 1 + 9], 7);   // option
  EXPECT_EQ(b[r + 1 + 10], 10);  // red
  EXPECT_EQ(I32(b, r + 1 + 12), 30);
  EXPECT_EQ(I32(b, r + 1 + 24), 1);
  EXPECT_EQ(I32(b, r + 1 + 28), 6);
}

TEST(AnimadorGrabacarga, IdaYVueltaIdenticaYCortesRechazados) {
  EntornoAni e;
  e.Escribe("UNO.ANI", "", kSecuencias);
  AnimadorSimple a;
  Prepara(a);
  const std::vector<uint8_t> b = Graba(a);
  AnimadorSimple d;
  ASSERT_EQ(Carga(d, b, b.size()), 0);
  EXPECT_TRUE(d.m_bInicializado);
  EXPECT_EQ(d.GetSecuencia(), SEC_ANDAR);
  ASSERT_NE(d.GetCtrlAnim(), nullptr);
  EXPECT_EQ(d.GetCtrlAnim()->GetIndiceSecuencia(), 1);
  ASSERT_NE(d.m_pResaltado, nullptr);
  EXPECT_EQ(d.m_pResaltado->m_iModo, CResaltado::MODO_PULSO);
  // A second save must match byte for byte, which also covers the fields without a check above.
  EXPECT_EQ(Graba(d), b);
  test_support::LogCapture log;
  for (size_t n = 0; n < b.size(); ++n) {
    AnimadorSimple r;
    EXPECT_EQ(Carga(r, b, n), 1) << n;
    EXPECT_FALSE(r.m_bInicializado) << n;
    EXPECT_EQ(r.GetCtrlAnim(), nullptr) << n;
    EXPECT_EQ(r.m_pResaltado, nullptr) << n;
  }
  // An uninitialised animator is one zero byte.
  Animador vacio;
  EXPECT_EQ(Graba(vacio), std::vector<uint8_t>{0});
  EXPECT_EQ(Carga(vacio, {0}, 1), 0);
}

TEST(AnimadorGrabacarga, RegistrosImposiblesSeRechazan) {
  EntornoAni e;
  e.Escribe("UNO.ANI", "", kSecuencias);
  Animador a;
  Prepara(a);
  const std::vector<uint8_t> b = Graba(a);
  test_support::LogCapture log;
  struct Caso {
    size_t o;
    int32_t v;
    const char* texto;
  };
  const size_t r = b.size() - 10 - 33;
  // Each case overwrites four bytes of a good record. Length 4 keeps only "UNO.", whose last byte
  // is not zero. The captured log is shared by the cases, so each expected text has to be one that
  // the earlier cases do not write.
  const Caso casos[] = {
      {157, 0x7FFFFFFF, "no lo contiene"},  // name longer than the record
      {157, 4, "sin terminar"},             // name cut before its zero
      {r + 1 + 28, -1, "ranuras"},          // highlight slot
      {r + 1 + 4, 9, "modo 9"},             // highlight mode
  };
  for (const Caso& c : casos) {
    std::vector<uint8_t> x = b;
    std::memcpy(&x[c.o], &c.v, 4);
    Animador d;
    EXPECT_EQ(Carga(d, x, x.size()), 1) << c.texto;
    EXPECT_FALSE(d.m_bInicializado);
    EXPECT_TRUE(log.contains(c.texto)) << c.texto;
  }
  // A prism volume with a huge point count.
  std::vector<uint8_t> x = b;
  // Turns the cylinder into type 2 and puts the point count where the radius was, at 196.
  // 0x10000000 points are far more than the bytes of the record could hold.
  const int32_t prisma = 2, enorme = 0x10000000;
  std::memcpy(&x[192], &prisma, 4);
  std::memcpy(&x[196], &enorme, 4);
  Animador d;
  EXPECT_EQ(Carga(d, x, x.size()), 1);
  EXPECT_TRUE(log.contains("puntos en un registro"));
}

TEST(AnimadorGrabacarga, SinElAniLaCargaFallaYQuedaLiberado) {
  std::vector<uint8_t> b;
  {
    // This environment has to end before otro begins, so that the load runs where UNO.ANI was
    // never written. Only the bytes outlive it.
    EntornoAni e;
    e.Escribe("UNO.ANI", "", kSecuencias);
    Animador a;
    Prepara(a);
    b = Graba(a);
  }
  EntornoAni otro;
  test_support::LogCapture log;
  Animador d;
  EXPECT_EQ(Carga(d, b, b.size()), 1);
  EXPECT_FALSE(d.m_bInicializado);
  EXPECT_EQ(d.GetCtrlAnim(), nullptr);
  EXPECT_TRUE(log.contains("no se encuentra UNO.ANI"));
}

TEST(AnimadorGrabacarga, LosEnlacesQueCierranCiclosSeRechazan) {
  EntornoAni e;
  e.Escribe("UNO.ANI", "", kSecuencias);
  CBicho u1, u2;
  std::strcpy(u1.m_szToken, "U1");
  std::strcpy(u2.m_szToken, "U2");
  Animador a1, a2;
  u1.m_pAnimador = &a1;
  u2.m_pAnimador = &a2;
  a1.SetPropietario(&u1);
  a2.SetPropietario(&u2);
  test_support::LogCapture log;
  // A unit cannot hang from itself. U1 on U2 is accepted, and U2 on U1 would then close a loop, so
  // a2 gets no link. These two refusals account for the two warnings counted below.
  a1.EnganchaA(&u1);
  EXPECT_EQ(a1.m_pEnganchadoA, nullptr);
  a1.EnganchaA(&u2);
  a2.EnganchaA(&u1);
  EXPECT_EQ(a1.m_pEnganchadoA, &u2);
  EXPECT_EQ(a2.m_pEnganchadoA, nullptr);
  EXPECT_EQ(log.count("WAR: Animador"), 2);
  // Riding: U1 rides U2; U2 then riding U1 is refused.
  a1.EnganchaConAvance(&u1, &u2);
  // A ride is linked on both sides, in the rider's animator and in the carrier's, so ending it
  // from a1 has to clear the side held by a2 as well.
  EXPECT_EQ(a1.m_pPortador, &u2);
  EXPECT_EQ(a2.m_pHijoConAvance, &u1);
  a2.EnganchaConAvance(&u2, &u1);
  EXPECT_EQ(a2.m_pPortador, nullptr);
  a1.DesenganchaConAvance();
  EXPECT_EQ(a2.m_pHijoConAvance, nullptr);
  // The animators were declared after the units and are destroyed first; without this the units
  // would still point at them.
  u1.m_pAnimador = u2.m_pAnimador = nullptr;
}

// A highlight on an entity with 8 slots, slot 6 for the silhouette.
struct ConEntidad {
  ConEntidad() {
    e.Reset();
    e.SetNumVisuales(8);
    r.Init(&e, 1, 6);
  }
  // Declared before r, so the highlight is destroyed while its entity still exists.
  GEEntidadVisual e;
  CResaltado r;
};

TEST(Resaltado, ElPulsoParadoSeApagaSinPasarDe31) {
  ConEntidad c;
  c.r.Inicia(CResaltado::MODO_PULSO, 0);
  ASSERT_NE(c.r.GetVisual(), nullptr);
  for (int i = 0; i < 5; ++i) c.r.Actualiza();
  // Asking for no mode does not end the pulse at once: it goes on until it has faded. The limit of
  // 40 ticks keeps the loop from hanging if it never does.
  c.r.Inicia(CResaltado::MODO_NINGUNO, 0);
  int n = 0;
  while (c.r.m_iModo != CResaltado::MODO_NINGUNO && n < 40) {
    if (GEVisualSilueta* v = c.r.GetVisual()) {
      EXPECT_LE(v->m_iNivelAtenuacion, 31);
    }
    c.r.Actualiza();
    ++n;
  }
  EXPECT_LT(n, 40);
  EXPECT_EQ(c.e.GetVisual(6), nullptr);
  // The running mode again changes nothing, the option included.
  c.r.Inicia(CResaltado::MODO_FIJO, 1);
  c.r.Inicia(CResaltado::MODO_FIJO, 9);
  EXPECT_EQ(c.r.m_uOpcion, 1);
}

// A highlight saved while it was stopping comes back stopping: rebuilding its visual after the
// load does not start it again, and it dies out in the same ticks as the one that was saved.
TEST(Resaltado, UnoQueSeParabaSigueParandoseTrasCargar) {
  ConEntidad c;
  c.r.Inicia(CResaltado::MODO_PULSO, 0);
  for (int i = 0; i < 5; ++i) c.r.Actualiza();
  c.r.Inicia(CResaltado::MODO_NINGUNO, 0);
  c.r.Actualiza();
  StreamVector s;
  ASSERT_EQ(c.r.grabacarga(true, &s), 0);
  ConEntidad d;
  ASSERT_EQ(d.r.grabacarga(false, &s), 0);
  // The order is load, then entity, then visual, because the visual goes into a slot of the
  // entity. CreaVisual returns 1 here and 2 when the slot lies outside the entity.
  d.r.Asocia(&d.e, 1, 6);
  ASSERT_EQ(d.r.CreaVisual(), 1);
  EXPECT_TRUE(d.r.m_bParando);
  int nGrabado = 0, nCargado = 0;
  while (c.r.m_iModo != CResaltado::MODO_NINGUNO && nGrabado < 40) c.r.Actualiza(), ++nGrabado;
  while (d.r.m_iModo != CResaltado::MODO_NINGUNO && nCargado < 40) d.r.Actualiza(), ++nCargado;
  EXPECT_EQ(nCargado, nGrabado);
  EXPECT_LT(nCargado, 40);
}

TEST(Resaltado, ElAnilloAcabaPasadoElLimite) {
  ConEntidad c;
  c.r.Inicia(CResaltado::MODO_ANILLO, 0);
  ASSERT_NE(c.r.GetVisual(), nullptr);
  c.r.GetVisual()->m_iMasAlta = 40;
  int ultimo = 0;
  while (c.r.m_iModo == CResaltado::MODO_ANILLO) {
    // Taken before the tick, because the mode may have ended after it. The final 76 means that the
    // last tick began with the ring at 72.
    ultimo = c.r.m_iAnillo + 4;
    c.r.Actualiza();
  }
  EXPECT_EQ(ultimo, 76);
  EXPECT_EQ(c.e.GetVisual(6), nullptr);
  // A slot outside the entity makes nothing.
  test_support::LogCapture log;
  c.r.Asocia(&c.e, 1, 8);
  c.r.Inicia(CResaltado::MODO_FIJO, 0);
  EXPECT_EQ(c.r.CreaVisual(), 2);
}

}  // namespace

namespace {

// The fuzz seeds written by tools/fixtures/make_registros.py from the layout, read by the game.
TEST(AnimadorGrabacarga, LasSemillasEscritasAparteSeLeen) {
  EntornoAni e;
  e.dir.write("DATA/ANIMS/COMANDO.ANI", test_ani::LeeFichero(std::string(VELTA_RUN_DIR) + "/DATA/ANIMS/COMANDO.ANI"));
  const std::string dir = std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_animador/";
  test_support::LogCapture log;
  struct Caso {
    const char* nombre;
    int32_t resultado;
  };
  const Caso casos[] = {{"entero", 0},         {"sin_resaltado_prisma", 0}, {"sin_iniciar", 0},
                        {"ranura_mala", 1},    {"puntos_enormes", 1},       {"nombre_sin_fin", 1},
                        {"nombre_largo", 1},   {"ani_ausente", 1}};
  for (const Caso& c : casos) {
    const std::string s = test_ani::LeeFichero(dir + c.nombre + ".bin");
    // A record of no bytes is refused as well, so without this check an empty seed would pass as
    // one of the expected refusals.
    ASSERT_FALSE(s.empty()) << c.nombre;
    StreamVector st;
    st.datos.assign(s.begin(), s.end());
    AnimadorSimple a;
    EXPECT_EQ(a.grabacarga(false, &st), c.resultado) << c.nombre;
    if (c.resultado == 0) {
      EXPECT_EQ(st.DameRestantes(), 0u) << c.nombre;
      if (a.m_bInicializado) {
        EXPECT_EQ(Graba(a), std::vector<uint8_t>(s.begin(), s.end())) << c.nombre;
      }
    } else {
      EXPECT_FALSE(a.m_bInicializado) << c.nombre;
    }
  }
  // Checks chosen fields by value, since a round trip alone would still pass if the writer and the
  // reader shared the same mistake.
  AnimadorSimple a;
  StreamVector st;
  const std::string s = test_ani::LeeFichero(dir + "entero.bin");
  st.datos.assign(s.begin(), s.end());
  ASSERT_EQ(a.grabacarga(false, &st), 0);
  EXPECT_EQ(a.m_Volumen.fAltura, 20.0f);
  ASSERT_NE(a.m_pResaltado, nullptr);
  EXPECT_EQ(a.m_pResaltado->m_iRanuraResaltado, 6);
  ASSERT_NE(a.GetCtrlAnim(), nullptr);
  EXPECT_EQ(a.GetCtrlAnim()->GetIndiceSecuencia(), 1);
}

}  // namespace

}  // namespace VELTA_UNICO
