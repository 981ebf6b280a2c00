#pragma once
// The held state of the 18 keys that are polled every frame (also a frame's held keys in rolling
// demos: bit i belongs to row i, bit 0 to no key).
#include <cstdint>

class EstadoTeclas {
 public:
  static constexpr int32_t CANT_TECLAS = 18;

  int32_t Init();
  void Libera() { m_bValido = false; }
  static int32_t GetCantidad() { return CANT_TECLAS; }
  // Virtual key of row 0 to 17 (the key of bit row + 1); 0 outside.
  static int32_t GetTecla(int32_t fila);
  // Sets or clears the bit of every row with that key; other keys are ignored.
  void SetTecla(int32_t vk, bool pulsada);
  bool TeclaPulsada(int32_t vk) const;
  void Copia(const EstadoTeclas& otro) { m_uBits = otro.m_uBits; }
  void Limpia() { m_uBits = 0; }

  bool EsValido() const { return m_bValido; }
  uint32_t GetBits() const { return m_uBits; }
  void SetBits(uint32_t bits) { m_uBits = bits; }

 private:
  bool m_bValido = false;
  uint32_t m_uBits = 0;
};
