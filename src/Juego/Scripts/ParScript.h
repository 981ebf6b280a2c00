#pragma once
// A parameter written in a script line or in a function call's list: a constant, a variable, an
// element of a list variable, a function call, a condition or a list of parameters. Its kind is
// decided once, when the script is read, against the type its line or function declares; its
// value is found when the line runs, with the variables of the unit that runs it.
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/Scripts/CjtoVarScript.h"
#include "Juego/Scripts/PoolScript.h"

class CBloqueParScript;
class CMsb;
class CondicionScript;

class ParScript : public CConPoolScript {
 public:
  enum : int32_t { INDEFINIDO = -1, CONSTANTE = 0, VARIABLE, FUNCION, CONDICION, ELEMENTO_LISTA, LISTA_PARAMETROS };

  ParScript();
  ~ParScript();
  ParScript(const ParScript&) = delete;
  ParScript& operator=(const ParScript&) = delete;

  // The holder the parameter designates now (pVars: the running variables, or null); null when
  // there is none. Constants and plain variables, the kinds most lines hold, are found here.
  ContenedorDatoScript* GetDato(CjtoVarScript* pVars) {
    if (m_iClase == CONSTANTE) return m_pConstante.get();
    if (m_iClase == VARIABLE) return pVars ? pVars->GetDato(m_iVariable) : nullptr;
    return GetDatoCalculado(pVars);
  }
  // Assigns the value to the variable or list element the parameter names.
  void Asigna(const ContenedorDatoScript& valor, CjtoVarScript* pVars) {
    if (m_iClase != VARIABLE) return AsignaOtro(valor, pVars);
    if (pVars) pVars->Asigna(m_iVariable, valor);
  }
  int32_t PostCarga();
  void Libera();
  int32_t GetClase() const { return m_iClase; }

  int32_t m_iClase = INDEFINIDO;
  std::unique_ptr<ContenedorDatoScript> m_pConstante;
  int32_t m_iVariable = NUM_INVALIDO_VAR_SCRIPT;
  std::unique_ptr<ParScript> m_pIndice;
  bool m_bCiclico = true;
  std::unique_ptr<CBloqueParScript> m_pBloque;
  int32_t m_iFuncion = -1;
  // Each call site keeps its own result, so that a call among another call's parameters does not
  // overwrite the outer call's result.
  std::unique_ptr<ContenedorDatoScript> m_pResultado;
  std::unique_ptr<CondicionScript> m_pCondicion;
  std::vector<std::unique_ptr<ParScript>> m_Elementos;

 private:
  // The kinds whose value is computed: function calls, conditions, list elements.
  ContenedorDatoScript* GetDatoCalculado(CjtoVarScript* pVars);
  // Assigning to a list element, or the refusal of the kinds that cannot take a value.
  void AsignaOtro(const ContenedorDatoScript& valor, CjtoVarScript* pVars);
};

// Reads a parameter expected to be of the type (TDS_CUALQUIERA: the node's own type). No node
// gives no parameter and no error. 0, or 1 (logged, no parameter).
int32_t LeeParScript(const CMsb* pNodo, int32_t iTipo, CjtoVarScript* pVars, const TContextoScript& ctx,
                     const char* szVerdad, const char* szFalso, std::unique_ptr<ParScript>& pPar);
// The type a node states: a variable's, a list element's, a function's result, TDS_BOOL for a
// condition, or ( TYPE value )'s; -1 (logged) otherwise.
int32_t GetTipoNodoParam(const CMsb* pNodo, const CjtoVarScript* pVars);

// ---- Recognising values in MSB nodes ----

bool EsLlamadaFuncionScript(const CMsb* pNodo);
// The function's name after the "%" (the node must be a call).
const char* GetNombreFuncionScript(const CMsb* pNodo);
bool EsVariableScript(const CMsb* pNodo);
bool EsElementoListaScript(const CMsb* pNodo);
// { { index } }: the index is limited to the last element instead of wrapped.
bool EsElementoListaLimitado(const CMsb* pNodo);
// The name after the "$" of a variable or element form; 1 when it does not start with "$".
int32_t GetNombreVariableScript(const CMsb* pNodo, char* szNombre);
bool EsCondicionScript(const CMsb* pNodo);
