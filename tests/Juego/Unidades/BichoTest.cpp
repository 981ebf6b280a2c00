/*
 * Checks units, behaviours and targets built directly in code, without a world or a record.
 * Ownership is tested with counting subclasses: Equipa fills a unit with components, and the
 * shared counter must return to zero after Libera or the destructor. The remaining tests cover the
 * unit's defaults and queries, the binding of a behaviour to one owner, and targets that hold a
 * copy of a position until asked to refresh it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Base/RefSegura.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Target.h"

namespace VELTA_UNICO {

namespace {

// Counts the live objects of the kinds a unit owns, so that a leak or a double release shows.
int g_iVivos = 0;
// The unit holds these counted types through base pointers, so the count only falls if the base
// destructors are virtual and the unit really deletes them.
struct ComporContado : CComportamiento {
  ComporContado() { ++g_iVivos; }
  ~ComporContado() override { --g_iVivos; }
};
struct AccionContada : Accion {
  AccionContada() { ++g_iVivos; }
  ~AccionContada() override { --g_iVivos; }
};
struct MotorContado : Motor {
  MotorContado() { ++g_iVivos; }
  ~MotorContado() override { --g_iVivos; }
};

// Gives the unit one of every owned component.
void Equipa(CBicho& b) {
  // Two actions, the motor and the behaviour are counted, which gives the 4 expected after a call.
  // Nothing is released first, so calling this on a unit that still has components would leak
  // them.
  b.m_ListaAcciones.Anade(new AccionContada);
  b.m_ListaAcciones.Anade(new AccionContada);
  b.m_pVista = new Vista;
  b.m_pMotor = new MotorContado;
  b.m_pOido = new Oido;
  b.m_pOlfato = new Olfato;
  b.m_pUsoHabitaculo = new CUsoHabitaculo;
  b.m_pComportamiento = new ComporContado;
  b.m_pZonaSeleccion = new ZonaSeleccion;
  b.m_pVolColision = new CVolumenColision;
  b.m_pAnimador = new Animador;
  b.m_pAnimador2d = new Animador2d;
  b.m_pHabitaculo = new CHabitaculo;
  b.m_pPuntoManejo = new CPuntoManejo;
  b.m_pEncuesta = new CEncuesta;
  b.m_pContenedor = new CContenedor;
  b.m_pCuadricula = new CCuadriculaInv;
  b.m_pInfoCuadricula = new TInfoCuadricula;
  b.m_pGEL = new GestorEstadosLogicos;
  b.m_pUltimoPaso = new TUltimoPaso;
  // Allocated as an array and zeroed, so the unit must release it with the array form of delete.
  b.m_pszJpg = new char[32]();
}

}  // namespace

TEST(Bicho, LiberaReleasesEveryComponentWhateverTheFlagSaysAndTwiceIsHarmless) {
  {
    CBicho b;
    Equipa(b);
    EXPECT_EQ(g_iVivos, 4);
    b.Libera();  // never initialised: the components still go
    EXPECT_EQ(g_iVivos, 0);
    EXPECT_EQ(b.m_ListaAcciones.Num(), 0);
    EXPECT_EQ(b.m_pMotor, nullptr);
    EXPECT_EQ(b.m_pszJpg, nullptr);
    b.Libera();
    Equipa(b);  // a second set after a release (as a second initialisation does)
    b.m_bInicializado = 1;
    b.Libera();
    EXPECT_EQ(b.m_bInicializado, 0);
    // Left without a Libera on purpose: the end of the block must bring the counter back to zero.
    Equipa(b);  // and the destructor takes the last set
  }
  EXPECT_EQ(g_iVivos, 0);
}

TEST(Bicho, TheDummyStaysWithTheWorld) {
  // The dummy is a local that outlives the unit; if the unit deleted it, a stack object would be
  // freed.
  CDummy dummy;
  {
    CBicho b;
    b.m_pDummy = &dummy;
    b.Libera();
    EXPECT_EQ(b.m_pDummy, &dummy);
  }
}

TEST(Bicho, SafeReferencesReadNullAfterDestruction) {
  CRefSegura<CBicho> ref;
  auto* p = new CBicho;
  // Set enters the reference in the unit's own list, which is how the unit's destruction can reset
  // it to null.
  ref.Set(p, p->m_ListaRefs);
  EXPECT_EQ(ref.Get(), p);
  delete p;
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Bicho, ALongTokenIsCutTo31) {
  CBicho b;
  EXPECT_FALSE(b.SetToken("CORTO"));
  EXPECT_STREQ(b.m_szToken, "CORTO");
  const std::string largo(40, 'X');
  // True reports that the token was cut. Exactly 31 characters still fit, so the last check
  // expects false.
  EXPECT_TRUE(b.SetToken(largo.c_str()));
  EXPECT_EQ(std::strlen(b.m_szToken), 31u);
  EXPECT_FALSE(b.SetToken(std::string(31, 'Y').c_str()));
}

TEST(Bicho, ConstructedDefaultsAndQueries) {
  CBicho b;
  EXPECT_EQ(b.m_bInicializado, 0);
  EXPECT_EQ(b.m_eTipoColision, COLISION_SIN_CLAVE);
  EXPECT_EQ(b.m_eBando, NEUTRAL);
  EXPECT_EQ(b.m_eEstadoFisico, FST_ANDANDO);
  EXPECT_FALSE(b.EnEscala());
  for (TEstadoFisico e : {FST_ESCALANDO, FST_COGIENDO_ESCALA, FST_SOLTANDO_ESCALA}) {
    b.m_eEstadoFisico = e;
    EXPECT_TRUE(b.EnEscala()) << e;
  }
  b.m_eColorLibreta = LIBRETA_ALEMAN;
  b.m_uFlagsFlasheo = FL_BICHO_FLASHEABLE;
  // Being flashable is not enough to change the notebook colour; the unit must also be in the
  // selection list, as set next.
  EXPECT_EQ(b.GetColorLibreta(), LIBRETA_ALEMAN);  // not selectable
  b.m_uFlagsListas = FL_LISTA_SELE;
  EXPECT_EQ(b.GetColorLibreta(), LIBRETA_FLASHEANDO);
  EXPECT_FALSE(b.EstaMuerto());
  // Dying already counts as dead.
  b.m_uFlagsBicho = FL_BICHO_MURIENDO;
  EXPECT_TRUE(b.EstaMuerto());
}

TEST(Comportamiento, LigaTwiceKeepsTheFirstOwnerUntilDesliga) {
  CBicho a, b;
  CComportamiento c;
  EXPECT_EQ(c.Init(nullptr), 0);
  EXPECT_TRUE(c.EstaActivo());
  EXPECT_EQ(c.Liga(&a), 0);
  // A second binding is refused with 1 and leaves the first owner in place, so an owner can only
  // be replaced after Desliga.
  EXPECT_EQ(c.Liga(&b), 1);
  EXPECT_EQ(c.GetBicho(), &a);
  c.Desliga();
  EXPECT_EQ(c.Liga(&b), 0);
  EXPECT_EQ(c.GetBicho(), &b);
  c.Desactiva();
  EXPECT_FALSE(c.EstaActivo());
  // Reset does two things: it makes the behaviour active again and drops its owner.
  EXPECT_EQ(c.Reset(), 0);
  EXPECT_TRUE(c.EstaActivo());
  EXPECT_EQ(c.GetBicho(), nullptr);
  // The outputs start with values other than the expected ones, so the checks show that GetUsos
  // clears them even though it returns false.
  int32_t iUsos = 7;
  bool bFlag = true;
  EXPECT_FALSE(c.GetUsos(&iUsos, &bFlag));
  EXPECT_EQ(iUsos, 0);
  EXPECT_FALSE(bFlag);
  char szIcono[8] = "x";
  c.GetNombreIcono(szIcono);
  EXPECT_STREQ(szIcono, "");
}

TEST(Target, EqualityAndOwners) {
  CBicho bicho;
  bicho.m_Pos.vPos = {1.0f, 2.0f, 3.0f};
  CDummy dummy;
  dummy.m_pBicho = &bicho;
  dummy.m_Pos.vPos = {5.0f, 6.0f, 7.0f};

  TTarget vacio1, vacio2;
  EXPECT_EQ(vacio1, vacio2);
  EXPECT_EQ(vacio1.GetEscenario(), -1);
  EXPECT_EQ(vacio1.GetBicho(), nullptr);

  TTarget deBicho, deDummy;
  deBicho.SetBicho(&bicho);
  deDummy.SetDummy(&dummy);
  EXPECT_NE(deBicho, deDummy);  // even though the dummy belongs to that unit
  EXPECT_NE(deBicho, vacio1);
  EXPECT_EQ(deDummy.GetBicho(), &bicho);
  // A dummy's target has two places, the dummy's own (x 5) and that of the unit it belongs to (x
  // 1).
  EXPECT_EQ(deDummy.GetDescriptorPos().vPos.x, 5.0f);
  EXPECT_EQ(deDummy.GetDescriptorPosBicho().vPos.x, 1.0f);

  // Snapshots: the unit moves, the target keeps the old place until asked again.
  bicho.m_Pos.vPos.x = 9.0f;
  EXPECT_EQ(deBicho.GetDescriptorPos().vPos.x, 1.0f);
  deBicho.ActualizaPosiciones();
  EXPECT_EQ(deBicho.GetDescriptorPos().vPos.x, 9.0f);

  deDummy.m_bMarca = 1;
  // The copy carries the mark as well as the target; Limpia below clears both.
  TTarget copia = deDummy;
  EXPECT_EQ(copia, deDummy);
  EXPECT_EQ(copia.m_bMarca, 1);
  // Setting a null unit empties the target, making it equal to one never set.
  deBicho.SetBicho(nullptr);
  EXPECT_EQ(deBicho, vacio1);
  copia.Limpia();
  EXPECT_EQ(copia.m_bMarca, 0);
  EXPECT_TRUE(copia.EstaVacio());
}

}  // namespace VELTA_UNICO
