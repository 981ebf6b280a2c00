// The animation's decorations: ANIM_SIMPLE read from mission data (shadow texts compared exactly,
// a missing model refused) and saved with its model, a decoration without a model ending at its
// first tick, a smoke named in mission data or unable to build its effect, and the smoke's saved
// record.
#include <gtest/gtest.h>

#include "Base/MatematicaDet.h"
#include "Juego/Animacion/ChuminadasAnimacion.h"
#include "Juego/MundoPrueba.h"
#include "Juego/Unidades/StreamMemoria.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

TEST(ChuminadasAnimacion, ModoDeSombraPorTextoExacto) {
  struct Caso {
    const char* sz;
    int32_t iModo;
  } casos[] = {{"SINSOMBRA", 2}, {"SEPARADA", 1}, {"separada", 0}, {"SEPARADA2", 0}, {"XSEPARADA", 0}, {"", 0},
               {nullptr, 0}};
  for (const Caso& c : casos) EXPECT_EQ(ChuminadaAnimSimple::ModoSombra(c.sz), c.iModo) << (c.sz ? c.sz : "null");
}

struct Decorados : ::testing::Test {
  std::vector<std::string> lineas;
  EntornoMundo entorno{&lineas};
  test_support::ScopedValue<CChuminada* (*)()> creaSimple{g_FilasChuminadas[2].fnCrea,
                                                           []() -> CChuminada* { return new ChuminadaAnimSimple(); }};
  MundoPublicado m;
  CMundo& w = m.mundo;

  int32_t Init(const std::string& chuminadas) {
    std::string t = Fixture("MUNDO_PRUEBA.MSB");
    const std::string fin = ".INFILTRACION 0";
    t.replace(t.find(fin), fin.size(), fin + "\n  .CHUMINADAS ( " + chuminadas + " )");
    Documento doc(t);
    return w.Init(doc.Raiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\");
  }
};

TEST_F(Decorados, AnimSimpleDesdeDatosYSinModeloTrasCargar) {
  ASSERT_EQ(Init("( ANIM_SIMPLE [ .XYZ ( 5 6 7 ) .ANG 90 .ABI MOLINO.ABI .SECUENCIA Girar .SOMBRA SEPARADA "
                 ".ALTURA 40 .RADIO 12 .ESC 1 ] )"),
            0);
  ASSERT_EQ(w.m_lChuminadas.Num(), 1);
  auto* p = dynamic_cast<ChuminadaAnimSimple*>(w.m_lChuminadas.Primero()->m_Elemento);
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->m_Modelo.GetFichero(), "MOLINO.ABI");
  EXPECT_EQ(p->m_Modelo.GetAngulo(), det::angle_from_degrees(90));
  EXPECT_FLOAT_EQ(p->m_Modelo.GetPosicion().z, 7.0f);
  EXPECT_FLOAT_EQ(p->m_Modelo.GetRadio(), 12.0f);
  EXPECT_EQ(p->m_iModoSombra, ChuminadaAnimSimple::SOMBRA_SEPARADA);
  EXPECT_STREQ(p->m_Modelo.GetSecuencia(), "Girar");
  EXPECT_FLOAT_EQ(p->m_Modelo.GetPosicionSombra().x, 5.0f);  // a separate shadow where the model stands
  for (int i = 0; i < 5; ++i) w.ActualizaChuminadas();
  EXPECT_EQ(w.m_lChuminadas.Num(), 1);  // it loops for ever

  // Its saved record is the base record and its model's: one made again from it has the same
  // model, stays in the list and saves the same bytes.
  StreamMemoria s;
  ASSERT_EQ(p->GrabaCarga(1, &s), 0);
  ASSERT_GT(s.datos.size(), 2u + 184);
  EXPECT_EQ(std::vector<uint8_t>(s.datos.begin(), s.datos.begin() + 2), (std::vector<uint8_t>{1, 1}));
  auto* q = static_cast<ChuminadaAnimSimple*>(CreaChuminada("ANIM_SIMPLE"));
  ASSERT_EQ(q->GrabaCarga(0, &s), 0);
  EXPECT_EQ(s.cursor, s.datos.size());
  ASSERT_EQ(w.MeteChuminada(q), 0);
  EXPECT_STREQ(q->m_Modelo.GetFichero(), "MOLINO.ABI");
  EXPECT_STREQ(q->m_Modelo.GetSecuencia(), "Girar");
  EXPECT_EQ(q->m_iModoSombra, ChuminadaAnimSimple::SOMBRA_SEPARADA);
  StreamMemoria otra;
  ASSERT_EQ(q->GrabaCarga(1, &otra), 0);
  EXPECT_EQ(otra.datos, s.datos);
  w.ActualizaChuminadas();
  EXPECT_EQ(w.m_lChuminadas.Num(), 2);
  // A record whose model was never set up gives a decoration without one: it goes at once.
  CModelo3DMundo sinModelo;
  StreamMemoria vacia;
  vacia.datos = {1, 1};
  ASSERT_EQ(sinModelo.Serializa(true, &vacia), 0);
  auto* r = static_cast<ChuminadaAnimSimple*>(CreaChuminada("ANIM_SIMPLE"));
  ASSERT_EQ(r->GrabaCarga(0, &vacia), 0);
  ASSERT_EQ(w.MeteChuminada(r), 0);
  w.ActualizaChuminadas();
  EXPECT_EQ(w.m_lChuminadas.Num(), 2);
  EXPECT_EQ(w.m_lChuminadas.Primero()->m_Elemento, p);
  // A record cut in the model's block is refused.
  StreamMemoria corta;
  corta.datos.assign(s.datos.begin(), s.datos.begin() + 100);
  ChuminadaAnimSimple k;
  EXPECT_EQ(k.GrabaCarga(0, &corta), 1);
  EXPECT_TRUE(k.EstaTerminada());
}

TEST_F(Decorados, AnimSimpleSinFicheroFallaElMundo) {
  EXPECT_EQ(Init("( ANIM_SIMPLE [ .XYZ ( 5 6 7 ) ] )"), 1);
}

TEST_F(Decorados, HumoDeDatosOSinEscenaNoTocaNada) {
  ASSERT_EQ(Init(""), 0);
  // Named in mission data: the base's set-up builds nothing; it ends at its first tick.
  ChuminadaHumo deDatos;
  ASSERT_EQ(deDatos.Init(nullptr), 0);
  deDatos.Run();
  EXPECT_TRUE(deDatos.EstaTerminada());
  // Without an effect graphic or a scene the set-up fails and leaves nothing.
  ChuminadaHumo h;
  EXPECT_EQ(h.InitConParametros(0, {1, 2, 3}, 15, 0, true, 60), 1);
  EXPECT_EQ(h.m_pEfecto, nullptr);
  EXPECT_EQ(h.m_pEntidad, nullptr);
}

TEST(ChuminadaHumo, RegistroGrabadoDe36Bytes) {
  ChuminadaHumo h;
  h.m_bActivo = 1;
  h.m_iEscenario = 1, h.m_bParado = 1, h.m_iTicks = 0, h.m_iParametro1 = 30, h.m_iParametro2 = 0, h.m_bEfecto = 1;
  h.m_vPos = {1, 2, 3};
  StreamMemoria s;
  ASSERT_EQ(h.GrabaCarga(1, &s), 0);
  ASSERT_EQ(s.datos.size(), 2u + ChuminadaHumo::TAM_REGISTRO);
  EXPECT_EQ(LeeU32(s.datos, 2), 1u);    // scenario
  EXPECT_EQ(s.datos[6], 1);             // stopped
  EXPECT_EQ(LeeU32(s.datos, 14), 30u);  // first parameter
  ChuminadaHumo g;
  ASSERT_EQ(g.GrabaCarga(0, &s), 0);  // no world to rebuild in: it ends at once
  EXPECT_EQ(g.m_iParametro1, 30);
  EXPECT_EQ(g.m_bParado, 1);
  EXPECT_FLOAT_EQ(g.m_vPos.z, 3.0f);
  EXPECT_TRUE(g.EstaTerminada());
  StreamMemoria corta;
  corta.datos.assign(s.datos.begin(), s.datos.begin() + 20);
  ChuminadaHumo k;
  EXPECT_EQ(k.GrabaCarga(0, &corta), 1);
}

}  // namespace

}  // namespace VELTA_UNICO
