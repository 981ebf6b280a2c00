#include "Base/Msb/MsbTexto.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "Base/Log.h"
#include "Base/Msb/BufferTexto.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb_local.h"
#include "Base/Msb/Tokenizador.h"

using namespace msb_detail;

// --- Value leaf ---

int CMsbValorTexto::Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros*) {
  Clear();
  if (tokenizador.Peek() != TK_VALOR) {
    tokenizador.Next();
    error.Set("No he encontrado un valor'\n", tokenizador);
    return 1;
  }
  m_Texto.assign(tokenizador.GetTextoToken(), size_t(tokenizador.GetLongToken()));
  m_bTexto = true;
  tokenizador.Next();
  return 0;
}

void CMsbValorTexto::SetTexto(const char* szTexto) {
  m_Texto = szTexto;
  m_bTexto = true;
}

float CMsbValorTexto::GetFloat() const { return m_bTexto ? static_cast<float>(std::atof(m_Texto.c_str())) : 0.0f; }

int32_t CMsbValorTexto::GetInt() const { return m_bTexto ? AtoiMsb(m_Texto.c_str()) : 0; }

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
// Above this many entries the duplicate test uses a hash set instead of a scan.
constexpr size_t ENTRADAS_SIN_INDICE = 16;
const char* const kMsgEsperabaTag = "Esperaba un tag o ']' y no le he encontrado\n";

// Children and entries of the nodes being parsed wait here, nested parses stacked on top of the
// outer ones, until their node knows its exact count.
std::vector<std::unique_ptr<CMsb>>& PilaHijos() {
  thread_local std::vector<std::unique_ptr<CMsb>> pila;
  return pila;
}
std::vector<CMsbTagsTexto::Entrada>& PilaEntradas() {
  thread_local std::vector<CMsbTagsTexto::Entrada> pila;
  return pila;
}

// Takes the stack's entries from `marca` on, leaving the stack as it was before them.
template <typename T>
std::unique_ptr<T[]> SacaDePila(std::vector<T>& pila, size_t marca) {
  std::unique_ptr<T[]> p(pila.size() > marca ? new T[pila.size() - marca] : nullptr);
  for (size_t i = marca; i < pila.size(); ++i) p[i - marca] = std::move(pila[i]);
  pila.resize(marca);
  return p;
}

// True when the record being parsed (its entries from `marca` on) already holds the tag.
bool TagRepetido(const std::vector<CMsbTagsTexto::Entrada>& pila, size_t marca, const char* szTag,
                 std::unordered_set<std::string>& vistos) {
  if (pila.size() - marca < ENTRADAS_SIN_INDICE) {
    for (size_t i = marca; i < pila.size(); ++i)
      if (!std::strcmp(pila[i].tag.c_str(), szTag)) return true;
    return false;
  }
  if (vistos.empty())
    for (size_t i = marca; i < pila.size(); ++i) vistos.insert(pila[i].tag);
  return vistos.count(szTag) != 0;
}
}  // namespace

int CMsbTagsTexto::Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) {
  Clear();
  if (tokenizador.Next() != TK_ABRE_TAGS) {
    error.Set("No he encontrado '['\n", tokenizador);
    return 1;
  }
  std::vector<Entrada>& pila = PilaEntradas();
  const size_t marca = pila.size();
  auto falla = [&pila, marca] {
    pila.resize(marca);
    return 1;
  };
  std::unordered_set<std::string> vistos;
  char szTag[MAX_LONG_TOKEN_MSB + 1];
  for (;;) {
    TTipoTokenMsb eTipo = tokenizador.Peek();
    if (eTipo == TK_ERROR) {
      error.Set(kMsgEsperabaTag, tokenizador);
      return falla();
    }
    if (eTipo != TK_TAG) break;
    tokenizador.Next(szTag, sizeof szTag);
    std::unique_ptr<CMsb> pHijo(CGestorMsb::ParseValor(tokenizador, error, pCache));
    if (!pHijo) return falla();
    if (TagRepetido(pila, marca, szTag, vistos)) {
      error.Set("Tag duplicado\n", tokenizador);
      return falla();
    }
    pila.push_back({szTag, std::move(pHijo)});
    if (!vistos.empty()) vistos.insert(pila.back().tag);
  }
  if (tokenizador.Next() != TK_CIERRA_TAGS) {
    error.Set(kMsgEsperabaTag, tokenizador);
    return falla();
  }
  m_iNumEntradas = static_cast<int32_t>(pila.size() - marca);
  m_pEntradas = SacaDePila(pila, marca);
  return 0;
}

CMsb* CMsbTagsTexto::GetTagged(const char* szTag) const {
  if (!szTag) return nullptr;
  for (const Entrada& e : GetEntradas())
    if (!std::strcmp(e.tag.c_str(), szTag)) return e.pHijo.get();
  return nullptr;
}

bool CMsbTagsTexto::Anade(const char* szTag, std::unique_ptr<CMsb> pHijo) {
  if (GetTagged(szTag)) return false;
  std::unique_ptr<Entrada[]> p(new Entrada[size_t(m_iNumEntradas) + 1]);
  for (int32_t i = 0; i < m_iNumEntradas; ++i) p[i] = std::move(m_pEntradas[i]);
  p[m_iNumEntradas++] = {szTag, std::move(pHijo)};
  m_pEntradas = std::move(p);
  return true;
}

void CMsbTagsTexto::AppendText(CBufferTexto& texto) const {
  texto.Anade("[ ");
  for (const Entrada& e : GetEntradas()) {
    texto.Anade('.');
    texto.Anade(e.tag.c_str());
    texto.Anade(' ');
    e.pHijo->AppendText(texto);
  }
  texto.Anade("] ");
}

void CMsbTagsTexto::Print(int32_t iIndent, bool) const {
  GLOG("\n%*s [\n", 2 * iIndent, " ");
  for (const Entrada& e : GetEntradas()) {
    GLOG("%*s .%s ", 2 * iIndent + 2, " ", e.tag.c_str());
    e.pHijo->Print(iIndent + 1, false);
  }
  GLOG("\n%*s ]\n", 2 * iIndent, " ");
}

// --- List ---

int CMsbListaTexto::Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) {
  Clear();
  if (tokenizador.Next() != TK_ABRE_LISTA) {
    error.Set("No he encontrado '('\n", tokenizador);
    return 1;
  }
  std::vector<std::unique_ptr<CMsb>>& pila = PilaHijos();
  const size_t marca = pila.size();
  for (;;) {
    TTipoTokenMsb eTipo = tokenizador.Peek();
    if (eTipo == TK_CIERRA_LISTA || eTipo == TK_FIN || eTipo == TK_ERROR) break;
    std::unique_ptr<CMsb> pHijo(CGestorMsb::ParseValor(tokenizador, error, pCache));
    if (!pHijo) {
      pila.resize(marca);
      return 1;
    }
    pila.push_back(std::move(pHijo));
  }
  if (tokenizador.Next() != TK_CIERRA_LISTA) {
    error.Set("No he encontrado ')'\n", tokenizador);
    pila.resize(marca);
    return 1;
  }
  m_iNumHijos = static_cast<int32_t>(pila.size() - marca);
  m_pHijos = SacaDePila(pila, marca);
  return 0;
}

void CMsbListaTexto::Anade(std::unique_ptr<CMsb> pHijo) {
  std::unique_ptr<std::unique_ptr<CMsb>[]> p(new std::unique_ptr<CMsb>[size_t(m_iNumHijos) + 1]);
  for (int32_t i = 0; i < m_iNumHijos; ++i) p[i] = std::move(m_pHijos[i]);
  p[m_iNumHijos++] = std::move(pHijo);
  m_pHijos = std::move(p);
}

CMsb* CMsbListaTexto::GetIndexed(int32_t iIndice) const {
  if (iIndice < 0 || iIndice >= GetNumIndexed()) return nullptr;
  return m_pHijos[iIndice].get();
}

void CMsbListaTexto::AppendText(CBufferTexto& texto) const {
  texto.Anade("( ");
  for (int32_t i = 0; i < m_iNumHijos; ++i) m_pHijos[i]->AppendText(texto);
  texto.Anade(") ");
}

void CMsbListaTexto::Print(int32_t iIndent, bool) const {
  GLOG("\n%*s (\n", 2 * iIndent, " ");
  for (int32_t i = 0; i < m_iNumHijos; ++i) m_pHijos[i]->Print(iIndent + 1, true);
  GLOG("\n%*s )\n", 2 * iIndent, " ");
}

// --- Grammar entry ---

namespace msb_detail {
EstadoParse& GetEstadoParse() {
  thread_local EstadoParse estado;
  return estado;
}
}  // namespace msb_detail

CMsb* CGestorMsb::ParseValor(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) {
  EstadoParse& estado = GetEstadoParse();
  if (estado.iProfundidad >= PROFUNDIDAD_MAXIMA) {
    GLOG("ERR: MSB anidado en mas de %d niveles\n", PROFUNDIDAD_MAXIMA);
    error.Set("Demasiados niveles anidados\n", tokenizador);
    return nullptr;
  }
  NivelParse nivel(estado.iProfundidad);
  std::unique_ptr<CMsb> pNodo;
  switch (tokenizador.Peek()) {
    case TK_ABRE_LISTA: pNodo = std::make_unique<CMsbListaTexto>(); break;
    case TK_ABRE_TAGS: pNodo = std::make_unique<CMsbTagsTexto>(); break;
    case TK_VALOR: pNodo = std::make_unique<CMsbValorTexto>(); break;
    case TK_MACRO: return ParseMacro(tokenizador, error, pCache);
    case TK_ERROR: error.Set(tokenizador.GetError(), tokenizador); return nullptr;
    default: error.Set("Buscaba [ ,( o Valor y no lo encontre\n", tokenizador); return nullptr;
  }
  if (pNodo->Parse(tokenizador, error, pCache) != 0) return nullptr;
  return pNodo.release();
}
