// The short-lived and remote-controlled objects on a small world: the decoy's states, the
// footprints a walker leaves and their lifetime, the footprint tracker of the soldiers' senses, the
// flame that burns what it touches and the bouncing pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FijosPrueba.h"
#include "Juego/Comportamientos/ComporArmas.h"
#include "Juego/Comportamientos/ComporFijos.h"
#include "Juego/Comportamientos/ComporSenuelo.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/Unidades/Motor.h"

namespace VELTA_UNICO {

namespace {

// Keeps the impacts it takes.
struct Quemado final : CComportamiento {
  std::vector<int32_t> tipos;
  std::vector<IBicho*> origenes;
  // Copies the type and the origin out of the message, since the impact it points at need not
  // outlive the call.
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje != MSG_ERES_IMPACTADO) return;
    const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
    tipos.push_back(m->pImpacto->iTipo);
    origenes.push_back(m->pOrigen);
  }
};

// A motor that reports running until told.
struct MotorVolando final : Motor {
  // The order starts as running, and a test ends the flight by writing another state into the same
  // field.
  MotorVolando() { m_eEstadoOrden = EJECUTANDO; }
};

struct Efimeros : fijos_prueba::Mundo {
  template <class T>
  CBicho* Objeto(T& c, const char* szToken, const std::string& claves = "", TVector3 v = {50, 50, 0}) {
    // The unit enters the world before its behaviour is prepared, and the caller keeps the
    // behaviour, so that must outlive its use by the unit.
    CBicho* b = Unidad(szToken, v);
    Mete(b);
    Prepara(c, b, claves);
    return b;
  }
  // Removal is only marked, not done on the spot, so a unit can still be read after its behaviour
  // has given it up.
  static bool Fuera(const CBicho* b) { return (b->m_uFlagsListas2 & FL_LISTAS2_A_DESTRUIR) != 0; }
  // The collision message carries the address of a pointer to the other unit, not the unit itself.
  // The local p gives it something to point at during the call.
  static void Choca(CBicho* pObjeto, IBicho* pOtro) {
    IBicho* p = pOtro;
    pObjeto->RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&p));
  }
};

TEST_F(Efimeros, AHitDecoyStaysBrokenUntilPickedUpAgain) {
  ComporSenuelo c;
  CBicho* s = Objeto(c, "SENUELO");
  ASSERT_EQ(s->m_eTipoInfoEspecial, INFO_ESPECIAL_SENUELO);
  const auto* info = InfoSenueloDe(s);
  ASSERT_TRUE(info);
  s->RecibeMensaje(MSG_ENCIENDE_SENUELO, 0);
  // Sent twice on purpose: the message switches on and does not toggle.
  s->RecibeMensaje(MSG_ENCIENDE_SENUELO, 0);
  EXPECT_EQ(info->bEncendido, 1);
  TImpacto i;
  i.InitDeTabla(TImpacto::TIPO_PISTOLA);
  TMensajeImpacto m{nullptr, nullptr, &i, 0, 0, 0, nullptr, 0};
  s->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_EQ(info->bRoto, 1);
  s->RecibeMensaje(MSG_APAGA_SENUELO, 0);
  EXPECT_EQ(info->bRoto, 1) << "switched off, it stays broken";
  EXPECT_EQ(info->bEncendido, 0);
  s->RecibeMensaje(MSG_ENCIENDE_SENUELO, 0);
  EXPECT_EQ(info->bEncendido, 0) << "broken, it cannot be switched on";
  // Going into a container is what picking the decoy up means here; it mends the decoy but does
  // not switch it on.
  s->RecibeMensaje(MSG_ENTRADA_EN_CONTENEDOR, 0);
  EXPECT_EQ(info->bRoto, 0);
  s->RecibeMensaje(MSG_ENCIENDE_SENUELO, 0);
  EXPECT_EQ(info->bEncendido, 1);
  // Letting go has to clear both the special data, which the unit would otherwise still announce,
  // and the flag that lets it be picked up as a decoy.
  c.Desliga();
  EXPECT_EQ(s->m_eTipoInfoEspecial, 0);
  EXPECT_EQ(s->m_uFlagsCogible & FC_SENUELO, 0u);
}

TEST_F(Efimeros, AFootprintWithoutLifetimeGoesAtItsFirstTickAndAWalkersLasts150) {
  ComporPisada c;
  CBicho* p = Objeto(c, "PISADA_DATOS", ".ANGULO 90");
  // The unit points straight into the behaviour's own record, so the behaviour may not move or die
  // while the unit is in use.
  EXPECT_EQ(p->m_pInfoEspecial, &c.m_Info);
  EXPECT_NE(p->m_uFlagsVisibilidad[0] & (1u << 7), 0u);
  EXPECT_EQ(p->m_eEstadoFisico, FST_AGACHADO);
  c.Run();
  EXPECT_NE(p->m_uFlagsListas & FL_LISTA_VISI, 0u) << "seen from its first tick";
  EXPECT_TRUE(Fuera(p));
  CRegistroTokens tokens;
  tokens.Init();
  test_support::ScopedValue<CRegistroTokens*> conTokens{w.m_pGeneradorTokens, &tokens};
  // 0x40000000 is a quarter turn, the same as the 90 degrees given to Deja, so the footprint's
  // angle can be checked as an exact number.
  CBicho* andante = Unidad("ANDANTE", {60, 50, 0}, 0x40000000u);
  Mete(andante);
  CBicho* huella = ComporPisada::Deja(andante, 90.0f, ComporPisada::VIDA_PISADA_ANDANTE, 4);
  ASSERT_TRUE(huella);
  // New units wait in the deferred lists. Without this step the footprint would not yet be in the
  // list of units that run, which is checked below.
  w.AplicaListasDiferidas();
  EXPECT_STREQ(huella->m_szToken, "PISADA00000");
  EXPECT_EQ(huella->m_eBando, NEUTRAL);
  EXPECT_EQ(huella->m_Pos.vPos.x, 60.0f);
  EXPECT_EQ(huella->m_aAngulo, 0x40000000u);
  EXPECT_NE(huella->m_uFlagsListas & FL_LISTA_EJEC, 0u);
  auto* cp = dynamic_cast<ComporPisada*>(huella->m_pComportamiento);
  ASSERT_TRUE(cp);
  EXPECT_EQ(cp->m_Info.pDueno, andante);
  EXPECT_EQ(cp->m_Info.iNumero, 4);
  // A lifetime of 150 lasts 150 full ticks and ends on the next. The first footprint, with a
  // lifetime of 0, follows the same rule and goes on tick 1.
  for (int32_t t = 0; t < 150; ++t) cp->Run();
  EXPECT_FALSE(Fuera(huella));
  cp->Run();
  EXPECT_TRUE(Fuera(huella));
}

TEST_F(Efimeros, TheTrackerKeepsTheFreshestFootprintOfItsOwner) {
  CBicho* a = Unidad("A", {10, 10, 0});
  CBicho* b = Unidad("B", {10, 10, 0});
  // The units keep pointers into these behaviours, so each is allocated on its own; stored by
  // value they would move as the vector grows.
  std::vector<std::unique_ptr<ComporPisada>> comps;
  auto pisada = [&](CBicho* pDueno, int32_t iNumero) {
    comps.push_back(std::make_unique<ComporPisada>());
    // The position encodes the number, x = 20 + number, so a position read back tells which
    // footprint it came from.
    CBicho* p = Unidad(("P" + std::to_string(comps.size())).c_str(), {float(20 + iNumero), 10, 0});
    Prepara(*comps.back(), p, "");
    comps.back()->m_Info = {pDueno, 0.0f, 150, iNumero};
    return p;
  };
  RastreadorPisadas r;
  r.Init();
  EXPECT_EQ(r.m_bInicializado, 1);
  r.Anota(pisada(a, 0));
  EXPECT_TRUE(r.HayPisada()) << "number 0 is taken when none is held";
  TInfoPisada info;
  TDescriptorPos pos;
  // Reading the footprint also marks it as seen, so HayNueva turns false although the footprint is
  // still held.
  r.GetPisada(&info, &pos);
  EXPECT_FALSE(r.HayNueva());
  EXPECT_EQ(pos.vPos.x, 20.0f);
  r.Anota(pisada(a, 5));
  r.Anota(pisada(b, 3));
  EXPECT_EQ(r.m_Pisada.iNumero, 5) << "without a filter the highest wins";
  // Forgetting drops the footprint but not its number: after 5, number 4 is refused and 6 is
  // taken. An old trail is therefore not picked up again.
  r.Olvida();
  EXPECT_FALSE(r.HayPisada());
  r.Anota(pisada(a, 4));
  EXPECT_FALSE(r.HayPisada()) << "older than the forgotten one";
  r.Anota(pisada(a, 6));
  EXPECT_EQ(r.m_Pisada.iNumero, 6);
  r.SetDueno(b);
  r.Anota(pisada(a, 9));
  EXPECT_EQ(r.m_Pisada.iNumero, 6) << "another owner's";
  // AnotaPisada skips the comparison of numbers: 1 replaces the 6 that Anota would have kept.
  r.AnotaPisada(pisada(b, 1));
  EXPECT_EQ(r.m_Pisada.iNumero, 1) << "taken whatever its number";
  EXPECT_TRUE(r.HayNueva());
  r.Termina();
  EXPECT_EQ(r.m_bInicializado, 0);
  // The units belong to the world and outlive this vector, so their links are cut before the
  // behaviours are freed.
  for (auto& c : comps) c->GetBicho()->m_pComportamiento = nullptr;
}

TEST_F(Efimeros, TheFlameBurnsOthersInSightButNeverItsWielder) {
  CBicho* dueno = Unidad("DUENO", {20, 50, 0});
  Mete(dueno);
  ComporLlama c;
  // The wielder is named by its token, which is why DUENO is already in the world when the flame
  // is prepared.
  CBicho* llama = Objeto(c, "LLAMA", ".LANZALLAMAS_DUENO DUENO", {30, 50, 0});
  c.PostInit();
  EXPECT_EQ(llama->m_eTipoInfoEspecial, INFO_ESPECIAL_LLAMA);
  Quemado rDueno, rCerca, rTras;
  dueno->m_pComportamiento = &rDueno;
  Choca(llama, dueno);
  EXPECT_TRUE(rDueno.tipos.empty());
  CBicho* cerca = Unidad("CERCA", {40, 50, 0});
  cerca->m_pComportamiento = &rCerca;
  Choca(llama, cerca);
  ASSERT_EQ(rCerca.tipos.size(), 1u);
  EXPECT_EQ(rCerca.tipos[0], 13);
  // The hit is put down to the wielder, not to the flame that touched the victim.
  EXPECT_EQ(rCerca.origenes[0], dueno);
  // Across the gap between the rooms (no floor between 200 and 300) the line is not clear.
  CBicho* tras = Unidad("TRAS", {350, 50, 0});
  tras->m_pComportamiento = &rTras;
  Choca(llama, tras);
  EXPECT_TRUE(rTras.tipos.empty());
  dueno->m_pComportamiento = nullptr;
  cerca->m_pComportamiento = nullptr;
  tras->m_pComportamiento = nullptr;
}

TEST_F(Efimeros, APieceLiesFortyTicksOrFliesUntilItsMotorIsDone) {
  CBicho* suelta = Unidad("POSTE", {50, 50, 0});
  Mete(suelta);
  ASSERT_EQ(ComporRebote::PonEn(suelta), 0);
  EXPECT_EQ(ComporRebote::PonEn(suelta), 1) << "one behaviour per unit";
  auto* c = static_cast<ComporRebote*>(suelta->m_pComportamiento);
  EXPECT_EQ(c->GetBicho(), suelta);
  // The limit is tested from both sides: after 39 ticks the piece still lies there, and the
  // fortieth marks it for removal.
  for (int32_t t = 0; t < 39; ++t) c->Run();
  EXPECT_FALSE(Fuera(suelta));
  c->Run();
  EXPECT_TRUE(Fuera(suelta));
  CBicho* lanzada = Unidad("FAROL", {50, 50, 0});
  Mete(lanzada);
  auto* motor = new MotorVolando();
  lanzada->m_pMotor = motor;
  ASSERT_EQ(ComporRebote::PonEn(lanzada), 0);
  auto* d = static_cast<ComporRebote*>(lanzada->m_pComportamiento);
  // Sixty ticks are well past the forty of a piece without a motor, so that count does not end a
  // flight.
  for (int32_t t = 0; t < 60; ++t) d->Run();
  EXPECT_FALSE(Fuera(lanzada)) << "flying";
  motor->m_eEstadoOrden = Motor::CUMPLIDO;
  // One tick after the motor is done is enough; no further wait of forty ticks begins on landing.
  d->Run();
  EXPECT_TRUE(Fuera(lanzada));
  // The world owns the pieces' behaviours from here.
  suelta->m_pComportamiento = nullptr;
  lanzada->m_pComportamiento = nullptr;
  delete c;
  delete d;
}

}  // namespace

}  // namespace VELTA_UNICO
