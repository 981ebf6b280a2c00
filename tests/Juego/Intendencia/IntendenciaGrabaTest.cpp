// The mission logic's saved record: records written from the field table load and are written
// back byte for byte; a mission logic with every part filled saves, loads and saves to the same
// bytes and goes on where it was (subscriptions found again, no second first tick); the seed that
// tools/fixtures/make_registros.py writes loads; broken records are refused.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../Mundo/BytesRegistro.h"
#include "../Unidades/StreamMemoria.h"
#include "IntendenciaPrueba.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace intendencia_prueba;
using mundo_prueba::BichoFalso;

int32_t LeeRegistro(CIntendencia& i, const std::vector<uint8_t>& bytes) {
  StreamMemoria s;
  s.datos = bytes;
  return i.GrabaCarga(false, &s);
}

std::vector<uint8_t> GrabaRegistro(CIntendencia& i) {
  StreamMemoria s;
  EXPECT_EQ(i.GrabaCarga(true, &s), 0);
  return s.datos;
}

// The record with the state block, no subscriptions, an empty demo block, no reactions, an empty
// route bank, no interludes, one zone, and the parts after it as given (absent by default).
struct Registro {
  uint32_t nSuscripciones = 0, nInterludios = 0;
  std::vector<uint8_t> partes = Bytes{}.u32(0).u32(0).u32(0).u32(0).u32(0).d;
  std::vector<uint8_t> Bytes_() const {
    Bytes b;
    b.u8(1).nombre("", 32).u8(1);
    b.u8(1).u32(nSuscripciones);
    b.u8(1).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u32(0).u32(0).u32(0);
    b.u32(0).u32(0).u32(0);
    b.u8(1).u32(0);
    b.u32(nInterludios);
    b.u32(1).u8(1).u8(0).u8(0).u8(0).u32(1).u32(1);
    b.nombre("INTERIOR", 32).u32(1).u32(1).u32(1).u32(1).u32(0).u32(0);
    return b.add(partes).d;
  }
};

// An end-of-mission part with the given counts (no units).
std::vector<uint8_t> Final(int32_t nAbortados, int32_t nAcumulados, int32_t iFila) {
  Bytes b;
  b.u32(1).u8(1).u8(0).u8(1).u8(1).u8(1).u8(0).u8(0).u8(0);
  b.i32(3).i32(10).i32(-1).i32(iFila).u32(0);
  b.i32(0).i32(0).i32(0).i32(nAcumulados).i32(12).i32(-1);
  for (int k = 0; k < 20; ++k) b.i32(k < 10 ? -1 : 0);
  b.i32(nAbortados).u32(0);
  for (int k = 0; k < 15; ++k) b.u8(k == 2 ? 1 : 0);
  b.u32(0).u32(0).u32(1);
  for (int k = 0; k < 12; ++k) b.i32(k < nAcumulados ? 3 : 0);
  for (int k = 0; k < 12; ++k) b.i32(k).u32(0x49543030).i32(0).i32(1).i32(0).u8(0).u8(0).u8(0).u8(0);
  return b.nombre("", 40).d;
}

struct IntendenciaGraba : MundoIntendencia {};

const char* kCompleta =
    "[ .ZONAS ( [ .NOMBRE INTERIOR .LISTA_MAPZON ( [ .ESC CASA .ZON DENTRO ] ) ] )"
    " .FLAGS ( EN_CASA HECHO FALLO )"
    " .REGLAS ( [ .NOMBRE Z .TIPOANDOR OR .CONDICIONES ( ( CondBichoEnZona [ .BICHO COMANDO .ZONA INTERIOR ] ) ( "
    "CondBichoMuerto [ .BICHO HANS ] ) ( CondEvento [ .EVENTO HUTE ] ) ( CondFlagIntendencia [ .NOMBREFLAG FALLO ] ) ( "
    "CondZonaConSoldados [ .ZONA INTERIOR .BANDO ALEMANES ] ) ( CondBichoEnBicho [ .BICHO COMANDO .BICHO_GRANDE NADIE "
    "] ) ) .OPERACIONES ( ( OperCambiaFlagIntendencia [ .NOMBREFLAG EN_CASA ] ) ( OperLanzaEvento [ .EVENTO ENTR ] ) ) "
    ".OPERACIONES_CUANDO_NO_SE_CUMPLE ( ( OperMataBicho [ .BICHO HANS ] ) ) ] )"
    " .MODODEMO [ .HAYMODODEMO 1 .TIEMPODEMO 50 .EVENTOALINICIO DEMO ]"
    " .FINMISION [ .ZONA_HUIDA INTERIOR .OBJETIVOS ( HANS ) .BICHOSVIP ( [ .BICHO COMANDO .TIENEQUEHUIR 1 ] ) "
    ".OBJETIVOS_ESPECIALES [ .FLAGS_ABORTADOS ( FALLO AB01 ) .FLAG_CONSEGUIDO HECHO ] ]"
    " .REACTS ( [ .ESC CASA .ZONA DENTRO .EVENTO TIRO .REPETIBLE 1 ] )"
    " .INFOJUG [ .INFOS ( [ .TIPO OBJETIVO .NOMBRE OBJ .FLITXT OB01 .VISINI 1 ] [ .TIPO PISTA .NOMBRE PISTA .FLITXT "
    "PI01 ] ) .SECUENCIAS ( [ .NOMBRE S .EVENTO ENTR .ACCIONES ( ( VISUALIZAR PISTA ) ) ] ) ]"
    " .BANCORUTAS [ .RUTAS ( [ .NOMBRE NORTE .TIPO LOOP .ESCALAS ( ( IR_A_PUNTO [ .XYZ ( 5 0 0 ) .MODO ANDANDO ] ) ) ] ) ]"
    " .SCORE ( [ .DIFICULTAD NORMAL .DANO_RECIBIDO ( 100 0 ) .BAJAS ( 0 4 ) .BAJAS_SIN_DISPARO ( 0 4 ) .VECES_VISTO ( 10 "
    "0 ) .TIEMPO_EMPLEADO ( [ .HORAS 0 .MINUTOS 30 .SEGUNDOS 0 ] [ .HORAS 0 .MINUTOS 10 .SEGUNDOS 0 ] ) ] )"
    " .EVENTOS_INTERLUDIO ( [ .EVENTO ENTR .ESCENARIO CASA .FICHERO_INTERLUDIO UNO.INT .POS_VENTANA ( 1 2 ) .POS_CAMARA "
    "( 3 4 5 ) .ANGULO_CAMARA 45 .ZOOM 1.5 ] ) ]";

}  // namespace

TEST_F(IntendenciaGraba, RecordsFromTheFieldTableRoundTrip) {
  for (const Registro& r : {Registro{}}) {
    CIntendencia i;
    ASSERT_EQ(LeeRegistro(i, r.Bytes_()), 0);
    EXPECT_TRUE(i.EstaInicializada());
    EXPECT_TRUE(i.m_bPrimerTickHecho);
    ASSERT_EQ(i.GetZonas()->m_nFilas, 1u);
    EXPECT_STREQ(i.GetZonas()->GetFila(0)->m_szNombre, "INTERIOR");
    EXPECT_EQ(i.GetScore(), nullptr);
    EXPECT_EQ(GrabaRegistro(i), r.Bytes_());
  }
}

// Every part filled, some ticks run: save, load into a fresh mission logic, save again.
TEST_F(IntendenciaGraba, AFullMissionLogicRoundTripsAndGoesOnWhereItWas) {
  BichoFalso* comando = Bicho("COMANDO", 20, 20);
  Bicho("HANS", 30, 30, ALEMAN);
  BichoFalso* oyente = Bicho("OYENTE", 1, 1);
  test_support::LogCapture log;
  CIntendencia& i = Lee(kCompleta);
  ASSERT_EQ(i.SuscribeAEvento(0x48555445, oyente), 0);
  Ticks(i, 3);
  Mueve(comando, 100, 100);
  Ticks(i, 2);
  EXPECT_TRUE(log.contains("ERR: BICHO GRANDE NO ENCONTRADO EN UNA CONDICION DE INTENDENCIA DE BICHO EN BICHO\n"));
  const std::vector<uint8_t> bytes = GrabaRegistro(i);
  auto* j = new CIntendencia;
  ASSERT_EQ(LeeRegistro(*j, bytes), 0);
  delete m.mundo.m_pIntendencia;
  m.mundo.m_pIntendencia = j;
  EXPECT_EQ(GrabaRegistro(*j), bytes);
  log.text.clear();
  j->PostCarga();
  EXPECT_TRUE(log.contains("ERR: BICHO GRANDE NO ENCONTRADO EN UNA CONDICION DE BICHO EN BICHO DE INTENDENCIA\n"));
  j->Run();
  EXPECT_FALSE(log.contains("DE INTENDENCIA DE BICHO EN BICHO")) << "no second first tick";
  // The parts came back.
  EXPECT_TRUE(j->GetFlags()->GetValor(0));
  EXPECT_TRUE(j->GetInfoJug()->m_Infos[1].bVisible);
  EXPECT_EQ(j->GetInfoJug()->m_Infos[0].sTexto, "Entrar en la casa");
  EXPECT_EQ(j->GetScore()->m_iTicks, 6);
  EXPECT_NE(j->BuscaRuta("NORTE"), nullptr);
  ASSERT_EQ(j->m_EventosInterludio.size(), 1u);
  EXPECT_STREQ(j->m_EventosInterludio[0].szFichero, "UNO.INT");
  EXPECT_EQ(j->m_EventosInterludio[0].afPosCamara[2], 5.0f);
  EXPECT_EQ(j->GetFinalMision()->m_Vips[0].pBicho, comando);
  // The subscription was found again by token.
  oyente->mensajes.clear();
  j->LanzaEvento(0x48555445);
  EXPECT_EQ(oyente->mensajes.size(), 1u);
}

TEST_F(IntendenciaGraba, TheSeedOfTheFixtureWriterLoads) {
  std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_intendencia/completa.bin",
                   std::ios::binary);
  ASSERT_TRUE(in);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  CIntendencia i;
  ASSERT_EQ(LeeRegistro(i, bytes), 0);
  EXPECT_EQ(GrabaRegistro(i), bytes);
  EXPECT_EQ(i.GetSuscripciones().size(), 1u);
  EXPECT_EQ(i.GetFlags()->GetCantFlags(), 2);
  ASSERT_EQ(i.GetReglas()->m_Reglas.size(), 1u);
  EXPECT_EQ(i.GetReglas()->m_Reglas[0]->m_Condiciones.size(), 1u);
  EXPECT_EQ(i.GetInfoJug()->m_Infos.size(), 1u);
  EXPECT_EQ(i.GetFinalMision()->m_Vips.size(), 1u);
  EXPECT_EQ(i.GetScore()->m_iTicks, 250);
}

// The fixture writer's variant seeds: the sound ones load and are written back byte for byte;
// a cut record, a current wave past the table and a tank count past the bytes are refused.
TEST_F(IntendenciaGraba, TheVariantSeedsOfTheFixtureWriterLoadOrAreRefused) {
  struct Caso {
    const char* szSemilla;
    int32_t iEsperado;
  };
  const Caso casos[] = {{"variante", 0},           {"variante_simple", 0},         {"variante_is", 0},
                        {"variante_hl", 0},        {"variante_dv", 0},             {"variante_hl_cortada", 1},
                        {"variante_dv_oleada_fuera", 1}, {"variante_dv_tanques_enormes", 1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szSemilla);
    std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_intendencia/" + c.szSemilla + ".bin",
                     std::ios::binary);
    ASSERT_TRUE(in);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    test_support::LogCapture log;
    CIntendencia i;
    ASSERT_EQ(LeeRegistro(i, bytes), c.iEsperado) << log.text;
    if (c.iEsperado != 0) {
      EXPECT_TRUE(log.contains("variante de mision")) << log.text;
      continue;
    }
    EXPECT_NE(i.GetLocal(), nullptr);
    EXPECT_EQ(GrabaRegistro(i), bytes);
  }
}

TEST_F(IntendenciaGraba, BrokenRecordsAreRefused) {
  struct Caso {
    const char* nombre;
    std::vector<uint8_t> bytes;
    const char* parte;
  };
  auto con = [](auto cambio) {
    Registro r;
    cambio(r);
    return r.Bytes_();
  };
  auto partes = [](const std::vector<uint8_t>& final) {
    return Bytes{}.u32(0).u32(0).u32(0).add(final).u32(0).d;
  };
  const std::vector<Caso> casos = {
      {"subscriptions past the bytes left", con([](Registro& r) { r.nSuscripciones = 0x1000000; }),
       "registros de eventos"},
      {"interludes past the bytes left", con([](Registro& r) { r.nInterludios = 3; }), "eventos de interludio"},
      {"11 aborted pairs", con([&](Registro& r) { r.partes = partes(Final(11, 0, 0)); }), "parejas"},
      {"13 accumulated messages", con([&](Registro& r) { r.partes = partes(Final(0, 13, 0)); }), "acumulados"},
      {"message row 12", con([&](Registro& r) { r.partes = partes(Final(0, 0, 12)); }), "fila 12"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    test_support::LogCapture log;
    CIntendencia i;
    EXPECT_EQ(LeeRegistro(i, c.bytes), 1);
    EXPECT_FALSE(i.EstaInicializada());
    EXPECT_EQ(i.GetZonas(), nullptr);
    EXPECT_TRUE(log.contains("intendencia")) << log.text;
    EXPECT_TRUE(log.contains(c.parte)) << log.text;
  }
  // The end of mission of the table is sound with sound counts; any cut of it is refused.
  const std::vector<uint8_t> bien = con([&](Registro& r) { r.partes = partes(Final(10, 12, 11)); });
  CIntendencia i;
  ASSERT_EQ(LeeRegistro(i, bien), 0);
  EXPECT_EQ(GrabaRegistro(i), bien);
  for (size_t n = 0; n < bien.size(); ++n) {
    std::vector<uint8_t> b = bien;
    b.resize(n);
    CIntendencia j;
    EXPECT_EQ(LeeRegistro(j, b), 1) << n;
  }
}

// A rule's element slots may be empty (a name of length 0, four bytes): as many of them as the
// record holds load, and their save loads again to the same bytes. A count past the bytes left is
// refused at the rules.
TEST_F(IntendenciaGraba, EmptyRuleSlotsLoadAndLoadBackFromTheirSave) {
  auto conReglas = [](int32_t nCond) {
    Bytes b;
    b.u32(0).u32(1);                                 // no score; the rules
    b.u8(1).u8(0).u8(0).u8(0).i32(1).u32(1);         // the list: one rule
    b.u8(1).u8(0).u8(1).u8(0).i32(CRegla::AND);      // the rule's 60 bytes
    b.i32(nCond).i32(0).i32(0).i32(0).i32(0).nombre("R", 32);
    b.u32(1);                                        // conditions, every slot empty
    for (int32_t k = 0; k < nCond && k < 64; ++k) b.u32(0);
    b.u32(0).u32(0);                                 // no operations, no else-operations
    b.u32(0).u32(0).u32(0);                          // no flags, end of mission, player information
    Registro r;
    r.partes = b.d;
    return r.Bytes_();
  };
  for (const int32_t nCond : {1, 20, 21, 64}) {
    SCOPED_TRACE(nCond);
    const std::vector<uint8_t> bytes = conReglas(nCond);
    CIntendencia i;
    ASSERT_EQ(LeeRegistro(i, bytes), 0);
    ASSERT_EQ(i.GetReglas()->m_Reglas.size(), 1u);
    EXPECT_EQ(i.GetReglas()->m_Reglas[0]->m_Condiciones.size(), size_t(nCond));
    EXPECT_EQ(GrabaRegistro(i), bytes);
  }
  test_support::LogCapture log;
  CIntendencia i;
  EXPECT_EQ(LeeRegistro(i, conReglas(0x1000000)), 1);
  EXPECT_TRUE(log.contains("ERR: Seccion MUND: intendencia: 16777216 elementos de regla no caben en el registro\n"))
      << log.text;
  EXPECT_TRUE(log.contains("ERR: Seccion MUND: falla intendencia: reglas\n")) << log.text;
}

}  // namespace VELTA_UNICO
