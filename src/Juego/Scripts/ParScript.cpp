/*
 * Turns a node of script text into a parameter and later computes its value or assigns to it. The
 * recognisers tell the kinds of node apart by shape alone; LeeParScript tries them in order,
 * checks the type and calls itself for list indices. GetDatoCalculado, AsignaOtro and PostCarga
 * then branch on the class stored at reading. Variables are kept as indices, so a parameter must
 * be evaluated against a set with the same order as the one it was read with.
 */
#include "Juego/Scripts/ParScript.h"

#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Scripts/FuncionesScript.h"

namespace {

// Null nodes and nodes without text give false, so the recognisers can pass on the result of
// GetIndexed untested.
bool EmpiezaCon(const CMsb* pNodo, char c) {
  const char* sz = pNodo ? pNodo->GetStringPtr() : nullptr;
  return sz && sz[0] == c;
}

bool EsPalabra(const CMsb* pNodo, const char* szA, const char* szB = nullptr) {
  const char* sz = pNodo ? pNodo->GetStringPtr() : nullptr;
  return sz && (IgualesSinCaso(sz, szA) || (szB && IgualesSinCaso(sz, szB)));
}

bool EsOperador(const CMsb* pNodo) {
  const char* sz = pNodo ? pNodo->GetStringPtr() : nullptr;
  return sz && BuscaOperadorScript(sz) >= 0;
}

// A variable of the set by the node's name, of the expected type (or, for bElemento, with
// elements of it); -1 (logged) otherwise.
int32_t VariableDeTipo(const CMsb* pNodo, int32_t iTipo, const CjtoVarScript* pVars, const TContextoScript& ctx,
                       bool bElemento) {
  // Remains empty when the node names no variable, and the search below then runs with the empty
  // name.
  char szNombre[32] = {};
  GetNombreVariableScript(pNodo, szNombre);
  const int32_t i = pVars ? pVars->BuscaIndice(szNombre) : NUM_INVALIDO_VAR_SCRIPT;
  if (i == NUM_INVALIDO_VAR_SCRIPT) {
    GLOG("ERR: no se ha encontrado la variable: %s en el script: %s grupo: %s linea: %d\n", szNombre, ctx.szScript,
         ctx.szGrupo, ctx.iLinea);
    return -1;
  }
  const int32_t iTipoVar = pVars->GetTipoVar(i);
  // For an element it is the list's element type that must match: a list of numbers passes when
  // TDS_NUMERO is expected. The log names the variable's own type.
  const int32_t iTiene = bElemento ? GetTipoElementoLista(iTipoVar) : iTipoVar;
  if (iTiene != iTipo) {
    GLOG("ERR: el tipo:%s de la variable de script: %s no coincide con: %s en script: %s grupo:%s linea: %d\n",
         GetNombreTipoDatoScript(iTipoVar), szNombre, GetNombreTipoDatoScript(iTipo), ctx.szScript, ctx.szGrupo,
         ctx.iLinea);
    return -1;
  }
  return i;
}

}  // namespace

// ---- Recognisers ----

bool EsLlamadaFuncionScript(const CMsb* pNodo) {
  // A call has two children, the name with its leading % and the parameter block.
  return pNodo && pNodo->GetNumIndexed() == 2 && EmpiezaCon(pNodo->GetIndexed(0), '%');
}

// The result points into the node's own text past the %, so it must not outlive the node.
const char* GetNombreFuncionScript(const CMsb* pNodo) {
  const char* sz = EsLlamadaFuncionScript(pNodo) ? pNodo->GetIndexed(0)->GetStringPtr() : nullptr;
  return sz ? sz + 1 : "";
}

bool EsVariableScript(const CMsb* pNodo) { return pNodo && pNodo->GetNumIndexed() == 0 && EmpiezaCon(pNodo, '$'); }

// The four children are the variable, an opening bracket, the index and a closing bracket, as in
// $v { 2 }. Each bracket may be single or double independently of the other.
bool EsElementoListaScript(const CMsb* pNodo) {
  return pNodo && pNodo->GetNumIndexed() == 4 && EmpiezaCon(pNodo->GetIndexed(0), '$') &&
         EsPalabra(pNodo->GetIndexed(1), "{", "{{") && EsPalabra(pNodo->GetIndexed(3), "}", "}}");
}

// Both brackets must be doubled; a mixed pair still names an element but is read as cyclic.
bool EsElementoListaLimitado(const CMsb* pNodo) {
  return EsElementoListaScript(pNodo) && EsPalabra(pNodo->GetIndexed(1), "{{") && EsPalabra(pNodo->GetIndexed(3), "}}");
}

// For four children the name is taken from the first, without looking at the brackets. The buffer
// must hold 32 bytes, and longer names are cut to 31 characters. A null buffer only asks whether
// there is a name; on failure the buffer is left untouched.
int32_t GetNombreVariableScript(const CMsb* pNodo, char* szNombre) {
  const CMsb* p = pNodo && pNodo->GetNumIndexed() == 4 ? pNodo->GetIndexed(0) : pNodo;
  if (!EmpiezaCon(p, '$')) return 1;
  if (szNombre) CopiaCortada(szNombre, 32, p->GetStringPtr() + 1);
  return 0;
}

// An operator comes first when there is one operand and in the middle when there are two.
bool EsCondicionScript(const CMsb* pNodo) {
  if (!pNodo) return false;
  const int32_t n = pNodo->GetNumIndexed();
  return (n == 2 && EsOperador(pNodo->GetIndexed(0))) || (n == 3 && EsOperador(pNodo->GetIndexed(1)));
}

// Asks in the same order as LeeParScript. The order matters because a call, a one-operand
// condition and a typed constant all have two children.
int32_t GetTipoNodoParam(const CMsb* pNodo, const CjtoVarScript* pVars) {
  if (EsVariableScript(pNodo) || EsElementoListaScript(pNodo)) {
    char szNombre[32] = {};
    GetNombreVariableScript(pNodo, szNombre);
    if (!pVars) return TDS_INDEFINIDO;
    const int32_t iTipo = pVars->GetTipoVarPorNombre(szNombre);
    return EsVariableScript(pNodo) ? iTipo : GetTipoElementoLista(iTipo);
  }
  if (EsLlamadaFuncionScript(pNodo))
    return TablaFuncionesScript::GetTipoResultado(TablaFuncionesScript::BuscaFuncion(GetNombreFuncionScript(pNodo)));
  if (EsCondicionScript(pNodo)) return TDS_BOOL;
  // A constant reveals its type only when written as a pair that starts with a type name; any
  // other constant needs the caller to state the type.
  if (pNodo && pNodo->GetNumIndexed() == 2) {
    const int32_t iTipo = BuscaTipoDatoScript(TextoNodo(pNodo->GetIndexed(0)));
    if (iTipo != TDS_INDEFINIDO) return iTipo;
  }
  GLOG("ERR: no se ha encontrado el tipo de dato al intentar obtenerlo de un Msb\n");
  return TDS_INDEFINIDO;
}

// ---- Reading ----

int32_t LeeParScript(const CMsb* pNodo, int32_t iTipo, CjtoVarScript* pVars, const TContextoScript& ctx,
                     const char* szVerdad, const char* szFalso, std::unique_ptr<ParScript>& pPar) {
  // Emptied first and filled only at the very end, so a failure never hands over a half-read
  // parameter. A null node is a success with a null result, so a caller that requires a parameter
  // must test both.
  pPar.reset();
  if (!pNodo) return 0;
  if (iTipo == TDS_CUALQUIERA) iTipo = GetTipoNodoParam(pNodo, pVars);
  if (iTipo == TDS_INDEFINIDO) {
    GLOG("ERR: tipo de dato indefinido al leer un par. de script en script: %s grupo:%s linea: %d\n", ctx.szScript,
         ctx.szGrupo, ctx.iLinea);
    return 1;
  }
  auto p = std::make_unique<ParScript>();
  if (EsVariableScript(pNodo)) {
    p->m_iClase = ParScript::VARIABLE;
    if ((p->m_iVariable = VariableDeTipo(pNodo, iTipo, pVars, ctx, false)) < 0) return 1;
  } else if (EsElementoListaScript(pNodo)) {
    p->m_iClase = ParScript::ELEMENTO_LISTA;
    if ((p->m_iVariable = VariableDeTipo(pNodo, iTipo, pVars, ctx, true)) < 0) return 1;
    // The index is a parameter in its own right, so it can be a variable, a call or another
    // element, as in $a { $b { 1 } }. The second test catches an absent index, which reads as
    // success.
    if (LeeParScript(pNodo->GetIndexed(2), TDS_NUMERO, pVars, ctx, nullptr, nullptr, p->m_pIndice) != 0 ||
        !p->m_pIndice)
      return 1;
    // Single brackets read cyclically, doubled ones do not; GetDatoCalculado hands this choice to
    // the set.
    p->m_bCiclico = !EsElementoListaLimitado(pNodo);
  } else if (EsLlamadaFuncionScript(pNodo)) {
    p->m_iClase = ParScript::FUNCION;
    const char* szFuncion = GetNombreFuncionScript(pNodo);
    const TFuncionScript* f = TablaFuncionesScript::GetFuncion(p->m_iFuncion = TablaFuncionesScript::BuscaFuncion(szFuncion));
    if (!f) {
      GLOG("ERR: no se ha encontrado la funci\xF3n: %s en el script: %s grupo: %s linea:&d\n", szFuncion, ctx.szScript,
           ctx.szGrupo);
      return 1;
    }
    if (f->iTipoResultado != iTipo) {
      GLOG("ERR: el tipo:%s de la funcion de script: %s no coincide con: %s en script: %s grupo:%s linea: %d\n",
           GetNombreTipoDatoScript(f->iTipoResultado), szFuncion, GetNombreTipoDatoScript(iTipo), ctx.szScript,
           ctx.szGrupo, ctx.iLinea);
      return 1;
    }
    const CMsb* pLista = pNodo->GetIndexed(1);
    const int32_t nDados = pLista ? pLista->GetNumIndexed() : 0;
    // Only a wholly absent block is caught here; the block reader receives the count and the
    // function's description for the rest.
    if (f->desc.nParams > 0 && nDados == 0) {
      GLOG("ERR: falta el bloque de par\xE1metros en la funci\xF3n: %s del script:%s del grupo:%s l\xEDnea:%d\n", szFuncion,
           ctx.szScript, ctx.szGrupo, ctx.iLinea);
      return 1;
    }
    if (CBloqueParScript::Lee(pLista, 0, nDados, f->desc, pVars, ctx, p->m_pBloque) != 0) return 1;
    // One container serves every call of this parameter, so each evaluation reuses the previous
    // result's storage.
    p->m_pResultado = std::make_unique<ContenedorDatoScript>();
  } else if (EsCondicionScript(pNodo)) {
    p->m_iClase = ParScript::CONDICION;
    if (iTipo != TDS_BOOL) {
      GLOG("ERR: no se puede usar una condici\xF3n como tipo: %s. script: %s grupo:%s l\xEDnea: %d\n",
           GetNombreTipoDatoScript(iTipo), ctx.szScript, ctx.szGrupo, ctx.iLinea);
      return 1;
    }
    p->m_pCondicion = std::make_unique<CondicionScript>();
    if (p->m_pCondicion->Lee(TDS_BOOL, pNodo, pVars, ctx) != 0) return 1;
  } else {
    // Whatever no recogniser claimed is taken as a constant. Only here are the caller's true and
    // false words used.
    p->m_iClase = ParScript::CONSTANTE;
    p->m_pConstante = std::make_unique<ContenedorDatoScript>();
    if (p->m_pConstante->Lee(pNodo, iTipo, ctx, szVerdad, szFalso) != 0) return 1;
  }
  pPar = std::move(p);
  return 0;
}

// ---- ParScript ----

ParScript::ParScript() = default;
ParScript::~ParScript() = default;

// Leaves the class INDEFINIDO, for which evaluation logs and returns null until the parameter is
// set up again.
void ParScript::Libera() {
  m_iClase = INDEFINIDO;
  m_pConstante.reset();
  m_pIndice.reset();
  m_pBloque.reset();
  m_pResultado.reset();
  m_pCondicion.reset();
  m_Elementos.clear();
  m_iVariable = NUM_INVALIDO_VAR_SCRIPT;
  m_iFuncion = -1;
}

// The caller does not own the result: it belongs to this parameter, its condition or the variable
// set. A function's result must be used before the same parameter is evaluated again. A parameter
// list has no single value and ends in the logged null.
ContenedorDatoScript* ParScript::GetDatoCalculado(CjtoVarScript* pVars) {
  switch (m_iClase) {
    case CONSTANTE: return m_pConstante.get();
    case VARIABLE: return pVars ? pVars->GetDato(m_iVariable) : nullptr;
    case FUNCION:
      if (!m_pResultado) m_pResultado = std::make_unique<ContenedorDatoScript>();
      return TablaFuncionesScript::LlamaFuncion(m_iFuncion, m_pBloque.get(), pVars, *m_pResultado) ? m_pResultado.get()
                                                                                                     : nullptr;
    case CONDICION: return m_pCondicion ? m_pCondicion->Evalua(pVars) : nullptr;
    case ELEMENTO_LISTA: {
      if (!pVars || !m_pIndice) return nullptr;
      // The index is asked for at each evaluation, so $v { $i } follows the current value of $i.
      // Its type must be checked before the cast to CDatoNumero below.
      const ContenedorDatoScript* pIndice = m_pIndice->GetDato(pVars);
      if (!CompruebaTipoContenedor(pIndice, TDS_NUMERO)) return nullptr;
      return pVars->GetElemento(m_iVariable, static_cast<const CDatoNumero*>(pIndice->GetDato())->m_iValor,
                                m_bCiclico);
    }
    default: break;
  }
  GLOG("ERR: se ha intentado acceder a un ParScript de clase desconida: %d \n", m_iClase);
  return nullptr;
}

// Only variables and list elements are places that can hold a value; the other known classes log
// and change nothing.
void ParScript::AsignaOtro(const ContenedorDatoScript& valor, CjtoVarScript* pVars) {
  switch (m_iClase) {
    case VARIABLE:
      if (pVars) pVars->Asigna(m_iVariable, valor);
      return;
    case ELEMENTO_LISTA: {
      if (!pVars || !m_pIndice) return;
      const ContenedorDatoScript* pIndice = m_pIndice->GetDato(pVars);
      if (!CompruebaTipoContenedor(pIndice, TDS_NUMERO)) return;
      // A negative index names no element: nothing is assigned.
      const int32_t i = static_cast<const CDatoNumero*>(pIndice->GetDato())->m_iValor;
      // The set receives the index as computed; the cyclic flag is not used when assigning.
      if (i >= 0) pVars->AsignaElemento(m_iVariable, valor, i);
      return;
    }
    case CONSTANTE:
    case FUNCION:
    case CONDICION:
    case LISTA_PARAMETROS:
      GLOG("ERR: No se puede asignar un valor a una funci\xF3n, una condici\xF3n, una constante o una lista de parametros\n");
      return;
    default: GLOG("ERR: se ha intentado acceder a un ParScript de clase desconida: %d \n", m_iClase);
  }
}

int32_t ParScript::PostCarga() {
  switch (m_iClase) {
    case CONSTANTE: return m_pConstante ? m_pConstante->PostCarga() : 0;
    case FUNCION: return m_pBloque ? m_pBloque->PostCarga() : 0;
    case CONDICION: return m_pCondicion ? m_pCondicion->PostCarga() : 0;
    case LISTA_PARAMETROS: {
      // Every element is processed even after one fails, and the first nonzero result is kept: 0,
      // 2, 1 returns 2.
      int32_t r = 0;
      for (auto& e : m_Elementos)
        if (int32_t i = e ? e->PostCarga() : 0; r == 0) r = i;
      return r;
    }
    // A variable's data lives in the set, so the parameter has nothing of its own to complete.
    case VARIABLE:
    case ELEMENTO_LISTA: return 0;
    default: break;
  }
  // An unknown class is logged but returns 0, so the caller does not see it as a failure.
  GLOG("ERR: se ha intentado acceder en el postcargabichos a un ParScript de clase desconida: %d \n", m_iClase);
  return 0;
}
