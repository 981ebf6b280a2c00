#pragma once
// Developer variables of "DATA\VAR.DAT": typed named values that the developer dialog edits and
// writes back, and that game code queries.
#include <cstdint>
#include <string>
#include <vector>

struct TVariableGeneral {
  static constexpr int32_t TIPO_FLOAT = 0;
  static constexpr int32_t TIPO_INT = 1;
  static constexpr int32_t TIPO_BOOL = 2;
  static constexpr int32_t TIPO_CADENA = 3;

  std::string m_szNombre;
  int32_t m_iTipo = TIPO_INT;
  int32_t m_iValor = 0, m_iMinimo = 0, m_iMaximo = 0;
  float m_fValor = 0, m_fMinimo = 0, m_fMaximo = 0;
  bool m_bValor = false;
  std::string m_szValor;
};

class CVariablesGenerales {
 public:
  static constexpr int32_t TAM_LINEA = 512;

  // Loads the declarations of a file read through the file system; a missing file leaves no
  // variables (reported by the file system). 0.
  int32_t Carga(const char* szFichero);
  void Libera();
  // The first variable with this name (ignoring case), read as a boolean by its type; false when
  // absent.
  bool GetBool(const char* szNombre) const;
  TVariableGeneral* GetVariable(const char* szNombre);
  // Writes every variable back to the file it was loaded from (on disk, never to a pack).
  void Graba();

  bool EstaCargado() const { return m_bCargado; }
  int32_t NumVariables() const { return static_cast<int32_t>(m_Variables.size()); }
  const std::vector<TVariableGeneral>& Variables() const { return m_Variables; }

 private:
  void AnalizaLinea(const char* szLinea);

  bool m_bCargado = false;
  std::string m_szFichero;
  std::vector<TVariableGeneral> m_Variables;
};

extern CVariablesGenerales* g_pVariablesGenerales;

// Creates g_pVariablesGenerales and loads the file. 0, or 1 when it cannot be created.
int32_t CargaVariables(const char* szFichero);
void LiberaVariables();
// GetBool on g_pVariablesGenerales; false without it.
bool GetVarBool(const char* szNombre);
