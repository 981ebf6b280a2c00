// The unit's front ends over its container and inventory grid (messages, weights, grid places,
// transfers, marks, the squad backpack), the container utilities (in-use mark, clips), the speed
// by physical state, and the grid and backpack a unit reads from its record.
#include <gtest/gtest.h>

#include <array>
#include <deque>

#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Support/CapturaLog.h"
#include "UnidadesPrueba.h"

namespace VELTA_UNICO {

namespace {

using namespace mundo_prueba;
using namespace unidades_prueba;

// A behaviour that keeps the weight it is told of and the messages it gets.
struct ComporPeso : CComportamiento {
  // Running balance in grams: putting in adds and taking out subtracts, so a unit that gives back
  // all it took ends at 0.
  int32_t iPeso = 0;
  std::vector<int32_t> mensajes;
  void AnadePeso(int32_t g) override { iPeso += g; }
  void QuitaPeso(int32_t g) override { iPeso -= g; }
  void RecibeMensaje(int32_t i, intptr_t) override { mensajes.push_back(i); }
};

// Each test gets a fresh world and builds its units through Nuevo. Member order matters: w refers
// into e, so e has to be constructed first.
struct BichoContenedor : ::testing::Test {
  EntornoUnidades e;
  CMundo& w = e.m.mundo;
  // Backing store for the two-word records that m_pInfoEspecial points to. A deque keeps the
  // addresses of its elements when it grows at the end; a vector could move them and leave earlier
  // units with dangling pointers.
  std::deque<std::array<int32_t, 2>> registros;

  // A unit of the world (the world frees it) at x, y of the yard, with a weight-keeping behaviour.
  CBicho* Nuevo(const char* szToken, TBando eBando = NEUTRAL, int32_t iTipo = 0, int32_t iPalabra0 = 0) {
    // Token, side, type, record, behaviour and position are all filled in before the unit enters
    // the world, so MeteBicho already sees a complete unit.
    auto* p = new CBicho;
    p->SetToken(szToken);
    p->m_eBando = p->m_eBandoInicial = eBando;
    p->m_eTipoInfoEspecial = iTipo;
    registros.push_back({iPalabra0, 0});
    p->m_pInfoEspecial = &registros.back();
    auto* c = new ComporPeso;
    c->Liga(p);
    p->m_pComportamiento = c;
    p->m_Pos.vPos = {30, 40, 0};
    EXPECT_EQ(w.MeteBicho(p), 0);
    EXPECT_EQ(w.MeteBichoEnListas(p, FL_LISTA_SELE | FL_LISTA_EJEC), 0);
    w.AplicaListasDiferidas();
    return p;
  }
  // The cast is unchecked, so it holds only for units built by Nuevo, which gives each one a
  // ComporPeso.
  static ComporPeso& Compor(CBicho* p) { return *static_cast<ComporPeso*>(p->m_pComportamiento); }
  static const CBicho* EnCelda(const CCuadriculaInv& q, int32_t x, int32_t y) {
    // An empty cell yields null instead of being dereferenced, so a wrong placement shows up as a
    // failed comparison and not as a crash.
    const TInfoObjeto* e = q.ObjetoEn(x, y);
    return e ? e->pObjeto : nullptr;
  }
  // Gives the unit its size in grid cells, width first. It has to be set before the unit is put
  // into a container with a grid, since placement depends on it.
  static void Huella(CBicho* p, int32_t iAncho, int32_t iAlto) {
    p->m_pInfoCuadricula = new TInfoCuadricula{iAncho, iAlto, 0};
  }
};

TEST_F(BichoContenedor, PuttingInAndTakingOutSendsTheMessagesMovesTheWeightAndUsesTheGrid) {
  CBicho* pComando = Nuevo("COMANDO", ALIADO);
  pComando->AseguraInventario();
  ASSERT_TRUE(pComando->m_pContenedor && pComando->m_pCuadricula);
  CBicho* pCaja = Nuevo("CAJA_GRANDE");
  pCaja->m_iPesoGramos = 500;
  Huella(pCaja, 4, 4);
  CBicho* pCadaver = Nuevo("CADAVER");
  pCadaver->m_uFlagsVisibilidad[0] = FV_CADAVER;
  // At 1 x 1 the body would easily fit beside the crate, so its absence from the grid below cannot
  // be put down to lack of room.
  Huella(pCadaver, 1, 1);

  EXPECT_TRUE(pComando->CabeEnInventario(pCaja));
  pComando->MeteEnContenedor(pCaja);
  EXPECT_EQ(pCaja->m_pContenidoEn, pComando);
  // Comparing the whole vector also checks that entering the world sent the crate no message: the
  // container's is the first and only one.
  EXPECT_EQ(Compor(pCaja).mensajes, std::vector<int32_t>{MSG_ENTRADA_EN_CONTENEDOR});
  EXPECT_EQ(Compor(pComando).iPeso, 500);
  EXPECT_TRUE(pComando->m_pCuadricula->Contiene(pCaja));
  // A second 4 x 4 does not fit the 4 x 6 backpack (the first one still fits its own place); a
  // body goes in without a grid place.
  CBicho* pOtraCaja = Nuevo("OTRA_CAJA");
  Huella(pOtraCaja, 4, 4);
  // The first crate takes 4 of the 6 rows, which leaves 2 where this one needs 4.
  EXPECT_FALSE(pComando->CabeEnInventario(pOtraCaja));
  EXPECT_TRUE(pComando->CabeEnInventario(pCaja));
  pComando->MeteEnContenedor(pCadaver);
  EXPECT_FALSE(pComando->m_pCuadricula->Contiene(pCadaver));
  // The body counts here although it has no cells: the container's entries and the grid are
  // separate records, and the grid may hold fewer objects.
  EXPECT_EQ(pComando->CuentaContenido(), 2);

  // Taken out next to the unit (no place search here: the unit's own place), in its scenario.
  pComando->m_Pos.vPos = {70, 80, 0};
  // The holder has just moved from x 30 to x 70, so the 70 checked below can only come from its
  // present place, not from where the crate was created.
  pComando->SacaDeContenedor(pCaja);
  EXPECT_EQ(pCaja->m_pContenidoEn, nullptr);
  EXPECT_EQ(pCaja->m_bVisible, 1);
  EXPECT_EQ(pCaja->m_Pos.vPos.x, 70.0f);
  EXPECT_EQ(pCaja->m_uFlagsListas, FL_LISTA_SELE | FL_LISTA_EJEC);
  EXPECT_EQ(Compor(pCaja).mensajes.back(), MSG_SALIDA_DE_CONTENEDOR);
  // 500 went in and 500 came out. The body is still held, so this also shows that it added no
  // weight.
  EXPECT_EQ(Compor(pComando).iPeso, 0);
  EXPECT_TRUE(pComando->CabeEnInventario(pCaja)) << "its cells are free again";
  // QuitaDeContenedor drops the entry and leaves visibility alone; SacaYOculta hides.
  pComando->QuitaDeContenedor(pCadaver);
  EXPECT_EQ(pCadaver->m_pContenidoEn, nullptr);
  EXPECT_EQ(pCadaver->m_bVisible, 0);
  pComando->MeteEnContenedor(pCaja);
  pComando->SacaYOculta(pCaja);
  EXPECT_EQ(pCaja->m_pContenidoEn, nullptr);
  EXPECT_EQ(pCaja->m_bVisible, 0);
  EXPECT_EQ(pCaja->m_bVisibleEfectivo, 0);
}

TEST_F(BichoContenedor, TransfersMoveEntryGridPlaceAndWeightAndAllGoesOnlyWhatFits) {
  CBicho* pA = Nuevo("COMANDO", ALIADO);
  CBicho* pB = Nuevo("ESPIA", ALIADO);
  pA->AseguraInventario();
  pB->AseguraInventario();
  CBicho* pGrande = Nuevo("GRANDE");
  CBicho* pMedio = Nuevo("MEDIO");
  CBicho* pMarcado = Nuevo("MARCADO");
  Huella(pGrande, 4, 4);
  Huella(pMedio, 4, 3);
  Huella(pMarcado, 1, 1);
  pGrande->m_iPesoGramos = 100;
  for (CBicho* p : {pGrande, pMarcado}) pA->MeteEnContenedor(p);
  pMarcado->MarcaEnContenedor(true);
  EXPECT_TRUE(pMarcado->EstaMarcadoEnContenedor());

  // The object goes to column 0, row 2. Being 4 x 4 it covers columns 0 to 3 and rows 2 to 5, so
  // cell (3, 5) checked below is its far corner and rows 0 and 1 stay free.
  ASSERT_TRUE(pA->TransfiereA(pGrande, pB, 0, 2, 7));
  EXPECT_EQ(pGrande->m_pContenidoEn, pB);
  EXPECT_EQ(EnCelda(*pB->m_pCuadricula, 3, 5), pGrande);
  EXPECT_FALSE(pA->m_pCuadricula->Contiene(pGrande));
  EXPECT_EQ(Compor(pA).iPeso, 0);
  EXPECT_EQ(Compor(pB).iPeso, 100);
  // The source must be the present holder. A gave the object up in the transfer above, so the call
  // is refused.
  EXPECT_FALSE(pA->TransfiereA(pGrande, pB, 0, 0, 0)) << "no longer held by A";

  // B has 4 x 2 left: the 4 x 3 stays with A, the marked one is never moved.
  pA->MeteEnContenedor(pMedio);
  // Two different reasons keep things with A: the 4 x 3 needs three rows where B has two, while
  // the 1 x 1 would fit and stays only because of its mark.
  pA->TransfiereTodoA(pB);
  EXPECT_EQ(pMedio->m_pContenidoEn, pA);
  EXPECT_EQ(pMarcado->m_pContenidoEn, pA);

  // From a box without grid: the warning, and the object still goes.
  CBicho* pCaja = Nuevo("CAJA");
  // Building the container by hand, without AseguraInventario, is what leaves this box with
  // contents but no grid.
  pCaja->m_pContenedor = new CContenedor;
  pCaja->m_pContenedor->Init(pCaja);
  CBicho* pCargador = Nuevo("CARGADOR");
  Huella(pCargador, 1, 1);
  pCaja->MeteEnContenedor(pCargador);
  test_support::LogCapture log;
  EXPECT_TRUE(pCaja->TransfiereA(pCargador, pA, 0, 5, 0));
  EXPECT_TRUE(log.contains("WAR: Se transfiere algo de un bicho que no tiene cuadricula a otro (de una caja?)\n"));
  EXPECT_EQ(EnCelda(*pA->m_pCuadricula, 0, 5), pCargador);
}

TEST_F(BichoContenedor, OnlySquadMembersWithoutBackpackGetOne) {
  // The token is one that gets a backpack on the allied side, so only the side can be the reason
  // for the refusal.
  CBicho* pAleman = Nuevo("COMANDO", ALEMAN);
  pAleman->AseguraInventario();
  EXPECT_EQ(pAleman->m_pContenedor, nullptr);
  CBicho* pSinFila = Nuevo("DESCONOCIDO", ALIADO);
  pSinFila->AseguraInventario();
  EXPECT_EQ(pSinFila->m_pCuadricula, nullptr) << "the NULO row has no grid";
  CBicho* pCaja = Nuevo("FRANCOTIRADOR", ALIADO);
  pCaja->m_pContenedor = new CContenedor;
  pCaja->m_pContenedor->Init(pCaja);
  pCaja->AseguraInventario();
  EXPECT_EQ(pCaja->m_pCuadricula, nullptr) << "a unit with a container is left alone";
}

TEST_F(BichoContenedor, TheInUseMarkAndTheLastBulletOfAClip) {
  CBicho* pComando = Nuevo("COMANDO", ALIADO);
  pComando->AseguraInventario();
  // The record's first word is the number of rounds, here 2. The checks below read it through
  // registros.back(), which works only while this clip is the last unit made by Nuevo.
  CBicho* pCargador = Nuevo("CARGADOR", NEUTRAL, 17, 2);
  pComando->MeteEnContenedor(pCargador);
  // The search goes by the contents' special-info type and returns the object it marked. A type
  // that is not held, or a null holder, gives null.
  EXPECT_EQ(MarcaContenidoPorTipo(pComando, 17, true), pCargador);
  EXPECT_EQ(pCargador->m_bEnUso, 1);
  EXPECT_EQ(MarcaContenidoPorTipo(pComando, 12, true), nullptr);
  EXPECT_EQ(MarcaContenidoPorTipo(nullptr, 17, true), nullptr);

  GastaCargador(pComando);
  EXPECT_EQ(registros.back()[0], 1);
  EXPECT_EQ(pCargador->m_pContenidoEn, pComando);
  // The count goes 2, 1, 0. Only the call that reaches 0 takes the clip out, hides it and queues
  // it for destruction; it is still allocated at that point, so its fields can be read below.
  GastaCargador(pComando);
  EXPECT_EQ(registros.back()[0], 0);
  EXPECT_EQ(pCargador->m_pContenidoEn, nullptr);
  EXPECT_EQ(pCargador->m_bVisible, 0);
  EXPECT_EQ(pComando->CuentaContenido(), 0);
  EXPECT_TRUE(pCargador->m_uFlagsListas2 & FL_LISTAS2_A_DESTRUIR) << "queued out of the world";
  GastaCargador(pComando);  // no clip: nothing
}

TEST_F(BichoContenedor, TheSpeedFollowsThePhysicalState) {
  CBicho* p = Nuevo("COMANDO", ALIADO);
  struct Caso {
    TEstadoFisico e;
    // Expected speed rows for the slow and the fast request. Crouching, lying and carrying use the
    // same row for both, so asking for speed changes nothing there.
    int32_t iLenta, iRapida;
  } casos[] = {{FST_NADANDO, VEL_NADAR, VEL_NADAR_RAPIDO},   {FST_BUCEANDO, VEL_BUCEAR, VEL_BUCEAR_RAPIDO},
               {FST_AGACHADO, VEL_AGACHADO, VEL_AGACHADO}, {FST_TUMBADO, VEL_AGACHADO, VEL_AGACHADO},
               {FST_LLEVANDO_ALGO, VEL_ANDAR, VEL_ANDAR},  {FST_ANDANDO, VEL_ANDAR, VEL_CORRER}};
  for (const Caso& c : casos) {
    p->m_eEstadoFisico = c.e;
    EXPECT_EQ(GetVelocidadSegunEstado(p, false), GetVelocidadAliado(p, c.iLenta)) << c.e;
    EXPECT_EQ(GetVelocidadSegunEstado(p, true), GetVelocidadAliado(p, c.iRapida)) << c.e;
  }
  // Capturing starts after the loop, so the error can only come from the state without a speed,
  // which yields 0 instead of some default pace.
  test_support::LogCapture log;
  p->m_eEstadoFisico = FST_NINGUNO;
  EXPECT_EQ(GetVelocidadSegunEstado(p, true), 0.0f);
  EXPECT_TRUE(log.contains("ERR: estado no contemplado en Miscelanea para encontrar la velocidad del bicho COMANDO\n"));
}

TEST_F(BichoContenedor, RecordsGiveTheGridTheSquadBackpackAndTheSquadTooltip) {
  struct Caso {
    const char* szRegistro;
    int32_t iAncho, iAlto, iGrafico;  // -1: no grid
    // The tooltip is four letters packed one per byte, first letter highest: CAJA is 43 41 4A 41.
    // For a squad member the table's value wins, so OTRO in the ESPIA record is ignored; RARO is
    // allied but has no row, so it keeps the record's own.
    uint32_t uHTip;
  } casos[] = {
      {"[ .TOKEN CAJA .POS [ .ESC PATIO .XYZ ( 30 40 0 ) ] .MICUADRICULA [ .DIMCUADX 3 .DIMCUADY 2 .GFXCUAD CUADPERR ] .HTIP CAJA ]",
       3, 2, 1, 0x43414A41u},
      {"[ .TOKEN ESPIA .BANDO ALIADO .POS [ .ESC PATIO .XYZ ( 30 40 0 ) ] .HTIP OTRO ]", 4, 6, 0, GetHTipAliado("ESPIA")},
      {"[ .TOKEN ESPIA .BANDO ALIADO .SINMOCHILA 1 .POS [ .ESC PATIO .XYZ ( 30 40 0 ) ] ]", -1, 0, 0, GetHTipAliado("ESPIA")},
      {"[ .TOKEN RARO .BANDO ALIADO .POS [ .ESC PATIO .XYZ ( 30 40 0 ) ] .HTIP RARO ]", -1, 0, 0, 0x5241524Fu},
  };
  for (const Caso& c : casos) {
    Documento doc{std::string(c.szRegistro)};
    CBicho b;
    ASSERT_EQ(b.Init(doc.Raiz(), nullptr), 0) << c.szRegistro;
    EXPECT_EQ(b.m_uHTip, c.uHTip) << c.szRegistro;
    if (c.iAncho < 0) {
      EXPECT_EQ(b.m_pCuadricula, nullptr) << c.szRegistro;
      // There is no grid to measure in these cases, and the checks below would dereference a null
      // pointer.
      continue;
    }
    ASSERT_TRUE(b.m_pCuadricula && b.m_pContenedor) << c.szRegistro;
    EXPECT_EQ(b.m_pCuadricula->GetAncho(), c.iAncho);
    EXPECT_EQ(b.m_pCuadricula->GetAlto(), c.iAlto);
    EXPECT_EQ(b.m_pCuadricula->GetGrafico(), c.iGrafico);
  }
  test_support::LogCapture log;
  Documento malo{std::string("[ .TOKEN CAJA .POS [ .ESC PATIO .XYZ ( 30 40 0 ) ] .MICUADRICULA [ .DIMCUADX -1 ] ]")};
  CBicho b;
  EXPECT_EQ(b.Init(malo.Raiz(), nullptr), 1);
  // The literal is split because a hex escape takes in every hex digit that follows: without the
  // break, the c of cula would be read as part of the character code.
  EXPECT_TRUE(log.contains("ERR: Una cuadr\xED" "cula no se ha inicializado correctamente\n")) << log.text;
  EXPECT_TRUE(log.contains("ERR: Init_MiCuadricula devolvio un RET_FAIL aunque no era necesario\n"));
  // A failed grid must not leave a container behind either.
  EXPECT_EQ(b.m_pContenedor, nullptr);
}

}  // namespace

namespace {

// A dead unit shows, under the highlight, a flashable object it holds unless that object is a
// weapon, a clip or of type 81.
TEST_F(BichoContenedor, ABodyFlashesForAFlashableObjectItHoldsButNotForWeaponsOrClips) {
  CBicho* pCuerpo = Nuevo("CUERPO", ALEMAN);
  pCuerpo->m_pContenedor = new CContenedor;
  pCuerpo->m_pContenedor->Init(pCuerpo);
  pCuerpo->m_uFlagsBicho |= FL_BICHO_MUERTO;
  CBicho* pObjeto = Nuevo("OBJETO");
  pObjeto->m_uFlagsFlasheo = FL_BICHO_FLASHEABLE;
  pCuerpo->MeteEnContenedor(pObjeto);
  // This is static state shared by all tests, not part of the fixture, so it has to be put back to
  // 0 at the end or the highlight would stay on for later tests.
  EstadoServicios::iResaltado = 1;
  struct Caso {
    uint32_t uCogible;
    int32_t iTipo;
    bool bFlash;
  } casos[] = {{0, 0, true}, {FC_ARMA, 0, false}, {FC_CARGADOR, 0, false}, {0, 81, false}};
  // Order matters: the first case leaves the flash in mode 3, so the zeros after it also show that
  // Run clears an earlier flash.
  for (const Caso& c : casos) {
    pObjeto->m_uFlagsCogible = c.uCogible;
    pObjeto->m_eTipoInfoEspecial = c.iTipo;
    pCuerpo->Run();
    EXPECT_EQ(pCuerpo->GetFlash().iModo, c.bFlash ? 3 : 0) << c.uCogible << " " << c.iTipo;
  }
  EstadoServicios::iResaltado = 0;
}

// A cabin without motor carries its passengers along when it is teleported.
TEST_F(BichoContenedor, TeleportingACabinWithoutMotorMovesItsPassengers) {
  CBicho* pCamion = Nuevo("CAMION");
  Documento doc{std::string("[ .TIPO CAMION .DATOS ( [ .FLAGS ( COND ) ] [ ] ) ]")};
  // The truck gets a cabin and no motor, the combination that makes Teleporta move the passengers
  // itself.
  pCamion->m_pHabitaculo = new CHabitaculo;
  ASSERT_EQ(pCamion->m_pHabitaculo->Init(pCamion, doc.Raiz()), 0);
  CBicho* pConductor = Nuevo("CONDUCTOR", ALIADO);
  ASSERT_TRUE(pCamion->m_pHabitaculo->MeteBicho(pConductor, FST_ENHABITACULO));
  test_support::LogCapture log;
  CSector* pSector = pCamion->m_Pos.pSector;
  EXPECT_TRUE(pCamion->Teleporta(TVector3{90, 100, 0}, 0x40000000u, 0, pSector));
  EXPECT_TRUE(log.contains("Bicho CAMION no tiene Motor y si habitaculo, Pasajeros movidos a pelo\n"));
  // The driver was created at x 30 and is never moved directly, so both the 90 and the angle must
  // have come from the truck's teleport.
  EXPECT_EQ(pConductor->m_Pos.vPos.x, 90.0f);
  EXPECT_EQ(pConductor->m_aAngulo, 0x40000000u);
}

}  // namespace

}  // namespace VELTA_UNICO
