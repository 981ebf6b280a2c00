// The table of logical sounds and its lookups.
#include <cstring>

#include "Juego/Percepcion/EventoSonido.h"

namespace {
// Packs four characters with the first in the highest byte: "ALTO" becomes 0x414C544F. The cast to
// uint8_t comes before the widening so that a negative char cannot spread its sign over the other
// bytes. The array type takes only literals of exactly four characters and their terminator;
// others do not compile.
constexpr uint32_t Fli(const char (&sz)[5]) {
  return uint32_t(uint8_t(sz[0])) << 24 | uint32_t(uint8_t(sz[1])) << 16 | uint32_t(uint8_t(sz[2])) << 8 |
         uint32_t(uint8_t(sz[3]));
}
}  // namespace

// Not constant, because FijaRadioSonidoLogico overwrites radii in place; a changed radius stays
// for all later lookups, as nothing here restores the initial one.
TSonidoLogico g_SonidosLogicos[NUM_SONIDOS_LOGICOS] = {
    {Fli("REAC"), 0, 100000000.0f, -1, 0}, {Fli("DECO"), 6, 250.0f, -1, 1}, {Fli("VMUE"), 7, 250.0f, 1, 0},
    {Fli("VVEH"), 0, 600.0f, -1, 0},       {Fli("PING"), 9, 80.0f, 1, 0},   {Fli("MATA"), 0, 80.0f, 1, 0},
    {Fli("ALTO"), 11, 80.0f, 1, 0},        {Fli("ALAR"), 5, 800.0f, 1, 0},  {Fli("DISP"), 1, 600.0f, 1, 0},
    {Fli("PIST"), 1, 600.0f, 1, 0},        {Fli("TANK"), 2, 1600.0f, 1, 0}, {Fli("CANI"), 2, 800.0f, 1, 0},
    {Fli("METE"), 2, 800.0f, 1, 0},        {Fli("METP"), 2, 800.0f, 1, 0},  {Fli("FOGU"), 3, 600.0f, 1, 0},
    {Fli("CACU"), 12, 100.0f, 1, 1},       {Fli("EXPL"), 8, 600.0f, 1, 0},  {Fli("SAHI"), 4, 150.0f, 1, 1},
    {Fli("AN10"), 4, 100.0f, -1, 1},       {Fli("AN20"), 4, 125.0f, -1, 1}, {Fli("AN30"), 4, 150.0f, -1, 1},
    {Fli("NA10"), 4, 100.0f, -1, 1},       {Fli("NA20"), 4, 125.0f, -1, 1}, {Fli("NA30"), 4, 150.0f, -1, 1},
    {Fli("AR10"), 4, 75.0f, -1, 1},        {Fli("CHP1"), 4, 180.0f, 1, 1},  {Fli("CHP2"), 4, 270.0f, 1, 1},
    {Fli("PUNE"), 14, 100.0f, 1, 1},       {Fli("PER2"), 13, 800.0f, 1, 0}, {Fli("ARPN"), 4, 100.0f, 1, 0},
    {Fli("CAAL"), 4, 100.0f, 1, 1},        {Fli("CAAG"), 4, 100.0f, 1, 1},  {Fli("ATNT"), 4, 60.0f, 1, 1},
    {Fli("PNGN"), 4, 250.0f, 1, 0},        {Fli("MORS"), 4, 250.0f, 1, 0},  {Fli("PCHU"), 15, 600.0f, -1, 0},
    {Fli("RATA"), 4, 250.0f, -1, 1},       {Fli("PUFU"), 14, 200.0f, 1, 1}, {Fli("SQPL"), 4, 150.0f, -1, 0},
    {Fli("DPIN"), 4, 150.0f, 1, 1},        {Fli("DPDE"), 4, 200.0f, 1, 1},  {Fli("PUAL"), 5, 800.0f, -1, 0},
};

// Scans from the top, so with a repeated code the first row would win. The result points at the
// live row, not at a copy.
TSonidoLogico* BuscaSonidoLogico(uint32_t uCodigo) {
  for (TSonidoLogico& fila : g_SonidosLogicos)
    if (fila.uCodigo == uCodigo) return &fila;
  return nullptr;
}

// An unknown code gives -1 and not 0, since 0 can be a real radius set for a known code.
float GetRadioSonidoLogicoTabla(uint32_t uCodigo) {
  const TSonidoLogico* pFila = BuscaSonidoLogico(uCodigo);
  return pFila ? pFila->fRadio : -1.0f;
}

// Returns 0 when the radius was stored and 1 when no row has the code.
int32_t FijaRadioSonidoLogico(uint32_t uCodigo, float fRadio) {
  TSonidoLogico* pFila = BuscaSonidoLogico(uCodigo);
  if (!pFila) return 1;
  pFila->fRadio = fRadio;
  return 0;
}

uint32_t CodigoSonidoLogico(const char* szCodigo) {
  // The length test must come first, as it keeps the four reads below inside the string. "ALT" and
  // "ALTOS" both give the code of "____", which no row of the table has, so a lookup with it finds
  // nothing.
  if (!szCodigo || std::strlen(szCodigo) != 4) return Fli("____");
  return uint32_t(uint8_t(szCodigo[0])) << 24 | uint32_t(uint8_t(szCodigo[1])) << 16 |
         uint32_t(uint8_t(szCodigo[2])) << 8 | uint32_t(uint8_t(szCodigo[3]));
}
