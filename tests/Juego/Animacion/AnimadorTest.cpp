#include <gtest/gtest.h>

#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "Juego/Animacion/AnimadoresSimples.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/EntornoAni.h"
#include "Juego/Animacion/ServiciosAnimacionUnidades.h"
#include "Juego/Animacion/SonidosSecuencia.h"
#include "Juego/Armas/GestorAnimDisparador.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/ServiciosComponentes.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/Unidades/Bicho.h"
#include "Support/GlobalScope.h"
#include "Juego/Mundo/Sector.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using test_ani::EntornoAni;

// QUIETO ("Parado", 20 frames, looping; blends 4 ticks to anything, 6 to ANDAR, node events at 2
// and 5), ANDAR ("Andar", 16 frames, looping), CORRER ("Andar"; nothing blends into it), BASE.
const char* kSecuencias =
    "[ .SEC QUIETO .USAR Parado .CICLICA 1 .MARCAS_TIEMPO ( [ .NOMBRE A .POS 3 ] [ .NOMBRE B .POS 8 ] )"
    "  .TRANSICIONES [ .TICKSATODAS 4 .APARTICULARES ( [ .SEC ANDAR .TICKS 6 ] ) ]"
    "  .PORTICK ( [ .TICK 2 .APAGA ( Cabeza ) ] [ .TICK 5 .ENCIENDE ( Cabeza ) ] ) ]"
    "[ .SEC ANDAR .USAR Andar .CICLICA 1 .MARCAS_TIEMPO ( [ .NOMBRE PASO .POS 4 ] ) ]"
    "[ .SEC CORRER .USAR Andar .TRANSICIONES [ .DENINGUNO 1 ] ]"
    "[ .SEC BASE .USAR Parado .CICLICA 1 ]";

bool CabezaVisible(const Animador& a) { return (a.GetCtrlAnim()->GetMascaraMallas() >> 2) & 1; }

TEST(Animador, CambiaAniEmpiezaPorElReposo) {
  EntornoAni e;
  e.Escribe("UNO.ANI", "", kSecuencias);
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  EXPECT_EQ(a.GetSecuencia(), SEC_QUIETO);
  EXPECT_EQ(a.GetCtrlAnim()->GetIndiceSecuencia(), 0);
  EXPECT_EQ(a.m_fLongitud, 20.0f);
  // A definition without QUIETO_DE_PIE, QUIETO or BASE starts with its first sequence.
  e.Escribe("DOS.ANI", "", "[ .SEC CORRER .USAR Andar ] [ .SEC ANDAR .USAR Andar ]");
  ASSERT_EQ(a.CambiaAni("DOS.ANI"), 0);
  EXPECT_EQ(a.GetSecuencia(), SEC_ANDAR);
  EXPECT_EQ(a.CambiaAni("NO_HAY.ANI"), 1);
  EXPECT_EQ(a.m_sAni, "DOS.ANI");
}

TEST(Animador, LasTransicionesDelFicheroDecidenLaMezcla) {
  EntornoAni e;
  e.Escribe("UNO.ANI", "", kSecuencias);
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  // The particular transition of QUIETO to ANDAR wins over the caller's values.
  EXPECT_EQ(a.PonSecuencia(SEC_ANDAR, true, false, 0, false, -1.0f, true), 0);
  EXPECT_TRUE(a.GetCtrlAnim()->EnMezcla());
  // DENINGUNO plays without blend whatever the caller asked.
  EXPECT_EQ(a.PonSecuencia(SEC_CORRER, true, true, 9, false, -1.0f, true), 0);
  EXPECT_FALSE(a.GetCtrlAnim()->EnMezcla());
  EXPECT_EQ(a.GetSecuencia(), SEC_CORRER);
  // Unknown to the definition: refused, nothing changes.
  test_support::LogCapture log;
  EXPECT_EQ(a.PonSecuencia(SEC_MUERTO, false, false, 0, false, -1.0f, true), 1);
  EXPECT_EQ(a.GetSecuencia(), SEC_CORRER);
  EXPECT_TRUE(log.contains("Sec Desconocida en ANI"));
}

// A unit's dummy plays a sequence from the frame it is given, as the unit's own call does: the
// aiming pose holds the last frame, -1 plays from the start.
TEST(Animador, ElDummyEmpiezaEnElFrameDado) {
  EntornoAni e;
  e.Escribe("UNO.ANI", "", kSecuencias);
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  CDummy d;
  d.m_pAnimador = &a;
  d.Anim_PonSecuencia(SEC_CORRER, 15.0f);
  EXPECT_EQ(a.GetSecuencia(), SEC_CORRER);
  EXPECT_FLOAT_EQ(a.GetFrame(), 15.0f);
  d.Anim_PonSecuencia(SEC_BASE, -1.0f);
  EXPECT_EQ(a.GetSecuencia(), SEC_BASE);
  EXPECT_FLOAT_EQ(a.GetFrame(), 0.0f);
  d.m_pAnimador = nullptr;
}

// A shooter at a window: its dummy aims held at the window sequence's last frame and fires it
// from the start.
TEST(Animador, ElDummyDeLaVentanaApuntaEnSuUltimoFrameYDisparaDesdeElPrincipio) {
  test_support::ScopedValue<TServiciosComponentes> conSecuencias{g_ServiciosComponentes, [] {
                                                                   TServiciosComponentes v;
                                                                   v.fnBuscaSecuencia = FindGlobalSequence;
                                                                   return v;
                                                                 }()};
  EntornoAni e;
  e.Escribe("UNO.ANI", "",
            "[ .SEC QUIETO .USAR Parado .CICLICA 1 ] [ .SEC VA_APUNTAR_PISTOLA .USAR Andar ]"
            " [ .SEC VA_DISPARAR_PISTOLA .USAR Andar ]");
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  CBicho u, ventana;
  u.SetToken("SOLDADO");
  TInfoVentana info;
  ventana.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  ventana.m_pInfoEspecial = &info;
  GestorEstadosLogicos gel;
  ASSERT_EQ(gel.Init(nullptr), 0);
  gel.SetBicho(&u);
  {
    test_support::LogCapture log;  // a window that is not fit for looking: the state is kept anyway
    gel.SetEstado(EL_VENTANA_ABAJO, &ventana);
  }
  gel.SetTipoArma(2);
  ASSERT_TRUE(gel.EnVentana());
  CDummy d;
  d.m_pAnimador = &a;
  u.m_pDummy = &d;
  u.m_pGEL = &gel;
  GestorAnimDisparador g;
  ASSERT_EQ(g.Liga(&u, "UNO.ANI"), 0);
  g.Lanza(GestorAnimDisparador::AN_APUNTAR);
  EXPECT_EQ(a.GetSecuencia(), FindGlobalSequence("VA_APUNTAR_PISTOLA", false));
  EXPECT_FLOAT_EQ(a.GetFrame(), float(a.GetNumFrames(a.GetSecuencia())) - 1.0f);
  g.Lanza(GestorAnimDisparador::AN_DISPARAR);
  EXPECT_EQ(a.GetSecuencia(), FindGlobalSequence("VA_DISPARAR_PISTOLA", false));
  EXPECT_FLOAT_EQ(a.GetFrame(), 0.0f);
  u.m_pGEL = nullptr;
  u.m_pDummy = nullptr;
  d.m_pAnimador = nullptr;
  ventana.m_pInfoEspecial = nullptr;
}

TEST(Animador, SimpleAvanzaYAplicaLosEventosDeNodos) {
  EntornoAni e;
  e.Escribe("UNO.ANI", "", kSecuencias);
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  a.SetSecLibre(SEC_BASE, -1.0f, 0.5f);
  a.Actualiza(nullptr, 0, 0, 0, 0, "PROP", false);  // the tick of the change does not advance
  EXPECT_EQ(a.GetFrame(), 0.0f);
  a.SetSecLibre(SEC_QUIETO, -1.0f, 0.5f);
  a.Actualiza(nullptr, 0, 0, 0, 0, "PROP", false);
  for (int i = 0; i < 4; ++i) a.Actualiza(nullptr, 0, 0, 0, 0, "PROP", false);
  EXPECT_FLOAT_EQ(a.GetFrame(), 2.0f);
  EXPECT_FALSE(CabezaVisible(a));  // tick 2 passed
  for (int i = 0; i < 6; ++i) a.Actualiza(nullptr, 0, 0, 0, 0, "PROP", false);
  EXPECT_FLOAT_EQ(a.GetFrame(), 5.0f);
  EXPECT_TRUE(CabezaVisible(a));  // tick 5 passed
  // A hidden animator neither advances nor keeps the position.
  a.SetVisible(false);
  a.Actualiza(nullptr, 0, 7, 7, 7, "PROP", false);
  EXPECT_FLOAT_EQ(a.GetFrame(), 5.0f);
  EXPECT_EQ(a.m_vPosicion.x, 0.0f);
  // Time marks.
  test_support::LogCapture log;
  EXPECT_FALSE(a.EstaEnMarca(SEC_QUIETO));
  EXPECT_TRUE(log.contains("tiene m\xE1s de una"));
  EXPECT_EQ(a.GetMarcaTiempo(SEC_QUIETO, "b"), 8);
}

// The player switched to another .ABI sequence behind the animator's back: the tick's advance
// makes the global sequence of that name current, with or without node events on the way.
TEST(Animador, ElTickSigueAlReproductorEnOtraSecuencia) {
  EntornoAni e;
  e.Escribe("UNO.ANI", "", kSecuencias);
  for (int32_t iInicial : {SEC_BASE, SEC_QUIETO}) {
    AnimadorSimple a;
    ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
    a.SetSecLibre(iInicial, -1.0f, 0.5f);
    a.Actualiza(nullptr, 0, 0, 0, 0, "PROP", false);
    ASSERT_EQ(a.GetSecuencia(), iInicial);
    a.Actualiza(nullptr, 0, 0, 0, 0, "PROP", false);
    ASSERT_EQ(a.GetSecuencia(), iInicial);  // still on its own sequence: nothing changes
    ASSERT_EQ(a.GetCtrlAnim()->PlaySecuenciaIndice(1, 3.0f, true), 0);  // "Andar"
    a.Actualiza(nullptr, 0, 0, 0, 0, "PROP", false);
    EXPECT_EQ(a.GetSecuencia(), SEC_ANDAR) << iInicial;
    EXPECT_EQ(a.m_fLongitud, 16.0f) << iInicial;
    EXPECT_TRUE(a.m_bRefrescoPosicion) << iInicial;
  }
}

TEST(Animador, VehiculoAvanzaElReposoConLaDistancia) {
  EntornoAni e;
  e.Escribe("UNO.ANI", "", kSecuencias);
  AnimadorVehiculoWillis a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  a.Actualiza(nullptr, 0, 0, 0, 0, "JEEP", false);
  EXPECT_EQ(a.GetSecuencia(), SEC_QUIETO);
  EXPECT_EQ(a.GetFrame(), 0.0f);
  a.Actualiza(nullptr, 0, 0, 0, 0, "JEEP", false);  // standing still
  EXPECT_EQ(a.GetFrame(), 0.0f);
  a.Actualiza(nullptr, 0, 15, 20, 0, "JEEP", false);  // 25 units on 20 frames: 10 frames
  EXPECT_FLOAT_EQ(a.GetFrame(), 10.0f);
  a.SetSecLibre(-1, 0, 1);  // nothing
  EXPECT_EQ(a.m_iEstado, 1);
  a.SetSecLibre(SEC_ANDAR, -1.0f, 2.0f);
  a.Actualiza(nullptr, 0, 15, 20, 0, "JEEP", false);
  EXPECT_FLOAT_EQ(a.GetFrame(), 2.0f);
  a.SetVelocidadSecLibre(-3.0f);
  EXPECT_EQ(a.m_fVelocidad, 0.0f);
  a.QuitaSecLibre();
  EXPECT_EQ(a.GetSecuencia(), SEC_QUIETO);
}

TEST(Animador, VentanaDeSonidos) {
  struct Caso {
    float fViejo, fNuevo;
    int32_t e;
    bool bSuena;
  } casos[] = {
      {3, 5, 3, true},   {3, 5, 5, false}, {3, 5, 4, true},  {3, 5, 2, false},  // old included, new not
      {18, 2, 19, true}, {18, 2, 20, true}, {18, 2, 1, true}, {18, 2, 2, false}, {18, 2, 10, false},  // wrapped
      {0, 5, -1, false}, {18, 2, -1, false},  // a mark that was not found
  };
  for (const Caso& c : casos)
    EXPECT_EQ(EnVentanaSonido(c.fViejo, c.fNuevo, c.e, 20), c.bSuena) << c.fViejo << " " << c.fNuevo << " " << c.e;
}

TEST(Animador, SonidoDePasoPorSuelo) {
  CSector s;
  s.m_uTipo = ORILLA;
  EXPECT_EQ(CodigoSonidoPaso(&s, 2, false), 0x50414133u);  // "PAA3"
  s.m_uTipo = TIERRA;
  s.m_uMaterial = 5;
  EXPECT_EQ(CodigoSonidoPaso(&s, 3, true), 0x50414D32u);  // "PAM2"
  s.m_uMaterial = 12;
  EXPECT_EQ(CodigoSonidoPaso(&s, 0, false), 0u);
  EXPECT_EQ(CodigoSonidoPaso(nullptr, 0, false), 0u);
}

}  // namespace

namespace {

TEST(Animador, ElJineteSigueLaSecuenciaDelPortador) {
  EntornoAni e;
  e.Escribe("UNO.ANI", "", kSecuencias);
  test_support::ScopedValue conTabla{g_ServiciosAnimacionUnidades.fnGetSecuenciaJinete,
                                     +[](int32_t i) { return i == SEC_ANDAR ? SEC_CORRER : -1; }};
  AnimadorSimple portador, jinete;
  ASSERT_EQ(portador.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  ASSERT_EQ(jinete.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  CBicho b;
  b.m_pAnimador = &portador;
  jinete.m_pPortador = &b;
  jinete.Actualiza(nullptr, 0, 0, 0, 0, "JINETE", false);  // a rider moves only with its carrier
  EXPECT_EQ(jinete.GetSecuencia(), SEC_QUIETO);
  jinete.Actualiza(nullptr, 0, 0, 0, 0, "JINETE", true);  // no rider sequence for QUIETO
  EXPECT_EQ(jinete.GetSecuencia(), SEC_QUIETO);
  portador.PonSecuenciaDirecta(SEC_ANDAR, -1.0f, true);
  jinete.Actualiza(nullptr, 0, 0, 0, 0, "JINETE", true);
  EXPECT_EQ(jinete.GetSecuencia(), SEC_CORRER);
  b.m_pAnimador = nullptr;
}

// A total-alias sequence sets the controller's depth parameter in the tick, before the advance:
// for a unit that plays it and for a rider that takes it from its carrier in the same tick (the
// rider's step comes first). A plain sequence leaves the parameter alone.
TEST(Animador, LaSecuenciaDeAliasTotalFijaLaProfundidadEnElTick) {
  EntornoAni e;
  e.Escribe("UNO.ANI", "",
            "[ .SEC QUIETO .USAR Parado .CICLICA 1 ] [ .SEC ANDAR .USAR Andar .CICLICA 1 ]"
            "[ .SEC CORRER .USAR Andar .CICLICA 1 .ALIASTOTAL 1 ]");
  test_support::ScopedValue conTabla{g_ServiciosAnimacionUnidades.fnGetSecuenciaJinete,
                                     +[](int32_t i) { return i == SEC_ANDAR ? SEC_CORRER : -1; }};
  struct Caso {
    const char* nombre;
    bool bJinete;
    int32_t iSecuencia;  // the unit's own, or its carrier's
    uint32_t uProfundidad;
  };
  for (const Caso& k : {Caso{"plays CORRER", false, SEC_CORRER, 8000u}, Caso{"plays ANDAR", false, SEC_ANDAR, 0u},
                        Caso{"rides into CORRER", true, SEC_ANDAR, 8000u},
                        Caso{"rides on QUIETO", true, SEC_QUIETO, 0u}}) {
    AnimadorSimple portador, a;
    ASSERT_EQ(portador.InitAni(0, "UNO.ANI", 5, 20, false), 0);
    ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
    CBicho b;
    b.m_pAnimador = &portador;
    if (k.bJinete) {
      a.m_pPortador = &b;
      portador.PonSecuenciaDirecta(k.iSecuencia, -1.0f, true);
    } else {
      a.PonSecuenciaDirecta(k.iSecuencia, -1.0f, true);
    }
    a.Actualiza(nullptr, 0, 0, 0, 0, "UNIDAD", true);
    EXPECT_EQ(a.GetCtrlAnim()->GetReproductor()->m_Referencias.uParametroProfundidad, k.uProfundidad) << k.nombre;
    a.m_pPortador = nullptr;
    b.m_pAnimador = nullptr;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
