// The post and track dialogs and their templates.
#include "EditorMisiones/DialogosPostePista.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "Base/MatematicaDet.h"
#include "EditorMisiones/EditorAbre_local.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Utils/Geometria.h"

namespace {

// Lets the user place a post along a cable and draw a track line with points in front of it and
// behind it, directly on the map. Both dialogs load node values into members, change those members
// from mouse, slider and key events, and write them back in SaveToNode. DrawOverlay paints the
// current members, so an edit shows before it is stored. The mission editor's instance preview
// supplies the element's own point, around which the track line is built.
constexpr uint16_t kVerdePoste = 0x07E0, kGrisPoste = 0x8410;

// The floor height under the point in the scenario's map; the point's own height when none.
float Suelo(int32_t iEscenario, const TVector3& p) {
  // Each lookup may fail, for want of a world, a map or a sector under the point; the result is
  // then p.z, so callers get a usable height in every case.
  const CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
  const CSector* s = pMapa ? pMapa->GetSector(p.x, p.y, p.z) : nullptr;
  return s ? s->GetAltura(p.x, p.y) : p.z;
}

}  // namespace

TVector3 CurrentElementPoint(int32_t* pEscenario) {
  // Without a mission editor the preview keeps its default values. Callers that need only the
  // point pass null for the scenario.
  TInstancePreview e;
  if (g_pMissionEditor) g_pMissionEditor->GetInstancePreview(e);
  if (pEscenario) *pEscenario = e.iEscenario;
  return e.vPos;
}

// --- The post -----------------------------------------------------------------------------------

PostDialog::PostDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_CPOSTE", pHandle, pDocumento) {}

void PostDialog::InitControls() {
  SetSliderRange(ID_ALTURA, 0, 300);
  SetSliderRange(ID_RADIO, 0, 100);
  // The cable names must be in the combo before LoadFromNode selects one by text.
  FillCableCombo(ID_CABLE);
}

bool PostDialog::ReadCable() {
  // The state is cleared first, so any failure leaves the scenario at -1, which OnLeftDown and
  // DrawOverlay take as "no cable".
  m_vA = m_vB = {0, 0, 0};
  m_iEscenarioCable = -1;
  const int32_t k = ComboGetCurSel(ID_CABLE);
  char sz[TAM_TEXTO] = {};
  // Entry 0 stands for no cable, as in SaveToNode, so a name is read only from index 1 up. An
  // empty name skips the lookup, and a cable object of another class fails the cast and is
  // refused.
  if (k > 0) ComboGetText(ID_CABLE, k, sz, sizeof(sz));
  const auto* c = sz[0] && g_pMundo ? dynamic_cast<const CCable*>(g_pMundo->GetCable(sz)) : nullptr;
  if (!c || c->GetNumNodos() == 0) return false;
  const CCable::TNodo& a = c->GetNodo(0);
  // Only the first and last nodes are kept, so the rest of the dialog treats the cable as one
  // straight stretch. With a single node both ends coincide.
  const CCable::TNodo& b = c->GetNodo(c->GetNumNodos() - 1);
  m_vA = {a.x, a.y, a.z};
  m_vB = {b.x, b.y, b.z};
  m_iEscenarioCable = c->GetEscenario();
  return true;
}

void PostDialog::LoadFromNode() {
  NodeToPosition(ID_OCLUSOR, "POSICION_POSTE_OCLUSOR");
  NodeToSlider(ID_RADIO, "RADIO_POSTE_OCLUSOR");
  NodeToSlider(ID_ALTURA, "ALTURA");
  NodeToCombo(ID_CABLE, "CABLE");
  // Reads the combo's selection, so it has to follow the NodeToCombo call for CABLE.
  ReadCable();
  float v[3] = {0, 0, 0};
  if (m_pHandle) m_pHandle->GetKeyVector3("POSICION_BICHO", v);
  m_vPoste = {v[0], v[1], v[2]};
}

void PostDialog::SaveToNode() {
  if (!m_pHandle) return;
  TripleToNode(ID_OCLUSOR, "POSICION_POSTE_OCLUSOR");
  SliderToNode(ID_RADIO, "RADIO_POSTE_OCLUSOR");
  SliderToNode(ID_ALTURA, "ALTURA");
  const int32_t k = ComboGetCurSel(ID_CABLE);
  // Entry 0 or no selection removes the key, so that no stale cable name remains in the node.
  if (k <= 0) {
    m_pHandle->DeleteKey("CABLE");
  } else {
    ComboGetText(ID_CABLE, k, m_szTextBuffer, TAM_TEXTO);
    m_pHandle->ReplaceText("CABLE", m_szTextBuffer);
  }
  const float v[3] = {m_vPoste.x, m_vPoste.y, m_vPoste.z};
  m_pHandle->SetVectorInt("POSICION_BICHO", v);
}

int32_t PostDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  if (iId != ID_CABLE || iCodigo != CBN_SELCHANGE) return 0;
  // ReadCable stands first in the condition so that the cable members are refreshed even when
  // there is no editor to move the view. The view then goes to the cable's first node.
  if (ReadCable() && g_pMissionEditor && g_pMundo)
    if (const char* sz = g_pMundo->GetNombreEscenario(m_iEscenarioCable)) g_pMissionEditor->GoToPosition(sz, m_vA);
  return 1;
}

void PostDialog::OnLeftDown() {
  if (!GetSectorUnderCursor() || m_iEscenarioCable < 0) return;
  const TVector3& m = GetCursorPoint();
  float t1 = 0, t2 = 0;
  // The cable is handed over in plan as a start and an offset, without heights. For ends (100, 0)
  // and (300, 0), p is (100, 0) and d is (200, 0), so t = 0.5 stands for (200, 0).
  const TVector2 p{m_vA.x, m_vA.y}, d{m_vB.x - m_vA.x, m_vB.y - m_vA.y};
  const int32_t n = InterseccionSegmentoCirculo(p, d, {m.x, m.y}, 324.0f, t1, t2);
  // A crossing counts only between the cable's ends, with t from 0 to 1. t2 is looked at only when
  // two crossings were found; clicks that meet neither condition leave the post where it was.
  const bool bCruza = (n >= 1 && t1 >= 0 && t1 <= 1) || (n == 2 && t2 >= 0 && t2 <= 1);
  if (!bCruza) return;
  m_vPoste.x = m.x;
  m_vPoste.y = m.y;
  // x and y are already the new ones while z is still the previous height, which also remains if
  // no sector is found.
  m_vPoste.z = Suelo(m_iEscenarioCable, m_vPoste);
  // The same click also fills the occluder position control, so the post and its occluder are set
  // together.
  MousePosToControls(ID_OCLUSOR, 0, false, false);
}

int32_t PostDialog::DrawOverlay() {
  const float fAltura = static_cast<float>(GetSliderPos(ID_ALTURA));
  DrawCircle(CurrentElementPoint(nullptr), 2, fAltura, BLANCO);
  float v[3];
  ReadVector(ID_OCLUSOR, v);
  const TVector3 q{v[0], v[1], v[2]};
  DrawSquare(q, 4, kVerdePoste);
  DrawCircle(q, static_cast<float>(GetSliderPos(ID_RADIO)), fAltura, BLANCO);
  if (m_iEscenarioCable >= 0) {
    DrawLine(m_vA, m_vB, kGrisPoste);
    // The cable is drawn twice: grey at its own height and yellow between the floor heights under
    // its two ends.
    const TVector3 a{m_vA.x, m_vA.y, Suelo(m_iEscenarioCable, m_vA)}, b{m_vB.x, m_vB.y, Suelo(m_iEscenarioCable, m_vB)};
    DrawLine(a, b, AMARILLO);
  }
  DrawSquare(m_vPoste, 4, kVerdePoste);
  return 0;
}

// --- The track ----------------------------------------------------------------------------------

TrackDialog::TrackDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_CPISTA", pHandle, pDocumento) {}

void TrackDialog::InitControls() {
  SetSliderRange(ID_ORIENTACION, 0, 359);
  // New points take their side from this radio button, so one side must be chosen from the start.
  Check(ID_DELANTE, 1);
}

void TrackDialog::LineFromOrientation() {
  const TVector3 p = CurrentElementPoint(nullptr);
  const double theta = det::radians_from_angle(det::angle_from_degrees(GetSliderPos(ID_ORIENTACION)));
  constexpr double kMedioPi = 1.570796;
  // The line runs at right angles to the orientation, 1000 units to each side of the element. With
  // theta 0 and the element at (500, 500), it starts near (500, 1500) and ends near (500, -500).
  m_vInicio = {static_cast<float>(p.x + 1000 * det::cos(theta + kMedioPi)), static_cast<float>(p.y + 1000 * det::sin(theta + kMedioPi)), p.z};
  m_vFin = {static_cast<float>(p.x + 1000 * det::cos(theta - kMedioPi)), static_cast<float>(p.y + 1000 * det::sin(theta - kMedioPi)), p.z};
}

void TrackDialog::LoadFromNode() {
  // Gives a default line from the slider, which stays unless both end points are stored.
  LineFromOrientation();
  if (m_pHandle && m_pHandle->HasKey("PUNTO_INICIAL") && m_pHandle->HasKey("PUNTO_FINAL")) {
    float a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
    m_pHandle->GetKeyVector3("PUNTO_INICIAL", a);
    m_pHandle->GetKeyVector3("PUNTO_FINAL", b);
    m_vInicio = {a[0], a[1], a[2]};
    m_vFin = {b[0], b[1], b[2]};
    // Reverses LineFromOrientation: the direction from end to start is the orientation plus 90
    // degrees. Start (500, 1500) and end (500, -500) give 90, hence 0.
    const double grados = det::degrees_from_angle(det::angle_from_atan2(a[1] - b[1], a[0] - b[0])) - 90.0;
    const int32_t i = det::to_int32(grados);
    // The % operator keeps the sign of its left side, so -90 needs the added 360 to become 270 and
    // fit the slider's range of 0 to 359.
    SetSliderPos(ID_ORIENTACION, ((i % 360) + 360) % 360);
  }
  int32_t iEscenarioActual = -1;
  CurrentElementPoint(&iEscenarioActual);
  m_Puntos.clear();
  m_iElegido = -1;
  for (const auto& [szClave, bDelante] : {std::pair{"PUNTOS_DELANTE", true}, std::pair{"PUNTOS_DETRAS", false}}) {
    const EditorNode* pLista = m_pHandle ? m_pHandle->GetByKey(szClave) : nullptr;
    for (int32_t i = 0; pLista && i < pLista->GetCount(); ++i) {
      const EditorNode* p = pLista->GetChild(i);
      if (!p || p->GetCount() < 3) continue;
      const TVector3 v{p->GetChild(0)->GetFloat(), p->GetChild(1)->GetFloat(), p->GetChild(2)->GetFloat()};
      int32_t iEscenario = iEscenarioActual;
      // A point may hold just three coordinates, and then belongs to the current element's
      // scenario. A fourth element names the scenario, with -1 when its text is null.
      if (p->GetCount() >= 4 && g_pMundo) {
        char sz[TAM_ESCENARIO] = {};
        const char* t = p->GetChild(3)->GetText(sz, sizeof(sz));
        iEscenario = t ? g_pMundo->GetIndiceEscenario(t) : -1;
      }
      // A point whose sector is not found is dropped.
      const CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
      if (pMapa && pMapa->GetSector(v.x, v.y, v.z)) m_Puntos.push_back({iEscenario, v, bDelante});
    }
  }
}

void TrackDialog::SaveToNode() {
  if (!m_pHandle) return;
  const float a[3] = {m_vInicio.x, m_vInicio.y, m_vInicio.z}, b[3] = {m_vFin.x, m_vFin.y, m_vFin.z};
  m_pHandle->SetVectorInt("PUNTO_INICIAL", a);
  m_pHandle->SetVectorInt("PUNTO_FINAL", b);
  // Points are split by side but keep their relative order, which is the numbering DrawOverlay
  // shows. The scenario name is written as a fourth element, so reloading does not depend on the
  // current element.
  EditorListNode delante, detras;
  char sz[64];
  for (const TPunto& p : m_Puntos) {
    auto punto = std::make_unique<EditorListNode>();
    for (float f : {p.v.x, p.v.y, p.v.z}) {
      std::snprintf(sz, sizeof(sz), "%f", static_cast<double>(f));
      punto->Append(std::make_unique<EditorValueNode>(sz));
    }
    const char* szEsc = g_pMundo ? g_pMundo->GetNombreEscenario(p.iEscenario) : nullptr;
    punto->Append(std::make_unique<EditorValueNode>(szEsc ? szEsc : ""));
    (p.bDelante ? delante : detras).Append(std::move(punto));
  }
  m_pHandle->ReplaceNode("PUNTOS_DELANTE", &delante);
  m_pHandle->ReplaceNode("PUNTOS_DETRAS", &detras);
}

int32_t TrackDialog::OnMessage(uint32_t uMensaje, uint64_t, int64_t lParam) {
  // Only moving this slider rebuilds the line, so end points loaded from the node stay exact until
  // the user turns it.
  if (uMensaje == WM_HSCROLL && lParam == ID_ORIENTACION) LineFromOrientation();
  return 0;
}

void TrackDialog::OnLeftDown() {
  const CSector* s = GetSectorUnderCursor();
  // A chosen index means the cursor is on an existing point, so the click grabs that one instead
  // of inserting another.
  if (!s || m_iElegido >= 0) return;
  m_Puntos.push_back({s->GetIndiceEscenario(), GetCursorPoint(), IsChecked(ID_DELANTE)});
  // The new point is chosen at once, so keeping the button down drags it in OnMouseMove.
  m_iElegido = static_cast<int32_t>(m_Puntos.size()) - 1;
}

void TrackDialog::OnRightDown() {
  if (GetSectorUnderCursor() && m_iElegido >= 0) m_Puntos[size_t(m_iElegido)].bDelante = !m_Puntos[size_t(m_iElegido)].bDelante;
}

void TrackDialog::OnMouseMove() {
  // While the button is held the choice is frozen, so a drag passing over other points does not
  // switch to them.
  if (IsLeftButtonDown()) {
    if (m_iElegido >= 0) m_Puntos[size_t(m_iElegido)].v = GetCursorPoint();
    return;
  }
  m_iElegido = -1;
  const GERenderEscena* vista = GetCurrentView();
  if (!vista) return;
  const TPunto2F c = GetCursorView();
  const TParametrosVista pv = vista->GetParametrosVista();
  // Brings the cursor into the viewer's coordinates: with c.x 150, pv.x 100 and zoom 2, cx is 100.
  // The reach of 10 is measured after zooming, and the earliest point in the list wins when
  // several are near.
  const float cx = (c.x - pv.x) * pv.zoom, cy = (c.y - pv.y) * pv.zoom;
  for (size_t i = 0; i < m_Puntos.size(); ++i) {
    const TPunto2F s = vista->MundoAVisor(m_Puntos[i].v);
    if (std::hypot(s.x - cx, s.y - cy) < 10.0f) {
      m_iElegido = static_cast<int32_t>(i);
      return;
    }
  }
}

void TrackDialog::OnKeyDown(int32_t iTecla) {
  if (iTecla != TECLA_SUPR || m_iElegido < 0) return;
  m_Puntos.erase(m_Puntos.begin() + m_iElegido);
  // Later points have moved down one place, so the old index would select a neighbour or lie past
  // the end.
  m_iElegido = -1;
}

int32_t TrackDialog::DrawOverlay() {
  DrawLine(m_vInicio, m_vFin, AMARILLO);
  const TVector3 p = CurrentElementPoint(nullptr);
  // Turns the line's direction a quarter turn, (dx, dy) to (-dy, dx), to get the forward heading.
  // From (500, 1500) to (500, -500) this gives (2000, 0), heading 0, so the arrow follows the
  // stored line and not the slider.
  const double grados = det::degrees_from_angle(det::angle_from_atan2(m_vFin.x - m_vInicio.x, -(m_vFin.y - m_vInicio.y)));
  DrawAngleArrow(p, static_cast<float>(grados));
  const bool bOrden = IsChecked(ID_ORDEN);
  int32_t nDelante = 0, nDetras = 0;
  char sz[16];
  for (size_t i = 0; i < m_Puntos.size(); ++i) {
    const TPunto& q = m_Puntos[i];
    const uint16_t uColor = int32_t(i) == m_iElegido ? kVerdePoste : q.bDelante ? BLANCO : ROJO;
    DrawSquare(q.v, 5, uColor);
    if (!bOrden) continue;
    // Each side has its own count starting at 1, so front and rear points are numbered separately.
    std::snprintf(sz, sizeof(sz), "%d", q.bDelante ? ++nDelante : ++nDetras);
    DrawText({q.v.x + 4, q.v.y, q.v.z}, BLANCO, sz);
  }
  DrawSquare(p, 6, kVerdePoste);
  return 0;
}

// --- Templates ----------------------------------------------------------------------------------

void RegistraPlantillasPostePista() {
  using T = TControlPlantilla::Tipo;
  using editor_abre::Ru;
  editor_abre::Registra("IDD_CPOSTE", "Comportamiento Poste", 180, 170,
                        {{-1, T::texto, "Altura del poste", Ru(7, 4, 166, 10)},
                         {1031, T::barra, "", Ru(7, 16, 166, 16)},
                         {-2, T::texto, "Cable asociado al poste", Ru(7, 36, 166, 10)},
                         {1434, T::combo, "", Ru(7, 48, 166, 80), EST_ORDENADA},
                         {-3, T::grupo, "Posici\xF3n del poste oclusor (hacer click sobre el mapa)", Ru(4, 68, 172, 76)},
                         {1433, T::edicion, "", Ru(10, 82, 160, 12), EST_SOLO_LECTURA},
                         {-4, T::texto, "Radio del poste oclusor", Ru(10, 100, 160, 10)},
                         {1432, T::barra, "", Ru(10, 112, 160, 16)},
                         {IDOK, T::boton, "OK", Ru(7, 150, 50, 14), EST_POR_DEFECTO},
                         {IDCANCEL, T::boton, "Cancel", Ru(123, 150, 50, 14)}});
  // The opening question mark is a separate literal because the D after \xBF is a hex digit and
  // would be read into the escape.
  editor_abre::Registra(
      "IDD_CPISTA", "Comportamiento Pista", 200, 190,
      {{-1, T::texto,
        "Indique la orientaci\xF3n de la l\xEDnea que dividir\xE1 el escenario en dos semiplanos. La flecha apunta \"hacia "
        "adelante\"",
        Ru(7, 4, 186, 28)},
       {1440, T::barra, "", Ru(7, 34, 186, 16)},
       {-2, T::texto, "\xBF" "D\xF3nde se van a insertar los puntos?", Ru(7, 56, 186, 10)},
       {1441, T::radio, "Por delante", Ru(7, 68, 80, 10)},
       {1442, T::radio, "Por detr\xE1s", Ru(93, 68, 80, 10)},
       {1443, T::check, "Mostrar orden de los puntos", Ru(7, 84, 186, 10)},
       {-3, T::texto,
        "Para insertar puntos, haga click con el bot\xF3n izqdo. del rat\xF3n sobre el mapa. Puede moverlos arrastr\xE1ndolos. "
        "Se borran con la tecla 'Supr'.",
        Ru(7, 100, 186, 36)},
       {IDOK, T::boton, "OK", Ru(7, 170, 50, 14), EST_POR_DEFECTO},
       {IDCANCEL, T::boton, "Cancel", Ru(143, 170, 50, 14)}});
}
