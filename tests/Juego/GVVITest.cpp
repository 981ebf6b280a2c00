// The viewers' "GVVI" section: a save, load and save is byte-identical; the sections veltatool
// writes by hand load (the valid one) or are refused with a logged error and leave a manager that
// can be built again (the damaged ones).
#include <gtest/gtest.h>

#include "Support/CapturaLog.h"
#include "Utils/StreamGrabacarga.h"
#include "VisoresPrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

struct GVVI : ::testing::Test {
  MisionVisores mision;
  void SetUp() override { ASSERT_EQ(mision.Construye(TInfoVisor{0, 400, 300, 0, 1}), 0); }

  std::vector<uint8_t> Graba(GVentanasVisor& g) {
    CStreamEscrituraMemoria w(4096, 4096);
    EXPECT_EQ(g.grabacarga(true, &w), 0);
    return Bytes(w);
  }
  // Loads the bytes into a fresh manager hung in the same window manager.
  int32_t Carga(GVentanasVisor& g, const std::vector<uint8_t>& bytes) {
    CStreamLecturaMemoria r;
    EXPECT_EQ(CargaBytes(r, bytes), 0);
    g.SetGestorVentanas(&mision.gv);
    return g.grabacarga(false, &r);
  }
  std::vector<uint8_t> Herramienta(const char* variante) {
    EXPECT_TRUE(mision.raiz.herramienta(std::string("gvvi ") + variante + " gvvi.bin")) << variante;
    return mision.raiz.lee("gvvi.bin");
  }
};

TEST_F(GVVI, SaveLoadSaveIsByteIdentical) {
  GVentanasVisor& g = *mision.g;
  g.SetFormato(5, false, {});
  g.GetVisor(1)->Centra({200, 150, 0});
  g.GetVisor(2)->SetZoom(2.0f);
  g.GetVisor(3)->VeAEscenario(1);
  g.Run();
  const std::vector<uint8_t> a = Graba(g);
  ASSERT_GT(a.size(), 5u);
  EXPECT_EQ(std::string(a.begin() + 1, a.begin() + 5), "GVVI");

  mision.g.reset();
  GVentanasVisor copia;
  ASSERT_EQ(Carga(copia, a), 0);
  EXPECT_TRUE(copia.EstaIniciado());
  EXPECT_EQ(copia.GetFormato(), 5);
  EXPECT_EQ(Graba(copia), a);
}

TEST_F(GVVI, TheHandBuiltValidSectionLoadsAndSavesBackUnchanged) {
  const std::vector<uint8_t> valido = Herramienta("valido");
  mision.g.reset();
  GVentanasVisor g;
  ASSERT_EQ(Carga(g, valido), 0);
  EXPECT_EQ(g.GetFormato(), 0);
  EXPECT_EQ(g.GetNumVisoresFormato(), 1);
  EXPECT_EQ(g.GetVisor(0)->NumVistasEscenario(), 1);
  EXPECT_EQ(Graba(g), valido);
}

TEST_F(GVVI, DamagedSectionsAreRefusedWithALoggedError) {
  const char* const kVariantes[] = {"truncado",   "cuenta_mala", "presencia_cero", "etiqueta_mala", "formato_malo",
                                    "origen_nan", "rect_enorme", "vista_nan",      "nombre_cortado"};
  mision.g.reset();
  for (const char* v : kVariantes) {
    const std::vector<uint8_t> bytes = Herramienta(v);
    test_support::LogCapture log;
    GVentanasVisor g;
    EXPECT_EQ(Carga(g, bytes), 1) << v;
    EXPECT_TRUE(log.contains("GVVI")) << v << ": " << log.text;
    EXPECT_FALSE(g.EstaIniciado()) << v;
    // Nothing half-built stays behind: the manager builds again.
    EXPECT_EQ(g.Init(nullptr), 0) << v;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
