// The bomb and the land mines on a small world: their keys, the kinds they publish, arming and
// disarming, the delay, the protected units that hold them back (a table of real scripted allies
// and children beside the bombs and both mines), contacts by side and by vehicle, the traps they
// notify and the one blow-up each makes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../Chusma/ChusmaNuevo/AccionesAliadoPrueba.h"
#include "../FalsosMundo.h"
#include "Support/CapturaLog.h"
#include "FijosPrueba.h"
#include "Juego/Comportamientos/ComporExplosivos.h"
#include "Juego/Comportamientos/ComporExplotables.h"
#include "Juego/Comportamientos/ComporMinaSubmarina.h"
#include "Juego/Comportamientos/ComporNino.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/Unidades/InfoVehiculo.h"

namespace VELTA_UNICO {

namespace {

// The keys the explosives here share, with a final radius of 40. It has no RETARDO, so a bomb made
// from it alone is a remote one, and it ends in a space so that more keys can be appended.
constexpr const char* kClaves =
    ".RADIOINI 5 .RADIOFIN 40 .ALTURA 30 .VELEXPANSION 2 .DURACION 12 .NUM_BRAZOS 4 .NUM_TROZOS 2 ";

struct Explosivos : fijos_prueba::Mundo {
  fijos_prueba::Registro rTrampa, rPortador;
  CBicho* trampa = nullptr;

  void SetUp() override {
    // The base builds the world first, since Unidad needs it to make the trap.
    fijos_prueba::Mundo::SetUp();
    trampa = Unidad("TRAMPA", {20, 20, 0});
    trampa->m_pComportamiento = &rTrampa;
  }
  // A unit of the world at the point with the behaviour set up from the keys.
  template <class T>
  CBicho* Explosivo(T& c, const char* szToken, const std::string& claves, TVector3 v = {50, 50, 0}) {
    // The unit enters the world before its keys are read. PostInit is left to the caller, because
    // for a mine it decides between armed and disarmed and some tests must set the holder first.
    // The behaviour belongs to the test, not to the unit.
    CBicho* b = Unidad(szToken, v);
    Mete(b);
    EXPECT_EQ(Prepara(c, b, claves), 0);
    return b;
  }
  // A protected unit (a child) at the point.
  CBicho* Nino(TVector3 v) {
    // It has no behaviour: the published kind and the place in the world's list of scripted allies
    // are enough for an explosive to count it.
    CBicho* n = Unidad("NINO", v);
    n->m_eTipoInfoEspecial = INFO_ESPECIAL_NINO;
    EXPECT_EQ(w.MeteAliadoScript(n), 0);
    return n;
  }
  int32_t Explosiones() const { return w.m_lExplosiones.Num(); }
  int32_t Avisos(int32_t iMensaje) const {
    int32_t n = 0;
    for (const auto& m : rTrampa.mensajes) n += m.first == iMensaje;
    return n;
  }
  static void Choca(CBicho* pExplosivo, IBicho* pOtro) {
    // The message carries the address of a pointer, not the pointer itself, and that variable
    // lives only as long as the call.
    IBicho* p = pOtro;
    pExplosivo->RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&p));
  }
  void Impacta(CBicho* pExplosivo, int32_t iTipo) {
    // The impact is filled from the table for its kind and passed by address, so the explosive has
    // to use it within the call.
    TImpacto i;
    i.InitDeTabla(iTipo);
    TMensajeImpacto m{nullptr, nullptr, &i, 0, 0, 0, nullptr, 0};
    pExplosivo->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  }
  bool Listado(const CBicho* b) const {
    for (auto* n = w.m_lExplosivos.Primero(); n; n = w.m_lExplosivos.Siguiente(n))
      if (n->m_Elemento == b) return true;
    return false;
  }
};

// Keys are read in a fixed order and the first missing required one ends the reading. What was
// read before it stays, here the radius 40 and 4 arms; what comes after keeps its initial value.
TEST_F(Explosivos, AMissingRequiredKeyIsLoggedOnceAndStopsTheReading) {
  test_support::LogCapture log;
  ComporMina c;
  CBicho* b = Unidad("MINA", {50, 50, 0});
  EXPECT_EQ(Prepara(c, b, ".RADIOINI 5 .RADIOFIN 40 .ALTURA 30 .VELEXPANSION 2 .DURACION 12 .NUM_BRAZOS 4 .TROZOS X"),
            1);
  // Both lines must follow each other in the log, the warning for the missing tag and then the
  // error for the required key.
  EXPECT_NE(log.text.find("WAR: No Encontrado Tag: NUM_TROZOS\nERR: No Encontrado Tag: NUM_TROZOS\n"),
            std::string::npos)
      << log.text;
  EXPECT_EQ(c.m_Params.uNumBrazos, 4u);
  EXPECT_STREQ(c.m_Params.szTrozos, "") << "TROZOS is not read after the failure";
  EXPECT_EQ(c.m_Info.fRadio, 40.0f);
  // A missing RADIOFIN leaves the radius 0 and reads nothing more.
  ComporBomba d;
  CBicho* e = Unidad("BOMBA", {50, 50, 0});
  EXPECT_EQ(Prepara(d, e, ".RADIOINI 5 .ALTURA 30 .RETARDO 9"), 1);
  EXPECT_EQ(d.m_Info.fRadio, 0.0f);
  // The 9 is in the text but comes after the failed key, so the delay stays 0 and the bomb is
  // published as a remote one.
  EXPECT_EQ(d.m_uRetardo, 0u);
  EXPECT_EQ(e->m_eTipoInfoEspecial, INFO_ESPECIAL_BOMBA_ACTIVACION) << "bit 1 from the RETARDO not read";
}

TEST_F(Explosivos, TheBombsKindFollowsItsDelayAndItsDebrisItsEffectText) {
  // A delay above 0 makes a timed bomb, while 0 or no key at all makes a remote one. The effect
  // text is compared with its case, so "tocha" gives no debris.
  const struct {
    const char* szClaves;
    int32_t iTipo;
    uint32_t uEfecto;
  } casos[] = {
      {".RETARDO 50 .TIPO_EFECTO NORMAL", INFO_ESPECIAL_BOMBA_RETARDO, explosivos::ESCOMBROS_NORMALES},
      {".TIPO_EFECTO TOCHA", INFO_ESPECIAL_BOMBA_ACTIVACION, explosivos::ESCOMBROS_TOCHOS},
      {".RETARDO 0 .TIPO_EFECTO tocha", INFO_ESPECIAL_BOMBA_ACTIVACION, explosivos::SIN_ESCOMBROS},
      {"", INFO_ESPECIAL_BOMBA_ACTIVACION, explosivos::SIN_ESCOMBROS},
  };
  int32_t n = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szClaves);
    ComporBomba c;
    // Each row needs a token of its own, as the units of the earlier rows are still in the world.
    CBicho* b = Explosivo(c, ("B" + std::to_string(++n)).c_str(), std::string(kClaves) + k.szClaves);
    EXPECT_EQ(b->m_eTipoInfoEspecial, k.iTipo);
    // The unit points at the record inside c, which goes at the end of the row; Desliga withdraws
    // the published kind before that.
    EXPECT_EQ(b->m_pInfoEspecial, &c.m_Info);
    EXPECT_NE(b->m_uFlagsCogible & FC_BOMBA, 0u);
    EXPECT_EQ(c.m_uTipoEfecto, k.uEfecto);
    EXPECT_EQ(c.m_Info.fRadio, 40.0f);
    c.Desliga();
    EXPECT_EQ(b->m_eTipoInfoEspecial, 0);
    EXPECT_EQ(b->m_uFlagsCogible & FC_BOMBA, 0u);
  }
}

// Once its delay has run out, a timed bomb looks for protected units on each tick and stays armed
// while one is near. It goes off on the first tick that finds none.
TEST_F(Explosivos, ATimedBombTestsOnTheTickAfterItsDelayAndWaitsWhileAChildIsNear) {
  ComporBomba c;
  CBicho* b = Explosivo(c, "BOMBA", std::string(kClaves) + ".RETARDO 50");
  b->RecibeMensaje(MSG_ACTIVA_EXPLOSIVO, 0);
  EXPECT_TRUE(c.m_Info.GetActivada());
  EXPECT_TRUE(Listado(b));
  EXPECT_NE(b->m_uFlagsCursor & FL_CUR_DISPARABLE, 0u);
  // The first tick reads 50 and the fiftieth reads 1, so the test for 0 would fall on tick 51.
  for (int32_t t = 1; t <= 50; ++t) c.Run();
  EXPECT_EQ(Explosiones(), 0) << "50 ticks read 50 .. 1";
  // The child is 10 units from the bomb, well inside the radius of 40.
  CBicho* nino = Nino({60, 50, 0});
  for (int32_t t = 0; t < 30; ++t) c.Run();
  EXPECT_EQ(Explosiones(), 0) << "the child holds it back";
  EXPECT_TRUE(c.m_Info.GetActivada()) << "still ticking";
  // 45 units away on each axis, about 63.6 in a straight line.
  nino->m_Pos.vPos = {95, 95, 0};  // beyond 40
  c.Run();
  EXPECT_EQ(Explosiones(), 1);
  EXPECT_TRUE(c.m_Info.GetExplosionada());
  EXPECT_FALSE(c.m_Info.GetActivada());
  EXPECT_FALSE(Listado(b));
  EXPECT_FALSE(b->m_bVisible);
  // Told to blow again, it does nothing.
  b->RecibeMensaje(MSG_EXPLOTA_BOMBA_EXPLOTA, 0);
  b->RecibeMensaje(MSG_ACTIVA_EXPLOSIVO, 0);
  // Neither the order nor the new arming may bring it back, so these ticks must add no blast.
  for (int32_t t = 0; t < 5; ++t) c.Run();
  EXPECT_EQ(Explosiones(), 1) << "one blow-up";
  EXPECT_FALSE(Listado(b));
}

// Unlike the timed bomb, a remote one does not wait: a protected unit near it on its first tick
// disarms it. It keeps its kind and can be armed again.
TEST_F(Explosivos, ARemoteBombGoesOffAtItsFirstTickOrDisarmsItselfBesideAChild) {
  ComporBomba c;
  CBicho* b = Explosivo(c, "BOMBA", kClaves);
  CBicho* nino = Nino({60, 50, 0});
  b->RecibeMensaje(MSG_ACTIVA_EXPLOSIVO, 0);
  c.Run();
  EXPECT_FALSE(c.m_Info.GetActivada()) << "disarmed by the child";
  EXPECT_EQ(b->m_eTipoInfoEspecial, INFO_ESPECIAL_BOMBA_ACTIVACION);
  EXPECT_EQ(Explosiones(), 0);
  // A follower (marked) does not count.
  nino->m_uFlagsChusma = 0x2;
  b->RecibeMensaje(MSG_ACTIVA_EXPLOSIVO, 0);
  c.Run();
  EXPECT_EQ(Explosiones(), 1);
}

TEST_F(Explosivos, TheBombAnswersItsTrapItsHolderAndHits) {
  ComporBomba c;
  CBicho* b = Explosivo(c, "BOMBA", std::string(kClaves) + ".RETARDO 5");
  b->RecibeMensaje(MSG_TE_PONGO_EN_TRAMPA, reinterpret_cast<intptr_t>(trampa));
  EXPECT_EQ(c.m_Info.pAsociado, trampa);
  // A hit that sets it off while unarmed only tells the trap.
  Impacta(b, TImpacto::TIPO_EXPLOSION);
  // Unarmed, the hit leaves the bomb as it was and just sends the notice to the trap, which is
  // left to act on it.
  EXPECT_EQ(Avisos(MSG_EXPLOTO_SOLA), 1);
  EXPECT_FALSE(c.m_Info.GetActivada());
  // Twice the delay of 5, enough to show that the hit did not start the countdown unseen.
  for (int32_t t = 0; t < 10; ++t) c.Run();
  EXPECT_EQ(Explosiones(), 0);
  Impacta(b, TImpacto::TIPO_RIFLE);
  EXPECT_EQ(Avisos(MSG_EXPLOTO_SOLA), 1) << "kind 5 does not set it off";
  // In an ally's container arming is refused; a German's is told to drop it.
  CBicho* aliado = Unidad("ALIADO", {50, 50, 0});
  aliado->m_eBando = ALIADO;
  b->m_pContenidoEn = aliado;
  b->RecibeMensaje(MSG_ACTIVA_EXPLOSIVO, 0);
  EXPECT_FALSE(c.m_Info.GetActivada());
  CBicho* aleman = Unidad("ALEMAN", {50, 50, 0});
  aleman->m_eBando = ALEMAN;
  aleman->m_pComportamiento = &rPortador;
  b->m_pContenidoEn = aleman;
  b->RecibeMensaje(MSG_ACTIVA_EXPLOSIVO, 0);
  // A holder on the German side does not prevent the arming, and gets the order to drop the bomb
  // in the same call.
  EXPECT_TRUE(c.m_Info.GetActivada());
  ASSERT_EQ(rPortador.mensajes.size(), 1u);
  EXPECT_EQ(rPortador.mensajes[0].first, MSG_SUELTA_LA_PUTA_BOMBA);
  EXPECT_EQ(Avisos(MSG_EXPLOTO_SOLA), 2) << "arming tells the trap";
  // Picked up, it is disarmed; a hit while armed cuts the delay.
  b->RecibeMensaje(MSG_ENTRADA_EN_CONTENEDOR, 0);
  EXPECT_FALSE(c.m_Info.GetActivada());
  // The holder has to be cleared before the next order, since arming depends on who carries the
  // bomb.
  b->m_pContenidoEn = nullptr;
  b->RecibeMensaje(MSG_EXPLOTA_BOMBA_EXPLOTA, 0);
  // For a bomb this order means arming it, with the blow-up left to its ticks.
  EXPECT_TRUE(c.m_Info.GetActivada());
  Impacta(b, TImpacto::TIPO_PISTOLA);
  // With the delay of 5 intact the bomb would go off on the sixth tick, so a blast on the first
  // shows that the hit cut it.
  c.Run();
  EXPECT_EQ(Explosiones(), 1);
  // A new trap replaces the old one, which is told.
  ComporBomba d;
  CBicho* e = Explosivo(d, "BOMBA2", kClaves);
  e->RecibeMensaje(MSG_TE_PONGO_EN_TRAMPA, reinterpret_cast<intptr_t>(trampa));
  CBicho* otra = Unidad("OTRA", {20, 20, 0});
  e->RecibeMensaje(MSG_TE_PONGO_EN_TRAMPA, reinterpret_cast<intptr_t>(otra));
  EXPECT_EQ(Avisos(MSG_TE_QUITO_BOMBA), 1);
  EXPECT_EQ(d.m_Info.pAsociado, otra);
  e->RecibeMensaje(MSG_TE_QUITO_DE_TRAMPA, 0);
  EXPECT_EQ(d.m_Info.pAsociado, nullptr);
}

TEST_F(Explosivos, AnEnemyMineIsHiddenCountedAndGoesOffForAlliesOnly) {
  ComporMina c;
  CBicho* m = Explosivo(c, "MINA", kClaves);
  // With no holder, PostInit arms the mine, hides it, lists it and adds it to its sector's count,
  // and it cannot be picked up.
  c.PostInit();
  EXPECT_EQ(m->m_eTipoInfoEspecial, INFO_ESPECIAL_MINA);
  EXPECT_FALSE(m->m_bVisible);
  EXPECT_TRUE(c.m_Info.GetActivada());
  EXPECT_TRUE(Listado(m));
  EXPECT_EQ(m->m_Pos.pSector->m_iMinas, 1);
  EXPECT_EQ(m->m_uFlagsCogible & FC_MINA, 0u);
  CBicho* aleman = Unidad("ALEMAN", {55, 50, 0});
  aleman->m_eBando = ALEMAN;
  Choca(m, aleman);
  c.Run();
  EXPECT_EQ(Explosiones(), 0) << "a German leaves it";
  CBicho* neutral = Unidad("NEUTRAL", {55, 50, 0});
  neutral->m_eBando = NEUTRAL;
  Choca(m, neutral);
  c.Run();
  EXPECT_EQ(Explosiones(), 0);
  CBicho* aliado = Unidad("ALIADO", {55, 50, 0});
  aliado->m_eBando = ALIADO;
  Choca(m, aliado);
  // The contact just leaves the blow-up pending; Run carries it out.
  EXPECT_EQ(Explosiones(), 0) << "at the next tick";
  c.Run();
  EXPECT_EQ(Explosiones(), 1);
  EXPECT_TRUE(c.m_Info.GetExplosionada());
  EXPECT_EQ(m->m_Pos.pSector->m_iMinas, 0) << "the blow-up disarms it";
  c.Run();
  // An exploded mine ignores the direct order as well, even with a tick to carry it out.
  m->RecibeMensaje(MSG_EXPLOTA_BOMBA_EXPLOTA, 0);
  c.Run();
  EXPECT_EQ(Explosiones(), 1) << "one blow-up";
}

TEST_F(Explosivos, AMineHeldAtTheStartIsDisarmedAndTheSquadLaysItAgainstGermans) {
  ComporMina c;
  CBicho* portador = Unidad("COMANDO", {50, 50, 0});
  CBicho* m = Explosivo(c, "MINA", kClaves);
  // The holder must be set before PostInit, which looks at it to choose the disarmed start.
  m->m_pContenidoEn = portador;
  c.PostInit();
  EXPECT_FALSE(c.m_Info.GetActivada());
  EXPECT_EQ(m->m_eTipoInfoEspecial, INFO_ESPECIAL_MINA);
  EXPECT_NE(m->m_uFlagsCogible & FC_MINA, 0u);
  EXPECT_NE(m->m_uFlagsListas & FL_LISTA_SELE, 0u);
  EXPECT_EQ(m->m_Pos.pSector->m_iMinas, 0);
  // Laid and armed by the squad: a German sets it off, an ally does not.
  m->m_pContenidoEn = nullptr;
  // Leaving the container marks the mine as detected; arming is a separate message that follows.
  m->RecibeMensaje(MSG_SALIDA_DE_CONTENEDOR, 0);
  EXPECT_NE(c.m_Info.uFlags & MINA_DETECTADA, 0u);
  m->RecibeMensaje(MSG_ACTIVA_EXPLOSIVO, 0);
  CBicho* aliado = Unidad("ALIADO", {55, 50, 0});
  aliado->m_eBando = ALIADO;
  Choca(m, aliado);
  c.Run();
  // The sides are reversed compared with a mine armed at the start: the ally's touch leaves this
  // one alone and the German's sets it off.
  EXPECT_EQ(Explosiones(), 0);
  CBicho* aleman = Unidad("ALEMAN", {55, 50, 0});
  aleman->m_eBando = ALEMAN;
  Choca(m, aleman);
  c.Run();
  EXPECT_EQ(Explosiones(), 1);
}

TEST_F(Explosivos, DisarmingLowersTheCountOnceAndTheDisarmerMayTouchTheMine) {
  ComporMina c;
  CBicho* m = Explosivo(c, "MINA", kClaves);
  c.PostInit();
  m->m_Pos.pSector->m_iMinas = 1;
  CBicho* artificiero = Unidad("ARTIFICIERO", {55, 50, 0});
  artificiero->m_eBando = ALIADO;
  // The mine keeps who is going to disarm it, so that this unit's touch is treated apart from any
  // other ally's.
  m->RecibeMensaje(MSG_NO_ME_EXPLOTES_QUE_VOY_A_DESARMARTE, reinterpret_cast<intptr_t>(artificiero));
  // A hit sets it off; the disarmer's touch then clears that.
  Impacta(m, TImpacto::TIPO_EXPLOSION);
  // The pending blow-up is a flag that waits for the next Run, which is why a touch arriving
  // before that tick can still cancel it.
  EXPECT_EQ(c.m_bDeboExplosionar, 1);
  Choca(m, artificiero);
  EXPECT_EQ(c.m_bDeboExplosionar, 0);
  c.Run();
  EXPECT_EQ(Explosiones(), 0);
  m->RecibeMensaje(MSG_DESACTIVA_EXPLOSIVO, 0);
  EXPECT_EQ(m->m_Pos.pSector->m_iMinas, 0);
  // The second disarming finds the mine already disarmed, so the sector's count is not lowered
  // again to -1.
  m->RecibeMensaje(MSG_DESACTIVA_EXPLOSIVO, 0);
  EXPECT_EQ(m->m_Pos.pSector->m_iMinas, 0) << "never below 0";
  EXPECT_FALSE(Listado(m));
  EXPECT_NE(m->m_uFlagsCogible & FC_MINA, 0u);
  // Disarmed, it still blows up when ordered to, at the next tick.
  m->RecibeMensaje(MSG_EXPLOTA_BOMBA_EXPLOTA, 0);
  EXPECT_EQ(Explosiones(), 0);
  // The order works on a disarmed mine too, but through the pending flag, so nothing happens until
  // this tick.
  c.Run();
  EXPECT_EQ(Explosiones(), 1);
}

TEST_F(Explosivos, TheAntiTankMineTakesTanksOnly) {
  ComporMinaContraCarro c;
  CBicho* m = Explosivo(c, "MINA_CC", kClaves);
  c.PostInit();
  EXPECT_EQ(m->m_eTipoInfoEspecial, INFO_ESPECIAL_MINA_CONTRA_CARRO);
  EXPECT_EQ(m->m_Pos.pSector->m_iMinas, 0) << "not counted";
  TInfoVehiculo jeep, tanque;
  jeep.SetTipo(TInfoVehiculo::WILLIS);
  tanque.SetTipo(TInfoVehiculo::TANQUE);
  // This number equals the tank's type but belongs to no vehicle record. It catches a mine that
  // reads the record without first checking the unit's kind.
  uint32_t uNoVehiculo = TInfoVehiculo::TANQUE;
  // The tank comes last because a mine blows up once: after it the other rows could no longer show
  // that they leave the mine alone. The soldier's null record must not be read.
  const struct {
    const char* szCaso;
    int32_t iTipo;
    void* pRegistro;
    int32_t nExplosiones;
  } casos[] = {
      {"a jeep", INFO_ESPECIAL_VEHICULO, &jeep, 0},
      {"a vehicle interior whose record begins with 2", INFO_ESPECIAL_INTERIOR_VEHICULO, &uNoVehiculo, 0},
      {"a soldier", INFO_ESPECIAL_NINGUNO, nullptr, 0},
      {"a tank", INFO_ESPECIAL_VEHICULO, &tanque, 1},
  };
  int32_t n = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    CBicho* v = Unidad(("V" + std::to_string(++n)).c_str(), {55, 50, 0});
    v->m_eBando = ALIADO;
    v->m_eTipoInfoEspecial = k.iTipo;
    v->m_pInfoEspecial = k.pRegistro;
    Choca(m, v);
    c.Run();
    EXPECT_EQ(Explosiones(), k.nExplosiones);
  }
}

TEST_F(Explosivos, AMineTellsItsTrapWhenSetOffAndShowsItselfOnceDetected) {
  ComporMina c;
  CBicho* m = Explosivo(c, "MINA", kClaves);
  c.PostInit();
  m->RecibeMensaje(MSG_TE_PONGO_EN_TRAMPA, reinterpret_cast<intptr_t>(trampa));
  Impacta(m, TImpacto::TIPO_RIFLE);
  EXPECT_EQ(Avisos(MSG_EXPLOTO_SOLA), 0);
  // The trap's own touch does not set it off.
  trampa->m_eBando = ALIADO;
  // As an ally the trap would set the mine off by its side, but the unit the mine is associated
  // with is let through.
  Choca(m, trampa);
  EXPECT_EQ(c.m_bDeboExplosionar, 0);
  m->RecibeMensaje(MSG_TE_HE_DETECTADO, 0);
  EXPECT_TRUE(m->m_bVisible);
  EXPECT_NE(c.m_Info.uFlags & MINA_DETECTADA, 0u);
  EXPECT_NE(m->m_uFlagsListas & FL_LISTA_SELE, 0u);
  Impacta(m, TImpacto::TIPO_EXPLOSION);
  EXPECT_EQ(Avisos(MSG_EXPLOTO_SOLA), 1);
  // A neutral touch after that tells the trap again.
  CBicho* neutral = Unidad("NEUTRAL", {55, 50, 0});
  neutral->m_eBando = NEUTRAL;
  Choca(m, neutral);
  // A neutral touch does not set off a quiet mine, but with a blow-up already pending it sends the
  // trap another notice. There is still a single blast on the tick.
  EXPECT_EQ(Avisos(MSG_EXPLOTO_SOLA), 2);
  c.Run();
  EXPECT_EQ(Explosiones(), 1);
}

// Records the events raised.
struct IntendenciaEventos final : IIntendencia {
  std::vector<int32_t> eventos;
  int32_t Init(const CMsb*) override { return 0; }
  void Run() override {}
  uint8_t LanzaEvento(int32_t iCodigo) override {
    eventos.push_back(iCodigo);
    return 0;
  }
};

TEST_F(Explosivos, AnExplodableObjectRaisesItsEventOnAnExplosionsHitOnly) {
  IntendenciaEventos intendencia;
  // Declared after the recorder, so it is destroyed first and the world gets its old pointer back
  // before the recorder goes.
  test_support::ScopedValue<IIntendencia*> conIntendencia{w.m_pIntendencia, &intendencia};
  ComporExplotable c;
  CBicho* o = Explosivo(c, "CAJON", ".EVENTO CAJONAZO .ANIEXPLOSION ROTO.ANI");
  EXPECT_EQ(o->m_eTipoInfoEspecial, INFO_ESPECIAL_EXPLOTABLE);
  // The event is the first four letters of the text packed into 32 bits, the first in the highest
  // byte: "CAJONAZO" becomes CAJO, 0x43414A4F. The remaining letters are dropped.
  EXPECT_EQ(c.m_uEvento, uint32_t('C') << 24 | uint32_t('A') << 16 | uint32_t('J') << 8 | uint32_t('O'));
  Impacta(o, TImpacto::TIPO_RIFLE);
  EXPECT_TRUE(intendencia.eventos.empty());
  Impacta(o, TImpacto::TIPO_EXPLOSION);
  ASSERT_EQ(intendencia.eventos.size(), 1u);
  EXPECT_EQ(uint32_t(intendencia.eventos[0]), c.m_uEvento);
  // Without EVENTO nothing is raised.
  ComporExplotable d;
  CBicho* e = Explosivo(d, "CAJON2", "");
  Impacta(e, TImpacto::TIPO_EXPLOSION);
  EXPECT_EQ(intendencia.eventos.size(), 1u);
  c.Run();
  EXPECT_EQ(c.m_bPrimerTick, 0);
}

// Each impact kind gets a new barrel and two hits in a row. The second must add nothing, because a
// barrel that blew up on the first one is spent.
TEST_F(Explosivos, ABarrelBlowsUpOnTheKindsThatSetExplosivesOffAndOnce) {
  for (int32_t k = 0; k < NUM_TIPOS_IMPACTO; ++k) {
    SCOPED_TRACE(k);
    ComporBarril c;
    CBicho* b = Explosivo(c, ("BARRIL" + std::to_string(k)).c_str(), "");
    EXPECT_EQ(b->m_eTipoInfoEspecial, INFO_ESPECIAL_BARRIL);
    EXPECT_NE(b->m_uFlagsCogible & FC_TRANSPORTABLE, 0u);
    EXPECT_NE(b->m_uFlagsCursor & FL_CUR_DISPARABLE, 0u);
    // The blasts of earlier rows are still in the world's list, so the row is judged by the
    // difference.
    const int32_t n = Explosiones();
    Impacta(b, k);
    Impacta(b, k);
    const bool bVuela = k == 1 || k == 4 || k == 6 || k == 7 || k == 8 || k == 13;
    EXPECT_EQ(Explosiones() - n, bVuela ? 1 : 0);
    EXPECT_EQ(b->m_bVisible != 0, !bVuela);
  }
}

TEST_F(Explosivos, ABarrelHitWhileTheBlastsAreWalkedBlowsUpOnItsNextTick) {
  ComporBarril c;
  CBicho* b = Explosivo(c, "BARRIL", "");
  CIteradorLista<CExplosion*> it;
  // While an iterator is open on the list of blasts the barrel must not add to it. It keeps the
  // hit pending, and its next tick, after Termina, makes the blast.
  it.Comienza(w.m_lExplosiones);  // the world walks its blasts
  Impacta(b, TImpacto::TIPO_EXPLOSION);
  it.Termina();
  EXPECT_EQ(Explosiones(), 0);
  c.Run();
  EXPECT_EQ(Explosiones(), 1);
  c.Run();
  EXPECT_EQ(Explosiones(), 1);
}

TEST_F(Explosivos, ACarriedBarrelKnowsItsCarrierOnce) {
  ComporBarril c;
  CBicho* b = Explosivo(c, "BARRIL", "");
  CBicho* uno = Unidad("UNO", {50, 50, 0});
  CBicho* dos = Unidad("DOS", {50, 50, 0});
  b->RecibeMensaje(MSG_TE_COJO_PARA_LLEVARTE, reinterpret_cast<intptr_t>(uno));
  b->RecibeMensaje(MSG_TE_COJO_PARA_LLEVARTE, reinterpret_cast<intptr_t>(dos));
  // The second request is ignored while there is a carrier. Both the behaviour's pointer and the
  // unit's name the first one, and the release clears the two together.
  EXPECT_EQ(c.m_pPortador, uno);
  EXPECT_EQ(b->m_pPortador, uno);
  b->RecibeMensaje(MSG_DEJO_DE_LLEVARTE, 0);
  EXPECT_EQ(c.m_pPortador, nullptr);
  EXPECT_EQ(b->m_pPortador, nullptr);
}

// ---- The protected list ----

// Real scripted allies and children on the allies' square floor (CUARTEL), one at a time beside a
// timed bomb (a delay of 1), a remote bomb, and a land mine and a naval mine hit by kind 1, each
// made for the row at kAqui.
struct Protegidos : ::testing::Test, acciones_prueba::Escena {
  static constexpr TVector3 kAqui{500, 500, 0};
  static constexpr const char* kClavesNino = ".POS_CONFINAMIENTO [ .XYZ ( 100 100 0 ) .ESC CUARTEL ] .VIGILADOR [ ] "
                                             ".GESTOR_MOVIMIENTO [ ]";
  mundo_prueba::GestorEscenariosFalso escenarios;
  test_support::ScopedGlobal<IGestorEscenarios> conEscenarios{w.m_pGestorEscenarios, &escenarios};
  // A separate map covering the same coordinates, so a unit can be moved to another scenario
  // without changing its position.
  std::unique_ptr<CMapasSectores> pOtroMapa = prueba::CargaTexto(prueba::Cuadrado(0, 0, 1000, 0));
  int32_t n = 0;  // units made

  std::vector<CBicho*> hechos;

  Protegidos() {
    // The child's keys confine it to CUARTEL by name, so the false scenario manager must know that
    // name before a child is made.
    escenarios.escenarios.resize(1);
    escenarios.escenarios[0].sNombre = "CUARTEL";
  }
  // Their behaviours go while the test's path tools are still the ones made.
  ~Protegidos() override {
    // The destructor's body runs before the members and bases go, so the behaviours can still use
    // them. The exchange leaves each unit with a null pointer, so the behaviour is not deleted a
    // second time.
    for (CBicho* b : hechos) delete std::exchange(b->m_pComportamiento, nullptr);
  }

  // A unit of the world at kAqui with its behaviour (which it owns), set up and bound.
  template <class T>
  T& Con(const char* szPrefijo, const std::string& claves, TBando eBando = NEUTRAL) {
    armas_prueba::Unidad* p = Nueva((szPrefijo + std::to_string(++n)).c_str(), eBando, kAqui);
    auto* c = new T;
    p->m_pComportamiento = c;
    mundo_prueba::Documento d("[ " + claves + " ]");
    // The keys are read before the behaviour is bound to its unit, and the unit enters the world
    // once both are done. The document is needed no longer than this function.
    c->Init(d.Raiz());
    c->Liga(p);
    EnMundo(p);
    hechos.push_back(p);
    return *c;
  }
  static void Golpe(CComportamiento& c, int32_t iTipo) {
    TImpacto i;
    i.InitDeTabla(iTipo);
    TMensajeImpacto m{nullptr, nullptr, &i, 0, 0, 0, nullptr, 0};
    c.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  }

  // Whether each explosive goes off beside whoever stands by it now: the timed bomb on the tick
  // it reads 0 (else it keeps ticking), the remote bomb on its first tick (else it disarms
  // itself), the mines when hit.
  struct TVoladuras {
    bool bTiempo, bRemota, bMina, bNaval;
  };
  // Each call makes four new explosives, so one row's blow-ups cannot spend those of the next.
  TVoladuras Voladuras() {
    TVoladuras r{};
    auto& tiempo = Con<ComporBomba>("TIEMPO", std::string(kClaves) + ".RETARDO 1");
    tiempo.RecibeMensaje(MSG_ACTIVA_EXPLOSIVO, 0);
    tiempo.Run();
    // With a delay of 1 the first tick reads 1 and the second reads 0, which is when the bomb
    // looks for protected units.
    tiempo.Run();
    r.bTiempo = tiempo.m_Info.GetExplosionada();
    // Exactly one of the two must hold: a bomb that went off is no longer armed, and one that was
    // held back still is.
    EXPECT_NE(tiempo.m_Info.GetActivada(), r.bTiempo) << "held back, it goes on ticking";
    auto& remota = Con<ComporBomba>("REMOTA", kClaves);
    remota.RecibeMensaje(MSG_ACTIVA_EXPLOSIVO, 0);
    remota.Run();
    r.bRemota = remota.m_Info.GetExplosionada();
    EXPECT_FALSE(remota.m_Info.GetActivada()) << "blown up or disarmed";
    auto& mina = Con<ComporMina>("MINA", std::string(kClaves) + ".TROZOS X");
    Golpe(mina, 1);
    // The pending flag is enough as an answer, since the mine decides at the hit whether it will
    // blow up; no tick is run.
    r.bMina = mina.m_bDeboExplosionar != 0;
    test_support::LogCapture log;  // no surface scenario over the naval mine: its binding logs it
    auto& naval = Con<ComporMinaSubmarina>("NAVAL", std::string(kClaves) + ".TROZOS X");
    Golpe(naval, 1);
    r.bNaval = naval.m_bImpactada != 0;
    return r;
  }
  // A child of the room, beside the explosives.
  CBicho* Nino() { return Con<CComporNino>("NINO", kClavesNino).GetBicho(); }
  // A scripted ally of the room; its crowd type comes from its token, keys and side.
  CBicho* Aliado(const char* szToken, const std::string& claves = acciones_prueba::kTodas, TBando eBando = ALIADO) {
    CBicho* b = Crea(szToken, claves, eBando).GetBicho();
    // Place and sector are set together, because the sector tells an explosive which scenario the
    // unit is in.
    b->m_Pos = {kAqui, Sector(kAqui.x, kAqui.y)};
    return b;
  }
};

TEST_F(Protegidos, OnlyAnUnmarkedChildWithinReachInTheSameScenarioHoldsBombsAndMinesBack) {
  const std::string preso = ".ES_PRISIONERO 1 .EMPIEZA_ATADO 1 " + std::string(acciones_prueba::kTodas);
  // Each row makes its unit through the fixture it is handed, when its turn comes, so the units do
  // not exist side by side. A true bRetiene means that all four explosives must be held back.
  const struct Caso {
    const char* szQue;
    std::function<CBicho*(Protegidos&)> fnCrea;
    bool bRetiene;
  } casos[] = {
      {"tied prisoner", [&](Protegidos& t) { return t.Aliado("PRESO", preso); }, false},
      {"freed prisoner",
       [&](Protegidos& t) {
         CBicho* b = t.Aliado("LIBRE", preso);
         auto* a = static_cast<CAliadoScript*>(b->m_pComportamiento);
         a->RecibeMensaje(MSG_TE_LIBERO, 0);
         for (int i = 0; i < 10 && a->GetTipoChusma() != CAliadoScript::TCH_PRISIONERO_LIBERADO; ++i) a->Run();
         EXPECT_EQ(a->GetTipoChusma(), CAliadoScript::TCH_PRISIONERO_LIBERADO);
         return b;
       },
       false},
      {"crowd ally", [](Protegidos& t) { return t.Aliado("MILICIANO"); }, false},
      {"DUVE", [](Protegidos& t) { return t.Aliado("DUVE"); }, false},
      {"German crowd unit", [](Protegidos& t) { return t.Aliado("SOLDADITO", acciones_prueba::kTodas, ALEMAN); }, false},
      {"missionary", [](Protegidos& t) { return t.Aliado("MISIONERO"); }, false},
      {"child", [](Protegidos& t) { return t.Nino(); }, true},
      {"child with the follower mark",
       [](Protegidos& t) {
         CBicho* b = t.Nino();
         b->m_uFlagsChusma |= 0x2;
         return b;
       },
       false},
      {"child in another scenario",
       [](Protegidos& t) {
         CBicho* b = t.Nino();
         // Only the sector changes; the coordinates stay at kAqui, so the distance is 0 and
         // nothing but the scenario can explain the result.
         b->m_Pos.pSector = t.pOtroMapa->GetMapa(0)->GetSector2D(kAqui.x, kAqui.y);
         return b;
       },
       false},
      {"child beyond reach",
       [](Protegidos& t) {
         CBicho* b = t.Nino();
         // The radius is 40 and the mines reach 40 + 100 = 140, so 300 is out of reach for all
         // four.
         b->m_Pos.vPos.x += 300.0f;  // past the mines' radius + 100
         return b;
       },
       false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szQue);
    CBicho* b = c.fnCrea(*this);
    // Without this check an explosive could go off simply because the unit was not in the list,
    // and the row would pass for the wrong reason.
    ASSERT_TRUE(w.m_lAliadosScript.Busca(b)) << "in the world's protected list";
    const TVoladuras v = Voladuras();
    EXPECT_EQ(v.bTiempo, !c.bRetiene) << "timed bomb";
    EXPECT_EQ(v.bRemota, !c.bRetiene) << "remote bomb";
    EXPECT_EQ(v.bMina, !c.bRetiene) << "land mine";
    EXPECT_EQ(v.bNaval, !c.bRetiene) << "naval mine";
    // The unit must leave the list before the next row; otherwise the plain child would go on
    // holding everything back in the rows after it.
    EXPECT_EQ(w.SacaAliadoScript(b), 0);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
