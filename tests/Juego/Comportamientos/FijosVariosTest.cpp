// Hiding places with their hidden units, fences and wires (the electrified one's sparks and shock
// drawn in a scene), poles, ramps and the garage door's scrolled sprites, on small sector maps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineGrafico/BitmapRLE16.h"
#include "EngineGrafico/Grafico.h"
#include "../../EngineGrafico/RLEPrueba.h"
#include "../FalsosMundo.h"
#include "../Unidades/StreamMemoria.h"
#include "EngineGrafico/Efecto.h"
#include "FijosPrueba.h"
#include "Juego/Animacion/GrupoEfectos.h"
#include "Juego/Comportamientos/ComporEscondite.h"
#include "Juego/Comportamientos/ComporPoste.h"
#include "Juego/Comportamientos/ComporPuertaGaraje.h"
#include "Juego/Comportamientos/ComporRampa.h"
#include "Juego/Comportamientos/ComporVallas.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using fijos_prueba::Mundo;
using fijos_prueba::Registro;

// A unit's behaviour that keeps the amounts of the hits it takes.
struct Golpes : CComportamiento {
  std::vector<int32_t> cantidades;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    // The parameter is the address of the sender's message carried as an integer, so the amount is
    // copied out during the call instead of keeping the pointer.
    if (iMensaje == MSG_ERES_IMPACTADO) cantidades.push_back(reinterpret_cast<TMensajeImpacto*>(iParam)->pImpacto->iCantidad);
  }
};

using Escondites = Mundo;

TEST_F(Escondites, CapacitySizeAndTheRecentEntriesDecideWhoEntersAndHowLongItShows) {
  ComporEscondite e;
  CBicho* u = Unidad("ESCONDITE", {450, 50, 0});
  ASSERT_EQ(Prepara(e, u, ".CUANTOS_CABEN 1 .AGACHARSE 1"), 0);
  EXPECT_EQ(u->m_eTipoInfoEspecial, INFO_ESPECIAL_ESCONDITE);
  EXPECT_TRUE(u->m_uFlagsUsable & FU_ESCONDITE);
  EXPECT_TRUE(u->m_uFlagsVisibilidad[1] & FV2_ESCONDITE);
  // The hiding place and its visitors in the world, whose list changes apply between steps.
  Mete(u);
  CBicho* a = Unidad("A", {420, 50, 0});
  CBicho* b = Unidad("B", {430, 50, 0});
  Mete(a);
  Mete(b);
  // This is the hiding place's own Mete, not the fixture's: it returns 0 when the unit gets in and
  // 1 when it is refused.
  EXPECT_EQ(e.Mete(a), 0);
  w.AplicaListasDiferidas();
  EXPECT_TRUE(u->m_uFlagsListas & FL_LISTA_VISI);
  EXPECT_EQ(a->m_pEscondite, u);
  // With .CUANTOS_CABEN 1 the first visitor fills the place. The refused unit must leave the count
  // at 1.
  EXPECT_EQ(e.Mete(b), 1) << "full";
  EXPECT_EQ(e.m_Info.nCuantosHay, 1);
  EXPECT_EQ(e.m_Info.iEstado, TInfoEscondite::ESTADO_VISIBLE);
  // Thirty runs still leave the place showing and the 31st clears the state. Leaving the visible
  // list is a deferred change, so the flag is checked after AplicaListasDiferidas.
  for (int k = 0; k < 30; ++k) e.Run();
  EXPECT_EQ(e.m_Info.iEstado, TInfoEscondite::ESTADO_VISIBLE) << "noticeable for 30 ticks";
  e.Run();
  w.AplicaListasDiferidas();
  EXPECT_EQ(e.m_Info.iEstado, TInfoEscondite::ESTADO_NADA);
  EXPECT_FALSE(u->m_uFlagsListas & FL_LISTA_VISI);
  // Out at the place given, facing the angle; in and out at once drops from the visible list.
  EXPECT_EQ(e.Saca(a, {{460, 70, 0}, S(4)}, 0x40000000u), 0);
  EXPECT_EQ(a->m_pEscondite, nullptr);
  EXPECT_FLOAT_EQ(a->m_Pos.vPos.x, 460.0f);
  EXPECT_EQ(a->m_aAngulo, 0x40000000u);
  // The unit went out two steps earlier, so a second exit is refused with 1.
  EXPECT_EQ(e.Saca(a, {{460, 70, 0}, S(4)}, 0), 1) << "not inside";
  EXPECT_EQ(e.Mete(b), 0);
  w.AplicaListasDiferidas();
  // No Run happens between this entry and this exit. The place therefore stops showing because its
  // recent entry is removed, not because the 30 ticks ran out.
  EXPECT_EQ(e.Saca(b, {{460, 70, 0}, S(4)}, 0), 0);
  w.AplicaListasDiferidas();
  EXPECT_EQ(e.m_Info.iEstado, TInfoEscondite::ESTADO_NADA);
  EXPECT_FALSE(u->m_uFlagsListas & FL_LISTA_VISI);
  EXPECT_TRUE(e.m_Info.recientes.empty());

  ComporEsconditeFosa f;
  CBicho* fosa = Unidad("FOSA", {470, 50, 0});
  ASSERT_EQ(Prepara(f, fosa, ".SOLO_CANIJOS 1"), 0);
  EXPECT_EQ(fosa->m_eTipoInfoEspecial, INFO_ESPECIAL_ESCONDITE_FOSA);
  EXPECT_TRUE(fosa->m_uFlagsUsable & FU_ESCONDITEFOSA);
  // The same unit is tried before and after FL_BICHO_CANIJO is set, so the flag alone accounts for
  // the different answers.
  EXPECT_EQ(f.Mete(a), 1) << "only small units";
  a->m_uFlagsBicho |= FL_BICHO_CANIJO;
  EXPECT_EQ(f.Mete(a), 0);
}

TEST_F(Escondites, HidingThenLeavingRestoresTheUnitsLists) {
  ComporEscondite e;
  CBicho* u = Unidad("ESCONDITE", {450, 50, 0});
  ASSERT_EQ(Prepara(e, u, ".CUANTOS_CABEN 2"), 0);
  CBicho* a = Unidad("A", {420, 50, 0});
  Mete(a);
  // The lists change when the deferred changes are applied, so uAntes is read after that step.
  // Read earlier, it would not hold the two lists that the unit must get back.
  ASSERT_EQ(w.MeteBichoEnListas(a, FL_LISTA_SELE | FL_LISTA_CHOC), 0);
  w.AplicaListasDiferidas();
  const uint16_t uAntes = a->m_uFlagsListas;
  ASSERT_EQ(uAntes, FL_LISTA_SELE | FL_LISTA_CHOC);
  ASSERT_EQ(e.Mete(a), 0);
  w.AplicaListasDiferidas();
  EXPECT_EQ(a->m_uFlagsListas, 0) << "hidden: out of every list";
  EXPECT_FALSE(a->m_bVisible);
  // The unit leaves at its own position, which keeps the check to its lists and its visibility.
  ASSERT_EQ(e.Saca(a, a->m_Pos, 0), 0);
  w.AplicaListasDiferidas();
  EXPECT_EQ(a->m_uFlagsListas, uAntes) << "back in exactly the lists it was in";
  EXPECT_TRUE(a->m_bVisible);
  // The manager of hidden units is tried here without a hiding place behaviour around it. Hiding a
  // unit twice returns 1 and must not add a second entry to the list.
  CGestorEscondidos g;
  g.Init(u);
  EXPECT_EQ(g.Esconde(a), 0);
  EXPECT_EQ(g.Esconde(a), 1) << "twice";
  EXPECT_EQ(g.GetLista().size(), 1u);
}

TEST_F(Escondites, APlainHidingPlaceSharesItsHitsAmongTheLivingInside) {
  ComporEscondite e;
  CBicho* u = Unidad("ESCONDITE", {450, 50, 0});
  ASSERT_EQ(Prepara(e, u, ".CUANTOS_CABEN 4"), 0);
  Golpes g[4];
  for (int k = 0; k < 4; ++k) {
    CBicho* b = Unidad(k == 0 ? "H0" : k == 1 ? "H1" : k == 2 ? "H2" : "MUERTO", {420, 50, 0});
    b->m_pComportamiento = &g[k];
    // The dead unit still goes in and takes one of the four places, so the share has to be worked
    // out from the living and not from the number inside.
    if (k == 3) b->m_uFlagsBicho |= FL_BICHO_MUERTO;
    ASSERT_EQ(e.Mete(b), 0);
  }
  TImpacto granada;
  granada.iModo = 0, granada.iCantidad = 90;
  // The message holds a pointer to granada, so both must outlive each delivery. The same message
  // is sent again to the pit below.
  TMensajeImpacto m{nullptr, nullptr, &granada, 0, 0, 0, nullptr, 0};
  e.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  // A hit of 90 among three living units gives 30 each; counting the dead one would give 22.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(g[k].cantidades, std::vector<int32_t>{30}) << k;
  EXPECT_TRUE(g[3].cantidades.empty()) << "the dead get nothing";
  // A pit passes nothing on.
  ComporEsconditeFosa f;
  CBicho* fosa = Unidad("FOSA", {470, 50, 0});
  ASSERT_EQ(Prepara(f, fosa, ".CUANTOS_CABEN 4"), 0);
  Golpes h;
  CBicho* b = Unidad("DENTRO", {470, 50, 0});
  b->m_pComportamiento = &h;
  // A living unit is inside the pit, so the empty list below comes from the pit's own rule and not
  // from a lack of occupants.
  ASSERT_EQ(f.Mete(b), 0);
  f.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_TRUE(h.cantidades.empty());
}

TEST_F(Escondites, TheExitFacesTheClickAcrossTheFirstSideCrossed) {
  CBicho* e = Unidad("ESCONDITE", {450, 50, 0});
  CBicho* u = Unidad("U", {450, 50, 0});
  TDescriptorPos pos{};
  uint32_t a = 0;
  // The room covers x 404 to 500. Going west from 450 at y 50, the first side met is the one at x
  // 404 between y 40 and 60, which borders the doorway strip. The angle is half of the 32-bit
  // turn, which is west.
  ASSERT_TRUE(CalculaSalidaEsconditeHacia(&pos, &a, e, u, {300, 50}));
  EXPECT_EQ(pos.pSector, S(3)) << "through the west side into the doorway";
  EXPECT_NEAR(pos.vPos.x, 404.0f, 0.01f);
  EXPECT_EQ(a, 0x80000000u);
  // Towards y 300 the first side met is the room's edge at y 100. It has no neighbour there, so
  // there is no exit and the function returns false.
  EXPECT_FALSE(CalculaSalidaEsconditeHacia(&pos, &a, e, u, {452, 300})) << "a wall beyond";
  EXPECT_FALSE(CalculaSalidaEsconditeHacia(&pos, &a, e, u, {S(4)->m_vCentro.x, S(4)->m_vCentro.y}))
      << "a click on the centre";
}

using Vallas = Mundo;

TEST_F(Vallas, AFenceNeedsItsScenarioAndSectorAndFallsOnceToHeavyHits) {
  auto* esc = new mundo_prueba::GestorEscenariosFalso;
  esc->escenarios.resize(1);
  esc->escenarios[0].sNombre = "PRUEBA";
  w.m_pGestorEscenarios = esc;
  ComporValla v;
  CBicho* u = Unidad("VALLA", {50, 50, 0});
  // A missing scenario makes Init return 1. The next fence names its scenario but has both ends at
  // x 250, in the gap between the sectors that end at 200 and start at 300, and is refused too.
  EXPECT_EQ(Prepara(v, u, ".POSINI ( 50 10 0 ) .POSFIN ( 50 90 0 )"), 1) << "ESC missing";
  ComporValla fuera;
  EXPECT_EQ(Prepara(fuera, Unidad("FUERA", {50, 50, 0}), ".ESC PRUEBA .POSINI ( 250 10 0 ) .POSFIN ( 250 90 0 )"), 1);
  test_support::LogCapture log;
  ComporValla b;
  CBicho* ub = Unidad("BUENA", {50, 50, 0});
  ASSERT_EQ(Prepara(b, ub, ".ESC PRUEBA .POSINI ( 50 10 0 ) .POSFIN ( 50 90 0 ) .ALTURA 30 .HACIAIZQUIERDA 0"), 0);
  // A sector without the fence flag is reported in the log, yet Init still returns 0 and the fence
  // works.
  EXPECT_NE(log.text.find("NO est\xe1 en un sector valla"), std::string::npos);
  EXPECT_EQ(ub->m_eTipoInfoEspecial, INFO_ESPECIAL_VALLA);
  EXPECT_TRUE(ub->m_uFlagsUsable & FU_VALLA);
  EXPECT_EQ(b.m_Info.pSectorIni, S(0));
  // The settings name just the left direction, so this checks that the right one defaults to 1.
  EXPECT_EQ(b.m_Info.bHaciaDerecha, 1);
  EXPECT_EQ(b.m_Info.bHaciaIzquierda, 0);
  // Both hits go to the same fence. Type 7 comes first so that it meets a standing fence and
  // leaves it up; type 8 then brings it down.
  for (auto [iTipo, bTirada] : {std::pair{7, 0}, {8, 1}}) {
    TImpactoAngular i;
    i.impacto.iTipo = iTipo;
    b.RecibeMensaje(MSG_IMPACTO_ANGULAR, reinterpret_cast<intptr_t>(&i));
    EXPECT_EQ(b.m_Info.bTirada, bTirada) << iTipo;
  }
  // The world deletes the manager it holds. Taking the pointer back before the delete keeps it
  // from being freed twice.
  w.m_pGestorEscenarios = nullptr;
  delete esc;
}

TEST_F(Vallas, BarbedWireBreaksOnceForCuttersAndLightVehicles) {
  test_support::LogCapture log;
  ComporAlambrada falta;
  EXPECT_EQ(Prepara(falta, Unidad("FALTA", {402, 50, 0}), ".POSA ( 350 50 0 )"), 1);
  EXPECT_NE(log.text.find("ERR: No Encontrado Tag: POSB"), std::string::npos);
  ComporAlambrada a, b;
  CBicho* ua = Unidad("A", {402, 50, 0});
  CBicho* ub = Unidad("B", {402, 50, 0});
  ASSERT_EQ(Prepara(a, ua, ".ESC 0 .POSA ( 350 50 0 ) .POSB ( 450 50 0 ) .POSESPERA ( P1 P2 P3 )"), 0);
  EXPECT_TRUE(S(3)->EsAlambrada());
  EXPECT_EQ(ua->m_eTipoInfoEspecial, INFO_ESPECIAL_ALAMBRADA);
  EXPECT_TRUE(ua->m_uFlagsUsable & FU_SIN_NOMBRE_ALAMBRADA);
  // A second wire in the same sector is reported in the log but accepted, with Init returning 0.
  ASSERT_EQ(Prepara(b, ub, ".ESC 0 .POSA ( 350 50 0 ) .POSB ( 450 50 0 )"), 0);
  EXPECT_NE(log.text.find("mas de una alambrada en el mismo sector"), std::string::npos);
  // A German soldier cuts it from handling point A.
  EXPECT_EQ(a.m_Info.PosicionCortarParaAleman.vPos.x, 350.0f);
  EXPECT_EQ(a.m_Info.PosicionCortarParaAleman.pSector, a.m_Info.posA.pSector);
  EXPECT_NE(a.m_Info.PosicionCortarParaAleman.pSector, nullptr);
  // The waiting places keep the list's order from the last slot.
  ASSERT_EQ(a.m_Info.nEspera, 3);
  // Three names fill the slots from the end: P1 goes to slot 2, P2 to slot 1 and P3 to slot 0.
  EXPECT_STREQ(a.m_Info.nombresEspera[2].data(), "P1");
  struct Posicion : IPosicionPredefinida {
    IBicho* pOcupante = nullptr;
    int32_t Lee(const CMsb*) override { return 0; }
    IBicho* GetOcupante() const override { return pOcupante; }
  } p[3];
  // The places follow the same reversed order as the names, so p[0] is P1 in slot 2.
  for (int k = 0; k < 3; ++k) a.m_Info.posEspera[size_t(2 - k)] = &p[k];
  p[0].pOcupante = ua;
  // P1 is taken while P2 and P3 are free. Getting P2 shows that the search runs from the last slot
  // down, in the order of the settings list.
  EXPECT_EQ(a.m_Info.GetPosEsperaLibre(), &p[1]);
  p[1].pOcupante = p[2].pOcupante = ua;
  EXPECT_EQ(a.m_Info.GetPosEsperaLibre(), nullptr);
  // A pedestrian's collision leaves it; a car's breaks it.
  CBicho peaton, coche;
  peaton.m_eTipoColision = TIPO_COLISION_PEATON;
  coche.m_eTipoColision = TIPO_COLISION_VEHICULO;
  // The collision message carries the address of an IBicho pointer, not the unit's own address.
  // Changing choque is therefore enough to send the next collision with another unit.
  IBicho* choque = &peaton;
  a.RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&choque));
  EXPECT_EQ(a.m_Info.bRota, 0);
  choque = &coche;
  a.RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(&choque));
  EXPECT_EQ(a.m_Info.bRota, 1);
  EXPECT_FALSE(S(3)->EsAlambrada());
  // The second wire of the sector breaks without a flag to clear.
  b.RecibeMensaje(MSG_ACTUASOBRE, 0);
  EXPECT_EQ(b.m_Info.bRota, 1);
  EXPECT_NE(log.text.find("comparte sector con otra"), std::string::npos);
}

TEST_F(Vallas, AnElectrifiedFenceShocksUntilSwitchedOffThenIsCut) {
  ComporVallaElectrificable v;
  CBicho* u = Unidad("ELECTRICA", {402, 50, 0});
  ASSERT_EQ(Prepara(v, u, ".ESC 0 .POS_A ( 402 40 0 ) .POS_B ( 402 60 0 ) .ELECTRICA 1 .ELECTRIFICADA 1"), 0);
  v.PostInit();
  // While it stands, the fence makes its whole sector impassable. Cutting it below must make the
  // sector passable again and remove the usable flag from the unit.
  EXPECT_FALSE(S(3)->EsTransitable());
  EXPECT_EQ(v.m_Info.posLadoA.pSector, S(2)) << "left of A -> B (north): the west room";
  EXPECT_EQ(v.m_Info.posLadoB.pSector, S(4));
  EXPECT_EQ(v.m_Chispas.size(), 5u);
  Golpes g;
  CBicho* actor = Unidad("ACTOR", {420, 50, 0});
  actor->m_pComportamiento = &g;
  // Acting on the live fence hits the actor and leaves the fence uncut. The same message after
  // MSG_APAGATE cuts it, so the current is what decides.
  v.RecibeMensaje(MSG_ACTUASOBRE, reinterpret_cast<intptr_t>(static_cast<IBicho*>(actor)));
  EXPECT_EQ(g.cantidades.size(), 1u) << "shocked";
  EXPECT_EQ(v.m_Info.bCortada, 0);
  v.RecibeMensaje(MSG_APAGATE, 0);
  v.RecibeMensaje(MSG_ACTUASOBRE, reinterpret_cast<intptr_t>(static_cast<IBicho*>(actor)));
  EXPECT_EQ(v.m_Info.bCortada, 1);
  EXPECT_TRUE(S(3)->EsTransitable());
  EXPECT_FALSE(u->m_uFlagsUsable & FU_SIN_NOMBRE_ALAMBRADA);
  // The same token gives the same sparks; a plain wire ignores the current and is cut at once.
  ComporVallaElectrificable otra;
  ASSERT_EQ(Prepara(otra, Unidad("ELECTRICA", {402, 50, 0}), ".ESC 0 .POS_A ( 402 40 0 ) .POS_B ( 402 60 0 ) .ELECTRICA 1"), 0);
  otra.PostInit();
  ASSERT_EQ(otra.m_Chispas.size(), v.m_Chispas.size());
  // This fence starts without current, unlike the first one, and still gets the same countdowns.
  // They depend on the token and not on whether the fence is live.
  for (size_t k = 0; k < v.m_Chispas.size(); ++k)
    EXPECT_EQ(otra.m_Chispas[k].iTicksRestantes, v.m_Chispas[k].iTicksRestantes);
  ComporVallaElectrificable simple;
  ASSERT_EQ(Prepara(simple, Unidad("SIMPLE", {402, 50, 0}), ".ESC 0 .POS_A ( 402 40 0 ) .POS_B ( 402 60 0 )"), 0);
  // Without .ELECTRICA the fence does not take the current even when told to switch on, so the
  // first action cuts it.
  simple.RecibeMensaje(MSG_ENCIENDETE, 0);
  EXPECT_EQ(simple.m_Info.bElectrificada, 0);
  simple.RecibeMensaje(MSG_ACTUASOBRE, 0);
  EXPECT_EQ(simple.m_Info.bCortada, 1);
}

// The electrified fence over the doorway strip D (x 400 to 404) of a scenario drawn in a scene.
struct VallasEnEscena : Mundo {
  // Declared before conEscena, which holds its address. Members are destroyed in reverse order, so
  // the world's earlier pointer is back in place before the scene goes, and the world itself, in
  // the base class, outlives both.
  mundo_prueba::EscenariosConEscena escena;
  // The world deletes the scenario manager it holds: it gets the scene's for the test only.
  test_support::ScopedGlobal<IGestorEscenarios> conEscena{w.m_pGestorEscenarios, &escena};
  TablaBichos tabla;
  ScopedMundoGrabacarga conTabla{tabla};
  // Builds each fence on the same line with the same settings, so that the tests differ by token
  // and extra keys. PostInit is included because callers look at the spark group straight away.
  CBicho* Valla(ComporVallaElectrificable& v, const char* szToken, const char* szMas = " .ELECTRIFICADA 1") {
    CBicho* u = Unidad(szToken, {402, 50, 0});
    tabla.Anota(u);
    EXPECT_EQ(Prepara(v, u, std::string(".ESC 0 .POS_A ( 402 40 0 ) .POS_B ( 402 60 0 ) .ELECTRICA 1") + szMas), 0);
    v.PostInit();
    return u;
  }
  static bool Parado(const CGrupoEfectos& g, int32_t i) { return g.GetSlot(i)->bParado != 0; }
};

TEST_F(VallasEnEscena, TheSparksRunAlongTheFenceBlinkAndStopWithTheCurrentTheSameForOneToken) {
  ComporVallaElectrificable v, otra, distinta;
  Valla(v, "ELECTRICA");
  Valla(otra, "ELECTRICA");
  Valla(distinta, "VALLA_DOS");
  ASSERT_TRUE(v.m_pChispas && otra.m_pChispas && distinta.m_pChispas);
  // The reference points into the group that v owns. The checks below count on v keeping that
  // group while the current goes off and on.
  const CGrupoEfectos& g = *v.m_pChispas;
  ASSERT_EQ(g.GetNumSlots(), 5);
  EXPECT_EQ(g.m_vPosicion.x, 402.0f) << "at the unit";
  bool bDistinta = false;
  for (int32_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const CGrupoEfectos::TSlot& s = *g.GetSlot(i);
    EXPECT_EQ(s.iTipo, ComporVallaElectrificable::TIPO_EFECTO_ARCO);
    EXPECT_EQ(s.iFin, -1) << "permanent";
    // From its base on the line (every fifth of it) sideways by under 5 and up by 4 to 90, and
    // thrown at 3.5 from the base.
    EXPECT_NEAR(s.vPosicion.y, 40.0f + 4.0f * float(i), 1e-4f);
    EXPECT_GE(s.vPosicion.x, 397.0f);
    EXPECT_LT(s.vPosicion.x, 407.0f);
    EXPECT_GE(s.vPosicion.z, 4.0f);
    EXPECT_LT(s.vPosicion.z, 90.0f);
    const TVector3& d = s.vDireccion;
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 3.5f, 1e-4f);
    // The base is (402, y, 0), so the offset is (x - 402, 0, z). A zero cross product means that
    // the throw lies along it: offset (3, 0, 4) gives direction (2.1, 0, 2.8), and 2.1 * 4 - 2.8 *
    // 3 = 0.
    EXPECT_NEAR(d.x * (s.vPosicion.z) - d.z * (s.vPosicion.x - 402.0f), 0.0f, 1e-3f) << "away from the base";
    const CGrupoEfectos::TSlot& t = *otra.m_pChispas->GetSlot(i);
    EXPECT_EQ(t.vPosicion.x, s.vPosicion.x);
    EXPECT_EQ(t.vPosicion.z, s.vPosicion.z);
    EXPECT_EQ(t.vDireccion.z, s.vDireccion.z);
    // One arc with another height is enough, since a single arc could happen to match.
    bDistinta = bDistinta || distinta.m_pChispas->GetSlot(i)->vPosicion.z != s.vPosicion.z;
  }
  EXPECT_TRUE(bDistinta) << "another token draws other arcs";
  // The first tick makes the sparks; arc i first goes off T + 2i ticks in, for 3 ticks.
  v.Run();
  for (int32_t i = 0; i < 5; ++i) EXPECT_NE(g.GetSlot(i)->pEfecto, nullptr) << i;
  const int32_t T = v.m_Chispas[0].iTicksEncendida;
  // One run is already done, so the loop stops after T - 1 of them. With T = 10 it adds 8 to make
  // 9, arc 0 is still on, and the next run is the tenth, which stops it.
  for (int32_t t = 2; t < T; ++t) v.Run();
  EXPECT_FALSE(Parado(g, 0));
  v.Run();
  EXPECT_TRUE(Parado(g, 0)) << "arc 0 blinks off at tick T";
  EXPECT_FALSE(Parado(g, 1));
  for (int32_t t = 0; t < 3; ++t) v.Run();
  EXPECT_FALSE(Parado(g, 0)) << "and on again 3 ticks later";
  // The current off stops every spark until they have died out; on again, they take their blink.
  v.RecibeMensaje(MSG_APAGATE, 0);
  // Taken after the switch-off and before the next run. The equal value at the end shows that the
  // countdown stands still while the sparks die out.
  const int32_t iRestantes = v.m_Chispas[1].iTicksRestantes;
  v.Run();
  for (int32_t i = 0; i < 5; ++i) EXPECT_TRUE(Parado(g, i)) << i;
  // The limit of 100 keeps a group that does not finish from hanging the test; the check after the
  // loop then fails instead.
  for (int32_t t = 0; t < 100 && !g.HaTerminado(); ++t) v.Run();
  EXPECT_TRUE(g.HaTerminado()) << "the sparks die out";
  EXPECT_EQ(v.m_Chispas[1].iTicksRestantes, iRestantes) << "the blinks wait meanwhile";
  v.RecibeMensaje(MSG_ENCIENDETE, 0);
  v.Run();
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(Parado(g, i), v.m_Chispas[size_t(i)].bEncendida == 0) << i;
  // Saved and loaded, the sparks start again.
  StreamMemoria m;
  ASSERT_EQ(v.grabacarga(true, &m), 0);
  ComporVallaElectrificable cargada;
  CBicho* u = v.GetBicho();
  // The unit is handed to the new behaviour before it loads. It goes back to v at the end because
  // cargada is destroyed first.
  u->m_pComportamiento = &cargada;
  ASSERT_EQ(cargada.grabacarga(false, &m), 0);
  ASSERT_NE(cargada.m_pChispas, nullptr);
  // The comparison is with a fence of the same token that was not run, so loading must draw the
  // same arcs again from the start.
  EXPECT_EQ(cargada.m_pChispas->GetSlot(3)->vPosicion.z, otra.m_pChispas->GetSlot(3)->vPosicion.z);
  u->m_pComportamiento = &v;
}

TEST_F(VallasEnEscena, AShockFlashesSeventeenArcsAtTheActorEachForItsOwnTicksAndThenGoes) {
  ComporVallaElectrificable v;
  Valla(v, "ELECTRICA");
  Golpes golpes;
  CBicho* actor = Unidad("ACTOR", {420, 50, 0});
  actor->m_pComportamiento = &golpes;
  v.RecibeMensaje(MSG_ACTUASOBRE, reinterpret_cast<intptr_t>(static_cast<IBicho*>(actor)));
  ASSERT_EQ(golpes.cantidades.size(), 1u);
  ASSERT_NE(v.m_pCalambre, nullptr);
  const CGrupoEfectos& g = *v.m_pCalambre;
  ASSERT_EQ(g.GetNumSlots(), 17);
  EXPECT_EQ(g.m_vPosicion.x, 420.0f) << "at the actor";
  for (int32_t i = 0; i < 17; ++i) {
    SCOPED_TRACE(i);
    const CGrupoEfectos::TSlot& s = *g.GetSlot(i);
    EXPECT_EQ(s.iTipo, ComporVallaElectrificable::TIPO_EFECTO_ARCO);
    EXPECT_GE(s.iFin, 3);
    EXPECT_LE(s.iFin, 7) << "lives 3 to 7 ticks";
    // Within 3 of the midpoint between the actor and the fence (411, 50, 0), thrown away from it.
    EXPECT_LE(std::fabs(s.vPosicion.x - 411.0f), 3.0f);
    EXPECT_LE(std::fabs(s.vPosicion.y - 50.0f), 3.0f);
    const TVector3& d = s.vDireccion;
    const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    EXPECT_GE(l, 5.0f);
    // A positive dot product means that the throw points away from the midpoint. Offset (1, 2, 0)
    // with direction (3, 4, 0) gives 3 + 8 = 11; a throw back towards it would be negative.
    EXPECT_GT(d.x * (s.vPosicion.x - 411.0f) + d.y * (s.vPosicion.y - 50.0f) + d.z * s.vPosicion.z, 0.0f);
  }
  // The records switch arc i off after i ticks; once every arc has died out the shock goes.
  v.Run();
  // After one tick arc 0 may be stopped or already inactive, and either one counts as not showing.
  EXPECT_TRUE(g.GetSlot(0)->bParado || !g.GetSlot(0)->bActivo) << "arc 0 never shows";
  EXPECT_NE(g.GetSlot(5)->pEfecto, nullptr);
  // Starts at 1 for the run above, so t counts every tick since the shock. It must pass 7, the
  // longest lifetime, and the limit of 200 ends the loop if the shock stays.
  int32_t t = 1;
  for (; t < 200 && v.m_pCalambre; ++t) v.Run();
  EXPECT_EQ(v.m_pCalambre, nullptr);
  EXPECT_GT(t, 7) << "not before the arcs' lifetimes";
  EXPECT_TRUE(v.m_Calambre.empty());
  EXPECT_EQ(escena.fondo.m_lBichos.Num(), 1) << "the sparks stay";
}

using Postes = Mundo;

TEST_F(Postes, APoleWithoutCableIsGrabbedBehindIt) {
  test_support::LogCapture log;
  ComporPoste p;
  CBicho* u = Unidad("POSTE", {50, 50, 0});
  ASSERT_EQ(Prepara(p, u, ".ALTURA 120 .RADIO_POSTE_OCLUSOR 6"), 0);
  EXPECT_EQ(u->m_eTipoInfoEspecial, INFO_ESPECIAL_POSTE);
  EXPECT_TRUE(u->m_uFlagsUsable & FU_POSTE);
  EXPECT_EQ(u->m_bEnLibreta, 0) << "never a dot on the map";
  p.PostInit();
  // Without .POSICION_BICHO the pole logs a message and keeps the place where the unit was put.
  EXPECT_NE(log.text.find("no tiene asignada la posici\xf3n del bicho"), std::string::npos);
  TDescriptorPos pos{};
  ASSERT_TRUE(ComporPoste::GetPosAgarre(u, &pos));
  // The unit faces angle 0, which is east, so behind it is west: x 32 is 18 short of the pole at
  // 50, at the same y.
  EXPECT_FLOAT_EQ(pos.vPos.x, 32.0f);
  EXPECT_FLOAT_EQ(pos.vPos.y, 50.0f);
  EXPECT_EQ(pos.pSector, S(0));
  ComporPoste q;
  CBicho* v = Unidad("OTRO", {10, 10, 0});
  ASSERT_EQ(Prepara(q, v, ".POSICION_BICHO ( 150 50 60 )"), 0);
  q.PostInit();
  EXPECT_EQ(v->m_Pos.pSector, S(1)) << "placed at POSICION_BICHO";
}

// The ramp's map: platform P (0..100, at 50), the ramp R (100..200, down to 0 at its far edge),
// the connection C (200..300) and the sector U south of it.
struct Rampas : Mundo {
  void SetUp() override {
    Mundo::SetUp();
    // The base SetUp has already loaded its own map into this raw pointer, so that map is freed
    // before the ramp's map replaces it.
    delete w.m_pMapasSectores;
    // The ramp's floor is the plane z = -0.5x + 100: 50 at x 100, level with the platform, 25 at x
    // 150 and 0 at x 200, level with the connection.
    w.m_pMapasSectores =
        prueba::CargaTexto("SECTOR\n FLAGS TRANSITABLE\n ALTURA 50\n V 0 0\n V 100 0\n V 100 100\n V 0 100\nFIN\n"
                           "SECTOR\n FLAGS TRANSITABLE\n SUELO -0.5 0 100\n V 100 0\n V 200 0\n V 200 100\n V 100 100\nFIN\n"
                           "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 200 0\n V 300 0\n V 300 100\n V 200 100\nFIN\n"
                           "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 200 -100\n V 300 -100\n V 300 0\n V 200 0\nFIN\n")
            .release();
    esc->escenarios.resize(1);
    esc->escenarios[0].sNombre = "RAMPA";
    w.m_pGestorEscenarios = esc;
  }
  void TearDown() override {
    // The manager is taken back from the world before it is deleted, because the world would
    // otherwise delete it again.
    w.m_pGestorEscenarios = nullptr;
    delete esc;
    Mundo::TearDown();
  }
  mundo_prueba::GestorEscenariosFalso* esc = new mundo_prueba::GestorEscenariosFalso;
  // The heights match the floors of the map at those points, such as 25 at x 150 on the slope.
  static constexpr const char* kClaves =
      ".POS_ENCIMA [ .ESC RAMPA .XYZ ( 150 50 25 ) ] .POS_DEBAJO [ .XYZ ( 250 -50 0 ) ]"
      " .POS_CONEXION [ .XYZ ( 250 50 0 ) ] .POS_PLATAFORMA [ .XYZ ( 50 50 50 ) ]";
};

TEST_F(Rampas, LoweringReconnectsTheMapAndCarriesTheUnitsOnIt) {
  ComporRampa r;
  CBicho* u = Unidad("RAMPA", {150, 50, 25});
  ASSERT_EQ(Prepara(r, u, kClaves), 0);
  r.PostInit();
  // A reference, so the checks further down see the state change as the ramp moves.
  const TInfoRampa& i = r.m_Info;
  EXPECT_EQ(u->m_eTipoInfoEspecial, INFO_ESPECIAL_RAMPA);
  EXPECT_EQ(i.iEstado, TInfoRampa::ARRIBA);
  EXPECT_EQ(i.nTicksSubida, 60) << "a one-frame sequence moves in 60 ticks";
  EXPECT_EQ(i.pLadoConexion->m_pVecino, S(3)) << "raised: the connection leads under the ramp";
  EXPECT_EQ(i.pLadoRampa->m_pVecino, nullptr);
  EXPECT_FLOAT_EQ(S(1)->GetAltura(190, 50), 50.0f) << "raised flat";
  // One unit stands on the raised floor at 50. The other is at 70, which is 20 above it and so
  // beyond the margin of 10.
  CBicho* encima = Unidad("ENCIMA", {150, 50, 50});
  CBicho* volando = Unidad("VOLANDO", {160, 50, 70});
  Mete(encima);
  Mete(volando);
  r.RecibeMensaje(MSG_ENCIENDETE, 0);
  EXPECT_EQ(i.iEstado, TInfoRampa::BAJANDO);
  EXPECT_EQ(i.pLadoConexion->m_pVecino, nullptr) << "moving, neither side is joined";
  EXPECT_FALSE(S(3)->EsTransitable());
  // After 59 of the 60 ticks the ramp is still moving and the joins are still open; the last tick
  // sets the final state and the new neighbours together.
  for (int k = 0; k < 59; ++k) r.Run();
  EXPECT_EQ(i.iEstado, TInfoRampa::BAJANDO);
  r.Run();
  EXPECT_EQ(i.iEstado, TInfoRampa::ABAJO);
  // The connection's single side changes neighbour, from the sector under the ramp when raised to
  // the ramp itself when lowered, and the ramp's side now leads back.
  EXPECT_EQ(i.pLadoConexion->m_pVecino, S(1));
  EXPECT_EQ(i.pLadoRampa->m_pVecino, S(2));
  EXPECT_TRUE(S(1)->m_uFlags & SECTOR_ESCALERA);
  EXPECT_NEAR(S(1)->GetAltura(200, 50), 0.0f, 1e-3f);
  EXPECT_NEAR(S(1)->GetAltura(100, 50), 50.0f, 1e-3f);
  // At x 150 the lowered floor is -0.5 * 150 + 100 = 25, so the unit comes down from 50 to 25.
  EXPECT_NEAR(encima->m_Pos.vPos.z, 25.0f, 1e-3f) << "carried down with the floor";
  EXPECT_FLOAT_EQ(volando->m_Pos.vPos.z, 70.0f) << "more than 10 above the raised height: left alone";
}

TEST_F(Rampas, IncoherentSectorsRefuseTheRamp) {
  test_support::LogCapture log;
  ComporRampa r;
  // The point (900, 900) lies in no sector of the map. The other three positions are the good
  // ones, so this one alone causes the refusal.
  EXPECT_EQ(Prepara(r, Unidad("RAMPA", {150, 50, 25}),
                    ".POS_ENCIMA [ .ESC RAMPA .XYZ ( 150 50 25 ) ] .POS_DEBAJO [ .XYZ ( 900 900 0 ) ]"
                    " .POS_CONEXION [ .XYZ ( 250 50 0 ) ] .POS_PLATAFORMA [ .XYZ ( 50 50 50 ) ]"),
            1);
  EXPECT_NE(log.text.find("falta de coherencia en los sectores implicados"), std::string::npos);
}

// The garage door's sprite against a plain model of the rule: rows scrolled up, past the source
// transparent, cut along the sloping edge.
TEST(PuertaGaraje, TheRebuiltSpriteScrollsAndCutsTheSource) {
  constexpr uint32_t W = 6, H = 4;
  GEBitmapRLE fuente;  // a library's graphic
  // The pattern puts a 0, the transparent index, in each third pixel and shifts it by one from row
  // to row, so a wrong row or column shows up.
  ASSERT_EQ(prueba::LlenaRLE(fuente, W, H, [](uint32_t x, uint32_t y) { return uint8_t((x + y) % 3); }), 0);
  ASSERT_TRUE(fuente.FilasValidas());
  uint16_t paleta[3] = {0, 0x1111, 0x2222};
  // The edge and its slope are in 1/65536 of a pixel. An edge at 6 equals the width and so cuts
  // nothing, while a shift of 9 goes past the four rows and leaves the sprite empty.
  const struct {
    int32_t iDesp, xIni, pendiente;
  } casos[] = {{0, 6 * 65536, 0}, {1, 3 * 65536, 0}, {2, 3 * 65536, -65536}, {0, 0, 2 * 65536}, {9, 0, 0}};
  for (const auto& c : casos) {
    GEBitmapRLE16 copia;
    ASSERT_EQ(copia.Crea(W, H, TamMaximoSpriteGaraje(W, H)), 0);
    ASSERT_EQ(ReconstruyeSpriteGaraje(fuente, paleta, c.iDesp, c.xIni, c.pendiente, copia), 0);
    EXPECT_TRUE(copia.FilasValidas());
    int64_t x = c.xIni;
    for (uint32_t i = 0; i < H; ++i) {
      // Once the edge leaves the sprite it cuts nothing more and stops advancing. From 0 with
      // slope 2 it stands at 0, 2 and 4, then reaches 6, so the fourth row is left uncut.
      const bool bValido = x >= 0 && x < int64_t(W) * 65536;
      const int64_t h = x / 65536;
      for (uint32_t k = 0; k < W; ++k) {
        const uint32_t f = uint32_t(c.iDesp) + i;
        uint8_t v = f < H ? uint8_t((k + f) % 3) : 0;
        // The sign of the slope picks the side that is removed. From 3 with slope -1, the first
        // row loses columns 0 to 2 and the second loses 0 and 1; with slope 0 or more, the columns
        // from the edge on go.
        if (bValido && (c.pendiente < 0 ? int64_t(k) < h : int64_t(k) >= h)) v = 0;
        EXPECT_EQ(copia.EsTransparente(k, i), v == 0) << c.iDesp << " " << i << " " << k;
      }
      if (bValido) x += c.pendiente;
    }
  }
}

TEST(PuertaGaraje, CommandsTurnTheDoorFromWhereItIs) {
  ComporPuertaGaraje g;
  EXPECT_EQ(g.Init(nullptr), 1) << "no graphics";
  TInfoPuertaGaraje& i = g.m_Info;
  // Init has failed, so the state is set by hand. Each run moves the door by one: nine take it
  // from 10 to 19, still rising, and the tenth reaches 20.
  i.iEstado = TInfoPuertaGaraje::ABAJO, i.iDesp = 10, i.iDespMax = 20;
  g.RecibeMensaje(MSG_ENCIENDETE, 0);
  for (int k = 0; k < 9; ++k) g.Run();
  EXPECT_EQ(i.iEstado, TInfoPuertaGaraje::SUBIENDO);
  g.Run();
  EXPECT_EQ(i.iEstado, TInfoPuertaGaraje::ARRIBA);
  EXPECT_EQ(i.iDesp, 20);
  // A new command at the top sets the door rising again. One run takes it to 21 before the limit
  // stops it, which is why the way down takes 21 runs.
  g.RecibeMensaje(MSG_ENCIENDETE, 0);
  g.Run();
  EXPECT_EQ(i.iEstado, TInfoPuertaGaraje::ARRIBA) << "restarted, it passes the top by one and stops";
  EXPECT_EQ(i.iDesp, 21);
  g.RecibeMensaje(MSG_APAGATE, 0);
  for (int k = 0; k < 21; ++k) g.Run();
  EXPECT_EQ(i.iEstado, TInfoPuertaGaraje::ABAJO);
  EXPECT_EQ(i.iDesp, 0) << "down to 0, not DESP_MIN_Y";
}

}  // namespace

}  // namespace VELTA_UNICO
