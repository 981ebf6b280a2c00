/*
 * Keeps a static table from squad row to unit, filled by name from the world and searched in both
 * directions. RellenaListaAliados has to run after the units exist, and QuitaComando before a unit
 * is freed, because the table holds bare pointers.
 */
#include "Juego/Mundo/Comandos.h"

#include <cstring>

#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Mundo.h"

namespace {
constexpr const char* kNombres[NUM_FILAS_ALIADOS] = {nullptr, "COMANDO", "FRANCOTIRADOR", "CONDUCTOR", "ARTIFICIERO",
                                                     "ESPIA",   "LANCHERO", "TAMSIRA",      "RATERO",    "CHUSMA"};
IBicho* g_apAliados[NUM_FILAS_ALIADOS] = {};
}  // namespace

const char* GetNombreComando(int32_t i) { return i >= 1 && i < NUM_FILAS_ALIADOS ? kNombres[i] : nullptr; }

void VaciaListaAliados() {
  for (int32_t i = IdAliado::ID_COMANDO; i <= IdAliado::ID_RATERO; ++i) g_apAliados[i] = nullptr;
}

void RellenaListaAliados(CMundo& mundo) {
  VaciaListaAliados();
  for (int32_t i = IdAliado::ID_COMANDO; i <= IdAliado::ID_RATERO; ++i) g_apAliados[i] = mundo.GetBicho(kNombres[i], false);
}

IBicho* GetBichoComando(int32_t i) { return i >= 1 && i <= IdAliado::ID_CHUSMA ? g_apAliados[i] : nullptr; }

int32_t GetIndiceComandoPorNombre(const char* szNombre) {
  if (!szNombre) return 0;
  // Stops at row 1 because row 0 has a null name, which strcmp cannot take.
  for (int32_t i = IdAliado::ID_CHUSMA; i >= 1; --i)
    if (std::strcmp(kNombres[i], szNombre) == 0) return i;
  return 0;
}

int32_t GetIndiceComando(const IBicho* pBicho) {
  if (!pBicho) return 0;
  // Crowd allies are told by their kind, before the search, since row 9 holds no unit to compare
  // with.
  if (pBicho->m_eTipoInfoEspecial == INFO_ESPECIAL_ALIADO_SCRIPT) return IdAliado::ID_CHUSMA;
  for (int32_t i = IdAliado::ID_CHUSMA; i >= 1; --i)
    if (g_apAliados[i] == pBicho) return i;
  return 0;
}

void QuitaComando(const IBicho* pBicho) {
  if (!pBicho) return;
  for (IBicho*& p : g_apAliados)
    if (p == pBicho) p = nullptr;
}
