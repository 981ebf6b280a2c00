#pragma once
// The selection zone of doors and gates ("Puertas"): one leaf, or two for a double door, each a
// vertical rectangle hinged at P1 (or P2) and turned by its leaf angle.
// STAND-IN(subsystem 23): the fields and their saved form only. Reading ALTURA, P1, P2,
// OCULTAR_INVERTIDO and DOBLE, the centre and radius, the leaf tests, the outline and the screen
// position come with the door logic; until then every operation is the base zone's.
#include <cstdint>

#include "Juego/Unidades/ZonaSeleccion.h"

class ZonaSeleccionPuertas : public ZonaSeleccion {
 public:
  uint8_t m_bDoble = 0;               // DOBLE: a second leaf hinged at P2
  TVector3 m_vP1{0.0f, 0.0f, 0.0f};   // the closed door's two ends at floor level
  TVector3 m_vP2{0.0f, 0.0f, 0.0f};
  TVector3 m_vCentro{0.0f, 0.0f, 0.0f};
  uint32_t m_aAnguloHoja1 = 0;        // binary angles of the two leaves; no operation of the
  uint32_t m_aAnguloHoja2 = 0;        // zone changes them (0 after initialisation)
  uint8_t m_bOcultarInvertido = 0;    // OCULTAR_INVERTIDO: kept and saved
  float m_fAnchura = 0.0f;            // |P2 - P1|
  float m_fAlturaPuerta = 0.0f;       // ALTURA

 protected:
  // 60 bytes: double flag, 3 zero bytes, P1, P2, centre, the two leaf angles, hide flag,
  // 3 zero bytes, width, height.
  int32_t GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) override;
  void LimpiaPropia() override;
};
