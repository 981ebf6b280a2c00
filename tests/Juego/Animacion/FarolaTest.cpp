// The street lamp: where it falls for a blow (the allowed arc, the nearer end, ties), its reading
// from the world's FAROLAS list (a lamp without POSMUNDO refused alone), and the one break that
// leaves the base turned towards the fall and throws the pole and the lantern.
#include <gtest/gtest.h>

#include <vector>

#include "Base/MatematicaDet.h"
#include "Juego/Animacion/Farola.h"
#include "Juego/Animacion/ServiciosAnimacionUnidades.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/MundoPrueba.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

uint32_t G(double g) { return det::angle_from_degrees(g); }

TEST(Farola, AnguloDeCaida) {
  struct Caso {
    double fDireccion, fInicial, fAncho, fEsperado;
  } casos[] = {
      {120, 90, 90, 120},  // inside the arc
      {270, 90, 90, 180},  // the nearer end
      {10, 90, 90, 90},
      {90, 90, 90, 90},     // an end is not inside: the nearer end is itself
      {180, 90, 90, 180},
      {315, 0, 90, 0},      // 45 from the start, 135 from the end
      {225, 0, 90, 90},     // 135 from the start and the end: a tie takes the final angle
      {20, 350, 40, 20},    // an arc across 0
      {200, 350, 40, 350},  // 150 from the start, 170 from the end
      {45, 10, 0, 10},      // no width: both ends are the start
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fDireccion);
    const uint32_t a = Farola::AnguloCaida(G(c.fDireccion), G(c.fInicial), G(c.fInicial) + G(c.fAncho));
    EXPECT_EQ(a, G(c.fEsperado));
  }
  // Exactly half a turn from the start counts as the largest difference.
  EXPECT_EQ(Farola::AnguloCaida(G(270), G(90), G(90) + G(1)), G(91));
}

struct Farolas : ::testing::Test {
  std::vector<std::string> lineas;
  EntornoMundo entorno{&lineas};
  test_support::ScopedValue<IFarola* (*)()> crea{g_ServiciosMundo.fnCreaFarola,
                                                  []() -> IFarola* { return new Farola(); }};
  MundoPublicado m;
  CMundo& w = m.mundo;

  int32_t Init(const std::string& farolas) {
    std::string t = Fixture("MUNDO_PRUEBA.MSB");
    const std::string fin = ".INFILTRACION 0";
    t.replace(t.find(fin), fin.size(), fin + "\n  .FAROLAS ( " + farolas + " )");
    Documento doc(t);
    return w.Init(doc.Raiz(), nullptr, "DATA\\MISIONES\\MUESTRA\\");
  }
};

TEST_F(Farolas, SeLeeYSeRompeUnaVez) {
  test_support::LogCapture log;
  // (The world fails when its last lamp is refused, so the refused one comes first.)
  ASSERT_EQ(Init("[ .ALTURA 5 ] [ .POSMUNDO [ .ESC CASA .XYZ ( 10 20 0 ) ] .ALTURA 120 .RADIO 8 .ABI FAROLA.ABI "
                 ".INIT_ANG 90 .OFFSET_ANG 90 ]"),
            0)
      << log.text;
  ASSERT_EQ(w.m_lFarolas.Num(), 1);  // the lamp without POSMUNDO is refused alone
  EXPECT_TRUE(log.contains("Angulo inicial: 90.000000 Angulo final: 180.000000\n")) << log.text;
  auto* f = static_cast<Farola*>(w.m_lFarolas.Primero()->m_Elemento);
  EXPECT_EQ(f->GetEscenario(), 1);
  ASSERT_NE(f->GetCilindro(), nullptr);
  EXPECT_FLOAT_EQ(f->GetCilindro()->m_fRadio, 8.0f);
  EXPECT_FLOAT_EQ(f->GetCilindro()->m_fAltura, 120.0f);
  EXPECT_STREQ(f->GetModelo().GetFichero(), "FAROLA.ABI");
  EXPECT_TRUE(f->GetModelo().EsEstatico());
  EXPECT_FLOAT_EQ(f->GetModelo().GetPosicion().y, 20.0f);

  f->Impacta({7, G(270), 10.0f});  // neither a vehicle nor an explosion
  EXPECT_EQ(f->EstaCaida(), 0);
  f->Impacta({8, G(270), 10.0f});
  EXPECT_EQ(f->EstaCaida(), 1);
  EXPECT_STREQ(f->GetModelo().GetFichero(), Farola::FICHERO_PIE);
  EXPECT_FLOAT_EQ(f->GetModelo().GetRadio(), 30.0f);
  EXPECT_FLOAT_EQ(f->GetModelo().GetAlturaVolumen(), 70.0f);
  EXPECT_EQ(f->GetModelo().GetAngulo(), G(180));
  EXPECT_FALSE(f->GetModelo().EsEstatico());
  f->Impacta({9, G(120), 10.0f});  // a broken lamp stays as it fell
  EXPECT_EQ(f->GetModelo().GetAngulo(), G(180));
  w.Libera();
  EXPECT_EQ(w.m_lFarolas.Num(), 0);
}

// What the lamp's pieces were given: each piece with its bounce radius, the thrown one's velocity.
struct Piezas {
  static inline std::vector<std::pair<CBicho*, float>> conRebote;
  static inline std::vector<std::pair<CBicho*, TVector3>> lanzadas;
};

TEST_F(Farolas, LaRoturaLanzaPosteYFarol) {
  Piezas::conRebote.clear(), Piezas::lanzadas.clear();
  test_support::ScopedValue conCompor{g_ServiciosAnimacionUnidades.fnPonComporRebote, +[](CBicho* p, float f) {
                                        Piezas::conRebote.push_back({p, f});
                                        return 0;
                                      }};
  test_support::ScopedValue conMotor{g_ServiciosAnimacionUnidades.fnLanzaRebote,
                                     +[](CBicho* p, const TVector3& v) {
                                       Piezas::lanzadas.push_back({p, v});
                                       return 0;
                                     }};
  ASSERT_EQ(Init("[ .POSMUNDO [ .ESC CASA .XYZ ( 10 20 5 ) ] .ALTURA 120 .RADIO 8 .ABI FAROLA.ABI "
                 ".INIT_ANG 90 .OFFSET_ANG 90 ]"),
            0);
  auto* f = static_cast<Farola*>(w.m_lFarolas.Primero()->m_Elemento);
  f->Impacta({8, G(270), 10.0f});  // an explosion: half the strength, towards the nearer end (180)
  ASSERT_EQ(Piezas::conRebote.size(), 2u);
  CBicho* pPoste = Piezas::conRebote[0].first;
  CBicho* pFarol = Piezas::conRebote[1].first;
  EXPECT_FLOAT_EQ(Piezas::conRebote[0].second, Farola::RADIO_REBOTE);
  EXPECT_STREQ(pPoste->m_szToken, "poste00000");
  EXPECT_STREQ(pFarol->m_szToken, "farol00000");
  EXPECT_FLOAT_EQ(pPoste->m_Pos.vPos.z, 15.0f);
  EXPECT_FLOAT_EQ(pFarol->m_Pos.vPos.z, 85.0f);
  for (CBicho* p : {pPoste, pFarol}) {
    EXPECT_EQ(p->m_aAngulo, G(180));
    EXPECT_EQ(p->m_iEscenario, 1);
    EXPECT_TRUE(p->m_uFlagsBicho & FL_BICHO_MOVIDO);
    EXPECT_EQ(p->m_eBando, p->m_eBandoInicial);
  }
  // Only the lantern is thrown: along the fall, with the halved strength.
  ASSERT_EQ(Piezas::lanzadas.size(), 1u);
  EXPECT_EQ(Piezas::lanzadas[0].first, pFarol);
  EXPECT_NEAR(Piezas::lanzadas[0].second.x, -5.0f, 1e-5);
  EXPECT_NEAR(Piezas::lanzadas[0].second.y, 0.0f, 1e-5);
  EXPECT_EQ(Piezas::lanzadas[0].second.z, 0.0f);
}

TEST_F(Farolas, EscenarioDesconocidoSeRechaza) {
  test_support::LogCapture log;
  ASSERT_EQ(Init("[ .POSMUNDO [ .ESC NINGUNO .XYZ ( 1 2 3 ) ] .ABI FAROLA.ABI ] "
                 "[ .POSMUNDO [ .ESC PATIO .XYZ ( 1 2 3 ) ] .ABI FAROLA.ABI ]"),
            0)
      << log.text;
  EXPECT_EQ(w.m_lFarolas.Num(), 1);
  EXPECT_TRUE(log.contains("ERR: Farola en un escenario desconocido: NINGUNO"));
}

}  // namespace

}  // namespace VELTA_UNICO
