#pragma once
// Text tables (.STR): four-character ids mapped to lines of text, in file order.
#include <cstdint>
#include <string>
#include <vector>

class CGestorStr {
 public:
  static constexpr const char* TEXTO_DESCONOCIDO = "CADENA DESCONOCIDA";
  static constexpr size_t LONG_MAX_TEXTO = 255;

  // Reads a table through the file system, replacing what was loaded. 0, or 1 when the file
  // cannot be read (the table is then empty).
  int32_t Load(const char* szFichero);
  // The text of the first entry with this id, or TEXTO_DESCONOCIDO; *pNoEncontrado (when given)
  // receives 0 when found and 1 when not. The text lives as long as the table.
  const char* GetStr(uint32_t uId, int32_t* pNoEncontrado = nullptr) const;
  const char* GetStrId(const char* szId, int32_t* pNoEncontrado = nullptr) const;

  // Four characters packed big-endian (the first in the top byte); fewer pack what there is.
  static uint32_t EmpaquetaId(const char* szId);

  bool EstaCargado() const { return m_bCargado; }
  size_t NumEntradas() const { return m_Entradas.size(); }

 private:
  struct Entrada {
    uint32_t uId;
    std::string szTexto;
  };
  void Analiza(const char* texto, size_t n);

  std::vector<Entrada> m_Entradas;
  bool m_bCargado = false;
};

extern CGestorStr* g_pGestorStr;
extern CGestorStr* g_pGestorStrMision;
