#pragma once
// STAND-IN(subsystem 19): the route set of a patrol (RECPATRULLA), the least the movement
// framework's patrol follower needs: routes of waypoints read from mission data, the route types'
// advance and reversal, selections by name and code, and the saved records. The PINGPONG
// unrolling, transfer lookups and the mission's route bank come with the soldier AI. A position
// may also stand on a route from outside the set (a bank route, handed over by SetRuta).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Juego/UtilesCompor/RecPatrulla.h"

class CCampoGrabacarga;

// A named route of waypoints (one entry of RUTAS, or of the mission's route bank).
class CRuta {
 public:
  enum TTipoRuta : int32_t { PINGPONG = 0, LOOP, JUMP, EXIT, STOPPED, TOTAL_STOPPED };
  // Reads NOMBRE, TIPO, VEL and ESCALAS; 0 when the route holds a waypoint with an action.
  int32_t Init(const CMsb* pNodo);
  bool TieneAcciones() const;
  // Its saved record ("CRUT" ... "CRUT"); 0 on success. A failed load leaves the route empty.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  int32_t eTipo = PINGPONG;
  float fVel = 1.5f;
  char szNombre[32] = {};
  bool bTieneClave = false;
  int32_t iClave = 0;
  std::vector<TEscalaPatrulla> escalas;
};

class CRecPatrulla final : public IRecPatrulla {
 public:
  using TTipoRuta = CRuta::TTipoRuta;
  static constexpr int32_t PINGPONG = CRuta::PINGPONG, LOOP = CRuta::LOOP, JUMP = CRuta::JUMP, EXIT = CRuta::EXIT,
                           STOPPED = CRuta::STOPPED, TOTAL_STOPPED = CRuta::TOTAL_STOPPED;

  int32_t Init(const CMsb* pNodo) override;
  void Libera() override;
  int32_t NumRutas() const override { return int32_t(m_Rutas.size()); }
  int32_t NumEscalas() const override;
  int32_t PosRutaPorDefecto() override;
  int32_t AvanzaEscala() override;
  void InvierteSentido() override;
  const TEscalaPatrulla* GetEscala() override;
  int32_t SeleccionaRutaPorNombre(const char* szNombre) override;
  int32_t SeleccionaRutaPorClave(int32_t iClave) override;
  void SetRuta(CRuta* pRuta) override;
  bool RutaTieneAcciones() const override;
  const char* NombreRuta() const override;
  void GetPosicion(int32_t* piEscala, int32_t* piSentido) const override;
  int32_t SetPosicion(int32_t iEscala, int32_t iSentido) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t GrabaCargaRuta(bool bGraba, CStreamGrabacarga* pStream) override;

  // The four characters packed, the first in the most significant byte.
  static int32_t Clave(const char* sz);

  std::vector<CRuta> m_Rutas;
  int32_t m_iPorDefecto = -1;
  // The position: route (one of m_Rutas, or a bank route; null for none), waypoint index, direction.
  CRuta* m_pRuta = nullptr;
  int32_t m_iEscala = -1;
  int32_t m_iSentido = 1;
  // The position was last set to a route from outside the set.
  uint8_t m_bRutaBanco = 0;

  static bool GrabaCargaRutaRegistro(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream, CRuta& r);

 private:
  CRuta* Ruta() { return m_pRuta; }
  const CRuta* Ruta() const { return m_pRuta; }
  void Selecciona(CRuta* p) { m_pRuta = p, m_iEscala = -1, m_iSentido = 1; }
  void Selecciona(int32_t i) { Selecciona(i >= 0 ? &m_Rutas[std::size_t(i)] : nullptr); }
  int32_t BuscaNombre(const char* sz) const;
};
