#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"
#include "Juego/Animacion/ErroresAnimacion.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/GestorFicherosAni.h"
#include "Support/CapturaLog.h"
#include "Juego/Animacion/EntornoAni.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

using test_ani::EntornoAni;

// Five entries: two good ones, then an unknown global name, a repeat of QUIETO and a sequence the
// model lacks. Upper and lower case are mixed on purpose of the checks below: "fin" has to find
// the mark FIN, and "andar" the sequence ANDAR.
const char* kSecuencias =
    "[ .SEC QUIETO .USAR Parado .CICLICA 1 .BLOOD 1 .BLOOD_WATER 1 .ASPECTO Nieve .ANGGEN 90"
    "  .MARCAS_TIEMPO ( [ .NOMBRE PASO .POS 4 ] [ .NOMBRE FIN .POS 18 ] )"
    "  .SONIDOS ( [ .FLI RESP .MARCA fin .LOGICO 1 .VOL 0.5 ] )"
    "  .ENCIENDE ( Cabeza BrazoD ) .POSRELGEN ( 90 10 0 )"
    "  .TRANSICIONES [ .TICKSATODAS 4 .APARTICULARES ( [ .SEC ANDAR .TICKS 6 .SINCRONIZADA 1 ] ) ]"
    "  .FRAMES_REPRESENTATIVOS [ .FRAME_INICIAL 5 .FRAME_FINAL 12 ] ]"
    "[ .SEC andar .USAR ANDAR .EMPIEZA fin .ENCADENACON Parado .POSRELGEN_XYZ ( 0 10 0 )"
    "  .MARCAS_TIEMPO_PASOS ( [ .POS 1 ] [ .POS 3 ] [ .POS 5 ] [ .POS 7 ] [ .POS 9 ] [ .POS 11 ] )"
    "  .VOLUMEN_MARCAS_TIEMPO_PASOS 0.25 .MARCAS_TIEMPO_PASOS_MODO_CORRIENDO 1"
    "  .TEXTURAS ( ( Piel Uniforme ) ( Piel NoEsMaterial ) ) .ORG ( 1 2 3 )"
    "  .PORTICK ( [ .TICK 3 .ENCIENDE ( Cabeza ) .APAGA ( BrazoI NoEsNodo ) ] ) ]"
    "[ .SEC NO_ES_SECUENCIA .USAR Parado ]"
    "[ .SEC QUIETO .USAR Andar ]"
    "[ .SEC CORRER .USAR NoEstaEnElAbi .EMPIEZA 2.5 ]";

TEST(FicheroAni, LeeLaRepresentacionYLasSecuencias) {
  EntornoAni e;
  test_support::LogCapture log;
  // Each tag also has a failing partner: NoEsNodo is no node of the model, "otra" is no joint
  // flag, and the second joint has no .FLAGS. The load has to go on past all three.
  FicheroAni* a = e.Carga(".NODOCABEZA Cabeza .NODOPECHO NoEsNodo .MAT_CADENA_IZ piel .JOINTFLAGS ( [ .JOINT BrazoI "
                          ".FLAGS ( autoorientable otra ) ] [ .JOINT BrazoD ] )",
                          kSecuencias);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->m_bInicializado && a->m_b3D);
  EXPECT_EQ(a->m_sFiltro, "NINGUNO");
  // The text names no default nodes, so the mask keeps all 64 bits set.
  EXPECT_EQ(a->m_uNodosPorDefecto, ~uint64_t{0});
  EXPECT_EQ(a->m_iNodoCabeza, 2);
  EXPECT_EQ(a->m_iNodoPecho, -1);
  EXPECT_EQ(a->m_iMaterialCadenaIz, 1);
  EXPECT_EQ(a->m_iMaterialCadenaDer, -1);
  ASSERT_EQ(a->m_iNumJointFlags, 2);
  EXPECT_EQ(a->m_pJointFlags[0].iNodo, 5);
  // The unknown word "otra" adds no bit and does not spoil the known one beside it.
  EXPECT_EQ(a->m_pJointFlags[0].uFlags, TJointFlags::AUTOORIENTABLE);
  EXPECT_EQ(a->m_pJointFlags[1].uFlags, 0u);
  // NODOPECHO and the PORTICK node name the same missing node of one file: one problem.
  EXPECT_EQ(log.count("Nodo no encontrado"), 1u);

  const TSecuenciaAni* q = a->GetSecuencia(SEC_QUIETO, true);
  ASSERT_NE(q, nullptr);
  // The whole word is compared, so the blood tags, the sounds and the transitions must not leave a
  // bit of their own here.
  EXPECT_EQ(q->m_uFlags, uint32_t(SECANI_CICLICA));
  EXPECT_EQ(q->m_iSangre, 1);
  EXPECT_EQ(q->m_iAspecto, 3);
  // Angles are 32-bit fractions of a turn: 90 / 360 of 2^32 is 2^30.
  EXPECT_EQ(q->m_aAnguloGiro, 1 << 30);
  EXPECT_EQ(q->m_iFrames, 20);
  EXPECT_EQ(a->GetNumFrames(SEC_QUIETO), 20);
  // The named nodes become bits by their index in the model: Cabeza is node 2 and BrazoD node 6.
  EXPECT_EQ(q->m_uNodosVisibles, (uint64_t{1} << 2) | (uint64_t{1} << 6));
  EXPECT_EQ(q->m_aAnguloDesplazamiento, 1 << 30);
  EXPECT_EQ(q->m_fDistanciaDesplazamiento, 10.0f);
  ASSERT_EQ(q->m_aSonidos.size(), 1u);
  EXPECT_EQ(q->m_aSonidos[0].uFli, 0x52455350u);  // "RESP"
  // The sound asks for the mark "fin", which stands at position 18; the mark is resolved to its
  // frame while loading.
  EXPECT_EQ(q->m_aSonidos[0].iFrame, 18);
  EXPECT_EQ(q->m_aSonidos[0].fVolumen, 0.5f);
  EXPECT_TRUE(q->m_bHayTransiciones);
  EXPECT_EQ(q->m_Transiciones.iTicksATodas, 4);
  // .TICKSDETODAS is not in the text. Its absence reads as -1, which stays distinct from a
  // transition of 0 ticks.
  EXPECT_EQ(q->m_Transiciones.iTicksDeTodas, -1);
  ASSERT_EQ(q->m_Transiciones.aParticulares.size(), 1u);
  EXPECT_EQ(q->m_Transiciones.aParticulares[0].iSecuencia, SEC_ANDAR);
  EXPECT_EQ(q->m_Transiciones.aParticulares[0].bSincronizada, 1);
  // Both start at -1, so a call that returns true without writing them fails the next two checks.
  int32_t i0 = -1, i1 = -1;
  EXPECT_TRUE(q->GetFramesRepresentativos(i0, i1));
  EXPECT_EQ(i0, 5);
  EXPECT_EQ(i1, 12);

  const TSecuenciaAni* n = a->GetSecuencia(SEC_ANDAR, false);
  ASSERT_NE(n, nullptr);
  // As a start, "fin" is the end of the model's sequence: 16, the number of frames of "Andar".
  // ANDAR has no time marks that the word could refer to.
  EXPECT_EQ(n->m_fFrameInicial, 16.0f);
  // The index is that of the model's own sequence "Parado", not a global SEC_ identifier.
  EXPECT_EQ(n->m_iSecuenciaEncadenada, 0);
  // The angle is computed from x = 0, y = 10 here, not read as in .POSRELGEN, and comes out 30
  // units of 2^-32 turn below the exact quarter. The comparison is exact, so another way of
  // computing it would show.
  EXPECT_EQ(n->m_aAnguloDesplazamiento, (1 << 30) - 30);
  EXPECT_EQ(n->m_uFlags, uint32_t(SECANI_ORG));
  EXPECT_EQ(n->m_vOrigen.z, 3.0f);
  ASSERT_EQ(n->m_aPasos.size(), 6u);
  // The foot is not in the text; it is the step's place in the list modulo 4, so the fifth step
  // starts again at foot 0.
  const int32_t pies[] = {0, 1, 2, 3, 0, 1};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(n->m_aPasos[i].iPie, pies[i]);
  EXPECT_EQ(n->m_aPasos[0].fVolumen, 0.25f);
  EXPECT_EQ(n->m_aPasos[0].bCorriendo, 1);
  // A pair with an unknown material keeps its place in the list but becomes -1 on both sides, even
  // though Piel alone would have been found.
  ASSERT_EQ(n->m_aCambiosTextura.size(), 2u);
  EXPECT_EQ(n->m_aCambiosTextura[0].iDe, 1);
  EXPECT_EQ(n->m_aCambiosTextura[0].iA, 0);
  EXPECT_EQ(n->m_aCambiosTextura[1].iDe, -1);
  EXPECT_EQ(n->m_aCambiosTextura[1].iA, -1);
  ASSERT_EQ(n->m_aEventosNodos.size(), 1u);
  EXPECT_EQ(n->m_aEventosNodos[0].iTick, 3);
  EXPECT_EQ(n->m_aEventosNodos[0].uEnciende, uint64_t{1} << 2);
  // BrazoI gives bit 5; the missing node listed beside it adds nothing.
  EXPECT_EQ(n->m_aEventosNodos[0].uApaga, uint64_t{1} << 5);

  // An unknown name and a repeated one are skipped (the first QUIETO stays); an .ABI sequence
  // that is not there leaves 1 frame.
  EXPECT_EQ(log.count("Sec Global Desconocida"), 1u);
  // The single entry NO_ES_SECUENCIA accounts for this text and for the one checked just before.
  EXPECT_EQ(log.count(".SEC Desconocida"), 1u);
  EXPECT_EQ(log.count(".SEC Repetida"), 1u);
  EXPECT_EQ(log.count("Sec.No encontrada ABI"), 1u);
  // A sequence whose model counterpart is missing is kept, unlike an unknown or repeated one, and
  // still holds its other fields, such as the start at 2.5.
  const TSecuenciaAni* c = a->GetSecuencia(SEC_CORRER, false);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->m_iSecuenciaAbi, -1);
  EXPECT_EQ(c->m_fFrameInicial, 2.5f);
  EXPECT_EQ(a->GetNumFrames(SEC_CORRER), 1);
  EXPECT_EQ(a->GetPrimeraSecuencia(), SEC_QUIETO);
}

// Every field of a sequence, floats by their bits.
std::string Describe(const TSecuenciaAni* s) {
  // A sequence absent from both definitions gives "-" twice and compares equal, so a caller also
  // has to count the sequences that were really there.
  if (!s) return "-";
  std::string d;
  auto f = [&d](double v) {
    char b[40];
    // Hexadecimal notation writes the exact binary value, so two floats that differ in the last
    // bit give different text, where a rounded decimal could hide it. It also tells 0 from -0.
    std::snprintf(b, sizeof b, "%a ", v);
    d += b;
  };
  auto i = [&d](int64_t v) { d += std::to_string(v) + ' '; };
  // A field left out of these lines is not compared by the binary test, so a new member of
  // TSecuenciaAni has to be added here too.
  i(s->m_uFlags), i(s->m_iFrames), f(s->m_vOrigen.x), f(s->m_vOrigen.y), f(s->m_vOrigen.z), i(s->m_iRadioSoplete);
  i(s->m_iSangre), i(s->m_iSecuenciaAbi), i(s->m_iSecuenciaEncadenada), i(s->m_aAnguloDesplazamiento);
  f(s->m_fDistanciaDesplazamiento), f(s->m_fAlturaDesplazamiento), i(s->m_aAnguloGiro);
  i(int64_t(s->m_uNodosVisibles)), i(s->m_iGeometria), f(s->m_fPasoAvance), f(s->m_fFrameInicial), i(s->m_iAspecto);
  i(s->m_iFrameRepresentativoInicial), i(s->m_iFrameRepresentativoFinal);
  // The comma keeps both appends inside the loop without braces; a semicolon in its place would
  // put the second one outside. The leading letter marks which list an entry belongs to, so equal
  // numbers in two different lists do not look alike.
  for (const TMarcaTiempo& m : s->m_aMarcas) d += std::string("M ") + m.szNombre + ' ', i(m.iFrame);
  for (const TPasoSecuencia& p : s->m_aPasos) d += "P ", i(p.iFrame), i(p.iPie), f(p.fVolumen), i(p.bCorriendo);
  for (const TSonidoSecuencia& o : s->m_aSonidos) d += "S ", i(o.uFli), i(o.iFrame), i(o.bLogico), f(o.fVolumen);
  for (const TEventoNodos& e : s->m_aEventosNodos) d += "E ", i(int64_t(e.uEnciende)), i(int64_t(e.uApaga)), i(e.iTick);
  for (const TCambioTextura& c : s->m_aCambiosTextura) d += "T ", i(c.iDe), i(c.iA);
  for (const TAnclaje& a : s->m_aAnclajes) d += "A ", f(a.a), f(a.b), i(a.bCambio), f(a.fAvance);
  i(s->m_bHayTransiciones), i(s->m_Transiciones.iTicksATodas), i(s->m_Transiciones.iTicksDeTodas);
  i(s->m_Transiciones.bDeNinguno);
  for (const TTransicionParticular& t : s->m_Transiciones.aParticulares)
    d += "R ", i(t.iSecuencia), i(t.iTicks), i(t.bSincronizada);
  return d;
}

// The converter's binary form of a definition reads to the same sequences as its text.
TEST(FicheroAni, LaFormaBinariaLeeLasMismasSecuencias) {
  EntornoAni e;
  test_support::LogCapture log;
  std::string sAnclajes;
  for (int i = 0; i < 8; ++i) sAnclajes += "( 1 2 1 ) ( 3.5 4 0 ) ";  // one a frame of "Andar"
  // The extra sequence brings in tags that kSecuencias does not use, such as anchors, the
  // blowtorch radius and .DENINGUNO, so that their binary form is compared as well.
  e.Escribe("TEXTO.ANI", "", std::string(kSecuencias) +
                                 "[ .SEC ANDAR_HERIDO .USAR Andar .BLOOD_UNDERWATER 1 .PONERYOLVIDAR 1 .CHAPOTEO 1"
                                 "  .ANCLAJES [ .LISTAANCLAJES ( " + sAnclajes + ") ] .RADIOSOPLETE 4"
                                 "  .TRANSICIONES [ .TICKSDETODAS 2 .DENINGUNO 1 ] .PASOAVANCEPORVALOR 0.5 ]");
  const std::string tool = VELTA_TOOL;
  ASSERT_EQ(std::system((tool + " msb binary " + (e.dir / "DATA/ANIMS/TEXTO.ANI").string() + " " +
                         (e.dir / "DATA/ANIMS/BINARIO.ANI").string())
                            .c_str()),
            0);
  // Without this check a converter that merely copied the text would pass, as both loads would
  // then read the same thing.
  ASSERT_EQ(e.dir.read("DATA/ANIMS/BINARIO.ANI").substr(0, 4), "BSMB");
  FicheroAni* t = e.gestor.GetAni("TEXTO.ANI");
  FicheroAni* b = e.gestor.GetAni("BINARIO.ANI");
  ASSERT_NE(t, nullptr);
  ASSERT_NE(b, nullptr);
  // Guards against two empty results comparing equal: QUIETO, ANDAR, CORRER and ANDAR_HERIDO have
  // to be present.
  int32_t nLeidas = 0;
  for (int32_t id = 0; id < NUM_SECUENCIAS_GLOBALES; ++id) {
    EXPECT_EQ(Describe(t->GetSecuencia(id, false)), Describe(b->GetSecuencia(id, false))) << id;
    nLeidas += t->GetSecuencia(id, false) != nullptr;
  }
  EXPECT_EQ(nLeidas, 4);
  ASSERT_NE(b->GetSecuencia(SEC_ANDAR_HERIDO, false), nullptr);
  EXPECT_EQ(b->GetSecuencia(SEC_ANDAR_HERIDO, false)->m_aAnclajes.size(), 16u);
}

TEST(FicheroAni, Consultas) {
  EntornoAni e;
  FicheroAni* a = e.Carga("", kSecuencias);
  ASSERT_NE(a, nullptr);
  // Declared after the load, so the warnings about the bad entries of kSecuencias are not in the
  // text that must be empty below.
  test_support::LogCapture log;
  // An identifier outside the table is refused without a line, even with the second argument true.
  // That argument asks for a warning about a valid identifier this definition does not have.
  EXPECT_EQ(a->GetSecuencia(-1, true), nullptr);
  EXPECT_EQ(a->GetSecuencia(614, true), nullptr);
  EXPECT_TRUE(log.text.empty());
  EXPECT_EQ(a->GetSecuencia(SEC_BASE, false), nullptr);
  EXPECT_TRUE(log.text.empty());
  EXPECT_EQ(a->GetSecuencia(SEC_BASE, true), nullptr);
  EXPECT_EQ(a->GetSecuencia(SEC_BASE, true), nullptr);
  // Two requests for the same missing sequence leave one line, so asking again every frame does
  // not flood the log.
  EXPECT_EQ(log.count("Sec Desconocida en ANI"), 1u);
  // The answer is 1 and not 0 for a missing sequence or a bad identifier, so a caller may divide
  // by it or take a remainder.
  EXPECT_EQ(a->GetNumFrames(SEC_BASE), 1);
  EXPECT_EQ(a->GetNumFrames(-1), 1);

  log.text.clear();
  // Without a name the first mark is taken. QUIETO has two, PASO at 4 and FIN at 18, so the
  // assumption is also logged.
  EXPECT_EQ(a->GetMarcaTiempo(SEC_QUIETO, nullptr), 4);
  EXPECT_TRUE(log.contains("suponiendo que solo hay una"));
  EXPECT_EQ(a->GetMarcaTiempo(SEC_QUIETO, "paso"), 4);
  EXPECT_EQ(a->GetMarcaTiempo(SEC_QUIETO, "OTRA"), -1);
  EXPECT_TRUE(log.contains("Marca: OTRA  Sec QUIETO"));
  // ANDAR has step marks, but those are a separate list: asked for a named mark, it counts as a
  // sequence without any.
  EXPECT_EQ(a->GetMarcaTiempo(SEC_ANDAR, "PASO"), -1);
  EXPECT_TRUE(log.contains("a una secuencia que no tiene"));

  EXPECT_EQ(a->GetNumNodos(), 7);
  EXPECT_EQ(a->GetNodo("cabeza", false), 2);
  EXPECT_EQ(a->GetIndiceSecuenciaAbi("andar"), 1);
  ASSERT_NE(a->GetSecuenciaAbi(1), nullptr);
  EXPECT_EQ(a->GetSecuenciaAbi(2), nullptr);
  EXPECT_EQ(a->GetNumGeometrias(), 1);
  EXPECT_EQ(a->GetGeometria("COMANDO"), 0);
  EXPECT_EQ(a->GetNumMateriales(), 3);
  EXPECT_EQ(a->GetMaterial("PANTALON"), 2);
  EXPECT_EQ(a->GetMaterial("Nada"), -1);
}

TEST(FicheroAni, AnclajesYAspectos) {
  EntornoAni e;
  std::string triples;
  for (int i = 0; i < 20; ++i)
    triples += "( " + std::to_string(2 * i) + " " + std::to_string(2 * i + 5) + " " + std::to_string(i % 2) + " ) ";
  // Three kinds of aspect: a geometry alone, a geometry with translations, and a name without
  // geometry. The translations hold a material given twice and one, X, that the model lacks.
  FicheroAni* a = e.Carga(
      ".ASPECTOS ( [ .NOMBRE Default .GEOMETRIA Comando ] [ .NOMBRE nieve .GEOMETRIA Comando .TRADUCCIONES ( ( Piel "
      "Pantalon ) ( Piel Uniforme ) ( X Piel ) ) ] [ .NOMBRE Buzo ] )",
      "[ .SEC QUIETO .USAR Parado .ANCLAJES [ .LISTAANCLAJES ( " + triples + ") ] ]");
  ASSERT_NE(a, nullptr);
  const TSecuenciaAni* q = a->GetSecuencia(SEC_QUIETO, false);
  ASSERT_EQ(q->m_aAnclajes.size(), 20u);
  // The advance is measured against the first number of the next triple. With a third number of 0
  // it starts from the triple's own first number, 0 - 2 = -2; with 1 it starts from its second, 7
  // - 4 = 3.
  EXPECT_EQ(q->m_aAnclajes[0].fAvance, 0.0f - 2.0f);
  EXPECT_EQ(q->m_aAnclajes[1].fAvance, 7.0f - 4.0f);
  EXPECT_EQ(q->m_aAnclajes[19].fAvance, 43.0f);  // the last one's next is 0
  const TAspectosAni* asp = a->m_pAspectos.get();
  ASSERT_NE(asp, nullptr);
  EXPECT_EQ(asp->iNumEntradas, 3);
  EXPECT_EQ(asp->aPrimeraEntrada[0], -1);
  EXPECT_EQ(asp->aPrimeraEntrada[3], 0);
  EXPECT_EQ(asp->aGeometria[3], 0);
  EXPECT_EQ(asp->aPrimeraEntrada[4], -1);  // no GEOMETRIA: skipped
  EXPECT_EQ(asp->pRemapeo[0], 0);
  // The remap is indexed by material and gives the material to use in its place; one without a
  // valid translation maps to itself.
  EXPECT_EQ(asp->pRemapeo[1], 0);  // the later pair wins
  EXPECT_EQ(asp->pRemapeo[2], 2);
}

TEST(FicheroAni, FicherosRotos) {
  // bCarga separates the two outcomes: faults in the list of representations or inside a sequence
  // refuse the whole definition, while a second representation, a missing filter or a missing
  // model are logged and the load still succeeds.
  struct Caso {
    const char* szNombre;
    std::string texto;
    bool bCarga;
    const char* szLinea;
  } casos[] = {
      {"sin representaciones", "[ .FACTOR_CORPULENCIA 2 ]", false, "ERR: No Encontrado Tag: REPRESENTACIONES"},
      {"lista vacia", "[ .REPRESENTACIONES ( ) ]", false, "Init_Representaciones->Init devolvio un RET_FAIL"},
      {"dos representaciones",
       "[ .REPRESENTACIONES ( [ .FIGRAF COMANDO.ABI .FILTRO NINGUNO .BAJO_DETALLE 0 ] [ .FIGRAF X ] ) ]", true,
       "tiene mas de una representacion"},
      {"sin filtro", "[ .REPRESENTACIONES ( [ .FIGRAF COMANDO.ABI .BAJO_DETALLE 0 ] ) ]", true,
       "No hay filtro definido"},
      {"abi que no existe",
       "[ .REPRESENTACIONES ( [ .FIGRAF NADA.ABI .FILTRO NINGUNO .BAJO_DETALLE 0 ] ) ]", true,
       "Imposible precargar NADA.ABI"},
      {"secuencia sin SEC",
       "[ .REPRESENTACIONES ( [ .FIGRAF COMANDO.ABI .FILTRO NINGUNO .BAJO_DETALLE 0 .LISTADELISTASDESECUENCIAS ( [ "
       ".SECUENCIAS ( [ .USAR Parado ] [ .SEC QUIETO ] ) ] ) ] ) ]",
       false, "No hay nombre en una secuencia"},
      {"anclajes de menos",
       "[ .REPRESENTACIONES ( [ .FIGRAF COMANDO.ABI .FILTRO NINGUNO .BAJO_DETALLE 0 .LISTADELISTASDESECUENCIAS ( [ "
       ".SECUENCIAS ( [ .SEC QUIETO .USAR Andar .ANCLAJES [ .LISTAANCLAJES ( ( 1 2 0 ) ) ] ] ) ] ) ] ) ]",
       false, "no hay los mismos que fotogramas"},
      {"transicion sin ticks",
       "[ .REPRESENTACIONES ( [ .FIGRAF COMANDO.ABI .FILTRO NINGUNO .BAJO_DETALLE 0 .LISTADELISTASDESECUENCIAS ( [ "
       ".SECUENCIAS ( [ .SEC QUIETO .TRANSICIONES [ .APARTICULARES ( [ .SEC ANDAR ] ) ] ] ) ] ) ] ) ]",
       false, "no hay numero de ticks"},
      {"sonido sin LOGICO",
       "[ .REPRESENTACIONES ( [ .FIGRAF COMANDO.ABI .FILTRO NINGUNO .BAJO_DETALLE 0 .LISTADELISTASDESECUENCIAS ( [ "
       ".SECUENCIAS ( [ .SEC QUIETO .MARCAS_TIEMPO ( [ .NOMBRE A .POS 1 ] ) .SONIDOS ( [ .FLI AB .MARCA A ] ) ] ) ] ) "
       "] ) ]",
       false, "no hay campo de LOGICO"},
      {"no es MSB", "[ .REPRESENTACIONES ( ", false, "ERR: Al leer el fichero de animacion. Ani: ROTO.ANI"},
  };
  for (const Caso& c : casos) {
    // A fresh manager for each case, since the cases share one file name and a definition already
    // held would be returned again.
    EntornoAni e;
    e.dir.write("DATA/ANIMS/ROTO.ANI", c.texto);
    test_support::LogCapture log;
    FicheroAni* a = e.gestor.GetAni("ROTO.ANI");
    EXPECT_EQ(a != nullptr, c.bCarga) << c.szNombre;
    EXPECT_TRUE(log.contains(c.szLinea)) << c.szNombre << "\n" << log.text;
  }
  EntornoAni e;
  test_support::LogCapture log;
  EXPECT_EQ(e.gestor.GetAni("NOHAY.ANI"), nullptr);
  // A file that is not there ends in the same line as a text that cannot be parsed.
  EXPECT_TRUE(log.contains("ERR: Al leer el fichero de animacion. Ani: NOHAY.ANI\n"));
}

TEST(FicheroAni, ElCacheCompartePorNombreSinCaso) {
  EntornoAni e;
  e.Escribe("UNO.ANI", "", "[ .SEC ANDAR .USAR Andar ]");
  FicheroAni* a = e.gestor.GetAni("UNO.ANI");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(e.gestor.GetAni("uno.ani"), a);
  EXPECT_EQ(e.gestor.GetFicheros().Num(), 1);
  // A definition handed out while the list is locked still lives until Libera.
  e.Escribe("DOS.ANI", "", "[ .SEC ANDAR .USAR Andar ]");
  CIteradorLista<FicheroAni*> it;
  // Starting an iteration locks the list, so the load that follows cannot add its definition to
  // it. Termina has to run to release the lock.
  it.Comienza(const_cast<CLista<FicheroAni*>&>(e.gestor.GetFicheros()));
  FicheroAni* b = e.gestor.GetAni("DOS.ANI");
  it.Termina();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetPrimeraSecuencia(), SEC_ANDAR);
  // The definition that found the list locked is counted apart from the list, which is how it
  // keeps an owner.
  EXPECT_EQ(e.gestor.GetNumDesbordados(), 1);
}

}  // namespace

}  // namespace VELTA_UNICO
