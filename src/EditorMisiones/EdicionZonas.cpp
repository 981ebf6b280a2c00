// The per-view polygon and the collision polygon: reading, writing, picking and marks.
#include "EditorMisiones/EdicionZonas.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "EditorMisiones/EditorNodes.h"

namespace {

float DistZona(const TPunto2F& a, const TPunto2F& b) { return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)); }

std::unique_ptr<EditorNode> TextoZona(const char* szFormato, double v) {
  char sz[48];
  // Only the format's second character is looked at: "%d" goes through an integer conversion,
  // anything else prints as "%f". The longest float in "%f" takes a sign, 39 digits, the point and
  // six decimals, 47 characters, so it still fits in 48 with its terminator.
  if (szFormato[1] == 'd') std::snprintf(sz, sizeof sz, "%d", det::to_int32(v));
  else std::snprintf(sz, sizeof sz, "%f", v);
  return std::make_unique<EditorValueNode>(sz);
}

std::unique_ptr<EditorNode> Par(const char* szFormato, double x, double y) {
  auto l = std::make_unique<EditorListNode>();
  l->Append(TextoZona(szFormato, x));
  l->Append(TextoZona(szFormato, y));
  return l;
}

}  // namespace

// --- One polygon per camera view ------------------------------------------------------------

void PoligonosVista::Carga(const EditorNode& bloque) {
  for (auto& v : m_Vistas) v.clear();
  // Both indices point into the lists just emptied, so they must go with them.
  m_iElegido = m_iInsercion = -1;
  const EditorNode* p = bloque.GetByKey("POLIGONOS");
  for (int32_t i = 0; p && i < p->GetCount(); ++i) {
    const EditorNode* b = p->GetChild(i);
    const int32_t v = b->GetKeyInt("VISTA");
    if (!Valida(v)) {
      GLOG("WAR: [Editor] POLIGONOS: la vista %d no existe (0 a 4), se descarta su pol\xEDgono\n", v);
      continue;
    }
    const EditorNode* l = b->GetByKey("VERTICES");
    for (int32_t k = 0; l && k < l->GetCount(); ++k) {
      const EditorNode* par = l->GetChild(k);
      char sx[32] = {}, sy[32] = {};
      const EditorNode *nx = par->GetChild(0), *ny = par->GetChild(1);
      if (nx) nx->GetText(sx, sizeof sx);
      if (ny) ny->GetText(sy, sizeof sy);
      // Whole numbers only: "12.7" loads as 12, and a missing coordinate leaves its buffer empty
      // and loads as 0. Two blocks with the same VISTA add their points to one list.
      m_Vistas[v].push_back({float(std::atoi(sx)), float(std::atoi(sy))});
    }
  }
}

std::unique_ptr<EditorNode> PoligonosVista::GuardaPoligonos() const {
  auto l = std::make_unique<EditorListNode>();
  for (int32_t v = 0; v < VISTAS; ++v) {
    if (m_Vistas[v].size() <= 2) continue;
    auto b = std::make_unique<EditorBlockNode>();
    b->Append("VISTA", TextoZona("%d", v));
    auto vert = std::make_unique<EditorListNode>();
    for (const TPunto2F& p : m_Vistas[v]) vert->Append(Par("%d", p.x, p.y));
    b->Append("VERTICES", std::move(vert));
    l->Append(std::move(b));
  }
  return l;
}

void PoligonosVista::OnMouseMove(const CursorFachadas& c, int32_t iVista, const AVisor& aVisor) {
  if (!Valida(iVista)) return;
  std::vector<TPunto2F>& v = m_Vistas[iVista];
  // While the button is held the chosen vertex follows the cursor without a new distance test, so
  // a fast move can't drop it. The size check matters because the index may have been picked in
  // another view with a longer list.
  if (c.bIzquierdo && m_iElegido >= 0 && m_iElegido < int32_t(v.size())) {
    v[size_t(m_iElegido)] = c.vCamara;
    return;
  }
  m_iElegido = m_iInsercion = -1;
  // Vertices are tried before segments: a vertex also lies on its segments, and would otherwise be
  // taken for an insertion place.
  for (size_t i = 0; i < v.size(); ++i)
    if (DistZona(aVisor(v[i]), c.vVisor) < DIST_PICK) {
      m_iElegido = int32_t(i);
      return;
    }
  // The segment from the last point back to the first is not offered; a point that belongs there
  // is added by appending.
  for (size_t i = 0; i + 1 < v.size(); ++i)
    if (EdicionFachadas::DistanciaSegmento(c.vVisor, aVisor(v[i]), aVisor(v[i + 1])) < DIST_PICK) {
      m_iInsercion = int32_t(i);
      return;
    }
}

void PoligonosVista::OnLeftDown(const CursorFachadas& c, int32_t iVista) {
  // A press on a hovered vertex adds nothing and leaves it to be dragged by the moves that follow.
  if (!c.bSector || m_iElegido >= 0 || !Valida(iVista)) return;
  std::vector<TPunto2F>& v = m_Vistas[iVista];
  // Segment i runs from point i to i + 1, so the new point goes in at i + 1: on segment 1 it
  // becomes point 2 and the old point 2 becomes 3.
  if (m_iInsercion >= 0 && m_iInsercion < int32_t(v.size())) v.insert(v.begin() + m_iInsercion + 1, c.vCamara);
  else v.push_back(c.vCamara);
}

void PoligonosVista::OnKeyDown(int32_t iTecla, int32_t iVista) {
  if (iTecla != EdicionFachadas::TECLA_SUPR || !Valida(iVista) || m_iElegido < 0) return;
  std::vector<TPunto2F>& v = m_Vistas[iVista];
  if (m_iElegido < int32_t(v.size())) v.erase(v.begin() + m_iElegido);
  // Without this a second key press would delete the point that slid into the freed index.
  m_iElegido = -1;
}

void PoligonosVista::Dibuja(LienzoFachadas& l, int32_t iVista, const AVisor& aVisor) const {
  if (!Valida(iVista)) return;
  const std::vector<TPunto2F>& v = m_Vistas[iVista];
  std::vector<TPunto2F> visor;
  for (const TPunto2F& p : v) visor.push_back(aVisor(p));
  if (visor.size() > 1) {
    // The fill takes every point: a polygon of any size is filled whole.
    if (m_bRelleno) l.PoligonoVisor(visor, EdicionFachadas::ROJO, MODO_MEZCLA);
    else
      for (size_t i = 0; i + 1 < visor.size(); ++i)
        l.LineaVisor(visor[i], visor[i + 1], int32_t(i) == m_iInsercion ? EdicionFachadas::ROJO : EdicionFachadas::VERDE);
  }
  for (const TPunto2F& p : visor) l.CuadradoVisor(p, 10, EdicionFachadas::ROJO);
}

// --- The collision polygon ------------------------------------------------------------------

void PoligonoColision::SetMarco(const TVector3& p, float fGrados) {
  // Points are kept in world coordinates, so the frame has to be set before Carga; changing it
  // afterwards leaves the points in place and alters the offsets that get saved.
  m_vP = p;
  det::cos_sin_float(det::angle_from_degrees(fGrados), m_fCos, m_fSin);
}

void PoligonoColision::Carga(const EditorNode* pVertices) {
  m_Puntos.clear();
  m_iElegido = -1;
  for (int32_t i = 0; pVertices && i < pVertices->GetCount(); ++i) {
    float d[2] = {0, 0};
    pVertices->GetChild(i)->GetVector2(d);
    // Rotation by the element's angle, then the shift to P: at 90 degrees (cos 0, sin 1) the
    // offset (10, 0) lands at P + (0, 10).
    m_Puntos.push_back({m_vP.x + d[0] * m_fCos - d[1] * m_fSin, m_vP.y + d[0] * m_fSin + d[1] * m_fCos, m_vP.z});
  }
}

std::unique_ptr<EditorNode> PoligonoColision::GuardaVertices() const {
  auto l = std::make_unique<EditorListNode>();
  for (const TVector3& p : m_Puntos) {
    const float dx = p.x - m_vP.x, dy = p.y - m_vP.y;
    // The inverse rotation, with the sine's sign swapped: at 90 degrees a point at P + (0, 10)
    // gives back (10, 0). The height is not stored.
    l->Append(Par("%f", dx * m_fCos + dy * m_fSin, dy * m_fCos - dx * m_fSin));
  }
  return l;
}

void PoligonoColision::OnMouseMove(const CursorFachadas& c, const EntornoFachadas& e) {
  if (c.bIzquierdo && m_iElegido >= 0) {
    // The cursor is projected onto the plane at the element's height, which keeps the polygon flat
    // while it is dragged.
    m_Puntos[size_t(m_iElegido)] = e.PantallaAMundo(c.vCamara, m_vP.z);
    return;
  }
  m_iElegido = -1;
  for (size_t i = 0; i < m_Puntos.size(); ++i)
    if (DistZona(e.AVisor(m_Puntos[i]), c.vVisor) < DIST_PICK) {
      m_iElegido = int32_t(i);
      return;
    }
}

void PoligonoColision::OnLeftDown(const CursorFachadas& c, const EntornoFachadas& e) {
  if (c.bSector && m_iElegido < 0) m_Puntos.push_back(e.PantallaAMundo(c.vCamara, m_vP.z));
}

void PoligonoColision::OnKeyDown(int32_t iTecla) {
  if (iTecla != EdicionFachadas::TECLA_SUPR || m_iElegido < 0) return;
  m_Puntos.erase(m_Puntos.begin() + m_iElegido);
  m_iElegido = -1;
}

void PoligonoColision::Dibuja(LienzoFachadas& l, float fAltura) const {
  if (m_Puntos.size() >= 2)
    for (size_t i = 0; i < m_Puntos.size(); ++i) {
      // The modulo closes the outline: with three points, the last edge joins point 2 to point 0.
      const TVector3 &a = m_Puntos[i], &b = m_Puntos[(i + 1) % m_Puntos.size()];
      const TVector3 at{a.x, a.y, a.z + fAltura}, bt{b.x, b.y, b.z + fAltura};
      l.Linea(a, b, EdicionFachadas::VERDE);
      l.Linea(at, bt, EdicionFachadas::VERDE);
      l.Linea(a, at, EdicionFachadas::VERDE);
      l.Linea(b, bt, EdicionFachadas::VERDE);
    }
  for (const TVector3& p : m_Puntos) l.Cuadrado(p, 5, EdicionFachadas::ROJO);
  l.Cuadrado(m_vP, 6, EdicionFachadas::AMARILLO);
}
