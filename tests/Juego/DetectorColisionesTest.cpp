// The collision detector on a generated field: the posted messages and the motors' contact lists
// against a brute-force reference, the pair table's growth, the door-sector queue, vehicles
// against lamps and fences, and a deleted unit leaving no pointer behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "Base/Texto.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/ZonaPuerta.h"
#include "Juego/Mundo/ZonasAvisoAtropello.h"
#include "ContactosGrabados.h"
#include "PruebaSectores.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// A unit that only records what it is sent, sorted by kind of message. The lists grow over several
// passes, so a test that runs more than one sees running totals.
struct Unidad : IBicho {
  ContactosGrabados contactos;
  std::vector<std::tuple<int32_t, TChoque>> recibidos;  // deferred contact messages
  std::vector<std::pair<int32_t, uint32_t>> directos;   // angular impacts (message, angle)
  std::vector<TVector3> escapes;
  // Kept for the brute-force reference: a unit without a motor still receives messages but has no
  // contact list to fill.
  bool bConMotor = false;
  float fVelocidad = 0.0f;
  int32_t RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    // iParam is a pointer whose type depends on the message. What it points to is copied, so tests
    // can read it after the pass is over.
    if (iMensaje == MSG_COLISION_DINAMICA || iMensaje == MSG_COLISION_DINAMICA_DE_MI_DUMMY)
      recibidos.emplace_back(iMensaje, *reinterpret_cast<const TChoque*>(iParam));
    else if (iMensaje == MSG_IMPACTO_ANGULAR)
      directos.emplace_back(iMensaje, reinterpret_cast<const TImpactoAngular*>(iParam)->aAngulo);
    else if (iMensaje == MSG_ESTAS_EN_ZONA_DE_ATROPELLO)
      escapes.push_back(reinterpret_cast<const TPuntoEscape*>(iParam)->vPos);
    return 0;
  }
  void DebugInfo(DebugTraceList*) override {}
};

struct ContactosVehiculo : ContactosGrabados {
  float fLineal = 0.0f, fModulo = 0.0f;
  float GetVelocidadLineal() const override { return fLineal; }
  float GetModuloVelocidad() const override { return fModulo; }
};

struct Farola : IFarola {
  TVector3 vPos{0, 0, 0};
  Cilindro cilindro;
  uint8_t bCaida = 0;
  std::vector<TImpactoFarola> impactos;
  int32_t Lee(const CMsb*) override { return 0; }
  void Libera() override {}
  uint8_t EstaCaida() const override { return bCaida; }
  int32_t GetEscenario() const override { return 0; }
  TVector3 GetPosicion() const override { return vPos; }
  const Cilindro* GetCilindro() const override { return &cilindro; }
  // Marks the lamp as fallen as well as recording the hit, so EstaCaida answers 1 from the next
  // question on.
  void Impacta(const TImpactoFarola& i) override {
    impactos.push_back(i);
    bCaida = 1;
  }
};

// Ignores m_pMotor and takes the list inside the unit, which is valid only while each unit asked
// about is a Unidad. Tests that put another object in m_pMotor must replace this hook.
CContactosMotor* Contactos(IBicho* b) { return &static_cast<Unidad*>(b)->contactos; }

// A 400 x 400 flat field of 16 squares.
std::string Campo() {
  std::string t;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) t += Cuadrado(100.0f * i, 100.0f * j, 100, 0);
  return t;
}

struct Detector : ::testing::Test {
  // Members are destroyed in reverse order, so the service table set up here outlives the world,
  // and the world outlives the global pointer's hold on it.
  test_support::ScopedValue<TServiciosMundo> servicios{g_ServiciosMundo, TServiciosMundo{}};
  CMundo w;
  test_support::ScopedGlobal<CMundo> publicado{g_pMundo, &w};
  std::vector<std::unique_ptr<CVolumenColision>> volumenes;

  // The map has to be in place before the first call to Nueva, which looks up a sector in it.
  // release() hands the loaded map over as a bare pointer, so the fixture no longer owns it.
  void SetUp() override {
    g_ServiciosMundo.fnContactosMotor = Contactos;
    w.m_pMapasSectores = CargaTexto(Campo()).release();
    ASSERT_TRUE(w.m_pMapasSectores);
    w.m_pDetectorColisiones = new CDetectorColisiones;
    ASSERT_EQ(w.m_pDetectorColisiones->Init(), 0);
  }

  // Fills in the type, position, volume and motor before the unit enters the world. The entry in
  // the collision list takes effect when Pasada applies the deferred lists, so a new unit takes
  // part from the next pass.
  Unidad* Nueva(const std::string& token, int32_t iTipo, TVector3 p, CVolumenColision* v, bool bMotor = true) {
    auto* u = new Unidad;
    CopiaCortada(u->m_szToken, sizeof u->m_szToken, token.c_str());
    u->m_eTipoColision = iTipo;
    // The sector is looked up from x and y, so p should lie on the field, 0 to 400 each way; the
    // door-sector test reads it back from here.
    u->m_Pos = {p, w.GetMapaSectores(0)->GetSector2D(p.x, p.y)};
    u->m_pVolColision = v;
    u->bConMotor = bMotor;
    if (bMotor) u->m_pMotor = reinterpret_cast<Motor*>(&u->contactos);  // only handed to the service
    EXPECT_EQ(w.MeteBicho(u), 0);
    EXPECT_EQ(w.MeteBichoEnListas(u, FL_LISTA_CHOC), 0);
    return u;
  }
  Cilindro* NuevoCilindro(float fAltura, float fRadio) {
    auto* c = new Cilindro;
    c->Init(fAltura, fRadio);
    // The fixture keeps the volume and the unit gets a bare pointer, so one volume must stay here
    // as long as its unit can still be compared.
    volumenes.emplace_back(c);
    return c;
  }
  Poligono* NuevoPoligono(float fAltura, std::vector<TVector2> puntos) {
    auto* p = new Poligono;
    CPoligono2D contorno;
    contorno.SetNumPuntos(static_cast<uint32_t>(puntos.size()));
    for (uint32_t i = 0; i < puntos.size(); ++i) contorno[i] = puntos[i];
    p->InitDePuntos(fAltura, contorno);
    volumenes.emplace_back(p);
    return p;
  }
  // One simulated step, in the order the tests depend on: pending list changes first so that new
  // units are seen, then the detector, then the delivery of the queued messages. Without the last
  // step the contact messages would not reach the units' lists.
  void Pasada() {
    w.AplicaListasDiferidas();
    w.m_pDetectorColisiones->Run();
    w.m_MensajesDiferidos.Run(nullptr, nullptr);
  }
};

using Contacto = std::tuple<std::string, int32_t, std::string>;  // receiver, message, other

// Sorting removes the order of delivery from the comparison but keeps duplicates, so a contact
// posted twice must be expected twice.
std::vector<Contacto> Recibidos(const std::vector<Unidad*>& us) {
  std::vector<Contacto> r;
  for (Unidad* u : us)
    for (auto& [m, c] : u->recibidos) r.emplace_back(u->m_szToken, m, c.m_pBicho->m_szToken);
  std::sort(r.begin(), r.end());
  return r;
}

// (owner, list 0 or 1, other)
std::vector<Contacto> ListasMotor(const std::vector<Unidad*>& us) {
  std::vector<Contacto> r;
  for (Unidad* u : us) {
    for (IBicho* b : u->contactos.choques) r.emplace_back(u->m_szToken, 0, b->m_szToken);
    for (const TChoque& c : u->contactos.choquesRef) r.emplace_back(u->m_szToken, 1, c.m_pBicho->m_szToken);
  }
  std::sort(r.begin(), r.end());
  return r;
}

// The cells a pedestrian scans, by the rule written out again: the cell under it and the nearer
// neighbour each way (32-unit cells from the field's corner, 13 x 13 of them).
bool EnBloque(const IBicho* p, const IBicho* q) {
  auto rango = [](float v) {
    // For example v = 100 lies in cell 3, whose middle is 112, so the range is 2 to 3; v = 120
    // lies in the same cell and gives 3 to 4.
    const int c = std::clamp(static_cast<int>(v) / 32, 0, 12);
    const int lo = v < c * 32 + 16 ? c - 1 : c;  // the nearer neighbour, then clamped
    // The upper end comes from lo before it is clamped, so the block shrinks at the border instead
    // of shifting: v = 10 gives lo = -1 and the range 0 to 0, not 0 to 1.
    return std::pair{std::max(lo, 0), std::min(lo + 1, 12)};
  };
  const auto [x0, x1] = rango(p->m_Pos.vPos.x);
  const auto [y0, y1] = rango(p->m_Pos.vPos.y);
  const int cx = std::clamp(static_cast<int>(q->m_Pos.vPos.x) / 32, 0, 12);
  const int cy = std::clamp(static_cast<int>(q->m_Pos.vPos.y) / 32, 0, 12);
  return cx >= x0 && cx <= x1 && cy >= y0 && cy <= y1;
}

TEST_F(Detector, MatchesABruteForceReference) {
  // The fixed seed makes the generator repeat its sequence on each run, so a failure can be
  // reproduced.
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> xy(2.0f, 398.0f), z(0.0f, 30.0f);
  std::vector<Unidad*> peatones, otros, todos;
  for (int i = 0; i < 120; ++i) {
    Unidad* u = Nueva("P" + std::to_string(i), TIPO_COLISION_PEATON, {xy(rng), xy(rng), i % 7 == 0 ? z(rng) : 0.0f},
                      NuevoCilindro(20.0f, 8.0f));
    peatones.push_back(u);
  }
  for (int i = 0; i < 12; ++i) {
    const bool bPoligono = i % 3 == 0;
    CVolumenColision* v = bPoligono ? static_cast<CVolumenColision*>(NuevoPoligono(
                                          30.0f, {{-20, -10}, {-20, 10}, {20, 10}, {20, -10}}))
                                    : NuevoCilindro(25.0f, 15.0f);
    // The index mixes the cases: odd units are vehicles and are marked as moved below, every third
    // is a polygon, and 3, 7 and 11 have no motor.
    Unidad* u = Nueva("V" + std::to_string(i), i % 2 ? TIPO_COLISION_VEHICULO : 0, {xy(rng), xy(rng), 0}, v, i % 4 != 3);
    u->m_aAngulo = static_cast<uint32_t>(rng());
    if (i % 2) u->m_uFlagsBicho |= FL_BICHO_MOVIDO;
    otros.push_back(u);
  }
  // Two close vehicles, one moved, so that non-pedestrian pairs certainly occur.
  otros.push_back(Nueva("VA", 3, {50, 50, 0}, NuevoCilindro(25.0f, 15.0f)));
  otros.back()->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  otros.push_back(Nueva("VB", 2, {70, 50, 0}, NuevoCilindro(25.0f, 15.0f)));
  todos = peatones;
  todos.insert(todos.end(), otros.begin(), otros.end());
  std::vector<bool> movido;
  // Saved before the pass, because the detector clears the flag and the reference below still
  // needs it.
  for (Unidad* u : otros) movido.push_back((u->m_uFlagsBicho & FL_BICHO_MOVIDO) != 0);

  Pasada();

  std::vector<Contacto> mensajes, listas;
  // Expected result of one contact, seen from a: a message in any case, and an entry in the given
  // list only if a has a motor.
  auto choque = [&](Unidad* a, Unidad* b, int32_t iMsg, int iLista) {
    mensajes.emplace_back(a->m_szToken, iMsg, b->m_szToken);
    if (a->bConMotor) listas.emplace_back(a->m_szToken, iLista, b->m_szToken);
  };
  for (Unidad* p : peatones)
    for (Unidad* q : peatones) {
      // The scan is not symmetric, so both orders are tried. Along one axis, p at 110 scans cells
      // 2 to 3 and misses q at 130 in cell 4, while q scans 3 to 4 and finds p. Such a pair gives
      // each unit one message; a pair found by both scans gives two.
      if (p == q || !EnBloque(p, q)) continue;
      const float dx = p->m_Pos.vPos.x - q->m_Pos.vPos.x, dy = p->m_Pos.vPos.y - q->m_Pos.vPos.y;
      const bool bAltura = p->m_Pos.vPos.z < q->m_Pos.vPos.z + 20 && q->m_Pos.vPos.z < p->m_Pos.vPos.z + 20;
      // 576 is 24 squared, and a distance of exactly 24 still counts. The heights are compared
      // strictly, so standing exactly on top of the other is no contact.
      if (!bAltura || dx * dx + dy * dy > 576.0f) continue;
      choque(p, q, MSG_COLISION_DINAMICA, 0);
      choque(q, p, MSG_COLISION_DINAMICA, 0);
    }
  auto solapan = [](Unidad* a, Unidad* b) {
    return VolumenesSolapan(*a->m_pVolColision, a->m_Pos.vPos, a->m_aAngulo, *b->m_pVolColision, b->m_Pos.vPos,
                            b->m_aAngulo);
  };
  for (size_t i = 0; i < otros.size(); ++i)
    for (size_t j = 0; j < otros.size(); ++j) {
      // Only a moved unit starts a comparison. When both have moved, the one with the lower index
      // does it and the other skips, so the pair is reported once.
      if (i == j || !movido[i] || (movido[j] && j < i) || !solapan(otros[i], otros[j])) continue;
      choque(otros[i], otros[j], MSG_COLISION_DINAMICA, 1);
      choque(otros[j], otros[i], MSG_COLISION_DINAMICA, 1);
    }
  // Pedestrians are checked against the other units whether or not those moved. The two sides use
  // different lists: the pedestrian goes into the unit's list 0, the unit into the pedestrian's
  // list 1.
  for (Unidad* u : otros)
    for (Unidad* p : peatones)
      if (solapan(u, p)) {
        choque(u, p, MSG_COLISION_DINAMICA, 0);
        choque(p, u, MSG_COLISION_DINAMICA, 1);
      }
  std::sort(mensajes.begin(), mensajes.end());
  std::sort(listas.begin(), listas.end());
  // Guards against a field with hardly any contacts, where the comparisons below would pass
  // without proving much.
  EXPECT_GT(mensajes.size(), 20u);
  EXPECT_EQ(Recibidos(todos), mensajes);
  EXPECT_EQ(ListasMotor(todos), listas);
  for (Unidad* u : otros) EXPECT_EQ(u->m_uFlagsBicho & FL_BICHO_MOVIDO, 0u) << "cleared by the pass";
  // The records carry the other unit's position.
  for (Unidad* u : todos)
    for (auto& [m, c] : u->recibidos) EXPECT_EQ(c.m_fX, c.m_pBicho->m_Pos.vPos.x);
}

TEST_F(Detector, PedestrianReachAndHeights) {
  // The cylinders have radius 40, so a test by volumes would find contact in the second case too;
  // the zero there shows that the fixed reach of 24 decides.
  struct Caso {
    TVector3 a, b;
    size_t nMensajes;  // messages each receives
  } casos[] = {
      {{100, 100, 0}, {124, 100, 0}, 2},     // exactly 24 apart: touch, seen in both scans
      {{100, 100, 0}, {124.01f, 100, 0}, 0},  // a little further: no contact, whatever the radii
      {{100, 100, 0}, {110, 100, 20}, 0},     // one stands on the other's top
      {{100, 100, 0}, {110, 100, 19.9f}, 2},
  };
  for (const Caso& c : casos) {
    Unidad* a = Nueva("A", 4, c.a, NuevoCilindro(20, 40));
    Unidad* b = Nueva("B", 4, c.b, NuevoCilindro(20, 40));
    Pasada();
    EXPECT_EQ(a->recibidos.size(), c.nMensajes) << c.b.x << " " << c.b.z;
    EXPECT_EQ(b->recibidos.size(), c.nMensajes);
    // Taking the units out, deleting them and applying the deferred lists empties the field, so
    // that the next case sees only its own pair.
    w.SacaBicho(a);
    w.SacaBicho(b);
    w.BorraBichosPendientes();
    w.AplicaListasDiferidas();
  }
}

TEST_F(Detector, UnmovedNonPedestriansAreNeverCompared) {
  // The cylinders overlap, 10 apart with radii of 15, so only the missing moved flag can explain
  // the silence of the first pass.
  Unidad* a = Nueva("A", 0, {100, 100, 0}, NuevoCilindro(20, 15));
  Unidad* b = Nueva("B", 0, {110, 100, 0}, NuevoCilindro(20, 15));
  Pasada();
  EXPECT_TRUE(a->recibidos.empty());
  b->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  Pasada();
  EXPECT_EQ(a->recibidos.size(), 1u);
  EXPECT_EQ(b->recibidos.size(), 1u);
  // The unit that stood still also gets the full contact record, although b was the one marked as
  // moved.
  ASSERT_EQ(a->contactos.choquesRef.size(), 1u);
  EXPECT_EQ(a->contactos.choquesRef[0].m_pBicho, b);
}

TEST_F(Detector, PairTableGrowsByAQuarterOnceThreeQuartersWereUsed) {
  CDetectorColisiones& d = *w.m_pDetectorColisiones;
  // 1499 records last pass: only emptied; 1500: rebuilt for 2500.
  for (uint32_t n : {1499u, 1500u}) {
    d.Init();
    for (uint32_t i = 0; i < n; ++i) d.m_aChoques.Nuevo();
    Pasada();
    EXPECT_EQ(d.m_uCapacidadChoques, n == 1499u ? 2000u : 2500u);
    EXPECT_EQ(d.m_aChoques.Num(), 0u);
  }
}

TEST_F(Detector, RecordsStayPutWhileTheTableGrows) {
  CTablaChoques t;
  t.Reserva(4);
  TChoque* p = t.Nuevo();
  p->m_fX = 7.0f;
  // Goes far beyond the reserved 4, so storage that moved its records on growth would leave p
  // pointing at the old place.
  for (int i = 0; i < 2000; ++i) t.Nuevo();
  EXPECT_EQ(p->m_fX, 7.0f);
  EXPECT_EQ(&t[0], p);
}

TEST_F(Detector, DoorClosingMovesThePedestrianOutBeforeTheSectorCloses) {
  static std::vector<std::pair<IBicho*, CSector*>> ordenes;
  static CSector* pPuerta = nullptr;
  static uint32_t uFlagsAlOrdenar = 0;
  // The statics let the capture-free lambda reach them, but they also survive a repeated run of
  // the test, so the list is emptied first.
  ordenes.clear();
  g_ServiciosMundo.fnSalteDeSectorPuerta = [](IBicho* b, CSector* s) {
    ordenes.emplace_back(b, s);
    // Takes the flags at the moment of the order; after the pass the sector is already closed and
    // the order of events could no longer be told.
    uFlagsAlOrdenar = pPuerta->m_uFlags;
  };
  Unidad* p = Nueva("P", 4, {50, 50, 0}, NuevoCilindro(20, 8));
  pPuerta = p->m_Pos.pSector;
  CSector* pSalida = w.GetMapaSectores(0)->GetSector2D(150, 50);
  // The first flag is the one to set and the second the one to clear. The change only waits in the
  // queue here, which is why the search on the next line still finds it.
  ASSERT_EQ(w.EncolaCambioSectorPuerta(pPuerta, pSalida, SECTOR_OCLUSOR, SECTOR_TRANSITABLE), 0);
  EXPECT_EQ(w.BuscaCambioSectorPuerta(pPuerta), pSalida);
  Pasada();
  ASSERT_EQ(ordenes.size(), 1u);
  EXPECT_EQ(ordenes[0], std::make_pair(static_cast<IBicho*>(p), pSalida));
  EXPECT_TRUE(uFlagsAlOrdenar & SECTOR_TRANSITABLE) << "ordered while still passable";
  EXPECT_FALSE(pPuerta->m_uFlags & SECTOR_TRANSITABLE);
  EXPECT_TRUE(pPuerta->m_uFlags & SECTOR_OCLUSOR);
  EXPECT_EQ(w.m_lCambiosSectorPuerta.Num(), 0);
}

TEST_F(Detector, DoorZonesCollectThePedestriansInside) {
  CZonaPuerta* z = w.CreaZonaPuerta(0, {200, 200, 0}, 20, 50);
  ASSERT_TRUE(z);
  // D stands 10 from the zone's centre and F 40. The vehicle is nearest of all at 5, so only its
  // type can keep it out.
  Unidad* dentro = Nueva("D", 4, {210, 200, 0}, NuevoCilindro(20, 8));
  Nueva("F", 4, {240, 200, 0}, NuevoCilindro(20, 8));
  Nueva("V", 3, {200, 205, 0}, NuevoCilindro(20, 8));  // not a pedestrian
  Pasada();
  ASSERT_EQ(z->m_lBichos.Num(), 1);
  EXPECT_EQ(z->m_lBichos.Primero()->m_Elemento, dentro);
}

TEST_F(Detector, VehiclesKnockDownLampsAndFences) {
  auto* f = new Farola;
  f->vPos = {230, 200, 0};
  f->cilindro.Init(100, 5);
  ASSERT_TRUE(w.m_lFarolas.Anade(f));
  auto* lejos = new Farola;
  lejos->vPos = {300, 300, 0};
  lejos->cilindro.Init(100, 5);
  ASSERT_TRUE(w.m_lFarolas.Anade(lejos));
  ContactosVehiculo cv;
  cv.fModulo = 3.5f;
  Unidad* v = Nueva("V", 3, {200, 200, 0}, NuevoCilindro(20, 30));
  // The vehicle needs its own speeds, so its motor pointer is redirected to cv, and the hook below
  // is changed to one that follows that pointer.
  v->m_pMotor = reinterpret_cast<Motor*>(&cv);
  g_ServiciosMundo.fnContactosMotor = [](IBicho* b) -> CContactosMotor* {
    return reinterpret_cast<CContactosMotor*>(b->m_pMotor);
  };
  // Lamp and fence are both 30 from the vehicle, within the summed radii of 30 + 5. The expected
  // angle points from the vehicle to the fence, (0, -30).
  Unidad* valla = Nueva("VALLA", 0, {200, 170, 0}, NuevoCilindro(20, 5), false);
  valla->m_eTipoInfoEspecial = INFO_ESPECIAL_VALLA;
  v->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  Pasada();
  ASSERT_EQ(f->impactos.size(), 1u);
  EXPECT_EQ(f->impactos[0].iTipo, 9);
  EXPECT_EQ(f->impactos[0].aAngulo, 0u) << "straight along +x";
  EXPECT_FLOAT_EQ(f->impactos[0].fVelocidad, 3.5f);
  EXPECT_TRUE(lejos->impactos.empty());
  ASSERT_EQ(valla->directos.size(), 1u);
  EXPECT_EQ(valla->directos[0].second, AnguloBinarioDireccion(0, -30));
  // A fallen lamp is not hit again.
  v->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  Pasada();
  EXPECT_EQ(f->impactos.size(), 1u);
  // The list is emptied before the lamps are deleted, so the world holds no pointer to them when
  // it is destroyed.
  w.m_lFarolas.Vacia();
  delete f;
  delete lejos;
  // cv is a local and ends before the fixture's world does, so the unit must not keep pointing at
  // it.
  v->m_pMotor = nullptr;
}

TEST_F(Detector, RunOverWarningFollowsTheDirectionOfTravel) {
  ZonasAvisoAtropello zonas;
  ASSERT_EQ(zonas.m_ZonaDelante.SetNumPuntos(4), 0);
  auto pon = [](CPoligono2D& p, std::vector<TVector2> v) {
    p.SetNumPuntos(4);
    for (uint32_t i = 0; i < 4; ++i) p[i] = v[i];
  };
  // Angle 0: the vehicle's x is the world's x and its y the world's -y.
  pon(zonas.m_ZonaDelante, {{20, -20}, {80, -20}, {80, 20}, {20, 20}});
  pon(zonas.m_ZonaDetras, {{-80, -20}, {-20, -20}, {-20, 20}, {-80, 20}});
  pon(zonas.m_ZonaDelanteMundo, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
  pon(zonas.m_ZonaDetrasMundo, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
  // Each pair holds the point indices of one escape edge. In the front zone {0, 1} is the side y =
  // -20, world y = 220, and {2, 3} is the side y = 20, world y = 180.
  zonas.m_aAristasEscape[0] = {0, 1};
  zonas.m_aAristasEscape[1] = {2, 3};
  zonas.m_aAristasEscape[2] = {0, 1};
  zonas.m_aAristasEscape[3] = {2, 3};
  zonas.m_bValido = 1;
  ContactosVehiculo cv;
  cv.m_uFlags |= CContactosMotor::FL_ZONA_AVISO;
  cv.m_pZonaAviso = &zonas;
  g_ServiciosMundo.fnContactosMotor = [](IBicho* b) -> CContactosMotor* {
    return reinterpret_cast<CContactosMotor*>(b->m_pMotor);
  };
  Unidad* v = Nueva("V", 3, {200, 200, 0}, NuevoCilindro(20, 10));
  v->m_pMotor = reinterpret_cast<Motor*>(&cv);
  Unidad* delante = Nueva("D", 4, {250, 195, 0}, NuevoCilindro(20, 5));
  Unidad* detras = Nueva("T", 4, {150, 200, 0}, NuevoCilindro(20, 5));
  delante->m_pMotor = reinterpret_cast<Motor*>(&delante->contactos);
  detras->m_pMotor = reinterpret_cast<Motor*>(&detras->contactos);
  // The counts are running totals, since the units' lists are not cleared between cases: reversing
  // adds one for the rear pedestrian and leaves the front one at 1.
  struct Caso {
    float fVel;
    size_t nDelante, nDetras;
  } casos[] = {{0.0f, 0, 0}, {2.0f, 1, 0}, {-2.0f, 1, 1}};
  for (const Caso& c : casos) {
    cv.fLineal = c.fVel;
    v->m_uFlagsBicho |= FL_BICHO_MOVIDO;
    Pasada();
    EXPECT_EQ(delante->escapes.size(), c.nDelante) << c.fVel;
    EXPECT_EQ(detras->escapes.size(), c.nDetras) << c.fVel;
  }
  // The front pedestrian stands 15 from the edge y = 180 and 25 from y = 220: it steps to the first.
  ASSERT_FALSE(delante->escapes.empty());
  EXPECT_NEAR(delante->escapes[0].y, 180.0f, 0.01f);
  EXPECT_NEAR(delante->escapes[0].x, 250.0f, 0.01f);
  w.m_bInvisible = 1;
  // Driving forward again would warn the front pedestrian a second time, so the total staying at 1
  // is due to the switch.
  cv.fLineal = 2.0f;
  v->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  Pasada();
  EXPECT_EQ(delante->escapes.size(), 1u) << "the developer switch silences the warning";
  // The contact object and the zones are locals of this test, so the units let go of them before
  // the world is destroyed.
  v->m_pMotor = delante->m_pMotor = detras->m_pMotor = nullptr;
}

TEST_F(Detector, ADeletedUnitLeavesNoPointerBehind) {
  Unidad* a = Nueva("A", 4, {100, 100, 0}, NuevoCilindro(20, 8));
  Unidad* b = Nueva("B", 4, {110, 100, 0}, NuevoCilindro(20, 8));
  CZonaPuerta* z = w.CreaZonaPuerta(0, {105, 100, 0}, 20, 50);
  Pasada();
  ASSERT_FALSE(a->contactos.choques.empty());
  ASSERT_EQ(z->m_lBichos.Num(), 2);
  // No pass runs after the deletion, so the lists checked below must have been cleaned by the
  // deletion itself, not rebuilt by the detector.
  w.SacaBicho(b);
  w.BorraBichosPendientes();
  EXPECT_TRUE(a->contactos.choques.empty());
  EXPECT_EQ(z->m_lBichos.Num(), 1);
  for (IBicho* p : w.m_pDetectorColisiones->m_aPeatones) EXPECT_NE(p, static_cast<IBicho*>(nullptr));
  EXPECT_EQ(std::count(w.m_pDetectorColisiones->m_aPeatones.begin(), w.m_pDetectorColisiones->m_aPeatones.end(),
                       static_cast<IBicho*>(a)),
            1);
  // Together with the single occurrence of a, a size of 1 proves that b's entry was removed and
  // not just overwritten.
  EXPECT_EQ(w.m_pDetectorColisiones->m_aPeatones.size(), 1u);
}

}  // namespace

}  // namespace VELTA_UNICO
