#pragma once
// The descriptor of a hittable wall, one entry of the world's PAREDES_GOLPEABLES: a name, the
// scenario it stands in, its two base points and its height. The world builds a "ParedGolpeable"
// area from each valid one and saves the descriptors with itself.
#include <cstdint>
#include <string>

#include "Base/Vectores.h"
#include "Juego/Mundo/InterfacesMundo.h"

class CMsb;
class CStreamGrabacarga;

class DescParedGolpeable : public IParedGolpeable {
 public:
  // NOMBRE, ESCENARIO, BASEIZ, BASEDER, ALTURA. 0 when valid: a name, a known scenario (or none:
  // scenario 0) and a positive height.
  int32_t Init(const CMsb* pEntrada) override;
  const char* GetNombre() const override { return m_sNombre.empty() ? nullptr : m_sNombre.c_str(); }
  // Nothing is written when either output is null.
  void GetPuntosBase(TVector3* pIzq, TVector3* pDer) const;
  void GetPuntosBase2D(TVector2* pIzq, TVector2* pDer) const;
  void Libera() { m_sNombre.clear(); }
  // valid (u8); name presence (i32); its length with the zero (u32) and bytes; scenario (i32),
  // both base points (3 x f32 each), height (f32). 0 on success.
  int32_t grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) override;

  uint8_t m_bValido = 0;
  std::string m_sNombre;
  int32_t m_iEscenario = 0;
  TVector3 m_vBaseIzq{0, 0, 0};
  TVector3 m_vBaseDer{0, 0, 0};
  float m_fAltura = 0.0f;

 private:
  int32_t GrabaCargaCampos(int32_t bGraba, CStreamGrabacarga* pStream);
};
