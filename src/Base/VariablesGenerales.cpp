/*
 * Loads typed variables from a text file, answers queries by name and writes them back in aligned
 * columns. Carga reads line by line, and AnalizaLinea turns each declaration into an entry of
 * m_Variables, ignoring lines that start with no known type. Graba writes to the file name that
 * Carga remembered, so it depends on an earlier load. The free functions manage the single global
 * instance, and GetVarBool answers false while there is none.
 */
#include "Base/VariablesGenerales.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "Platform/System.h"

CVariablesGenerales* g_pVariablesGenerales = nullptr;

namespace {

bool igual_sin_mayusculas(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto m = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    if (m(a[i]) != m(b[i])) return false;
  }
  return true;
}

bool es_blanco(char c) { return c == ' ' || c == '\t'; }

// Blank-separated fields of a line, each remembering where it starts.
struct Campos {
  // Views into the caller's line, not copies, so the line must outlive this object.
  std::vector<std::string_view> campos;
  explicit Campos(std::string_view linea) {
    size_t i = 0;
    while (i < linea.size()) {
      while (i < linea.size() && es_blanco(linea[i])) ++i;
      size_t inicio = i;
      while (i < linea.size() && !es_blanco(linea[i])) ++i;
      if (i > inicio) campos.push_back(linea.substr(inicio, i - inicio));
    }
  }
  // A missing field reads as an empty text, which entero and real then turn into 0.
  std::string texto(size_t k) const { return k < campos.size() ? std::string(campos[k]) : std::string(); }
  int32_t entero(size_t k) const { return static_cast<int32_t>(std::strtol(texto(k).c_str(), nullptr, 10)); }
  float real(size_t k) const { return std::strtof(texto(k).c_str(), nullptr); }
};

struct Declaracion {
  const char* palabra;
  int32_t tipo;
};
constexpr Declaracion DECLARACIONES[] = {{"INT", TVariableGeneral::TIPO_INT},
                                         {"FLOAT", TVariableGeneral::TIPO_FLOAT},
                                         {"BOOL", TVariableGeneral::TIPO_BOOL},
                                         {"CADENA", TVariableGeneral::TIPO_CADENA}};

// The type word must stand at the very start of the line: leading blanks or a "#" give -1, and the
// line is ignored.
int32_t tipo_de_linea(std::string_view linea) {
  for (const Declaracion& d : DECLARACIONES) {
    size_t n = std::strlen(d.palabra);
    if (linea.size() >= n && igual_sin_mayusculas(linea.substr(0, n), d.palabra)) return d.tipo;
  }
  return -1;
}

constexpr const char* TITULO_AVISO = "Atenci\xF3n";
constexpr const char* RAYA =
    "#---------------------------------------------------------------------------------------------\r\n";

// The format must hold exactly one %s, for the file name. Messages over 1023 characters are cut.
void aviso(const char* formato, const std::string& fichero) {
  char texto[1024];
  std::snprintf(texto, sizeof texto, formato, fichero.c_str());
  platform::message_box(TITULO_AVISO, texto);
}

}  // namespace

int32_t CVariablesGenerales::Carga(const char* szFichero) {
  Libera();
  // Comes after Libera, which clears the stored name.
  m_szFichero = szFichero ? szFichero : "";
  CStream* s = g_pGestorFicheros ? g_pGestorFicheros->Open(m_szFichero.c_str(), CStream::MODO_LECTURA, true)
                                 : nullptr;
  if (s) {
    char linea[TAM_LINEA];
    // The position is checked too because a disk stream reports its end only after a failed read;
    // without it, one more empty line would be read after the last.
    while (!s->FinDeFichero() && s->DamePosicion() < s->DameTamano()) {
      s->LeeLinea(linea, TAM_LINEA);
      AnalizaLinea(linea);
    }
    CGestorFicheros::Close(s);
  }
  // Set even when the file could not be opened: it says that a load was made, not that there are
  // variables.
  m_bCargado = true;
  return 0;
}

void CVariablesGenerales::AnalizaLinea(const char* szLinea) {
  std::string_view linea(szLinea);
  int32_t tipo = tipo_de_linea(linea);
  if (tipo < 0) return;
  Campos c(linea);
  if (c.campos.size() < 2) {
    GLOG("ERR: Variable sin nombre en %s: %s\n", m_szFichero.c_str(), szLinea);
    return;
  }
  TVariableGeneral v;
  v.m_szNombre = c.texto(1);
  v.m_iTipo = tipo;
  switch (tipo) {
    case TVariableGeneral::TIPO_INT:
      // "INT VIDAS 3 0 9" gives value 3, minimum 0 and maximum 9. The value is not forced into its
      // range.
      v.m_iValor = c.entero(2), v.m_iMinimo = c.entero(3), v.m_iMaximo = c.entero(4);
      break;
    case TVariableGeneral::TIPO_FLOAT:
      v.m_fValor = c.real(2), v.m_fMinimo = c.real(3), v.m_fMaximo = c.real(4);
      break;
    case TVariableGeneral::TIPO_BOOL:
      v.m_bValor = igual_sin_mayusculas(c.texto(2), "TRUE");
      break;
    default: {
      // The text starts after the name field, not where the name first appears in the line.
      size_t desde = static_cast<size_t>(c.campos[1].data() + c.campos[1].size() - linea.data());
      while (desde < linea.size() && es_blanco(linea[desde])) ++desde;
      // For "CADENA A A casa" the name ends at offset 8, the blank is skipped and the value is "A
      // casa". Blanks inside the text are kept.
      v.m_szValor = std::string(linea.substr(desde));
    }
  }
  m_Variables.push_back(std::move(v));
}

void CVariablesGenerales::Libera() {
  m_Variables.clear();
  m_szFichero.clear();
  m_bCargado = false;
}

// The pointer goes into m_Variables, so it is valid only until the next Carga or Libera. With
// repeated names the first one is found.
TVariableGeneral* CVariablesGenerales::GetVariable(const char* szNombre) {
  if (!szNombre) return nullptr;
  for (auto& v : m_Variables)
    if (igual_sin_mayusculas(v.m_szNombre, szNombre)) return &v;
  return nullptr;
}

bool CVariablesGenerales::GetBool(const char* szNombre) const {
  const TVariableGeneral* v = const_cast<CVariablesGenerales*>(this)->GetVariable(szNombre);
  if (!v) return false;
  switch (v->m_iTipo) {
    case TVariableGeneral::TIPO_INT: return v->m_iValor != 0;
    case TVariableGeneral::TIPO_FLOAT: return v->m_fValor != 0.0f;
    case TVariableGeneral::TIPO_BOOL: return v->m_bValor;
    // Text is judged by being present, not by its meaning: even "0" counts as true.
    default: return !v->m_szValor.empty();
  }
}

void CVariablesGenerales::Graba() {
  if (!g_pGestorFicheros) return;
  // Tested before opening, since the write mode truncates the file. Failing to get the attributes
  // is no obstacle, so a file that does not exist yet can be created.
  uint32_t atributos = g_pGestorFicheros->GetAttributes(m_szFichero.c_str());
  if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_READONLY)) {
    aviso("El fichero %s est\xE1 protegido contra escritura. No puedo guardar los cambios", m_szFichero);
    return;
  }
  CStream* s = g_pGestorFicheros->Open(m_szFichero.c_str(), CStream::MODO_ESCRITURA, true);
  if (!s) {
    aviso("No puedo escribir en el fichero %s", m_szFichero);
    return;
  }
  auto escribe = [s](const char* texto) { s->Escribe(texto, static_cast<int32_t>(std::strlen(texto))); };
  // The file is written anew with this fixed heading; other comment lines it had were not kept by
  // the load.
  escribe(RAYA);
  escribe("# Tipos: int float bool cadena \r\n");
  escribe(RAYA);
  escribe("# TIPO     NOMBRE                                               VALOR         MIN         MAX\r\n");
  escribe(RAYA);
  for (const auto& v : m_Variables) {
    // 256 covers everything but the name and the text. The longest case is three floats of up to
    // 43 characters each, 129 in all, plus 11 and 46 of column width and the line end: 188.
    std::vector<char> linea(v.m_szNombre.size() + v.m_szValor.size() + 256);
    const char* nombre = v.m_szNombre.c_str();
    switch (v.m_iTipo) {
      case TVariableGeneral::TIPO_FLOAT:
        // Two decimals are written, so 1.2345 comes back as 1.23 on the next load.
        std::snprintf(linea.data(), linea.size(), "%-11s%-46s%12.2f%12.2f%12.2f\r\n", "float", nombre,
                      double{v.m_fValor}, double{v.m_fMinimo}, double{v.m_fMaximo});
        break;
      case TVariableGeneral::TIPO_INT:
        std::snprintf(linea.data(), linea.size(), "%-11s%-46s%12d%12d%12d\r\n", "int", nombre, v.m_iValor,
                      v.m_iMinimo, v.m_iMaximo);
        break;
      case TVariableGeneral::TIPO_BOOL:
        std::snprintf(linea.data(), linea.size(), "%-11s%-46s%12s\r\n", "bool", nombre,
                      v.m_bValor ? "true" : "false");
        break;
      default:
        std::snprintf(linea.data(), linea.size(), "%-11s%-54s%s\r\n", "cadena", nombre, v.m_szValor.c_str());
    }
    escribe(linea.data());
  }
  CGestorFicheros::Close(s);
}

int32_t CargaVariables(const char* szFichero) {
  // Frees the earlier instance first, so calling this again replaces the variables without a leak.
  // Pointers obtained from the old instance end here.
  LiberaVariables();
  g_pVariablesGenerales = new (std::nothrow) CVariablesGenerales;
  if (!g_pVariablesGenerales) return 1;
  // The result is not examined: a missing file still returns 0, with an empty set of variables.
  g_pVariablesGenerales->Carga(szFichero);
  return 0;
}

void LiberaVariables() {
  delete g_pVariablesGenerales;
  // The null pointer lets GetVarBool answer false afterwards and makes a second call harmless.
  g_pVariablesGenerales = nullptr;
}

bool GetVarBool(const char* szNombre) { return g_pVariablesGenerales && g_pVariablesGenerales->GetBool(szNombre); }
