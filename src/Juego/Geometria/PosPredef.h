#pragma once
// A predefined position of the world's position bank: a named place (a point with its sector and
// an angle) where a unit hooks itself. A unit reserves it on its way, then occupies it; occupying
// a position tied to a window or door (key TRANSFER) blocks that transfer for everybody else, and
// leaving an occupied position unblocks it. The position may name a sector zone the unit watches
// from there (ZONA_TARGET) and the logical state it takes there (ESTADO_LOGICO). Main thread only.
#include <cstdint>

#include "Juego/Mundo/InterfacesMundo.h"
#include "Utils/ServiciosGrabacarga.h"

class CBicho;
class CStreamGrabacarga;
struct CZonaSectores;

class CPosPredef : public IPosicionPredefinida {
 public:
  // Clears everything and reads the entry; 0 when read (the position is then valid), else the
  // failing step's result. A null entry gives an empty, valid position.
  int32_t Init(const CMsb* pEntrada);
  int32_t Lee(const CMsb* pEntrada) override { return Init(pEntrada); }
  void SetNombre(const char* szNombre);

  void Reserva(IBicho* pBicho) override;
  void OcupaCompleta(IBicho* pBicho) override;
  void Ocupa(IBicho* pBicho) override;
  void Desocupa(IBicho* pBicho) override;
  IBicho* GetOcupante() const override { return m_pOcupante; }

  // After a load: the occupant and the transfer found again by token.
  void PostCarga() override;
  // Positions watching through a window follow their transfer unit.
  void SigueTransfer();
  // The scenario of the position's sector; -1 without one.
  int32_t GetIndiceEscenario() const;
  // The saved record: 112 bytes of flags, names and words, the position, the transfer's token.
  int32_t grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) override;

  uint8_t m_bValida = 0;
  uint8_t m_bReservada = 0;
  char m_szOcupante[32] = {};
  char m_szZonaTarget[32] = {};
  int32_t m_iEstadoLogico = 0;
  int32_t m_iEscenarioTarget = -1;
  int32_t m_aAngulo = 0;
  TDescriptorPos m_Pos = {{0.0f, 0.0f, 0.0f}, nullptr};
  IBicho* m_pTransfer = nullptr;
  char m_szTransfer[32] = {};
  IBicho* m_pOcupante = nullptr;
  CZonaSectores* m_pZonaTarget = nullptr;

 private:
  void Limpia();
  void PonOcupante(IBicho* pBicho);
  void BloqueaTransfer();
  void DesbloqueaTransfer();
  void BuscaZonaTarget();
  int32_t LeeEstado(const CMsb* pEntrada);
  static bool EsEstadoVentana(int32_t iEstado);
};
