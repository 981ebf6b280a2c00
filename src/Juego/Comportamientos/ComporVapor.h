#pragma once
// A steam vent (kind 69, no record): hidden while quiet; a switch (or any sender of MSG_APAGATE or
// MSG_ENCIENDETE) starts the jet, which shows its unit playing "SALE", joins the collision list
// and hurts every unit that runs into it, holds for TICKS_SALIENDO_VAPOR ticks and dies down. A
// steady jet on a walkable sector closes that sector to route planning until the vent is quiet.
#include <cstdint>
#include <vector>

#include "Juego/Unidades/Comportamiento.h"

class CBicho;
class CSector;

class ComporVapor final : public CComportamiento {
 public:
  enum TEstado : int32_t { NULO = 0, INACTIVA = 1, VAPOR_CRECE = 2, VAPOR_MANTIENE = 3, VAPOR_DECRECE = 4 };
  static constexpr uint32_t FV_CONMUTAR = 0x1;  // a toggle is requested
  static constexpr uint32_t FV_FUERA = 0x2;     // the steam is out and hurts
  static constexpr uint32_t FV_SECTOR = 0x4;    // the sector flag is pending or set
  static constexpr int32_t TICKS_CAMBIO = 5;    // growing or shrinking without a sprite animator
  static constexpr int32_t TICKS_CIERRE = 50;   // of steady steam before the sector closes
  static constexpr int32_t IMPACTO_VAPOR = 17;

  ~ComporVapor() override;
  // No keys; the hold time comes from the global parameters.
  int32_t Init(const CMsb* pMsb) override;
  // Publishes kind 69 and hides the unit.
  int32_t Liga(CBicho* pBicho) override;
  void PostCarga() override;
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // 20 bytes, then the victims by reference (a count past the bytes left is refused).
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iEstado = NULO;
  int32_t m_iCuenta = 0;          // ticks left growing or shrinking; steady ticks towards the sector flag
  int32_t m_iCuentaMantiene = 0;  // steady ticks left
  int32_t m_iTiempoMantiene = 0;  // TICKS_SALIENDO_VAPOR
  uint32_t m_uFlags = 0;
  std::vector<CBicho*> m_Victimas;  // units the steam touched this tick

 private:
  void Resetea();
  void Entra(int32_t iEstado);
  // The "SALE" sequence from frame 0; its frame count, or the given ticks without one.
  int32_t SaleVapor(int32_t iTicks);
  void Quema();
  CSector* Sector() const;
  bool m_bRecorriendo = false;
};
