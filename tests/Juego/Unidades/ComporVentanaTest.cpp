// The window behaviour: its uses and transfer flags, recent users and the VISI list, the
// grenadier interest, sister messages and blocking, the clone, and its saved record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Manejables/ConAnimacion.h"
#include "../MundoPrueba.h"
#include "../PruebaSectores.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/Geometria/ZonasFijas.h"
#include "Juego/Geometria/ZonasSeleccion.h"
#include "Juego/Unidades/ServiciosComponentes.h"
#include "Juego/Unidades/ServiciosZonas.h"
#include "Support/GlobalScope.h"
#include "StreamMemoria.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// Drives C_Ventana through units of a published world: a text record is parsed into the component,
// messages reach it through the unit's RecibeMensaje, and time passes by calling Run by hand.
// Results are read from the component's TInfoVentana and from the flags it writes on its unit.
// NuevaVentana stops after Liga; a test that wants the clone sets position, volume or destination
// first and then calls PostInit, which builds the clone from them. The zone factories are global
// services swapped for the life of the fixture, and tabla is what the saved-record test uses to
// find units by token.
struct ComporVentana : ::testing::Test {
  test_support::ScopedValue<TServiciosZonas> zonas{g_ServiciosZonas, {CreaZonaCharcoFija, CreaZonaLinExtru}};
  EntornoMundo entorno;
  MundoPublicado m;
  CMundo& w = m.mundo;
  TablaBichos tabla;

  void SetUp() override {
    // The grenadier interest lasts 7 ticks here; the interest test and the saved record both count
    // on that number.
    entorno.Parametros("[ .DATOS_POR_NOMBRE ( ( TICKS_VENTANA_INTERESANTE_GRANADEROS INT 7 ) ) ]");
    w.m_pGeneradorTokens = new CRegistroTokens();
    w.m_pGeneradorTokens->Init();
  }

  // Notes the unit in tabla as well as in the world, so that a token read from a saved record can
  // be turned back into this unit.
  CBicho* NuevoBicho(const char* szToken) {
    auto* p = new CBicho();
    p->SetToken(szToken);
    EXPECT_EQ(w.MeteBicho(p), 0);
    tabla.Anota(p);
    return p;
  }
  // Init fills the component before Liga, because Liga publishes uses and flags on the unit from
  // what Init read. EXPECT is used rather than ASSERT because gtest's fatal checks need a function
  // returning void.
  CBicho* NuevaVentana(const char* szToken, const char* szTexto, C_Ventana*& pCompor) {
    CBicho* p = NuevoBicho(szToken);
    Documento d(szTexto);
    pCompor = new C_Ventana();
    EXPECT_EQ(pCompor->Init(d.Raiz()), 0);
    p->m_pComportamiento = pCompor;
    pCompor->Liga(p);
    return p;
  }
};

// Desliga must undo what Liga wrote, so each case checks the unit both linked and unlinked.
TEST_F(ComporVentana, UsesAndTransferFlagsFollowPasaMiraAndSalta) {
  struct Caso {
    const char* szTexto;
    uint16_t wUsos;
    uint32_t uFlags;
  };
  // With no keys a window can be looked through and passed. Naming PASA alone drops looking, so
  // MIRA has to be written too to keep it, while SALTA alone adds jumping and leaves both
  // defaults. The aiming flag is present in each row, even where looking is not.
  const Caso casos[] = {
      {"[ ]", USO_MIRAR | USO_PASAR, FU_TRANSFER_APUNTAR | FU_TRANSFER_MIRAR},
      {"[ .PASA 1 ]", USO_PASAR, FU_TRANSFER_APUNTAR},
      {"[ .PASA 1 .MIRA 1 ]", USO_MIRAR | USO_PASAR, FU_TRANSFER_APUNTAR | FU_TRANSFER_MIRAR},
      {"[ .SALTA 1 ]", USO_MIRAR | USO_PASAR | USO_SALTAR,
       FU_TRANSFER_APUNTAR | FU_TRANSFER_MIRAR | FU_TRANSFER_SALTAR},
  };
  // The windows of all cases stay in the same world, so each gets its own token, V0 to V3.
  int i = 0;
  for (const Caso& c : casos) {
    C_Ventana* pv = nullptr;
    CBicho* v = NuevaVentana(("V" + std::to_string(i++)).c_str(), c.szTexto, pv);
    EXPECT_EQ(pv->GetInfo().m_wUsos, c.wUsos) << c.szTexto;
    EXPECT_EQ(v->m_uFlagsUsable, c.uFlags) << c.szTexto;
    EXPECT_EQ(v->m_eTipoInfoEspecial, INFO_ESPECIAL_VENTANA);
    EXPECT_EQ(pv->GetInfo().m_bSinDummy, 1);
    EXPECT_EQ(pv->GetInfo().m_bPuedeDesenrollarEscala, 1);
    // After this the unit must no longer pass for a window: its usable flags and its special-info
    // kind both return to 0.
    pv->Desliga();
    EXPECT_EQ(v->m_uFlagsUsable, 0u);
    EXPECT_EQ(v->m_eTipoInfoEspecial, 0);
  }
}

TEST_F(ComporVentana, RecentUsersKeepTheWindowInVisiFiftyOneTicks) {
  C_Ventana* pv = nullptr;
  CBicho* v = NuevaVentana("VENTANA", "[ ]", pv);
  CBicho* u = NuevoBicho("USUARIO");
  // Being used for a transfer does not make a recent user; the crossing message below does.
  v->RecibeMensaje(MSG_TRANSFER_USADO, reinterpret_cast<intptr_t>(u));
  EXPECT_EQ(pv->GetNumRecientes(), 0);
  v->RecibeMensaje(MSG_VENTANA_ATRAVESADA, reinterpret_cast<intptr_t>(u));
  EXPECT_TRUE(pv->EnListaVisi());
  // Ten ticks of age before the same user crosses again. The second crossing must renew the
  // existing entry, not add another: the count stays 1 and the age starts over.
  for (int i = 0; i < 10; ++i) pv->Run();
  v->RecibeMensaje(MSG_VENTANA_ATRAVESADA, reinterpret_cast<intptr_t>(u));
  EXPECT_EQ(pv->GetNumRecientes(), 1);
  // Fifty ticks after the renewal the entry is still held, and the next one drops it. Had the age
  // not started over, the entry would have gone on the 41st of these ticks (10 + 41 = 51).
  for (int i = 0; i < 50; ++i) pv->Run();
  EXPECT_TRUE(pv->EnListaVisi());
  pv->Run();
  EXPECT_EQ(pv->GetNumRecientes(), 0);
  EXPECT_TRUE(pv->GetInfo().m_UsuariosRecientes.empty());
  EXPECT_FALSE(pv->EnListaVisi());
}

// With the parameter at 7, six ticks keep the flag and the seventh clears it and takes the window
// out of VISI.
TEST_F(ComporVentana, GrenadierInterestLastsItsTicksOrEndsAtOnce) {
  C_Ventana* pv = nullptr;
  CBicho* v = NuevaVentana("VENTANA", "[ ]", pv);
  v->RecibeMensaje(MSG_VENTANA_ERES_INTERESANTE_PARA_GRANADERO, 0);
  EXPECT_TRUE(v->m_uFlagsVisibilidad[1] & FV2_INTERESANTE_GRANADERO);
  EXPECT_TRUE(pv->EnListaVisi());
  for (int i = 0; i < 6; ++i) pv->Run();
  EXPECT_TRUE(v->m_uFlagsVisibilidad[1] & FV2_INTERESANTE_GRANADERO);
  pv->Run();
  EXPECT_FALSE(v->m_uFlagsVisibilidad[1] & FV2_INTERESANTE_GRANADERO);
  EXPECT_FALSE(pv->EnListaVisi());
  v->RecibeMensaje(MSG_VENTANA_ERES_INTERESANTE_PARA_GRANADERO, 0);
  // The ending message clears the flag at once, without waiting for the ticks; VISI is checked
  // after the next Run.
  v->RecibeMensaje(MSG_VENTANA_DEJAS_DE_SER_INTERESANTE_PARA_GRANADERO, 0);
  EXPECT_FALSE(v->m_uFlagsVisibilidad[1] & FV2_INTERESANTE_GRANADERO);
  pv->Run();
  EXPECT_FALSE(pv->EnListaVisi());
}

TEST_F(ComporVentana, SistersBlockAndUnsealTogether) {
  C_Ventana *pa = nullptr, *pb = nullptr;
  CBicho* a = NuevaVentana("VA", "[ ]", pa);
  CBicho* b = NuevaVentana("VB", "[ ]", pb);
  test_support::LogCapture log;
  CBicho* otro = NuevoBicho("OTRO");
  // A unit that is not a window is refused with a log line, and the sister stays null.
  a->RecibeMensaje(MSG_SET_HERMANO, reinterpret_cast<intptr_t>(otro));
  EXPECT_TRUE(log.contains("no es una ventana"));
  EXPECT_EQ(pa->GetInfo().m_pHermana, nullptr);
  // The link is sent in both directions because the test later blocks from one side and unblocks
  // from the other.
  a->RecibeMensaje(MSG_SET_HERMANO, reinterpret_cast<intptr_t>(b));
  b->RecibeMensaje(MSG_SET_HERMANO, reinterpret_cast<intptr_t>(a));
  // Both windows start in the selection list so that leaving it on blocking, and coming back, can
  // be seen in their flags.
  w.MeteBichoEnListas(a, FL_LISTA_SELE);
  w.MeteBichoEnListas(b, FL_LISTA_SELE);
  // The seal is on B but the blocking is asked of A: a sealed sister is enough to refuse it.
  pb->GetInfo().m_bSellada = 1;
  pa->GetInfo().Bloquea();
  EXPECT_EQ(pa->GetInfo().m_bBloqueada, 0);
  // The blowtorch message goes to A and must also lift the seal on B, after which the same Bloquea
  // call succeeds for the pair.
  a->RecibeMensaje(MSG_TE_ABRO_CON_SOPLETE, 0);
  EXPECT_EQ(pb->GetInfo().m_bSellada, 0);
  pa->GetInfo().Bloquea();
  EXPECT_EQ(pb->GetInfo().m_bBloqueada, 1);
  EXPECT_FALSE(a->m_uFlagsListas & FL_LISTA_SELE);
  EXPECT_FALSE(b->m_uFlagsListas & FL_LISTA_SELE);
  // Unblocking from B frees A too and returns it to the selection list.
  pb->GetInfo().Desbloquea();
  EXPECT_EQ(pa->GetInfo().m_bBloqueada, 0);
  EXPECT_TRUE(a->m_uFlagsListas & FL_LISTA_SELE);
}

// PASA without MIRA leaves the first window itself closed to looking, so the clone's USO_MIRAR
// cannot be a plain copy of its uses. Angles are fractions of a 32-bit turn: 90 degrees is 90/360
// of 2^32, or 0x40000000.
constexpr const char* kClonable = "[ .CLONAR 1 .SE_PUEDE_MIRAR_DESDE_CLON 1 .MEJOR_ANGULO_CLON 90 .PASA 1 ]";

TEST_F(ComporVentana, TheCloneLooksBackAtTheFirstWindow) {
  C_Ventana* pv = nullptr;
  CBicho* v = NuevaVentana("VENTANA", kClonable, pv);
  // Position, angle and volume go in before PostInit, since the clone takes its destination,
  // facing and cylinder from them.
  v->m_Pos.vPos = {10, 20, 30};
  v->m_aAngulo = 0x20000000u;
  auto* vol = new Cilindro();
  // Height first, then radius, as the two checks on the clone's cylinder confirm.
  vol->Init(50, 7);
  v->m_pVolColision = vol;
  pv->PostInit();
  CBicho* c = pv->GetClon();
  ASSERT_NE(c, nullptr);
  EXPECT_STREQ(c->m_szToken, "C_VENTANA");
  EXPECT_EQ(c->m_eBando, NEUTRAL);
  EXPECT_TRUE(c->m_uFlagsBicho & FL_BICHO_MOVIDO);
  ASSERT_NE(c->m_pVolColision, nullptr);
  EXPECT_EQ(c->m_pVolColision->m_eTipo, CVolumenColision::VOL_CILINDRO);
  EXPECT_EQ(RadioVolumen(*c->m_pVolColision), 7.0f);
  EXPECT_EQ(c->m_pVolColision->m_fAltura, 50.0f);
  ASSERT_EQ(c->m_eTipoInfoEspecial, INFO_ESPECIAL_VENTANA);
  const auto& ci = *static_cast<const TInfoVentana*>(c->m_pInfoEspecial);
  EXPECT_EQ(ci.m_wUsos, USO_MIRAR);
  EXPECT_EQ(ci.m_bPrincipal, 0);
  // The clone's sister is the first window while its own unit is the clone, so the two records
  // point at different units.
  EXPECT_EQ(ci.m_pHermana, v);
  EXPECT_EQ(ci.m_pPropia, c);
  EXPECT_EQ(ci.m_vDestino.y, 20.0f);
  EXPECT_EQ(static_cast<uint32_t>(ci.m_iAnguloDestino), 0x20000000u);
  EXPECT_EQ(static_cast<uint32_t>(ci.m_iMejorAngulo), 0x40000000u);
  EXPECT_EQ(c->m_uFlagsUsable, FU_TRANSFER_APUNTAR | FU_TRANSFER_MIRAR);
  // The clone's entry into the lists is deferred; its list flags are read after the pending
  // changes are applied.
  w.AplicaListasDiferidas();
  EXPECT_TRUE(c->m_uFlagsListas & FL_LISTA_SELE);
  EXPECT_TRUE(c->m_uFlagsListas & FL_LISTA_EJEC);
}

// The panel is measured from the clone's place but has to cover the first window's frame, so its
// offsets depend on where the clone stands.
TEST_F(ComporVentana, TheClonesZoneIsASymmetricPanelOverTheFrame) {
  struct Caso {
    TVector2 vClon;
    float fDespAtras;
  };
  // Frame from (0, 0) to (30, 0) at height 40, 60 high; the clone on either side, and past an
  // end (the distance is then to the nearer end).
  const Caso casos[] = {{{10, -5}, -5}, {{10, 8}, 8}, {{34, -3}, -5}};
  for (const Caso& k : casos) {
    C_Ventana* pv = nullptr;
    // The index of the case, taken by pointer difference, keeps the tokens distinct within the one
    // world.
    const std::string sToken = "V" + std::to_string(&k - casos);
    CBicho* v = NuevaVentana(sToken.c_str(),
                             "[ .CLONAR 1 .MARCO_VENTANA [ .MARCO_P1 ( 0 0 40 ) .MARCO_P2 ( 30 0 40 ) "
                             ".ALTURA_MARCO 60 ] ]",
                             pv);
    auto* vol = new Cilindro();
    vol->Init(50, 7);
    v->m_pVolColision = vol;
    // The destination is where the clone will stand; its height of 10 enters the panel's vertical
    // offset below.
    pv->GetInfo().m_vDestino = {k.vClon.x, k.vClon.y, 10};
    pv->GetInfo().m_iAnguloDestino = 0x40000000;
    pv->PostInit();
    CBicho* c = pv->GetClon();
    ASSERT_NE(c, nullptr);
    auto* z = dynamic_cast<ZonaLinExtru*>(c->m_pZonaSeleccion);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->m_fAlturaPanel, 60);
    // The frame is 30 long, so the panel reaches half of it, 15, to either side.
    EXPECT_EQ(z->m_fAnchoDer, 15);
    EXPECT_EQ(z->m_fAnchoIzq, 15);
    // Frame height less clone height: 40 - 10 = 30.
    EXPECT_EQ(z->m_fDespZ, 30);
    // The size is the distance to the frame and the sign tells the side. For (34, -3) the nearer
    // end is (30, 0), so the distance is the root of 4*4 + 3*3, which is 5, negative because the
    // clone is on the same side as (10, -5).
    EXPECT_NEAR(z->m_fDespAtras, k.fDespAtras, 1e-4) << k.vClon.x << "," << k.vClon.y;
    EXPECT_EQ(z->m_aAngulo, 0x40000000u);
    EXPECT_EQ(z->m_bOcultarInvertido, 1);
  }
}

TEST_F(ComporVentana, ALongTokenGivesAGeneratedCloneTokenAndNoVolumeNoClone) {
  C_Ventana* pv = nullptr;
  // This token has 31 characters and "C_" would make it 33, so the clone gets a generated token
  // instead of the prefixed name.
  CBicho* v = NuevaVentana("VENTANA_DE_NOMBRE_MUY_LARGO_123", kClonable, pv);
  // A volume of the base class is enough to get a clone; having none, as in the second half, logs
  // an error and leaves GetClon null.
  v->m_pVolColision = new CVolumenColision();
  pv->PostInit();
  ASSERT_NE(pv->GetClon(), nullptr);
  EXPECT_STREQ(pv->GetClon()->m_szToken, "C_00000");

  test_support::LogCapture log;
  C_Ventana* ps = nullptr;
  NuevaVentana("SIN_VOLUMEN", kClonable, ps);
  ps->PostInit();
  EXPECT_EQ(ps->GetClon(), nullptr);
  EXPECT_TRUE(log.contains("no tiene volumen"));
}

// The same empty text leaves m_bPuedeDesenrollarEscala at 1 in the first test, so that field alone
// does not decide whether a ladder can be unrolled; PuedeDesenrollarEscala must be asked.
TEST_F(ComporVentana, WithoutFrameOrSisterNoLadder) {
  test_support::LogCapture log;
  C_Ventana* pv = nullptr;
  NuevaVentana("VENTANA", "[ ]", pv);
  pv->PostInit();
  EXPECT_TRUE(log.contains("No hay marco para la ventana VENTANA"));
  EXPECT_FALSE(pv->GetInfo().PuedeDesenrollarEscala());
}

// Where a jump through the window starts: the record's point walked to from the window (its
// stop when the walk is blocked), at the floor; the animated start is first moved back, against
// the window's outward facing, by how far the jumper's SALTO_VENTANA_T1 carries it forward, and
// is the plain start for a jumper without that sequence. Both face away from the window.
TEST_F(ComporVentana, TheJumpStartsAreWalkedFromTheWindow) {
  // Copies the current services and replaces just the sequence lookup, so the other services keep
  // working; the old set returns when the test ends.
  test_support::ScopedValue<TServiciosComponentes> secuencias{g_ServiciosComponentes, [] {
                                                                TServiciosComponentes s = g_ServiciosComponentes;
                                                                s.fnBuscaSecuencia = &FindGlobalSequence;
                                                                return s;
                                                              }()};
  // Walkable west of x 20, closed east of it.
  std::unique_ptr<CMapasSectores> mapas =
      prueba::CargaTexto(prueba::Cuadrado(0, 0, 20, 0) + prueba::Cuadrado(20, 0, 20, 0, "OCLUSOR"));
  ASSERT_TRUE(mapas);
  CMapaSectores* mapa = mapas->GetMapa(0);
  CBicho ventana, saltador, sinSalto;
  // The window stands 10 units west of the closed square, so a walk along x meets the border at
  // 20.
  ventana.m_Pos = {{10, 10, 0}, mapa->GetSector2D(10, 10)};
  TInfoVentana i;
  i.m_pPropia = &ventana;
  i.m_bTieneEmpiezaSalto = 1;
  // The sequence carries the jumper 3 units forward, the distance the animated start is moved
  // back.
  acciones_prueba::ConAnimacion anim(&saltador, "[ .SEC SALTO_VENTANA_T1 .USAR Andar .POSRELGEN ( 0 3 0 ) ]");
  struct Caso {
    const char* nombre;
    float xSalto;
    bool bAnim;
    const CBicho* pSaltador;
    float x;
  };
  // Animated from 15 gives 15 + 3 = 18, still on open ground. From 19 it would be 22, past the
  // border, so the walk stops at 19.8, just as the plain start at 30 does.
  const Caso casos[] = {
      {"free line", 15, false, nullptr, 15},
      {"blocked line", 30, false, nullptr, 19.8f},
      {"animated, free line", 15, true, &saltador, 18},
      {"animated, blocked line", 19, true, &saltador, 19.8f},
      {"animated without the sequence", 15, true, &sinSalto, 15},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    i.m_vEmpiezaSalto = {c.xSalto, 10, 0};
    // The outputs are cleared for each case, so a call that wrote nothing could not pass on the
    // previous case's values.
    TVector3 v{0, 0, 0};
    CSector* s = nullptr;
    uint32_t a = 0;
    if (c.bAnim)
      i.GetPosEmpiezaSaltoAnim(c.pSaltador, v, s, a);
    else
      i.GetPosEmpiezaSalto(v, s, a);
    EXPECT_NEAR(v.x, c.x, 0.05f);
    EXPECT_NEAR(v.y, 10.0f, 1e-4f);
    // The sector is that of the walkable square even for blocked lines: a stopped walk must not
    // report the closed one.
    EXPECT_EQ(s, mapa->GetSector2D(5, 5));
    EXPECT_EQ(a, 0x80000000u);
  }
}

TEST_F(ComporVentana, SavedRecordLayoutAndRoundTrip) {
  C_Ventana* pv = nullptr;
  CBicho* v = NuevaVentana("VENTANA", "[ .SALTA 1 .CABLE CABLE_1 .CLONAR 1 .PUEDE_DESENROLLAR_ESCALA 0 ]", pv);
  CBicho* u = NuevoBicho("USUARIO");
  v->RecibeMensaje(MSG_VENTANA_ATRAVESADA, reinterpret_cast<intptr_t>(u));
  v->RecibeMensaje(MSG_VENTANA_ERES_INTERESANTE_PARA_GRANADERO, 0);
  // One tick makes the counters differ from their starting values: the interest has 6 of its 7
  // ticks left and the recent user is 1 tick old.
  pv->Run();
  ScopedMundoGrabacarga servicio(tabla);
  StreamMemoria st;
  ASSERT_EQ(pv->grabacarga(true, &st), 0);
  const std::vector<uint8_t>& d = st.datos;
  // The length takes 4 bytes and the token 8, its 7 letters and the closing zero, so the body
  // starts at 13.
  const size_t b0 = 1 + 4 + 8;  // active byte, "VENTANA" with its length
  ASSERT_GT(d.size(), b0 + 160);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[b0])), "CABLE_1");
  EXPECT_EQ(d[b0 + 140], 1);  // clone
  EXPECT_EQ(d[b0 + 143], 1);  // in VISI
  // These bytes must be written as zero, or two saves of the same state could differ and the byte
  // comparison below would fail.
  for (size_t k = 145; k < 148; ++k) EXPECT_EQ(d[b0 + k], 0);
  EXPECT_EQ(LeeU32(d, b0 + 148), 6u);
  EXPECT_EQ(LeeU32(d, b0 + 152), 7u);
  // The recent users (one, age 1), then TInfoVentana's first 64 bytes: uses 1|2|4 at offset 2.
  EXPECT_EQ(LeeU32(d, b0 + 160), 1u);
  EXPECT_EQ(LeeU32(d, b0 + 164), 1u);
  const size_t i0 = b0 + 168 + 4 + 8;  // the user's token "USUARIO"
  EXPECT_EQ(d[i0 + 0], 1);  // no PASA key
  EXPECT_EQ(d[i0 + 2], USO_MIRAR | USO_SALTAR | USO_PASAR);
  EXPECT_EQ(d[i0 + 4], 1);  // main window

  C_Ventana leida;
  st.cursor = 0;
  ASSERT_EQ(leida.grabacarga(false, &st), 0);
  // The reader must consume exactly what the writer produced; a remainder would shift whatever
  // follows in a longer stream.
  EXPECT_EQ(st.cursor, d.size());
  EXPECT_EQ(leida.GetInfo().m_wUsos, pv->GetInfo().m_wUsos);
  EXPECT_EQ(leida.GetNumRecientes(), 1);
  EXPECT_EQ(leida.GetInfo().m_pPropia, v);
  // Saving the loaded copy again and comparing bytes also covers the fields that have no check of
  // their own here.
  StreamMemoria otra;
  ASSERT_EQ(leida.grabacarga(true, &otra), 0);
  EXPECT_EQ(otra.datos, d);
  // Cut copies of 1, 6, 11 and so on bytes must each be refused and leave the component inactive,
  // wherever in the record the cut falls.
  for (size_t n = 1; n < d.size(); n += 5) {
    StreamMemoria corto;
    corto.datos.assign(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(n));
    C_Ventana p;
    EXPECT_EQ(p.grabacarga(false, &corto), 1) << n;
    EXPECT_FALSE(p.EstaActivo());
  }
}

}  // namespace

}  // namespace VELTA_UNICO
