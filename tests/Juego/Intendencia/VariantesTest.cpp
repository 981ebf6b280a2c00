// The mission-specific variants in the CASA test world (its inside is the sector zone DENTRO, its
// grounds FUERA): the codes and their classes, VERSUS's end of a versus game, IS's boat pilot, HL's
// submarine activation and DV's escape and invasion waves, and each one's saved form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Scripts/ScriptsPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Base/DebugTraceList.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Intendencia/Int_Intendencia_DV.h"
#include "Juego/Intendencia/Int_Intendencia_HL.h"
#include "Juego/Intendencia/Int_IntendenciaLocal.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Support/CapturaLog.h"
#include "Utils/CampoGrabacarga.h"

namespace VELTA_UNICO {

namespace {

using namespace scripts_prueba;

// Units inside the house (DENTRO) and on its grounds (FUERA).
constexpr float kDentro[2] = {100, 100}, kFuera[2] = {20, 20};
const std::string kZonas =
    ".ZONAS ( [ .NOMBRE ZONA_HUIDA .LISTA_MAPZON ( [ .ESC CASA .ZON DENTRO ] ) ] [ .NOMBRE FUERA .LISTA_MAPZON ( [ .ESC "
    "CASA .ZON FUERA ] ) ] ) ";

// A unit that records the messages a variant sends it.
struct BichoVariante : BichoGrupo {
  std::vector<int32_t> recibidos;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje == MSG_DEJAS_DE_SER_CONTROLABLE || iMensaje == MSG_TE_LIBERO || iMensaje == MSG_VIGILA_PUNTO)
      recibidos.push_back(iMensaje);
    return BichoGrupo::RecibeMensaje(iMensaje, iParam);
  }
};

class Variantes : public MundoGrupos {
 protected:
  BichoVariante* Unidad(const char* szToken, const float* xy, int32_t iInfo = 0, TBando eBando = ALIADO) {
    auto* b = new BichoVariante;
    b->SetToken(szToken);
    b->m_eTipoInfoEspecial = iInfo;
    b->m_eBando = eBando;
    b->m_Pos.vPos = {xy[0], xy[1], 0};
    b->m_Pos.pSector = m.mundo.GetMapaSectores(0)->GetSector2D(xy[0], xy[1]);
    m.mundo.MeteBicho(b);
    m.mundo.AplicaListasDiferidas();
    return b;
  }
  void Mueve(IBicho* b, const float* xy) {
    b->m_Pos.vPos = {xy[0], xy[1], 0};
    b->m_Pos.pSector = m.mundo.GetMapaSectores(0)->GetSector2D(xy[0], xy[1]);
  }
  void Mata(CIntendencia& i, IBicho* b) {
    b->m_uFlagsBicho |= FL_BICHO_MUERTO;
    i.NotificaMuerteBicho(b);
  }
  static bool Flag(CIntendencia& i, const char* sz) { return i.GetFlags()->GetFlag(sz); }
  template <class T>
  static T& Local(CIntendencia& i) {
    auto* p = dynamic_cast<T*>(i.GetLocal());
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // The variant written, read into a mission logic of the same code, and written again.
  static std::vector<uint8_t> Graba(CIntendenciaLocal& l) {
    StreamMemoria s;
    EXPECT_EQ(l.grabacarga(true, &s), 0);
    return s.datos;
  }
  static void IdaYVuelta(CIntendencia& i) {
    const std::vector<uint8_t> datos = Graba(*i.GetLocal());
    std::unique_ptr<CIntendenciaLocal> otra = CreaIntendenciaLocal(i.m_szCodigoMision);
    ASSERT_NE(otra, nullptr);
    StreamMemoria s;
    s.datos = datos;
    {
      CIntendenciaActiva activa(&i);
      ASSERT_EQ(otra->grabacarga(false, &s), 0);
      otra->PostCarga();
    }
    EXPECT_EQ(s.DameRestantes(), 0u);
    EXPECT_EQ(Graba(*otra), datos);
  }
};

bool Preparado(CIntendencia& i, int32_t iId) {
  for (const TMensajeIntendencia& m : i.GetFinalMision()->m_aMensajes)
    if (m.iId == iId) return m.bPreparado != 0;
  return false;
}

// ---- Codes ----

TEST_F(Variantes, CodesMakeTheirClassesAndOthersLeaveTheMissionLogicInert) {
  struct Caso {
    const char* szCodigo;
    bool bHay;
  };
  for (const Caso& c : {Caso{"bu", true}, {"VERSUS", true}, {"versus", true}, {"vs", false}, {"SH", true}, {"HL", true},
                        {"dv", true}, {"is", true}, {"XX", false}}) {
    test_support::LogCapture log;
    CIntendencia& i = Lee(std::string("[ .LOCAL [ .MISION ") + c.szCodigo + " ] ]", c.bHay ? 0 : 1);
    EXPECT_EQ(i.GetLocal() != nullptr, c.bHay) << c.szCodigo;
    EXPECT_EQ(i.EstaInicializada(), c.bHay) << c.szCodigo;
  }
  CIntendencia& i = Lee("[ .LOCAL [ .MISION KW ] ]");
  EXPECT_EQ(i.GetLocal()->m_bInicializado, 1);
  test_support::LogCapture log;
  EXPECT_FALSE(i.GetLocal()->Reservado());
  EXPECT_TRUE(log.contains("ERR: esto no est\xE1 hecho (Int_FinalMision.h)\n"));
  IdaYVuelta(i);
  EXPECT_EQ(Graba(*i.GetLocal()), (std::vector<uint8_t>{1, 1}));
  CIntendenciaLocal base;
  EXPECT_EQ(Graba(base), std::vector<uint8_t>{0}) << "an uninitialised variant is its flag alone";
}

// ---- VERSUS ----

// The machine of the allies (side 0) shows page 10 whichever side has lost, the Germans' 11.
TEST_F(Variantes, VersusEndsWhenASideHasLostItsSoldiers) {
  static int32_t s_iBando = 0;
  test_support::ScopedValue<TServiciosUnidades> servicios{g_ServiciosUnidades, g_ServiciosUnidades};
  g_ServiciosUnidades.fnPartidaRed = [](int32_t& iBando, bool& bVersus) {
    iBando = s_iBando, bVersus = true;
    return true;
  };
  BichoVariante* de = Unidad("DE", kFuera, INFO_ESPECIAL_ALIADO_SCRIPT, ALEMAN);
  BichoVariante* al = Unidad("AL", kFuera, INFO_ESPECIAL_ALIADO_SCRIPT, ALIADO);
  for (int32_t iBando : {0, 1}) {
    for (bool bCaenAliados : {true, false}) {
      s_iBando = iBando;
      de->m_uFlagsBicho = al->m_uFlagsBicho = 0;
      CIntendencia& i = Lee("[ .LOCAL [ .MISION VERSUS ] ]");
      i.Run();
      auto& v = Local<CIntendenciaLocalVersus>(i);
      EXPECT_TRUE(v.m_Alemanes.Contiene(de));
      EXPECT_TRUE(v.m_Aliados.Contiene(al));
      EXPECT_FALSE(Preparado(i, 10) || Preparado(i, 11));
      IdaYVuelta(i);
      Mata(i, bCaenAliados ? static_cast<IBicho*>(al) : de);
      i.Run();
      EXPECT_EQ(Preparado(i, 10), iBando == 0) << iBando << bCaenAliados;
      EXPECT_EQ(Preparado(i, 11), iBando == 1) << iBando << bCaenAliados;
      DebugTraceList lista;
      lista.Init();
      i.DebugInfo(&lista);
      EXPECT_STREQ(lista.GetTitulo(lista.GetNumEntradas() - 1), "VERSUS GENERICA");
    }
  }
}

// ---- IS ----

TEST_F(Variantes, TheBoatPilotIsSentToPlacesReportedInHisZoneOnly) {
  BichoVariante* piloto = Unidad("PILOTO", kFuera);
  CIntendencia& i = Lee("[ " + kZonas + ".LOCAL [ .MISION IS .PILOTO_LANCHA PILOTO .ZONA_MANDAR_LANCHA ZONA_HUIDA ] ]");
  i.Run();
  for (const float* xy : {kFuera, kDentro}) {
    TDescriptorPos pos{{xy[0], xy[1], 0}, m.mundo.GetMapaSectores(0)->GetSector2D(xy[0], xy[1])};
    i.NotificaPosicionALocal(piloto, reinterpret_cast<intptr_t>(&pos));
  }
  EXPECT_EQ(piloto->recibidos, std::vector<int32_t>{MSG_VIGILA_PUNTO}) << "only the place in the zone";
  IdaYVuelta(i);
  test_support::LogCapture log;
  CIntendencia& j = Lee("[ .LOCAL [ .MISION IS .PILOTO_LANCHA PILOTO ] ]");
  EXPECT_TRUE(log.contains("ERR: falta el par\xE1metro ZONA_MANDAR_LANCHA en Intendencia local.\n")) << log.text;
  EXPECT_EQ(j.GetLocal()->m_bInicializado, 0);
  EXPECT_TRUE(j.EstaInicializada()) << "the container initialises all the same";
}

// ---- HL ----

class VarianteHL : public Variantes {
 protected:
  VarianteHL() {
    for (int k = 0; k < 3; ++k) chusma.push_back(Unidad(("C" + std::to_string(k)).c_str(), kFuera, INFO_ESPECIAL_ALIADO_SCRIPT));
    oficial = Unidad("OFICIAL", kFuera, INFO_ESPECIAL_ALIADO_SCRIPT);
    comando = Unidad("COMANDO", kFuera);
    Grupos(
        "[ .LISTA_GRUPOS ( [ .NOMBRE ACTIVAR_SUBMARINO .MIEMBROS ( OFICIAL C0 C1 C2 ) .SCRIPT_DE_GRUPO [ .ORDENES ( ! "
        "ESPERAR_INFINITO ) ] ] ) ]");
  }
  CIntendencia& LeeHL(const std::string& depuracion = "", int32_t iPuedenMorir = 3, int32_t iTiempo = 4) {
    return Lee("[ " + kZonas +
               ".FLAGS ( FL_OBES_CONSEGUIDOS FL_OFICIAL_MUERTO FL_CHUSMA_MUERTOS FL_CHUSMA_EN_ZONA_HUIDA "
               "FL_OFICIALES_EN_ZONA_HUIDA FL_VIPS_EN_ZONA_HUIDA ) .LOCAL [ .MISION HL .OFICIALES ( OFICIAL ) .CHUSMA ( C0 C1 "
               "C2 ) .CANT_CHUSMA_PUEDEN_MORIR " +
               std::to_string(iPuedenMorir) + " .TIEMPO_TARDA_ACTIVAR_SUBMARINO " + std::to_string(iTiempo) +
               " .CANT_CHUSMA_CON_SCRIPT_ACTIVAR_SUBMARINO 2 " + depuracion + " ] ]");
  }
  std::vector<BichoVariante*> chusma;
  BichoVariante* oficial = nullptr;
  BichoVariante* comando = nullptr;
};

// Everybody in the escape zone starts the activation: two of the crowd and the officer leave the
// player's control, ACSU then INVA are raised, and the objectives are achieved the activation's
// ticks later.
TEST_F(VarianteHL, EverybodyInTheZoneStartsTheActivationAndItsTimeEndsIt) {
  CIntendencia& i = LeeHL();
  ASSERT_EQ(i.GetLocal()->m_bInicializado, 1);
  i.Run();
  EXPECT_FALSE(Flag(i, "FL_CHUSMA_EN_ZONA_HUIDA"));
  for (BichoVariante* b : {chusma[0], chusma[1], chusma[2], oficial, comando}) Mueve(b, kDentro);
  test_support::LogCapture log;
  i.Run();
  EXPECT_TRUE(Flag(i, "FL_CHUSMA_EN_ZONA_HUIDA") && Flag(i, "FL_OFICIALES_EN_ZONA_HUIDA") && Flag(i, "FL_VIPS_EN_ZONA_HUIDA"));
  const size_t iAcsu = log.text.find("evento ACSU"), iInva = log.text.find("evento INVA");
  ASSERT_NE(iAcsu, std::string::npos) << log.text;
  EXPECT_LT(iAcsu, iInva);
  EXPECT_EQ(chusma[0]->recibidos, std::vector<int32_t>{MSG_DEJAS_DE_SER_CONTROLABLE});
  EXPECT_EQ(chusma[1]->recibidos, std::vector<int32_t>{MSG_DEJAS_DE_SER_CONTROLABLE});
  EXPECT_TRUE(chusma[2]->recibidos.empty()) << "two of the crowd";
  EXPECT_EQ(oficial->recibidos, std::vector<int32_t>{MSG_DEJAS_DE_SER_CONTROLABLE}) << "once, as an officer";
  IdaYVuelta(i);
  for (int t = 0; t < 3; ++t) i.Run();
  EXPECT_FALSE(Flag(i, "FL_OBES_CONSEGUIDOS"));
  i.Run();
  EXPECT_TRUE(Flag(i, "FL_OBES_CONSEGUIDOS"));
  EXPECT_EQ(Local<CIntendenciaLocalHL>(i).m_iEstado, CIntendenciaLocalHL::MISION_CUMPLIDA);
}

// The third crowd death sets FL_CHUSMA_MUERTOS, and the crowd is then never in the zone; a dead
// officer sets FL_OFICIAL_MUERTO.
TEST_F(VarianteHL, DeathsSetTheirFlagsAndKeepTheGroupsOutOfTheZone) {
  CIntendencia& i = LeeHL();
  i.Run();
  for (BichoVariante* b : chusma) Mueve(b, kDentro);
  Mata(i, chusma[0]);
  Mata(i, chusma[1]);
  i.Run();
  EXPECT_FALSE(Flag(i, "FL_CHUSMA_MUERTOS"));
  EXPECT_TRUE(Flag(i, "FL_CHUSMA_EN_ZONA_HUIDA"));
  Mata(i, chusma[2]);
  i.Run();
  EXPECT_TRUE(Flag(i, "FL_CHUSMA_MUERTOS"));
  EXPECT_FALSE(Flag(i, "FL_CHUSMA_EN_ZONA_HUIDA"));
  EXPECT_FALSE(Flag(i, "FL_OFICIAL_MUERTO"));
  Mata(i, oficial);
  i.Run();
  EXPECT_TRUE(Flag(i, "FL_OFICIAL_MUERTO"));
}

// The debug keys: the activation at once on the first tick, an advance by event on the next tick,
// and the release of every crowd member and officer.
TEST_F(VarianteHL, TheDebugKeysStartAdvanceAndRelease) {
  CIntendencia& j = LeeHL(
      ".DEPURACION [ .INICIAR_ACTIVACION_SUBMARINO_ALPRINCIPIO 1 .AVANZAR_ESTADO_MISION_POR_EVU 1 .EV_AVANZAR AVAN "
      ".EV_LIBERAR LIBE ]",
      3, 100);
  j.Run();
  EXPECT_EQ(Local<CIntendenciaLocalHL>(j).m_iEstado, CIntendenciaLocalHL::ESPERANDO_ACTIVAR) << "at once";
  j.LanzaEvento(CodigoEvento("AVAN"));
  EXPECT_FALSE(Flag(j, "FL_OBES_CONSEGUIDOS"));
  j.Run();
  EXPECT_TRUE(Flag(j, "FL_OBES_CONSEGUIDOS"));
  for (BichoVariante* b : chusma) b->recibidos.clear();
  oficial->recibidos.clear();
  j.LanzaEvento(CodigoEvento("LIBE"));
  for (BichoVariante* b : chusma) EXPECT_EQ(b->recibidos, std::vector<int32_t>{MSG_TE_LIBERO});
  EXPECT_EQ(oficial->recibidos, std::vector<int32_t>{MSG_TE_LIBERO});
  IdaYVuelta(j);
}

TEST_F(VarianteHL, AMissingKeyIsReportedAndTheRestRunsWithWhatWasRead) {
  test_support::LogCapture log;
  CIntendencia& i = Lee("[ .LOCAL [ .MISION HL .OFICIALES ( OFICIAL ) .CHUSMA ( C0 ) .CANT_CHUSMA_PUEDEN_MORIR 1 ] ]");
  EXPECT_TRUE(log.contains("ERR: falta el par\xE1metro TIEMPO_TARDA_ACTIVAR_SUBMARINO en Intendencia local.\n")) << log.text;
  EXPECT_EQ(i.GetLocal()->m_bInicializado, 0);
  i.Run();
  IdaYVuelta(i);
}

// ---- DV ----

class VarianteDV : public Variantes {
 protected:
  VarianteDV() {
    for (const char* sz : {"A1", "A2"}) alemanes.push_back(Unidad(sz, kFuera, INFO_ESPECIAL_ALEMAN_SCRIPT, ALEMAN));
    for (int k = 0; k < 9; ++k) chusma.push_back(Unidad(("C" + std::to_string(k)).c_str(), kFuera, INFO_ESPECIAL_ALIADO_SCRIPT));
    duve = Unidad("DUVE", kFuera, INFO_ESPECIAL_ALIADO_SCRIPT);
    tanque = Unidad("TANQUE", kFuera);
    Grupos("[ .LISTA_GRUPOS ( [ .NOMBRE NORTE .SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_INFINITO ) ] ] [ .NOMBRE SUR "
           ".SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_INFINITO ) ] ] [ .NOMBRE OLA1 .SCRIPT_DE_GRUPO [ .ORDENES ( ! "
           "ESPERAR_INFINITO ) ] ] ) ]");
  }
  // North flees into the house, south stays on the grounds, the waves' reserve is nowhere.
  CIntendencia& LeeDV(const std::string& oleadas, int32_t iPorcentaje = 50) {
    return Lee(
        "[ .ZONAS ( [ .NOMBRE SALVA .LISTA_MAPZON ( [ .ESC CASA .ZON DENTRO ] ) ] [ .NOMBRE NORTE .LISTA_MAPZON ( ) ] [ "
        ".NOMBRE HNORTE .LISTA_MAPZON ( [ .ESC CASA .ZON DENTRO ] ) ] [ .NOMBRE HSUR .LISTA_MAPZON ( [ .ESC CASA .ZON FUERA "
        "] ) ] [ .NOMBRE RESERVA .LISTA_MAPZON ( ) ] ) .FLAGS ( MUERTOS SALVADOS VIPS CUMPLIDA ) .INFOJUG [ .INFOS ( [ .TIPO PISTA "
        ".NOMBRE P .FLITXT PI01 ] ) .SECUENCIAS ( " +
        Secuencias({"SOLO_FALTA_QUE_LLAME_DUVE", "CONSEGUIR_CODIGOS", "CURAR_DUVE", "ESPERAR_HUIDA_ALEMANES", "INVASION"}) +
        " ) ] .LOCAL [ .MISION DV .FLAG_CHUSMA_MUERTOS MUERTOS "
        ".FLAG_CHUSMA_EN_ZONA_SALVACION SALVADOS .FLAG_VIPS_EN_ZONA_SALVACION VIPS .FLAG_MISION_CUMPLIDA CUMPLIDA "
        ".ZONA_SALVACION SALVA .ZONA_NORTE NORTE .ZONA_HUIDA_NORTE HNORTE .ZONA_HUIDA_SUR HSUR .ZONA_RESERVA_OLEADAS "
        "RESERVA .ESC_NOHUYEN NINGUNO .ESC_HUYEN_NORTE CASA .EVENTO_LANZAR_HUIDA_ALEMANES HUYE "
        ".EVENTO_LANZAR_BRIEFING_INTERMEDIO BRIE .EVENTO_RADIO_DUVE RDUV .EVENTO_RADIO_ALIADO RALI .GRUPO_HUIDA_NORTE "
        "NORTE .GRUPO_HUIDA_SUR SUR .TOKEN_DUVE DUVE .PORCENTAJE_CHUSMA_DEBE_SOBREVIVIR " +
        std::to_string(iPorcentaje) + " .OLEADAS ( " + oleadas + " ) .MAX_CANT_ALEMANES_VIVOS_FINAL_MISION 0 ] ]");
  }
  static std::string Secuencias(std::initializer_list<const char*> nombres) {
    std::string s;
    for (const char* sz : nombres) s += std::string("[ .NOMBRE ") + sz + " .ACCIONES ( ( VISUALIZAR P ) ) ] ";
    return s;
  }
  std::vector<BichoVariante*> alemanes, chusma;
  BichoVariante* duve = nullptr;
  BichoVariante* tanque = nullptr;
};

// COCO and CUDV run their sequences; then DUVE's radio sends the Germans into the escape groups
// (CASA is the scenario that flees north), raises the escape's event and runs its sequence. The
// radio before CUDV does nothing.
TEST_F(VarianteDV, TheCodesTheCureAndDuvesRadioStartTheEscape) {
  CIntendencia& i = LeeDV("[ .GRUPO OLA1 .PORCENTAJE_MUERTOS_PARA_FINALIZAR 50 .EVENTO_PARA_INICIAR OLA1 ]");
  ASSERT_EQ(i.GetLocal()->m_bInicializado, 1);
  auto& dv = Local<CIntendenciaLocalDV>(i);
  i.Run();
  EXPECT_EQ(dv.m_Chusma.m_Entradas.size(), 9u) << "the crowd without DUVE";
  i.LanzaEvento(CodigoEvento("COCO"));
  i.LanzaEvento(CodigoEvento("RDUV"));
  EXPECT_EQ(dv.m_iEstado, CIntendenciaLocalDV::ESPERANDO_ACTIVAR_HUIDA) << "the radio before the cure";
  test_support::LogCapture log;
  i.LanzaEvento(CodigoEvento("CUDV"));
  i.LanzaEvento(CodigoEvento("RDUV"));
  EXPECT_EQ(dv.m_iEstado, CIntendenciaLocalDV::ESPERANDO_FINALIZAR_HUIDA);
  EXPECT_TRUE(log.contains("evento HUYE")) << log.text;
  const CIntInfoJug& info = *i.GetInfoJug();
  for (int32_t k : {1, 2, 3}) EXPECT_EQ(info.m_Secuencias[size_t(k)].bEjecutada, 1) << k;
  GestorGruposScript& g = *GestorGruposScript::Actual();
  EXPECT_EQ(g.GetGrupo(0)->GetMiembros().GetNum(), 2) << "both Germans flee north";
  IdaYVuelta(i);
  // The north group stands in its escape zone, the south one is empty: the escape is over.
  for (IBicho* b : alemanes) Mueve(b, kDentro);
  i.Run();
  EXPECT_EQ(dv.m_iEstado, CIntendenciaLocalDV::ESPERANDO_ACTIVAR_OLEADAS);
  // EVU1 brings the allied radio: the invasion starts on the next tick, the north group's living
  // joining the first wave.
  i.LanzaEvento(CodigoEvento("EVU1"));
  EXPECT_EQ(dv.m_iEstado, CIntendenciaLocalDV::ESPERANDO_ACTIVAR_OLEADAS);
  i.Run();
  EXPECT_EQ(dv.m_iEstado, CIntendenciaLocalDV::ESPERANDO_FIN_OLEADAS);
  EXPECT_EQ(g.GetGrupo(2)->GetMiembros().GetNum(), 2);
  EXPECT_EQ(dv.m_Oleadas[0].iUmbralVivos, 1) << "(100 - 50) x 2 / 100";
}

// A wave with a time limit ends when it runs out though its soldiers live; its tank's delay
// raises the tank's event; after the last wave the remaining Germans are counted and, at none
// left alive, the mission is accomplished.
TEST_F(VarianteDV, WavesEndByTimeOrByTheirDeadAndTheLastLeavesTheRemainingGermans) {
  CIntendencia& i = LeeDV(
      "[ .GRUPO OLA1 .PORCENTAJE_MUERTOS_PARA_FINALIZAR 100 .EVENTO_PARA_INICIAR OLA1 .TIEMPO_FINALIZAR 500 .TANQUES ( [ "
      ".TOKEN TANQUE .EVENTO_ACTIVACION TANK .RETARDO_ACTIVACION 3 ] ) ]");
  auto& dv = Local<CIntendenciaLocalDV>(i);
  i.Run();
  i.LanzaEvento(CodigoEvento("COCO"));
  i.LanzaEvento(CodigoEvento("CUDV"));
  i.LanzaEvento(CodigoEvento("RDUV"));
  for (IBicho* b : alemanes) Mueve(b, kDentro);
  i.Run();
  i.LanzaEvento(CodigoEvento("RALI"));
  test_support::LogCapture log;
  i.Run();
  ASSERT_EQ(dv.m_iEstado, CIntendenciaLocalDV::ESPERANDO_FIN_OLEADAS);
  EXPECT_TRUE(log.contains("evento OLA1")) << log.text;
  for (int t = 0; t < 3; ++t) i.Run();
  EXPECT_TRUE(log.contains("evento TANK"));
  IdaYVuelta(i);
  for (int t = 3; t < 499; ++t) i.Run();
  EXPECT_EQ(dv.m_iEstado, CIntendenciaLocalDV::ESPERANDO_FIN_OLEADAS);
  i.Run();
  EXPECT_EQ(dv.m_iEstado, CIntendenciaLocalDV::ESPERANDO_ANIQUILACION) << "500 ticks";
  // The Germans inside (not in the south's escape zone) are the remaining ones.
  EXPECT_EQ(dv.m_Restantes.m_Entradas.size(), 0u) << "CASA is scenario 0 and ESC_NOHUYEN names none";
  i.Run();
  EXPECT_TRUE(Flag(i, "CUMPLIDA"));
}

// With 50 per cent of a crowd of nine to survive, five must live: the flag comes at five.
TEST_F(VarianteDV, TheCrowdsShareMustSurvive) {
  EXPECT_EQ(CIntendenciaLocalDV::ChusmaRequerida(50, 9), 5);
  EXPECT_EQ(CIntendenciaLocalDV::ChusmaRequerida(0, 9), 0);
  EXPECT_EQ(CIntendenciaLocalDV::ChusmaRequerida(100, 1), 1);
  CIntendencia& i = LeeDV("[ .GRUPO OLA1 .PORCENTAJE_MUERTOS_PARA_FINALIZAR 50 .EVENTO_PARA_INICIAR OLA1 ]");
  i.Run();
  for (int k = 0; k < 3; ++k) Mata(i, chusma[size_t(k)]);
  i.Run();
  EXPECT_FALSE(Flag(i, "MUERTOS")) << "six alive";
  Mata(i, chusma[3]);
  i.Run();
  EXPECT_TRUE(Flag(i, "MUERTOS")) << "five alive";
}

// Missing keys and broken waves are reported; a saved current wave past the table is refused.
TEST_F(VarianteDV, BrokenKeysWavesAndRecordsAreReported) {
  struct Caso {
    const char* szOleadas;
    const char* szLog;
  };
  const Caso casos[] = {
      {"", "ERR: no se han definido oleadas de invasion en la intendencia local\n"},
      {"[ .PORCENTAJE_MUERTOS_PARA_FINALIZAR 1 .EVENTO_PARA_INICIAR X ]",
       "ERR: falta el par\xE1metro GRUPO en una oleada de Intendencia local.\n"},
      {"[ .GRUPO OLA1 .PORCENTAJE_MUERTOS_PARA_FINALIZAR 1 .EVENTO_PARA_INICIAR X .TANQUES ( [ .TOKEN T "
       ".EVENTO_ACTIVACION E ] ) ]",
       "ERR: falta el par\xE1metro RETARDO_ACTIVACION en un tanque de una oleada de Intendencia local.\n"},
  };
  for (const Caso& c : casos) {
    test_support::LogCapture log;
    CIntendencia& i = LeeDV(c.szOleadas);
    EXPECT_EQ(i.GetLocal()->m_bInicializado, 0) << c.szOleadas;
    EXPECT_TRUE(log.contains(c.szLog)) << log.text;
    EXPECT_TRUE(log.contains("ERR: Init_Oleadas->Init devolvio un RET_FAIL\n"));
  }
  {
    test_support::LogCapture log;
    CIntendencia& i = LeeDV("[ .GRUPO OLA1 .PORCENTAJE_MUERTOS_PARA_FINALIZAR 1 .EVENTO_PARA_INICIAR X .TANQUES ( [ .TOKEN "
                            "T .EVENTO_ACTIVACION E .RETARDO_ACTIVACION 0 ] ) ]");
    EXPECT_EQ(i.GetLocal()->m_bInicializado, 1);
    EXPECT_TRUE(log.contains("ERR: el retardo de activaci\xF3n del tanque: T de una oleada es 0\n"));
    // The current wave, the 13th of the 24 words after the two flag bytes and the eight bytes.
    std::vector<uint8_t> datos = Graba(*i.GetLocal());
    datos[2 + 8 + 12 * 4] = 2;
    StreamMemoria s;
    s.datos = datos;
    CIntendenciaLocalDV otra;
    EXPECT_EQ(otra.grabacarga(false, &s), 1);
    EXPECT_TRUE(log.contains("ERR: Seccion MUND: intendencia local DV: 1 oleadas, la actual 2\n")) << log.text;
  }
  test_support::LogCapture log;
  CIntendencia& i = Lee("[ .LOCAL [ .MISION DV .FLAG_CHUSMA_MUERTOS MUERTOS ] ]");
  EXPECT_EQ(i.GetLocal()->m_bInicializado, 0);
  EXPECT_TRUE(log.contains("ERR: falta el par\xE1metro FLAG_CHUSMA_EN_ZONA_SALVACION en Intendencia local.\n"));
  EXPECT_EQ(log.count("ERR: falta el par\xE1metro "), 1) << "the keys after the first missing one are not read";
  i.Run();
}

}  // namespace

}  // namespace VELTA_UNICO
