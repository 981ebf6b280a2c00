// The frame, pass-through and door-transfer dialogs.
#include "EditorMisiones/DialogosMarco.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Base/SistemaWnd.h"
#include "EditorMisiones/DialogosRutas.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/ListDialogs.h"
#include "EditorMisiones/MissionEditor.h"
#include "EditorMisiones/RutasModelo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Modelo3DMundo.h"

namespace {

// Places a door or window frame and its graphics in the world, and edits a route's door transfer.
// The frame dialog keeps two base points as floats, moved by clicks, buttons and the base slider,
// and copies them truncated into the edits that get saved. The pass-through dialog holds one model
// per door leaf, sets it up from the controls, and opens the frame dialog on a nested block. The
// door-transfer dialog works on a waypoint instead of a node. The constructors register the
// templates before their base class is built.
constexpr const char* kPuntosIguales = "Los puntos 1 y 2 del marco coinciden: no hay plano del marco";
// Binary angle units per degree: a full turn is 2^32, so one degree is about 11.93 million units.
constexpr float kGradosMarco = 4294967296.0f / 360.0f;

// Each static text gets an id of its own (3000 on): controls that share an id share one slot.
void RegistraMarco(const char* szNombre, TPlantillaDialogo d) {
  int32_t iEstatico = 3000;
  for (TControlPlantilla& c : d.controles)
    if (c.iId == -1) c.iId = iEstatico++;
  // The three dialog constructors all register the whole set, so a template that already exists is
  // left alone.
  if (!BuscaPlantillaDialogo(szNombre)) RegistraPlantillaDialogo(szNombre, std::move(d));
}

int32_t TruncaMarco(float f) { return static_cast<int32_t>(std::fmax(-2.0e9f, std::fmin(2.0e9f, f))); }

// The three whole numbers, separated by blanks, are the form the position edits hold: {10.7, -3.2,
// 0} becomes "10 -3 0". The fractions remain in the float points alone.
std::string PuntoMarco(const TVector3& p) {
  char sz[64];
  std::snprintf(sz, sizeof sz, "%d %d %d", TruncaMarco(p.x), TruncaMarco(p.y), TruncaMarco(p.z));
  return sz;
}

CMapaSectores* MapaExterior() { return g_pMundo ? g_pMundo->GetMapaSectoresPorNombre(FrameDialog::ESCENARIO) : nullptr; }

// A binary angle of degrees (whole turns wrap).
uint32_t BinarioMarco(float fGrados) {
  // The remainder keeps the sign of the input, so the next line adds 360 to negative values: -180
  // becomes 180 and ends up at about half of the 32-bit range.
  const double d = std::fmod(static_cast<double>(fGrados), 360.0);
  return static_cast<uint32_t>(static_cast<int64_t>((d < 0 ? d + 360.0 : d) * static_cast<double>(kGradosMarco)));
}

}  // namespace

// Called with the comma operator inside the constructors' base initialisers, so the template
// exists before CEditorDlg is given its name. Texts marked -1 receive their real ids in
// RegistraMarco.
void RegistraPlantillasMarco() {
  using T = TControlPlantilla::Tipo;
  RegistraMarco("IDD_MARCOPUERTA",
           {"Marco de una puerta o ventana", 320, 260,
            {{-1, T::texto, "Punto 1", {8, 8, 70, 20}},
             {FrameDialog::ID_P1, T::edicion, "", {80, 8, 180, 22}},
             {FrameDialog::ID_PICK1, T::check, "?", {266, 8, 26, 22}, EST_PULSADOR},
             {-1, T::texto, "Punto 2", {8, 36, 70, 20}},
             {FrameDialog::ID_P2, T::edicion, "", {80, 36, 180, 22}},
             {FrameDialog::ID_PICK2, T::check, "?", {266, 36, 26, 22}, EST_PULSADOR},
             {-1, T::texto, "Altura de la base del marco", {8, 66, 304, 20}},
             {FrameDialog::ID_BASE, T::barra, "", {8, 88, 304, 22}},
             {-1, T::texto, "Altura del top del marco", {8, 114, 304, 20}},
             {FrameDialog::ID_TOP, T::barra, "", {8, 136, 304, 22}},
             {-1, T::texto, "Desplace la ventana a ambos lados para ajustar su posici\xF3n", {8, 164, 240, 20}},
             {FrameDialog::ID_MAS, T::boton, "+", {250, 164, 26, 22}},
             {FrameDialog::ID_MENOS, T::boton, "-", {280, 164, 26, 22}},
             {FrameDialog::ID_BLOQUEO, T::check, "Bloqueo del plano actual", {8, 192, 200, 20}},
             {FrameDialog::ID_RECALCULA, T::boton, "Recalcular base inicial", {8, 226, 150, 24}},
             {IDOK, T::boton, "OK", {180, 226, 60, 24}, EST_POR_DEFECTO},
             {IDCANCEL, T::boton, "Cancel", {248, 226, 60, 24}}}});
  // The caption is split after \xE1 because the following "f" is a hex digit and would be read as
  // part of the escape.
  RegistraMarco("IDD_CTPASAR",
           {"Propiedades de transfer tipo \"Pasar\"", 320, 250,
            {{PassThroughDialog::ID_ABI, T::combo, "", {8, 8, 200, 24}, EST_ORDENADA},
             {-1, T::texto, "Posici\xF3n del gr\xE1" "fico", {8, 36, 110, 20}},
             {PassThroughDialog::ID_POS, T::edicion, "", {120, 36, 150, 22}, EST_SOLO_LECTURA},
             {PassThroughDialog::ID_PICK, T::check, "?", {276, 36, 26, 22}, EST_PULSADOR},
             {PassThroughDialog::ID_DOBLE, T::check, "Es una puerta doble", {8, 64, 200, 20}},
             {PassThroughDialog::ID_ABI_DOBLE, T::combo, "", {8, 88, 200, 24}, EST_ORDENADA},
             {-1, T::texto, "Posici\xF3n del gr\xE1" "fico", {8, 116, 110, 20}},
             {PassThroughDialog::ID_POS_DOBLE, T::edicion, "", {120, 116, 150, 22}, EST_SOLO_LECTURA},
             {PassThroughDialog::ID_PICK_DOBLE, T::check, "?", {276, 116, 26, 22}, EST_PULSADOR},
             {-1, T::texto, "Altura", {8, 144, 50, 20}},
             {PassThroughDialog::ID_ALTO, T::edicion, "", {60, 144, 44, 22}, EST_NUMERO},
             {-1, T::texto, "Anchura", {110, 144, 56, 20}},
             {PassThroughDialog::ID_ANCHO, T::edicion, "", {168, 144, 44, 22}, EST_NUMERO},
             {-1, T::texto, "Grosor", {218, 144, 50, 20}},
             {PassThroughDialog::ID_GROSOR, T::edicion, "", {268, 144, 44, 22}, EST_NUMERO},
             {PassThroughDialog::ID_INTERIOR, T::check, "Est\xE1 en un interior", {8, 172, 200, 20}},
             {PassThroughDialog::ID_MARCO, T::boton, "Marco de la ventana...", {8, 214, 150, 24}},
             {IDOK, T::boton, "OK", {180, 214, 60, 24}, EST_POR_DEFECTO},
             {IDCANCEL, T::boton, "Cancel", {248, 214, 60, 24}}}});
  RegistraMarco("IDD_TRANSFER",
           {"Propiedades del transfer", 320, 210,
            {{-1, T::texto, "Transfer seleccionado", {8, 8, 150, 20}},
             {DoorTransferDialog::ID_TRANSFER, T::edicion, "", {160, 8, 150, 22}, EST_SOLO_LECTURA},
             {-1, T::texto, "Escenario del transfer seleccionado", {8, 36, 150, 20}},
             {DoorTransferDialog::ID_ESCENARIO, T::edicion, "", {160, 36, 150, 22}, EST_SOLO_LECTURA},
             {-1, T::grupo, "Si TipoRuta es Ping-Pong", {4, 64, 312, 100}},
             {-1, T::texto, "Seleccionar el transfer de vuelta", {8, 84, 150, 20}},
             {DoorTransferDialog::ID_VUELTA, T::edicion, "", {160, 84, 120, 22}, EST_SOLO_LECTURA},
             {DoorTransferDialog::ID_ELIGE, T::boton, "?", {284, 84, 26, 22}},
             {-1, T::texto, "Seleccionar escenario de destino", {8, 116, 150, 20}},
             {DoorTransferDialog::ID_DESTINO, T::combo, "", {160, 116, 150, 24}},
             {IDOK, T::boton, "OK", {180, 176, 60, 24}, EST_POR_DEFECTO},
             {IDCANCEL, T::boton, "Cancel", {248, 176, 60, 24}}}});
}

// --- The frame --------------------------------------------------------------------------------

FrameDialog::FrameDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasMarco(), "IDD_MARCOPUERTA"), pHandle, pDocumento) {}

// The top slider is a height above the base points, not a world height; DrawOverlay adds it to the
// z of both points.
void FrameDialog::InitControls() { SetSliderRange(ID_TOP, 0, 200); }

// Unit vector square to the line between the points, seen from above; z plays no part. For P1
// (0,0) and P2 (10,0) it is (0,-1), and swapping the points reverses it. Equal points have no
// direction, so the user is told and the caller must not use n.
bool FrameDialog::Normal(TVector2& n) {
  const float nx = -(m_vP1.y - m_vP2.y), ny = m_vP1.x - m_vP2.x;
  const float l = std::sqrt(nx * nx + ny * ny);
  if (!(l > 0)) {
    ShowMessage(kPuntosIguales, "Atenci\xF3n", MB_OK);
    return false;
  }
  n = {nx / l, ny / l};
  return true;
}

void FrameDialog::RangoBase(float fDesde, float fHasta, float fPos) {
  // The new range goes in before the position, so that the position is set against the range it
  // belongs to.
  SetSliderRange(ID_BASE, TruncaMarco(fDesde), TruncaMarco(fHasta));
  SetSliderPos(ID_BASE, TruncaMarco(fPos));
}

// Reads the points, moves the view to the frame and sets up the base slider. A frame with a
// missing point stops halfway with m_bPuestos untouched, and a first click then places it.
void FrameDialog::LoadFromNode() {
  NodeToPosition(ID_P1, "MARCO_P1");
  NodeToPosition(ID_P2, "MARCO_P2");
  NodeToSlider(ID_TOP, "ALTURA_MARCO");
  float v[3] = {0, 0, 0};
  ReadVector(ID_P1, v);
  m_vP1 = {v[0], v[1], v[2]};
  // Cleared between the reads so that P2 cannot take over the numbers of P1.
  v[0] = v[1] = v[2] = 0;
  ReadVector(ID_P2, v);
  m_vP2 = {v[0], v[1], v[2]};
  char szCentro[96] = {};
  GetViewCentreText(szCentro, sizeof szCentro);
  if (g_pMissionEditor) g_pMissionEditor->GoToPositionText(ESCENARIO, szCentro);
  if (!HasText(ID_P1) || !HasText(ID_P2)) return;
  m_bPuestos = true;
  // With both points known, the view goes to the first one, replacing the move to the current
  // centre made above.
  if (g_pMissionEditor) g_pMissionEditor->GoToPosition(ESCENARIO, m_vP1);
  const CMapaSectores* m = MapaExterior();
  const CSector* s = m ? m->GetSector(m_vP1.x, m_vP1.y, m_vP1.z) : nullptr;
  TVector2 n;
  if (!s && m && Normal(n)) {
    // P1 itself may lie in no sector, so the search is repeated towards a probe 16 units off the
    // frame's line, beside P2. With P1 (0,0) and P2 (10,0) the probe is at (10,-16).
    const TVector3 sonda{m_vP2.x + 16.0f * n.x, m_vP2.y + 16.0f * n.y, m_vP2.z};
    s = m->BuscaSectorDesde(m_vP1, sonda.x, sonda.y, sonda.z, m->GetSector2D(m_vP1.x, m_vP1.y));
  }
  if (!s) return;
  // The starting base is the sector's own height under P1, not the saved z. DrawOverlay measures
  // from it how far the frame has been raised.
  m_iBaseInicial = TruncaMarco(s->GetAltura(m_vP1.x, m_vP1.y));
  // Leaves room to move in both directions: a frame at z 100 gets a range of 50 to 250 with the
  // slider at 100.
  RangoBase(m_vP1.z - 50, m_vP1.z + 150, m_vP1.z);
}

// The text of the edits is saved, not m_vP1 and m_vP2, so code that moves a point has to call
// WritePoints for the change to reach the node.
void FrameDialog::SaveToNode() {
  TripleToNode(ID_P1, "MARCO_P1");
  TripleToNode(ID_P2, "MARCO_P2");
  SliderToNode(ID_TOP, "ALTURA_MARCO");
}

void FrameDialog::WritePoints() {
  // Written once the points are known, zero coordinates and all: a frame on the axes is a frame.
  if (!m_bPuestos) return;
  SetText(ID_P1, PuntoMarco(m_vP1).c_str());
  SetText(ID_P2, PuntoMarco(m_vP2).c_str());
}

int32_t FrameDialog::OnCommand(int32_t /*iCodigo*/, int32_t iId, intptr_t /*lDato*/) {
  switch (iId) {
    // The two pick boxes exclude each other, so that a click in the view has one target.
    case ID_PICK1: Check(ID_PICK2, 0); return 1;
    case ID_PICK2: Check(ID_PICK1, 0); return 1;
    case ID_MAS:
    case ID_MENOS: {
      TVector2 n;
      if (!Normal(n)) return 1;
      const float s = iId == ID_MAS ? 1.0f : -1.0f;
      // Moves the frame one unit along its normal. The float points gather fractions the edits
      // cannot show: on a 45-degree frame one press moves x by about 0.707, and two presses by
      // about 1.41.
      for (TVector3* p : {&m_vP1, &m_vP2}) p->x += s * n.x, p->y += s * n.y;
      WritePoints();
      return 1;
    }
    // Centres the slider's range anew on the present base height. The points and m_iBaseInicial
    // stay as they are.
    case ID_RECALCULA: RangoBase(m_vP1.z - 50, m_vP1.z + 150, m_vP1.z); return 1;
    default: return 0;
  }
}

int32_t FrameDialog::OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t lParam) {
  // For this message lParam is compared with the control's id. Messages of other sliders, the top
  // one included, go to the base class.
  if (uMensaje != WM_HSCROLL || lParam != ID_BASE) return CEditorDlg::OnMessage(uMensaje, wParam, lParam);
  // Both points take the same height, which keeps the base of the frame level.
  m_vP1.z = m_vP2.z = static_cast<float>(GetSliderPos(ID_BASE));
  WritePoints();
  return 1;
}

// A click moves the point whose pick box is on. With the plane locked it slides along the existing
// line; unlocked, it also takes the base height from the ground clicked. Clicks outside a sector
// are ignored.
void FrameDialog::OnLeftDown() {
  if (!m_pSectorUnderCursor) return;
  TVector3 p = m_vCursorPoint;
  const bool bBloqueo = IsChecked(ID_BLOQUEO);
  if (bBloqueo) {
    const float dx = m_vP2.x - m_vP1.x, dy = m_vP2.y - m_vP1.y, l2 = dx * dx + dy * dy;
    if (!(l2 > 0)) {
      ShowMessage(kPuntosIguales, "Atenci\xF3n", MB_OK);
      return;
    }
    // Projects the click onto the line through P1 and P2. For P1 (0,0), P2 (10,0) and a click at
    // (4,7), t is 0.4 and the point becomes (4,0). t is not limited to 0 to 1, so the frame can
    // also grow beyond its ends.
    const float t = ((p.x - m_vP1.x) * dx + (p.y - m_vP1.y) * dy) / l2;
    p = {m_vP1.x + t * dx, m_vP1.y + t * dy, m_vP1.z};
  }
  if (IsChecked(ID_PICK1)) {
    SetText(ID_P1, PuntoMarco(m_vCursorPoint).c_str());
    m_vP1 = p;
  } else if (IsChecked(ID_PICK2)) {
    SetText(ID_P2, PuntoMarco(m_vCursorPoint).c_str());
    m_vP2 = p;
  }
  const CMapaSectores* m = MapaExterior();
  if (!bBloqueo && m && m->GetSector(p.x, p.y, p.z)) {
    // The first valid click puts both points on the same spot and takes its height as the base. A
    // later pick has to move one of them before the frame has a plane.
    if (!m_bPuestos) {
      SetText(ID_P1, PuntoMarco(p).c_str());
      SetText(ID_P2, PuntoMarco(p).c_str());
      m_vP1 = m_vP2 = p;
      m_bPuestos = true;
      m_iBaseInicial = TruncaMarco(p.z);
      if (HasText(ID_P1)) RangoBase(p.z, p.z + 200, p.z);
    } else {
      m_vP1.z = m_vP2.z = p.z;
      // Decides between the ground's height and a base the user has raised. With a starting base
      // of 100 and the slider at 130, a click on ground at 100 keeps 130, while a click on ground
      // at 120 restarts the base at 120 with a range of 120 to 320.
      if (TruncaMarco(p.z) != m_iBaseInicial || GetSliderPos(ID_BASE) == TruncaMarco(p.z)) {
        if (HasText(ID_P1)) RangoBase(m_vP1.z, m_vP1.z + 200, m_vP1.z);
        m_iBaseInicial = TruncaMarco(p.z);
      } else {
        m_vP1.z = m_vP2.z = static_cast<float>(GetSliderPos(ID_BASE));
      }
    }
  }
  WritePoints();
}

// Draws the frame's outline with its top edge h above the base, and a small square at both points.
int32_t FrameDialog::DrawOverlay() {
  const float h = static_cast<float>(GetSliderPos(ID_TOP));
  // A point at exactly the origin counts as not yet placed, and the outline waits until both
  // points have left it.
  const auto cero = [](const TVector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; };
  if (!cero(m_vP1) && !cero(m_vP2)) {
    const TVector3 t1{m_vP1.x, m_vP1.y, m_vP1.z + h}, t2{m_vP2.x, m_vP2.y, m_vP2.z + h};
    DrawLine(m_vP1, m_vP2, AMARILLO);
    DrawLine(m_vP2, t2, AMARILLO);
    DrawLine(t2, t1, AMARILLO);
    DrawLine(t1, m_vP1, AMARILLO);
    // How far the base stands above its starting height. At 130 against 100, a white line runs
    // from 30 units below each point up to it.
    const float d = static_cast<float>(GetSliderPos(ID_BASE) - m_iBaseInicial);
    if (d != 0) {
      for (const TVector3& p : {m_vP1, m_vP2}) DrawLine({p.x, p.y, p.z - d}, p, BLANCO);
    }
  }
  DrawSquare(m_vP1, 4, ROJO);
  DrawSquare(m_vP2, 4, ROJO);
  return 0;
}

// --- A pass-through transfer ------------------------------------------------------------------

PassThroughDialog::PassThroughDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasMarco(), "IDD_CTPASAR"), pHandle, pDocumento) {
  // Both models exist from the start, even for a single door, because the other methods use them
  // without a null check.
  for (auto& m : m_pModelos) m = std::make_unique<CModelo3DMundo>();
}

// Defined here, where Modelo3DMundo.h is included, since the unique_ptrs need the complete type to
// delete their models.
PassThroughDialog::~PassThroughDialog() = default;

// Exchanges the models for fresh ones when the world goes, so that nothing loaded for the old
// world is kept and the pointers stay non-null.
void PassThroughDialog::OnWorldGoing() {
  for (auto& m : m_pModelos) m = std::make_unique<CModelo3DMundo>();
}

void PassThroughDialog::InitControls() {
  FillAbiCombo(ID_ABI);
  FillAbiCombo(ID_ABI_DOBLE);
}

// Applies new dimensions without loading the graphic again. A width of 100 and a thickness of 20
// give corners (0,10), (100,10), (100,-10) and (0,-10): the leaf starts at its own origin and
// extends along x.
void PassThroughDialog::AplicaPoligono() {
  const float w = GetControlFloat(ID_ANCHO), t = GetControlFloat(ID_GROSOR), h = GetControlFloat(ID_ALTO);
  const TVector2 puntos[4] = {{0, t / 2}, {w, t / 2}, {w, -t / 2}, {0, -t / 2}};
  m_pModelos[0]->SetPoligono(4, puntos, h);
  if (IsChecked(ID_DOBLE)) m_pModelos[1]->SetPoligono(4, puntos, h);
}

// Sets up leaf 0 or leaf 1 from its own combo and position edit plus the shared dimensions. The
// controls must therefore be filled before the call. Without a selected graphic the model is left
// as it was.
void PassThroughDialog::CargaHoja(int32_t iHoja) {
  const int32_t iCombo = iHoja ? ID_ABI_DOBLE : ID_ABI;
  const int i = ComboGetCurSel(iCombo);
  if (i < 0) return;
  char sz[TAM_TEXTO] = {};
  ComboGetText(iCombo, i, sz, sizeof sz);
  CModelo3DMundo& m = *m_pModelos[iHoja];
  m.Init(0, sz, nullptr, 2, false);
  float v[3] = {0, 0, 0};
  ReadVector(iHoja ? ID_POS_DOBLE : ID_POS, v);
  m.SetPosicion(v[0], v[1], v[2]);
  // The second leaf is turned half a turn against the first, so that the two face each other as a
  // double door.
  m.SetAngulo(BinarioMarco(iHoja ? -180.0f : 0.0f));
  const float w = GetControlFloat(ID_ANCHO), t = GetControlFloat(ID_GROSOR);
  const TVector2 puntos[4] = {{0, t / 2}, {w, t / 2}, {w, -t / 2}, {0, -t / 2}};
  m.SetPoligono(4, puntos, GetControlFloat(ID_ALTO));
}

void PassThroughDialog::LoadFromNode() {
  NodeToText(ID_ALTO, "ALTO");
  NodeToText(ID_ANCHO, "ANCHO");
  NodeToText(ID_GROSOR, "GROSOR");
  NodeToCombo(ID_ABI, "ABI");
  NodeToPosition(ID_POS, "POS_GRAFICO");
  // The presence of DOBLE is what counts, not its value; SaveToNode writes the key for a double
  // door and deletes it for a single one.
  if (KeyText("DOBLE")) Check(ID_DOBLE, 1);
  const bool bDoble = IsChecked(ID_DOBLE);
  for (int32_t id : {ID_ABI_DOBLE, ID_POS_DOBLE, ID_PICK_DOBLE}) EnableControl(id, bDoble);
  if (bDoble) {
    NodeToCombo(ID_ABI_DOBLE, "ABI_DOBLE");
    NodeToPosition(ID_POS_DOBLE, "POS_GRAFICO_DOBLE");
  }
  // Comes after the dimensions, graphics and positions have been loaded, since CargaHoja reads
  // them from the controls.
  CargaHoja(0);
  CargaHoja(1);
  NodeToCheck(ID_INTERIOR, "EN_INTERIOR");
  // Set last, so that change notifications raised while the edits are being filled do not reshape
  // models from half-loaded dimensions.
  m_bCargado = true;
}

void PassThroughDialog::SaveToNode() {
  ComboToNode(ID_ABI, "ABI");
  TripleToNode(ID_POS, "POS_GRAFICO");
  if (IsChecked(ID_DOBLE)) {
    StoreText("DOBLE", "1");
    ComboToNode(ID_ABI_DOBLE, "ABI_DOBLE");
    TripleToNode(ID_POS_DOBLE, "POS_GRAFICO_DOBLE");
  } else {
    // A single door drops the keys of the second leaf, so that a later load does not take it for a
    // double one.
    for (const char* k : {"DOBLE", "ABI_DOBLE", "POS_GRAFICO_DOBLE"}) DeleteKey(k);
  }
  TextToNode(ID_ALTO, "ALTO", false);
  TextToNode(ID_ANCHO, "ANCHO", false);
  TextToNode(ID_GROSOR, "GROSOR", false);
  CheckToNode(ID_INTERIOR, "EN_INTERIOR");
}

int32_t PassThroughDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t /*lDato*/) {
  switch (iId) {
    case ID_ALTO:
    case ID_ANCHO:
    case ID_GROSOR:
      if (iCodigo == EN_CHANGE && m_bCargado) AplicaPoligono();
      return 1;
    case ID_PICK: TogglePickPosition(ID_POS, 0, ID_PICK, false, false); return 1;
    case ID_PICK_DOBLE: TogglePickPosition(ID_POS_DOBLE, 0, ID_PICK_DOBLE, false, false); return 1;
    case ID_DOBLE:
      for (int32_t id : {ID_ABI_DOBLE, ID_POS_DOBLE, ID_PICK_DOBLE}) EnableControl(id, IsChecked(ID_DOBLE));
      return 1;
    case ID_ABI:
    case ID_ABI_DOBLE:
      if (iCodigo == CBN_SELCHANGE) CargaHoja(iId == ID_ABI ? 0 : 1);
      return 1;
    case ID_MARCO: {
      if (!m_pHandle || !m_pDocument) return 1;
      // The frame lives in a block nested in this node and is created empty on first use, because
      // the frame dialog needs a node to open.
      if (!m_pHandle->GetByKey("MARCO_PUERTA")) {
        EditorBlockNode vacio;
        m_pHandle->SetNode("MARCO_PUERTA", &vacio);
      }
      EditorBlockHandle* h = m_pDocument->OpenBlockHandle(m_pHandle->GetByKey("MARCO_PUERTA"));
      if (!h) return 1;
      auto* d = new FrameDialog(h, m_pDocument);
      d->SetParentDlg(this);
      Open(d, nullptr);
      return 1;
    }
    default: return 0;
  }
}

// A "?" box picks the graphic's position from the next press in the game view.
void PassThroughDialog::OnLeftDown() {
  if (!IsPickActive()) return;
  // The second leaf's box is tested first; if it is off, the click goes to the first leaf.
  const int32_t iPos = IsChecked(ID_PICK_DOBLE) ? ID_POS_DOBLE : ID_POS;
  // The position is written to its edit before picking is switched off and before CargaHoja runs,
  // which reads that edit to place the model.
  MousePosToControls(iPos, 0, false, false);
  TogglePickPosition(iPos, 0, iPos == ID_POS ? ID_PICK : ID_PICK_DOBLE, false, false);
  Check(ID_PICK, 0);
  Check(ID_PICK_DOBLE, 0);
  CargaHoja(iPos == ID_POS ? 0 : 1);
}

// Marks the position of the leaves in use and moves their models there on each draw, so a changed
// position edit shows without reloading the graphic. A single door stops after the first leaf.
int32_t PassThroughDialog::DrawOverlay() {
  for (int32_t iHoja = 0; iHoja < 2; ++iHoja) {
    if (iHoja == 1 && !IsChecked(ID_DOBLE)) break;
    float v[3] = {0, 0, 0};
    ReadVector(iHoja ? ID_POS_DOBLE : ID_POS, v);
    DrawSquare({v[0], v[1], v[2]}, 4, ROJO);
    m_pModelos[iHoja]->SetPosicion(v[0], v[1], v[2]);
  }
  return 0;
}

// --- A route's door transfer ------------------------------------------------------------------

DoorTransferDialog::DoorTransferDialog(EditorWaypoint& w, RouteEditorDialog* pPadre)
    : CEditorDlg((RegistraPlantillasMarco(), "IDD_TRANSFER"), nullptr, nullptr), m_Escala(w), m_pPadre(pPadre) {
  // Tells the route editor about this child; the destructor reports its end, so that the parent
  // does not keep a pointer to a deleted dialog. The base class gets no node and no document, as
  // the data is in m_Escala.
  if (pPadre) pPadre->ChildMade(this);
}

DoorTransferDialog::~DoorTransferDialog() {
  if (m_pPadre) m_pPadre->ChildGone(this);
}

void DoorTransferDialog::InitControls() { FillScenarioCombo(ID_DESTINO); }

void DoorTransferDialog::LoadFromNode() {
  SetText(ID_TRANSFER, m_Escala.puerta.c_str());
  SetText(ID_ESCENARIO, m_Escala.escenario.c_str());
  SetText(ID_VUELTA, m_Escala.puertaVuelta.c_str());
  // An empty choice is not searched for, and an unknown one gives no index; in both cases the
  // combo keeps its selection.
  const int i = m_Escala.eleccionEscenario.empty() ? -1 : ComboFindExact(ID_DESTINO, -1, m_Escala.eleccionEscenario.c_str());
  if (i >= 0) ComboSetCurSel(ID_DESTINO, i);
}

void DoorTransferDialog::SaveToNode() {
  char sz[TAM_TEXTO] = {};
  GetText(ID_VUELTA, sz, sizeof sz);
  m_Escala.puertaVuelta = sz;
  const int i = ComboGetCurSel(ID_DESTINO);
  // The return door is stored in any case, even when empty. Without a selected destination the
  // previous scenario choice is kept.
  if (i < 0) return;
  ComboGetText(ID_DESTINO, i, sz, sizeof sz);
  m_Escala.eleccionEscenario = sz;
}

int32_t DoorTransferDialog::OnCommand(int32_t /*iCodigo*/, int32_t iId, intptr_t lDato) {
  if (iId == ID_ELIGE) {
    Open(new ListaBichosDlg(this), nullptr);
    return 1;
  }
  // The picker opened by "?" answers with this command and a pointer to the chosen text; a null
  // pointer clears the return door. The waypoint itself changes in SaveToNode.
  if (iId == CMD_BICHO_ELEGIDO) {
    SetText(ID_VUELTA, lDato ? reinterpret_cast<const char*>(lDato) : "");
    return 1;
  }
  return 0;
}

int32_t DoorTransferDialog::DrawOverlay() {
  // The route editor draws through this dialog, so its route stays visible while the child is
  // open.
  if (m_pPadre) m_pPadre->DibujaEn(*this);
  return 0;
}
