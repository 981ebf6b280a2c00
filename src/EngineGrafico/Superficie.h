#pragma once
// Lockable rectangles of pixels. The pixel-format description cached here (masks, shifts,
// losses) is what turns 8-bit red, green and blue into pixels everywhere.
#include <cstdint>
#include <memory>

#include "EngineGrafico/Rect.h"

namespace platform {
class DisplayBackend;
class DisplaySurface;
}  // namespace platform

// What a lock hands out. pixels is valid only while the surface is locked.
struct TInfoSuperficie {
  uint8_t* pixels = nullptr;
  int32_t pitch = 0;
  uint32_t uBytesPorPixel = 0;
  uint32_t uAncho = 0, uAlto = 0;
  uint32_t uPerdidaRojo = 0, uPerdidaVerde = 0, uPerdidaAzul = 0;
  uint32_t uDespRojo = 0, uDespVerde = 0, uDespAzul = 0;
  uint32_t uMascaraRojo = 0, uMascaraVerde = 0, uMascaraAzul = 0;
};

class GESuperficie {
 public:
  GESuperficie() = default;
  virtual ~GESuperficie() { m_bCreada = false; }
  GESuperficie(const GESuperficie&) = delete;
  GESuperficie& operator=(const GESuperficie&) = delete;

  virtual void Libera() { m_bCreada = false; }
  // Fills every pixel with the colour packed in the surface's format.
  virtual void Rellena(uint32_t rojo, uint32_t verde, uint32_t azul);
  // 0, or 10 when not created, 11 when the device refuses.
  virtual int LockDirecto() = 0;
  virtual void UnlockDirecto() = 0;

  // Counted lock: only the first one locks the device. On failure the count and *ppInfo stay.
  int Lock(TInfoSuperficie** ppInfo);
  // Counted unlock: the last one unlocks the device and nulls *ppInfo.
  void Unlock(TInfoSuperficie** ppInfo);
  bool MismoFormato(const GESuperficie& otra) const;

  const TInfoSuperficie& GetInfo() const { return m_Info; }
  bool EstaCreada() const { return m_bCreada; }
  uint32_t GetNumLocks() const { return m_uNumLocks; }

 protected:
  TInfoSuperficie m_Info;
  bool m_bCreada = false;
  uint32_t m_uNumLocks = 0;
};

// A surface of the video device (memory pixels behind our platform layer).
class GESuperficieDD : public GESuperficie {
 public:
  GESuperficieDD() = default;
  ~GESuperficieDD() override;

  void Libera() override;
  int LockDirecto() override;
  void UnlockDirecto() override;

  // Creation: 0, 5 when the device refuses, 9 when the format is unreadable or unsupported.
  int CreaPrimaria(platform::DisplayBackend* pDD, uint32_t numBackBuffers);
  // bits 0 takes the display's own format; 1, 2, 4, 8 are palettised, others RGB with the masks.
  int CreaOffscreen(platform::DisplayBackend* pDD, uint32_t ancho, uint32_t alto, bool memSistema,
                    uint32_t bits, uint32_t mascR, uint32_t mascG, uint32_t mascB);
  int CreaCompatible(platform::DisplayBackend* pDD, uint32_t ancho, uint32_t alto, bool memSistema,
                     const GESuperficieDD& modelo);
  int Asigna(std::shared_ptr<platform::DisplaySurface> pSuperficie);

  // Copies a rectangle of the source here, clipped to both surfaces; converts formats when they
  // differ unless forced (then the bytes are copied as they are).
  void Blit(int32_t x, int32_t y, GESuperficieDD& origen, int32_t xo, int32_t yo, int32_t ancho,
            int32_t alto, bool forzarDD);
  // Scaled copies (nearest pixel). The device path treats the far edges as exclusive, so only
  // width − 1 columns and height − 1 rows of each rectangle take part; the GDI path uses all.
  int BlitEscalado(const TRect& destino, GESuperficieDD& origen, const TRect& rectOrigen);
  int BlitEscaladoGDI(const TRect& destino, GESuperficieDD& origen, const TRect& rectOrigen);

  // Restores lost memory through the device; false when it cannot (or nothing is held).
  bool Restaura(platform::DisplayBackend& dd);

  platform::DisplaySurface* GetSuperficieDD() const { return m_pSuperficie.get(); }

 private:
  int CompletaCreacion(std::shared_ptr<platform::DisplaySurface> pSuperficie);
  int LeeDescripcion();

  std::shared_ptr<platform::DisplaySurface> m_pSuperficie;
};
