#pragma once
// The two footprint actions of a unit's action list, under their registry names. Logical
// footprints are small world units that others can perceive and follow; graphic footprints are
// marks on the ground of the scenario's scene. Both are left only on sectors that take them.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Unidades/Accion.h"

// Leaves a logical footprint every 60 units the moving owner covers.
class Ac_DejarPisadasLogicas : public Accion {
 public:
  static constexpr float DISTANCIA = 60.0f;
  ~Ac_DejarPisadasLogicas() override { Libera(); }
  int32_t Init(const CMsb* pRegistro) override;
  void PostInit() override;
  void Run() override;
  int32_t SetPropietario(CBicho* pBicho) override;
  void QuitaPropietario() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_iNumero = 0;                // footprints made so far
  TVector3 m_vUltimaPos{0, 0, 0};       // where the last one was left
  // Set by a load: the PostInit that follows it keeps the loaded count and place.
  bool m_bCargada = false;
};

// Draws a mark every 20 units the walking owner covers, alternating 6 units left and right of
// its path.
class Ac_DejarPisadasGraficas : public Accion {
 public:
  static constexpr float DISTANCIA = 20.0f, LADO = 6.0f;
  static constexpr int32_t VIDA = 200;
  ~Ac_DejarPisadasGraficas() override { Libera(); }
  int32_t Init(const CMsb* pRegistro) override;
  void PostInit() override;
  void Run() override;
  int32_t SetPropietario(CBicho* pBicho) override;
  void QuitaPropietario() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  // The mark's colour offset for the world's footprint tone (index of TONO_HUELLAS, 0 none).
  static uint32_t TipoDeTono(int32_t iTono);

  TVector3 m_vUltimaPos{0, 0, 0};   // the owner's position at the previous tick
  TVector3 m_vUltimoPaso{0, 0, 0};  // the movement of the last tick
  int32_t m_iNumero = 0;            // marks made so far
  uint32_t m_uReservado = 0;
  float m_fRecorrido = 0;           // distance covered since the last mark
};
