#pragma once
// World fixtures and marks whose state is kept on their units: a footprint (InfoEspecial 9), a
// ladder access (55), a pole (54) and a garage door.
// STAND-IN(subsystem 22): what these do each tick, and the ladder and door machinery, come with
// the world-object behaviours; these hold the keys, the published records and the saved bodies.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Unidades/Comportamiento.h"

class CCable;
class CSector;

class ComporPisada : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = 9;
  // DUENOPISADA (a token found when the world is complete), ANGULO in degrees, TIEMPOVIDA ticks.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void PostInit() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // The published record starts at the owner.
  CBicho* m_pDueno = nullptr;
  float m_fAngulo = 0.0f;
  int32_t m_iVida = 0;
  int32_t m_iNumero = 0;
  uint8_t m_byReservado = 0;
  char m_szDueno[32] = {};
};

// The published record is the TInfoAccesoEscala part.
class ComporAccesoEscala : public CComportamiento, public TInfoAccesoEscala {
 public:
  static constexpr int32_t INFO_ESPECIAL = INFO_ESPECIAL_ACCESO_ESCALA;
  int32_t Liga(CBicho* pBicho) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
};

class ComporPoste : public CComportamiento {
 public:
  static constexpr int32_t INFO_ESPECIAL = 54;
  // ALTURA, RADIO_POSTE_OCLUSOR, POSICION_POSTE_OCLUSOR, CABLE (found when the world is
  // complete), POSICION_BICHO.
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void PostInit() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // The published record starts at the height.
  float m_fAltura = 0.0f;
  int32_t m_iRadioOclusor = 0;
  TVector3 m_vPosOclusor = {0, 0, 0};
  uint8_t m_byReservado = 0;
  CCable* m_pCable = nullptr;
  TVector3 m_vPosBicho = {0, 0, 0};
  char m_szCable[32] = {};
};

class ComporPuertaGaraje : public CComportamiento {
 public:
  // EMPIEZA_BAJADA.
  int32_t Init(const CMsb* pMsb) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // The door's four records: 44 bytes that are saved, then two words that are not (a load gives
  // them their initial values).
  struct TRegistro {
    uint8_t abyGuardado[44] = {};
    int32_t aiSinGuardar[2] = {0, 0};
  };
  int32_t m_bBajada = 0;
  TRegistro m_aRegistros[4];
  uint8_t m_abyReservado[76] = {};
};
