// The per-view polygon and collision polygon dialogs over the game view.
#include "EditorMisiones/DialogosZonas.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "Base/MatematicaDet.h"
#include "Base/SistemaWnd.h"
#include "Desarrollo/PantallaAVisor.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/MissionEditor.h"
#include "EditorMisiones/VistaEditor.h"
#include "EditorMisiones/EditorNodes.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {

// Builds the dialog templates and runs the dialogs that edit zones and collision volumes over the
// game view. Every dialog constructor here registers the templates first and then hands its
// template name to the base dialog. LoadFromNode moves the mission node's keys into sliders, boxes
// and point lists, mouse and slider events change those, DrawOverlay paints from their current
// values, and SaveToNode writes them back under the same keys. Position and angle come from the
// edited instance's preview, unless a fixed origin under POSFIJA replaces the position.
void RegistraPlantillaZona(const char* szNombre, TPlantillaDialogo d) {
  if (!BuscaPlantillaDialogo(szNombre)) RegistraPlantillaDialogo(szNombre, std::move(d));
}

// A point of the camera's picture in the viewer's pixels, through the view the editor last drew.
TPunto2F CamaraAVisor(const TPunto2F& p) {
  // Starts as the input, so with no current view the point comes back unconverted.
  TPunto2F s = p;
  if (const GERenderEscena* v = CEditorDlg::GetCurrentView()) PantallaAVisor(v->GetParametrosVista(), s, p);
  return s;
}

}  // namespace

// Runs from every dialog constructor through a comma expression, so the templates exist before the
// base class receives the name. Repeated calls build the lists again, but RegistraPlantillaZona
// drops any name that is already registered.
void RegistraPlantillasZonas() {
  using T = TControlPlantilla::Tipo;
  // The origin controls of the prism, the cylinder and the puddle, from a row down.
  const auto origen = [](int32_t y, bool bBase) {
    // Rows hang from y: with y = 128 the origin row falls at 152, the base label at 180 and the
    // base slider at 200.
    std::vector<TControlPlantilla> c = {
        {ID_ZONA_FIJA, T::check, "Posici\xF3n fija", {8, y, 120, 20}},
        {ID_ZONA_ORIGEN, T::edicion, "", {8, y + 24, 150, 22}, EST_SOLO_LECTURA},
        {ID_ZONA_PICK, T::check, "?", {164, y + 24, 26, 22}, EST_PULSADOR},
        {ID_ZONA_ESCENARIO, T::edicion, "", {196, y + 24, 116, 22}, EST_SOLO_LECTURA | EST_MAYUSCULAS}};
    // The puddle passes false and gets no base slider, which is why CylinderZoneDialog skips
    // RangoBase when m_bCharco is set.
    if (bBase) {
      c.push_back({-1, T::texto, "Puede cambiar la altura de la base", {8, y + 52, 300, 18}});
      c.push_back({ID_ZONA_BASE, T::barra, "", {8, y + 72, 300, 24}});
    }
    return c;
  };
  const auto plantilla = [](const char* szTitulo, int32_t iAlto, std::vector<TControlPlantilla> c) {
    // The buttons are placed from the bottom edge, so iAlto alone moves them: a height of 270 puts
    // them at y = 236.
    c.push_back({IDOK, T::boton, "OK", {172, iAlto - 34, 60, 24}, EST_POR_DEFECTO});
    c.push_back({IDCANCEL, T::boton, "Cancel", {244, iAlto - 34, 60, 24}});
    return TPlantillaDialogo{szTitulo, 320, iAlto, std::move(c)};
  };
  std::vector<TControlPlantilla> prisma = {
      {-2, T::texto,
       "  Hacer click con el bot\xF3n izquierdo en la ventana de juego para definir los puntos del pol\xEDgono. Para mover los "
       "v\xE9rtices seleccionarlos con el rat\xF3n, pulsar bot\xF3n izquierdo y arrastrar. Borrar con la tecla 'Del' cuando est\xE9 "
       "seleccionado.",
       {8, 8, 304, 64}},
      {-3, T::texto, "Indique la altura del pol\xEDgono", {8, 76, 300, 18}},
      {ID_ZONA_ALTURA, T::barra, "", {8, 96, 300, 24}}};
  // The base slider ends at 128 + 72 + 24 = 224, just above the buttons at 236. Adding a row above
  // means raising both this start and the height of 270.
  for (auto& c : origen(128, true)) prisma.push_back(c);
  RegistraPlantillaZona("IDD_ZPOLY3D", plantilla("Zona de selecci\xF3n poligonal", 270, prisma));
  std::vector<TControlPlantilla> cilindro = {
      {-4, T::texto,
       "Especificar radio y altura del cilindro moviendo los slide-bars. Los cambios se ven reflejados en la ventana del juego.",
       {8, 8, 304, 36}},
      {-5, T::texto, "Radio del cilindro", {8, 48, 300, 18}},
      {ID_ZONA_RADIO, T::barra, "", {8, 66, 300, 24}},
      {-6, T::texto, "Altura del cilindro", {8, 94, 300, 18}},
      {ID_ZONA_ALTURA, T::barra, "", {8, 112, 300, 24}}};
  // Here the base slider ends at 142 + 96 = 238 and the buttons start at 284 - 34 = 250.
  for (auto& c : origen(142, true)) cilindro.push_back(c);
  RegistraPlantillaZona("IDD_ZCYLINDER", plantilla("Cilindro", 284, cilindro));
  std::vector<TControlPlantilla> charco = {
      {-7, T::texto,
       "Especificar radio del charco moviendo el slide-bar. Los cambios se ven reflejados en la ventana del juego.",
       {8, 8, 304, 36}},
      {-8, T::texto, "Radio del charco", {8, 48, 300, 18}},
      {ID_ZONA_RADIO, T::barra, "", {8, 66, 300, 24}}};
  for (auto& c : origen(96, false)) charco.push_back(c);
  RegistraPlantillaZona("IDD_ZCHARCO", plantilla("Zona de selecci\xF3n Charco", 190, charco));
  RegistraPlantillaZona("IDD_ZSPHERE", plantilla("Esfera", 120,
                                                 {{-9, T::texto, "Especificar el di\xE1metro de la esfera moviendo el slide-bar", {8, 8, 304, 18}},
                                                  {ID_ZONA_RADIO, T::barra, "", {8, 30, 300, 24}}}));
  using L = ExtrudedLineZoneDialog;
  std::vector<TControlPlantilla> linea;
  int32_t y = 8;
  // Five rows of 28 starting at 8 leave y at 148, where the two check boxes go. The height y + 64
  // is then 212, with the buttons at 178.
  for (const auto& [id, sz] : {std::pair{L::ID_ALTURA, "Altura"}, {L::ID_ANCHO_DER, "Ancho der."}, {L::ID_ANCHO_IZQ, "Ancho izq."},
                               {L::ID_DESP_Z, "Desp. vertical"}, {L::ID_DESP_ATRAS, "Desp. atr\xE1s"}}) {
    // The label's id is derived from its slider's id and shifted below zero, so the labels get
    // distinct ids without a separate list.
    linea.push_back({-100 - id, T::texto, sz, {8, y + 4, 90, 18}});
    linea.push_back({id, T::barra, "", {100, y, 210, 24}});
    y += 28;
  }
  linea.push_back({L::ID_OCULTAR, T::check, "Ocultar si est\xE1 invertido", {8, y, 200, 20}});
  linea.push_back({L::ID_IGUALAR, T::check, "Igualar", {216, y, 90, 20}});
  RegistraPlantillaZona("IDD_LINEXTRU", plantilla("Zona de selecci\xF3n LinExtru", y + 64, linea));
  RegistraPlantillaZona(
      "IDD_ZPOLYSAPELO",
      {"Pol\xEDgono a las cuatro vistas", 320, 200,
       {{PerViewZoneDialog::ID_ABSOLUTO, T::check, "Es pol\xEDgono absoluto", {8, 8, 200, 20}},
        {-11, T::texto,
         "  Se deber\xE1 definir un volumen distinto para cada una de las posibles vistas. Para ello, seleccionar una "
         "vista con las teclas 'AV_PAG' y 'RET_PAG' y definir los puntos del pol\xEDgono haciendo click en la ventana de "
         "juego.",
         {8, 32, 304, 64}},
        {-12, T::texto,
         "  Los puntos pueden ser arrastrados con el rat\xF3n pinchando sobre ellos. Pueden borrarse colocando el rat\xF3n "
         "encima de los mismos y pulsando la tecla 'Del'.",
         {8, 100, 304, 50}},
        {IDOK, T::boton, "OK", {172, 166, 60, 24}, EST_POR_DEFECTO},
        {IDCANCEL, T::boton, "Cancel", {244, 166, 60, 24}}}});
  // The last text is split after \xFA because a hex escape takes in every hex digit that follows,
  // and the next letter, 'e', is one.
  RegistraPlantillaZona(
      "IDD_VOLCOLPOLY",
      {"Volumen de Colisi\xF3n", 320, 170,
       {{-13, T::texto, "Defina la altura del pol\xEDgono", {8, 8, 200, 18}},
        {CollisionPolygonDialog::ID_ALTURA, T::barra, "", {8, 28, 300, 24}},
        {-14, T::texto,
         "  Defina los puntos del pol\xEDgono haciendo click sobre el mapa. Da igual el orden de los mismos. Para "
         "borrarlos, sit\xFA" "ese sobre ellos con el rat\xF3n y pulse 'Supr.'",
         {8, 60, 304, 60}},
        {IDOK, T::boton, "OK", {172, 136, 60, 24}, EST_POR_DEFECTO},
        {IDCANCEL, T::boton, "Cancel", {244, 136, 60, 24}}}});
}

// Compares the template name exactly, case included, and returns a newly allocated dialog without
// keeping a pointer to it. A null or unmatched name gives nullptr, so the caller can tell that the
// template does not belong to this group.
CEditorDlg* CreaDialogoZonas(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento) {
  if (!szPlantilla) return nullptr;
  if (std::strcmp(szPlantilla, "IDD_ZPOLY3D") == 0) return new PrismZoneDialog(pHandle, pDocumento);
  if (std::strcmp(szPlantilla, "IDD_ZCYLINDER") == 0) return new CylinderZoneDialog(pHandle, pDocumento, false);
  // The cylinder and the puddle share one class. The flag selects the template and turns off the
  // height and base handling.
  if (std::strcmp(szPlantilla, "IDD_ZCHARCO") == 0) return new CylinderZoneDialog(pHandle, pDocumento, true);
  if (std::strcmp(szPlantilla, "IDD_ZSPHERE") == 0) return new SphereZoneDialog(pHandle, pDocumento);
  if (std::strcmp(szPlantilla, "IDD_LINEXTRU") == 0) return new ExtrudedLineZoneDialog(pHandle, pDocumento);
  if (std::strcmp(szPlantilla, "IDD_ZPOLYSAPELO") == 0) return new PerViewZoneDialog(pHandle, pDocumento);
  if (std::strcmp(szPlantilla, "IDD_VOLCOLPOLY") == 0) return new CollisionPolygonDialog(pHandle, pDocumento);
  return nullptr;
}

// --- The polygon per camera view ------------------------------------------------------------

PerViewZoneDialog::PerViewZoneDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasZonas(), "IDD_ZPOLYSAPELO"), pHandle, pDocumento) {}

// Without a handle or a node nothing is read, and the polygons stay as they were constructed.
void PerViewZoneDialog::LoadFromNode() {
  if (m_pHandle && m_pHandle->GetNode()) m_Poligonos.Carga(*m_pHandle->GetNode());
}

void PerViewZoneDialog::SaveToNode() {
  if (!m_pHandle) return;
  m_pHandle->ReplaceText("ABSOLUTO", "ABS");
  // The local l owns the new list until the method ends; ReplaceNode receives just the raw
  // pointer.
  const auto l = m_Poligonos.GuardaPoligonos();
  m_pHandle->ReplaceNode("POLIGONOS", l.get());
}

// The parent's overlay is painted first so that the polygon lands on top of it. CamaraAVisor is
// passed as the conversion from camera to viewer pixels, the same one OnMouseMove uses, so drawing
// and hit testing agree.
int32_t PerViewZoneDialog::DrawOverlay() {
  if (m_pParentDlg) m_pParentDlg->DrawOverlay();
  LienzoDialogo l(*this);
  m_Poligonos.Dibuja(l, m_iCameraNumber, CamaraAVisor);
  return 0;
}

void PerViewZoneDialog::OnLeftDown() { m_Poligonos.OnLeftDown(CursorDe(*this), m_iCameraNumber); }
void PerViewZoneDialog::OnMouseMove() { m_Poligonos.OnMouseMove(CursorDe(*this), m_iCameraNumber, CamaraAVisor); }

// --- The collision polygon ------------------------------------------------------------------

CollisionPolygonDialog::CollisionPolygonDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasZonas(), "IDD_VOLCOLPOLY"), pHandle, pDocumento) {
  // Set in the constructor, so the range is already in place when LoadFromNode moves the slider.
  SetSliderRange(ID_ALTURA, 0, 300);
}

// Gives the polygon the instance's position and angle as its frame. Without a mission editor the
// preview keeps its default values.
void CollisionPolygonDialog::Marco() {
  TInstancePreview v;
  if (g_pMissionEditor) g_pMissionEditor->GetInstancePreview(v);
  m_Poligono.SetMarco(v.vPos, v.fAngulo);
}

void CollisionPolygonDialog::LoadFromNode() {
  NodeToSlider(ID_ALTURA, "ALTURA");
  // The frame has to be set before Carga, which reads the vertices with it in place.
  Marco();
  m_Poligono.Carga(m_pHandle ? m_pHandle->GetByKey("VERTICES") : nullptr);
}

void CollisionPolygonDialog::SaveToNode() {
  if (!m_pHandle) return;
  SliderToNode(ID_ALTURA, "ALTURA");
  // Fetched again before writing, so GuardaVertices works with the instance's present position and
  // angle, not with those taken at load.
  Marco();
  const auto l = m_Poligono.GuardaVertices();
  m_pHandle->ReplaceNode("VERTICES", l.get());
}

int32_t CollisionPolygonDialog::DrawOverlay() {
  LienzoDialogo l(*this);
  // The height is read from the slider at every drawing, so moving the slider needs no extra
  // handling to show.
  m_Poligono.Dibuja(l, float(GetSliderPos(ID_ALTURA)));
  return 0;
}

void CollisionPolygonDialog::OnLeftDown() { m_Poligono.OnLeftDown(CursorDe(*this), EntornoVista()); }
void CollisionPolygonDialog::OnMouseMove() { m_Poligono.OnMouseMove(CursorDe(*this), EntornoVista()); }

// --- Shared by the prism, the cylinder and the puddle ---------------------------------------

namespace {

// Without a mission editor this yields the default position of an empty preview.
TVector3 PosicionElemento() {
  TInstancePreview v;
  if (g_pMissionEditor) g_pMissionEditor->GetInstancePreview(v);
  return v.vPos;
}

// The control stores whole numbers, so a caller that needs the value actually kept must read it
// back, as PrismZoneDialog::MueveOrigen does.
void EscribeOrigen(CEditorDlg& d, const TVector3& p) {
  const float v[3] = {p.x, p.y, p.z};
  d.WriteVectorInt(ID_ZONA_ORIGEN, v);
}

// Centres the slider on z with 150 units either way: z = 40 gives a range of -110 to 190 with the
// slider at 40. The range is set first so that the new position lies inside it. Calling it again
// after a pick moves the whole window to the new height.
void RangoBase(CEditorDlg& d, float z) {
  const int32_t iZ = det::to_int32(z);
  d.SetSliderRange(ID_ZONA_BASE, iZ - 150, iZ + 150);
  d.SetSliderPos(ID_ZONA_BASE, iZ);
}

// The fixed position box is left out of the list on purpose of use: it must stay enabled to switch
// these controls on again.
void ActivaOrigen(CEditorDlg& d, bool b) {
  for (int32_t id : {ID_ZONA_ORIGEN, ID_ZONA_PICK, ID_ZONA_ESCENARIO, ID_ZONA_BASE}) d.EnableControl(id, b);
}

// Looks at the second character of the format: 'd' writes a whole number, anything else six
// decimals, so 12 becomes "12" or "12.000000". The conversion to int32 is required, since passing
// a double to %d is undefined. The 48 characters hold the longest finite float: sign, 39 digits,
// point, six decimals and the terminator.
std::unique_ptr<EditorNode> ValorZona(const char* szFormato, double v) {
  char sz[48];
  if (szFormato[1] == 'd') std::snprintf(sz, sizeof sz, "%d", det::to_int32(v));
  else std::snprintf(sz, sizeof sz, "%f", v);
  return std::make_unique<EditorValueNode>(sz);
}

std::unique_ptr<EditorNode> ListaZona(const char* szFormato, std::initializer_list<double> v) {
  auto l = std::make_unique<EditorListNode>();
  for (double d : v) l->Append(ValorZona(szFormato, d));
  return l;
}

// Gives nullptr without a sector or a world; the callers then leave the scenario text as it was.
const char* NombreEscenarioSector(const CSector* s) {
  return s && g_pMundo ? g_pMundo->GetNombreEscenario(s->GetIndiceEscenario()) : nullptr;
}

}  // namespace

// --- The polygon prism ----------------------------------------------------------------------

PrismZoneDialog::PrismZoneDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasZonas(), "IDD_ZPOLY3D"), pHandle, pDocumento) {}

// The fixed origin has no member of its own. The control's text is its one store, so every reader
// goes through here.
TVector3 PrismZoneDialog::Origen() {
  float v[3] = {0, 0, 0};
  ReadVector(ID_ZONA_ORIGEN, v);
  return {v[0], v[1], v[2]};
}

// Moves the origin and carries all the points along, so the polygon keeps its shape and its
// offsets from the origin.
void PrismZoneDialog::MueveOrigen(const TVector3& o) {
  const TVector3 a = Origen();
  EscribeOrigen(*this, o);
  // The shift uses the stored value, not the requested one. If the control goes from x = 100 to
  // 250, every point moves by exactly 150, and the offsets SaveToNode computes from the control do
  // not drift.
  const TVector3 n = Origen();  // as the control holds it: whole numbers
  for (TVector3& p : m_Puntos) p = {p.x + n.x - a.x, p.y + n.y - a.y, p.z + n.z - a.z};
}

// Picks the reference point, then turns the stored offsets into world points. The points are
// appended without clearing m_Puntos, so the list must be empty on entry.
void PrismZoneDialog::LoadFromNode() {
  NodeToSlider(ID_ZONA_ALTURA, "ALTURA");
  m_vElemento = PosicionElemento();
  TVector3 o = m_vElemento;
  // The presence of POSFIJA is itself the flag: with it the origin comes from XYZ, without it from
  // the element's position.
  if (const EditorNode* f = m_pHandle ? m_pHandle->GetByKey("POSFIJA") : nullptr) {
    float v[3] = {0, 0, 0};
    f->GetKeyVector3("XYZ", v);
    o = {v[0], v[1], v[2]};
    Check(ID_ZONA_FIJA, 1);
    EscribeOrigen(*this, o);
  } else {
    EscribeOrigen(*this, o);
    SetText(ID_ZONA_ESCENARIO, GetViewScenarioName());
    ActivaOrigen(*this, false);
  }
  RangoBase(*this, o.z);
  const EditorNode* l = m_pHandle ? m_pHandle->GetByKey("VERTICES") : nullptr;
  for (int32_t i = 0; l && i < l->GetCount(); ++i) {
    float d[2] = {0, 0};
    l->GetChild(i)->GetVector2(d);
    // Vertices are stored as x and y offsets and take their height from the reference: with o =
    // (100, 50, 20), the offset (10, -5) becomes (110, 45, 20).
    m_Puntos.push_back({d[0] + o.x, d[1] + o.y, o.z});
  }
}

void PrismZoneDialog::SaveToNode() {
  if (!m_pHandle) return;
  SliderToNode(ID_ZONA_ALTURA, "ALTURA");
  // Uses the element position taken at load, the same one the points were built from, so that the
  // subtraction below undoes the addition made there.
  TVector3 o = m_vElemento;
  if (IsChecked(ID_ZONA_FIJA)) {
    o = Origen();
    EditorBlockNode b;
    b.Append("XYZ", ListaZona("%d", {o.x, o.y, o.z}));
    m_pHandle->ReplaceNode("POSFIJA", &b);
  } else {
    // Without this a block from an earlier save would make the next load treat the zone as fixed
    // again.
    m_pHandle->DeleteKey("POSFIJA");
  }
  auto l = std::make_unique<EditorListNode>();
  // Offsets are cut to whole numbers and still written with decimals, so 10 is stored as
  // "10.000000". The height is not saved, as loading takes it from the reference.
  for (const TVector3& p : m_Puntos) l->Append(ListaZona("%f", {double(det::to_int32(p.x - o.x)), double(det::to_int32(p.y - o.y))}));
  m_pHandle->ReplaceNode("VERTICES", l.get());
}

// Switches the reference between the element and the fixed origin and moves the points by the
// difference, keeping their offsets. With the element at x = 100 and the origin at 160, a point at
// 110 goes to 170 when the box is ticked and returns to 110 when it is cleared.
int32_t PrismZoneDialog::OnCommand(int32_t /*iCodigo*/, int32_t iId, intptr_t /*lDato*/) {
  if (iId != ID_ZONA_FIJA) return 0;
  const bool b = IsChecked(ID_ZONA_FIJA);
  ActivaOrigen(*this, b);
  const TVector3 o = Origen(), e = m_vElemento;
  for (TVector3& p : m_Puntos)
    p = b ? TVector3{p.x - e.x + o.x, p.y - e.y + o.y, p.z - e.z + o.z} : TVector3{p.x - o.x + e.x, p.y - o.y + e.y, p.z - o.z + e.z};
  return 1;
}

int32_t PrismZoneDialog::OnMessage(uint32_t uMensaje, uint64_t /*wParam*/, int64_t lParam) {
  if (uMensaje == WM_HSCROLL && lParam == ID_ZONA_BASE) {
    TVector3 o = Origen();
    o.z = float(GetSliderPos(ID_ZONA_BASE));
    // Goes through MueveOrigen so that the points rise or sink together with the base.
    MueveOrigen(o);
  }
  return 0;
}

void PrismZoneDialog::OnMouseMove() {
  const CursorFachadas c = CursorDe(*this);
  // While the button is held the search below is skipped, so a fast drag does not lose its point
  // when the cursor runs more than 10 pixels ahead.
  if (c.bIzquierdo && m_iElegido >= 0) {
    m_Puntos[size_t(m_iElegido)] = EntornoVista().PantallaAMundo(c.vCamara, AlturaBase());
    return;
  }
  // The choice is rebuilt on each move without a drag. The value -1 means no point is under the
  // cursor, and OnLeftDown and OnKeyDown rely on it.
  m_iElegido = -1;
  const EntornoVista e;
  for (size_t i = 0; i < m_Puntos.size(); ++i) {
    const TPunto2F p = e.AVisor(m_Puntos[i]);
    // Distances are measured in viewer pixels, not world units. The first point in list order
    // within 10 pixels wins, even if a later one is nearer.
    if (std::hypot(p.x - c.vVisor.x, p.y - c.vVisor.y) < 10.0f) {
      m_iElegido = int32_t(i);
      return;
    }
  }
}

void PrismZoneDialog::OnLeftDown() {
  // A press over an existing point adds nothing, because it begins the drag that OnMouseMove
  // carries out.
  if (!m_pSectorUnderCursor || m_iElegido >= 0) return;
  // While the pick button is down a click places the origin instead of adding a vertex.
  if (IsChecked(ID_ZONA_PICK)) {
    MueveOrigen(m_vCursorPoint);
    if (const char* sz = NombreEscenarioSector(m_pSectorUnderCursor)) SetText(ID_ZONA_ESCENARIO, sz);
    // Reads the origin back so that the slider is centred on the height the control really holds.
    RangoBase(*this, Origen().z);
    return;
  }
  // The new vertex goes at the end of the list, so it is joined to the previous last point and to
  // the first.
  m_Puntos.push_back(EntornoVista().PantallaAMundo(m_vCursorView, AlturaBase()));
}

void PrismZoneDialog::OnKeyDown(int32_t iTecla) {
  if (iTecla != TECLA_SUPR || m_iElegido < 0) return;
  m_Puntos.erase(m_Puntos.begin() + m_iElegido);
  // The old index would now name the following point, or lie past the end: deleting index 3 of
  // four points leaves 0 to 2.
  m_iElegido = -1;
}

int32_t PrismZoneDialog::DrawOverlay() {
  constexpr uint16_t VERDE = 0x07E0, GRIS = 0x8410;
  const bool f = IsChecked(ID_ZONA_FIJA);
  const float h = float(GetSliderPos(ID_ZONA_ALTURA));
  // Needs at least two points. The modulo joins the last point to the first and closes the
  // outline.
  for (size_t i = 0; m_Puntos.size() >= 2 && i < m_Puntos.size(); ++i) {
    const TVector3 &a = m_Puntos[i], &b = m_Puntos[(i + 1) % m_Puntos.size()];
    const TVector3 at{a.x, a.y, a.z + h}, bt{b.x, b.y, b.z + h};
    // Draws the base edge, the top edge and the verticals at both ends. Neighbouring edges share a
    // vertical, which is simply drawn twice.
    for (const auto& [p, q] : {std::pair{a, b}, {at, bt}, {a, at}, {b, bt}}) DrawLine(p, q, f ? GRIS : VERDE);
  }
  for (const TVector3& p : m_Puntos) DrawSquare(p, 5, f ? GRIS : ROJO);
  // Yellow marks the reference in force: the element when the zone is free, the origin when it is
  // fixed, with the element then in grey.
  DrawSquare(m_vElemento, 6, f ? GRIS : AMARILLO);
  if (f) DrawSquare(Origen(), 6, AMARILLO);
  return 0;
}

// --- The cylinder and the puddle ------------------------------------------------------------

CylinderZoneDialog::CylinderZoneDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento, bool bCharco)
    : CEditorDlg((RegistraPlantillasZonas(), bCharco ? "IDD_ZCHARCO" : "IDD_ZCYLINDER"), pHandle, pDocumento), m_bCharco(bCharco) {}

void CylinderZoneDialog::InitControls() {
  SetSliderRange(ID_ZONA_RADIO, 0, 500);
  // The puddle's template has no height slider, so its range is set for the cylinder alone.
  if (!m_bCharco) SetSliderRange(ID_ZONA_ALTURA, 0, 500);
}

// Takes the position and scenario that the puddle's overlay uses. A null scenario becomes an empty
// string, and with that DrawOverlay draws no puddle.
void CylinderZoneDialog::SetDado(const TVector3& p, const char* szEscenario) {
  m_bDado = true;
  m_vDado = p;
  m_EscenarioDado = szEscenario ? szEscenario : "";
}

void CylinderZoneDialog::LoadFromNode() {
  m_vElemento = PosicionElemento();
  if (m_bCharco) EscribeOrigen(*this, m_vElemento);
  NodeToSlider(ID_ZONA_RADIO, "RADIO");
  if (!m_bCharco) NodeToSlider(ID_ZONA_ALTURA, "ALTURA");
  TVector3 o = m_vElemento;
  if (const EditorNode* f = m_pHandle ? m_pHandle->GetByKey("POSFIJA") : nullptr) {
    float v[3] = {0, 0, 0};
    f->GetKeyVector3("XYZ", v);
    o = {v[0], v[1], v[2]};
    EscribeOrigen(*this, o);
    char sz[TAM_ESCENARIO] = {};
    // A block without ESC leaves the scenario text untouched, matching SaveToNode, which omits the
    // key when the text is empty.
    if (f->GetKeyText("ESC", sz, sizeof sz)) SetText(ID_ZONA_ESCENARIO, sz);
    Check(ID_ZONA_FIJA, 1);
  } else {
    EscribeOrigen(*this, o);
    SetText(ID_ZONA_ESCENARIO, GetViewScenarioName());
    ActivaOrigen(*this, false);
  }
  if (!m_bCharco) RangoBase(*this, o.z);
}

void CylinderZoneDialog::SaveToNode() {
  if (!m_pHandle) return;
  if (m_bCharco) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", GetSliderPos(ID_ZONA_RADIO));
    m_pHandle->ReplaceText("RADIO", sz);
  } else {
    SliderToNode(ID_ZONA_RADIO, "RADIO");
    SliderToNode(ID_ZONA_ALTURA, "ALTURA");
  }
  // As in the prism, a missing POSFIJA means the zone follows the element, so the key is removed
  // and nothing more is written.
  if (!IsChecked(ID_ZONA_FIJA)) {
    m_pHandle->DeleteKey("POSFIJA");
    return;
  }
  EditorBlockNode b;
  char sz[TAM_ESCENARIO] = {};
  GetText(ID_ZONA_ESCENARIO, sz, sizeof sz);
  if (sz[0]) b.Append("ESC", std::make_unique<EditorValueNode>(sz));
  float v[3] = {0, 0, 0};
  ReadVector(ID_ZONA_ORIGEN, v);
  // Written with decimals, so 120 becomes "120.000000", while the prism writes its XYZ as plain
  // whole numbers.
  b.Append("XYZ", ListaZona("%f", {v[0], v[1], v[2]}));
  m_pHandle->ReplaceNode("POSFIJA", &b);
}

int32_t CylinderZoneDialog::OnCommand(int32_t /*iCodigo*/, int32_t iId, intptr_t /*lDato*/) {
  if (iId != ID_ZONA_FIJA) return 0;
  // The pick button is not in this list; here OnLeftDown places the origin whenever the fixed box
  // is ticked, without looking at it.
  for (int32_t id : {ID_ZONA_ORIGEN, ID_ZONA_ESCENARIO, ID_ZONA_BASE}) EnableControl(id, IsChecked(ID_ZONA_FIJA));
  return 1;
}

// Replaces just the height in the origin text, reading x and y back first so that they are kept.
// The puddle is excluded because it has no base slider.
int32_t CylinderZoneDialog::OnMessage(uint32_t uMensaje, uint64_t /*wParam*/, int64_t lParam) {
  if (uMensaje == WM_HSCROLL && lParam == ID_ZONA_BASE && !m_bCharco) {
    float v[3] = {0, 0, 0};
    ReadVector(ID_ZONA_ORIGEN, v);
    v[2] = float(GetSliderPos(ID_ZONA_BASE));
    WriteVectorInt(ID_ZONA_ORIGEN, v);
  }
  return 0;
}

// Clicks count only with the fixed box ticked and a sector under the cursor. The scenario, the
// origin and the slider's centre change together, so they describe the same place.
void CylinderZoneDialog::OnLeftDown() {
  if (!IsChecked(ID_ZONA_FIJA) || !m_pSectorUnderCursor) return;
  if (const char* sz = NombreEscenarioSector(m_pSectorUnderCursor)) SetText(ID_ZONA_ESCENARIO, sz);
  EscribeOrigen(*this, m_vCursorPoint);
  if (!m_bCharco) RangoBase(*this, m_vCursorPoint.z);
}

int32_t CylinderZoneDialog::DrawOverlay() {
  constexpr uint16_t VERDE = 0x07E0, AZUL = 0x001F;
  // The centre starts at the element. For a puddle the opener's position replaces it, and a ticked
  // fixed origin overrides both.
  TVector3 c = m_vElemento;
  if (m_bCharco) {
    // Over the scenario its opener gave only; opened without one, it draws nothing.
    if (!g_pMundo || m_EscenarioDado.empty() || g_pMundo->GetIndiceEscenario(m_EscenarioDado.c_str()) != GetViewScenario()) return 0;
    if (m_bDado) c = m_vDado;
  } else if (m_pParentDlg) {
    m_pParentDlg->DrawOverlay();
  }
  if (IsChecked(ID_ZONA_FIJA)) {
    float v[3] = {0, 0, 0};
    ReadVector(ID_ZONA_ORIGEN, v);
    c = {v[0], v[1], v[2]};
  }
  // The puddle has no height slider to read, so it is drawn with a height of 1.
  DrawCircle(c, float(GetSliderPos(ID_ZONA_RADIO)), m_bCharco ? 1.0f : float(GetSliderPos(ID_ZONA_ALTURA)), VERDE);
  DrawSquare(c, 5, AZUL);
  return 0;
}

// --- The sphere -----------------------------------------------------------------------------

SphereZoneDialog::SphereZoneDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasZonas(), "IDD_ZSPHERE"), pHandle, pDocumento) {}

void SphereZoneDialog::LoadFromNode() {
  // Without a handle or node the radius falls back to 0.
  SetSliderPos(ID_ZONA_RADIO, m_pHandle && m_pHandle->GetNode() ? m_pHandle->GetNode()->GetKeyInt("RADIO") : 0);
}

void SphereZoneDialog::SaveToNode() {
  if (!m_pHandle) return;
  char sz[16];
  std::snprintf(sz, sizeof sz, "%d", GetSliderPos(ID_ZONA_RADIO));
  m_pHandle->ReplaceText("RADIO", sz);
}

int32_t SphereZoneDialog::DrawOverlay() {
  // Without the editor there is no instance to draw around, so it leaves before painting even the
  // parent's overlay.
  if (!g_pMissionEditor) return 0;
  if (m_pParentDlg) m_pParentDlg->DrawOverlay();
  const float r = float(GetSliderPos(ID_ZONA_RADIO));
  const TVector3 p = PosicionElemento();
  // One flat cylinder: radius r across, 0.75 r deep.
  DrawEllipse(p, r, 0, 0x07E0, 1);
  return 0;
}

// --- The extruded line ----------------------------------------------------------------------

ExtrudedLineZoneDialog::ExtrudedLineZoneDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasZonas(), "IDD_LINEXTRU"), pHandle, pDocumento) {}

namespace {
// Ties a slider to its node key. The table drives the ranges, loading and saving, so a new row is
// handled by all three, but it also needs its control in the template and its part in DrawOverlay.
struct TBarraLinea {
  int32_t iId;
  const char* szClave;
};
constexpr TBarraLinea kBarrasLinea[] = {{ExtrudedLineZoneDialog::ID_ALTURA, "ALTURA"},
                                        {ExtrudedLineZoneDialog::ID_ANCHO_DER, "ANCHDER"},
                                        {ExtrudedLineZoneDialog::ID_ANCHO_IZQ, "ANCHIZQ"},
                                        {ExtrudedLineZoneDialog::ID_DESP_Z, "DESP_Z"},
                                        {ExtrudedLineZoneDialog::ID_DESP_ATRAS, "DESP_ATRAS"}};
}  // namespace

void ExtrudedLineZoneDialog::InitControls() {
  for (const TBarraLinea& b : kBarrasLinea) SetSliderRange(b.iId, 0, 200);
}

void ExtrudedLineZoneDialog::LoadFromNode() {
  for (const TBarraLinea& b : kBarrasLinea) NodeToSlider(b.iId, b.szClave);
  NodeToCheck(ID_OCULTAR, "OCULTAR_INVERTIDO");
  // The box has no key of its own and is worked out from the widths, so it must follow the
  // sliders' loading. Equal widths tick it, including two zeros.
  Check(ID_IGUALAR, GetSliderPos(ID_ANCHO_DER) == GetSliderPos(ID_ANCHO_IZQ) ? 1 : 0);
}

void ExtrudedLineZoneDialog::SaveToNode() {
  for (const TBarraLinea& b : kBarrasLinea) SliderToNode(b.iId, b.szClave);
  CheckToNode(ID_OCULTAR, "OCULTAR_INVERTIDO");
}

int32_t ExtrudedLineZoneDialog::OnCommand(int32_t /*iCodigo*/, int32_t iId, intptr_t /*lDato*/) {
  if (iId != ID_IGUALAR || !IsChecked(ID_IGUALAR)) return 0;
  // Ticking the box sets both widths to their mean in whole numbers: 30 and 61 give 91 / 2 = 45.
  // Clearing it leaves both sliders where they are.
  const int32_t m = (GetSliderPos(ID_ANCHO_IZQ) + GetSliderPos(ID_ANCHO_DER)) / 2;
  SetSliderPos(ID_ANCHO_IZQ, m);
  SetSliderPos(ID_ANCHO_DER, m);
  return 1;
}

int32_t ExtrudedLineZoneDialog::OnMessage(uint32_t uMensaje, uint64_t /*wParam*/, int64_t lParam) {
  if (uMensaje != WM_HSCROLL || !IsChecked(ID_IGUALAR)) return 0;
  // The slider that sent the message is the source and the other one copies it; reversing this
  // would undo the user's move.
  if (lParam == ID_ANCHO_DER) SetSliderPos(ID_ANCHO_IZQ, GetSliderPos(ID_ANCHO_DER));
  else if (lParam == ID_ANCHO_IZQ) SetSliderPos(ID_ANCHO_DER, GetSliderPos(ID_ANCHO_IZQ));
  return 0;
}

int32_t ExtrudedLineZoneDialog::DrawOverlay() {
  TInstancePreview v;
  if (g_pMissionEditor) g_pMissionEditor->GetInstancePreview(v);
  const uint32_t a = det::angle_from_degrees(v.fAngulo);
  // u points along the instance's facing and n is the side axis: the left width runs along +n and
  // the right width along -n.
  const TVector2 u = det::heading_vector(a), n = det::heading_vector(a + 0x40000000u);
  const float h = float(GetSliderPos(ID_ALTURA)), r = float(GetSliderPos(ID_ANCHO_DER)), l = float(GetSliderPos(ID_ANCHO_IZQ));
  const float z = v.vPos.z + float(GetSliderPos(ID_DESP_Z)), b = float(GetSliderPos(ID_DESP_ATRAS));
  // The base line sits b behind the instance. At position (0, 0) with u = (1, 0), n = (0, 1), l =
  // 30, r = 20 and b = 10, the left end is (-10, 30) and the right end (-10, -20).
  const TVector3 i0{v.vPos.x + l * n.x - b * u.x, v.vPos.y + l * n.y - b * u.y, z};
  const TVector3 d0{v.vPos.x - r * n.x - b * u.x, v.vPos.y - r * n.y - b * u.y, z};
  // The upper corners keep the x and y of the lower ones, so the rectangle stands upright however
  // the instance is turned.
  const TVector3 i1{i0.x, i0.y, z + h}, d1{d0.x, d0.y, z + h};
  DrawLine(i0, d0, AMARILLO);
  DrawLine(d0, d1, AMARILLO);
  DrawLine(d1, i1, AMARILLO);
  DrawLine(i1, i0, AMARILLO);
  DrawSquare(v.vPos, 4, ROJO);
  return 0;
}
