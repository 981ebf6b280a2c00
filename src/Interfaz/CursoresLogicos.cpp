/*
 * Owns two tables of logical cursors, the simple and the multi ones, with each slot indexed by
 * cursor id. A constant list pairs ids with small factory functions. CreaTabla walks such a list
 * in order and runs each factory, which builds a cursor and calls its Init, then stores the result
 * or empties the table at the first failure. Lookups hand out plain pointers that the table goes
 * on owning, and the register functions replace a single slot. Creation must come before any
 * lookup that expects a cursor, and pointers fetched earlier must not be used after a release.
 */
#include "Interfaz/CursoresLogicos.h"

#include <array>
#include <memory>

#include "Base/Log.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Interfaz/Cursores/CursorSensible.h"
#include "Interfaz/Cursores/CursoresArma.h"
#include "Interfaz/Cursores/CursoresCarga.h"
#include "Interfaz/Cursores/CursoresDisparo.h"
#include "Interfaz/Cursores/CursoresMovimiento.h"
#include "Interfaz/Cursores/CursoresMulti.h"
#include "Interfaz/Cursores/CursoresObjetivo.h"
#include "Interfaz/Cursores/CursoresPared.h"
#include "Interfaz/Cursores/CursoresPosicion.h"

namespace {

// The slots own their cursors. bCreada turns true only when a whole creation run has succeeded,
// and the release function tests it before touching the slots.
struct TTablaSimples {
  std::array<std::unique_ptr<CursorLogicoSimple>, NUM_CURSORES_SIMPLES> cursores;
  bool bCreada = false;
};

// The table is a function-local static, so it is constructed at the first call and does not depend
// on the order in which other globals are initialised.
TTablaSimples& Simples() {
  static TTablaSimples t;
  return t;
}

// The result of Init travels out through iResultado while the cursor itself is returned, even when
// Init failed; CreaTabla decides whether to keep it. The object is held and later deleted through
// the base pointer, so CursorLogicoSimple needs a virtual destructor.
template <class T>
std::unique_ptr<CursorLogicoSimple> CreaBase(int32_t& iResultado) {
  auto p = std::make_unique<T>();
  iResultado = p->Init();
  return p;
}

// A cursor whose Init takes the creation table's parameters.
template <class T, auto... kParametros>
std::unique_ptr<CursorLogicoSimple> CreaCon(int32_t& iResultado) {
  // The parameters are template arguments, so each row gets its own function with the one
  // signature that TFilaCreacion can point to. Rows 48 to 51, for example, share a class and
  // differ only in the 1, 2, 3 or 4 passed to Init.
  auto p = std::make_unique<T>();
  iResultado = p->Init(kParametros...);
  return p;
}

// The lock pick and the key: one class, its mode given to the constructor.
template <int32_t iModo>
std::unique_ptr<CursorLogicoSimple> CreaGanzua(int32_t& iResultado) {
  // The mode has to be known at construction because this Init takes no arguments; row 52 passes 0
  // and row 53 passes 1.
  auto p = std::make_unique<CCursorGanzuaSimple>(iModo);
  iResultado = p->Init();
  return p;
}

// The id is the slot where the cursor ends up, while the row's place in the list sets when it is
// created. The two are independent: id 14 is created before id 11. An id must be below
// NUM_CURSORES_SIMPLES, since CreaTabla indexes with it unchecked.
struct TFilaCreacion {
  int32_t iId;
  std::unique_ptr<CursorLogicoSimple> (*fnCrea)(int32_t& iResultado);
};

// In the fixed creation order; ids 0, 22, 31, 32 and 33 have no cursor.
const TFilaCreacion kCreacion[] = {
    {1, CreaBase<CCursorAndarSimple>},
    {2, CreaCon<CCursorSensibleSimple, 1, 1, V_VETE_A_PUNTO, V_DEJA_DE_IR, FL_CUR_MANEJABLE, uint8_t{0}>},
    {5, CreaCon<CCursorPistolaSimple, 155, 154, FL_CUR_DISPARABLE, V_DISPARA_PISTOLA_A_POSICION, 1>},
    {9, CreaCon<CCursorCuchilloSimple, 5, 6, FL_CUR_ACUCHILLABLE, V_VETE_A_PUNTO, V_ACUCHILLA, V_DEJA_DE_IR, uint8_t{0}>},
    {10, CreaBase<CCursorEspecialSimple>},
    {14, CreaCon<CCursorCargarSimple, 12, 13, V_VETE_A_PUNTO, V_COGE_BICHO>},
    {11, CreaCon<CCursorConducirSimple, 10, V_CONDUCE_A_PUNTO, V_DEJA_DE_CONDUCIR, 0u, uint8_t{0}>},
    {12, CreaBase<CCursorSubirBajarSimple>},
    {13, CreaBase<CCursorArtilleroSimple>},
    {48, CreaCon<CCursorExplosivoSimple, 1>},
    {49, CreaCon<CCursorExplosivoSimple, 2>},
    {50, CreaCon<CCursorExplosivoSimple, 3>},
    {51, CreaCon<CCursorExplosivoSimple, 4>},
    {15, CreaBase<CCursorNadarSimple>},
    {16, CreaBase<CCursorRifleSimple>},
    {17, CreaCon<CCursorDistraerSimple, 28, 29, V_VETE_A_PUNTO_DISTRAYENDO, V_DISTRAE_A_BICHO, V_DEJA_DE_DISTRAER, uint8_t{1}>},
    {18, CreaCon<CCursorDistraerSimple, 31, 30, V_VETE_A_PUNTO_DISTRAYENDO, V_DISTRAE_A_BICHO, V_DEJA_DE_IR, uint8_t{0}>},
    {20, CreaBase<CCursorArmaEstaticaSimple>},
    {21, CreaBase<CCursorExaminarSimple>},
    {23, CreaCon<CCursorEmborracharSimple, 41, 42, V_VETE_A_PUNTO, V_EMBORRACHA_BICHO, V_DEJA_DE_IR>},
    {24, CreaCon<CCursorRepararSimple, 43, 44, V_VETE_A_PUNTO, V_REPARA_VEHICULO, V_DEJA_DE_IR>},
    {25, CreaBase<CCursorGranadaSimple>},
    {27, CreaBase<CCursorAsomarseSimple>},
    {28, CreaCon<CCursorApuntarTransferSimple, 53, 54, V_VETE_A_PUNTO, V_APUNTA_POR_TRANSFER,
                 V_DEJA_DE_APUNTAR_POR_TRANSFER>},
    {29, CreaBase<CCursorApuntarVentanaSimple>},
    {34, CreaBase<CCursorIrSimple>},
    {35, CreaBase<CCursorUsarSimple>},
    {36, CreaBase<CCursorDispararPistolaSimple>},
    {30, CreaBase<CCursorCableSimple>},
    {19, CreaBase<CCursorBucearSimple>},
    {37, CreaBase<CCursorVigilarZonaSimple>},
    {38, CreaBase<CCursorGirarVigilarSimple>},
    {39, CreaCon<CCursorApostarVentanaSimple, 65, 64, V_VIGILA_EN_VENTANA, V_DEJA_DE_VIGILAR_EN_VENTANA>},
    {40, CreaBase<CCursorBotiquinSimple>},
    {41, CreaBase<CCursorTenazasSimple>},
    {42, CreaBase<CCursorSopleteSimple>},
    {43, CreaBase<CCursorSiguemeSimple>},
    {44, CreaBase<CCursorQuedateSimple>},
    {45, CreaBase<CCursorLanzallamasSimple>},
    {46, CreaBase<CCursorBazookaSimple>},
    {47, CreaBase<CCursorPrismaticosSimple>},
    {26, CreaBase<CCursorDetectorSimple>},
    {52, CreaGanzua<0>},
    {53, CreaGanzua<1>},
    {54, CreaBase<CCursorRomperCuelloSimple>},
    {55, CreaBase<CCursorJeringuillaSimple>},
    {56, CreaBase<CCursorEnterrarseSimple>},
    {57, CreaBase<CCursorGolpearSimple>},
    {58, CreaBase<CCursorMolotovSimple>},
    {59, CreaBase<CCursorColgarseSimple>},
    {61, CreaBase<CCursorCrampearSimple>},
    {60, CreaBase<CCursorMoverFachadaSimple>},
    {62, CreaBase<CCursorPegarseABichoSimple>},
    {63, CreaBase<CCursorComidaPerroSimple>},
    {64, CreaBase<CCursorComidaPecesSimple>},
    {65, CreaBase<CCursorArponSimple>},
    {66, CreaBase<CCursorTabacoSimple>},
    {67, CreaBase<CCursorPegadoParedSimple>},
    {6, CreaBase<CCursorMetralletaSimple>},
    {68, CreaBase<CCursorEscalaEnrollableSimple>},
    {69, CreaBase<CCursorAmordazarSimple>},
    {7, CreaBase<CCursorRifleCortoSimple>},
    {8, CreaBase<CCursorTirachinasSimple>},
    {70, CreaBase<CCursorPorraSimple>},
    {71, CreaBase<CCursorCepoSimple>},
    {72, CreaBase<CCursorPalaSimple>},
    {73, CreaBase<CCursorCableTrampaSimple>},
    {3, CreaBase<CCursorCogerBuceandoSimple>},
    {4, CreaBase<CCursorRecogerEscalaSimple>},
    {74, CreaBase<CCursorMirarEspiaSimple>},
    {75, CreaBase<CCursorVeAPuntoEspiaSimple>},
    {76, CreaBase<CCursorInterrogarSimple>},
    {77, CreaBase<CCursorMunecoSimple>},
    {78, CreaBase<CCursorSenueloSimple>},
};

// Same layout and member names as the simple table, which is what lets the CreaTabla template work
// on both.
struct TTablaMulti {
  std::array<std::unique_ptr<CursorLogicoMulti>, NUM_CURSORES_MULTI> cursores;
  bool bCreada = false;
};

TTablaMulti& Multi() {
  static TTablaMulti t;
  return t;
}

template <class T>
std::unique_ptr<CursorLogicoMulti> CreaBaseMulti(int32_t& iResultado) {
  auto p = std::make_unique<T>();
  iResultado = p->Init();
  return p;
}

// The first three arguments match those of simple row 11; the fourth is 1 here and 0 there.
std::unique_ptr<CursorLogicoMulti> CreaConducirMulti(int32_t& iResultado) {
  auto p = std::make_unique<CCursorConducirMulti>();
  iResultado = p->Init(10, V_CONDUCE_A_PUNTO, V_DEJA_DE_CONDUCIR, 1, 0);
  return p;
}

// This Init takes the cursor flag before the two verbs, whereas the simple version in row 2 takes
// the verbs first, so the argument lists cannot be copied from one to the other.
std::unique_ptr<CursorLogicoMulti> CreaSensibleMulti(int32_t& iResultado) {
  auto p = std::make_unique<CCursorSensibleMulti>();
  iResultado = p->Init(1, 1, FL_CUR_MANEJABLE, V_VETE_A_PUNTO, V_DEJA_DE_IR, 1);
  return p;
}

struct TFilaCreacionMulti {
  int32_t iId;
  std::unique_ptr<CursorLogicoMulti> (*fnCrea)(int32_t& iResultado);
};

// In id order; id 0 stays empty.
const TFilaCreacionMulti kCreacionMulti[] = {
    {1, CreaBaseMulti<CCursorMoverMulti>},
    {2, CreaSensibleMulti},
    {3, CreaBaseMulti<CCursorPistolaMulti>},
    {4, CreaConducirMulti},
    {5, CreaBaseMulti<CCursorSubirBajarMulti>},
    {6, CreaBaseMulti<CCursorVehiculoMulti>},
    {7, CreaBaseMulti<CCursorArtilleroMulti>},
    {8, CreaBaseMulti<CCursorAliadosMulti>},
};

// Creates the rows of a table in order; after a failure the rest are not kept and every slot is
// cleared. 0, or the failing Init's result.
template <class TTabla, class TFila, size_t N>
int32_t CreaTabla(TTabla& t, const TFila (&filas)[N]) {
  // Old cursors are destroyed before any new one is built, so a repeated call starts from empty
  // slots and leaves earlier lookup results dangling.
  for (auto& p : t.cursores) p.reset();
  for (const TFila& f : filas) {
    int32_t iResultado = 0;
    auto p = f.fnCrea(iResultado);
    // The cursor whose Init failed is still held by the local p and is destroyed on return,
    // together with the ones already stored. Rows after it are not run, so their constructors and
    // Init calls never happen.
    if (iResultado != 0) {
      for (auto& q : t.cursores) q.reset();
      return iResultado;
    }
    t.cursores[static_cast<size_t>(f.iId)] = std::move(p);
  }
  // Reached only when each row succeeded. After a failed first creation the flag stays false and
  // the release function returns at once, the slots being empty already.
  t.bCreada = true;
  return 0;
}

}  // namespace

int32_t CreaCursoresLogicosSimples() { return CreaTabla(Simples(), kCreacion); }

void LiberaCursoresLogicosSimples() {
  TTablaSimples& t = Simples();
  if (!t.bCreada) return;
  for (auto& p : t.cursores) p.reset();
}

// An id outside the range is logged and gives null. An id inside the range whose slot is empty,
// such as 22, gives null without a log line, so callers must test the result in both cases.
CursorLogicoSimple* BuscaCursorLogicoSimple(int32_t iId) {
  if (iId < 0 || iId >= NUM_CURSORES_SIMPLES) {
    GLOG("ERR: Se a intentado buscar un cursor l\xF3gico simple con un Id no v\xE1lido\n");
    return nullptr;
  }
  return Simples().cursores[static_cast<size_t>(iId)].get();
}

// On success the table takes ownership of pCursor and destroys the cursor that was in the slot.
// When the id is out of range it returns 1 and ownership stays with the caller. A null pointer
// returns 0 and leaves the slot as it was, whatever the id.
int32_t RegistraCursorLogicoSimple(int32_t iId, CursorLogicoSimple* pCursor) {
  if (!pCursor) return 0;
  if (iId < 0 || iId >= NUM_CURSORES_SIMPLES) return 1;
  Simples().cursores[static_cast<size_t>(iId)].reset(pCursor);
  return 0;
}

int32_t CreaCursoresLogicosMulti() { return CreaTabla(Multi(), kCreacionMulti); }

void LiberaCursoresLogicosMulti() {
  TTablaMulti& t = Multi();
  if (!t.bCreada) return;
  for (auto& p : t.cursores) p.reset();
}

// Follows the same rules as the simple lookup, against the multi table's own id range; slot 0 has
// no creation row and gives null unless a cursor was registered there.
CursorLogicoMulti* BuscaCursorLogicoMulti(int32_t iId) {
  if (iId < 0 || iId >= NUM_CURSORES_MULTI) {
    GLOG("ERR: Se a intentado buscar un cursor l\xF3gico multi con un Id no v\xE1lido\n");
    return nullptr;
  }
  return Multi().cursores[static_cast<size_t>(iId)].get();
}

// Ownership passes as in the simple version: taken on success, left with the caller when 1 is
// returned.
int32_t RegistraCursorLogicoMulti(int32_t iId, CursorLogicoMulti* pCursor) {
  if (!pCursor) return 0;
  if (iId < 0 || iId >= NUM_CURSORES_MULTI) return 1;
  Multi().cursores[static_cast<size_t>(iId)].reset(pCursor);
  return 0;
}

