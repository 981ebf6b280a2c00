#pragma once
// The grammar of member scripts: one row per line type (the keyword that follows "!"), saying how
// the line runs, which parameters it takes with their kinds, defaults and true words, and the
// overload rows of the six keywords whose kinds follow the kind of their first parameter. The
// parser, the follower and the behaviours that carry out order lines read it. Constant data.
#include <cstdint>

#include "Juego/Scripts/FuncionesScript.h"
#include "Juego/Unidades/SigueScript.h"

struct TTipoLineaScript {
  // How a line runs.
  enum : int32_t { SALTADA = 0, CONTROL = 1, COMANDO = 2, ORDEN = 3 };
  // Substitution by the first parameter's kind, linking into a control block, resume after a call.
  enum : uint8_t { FL_SUSTITUIR = 1u << 0, FL_ENLAZAR = 1u << 1, FL_REPETIR = 1u << 2 };

  int32_t iId = -1;
  int32_t iClase = SALTADA;
  uint8_t uFlags = 0;
  TDescParamsScript desc;

  bool Sustituye() const { return (uFlags & FL_SUSTITUIR) != 0; }
  bool Enlaza() const { return (uFlags & FL_ENLAZAR) != 0; }
  bool Repite() const { return (uFlags & FL_REPETIR) != 0; }
  const char* Clave() const { return NombreLineaScript(iId); }
};

// The base row of an id, or null outside 0..62.
const TTipoLineaScript* GetTipoLineaScript(int32_t iId);
// The base row of a keyword, without regard to case; null when none.
const TTipoLineaScript* BuscaTipoLineaScript(const char* szClave);
// The first overload row of the id whose first parameter has the kind and that takes nDados
// parameters; null when none.
const TTipoLineaScript* BuscaSustitutaLineaScript(int32_t iId, int32_t iTipoPrimero, int32_t nDados);
// How many overload rows there are (52).
int32_t NumSustitutasLineaScript();
