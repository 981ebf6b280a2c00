#pragma once
// STAND-IN(subsystem 18): the least squad weapon handler: no weapon is ever drawn; it keeps and
// saves the handler's fields so that a saved game written now loads once the real one exists.
#include <cstdint>
#include <memory>

#include "Juego/Manejables/GestorDisparadorAliado.h"

class CDummy;

class CGestorDisparadorSuplente final : public IGestorDisparadorAliado {
 public:
  int32_t Init(const CMsb* /*pNodo*/) override { return 0; }
  int32_t SetBicho(CBicho* pBicho) override {
    m_pBicho = pBicho;
    return 0;
  }
  void QuitaBicho() override { m_pBicho = nullptr; }
  void Run() override {}
  bool EstaDesenfundada() const override { return false; }
  void RellenaInfo(TInfoAliado* /*pInfo*/) const override {}
  void DebugInfo(DebugTraceList* /*pTraza*/) const override {}
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  uint8_t m_aEstado[36] = {};  // state .. current sequence
  CBicho* m_pBicho = nullptr;
  CBicho* m_pObjetivo = nullptr;
  CBicho* m_pDummyObjetivo = nullptr;  // the target dummy's owner; written as a unit reference
  uint8_t m_aRecarga[28] = {};  // six reload counts and the countdown
  uint8_t m_aRafaga[36] = {};   // burst: active byte, three zero bytes, its fields
};

std::unique_ptr<IGestorDisparadorAliado> CreaGestorDisparadorSuplente();
