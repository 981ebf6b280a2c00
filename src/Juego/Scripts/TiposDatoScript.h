#pragma once
// The vocabulary of script data: the TDS_ type codes that both script languages compute with,
// their names, and the element type of each list type. The codes are stored in saved games and
// in the function and line tables.
#include <cstdint>

enum : int32_t {
  TDS_CUALQUIERA = -2,  // a parameter of any type (descriptors only)
  TDS_INDEFINIDO = -1,
  TDS_ETIQUETA = 0,
  TDS_CADENA = 1,
  TDS_NUMERO = 2,
  TDS_ANGULO = 3,
  TDS_POSXYZESC = 4,
  TDS_POSPREDEF = 5,
  TDS_ESTADOLOGICO = 6,
  TDS_BOOL = 7,
  TDS_BICHO = 8,
  TDS_MIEMBRO = 9,
  TDS_FLAGSREACT = 10,
  TDS_LISTA_POSPREDEF = 11,
  TDS_LISTA_BICHO = 12,
  TDS_LISTA_MIEMBRO = 13,
  TDS_LISTA_BOOL = 14,
  TDS_LISTA_NUMERO = 15,
  TDS_LISTA_CADENA = 16,
  TDS_LISTA_POSXYZESC = 17,
  TDS_LISTA_ESTADOLOGICO = 18,
  TDS_LISTA_FLAGSREACT = 19,
  TDS_MULTITIPO = 20,
};
// The index of no variable of a variable set.
constexpr int32_t NUM_INVALIDO_VAR_SCRIPT = -1;

inline bool EsTipoSimple(int32_t iTipo) { return iTipo >= TDS_ETIQUETA && iTipo <= TDS_FLAGSREACT; }
inline bool EsTipoLista(int32_t iTipo) { return iTipo >= TDS_LISTA_POSPREDEF && iTipo <= TDS_MULTITIPO; }

// The code of a type name, without regard to case (TDS_INDEFINIDO and unknown names give -1).
int32_t BuscaTipoDatoScript(const char* szNombre);
// The name of a code, "TDS_INDEFINIDO" for -1, "DESCONOCIDO" for any other code.
const char* GetNombreTipoDatoScript(int32_t iTipo);
// The element type of a list type (-1 for TDS_MULTITIPO{}, whose elements state their own, and
// for any code that is not a list type).
int32_t GetTipoElementoLista(int32_t iTipoLista);
