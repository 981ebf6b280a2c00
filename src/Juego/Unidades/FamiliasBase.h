#pragma once
// The family bases a unit holds and calls: motor, sight and animator. The unit destroys them
// through these bases; every operation answers its neutral default until a class replaces it.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Unidades/Motor.h"

class CBicho;
class CMsb;
class CSector;
class CStreamGrabacarga;
class DebugTraceList;
class FicheroAni;
class GEControladorHuesos;

// Sight of a unit (key VISTA). The base sees nothing and its shape and range operations are
// defaults; angles are binary angles, ranges world units.
// STAND-IN(subsystem 16): the seen lists, the eye, activation, debug panel and saved form.
class Vista : public IVista {
 public:
  Vista() = default;

  // What the world's sight rays read: the base sees nobody and has no eye.
  void GetColorRayos(uint8_t& r, uint8_t& g, uint8_t& b) const override { r = g = b = 0; }
  const CLista<IBicho*>& GetBichosVistos() const override { return m_lBichosVistos; }
  const CLista<CDummy*>& GetDummiesVistos() const override { return m_lDummiesVistos; }
  void GetOjo(TVector3& vOjo, CSector*& pSector) const override {
    vOjo = TVector3{0, 0, 0};
    pSector = nullptr;
  }

  virtual void Libera() { m_bInicializado = false; }
  virtual int32_t Init(CMsb* pNodo, CBicho* pBicho);
  virtual void PostInit() {}
  virtual void Run() {}
  virtual void SetAnguloCabeza(uint32_t /*aAngulo*/) {}
  virtual void MiraAPunto(const TVector3& /*vPunto*/) {}
  virtual void GiraCabezaHacia(uint32_t /*aGiro*/, uint32_t /*aInclinacion*/) {}
  virtual void SetAmplitud(uint32_t /*aAmplitud*/) {}
  // Answers the byte of the recomputed geometry; false in the base.
  virtual bool SetRangoMaximo(float /*fRango*/) { return false; }
  virtual void SetRangoFijo(bool /*b*/) {}
  // Subtypes 0 to 3; larger values are ignored.
  virtual void SetSubtipo(uint32_t /*uSubtipo*/) {}
  virtual void SetAmplitudObelisco(uint32_t /*aAmplitud*/) {}
  virtual void SetRangoPicoObelisco(float /*fRango*/) {}
  virtual uint32_t GetAnguloCabeza() const { return 0; }
  virtual uint32_t GetInclinacionCabeza() const { return 0; }
  virtual uint32_t GetAmplitud() const { return 0; }
  virtual uint32_t GetAmplitudObelisco() const { return 0; }
  virtual float GetRangoMaximo() const { return 0.0f; }
  virtual float GetRangoHorizontal() const { return 0.0f; }
  virtual float GetRangoPicoObelisco() const { return 0.0f; }
  virtual uint32_t GetSubtipo() const { return 0; }
  virtual bool EsNocturna() const { return false; }
  virtual const TVector2* GetPuntoObelisco1() const { return nullptr; }
  virtual const TVector2* GetPuntoObelisco2() const { return nullptr; }
  virtual bool GetRangoFijo() const { return false; }
  virtual bool VePunto(const TVector3& /*vPunto*/) const { return false; }
  virtual bool VePuntoCercano(const TVector3& /*vPunto*/) const { return false; }
  virtual bool DebugInfo(DebugTraceList* /*pTraza*/) { return false; }
  virtual int32_t grabacarga(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 0; }

  bool m_bInicializado = false;
  // 0 for the base, 1 for the triangular sight.
  int32_t m_iTipo = 0;
  CBicho* m_pBicho = nullptr;

 private:
  CLista<IBicho*> m_lBichosVistos;
  CLista<CDummy*> m_lDummiesVistos;
};

// Animator of a unit (key ANIMADOR). Sequences are global sequence ids.
// STAND-IN(subsystem 12): initialisation, release, placement, debug panel and saved part are the
// animator's own bodies.
class Animador {
 public:
  Animador() = default;
  virtual ~Animador() { Libera(); }
  Animador(const Animador&) = delete;
  Animador& operator=(const Animador&) = delete;

  // 0 on success, 1 on failure.
  virtual int32_t Init(const char* szToken, CMsb* pRegistro, int32_t iEscenario, bool bSombraSeparada);
  virtual int32_t InitAni(int32_t iEscenario, const char* szAni, float fRadio, float fAltura, bool bSombraSeparada);
  virtual void Libera() { m_bInicializado = false; }
  virtual void SetSecHerido(int32_t /*iSecuencia*/) {}
  virtual void QuitaSecHerido() {}
  virtual void SetSecLibre(int32_t /*iSecuencia*/, float /*fFrameInicial*/, float /*fTercero*/) {}
  virtual void SetVelocidadSecLibre(float /*fFramesPorTick*/) {}
  virtual void QuitaSecLibre() {}
  virtual void SetModoGiro(int32_t /*iModo*/, uint32_t /*aAngulo*/) {}
  virtual uint8_t SetModoAvance(int32_t /*iModo*/) { return 0; }
  virtual void SetModoQuieto(int32_t /*iModo*/) {}
  virtual void SetModoGiroAnimal(int32_t /*iModo*/, uint32_t /*aAngulo*/) {}
  virtual void SetModoAvanceAnimal(int32_t /*iModo*/) {}
  virtual void SetModoQuietoAnimal(int32_t /*iModo*/) {}
  virtual int32_t GetModoAvance() const { return 0; }
  virtual void Run() {}
  // Places the graphic where the unit is.
  virtual void ActualizaVisual(uint32_t /*aAngulo*/, float /*x*/, float /*y*/, float /*z*/, CSector* /*pSector*/,
                               int32_t /*iEscenario*/) {}
  virtual int32_t GetModoHerido() const { return 0; }
  virtual bool SoportaModoHerido(int32_t /*iClaseHerido*/) const { return false; }
  virtual bool DebugInfo(DebugTraceList* /*pTraza*/) { return false; }
  virtual int32_t grabacarga(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 0; }

  bool m_bInicializado = false;
};

// The animation filter of a model kind (key FILTRO of its .ANI): it keeps the live values game
// code pushes (wheels, suspension, turret, gaze...) and hands them to its bone controller. One
// interface for every model; each model filter overrides what its model has, the rest does
// nothing. Owned by the unit's 3D controller. Angles called binary are 32-bit binary angles, the
// others radians.
class FiltroAnimador {
 public:
  FiltroAnimador() = default;
  virtual ~FiltroAnimador() { m_bInicializado = false; }
  FiltroAnimador(const FiltroAnimador&) = delete;
  FiltroAnimador& operator=(const FiltroAnimador&) = delete;

  // 0 on success.
  virtual int32_t Init(FicheroAni* /*pAni*/) {
    Libera();
    m_bInicializado = true;
    return 0;
  }
  // Answers the old initialised flag.
  virtual bool Libera() {
    const bool b = m_bInicializado;
    m_bInicializado = false;
    return b;
  }
  virtual GEControladorHuesos* GetControladorHuesos() { return nullptr; }
  virtual void SetSuspension(int32_t /*aLongitudinal*/, int32_t /*aTransversal*/) {}
  virtual void SetElevacion(float /*fAltura*/) {}
  virtual void SetMiradaBloqueada(bool /*b*/) {}
  virtual void MiraPunto(bool /*bOn*/, const TVector3* /*pPunto*/) {}
  virtual void MiraAngulo(bool /*bOn*/, int32_t /*aAngulo*/) {}
  virtual void SetInclinacion(float /*fRadianes*/) {}
  virtual void SetInclinacionFoco(float /*fRadianes*/) {}
  virtual void SetCabeceoTiburon(float /*fRadianes*/) {}
  virtual void SetSuspensionCuerpo(float /*f1*/, float /*f2*/) {}
  virtual void SetInclinacionTramos(float /*f1*/, float /*f2*/) {}
  virtual void SetPivoteCuerpo(const TVector3* /*pPivote*/) {}
  virtual void SetAnguloPivoteCuerpo(int32_t /*aAngulo*/) {}
  virtual void QuitaPivoteCuerpo() {}
  virtual void Reservado(uint32_t /*u*/) {}
  virtual void Reservado2() {}
  virtual void SetPivote(const TVector3* /*pPivote*/) {}
  virtual void SetAnguloPivote(int32_t /*aAngulo*/) {}
  virtual void QuitaPivote() {}
  virtual void SetDireccion(int32_t /*aAngulo*/) {}
  virtual void SetDireccion2(int32_t /*aAngulo*/) {}
  virtual void SetGiroRuedas(int32_t /*a0*/, int32_t /*a1*/, int32_t /*a2*/, int32_t /*a3*/) {}
  virtual void SetGiroTodasRuedas(int32_t /*aAngulo*/) {}
  virtual void SetAlturaRuedas(bool /*b0*/, bool /*b1*/, bool /*b2*/, bool /*b3*/, float /*f0*/, float /*f1*/,
                               float /*f2*/, float /*f3*/) {}
  virtual void SetAvanceOrugaIzq(float /*f*/) {}
  virtual void SetAvanceOrugaDer(float /*f*/) {}
  virtual void SetElevacionCanon(float /*fRadianes*/) {}
  virtual void SetGiroTorreta(float /*fRadianes*/) {}
  virtual void SetRetrocesoCanon(float /*f*/) {}
  virtual void SetAperturaTrampilla(float /*f*/) {}
  virtual void SetAperturaEscotillaTorreta(float /*f*/) {}
  virtual void SetAperturaEscotillasTraseras(float /*f*/) {}
  virtual void SetAlturaRuedaIzq(int32_t /*iRueda*/, float /*f*/) {}
  virtual void SetAlturaRuedaDer(int32_t /*iRueda*/, float /*f*/) {}
  virtual void SetGiroDummy(float /*f1*/, float /*f2*/, float /*f3*/) {}
  virtual void SetMaterialCadenaIzq(int32_t /*iMaterial*/) {}
  virtual void SetMaterialCadenaDer(int32_t /*iMaterial*/) {}
  virtual void SetReferenciaPortador(const void* /*pReferencia*/) {}
  virtual void QuitaReferenciaPortador() {}
  // 0 on success: the initialised flag as one byte.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  virtual bool DebugInfo(DebugTraceList* pTraza);

  bool m_bInicializado = false;
};
