// The door and window dialogs and their templates.
#include "EditorMisiones/DialogosPuertas.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EditorMisiones/DialogoDeslizadorAltura.h"
#include "EditorMisiones/DialogosElementos_local.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorPalabras_local.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/Pegotes.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace de = dialogos_elementos;
using de::Alto;
using de::Mas;
using de::Punto;
using de::Texto;

namespace {

// Edits exterior and interior doors, sector doors and interior windows, each through a dialog that
// copies its node's parameters into controls and writes them back on saving. Between those two
// moments the controls hold the working values: picking in the game view writes into them, and the
// overlay is redrawn from their text and slider positions. A pick takes two steps, in which a "?"
// box chooses the target control and a later click in the view fills it. The second half of the
// code builds the templates, whose control ids must match the ones the dialogs read and write.
constexpr float kGradosARadianes = 3.14159265f / 180.0f;
constexpr uint16_t kVerde = 0x07E0;
// The thumb of a track bar let go: the platform's end of tracking, or the thumb-position code.
constexpr uint32_t kSoltado = 4;
// The height slider's answers.
constexpr int32_t CMD_ALTURA = 302, CMD_SLIDER_CERRADO = 303;



// The overlays use this as their gate, so that positions are drawn just while the scenario they
// belong to is on screen. An empty name or a missing world counts as not seen, which also means
// that after a true answer g_pMundo can be used without another test.
bool EsEscenarioVisto(CEditorDlg& d, const std::string& esc) {
  return !esc.empty() && g_pMundo && g_pMundo->GetIndiceEscenario(esc.c_str()) == d.GetViewScenario();
}


// The text of a block parameter's key (the parameter read case-blind).
std::string ClaveDeParametro(const EditorNode* pBloque, const char* szClave) {
  char sz[CEditorDlg::TAM_TEXTO] = {};
  // The answer serves as a found flag, and the text itself is taken from the local buffer. A null
  // block gives an empty string, so callers can pass the result of KeyValue without testing it.
  const char* t = pBloque ? pBloque->GetKeyText(szClave, sz, sizeof sz) : nullptr;
  return t ? sz : "";
}

// A block [ XYZ ( x y z ) ESC name ] of the controls, the position written as whole numbers.
std::unique_ptr<EditorBlockNode> Lugar(CEditorDlg& d, int32_t iPos, int32_t iEsc) {
  auto b = std::make_unique<EditorBlockNode>();
  const TVector3 p = Punto(d, iPos);
  auto xyz = std::make_unique<EditorListNode>();
  // The cast drops the fraction toward zero, so 12.9 is written as 12 and -12.9 as -12. Callers
  // pass the block to SetParam with get(), and the temporary pointer frees it at the end of that
  // statement.
  for (float f : {p.x, p.y, p.z}) xyz->Append(std::make_unique<EditorValueNode>(std::to_string(static_cast<int32_t>(f))));
  b->Append("XYZ", std::move(xyz));
  b->Append("ESC", std::make_unique<EditorValueNode>(Texto(d, iEsc)));
  return b;
}

// A parameter as a list of the control's three words (missing words "0"); an empty control
// deletes it.
void TresAParametro(CEditorDlg& d, EditorNodeHandle* h, int32_t iControl, const char* szNombre) {
  const std::string t = de::TresPalabras(Texto(d, iControl, CEditorDlg::TAM_TEXTO).c_str());
  if (!h) return;
  if (t.empty()) {
    h->DeleteParam(szNombre);
    return;
  }
  EditorListNode l;
  // The words go in as text, with no conversion to numbers here, unlike the coordinates that Lugar
  // writes.
  for (const std::string& w : editor_palabras::Palabras(t.c_str(), 3)) l.Append(std::make_unique<EditorValueNode>(w));
  h->SetParam(szNombre, &l, -1);
}

// A list parameter as "%d %d %g" into the control.
void ParametroAPosicion(CEditorDlg& d, const EditorNode* p, int32_t iControl) {
  // An absent parameter, or one that is not a list, leaves the control as it was. In the format
  // below x and y lose their fraction while z keeps it, so (100.7, -3.2, 12.5) appears as "100 -3
  // 12.5".
  if (!p || p->GetType() != EditorNode::TIPO_LISTA) return;
  float v[3] = {0, 0, 0};
  p->GetVector3(v);
  char sz[64];
  std::snprintf(sz, sizeof sz, "%d %d %g", static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]), static_cast<double>(v[2]));
  d.SetText(iControl, sz);
}

// Reads back what Lugar writes. Without a block both controls keep their contents, and since v
// starts at zero, a block whose XYZ key fills nothing in shows the origin.
void LugarAControles(CEditorDlg& d, const EditorNode* pLugar, int32_t iPos, int32_t iEsc) {
  if (!pLugar) return;
  d.SetText(iEsc, ClaveDeParametro(pLugar, "ESC").c_str());
  float v[3] = {0, 0, 0};
  pLugar->GetKeyVector3("XYZ", v);
  d.WriteVectorInt(iPos, v);
}

// The key's file name selected in a list of the files found; a name the listing lacks is added to
// it, so that saving unchanged keeps the name instead of the first file's.
void ArchivoACombo(CEditorDlg& d, int32_t iCombo, const EditorNode* pValor) {
  char sz[CEditorDlg::TAM_TEXTO] = {};
  if (!pValor || !pValor->GetText(sz, sizeof sz) || !sz[0]) return;
  int i = d.ComboFindExact(iCombo, -1, sz);
  if (i < 0) {
    d.ComboAdd(iCombo, sz);
    // The index is searched for again after adding, because these combos are declared with
    // EST_ORDENADA and a new name can land anywhere in the list, not just at its end.
    i = d.ComboFindExact(iCombo, -1, sz);
  }
  if (i >= 0) d.ComboSetCurSel(iCombo, i);
}

// The entries are the very words that ComboToNode and NodeToCombo exchange with the node, so
// changing one here changes what missions store and which stored words are recognised. The first
// entry is selected, which makes it the value saved when the node names none.
void RellenaCombo(CEditorDlg& d, int32_t iCombo, std::initializer_list<const char*> textos) {
  for (const char* t : textos) d.ComboAdd(iCombo, t);
  d.ComboSetCurSel(iCombo, 0);
}

}  // namespace

// --- Exterior and interior doors --------------------------------------------------------------------

DoorDialog::DoorDialog(bool bExterior, EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg(bExterior ? "IDD_CPUERTAEXTERIOR" : "IDD_CPUERTAINTERIOR", pHandle, pDocumento),
      m_bExterior(bExterior) {}

// Lists the named destructions of a scenario's background, for exterior doors. Every test comes
// before ComboReset, so with an unknown scenario, a background that isn't loaded or one without
// destructions the list keeps what it had. Otherwise it is rebuilt and its first entry selected.
void DoorDialog::FillMapChanges(const char* szEscenario) {
  if (!m_bExterior || !g_pMundo || !g_pMundo->m_pGestorEscenarios || !szEscenario) return;
  const int32_t i = g_pMundo->GetIndiceEscenario(szEscenario);
  GEFondo3D* f = i >= 0 ? g_pMundo->m_pGestorEscenarios->GetFondo(i) : nullptr;
  if (!f || !f->m_Destrucciones.EstaCargado() || f->m_Destrucciones.GetNumDestrucciones() == 0) return;
  ComboReset(ID_CAMBIO_MAPA);
  for (int32_t d = 0; d < f->m_Destrucciones.GetNumDestrucciones(); ++d)
    ComboAdd(ID_CAMBIO_MAPA, f->m_Destrucciones.GetDestruccion(d)->m_szNombre);
  ComboSetCurSel(ID_CAMBIO_MAPA, 0);
}

void DoorDialog::InitControls() {
  SetSliderRange(ID_ANGULO, 0, 360);
  SetSliderRange(ID_ANG_DEST, 0, 360);
  // This bar is a signed offset around zero, not a stored parameter: OnMessage turns it into a new
  // leaf position and puts it back to the middle.
  SetSliderRange(ID_DESPLAZA, -50, 50);
  // The lists below have to be filled before LoadFromNode runs, since it selects their entries by
  // the node's words.
  for (int32_t id : {ID_ANCHO, ID_ALTO, ID_GROSOR, ID_RADIO_CHARCO}) SetSliderRange(id, 0, 100);
  FillAbiCombo(ID_ABI);
  FillAbiCombo(ID_ABI_DOBLE);
  if (m_bExterior)
    RellenaCombo(*this, ID_TIPO, {"PUERTA", "TRAMPILLA_SUBMARINA", "PASO_ENTRE_INTERIORES", "AGUJERO", "AVION"});
  else
    RellenaCombo(*this, ID_TIPO,
                 {"PUERTA", "TRAMPILLA_SUBMARINA", "PASO_ENTRE_INTERIORES", "AGUJERO", "AVION", "PUERTA_SUBMARINA_AGACHADO"});
  RellenaCombo(*this, ID_MODO, {"NINGUNO", "ANDAR", "BUCEAR", "AGACHARSE"});
  RellenaCombo(*this, ID_ANIM_ENTRAR, {"TIRARSE_POR_TRAMPILLA", "ABRIR_ESCOTILLA"});
  RellenaCombo(*this, ID_ANIM_DESPUES, {"BAJADA_TOBOGAN"});
  if (!m_bExterior) return;
  const EditorNode* pos = KeyValue("posmundo");
  const std::string esc = ClaveDeParametro(pos, "ESC");
  // The destructions come from the scenario the door stands in. A node with no posmundo yet falls
  // back on the scenario in view, where the door is likely to be placed. The string esc lives
  // until the end of the method, so its pointer stays good during the call.
  FillMapChanges(pos ? esc.c_str() : GetViewScenarioName());
}

namespace {
struct TCheckPuerta {
  int32_t iId;
  const char* szParametro;
};
// LoadFromNode and SaveToNode both walk this table, so a plain yes-or-no parameter needs one row
// here and a box in the template. Boxes that stand for the presence or absence of a parameter,
// such as the puddle or the animation ones, are handled by hand in both methods.
constexpr TCheckPuerta kChecksPuerta[] = {
    {DoorDialog::ID_SOPLETE, "abribleconsoplete"},  {DoorDialog::ID_LLAVE, "cerradaconllave"},
    {DoorDialog::ID_FORZABLE, "forzable"},          {DoorDialog::ID_AGACHADO, "soloagachado"},
    {DoorDialog::ID_CANIJOS, "solocanijos"},        {DoorDialog::ID_MIRAR, "sepuedemiraratraves"},
    {DoorDialog::ID_BUSCADOR, "buscadornoencuentra"}, {DoorDialog::ID_CANDADO, "CerradaConCandado"}};
}  // namespace

void DoorDialog::LoadFromNode() {
  NodeToText(ID_TOKEN, "token");
  LugarAControles(*this, KeyValue("posmundo"), ID_POS, ID_ESC);
  NodeToSlider(ID_ANGULO, "angulo");
  const EditorNode* doble = KeyValue("puertadoble");
  // The box is set here because the block further down reads it to decide whether the second
  // leaf's parameters are loaded at all.
  Check(ID_DOBLE, doble && doble->GetInt() != 0 ? 1 : 0);
  ParametroAPosicion(*this, KeyValue("posgrafico"), ID_GRAFICO);
  // KeyText leaves the value in m_szTextBuffer, so it has to be tested at once, before another
  // read reuses the buffer. A graphic that is missing or empty leaves the "use" box clear and
  // greys the list.
  if (KeyText("abi") && m_szTextBuffer[0]) {
    ArchivoACombo(*this, ID_ABI, KeyValue("abi"));
    Check(ID_USA_ABI, 1);
  } else {
    EnableControl(ID_ABI, false);
  }
  if (IsChecked(ID_DOBLE)) {
    ParametroAPosicion(*this, KeyValue("posgraficodoble"), ID_GRAFICO_DOBLE);
    if (KeyText("abidoble") && m_szTextBuffer[0]) {
      ArchivoACombo(*this, ID_ABI_DOBLE, KeyValue("abidoble"));
      Check(ID_USA_ABI_DOBLE, 1);
    } else {
      EnableControl(ID_ABI_DOBLE, false);
    }
  } else {
    // For a single door the second leaf's parameters are not read, and its four controls are
    // greyed until the "Es doble" box is ticked.
    for (int32_t id : {ID_USA_ABI_DOBLE, ID_ABI_DOBLE, ID_GRAFICO_DOBLE, ID_PICK_DOBLE}) EnableControl(id, false);
  }
  NodeToSlider(ID_ALTO, "altograf");
  NodeToSlider(ID_ANCHO, "anchograf");
  NodeToSlider(ID_GROSOR, "grosorgraf");
  LugarAControles(*this, KeyValue("posdest"), ID_DEST, ID_ESC_DEST);
  NodeToSlider(ID_ANG_DEST, "angulodestino");
  NodeToText(ID_CAMARA, "mejorang");
  NodeToCombo(ID_TIPO, "tipopuerta");
  NodeToCombo(ID_MODO, "modoalentrar");
  if (m_bExterior) NodeToCombo(ID_CAMBIO_MAPA, "cambiomapa");
  for (const TCheckPuerta& c : kChecksPuerta) NodeToCheck(c.iId, c.szParametro);
  NodeToCombo(ID_ANIM_ENTRAR, "animalentrar");
  NodeToCombo(ID_ANIM_DESPUES, "animdespuesentrar");
  // The map change depends on the blowtorch box, which the table loop above has just loaded, so
  // this test can't move ahead of that loop.
  if (m_bExterior && !IsChecked(ID_SOPLETE)) EnableControl(ID_CAMBIO_MAPA, false);
  // There is no separate flag for the animations: the parameter being present is what ticks the
  // box, and SaveToNode deletes it when the box is clear.
  if (KeyValue("animalentrar")) Check(ID_CON_ANIM_ENTRAR, 1);
  else EnableControl(ID_ANIM_ENTRAR, false);
  if (KeyValue("animdespuesentrar")) Check(ID_CON_ANIM_DESPUES, 1);
  else EnableControl(ID_ANIM_DESPUES, false);
  // Ticked means the parameter is absent: the door is animated.
  Check(ID_ANIMAR, 1);
  // The box is ticked first and then overwritten if the parameter exists, so a node without Animar
  // shows it ticked and a node with Animar 0 shows it clear.
  if (const EditorNode* a = KeyValue("Animar")) Check(ID_ANIMAR, a->GetInt());
  // The presence of PosCharco switches the puddle on. Its centre has a different control id in
  // each kind of door, which is why it is reached through PuddleCentre() and not through a
  // constant.
  if (const EditorNode* c = KeyValue("PosCharco")) {
    Check(ID_CHARCO, 1);
    ParametroAPosicion(*this, c, PuddleCentre());
    NodeToSlider(ID_RADIO_CHARCO, "RadioCharco");
  } else {
    for (int32_t id : std::initializer_list<int32_t>{PuddleCentre(), ID_RADIO_CHARCO, ID_PICK_CHARCO}) EnableControl(id, false);
  }
  NodeToCheck(ID_ALARMA, "AlarmarAlForzar");
}

void DoorDialog::SaveToNode() {
  if (!m_pHandle) return;
  EditorNodeHandle* h = m_pHandle;
  TextToNode(ID_TOKEN, "token", false);
  h->SetParam("PosMundo", Lugar(*this, ID_POS, ID_ESC).get(), -1);
  SliderToNode(ID_ANGULO, "angulo");
  // This must run before the deletions further down: for a single door the puertadoble written
  // here is removed again, so that such a door carries no trace of a second leaf.
  CheckToNode(ID_DOBLE, "puertadoble");
  TresAParametro(*this, h, ID_GRAFICO, "posgrafico");
  if (IsChecked(ID_USA_ABI)) ComboToNode(ID_ABI, "abi");
  else h->DeleteParam("abi");
  if (!IsChecked(ID_DOBLE)) {
    for (const char* p : {"posgraficodoble", "abidoble", "puertadoble"}) h->DeleteParam(p);
  } else if (IsChecked(ID_USA_ABI_DOBLE)) {
    TresAParametro(*this, h, ID_GRAFICO_DOBLE, "posgraficodoble");
    ComboToNode(ID_ABI_DOBLE, "abidoble");
  } else {
    h->DeleteParam("posgraficodoble");
    h->DeleteParam("abidoble");
  }
  SliderToNode(ID_ALTO, "altograf");
  SliderToNode(ID_ANCHO, "anchograf");
  SliderToNode(ID_GROSOR, "grosorgraf");
  h->SetParam("posdest", Lugar(*this, ID_DEST, ID_ESC_DEST).get(), -1);
  SliderToNode(ID_ANG_DEST, "angulodestino");
  TextToNode(ID_CAMARA, "mejorang", false);
  ComboToNode(ID_TIPO, "tipopuerta");
  ComboToNode(ID_MODO, "modoalentrar");
  for (const TCheckPuerta& c : kChecksPuerta) CheckToNode(c.iId, c.szParametro);
  if (IsChecked(ID_CON_ANIM_ENTRAR)) ComboToNode(ID_ANIM_ENTRAR, "animalentrar");
  else h->DeleteParam("animalentrar");
  if (IsChecked(ID_CON_ANIM_DESPUES)) ComboToNode(ID_ANIM_DESPUES, "animdespuesentrar");
  else h->DeleteParam("animdespuesentrar");
  if (m_bExterior) {
    if (IsChecked(ID_SOPLETE)) ComboToNode(ID_CAMBIO_MAPA, "cambiomapa");
    else h->DeleteParam("cambiomapa");
  }
  // WindowDialog stores its selection box under these same names. A door has no controls for them,
  // so each save removes them.
  for (const char* p : {"AlturaSel", "AnchuraSel", "DespAtras", "DespAltura"}) h->DeleteParam(p);
  // The absence of the parameter stands for an animated door, so it is written just to say no.
  // LoadFromNode relies on the same reading.
  if (IsChecked(ID_ANIMAR)) h->DeleteParam("Animar");
  else h->SetParamText("Animar", "0", -1);
  if (IsChecked(ID_CHARCO)) {
    TresAParametro(*this, h, PuddleCentre(), "PosCharco");
    SliderToNode(ID_RADIO_CHARCO, "RadioCharco");
  } else {
    // Both puddle parameters go together, because LoadFromNode takes PosCharco alone as the sign
    // that there is a puddle.
    h->DeleteParam("PosCharco");
    h->DeleteParam("RadioCharco");
  }
  CheckToNode(ID_ALARMA, "AlarmarAlForzar");
}

// While the camera box is ticked, each call copies the editor view's rotation into the camera
// field, cut to a whole number, so that 123.8 becomes "123". The text is compared first, and the
// control is rewritten only when that number has changed.
void DoorDialog::Run() {
  if (!IsChecked(ID_CON_CAMARA) || !g_pMissionEditor) return;
  char sz[16];
  std::snprintf(sz, sizeof sz, "%d", static_cast<int32_t>(g_pMissionEditor->GetViewRotation()));
  if (Texto(*this, ID_CAMARA) != sz) SetText(ID_CAMARA, sz);
}

int32_t DoorDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  struct TPick {
    int32_t iBoton, iPos, iEsc;
  };
  // Each row ties a "?" box to the position it fills and to the scenario that position lies in.
  // The leaves and the puddle share the door's own scenario; the destination has its own.
  const TPick picks[] = {{ID_PICK_DEST, ID_DEST, ID_ESC_DEST},
                         {ID_PICK_POS, ID_POS, ID_ESC},
                         {ID_PICK_GRAFICO, ID_GRAFICO, ID_ESC},
                         {ID_PICK_DOBLE, ID_GRAFICO_DOBLE, ID_ESC},
                         {ID_PICK_CHARCO, PuddleCentre(), ID_ESC}};
  for (const TPick& p : picks) {
    if (iId != p.iBoton) continue;
    // Unticking changes nothing: the target stays until another box is ticked.
    if (!IsChecked(iId)) return 1;
    // The "?" boxes behave as a radio group, so that it is plain which position the next click in
    // the view will fill.
    for (const TPick& o : picks)
      if (o.iBoton != iId) Check(o.iBoton, 0);
    m_iObjetivo = p.iPos;
    m_iEscObjetivo = p.iEsc;
    // If the position already has a value the view jumps to it, which lets the user adjust an
    // existing point without searching for it. An empty one leaves the view where it is.
    if (HasText(p.iPos) && g_pMissionEditor) g_pMissionEditor->GoToPosition(Texto(*this, p.iEsc).c_str(), Punto(*this, p.iPos));
    return 1;
  }
  switch (iId) {
    case ID_USA_ABI: EnableControl(ID_ABI, IsChecked(ID_USA_ABI)); break;
    case ID_USA_ABI_DOBLE: EnableControl(ID_ABI_DOBLE, IsChecked(ID_USA_ABI_DOBLE)); break;
    case ID_DOBLE: {
      const bool b = IsChecked(ID_DOBLE);
      for (int32_t id : {ID_USA_ABI_DOBLE, ID_ABI_DOBLE, ID_GRAFICO_DOBLE, ID_PICK_DOBLE}) EnableControl(id, b);
      // The loop has just enabled the graphic list along with the rest, and this line corrects it.
      // With the door double but the second graphic's box clear, the list ends up greyed.
      EnableControl(ID_ABI_DOBLE, b && IsChecked(ID_USA_ABI_DOBLE));
      break;
    }
    case ID_CON_ANIM_ENTRAR: EnableControl(ID_ANIM_ENTRAR, IsChecked(iId)); break;
    case ID_CON_ANIM_DESPUES: EnableControl(ID_ANIM_DESPUES, IsChecked(iId)); break;
    case ID_CHARCO:
      for (int32_t id : std::initializer_list<int32_t>{PuddleCentre(), ID_PICK_CHARCO, ID_RADIO_CHARCO}) EnableControl(id, IsChecked(ID_CHARCO));
      break;
    case ID_SOPLETE:
      if (m_bExterior) EnableControl(ID_CAMBIO_MAPA, IsChecked(ID_SOPLETE));
      break;
    case ID_MARCO:  // the exterior door's frame (the interior door's 1515 is an edit)
      if (!m_bExterior || !m_pHandle) return 0;
      // The frame dialog needs a block to open on, so an empty one is stored first when the door
      // has none. The block is then fetched again through KeyValue, because what must be opened is
      // the node's own block and not the local one.
      if (!KeyValue("marcopuerta")) {
        EditorBlockNode vacio;
        m_pHandle->SetParam("marcopuerta", &vacio, -1);
      }
      de::AbreBloque(*this, KeyValue("marcopuerta"), "IDD_MARCOPUERTA");
      break;
    default: return 0;
  }
  return 1;
}

int32_t DoorDialog::OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) {
  const uint32_t uCodigo = static_cast<uint32_t>(wParam & 0xFFFF);
  // The bar is recognised by its control id in lParam, and nothing happens until it is let go.
  // While it is being dragged, DrawLeaf just draws the leaves shifted.
  if (uMensaje != WM_HSCROLL || lParam != ID_DESPLAZA || (uCodigo != kSoltado && uCodigo != TB_ENDTRACK)) return 0;
  // The shifted positions are those DrawLeaf left at the last redraw, so DrawOverlay has to keep
  // storing them for this to work.
  const float d0[3] = {m_vDesplazada[0].x, m_vDesplazada[0].y, m_vDesplazada[0].z};
  WriteVectorInt(ID_GRAFICO, d0);
  if (IsChecked(ID_DOBLE)) {
    const float d1[3] = {m_vDesplazada[1].x, m_vDesplazada[1].y, m_vDesplazada[1].z};
    WriteVectorInt(ID_GRAFICO_DOBLE, d1);
  }
  // The offset now forms part of the written positions. Left at 8, say, the bar would shift the
  // leaves by another 8 at the next redraw.
  SetSliderPos(ID_DESPLAZA, 0);
  return 0;
}

void DoorDialog::OnLeftDown() {
  if (!GetSectorUnderCursor() || m_iObjetivo == 0) return;
  // Just the door's position and its destination may change a scenario. For the leaves and the
  // puddle a zero is passed in place of the scenario control, so a click on them leaves the
  // scenario text alone.
  const bool bLugar = m_iObjetivo == ID_POS || m_iObjetivo == ID_DEST;
  MousePosToControls(m_iObjetivo, bLugar ? m_iEscObjetivo : 0, false, false);
  // The click may have moved the door to another scenario, so the destructions are listed anew.
  // This has to follow MousePosToControls, which writes the scenario name read here.
  if (m_iObjetivo == ID_POS) FillMapChanges(Texto(*this, ID_ESC).c_str());
}

// Draws one leaf as a box and records its shifted base point for OnMessage. The vector u runs
// along the leaf and n across it. With an angle of 90, a base at (100, 50, 0), width 30, thickness
// 4 and an offset of 10, n is (-1, 0, 0), the base moves to (90, 50, 0), and the corners lie at x
// 92 and 88 and at y 50 and 80.
void DoorDialog::DrawLeaf(const TVector3& p, float fAngulo, bool bSegunda) {
  const float w = static_cast<float>(GetSliderPos(ID_ANCHO)), h = static_cast<float>(GetSliderPos(ID_ALTO));
  const float t = static_cast<float>(GetSliderPos(ID_GROSOR)), s = static_cast<float>(GetSliderPos(ID_DESPLAZA));
  const float a = fAngulo * kGradosARadianes;
  const TVector3 u{std::cos(a), std::sin(a), 0}, n{-std::sin(a), std::cos(a), 0};
  // DrawOverlay gives the second leaf an angle half a turn away from the first, so its n points
  // the opposite way. Changing the sign of the offset as well makes both leaves slide in the same
  // direction.
  const float k = bSegunda ? -s : s;
  const TVector3 q = Mas(p, n, k);
  m_vDesplazada[bSegunda ? 1 : 0] = q;
  // The corners go round the base in order, so joining each one with the next, and the last with
  // the first, closes the outline without crossing it.
  const TVector3 esq[4] = {Mas(q, n, -t / 2), Mas(Mas(q, u, w), n, -t / 2), Mas(Mas(q, u, w), n, t / 2), Mas(q, n, t / 2)};
  for (int32_t i = 0; i < 4; ++i) {
    const TVector3& c0 = esq[i];
    const TVector3& c1 = esq[(i + 1) % 4];
    DrawLine(c0, c1, AMARILLO);
    DrawLine(Alto(c0, h), Alto(c1, h), AMARILLO);
    DrawLine(c0, Alto(c0, h), AMARILLO);
  }
}

int32_t DoorDialog::DrawOverlay() {
  const float fAngulo = static_cast<float>(GetSliderPos(ID_ANGULO));
  if (HasText(ID_POS) && EsEscenarioVisto(*this, Texto(*this, ID_ESC))) {
    const TVector3 p = Punto(*this, ID_POS);
    DrawSquare(p, 5, AMARILLO);
    DrawAngleArrow(p, fAngulo);
    // The leaves lie at right angles to the door's arrow. For an exterior door at angle 0 the
    // first leaf runs toward 90 and the second toward -90; for an interior door the two are
    // swapped.
    const float giro = m_bExterior ? 90.0f : -90.0f;
    if (HasText(ID_GRAFICO)) {
      DrawLeaf(Punto(*this, ID_GRAFICO), fAngulo + giro, false);
      // The red mark stays at the position held in the control, while the box is drawn with the
      // offset applied, so a drag shows both the old place and the new one.
      DrawSquare(Punto(*this, ID_GRAFICO), 3, ROJO);
    }
    if (IsChecked(ID_DOBLE) && HasText(ID_GRAFICO_DOBLE)) {
      DrawLeaf(Punto(*this, ID_GRAFICO_DOBLE), fAngulo - giro, true);
      DrawSquare(Punto(*this, ID_GRAFICO_DOBLE), 3, ROJO);
    }
  }
  const std::string escDest = Texto(*this, ID_ESC_DEST);
  if (HasText(ID_ESC_DEST) && EsEscenarioVisto(*this, escDest)) {
    const TVector3 d = Punto(*this, ID_DEST);
    // EsEscenarioVisto has just answered true, which it can't do without a world, so g_pMundo
    // needs no test here. The map and the sector can still be missing, and then the line down to
    // the floor is left out.
    CMapaSectores* m = g_pMundo->GetMapaSectoresPorNombre(escDest.c_str());
    if (const CSector* s = m ? m->GetSector(d.x, d.y, d.z) : nullptr)
      DrawLine(d, {d.x, d.y, s->GetAltura(d.x, d.y)}, AMARILLO);
    DrawSquare(d, 3, kVerde);
    DrawAngleArrow(d, static_cast<float>(GetSliderPos(ID_ANG_DEST)));
  }
  if (IsChecked(ID_CHARCO) && HasText(PuddleCentre())) {
    const TVector3 c = Punto(*this, PuddleCentre());
    DrawSquare(c, 5, kVerde);
    DrawCircle(c, static_cast<float>(GetSliderPos(ID_RADIO_CHARCO)), 0, AMARILLO);
  }
  return 0;
}

// --- Sector doors ----------------------------------------------------------------------------------------

SectorDoorDialog::SectorDoorDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_PUERTASECTOR", pHandle, pDocumento) {}

void SectorDoorDialog::InitControls() {
  FillAbiCombo(ID_ABI);
  SetSliderRange(ID_ANGULO, 0, 359);
  SetSliderRange(ID_ALTO, 0, 300);
  SetSliderRange(ID_GROSOR, 0, 100);
  // The occluder box starts ticked, the same default that LoadFromNode applies to a node without
  // the parameter.
  Check(ID_OCLUSOR, 1);
}

void SectorDoorDialog::LoadFromNode() {
  NodeToText(ID_TOKEN, "Token");
  LugarAControles(*this, KeyValue("PosMundo"), ID_POS, ID_ESC);
  NodeToSlider(ID_ANGULO, "Angulo");
  ArchivoACombo(*this, ID_ABI, KeyValue("Abi"));
  ParametroAPosicion(*this, KeyValue("basep0"), ID_P0);
  ParametroAPosicion(*this, KeyValue("basep1"), ID_P1);
  NodeToSlider(ID_GROSOR, "GrosorGraf");
  NodeToSlider(ID_ALTO, "AltoGraf");
  NodeToCheck(ID_ABIERTA, "EmpiezaAbierta");
  NodeToCheck(ID_DOBLE, "PuertaDoble");
  // The older per-side parameters tick the box as the single one does.
  if (KeyValue("BloqueadaDerecha") || KeyValue("BloqueadaIzquierda")) Check(ID_BLOQUEADA, 1);
  else NodeToCheck(ID_BLOQUEADA, "Bloqueada");
  if (KeyValue("ForzableDerecha") || KeyValue("ForzableIzquierda")) Check(ID_FORZABLE, 1);
  else NodeToCheck(ID_FORZABLE, "Forzable");
  // A missing parameter means yes, so the absence has to be told apart from a stored zero before
  // the box is loaded.
  if (KeyValue("CambiaFlagOclusor")) NodeToCheck(ID_OCLUSOR, "CambiaFlagOclusor");
  else Check(ID_OCLUSOR, 1);
}

void SectorDoorDialog::SaveToNode() {
  if (!m_pHandle) return;
  TextToNode(ID_TOKEN, "Token", false);
  m_pHandle->SetParam("PosMundo", Lugar(*this, ID_POS, ID_ESC).get(), -1);
  SliderToNode(ID_ANGULO, "Angulo");
  ComboToNode(ID_ABI, "Abi");
  TresAParametro(*this, m_pHandle, ID_P0, "basep0");
  TresAParametro(*this, m_pHandle, ID_P1, "basep1");
  SliderToNode(ID_GROSOR, "GrosorGraf");
  SliderToNode(ID_ALTO, "AltoGraf");
  CheckToNode(ID_ABIERTA, "EmpiezaAbierta");
  CheckToNode(ID_DOBLE, "PuertaDoble");
  CheckToNode(ID_BLOQUEADA, "Bloqueada");
  CheckToNode(ID_FORZABLE, "Forzable");
  CheckToNode(ID_OCLUSOR, "CambiaFlagOclusor");
  // The single parameters above now carry the value, so the per-side ones must go. If they stayed,
  // LoadFromNode would tick the boxes again at the next opening, even after the user had cleared
  // them.
  for (const char* p : {"BloqueadaIzquierda", "BloqueadaDerecha", "ForzableIzquierda", "ForzableDerecha"})
    m_pHandle->DeleteParam(p);
}

int32_t SectorDoorDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  const std::pair<int32_t, int32_t> picks[] = {{ID_PICK_POS, ID_POS}, {ID_PICK_P0, ID_P0}, {ID_PICK_P1, ID_P1}};
  for (const auto& [iBoton, iPos] : picks) {
    if (iId != iBoton) continue;
    // All three boxes are cleared and the clicked one is ticked again, so clicking a box that was
    // already active leaves it active. Once a first pick has been made, this dialog has a target
    // until it closes.
    for (const auto& [b, p] : picks) Check(b, 0);
    (void)iPos;
    Check(iId, 1);
    m_iObjetivo = iPos;
    return 1;
  }
  return 0;
}

void SectorDoorDialog::OnLeftDown() {
  if (!GetSectorUnderCursor() || m_iObjetivo == 0) return;
  // The scenario belongs to the door's position. The two base points are stored without one, so
  // picking them must not alter it.
  MousePosToControls(m_iObjetivo, m_iObjetivo == ID_POS ? ID_ESC : 0, false, false);
}

int32_t SectorDoorDialog::DrawOverlay() {
  if (!EsEscenarioVisto(*this, Texto(*this, ID_ESC))) return 0;
  const TVector3 pos = Punto(*this, ID_POS);
  DrawSquare(pos, 4, VERDE);
  DrawAngleArrow(pos, static_cast<float>(GetSliderPos(ID_ANGULO)));
  const bool b0 = HasText(ID_P0), b1 = HasText(ID_P1);
  const TVector3 p0 = Punto(*this, ID_P0), p1 = Punto(*this, ID_P1);
  if (b0 && b1) {
    // The direction is measured on the ground plane and ignores z. A base from (0, 0) to (30, 40)
    // has length 50, so n is (-0.8, 0.6, 0), and a thickness of 5 moves the corners by (-4, 3) and
    // (4, -3) from each end.
    const float dx = p1.x - p0.x, dy = p1.y - p0.y, l = std::sqrt(dx * dx + dy * dy);
    // A base of zero length has no direction: the box is drawn flat on its one point.
    const TVector3 n = l > 0 ? TVector3{-dy / l, dx / l, 0} : TVector3{0, 0, 0};
    const float t = static_cast<float>(GetSliderPos(ID_GROSOR)), h = static_cast<float>(GetSliderPos(ID_ALTO));
    // The slider's value is applied on both sides of the base line, so the box is twice that value
    // across.
    const TVector3 c[4] = {Mas(p0, n, t), Mas(p0, n, -t), Mas(p1, n, -t), Mas(p1, n, t)};
    for (int32_t i = 0; i < 4; ++i) {
      DrawLine(c[i], c[(i + 1) % 4], VERDE);
      // At height zero the upper outline would fall on the lower one and the uprights would have
      // no length, so just the base is drawn.
      if (h != 0) {
        DrawLine(Alto(c[i], h), Alto(c[(i + 1) % 4], h), VERDE);
        DrawLine(c[i], Alto(c[i], h), VERDE);
      }
      DrawSquare(c[i], 2, VERDE);
    }
    DrawSquare(p0, 4, ROJO);
    DrawSquare(p1, 4, ROJO);
    if (IsChecked(ID_BLOQUEADA)) DrawText({(p0.x + p1.x) / 2, (p0.y + p1.y) / 2, (p0.z + p1.z) / 2}, BLANCO, "B");
  } else if (b0 || b1) {
    DrawSquare(b0 ? p0 : p1, 4, ROJO);
  }
  return 0;
}

// --- Interior windows ---------------------------------------------------------------------------------------

WindowDialog::WindowDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_VENTANAINTERIOR", pHandle, pDocumento) {}

namespace {
// Each of these groups holds the controls that make sense only while its jump option is ticked.
// The captions are included, which is why they have ids of their own.
constexpr int32_t kGrupoCalle[] = {WindowDialog::ID_ETQ_CALLE, WindowDialog::ID_DEST_SALTO,
                                   WindowDialog::ID_PICK_DEST_SALTO, WindowDialog::ID_CALCULA_CALLE};
constexpr int32_t kGrupoCanalon[] = {WindowDialog::ID_ETQ_CANALON, WindowDialog::ID_POS_CANALON,
                                     WindowDialog::ID_PICK_CANALON, WindowDialog::ID_Z_CANALON,
                                     WindowDialog::ID_ETQ_CABLE_C,  WindowDialog::ID_CABLE_CANALON};
constexpr int32_t kGrupoCable[] = {WindowDialog::ID_ETQ_CABLE, WindowDialog::ID_COMBO_CABLE};
struct TCheckVentana {
  int32_t iId;
  const char* szParametro;
};
// These are loaded before the test for the older form, which then overrules Mira and Pasa. The
// clone's boxes have a table of their own because they are loaded at the end, just before their
// controls are enabled.
constexpr TCheckVentana kChecksVentana[] = {{WindowDialog::ID_ESCALA, "SePuedeDesenrollarEscala"},
                                            {WindowDialog::ID_SIN_DUMMY, "SinDummy"},
                                            {WindowDialog::ID_MIRA, "Mira"},
                                            {WindowDialog::ID_PASA, "Pasa"}};
constexpr TCheckVentana kChecksClon[] = {{WindowDialog::ID_CLONAR, "Clonar"},
                                         {WindowDialog::ID_MIRAR_CLON, "SePuedeMirarDesdeClon"},
                                         {WindowDialog::ID_COLARSE_CLON, "PuedeAlguienColarse"}};
}  // namespace

// Passing true does not enable everything: each option's details also need that option's box to be
// ticked. With the jump active and just "Saltar a la calle" ticked, the street controls come alive
// while those of the gutter and the cable stay grey. The three boxes therefore have to be set
// before the call.
void WindowDialog::EnableJumpGroup(bool bActiva) {
  for (int32_t id : {ID_ETQ_SALTO, ID_SALTO, ID_PICK_SALTO, ID_CALCULA_SALTO, ID_CALLE, ID_CANALON, ID_CABLE})
    EnableControl(id, bActiva);
  for (int32_t id : kGrupoCalle) EnableControl(id, bActiva && IsChecked(ID_CALLE));
  for (int32_t id : kGrupoCanalon) EnableControl(id, bActiva && IsChecked(ID_CANALON));
  for (int32_t id : kGrupoCable) EnableControl(id, bActiva && IsChecked(ID_CABLE));
}

void WindowDialog::InitControls() {
  SetSliderRange(ID_ANGULO, 0, 359);
  SetSliderRange(ID_ANG_DEST, 0, 359);
  for (int32_t id : {ID_ANCHURA, ID_ALTURA, ID_BASE}) SetSliderRange(id, 0, 200);
  FillCableCombo(ID_CABLE_CANALON);
  FillCableCombo(ID_COMBO_CABLE);
  // Everything that depends on a box starts greyed, and LoadFromNode then enables what the node's
  // values allow. A node with nothing set thus keeps these controls closed.
  for (int32_t id : {ID_COLARSE, ID_CANIJOS, ID_SALTA}) EnableControl(id, false);
  EnableJumpGroup(false);
  for (int32_t id : kGrupoCalle) EnableControl(id, false);
  for (int32_t id : kGrupoCanalon) EnableControl(id, false);
  for (int32_t id : kGrupoCable) EnableControl(id, false);
}

void WindowDialog::LoadFromNode() {
  // A node without Pasa is taken to be of the older form. That decides two things below: such a
  // window counts as one to look and pass through, and its Cable parameter may refer to the
  // gutter.
  const bool bAntigua = !KeyValue("Pasa");
  NodeToText(ID_TOKEN, "Token");
  LugarAControles(*this, KeyValue("PosMundo"), ID_POS, ID_ESC);
  NodeToSlider(ID_ANGULO, "Angulo");
  NodeToSlider(ID_ANCHURA, "AnchuraSel");
  NodeToSlider(ID_ALTURA, "AlturaSel");
  NodeToSlider(ID_BASE, "DespAltura");
  NodeToText(ID_DESPLAZA, "DespAtras");
  NodeToText(ID_MEJOR, "MejorAng");
  if (HasText(ID_MEJOR)) Check(ID_CON_MEJOR, 1);
  else for (int32_t id : {ID_MEJOR, ID_RECALCULA}) EnableControl(id, false);
  LugarAControles(*this, KeyValue("PosicionDestino"), ID_DEST, ID_ESC_DEST);
  NodeToSlider(ID_ANG_DEST, "AnguloDestino");
  ParametroAPosicion(*this, KeyValue("PosRefAsomado"), ID_DUMMY);
  for (const TCheckVentana& c : kChecksVentana) NodeToCheck(c.iId, c.szParametro);
  // This follows the loop above, which has loaded the two boxes from parameters that an older node
  // may lack.
  if (bAntigua) {
    Check(ID_MIRA, 1);
    Check(ID_PASA, 1);
  }
  if (bAntigua || IsChecked(ID_PASA)) {
    for (int32_t id : {ID_COLARSE, ID_CANIJOS, ID_SALTA}) EnableControl(id, true);
    NodeToCheck(ID_CANIJOS, "SoloCanijos");
    NodeToCheck(ID_COLARSE, "Colarse");
    NodeToCheck(ID_SALTA, "Salta");
    // The jump's details are read only when Salta is set, so leftover jump parameters in a window
    // without a jump are not shown, and SaveToNode removes them.
    if (IsChecked(ID_SALTA)) {
      NodeToText(ID_SALTO, "PosEmpiezaSalto");
      if (const EditorNode* p = KeyValue("PosDestSalto")) {
        Check(ID_CALLE, 1);
        ParametroAPosicion(*this, p, ID_DEST_SALTO);
      }
      if (const EditorNode* p = KeyValue("PosCanalon")) {
        Check(ID_CANALON, 1);
        ParametroAPosicion(*this, p, ID_POS_CANALON);
        // The older form names the gutter's cable under Cable.
        NodeToCombo(ID_CABLE_CANALON, bAntigua ? "Cable" : "Canalon");
      }
      // In an older node holding both PosCanalon and Cable, the cable has already gone to the
      // gutter's list, so the cable option stays clear. An older node with just Cable ticks this
      // option, and a newer node may have a gutter and a cable at the same time.
      if (KeyValue("Cable") && (!bAntigua || !KeyValue("PosCanalon"))) {
        Check(ID_CABLE, 1);
        NodeToCombo(ID_COMBO_CABLE, "Cable");
      }
      // Called after the three option boxes have been set, because it reads them to choose which
      // details to enable.
      EnableJumpGroup(true);
    }
  }
  for (const TCheckVentana& c : kChecksClon) NodeToCheck(c.iId, c.szParametro);
  NodeToText(ID_MEJOR_CLON, "MejorAnguloClon");
  if (HasText(ID_MEJOR_CLON)) Check(ID_CON_MEJOR_CLON, 1);
  else for (int32_t id : {ID_MEJOR_CLON, ID_RECALCULA_CLON}) EnableControl(id, false);
  // The clone's controls need the cloning box, and its camera angle needs its own box too. This
  // runs last, since it rests on both boxes and settles the state of the angle field.
  for (int32_t id : {ID_MEJOR_CLON, ID_CON_MEJOR_CLON, ID_MIRAR_CLON, ID_COLARSE_CLON})
    EnableControl(id, IsChecked(ID_CLONAR) && (id != ID_MEJOR_CLON || IsChecked(ID_CON_MEJOR_CLON)));
}

void WindowDialog::SaveToNode() {
  EditorNodeHandle* h = m_pHandle;
  if (!h) return;
  TextToNode(ID_TOKEN, "Token", true);
  h->SetParam("PosMundo", Lugar(*this, ID_POS, ID_ESC).get(), -1);
  SliderToNode(ID_ANGULO, "Angulo");
  SliderToNode(ID_ANCHURA, "AnchuraSel");
  SliderToNode(ID_ALTURA, "AlturaSel");
  SliderToNode(ID_BASE, "DespAltura");
  TextToNode(ID_DESPLAZA, "DespAtras", false);
  if (IsChecked(ID_CON_MEJOR)) TextToNode(ID_MEJOR, "MejorAng", false);
  else h->DeleteParam("MejorAng");
  h->SetParam("PosicionDestino", Lugar(*this, ID_DEST, ID_ESC_DEST).get(), -1);
  SliderToNode(ID_ANG_DEST, "AnguloDestino");
  TresAParametro(*this, h, ID_DUMMY, "PosRefAsomado");
  // Every jump parameter is removed first, and the code below writes back just those whose boxes
  // are ticked. An option that has been turned off leaves nothing behind, and a Cable that meant
  // the gutter in the older form can't be mistaken for a real cable later.
  for (const char* p : {"Colarse", "Salta", "PosEmpiezaSalto", "PosDestSalto", "PosCanalon", "Canalon", "Cable"})
    h->DeleteParam(p);
  for (const TCheckVentana& c : kChecksVentana) CheckToNode(c.iId, c.szParametro);
  if (IsChecked(ID_PASA)) {
    CheckToNode(ID_CANIJOS, "SoloCanijos");
    CheckToNode(ID_COLARSE, "Colarse");
    CheckToNode(ID_SALTA, "Salta");
    if (IsChecked(ID_SALTA)) {
      TresAParametro(*this, h, ID_SALTO, "PosEmpiezaSalto");
      if (IsChecked(ID_CALLE)) TresAParametro(*this, h, ID_DEST_SALTO, "PosDestSalto");
      if (IsChecked(ID_CANALON)) {
        TresAParametro(*this, h, ID_POS_CANALON, "PosCanalon");
        // The first entry and an empty selection both count as no cable, so the parameter is
        // written from the second entry on. The same rule holds for the cable option below.
        if (ComboGetCurSel(ID_CABLE_CANALON) > 0) ComboToNode(ID_CABLE_CANALON, "Canalon");
      }
      if (IsChecked(ID_CABLE) && ComboGetCurSel(ID_COMBO_CABLE) > 0) ComboToNode(ID_COMBO_CABLE, "Cable");
    }
  }
  for (const TCheckVentana& c : kChecksClon) CheckToNode(c.iId, c.szParametro);
  if (IsChecked(ID_CON_MEJOR_CLON)) TextToNode(ID_MEJOR_CLON, "MejorAnguloClon", false);
  else h->DeleteParam("MejorAnguloClon");
}

// Lists what a window can't be accepted without: a selection box with some width and height, the
// token, both places with their scenarios, the dummy's position and a frame. The frame just has to
// exist at this point; the calculations that use it check its width themselves.
bool WindowDialog::IsComplete() {
  if (GetSliderPos(ID_ANCHURA) == 0 || GetSliderPos(ID_ALTURA) == 0) return false;
  for (int32_t id : {ID_TOKEN, ID_POS, ID_ESC, ID_DEST, ID_ESC_DEST, ID_DUMMY})
    if (!HasText(id)) return false;
  return KeyValue("MarcoVentana") != nullptr;
}

bool WindowDialog::OnOK() {
  // The test stands before the base class's OnOK, so an incomplete window gets a message and stays
  // open to be filled in.
  if (!IsComplete()) {
    ShowMessage("No se han rellenado correctamente todos los datos", "Error", MB_OK);
    return false;
  }
  return CEditorDlg::OnOK();
}

// The frame is edited in a dialog of its own and is read from the node afresh on each call, so
// calculations and overlay follow its changes. Without a frame block bHay keeps its default, and
// callers test it before using the points.
WindowDialog::TMarco WindowDialog::ReadFrame() {
  TMarco m;
  const EditorNode* b = KeyValue("MarcoVentana");
  if (!b) return m;
  m.bHay = true;
  float v[3] = {0, 0, 0};
  b->GetKeyVector3("MARCO_P1", v);
  m.p1 = {v[0], v[1], v[2]};
  // Cleared between the two reads, so that a missing MARCO_P2 comes out as the origin and not as a
  // copy of the first point.
  v[0] = v[1] = v[2] = 0;
  b->GetKeyVector3("MARCO_P2", v);
  m.p2 = {v[0], v[1], v[2]};
  m.fAltura = b->GetKeyFloat("ALTURA_MARCO");
  return m;
}

// Keeps one "?" box active at a time. Ticking a box makes its position the target and moves the
// view there if both the place and its scenario are known. Clearing the box drops the target, so
// clicks in the view stop writing, unlike in DoorDialog, where the target stays.
void WindowDialog::StartPick(int32_t iBoton, int32_t iPos, int32_t iEsc) {
  if (m_iBotonActivo != 0 && m_iBotonActivo != iBoton) Check(m_iBotonActivo, 0);
  if (IsChecked(iBoton)) {
    m_iBotonActivo = iBoton;
    m_iObjetivo = iPos;
    m_iEscObjetivo = iEsc;
    if (HasText(iPos) && HasText(iEsc) && g_pMissionEditor)
      g_pMissionEditor->GoToPosition(Texto(*this, iEsc).c_str(), Punto(*this, iPos));
  } else {
    m_iBotonActivo = m_iObjetivo = m_iEscObjetivo = 0;
  }
}

int32_t WindowDialog::OnCommand(int32_t, int32_t iId, intptr_t lDato) {
  struct TPick {
    int32_t iBoton, iPos, iEsc;
  };
  // The jump starts in the window's own scenario, while the jump's destination, the gutter and the
  // dummy belong to the destination scenario and share its control.
  static constexpr TPick kPicks[] = {{ID_PICK_POS, ID_POS, ID_ESC},          {ID_PICK_DEST, ID_DEST, ID_ESC_DEST},
                                     {ID_PICK_SALTO, ID_SALTO, ID_ESC},      {ID_PICK_DEST_SALTO, ID_DEST_SALTO, ID_ESC_DEST},
                                     {ID_PICK_CANALON, ID_POS_CANALON, ID_ESC_DEST}, {ID_PICK_DUMMY, ID_DUMMY, ID_ESC_DEST}};
  for (const TPick& p : kPicks)
    if (iId == p.iBoton) {
      StartPick(p.iBoton, p.iPos, p.iEsc);
      return 1;
    }
  const TMarco marco = ReadFrame();
  const auto escribe = [this](int32_t iControl, const TVector3& v) {
    const float f[3] = {v.x, v.y, v.z};
    WriteVectorInt(iControl, f);
  };
  switch (iId) {
    case ID_MARCO:
      if (!m_pHandle) break;
      if (!KeyValue("MarcoVentana")) {
        EditorBlockNode vacio;
        m_pHandle->SetParam("MarcoVentana", &vacio, -1);
      }
      de::AbreBloque(*this, KeyValue("MarcoVentana"), "IDD_MARCOPUERTA");
      break;
    case ID_CALCULA_SALTO: {
      const TVector3 p = Punto(*this, ID_POS);
      const float a = static_cast<float>(GetSliderPos(ID_ANGULO)) * kGradosARadianes;
      // Moves the window's position along its facing at the same height. From (100, 200, 0) with
      // angle 90 the start of the jump is about (100, 232.72, 0).
      escribe(ID_SALTO, {p.x + 32.72f * std::cos(a), p.y + 32.72f * std::sin(a), p.z});
      break;
    }
    case ID_CALCULA_DUMMY:
    case ID_CALCULA_DEST:
    case ID_CALCULA_CALLE: {
      // All three calculations start from the frame's middle point and its direction, so without a
      // frame there is nothing to work from.
      if (!marco.bHay) {
        ShowMessage("Para calcular este dato, necesito tener configurado el marco de la ventana", "Atenci\xF3n", MB_OK);
        break;
      }
      const float dx = marco.p2.x - marco.p1.x, dy = marco.p2.y - marco.p1.y, l = std::sqrt(dx * dx + dy * dy);
      if (l <= 0) {  // a frame of two equal points has no facing
        ShowMessage("El marco de la ventana no tiene anchura", "Atenci\xF3n", MB_OK);
        break;
      }
      const TVector3 m{(marco.p1.x + marco.p2.x) / 2, (marco.p1.y + marco.p2.y) / 2, (marco.p1.z + marco.p2.z) / 2};
      // The side is set by the order of the frame's points. With p1 (0, 0) and p2 (40, 0) the
      // middle is (20, 0) and n is (0, 1, 0), which puts the dummy at y 10 and the destination at
      // y -15. Swapping the two points swaps the sides.
      const TVector3 n{-dy / l, dx / l, 0};
      if (iId == ID_CALCULA_DUMMY) {
        const TVector3 d = Mas(m, n, 10);
        // The dummy stands 10 units from the frame, on the opposite side from the calculated
        // destinations, and 25 units below the height of the frame's middle.
        escribe(ID_DUMMY, {d.x, d.y, d.z - 25});
      } else {
        // The destination, and the jump's destination beside it, 15 units behind the frame outside.
        escribe(iId == ID_CALCULA_DEST ? ID_DEST : ID_DEST_SALTO, Mas(m, n, -15));
        // The destination and the jump's destination share this scenario control, so calculating
        // either of them sets it for both, and for the gutter and the dummy as well.
        SetText(ID_ESC_DEST, "EXTERIOR");
      }
      break;
    }
    case ID_RECALCULA:
    case ID_RECALCULA_CLON: {
      // One piece of code serves both camera angles. The window's angle goes to the window's place
      // and the clone's angle goes to the destination, and each then asks the active viewer for
      // the view of the scenario on the other side.
      const bool bVentana = iId == ID_RECALCULA;
      const int32_t iPos = bVentana ? ID_POS : ID_DEST, iEsc = bVentana ? ID_ESC : ID_ESC_DEST;
      const int32_t iOtra = bVentana ? ID_ESC_DEST : ID_ESC;
      if (HasText(iEsc) && g_pMissionEditor) g_pMissionEditor->GoToPosition(Texto(*this, iEsc).c_str(), Punto(*this, iPos));
      GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
      VentanaVisorMundo* v = g ? g->GetVisorActivo() : nullptr;
      TVistaEscenario vista;  // no rotation until a viewer gives one
      if (HasText(iOtra) && v && g_pMundo)
        v->GetVistaEscenario(g_pMundo->GetIndiceEscenario(Texto(*this, iOtra).c_str()), vista);
      // A scenario never shown (or no viewer) keeps no rotation: nothing is written, the developer is told.
      if (vista.fRotacion == FLT_MAX) {
        ShowMessage("A\xFAn no hay un escenario especificado", "Atenci\xF3n", MB_OK);
        break;
      }
      char sz[16];
      std::snprintf(sz, sizeof sz, "%d", static_cast<int32_t>(vista.fRotacion));
      SetText(bVentana ? ID_MEJOR : ID_MEJOR_CLON, sz);
      break;
    }
    case ID_MAS:
    case ID_MENOS: {
      char sz[16];
      // Both buttons share this step and differ in the sign, so a field showing 3 becomes 4 with
      // "+" and 2 with "-".
      std::snprintf(sz, sizeof sz, "%d", GetControlInt(ID_DESPLAZA) + (iId == ID_MAS ? 1 : -1));
      SetText(ID_DESPLAZA, sz);
      break;
    }
    case ID_CON_MEJOR:
      for (int32_t id : {ID_MEJOR, ID_RECALCULA}) EnableControl(id, IsChecked(ID_CON_MEJOR));
      break;
    case ID_CON_MEJOR_CLON:
      for (int32_t id : {ID_MEJOR_CLON, ID_RECALCULA_CLON}) EnableControl(id, IsChecked(ID_CON_MEJOR_CLON));
      break;
    case ID_CLONAR:
      for (int32_t id : {ID_MEJOR_CLON, ID_CON_MEJOR_CLON, ID_MIRAR_CLON, ID_COLARSE_CLON})
        EnableControl(id, IsChecked(ID_CLONAR));
      break;
    case ID_CALLE:
      for (int32_t id : kGrupoCalle) EnableControl(id, IsChecked(ID_CALLE));
      break;
    case ID_CANALON:
      for (int32_t id : kGrupoCanalon) EnableControl(id, IsChecked(ID_CANALON));
      break;
    case ID_CABLE:
      for (int32_t id : kGrupoCable) EnableControl(id, IsChecked(ID_CABLE));
      break;
    case ID_PASA:
      for (int32_t id : {ID_COLARSE, ID_CANIJOS, ID_SALTA}) EnableControl(id, IsChecked(ID_PASA));
      // If the jump box is clear, its group is already grey and needs no change. If it is ticked,
      // the group follows Pasa; the box keeps its tick while greyed, but SaveToNode ignores it as
      // long as Pasa is clear.
      if (IsChecked(ID_SALTA)) EnableJumpGroup(IsChecked(ID_PASA));
      break;
    case ID_SALTA: EnableJumpGroup(IsChecked(ID_SALTA)); break;
    case ID_Z_CANALON:
    case ID_Z_DEST:
      // Both "Z" boxes edit positions that lie in the destination scenario, which is why that
      // control is passed for either of them.
      if (IsChecked(iId)) OpenZSlider(iId, iId == ID_Z_CANALON ? ID_POS_CANALON : ID_DEST, ID_ESC_DEST);
      else CloseZSlider();
      break;
    case CMD_ALTURA:
      // The height slider edits the z of the position its "Z" box opened it for.
      if (m_pSlider && m_iPosZ != 0) {
        TVector3 p = Punto(*this, m_iPosZ);
        // Just the height is replaced; x and y are taken again from the control, so a pick made
        // while the slider is open is respected.
        p.z = static_cast<float>(lDato);
        escribe(m_iPosZ, p);
      }
      break;
    case CMD_SLIDER_CERRADO:
      // Ended from outside (the editor, its own Cancel): forget it and untick its box.
      if (std::exchange(m_pSlider, nullptr)) Check(std::exchange(m_iBotonZ, 0), 0);
      m_iPosZ = 0;
      break;
    default: return 0;
  }
  return 1;
}

void WindowDialog::OpenZSlider(int32_t iBoton, int32_t iPos, int32_t iEsc) {
  // The two "Z" boxes share one slider, so the previous one is ended first, and its box cleared
  // with it.
  CloseZSlider();
  m_pSlider = HeightSliderDialog::OpenBeside(*this, iPos, iEsc, iBoton);
  if (!m_pSlider) {
    // If the slider could not be opened the box must not stay ticked, or it would show a slider
    // that isn't there. The button and the position are recorded only after success.
    Check(iBoton, 0);
    return;
  }
  m_iBotonZ = iBoton;
  m_iPosZ = iPos;
}

// Forgotten before it is ended, so that its goodbye finds nothing to untick but this box.
void WindowDialog::CloseZSlider() {
  CEditorDlg* d = std::exchange(m_pSlider, nullptr);
  if (m_iBotonZ != 0) Check(std::exchange(m_iBotonZ, 0), 0);
  m_iPosZ = 0;
  // The slider is ended by sending it its own Cancel command, so it goes through its usual way of
  // closing and is not deleted here.
  if (d) ProcedimientoEstatico(d->GetUserData(), WM_COMMAND, IDCANCEL, 0);
}

// The slider was opened with a reference to this dialog and sends its heights here, so it must not
// outlive it.
void WindowDialog::OnClosing() { CloseZSlider(); }

void WindowDialog::OnLeftDown() {
  if (!GetSectorUnderCursor() || m_iObjetivo == 0) return;
  // The gutter keeps its height above the floor.
  MousePosToControls(m_iObjetivo, 0, false, m_iObjetivo == ID_POS_CANALON);
  // The scenario is written on every pick, from the name of the one in view. As several positions
  // share a scenario control, a click in another scenario changes it for all of them.
  const char* szVisto = GetViewScenarioName();
  SetText(m_iEscObjetivo, szVisto ? szVisto : "");
}

void WindowDialog::FloorLine(const TVector3& p, const char* szEscenario) {
  CMapaSectores* m = g_pMundo ? g_pMundo->GetMapaSectoresPorNombre(szEscenario) : nullptr;
  // Drops a line from the point to the floor of its sector. Where no map or sector is found, the
  // line ends at the point itself, so nothing visible is drawn.
  const CSector* s = m ? m->GetSector(p.x, p.y, p.z) : nullptr;
  DrawLine(p, {p.x, p.y, s ? s->GetAltura(p.x, p.y) : p.z}, BLANCO);
}

void WindowDialog::Label(const TVector3& p, const char* szTexto) {
  // The text is moved 5 units along x so that it does not cover the mark it names, and it appears
  // while the "Ver descripción" box is ticked.
  if (IsChecked(ID_ETIQUETAS)) DrawText({p.x + 5, p.y, p.z}, VERDE, szTexto);
}

int32_t WindowDialog::DrawOverlay() {
  const std::string esc = Texto(*this, ID_ESC), escDest = Texto(*this, ID_ESC_DEST);
  const bool bSalta = IsChecked(ID_SALTA);
  const auto marca = [this](const TVector3& p, const std::string& e, uint16_t c, const char* t) {
    FloorLine(p, e.c_str());
    DrawSquare(p, 5, c);
    Label(p, t);
  };
  if (EsEscenarioVisto(*this, esc)) {
    const TVector3 p = Punto(*this, ID_POS);
    marca(p, esc, ROJO, "bicho");
    DrawAngleArrow(p, static_cast<float>(GetSliderPos(ID_ANGULO)));
    if (bSalta) marca(Punto(*this, ID_SALTO), esc, VERDE, "inicio salto");
    // The selection box, across the window's facing.
    const float b = (static_cast<float>(GetSliderPos(ID_ANGULO)) + 90.0f) * kGradosARadianes;
    const float w = static_cast<float>(GetSliderPos(ID_ANCHURA)), h = static_cast<float>(GetSliderPos(ID_ALTURA));
    const float base = static_cast<float>(GetSliderPos(ID_BASE)), d = static_cast<float>(GetControlInt(ID_DESPLAZA));
    const TVector3 e{std::cos(b), std::sin(b), 0}, n{-std::sin(b), std::cos(b), 0};
    // The width is measured to each side of the position. With the window at the origin, angle 0,
    // width 20, base 10 and displacement 3, the lower corners are (-3, 20, 10) and (-3, -20, 10),
    // which makes the box 40 units wide.
    const TVector3 a = Mas(Alto(Mas(p, e, w), base), n, d), c = Mas(Alto(Mas(p, e, -w), base), n, d);
    DrawLine(a, c, ROJO);
    DrawLine(c, Alto(c, h), ROJO);
    DrawLine(Alto(c, h), Alto(a, h), ROJO);
    DrawLine(Alto(a, h), a, ROJO);
    DrawLine(p, Alto(p, base), BLANCO);
  }
  if (EsEscenarioVisto(*this, escDest)) {
    const TVector3 q = Punto(*this, ID_DEST);
    marca(q, escDest, ROJO, "destino");
    DrawAngleArrow(q, static_cast<float>(GetSliderPos(ID_ANG_DEST)));
    marca(Punto(*this, ID_DUMMY), escDest, VERDE, "dummy");
    // The jump's points are left out while the window has no jump, since their controls may hold
    // nothing of use then.
    if (bSalta) {
      marca(Punto(*this, ID_DEST_SALTO), escDest, VERDE, "destino salto");
      marca(Punto(*this, ID_POS_CANALON), escDest, VERDE, "canalon");
    }
    const TMarco m = ReadFrame();
    if (m.bHay) {
      DrawSquare(m.p1, 4, ROJO);
      DrawSquare(m.p2, 4, ROJO);
      // A point exactly at the origin is taken as not set yet. The outline needs both points,
      // while the two marks above are drawn as soon as the frame exists.
      const bool bCero1 = m.p1.x == 0 && m.p1.y == 0 && m.p1.z == 0, bCero2 = m.p2.x == 0 && m.p2.y == 0 && m.p2.z == 0;
      if (!bCero1 && !bCero2) {
        // The height is cut to a whole number for drawing, so 35.8 is drawn as 35. The value in
        // the node is not touched.
        const float h = static_cast<float>(static_cast<int32_t>(m.fAltura));
        DrawLine(m.p1, m.p2, AMARILLO);
        DrawLine(m.p2, Alto(m.p2, h), AMARILLO);
        DrawLine(Alto(m.p2, h), Alto(m.p1, h), AMARILLO);
        DrawLine(Alto(m.p1, h), m.p1, AMARILLO);
      }
    }
  }
  return 0;
}

// --- Factory and templates ---------------------------------------------------------------------------------

CEditorDlg* CreaDialogoPuerta(const char* szPlantilla, EditorNodeHandle* h, EditorDocument* d) {
  // The name must not be null, as it goes straight into strcmp. The caller receives a newly
  // created dialog; for a template that isn't one of these four the answer is null, and the handle
  // is left as it was.
  if (std::strcmp(szPlantilla, "IDD_CPUERTAEXTERIOR") == 0) return new DoorDialog(true, h, d);
  if (std::strcmp(szPlantilla, "IDD_CPUERTAINTERIOR") == 0) return new DoorDialog(false, h, d);
  if (std::strcmp(szPlantilla, "IDD_PUERTASECTOR") == 0) return new SectorDoorDialog(h, d);
  if (std::strcmp(szPlantilla, "IDD_VENTANAINTERIOR") == 0) return new WindowDialog(h, d);
  return nullptr;
}

namespace {

using de::Control;
using de::Etiqueta;
using T = de::Tipo;

// A label, a position edit and its "?" box on one row.
void FilaPosicion(std::vector<TControlPlantilla>& c, const char* szEtiqueta, int32_t iPos, int32_t iPick, int32_t x,
                  int32_t y, uint32_t uEstilo = 0) {
  c.push_back(Etiqueta(szEtiqueta, x, y + 2, 110));
  c.push_back(Control(iPos, T::edicion, "", x + 112, y, 130, 20, uEstilo));
  // A zero id means that the row has no "?" box, as for the token and the scenario, which can't be
  // picked on their own.
  if (iPick) c.push_back(Control(iPick, T::check, "?", x + 246, y, 26, 20, EST_PULSADOR));
}

// The bar gets no range here. Each dialog's InitControls sets it, so a new bar needs a line there
// too.
void FilaBarra(std::vector<TControlPlantilla>& c, const char* szEtiqueta, int32_t iBarra, int32_t x, int32_t y) {
  c.push_back(Etiqueta(szEtiqueta, x, y + 4, 110));
  c.push_back(Control(iBarra, T::barra, "", x + 112, y, 160, 24));
}

// Both kinds of door share this layout. They differ in the id of the puddle's centre and in the
// last rows, which just the exterior door has.
std::vector<TControlPlantilla> ControlesPuerta(bool bExterior) {
  using D = DoorDialog;
  std::vector<TControlPlantilla> c;
  FilaPosicion(c, "Token", D::ID_TOKEN, 0, 10, 8, EST_MAYUSCULAS);
  FilaPosicion(c, "Posici\xF3n", D::ID_POS, D::ID_PICK_POS, 10, 32, EST_SOLO_LECTURA);
  FilaPosicion(c, "Escenario", D::ID_ESC, 0, 10, 56, EST_SOLO_LECTURA);
  FilaBarra(c, "\xC1ngulo", D::ID_ANGULO, 10, 80);
  c.push_back(Control(D::ID_DOBLE, T::check, "Es doble", 10, 108, 100, 20));
  FilaPosicion(c, "Hoja simple", D::ID_GRAFICO, D::ID_PICK_GRAFICO, 10, 132);
  FilaPosicion(c, "Hoja doble", D::ID_GRAFICO_DOBLE, D::ID_PICK_DOBLE, 10, 156);
  c.push_back(Control(D::ID_USA_ABI, T::check, "", 10, 182, 20, 20));
  // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
  // the "f" of the word would be read as part of the character code. The other split captions have
  // the same reason.
  c.push_back(Etiqueta("Gr\xE1" "fico puerta simple", 32, 184, 90));
  c.push_back(Control(D::ID_ABI, T::combo, "", 122, 180, 150, 22, EST_ORDENADA));
  c.push_back(Control(D::ID_USA_ABI_DOBLE, T::check, "", 10, 208, 20, 20));
  c.push_back(Etiqueta("Gr\xE1" "fico puerta doble", 32, 210, 90));
  c.push_back(Control(D::ID_ABI_DOBLE, T::combo, "", 122, 206, 150, 22, EST_ORDENADA));
  FilaBarra(c, "Anchura", D::ID_ANCHO, 10, 234);
  FilaBarra(c, "Altura", D::ID_ALTO, 10, 260);
  FilaBarra(c, "Grosor", D::ID_GROSOR, 10, 286);
  FilaBarra(c, "Desp. perpendicular", D::ID_DESPLAZA, 10, 312);
  FilaPosicion(c, "Posici\xF3n destino", D::ID_DEST, D::ID_PICK_DEST, 10, 342);
  FilaPosicion(c, "Escenario de destino", D::ID_ESC_DEST, 0, 10, 366, EST_SOLO_LECTURA);
  FilaBarra(c, "\xC1ngulo de destino", D::ID_ANG_DEST, 10, 390);
  // The right column.
  const int32_t x = 300;
  c.push_back(Etiqueta("Tipo de puerta", x, 10, 100));
  c.push_back(Control(D::ID_TIPO, T::combo, "", x + 104, 8, 180, 22));
  c.push_back(Etiqueta("Modo al entrar", x, 36, 100));
  c.push_back(Control(D::ID_MODO, T::combo, "", x + 104, 34, 180, 22));
  c.push_back(Control(D::ID_CON_ANIM_ENTRAR, T::check, "Anim al entrar", x, 60, 100, 20));
  c.push_back(Control(D::ID_ANIM_ENTRAR, T::combo, "", x + 104, 60, 180, 22));
  c.push_back(Control(D::ID_CON_ANIM_DESPUES, T::check, "Anim desp. entrar", x, 86, 104, 20));
  c.push_back(Control(D::ID_ANIM_DESPUES, T::combo, "", x + 104, 86, 180, 22));
  c.push_back(Control(D::ID_CON_CAMARA, T::check, "\xC1ngulo de c\xE1mara al ser usado", x, 112, 200, 20));
  // The field is read-only because Run fills it from the view while the box beside it is ticked.
  c.push_back(Control(D::ID_CAMARA, T::edicion, "", x + 204, 112, 60, 20, EST_SOLO_LECTURA | EST_NUMERO));
  const std::pair<int32_t, const char*> checks[] = {
      {D::ID_SOPLETE, "Abrible con soplete"},      {D::ID_LLAVE, "Cerrada con llave"},
      {D::ID_FORZABLE, "Forzable"},                {D::ID_AGACHADO, "S\xF3lo se puede pasar agachado"},
      {D::ID_CANIJOS, "S\xF3lo canijos"},          {D::ID_MIRAR, "Se puede mirar a trav\xE9s"},
      {D::ID_BUSCADOR, "Buscador no encuentra"},   {D::ID_CANDADO, "Cerrada con candado"},
      {D::ID_ALARMA, "Salta alarma al ser forzada"}, {D::ID_ANIMAR, "Animar"}};
  int32_t y = 138;
  // Ten boxes at 22 units each carry y from 138 to 358, and the puddle's controls and the exterior
  // door's rows are placed from there. The last button then ends at 358 + 80 + 24 = 462, within
  // the dialog's height of 470, so one more box would call for a taller dialog.
  for (const auto& [id, szTexto] : checks) {
    c.push_back(Control(id, T::check, szTexto, x, y, 220, 20));
    y += 22;
  }
  c.push_back(Control(D::ID_CHARCO, T::check, "Zona de selecci\xF3n tipo charco", x, y, 220, 20));
  // The id chosen here must be the one PuddleCentre() gives for the same kind of door, since
  // loading, saving, picking and drawing all go through that method.
  c.push_back(Control(bExterior ? D::ID_CENTRO_EXTERIOR : D::ID_CENTRO_INTERIOR, T::edicion, "", x, y + 24, 130, 20));
  c.push_back(Control(D::ID_PICK_CHARCO, T::check, "?", x + 134, y + 24, 26, 20, EST_PULSADOR));
  c.push_back(Control(D::ID_RADIO_CHARCO, T::barra, "", x + 164, y + 22, 120, 24));
  if (bExterior) {
    c.push_back(Etiqueta("Cambio de mapa", x, y + 54, 100));
    c.push_back(Control(D::ID_CAMBIO_MAPA, T::combo, "", x + 104, y + 52, 180, 22, EST_ORDENADA));
    c.push_back(Control(D::ID_MARCO, T::boton, "Editar marco...", x, y + 80, 140, 24));
  }
  return c;
}

}  // namespace

// Registers the four templates under the same names that the dialog constructors and
// CreaDialogoPuerta use, so a name has to be changed in all of these places together.
void RegistraPlantillasPuertas() {
  de::Registra("IDD_CPUERTAEXTERIOR", "Puerta Exterior", 600, 470, ControlesPuerta(true));
  de::Registra("IDD_CPUERTAINTERIOR", "Puerta interior", 600, 470, ControlesPuerta(false));
  using S = SectorDoorDialog;
  std::vector<TControlPlantilla> s;
  FilaPosicion(s, "Token del bicho", S::ID_TOKEN, 0, 10, 8, EST_MAYUSCULAS);
  FilaPosicion(s, "Posici\xF3n", S::ID_POS, S::ID_PICK_POS, 10, 32, EST_SOLO_LECTURA);
  FilaPosicion(s, "Escenario", S::ID_ESC, 0, 10, 56, EST_SOLO_LECTURA);
  FilaBarra(s, "\xC1ngulo del bicho", S::ID_ANGULO, 10, 80);
  s.push_back(Etiqueta("Seleccione el gr\xE1" "fico de la puerta", 10, 110, 110));
  s.push_back(Control(S::ID_ABI, T::combo, "", 122, 108, 150, 22, EST_ORDENADA));
  FilaPosicion(s, "Punto inicial", S::ID_P0, S::ID_PICK_P0, 10, 136);
  FilaPosicion(s, "Punto final", S::ID_P1, S::ID_PICK_P1, 10, 160);
  FilaBarra(s, "Altura del gr\xE1" "fico", S::ID_ALTO, 10, 186);
  FilaBarra(s, "Grosor de la puerta", S::ID_GROSOR, 10, 212);
  s.push_back(Control(S::ID_ABIERTA, T::check, "Empieza abierta", 10, 242, 130, 20));
  s.push_back(Control(S::ID_DOBLE, T::check, "Tiene doble hoja", 150, 242, 130, 20));
  s.push_back(Control(S::ID_BLOQUEADA, T::check, "Bloqueada", 10, 266, 130, 20));
  s.push_back(Control(S::ID_FORZABLE, T::check, "Es forzable", 150, 266, 130, 20));
  s.push_back(Control(S::ID_OCLUSOR, T::check, "Debe cambiar el flag de \"Sector  Oclusor\"", 10, 290, 270, 20));
  de::Registra("IDD_PUERTASECTOR", "Puerta Sector", 300, 360, std::move(s));
  using W = WindowDialog;
  std::vector<TControlPlantilla> w;
  FilaPosicion(w, "Token", W::ID_TOKEN, 0, 10, 8, EST_MAYUSCULAS);
  FilaPosicion(w, "Posici\xF3n", W::ID_POS, W::ID_PICK_POS, 10, 32, EST_SOLO_LECTURA);
  FilaPosicion(w, "Escenario", W::ID_ESC, 0, 10, 56, EST_SOLO_LECTURA);
  FilaBarra(w, "\xC1ngulo", W::ID_ANGULO, 10, 80);
  // The group box is mere decoration around the three bars, so it has -1 for an id and no code
  // refers to it.
  w.push_back(Control(-1, T::grupo, "Caja de selecci\xF3n", 6, 106, 282, 110));
  FilaBarra(w, "Anchura", W::ID_ANCHURA, 10, 122);
  FilaBarra(w, "Altura", W::ID_ALTURA, 10, 148);
  FilaBarra(w, "Altura de la base", W::ID_BASE, 10, 174);
  w.push_back(Etiqueta("Desplazar", 10, 222, 100));
  w.push_back(Control(W::ID_DESPLAZA, T::edicion, "", 122, 220, 60, 20, EST_NUMERO));
  w.push_back(Control(W::ID_MAS, T::boton, "+", 186, 220, 24, 20));
  w.push_back(Control(W::ID_MENOS, T::boton, "-", 214, 220, 24, 20));
  w.push_back(Control(W::ID_MARCO, T::boton, "Editar el marco de la ventana...", 10, 246, 260, 24));
  FilaPosicion(w, "Posici\xF3n destino", W::ID_DEST, W::ID_PICK_DEST, 10, 276);
  w.push_back(Control(W::ID_Z_DEST, T::check, "Z", 286, 276, 20, 20, EST_PULSADOR));
  w.push_back(Control(W::ID_CALCULA_DEST, T::boton, "Calcular", 310, 276, 70, 20));
  FilaPosicion(w, "Escenario de destino", W::ID_ESC_DEST, 0, 10, 300, EST_SOLO_LECTURA);
  FilaBarra(w, "\xC1ngulo de destino", W::ID_ANG_DEST, 10, 324);
  w.push_back(Control(W::ID_CON_MEJOR, T::check, "Definir mejor \xE1ngulo de c\xE1mara", 10, 352, 200, 20));
  w.push_back(Control(W::ID_MEJOR, T::edicion, "", 214, 352, 50, 20, EST_SOLO_LECTURA | EST_NUMERO));
  w.push_back(Control(W::ID_RECALCULA, T::boton, "Recalcular", 270, 352, 80, 20));
  FilaPosicion(w, "Posici\xF3n del dummy al asomarse a la ventana", W::ID_DUMMY, W::ID_PICK_DUMMY, 10, 378);
  w.push_back(Control(W::ID_CALCULA_DUMMY, T::boton, "Calcular", 286, 378, 70, 20));
  const int32_t x = 400;
  const std::pair<int32_t, const char*> checks[] = {{W::ID_MIRA, "Mirar"},
                                                     {W::ID_PASA, "Pasar"},
                                                     {W::ID_ESCALA, "Desenrollar escala"},
                                                     {W::ID_SIN_DUMMY, "No poner dummy"},
                                                     {W::ID_COLARSE, "Colarse"},
                                                     {W::ID_SALTA, "Saltar"},
                                                     {W::ID_CANIJOS, "S\xF3lo caben canijos"}};
  int32_t y = 8;
  // Seven boxes bring y from 8 to 162, where the jump controls begin. From there each block moves
  // y on by its own height, so a row added to one block pushes down all that follow.
  for (const auto& [id, szTexto] : checks) {
    w.push_back(Control(id, T::check, szTexto, x, y, 180, 20));
    y += 22;
  }
  // This caption is built with Control and an id, not with Etiqueta, so that EnableJumpGroup can
  // grey it together with its field.
  w.push_back(Control(W::ID_ETQ_SALTO, T::texto, "Posici\xF3n de inicio del salto", x, y + 2, 150, 18));
  w.push_back(Control(W::ID_SALTO, T::edicion, "", x, y + 20, 130, 20));
  w.push_back(Control(W::ID_PICK_SALTO, T::check, "?", x + 134, y + 20, 26, 20, EST_PULSADOR));
  w.push_back(Control(W::ID_CALCULA_SALTO, T::boton, "Calcular", x + 164, y + 20, 70, 20));
  y += 46;
  w.push_back(Control(W::ID_CALLE, T::check, "Saltar a la calle", x, y, 180, 20));
  w.push_back(Control(W::ID_ETQ_CALLE, T::texto, "Posici\xF3n de destino del salto", x, y + 22, 150, 18));
  w.push_back(Control(W::ID_DEST_SALTO, T::edicion, "", x, y + 40, 130, 20));
  w.push_back(Control(W::ID_PICK_DEST_SALTO, T::check, "?", x + 134, y + 40, 26, 20, EST_PULSADOR));
  w.push_back(Control(W::ID_CALCULA_CALLE, T::boton, "Calcular", x + 164, y + 40, 70, 20));
  y += 66;
  w.push_back(Control(W::ID_CANALON, T::check, "Engancharse a un canal\xF3n", x, y, 180, 20));
  w.push_back(Control(W::ID_ETQ_CANALON, T::texto, "Posici\xF3n del canalon", x, y + 22, 150, 18));
  w.push_back(Control(W::ID_POS_CANALON, T::edicion, "", x, y + 40, 130, 20));
  w.push_back(Control(W::ID_PICK_CANALON, T::check, "?", x + 134, y + 40, 26, 20, EST_PULSADOR));
  w.push_back(Control(W::ID_Z_CANALON, T::check, "Z", x + 164, y + 40, 20, 20, EST_PULSADOR));
  w.push_back(Control(W::ID_ETQ_CABLE_C, T::texto, "Canalon al que se engancha", x, y + 64, 150, 18));
  w.push_back(Control(W::ID_CABLE_CANALON, T::combo, "", x, y + 82, 180, 22, EST_ORDENADA));
  y += 110;
  w.push_back(Control(W::ID_CABLE, T::check, "Engancharse a un cable", x, y, 180, 20));
  w.push_back(Control(W::ID_ETQ_CABLE, T::texto, "Cable al que se engancha", x, y + 22, 150, 18));
  w.push_back(Control(W::ID_COMBO_CABLE, T::combo, "", x, y + 40, 180, 22, EST_ORDENADA));
  y += 68;
  w.push_back(Control(W::ID_CLONAR, T::check, "Clonar esta ventana en el exterior", x, y, 220, 20));
  w.push_back(Control(W::ID_MIRAR_CLON, T::check, "Se puede mirar a trav\xE9s", x + 12, y + 22, 200, 20));
  w.push_back(Control(W::ID_COLARSE_CLON, T::check, "Puede colarse alguien", x + 12, y + 44, 200, 20));
  w.push_back(Control(W::ID_CON_MEJOR_CLON, T::check, "Definir mejor \xE1ngulo de c\xE1mara", x + 12, y + 66, 190, 20));
  w.push_back(Control(W::ID_MEJOR_CLON, T::edicion, "", x + 12, y + 88, 50, 20, EST_SOLO_LECTURA | EST_NUMERO));
  w.push_back(Control(W::ID_RECALCULA_CLON, T::boton, "Recalcular", x + 68, y + 88, 80, 20));
  // This box just turns the overlay's labels on and off. It is neither loaded from the node nor
  // saved to it.
  w.push_back(Control(W::ID_ETIQUETAS, T::check, "Ver descripci\xF3n de coordenadas", 10, 406, 240, 20));
  // The height follows the right column. The steps of 46, 66, 110 and 68 leave y at 452, so the
  // dialog is 602 units high, and the 470 serves as a minimum should that column become shorter.
  de::Registra("IDD_VENTANAINTERIOR", "Ventana interior", 660, std::max(470, y + 150), std::move(w));
}
