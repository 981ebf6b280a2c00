// The carried boxes, the backpack and the suits on a small world: forcing and blowing up a box,
// carrying, the cipher machine turning with its carrier, the backpack's owner, and the suit's
// type, rank, wear and prisoner zone.
#include <gtest/gtest.h>

#include <string>

#include "FijosPrueba.h"
#include "Juego/Comportamientos/ComporCajas.h"
#include "Juego/Comportamientos/ComporTraje.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Impacto.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Adds two helpers to the small test world: one builds a unit with its behaviour, the other sends
// it a pistol hit. The tests then send messages to the unit and check both its flags and the
// behaviour's own record.
struct Cajas : fijos_prueba::Mundo {
  template <class T>
  CBicho* Objeto(T& c, const char* szToken, const std::string& claves = "") {
    // The unit is put into the world before the behaviour is prepared. The behaviour belongs to
    // the caller, and the unit is returned so that its published fields can be read.
    CBicho* b = Unidad(szToken, {50, 50, 0});
    Mete(b);
    Prepara(c, b, claves);
    return b;
  }
  static void Impacta(CBicho* b) {
    // The hit and its message live on this stack and travel as an address in the integer
    // parameter, so they are valid only until RecibeMensaje returns.
    TImpacto i;
    i.InitDeTabla(TImpacto::TIPO_PISTOLA);
    TMensajeImpacto m{nullptr, nullptr, &i, 0, 0, 0, nullptr, 0};
    b->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  }
};

TEST_F(Cajas, AClosedBoxOpensWhenForcedAndBlowsUpWhenShotOnlyIfItHoldsSomething) {
  ComporCaja c;
  CBicho* caja = Objeto(c, "CAJA");
  EXPECT_EQ(caja->m_eTipoInfoEspecial, INFO_ESPECIAL_CAJA);
  // The unit publishes the behaviour's own record, not a copy, so c.m_Info can be read directly
  // below.
  ASSERT_EQ(InfoCajaDe(caja), &c.m_Info);
  // Without the .CERRADA key a box starts closed, and so it is not examinable.
  EXPECT_EQ(c.m_Info.bCerrada, 1);
  EXPECT_EQ(caja->m_uFlagsCursor & FL_CUR_EXAMINABLE, 0u);
  EXPECT_NE(caja->m_uFlagsUsable & FU_SIN_NOMBRE_CAJA, 0u);
  EXPECT_NE(caja->m_uFlagsCogible & FC_TRANSPORTABLE, 0u);
  caja->RecibeMensaje(MSG_FUERZA_CAJA, 0);
  EXPECT_EQ(c.m_Info.bCerrada, 0);
  EXPECT_NE(caja->m_uFlagsCursor & FL_CUR_EXAMINABLE, 0u);
  // The box is already open but has no contents. This hit must not use up its one explosion,
  // because the next one still sets it off.
  Impacta(caja);
  EXPECT_EQ(w.m_lExplosiones.Num(), 0) << "empty";
  // The container is created and tied to the box before a unit is put into it.
  caja->m_pContenedor = new CContenedor;
  caja->m_pContenedor->Init(caja);
  caja->MeteBichoEnContenedor(Unidad("DENTRO", {50, 50, 0}));
  Impacta(caja);
  EXPECT_EQ(w.m_lExplosiones.Num(), 1);
  EXPECT_EQ(w.m_lExplosiones.Primero()->m_Elemento->m_iTipo, TIPO_EXPLOSION_GRANADA);
  // Blowing up hides the box; the unit itself is still there to take the third hit.
  EXPECT_FALSE(caja->m_bVisible);
  Impacta(caja);
  EXPECT_EQ(w.m_lExplosiones.Num(), 1) << "once";
  // An open box from the data is examinable at once.
  ComporCaja abierta;
  CBicho* a = Objeto(abierta, "ABIERTA", ".CERRADA 0");
  EXPECT_NE(a->m_uFlagsCursor & FL_CUR_EXAMINABLE, 0u);
}

TEST_F(Cajas, BoxesKnowTheirCarrierAndTheCipherMachineTurnsWithIt) {
  // This commando is not entered in the world with Mete: carrying works through the pointer in the
  // message.
  CBicho* comando = Unidad("COMANDO", {50, 50, 0});
  comando->m_aAngulo = 0x40000000u;
  ComporCajaDelOro oro;
  CBicho* o = Objeto(oro, "ORO");
  o->RecibeMensaje(MSG_TE_COJO_PARA_LLEVARTE, reinterpret_cast<intptr_t>(comando));
  EXPECT_EQ(o->m_pPortador, comando);
  o->RecibeMensaje(MSG_DEJO_DE_LLEVARTE, 0);
  EXPECT_EQ(o->m_pPortador, nullptr);
  ComporEnigma enigma;
  CBicho* e = Objeto(enigma, "ENIGMA");
  EXPECT_EQ(e->m_eTipoInfoEspecial, INFO_ESPECIAL_ENIGMA);
  e->RecibeMensaje(MSG_TE_COJO_PARA_LLEVARTE, reinterpret_cast<intptr_t>(comando));
  // Cleared by hand so that finding the flag set afterwards proves Run set it.
  e->m_uFlagsBicho &= ~FL_BICHO_MOVIDO;
  enigma.Run();
  EXPECT_EQ(e->m_aAngulo, 0x40000000u);
  EXPECT_NE(e->m_uFlagsBicho & FL_BICHO_MOVIDO, 0u);
  e->RecibeMensaje(MSG_DEJO_DE_LLEVARTE, 0);
  // The old carrier now faces another way, so a machine that still followed it would turn to 0 on
  // the next Run.
  comando->m_aAngulo = 0;
  enigma.Run();
  EXPECT_EQ(e->m_aAngulo, 0x40000000u) << "put down, it keeps its facing";
}

TEST_F(Cajas, TheDocumentsAndTheCratePublishTheirKinds) {
  ComporCajaGranadas caja;
  ComporDocsEnigma docs;
  ComporSantoYSena sena;
  ComporMapaInv mapa;
  EXPECT_EQ(Objeto(caja, "CAJA_GRANADAS")->m_uFlagsCogible, FC_SIN_NOMBRE);
  EXPECT_EQ(Objeto(docs, "DOCS")->m_eTipoInfoEspecial, INFO_ESPECIAL_DOCS_ENIGMA);
  EXPECT_EQ(Objeto(sena, "SENA")->m_eTipoInfoEspecial, INFO_ESPECIAL_SANTO_Y_SENA);
  CBicho* m = Objeto(mapa, "MAPA");
  // The map has no kind of its own, 0, yet it can be carried as a generic object.
  EXPECT_EQ(m->m_eTipoInfoEspecial, 0);
  EXPECT_EQ(m->m_uFlagsCogible, FC_GENERICO);
}

TEST_F(Cajas, ABackpackBelongsToTheCommandoItsTokenNames) {
  test_support::LogCapture log;
  CBicho* comando = Unidad("COMANDO", {50, 50, 0});
  // The order matters: the commando enters the world, the list of allies is filled from that
  // world, and only then does a backpack look up its owner's name.
  Mete(comando);
  RellenaListaAliados(w);
  ComporMochila suya, ajena, sinDueno;
  CBicho* a = Objeto(suya, "MOCHILA", ".PROPIETARIO COMANDO");
  EXPECT_EQ(a->m_eTipoInfoEspecial, INFO_ESPECIAL_MOCHILA);
  EXPECT_EQ(suya.m_InfoMochila.AliadoPropietario, IdAliado::ID_COMANDO);
  // A known owner logs nothing. This is checked before the other backpacks, since the log keeps
  // growing.
  EXPECT_TRUE(log.text.empty()) << log.text;
  // No ally has this token, so the owner becomes ID_NULO and the log says nobody can pick the
  // backpack up.
  Objeto(ajena, "MOCHILA2", ".PROPIETARIO SOLDADO1");
  EXPECT_EQ(ajena.m_InfoMochila.AliadoPropietario, IdAliado::ID_NULO);
  EXPECT_NE(log.text.find("no la va a poder coger nadie."), std::string::npos);
  // With no .PROPIETARIO key the message is a different one, so it cannot be mistaken for the one
  // already in the log.
  Objeto(sinDueno, "MOCHILA3");
  EXPECT_NE(log.text.find("LA MOCHILA NO TIENE PROPIETARIO!"), std::string::npos);
  // The list of allies is not part of the fixture's world, so it is emptied before the units it
  // refers to go away.
  VaciaListaAliados();
}

// The mission zones by name.
struct ZonasPresos final : IIntendencia {
  int32_t Init(const CMsb*) override { return 0; }
  void Run() override {}
  // Only CARCEL exists, as zone 3; any other name gives -1, meaning not found.
  int32_t BuscaZona(const char* sz) override { return std::string(sz) == "CARCEL" ? 3 : -1; }
};

TEST_F(Cajas, ASuitsTypeRankWearAndPrisonerZoneComeFromItsKeys) {
  // The wear of a new suit comes from this parameter, so it has to be set before the suits are
  // prepared.
  entorno.Parametros("[ .DATOS_POR_NOMBRE ( (TICKSDESGASTETRAJES INT 400) ) ]");
  ZonasPresos zonas;
  // Declared after the zones, so it ends before them and the world does not keep a pointer to a
  // destroyed object.
  test_support::ScopedValue<IIntendencia*> conZonas{w.m_pIntendencia, &zonas};
  test_support::LogCapture log;
  ComporTraje sin;
  CBicho* s = Objeto(sin, "TRAJE");
  EXPECT_EQ(s->m_eTipoInfoEspecial, INFO_ESPECIAL_TRAJE);
  EXPECT_EQ(s->m_pInfoEspecial, &sin.m_Info);
  EXPECT_EQ(sin.m_Info.eTipo, TInfoTraje::NINGUNO);
  EXPECT_EQ(sin.m_Info.iZonaInvisiblePreso, -1);
  // A suit with no keys is valid: its defaults are taken without a warning.
  EXPECT_TRUE(log.text.empty()) << log.text;
  int32_t n = 0;
  bool b = true;
  ASSERT_TRUE(sin.GetUsos(&n, &b));
  EXPECT_EQ(n, 100) << "a new suit";
  EXPECT_FALSE(b);
  // The count is a percentage of the total wear: 100 ticks left of 400 give 25, and a new suit
  // with 400 of 400 gives 100.
  sin.m_Info.iDesgasteRestante = 100;
  sin.GetUsos(&n, &b);
  EXPECT_EQ(n, 25);
  ComporTraje uniforme;
  // The type is recognised in lower case. The rank and the look are given as names and stored as
  // numbers, here 2 and 10.
  Objeto(uniforme, "UNIFORME", ".TIPOTRAJE uniforme .RANGO RANGO_CABO .ASPECTO cabo .ESDENIEVE 1 .ZONAPRESO CARCEL");
  EXPECT_EQ(uniforme.m_Info.eTipo, TInfoTraje::UNIFORME);
  EXPECT_EQ(uniforme.m_Info.eRango, 2);
  EXPECT_EQ(uniforme.m_Info.iAspecto, 10);
  EXPECT_EQ(uniforme.m_Info.bDeNieve, 1);
  // The zone name is turned into its number in PostInit, so the zone is checked only after this
  // call.
  uniforme.PostInit();
  EXPECT_EQ(uniforme.m_Info.iZonaInvisiblePreso, 3);
  ComporTraje raro;
  // An unknown rank is logged and becomes 0, and preparing the suit still succeeds. With .SEGASTA
  // 0 the suit does not wear, so GetUsos returns false.
  Objeto(raro, "RARO", ".RANGO GENERALISIMO .SEGASTA 0 .ZONAPRESO PATIO");
  EXPECT_EQ(raro.m_Info.eRango, 0);
  EXPECT_NE(log.text.find("Rango de traje GENERALISIMO no reconocido ... le pongo RANGO_NINGUNO"), std::string::npos);
  EXPECT_FALSE(raro.GetUsos(&n, &b)) << "never wears out";
  raro.PostInit();
  // A zone that is not found leaves -1, the same value as a suit with no zone, but the log names
  // the suit and the zone.
  EXPECT_EQ(raro.m_Info.iZonaInvisiblePreso, -1);
  EXPECT_NE(log.text.find("El traje RARO no reconoce la zona de presos PATIO."), std::string::npos);
  // A suit that lasts no tick shows no count.
  raro.m_Info.iDesgasteRestante = 0;
  raro.m_Info.iDesgasteTotal = 0;
  EXPECT_FALSE(raro.GetUsos(&n, &b));
}

}  // namespace

}  // namespace VELTA_UNICO
