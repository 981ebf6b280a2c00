// The default actions on a target: which rows a target's flag words make candidates, and the rows'
// tests of the ally and the target (doors by the ally's dive and lock pick, sector doors open or
// shut, rows that every target meets and their tests decide).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Interfaz/AccionesPorDefecto.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/Puerta.h"
#include "Interfaz/CursoresPrueba.h"

namespace VELTA_UNICO {

using namespace cursores_prueba;

namespace {

// Default actions are chosen in two stages, and the tests take them apart. GetAccionPorDefecto
// gives a row only if the target's flag words make it a candidate, and PasaAccionPorDefecto then
// runs that row's own tests on the ally and the target. The first test gathers the candidate rows
// for sets of flags. The fixture below opens the first stage wide and changes the state of actor,
// target and records to watch the second.
std::set<int32_t> Candidatas(uint32_t uCursor, uint32_t uCarga, uint32_t uUso) {
  std::set<int32_t> r;
  for (int32_t i = 0; i < GetNumAccionesPorDefecto(); ++i)
    if (GetAccionPorDefecto(i, uCursor, uCarga, uUso)) r.insert(i);
  return r;
}

TEST(AccionesPorDefecto, TheTargetsFlagWordsMakeTheirRowsCandidatesAndThreeRowsAreEveryTargets) {
  EXPECT_EQ(GetNumAccionesPorDefecto(), 30);
  struct Caso {
    const char* szCaso;
    uint32_t uCursor, uCarga, uUso;
    std::set<int32_t> filas;
  };
  // Rows 3, 13 and 29 appear in each set because they are candidates even with no flag; what a
  // flag contributes is the rest. A door, for instance, adds 0, 8, 10, 16 and 20.
  const Caso casos[] = {
      {"nothing", 0, 0, 0, {3, 13, 29}},
      {"a shootable unit: no row reads the cursor word", FL_CUR_DISPARABLE, 0, 0, {3, 13, 29}},
      {"a corpse: picked up as a corpse, never as an object", 0, FC_CADAVER, 0, {3, 7, 13, 29}},
      {"a transportable object alone", 0, FC_TRANSPORTABLE, 0, {3, 13, 29}},
      {"a weapon", 0, FC_ARMA, 0, {3, 4, 13, 29}},
      {"a door", 0, 0, FU_TRANSFER_PASAR, {0, 3, 8, 10, 13, 16, 20, 29}},
      {"a window", 0, 0, FU_TRANSFER_MIRAR | FU_TRANSFER_SALTAR, {1, 2, 3, 9, 13, 29}},
      {"a sector door", 0, 0, FU_PUERTA_SECTOR, {3, 13, 21, 22, 29}},
      {"a land vehicle", 0, 0, FU_COND_TIERRA, {3, 13, 26, 29}},
      {"a boat to board", 0, 0, FU_MONTA, {3, 13, 26, 27, 29}},
      {"a box and a wire", 0, 0, FU_SIN_NOMBRE_CAJA | FU_SIN_NOMBRE_ALAMBRADA, {3, 13, 17, 19, 29}},
  };
  for (const Caso& c : casos) EXPECT_EQ(Candidatas(c.uCursor, c.uCarga, c.uUso), c.filas) << c.szCaso;
  const TAccionPorDefecto* f = GetAccionPorDefecto(7, 0, FC_CADAVER, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->eVerbo, V_COGE_CADAVER);
  EXPECT_EQ(f->iGrafico, 12);
  // Read without a null check: the "nothing" case above has shown that row 29 is returned for
  // three zero words.
  EXPECT_EQ(GetAccionPorDefecto(29, 0, 0, 0)->eVerbo, V_TREPA_PARED);
}

class Pruebas : public CursoresPrueba {
 protected:
  bool Pasa(int32_t iFila) {
    // All bits of the use word are set, so a row that asks for a use flag is a candidate and only
    // its tests decide. The other two words are 0, so a row that needs a carrying flag would come
    // back null, fail the check and count as not passing.
    const TAccionPorDefecto* f = GetAccionPorDefecto(iFila, 0, 0, 0xffffffffu);
    EXPECT_NE(f, nullptr) << iFila;
    return f && PasaAccionPorDefecto(*f, &actor, &otro, nullptr);
  }
  // One digit per row in the order given: for {0, 8, 16, 20}, "0010" means that only row 16
  // passes.
  std::string Pasan(std::initializer_list<int32_t> filas) {
    std::string s;
    for (const int32_t i : filas) s += Pasa(i) ? "1" : "0";
    return s;
  }
  TInfoPuerta puerta;
  TInfoPuertaSector interior;
};

// A door's rows 0 (pass), 8 (pass diving), 16 (force the lock) and 20 (the torch).
TEST_F(Pruebas, ADoorIsPassedStandingOrDivingForcedWithTheLockPickAndCutWhenSealed) {
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  otro.m_pInfoEspecial = &puerta;
  puerta.m_bCerrada = 0;
  EXPECT_EQ(Pasan({0, 8, 16, 20}), "1000") << "an open door";
  // The same open door: diving swaps row 0 for row 8, so the two never pass together here.
  actor.m_eEstadoFisico = FST_BUCEANDO;
  EXPECT_EQ(Pasan({0, 8, 16, 20}), "0100") << "diving";
  actor.m_eEstadoFisico = FST_ANDANDO;
  puerta.m_bBloqueada = 1;
  puerta.m_bForzable = 1;
  EXPECT_EQ(Pasan({0, 8, 16, 20}), "0000") << "locked, no lock pick";
  // The lock pick stays with the ally from here on, yet row 16 fails again once the door is sealed
  // and no longer locked.
  Lleva(29);
  EXPECT_EQ(Pasan({0, 8, 16, 20}), "0010") << "locked, with the lock pick";
  puerta.m_bBloqueada = puerta.m_bForzable = 0;
  puerta.m_bSellada = 1;
  EXPECT_EQ(Pasan({0, 8, 16, 20}), "0001") << "sealed";
  actor.m_pInfoAliado = nullptr;
  EXPECT_EQ(Pasan({20}), "0") << "the torch wants an ally";
}

TEST_F(Pruebas, ASectorDoorOffersOpeningWhenShutAndClosingWhenOpenUnlessLocked) {
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA_SECTOR;
  otro.m_pInfoEspecial = &interior;
  // A record at its defaults is a shut, unlocked door.
  EXPECT_EQ(Pasan({21, 22}), "10");
  interior.bAbierta = 1;
  EXPECT_EQ(Pasan({21, 22}), "01");
  // The door is still open at this point: the lock rules out closing as well as opening.
  interior.bBloqueada = 1;
  EXPECT_EQ(Pasan({21, 22}), "00");
}

// Rows 3, 13 and 29 meet every target: off a cable and without a facade record none passes.
TEST_F(Pruebas, TheRowsEveryTargetMeetsAreDecidedByTheirTests) {
  EXPECT_EQ(Pasan({3, 13, 29}), "000");
  actor.m_eEstadoFisico = FST_PASANDO_CABLE;
  EXPECT_EQ(Pasan({3, 13}), "00") << "on a cable, the target at neither end";
  // These rows are not open to every target; they are reached through the full use word in Pasa.
  // Row 25 accepts the cable state that row 1 refuses.
  EXPECT_EQ(Pasan({1, 25}), "01") << "no jump through a window from a cable; the pole takes the cable";
  actor.m_eEstadoFisico = FST_ANDANDO;
  // Back on foot, row 1 passes again, and row 25 now passes because of this bit and not because of
  // the physical state.
  info.m_uEstado = 1u << 10;
  EXPECT_EQ(Pasan({1, 25}), "11") << "carrying a cable to the pole";
  info.m_uPermisos[0] = 1u << 19;
  EXPECT_EQ(Pasan({19}), "1") << "the pliers cut the wire";
}

}  // namespace

}  // namespace VELTA_UNICO
