#pragma once
// The lift ("ComporAscensor"): a unit with a cabin that travels on a point motor between its lower
// stop (0) and its upper stop (1). Riders send it up, down or to the other floor; it publishes
// whether it moves and whether it can go up or down (special info kind 34), keeps a damage receiver
// that nothing drives, and freezes its animation while it stands. Main thread only.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "Juego/Comportamientos/GestorPasajeros.h"
#include "Juego/GestorVentanas/GestorImpactos.h"
#include "Juego/Unidades/Comportamiento.h"

// The published record: three bytes in this order.
struct TInfoAscensor {
  uint8_t bSeMueve = 0;
  uint8_t bPuedeSubir = 0;
  uint8_t bPuedeBajar = 0;
};

class CComporAscensor final : public CComportamiento {
 public:
  static constexpr int32_t TAM_BLOQUE = 42;

  ~CComporAscensor() override { Libera(); }
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  const TInfoAscensor& Info() const { return m_Info; }
  CGestorPasajeros* Pasajeros() const { return m_pPasajeros.get(); }
  CGestorImpactos* Impactos() const { return m_pImpactos.get(); }
  bool Configurado() const { return m_bConfigurado != 0; }
  bool AnimacionCacheada() const { return m_bCacheado != 0; }
  float Parada() const;

 private:
  void Libera();
  void Viaja(bool bSube);

  float m_fVelSubida = 0, m_fVelBajada = 0;
  uint8_t m_bControlTeclas = 0;
  TInfoAscensor m_Info;
  uint8_t m_bDireccion = 0;
  TVector3 m_vUltimaPos{0, 0, 0};
  uint32_t m_aUltimoAngulo = 0;
  uint8_t m_bConfigurado = 0;
  uint8_t m_bContadorQuietud = 0;
  int32_t m_iContadorQuietud = 0;
  uint8_t m_bCacheado = 0;
  uint8_t m_bEstropeado = 0;
  std::unique_ptr<CGestorPasajeros> m_pPasajeros;
  int32_t m_iTipoImpactos = 0;
  std::unique_ptr<CGestorImpactos> m_pImpactos;
};
