#pragma once
// Packs (.PCK): one file holding a directory tree of files. The whole tree is read once when the
// pack is opened; lookups go through an index of full names built at that time.
//
// Layout: 48-byte entries {name[36] NUL-terminated upper case, type u32, size u32, offset u32},
// little-endian. Type 0 is a file (offset = its data), 0xFF ends a listing, anything else is a
// directory (offset = its listing). Bytes 0..47 are the root directory entry.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CStream;

struct CEntradaPack {
  std::string m_szNombre;
  int32_t m_iOffset = 0;
  int32_t m_iTamano = 0;
  bool m_bValida = false;
};

class CDirPack {
 public:
  static constexpr int32_t TAM_ENTRADA = 48;
  static constexpr int32_t TAM_NOMBRE = 36;
  static constexpr uint32_t TIPO_FICHERO = 0;
  static constexpr uint32_t TIPO_FIN = 0xFF;
  static constexpr int32_t PROFUNDIDAD_MAXIMA = 64;

  // Reads the listing at `iOffset` of `pFichero` and every listing nested in it. 0 on success;
  // 1 on a damaged tree, after logging why (the error names `szPack`).
  int32_t Carga(const char* szNombre, CStream* pFichero, int32_t iOffset, const char* szPack = "");
  void Libera();

  bool m_bCargado = false;
  std::vector<CEntradaPack> m_Ficheros;
  std::vector<std::unique_ptr<CDirPack>> m_Subdirectorios;
  std::string m_szNombre;

 private:
  struct Lectura;
  int32_t CargaListado(Lectura& lectura, int32_t iOffset, int32_t iProfundidad);
};

class CPack {
 public:
  CPack();
  ~CPack();
  CPack(const CPack&) = delete;
  CPack& operator=(const CPack&) = delete;

  // Opens and loads the pack at a full path. 0 on success; 1 when it cannot be opened or its tree
  // is damaged (logged; nothing of it is kept).
  int32_t Abre(const char* szRuta);
  // The entry of an upper-case name relative to the install directory ("DATA\STR\GLOBAL.STR"),
  // the first in the tree's order when several share it; null when absent.
  const CEntradaPack* Busca(std::string_view szNombre) const;
  // Reads n bytes at an absolute offset of the pack file; bytes read. Seeks only when needed.
  int32_t LeeEn(int32_t iOffset, void* pBuffer, int32_t n);
  void Cierra();

  bool EstaInicializado() const { return m_bInicializado; }
  const CDirPack& Raiz() const { return m_Raiz; }

 private:
  struct HashNombre {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void IndexaDirectorio(const CDirPack& dir, const std::string& prefijo);

  CDirPack m_Raiz;
  std::unique_ptr<CStream> m_pFichero;
  int32_t m_iPosicion = 0;
  bool m_bInicializado = false;
  std::unordered_map<std::string, const CEntradaPack*, HashNombre, std::equal_to<>> m_Indice;
};
