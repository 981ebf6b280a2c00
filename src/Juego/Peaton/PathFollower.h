#pragma once
// Walks a CPath by giving the unit's motor one order at a time: go-tos towards the crossing
// points, the orders of the transitions (ladders, transfers, door sectors, fences, climbs,
// automatic transfers), switches between walking and swimming, and a last go-to to the goal. The
// next order goes out only when the motor reports the current one done, possibly several in one
// tick. The path belongs to the path tool; the follower only points to it.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"

class CBicho;
class CLadoSector;
class CPath;
class CStreamGrabacarga;
struct TNodoPath;

// One point of a follower's height profile: the horizontal distance along the path from the
// start, and the height there.
struct TPuntoPerfil {
  float fDistancia;
  float fAltura;
};

class PathFollower {
 public:
  enum TEstado : int32_t { PARADO = 0, EJECUTANDO = 1, CUMPLIDO = 2, FALLADO = 3, RUTA_ALTERADA = 4 };
  // Start flag word of Comienza.
  static constexpr uint32_t INICIO_BIT1_GOTO = 0x01;
  static constexpr uint32_t INICIO_CAMBIOS_MODO = 0x02;
  static constexpr uint32_t INICIO_PERFIL = 0x04;
  static constexpr uint32_t INICIO_BIT2_GOTO = 0x08;
  static constexpr uint32_t INICIO_PUERTA_SIN_ESPERA = 0x10;

  int32_t SetBicho(CBicho* pBicho);
  void SetPath(CPath* pPath);
  // Start kind 0 feeds at once, 1 brakes first, 2 lets the motor's own order finish first.
  void Comienza(int32_t iTipoInicio, uint32_t uFlagsInicio);
  void Actualiza();
  void Para();
  void Frena();
  // The door unit while a door passage waits at it or leaves it, else null.
  CBicho* GetPuertaActual() const;

  // The saved form (the path is not part of it); on load the follower is reset first.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  // Height profile (start flag INICIO_PERFIL): the start, every node's crossing point and the
  // goal. The current line runs from a point to its horizon, the later point seen highest from
  // it; go-tos take their heights from that line. GetAlturaPerfil is 0 while the profile is off.
  bool CalculaPerfil();
  void SetTramoPerfil(int32_t i);
  float GetAlturaPerfil() const;

  uint8_t m_bInicializado = 0;
  int32_t m_eEstado = PARADO;
  uint8_t m_bSiguiendo = 0;
  uint8_t m_bVelocidadFijada = 0;
  CBicho* m_pBicho = nullptr;
  CPath* m_pPath = nullptr;
  float m_fVelocidad = 0;
  float m_fVelocidadGuardada = 0;
  uint8_t m_bCorrer = 0;
  uint32_t m_uSiguienteNodo = 0;
  uint32_t m_uNodoActual = 0;
  uint8_t m_bUltimaOrdenDada = 0;
  uint8_t m_bCambioModoPendiente = 0;
  uint8_t m_bCambioModoEnMarcha = 0;
  uint8_t m_bCambioModoHecho = 0;
  uint32_t m_uTipoCambioModo = 0;
  uint8_t m_bEsperando = 0;
  uint8_t m_bFlagGoto1 = 0;
  uint8_t m_bCambiosModo = 0;
  uint8_t m_bFlagGoto2 = 0;
  uint8_t m_bPuertaSinEspera = 0;
  uint8_t m_bPerfil = 0;
  int32_t m_nTransfersRestantes = 0;
  uint32_t m_uUltimoTransferReservado = 0xFFFFFFFFu;
  uint8_t m_bPasoPuerta = 0;
  int32_t m_iPasoPuerta = 0;
  CBicho* m_pPuerta = nullptr;
  uint8_t m_bTransicionDada = 0;
  TVector3 m_vEncarame1 = {0, 0, 0};
  TVector3 m_vEncarame2 = {0, 0, 0};
  uint8_t m_bEncaramePendiente = 0;
  CLadoSector* m_pLadoPuertaCerca = nullptr;
  CLadoSector* m_pLadoPuertaLejos = nullptr;
  TVector3 m_vPuertaAproximacion = {0, 0, 0};
  TVector3 m_vPuertaSalida = {0, 0, 0};
  TVector3 m_vPuertaCerca = {0, 0, 0};
  TVector3 m_vPuertaLejos = {0, 0, 0};
  float m_fAlturaPerfil = 0;
  float m_fDistanciaPerfil = 0;
  float m_fPendientePerfil = 0;
  TVector3 m_vInicioPerfil = {0, 0, 0};
  std::vector<TPuntoPerfil> m_Perfil;  // the points of the current path (the storage is kept)
  uint32_t m_uHorizontePerfil = 1;
  int32_t m_iIndicePerfil = 0;  // the point of the next node; stops at the last point

 private:
  void Reinicia();
  void Avanza();
  void SiguienteNodo();
  void AndaHastaNodo(const TNodoPath& previo, const TNodoPath& destino, const TNodoPath* pDespues);
  void PasaTransicion(const TNodoPath& previo, const TNodoPath& destino);
  void TramoFinal();
  void CambiaModo();
  void GotoSimple(const TVector3& v, bool bEsquiva);
  // A go-to point's height under the profile: the line's height when not below the point's own,
  // else the point's own plus 0.3.
  TVector3 PuntoConPerfil(const TVector3& v) const;
  uint32_t FlagsGoto() const;
  void MapeaEstado();
  void QuitaReserva();
  void ReservaSiguienteTransfer();
  void PasoDePuerta();
  void FallaPuerta();
  bool SeparaDePuerta();
};
