// The cursors of an action on another unit: each standard member's target test, graphics and verb
// over the mouse events; the knock on walls, sticking to a soldier and robbing him, the lock pick
// and the key, the detector, the binoculars, the use cursor and the two pick-up cursors.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Interfaz/Cursores/CursoresObjetivo.h"
#include "Juego/Mundo/InfoAlambrada.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoHerramientas.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/PruebaSectores.h"
#include "Interfaz/CursoresPrueba.h"

namespace VELTA_UNICO {

using namespace cursores_prueba;

namespace {

class Objetivo : public CursoresPrueba {};

// The standard members: a target that passes their test takes their verb (a double click runs),
// one that fails is walked to, the right release stops; their graphics say which.
TEST_F(Objetivo, StandardTargetCursorsOrderTheirVerbOnAValidTargetAndWalkElsewhere) {
  TInfoAlambrada alambrada;
  struct Caso {
    const char* szCaso;
    int32_t iId;
    std::function<void(CBicho&, CBicho&)> fnPrepara;  // the target, the member
    bool bValido;
    int32_t iVerbo, iValido, iNoValido;
  };
  auto soldado = [](CBicho& b, CBicho&) { b.m_eTipoInfoEspecial = INFO_ESPECIAL_ALEMAN_SCRIPT; };
  const Caso casos[] = {
      {"a wounded ally heals", 40, [](CBicho& b, CBicho& a) { b.m_eBando = a.m_eBando = ALIADO, b.m_iVida = 10, b.m_iVidaInicial = 50; },
       true, V_CURA_A_BICHO, 68, 69},
      {"a whole ally", 40, [](CBicho& b, CBicho& a) { b.m_eBando = a.m_eBando = ALIADO; }, false, 0, 68, 69},
      {"an uncut wire", 41,
       [&](CBicho& b, CBicho&) { b.m_eTipoInfoEspecial = INFO_ESPECIAL_ALAMBRADA, b.m_pInfoEspecial = &alambrada; },
       true, V_CORTA_ALAMBRADA, 70, 71},
      {"a cut wire", 41,
       [&](CBicho& b, CBicho&) {
         alambrada.bRota = 1;
         b.m_eTipoInfoEspecial = INFO_ESPECIAL_ALAMBRADA, b.m_pInfoEspecial = &alambrada;
       },
       false, 0, 70, 71},
      {"a child close by", 43, [](CBicho& b, CBicho&) { b.m_uFlagsVisibilidad[0] = 0x8000; }, true, V_MANDA_QUE_TE_SIGA, 76, 77},
      {"a child too far", 44,
       [](CBicho& b, CBicho&) { b.m_uFlagsVisibilidad[0] = 0x8000, b.m_Pos.vPos.x = 400; }, false, 0, 78, 79},
      {"a child waits", 44, [](CBicho& b, CBicho&) { b.m_uFlagsVisibilidad[0] = 0x8000; }, true, V_MANDA_QUE_ESPERE, 78, 79},
      {"a soldier's neck", 54, soldado, true, V_ROMPE_CUELLO, 97, 98},
      {"a dead soldier", 54, [](CBicho& b, CBicho&) { b.m_eTipoInfoEspecial = 8, b.m_uFlagsBicho = FL_BICHO_MUERTO; },
       false, 0, 97, 98},
      {"the syringe", 55, soldado, true, V_USA_JERINGUILLA, 99, 100},
      {"a stunned soldier gagged", 69,
       [](CBicho& b, CBicho&) { b.m_eTipoInfoEspecial = 31, b.m_uFlagsVisibilidad[0] = 0x80000; }, true, V_AMORDAZA, 135, 136},
      {"an awake soldier", 69, soldado, false, 0, 135, 136},
      {"the club", 70, soldado, true, V_ATONTA_CON_PORRA, 139, 140},
      {"interrogable", 76, [](CBicho& b, CBicho&) { b.m_uFlagsCursor = FL_CUR_INTERROGABLE; }, true, V_INTERROGA_A_BICHO,
       156, 157},
      {"a fish shoal", 64, [](CBicho& b, CBicho&) { b.m_eTipoInfoEspecial = INFO_ESPECIAL_BANCO_PECES; }, true,
       V_USARCOMIDAPECES, 125, 126},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.szCaso);
    CBicho blanco;
    blanco.m_Pos = {{30, 0, 0}, &sector};
    blanco.m_iEscenario = -1;
    alambrada = TInfoAlambrada{};
    actor.m_eBando = NEUTRAL;
    k.fnPrepara(blanco, actor);
    const TInfoPickVisor sobre = Sobre(&blanco);
    EXPECT_EQ(Cursor(k.iId).EsBichoValido(&blanco, &actor), k.bValido);
    EXPECT_EQ(Cursor(k.iId).GetCursorGrafico(&sobre, &actor), k.bValido ? k.iValido : k.iNoValido);
    // The fish food acts on the left release; the others on the press.
    const int32_t iPulsa = k.iId == 64 ? EVI_LBUTTONUP : EVI_LBUTTONDOWN;
    const auto v = Click(k.iId, iPulsa, &sobre);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].orden.eVerbo, k.bValido ? k.iVerbo : V_VETE_A_PUNTO);
    if (k.bValido) { EXPECT_EQ(v[0].orden.u.pBicho, &blanco); }
    const auto d = Click(k.iId, EVI_LBUTTONDBLCLK, &sobre);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].orden.iSubtipo, 1);
    EXPECT_EQ(Verbo(k.iId, EVI_RBUTTONUP, &sobre), V_DEJA_DE_IR);
    if (k.iId == 64) { EXPECT_EQ(Verbo(k.iId, EVI_LBUTTONDOWN, &sobre), V_NULO) << "the press does nothing"; }
  }
  // With neither a valid unit nor a sector nothing is sent.
  const TInfoPickVisor nada = Nada();
  EXPECT_EQ(Verbo(41, EVI_LBUTTONDOWN, &nada), V_NULO);
}

// The right-click rules: the standard one, "only a standing member with a record" and the
// interrogation's kept cursor.
TEST_F(Objetivo, RightClicksEndTheModeByEachCursorsRule) {
  const struct {
    int32_t iId;
    bool bSinInfo, bQuieto, bMoviendo;
  } casos[] = {{40, true, true, false}, {41, false, true, false}, {44, false, true, false}, {70, true, true, false}};
  for (const auto& k : casos) {
    actor.m_pInfoAliado = nullptr;
    EXPECT_EQ(Cursor(k.iId).SaleConClickDerecho(&actor), k.bSinInfo) << k.iId;
    actor.m_pInfoAliado = &info;
    info.m_uEstado = 0;
    EXPECT_EQ(Cursor(k.iId).SaleConClickDerecho(&actor), k.bQuieto) << k.iId;
    info.m_uEstado = 0x80;
    EXPECT_EQ(Cursor(k.iId).SaleConClickDerecho(&actor), k.bMoviendo) << k.iId;
  }
  info.m_uEstado = 0x8000;
  EXPECT_FALSE(Cursor(76).SaleConClickDerecho(&actor));
  info.m_uEstado = 0;
  EXPECT_TRUE(Cursor(76).SaleConClickDerecho(&actor));
  EXPECT_TRUE(Cursor(40).GetOpcionA());
  EXPECT_TRUE(Cursor(55).GetOpcionA());
  EXPECT_FALSE(Cursor(55).GetOpcionB());
}

// The blowtorch opens a sealed door or window and burns a soldier when its fuel allows.
TEST_F(Objetivo, TheBlowtorchOpensSealedTransfersAndBurnsSoldiersWithFuel) {
  TInfoPuerta d;
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  otro.m_pInfoEspecial = &d;
  const TInfoPickVisor sobre = Sobre(&otro);
  EXPECT_EQ(Cursor(42).GetCursorGrafico(&sobre, &actor), 74);
  d.m_bSellada = 1;
  EXPECT_EQ(Verbo(42, EVI_LBUTTONDOWN, &sobre), V_ABRE_CON_SOPLETE);
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_ALEMAN_SCRIPT;
  otro.m_pInfoEspecial = nullptr;
  CContenedor mochila;
  mochila.Init(&actor);
  actor.m_pContenedor = &mochila;
  TInfoSoplete s;
  CBicho soplete;
  soplete.m_eTipoInfoEspecial = INFO_ESPECIAL_SOPLETE;
  soplete.m_pInfoEspecial = &s;
  mochila.MeteBicho(&soplete);
  for (const auto& [iCargas, bUsado, bValido] : {std::tuple{2, 0, true}, {1, 1, true}, {1, 0, false}, {0, 1, false}}) {
    s.iCargas = iCargas, s.bUsado = uint8_t(bUsado);
    EXPECT_EQ(Cursor(42).GetCursorGrafico(&sobre, &actor), bValido ? 73 : 74) << iCargas << bUsado;
  }
  s.iCargas = 3;
  EXPECT_EQ(Verbo(42, EVI_LBUTTONDOWN, &sobre), V_SOPLETEA_BICHO);
  mochila.Libera();
  actor.m_pContenedor = nullptr;
}

// The knock: a soldier is stunned, a knockable wall knocked on (from the wall he is pressed
// against with its own verbs, harder on a double click), open ground walked to.
TEST_F(Objetivo, TheBlowStunsASoldierOrKnocksOnAWall) {
  CLadoSector lado{};
  lado.m_uFlags = LADO_GOLPEABLE;
  lado.m_nGrupo = -1;
  TInfoPickVisor pared = Suelo();
  pared.pLado = &lado;
  EXPECT_EQ(Cursor(57).GetCursorGrafico(&pared, &actor), 109);
  EXPECT_EQ(Verbo(57, EVI_LBUTTONDOWN, &pared), V_GOLPEA_PARED);
  EXPECT_EQ(Verbo(57, EVI_LBUTTONDBLCLK, &pared), V_GOLPEA_FUERTE_PARED);
  actor.m_eEstadoFisico = FST_PEGADO_PARED;
  info.m_pPared = &lado;
  const auto v = Click(57, EVI_LBUTTONDBLCLK, &pared);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].orden.eVerbo, V_GOLPEA_FUERTE_PARED_DESDE_PARED);
  EXPECT_EQ(v[0].orden.u.InfoPared.pPared, &lado);
  EXPECT_EQ(v[0].orden.iSubtipo, 1);
  EXPECT_EQ(Verbo(57, EVI_LBUTTONDOWN, &pared), V_GOLPEA_PARED_DESDE_PARED);
  actor.m_eEstadoFisico = FST_ANDANDO;
  info.m_pPared = nullptr;
  lado.m_uFlags = 0;
  EXPECT_EQ(Cursor(57).GetCursorGrafico(&pared, &actor), 110);
  EXPECT_EQ(Verbo(57, EVI_LBUTTONDOWN, &pared), V_VETE_A_PUNTO);
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_ALEMAN_SCRIPT;
  const TInfoPickVisor sobre = Sobre(&otro);
  EXPECT_EQ(Verbo(57, EVI_LBUTTONDOWN, &sobre), V_ATONTA);
}

// Sticking to a soldier's back needs the way behind him free; the one stuck to is robbed by a
// member who can rob, while he holds something.
TEST_F(Objetivo, StickingToASoldiersBackAndRobbingHim) {
  auto mapas = prueba::CargaTexto(prueba::Cuadrado(0, 0, 200, 0));
  ASSERT_TRUE(mapas);
  CSector* s = mapas->GetMapa(0)->GetSector2D(50, 50);
  ASSERT_NE(s, nullptr);
  actor.m_Pos = {{20, 50, 0}, s};
  otro.m_Pos = {{100, 50, 0}, s};
  actor.m_iEscenario = otro.m_iEscenario = 0;
  otro.m_uFlagsVisibilidad[0] = 0x1;
  otro.m_aAngulo = 0;  // facing east: his back lies west, on the floor
  TInfoPickVisor sobre = Sobre(&otro);
  sobre.pSector = s;
  EXPECT_EQ(Cursor(62).GetCursorGrafico(&sobre, &actor), 119);
  EXPECT_EQ(Verbo(62, EVI_LBUTTONDOWN, &sobre), V_PEGATE_A_BICHO);
  otro.m_Pos.vPos.x = 10;  // facing east at the floor's west edge: his back off the floor
  EXPECT_FALSE(Cursor(62).EsBichoValido(&otro, &actor));
  EXPECT_EQ(Cursor(62).GetCursorGrafico(&sobre, &actor), 120);
  EXPECT_EQ(Verbo(62, EVI_LBUTTONDOWN, &sobre), V_NULO) << "no walk";
  otro.m_Pos.vPos.x = 100;
  // Stuck to him, with a pocket to pick.
  info.m_pPegadoA = &otro;
  info.m_uCapacidades = 0x4;
  CContenedor bolsillo;
  bolsillo.Init(&otro);
  otro.m_pContenedor = &bolsillo;
  CBicho cartera;
  bolsillo.MeteBicho(&cartera);
  EXPECT_EQ(Cursor(62).GetCursorGrafico(&sobre, &actor), 164);
  EXPECT_EQ(Verbo(62, EVI_LBUTTONDOWN, &sobre), V_ROBA);
  EXPECT_EQ(Verbo(62, EVI_RBUTTONUP, &sobre), V_DESPEGATE_DE_BICHO);
  info.m_uEstado = 0x80;
  EXPECT_FALSE(Cursor(62).SaleConClickDerecho(&actor));
  actor.m_uFlagsVisibilidad[0] = 0x2000000;
  EXPECT_TRUE(Cursor(62).SaleConClickDerecho(&actor));
  bolsillo.Libera();
  otro.m_pContenedor = nullptr;
}

// The lock pick and the key by the door's lock bytes, and the pick on safes, boxes and sector
// doors.
TEST_F(Objetivo, TheLockPickAndTheKeyOpenWhatTheirLocksAllow) {
  TInfoPuerta d;
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  otro.m_pInfoEspecial = &d;
  const TInfoPickVisor sobre = Sobre(&otro);
  d.m_bCerradaConLlave = d.m_bForzable = 1;
  EXPECT_EQ(Cursor(52).GetCursorGrafico(&sobre, &actor), 93);
  EXPECT_EQ(Verbo(52, EVI_LBUTTONDOWN, &sobre), V_FUERZA_CERRADURA);
  EXPECT_EQ(Cursor(53).GetCursorGrafico(&sobre, &actor), 96);
  d = TInfoPuerta{};
  d.m_bCandada = 1;
  EXPECT_EQ(Cursor(53).GetCursorGrafico(&sobre, &actor), 95);
  EXPECT_EQ(Verbo(53, EVI_LBUTTONDOWN, &sobre), V_ABRE_CON_LLAVE);
  EXPECT_EQ(Verbo(52, EVI_LBUTTONDOWN, &sobre), V_VETE_A_PUNTO);
  TInfoCajaFuerte cf;
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_CAJA_FUERTE;
  otro.m_pInfoEspecial = &cf;
  EXPECT_EQ(Verbo(52, EVI_LBUTTONDOWN, &sobre), V_ABRE_CAJA_FUERTE);
  TInfoCaja caja;
  caja.bCerrada = 1;
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_CAJA;
  otro.m_pInfoEspecial = &caja;
  EXPECT_EQ(Verbo(52, EVI_LBUTTONDBLCLK, &sobre), V_FUERZA_CAJA);
  TInfoPuertaSector ps;
  ps.bBloqueada = 1;
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA_SECTOR;
  otro.m_pInfoEspecial = &ps;
  EXPECT_EQ(Verbo(52, EVI_LBUTTONDOWN, &sobre), V_FUERZA_CERRADURA);
  EXPECT_FALSE(Cursor(53).EsBichoValido(&otro, &actor));
  otro.m_pInfoEspecial = nullptr;
}

// The detector orders any reported unit defused (the mine test only picks the graphic), walks
// detecting elsewhere on the press and ignores the double click.
TEST_F(Objetivo, TheDetectorDefusesWhatIsUnderThePointerAndWalksDetecting) {
  const TInfoPickVisor sobre = Sobre(&otro), suelo = Suelo();
  EXPECT_EQ(Cursor(26).GetCursorGrafico(&sobre, &actor), 50);
  EXPECT_EQ(Verbo(26, EVI_LBUTTONDOWN, &sobre), V_DESACTIVA_EXPLOSIVO);
  EXPECT_EQ(Verbo(26, EVI_LBUTTONDOWN, &suelo), V_VETE_A_PUNTO_DETECTANDO);
  EXPECT_EQ(Verbo(26, EVI_LBUTTONDBLCLK, &suelo), V_NULO);
  EXPECT_EQ(Verbo(26, EVI_RBUTTONUP, &suelo), V_DEJA_DE_IR);
}

// The use cursor: a door goes through, a ladder is climbed, a sector door opened; a unit valid by
// its use mask alone orders nothing; water shows the swimmer's graphic.
TEST_F(Objetivo, TheUseCursorOrdersByTheTargetsKind) {
  const TInfoPickVisor sobre = Sobre(&otro);
  const struct {
    int32_t iTipo;
    int32_t iVerbo;
    int32_t iGrafico;
  } casos[] = {{INFO_ESPECIAL_PUERTA, V_USA_TRANSFER, 55},
               {INFO_ESPECIAL_ESCALA, V_USA_ESCALA, 63},
               {INFO_ESPECIAL_PUERTA_SECTOR, V_ABRE_CIERRA_PUERTA_INTERIOR, 67},
               {INFO_ESPECIAL_ACCESO_ESCALA, V_USA_ACCESO_A_ESCALA, 67}};
  for (const auto& k : casos) {
    otro.m_eTipoInfoEspecial = k.iTipo;
    EXPECT_EQ(Cursor(35).GetCursorGrafico(&sobre, &actor), k.iGrafico) << k.iTipo;
    EXPECT_EQ(Verbo(35, EVI_LBUTTONDOWN, &sobre), k.iVerbo) << k.iTipo;
  }
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_RADIO;
  EXPECT_FALSE(Cursor(35).EsBichoValido(&otro, &actor));
  info.m_uPuedeUsar = FU_RADIO;
  EXPECT_EQ(Cursor(35).GetCursorGrafico(&sobre, &actor), 9);
  EXPECT_EQ(Verbo(35, EVI_LBUTTONDOWN, &sobre), V_USA_RADIO);
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_CAJA;
  otro.m_uFlagsUsable = FU_RADIO;
  EXPECT_TRUE(Cursor(35).EsBichoValido(&otro, &actor));
  EXPECT_EQ(Cursor(35).GetCursorGrafico(&sobre, &actor), 60) << "no cabin";
  EXPECT_TRUE(Click(35, EVI_LBUTTONDOWN, &sobre).empty()) << "valid by its use mask alone";
  TInfoPickVisor agua = Suelo();
  sector.m_uTipo = AGUA;
  EXPECT_EQ(Cursor(35).GetCursorGrafico(&agua, &actor), 1);
  info.m_uCapacidades = 0x4;
  EXPECT_EQ(Cursor(35).GetCursorGrafico(&agua, &actor), 67);
  sector.m_uTipo = TIERRA;
}

// The binoculars' right press puts them away; the diver's and the window's pick-up cursors.
TEST_F(Objetivo, BinocularsAndThePickUpCursors) {
  const TInfoPickVisor sobre = Sobre(&otro);
  EXPECT_EQ(Cursor(47).GetCursorGrafico(&sobre, &actor), 83);
  EXPECT_EQ(Verbo(47, EVI_RBUTTONDOWN, &sobre), V_GUARDA_PRISMATICOS);
  EXPECT_EQ(Verbo(47, EVI_RBUTTONUP, &sobre), V_NULO);
  // The diver picks up a body he can carry, not a crate to push.
  info.m_uClasesObjeto = FC_CADAVER | FC_TRANSPORTABLE;
  otro.m_uFlagsCogible = FC_CADAVER;
  EXPECT_EQ(Cursor(3).GetCursorGrafico(&sobre, &actor), 13);
  EXPECT_EQ(Verbo(3, EVI_LBUTTONDOWN, &sobre), V_COGE_CADAVER);
  otro.m_uFlagsCogible = FC_TRANSPORTABLE;
  EXPECT_FALSE(Cursor(3).EsBichoValido(&otro, &actor));
  // The ladder hanging from the window he looks out of.
  TInfoEscala e{};
  CBicho ventana;
  e.bDesdeVentana = 1;
  e.pVentana = &ventana;
  otro.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA_PORTATIL;
  otro.m_pInfoEspecial = &e;
  EXPECT_FALSE(Cursor(4).EsBichoValido(&otro, &actor));
  actor.m_pVentanaMirada = &ventana;
  EXPECT_EQ(Cursor(4).GetCursorGrafico(&sobre, &actor), 13);
  EXPECT_EQ(Verbo(4, EVI_LBUTTONDOWN, &sobre), V_COGE_BICHO);
  actor.m_pVentanaMirada = nullptr;
  otro.m_pInfoEspecial = nullptr;
}

}  // namespace

}  // namespace VELTA_UNICO
