#pragma once
// The facade editor's editing in the game view: what each mouse event and DEL do to the facade
// model in each editing state, with the geometry behind it, and what is drawn over the view.
// Everything the game view and the world give comes through EntornoFachadas, and every mark goes
// through LienzoFachadas, so that the same code runs in the editor and in tests.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Base/Vectores.h"
#include "EditorMisiones/FachadasModelo.h"
#include "EngineGrafico/Camara.h"

class CPoligono2D;

class EntornoFachadas {
 public:
  virtual ~EntornoFachadas() = default;
  // A world point in the viewer's pixels.
  virtual TPunto2F AVisor(const TVector3& p) const = 0;
  // The world point at height z that a camera-plane point shows.
  virtual TVector3 PantallaAMundo(const TPunto2F& s, float z) const = 0;
  // The floor height at p of the sector of the scenario's sector map that holds p; false without
  // the map or the sector.
  virtual bool Suelo(int32_t iEscenario, const TVector3& p, float& fAltura) const = 0;
};

class LienzoFachadas {
 public:
  virtual ~LienzoFachadas() = default;
  virtual void Cuadrado(const TVector3& p, int32_t iTam, uint16_t uColor) = 0;
  virtual void Linea(const TVector3& a, const TVector3& b, uint16_t uColor) = 0;
  // The same on points already in viewer pixels (the outline is projected once a frame).
  virtual void CuadradoVisor(const TPunto2F& p, int32_t iTam, uint16_t uColor) = 0;
  virtual void LineaVisor(const TPunto2F& a, const TPunto2F& b, uint16_t uColor) = 0;
  virtual void Texto(const TVector3& p, uint16_t uColor, const char* szTexto) = 0;
  virtual void TextoVisor(const TPunto2F& p, uint16_t uColor, const char* szTexto) = 0;
  virtual void Circulo(const TVector3& c, float fRadio, float fAltura, uint16_t uColor) = 0;
  // A polygon in viewer pixels filled in the draw mode (3: half-blended).
  virtual void PoligonoVisor(std::span<const TPunto2F> /*puntos*/, uint16_t /*uColor*/, uint32_t /*uModo*/) {}
  // The selection zone of the unit with the token, filled half-blended (nothing for no unit).
  virtual void ZonaBicho(const char* /*szToken*/, uint16_t /*uColor*/) {}
};

// The cursor as the editor window stored it before the event.
struct CursorFachadas {
  TVector3 vMundo{0, 0, 0};   // seated on the sector under it
  TPunto2F vCamara{0, 0};     // camera-plane point
  TPunto2F vVisor{0, 0};      // viewer pixels
  bool bSector = false;       // a sector lies under the cursor
  int32_t iEscenarioSector = -1;
  bool bIzquierdo = false;    // left button held
  bool bCtrl = false, bShift = false;
};

class EdicionFachadas {
 public:
  enum : int32_t { IDLE = 0, BASE_DERECHA = 1, ALTURA = 2, PUNTOS_TEJADO = 3, RECTANGULO = 4 };
  // What the dialog has to do after an event.
  enum class Accion { ninguna, abreFlags, abreArista, mensajeUnion, mensajeBaseIgual, asocia };
  static constexpr float DIST_VERTICE = 7, DIST_ARISTA = 10, DIST_UNION = 7;
  static constexpr int32_t TECLA_SUPR = 46;

  EdicionFachadas();
  ~EdicionFachadas();
  EdicionFachadas(const EdicionFachadas&) = delete;
  EdicionFachadas& operator=(const EdicionFachadas&) = delete;
  static constexpr uint16_t ROJO = 0xF800, VERDE = 0x07E0, AZUL = 0x001F, AMARILLO = 0xFFE0, BLANCO = 0xFFFF,
                            GRIS = 0x8410;

  Accion OnLeftDown(const CursorFachadas& c, const EntornoFachadas& e);
  Accion OnRightDown(const CursorFachadas& c, const EntornoFachadas& e);
  Accion OnLeftUp(const CursorFachadas& c, const EntornoFachadas& e);
  Accion OnLeftDouble() const { return m_iRectanguloHover >= 0 ? Accion::asocia : Accion::ninguna; }
  void OnMouseMove(const CursorFachadas& c, const EntornoFachadas& e);
  void OnKeyDown(int32_t iTecla, const CursorFachadas& c, const EntornoFachadas& e);

  void Pick(const CursorFachadas& c, const EntornoFachadas& e);
  // Where the view ray through s crosses the upright face over a→b, held within the base's ends;
  // (0, 0, 0) when the ray runs parallel to the base.
  static TVector3 PointOnFacadeFace(const TPunto2F& s, const TVector3& a, const TVector3& b, const EntornoFachadas& e);
  // Moves a facade's base to l→r, carrying its roof points along at their distances scaled.
  static void MoveBase(EditorFacade& f, const TVector3& l, const TVector3& r);
  static bool EsFrontal(const EditorFacade& f, const EntornoFachadas& e);
  bool EsConvexaEnPantalla(const EditorFacade& f, const EntornoFachadas& e) const;
  // Distance from p to the segment a→b, all in viewer pixels.
  static float DistanciaSegmento(const TPunto2F& p, const TPunto2F& a, const TPunto2F& b);
  static bool Join(EditorFacade& a, int32_t iVa, EditorFacade& b, int32_t iVb, const EntornoFachadas& e);
  // Inserts a roof point after vertex i (elements past it follow their edges), and removes one.
  static void InsertaVertice(EditorFacade& f, int32_t i, const EditorFacadeVertex& v);
  static void BorraVertice(EditorFacade& f, int32_t i);

  // The whole overlay of a frame: step texts, construction marks, every facade.
  void Dibuja(const EntornoFachadas& e, LienzoFachadas& l, bool bAsociaciones) const;
  // The step texts of the state and hover (up to three lines; empty ones are null).
  void TextosPaso(const char* lineas[3]) const;

  ModeloFachadas& Modelo() { return m_Modelo; }
  const ModeloFachadas& Modelo() const { return m_Modelo; }
  int32_t GetEstado() const { return m_iEstado; }
  EditorFacade* GetActual() const { return m_pActual; }
  EditorFacade* GetObjetivoUnion() const { return m_pObjetivoUnion; }
  int32_t GetVerticeHover() const { return m_iVerticeHover; }
  int32_t GetRectanguloHover() const { return m_iRectanguloHover; }
  int32_t GetElementoHover() const { return m_iElementoHover; }
  EditorFacadeRectangle* RectanguloHover() const;
  EditorFacadeElement* ElementoHover() const;
  bool GetAristaHover() const { return m_bAristaHover; }
  int32_t GetIndiceArista() const { return m_iIndiceArista; }
  const std::vector<EditorFacadeVertex>& PuntosConstruccion() const { return m_Construccion; }
  // The scenario the game view shows (-1: every facade counts).
  void SetEscenarioVista(int32_t i) { m_iEscenarioVista = i; }

 private:
  void LimpiaHover();
  void PasoCreacion(const CursorFachadas& c, const EntornoFachadas& e);
  void CreaDesdePuntos();
  void DragVertex(const CursorFachadas& c, const EntornoFachadas& e);
  EditorFacade* FindJoinTarget(const CursorFachadas& c, const EntornoFachadas& e) const;
  Accion Une(const EntornoFachadas& e);
  void CreaRectangulo(const EntornoFachadas& e);
  void DeleteUnderCursor();
  void FollowConnections(EditorFacade& f, int32_t iVertice, const TVector3& p);
  void DibujaFachada(size_t iFachada, const EditorFacade& f, const EntornoFachadas& e, LienzoFachadas& l,
                     bool bAsociaciones) const;
  void DibujaConexiones(const EditorFacade& f, LienzoFachadas& l) const;
  // The facade's outline in viewer pixels, into a buffer kept between calls.
  const std::vector<TPunto2F>& Proyecta(const EditorFacade& f, const EntornoFachadas& e) const;
  bool Dentro(const std::vector<TPunto2F>& puntos, const TPunto2F& p) const;
  bool EsConvexa(const std::vector<TPunto2F>& v) const;
  // EsConvexa of the outline drawn in place i: worked out again only when the outline's pixels change.
  bool EsConvexaDibujada(size_t i, const std::vector<TPunto2F>& v) const;
  bool Visible(const EditorFacade& f) const { return m_iEscenarioVista < 0 || f.iEscenario < 0 || f.iEscenario == m_iEscenarioVista; }

  ModeloFachadas m_Modelo;
  int32_t m_iEstado = IDLE;
  EditorFacade* m_pObjetivoUnion = nullptr;
  EditorFacade* m_pActual = nullptr;
  int32_t m_iVerticeHover = -1;
  int32_t m_iRectanguloHover = -1;
  bool m_bAristaHover = false;
  TVector3 m_vAristaInicio{0, 0, 0}, m_vAristaFin{0, 0, 0};
  int32_t m_iIndiceArista = -1;
  int32_t m_iElementoHover = -1;
  TVector3 m_vEsquina1{0, 0, 0}, m_vEsquina2{0, 0, 0};
  int32_t m_iBasesPuestas = 0;
  TVector3 m_vBase1{0, 0, 0}, m_vBase2{0, 0, 0};
  int32_t m_iEscenarioCreacion = -1;
  float m_fAlturaDer = 0, m_fAlturaIzq = 0;
  std::vector<EditorFacadeVertex> m_Construccion;
  int32_t m_iEscenarioVista = -1;  // facades of other scenarios are neither drawn nor picked
  mutable std::vector<TPunto2F> m_Proyeccion;
  mutable std::unique_ptr<CPoligono2D> m_pPoligono;
  // The last outline drawn in each place of the drawing loop and whether it was convex: a frame
  // that sees the same pixels keeps the answer (it depends on nothing else).
  struct TConvexidadDibujada {
    std::vector<TPunto2F> puntos;
    bool bConvexa = false;
  };
  mutable std::vector<TConvexidadDibujada> m_ConvexidadDibujada;
};

// A facade's flag label: "[CR]", "[ES]", "[BI]", "[ZC]" for the set flags, in this order.
std::string EtiquetaFlags(const EditorFacade& f);
