// Cables: reading, sag with and without hanging units, spark slots and sparks, the killing hook
// of an electrified cable, segments, links by name, and the saved record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineGrafico/Efecto.h"
#include "EngineGrafico/EfectosParticulas.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/Unidades/Motor.h"
#include "MundoPrueba.h"
#include "Support/CapturaLog.h"
#include "Unidades/StreamMemoria.h"

namespace {

using namespace mundo_prueba;

// Counts the killing impacts its unit receives.
class ComporContador final : public CComportamiento {
 public:
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
    if (iMensaje == MSG_ERES_IMPACTADO && m && m->pImpacto && m->pImpacto->iTipo == TImpacto::TIPO_MORTAL) ++n;
  }
  int n = 0;
};

struct Cables : ::testing::Test {
  EntornoMundo entorno;
  MundoPublicado m;
  CMundo& w = m.mundo;
  TablaBichos tabla;

  void SetUp() override {
    auto* g = new GestorEscenariosFalso();
    g->escenarios.resize(2);
    g->escenarios[0].sNombre = "PATIO";
    g->escenarios[1].sNombre = "CASA";
    w.m_pGestorEscenarios = g;
  }
  CCable* Lee(const std::string& texto) {
    Documento d(texto);
    auto* c = new CCable();
    c->Init(d.Raiz());
    w.m_lCables.Anade(c);
    return c;
  }
  CBicho* Colgante(const char* szToken, float x, float y) {
    auto* p = new CBicho();
    p->SetToken(szToken);
    p->m_pMotor = new Motor();
    p->m_Pos.vPos = {x, y, 0};
    auto* c = new ComporContador();
    p->m_pComportamiento = c;
    w.MeteBicho(p);
    tabla.Anota(p);
    return p;
  }
  static int Impactos(CBicho* p) { return static_cast<ComporContador*>(p->m_pComportamiento)->n; }
};

constexpr const char* kElastico =
    "[ .ESC PATIO .TOKEN ELASTICO .ELASTICIDAD 20 .NODOS ( [ .POS ( 0 0 100 ) ] [ .POS ( 100 0 100 ) ] ) ]";

TEST_F(Cables, AnElasticCableSagsTenInTheMiddleAndTwentyWithAUnit) {
  CCable* c = Lee(kElastico);
  ASSERT_TRUE(c->EsValido());
  EXPECT_STREQ(c->GetNombre(), "ELASTICO");
  TVector3 v{50, 0, 0};
  c->AlturaEnPunto(v, false);
  EXPECT_FLOAT_EQ(v.z, 90.0f);
  TVector3 extremo{0, 0, 0};
  c->AlturaEnPunto(extremo, false);
  EXPECT_FLOAT_EQ(extremo.z, 100.0f);
  CBicho* u = Colgante("COLGADO", 50, 0);
  ASSERT_TRUE(c->Cuelga(u));
  c->Run();
  EXPECT_FLOAT_EQ(c->GetFlechaExtra(), 20.0f);
  c->AlturaEnPunto(v, false);
  EXPECT_FLOAT_EQ(v.z, 80.0f);
  c->AlturaEnPunto(v, true);
  EXPECT_FLOAT_EQ(v.z, 30.0f);
  ASSERT_TRUE(c->Descuelga(u));
  c->Run();
  EXPECT_FLOAT_EQ(c->GetFlechaExtra(), 0.0f);
}

TEST_F(Cables, ThreeNodesIgnoreElasticityAndGiveTheirSegments) {
  CCable* c = Lee(
      "[ .ESC CASA .TOKEN TRES .ELASTICIDAD 20 .NODOS ( [ .POS ( 0 0 0 ) .ALTURA 10 ] [ .POS ( 100 0 0 ) .ALTURA 30 ] "
      "[ .POS ( 200 0 0 ) .ALTURA 30 ] ) ]");
  ASSERT_TRUE(c->EsValido());
  EXPECT_EQ(c->GetEscenario(), 1);
  TVector3 v{50, 0, 0};
  c->AlturaEnPunto(v, false);
  EXPECT_FLOAT_EQ(v.z, 20.0f);
  EXPECT_EQ(c->TramoDePunto({0, 0, 0}), 0);
  EXPECT_EQ(c->TramoDePunto({50, 0, 0}), 0);
  EXPECT_EQ(c->TramoDePunto({150, 0, 0}), 1);
  EXPECT_EQ(c->TramoDePunto({500, 0, 0}), 1);
  EXPECT_EQ(c->GetNumChispas(), 4);  // 200 units: one slot per 45.7
}

TEST_F(Cables, BadEntriesAreRejectedWithTheirLines) {
  struct Caso {
    const char* szTexto;
    const char* szLinea;
  };
  const Caso casos[] = {
      {"[ .ESC PATIO .NODOS ( [ .POS ( 0 0 0 ) ] ) ]", "ERR: un Cable no tiene NODOS o tiene menos de 2."},
      {"[ .ESC PATIO ]", "ERR: un Cable no tiene NODOS o tiene menos de 2."},
      {"[ .ESC NINGUNO .NODOS ( [ .POS ( 0 0 0 ) ] [ .POS ( 9 0 0 ) ] ) ]", "Cable con un escenario desconocido"},
  };
  for (const Caso& k : casos) {
    test_support::LogCapture log;
    CCable* c = Lee(k.szTexto);
    EXPECT_FALSE(c->EsValido()) << k.szTexto;
    EXPECT_TRUE(log.contains(k.szLinea)) << log.text;
    EXPECT_EQ(c->GetNumChispas(), 1);  // slots are made all the same
  }
}

TEST_F(Cables, SparkSlotsFollowTheLength) {
  for (const auto& [fLargo, n] : {std::pair{45.0f, 1}, {100.0f, 2}, {10.0f, 1}}) {
    CCable* c = Lee("[ .ESC PATIO .NODOS ( [ .POS ( 0 0 0 ) ] [ .POS ( " + std::to_string(fLargo) + " 0 0 ) ] ) ]");
    EXPECT_EQ(c->GetNumChispas(), n) << fLargo;
  }
}

TEST_F(Cables, AnElectrifiedCableKillsOnHookingAndThrowsSparks) {
  CCable* c = Lee(
      "[ .ESC PATIO .TOKEN VIVO .ELECTRIFICABLE 1 .NODOS ( [ .POS ( 0 0 0 ) ] [ .POS ( 300 0 0 ) ] ) ]");
  CBicho* antes = Colgante("ANTES", 10, 0);
  c->Cuelga(antes);
  EXPECT_EQ(Impactos(antes), 0);
  c->Electrifica();
  EXPECT_TRUE(c->EstaElectrificado());
  EXPECT_EQ(Impactos(antes), 1);
  CBicho* despues = Colgante("DESPUES", 20, 0);
  c->Cuelga(despues);
  EXPECT_EQ(Impactos(despues), 1);
  // A unit without motor cannot hang.
  CBicho sinMotor;
  EXPECT_FALSE(c->Cuelga(&sinMotor));
  int iMax = 0;
  for (int i = 0; i < 300; ++i) {
    c->Run();
    EXPECT_LE(c->GetChispasActivas(), c->GetNumChispas());
    iMax = std::max(iMax, c->GetChispasActivas());
  }
  EXPECT_GT(iMax, 0);
}

// In a scenario with a scene every spark slot has a hidden entity there; a live spark shows its
// spark effect at its point on the cable, a finished one leaves the entity hidden and empty; the
// cable takes its entities out of the scene when it goes.
TEST(CablesEnEscena, SparksShowTheirEffectInTheScenariosScene) {
  EntornoMundo entorno;
  MundoPublicado m;
  struct ConEscena : GestorEscenariosFalso {
    GEFondo3D fondo;
    GEFondo3D* GetFondo(int32_t i) override { return i == 0 ? &fondo : nullptr; }
  };
  auto* g = new ConEscena();
  g->escenarios.resize(1);
  g->escenarios[0].sNombre = "PATIO";
  m.mundo.m_pGestorEscenarios = g;
  Documento d("[ .ESC PATIO .TOKEN VIVO .ELECTRIFICADO 1 .NODOS ( [ .POS ( 0 0 100 ) ] [ .POS ( 300 0 40 ) ] ) ]");
  auto c = std::make_unique<CCable>();
  ASSERT_EQ(c->Init(d.Raiz()), 0);
  ASSERT_EQ(c->GetNumChispas(), 6);
  ASSERT_EQ(g->fondo.m_lBichos.Num(), 6);
  for (int32_t i = 0; i < c->GetNumChispas(); ++i) {
    const GEEntidadVisual* e = c->GetChispa(i).pEntidad;
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->EstaOculta());
    EXPECT_EQ(e->m_Volumen.m_fRadio, 20.0f);
    EXPECT_EQ(e->m_auDatosEntidad[4], 0u);
  }
  int iVistas = 0, iTerminadas = 0;
  std::vector<bool> antes(6, false);
  for (int t = 0; t < 400; ++t) {
    c->Run();
    int iVivas = 0;
    for (int32_t i = 0; i < c->GetNumChispas(); ++i) {
      const CCable::TChispa& k = c->GetChispa(i);
      const auto* v = dynamic_cast<const GEVisualEfecto*>(k.pEntidad->GetVisual(0));
      if (k.pEfecto) {
        ++iVivas;
        ASSERT_NE(v, nullptr) << t;
        EXPECT_EQ(v->GetEfecto(), k.pEfecto.get());
        EXPECT_FALSE(k.pEntidad->EstaOculta());
        // On the cable: between 10% and 90% of the way, at the cable's height there.
        const TVector3 p = k.pEntidad->m_vPosVisual;
        EXPECT_GE(p.x, 29.9f);
        EXPECT_LE(p.x, 270.1f);
        EXPECT_NEAR(p.z, 100.0f - 60.0f * p.x / 300.0f, 0.01f);
        if (!antes[size_t(i)]) ++iVistas;
      } else {
        EXPECT_EQ(v, nullptr) << t;
        EXPECT_TRUE(k.pEntidad->EstaOculta());
        if (antes[size_t(i)]) ++iTerminadas;
      }
      antes[size_t(i)] = k.pEfecto != nullptr;
    }
    EXPECT_EQ(iVivas, c->GetChispasActivas()) << t;
  }
  EXPECT_GT(iVistas, 5);
  EXPECT_GT(iTerminadas, 5);
  c.reset();
  EXPECT_EQ(g->fondo.m_lBichos.Num(), 0);
}

TEST_F(Cables, ANonElectrifiableCableStaysDead) {
  CCable* c = Lee(kElastico);
  c->Electrifica();
  EXPECT_FALSE(c->EstaElectrificado());
}

TEST_F(Cables, LinksResolveByNameAndTheRecordRoundTrips) {
  CCable* a = Lee(kElastico);
  CCable* b = Lee(
      "[ .ESC PATIO .TOKEN SEGUNDO .CABLE_INICIO ELASTICO .VENTANAINICIO VENTANA .NODOS ( [ .POS ( 100 0 100 ) ] "
      "[ .POS ( 100 80 100 ) ] ) ]");
  CBicho* v = Colgante("VENTANA", 100, 0);
  w.AplicaListasDiferidas();
  a->PostInit();
  b->PostInit();
  EXPECT_EQ(b->GetCableInicio(), a);
  EXPECT_EQ(b->GetVentanaInicio(), v);
  TVector3 p;
  CSector* s = nullptr;
  ASSERT_TRUE(b->PuntoExtremo(v, p, s));
  EXPECT_FLOAT_EQ(p.y, 12.0f);
  CBicho* u = Colgante("COLGADO", 100, 40);
  b->Cuelga(u);

  ScopedMundoGrabacarga servicio(tabla);
  StreamMemoria st;
  ASSERT_EQ(b->grabacarga(true, &st), 0);
  const std::vector<uint8_t>& d = st.datos;
  // One unit, then 7 names: "COLGADO", "ELASTICO", "", "VENTANA", "", "", "".
  ASSERT_GE(d.size(), 4u);
  EXPECT_EQ(LeeU32(d, 0), 1u);
  EXPECT_EQ(LeeU32(d, 4), 8u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[8])), "COLGADO");
  EXPECT_EQ(LeeU32(d, 16), 9u);

  CCable copia;
  copia.Init(nullptr);
  st.cursor = 0;
  ASSERT_EQ(copia.grabacarga(false, &st), 0);
  EXPECT_EQ(st.cursor, d.size());
  copia.PostCarga();
  EXPECT_EQ(copia.GetNumColgados(), 1);
  EXPECT_EQ(copia.GetCableInicio(), a);
  EXPECT_EQ(copia.GetVentanaInicio(), v);

  // A count larger than the bytes left is refused before anything is read.
  StreamMemoria falso;
  falso.datos = {0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 0, 0};
  test_support::LogCapture log;
  EXPECT_EQ(copia.grabacarga(false, &falso), 1);
  for (size_t n = 0; n < d.size(); ++n) {
    StreamMemoria corto;
    corto.datos.assign(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(n));
    CCable c;
    EXPECT_EQ(c.grabacarga(false, &corto), 1) << n;
  }
}

}  // namespace
