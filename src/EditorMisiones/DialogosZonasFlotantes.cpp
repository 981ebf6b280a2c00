// The floating zones' list dialog, the dialog of one zone and their templates.
#include "EditorMisiones/DialogosZonasFlotantes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "Base/Log.h"
#include "Base/Poligono2D.h"
#include "Base/SistemaWnd.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {

// Lets the user edit one floating zone in the game view and stores the result in its node.
// LoadFromNode fills the polygons, the scenario index and a text snapshot of the state. A mouse
// move without the left button runs Pick, and the next click, drag or DEL acts on the polygon,
// vertex or edge it found. SaveToNode takes a second snapshot and rewrites the keys only when the
// two differ. Both templates, the list's and the zone's, are registered together at the end.
CEditorDlg* CreaZona(EditorBlockHandle* h, EditorDocument* d) { return new FloatingZoneDialog(h, d); }

// Distance from p to the segment a-b (to the nearer end outside it).
float DistanciaASegmento(const TPunto2F& p, const TPunto2F& a, const TPunto2F& b) {
  // With a = (0, 0), b = (10, 0) and p = (13, 4), t comes out as 1.3, is clamped to 1, and the
  // result is hypot(3, 4) = 5. A segment of no length would divide by zero, so it takes t = 0 and
  // gives the distance to a.
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float l2 = dx * dx + dy * dy;
  float t = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

const SectionListDialog::TTipo kListaZonasFlotantes{"IDD_ZONASFLOTANTES", 1495, 1103, 1104, 1105, "NOMBRE", "<Sin_Nombre>", CreaZona};

FloatingZoneDialog::FloatingZoneDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_ZONAFLOTANTE", pHandle, pDocumento) {}

// The scenario control is left out because both kinds of zone have a scenario.
void FloatingZoneDialog::EnableKind() {
  for (int32_t id : {ID_AYUDA, ID_ETIQUETA_NOMBRE, ID_NOMBRE}) EnableControl(id, m_bPoligonal);
}

// The order counts: the scenario name must be in its control before muestra reads it back, and the
// snapshot comes last so that it covers everything loaded.
void FloatingZoneDialog::LoadFromNode() {
  if (m_pHandle && m_pHandle->HasKey("TODO_EL_ESCENARIO")) {
    m_bPoligonal = m_pHandle->GetNode()->GetKeyInt("TODO_EL_ESCENARIO") == 0;
  } else {
    GLOG("Cargando una zona flotante antigua. Se asume que es poligonal\n");
    m_bPoligonal = true;
  }
  CheckRadio(m_bPoligonal ? ID_POLIGONAL : ID_TODO, ID_TODO, ID_POLIGONAL);
  EnableKind();
  NodeToText(ID_NOMBRE, "NOMBRE");
  NodeToText(ID_ESCENARIO, "ESCENARIO");
  char szEscenario[TAM_ESCENARIO] = {};
  GetText(ID_ESCENARIO, szEscenario, sizeof(szEscenario));
  m_Poligonos.clear();
  m_Construccion.clear();
  // Shows a point of the zone's scenario and turns the scenario's name into the index that clicks
  // and drawing compare with the view. Without a world the index is -1.
  const auto muestra = [&](const TVector3& p) {
    if (g_pMissionEditor) g_pMissionEditor->GoToPosition(szEscenario, p);
    m_iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEscenario) : -1;
  };
  if (!m_bPoligonal) {
    muestra({0, 0, 0});
  } else if (const EditorNode* pLista = m_pHandle ? m_pHandle->GetByKey("LISTA_POLYS") : nullptr) {
    for (int32_t i = 0; i < pLista->GetCount(); ++i) {
      const EditorNode* pPoly = pLista->GetChild(i);
      TPoligono poligono;
      for (int32_t k = 0; pPoly && k < pPoly->GetCount(); ++k) {
        // A missing point stays at the origin and a missing polygon becomes an empty one, so the
        // positions in the list are kept.
        float v[3] = {0, 0, 0};
        if (const EditorNode* n = pPoly->GetChild(k)) n->GetVector3(v);
        poligono.push_back({v[0], v[1], v[2]});
      }
      m_Poligonos.push_back(std::move(poligono));
      // Only the first polygon moves the view. An empty list never gets here, so a new dialog
      // keeps scenario -1 and its first click adopts the scenario in view.
      if (m_Poligonos.size() == 1) muestra(m_Poligonos[0].empty() ? TVector3{0, 0, 0} : m_Poligonos[0][0]);
    }
  }
  m_sCargado = State();
}

// The polygon still under construction is not part of the state: until a right click closes it, it
// is neither compared nor saved.
std::string FloatingZoneDialog::State() {
  std::string s;
  char sz[TAM_TEXTO];
  for (int32_t id : {ID_NOMBRE, ID_ESCENARIO}) {
    GetText(id, sz, sizeof(sz));
    s += std::string(sz) + '\n';
  }
  s += m_bPoligonal ? "P\n" : "T\n";
  for (const TPoligono& poligono : m_Poligonos) {
    for (const TVector3& p : poligono) {
      // %a prints the exact binary value (1.5 gives 0x1.8p+0), so even the smallest move of a
      // vertex changes the text, where %f could round it away.
      std::snprintf(sz, sizeof(sz), "%a %a %a;", static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z));
      s += sz;
    }
    s += '\n';
  }
  return s;
}

void FloatingZoneDialog::SaveToNode() {
  // Accepted unchanged, the zone stays as it was read (points, key order and all).
  if (!m_pHandle || State() == m_sCargado) return;
  TextToNode(ID_NOMBRE, "NOMBRE", true);
  TextToNode(ID_ESCENARIO, "ESCENARIO", false);
  if (!m_bPoligonal) {
    m_pHandle->ReplaceText("TODO_EL_ESCENARIO", "1");
    // The two kinds exclude each other in the node: a zone over the whole scenario keeps no
    // polygon list.
    m_pHandle->DeleteKey("LISTA_POLYS");
    return;
  }
  // The nested lists are built from the inside out: three numbers make a point, points a polygon,
  // polygons the list. Each one is committed before its copy goes into the next.
  EditorListHandle lista;
  lista.Attach(nullptr, nullptr);
  for (const TPoligono& poligono : m_Poligonos) {
    EditorListHandle vertices;
    vertices.Attach(nullptr, nullptr);
    for (const TVector3& p : poligono) {
      EditorListHandle punto;
      punto.Attach(nullptr, nullptr);
      punto.AppendVector3(p.x, p.y, p.z);
      punto.Commit();
      vertices.AppendCopy(punto);
    }
    vertices.Commit();
    lista.AppendCopy(vertices);
  }
  lista.Commit();
  m_pHandle->ReplaceChild("LISTA_POLYS", lista);
  m_pHandle->ReplaceText("TODO_EL_ESCENARIO", "0");
}

// Changing the kind leaves the polygons in memory, so switching to the whole scenario and back
// loses nothing. Only a save drops them.
int32_t FloatingZoneDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  if (iId != ID_TODO && iId != ID_POLIGONAL) return 0;
  // The pair behaves as one group of automatic radio buttons.
  m_bPoligonal = iId == ID_POLIGONAL;
  CheckRadio(iId, ID_TODO, ID_POLIGONAL);
  EnableKind();
  return 1;
}

// Tries vertices, then edges, then the inside, one polygon at a time. The first polygon hit wins,
// so the inside of an earlier one hides a vertex of a later one.
void FloatingZoneDialog::Pick() {
  m_iPoligono = m_iVertice = m_iArista = -1;
  GERenderEscena* pVista = GetCurrentView();
  const TVector3& c = GetCursorPoint();
  for (size_t i = 0; i < m_Poligonos.size(); ++i) {
    const TPoligono& poligono = m_Poligonos[i];
    const int32_t n = static_cast<int32_t>(poligono.size());
    for (int32_t k = 0; k < n; ++k) {
      const TVector3& p = poligono[size_t(k)];
      if (std::sqrt((p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) + (p.z - c.z) * (p.z - c.z)) < kRadioVertice) {
        m_iPoligono = static_cast<int32_t>(i);
        m_iVertice = k;
        return;
      }
    }
    // Vertices are compared in world units and need no view. Edges and the inside are compared in
    // viewer pixels, so without a view they are skipped.
    if (!pVista) continue;
    const TPunto2F m = pVista->MundoAVisor(c);
    for (int32_t k = 0; k < n && n >= 2; ++k) {
      const TPunto2F a = pVista->MundoAVisor(poligono[size_t(k)]);
      // The modulo closes the outline: with 4 vertices, edge 3 runs from vertex 3 to vertex 0.
      const TPunto2F b = pVista->MundoAVisor(poligono[size_t((k + 1) % n)]);
      if (DistanciaASegmento(m, a, b) < kRadioArista) m_iArista = k;  // the last one that qualifies
    }
    if (m_iArista >= 0) {
      m_iPoligono = static_cast<int32_t>(i);
      return;
    }
    CPoligono2D proyectado;
    if (n < 1 || proyectado.SetNumPuntos(uint32_t(n)) != 0) continue;
    for (int32_t k = 0; k < n; ++k) {
      const TPunto2F a = pVista->MundoAVisor(poligono[size_t(k)]);
      proyectado[uint32_t(k)] = {a.x, a.y};
    }
    if (proyectado.PuntoDentro({m.x, m.y})) {
      m_iPoligono = static_cast<int32_t>(i);
      return;
    }
  }
}

// No pick is made while the button is down, so a drag keeps hold of its vertex even when the
// cursor passes over another one.
void FloatingZoneDialog::OnMouseMove() {
  if (!IsLeftButtonDown()) return Pick();
  if (m_iPoligono >= 0 && m_iVertice >= 0) m_Poligonos[size_t(m_iPoligono)][size_t(m_iVertice)] = GetCursorPoint();
}

void FloatingZoneDialog::OnLeftDown() {
  // The index and the control change together, because drawing uses the index and the save takes
  // the name from the control.
  const auto tomaEscenario = [&] {
    m_iEscenario = GetViewScenario();
    SetText(ID_ESCENARIO, GetViewScenarioName());
  };
  if (!m_bPoligonal) return tomaEscenario();
  // All polygons of a zone share one scenario, so a click in another is ignored. A press on a
  // vertex only begins a drag, which OnMouseMove carries out.
  if ((m_iEscenario >= 0 && m_iEscenario != GetViewScenario()) || m_iVertice >= 0) return;
  if (m_iArista >= 0 && m_iPoligono >= 0) {
    TPoligono& poligono = m_Poligonos[size_t(m_iPoligono)];
    // The new vertex goes after the edge's first one. On the closing edge 3 of 4 vertices that is
    // position 4, the end of the list.
    poligono.insert(poligono.begin() + m_iArista + 1, GetCursorPoint());
    return;
  }
  if (m_iPoligono >= 0) return;
  if (m_iEscenario < 0) tomaEscenario();
  m_Construccion.push_back(GetCursorPoint());
}

// Fewer than three points enclose no area, so such a construction is dropped instead of being
// closed.
void FloatingZoneDialog::OnRightDown() {
  if (!m_bPoligonal) return;
  if (m_Construccion.size() >= 3) m_Poligonos.push_back(m_Construccion);
  m_Construccion.clear();
}

void FloatingZoneDialog::OnKeyDown(int32_t iTecla) {
  if (!m_bPoligonal || iTecla != TECLA_SUPR || m_iPoligono < 0) return;
  TPoligono& poligono = m_Poligonos[size_t(m_iPoligono)];
  if (m_iVertice >= 0) poligono.erase(poligono.begin() + m_iVertice);
  else m_Poligonos.erase(m_Poligonos.begin() + m_iPoligono);
  // With no polygon left the zone is bound to no scenario, and the next click may choose another.
  if (m_Poligonos.empty() && m_Construccion.empty()) m_iEscenario = -1;
  // The erased item has shifted the indices, so the old pick can't be used again.
  Pick();
}

int32_t FloatingZoneDialog::DrawOverlay() {
  GERenderEscena* pVista = GetCurrentView();
  if (!m_bPoligonal || m_iEscenario != GetViewScenario() || !pVista) return 0;
  for (size_t i = 0; i < m_Poligonos.size(); ++i) {
    const TPoligono& poligono = m_Poligonos[i];
    const uint32_t n = static_cast<uint32_t>(poligono.size());
    CPoligono2D proyectado;
    bool bConvexo = n >= 3 && proyectado.SetNumPuntos(n) == 0;
    for (uint32_t k = 0; bConvexo && k < n; ++k) {
      const TPunto2F a = pVista->MundoAVisor(poligono[k]);
      proyectado[k] = {a.x, a.y};
    }
    // Convexity is tested on the projected outline. Blue marks a polygon that fails the test or
    // has fewer than three vertices, and it wins over the colours of the picked one.
    bConvexo = bConvexo && proyectado.GiroConvexo() != 0;
    const bool bElegido = static_cast<int32_t>(i) == m_iPoligono;
    const uint16_t uArista = !bConvexo ? AZUL : bElegido ? AMARILLO : BLANCO;
    const uint16_t uVertice = !bConvexo ? AZUL : bElegido ? ROJO : VERDE;
    for (uint32_t k = 0; n >= 2 && k < n; ++k) DrawLine(poligono[k], poligono[(k + 1) % n], uArista);
    for (const TVector3& p : poligono) DrawSquare(p, 4, uVertice);
  }
  // Starting at 1 also covers an empty construction. Its closing edge is not drawn, since the
  // polygon is still open.
  for (size_t k = 1; k < m_Construccion.size(); ++k) DrawLine(m_Construccion[k - 1], m_Construccion[k], AMARILLO);
  for (const TVector3& p : m_Construccion) DrawSquare(p, 4, ROJO);
  return 0;
}

void RegistraPlantillasZonasFlotantes() {
  // The first literal is split after \xF1 because the letters "ada" are hexadecimal digits and
  // would be read as part of the escape.
  RegistraPlantillaListaSeccion(kListaZonasFlotantes, "Zonas Flotantes de Sectores",
                                "  A\xF1" "ada una zona con el bot\xF3n '+'. B\xF3rrela seleccion\xE1ndola y pulsando '-' y "
                                "ed\xEDtela haciendo doble click sobre la misma o seleccionando y pulsando '?'");
  using T = TControlPlantilla::Tipo;
  TPlantillaDialogo p;
  p.szTitulo = "Zona Flotante";
  p.iAncho = 330;
  p.iAlto = 250;
  // The labels numbered -1 and -2 are never addressed by the dialog. The help text and the name
  // label have real ids because EnableKind switches them.
  p.controles = {
      {-1, T::texto, "Seleccione el tipo de zona", {8, 8, 314, 18}},
      {FloatingZoneDialog::ID_TODO, T::radio, "Todos los sectores del escenario", {14, 30, 300, 20}},
      {FloatingZoneDialog::ID_POLIGONAL, T::radio, "Sectores delimitados por un pol\xEDgono", {14, 54, 300, 20}},
      {FloatingZoneDialog::ID_AYUDA, T::texto,
       "  Haga click con el bot\xF3n izquierdo en el mundo para crear los puntos del pol\xEDgono. Para cerrar el "
       "pol\xEDgono haga click con el bot\xF3n derecho.",
       {8, 80, 314, 60}},
      {FloatingZoneDialog::ID_ETIQUETA_NOMBRE, T::texto, "Nombre de la zona", {8, 148, 120, 20}},
      {FloatingZoneDialog::ID_NOMBRE, T::edicion, "", {130, 146, 192, 22}},
      {-2, T::texto, "Escenario", {8, 178, 120, 20}},
      {FloatingZoneDialog::ID_ESCENARIO, T::edicion, "", {130, 176, 192, 22}},
      {IDOK, T::boton, "OK", {190, 218, 62, 24}, EST_POR_DEFECTO},
      {IDCANCEL, T::boton, "Cancel", {260, 218, 62, 24}}};
  RegistraPlantillaDialogo("IDD_ZONAFLOTANTE", std::move(p));
}
