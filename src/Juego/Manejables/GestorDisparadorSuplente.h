#pragma once
// STAND-IN(subsystem 18): the least squad weapon handler: it draws, fires one shot at a time and
// holsters, each taking a fixed number of ticks, and fires through the shot wrappers of
// Disparos.h; it keeps and saves the handler's fields so that a saved game written now loads once
// the real one exists.
#include <cstdint>
#include <memory>

#include "Juego/Manejables/GestorDisparadorAliado.h"

class CGestorDisparadorSuplente final : public IGestorDisparadorAliado {
 public:
  // What the handler is doing; the order state says how it went.
  enum TOperacion : int32_t { OP_NINGUNA = 0, OP_DESENFUNDANDO, OP_DISPARANDO, OP_ENFUNDAR_LUEGO, OP_ENFUNDANDO, NUM_OPERACIONES };
  static constexpr int32_t TICKS_DESENFUNDAR = 8;
  static constexpr int32_t TICKS_ENFUNDAR = 8;

  int32_t Init(const CMsb* /*pNodo*/) override { return 0; }
  int32_t SetBicho(CBicho* pBicho) override {
    m_pBicho = pBicho;
    return 0;
  }
  void QuitaBicho() override { m_pBicho = nullptr; }
  void Run() override;
  bool EstaDesenfundada() const override { return m_bDesenfundada != 0; }
  void RellenaInfo(TInfoAliado* /*pInfo*/) const override {}
  void DebugInfo(DebugTraceList* /*pTraza*/) const override {}
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t SeleccionaArma(int32_t iTipoArma) override;
  int32_t Desenfunda() override;
  int32_t EnfundaCuandoPueda() override;
  int32_t Cancela() override;
  int32_t GetEstado() const override { return m_iEstadoOrden; }
  int32_t DisparaABicho(CBicho* pBlanco) override;
  int32_t DisparaADummy(CDummy* pBlanco) override;
  int32_t DisparaAPosicion(const TVector3& vPunto, CSector* pSector) override;

  // The reload ticks after a shot of that kind; 0 for a kind that does not fire.
  static int32_t TicksRecarga(int32_t iTipoArma);

  // The 36 bytes from the state to the current sequence: these fields, then 16 zero bytes.
  int32_t m_iEstadoOrden = ORDEN_INACTIVA;
  int32_t m_iOperacion = OP_NINGUNA;
  int32_t m_iTipoArma = ARMA_NINGUNA;
  uint8_t m_bDesenfundada = 0;  // saved with three zero bytes after it
  int32_t m_iTicksRestantes = 0;
  CBicho* m_pBicho = nullptr;
  CBicho* m_pObjetivo = nullptr;
  CBicho* m_pDummyObjetivo = nullptr;  // the target dummy's owner; written as a unit reference
  uint8_t m_aRecarga[28] = {};  // six reload counts and the countdown
  uint8_t m_aRafaga[36] = {};   // burst: active byte, three zero bytes, its fields

 private:
  bool Ocupado() const { return m_iEstadoOrden == ORDEN_EJECUTANDO; }
  // Starts an operation of that many ticks.
  void Empieza(int32_t iOperacion, int32_t iTicks);
  int32_t TrasDisparo(bool bDisparado);
  int32_t GrabaCargaEstado(bool bGraba, CStreamGrabacarga* p);
};

std::unique_ptr<IGestorDisparadorAliado> CreaGestorDisparadorSuplente();
