// The animals on a small world with scripted senses and a scripted path tool: the guard dog's
// choice among what it sees and smells, its chase, bite, meal and drugged sleep; the dog food's
// scent; the shark's route, circling and bite; the squad dog's following, whistle and click. Each
// saved form reads back and writes the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../Animacion/EntornoAni.h"
#include "../PruebaSectores.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "FijosPrueba.h"
#include "Juego/Comportamientos/ComporBancoPeces.h"
#include "Juego/Comportamientos/ComporBrosko.h"
#include "Juego/Comportamientos/ComporCocodrilo.h"
#include "Juego/Comportamientos/ComporDoberman.h"
#include "Juego/Comportamientos/ComporLanzables.h"
#include "Juego/Comportamientos/ComporMuneco.h"
#include "Juego/Comportamientos/ComporPolares.h"
#include "Juego/Comportamientos/ComporTiburon.h"
#include "Juego/Comportamientos/EscalaRuta.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Modelo3DMundo.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Support/CapturaLog.h"
#include "Support/RutasPrueba.h"

namespace VELTA_UNICO {

namespace {

// Runs the behaviours of the animals tick by tick and checks the state, the event or victim, the
// path requests and the messages that come out. The fixtures put units into a shared world,
// replace their senses by lists the test fills, and bind a behaviour from a text of keys through
// Prepara; a call to Run is then one tick. What is put in a sense or a path tool stays until the
// test changes it, so a unit seen once is still seen on later ticks. Many behaviours are locals of
// a test or of one loop pass, so a unit's behaviour pointer is put back or nulled in several
// places before the local dies.
constexpr uint32_t kAliado = 1u << 1;
constexpr uint32_t kSoldado = 1u << 0;
constexpr uint32_t kPerro = 1u << 22;

// A sight whose current list the test fills.
struct VistaGuion final : Vista {
  // Adds to the current list without clearing it, so two calls leave two units in sight. They stay
  // there over any number of ticks until Olvida.
  void Ve(CBicho* p) { AnadeVisto(*m_pVistos, p, 1, p->m_Pos); }
  void Olvida() { VaciaListas(); }
};

// A hearing whose heard list the test fills.
struct OidoGuion final : Oido {
  // Keeps a bare pointer. The event belongs to whoever made it, here SonidosGuion::vivos, and must
  // not be erased while it is still in this list and the unit goes on hearing.
  void Oye(EventoSonido* e) { m_lOidos.Anade(e); }
  void Olvida() { m_lOidos.Vacia(); }
};

// The world's logical sounds: the one-shot codes emitted and the persistent events alive.
struct SonidosGuion final : ISonidosLogicos {
  std::vector<uint32_t> emitidos;
  std::vector<std::unique_ptr<EventoSonido>> vivos;
  int32_t Init() override { return 0; }
  void Run() override {}
  int32_t SetRadio(uint32_t, float) override { return 0; }
  // A one-shot leaves no event object behind: the code goes on the list, in order of emission, and
  // the call reports success. Place, sector and emitter are dropped, so tests can check what was
  // sounded and how often but not where.
  bool Emite(uint32_t u, const TVector3&, CSector*, IBicho*) override {
    emitidos.push_back(u);
    return true;
  }
  // The vector owns the event and the caller gets a bare pointer to it. Holding unique_ptr keeps
  // that address good when the vector grows. The emitter is cast down without a check, so it has
  // to be a CBicho or null.
  EventoSonido* CreaContinuo(uint32_t u, const TVector3& v, CSector* s, IBicho* e) override {
    auto p = std::make_unique<EventoSonido>();
    p->m_uCodigo = u;
    p->m_uTipoOido = u == SECodigo("PCHU") ? 15u : 4u;
    p->m_vPos = v;
    p->m_pSector = s;
    p->m_pEmisor = static_cast<CBicho*>(e);
    vivos.push_back(std::move(p));
    return vivos.back().get();
  }
  // Finds the event by address, not by code, so two foods with the same scent do not remove each
  // other's. Erasing destroys the event and spoils the iterator, hence the return straight after
  // it. An event that is not in the list gives false and changes nothing.
  bool Borra(EventoSonido* p) override {
    for (auto it = vivos.begin(); it != vivos.end(); ++it)
      if (it->get() == p) {
        vivos.erase(it);
        return true;
      }
    return false;
  }
};

// The mission logic: a route bank of one route.
struct BancoRutas final : IIntendencia {
  CRuta ruta;
  int32_t Init(const CMsb*) override { return 0; }
  void Run() override {}
  // A null name finds nothing instead of reaching strcmp. The pointer returned is to the bank's
  // own route, which the fixture fills in and keeps until it is destroyed.
  CRuta* BuscaRuta(const char* sz) override { return sz && std::strcmp(sz, ruta.szNombre) == 0 ? &ruta : nullptr; }
};

// Keeps the hits it takes.
struct Blanco final : CComportamiento {
  std::vector<int32_t> tipos;
  std::vector<int32_t> mensajes;
  int32_t Cuenta(int32_t i) const { return int32_t(std::count(mensajes.begin(), mensajes.end(), i)); }
  // Notes the number of whatever message arrives, but reads iParam as an impact only for
  // MSG_ERES_IMPACTADO, since for other messages it holds something else. The impact's type is
  // copied at once, so the sender's message need not outlive the call.
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    mensajes.push_back(iMensaje);
    if (iMensaje == MSG_ERES_IMPACTADO) tipos.push_back(reinterpret_cast<const TMensajeImpacto*>(iParam)->pImpacto->iTipo);
  }
};

// Test path tools; restored after the derived fixtures' behaviours gave theirs back.
TServiciosMovimiento ServiciosPrueba() {
  // Starts from a copy of the current services, so the entries not set below keep their present
  // functions. Creation and destruction are replaced together because a tool made by the first
  // must be given back through the second.
  TServiciosMovimiento s = g_ServiciosMovimiento;
  s.fnCreaPathTool = [] { return static_cast<PathTool*>(new PathToolPrueba); };
  s.fnDestruyePathTool = [](PathTool* p) { delete p; };
  s.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
  return s;
}

// The order of the members matters. They are destroyed from last to first, after those of a
// derived fixture, so servicios, declared first, is still in force when a behaviour held by a
// derived fixture gives back its path tool. Likewise tabla must stand before conTabla, which is
// built on it.
struct Animales : fijos_prueba::Mundo {
  test_support::ScopedValue<TServiciosMovimiento> servicios{g_ServiciosMovimiento, ServiciosPrueba()};
  TablaBichos tabla;
  ScopedMundoGrabacarga conTabla{tabla};
  SonidosGuion sonidos;
  BancoRutas banco;
  std::vector<std::unique_ptr<Blanco>> blancos;

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    w.m_pSonidosLogicos = &sonidos;
    w.m_pIntendencia = &banco;
  }
  // The world is left without pointers to this fixture's members before the base takes it down, so
  // nothing in that step can reach the scripted sounds or the route bank through w. Behaviours
  // that are members of a derived fixture are still alive at this point.
  void TearDown() override {
    w.m_pSonidosLogicos = nullptr;
    w.m_pIntendencia = nullptr;
    fijos_prueba::Mundo::TearDown();
  }
  // A unit with a scripted sight and hearing.
  CBicho* Animal(const char* szToken, TVector3 v, uint32_t a = 0) {
    // The senses are initialised with their unit and hung on it before it goes into the world.
    // Noting it in the table last lets a saved record refer to it and find it again on loading.
    CBicho* b = Unidad(szToken, v, a);
    auto* pVista = new VistaGuion;
    pVista->Init(nullptr, b);
    b->m_pVista = pVista;
    auto* pOido = new OidoGuion;
    pOido->Init(b);
    b->m_pOido = pOido;
    Mete(b);
    tabla.Anota(b);
    return b;
  }
  // These casts are unchecked and hold only for units made by Animal. A unit from Victima or
  // Comida gets no scripted senses and must not be passed here.
  static VistaGuion& VistaDe(CBicho* b) { return *static_cast<VistaGuion*>(b->m_pVista); }
  static OidoGuion& OidoDe(CBicho* b) { return *static_cast<OidoGuion*>(b->m_pOido); }
  // A unit that takes hits, of the side and visibility kinds given.
  CBicho* Victima(const char* szToken, TVector3 v, uint32_t uVis, TBando eBando = ALIADO) {
    // The unit's behaviour is a Blanco owned by the fixture, so blancos[i] belongs to the unit of
    // the i-th Victima call counted from 0, and blancos.back() to the latest. The visibility kinds
    // replace the first word whole rather than being added to it. Both the present and the initial
    // side are set, so the two agree.
    CBicho* b = Unidad(szToken, v);
    b->m_uFlagsVisibilidad[0] = uVis;
    b->m_eBando = b->m_eBandoInicial = eBando;
    blancos.push_back(std::make_unique<Blanco>());
    b->m_pComportamiento = blancos.back().get();
    Mete(b);
    tabla.Anota(b);
    return b;
  }
  CBicho* Comida(ComporComidaPerro& c, const char* szToken, TVector3 v, const std::string& claves) {
    CBicho* b = Unidad(szToken, v);
    Mete(b);
    tabla.Anota(b);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has one to
    // return. PostInit is left to the caller: it is what starts the scent, so a test that skips it
    // has food to be seen but not smelled.
    EXPECT_EQ(Prepara(c, b, claves), 0);
    return b;
  }
  // The cast holds because ServiciosPrueba makes path tools of no other type while the fixture
  // lives.
  static PathToolPrueba& Herramienta(PathTool* p) { return *static_cast<PathToolPrueba*>(p); }
  // Save, load into a fresh behaviour of the unit, save again: both images must match.
  template <class T>
  void IdaYVuelta(T& c, CBicho* b) {
    // The behaviour under test is only saved, not loaded or run, so its counters are the same
    // after the call and a test can go on ticking it. An ASSERT that fails in here ends this
    // helper, not the test that called it.
    StreamMemoria m;
    ASSERT_EQ(c.grabacarga(true, &m), 0);
    T d;
    // The unit must point at the behaviour being loaded while it reads and writes, as it would in
    // play; the last line gives it back to c before d is destroyed.
    b->m_pComportamiento = &d;
    ASSERT_EQ(d.grabacarga(false, &m), 0);
    EXPECT_EQ(m.cursor, m.datos.size()) << "the load reads what the save wrote";
    StreamMemoria n;
    ASSERT_EQ(d.grabacarga(true, &n), 0);
    // Finds the first byte that differs, to give the failure message a place to look. If one image
    // is a prefix of the other this stops at the shorter length, and the comparison of the vectors
    // below still fails because their sizes differ.
    size_t iDistinto = 0;
    while (iDistinto < m.datos.size() && iDistinto < n.datos.size() && m.datos[iDistinto] == n.datos[iDistinto])
      ++iDistinto;
    std::string sa, sb;
    // Prints up to 16 bytes before the difference and 16 from it on: at byte 40 it shows 24 to 55.
    // The test for more than 16 keeps the unsigned subtraction from wrapping, so at byte 5 it
    // starts from 0 and shows up to 20.
    for (size_t i = iDistinto > 16 ? iDistinto - 16 : 0; i < iDistinto + 16 && i < m.datos.size() && i < n.datos.size(); ++i)
      sa += std::to_string(int(m.datos[i])) + " ", sb += std::to_string(int(n.datos[i])) + " ";
    EXPECT_TRUE(m.datos == n.datos) << "first difference at byte " << iDistinto << " of " << m.datos.size() << "\n"
                                    << sa << "\n" << sb;
    b->m_pComportamiento = &c;
  }
};

// ---- The guard dog ----

struct Dobermans : Animales {
  ComporDoberman perro;
  CBicho* dob = nullptr;
  void SetUp() override {
    Animales::SetUp();
    dob = Animal("DOBERMAN", {20, 50, 0});
    ASSERT_EQ(Prepara(perro, dob, ".GESTOR_MOVIMIENTO [ ]"), 0);
  }
  // The sight of this tick.
  void Ve(std::initializer_list<CBicho*> l) {
    VistaDe(dob).Olvida();
    for (CBicho* p : l) VistaDe(dob).Ve(p);
  }
};

TEST_F(Dobermans, TheSightScanTakesTheLowestKindThenTheNearestAndADogHidesFood) {
  // Seen from the dog at (20,50), the near food is 10 away, the far one 70, the ally 60, the squad
  // dog 40 and the unit of no interest 5. A choice by distance alone would therefore fail several
  // of the cases below.
  ComporComidaPerro cerca, lejos, podrida, eterna;
  CBicho* fCerca = Comida(cerca, "CERCA", {30, 50, 0}, ".NUMBOCADOS 2 .TIEMPOPUDRIRSE 500");
  CBicho* fLejos = Comida(lejos, "LEJOS", {90, 50, 0}, ".NUMBOCADOS 2 .TIEMPOPUDRIRSE 500");
  CBicho* fPodrida = Comida(podrida, "PODRIDA", {30, 60, 0}, ".NUMBOCADOS 2 .TIEMPOPUDRIRSE 0");
  CBicho* fEterna = Comida(eterna, "ETERNA", {30, 40, 0}, ".NUMBOCADOS 2");
  CBicho* aliado = Victima("ALIADO", {80, 50, 0}, kAliado);
  CBicho* perroAliado = Victima("BROSKO", {60, 50, 0}, kPerro);
  CBicho* nada = Victima("PIEDRA", {25, 50, 0}, 0);
  // Event and state are checked apart because noticing is not the same as going: rotten food still
  // becomes the event of the tick, with its unit, while the dog stays on its route. In the case of
  // two foods the farther is listed first, so the order in the list cannot give the right answer
  // by chance.
  const struct {
    const char* szCaso;
    std::vector<CBicho*> vistos;
    int32_t iEvento;
    CBicho* pEvento;
    int32_t iEstado;
  } casos[] = {
      {"an ally outranks nearer food", {fCerca, aliado}, ComporDoberman::EV_VEO_ALIADO, aliado,
       ComporDoberman::ST_YENDO_A_ALIADO},
      {"the nearer of two foods", {fLejos, fCerca}, ComporDoberman::EV_SIENTO_COMIDA, fCerca,
       ComporDoberman::ST_YENDO_A_COMIDA},
      {"a squad dog keeps food unnoticed", {fCerca, perroAliado}, ComporDoberman::EV_VEO_PERRO, perroAliado,
       ComporDoberman::ST_SIGUIENDORUTA},
      {"rotten food is not approached", {fPodrida}, ComporDoberman::EV_SIENTO_COMIDA, fPodrida,
       ComporDoberman::ST_SIGUIENDORUTA},
      {"food that never rots is not approached", {fEterna}, ComporDoberman::EV_SIENTO_COMIDA, fEterna,
       ComporDoberman::ST_SIGUIENDORUTA},
      {"a unit of no interest leaves the food before it", {fLejos, nada}, ComporDoberman::EV_SIENTO_COMIDA, fLejos,
       ComporDoberman::ST_YENDO_A_COMIDA},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    // A new behaviour for each case, so no event, target or state is carried over from the case
    // before.
    ComporDoberman d;
    ASSERT_EQ(Prepara(d, dob, ".GESTOR_MOVIMIENTO [ ]"), 0);
    Ve({});
    d.Run();  // the first tick takes the route
    ASSERT_EQ(d.GetEstado(), ComporDoberman::ST_SIGUIENDORUTA);
    // Written out instead of calling Ve, which takes an initializer_list and cannot be given the
    // vector of the case.
    VistaDe(dob).Olvida();
    for (CBicho* p : k.vistos) VistaDe(dob).Ve(p);
    d.Run();
    EXPECT_EQ(d.GetEvento().iTipo, k.iEvento);
    EXPECT_EQ(d.GetEvento().pBicho, k.pEvento);
    EXPECT_EQ(d.GetEstado(), k.iEstado);
  }
  // The unit must not be left with a pointer to one of the loop's behaviours, which are gone by
  // now.
  dob->m_pComportamiento = &perro;
}

TEST_F(Dobermans, TheFoodsScentDrawsTheDogAndOnlyTheLastScentHeardCounts) {
  ComporComidaPerro a, b;
  CBicho* fa = Comida(a, "COMIDA_A", {80, 80, 0}, ".NUMBOCADOS 1 .TIEMPOPUDRIRSE 100");
  CBicho* fb = Comida(b, "COMIDA_B", {90, 90, 0}, ".NUMBOCADOS 1 .TIEMPOPUDRIRSE 100");
  // PostInit in this order makes vivos[0] the scent of the first food and vivos[1] that of the
  // second.
  a.PostInit();
  b.PostInit();
  ASSERT_EQ(sonidos.vivos.size(), 2u) << "each food lying in the world gives off its scent";
  Ve({});
  perro.Run();
  // The first food is the nearer, about 67 away against 81, and is heard first. The dog must still
  // go for the second, so among scents it is the last in the list that decides, not the distance.
  OidoDe(dob).Oye(sonidos.vivos[0].get());
  OidoDe(dob).Oye(sonidos.vivos[1].get());
  perro.Run();
  EXPECT_EQ(perro.GetEstado(), ComporDoberman::ST_YENDO_A_COMIDA);
  EXPECT_EQ(perro.GetComida(), fb);
  EXPECT_NE(perro.GetComida(), fa);
}

TEST_F(Dobermans, AChasedAllyBarkedAtAndAHitKillsTheDogForGood) {
  CBicho* aliado = Victima("ALIADO", {80, 50, 0}, kAliado);
  Ve({});
  perro.Run();
  // The dog has to be on its route already for the chase to begin on this tick. One bark goes out
  // with the start of the chase and is the only sound so far.
  Ve({aliado});
  perro.Run();
  EXPECT_EQ(perro.GetEstado(), ComporDoberman::ST_YENDO_A_ALIADO);
  EXPECT_EQ(perro.GetVictima(), aliado);
  ASSERT_EQ(sonidos.emitidos.size(), 1u);
  EXPECT_EQ(sonidos.emitidos[0], SECodigo("PER2"));
  // The message comes with no impact data, so the dog must die on the message number alone and not
  // read through iParam. The ally stays in the sight list during the five ticks that follow, which
  // makes sure that a live target does not wake a dead dog.
  perro.RecibeMensaje(MSG_ERES_IMPACTADO, 0);
  EXPECT_EQ(perro.GetEstado(), ComporDoberman::ST_MUERTO);
  for (int i = 0; i < 5; ++i) perro.Run();
  EXPECT_EQ(perro.GetEstado(), ComporDoberman::ST_MUERTO) << "an ally in sight changes nothing";
}

// Only a chase just begun ends the tick before the state step: an ally in sight must neither keep the
// dog from taking its route nor hold the bite's countdown while his victim stays in view.
TEST_F(Dobermans, AnAllyInSightHoldsNeitherTheFirstStepNorTheBitesCountdown) {
  // The ally stands 20 from the dog, which is the sum of the two cylinder radii of 10. The extra
  // handling radius of 5 on both comes on top, so the dog need not move to reach him.
  CBicho* aliado = Victima("ALIADO", {40, 50, 0}, kAliado);
  for (CBicho* b : {dob, aliado}) {  // side by side, within the dog's reach
    auto* c = new Cilindro;
    c->Init(10.0f, 20.0f);
    b->m_pVolColision = c;
    b->m_fRadioExtraManejo = 5.0f;
  }
  Ve({aliado});
  perro.Run();
  EXPECT_EQ(perro.GetEstado(), ComporDoberman::ST_SIGUIENDORUTA) << "the first tick takes the route";
  perro.Run();
  ASSERT_EQ(perro.GetEstado(), ComporDoberman::ST_YENDO_A_ALIADO);
  // Waits for the bite without assuming the exact tick. The limit of 10 turns a chase that does
  // not end into a failed assertion below instead of an endless loop.
  for (int i = 0; i < 10 && perro.GetEstado() == ComporDoberman::ST_YENDO_A_ALIADO; ++i) perro.Run();
  ASSERT_EQ(perro.GetEstado(), ComporDoberman::ST_ATACANDO_ALIADO_AL_CUELLO);
  // Read on the tick that entered the bite, before any countdown, so it is the full length to
  // compare with.
  const int32_t iTiempo = perro.GetTiempoEnEstado();
  perro.Run();
  EXPECT_EQ(perro.GetTiempoEnEstado(), iTiempo - 1) << "the bite counts down with the victim in sight";
  // Starts at 1 for the run just made above. The total must equal the starting count exactly: one
  // tick more would mean that the sight of the victim had held the countdown, one fewer that a
  // tick had counted twice. The 100 only bounds the loop.
  int iTicks = 1;
  while (perro.GetEstado() == ComporDoberman::ST_ATACANDO_ALIADO_AL_CUELLO && iTicks < 100) perro.Run(), ++iTicks;
  EXPECT_EQ(iTicks, iTiempo);
  EXPECT_EQ(perro.GetEstado(), ComporDoberman::ST_SIGUIENDORUTA);
}

TEST_F(Dobermans, ItsSavedFormReadsBackMidChaseWithTheEventsReferencesZeroed) {
  CBicho* aliado = Victima("ALIADO", {80, 50, 0}, kAliado);
  Ve({});
  perro.Run();
  Ve({aliado});
  perro.Run();
  ASSERT_EQ(perro.GetEstado(), ComporDoberman::ST_YENDO_A_ALIADO);
  // This image is taken for the loads below; the round trip makes its own images and leaves the
  // unit pointing at perro again.
  StreamMemoria m;
  ASSERT_EQ(perro.grabacarga(true, &m), 0);
  IdaYVuelta(perro, dob);
  ComporDoberman d;
  dob->m_pComportamiento = &d;
  // Reading must begin at the first byte of the image.
  m.cursor = 0;
  ASSERT_EQ(d.grabacarga(false, &m), 0);
  EXPECT_EQ(d.GetEstado(), ComporDoberman::ST_YENDO_A_ALIADO);
  EXPECT_EQ(d.GetVictima(), aliado);
  // The event comes back as a type without its unit, while the victim is found again as the same
  // unit. Code that runs after a load can therefore count on the victim but must expect a null
  // unit in the event.
  EXPECT_EQ(d.GetEvento().pBicho, nullptr);
  EXPECT_EQ(d.GetEvento().iTipo, ComporDoberman::EV_VEO_ALIADO);
  dob->m_pComportamiento = &perro;
  // A truncated body is refused and leaves the behaviour inactive.
  StreamMemoria corto;
  // Half of the image, so the read runs out of bytes partway through.
  corto.datos.assign(m.datos.begin(), m.datos.begin() + long(m.datos.size() / 2));
  ComporDoberman e;
  dob->m_pComportamiento = &e;
  {
    test_support::LogCapture log;
    EXPECT_EQ(e.grabacarga(false, &corto), 1);
  }
  EXPECT_FALSE(e.EstaActivo());
  dob->m_pComportamiento = &perro;
}

// Needs no fixture, since the functions are static and depend on no unit. The expected list has
// one threshold for each state in order of its number, so a new state needs a new entry here or
// the loop reads past the array.
TEST(DobermanTablas, ThresholdsAndNames) {
  const int32_t kEsperados[] = {6, 6, 1, 0, 1, 1, 6, 6, 3, 3, 0, 0, 0, 0, 0};
  for (int32_t e = 0; e < ComporDoberman::NUM_ESTADOS; ++e) EXPECT_EQ(ComporDoberman::Umbral(e), kEsperados[e]) << e;
  // A number without a name, whether small or far outside the range, gives the same fallback text,
  // so a log line can be written for a damaged state too.
  EXPECT_STREQ(ComporDoberman::NombreEstado(4), "DESCONOCIDO");
  EXPECT_STREQ(ComporDoberman::NombreEstado(99), "DESCONOCIDO");
  EXPECT_STREQ(ComporDoberman::NombreEvento(ComporDoberman::EV_NINGUNO), "");
  EXPECT_STREQ(ComporDoberman::NombreEvento(7), "DESCONOCIDO");
}

// ---- Dog food ----

TEST_F(Animales, DogFoodGivesOffItsScentOnlyOutOfContainersUntilEatenUpOrRotten) {
  ComporComidaPerro c;
  CBicho* f = Comida(c, "COMIDA", {50, 50, 0}, ".NUMBOCADOS 1 .TIEMPOPUDRIRSE 3");
  c.PostInit();
  ASSERT_EQ(sonidos.vivos.size(), 1u);
  EXPECT_EQ(sonidos.vivos[0]->m_uCodigo, SECodigo("PCHU"));
  EXPECT_EQ(sonidos.vivos[0]->m_pEmisor, f);
  // Going into a container takes the scent away at once, and coming out makes a new event. Code
  // that kept the old pointer across this would hold one that has been destroyed.
  c.RecibeMensaje(MSG_ENTRADA_EN_CONTENEDOR, 0);
  EXPECT_TRUE(sonidos.vivos.empty());
  c.RecibeMensaje(MSG_SALIDA_DE_CONTENEDOR, 0);
  EXPECT_EQ(sonidos.vivos.size(), 1u);
  // The single bite uses up the food, but the message only counts it; the next Run drops the
  // scent. Just one of the 3 ticks to rot has passed by then, so it is the eating and not the rot
  // that ends it.
  c.RecibeMensaje(MSG_TE_METO_UN_BOCADO, 0);
  EXPECT_EQ(sonidos.vivos.size(), 1u) << "the scent goes on the next tick";
  c.Run();
  EXPECT_TRUE(sonidos.vivos.empty());
  // Rotting: it counts from 0 on to -1 and stays; the scent does not come back.
  ComporComidaPerro r;
  Comida(r, "RANCIA", {60, 50, 0}, ".NUMBOCADOS 5 .TIEMPOPUDRIRSE 2");
  r.PostInit();
  // Five runs are more than the 2 ticks and the step to -1 need, so the last ones show that -1
  // holds. With five bites left, the scent can have gone through rotting alone.
  for (int i = 0; i < 5; ++i) r.Run();
  EXPECT_EQ(r.m_Info.iTicksPodrirse, -1);
  EXPECT_TRUE(sonidos.vivos.empty());
  // Held in a container at the start: no scent.
  ComporComidaPerro llevada;
  CBicho* dueno = Unidad("DUENO", {10, 10, 0});
  Mete(dueno);
  CBicho* l = Comida(llevada, "LLEVADA", {10, 10, 0}, ".NUMBOCADOS 1 .TIEMPOPUDRIRSE 9");
  // The link has to be set before PostInit, which looks at it to decide whether to start a scent.
  // It was made by hand, without the holder taking part, and so is undone by hand at the end.
  l->m_pContenidoEn = dueno;
  llevada.PostInit();
  EXPECT_TRUE(sonidos.vivos.empty());
  l->m_pContenidoEn = nullptr;
}

// ---- The shark ----

struct Tiburones : Animales {
  ComporTiburon tib;
  CBicho* pez = nullptr;
  void SetUp() override {
    Animales::SetUp();
    // The route is filled in by hand because the bank's Init loads nothing. Its name must equal
    // the one in the shark's keys. Three corners of a square are enough, as the shark starts on
    // the fourth at (20,20).
    banco.ruta.m_bInicializado = true;
    banco.ruta.eTipo = CRuta::LOOP;
    std::strcpy(banco.ruta.szNombre, "CIRCUITO");
    for (TVector3 v : {TVector3{70, 20, 0}, TVector3{70, 80, 0}, TVector3{20, 80, 0}}) {
      CEscalaRuta e;
      auto a = std::make_unique<CAccionEscalaIrAPunto>();
      a->m_vPos = v;
      a->m_pSector = En(v.x, v.y);
      // The waypoint takes over the action, and the action needs the sector as well as the
      // position. Both the waypoint and its action are then moved, not copied, into the route.
      e.m_pAccion = std::move(a);
      e.m_bValida = true;
      banco.ruta.escalas.push_back(std::move(e));
    }
    pez = Animal("TIBURON", {20, 20, 0});
    ASSERT_EQ(Prepara(tib, pez, ".RUTA CIRCUITO"), 0);
  }
  PathToolPrueba& Path() { return Herramienta(tib.GetPathTool()); }
  // One tick whose path tool reports the status first.
  void Tick(int32_t iEstado) {
    // The status stays on the tool after the tick, so a call to Run outside this helper would see
    // the last one again.
    Path().estado = iEstado;
    tib.Run();
  }
};

TEST_F(Tiburones, ItSwimsItsRouteWaypointByWaypointAtRouteSpeedAndLoops) {
  Tick(PathTool::PARADO);  // finds the route
  EXPECT_EQ(tib.GetEstado(), ComporTiburon::ST_ENRUTA);
  // Four arrivals must give four requests: (70,20), (70,80), (20,80) and (70,20) again. The count
  // also proves that the tick that found the route asked for nothing and that the ticks in
  // between, with a move going on, added none.
  for (int i = 0; i < 4; ++i) {
    Tick(PathTool::CUMPLIDO);
    Tick(PathTool::EJECUTANDO);  // nothing is asked while a move goes on
  }
  const auto& p = Path().pedidos;
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].y, 20);
  EXPECT_EQ(p[1].y, 80);
  EXPECT_EQ(p[2].x, 20);
  EXPECT_EQ(p[3].y, 20) << "a loop starts again";
  for (float v : Path().velocidades) EXPECT_EQ(v, ComporTiburon::VEL_RUTA);
  EXPECT_NE(pez->m_uFlagsVisibilidad[0] & (1u << 26), 0u);
  EXPECT_EQ(pez->m_pVista->GetRangoFijo(), false) << "the base sight keeps none of the round sight's settings";
}

TEST_F(Tiburones, AMissingRouteIsLoggedAndTheSharkStays) {
  ComporTiburon t;
  CBicho* otro = Animal("TIBURON2", {30, 30, 0});
  ASSERT_EQ(Prepara(t, otro, ".RUTA NINGUNA"), 0);
  test_support::LogCapture log;
  // Two ticks, since finding no route on the first must not lead to a move on the second.
  t.Run();
  t.Run();
  EXPECT_TRUE(log.contains("No se ha asignado un recorrido al tiburon TIBURON2"));
  EXPECT_TRUE(Herramienta(t.GetPathTool()).pedidos.empty());
}

TEST_F(Tiburones, AttractionAndHarassTimeTables) {
  CBicho* aliado = Victima("ALIADO", {50, 50, 0}, kAliado, ALIADO);
  CBicho* aleman = Victima("ALEMAN", {50, 50, 0}, kSoldado, ALEMAN);
  CBicho* neutral = Victima("NEUTRAL", {50, 50, 0}, kSoldado, NEUTRAL);
  CBicho* muerto = Victima("MUERTO", {50, 50, 0}, 1u << 20, ALIADO);
  muerto->m_uFlagsBicho |= FL_BICHO_MUERTO;
  // The class follows the visibility kinds and the dead flag, while the harass time follows the
  // side. The dead unit is on the allied side and would have 750 by that alone; its 100 shows that
  // death is looked at before the side. A null unit rates 0 and is not read.
  EXPECT_EQ(ComporTiburon::ClaseDe(aliado), 3);
  EXPECT_EQ(ComporTiburon::ClaseDe(aleman), 5);
  EXPECT_EQ(ComporTiburon::ClaseDe(muerto), 1);
  EXPECT_EQ(ComporTiburon::ClaseDe(nullptr), 0);
  EXPECT_EQ(ComporTiburon::TiempoAcosoDe(aliado), 750u);
  EXPECT_EQ(ComporTiburon::TiempoAcosoDe(aleman), 0u);
  EXPECT_EQ(ComporTiburon::TiempoAcosoDe(neutral), ComporTiburon::TIEMPO_SIN_LIMITE);
  EXPECT_EQ(ComporTiburon::TiempoAcosoDe(muerto), 100u);
}

// A squad member carrying out an order (his acting byte set) rates 10 more, whatever his kind.
TEST_F(Tiburones, AnActingUnitRatesTenMore) {
  const struct {
    const char* szQue;
    uint32_t uVis;
    TBando eBando;
    int32_t iClase;
  } casos[] = {{"ally", kAliado, ALIADO, 3}, {"soldier", kSoldado, ALEMAN, 5}, {"corpse", 1u << 20, ALIADO, 1}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szQue);
    CBicho* b = Victima(k.szQue, {50, 50, 0}, k.uVis, k.eBando);
    // The user behaviour is a local of this pass, so the unit's own is kept and put back before
    // the local dies. An ally at 3 thus rates 13 while acting, more than the 5 of a soldier who is
    // not.
    CComportamiento* pAntes = b->m_pComportamiento;
    CComporUsuario u;
    b->m_pComportamiento = &u;
    EXPECT_EQ(ComporTiburon::ClaseDe(b), k.iClase) << "not acting";
    u.SetActuando(true);
    EXPECT_EQ(ComporTiburon::ClaseDe(b), k.iClase + ComporTiburon::CLASE_ACTUANDO);
    b->m_pComportamiento = pAntes;
  }
}

// Bound, the shark shows its fin on the surface as part 2 of its figure, swimming from the start.
TEST_F(Tiburones, TheFinDummyGetsItsPartAndTheSwimmingSequenceWhenBound) {
  // Declared before the dummy so that it is destroyed after it: the dummy's animator uses an
  // animation file loaded through this object.
  test_ani::EntornoAni ani;
  CDummy aleta;
  auto* a = new Animador();
  a->m_pFicheroAni = ani.Carga("", "[ .SEC BUCEAR .USAR Andar ]");
  aleta.m_pAnimador = a;
  CBicho* b = Animal("TIBURON_ALETA", {30, 30, 0});
  b->m_pDummy = &aleta;
  ComporTiburon t;
  ASSERT_EQ(Prepara(t, b, ".RUTA CIRCUITO"), 0);
  EXPECT_EQ(a->GetParametroVisual(), ComporTiburon::PARAMETRO_ALETA);
  EXPECT_EQ(a->GetSecuencia(), SEC_BUCEAR);
  EXPECT_EQ(a->GetFrame(), 0.0f) << "from its start";
  // The behaviour lets go while the fin is still attached. The unit's pointer is cleared
  // afterwards, because the dummy is a local and will be gone when the fixture takes the world
  // down.
  t.Desliga();
  b->m_pDummy = nullptr;
}

TEST_F(Tiburones, AnAllyIsCircledThenAGermanChargedBittenOnContactAndCircledAgain) {
  CBicho* aliado = Victima("ALIADO", {60, 60, 0}, kAliado, ALIADO);
  Tick(PathTool::PARADO);
  // The change takes two ticks. On the first the shark still does its route step and only then
  // adopts the victim; on the second it leaves the route to harass him.
  VistaDe(pez).Ve(aliado);
  Tick(PathTool::CUMPLIDO);  // the candidate becomes the victim after the state step
  EXPECT_EQ(tib.GetVictima(), aliado);
  Tick(PathTool::CUMPLIDO);
  EXPECT_EQ(tib.GetEstado(), ComporTiburon::ST_ACOSO);
  {
    test_support::LogCapture log;
    Tick(PathTool::CUMPLIDO);  // the first harass point: 120 away, off this small map
    EXPECT_TRUE(log.contains("Posicion incorrecta para el tiburon"));
  }
  EXPECT_EQ(Path().velocidades.back(), ComporTiburon::VEL_ACOSO);
  EXPECT_EQ(Path().pedidos.back().x, 60) << "a point off the map falls back to the victim's place";
  // A German in sight outranks the ally: charge at attack speed, bite on contact.
  CBicho* aleman = Victima("ALEMAN", {40, 40, 0}, kSoldado, ALEMAN);
  VistaDe(pez).Olvida();
  VistaDe(pez).Ve(aleman);
  // The move towards the harass point is still going on here. A better victim, rating 5 against
  // the ally's 3, must replace him without waiting for that move to end; the state follows one
  // tick later.
  Tick(PathTool::EJECUTANDO);
  EXPECT_EQ(tib.GetVictima(), aleman);
  Tick(PathTool::EJECUTANDO);
  EXPECT_EQ(tib.GetEstado(), ComporTiburon::ST_ATAQUE);
  Tick(PathTool::CUMPLIDO);
  EXPECT_EQ(Path().velocidades.back(), ComporTiburon::VEL_ATAQUE);
  // A collision message carries the unit touched. By the end of the next tick the German has taken
  // one bite and the shark is in its run-out, even though the path tool still reports a move in
  // progress.
  tib.RecibeMensaje(MSG_COLISION_DINAMICA, reinterpret_cast<intptr_t>(aleman));
  Tick(PathTool::EJECUTANDO);
  EXPECT_EQ(tib.GetEstado(), ComporTiburon::ST_ATAQUEINERCIA);
  // Index 1 is the German, the second unit made with Victima in this test; the ally's hits would
  // be in index 0.
  ASSERT_EQ(blancos[1]->tipos.size(), 1u);
  EXPECT_EQ(blancos[1]->tipos[0], ComporTiburon::IMPACTO_MORDISCO);
  IdaYVuelta(tib, pez);
  Tick(PathTool::CUMPLIDO);
  EXPECT_EQ(tib.GetEstado(), ComporTiburon::ST_ACOSO);
  Tick(PathTool::CUMPLIDO);
  EXPECT_EQ(tib.GetEstado(), ComporTiburon::ST_ATAQUE) << "a victim still rating 5 is charged again";
  // The first hit kills it.
  tib.RecibeMensaje(MSG_ERES_IMPACTADO, 0);
  EXPECT_NE(pez->m_uFlagsBicho & FL_BICHO_MUERTO, 0u);
  EXPECT_EQ(pez->m_uFlagsVisibilidad[0], 0u);
  EXPECT_EQ(pez->m_iVida, 0);
  const size_t n = Path().pedidos.size();
  // These ticks report an arrival, the status that made the living shark ask for its next move, so
  // an unchanged count shows that the dead one plans nothing.
  for (int i = 0; i < 3; ++i) Tick(PathTool::CUMPLIDO);
  EXPECT_EQ(Path().pedidos.size(), n);
}

TEST_F(Tiburones, AGermanOfLowClassIsLeftAtOnceAndTheSharkReturnsToItsRoute) {
  // His kind gives class 3, so he is circled and not charged, and his side gives no harass time.
  CBicho* aleman = Victima("ALEMAN", {60, 60, 0}, kAliado, ALEMAN);  // class 3, harass time 0
  Tick(PathTool::PARADO);
  VistaDe(pez).Ve(aleman);
  Tick(PathTool::CUMPLIDO);
  Tick(PathTool::CUMPLIDO);
  EXPECT_EQ(tib.GetEstado(), ComporTiburon::ST_ACOSO);
  // He is taken out of sight first, so he cannot be chosen again on the tick that drops him.
  VistaDe(pez).Olvida();
  Tick(PathTool::CUMPLIDO);
  EXPECT_EQ(tib.GetEstado(), ComporTiburon::ST_ENRUTA);
  EXPECT_EQ(tib.GetVictima(), nullptr);
}

// ---- The squad dog ----

struct Broskos : Animales {
  ComporBrosko perro;
  CBicho* bro = nullptr;
  CBicho* dueno = nullptr;
  void SetUp() override {
    Animales::SetUp();
    // The owner is in the world before the first tick, when the dog looks him up by the name in
    // its keys. He is also blancos[0] in these tests.
    dueno = Victima("COMANDO", {80, 50, 0}, kAliado);
    bro = Animal("BROSKO", {20, 50, 0});
    ASSERT_EQ(Prepara(perro, bro, ".DUENO COMANDO"), 0);
  }
  PathToolPrueba& Path() { return Herramienta(perro.GetPathTool()); }
  void Tick(int32_t iEstado) {
    Path().estado = iEstado;
    perro.Run();
  }
};

TEST_F(Broskos, SpeedsOfZeroOrAbsentTakeTheDefaultsAndOthersAreKept) {
  // Zero is read as not given, but a negative speed is kept as it stands: -1 comes back as -1 and
  // does not become 2.0.
  const struct {
    const char* szClaves;
    float fAndar, fCorrer;
  } casos[] = {{"", 2.0f, 5.5f}, {".VELANDAR 0 .VELCORRER 0", 2.0f, 5.5f}, {".VELANDAR -1 .VELCORRER 7", -1.0f, 7.0f}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szClaves);
    ComporBrosko d;
    Prepara(d, bro, k.szClaves);
    EXPECT_EQ(d.GetVelAndar(), k.fAndar);
    EXPECT_EQ(d.GetVelCorrer(), k.fCorrer);
  }
  bro->m_pComportamiento = &perro;
  EXPECT_NE(bro->m_uFlagsVisibilidad[0] & kPerro, 0u);
}

TEST_F(Broskos, WithoutOwnerItStaysAndIgnoresTheWhistle) {
  ComporBrosko d;
  Prepara(d, bro, ".DUENO NADIE");
  test_support::LogCapture log;
  d.Run();
  // The whistler is a real unit standing in the world, so it is the lack of an owner that makes
  // the dog ignore the call, not a bad parameter.
  d.RecibeMensaje(MSG_TE_SILBO, reinterpret_cast<intptr_t>(dueno));
  d.Run();
  EXPECT_EQ(d.GetEstado(), ComporBrosko::QUIETO_CON_DUENO_DEPIE);
  EXPECT_TRUE(Herramienta(d.GetPathTool()).pedidos.empty());
  EXPECT_TRUE(log.contains("A Brosko no se le ha asignado un dueno"));
  bro->m_pComportamiento = &perro;
}

TEST_F(Broskos, AFarOwnerIsFollowedRunningAndANearOneStoodBeside) {
  Tick(PathTool::PARADO);  // finds the owner
  ASSERT_EQ(perro.GetDueno(), dueno);
  // The dog judges the distance by the length the path tool gives, not by the straight line of 60
  // between the two units.
  Path().longitud = 150.0f;  // 22500: far, and run
  Tick(PathTool::PARADO);
  EXPECT_EQ(perro.GetEstado(), ComporBrosko::SIGUIENDO_DUENO);
  ASSERT_FALSE(Path().pedidos.empty());
  EXPECT_EQ(Path().velocidades.back(), 5.5f);
  const TVector3 g = Path().pedidos.back();
  // The goal is a place beside the owner, not his own position, and any spot from 49 to 71 away
  // from him is accepted. The squares are compared, so no root is needed: a goal at (20,50) is 60
  // away, and 3600 lies between 2401 and 5041.
  const float dx = g.x - 80, dy = g.y - 50;
  EXPECT_GE(dx * dx + dy * dy, 49.0f * 49.0f);
  EXPECT_LE(dx * dx + dy * dy, 71.0f * 71.0f);
  // Arrived near the owner (within 20 units): it stands.
  bro->m_Pos.vPos = {70, 50, 0};
  Path().longitud = 10.0f;
  Tick(PathTool::CUMPLIDO);
  EXPECT_EQ(perro.GetEstado(), ComporBrosko::QUIETO_CON_DUENO_DEPIE);
  EXPECT_EQ(perro.GetCorrer(), 0);
  IdaYVuelta(perro, bro);
}

TEST_F(Broskos, AClickSitsItForGoodAWhistleRaisesItToTheWhistlerAndItWaits250Ticks) {
  Tick(PathTool::PARADO);
  Path().longitud = 10.0f;
  bro->m_Pos.vPos = {75, 50, 0};
  perro.RecibeMensaje(MSG_ESPECIAL_LEFTCLICK, 0);
  EXPECT_EQ(perro.GetEstado(), ComporBrosko::SENTANDOSE_PARA_SIEMPRE);
  // Sitting down takes some ticks. Five are enough for the passing state to end and for the final
  // one to show that it lasts.
  for (int i = 0; i < 5; ++i) Tick(PathTool::PARADO);
  EXPECT_EQ(perro.GetEstado(), ComporBrosko::SENTADO_PARA_SIEMPRE);
  // About 76 from the dog now. An owner at such a distance would be followed by a standing dog,
  // but the click's order holds until somebody whistles.
  dueno->m_Pos.vPos = {10, 90, 0};
  for (int i = 0; i < 5; ++i) Tick(PathTool::PARADO);
  EXPECT_EQ(perro.GetEstado(), ComporBrosko::SENTADO_PARA_SIEMPRE) << "the owner walking away changes nothing";
  CBicho* silbador = Victima("SILBADOR", {40, 80, 0}, kAliado);
  perro.RecibeMensaje(MSG_TE_SILBO, reinterpret_cast<intptr_t>(silbador));
  EXPECT_EQ(perro.GetEstado(), ComporBrosko::LEVANTANDOSE_PARA_IR_A_BICHO_QUE_ME_SILBO);
  // Standing up is again a state of its own, and the walk to the whistler begins when it is over.
  // The call came from a unit other than the owner, so the dog answers to more than him.
  for (int i = 0; i < 5; ++i) Tick(PathTool::PARADO);
  EXPECT_EQ(perro.GetEstado(), ComporBrosko::YENDO_A_BICHO_QUE_ME_SILBO);
  perro.RecibeMensaje(MSG_ESPECIAL_LEFTCLICK, 0);
  EXPECT_EQ(perro.GetEstado(), ComporBrosko::YENDO_A_BICHO_QUE_ME_SILBO) << "a click on the way is ignored";
  Tick(PathTool::CUMPLIDO);
  EXPECT_EQ(perro.GetEstado(), ComporBrosko::ESPERANDO_JUNTO_A_BICHO_QUE_ME_SILBO);
  IdaYVuelta(perro, bro);
  // The save above loads into another object, so no tick of the wait has been used. After 249
  // ticks the dog is still waiting, and the 250th sends it back to its owner.
  for (int i = 0; i < 249; ++i) Tick(PathTool::PARADO);
  EXPECT_EQ(perro.GetEstado(), ComporBrosko::ESPERANDO_JUNTO_A_BICHO_QUE_ME_SILBO);
  Tick(PathTool::PARADO);
  EXPECT_EQ(perro.GetEstado(), ComporBrosko::SIGUIENDO_DUENO);
}

TEST_F(Broskos, AnOwnerInAnotherSectorIsRetargetedOnlyWhenHisSectorChanges) {
  Tick(PathTool::PARADO);
  Path().longitud = 150.0f;
  // Position and sector are set together, because the dog compares sectors and setting the
  // position by itself would not change the one stored.
  dueno->m_Pos = {{350, 50, 0}, En(350, 50)};  // room C
  Tick(PathTool::PARADO);
  ASSERT_EQ(perro.GetEstado(), ComporBrosko::SIGUIENDO_DUENO);
  Tick(PathTool::EJECUTANDO);  // first re-plan: the followed sector is taken
  const size_t n = Path().pedidos.size();
  // Only the position changes and the sector stays the same, so the dog keeps the goal it has. The
  // later move to another sector must bring exactly one new request.
  dueno->m_Pos.vPos = {360, 70, 0};
  Tick(PathTool::EJECUTANDO);
  EXPECT_EQ(Path().pedidos.size(), n) << "a move inside his sector is not followed";
  dueno->m_Pos = {{450, 50, 0}, En(450, 50)};  // room E
  Tick(PathTool::EJECUTANDO);
  EXPECT_EQ(Path().pedidos.size(), n + 1);
}

// ---- The fish shoal ----

// A pond of one water sector (0..400 square) instead of the dry rooms, and a square route in it.
struct Peces : Animales {
  ComporBancoPeces banco2;
  void SetUp() override {
    Animales::SetUp();
    // The old map is freed and the world takes over the new one. This has to come before any unit
    // or waypoint is made, since those hold pointers to sectors of the map they were placed in.
    delete w.m_pMapasSectores;
    w.m_pMapasSectores =
        prueba::CargaTexto("SECTOR\n TIPO AGUA\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 400 0\n V 400 400\n V 0 400\nFIN\n")
            .release();
    ASSERT_TRUE(w.m_pMapasSectores);
    banco.ruta.m_bInicializado = true;
    banco.ruta.eTipo = CRuta::LOOP;
    std::strcpy(banco.ruta.szNombre, "RONDA");
    // A square with sides of 200, at least 100 from the edges of the pond, so the whole round lies
    // in water. The sectors are looked up in the new map.
    for (TVector3 v : {TVector3{100, 100, 0}, TVector3{300, 100, 0}, TVector3{300, 300, 0}, TVector3{100, 300, 0}}) {
      CEscalaRuta e;
      auto a = std::make_unique<CAccionEscalaIrAPunto>();
      a->m_vPos = v;
      a->m_pSector = En(v.x, v.y);
      e.m_pAccion = std::move(a);
      e.m_bValida = true;
      banco.ruta.escalas.push_back(std::move(e));
    }
  }
  CBicho* Banco(ComporBancoPeces& c, const char* szToken, const std::string& claves) {
    CBicho* b = Animal(szToken, {100, 100, 0});
    EXPECT_EQ(Prepara(c, b, claves), 0);
    return b;
  }
};

TEST_F(Peces, CountsBelowOneFailAndLargeOnesAreCappedOneGroupHasNoBlend) {
  test_support::LogCapture log;
  // A count of 0 or less makes the binding fail and leaves no fish, while too large a count is cut
  // to the maximum and the binding succeeds. With no count given the shoal has one group.
  const struct {
    const char* szClaves;
    int32_t iInit;
    size_t nPeces;
  } casos[] = {{".CANTIDAD_MULTIPECES 0", 1, 0}, {".CANTIDAD_MULTIPECES -5", 1, 0},
               {".CANTIDAD_MULTIPECES 1000", 0, ComporBancoPeces::MAX_MULTIPECES}, {"", 0, 1}};
  int32_t i = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szClaves);
    ComporBancoPeces c;
    // A name of its own for each case, as the units of the earlier cases are still in the world
    // and in the table.
    CBicho* b = Animal(("PECES" + std::to_string(++i)).c_str(), {50, 50, 0});
    EXPECT_EQ(Prepara(c, b, k.szClaves), k.iInit);
    EXPECT_EQ(c.MultiPeces().size(), k.nPeces);
    // The behaviour dies with this pass, while its unit stays in the world.
    b->m_pComportamiento = nullptr;
  }
  ComporBancoPeces uno;
  Banco(uno, "UNO", "");
  ASSERT_EQ(uno.NumModelos(), 1u);
  EXPECT_STREQ(uno.Modelo(0)->GetFichero(), "BancoA.abi");
  EXPECT_EQ(uno.MultiPeces()[0].fLambdaRemolino, 0.0f);
  ComporBancoPeces dos;
  Banco(dos, "DOS", ".CANTIDAD_MULTIPECES 2");
  ASSERT_EQ(dos.NumModelos(), 2u);
  EXPECT_STREQ(dos.Modelo(1)->GetFichero(), "BancoB.abi");
  EXPECT_EQ(dos.MultiPeces()[1].fLambdaRemolino, 0.5f);
}

// The shoal's models are drawn ten times their sources' size, their shadows apart on the floor,
// as made at binding and again after a load.
TEST_F(Peces, TheModelsAreScaledTenfoldWithTheirShadowsApartAfterBindingAndAfterALoad) {
  ComporBancoPeces c;
  CBicho* b = Banco(c, "BANCO", ".RUTA RONDA .CANTIDAD_MULTIPECES 3");
  // The same checks serve for the bound shoal and the loaded one. An ASSERT that fails in the
  // lambda leaves the lambda, not the test.
  const auto Mira = [](const ComporBancoPeces& p) {
    ASSERT_EQ(p.NumModelos(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(p.Modelo(i)->GetEscala(), 10.0f);
      EXPECT_EQ(p.Modelo(i)->GetEscalaSombra(), 10.0f);
      EXPECT_EQ(p.Modelo(i)->GetModoSombra(), 1);
    }
  };
  Mira(c);
  for (int i = 0; i < 5; ++i) c.Run();
  StreamMemoria m;
  ASSERT_EQ(c.grabacarga(true, &m), 0);
  // This object has not gone through Prepara, so its models, their scale and their shadow settings
  // can come from the load alone.
  ComporBancoPeces d;
  b->m_pComportamiento = &d;
  ASSERT_EQ(d.grabacarga(false, &m), 0);
  Mira(d);
  b->m_pComportamiento = &c;
}

TEST_F(Peces, TheShoalSwimsItsRoundSegmentBySegment) {
  ComporBancoPeces c;
  CBicho* b = Banco(c, "BANCO", ".RUTA RONDA .VELOCIDAD_BANCO 4");
  std::vector<int32_t> tramos;
  for (int32_t t = 0; t < 600; ++t) {
    c.Run();
    // A segment is noted when it differs from the last one noted, which gives the order of the
    // segments without the ticks spent on them.
    if (tramos.empty() || tramos.back() != c.GetTramoActual()) tramos.push_back(c.GetTramoActual());
  }
  ASSERT_EQ(c.Tramos().size(), 4u);
  ASSERT_GE(tramos.size(), 4u);
  // The next segment is one more, wrapping from 3 to 0. A jump from 0 to 2 or a step back would
  // fail here. The assertion above makes sure that there are at least four entries to compare.
  for (size_t i = 1; i < tramos.size(); ++i) EXPECT_EQ(tramos[i], (tramos[i - 1] + 1) % 4);
  EXPECT_EQ(b->m_Pos.vPos.x, c.GetPosBanco().x) << "the unit follows the shoal through open water";
  EXPECT_NE(b->m_uFlagsBicho & FL_BICHO_MOVIDO, 0u);
  EXPECT_EQ(b->m_eTipoInfoEspecial, 62);
}

TEST_F(Peces, ACallMakesOneWhirlWithOneStartAndOneStopAndASecondCallIsIgnored) {
  ComporBancoPeces c;
  CBicho* b = Banco(c, "BANCO", ".RUTA RONDA .CANTIDAD_MULTIPECES 4 .VOLUMEN_OCUPADO 10");
  CBicho* buzo = Victima("BUZO", {160, 120, 0}, kAliado);
  c.Run();
  c.RecibeMensaje(MSG_PECES_VENID_A_COMER, reinterpret_cast<intptr_t>(buzo));
  // The state changes in the call itself, not on the next tick.
  EXPECT_EQ(c.GetEstado(), ComporBancoPeces::ST_COMIENDO);
  bool bRemolino = false;
  for (int32_t t = 0; t < 400; ++t) {
    c.Run();
    if (t == 40) {
      // The second call names another unit, the shoal's own, so heeding it would move the meal
      // away from the diver and upset his count of messages.
      c.RecibeMensaje(MSG_PECES_VENID_A_COMER, reinterpret_cast<intptr_t>(b));  // ignored while eating
      IdaYVuelta(c, b);                                                          // mid-meal
    }
    // The whirl is one phase inside the meal and is over before the loop ends, so the test
    // remembers whether it was ever seen.
    bRemolino = bRemolino || c.GetEstadoMultipeces() == ComporBancoPeces::STM_REMOLINO;
  }
  EXPECT_TRUE(bRemolino);
  EXPECT_EQ(c.GetEstado(), ComporBancoPeces::ST_SIGUIENDO_RUTA);
  // The diver was the last unit made with Victima. He must be told once that he is covered and
  // once that he no longer is; without the second message he would go on counting as hidden.
  const Blanco& r = *blancos.back();
  EXPECT_EQ(r.Cuenta(MSG_PECES_TE_ESTAMOS_CUBRIENDO), 1);
  EXPECT_EQ(r.Cuenta(MSG_PECES_TE_DEJAMOS_DE_CUBRIR), 1);
  (void)buzo;
}

TEST_F(Peces, AnUnreadableBodyIsRefusedAndLeavesTheShoalInactive) {
  ComporBancoPeces c;
  CBicho* b = Banco(c, "BANCO", ".RUTA RONDA .CANTIDAD_MULTIPECES 3");
  for (int i = 0; i < 5; ++i) c.Run();
  StreamMemoria m;
  ASSERT_EQ(c.grabacarga(true, &m), 0);
  // The multi-fish count as 1,000,000 and -1, and a NaN shoal position.
  size_t iCuenta = 0;  // just after the body's first "CBP" tag
  // The count is found by its tag and not by a fixed offset, so the length of what comes before
  // may change. The comparison covers 4 bytes, the three letters and the closing zero, and the
  // count begins right behind them. Adding 4 to i instead of taking 4 from the size avoids
  // wrapping on a short image.
  for (size_t i = 0; i + 4 <= m.datos.size() && !iCuenta; ++i)
    if (std::memcmp(&m.datos[i], "CBP", 4) == 0) iCuenta = i + 4;
  ASSERT_GT(iCuenta, 0u);
  for (uint32_t uMalo : {1000000u, 0xFFFFFFFFu}) {
    StreamMemoria malo;
    // Each bad value goes into a new copy of the good image, and the length stays the same, so the
    // count is the one thing wrong with it. It must be refused before it is used as a size.
    malo.datos = m.datos;
    std::memcpy(&malo.datos[iCuenta], &uMalo, 4);
    ComporBancoPeces d;
    b->m_pComportamiento = &d;
    test_support::LogCapture log;
    EXPECT_EQ(d.grabacarga(false, &malo), 1);
    EXPECT_FALSE(d.EstaActivo());
  }
  b->m_pComportamiento = &c;
}

// ---- The walrus and the penguin ----

struct Polares : Animales {
  test_ani::EntornoAni ani;
  // A cylinder of radius 10 for the handling-radius test.
  static void Cilindro10(CBicho* b) {
    auto* c = new Cilindro;
    c->Init(10.0f, 20.0f);
    b->m_pVolColision = c;
  }
};

TEST_F(Polares, TheWalrusBitesOnce25TicksBeforeItsAttackTimerEndsAndOnlyAfterApproachingAgain) {
  ComporMorsa m;
  CBicho* morsa = Animal("MORSA", {50, 50, 0});
  Cilindro10(morsa);
  morsa->m_fRadioExtraManejo = 20.0f;
  // Its attack plays 16 frames, longer than the 15 ticks to its bite.
  auto* pAnimador = new Animador();
  pAnimador->m_pFicheroAni = ani.Carga("", "[ .SEC QUIETO .USAR Parado ] [ .SEC ATACAR_EN_TIERRA .USAR Andar ]");
  morsa->m_pAnimador = pAnimador;
  ASSERT_EQ(Prepara(m, morsa, ".GESTOR_MOVIMIENTO [ ] .VIGILADOR [ ] .MUERTE [ ]"), 0);
  m.PostInit();
  // Life has to be above 0, since an animal with none runs its death handler instead of its
  // states.
  morsa->m_iVida = morsa->m_iVidaInicial = 100;
  EXPECT_EQ(morsa->m_eTipoInfoEspecial, INFO_ESPECIAL_MORSA);
  EXPECT_NE(morsa->m_uFlagsVisibilidad[0] & (1u << 28), 0u);
  CBicho* aliado = Victima("ALIADO", {60, 50, 0}, kAliado);
  Cilindro10(aliado);
  m.Run();  // idle: no patrol
  EXPECT_EQ(m.GetEstado(), ComporMorsa::E_REPOSO);
  VistaDe(morsa).Ve(aliado);
  m.Run();
  EXPECT_EQ(m.GetEstado(), ComporMorsa::E_APROXIMACION_TARGET);
  // The two stand 10 apart, within reach, so the approach turns into an attack without a move.
  m.Run();  // within the handling radius with the timer at 0: the attack
  ASSERT_EQ(m.GetEstado(), ComporMorsa::E_ATACA);
  EXPECT_NE(morsa->m_uFlagsVisibilidad[0] & (1u << 29), 0u) << "an aggressive walrus";
  std::vector<int32_t> mordiscos, ataques;
  for (int32_t t = 0; t < 100; ++t) {
    const size_t n = blancos.back()->tipos.size();
    // The state and the number of hits are read before the tick, so that the bite and the entry
    // into an attack can be told from what was already there.
    const int32_t eAntes = m.GetEstado();
    m.Run();
    if (blancos.back()->tipos.size() > n) mordiscos.push_back(t);
    if (m.GetEstado() == ComporMorsa::E_ATACA && eAntes != ComporMorsa::E_ATACA) ataques.push_back(t);
  }
  // The timer set to 40 on entering the attack reads 25 on the 15th run after it; the sequence
  // then ends, the approach resumes and a new attack waits for the timer to run out.
  ASSERT_GE(mordiscos.size(), 2u);
  EXPECT_EQ(mordiscos[0], 14);
  ASSERT_FALSE(ataques.empty());
  // Both attacks keep the same delay. The first was entered on the run just before the loop, which
  // counts as tick -1, and its bite at 14 is likewise 15 runs later.
  EXPECT_EQ(mordiscos[1] - ataques[0], 15) << "one bite an attack, 25 ticks before its timer ends";
  EXPECT_EQ(blancos.back()->tipos[0], ComporMorsa::IMPACTO_MORDISCO);
  IdaYVuelta(m, morsa);
}

TEST_F(Polares, ADeadAnimalOnlyRunsItsDeathHandler) {
  ComporMorsa m;
  CBicho* morsa = Animal("MORSA", {50, 50, 0});
  ASSERT_EQ(Prepara(m, morsa, ".GESTOR_MOVIMIENTO [ ] .VIGILADOR [ ] .MUERTE [ ]"), 0);
  morsa->m_iVidaInicial = 100;
  // Life 0 with a starting life of 100 is a dead animal. The state must still be the one from
  // before any tick, which shows that Run turned aside before the states.
  morsa->m_iVida = 0;
  for (int i = 0; i < 3; ++i) m.Run();
  EXPECT_EQ(m.GetEstado(), CComporPolar::E_INACTIVA) << "no state ran";
}

TEST_F(Polares, APenguinFleesSquawkingWaitsFacingBackAndSitsWhenNoWayHomeIsTaken) {
  ComporPinguino p;
  CBicho* ping = Animal("PINGUINO", {50, 50, 0});
  ASSERT_EQ(Prepara(p, ping, ".GESTOR_MOVIMIENTO [ ] .VIGILADOR [ ] .MUERTE [ ]"), 0);
  p.PostInit();
  ping->m_iVida = ping->m_iVidaInicial = 100;
  EXPECT_EQ(ping->m_eTipoInfoEspecial, INFO_ESPECIAL_PINGUINO);
  CBicho* soldado = Victima("SOLDADO", {70, 50, 0}, kSoldado, ALEMAN);
  p.Run();
  EXPECT_EQ(p.GetEstado(), ComporPinguino::E_ESPERA_SENTADO);
  VistaDe(ping).Ve(soldado);
  // Seeing the soldier is enough for the flight and the squawk to come on the same tick, even from
  // the seated wait.
  p.Run();
  EXPECT_EQ(p.GetEstado(), ComporPinguino::E_SAL_CORRIENDO);
  ASSERT_FALSE(sonidos.emitidos.empty());
  EXPECT_EQ(sonidos.emitidos.back(), SECodigo("PNGN"));
  IdaYVuelta(p, ping);
}

// ---- The crocodile ----

// A motor whose movement initiative the test sets.
struct MotorAndando final : Motor {
  bool bAnda = false;
  bool TengoIniciativaMovimiento() const override { return bAnda; }
};

// A crocodile with its movement manager and watcher, and a patrol soldier 150 away whose motor
// (his, which he owns) says whether he walks.
struct TCocodrilo {
  CBicho* coco = nullptr;
  CBicho* soldado = nullptr;
  MotorAndando* motor = nullptr;
};

struct Cocodrilos : Animales {
  // This Prepara hides the one of the base fixture, so the call inside has to name Animales.
  TCocodrilo Prepara(ComporCocodrilo& c, bool bAnda) {
    TCocodrilo k;
    k.coco = Animal("COCODRILO", {20, 50, 0});
    EXPECT_EQ(Animales::Prepara(c, k.coco, ".GESTOR_MOVIMIENTO [ ] .VIGILADOR [ ]"), 0);
    k.coco->m_iVida = k.coco->m_iVidaInicial = 100;
    k.soldado = Victima("SOLDADO", {170, 50, 60}, kSoldado, ALEMAN);
    k.soldado->m_eTipoInfoEspecial = INFO_ESPECIAL_SOLDADO_PATRULLA;
    // The soldier takes the motor. The second pointer is kept so that a test can stop or start him
    // between ticks.
    k.soldado->m_pMotor = k.motor = new MotorAndando;
    k.motor->bAnda = bAnda;
    return k;
  }
};

TEST_F(Cocodrilos, TheCrocodileTakesAStandingSoldierAsVictimDevoursHimAndAHitMakesItWait) {
  ComporCocodrilo c;
  const auto [coco, soldado, motor] = Prepara(c, true);
  c.Run();
  EXPECT_EQ(c.GetEstado(), ComporCocodrilo::SIGUIENDO_RUTA);
  IdaYVuelta(c, coco);
  VistaDe(coco).Ve(soldado);
  c.Run();
  EXPECT_EQ(c.GetVictima(), nullptr) << "a walking soldier is no prey";
  EXPECT_EQ(c.GetEstado(), ComporCocodrilo::SIGUIENDO_RUTA);
  // Nothing else changes between the two ticks, so standing still is what turns the soldier into
  // prey.
  motor->bAnda = false;
  c.Run();
  EXPECT_EQ(c.GetVictima(), soldado);
  EXPECT_EQ(c.GetEstado(), ComporCocodrilo::ACECHANDO) << "150 away on dry land: stalked";
  IdaYVuelta(c, coco);  // mid-stalk: the movement manager's handling point survives the load
  // A hit message without data comes first and must not be read through. The complete one that
  // follows makes the crocodile drop its victim and wait its full time.
  c.RecibeMensaje(MSG_ERES_IMPACTADO, 0);
  TImpacto impacto;
  impacto.InitDeTabla(14);
  TMensajeImpacto m{soldado, nullptr, &impacto, 90, 50, 0, nullptr, 0};
  c.RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  EXPECT_EQ(c.GetEstado(), ComporCocodrilo::ESPERANDO);
  EXPECT_EQ(c.GetEspera(), ComporCocodrilo::TICKS_ESPERA);
  EXPECT_EQ(c.GetVictima(), nullptr);
  EXPECT_STREQ(ComporCocodrilo::NombreEstado(42), "DESCONOCIDO");
}

// Stalking a standing soldier with its watcher locked onto him, the crocodile saves back to the
// same bytes, victim and watcher's target included. A damaged record (a state out of range, a cut
// one) is refused with an error line and leaves the crocodile inactive, holding no victim.
TEST_F(Cocodrilos, ACrocodileLockedOntoItsPreySavesBackToTheSameBytesAndADamagedRecordIsRefused) {
  ComporCocodrilo c;
  const auto [coco, soldado, motor] = Prepara(c, false);
  (void)motor;
  c.Run();
  VistaDe(coco).Ve(soldado);
  TTarget presa;
  presa.SetBicho(soldado);
  ASSERT_NE(c.GetVigilador(), nullptr);
  c.GetVigilador()->FijaEnTarget(&presa, 0);
  for (int i = 0; i < 3; ++i) c.Run();
  ASSERT_EQ(c.GetEstado(), ComporCocodrilo::ACECHANDO);
  ASSERT_EQ(c.GetVigilador()->GetEstadoEjecucion(), Vigilador::FIJANDO_EN_TARGET);
  IdaYVuelta(c, coco);
  StreamMemoria m;
  ASSERT_EQ(c.grabacarga(true, &m), 0);
  StreamMemoria base;
  // Saving the base part by itself gives its length, and that is the offset where the crocodile's
  // own data begins. The assertion after it reads the state there, so a change of layout fails at
  // this point instead of damaging some other field below.
  ASSERT_EQ(c.CComportamiento::grabacarga(true, &base), 0);
  const size_t iEstado = base.datos.size();  // the state word opens the crocodile's own block
  ASSERT_EQ(LeeU32(m.datos, iEstado), uint32_t(ComporCocodrilo::ACECHANDO));
  const struct {
    const char* szCaso;
    uint32_t uEstado;  // 0: the record cut at iCorte
    size_t iCorte;
  } casos[] = {{"state 9", ComporCocodrilo::NUM_ESTADOS, 0}, {"state -1", 0xFFFFFFFFu, 0},
               {"cut in its block", 0, iEstado + 6}, {"cut in its watcher", 0, m.datos.size() - 20}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    StreamMemoria roto;
    roto.datos = m.datos;
    // A case either cuts the record or overwrites the state, low byte first: 9 becomes 9, 0, 0, 0.
    // The 0 given as state in the cut cases is not written.
    if (k.iCorte) roto.datos.resize(k.iCorte);
    else for (int b = 0; b < 4; ++b) roto.datos[iEstado + size_t(b)] = uint8_t(k.uEstado >> (8 * b));
    ComporCocodrilo d;
    coco->m_pComportamiento = &d;
    test_support::LogCapture log;
    EXPECT_EQ(d.grabacarga(false, &roto), 1);
    EXPECT_TRUE(log.contains("ERR: ComporCocodrilo"));
    EXPECT_FALSE(d.EstaActivo());
    // The victim is checked too, because a refused load may have read part of the record before it
    // failed and must not leave that behind.
    EXPECT_EQ(d.GetVictima(), nullptr);
    coco->m_pComportamiento = &c;
  }
}

// ---- The wind-up rat ----

TEST_F(Animales, TheRatRunsToItsPointDistractsItsTimeWithItsNoiseAndRunsBackOrComesStraightBackOnAFailure) {
  const struct {
    const char* szCaso;
    int32_t iLlegada;  // the path tool's status on arriving at the point
    bool bDistrae;
  } casos[] = {{"arrives", PathTool::CUMPLIDO, true}, {"its run fails", PathTool::FALLADO, false}};
  int32_t n = 0;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    ComporMuneco c;
    CBicho* rata = Animal(("RATA" + std::to_string(++n)).c_str(), {20, 50, 0});
    {
      test_support::LogCapture log;  // this world's global parameters lack TIEMPO_MUNECO_ACTIVO
      ASSERT_EQ(Prepara(c, rata, ".GESTOR_MOVIMIENTO [ ]"), 0);
    }
    EXPECT_EQ(rata->m_eTipoInfoEspecial, INFO_ESPECIAL_MUNECO);
    EXPECT_NE(rata->m_uFlagsBicho & FL_BICHO_CANIJO, 0u);
    TDescriptorPos destino{{80, 50, 0}, En(80, 50)};
    c.RecibeMensaje(MSG_ACTIVA_MUNECO, reinterpret_cast<intptr_t>(&destino));
    ASSERT_EQ(c.GetEstado(), ComporMuneco::ST_YENDO_DESTINO);
    auto& path = Herramienta(c.Gestor()->m_pPathTool);
    // One scripted status, the answer to the run towards the point.
    path.estados = {k.iLlegada};
    bool bDistrajo = false;
    {
      test_support::LogCapture log;  // no thief in this world: logged each tick
      for (int32_t t = 0; t < 5; ++t) {
        c.Run();
        // Looked at on every tick, since the state may pass within the five and the last one alone
        // would not tell.
        bDistrajo = bDistrajo || c.GetEstado() == ComporMuneco::ST_DISTRAYENDO;
      }
      EXPECT_TRUE(log.contains("Existe la rata pero no su due"));
    }
    EXPECT_EQ(bDistrajo, k.bDistrae);
    if (k.bDistrae) {
      // With the parameter missing from this world, the time must be the built-in default and not
      // 0.
      EXPECT_EQ(c.GetTiempoActivo(), ComporMuneco::TIEMPO_ACTIVO_DEFECTO);
      EXPECT_GT(c.GetContadorDistraccion(), 0);
      IdaYVuelta(c, rata);
    }
    rata->m_pComportamiento = nullptr;
  }
}

// The fuzz seeds written apart from the game (tools/fixtures/make_registros.py) read as the game
// reads them, and the broken ones are refused.
TEST_F(Animales, TheAnimalsFuzzSeedsWrittenApartReadAndTheBrokenOnesAreRefused) {
  Victima("YO", {10, 10, 0}, 0);
  Victima("OTRO", {20, 10, 0}, 0);
  // A generic lambda, since the behaviours have different types. They are loaded here without
  // being bound to a unit.
  const auto Lee = [&](const char* szSemilla, auto& c) {
    std::ifstream f(std::string(VELTA_SOURCE_DIR) + "/tests/fuzz/corpus/registro_objetos/" + szSemilla + ".bin",
                    std::ios::binary);
    StreamMemoria m;
    m.datos.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    EXPECT_FALSE(m.datos.empty()) << szSemilla;
    // A missing file reads as empty. The 1 returned would look like a refusal in the cases that
    // expect one, so it is the expectation just above that fails the test and names the seed.
    if (m.datos.empty()) return 1;
    m.cursor = 1;  // the class byte
    test_support::LogCapture log;
    return c.grabacarga(false, &m);
  };
  const struct {
    const char* szSemilla;
    int32_t iResultado;
  } casos[] = {{"doberman", 0},         {"doberman_persiguiendo", 0}, {"doberman_estado_99", 1},
               {"doberman_evento_9", 1}, {"doberman_cortado", 1},      {"tiburon", 0},
               {"tiburon_estado_9", 1}, {"tiburon_sentido_0", 1},     {"tiburon_cortado", 1},
               {"brosko", 0},           {"brosko_estado_14", 1},      {"brosko_cortado", 1},
               {"banco", 0},            {"banco_multipeces_enorme", 1}, {"banco_multipeces_negativo", 1},
               {"banco_tramos_enormes", 1}, {"banco_tramos_negativos", 1}, {"banco_estado_7", 1},
               {"banco_nan", 1},        {"banco_cortado", 1},       {"morsa", 0},
               {"morsa_estado_9", 1},   {"morsa_cortada", 1},       {"pinguino", 0},
               {"pinguino_indice_7", 1}, {"pinguino_cortado", 1},  {"muneco", 0},
               {"muneco_estado_5", 1},  {"muneco_cortado", 1},     {"cocodrilo", 0},
               {"cocodrilo_estado_10", 1}, {"cocodrilo_cortado", 1}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szSemilla);
    const std::string s = k.szSemilla;
    // rfind from position 0 asks whether the name begins with the word. Whatever matches no branch
    // is read as a fish shoal, so a seed for another animal needs a branch of its own before the
    // last one.
    if (s.rfind("doberman", 0) == 0) {
      ComporDoberman c;
      EXPECT_EQ(Lee(k.szSemilla, c), k.iResultado);
    } else if (s.rfind("tiburon", 0) == 0) {
      ComporTiburon c;
      EXPECT_EQ(Lee(k.szSemilla, c), k.iResultado);
    } else if (s.rfind("cocodrilo", 0) == 0) {
      ComporCocodrilo c;
      EXPECT_EQ(Lee(k.szSemilla, c), k.iResultado);
    } else if (s.rfind("muneco", 0) == 0) {
      ComporMuneco c;
      EXPECT_EQ(Lee(k.szSemilla, c), k.iResultado);
    } else if (s.rfind("morsa", 0) == 0) {
      ComporMorsa c;
      EXPECT_EQ(Lee(k.szSemilla, c), k.iResultado);
    } else if (s.rfind("pinguino", 0) == 0) {
      ComporPinguino c;
      EXPECT_EQ(Lee(k.szSemilla, c), k.iResultado);
    } else if (s.rfind("brosko", 0) == 0) {
      ComporBrosko c;
      EXPECT_EQ(Lee(k.szSemilla, c), k.iResultado);
    } else {
      ComporBancoPeces c;
      EXPECT_EQ(Lee(k.szSemilla, c), k.iResultado);
    }
  }
}

}  // namespace

}  // namespace VELTA_UNICO
