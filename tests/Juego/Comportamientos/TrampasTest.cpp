// The traps and the consumables and tools on a small world: who springs a trap, what it sends,
// the explosive a trip wire holds, the coil's uses, and the records, uses and icons of the
// carried tools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FijosPrueba.h"
#include "Juego/Comportamientos/ComporBotiquin.h"
#include "Juego/Comportamientos/ComporExplosivos.h"
#include "Juego/Comportamientos/ComporHerramientas.h"
#include "Juego/Comportamientos/ComporTrampas.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Unidades/Impacto.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

// Keeps the messages and the impacts' kinds and sources.
struct Victima final : CComportamiento {
  // mensajes and params grow together, so the same index gives a message and its parameter. tipos
  // and origenes grow only for impacts and have their own numbering.
  std::vector<int32_t> mensajes;
  std::vector<intptr_t> params;
  std::vector<int32_t> tipos;
  std::vector<IBicho*> origenes;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    mensajes.push_back(iMensaje);
    params.push_back(iParam);
    // The parameter is a TMensajeImpacto for this message alone; for the others it may be 0, a
    // unit or the address of a pointer, so the cast below must stay behind this return.
    if (iMensaje != MSG_ERES_IMPACTADO) return;
    const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
    // The kind is copied during the call because the tests build impacts as locals and reuse them.
    // The raw value kept in params says nothing about how long its target lives.
    tipos.push_back(m->pImpacto->iTipo);
    origenes.push_back(m->pOrigen);
  }
  int32_t Cuenta(int32_t i) const { return int32_t(std::count(mensajes.begin(), mensajes.end(), i)); }
};

// The units point at their Victima without owning it; the vector holds them through unique_ptr, so
// their addresses stay the same when a later Soldado call makes the vector grow.
struct Trampas : fijos_prueba::Mundo {
  std::vector<std::unique_ptr<Victima>> victimas;
  // A unit of the given kind and side with a behaviour that keeps what it gets.
  CBicho* Soldado(const char* szToken, int32_t iTipo, TBando eBando, Victima** ppVictima = nullptr) {
    // The unit is not entered in the world with Mete: the tests hand it straight to a trap through
    // Choca or as a message parameter, so it needs no place in the world's lists.
    CBicho* b = Unidad(szToken, {50, 50, 0});
    b->m_eTipoInfoEspecial = iTipo;
    b->m_eBando = eBando;
    victimas.push_back(std::make_unique<Victima>());
    b->m_pComportamiento = victimas.back().get();
    if (ppVictima) *ppVictima = victimas.back().get();
    return b;
  }
  // Enters a new unit in the world and prepares the behaviour on it with the given keys. The
  // behaviour belongs to the caller, usually as a local of the test, and the test reads its fields
  // directly afterwards.
  template <class T>
  CBicho* Objeto(T& c, const char* szToken, const std::string& claves = "") {
    CBicho* b = Unidad(szToken, {50, 50, 0});
    Mete(b);
    Prepara(c, b, claves);
    return b;
  }
  // The collision message carries the address of a pointer to the other unit, not the unit itself.
  // The local gives that pointer a place to live, which lasts just until this call returns.
  static void Choca(CBicho* pTrampa, IBicho* pOtro) {
    IBicho* p = pOtro;
    pTrampa->RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&p));
  }
  // A removed object is only marked for destruction here, so a test can go on reading the unit and
  // sending it messages after it has gone from play.
  static bool Fuera(const CBicho* b) { return (b->m_uFlagsListas2 & FL_LISTAS2_A_DESTRUIR) != 0; }
};

TEST_F(Trampas, TheBearTrapSpringsOnceForAGermanSoldierOnly) {
  ComporCepo c;
  CBicho* cepo = Objeto(c, "CEPO");
  EXPECT_EQ(cepo->m_eTipoInfoEspecial, INFO_ESPECIAL_CEPO);
  EXPECT_NE(cepo->m_uFlagsCogible & FC_GENERICO, 0u);
  Victima* v = nullptr;
  CBicho* patrullero = Soldado("PATRULLERO", INFO_ESPECIAL_SOLDADO_PATRULLA, ALEMAN, &v);
  // The same soldier touches the trap before it is armed, while it is armed and after it has
  // sprung, so the trap's state alone explains the different results.
  Choca(cepo, patrullero);
  EXPECT_TRUE(v->tipos.empty()) << "not armed";
  cepo->RecibeMensaje(MSG_ACTIVA_CEPO, 0);
  Victima* a = nullptr;
  Choca(cepo, Soldado("COMANDO", INFO_ESPECIAL_NINGUNO, ALIADO, &a));
  EXPECT_TRUE(a->mensajes.empty()) << "the squad walks through";
  Choca(cepo, patrullero);
  ASSERT_EQ(v->tipos.size(), 1u);
  EXPECT_EQ(v->tipos[0], TImpacto::TIPO_MORTAL);
  EXPECT_EQ(v->origenes[0], cepo);
  // Springing clears the armed flag, and that is what makes the next touch harmless; nothing marks
  // the soldier himself.
  EXPECT_EQ(c.m_bActivado, 0);
  Choca(cepo, patrullero);
  EXPECT_EQ(v->tipos.size(), 1u) << "sprung once";
}

TEST_F(Trampas, APoisonedPitKillsAndVanishesAPlainOneHoldsItsSoldier) {
  for (bool bVeneno : {true, false}) {
    SCOPED_TRACE(bVeneno);
    ComporTrampaFoso c;
    CBicho* foso = Objeto(c, bVeneno ? "FOSO_VENENO" : "FOSO");
    EXPECT_EQ(foso->m_pInfoEspecial, &c.m_Info);
    if (bVeneno) foso->RecibeMensaje(MSG_TE_INYECTO_VENENO, 0);
    Victima* v = nullptr;
    CBicho* aleman = Soldado("ALEMAN", INFO_ESPECIAL_ALEMAN_SCRIPT, ALEMAN, &v);
    Choca(foso, aleman);
    ASSERT_EQ(v->mensajes.size(), 1u);
    EXPECT_EQ(v->mensajes[0], bVeneno ? MSG_TE_ME_CAES_DENTRO_Y_MUERES : MSG_TE_ME_CAES_DENTRO);
    EXPECT_EQ(v->params[0], reinterpret_cast<intptr_t>(foso));
    // Either kind of pit closes on its first soldier, which is why the second collision adds no
    // message. They differ in bCaido: a plain pit records a soldier inside, while a poisoned one
    // has killed him and is removed at once.
    EXPECT_EQ(c.m_Info.bAbierta, 0);
    EXPECT_EQ(c.m_Info.bCaido, bVeneno ? 0 : 1);
    EXPECT_EQ(Fuera(foso), bVeneno);
    Choca(foso, aleman);
    EXPECT_EQ(v->mensajes.size(), 1u) << "closed";
    // The plain pit has to stay while it holds its soldier, so its removal waits for the message
    // that he has climbed out.
    if (!bVeneno) {
      foso->RecibeMensaje(MSG_SALGO_DEL_FOSO, 0);
      EXPECT_TRUE(Fuera(foso));
    }
  }
}

TEST_F(Trampas, ACoilRunsOutAfterItsUsesUnlessUnlimited) {
  CBicho* comando = Unidad("COMANDO", {50, 50, 0});
  comando->m_eBandoInicial = ALIADO;
  Mete(comando);
  comando->AseguraInventario();
  ComporCableTrampa tres, siempre;
  CBicho* a = Objeto(tres, "CABLE3", ".NUMUSOS 3");
  // A count of 0 stands for no limit, not for an empty coil: it is kept as USOS_ILIMITADOS, and
  // the 50 uses below leave that value unchanged.
  CBicho* b = Objeto(siempre, "CABLE", ".NUMUSOS 0");
  comando->MeteEnContenedor(a);
  EXPECT_EQ(a->m_pInfoEspecial, &tres.m_iUsos);
  // The coil is looked for before each use. With 3 uses it is still carried ahead of the third,
  // and that third use takes it out of the inventory and marks it for destruction.
  for (int32_t i = 1; i <= 3; ++i) {
    EXPECT_TRUE(comando->ContieneTipo(INFO_ESPECIAL_CABLE_TRAMPA)) << i;
    a->RecibeMensaje(MSG_HAGO_UN_USO_CABLE, 0);
  }
  EXPECT_FALSE(comando->ContieneTipo(INFO_ESPECIAL_CABLE_TRAMPA));
  EXPECT_TRUE(Fuera(a));
  for (int32_t i = 0; i < 50; ++i) b->RecibeMensaje(MSG_HAGO_UN_USO_CABLE, 0);
  EXPECT_EQ(siempre.m_iUsos, ComporCableTrampa::USOS_ILIMITADOS);
  EXPECT_FALSE(Fuera(b));
}

TEST_F(Trampas, ATripWireTakesExplosivesOnlyAndKeepsOneReservation) {
  ComporTrampaCable c;
  CBicho* cable = Objeto(c, "TRAMPA");
  EXPECT_EQ(cable->m_eTipoInfoEspecial, INFO_ESPECIAL_TRAMPA_CABLE);
  ASSERT_EQ(InfoTrampaCableDe(cable), &c.m_Info);
  Victima* kit = nullptr;
  CBicho* pKit = Soldado("BOTIQUIN", INFO_ESPECIAL_BOTIQUIN, NEUTRAL, &kit);
  cable->RecibeMensaje(MSG_TE_PONGO_BOMBA, reinterpret_cast<intptr_t>(pKit));
  // A refused object leaves no trace on either side: the wire's record stays empty and the object
  // is not told that it was placed.
  EXPECT_EQ(c.m_Info.pExplosivo, nullptr) << "a first-aid kit is no explosive";
  EXPECT_TRUE(kit->mensajes.empty());
  Victima* bomba = nullptr;
  CBicho* b = Soldado("BOMBA", INFO_ESPECIAL_BOMBA_RETARDO, NEUTRAL, &bomba);
  cable->RecibeMensaje(MSG_TE_PONGO_BOMBA, reinterpret_cast<intptr_t>(b));
  EXPECT_EQ(c.m_Info.pExplosivo, b);
  ASSERT_EQ(bomba->mensajes.size(), 1u);
  EXPECT_EQ(bomba->mensajes[0], MSG_TE_PONGO_EN_TRAMPA);
  // Only the explosive the wire holds is let go when it asks.
  cable->RecibeMensaje(MSG_TE_QUITO_BOMBA, 0);
  cable->RecibeMensaje(MSG_TE_QUITO_BOMBA, reinterpret_cast<intptr_t>(pKit));
  EXPECT_EQ(c.m_Info.pExplosivo, b);
  EXPECT_EQ(bomba->Cuenta(MSG_TE_QUITO_DE_TRAMPA), 0);
  cable->RecibeMensaje(MSG_TE_QUITO_BOMBA, reinterpret_cast<intptr_t>(b));
  EXPECT_EQ(bomba->Cuenta(MSG_TE_QUITO_DE_TRAMPA), 1);
  EXPECT_EQ(c.m_Info.pExplosivo, nullptr);
  // The first unit to announce itself keeps the reservation. A second announcement does not
  // replace it, and a cancellation counts only when it comes from the holder, so DOS cannot free
  // the place that UNO has taken.
  CBicho* uno = Unidad("UNO", {50, 50, 0});
  CBicho* dos = Unidad("DOS", {50, 50, 0});
  cable->RecibeMensaje(MSG_TE_VOY_A_PONER_UNA_BOMBA, reinterpret_cast<intptr_t>(uno));
  cable->RecibeMensaje(MSG_TE_VOY_A_PONER_UNA_BOMBA, reinterpret_cast<intptr_t>(dos));
  EXPECT_EQ(c.m_Info.pReservadaPor, uno);
  cable->RecibeMensaje(MSG_YA_NO_TE_VOY_A_PONER_NINGUNA_BOMBA, reinterpret_cast<intptr_t>(dos));
  EXPECT_EQ(c.m_Info.pReservadaPor, uno);
  cable->RecibeMensaje(MSG_YA_NO_TE_VOY_A_PONER_NINGUNA_BOMBA, reinterpret_cast<intptr_t>(uno));
  EXPECT_EQ(c.m_Info.pReservadaPor, nullptr);
}

TEST_F(Trampas, AGermanTrippingALoadedWireFallsTheWireGoesAndItsMineBlowsUpNextTick) {
  ComporMina mina;
  CBicho* m = Objeto(mina, "MINA",
                     ".RADIOINI 5 .RADIOFIN 40 .ALTURA 30 .VELEXPANSION 2 .DURACION 12 .NUM_BRAZOS 4 .NUM_TROZOS 2");
  mina.PostInit();
  ComporTrampaCable c;
  CBicho* cable = Objeto(c, "TRAMPA");
  cable->RecibeMensaje(MSG_TE_PONGO_BOMBA, reinterpret_cast<intptr_t>(m));
  // The link runs both ways: the wire holds the mine and the mine records the wire it hangs on.
  EXPECT_EQ(mina.m_Info.pAsociado, cable);
  Victima* reserva = nullptr;
  CBicho* r = Soldado("RESERVA", INFO_ESPECIAL_NINGUNO, ALIADO, &reserva);
  cable->RecibeMensaje(MSG_TE_VOY_A_PONER_UNA_BOMBA, reinterpret_cast<intptr_t>(r));
  // A squad member's touch sets nothing off.
  Choca(cable, Soldado("COMANDO", INFO_ESPECIAL_NINGUNO, ALIADO));
  // The mine is given a tick before the explosions are counted, since it blows up in its own Run.
  // Without this tick the count would be 0 whether or not the ally had set it off.
  mina.Run();
  EXPECT_EQ(w.m_lExplosiones.Num(), 0);
  EXPECT_FALSE(Fuera(cable));
  Victima* v = nullptr;
  Choca(cable, Soldado("ALEMAN", INFO_ESPECIAL_ALEMAN_SCRIPT, ALEMAN, &v));
  ASSERT_EQ(v->Cuenta(MSG_TROPIEZAS_CONMIGO), 1);
  // This message carries the address of a pointer to the wire, and it is followed here after the
  // send has finished, so that pointer has to live longer than the call.
  EXPECT_EQ(*reinterpret_cast<CBicho* const*>(v->params[0]), cable);
  EXPECT_TRUE(Fuera(cable));
  // A wire that goes must also let go of the unit that had reserved it: that unit is told it can
  // no longer place its bomb, and the reservation is cleared.
  EXPECT_EQ(reserva->Cuenta(MSG_YA_NO_PUEDES_PONERME_BOMBA), 1);
  EXPECT_EQ(c.m_Info.pReservadaPor, nullptr);
  EXPECT_EQ(w.m_lExplosiones.Num(), 0);
  mina.Run();
  EXPECT_EQ(w.m_lExplosiones.Num(), 1);
  // Soldado points v at the new soldier's own record, so the zero below is about him and not about
  // the one who tripped first. The wire is marked but still receives the collision, and it has to
  // ignore it.
  Choca(cable, Soldado("OTRO", INFO_ESPECIAL_ALEMAN_SCRIPT, ALEMAN, &v));
  EXPECT_EQ(v->mensajes.size(), 0u) << "the wire has gone";
}

TEST_F(Trampas, AShotWireGoesAndSetsItsExplosiveOff) {
  ComporTrampaCable c;
  CBicho* cable = Objeto(c, "TRAMPA");
  Victima* granada = nullptr;
  cable->RecibeMensaje(MSG_TE_PONGO_BOMBA,
                       reinterpret_cast<intptr_t>(Soldado("GRANADA", INFO_ESPECIAL_GRANADA, NEUTRAL, &granada)));
  TImpacto i;
  i.InitDeTabla(TImpacto::TIPO_RIFLE);
  // The message points at i, so calling InitDeTabla on i again changes the impact that the same
  // message delivers the second time.
  TMensajeImpacto m{nullptr, nullptr, &i, 0, 0, 0, nullptr, 0};
  cable->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_FALSE(Fuera(cable)) << "only an explosion";
  i.InitDeTabla(TImpacto::TIPO_EXPLOSION);
  cable->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_TRUE(Fuera(cable));
  EXPECT_EQ(granada->Cuenta(MSG_EXPLOTA_BOMBA_EXPLOTA), 1);
}

TEST_F(Trampas, TheToolsPublishTheirRecordsUsesAndIcons) {
  test_support::LogCapture log;
  ComporBotiquin kit;
  CBicho* k = Objeto(kit, "BOTIQUIN", ".CANT_DE_DOSIS 0");
  EXPECT_NE(log.text.find("WAR: Se ha inicializado un botiquin sin ninguna dosis. Muy util. Le pongo una cura.\n"),
            std::string::npos);
  // The record published on the unit is a plain count of doses. The 0 from the keys has been
  // raised to 1, which is the single cure the log line announces.
  EXPECT_EQ(*static_cast<int32_t*>(k->m_pInfoEspecial), 1);
  k->RecibeMensaje(MSG_COJO_UNA_CURA, 0);
  // The second taking finds the kit empty: 1 becomes 0 and then stays at 0 instead of going
  // negative.
  k->RecibeMensaje(MSG_COJO_UNA_CURA, 0);
  EXPECT_EQ(kit.m_iDosis, 0);
  EXPECT_EQ(*static_cast<int32_t*>(k->m_pInfoEspecial), 0) << "the copy follows";
  // Unbinding takes back what binding published, both the kind and the pick-up flag, so the unit
  // no longer passes for a first-aid kit.
  kit.Desliga();
  EXPECT_EQ(k->m_eTipoInfoEspecial, 0);
  EXPECT_EQ(k->m_uFlagsCogible & FC_BOTIQUIN, 0u);
  ComporSoplete soplete;
  Objeto(soplete, "SOPLETE");
  soplete.m_Info.iCargas = 1;
  int32_t n = 0;
  bool bBajo = false;
  EXPECT_TRUE(soplete.GetUsos(&n, &bBajo));
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(bBajo);
  ComporDetector detector;
  CBicho* d = Objeto(detector, "DETECTOR", ".RADIODETECCION 50");
  // The published value is the square of the radius, 50 x 50 = 2500, so it has to be compared with
  // squared distances.
  EXPECT_EQ(*static_cast<float*>(d->m_pInfoEspecial), 2500.0f);
  ComporJeringuilla suelta, llevada;
  Objeto(suelta, "JERINGA");
  CBicho* j = Objeto(llevada, "JERINGA2");
  // The container must be set before PostInit, which picks the starting dose from it: a syringe
  // lying loose starts at 0 and one already carried starts full.
  j->m_pContenidoEn = Unidad("PORTADOR", {50, 50, 0});
  suelta.PostInit();
  llevada.PostInit();
  EXPECT_EQ(suelta.m_iDosis, 0);
  EXPECT_EQ(llevada.m_iDosis, ComporJeringuilla::DOSIS_LLENA);
  char sz[32];
  llevada.GetNombreIcono(sz);
  EXPECT_STREQ(sz, "CJeringa3");
  // A dose with no icon of its own gives an empty name; the buffer is overwritten and does not
  // keep the previous CJeringa3.
  llevada.m_iDosis = 7;
  llevada.GetNombreIcono(sz);
  EXPECT_STREQ(sz, "");
  ComporSilbato silbato;
  CBicho* s = Objeto(silbato, "SILBATO", ".PERRO CHUCHO");
  EXPECT_STREQ(silbato.m_Info.szTokenPerro, "CHUCHO");
  EXPECT_EQ(silbato.m_Info.pPerro, nullptr) << "the squad goes by the token";
  CBicho* perro = Unidad("CHUCHO", {50, 50, 0});
  Mete(perro);
  // The dog is created after the whistle, so the name can only be turned into a unit now. Until
  // PostCarga runs, the record holds the token and a null pointer.
  silbato.PostCarga();
  EXPECT_EQ(silbato.m_Info.pPerro, perro);
  EXPECT_NE(s->m_uFlagsCogible & FC_SILBATO, 0u);
}

}  // namespace

}  // namespace VELTA_UNICO
