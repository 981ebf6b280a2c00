// The cursors that act on one target and otherwise walk: carrying, distracting by rank and by
// reach, examining and looking out, making drunk and repairing.
#include <gtest/gtest.h>

#include <string>

#include "Interfaz/Cursores/CursoresCarga.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/CuadriculaInv.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Puerta.h"
#include "Interfaz/CursoresPrueba.h"

namespace VELTA_UNICO {

using namespace cursores_prueba;

namespace {

class Carga : public CursoresPrueba {};

// Picking up: a body, a crate, anything else carryable; another member's backpack is no target;
// carrying a dead body, a pit or water takes it; elsewhere he walks.
TEST_F(Carga, TheCarryCursorPicksUpByKindAndThrowsADeadBodyAway) {
  const TInfoPickVisor sobre = Sobre(&otro), suelo = Suelo();
  info.m_uClasesObjeto = FC_CADAVER | FC_TRANSPORTABLE | FC_CARGADOR | FC_MOCHILA;
  const struct {
    uint32_t uCogible;
    int32_t iVerbo;
  } casos[] = {{FC_CADAVER, V_COGE_CADAVER}, {FC_TRANSPORTABLE, V_TRANSPORTA_OBJETO}, {FC_CARGADOR, V_COGE_BICHO}};
  for (const auto& k : casos) {
    otro.m_uFlagsCogible = k.uCogible;
    EXPECT_EQ(Cursor(14).GetCursorGrafico(&sobre, &actor), 13) << k.uCogible;
    const auto v = Click(14, EVI_LBUTTONDBLCLK, &sobre);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].orden.eVerbo, k.iVerbo);
    EXPECT_EQ(v[0].orden.iSubtipo, 1);
  }
  // Another member's backpack (its record's first word, his squad index) is not his to take.
  int32_t iDueno = 3;
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_MOCHILA;
  otro.m_pInfoEspecial = &iDueno;
  otro.m_uFlagsCogible = FC_MOCHILA;
  EXPECT_EQ(Cursor(14).GetCursorGrafico(&sobre, &actor), 12);
  EXPECT_EQ(Verbo(14, EVI_LBUTTONDOWN, &sobre), V_VETE_A_PUNTO);
  otro.m_eTipoInfoEspecial = 0;
  otro.m_pInfoEspecial = nullptr;
  // Carrying a dead body: into a pit or the water.
  CBicho muerto;
  muerto.m_uFlagsBicho = FL_BICHO_MUERTO;
  info.m_pOcupacion = &muerto;
  otro.m_uFlagsUsable = FU_ESCONDITEFOSA;
  EXPECT_EQ(Cursor(14).GetCursorGrafico(&sobre, &actor), 15);
  EXPECT_EQ(Verbo(14, EVI_LBUTTONDOWN, &sobre), V_TIRA_MUERTO);
  sector.m_uTipo = AGUA;
  EXPECT_EQ(Verbo(14, EVI_LBUTTONDOWN, &suelo), V_TIRA_MUERTO_A_POS);
  muerto.m_uFlagsBicho = 0;  // a live one is not thrown into water
  EXPECT_EQ(Cursor(14).GetCursorGrafico(&suelo, &actor), 12);
  EXPECT_EQ(Verbo(14, EVI_LBUTTONDOWN, &suelo), V_VETE_A_PUNTO);
  sector.m_uTipo = TIERRA;
  info.m_pOcupacion = nullptr;
  EXPECT_EQ(Verbo(14, EVI_RBUTTONUP, &suelo), V_DEJA_DE_IR);
}

// The badge (17) distracts ranked soldiers not above the spy's worn rank; the lipstick (18)
// distracts any distractible one and walks only within about 239.5 of the one distracted.
TEST_F(Carga, DistractionByRankAndByReach) {
  otro.m_uFlagsCursor = FL_CUR_DISTRAIBLE;
  info.m_eRangoTraje = 2;  // a corporal's suit
  const struct {
    int32_t iRango;
    bool b17;
  } rangos[] = {{0, false}, {1, true}, {2, true}, {3, false}};
  for (const auto& k : rangos) {
    otro.m_eRango = k.iRango;
    EXPECT_EQ(Cursor(17).EsBichoValido(&otro, &actor), k.b17) << k.iRango;
    EXPECT_TRUE(Cursor(18).EsBichoValido(&otro, &actor)) << k.iRango;
  }
  otro.m_eRango = 1;
  const TInfoPickVisor sobre = Sobre(&otro);
  EXPECT_EQ(Verbo(17, EVI_LBUTTONDOWN, &sobre), V_DISTRAE_A_BICHO);
  EXPECT_EQ(Verbo(17, EVI_RBUTTONUP, &sobre), V_DEJA_DE_DISTRAER);
  EXPECT_EQ(Verbo(18, EVI_RBUTTONUP, &sobre), V_DEJA_DE_IR);
  // Walking while distracting: the badge anywhere, the lipstick within reach.
  info.m_PosDistraido = {{0, 0, 0}, &sector};
  TInfoPickVisor p = Suelo();
  p.vMundo = {240, 0, 0};
  EXPECT_EQ(Verbo(17, EVI_LBUTTONDOWN, &p), V_VETE_A_PUNTO_DISTRAYENDO);
  EXPECT_EQ(Cursor(18).GetCursorGrafico(&p, &actor), 31);
  EXPECT_EQ(Verbo(18, EVI_LBUTTONDOWN, &p), V_NULO);
  p.vMundo = {239, 0, 0};
  EXPECT_EQ(Cursor(18).GetCursorGrafico(&p, &actor), 30);
  EXPECT_EQ(Verbo(18, EVI_LBUTTONDOWN, &p), V_VETE_A_PUNTO_DISTRAYENDO);
  const TInfoPickVisor nada = Nada();
  EXPECT_EQ(Verbo(17, EVI_LBUTTONDOWN, &nada), V_NULO);
}

// Examining: a unit with an inventory grid not already being examined; otherwise looking out of
// a door; the graphics by kind; on a facade the right click stops looking out there.
TEST_F(Carga, ExamineOrLookOut) {
  otro.m_uFlagsCursor = FL_CUR_EXAMINABLE;
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_ALEMAN_SCRIPT;
  const TInfoPickVisor sobre = Sobre(&otro);
  EXPECT_EQ(Cursor(21).GetCursorGrafico(&sobre, &actor), 34) << "no grid";
  CCuadriculaInv cuadricula;
  otro.m_pCuadricula = &cuadricula;
  EXPECT_EQ(Cursor(21).GetCursorGrafico(&sobre, &actor), 36);
  EXPECT_EQ(Verbo(21, EVI_LBUTTONDOWN, &sobre), V_EXAMINA_BICHO);
  otro.m_uFlagsBicho = FL_ESTAN_EXAMINANDOLO;
  EXPECT_EQ(Cursor(21).GetCursorGrafico(&sobre, &actor), 34) << "already examined";
  otro.m_uFlagsBicho = 0;
  otro.m_pCuadricula = nullptr;
  // A door he can look out of.
  TInfoPuerta d;
  otro.m_uFlagsCursor = 0;
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  otro.m_pInfoEspecial = &d;
  EXPECT_EQ(Cursor(21).GetCursorGrafico(&sobre, &actor), 37);
  EXPECT_EQ(Verbo(21, EVI_LBUTTONDOWN, &sobre), V_ASOMATE_A_TRANSFER);
  EXPECT_EQ(Cursor(27).GetCursorGrafico(&sobre, &actor), 51);
  EXPECT_EQ(Verbo(27, EVI_LBUTTONDBLCLK, &sobre), V_ASOMATE_A_TRANSFER);
  const TInfoPickVisor suelo = Suelo();
  EXPECT_EQ(Verbo(27, EVI_LBUTTONDOWN, &suelo), V_VETE_A_PUNTO);
  actor.m_eEstadoFisico = FST_ENFACHADA;
  EXPECT_EQ(Verbo(27, EVI_LBUTTONDOWN, &suelo), V_NULO) << "no walk off a facade";
  EXPECT_EQ(Verbo(21, EVI_RBUTTONUP, &suelo), V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED);
  actor.m_eEstadoFisico = FST_ANDANDO;
  EXPECT_EQ(Verbo(21, EVI_RBUTTONUP, &suelo), V_DEJA_DE_IR);
  EXPECT_TRUE(Cursor(21).GetOpcionA());
  otro.m_pInfoEspecial = nullptr;
}

// Making a soldier drunk and repairing a vehicle: the standard click with their own verbs.
TEST_F(Carga, DrunkAndRepairFollowTheStandardClick) {
  const TInfoPickVisor sobre = Sobre(&otro), nada = Nada();
  EXPECT_EQ(Cursor(23).GetCursorGrafico(&sobre, &actor), 41);
  EXPECT_EQ(Verbo(23, EVI_LBUTTONDOWN, &sobre), V_VETE_A_PUNTO);
  otro.m_uFlagsVisibilidad[0] = 0x1;
  EXPECT_EQ(Cursor(23).GetCursorGrafico(&sobre, &actor), 42);
  EXPECT_EQ(Verbo(23, EVI_LBUTTONDOWN, &sobre), V_EMBORRACHA_BICHO);
  otro.m_pHabitaculo = new CHabitaculo;
  otro.m_pHabitaculo->m_uFlags = 0x1;
  EXPECT_EQ(Cursor(24).GetCursorGrafico(&sobre, &actor), 44);
  EXPECT_EQ(Verbo(24, EVI_LBUTTONDOWN, &sobre), V_REPARA_VEHICULO);
  EXPECT_EQ(Verbo(24, EVI_LBUTTONDOWN, &nada), V_NULO) << "no sector, no walk";
  EXPECT_EQ(Verbo(24, EVI_RBUTTONUP, &nada), V_DEJA_DE_IR);
}

}  // namespace

}  // namespace VELTA_UNICO
