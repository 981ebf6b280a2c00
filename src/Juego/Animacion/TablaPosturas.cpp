/*
 * Answers posture questions from constant tables. Physical states are first reduced to posture
 * classes, and a pair of classes then selects a transition sequence, while a single class selects
 * a record of sizes and flags. The sub-mode and event functions are separate and do not use
 * classes. Nothing here changes after it is built, so results depend only on the arguments.
 */
#include "Juego/Animacion/TablaPosturas.h"

#include <array>

#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/IBicho.h"

namespace {

using TFila = std::array<int32_t, NUM_CLASES_POSTURA>;

// Rows of sequences: {to class, sequence}.
struct TCelda {
  // Both ends are posture classes, not physical states; the third field is a global sequence id.
  int32_t iDe, iA, iSecuencia;
};

// A pair that is not listed changes at once. Classes 4 and 7 share their sequences for the targets
// they have in common, and have no cell between each other, so passing from one to the other plays
// nothing.
const TCelda kCeldas[] = {
    {0, 3, SEC_DE_PIE_A_ARROD},       {0, 4, SEC_DE_PIE_A_EN_TIERRA},   {0, 5, SEC_DE_PIE_A_VA},
    {0, 6, SEC_DE_PIE_A_VL},          {0, 7, SEC_DE_PIE_A_EN_TIERRA},   {0, 8, SEC_DE_PIE_A_MA},
    {0, 9, SEC_DE_PIE_A_PA},          {0, 10, SEC_DE_PIE_A_APO_ALT},    {0, 14, SEC_DE_PIE_A_BV},
    {1, 0, SEC_NADAR_A_DE_PIE},
    {3, 0, SEC_ARROD_A_DE_PIE},       {3, 4, SEC_ARROD_A_EN_TIERRA},    {3, 7, SEC_ARROD_A_EN_TIERRA},
    {3, 8, SEC_ARROD_A_MA},           {3, 10, SEC_ARROD_A_APO_ALT},
    {4, 0, SEC_EN_TIERRA_A_DE_PIE},   {4, 3, SEC_EN_TIERRA_A_ARROD},    {4, 5, SEC_EN_TIERRA_A_VA},
    {4, 8, SEC_EN_TIERRA_A_MA},       {4, 9, SEC_EN_TIERRA_A_PA},       {4, 10, SEC_EN_TIERRA_A_APO_ALT},
    {5, 0, SEC_VA_A_DE_PIE},          {5, 3, SEC_VA_A_ARROD},           {5, 4, SEC_VA_A_EN_TIERRA},
    {5, 6, SEC_DE_PIE_A_VL},          {5, 7, SEC_VA_A_EN_TIERRA},       {5, 8, SEC_VA_A_MA},
    {5, 10, SEC_VA_A_APO_ALT},
    {6, 0, SEC_VL_VOLVER},            {6, 3, SEC_DE_PIE_A_ARROD},       {6, 4, SEC_VL_A_EN_TIERRA},
    {6, 5, SEC_DE_PIE_A_VA},          {6, 8, SEC_VL_A_MA},              {6, 10, SEC_VL_A_APO_ALT},
    {7, 0, SEC_EN_TIERRA_A_DE_PIE},   {7, 3, SEC_EN_TIERRA_A_ARROD},    {7, 5, SEC_EN_TIERRA_A_VA},
    {7, 6, SEC_DE_PIE_A_VL},          {7, 8, SEC_EN_TIERRA_A_MA},       {7, 9, SEC_EN_TIERRA_A_PA},
    {7, 10, SEC_EN_TIERRA_A_APO_ALT},
    {8, 0, SEC_MA_A_DE_PIE},          {8, 3, SEC_MA_A_ARROD},           {8, 4, SEC_MA_A_EN_TIERRA},
    {8, 5, SEC_MA_A_VA},              {8, 6, SEC_MA_A_VL},
    {9, 0, SEC_PA_A_DE_PIE},          {9, 7, SEC_PA_A_EN_TIERRA},
    {10, 0, SEC_APO_ALT_A_DE_PIE},    {10, 3, SEC_APO_ALT_A_ARROD},     {10, 4, SEC_APO_ALT_A_EN_TIERRA},
    {10, 5, SEC_APO_ALT_A_VA},        {10, 6, SEC_APO_ALT_A_VL},        {10, 7, SEC_APO_ALT_A_EN_TIERRA},
};

const std::array<TFila, NUM_CLASES_POSTURA>& Tabla() {
  // Built on the first call and kept for the rest of the program.
  static const std::array<TFila, NUM_CLASES_POSTURA> t = [] {
    std::array<TFila, NUM_CLASES_POSTURA> a;
    // The fill must come before the cells are copied: an untouched zero would be taken for a
    // sequence id instead of "none".
    for (TFila& f : a) f.fill(-1);
    for (const TCelda& c : kCeldas) a[size_t(c.iDe)][size_t(c.iA)] = c.iSecuencia;
    return a;
  }();
  return t;
}

// Indexed by class, with values in the field order of TDatosPostura. Class 4, for example, is 10
// high for both heights, sets the flat zone and size-keeping flags, and has radius 18 with its
// centre 6 behind the unit.
const TDatosPostura kDatos[NUM_CLASES_POSTURA] = {
    {50, 50, 0, 0, 0, 12, 0}, {10, 10, 1, 0, 0, 17, -5}, {50, 50, 0, 0, 0, 12, 0}, {25, 25, 0, 0, 0, 12, 0},
    {10, 10, 1, 1, 0, 18, -6}, {25, 25, 0, 0, 1, 12, 0}, {50, 50, 0, 0, 1, 12, 0}, {10, 10, 1, 1, 0, 18, -6},
    {40, 40, 0, 0, 0, 12, 0}, {25, 25, 0, 0, 0, 12, 0}, {40, 40, 0, 0, 0, 12, 0}, {50, 50, 0, 0, 0, 12, 0},
    {0, 0, 0, 0, 0, 12, 0},   {50, 50, 0, 0, 1, 12, 0}, {50, 50, 0, 0, 1, 12, 0},
};
// A lasting object, because the getters return references.
const TDatosPostura kCeros{};

const int32_t kSubmodos[6][4] = {{16, 23, 12, 13}, {17, 24, 14, 15}, {18, 25, 16, 17},
                                 {16, 23, 5, 6},   {19, 26, 18, 19}, {16, 23, 12, 13}};
const int32_t kSubmodosPie[4][5] = {{1, 22, 1, 5, 6}, {3, 23, 2, 5, 6}, {4, 24, 3, 7, 8}, {5, 25, 4, 9, 10}};

constexpr int32_t kPrioridadBase = 38;

}  // namespace

// States that share a class, such as FST_VENTANA_LATERAL and FST_PARAPETADO_LATERAL, change
// between each other without a sequence, since no cell joins a class to itself.
int32_t GetClasePostura(int32_t eEstadoFisico) {
  switch (eEstadoFisico) {
    case FST_ANDANDO: return 0;
    case FST_NADANDO: return 1;
    case FST_BUCEANDO: return 2;
    case FST_ARRODILLADO: return 3;
    case FST_TUMBADO: return 4;
    case FST_VENTANA_ABAJO: return 5;
    case FST_VENTANA_LATERAL:
    case FST_PARAPETADO_LATERAL: return 6;
    case FST_AGACHADO: return 7;
    case FST_ENCORVADO: return 8;
    case FST_PARAPETADO_ABAJO: return 9;
    case FST_PARAPETADO_ALTO: return 10;
    case FST_LLEVANDO_ALGO: return 11;
    case FST_ENHABITACULO:
    case FST_SALIENDO_HABITACULO:
    case FST_EN_EXTERIOR_HABITACULO: return 12;
    case FST_VIGILANDO_VENTANA: return 13;
    default: return SIN_CLASE_POSTURA;
  }
}

int32_t GetTransicionPostura(int32_t eActual, int32_t ePedido) {
  const int32_t iDe = GetClasePostura(eActual), iA = GetClasePostura(ePedido);
  // SIN_CLASE_POSTURA equals the number of classes, so using it as an index would read past the
  // table. From FST_ANDANDO to FST_ARRODILLADO the classes are 0 and 3, which gives
  // SEC_DE_PIE_A_ARROD.
  if (iDe == SIN_CLASE_POSTURA || iA == SIN_CLASE_POSTURA) return -1;
  return Tabla()[size_t(iDe)][size_t(iA)];
}

const TDatosPostura& GetDatosPosturaClase(int32_t iClase) {
  // SIN_CLASE_POSTURA fails this range test too, which is how GetDatosPostura returns zeros for a
  // state without class.
  return iClase >= 0 && iClase < NUM_CLASES_POSTURA ? kDatos[iClase] : kCeros;
}

const TDatosPostura& GetDatosPostura(int32_t eEstadoFisico) {
  return GetDatosPosturaClase(GetClasePostura(eEstadoFisico));
}

int32_t EstadoAnimSubmodo(int32_t iFila, int32_t iColumna) {
  // The limits repeat the dimensions of kSubmodos and must change with them. Row 1, column 2 gives
  // 14.
  return iFila >= 0 && iFila < 6 && iColumna >= 0 && iColumna < 4 ? kSubmodos[iFila][iColumna] : -1;
}

int32_t EstadoAnimSubmodoPie(int32_t iFila, int32_t iColumna) {
  return iFila >= 0 && iFila < 4 && iColumna >= 0 && iColumna < 5 ? kSubmodosPie[iFila][iColumna] : -1;
}

// A higher kind gives a lower number: kind 5 gives 33. Past kind 38 the unsigned subtraction
// wraps, so kind 39 gives 4294967295.
uint32_t PrioridadEvento(int32_t iTipo) { return uint32_t(kPrioridadBase) - uint32_t(iTipo); }

bool AceptaEvento(int32_t iTipo, uint32_t uUmbral, std::span<const uint8_t> abPermitidos) {
  // Checked before the priority, so a kind without a flag is refused however low its number.
  if (iTipo < 0 || size_t(iTipo) >= abPermitidos.size()) return false;
  // With a threshold of 30, kind 9 (29) passes by itself, while kind 8 (30) needs its flag.
  return PrioridadEvento(iTipo) < uUmbral || abPermitidos[size_t(iTipo)] != 0;
}
