/*
 * Builds, queries and writes back the tree of MSB text values: leaves, tagged records and lists.
 * CGestorMsb::ParseValor peeks at a token, creates the matching node and calls its Parse, which
 * for records and lists calls ParseValor again for their contents. Finished children wait on
 * per-thread stacks shared by the nested parses, and are copied to an exact-size array once the
 * closing bracket is read. The arena in use and the nesting depth are per-thread state too. A node
 * without an arena owns and frees its parts, while one with an arena just drops its pointers.
 */
#include "Base/Msb/MsbTexto.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Base/Log.h"
#include "Base/Msb/ArenaMsb.h"
#include "Base/Msb/BufferTexto.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb_local.h"
#include "Base/Msb/Tokenizador.h"

using namespace msb_detail;

namespace {

// A node's parts come from its arena, or from the heap when it has none; heap parts are freed
// with their node, arena parts stay until the arena goes.
char* CopiaTexto(CArenaMsb* pArena, const char* pTexto, size_t n) {
  // The length is passed in, so pTexto needs no NUL at n; the heap copy adds its own.
  if (pArena) return pArena->CopiaTexto(pTexto, n);
  char* p = new char[n + 1];
  std::memcpy(p, pTexto, n);
  p[n] = '\0';
  return p;
}

template <typename T>
T* ReservaArray(CArenaMsb* pArena, size_t n) {
  return pArena ? pArena->ReservaArray<T>(n) : new T[n];
}

template <typename T>
void LiberaArray(CArenaMsb* pArena, T* p) {
  if (!pArena) delete[] p;
}

// A node that a failed parse leaves behind.
void DescartaNodo(CArenaMsb* pArena, CMsb* pNodo) {
  if (!pArena) delete pNodo;
}

template <typename T>
T* CreaNodo(CArenaMsb* pArena) {
  // The arena is handed to the constructor so that the node's parts come from the same place as
  // the node. Without one, the default constructor makes a heap node that owns them.
  return pArena ? new (pArena->Reserva(sizeof(T), alignof(T))) T(pArena) : new T();
}

}  // namespace

// --- Value leaf ---

void CMsbValorTexto::Clear() {
  LiberaArray(m_pArena, m_pszTexto);
  m_pszTexto = nullptr;
}

// Returns 0 on success and 1 on failure, like the other two Parse methods. A failed parse leaves
// the leaf with null text.
int CMsbValorTexto::Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros*) {
  Clear();
  if (tokenizador.Peek() != TK_VALOR) {
    tokenizador.Next();
    error.Set("No he encontrado un valor'\n", tokenizador);
    return 1;
  }
  // Copied before Next, because the tokenizer reuses one buffer for the text of successive tokens.
  m_pszTexto = CopiaTexto(m_pArena, tokenizador.GetTextoToken(), size_t(tokenizador.GetLongToken()));
  tokenizador.Next();
  return 0;
}

void CMsbValorTexto::SetTexto(const char* szTexto) {
  if (!szTexto) szTexto = "";
  // The copy is made before Clear, so szTexto may point into the text this leaf already holds.
  // Null has become "" by now, which leaves an empty text instead of the null of a cleared leaf.
  const char* pNuevo = CopiaTexto(m_pArena, szTexto, std::strlen(szTexto));
  Clear();
  m_pszTexto = pNuevo;
}

// Text that does not start with a number gives 0, the same as a leaf with no text.
float CMsbValorTexto::GetFloat() const { return m_pszTexto ? static_cast<float>(std::atof(m_pszTexto)) : 0.0f; }

int32_t CMsbValorTexto::GetInt() const { return m_pszTexto ? AtoiMsb(m_pszTexto) : 0; }

void CMsbValorTexto::GetString(char* pBuffer, int32_t iLong) const {
  GetStringDeTexto(GetStringPtr(), pBuffer, iLong);
}

void CMsbValorTexto::GetToken(char* szToken) const { GetTokenDeTexto(GetStringPtr(), szToken); }

void CMsbValorTexto::GetStringAlloc(char** ppszSlot) const {
  GetStringAllocDeTexto(GetStringPtr(), ppszSlot);
}

void CMsbValorTexto::AppendText(CBufferTexto& texto) const { AppendValor(texto, GetStringPtr()); }

void CMsbValorTexto::Print(int32_t iIndent, bool bEnLista) const {
  PrintTexto(GetStringPtr(), iIndent, bEnLista);
}

// --- Record ---

namespace {
using Entrada = CMsbTagsTexto::Entrada;
using TSlotTag = CMsbTagsTexto::TSlotTag;

// Records with more entries than this get a hash index of their tags; smaller ones are scanned.
constexpr uint32_t ENTRADAS_SIN_INDICE = 16;
const char* const kMsgEsperabaTag = "Esperaba un tag o ']' y no le he encontrado\n";

// The bytes are read as unsigned so that a tag hashes alike whether char is signed or not.
uint32_t HashTag(const char* szTag) {  // FNV-1a
  uint32_t h = 2166136261u;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(szTag); *p; ++p) h = (h ^ *p) * 16777619u;
  return h;
}

// The open-addressing index of a record's tags, never more than half full. A record's tags are
// all different (the parse and Anade refuse a repeated one), so the one match is the first.
struct TIndiceTags {
  // Null until an index is created. uMascara is the slot count minus one, and the count is a power
  // of two, so masking a hash gives a slot number.
  TSlotTag* pSlots = nullptr;
  uint32_t uMascara = 0;
};

// Linear probing with wrap-around: with 64 slots, hash 191 starts at 191 & 63 = 63 and, if that is
// taken, goes on to slot 0. The search for a free slot ends because the index is kept at most half
// full; callers must enlarge it before inserting.
void InsertaEnIndice(const TIndiceTags& indice, uint32_t uHash, uint32_t uEntrada) {
  uint32_t i = uHash & indice.uMascara;
  while (indice.pSlots[i].uEntrada) i = (i + 1) & indice.uMascara;
  // Entry numbers are stored plus one, so entry 0 is kept as 1 and differs from a free slot.
  indice.pSlots[i] = {uHash, uEntrada + 1};
}

// The entry whose tag (tagDe(entry)) is szTag, or -1.
template <typename FnTag>
int64_t BuscaEnIndice(const TIndiceTags& indice, const char* szTag, uint32_t uHash, FnTag tagDe) {
  // Probes in the order used by InsertaEnIndice. The first free slot proves the tag absent, which
  // holds because entries are not removed one by one. The stored hash is compared first to spare
  // most text comparisons.
  for (uint32_t i = uHash & indice.uMascara;; i = (i + 1) & indice.uMascara) {
    const TSlotTag& slot = indice.pSlots[i];
    if (!slot.uEntrada) return -1;
    if (slot.uHash == uHash && !std::strcmp(tagDe(slot.uEntrada - 1), szTag)) return slot.uEntrada - 1;
  }
}

// An empty index with room for `capacidad` entries.
TIndiceTags CreaIndice(CArenaMsb* pArena, uint32_t capacidad) {
  // Doubles until half the slots cover the capacity: 34 entries do not fit in half of 64, so they
  // get 128 slots.
  uint32_t uSlots = 64;
  while (uSlots / 2 < capacidad) uSlots *= 2;
  TIndiceTags indice{ReservaArray<TSlotTag>(pArena, uSlots), uSlots - 1};
  // A heap array of slots starts uninitialised, and a zero uEntrada is what marks a slot as free.
  std::memset(static_cast<void*>(indice.pSlots), 0, uSlots * sizeof(TSlotTag));
  return indice;
}

// The index moved into a new one with room for `capacidad` entries; the old one is released.
TIndiceTags AmpliaIndice(CArenaMsb* pArena, const TIndiceTags& viejo, uint32_t capacidad) {
  TIndiceTags nuevo = CreaIndice(pArena, capacidad);
  // The stored hashes are reused, so the tags are not read again. Slots must be recomputed because
  // the mask changes.
  for (uint32_t i = 0; i <= viejo.uMascara; ++i)
    if (viejo.pSlots[i].uEntrada) InsertaEnIndice(nuevo, viejo.pSlots[i].uHash, viejo.pSlots[i].uEntrada - 1);
  LiberaArray(pArena, viejo.pSlots);
  return nuevo;
}

// Children and entries of the nodes being parsed wait here, nested parses stacked on top of the
// outer ones, until their node knows its exact count.
std::vector<CMsb*>& PilaHijos() {
  // Users remember a position (`marca`), not a pointer or iterator, since a nested parse may push
  // and make the vector reallocate.
  thread_local std::vector<CMsb*> pila;
  return pila;
}
// An entry waits with its tag's hash, which the duplicate test compares before the texts.
struct TEntradaEnPila {
  Entrada entrada;
  uint32_t uHash;
};
std::vector<TEntradaEnPila>& PilaEntradas() {
  thread_local std::vector<TEntradaEnPila> pila;
  return pila;
}

// Moves the stack's items from `marca` on into an exact-size array, leaving the stack as it was
// before them.
CMsb** SacaDePila(CArenaMsb* pArena, std::vector<CMsb*>& pila, size_t marca) {
  // With nothing stacked the result is null, so an empty node has a null array and a count of 0.
  CMsb** p = pila.size() > marca ? ReservaArray<CMsb*>(pArena, pila.size() - marca) : nullptr;
  for (size_t i = marca; i < pila.size(); ++i) p[i - marca] = pila[i];
  pila.resize(marca);
  return p;
}
Entrada* SacaDePila(CArenaMsb* pArena, std::vector<TEntradaEnPila>& pila, size_t marca) {
  Entrada* p = pila.size() > marca ? ReservaArray<Entrada>(pArena, pila.size() - marca) : nullptr;
  // The hash is left behind here; a large record keeps it in its index slots.
  for (size_t i = marca; i < pila.size(); ++i) p[i - marca] = pila[i].entrada;
  pila.resize(marca);
  return p;
}

// True when the n entries stacked from `marca` on (or the index, once there is one) hold the tag.
bool TagRepetido(const std::vector<TEntradaEnPila>& pila, size_t marca, const TIndiceTags& indice, const char* szTag,
                 uint32_t uHash) {
  // The index numbers entries from the start of their record, so `marca` is added to find them in
  // the shared stack.
  if (indice.pSlots)
    return BuscaEnIndice(indice, szTag, uHash, [&](uint32_t e) { return pila[marca + e].entrada.tag; }) >= 0;
  for (size_t i = marca; i < pila.size(); ++i)
    if (pila[i].uHash == uHash && !std::strcmp(pila[i].entrada.tag, szTag)) return true;
  return false;
}

// What a failed parse had stacked from `marca` on.
void DescartaHijos(CArenaMsb* pArena, std::vector<CMsb*>& pila, size_t marca) {
  for (size_t i = marca; i < pila.size(); ++i) DescartaNodo(pArena, pila[i]);
  pila.resize(marca);
}
void DescartaEntradas(CArenaMsb* pArena, std::vector<TEntradaEnPila>& pila, size_t marca) {
  for (size_t i = marca; i < pila.size(); ++i) {
    // A stacked entry owns both its tag text and its child until it is moved to the record, so
    // both go.
    LiberaArray(pArena, pila[i].entrada.tag);
    DescartaNodo(pArena, pila[i].entrada.pHijo);
  }
  pila.resize(marca);
}
}  // namespace

// With no arena the tags and children are freed before the array that points to them. The fields
// are reset in both cases, so the destructor can run after a Clear without freeing twice.
void CMsbTagsTexto::Clear() {
  if (!m_pArena) {
    for (const Entrada& e : GetEntradas()) {
      delete[] e.tag;
      delete e.pHijo;
    }
  }
  LiberaArray(m_pArena, m_pEntradas);
  LiberaArray(m_pArena, m_pIndice);
  m_pEntradas = nullptr;
  m_iNumEntradas = 0;
  m_pIndice = nullptr;
  m_uMascaraIndice = 0;
}

// The members are filled in at the very end, so a parse that fails midway leaves an empty record
// and takes the shared stack back to where it was.
int CMsbTagsTexto::Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) {
  Clear();
  if (tokenizador.Next() != TK_ABRE_TAGS) {
    error.Set("No he encontrado '['\n", tokenizador);
    return 1;
  }
  // ParseValor takes its arena from the thread, so this makes the children live where the record
  // does. The previous arena returns on leaving, whatever the exit.
  ArenaEnUso arena(m_pArena);
  std::vector<TEntradaEnPila>& pila = PilaEntradas();
  const size_t marca = pila.size();
  TIndiceTags indice;  // once the record is large enough
  // Undoes what this record has stacked, without touching the outer records below `marca`. The
  // caller sets the error first, and releases a tag or child that is not stacked yet.
  auto falla = [&] {
    DescartaEntradas(m_pArena, pila, marca);
    LiberaArray(m_pArena, indice.pSlots);
    return 1;
  };
  for (;;) {
    TTipoTokenMsb eTipo = tokenizador.Peek();
    if (eTipo == TK_ERROR) {
      error.Set(kMsgEsperabaTag, tokenizador);
      return falla();
    }
    // Any other token ends the loop, and the check after it decides whether that was the closing
    // bracket.
    if (eTipo != TK_TAG) break;
    const char* pTag = CopiaTexto(m_pArena, tokenizador.GetTextoToken(), size_t(tokenizador.GetLongToken()));
    tokenizador.Next();
    // The value may hold records that push on this same stack. They take it back to its size
    // before returning, so this record's entries stay contiguous from `marca`.
    CMsb* pHijo = CGestorMsb::ParseValor(tokenizador, error, pCache);
    if (!pHijo) {
      LiberaArray(m_pArena, pTag);
      return falla();
    }
    const uint32_t uHash = HashTag(pTag);
    // Tested before pushing, or the new tag would match itself.
    if (TagRepetido(pila, marca, indice, pTag, uHash)) {
      LiberaArray(m_pArena, pTag);
      DescartaNodo(m_pArena, pHijo);
      error.Set("Tag duplicado\n", tokenizador);
      return falla();
    }
    pila.push_back({{pTag, pHijo}, uHash});
    const uint32_t n = static_cast<uint32_t>(pila.size() - marca);
    if (indice.pSlots) {
      // Grows before inserting, to stay at most half full: the 65th entry exceeds half of 128
      // slots, so an index for 130 entries is made, with 512 slots.
      if (n > (indice.uMascara + 1) / 2) indice = AmpliaIndice(m_pArena, indice, 2 * n);
      InsertaEnIndice(indice, uHash, n - 1);
    } else if (n > ENTRADAS_SIN_INDICE) {
      // At the 17th entry room is asked for 34, which gives 128 slots, and the 16 earlier entries
      // are indexed along with the new one.
      indice = CreaIndice(m_pArena, 2 * n);
      for (uint32_t e = 0; e < n; ++e) InsertaEnIndice(indice, pila[marca + e].uHash, e);
    }
  }
  if (tokenizador.Next() != TK_CIERRA_TAGS) {
    error.Set(kMsgEsperabaTag, tokenizador);
    return falla();
  }
  // The count is taken first because SacaDePila shrinks the stack.
  m_iNumEntradas = static_cast<int32_t>(pila.size() - marca);
  m_pEntradas = SacaDePila(m_pArena, pila, marca);
  m_pIndice = indice.pSlots;
  m_uMascaraIndice = indice.uMascara;
  return 0;
}

// Gives null for a null or unknown tag. The child still belongs to the record.
CMsb* CMsbTagsTexto::GetTagged(const char* szTag) const {
  if (!szTag) return nullptr;
  if (m_pIndice) {
    const TIndiceTags indice{m_pIndice, m_uMascaraIndice};
    int64_t e = BuscaEnIndice(indice, szTag, HashTag(szTag), [this](uint32_t i) { return m_pEntradas[i].tag; });
    return e < 0 ? nullptr : m_pEntradas[e].pHijo;
  }
  // Comparing the first character skips most strcmp calls.
  for (const Entrada& e : GetEntradas())
    if (e.tag[0] == szTag[0] && !std::strcmp(e.tag, szTag)) return e.pHijo;
  return nullptr;
}

// Takes ownership of the child even when it refuses: the unique_ptr parameter then destroys it.
bool CMsbTagsTexto::Anade(const char* szTag, std::unique_ptr<CMsb> pHijo) {
  ASSERTGLOG(!m_pArena, "Anade en un registro MSB de un documento\n");
  if (m_pArena || !szTag || GetTagged(szTag)) return false;
  const uint32_t n = uint32_t(m_iNumEntradas);
  Entrada* p = new Entrada[size_t(n) + 1];
  // A shallow copy: tags and children pass to the new array, so just the old array is freed below.
  // The test avoids a memcpy from the null array of an empty record.
  if (n) std::memcpy(static_cast<void*>(p), m_pEntradas, n * sizeof(Entrada));
  p[n] = {CopiaTexto(nullptr, szTag, std::strlen(szTag)), pHijo.release()};
  delete[] m_pEntradas;
  m_pEntradas = p;
  m_iNumEntradas = int32_t(n + 1);
  if (n + 1 > ENTRADAS_SIN_INDICE) {  // built anew: tools and tests add few entries
    // GetTagged trusts the index once there is one, so it has to include the new entry. With 17
    // entries it has 64 slots.
    const TIndiceTags indice = CreaIndice(nullptr, n + 1);
    for (uint32_t e = 0; e <= n; ++e) InsertaEnIndice(indice, HashTag(m_pEntradas[e].tag), e);
    delete[] m_pIndice;
    m_pIndice = indice.pSlots;
    m_uMascaraIndice = indice.uMascara;
  }
  return true;
}

// Writes the record in the syntax that Parse reads; an empty one gives "[ ] ".
void CMsbTagsTexto::AppendText(CBufferTexto& texto) const {
  texto.Anade("[ ");
  for (const Entrada& e : GetEntradas()) {
    texto.Anade('.');
    texto.Anade(e.tag);
    texto.Anade(' ');
    e.pHijo->AppendText(texto);
  }
  texto.Anade("] ");
}

void CMsbTagsTexto::Print(int32_t iIndent, bool) const {
  GLOG("\n%*s [\n", 2 * iIndent, " ");
  for (const Entrada& e : GetEntradas()) {
    GLOG("%*s .%s ", 2 * iIndent + 2, " ", e.tag);
    e.pHijo->Print(iIndent + 1, false);
  }
  GLOG("\n%*s ]\n", 2 * iIndent, " ");
}

// --- List ---

void CMsbListaTexto::Clear() {
  if (!m_pArena)
    for (int32_t i = 0; i < m_iNumHijos; ++i) delete m_ppHijos[i];
  LiberaArray(m_pArena, m_ppHijos);
  m_ppHijos = nullptr;
  m_iNumHijos = 0;
}

// Works like the record's Parse, on the stack of children and with no tags or index. Items may be
// of different kinds, and an empty list is accepted.
int CMsbListaTexto::Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) {
  Clear();
  if (tokenizador.Next() != TK_ABRE_LISTA) {
    error.Set("No he encontrado '('\n", tokenizador);
    return 1;
  }
  ArenaEnUso arena(m_pArena);
  std::vector<CMsb*>& pila = PilaHijos();
  const size_t marca = pila.size();
  for (;;) {
    TTipoTokenMsb eTipo = tokenizador.Peek();
    // A stray token such as ']' is not caught here: ParseValor rejects it with its own message.
    // End of text and scanner errors fall to the check for ')' below.
    if (eTipo == TK_CIERRA_LISTA || eTipo == TK_FIN || eTipo == TK_ERROR) break;
    CMsb* pHijo = CGestorMsb::ParseValor(tokenizador, error, pCache);
    if (!pHijo) {
      DescartaHijos(m_pArena, pila, marca);
      return 1;
    }
    pila.push_back(pHijo);
  }
  if (tokenizador.Next() != TK_CIERRA_LISTA) {
    error.Set("No he encontrado ')'\n", tokenizador);
    DescartaHijos(m_pArena, pila, marca);
    return 1;
  }
  m_iNumHijos = static_cast<int32_t>(pila.size() - marca);
  m_ppHijos = SacaDePila(m_pArena, pila, marca);
  return 0;
}

// Copies the pointers to an array one longer. A refused child is destroyed with the parameter.
void CMsbListaTexto::Anade(std::unique_ptr<CMsb> pHijo) {
  ASSERTGLOG(!m_pArena, "Anade en una lista MSB de un documento\n");
  if (m_pArena) return;
  CMsb** p = new CMsb*[size_t(m_iNumHijos) + 1];
  for (int32_t i = 0; i < m_iNumHijos; ++i) p[i] = m_ppHijos[i];
  p[m_iNumHijos++] = pHijo.release();
  delete[] m_ppHijos;
  m_ppHijos = p;
}

// A negative or too large index gives null, so callers can probe without checking the count.
CMsb* CMsbListaTexto::GetIndexed(int32_t iIndice) const {
  if (iIndice < 0 || iIndice >= GetNumIndexed()) return nullptr;
  return m_ppHijos[iIndice];
}

void CMsbListaTexto::AppendText(CBufferTexto& texto) const {
  texto.Anade("( ");
  for (int32_t i = 0; i < m_iNumHijos; ++i) m_ppHijos[i]->AppendText(texto);
  texto.Anade(") ");
}

void CMsbListaTexto::Print(int32_t iIndent, bool) const {
  GLOG("\n%*s (\n", 2 * iIndent, " ");
  for (int32_t i = 0; i < m_iNumHijos; ++i) m_ppHijos[i]->Print(iIndent + 1, true);
  GLOG("\n%*s )\n", 2 * iIndent, " ");
}

// --- Grammar entry ---

namespace msb_detail {
EstadoParse& GetEstadoParse() {
  thread_local EstadoParse estado;
  return estado;
}

// Returned by reference so that ArenaEnUso can swap it and put it back.
CArenaMsb*& ArenaDelParse() {
  thread_local CArenaMsb* pArena = nullptr;
  return pArena;
}
}  // namespace msb_detail

// Returns a node that the caller owns if it is on the heap, or null with the error set. It just
// peeks, because the node's Parse expects to consume the opening token itself.
CMsb* CGestorMsb::ParseValor(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) {
  EstadoParse& estado = GetEstadoParse();
  // Bounds the recursion, and so the stack used by deeply nested text. Starting from 0, the 256th
  // nested call sees 255 and goes on, and the 257th sees 256 and is refused.
  if (estado.iProfundidad >= PROFUNDIDAD_MAXIMA) {
    GLOG("ERR: MSB anidado en mas de %d niveles\n", PROFUNDIDAD_MAXIMA);
    error.Set("Demasiados niveles anidados\n", tokenizador);
    return nullptr;
  }
  NivelParse nivel(estado.iProfundidad);
  CArenaMsb* pArena = ArenaDelParse();
  CMsb* pNodo = nullptr;
  switch (tokenizador.Peek()) {
    case TK_ABRE_LISTA: pNodo = CreaNodo<CMsbListaTexto>(pArena); break;
    case TK_ABRE_TAGS: pNodo = CreaNodo<CMsbTagsTexto>(pArena); break;
    case TK_VALOR: pNodo = CreaNodo<CMsbValorTexto>(pArena); break;
    // The macro is handled inside the level counted above, so expansions use up nesting depth as
    // well.
    case TK_MACRO: return ParseMacro(tokenizador, error, pCache);
    case TK_ERROR: error.Set(tokenizador.GetError(), tokenizador); return nullptr;
    default: error.Set("Buscaba [ ,( o Valor y no lo encontre\n", tokenizador); return nullptr;
  }
  if (pNodo->Parse(tokenizador, error, pCache) != 0) {
    DescartaNodo(pArena, pNodo);
    return nullptr;
  }
  return pNodo;
}
