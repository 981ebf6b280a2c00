// The animator's graphic in its scenario's scene: the entity with seven slots and the model visual
// drawing the controller's pose, its volume from VOL (and the refusals), the highlight bound to
// it, hiding, placement with the drawing overrides and the fixed ordering position, the move to
// another scenario's scene, the attachment of a model to another's, the body effects a sequence
// asks for (blood, bubbles, flame, burning, separate shadow) and the controller's freeze.
#include <gtest/gtest.h>

#include <string>

#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/Efecto.h"
#include "EngineGrafico/EfectosParticulas.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RecursosFX.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "Juego/Animacion/AnimadoresSimples.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/EntornoAni.h"
#include "Juego/Animacion/Resaltado.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/FalsosMundo.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace {

// Scenarios 0 and 1 with a scene each, 2 a record without scene.
struct EscenaAnimador : ::testing::Test {
  struct Escenarios : mundo_prueba::GestorEscenariosFalso {
    GEFondo3D* GetFondo(int32_t i) override { return i == 0 ? &fondo[0] : i == 1 ? &fondo[1] : nullptr; }
    IEscenario* GetEscenario(int32_t i) override { return i >= 0 && i < 3 ? &registro[i] : nullptr; }
    int32_t GetNumEscenarios() const override { return 3; }
    GEFondo3D fondo[2];
    CEscenario registro[3];
  };
  Escenarios escenarios;
  CMundo mundo;
  test_support::ScopedGlobal<CMundo> conMundo{g_pMundo, &mundo};
  test_ani::EntornoAni ani;
  EscenaAnimador() {
    mundo.m_pGestorEscenarios = &escenarios;
    ani.Escribe("UNO.ANI", "",
                "[ .SEC QUIETO .USAR Parado .CICLICA 1 ]"
                "[ .SEC ANDAR .USAR Andar .CICLICA 1 .FIJARPOSORD 1 .BLOOD 1 ]"
                "[ .SEC CORRER .USAR Andar .CICLICA 1 .BUBBLES 1 .SOMBRASEPARADA 1 ]"
                "[ .SEC BASE .USAR Parado .CICLICA 1 .BLOOD_WATER 1 .LANZALLAMAS 1 ]");
  }
  ~EscenaAnimador() override { mundo.m_pGestorEscenarios = nullptr; }

  // Init with this record text; the result.
  int32_t InitCon(Animador& a, const std::string& registro, int32_t iEscenario = 0) {
    CFicheroMsb* doc = ani.msb.LoadText(registro.c_str());
    EXPECT_NE(doc, nullptr);
    const int32_t r = doc ? a.Init("UNIDAD", doc->GetRaiz(), iEscenario, true) : -1;
    if (doc) ani.msb.Close(doc);
    return r;
  }
  CLista<GEEntidadVisual*>& Bichos(int i) { return escenarios.fondo[i].m_lBichos; }
  static GEEfecto* Mostrado(const GEEntidadVisual* e, uint32_t i) {
    auto* v = dynamic_cast<GEVisualEfecto*>(e->GetVisual(i));
    return v ? v->GetEfecto() : nullptr;
  }
  void Pon(Animador& a, int32_t iId) { EXPECT_EQ(a.PonSecuenciaDirecta(iId, -1.0f, true), 0); }
  static void Tick(Animador& a, float x = 10, float y = 20, float z = 30) {
    a.Actualiza(nullptr, 0, x, y, z, "UNIDAD", false);
  }
};

TEST_F(EscenaAnimador, EntidadConSieteRanurasYElModeloDelControlador) {
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  GEEntidadVisual* e = a.GetEntidad();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(Bichos(0).Busca(e));
  EXPECT_EQ(e->GetNumVisuales(), 7u);
  EXPECT_EQ(e->GetVisual(Animador::RANURA_MODELO), a.GetVisualModelo());
  ASSERT_NE(a.GetVisualModelo(), nullptr);
  EXPECT_EQ(a.GetVisualModelo()->GetReproductor(), a.GetCtrlAnim()->GetReproductor());
  EXPECT_EQ(a.GetCtrlAnim()->GetVisualModelo(), a.GetVisualModelo());
  EXPECT_EQ(e->m_Volumen.m_fRadio, 5.0f);
  EXPECT_EQ(e->m_Volumen.m_fAltura, 20.0f);
  a.SetVisible(false);
  EXPECT_TRUE(e->EstaOculta());
  a.SetVisible(true);
  EXPECT_FALSE(e->EstaOculta());
  // A new definition keeps the entity and gives it a new model visual.
  ASSERT_EQ(a.CambiaAni("UNO.ANI"), 0);
  EXPECT_EQ(a.GetEntidad(), e);
  EXPECT_EQ(e->GetVisual(Animador::RANURA_MODELO), a.GetVisualModelo());
  a.Libera();
  EXPECT_EQ(a.GetEntidad(), nullptr);
  EXPECT_EQ(Bichos(0).Num(), 0);
  // Without a scene the definition still plays, with nothing drawn.
  ASSERT_EQ(a.InitAni(2, "UNO.ANI", 5, 20, false), 0);
  EXPECT_EQ(a.GetEntidad(), nullptr);
  EXPECT_NE(a.GetCtrlAnim(), nullptr);
}

TEST_F(EscenaAnimador, VolumenDelRegistroYSusRechazos) {
  struct Caso {
    const char* szRegistro;
    int32_t iResultado;
    const char* szLinea;  // expected in the log, or null
    int32_t iTipo;        // the entity volume's kind when it succeeds
  } casos[] = {
      {"[ .ANIM UNO.ANI .VOL ( Cilindro [ .RADIO 7 .ALTURA 40 ] ) ]", 0, nullptr, 1},
      {"[ .ANIM UNO.ANI .VOL ( Cilindro [ .ALTURA 40 ] ) ]", 0, "WAR: No Encontrado Tag: RADIO", 1},
      {"[ .ANIM UNO.ANI ]", 1, "ERR: en la informacion de volumen del animador del Propietario: UNIDAD", 0},
      {"[ .ANIM UNO.ANI .VOL ( Esfera [ ] ) ]", 1, "ERR: Tipo volumen de render desconocido (Esfera)", 0},
      {"[ .ANIM UNO.ANI .VOL ( Poligono [ .ALTURA 5 ] ) ]", 1, "no tiene vertices", 0},
      {"[ .ANIM UNO.ANI .VOL ( Poligono [ .VERTICES ( ( 0 0 ) ( 10 0 ) ( 10 10 ) ) .ALTURA 5"
       "  .TAPA ( ( 0 0 5 ) ( 10 0 5 ) ) ] ) ]",
       1, "tres vertices", 0},
      {"[ .ANIM UNO.ANI .VOL ( Poligono [ .VERTICES ( ( 0 0 ) ( 10 0 ) ( 10 10 ) ) .ALTURA 5"
       "  .TAPA ( ( 0 0 5 ) ( 10 0 5 ) ( 10 10 5 ) ) ] ) ]",
       0, nullptr, 2},
      {"[ .ANIM NADA.ANI .VOL ( Cilindro [ .RADIO 7 .ALTURA 40 ] ) ]", 1, "ERR: Init_FicheroAni->Init", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szRegistro);
    test_support::LogCapture log;
    AnimadorSimple a;
    EXPECT_EQ(InitCon(a, c.szRegistro), c.iResultado);
    if (c.szLinea) {
      EXPECT_EQ(log.count(c.szLinea), 1) << log.text;
    }
    if (c.iResultado != 0) {
      EXPECT_EQ(a.GetEntidad(), nullptr);
      EXPECT_EQ(Bichos(0).Num(), 0);
      continue;
    }
    ASSERT_NE(a.GetEntidad(), nullptr);
    EXPECT_EQ(a.m_Volumen.iTipo, c.iTipo);
    if (c.iTipo == 1) {
      EXPECT_EQ(a.GetEntidad()->m_Volumen.m_fAltura, 40.0f);
    }
    // The highlight draws its silhouette into slot 6, linked from the model's slot.
    ASSERT_NE(a.m_pResaltado, nullptr);
    a.m_pResaltado->Inicia(CResaltado::MODO_FIJO, 0);
    EXPECT_NE(a.GetEntidad()->GetVisual(Animador::RANURA_RESALTADO), nullptr);
  }
  // Preferred ordering puts the entity in the preferred list.
  AnimadorSimple p;
  ASSERT_EQ(InitCon(p, "[ .ANIM UNO.ANI .ORDENACION_PREFERENTE 1 .VOL ( Cilindro [ .RADIO 7 .ALTURA 40 ] ) ]"), 0);
  EXPECT_TRUE(escenarios.fondo[0].m_lPreferentes.Busca(p.GetEntidad()));
}

TEST_F(EscenaAnimador, ColocacionConOrdenFijoYSobrescrituras) {
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  GEEntidadVisual* e = a.GetEntidad();
  a.ActualizaVisual(0x40000000u, 1, 2, 3, nullptr, 0);
  EXPECT_EQ(e->m_vPosVisual.x, 1.0f);
  EXPECT_EQ(e->m_vPosVolumen.z, 3.0f);
  EXPECT_EQ(e->m_iAngulo, 0x40000000u);
  // FIJARPOSORD keeps the ordering position of its first frame; the drawing follows the unit.
  Pon(a, SEC_ANDAR);
  a.ActualizaVisual(0, 5, 5, 0, nullptr, 0);
  a.ActualizaVisual(0, 9, 9, 0, nullptr, 0);
  EXPECT_EQ(e->m_vPosVolumen.x, 5.0f);
  EXPECT_EQ(e->m_vPosVisual.x, 9.0f);
  // Without the flag the live position again.
  Pon(a, SEC_QUIETO);
  a.ActualizaVisual(0, 11, 11, 0, nullptr, 0);
  EXPECT_EQ(e->m_vPosVolumen.x, 11.0f);
  // The overrides win.
  a.FijaPosicionVisual(100, 200, 300);
  a.FijaAnguloVisual(77);
  a.FijaPosicionOrden({-1, -2, -3});
  a.ActualizaVisual(0, 11, 11, 0, nullptr, 0);
  EXPECT_EQ(e->m_vPosVisual.y, 200.0f);
  EXPECT_EQ(e->m_vPosVolumen.y, -2.0f);
  EXPECT_EQ(e->m_iAngulo, 77u);
  // A hidden animator does not move its entity.
  a.LiberaPosicionVisual();
  a.SetVisible(false);
  a.ActualizaVisual(0, 50, 50, 0, nullptr, 0);
  EXPECT_EQ(e->m_vPosVisual.x, 100.0f);
}

TEST_F(EscenaAnimador, CambioDeEscenarioMueveLaEntidad) {
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  GEEntidadVisual* e = a.GetEntidad();
  a.CambiaEscenario(0, nullptr);  // the same: nothing
  EXPECT_TRUE(Bichos(0).Busca(e));
  a.CambiaEscenario(1, nullptr);
  EXPECT_FALSE(Bichos(0).Busca(e));
  EXPECT_TRUE(Bichos(1).Busca(e));
  EXPECT_EQ(a.Escena(), &escenarios.fondo[1]);
  a.Libera();
  EXPECT_EQ(Bichos(1).Num(), 0);
}

TEST_F(EscenaAnimador, EngancheDelModeloAlDeOtraUnidad) {
  CBicho u1, u2;
  AnimadorSimple a1, a2;
  ASSERT_EQ(a1.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  ASSERT_EQ(a2.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  u1.m_pAnimador = &a1;
  u2.m_pAnimador = &a2;
  a1.SetPropietario(&u1);
  a2.SetPropietario(&u2);
  a1.EnganchaA(&u2);
  EXPECT_EQ(a1.GetVisualModelo()->GetPadre(), a2.GetVisualModelo());
  EXPECT_EQ(a2.GetVisualModelo()->GetNumHijos(), 1u);
  a1.Desengancha();
  EXPECT_EQ(a1.GetVisualModelo()->GetPadre(), nullptr);
  EXPECT_EQ(a2.GetVisualModelo()->GetNumHijos(), 0u);
  u1.m_pAnimador = u2.m_pAnimador = nullptr;
}

TEST_F(EscenaAnimador, SangreBurbujasYSombraSeparadaSegunLaSecuencia) {
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, true), 0);
  GEEntidadVisual* e = a.GetEntidad();
  // BLOOD: one effect of 32 particles in slot 2, not tried again in the same sequence.
  Pon(a, SEC_ANDAR);
  Tick(a);
  ASSERT_NE(a.GetEfectoSangre(), nullptr);
  EXPECT_EQ(Mostrado(e, Animador::RANURA_SANGRE), a.GetEfectoSangre());
  for (int i = 0; i < 400 && a.GetEfectoSangre(); ++i) Tick(a);
  EXPECT_EQ(a.GetEfectoSangre(), nullptr);
  EXPECT_EQ(e->GetVisual(Animador::RANURA_SANGRE), nullptr);
  Tick(a);
  EXPECT_EQ(a.GetEfectoSangre(), nullptr);
  // BUBBLES and the separate shadow.
  Pon(a, SEC_CORRER);
  Tick(a);
  ASSERT_NE(a.GetEfectoBurbujas(), nullptr);
  EXPECT_EQ(Mostrado(e, Animador::RANURA_BURBUJAS), a.GetEfectoBurbujas());
  GEEntidadVisual* s = a.GetEntidadSombra();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(Bichos(0).Busca(s));
  EXPECT_EQ(s->m_Volumen.m_fRadio, 30.0f);
  a.ActualizaVisual(0, 10, 20, 30, nullptr, 0);
  // The unit's model without its shadow, the shadow's visual only the shadow.
  GEReproductorAnimacion* rm = a.GetVisualModelo()->GetReproductor();
  GEReproductorAnimacion* rs = a.GetVisualSombra()->GetReproductor();
  ASSERT_NE(rm, nullptr);
  ASSERT_NE(rs, nullptr);
  EXPECT_NE(rm, a.GetCtrlAnim()->GetReproductor());
  EXPECT_EQ(rm->GetEstado().m_iObjetoSombra, -1);
  EXPECT_EQ(rs->GetEstado().m_iObjeto, -1);
  a.SetPosicionSombraSeparada(1, 2, 3);
  EXPECT_EQ(s->m_vPosVisual.z, 3.0f);
  // BLOOD_WATER makes nothing; the bubbles and the shadow go with their sequence.
  Pon(a, SEC_BASE);
  Tick(a);
  EXPECT_EQ(a.GetEfectoSangre(), nullptr);
  EXPECT_EQ(a.GetEfectoBurbujas(), nullptr);
  EXPECT_EQ(a.GetEntidadSombra(), nullptr);
  EXPECT_EQ(Bichos(0).Num(), 1);
  EXPECT_EQ(a.GetVisualModelo()->GetReproductor(), a.GetCtrlAnim()->GetReproductor());
}

// With the sample FX library: the flame thrower's flame in its own entity, the burning body in
// slot 5.
TEST_F(EscenaAnimador, LanzallamasYCuerpoArdiendoConLaLibreriaFX) {
  ani.dir.write("DATA/FX/FX.GRL", test_ani::LeeFichero(std::string(VELTA_RUN_DIR) + "/DATA/FX/FX.GRL"));
  ASSERT_EQ(g_RecursosFX.Carga("DATA\\FX\\FX.GRL"), 0);
  struct Libera {
    ~Libera() { g_RecursosFX.Libera(); }
  } libera;
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  Pon(a, SEC_BASE);
  ASSERT_NE(a.GetEfectoLlama(), nullptr);
  GEEntidadVisual* f = a.GetEntidadLlama();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(Mostrado(f, 0), a.GetEfectoLlama());
  EXPECT_EQ(f->m_Volumen.m_uNumPuntos, 4u);
  Tick(a, 100, 0, 0);
  EXPECT_NEAR(f->m_vPosVisual.x, 121.0f, 1e-4);  // 21 ahead of the unit
  EXPECT_NEAR(f->m_vPosVisual.y, -8.0f, 1e-4);
  EXPECT_TRUE(a.GetEfectoLlama()->GetFlags() & GEEfecto::ACTIVO);
  // Another sequence switches it off.
  Pon(a, SEC_QUIETO);
  EXPECT_FALSE(a.GetEfectoLlama()->GetFlags() & GEEfecto::ACTIVO);
  a.SetArdiendo(true);
  ASSERT_NE(a.GetEfectoQuemado(), nullptr);
  EXPECT_EQ(Mostrado(a.GetEntidad(), Animador::RANURA_QUEMADO), a.GetEfectoQuemado());
  Tick(a);
  a.SetArdiendo(false);
  EXPECT_FALSE(a.GetEfectoQuemado()->GetFlags() & GEEfecto::ACTIVO);
  a.Libera();
  EXPECT_EQ(Bichos(0).Num(), 0);
}

TEST_F(EscenaAnimador, LaUnidadCongelaSuAnimacion) {
  CBicho u;
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  u.m_pAnimador = &a;
  u.SetCacheAnim(true);
  EXPECT_TRUE(a.GetCtrlAnim()->EstaCongelado());
  u.SetCacheAnim(false);
  EXPECT_FALSE(a.GetCtrlAnim()->EstaCongelado());
  u.m_pAnimador = nullptr;
  u.SetCacheAnim(true);  // nothing without an animator
}

}  // namespace
