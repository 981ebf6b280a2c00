// The sprite caches: libraries loaded once by exact name, 2D animation files read whole or not at
// all, and the library cache's saved record (round trip and refusals of bad records).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Base/BytesLE.h"
#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "Juego/Animacion/Animacion2d.h"
#include "EntornoSprites.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/PruebaSectores.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"
#include "fuzz/StreamBytes.h"

namespace VELTA_UNICO {

namespace {

// The first sequence leaves out .LOOP to show its default, and the second has frames of one, two
// and no graphics. The text also serves as the mended file in the refusal test.
const char* const kBueno =
    "[ .LIBRERIA PUNTO.GRL .VELAVANCE 0.5 .SECUENCIAS ( "
    "[ .NOMBRE Quieto .FRAMES ( ( Punto ) ) ] "
    "[ .NOMBRE Gira .LOOP 0 .FRAMES ( ( Punto ) ( Punto Punto ) ( ) ) ] ) ]";

TEST(GestorLibreriasAnim, LoadsOnceByExactNameAndRetriesFailures) {
  EntornoSprites e;
  GELibreriaGrafica* a = e.librerias.GetLibreria("PUNTO.GRL");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->GetGrafico("Punto"), nullptr);
  EXPECT_EQ(e.librerias.GetLibreria("PUNTO.GRL"), a);
  EXPECT_EQ(e.librerias.GetNumEntradas(), 1);
  // The entry keeps the full path built from the bare name, and that path is what the saved record
  // holds.
  EXPECT_STREQ(e.librerias.GetEntradas().Primero()->m_Elemento->szRuta, "DATA\\ANIMS\\GRL\\PUNTO.GRL");
  // Another letter case is another entry (the file system finds the same file).
  GELibreriaGrafica* b = e.librerias.GetLibreria("punto.grl");
  // On a file system that tells letter cases apart this request may find no file, so the count at
  // the end allows for both outcomes.
  if (b) {
    EXPECT_NE(b, a);
    EXPECT_EQ(e.librerias.GetNumEntradas(), 2);
  }
  // A missing library is not recorded; a path past 255 characters is refused.
  test_support::LogCapture log;
  EXPECT_EQ(e.librerias.GetLibreria("NADA.GRL"), nullptr);
  EXPECT_EQ(e.librerias.GetLibreria(std::string(250, 'X').c_str()), nullptr);
  EXPECT_TRUE(log.contains("demasiado larga"));
  EXPECT_EQ(e.librerias.GetNumEntradas(), b ? 2 : 1);
}

TEST(GestorLibreriasAnim, LockedListKeepsTheLibraryApart) {
  EntornoSprites e;
  {
    // An open iterator locks the list against insertion. The inner braces end its life before the
    // counts are checked.
    CIteradorLista<GestorLibreriasAnim::TEntrada*> it;
    it.Comienza(const_cast<CLista<GestorLibreriasAnim::TEntrada*>&>(e.librerias.GetEntradas()));
    // The caller still gets its library while the list is locked; it is counted apart as overflow
    // and does not join the entries when the iterator ends.
    EXPECT_NE(e.librerias.GetLibreria("PUNTO.GRL"), nullptr);
  }
  EXPECT_EQ(e.librerias.GetNumEntradas(), 0);
  EXPECT_EQ(e.librerias.GetNumDesbordadas(), 1);
}

TEST(Animacion2d, ReadsSequencesFramesAndDefaults) {
  EntornoSprites e;
  e.Escribe("BUENO.A2D", kBueno);
  Animacion2d* a = e.animaciones.GetAnimacion2d("BUENO.A2D");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(e.animaciones.GetAnimacion2d("BUENO.A2D"), a);
  EXPECT_EQ(a->m_uNumSecuencias, 2u);
  EXPECT_FLOAT_EQ(a->m_fVelAvance, 0.5f);
  EXPECT_EQ(a->m_bBitmapsFondo, 0);
  // The animation uses the cached library and not a copy of its own, so its graphics stay valid
  // only as long as that cache does.
  EXPECT_EQ(a->m_pLibreria, e.librerias.GetLibreria("PUNTO.GRL"));
  const SecuenciaSprite& q = a->GetSecuencia(0);
  EXPECT_STREQ(q.m_szNombre, "Quieto");
  // The sequence says nothing about looping, so it loops.
  EXPECT_EQ(q.m_bLoop, 1);
  EXPECT_EQ(q.m_iNumFrames, 1);
  const SecuenciaSprite& g = a->GetSecuencia(1);
  EXPECT_EQ(g.m_bLoop, 0);
  ASSERT_EQ(g.m_iNumFrames, 3);
  ASSERT_NE(g.GetFrame(1), nullptr);
  EXPECT_EQ(g.GetFrame(1)->iNumGraficos, 2);
  EXPECT_EQ(g.GetFrame(1)->ppGraficos[1], a->m_pLibreria->GetGrafico("Punto"));
  EXPECT_EQ(g.GetFrame(2)->iNumGraficos, 0);
  // Index 3 equals the number of frames and is the first one out of range. The largest unsigned
  // value must also give null and not pass as -1 in a signed comparison.
  EXPECT_EQ(g.GetFrame(3), nullptr);
  EXPECT_EQ(g.GetFrame(0xFFFFFFFFu), nullptr);
}

TEST(Animacion2d, RefusesIncompleteFilesWhole) {
  struct Caso {
    const char* nombre;
    const char* texto;
  };
  // Several cases put the fault after one or two good sequences, so a reader that kept what it had
  // already read would be caught.
  const Caso casos[] = {
      {"sin libreria", "[ .SECUENCIAS ( [ .FRAMES ( ( Punto ) ) ] ) ]"},
      {"libreria que no carga", "[ .LIBRERIA NADA.GRL .SECUENCIAS ( [ .FRAMES ( ( Punto ) ) ] ) ]"},
      {"sin secuencias", "[ .LIBRERIA PUNTO.GRL ]"},
      {"secuencias vacias", "[ .LIBRERIA PUNTO.GRL .SECUENCIAS ( ) ]"},
      {"secuencia sin frames", "[ .LIBRERIA PUNTO.GRL .SECUENCIAS ( [ .FRAMES ( ( Punto ) ) ] [ .NOMBRE B ] ) ]"},
      {"grafico desconocido en la tercera",
       "[ .LIBRERIA PUNTO.GRL .SECUENCIAS ( [ .FRAMES ( ( Punto ) ) ] [ .FRAMES ( ( Punto ) ) ] "
       "[ .FRAMES ( ( Punto ) ( Otro ) ) ] ) ]"},
      {"nombre que no es texto", "[ .LIBRERIA PUNTO.GRL .SECUENCIAS ( [ .FRAMES ( ( [ .A 1 ] ) ) ] ) ]"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Each case gets its own environment, so the count of animations starts from zero and no
    // library stays loaded from the case before.
    EntornoSprites e;
    test_support::LogCapture log;
    e.Escribe("MALO.A2D", c.texto);
    EXPECT_EQ(e.animaciones.GetAnimacion2d("MALO.A2D"), nullptr);
    EXPECT_EQ(e.animaciones.GetNumAnimaciones(), 0);
    EXPECT_TRUE(log.contains("ERR: Animacion2d"));
    // Nothing recorded: once mended, the file is read again.
    e.Escribe("MALO.A2D", kBueno);
    EXPECT_NE(e.animaciones.GetAnimacion2d("MALO.A2D"), nullptr);
  }
  EntornoSprites e;
  EXPECT_EQ(e.animaciones.GetAnimacion2d("NO_EXISTE.A2D"), nullptr);
}

// Builds a saved record by hand: one flag byte, the number of entries in four little-endian bytes,
// and a block of fixed size for each path. The number is given apart from the paths, so a record
// can claim more entries than it holds.
std::vector<uint8_t> Registro(uint8_t bInicializado, uint32_t uNum, const std::vector<std::string>& rutas) {
  std::vector<uint8_t> r{bInicializado, 0, 0, 0, 0};
  PonU32LE(r.data() + 1, uNum);
  for (const std::string& s : rutas) {
    std::vector<uint8_t> bloque(TAM_RUTA_LIBRERIA, 0);
    // The copy stops at the block's size, so a path that fills it entirely leaves no closing zero.
    // The test of bad records uses this.
    std::memcpy(bloque.data(), s.data(), std::min(s.size(), bloque.size()));
    r.insert(r.end(), bloque.begin(), bloque.end());
  }
  return r;
}

TEST(GestorLibreriasAnim, SavedRecordRoundTripsAndReloads) {
  EntornoSprites e;
  ASSERT_NE(e.librerias.GetLibreria("PUNTO.GRL"), nullptr);
  StreamBytes s;
  ASSERT_EQ(e.librerias.grabacarga(1, &s), 0);
  // The comparison covers the whole block, so the bytes after the path must be saved as zeros and
  // not as whatever memory held.
  const std::vector<uint8_t> esperado = Registro(1, 1, {"DATA\\ANIMS\\GRL\\PUNTO.GRL"});
  EXPECT_EQ(s.datos, esperado);

  // Three saved entries come back as three entries with their libraries loaded again.
  StreamBytes tres;
  // The repeated path must stay as two entries and the missing library must keep its place.
  // Loading neither merges nor drops entries, so saving again gives the same record.
  tres.datos = Registro(1, 3, {"DATA\\ANIMS\\GRL\\PUNTO.GRL", "DATA\\ANIMS\\GRL\\PUNTO.GRL", "DATA\\ANIMS\\GRL\\NADA.GRL"});
  GestorLibreriasAnim cargado;
  ASSERT_EQ(cargado.grabacarga(0, &tres), 0);
  EXPECT_TRUE(cargado.EstaInicializado());
  ASSERT_EQ(cargado.GetNumEntradas(), 3);
  auto* p = cargado.GetEntradas().Primero();
  EXPECT_NE(p->m_Elemento->pLibreria, nullptr);
  p = cargado.GetEntradas().Siguiente(p);
  EXPECT_NE(p->m_Elemento->pLibreria, nullptr);
  p = cargado.GetEntradas().Siguiente(p);
  EXPECT_EQ(p->m_Elemento->pLibreria, nullptr);  // no longer loads: kept with a null library
  StreamBytes otra;
  ASSERT_EQ(cargado.grabacarga(1, &otra), 0);
  EXPECT_EQ(otra.datos, tres.datos);
  // A fresh request of the missing one loads nothing and adds nothing.
  EXPECT_EQ(cargado.GetLibreria("NADA.GRL"), nullptr);
  EXPECT_EQ(cargado.GetNumEntradas(), 3);
}

TEST(GestorLibreriasAnim, BadRecordsFailCleanly) {
  EntornoSprites e;
  // The path fills its block with no closing zero, so treating it as a C string would read past
  // the block.
  std::vector<uint8_t> sinTerminar = Registro(1, 1, {std::string(TAM_RUTA_LIBRERIA, 'A')});
  std::vector<uint8_t> cortado = Registro(1, 2, {"DATA\\ANIMS\\GRL\\PUNTO.GRL", "X"});
  // A single missing byte in the second path must also discard the first, which is whole.
  cortado.resize(cortado.size() - 1);
  struct Caso {
    const char* nombre;
    std::vector<uint8_t> datos;
    const char* log;
  };
  // The huge count is checked against the bytes that are left before anything is reserved or read.
  // A null message means that the case asks only for the failure, not for a log line.
  const Caso casos[] = {
      {"vacio", {}, nullptr},
      {"cabecera cortada", {1, 2, 0}, nullptr},
      {"cuenta enorme", Registro(1, 0xFFFFFFFFu, {"DATA\\ANIMS\\GRL\\PUNTO.GRL"}), "no caben"},
      {"ruta sin terminar", sinTerminar, "sin terminar"},
      {"ultima ruta cortada", cortado, "no caben"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    test_support::LogCapture log;
    GestorLibreriasAnim g;
    StreamBytes s;
    s.datos = c.datos;
    EXPECT_EQ(g.grabacarga(0, &s), 1);
    EXPECT_EQ(g.GetNumEntradas(), 0);
    if (c.log) {
      EXPECT_TRUE(log.contains(c.log)) << log.text;
    }
  }
}

}  // namespace

namespace {

// The saved game carries the library cache over to the module of the mission it loads.
TEST(GestorLibreriasAnim, TheSavedGameHandsTheCacheToTheNextMissionModule) {
  test_support::ScratchDir dir;
  // The fixture is stored as hexadecimal text, so it is turned back into bytes and written where
  // the cache looks for libraries.
  const std::vector<uint8_t> grl = prueba::LeeHex(std::string(VELTA_FIXTURE_DIR) + "/grl/punto.grl.hex");
  dir.write("DATA/ANIMS/GRL/PUNTO.GRL", std::string(grl.begin(), grl.end()));
  CGestorFicheros ficheros;
  ficheros.Init(dir.root().c_str());
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  StreamBytes vacia;  // no mission: an empty, initialised cache
  ASSERT_EQ(GrabaCargaLibreriasPartida(true, &vacia), 0);
  EXPECT_EQ(vacia.datos, (std::vector<uint8_t>{1, 0, 0, 0, 0}));

  // The module's start creates the global cache and its release ends it, so the save has to happen
  // between the two.
  Animador::IniciaModulo();
  ASSERT_NE(g_pGestorLibreriasAnim->GetLibreria("PUNTO.GRL"), nullptr);
  StreamBytes s;
  ASSERT_EQ(GrabaCargaLibreriasPartida(true, &s), 0);
  Animador::LiberaModulo();
  ASSERT_EQ(s.datos.size(), 5u + TAM_RUTA_LIBRERIA);

  StreamBytes entrada;
  // The stream is copied because reading moves its cursor, and the bytes in s are needed again for
  // the cut record.
  entrada.datos = s.datos;
  // No module is running at this point. The record is kept until the next IniciaModulo, which
  // fills the new cache from it.
  ASSERT_EQ(GrabaCargaLibreriasPartida(false, &entrada), 0);
  Animador::IniciaModulo();
  ASSERT_EQ(g_pGestorLibreriasAnim->GetNumEntradas(), 1);
  const GestorLibreriasAnim::TEntrada* e = g_pGestorLibreriasAnim->GetEntradas().Primero()->m_Elemento;
  EXPECT_STREQ(e->szRuta, "DATA\\ANIMS\\GRL\\PUNTO.GRL");
  EXPECT_NE(e->pLibreria, nullptr);  // loaded again from its path
  Animador::LiberaModulo();

  // A cut record fails and the next mission starts with an empty cache.
  test_support::LogCapture log;
  StreamBytes cortada;
  // The header is whole and still announces one entry, but its path is cut short.
  cortada.datos.assign(s.datos.begin(), s.datos.begin() + 100);
  EXPECT_NE(GrabaCargaLibreriasPartida(false, &cortada), 0);
  // Starting the module after the failed load shows that nothing from the cut record, nor from the
  // earlier good one, is left waiting.
  Animador::IniciaModulo();
  EXPECT_EQ(g_pGestorLibreriasAnim->GetNumEntradas(), 0);
  Animador::LiberaModulo();
}

}  // namespace

}  // namespace VELTA_UNICO
