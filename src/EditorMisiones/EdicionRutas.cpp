// The route editor's game-view editing and overlay.
#include "EditorMisiones/EdicionRutas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// Turns the mouse and keys of the game view into changes to a route of waypoints, and draws that
// route over the view. Moving the mouse stores what lies under it (a door, a waypoint or a
// segment), and the clicks, keys and drawing that follow act on that stored pick. A dive is a
// waypoint flagged bBucea, followed by underwater waypoints up to one flagged bEmerge; creating or
// deleting either end keeps flags, orders, view and water mode together. The picks are raw
// pointers into the route, so waypoints are removed through Quita, which forgets them first. Poll
// carries out deletions that had to wait for a child window to close.
constexpr const char* kSinSectorArriba = "Arriba no hay sector acu\xE1tico. Tendr\xE1 que mover el v\xE9rtice a una posici\xF3n v\xE1lida";
constexpr float kPiRuta = 3.14159265f;

float DistanciaRuta(const TPunto2F& a, const TPunto2F& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The bytes are copied rather than read through a cast pointer, since a name's characters need not
// be aligned for T.
template <typename T>
T Carga(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Scenario names are short, and the overlay compares one a waypoint each frame: names of 4 to 16
// bytes compare as two overlapping words each (every byte read lies inside both), not by a call.
[[gnu::always_inline]] inline bool MismoNombre(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char *pa = a.data(), *pb = b.data();
  // For 11 characters the two words cover bytes 0 to 7 and 3 to 10; the XORs are zero only if
  // every byte matches.
  if (n >= 8 && n <= 16)
    return ((Carga<uint64_t>(pa) ^ Carga<uint64_t>(pb)) | (Carga<uint64_t>(pa + n - 8) ^ Carga<uint64_t>(pb + n - 8))) == 0;
  if (n >= 4 && n < 8)
    return ((Carga<uint32_t>(pa) ^ Carga<uint32_t>(pb)) | (Carga<uint32_t>(pa + n - 4) ^ Carga<uint32_t>(pb + n - 4))) == 0;
  return a == b;
}

}  // namespace

// Projects p on the line: t runs from 0 at a to 1 at b, and outside that range the nearer end
// counts. For a (0, 0) and b (10, 0), p (4, 3) gives t 0.4 and distance 3, while p (13, 4) gives t
// 1.3 and its distance to b, 5.
float EdicionRutas::DistanciaSegmento(const TPunto2F& p, const TPunto2F& a, const TPunto2F& b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float l2 = dx * dx + dy * dy;
  // A segment of no length would divide by zero below, so it is measured as a point.
  if (l2 <= 0) return DistanciaRuta(p, a);
  const float t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
  if (t <= 0) return DistanciaRuta(p, a);
  if (t >= 1) return DistanciaRuta(p, b);
  return std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::sqrt(l2);
}

void EdicionRutas::LimpiaHover() {
  m_pHover = m_pPrevio = m_pTramoA = m_pTramoB = nullptr;
  m_PuertaHover.reset();
}

// Doors and waypoints are tested independently, so both can be picked at once; a segment is sought
// only when neither was. Within each kind the first hit wins, not the nearest.
void EdicionRutas::Pick(const CursorRutas& c, const EntornoRutas& e) {
  LimpiaHover();
  for (const PuertaRuta& p : e.Puertas(c.iEscenarioVista)) {
    if (DistanciaRuta(e.AVisor(p.vPos), c.vVisor) >= DIST_PICK) continue;
    m_PuertaHover = p;
    break;
  }
  auto& escalas = m_Modelo.Escalas();
  for (size_t i = 0; i < escalas.size(); ++i) {
    EditorWaypoint& w = *escalas[i];
    if (w.escenario != c.escenarioVista || DistanciaRuta(e.AVisor(w.vPos), c.vVisor) >= DIST_PICK) continue;
    m_pHover = &w;
    // The preceding waypoint is kept as well, because whether this one is the far side of a dive
    // or a surfacing is written on its predecessor.
    m_pPrevio = i > 0 ? escalas[i - 1].get() : nullptr;
    break;
  }
  if (m_PuertaHover || m_pHover || escalas.size() < 2) return;
  for (size_t i = 0; i + 1 < escalas.size(); ++i) {
    EditorWaypoint& a = *escalas[i];
    EditorWaypoint& b = *escalas[i + 1];
    const bool bAEnVista = a.escenario == c.escenarioVista;
    const bool bEnVista = bAEnVista && b.escenario == c.escenarioVista;
    // Of the segments not wholly in the shown scenario, only those leaving a door transfer, a dive
    // or a surfacing go on, and the later test drops them when their start is the end in view.
    if (!bEnVista && a.iTipo == EditorWaypoint::PUNTO && !a.bBucea && !a.bEmerge) continue;
    // After a transfer the walk resumes at the door's destination, so the segment is measured from
    // there and not from the door.
    const TVector3 desde = a.iTipo == EditorWaypoint::TRANSFER ? a.vDestinoPuerta : a.vPos;
    if (DistanciaSegmento(c.vVisor, e.AVisor(desde), e.AVisor(b.vPos)) >= DIST_PICK) continue;
    if (!bEnVista && bAEnVista) continue;
    m_pTramoA = &a;
    m_pTramoB = &b;
    break;
  }
}

void EdicionRutas::OnMouseMove(const CursorRutas& c, const EntornoRutas& e) {
  // Nothing is picked again while the button is held, so a dragged waypoint stays the picked one
  // even if the mouse runs ahead of it. Transfers do not move; they belong to their door.
  if (!c.bIzquierdo) {
    Pick(c, e);
  } else if (m_pHover && m_pHover->iTipo == EditorWaypoint::PUNTO) {
    EditorWaypoint& w = *m_pHover;
    const int32_t iEsc = Esc(w, e);
    InfoSectorRuta s;
    if (w.bSubmarino) {
      // Underwater the mouse is projected on the plane of the waypoint's own z, so dragging keeps
      // its depth. Where that point has no sector, the world point under the mouse is used if it
      // has one.
      const TVector3 p = e.PantallaAMundo(c.vCamara, w.vPos.z);
      if (e.Sector(iEsc, p, s)) {
        if (s.bTransitable) w.vPos = p;
      } else if (e.Sector(iEsc, c.vMundo, s)) {
        w.vPos = c.vMundo;
      }
    } else if (c.bSector && c.sector.bTransitable) {
      w.vPos = c.vMundo;
    }
  }
  // The working depth never stands above the water.
  const TVector3 p = e.PantallaAMundo(c.vCamara, m_Modelo.fProfundidad);
  // The limit comes from the underwater scenario being edited, not from the one shown. With the
  // surface at 100, a depth of 120 is cut to 100 and one of 40 stays.
  const float fSuperficie = e.Superficie(m_Modelo.iEscenarioSubmarino, p);
  if (fSuperficie != EntornoRutas::SIN_SUPERFICIE) m_Modelo.fProfundidad = std::min(m_Modelo.fProfundidad, fSuperficie);
  else m_Modelo.fProfundidad = c.vMundo.z;
}

// Ends a drag. A waypoint above the water is lowered to the surface, or returned to vPosArrastre
// if there is no sector there; the accepted position then becomes the one the next drag falls back
// to.
void EdicionRutas::OnLeftUp(const EntornoRutas& e) {
  if (!m_pHover) return;
  EditorWaypoint& w = *m_pHover;
  const int32_t iEsc = Esc(w, e);
  const float fSuperficie = e.Superficie(iEsc, w.vPos);
  if (fSuperficie != EntornoRutas::SIN_SUPERFICIE && w.vPos.z > fSuperficie) {
    InfoSectorRuta s;
    if (e.Sector(iEsc, {w.vPos.x, w.vPos.y, fSuperficie}, s)) w.vPos.z = fSuperficie;
    else w.vPos = w.vPosArrastre;
  }
  w.vPosArrastre = w.vPos;
}

void EdicionRutas::OnLeftDown(const CursorRutas& c, EntornoRutas& e) {
  // Pressing on an existing waypoint begins a drag, so it must not create another.
  if (m_pHover) return;
  auto& escalas = m_Modelo.Escalas();
  // The first waypoint settles the scenario of both ends. Starting in a water or underwater sector
  // whose scenario has a way up puts the route in underwater mode from the outset.
  if (escalas.empty()) {
    m_Modelo.escenarioPrimero = m_Modelo.escenarioUltimo = c.escenarioVista;
    if (c.bSector && (c.sector.bAgua || c.sector.bSubmarino) && e.SalidaBuceo(c.sector.iEscenario) != -1) {
      m_Modelo.bModoSubmarino = true;
      m_Modelo.iEscenarioSubmarino = c.iEscenarioVista;
    }
  }
  // Outside a segment the route grows only from its active end, so the view has to show the
  // scenario where that end stands.
  if (!m_pTramoA && c.escenarioVista != EscenarioExtremo()) return;
  // Inside a segment the start waypoint decides too: after a dive or an underwater waypoint the
  // new one is underwater, whereas a start that surfaces does not by itself make it so.
  const bool bSubmarina = m_Modelo.bModoSubmarino ||
                          (m_pTramoA && ((m_pTramoA->bSubmarino && !m_pTramoA->bEmerge) || m_pTramoA->bBucea));
  TVector3 p = c.vMundo;
  if (bSubmarina) {
    p = e.PantallaAMundo(c.vCamara, m_Modelo.fProfundidad);
    InfoSectorRuta s;
    // A scenario with a map needs a passable sector at the working depth; one without a map takes
    // the point as it is.
    if (e.TieneMapa(c.iEscenarioVista) && !(e.Sector(c.iEscenarioVista, p, s) && s.bTransitable)) return;
  } else if (!c.bSector || !c.sector.bTransitable) {
    return;
  } else {
    p.z = c.sector.fSuelo;  // on the floor, as the walker will stand
  }
  auto w = std::make_unique<EditorWaypoint>();
  w->vPos = w->vPosArrastre = p;
  w->escenario = c.escenarioVista;
  w->bSubmarino = bSubmarina;
  if (m_pTramoA) {
    w->fVelocidad = m_pTramoA->fVelocidad;
    // Goes right after the segment's start, pushing the segment's end one place on.
    escalas.insert(escalas.begin() + m_Modelo.Indice(m_pTramoA) + 1, std::move(w));
    return;
  }
  // A click on a door makes the waypoint a transfer placed exactly on the door, not where the
  // mouse was.
  if (m_PuertaHover) {
    const PuertaRuta& d = *m_PuertaHover;
    w->iTipo = EditorWaypoint::TRANSFER;
    w->vPos = w->vPosArrastre = d.vPos;
    const char* sz = e.NombreEscenario(d.iEscenario);
    w->escenario = sz ? sz : "";
    w->puerta = d.token;
    w->vDestinoPuerta = d.vDestino;
    sz = e.NombreEscenario(d.iEscenarioDestino);
    w->escenarioDestino = sz ? sz : "";
    w->puertaVuelta = d.hermana;
    // The active end now stands beyond the door, so the next waypoint has to be clicked in the
    // destination scenario.
    EscenarioExtremo() = w->escenarioDestino;
  }
  if (m_bAtras) escalas.insert(escalas.begin(), std::move(w));
  else escalas.push_back(std::move(w));
}

// On failure iEscenario is left as it was, so callers look at the result before using it.
bool EdicionRutas::GetDiveScenario(const EditorWaypoint& w, const EntornoRutas& e, int32_t& iEscenario) const {
  InfoSectorRuta s;
  if (!e.Sector(Esc(w, e), w.vPos, s) || s.iDestinoBuceo < 0) return false;
  iEscenario = s.iDestinoBuceo;
  return true;
}

// Returns the scenario above even when there is no water sector over p; then an error is shown and
// the view stays put. -1 means only that there is no way up.
int32_t EdicionRutas::GoToSurfaceScenario(int32_t iEscenario, const TVector3& p, EntornoRutas& e) {
  const int32_t iArriba = e.SalidaBuceo(iEscenario);
  if (iArriba == -1) return -1;
  InfoSectorRuta s;
  if (e.SectorAcuatico(iArriba, p.x, p.y, s)) e.VeA(e.NombreEscenario(iArriba), {p.x, p.y, s.fSuelo});
  else e.Error(kSinSectorArriba);
  return iArriba;
}

void EdicionRutas::SetWaterMode(bool bBuceando, int32_t iEscenario, const TVector3& p, EntornoRutas& e) {
  m_Modelo.bModoSubmarino = bBuceando;
  if (!bBuceando) {
    // The index may be -1 here; with no name for it, the active end keeps its scenario.
    const char* sz = e.NombreEscenario(GoToSurfaceScenario(iEscenario, p, e));
    if (sz) EscenarioExtremo() = sz;
    return;
  }
  InfoSectorRuta s;
  m_Modelo.iEscenarioSubmarino = e.Sector(iEscenario, p, s) ? s.iDestinoBuceo : -1;
  if (m_Modelo.iEscenarioSubmarino < 0) return;
  const float fSuperficie = e.Superficie(m_Modelo.iEscenarioSubmarino, p);
  const char* sz = e.NombreEscenario(m_Modelo.iEscenarioSubmarino);
  e.VeA(sz, {p.x, p.y, fSuperficie});
  if (sz) EscenarioExtremo() = sz;
  m_Modelo.fProfundidad = fSuperficie;
}

// Adds the dive order to w and, straight after it, a surfacing waypoint at the same x and y on the
// surface of the scenario below. The pair is a complete dive of no length, and clicks on the
// segment between them fill in the underwater part. Does nothing if w already dives or has no dive
// destination.
void EdicionRutas::InsertDive(EditorWaypoint& w, EntornoRutas& e) {
  int32_t iAbajo = -1;
  if (ModeloRuta::HasOrder(w, ModeloRuta::BUCEAR) || !GetDiveScenario(w, e, iAbajo)) return;
  EditorWaypointOrder o;
  o.iAccion = ModeloRuta::BUCEAR;
  w.ordenes.push_back(o);
  w.bBucea = true;
  const float fSuperficie = e.Superficie(iAbajo, w.vPos);
  auto n = std::make_unique<EditorWaypoint>();
  n->vPos = n->vPosArrastre = {w.vPos.x, w.vPos.y, fSuperficie};
  const char* sz = e.NombreEscenario(iAbajo);
  n->escenario = sz ? sz : "";
  n->bSubmarino = n->bEmerge = true;
  // push_back stored a copy above, so changing o for the second waypoint leaves w's order as it
  // was.
  o.iAccion = ModeloRuta::EMERGER;
  n->ordenes.push_back(o);
  n->fVelocidad = w.fVelocidad;
  // Kept because n is empty once moved into the route, and the view is sent there afterwards.
  const TVector3 vNuevo = n->vPos;
  auto& escalas = m_Modelo.Escalas();
  escalas.insert(escalas.begin() + m_Modelo.Indice(&w) + 1, std::move(n));
  m_Modelo.fProfundidad = fSuperficie;
  e.VeA(sz, vNuevo);
}

// Every pointer held on the waypoint is dropped before the erase frees it, including a pending
// deferred deletion. An index out of range is ignored.
void EdicionRutas::Quita(int32_t i) {
  auto& escalas = m_Modelo.Escalas();
  if (i < 0 || i >= static_cast<int32_t>(escalas.size())) return;
  EditorWaypoint* w = escalas[size_t(i)].get();
  if (m_pHover == w || m_pPrevio == w || m_pTramoA == w || m_pTramoB == w) LimpiaHover();
  if (m_pDiferida == w) m_pDiferida = nullptr, m_bBorrarTrasBuceo = m_bBorrarAntesEmerger = false;
  escalas.erase(escalas.begin() + i);
}

// Removes at i + 1 over and over, as the rest shifts down. With the dive at 3, underwater
// waypoints at 4 and 5, the surfacing at 6 and land at 7, three removals bring the land waypoint
// to 4 and the loop stops. The dive waypoint stays as a plain one.
void EdicionRutas::DeleteStretchAfterDive(EditorWaypoint* w) {
  const int32_t i = m_Modelo.Indice(w);
  if (i < 0) return;
  auto& escalas = m_Modelo.Escalas();
  while (size_t(i) + 1 < escalas.size() && (escalas[size_t(i) + 1]->bSubmarino || escalas[size_t(i) + 1]->bEmerge)) Quita(i + 1);
  w->bBucea = false;
  ModeloRuta::QuitaOrden(*w, ModeloRuta::BUCEAR);
}

// Walks back from w, removing w as well: with the same route and w at 6, it removes 6, 5 and 4 and
// clears the dive on 3. The caller's pointer is dead afterwards.
void EdicionRutas::DeleteStretchBeforeSurface(EditorWaypoint* w) {
  int32_t i = m_Modelo.Indice(w);
  if (i < 0) return;
  auto& escalas = m_Modelo.Escalas();
  while (i >= 0 && (escalas[size_t(i)]->bEmerge || escalas[size_t(i)]->bSubmarino)) Quita(i--);
  // The route began underwater, so there is no dive waypoint left to clean.
  if (i < 0) return;
  escalas[size_t(i)]->bBucea = false;
  ModeloRuta::QuitaOrden(*escalas[size_t(i)], ModeloRuta::BUCEAR);
}

// Deleting a dive takes its underwater stretch and then the waypoint too; deleting a surfacing
// takes the stretch and itself but keeps the dive waypoint. Elsewhere a middle waypoint is simply
// removed, while losing an end also moves the active scenario, the view and the water mode to the
// new end.
void EdicionRutas::DeleteWaypoint(EditorWaypoint* w, EntornoRutas& e) {
  if (!Contiene(w)) return;
  constexpr const char* kPregunta = "Borrar\xE1 la ruta submarina asociada... \xBF" "Est\xE1 seguro?";
  if (w->bBucea) {
    if (!e.Confirma(kPregunta)) return;
    DeleteStretchAfterDive(w);
  } else if (w->bEmerge) {
    if (!e.Confirma(kPregunta)) return;
    // The view moves first, since w is freed by the deletion that follows.
    GoToSurfaceScenario(Esc(*w, e), w->vPos, e);
    DeleteStretchBeforeSurface(w);
    return;
  }
  const bool bPrimera = w == m_Modelo.Primera(), bUltima = w == m_Modelo.Ultima();
  if (bPrimera || bUltima) {
    InfoSectorRuta s;
    // Read while the waypoint still exists; the mode follows the sector where the removed end
    // stood.
    m_Modelo.bModoSubmarino = e.Sector(Esc(*w, e), w->vPos, s) && s.bSubmarino;
  }
  const int32_t i = m_Modelo.Indice(w);
  auto& escalas = m_Modelo.Escalas();
  if (!bPrimera && !bUltima) {
    // A transfer is removable only at either end of the route.
    if (w->iTipo == EditorWaypoint::TRANSFER) return;
    escalas[size_t(i) - 1]->fVelocidad = 0;
    Quita(i);
    return;
  }
  // A copy, because its scenario, position and underwater flag are needed after Quita has freed
  // the original.
  const EditorWaypoint quitada = *w;
  Quita(i);
  EditorWaypoint* n = escalas.empty() ? nullptr : (bUltima ? escalas.back().get() : escalas.front().get());
  if (!n) return;
  // Past a door transfer the next waypoint lies on the door's far side.
  const std::string& esc = bUltima && n->iTipo == EditorWaypoint::TRANSFER ? n->escenarioDestino : n->escenario;
  (bUltima ? m_Modelo.escenarioUltimo : m_Modelo.escenarioPrimero) = esc;
  e.VeA(n->escenario.c_str(), n->vPos);
  // The removed end was out of the water and its neighbour surfaces, so that surfacing now leads
  // nowhere: it is undone and the view goes back below. The next branch mirrors this for a dive
  // with nothing left underwater.
  if (n->bEmerge && !quitada.bSubmarino) {
    ModeloRuta::QuitaOrden(*n, ModeloRuta::EMERGER);
    n->bEmerge = false;
    SetWaterMode(true, Esc(quitada, e), quitada.vPos, e);
  } else if (n->bBucea && quitada.bSubmarino) {
    ModeloRuta::QuitaOrden(*n, ModeloRuta::BUCEAR);
    n->bBucea = false;
    SetWaterMode(false, Esc(quitada, e), quitada.vPos, e);
  }
}

void EdicionRutas::OnKeyDown(int32_t iTecla, EntornoRutas& e) {
  if (iTecla != TECLA_SUPR || !m_pHover) return;
  DeleteWaypoint(m_pHover, e);
  // Cleared even if the user declined, so a new mouse move is needed before the same waypoint can
  // be acted on again.
  m_pHover = nullptr;
  m_PuertaHover.reset();
}

void EdicionRutas::OnLeftDouble(EntornoRutas& e) {
  EditorWaypoint* w = m_pHover;
  if (!w) return;
  if (w->iTipo == EditorWaypoint::TRANSFER) return e.VeA(w->escenarioDestino.c_str(), w->vDestinoPuerta);
  // Goes down from a dive waypoint, or from the one following a surfacing; the next branch goes up
  // from a surfacing or from the one following a dive. Each looks through the water at the
  // waypoint on the other side.
  if (w->bBucea || (m_pPrevio && m_pPrevio->bEmerge)) {
    int32_t iAbajo = -1;
    if (GetDiveScenario(*w, e, iAbajo)) e.VeA(e.NombreEscenario(iAbajo), {w->vPos.x, w->vPos.y, e.Superficie(iAbajo, w->vPos)});
  } else if (w->bEmerge || (m_pPrevio && m_pPrevio->bBucea)) {
    GoToSurfaceScenario(Esc(*w, e), w->vPos, e);
  }
}

EdicionRutas::Accion EdicionRutas::OnRightDown(EditorWaypoint*& pEscala) {
  Accion a = Accion::ninguna;
  pEscala = nullptr;
  if (m_pHover) {
    pEscala = m_pHover;
    a = m_pHover->iTipo == EditorWaypoint::TRANSFER ? Accion::abreTransfer : Accion::abreVertice;
  } else if (m_pTramoB) {
    // A segment is edited through its end waypoint, whose fVelocidad is the one Dibuja shows for
    // it.
    pEscala = m_pTramoB;
    a = Accion::abreTramo;
  }
  // The picks are forgotten once a window is to open; the caller goes on with pEscala alone.
  if (a != Accion::ninguna) m_pHover = m_pPrevio = m_pTramoA = m_pTramoB = nullptr;
  return a;
}

// Only notes the request. Poll deletes once no child window is open, so the waypoint is not freed
// under one.
void EdicionRutas::PideBorrado(EditorWaypoint* w, bool bTrasBuceo) {
  m_pDiferida = w;
  (bTrasBuceo ? m_bBorrarTrasBuceo : m_bBorrarAntesEmerger) = true;
}

void EdicionRutas::Poll(const CursorRutas& c, const EntornoRutas& e, bool bHijoAbierto) {
  m_fAnguloEstrella += 0.05f;
  if (m_pHover && m_pHover->bSubmarino) {
    EditorWaypoint& w = *m_pHover;
    const int32_t iEsc = Esc(w, e);
    InfoSectorRuta s;
    // CTRL sinks the waypoint one unit per call while the floor is below it, and SHIFT raises it
    // while the surface is above. CTRL wins if both are held, and the working depth follows.
    if (e.Sector(iEsc, w.vPos, s) && s.fSuelo < w.vPos.z && c.bCtrl) {
      w.vPos.z -= 1;
      m_Modelo.fProfundidad = w.vPos.z;
    } else if (!c.bCtrl && c.bShift && e.Superficie(iEsc, w.vPos) > w.vPos.z) {
      w.vPos.z += 1;
      m_Modelo.fProfundidad = w.vPos.z;
    }
  }
  if (bHijoAbierto) return;
  // Held in a local because Quita resets m_pDiferida and its flags when it removes that very
  // waypoint.
  EditorWaypoint* d = m_pDiferida;
  if (d && m_bBorrarTrasBuceo) DeleteStretchAfterDive(d);
  if (d && m_bBorrarAntesEmerger && Contiene(d)) DeleteStretchBeforeSurface(d);
  m_bBorrarTrasBuceo = m_bBorrarAntesEmerger = false;
  m_pDiferida = nullptr;
}

// Chooses the end that grows and shows it, taking the water mode from its waypoint. With an empty
// route only the choice is stored.
void EdicionRutas::SetAtras(bool bAtras, EntornoRutas& e) {
  m_bAtras = bAtras;
  EditorWaypoint* p = m_Modelo.Primera();
  EditorWaypoint* u = m_Modelo.Ultima();
  if (!p || !u) return;
  EditorWaypoint* w = bAtras ? p : u;
  e.VeA(w->escenario.c_str(), w->vPos);
  m_Modelo.bModoSubmarino = w->bSubmarino;
}

void EdicionRutas::Dibuja(const CursorRutas& c, const EntornoRutas& e, LienzoRutas& l) const {
  const bool bSubmarino = m_Modelo.bModoSubmarino || (m_pHover && m_pHover->bSubmarino);
  char sz[96];
  if (bSubmarino) {
    std::snprintf(sz, sizeof sz, "Altura sobre el sector: %f", static_cast<double>(m_Modelo.fProfundidad));
    l.TextoVisor({20, 40}, BLANCO, sz);
    l.TextoVisor({20, 55}, BLANCO, "Haga click en el mapa para crear puntos submarinos");
    if (m_pHover && m_pHover->bSubmarino) l.TextoVisor({20, 70}, BLANCO, "Pulsando MAYS y CTRL podra modificar la Z del vertice");
    else if (m_pTramoA) l.TextoVisor({20, 85}, BLANCO, "En esta arista podr\xE1 insertar puntos");
    const TVector3 p = e.PantallaAMundo(c.vCamara, m_Modelo.fProfundidad);
    InfoSectorRuta s;
    if (e.Sector(c.iEscenarioVista, p, s)) l.Linea(p, {p.x, p.y, s.fSuelo}, BLANCO);
  }
  for (const PuertaRuta& p : e.Puertas(c.iEscenarioVista)) {
    const bool bHover = m_PuertaHover && m_PuertaHover->token == p.token;
    l.Cuadrado(p.vPos, 8, bHover ? VERDE_CLARO : VERDE_OSCURO);
    l.Texto(p.vPos, AMARILLO, p.token.c_str());
  }
  const auto& escalas = m_Modelo.Escalas();
  if (m_vReferencia.z != -9999.0f && m_bMostrarInicio) {
    l.Cuadrado(m_vReferencia, 8, BLANCO);
    if (!escalas.empty()) l.Linea(m_vReferencia, escalas.front()->vPos, AMARILLO);
  }
  const std::string_view vista = c.escenarioVista;
  const auto enVista = [vista](const EditorWaypoint& w) { return MismoNombre(w.escenario, vista); };
  // Each waypoint's scenario compared and, in the shown one, projected once. The same pass gathers
  // the squares, notes the few waypoints that draw more (a star, a depth line, facings), so the
  // later passes visit only those, and keeps what the segments ask of each waypoint in one byte.
  enum : uint8_t { EN_VISTA = 1, BUCEO = 2, CON_VELOCIDAD = 4, TRANSFER_AQUI = 8 };
  const size_t n = escalas.size();
  // These buffers are members, so a route of steady length reuses their memory from frame to
  // frame. An entry of m_Proyeccion has meaning only if the same index carries EN_VISTA.
  m_Proyeccion.resize(n);
  m_EnVista.resize(n);
  m_TextosVel.resize(n, {0.0f, std::string()});
  m_Marcas.resize(n);
  m_ColoresMarcas.resize(n);
  m_ConExtras.clear();
  m_ConOrdenes.clear();
  // Through locals: after each call to the world or the canvas the members would be read again.
  TPunto2F* const proyeccion = m_Proyeccion.data();
  uint8_t* const enVistaTramos = m_EnVista.data();
  TPunto2F* const marcas = m_Marcas.data();
  uint16_t* const coloresMarcas = m_ColoresMarcas.data();
  const EditorWaypoint* const pHover = m_pHover;
  size_t nMarcas = 0;
  for (size_t i = 0; i < n; ++i) {
    const EditorWaypoint& w = *escalas[i];
    uint8_t u = (w.bBucea || w.bEmerge ? BUCEO : 0) | (w.fVelocidad != 0 ? CON_VELOCIDAD : 0);
    if (w.iTipo == EditorWaypoint::TRANSFER && MismoNombre(w.escenarioDestino, vista)) u |= TRANSFER_AQUI;
    if (enVista(w)) {
      u |= EN_VISTA;
      const TPunto2F s = e.AVisor(w.vPos);
      // proyeccion is indexed by waypoint, marcas is packed: if only waypoints 2 and 5 are in
      // view, they take squares 0 and 1.
      proyeccion[i] = marcas[nMarcas] = s;
      coloresMarcas[nMarcas++] = pHover == &w ? VERDE_CLARO : VERDE_OSCURO;
      if (w.iTipo == EditorWaypoint::TRANSFER || w.bSubmarino) m_ConExtras.push_back(static_cast<uint32_t>(i));
      if (!w.ordenes.empty()) m_ConOrdenes.push_back(static_cast<uint32_t>(i));
    }
    enVistaTramos[i] = u;
  }
  const EditorWaypoint* const pTramoA = m_pTramoA;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t ua = enVistaTramos[i];
    // Seen from the far side of a door, the segment starts at the door's destination and runs to
    // the next waypoint, or to the mouse when the transfer is the last.
    if (ua & TRANSFER_AQUI)
      l.LineaPunteada(escalas[i]->vDestinoPuerta, i + 1 < n ? escalas[i + 1]->vPos : c.vMundo, AMARILLO);
    if (i + 1 == n) break;
    const uint8_t ub = enVistaTramos[i + 1];
    const bool bHover = pTramoA == escalas[i].get();
    // The two ends of a dive or surfacing lie in different scenarios, so one end in view is enough
    // and the star goes on the other. Ordinary segments further down need both.
    if (ua & BUCEO) {
      if (!((ua | ub) & EN_VISTA)) continue;
      const EditorWaypoint &a = *escalas[i], &b = *escalas[i + 1];
      if (bHover) l.Linea(a.vPos, b.vPos, ROJO);
      else l.LineaPunteada(a.vPos, b.vPos, AMARILLO);
      l.Estrella((ua & EN_VISTA) ? b.vPos : a.vPos, 8, 15, 10, AMARILLO, m_fAnguloEstrella);
      continue;
    }
    if (!(ua & ub & EN_VISTA)) continue;
    const TPunto2F& pa = proyeccion[i];
    const TPunto2F& pb = proyeccion[i + 1];
    l.LineaVisor(pa, pb, bHover ? ROJO : (ub & CON_VELOCIDAD) ? VERDE : AZUL);
    if (!(ub & CON_VELOCIDAD)) continue;
    // The label is formatted again only when the speed changed.
    const float fVelB = escalas[i + 1]->fVelocidad;
    auto& [fVel, texto] = m_TextosVel[i + 1];
    // An empty text marks a label not yet made; otherwise it is reused while the speed is exactly
    // the same.
    if (texto.empty() || fVel != fVelB) {
      std::snprintf(sz, sizeof sz, "\t950Vel: \t990%1.1f", static_cast<double>(fVelB));
      fVel = fVelB;
      texto = sz;
    }
    l.TextoVisor({(pa.x + pb.x) * 0.5f, (pa.y + pb.y) * 0.5f}, 0, texto.c_str());
  }
  // The waypoints' stars and depth lines, then their squares in one go, then the facings over them.
  for (const uint32_t i : m_ConExtras) {
    const EditorWaypoint& w = *escalas[i];
    if (w.iTipo == EditorWaypoint::TRANSFER)
      l.Estrella(w.vPos, 5, 15, 25, m_pHover == &w ? VERDE_CLARO : BLANCO, m_fAnguloEstrella);
    InfoSectorRuta s;
    if (w.bSubmarino && e.Sector(Esc(w, e), w.vPos, s)) l.Linea(w.vPos, {w.vPos.x, w.vPos.y, s.fSuelo}, AMARILLO);
  }
  // The vectors have room for every waypoint, but only the first nMarcas entries were filled in
  // this frame.
  l.CuadradosVisor({m_Marcas.data(), nMarcas}, {m_ColoresMarcas.data(), nMarcas}, 8);
  for (const uint32_t i : m_ConOrdenes)
    for (const EditorWaypointOrder& o : escalas[i]->ordenes)
      if (o.iAccion == ModeloRuta::ENCARARSE && !o.pCrudo) l.FlechaAngulo(escalas[i]->vPos, o.fAngulo);
  const EditorWaypoint* pExtremo = m_bAtras ? m_Modelo.Primera() : m_Modelo.Ultima();
  // Previews the segment a click would add, so it is hidden while something is picked and when the
  // active end is a transfer or out of view.
  if (pExtremo && !m_pHover && !m_pTramoA && !m_PuertaHover && pExtremo->iTipo != EditorWaypoint::TRANSFER && enVista(*pExtremo))
    l.LineaPunteada(pExtremo->vPos, c.vMundo, BLANCO);
  if (!m_pHover) return;
  // Asks the same flags as OnLeftDouble, to show by a triangle whether the hovered waypoint leads
  // up or down.
  const bool bArriba = m_pHover->bEmerge || (m_pPrevio && m_pPrevio->bBucea);
  const bool bAbajo = !bArriba && (m_pHover->bBucea || (m_pPrevio && m_pPrevio->bEmerge));
  if (!bArriba && !bAbajo) return;
  const TPunto2F p = e.AVisor(m_pHover->vPos);
  const float cy = p.y + (bArriba ? -15.0f : 15.0f);
  // The first corner points up or down and the others follow at 120 degrees. For a waypoint at
  // (100, 100) leading up, the centre is (100, 85) and the corners are about (100, 77), (107, 89)
  // and (93, 89).
  const float a0 = bArriba ? -kPiRuta / 2 : kPiRuta / 2;
  TPunto2F v[3];
  for (int k = 0; k < 3; ++k) {
    const float a = a0 + static_cast<float>(k) * 2.0f * kPiRuta / 3.0f;
    v[k] = {p.x + 8.0f * std::cos(a), cy + 8.0f * std::sin(a)};
  }
  for (int k = 0; k < 3; ++k) l.LineaVisor(v[k], v[(k + 1) % 3], BLANCO);
}
