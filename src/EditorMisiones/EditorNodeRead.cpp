// Reading the tree from the tokenizer (run keeping comments, without expanding macros).
//
// A failure is logged once, where it arises, and makes every enclosing container fail, so that a
// text the editor cannot hold whole gives no tree rather than part of one: an unclosed list,
// block or macro (the end of the text or a token error inside it), a stray token in a block, a tag
// or a parameter name without a value, and nesting deeper than PROFUNDIDAD_MAXIMA.
#include <cstring>
#include <memory>
#include <vector>

#include "Base/Log.h"
#include "Base/Msb/Tokenizador.h"
#include "EditorMisiones/EditorNodes.h"

namespace {

// The nesting of the read in progress (reads run on the main thread, one at a time per thread).
thread_local int32_t t_iProfundidad = 0;

struct NivelLectura {
  NivelLectura() { ++t_iProfundidad; }
  ~NivelLectura() { --t_iProfundidad; }
  NivelLectura(const NivelLectura&) = delete;
  NivelLectura& operator=(const NivelLectura&) = delete;
};

bool EmpiezaNodo(TTipoTokenMsb eTipo) {
  return eTipo == TK_ABRE_LISTA || eTipo == TK_ABRE_TAGS || eTipo == TK_VALOR || eTipo == TK_MACRO;
}

bool EsComentario(TTipoTokenMsb eTipo) { return eTipo == TK_COMENTARIO_LINEA || eTipo == TK_COMENTARIO_BLOQUE; }

// Children and entries of the containers being read wait here, nested reads stacked on top of the
// outer ones, until their container knows its count and takes them in one allocation.
EditorNodeList& PilaHijos() {
  thread_local EditorNodeList pila;
  return pila;
}
EditorEntryList& PilaEntradas() {
  thread_local EditorEntryList pila;
  return pila;
}

// What the stack holds from `marca` on, moved into `destino` (which it leaves the stack without).
template <class Lista>
void SacaDePila(Lista& pila, size_t marca, Lista& destino) {
  destino.reserve(destino.size() + pila.size() - marca);
  for (size_t i = marca; i < pila.size(); ++i) destino.push_back(std::move(pila[i]));
  pila.resize(marca);
}

// The items a container stacked, dropped when its read fails or ends.
template <class Lista>
struct MarcaPila {
  explicit MarcaPila(Lista& p) : pila(p), marca(p.size()) {}
  ~MarcaPila() {
    if (pila.size() > marca) pila.resize(marca);
  }
  MarcaPila(const MarcaPila&) = delete;
  MarcaPila& operator=(const MarcaPila&) = delete;
  size_t Leidos() const { return pila.size() - marca; }
  void Entrega(Lista& destino) { SacaDePila(pila, marca, destino); }
  Lista& pila;
  const size_t marca;
};

// Logs where the read stopped and answers the failure.
int32_t Falla(const CTokenizadorMsb& tokenizador, const char* szMotivo) {
  GLOG("ERR: [Editor] %s Line: %d Pos: %d\n", szMotivo, tokenizador.GetLinea(), tokenizador.GetColumna());
  return 1;
}

// The comment token the tokenizer holds, stored in `nodo` at `iPosicion` and consumed.
void GuardaComentario(CTokenizadorMsb& tokenizador, EditorNode& nodo, size_t iPosicion) {
  nodo.AddComment(static_cast<int32_t>(iPosicion), tokenizador.GetComentario());
  tokenizador.Next();
}

// The value after a tag or a parameter name, with one comment allowed in between (stored at the
// entry's position); null, logged, when none can be read.
std::unique_ptr<EditorNode> LeeValorDeEntrada(CTokenizadorMsb& tokenizador, EditorNode& contenedor,
                                              size_t iPosicion, const char* szSinValor) {
  TTipoTokenMsb eTipo = tokenizador.Peek();
  if (EsComentario(eTipo)) {
    GuardaComentario(tokenizador, contenedor, iPosicion);
    eTipo = tokenizador.Peek();
  }
  if (!EmpiezaNodo(eTipo)) {
    Falla(tokenizador, szSinValor);
    return nullptr;
  }
  return EditorNode::Create(tokenizador, &contenedor);
}

}  // namespace

std::unique_ptr<EditorNode> EditorNode::Create(CTokenizadorMsb& tokenizador, EditorNode* pPadre) {
  std::unique_ptr<EditorNode> pNodo;
  switch (tokenizador.Peek()) {
    case TK_ABRE_LISTA: pNodo = std::make_unique<EditorListNode>(); break;
    case TK_ABRE_TAGS: pNodo = std::make_unique<EditorBlockNode>(); break;
    case TK_VALOR: pNodo = std::make_unique<EditorValueNode>(); break;
    case TK_MACRO: pNodo = std::make_unique<EditorMacroNode>(); break;
    default: return nullptr;
  }
  if (t_iProfundidad >= PROFUNDIDAD_MAXIMA) {
    Falla(tokenizador, "Anidamiento de mas de 512 niveles");
    return nullptr;
  }
  NivelLectura nivel;
  if (pNodo->Parse(tokenizador, pPadre) != 0) return nullptr;
  return pNodo;
}

int32_t EditorValueNode::Parse(CTokenizadorMsb& tokenizador, EditorNode* pPadre) {
  m_pPadre = pPadre;
  if (tokenizador.Peek() != TK_VALOR) {
    tokenizador.Next();
    return 1;
  }
  m_Texto.assign(tokenizador.GetTextoToken(), size_t(tokenizador.GetLongToken()));
  m_iComillas = -1;
  tokenizador.Next();
  return 0;
}

int32_t EditorListNode::Parse(CTokenizadorMsb& tokenizador, EditorNode* pPadre) {
  m_pPadre = pPadre;
  if (tokenizador.Next() != TK_ABRE_LISTA) return 0;
  MarcaPila<EditorNodeList> hijos(PilaHijos());
  for (;;) {
    const TTipoTokenMsb eTipo = tokenizador.Peek();
    if (eTipo == TK_CIERRA_LISTA) {
      tokenizador.Next();
      hijos.Entrega(m_lHijos);
      return 0;
    }
    if (EsComentario(eTipo)) {
      GuardaComentario(tokenizador, *this, m_lHijos.size() + hijos.Leidos());
      continue;
    }
    if (eTipo == TK_FIN || eTipo == TK_ERROR) return Falla(tokenizador, "Lista sin cerrar");
    if (!EmpiezaNodo(eTipo)) return Falla(tokenizador, "Esperaba un elemento o ')' en la lista");
    std::unique_ptr<EditorNode> pHijo = Create(tokenizador, this);
    if (!pHijo) return 1;
    hijos.pila.push_back(std::move(pHijo));
  }
}

int32_t EditorBlockNode::Parse(CTokenizadorMsb& tokenizador, EditorNode* pPadre) {
  m_pPadre = pPadre;
  if (tokenizador.Next() != TK_ABRE_TAGS) return 0;
  MarcaPila<EditorEntryList> entradas(PilaEntradas());
  for (;;) {
    const TTipoTokenMsb eTipo = tokenizador.Peek();
    if (eTipo == TK_CIERRA_TAGS) {
      tokenizador.Next();
      entradas.Entrega(m_lEntradas);
      return 0;
    }
    if (EsComentario(eTipo)) {
      GuardaComentario(tokenizador, *this, m_lEntradas.size() + entradas.Leidos());
      continue;
    }
    if (eTipo == TK_FIN || eTipo == TK_ERROR) return Falla(tokenizador, "Bloque sin cerrar");
    if (eTipo != TK_TAG) return Falla(tokenizador, "Esperaba un tag o ']' en el bloque");
    std::string clave(tokenizador.GetTextoToken(), size_t(tokenizador.GetLongToken()));
    tokenizador.Next();
    std::unique_ptr<EditorNode> pValor =
        LeeValorDeEntrada(tokenizador, *this, m_lEntradas.size() + entradas.Leidos(), "Tag sin valor");
    if (!pValor) return 1;
    entradas.pila.push_back({std::move(clave), std::move(pValor)});
  }
}

int32_t EditorMacroNode::Parse(CTokenizadorMsb& tokenizador, EditorNode* pPadre) {
  m_pPadre = pPadre;
  if (tokenizador.Next() != TK_MACRO) return 1;
  if (tokenizador.Peek() != TK_VALOR) return Falla(tokenizador, "MACRO sin nombre");
  m_Nombre.assign(tokenizador.GetTextoToken(), size_t(tokenizador.GetLongToken()));
  tokenizador.Next();
  MarcaPila<EditorEntryList> parametros(PilaEntradas());
  for (;;) {
    const TTipoTokenMsb eTipo = tokenizador.Peek();
    if (eTipo == TK_ENDMACRO) {
      tokenizador.Next();
      parametros.Entrega(m_lParametros);
      return 0;
    }
    if (EsComentario(eTipo)) {
      GuardaComentario(tokenizador, *this, m_lParametros.size() + parametros.Leidos());
      continue;
    }
    if (eTipo == TK_FIN || eTipo == TK_ERROR) return Falla(tokenizador, "MACRO sin ENDMACRO");
    if (eTipo != TK_VALOR) return Falla(tokenizador, "Esperaba un parametro o ENDMACRO en la macro");
    std::string nombre(tokenizador.GetTextoToken(), size_t(tokenizador.GetLongToken()));
    tokenizador.Next();
    std::unique_ptr<EditorNode> pValor = LeeValorDeEntrada(tokenizador, *this, m_lParametros.size() + parametros.Leidos(),
                                                           "Parametro de macro sin valor");
    if (!pValor) return 1;
    parametros.pila.push_back({std::move(nombre), std::move(pValor)});
  }
}
