/*
 * Builds typed script data from MSB nodes, keeps it in named variable sets and carries both
 * through saved games. A set gets its variables from declarations or a template, each with an
 * empty datum of its type; callers then reach the data by index, and an assignment or sum passes
 * from set to holder to value or list. Holders and lists call each other, so reading, copying and
 * loading recurse. Loading a set works on variables already declared and drops the link to the
 * enclosing set, which must be set again before outer indexes resolve.
 */
#include "Juego/Scripts/CjtoVarScript.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Scripts/ParScript.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/StreamGrabacarga.h"

namespace {

// The depth of the lists being read or loaded; bounded so that data cannot nest without end.
int32_t g_iAnidamiento = 0;
// Holds one level while in scope, so each early return in Lee and grabacarga gives its level back.
// The outermost holder is level 1: eight nested holders pass and the ninth makes Excedido true.
struct CAnidamiento {
  CAnidamiento() { ++g_iAnidamiento; }
  ~CAnidamiento() { --g_iAnidamiento; }
  bool Excedido() const { return g_iAnidamiento > ContenedorDatoScript::MAX_ANIDAMIENTO; }
};

// ( TYPE value ): a two-entry list whose first entry names a type.
bool EsFormaTipada(const CMsb* pNodo) {
  // The wanted type is not looked at, so a plain list of two entries must not begin with a type
  // name unless this form is meant.
  return pNodo && pNodo->GetNumIndexed() == 2 &&
         BuscaTipoDatoScript(TextoNodo(pNodo->GetIndexed(0))) != TDS_INDEFINIDO;
}

// The buffer must already hold a terminated text; what does not fit is cut. With 10 bytes and 7
// characters in place two more fit, with 9 in place nothing is added.
void AnadeTextoVars(char* sz, size_t uTam, const char* szMas) {
  const size_t n = std::strlen(sz);
  if (n + 1 < uTam) std::snprintf(sz + n, uTam - n, "%s", szMas);
}

}  // namespace

// ---- ContenedorDatoScript ----

ContenedorDatoScript::ContenedorDatoScript() = default;
// Defaulted here because deleting through the unique_ptr needs the complete DatoListaScript, which
// the header has only declared at that point.
ContenedorDatoScript::~ContenedorDatoScript() = default;

void ContenedorDatoScript::Libera() {
  m_pDato.reset();
  m_pLista.reset();
}

int32_t ContenedorDatoScript::CreaTipo(int32_t iTipo) {
  Libera();
  // Counts as success although nothing was made, so callers that need a datum test EsValido as
  // well.
  if (iTipo > TDS_MULTITIPO) return 0;
  if (EsTipoLista(iTipo)) {
    auto p = std::make_unique<DatoListaScript>();
    if (p->SetTipo(iTipo) == 0) m_pLista = std::move(p);
  } else if (EsTipoSimple(iTipo)) {
    m_pDato = CDatoScript::Crea(iTipo);
  }
  if (EsValido()) return 0;
  ::GLOG("ERR: dato script no est\xE1 bien creado. Tipo: %d\n", iTipo);
  return 1;
}

int32_t ContenedorDatoScript::CreaTipoPorNombre(const char* szNombre) { return CreaTipo(BuscaTipoDatoScript(szNombre)); }

int32_t ContenedorDatoScript::GetTipoLista() const { return m_pLista->GetTipo(); }

int32_t ContenedorDatoScript::Lee(const CMsb* pNodo, int32_t iTipo, const TContextoScript& ctx, const char* szVerdad,
                                  const char* szFalso) {
  CAnidamiento anidamiento;
  if (anidamiento.Excedido()) {
    ::GLOG("ERR: listas de datos de script anidadas m\xE1s de %d niveles en el script: %s grupo: %s\n", MAX_ANIDAMIENTO,
           ctx.szScript, ctx.szGrupo);
    return 1;
  }
  if (CreaTipo(iTipo) != 0 || !EsValido()) return 1;
  // The datum already has the type iTipo; the type named in ( TYPE value ) only marks the form and
  // is not compared with it.
  const CMsb* pValor = EsFormaTipada(pNodo) ? pNodo->GetIndexed(1) : pNodo;
  if (m_pDato) return m_pDato->Lee(pValor, ctx, szVerdad, szFalso);
  return m_pLista->Lee(pValor, ctx);
}

void ContenedorDatoScript::Copia(const ContenedorDatoScript& otro) {
  if (&otro == this) return;
  // The target keeps its own kind: two lists copy element by element, a value takes the other's
  // value part (null when the other is a list), and a list ignores a plain value.
  if (m_pLista && otro.m_pLista) {
    m_pLista->Copia(*otro.m_pLista);
  } else if (m_pDato) {
    m_pDato->Asigna(otro.m_pDato.get());
  }
}

void ContenedorDatoScript::SetElemento(const ContenedorDatoScript& otro, int32_t iIndice) {
  if (m_pLista) m_pLista->SetElemento(otro, iIndice);
}

ContenedorDatoScript* ContenedorDatoScript::GetElemento(int32_t iIndice, bool bCiclico) const {
  return m_pLista ? m_pLista->GetElemento(iIndice, bCiclico) : nullptr;
}

void ContenedorDatoScript::AplicaOperador(const ContenedorDatoScript* a, int32_t iOperador,
                                          const ContenedorDatoScript* b) {
  if (m_pDato) m_pDato->Opera(iOperador, a ? a->m_pDato.get() : nullptr, b ? b->m_pDato.get() : nullptr);
}

void ContenedorDatoScript::Suma(const ContenedorDatoScript& otro) {
  if (m_pDato) m_pDato->Suma(otro.m_pDato.get());
}

void ContenedorDatoScript::Incrementa(int32_t n) {
  if (m_pDato) m_pDato->SumaEntero(n);
}

int32_t ContenedorDatoScript::PostCarga() {
  if (m_pDato) return m_pDato->PostCarga();
  if (!m_pLista) return 0;
  // Stops at the first element that fails, whereas CjtoVarScript::PostCarga goes through its whole
  // set.
  for (auto& e : m_pLista->m_Elementos)
    if (int32_t r = e->PostCarga(); r != 0) return r;
  return 0;
}

void ContenedorDatoScript::Texto(char* szTexto, size_t uTam) const {
  if (!szTexto || uTam == 0) return;
  szTexto[0] = '\0';
  if (m_pDato) {
    m_pDato->Texto(szTexto, uTam);
    return;
  }
  if (!m_pLista) return;
  for (const auto& e : m_pLista->m_Elementos) {
    char sz[512];
    e->Texto(sz, sizeof sz);
    AnadeTextoVars(szTexto, uTam, sz);
    AnadeTextoVars(szTexto, uTam, " ");
  }
}

void ContenedorDatoScript::GLOG(const char* szTexto) const {
  if (m_pDato) m_pDato->LogConTexto(szTexto);
  else if (m_pLista) m_pLista->GLOG(szTexto);
}

int32_t ContenedorDatoScript::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CAnidamiento anidamiento;
  if (anidamiento.Excedido()) {
    ::GLOG("ERR: dato script: listas anidadas m\xE1s de %d niveles en la partida guardada\n", MAX_ANIDAMIENTO);
    return 1;
  }
  if (CDatoScript::grabacargaConTipo(bGraba, pStream, m_pDato) != 0) return 1;
  CCampoGrabacarga c(bGraba, pStream);
  uint32_t uLista = m_pLista ? 1u : 0u;
  c.U32(uLista);
  if (!c.Bien()) return 1;
  if (!uLista) {
    if (!bGraba) m_pLista.reset();
    return 0;
  }
  int32_t iTipo = bGraba ? m_pLista->GetTipo() : 0;
  int32_t n = bGraba ? m_pLista->GetNum() : 0;
  c.I32(iTipo);
  c.I32(n);
  if (!c.Bien()) return 1;
  if (!bGraba) {
    // A holder keeps a value or a list, not both, so any value part goes before the list comes in.
    m_pDato.reset();
    auto p = std::make_unique<DatoListaScript>();
    if (p->SetTipo(iTipo) != 0) return 1;
    // Each element takes at least its 4-byte presence word, so a count that cannot fit is refused
    // before the loop. With 20 bytes left, 5 elements can fit and 6 cannot.
    if (!c.CuentaCabe(n, 4)) {
      ::GLOG("ERR: dato script: lista de %d elementos y quedan %zu bytes\n", n, c.Restantes());
      return 1;
    }
    m_pLista = std::move(p);
  }
  for (int32_t i = 0; i < n; ++i) {
    uint32_t uHay = bGraba ? (m_pLista->m_Elementos[size_t(i)] ? 1u : 0u) : 0u;
    c.U32(uHay);
    if (!c.Bien()) return 1;
    if (!uHay) continue;
    if (!bGraba) m_pLista->m_Elementos.push_back(std::make_unique<ContenedorDatoScript>());
    // An absent element adds nothing on load, so the new one is taken from the back and not by i.
    // Three saved with the second absent load as two.
    ContenedorDatoScript& e = bGraba ? *m_pLista->m_Elementos[size_t(i)] : *m_pLista->m_Elementos.back();
    if (e.grabacarga(bGraba, pStream) != 0) return 1;
  }
  return 0;
}

// ---- DatoListaScript ----

static_assert(TDS_MULTITIPO - TDS_LISTA_POSPREDEF == 9, "ten list types, 11 to 20");

int32_t DatoListaScript::SetTipo(int32_t iTipo) {
  m_Elementos.clear();
  if (!EsTipoLista(iTipo)) {
    m_iTipo = TDS_INDEFINIDO;
    ::GLOG("ERR: lista de datos de script mal inicializada tipo: %d\n", iTipo);
    return 1;
  }
  m_iTipo = iTipo;
  return 0;
}

// The pointer belongs to the list and stays good while the vector grows, because growth moves the
// unique_ptrs and not the holders.
ContenedorDatoScript* DatoListaScript::Anade(int32_t iTipo) {
  auto p = std::make_unique<ContenedorDatoScript>();
  if (p->CreaTipo(iTipo) != 0 || !p->EsValido()) return nullptr;
  m_Elementos.push_back(std::move(p));
  return m_Elementos.back().get();
}

int32_t DatoListaScript::Lee(const CMsb* pLista, const TContextoScript& ctx) {
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) {
    const CMsb* pEntrada = pLista->GetIndexed(i);
    const int32_t iTipo = m_iTipo == TDS_MULTITIPO ? GetTipoNodoParam(pEntrada, nullptr) : GetTipoElementoLista(m_iTipo);
    auto p = std::make_unique<ContenedorDatoScript>();
    const int32_t r = p->Lee(pEntrada, iTipo, ctx);
    // Stored before r is tested, so an entry that failed stays as the last element.
    m_Elementos.push_back(std::move(p));
    if (r != 0) return r;
  }
  return 0;
}

void DatoListaScript::Copia(const DatoListaScript& otro) {
  if (&otro == this) return;
  m_Elementos.clear();
  // Each element is made anew with its source type, so a mixed list keeps its types; this list's
  // own m_iTipo does not change.
  for (const auto& e : otro.m_Elementos)
    if (ContenedorDatoScript* p = Anade(e->GetTipo())) p->Copia(*e);
}

void DatoListaScript::SetElemento(const ContenedorDatoScript& otro, int32_t iIndice) {
  const int32_t n = GetNum();
  if (iIndice < 0 || iIndice > n) return;
  // Appending takes the type of the new datum, while replacing copies into the holder already
  // there.
  if (iIndice == n) {
    if (ContenedorDatoScript* p = Anade(otro.GetTipo())) p->Copia(otro);
    return;
  }
  m_Elementos[size_t(iIndice)]->Copia(otro);
}

ContenedorDatoScript* DatoListaScript::GetElemento(int32_t iIndice, bool bCiclico) const {
  const int32_t n = GetNum();
  if (n == 0) return nullptr;
  int32_t i = iIndice;
  if (bCiclico) {
    // The remainder keeps the sign of the index, so a negative one is moved up. With 3 elements, 7
    // gives 1 and -1 gives 2.
    i %= n;
    if (i < 0) i += n;
  } else if (i < 0 || i >= n) {
    // A negative index also lands on the last element, not the first.
    i = n - 1;
  }
  return m_Elementos[size_t(i)].get();
}

void DatoListaScript::GLOG(const char* szTexto) const {
  std::string s = std::string("INF: ") + (szTexto ? szTexto : "");
  size_t uDesdeFin = 0;
  for (const auto& e : m_Elementos) {
    char sz[512];
    e->Texto(sz, sizeof sz);
    s += sz;
    s += " ";
    uDesdeFin += std::strlen(sz) + 1;
    // Breaks the line between elements once it holds 100 characters or more, not counting the
    // prefix and the caller's text.
    if (uDesdeFin > 99) {
      s += "\n";
      uDesdeFin = 0;
    }
  }
  ::GLOG("%s\n", s.c_str());
}

// ---- CjtoVarScript ----

void CjtoVarScript::Libera() {
  m_Vars.clear();
  m_bInicializado = 0;
}

int32_t CjtoVarScript::Init(const CMsb* pNodo, bool bEsLista, CjtoVarScript* pEnvolvente, bool bRequerido) {
  Libera();
  m_pEnvolvente = pEnvolvente;
  const CMsb* pLista = bEsLista ? pNodo : (pNodo ? pNodo->GetTagged("VARIABLES") : nullptr);
  if (!pLista) {
    if (bRequerido) {
      GLOG("ERR: falta la declaraci\xF3n de un conjunto de variables\n");
      return 1;
    }
    m_bInicializado = 1;
    return 0;
  }
  const int32_t r = LeeDeclaraciones(pLista);
  // After an error the set stays marked as not initialised, though the variables read so far
  // remain in it.
  if (r == 0) m_bInicializado = 1;
  return r;
}

void CjtoVarScript::InitVacio(CjtoVarScript* pEnvolvente) {
  Libera();
  m_pEnvolvente = pEnvolvente;
  m_bInicializado = 1;
}

int32_t CjtoVarScript::LeeDeclaraciones(const CMsb* pLista) {
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  int32_t r = 0;
  if (n % 2 != 0) {
    GLOG("ERR: cantidad impar de elementos en una declaraci\xF3n de variables o par\xE1metros\n");
    r = 1;
  }
  for (int32_t i = 0; i + 1 < n; i += 2) {
    VarScript v;
    v.m_pDato = std::make_unique<ContenedorDatoScript>();
    // A pair with a bad type is left out, so the variables after it move down one index; the
    // result reports the error.
    if (v.m_pDato->CreaTipoPorNombre(TextoNodo(pLista->GetIndexed(i))) != 0 || !v.m_pDato->EsValido()) {
      r = 1;
      continue;
    }
    CopiaCortada(v.m_szNombre, sizeof v.m_szNombre, TextoNodo(pLista->GetIndexed(i + 1)));
    m_Vars.push_back(std::move(v));
  }
  return r;
}

// Adds to the variables already there and leaves m_bInicializado alone. The document can end with
// this call because names are copied and type names only serve to create empty data.
int32_t CjtoVarScript::LeeDeTexto(const char* szTexto) {
  CFicheroMsbTexto doc;
  doc.Carga(szTexto ? szTexto : "");
  if (!doc.EsValido()) return 1;
  return LeeDeclaraciones(doc.GetRaiz());
}

int32_t CjtoVarScript::CopiaPlantilla(const CjtoVarScript& plantilla) {
  Libera();
  m_pEnvolvente = plantilla.m_pEnvolvente;
  // Order and count match the template, so an index found in the template also holds in the copy.
  // A failure leaves the set uninitialised with the variables made so far.
  for (const VarScript& p : plantilla.m_Vars) {
    VarScript v;
    CopiaCortada(v.m_szNombre, sizeof v.m_szNombre, p.m_szNombre);
    v.m_pDato = std::make_unique<ContenedorDatoScript>();
    if (!p.m_pDato || v.m_pDato->CreaTipo(p.m_pDato->GetTipo()) != 0) return 1;
    m_Vars.push_back(std::move(v));
  }
  m_bInicializado = 1;
  return 0;
}

int32_t CjtoVarScript::BuscaIndice(const char* szNombre, int32_t iBase) const {
  int32_t iDesde = iBase;
  // The nearest set wins, so a variable hides one of the same name further out. With 2 own
  // variables and the name in slot 1 of the enclosing set, the index is 2 + 1 = 3.
  for (const CjtoVarScript* p = this; p; p = p->m_pEnvolvente) {
    for (size_t i = 0; i < p->m_Vars.size(); ++i)
      if (IgualesSinCaso(p->m_Vars[i].m_szNombre, szNombre ? szNombre : "")) return iDesde + int32_t(i);
    iDesde += p->GetNum();
  }
  const int32_t nVar = NUM_INVALIDO_VAR_SCRIPT;
  ASSERTGLOG(nVar != NUM_INVALIDO_VAR_SCRIPT, "ERR: (SCRIPTS): no se ha encontrado la variable script: %s\n",
             szNombre ? szNombre : "");
  return nVar;
}

VarScript* CjtoVarScript::GetVar(int32_t iIndice) const {
  if (iIndice < 0) return nullptr;
  // Undoes BuscaIndice: with 2 own variables, index 3 becomes slot 1 of the enclosing set. Adding
  // a variable to an inner set therefore shifts the outer indexes. The pointer goes into m_Vars
  // and is good only until that vector changes.
  for (const CjtoVarScript* p = this; p; p = p->m_pEnvolvente) {
    if (iIndice < p->GetNum()) return const_cast<VarScript*>(&p->m_Vars[size_t(iIndice)]);
    iIndice -= p->GetNum();
  }
  return nullptr;
}

int32_t CjtoVarScript::GetTipoVar(int32_t iIndice) const {
  const ContenedorDatoScript* p = GetDato(iIndice);
  if (p && p->EsValido()) return p->GetTipo();
  GLOG("ERR: no se ha encontrado el tipo de una variable de Script.\n");
  return TDS_INDEFINIDO;
}

int32_t CjtoVarScript::GetTipoVarPorNombre(const char* szNombre) const {
  const int32_t i = BuscaIndice(szNombre);
  return i == NUM_INVALIDO_VAR_SCRIPT ? TDS_INDEFINIDO : GetTipoVar(i);
}

ContenedorDatoScript* CjtoVarScript::GetElemento(int32_t iIndice, int32_t iElemento, bool bCiclico) const {
  const ContenedorDatoScript* p = GetDato(iIndice);
  return p ? p->GetElemento(iElemento, bCiclico) : nullptr;
}

void CjtoVarScript::AsignaElemento(int32_t iIndice, const ContenedorDatoScript& desde, int32_t iElemento) {
  if (ContenedorDatoScript* p = GetDato(iIndice)) p->SetElemento(desde, iElemento);
}

void CjtoVarScript::Suma(int32_t iIndice, const ContenedorDatoScript& desde) {
  // An index that leads to no datum is passed over without a message, as in AsignaElemento and
  // Incrementa.
  if (ContenedorDatoScript* p = GetDato(iIndice)) p->Suma(desde);
}

void CjtoVarScript::Incrementa(int32_t iIndice, int32_t n) {
  if (ContenedorDatoScript* p = GetDato(iIndice)) p->Incrementa(n);
}

void CjtoVarScript::GLOGVar(int32_t iIndice, const ContenedorDatoScript* pTexto) const {
  if (!CompruebaTipoContenedor(pTexto, TDS_CADENA)) return;
  char sz[40];
  pTexto->Texto(sz, sizeof sz);
  if (const ContenedorDatoScript* p = GetDato(iIndice)) p->GLOG(sz);
}

int32_t CjtoVarScript::PostCarga() {
  int32_t r = 0;
  for (VarScript& v : m_Vars) {
    const int32_t i = v.m_pDato ? v.m_pDato->PostCarga() : 0;
    // Keeps the first failure while the remaining variables still complete.
    if (r == 0) r = i;
  }
  return r;
}

void CjtoVarScript::DebugInfo(char* szTexto, size_t uTam) const {
  if (!szTexto || uTam == 0) return;
  szTexto[0] = '\0';
  if (!m_bInicializado) {
    AnadeTextoVars(szTexto, uTam, "CJTOVARSCRIPT NO INICIALIZADO\n");
    return;
  }
  AnadeTextoVars(szTexto, uTam, "VARIABLES: \n");
  for (const VarScript& v : m_Vars) {
    char szValor[512] = {};
    if (v.m_pDato) v.m_pDato->Texto(szValor, sizeof szValor);
    // Room for the longest line: 31 characters of name, the colon, 511 of value and the newline
    // make 544, plus the terminator.
    char sz[600];
    std::snprintf(sz, sizeof sz, "%s:%s\n", v.m_szNombre, szValor);
    AnadeTextoVars(szTexto, uTam, sz);
  }
}

int32_t CjtoVarScript::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t relleno[3] = {};
  uint8_t bIni = m_bInicializado;
  int32_t n = GetNum();
  c.Byte(bIni);
  c.Bytes(relleno, 3);
  c.I32(n);
  if (!c.Bien()) return 1;
  if (!bGraba) {
    m_pEnvolvente = nullptr;
    // No names are saved, so variables are matched by position alone and the set must be declared
    // before it is loaded.
    if (n != GetNum()) {
      GLOG("ERR: conjunto de variables de script: %d variables guardadas y el fichero declara %d\n", n, GetNum());
      return 1;
    }
    m_bInicializado = bIni ? 1 : 0;
  }
  for (VarScript& v : m_Vars) {
    uint32_t uHay = v.m_pDato ? 1u : 0u;
    c.U32(uHay);
    if (!c.Bien()) return 1;
    if (!uHay) {
      if (!bGraba) v.m_pDato.reset();
      continue;
    }
    const int32_t iDeclarado = v.m_pDato ? v.m_pDato->GetTipo() : TDS_INDEFINIDO;
    // Read into a new holder so that the declared datum stays in place until the types have been
    // compared. Accepting it frees the old datum, so pointers obtained before the load must be
    // fetched again.
    auto pLeido = std::make_unique<ContenedorDatoScript>();
    ContenedorDatoScript& d = bGraba ? *v.m_pDato : *pLeido;
    if (d.grabacarga(bGraba, pStream) != 0) return 1;
    if (bGraba) continue;
    if (d.GetTipo() != iDeclarado) {
      GLOG("ERR: la variable de script %s se guard\xF3 como %s y se declara %s\n", v.m_szNombre,
           GetNombreTipoDatoScript(d.GetTipo()), GetNombreTipoDatoScript(iDeclarado));
      return 1;
    }
    v.m_pDato = std::move(pLeido);
  }
  return 0;
}
