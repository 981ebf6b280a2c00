#pragma once
// The route set of a patrol (RECPATRULLA) and its routes: named lists of waypoints read from
// mission data, the route types' advance and reversal, selections by name and code, and the saved
// records. A PINGPONG route is stored unrolled, its way back written into the list, and walked as
// a LOOP. Routes are passive data: positions (TPosRuta) move along them, nobody else. The set
// keeps the one position the patrol follower sees; a position may also stand on a route from
// outside the set (a bank route, handed over by SetRuta).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Juego/Comportamientos/EscalaRuta.h"
#include "Juego/UtilesCompor/RecPatrulla.h"

class CCampoGrabacarga;

// A cursor on a route: the waypoint being executed (-1 before the first, count past the end) and
// the direction (+1 forwards, -1 backwards).
struct TPosRuta {
  CRuta* pRuta = nullptr;
  int32_t iEscala = -1;
  int32_t iSentido = 1;
};

// A named route of waypoints (one entry of RUTAS, or of the mission's route bank).
class CRuta {
 public:
  enum TTipoRuta : int32_t { PINGPONG = 0, LOOP, JUMP, EXIT, STOPPED, TOTAL_STOPPED };
  // The smallest saved route: one never read is its flag alone.
  static constexpr std::size_t TAM_MINIMO_GRABADO = 1;
  // Reads NOMBRE, TIPO, VEL and ESCALAS; 0 when the route holds a waypoint with an action.
  int32_t Init(const CMsb* pNodo);
  // Everything but the initialised flag back to its default.
  void Reset();
  void Libera();
  void LiberaEscalas() { escalas.clear(); }
  int32_t NumEscalas() const { return int32_t(escalas.size()); }
  // 0 moved to a waypoint (or ran off a TOTAL_STOPPED route), 1 jumped back to the start, 2 left
  // at the end, 3 stopped at the end.
  int32_t AvanzaEscala(int32_t& iEscala, int32_t& iSentido) const;
  // The waypoint at the index with its transfer resolved for the direction; null before the first
  // one (silently) and past the end (logged).
  CEscalaRuta* GetEscala(int32_t iEscala, int32_t iSentido);
  void InvierteSentido(int32_t& iEscala, int32_t& iSentido) const;
  bool TieneAcciones();
  // Its saved record ("CRUT" ... "CRUT"); 0 on success. A failed load leaves the route empty.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);

  bool m_bInicializado = false;
  int32_t eTipo = PINGPONG;
  float fVel = 1.5f;
  char szNombre[32] = {};
  bool bTieneClave = false;
  int32_t iClave = 0;
  std::vector<CEscalaRuta> escalas;

 private:
  bool LeeEscalas(const CMsb* pEscalas);
  void DesenrollaPingPong(const CMsb* pEscalas);
};

class CRecPatrulla final : public IRecPatrulla {
 public:
  using TTipoRuta = CRuta::TTipoRuta;
  static constexpr int32_t PINGPONG = CRuta::PINGPONG, LOOP = CRuta::LOOP, JUMP = CRuta::JUMP, EXIT = CRuta::EXIT,
                           STOPPED = CRuta::STOPPED, TOTAL_STOPPED = CRuta::TOTAL_STOPPED;

  int32_t Init(const CMsb* pNodo) override;
  // Releases the routes when the set was read (or loaded); LiberaRutas whatever the flag.
  void Libera() override;
  void LiberaRutas();
  // No routes, no default, no bank mark, the position on no route; the flag is left alone.
  void Reset();
  int32_t NumRutas() const override { return int32_t(m_Rutas.size()); }
  int32_t NumEscalas() const override;
  int32_t PosRutaPorDefecto() override;
  int32_t AvanzaEscala() override { return AvanzaEscala(m_Pos); }
  void InvierteSentido() override { InvierteSentido(m_Pos); }
  const TEscalaPatrulla* GetEscala() override;
  int32_t SeleccionaRutaPorNombre(const char* szNombre) override { return SeleccionaRutaPorNombre(szNombre, m_Pos); }
  int32_t SeleccionaRutaPorClave(int32_t iClave) override { return SeleccionaRutaPorClave(iClave, m_Pos); }
  void SetRuta(CRuta* pRuta) override { SetRuta(pRuta, m_Pos); }
  bool RutaTieneAcciones() const override;
  const char* NombreRuta() const override;
  void GetPosicion(int32_t* piEscala, int32_t* piSentido) const override;
  int32_t SetPosicion(int32_t iEscala, int32_t iSentido) override;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override;
  int32_t GrabaCargaRuta(bool bGraba, CStreamGrabacarga* pStream) override;
  // The route of a position an owner keeps, by name (32 bytes, empty for none); read, found in
  // the mission's route bank while the set's bank mark is on, else the last route of the set of
  // that name ignoring case; a name that matches nothing gives no route. 0 on success.
  int32_t GrabaCargaRuta(bool bGraba, CStreamGrabacarga* pStream, CRuta*& pRuta);
  // The default route by name (32 bytes, empty for none); read, the last route of that name
  // ignoring case, else none. 0 on success.
  int32_t GrabaCargaRutaPorDefecto(bool bGraba, CStreamGrabacarga* pStream);

  // The same on any position the owner keeps.
  int32_t AvanzaEscala(TPosRuta& pos) const;
  void InvierteSentido(TPosRuta& pos) const;
  int32_t SeleccionaRutaPorNombre(const char* szNombre, TPosRuta& pos);
  int32_t SeleccionaRutaPorClave(int32_t iClave, TPosRuta& pos);
  void SetRuta(CRuta* pRuta, TPosRuta& pos);
  TPosRuta GetPosRutaPorDefecto();

  // The four characters packed, the first in the most significant byte.
  static int32_t Clave(const char* sz);

  bool m_bInicializado = false;
  std::vector<CRuta> m_Rutas;
  int32_t m_iPorDefecto = -1;
  TPosRuta m_Pos;
  // The position was last set to a route from outside the set.
  uint8_t m_bRutaBanco = 0;

  static bool GrabaCargaRutaRegistro(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream, CRuta& r);

 private:
  // The follower's view of the current waypoint.
  TEscalaPatrulla m_Vista;

  CRuta* RutaPorIndice(int32_t i) { return i >= 0 ? &m_Rutas[std::size_t(i)] : nullptr; }
  int32_t BuscaNombre(const char* sz) const;
  bool GrabaCargaNombrePorDefecto(CCampoGrabacarga& c);
};
