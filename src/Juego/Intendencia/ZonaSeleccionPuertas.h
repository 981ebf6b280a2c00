#pragma once
// The selection zone of doors and gates ("Puertas"): one leaf, or two for a double door, each a
// vertical rectangle hinged at P1 (or P2) and turned by its leaf angle. The door hands the leaf
// angles in as they turn; the centre and radius hold the door closed and opened a quarter turn,
// so they are computed once.
#include <cstdint>

#include "Juego/Unidades/ZonaSeleccion.h"

class ZonaSeleccionPuertas : public ZonaSeleccion {
 public:
  uint8_t Libera() override;
  // ALTURA, P1, P2 (required, in that order), OCULTAR_INVERTIDO, DOBLE. 0 on success.
  int32_t Init(const CMsb* pNodo) override;
  bool TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2& centro) override;
  bool TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2& centro) override;
  void SetAngulosHojas(uint32_t aHoja1, uint32_t aHoja2) override;
  // The first leaf's polygon.
  void GetContorno(const GECamara& camara, CPoligono2D& contorno) override;
  // The centre projected, truncated.
  TVectorI2 GetCentroPantalla(const GECamara& camara) override;

  uint8_t m_bDoble = 0;               // DOBLE: a second leaf hinged at P2
  TVector3 m_vP1{0.0f, 0.0f, 0.0f};   // the closed door's two ends at floor level
  TVector3 m_vP2{0.0f, 0.0f, 0.0f};
  TVector3 m_vCentro{0.0f, 0.0f, 0.0f};
  uint32_t m_aAnguloHoja1 = 0;        // the leaves' binary angles, as the door last gave them
  uint32_t m_aAnguloHoja2 = 0;        // (saved in the record's two spare words)
  uint8_t m_bOcultarInvertido = 0;    // OCULTAR_INVERTIDO: kept and saved
  float m_fAnchura = 0.0f;            // |P2 - P1|
  float m_fAlturaPuerta = 0.0f;       // ALTURA

 protected:
  // 60 bytes: double flag, 3 zero bytes, P1, P2, centre, the two leaf angles, hide flag,
  // 3 zero bytes, width, height.
  int32_t GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) override;
  void LimpiaPropia() override;

 private:
  // The leaf hinged at vBisagra turned to aAngulo: floor corners, then raised by the height.
  void Hoja(const TVector3& vBisagra, uint32_t aAngulo, TVector3 (&q)[4]) const;
};
