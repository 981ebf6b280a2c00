/*
 * Answers questions about squad roles from constant tables, and keeps the squad-member record's
 * defaults, permission lookup and debug text. A unit or a role token is first reduced to a role
 * index, which picks the row, and an index outside the tables falls back to row 0. For speeds and
 * gait sounds the suit picks the table first; it comes from the unit's information record, or for
 * a token from the unit bound to that role. The tables never change, so the references handed out
 * stay valid for the whole run.
 */
#include "Juego/Unidades/TablasAliados.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Base/Texto.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/UtilesTransfer.h"

namespace {

// The position is the class index: CSENUELO is 0 and CMAPAI is 66. Inserting a name in the middle
// renumbers those after it, and a missing one would leave a null entry for the name search to
// compare.
constexpr const char* kClasesObjeto[NUM_CLASES_OBJETO] = {
    "CSENUELO",       "CBOMBA",        "CBOMBAA",          "CZODIAK",       "CPISTOLA",          "CPISTALE",
    "CRIFLE",         "CRIFLEAL",      "CRIFLEF",          "CRIFLEFA",      "CCUCHI",            "CUNIFORME",
    "CUSOLD",         "CUCABO",        "CUOFIC",           "CUFUSI",        "CUHSOLD",           "CUHCABO",
    "CUHOFIC",        "CUHFUSI",       "CUFRAN",           "CUMECA",        "CUSANI",            "CUSOLDJAPO",
    "CUCABOJAPO",     "CUOFICJAPO",    "CUFUSIJAPO",       "CCARGA",        "CCARGAB",           "CBOTELLA",
    "CTABACO",        "CMALETIN",      "CTENAZAS",         "CSOPLETE",      "CLANZALL",          "CBAZOKA",
    "CGRANA",         "CDETEC",        "CMINA",            "CPRISMAT",      "CSILBATO",          "CBUCEO",
    "CGANZUA",        "CJERING",       "CMOLOTOV",         "CMETRALL",      "CCOMIDAPERRO",      "CCOMIDAPECES",
    "CARPON",         "CMINACONTRACARRO", "CVESTIDOTAMSIRA", "CESCALAENROLLABLE", "CPORRA",        "CCEPO",
    "CPALA",          "CCABLETRAMPA",  "CTRAJENIEVE",      "CAMPOLLA",      "CLLAVE",            "CTIRACHINAS",
    "CTRAJEPRESO",    "CDOCSENIGMA",   "CSANTOYSENA",      "CACTIVADOR",    "CLATACOMIDA",       "CCODIGOSRADIO",
    "CMAPAI",
};

constexpr const char* kGraficosCuadricula[NUM_GRAFICOS_CUADRICULA] = {"CUADRIC", "CUADPERR"};

// Four cells wide by six high, 24 in all, drawn with graphic 0, CUADRIC. Every role except NULO
// shares it.
constexpr TCuadriculaAliado kMochila{4, 6, 0};
// Rows must stay in role-index order, because lookups never compare szNombre. The numbers are base
// life, oxygen, effort, cold resistance and capacity. A -1 reaches the caller unchanged, as with
// LANCHERO's oxygen, so callers must be ready for it.
const TTipoAliado kTiposAliado[NUM_FILAS_ALIADOS] = {
    {"NULO", nullptr, -1, -1.0f, -1.0f, -1.0f, -1.0f, {0, 0, NUM_GRAFICOS_CUADRICULA}},
    {"COMANDO", "CCOM", 200, 1000.0f, 2000.0f, 1000.0f, 130000.0f, kMochila},
    {"FRANCOTIRADOR", "CFCT", 150, 200.0f, 2000.0f, 1000.0f, 80000.0f, kMochila},
    {"CONDUCTOR", "CCTR", 100, 200.0f, 2000.0f, 1000.0f, 80000.0f, kMochila},
    {"ARTIFICIERO", "CART", 150, 200.0f, 2000.0f, 1000.0f, 80000.0f, kMochila},
    {"ESPIA", "CSPY", 100, 200.0f, 2000.0f, 1000.0f, 80000.0f, kMochila},
    {"LANCHERO", "CLCH", 100, -1.0f, 2000.0f, 1000.0f, 80000.0f, kMochila},
    {"TAMSIRA", "CTSR", 100, 200.0f, 2000.0f, 1000.0f, 80000.0f, kMochila},
    {"RATERO", "CRAT", 100, 200.0f, 2000.0f, 1000.0f, 80000.0f, kMochila},
    {"CHUSMA", "CCHU", 100, 200.0f, -1.0f, 1000.0f, 80000.0f, kMochila},
};

// ---- Speeds: one table per suit group ----
constexpr float N = -1.0f;
// The variadic part gathers the eight speeds into the inner braces that the array member needs.
// The name must fit szNombre, 31 characters and a terminator.
#define FILA(nombre, ...) {nombre, {__VA_ARGS__}}
// Columns follow TVelocidadAliado, so COMANDO's 8.0 in the second column is VEL_CORRER. This table
// also serves the prisoner suit and any unknown suit value.
const TVelocidadesAliado kVelSinTraje[NUM_FILAS_ALIADOS] = {
    FILA("NULO", N, N, N, N, N, N, N, N),
    FILA("COMANDO", 3.2f, 8.0f, 1.5f, 2.0f, 3.5f, 2.0f, 3.0f, 1.5f),
    FILA("FRANCOTIRADOR", 3.2f, 6.5f, 1.5f, 2.0f, 3.5f, 1.5f, 1.5f, N),
    FILA("CONDUCTOR", 3.2f, 6.5f, 1.5f, 2.0f, 3.5f, 1.5f, 1.5f, N),
    FILA("ARTIFICIERO", 3.2f, 6.5f, 1.5f, 2.0f, 3.5f, 1.5f, 1.5f, N),
    FILA("ESPIA", 3.2f, 6.5f, 1.5f, 2.0f, 3.5f, 1.5f, 1.5f, N),
    FILA("LANCHERO", 3.2f, 6.5f, 1.5f, N, N, N, 1.5f, N),
    FILA("TAMSIRA", 3.2f, 6.5f, 1.5f, 2.0f, 3.5f, 1.5f, 1.5f, N),
    FILA("RATERO", 4.0f, 12.0f, 3.0f, 2.0f, 3.5f, 1.5f, 1.5f, 1.5f),
    FILA("CHUSMA", 3.2f, 6.5f, 1.5f, 2.0f, 3.5f, 1.5f, 1.5f, N),
};
// Swimming and diving are mostly slower here: COMANDO's VEL_BUCEAR drops from 2.0 to 0.5. Row 0 is
// not all -1, since both of its diving speeds are 2.0, so a -1 result is no reliable test for a
// missing role.
const TVelocidadesAliado kVelNieve[NUM_FILAS_ALIADOS] = {
    FILA("NULO", N, N, N, N, N, 2.0f, 2.0f, N),
    FILA("COMANDO", 3.2f, 8.0f, 1.5f, 2.0f, 2.0f, 0.5f, 0.5f, 1.5f),
    FILA("FRANCOTIRADOR", 3.2f, 6.5f, 1.5f, 1.0f, 1.0f, 0.5f, 0.5f, N),
    FILA("CONDUCTOR", 3.2f, 6.5f, 1.5f, 1.0f, 1.0f, 0.5f, 0.5f, N),
    FILA("ARTIFICIERO", 3.2f, 6.5f, 1.5f, 1.0f, 1.0f, 0.5f, 0.5f, N),
    FILA("ESPIA", 3.2f, 6.5f, 1.5f, 1.0f, 1.0f, 0.5f, 0.5f, N),
    FILA("LANCHERO", 3.2f, 6.5f, 1.5f, N, N, N, 0.5f, N),
    FILA("TAMSIRA", 3.2f, 6.5f, 1.5f, 1.0f, 1.0f, 0.5f, 0.5f, N),
    FILA("RATERO", 4.0f, 12.0f, 3.0f, 1.0f, 1.0f, 0.5f, 0.5f, 1.5f),
    FILA("CHUSMA", N, N, N, N, 1.0f, 0.5f, 0.5f, N),
};
// Only LANCHERO has speeds in this suit; any other role gets -1 for every movement.
const TVelocidadesAliado kVelBuzo[NUM_FILAS_ALIADOS] = {
    FILA("NULO", N, N, N, N, N, N, N, N),
    FILA("COMANDO", N, N, N, N, N, N, N, N),
    FILA("FRANCOTIRADOR", N, N, N, N, N, N, N, N),
    FILA("CONDUCTOR", N, N, N, N, N, N, N, N),
    FILA("ARTIFICIERO", N, N, N, N, N, N, N, N),
    FILA("ESPIA", N, N, N, N, N, N, N, N),
    FILA("LANCHERO", 3.2f, 6.5f, 1.5f, 3.0f, 4.5f, 2.5f, 3.5f, N),
    FILA("TAMSIRA", N, N, N, N, N, N, N, N),
    FILA("RATERO", N, N, N, N, N, N, N, N),
    FILA("CHUSMA", N, N, N, N, N, N, N, N),
};
// Only TAMSIRA can wear this, and only to walk or run; even crouching gives -1.
const TVelocidadesAliado kVelTamsira[NUM_FILAS_ALIADOS] = {
    FILA("NULO", N, N, N, N, N, N, N, N),
    FILA("COMANDO", N, N, N, N, N, N, N, N),
    FILA("FRANCOTIRADOR", N, N, N, N, N, N, N, N),
    FILA("CONDUCTOR", N, N, N, N, N, N, N, N),
    FILA("ARTIFICIERO", N, N, N, N, N, N, N, N),
    FILA("ESPIA", N, N, N, N, N, N, N, N),
    FILA("LANCHERO", N, N, N, N, N, N, N, N),
    FILA("TAMSIRA", 3.2f, 6.5f, N, N, N, N, N, N),
    FILA("RATERO", N, N, N, N, N, N, N, N),
    FILA("CHUSMA", N, N, N, N, N, N, N, N),
};
// Compared with the table without a suit, LANCHERO loses his one water speed and CHUSMA has none
// at all. Row 0 holds both swimming speeds, so the fallback row can return positive values here
// too.
const TVelocidadesAliado kVelUniforme[NUM_FILAS_ALIADOS] = {
    FILA("NULO", N, N, N, 2.0f, 3.5f, N, N, N),
    FILA("COMANDO", 3.2f, 8.0f, 1.5f, 2.0f, 3.5f, 2.0f, 3.0f, 1.5f),
    FILA("FRANCOTIRADOR", 3.2f, 6.5f, 1.5f, 2.0f, 3.5f, 1.5f, 1.5f, N),
    FILA("CONDUCTOR", 3.2f, 6.5f, 1.5f, 2.0f, 3.5f, 1.5f, 1.5f, N),
    FILA("ARTIFICIERO", 3.2f, 6.5f, 1.5f, 2.0f, 3.5f, 1.5f, 1.5f, N),
    FILA("ESPIA", 3.2f, 6.5f, 1.5f, 2.0f, 3.5f, 1.5f, 1.5f, N),
    FILA("LANCHERO", 3.2f, 6.5f, 1.5f, N, N, N, N, N),
    FILA("TAMSIRA", 3.2f, 6.5f, 1.5f, 2.0f, 3.5f, 1.5f, 1.5f, N),
    FILA("RATERO", 4.0f, 12.0f, 3.0f, 2.0f, 3.5f, 1.5f, 1.5f, 1.5f),
    FILA("CHUSMA", N, N, N, N, N, N, N, N),
};
#undef FILA

// ---- Gait sounds: one table per suit group ----
constexpr const char* E = "ERR ";
// The marker is four characters long like a real code, so it packs to a non-zero value and stays
// distinct from silence, which is null.
constexpr TPasosAliado kTodoErr{{E, E, E, E, E}, 0};
// For COMANDO and RATERO, whose rows carry the stealth flag in every suit, so the flag survives in
// suits where their gaits are marked as errors.
constexpr TPasosAliado kTodoErrSigiloso{{E, E, E, E, E}, 1};
constexpr TPasosAliado kSilencio{{nullptr, nullptr, nullptr, nullptr, nullptr}, 0};
// Columns follow TPasoAliado, which starts with running, whereas the speed tables start with
// walking; the two indexes are not interchangeable. COMANDO's null in the second column makes his
// walk silent, while his run sounds AN30. The last number is the stealth flag.
const TPasosAliado kPasosSinTraje[NUM_FILAS_ALIADOS] = {
    kSilencio,
    {{"AN30", nullptr, "NA10", "NA30", "AR10"}, 1},
    {{"AN20", "AN10", "NA10", "NA20", "AR10"}, 0},
    {{"AN20", "AN10", "NA10", "NA30", "AR10"}, 0},
    {{"AN30", "AN10", "NA10", "NA30", "AR10"}, 0},
    {{"AN20", "AN10", "NA10", "NA30", "AR10"}, 0},
    {{"AN30", "AN10", E, E, "AR10"}, 0},
    {{"AN20", "AN10", "NA10", "NA30", "AR10"}, 0},
    {{"AN20", nullptr, "NA10", "NA20", nullptr}, 1},
    {{"AN20", "AN10", "NA10", "NA30", "AR10"}, 0},
};
// ESPIA makes no sound in uniform, yet his stealth flag is 0: silence and the flag are separate
// facts.
const TPasosAliado kPasosUniforme[NUM_FILAS_ALIADOS] = {
    kSilencio,
    {{"AN30", nullptr, "NA10", "NA30", "AR10"}, 1},
    {{"AN20", "AN10", "NA10", "NA20", "AR10"}, 0},
    {{"AN20", "AN10", "NA10", "NA30", "AR10"}, 0},
    {{"AN30", "AN10", "NA10", "NA30", "AR10"}, 0},
    kSilencio,
    {{"AN30", "AN10", E, "NA30", "AR10"}, 0},
    {{"AN20", "AN10", "NA10", "NA30", "AR10"}, 0},
    {{"AN20", nullptr, "NA10", "NA30", nullptr}, 1},
    kTodoErr,
};
// LANCHERO gains the stealth flag in this suit and keeps a sound only for running and crouching.
const TPasosAliado kPasosBuzo[NUM_FILAS_ALIADOS] = {
    kSilencio, kTodoErrSigiloso, kTodoErr, kTodoErr, kTodoErr, kTodoErr,
    {{"AN30", nullptr, nullptr, nullptr, "AR10"}, 1},
    kTodoErr,
    {{E, nullptr, E, E, nullptr}, 1},
    kTodoErr,
};
const TPasosAliado kPasosTamsira[NUM_FILAS_ALIADOS] = {
    kSilencio, kTodoErrSigiloso, kTodoErr, kTodoErr, kTodoErr, kTodoErr, kTodoErr,
    {{nullptr, nullptr, E, E, E}, 0},
    kTodoErrSigiloso, kTodoErr,
};

// Keeps table accesses in bounds: -1 and 10 both give row 0. Each role table must therefore have
// NUM_FILAS_ALIADOS rows, with the neutral one first.
int32_t Fila(int32_t i) { return i >= 0 && i < NUM_FILAS_ALIADOS ? i : 0; }

const TVelocidadesAliado* TablaVelocidades(int32_t eTraje) {
  switch (eTraje) {
    case TRAJENIEVE: return kVelNieve;
    case TRAJEBUZO: return kVelBuzo;
    case VESTIDOTAMSIRA: return kVelTamsira;
    case UNIFORME: return kVelUniforme;
    default: return kVelSinTraje;  // NINGUNTRAJE, TRAJEPRESO
  }
}

// The snow suit has a speed table but no sound table, so a unit wearing it keeps the gait codes
// and stealth flag it has without a suit.
const TPasosAliado* TablaPasos(int32_t eTraje) {
  switch (eTraje) {
    case TRAJEBUZO: return kPasosBuzo;
    case VESTIDOTAMSIRA: return kPasosTamsira;
    case UNIFORME: return kPasosUniforme;
    default: return kPasosSinTraje;  // NINGUNTRAJE, TRAJEPRESO, TRAJENIEVE
  }
}

// A null unit counts as role 0, so the unit accessors below accept null and answer from the NULO
// row.
int32_t IndiceDe(const CBicho* pBicho) { return pBicho ? GetIndiceComando(pBicho) : 0; }
int32_t IndiceDe(const char* szToken) { return GetIndiceComandoPorNombre(szToken); }

// A unit without an information record counts as wearing no suit, so it gets ordinary speeds
// rather than an error.
int32_t TrajeDe(const CBicho* pBicho) { return pBicho && pBicho->m_pInfoAliado ? pBicho->m_pInfoAliado->m_eTraje : NINGUNTRAJE; }

// The suit of the unit bound to the token's role; NINGUNTRAJE when none is.
int32_t TrajeDe(const char* szToken) {
  return TrajeDe(static_cast<const CBicho*>(GetBichoComando(GetIndiceComandoPorNombre(szToken))));
}

// Interface action code -> permission bit.
struct TAccionPermiso {
  int32_t iCodigo;
  // A bit number across both words of m_uPermisos, so 0 to 31 lie in the first word and 32 to 63
  // in the second.
  int32_t iBit;
};
// The fixed size must match the number of entries; a spare one would be zeroed and make action
// code 0 answer with bit 0. Each code appears once, and the search stops at its first match.
constexpr TAccionPermiso kAcciones[29] = {
    {2, 7},   {51, 1},  {50, 2},  {8, 3},   {9, 4},   {12, 9},  {27, 11}, {42, 18}, {43, 19}, {44, 20},
    {46, 21}, {38, 22}, {47, 23}, {48, 24}, {39, 25}, {49, 26}, {52, 27}, {53, 28}, {54, 29}, {61, 32},
    {72, 33}, {75, 36}, {83, 40}, {85, 41}, {86, 42}, {87, 43}, {88, 44}, {90, 47}, {91, 49},
};

}  // namespace

// ---- Names ----

const char* GetNombreClaseObjeto(int32_t i) { return i >= 0 && i < NUM_CLASES_OBJETO ? kClasesObjeto[i] : nullptr; }

// An unknown or null name gives NUM_CLASES_OBJETO rather than -1, so test against that constant
// before indexing. GetNombreClaseObjeto turns the same value back into null.
int32_t GetIndiceClaseObjeto(const char* szNombre) {
  for (int32_t i = 0; szNombre && i < NUM_CLASES_OBJETO; ++i)
    if (IgualesSinCaso(kClasesObjeto[i], szNombre)) return i;
  return NUM_CLASES_OBJETO;
}

const char* GetNombreGraficoCuadricula(int32_t i) {
  return i >= 0 && i < NUM_GRAFICOS_CUADRICULA ? kGraficosCuadricula[i] : nullptr;
}

// Follows the same convention as the class search: 2 stands for no graphic, which is also the
// default iGrafico of a grid.
int32_t GetIndiceGraficoCuadricula(const char* szNombre) {
  for (int32_t i = 0; szNombre && i < NUM_GRAFICOS_CUADRICULA; ++i)
    if (IgualesSinCaso(kGraficosCuadricula[i], szNombre)) return i;
  return NUM_GRAFICOS_CUADRICULA;
}

// ---- Squad types ----

const TTipoAliado& GetTipoAliado(int32_t iIndice) { return kTiposAliado[Fila(iIndice)]; }
// The accessors below all pass through this overload or the token one, so the fallback to row 0 is
// decided in a single place.
const TTipoAliado& GetTipoAliado(const CBicho* pBicho) { return GetTipoAliado(IndiceDe(pBicho)); }
const TTipoAliado& GetTipoAliado(const char* szToken) { return GetTipoAliado(IndiceDe(szToken)); }
// The four letters are packed with the first in the highest byte, so "CCOM" becomes 0x43434F4D.
uint32_t GetHTipAliado(const CBicho* pBicho) { return CodigoCuatroLetras(GetTipoAliado(pBicho).szHTip); }
uint32_t GetHTipAliado(const char* szToken) { return CodigoCuatroLetras(GetTipoAliado(szToken).szHTip); }
int32_t GetVidaBaseAliado(const CBicho* pBicho) { return GetTipoAliado(pBicho).iVidaBase; }
int32_t GetVidaBaseAliado(const char* szToken) { return GetTipoAliado(szToken).iVidaBase; }
float GetOxigenoAliado(const CBicho* pBicho) { return GetTipoAliado(pBicho).fOxigeno; }
float GetOxigenoAliado(const char* szToken) { return GetTipoAliado(szToken).fOxigeno; }
float GetEsfuerzoAliado(const CBicho* pBicho) { return GetTipoAliado(pBicho).fEsfuerzo; }
float GetEsfuerzoAliado(const char* szToken) { return GetTipoAliado(szToken).fEsfuerzo; }
float GetResistenciaFrioAliado(const CBicho* pBicho) { return GetTipoAliado(pBicho).fResistenciaFrio; }
float GetResistenciaFrioAliado(const char* szToken) { return GetTipoAliado(szToken).fResistenciaFrio; }
float GetCapacidadAliado(const CBicho* pBicho) { return GetTipoAliado(pBicho).fCapacidad; }
float GetCapacidadAliado(const char* szToken) { return GetTipoAliado(szToken).fCapacidad; }
TCuadriculaAliado GetCuadriculaAliado(const CBicho* pBicho) { return GetTipoAliado(pBicho).cuadricula; }
TCuadriculaAliado GetCuadriculaAliado(const char* szToken) { return GetTipoAliado(szToken).cuadricula; }

// ---- Suits ----

const TVelocidadesAliado& GetFilaVelocidades(int32_t eTraje, int32_t iIndice) { return TablaVelocidades(eTraje)[Fila(iIndice)]; }
const TPasosAliado& GetFilaPasos(int32_t eTraje, int32_t iIndice) { return TablaPasos(eTraje)[Fila(iIndice)]; }

// A speed index out of range gives the same -1.0 as a movement the suit does not allow, so callers
// cannot tell them apart. For COMANDO in the snow suit, VEL_BUCEAR reads kVelNieve, row 1, column
// 5, which is 0.5.
float GetVelocidadAliado(const CBicho* pBicho, int32_t iVelocidad) {
  if (iVelocidad < 0 || iVelocidad >= NUM_VELOCIDADES_ALIADO) return -1.0f;
  return GetFilaVelocidades(TrajeDe(pBicho), IndiceDe(pBicho)).afVelocidad[iVelocidad];
}

// Returns 0 both for a silent gait and for an index out of range. RATERO without a suit gives 0
// for walking and the packed "AN20", 0x414E3230, for running.
uint32_t GetPasoAliado(const CBicho* pBicho, int32_t iPaso) {
  if (iPaso < 0 || iPaso >= NUM_PASOS_ALIADO) return 0;
  return CodigoCuatroLetras(GetFilaPasos(TrajeDe(pBicho), IndiceDe(pBicho)).aszCodigo[iPaso]);
}

// The flag belongs to the role and suit, not to the gait: COMANDO has it even while running.
uint8_t GetSigilosoAliado(const CBicho* pBicho) { return GetFilaPasos(TrajeDe(pBicho), IndiceDe(pBicho)).bSigiloso; }

// The row comes from the token and the table from the suit of the bound unit, so with nobody bound
// the result is the role's speed without a suit.
float GetVelocidadAliado(const char* szToken, int32_t iVelocidad) {
  if (iVelocidad < 0 || iVelocidad >= NUM_VELOCIDADES_ALIADO) return -1.0f;
  return GetFilaVelocidades(TrajeDe(szToken), IndiceDe(szToken)).afVelocidad[iVelocidad];
}

uint8_t GetSigilosoAliado(const char* szToken) { return GetFilaPasos(TrajeDe(szToken), IndiceDe(szToken)).bSigiloso; }

// ---- Squad-member information ----

void TInfoAliado::Reset() {
  // Clears the whole record first, so a new field starts at zero unless it is given a value below.
  // The non-zero defaults have to come after this call, or it would wipe them.
  std::memset(static_cast<void*>(this), 0, sizeof(*this));
  m_pOcupacion = m_pOcupacion2 = m_pCableColgado = nullptr;
  m_pVentanaCerca = m_pVentanaLejos = nullptr;
  m_fAux = -1.0f;
  m_uEstado = 0x500000;
  m_iAux2 = 8;
  m_iFachadaActual = -1;
  // Zero would mean TRAJENIEVE, so a record left merely cleared would read the snow speeds.
  m_eTraje = NINGUNTRAJE;
}

// The return value says only whether the question could be answered; the permission itself is in
// b. With an unknown code or a null record it returns false and leaves b as it was, so callers
// should set b beforehand.
bool TieneParaAccion(int32_t iCodigo, const TInfoAliado* pInfo, bool& b) {
  for (const TAccionPermiso& a : kAcciones) {
    if (a.iCodigo != iCodigo) continue;
    if (!pInfo) return false;
    // Code 83 maps to bit 40, which is word 1, bit 8.
    b = (pInfo->m_uPermisos[a.iBit / 32] >> (a.iBit % 32)) & 1u;
    return true;
  }
  return false;
}

namespace {
const char* SiNo(bool b) { return b ? "SI" : "NO"; }

// A bar of as many "i" as the value, clamped to 0..100.
std::string Barra(float f) {
  int32_t n = 0;
  // The upper limit is applied before the conversion, so a huge level cannot overflow the integer:
  // 1000 gives 100 letters. Zero, negative and NaN levels fail the first test and give an empty
  // bar.
  if (f > 0.0f) n = f >= 100.0f ? 100 : det::to_int32(f);
  return std::string(static_cast<size_t>(n), 'i') + " \n";
}

// The position is the bit number in m_uPuedeUsar, so VEHICULOS_TERRESTRES is bit 0 and
// MUROS_ENCARAMABLES is bit 11. The loop in DebugInfo repeats the count 12 by hand, so a new entry
// needs both changed.
constexpr const char* kPuedeUsar[] = {
    "VEHICULOS_TERRESTRES\n", "VEHICULOS_ACUATICOS\n", "ARMAS_ESTATICAS\n", "VEHICULOS(MONTAR)\n",
    "TRANSFER_PASAR\n",       "TRANSFER_MIRAR\n",      "TRANSFER_APUNTAR\n", "TRANSFER_SALTAR\n",
    "ESCALAS\n",              "MUROS_ESCALABLES\n",    "VALLAS\n",           "MUROS_ENCARAMABLES\n",
};
}  // namespace

void TInfoAliado::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  static constexpr const char* kEscalar[] = {"ESC_NADA", "ESC_MURO", "ESC_ESCALA"};
  std::string s = "EstadoEscalar: ";
  // The range test guards the array, so a state outside 0 to 2 prints DESCONOCIDO instead of
  // reading past it.
  s += m_eEstadoEscalar >= 0 && m_eEstadoEscalar <= 2 ? kEscalar[m_eEstadoEscalar] : "DESCONOCIDO";
  s += "\nPuedeUsar: ";
  for (int32_t i = 0; i < 12; ++i)
    if (m_uPuedeUsar & (1u << i)) s += kPuedeUsar[i];
  // Bits 28 and 12 lie outside the name array and are tested singly. Their texts carry no line
  // break, so with both set they run together on one line.
  if (m_uPuedeUsar & 0x10000000) s += "INTERRUPTORES";
  if (m_uPuedeUsar & 0x1000) s += "ACCESOS_A_CABLES";
  s += "\n";
  // Each row pairs a label with a bit already tested, taken from either m_uCapacidades or
  // m_uEstado, so check which word a new row needs.
  const struct {
    const char* szTexto;
    bool b;
  } kLineas[] = {
      {"Puede nadar: ", (m_uCapacidades & 0x4) != 0},
      {"Esta en movimiento: ", (m_uEstado & 0x80) != 0},
      {"Esta asomado a ventana: ", (m_uEstado & 0x100) != 0},
      {"Esta asomado a puerta: ", (m_uEstado & 0x200) != 0},
      {"Esta asomado a escala: ", (m_uEstado & 0x400) != 0},
      {"Esta asomado a acceso escala: ", (m_uEstado & 0x800) != 0},
      {"Esta apuntando por ventana: ", (m_uEstado & 0x1000) != 0},
      {"Esta cambiando de postura: ", (m_uEstado & 0x2000) != 0},
      {"Puede derribar puertas: ", (m_uCapacidades & 0x10000) != 0},
      {"Puede saltar con impulso: ", (m_uCapacidades & 0x10) != 0},
      {"Est\xE1 escondido: ", (m_uEstado & 0x40000) != 0},
  };
  for (const auto& l : kLineas) s += std::string(l.szTexto) + SiNo(l.b) + "\n";
  // The accented letter is written as a single-byte hex escape. Such an escape takes in every hex
  // digit that follows, and here the "g" ends it.
  const struct {
    const char* szTexto;
    float f;
  } kNiveles[] = {{"Ox\xEDgeno: ", m_fOxigeno}, {"Esfuerzo: ", m_fEsfuerzo}, {"ResistenciaFrio: ", m_fResistenciaFrio}};
  for (const auto& n : kNiveles) {
    char sz[64];
    // A level of 1000 prints as 1000.000000. The bounded print cuts an extreme value short rather
    // than overrunning the buffer.
    std::snprintf(sz, sizeof(sz), "%s%f\n", n.szTexto, static_cast<double>(n.f));
    s += sz;
    s += Barra(n.f);
  }
  // The whole report goes out as one entry with line breaks inside it, not as one entry per line.
  pTraza->AddEntry("INFOALIADO", "", s.c_str());
}
