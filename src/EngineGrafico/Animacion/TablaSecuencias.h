#pragma once
// The named sequences of one piece of 3D animation data: frame count, flags and the two chaining
// links a cursor follows past a sequence's end (next) or start (previous). The unit animation
// sets the loop bits and links after loading; they are shared by every player of the data.
#include <cstdint>
#include <memory>

class GEModelo3D;

struct GESecuenciaAnimacion {
  static constexpr uint32_t FLAG_LOOP = 1;
  static constexpr uint32_t FLAG_REBOTE = 2;  // the cursor reverses at the ends

  char m_szNombre[32] = {};  // NUL-terminated
  int32_t m_iSiguiente = -1;
  int32_t m_iAnterior = -1;
  uint32_t m_uNumFrames = 0;
  uint32_t m_uFlags = 0;
  uint32_t m_aValores[3] = {};  // kept for the sequence's users, unread here
};

class GETablaSecuencias {
 public:
  // Frees the old records and allocates n empty ones (links 0 as the records are cleared); the
  // table is left empty without memory.
  void Asigna(uint32_t n);
  void Libera();

  // The first sequence named so (case-insensitive), or −1 / null.
  int32_t BuscaIndice(const char* szNombre) const;
  GESecuenciaAnimacion* BuscaSecuencia(const char* szNombre);
  const GESecuenciaAnimacion* BuscaSecuencia(const char* szNombre) const;

  // Set a link or the loop bit when both indices are below the count; false otherwise (a link
  // cannot be cleared to −1 this way).
  bool EncadenaSiguiente(int32_t indice, int32_t siguiente);
  bool EncadenaAnterior(int32_t indice, int32_t anterior);
  bool SetLoop(int32_t indice, bool on);
  // The same by name; a missing name is logged.
  bool EncadenaSiguiente(const char* szNombre, const char* szSiguiente);
  bool EncadenaAnterior(const char* szNombre, const char* szAnterior);
  bool SetLoop(const char* szNombre, bool on);

  uint32_t GetNum() const { return m_uNum; }
  GESecuenciaAnimacion* GetSecuencia(uint32_t i) { return i < m_uNum ? &m_pSecuencias[i] : nullptr; }
  const GESecuenciaAnimacion* GetSecuencia(uint32_t i) const { return i < m_uNum ? &m_pSecuencias[i] : nullptr; }
  // Index of a record of this table, or −1.
  int32_t IndiceDe(const GESecuenciaAnimacion* p) const;

  // The model of the data; owned by the data, kept here so that players reach it.
  GEModelo3D* GetModelo() const { return m_pModelo; }
  void SetModelo(GEModelo3D* p) { m_pModelo = p; }

 private:
  bool EsIndice(int32_t i) const { return i >= 0 && uint32_t(i) < m_uNum; }
  bool Encadena(const char* szNombre, const char* szOtro, bool bSiguiente);

  uint32_t m_uNum = 0;
  std::unique_ptr<GESecuenciaAnimacion[]> m_pSecuencias;
  GEModelo3D* m_pModelo = nullptr;
};
