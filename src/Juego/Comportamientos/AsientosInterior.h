#pragma once
// The fixtures inside a vehicle's interior, each a unit tied to the vehicle outside by its unit
// name: the driver's seat ("ComporAsientoConductor": its occupant drives the vehicle by orders or
// keys), the gunner's seat ("ComporAsientoArtillero": its occupant aims the turret and fires the
// cannon) and the hatch ("ComporEscotilla": a unit climbs out and stands beside the vehicle). They
// act through the vehicle's published interior record and its motor. Main thread only.
#include <cstdint>

#include "Base/Vectores.h"
#include "Juego/Comportamientos/InteriorVehiculo.h"
#include "Juego/Unidades/Comportamiento.h"

class CCampoGrabacarga;
struct TDestinoPiloto;

// What both seats share: finding their vehicle and its record, taking and leaving the occupant.
class CAsientoInterior : public CComportamiento {
 public:
  enum TEstado : int32_t { ST_NULO = 0, ST_INICIO = 1, ST_INUTIL = 2, ST_SENTANDO = 3, ST_OCUPADO = 4 };

  void Desactiva() override { m_bActivo = 0; }
  void Run() override;
  int32_t Init(const CMsb* pMsb) override;
  void PostCarga() override;

  int32_t GetEstado() const { return m_eEstado; }
  CBicho* Vehiculo() const { return m_pVehiculo; }
  CBicho* Ocupante() const { return m_pOcupante; }
  const TInfoInteriorVehiculo* Info() const { return m_pInfo; }

 protected:
  virtual const char* Clave() const = 0;
  virtual const char* TextoSinVehiculo() const = 0;
  virtual const char* TextoEncarar() const = 0;
  virtual uint32_t BitUso() const = 0;
  virtual int32_t TipoPublicado() const = 0;
  virtual int32_t Secuencia() const = 0;
  virtual CBicho*& Enlace(CBicho& b) const = 0;
  // The seated state's own tick and the seating's own last step.
  virtual void RunOcupado() {}
  virtual void AlSentar() {}
  virtual void AlLevantar() {}

  // MSG_ME_QUIERO_SENTAR and MSG_DEJO_EL_ASIENTO.
  bool MensajeAsiento(int32_t iMensaje, intptr_t iParam);
  void Liga1();
  void PasoSentando();
  void Sienta();
  // The fields from the vehicle to the countdown, as both layouts start.
  bool GrabaCargaComun(bool bGraba, CStreamGrabacarga* s);
  void PanelEstado(DebugTraceList* pTraza, const char* szTitulo, const char* const* aszEstados);

  CBicho* m_pVehiculo = nullptr;
  CBicho* m_pOcupante = nullptr;
  char m_szVehiculo[32] = {};
  int32_t m_eEstado = ST_INICIO;
  uint8_t m_bEncarando = 0, m_bEnChocables = 0;
  int32_t m_iCuenta = 0;
  TInfoInteriorVehiculo* m_pInfo = nullptr;
};

class ComporAsientoConductor final : public CAsientoInterior {
 public:
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Liga(CBicho* pBicho) override { return CComportamiento::Liga(pBicho); }
  void Desliga() override { CComportamiento::Desliga(); }
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  bool ControlTeclas() const { return m_bControlTeclas != 0; }

 private:
  const char* Clave() const override { return "VEHICULO_QUE_CONDUCE"; }
  const char* TextoSinVehiculo() const override;
  const char* TextoEncarar() const override;
  uint32_t BitUso() const override;
  int32_t TipoPublicado() const override;
  int32_t Secuencia() const override;
  CBicho*& Enlace(CBicho& b) const override;
  void RunOcupado() override;
  void AlSentar() override;
  void AlLevantar() override;
  GestorEstadosVehiculo* Estados() const { return m_pInfo ? m_pInfo->pEstados : nullptr; }
  void Conduce(const TDestinoPiloto& d);
  void Teclas(const uint8_t* k);

  float m_fVelNormal = 0, m_fVelRapida = 0;
  uint32_t m_aVelGiro = 0;
  uint8_t m_bControlTeclas = 0;
};

class ComporAsientoArtillero final : public CAsientoInterior {
 public:
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Liga(CBicho* pBicho) override { return CComportamiento::Liga(pBicho); }
  void Desliga() override { CComportamiento::Desliga(); }
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  bool DisparoPendiente() const { return m_bPendiente != 0; }
  const TVector3& Punto() const { return m_vPunto; }

 private:
  const char* Clave() const override { return "VEHICULO_DUENO"; }
  const char* TextoSinVehiculo() const override;
  const char* TextoEncarar() const override;
  uint32_t BitUso() const override;
  int32_t TipoPublicado() const override;
  int32_t Secuencia() const override;
  CBicho*& Enlace(CBicho& b) const override;
  void RunOcupado() override;
  void Apunta(const TVector3& v);

  int32_t m_iSinUso = 0;
  uint8_t m_bPendiente = 0;
  TVector3 m_vPunto{0, 0, 0};
};

class ComporEscotilla final : public CComportamiento {
 public:
  enum TEstado : int32_t { ST_LISTA = 0, ST_BUSCANDO = 1, ST_INUTIL = 2, ST_SALIENDO = 3 };

  void Desactiva() override { CComportamiento::Desactiva(); }
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override { CComportamiento::Desliga(); }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  int32_t GetEstado() const { return m_eEstado; }
  CBicho* Saliendo() const { return m_pSaliendo; }
  const TTapaInterior& Tapa() const { return m_Tapa; }

 private:
  void Sal(TPeticionInterior* p);

  char m_szVehiculo[256] = {};
  CBicho* m_pVehiculo = nullptr;
  CBicho* m_pSaliendo = nullptr;
  int32_t m_eEstado = ST_BUSCANDO;
  int32_t m_iCuenta = 0;
  TTapaInterior m_Tapa;
};
