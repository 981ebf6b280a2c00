// VELTA.CFG: first run, hand-edited files, clamps, the level table, shortcut names and the writer's
// quoting; the first-run file is compared with a golden copy written by hand from the layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstring>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Mision/Preferencias.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

// Reads in binary so CR LF pairs survive and the comparison with the golden copy is byte for byte.
// A file that cannot be opened gives an empty string, which shows up as a mismatch and not as an
// exception.
std::string LeeFichero(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test its own OUTPUT directory and publishes the two managers through the globals. The
// ScopedGlobal members are declared last, so they are destroyed first, while the managers they
// point to still exist. A Preferencias that does file work has to be declared after this object.
struct EntornoPrefs {
  EntornoPrefs() {
    dir.write("OUTPUT/.keep", "");
    ficheros.Init(dir.root().c_str());
    msb.Init();
  }
  std::string Cfg() const { return dir.read("OUTPUT/VELTA.CFG"); }
  void EscribeCfg(const std::string& s) const { dir.write("OUTPUT/VELTA.CFG", s); }
  // A file whose top record holds only these lines.
  void EscribeTop(const std::string& s) const { EscribeCfg("[\r\n" + s + "\r\n]\r\n"); }

  test_support::ScratchDir dir;
  CGestorFicheros ficheros;
  CGestorMsb msb;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  test_support::ScopedGlobal<CGestorMsb> conMsb{g_pGestorMsb, &msb};
};

std::filesystem::path HostTemporal(const EntornoPrefs& e) {
  // The game's name for the temporary file starts with a seven-character directory prefix, the
  // length of "OUTPUT\". It is dropped and rebuilt with a forward slash so that the host file
  // system finds the file.
  return e.dir / ("OUTPUT/" + std::string(Preferencias::FicheroTemporal() + 7));
}

TEST(Preferencias, PrimeraVezEscribeElFicheroDeReferencia) {
  EntornoPrefs e;
  test_support::LogCapture log;
  Preferencias p;
  EXPECT_EQ(p.Carga(), 0);
  // A first start is no error: one INF line, no assertion, no failed open.
  EXPECT_TRUE(log.contains("INF: No hay OUTPUT\\VELTA.CFG: se crea con los valores por defecto")) << log.text;
  EXPECT_FALSE(log.contains("RECREAR")) << log.text;
  EXPECT_FALSE(log.contains("ERR:")) << log.text;
  EXPECT_EQ(e.Cfg(), LeeFichero(std::filesystem::path(VELTA_SOURCE_DIR) / "tests/fixtures/preferencias/VELTA_PRIMERA.CFG"));
  EXPECT_TRUE(p.m_bRollingEnVentana);
  EXPECT_EQ(p.m_iNivel, 2);
  EXPECT_TRUE(p.m_bCaras3D && p.m_bEfectosAtmosfericos && p.m_bZoomGuai && p.m_bFrameadoAdaptativo);
  EXPECT_STREQ(p.m_szLimitarAItem, "-");
  // The temporary file must not be left behind once the write has succeeded.
  EXPECT_FALSE(std::filesystem::exists(HostTemporal(e)));
}

// A file that is there but cannot be read is recreated from the defaults, with the assertion.
TEST(Preferencias, UnFicheroIlegibleSeRecreaConAviso) {
  EntornoPrefs e;
  // Two records are opened and neither is closed, so the text cannot be parsed although the file
  // opens normally.
  e.EscribeCfg("[ .QUORV [ .NIVEL 1 ");
  test_support::LogCapture log;
  Preferencias p;
  // Recreating the file counts as success: the return value is the same 0 as for a first run.
  EXPECT_EQ(p.Carga(), 0);
  EXPECT_TRUE(log.contains("SE VA A RECREAR EL FICHERO")) << log.text;
  EXPECT_FALSE(log.contains("DESPUES DE HABER INTENTADO")) << log.text;
  EXPECT_EQ(e.Cfg(), LeeFichero(std::filesystem::path(VELTA_SOURCE_DIR) / "tests/fixtures/preferencias/VELTA_PRIMERA.CFG"));
}

TEST(Preferencias, FicheroEditadoAMano) {
  struct Caso {
    const char* szTop;
    void (*fnComprueba)(const Preferencias&);
  };
  // Each row is the content of the top record plus a check of what was loaded. Out-of-range
  // numbers are expected to be clamped to the nearest limit: level 9 becomes 2 and level -5
  // becomes 0. The lambdas capture nothing, which lets them convert to plain function pointers.
  const Caso casos[] = {
      {"  .TOOLTIP 0", [](const Preferencias& p) { EXPECT_FALSE(p.m_bRollingEnVentana); EXPECT_FALSE(p.m_bTooltip); }},
      {"  .NUMENTRADASCACHE 500 .MODOVIDEO 7 .MEGACACHE -4",
       [](const Preferencias& p) {
         // The upper limit is 200, so 500 is cut to it; the next row shows -3 raised to 0.
         EXPECT_EQ(p.m_iNumEntradasCache, 200);
         EXPECT_EQ(p.m_iModoVideo, 3);
         // The screen size follows the clamped mode: 7 becomes 3, which is 1280 x 1024, and -1 in
         // the next row gives a width of 640.
         EXPECT_EQ(p.GetAnchoPantalla(), 1280);
         EXPECT_EQ(p.GetAltoPantalla(), 1024);
         EXPECT_EQ(p.m_iMegaCache, 0);
       }},
      {"  .NUMENTRADASCACHE -3 .MODOVIDEO -1", [](const Preferencias& p) { EXPECT_EQ(p.m_iNumEntradasCache, 0); EXPECT_EQ(p.GetAnchoPantalla(), 640); }},
      {"  .QUORV [ .NIVEL 9 ]", [](const Preferencias& p) { EXPECT_EQ(p.m_iNivel, 2); }},
      {"  .QUORV [ .NIVEL -5 .CARAS3D 0 ]", [](const Preferencias& p) { EXPECT_EQ(p.m_iNivel, 0); EXPECT_FALSE(p.m_bCaras3D); }},
      {"  .ESCRITORIO_FORMATO_LIBRE ( 1 2 3 )", [](const Preferencias& p) { EXPECT_FALSE(p.m_bEscritorioFormatoLibre); }},
      {"  .ESCRITORIO_FORMATO_LIBRE ( 1 2 3 4 )",
       [](const Preferencias& p) {
         // The list counts only with four numbers; the row before has three and leaves the flag
         // off. A failed ASSERT leaves just this lambda, so the remaining rows still run.
         ASSERT_TRUE(p.m_bEscritorioFormatoLibre);
         EXPECT_EQ(p.GetEscritorioFormatoLibre()[3], 4);
       }},
      {"  .ROLLINGDEMO ( [ .FILE A.DEM .DRAWCURSOR 1 ] [ .NODRAWTERMINAL 1 ] )",
       [](const Preferencias& p) {
         ASSERT_EQ(p.m_RollingDemos.size(), 2u);
         EXPECT_EQ(p.m_RollingDemos[0].szFichero, "A.DEM");
         EXPECT_TRUE(p.m_RollingDemos[0].bDrawCursor);
         EXPECT_TRUE(p.m_RollingDemos[1].bNoDrawTerminal);
       }},
      {"  .INFORED [ .BICHOS_ADICIONALES ( UNO 0123456789012345678901234567890123456789 ) .LIMITAR_A_ITEM PEPE ]",
       [](const Preferencias& p) {
         ASSERT_EQ(p.m_BichosAdicionales.size(), 2u);
         // The second name has 40 digits and is cut to 31 characters; it is not rejected.
         EXPECT_EQ(p.m_BichosAdicionales[1].size(), 31u);
         EXPECT_STREQ(p.m_szLimitarAItem, "PEPE");
       }},
      {"  .CACHE 0 .SONIDOS [ .VOLALLIED 0.25 ]", [](const Preferencias& p) { EXPECT_FALSE(p.m_bCache); EXPECT_FLOAT_EQ(p.m_fVolAllied, 0.25f); }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szTop);
    EntornoPrefs e;
    e.EscribeTop(c.szTop);
    Preferencias p;
    test_support::LogCapture log;
    p.Carga();
    // Odd values must be corrected silently; none of these rows may cause the file to be
    // recreated.
    EXPECT_FALSE(log.contains("RECREAR")) << log.text;
    c.fnComprueba(p);
  }
}

TEST(Preferencias, LoQueNoSeEscribeSePierdeAlReescribir) {
  EntornoPrefs e;
  // All five keys are accepted on reading. The first two are not written back, and the
  // three-number list was never taken as valid, so only CACHE and ESPECIAL reach the new file.
  e.EscribeTop("  .NUMENTRADASCACHE 50 .AVISA_LIMITE_MASCARAS_SOBREPASADO 1 .ESCRITORIO_FORMATO_LIBRE ( 1 2 3 ) .CACHE 0 .ESPECIAL 1");
  Preferencias p;
  p.Carga();
  EXPECT_EQ(p.Graba(), 0);
  const std::string s = e.Cfg();
  EXPECT_EQ(s.find("NUMENTRADASCACHE"), std::string::npos);
  EXPECT_EQ(s.find("AVISA_LIMITE"), std::string::npos);
  EXPECT_EQ(s.find("ESCRITORIO_FORMATO_LIBRE"), std::string::npos);
  // The line ends on both sides pin the whole line, including its two-blank indentation.
  EXPECT_NE(s.find("\r\n  .CACHE 0\r\n"), std::string::npos);
  EXPECT_NE(s.find("\r\n  .ESPECIAL 1\r\n"), std::string::npos);
  // CACHE off survives the rewrite.
  Preferencias q;
  q.Carga();
  EXPECT_FALSE(q.m_bCache);
}

TEST(Preferencias, TablaDeNiveles) {
  struct Caso {
    int32_t iNivel;
    bool bAtm, bZoom, bCaras, bAdapt;
    const char* szTexto;
  };
  const Caso casos[] = {{0, 0, 0, 0, 0, "PBAJ"}, {1, 0, 0, 1, 1, "PMED"}, {2, 1, 1, 1, 0, "PALT"}};
  for (const Caso& c : casos) {
    Preferencias p;
    // Cleared first so that the flag seen below can only come from SetNivel.
    p.m_bCambiado = false;
    p.SetNivel(c.iNivel);
    EXPECT_EQ(p.m_iNivel, c.iNivel);
    EXPECT_EQ(p.m_bEfectosAtmosfericos, c.bAtm);
    EXPECT_EQ(p.m_bZoomGuai, c.bZoom);
    EXPECT_EQ(p.m_bCaras3D, c.bCaras);
    EXPECT_EQ(p.m_bFrameadoAdaptativo, c.bAdapt);
    EXPECT_TRUE(p.m_bCambiado);
    EXPECT_STREQ(Preferencias::GetTextoNivel(c.iNivel), c.szTexto);
  }
  Preferencias p;
  // SetNivel ignores a level outside 0 to 2, unlike the file reader, which clamps it: -1 here
  // leaves level 2 in place, while -5 in a file gives 0.
  for (int32_t iMalo : {3, -1}) {
    p.SetNivel(iMalo);
    EXPECT_EQ(p.m_iNivel, 2);
    EXPECT_FALSE(p.m_bCambiado);
    EXPECT_EQ(Preferencias::GetTextoNivel(iMalo), nullptr);
  }
}

TEST(Preferencias, AtajosPorMisionYComillas) {
  EntornoPrefs e;
  Preferencias p;
  p.Carga();
  p.SetAtajoEscenariosMision("muestra", 3);
  // The lookup ignores case, although the name is stored and written as it was given.
  EXPECT_EQ(p.GetAtajoEscenariosMision("MUESTRA"), 3);
  // Names compare after the cut to 31 bytes.
  const std::string largo(40, 'X');
  p.SetAtajoEscenariosMision(largo.c_str(), 5);
  // Both names shrink to the same 31 X's, so this call replaces the 5 with 6 and adds no entry.
  // With "muestra" that makes two.
  p.SetAtajoEscenariosMision((largo.substr(0, 31) + "YY").c_str(), 6);
  EXPECT_EQ(p.m_AtajosEscenarios.size(), 2u);
  EXPECT_EQ(p.GetAtajoEscenariosMision(largo.c_str()), 6);
  p.SetAtajoEscenariosMision("con blanco", 7);
  // A quote and line breaks cannot be kept inside a quoted name, so each becomes one blank: the
  // quote gives one and CR LF gives two, hence "comilla y  fin" below.
  p.SetAtajoEscenariosMision("comilla\"y\r\nfin", 8);
  // Written bare, these would read back as two names, no name and a nested list. The leading dot
  // of ".TAG" would likewise read as a key.
  p.m_BichosAdicionales = {"A B", "", "(X)"};
  std::strcpy(p.m_szLimitarAItem, ".TAG");
  p.m_RollingDemos = {TRollingDemo{"DEMO 1.DEM", true, false}};
  EXPECT_EQ(p.Graba(), 0);
  const std::string s = e.Cfg();
  EXPECT_NE(s.find("\r\n    ( muestra 3 )\r\n"), std::string::npos);
  EXPECT_NE(s.find("\r\n     [ .FILE \"DEMO 1.DEM\" .NODRAWTERMINAL 1 .DRAWCURSOR 0  ]\r\n"), std::string::npos);
  Preferencias q;
  test_support::LogCapture log;
  q.Carga();
  EXPECT_FALSE(log.contains("RECREAR")) << s;
  EXPECT_EQ(q.GetAtajoEscenariosMision("con blanco"), 7);
  EXPECT_EQ(q.GetAtajoEscenariosMision("comilla y  fin"), 8);
  EXPECT_EQ(q.GetAtajoEscenariosMision(largo.c_str()), 6);
  EXPECT_EQ(q.m_BichosAdicionales, (std::vector<std::string>{"A B", "", "(X)"}));
  EXPECT_STREQ(q.m_szLimitarAItem, ".TAG");
  ASSERT_EQ(q.m_RollingDemos.size(), 1u);
  EXPECT_EQ(q.m_RollingDemos[0].szFichero, "DEMO 1.DEM");
}

TEST(Preferencias, EscrituraFallidaConservaElFicheroAnterior) {
  EntornoPrefs e;
  e.EscribeTop("  .TIPOCPU 4");
  // A directory where the temporary file would go makes the write fail.
  std::filesystem::create_directories(HostTemporal(e));
  Preferencias p;
  p.Carga();
  test_support::LogCapture log;
  EXPECT_EQ(p.Graba(), 1);
  EXPECT_TRUE(log.contains("ERR: No se ha podido escribir OUTPUT\\VELTA.CFG"));
  EXPECT_EQ(e.Cfg(), "[\r\n  .TIPOCPU 4\r\n]\r\n");
}

TEST(Preferencias, TerminaReescribeSoloSiCambio) {
  EntornoPrefs e;
  e.EscribeTop("  .TIPOCPU 4");
  {
    Preferencias p;
    p.Carga();
    p.Termina();
    // Nothing changed after loading, so Termina leaves the hand-written bytes alone; a rewrite
    // would have added the other keys.
    EXPECT_EQ(e.Cfg(), "[\r\n  .TIPOCPU 4\r\n]\r\n");
    p.Carga();
    p.SetZoomOutAtajoEscenarios(2);  // the same value: no change
    EXPECT_FALSE(p.m_bCambiado);
    // Termina is not called after this change: the end of the block destroys the object, and the
    // value q reads shows that this saved it.
    p.SetZoomOutAtajoEscenarios(5);
  }
  Preferencias q;
  q.Carga();
  EXPECT_EQ(q.m_iZoomOutAtajoEscenarios, 5);
  EXPECT_EQ(q.m_iTipoCPU, 4);
}

}  // namespace

}  // namespace VELTA_UNICO
