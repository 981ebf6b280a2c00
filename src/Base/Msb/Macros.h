#pragma once
// MSB macros: templates of MSB text in "DATA\MACROS\<name>.MAC", instantiated inside a text as
// MACRO name param value ... ENDMACRO and expanded while the text is parsed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Base/Msb/BufferTexto.h"

class CTokenizadorMsb;
struct TErrorParser;

struct TParametroMacro {
  std::string nombre;
  std::unique_ptr<std::string> pDefecto;  // null when the header gives none
};

class CMacroMsb {
 public:
  static constexpr const char* CARPETA = "DATA\\MACROS\\";

  // Reads "DATA\MACROS\<name>.MAC" and its header; 0 on success.
  int Carga(const char* szNombre);
  // The same on a file image already in memory (NUL-terminated).
  int CargaTexto(const char* szNombre, const char* szTexto, const char* szRuta);
  int Expande(const class CInstanciaMacro& instancia, CBufferTexto& salida) const;

  const std::string& GetNombre() const { return m_Nombre; }
  const std::string& GetCuerpo() const { return m_Cuerpo; }
  const std::vector<TParametroMacro>& GetParametros() const { return m_Parametros; }
  bool EstaCargada() const { return m_bCargada; }
  const TParametroMacro* BuscaParametro(const char* szNombre) const;

 private:
  void Libera();
  bool LeeCabecera(const char* szTexto, const char* szRuta);

  std::string m_Cuerpo;
  std::string m_Nombre;
  std::vector<TParametroMacro> m_Parametros;
  bool m_bCargada = false;
};

// The macros loaded while one document is parsed: each file is read at most once per document.
class CCacheMacros {
 public:
  void Abre() { m_bAbierta = true; }
  // The cached macro of that name (ignoring case), else loads and keeps it; null on failure.
  CMacroMsb* BuscaOCarga(const char* szNombre);
  // Adds an already loaded macro (tests, fuzzing).
  void Anade(std::unique_ptr<CMacroMsb> pMacro) { m_Macros.push_back(std::move(pMacro)); }
  size_t GetNumMacros() const { return m_Macros.size(); }

 private:
  bool m_bAbierta = false;
  std::vector<std::unique_ptr<CMacroMsb>> m_Macros;
};

struct TArgumentoMacro {
  std::string nombre;
  CBufferTexto valor;  // the value's raw text
};

class CInstanciaMacro {
 public:
  // Reads MACRO name {param value} ENDMACRO; 0 on success.
  int Parse(CTokenizadorMsb& tokenizador, TErrorParser& error);

  const std::string& GetNombre() const { return m_Nombre; }
  const std::vector<std::unique_ptr<TArgumentoMacro>>& GetArgumentos() const { return m_Argumentos; }
  const TArgumentoMacro* BuscaArgumento(const char* szNombre) const;

 private:
  int LeeArgumento(CTokenizadorMsb& tokenizador, TErrorParser& error);

  bool m_bParseada = false;
  std::string m_Nombre;
  std::vector<std::unique_ptr<TArgumentoMacro>> m_Argumentos;
};

namespace msb_detail {
// A name from data stays inside its folder: no ".." component and not absolute.
bool NombreConfinado(const char* szNombre);
}  // namespace msb_detail
