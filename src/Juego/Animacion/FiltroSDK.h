#pragma once
// The half-track's filter (SDK): a body on suspension, four wheels a side that spin, ride and
// steer (the first two of each side by one angle, the last two by a second), a turret, a turret
// hatch and two rear hatches.
#include <cstdint>
#include <memory>

#include "EngineGrafico/ControladorHuesos.h"
#include "Juego/Animacion/FiltroSuspension.h"

// Wheels 0-3 are left wheels 1-4, wheels 4-7 right wheels 1-4. Angles in radians.
class GEControladorSDK : public GEControladorHuesos {
 public:
  static constexpr int32_t kNumRuedas = 8;
  struct TRueda {
    float fGiro = 0, fAltura = 0;
  };

  bool Controla(uint32_t b) const override;
  int32_t Calcula(uint32_t b, TPoseHueso& pose, const TPoseHueso* padre, const GEHueso* registroPadre,
                  const GEHueso& registro) override;
  bool TieneDesplazamientoTextura(int32_t) const override { return false; }
  // The steering of wheel i: the first pair of each side the first angle, the rest the second.
  float DireccionDe(int32_t i) const { return (i % 4) < 2 ? m_fDireccion1 : m_fDireccion2; }

  uint8_t m_bActivo = 1;
  float m_fDireccion1 = 0, m_fDireccion2 = 0;
  TRueda m_aRuedas[kNumRuedas];
  float m_fTorreta = 0, m_fEscotillaTorreta = 0, m_fEscotillasTraseras = 0;
  float m_fLongitudinal = 0, m_fTransversal = 0, m_fElevacion = 0;
  int32_t m_iClaveCuerpo2 = -1, m_iClaveCuerpo = -1, m_iClaveTorreta = -1, m_iClaveEscotillaTorreta = -1;
  int32_t m_iClaveTraseraIzq = -1, m_iClaveTraseraDer = -1;
  int32_t m_aClavesRuedas[kNumRuedas] = {-1, -1, -1, -1, -1, -1, -1, -1};
};

class CFiltroAnimadorSDK : public CFiltroAnimadorSuspension<GEControladorSDK> {
 public:
  static constexpr uint32_t GIRO_RUEDAS = 4, DIRECCION = 8, DIRECCION2 = 0x10,
                            TORRETA = 0x40, ESCOTILLA_TORRETA = 0x100, ESCOTILLAS_TRASERAS = 0x200;
  // Bone keys, in this order: 14 (the body is looked up twice).
  enum {
    CUERPO, TORRETA_K, RUEDA_DER1, RUEDA_IZQ1 = RUEDA_DER1 + 4, ESCOTILLA_K = RUEDA_IZQ1 + 4, TRASERA_IZQ,
    TRASERA_DER, CUERPO2, NUM_CLAVES
  };
  static constexpr int32_t TAM_BLOQUE = 136;

  int32_t Init(FicheroAni* pAni) override;
  void SetGiroTodasRuedas(int32_t aAngulo) override;
  void SetDireccion(int32_t aAngulo) override;
  void SetDireccion2(int32_t aAngulo) override;
  void SetGiroTorreta(float fRadianes) override;
  void SetAperturaEscotillaTorreta(float f) override;
  void SetAperturaEscotillasTraseras(float f) override;
  void SetAlturaRuedaIzq(int32_t iRueda, float f) override;
  void SetAlturaRuedaDer(int32_t iRueda, float f) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  bool DebugInfo(DebugTraceList* pTraza) override;

  int32_t m_aDireccion1 = 0, m_aDireccion2 = 0;
  int32_t m_aGiro = 0;
  float m_fTorreta = 0, m_fEscotillaTorreta = 0, m_fEscotillasTraseras = 0;
  float m_aAlturasIzq[4] = {}, m_aAlturasDer[4] = {};
  uint8_t m_aHayIzq[4] = {}, m_aHayDer[4] = {};
  int32_t m_aClaves[NUM_CLAVES] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

 private:
  void Reinicia();
  void NuevoControlador();
};
