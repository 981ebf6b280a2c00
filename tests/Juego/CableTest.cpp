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

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// Counts the killing impacts its unit receives.
class ComporContador final : public CComportamiento {
 public:
  // The parameter is a pointer only for some messages, so it is read through just after the
  // message type has been checked.
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
    if (iMensaje == MSG_ERES_IMPACTADO && m && m->pImpacto && m->pImpacto->iTipo == TImpacto::TIPO_MORTAL) ++n;
  }
  int n = 0;
};

struct Cables : ::testing::Test {
  EntornoMundo entorno;
  MundoPublicado m;
  // A reference into m, so it has to be declared after it.
  CMundo& w = m.mundo;
  TablaBichos tabla;

  // A scenario's position in this list is the index a cable reports: PATIO is 0 and CASA is 1.
  void SetUp() override {
    auto* g = new GestorEscenariosFalso();
    g->escenarios.resize(2);
    g->escenarios[0].sNombre = "PATIO";
    g->escenarios[1].sNombre = "CASA";
    w.m_pGestorEscenarios = g;
  }
  // The cable is returned and added to the world even when Init refuses the entry, so callers
  // check EsValido. The document ends with this call, and the cable must live on without it.
  CCable* Lee(const std::string& texto) {
    Documento d(texto);
    auto* c = new CCable();
    c->Init(d.Raiz());
    w.m_lCables.Anade(c);
    return c;
  }
  // Makes a unit that is able to hang: Cuelga refuses one without a motor. It is noted in the
  // table as well as in the world, because the saved record refers to units by name.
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
  // The cast is valid only for units made by Colgante, which carry the counter as their behaviour.
  static int Impactos(CBicho* p) { return static_cast<ComporContador*>(p->m_pComportamiento)->n; }
};

// Overwrites four bytes in place, lowest first: 0x0FFFFFFF becomes FF FF FF 0F. The caller must
// keep i + 4 within the data.
void PonU32(std::vector<uint8_t>& d, size_t i, uint32_t u) {
  for (int k = 0; k < 4; ++k) d[i + size_t(k)] = static_cast<uint8_t>(u >> (8 * k));
}

constexpr const char* kElastico =
    "[ .ESC PATIO .TOKEN ELASTICO .ELASTICIDAD 20 .NODOS ( [ .POS ( 0 0 100 ) ] [ .POS ( 100 0 100 ) ] ) ]";

TEST_F(Cables, AnElasticCableSagsTenInTheMiddleAndTwentyWithAUnit) {
  CCable* c = Lee(kElastico);
  ASSERT_TRUE(c->EsValido());
  EXPECT_STREQ(c->GetNombre(), "ELASTICO");
  TVector3 v{50, 0, 0};
  // AlturaEnPunto takes x and y from the point and writes z. Unloaded, the middle sags by half the
  // elasticity, 100 - 20 / 2 = 90, and the ends do not sag.
  c->AlturaEnPunto(v, false);
  EXPECT_FLOAT_EQ(v.z, 90.0f);
  TVector3 extremo{0, 0, 0};
  c->AlturaEnPunto(extremo, false);
  EXPECT_FLOAT_EQ(extremo.z, 100.0f);
  CBicho* u = Colgante("COLGADO", 50, 0);
  ASSERT_TRUE(c->Cuelga(u));
  // The extra sag is brought up to date by Run, so it is read after a Run both when hanging and
  // when letting go.
  c->Run();
  EXPECT_FLOAT_EQ(c->GetFlechaExtra(), 20.0f);
  c->AlturaEnPunto(v, false);
  // The loaded sag replaces the unloaded one and is not added to it: 100 - 20 = 80, not 70.
  EXPECT_FLOAT_EQ(v.z, 80.0f);
  // With true the height is 50 below the cable: 80 - 50 = 30.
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
  // Halfway between the heights 10 and 30, with no sag taken off although the entry gives an
  // elasticity.
  EXPECT_FLOAT_EQ(v.z, 20.0f);
  EXPECT_EQ(c->TramoDePunto({0, 0, 0}), 0);
  EXPECT_EQ(c->TramoDePunto({50, 0, 0}), 0);
  EXPECT_EQ(c->TramoDePunto({150, 0, 0}), 1);
  // A point beyond the last node counts as on the last segment.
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
    // A capture for each case, so a line logged by an earlier entry cannot satisfy a later one.
    test_support::LogCapture log;
    CCable* c = Lee(k.szTexto);
    EXPECT_FALSE(c->EsValido()) << k.szTexto;
    EXPECT_TRUE(log.contains(k.szLinea)) << log.text;
    EXPECT_EQ(c->GetNumChispas(), 1);  // slots are made all the same
  }
}

TEST_F(Cables, SparkSlotsFollowTheLength) {
  // The length over 45.7, rounded down but never below one: 45 gives 0.98 and so 1, and 100 gives
  // 2.19 and so 2.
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
  // The entry only allows electrifying, so hooking did no harm until now. The call kills whoever
  // is already hanging, and from then on Cuelga itself kills.
  c->Electrifica();
  EXPECT_TRUE(c->EstaElectrificado());
  EXPECT_EQ(Impactos(antes), 1);
  CBicho* despues = Colgante("DESPUES", 20, 0);
  c->Cuelga(despues);
  EXPECT_EQ(Impactos(despues), 1);
  // A unit without motor cannot hang.
  CBicho sinMotor;
  EXPECT_FALSE(c->Cuelga(&sinMotor));
  // The test does not rely on when a spark appears: the limit is checked after each Run, and over
  // 300 of them at least one spark must have been seen.
  int iMax = 0;
  for (int i = 0; i < 300; ++i) {
    c->Run();
    EXPECT_LE(c->GetChispasActivas(), c->GetNumChispas());
    iMax = std::max(iMax, c->GetChispasActivas());
  }
  EXPECT_GT(iMax, 0);
}

// A world whose scenario PATIO has a scene, and an electrified 300-unit cable entry there.
struct CablesEnEscena : ::testing::Test {
  struct ConEscena : GestorEscenariosFalso {
    GEFondo3D fondo;
    // Only scenario 0 has a scene; the others give null.
    GEFondo3D* GetFondo(int32_t i) override { return i == 0 ? &fondo : nullptr; }
  };
  EntornoMundo entorno;
  MundoPublicado m;
  ConEscena* g = new ConEscena();
  // ELECTRIFICADO makes the cable live from Init, with no call to Electrifica. The document is a
  // member so that it outlasts the cables read from it.
  Documento d{"[ .ESC PATIO .TOKEN VIVO .ELECTRIFICADO 1 .NODOS ( [ .POS ( 0 0 100 ) ] [ .POS ( 300 0 40 ) ] ) ]"};
  void SetUp() override {
    g->escenarios.resize(1);
    g->escenarios[0].sNombre = "PATIO";
    m.mundo.m_pGestorEscenarios = g;
  }
};

// In a scenario with a scene every spark slot has a hidden entity there; a live spark shows its
// spark effect at its point on the cable, a finished one leaves the entity hidden and empty; the
// cable takes its entities out of the scene when it goes.
TEST_F(CablesEnEscena, SparksShowTheirEffectInTheScenariosScene) {
  auto c = std::make_unique<CCable>();
  ASSERT_EQ(c->Init(d.Raiz()), 0);
  // 300 / 45.7 = 6.56, so six slots, with one entity in the scene for each.
  ASSERT_EQ(c->GetNumChispas(), 6);
  ASSERT_EQ(g->fondo.m_lBichos.Num(), 6);
  for (int32_t i = 0; i < c->GetNumChispas(); ++i) {
    const GEEntidadVisual* e = c->GetChispa(i).pEntidad;
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->EstaOculta());
    EXPECT_EQ(e->m_Volumen.m_fRadio, 20.0f);
    EXPECT_EQ(e->m_auDatosEntidad[4], 0u);
  }
  // Starts and ends are counted by comparing each slot with its state after the previous Run,
  // which is why antes is written last in the loop.
  int iVistas = 0, iTerminadas = 0;
  std::vector<bool> antes(6, false);
  for (int t = 0; t < 400; ++t) {
    c->Run();
    int iVivas = 0;
    for (int32_t i = 0; i < c->GetNumChispas(); ++i) {
      const CCable::TChispa& k = c->GetChispa(i);
      // Null both when the entity has no visual and when the visual is not an effect, so one
      // pointer serves both branches below.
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
        // The cable drops from 100 to 40 over its 300 units: at x = 150 the height is 70.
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
  // The cable is destroyed while the scene still exists, so the removal of its entities can be
  // seen.
  c.reset();
  EXPECT_EQ(g->fondo.m_lBichos.Num(), 0);
}

// A loaded electrified cable gets its spark slots back in the scene and goes on sparking.
TEST_F(CablesEnEscena, ALoadedElectrifiedCableSparksAgain) {
  TablaBichos tabla;
  ScopedMundoGrabacarga servicio(tabla);
  StreamMemoria st;
  {
    // The saved cable lives in its own block: its entities must be gone before the load, or the
    // six counted later could be its own.
    CCable a;
    ASSERT_EQ(a.Init(d.Raiz()), 0);
    for (int t = 0; t < 40; ++t) a.Run();
    ASSERT_EQ(a.grabacarga(true, &st), 0);
  }
  ASSERT_EQ(g->fondo.m_lBichos.Num(), 0);
  CCable b;
  ASSERT_EQ(b.grabacarga(false, &st), 0);
  b.PostCarga();
  ASSERT_EQ(b.GetNumChispas(), 6);
  EXPECT_EQ(g->fondo.m_lBichos.Num(), 6);
  EXPECT_TRUE(b.EstaElectrificado());
  int iMax = 0;
  for (int t = 0; t < 100; ++t) {
    b.Run();
    iMax = std::max(iMax, b.GetChispasActivas());
  }
  EXPECT_GT(iMax, 0);
}

TEST_F(Cables, ANonElectrifiableCableStaysDead) {
  CCable* c = Lee(kElastico);
  // The entry does not carry ELECTRIFICABLE, so the call changes nothing.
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
  // Names become pointers here, so both cables and the unit VENTANA have to be in the world before
  // this.
  a->PostInit();
  b->PostInit();
  EXPECT_EQ(b->GetCableInicio(), a);
  EXPECT_EQ(b->GetVentanaInicio(), v);
  TVector3 p;
  CSector* s = nullptr;
  ASSERT_TRUE(b->PuntoExtremo(v, p, s));
  // The end point lies 12 units into the cable from the window's end: from y = 0 towards y = 80.
  EXPECT_FLOAT_EQ(p.y, 12.0f);
  CBicho* u = Colgante("COLGADO", 100, 40);
  b->Cuelga(u);

  ScopedMundoGrabacarga servicio(tabla);
  StreamMemoria st;
  ASSERT_EQ(b->grabacarga(true, &st), 0);
  const std::vector<uint8_t>& d = st.datos;
  // Initialised, the name, 28 bytes of settings, the nodes' presence word and two nodes of a
  // sector reference and 24 bytes, the generator (9 bytes); then one unit and 7 names:
  // "COLGADO", "ELASTICO", "", "VENTANA", "", "", "".
  const size_t iPropio = 1 + 4 + 8 + 28 + 4 + 2 * (8 + 24) + 9;
  ASSERT_GE(d.size(), iPropio + 24);
  EXPECT_EQ(d[0], 1);
  EXPECT_EQ(LeeU32(d, 1), 8u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[5])), "SEGUNDO");
  EXPECT_EQ(LeeU32(d, 13 + 12), 2u) << "node count";
  EXPECT_EQ(LeeU32(d, 13 + 28), 1u) << "nodes present";
  EXPECT_EQ(LeeU32(d, iPropio), 1u);
  EXPECT_EQ(LeeU32(d, iPropio + 4), 8u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&d[iPropio + 8])), "COLGADO");
  EXPECT_EQ(LeeU32(d, iPropio + 16), 9u);

  CCable copia;
  copia.Init(nullptr);
  st.cursor = 0;
  ASSERT_EQ(copia.grabacarga(false, &st), 0);
  // The load must use up the record exactly, with no byte left over.
  EXPECT_EQ(st.cursor, d.size());
  copia.PostCarga();
  EXPECT_TRUE(copia.EsValido());
  EXPECT_STREQ(copia.GetNombre(), "SEGUNDO");
  ASSERT_EQ(copia.GetNumNodos(), 2);
  EXPECT_EQ(copia.GetNodo(1).y, 80.0f);
  EXPECT_EQ(copia.GetNodo(0).fLongitudTramo, 80.0f);
  EXPECT_EQ(copia.GetLongitud(), b->GetLongitud());
  EXPECT_EQ(copia.GetEscenario(), 0);
  EXPECT_EQ(copia.GetNumChispas(), b->GetNumChispas());
  EXPECT_EQ(copia.GetNumColgados(), 1);
  EXPECT_EQ(copia.GetCableInicio(), a);
  EXPECT_EQ(copia.GetVentanaInicio(), v);
  StreamMemoria otra;
  ASSERT_EQ(copia.grabacarga(true, &otra), 0);
  // Saving the copy again must give the same bytes, which also covers fields that have no getter.
  EXPECT_EQ(otra.datos, d);

  // Broken fields, each refused with the cable released.
  struct Roto {
    const char* szNombre;
    size_t i;
    uint32_t u;
  };
  // The second value is 2 to the power 127: finite, so a check for NaN or infinity alone would let
  // it through.
  const uint32_t uNaN = 0x7FC00000u, uEnorme = 0x7F000000u;
  for (const Roto& r : {Roto{"one node", 13 + 12, 1u}, Roto{"nodes past the data", 13 + 12, 0x7FFFFFFFu},
                        Roto{"negative node count", 13 + 12, 0xFFFFFFFFu}, Roto{"length NaN", 13 + 16, uNaN},
                        Roto{"length past any map", 13 + 16, uEnorme}, Roto{"nodes absent", 13 + 28, 0u},
                        Roto{"sector past the map", 13 + 32 + 4, 5u},
                        Roto{"hanging units past the data", iPropio, 0x0FFFFFFFu}}) {
    // Each case starts from the good record, so one field alone is wrong.
    std::vector<uint8_t> roto = d;
    PonU32(roto, r.i, r.u);
    StreamMemoria sr;
    sr.datos = roto;
    test_support::LogCapture log;
    CCable c;
    EXPECT_EQ(c.grabacarga(false, &sr), 1) << r.szNombre;
    EXPECT_FALSE(c.EsValido()) << r.szNombre;
    EXPECT_EQ(c.GetNumNodos(), 0) << r.szNombre;
  }
  // Cuts the record at each length short of the whole, so running out of data inside any field
  // must be refused and leave the cable invalid.
  for (size_t n = 0; n < d.size(); ++n) {
    StreamMemoria corto;
    corto.datos.assign(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(n));
    CCable c;
    EXPECT_EQ(c.grabacarga(false, &corto), 1) << n;
    EXPECT_FALSE(c.EsValido()) << n;
  }
  // An invalid cable is its initialised byte alone.
  CCable invalido;
  invalido.Init(nullptr);
  StreamMemoria si;
  ASSERT_EQ(invalido.grabacarga(true, &si), 0);
  EXPECT_EQ(si.datos, std::vector<uint8_t>{0});
}

}  // namespace

}  // namespace VELTA_UNICO
