// The lamp and the searchlight on a small world: the light each makes and releases, the flicker
// table, the sweep, breaking and switching, the searchlight's path against numpy's values, its
// chase of a target and its way back, and their saved bodies.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Base/MatematicaDet.h"
#include "FijosPrueba.h"
#include "Juego/Comportamientos/ComporBombilla.h"
#include "Juego/Comportamientos/ComporBombillaMovil.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Units and lights of the published world by name, for the saved references.
class MundoLuces final : public IMundoGrabacarga {
 public:
  // A unit of another type becomes null through the dynamic_cast, and so does any name when no
  // world is published.
  CBicho* GetBicho(const char* sz, bool b) override {
    return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(sz, b)) : nullptr;
  }
  const char* TokenBicho(const CBicho* p) override { return p ? p->m_szToken : ""; }
  // Entities, sectors and sides answer as absent: null, an empty name or -1.
  Ente* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const Ente*) override { return ""; }
  bool HayMapasSectores() override { return false; }
  int32_t NumeroSector(const CSector*) override { return -1; }
  int32_t IndiceMapaDeSector(const CSector*) override { return -1; }
  CSector* GetSector(int32_t, int32_t) override { return nullptr; }
  CSector* SectorDeLado(const CLadoSector*) override { return nullptr; }
  int32_t IndiceLado(const CLadoSector*) override { return -1; }
  CLadoSector* GetLado(CSector*, int32_t) override { return nullptr; }
  // A name leads to the light that already stands in the world, so a loaded behaviour ends up
  // sharing it with the one that was saved.
  FocoLogico* GetFoco(const char* sz) override { return g_pMundo ? g_pMundo->GetFoco(sz) : nullptr; }
  const char* NombreFoco(const FocoLogico* p) override { return p ? p->m_szNombre : ""; }
};

struct Luces : fijos_prueba::Mundo {
  MundoLuces referencias;
  // Takes a reference to referencias, which therefore has to be declared first and is destroyed
  // last.
  ScopedMundoGrabacarga servicios{referencias};

  template <class T>
  CBicho* Lampara(T& c, const std::string& claves, const char* szToken = "LAMPARA", TVector3 v = {50, 50, 0}) {
    CBicho* b = Unidad(szToken, v);
    Mete(b);
    // The result is not checked here. A behaviour that failed to start has to show in the caller's
    // own checks on its light.
    Prepara(c, b, claves);
    return b;
  }
  int32_t NumFocos() const { return int32_t(w.m_lFocos.Num()); }
  static float Dist(const TVector3& a, const TVector3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
  }
};

TEST_F(Luces, ALampWithoutItsAimPointFailsAndABoundOneOwnsANamedLightUntilDeactivated) {
  {
    test_support::LogCapture log;
    ComporBombilla c;
    // The aim point is the one thing required: without it Init returns 1, leaves the behaviour
    // inactive and logs the missing key as a warning and as an error.
    mundo_prueba::Documento d("[ .RADIO_LUZ 80 ]");
    EXPECT_EQ(c.Init(d.Raiz()), 1);
    EXPECT_NE(log.text.find("WAR: No Encontrado Tag: POS_TARGET_LUZ"), std::string::npos);
    EXPECT_NE(log.text.find("ERR: una bombilla no tiene POS_TARGET_LUZ en el .mis"), std::string::npos);
    EXPECT_NE(log.text.find("ERR: No Encontrado Tag: POS_TARGET_LUZ"), std::string::npos);
    EXPECT_FALSE(c.EstaActivo());
  }
  ComporBombilla c;
  CBicho* b = Lampara(c, ".POS_TARGET_LUZ ( 60 70 0 ) .RADIO_LUZ 80");
  ASSERT_NE(c.m_pFoco, nullptr);
  // The light takes the unit's token as its name, which is how the world finds it and how a save
  // can refer to it.
  EXPECT_EQ(w.GetFoco("LAMPARA"), c.m_pFoco);
  EXPECT_EQ(c.m_pFoco->m_bEncendido, 1);
  EXPECT_EQ(c.m_pFoco->m_fRadio, 80.0f);
  EXPECT_EQ(c.m_pFoco->m_vTarget.y, 70.0f);
  EXPECT_EQ(c.m_pFoco->m_vPos.x, 50.0f);
  EXPECT_EQ(c.m_pFoco->m_bConGrafico, 1) << "a drawn beam unless CON_FOCOGRAFICO says no";
  EXPECT_NE(b->m_uFlagsCursor & FL_CUR_DISPARABLE, 0u);
  EXPECT_EQ(b->m_eTipoInfoEspecial, 0) << "no special info";
  EXPECT_EQ(NumFocos(), 1);
  // Deactivating has to do both: take the light out of the world's list and forget the pointer,
  // which would otherwise dangle.
  c.Desactiva();
  EXPECT_EQ(NumFocos(), 0);
  EXPECT_EQ(c.m_pFoco, nullptr);
}

TEST_F(Luces, AFlickeringLampFollowsItsTableAndResumesWhereItStoodWhenSwitchedBackOn) {
  ComporBombilla c;
  Lampara(c, ".POS_TARGET_LUZ ( 60 70 0 ) .PARPADEANTE 1");
  std::vector<int32_t> intervalos;
  uint8_t bAntes = c.m_pFoco->m_bEncendido;
  int32_t iDesde = 0;
  // The eight intervals add up to 109 ticks, so two rounds end at tick 218. The loop's 224 ticks
  // cover both and stop before the next change, due at 238.
  for (int32_t t = 1; t <= 2 * 112; ++t) {
    c.Run();
    if (c.m_pFoco->m_bEncendido != bAntes) {
      // Stores the ticks since the previous change, so the list can be compared with the table
      // directly.
      intervalos.push_back(t - iDesde);
      iDesde = t;
      bAntes = c.m_pFoco->m_bEncendido;
    }
  }
  EXPECT_EQ(intervalos, (std::vector<int32_t>{20, 2, 30, 3, 3, 20, 30, 1, 20, 2, 30, 3, 3, 20, 30, 1}));
  for (int32_t t = 0; t < 5; ++t) c.Run();
  // 229 ticks have run by now, 11 into the 20 lit ticks that open the third round, so 9 are left.
  const int32_t iCuenta = c.m_iValorParpadeo;
  c.RecibeMensaje(MSG_APAGATE, 0);
  EXPECT_EQ(c.m_pFoco->m_bEncendido, 0);
  // Far more ticks than the count has left, so a countdown that went on in the dark would be seen.
  for (int32_t t = 0; t < 100; ++t) c.Run();
  EXPECT_EQ(c.m_pFoco->m_bEncendido, 0) << "off, it does not flicker";
  EXPECT_EQ(c.m_iValorParpadeo, iCuenta);
  c.RecibeMensaje(MSG_ENCIENDETE, 0);
  EXPECT_EQ(c.m_pFoco->m_bEncendido, 1);
  // Runs one tick fewer than the count: with 9 left, eight keep the lamp lit and the ninth puts it
  // out.
  for (int32_t t = 1; t < iCuenta; ++t) c.Run();
  EXPECT_EQ(c.m_pFoco->m_bEncendido, 1);
  c.Run();
  EXPECT_EQ(c.m_pFoco->m_bEncendido, 0) << "the countdown goes on from where it stood";
}

TEST_F(Luces, OnlyABreakableLightBreaksAndABrokenOneStaysDark) {
  struct Caso {
    const char* szClaves;
    int32_t iMensaje;
    // Expected for the broken mark and, turned round, for whether the light still burns.
    uint8_t bRota;
  };
  const Caso casos[] = {
      {".ROMPIBLE 1", MSG_ERES_IMPACTADO, 1},
      {".ROMPIBLE 1", MSG_TE_METO_UN_CHINAZO, 1},
      {"", MSG_ERES_IMPACTADO, 0},
      {"", MSG_TE_METO_UN_CHINAZO, 0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.szClaves) + " " + std::to_string(k.iMensaje));
    ComporBombilla c;
    // The lamp is given a sweep so that its stopping after a break can be seen.
    Lampara(c, std::string(".POS_TARGET_LUZ ( 60 70 0 ) .VEL_GIRO 10 ") + k.szClaves, "L1");
    ComporBombillaMovil m;
    Lampara(m, std::string(".DELTAT 0.1 .KEYS ( ( 10 10 ) ( 20 20 ) ) ") + k.szClaves, "L2");
    // Lamp and searchlight go through the same messages: each tuple holds the light, the address
    // of its broken mark and the behaviour as its base. The light pointers can be read here
    // because Lampara has already prepared both.
    for (auto [pFoco, pRota, pCompor] : {std::tuple{c.m_pFoco, &c.m_bRota, static_cast<CComportamiento*>(&c)},
                                         std::tuple{m.m_pFoco, &m.m_bRota, static_cast<CComportamiento*>(&m)}}) {
      pCompor->RecibeMensaje(k.iMensaje, 0);
      EXPECT_EQ(*pRota, k.bRota);
      EXPECT_EQ(pFoco->m_bEncendido, k.bRota ? 0 : 1);
      pCompor->RecibeMensaje(MSG_ENCIENDETE, 0);
      EXPECT_EQ(pFoco->m_bEncendido, k.bRota ? 0 : 1) << "a broken light stays dark";
      pCompor->RecibeMensaje(MSG_APAGATE, 0);
      EXPECT_EQ(pFoco->m_bEncendido, 0);
    }
    if (k.bRota) {
      const TVector3 vAntes = c.m_pFoco->m_vTarget;
      c.Run();
      EXPECT_EQ(c.m_pFoco->m_vTarget.x, vAntes.x) << "the broken lamp's sweep stops";
      const TVector3 vMira = m.m_pFoco->m_vTarget;
      m.Run();
      // Two ticks are needed: the aim is taken before the parameter moves on, so the first tick
      // takes the path's start again, where the light already points, and the second takes the
      // point at 0.1.
      m.Run();
      EXPECT_NE(m.m_pFoco->m_vTarget.x, vMira.x) << "the broken searchlight's dark aim moves on";
    }
    // Releases both lights, so the next case can use the names L1 and L2 again.
    c.Desactiva();
    m.Desactiva();
  }
}

TEST_F(Luces, ASweepingLampCirclesItsAimPointAtTheDistanceItHadFromTheUnit) {
  ComporBombilla c;
  Lampara(c, ".POS_TARGET_LUZ ( 50 80 0 ) .VEL_GIRO 90");
  EXPECT_EQ(c.m_bGirando, 1);
  // The aim point at y = 80 is 30 away from the unit at y = 50, and that becomes the radius of the
  // circle around the aim point.
  EXPECT_FLOAT_EQ(c.m_fRadioGiro, 30.0f);
  c.Run();
  // A whole turn is 2^32, so 90 degrees a tick is 0x40000000. The first tick aims at (50, 80 +
  // 30), the second, at 180 degrees, at (50 - 30, 80).
  EXPECT_EQ(c.m_aAnguloGiro, 0x40000000u);
  EXPECT_NEAR(c.m_pFoco->m_vTarget.x, 50.0f, 1e-4f);
  EXPECT_NEAR(c.m_pFoco->m_vTarget.y, 110.0f, 1e-4f);
  c.Run();
  EXPECT_NEAR(c.m_pFoco->m_vTarget.x, 20.0f, 1e-4f);
  EXPECT_NEAR(c.m_pFoco->m_vTarget.y, 80.0f, 1e-4f);
  ComporBombilla d;
  Lampara(d, ".POS_TARGET_LUZ ( 50 80 0 ) .VEL_GIRO -7000", "OTRA");
  d.Run();
  // One degree is 2^31 / 180 units. -7000 degrees is twenty turns back and 200 degrees forward, so
  // the wrapped angle is that of 200 degrees.
  EXPECT_EQ(d.m_aAnguloGiro, det::wrap_angle(-7000.0 * 2147483648.0 / 180.0)) << "large speeds wrap";
}

// The path's points against numpy's single-precision values.
TEST(CaminoLuz, ItsPointsAreNumpysValues) {
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/camino_luz/kochanek.txt");
  ASSERT_TRUE(in.good());
  std::string linea;
  CCaminoLuz camino;
  size_t iClave = 0;
  int32_t nPuntos = 0;
  // The first word tells the kind of line: camino builds a new path, clave checks its next key and
  // punto one of its points. Order matters, as the last two refer to the latest camino.
  while (std::getline(in, linea)) {
    std::istringstream s(linea);
    std::string tipo;
    s >> tipo;
    if (tipo == "camino") {
      size_t n = 0;
      s >> n;
      std::vector<TVector2> puntos(n);
      for (TVector2& v : puntos) s >> v.x >> v.y;
      camino.Construye(puntos);
      iClave = 0;
    } else if (tipo == "clave") {
      float t, fTension;
      s >> t >> fTension;
      // Fatal, because a file with more keys than the built path would make the lines below read
      // past the end.
      ASSERT_LT(iClave, camino.m_Claves.size());
      EXPECT_FLOAT_EQ(camino.m_Claves[iClave].t, t) << linea;
      EXPECT_FLOAT_EQ(camino.m_Claves[iClave].fTension, fTension) << linea;
      ++iClave;
    } else if (tipo == "punto") {
      float p, x, y;
      s >> p >> x >> y;
      const TVector2 v = camino.Evalua(p);
      // The tolerance grows with the value, as single-precision error does: at x = 200 it is 0.001
      // + 0.002 = 0.003.
      EXPECT_NEAR(v.x, x, 1e-3f + 1e-5f * std::fabs(x)) << linea;
      EXPECT_NEAR(v.y, y, 1e-3f + 1e-5f * std::fabs(y)) << linea;
      ++nPuntos;
    }
  }
  // Without this, a file with no point lines would pass having compared nothing.
  EXPECT_GE(nPuntos, 60);
}

TEST_F(Luces, ASearchlightNeedsAStepBelowOneAndItsKeys) {
  struct Caso {
    const char* szClaves;
    const char* szLog;
  };
  // A step of exactly 1 is refused too, so the limit is strict. In each case Init has to return 1
  // and log the reason.
  const Caso casos[] = {
      {".KEYS ( ( 1 1 ) )", "ERR: No Encontrado Tag: DELTAT"},
      {".DELTAT 1 .KEYS ( ( 1 1 ) )", "no es menor que 1"},
      {".DELTAT 0.1", "ERR: No Encontrado Tag: KEYS"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.szClaves);
    test_support::LogCapture log;
    ComporBombillaMovil m;
    mundo_prueba::Documento d(std::string("[ ") + k.szClaves + " ]");
    EXPECT_EQ(m.Init(d.Raiz()), 1);
    EXPECT_NE(log.text.find(k.szLog), std::string::npos);
  }
  ComporBombillaMovil m;
  Lampara(m, ".DELTAT 0.25 .KEYS ( ( 10 10 ) ( 20 10 ) )");
  EXPECT_EQ(m.m_iEstado, ComporBombillaMovil::SIGUE_CAMINO);
  EXPECT_EQ(m.m_pFoco->m_bConGrafico, 1);
  // With keys at x = 10 and x = 20 this is 20 - 20 = 0.
  EXPECT_EQ(m.m_pFoco->m_vTarget.x, 0.0f) << "aims at the path's start: 2 x key 0 - key 1";
  EXPECT_EQ(m.m_pFoco->m_vTarget.z, 0.0f);
}

TEST_F(Luces, WithPingPongTheParameterTurnsBackAtTheEndsAndWithoutItWraps) {
  ComporBombillaMovil m;
  Lampara(m, ".DELTAT 0.25 .KEYS ( ( 10 10 ) ( 20 10 ) )", "M1");
  std::vector<float> p;
  for (int32_t t = 0; t < 10; ++t) {
    m.Run();
    p.push_back(m.m_fParametro);
  }
  // Ping-pong is on when the key is missing. Turning takes a tick in which the parameter stays
  // put, so 1 and 0 both appear twice. Steps of 0.25 are exact in binary, which allows comparing
  // without a tolerance.
  EXPECT_EQ(p, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}));
  ComporBombillaMovil n;
  Lampara(n, ".DELTAT 0.3 .PINGPONG 0 .KEYS ( ( 10 10 ) ( 20 10 ) )", "M2");
  // The parameter goes 0.3, 0.6, 0.9 and then 1.2, which wraps to 0.2. The point is taken before
  // the step, so the fourth tick used 0.9: 10 units a parameter from x = 0 gives 9.
  for (int32_t t = 0; t < 4; ++t) n.Run();
  EXPECT_NEAR(n.m_fParametro, 0.2f, 1e-6f) << "from just above 1 to just above 0";
  // The line through the keys reaches key 0 at parameter 1; the last point was taken at 0.9.
  EXPECT_NEAR(n.m_vUltimoPunto.x, 9.0f, 1e-4f);
  EXPECT_EQ(n.m_vUltimoPunto.y, 10.0f);
}

// Goes round all the states: path, swing to the target, follow, wait, return and path again. The
// distances are taken between the aim points of two successive ticks, so they are speeds per tick.
TEST_F(Luces, TheSearchlightSwingsOntoATargetFollowsItAndAfterLosingItReturnsToItsPath) {
  ComporBombillaMovil m;
  Lampara(m, ".DELTAT 0.01 .KEYS ( ( 10 10 ) ( 20 10 ) )");
  CBicho* s = Unidad("SOLDADO", {60, 10, 0});
  Mete(s);
  m.Run();
  const TVector3 vCamino = m.m_pFoco->m_vTarget;
  TTarget t;
  t.SetBicho(s);
  // The searchlight has a TTarget of its own, so when it loses its target t still names the
  // soldier and can be sent again further down.
  m.RecibeMensaje(MSG_SIGUE_A_TARGETVISTO, reinterpret_cast<intptr_t>(&t));
  m.RecibeMensaje(MSG_SIGUE_A_TARGETVISTO, 0);
  EXPECT_EQ(m.m_Target.m_pBicho, s) << "a null target is ignored";
  // This tick takes the target up and changes the state; the speed is measured from the next one.
  m.Run();
  EXPECT_EQ(m.m_iEstado, ComporBombillaMovil::VA_AL_TARGET);
  const TVector3 a0 = m.m_pFoco->m_vTarget;
  m.Run();
  EXPECT_NEAR(Dist(m.m_pFoco->m_vTarget, a0), 8.0f, 1e-3f) << "8 a tick towards the target";
  // Lit: it follows at 3 a tick.
  m.m_pFoco->m_lBichosIluminados.Anade(s);
  m.Run();
  EXPECT_EQ(m.m_iEstado, ComporBombillaMovil::SIGUE_TARGET);
  const TVector3 a1 = m.m_pFoco->m_vTarget;
  m.Run();
  EXPECT_NEAR(Dist(m.m_pFoco->m_vTarget, a1), 3.0f, 1e-3f);
  // The target runs off: one more step, then it is lost.
  s->m_Pos.vPos = {190, 90, 0};
  m.Run();
  EXPECT_TRUE(m.m_Target.EstaVacio());
  // Losing him takes two ticks: the one before emptied the target, and this one finds it empty and
  // starts the wait.
  m.Run();
  EXPECT_EQ(m.m_iEstado, ComporBombillaMovil::ESPERA);
  const TVector3 vParado = m.m_pFoco->m_vTarget;
  // The last of these ticks changes the state without moving the aim; the first step back comes
  // with the next Run.
  for (int32_t k = 0; k < ComporBombillaMovil::TICKS_ESPERA; ++k) m.Run();
  EXPECT_EQ(m.m_iEstado, ComporBombillaMovil::VUELVE);
  EXPECT_EQ(m.m_pFoco->m_vTarget.x, vParado.x) << "it waits where it lost the target";
  m.Run();
  EXPECT_NEAR(Dist(m.m_pFoco->m_vTarget, vParado), 3.0f, 1e-3f) << "back at 3 a tick";
  // The count stops the loop after 1000 ticks if the light never gets back, and the state check
  // below then fails.
  int32_t n = 0;
  while (m.m_iEstado == ComporBombillaMovil::VUELVE && n < 1000) m.Run(), ++n;
  EXPECT_EQ(m.m_iEstado, ComporBombillaMovil::SIGUE_CAMINO);
  EXPECT_NEAR(m.m_pFoco->m_vTarget.x, m.m_vUltimoPunto.x, 1e-4f);
  // The path moves 10 units a parameter and 0.01 a tick, so 0.1 units a tick. The tolerance of 0.5
  // allows five ticks of movement, far fewer than the chase lasted.
  EXPECT_NEAR(vCamino.x, m.m_vUltimoPunto.x, 0.5f) << "the path waited where it was left";
  // A target while waiting is taken up at once.
  m.m_iEstado = ComporBombillaMovil::ESPERA;
  // Plenty of wait is left, so the change of state on the next tick can come from the new target
  // alone. He is still among the lit units, and the swing is skipped.
  m.m_iEspera = 30;
  m.RecibeMensaje(MSG_SIGUE_A_TARGETVISTO, reinterpret_cast<intptr_t>(&t));
  m.Run();
  EXPECT_EQ(m.m_iEstado, ComporBombillaMovil::SIGUE_TARGET);
  m.RecibeMensaje(MSG_DEJA_DE_SEGUIR, 0);
  EXPECT_TRUE(m.m_Target.EstaVacio());
  // He was put in the list by hand, so he is taken out by hand and the light keeps no pointer to
  // him.
  m.m_pFoco->m_lBichosIluminados.Vacia();
}

TEST_F(Luces, SavedLightsRoundTripByteForByteAndAKeyCountPastTheBytesIsRefused) {
  ComporBombilla c;
  Lampara(c, ".POS_TARGET_LUZ ( 50 80 0 ) .VEL_GIRO 5 .PARPADEANTE 1 .ROMPIBLE 1", "LAMPARA");
  // A few ticks move the sweep and the flicker off their starting values, so a load that merely
  // reset them would be noticed.
  for (int32_t t = 0; t < 7; ++t) c.Run();
  StreamMemoria s;
  ASSERT_EQ(c.grabacarga(true, &s), 0);
  ComporBombilla d;
  StreamMemoria e;
  // Loads from a copy, so s stays whole for the comparison below.
  e.datos = s.datos;
  ASSERT_EQ(d.grabacarga(false, &e), 0);
  EXPECT_EQ(d.m_pFoco, c.m_pFoco) << "the light by its name";
  EXPECT_EQ(d.m_iPasoParpadeo, c.m_iPasoParpadeo);
  // Saving the loaded lamp again and comparing the bytes covers the saved fields that have no
  // check of their own.
  StreamMemoria f;
  ASSERT_EQ(d.grabacarga(true, &f), 0);
  EXPECT_EQ(f.datos, s.datos);
  // Both lamps now point at one light. The loaded one lets go of it, so that c alone is left to
  // release it.
  d.m_pFoco = nullptr;  // c's

  ComporBombillaMovil m;
  CBicho* b = Lampara(m, ".DELTAT 0.1 .KEYS ( ( 10 10 ) ( 20 20 ) ( 30 10 ) ( 40 20 ) )", "FOCO");
  CBicho* x = Unidad("SOLDADO", {60, 10, 0});
  Mete(x);
  TTarget t;
  t.SetBicho(x);
  m.RecibeMensaje(MSG_SIGUE_A_TARGETVISTO, reinterpret_cast<intptr_t>(&t));
  // These ticks start the chase, so the save holds a target and a state other than the initial
  // one.
  for (int32_t k = 0; k < 3; ++k) m.Run();
  StreamMemoria g;
  ASSERT_EQ(m.grabacarga(true, &g), 0);
  ComporBombillaMovil n;
  StreamMemoria h;
  h.datos = g.datos;
  ASSERT_EQ(n.grabacarga(false, &h), 0);
  EXPECT_EQ(n.GetBicho(), b);
  EXPECT_EQ(n.m_Camino.m_Claves.size(), 4u);
  EXPECT_EQ(n.m_Target.m_pBicho, x);
  EXPECT_EQ(n.m_iEstado, m.m_iEstado);
  StreamMemoria i;
  ASSERT_EQ(n.grabacarga(true, &i), 0);
  EXPECT_EQ(i.datos, g.datos);
  n.m_pFoco = nullptr;  // m's
  // The key count sits after the base part, the 36 bytes and the light's name.
  const size_t iCuenta = 1 + (4 + 5) + 36 + (4 + 5);
  ASSERT_EQ(LeeU32(g.datos, iCuenta), 4u);
  EXPECT_EQ(LeeU32(g.datos, iCuenta + 4), 1u) << "the keys' presence";
  EXPECT_EQ(LeeU32(g.datos, iCuenta + 8), 0xBF800000u) << "key 0 at parameter -1";
  // A key takes 24 bytes, its parameter first and its x next, so key 1's x is at 55 + 8 + 24 + 4 =
  // 91.
  EXPECT_EQ(LeeU32(g.datos, iCuenta + 8 + 24 + 4), 0x41A00000u) << "key 1's x: 20";
  EXPECT_EQ(LeeU32(g.datos, 1 + 9 + 28), 0x3DCCCCCDu) << "DELTAT at byte 28 of the block";
  EXPECT_EQ(g.datos[1 + 9 + 20], 1) << "PINGPONG";
  // Four keys take 96 bytes, so the target's name begins at 55 + 8 + 96 = 159: 4 bytes of length,
  // then the seven letters.
  EXPECT_EQ(std::string(g.datos.begin() + iCuenta + 8 + 96 + 4, g.datos.begin() + iCuenta + 8 + 96 + 11), "SOLDADO")
      << "then the target's unit";
  StreamMemoria j;
  j.datos = g.datos;
  // Raises the third byte of the count, low byte first, so 4 becomes 65540 keys, far more than the
  // bytes that follow could hold. The load must return 1 and log it.
  j.datos[iCuenta + 2] = 1;
  test_support::LogCapture log;
  ComporBombillaMovil o;
  EXPECT_EQ(o.grabacarga(false, &j), 1);
  EXPECT_NE(log.text.find("claves"), std::string::npos);
  StreamMemoria k;
  k.datos = g.datos;
  // The state is the first byte of the 36-byte block. A number that is no state has to make the
  // load fail instead of being stored.
  k.datos[1 + 9] = 9;  // state 9
  ComporBombillaMovil q;
  EXPECT_EQ(q.grabacarga(false, &k), 1);
}

}  // namespace

}  // namespace VELTA_UNICO
