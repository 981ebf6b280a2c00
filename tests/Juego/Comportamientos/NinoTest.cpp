// The child on a large open floor with a scripted sight and hearing and a scripted path tool: its
// set-up keys, the owner it waits for, play around its centres, the explosive and shot checks,
// the owner's leash, the look that sends it to betray an ally or to flee a corpse, the soldier it
// chooses, the messages it obeys, and its saved form.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../PruebaSectores.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "FijosPrueba.h"
#include "Juego/Comportamientos/ComporNino.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/InfoExplosivos.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using N = CComporNino;
// Bits of the first visibility word. The child tells its sighting to enemies that carry the
// soldier bit, and binding gives the child its own bit.
constexpr uint32_t kSoldado = 1u << 0;
constexpr uint32_t kNino = 1u << 15;

struct VistaGuion final : Vista {
  // Adds straight to the seen list, with no test of distance or angle, so the order of the calls
  // is the order in which the child finds them.
  void Ve(CBicho* p) { AnadeVisto(*m_pVistos, p, 1, p->m_Pos); }
};
struct OidoGuion final : Oido {
  // Holds a bare pointer, so the event must outlive its stay in the list. It goes on being heard
  // until Olvida empties the list.
  void Oye(EventoSonido* e) { m_lOidos.Anade(e); }
  void Olvida() { m_lOidos.Vacia(); }
};

// One scenario, CUARTEL, over the test's map.
struct Escenarios final : IGestorEscenarios {
  int32_t Init(const CMsb*, const CMsb*, const char*, int32_t) override { return 0; }
  int32_t GetNumEscenarios() const override { return 1; }
  IEscenario* GetEscenario(int32_t) override { return nullptr; }
  // Any other name, or null, gives -1; the case with an unknown scenario depends on that.
  int32_t GetIndice(const char* sz) override { return sz && std::string(sz) == "CUARTEL" ? 0 : -1; }
  const char* GetNombre(int32_t i) const override { return i == 0 ? "CUARTEL" : nullptr; }
  GEFondo3D* GetFondo(int32_t) override { return nullptr; }
  bool GetParedesSolidas(int32_t, bool&, bool&) const override { return false; }
  void Run() override {}
  void PreDibujado() override {}
  void PostDibujado() override {}
  void SetRefrescoFondos(uint8_t) override {}
  void PostInitEscenarios() override {}
  int32_t GetDestinoBuceo(int32_t) const override { return -1; }
  int32_t GetSalidaBuceo(int32_t) const override { return -1; }
  int32_t GetNumZonasBuceo(int32_t) const override { return 0; }
  int32_t GetZonaBuceo(int32_t, int32_t) const override { return -1; }
  int32_t GetDestinoZonaBuceo(int32_t, int32_t) const override { return -1; }
  bool GetColorVista(int32_t, int32_t, uint32_t&) const override { return false; }
  void* GetDatosEscenarios() override { return nullptr; }
  int32_t BuscaElementoFondo(int32_t, const char*) override { return -1; }
  void SetEstadoElementoFondo(int32_t, int32_t, int32_t) override {}
};

// The mission logic's zones: HUIDA is row 0 and holds whoever the test puts in it.
struct Zonas final : IIntendencia {
  int32_t Init(const CMsb*) override { return 0; }
  void Run() override {}
  int32_t BuscaZona(const char* sz) override { return sz && std::string(sz) == "HUIDA" ? 0 : -1; }
};
// Kept outside the fixture because the service hooks are lambdas without captures and cannot reach
// its members. SetUp resets it for each test.
bool s_bEnHuida = false;

// Starts from a copy of the current services and swaps only how path tools are made and destroyed.
// The two must change together, since the second deletes what the first created.
TServiciosMovimiento ServiciosPrueba() {
  TServiciosMovimiento s = g_ServiciosMovimiento;
  s.fnCreaPathTool = [] { return static_cast<PathTool*>(new PathToolPrueba); };
  s.fnDestruyePathTool = [](PathTool* p) { delete p; };
  return s;
}
TServiciosUnidades ServiciosUnidadesPrueba() {
  TServiciosUnidades s = g_ServiciosUnidades;
  // The answer ignores the unit: zone 0 holds whoever asks while the switch is on.
  s.fnBichoEnZonaIntendencia = [](const CBicho*, int32_t i) { return i == 0 && s_bEnHuida; };
  s.fnSectorEnZonaIntendencia = [](const CSector*, int32_t) { return true; };
  return s;
}

// Common keys: the child starts with the missionary, and its confinement point at (100, 100) lies
// far from where both stand.
constexpr const char* kClaves = ".MISIONERO MISIONERO .EMPIEZOCONMISIONERO 1 .POS_CONFINAMIENTO [ .XYZ ( 100 100 0 ) "
                                ".ESC CUARTEL ] .VIGILADOR [ ] .GESTOR_MOVIMIENTO [ ] ";

// Fixture with the missionary at (1000, 1000) and the child 100 units east of him, well within the
// 400 at which it would run after him. Tests feed its sight and hearing by hand, set what the path
// tool reports, run ticks, and read the state and the requested points.
struct Ninos : fijos_prueba::Mundo {
  test_support::ScopedValue<TServiciosMovimiento> servicios{g_ServiciosMovimiento, ServiciosPrueba()};
  test_support::ScopedValue<TServiciosUnidades> unidades{g_ServiciosUnidades, ServiciosUnidadesPrueba()};
  TablaBichos tabla;
  ScopedMundoGrabacarga conTabla{tabla};
  Escenarios escenarios;
  Zonas zonas;
  MotorOrdenes* motor = nullptr;
  N nino;
  CBicho* chico = nullptr;
  CBicho* misionero = nullptr;
  std::vector<std::unique_ptr<EventoSonido>> sonidos;

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    // The base world's map is replaced by a flat square of 3000 units, large enough for the
    // distances of 400 and 1000 that the tests measure. The old map is deleted here because the
    // pointer is overwritten.
    delete w.m_pMapasSectores;
    w.m_pMapasSectores = prueba::CargaTexto(
                             "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 3000 0\n V 3000 3000\n V 0 3000\nFIN\n")
                             .release();
    ASSERT_TRUE(w.m_pMapasSectores);
    w.m_pGestorEscenarios = &escenarios;
    w.m_pIntendencia = &zonas;
    s_bEnHuida = false;
    misionero = Otro("MISIONERO", {1000, 1000, 0}, ALIADO);
    chico = Chico("NINO", {1100, 1000, 0});
    ASSERT_EQ(Prepara(nino, chico, kClaves), 0);
  }
  void TearDown() override {
    // Both objects are members of this fixture, so the world must let go of them before the base
    // class takes it down.
    w.m_pGestorEscenarios = nullptr;
    w.m_pIntendencia = nullptr;
    fijos_prueba::Mundo::TearDown();
  }
  // A unit without a behaviour of its own. It is noted in the table as well as entered in the
  // world, so a saved reference to it can be found again.
  CBicho* Otro(const char* szToken, TVector3 v, TBando eBando, uint32_t uVis = 0) {
    CBicho* b = Unidad(szToken, v);
    b->m_eBando = b->m_eBandoInicial = eBando;
    b->m_uFlagsVisibilidad[0] = uVis;
    b->m_pComportamiento = nullptr;
    Mete(b);
    tabla.Anota(b);
    return b;
  }
  // Builds a child with scripted senses and a motor that a test can inspect, all in place before
  // the unit enters the world. The behaviour is attached separately.
  CBicho* Chico(const char* szToken, TVector3 v) {
    CBicho* b = Unidad(szToken, v);
    auto* pVista = new VistaGuion;
    pVista->Init(nullptr, b);
    pVista->Activa(true);
    b->m_pVista = pVista;
    auto* pOido = new OidoGuion;
    pOido->Init(b);
    b->m_pOido = pOido;
    motor = new MotorOrdenes;
    b->m_pMotor = motor;
    Mete(b);
    tabla.Anota(b);
    return b;
  }
  // An armed bomb of that radius at the point.
  TInfoExplosivo infoBomba{EXPLOSIVO_ACTIVADO, 40.0f, nullptr};
  // Every bomb shares the one record, so all are armed with radius 40. A test that places several
  // in turn has to withdraw each before the next.
  CBicho* Bomba(TVector3 v) {
    CBicho* b = Otro("BOMBA", v, NEUTRAL);
    b->m_eTipoInfoEspecial = INFO_ESPECIAL_BOMBA_RETARDO;
    b->m_pInfoEspecial = &infoBomba;
    EXPECT_EQ(w.MeteExplosivo(b), 0);
    return b;
  }
  static VistaGuion& VistaDe(CBicho* b) { return *static_cast<VistaGuion*>(b->m_pVista); }
  static OidoGuion& OidoDe(CBicho* b) { return *static_cast<OidoGuion*>(b->m_pOido); }
  // The cast holds because the movement services were replaced before the manager made its path
  // tool.
  PathToolPrueba& Path(N& c) { return *static_cast<PathToolPrueba*>(c.Gestor()->m_pPathTool); }
  PathToolPrueba& Path() { return Path(nino); }
  // The movement manager's current order ends with that status (done or failed) before the tick.
  void Acaba(uint32_t uFlag) { nino.Gestor()->m_uFlags = uFlag; }
  // The tool's status is set first because the behaviour reads it during the tick. By default it
  // reports a walk still under way, so no order looks finished.
  void Tick(int32_t iEstado = PathTool::EJECUTANDO) {
    Path().estado = iEstado;
    nino.Run();
  }
  // The parameter type takes exactly four letters and their final NUL; a code of another length
  // does not compile. The event is stored afterwards because the hearing keeps a bare pointer to
  // it.
  void Oye(const char (&sz)[5]) {
    auto e = std::make_unique<EventoSonido>();
    e->m_uCodigo = SECodigo(sz);
    OidoDe(chico).Oye(e.get());
    sonidos.push_back(std::move(e));
  }
  // A child away from its owner, past its set-up, in the play state standing.
  void Suelto() {
    // The order to leave ends the stay with the missionary, and the tick lets the set-up happen.
    // The state is forced last, so whatever those two steps chose does not matter.
    nino.RecibeMensaje(MSG_VETE, 0);
    Tick();
    nino.EntraEstado(N::ST_JUGANDO_PARADO);
  }
  // Save, load into a fresh behaviour, save again: both images must match.
  void IdaYVuelta() {
    StreamMemoria m;
    ASSERT_EQ(nino.grabacarga(true, &m), 0);
    N d;
    // The unit points to the fresh behaviour while it loads and saves, then goes back to the
    // fixture's. The republishing at the end is needed because d dies with this function and its
    // record must not stay on the unit.
    chico->m_pComportamiento = &d;
    ASSERT_EQ(d.grabacarga(false, &m), 0);
    EXPECT_EQ(m.cursor, m.datos.size()) << "the load reads what the save wrote";
    StreamMemoria n;
    ASSERT_EQ(d.grabacarga(true, &n), 0);
    EXPECT_TRUE(m.datos == n.datos);
    EXPECT_EQ(d.GetEstado(), nino.GetEstado());
    chico->m_pComportamiento = &nino;
    PublicaEnChico();
  }
  // The old record pointer is dropped before binding, so what the unit holds afterwards comes from
  // the fixture's behaviour.
  void PublicaEnChico() {
    chico->m_eTipoInfoEspecial = INFO_ESPECIAL_NINO;
    chico->m_pInfoEspecial = nullptr;
    nino.Liga(chico);
  }
};

TEST_F(Ninos, TheKeysTheirDefaultsAndWhatBindingPublishes) {
  const struct {
    const char* szCaso;
    std::string claves;
    int32_t iResultado;
  } casos[] = {
      {"no confinement point", ".MISIONERO MISIONERO", 1},
      {"a confinement point off the map", ".POS_CONFINAMIENTO [ .XYZ ( 5000 5000 0 ) .ESC CUARTEL ]", 1},
      {"a confinement point of an unknown scenario", ".POS_CONFINAMIENTO [ .XYZ ( 100 100 0 ) .ESC OTRO ]", 1},
      {"the least keys", ".POS_CONFINAMIENTO [ .XYZ ( 100 100 0 ) .ESC CUARTEL ]", 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    N d;
    // A result of 1 means that the unit was refused: the confinement point is required and must
    // resolve to a place on a known map. The missionary is not required.
    EXPECT_EQ(Prepara(d, chico, k.claves), k.iResultado);
  }
  chico->m_pComportamiento = &nino;
  N d;
  ASSERT_EQ(Prepara(d, chico, ".EMPIEZOCONMISIONERO 0 .POS_CONFINAMIENTO [ .XYZ ( 100 100 0 ) .ESC CUARTEL ]"), 0);
  EXPECT_EQ(chico->m_eTipoInfoEspecial, INFO_ESPECIAL_NINO);
  EXPECT_EQ(*static_cast<const uint8_t*>(chico->m_pInfoEspecial), 0) << "the record is the with-missionary byte";
  EXPECT_EQ(chico->m_uFlagsBicho & FL_BICHO_IGNORABLE, 0u);
  chico->m_pComportamiento = &nino;
  // Binding the fixture's behaviour again must replace the published record: the byte goes from 0
  // to 1, as its keys start it with the missionary.
  nino.Liga(chico);
  EXPECT_EQ(*static_cast<const uint8_t*>(chico->m_pInfoEspecial), 1);
  EXPECT_NE(chico->m_uFlagsBicho & FL_BICHO_IGNORABLE, 0u) << "ignorable while with the missionary";
  EXPECT_NE(chico->m_uFlagsBicho & FL_CANIJO_PARA_VISTA, 0u);
  EXPECT_NE(chico->m_uFlagsVisibilidad[0] & kNino, 0u);
  EXPECT_NE(motor->m_uFlags & 0x4u, 0u);
  // The comparison is with zero, so one of the three bits is enough to pass.
  EXPECT_NE(chico->m_pVista->m_auPuedeVer[0] & ((1u << 1) | (1u << 20) | (1u << 21)), 0u);
  bool bProtegido = false;
  for (auto* n = w.m_lAliadosScript.Primero(); n; n = w.m_lAliadosScript.Siguiente(n)) bProtegido |= n->m_Elemento == chico;
  EXPECT_TRUE(bProtegido) << "in the protected list, which keeps bombs from going off";
}

TEST_F(Ninos, WithoutItsOwnerItLogsEachTickAndDoesNothingElse) {
  N d;
  ASSERT_EQ(Prepara(d, chico, ".MISIONERO NADIE .POS_CONFINAMIENTO [ .XYZ ( 100 100 0 ) .ESC CUARTEL ]"), 0);
  test_support::LogCapture log;
  for (int i = 0; i < 3; ++i) d.Run();
  // The messages are in Latin-1, so the accented letters are written as byte escapes. Each escape
  // ends properly because the letter after it is not a hexadecimal digit.
  EXPECT_EQ(log.count("ERR: A Ni\xF1o no se le ha asignado un due\xF1o v\xE1lido.\n"), 3u);
  EXPECT_EQ(log.count("Ni\xF1o <NINO> no tiene definida la Zona de la que no puede salir jugando.\n"), 3u);
  EXPECT_TRUE(Path(d).pedidos.empty());
  EXPECT_EQ(d.GetEstado(), N::ST_JUGANDO_PARADO);
  chico->m_pComportamiento = &nino;
}

// Away from the missionary and with no playmate, every centre is its own position; with the
// missionary both it and the child's own are taken; told to stay, every play state is standing.
TEST_F(Ninos, PlayCentresFollowWhoTheChildIsWithAndStayingMakesEveryPlayStateStanding) {
  Tick();  // set-up
  // Enters the circling state again and again, which draws a new centre each time, and counts the
  // results by centre kind.
  const auto Centros = [&](int32_t nVeces) {
    std::vector<int32_t> vistos(3, 0);
    for (int32_t i = 0; i < nVeces; ++i) {
      nino.EntraEstado(N::ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO);
      ++vistos[size_t(nino.GetTipoCentro())];
    }
    return vistos;
  };
  // The draw is random, so the test asks that both kinds turn up in 60 entries, not how often. The
  // playmate must not turn up, as there is none.
  const auto conMisionero = Centros(60);
  EXPECT_GT(conMisionero[N::CENTRO_JUEGO_MISIONERO], 0);
  EXPECT_GT(conMisionero[N::CENTRO_JUEGO_NINO], 0);
  EXPECT_EQ(conMisionero[N::CENTRO_JUEGO_COMPANERO_DE_JUEGO], 0);
  nino.EntraEstado(N::ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO);
  // The last draw may have been either kind, so the position is compared only when the missionary
  // was chosen.
  if (nino.GetTipoCentro() == N::CENTRO_JUEGO_MISIONERO) {
    EXPECT_EQ(nino.GetCentro().x, misionero->m_Pos.vPos.x);
  }
  nino.RecibeMensaje(MSG_VETE, 0);
  const auto solo = Centros(60);
  EXPECT_EQ(solo[N::CENTRO_JUEGO_NINO], 60) << "never the missionary once away from him";
  // Circling orders a point on the circle around the centre.
  nino.EntraEstado(N::ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO);
  const TVector3 c = nino.GetCentro();
  // Emptied so that the single request counted below comes from this tick. The tool is reported as
  // stopped, which makes the child ask for its next point.
  Path().pedidos.clear();
  Tick(PathTool::PARADO);
  ASSERT_EQ(Path().pedidos.size(), 1u);
  const float dx = Path().pedidos[0].x - c.x, dy = Path().pedidos[0].y - c.y;
  // Compared as squares, which avoids the root: the distance has to lie between 39 and 81, or 1521
  // and 6561 squared.
  EXPECT_GE(dx * dx + dy * dy, 39.0f * 39.0f);
  EXPECT_LE(dx * dx + dy * dy, 81.0f * 81.0f);
  nino.RecibeMensaje(MSG_QUEDATE_DONDE_ESTAS, 0);
  ASSERT_TRUE(nino.QuedateDondeEstas());
  // The tool is idle on each of the 400 ticks, so the child has a chance to pick another game
  // every time and must not take it.
  for (int i = 0; i < 400; ++i) {
    Tick(PathTool::PARADO);
    ASSERT_EQ(nino.GetEstado(), N::ST_JUGANDO_PARADO) << i;
  }
  // The messages that clear the stay.
  for (int32_t iMensaje : {MSG_SIGUEME, MSG_VETE, MSG_VE_A_PUNTO_DE_CONFINAMIENTO, MSG_ESTATE_QUIETO,
                           MSG_TE_ESTOY_REGANANDO}) {
    // The stay is ordered anew before each message; otherwise only the first one would have
    // anything to clear.
    nino.RecibeMensaje(MSG_QUEDATE_DONDE_ESTAS, 0);
    nino.RecibeMensaje(iMensaje, 0);
    EXPECT_FALSE(nino.QuedateDondeEstas()) << iMensaje;
  }
}

// The explosive check runs every 5 ticks: inside the blast radius the child flees, in the outer
// ring it refuses to walk on, unless it is running to a destination and the re-route is taken;
// one in a vehicle's cabin is ignored.
TEST_F(Ninos, AnArmedExplosiveNearbyStopsTheChildAndOneAroundItMakesItFlee) {
  Suelto();
  // The ring's outer edge is the blast radius of 40, a margin of 100 and the ground covered in
  // five ticks at the running speed of 5.5. With 27.5 for the last, that gives 167.5, so the cases
  // stand at 166.5 and 168.5.
  const float fFuera = 5.0f * 5.5f + 40.0f + 100.0f;  // 167.5
  const struct {
    const char* szCaso;
    float fDistancia;
    int32_t iEstadoAntes;
    bool bEnCabina;
    bool bRechazaRuta;
    int32_t iEstado;
  } casos[] = {
      {"inside the radius", 39.0f, N::ST_JUGANDO_PARADO, false, false, N::ST_HUYENDO_DE_ZONA_PELIGROSA},
      {"exactly at the radius", 40.0f, N::ST_JUGANDO_PARADO, false, false, N::ST_HUYENDO_DE_ZONA_PELIGROSA},
      {"in the outer ring", fFuera - 1.0f, N::ST_JUGANDO_PARADO, false, false, N::ST_NEGANDOME_A_AVANZAR_A_ZONA_PELIGROSA},
      {"past the outer ring", fFuera + 1.0f, N::ST_JUGANDO_PARADO, false, false, N::ST_JUGANDO_PARADO},
      {"in a cabin", 10.0f, N::ST_JUGANDO_PARADO, true, false, N::ST_JUGANDO_PARADO},
      {"re-routed to the confinement point", fFuera - 1.0f, N::ST_YENDO_A_PUNTO_DE_CONFINAMIENTO, false, false,
       N::ST_YENDO_A_PUNTO_DE_CONFINAMIENTO},
      {"the re-route refused", fFuera - 1.0f, N::ST_YENDO_A_PUNTO_DE_CONFINAMIENTO, false, true,
       N::ST_NEGANDOME_A_AVANZAR_A_ZONA_PELIGROSA},
  };
  CBicho* pVehiculo = Otro("JEEP", {0, 0, 0}, NEUTRAL);
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    // Placed due east of the child at the case's distance, so fleeing must lead to a smaller x.
    CBicho* b = Bomba({chico->m_Pos.vPos.x + k.fDistancia, chico->m_Pos.vPos.y, 0});
    if (k.bEnCabina) b->m_pHabitaculoDentro = pVehiculo;
    nino.EntraEstado(k.iEstadoAntes);
    test_support::LogCapture log;
    // Five ticks are one full period of the check, so one falls within the loop wherever the
    // counter stands.
    for (int i = 0; i < 5; ++i) {
      Path().rechaza = k.bRechazaRuta;
      Tick(PathTool::EJECUTANDO);
    }
    Path().rechaza = false;
    EXPECT_EQ(nino.GetEstado(), k.iEstado);
    if (k.iEstado == N::ST_HUYENDO_DE_ZONA_PELIGROSA) {
      EXPECT_TRUE(log.contains("INF: ESTO NO DEBE OCURRIR NUNCA: Hay un NI\xD1O dentro del radio de explosi\xF3n de una BOMBA"));
      // The danger point is taken from the bomb's own position, not from the child's.
      EXPECT_EQ(nino.GetPosPeligro().vPos.x, b->m_Pos.vPos.x);
      ASSERT_FALSE(Path().pedidos.empty());
      EXPECT_LT(Path().pedidos.back().x, chico->m_Pos.vPos.x) << "away from the bomb, to the west";
      EXPECT_EQ(Path().velocidades.back(), 5.5f);
      EXPECT_TRUE(nino.Corre());
    }
    // Withdrawn so that the next case meets one bomb only; with this one left, the results would
    // mix.
    w.SacaExplosivo(b);
    b->m_pHabitaculoDentro = nullptr;
  }
  // The refusal lasts 50 ticks more, then it plays standing.
  Bomba({chico->m_Pos.vPos.x + 100.0f, chico->m_Pos.vPos.y, 0});
  nino.EntraEstado(N::ST_JUGANDO_PARADO);
  // Stops on the very tick at which the refusal begins, because the 50 ticks counted below start
  // there. Running the full five could use up some of them.
  for (int i = 0; i < 5 && nino.GetEstado() == N::ST_JUGANDO_PARADO; ++i) Tick();
  ASSERT_EQ(nino.GetEstado(), N::ST_NEGANDOME_A_AVANZAR_A_ZONA_PELIGROSA);
  // Asks for the first entry again each time, since removing a unit also removes the list node the
  // loop stands on.
  for (auto* n = w.m_lExplosivos.Primero(); n; n = w.m_lExplosivos.Primero()) w.SacaExplosivo(n->m_Elemento);
  for (int i = 0; i < 50; ++i) Tick();
  EXPECT_EQ(nino.GetEstado(), N::ST_NEGANDOME_A_AVANZAR_A_ZONA_PELIGROSA);
  // The 51st tick is the one that ends the refusal; after 50 it still holds.
  Tick();
  EXPECT_EQ(nino.GetEstado(), N::ST_JUGANDO_PARADO);
}

// A shot drops the child whatever it does; lying down, another only restarts the 120 to 130
// ticks it waits.
TEST_F(Ninos, AShotDropsTheChildFromAnyStateAndLyingDownOnlyRestartsItsWait) {
  Tick();
  for (int32_t e : {N::ST_JUGANDO_PARADO, N::ST_DELATANDO_POSICION_DE_ALIADO, N::ST_PASANDO_POR_TRANSFER,
                    N::ST_CORRIENDO_HACIA_CERCA_DE_MISIONERO}) {
    SCOPED_TRACE(N::NombreEstado(e));
    nino.EntraEstado(e);
    Oye("DISP");
    Tick();
    // The hearing would report the same shot on later ticks, so it is emptied after each one.
    OidoDe(chico).Olvida();
    EXPECT_EQ(nino.GetEstado(), N::ST_TIRANDOME_AL_SUELO);
    EXPECT_FALSE(chico->m_pVista->EstaActiva()) << "the sight is off while down";
    // The sight went off when the child dropped and the test does not wait for it to get up, so it
    // is switched on by hand for the next state.
    chico->m_pVista->Activa(true);
  }
  Oye("PIST");
  nino.EntraEstado(N::ST_JUGANDO_PARADO);
  Tick();
  OidoDe(chico).Olvida();
  EXPECT_EQ(nino.GetEstado(), N::ST_JUGANDO_PARADO) << "another sound changes nothing";
  nino.EntraEstado(N::ST_ESPERANDO_TIRADO_AL_SUELO);
  // The wait starts between 120 and 130, so after 100 ticks 20 to 30 remain. A second shot must
  // lift that to a full wait again.
  for (int i = 0; i < 100; ++i) Tick();
  ASSERT_LE(nino.GetTiempoTirado(), 30);
  Oye("DISP");
  Tick();
  OidoDe(chico).Olvida();
  EXPECT_EQ(nino.GetEstado(), N::ST_ESPERANDO_TIRADO_AL_SUELO);
  // 119 and not 120, because the tick that restarts the wait may already have taken one off.
  EXPECT_GE(nino.GetTiempoTirado(), 119);
  EXPECT_LE(nino.GetTiempoTirado(), 130);
}

// The owner check: only past 400 units, and at most every 18 to 22 ticks.
TEST_F(Ninos, TheOwnerIsFollowedOnlyPastFourHundredUnits) {
  Tick();
  // The limit itself does not count: at exactly 400 the child goes on playing, at 401 it runs.
  for (const auto& [fDistancia, iEsperado] : {std::pair{400.0f, N::ST_JUGANDO_PARADO}, {401.0f, N::ST_CORRIENDO_HACIA_CERCA_DE_MISIONERO}}) {
    SCOPED_TRACE(fDistancia);
    chico->m_Pos.vPos = {misionero->m_Pos.vPos.x + fDistancia, misionero->m_Pos.vPos.y, 0};
    nino.EntraEstado(N::ST_JUGANDO_PARADO);
    nino.RecibeMensaje(MSG_QUEDATE_DONDE_ESTAS, 0);
    nino.RecibeMensaje(MSG_SIGUEME, 0);  // clears the stay; with him
    // The message to follow sends it running at once, so the play state is forced again; what is
    // timed is the periodic check, not the message.
    nino.EntraEstado(N::ST_JUGANDO_PARADO);
    int32_t iTick = -1;
    // The check comes at intervals of up to 22 ticks, so 23 are sure to include one. The loop ends
    // early once the child runs.
    for (int i = 0; i < 23 && iTick < 0; ++i) {
      Tick(PathTool::EJECUTANDO);
      if (nino.GetEstado() == N::ST_CORRIENDO_HACIA_CERCA_DE_MISIONERO) iTick = i;
    }
    // Two yes-or-no answers are compared, not the states, since a child that does not run may have
    // moved on to another game.
    EXPECT_EQ(nino.GetEstado() == N::ST_CORRIENDO_HACIA_CERCA_DE_MISIONERO,
              iEsperado == N::ST_CORRIENDO_HACIA_CERCA_DE_MISIONERO);
    EXPECT_LE(iTick, 22);
  }
  // Where it runs: within 10 to 100 of him on each axis.
  ASSERT_FALSE(Path().pedidos.empty());
  const TVector3 p = Path().pedidos.back();
  EXPECT_LE(std::fabs(p.x - misionero->m_Pos.vPos.x), 100.0f);
  // The x distance has a lower bound as well, so the child does not end up on top of him.
  EXPECT_GE(std::fabs(p.x - misionero->m_Pos.vPos.x), 10.0f);
  EXPECT_LE(std::fabs(p.y - misionero->m_Pos.vPos.y), 100.0f);
}

// The look walks the seen list in order: a corpse or an ally, whichever comes first.
TEST_F(Ninos, TheLookTakesWhicheverOfCorpseAndAllyComesFirstInTheSightsList) {
  CBicho* muerto = Otro("MUERTO", {1200, 1000, 0}, ALEMAN);
  // Dead by its flag; the German side alone would not make it a corpse.
  muerto->m_uFlagsBicho |= FL_BICHO_MUERTO;
  CBicho* aliado = Otro("COMANDO", {1300, 1000, 0}, ALIADO);
  CBicho* piedra = Otro("PIEDRA", {1150, 1000, 0}, NEUTRAL);
  CBicho* soldado = Otro("SOLDADO", {1500, 1000, 0}, ALEMAN, kSoldado);
  // A soldier in the collision list is needed for the ally cases: with nobody to tell, the child
  // would go to its confinement point.
  w.MeteBichoEnListas(soldado, FL_LISTA_CHOC);
  w.AplicaListasDiferidas();
  const struct {
    const char* szCaso;
    std::vector<CBicho*> vistos;
    int32_t iEstado;
  } casos[] = {
      {"the corpse first", {piedra, muerto, aliado}, N::ST_CORRIENDO_DESPAVORIDO},
      {"the ally first", {aliado, muerto}, N::ST_CORRIENDO_A_JAPONES_MAS_PROXIMO},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    Suelto();
    // Running to tell a soldier switches the sight off, so it is switched on before each case.
    chico->m_pVista->Activa(true);
    // The list is filled in the order of the case. The living neutral goes first in one of them
    // and must be passed over.
    for (CBicho* p : k.vistos) VistaDe(chico).Ve(p);
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(nino.GetEstado(), k.iEstado);
    VistaDe(chico).VaciaVistos();
  }
  // These read what the last case left behind, the one with the ally first, so the order of the
  // table matters.
  EXPECT_EQ(nino.GetJapones(), soldado);
  EXPECT_EQ(nino.GetMsgDelata().BichoVistoADelatar.pBicho, aliado);
  EXPECT_EQ(nino.GetMsgDelata().pBichoDelator, chico);
  // With the missionary it does not look.
  nino.RecibeMensaje(MSG_SIGUEME, 0);
  nino.EntraEstado(N::ST_JUGANDO_PARADO);
  VistaDe(chico).Ve(aliado);
  for (int i = 0; i < 10; ++i) Tick(PathTool::EJECUTANDO);
  EXPECT_NE(nino.GetEstado(), N::ST_CORRIENDO_A_JAPONES_MAS_PROXIMO);
}

// The soldier told: of the enemy soldiers of the collision list, those of the child's scenario
// within 1000 units in x and y with the soldier's visibility kind; the first 50 candidates only.
TEST_F(Ninos, OnlyNearbySoldiersOfTheCollisionListAreToldAndTheyHearWhereTheAllyIs) {
  CBicho* aliado = Otro("COMANDO", {1300, 1000, 0}, ALIADO);
  // Records messages instead of acting on them, so the test sees exactly what the soldier was
  // told.
  struct Oyente final : CComportamiento {
    std::vector<std::pair<int32_t, intptr_t>> mensajes;
    void RecibeMensaje(int32_t i, intptr_t p) override { mensajes.emplace_back(i, p); }
  };
  const struct {
    const char* szCaso;
    TVector3 v;
    int32_t iEscenario;
    uint32_t uVis;
    bool bChoca;
    bool bElegido;
  } casos[] = {
      {"a soldier near by", {1500, 1000, 0}, 0, kSoldado, true, true},
      {"1000 away in x", {2100, 1000, 0}, 0, kSoldado, true, false},
      {"of another scenario", {1500, 1000, 0}, 1, kSoldado, true, false},
      {"without the soldier kind", {1500, 1000, 0}, 0, 0, true, false},
      {"outside the collision list", {1500, 1000, 0}, 0, kSoldado, false, false},
  };
  int32_t iCaso = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    // The number keeps the tokens apart, since the soldiers of earlier cases are still in the
    // world.
    const std::string sToken = "SOLDADO" + std::to_string(iCaso++);
    CBicho* s = Otro(sToken.c_str(), k.v, ALEMAN, k.uVis);
    s->m_iEscenario = k.iEscenario;
    Oyente oyente;
    s->m_pComportamiento = &oyente;
    if (k.bChoca) w.MeteBichoEnListas(s, FL_LISTA_CHOC);
    w.AplicaListasDiferidas();
    Suelto();
    VistaDe(chico).Ve(aliado);
    for (int i = 0; i < 5; ++i) Tick();
    VistaDe(chico).VaciaVistos();
    if (!k.bElegido) {
      EXPECT_EQ(nino.GetEstado(), N::ST_YENDO_A_PUNTO_DE_CONFINAMIENTO) << "no soldier: the confinement point";
      // The x of the confinement point in the common keys.
      EXPECT_EQ(nino.GetPosDestino().vPos.x, 100.0f);
    } else {
      ASSERT_EQ(nino.GetEstado(), N::ST_CORRIENDO_A_JAPONES_MAS_PROXIMO);
      EXPECT_FALSE(chico->m_pVista->EstaActiva());
      // The run has to end in both places: the manager's order is marked as fulfilled and the tool
      // reports arrival in the same tick. That tick brings the child to the telling state, and the
      // next one sends the message.
      Acaba(GestorMovimiento::F_CUMPLIDO);
      Tick(PathTool::CUMPLIDO);
      EXPECT_EQ(nino.GetEstado(), N::ST_DELATANDO_POSICION_DE_ALIADO);
      Tick(PathTool::CUMPLIDO);
      ASSERT_EQ(oyente.mensajes.size(), 1u);
      EXPECT_EQ(oyente.mensajes[0].first, MSG_TE_ESTOY_DICIENDO_LA_POSICION_DE_UN_ALIADO);
      const auto* d = reinterpret_cast<const N::TMsgDelata*>(oyente.mensajes[0].second);
      // The soldier is given the address of the child's own record, not a copy, so the pointer is
      // good for as long as the behaviour lives.
      EXPECT_EQ(d, &nino.GetMsgDelata());
      EXPECT_EQ(nino.GetEstado(), N::ST_JUGANDO_PARADO);
      EXPECT_EQ(nino.GetJapones(), nullptr);
      EXPECT_TRUE(chico->m_pVista->EstaActiva());
    }
    // Taken out of the list so that the next case cannot find this soldier; the removal is
    // deferred too and has to be applied.
    w.SacaBichoDeListas(s, FL_LISTA_CHOC);
    w.AplicaListasDiferidas();
    // The listener is a local of this round and would leave the unit with a dead pointer.
    s->m_pComportamiento = nullptr;
  }
}

TEST_F(Ninos, MoreThanFiftyCandidatesLeaveTheLaterOnesOut) {
  CBicho* aliado = Otro("COMANDO", {1300, 1000, 0}, ALIADO);
  // All fifty are valid choices, 800 units from the child and within its 1000, so they use up
  // every place before the near one is looked at.
  for (int i = 0; i < 50; ++i) {
    const std::string s = "LEJOS" + std::to_string(i);
    w.MeteBichoEnListas(Otro(s.c_str(), {1900, 1000, 0}, ALEMAN, kSoldado), FL_LISTA_CHOC);
  }
  // Only 50 units away, it would be the nearest soldier by far; its place in the list is what
  // rules it out.
  CBicho* cerca = Otro("CERCA", {1150, 1000, 0}, ALEMAN, kSoldado);
  w.MeteBichoEnListas(cerca, FL_LISTA_CHOC);
  w.AplicaListasDiferidas();
  Suelto();
  VistaDe(chico).Ve(aliado);
  for (int i = 0; i < 5; ++i) Tick();
  ASSERT_EQ(nino.GetEstado(), N::ST_CORRIENDO_A_JAPONES_MAS_PROXIMO);
  EXPECT_NE(nino.GetJapones(), cerca) << "the 51st candidate is not considered";
}

// The missionary's transfers: only while with him, each passed in order.
TEST_F(Ninos, TransfersArePassedInOrderOnlyWhileWithTheMissionary) {
  // The set-up is run first, as the messages below act at once and without a tick.
  Tick();
  CBicho* t1 = Otro("PUERTA1", {1150, 1000, 0}, NEUTRAL);
  CBicho* t2 = Otro("PUERTA2", {1150, 1100, 0}, NEUTRAL);
  nino.RecibeMensaje(MSG_ME_HE_METIDO_POR_UN_TRANSFER, reinterpret_cast<intptr_t>(t1));
  EXPECT_EQ(nino.GetEstado(), N::ST_PASANDO_POR_TRANSFER);
  nino.RecibeMensaje(MSG_ME_HE_METIDO_POR_UN_TRANSFER, reinterpret_cast<intptr_t>(t2));
  // The transfer under way is not counted; the number is of those still waiting.
  EXPECT_EQ(nino.NumTransfers(), 1) << "the second waits behind the first";
  Acaba(GestorMovimiento::F_CUMPLIDO);
  // Finishing the first takes the second from the queue in the same tick, so the state stays the
  // same while the count drops to 0.
  Tick(PathTool::CUMPLIDO);
  EXPECT_EQ(nino.GetEstado(), N::ST_PASANDO_POR_TRANSFER);
  EXPECT_EQ(nino.NumTransfers(), 0);
  nino.RecibeMensaje(MSG_VETE, 0);
  nino.RecibeMensaje(MSG_ME_HE_METIDO_POR_UN_TRANSFER, reinterpret_cast<intptr_t>(t1));
  EXPECT_NE(nino.GetEstado(), N::ST_PASANDO_POR_TRANSFER) << "away from him it is ignored";
  EXPECT_EQ(nino.NumTransfers(), 0);
}

TEST_F(Ninos, FollowMeInTheEscapeZoneChangesNothing) {
  // A second behaviour is used because the common keys name no escape zone.
  N d;
  ASSERT_EQ(Prepara(d, chico,
                    ".MISIONERO MISIONERO .ZONA_HUIDA HUIDA .POS_CONFINAMIENTO [ .XYZ ( 100 100 0 ) .ESC CUARTEL ]"),
            0);
  s_bEnHuida = true;
  d.Run();  // set-up
  d.Run();
  d.RecibeMensaje(MSG_SIGUEME, 0);
  // The message was refused as a whole: neither the bond with the missionary nor the play state
  // has changed.
  EXPECT_FALSE(d.ConMisionero());
  EXPECT_EQ(d.GetEstado(), N::ST_JUGANDO_PARADO);
  s_bEnHuida = false;
  d.Run();
  // The same message outside the zone is obeyed, which shows that the zone alone held it back.
  d.RecibeMensaje(MSG_SIGUEME, 0);
  EXPECT_TRUE(d.ConMisionero());
  EXPECT_EQ(d.GetEstado(), N::ST_CORRIENDO_HACIA_CERCA_DE_MISIONERO);
  chico->m_pComportamiento = &nino;
}

// Two children of the same token draw the same; the saved form mid-flight reads back to the
// same bytes, and a cut or a state out of range is refused.
TEST_F(Ninos, ItsSavedFormMidFlightReadsBackToTheSameBytesAndBadOnesAreRefused) {
  Suelto();
  // 20 units away and so inside the radius of 40, which makes the child flee within the five ticks
  // below.
  CBicho* b = Bomba({chico->m_Pos.vPos.x + 20.0f, chico->m_Pos.vPos.y, 0});
  CBicho* t1 = Otro("PUERTA1", {1150, 1000, 0}, NEUTRAL);
  for (int i = 0; i < 5; ++i) Tick();
  ASSERT_EQ(nino.GetEstado(), N::ST_HUYENDO_DE_ZONA_PELIGROSA);
  w.SacaExplosivo(b);
  IdaYVuelta();
  // With a transfer waiting and the state block's far fields set.
  nino.RecibeMensaje(MSG_SIGUEME, 0);
  // Sent twice: the first transfer is started and the second waits, so the saved form has a queue
  // that is not empty. The order to follow comes first because transfers are ignored while away.
  nino.RecibeMensaje(MSG_ME_HE_METIDO_POR_UN_TRANSFER, reinterpret_cast<intptr_t>(t1));
  nino.RecibeMensaje(MSG_ME_HE_METIDO_POR_UN_TRANSFER, reinterpret_cast<intptr_t>(t1));
  IdaYVuelta();
  StreamMemoria m;
  ASSERT_EQ(nino.grabacarga(true, &m), 0);
  // The 236-byte block: its missionary token at offset 8 is the one followed by zeros to 32 bytes.
  const std::string sDueno = "MISIONERO";
  size_t iBloque = 0;
  // Looks for the owner's token padded with zeros to 32 bytes: 9 letters and 23 zeros. The padding
  // tells the block's field from other places where the same name may be saved. The block starts 8
  // bytes before it, and the last match counts.
  for (size_t i = 8; i + 32 <= m.datos.size(); ++i)
    if (std::equal(sDueno.begin(), sDueno.end(), m.datos.begin() + long(i)) &&
        std::all_of(m.datos.begin() + long(i + sDueno.size()), m.datos.begin() + long(i + 32), [](uint8_t b) { return b == 0; }))
      iBloque = i - 8;
  // Zero means that the search found nothing, since other data is saved ahead of the block.
  ASSERT_GT(iBloque, 0u);
  // Confirms the place found: the block opens with the state, and the child was saved while
  // passing a transfer.
  EXPECT_EQ(LeeU32(m.datos, iBloque), uint32_t(N::ST_PASANDO_POR_TRANSFER));
  const size_t fin = iBloque + N::TAM_BLOQUE;
  const struct {
    const char* szCaso;
    std::vector<uint8_t> datos;
  } malos[] = {
      {"cut in the references", {m.datos.begin(), m.datos.begin() + 40}},
      {"cut in the block", {m.datos.begin(), m.datos.begin() + long(fin) - 10}},
      {"state 18", [&] {
         auto d = m.datos;
         // fin less the block size is the block's start, so this is the low byte of the state. The
         // centre kind follows 4 bytes later, where 3 is the first value past the three kinds.
         d[fin - N::TAM_BLOQUE] = 18;
         return d;
       }()},
      {"centre kind 3", [&] {
         auto d = m.datos;
         d[fin - N::TAM_BLOQUE + 4] = 3;
         return d;
       }()},
  };
  for (const auto& k : malos) {
    SCOPED_TRACE(k.szCaso);
    StreamMemoria s;
    s.datos = k.datos;
    N d;
    chico->m_pComportamiento = &d;
    test_support::LogCapture log;
    EXPECT_EQ(d.grabacarga(false, &s), 1);
    // A refused load also leaves the behaviour inactive, so it cannot go on with half-read data.
    EXPECT_FALSE(d.EstaActivo());
    EXPECT_TRUE(log.contains("ERR: ComporNino"));
  }
  // The behaviours of the loop are gone, so the unit is given back the fixture's before the test
  // ends.
  chico->m_pComportamiento = &nino;
  PublicaEnChico();
}

}  // namespace

}  // namespace VELTA_UNICO
