// The squad's voice replies: the lists of ESA.MSB by voice, kind, tone and audience, the rare
// reply one time in six, the two crowd voices in turn, and the replies that are not played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Interfaz/SonidosESA.h"
#include "Juego/MundoPrueba.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Support/CapturaLog.h"
#include "SupraPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// Drives CSonidosESA over a fake sound service and a small world holding one squad member, then
// reads back the names of the streams it started. The text below is the table most loads use:
// voice, kind, tone and audience lead to a main list, a rare list and a third that is ignored. The
// fixture fills the ally list before a test calls Carga. What a reply plays depends on state
// carried over from earlier ones: a counter, the crowd voice last used and the stream still
// sounding.
constexpr const char* kESA = R"(
[ .COMANDO [ .SELECCION [ .NORMAL [ .SIMPLE ( ( A1.WAV A2.WAV A3.WAV A4.WAV A5.WAV ) ( RARA.WAV ) ( OTRA.WAV ) )
                                    .MULTIPLE ( ( GRUPO.WAV ) ) ]
                          .PRECAVIDO [ .SIMPLE ( ( ) ( BAJO.WAV ) ) ] ]
             .HERIDO [ .NORMAL [ .SIMPLE ( ( AY.WAV ) ) ] ] ]
  .CHUSMA_01 [ .SELECCION [ .NORMAL [ .SIMPLE ( ( C1.WAV ) ) ] ] ]
  .CHUSMA_02 [ .SELECCION [ .NORMAL [ .SIMPLE ( ( C2.WAV ) ) ] ] ] ]
)";

struct Voces : ::testing::Test {
  supra::Servicios servicios;
  EntornoMundo entorno;
  MundoPublicado m;
  CBicho* comando = nullptr;
  // Crowd allies are known by their special-info type, which the constructor sets, so these two
  // need no token and no place in the world. soldado keeps the default type and is the speaker
  // that gets refused.
  CBicho chusma1, chusma2, soldado;
  CSonidosESA esa;
  Voces() {
    comando = new CBicho;
    comando->SetToken("COMANDO");
    m.mundo.MeteBicho(comando);
    m.mundo.AplicaListasDiferidas();
    RellenaListaAliados(m.mundo);
    chusma1.m_eTipoInfoEspecial = chusma2.m_eTipoInfoEspecial = INFO_ESPECIAL_ALIADO_SCRIPT;
  }
  // Emptied in the destructor's body because the members, the world among them, are destroyed only
  // after it, and the global list was filled from that world.
  ~Voces() override { VaciaListaAliados(); }
  std::vector<std::string>& Tocados() { return servicios.e.tocados; }
  // Each reply finds the last one ended.
  void Toca(IBicho* b, int32_t iTipo, bool bPrecavido = false, bool bMultiple = false) {
    // A reply still sounding swallows the next one of the same unit and kind, so without this
    // reset six calls in a row would start a single stream.
    servicios.e.bSonando = false;
    esa.Toca(b, iTipo, bPrecavido, bMultiple);
  }
};

TEST_F(Voces, SixRepliesPlayFiveOfTheMainListThenOneRareAndTheCounterIsShared) {
  esa.Carga({"COMANDO"}, kESA);
  ASSERT_TRUE(esa.EstaCargado());
  for (int k = 0; k < 6; ++k) Toca(comando, ESA_SELECCION);
  EXPECT_EQ(Tocados(), (std::vector<std::string>{"ESA\\A1.WAV", "ESA\\A2.WAV", "ESA\\A3.WAV", "ESA\\A4.WAV",
                                                 "ESA\\A5.WAV", "ESA\\RARA.WAV"}));
  Toca(comando, ESA_SELECCION);
  EXPECT_EQ(Tocados().back(), "ESA\\A1.WAV") << "the main list starts over";
  // A kind with one list: the rare turn takes the main list; a third list is ignored.
  for (int k = 0; k < 5; ++k) Toca(comando, ESA_HERIDO);
  // Six replies, the seventh and these five make twelve, so on the shared counter the last one is
  // a rare turn, and HERIDO has no rare list to serve it.
  EXPECT_EQ(Tocados().back(), "ESA\\AY.WAV");
  EXPECT_EQ(esa.GetEntrada(0, ESA_SELECCION, 0, 0).listas[1].nombres.size(), 1u);
  // The quiet tone's main list is empty: the rare one is taken.
  Toca(comando, ESA_SELECCION, true);
  EXPECT_EQ(Tocados().back(), "ESA\\BAJO.WAV");
  Toca(comando, ESA_SELECCION, false, true);
  EXPECT_EQ(Tocados().back(), "ESA\\GRUPO.WAV");
  const size_t n = Tocados().size();
  Toca(comando, ESA_ESFUERZO);
  Toca(comando, 9);
  Toca(comando, -1);
  EXPECT_EQ(Tocados().size(), n) << "a kind without recordings, and kinds outside 0..8";
}

TEST_F(Voces, TwoCrowdAlliesSpeakWithTheTwoCrowdVoicesInTurn) {
  esa.Carga({"COMANDO"}, kESA);
  Toca(&chusma1, ESA_SELECCION);
  Toca(&chusma1, ESA_SELECCION);
  Toca(&chusma2, ESA_SELECCION);
  Toca(&chusma1, ESA_SELECCION);
  // The voice holds while the same ally goes on speaking and changes when the other one does: C2
  // twice for chusma1, C1 for chusma2, C2 again for chusma1.
  EXPECT_EQ(Tocados(), (std::vector<std::string>{"ESA\\C2.WAV", "ESA\\C2.WAV", "ESA\\C1.WAV", "ESA\\C2.WAV"}));
}

TEST_F(Voces, AReplyStillPlayingIsNotStartedAgainForTheSameUnitAndKind) {
  esa.Carga({"COMANDO"}, kESA);
  esa.Toca(comando, ESA_SELECCION, false, false);
  esa.Toca(comando, ESA_SELECCION, false, false);
  EXPECT_EQ(Tocados().size(), 1u);
  EXPECT_TRUE(esa.Sonando());
  esa.Toca(comando, ESA_HERIDO, false, false);
  EXPECT_EQ(Tocados().size(), 2u) << "another kind";
  // One stop for three calls: the swallowed repeat leaves the running stream alone.
  EXPECT_EQ(servicios.e.nParados, 1) << "the previous stream is stopped";
}

TEST_F(Voces, AVoiceThatLoadsNothingSilencesEveryReplyAndNonAlliesAreRefused) {
  {
    test_support::LogCapture log;
    esa.Carga({"COMANDO"}, "[ .COMANDO [ .HERIDO [ .NORMAL [ .SIMPLE ( ( AY.WAV ) ) ] ] ] ]");
    EXPECT_TRUE(log.contains("ERR: No se ha podido cargar los sonidos ESA de los CHUSMA"));
    EXPECT_FALSE(esa.EstaCargado());
    esa.Toca(comando, ESA_HERIDO, false, false);
    EXPECT_TRUE(log.contains("hubo un error al cargalos"));
  }
  {
    test_support::LogCapture log;
    esa.Carga({"COMANDO", "RATERO"}, kESA);
    EXPECT_TRUE(log.contains("ERR: No se ha podido cargar los sonidos ESA de: RATERO"));
    EXPECT_FALSE(esa.EstaCargado());
  }
  test_support::LogCapture log;
  // The same object loads properly after two failures, so a failed load does not stick.
  esa.Carga({"COMANDO"}, kESA);
  esa.Toca(&soldado, ESA_SELECCION, false, false);
  EXPECT_TRUE(log.contains("ERR: Se intenta usar un sonido ESA desde un bicho que no es aliado"));
  EXPECT_TRUE(Tocados().empty());
  // A name is kept with its folder, cut to 255 characters.
  esa.Carga({"COMANDO"}, ("[ .COMANDO [ .LIBRE [ .NORMAL [ .SIMPLE ( ( " + std::string(300, 'N') +
                          " ) ) ] ] ] .CHUSMA_01 [ .LIBRE [ .NORMAL [ .SIMPLE ( ( X ) ) ] ] ] "
                          ".CHUSMA_02 [ .LIBRE [ .NORMAL [ .SIMPLE ( ( Y ) ) ] ] ] ]").c_str());
  ASSERT_TRUE(esa.EstaCargado());
  // The folder prefix takes 4 of the 255 characters, so 251 of the 300 N are left.
  const std::string& s = esa.GetEntrada(0, ESA_LIBRE, 0, 0).listas[0].nombres[0];
  EXPECT_EQ(s.size(), 255u);
  EXPECT_EQ(s.substr(0, 5), "ESA\\N");
}

}  // namespace

}  // namespace VELTA_UNICO
