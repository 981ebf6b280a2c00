#pragma once
// What the tank ("ComporTanque") and the patrol boat ("ComporPatrullera") share: the pilot
// messages a driver sends them (drive, stop, engine start and stop, the inform codes, the turret),
// the engine's states as the vehicle moves and reverses with the driver's sequences, the damage
// receiver up to the destruction, the wreck leaving the world's lists, the still-animation cache,
// and the published vehicle record. Each owns its turret (and the tank its cannon), its animation
// manager and its saved layout; they fire through their own animation managers. Main thread only.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "Juego/Comportamientos/GestorEstadosVehiculo.h"
#include "Juego/Comportamientos/GestorPasajerosVehiculo.h"
#include "Juego/GestorVentanas/GestorImpactos.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/InfoVehiculo.h"

class CCampoGrabacarga;
class GestorGiros;
struct EventoSonido;
struct TDestinoPiloto;
struct TMensajeImpacto;

class CVehiculoArmado : public CComportamiento {
 public:
  // MSG_PILOTO_INFO_CONTROL's record: the two turning keys, the forward and the backward key (the
  // motor's bits 1 and 2), the turret modifier, the fast and the super-fast key.
  enum { TECLA_GIRO_A, TECLA_GIRO_B, TECLA_ADELANTE, TECLA_ATRAS, TECLA_TORRETA, TECLA_RAPIDA, TECLA_SUPER_RAPIDA };
  static constexpr int32_t NUM_TECLAS = 7;

  ~CVehiculoArmado() override = default;

  // Read access for the tests, the panel and the world's checksum.
  const GestorEstadosVehiculo& Estados() const { return m_Estados; }
  GestorEstadosVehiculo& Estados() { return m_Estados; }
  CGestorImpactos* Impactos() const { return m_pImpactos.get(); }
  CGestorPasajerosVehiculo* Pasajeros() const { return m_pPasajeros.get(); }
  const TInfoVehiculo& Info() const { return m_Info; }
  bool Funcional() const { return m_bFuncional != 0; }
  bool Estropeado() const { return m_bEstropeado != 0; }
  bool AnimacionCacheada() const { return m_bCacheado != 0; }
  int32_t Marcha() const { return m_iMarcha; }
  bool MarchaAtras() const { return m_bMarchaAtras != 0; }
  bool PeticionDisparo() const { return m_bPeticionDisparo != 0; }
  int32_t EsperaDisparo() const { return m_iEsperaDisparo; }
  const TVector3& PuntoApuntado() const { return m_vPuntoApuntado; }

 protected:
  // The animation manager's part in the shared steps.
  virtual bool AnimQuieta() const = 0;
  virtual bool AnimExplotando() const = 0;
  virtual bool AnimCanonazo() const = 0;
  virtual void AnimRun() = 0;
  virtual void AnimDestruye() = 0;
  virtual void AnimRecibeCanonazo(const TVector3& vOrigen) = 0;
  // The engine state a destroyed vehicle's engine takes.
  virtual int32_t EstadoAlDestruirse() const = 0;
  // The snapshot of the still test besides position and heading (the turret's and cannon's angles).
  virtual bool GirosQuietos() = 0;
  // The world lists a stopped wreck leaves.
  virtual uint8_t ListasRestos() const = 0;
  // The wreck's last step once its explosion is over.
  virtual void RestosFinales() = 0;

  void LimpiaComun();
  void LiberaComun();
  // The plain keys, VEL (required) and the turret's shared keys; 1 without VEL or TORRETA.
  int32_t LeeClaves(const CMsb* pMsb, const CMsb** ppTorreta);
  // The damage receiver from TIPO_RECEPCION_IMPACTO and RECEPTOR_IMPACTOS, and the engine from
  // GESTOR_ESTADOS; then (after the animation manager) the passengers manager. 1 on failure.
  int32_t InitImpactosYEstados(const CMsb* pMsb);
  int32_t InitPasajeros(const CMsb* pMsb);
  // The published record and the map markers, before the managers are bound.
  void Publica();
  int32_t LigaGestores(IAnimacionPasajeros* pAnim);
  void DesligaGestores();

  // One tick's engine, driver and reverse step from the motor's speed.
  void PasoMotor();
  void PasoDestruido();
  void PasoQuietud();
  void PasoSalida();
  void AvanzaPeticion();

  // The shared messages; false when the message is not one of them.
  bool MensajeComun(int32_t iMensaje, intptr_t iParam);
  void Conduce(const TDestinoPiloto& d, bool bParaConInactivo);
  void Para();
  void Informa(int32_t i);
  void Impacto(const TMensajeImpacto* pAviso);
  bool HayConductor() const;
  void ConductorJuega(bool bAtras) const;
  // The point lies inside the unit's own collision outline.
  bool DentroDeSiMismo(const TVector3& v) const;
  // STX_GIRATORRETA follows a turn order: cleared and set again (set while turning) unless the
  // controller was turning already in the same sense.
  void AvisoGiro(const GestorGiros& g, int32_t eEstadoAntes, uint8_t bSentidoAntes);
  // The unused words and the flags shared by both layouts.
  bool GrabaCargaSinUso(CCampoGrabacarga& c, CStreamGrabacarga* s);
  void GrabaCargaFinal(CCampoGrabacarga& c);
  void Rebinda(IAnimacionPasajeros* pAnim);

  // Settings.
  TVector3 m_vPivote{0, 0, 0};
  TVector3 m_vPuntoApuntado{0, 0, 0};
  float m_fUmbral = 1.0f;
  float m_fVelNormal = 0, m_fVelRapida = 0, m_fVelSuperRapida = 0;
  uint32_t m_aGiro = 0;
  uint8_t m_bControlTeclas = 0;
  int32_t m_iMarcha = 0;
  TVector3 m_vPosDisparo{0, 0, 0};
  uint32_t m_aRumboDisparo = 0;
  int32_t m_iTipoImpactos = 0;
  std::unique_ptr<CGestorImpactos> m_pImpactos;
  uint8_t m_bMarchaAtras = 0;
  uint8_t m_bMoviendoseSinUso = 0;
  int32_t m_iSinUso1 = 0, m_iSinUso2 = 0;
  EventoSonido* m_pSonidoSinUso1 = nullptr;
  EventoSonido* m_pSonidoSinUso2 = nullptr;
  std::unique_ptr<CGestorPasajerosVehiculo> m_pPasajeros;
  TVector3 m_vPosQuieta{0, 0, 0};
  uint32_t m_aRumboQuieto = 0;
  GestorEstadosVehiculo m_Estados;
  int32_t m_iContadorPeticion = 0, m_iEsperaDisparo = 0, m_iTicksPeticion = 0;
  uint8_t m_bPeticionArmada = 0, m_bRetrocedeANormal = 0;
  int32_t m_iTicksNuevoDisparo = 0;
  uint8_t m_bAutocentrado = 0, m_bPeticionDisparo = 0;
  int32_t m_iPalabraSinUso = 0;
  uint8_t m_bFuncional = 0;
  float m_fMinDist = 70.0f;
  int32_t m_iEstadoGuardado = 0;
  uint8_t m_bMarchaAtrasGuardada = 0;
  uint8_t m_bRailes = 0;
  TInfoVehiculo m_Info;
  uint8_t m_bComienzaArrancado = 0, m_bContadorQuietud = 0;
  int32_t m_iContadorQuietud = 0;
  uint8_t m_bCacheado = 0, m_bEstropeado = 0, m_bLigado = 0, m_bSacarDeEjecucion = 0;
};
