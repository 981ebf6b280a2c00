#pragma once
// STAND-IN(subsystem 19): the route set of a patrol (RECPATRULLA), the least the movement
// framework's patrol follower needs: routes of waypoints read from mission data, the route types'
// advance and reversal, selections by name and code, and the saved records. The PINGPONG
// unrolling, transfer lookups and the mission's route bank come with the soldier AI.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Juego/UtilesCompor/RecPatrulla.h"

class CCampoGrabacarga;

class CRecPatrulla final : public IRecPatrulla {
 public:
  enum TTipoRuta : int32_t { PINGPONG = 0, LOOP, JUMP, EXIT, STOPPED, TOTAL_STOPPED };
  struct TRuta {
    int32_t eTipo = PINGPONG;
    float fVel = 1.5f;
    char szNombre[32] = {};
    bool bTieneClave = false;
    int32_t iClave = 0;
    std::vector<TEscalaPatrulla> escalas;
  };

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
  bool RutaTieneAcciones() const override;
  const char* NombreRuta() const override;
  void GetPosicion(int32_t* piEscala, int32_t* piSentido) const override;
  int32_t SetPosicion(int32_t iEscala, int32_t iSentido) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t GrabaCargaRuta(bool bGraba, CStreamGrabacarga* pStream) override;

  // The four characters packed, the first in the most significant byte.
  static int32_t Clave(const char* sz);
  // One route's saved record (the mission's route bank keeps its routes in it too).
  static bool GrabaCargaRutaRegistro(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream, TRuta& r);

  std::vector<TRuta> m_Rutas;
  int32_t m_iPorDefecto = -1;
  // The position: route (index into m_Rutas, -1 for none), waypoint index, direction.
  int32_t m_iRuta = -1;
  int32_t m_iEscala = -1;
  int32_t m_iSentido = 1;

 private:
  TRuta* Ruta() { return m_iRuta >= 0 ? &m_Rutas[std::size_t(m_iRuta)] : nullptr; }
  const TRuta* Ruta() const { return m_iRuta >= 0 ? &m_Rutas[std::size_t(m_iRuta)] : nullptr; }
  void Selecciona(int32_t i) { m_iRuta = i, m_iEscala = -1, m_iSentido = 1; }
  int32_t BuscaNombre(const char* sz) const;
};
