#pragma once
// The crowd senses of a scripted ally: what its machines react to (the last attacker reported, a
// dynamic collision), whether they react at all, and the flags the ally publishes to them.
// Main thread only.
#include <cstdint>

#include "Juego/Unidades/Target.h"

class CBicho;
class CStreamGrabacarga;

// STAND-IN(subsystem 20): the least the scripted ally asks of its senses; the reactions they
// start belong to the crowd's independent machine.
class C_SentidosChusma {
 public:
  void Limpia();
  void Liga(CBicho* pBicho) { m_pBicho = pBicho; }
  void Desliga() { m_pBicho = nullptr; }
  // One tick with the value of the ally's flag refresh.
  void Run(int32_t iValor);
  void SetReacciona(bool b) { m_bReacciona = b ? 1 : 0; }
  bool Reacciona() const { return m_bReacciona != 0; }
  // The ally was hit from there, by that unit (null when unknown).
  void ReportaAtacante(const TDescriptorPos& pos, CBicho* pAtacante);
  void ColisionDinamica(CBicho* pOtro) { m_pColision = pOtro; }
  void SetBazooka(bool b) { m_bBazooka = b ? 1 : 0; }
  void SetVistaGlobal(bool b) { m_bVistaGlobal = b ? 1 : 0; }
  bool TieneBazooka() const { return m_bBazooka != 0; }
  CBicho* GetAtacante() const { return m_pAtacante; }
  // The section: a word, a target, a position, a byte, a unit, three bytes (the second the
  // bazooka flag), a unit, the global-vision byte, two bytes. 0, or 1 when a field fails.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

 private:
  CBicho* m_pBicho = nullptr;
  uint32_t m_uValor = 0;
  TTarget m_Evento;
  TDescriptorPos m_PosAtacante = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint8_t m_bAtacado = 0;
  CBicho* m_pAtacante = nullptr;
  uint8_t m_bReacciona = 0;
  uint8_t m_bBazooka = 0;
  uint8_t m_bColision = 0;
  CBicho* m_pColision = nullptr;
  uint8_t m_bVistaGlobal = 0;
  uint8_t m_abReservados[2] = {0, 0};
};
