#pragma once
// The route editor's editing in the game view: picking, adding, inserting, moving, dropping and
// deleting waypoints, the submarine stretches of a route, the per-poll work, and the overlay.
// The world comes through EntornoRutas, every mark goes through LienzoRutas.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Base/Vectores.h"
#include "EditorMisiones/RutasModelo.h"
#include "EngineGrafico/Camara.h"

class LienzoRutas {
 public:
  virtual ~LienzoRutas() = default;
  virtual void Cuadrado(const TVector3& p, int32_t iTam, uint16_t uColor) = 0;
  virtual void Linea(const TVector3& a, const TVector3& b, uint16_t uColor) = 0;
  virtual void LineaPunteada(const TVector3& a, const TVector3& b, uint16_t uColor) = 0;
  virtual void Estrella(const TVector3& c, int32_t n, float fRadio1, float fRadio2, uint16_t uColor, float fAngulo) = 0;
  virtual void FlechaAngulo(const TVector3& p, float fGrados) = 0;
  virtual void Texto(const TVector3& p, uint16_t uColor, const char* szTexto) = 0;
  virtual void TextoVisor(const TPunto2F& p, uint16_t uColor, const char* szTexto) = 0;
  virtual void LineaVisor(const TPunto2F& a, const TPunto2F& b, uint16_t uColor) = 0;
  // The same on points already in viewer pixels (the route is projected once a frame).
  virtual void CuadradoVisor(const TPunto2F& /*p*/, int32_t /*iTam*/, uint16_t /*uColor*/) {}
  // Squares of one size, in order (a canvas may draw them in one go).
  virtual void CuadradosVisor(std::span<const TPunto2F> p, std::span<const uint16_t> c, int32_t iTam) {
    for (size_t i = 0; i < p.size() && i < c.size(); ++i) CuadradoVisor(p[i], iTam, c[i]);
  }
  // An arrowhead at the midpoint of a→b pointing towards b.
  virtual void Flecha(const TVector3& /*a*/, const TVector3& /*b*/, uint16_t /*uColor*/) {}
};

// The cursor as the editor window stored it before the event.
struct CursorRutas {
  TVector3 vMundo{0, 0, 0};
  TPunto2F vCamara{0, 0};
  TPunto2F vVisor{0, 0};
  bool bSector = false;
  InfoSectorRuta sector;
  bool bIzquierdo = false, bCtrl = false, bShift = false;
  int32_t iEscenarioVista = -1;
  std::string escenarioVista;
};

class EdicionRutas {
 public:
  static constexpr float DIST_PICK = 10;
  static constexpr int32_t TECLA_SUPR = 46;
  static constexpr uint16_t ROJO = 0xF800, AMARILLO = 0xFFE0, VERDE = 0x07E0, VERDE_CLARO = 0x07D0,
                            VERDE_OSCURO = 0x03E8, AZUL = 0x001F, BLANCO = 0xFFFF;
  // What the dialog has to open after a right press.
  enum class Accion { ninguna, abreTransfer, abreVertice, abreTramo };

  ModeloRuta& Modelo() { return m_Modelo; }
  const ModeloRuta& Modelo() const { return m_Modelo; }

  void Pick(const CursorRutas& c, const EntornoRutas& e);
  void OnMouseMove(const CursorRutas& c, const EntornoRutas& e);
  void OnLeftDown(const CursorRutas& c, EntornoRutas& e);
  void OnLeftUp(const EntornoRutas& e);
  void OnLeftDouble(EntornoRutas& e);
  // The waypoint the child dialog is to edit comes back in pEscala; the hover is cleared.
  Accion OnRightDown(EditorWaypoint*& pEscala);
  void OnKeyDown(int32_t iTecla, EntornoRutas& e);
  // A stretch deletion asked for by a child dialog waits while that child is open.
  void Poll(const CursorRutas& c, const EntornoRutas& e, bool bHijoAbierto = false);
  void Dibuja(const CursorRutas& c, const EntornoRutas& e, LienzoRutas& l) const;

  // "Reverse": the editing direction; the view goes to the end now edited.
  void SetAtras(bool bAtras, EntornoRutas& e);
  bool GetAtras() const { return m_bAtras; }
  void SetMostrarInicio(bool b) { m_bMostrarInicio = b; }
  void SetReferencia(const TVector3& p) { m_vReferencia = p; }

  // --- Used by the waypoint dialog ---
  bool IsRouteEnd(const EditorWaypoint* w) const { return w && (w == m_Modelo.Primera() || w == m_Modelo.Ultima()); }
  bool GetDiveScenario(const EditorWaypoint& w, const EntornoRutas& e, int32_t& iEscenario) const;
  void SetWaterMode(bool bBuceando, int32_t iEscenario, const TVector3& p, EntornoRutas& e);
  void InsertDive(EditorWaypoint& w, EntornoRutas& e);
  int32_t GoToSurfaceScenario(int32_t iEscenario, const TVector3& p, EntornoRutas& e);
  void DeleteWaypoint(EditorWaypoint* w, EntornoRutas& e);
  void DeleteStretchAfterDive(EditorWaypoint* w);
  void DeleteStretchBeforeSurface(EditorWaypoint* w);
  // A stretch deletion the waypoint dialog asks for, carried out at the next poll.
  void PideBorrado(EditorWaypoint* w, bool bTrasBuceo);
  // The waypoint is still in the route (a deferred deletion may have taken it).
  bool Contiene(const EditorWaypoint* w) const { return m_Modelo.Indice(w) >= 0; }

  EditorWaypoint* GetHover() const { return m_pHover; }
  EditorWaypoint* GetPrevio() const { return m_pPrevio; }
  EditorWaypoint* GetTramoA() const { return m_pTramoA; }
  EditorWaypoint* GetTramoB() const { return m_pTramoB; }
  const std::optional<PuertaRuta>& GetPuertaHover() const { return m_PuertaHover; }
  float GetAnguloEstrella() const { return m_fAnguloEstrella; }
  // Distance from p to the segment a→b, all in viewer pixels.
  static float DistanciaSegmento(const TPunto2F& p, const TPunto2F& a, const TPunto2F& b);

 private:
  int32_t Esc(const EditorWaypoint& w, const EntornoRutas& e) const { return e.IndiceEscenario(w.escenario.c_str()); }
  std::string& EscenarioExtremo() { return m_bAtras ? m_Modelo.escenarioPrimero : m_Modelo.escenarioUltimo; }
  void Quita(int32_t i);
  void LimpiaHover();

  ModeloRuta m_Modelo;
  bool m_bAtras = false;
  bool m_bMostrarInicio = false;
  TVector3 m_vReferencia{0, 0, -9999.0f};
  float m_fAnguloEstrella = 0;
  EditorWaypoint* m_pHover = nullptr;
  EditorWaypoint* m_pPrevio = nullptr;
  EditorWaypoint* m_pTramoA = nullptr;
  EditorWaypoint* m_pTramoB = nullptr;
  std::optional<PuertaRuta> m_PuertaHover;
  bool m_bBorrarTrasBuceo = false, m_bBorrarAntesEmerger = false;
  EditorWaypoint* m_pDiferida = nullptr;
  // Kept between frames: each waypoint's viewer pixel, and its speed label with the speed it shows.
  mutable std::vector<TPunto2F> m_Proyeccion;
  mutable std::vector<uint8_t> m_EnVista;  // per waypoint: in the shown scenario, and what its segments draw
  mutable std::vector<std::pair<float, std::string>> m_TextosVel;
  mutable std::vector<TPunto2F> m_Marcas;
  mutable std::vector<uint16_t> m_ColoresMarcas;
  mutable std::vector<uint32_t> m_ConExtras, m_ConOrdenes;  // shown waypoints with a star or depth line; with orders
};
