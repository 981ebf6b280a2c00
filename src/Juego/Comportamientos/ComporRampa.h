#pragma once
// A ramp or drawbridge: it tilts the floor of one walkable sector between raised and lowered and
// reconnects the sector map as it goes (lowered, the ramp sector joins the connection sector;
// raised, the connection sector leads into the sector under the ramp), carrying the units on it.
// MSG_APAGATE raises it, MSG_ENCIENDETE lowers it. It publishes TInfoRampa (kind 79).
#include <cstdint>

#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoRampa.h"
#include "Juego/Unidades/Comportamiento.h"

class ComporRampa : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_RAMPA;
  static constexpr int32_t TICKS_SECUENCIA_FIJA = 60;  // a one-frame sequence moves in 60 ticks
  static constexpr float MARGEN_CARGA = 10.0f;

  // EMPIEZA_BAJADA, POS_ENCIMA {ESC, XYZ}, POS_DEBAJO, POS_CONEXION, POS_PLATAFORMA {XYZ}; 1 when
  // the four sectors are missing or not joined as a ramp needs.
  int32_t Init(const CMsb* pMsb) override;
  void PostInit() override;
  void PostCarga() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoRampa m_Info;

 private:
  void LimpiaMapa();
  void Empieza(int32_t iEstado);
  void AplicaReposo(bool bCambiaMapa);
  void AplicaAlturas();
  void CargaBichos();
  void Avisa();
};
