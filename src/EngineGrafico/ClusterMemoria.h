#pragma once
// CClusterMemoria: a pool of fixed 3072-byte blocks for small 16-bit run-length graphics.
#include <cstdint>
#include <memory>

class CClusterMemoria {
 public:
  static constexpr uint32_t TAM_BLOQUE = 3072;

  CClusterMemoria() = default;
  ~CClusterMemoria() { Libera(); }
  CClusterMemoria(const CClusterMemoria&) = delete;
  CClusterMemoria& operator=(const CClusterMemoria&) = delete;

  // Releases any previous set; N = 0 leaves the pool uninitialised. Returns the initialised flag.
  bool Init(uint32_t uEntradas);
  // Frees everything; releasing twice is harmless.
  void Libera();
  // A free block, or null when uninitialised or exhausted.
  void* Pide();
  // Gives a block back; ignored when uninitialised or when every block is already free. A block
  // of another pool is a programming mistake: asserted and ignored.
  void Devuelve(void* pBloque);

  bool EstaInicializado() const { return m_bInicializado; }
  uint32_t GetNumEntradas() const { return m_uEntradas; }
  uint32_t GetNumLibres() const { return m_uLibres; }

 private:
  bool m_bInicializado = false;
  uint32_t m_uEntradas = 0;
  std::unique_ptr<uint8_t[]> m_pMemoria;
  std::unique_ptr<uint8_t*[]> m_pPilaLibres;
  uint32_t m_uLibres = 0;
};

// Entries (blocks of 3072 bytes) the program-wide cluster takes on its first use: the MEGACACHE
// preference, set by whoever loads the preferences before the first RLE16 graphic is made.
extern int32_t g_iMegaCache;

// The program-wide RLE16 cluster, initialised on first use with g_iMegaCache entries.
CClusterMemoria& GetClusterRLE16();
