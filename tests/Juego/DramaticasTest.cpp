// The dramatic viewers: filing, withdrawing, what is shown each frame, and their saved part.
#include <gtest/gtest.h>

#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/Ventanas/BotonVisor.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanasDramaticas.h"
#include "Utils/GrabaCarga.h"
#include "Utils/StreamGrabacarga.h"
#include "VisoresPrueba.h"

namespace VELTA_UNICO {

using namespace prueba;

namespace {

// Drives a real viewer manager over a fake 1280 x 960 mission. A test files requests with Abre,
// withdraws them with Cierra and then calls Run, because the viewer, the shown request and the
// drop of dead units are all read after a Run. The four units, the mission's selected member and
// the transfer callback are the shared state that decides which request is accepted and which is
// shown.
struct Dramaticas : ::testing::Test {
  MisionVisores mision;
  BichoVisor comando{"COMANDO", {400, 300, 0}}, espia{"ESPIA", {410, 300, 0}}, puerta{"PUERTA", {420, 310, 0}};
  BichoVisor aleman{"ALEMAN", {300, 200, 0}};
  GestorVentanasDramaticas* d = nullptr;
  void SetUp() override {
    mision.m.w = 1280, mision.m.h = 960;
    ASSERT_EQ(mision.Construye(TInfoVisor{0, 400, 300, 0, 1}), 0);
    d = mision.g->GetGestorDramaticas();
    ASSERT_NE(d, nullptr);
    // Just these two units get an interface record. FilingRules relies on aleman having none to
    // get a kind 2 request refused, and the save test on espia being at index 1.
    mision.m.registros = {{&comando, "COMANDO"}, {&espia, "ESPIA"}};
    mision.m.bichos = {&comando, &espia, &puerta, &aleman};
    // Every transfer is a door whose view point is its position.
    g_ServiciosMundoVisores.fnPuntoTransfer = [](const IBicho* t, int32_t& tipo, TVector3& pos, CSector*& s,
                                                 uint32_t& a) {
      // The angle a is 0, so the 270 degrees expected of the camera come wholly from the added
      // 270.
      tipo = 2, pos = t->m_Pos.vPos, s = nullptr, a = 0;
      return true;
    };
  }
  IBicho* Mostrado() { return d->GetPeticion().GetBicho(); }
};

TEST_F(Dramaticas, KindTwoOpensThePictureInPictureInTheCorner) {
  // In the 3D scenario, where the view takes any rotation.
  comando.m_iEscenario = puerta.m_iEscenario = 1;
  EXPECT_EQ(d->Abre(&comando, 2, &puerta), 1);
  mision.g->Run();
  VentanaVisorMundo* pip = mision.g->GetVisorDramatico();
  ASSERT_NE(pip, nullptr);
  EXPECT_EQ(pip->GetRect().x, 2);
  EXPECT_EQ(pip->GetRect().y, 45);
  EXPECT_EQ(pip->GetRect().ancho, 320);
  EXPECT_EQ(pip->GetRect().alto, 240);
  EXPECT_EQ(pip->GetOptica()->m_eTipo, MarcoVisor::MARCO_NINGUNO);
  EXPECT_EQ(pip->GetAnguloCamara(), det::angle_from_degrees(270.0)) << "door angle + 270";
  d->Cierra(&comando);
  mision.g->Run();
  EXPECT_EQ(mision.g->GetVisorDramatico(), nullptr) << "nothing left to show";
}

TEST_F(Dramaticas, TheLatestRequestIsShownAndTheEarlierComesBack) {
  EXPECT_EQ(d->Abre(&comando, 4, &puerta), 1);
  EXPECT_EQ(d->Abre(&espia, 4, &puerta), 2);
  mision.g->Run();
  EXPECT_EQ(Mostrado(), &espia);
  // The request of comando was never withdrawn, so it is still filed and is shown again without
  // another Abre.
  d->Cierra(&espia);
  mision.g->Run();
  EXPECT_EQ(Mostrado(), &comando);
  // The shown request belongs to the selected member: a new one of another member waits behind.
  mision.m.pSeleccionado = &mision.m.registros[0];
  EXPECT_EQ(d->Abre(&espia, 4, &puerta), 2);
  mision.g->Run();
  EXPECT_EQ(Mostrado(), &comando);
  EXPECT_TRUE(mision.m.bDramatico) << "the selected member's request puts the root in dramatic mode";
  EXPECT_EQ(mision.m.rDramatico.x, 2) << "kind 4 hands the viewer's rectangle";
}

TEST_F(Dramaticas, DyingUnitsAreDroppedExceptKindFive) {
  d->Abre(&comando, 2, &puerta);
  d->Abre(&aleman, 5, nullptr);
  // aleman has the latest request and is dying. If kind 5 were dropped like the rest, the Run
  // below would show comando instead.
  aleman.m_uFlagsBicho |= FL_BICHO_MURIENDO;
  mision.g->Run();
  EXPECT_EQ(Mostrado(), &aleman) << "kind 5 stays until withdrawn";
  d->Cierra(&aleman);
  // No Cierra for comando: the flag alone must make Run remove its request, hence the count of 0.
  comando.m_uFlagsBicho |= FL_BICHO_MUERTO;
  mision.g->Run();
  EXPECT_EQ(Mostrado(), nullptr);
  EXPECT_EQ(d->NumPeticiones(), 0);
}

TEST_F(Dramaticas, FilingRules) {
  EXPECT_EQ(d->Abre(&comando, 9, nullptr), 8) << "kind 9 files nothing";
  // The return value alone does not tell a refusal from a filing: 1 comes back here with nothing
  // filed and again below for the accepted kind 5, so the count is checked as well.
  EXPECT_EQ(d->Abre(&aleman, 2, &puerta), 1) << "kinds 1 to 4 need an interface record";
  EXPECT_EQ(d->NumPeticiones(), 0);
  EXPECT_EQ(d->Abre(&aleman, 5, nullptr), 1);
  mision.g->Run();
  VentanaVisorMundo* pip = mision.g->GetVisorDramatico();
  ASSERT_NE(pip, nullptr);
  EXPECT_EQ(d->Abre(&aleman, 5, nullptr), 1) << "the first withdrawn, the second filed";
  mision.g->Run();
  EXPECT_EQ(mision.g->GetVisorDramatico(), pip) << "same unit and kind: the viewer stays open";
}

TEST_F(Dramaticas, PartOfTheSaveRoundTrips) {
  d->Abre(&comando, 2, &puerta);
  d->Abre(&espia, 6, &aleman);
  mision.g->Run();
  ASSERT_TRUE(d->InfoPuesta());
  // The mark lands on aleman, the parameter of the kind 6 request, not on espia, which made it.
  EXPECT_EQ(aleman.m_uMarcasInterfaz & MARCA_INFO_PRISMATICOS, MARCA_INFO_PRISMATICOS);
  CStreamEscrituraMemoria w(1024, 1024);
  ASSERT_EQ(mision.g->GrabaCargaDramaticas(true, &w), 0);
  const std::vector<uint8_t> bytes(w.DameDatos(), w.DameDatos() + w.DameTamano());
  EXPECT_EQ(std::string(bytes.begin() + 5, bytes.begin() + 9), "GEST");
  EXPECT_EQ(std::string(bytes.end() - 4, bytes.end()), "GEST");
  GestorVentanasDramaticas copia(mision.g.get());
  CStreamLecturaMemoria r;
  ASSERT_EQ(CargaBytes(r, bytes), 0);
  int32_t presencia = 0;
  // The four bytes of presence precede what grabacarga handles, so they are consumed by hand here
  // and written by hand, as 1, before the second save.
  GrabaCargaCampo(&r, 0, &presencia, 4);
  ASSERT_EQ(copia.grabacarga(false, &r), 0);
  EXPECT_EQ(copia.NumPeticiones(), 2);
  EXPECT_EQ(copia.GetPeticion().GetBicho(), &espia);
  EXPECT_EQ(copia.GetPeticion().GetParametro(), &aleman);
  // The loaded request must point into the mission's own records, not at a copy.
  EXPECT_EQ(copia.GetPeticion().pRegistro, &mision.m.registros[1]);
  CStreamEscrituraMemoria w2(1024, 1024);
  int32_t uno = 1;
  GrabaCargaCampo(&w2, 1, &uno, 4);
  ASSERT_EQ(copia.grabacarga(true, &w2), 0);
  // Saving the loaded copy must give the same bytes, which also catches a field that the checks
  // above do not name.
  EXPECT_EQ(std::vector<uint8_t>(w2.DameDatos(), w2.DameDatos() + w2.DameTamano()), bytes);
  copia.Fin();
}

}  // namespace

}  // namespace VELTA_UNICO
