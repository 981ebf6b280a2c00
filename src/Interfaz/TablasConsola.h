#pragma once
// The pad-driven interface's two fixed tables: which verbs a weapon gives on a unit, a dummy and
// a position (and which units it may take: its kind is a mask over their cursor flags), and which
// item rows a squad member can use from the items list.
#include <cstdint>

class CBicho;

struct TArmaConsola {
  const char* szElemento;
  int32_t iTipo;  // 0 positions only; else a mask over FL_CUR_ (2 shootable, 4 stabbable, 8 distractible)
  int32_t eVerboBicho, eVerboDummy, eVerboPosicion;
};

struct TItemConsola {
  const char* szElemento;
  int32_t eVerbo;
  int32_t iColocacion;  // 0 nothing, 1 the first held object of iTipoObjeto, 2 the ally's position
  int32_t iTipoObjeto;
  int32_t iBitItem;     // the equipment bit the ally must have; -1 none
  bool bObjetivo;       // the item aims at a target (the target picker)
  bool (*fnPrueba)(const CBicho* pBicho);  // null: none
};

inline constexpr int32_t NUM_ARMAS_CONSOLA = 14, NUM_ITEMS_CONSOLA = 24;
const TArmaConsola& GetArmaConsola(int32_t i);
const TItemConsola& GetItemConsola(int32_t i);
// The element id (IdElementoDeToken) of a row.
int32_t ElementoDeArma(const TArmaConsola& a);
int32_t ElementoDeItem(const TItemConsola& i);
// By element id; 0 when the element is not in the weapon table.
int32_t TipoArmaConsola(int32_t iElemento);
int32_t VerboBichoArmaConsola(int32_t iElemento);
int32_t VerboDummyArmaConsola(int32_t iElemento);
int32_t VerboPosicionArmaConsola(int32_t iElemento);
// The first row of the element whose equipment bit is none or set for the unit; null otherwise.
const TItemConsola* BuscaItemConsola(const CBicho* pBicho, int32_t iElemento);
// The verb of the element's first row; 0 when it has none.
int32_t GetVerboItemConsola(int32_t iElemento);
// The row's test (true without one).
bool PasaItemConsola(const TItemConsola& fila, const CBicho* pBicho);
