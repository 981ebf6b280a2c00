#pragma once
// Tank filters: PANZER3 and T18 (one hatch), and ELEFANTE and CABALLO, exact copies of PANZER3
// under the names the elephant and the horse are known by. The body tilts on its suspension, six
// road wheels a side ride up and down, the drive wheels turn with the tracks, whose textures
// scroll, the turret turns, the gun elevates and recoils, the hatches open.
#include <cstdint>
#include <memory>

#include "EngineGrafico/ControladorHuesos.h"
#include "Juego/Animacion/FiltroSuspension.h"

class GEControladorTanque : public GEControladorHuesos {
 public:
  static constexpr int32_t kRuedasLado = 6;
  static constexpr float kRadianesPorAvance = 0.08027565f;  // drive wheel turn per unit of track
  static constexpr float kTexturaPorAvance = 0.043f * 4096.0f;

  bool Controla(uint32_t b) const override;
  int32_t Calcula(uint32_t b, TPoseHueso& pose, const TPoseHueso* padre, const GEHueso* registroPadre,
                  const GEHueso& registro) override;
  bool TieneDesplazamientoTextura(int32_t m) const override;
  void GetDesplazamientoTextura(int32_t m, int32_t& u, float& v) const override;

  uint8_t m_bActivo = 1;
  float m_aDummy[3] = {};
  float m_fOrugaIzq = 0, m_fOrugaDer = 0;
  float m_aAlturasIzq[kRuedasLado] = {}, m_aAlturasDer[kRuedasLado] = {};
  float m_fTorreta = 0, m_fCanon = 0, m_fRetroceso = 0, m_fTrampilla = 0;
  float m_fLongitudinal = 0, m_fTransversal = 0, m_fElevacion = 0;
  int32_t m_iClaveDummy = -1, m_iClaveCuerpo = -1, m_iClaveTorreta = -1, m_iClaveBaseCanon = -1, m_iClaveTubo = -1;
  // A single hatch (T18) sits in the right hatch's key and turns as it does.
  int32_t m_iClaveTrampillaIzq = -1, m_iClaveTrampillaDer = -1;
  int32_t m_aClavesTractorasIzq[2] = {-1, -1}, m_aClavesTractorasDer[2] = {-1, -1};
  int32_t m_aClavesRuedasIzq[kRuedasLado] = {-1, -1, -1, -1, -1, -1};
  int32_t m_aClavesRuedasDer[kRuedasLado] = {-1, -1, -1, -1, -1, -1};
  int32_t m_iMaterialIzq = -1, m_iMaterialDer = -1;

 private:
  // A part's rotation kept with the values it came from: most values stay put from one frame to the
  // next, and both drive wheels of a side share theirs, so the sines are taken only when one moves.
  template <int N>
  struct TGiroGuardado {
    float aValores[N] = {};
    GEQuaternion q;
    bool bValido = false;
  };
  template <int N, class FnGiro>
  static const GEQuaternion& Giro(TGiroGuardado<N>& g, const float (&aValores)[N], FnGiro fnGiro);
  TGiroGuardado<3> m_GiroDummy;
  TGiroGuardado<2> m_GiroCuerpo;
  TGiroGuardado<1> m_GiroTorreta, m_GiroCanon, m_GiroTrampillaIzq, m_GiroTrampillaDer, m_GiroOrugaIzq, m_GiroOrugaDer;
};

// The T18's controller: the same with one hatch.
class GEControladorT18 : public GEControladorTanque {};

class CFiltroAnimadorPanzer3 : public CFiltroAnimadorSuspension<GEControladorTanque> {
 public:
  // Settings mask.
  static constexpr uint32_t ORUGA_IZQ = 4, ORUGA_DER = 8, CANON = 0x10, TORRETA = 0x20,
                            RETROCESO = 0x40, TRAMPILLA = 0x80, DUMMY = 0x100;
  // Bone keys, in this order (the one-hatch filter has no right hatch: Dummy01 follows the hatch).
  enum {
    CUERPO, TORRETA_K, BASE_CANON, RUEDA_DER1, RUEDA_IZQ1 = RUEDA_DER1 + 6, TRACTORA_IZQ1 = RUEDA_IZQ1 + 6,
    TRACTORA_DER1, TRACTORA_IZQ2, TRACTORA_DER2, TUBO, TRAMPILLA_IZQ, TRAMPILLA_DER, DUMMY01, MAX_CLAVES
  };
  static constexpr int32_t TAM_BLOQUE_AJUSTES = 112;

  int32_t Init(FicheroAni* pAni) override;
  void SetAvanceOrugaIzq(float f) override;
  void SetAvanceOrugaDer(float f) override;
  void SetElevacionCanon(float fRadianes) override;
  void SetGiroTorreta(float fRadianes) override;
  void SetRetrocesoCanon(float f) override;
  void SetAperturaTrampilla(float f) override;
  void SetAlturaRuedaIzq(int32_t iRueda, float f) override;
  void SetAlturaRuedaDer(int32_t iRueda, float f) override;
  void SetGiroDummy(float f1, float f2, float f3) override;
  void SetMaterialCadenaIzq(int32_t iMaterial) override;
  void SetMaterialCadenaDer(int32_t iMaterial) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  bool DebugInfo(DebugTraceList* pTraza) override;

  // The keys this filter has: MAX_CLAVES, or one less with one hatch.
  int32_t NumClaves() const { return m_bUnaTrampilla ? MAX_CLAVES - 1 : MAX_CLAVES; }

  int32_t m_aClaves[MAX_CLAVES] = {};
  float m_fOrugaIzq = 0, m_fOrugaDer = 0, m_fCanon = 0, m_fTorreta = 0, m_fRetroceso = 0,
        m_fTrampilla = 0;
  float m_aAlturasIzq[6] = {}, m_aAlturasDer[6] = {};
  uint8_t m_aHayIzq[6] = {}, m_aHayDer[6] = {};
  float m_aDummy[3] = {};
  int32_t m_iMaterialIzq = -1, m_iMaterialDer = -1;

 protected:
  explicit CFiltroAnimadorPanzer3(bool bUnaTrampilla, bool bDepura)
      : m_bUnaTrampilla(bUnaTrampilla), m_bDepura(bDepura) {
    Reinicia();
  }

 public:
  CFiltroAnimadorPanzer3() : CFiltroAnimadorPanzer3(false, true) {}

 private:
  void Reinicia();
  void NuevoControlador();
  void AplicaAlturas();
  const bool m_bUnaTrampilla;
  const bool m_bDepura;  // only PANZER3 adds its own debug entry
};

class CFiltroAnimadorT18 : public CFiltroAnimadorPanzer3 {
 public:
  CFiltroAnimadorT18() : CFiltroAnimadorPanzer3(true, false) {}
};
class CFiltroAnimadorElefante : public CFiltroAnimadorPanzer3 {
 public:
  CFiltroAnimadorElefante() : CFiltroAnimadorPanzer3(false, false) {}
};
class CFiltroAnimadorCaballo : public CFiltroAnimadorPanzer3 {
 public:
  CFiltroAnimadorCaballo() : CFiltroAnimadorPanzer3(false, false) {}
};
