#pragma once
// The shot objects of a computer-controlled shooter: one per weapon entry, bound to the shooting
// unit. Each makes the shot's noises, decides whether an aimed shot at a unit hits, and then hits
// directly, launches a bullet, fires a burst of seven bullets, or lets a rocket or rifle grenade
// fly and hands its impact to the shot support.
#include <cstdint>
#include <memory>

#include "Base/RefSegura.h"
#include "Base/Vectores.h"
#include "Utils/Aleatorio.h"

class CBicho;
class CDummy;
class CSector;
class CStreamGrabacarga;
class DebugTraceList;
class GEEfectoSprite;
struct TDescriptorPos;

struct TTiradorDisparo {
  CBicho* pBicho = nullptr;
  uint8_t bPorVentana = 0;
  TVector3 vPos{0, 0, 0};
  CSector* pSector = nullptr;
  int32_t iEscenario = -1;
};

struct TObjetivoDisparo {
  enum : int32_t {
    OBJ_NINGUNO = 0, OBJ_BICHO = 1, OBJ_DUMMY = 2, OBJ_POS = 3, OBJ_POS_FOGUEO = 4, OBJ_FOGUEO = 5, OBJ_POS_SECTOR = 6
  };
  int32_t iTipo = OBJ_NINGUNO;
  CBicho* pBicho = nullptr;
  CDummy* pDummy = nullptr;
  TVector3 vPos{0, 0, 0};
  CSector* pSector = nullptr;
  uint8_t bLlevado = 0;
  int32_t iEscenario = -1;
};

struct TSonidosDisparo {
  uint32_t uDisparo = 0, uLogico = 0, uFogueo = 0, uImpacto = 0;
};

class CShoot {
 public:
  virtual ~CShoot() { m_bActivo = 0, m_pBicho = nullptr; }
  virtual int32_t Init(CBicho* pBicho);
  virtual void Libera();
  virtual void Run() = 0;
  virtual void DisparaFogueo() {}
  virtual void DisparaAPos(const TVector3& v) = 0;
  virtual void DisparaAPosDirecto(const TVector3& v) = 0;
  virtual void DisparaAPosDeOtroEscenario(const TVector3& v, int32_t iEscenario) = 0;
  virtual void DisparaAPosDirectoDeOtroEscenario(const TVector3& v, int32_t iEscenario) = 0;
  virtual void DisparaABicho(CBicho* pBlanco, const TDescriptorPos* pApunte) = 0;
  virtual void DisparaABichoDeOtroEscenario(CBicho* pBlanco, const TDescriptorPos* pApunte) = 0;
  virtual void DisparaADummy(CDummy* pDummy, const TDescriptorPos* pApunte) = 0;
  virtual void DisparaADummyDeOtroEscenario(CDummy* pDummy, const TDescriptorPos* pApunte) = 0;
  virtual void DisparaAPosDirecto2(const TDescriptorPos& pos) = 0;
  virtual void DisparaAPosDirecto2DeOtroEscenario(const TDescriptorPos& pos) = 0;
  // 0 on success; a failed load clears the object and answers 1.
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  virtual void DebugInfo(DebugTraceList* pTraza) = 0;
  virtual void LimpiaParaCargar() { m_pBicho = nullptr; }
  virtual void LimpiaTrasFallo() { m_pBicho = nullptr; }

  uint8_t m_bActivo = 0;
  CBicho* m_pBicho = nullptr;
};

// The part every class shares: the shooter and target records, and the sound codes.
class CShootRegistros : public CShoot {
 public:
  int32_t Init(CBicho* pBicho) override;
  void Libera() override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  void LimpiaParaCargar() override;
  void LimpiaTrasFallo() override;

  TTiradorDisparo m_Tirador;
  TObjetivoDisparo m_Objetivo;
  TSonidosDisparo m_Sonidos;

 protected:
  virtual bool TieneSonidos() const { return true; }
  virtual void FijaSonidos() {}
  // The class's own fields after the records.
  virtual bool GrabaCargaPropio(bool /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return true; }
  void Resetea();
  bool LlenaTirador(bool bPorVentana);
  void ObjetivoBicho(CBicho* p);
  void ObjetivoDummy(CDummy* d);
  void ObjetivoPos(const TVector3& v, int32_t iEscenario, int32_t iTipo);
  void ObjetivoPosSector(const TDescriptorPos& pos);
  void ObjetivoFogueo();
  void EfectosDisparo();
  void EfectosImpacto();
  void ImpactoDirecto(int32_t iFila, bool bCantidad, int32_t iCantidad);
  void LanzaBala(bool bFogueo, int32_t iFila, const TVector3& v, CSector* pSector, bool bCantidad, int32_t iCantidad);
  void LanzaBalaAPos(bool bFogueo, int32_t iFila, const TVector3& v, int32_t iEscenario, bool bCantidad,
                     int32_t iCantidad);
};

// Pistol, rifle and sniper rifle: a direct hit at a unit whose volume holds the aim point, else a miss.
class CShootBala : public CShootRegistros {
 public:
  ~CShootBala() override;
  int32_t Init(CBicho* pBicho) override;
  void Libera() override;
  void Run() override;
  void DisparaFogueo() override;
  void DisparaAPos(const TVector3& v) override { APos(v, -1, false); }
  void DisparaAPosDirecto(const TVector3& v) override { APosDirecto(v, -1, false); }
  void DisparaAPosDeOtroEscenario(const TVector3& v, int32_t e) override { APos(v, e, true); }
  void DisparaAPosDirectoDeOtroEscenario(const TVector3& v, int32_t e) override { APosDirecto(v, e, true); }
  void DisparaABicho(CBicho* p, const TDescriptorPos* a) override { ABicho(p, a, false); }
  void DisparaABichoDeOtroEscenario(CBicho* p, const TDescriptorPos* a) override { ABicho(p, a, true); }
  void DisparaADummy(CDummy* d, const TDescriptorPos*) override { ADummy(d, false); }
  void DisparaADummyDeOtroEscenario(CDummy* d, const TDescriptorPos*) override { ADummy(d, true); }
  void DisparaAPosDirecto2(const TDescriptorPos& p) override { Fallo(p, false); }
  void DisparaAPosDirecto2DeOtroEscenario(const TDescriptorPos& p) override { Fallo(p, true); }
  void DebugInfo(DebugTraceList* pTraza) override;

  std::unique_ptr<GEEfectoSprite> m_pSprite;  // not saved
  CAleatorio m_Aleatorio;                     // picks sprites only; not saved

 protected:
  virtual int32_t FilaImpacto() const = 0;
  virtual bool CantidadAlemana() const { return false; }
  virtual bool SpriteAlFallar() const { return false; }
  virtual const char* Nombre() const = 0;
  bool Cantidad() const;
  void APos(const TVector3& v, int32_t e, bool bVentana);
  void APosDirecto(const TVector3& v, int32_t e, bool bVentana);
  void ABicho(CBicho* p, const TDescriptorPos* pApunte, bool bVentana);
  void ADummy(CDummy* d, bool bVentana);
  void Fallo(const TDescriptorPos& p, bool bVentana);
  void QuitaSprite();
};

class CShootPistola final : public CShootBala {
 protected:
  void FijaSonidos() override;
  int32_t FilaImpacto() const override { return 1; }
  bool CantidadAlemana() const override { return true; }
  const char* Nombre() const override { return "CShootPistola: "; }
};
class CShootFusil final : public CShootBala {
 protected:
  void FijaSonidos() override;
  int32_t FilaImpacto() const override { return 5; }
  const char* Nombre() const override { return "CShootFusil: "; }
};
class CShootRifleFranco final : public CShootBala {
 protected:
  void FijaSonidos() override;
  int32_t FilaImpacto() const override { return 4; }
  bool SpriteAlFallar() const override { return true; }
  const char* Nombre() const override { return "CShootRifleFranco: "; }
};

// The harpoon: silent; units and dummies hit directly, positions get a bullet.
class CShootArpon final : public CShootRegistros {
 public:
  void Run() override {}
  void DisparaFogueo() override;
  void DisparaAPos(const TVector3& v) override { APos(v, -1, false); }
  void DisparaAPosDirecto(const TVector3& v) override;
  void DisparaAPosDeOtroEscenario(const TVector3& v, int32_t e) override { APos(v, e, true); }
  void DisparaAPosDirectoDeOtroEscenario(const TVector3& v, int32_t e) override;
  void DisparaABicho(CBicho* p, const TDescriptorPos* a) override { ABicho(p, a, false); }
  void DisparaABichoDeOtroEscenario(CBicho* p, const TDescriptorPos* a) override { ABicho(p, a, true); }
  void DisparaADummy(CDummy* d, const TDescriptorPos*) override { ADummy(d, false); }
  void DisparaADummyDeOtroEscenario(CDummy* d, const TDescriptorPos*) override { ADummy(d, true); }
  void DisparaAPosDirecto2(const TDescriptorPos& p) override { Fallo(p, false); }
  void DisparaAPosDirecto2DeOtroEscenario(const TDescriptorPos& p) override { Fallo(p, true); }
  void DebugInfo(DebugTraceList* pTraza) override;

 protected:
  void FijaSonidos() override;

 private:
  void APos(const TVector3& v, int32_t e, bool bVentana);
  void ABicho(CBicho* p, const TDescriptorPos* pApunte, bool bVentana);
  void ADummy(CDummy* d, bool bVentana);
  void Fallo(const TDescriptorPos& p, bool bVentana);
};

// The sub-machine gun: every shot starts a burst of seven bullets, one per tick, swept across the
// aim point.
class CShootMetralleta final : public CShootRegistros {
 public:
  void Run() override;
  void DisparaFogueo() override;
  void DisparaAPos(const TVector3& v) override { RafagaPos(v, -1, false, false); }
  void DisparaAPosDirecto(const TVector3& v) override { RafagaPos(v, -1, false, true); }
  void DisparaAPosDeOtroEscenario(const TVector3& v, int32_t e) override { RafagaPos(v, e, true, false); }
  void DisparaAPosDirectoDeOtroEscenario(const TVector3& v, int32_t e) override { RafagaPos(v, e, true, true); }
  void DisparaABicho(CBicho* p, const TDescriptorPos* a) override { RafagaBicho(p, a, false); }
  void DisparaABichoDeOtroEscenario(CBicho* p, const TDescriptorPos* a) override { RafagaBicho(p, a, true); }
  void DisparaADummy(CDummy* d, const TDescriptorPos* a) override { RafagaDummy(d, a, false); }
  void DisparaADummyDeOtroEscenario(CDummy* d, const TDescriptorPos* a) override { RafagaDummy(d, a, true); }
  void DisparaAPosDirecto2(const TDescriptorPos& p) override;
  void DisparaAPosDirecto2DeOtroEscenario(const TDescriptorPos& p) override;
  void DebugInfo(DebugTraceList* pTraza) override;
  // The swept point of the current offset.
  TVector3 PuntoRafaga() const;
  TVector3 AjustaACilindro(const TVector3& v) const;

  uint8_t m_bRafaga = 0;
  uint8_t m_bPuntoFijo = 0;
  TVector3 m_vPuntoRafaga{0, 0, 0};
  TVector3 m_vOrigen{0, 0, 0};
  int32_t m_aOffset = 0;
  int32_t m_aPaso = 0;
  int32_t m_iIntervalo = 1;
  int32_t m_iContador = 0;
  int32_t m_iBalasPorRafaga = 7;
  int32_t m_iDisparadas = 0;

 protected:
  void FijaSonidos() override;
  bool GrabaCargaPropio(bool bGraba, CStreamGrabacarga* pStream) override;

 private:
  void Empieza(const TVector3& vPunto, bool bPuntoFijo);
  void RafagaPos(const TVector3& v, int32_t e, bool bVentana, bool bFogueo);
  void RafagaBicho(CBicho* p, const TDescriptorPos* a, bool bVentana);
  void RafagaDummy(CDummy* d, const TDescriptorPos* a, bool bVentana);
};

// The bazooka and the rifle grenade: a unit shot flies for its distance's ticks, then the shot
// support fires the bazooka's kind at the unit. Other shots do nothing.
class CShootVuelo : public CShootRegistros {
 public:
  void Run() override;
  void DisparaAPos(const TVector3&) override {}
  void DisparaAPosDirecto(const TVector3&) override {}
  void DisparaAPosDeOtroEscenario(const TVector3&, int32_t) override {}
  void DisparaAPosDirectoDeOtroEscenario(const TVector3&, int32_t) override {}
  void DisparaABicho(CBicho* p, const TDescriptorPos*) override { Lanza(p); }
  void DisparaABichoDeOtroEscenario(CBicho* p, const TDescriptorPos*) override { Lanza(p); }
  void DisparaADummy(CDummy*, const TDescriptorPos*) override {}
  void DisparaADummyDeOtroEscenario(CDummy*, const TDescriptorPos*) override {}
  void DisparaAPosDirecto2(const TDescriptorPos&) override {}
  void DisparaAPosDirecto2DeOtroEscenario(const TDescriptorPos&) override {}

  uint8_t m_bEnVuelo = 0;
  uint32_t m_uTicksRestantes = 0;

 protected:
  bool TieneSonidos() const override { return false; }
  bool GrabaCargaPropio(bool bGraba, CStreamGrabacarga* pStream) override;
  virtual uint32_t TicksVuelo(float fDistancia) const = 0;
  virtual bool SuenaAlImpactar() const { return false; }
  void Lanza(CBicho* p);
};

class CShootBazooka final : public CShootVuelo {
 public:
  void DebugInfo(DebugTraceList* pTraza) override;

 protected:
  uint32_t TicksVuelo(float f) const override { return uint32_t(f / 30.0f); }
  bool SuenaAlImpactar() const override { return true; }
};
// The grenadier's grenade: a throw at a unit flies a tenth of its distance in ticks and bursts as
// the bazooka's shot at the unit, in its scenario or another by the indices stored at the throw.
// Thrower and target are held by safe references and found again at the burst: a unit that has
// left the world by then ends the throw unfired.
class CShootGranadaGranadero final : public CShootVuelo {
 public:
  void Run() override;
  void DisparaABicho(CBicho* p, const TDescriptorPos*) override;
  void DisparaABichoDeOtroEscenario(CBicho* p, const TDescriptorPos*) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  void Libera() override;
  void LimpiaParaCargar() override;
  void LimpiaTrasFallo() override;
  void DebugInfo(DebugTraceList* pTraza) override;

 protected:
  // distance x 0.1 in single precision, truncated (clamped to the counter's range).
  uint32_t TicksVuelo(float f) const override;

 private:
  void Enlaza();
  void Suelta();
  // The records' unit pointers from the references (null for a unit gone).
  void AlDia();

  CRefSegura<CBicho> m_refTirador, m_refBlanco;
};

// The shot object of a weapon kind (1..14); null for kind 0 or another value.
std::unique_ptr<CShoot> CreaShoot(int32_t iTipoArma);
// Whether the unit's collision volume holds the point (cylinder or polygon; any other volume, or
// none, does not).
bool PuntoEnVolumenBicho(const CBicho* pBicho, const TVector3& v);
