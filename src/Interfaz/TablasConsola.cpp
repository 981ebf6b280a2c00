/*
 * Keeps two constant tables, weapons and items, and answers questions about them by element id or
 * by row. The rows name their element by token; Elementos turns the tokens into ids on the first
 * use of each table and keeps them in an array parallel to the rows, so position i means the same
 * element in both. Item lookups can also depend on the squad member: BuscaItemConsola checks the
 * equipment bit, while the state test of a row is run separately by PasaItemConsola.
 */
#include "Interfaz/TablasConsola.h"

#include <array>
#include <cstddef>

#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/Ventanas/TablasInterfaz.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"

namespace tablas_consola {

// The helpers below go through this one, so a null unit or one without ally data reads as no
// flags, no abilities and NINGUNTRAJE.
const TInfoAliado* Info(const CBicho* b) { return b ? b->m_pInfoAliado : nullptr; }
uint32_t Flags2(const CBicho* b) { return Info(b) ? Info(b)->m_uFlags2 : 0; }
int32_t Traje(const CBicho* b) { return Info(b) ? Info(b)->m_eTraje : NINGUNTRAJE; }
// The swimming and diving abilities the backpack reads too.
bool Capaz(const CBicho* b, uint32_t u) { return Info(b) && (Info(b)->m_uCapacidades & u); }

// Must hold NUM_ARMAS_CONSOLA rows: with fewer, the rest would be zero-filled and hand a null
// token to Elementos.
constexpr std::array<TArmaConsola, NUM_ARMAS_CONSOLA> kArmas{{
    {"PISTOLA", 2, V_DISPARA_PISTOLA_A_BICHO, V_DISPARA_PISTOLA_A_DUMMY, V_DISPARA_PISTOLA_A_POSICION},
    {"METRALLETA", 2, V_DISPARA_METRALLETA_A_BICHO, V_DISPARA_METRALLETA_A_DUMMY, V_DISPARA_METRALLETA_A_POSICION},
    {"RIFLECORTO", 2, V_DISPARA_RIFLECORTO_A_BICHO, V_DISPARA_RIFLECORTO_A_DUMMY, V_DISPARA_RIFLECORTO_A_POSICION},
    {"ARPON", 2, V_DISPARA_ARPON_A_BICHO, V_DISPARA_ARPON_A_DUMMY, V_DISPARA_ARPON_A_POSICION},
    {"RIFLE", 2, V_DISPARA_RIFLE_A_BICHO, V_DISPARA_RIFLE_A_DUMMY, V_DISPARA_RIFLE_A_POSICION},
    {"CUCHILLO", 4, V_ACUCHILLA, V_NULO, V_NULO},
    {"PORRA", 4, V_ATONTA_CON_PORRA, V_NULO, V_NULO},
    {"INSIGNIA", 8, V_DISTRAE_A_BICHO, V_NULO, V_NULO},
    {"PINTALABIOS", 8, V_DISTRAE_A_BICHO, V_NULO, V_NULO},
    {"BAZOOKA", 2, V_DISPARA_BAZOOKA_A_BICHO, V_DISPARA_BAZOOKA_A_DUMMY, V_DISPARA_BAZOOKA_A_POSICION},
    {"GRANADA", 0, V_NULO, V_NULO, V_LANZA_GRANADA},
    {"LANZARTABACO", 0, V_NULO, V_NULO, V_LANZARTABACO},
    {"PEGARSE_A_BICHO", 4, V_PEGATE_A_BICHO, V_NULO, V_NULO},
    {"GOLPEAR", 4, V_ATONTA, V_NULO, V_NULO},
}};

// The tests tell apart rows that depend on the unit's present state: the two SENUELO switches look
// at different flag bits, and the two QUITAR rows share V_QUITAR_TRAJE but ask for different
// suits. Those rows carry bit -1, so the test alone restricts them.
constexpr std::array<TItemConsola, NUM_ITEMS_CONSOLA> kItems{{
    {"PISTOLA", V_DESENFUNDA_PISTOLA, 0, 0, 6, true, nullptr},
    {"RIFLE", V_DESENFUNDA_RIFLE, 0, 0, 8, true, nullptr},
    {"SENUELO", V_SUELTA_BICHO_DESDE_JUEGO, 1, 5, 4, false, nullptr},
    {"CUCHILLO", V_NULO, 0, 0, 7, true, nullptr},
    {"SENUELOON", V_DESACTIVA_SENUELO, 0, 0, -1, false, [](const CBicho* b) { return (Flags2(b) & 0x40) != 0; }},
    {"SENUELOOFF", V_ACTIVA_SENUELO, 0, 0, -1, false, [](const CBicho* b) { return (Flags2(b) & 0x80) != 0; }},
    {"GRANADA", V_NULO, 0, 0, 22, true, nullptr},
    {"BAZOOKA", V_DESENFUNDA_BAZOOKA, 0, 0, 23, true, nullptr},
    {"SILBATO", V_USA_SILBATO, 0, 0, 26, false, nullptr},
    {"BOMBA_ACT", V_PON_BOMBA_ACT_EN_POSICION, 2, 7, 2, false, nullptr},
    {"BOMBA", V_PON_BOMBA_TIEMPO_EN_POSICION, 2, 6, 1, false, nullptr},
    {"MINA", V_PON_MINA_EN_POSICION, 2, 40, 27, false, nullptr},
    {"MINACONTRACARRO", V_PON_MINACONTRACARRO_EN_POSICION, 2, 41, 28, false, nullptr},
    {"ACTIVADOR", V_ACTIVA_BOMBA, 0, 0, 3, false, nullptr},
    {"PONER_TRAJE_BUZO", V_PONTE_TRAJE_BUZO, 0, 0, 31, false, nullptr},
    {"QUITAR_TRAJE_BUZO", V_QUITAR_TRAJE, 0, 0, -1, false, [](const CBicho* b) { return Traje(b) == TRAJEBUZO; }},
    {"GOLPEAR", V_NULO, 0, 0, -1, true, nullptr},
    {"LANZARTABACO", V_NULO, 0, 0, 36, true, nullptr},
    {"METRALLETA", V_DESENFUNDA_METRALLETA, 0, 0, 38, true, nullptr},
    {"RIFLECORTO", V_DESENFUNDA_RIFLECORTO, 0, 0, 39, true, nullptr},
    {"PONER_TRAJENIEVE", V_PONTE_TRAJENIEVE, 0, 0, 45, false, nullptr},
    {"QUITAR_TRAJENIEVE", V_QUITAR_TRAJE, 0, 0, -1, false, [](const CBicho* b) { return Traje(b) == TRAJENIEVE; }},
    {"EMERGER", V_EMERGE, 0, 0, -1, false,
     [](const CBicho* b) { return b && b->m_eEstadoFisico == FST_BUCEANDO && Capaz(b, 0x40); }},
    {"SUMERGIR", V_SUMERGETE, 0, 0, -1, false,
     [](const CBicho* b) { return b && b->m_eEstadoFisico == FST_NADANDO && Capaz(b, 0x80); }},
}};

// Element ids resolved once (the token table is fixed).
template <typename Fila, std::size_t N>
const std::array<int32_t, N>& Elementos(const std::array<Fila, N>& tabla) {
  // There is one such array per row type and size, not per table passed. Weapons and items differ
  // in both, so they don't mix; a second table of the same type and size would get the ids of the
  // first.
  static const std::array<int32_t, N> ids = [&] {
    std::array<int32_t, N> r{};
    for (std::size_t i = 0; i < N; ++i) r[i] = IdElementoDeToken(tabla[i].szElemento);
    return r;
  }();
  return ids;
}

const TArmaConsola* Arma(int32_t iElemento) {
  const auto& ids = Elementos(kArmas);
  // Element 0 matches no row, even if a token had resolved to 0.
  for (std::size_t i = 0; i < kArmas.size(); ++i)
    if (iElemento != 0 && ids[i] == iElemento) return &kArmas[i];
  return nullptr;
}

// A word of the element's weapon row; 0 when the element is not a weapon.
int32_t CampoArma(int32_t iElemento, int32_t TArmaConsola::*pCampo) {
  const TArmaConsola* a = Arma(iElemento);
  return a ? a->*pCampo : 0;
}

bool TieneBit(const CBicho* b, int32_t iBit) {
  // A row without an equipment bit passes for a null unit too.
  if (iBit < 0) return true;
  const TInfoAliado* a = Info(b);
  // The bits run across 32-bit words: bit 38 is bit 6 of word 1. The limit of 64 keeps the index
  // to words 0 and 1.
  return a && iBit < 64 && (a->m_uPermisos[iBit / 32] & (1u << (iBit % 32)));
}

}  // namespace tablas_consola

namespace tc = tablas_consola;

// The index is not checked here or in GetItemConsola: it must be 0..13 for weapons and 0..23 for
// items.
const TArmaConsola& GetArmaConsola(int32_t i) { return tc::kArmas[std::size_t(i)]; }
const TItemConsola& GetItemConsola(int32_t i) { return tc::kItems[std::size_t(i)]; }
// The row's position comes from its address, so the argument must be the reference GetArmaConsola
// gives; a copy of the row would yield a meaningless index. ElementoDeItem has the same rule.
int32_t ElementoDeArma(const TArmaConsola& a) { return tc::Elementos(tc::kArmas)[std::size_t(&a - tc::kArmas.data())]; }
int32_t ElementoDeItem(const TItemConsola& i) { return tc::Elementos(tc::kItems)[std::size_t(&i - tc::kItems.data())]; }

int32_t TipoArmaConsola(int32_t iElemento) { return tc::CampoArma(iElemento, &TArmaConsola::iTipo); }
int32_t VerboBichoArmaConsola(int32_t iElemento) { return tc::CampoArma(iElemento, &TArmaConsola::eVerboBicho); }
int32_t VerboDummyArmaConsola(int32_t iElemento) { return tc::CampoArma(iElemento, &TArmaConsola::eVerboDummy); }
int32_t VerboPosicionArmaConsola(int32_t iElemento) { return tc::CampoArma(iElemento, &TArmaConsola::eVerboPosicion); }

// The row's fnPrueba is not run here, so a row found may still be refused by PasaItemConsola.
const TItemConsola* BuscaItemConsola(const CBicho* pBicho, int32_t iElemento) {
  const auto& ids = tc::Elementos(tc::kItems);
  for (std::size_t i = 0; i < tc::kItems.size(); ++i)
    if (iElemento != 0 && ids[i] == iElemento && tc::TieneBit(pBicho, tc::kItems[i].iBitItem))
      return &tc::kItems[i];
  return nullptr;
}

// Takes no unit, so neither equipment nor state counts.
int32_t GetVerboItemConsola(int32_t iElemento) {
  const auto& ids = tc::Elementos(tc::kItems);
  for (std::size_t i = 0; i < tc::kItems.size(); ++i)
    if (iElemento != 0 && ids[i] == iElemento) return tc::kItems[i].eVerbo;
  return 0;
}

// The tests in the table accept a null unit and answer false for it.
bool PasaItemConsola(const TItemConsola& fila, const CBicho* pBicho) { return !fila.fnPrueba || fila.fnPrueba(pBicho); }
