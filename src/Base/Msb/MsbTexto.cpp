#include "Base/Msb/MsbTexto.h"

#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "Base/Log.h"
#include "Base/Msb/BufferTexto.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb_local.h"
#include "Base/Msb/Tokenizador.h"

using namespace msb_detail;

// --- Value leaf ---

int CMsbValorTexto::Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros*) {
  Clear();
  char szToken[MAX_LONG_TOKEN_MSB + 1];
  if (tokenizador.Next(szToken, sizeof szToken) != TK_VALOR) {
    error.Set("No he encontrado un valor'\n", tokenizador);
    return 1;
  }
  SetTexto(szToken);
  return 0;
}

void CMsbValorTexto::SetTexto(const char* szTexto) {
  size_t n = std::strlen(szTexto);
  m_pszTexto.reset(new char[n + 1]);
  std::memcpy(m_pszTexto.get(), szTexto, n + 1);
}

float CMsbValorTexto::GetFloat() const {
  return m_pszTexto ? static_cast<float>(std::atof(m_pszTexto.get())) : 0.0f;
}

int32_t CMsbValorTexto::GetInt() const { return m_pszTexto ? AtoiMsb(m_pszTexto.get()) : 0; }

void CMsbValorTexto::GetString(char* pBuffer, int32_t iLong) const {
  GetStringDeTexto(m_pszTexto.get(), pBuffer, iLong);
}

void CMsbValorTexto::GetToken(char* szToken) const { GetTokenDeTexto(m_pszTexto.get(), szToken); }

void CMsbValorTexto::GetStringAlloc(char** ppszSlot) const {
  GetStringAllocDeTexto(m_pszTexto.get(), ppszSlot);
}

void CMsbValorTexto::AppendText(CBufferTexto& texto) const { AppendValor(texto, m_pszTexto.get()); }

void CMsbValorTexto::Print(int32_t iIndent, bool bEnLista) const {
  PrintTexto(m_pszTexto.get(), iIndent, bEnLista);
}

// --- Record ---

namespace {
// Above this many entries the duplicate test uses a hash set instead of a scan.
constexpr size_t ENTRADAS_SIN_INDICE = 16;
const char* const kMsgEsperabaTag = "Esperaba un tag o ']' y no le he encontrado\n";
}  // namespace

int CMsbTagsTexto::Parse(CTokenizadorMsb& tokenizador, TErrorParser& error, CCacheMacros* pCache) {
  Clear();
  if (tokenizador.Next() != TK_ABRE_TAGS) {
    error.Set("No he encontrado '['\n", tokenizador);
    return 1;
  }
  std::unordered_set<std::string> vistos;  // copies: the entries' strings move as the vector grows
  char szTag[MAX_LONG_TOKEN_MSB + 1];
  for (;;) {
    TTipoTokenMsb eTipo = tokenizador.Peek();
    if (eTipo == TK_ERROR) {
      error.Set(kMsgEsperabaTag, tokenizador);
      Clear();
      return 1;
    }
    if (eTipo != TK_TAG) break;
    tokenizador.Next(szTag, sizeof szTag);
    std::unique_ptr<CMsb> pHijo(CGestorMsb::ParseValor(tokenizador, error, pCache));
    if (!pHijo) {
      Clear();
      return 1;
    }
    bool bDuplicado;
    if (m_Entradas.size() < ENTRADAS_SIN_INDICE) {
      bDuplicado = GetTagged(szTag) != nullptr;
    } else {
      if (vistos.empty())
        for (const Entrada& e : m_Entradas) vistos.insert(e.tag);
      bDuplicado = vistos.count(szTag) != 0;
    }
    if (bDuplicado) {
      error.Set("Tag duplicado\n", tokenizador);
      Clear();
      return 1;
    }
    m_Entradas.push_back({szTag, std::move(pHijo)});
    if (!vistos.empty()) vistos.insert(m_Entradas.back().tag);
  }
  if (tokenizador.Next() != TK_CIERRA_TAGS) {
    error.Set(kMsgEsperabaTag, tokenizador);
    Clear();
    return 1;
  }
  return 0;
}

CMsb* CMsbTagsTexto::GetTagged(const char* szTag) const {
  if (!szTag) return nullptr;
  for (const Entrada& e : m_Entradas)
    if (!std::strcmp(e.tag.c_str(), szTag)) return e.pHijo.get();
  return nullptr;
}

bool CMsbTagsTexto::Anade(const char* szTag, std::unique_ptr<CMsb> pHijo) {
  if (GetTagged(szTag)) return false;
  m_Entradas.push_back({szTag, std::move(pHijo)});
  return true;
}

void CMsbTagsTexto::AppendText(CBufferTexto& texto) const {
  texto.Anade("[ ");
  for (const Entrada& e : m_Entradas) {
    texto.Anade('.');
    texto.Anade(e.tag.c_str());
    texto.Anade(' ');
    e.pHijo->AppendText(texto);
  }
  texto.Anade("] ");
}

void CMsbTagsTexto::Print(int32_t iIndent, bool) const {
  GLOG("\n%*s [\n", 2 * iIndent, " ");
  for (const Entrada& e : m_Entradas) {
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
  std::vector<std::unique_ptr<CMsb>> temporal;
  for (;;) {
    TTipoTokenMsb eTipo = tokenizador.Peek();
    if (eTipo == TK_CIERRA_LISTA || eTipo == TK_FIN || eTipo == TK_ERROR) break;
    std::unique_ptr<CMsb> pHijo(CGestorMsb::ParseValor(tokenizador, error, pCache));
    if (!pHijo) return 1;
    temporal.push_back(std::move(pHijo));
  }
  if (tokenizador.Next() != TK_CIERRA_LISTA) {
    error.Set("No he encontrado ')'\n", tokenizador);
    return 1;
  }
  temporal.shrink_to_fit();
  m_Hijos = std::move(temporal);
  return 0;
}

CMsb* CMsbListaTexto::GetIndexed(int32_t iIndice) const {
  if (iIndice < 0 || iIndice >= GetNumIndexed()) return nullptr;
  return m_Hijos[size_t(iIndice)].get();
}

void CMsbListaTexto::AppendText(CBufferTexto& texto) const {
  texto.Anade("( ");
  for (const auto& pHijo : m_Hijos) pHijo->AppendText(texto);
  texto.Anade(") ");
}

void CMsbListaTexto::Print(int32_t iIndent, bool) const {
  GLOG("\n%*s (\n", 2 * iIndent, " ");
  for (const auto& pHijo : m_Hijos) pHijo->Print(iIndent + 1, true);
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
