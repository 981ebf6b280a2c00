// The front end's saved data: the campaign's mission lists, the player profiles file and the
// front-end game manager's file names, slots and campaign steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/GestorStr.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/NivelDificultad.h"
#include "Base/Stream.h"
#include "Juego/Dificultad.h"
#include "Juego/Mision/Campaign.h"
#include "Juego/Mision/GrabaCargaSencilla.h"
#include "Utils/Compresor.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/Mision/Perfiles.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

// Checks the campaign list, the profiles file, the compressed short save and the front-end game
// manager by running them on real files in a scratch folder. The environments build on one
// another: Entorno supplies the folder and the file and msb managers, EntornoPerfiles adds a
// loaded two-mission campaign, and EntornoPartidas adds profiles, the game manager and recording
// callbacks. They install their objects in the program's global pointers while they live. A test
// writes input files, calls the code, then inspects the objects, the log, the recorded requests or
// the bytes left on disk.
std::string LeeFichero(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Member order matters. The folder is declared first, so it exists before the managers and is
// removed after them; the ScopedGlobal members come last, so the global pointers are released
// before the objects they point to are destroyed. The constructor body runs once the members are
// built, with both globals already set.
struct Entorno {
  Entorno() {
    // The placeholder files are there so that the OUTPUT and DATA/MISIONES folders exist for code
    // that writes or reads in them.
    dir.write("OUTPUT/.keep", "");
    dir.write("DATA/MISIONES/.keep", "");
    ficheros.Init(dir.root().c_str());
    msb.Init();
  }
  void Misiones(const std::string& nombre, const std::string& texto) const { dir.write("DATA/MISIONES/" + nombre, texto); }
  std::string TextoPerfiles() const { return dir.read("OUTPUT/PERFILES.DAT"); }

  test_support::ScratchDir dir;
  CGestorFicheros ficheros;
  CGestorMsb msb;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  test_support::ScopedGlobal<CGestorMsb> conMsb{g_pGestorMsb, &msb};
};

// The first mission has its own directory and the second has none, so the tests address them as
// CARPETA1/UNO and DOS/DOS.
constexpr const char* kDosMisiones =
    "( [ .MIS UNO .DIR CARPETA1 .ALIADOS ( COMANDO ) ]\r\n"
    "  [ .MIS DOS .ALIADOS ( A B ) .ROLLING DOS.ROL ] )\r\n";

// ---- Campaign ----

TEST(Campana, EntriesInFileOrderWithDefaultsTitleAndCutTokens) {
  Entorno e;
  e.Misiones("MISIONES.DAT",
             "( [ .MIS UNO .DIR CARPETA1 .HTIT M01T .ALIADOS ( COMANDO ) ]\r\n"
             "  [ .MIS DOS .ALIADOS ( 0123456789012345678901234567890123456789 ) .ROLLING DOS.ROL ] )\r\n");
  CCampaign c;
  EXPECT_EQ(c.Carga(), 0);
  ASSERT_EQ(c.GetNumMisiones(), 2);
  const TMisionCampaign* uno = c.GetMision(0);
  EXPECT_EQ(uno->sNombre, "UNO");
  EXPECT_EQ(uno->sDirectorio, "CARPETA1");
  // The four characters are packed as bytes 4D, 30, 31 and 54, which makes the id readable in a
  // hex dump.
  EXPECT_EQ(uno->uIdTitulo, 0x4D303154u) << "M, 0, 1, T, the first in the top byte";
  const TMisionCampaign* dos = c.GetMision(1);
  EXPECT_EQ(dos->sDirectorio, "DOS") << "no DIR: the name";
  ASSERT_EQ(dos->aAliados.size(), 1u);
  EXPECT_EQ(dos->aAliados[0], "0123456789012345678901234567890") << "cut to 31 characters";
  // The lookup ignores case but needs both directory and name to match: UNO lives in CARPETA1, so
  // asking for UNO/UNO on the next line finds nothing.
  EXPECT_EQ(c.BuscaMision("dos", "Dos"), 1);
  EXPECT_EQ(c.BuscaMision("UNO", "UNO"), -1);
  EXPECT_EQ(c.GetRolling("CARPETA1", "UNO"), nullptr);
  EXPECT_STREQ(c.GetRolling("DOS", "DOS"), "DOS.ROL");
  // With two missions the valid indices are 0 and 1; one past the end gives null, so callers can
  // test the pointer.
  EXPECT_EQ(c.GetMision(2), nullptr);
}

TEST(Campana, MissingFileIsEmptyAndABadEntryFailsTheRestOfTheFile) {
  {
    Entorno e;
    CCampaign c;
    EXPECT_EQ(c.Carga(), 0) << "a missing MISIONES.DAT is an empty campaign";
    EXPECT_EQ(c.GetNumMisiones(), 0);
  }
  // The bad entry sits between two good ones, so a count of 1 proves two things: the entry before
  // it is kept and the one after it is not read. The second field is text the log must contain for
  // that kind of error.
  struct Caso {
    const char* texto;
    const char* linea;
  } casos[] = {
      {"( [ .MIS UNO .ALIADOS ( A ) ] [ .MIS DOS ] [ .MIS TRES .ALIADOS ( C ) ] )",
       "pMsbAli && pMsbAli->GetNumIndexed()>0"},
      {"( [ .MIS UNO .ALIADOS ( A ) ] [ .MIS DOS .ALIADOS ( ) ] [ .MIS TRES .ALIADOS ( C ) ] )",
       "No se ha encontrado la msbkey: ALIADOS"},
      {"( [ .MIS UNO .ALIADOS ( A ) ] [ .DIR X .ALIADOS ( B ) ] [ .MIS TRES .ALIADOS ( C ) ] )", "err==RET_OK"},
  };
  for (const Caso& caso : casos) {
    Entorno e;
    e.Misiones("LISTA.DAT", caso.texto);
    test_support::LogCapture log;
    CCampaign c;
    // Lee reports the failure but keeps what it had already read; Carga, checked at the end of
    // this test, returns an error with no missions left.
    EXPECT_EQ(c.Lee("LISTA.DAT"), 1) << caso.texto;
    EXPECT_EQ(c.GetNumMisiones(), 1) << "nothing from the bad entry on: " << caso.texto;
    EXPECT_TRUE(log.contains(caso.linea)) << log.text;
    EXPECT_TRUE(log.contains("Ha habido alg")) << log.text;
  }
  // As the whole campaign's last read, a failure empties it.
  Entorno e;
  e.Misiones("MISIONES.DAT", casos[0].texto);
  test_support::LogCapture log;
  CCampaign c;
  EXPECT_NE(c.Carga(), 0);
  EXPECT_EQ(c.GetNumMisiones(), 0);
  EXPECT_TRUE(log.contains("m_bOk")) << log.text;
}

TEST(Campana, TheSampleCampaignListsTheSampleMissionThenASecondOne) {
  Entorno e;
  // The sample list is copied into the scratch folder because the file manager's root is there and
  // not in the source tree.
  e.Misiones("MISIONES.DAT", LeeFichero(std::filesystem::path(VELTA_SOURCE_DIR) / "data/MISIONES/MISIONES.DAT"));
  test_support::LogCapture log;
  CCampaign c;
  EXPECT_EQ(c.Carga(), 0);
  ASSERT_EQ(c.GetNumMisiones(), 2);
  EXPECT_EQ(c.GetMision(0)->sNombre, "MUESTRA");
  EXPECT_EQ(c.GetMision(0)->sDirectorio, "MUESTRA");
  EXPECT_EQ(c.GetMision(1)->sNombre, "SEGUNDA");
  EXPECT_FALSE(log.contains("ERR")) << log.text;
}

// ---- Profiles ----

struct EntornoPerfiles : Entorno {
  // The base constructor has finished by now, so the global file manager is ready. The mission
  // list must be written before Carga, since a missing file loads as an empty campaign without an
  // error.
  EntornoPerfiles() {
    Misiones("MISIONES.DAT", kDosMisiones);
    campana.Carga();
  }
  CCampaign campana;
  test_support::ScopedGlobal<CCampaign> conCampana{g_pCampaign, &campana};
};

// The sample campaign and the global texts: the file the program writes on its first run.
TEST(Perfiles, FirstRunWritesTheGoldenFile) {
  // The plain Entorno is used because this test loads the sample campaign in place of the
  // two-mission one.
  Entorno e;
  const std::filesystem::path fuente(VELTA_SOURCE_DIR);
  e.Misiones("MISIONES.DAT", LeeFichero(fuente / "data/MISIONES/MISIONES.DAT"));
  e.dir.write("DATA/STR/GLOBAL.STR", LeeFichero(fuente / "data/STR/GLOBAL.STR"));
  CGestorStr textos;
  ASSERT_EQ(textos.Load("DATA\\STR\\GLOBAL.STR"), 0);
  // The texts and the campaign must both be installed before Perfiles::Carga, which creates the
  // first profile and writes the file within that one call.
  test_support::ScopedGlobal<CGestorStr> conTextos{g_pGestorStr, &textos};
  CCampaign campana;
  campana.Carga();
  test_support::ScopedGlobal<CCampaign> conCampana{g_pCampaign, &campana};
  Perfiles p;
  EXPECT_EQ(p.Carga(), 0);
  // Both files are read in binary, so line ends count in the comparison too.
  EXPECT_EQ(e.TextoPerfiles(), LeeFichero(std::filesystem::path(VELTA_SOURCE_DIR) / "tests/fixtures/perfiles/PERFILES_PRIMERA.DAT"));
  ASSERT_EQ(p.GetNumPerfiles(), 1);
  // The first profile takes id 0, which leaves 1 as the next.
  EXPECT_EQ(p.GetIdSiguiente(), 1);
  EXPECT_FALSE(std::filesystem::exists(e.dir / "OUTPUT/PERFILES.DAT.TMP"));
}

TEST(Perfiles, FileRoundTripsAndReadsDefaults) {
  EntornoPerfiles e;
  e.dir.write("OUTPUT/PERFILES.DAT",
              "[ .IDLASTUSER 2 .USERS (\r\n"
              "  [ .NAME \"Ana\" .ID 4 .DIFICULTAD dificil\r\n"
              "    .MISIONES ( [ .NAME UNO .PUNTOS ( 80 ) ] [ .NAME \"\" .PUNTOS ( 3 ) ] [ .NAME DOS .DIRECTORIO DOS .PUNTOS ( ) ] )\r\n"
              "    .PARTIDAS ( [ .NAME \"Antes\" .DATE \"12/14/26\" .TIMER \"17:00:00\" ] ) ]\r\n"
              "  [ .NAME \"Sin id\" ] ) ]\r\n");
  Perfiles p;
  EXPECT_EQ(p.Carga(), 0);
  ASSERT_EQ(p.GetNumPerfiles(), 1) << "a profile without ID is dropped";
  // Here IDLASTUSER is 2 and the largest id is 4, so the next id is 4 + 1 = 5.
  EXPECT_EQ(p.GetIdSiguiente(), 5) << "next id: the largest id plus one when IDLASTUSER lags";
  EXPECT_EQ(p.GetDificultad(), 1u);
  CPerfil* a = p.GetPerfil(4);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->m_sNombre, "Ana");
  EXPECT_EQ(a->m_uDificultad, uint32_t{DIFICIL});
  ASSERT_EQ(a->m_Misiones.size(), 2u) << "an empty mission name is skipped";
  EXPECT_EQ(a->m_Misiones[0].sDirectorio, "UNO") << "no DIRECTORIO: the name";
  EXPECT_EQ(a->m_Misiones[0].iPuntos, 80);
  EXPECT_EQ(a->m_Misiones[1].iPuntos, 0) << "an empty PUNTOS list";
  ASSERT_EQ(a->m_Partidas.size(), size_t{CPerfil::NUM_SLOTS}) << "padded to ten slots";
  EXPECT_EQ(a->m_Partidas[0].sFecha, "12/14/26");
  // What is written reads back the same.
  p.Graba();
  // The first rewrite is the reference, not the text typed above: loading drops the profile
  // without an id and the unnamed mission and pads the slots, so the typed text could not come
  // back unchanged.
  const std::string primera = e.TextoPerfiles();
  Perfiles q;
  EXPECT_EQ(q.Carga(), 0);
  q.Graba();
  EXPECT_EQ(e.TextoPerfiles(), primera);
}

TEST(Perfiles, TypedNamesLoseQuotesAndLineEndsAndIdsAreReusedAfterDeletion) {
  EntornoPerfiles e;
  Perfiles p;
  p.Carga();
  // Carga found no file and made profile 0, so the first one created by hand gets id 1.
  const int32_t id = p.CreaPerfil("El \"Zorro\"\r\nDos");
  EXPECT_EQ(id, 1);
  // Quotes, carriage return and line feed become one blank apiece: the blank after El plus the
  // opening quote gives two, and the closing quote plus the line end gives three.
  EXPECT_EQ(p.GetPerfil(id)->m_sNombre, "El  Zorro   Dos");
  p.SetPartida(id, 3, "Mi \"partida\"", "12/14/26", "17:30:00");
  // A second object reads the file with no explicit Graba in between, so SetPartida must have
  // saved the change itself.
  Perfiles q;
  EXPECT_EQ(q.Carga(), 0) << "the file still reads";
  ASSERT_NE(q.GetPerfil(id), nullptr);
  EXPECT_EQ(q.GetPerfil(id)->m_sNombre, "El  Zorro   Dos");
  EXPECT_EQ(q.GetPerfil(id)->GetPartida(3)->sNombre, "Mi  partida ");
  EXPECT_EQ(q.GetPerfil(id)->GetPartida(3)->sHora, "17:30:00");
  // Save file names are built from the profile id, so a profile that gets this id again also gets
  // the same save names.
  q.BorraPerfil(id);
  EXPECT_EQ(q.CreaPerfil("Otro"), id) << "the highest id is handed out again";
}

// Mission names and directories are bare words in the file; one that is not a word is quoted so that
// the profile still reads back (a blank or a bracket would split or close the record).
TEST(Perfiles, MissionNamesThatAreNotWordsAreQuotedAndReadBack) {
  EntornoPerfiles e;
  // The names cover a blank, a number, a bare word that merely begins with MACRO, the word MACRO
  // itself and a byte outside ASCII. In \xF1o the escape ends before the o, which is not a hex
  // digit.
  e.dir.write("OUTPUT/PERFILES.DAT",
              "[ .USERS ( [ .NAME \"Ana\" .ID 1 .MISIONES ( [ .NAME \"a b\" .DIRECTORIO \"x]\" .PUNTOS ( 7 ) ]"
              " [ .NAME \"9\" ] [ .NAME MACRO_NO ] [ .NAME \"MACRO\" ] [ .NAME \"\xF1o\" ] ) ] ) ]\r\n");
  Perfiles p;
  ASSERT_EQ(p.Carga(), 0);
  p.Graba();
  const std::string texto = e.TextoPerfiles();
  EXPECT_NE(texto.find(".NAME \"a b\" .DIRECTORIO \"x]\""), std::string::npos) << texto;
  // No DIRECTORIO was given for this mission, so the name is written for both fields.
  EXPECT_NE(texto.find(".NAME MACRO_NO .DIRECTORIO MACRO_NO"), std::string::npos) << "a plain word stays bare";
  Perfiles q;
  ASSERT_EQ(q.Carga(), 0);
  const CPerfil* a = q.GetPerfil(1);
  ASSERT_NE(a, nullptr);
  // A name that split or closed its record would change this count or spoil the entries after it.
  ASSERT_EQ(a->m_Misiones.size(), 5u);
  const char* nombres[] = {"a b", "9", "MACRO_NO", "MACRO", "\xF1o"};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(a->m_Misiones[i].sNombre, nombres[i]);
  EXPECT_EQ(a->m_Misiones[0].sDirectorio, "x]");
  EXPECT_EQ(a->m_Misiones[0].iPuntos, 7);
}

// Ids at the top of the range: a profile with the largest id is dropped (no id could follow it), and a
// next id that cannot be handed out comes from the profiles instead.
TEST(Perfiles, IdsThatLeaveNoNextIdAreRefused) {
  // The ids and IDLASTUSER are kept as text because they are pasted into the file as they stand;
  // the two numbers are the results expected after loading.
  struct Caso {
    const char* usuarios;
    const char* idUltimo;
    int32_t numPerfiles, idSiguiente;
  };
  // The next id is the larger of IDLASTUSER and the highest kept id plus one, unless IDLASTUSER
  // cannot be used. With id 3 kept, 1 gives 4 and 9 stays 9, while -7 and 2147483647 are set aside
  // and give 4.
  const Caso casos[] = {
      {"[ .ID 2147483647 ] [ .ID 3 ]", "1", 1, 4},
      {"[ .ID 066666666666 ] [ .ID 3 ]", "1", 1, 4},  // reads as the largest
      {"[ .ID 3 ]", "2147483647", 1, 4},
      {"[ .ID 3 ]", "-7", 1, 4},
      {"[ .ID 3 ]", "9", 1, 9},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.usuarios);
    EntornoPerfiles e;
    e.dir.write("OUTPUT/PERFILES.DAT", std::string("[ .IDLASTUSER ") + c.idUltimo + " .USERS ( " + c.usuarios + " ) ]");
    Perfiles p;
    ASSERT_EQ(p.Carga(), 0);
    EXPECT_EQ(p.GetNumPerfiles(), c.numPerfiles);
    EXPECT_EQ(p.GetIdSiguiente(), c.idSiguiente);
    // The announced next id must also be the one handed out.
    EXPECT_EQ(p.CreaPerfil("Nuevo"), c.idSiguiente);
  }
}

TEST(Perfiles, MissionsPointsAndDifficulty) {
  EntornoPerfiles e;
  Perfiles p;
  p.Carga();
  // With no PERFILES.DAT on disk, Carga has made the default profile, whose id is 0.
  CPerfil* perfil = p.GetPerfil(0);
  ASSERT_EQ(perfil->m_Misiones.size(), 1u) << "the campaign's first mission";
  // Not in the campaign: nothing changes, nothing is written.
  std::filesystem::remove(e.dir / "OUTPUT/PERFILES.DAT");
  // The file was removed just before, so its absence after this call proves that nothing was
  // written.
  p.RegistraMision(0, "OTRA", "OTRA");
  EXPECT_FALSE(std::filesystem::exists(e.dir / "OUTPUT/PERFILES.DAT"));
  EXPECT_EQ(perfil->m_Misiones.size(), 1u);
  p.CompletaMision(0, "CARPETA1", "UNO", 800, "DOS", "DOS");
  // The repeat has a lower score and a next mission that is already unlocked: 800 must stay and
  // DOS must not be added twice.
  p.CompletaMision(0, "CARPETA1", "UNO", 500, "DOS", "DOS");
  EXPECT_TRUE(std::filesystem::exists(e.dir / "OUTPUT/PERFILES.DAT")) << "written in every case";
  ASSERT_EQ(perfil->m_Misiones.size(), 2u) << "the next mission is unlocked once";
  EXPECT_EQ(perfil->m_Misiones[0].iPuntos, 800) << "the best score stays";
  EXPECT_EQ(perfil->m_Misiones[1].sNombre, "DOS");
  test_support::LogCapture log;
  // The levels run from 0 to 2, so 3 is the first one refused; the refusal is logged and the
  // profile keeps level 1.
  p.SetDificultadPerfil(0, 3);
  EXPECT_TRUE(log.contains("uDif<CANT_NIVELES_DIFICULTAD"));
  EXPECT_EQ(perfil->m_uDificultad, 1u);
  p.SetDificultadPerfil(0, 2);
  EXPECT_EQ(perfil->m_uDificultad, 2u);
}

TEST(Perfiles, AFileWithoutReadableProfileIsDefective) {
  EntornoPerfiles e;
  Perfiles p;
  // Lee just reports the state of the file, 2 when it is missing and 1 when it yields no usable
  // profile. Carga, in the same situation with no file, creates the default profile and returns 0.
  EXPECT_EQ(p.Lee(), 2) << "missing";
  e.dir.write("OUTPUT/PERFILES.DAT", "[ .IDLASTUSER 1 .USERS ( [ .NAME \"x\" ] ) ]\r\n");
  EXPECT_EQ(p.Lee(), 1);
  // This text stops before its closing brackets, so even a profile with a valid id cannot be used.
  e.dir.write("OUTPUT/PERFILES.DAT", "[ .USERS ( [ .NAME \"x\" .ID 0 ");
  EXPECT_EQ(p.Lee(), 1);
}

// ---- Short saved game and zlib ----

// JUEGO.SAV: BUENA.PLANO as the game compressed it, decoded by zlib to the same bytes
// (tools/fixtures/make_partida_sencilla.py); the game still writes exactly those bytes.
TEST(PartidaSencilla, TheGamesCompressedFileIsTheOneZlibDecoded) {
  const std::filesystem::path f = std::filesystem::path(VELTA_SOURCE_DIR) / "tests/fixtures/partida_sencilla";
  const std::string plano = LeeFichero(f / "BUENA.PLANO"), juego = LeeFichero(f / "JUEGO.SAV");
  Entorno e;
  CStream* s = e.ficheros.Open("OUTPUT\\J.SAV", CStream::MODO_ESCRITURA, true);
  ASSERT_NE(s, nullptr);
  CCompresor c;
  ASSERT_EQ(c.Abre(s), 0);
  c.Escribe(plano.data(), int32_t(plano.size()));
  // The compressor must be closed while its stream is still open, and the stream closed before the
  // file is read back; otherwise the tail of the data could be missing from the comparison.
  EXPECT_EQ(c.Cierra(), 0);
  CGestorFicheros::Close(s);
  EXPECT_EQ(e.dir.read("OUTPUT/J.SAV"), juego);
  const auto d = GrabaCargaSencilla::Descomprime(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(juego.data()), juego.size()));
  EXPECT_EQ(std::string(d.begin(), d.end()), plano);
  // The records a load applies, in order: unknown tokens and cut-off tokens are looked up and
  // missed by the caller, a record of another length is skipped.
  std::vector<std::string> vistos;
  // The callbacks capture nothing, so the list travels through the void pointer and is cast back
  // inside them. Both write to the same list, which lets the check below cover the order of the
  // view and the records as well as their content.
  GrabaCargaSencilla::RecorreEstados(
      d, 1 + 2 * GrabaCargaSencilla::TAM_NOMBRE, &vistos,
      [](void* p, std::span<const uint8_t> v) { static_cast<std::vector<std::string>*>(p)->push_back("vista " + std::to_string(v.size())); },
      [](void* p, const char* sz, const int32_t* r) {
        static_cast<std::vector<std::string>*>(p)->push_back(std::string(sz) + " " + std::to_string(r[4]));
      });
  EXPECT_EQ(vistos, (std::vector<std::string>{"vista 28", "NADIE 0", std::string(31, 'S') + " 0", "SOLDADO1 0",
                                              "CAJA_MUNICION 0"}));
  // A wrong CRC gives nothing.
  std::string malo = juego;
  // One flipped bit must give an empty result, not partly decoded data.
  malo[0] ^= 1;
  EXPECT_TRUE(GrabaCargaSencilla::Descomprime(
                  std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(malo.data()), malo.size()))
                  .empty());
}

// ---- Front-end game manager ----

struct EntornoPartidas : EntornoPerfiles {
  // The campaign from the base is already installed, so Carga can create profile 0 with its first
  // mission. The services are reset before the callbacks are set, so none is left over from
  // earlier code.
  EntornoPartidas() {
    perfiles.Carga();
    partidas.Init();
    g_ServiciosAplicacion = TServiciosAplicacion{};
    // The callbacks record a line of text instead of starting, loading or saving anything, so a
    // test can compare what was asked for and in which order.
    g_ServiciosAplicacion.fnArrancarMision = [](const char* c, const char* n) {
      Pedidos().push_back(std::string("arranca ") + c + " " + n);
    };
    g_ServiciosAplicacion.fnCargarPartida = [](const char* f) { Pedidos().push_back(std::string("carga ") + f); };
    g_ServiciosAplicacion.fnGrabarPartida = [](const char* f) { Pedidos().push_back(std::string("graba ") + f); };
    g_ServiciosAplicacion.fnReiniciarMisionRed = [] { Pedidos().push_back("reinicio red"); };
    // The list outlives the environment, so requests from an earlier test would otherwise show up
    // in this one.
    Pedidos().clear();
  }
  // This body runs before the members are destroyed, so the recording callbacks are gone before
  // the manager and the profiles are.
  ~EntornoPartidas() { g_ServiciosAplicacion = TServiciosAplicacion{}; }
  // The list is static because the callbacks have no captures and so no way to reach an instance.
  static std::vector<std::string>& Pedidos() {
    static std::vector<std::string> v;
    return v;
  }
  Perfiles perfiles;
  GestorPartidas partidas;
  test_support::ScopedGlobal<Perfiles> conPerfiles{g_pPerfiles, &perfiles};
  test_support::ScopedGlobal<GestorPartidas> conPartidas{g_pGestorPartidas, &partidas};
};

// The current profile's level becomes the current one; without the manager or a profile nothing
// changes, and a level past DIFICIL is refused as SetNivelDificultad refuses it.
TEST(GestorPartidas, SincronizaNivelDificultadTakesTheProfilesLevel) {
  EntornoPartidas e;
  // The difficulty level is global to the program; it is put back at the end so that later tests
  // do not inherit DIFICIL.
  const uint32_t uAntes = GetNivelDificultad();
  SetNivelDificultad(NORMAL);
  const int32_t id = e.perfiles.CreaPerfil("P");
  CPerfil* p = e.perfiles.GetPerfil(id);
  ASSERT_NE(p, nullptr);
  p->m_uDificultad = DIFICIL;
  {
    // The null pointer lasts for this block and the manager returns after it. The profile is
    // already selected in e.partidas, so the missing manager is the one reason for the level to
    // stay at NORMAL.
    test_support::ScopedGlobal<GestorPartidas> sinGestor{g_pGestorPartidas, nullptr};
    e.partidas.m_iPerfil = id;
    SincronizaNivelDificultad();
    EXPECT_EQ(GetNivelDificultad(), uint32_t{NORMAL}) << "no manager";
  }
  e.partidas.m_iPerfil = -1;
  SincronizaNivelDificultad();
  EXPECT_EQ(GetNivelDificultad(), uint32_t{NORMAL}) << "no current profile";
  e.partidas.m_iPerfil = id;
  SincronizaNivelDificultad();
  EXPECT_EQ(GetNivelDificultad(), uint32_t{DIFICIL});
  // The field is set directly because SetDificultadPerfil would refuse 3 and the bad value would
  // not reach the function under test.
  p->m_uDificultad = 3;
  {
    test_support::LogCapture log;
    SincronizaNivelDificultad();
    EXPECT_TRUE(log.contains("Se ha intentado poner un nivel de dificultad inexistente: 3")) << log.text;
  }
  EXPECT_EQ(GetNivelDificultad(), uint32_t{DIFICIL}) << "the invalid level changes nothing";
  SetNivelDificultad(uAntes);
}

TEST(GestorPartidas, QuickSaveAndSlotNames) {
  EntornoPartidas e;
  char sz[260];
  e.partidas.m_iPerfil = 12;
  e.partidas.GetNombreGrabacionRapida(sz, sizeof sz);
  EXPECT_STREQ(sz, "OUTPUT\\QS0012.SAV");
  EXPECT_TRUE(e.partidas.GetNombreSlot(5, sz, sizeof sz));
  // The profile id fills four digits and the slot three, so profile 12 and slot 5 give 0012
  // followed by 005.
  EXPECT_STREQ(sz, "OUTPUT\\P0012005.SAV");
  GestorPartidas::GetNombreGrabacionRapidaSinPerfil(sz, sizeof sz);
  EXPECT_STREQ(sz, "QS.SAV");
  test_support::LogCapture log;
  // These are the values just outside 0..9. A refused slot must also clear the buffer, which on
  // the first pass still holds QS.SAV.
  for (int32_t slot : {-1, 10}) {
    EXPECT_FALSE(e.partidas.GetNombreSlot(slot, sz, sizeof sz)) << slot;
    EXPECT_STREQ(sz, "");
    e.partidas.GrabaSlot(slot);
    EXPECT_FALSE(e.partidas.CargaSlot(slot));
  }
  EXPECT_TRUE(e.Pedidos().empty()) << "slots outside 0..9 are refused";
  // Eight bytes hold the seven characters of the folder and its backslash plus the terminator, so
  // the name is cut there and still ends properly.
  char corto[8];
  e.partidas.GetNombreGrabacionRapida(corto, sizeof corto);
  EXPECT_STREQ(corto, "OUTPUT\\");
}

TEST(GestorPartidas, LoadsNeedTheFileAndSavesAreAsked) {
  EntornoPartidas e;
  e.partidas.m_iPerfil = 0;
  EXPECT_FALSE(e.partidas.CargaRapida());
  EXPECT_FALSE(e.partidas.CargaSlot(2));
  EXPECT_TRUE(e.Pedidos().empty()) << "nothing asked for a missing file";
  e.partidas.GrabaRapida();
  e.partidas.GrabaSlot(2);
  // The recording callback writes no file, so the saves are put on disk by hand before the loads
  // are tried again.
  e.dir.write("OUTPUT/QS0000.SAV", "x");
  e.dir.write("OUTPUT/P0000002.SAV", "x");
  EXPECT_TRUE(e.partidas.ExisteGrabacionRapida());
  EXPECT_TRUE(e.partidas.CargaRapida());
  EXPECT_TRUE(e.partidas.CargaSlot(2));
  EXPECT_EQ(e.Pedidos(), (std::vector<std::string>{"graba OUTPUT\\QS0000.SAV", "graba OUTPUT\\P0000002.SAV",
                                                  "carga OUTPUT\\QS0000.SAV", "carga OUTPUT\\P0000002.SAV"}));
  // The slot's title, date and time go into the profiles file at once, with no separate save call.
  e.partidas.SetDatosSlot(2, "Antes del puente", "12/14/26", "17:45:10");
  EXPECT_NE(e.TextoPerfiles().find("[ .NAME \"Antes del puente\" .DATE \"12/14/26\" .TIMER \"17:45:10\" ]"),
            std::string::npos)
      << e.TextoPerfiles();
}

TEST(GestorPartidas, CampaignStepsAndCompletion) {
  EntornoPartidas e;
  e.partidas.m_iPerfil = 0;
  e.partidas.SetMision("CARPETA1", "UNO");
  // The mission buffer is an exact fit: three letters of DOS and the terminator.
  char c[8], n[4];
  ASSERT_TRUE(e.partidas.GetSiguienteMision(c, sizeof c, n, sizeof n));
  EXPECT_STREQ(c, "DOS");
  EXPECT_STREQ(n, "DOS");
  // Completing UNO stores its score and unlocks DOS, but it does not move on; SiguienteMision does
  // that and asks for the start.
  e.partidas.CompletaMision(120);
  ASSERT_EQ(e.partidas.GetPerfil()->m_Misiones.size(), 2u);
  EXPECT_EQ(e.partidas.GetPerfil()->m_Misiones[0].iPuntos, 120);
  e.partidas.SiguienteMision();
  EXPECT_EQ(e.partidas.Nombre(), "DOS");
  EXPECT_EQ(e.Pedidos(), std::vector<std::string>{"arranca DOS DOS"});
  // A network game's restart goes to the network driver, not to the start requests.
  e.partidas.PideReinicioRed();
  EXPECT_EQ(e.Pedidos(), (std::vector<std::string>{"arranca DOS DOS", "reinicio red"}));
  // The network request is taken off so that the later count of 1 shows that no further mission
  // was started.
  e.Pedidos().pop_back();
  // The last mission: nothing next, nothing started, nothing changed.
  EXPECT_FALSE(e.partidas.HaySiguienteMision());
  // DOS is the last entry in the campaign, so the call must leave the current mission as it is.
  e.partidas.SiguienteMision();
  EXPECT_EQ(e.partidas.Nombre(), "DOS");
  EXPECT_EQ(e.Pedidos().size(), 1u);
  EXPECT_FALSE(e.partidas.GetSiguienteMision(c, sizeof c, n, sizeof n));
  // Without a profile nothing is recorded.
  e.partidas.m_iPerfil = -1;
  // The current mission is still DOS, which is entry 1 of profile 0; its score stays 0 because no
  // profile is selected.
  e.partidas.CompletaMision(999);
  EXPECT_EQ(e.perfiles.GetPerfil(0)->m_Misiones[1].iPuntos, 0);
}

}  // namespace

}  // namespace VELTA_UNICO
