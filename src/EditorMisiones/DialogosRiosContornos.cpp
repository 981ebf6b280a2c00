// River lines and view contours: their models and their dialogs.
#include "EditorMisiones/DialogosRiosContornos.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Base/SistemaWnd.h"
#include "EditorMisiones/DialogosRutas.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EntornoRutasMundo.h"
#include "EditorMisiones/MissionEditor.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"

namespace {

// Keeps two editable models, the river polylines and the outlines of the four camera views, and
// the dialogs that feed them pointer, key and button events. Each dialog loads its model from the
// node list through Carga, changes only that copy, and on saving replaces the list's children with
// the tree that Guarda builds. River clicks and keys act on the vertex or edge stored by the last
// mouse move, so picking must come before them. Contours follow an order too: a view is selected
// first, then a kind, and only then are points accepted.
constexpr uint16_t kAmarilloRio = 0xFFE0, kAzulRio = 0x001F, kVerdeRio = 0x07E0, kRojoRio = 0xF800, kBlancoRio = 0xFFFF;

float DistanciaRio(const TPunto2F& a, const TPunto2F& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The buffer holds the longest text "%f" can give for a float: a sign, 39 digits, the point and
// six decimals make 47 characters plus the terminator.
std::unique_ptr<EditorValueNode> NumeroRio(const char* szFormato, double d) {
  char sz[64];
  std::snprintf(sz, sizeof sz, szFormato, d);
  return std::make_unique<EditorValueNode>(sz);
}

// Truncates toward zero, so 12.9 becomes "12" and -3.7 becomes "-3". A magnitude of 2.0e9 or more,
// or a NaN, fails the comparison and is written as "0", which keeps the cast defined.
std::unique_ptr<EditorValueNode> EnteroContorno(float f) {
  return std::make_unique<EditorValueNode>(std::to_string(std::fabs(f) < 2.0e9f ? static_cast<int64_t>(f) : 0));
}

// Each static text gets an id of its own (3000 on): controls that share an id share one slot.
void RegistraRio(const char* szNombre, TPlantillaDialogo d) {
  // Numbering restarts with each template because ids need to differ only within one dialog: three
  // static texts become 3000, 3001 and 3002.
  int32_t iEstatico = 3000;
  for (TControlPlantilla& c : d.controles)
    if (c.iId == -1) c.iId = iEstatico++;
  // The dialog constructors ask for registration every time, so a name already registered keeps
  // its first template and the new one is dropped.
  if (!BuscaPlantillaDialogo(szNombre)) RegistraPlantillaDialogo(szNombre, std::move(d));
}

}  // namespace

// --- River lines ------------------------------------------------------------------------------

void EdicionRios::Carga(const EditorNode* pLista) {
  // Adds to the lines already in m_Lineas without clearing them. A null list adds nothing, and a
  // child without POINTS still adds an empty line.
  for (int32_t i = 0; pLista && i < pLista->GetCount(); ++i) {
    const EditorNode* b = pLista->GetChild(i);
    const EditorNode* p = b ? b->GetByKey("POINTS") : nullptr;
    Linea l;
    for (int32_t k = 0; p && k < p->GetCount(); ++k) {
      float v[3] = {0, 0, 0};
      p->GetChild(k)->GetVector3(v);
      l.push_back({v[0], v[1], v[2]});
    }
    m_Lineas.push_back(std::move(l));
  }
}

// Builds the mirror image of what Carga reads: one block per line, with POINTS holding a list of
// three values per vertex. A line still under construction is not included; it joins m_Lineas only
// through OnRightDown.
std::unique_ptr<EditorListNode> EdicionRios::Guarda() const {
  auto lista = std::make_unique<EditorListNode>();
  for (const Linea& l : m_Lineas) {
    auto puntos = std::make_unique<EditorListNode>();
    for (const TVector3& v : l) {
      auto p = std::make_unique<EditorListNode>();
      for (float f : {v.x, v.y, v.z}) p->Append(NumeroRio("%f", f));
      puntos->Append(std::move(p));
    }
    auto b = std::make_unique<EditorBlockNode>();
    b->Append("POINTS", std::move(puntos));
    lista->Append(std::move(b));
  }
  return lista;
}

// With the left button held it drags the vertex picked earlier and does no new picking, so a fast
// drag cannot lose its vertex or jump to another. With the button up it picks again from scratch.
void EdicionRios::OnMouseMove(const CursorRutas& c, const EntornoRutas& e) {
  if (c.bIzquierdo) {
    // A picked vertex implies a valid m_iLinea, since the search below sets both together. A
    // picked edge has no vertex index, so dragging does not move it.
    if (m_iVertice >= 0) m_Lineas[size_t(m_iLinea)][size_t(m_iVertice)] = c.vMundo;
    return;
  }
  // Cleared before the early return, so that no old selection survives while a line is being built
  // or another scenario is in view.
  m_iLinea = m_iVertice = m_iArista = -1;
  if (m_pConstruccion || c.iEscenarioVista != m_iEscenario) return;
  // The first line with a hit wins. Inside a line the vertices are tested before the edges,
  // because near a vertex its edges are within DIST_PICK as well: a pointer 5 units from vertex 1
  // picks that vertex and skips the edge search. Distances are measured in viewer coordinates, not
  // world ones.
  for (size_t i = 0; i < m_Lineas.size() && m_iLinea < 0; ++i) {
    const Linea& l = m_Lineas[i];
    for (size_t k = 0; k < l.size() && m_iVertice < 0; ++k)
      if (DistanciaRio(e.AVisor(l[k]), c.vVisor) < DIST_PICK) m_iVertice = static_cast<int32_t>(k);
    // Edge k joins vertices k and k + 1. Writing the limit as k + 1 < size avoids the unsigned
    // wraparound that size - 1 would give on an empty line.
    for (size_t k = 0; m_iVertice < 0 && k + 1 < l.size() && m_iArista < 0; ++k)
      if (EdicionRutas::DistanciaSegmento(c.vVisor, e.AVisor(l[k]), e.AVisor(l[k + 1])) < DIST_PICK) m_iArista = static_cast<int32_t>(k);
    if (m_iVertice >= 0 || m_iArista >= 0) m_iLinea = static_cast<int32_t>(i);
  }
}

// A press over a picked edge splits it, one over a picked vertex changes nothing by itself but
// lets the following moves drag it, and one over free ground extends the line under construction.
void EdicionRios::OnLeftDown(const CursorRutas& c) {
  if (!c.bSector) return;
  if (m_iLinea >= 0) {
    if (m_iArista >= 0) {
      Linea& l = m_Lineas[size_t(m_iLinea)];
      // The new vertex goes between the two ends of the edge: on edge 1, which joins vertices 1
      // and 2, it is inserted at index 2.
      l.insert(l.begin() + m_iArista + 1, c.vMundo);
    }
    return;
  }
  if (!m_pConstruccion) m_pConstruccion = std::make_unique<Linea>();
  // Points whose sector belongs to another scenario are not added.
  if (c.sector.iEscenario == m_iEscenario) m_pConstruccion->push_back(c.vMundo);
}

// Finishes the line under construction. With fewer than two points the press is ignored and the
// line stays open for more. Resetting the pointer is what lets OnMouseMove pick again.
void EdicionRios::OnRightDown() {
  if (!m_pConstruccion || m_pConstruccion->size() < 2) return;
  m_Lineas.push_back(std::move(*m_pConstruccion));
  m_pConstruccion.reset();
}

// Supr removes the picked vertex; over an edge it needs Ctrl and removes the whole line.
void EdicionRios::OnKeyDown(int32_t iTecla, bool bCtrl) {
  if (iTecla != EdicionRutas::TECLA_SUPR || m_iLinea < 0) return;
  if (m_iVertice >= 0) {
    Linea& l = m_Lineas[size_t(m_iLinea)];
    l.erase(l.begin() + m_iVertice);
    // The index is dropped at once, since it may now lie past the end and a drag would write
    // through it.
    m_iVertice = -1;
  } else if (m_iArista >= 0 && bCtrl) {
    m_Lineas.erase(m_Lineas.begin() + m_iLinea);
    // Later lines move down one place after the erase, so the old index would name a different
    // line or none.
    m_iLinea = m_iArista = -1;
  }
}

// Draws only in the scenario being edited. Each line's squares come after its segments so that the
// vertices end up on top.
void EdicionRios::Dibuja(const CursorRutas& c, LienzoRutas& l) const {
  if (c.iEscenarioVista != m_iEscenario) return;
  for (size_t i = 0; i < m_Lineas.size(); ++i) {
    const Linea& p = m_Lineas[i];
    const bool bEsta = static_cast<int32_t>(i) == m_iLinea;
    for (size_t k = 0; k + 1 < p.size(); ++k)
      l.Linea(p[k], p[k + 1], bEsta && static_cast<int32_t>(k) == m_iArista ? kAzulRio : kAmarilloRio);
    for (size_t k = 0; k < p.size(); ++k) l.Cuadrado(p[k], 4, bEsta && static_cast<int32_t>(k) == m_iVertice ? kRojoRio : kVerdeRio);
  }
  if (!m_pConstruccion) return;
  const Linea& p = *m_pConstruccion;
  for (size_t k = 0; k + 1 < p.size(); ++k) l.Linea(p[k], p[k + 1], kBlancoRio);
  for (const TVector3& v : p) l.Cuadrado(v, 4, kRojoRio);
}

// --- Contours ---------------------------------------------------------------------------------

void EdicionContornos::Carga(const EditorNode* pLista) {
  // Entries without VISTA or with a number outside 0 to 3 are skipped, because the number indexes
  // vistas directly. A later entry for the same view replaces the earlier one, and RECT takes
  // precedence when both shapes are present.
  for (int32_t i = 0; pLista && i < pLista->GetCount(); ++i) {
    const EditorNode* b = pLista->GetChild(i);
    if (!b || !b->HasKey("VISTA")) continue;
    const int32_t n = b->GetKeyInt("VISTA");
    if (n < 0 || n > 3) continue;
    Vista& v = vistas[n];
    const EditorNode* pRect = b->GetByKey("RECT");
    const EditorNode* pPoly = b->GetByKey("POLY");
    v.bDefinida = pRect || pPoly;
    v.bRectangular = pRect != nullptr;
    const EditorNode* p = pRect ? pRect : pPoly;
    v.puntos.clear();
    for (int32_t k = 0; p && k < p->GetCount(); ++k) {
      float xy[2] = {0, 0};
      p->GetChild(k)->GetVector2(xy);
      v.puntos.push_back({xy[0], xy[1]});
    }
  }
}

// Views that use the bitmap's own rectangle get no entry, and Carga leaves such views undefined on
// the next load. Coordinates are stored as whole numbers, so fractions are lost on saving.
std::unique_ptr<EditorListNode> EdicionContornos::Guarda() const {
  auto lista = std::make_unique<EditorListNode>();
  for (int32_t i = 0; i < 4; ++i) {
    const Vista& v = vistas[i];
    if (!v.bDefinida) continue;
    auto puntos = std::make_unique<EditorListNode>();
    for (const TPunto2F& p : v.puntos) {
      auto par = std::make_unique<EditorListNode>();
      par->Append(EnteroContorno(p.x));
      par->Append(EnteroContorno(p.y));
      puntos->Append(std::move(par));
    }
    auto b = std::make_unique<EditorBlockNode>();
    b->Append("VISTA", std::make_unique<EditorValueNode>(std::to_string(i)));
    b->Append(v.bRectangular ? "RECT" : "POLY", std::move(puntos));
    lista->Append(std::move(b));
  }
  return lista;
}

// Any index outside 0 to 3, including the initial -1, counts as the bitmap kind.
int32_t EdicionContornos::TipoDe(int32_t i) const {
  if (i < 0 || i > 3 || !vistas[i].bDefinida) return ID_BITMAP;
  return vistas[i].bRectangular ? ID_RECTANGULAR : ID_POLIGONAL;
}

// Leaves editing mode, so that the next presses do not add points to the newly chosen view. The
// index must be 0 to 3, as the other methods use iVista as an array index after testing only for
// negatives.
void EdicionContornos::SeleccionaVista(int32_t i) {
  bEditando = false;
  iVista = i;
  iTipo = TipoDe(i);
}

// Reached through EligeTipo, which has already checked iVista, obtained any confirmation and ruled
// out the current kind. Points are dropped because two rectangle corners and a polygon's vertices
// are not interchangeable.
void EdicionContornos::Aplica(int32_t iTipoNuevo) {
  Vista& v = vistas[iVista];
  v.bDefinida = iTipoNuevo != ID_BITMAP;
  v.bRectangular = iTipoNuevo == ID_RECTANGULAR;
  v.puntos.clear();
  iTipo = iTipoNuevo;
  bEditando = false;
}

// A polygon gains one vertex per press until editing ends. A rectangle alternates: the first press
// leaves {A}, the second gives {A, B}, and a third clears both and starts again with a new first
// corner.
void EdicionContornos::Pulsa(const TPunto2F& p) {
  if (!bEditando || iVista < 0) return;
  Vista& v = vistas[iVista];
  if (iTipo == ID_RECTANGULAR) {
    if (bSegundaEsquina) {
      bSegundaEsquina = false;
    } else {
      v.puntos.clear();
      bSegundaEsquina = true;
    }
  }
  v.puntos.push_back(p);
}

// A polygon is left open while it is edited and gets its closing segment afterwards. A rectangle
// without points falls through to the general loop and yields nothing.
std::vector<std::pair<TPunto2F, TPunto2F>> EdicionContornos::Segmentos(const TPunto2F& raton) const {
  std::vector<std::pair<TPunto2F, TPunto2F>> s;
  if (iVista < 0) return s;
  const Vista& v = vistas[iVista];
  if (!v.bDefinida) return s;
  if (v.bRectangular && !v.puntos.empty()) {
    // With one corner set, the pointer stands in for the other. For a = (10,20) and b = (50,60)
    // the corners run (10,20), (50,20), (50,60), (10,60), and the modulo joins the last to the
    // first.
    const TPunto2F a = v.puntos[0], b = v.puntos.size() > 1 ? v.puntos[1] : raton;
    const TPunto2F e[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
    for (int i = 0; i < 4; ++i) s.push_back({e[i], e[(i + 1) % 4]});
    return s;
  }
  for (size_t i = 0; i + 1 < v.puntos.size(); ++i) s.push_back({v.puntos[i], v.puntos[i + 1]});
  if (v.puntos.size() > 1 && !bEditando) s.push_back({v.puntos.back(), v.puntos.front()});
  return s;
}

std::vector<TPunto2F> EdicionContornos::Marcas() const {
  // The sign of iVista is tested first because the later conditions index with it. A rectangle
  // with points gets no marks.
  if (iVista < 0 || !vistas[iVista].bDefinida || (vistas[iVista].bRectangular && !vistas[iVista].puntos.empty())) return {};
  return vistas[iVista].puntos;
}

// --- The dialogs ------------------------------------------------------------------------------

void RegistraPlantillasRiosContornos() {
  using T = TControlPlantilla::Tipo;
  RegistraRio("IDD_LINEAS_RIO",
              {"L\xEDneas de r\xEDo", 320, 220,
               {{-1, T::texto,
                 "  Debe crear l\xEDneas que transcurran por las cuencas de los r\xEDos para definir la forma l\xF3gica de los mismos.",
                 {8, 8, 304, 40}},
                {-1, T::texto,
                 "  Haga click con el bot\xF3n izdo. en el mapa para crear los puntos de la l\xEDnea. Cuando termine con una "
                 "l\xEDnea pulse el bot\xF3n dcho.",
                 {8, 52, 304, 54}},
                {-1, T::texto,
                 "  Podr\xE1  insertar, borrar y mover los v\xE9rtices de la l\xEDnea una vez creada. Puede borrar una l\xEDnea "
                 "completa pulsando Ctrl + Supr sobre la misma.",
                 {8, 110, 304, 54}},
                {IDOK, T::boton, "OK", {172, 186, 60, 24}, EST_POR_DEFECTO},
                {IDCANCEL, T::boton, "Cancel", {244, 186, 60, 24}}}});
  TPlantillaDialogo c{"Contornos de mapa", 320, 200, {{-1, T::texto, "Seleccione la vista cuyos contornos va a editar", {8, 8, 304, 20}}}};
  // The ids are consecutive because OnCommand subtracts ID_VISTA0 to get the view number. The left
  // edges fall at 8, 84, 160 and 236, so the last button ends at 306 inside the 320 width.
  for (int32_t i = 0; i < 4; ++i)
    c.controles.push_back({ContoursDialog::ID_VISTA0 + i, T::radio, "Vista " + std::to_string(i), {8 + 76 * i, 32, 70, 24}, EST_PULSADOR});
  c.controles.push_back({EdicionContornos::ID_RECTANGULAR, T::radio, "Rectangular", {8, 64, 150, 20}});
  c.controles.push_back({EdicionContornos::ID_POLIGONAL, T::radio, "Poligonal", {8, 86, 150, 20}});
  c.controles.push_back({EdicionContornos::ID_BITMAP, T::radio, "Usar el rect\xE1ngulo del bitmap (Valor por defecto)", {8, 108, 304, 20}});
  c.controles.push_back({ContoursDialog::ID_EDITAR, T::boton, "Editar puntos", {8, 166, 100, 24}});
  c.controles.push_back({IDOK, T::boton, "OK", {172, 166, 60, 24}, EST_POR_DEFECTO});
  c.controles.push_back({IDCANCEL, T::boton, "Cancel", {244, 166, 60, 24}});
  RegistraRio("IDD_CONTORNOS", std::move(c));
}

// The comma expression registers the templates before the base constructor receives the name.
RiverLinesDialog::RiverLinesDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasRiosContornos(), "IDD_LINEAS_RIO"), pHandle, pDocumento) {}

void RiverLinesDialog::LoadFromNode() { m_Edicion.Carga(m_pHandle ? m_pHandle->GetNode() : nullptr); }

// Empties the list before refilling it. The count is read once and index 0 is deleted each time,
// since the remaining children move down.
void RiverLinesDialog::SaveToNode() {
  if (!m_pHandle) return;
  for (int32_t n = m_pHandle->GetCount(); n > 0; --n) m_pHandle->DeleteAt(0);
  // This list owns the nodes passed below as raw pointers, so it has to live through the loop.
  const std::unique_ptr<EditorListNode> l = m_Edicion.Guarda();
  for (int32_t i = 0; i < l->GetCount(); ++i) m_pHandle->AppendNode(l->GetChild(i));
}

int32_t RiverLinesDialog::DrawOverlay() {
  // CursorDibujo supplies the scenario being drawn, which Dibuja compares with its own. The
  // temporary canvas lives until the end of the statement, long enough for the call.
  m_Edicion.Dibuja(CursorDibujo(*this), *LienzoDe(*this));
  return 0;
}

void RiverLinesDialog::OnLeftDown() { m_Edicion.OnLeftDown(CursorRutasDe(*this)); }

void RiverLinesDialog::OnMouseMove() {
  EntornoRutasMundo e(*this);
  m_Edicion.OnMouseMove(CursorRutasDe(*this), e);
}

void RiverLinesDialog::OnKeyDown(int32_t iTecla) { m_Edicion.OnKeyDown(iTecla, platform::key_held(platform::vk::CONTROL)); }

ContoursDialog::ContoursDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasRiosContornos(), "IDD_CONTORNOS"), pHandle, pDocumento) {}

void ContoursDialog::LoadFromNode() { m_Edicion.Carga(m_pHandle ? m_pHandle->GetNode() : nullptr); }

void ContoursDialog::SaveToNode() {
  if (!m_pHandle) return;
  // The old entries go first, so a view switched back to the bitmap kind leaves nothing behind.
  for (int32_t n = m_pHandle->GetCount(); n > 0; --n) m_pHandle->DeleteAt(0);
  const std::unique_ptr<EditorListNode> l = m_Edicion.Guarda();
  for (int32_t i = 0; i < l->GetCount(); ++i) m_pHandle->AppendNode(l->GetChild(i));
}

bool ContoursDialog::Confirma() {
  // The literal is split after \xBF because a hexadecimal escape takes in all the hex digits that
  // follow, and the E of "Est" is one.
  return ShowMessage("Perder\xE1 los v\xE9rtices existentes, \xBF" "Est\xE1 seguro?", "Atenci\xF3n", MB_YESNO) == ID_SI;
}

// Sets the three buttons from the model and not from the click, so a refused change puts the
// previous mark back. While iTipo is -1 none is checked.
void ContoursDialog::MarcaTipo() {
  for (int32_t id = EdicionContornos::ID_RECTANGULAR; id <= EdicionContornos::ID_BITMAP; ++id)
    Check(id, id == m_Edicion.iTipo ? 1 : 0);
}

int32_t ContoursDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t /*lDato*/) {
  if (iId >= ID_VISTA0 && iId <= ID_VISTA3) {
    m_Edicion.SeleccionaVista(iId - ID_VISTA0);
    CheckRadio(iId, ID_VISTA0, ID_VISTA3);
    GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
    // The camera moves to the same view, so the points clicked next belong to the picture being
    // outlined. Without an active viewer only the model and the buttons change.
    if (VentanaVisorMundo* v = g ? g->GetVisorActivo() : nullptr) v->SetCamara(iId - ID_VISTA0);
    MarcaTipo();
    return 1;
  }
  if (iId >= EdicionContornos::ID_RECTANGULAR && iId <= EdicionContornos::ID_BITMAP) {
    if (iCodigo != BN_CLICKED) return 1;
    // The result can be ignored: MarcaTipo shows the kind in force whether or not the change was
    // accepted.
    m_Edicion.EligeTipo(iId, [this] { return Confirma(); });
    MarcaTipo();
    return 1;
  }
  if (iId == ID_EDITAR) {
    // Back over the game view, where the points are clicked.
    if (m_Edicion.EditaPuntos([this] { return Confirma(); })) Muestra(true);
    return 1;
  }
  return 0;
}

void ContoursDialog::OnLeftDown() {
  // Pulsa itself ignores presses outside editing mode; here only those off any sector are filtered
  // out.
  if (m_pSectorUnderCursor) m_Edicion.Pulsa(m_vCursorView);
}

// The outline is red during editing and green otherwise. The pointer position goes to Segmentos so
// that a half-placed rectangle stretches with it.
int32_t ContoursDialog::DrawOverlay() {
  const uint16_t c = m_Edicion.bEditando ? kRojoRio : kVerdeRio;
  for (const auto& [a, b] : m_Edicion.Segmentos(m_vCursorView)) DrawLineCam(a, b, c);
  for (const TPunto2F& p : m_Edicion.Marcas()) DrawSquareCam(p, 4, kVerdeRio);
  if (m_Edicion.bEditando) DrawTextScreen({20, 20}, kAmarilloRio, "Editando");
  return 0;
}
