#pragma once
// The behaviours of the wheeled vehicles: the truck ("ComporCamion") and the jeep ("ComporWillis",
// which differs only in its motion test, its key gear changes, its kind, tag and title). A vehicle
// never decides where to go: whoever drives it sends the pilot messages (drive to a point, stop,
// keys, start and stop the engine); it takes hits through its damage receiver until destroyed,
// and freezes its animation while it stands still. It owns its damage receiver, engine, animation
// manager and passengers manager, binds them after itself and saves them inside its own section.
// The inflatable boat derives from it. Main thread only.
#include <cstdint>
#include <memory>

#include "Juego/Comportamientos/GestorAnimVehiculo.h"
#include "Juego/Comportamientos/GestorEstadosVehiculo.h"
#include "Juego/Comportamientos/GestorPasajerosVehiculo.h"
#include "Juego/GestorVentanas/GestorImpactos.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/InfoVehiculo.h"

class CCampoGrabacarga;
struct TDestinoPiloto;
struct TMensajeImpacto;

class CComporCamion : public CComportamiento {
 public:
  // MSG_PILOTO_INFO_CONTROL's record: the two turning keys, the two drive keys, a spare byte, the
  // fast and the super-fast key. The drive keys go to the motor as bits 1 and 2, which it drives
  // forward and backward: byte 2 is the forward key, byte 3 the backward one.
  enum { TECLA_GIRO_A, TECLA_GIRO_B, TECLA_ADELANTE, TECLA_ATRAS, TECLA_RESERVA, TECLA_RAPIDA, TECLA_SUPER_RAPIDA };
  static constexpr int32_t NUM_TECLAS = 7;

  ~CComporCamion() override;
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void PostCarga() override {}
  void PostInit() override;
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // Read access for the world's checksum, the debug panel and the tests.
  const GestorEstadosVehiculo& Estados() const { return m_Estados; }
  CGestorImpactos* Impactos() const { return m_pImpactos.get(); }
  CGestorAnimVehiculo* Animacion() const { return m_pAnim.get(); }
  CGestorPasajerosVehiculo* Pasajeros() const { return m_pPasajeros.get(); }
  const TInfoVehiculo& Info() const { return m_Info; }
  bool Configurado() const { return m_bConfigurado != 0; }
  bool Estropeado() const { return m_bEstropeado != 0; }
  bool AnimacionCacheada() const { return m_bCacheado != 0; }
  int32_t Marcha() const { return m_iMarcha; }
  bool MarchaAtras() const { return m_bMarchaAtras != 0; }
  bool PeticionArmada() const { return m_bPeticionArmada != 0; }
  bool ControlTeclas() const { return m_bControlTeclas != 0; }

 protected:
  // The jeep's and the boat's differences.
  virtual int32_t TipoInfo() const { return TInfoVehiculo::CAMION; }
  virtual const char* Etiqueta() const { return "CAMI"; }
  virtual const char* Titulo() const { return "CComporCamion: "; }
  virtual int32_t SubtipoTraza() const { return 1; }
  // Whether the motor moves the unit (the truck compares its speed with 0).
  virtual bool SeMueve() const;
  // Step 4 of key driving, with exactly one of the backward and forward keys held.
  virtual void PideMarchaTeclas(const uint8_t* k);
  // The keys before VEL: the truck's TICKS_PETICION_LARGA_A_CORTA, RAILES, COMIENZAARRANCADO,
  // ESTROPEADO.
  virtual void LeeClavesPropias(const CMsb* pMsb);
  // The fields of the saved section after the cached flag, before ESTROPEADO (the boat's wake points).
  virtual bool GrabaCargaTrasCache(CCampoGrabacarga& c, CStreamGrabacarga* pStream);
  virtual bool GuardaRailes() const { return true; }
  virtual void Destruido();
  // The engine dropped to idle as the vehicle stopped: the truck's driver faces forward again.
  virtual void AlPararse(bool bEraAtras);
  // The last step of a configured tick, after the gear request (the boat's wake).
  virtual void TrasPeticion() {}

  int32_t InitBloque(const CMsb* pMsb);
  int32_t LigaGestores(bool bEstadosAntesQueAnimacion);
  void Impacto(const TMensajeImpacto* pAviso);
  virtual void Teclas(const uint8_t* k);
  virtual void Conduce(const TDestinoPiloto& d);
  virtual void Para();
  void Informa(int32_t i);
  void EstadoDeMarcha();
  void PideEstadoDeMarcha();
  void AvanzaPeticion();
  void PasoQuietud();
  // The driver plays the cabin's forward or backward sequence when his seat draws him.
  void ConductorJuega(int32_t iSecuencia) const;
  bool HayConductor() const;
  int32_t SecuenciaDelante() const;
  int32_t SecuenciaAtras() const;
  void Libera();

  float m_fVelNormal = 0, m_fVelRapida = 0, m_fVelSuperRapida = 0;
  uint32_t m_aGiro = 0;
  uint8_t m_bControlTeclas = 0;
  int32_t m_iMarcha = 0;
  int32_t m_iTipoImpactos = 0;
  std::unique_ptr<CGestorImpactos> m_pImpactos;
  uint8_t m_bMarchaAtras = 0;
  std::unique_ptr<CGestorAnimVehiculo> m_pAnim;
  TVector3 m_vUltimaPos{0, 0, 0};
  uint32_t m_aUltimoAngulo = 0;
  std::unique_ptr<CGestorPasajerosVehiculo> m_pPasajeros;
  GestorEstadosVehiculo m_Estados;
  int32_t m_iContadorPeticion = 0;
  int32_t m_iTicksPeticion = 0;
  uint8_t m_bPeticionArmada = 0;
  uint8_t m_bRetrocedeANormal = 0;
  uint8_t m_bConfigurado = 0;
  int32_t m_iEstadoGuardado = 0;
  uint8_t m_bMarchaAtrasGuardada = 0;
  uint8_t m_bRailes = 0;
  TInfoVehiculo m_Info;
  uint8_t m_bComienzaArrancado = 0;
  uint8_t m_bContadorQuietud = 0;
  int32_t m_iContadorQuietud = 0;
  uint8_t m_bCacheado = 0;
  uint8_t m_bEstropeado = 0;
};

class CComporWillis final : public CComporCamion {
 protected:
  int32_t TipoInfo() const override { return TInfoVehiculo::WILLIS; }
  const char* Etiqueta() const override { return "WILL"; }
  const char* Titulo() const override { return "CComporWillis: "; }
  bool SeMueve() const override;
  void PideMarchaTeclas(const uint8_t* k) override;
};
