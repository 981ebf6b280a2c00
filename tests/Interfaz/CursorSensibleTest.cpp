// The sensitive cursor over every kind of target: what the member may use, pick up, drive, free or
// gag gives the graphic and the order; locked doors are broken, picked or unlocked by what he can
// do; while he carries something only doors, sector doors and pits are his targets; a body picked
// up ends the chosen item.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Interfaz/Cursores/CursorSensible.h"
#include "Juego/Mundo/InfoAlambrada.h"
#include "Juego/Mundo/InfoEscondite.h"
#include "Juego/Mundo/InfoHerramientas.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/MundoPrueba.h"
#include "Interfaz/CursoresPrueba.h"

namespace VELTA_UNICO {

using namespace cursores_prueba;

namespace {

// The tests put a target under the pointer, ask the sensitive cursor which graphic it shows, then
// click and read the orders that come out. The outcome depends on three things that the tests set
// by hand: the target's flags and special record, the ally record's abilities and permissions, and
// the member's physical state. The actor, the second unit, the ally record and the sector come
// from the base fixture and are shared by the steps of a test, so the order of the steps matters.
class Sensible : public CursoresPrueba {
 protected:
  const CCursorSensibleSimple& S() { return static_cast<const CCursorSensibleSimple&>(Cursor(2)); }
};

// A standing member over each kind of target: the graphic, the verb and the destination word.
TEST_F(Sensible, EveryKindOfTargetHasItsGraphicAndItsOrder) {
  // Declared outside the table because the preparing functions hold references to them; the loop
  // resets them before each case.
  TInfoEscondite escondite;
  TInfoCajaFuerte caja;
  TInfoAlambrada alambrada;
  TInfoPuertaSector interior;
  struct Caso {
    const char* szCaso;
    std::function<void(CBicho& b, TInfoAliado& a)> fnPrepara;
    // The expected graphic, verb and destination word. V_NULO in the verb's place means that the
    // click must give no order at all.
    int32_t iGrafico, iVerbo, iDestino;
  };
  const Caso casos[] = {
      {"a hiding place",
       [&](CBicho& b, TInfoAliado& a) {
         b.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCONDITE, b.m_pInfoEspecial = &escondite;
         // The use flag is needed on both sides: on the target, and in what the member may use.
         b.m_uFlagsUsable = FU_ESCONDITE, a.m_uPuedeUsar = FU_ESCONDITE;
       },
       104, V_ESCONDETE, 0},
      {"a full hiding place",
       [&](CBicho& b, TInfoAliado& a) {
         // One occupant is enough to fill a default hiding place. The target then counts for
         // nothing, and the click becomes a plain walk with graphic 1.
         escondite.nCuantosHay = 1;
         b.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCONDITE, b.m_pInfoEspecial = &escondite;
         b.m_uFlagsUsable = FU_ESCONDITE, a.m_uPuedeUsar = FU_ESCONDITE;
       },
       1, V_VETE_A_PUNTO, 0},
      {"a ladder",
       [](CBicho& b, TInfoAliado& a) { b.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA, b.m_uFlagsUsable = a.m_uPuedeUsar = FU_ESCALA; },
       63, V_USA_ESCALA, 0},
      {"a pole",
       [](CBicho& b, TInfoAliado& a) { b.m_eTipoInfoEspecial = INFO_ESPECIAL_POSTE, b.m_uFlagsUsable = a.m_uPuedeUsar = FU_POSTE; },
       46, V_USA_POSTE_CON_CABLE, 0},
      {"a radio",
       [](CBicho& b, TInfoAliado& a) { b.m_eTipoInfoEspecial = INFO_ESPECIAL_RADIO, b.m_uFlagsUsable = a.m_uPuedeUsar = FU_RADIO; },
       9, V_USA_RADIO, 0},
      {"a trampoline",
       [](CBicho& b, TInfoAliado& a) {
         b.m_eTipoInfoEspecial = INFO_ESPECIAL_TRAMPOLIN, b.m_uFlagsUsable = a.m_uPuedeUsar = FU_TRAMPOLIN;
       },
       84, V_USA_TRAMPOLIN, 0},
      {"an open safe",
       [&](CBicho& b, TInfoAliado&) {
         // An open safe is examined with no use flag and no permission.
         caja.bAbierta = 1;
         b.m_eTipoInfoEspecial = INFO_ESPECIAL_CAJA_FUERTE, b.m_pInfoEspecial = &caja;
       },
       35, V_EXAMINA_BICHO, 0},
      {"a closed safe with a lock pick",
       [&](CBicho& b, TInfoAliado& a) {
         b.m_eTipoInfoEspecial = INFO_ESPECIAL_CAJA_FUERTE, b.m_pInfoEspecial = &caja;
         // This permission bit is the lock pick, and the same value opens the locked doors further
         // on. The graphic stays at 1, so here only the order tells that the safe can be forced.
         a.m_uPermisos[0] = 0x20000000;
       },
       1, V_FUERZA_CERRADURA, 0},
      {"a wire, with the pliers' use",
       [&](CBicho& b, TInfoAliado& a) {
         b.m_eTipoInfoEspecial = INFO_ESPECIAL_ALAMBRADA, b.m_pInfoEspecial = &alambrada;
         // The wire shows its own graphic although a click on it gives no order.
         b.m_uFlagsUsable = a.m_uPuedeUsar = FU_SIN_NOMBRE_ALAMBRADA;
       },
       72, V_NULO, 0},
      {"a body",
       [](CBicho& b, TInfoAliado& a) { b.m_uFlagsCogible = FC_CADAVER, a.m_uClasesObjeto = FC_CADAVER, b.m_eBando = ALEMAN; },
       13, V_COGE_CADAVER, 1},
      {"a crate to carry",
       [](CBicho& b, TInfoAliado& a) { b.m_uFlagsCogible = a.m_uClasesObjeto = FC_TRANSPORTABLE; },
       13, V_TRANSPORTA_OBJETO, 1},
      {"a thing to pick up",
       [](CBicho& b, TInfoAliado& a) { b.m_uFlagsCogible = a.m_uClasesObjeto = FC_CARGADOR; },
       13, V_COGE_BICHO, 0},
      {"an ally's thing is not his",
       [](CBicho& b, TInfoAliado& a) { b.m_uFlagsCogible = a.m_uClasesObjeto = FC_CARGADOR, b.m_eBando = ALIADO; },
       1, V_VETE_A_PUNTO, 0},
      {"a stunned soldier, gagging",
       [](CBicho& b, TInfoAliado& a) { b.m_uFlagsVisibilidad[0] = 0x80000, a.m_uCapacidades = 0x20000; },
       135, V_AMORDAZA, 0},
      {"a stunned soldier, no gag",
       [](CBicho& b, TInfoAliado&) { b.m_uFlagsVisibilidad[0] = 0x80000; }, 1, V_VETE_A_PUNTO, 0},
      {"a prisoner to free",
       [](CBicho& b, TInfoAliado& a) { b.m_uFlagsCursor = FL_CUR_ALIADO_CHUSMA_PRISIONERO, a.m_uCapacidades = 0x1; },
       1, V_LIBERACHUSMA, 0},
      {"an open sector door",
       [&](CBicho& b, TInfoAliado& a) {
         b.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA_SECTOR, b.m_pInfoEspecial = &interior;
         // The record is at its defaults, so nothing is locked and the click gives the order that
         // opens or shuts the door.
         b.m_uFlagsUsable = a.m_uPuedeUsar = FU_PUERTA_SECTOR;
       },
       55, V_ABRE_CIERRA_PUERTA_INTERIOR, 0},
      {"a locked sector door, picked",
       [&](CBicho& b, TInfoAliado& a) {
         // Both flags matter: the door is locked, and its lock is one that can be forced. With the
         // permission below, forcing replaces the usual order.
         interior.bBloqueada = interior.bForzable = 1;
         b.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA_SECTOR, b.m_pInfoEspecial = &interior;
         b.m_uFlagsUsable = a.m_uPuedeUsar = FU_PUERTA_SECTOR;
         a.m_uPermisos[0] = 0x20000000;
       },
       93, V_FUERZA_CERRADURA, 0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.szCaso);
    escondite = TInfoEscondite{};
    caja = TInfoCajaFuerte{};
    alambrada = TInfoAlambrada{};
    interior = TInfoPuertaSector{};
    // Clears the abilities and permissions left by the previous case; otherwise the lock pick of
    // the safe would still be held at the next targets.
    info.Reset();
    CBicho b;
    // Thirty units along x, in the fixture's own sector.
    b.m_Pos = {{30, 0, 0}, &sector};
    k.fnPrepara(b, info);
    const TInfoPickVisor sobre = Sobre(&b);
    EXPECT_EQ(S().GetCursorGrafico(&sobre, &actor), k.iGrafico);
    const auto v = Click(2, EVI_LBUTTONDOWN, &sobre);
    if (k.iVerbo == V_NULO) {
      EXPECT_TRUE(v.empty());
      // There is no order to look at, so the checks on v[0] must be skipped.
      continue;
    }
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].orden.eVerbo, k.iVerbo);
    EXPECT_EQ(v[0].iDestino, k.iDestino) << "the item-ending word";
    // The order must name this very unit. A walk goes to a point, so its contents are not compared
    // with the target.
    if (k.iVerbo != V_VETE_A_PUNTO) { EXPECT_EQ(v[0].orden.u.pBicho, &b); }
  }
}

// A locked door: breaking it comes before picking it, picking before the key; with the developer
// switch any unit passes it.
TEST_F(Sensible, ALockedDoorIsBrokenPickedOrUnlockedByWhatTheMemberCanDo) {
  TInfoPuerta d;
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  otro.m_pInfoEspecial = &d;
  otro.m_uFlagsUsable = info.m_uPuedeUsar = FU_TRANSFER_PASAR;
  const TInfoPickVisor sobre = Sobre(&otro);
  // Locked and forceable, but the member has no means yet: the cursor shows graphic 56 and the
  // click is swallowed without even a walk.
  d.m_bCerradaConLlave = d.m_bForzable = 1;
  EXPECT_EQ(S().GetCursorGrafico(&sobre, &actor), 56);
  EXPECT_TRUE(Click(2, EVI_LBUTTONDOWN, &sobre).empty());
  info.m_uPermisos[0] = 0x20000000;
  EXPECT_EQ(S().GetCursorGrafico(&sobre, &actor), 93);
  EXPECT_EQ(Verbo(2, EVI_LBUTTONDOWN, &sobre), V_FUERZA_CERRADURA);
  // The lock pick permission is still set from the step above, so both ways are open and this
  // shows which one wins.
  info.m_uCapacidades = 0x10000;
  EXPECT_EQ(Verbo(2, EVI_LBUTTONDOWN, &sobre), V_DERRIBAR_PUERTA) << "even when he could pick it";
  info.m_uCapacidades = 0;
  info.m_uPermisos[0] = 0;
  d = TInfoPuerta{};
  // A different lock: the record is cleared first, then only the padlock is set, which the key
  // permission in the second word answers.
  d.m_bCandada = 1;
  info.m_uPermisos[1] = 0x4000;  // a key
  EXPECT_EQ(S().GetCursorGrafico(&sobre, &actor), 95);
  EXPECT_EQ(Verbo(2, EVI_LBUTTONDOWN, &sobre), V_ABRE_CON_LLAVE);
  // A sealed door with the blowtorch carried.
  d = TInfoPuerta{};
  // The key is still held, but the cleared record has no padlock, so only the seal counts now.
  d.m_bSellada = 1, d.m_iTipo = 4;
  CContenedor mochila;
  mochila.Init(&actor);
  actor.m_pContenedor = &mochila;
  CBicho soplete;
  soplete.m_eTipoInfoEspecial = INFO_ESPECIAL_SOPLETE;
  // The blowtorch is found as an item in the member's container, unlike the lock pick and the key,
  // which were permission bits.
  mochila.MeteBicho(&soplete);
  EXPECT_EQ(S().GetCursorGrafico(&sobre, &actor), 73);
  EXPECT_EQ(Verbo(2, EVI_LBUTTONDOWN, &sobre), V_ABRE_CON_SOPLETE);
  // The container and the blowtorch are locals, while the actor and the second unit belong to the
  // fixture. The container is released and both pointers are cleared before the locals go out of
  // scope.
  mochila.Libera();
  actor.m_pContenedor = nullptr;
  otro.m_pInfoEspecial = nullptr;
}

// Vehicles and lifts by their cabin's kind: boarded, driven or manned unless a German is aboard;
// a running lift is not used.
TEST_F(Sensible, VehiclesLiftsAndGunsByTheirCabins) {
  mundo_prueba::EntornoMundo entorno;
  otro.m_pHabitaculo = new CHabitaculo;
  {
    // The cabin is described by two data entries, the first flagged COND. The document is needed
    // only while Init reads it, hence the inner block.
    mundo_prueba::Documento doc("[ .TIPO CAMION .DATOS ( [ .FLAGS ( COND ) ] [ ] ) ]");
    ASSERT_EQ(otro.m_pHabitaculo->Init(&otro, doc.Raiz()), 0);
  }
  otro.m_uFlagsUsable = info.m_uPuedeUsar = FU_MONTA;
  const TInfoPickVisor sobre = Sobre(&otro);
  const struct {
    int32_t iTipo, iGrafico, iVerbo;
  } casos[] = {{CHabitaculo::CAMION, 60, V_MONTA_VEHICULO},
               {CHabitaculo::ZODIAC, 61, V_MONTA_VEHICULO},
               {CHabitaculo::CANION_ESTATICO, 9, V_USA_ARMA_ESTATICA},
               {CHabitaculo::ASCENSOR, 9, V_USA_ASCENSOR}};
  for (const auto& k : casos) {
    // The kind is overwritten in place, so one cabin stands for all four. The static gun and the
    // lift share graphic 9 and differ only in the order.
    otro.m_pHabitaculo->m_iTipo = k.iTipo;
    EXPECT_EQ(S().GetCursorGrafico(&sobre, &actor), k.iGrafico) << k.iTipo;
    EXPECT_EQ(Verbo(2, EVI_LBUTTONDOWN, &sobre), k.iVerbo) << k.iTipo;
  }
  CBicho aleman;
  aleman.m_eBando = ALEMAN;
  otro.m_pHabitaculo->m_iTipo = CHabitaculo::CAMION;
  // Must succeed, or the empty click below would say nothing about a German aboard.
  ASSERT_NE(otro.m_pHabitaculo->MeteBicho(&aleman, FST_ANDANDO), nullptr);
  EXPECT_TRUE(Click(2, EVI_LBUTTONDOWN, &sobre).empty()) << "a German aboard";
  // Taken out again so that the driving checks start with an empty cabin, and before the local
  // unit is destroyed.
  otro.m_pHabitaculo->SacaBicho(&aleman, FST_ANDANDO, false);
  // Driven as: the driving words meet.
  otro.m_uFlagsUsable = 0;
  otro.m_uConducibleComo = 0x4;
  actor.m_uPuedeConducir = 0x4;
  otro.m_pHabitaculo->m_iTipo = CHabitaculo::ZODIAC;
  EXPECT_EQ(S().GetCursorGrafico(&sobre, &actor), 61);
  EXPECT_EQ(Verbo(2, EVI_LBUTTONDOWN, &sobre), V_MONTA_VEHICULO);
  actor.m_uPuedeConducir = 0;
}

// Carrying something: a door is passed, a pit takes the dead body he carries, water takes it too;
// a soldier is no target. A captive member has no target at all; a hidden one comes out towards
// the clicked point.
TEST_F(Sensible, CarryingHidingAndCaptivity) {
  actor.m_eEstadoFisico = FST_LLEVANDO_ALGO;
  CBicho muerto;
  muerto.m_uFlagsBicho = FL_BICHO_MUERTO;
  // What the member carries hangs here; because this body has the dead flag, the pit and the water
  // offer to take it.
  info.m_pOcupacion = &muerto;
  CBicho fosa;
  fosa.m_uFlagsUsable = FU_ESCONDITEFOSA;
  fosa.m_Pos = {{30, 0, 0}, &sector};
  TInfoEscondite e;
  fosa.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCONDITE_FOSA;
  fosa.m_pInfoEspecial = &e;
  info.m_uPuedeUsar = FU_ESCONDITEFOSA;
  const TInfoPickVisor sobreFosa = Sobre(&fosa);
  EXPECT_EQ(S().GetCursorGrafico(&sobreFosa, &actor), 15);
  EXPECT_EQ(Verbo(2, EVI_LBUTTONDOWN, &sobreFosa), V_TIRA_MUERTO);
  TInfoPickVisor agua = Suelo();
  // The same ground pick as before, with only the sector's type changed. Water has no unit to
  // name, so the verb is the one that throws the body to a position.
  sector.m_uTipo = AGUA;
  EXPECT_EQ(S().GetCursorGrafico(&agua, &actor), 15);
  EXPECT_EQ(Verbo(2, EVI_LBUTTONDOWN, &agua), V_TIRA_MUERTO_A_POS);
  sector.m_uTipo = TIERRA;
  // This target stays the same through the next checks. It is refused while something is carried,
  // accepted on foot and refused again when the member is tied, so only the member's state
  // decides.
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_ALEMAN_SCRIPT;
  otro.m_uFlagsCursor = FL_CUR_MANEJABLE;
  EXPECT_FALSE(S().EsBichoValido(&otro, &actor));
  info.m_pOcupacion = nullptr;
  actor.m_eEstadoFisico = FST_ANDANDO;
  EXPECT_TRUE(S().EsBichoValido(&otro, &actor));
  actor.m_uFlagsChusma = 0x20;  // tied up
  EXPECT_FALSE(S().EsBichoValido(&otro, &actor));
  actor.m_uFlagsChusma = 0;
  // Hidden: out towards the world point (its x and y in the order's two words).
  info.m_uEstado = 0x40000;
  const TInfoPickVisor suelo = Suelo();
  const auto v = Click(2, EVI_LBUTTONDOWN, &suelo);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].orden.eVerbo, V_SAL_DEL_ESCONDITE);
  float af[2];
  // The order keeps the two floats as raw bits in integer words. memcpy reads them back without
  // the aliasing trouble of a pointer cast; sizeof af covers exactly two floats.
  std::memcpy(af, v[0].orden.u.aiValores, sizeof af);
  EXPECT_EQ(af[0], 12.0f);
  EXPECT_EQ(af[1], 34.0f);
  // Aboard a cabin clicks do nothing.
  info.m_uEstado = 0;
  actor.m_eEstadoFisico = FST_ENHABITACULO;
  EXPECT_TRUE(Click(2, EVI_LBUTTONDOWN, &suelo).empty());
  EXPECT_TRUE(Click(2, EVI_RBUTTONUP, &suelo).empty());
  actor.m_eEstadoFisico = FST_ANDANDO;
}

// Along a drainpipe a window is the only target: he hangs into it.
TEST_F(Sensible, AlongADrainpipeHeHangsIntoAWindow) {
  actor.m_eEstadoFisico = FST_PASANDO_CANALON;
  // The window is recognised by its kind alone: no window record and no use flags are set.
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  const TInfoPickVisor sobre = Sobre(&otro);
  EXPECT_EQ(S().GetCursorGrafico(&sobre, &actor), 66);
  EXPECT_EQ(Verbo(2, EVI_LBUTTONDOWN, &sobre), V_CUELATE_POR_TRANSFER_DESDE_CANALON);
  // Releasing the right button over the same window makes him leave the drainpipe instead of
  // entering.
  EXPECT_EQ(Verbo(2, EVI_RBUTTONUP, &sobre), V_DEJA_CANALON);
  actor.m_eEstadoFisico = FST_ANDANDO;
}

}  // namespace

}  // namespace VELTA_UNICO
