// The world geometry objects the units use: predefined positions (occupation and the tied
// window), mission zones (membership by row), automatic transfers and clear lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Juego/Geometria/AutoTransfers.h"
#include "Juego/Geometria/LineasDespejadas.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Geometria/ZonasIntendencia.h"
#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Ventana.h"
#include "Support/CapturaLog.h"
#include "UnidadesPrueba.h"
#include "StreamMemoria.h"
#include "../Mundo/ReferenciasMundo.h"

namespace VELTA_UNICO {

namespace {

using namespace unidades_prueba;
using mundo_prueba::Documento;

// w refers into e, so e must stay declared before it. Map 0 is the yard, which the data calls
// PATIO, and map 1 is the one called CASA.
struct GeometriaMision : ::testing::Test {
  EntornoUnidades e;
  CMundo& w = e.m.mundo;
  CMapaSectores* Patio() { return w.GetMapaSectores(0); }
};

// ---- Predefined positions ----

struct Ventana {
  // A unit and its window record tied in both directions. Each holds the address of the other
  // inside this same object, so a copy would still point at the original; the tests create it in
  // place and leave it there.
  CBicho b;
  TInfoVentana info;
  Ventana() {
    b.SetToken("VENTANA1");
    b.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
    b.m_pInfoEspecial = &info;
    info.m_pPropia = &b;
  }
};

TEST_F(GeometriaMision, OccupationBlocksTheTiedWindowAndLeavingUnblocksIt) {
  Ventana v;
  CPosPredef pos;
  // An angle of 90 in the data is a quarter turn, stored as 0x40000000 out of 2^32.
  Documento d("[ .NOMBRE GUARDIA .POS [ .ESC PATIO .XYZ ( 100 80 0 ) ] .ANGULO 90 ]");
  ASSERT_EQ(pos.Init(d.Raiz()), 0);
  EXPECT_EQ(pos.m_bValida, 1);
  EXPECT_EQ(static_cast<uint32_t>(pos.m_aAngulo), 0x40000000u);
  // The tied window is set by hand, since the record names none. This keeps the test on the
  // occupation rules, apart from how the tie is read.
  pos.m_pTransfer = &v.b;
  CBicho a, otro;
  a.SetToken("A");
  otro.SetToken("B");
  // Reserve, then occupy fully: the window blocks only then; leaving unblocks it.
  ASSERT_TRUE(a.EngancharAPosPredef(&pos));
  EXPECT_EQ(v.info.m_bBloqueada, 0);
  // A reservation already keeps others out, even though the window is still free at that point.
  EXPECT_FALSE(otro.EngancharAPosPredef(&pos));
  a.OcupaCompletaPosPredef();
  EXPECT_EQ(v.info.m_bBloqueada, 1);
  a.Desenganchar();
  EXPECT_EQ(v.info.m_bBloqueada, 0);
  EXPECT_EQ(pos.GetOcupante(), nullptr);
  EXPECT_FALSE(a.TienePosPredef());
  // Reserving and leaving never touches the window.
  ASSERT_TRUE(a.EngancharAPosPredef(&pos));
  // The window is blocked by hand, as if for some other reason. A unit that had only reserved must
  // not lift a block it did not place, so leaving has to know which of the two steps was reached.
  v.info.m_bBloqueada = 1;
  a.Desenganchar();
  EXPECT_EQ(v.info.m_bBloqueada, 1);
}

// The logical state taken at the position: a window state follows the tied window; an unknown
// name makes the position unusable.
TEST_F(GeometriaMision, ThePositionsLogicalStateIsReadAndAWindowStateFollowsItsTransfer) {
  Ventana v;
  // The window stands at x 130 and the position's own data says x 100, so the two possible results
  // cannot be confused.
  v.b.m_Pos.vPos = {130, 75, 0};
  CPosPredef pos;
  Documento d("[ .NOMBRE VIGIA .POS [ .ESC PATIO .XYZ ( 100 80 0 ) ] .ESTADO_LOGICO VIGILANDO_VENTANA ]");
  ASSERT_EQ(pos.Init(d.Raiz()), 0);
  EXPECT_EQ(pos.m_iEstadoLogico, GetEstadoLogicoPorNombre("VIGILANDO_VENTANA"));
  pos.m_pTransfer = &v.b;
  pos.SigueTransfer();
  EXPECT_EQ(pos.m_Pos.vPos.x, 130.0f);
  CPosPredef normal;
  Documento dn("[ .NOMBRE PUESTO .POS [ .ESC PATIO .XYZ ( 100 80 0 ) ] .ESTADO_LOGICO NORMAL ]");
  ASSERT_EQ(normal.Init(dn.Raiz()), 0);
  // The same window is tied to a position with an ordinary state. SigueTransfer is called in both
  // cases, and the state alone decides whether the coordinates are replaced.
  normal.m_pTransfer = &v.b;
  normal.SigueTransfer();
  EXPECT_EQ(normal.m_Pos.vPos.x, 100.0f) << "not a window state: the position stays";

  test_support::LogCapture log;
  CPosPredef mala;
  Documento dm("[ .NOMBRE MALA .POS [ .ESC PATIO .XYZ ( 100 80 0 ) ] .ESTADO_LOGICO VOLANDO ]");
  EXPECT_NE(mala.Init(dm.Raiz()), 0);
  EXPECT_EQ(mala.m_bValida, 0);
  EXPECT_TRUE(log.contains("ERR: tipo de estado logico invalido: VOLANDO, en : Posicion: MALA\n")) << log.text;
  // Accented letters are written as single-byte Latin-1 codes, \xF3 for o and \xE1 for a with an
  // acute accent. The log is compared byte for byte, so a UTF-8 spelling would not match.
  EXPECT_TRUE(log.contains("ERR: la posici\xF3n: MALA no est\xE1 funcional por un error de inicializaci\xF3n\n"));
}

TEST_F(GeometriaMision, WrongTransitionsAreLoggedAndKeepTheFirstOccupant) {
  CPosPredef pos;
  // Init accepts a null record and gives an empty position, which is enough for testing
  // occupation.
  ASSERT_EQ(pos.Init(nullptr), 0);
  pos.SetNombre("P1");
  CBicho a, b;
  a.SetToken("A");
  b.SetToken("B");
  test_support::LogCapture log;
  pos.Reserva(&a);
  pos.Reserva(&b);
  EXPECT_TRUE(log.contains("ERR: la posici\xF3n: P1 ya tiene  de ocupante a: A. Lo ha intentado el bicho:B \n"));
  EXPECT_EQ(pos.GetOcupante(), &a);
  // Leaving is refused when the unit named is not the occupant. The error quotes both names, and
  // the first unit keeps its place.
  pos.Desocupa(&b);
  EXPECT_TRUE(log.contains("Ocupante Real: A,   Ocupante par\xE1metro: B \n"));
  EXPECT_EQ(pos.GetOcupante(), &a);
  pos.Desocupa(&a);
  // The rightful occupant has just left, so the position is neither occupied nor reserved.
  // Occupying it fully breaks both conditions, and each gets its own message.
  pos.OcupaCompleta(&a);
  EXPECT_TRUE(log.contains("que no tiene ocupante\n"));
  EXPECT_TRUE(log.contains("que no estaba reservada\n"));
}

TEST_F(GeometriaMision, APositionWithoutTargetTransferOrStateIsValidAndItsRecordIs112BytesThenThePosition) {
  CPosPredef pos;
  // The target list has a single element, which is reported as an error. Init still returns 0, so
  // a bad target zone does not make the position unusable, unlike an unknown logical state.
  Documento d("[ .NOMBRE RONDA .POS [ .ESC PATIO .XYZ ( 100 80 0 ) ] .ANGULO 180 .ZONA_TARGET ( SOLO ) ]");
  test_support::LogCapture log;
  ASSERT_EQ(pos.Init(d.Raiz()), 0);
  EXPECT_TRUE(log.contains("ERR: la zona target de la posici\xF3n: RONDA no est\xE1 bien.\n"));
  EXPECT_EQ(pos.m_pTransfer, nullptr);
  EXPECT_EQ(pos.m_iEstadoLogico, 0);
  CBicho a;
  a.SetToken("OCUPA");
  pos.Ocupa(&a);
  StreamMemoria s;
  ASSERT_EQ(pos.grabacarga(1, &s), 0);
  const std::vector<uint8_t>& bytes = s.datos;
  ASSERT_GE(bytes.size(), 112u + 32u);
  // The texts sit at fixed places in the record: the name from byte 3 and the occupant's name from
  // byte 35, which leaves 32 bytes for the first. Moving a field would break records already
  // saved.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[3])), "RONDA");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[35])), "OCUPA");
  // The angle fills bytes 108 to 111, low byte first; 180 degrees is half of 2^32, so 0x80000000.
  // The top byte is made unsigned before shifting, because 0x80 moved up by 24 bits does not fit a
  // signed int.
  EXPECT_EQ(bytes[108] | bytes[109] << 8 | bytes[110] << 16 | uint32_t(bytes[111]) << 24, 0x80000000u);
  CPosPredef leida;
  ASSERT_EQ(leida.grabacarga(0, &s), 0);
  EXPECT_STREQ(leida.m_szNombre, "RONDA");
  EXPECT_STREQ(leida.m_szOcupante, "OCUPA");
  // Loading brings back the occupant's name but no pointer, so a position read from a record has
  // no usable occupant yet.
  EXPECT_EQ(leida.GetOcupante(), nullptr);  // restored by PostCarga
  EXPECT_FLOAT_EQ(leida.m_Pos.vPos.x, 100.0f);
  EXPECT_EQ(s.DameRestantes(), 0u);
}

// ---- Mission zones ----

TEST_F(GeometriaMision, MissionZonesAnswerMembershipByRow) {
  CMapaSectores* pCasa = w.GetMapaSectores(1);
  const int32_t iZona = pCasa->BuscaZona("DENTRO");
  ASSERT_GE(iZona, 0);
  // The rows are numbered in order: 0 and 1 have names differing in case alone and share the same
  // zone, and row 2 has an empty list. The doubled zone is what lets the search below find a
  // second match.
  Documento d(
      "( [ .NOMBRE Casa .LISTA_MAPZON ( [ .ESC CASA .ZON DENTRO ] ) ]"
      "  [ .NOMBRE CASA .LISTA_MAPZON ( [ .ESC CASA .ZON DENTRO ] ) ]"
      "  [ .NOMBRE VACIA .LISTA_MAPZON ( ) ] )");
  CZonasIntendencia z;
  test_support::LogCapture log;
  // A zone without sectors is logged but does not fail the table; its row stays, and the checks on
  // row 2 below rely on that.
  EXPECT_EQ(z.Init(d.Raiz()), 0);
  EXPECT_TRUE(log.contains("ERR: la zona de intendencia: VACIA no tiene zonas de sectores.\n"));
  // The search ignores case and gives the first match, so "casa" finds row 0 although row 1 would
  // fit as well. The second argument decides whether a failed search is logged.
  EXPECT_EQ(z.BuscaZona("casa", false), 0);
  EXPECT_EQ(z.BuscaZona("NINGUNA", true), -1);
  EXPECT_TRUE(log.contains("ERR: no se ha encontrado la zona: NINGUNA entre las zonas de intendencia.\n"));
  CSector* pDentro = nullptr;
  // Takes the first sector of the map that belongs to the zone. The loop stops as soon as one is
  // found, and the assertion after it guards against a zone with no sectors at all.
  for (uint32_t i = 0; i < pCasa->GetNumSectores() && !pDentro; ++i)
    if (pCasa->GetSectorPorIndice(i)->EnZona(uint32_t(iZona))) pDentro = pCasa->GetSectorPorIndice(i);
  ASSERT_TRUE(pDentro);
  EXPECT_TRUE(z.SectorEnZona(pDentro, 0));
  // The second argument asks for the n-th matching row, counting from one: the sector is in rows 0
  // and 1, so 2 gives row 1 and 3 gives -1.
  EXPECT_EQ(z.BuscaZonaDeSector(pDentro, 2), 1);
  EXPECT_EQ(z.BuscaZonaDeSector(pDentro, 3), -1);
  EXPECT_FALSE(z.SectorEnZona(pDentro, 2));
  // Row 7 does not exist in this table of three; the answer is simply no.
  EXPECT_FALSE(z.SectorEnZona(pDentro, 7));
  // The same zone number in another scenario's map is another zone.
  CBicho b;
  b.m_Pos.pSector = Patio()->GetSectorPorIndice(0);
  EXPECT_FALSE(z.BichoEnZona(&b, 0));
  b.m_Pos.pSector = pDentro;
  EXPECT_TRUE(z.BichoEnZona(&b, 0));
  // Entities: added, refused while the list is held, removed.
  int ente = 0, otro = 0;
  z.AnadeEnte(0, &ente);
  CIteradorLista<void*> it;
  // An open iterator holds the list. The addition made meanwhile is refused, not postponed: after
  // Termina the count is still 1.
  it.Comienza(*z.GetListaEntes(0));
  z.AnadeEnte(0, &otro);
  it.Termina();
  EXPECT_EQ(z.GetListaEntes(0)->Num(), 1);
  // The answer tells whether something was removed, so a second removal of the same entity gives 0
  // and does no harm.
  EXPECT_EQ(z.QuitaEnte(0, &ente), 1);
  EXPECT_EQ(z.QuitaEnte(0, &ente), 0);
}

TEST_F(GeometriaMision, AMissionZoneWithAnUnknownScenarioOrZoneFailsTheTable) {
  // The four tables have, in turn, an unknown scenario, an unknown zone, no scenario and no name.
  // The last also has an empty list, but the test above shows that a named zone with an empty list
  // is accepted, so the missing name is what fails it.
  for (const char* sz : {"( [ .NOMBRE A .LISTA_MAPZON ( [ .ESC NINGUNO .ZON X ] ) ] )",
                         "( [ .NOMBRE A .LISTA_MAPZON ( [ .ESC CASA .ZON NOEXISTE ] ) ] )",
                         "( [ .NOMBRE A .LISTA_MAPZON ( [ .ZON X ] ) ] )", "( [ .LISTA_MAPZON ( ) ] )"}) {
    Documento d(sz);
    CZonasIntendencia z;
    EXPECT_NE(z.Init(d.Raiz()), 0) << sz;
    EXPECT_EQ(z.m_bValido, 0) << sz;
    // A failed table leaves no row to fetch, not even one that had been started.
    EXPECT_EQ(z.GetFila(0), nullptr);
  }
}

// ---- Automatic transfers ----

TEST_F(GeometriaMision, AutomaticTransfersReadBothFormsAndMarkTheirOrigin) {
  // The first two rows describe the same transfer, once by scenario name and once by number; the
  // numbers bring the warning about old transfers. The third has no scenario or destination, and
  // the origin of the fourth lies outside any sector. Two of the four are kept, and Init still
  // returns 0.
  Documento d(
      "( [ .ESC PATIO .POS ( 100 80 0 ) .ESCDEST CASA .POSDEST ( 100 30 0 ) .ANGDEST 90 ]"
      "  [ .ESC 0 .POS ( 100 80 0 ) .ESCDEST 1 .POSDEST ( 100 30 0 ) ]"
      "  [ .POS ( 1 1 0 ) ]"
      "  [ .ESC PATIO .POS ( -90000 -90000 0 ) .ESCDEST CASA .POSDEST ( 100 30 0 ) ] )");
  CAutoTransfers t;
  test_support::LogCapture log;
  EXPECT_EQ(t.Init(d.Raiz()), 0);
  EXPECT_EQ(t.m_lTransfers.Num(), 2) << log.text;
  // The literal is split before the A because a hexadecimal escape takes in each hexadecimal digit
  // that follows, and would otherwise swallow the letter.
  EXPECT_TRUE(log.contains("WAR: \xA1\xA1\xA1" "A\xFA" "n hay autotransfers antiguos!!!\n"));
  EXPECT_TRUE(log.contains("ERR: [AutoTransfers] Sector de origen no encontrado en (-90000 -90000 0)\n"));
  CSector* pOrigen = Patio()->GetSector2D(100, 80);
  ASSERT_TRUE(pOrigen);
  EXPECT_TRUE(pOrigen->EsAutoTransfer());
  // Both kept transfers start in this sector. The answer carries the 90 degrees that just the
  // first row gives, so the earliest match is returned.
  const TAutoTransfer* p = t.BuscaDeSector(pOrigen);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->iEscDest, 1);
  EXPECT_EQ(static_cast<uint32_t>(p->aAngDest), 0x40000000u);
  EXPECT_EQ(p->pDestino, w.GetMapaSectores(1)->GetSector2D(100, 30));
  EXPECT_EQ(t.BuscaDeSector(nullptr), nullptr);
}

TEST_F(GeometriaMision, ATransferIntoATransferIsReportedAndKept) {
  // Origin and destination are the same point, so the destination sector is itself an origin. This
  // is reported, but the transfer stays in the list.
  Documento d(
      "( [ .ESC PATIO .POS ( 100 80 0 ) .ESCDEST PATIO .POSDEST ( 100 80 0 ) ] )");
  CAutoTransfers t;
  test_support::LogCapture log;
  EXPECT_EQ(t.Init(d.Raiz()), 0);
  EXPECT_EQ(t.m_lTransfers.Num(), 1);
  EXPECT_TRUE(log.contains("tiene como destino otro sector auto-transfer. Eso no est\xE1 permitido\n"));
}

// The records come back through the saved game: byte-identical on a second write, each field
// the same; a count past the bytes left, a record cut anywhere or one naming no sector is refused
// and leaves no record.
TEST_F(GeometriaMision, AutomaticTransfersRoundTripTheirRecordsAndRefuseBrokenOnes) {
  // Sectors are saved as references, so the object that resolves them has to be in place before
  // the first write and remain there through the reads below.
  grabacarga_prueba::MundoActual referencias;
  ScopedMundoGrabacarga publica(referencias);
  Documento d(
      "( [ .ESC PATIO .POS ( 100 80 0 ) .ESCDEST CASA .POSDEST ( 100 30 0 ) .ANGDEST 90 ]"
      "  [ .ESC CASA .POS ( 100 30 0 ) .ESCDEST PATIO .POSDEST ( 20 20 0 ) .ANGDEST 180 ] )");
  CAutoTransfers t;
  ASSERT_EQ(t.Init(d.Raiz()), 0);
  ASSERT_EQ(t.m_lTransfers.Num(), 2);
  StreamMemoria s;
  ASSERT_EQ(t.GrabaCargaRegistros(true, &s), 0);
  // The record is a four-byte count followed by 36 bytes for each transfer: 4 + 2 * 36 = 76.
  EXPECT_EQ(s.datos.size(), 4u + 2u * 36u);

  CAutoTransfers leida;
  ASSERT_EQ(leida.GrabaCargaRegistros(false, &s), 0);
  EXPECT_EQ(s.DameRestantes(), 0u);
  ASSERT_EQ(leida.m_lTransfers.Num(), 2);
  // The two lists are walked side by side and the loop ends with the shorter one. The equal counts
  // asserted above are what guarantee that both pairs get compared.
  for (auto *a = t.m_lTransfers.Primero(), *b = leida.m_lTransfers.Primero(); a && b;
       a = t.m_lTransfers.Siguiente(a), b = leida.m_lTransfers.Siguiente(b)) {
    EXPECT_EQ(a->m_Elemento->pOrigen, b->m_Elemento->pOrigen);
    EXPECT_EQ(a->m_Elemento->pDestino, b->m_Elemento->pDestino);
    EXPECT_EQ(a->m_Elemento->iEscDest, b->m_Elemento->iEscDest);
    EXPECT_EQ(a->m_Elemento->vPosDest.x, b->m_Elemento->vPosDest.x);
    EXPECT_EQ(a->m_Elemento->aAngDest, b->m_Elemento->aAngDest);
  }
  // Searching by sector also works on the loaded list, without running Init on it.
  EXPECT_EQ(leida.BuscaDeSector(Patio()->GetSector2D(100, 80)), leida.m_lTransfers.Primero()->m_Elemento);
  StreamMemoria otra;
  ASSERT_EQ(leida.GrabaCargaRegistros(true, &otra), 0);
  EXPECT_EQ(otra.datos, s.datos);

  test_support::LogCapture log;
  for (size_t corte = 0; corte < s.datos.size(); ++corte) {
    StreamMemoria cortada;
    cortada.datos.assign(s.datos.begin(), s.datos.begin() + static_cast<std::ptrdiff_t>(corte));
    CAutoTransfers r;
    EXPECT_NE(r.GrabaCargaRegistros(false, &cortada), 0) << corte;
    // The cuts run from 0 to 75 bytes. Many of them fall after a complete first record, and even
    // that one must not remain, so a failed load leaves nothing half done.
    EXPECT_EQ(r.m_lTransfers.Num(), 0) << corte;
  }
  std::vector<uint8_t> enorme = s.datos;
  // The count is stored low byte first, so changing its fourth byte turns 2 into 0x7F000002. It
  // must be refused by comparing it with the bytes left, before room is made for that many
  // records.
  enorme[3] = 0x7F;  // a count of about 2^31
  StreamMemoria e;
  e.datos = enorme;
  EXPECT_NE(leida.GrabaCargaRegistros(false, &e), 0);
  // This list held two good transfers before the failed load, and they are gone as well: loading
  // replaces the contents even when it fails.
  EXPECT_EQ(leida.m_lTransfers.Num(), 0);
  std::vector<uint8_t> sinSector = s.datos;
  for (int i = 4; i < 12; ++i) sinSector[size_t(i)] = 0xFF;  // the first origin as the null reference
  StreamMemoria n;
  n.datos = sinSector;
  // The byte count is right this time, so the refusal comes from the origin, which leads to no
  // sector. The message numbers records from 0.
  EXPECT_NE(leida.GrabaCargaRegistros(false, &n), 0);
  EXPECT_TRUE(log.contains("ERR: [AutoTransfers] registro guardado 0 no valido\n"));
}

// ---- Clear lines ----

TEST_F(GeometriaMision, ASightBlockerOnTheSegmentBlocksItUnlessItIsAnEnd) {
  CSector* s = Patio()->GetSector(100, 80, 0);
  ASSERT_TRUE(s);
  // Both ends are 20 above the ground below them, so the line keeps its height over the floor if
  // the ground changes.
  const TVector3 a{90, 80, s->GetAltura(90, 80) + 20}, b{130, 80, s->GetAltura(130, 80) + 20};
  // The line is clear before the wall is put in; without this, a false result below could be due
  // to the map itself.
  ASSERT_TRUE(LineaDespejada(a, s, b, nullptr, nullptr));
  auto* muro = new CBicho();
  muro->SetToken("MURO");
  auto* pCil = new Cilindro();
  // The height comes first and the radius second: 100 high, 5 wide to each side. At x 110 it
  // covers 105 to 115, well inside the segment from 90 to 130.
  pCil->Init(100.0f, 5.0f);
  muro->m_pVolColision = pCil;
  muro->m_Pos = {{110, 80, s->GetAltura(110, 80)}, s};
  w.MeteBicho(muro);
  w.MeteBichoEnListas(muro, FL_LISTA_OCLU, 1);
  // Changes to the world's lists are held back until this call, so without it the wall would not
  // yet be among the sight blockers.
  w.AplicaListasDiferidas();
  EXPECT_FALSE(LineaDespejada(a, s, b, nullptr, nullptr));
  // A unit passed as one of the ends does not block its own line, or nobody with a volume could be
  // looked at.
  EXPECT_TRUE(LineaDespejada(a, s, b, muro, nullptr));
  // Beyond the segment's end it blocks nothing.
  muro->m_Pos.vPos.x = 200;
  EXPECT_TRUE(LineaDespejada(a, s, b, nullptr, nullptr));
  // With no starting sector there is nowhere to begin tracing, and the answer is blocked.
  EXPECT_FALSE(LineaDespejada(a, nullptr, b, nullptr, nullptr));
  TVector3 vTop;
  GetPosAlturaBicho(vTop, muro, 0.0f);
  // A height of zero means the top of the unit's volume, so 100 is added to its z. Any other
  // height, such as the 7 below, is added as given.
  EXPECT_FLOAT_EQ(vTop.z, muro->m_Pos.vPos.z + 100.0f);
  GetPosAlturaBicho(vTop, muro, 7.0f);
  EXPECT_FLOAT_EQ(vTop.z, muro->m_Pos.vPos.z + 7.0f);
}

// A sight blocker's cylinder blocks the line exactly when the volume test says the segment crosses
// it, wherever it stands: on the line, just inside or outside its radius beside it and beyond
// either end, far off; with a negative or zero radius; for level, sloping and diagonal segments,
// one too short to measure and one vertical.
TEST_F(GeometriaMision, ACylinderBlocksTheLineExactlyWhenTheVolumeTestFindsACrossing) {
  CSector* s = Patio()->GetSector(100, 80, 0);
  ASSERT_TRUE(s);
  const float z = s->GetAltura(110, 80);
  auto* muro = new CBicho();
  muro->SetToken("MURO");
  auto* pCil = new Cilindro();
  muro->m_pVolColision = pCil;
  muro->m_Pos = {{110, 80, z}, s};
  w.MeteBicho(muro);
  w.MeteBichoEnListas(muro, FL_LISTA_OCLU, 1);
  w.AplicaListasDiferidas();
  struct Tramo {
    TVector3 a, b;
  };
  // The last two are the awkward ones: the fifth is 0.0002 long, and the sixth rises from 10 to 70
  // without moving sideways, so its horizontal length is zero.
  const Tramo tramos[] = {
      {{90, 80, z + 20}, {130, 80, z + 20}},  {{130, 80, z + 20}, {90, 80, z + 60}}, {{90, 74, z + 20}, {130, 86, z + 20}},
      {{104, 95, z + 20}, {112, 65, z + 40}}, {{110, 80, z + 20}, {110.0002f, 80, z + 20}}, {{110, 80, z + 10}, {110, 80, z + 70}},
  };
  const float radios[] = {5.0f, -5.0f, 0.5f, 0.0f};
  // Offsets from each end and from the middle, along the segment and across it, in radii.
  const float pasos[] = {-40.0f, -1.5f, -1.001f, -1.0f, -0.999f, -0.5f, 0.0f, 0.5f, 0.999f, 1.0f, 1.001f, 1.5f, 40.0f};
  int nBloquea = 0, nLibre = 0;
  for (const Tramo& t : tramos) {
    // The wall is first moved far away, to check that this segment is clear by itself. Changing
    // its position is enough here; it stays in the list of sight blockers.
    muro->m_Pos.vPos = {1000, 1000, z};
    ASSERT_TRUE(LineaDespejada(t.a, s, t.b, nullptr, nullptr)) << "nothing in the way";
    const float dx = t.b.x - t.a.x, dy = t.b.y - t.a.y, l = std::hypot(dx, dy);
    // The unit vector along the segment. The vertical segment has no horizontal direction, so x is
    // used in its place and a division by zero is avoided.
    const float ux = l > 0 ? dx / l : 1.0f, uy = l > 0 ? dy / l : 0.0f;
    for (const float r : radios) {
      pCil->Init(100.0f, r);
      // A negative radius is scaled by its size, and a radius of zero uses 1; otherwise each step
      // would put the cylinder on the same spot.
      const float escala = r != 0 ? std::fabs(r) : 1.0f;
      for (const TVector3& base : {t.a, t.b, TVector3{(t.a.x + t.b.x) / 2, (t.a.y + t.b.y) / 2, z}})
        for (const float along : pasos)
          for (const float across : pasos) {
            // Moves from the base along the direction and then at right angles to it, by (-uy,
            // ux). On the first segment with radius 5, from its start at (90, 80), along 0.5 and
            // across -1.001 give (92.5, 74.995), just outside the radius beside the line.
            const TVector3 c{base.x + escala * (along * ux - across * uy), base.y + escala * (along * uy + across * ux), z};
            muro->m_Pos.vPos = c;
            // The volume test serves as the reference: the line query has to agree with it at each
            // position, so any shortcut taken there must not change a result.
            const bool bCruza = SegmentoCruzaVolumen(t.a, t.b, *pCil, c, 0);
            (bCruza ? nBloquea : nLibre)++;
            EXPECT_EQ(LineaDespejada(t.a, s, t.b, nullptr, nullptr), !bCruza)
                << "segment (" << t.a.x << " " << t.a.y << ")-(" << t.b.x << " " << t.b.y << "), radius " << r << ", at (" << c.x << " "
                << c.y << ")";
          }
    }
  }
  // Both outcomes have to be well represented. If the cylinder blocked nearly everywhere or nearly
  // nowhere, the agreement above would prove little.
  EXPECT_GT(nBloquea, 100);
  EXPECT_GT(nLibre, 100);
}

// A door leaf standing across the segment: active leaves of the segment's map block it, inactive
// ones, leaves of another map and leaves beside the segment do not; a leaf whose first sector is
// missing stands at its second position.
TEST_F(GeometriaMision, AnActiveFixedObstacleOfTheMapBlocksTheLine) {
  CSector* s = Patio()->GetSector(100, 80, 0);
  ASSERT_TRUE(s);
  CSector* otroMapa = w.GetMapaSectores(1)->GetSector2D(100, 30);
  ASSERT_TRUE(otroMapa);
  const TVector3 a{90, 80, s->GetAltura(90, 80) + 20}, b{130, 80, s->GetAltura(130, 80) + 20};
  // The first point lies on the segment, the second 120 to the side of it, far more than the
  // leaf's radius of 5.
  const TVector3 vHoja{110, 80, s->GetAltura(110, 80)}, vFuera{110, 200, s->GetAltura(110, 80)};
  Cilindro cil;
  cil.Init(100.0f, 5.0f);
  struct Caso {
    const char* nombre;
    uint32_t uFlags;
    CSector* pSector1;
    TVector3 vPos1;
    CSector* pSector2;
    TVector3 vPos2;
    bool bVolumen;
    bool bDespejada;
  };
  // The two sectors and the two positions play different parts. Either sector being in the
  // segment's map is enough for the leaf to count, but the second position is used just when the
  // first sector is null. That is why the fifth case blocks although its second position is off
  // the line.
  const Caso casos[] = {
      {"active, first sector", CChocableFijo::FL_ACTIVO, s, vHoja, nullptr, vFuera, true, false},
      {"inactive", CChocableFijo::FL_ESQUIVABLE, s, vHoja, nullptr, vFuera, true, true},
      {"no volume", CChocableFijo::FL_ACTIVO, s, vHoja, nullptr, vFuera, false, true},
      {"another map", CChocableFijo::FL_ACTIVO, otroMapa, vHoja, otroMapa, vHoja, true, true},
      {"second sector in the map", CChocableFijo::FL_ACTIVO, otroMapa, vHoja, s, vFuera, true, false},
      {"beside the segment", CChocableFijo::FL_ACTIVO, s, vFuera, nullptr, vHoja, true, true},
      {"no first sector: second position", CChocableFijo::FL_ACTIVO, nullptr, vFuera, s, vHoja, true, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CChocableFijo hoja;
    hoja.m_uFlags = c.uFlags;
    hoja.m_pSector1 = c.pSector1;
    hoja.m_vPos1 = c.vPos1;
    hoja.m_pSector2 = c.pSector2;
    hoja.m_vPos2 = c.vPos2;
    // The leaves share one cylinder. A leaf without a volume has nothing to cross, so it leaves
    // the line clear even when active.
    hoja.m_pVolColision = c.bVolumen ? &cil : nullptr;
    ASSERT_TRUE(w.m_lChocablesFijos.Anade(&hoja));
    EXPECT_EQ(LineaDespejada(a, s, b, nullptr, nullptr), c.bDespejada);
    // The units at the ends never excuse a fixed obstacle.
    EXPECT_EQ(LineaDeFuego(a, s, b, nullptr, nullptr), c.bDespejada);
    // The world's list holds the address of a local leaf that ends with this iteration, so it has
    // to be taken out here. The checks in between are non-fatal, which ensures that a failed one
    // still reaches this line.
    w.m_lChocablesFijos.BorraElemento(&hoja);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
