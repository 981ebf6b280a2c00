#pragma once
// Filters of four-wheeled vehicles (WILLIS, the jeep; L3000, the truck): each wheel spins and
// rides at its own height, the front pair steers, the body tilts and rises, and the whole vehicle
// can turn about a chosen point. The vehicle logic pushes the values every frame; the filter keeps
// them (so a load rebuilds the controller) and writes them into its wheel controller.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "EngineGrafico/ControladorHuesos.h"
#include "Juego/Unidades/FamiliasBase.h"

// Wheels 0 back-left, 1 back-right, 2 front-right, 3 front-left; 2 and 3 steer. Angles in radians.
class GEControladorRuedas : public GEControladorHuesos {
 public:
  static constexpr int32_t kNumRuedas = 4;
  struct TRueda {
    float fGiro = 0, fAltura = 0;
  };

  bool Controla(uint32_t b) const override;
  int32_t Calcula(uint32_t b, TPoseHueso& pose, const TPoseHueso* padre, const GEHueso* registroPadre,
                  const GEHueso& registro) override;
  bool TieneDesplazamientoTextura(int32_t) const override { return false; }

  uint8_t m_bActivo = 1;
  float m_fDireccion = 0;
  TRueda m_aRuedas[kNumRuedas];
  uint8_t m_bPivote = 0;
  float m_vPivote[3] = {};
  float m_fAnguloPivote = 0;
  float m_fLongitudinal = 0, m_fTransversal = 0;
  float m_fElevacion = 0;
  int32_t m_iClaveCuerpo = 0;
  int32_t m_aClavesRuedas[kNumRuedas] = {1, 2, 3, 4};

 private:
  int32_t RuedaDe(uint32_t b) const;
};

class CFiltroAnimadorWillis : public FiltroAnimador {
 public:
  // Settings mask.
  static constexpr uint32_t SUSPENSION = 1, DIRECCION = 2, GIRO_TODAS = 4, GIRO_CADA = 8, ELEVACION = 0x10,
                            ALTURA_FR = 0x20, ALTURA_FL = 0x40, ALTURA_BR = 0x80, ALTURA_BL = 0x100, PIVOTE = 0x200;
  // Bone keys, in this order.
  enum { CUERPO, RUEDA_FL, RUEDA_FR, RUEDA_BL, RUEDA_BR, NUM_CLAVES };
  // The setters' wheel order (spins and heights): front right, front left, back right, back left.
  enum { ARG_FR, ARG_FL, ARG_BR, ARG_BL };
  static constexpr int32_t TAM_BLOQUE_AJUSTES = 72;

  // The one map of the wheels: controller wheel i takes bone key iClave and the setters' argument
  // iArgumento (whose height bit is ALTURA_FR << iArgumento).
  struct TMapaRueda {
    int32_t iClave, iArgumento;
  };
  static constexpr TMapaRueda kMapaRuedas[GEControladorRuedas::kNumRuedas] = {
      {RUEDA_BL, ARG_BL}, {RUEDA_BR, ARG_BR}, {RUEDA_FR, ARG_FR}, {RUEDA_FL, ARG_FL}};

  ~CFiltroAnimadorWillis() override { CFiltroAnimadorWillis::Libera(); }
  int32_t Init(FicheroAni* pAni) override;
  bool Libera() override;
  GEControladorHuesos* GetControladorHuesos() override { return m_pControlador.get(); }
  void SetSuspension(int32_t aLongitudinal, int32_t aTransversal) override;
  void SetElevacion(float fAltura) override;
  void SetDireccion(int32_t aAngulo) override;
  void SetGiroTodasRuedas(int32_t aAngulo) override;
  void SetGiroRuedas(int32_t aFR, int32_t aFL, int32_t aBR, int32_t aBL) override;
  void SetAlturaRuedas(bool bFR, bool bFL, bool bBR, bool bBL, float fFR, float fFL, float fBR, float fBL) override;
  void SetPivote(const TVector3* pPivote) override;
  void SetAnguloPivote(int32_t aAngulo) override;
  void QuitaPivote() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  bool DebugInfo(DebugTraceList* pTraza) override;

  int32_t m_aClaves[NUM_CLAVES] = {-1, -1, -1, -1, -1};
  std::unique_ptr<GEControladorRuedas> m_pControlador;
  uint32_t m_uMascara = 0;
  TVector3 m_vPivote{0, 0, 0};
  int32_t m_aAnguloPivote = 0;
  int32_t m_aLongitudinal = 0, m_aTransversal = 0;
  int32_t m_aDireccion = 0;
  int32_t m_aGiroTodas = 0;
  int32_t m_aGiros[4] = {};    // setters' wheel order
  float m_fElevacion = 0;
  float m_aAlturas[4] = {};    // setters' wheel order

 protected:
  // The bone names, in key order.
  virtual const char* const* NombresHuesos() const;

 private:
  void Reinicia();
  void NuevoControlador();
};

class CFiltroAnimadorL3000 : public CFiltroAnimadorWillis {
 public:
  int32_t Init(FicheroAni* pAni) override;

 protected:
  const char* const* NombresHuesos() const override;
};
