#pragma once
// STAND-IN(subsystem 15): the path tool without path finding: a move order heads straight for the
// point on the unit's motor (running when asked) and the tool reports what the motor reports. No
// search, no transfers.
#include <cstdint>

#include "Juego/UtilesCompor/PathTool.h"

class PathToolRecto final : public PathTool {
 public:
  int32_t Init() override;
  int32_t SetBicho(CBicho* pBicho) override;
  void QuitaBicho() override { m_pBicho = nullptr; }
  void Actualiza() override;
  int32_t Mueve(CSector* pSector, const TVector3& vPos, float fVel, int32_t iMovilidad, uint8_t bCorrer,
                int32_t iFlags, float fSeparacion, uint8_t bLlegada) override;
  void Para() override;
  void Frena() override;
  int32_t GetEstado() const override { return m_eEstado; }
  float LongitudCamino(CSector* pSector, const TVector3& vPos, int32_t iMovilidad, int32_t iFlags,
                       float fSeparacion) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // The services' pool: one new tool per request.
  static PathTool* Crea();
  static void Destruye(PathTool* p);

  CBicho* m_pBicho = nullptr;
  int32_t m_eEstado = PARADO;
  uint8_t m_bInicializado = 0;
};
