#pragma once
// The interface items' start-up tables: what the player can pick in a squad member's backpack
// (simple items) or for a multiple selection, by name and by the id saved games keep. A row issues
// its verb at once (immediate), makes a cursor current (cursor; the release verb when let go), or
// draws a weapon and makes its cursor current (weapon; the holster verb when let go). Built once by
// CreaTablaItemsSimples / CreaTablaItemsMulti (CursoresLogicos.h) and never released.
#include <cstdint>

#include "Juego/Unidades/OrdenUsuario.h"

enum TTipoFilaItem : int32_t { ITEM_INMEDIATO = 0, ITEM_CURSOR = 1, ITEM_ARMA = 2 };

struct TFilaItem {
  const char* szNombre;
  int32_t iId;       // the number saved games keep
  int32_t iGrafico;  // the icon in the interface graphics
  TVerbo eVerbo;     // immediate: its verb; weapon: the draw verb
  int32_t iCursor;   // cursor and weapon rows: the cursor made current (-1 for immediate rows)
  TVerbo eVerboSoltar;  // cursor and weapon rows: sent when let go unless V_NULO
};

// A row found by name (compared without regard to case) or by id, searching the weapon rows, then
// the cursor rows, then the immediate rows; null, without a message, when none matches. The kind
// goes to the optional output.
const TFilaItem* BuscaItemSimple(const char* szNombre, TTipoFilaItem* pTipo = nullptr);
const TFilaItem* BuscaItemSimplePorId(int32_t iId, TTipoFilaItem* pTipo = nullptr);
const TFilaItem* BuscaItemMulti(const char* szNombre, TTipoFilaItem* pTipo = nullptr);
const TFilaItem* BuscaItemMultiPorId(int32_t iId, TTipoFilaItem* pTipo = nullptr);

// The names by global index: the immediate rows first, then the cursor rows, then the weapon rows.
// An index past the end logs and answers null. (The mission editor lists the names with these.)
int32_t GetNumItemsSimples();
const char* GetItemSimpleStr(int32_t iIndice);
int32_t GetNumItemsMulti();
const char* GetItemMultiStr(int32_t iIndice);
