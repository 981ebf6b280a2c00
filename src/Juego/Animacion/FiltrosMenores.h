#pragma once
// The small model filters: the patrol boat (PATRULLERA) rocks its hull and turns its gun turret;
// the shark (TIBURON) and the spotlight (FOCO) each turn one bone about its Y axis.
#include <cstdint>
#include <memory>

#include "EngineGrafico/ControladorHuesos.h"
#include "Juego/Animacion/FiltroSuspension.h"

class GEControladorPatrullera : public GEControladorHuesos {
 public:
  bool Controla(uint32_t b) const override;
  int32_t Calcula(uint32_t b, TPoseHueso& pose, const TPoseHueso* padre, const GEHueso* registroPadre,
                  const GEHueso& registro) override;
  bool TieneDesplazamientoTextura(int32_t) const override { return false; }

  uint8_t m_bActivo = 1;
  float m_fTorreta = 0;
  float m_fLongitudinal = 0, m_fTransversal = 0, m_fElevacion = 0;
  // The muzzle-flash keys are only kept: those bones are never moved.
  int32_t m_iClaveCasco = -1, m_iClaveTorreta = -1, m_iClaveFogonazo1 = -1, m_iClaveFogonazo2 = -1;
};

// One bone turned about Y by an angle in radians.
class GEControladorHuesoUnico : public GEControladorHuesos {
 public:
  bool Controla(uint32_t b) const override;
  int32_t Calcula(uint32_t b, TPoseHueso& pose, const TPoseHueso* padre, const GEHueso* registroPadre,
                  const GEHueso& registro) override;
  bool TieneDesplazamientoTextura(int32_t) const override { return false; }

  uint8_t m_bActivo = 1;
  float m_fAngulo = 0;
  int32_t m_iClave = -1;
};

class CFiltroAnimadorPatrullera : public CFiltroAnimadorSuspension<GEControladorPatrullera> {
 public:
  static constexpr uint32_t TORRETA = 4;
  enum { FOGONAZO1, FOGONAZO2, TORRETA_K, CASCO, NUM_CLAVES };

  int32_t Init(FicheroAni* pAni) override;
  void SetGiroTorreta(float fRadianes) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t m_aClaves[NUM_CLAVES] = {-1, -1, -1, -1};
  float m_fTorreta = 0;

 private:
  void Reinicia();
  void NuevoControlador();
};

// The shark's and the spotlight's filter: one named bone and its angle.
class CFiltroAnimadorHuesoUnico : public FiltroAnimador {
 public:
  static constexpr uint32_t ANGULO = 1;

  ~CFiltroAnimadorHuesoUnico() override { CFiltroAnimadorHuesoUnico::Libera(); }
  int32_t Init(FicheroAni* pAni) override;
  bool Libera() override;
  GEControladorHuesos* GetControladorHuesos() override { return m_pControlador.get(); }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  std::unique_ptr<GEControladorHuesoUnico> m_pControlador;
  uint32_t m_uMascara = 0;
  float m_fAngulo = 0;
  int32_t m_iClave = -1;

 protected:
  explicit CFiltroAnimadorHuesoUnico(const char* szHueso) : m_szHueso(szHueso) {}
  void SetAngulo(float fRadianes);

 private:
  void NuevoControlador();
  const char* const m_szHueso;
};

class CFiltroAnimadorTiburon : public CFiltroAnimadorHuesoUnico {
 public:
  CFiltroAnimadorTiburon() : CFiltroAnimadorHuesoUnico("Bone tibu") {}
  void SetCabeceoTiburon(float fRadianes) override { SetAngulo(fRadianes); }
};

class CFiltroAnimadorFoco : public CFiltroAnimadorHuesoUnico {
 public:
  CFiltroAnimadorFoco() : CFiltroAnimadorHuesoUnico("FOCO") {}
  void SetInclinacionFoco(float fRadianes) override { SetAngulo(fRadianes); }
};
