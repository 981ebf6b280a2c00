#pragma once
// The keyframed tracks of an animation and the bone-track table of one sequence, with its two
// samplers. Key times are frame numbers 0..255 (ascending within a track); positions are i16
// with 8 fractional bits, rotations i16 × (1 / 32767) of a unit quaternion (x, y, z, w).
#include <cstdint>
#include <memory>

struct TClavePosicion {
  int16_t x = 0, y = 0, z = 0;
};
struct TClaveRotacion {
  int16_t x = 0, y = 0, z = 0, w = 0;
};

// One bone's track. The pointers lie in the key store of its animation data (null for a kind
// without keys); while a file is read the offsets say where.
struct GEPistaAnimacion {
  bool m_bValida = false;
  uint32_t m_uNumPosiciones = 0;
  uint32_t m_uNumRotaciones = 0;
  const uint8_t* m_pTiemposPosicion = nullptr;
  const uint8_t* m_pTiemposRotacion = nullptr;
  const TClavePosicion* m_pPosiciones = nullptr;
  const TClaveRotacion* m_pRotaciones = nullptr;
  uint32_t m_uOffPosiciones = 0;  // element index in the store's position arrays
  uint32_t m_uOffRotaciones = 0;  // element index in the store's rotation arrays

  void Limpia() { *this = GEPistaAnimacion{}; }
};

// The tracks of one sequence, one pointer per skeleton bone (null: the bone has no track).
class GETablaPistas {
 public:
  GETablaPistas() = default;
  ~GETablaPistas() { Libera(); }
  GETablaPistas(const GETablaPistas&) = delete;
  GETablaPistas& operator=(const GETablaPistas&) = delete;

  // Frees the old array and allocates n null pointers. 0, or 1 without memory (no array then).
  int32_t SetNumHuesos(uint32_t n);
  // Frees the array; the bone count is left.
  void Libera() { m_pPistas.reset(); }

  // The rotation of `hueso` at frame t; L is the sequence's frame count, with bLoop the last key
  // stands for the loop's end and the keys wrap. No track or no keys: (0, 0, 0, 1).
  void MuestreaRotacion(uint32_t hueso, float t, float L, bool bLoop, float& x, float& y, float& z, float& w) const;
  // The translation likewise; no track or no keys: (0, 0, 0).
  void MuestreaPosicion(uint32_t hueso, float t, float L, bool bLoop, float& x, float& y, float& z) const;

  uint32_t GetNumHuesos() const { return m_uNumHuesos; }
  const GEPistaAnimacion* GetPista(uint32_t hueso) const {
    return m_pPistas && hueso < m_uNumHuesos ? m_pPistas[hueso] : nullptr;
  }
  void SetPista(uint32_t hueso, const GEPistaAnimacion* p) {
    if (m_pPistas && hueso < m_uNumHuesos) m_pPistas[hueso] = p;
  }

 private:
  uint32_t m_uNumHuesos = 0;
  std::unique_ptr<const GEPistaAnimacion*[]> m_pPistas;
};
