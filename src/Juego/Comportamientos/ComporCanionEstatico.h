#pragma once
// STAND-IN(subsystem 21): the least static gun ("ComporCanionEstatico") that its gunner and its
// operator command: it publishes its vehicle record (a static gun, without a firing zone unless
// one is given to the record), turns at once to the angle it is told, and keeps the shots it was
// ordered to fire (the point and their count); the gun's own aiming, shells and cabin come with
// the vehicles.
#include <cstdint>

#include "Base/Vectores.h"
#include "Utils/ServiciosGrabacarga.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/InfoVehiculo.h"

class ComporCanionEstatico final : public CComportamiento {
 public:
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  TInfoVehiculo& Info() { return m_Info; }
  int32_t Disparos() const { return m_iDisparos; }
  const TDescriptorPos& UltimoPunto() const { return m_UltimoPunto; }

 private:
  TInfoVehiculo m_Info;
  int32_t m_iDisparos = 0;
  TDescriptorPos m_UltimoPunto = {{0.0f, 0.0f, 0.0f}, nullptr};
};
