/*
 * Answers two lookups by number: the row of a sub-state and the cursor bits of a reaction. The
 * rows are written as runs of equal entries, unrolled at compile time into a flat array indexed by
 * sub-state, and an assertion ties their total to the number of sub-states. Everything is
 * constant, so the functions need no setup or order of calls, and the row pointers handed out stay
 * valid for the whole run of the program.
 */
#include "Juego/Comportamientos/SubEstadosIndep.h"

#include <array>

#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Percepcion/EventoPercepcion.h"

namespace {

// An empty list still has its terminator, so code walking a row's list needs no null test for it.
constexpr int32_t kNinguno[] = {0};
// Like each list here it must end with 0; without it a reader would run past the array. For the
// same reason an event whose id is 0 could not be listed.
constexpr int32_t kDisMirando[] = {EV_VEB_CHIVATAZO, EV_VEB_CADAVER_RECIENTE_VISTO, EV_VEB_CADAVER_ANTIGUO_VISTO, 0};
constexpr int32_t kAntiguo[] = {EV_VEB_CADAVER_ANTIGUO, 0};
// Used by sub-state 33 alone, which ignores the recent corpse as well as the old one.
constexpr int32_t kAntiguoYReciente[] = {EV_VEB_CADAVER_ANTIGUO, EV_VEB_CADAVER_RECIENTE, 0};
constexpr int32_t kGotoPos[] = {EV_GOTO_POS, 0};
constexpr int32_t kGranadaVentana[] = {EV_GRANADA_A_VENTANA, 0};
constexpr int32_t kGranadaGrupo[] = {EV_GRANADA_A_GRUPO, 0};
// Shared by sub-states 46 to 49, which attend to one event and ignore these four.
constexpr int32_t kHab[] = {EV_VEB_ALEMAN_APUN, EV_VED_ALIADO, EV_VED_ALEMAN_DISP, EV_VED_ALEMAN_HERIDO, 0};
constexpr int32_t kChivatazo[] = {EV_VEB_CHIVATAZO, 0};
constexpr int32_t kNino[] = {EV_VEB_NINO, 0};
constexpr int32_t kMisionero[] = {EV_VEB_MISIONERO, 0};
constexpr int32_t kExplosion[] = {EV_OIR_EXPLOSION, 0};
constexpr int32_t kAliado[] = {EV_VEB_ALIADO, 0};

// Rows in sub-state order; a run of rows alike is written once with its count.
struct TTramo {
  // How many consecutive sub-states take the row; the index itself is not stored but follows from
  // the counts before it.
  int32_t n;
  TFilaSubEstadoIndep fila;
};
// Position is meaning here: fifteen rows come before the first run of 5, so that run covers 15 to
// 19. Adding a row or changing a count shifts each later sub-state, and the numbers fixed in the
// header, such as SSTI_GAV_YENDO = 37, would then read another row. To change one sub-state inside
// a run, split the run and keep the sum of its counts.
constexpr TTramo kTramos[] = {
    {1, {1, EV_NULO, kNinguno}},                                   // 0
    {1, {2, EV_VEB_HAB_ALIADO, kNinguno}},                         // 1
    {1, {1, EV_VEB_CADAVER_RECIENTE, kNinguno}},                   // 2
    {1, {2, EV_VEB_PISADA, kDisMirando}},                          // 3
    {1, {1, EV_VEB_CADAVER_RECIENTE, kNinguno}},                   // 4
    {1, {2, EV_VEB_HAB_ALIADO, kNinguno}},                         // 5
    {1, {1, EV_VEB_CADAVER_RECIENTE, kNinguno}},                   // 6
    {1, {2, EV_VEB_CADAVER_RECIENTE, kNinguno}},                   // 7
    {2, {1, EV_VEB_CADAVER_RECIENTE, kNinguno}},                   // 8-9
    {4, {2, EV_VEB_CADAVER_ANTIGUO, kNinguno}},                    // 10-13
    {1, {1, EV_VEB_CADAVER_ANTIGUO, kNinguno}},                    // 14
    {5, {2, EV_VEB_HAB_ALIADO, kNinguno}},                         // 15-19
    {2, {2, EV_NULO, kNinguno}},                                   // 20-21
    {1, {1, EV_VED_ALEMAN_HERIDO, kAntiguo}},                      // 22
    {1, {2, EV_VED_ALEMAN_HERIDO, kAntiguo}},                      // 23
    {1, {1, EV_NULO, kAntiguo}},                                   // 24
    {2, {2, EV_NULO, kAntiguo}},                                   // 25-26
    {2, {1, EV_VEB_CADAVER_ANTIGUO, kAntiguo}},                    // 27-28
    {1, {2, EV_VEB_CADAVER_ANTIGUO, kAntiguo}},                    // 29
    {1, {3, EV_VEB_CADAVER_ANTIGUO, kAntiguo}},                    // 30
    {1, {2, EV_VEB_CADAVER_ANTIGUO, kAntiguo}},                    // 31
    {1, {3, EV_VEB_CADAVER_ANTIGUO, kAntiguo}},                    // 32
    {1, {3, EV_VEB_CADAVER_ANTIGUO, kAntiguoYReciente}},           // 33
    {1, {1, EV_VEB_CADAVER_ANTIGUO, kAntiguo}},                    // 34
    {1, {2, EV_VEB_CADAVER_ANTIGUO, kGotoPos}},                    // 35
    {1, {1, EV_VEB_CADAVER_ANTIGUO, kGotoPos}},                    // 36
    {1, {2, EV_OIR_MOVIMIENTO_PERSONA, kGranadaVentana}},          // 37
    {1, {1, EV_OIR_MOVIMIENTO_PERSONA, kGranadaVentana}},          // 38
    {1, {3, EV_OIR_MOVIMIENTO_PERSONA, kGranadaVentana}},          // 39
    {2, {1, EV_OIR_MOVIMIENTO_PERSONA, kGranadaVentana}},          // 40-41
    {2, {2, EV_OIR_MOVIMIENTO_PERSONA, kGranadaGrupo}},            // 42-43
    {1, {3, EV_OIR_MOVIMIENTO_PERSONA, kGranadaGrupo}},            // 44
    {1, {1, EV_OIR_MOVIMIENTO_PERSONA, kGranadaGrupo}},            // 45
    {2, {2, EV_VEB_HAB_ALIADO_VACIO, kHab}},                       // 46-47
    {1, {1, EV_VEB_HAB_ALIADO_VACIO, kHab}},                       // 48
    {1, {2, EV_VEB_HAB_ALIADO_VACIO, kHab}},                       // 49
    {1, {1, EV_NULO, kNinguno}},                                   // 50
    {2, {2, EV_NULO, kNinguno}},                                   // 51-52
    {1, {1, EV_VEB_PISADA, kNinguno}},                             // 53
    {3, {2, EV_VEB_PISADA, kNinguno}},                             // 54-56
    {1, {2, EV_OIR_GOLPE, kNinguno}},                              // 57
    {2, {1, EV_OIR_GOLPE, kNinguno}},                              // 58-59
    {3, {2, EV_OIR_GOLPE, kNinguno}},                              // 60-62
    {1, {2, EV_OIR_SENUELO, kNinguno}},                            // 63
    {1, {1, EV_OIR_SENUELO, kNinguno}},                            // 64
    {3, {2, EV_OIR_SENUELO, kNinguno}},                            // 65-67
    {2, {2, EV_VEB_CHIVATAZO, kChivatazo}},                        // 68-69
    {1, {1, EV_VEB_CHIVATAZO, kNino}},                             // 70
    {1, {2, EV_VEB_CHIVATAZO, kNino}},                             // 71
    {1, {1, EV_VEB_MISIONERO, kMisionero}},                        // 72
    {1, {2, EV_VEB_MISIONERO, kMisionero}},                        // 73
    {1, {1, EV_OIR_EXPLOSION, kExplosion}},                        // 74
    {2, {2, EV_OIR_EXPLOSION, kExplosion}},                        // 75-76
    {1, {1, EV_OIR_EXPLOSION, kNinguno}},                          // 77
    {2, {2, EV_OIR_EXPLOSION, kNinguno}},                          // 78-79
    {3, {2, EV_NULO, kNinguno}},                                   // 80-82
    {5, {2, EV_VEB_PERRO, kNinguno}},                              // 83-87
    {1, {2, EV_NULO, kNinguno}},                                   // 88
    {2, {2, EV_VEB_ALIADO, kAliado}},                              // 89-90
    {2, {1, EV_VEB_CADAVER_ANTIGUO, kNinguno}},                    // 91-92
    {4, {3, EV_VEB_CADAVER_ANTIGUO, kNinguno}},                    // 93-96
    {3, {1, EV_VEB_CADAVER_ANTIGUO, kNinguno}},                    // 97-99
    {1, {3, EV_VEB_CADAVER_ANTIGUO, kNinguno}},                    // 100
    {1, {1, EV_NULO, kNinguno}},                                   // 101
    {2, {3, EV_NULO, kNinguno}},                                   // 102-103
    {1, {1, EV_NULO, kNinguno}},                                   // 104
    {1, {3, EV_NULO, kNinguno}},                                   // 105
    {1, {3, EV_VED_ALIADO_ESPERA, kNinguno}},                      // 106
    {1, {3, EV_NULO, kNinguno}},                                   // 107
};

// Copies each run's row n times into consecutive slots. The ninth run, with a count of 2, finds i
// at 8 and fills slots 8 and 9.
constexpr std::array<TFilaSubEstadoIndep, NUM_SUBESTADOS_INDEP> Desenrolla() {
  // The array must start initialised to be usable in a constant expression; a slot no run reached
  // would keep a null pIgnorados.
  std::array<TFilaSubEstadoIndep, NUM_SUBESTADOS_INDEP> filas{};
  size_t i = 0;
  for (const TTramo& t : kTramos)
    for (int32_t k = 0; k < t.n; ++k) filas[i++] = t.fila;
  return filas;
}
// Being constexpr, the table is unrolled by the compiler, so a run that wrote past the last slot
// would stop the build instead of corrupting memory.
constexpr std::array<TFilaSubEstadoIndep, NUM_SUBESTADOS_INDEP> kFilas = Desenrolla();

// Sums the counts apart from the unrolling, because a table that is too short would unroll without
// complaint and leave its last rows empty.
constexpr int32_t Total() {
  int32_t n = 0;
  for (const TTramo& t : kTramos) n += t.n;
  return n;
}
static_assert(Total() == NUM_SUBESTADOS_INDEP, "one row per sub-state");

}  // namespace

// The range is tested while e is still signed, so -1 gives null and is not turned into a huge
// index. 107 is the last valid value; callers must be ready for null.
const TFilaSubEstadoIndep* FilaSubEstadoIndep(int32_t e) {
  return e >= 0 && e < NUM_SUBESTADOS_INDEP ? &kFilas[size_t(e)] : nullptr;
}

// There are three outcomes: no bits, the two attack bits, or those two with the distractible bit
// added.
uint32_t MascaraCursorEstadoIndep(int32_t e) {
  constexpr uint32_t kSinDistraer = FL_CUR_DISPARABLE | FL_CUR_ACUCHILLABLE;
  switch (e) {
    case STI_NULO: return 0;
    // The firing and grenade reactions and the static weapon's operator withhold the distractible
    // bit. A new reaction that should do the same must be added to these cases, or the default
    // grants it.
    case STI_DISPARANDO: case STI_DISPARANDO_MATA: case STI_GRANADERO_ATACA_ENEMIGO_VENTANA:
    case STI_GRANADERO_ATACA_GRUPO: case STI_DISPARANDO_QUIETO: case STI_DISPARANDO_VIGIA:
    case STI_DISPARANDO_FRANCOTIRADOR: case STI_CONDUCTOR_ARMA_ESTATICA:
      return kSinDistraer;
    // The remaining reactions get all three bits: 31, the sleeper, does, while 33 and negative
    // values give 0.
    default: return e > 0 && e < NUM_ESTADOS_INDEP ? kSinDistraer | FL_CUR_DISTRAIBLE : 0;
  }
}
