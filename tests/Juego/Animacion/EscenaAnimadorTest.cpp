// The animator's graphic in its scenario's scene: the entity with seven slots and the model visual
// drawing the controller's pose, its volume from VOL (and the refusals), the highlight bound to
// it, hiding, placement with the drawing overrides and the fixed ordering position, the move to
// another scenario's scene, the attachment of a model to another's, the body effects a sequence
// asks for (blood, bubbles, flame, burning, separate shadow), the controller's freeze, the
// selection mark and head icon from the status icon table, the static cache and the highlight.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/Efecto.h"
#include "EngineGrafico/EfectosEscena.h"
#include "EngineGrafico/EfectosParticulas.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RecursosFX.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/VisualFrames.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "Juego/Animacion/AnimadoresSimples.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/EntornoAni.h"
#include "Juego/Animacion/Resaltado.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Animacion/TickAnimador_local.h"
#include "Juego/Animacion/TablaIconosEstado.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/FalsosMundo.h"
#include "Juego/PruebaSectores.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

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

// With the sample FX library: a BAZOOKA sequence hands the world its blast, once, at the tip node
// (the unit's place where the skeleton has none), in the unit's scene, with the whole countdown.
TEST_F(EscenaAnimador, ElDisparoDeBazucaPasaAlMundo) {
  ani.dir.write("DATA/FX/FX.GRL", test_ani::LeeFichero(std::string(VELTA_RUN_DIR) + "/DATA/FX/FX.GRL"));
  ASSERT_EQ(g_RecursosFX.Carga("DATA\\FX\\FX.GRL"), 0);
  struct Libera {
    CMundo& m;
    ~Libera() {  // the blasts leave the scene before the FX library goes
      for (auto* n = m.m_lEfectosEscena.Primero(); n; n = m.m_lEfectosEscena.Siguiente(n)) delete n->m_Elemento;
      m.m_lEfectosEscena.Vacia();
      g_RecursosFX.Libera();
    }
  } libera{mundo};
  ani.Escribe("BAZ.ANI", "", "[ .SEC QUIETO .USAR Parado .CICLICA 1 ][ .SEC ANDAR .USAR Andar .CICLICA 1 .BAZOOKA 1 ]");
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "BAZ.ANI", 5, 20, false), 0);
  Tick(a, 100, 40, 0);
  Pon(a, SEC_QUIETO);
  EXPECT_EQ(mundo.m_lEfectosEscena.Num(), 0);
  Pon(a, SEC_ANDAR);
  ASSERT_EQ(mundo.m_lEfectosEscena.Num(), 1);
  auto* r = dynamic_cast<GEEfectoRayos*>(mundo.m_lEfectosEscena.Primero()->m_Elemento);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetEscena(), &escenarios.fondo[0]);
  EXPECT_EQ(r->GetCuenta(), GEEfectoRayos::VIDA);
  const GEEntidadVisual* pDestello = r->GetRanura(0).pEntidad;
  ASSERT_NE(pDestello, nullptr);
  EXPECT_TRUE(Bichos(0).Busca(const_cast<GEEntidadVisual*>(pDestello)));
  EXPECT_EQ(pDestello->m_vPosVisual.x, 100.0f);
  EXPECT_EQ(pDestello->m_vPosVisual.y, 40.0f);
  // The sequence going on makes no second blast; the next one does.
  Tick(a, 100, 40, 0);
  EXPECT_EQ(mundo.m_lEfectosEscena.Num(), 1);
  Pon(a, SEC_QUIETO);
  Pon(a, SEC_ANDAR);
  EXPECT_EQ(mundo.m_lEfectosEscena.Num(), 2);
}

// The flame at a wall: on a 200-square map (its edges are walls) a flame thrower whose nozzle is
// 60 from the edge gets a volume ending at the wall (the edge less 0.2, less the entity's 21 ahead)
// and a bouncing clip plane facing it; 180 from the edge (past the 140 reach), or off the map, the
// whole 120-long prism and no plane.
TEST_F(EscenaAnimador, LaLlamaSeCortaEnLaPared) {
  ani.dir.write("DATA/FX/FX.GRL", test_ani::LeeFichero(std::string(VELTA_RUN_DIR) + "/DATA/FX/FX.GRL"));
  ASSERT_EQ(g_RecursosFX.Carga("DATA\\FX\\FX.GRL"), 0);
  struct Libera {
    CMundo& m;
    ~Libera() {
      g_RecursosFX.Libera();
      m.m_pMapasSectores = nullptr;
    }
  } libera{mundo};
  std::unique_ptr<CMapasSectores> mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 200, 0));
  ASSERT_TRUE(mapas);
  mundo.m_pMapasSectores = mapas.get();
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  Pon(a, SEC_BASE);
  GEEntidadVisual* f = a.GetEntidadLlama();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(a.GetEfectoLlama(), nullptr);
  const GEDefParticula& def = a.GetEfectoLlama()->GetEmisor(0)->m_pDef->Particula;
  struct Caso {
    const char* szQue;
    TVector3 vPos;
    uint32_t aAngulo;
    float fLargo;   // the prism's far end
    TVector3 vNormal;  // none when 0
    float fDistancia;
  } casos[] = {
      {"60 from the east wall", {140, 100, 5}, 0, 38.8f, {-1, 0, 0}, 200},
      {"50 from the north wall, facing north", {100, 150, 5}, 0x40000000u, 28.8f, {0, -1, 0}, 200},
      {"180 from the wall", {20, 100, 5}, 0, 120, {0, 0, 0}, 0},
      {"off the map", {-50, 100, 5}, 0, 120, {0, 0, 0}, 0},
  };
  for (const Caso& k : casos) {
    a.Actualiza(nullptr, k.aAngulo, k.vPos.x, k.vPos.y, k.vPos.z, "UNIDAD", false);
    EXPECT_NEAR(f->m_Volumen.m_pPuntos[1].x, k.fLargo, 1e-3) << k.szQue;
    EXPECT_NEAR(f->m_Volumen.m_pPuntos[2].x, k.fLargo, 1e-3) << k.szQue;
    EXPECT_EQ(f->m_Volumen.m_pPuntos[0].x, -1.0f) << k.szQue;
    if (k.vNormal.x == 0 && k.vNormal.y == 0) {
      EXPECT_EQ(def.uNumPlanos, 0u) << k.szQue;
      continue;
    }
    ASSERT_EQ(def.uNumPlanos, 1u) << k.szQue;
    const GEPlanoParticula& p = def.pPlanos[0];
    EXPECT_NEAR(p.vNormal.x, k.vNormal.x, 1e-6) << k.szQue;
    EXPECT_NEAR(p.vNormal.y, k.vNormal.y, 1e-6) << k.szQue;
    EXPECT_EQ(p.vNormal.z, 0.0f) << k.szQue;
    EXPECT_NEAR(p.fDistancia, k.fDistancia, 1e-3) << k.szQue;
    EXPECT_EQ(p.uFlags, GEPlanoParticula::REBOTA) << k.szQue;
    EXPECT_FLOAT_EQ(p.fRestitucion, 0.2f) << k.szQue;
  }
  a.Libera();
}

// A 2D definition under the base animator: two slots, its frames visual in slot 0 showing the
// definition's bitmap, the highlight in slot 1; a load of the record rebuilds the same.
TEST_F(EscenaAnimador, UnaDefinicion2dMuestraSuBitmap) {
  const std::vector<uint8_t> grl = prueba::LeeHex(std::string(VELTA_FIXTURE_DIR) + "/grl/punto.grl.hex");
  ani.dir.write("DATA/ANIMS/GRL/PUNTO.GRL", std::string(grl.begin(), grl.end()));
  ani.dir.write("DATA/ANIMS/PUNTO.ANI",
                "[ .SPRITE2D 1 .REPRESENTACIONES ( [ .FIGRAF PUNTO.GRL .FILTRO NINGUNO .BAJO_DETALLE 0 .BITMAP Punto"
                " .LISTADELISTASDESECUENCIAS ( [ .SECUENCIAS ( [ .SEC QUIETO ] ) ] ) ] ) ]");
  test_support::LogCapture log;
  AnimadorSimple a;
  ASSERT_EQ(InitCon(a, "[ .ANIM PUNTO.ANI .VOL ( Cilindro [ .RADIO 4 .ALTURA 10 ] ) ]"), 0) << log.text;
  ASSERT_NE(a.GetFicheroAni(), nullptr);
  ASSERT_NE(a.GetFicheroAni()->m_pBitmap, nullptr) << log.text;
  GEEntidadVisual* e = a.GetEntidad();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetNumVisuales(), Animador::NUM_RANURAS_2D);
  ASSERT_NE(a.GetVisualFrames(), nullptr);
  EXPECT_EQ(e->GetVisual(0), a.GetVisualFrames());
  EXPECT_EQ(a.GetVisualFrames()->m_pGrafico, a.GetFicheroAni()->m_pBitmap);
  EXPECT_EQ(a.GetVisualModelo(), nullptr);
  ASSERT_NE(a.GetResaltado(), nullptr);
  Tick(a);
  EXPECT_EQ(a.GetVisualFrames()->m_pGrafico, a.GetFicheroAni()->m_pBitmap);
  a.Libera();
  EXPECT_EQ(a.GetVisualFrames(), nullptr);
  EXPECT_EQ(Bichos(0).Num(), 0);
}

// The unit's light, shadow sector and motion blur reach its entity; motion blur only with
// MOTIONBLUR_CORRIENDO. Caching the next render is the entity's static-drawing state, cleared by a
// definition change and by attaching a model to it.
TEST_F(EscenaAnimador, LuzSombraMotionBlurYCacheDeLaEntidad) {
  for (const bool bBlur : {false, true}) {
    AnimadorSimple a;
    ASSERT_EQ(InitCon(a, std::string("[ .ANIM UNO.ANI .MOTIONBLUR_CORRIENDO ") + (bBlur ? "1" : "0") +
                             " .VOL ( Cilindro [ .RADIO 4 .ALTURA 10 ] ) ]"),
              0);
    GEEntidadVisual* e = a.GetEntidad();
    ASSERT_NE(e, nullptr);
    a.SetIluminado(true);
    EXPECT_TRUE(e->EstaIluminada());
    a.SetIluminado(false);
    EXPECT_FALSE(e->EstaIluminada());
    a.SetEnSombra(true);
    EXPECT_EQ(e->m_bEnSombra, 1);
    a.SetEnSombra(false);
    EXPECT_EQ(e->m_bEnSombra, 0);
    a.ActivaMotionBlur();
    EXPECT_EQ(a.GetVisualModelo()->GetMotionBlur(), bBlur);
    a.QuitaMotionBlur();
    EXPECT_FALSE(a.GetVisualModelo()->GetMotionBlur());
    a.SetCacheProximoRender(true);
    EXPECT_EQ(e->m_iClase, 1);
    e->m_iClase = 2;  // drawn once since
    a.SetFlagCacheProximoRender(true);
    EXPECT_EQ(e->m_iClase, 2) << "an unchanged value leaves the state";
    ASSERT_EQ(a.CambiaAni("UNO.ANI"), 0);
    EXPECT_EQ(e->m_iClase, 0);
    EXPECT_FALSE(a.m_bCacheNextRender);
    a.SetFlagCacheProximoRender(true);
    CBicho padre, hijo;
    padre.m_pAnimador = &a;
    AnimadorSimple b;
    ASSERT_EQ(b.InitAni(0, "UNO.ANI", 5, 20, false), 0);
    hijo.m_pAnimador = &b;
    b.SetPropietario(&hijo);
    b.EnganchaA(&padre);
    EXPECT_EQ(e->m_iClase, 0) << "a model attached: the cached image is stale";
    EXPECT_FALSE(a.m_bCacheNextRender);
    b.Desengancha();
    padre.m_pAnimador = hijo.m_pAnimador = nullptr;
  }
}

// The sample's weather vane (DATA\ANIMS\VELETA.ANI over VELETA.ABI), given its turn as the free
// sequence at a frame a tick (as a behaviour does): the turn loops over 32 frames, its lamp node
// goes out at tick 16 and on again at 28, and nothing is reported.
TEST_F(EscenaAnimador, LaVeletaDeLaMuestraGiraYApagaSuFarol) {
  for (const char* szFichero : {"ANIMS/VELETA.ANI", "ANIMS/ABI/VELETA.ABI"})
    ani.dir.write(std::string("DATA/") + szFichero,
                  test_ani::LeeFichero(std::string(VELTA_RUN_DIR) + "/DATA/" + szFichero));
  test_support::LogCapture log;
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "VELETA.ANI", 12, 50, false), 0) << log.text;
  const int32_t iLuz = a.GetFicheroAni()->GetNodo("Luz", true);
  ASSERT_GE(iLuz, 0);
  a.SetSecLibre(SEC_QUIETO, -1.0f, 1.0f);
  bool bVuelta = false, bApagada = false, bEncendidaOtraVez = false;
  float fAnterior = a.GetFrame();
  for (int t = 0; t < 40; ++t) {
    Tick(a);
    const float f = a.GetFrame();
    bVuelta |= f < fAnterior;
    fAnterior = f;
    const bool bLuz = (a.GetCtrlAnim()->GetMascaraMallas() >> iLuz) & 1;
    if (!bLuz) bApagada = true;
    if (bApagada && bLuz) bEncendidaOtraVez = true;
  }
  EXPECT_TRUE(bVuelta);
  EXPECT_TRUE(bApagada);
  EXPECT_TRUE(bEncendidaOtraVez);
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  EXPECT_EQ(log.text.find("WAR"), std::string::npos) << log.text;
}

// The motor tells the animator every tick whether its unit stands in a shadow sector.
TEST_F(EscenaAnimador, ElMotorDiceSiLaUnidadEstaEnSombra) {
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  CBicho u;
  u.m_pAnimador = &a;
  Motor motor;
  CBicho* pU = &u;
  motor.Inicializa(pU);
  CSector s{};
  u.m_Pos.pSector = &s;
  for (const uint32_t uFlags : {SECTOR_SOMBRA, 0u, SECTOR_SOMBRA}) {
    s.m_uFlags = uFlags;
    motor.Run();
    EXPECT_EQ(a.GetEntidad()->m_bEnSombra, uFlags ? 1 : 0);
  }
  u.m_Pos.pSector = nullptr;
  motor.Run();
  EXPECT_EQ(a.GetEntidad()->m_bEnSombra, 0) << "no sector, no shadow";
  u.m_pAnimador = nullptr;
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

// Every name of the icon table is a graphic of its own.
const GEGrafico* GraficoIcono(const char* szNombre) {
  static std::map<std::string, std::unique_ptr<GEBitmap>> libreria;
  auto& p = libreria[szNombre];
  if (!p) p = std::make_unique<GEBitmap>();
  return p.get();
}

TEST_F(EscenaAnimador, MarcaDeSeleccionEIconoDeCabezaDeLaTablaDeIconos) {
  TablaIconosEstado tabla;
  tabla.Init(GraficoIcono);
  test_support::ScopedGlobal<TablaIconosEstado> conTabla{g_pTablaIconosEstado, &tabla};
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  GEEntidadVisual* e = a.GetEntidad();
  a.SetMarcaSeleccion(1);
  GEVisualFrames* v = a.GetVisualSeleccion();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(e->GetVisual(Animador::RANURA_SELECCION), v);
  EXPECT_EQ(v->m_pGrafico, GraficoIcono("Seleccion01"));
  // The mark follows its row, which cycles by itself.
  for (int i = 0; i < 4; ++i) tabla.Avanza();
  Tick(a);
  EXPECT_EQ(v->m_pGrafico, GraficoIcono("Seleccion03"));
  // Icon n shows row n + 6 ("n"), 15 above the head node.
  a.PonIconoCabeza(3);
  GEVisualFrames* i = a.GetVisualIcono();
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(e->GetVisual(Animador::RANURA_ICONO), i);
  EXPECT_EQ(i->m_pGrafico, GraficoIcono("3"));
  const TVector3 h = a.GetPosicionNodoIdx(a.GetFicheroAni()->m_iNodoCabeza, nullptr);
  EXPECT_EQ(i->m_vOffset.x, h.x);
  EXPECT_EQ(i->m_vOffset.z, h.z + 15.0f);
  // A definition change builds both again on the new slots.
  ASSERT_EQ(a.CambiaAni("UNO.ANI"), 0);
  ASSERT_NE(a.GetVisualSeleccion(), nullptr);
  ASSERT_NE(a.GetVisualIcono(), nullptr);
  EXPECT_EQ(e->GetVisual(Animador::RANURA_SELECCION), a.GetVisualSeleccion());
  EXPECT_EQ(a.GetVisualIcono()->m_pGrafico, GraficoIcono("3"));
  // Icon 0 removes the icon, and a later change does not bring it back; icons past 20 show nothing.
  a.PonIconoCabeza(0);
  EXPECT_EQ(e->GetVisual(Animador::RANURA_ICONO), nullptr);
  ASSERT_EQ(a.CambiaAni("UNO.ANI"), 0);
  EXPECT_EQ(e->GetVisual(Animador::RANURA_ICONO), nullptr);
  a.PonIconoCabeza(21);
  ASSERT_NE(a.GetVisualIcono(), nullptr);
  EXPECT_EQ(a.GetVisualIcono()->m_pGrafico, nullptr);
  // Without CIRCULOSSELECCION the visual goes and the stored mark stays.
  Preferencias prefs;
  prefs.m_bCirculosSeleccion = false;
  test_support::ScopedGlobal<Preferencias> conPrefs{g_pPreferencias, &prefs};
  a.SetMarcaSeleccion(2);
  EXPECT_EQ(a.GetMarcaSeleccion(), 1);
  EXPECT_EQ(a.GetVisualSeleccion(), nullptr);
  EXPECT_EQ(e->GetVisual(Animador::RANURA_SELECCION), nullptr);
  // Mark 0 with the preference on removes it too.
  prefs.m_bCirculosSeleccion = true;
  a.SetMarcaSeleccion(2);
  EXPECT_NE(e->GetVisual(Animador::RANURA_SELECCION), nullptr);
  a.SetMarcaSeleccion(0);
  EXPECT_EQ(e->GetVisual(Animador::RANURA_SELECCION), nullptr);
  EXPECT_EQ(a.GetMarcaSeleccion(), 0);
}

TEST_F(EscenaAnimador, CacheEstaticoSegunLaPreferencia) {
  Preferencias prefs;
  test_support::ScopedGlobal<Preferencias> conPrefs{g_pPreferencias, &prefs};
  AnimadorSimple a;
  ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
  auto Cacheado = [&a] {
    return a.GetEntidad()->m_bEfectoActivo &&
           a.GetVisualModelo()->m_iModoEfecto == GEVisualModelo3D::EFECTO_PRIMERO;
  };
  EXPECT_TRUE(a.ActivaCacheEstatico(40));
  EXPECT_TRUE(a.m_bCacheEstatico);
  EXPECT_TRUE(Cacheado());
  EXPECT_EQ(a.GetVisualModelo()->m_aParametrosCache[0], 40);
  // A definition change keeps it while the preference is on.
  ASSERT_EQ(a.CambiaAni("UNO.ANI"), 0);
  EXPECT_TRUE(Cacheado());
  EXPECT_TRUE(a.AnulaCache());
  EXPECT_FALSE(a.m_bCacheEstatico);
  EXPECT_FALSE(Cacheado());
  EXPECT_EQ(a.GetVisualModelo()->m_iModoEfecto, GEVisualModelo3D::EFECTO_NINGUNO);
  // With COMPRESION_ANIMACIONES off a change drops a cache kept; with CACHE off nothing is cached.
  EXPECT_TRUE(a.ActivaCacheEstatico(40));
  prefs.m_bCompresionAnimaciones = false;
  ASSERT_EQ(a.CambiaAni("UNO.ANI"), 0);
  EXPECT_FALSE(a.m_bCacheEstatico);
  EXPECT_FALSE(Cacheado());
  prefs.m_bCache = false;
  EXPECT_TRUE(a.ActivaCacheEstatico(40));
  EXPECT_FALSE(a.m_bCacheEstatico);
  prefs.m_bCache = true;
  // The unit asks for it with NUMENTRADASCACHE entries.
  prefs.m_bCompresionAnimaciones = true;
  prefs.m_iNumEntradasCache = 60;
  CBicho u;
  u.m_pAnimador = &a;
  EXPECT_TRUE(u.Anim_SetCacheEstatico());
  EXPECT_EQ(a.m_iValorCacheEstatico, 60);
  EXPECT_TRUE(u.Anim_AnulaCache());
  EXPECT_FALSE(a.m_bCacheEstatico);
  u.m_pAnimador = nullptr;
  EXPECT_FALSE(u.Anim_AnulaCache());  // Caching the next render flattens the volume and moves the entity to the preferred list.
  a.SetCacheProximoRender(true);
  EXPECT_TRUE(escenarios.fondo[0].m_lPreferentes.Busca(a.GetEntidad()));
  EXPECT_FALSE(Bichos(0).Busca(a.GetEntidad()));
  EXPECT_EQ(a.GetEntidad()->m_Volumen.m_fAltura, 0.0f);
  EXPECT_TRUE(a.m_bCacheNextRender);
  ASSERT_EQ(a.CambiaAni("UNO.ANI"), 0);  // a definition change clears the flag
  EXPECT_FALSE(a.m_bCacheNextRender);
  a.Libera();
  EXPECT_EQ(escenarios.fondo[0].m_lPreferentes.Num(), 0);
}

// The highlight ticks with the animator: a pulse asked to end fades out and leaves its slot.
TEST_F(EscenaAnimador, ResaltadoConElTickDelAnimador) {
  AnimadorSimple a;
  ASSERT_EQ(InitCon(a, "[ .ANIM UNO.ANI .VOL ( Cilindro [ .RADIO 7 .ALTURA 40 ] ) ]"), 0);
  a.SetColorResaltado(200, 0, 0);
  a.IniciaResaltado(CResaltado::MODO_PULSO, 0);
  ASSERT_NE(a.GetEntidad()->GetVisual(Animador::RANURA_RESALTADO), nullptr);
  for (int i = 0; i < 3; ++i) Tick(a);
  EXPECT_EQ(a.GetResaltado()->m_iNivel, 12);
  a.TerminaResaltado();
  for (int i = 0; i < 3; ++i) Tick(a);
  EXPECT_EQ(a.GetResaltado()->m_iModo, CResaltado::MODO_NINGUNO);
  EXPECT_EQ(a.GetEntidad()->GetVisual(Animador::RANURA_RESALTADO), nullptr);
}

// The tick skips its steps after Run when nothing asks for them. Every way the animator comes to
// hold an effect, a mark, an icon, extra blood or a sequence with blood or effects must say so at
// once, and the tick after the last one goes works it out again.
struct AnimadorConPasos : Animador {
  using Animador::HayPasosTrasRun;
};

TEST_F(EscenaAnimador, TodoLoQuePideUnPasoTrasRunLoDiceEnSeguida) {
  ani.dir.write("DATA/FX/FX.GRL", test_ani::LeeFichero(std::string(VELTA_RUN_DIR) + "/DATA/FX/FX.GRL"));
  ASSERT_EQ(g_RecursosFX.Carga("DATA\\FX\\FX.GRL"), 0);
  struct Libera {
    ~Libera() { g_RecursosFX.Libera(); }
  } libera;
  TablaIconosEstado tabla;
  tabla.Init(GraficoIcono);
  test_support::ScopedGlobal<TablaIconosEstado> conTabla{g_pTablaIconosEstado, &tabla};
  struct Caso {
    const char* szNombre;
    void (*fnPon)(EscenaAnimador& f, Animador& a);
    void (*fnQuita)(EscenaAnimador& f, Animador& a);
  };
  const Caso casos[] = {
      {"selection mark", [](EscenaAnimador&, Animador& a) { a.SetMarcaSeleccion(1); },
       [](EscenaAnimador&, Animador& a) { a.SetMarcaSeleccion(0); }},
      {"head icon", [](EscenaAnimador&, Animador& a) { a.PonIconoCabeza(3); },
       [](EscenaAnimador&, Animador& a) { a.PonIconoCabeza(0); }},
      {"extra blood", [](EscenaAnimador&, Animador& a) { a.PonSangreExtra(true); },
       [](EscenaAnimador&, Animador& a) { a.PonSangreExtra(false); }},
      {"blood sequence", [](EscenaAnimador& f, Animador& a) { f.Pon(a, SEC_ANDAR); },
       [](EscenaAnimador& f, Animador& a) { f.Pon(a, SEC_QUIETO); }},
      {"bubbles sequence", [](EscenaAnimador& f, Animador& a) { f.Pon(a, SEC_CORRER); }, nullptr},
      {"flame", [](EscenaAnimador& f, Animador& a) { f.Pon(a, SEC_BASE); }, nullptr},
      {"burning body", [](EscenaAnimador&, Animador& a) { a.SetArdiendo(true); }, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    AnimadorConPasos a;
    ASSERT_EQ(a.InitAni(0, "UNO.ANI", 5, 20, false), 0);
    Pon(a, SEC_QUIETO);
    Tick(a);
    EXPECT_FALSE(a.HayPasosTrasRun()) << "an idle unit skips the steps";
    c.fnPon(*this, a);
    EXPECT_TRUE(a.HayPasosTrasRun()) << "at once";
    Tick(a);
    EXPECT_TRUE(a.HayPasosTrasRun()) << "while it is held";
    if (!c.fnQuita) continue;
    c.fnQuita(*this, a);
    for (int i = 0; i < 2; ++i) Tick(a);
    EXPECT_FALSE(a.HayPasosTrasRun()) << "once nothing is held";
  }
}

// A unit's flash shows on its model's highlight and on its dummy's; stopping asks both to end.
// The dummy's own calls reach its animator's highlight, selection mark and static cache.
TEST_F(EscenaAnimador, ElFlasheoDeLaUnidadLlegaAlModeloYAlDummy) {
  constexpr const char* kRegistro = "[ .ANIM UNO.ANI .VOL ( Cilindro [ .RADIO 7 .ALTURA 40 ] ) ]";
  AnimadorSimple a, ad;
  ASSERT_EQ(InitCon(a, kRegistro), 0);
  ASSERT_EQ(InitCon(ad, kRegistro), 0);
  CBicho u;
  CDummy d;
  d.m_pAnimador = &ad;
  u.m_pDummy = &d;
  u.m_pAnimador = &a;
  u.FlashForzado();
  for (Animador* p : {static_cast<Animador*>(&a), static_cast<Animador*>(&ad)}) {
    const CResaltado& r = *p->GetResaltado();
    EXPECT_EQ(r.m_iModo, CResaltado::MODO_FIJO);
    EXPECT_EQ(r.m_uRojo, 216);
    EXPECT_EQ(r.m_uVerde, 24);
    EXPECT_EQ(r.m_iAzul, 8);
    EXPECT_NE(p->GetEntidad()->GetVisual(Animador::RANURA_RESALTADO), nullptr);
  }
  u.DejaDeFlashear();
  EXPECT_TRUE(a.GetResaltado()->m_bParando);
  EXPECT_TRUE(ad.GetResaltado()->m_bParando);
  Tick(a);
  EXPECT_EQ(a.GetEntidad()->GetVisual(Animador::RANURA_RESALTADO), nullptr) << "a steady outline ends at once";
  // The dummy's forwarders.
  d.Anim_ColorFlash(1, 2, 3);
  d.Anim_ModoFlash(CResaltado::MODO_ANILLO);
  EXPECT_EQ(ad.GetResaltado()->m_iModo, CResaltado::MODO_ANILLO);
  EXPECT_EQ(ad.GetResaltado()->m_uVerde, 2);
  d.Anim_Marca(2);
  EXPECT_EQ(ad.GetMarcaSeleccion(), 2);
  EXPECT_NE(ad.GetEntidad()->GetVisual(Animador::RANURA_SELECCION), nullptr);
  EXPECT_EQ(d.Anim_SetCacheEstatico(), 0);
  EXPECT_TRUE(ad.m_bCacheEstatico);
  EXPECT_EQ(d.Anim_AnulaCache(), 0);
  EXPECT_FALSE(ad.m_bCacheEstatico);
  d.m_pAnimador = nullptr;
  u.m_pDummy = nullptr;
  u.m_pAnimador = nullptr;
}

}  // namespace

}  // namespace VELTA_UNICO
