// The interface items: choosing and letting go of immediate, cursor and weapon items of one unit
// and of a multiple selection, the orders each sends, the boat item's object, the group's
// crouch-or-stand majority, the saved forms and the factories over the item tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/CursoresLogicos.h"
#include "Interfaz/SubInterfaz.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/MundoPrueba.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Utils/MemoryStream.h"
#include "Utils/StreamGrabacarga.h"

namespace VELTA_UNICO {

namespace {

// Tests the interface items by choosing, releasing, saving and reloading them and checking which
// orders come out. Items of one unit send through the hook CursorLogicoSimple::s_fnDestino, which
// the fixture points at this shared vector, while group items call DaOrden on a SeleccionPrueba
// that records the verbs. The fixture builds both item tables before a test body runs, because the
// factories look their rows up there. The vector outlives each test, so SetUp empties it, and
// tests clear it again between the steps they compare.
std::vector<TOrdenUsuario> g_Enviadas;

// A multiple selection that keeps the orders given to it (each to every unit once).
class SeleccionPrueba final : public SubInterfaz {
 public:
  CLista<IBicho*>* GetListaBichos() override { return bSinLista ? nullptr : &lista; }
  // Keeps the verb alone, so tests on a group can compare the whole sequence of orders with a
  // plain list of verbs.
  void DaOrden(const TOrdenUsuario& o, int32_t) override { ordenes.push_back(o.eVerbo); }
  CLista<IBicho*> lista;
  std::vector<int32_t> ordenes;
  bool bSinLista = false;
};

// Returns a copy of the bytes because the writer that owns the buffer dies on return. The status
// check is an EXPECT since a fatal ASSERT cannot be used in a function that returns a value.
std::vector<uint8_t> Graba(CursorLogicoItem& item) {
  CStreamEscrituraMemoria w(256, 256);
  EXPECT_EQ(item.grabacarga(true, &w), 0);
  return std::vector<uint8_t>(w.DameDatos(), w.DameDatos() + w.DameTamano());
}

std::vector<uint8_t> Graba(CursorLogicoItemMulti& item) {
  CStreamEscrituraMemoria w(256, 256);
  EXPECT_EQ(item.grabacarga(true, &w), 0);
  return std::vector<uint8_t>(w.DameDatos(), w.DameDatos() + w.DameTamano());
}

// Wraps the payload as the reader expects it: four tag bytes, the size as four bytes with the
// lowest first, then the data. A payload of 116 bytes gets the size bytes 0x74, 0, 0, 0.
int32_t CargaBytes(CStreamLecturaMemoria& r, const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> fichero = {'S', 'A', 'V', 'T'};
  for (int i = 0; i < 4; ++i) fichero.push_back(static_cast<uint8_t>(bytes.size() >> (8 * i)));
  fichero.insert(fichero.end(), bytes.begin(), bytes.end());
  test_support::MemoryStream m(fichero);
  return r.CargaDeFichero(&m);
}

class Items : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Enviadas.clear();
    // The lambda captures nothing, so it can write only to a vector at namespace scope.
    CursorLogicoSimple::s_fnDestino = [](const TOrdenUsuario& o, int32_t) { g_Enviadas.push_back(o); };
    ASSERT_EQ(CreaTablaItemsSimples(), 0);
    ASSERT_EQ(CreaTablaItemsMulti(), 0);
  }
  // Unhooks the destination so that later tests do not add to this file's vector.
  void TearDown() override { CursorLogicoSimple::s_fnDestino = nullptr; }
  std::vector<int32_t> Verbos() const {
    std::vector<int32_t> v;
    for (const TOrdenUsuario& o : g_Enviadas) v.push_back(o.eVerbo);
    return v;
  }
  CBicho actor;
};

TEST_F(Items, ChoosingAndLettingGoOfOneUnitsItems) {
  // Each row gives the verbs expected on choosing, those expected on release, and whether the item
  // stays chosen in between. The pistol draws, stays chosen and holsters; the crouch item orders
  // at once and does not stay chosen, so its release is silent.
  const struct {
    const char* szNombre;
    int32_t iCursor;
    std::vector<int32_t> alElegir, alSoltar;
    bool bQuedaElegido;
  } casos[] = {
      {"IT_AGACHARSE_S", 1, {V_AGACHATE}, {}, false},
      {"IT_CUCHILLO_S", 9, {}, {}, true},
      {"IT_PINTALABIOS_S", 18, {}, {V_DEJA_DE_DISTRAER}, true},
      {"IT_PISTOLA_S", 5, {V_DESENFUNDA_PISTOLA}, {V_ENFUNDA_ARMA}, true},
      {"IT_SUMERGIR_S", 19, {V_SUMERGETE}, {}, true},
  };
  for (const auto& k : casos) {
    auto item = CreaItemSimple(k.szNombre);
    ASSERT_NE(item, nullptr) << k.szNombre;
    EXPECT_EQ(item->GetIdCursor(), k.iCursor) << k.szNombre;
    g_Enviadas.clear();
    item->Selecciona(&actor);
    EXPECT_EQ(Verbos(), k.alElegir) << k.szNombre;
    EXPECT_EQ(item->EstaSeleccionado(), k.bQuedaElegido) << k.szNombre;
    g_Enviadas.clear();
    item->Suelta(&actor);
    EXPECT_EQ(Verbos(), k.alSoltar) << k.szNombre;
    EXPECT_FALSE(item->EstaSeleccionado());
    // Without a unit nothing is ordered, but the flag still follows.
    g_Enviadas.clear();
    item->Selecciona(nullptr);
    item->Suelta(nullptr);
    EXPECT_TRUE(g_Enviadas.empty()) << k.szNombre;
    EXPECT_FALSE(item->EstaSeleccionado());
  }
}

// The boat item drops the first boat the unit holds, a taken-out entry included; with none it
// still orders, with no object.
TEST_F(Items, TheBoatItemDropsTheFirstBoatHeld) {
  mundo_prueba::EntornoMundo entorno;
  CBicho senuelo, barca;
  // The decoy goes into the container first, so the test passes only if the item picks by kind and
  // not by position.
  senuelo.m_eTipoInfoEspecial = INFO_ESPECIAL_SENUELO;
  barca.m_eTipoInfoEspecial = INFO_ESPECIAL_VEHICULO;
  auto item = CreaItemSimple("IT_ZODIAK_S");
  ASSERT_NE(item, nullptr);
  item->Selecciona(&actor);
  ASSERT_EQ(g_Enviadas.size(), 1u);
  EXPECT_EQ(g_Enviadas[0].eVerbo, V_SUELTA_BICHO_DESDE_JUEGO);
  EXPECT_EQ(g_Enviadas[0].u.apBicho[0], &actor);
  EXPECT_EQ(g_Enviadas[0].u.apBicho[1], nullptr);
  actor.m_pContenedor = new CContenedor;
  ASSERT_EQ(actor.m_pContenedor->Init(&actor), 0);
  ASSERT_EQ(actor.m_pContenedor->MeteBicho(&senuelo), 0);
  ASSERT_EQ(actor.m_pContenedor->MeteBicho(&barca), 0);
  actor.m_pContenedor->Marca(&barca, true);
  g_Enviadas.clear();
  item->Selecciona(&actor);
  ASSERT_EQ(g_Enviadas.size(), 1u);
  EXPECT_EQ(g_Enviadas[0].u.apBicho[1], &barca);
  EXPECT_FALSE(item->EstaSeleccionado());
  // Must run while the decoy and the boat still exist: they are locals, whereas actor belongs to
  // the fixture and is destroyed after them.
  actor.m_pContenedor->Libera();
}

// Crouch or stand for a group, by its majority: all standing crouch, all crouched stand, a tie
// stands.
TEST_F(Items, TheGroupsCrouchOrStandGoesByItsMajority) {
  // A mixed group joins its majority, so 3 standing and 1 crouched gives V_LEVANTATE. A uniform
  // group changes posture instead, so 4 standing gives V_AGACHATE.
  const struct {
    int32_t nDePie, nAgachados;
    TVerbo eVerbo;
  } casos[] = {{3, 1, V_LEVANTATE}, {1, 3, V_AGACHATE}, {2, 2, V_LEVANTATE}, {4, 0, V_AGACHATE}, {0, 4, V_LEVANTATE}};
  for (const auto& k : casos) {
    SeleccionPrueba sel;
    // Sized once up front, because the selection stores pointers to the elements and a later
    // reallocation would leave them dangling.
    std::vector<CBicho> bichos(size_t(k.nDePie + k.nAgachados));
    for (size_t i = 0; i < bichos.size(); ++i) {
      // The first nDePie units keep the flag clear; with 1 and 3, the units at indexes 1, 2 and 3
      // are marked as crouched.
      if (int32_t(i) >= k.nDePie) bichos[i].m_uFlagsBicho |= FL_PREFERENTEMENTE_AGACHADO;
      sel.lista.Anade(&bichos[i]);
    }
    auto item = CreaItemMulti("IT_AGACHARSE_LEVANTARSE_M", &sel);
    ASSERT_NE(item, nullptr);
    item->Selecciona();
    EXPECT_EQ(sel.ordenes, std::vector<int32_t>{k.eVerbo}) << k.nDePie << "/" << k.nAgachados;
    EXPECT_FALSE(item->EstaSeleccionado());
  }
  SeleccionPrueba sinLista;
  // With no list to count, the item falls back to crouching, unlike a tie, which stands.
  sinLista.bSinLista = true;
  auto item = CreaItemMulti("IT_AGACHARSE_LEVANTARSE_M", &sinLista);
  item->Selecciona();
  EXPECT_EQ(sinLista.ordenes, std::vector<int32_t>{V_AGACHATE});
}

TEST_F(Items, TheGroupsPistolDrawsOnceAndHolstersOnce) {
  SeleccionPrueba sel;
  CBicho a, b, c;
  for (CBicho* p : {&a, &b, &c}) sel.lista.Anade(p);
  // The lower-case name checks that the lookup ignores case.
  auto item = CreaItemMulti("it_pistola_m", &sel);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetIdCursor(), 3);
  item->Selecciona();
  EXPECT_TRUE(item->EstaSeleccionado());
  item->Suelta();
  EXPECT_FALSE(item->EstaSeleccionado());
  EXPECT_EQ(sel.ordenes, (std::vector<int32_t>{V_DESENFUNDA_PISTOLA, V_ENFUNDA_ARMA}));
  // Without an owner there is nobody to order, yet the chosen flag must still change.
  auto sinDueno = CreaItemMulti("IT_PISTOLA_M", nullptr);
  sinDueno->Selecciona();
  EXPECT_TRUE(sinDueno->EstaSeleccionado());
  sinDueno->Suelta();
  CItemCursorMulti cursor;
  ASSERT_EQ(cursor.Init(&sel, "X", 4, V_NULO, 99, 1), 0);
  sel.ordenes.clear();
  cursor.Selecciona();
  cursor.Suelta();
  EXPECT_TRUE(sel.ordenes.empty()) << "a release verb 0 sends nothing";
}

// The saved forms: 1 byte while uninitialised, else 1 + 111 (one unit) or 1 + 109 (a group)
// bytes and the class's own fields; what is read back saves the same bytes.
TEST_F(Items, SavedFormsAndTheirRoundTrips) {
  CItemInmediatoSimple vacio;
  EXPECT_EQ(Graba(vacio), std::vector<uint8_t>{0});
  const struct {
    const char* szNombre;
    size_t uTam;
  } simples[] = {{"IT_AGACHARSE_S", 1 + 111 + 4}, {"IT_CUCHILLO_S", 1 + 111 + 8}, {"IT_PISTOLA_S", 1 + 111 + 12}};
  for (const auto& k : simples) {
    auto item = CreaItemSimple(k.szNombre);
    item->Selecciona(&actor);
    const auto bytes = Graba(*item);
    ASSERT_EQ(bytes.size(), k.uTam) << k.szNombre;
    // The name starts at offset 2 of the saved form and ends in a zero byte, where the string
    // constructor stops.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[2])), k.szNombre);
    auto leido = CreaItemSimplePorId(item->GetId());
    ASSERT_NE(leido, nullptr);
    EXPECT_FALSE(leido->EstaInicializado()) << "a saved game fills it";
    CStreamLecturaMemoria r;
    ASSERT_EQ(CargaBytes(r, bytes), 0);
    ASSERT_EQ(leido->grabacarga(false, &r), 0);
    // Saving the loaded item again compares every saved field at once, including those with no
    // getter.
    EXPECT_EQ(Graba(*leido), bytes) << k.szNombre;
    EXPECT_EQ(leido->EstaSeleccionado(), item->EstaSeleccionado());
    EXPECT_EQ(leido->GetIdCursor(), item->GetIdCursor());
    CStreamLecturaMemoria corto;
    // Drops the last byte but writes a matching size in the header, so the reader accepts the data
    // and the failure comes from the item itself.
    ASSERT_EQ(CargaBytes(corto, std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)), 0);
    EXPECT_EQ(CreaItemSimplePorId(item->GetId())->grabacarga(false, &corto), 1) << k.szNombre;
  }
  SeleccionPrueba sel;
  auto multi = CreaItemMulti("IT_PISTOLA_M", &sel);
  const auto bytes = Graba(*multi);
  ASSERT_EQ(bytes.size(), 1u + 109u + 12u);
  auto leido = CreaItemMultiPorId(1);
  // The owner is set before loading, and the order recorded at the end shows that loading did not
  // replace it.
  leido->SetDueno(&sel);
  CStreamLecturaMemoria r;
  ASSERT_EQ(CargaBytes(r, bytes), 0);
  ASSERT_EQ(leido->grabacarga(false, &r), 0);
  EXPECT_EQ(Graba(*leido), bytes);
  leido->Selecciona();
  EXPECT_EQ(sel.ordenes, std::vector<int32_t>{V_DESENFUNDA_PISTOLA}) << "the loader's owner is kept";
}

TEST_F(Items, FactoriesRefuseUnknownRowsAndZeroIds) {
  EXPECT_EQ(CreaItemSimple("IT_NADA_S"), nullptr);
  EXPECT_EQ(CreaItemSimplePorId(1000), nullptr);
  // The name exists only in the table for one unit, so the group factory finds no row.
  EXPECT_EQ(CreaItemMulti("IT_AGACHARSE_S", nullptr), nullptr);
  CItemInmediatoSimple sinGrafico;
  EXPECT_EQ(sinGrafico.Init("IT_X", V_AGACHATE, 3, 0), 1);
  EXPECT_FALSE(sinGrafico.EstaInicializado());
  CItemArmaSimple sinId;
  EXPECT_EQ(sinId.Init("IT_X", V_DESENFUNDA_PISTOLA, V_ENFUNDA_ARMA, 5, 0, 1), 1);
  // The item takes the table's spelling of the name, not the caller's.
  auto agacharse = CreaItemSimple("It_Agacharse_S");
  ASSERT_NE(agacharse, nullptr);
  EXPECT_STREQ(agacharse->GetNombre(), "IT_AGACHARSE_S");
  EXPECT_EQ(agacharse->GetGrafico(), 7);
}

}  // namespace

}  // namespace VELTA_UNICO
