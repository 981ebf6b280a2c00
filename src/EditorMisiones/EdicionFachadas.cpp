// The facade editor's events, picking and geometry. Pick distances are in viewer pixels.
#include "EditorMisiones/EdicionFachadas.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Base/Poligono2D.h"

namespace {

// Plain square roots: hypot's care for overflow costs more than the whole pick of a facade.
float Dist2(const TPunto2F& a, const TPunto2F& b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
float Dist(const TPunto2F& a, const TPunto2F& b) { return std::sqrt(Dist2(a, b)); }
// Height is ignored: positions along a facade are measured on the ground plan, whatever the slope
// of its base.
float DistXY(const TVector3& a, const TVector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }
float Dist3(const TVector3& a, const TVector3& b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)); }

// The rectangle's four corners as the pick and the drawing take them.
std::vector<TPunto2F> CuadroVisor(const EditorFacadeRectangle& r, const EntornoFachadas& e) {
  // Only two opposite corners are stored, and the others combine the plan position of one with the
  // height of the other. From (0,0,10) and (8,0,2) come (0,0,2), (8,0,2), (8,0,10) and (0,0,10),
  // in order round the outline.
  const TVector3 &s = r.vSuperiorIzquierda, &i = r.vInferiorDerecha;
  return {e.AVisor({s.x, s.y, i.z}), e.AVisor(i), e.AVisor({i.x, i.y, s.z}), e.AVisor(s)};
}

bool RefiereA(const EditorFacadeSide& lado, const EditorFacade* f) {
  return std::any_of(lado.conexiones.begin(), lado.conexiones.end(),
                     [&](const EditorFacadeConnection& c) { return c.pFachada == f; });
}

EditorFacadeVertex Intermedio(const TVector3& p, const TVector3& baseIzq) {
  EditorFacadeVertex v;
  v.x = p.x;
  v.y = p.y;
  v.z = p.z;
  v.bIntermedio = 1;
  // The distance along the base is stored with the point because MoveBase places it again from
  // that value when the base changes.
  v.dist = DistXY(p, baseIzq);
  return v;
}

}  // namespace

EdicionFachadas::EdicionFachadas() = default;
EdicionFachadas::~EdicionFachadas() = default;

// --- Geometry ---------------------------------------------------------------------------------

TVector3 EdicionFachadas::PointOnFacadeFace(const TPunto2F& s, const TVector3& a, const TVector3& b,
                                            const EntornoFachadas& e) {
  // Two points on the line of sight through the cursor, at heights -100 and 100. Where that line
  // crosses the base on the plan gives the position along the base and the height.
  const TVector3 r0 = e.PantallaAMundo(s, -100.0f), r1 = e.PantallaAMundo(s, 100.0f);
  const float dx = r1.x - r0.x, dy = r1.y - r0.y, ex = b.x - a.x, ey = b.y - a.y;
  const float g = ey * dx - ex * dy;
  // Solves r0 + t(r1 - r0) = a + s(b - a) on the plan. With a = (0,0), b = (10,0) and a ray from
  // (4,-5) to (4,15), g is -200, f is -80 and h is -50. So s = 0.4 and t = 0.25, which is the
  // point (4,0) at height -100 + 0.25 * 200 = -50.
  const float f = (r0.y - a.y) * dx - (r0.x - a.x) * dy;
  const float h = ex * (r0.y - a.y) - ey * (r0.x - a.x);
  // A ray parallel to the base (or a base of no length) crosses it nowhere.
  const float lim = std::abs(g) * FLT_MAX;
  // Tested before dividing. With g = 0 the limit is 0 and no magnitude lies below it. The negated
  // form also sends a NaN to the origin.
  if (!(std::abs(f) < lim) || !(std::abs(h) < lim)) return {0, 0, 0};
  const float sPos = f / g, t = h / g;
  TVector3 p{r0.x + t * dx, r0.y + t * dy, r0.z + t * (r1.z - r0.z)};
  // Past an end of the base only x and y are held at that end. The height stays as found, so the
  // cursor can still set heights from beside the wall.
  if (sPos < 0) p.x = a.x, p.y = a.y;
  else if (sPos > 1) p.x = b.x, p.y = b.y;
  return p;
}

// Inside the segment this is the cross product over the length: for p = (3,4) and a segment from
// (0,0) to (10,0) it is 40 / 10 = 4. A segment of no length gives the distance to a, and
// EdicionCorrientes relies on that to pick single points.
float EdicionFachadas::DistanciaSegmento(const TPunto2F& p, const TPunto2F& a, const TPunto2F& b) {
  const float bx = b.x - a.x, by = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
  const float l2 = bx * bx + by * by;
  if (!(l2 > 1e-12f)) return Dist(p, a);
  const float t = (px * bx + py * by) / l2;
  if (t < 0) return Dist(p, a);
  if (t > 1) return Dist(p, b);
  return std::abs(bx * py - by * px) / std::sqrt(l2);
}

// Moves the base on the plan only; no height changes here. The ratio and the direction come from
// the old base, so they are worked out before it is overwritten.
void EdicionFachadas::MoveBase(EditorFacade& f, const TVector3& l, const TVector3& r) {
  const float fVieja = DistXY(f.vBaseDer, f.vBaseIzq), fNueva = DistXY(r, l);
  // A base of no length has no ratio and no direction: the roof points keep their distances and
  // go along the old direction (or +x).
  const float m = fVieja > 1e-6f ? fNueva / fVieja : 1.0f;
  float ux = 1, uy = 0;
  if (fNueva > 1e-6f) ux = (r.x - l.x) / fNueva, uy = (r.y - l.y) / fNueva;
  else if (fVieja > 1e-6f) ux = (f.vBaseDer.x - f.vBaseIzq.x) / fVieja, uy = (f.vBaseDer.y - f.vBaseIzq.y) / fVieja;
  for (EditorFacadeVertex& v : f.contorno) {
    if (!v.bIntermedio) continue;
    // Roof points keep their share of the base: when it grows from 10 to 20, a point at distance 4
    // goes to 8.
    v.dist *= m;
    v.x = l.x + v.dist * ux;
    v.y = l.y + v.dist * uy;
  }
  f.vBaseIzq.x = l.x, f.vBaseIzq.y = l.y;
  f.vBaseDer.x = r.x, f.vBaseDer.y = r.y;
  const size_t n = f.contorno.size();
  // With fewer than four vertices the two upper corners can't both exist, and the indices below
  // would not fit.
  if (n < 4) return;
  // The outline runs from the left base (0) to the right base (1), the corner above it (2), any
  // roof points, and last the corner above the left base. Each upper corner follows its base end.
  for (size_t i : {size_t(0), n - 1}) f.contorno[i].x = l.x, f.contorno[i].y = l.y;
  for (size_t i : {size_t(1), size_t(2)}) f.contorno[i].x = r.x, f.contorno[i].y = r.y;
}

// Seen from behind, the same facade shows its right base point to the left of the other.
bool EdicionFachadas::EsFrontal(const EditorFacade& f, const EntornoFachadas& e) {
  return e.AVisor(f.vBaseDer).x > e.AVisor(f.vBaseIzq).x;
}

// The result lives in a buffer shared by all calls, so the reference holds only until the next
// Proyecta. Pick keeps it through a whole facade because nothing it calls there projects another
// outline.
const std::vector<TPunto2F>& EdicionFachadas::Proyecta(const EditorFacade& f, const EntornoFachadas& e) const {
  m_Proyeccion.clear();
  for (const EditorFacadeVertex& p : f.contorno) m_Proyeccion.push_back(e.AVisor(p.Punto()));
  return m_Proyeccion;
}

bool EdicionFachadas::Dentro(const std::vector<TPunto2F>& puntos, const TPunto2F& p) const {
  // The polygon object is made on first use and then reused by this method and EsConvexa, each of
  // which fills in all its points again.
  if (!m_pPoligono) m_pPoligono = std::make_unique<CPoligono2D>();
  if (m_pPoligono->SetNumPuntos(static_cast<uint32_t>(puntos.size())) != 0) return false;
  for (uint32_t i = 0; i < puntos.size(); ++i) (*m_pPoligono)[i] = {puntos[i].x, puntos[i].y};
  return m_pPoligono->PuntoDentro({p.x, p.y});
}

bool EdicionFachadas::EsConvexaEnPantalla(const EditorFacade& f, const EntornoFachadas& e) const {
  return EsConvexa(Proyecta(f, e));
}

bool EdicionFachadas::EsConvexa(const std::vector<TPunto2F>& v) const {
  if (!m_pPoligono) m_pPoligono = std::make_unique<CPoligono2D>();
  if (m_pPoligono->SetNumPuntos(static_cast<uint32_t>(v.size())) != 0) return false;
  for (uint32_t i = 0; i < v.size(); ++i) (*m_pPoligono)[i] = {v[i].x, v[i].y};
  return m_pPoligono->GiroConvexo() != 0.0f;
}

// Splitting edge 3 puts the new vertex at 4. An element on edge 3 stays on the first half, and one
// on edge 5 moves to 6.
void EdicionFachadas::InsertaVertice(EditorFacade& f, int32_t i, const EditorFacadeVertex& v) {
  if (i < 0 || i >= f.NumVertices()) return;
  f.contorno.insert(f.contorno.begin() + i + 1, v);
  // Edge i is split in two: the elements past it follow their edges.
  for (EditorFacadeElement& el : f.elementos)
    if (el.iArista > i) ++el.iArista;
  f.RefrescaAristasElementos();
}

void EdicionFachadas::BorraVertice(EditorFacade& f, int32_t i) {
  if (i < 0 || i >= f.NumVertices()) return;
  f.contorno.erase(f.contorno.begin() + i);
  for (EditorFacadeElement& el : f.elementos)
    if (el.iArista >= i && el.iArista > 0) --el.iArista;
  f.RefrescaAristasElementos();
}

// --- Pick -------------------------------------------------------------------------------------

void EdicionFachadas::LimpiaHover() {
  // The edge's index and end points are not reset, so they mean something only while
  // m_bAristaHover is true.
  m_pActual = nullptr;
  m_iVerticeHover = m_iRectanguloHover = m_iElementoHover = -1;
  m_bAristaHover = false;
}

// Takes the first visible facade that faces the viewer and has something under the cursor. One
// facade can yield several hits at once, and the event handlers decide which comes first.
void EdicionFachadas::Pick(const CursorFachadas& c, const EntornoFachadas& e) {
  LimpiaHover();
  const TPunto2F p = c.vVisor;
  for (const auto& pf : m_Modelo.Fachadas()) {
    EditorFacade& f = *pf;
    if (!Visible(f)) continue;
    // Vertices 0 and 1 stand at BASEIZQ and BASEDER: their pixels tell the facing.
    const std::vector<TPunto2F>& contorno = Proyecta(f, e);
    if (contorno.size() < 2 || !(contorno[1].x > contorno[0].x)) continue;
    // There is no break, so the last vertex within reach wins.
    for (size_t i = 0; i < contorno.size(); ++i)
      if (Dist2(contorno[i], p) < DIST_VERTICE * DIST_VERTICE) m_iVerticeHover = static_cast<int32_t>(i);
    if (m_iVerticeHover >= 0) m_pActual = &f;
    // Rectangles are tried even after a vertex was found, so both indices can be set together.
    for (size_t i = 0; i < f.rectangulos.size(); ++i) {
      if (!Dentro(CuadroVisor(f.rectangulos[i], e), p)) continue;
      m_iRectanguloHover = static_cast<int32_t>(i);
      m_pActual = &f;
      break;
    }
    // A hit on the inside alone sets the facade but no part of it, which is what opens its flags,
    // starts a rectangle or deletes it whole.
    if (!m_pActual && Dentro(contorno, p)) m_pActual = &f;
    // Near a corner both edges are within reach too. Leaving them out makes a press there drag the
    // vertex and not insert another.
    if (m_iVerticeHover < 0) {
      // Only roof edges count. Edge 0 is the base, edge 1 the right side, and the left side closes
      // the outline from the last vertex to the first. With four vertices just edge 2 is tried.
      for (int32_t i = 2; i + 1 < f.NumVertices(); ++i) {
        if (DistanciaSegmento(p, contorno[size_t(i)], contorno[size_t(i) + 1]) >= DIST_ARISTA) continue;
        m_bAristaHover = true;
        m_iIndiceArista = i;
        m_vAristaInicio = f.contorno[size_t(i)].Punto();
        m_vAristaFin = f.contorno[size_t(i) + 1].Punto();
        m_pActual = &f;
        break;
      }
      for (size_t i = 0; i < f.elementos.size(); ++i) {
        const EditorFacadeElement& el = f.elementos[i];
        if (DistanciaSegmento(p, e.AVisor(el.vInicio), e.AVisor(el.vFin)) >= DIST_ARISTA) continue;
        m_iElementoHover = static_cast<int32_t>(i);
        m_pActual = &f;
        break;
      }
    }
    if (m_pActual) return;
  }
}

EditorFacadeRectangle* EdicionFachadas::RectanguloHover() const {
  // The index comes from an earlier Pick and the list may have shrunk since, so it is checked
  // again. The pointer holds only until the list changes.
  if (!m_pActual || m_iRectanguloHover < 0 || size_t(m_iRectanguloHover) >= m_pActual->rectangulos.size()) return nullptr;
  return &m_pActual->rectangulos[size_t(m_iRectanguloHover)];
}

EditorFacadeElement* EdicionFachadas::ElementoHover() const {
  if (!m_pActual || m_iElementoHover < 0 || size_t(m_iElementoHover) >= m_pActual->elementos.size()) return nullptr;
  return &m_pActual->elementos[size_t(m_iElementoHover)];
}

// The facade being dragged is under the cursor as well, so it has to be left out. Facing is not
// tested here; Join does that.
EditorFacade* EdicionFachadas::FindJoinTarget(const CursorFachadas& c, const EntornoFachadas& e) const {
  for (const auto& f : m_Modelo.Fachadas())
    if (f.get() != m_pActual && Visible(*f) && Dentro(Proyecta(*f, e), c.vVisor)) return f.get();
  return nullptr;
}

// --- Events -----------------------------------------------------------------------------------

EdicionFachadas::Accion EdicionFachadas::OnLeftDown(const CursorFachadas& c, const EntornoFachadas& e) {
  if (!c.bSector) return Accion::ninguna;
  switch (m_iEstado) {
    case IDLE:
      if (m_bAristaHover && m_pActual) {
        if (c.bCtrl) {
          // Ctrl on an edge that already has an element under the cursor opens that one and adds
          // no second. A new one is made the hovered element, so ElementoHover finds it for the
          // caller.
          if (m_iElementoHover < 0) {
            EditorFacadeElement el;
            el.iArista = m_iIndiceArista;
            el.tipo = "VALLA";
            el.vInicio = m_vAristaInicio;
            el.vFin = m_vAristaFin;
            m_pActual->elementos.push_back(el);
            m_iElementoHover = static_cast<int32_t>(m_pActual->elementos.size()) - 1;
          }
          return Accion::abreArista;
        }
        const TVector3 p = PointOnFacadeFace(c.vCamara, m_pActual->vBaseIzq, m_pActual->vBaseDer, e);
        InsertaVertice(*m_pActual, m_iIndiceArista, Intermedio(p, m_pActual->vBaseIzq));
        // Picks again so that the new vertex can be under the cursor and the same press can go on
        // to drag it.
        Pick(c, e);
      } else if (m_pActual) {
        if (m_iVerticeHover >= 0 || m_iRectanguloHover >= 0) return Accion::ninguna;
        // Both corners start at the same point, so a click without a drag leaves a rectangle of no
        // size, which CreaRectangulo refuses.
        m_vEsquina1 = m_vEsquina2 = PointOnFacadeFace(c.vCamara, m_pActual->vBaseIzq, m_pActual->vBaseDer, e);
        m_iEstado = RECTANGULO;
      } else {
        PasoCreacion(c, e);
      }
      return Accion::ninguna;
    case BASE_DERECHA:
      // Both ends of a base must lie in the scenario where the facade was begun.
      if (m_iVerticeHover >= 0 || c.iEscenarioSector != m_iEscenarioCreacion) return Accion::ninguna;
      // A second base point on the first would give a facade with no base to measure along.
      if (DistXY(c.vMundo, m_vBase1) < 1e-3f) return Accion::mensajeBaseIgual;
      PasoCreacion(c, e);
      return Accion::ninguna;
    case ALTURA:
    case PUNTOS_TEJADO: PasoCreacion(c, e); return Accion::ninguna;
    default: return Accion::ninguna;
  }
}

// Runs one step of the creation and moves to the next state: left base, right base, height, then
// as many roof points as wanted. The last state has no exit here; a right click ends it.
void EdicionFachadas::PasoCreacion(const CursorFachadas& c, const EntornoFachadas& e) {
  EditorFacadeVertex v;
  switch (m_iEstado) {
    case IDLE:
      m_vBase1 = c.vMundo;
      m_iEscenarioCreacion = c.iEscenarioSector;
      m_Construccion.clear();
      v.x = m_vBase1.x, v.y = m_vBase1.y, v.z = m_vBase1.z, v.bBaseIzq = 1;
      m_Construccion.push_back(v);
      m_iBasesPuestas = 1;
      m_iEstado = BASE_DERECHA;
      break;
    case BASE_DERECHA:
      m_vBase2 = c.vMundo;
      v.x = m_vBase2.x, v.y = m_vBase2.y, v.z = m_vBase2.z, v.bBaseDer = 1;
      m_Construccion.push_back(v);
      m_iBasesPuestas = 2;
      m_iEstado = ALTURA;
      break;
    case ALTURA: {
      EditorFacadeVertex der, izq;
      // The right corner is added before the left one, so that the outline goes on round from the
      // right base. Each height counts from its own base point.
      der.x = m_vBase2.x, der.y = m_vBase2.y, der.z = m_vBase2.z + m_fAlturaDer;
      izq.x = m_vBase1.x, izq.y = m_vBase1.y, izq.z = m_vBase1.z + m_fAlturaIzq;
      m_Construccion.push_back(der);
      m_Construccion.push_back(izq);
      m_iEstado = PUNTOS_TEJADO;
      break;
    }
    case PUNTOS_TEJADO: {
      if (m_Construccion.empty()) break;
      const TVector3 p = PointOnFacadeFace(c.vCamara, m_vBase1, m_vBase2, e);
      // Inserted before the last vertex, so the left corner stays at the end, as MoveBase and
      // DragVertex expect. Roof points must therefore be clicked from right to left to follow the
      // outline.
      m_Construccion.insert(m_Construccion.end() - 1, Intermedio(p, m_vBase1));
      break;
    }
    default: break;
  }
}

void EdicionFachadas::CreaDesdePuntos() {
  EditorFacade& f = m_Modelo.Nueva();
  f.iEscenario = m_iEscenarioCreacion;
  f.vBaseIzq = m_vBase1;
  f.vBaseDer = m_vBase2;
  f.ladoDer.fAltura = m_fAlturaDer;
  f.ladoIzq.fAltura = m_fAlturaIzq;
  f.contorno = m_Construccion;
  // The new facade becomes the current one; it is no longer under construction once the points are
  // cleared.
  m_pActual = &f;
  m_Construccion.clear();
  m_iBasesPuestas = 0;
}

EdicionFachadas::Accion EdicionFachadas::OnRightDown(const CursorFachadas& /*c*/, const EntornoFachadas& /*e*/) {
  if (m_iEstado == PUNTOS_TEJADO) {
    // The four corners are already in place in this state, so a right click without any roof point
    // still gives a complete facade.
    if (!m_Construccion.empty()) CreaDesdePuntos();
    m_iEstado = IDLE;
    return Accion::ninguna;
  }
  // A rectangle under the cursor takes the click before the facade that contains it, whose flags
  // open only elsewhere on the wall.
  if (EditorFacadeRectangle* r = RectanguloHover()) {
    r->bBajo = r->bBajo ? 0 : 1;
    return Accion::ninguna;
  }
  return m_pActual ? Accion::abreFlags : Accion::ninguna;
}

EdicionFachadas::Accion EdicionFachadas::OnLeftUp(const CursorFachadas& /*c*/, const EntornoFachadas& e) {
  Accion a = Accion::ninguna;
  if (m_iEstado == IDLE) {
    // Only vertices 0 and 1, the ends of the base, can be joined. The target was set by the last
    // drag move and is dropped on every release in this state.
    if (m_pActual && m_pObjetivoUnion && m_iVerticeHover >= 0 && m_iVerticeHover < 2) a = Une(e);
    m_pObjetivoUnion = nullptr;
  } else if (m_iEstado == RECTANGULO) {
    if (m_pActual) CreaRectangulo(e);
    m_iEstado = IDLE;
  }
  return a;
}

void EdicionFachadas::OnMouseMove(const CursorFachadas& c, const EntornoFachadas& e) {
  if (m_iEstado == ALTURA) {
    // Both sides get one height, measured from the left base: with that base at 20 and the cursor
    // on the face at 65, it is 45.
    m_fAlturaDer = m_fAlturaIzq = PointOnFacadeFace(c.vCamara, m_vBase1, m_vBase2, e).z - m_vBase1.z;
  } else if (m_iEstado == RECTANGULO) {
    if (m_pActual && c.bIzquierdo) m_vEsquina2 = PointOnFacadeFace(c.vCamara, m_pActual->vBaseIzq, m_pActual->vBaseDer, e);
  } else if (c.bIzquierdo && m_pActual && m_iVerticeHover >= 0 && m_iVerticeHover < m_pActual->NumVertices()) {
    DragVertex(c, e);
    m_pObjetivoUnion = FindJoinTarget(c, e);
    // Returning before Pick keeps the same vertex in hand for the whole drag, even when the cursor
    // crosses another facade.
    return;
  }
  Pick(c, e);
}

void EdicionFachadas::OnKeyDown(int32_t iTecla, const CursorFachadas& c, const EntornoFachadas& e) {
  if (iTecla != TECLA_SUPR) return;
  DeleteUnderCursor();
  // The deletion has made the hover indices stale.
  Pick(c, e);
}

// --- Dragging, joining, rectangles, deleting ---------------------------------------------------

void EdicionFachadas::DragVertex(const CursorFachadas& c, const EntornoFachadas& e) {
  EditorFacade& f = *m_pActual;
  const int32_t n = f.NumVertices(), i = m_iVerticeHover;
  EditorFacadeVertex& v = f.contorno[size_t(i)];
  const TVector3 cara = PointOnFacadeFace(c.vCamara, f.vBaseIzq, f.vBaseDer, e);
  // The upper corners stand over the base ends, so only their height can be dragged.
  if (i == 2 || i == n - 1) {
    v.z = cara.z;
  } else if (v.bIntermedio) {
    v.x = cara.x, v.y = cara.y, v.z = cara.z;
    // The distance is taken again, or the next MoveBase would put the point back where it was
    // along the wall.
    v.dist = DistXY(cara, f.vBaseIzq);
  } else if (c.bShift) {
    float h = 0;
    // With Shift a base point changes height only, and not below the ground. Where no ground is
    // found it stays as it is.
    if (c.bSector && e.Suelo(f.iEscenario, c.vMundo, h)) {
      v.z = std::max(cara.z, h);
      (v.bBaseIzq ? f.vBaseIzq : f.vBaseDer).z = v.z;
    }
  } else {
    // A plain drag moves the base point in the horizontal plane at its present height, while the
    // other end stays put.
    const TVector3 p = e.PantallaAMundo(c.vCamara, v.z);
    const bool bIzq = v.bBaseIzq != 0;
    if (bIzq) MoveBase(f, p, f.vBaseDer);
    else MoveBase(f, f.vBaseIzq, p);
    if (c.bCtrl) FollowConnections(f, i, p);
  }
  f.RefrescaAristasElementos();
}

void EdicionFachadas::FollowConnections(EditorFacade& f, int32_t iVertice, const TVector3& p) {
  // Moves the end of each joined facade that refers back to this one and leaves its other end
  // alone. Only direct neighbours follow: the facades joined to them are not visited.
  for (const EditorFacadeConnection& c : f.LadoDeVertice(iVertice).conexiones) {
    EditorFacade* q = c.pFachada;
    if (!q || q == &f) continue;
    for (const EditorFacadeConnection& r : q->ladoDer.conexiones)
      if (r.pFachada == &f) MoveBase(*q, q->vBaseIzq, p);
    for (const EditorFacadeConnection& r : q->ladoIzq.conexiones)
      if (r.pFachada == &f) MoveBase(*q, p, q->vBaseDer);
    q->RefrescaAristasElementos();
  }
}

bool EdicionFachadas::Join(EditorFacade& a, int32_t iVa, EditorFacade& b, int32_t iVb, const EntornoFachadas& e) {
  if (&a == &b || !EsFrontal(a, e) || !EsFrontal(b, e)) return false;
  EditorFacadeSide& sa = a.LadoDeVertice(iVa);
  EditorFacadeSide& sb = b.LadoDeVertice(iVb);
  // The connection is always recorded on both sides, so looking at one is enough to refuse a
  // duplicate.
  if (RefiereA(sb, &a)) return false;
  sa.conexiones.push_back({&b, b.iId});
  sb.conexiones.push_back({&a, a.iId});
  return true;
}

EdicionFachadas::Accion EdicionFachadas::Une(const EntornoFachadas& e) {
  EditorFacade& a = *m_pActual;
  EditorFacade& t = *m_pObjetivoUnion;
  const EditorFacadeVertex v = a.contorno[size_t(m_iVerticeHover)];
  float h1 = 0;
  // The ends are compared at ground level and not at their own heights, so a base point raised
  // with Shift can still be joined to one standing lower.
  if (!e.Suelo(a.iEscenario, v.Punto(), h1)) return Accion::mensajeUnion;
  bool bSobreSector = false;
  for (int32_t w = 0; w < 2 && w < t.NumVertices(); ++w) {
    const EditorFacadeVertex& vw = t.contorno[size_t(w)];
    float h2 = 0;
    if (!e.Suelo(t.iEscenario, vw.Punto(), h2)) continue;
    bSobreSector = true;
    // The search ends only when a join succeeds. If the first end is too far away or refuses, the
    // second is tried.
    if (Dist3({v.x, v.y, h1}, {vw.x, vw.y, h2}) < DIST_UNION && Join(a, m_iVerticeHover, t, w, e)) break;
  }
  // The message is for a target with neither base end over the ground. Ends that are merely too
  // far apart give no message.
  return bSobreSector ? Accion::ninguna : Accion::mensajeUnion;
}

void EdicionFachadas::CreaRectangulo(const EntornoFachadas& e) {
  TVector3 c1 = m_vEsquina1, c2 = m_vEsquina2;
  // Both the width on the plan and the height must exceed 4, so an accidental click or a thin drag
  // creates nothing.
  if (!(DistXY(c1, c2) > 4) || !(std::abs(c1.z - c2.z) > 4)) return;
  if (c1.z < c2.z) std::swap(c1, c2);
  // The corners may be dragged in any direction. From (0,0,10) to (20,0,50) the first swap puts
  // (20,0,50) first. If that one is further right in the viewer, exchanging only x and y gives
  // upper left (0,0,50) and lower right (20,0,10).
  if (e.AVisor(c1).x > e.AVisor(c2).x) {
    std::swap(c1.x, c2.x);
    std::swap(c1.y, c2.y);
  }
  EditorFacadeRectangle r;
  r.vSuperiorIzquierda = c1;
  r.vInferiorDerecha = c2;
  m_pActual->rectangulos.push_back(std::move(r));
}

// Deletes the most specific thing under the cursor: an element, then a vertex, then a rectangle,
// and the whole facade only when none of them is hit.
void EdicionFachadas::DeleteUnderCursor() {
  if (!m_pActual) return;
  EditorFacade& f = *m_pActual;
  if (ElementoHover()) {
    f.elementos.erase(f.elementos.begin() + m_iElementoHover);
    return;
  }
  if (m_iVerticeHover >= 0 && m_iVerticeHover < f.NumVertices()) {
    const EditorFacadeVertex& v = f.contorno[size_t(m_iVerticeHover)];
    // A roof point is erased, while a base end stays and only loses its connections. An upper
    // corner is neither, so DEL on it changes nothing.
    if (v.bIntermedio) {
      BorraVertice(f, m_iVerticeHover);
    } else if (v.bBaseIzq || v.bBaseDer) {
      EditorFacadeSide& lado = f.LadoDeVertice(m_iVerticeHover);
      // The references to this facade are removed from both sides of each neighbour before the
      // list is cleared. A connection to the facade itself is passed over, because erasing it
      // would change the list being walked.
      for (const EditorFacadeConnection& c : lado.conexiones)
        if (c.pFachada && c.pFachada != &f)
          for (EditorFacadeSide* s : {&c.pFachada->ladoIzq, &c.pFachada->ladoDer})
            std::erase_if(s->conexiones, [&](const EditorFacadeConnection& r) { return r.pFachada == &f; });
      lado.conexiones.clear();
    }
    return;
  }
  if (RectanguloHover()) {
    f.rectangulos.erase(f.rectangulos.begin() + m_iRectanguloHover);
    return;
  }
  // The whole facade: nothing may still point at it.
  m_Modelo.Elimina(&f);
  // The current facade pointer still named the one just removed, so it has to be reset before any
  // other event uses it.
  LimpiaHover();
  m_pObjetivoUnion = nullptr;
}
