// The model filters of vehicles, boat, shark and spotlight: the bones each controller claims,
// the poses it writes (against numpy values in tests/fixtures/filtros/poses.txt, written by
// tools/fixtures/make_filtros.py), the jeep's one wheel map, ignored wheel indices, texture
// scroll, debug entries and the saved records, which come back byte-identical.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "Base/DebugTraceList.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/EstadoModelo3D.h"
#include "Juego/Animacion/FiltroRuedas.h"
#include "Juego/Animacion/FiltroSDK.h"
#include "Juego/Animacion/FiltroTanque.h"
#include "Juego/Animacion/FiltrosMenores.h"
#include "Juego/Unidades/StreamMemoria.h"

namespace VELTA_UNICO {

namespace {

// Degrees to the 32-bit angle in which a full turn is 2^32; the factor is 2^32 / 360. The cast
// truncates, so 30 degrees gives 357913941. The argument has to stay from -180 up to but not
// including 180, as 180 itself does not fit in int32_t.
constexpr int32_t Grados(double g) { return int32_t(g * 11930464.711111111); }

// The rotation in the order x, y, z, w and the offset, both local to the parent bone.
struct Esperado {
  float q[4], v[3];
};

// Each line holds a name and seven numbers. A line with fewer leaves the stream failed and is
// dropped, and a missing file gives an empty map; the caller's check on the number of poses
// catches both.
std::map<std::string, Esperado> LeePoses() {
  std::map<std::string, Esperado> m;
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/filtros/poses.txt");
  std::string linea;
  while (std::getline(in, linea)) {
    std::istringstream s(linea);
    std::string nombre;
    Esperado e{};
    s >> nombre >> e.q[0] >> e.q[1] >> e.q[2] >> e.q[3] >> e.v[0] >> e.v[1] >> e.v[2];
    if (s) m[nombre] = e;
  }
  return m;
}

// One bone posed by a controller: the track's pose is identity with offset (0.5, -0.5, 9).
TPoseHueso Posa(GEControladorHuesos& c, uint32_t b, const GEHueso& registro = GEHueso{},
                const TPoseHueso* padre = nullptr) {
  // The three offsets differ from each other and from 0, so a test can tell a component the
  // controller wrote from one it left as the track had it.
  TPoseHueso pose;
  pose.m_vLocal[0] = 0.5f, pose.m_vLocal[1] = -0.5f, pose.m_vLocal[2] = 9.0f;
  static const GEHueso kPadre{};
  // Calcula is called without asking Controla first, so a test can also look at the pose of a bone
  // the controller does not claim. The parent's record goes in only together with a parent pose; a
  // root bone gets null for both.
  c.Calcula(b, pose, padre, padre ? &kPadre : nullptr, registro);
  return pose;
}

// EXPECT and not ASSERT, because a gtest ASSERT can only be used in a function that returns void.
template <class F>
std::vector<uint8_t> Graba(F& f) {
  StreamMemoria s;
  EXPECT_EQ(f.grabacarga(true, &s), 0);
  return s.datos;
}

// Reading has to end exactly at the last byte: a loader that took fewer bytes than were written
// would shift whatever follows in a real saved game. A failed ASSERT leaves this function, not the
// test that called it.
template <class F>
void Carga(F& f, const std::vector<uint8_t>& d) {
  StreamMemoria s;
  s.datos = d;
  ASSERT_EQ(f.grabacarga(false, &s), 0);
  EXPECT_EQ(s.cursor, d.size());
}

// The filters' keys, as a definition would have given them.
void PonClaves(CFiltroAnimadorWillis& f) {
  // Distinct keys from 10 up, so a key that lands on the wrong part is visible. They are the
  // filter's copy; the controller gets them when the record is loaded.
  for (int32_t k = 0; k < CFiltroAnimadorWillis::NUM_CLAVES; ++k) f.m_aClaves[k] = 10 + k;
}

TEST(FiltrosVehiculo, PosesSegunNumpy) {
  const std::map<std::string, Esperado> esperadas = LeePoses();
  // The fixture and the table below both hold 19 names and each fixture name must be found in the
  // table, so no case can be left out unnoticed.
  ASSERT_EQ(esperadas.size(), 19u);
  // Each case builds its filter with keys 0.. through a load of its own record, then poses one bone.
  const std::map<std::string, std::function<TPoseHueso()>> casos = {
      {"willis_cuerpo",
       [] {
         CFiltroAnimadorWillis f;
         f.Init(nullptr);
         // The key goes straight into the controller because the pose is asked of the controller.
         // Init has to come first, as it creates it.
         f.m_pControlador->m_iClaveCuerpo = 0;
         f.SetSuspension(Grados(30), Grados(-10));
         f.SetElevacion(0.25f);
         return Posa(*f.m_pControlador, 0);
       }},
      {"willis_rueda_fl",
       [] {
         CFiltroAnimadorWillis f;
         f.Init(nullptr);
         f.m_pControlador->m_aClavesRuedas[3] = 7;
         f.SetGiroRuedas(0, Grados(60), 0, 0);
         f.SetDireccion(Grados(20));
         // The values 5 belong to wheels whose flag is false. If a height were stored under the
         // wrong wheel, the offset would be 5 and not 0.1.
         f.SetAlturaRuedas(false, true, false, false, 5, 0.1f, 5, 5);
         TPoseHueso padre;
         // The parent is turned, so the expected local rotation includes the part that cancels
         // that turn.
         padre.m_qMundo = GEControladorHuesos::Rz(0.3f);
         return Posa(*f.m_pControlador, 7, GEHueso{}, &padre);
       }},
      {"willis_pivote",
       [] {
         CFiltroAnimadorWillis f;
         f.Init(nullptr);
         f.m_pControlador->m_aClavesRuedas[1] = 4;
         // The third argument is the back right wheel, which is wheel 1 in the controller; hence
         // the key set at index 1.
         f.SetGiroRuedas(0, 0, Grados(10), 0);
         const TVector3 p{1, 2, 0};
         f.SetPivote(&p);
         f.SetAnguloPivote(Grados(25));
         // The bone's own position matters here: a turn about the pivot (1, 2) moves the bone by
         // an amount that depends on how far it lies from it.
         GEHueso h;
         h.x = 3, h.y = -1, h.z = 0.5f;
         TPoseHueso pose = Posa(*f.m_pControlador, 4, h);
         return pose;
       }},
      {"tanque_cuerpo",
       [] {
         CFiltroAnimadorPanzer3 f;
         f.Init(nullptr);
         f.m_pControlador->m_iClaveCuerpo = 2;
         f.SetSuspension(Grados(5), Grados(3));
         f.SetElevacion(-0.75f);
         return Posa(*f.m_pControlador, 2);
       }},
      {"tanque_torreta", [] { GEControladorTanque c; c.m_iClaveTorreta = 1, c.m_fTorreta = 0.7f; return Posa(c, 1); }},
      {"tanque_canon", [] { GEControladorTanque c; c.m_iClaveBaseCanon = 1, c.m_fCanon = 0.2f; return Posa(c, 1); }},
      {"tanque_trampilla_izq",
       [] { GEControladorTanque c; c.m_iClaveTrampillaIzq = 1, c.m_fTrampilla = 0.5f; return Posa(c, 1); }},
      {"tanque_trampilla_der",
       [] { GEControladorTanque c; c.m_iClaveTrampillaDer = 1, c.m_fTrampilla = 0.5f; return Posa(c, 1); }},
      {"tanque_tractora_izq",
       [] { GEControladorTanque c; c.m_aClavesTractorasIzq[1] = 1, c.m_fOrugaIzq = 3.5f; return Posa(c, 1); }},
      {"tanque_tubo", [] { GEControladorTanque c; c.m_iClaveTubo = 1, c.m_fRetroceso = -0.3f; return Posa(c, 1); }},
      {"tanque_rueda_der5",
       [] {
         CFiltroAnimadorPanzer3 f;
         f.Init(nullptr);
         f.m_pControlador->m_aClavesRuedasDer[4] = 3;
         f.SetAlturaRuedaDer(4, 0.2f);
         return Posa(*f.m_pControlador, 3);
       }},
      {"sdk_rueda_izq1",
       [] {
         CFiltroAnimadorSDK f;
         f.Init(nullptr);
         f.m_pControlador->m_aClavesRuedas[0] = 1;
         f.SetGiroTodasRuedas(Grados(45));
         f.SetDireccion(Grados(15));
         // The two steering angles are opposite, so a wheel that follows the wrong one turns to
         // the other side.
         f.SetDireccion2(Grados(-15));
         return Posa(*f.m_pControlador, 1);
       }},
      {"sdk_rueda_der3",
       [] {
         CFiltroAnimadorSDK f;
         f.Init(nullptr);
         // The controller holds the left wheels at 0 to 3 and the right ones at 4 to 7. Index 6 is
         // therefore the third right wheel, whose height is set below with index 2, and which
         // takes the second steering angle.
         f.m_pControlador->m_aClavesRuedas[6] = 1;
         f.SetGiroTodasRuedas(Grados(45));
         f.SetDireccion(Grados(15));
         f.SetDireccion2(Grados(-15));
         f.SetAlturaRuedaDer(2, 0.05f);
         return Posa(*f.m_pControlador, 1);
       }},
      {"sdk_escotilla_torreta",
       [] { GEControladorSDK c; c.m_iClaveEscotillaTorreta = 1, c.m_fEscotillaTorreta = 1; return Posa(c, 1); }},
      {"sdk_trasera_izq",
       [] { GEControladorSDK c; c.m_iClaveTraseraIzq = 1, c.m_fEscotillasTraseras = 0.25f; return Posa(c, 1); }},
      {"sdk_trasera_der",
       [] { GEControladorSDK c; c.m_iClaveTraseraDer = 1, c.m_fEscotillasTraseras = 0.25f; return Posa(c, 1); }},
      {"patrullera_casco",
       [] {
         CFiltroAnimadorPatrullera f;
         f.Init(nullptr);
         f.m_pControlador->m_iClaveCasco = 0;
         f.SetSuspension(Grados(-8), Grados(12));
         f.SetElevacion(1.5f);
         return Posa(*f.m_pControlador, 0);
       }},
      {"patrullera_torreta",
       [] { GEControladorPatrullera c; c.m_iClaveTorreta = 2, c.m_fTorreta = 1.2f; return Posa(c, 2); }},
      {"tiburon",
       [] {
         CFiltroAnimadorTiburon f;
         f.Init(nullptr);
         f.m_pControlador->m_iClave = 0;
         f.SetCabeceoTiburon(0.4f);
         return Posa(*f.m_pControlador, 0);
       }},
  };
  for (const auto& [nombre, e] : esperadas) {
    SCOPED_TRACE(nombre);
    ASSERT_TRUE(casos.count(nombre));
    const TPoseHueso p = casos.at(nombre)();
    const float q[4] = {p.m_qLocal.x, p.m_qLocal.y, p.m_qLocal.z, p.m_qLocal.w};
    // Components are compared one by one, so the sign counts: the opposite quaternion is the same
    // rotation but fails here.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i], e.q[i], 2e-6f) << "q" << i;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(p.m_vLocal[i], e.v[i], 2e-6f) << "v" << i;
  }
}

TEST(FiltrosVehiculo, LaRuedaDelJeepQuedaEnModeloComoSuPropioGiro) {
  // With a parent the local rotation undoes the parent's: the composed rotation is R alone.
  GEControladorRuedas c;
  // Wheel 2 is the front right one. A back wheel would not do, as it ignores the steering angle
  // set below.
  c.m_aClavesRuedas[2] = 5;
  c.m_aRuedas[2].fGiro = 0.6f;
  c.m_fDireccion = 0.25f;
  TPoseHueso padre;
  padre.m_qMundo = GEQuaternion::Producto(GEControladorHuesos::Rz(1.1f), GEControladorHuesos::Rx(0.2f));
  // The matrix is built from the same quaternion, so the parent pose agrees with itself whichever
  // of the two the controller reads.
  GEQuaternion::AMatriz(padre.m_qMundo, padre.m_aMatriz);
  const TPoseHueso p = Posa(c, 5, GEHueso{}, &padre);
  // Spin about Y and steering about Z, both negated, multiplied in this order; swapping the
  // factors gives another rotation.
  const GEQuaternion r = GEQuaternion::Producto(GEControladorHuesos::Ry(-0.6f), GEControladorHuesos::Rz(-0.25f));
  EXPECT_NEAR(p.m_qMundo.x, r.x, 1e-6f);
  EXPECT_NEAR(p.m_qMundo.y, r.y, 1e-6f);
  EXPECT_NEAR(p.m_qMundo.z, r.z, 1e-6f);
  EXPECT_NEAR(p.m_qMundo.w, r.w, 1e-6f);
}

TEST(FiltrosVehiculo, MapaDeRuedasDelJeep) {
  // One map: setters' argument (FR, FL, BR, BL) -> controller wheel -> bone key and height bit.
  struct Fila {
    int32_t iArgumento, iRuedaControlador, iClave;
    uint32_t uBitAltura;
  };
  using W = CFiltroAnimadorWillis;
  // The order of the arguments is not that of the controller: front right, front left, back right,
  // back left go to wheels 2, 3, 1 and 0. The keys have a third order, the one of the RUEDA_
  // constants.
  constexpr Fila kTabla[] = {{W::ARG_FR, 2, 10 + W::RUEDA_FR, W::ALTURA_FR},
                             {W::ARG_FL, 3, 10 + W::RUEDA_FL, W::ALTURA_FL},
                             {W::ARG_BR, 1, 10 + W::RUEDA_BR, W::ALTURA_BR},
                             {W::ARG_BL, 0, 10 + W::RUEDA_BL, W::ALTURA_BL}};
  for (const Fila& fila : kTabla) {
    SCOPED_TRACE(fila.iArgumento);
    W f;
    f.Init(nullptr);
    PonClaves(f);
    W g;
    Carga(g, Graba(f));  // the load builds the controller from the keys
    GEControladorRuedas& c = *g.m_pControlador;
    EXPECT_EQ(c.m_iClaveCuerpo, 10);
    EXPECT_EQ(c.m_aClavesRuedas[fila.iRuedaControlador], fila.iClave);
    // One wheel at a time gets a spin and a height, so a mistake in the map leaves a value on a
    // wheel that should still be at 0.
    int32_t giros[4] = {};
    giros[fila.iArgumento] = Grados(90);
    g.SetGiroRuedas(giros[0], giros[1], giros[2], giros[3]);
    bool b[4] = {};
    b[fila.iArgumento] = true;
    g.SetAlturaRuedas(b[0], b[1], b[2], b[3], 1, 1, 1, 1);
    // The four spins share one bit, while each height has its own. A height that was not given can
    // thus be told from a height of 0.
    EXPECT_EQ(g.m_uMascara, W::GIRO_CADA | fila.uBitAltura);
    for (int32_t i = 0; i < 4; ++i) {
      const bool bEsta = i == fila.iRuedaControlador;
      EXPECT_EQ(c.m_aRuedas[i].fAltura, bEsta ? 1.0f : 0.0f);
      EXPECT_EQ(c.m_aRuedas[i].fGiro != 0, bEsta);
      // A wheel with no spin, height or steering is left to the animation, even though its key is
      // known.
      EXPECT_EQ(c.Controla(uint32_t(c.m_aClavesRuedas[i])), bEsta);
    }
    EXPECT_FALSE(c.Controla(10));
  }
}

TEST(FiltrosVehiculo, HuesosQueControlaElJeep) {
  CFiltroAnimadorWillis f;
  f.Init(nullptr);
  PonClaves(f);
  CFiltroAnimadorWillis g;
  Carga(g, Graba(f));
  GEControladorRuedas& c = *g.m_pControlador;
  // One digit for each key from 10 to 14, 1 when the controller claims that bone.
  auto controlados = [&] {
    std::string s;
    for (uint32_t b = 10; b < 15; ++b) s += c.Controla(b) ? '1' : '0';
    return s;
  };
  EXPECT_EQ(controlados(), "00000");  // everything 0: the animation's own pose
  g.SetDireccion(Grados(10));
  EXPECT_EQ(controlados(), "01100");  // keys body, FL, FR, BL, BR: only the front pair steers
  // A null pivot is ignored: the mask still holds the steering bit alone.
  g.SetPivote(nullptr);
  EXPECT_EQ(g.m_uMascara, CFiltroAnimadorWillis::DIRECCION);
  // Back to 0 frees the front wheels but does not clear the bit, as the mask check below shows.
  g.SetDireccion(0);
  g.SetAnguloPivote(Grados(5));
  // Turning about a pivot moves the whole vehicle, so one angle claims the body and all four
  // wheels, still or not.
  EXPECT_EQ(controlados(), "11111");
  EXPECT_EQ(g.m_uMascara, CFiltroAnimadorWillis::DIRECCION);  // the pivot angle sets no bit
}

TEST(FiltrosVehiculo, ElPivoteConservaLasDistancias) {
  GEControladorRuedas c;
  c.m_iClaveCuerpo = 0;
  c.m_aClavesRuedas[0] = 1;
  c.m_bPivote = 1;
  c.m_vPivote[0] = 4, c.m_vPivote[1] = -2;
  c.m_fAnguloPivote = 0.8f;
  GEHueso cuerpo, rueda;
  cuerpo.x = 1, cuerpo.y = 1;
  // Body at (1, 1) and wheel at (-3, 2): the squared distance is 16 + 1 = 17. A turn about one
  // shared point keeps it, while a controller that turned each bone about itself or about
  // different centres would not.
  rueda.x = -3, rueda.y = 2;
  const TPoseHueso a = Posa(c, 0, cuerpo), b = Posa(c, 1, rueda);
  const float dx0 = cuerpo.x - rueda.x, dy0 = cuerpo.y - rueda.y;
  // The pose's offset is added to the position in the bone's record. Whatever offset both bones
  // share cancels in the subtraction.
  const float dx1 = (cuerpo.x + a.m_vLocal[0]) - (rueda.x + b.m_vLocal[0]);
  const float dy1 = (cuerpo.y + a.m_vLocal[1]) - (rueda.y + b.m_vLocal[1]);
  EXPECT_NEAR(dx0 * dx0 + dy0 * dy0, dx1 * dx1 + dy1 * dy1, 1e-4f);
}

TEST(FiltrosVehiculo, JeepYCamionGrabanYCarganIgual) {
  for (const bool bCamion : {false, true}) {
    SCOPED_TRACE(bCamion);
    std::unique_ptr<CFiltroAnimadorWillis> f(bCamion ? new CFiltroAnimadorL3000 : new CFiltroAnimadorWillis);
    f->Init(nullptr);
    PonClaves(*f);
    f->SetSuspension(Grados(3), Grados(-4));
    f->SetElevacion(0.5f);
    f->SetDireccion(Grados(12));
    f->SetGiroRuedas(1, 2, 3, 4);
    // The flags pick front right and back right. The two 9s must not reach the controller or the
    // record's effect after loading.
    f->SetAlturaRuedas(true, false, true, false, 0.1f, 9, 0.3f, 9);
    const TVector3 p{1, 2, 3};
    f->SetPivote(&p);
    f->SetAnguloPivote(Grados(7));
    const std::vector<uint8_t> d = Graba(*f);
    // A leading byte that says whether the filter was initialised, the block of settings, and 20
    // bytes for five keys of 4 bytes each.
    ASSERT_EQ(d.size(), 1u + CFiltroAnimadorWillis::TAM_BLOQUE_AJUSTES + 20u);
    std::unique_ptr<CFiltroAnimadorWillis> g(bCamion ? new CFiltroAnimadorL3000 : new CFiltroAnimadorWillis);
    Carga(*g, d);
    // Saving the loaded filter again has to give the same bytes, which covers fields that are not
    // checked by name below.
    EXPECT_EQ(Graba(*g), d);
    const GEControladorRuedas &a = *g->m_pControlador;
    EXPECT_EQ(a.m_bPivote, 1);
    EXPECT_FLOAT_EQ(a.m_aRuedas[2].fAltura, 0.1f);  // front right
    EXPECT_EQ(a.m_aRuedas[3].fAltura, 0.0f);        // front left was not given
    EXPECT_FLOAT_EQ(a.m_aRuedas[1].fAltura, 0.3f);  // back right
    EXPECT_NE(a.m_fAnguloPivote, 0.0f);
    EXPECT_EQ(a.m_iClaveCuerpo, 10);
    DebugTraceList t;
    t.Init();
    g->DebugInfo(&t);
    ASSERT_EQ(t.GetNumEntradas(), 2);
    // The truck adds no title of its own, so the jeep's is expected in both rounds.
    EXPECT_STREQ(t.GetTitulo(1), "CFiltroAnimadorWillis: ");
  }
  // Uninitialised: the flag alone.
  CFiltroAnimadorWillis vacio;
  EXPECT_EQ(Graba(vacio), std::vector<uint8_t>{0});
}

TEST(FiltrosVehiculo, TanqueHuesosTexturaYRuedasFueraDeRango) {
  CFiltroAnimadorPanzer3 f;
  f.Init(nullptr);
  for (int32_t k = 0; k < CFiltroAnimadorPanzer3::MAX_CLAVES; ++k) f.m_aClaves[k] = 100 + k;
  CFiltroAnimadorPanzer3 g;
  Carga(g, Graba(f));
  g.SetMaterialCadenaIzq(3);
  g.SetMaterialCadenaDer(4);
  GEControladorTanque& c = *g.m_pControlador;
  // With keys known but all values at 0, no bone is claimed and the tank keeps the animation's
  // pose.
  for (uint32_t b = 100; b < 100 + CFiltroAnimadorPanzer3::MAX_CLAVES; ++b) EXPECT_FALSE(c.Controla(b)) << b;
  EXPECT_FALSE(c.TieneDesplazamientoTextura(3));  // a travel of 0 stops the track texture
  // The travel of one track drives both the scroll of its material and its two drive wheels; the
  // other side has to stay still.
  g.SetAvanceOrugaIzq(2);
  EXPECT_TRUE(c.TieneDesplazamientoTextura(3));
  EXPECT_FALSE(c.TieneDesplazamientoTextura(4));
  // Starts at 7 so that the 0 expected below has to be written by the call. The other coordinate
  // carries the travel: 2 * 0.043 * 4096 is 352.256.
  int32_t u = 7;
  float v = 0;
  c.GetDesplazamientoTextura(3, u, v);
  EXPECT_EQ(u, 0);
  EXPECT_FLOAT_EQ(v, 2 * 0.043f * 4096);
  EXPECT_TRUE(c.Controla(100 + CFiltroAnimadorPanzer3::TRACTORA_IZQ1));
  EXPECT_TRUE(c.Controla(100 + CFiltroAnimadorPanzer3::TRACTORA_IZQ2));
  EXPECT_FALSE(c.Controla(100 + CFiltroAnimadorPanzer3::TRACTORA_DER1));
  // Wheel indices outside 0-5 are ignored.
  const std::vector<uint8_t> antes = Graba(g);
  // Each side has six road wheels. An index such as 6 or -1 would fall outside the arrays of
  // heights, so the setters drop it and the record stays the same.
  g.SetAlturaRuedaIzq(6, 1);
  g.SetAlturaRuedaDer(-1, 1);
  EXPECT_EQ(Graba(g), antes);
  // Heights given for right wheels 2 and 5 only come back alone.
  g.SetAlturaRuedaDer(1, 0.25f);
  g.SetAlturaRuedaDer(4, -0.5f);
  CFiltroAnimadorPanzer3 h;
  Carga(h, Graba(g));
  // Index 1 is wheel 2 and index 4 is wheel 5. The loop also checks that the loaded heights did
  // not spread to their neighbours or to the left side.
  for (int32_t i = 0; i < 6; ++i) {
    EXPECT_EQ(h.m_pControlador->m_aAlturasDer[i], i == 1 ? 0.25f : i == 4 ? -0.5f : 0.0f);
    EXPECT_EQ(h.m_pControlador->m_aAlturasIzq[i], 0.0f);
  }
  // The keys of the right road wheels are consecutive, so the fifth one is the first plus 4.
  EXPECT_TRUE(h.m_pControlador->Controla(100 + CFiltroAnimadorPanzer3::RUEDA_DER1 + 4));
  // Dummy01 counts once any value is non-zero; a model without it (key -1) is untouched.
  h.SetGiroDummy(0, 0, 0.1f);
  EXPECT_TRUE(h.m_pControlador->Controla(100 + CFiltroAnimadorPanzer3::DUMMY01));
  CFiltroAnimadorPanzer3 sinDummy;
  sinDummy.Init(nullptr);
  sinDummy.SetGiroDummy(1, 1, 1);
  // A missing bone has key -1, which as an unsigned bone number is the largest one. It must not
  // count as a match.
  EXPECT_FALSE(sinDummy.m_pControlador->Controla(uint32_t(-1)));
}

// Keys that name the same bone: the part first in the order dummy, body, turret, gun base, barrel,
// hatches, drive wheels, road wheels (left before right, lower index first) claims it alone, with
// that part's values. Keys below 0 name no bone, not even the bone of the same bits.
TEST(FiltrosVehiculo, TanqueUnaParteReclamaCadaHueso) {
  // bControla is about the part that wins, not about the bone alone. In the first case the body
  // takes bone 3 from the turret; the body is at 0, so the bone is not claimed although the turret
  // is turned by 0.7.
  const struct {
    const char* szCaso;
    std::function<void(GEControladorTanque&)> fnClaves;
    uint32_t b;
    bool bControla;
    float fAltura;  // the bone's z offset after Calcula (9: the track's; the body writes its elevation)
  } casos[] = {
      {"body before turret, body still",
       [](GEControladorTanque& c) { c.m_iClaveCuerpo = c.m_iClaveTorreta = 3; }, 3, false, 0.0f},
      {"turret before barrel",
       [](GEControladorTanque& c) { c.m_iClaveTorreta = c.m_iClaveTubo = 5; }, 5, true, 9.0f},
      {"right hatch before drive wheel",
       [](GEControladorTanque& c) { c.m_iClaveTrampillaDer = c.m_aClavesTractorasIzq[1] = 2; }, 2, false, 9.0f},
      {"left wheel 3 before right wheel 1",
       [](GEControladorTanque& c) { c.m_aClavesRuedasIzq[2] = c.m_aClavesRuedasDer[0] = 40; }, 40, true,
       0.01f * 3.0f},
      {"right wheels: the lower index",
       [](GEControladorTanque& c) { c.m_aClavesRuedasDer[5] = c.m_aClavesRuedasDer[1] = 63; }, 63, true,
       -0.01f * 2.0f},
      {"a wheel past bone 31",
       [](GEControladorTanque& c) { c.m_aClavesRuedasDer[5] = 1000; }, 1000, true, -0.01f * 6.0f},
      {"no key at that bone", [](GEControladorTanque& c) { c.m_aClavesRuedasDer[5] = 1000; }, 999, false, 9.0f},
      {"a negative key and the bone of its bits",
       [](GEControladorTanque& c) { c.m_iClaveTubo = INT32_MIN; }, 0x80000000u, false, 9.0f},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.szCaso);
    GEControladorTanque c;
    // The turret, the recoil, the left track and the wheels get values, while the body and the
    // hatches stay at 0. That lets a still part win over a moving one.
    c.m_fTorreta = 0.7f, c.m_fRetroceso = -0.4f, c.m_fOrugaIzq = 2.0f;
    // Each wheel has a height of its own, positive on the left and negative on the right, so the
    // offset read back names the wheel that wrote it: 0.03 is left wheel 3 and -0.06 right wheel
    // 6.
    for (int32_t i = 0; i < 6; ++i)
      c.m_aAlturasIzq[i] = 0.01f * float(i + 1), c.m_aAlturasDer[i] = -0.01f * float(i + 1);
    caso.fnClaves(c);
    EXPECT_EQ(c.Controla(caso.b), caso.bControla);
    const TPoseHueso p = Posa(c, caso.b);
    // An exact comparison works because the expected values come from the same float product as
    // the heights.
    EXPECT_EQ(p.m_vLocal[2], caso.fAltura);
    EXPECT_EQ(p.m_vLocal[0], 0.5f) << "the barrel's recoil only on the barrel's own bone";
  }
}

// A controller posed frame after frame while its values change gives, bit for bit, the poses of a
// new controller given the same values: the rotations it keeps between frames never go stale (a
// value back to where it was, the two drive wheels of a side, 0 becoming -0).
TEST(FiltrosVehiculo, TanqueSigueCadaCambioDeValor) {
  // Keys 0 to 10 without gaps or repeats, so the loop over bones below reaches each part that has
  // a rotation, and both drive wheels of each side.
  const auto claves = [](GEControladorTanque& c) {
    c.m_iClaveCuerpo = 0, c.m_iClaveTorreta = 1, c.m_iClaveBaseCanon = 2, c.m_iClaveTubo = 3;
    c.m_iClaveTrampillaIzq = 4, c.m_iClaveTrampillaDer = 5, c.m_iClaveDummy = 6;
    for (int i = 0; i < 2; ++i) c.m_aClavesTractorasIzq[i] = 7 + i, c.m_aClavesTractorasDer[i] = 9 + i;
  };
  const struct {
    const char* szCaso;
    std::function<void(GEControladorTanque&)> fnCambia;
  } pasos[] = {
      {"all values set", [](GEControladorTanque& c) {
         c.m_aDummy[0] = 0.1f, c.m_aDummy[1] = 0.2f, c.m_aDummy[2] = 0.3f;
         c.m_fLongitudinal = 0.05f, c.m_fTransversal = -0.02f, c.m_fElevacion = 0.3f;
         c.m_fTorreta = 0.7f, c.m_fCanon = 0.2f, c.m_fRetroceso = -0.4f, c.m_fTrampilla = 0.5f;
         c.m_fOrugaIzq = 3.5f, c.m_fOrugaDer = 1.25f;
       }},
      {"the turret turns", [](GEControladorTanque& c) { c.m_fTorreta = 0.8f; }},
      {"the turret turns back", [](GEControladorTanque& c) { c.m_fTorreta = 0.7f; }},
      {"one dummy angle", [](GEControladorTanque& c) { c.m_aDummy[2] = -0.3f; }},
      {"the body tilts the other way", [](GEControladorTanque& c) { c.m_fTransversal = 0.02f; }},
      {"the tracks run", [](GEControladorTanque& c) { c.m_fOrugaIzq += 1.0f, c.m_fOrugaDer -= 1.0f; }},
      {"gun and hatch", [](GEControladorTanque& c) { c.m_fCanon = -0.1f, c.m_fTrampilla = 1.0f; }},
      {"the turret at 0", [](GEControladorTanque& c) { c.m_fTorreta = 0.0f; }},
      {"the turret at -0", [](GEControladorTanque& c) { c.m_fTorreta = -0.0f; }},
  };
  GEControladorTanque usado;
  claves(usado);
  // Keeps the steps done so far. The new controller replays them all in the same order, which
  // gives it the same values down to the last bit.
  std::vector<std::function<void(GEControladorTanque&)>> hechos;
  for (const auto& p : pasos) {
    SCOPED_TRACE(p.szCaso);
    p.fnCambia(usado);
    hechos.push_back(p.fnCambia);
    GEControladorTanque nuevo;
    claves(nuevo);
    for (const auto& f : hechos) f(nuevo);
    for (uint32_t b = 0; b <= 10; ++b) {
      // Posing the used controller on each bone in every step is what fills the rotations it
      // keeps, so the next change meets old ones.
      const TPoseHueso a = Posa(usado, b), n = Posa(nuevo, b);
      // Bytes are compared because == takes 0 and -0 as equal, and the last two steps differ in
      // nothing else.
      EXPECT_EQ(std::memcmp(&a.m_qLocal, &n.m_qLocal, sizeof a.m_qLocal), 0) << "bone " << b;
      EXPECT_EQ(std::memcmp(&a.m_qMundo, &n.m_qMundo, sizeof a.m_qMundo), 0) << "bone " << b;
    }
  }
}

TEST(FiltrosVehiculo, CopiasDelTanqueYT18) {
  // Record sizes: 1 + 112 + keys (92, or 88 with one hatch).
  struct Caso {
    std::function<CFiltroAnimadorPanzer3*()> crea;
    size_t uBytes;
    int32_t nEntradas;
  };
  // The filters share the base class but not the size of the record: 1 + 112 + 92 = 205 bytes, and
  // 201 for the one with a key of 4 bytes less. The last column is the number of debug entries,
  // where the copies give one fewer.
  const Caso casos[] = {{[] { return new CFiltroAnimadorPanzer3; }, 205, 2},
                        {[] { return new CFiltroAnimadorElefante; }, 205, 1},
                        {[] { return new CFiltroAnimadorCaballo; }, 205, 1},
                        {[] { return new CFiltroAnimadorT18; }, 201, 1}};
  for (const Caso& caso : casos) {
    std::unique_ptr<CFiltroAnimadorPanzer3> f(caso.crea());
    f->Init(nullptr);
    f->SetSuspension(Grados(2), Grados(1));
    f->SetElevacion(0.125f);
    f->SetAperturaTrampilla(1);
    const std::vector<uint8_t> d = Graba(*f);
    EXPECT_EQ(d.size(), caso.uBytes);
    std::unique_ptr<CFiltroAnimadorPanzer3> g(caso.crea());
    // The load creates the controller and passes the saved values on to it; the checks below read
    // them there, not in the filter.
    Carga(*g, d);
    EXPECT_EQ(Graba(*g), d);
    EXPECT_FLOAT_EQ(g->m_pControlador->m_fElevacion, 0.125f);
    EXPECT_NE(g->m_pControlador->m_fLongitudinal, 0.0f);
    DebugTraceList t;
    t.Init();
    g->DebugInfo(&t);
    EXPECT_EQ(t.GetNumEntradas(), caso.nEntradas);
  }
}

TEST(FiltrosVehiculo, SemiorugaDireccionesYRegistro) {
  CFiltroAnimadorSDK f;
  f.Init(nullptr);
  for (int32_t k = 0; k < CFiltroAnimadorSDK::NUM_CLAVES; ++k) f.m_aClaves[k] = 20 + k;
  // Two keys may name the same bone. The record has to keep both, and the body has to work as if
  // it were named once.
  f.m_aClaves[CFiltroAnimadorSDK::CUERPO2] = 20;  // the body looked up twice
  CFiltroAnimadorSDK g;
  Carga(g, Graba(f));
  GEControladorSDK& c = *g.m_pControlador;
  // A wheel that only spins is controlled.
  g.SetGiroTodasRuedas(Grados(30));
  for (int32_t i = 0; i < 8; ++i) EXPECT_TRUE(c.Controla(uint32_t(c.m_aClavesRuedas[i])));
  // The spin goes back to 0 first; otherwise all eight wheels would still be claimed and the next
  // loop could not tell which ones follow the second angle.
  g.SetGiroTodasRuedas(0);
  g.SetDireccion2(Grados(-20));
  // Only wheels 3 and 4 of each side follow the second angle.
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(c.Controla(uint32_t(c.m_aClavesRuedas[i])), (i % 4) >= 2) << i;
  // Indices outside 0-3 are ignored.
  const std::vector<uint8_t> antes = Graba(g);
  g.SetAlturaRuedaIzq(4, 1);
  g.SetAlturaRuedaDer(-2, 1);
  EXPECT_EQ(Graba(g), antes);
  // Index 3 is the fourth left wheel. The debug text counts from 1, so the same wheel appears
  // there as number 4.
  g.SetAlturaRuedaIzq(3, 0.5f);
  g.SetAperturaEscotillasTraseras(0.5f);
  const std::vector<uint8_t> d = Graba(g);
  ASSERT_EQ(d.size(), 1u + CFiltroAnimadorSDK::TAM_BLOQUE);
  EXPECT_EQ(LeeU32(d, 1 + 80), 20u);  // the 14 keys begin at byte 80 of the block
  CFiltroAnimadorSDK h;
  Carga(h, d);
  EXPECT_EQ(Graba(h), d);
  EXPECT_NE(h.m_pControlador->m_fDireccion2, 0.0f);
  EXPECT_FLOAT_EQ(h.m_pControlador->m_aRuedas[3].fAltura, 0.5f);
  // The opening of the rear hatches was saved as a value; after the load it has to claim the hatch
  // bone through the keys of the same record.
  EXPECT_TRUE(h.m_pControlador->Controla(20 + CFiltroAnimadorSDK::TRASERA_DER));
  DebugTraceList t;
  t.Init();
  h.DebugInfo(&t);
  ASSERT_EQ(t.GetNumEntradas(), 2);
  EXPECT_STREQ(t.GetTitulo(1), "CFiltroAnimadorSDK: ");
  EXPECT_NE(std::strstr(t.GetBody(1), "Altura Rueda izquierda 4 = 0.500000\n"), nullptr);
}

TEST(FiltrosVehiculo, PatrulleraTiburonYFoco) {
  CFiltroAnimadorPatrullera p;
  p.Init(nullptr);
  for (int32_t k = 0; k < CFiltroAnimadorPatrullera::NUM_CLAVES; ++k) p.m_aClaves[k] = k;
  CFiltroAnimadorPatrullera q;
  Carga(q, Graba(p));
  for (uint32_t b = 0; b < 4; ++b) EXPECT_FALSE(q.m_pControlador->Controla(b));  // the animation's pose
  // Takes the float the controller works with, not a 32-bit fraction of a turn like the suspension
  // angles; the same 0.5 is read back after the load.
  q.SetGiroTorreta(0.5f);
  EXPECT_TRUE(q.m_pControlador->Controla(CFiltroAnimadorPatrullera::TORRETA_K));
  EXPECT_FALSE(q.m_pControlador->Controla(CFiltroAnimadorPatrullera::FOGONAZO1));
  std::vector<uint8_t> d = Graba(q);
  // The leading byte, 20 bytes of values and four keys of 4 bytes.
  EXPECT_EQ(d.size(), 1u + 20 + 16);
  CFiltroAnimadorPatrullera r;
  Carga(r, d);
  EXPECT_EQ(Graba(r), d);
  EXPECT_FLOAT_EQ(r.m_pControlador->m_fTorreta, 0.5f);

  // A model without the bone: the angle is still kept and saved; 0 frees the bone again.
  CFiltroAnimadorFoco foco;
  foco.Init(nullptr);
  foco.SetInclinacionFoco(0.3f);
  // The shark's setter can be called on a spotlight too, where it has to leave the angle at 0.3.
  foco.SetCabeceoTiburon(0.9f);  // not the spotlight's
  EXPECT_FLOAT_EQ(foco.m_fAngulo, 0.3f);
  d = Graba(foco);
  EXPECT_EQ(d.size(), 13u);
  CFiltroAnimadorTiburon tib;
  tib.Init(nullptr);
  tib.m_pControlador->m_iClave = 6;
  // The key is set in both places: the controller's copy decides which bone is claimed now, and
  // the filter's copy goes into the record, from which the last check rebuilds the controller.
  tib.m_iClave = 6;
  tib.SetCabeceoTiburon(0.2f);
  EXPECT_TRUE(tib.m_pControlador->Controla(6));
  tib.SetCabeceoTiburon(0);
  EXPECT_FALSE(tib.m_pControlador->Controla(6));
  tib.SetCabeceoTiburon(0.2f);
  CFiltroAnimadorTiburon tib2;
  Carga(tib2, Graba(tib));
  EXPECT_TRUE(tib2.m_pControlador->Controla(6));
}

TEST(FiltrosVehiculo, CargasCortasFallan) {
  CFiltroAnimadorPanzer3 f;
  f.Init(nullptr);
  std::vector<uint8_t> d = Graba(f);
  // The cuts fall at different stages: no leading byte, a leading byte that promises a block which
  // never comes, the middle of the data, and one byte before the end.
  for (size_t n : {size_t(0), size_t(1), size_t(50), d.size() - 1}) {
    StreamMemoria s;
    s.datos.assign(d.begin(), d.begin() + std::ptrdiff_t(n));
    CFiltroAnimadorPanzer3 g;
    if (n == 0) {
      EXPECT_EQ(g.grabacarga(false, &s), 1);
    } else {
      EXPECT_EQ(g.grabacarga(false, &s), 1) << n;
      // A load that fails part of the way must not leave a controller behind, or the model would
      // be posed with half the values.
      EXPECT_EQ(g.m_pControlador, nullptr);
    }
  }
}

}  // namespace

}  // namespace VELTA_UNICO
