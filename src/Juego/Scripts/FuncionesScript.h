#pragma once
// The script functions (26 of them, by id), the ten condition operators, condition expressions
// and parameter blocks, which both script lines and function calls use to read and hold their
// parameters against a parameter descriptor.
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/Scripts/ParScript.h"
#include "Juego/Scripts/PoolScript.h"

class CMsb;

// What a line type or a function declares of its parameters.
struct TDescParamsScript {
  int32_t nParams = 0;     // at most 5
  int32_t nOpcionales = 0;  // how many of the last may be left out
  int32_t aiTipos[5] = {};  // TDS codes, TDS_CUALQUIERA for any
  const char* szDefecto = nullptr;  // MSB text of the optional parameters' values
  const char* aszPalabras[5][2] = {};  // per parameter, the words read as true and as false
};

class CBloqueParScript : public CConPoolScript {
 public:
  // Reads nDados entries of the node from entry iPrimera against the descriptor (missing
  // trailing ones take the defaults). A node with fewer entries reads nothing (0, no block).
  static int32_t Lee(const CMsb* pNodo, int32_t iPrimera, int32_t nDados, const TDescParamsScript& desc,
                     CjtoVarScript* pVars, const TContextoScript& ctx, std::unique_ptr<CBloqueParScript>& pBloque);
  // The value of parameter i now (beyond the count: a missing parameter, null).
  ContenedorDatoScript* GetParam(int32_t i, CjtoVarScript* pVars) {
    if (i < 0 || i >= GetNum() || !m_Params[size_t(i)]) return nullptr;
    return m_Params[size_t(i)]->GetDato(pVars);
  }
  int32_t PostCarga();
  int32_t GetNum() const { return int32_t(m_Params.size()); }

  const TDescParamsScript* m_pDesc = nullptr;
  std::vector<std::unique_ptr<ParScript>> m_Params;
};

// The tree of one of the program's constant MSB texts (the defaults of a descriptor, built-in
// declarations), parsed on its first use and kept for the thread: scripts name the same few texts
// on thousands of lines. Null when the text does not parse (it is parsed, and logged, again).
const CMsb* RaizTextoFijoScript(const char* szTexto);

// ---- Functions ----

struct TFuncionScript {
  int32_t iId;
  const char* szNombre;
  TDescParamsScript desc;
  int32_t iTipoResultado;
  void (*fnCuerpo)(CBloqueParScript& params, CjtoVarScript* pVars, ContenedorDatoScript& resultado);
};

class TablaFuncionesScript {
 public:
  static constexpr int32_t NUM_FUNCIONES = 26;
  // The id of a name, without regard to case; -1 when none.
  static int32_t BuscaFuncion(const char* szNombre);
  static const TFuncionScript* GetFuncion(int32_t iId);
  static int32_t GetTipoResultado(int32_t iId);
  // "INDEFINIDO" for -1, "DESCONOCIDO" outside the table.
  static const char* GetNombre(int32_t iId);
  // Calls the function into the holder (made anew with the result type); false (logged) for an
  // id outside the table.
  static bool LlamaFuncion(int32_t iId, CBloqueParScript* pParams, CjtoVarScript* pVars,
                           ContenedorDatoScript& resultado);
};

// ---- Operators and conditions ----

enum : int32_t {
  OPS_Y = 0, OPS_O, OPS_NO, OPS_SI, OPS_IGUAL, OPS_MENOR, OPS_MAYOR, OPS_DISTINTO, OPS_MAYOR_IGUAL, OPS_MENOR_IGUAL,
  NUM_OPERADORES_SCRIPT
};
struct TOperadorScript {
  int32_t iId;
  int32_t nOperandos;
  const char* szTexto;
};
// The id of an operator text; -1 when none (logged when asked to).
int32_t BuscaOperadorScript(const char* szTexto, bool bInforma = false);
const TOperadorScript* GetOperadorScript(int32_t iId);
// A token naming an operator of that many operands; 1 (logged) otherwise, and for no node.
int32_t LeeOperadorScript(const CMsb* pNodo, int32_t nOperandos, int32_t& iOperador);

class CondicionScript : public CConPoolScript {
 public:
  // ( op a ) or ( a op b ); b is read as a value of the type a has now.
  int32_t Lee(int32_t iTipoResultado, const CMsb* pNodo, CjtoVarScript* pVars, const TContextoScript& ctx);
  // Its result holder, recomputed.
  ContenedorDatoScript* Evalua(CjtoVarScript* pVars);
  int32_t PostCarga();
  void Libera();

  uint8_t m_bInicializado = 0;
  std::unique_ptr<ParScript> m_pA, m_pB;
  int32_t m_iOperador = -1;
  int32_t m_iTipoResultado = TDS_BOOL;
  std::unique_ptr<ContenedorDatoScript> m_pResultado;
};
