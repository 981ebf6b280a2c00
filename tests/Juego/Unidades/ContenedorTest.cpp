// The container component: putting units in and taking them out with their world lists, moving
// them between containers, searches by kind and weapon, marks, the debug entry and the saved record.
#include <gtest/gtest.h>

#include <array>
#include <deque>

#include "../MundoPrueba.h"
#include "Base/DebugTraceList.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "StreamMemoria.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;

// Checks CContenedor against units that live in a real world: putting a unit in strips it of its
// world lists and remembers them in the entry, and taking it out gives them back. Each entry can
// also be marked, which holds the unit in place and hides it from searches while weight, Run and
// the debug text still count it. The fixture's container belongs to pMochila, and some tests add a
// second container to move units across. The last test writes the entries to a stream and reads
// them back through a token table.
constexpr uint16_t kListas = FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_EJEC | FL_LISTA_CHOC;

struct Contenedor : ::testing::Test {
  EntornoMundo entorno;
  MundoPublicado m;
  CMundo& w = m.mundo;
  CBicho* pMochila = nullptr;
  CContenedor c;

  // The container is tied to its owner before any unit goes in, because held units point to that
  // owner through m_pContenidoEn.
  void SetUp() override {
    pMochila = Nuevo("MOCHILA", 0);
    c.Init(pMochila);
  }
  // A unit of the world (the world frees it), in the lists of kListas.
  CBicho* Nuevo(const char* szToken, int32_t iTipo, uint32_t uPrimera = 0, uint16_t uListas = kListas) {
    auto* p = new CBicho;
    p->SetToken(szToken);
    p->m_eTipoInfoEspecial = iTipo;
    // The records sit in a deque because push_back leaves the addresses of earlier elements valid;
    // growing a vector could move them and leave units with dangling m_pInfoEspecial pointers.
    registros.push_back({uPrimera, 0});
    p->m_pInfoEspecial = &registros.back();
    EXPECT_EQ(w.MeteBicho(p), 0);
    if (uListas) {
      // The cast keeps the low eight bits, so list flags passed here must fit in them.
      EXPECT_EQ(w.MeteBichoEnListas(p, static_cast<uint8_t>(uListas)), 0);
    }
    // Insertions into the lists are deferred; applying them now means each test starts with the
    // unit really in its lists.
    w.AplicaListasDiferidas();
    return p;
  }
  std::deque<std::array<uint32_t, 2>> registros;  // InfoEspecial records: first and second word
};

TEST_F(Contenedor, PutInAndTakeOutRestoresTheListsAtTheNewPlace) {
  // This set of lists differs from kListas, so the check after removal proves that the unit's own
  // lists come back and not a fixed set.
  CBicho* p = Nuevo("PISTOLA", 12, 1, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_OCLU);
  ASSERT_EQ(c.MeteBicho(p), 0);
  EXPECT_EQ(p->m_uFlagsListas, 0);
  EXPECT_EQ(p->m_pContenidoEn, pMochila);
  EXPECT_EQ(p->m_bVisible, 0);
  EXPECT_EQ(c.CuentaNoMarcados(), 1);
  c.SacaBichoEnPos(p, TVector3{10, 20, 30}, nullptr, 2);
  EXPECT_EQ(p->m_uFlagsListas, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_OCLU);
  EXPECT_EQ(p->m_pContenidoEn, nullptr);
  EXPECT_EQ(p->m_bVisible, 1);
  EXPECT_EQ(p->m_iEscenario, 2);
  EXPECT_EQ(p->m_Pos.vPos.y, 20.0f);
  EXPECT_EQ(c.CuentaNoMarcados(), 0);
  // Taking out what is not held does nothing.
  EXPECT_EQ(c.SacaBichoEnPos(p, TVector3{0, 0, 0}, nullptr, 0), 0);
  // The refused call asked for scenario 0, so a value still at 2 shows that the unit was left
  // untouched.
  EXPECT_EQ(p->m_iEscenario, 2);
}

TEST_F(Contenedor, MovedBetweenContainersComesBackToItsFirstLists) {
  CBicho* pCaja = Nuevo("CAJA", 0);
  CContenedor otro;
  otro.Init(pCaja);
  CBicho* p = Nuevo("CARGADOR", 17, 5, FL_LISTA_SELE | FL_LISTA_ESQU);
  c.MeteBicho(p);
  EXPECT_EQ(otro.TransfiereBicho(&c, p), 1) << "not held there";
  c.Marca(p, true);
  EXPECT_EQ(c.TransfiereBicho(&otro, p), 1) << "a marked entry stays";
  c.Marca(p, false);
  // The remembered lists must travel with the entry. The unit is in no list at this point, so
  // recording its current flags again would store 0 and it would come out into no list at all.
  EXPECT_EQ(c.TransfiereBicho(&otro, p), 0);
  EXPECT_EQ(p->m_pContenidoEn, pCaja);
  EXPECT_EQ(p->m_uFlagsListas, 0);
  EXPECT_EQ(c.GetLista().Num(), 0);
  otro.SacaBichoEnPos(p, TVector3{1, 1, 1}, nullptr, 0);
  EXPECT_EQ(p->m_uFlagsListas, FL_LISTA_SELE | FL_LISTA_ESQU);
}

TEST_F(Contenedor, ARefusedInsertionPutsTheUnitBack) {
  CBicho* a = Nuevo("A", 0);
  CBicho* b = Nuevo("B", 0);
  c.MeteBicho(a);
  CIteradorLista<TEntradaContenedor*> it;
  // An iterator open on the list makes the insertion fail. MeteBicho then has to restore lists,
  // visibility and holder, or the unit would be left neither in the world nor in the container.
  it.Comienza(c.GetLista());
  EXPECT_EQ(c.MeteBicho(b), 1);
  it.Termina();
  EXPECT_EQ(c.GetLista().Num(), 1);
  EXPECT_EQ(b->m_pContenidoEn, nullptr);
  EXPECT_EQ(b->m_bVisible, 1);
  EXPECT_EQ(b->m_uFlagsListas, kListas);
  // A transfer into a held list changes nothing either.
  CContenedor otro;
  otro.Init(b);
  // Now the destination is the list being walked: the transfer must fail with the entry still in
  // its source, not drop it between the two.
  it.Comienza(otro.GetLista());
  EXPECT_EQ(c.TransfiereBicho(&otro, a), 1);
  it.Termina();
  EXPECT_EQ(c.GetLista().Num(), 1);
  EXPECT_EQ(a->m_pContenidoEn, pMochila);
}

TEST_F(Contenedor, WeaponSearchFollowsTheShootersKinds) {
  CBicho* pBazooka = Nuevo("BAZOOKA", 37);
  CBicho* pCargador = Nuevo("CARGADOR", 17);
  // Overwrites the record made by the last Nuevo call, so this must stay directly after the clip's
  // creation. The second word is the clip's kind.
  registros.back() = {3, 1};  // clip of kind 1
  // First word 0 means no rounds. It goes in ahead of the loaded pistol, so the search has to step
  // over it to find the right one.
  CBicho* pVacia = Nuevo("PISTOLA_VACIA", 12, 0);
  CBicho* pPistola = Nuevo("PISTOLA", 12, 6);
  CBicho* pRifle = Nuevo("RIFLE", 13, 1);
  c.MeteBicho(pBazooka);
  c.MeteBicho(pVacia);
  c.MeteBicho(pPistola);
  c.MeteBicho(pRifle);
  // The clip exists in the world but has not been put in this container, so the bazooka alone does
  // not serve.
  EXPECT_EQ(c.BuscaArma(7), nullptr) << "a bazooka without a clip of kind 1";
  EXPECT_EQ(c.BuscaArma(1), pPistola) << "an empty weapon is passed over";
  EXPECT_EQ(c.BuscaArma(3), pRifle);
  // These kinds get no weapon even though the container holds a loaded pistol and rifle.
  for (int32_t k : {0, 2, 6, 9}) EXPECT_EQ(c.BuscaArma(k), nullptr) << k;
  // The clip before the bazooka, in a second container.
  CContenedor otro;
  otro.Init(pMochila);
  c.QuitaBicho(pBazooka);
  otro.MeteBicho(pCargador);
  otro.MeteBicho(pBazooka);
  EXPECT_EQ(otro.BuscaArma(7), pBazooka);
  otro.Marca(pCargador, true);
  // Marking the clip is enough to make the bazooka unusable, although the bazooka itself is
  // unmarked.
  EXPECT_EQ(otro.BuscaArma(7), nullptr);
  otro.QuitaBicho(pBazooka);
  otro.Marca(pCargador, false);
  otro.QuitaBicho(pCargador);
}

TEST_F(Contenedor, MarksHideEntriesFromSearchesButNotFromWeightRunOrDebug) {
  // For kind 81 the first word is the uniform's number, which TieneUniforme compares: 3 here, 4
  // for the other.
  CBicho* a = Nuevo("UNIFORME", 81, 3);
  CBicho* b = Nuevo("OTRO", 81, 4);
  a->m_iPesoGramos = 500;
  b->m_iPesoGramos = 250;
  pMochila->m_Pos.vPos = TVector3{7, 8, 9};
  pMochila->m_iEscenario = 1;
  c.MeteBicho(a);
  c.MeteBicho(b);
  EXPECT_TRUE(c.TieneUniforme(3));
  c.Marca(a, true);
  EXPECT_TRUE(c.EstaMarcado(a));
  EXPECT_FALSE(c.EstaMarcado(pMochila));
  EXPECT_FALSE(c.TieneUniforme(3));
  EXPECT_EQ(c.BuscaPorTipo(81), b);
  // Still true with the first one marked, because the second unit is also of kind 81.
  EXPECT_TRUE(c.ContieneTipo(81));
  EXPECT_EQ(c.CuentaTipo(81), 1);
  EXPECT_EQ(c.CuentaNoMarcados(), 1);
  EXPECT_EQ(c.PrimeroNoMarcado(), b);
  // The marked unit still weighs: 500 + 250 = 750.
  EXPECT_EQ(c.PesoTotal(), 750);
  // The result is the same 0 as for a unit that is not held, so the refusal shows in
  // m_pContenidoEn and not in the return value.
  EXPECT_EQ(c.SacaBichoEnPos(a, TVector3{0, 0, 0}, nullptr, 0), 0);
  EXPECT_EQ(a->m_pContenidoEn, pMochila) << "a marked unit cannot be taken out";
  // Run carries the owner's position and scenario to the held units, marked or not.
  c.Run();
  EXPECT_EQ(a->m_Pos.vPos.x, 7.0f);
  EXPECT_EQ(b->m_iEscenario, 1);
  DebugTraceList traza;
  traza.Init();
  c.DebugInfo(&traza);
  EXPECT_STREQ(traza.GetTitulo(0), "CONTENEDOR: ");
  EXPECT_STREQ(traza.GetTexto(0), "2 bichos contenidos");
  // The body lists the names in the order they were put in, including the marked one.
  EXPECT_STREQ(traza.GetBody(0), "Bichos contenidos: \nUNIFORME\nOTRO\n");
  c.Marca(a, false);
  c.QuitaBicho(a);
  c.QuitaBicho(b);
}

// With no entries each search must end in null, false or 0, and the debug entry is still written,
// with a count of 0.
TEST_F(Contenedor, AnEmptyContainerFindsNothing) {
  EXPECT_EQ(c.BuscaPorTipo(12), nullptr);
  EXPECT_FALSE(c.ContieneTipo(12));
  EXPECT_EQ(c.CuentaTipo(12), 0);
  EXPECT_EQ(c.BuscaArma(1), nullptr);
  EXPECT_EQ(c.PesoTotal(), 0);
  EXPECT_EQ(c.PrimeroNoMarcado(), nullptr);
  DebugTraceList traza;
  traza.Init();
  c.DebugInfo(&traza);
  EXPECT_STREQ(traza.GetTexto(0), "0 bichos contenidos");
}

TEST_F(Contenedor, SavedRecordRoundTripsAndRefusesCutCopies) {
  // Different lists for each unit, and a mark on the second alone, so that entries swapped or
  // merged in reading would show.
  CBicho* a = Nuevo("A", 12, 1, FL_LISTA_SELE);
  CBicho* b = Nuevo("B", 13, 1, FL_LISTA_VISI);
  c.MeteBicho(a);
  c.MeteBicho(b);
  c.Marca(b, true);
  TablaBichos tabla;
  // The record names units by token, so the owner and both held units must be in the table for the
  // read to find them.
  for (CBicho* p : {pMochila, a, b}) tabla.Anota(p);
  ScopedMundoGrabacarga conTabla(tabla);
  StreamMemoria st;
  ASSERT_EQ(c.grabacarga(true, &st), 0);
  // Valid byte, owner token, count, then per entry the token, the mask and the flags.
  EXPECT_EQ(st.datos[0], 1);
  CContenedor leido;
  ASSERT_EQ(leido.grabacarga(false, &st), 0);
  EXPECT_EQ(st.cursor, st.datos.size());
  EXPECT_EQ(leido.GetDueno(), pMochila);
  ASSERT_EQ(leido.GetLista().Num(), 2);
  EXPECT_EQ(leido.GetLista().Primero()->m_Elemento->uMascaraListas, FL_LISTA_SELE);
  EXPECT_TRUE(leido.EstaMarcado(b));
  // Tries each length from 0 to one byte short. A refused read must also leave the list empty, so
  // entries read before the cut may not stay behind.
  for (size_t n = 0; n < st.datos.size(); ++n) {
    StreamMemoria corto;
    corto.datos.assign(st.datos.begin(), st.datos.begin() + static_cast<std::ptrdiff_t>(n));
    CContenedor x;
    EXPECT_NE(x.grabacarga(false, &corto), 0) << n;
    EXPECT_EQ(x.GetLista().Num(), 0);
  }
  c.Marca(b, false);
  c.QuitaBicho(a);
  c.QuitaBicho(b);
}

}  // namespace

}  // namespace VELTA_UNICO
