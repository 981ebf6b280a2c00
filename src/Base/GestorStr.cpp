/*
 * Loads a text table into memory and looks lines up by packed id. Load reads the whole file and
 * Analiza cuts it into entries, packing ids the same way as EmpaquetaId so that GetStrId can match
 * them.
 */
#include "Base/GestorStr.h"

#include <algorithm>

#include "Base/LeeFicheroEntero.h"

CGestorStr* g_pGestorStr = nullptr;
CGestorStr* g_pGestorStrMision = nullptr;

namespace {
bool fin_de_linea(char c) { return c == '\r' || c == '\n'; }
}  // namespace

uint32_t CGestorStr::EmpaquetaId(const char* szId) {
  uint32_t id = 0;
  // "AB12" packs to 0x41423132 and "AB" to 0x4142. The unsigned cast stops bytes above 127 from
  // sign-extending over the earlier characters.
  for (int i = 0; szId && i < 4 && szId[i]; ++i) id = id << 8 | static_cast<unsigned char>(szId[i]);
  return id;
}

int32_t CGestorStr::Load(const char* szFichero) {
  // Clearing first invalidates texts handed out earlier, even if the read then fails. An empty
  // file still counts as loaded, with no entries.
  m_Entradas.clear();
  m_bCargado = false;
  int32_t tamano = 0;
  auto texto = LeeFicheroEntero(szFichero, &tamano);
  if (!texto) return 1;
  Analiza(texto.get(), static_cast<size_t>(tamano));
  m_bCargado = true;
  return 0;
}

void CGestorStr::Analiza(const char* texto, size_t n) {
  size_t i = 0;
  while (i < n) {
    size_t inicio = i;
    while (i < n && i - inicio < 4 && !fin_de_linea(texto[i])) ++i;
    // Lines shorter than four characters, blank ones included, make no entry.
    if (i - inicio == 4) {
      uint32_t id = 0;
      for (size_t k = inicio; k < i; ++k) id = id << 8 | static_cast<unsigned char>(texto[k]);
      // The separator, whatever it is, except a line end: a four-character line ended by a lone
      // "\n" must not take the next line as its text.
      if (i < n && !fin_de_linea(texto[i])) ++i;
      size_t desde = i;
      while (i < n && !fin_de_linea(texto[i])) ++i;
      std::string linea(texto + desde, i - desde);
      // Without a '#', find gives npos and the length limit applies: "AB12 Hola#nota" stores
      // "Hola".
      linea = linea.substr(0, std::min(linea.find('#'), LONG_MAX_TEXTO));
      m_Entradas.push_back({id, std::move(linea)});
    }
    if (i < n && texto[i] == '\r') ++i;
    if (i < n && texto[i] == '\n') ++i;
  }
}

const char* CGestorStr::GetStr(uint32_t uId, int32_t* pNoEncontrado) const {
  // The linear search keeps file order, so the first of two equal ids wins.
  auto it = std::find_if(m_Entradas.begin(), m_Entradas.end(), [uId](const Entrada& e) { return e.uId == uId; });
  bool encontrado = m_bCargado && it != m_Entradas.end();
  if (pNoEncontrado) *pNoEncontrado = encontrado ? 0 : 1;
  return encontrado ? it->szTexto.c_str() : TEXTO_DESCONOCIDO;
}

const char* CGestorStr::GetStrId(const char* szId, int32_t* pNoEncontrado) const {
  return GetStr(EmpaquetaId(szId), pNoEncontrado);
}
