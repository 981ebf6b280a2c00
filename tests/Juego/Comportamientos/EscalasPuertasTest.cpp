// Ladders, sector doors and sliding doors on a small sector map: the fixed ladder's geometry and
// wall, the portable ladder hung, unrolled and rolled up, and the doors' leaves, sectors and
// associated doors tick by tick.
#include <gtest/gtest.h>

#include "FijosPrueba.h"
#include "Juego/Comportamientos/ComporEscala.h"
#include "Juego/Comportamientos/ComporPuertaCorrediza.h"
#include "Juego/Comportamientos/ComporPuertaSector.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Intendencia/ZonaSeleccionPuertas.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Motor.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using fijos_prueba::Mundo;
using fijos_prueba::Registro;

using ComporEscalas = Mundo;

// Prepara reads the keys and publishes the kind and the usable flag. PostInit then finds the two
// sectors and the wall between them from both sides, hangs the ladder on it and fills m_Info.
// Desliga undoes both parts.
TEST_F(ComporEscalas, AFixedLadderSpansTheWallBetweenItsPointsAndMarksBothSides) {
  ComporEscala e;
  CBicho* u = Unidad("ESCALA", {90, 50, 0});
  ASSERT_EQ(Prepara(e, u, ".PUNTOBAJO ( 90 50 0 ) .PUNTOALTO ( 110 50 60 )"), 0);
  EXPECT_EQ(u->m_eTipoInfoEspecial, INFO_ESPECIAL_ESCALA);
  EXPECT_TRUE(u->m_uFlagsUsable & FU_ESCALA);
  e.PostInit();
  // A reference into the behaviour, not a copy: the wall pointers are read through it again after
  // Desliga, which must therefore leave them in place while clearing what they point to.
  const TInfoEscala& i = e.m_Info;
  EXPECT_EQ(i.pSecBajo, S(0));
  EXPECT_EQ(i.pSecAlto, S(1));
  // ASSERT rather than EXPECT, because both walls are dereferenced further down and a mismatch has
  // to stop the test here.
  ASSERT_EQ(i.pParedSubida, S(0)->GetLadoHacia(S(1)));
  ASSERT_EQ(i.pParedBajada, S(1)->GetLadoHacia(S(0)));
  EXPECT_NEAR(u->m_Pos.vPos.x, 100.0f, 0.5f) << "at the wall, pulled into the lower floor";
  EXPECT_NEAR(u->m_Pos.vPos.y, 50.0f, 0.01f);
  EXPECT_EQ(u->m_aAngulo, 0x80000000u) << "facing the wall";
  EXPECT_NEAR(i.PuntoBajo.x, 88.0f, 0.5f);
  EXPECT_NEAR(i.PuntoAlto.x, 110.0f, 0.5f);
  EXPECT_FLOAT_EQ(i.PuntoAlto.z, 60.0f);
  // The height is the difference between the two points' z: 60 - 0 = 60.
  EXPECT_FLOAT_EQ(i.Altura, 60.0f);
  EXPECT_EQ(i.pParedSubida->m_pEscala, u);
  EXPECT_EQ(i.pParedBajada->m_pEscala, u);
  EXPECT_TRUE(i.pParedSubida->m_uFlags & LADO_ESCALA);
  e.Desliga();
  EXPECT_EQ(i.pParedSubida->m_pEscala, nullptr) << "detached, the wall is free";
  EXPECT_EQ(u->m_eTipoInfoEspecial, 0);

  // A top point outside every sector: logged, never registered.
  test_support::LogCapture log;
  // The first ladder has already let go of the wall between S(0) and S(1), so the null m_pEscala
  // checked at the end shows that this one did not register itself there.
  ComporEscala mala;
  CBicho* m = Unidad("MALA", {90, 50, 0});
  ASSERT_EQ(Prepara(mala, m, ".PUNTOBAJO ( 90 50 0 ) .PUNTOALTO ( 150 900 60 )"), 0);
  mala.PostInit();
  EXPECT_NE(log.text.find("no tiene bien configurado el punto alto"), std::string::npos);
  EXPECT_EQ(mala.m_bActivada, 0);
  EXPECT_EQ(S(0)->GetLadoHacia(S(1))->m_pEscala, nullptr);
}

// The count of frames grows with the height but stays between 1 and n - 1. With 100 frames a
// height of 0 still gives 1 and a height of 10000 stops at 99. With a single frame n - 1 would be
// 0, yet the answer is 1.
TEST_F(ComporEscalas, TheUnrollFramesFollowTheHeight) {
  const struct {
    int32_t n;
    float fAltura;
    int32_t iFrames;
  } casos[] = {{100, 0.0f, 1}, {100, 10000.0f, 99}, {50, 283.0f, 48}, {1, 60.0f, 1}, {2, 500.0f, 1}};
  for (const auto& c : casos) EXPECT_EQ(ComporEscala::FramesDesenrollar(c.n, c.fAltura), c.iFrames) << c.n;
}

// The order of the messages matters: the ladder is first placed on an edge, which sets its height
// and lower sector, then unrolled, which takes the wall at the end of the ticks, then rolled up.
// What it tells the actor is collected in r.
TEST_F(ComporEscalas, APortableLadderHangsUnrollsAndRollsUp) {
  CLadoSector* pBorde = S(1)->GetLadoHacia(S(0));  // the upper floor's edge
  // The edge must carry this flag before the ladder is sent to it; a portable ladder is hung on
  // edges marked for it.
  pBorde->m_uFlags |= LADO_ESCALA_DESPLEGABLE;
  ComporEscala e;
  CBicho* u = Unidad("CUERDA", {150, 50, 60});
  ASSERT_EQ(Prepara(e, u, ".PORTATIL 1"), 0);
  e.PostInit();
  EXPECT_EQ(u->m_eTipoInfoEspecial, INFO_ESPECIAL_ESCALA_PORTATIL);
  EXPECT_TRUE(u->m_uFlagsCogible & FC_GENERICO);
  EXPECT_FALSE(u->m_uFlagsUsable & FU_ESCALA);
  Registro r;
  CBicho* actor = Unidad("ACTOR", {150, 50, 60});
  actor->m_pComportamiento = &r;

  // The message carries the address of this record, so it has to live through each call; the same
  // record is sent again below for the fence and the barbed wire. The point is on the upper floor
  // at z 60, above S(0) at 0, which gives the height of 60.
  TReposicionEscala rep{pBorde, {100, 50, 60}};
  e.RecibeMensaje(MSG_REPOSICIONAESCALA, reinterpret_cast<intptr_t>(&rep));
  EXPECT_FLOAT_EQ(e.m_Info.Altura, 60.0f);
  EXPECT_EQ(e.m_Info.pSecBajo, S(0));
  EXPECT_EQ(e.m_Info.bSobreValla, 0);
  // The integer parameter drops the pointer's type, so the actor is first converted to IBicho* and
  // that address is what travels.
  e.RecibeMensaje(MSG_DESENROLLATE, reinterpret_cast<intptr_t>(static_cast<IBicho*>(actor)));
  EXPECT_EQ(e.m_iEstado, ComporEscala::ESTADO_DESENROLLANDO);
  // Without an animator the sequence has one frame: one frame to unroll, three ticks.
  e.Run();
  // Two ticks are not enough: the ladder still counts as rolled up, and the wall is taken when the
  // third tick ends the sequence.
  e.Run();
  EXPECT_EQ(e.m_Info.bDesenrollada, 0);
  e.Run();
  EXPECT_EQ(e.m_Info.bDesenrollada, 1);
  EXPECT_EQ(e.m_Info.bUsable, 1);
  EXPECT_TRUE(u->m_uFlagsUsable & FU_ESCALA);
  EXPECT_EQ(pBorde->m_pEscala, u);
  // Both sides of the wall name the ladder, so it can be found from the upper floor and from the
  // lower one.
  EXPECT_EQ(pBorde->m_pGemelo->m_pEscala, u);
  // The actor hears of the end once, on the tick that finishes the unrolling, not when the order
  // is given.
  ASSERT_EQ(r.mensajes.size(), 1u);
  EXPECT_EQ(r.mensajes[0].first, MSG_FIN_OPERACION_ESCALA_DESPLEGABLE);
  // Unrolled: a second unroll changes nothing and says nothing.
  e.RecibeMensaje(MSG_DESENROLLATE, reinterpret_cast<intptr_t>(static_cast<IBicho*>(actor)));
  EXPECT_EQ(e.m_iEstado, ComporEscala::ESTADO_QUIETA);
  EXPECT_EQ(r.mensajes.size(), 1u);
  // Rolled up: the wall is free and the ladder lies on the upper floor.
  e.RecibeMensaje(MSG_ENROLLATE, reinterpret_cast<intptr_t>(static_cast<IBicho*>(actor)));
  // The wall is already free when the message returns, before any tick of the rolling has run, so
  // nobody finds a ladder there that is on its way up.
  EXPECT_EQ(pBorde->m_pEscala, nullptr);
  for (int k = 0; k < 3; ++k) e.Run();
  EXPECT_EQ(e.m_Info.bDesenrollada, 0);
  EXPECT_EQ(u->m_Pos.pSector, S(1));
  // The second message is the one for the end of the rolling; the refused second unroll in between
  // added none.
  EXPECT_EQ(r.mensajes.size(), 2u);

  // Over a fence strip the ladder is 24.83 taller and lands beyond the strip.
  S(1)->m_uFlags |= SECTOR_VALLA;
  e.RecibeMensaje(MSG_REPOSICIONAESCALA, reinterpret_cast<intptr_t>(&rep));
  EXPECT_EQ(e.m_Info.bSobreValla, 1);
  // The extra height is added to the drop between the floors: 60 + 24.83 = 84.83.
  EXPECT_NEAR(e.m_Info.Altura, 84.83f, 0.01f);
  // On an edge bearing a ladder, or above barbed wire, nothing happens.
  S(1)->m_uFlags &= ~SECTOR_VALLA;
  S(0)->m_uFlags |= SECTOR_ALAMBRADA;
  // A marker value: an accepted order would write 60 again, so finding 1 afterwards shows that the
  // order was refused before the height was touched. The wire lies on S(0), the floor at the
  // ladder's foot.
  e.m_Info.Altura = 1.0f;
  e.RecibeMensaje(MSG_REPOSICIONAESCALA, reinterpret_cast<intptr_t>(&rep));
  EXPECT_FLOAT_EQ(e.m_Info.Altura, 1.0f);
}

using PuertasSector = Mundo;

// S(3) is the doorway's own sector, with S(4) on p0's side and S(2) on p1's. Opening frees the
// doorway when the leaves finish turning. Closing merely queues the change, and the sector is shut
// when the queue is applied.
TEST_F(PuertasSector, ADoorStartsClosedOpensInTwelveTicksAndClosesThroughTheQueue) {
  ComporPuertaSector p;
  CBicho* u = Unidad("PUERTA", {402, 50, 0});
  ASSERT_EQ(Prepara(p, u, ".ALTO 60 .GROSOR 2 .BASE_P0 ( 402 40 0 ) .BASE_P1 ( 402 60 0 ) .DOBLE 1"), 0);
  EXPECT_EQ(u->m_eTipoInfoEspecial, INFO_ESPECIAL_PUERTA_SECTOR);
  EXPECT_TRUE(S(3)->m_uFlags & SECTOR_PUERTA_INTERIOR);
  p.PostInit();
  CSector* d = S(3);
  EXPECT_FALSE(d->EsTransitable()) << "closed at the start";
  EXPECT_TRUE(d->m_uFlags & SECTOR_HASTA_TECHO);
  EXPECT_TRUE(d->EsOclusor());
  const TInfoPuertaSector& i = p.m_Info;
  EXPECT_EQ(i.posP0.pSector, S(4));
  // Each point stands 40 units from the door's middle at x 402: 402 + 40 = 442 for p0 and 402 - 40
  // = 362 for p1.
  EXPECT_FLOAT_EQ(i.posP0.vPos.x, 442.0f);
  EXPECT_EQ(i.posP1.pSector, S(2));
  EXPECT_FLOAT_EQ(i.posP1.vPos.x, 362.0f);
  EXPECT_EQ(w.m_lChocablesFijos.Num(), 2) << "an occluder per leaf";

  p.RecibeMensaje(MSG_ABRE_PUERTASECTOR, 0);
  // One tick short of the twelve, the doorway must still be shut, since it does not become
  // passable step by step with the leaves.
  for (int k = 0; k < 11; ++k) p.Run();
  EXPECT_FALSE(d->EsTransitable());
  p.Run();
  EXPECT_TRUE(d->EsTransitable()) << "open after twelve ticks";
  EXPECT_EQ(i.bAbierta, 1);
  EXPECT_EQ(i.offsetAngulo, 0x40000000u);
  // Both leaves share one offset, added to the first base angle and subtracted from the second.
  // Angles are unsigned 32-bit values, so a subtraction below 0 wraps around and still compares
  // equal.
  EXPECT_EQ(p.m_Modelo2.GetAngulo(), p.m_aBase2 - 0x40000000u) << "the second leaf the other way";
  // An open command to an open door changes nothing.
  p.RecibeMensaje(MSG_ABRE_PUERTASECTOR, 0);
  EXPECT_EQ(p.m_iEstado, ComporPuertaSector::ABIERTA);

  // Closing queues the sector's change towards p0's sector; the collision step applies it.
  p.RecibeMensaje(MSG_CIERRA_PUERTASECTOR, 0);
  // bAbierta falls with the message itself, while the sector stays passable until the queue is
  // applied; the two must not be taken for the same thing.
  EXPECT_EQ(i.bAbierta, 0);
  EXPECT_EQ(w.BuscaCambioSectorPuerta(d), S(4));
  EXPECT_TRUE(d->EsTransitable()) << "still passable until the queue is applied";
  // Called by hand here, as no collision detector runs in this test.
  w.AplicaCambiosSectorPuerta();
  EXPECT_FALSE(d->EsTransitable());
  EXPECT_TRUE(d->m_uFlags & SECTOR_HASTA_TECHO) << "as a door that starts closed";
  // Half way, an open command runs back from the same angle.
  for (int k = 0; k < 5; ++k) p.Run();
  p.RecibeMensaje(MSG_ABRE_PUERTASECTOR, 0);
  // Five of the twelve closing steps are done, so the opening resumes at 12 - 5 = 7, and five more
  // ticks bring it to 12.
  EXPECT_EQ(p.m_iPaso, 7);
  for (int k = 0; k < 5; ++k) p.Run();
  EXPECT_EQ(p.m_iEstado, ComporPuertaSector::ABIERTA);
  EXPECT_EQ(i.offsetAngulo, 0x40000000u);
  EXPECT_TRUE(d->EsTransitable());
}

// A door selection zone is handed both leaf angles as the leaves turn.
TEST_F(PuertasSector, TheDoorZoneFollowsTheLeaves) {
  ComporPuertaSector p;
  CBicho* u = Unidad("PUERTA", {402, 50, 0});
  auto* z = new ZonaSeleccionPuertas;
  // The zone is attached before the door is set up, so that PostInit can already hand it the base
  // angles, ahead of the first tick.
  u->m_pZonaSeleccion = z;
  ASSERT_EQ(Prepara(p, u, ".ALTO 60 .GROSOR 2 .BASE_P0 ( 402 40 0 ) .BASE_P1 ( 402 60 0 ) .DOBLE 1"), 0);
  p.PostInit();
  EXPECT_EQ(z->m_aAnguloHoja1, p.m_aBase1);
  EXPECT_EQ(z->m_aAnguloHoja2, p.m_aBase2);
  p.RecibeMensaje(MSG_ABRE_PUERTASECTOR, 0);
  p.Run();
  EXPECT_EQ(z->m_aAnguloHoja1, p.m_Modelo1.GetAngulo());
  // The offset is taken back from the first leaf's angle instead of being computed as a twelfth of
  // the full opening, so the check does not depend on how a step is rounded.
  EXPECT_EQ(z->m_aAnguloHoja2, p.m_aBase2 - (z->m_aAnguloHoja1 - p.m_aBase1));
  for (int k = 0; k < 11; ++k) p.Run();
  EXPECT_EQ(z->m_aAnguloHoja1, p.m_aBase1 + 0x40000000u);
  EXPECT_EQ(z->m_aAnguloHoja2, p.m_aBase2 - 0x40000000u);
}

// One door goes through barring, forcing and opening in sequence, and each part starts from the
// state the last one left. The ajar offset left by the forcing is what shortens the later opening.
TEST_F(PuertasSector, BarringForcingAndTheOccluderFlag) {
  ComporPuertaSector p;
  CBicho* u = Unidad("PUERTA", {402, 50, 0});
  ASSERT_EQ(Prepara(p, u, ".ALTO 60 .BASE_P0 ( 402 40 0 ) .BASE_P1 ( 402 60 0 ) .BLOQUEADA 1 .FORZABLE_DERECHA 1"
                          " .CAMBIA_FLAG_OCLUSOR 0"),
            0);
  p.PostInit();
  EXPECT_EQ(p.m_Info.bBloqueada, 1);
  EXPECT_EQ(p.m_Info.bForzable, 1);
  EXPECT_FALSE(S(3)->EsOclusor()) << "the door leaves OCLUSOR alone";
  // Barring a closed door only sets the flag.
  p.RecibeMensaje(MSG_QUE_NO_PASE_NI_DIOS, 0);
  EXPECT_EQ(p.m_Info.bNoPasaNadie, 1);
  // A closed door has nothing to run, so it stays CERRADA, unlike the open door barred at the end,
  // which goes to CERRANDO.
  EXPECT_EQ(p.m_iEstado, ComporPuertaSector::CERRADA);
  p.RecibeMensaje(MSG_QUE_PASE_EL_QUE_PUEDA, 0);
  EXPECT_EQ(p.m_Info.bNoPasaNadie, 0);
  // Forcing: unlocked, ajar by two steps, later openings take ten; a second forcing does nothing.
  p.RecibeMensaje(MSG_FUERZA_CERRADURA, 0);
  EXPECT_EQ(p.m_iEstado, ComporPuertaSector::FORZANDO);
  EXPECT_EQ(p.m_Info.bBloqueada, 0);
  // After three ticks the forcing is over: the state is CERRADA again although the leaf stays two
  // steps ajar.
  for (int k = 0; k < 3; ++k) p.Run();
  EXPECT_EQ(p.m_iEstado, ComporPuertaSector::CERRADA);
  // Two of twelve steps: 2 * 1073741824 / 12 = 178956970, rounded down. The product is 2^31, which
  // does not fit a signed 32-bit integer, hence the int64_t.
  EXPECT_EQ(p.m_Info.offsetAngulo, uint32_t(2 * int64_t(0x40000000) / 12));
  p.RecibeMensaje(MSG_FUERZA_CERRADURA, 0);
  EXPECT_EQ(p.m_iEstado, ComporPuertaSector::CERRADA);
  p.RecibeMensaje(MSG_ABRE_PUERTASECTOR, 0);
  // The door starts from step 2, so 12 - 2 = 10 ticks complete the opening.
  for (int k = 0; k < 10; ++k) p.Run();
  EXPECT_EQ(p.m_iEstado, ComporPuertaSector::ABIERTA);
  EXPECT_EQ(p.m_Info.offsetAngulo, 0x40000000u);
  EXPECT_FALSE(S(3)->EsOclusor());
  // Barring an open door closes it.
  p.RecibeMensaje(MSG_QUE_NO_PASE_NI_DIOS, 0);
  EXPECT_EQ(p.m_iEstado, ComporPuertaSector::CERRANDO);
}

TEST_F(PuertasSector, TheUnitsSideOfTheDoorPicksThePoints) {
  ComporPuertaSector p;
  CBicho* u = Unidad("PUERTA", {402, 50, 0});
  ASSERT_EQ(Prepara(p, u, ".ALTO 60 .BASE_P0 ( 402 40 0 ) .BASE_P1 ( 402 60 0 ) .ABIERTA 1"), 0);
  p.PostInit();
  EXPECT_TRUE(S(3)->EsTransitable()) << "starts open";
  CBicho* cerca = Unidad("CERCA", {420, 50, 0});
  CBicho* lejos = Unidad("LEJOS", {490, 50, 0});
  // The door's middle is at x 402. This unit is 18 units away, less than the 40 of p0, so it gets
  // its own place; the one at 490 is 88 away and gets p0.
  EXPECT_EQ(p.m_Info.GetPuntoDelante(cerca).vPos.x, 420.0f) << "nearer than p0: its own place";
  EXPECT_EQ(p.m_Info.GetPuntoDelante(lejos).vPos.x, 442.0f);
  const TDescriptorPos& detras = p.m_Info.GetPuntoDetras(lejos);
  EXPECT_NE(detras.pSector, nullptr);
}

// Closing an open door with a walker in the doorway: the next collision step tells the walker to
// step out towards p0's sector while the doorway is still passable, then closes it.
TEST_F(PuertasSector, ClosingPushesAWalkerInTheDoorwayOutTowardsP0) {
  // Static locals can be used by the lambda below without a capture. They outlive the test body,
  // which is why the list is cleared before use.
  static std::vector<std::pair<IBicho*, CSector*>> ordenes;
  static bool bTransitableAlOrdenar = false;
  ordenes.clear();
  g_ServiciosMundo.fnSalteDeSectorPuerta = [](IBicho* b, CSector* s) {
    ordenes.emplace_back(b, s);
    // Sampled at the moment of the order, because once Run returns the doorway is already shut and
    // the order of the two steps could no longer be seen.
    bTransitableAlOrdenar = b->m_Pos.pSector->EsTransitable();
  };
  w.m_pDetectorColisiones = new CDetectorColisiones;
  ASSERT_EQ(w.m_pDetectorColisiones->Init(), 0);
  ComporPuertaSector p;
  CBicho* u = Unidad("PUERTA", {402, 50, 0});
  ASSERT_EQ(Prepara(p, u, ".ALTO 60 .BASE_P0 ( 402 40 0 ) .BASE_P1 ( 402 60 0 ) .ABIERTA 1"), 0);
  p.PostInit();
  // At y 52 the walker stands between the door's ends at y 40 and 60, inside the doorway's sector.
  CBicho* c = Unidad("CAMINANTE", {402, 52, 0});
  c->m_eTipoColision = TIPO_COLISION_PEATON;
  auto* pCilindro = new Cilindro;
  pCilindro->Init(20, 2);
  c->m_pVolColision = pCilindro;
  c->m_pMotor = new Motor;
  Mete(c);
  ASSERT_EQ(w.MeteBichoEnListas(c, FL_LISTA_CHOC), 0);
  // The walker has to be in the collision list before the detector's first pass, and additions to
  // the lists take effect here.
  w.AplicaListasDiferidas();
  // A first pass with the door open and nothing queued: the walker's presence alone must not bring
  // an order.
  w.m_pDetectorColisiones->Run();
  EXPECT_TRUE(ordenes.empty()) << "an open door asks nobody to leave";
  EXPECT_TRUE(S(3)->EsTransitable());
  p.RecibeMensaje(MSG_CIERRA_PUERTASECTOR, 0);
  w.m_pDetectorColisiones->Run();
  ASSERT_EQ(ordenes.size(), 1u);
  EXPECT_EQ(ordenes[0].first, static_cast<IBicho*>(c));
  EXPECT_EQ(ordenes[0].second, S(4)) << "towards p0's side";
  EXPECT_TRUE(bTransitableAlOrdenar);
  EXPECT_FALSE(S(3)->EsTransitable());
}

using PuertasCorredizas = Mundo;

// The sliding door closes S(0) through the same queue as the sector doors but frees it at once on
// opening. It bars its associated door while it is open and lifts the bar when its own closing
// ends.
TEST_F(PuertasCorredizas, OpeningAtOnceClosingByTheQueueAndTheAssociatedDoor) {
  ComporPuertaSector asociada;
  CBicho* a = Unidad("ASOCIADA", {402, 50, 0});
  ASSERT_EQ(Prepara(asociada, a, ".ALTO 60 .BASE_P0 ( 402 40 0 ) .BASE_P1 ( 402 60 0 ) .ABIERTA 1"), 0);
  asociada.PostInit();
  Mete(a);  // the world finds the associated door by its token
  ComporPuertaCorrediza c;
  CBicho* u = Unidad("CORREDIZA", {50, 50, 0});
  ASSERT_EQ(Prepara(c, u, ".PUNTO_A ( 20 50 0 ) .PUNTO_B ( 80 50 0 ) .VEL_REC 4 .DOBLE 1 .ALTURA 60 .GROSOR 2"
                          " .PUNTO_ESCAPE ( 150 50 60 ) .PUERTA_ASOCIADA ASOCIADA"),
            0);
  EXPECT_EQ(u->m_eTipoInfoEspecial, INFO_ESPECIAL_PUERTA_CORREDIZA);
  // The points are 60 apart and each of the two leaves covers half of that in VEL_REC ticks: 30 /
  // 4 = 7.5 per tick.
  EXPECT_FLOAT_EQ(c.m_vVelocidad.x, 7.5f) << "half the doorway in four ticks";
  c.PostInit();
  EXPECT_EQ(c.m_SectoresDebajo.size(), 1u);
  // The change leads to S(1), where the escape point ( 150 50 60 ) lies, so whoever stands in the
  // closing sector is sent there.
  EXPECT_EQ(w.BuscaCambioSectorPuerta(S(0)), S(1)) << "closed at the start, by the queue";
  w.AplicaCambiosSectorPuerta();
  EXPECT_FALSE(S(0)->EsTransitable());
  EXPECT_EQ(asociada.m_Info.bNoPasaNadie, 0);
  c.RecibeMensaje(MSG_ENCIENDETE, 0);
  EXPECT_TRUE(S(0)->EsTransitable()) << "an opening frees the sectors at once";
  EXPECT_EQ(asociada.m_Info.bNoPasaNadie, 1) << "the sector door is barred while this one is open";
  // The associated door had started open, so barring it also sets it closing; the two are not left
  // open together.
  EXPECT_EQ(asociada.m_iEstado, ComporPuertaSector::CERRANDO);
  // Read after the opening order but before the first tick, so the difference measures the four
  // ticks alone: 4 * 7.5 = 30.
  const float x0 = c.m_OclusorA.Fijo().m_vPos1.x;
  for (int k = 0; k < 4; ++k) c.Run();
  EXPECT_FLOAT_EQ(c.m_OclusorA.Fijo().m_vPos1.x, x0 - 30.0f) << "leaf A slides away from B";
  EXPECT_EQ(c.m_bMoviendose, 0);
  // Closing half way runs back in the ticks already run; the sectors close when it ends.
  c.RecibeMensaje(MSG_APAGATE, 0);
  c.Run();
  c.RecibeMensaje(MSG_ENCIENDETE, 0);
  // One closing tick had run, so one tick is enough to be fully open again.
  EXPECT_EQ(c.m_nTicksRestantes, 1);
  c.Run();
  EXPECT_EQ(c.m_bMoviendose, 0);
  c.RecibeMensaje(MSG_ENCIENDETE, 0);
  EXPECT_EQ(c.m_bMoviendose, 0) << "an open door ignores an open command";
  c.RecibeMensaje(MSG_APAGATE, 0);
  for (int k = 0; k < 4; ++k) c.Run();
  EXPECT_EQ(w.BuscaCambioSectorPuerta(S(0)), S(1));
  EXPECT_EQ(asociada.m_Info.bNoPasaNadie, 0);
}

TEST_F(PuertasCorredizas, WithoutTicksACommandEndsAtTheNextTickAndAnUnfitDoorIsLogged) {
  test_support::LogCapture log;
  // The unit is in the world under the token the door asks for, so the search succeeds and it is
  // its kind, a window, that gets it refused and logged.
  CBicho* v = Unidad("VENTANA", {30, 30, 0});
  v->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  Mete(v);
  ComporPuertaCorrediza c;
  CBicho* u = Unidad("CORREDIZA", {50, 50, 0});
  ASSERT_EQ(Prepara(c, u, ".PUNTO_A ( 20 50 0 ) .PUNTO_B ( 80 50 0 ) .PUERTA_ASOCIADA VENTANA"), 0);
  EXPECT_FLOAT_EQ(c.m_vVelocidad.x, 0.0f) << "no NaN for VEL_REC 0";
  c.PostInit();
  EXPECT_NE(log.text.find("La puerta asociada no es una puerta con sector"), std::string::npos);
  c.RecibeMensaje(MSG_ENCIENDETE, 0);
  // With no VEL_REC the movement has no ticks to run, yet the order still starts one; the next
  // tick ends it with leaf A where it was, at x 20.
  EXPECT_EQ(c.m_bMoviendose, 1);
  c.Run();
  EXPECT_EQ(c.m_bMoviendose, 0);
  EXPECT_FLOAT_EQ(c.m_OclusorA.Fijo().m_vPos1.x, 20.0f);
}

}  // namespace

}  // namespace VELTA_UNICO
