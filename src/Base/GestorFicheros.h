#pragma once
// The file system: names relative to the install directory, looked up first in the open packs
// (reading only) and then on disk.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPack;
class CStream;

// Win32-shaped attribute bits, as callers test them.
constexpr uint32_t FILE_ATTRIBUTE_READONLY = 0x01;
constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr uint32_t INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

class CGestorFicheros {
 public:
  CGestorFicheros();
  ~CGestorFicheros();
  CGestorFicheros(const CGestorFicheros&) = delete;
  CGestorFicheros& operator=(const CGestorFicheros&) = delete;

  // Closes any packs and takes the install directory (ending with a separator). 0.
  int32_t Init(const char* szRaiz);
  // Opens a pack by full path and appends it to the search order. 0, or 1 when refused.
  int32_t AddPack(const char* szRuta);

  // Opens a name relative to the root. Mode: CStream::MODO_LECTURA, MODO_ESCRITURA or MODO_ANADIR;
  // reading looks in the packs first, writing and appending always go to disk. Names with ".."
  // or absolute names are refused. Returns null on failure (logged when `bInforma`); the stream
  // belongs to the caller, who gives it back with Close.
  CStream* Open(const char* szNombre, int32_t iModo, bool bInforma);
  // Opens exactly this path on disk (absolute or relative to the current directory).
  static CStream* OpenDisk(const char* szRuta, int32_t iModo, bool bInforma);
  // Closes and deletes a stream from Open or OpenDisk; null is allowed.
  static void Close(CStream* pStream);

  // The size of a file as Open would find it, or -1.
  int32_t FileSize(const char* szNombre);
  // Root followed by the name, cut to n - 1 characters.
  void MakePath(const char* szNombre, char* szBuffer, int32_t n) const;
  // Attributes of root + name on disk (packs are not consulted).
  uint32_t GetAttributes(const char* szNombre) const;
  // Clears the read-only attribute of root + name on disk.
  void SetNormalAttributes(const char* szNombre) const;
  // The host path of root + name on disk (packs are not consulted); empty when the name leaves the
  // install directory or is too long (logged).
  std::string RutaHost(const char* szNombre) const;
  // Replaces root + `szDestino` on disk by root + `szOrigen` in one step (a reader sees the old
  // file or the new one, never half of one). 0, or 1 with a logged error.
  int32_t Renombra(const char* szOrigen, const char* szDestino) const;

  bool EstaInicializado() const { return m_bInicializado; }
  const std::string& Raiz() const { return m_szRaiz; }

 private:
  void CierraPacks();
  // Root + name for disk access; empty when the name leaves the install directory (always logged)
  // or is too long (logged when asked).
  std::string RutaDisco(const char* szNombre, bool bInforma) const;

  bool m_bInicializado = false;
  std::string m_szRaiz;
  std::vector<std::unique_ptr<CPack>> m_Packs;
};

extern CGestorFicheros* g_pGestorFicheros;
