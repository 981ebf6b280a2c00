/*
 * Holds the selectable items in two run-time sets, simple and multiple, each split into immediate,
 * cursor and weapon rows. CreaTablaItemsSimples and CreaTablaItemsMulti copy the constant rows
 * below into the sets; until they have run, the searches find nothing and the totals are 0. The
 * sets are function-local statics that the lookups share, so a rebuild is seen by each later call.
 * Two orders apply: the global index counts immediate, cursor, weapon, while a search goes weapon,
 * cursor, immediate.
 */
#include "Interfaz/TablasItems.h"

#include <array>
#include <vector>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Interfaz/CursoresLogicos.h"

namespace {

// ---- The rows, in the order of their global index ----
constexpr TFilaItem kInmediatosSimples[] = {
    {"IT_AGACHARSE_S", 3, 7, V_AGACHATE, -1, V_NULO},
    {"IT_LEVANTARSE_NORMAL_S", 4, 8, V_LEVANTATE, -1, V_NULO},
    {"IT_LEVANTARSE_SIGILO_S", 5, 9, V_LEVANTATE, -1, V_NULO},
    {"IT_AGACHARSE_LEVANTARSE_S", 6, 10, V_AGACHA_LEVANTA, -1, V_NULO},
    {"IT_SALIR_S", 7, 13, V_SAL_DE_VEHICULO, -1, V_NULO},
    {"IT_ACTIVADOR_S", 8, 16, V_ACTIVA_BOMBA, -1, V_NULO},
    {"IT_SENUELOON_S", 10, 18, V_DESACTIVA_SENUELO, -1, V_NULO},
    {"IT_SENUELOOFF_S", 11, 19, V_ACTIVA_SENUELO, -1, V_NULO},
    {"IT_ZODIAK_S", 12, 20, V_SUELTA_BICHO_DESDE_JUEGO, -1, V_NULO},
    {"IT_RIFLE_ASOMADO_S", 15, 22, V_APUNTA_RIFLE_POR_VENTANA, -1, V_NULO},
    {"IT_TECLADOON_S", 16, 23, V_TERMINA_CONTROL_POR_TECLADO, -1, V_NULO},
    {"IT_TECLADOOFF_S", 17, 24, V_EMPIEZA_CONTROL_POR_TECLADO, -1, V_NULO},
    {"IT_DISFRAZSOLDADO_S", 18, 25, V_USA_DISFRAZ_SOLDADO, -1, V_NULO},
    {"IT_DISFRAZCABO_S", 20, 26, V_USA_DISFRAZ_CABO, -1, V_NULO},
    {"IT_DISFRAZOFICIAL_S", 21, 27, V_USA_DISFRAZ_OFICIAL, -1, V_NULO},
    {"IT_DISFRAZSOLDADONIEVE_S", 22, 25, V_USA_DISFRAZ_SOLDADONIEVE, -1, V_NULO},
    {"IT_DISFRAZCABONIEVE_S", 24, 26, V_USA_DISFRAZ_CABONIEVE, -1, V_NULO},
    {"IT_DISFRAZOFICIALNIEVE_S", 25, 27, V_USA_DISFRAZ_OFICIALNIEVE, -1, V_NULO},
    {"IT_DISFRAZCIVIL_S", 26, 28, V_QUITAR_TRAJE, -1, V_NULO},
    {"IT_EMERGER_S", 32, 34, V_EMERGE, -1, V_NULO},
    {"IT_PEGARSE_S", 34, 37, V_PEGATE_A_PARED, -1, V_NULO},
    {"IT_DESPEGARSE_S", 35, 38, V_DESPEGATE_DE_PARED, -1, V_NULO},
    {"IT_AP_DEPIE_S", 64, 103, V_SET_AP_DEPIE, -1, V_NULO},
    {"IT_AP_ARRODILLADO_S", 66, 105, V_SET_AP_ARRODILLADO, -1, V_NULO},
    {"IT_AP_TUMBADO_S", 65, 104, V_SET_AP_TUMBADO, -1, V_NULO},
    {"IT_INT_EXT_VEHICULO_S", 41, 44, V_INTERIOR_EXTERIOR_VEHICULO, -1, V_NULO},
    {"IT_SILBATO_S", 49, 53, V_USA_SILBATO, -1, V_NULO},
    {"IT_PONER_TRAJE_BUZO_S", 57, 56, V_PONTE_TRAJE_BUZO, -1, V_NULO},
    {"IT_QUITAR_TRAJE_BUZO_S", 58, 57, V_QUITAR_TRAJE, -1, V_NULO},
    {"IT_ATACAR_S", 68, 107, V_PONTE_EN_MODO_ATAQUE, -1, V_NULO},
    {"IT_NO_ATACAR_S", 69, 108, V_PONTE_EN_MODO_NO_ATAQUE, -1, V_NULO},
    {"IT_PONER_VESTIDOTAMSIRA_S", 76, 58, V_PONTE_VESTIDOTAMSIRA, -1, V_NULO},
    {"IT_QUITAR_VESTIDOTAMSIRA_S", 77, 59, V_QUITAR_TRAJE, -1, V_NULO},
    {"IT_PONER_TRAJENIEVE_S", 78, 60, V_PONTE_TRAJENIEVE, -1, V_NULO},
    {"IT_QUITAR_TRAJENIEVE_S", 79, 61, V_QUITAR_TRAJE, -1, V_NULO},
    {"IT_PONER_TRAJEPRESO_S", 80, 62, V_PONTE_TRAJE_PRESO, -1, V_NULO},
    {"IT_QUITAR_TRAJEPRESO_S", 81, 63, V_QUITAR_TRAJE, -1, V_NULO},
    {"IT_APVEN_ALIADO_S", 92, 136, V_VIGILA_EN_VENTANA, -1, V_NULO},
    {"IT_LATA_COMIDA_S", 93, 137, V_COME_DESDE_INVENTARIO, -1, V_NULO},
    {"IT_APOSTAR_NOMAS_S", 94, 138, V_VIGILA_COMO_ESTES, -1, V_NULO},
};
// The cursor rows leave the immediate verb at V_NULO, since picking one only changes the cursor.
// Few carry a release verb, for instance IT_PRISMATICOS_S with V_GUARDA_PRISMATICOS. Inserting a
// row shifts the global index of those after it, but not their iId, which is what a saved game
// relies on.
constexpr TFilaItem kCursoresSimples[] = {
    {"IT_CUCHILLO_S", 2, 5, V_NULO, 9, V_NULO},
    {"IT_SENUELO_S", 9, 17, V_NULO, 78, V_NULO},
    {"IT_INSIGNIA_S", 27, 29, V_NULO, 17, V_NULO},
    {"IT_PINTALABIOS_S", 28, 30, V_NULO, 18, V_DEJA_DE_DISTRAER},
    {"IT_ESPIAMIRAR_S", 29, 31, V_NULO, 74, V_NULO},
    {"IT_ESPIAIRA_S", 30, 32, V_NULO, 75, V_NULO},
    {"IT_EXAMINAR_S", 33, 35, V_NULO, 21, V_NULO},
    {"IT_SELECALICHUSMA_S", 62, 36, V_NULO, 22, V_NULO},
    {"IT_EMBORRACHAR_S", 36, 39, V_NULO, 23, V_NULO},
    {"IT_REPARAR_S", 37, 40, V_NULO, 24, V_NULO},
    {"IT_GRANADA_S", 38, 41, V_NULO, 25, V_NULO},
    {"IT_APVEN_S", 67, 106, V_NULO, 39, V_NULO},
    {"IT_BOTIQUIN_S", 42, 45, V_NULO, 40, V_NULO},
    {"IT_TENAZAS_S", 43, 46, V_NULO, 41, V_NULO},
    {"IT_SOPLETE_S", 44, 47, V_NULO, 42, V_NULO},
    {"IT_SIGUEME_S", 45, 48, V_NULO, 43, V_NULO},
    {"IT_QUEDATE_S", 63, 49, V_NULO, 44, V_NULO},
    {"IT_PRISMATICOS_S", 48, 52, V_NULO, 47, V_GUARDA_PRISMATICOS},
    {"IT_BOMBA_ACT_S", 50, 15, V_NULO, 48, V_NULO},
    {"IT_BOMBA_TIEMPO_S", 51, 14, V_NULO, 49, V_NULO},
    {"IT_MINA_S", 52, 54, V_NULO, 50, V_NULO},
    {"IT_MINACONTRACARRO_S", 53, 55, V_NULO, 51, V_NULO},
    {"IT_GANZUA_S", 54, 64, V_NULO, 52, V_NULO},
    {"IT_JERINGUILLA_S", 56, 65, V_NULO, 55, V_NULO},
    {"IT_ENTERRARSE_S", 59, 66, V_NULO, 56, V_NULO},
    {"IT_GOLPEAR_S", 60, 67, V_NULO, 57, V_NULO},
    {"IT_MOLOTOV_S", 61, 68, V_NULO, 58, V_NULO},
    {"IT_PEGARSE_A_BICHO_S", 71, 69, V_NULO, 62, V_DESPEGATE_DE_BICHO},
    {"IT_COMIDAPERRO_S", 72, 70, V_NULO, 63, V_NULO},
    {"IT_USARCOMIDAPECES_S", 73, 71, V_NULO, 64, V_NULO},
    {"IT_LANZARTABACO_S", 75, 42, V_NULO, 66, V_NULO},
    {"IT_ESCALA_ENROLLABLE_S", 83, 73, V_NULO, 68, V_NULO},
    {"IT_PORRA_S", 85, 6, V_NULO, 70, V_NULO},
    {"IT_CEPO_S", 86, 74, V_NULO, 71, V_NULO},
    {"IT_PALA_S", 87, 75, V_NULO, 72, V_NULO},
    {"IT_CABLETRAMPA_S", 88, 76, V_NULO, 73, V_ANULA_TENDER_TRAMPA_CABLE},
    {"IT_INTERROGAR_S", 89, 134, V_NULO, 76, V_DEJA_DE_IR},
    {"IT_MUNECO_S", 91, 135, V_NULO, 77, V_NULO},
};
// What puts a row here is that it sends a verb and also sets a cursor, not that it is a weapon:
// IT_SUMERGIR_S sends V_SUMERGETE with cursor 19 and has nothing to send when let go, and
// IT_DETECTOR_S is here too.
constexpr TFilaItem kArmasSimples[] = {
    {"IT_PISTOLA_S", 1, 1, V_DESENFUNDA_PISTOLA, 5, V_ENFUNDA_ARMA},
    {"IT_RIFLE_S", 14, 21, V_DESENFUNDA_RIFLE, 16, V_ENFUNDA_ARMA},
    {"IT_SUMERGIR_S", 31, 33, V_SUMERGETE, 19, V_NULO},
    {"IT_LANZALLAMAS_S", 46, 50, V_DESENFUNDA_LANZALLAMAS, 45, V_ENFUNDA_LANZALLAMAS},
    {"IT_BAZOOKA_S", 47, 51, V_DESENFUNDA_BAZOOKA, 46, V_ENFUNDA_BAZOOKA},
    {"IT_DETECTOR_S", 39, 43, V_DETECTA_EXPLOSIVOS, 26, V_GUARDA_DETECTOR},
    {"IT_DISPARAR_ARPON_S", 74, 72, V_DESENFUNDA_ARPON, 65, V_ENFUNDA_ARPON},
    {"IT_METRALLETA_S", 82, 2, V_DESENFUNDA_METRALLETA, 6, V_ENFUNDA_METRALLETA},
    {"IT_RIFLECORTO_S", 84, 3, V_DESENFUNDA_RIFLECORTO, 7, V_ENFUNDA_RIFLECORTO},
    {"IT_TIRACHINAS_S", 90, 4, V_DESENFUNDA_TIRACHINAS, 8, V_ENFUNDA_TIRACHINAS},
};
// Ids here are a separate numbering from the simple rows: id 2 is IT_AGACHARSE_M in this set but
// IT_CUCHILLO_S in the simple one. An id therefore has to be looked up in the set it came from.
constexpr TFilaItem kInmediatosMulti[] = {
    {"IT_AGACHARSE_M", 2, 11, V_AGACHATE, -1, V_NULO},
    {"IT_LEVANTARSE_M", 3, 12, V_LEVANTATE, -1, V_NULO},
    {"IT_SALIR_M", 5, 13, V_SAL_DE_VEHICULO, -1, V_NULO},
    {"IT_TECLADOON_M", 6, 23, V_TERMINA_CONTROL_POR_TECLADO, -1, V_NULO},
    {"IT_TECLADOOFF_M", 7, 24, V_EMPIEZA_CONTROL_POR_TECLADO, -1, V_NULO},
    {"IT_AGACHARSE_LEVANTARSE_M", 4, 10, V_AGACHA_LEVANTA, -1, V_NULO},
    {"IT_ATACAR_M", 8, 107, V_PONTE_EN_MODO_ATAQUE, -1, V_NULO},
    {"IT_NO_ATACAR_M", 9, 108, V_PONTE_EN_MODO_NO_ATAQUE, -1, V_NULO},
    {"IT_AP_DEPIE_M", 10, 103, V_SET_AP_DEPIE, -1, V_NULO},
    {"IT_AP_ARRODILLADO_M", 12, 105, V_SET_AP_ARRODILLADO, -1, V_NULO},
    {"IT_AP_TUMBADO_M", 11, 104, V_SET_AP_TUMBADO, -1, V_NULO},
};
// The multiple selection has no cursor rows, so its weapon rows follow the 11 immediate ones
// directly and IT_PISTOLA_M gets global index 11.
constexpr TFilaItem kArmasMulti[] = {
    {"IT_PISTOLA_M", 1, 1, V_DESENFUNDA_PISTOLA, 3, V_ENFUNDA_ARMA},
};

// The three tables of an item set, each with a fixed room.
struct TTablaItems {
  // The limit holds for each of the three vectors, not for their sum. The simple set has room for
  // 95 of each kind and uses 40, 38 and 10.
  size_t uCapacidad;
  // Indexed by the enum's values, so 0 is immediate, 1 cursor and 2 weapon. Nombre walks the array
  // in this order, which makes the enum's numbering part of the global index.
  std::array<std::vector<TFilaItem>, 3> filas;  // by TTipoFilaItem
  // Each set has its own text, which names the exported function that was given the bad index.
  const char* szErrorIndice;

  // 0, or 1 when the table is full.
  int32_t Anade(TTipoFilaItem eTipo, const TFilaItem& fila) {
    std::vector<TFilaItem>& t = filas[static_cast<size_t>(eTipo)];
    // A full table refuses the row and stays as it was.
    if (t.size() >= uCapacidad) return 1;
    t.push_back(fila);
    return 0;
  }
  template <size_t N>
  int32_t AnadeTodas(TTipoFilaItem eTipo, const TFilaItem (&aFilas)[N]) {
    // Stops at the first row refused; the rows added before it remain in the table.
    for (const TFilaItem& f : aFilas)
      if (Anade(eTipo, f) != 0) return 1;
    return 0;
  }
  int32_t Total() const { return int32_t(filas[0].size() + filas[1].size() + filas[2].size()); }
  const char* Nombre(int32_t iIndice) const {
    // Each vector that doesn't hold the index takes its size off it. Simple index 45 is past the
    // 40 immediate rows, leaving 5, the cursor row IT_ESPIAIRA_S; index 80 leaves 40, then 2, the
    // weapon row IT_SUMERGIR_S. A negative index only gets smaller, fails each range test and ends
    // at the message.
    for (const auto& t : filas) {
      if (iIndice >= 0 && size_t(iIndice) < t.size()) return t[size_t(iIndice)].szNombre;
      iIndice -= int32_t(t.size());
    }
    // The text is passed as an argument, so a percent sign in it would not be read as a format.
    GLOG("%s", szErrorIndice);
    return nullptr;
  }
  template <class F>
  const TFilaItem* Busca(F&& coincide, TTipoFilaItem* pTipo) const {
    // The order decides which row wins if two kinds share a name or an id.
    for (TTipoFilaItem eTipo : {ITEM_ARMA, ITEM_CURSOR, ITEM_INMEDIATO})
      for (const TFilaItem& f : filas[static_cast<size_t>(eTipo)])
        if (coincide(f)) {
          // Written on a match only; after a null answer the caller's variable still has its old
          // value.
          if (pTipo) *pTipo = eTipo;
          // Points into the vector, so it holds until the set is built again. The name inside the
          // row is a string literal and outlives that.
          return &f;
        }
    return nullptr;
  }
};

TTablaItems& ItemsSimples() {
  // A hex escape runs on over as many hex digits as follow it. These end where intended because
  // the next letter is n or l; before a letter from a to f the literal would have to be split.
  static TTablaItems t{95, {}, "ERR: Se ha pasado un \xEDndice no v\xE1lido a la funci\xF3n GetItemSimpleStr()\n"};
  return t;
}

TTablaItems& ItemsMulti() {
  static TTablaItems t{13, {}, "ERR: Se ha pasado un \xEDndice no v\xE1lido a la funci\xF3n GetItemMultiStr()\n"};
  return t;
}

const TFilaItem* FilaItemPorNombre(const TTablaItems& t, const char* szNombre, TTipoFilaItem* pTipo) {
  // Null would otherwise reach the comparison; it counts as not found.
  if (!szNombre) return nullptr;
  return t.Busca([&](const TFilaItem& f) { return IgualesSinCaso(f.szNombre, szNombre); }, pTipo);
}

const TFilaItem* FilaItemPorId(const TTablaItems& t, int32_t iId, TTipoFilaItem* pTipo) {
  return t.Busca([&](const TFilaItem& f) { return f.iId == iId; }, pTipo);
}

}  // namespace

// Clearing first lets the call be repeated without doubling rows. On a full table it returns 1 and
// leaves the rows added so far, so the result must be checked before the set is relied on.
int32_t CreaTablaItemsSimples() {
  TTablaItems& t = ItemsSimples();
  for (auto& v : t.filas) v.clear();
  if (t.AnadeTodas(ITEM_INMEDIATO, kInmediatosSimples) != 0) return 1;
  if (t.AnadeTodas(ITEM_CURSOR, kCursoresSimples) != 0) return 1;
  return t.AnadeTodas(ITEM_ARMA, kArmasSimples);
}

// The cursor vector is cleared like the others but gets no rows, so a multi search never reports
// ITEM_CURSOR.
int32_t CreaTablaItemsMulti() {
  TTablaItems& t = ItemsMulti();
  for (auto& v : t.filas) v.clear();
  if (t.AnadeTodas(ITEM_INMEDIATO, kInmediatosMulti) != 0) return 1;
  return t.AnadeTodas(ITEM_ARMA, kArmasMulti);
}

const TFilaItem* BuscaItemSimple(const char* szNombre, TTipoFilaItem* pTipo) { return FilaItemPorNombre(ItemsSimples(), szNombre, pTipo); }
const TFilaItem* BuscaItemSimplePorId(int32_t iId, TTipoFilaItem* pTipo) { return FilaItemPorId(ItemsSimples(), iId, pTipo); }
const TFilaItem* BuscaItemMulti(const char* szNombre, TTipoFilaItem* pTipo) { return FilaItemPorNombre(ItemsMulti(), szNombre, pTipo); }
const TFilaItem* BuscaItemMultiPorId(int32_t iId, TTipoFilaItem* pTipo) { return FilaItemPorId(ItemsMulti(), iId, pTipo); }

// The count to loop over with GetItemSimpleStr: valid indexes run from 0 to this value minus one,
// 88 rows once the simple set is built.
int32_t GetNumItemsSimples() { return ItemsSimples().Total(); }
const char* GetItemSimpleStr(int32_t iIndice) { return ItemsSimples().Nombre(iIndice); }
int32_t GetNumItemsMulti() { return ItemsMulti().Total(); }
const char* GetItemMultiStr(int32_t iIndice) { return ItemsMulti().Nombre(iIndice); }
