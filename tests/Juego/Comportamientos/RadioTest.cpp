// The radio and its code book on a small world: the lists read from the mission data, the stages
// the events and the uses move it through, the events it raises, and its saved body with the
// counts a load must not trust.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "FijosPrueba.h"
#include "Juego/Comportamientos/ComporRadio.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Unidades/UtilesTransfer.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// The mission logic: the events raised and the subscriptions.
struct EventosRadio final : IIntendencia {
  // The codes raised, in the order they came in. The tests check both their number and their
  // values, so nothing empties the list between steps of a test.
  std::vector<uint32_t> lanzados;
  std::vector<std::pair<uint32_t, IBicho*>> suscritos;
  int32_t Init(const CMsb*) override { return 0; }
  void Run() override {}
  uint8_t LanzaEvento(int32_t iCodigo) override {
    lanzados.push_back(uint32_t(iCodigo));
    return 0;
  }
  int32_t SuscribeAEvento(int32_t iCodigo, IBicho* p) override {
    suscritos.push_back({uint32_t(iCodigo), p});
    return 0;
  }
};

// Five groups of names, one per stage, each with room for an ally list and a DUVE list. The lists
// are numbered two to a stage: list 2 * stage holds .ALIADOS and the next one .DUVE. So ESP1 to
// ESP3, of the third group, are list 4, and DOCECARACTER, of the fifth, is list 8. A group without
// .DUVE leaves its odd list empty.
constexpr const char* kRadio =
    ".EVENTO_DUVE DUVE .EVENTO_ALIADO ALIA .EVENTO_CODIGOS CODI .EVENTO_HUIDA HUID "
    ".CONFIG_SONIDOS [ .DIRECTORIO RADIO\\ "
    ".SONIDOS_INICIALES [ .ALIADOS ( INI1 INI2 ) .DUVE ( DINI ) ] "
    ".SONIDOS_ANTES_DUVE [ .ALIADOS ( ANT1 ) ] "
    ".SONIDOS_ESPERANDO_HUIDA [ .ALIADOS ( ESP1 ESP2 ESP3 ) ] "
    ".SONIDOS_HUIDA_ACABADA [ .ALIADOS ( ACA1 ) ] "
    ".SONIDOS_INVASION [ .ALIADOS ( DOCECARACTER ) ] ]";

uint32_t Codigo(const char* sz) { return CodigoCuatroLetras(sz); }

struct Radio : fijos_prueba::Mundo {
  EventosRadio eventos;
  // Puts the recorder in the place of the world's mission logic. It is declared after eventos, so
  // it is destroyed before the object it points to.
  test_support::ScopedValue<IIntendencia*> conEventos{w.m_pIntendencia, &eventos};
  ComporRadio c;
  CBicho* radio = nullptr;
  CBicho* comando = nullptr;
  CBicho* duve = nullptr;
  CBicho* nadie = nullptr;

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    comando = Unidad("COMANDO", {50, 50, 0});
    Mete(comando);
    // The roster is filled while only the commando is in the world. The units made below come too
    // late for it, which is what the later checks on NADIE rely on.
    RellenaListaAliados(w);
    duve = Unidad("DUVE", {50, 50, 0});
    // No ally script runs in this fixture, so the type and the flag that mark the scripted ally
    // are set by hand.
    duve->m_eTipoInfoEspecial = INFO_ESPECIAL_ALIADO_SCRIPT;
    duve->m_uFlagsChusma = ComporRadio::FL_CHUSMA_DUVE;
    nadie = Unidad("NADIE", {50, 50, 0});
    radio = Unidad("RADIO", {50, 50, 0});
    Mete(radio);
  }
  void TearDown() override {
    VaciaListaAliados();
    fijos_prueba::Mundo::TearDown();
  }
  // The message carries the user as a pointer cast to an integer, so p must be a live unit during
  // the call.
  void Usa(CBicho* p) { radio->RecibeMensaje(MSG_ACTUASOBRE, reinterpret_cast<intptr_t>(p)); }
  void Evento(const char* sz) { radio->RecibeMensaje(MSG_TRIGGER, intptr_t(Codigo(sz))); }
};

TEST_F(Radio, ItsListsComeFromTheMissionDataAndItSubscribesOnItsFirstTick) {
  ASSERT_EQ(Prepara(c, radio, kRadio), 0);
  EXPECT_EQ(radio->m_eTipoInfoEspecial, INFO_ESPECIAL_RADIO);
  EXPECT_NE(radio->m_uFlagsUsable & FU_RADIO, 0u);
  EXPECT_STREQ(c.m_szDirectorio, "RADIO\\");
  EXPECT_EQ(c.m_aListas[0], (std::vector<std::string>{"INI1", "INI2"}));
  EXPECT_EQ(c.m_aListas[1], (std::vector<std::string>{"DINI"}));
  EXPECT_TRUE(c.m_aListas[3].empty()) << "no DUVE list in the second stage";
  EXPECT_EQ(c.m_auTamListas[4], 3u);
  EXPECT_EQ(c.m_aListas[8][0], "DOCECARACTER") << "12 characters pass";
  // Two ticks but only two subscriptions in total, one per code. A radio that subscribed on each
  // tick would leave four.
  c.Run();
  c.Run();
  ASSERT_EQ(eventos.suscritos.size(), 2u);
  EXPECT_EQ(eventos.suscritos[0].first, Codigo("CODI"));
  EXPECT_EQ(eventos.suscritos[1].first, Codigo("HUID"));
  EXPECT_EQ(eventos.suscritos[0].second, radio);
}

TEST_F(Radio, ANameOfThirteenCharactersOrAMissingGroupFailsTheInit) {
  test_support::LogCapture log;
  ComporRadio d;
  EXPECT_EQ(d.Init(nullptr), 1) << "no CONFIG_SONIDOS";
  // DOCECARACTER has 12 letters and passes in kRadio; TRECECARACTER has 13 and is refused. The
  // failed read leaves its list empty, not cut short.
  mundo_prueba::Documento doc("[ .CONFIG_SONIDOS [ .SONIDOS_INICIALES [ .ALIADOS ( TRECECARACTER ) ] ] ]");
  EXPECT_EQ(d.Init(doc.Raiz()), 1);
  // The log text is Latin-1, so the accented capital is the single byte C1. The S after it is no
  // hexadecimal digit and ends the escape.
  EXPECT_NE(log.text.find("TIENE M\xc1S DE 12 CARACTERES!"), std::string::npos) << log.text;
  EXPECT_TRUE(d.m_aListas[0].empty());
  EXPECT_FALSE(d.EstaActivo());
  mundo_prueba::Documento sinGrupo("[ .CONFIG_SONIDOS [ .SONIDOS_INICIALES [ ] ] ]");
  EXPECT_EQ(d.Init(sinGrupo.Raiz()), 1);
}

TEST_F(Radio, TheStagesMoveOnWithTheEventsAndTheRightUsers) {
  ASSERT_EQ(Prepara(c, radio, kRadio), 0);
  // The generator's seed is the visible trace of a random choice: list 0 holds two names, so a use
  // has to draw and the seed moves.
  const uint32_t uSemilla = c.m_Aleatorio.m_uSemilla;
  Usa(comando);
  EXPECT_NE(c.m_Aleatorio.m_uSemilla, uSemilla) << "two names: a draw";
  EXPECT_EQ(c.m_iEtapa, 0);
  Evento("CODI");
  EXPECT_EQ(c.m_iEtapa, 1);
  Usa(comando);
  EXPECT_EQ(c.m_iEtapa, 1) << "only DUVE moves it on";
  EXPECT_TRUE(eventos.lanzados.empty());
  Usa(duve);
  EXPECT_EQ(c.m_iEtapa, 2);
  ASSERT_EQ(eventos.lanzados.size(), 1u);
  EXPECT_EQ(eventos.lanzados[0], Codigo("DUVE"));
  Evento("HUID");
  EXPECT_EQ(c.m_iEtapa, 3);
  // Stage 3 waits for a unit of the roster. Both refused uses come before the accepted one, so a
  // wrong step would already show in the stage.
  Usa(nadie);
  Usa(duve);
  EXPECT_EQ(c.m_iEtapa, 3) << "neither a unit out of the roster nor the scripted ally";
  Usa(comando);
  EXPECT_EQ(c.m_iEtapa, 4);
  ASSERT_EQ(eventos.lanzados.size(), 2u);
  EXPECT_EQ(eventos.lanzados[1], Codigo("ALIA"));
  // The codes found again take it back to stage 1; the escape event goes straight to 3.
  Evento("CODI");
  EXPECT_EQ(c.m_iEtapa, 1);
  // A second radio is needed to start again from stage 0, as c has already been through the
  // others. HUID then takes it from 0 to 3, skipping 1 and 2.
  ComporRadio d;
  CBicho* otra = Unidad("OTRA_RADIO", {50, 50, 0});
  Mete(otra);
  Prepara(d, otra, kRadio);
  otra->RecibeMensaje(MSG_TRIGGER, intptr_t(Codigo("HUID")));
  EXPECT_EQ(d.m_iEtapa, 3);
  // d is a local of this test while its unit was put in the world, so the two are parted before d
  // is destroyed.
  d.Desliga();
}

TEST_F(Radio, TheCodeBookRaisesItsEventEachTimeAnAllyPicksItUp) {
  test_support::LogCapture log;
  ComporCodigosRadio libro;
  CBicho* l = Unidad("CODIGOS", {50, 50, 0});
  Mete(l);
  ASSERT_EQ(Prepara(libro, l, ".EVENTO_CODIGOS CODIGOS_OBTENIDOS"), 0);
  EXPECT_EQ(l->m_eTipoInfoEspecial, INFO_ESPECIAL_CODIGOS_RADIO);
  // Only the first four letters make the code, so CODIGOS_OBTENIDOS gives the same event as the
  // CODI that the radio listens for.
  EXPECT_EQ(libro.m_uEventoCodigos, Codigo("CODI"));
  comando->m_eBando = ALIADO;
  l->m_pContenidoEn = comando;
  // The container link is set by hand and the message only announces it. Sending it twice shows
  // that the book keeps no mark of having raised its event already.
  for (int32_t i = 0; i < 2; ++i) l->RecibeMensaje(MSG_ENTRADA_EN_CONTENEDOR, 0);
  EXPECT_EQ(eventos.lanzados.size(), 2u);
  CBicho* aleman = Unidad("ALEMAN", {50, 50, 0});
  aleman->m_eBando = ALEMAN;
  l->m_pContenidoEn = aleman;
  l->RecibeMensaje(MSG_ENTRADA_EN_CONTENEDOR, 0);
  EXPECT_EQ(eventos.lanzados.size(), 2u);
  EXPECT_TRUE(log.text.empty()) << log.text;
  ComporCodigosRadio sin;
  mundo_prueba::Documento doc("[ ]");
  sin.Init(doc.Raiz());
  EXPECT_NE(log.text.find("Los codigos no tienen ning"), std::string::npos);
  l->m_pContenidoEn = nullptr;
}

TEST_F(Radio, ItsBodyRoundTripsAndALoadTrustsNoCountAboveTheNamesItHolds) {
  TablaBichos tabla;
  ScopedMundoGrabacarga servicios{tabla};
  // The body names its unit, so the unit must be in the table before anything is saved or loaded.
  tabla.Anota(radio);
  ASSERT_EQ(Prepara(c, radio, kRadio), 0);
  c.m_iEtapa = 2;
  c.m_bSuscrito = 1;
  StreamMemoria s;
  ASSERT_EQ(c.grabacarga(true, &s), 0);
  constexpr size_t kBase = 1 + 4 + 6;  // active byte, "RADIO" as a string
  // The ten list sizes take 40 bytes and the ten list counts another 40. The nine names of kRadio
  // take 13 bytes each, 12 characters and the terminator, which makes 117. With kBase at 11 the
  // whole body is 326 bytes.
  EXPECT_EQ(s.datos.size(), kBase + 105 + 40 + 10 * 4 + 9 * 13 + 4 + 1 + 8u);
  ComporRadio d;
  StreamMemoria e;
  e.datos = s.datos;
  ASSERT_EQ(d.grabacarga(false, &e), 0);
  EXPECT_EQ(d.m_iEtapa, 2);
  EXPECT_EQ(d.m_aListas[4], c.m_aListas[4]);
  EXPECT_EQ(d.m_Aleatorio.m_uSemilla, c.m_Aleatorio.m_uSemilla);
  StreamMemoria f;
  ASSERT_EQ(d.grabacarga(true, &f), 0);
  EXPECT_EQ(f.datos, s.datos);
  // A recorded size of 7 for a list of 3 names draws from the 3.
  d.m_auTamListas[4] = 7;
  EXPECT_EQ(d.NombresUsables(4), 3u);
  // A stage off its list is refused; a count past the bytes left too.
  StreamMemoria g;
  g.datos = s.datos;
  // Overwrites the low byte of the saved stage. The stages run from 0 to 4, so 5 is the first
  // value out of range.
  g.datos[kBase + 100] = 5;
  ComporRadio h;
  EXPECT_EQ(h.grabacarga(false, &g), 1);
  EXPECT_FALSE(h.EstaActivo());
  StreamMemoria k;
  k.datos = s.datos;
  // The count of 2 becomes 255. That many names of 13 bytes would need 3315 bytes, far more than
  // the whole record has.
  k.datos[kBase + 105 + 40] = 0xFF;  // the first list's count
  ComporRadio m;
  EXPECT_EQ(m.grabacarga(false, &k), 1);
  // The radios loaded above are locals saved for this same unit. Pointing it back to the fixture's
  // radio keeps the teardown from reaching one already destroyed.
  radio->m_pComportamiento = &c;
}

}  // namespace

}  // namespace VELTA_UNICO
