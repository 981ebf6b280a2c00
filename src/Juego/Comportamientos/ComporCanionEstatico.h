#pragma once
// The static gun ("ComporCanionEstatico"): a heavy or light cannon, a machine gun or an
// anti-aircraft gun that its gunner (the passenger in its driver seat) turns and fires with the
// co-pilot messages. The whole unit turns with its traverse controller, inside its angular sector
// when it has one; a firing runs through its animation manager, which plays the sequences and
// flies the shell or sweeps the burst, while the gun fires its own shot kind at the sequence's
// mark and tells the gunner when the firing is over. It takes no hits and has no elevation.
// Main thread only.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "Juego/Comportamientos/GestorAnimCanionEstatico.h"
#include "Juego/Comportamientos/GestorEstadosVehiculo.h"
#include "Juego/Comportamientos/GestorGiros.h"
#include "Juego/Comportamientos/GestorPasajerosVehiculo.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/InfoVehiculo.h"

class ComporCanionEstatico final : public CComportamiento {
 public:
  enum TEstado : int32_t { ST_VOID = 0, ST_PREPARANDO_DISPARO = 1, ST_DISPARANDO = 2 };
  enum TTipo : int32_t { PESADO = 0, LIGERO = 1, METRALLETA = 2, ANTIAEREO = 3 };
  static constexpr int32_t TAM_BLOQUE = 49;

  ~ComporCanionEstatico() override;
  void Desactiva() override;
  void Run() override;
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override;
  int32_t Init(const CMsb* pMsb) override;
  int32_t Liga(CBicho* pBicho) override;
  void Desliga() override;
  void PostCarga() override {}
  void PostInit() override {}
  void DebugInfo(DebugTraceList* pTraza) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;

  // The angle brought into the sector (nothing without one).
  uint32_t EnSector(uint32_t aAngulo) const;
  // Whether a turn from the current angle to the target takes the shorter way round.
  bool CaminoCorto(uint32_t aDestino) const;

  TInfoVehiculo& Info() { return m_Info; }
  const GestorGiros& Giro() const { return m_Giro; }
  const GestorEstadosVehiculo& Estados() const { return m_Estados; }
  CGestorAnimCanionEstatico* Animacion() const { return m_pAnim.get(); }
  CGestorPasajerosVehiculo* Pasajeros() const { return m_pPasajeros.get(); }
  int32_t GetEstado() const { return m_eEstado; }
  int32_t GetTipo() const { return m_iTipo; }
  bool Funcional() const { return m_bFuncional != 0; }
  bool DisparoSoltado() const { return m_bDisparoSoltado != 0; }
  int32_t EsperaDisparo() const { return m_iEsperaDisparo; }
  const TVector3& PuntoApuntado() const { return m_vPuntoApuntado; }
  bool AnimacionCacheada() const { return m_bCacheado != 0; }

 private:
  void Libera();
  void DisparaA(const TVector3& v);
  void GiraA(uint32_t aDestino);
  void PasoDisparo();
  void DisparaTipo();
  void PasoQuietud();
  CBicho* Artillero() const;

  uint8_t m_bFuncional = 0, m_bReserva = 0, m_bContadorQuietud = 0;
  int32_t m_iContadorQuietud = 0;
  uint8_t m_bCacheado = 0;
  float m_fMinDist = 70.0f;
  int32_t m_iTicksNuevoDisparo = 0, m_iEsperaDisparo = 0;
  float m_fMaxAngInclinacion = 8.0f;
  TVector3 m_vPuntoApuntado{0, 0, 0};
  int32_t m_eEstado = ST_VOID;
  int32_t m_iTipo = PESADO;
  uint8_t m_bDisparoSoltado = 0;
  TInfoVehiculo m_Info;
  uint32_t m_aRumboQuieto = 0;
  std::unique_ptr<CGestorAnimCanionEstatico> m_pAnim;
  std::unique_ptr<CGestorPasajerosVehiculo> m_pPasajeros;
  GestorEstadosVehiculo m_Estados;
  GestorGiros m_Giro;
  // Read at Init; the record keeps the sector (and saves it).
  uint8_t m_bLimiteAngular = 0;
  uint32_t m_aLimiteIzquierdo = 0, m_aLimiteDerecho = 0;
};
