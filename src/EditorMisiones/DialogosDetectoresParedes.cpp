// The explosion detectors' and the hittable walls' dialogs and templates.
#include "EditorMisiones/DialogosDetectoresParedes.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "Base/SistemaWnd.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/Pegotes.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/Mundo/Mundo.h"

namespace {

// Edits one explosion detector or one hittable wall through dialog controls that serve as the
// working copy of the entry. The two creators go into the list descriptors further down, which is
// how a list dialog gets the dialog of an entry. LoadFromNode fills the controls and keeps a text
// snapshot from State; SaveToNode takes a new one and writes the node when the two differ. Clicks
// in the game view write points into the controls, and DrawOverlay reads them back from there, so
// unsaved changes show at once. The templates registered at the end carry the same names and
// control ids that the dialogs use.
CEditorDlg* CreaDetector(EditorBlockHandle* h, EditorDocument* d) { return new ExplosionDetectorDialog(h, d); }
CEditorDlg* CreaPared(EditorBlockHandle* h, EditorDocument* d) { return new HittableWallDialog(h, d); }

// The texts of every control listed, a line each, and the lines of the list boxes.
std::string TextosDe(CEditorDlg& d, std::initializer_list<int32_t> textos, std::initializer_list<int32_t> listas) {
  std::string s;
  char sz[CEditorDlg::TAM_TEXTO];
  for (int32_t id : textos) {
    d.GetText(id, sz, sizeof(sz));
    s += std::string(sz) + '\n';
  }
  for (int32_t id : listas) {
    for (int32_t i = 0; i < d.ListGetCount(id); ++i) {
      d.ListGetText(id, i, sz, sizeof(sz));
      s += std::string(sz) + ' ';
    }
    // The line break is added for an empty list too, so it marks which list a word belongs to: X
    // in the first of two lists gives "X ", break, break, while X in the second gives break, "X ",
    // break.
    s += '\n';
  }
  return s;
}

// A list of words, or the empty list.
std::unique_ptr<EditorNode> ListaDeLineas(CEditorDlg& d, int32_t iLista) {
  auto pLista = std::make_unique<EditorListNode>();
  char sz[CEditorDlg::TAM_TEXTO];
  for (int32_t i = 0; i < d.ListGetCount(iLista); ++i) {
    d.ListGetText(iLista, i, sz, sizeof(sz));
    pLista->Append(std::make_unique<EditorValueNode>(sz));
  }
  // The caller owns the list, and the nodes keep the order of the list box lines.
  return pLista;
}

// Counterpart of ListaDeLineas for loading. A null list adds nothing and a child that yields no
// text is passed over. Lines are appended to what the box already holds, since nothing is cleared
// first.
void AnadeLineas(CEditorDlg& d, int32_t iLista, const EditorNode* pLista) {
  char sz[CEditorDlg::TAM_TEXTO];
  for (int32_t i = 0; pLista && i < pLista->GetCount(); ++i)
    if (const EditorNode* h = pLista->GetChild(i); h && h->GetText(sz, sizeof(sz))) d.ListAdd(iLista, sz);
  d.ListSetCurSel(iLista, 0);
}

// "+": the combo's choice into the list once, selected; "-": the selected line out, the first selected.
void MasALista(CEditorDlg& d, int32_t iCombo, int32_t iLista) {
  const int32_t i = d.ComboGetCurSel(iCombo);
  char sz[CEditorDlg::TAM_TEXTO] = {};
  // Without a choice in the combo, or with an empty one, the list and its selection stay as they
  // are.
  if (i < 0 || d.ComboGetText(iCombo, i, sz, sizeof(sz)) <= 0) return;
  int32_t k = d.ListFindExact(iLista, -1, sz);
  // The exact search ignores case as Windows' does; the list holds the combo's own words.
  if (k < 0) k = d.ListAdd(iLista, sz);
  // The index comes from the search or from ListAdd, not from the line count, because the list
  // boxes carry EST_ORDENADA and a new line need not be the last. A word already present is just
  // selected again.
  d.ListSetCurSel(iLista, k);
}

void MenosDeLista(CEditorDlg& d, int32_t iLista) {
  const int32_t i = d.ListGetCurSel(iLista);
  if (i < 0) return;
  d.ListDelete(iLista, i);
  // Selecting the first line lets "-" be pressed repeatedly: with A, B, C and B selected, three
  // presses take out B, then A, then C.
  d.ListSetCurSel(iLista, 0);
}

}  // namespace

// The same descriptor serves the list dialog and RegistraPlantillaListaSeccion, so the template
// name is written once. TOKEN is also the key that the detector's dialog loads and saves.
const SectionListDialog::TTipo kListaDetectores{"IDD_DETECTORESEXPLOSION", 1399, 1103, 1104, 1105, "TOKEN", "<Detector_Sin_Token>",
                                                 CreaDetector};
// Differs from the detectors' descriptor in template, key, default text and creator; NOMBRE is the
// key that HittableWallDialog edits.
const SectionListDialog::TTipo kListaParedes{"IDD_PAREDESGOLPEABLES", 1246, 1103, 1104, 1105, "NOMBRE",
                                              "< Defina un nombre para esta pared >", CreaPared};

// --- Explosion detectors ------------------------------------------------------------------------

ExplosionDetectorDialog::ExplosionDetectorDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_DETECTOREXPLOSION", pHandle, pDocumento) {}

// Index 0 gives both combos a choice from the start. They have EST_ORDENADA in PlantillaDetector,
// so that index need not be the first word added here.
void ExplosionDetectorDialog::InitControls() {
  for (const char* sz : {"EXPLOSION_MENOR", "EXPLOSION_MEDIANA", "EXPLOSION_MAYOR"}) ComboAdd(ID_INTENSIDAD, sz);
  for (const char* sz : {"MADERA", "ARCILLA", "HIERRO"}) ComboAdd(ID_METRALLAS, sz);
  ComboSetCurSel(ID_INTENSIDAD, 0);
  ComboSetCurSel(ID_METRALLAS, 0);
}

void ExplosionDetectorDialog::LoadFromNode() {
  NodeToText(ID_TOKEN, "TOKEN");
  NodeToPlace(ID_ESC, ID_POS, "POSMUNDO");
  NodeToText(ID_RADIO, "RADIO");
  NodeToText(ID_ALTURA, "ALTURA");
  NodeToCombo(ID_INTENSIDAD, "INTENSIDAD_DETECCION");
  const EditorNode* pAccion = m_pHandle ? m_pHandle->GetByKey("ACCION") : nullptr;
  // The shrapnel list lies inside ACCION and the destructions lie beside it, so a detector without
  // ACCION loads with an empty shrapnel list.
  AnadeLineas(*this, ID_METRALLA, pAccion ? pAccion->GetByKey("METRALLA") : nullptr);
  AnadeLineas(*this, ID_DESTRUCCION, m_pHandle ? m_pHandle->GetByKey("DESTRUCCIONES_MAPA") : nullptr);
  // Has to follow NodeToPlace, because it takes the scenario from the ID_ESC control and not from
  // the node.
  FillDestructions();
  // Taken last, from the filled controls. A snapshot made earlier would differ from the one in
  // SaveToNode and make an untouched detector look edited.
  m_sCargado = State();
}

void ExplosionDetectorDialog::FillDestructions() {
  GetText(ID_ESC, m_szTextBuffer, TAM_TEXTO);
  // A detector not yet placed has no scenario name, and without a world there is no index to look
  // up; in both cases the combo is left as it is.
  if (!m_szTextBuffer[0] || !g_pMundo) return;
  FillMapDestructionCombo(ID_DESTRUCCIONES, g_pMundo->GetIndiceEscenario(m_szTextBuffer));
}

// Covers the values that SaveToNode writes. The shrapnel and destruction combos are left out,
// because they just offer words to add; a new value saved there must be added here too, or a
// change to it alone would be dropped.
std::string ExplosionDetectorDialog::State() {
  std::string s = TextosDe(*this, {ID_TOKEN, ID_ESC, ID_POS, ID_RADIO, ID_ALTURA}, {ID_METRALLA, ID_DESTRUCCION});
  return s + std::to_string(ComboGetCurSel(ID_INTENSIDAD));
}

void ExplosionDetectorDialog::SaveToNode() {
  // Accepted unchanged, the detector stays as it was read.
  if (!m_pHandle || State() == m_sCargado) return;
  TextToNode(ID_TOKEN, "TOKEN", false);
  PlaceToNode(ID_ESC, ID_POS, "POSMUNDO");
  TextToNode(ID_RADIO, "RADIO", false);
  TextToNode(ID_ALTURA, "ALTURA", false);
  ComboToNode(ID_INTENSIDAD, "INTENSIDAD_DETECCION");
  // The shrapnel list inside ACCION, whose other keys stay; an emptied list is written empty.
  const EditorNode* pAccion = m_pHandle->GetByKey("ACCION");
  // Works on a clone so that the other keys of ACCION survive. The type test also makes the cast
  // below valid: if ACCION is missing or is not a block, a new empty block takes its place.
  std::unique_ptr<EditorNode> pCopia = pAccion && pAccion->GetType() == EditorNode::TIPO_BLOQUE ? pAccion->Clone()
                                                                                                : std::make_unique<EditorBlockNode>();
  auto* pBloque = static_cast<EditorBlockNode*>(pCopia.get());
  // The old list goes first, so that the new one does not end up beside it under the same key.
  pBloque->RemoveEntry("METRALLA");
  pBloque->Append("METRALLA", ListaDeLineas(*this, ID_METRALLA));
  // ReplaceNode receives borrowed pointers in both calls: pCopia still owns the block until the
  // method returns, and the temporary destruction list is freed at the end of its statement.
  m_pHandle->ReplaceNode("ACCION", pBloque);
  m_pHandle->ReplaceNode("DESTRUCCIONES_MAPA", ListaDeLineas(*this, ID_DESTRUCCION).get());
}

// Identifies a button by its id alone, whatever the notification code. It returns 1 for the four
// list buttons and 0 for other ids.
int32_t ExplosionDetectorDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  switch (iId) {
    case ID_MAS_METRALLA: MasALista(*this, ID_METRALLAS, ID_METRALLA); return 1;
    case ID_MAS_DESTRUCCION: MasALista(*this, ID_DESTRUCCIONES, ID_DESTRUCCION); return 1;
    case ID_MENOS_METRALLA: MenosDeLista(*this, ID_METRALLA); return 1;
    case ID_MENOS_DESTRUCCION: MenosDeLista(*this, ID_DESTRUCCION); return 1;
    default: return 0;
  }
}

void ExplosionDetectorDialog::OnLeftDown() {
  // Clicks outside a sector are ignored. Position and scenario are set together, as both boxes are
  // read-only in the template and a point means nothing without its scenario.
  if (GetSectorUnderCursor()) MousePosToControls(ID_POS, ID_ESC, false, false);
}

int32_t ExplosionDetectorDialog::DrawOverlay() {
  float v[3];
  ReadVector(ID_POS, v);
  const TVector3 p{v[0], v[1], v[2]};
  DrawSquare(p, 4, ROJO);
  // Radius and height are read from the boxes at each draw, so the circle follows what is being
  // typed before anything is saved.
  DrawCircle(p, static_cast<float>(GetControlInt(ID_RADIO)), static_cast<float>(GetControlInt(ID_ALTURA)), VERDE);
  return 0;
}

// --- Hittable walls -----------------------------------------------------------------------------

HittableWallDialog::HittableWallDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_PAREDGOLPEABLE", pHandle, pDocumento) {}

void HittableWallDialog::InitControls() { SetSliderMax(ID_ALTURA, kAlturaMaxima); }

void HittableWallDialog::LoadFromNode() {
  NodeToText(ID_NOMBRE, "NOMBRE");
  NodeToText(ID_ESCENARIO, "ESCENARIO");
  NodeToPosition(ID_BASE_IZ, "BASEIZ");
  NodeToPosition(ID_BASE_DER, "BASEDER");
  NodeToSlider(ID_ALTURA, "ALTURA");
  // Taken before an empty scenario is filled in below. The name put there then counts as a change,
  // so accepting a wall without ESCENARIO writes it even if the user touched nothing else.
  m_sCargado = State();
  if (!HasText(ID_ESCENARIO)) {
    SetText(ID_ESCENARIO, GetViewScenarioName());
    // The name came from the current view, so there is no need to move it.
    return;
  }
  TVector3 medio{0, 0, 0};
  if (HasText(ID_BASE_IZ) && HasText(ID_BASE_DER)) {
    float a[3], b[3];
    ReadVector(ID_BASE_IZ, a);
    ReadVector(ID_BASE_DER, b);
    // The view is sent to the middle of the base: (100, 200, 0) and (300, 400, 0) give (200, 300,
    // 0). With either point missing the target stays at the origin.
    medio = {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2};
  }
  GetText(ID_ESCENARIO, m_szTextBuffer, TAM_TEXTO);
  if (g_pMissionEditor) g_pMissionEditor->GoToPosition(m_szTextBuffer, medio);
}

bool HittableWallDialog::Validate() {
  // Name and both base points are required. The height is not, so a wall of height 0 passes.
  if (HasText(ID_NOMBRE) && HasText(ID_BASE_IZ) && HasText(ID_BASE_DER)) return true;
  ShowMessage("Rellene los campos correctamente", "Error", MB_OK);
  return false;
}

// The height is added as the slider's number. The chosen pick button is no part of the text, so
// pressing one does not count as an edit.
std::string HittableWallDialog::State() {
  return TextosDe(*this, {ID_NOMBRE, ID_ESCENARIO, ID_BASE_IZ, ID_BASE_DER}, {}) + std::to_string(GetSliderPos(ID_ALTURA));
}

void HittableWallDialog::SaveToNode() {
  // Accepted unchanged, the wall stays as it was read.
  if (!m_pHandle || State() == m_sCargado) return;
  TextToNode(ID_NOMBRE, "NOMBRE", true);
  TextToNode(ID_ESCENARIO, "ESCENARIO", false);
  TripleToNode(ID_BASE_IZ, "BASEIZ");
  TripleToNode(ID_BASE_DER, "BASEDER");
  SliderToNode(ID_ALTURA, "ALTURA");
}

int32_t HittableWallDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  if (iId != ID_PICK_IZ && iId != ID_PICK_DER) return 0;
  // The two pick buttons act as a pair: pressing one releases the other, so the pressed button
  // shows which base point the next click sets.
  Check(iId == ID_PICK_IZ ? ID_PICK_DER : ID_PICK_IZ, 0);
  m_iDestino = iId == ID_PICK_IZ ? ID_BASE_IZ : ID_BASE_DER;
  return 1;
}

void HittableWallDialog::OnLeftDown() {
  // Until a pick button has been pressed the target is 0 and clicks do nothing. Afterwards the
  // target stays, so further clicks move the same point. The scenario box is not written here,
  // unlike in the detector's dialog.
  if (!GetSectorUnderCursor() || m_iDestino == 0) return;
  const TVector3& c = GetCursorPoint();
  const float v[3] = {c.x, c.y, c.z};
  WriteVectorInt(m_iDestino, v);
}

uint16_t HittableWallDialog::OutlineColour() {
  GERenderEscena* pVista = GetCurrentView();
  if (!pVista) return AMARILLO;
  float a[3], b[3];
  ReadVector(ID_BASE_IZ, a);
  ReadVector(ID_BASE_DER, b);
  // Compares the screen positions, so the answer changes as the view turns: left point at x 300
  // and right point at x 120 gives red, the side that cannot be hit. Equal x gives yellow.
  const bool bDorso = pVista->MundoAVisor({a[0], a[1], a[2]}).x > pVista->MundoAVisor({b[0], b[1], b[2]}).x;
  return bDorso ? ROJO : AMARILLO;
}

int32_t HittableWallDialog::DrawOverlay() {
  const bool bIz = HasText(ID_BASE_IZ), bDer = HasText(ID_BASE_DER);
  float a[3], b[3];
  ReadVector(ID_BASE_IZ, a);
  ReadVector(ID_BASE_DER, b);
  const TVector3 l{a[0], a[1], a[2]}, r{b[0], b[1], b[2]};
  // Each point is marked on its own, so the first one placed is visible before the second exists;
  // the outline needs both.
  if (bIz) DrawSquare(l, 6, AMARILLO);
  if (bDer) DrawSquare(r, 6, AMARILLO);
  if (!bIz || !bDer) return 0;
  const uint16_t c = OutlineColour();
  DrawLine(l, r, c);
  const int32_t h = GetSliderPos(ID_ALTURA);
  if (h == 0) return 0;
  // Each top corner rises from its own base point: bases at z 20 and 50 with a height of 100 give
  // tops at 120 and 150, so the top edge runs parallel to the base.
  const TVector3 la{l.x, l.y, l.z + float(h)}, ra{r.x, r.y, r.z + float(h)};
  DrawLine(l, la, c);
  DrawLine(r, ra, c);
  DrawLine(la, ra, c);
  return 0;
}

// --- Templates -----------------------------------------------------------------------------------

namespace {
using T = TControlPlantilla::Tipo;

TPlantillaDialogo Plantilla(const char* szTitulo, int32_t w, int32_t h, std::vector<TControlPlantilla> c) {
  TPlantillaDialogo p;
  p.szTitulo = szTitulo;
  p.iAncho = w;
  p.iAlto = h;
  p.controles = std::move(c);
  return p;
}

// A label and its control on one row.
void Fila(std::vector<TControlPlantilla>& c, int32_t y, const char* szEtiqueta, TControlPlantilla control) {
  // The label's id comes from the number of controls already there, which keeps labels distinct
  // within a template: -100 in an empty one, then -102 for the next row. Labels span x 8 to 138,
  // just short of the control column at 140.
  c.push_back({-100 - static_cast<int32_t>(c.size()), T::texto, szEtiqueta, {8, y + 2, 130, 20}});
  c.push_back(std::move(control));
}

TPlantillaDialogo PlantillaDetector() {
  using D = ExplosionDetectorDialog;
  std::vector<TControlPlantilla> c;
  Fila(c, 8, "Token", {D::ID_TOKEN, T::edicion, "", {140, 8, 200, 22}, EST_MAYUSCULAS});
  Fila(c, 36, "Escenario", {D::ID_ESC, T::edicion, "", {140, 36, 200, 22}, EST_SOLO_LECTURA});
  // \xF3 is the single byte for an accented o in the Windows Western code page. A hex escape takes
  // in all hex digits after it, so a text where a letter from a to f follows must be split into
  // two literals.
  Fila(c, 64, "Posici\xF3n", {D::ID_POS, T::edicion, "", {140, 64, 200, 22}, EST_SOLO_LECTURA});
  Fila(c, 92, "Intensidad de detecci\xF3n", {D::ID_INTENSIDAD, T::combo, "", {140, 92, 200, 22}, EST_ORDENADA});
  Fila(c, 122, "Tipos de metralla", {D::ID_METRALLAS, T::combo, "", {140, 122, 150, 22}, EST_ORDENADA});
  c.push_back({D::ID_MAS_METRALLA, T::boton, "+", {296, 122, 20, 22}});
  c.push_back({D::ID_MENOS_METRALLA, T::boton, "-", {320, 122, 20, 22}});
  // The list box has no label of its own; it sits under the combo that feeds it and ends at y 204,
  // before the next row at 212.
  c.push_back({D::ID_METRALLA, T::lista, "", {140, 148, 200, 56}, EST_ORDENADA});
  Fila(c, 212, "Destrucciones del mapa", {D::ID_DESTRUCCIONES, T::combo, "", {140, 212, 150, 22}, EST_ORDENADA});
  c.push_back({D::ID_MAS_DESTRUCCION, T::boton, "+", {296, 212, 20, 22}});
  c.push_back({D::ID_MENOS_DESTRUCCION, T::boton, "-", {320, 212, 20, 22}});
  c.push_back({D::ID_DESTRUCCION, T::lista, "", {140, 238, 200, 56}, EST_ORDENADA});
  Fila(c, 302, "Radio", {D::ID_RADIO, T::edicion, "", {140, 302, 80, 22}, EST_NUMERO});
  Fila(c, 330, "Altura", {D::ID_ALTURA, T::edicion, "", {140, 330, 80, 22}, EST_NUMERO});
  c.push_back({IDOK, T::boton, "OK", {208, 362, 62, 24}, EST_POR_DEFECTO});
  c.push_back({IDCANCEL, T::boton, "Cancel", {278, 362, 62, 24}});
  return Plantilla("Detector de explosi\xF3n", 348, 394, std::move(c));
}

TPlantillaDialogo PlantillaPared() {
  using P = HittableWallDialog;
  std::vector<TControlPlantilla> c;
  // The frame and the help text use -1 and -2, clear of the ids from -100 down that Fila gives
  // out.
  c.push_back({-1, T::grupo, "", {4, 4, 340, 64}});
  c.push_back({-2, T::texto,
               "  Coloque los puntos de la base en el mapa y luego defina la altura de la pared. Si la pared se ve en "
               "rojo, quiere decir que estamos viendo la parte NO golpeable de la misma.",
               {10, 12, 328, 52}});
  Fila(c, 76, "Nombre de la pared", {P::ID_NOMBRE, T::edicion, "", {140, 76, 200, 22}, EST_MAYUSCULAS});
  Fila(c, 104, "Escenario", {P::ID_ESCENARIO, T::edicion, "", {140, 104, 200, 22}, EST_SOLO_LECTURA});
  Fila(c, 132, "Base izquierda", {P::ID_BASE_IZ, T::edicion, "", {140, 132, 170, 22}});
  // A check box drawn as a push button stays down while chosen, and OnCommand can release it with
  // Check.
  c.push_back({P::ID_PICK_IZ, T::check, "?", {314, 132, 26, 22}, EST_PULSADOR});
  Fila(c, 160, "Base derecha", {P::ID_BASE_DER, T::edicion, "", {140, 160, 170, 22}});
  c.push_back({P::ID_PICK_DER, T::check, "?", {314, 160, 26, 22}, EST_PULSADOR});
  Fila(c, 188, "Altura de la fachada", {P::ID_ALTURA, T::barra, "", {140, 188, 200, 22}});
  c.push_back({IDOK, T::boton, "OK", {208, 222, 62, 24}, EST_POR_DEFECTO});
  c.push_back({IDCANCEL, T::boton, "Cancel", {278, 222, 62, 24}});
  return Plantilla("Pared Golpeable", 348, 254, std::move(c));
}
}  // namespace

// The names given here must match those in the two constructors and the two descriptors, since a
// dialog is tied to its layout by that text alone.
void RegistraPlantillasDetectoresParedes() {
  RegistraPlantillaListaSeccion(kListaDetectores, "Detectores de Explosi\xF3n",
                                "Pulse '+' para crear un nuevo detector de explosi\xF3n. Para borrar, seleccione de la lista y "
                                "pulse '-'. Hacer doble click sobre la lista o pulsar '?' cuando haya un detector "
                                "seleccionado para editar sus propiedades.");
  RegistraPlantillaListaSeccion(kListaParedes, "Paredes golpeables",
                                "  Lista de paredes golpeables. Para crear una, pulsar el bot\xF3n '+'. Para borrar, "
                                "seleccionar de la lista y pulsar '-'. Para editar, hacer doble click sobre la lista o "
                                "seleccionar y pulsar '?'");
  RegistraPlantillaDialogo("IDD_DETECTOREXPLOSION", PlantillaDetector());
  RegistraPlantillaDialogo("IDD_PAREDGOLPEABLE", PlantillaPared());
}
