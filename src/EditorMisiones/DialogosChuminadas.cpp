// The animated-prop dialogs, their previews and their templates.
#include "EditorMisiones/DialogosChuminadas.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Base/MatematicaDet.h"
#include "EditorMisiones/EditorAbre_local.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/Animacion/TablaSecuencias.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Animador2d.h"
#include "Juego/Unidades/Modelo3DMundo.h"
#include "Platform/Clock.h"
#include "Utils/Aleatorio.h"

namespace {

// Edits one animated prop, either a 3D model or a 2D animation, with a live preview in the game
// view. One class serves both kinds: a flag set at construction decides which preview object
// exists, and the other pointer stays null. Choosing a file fills the sequence combo, and file,
// sequence, place and sliders together build the preview. Once it is built, slider moves and
// clicks adjust it directly, and a rebuild happens only when something given at its creation
// changes. The node is written from the controls, not from the preview.
constexpr uint16_t kVerdeChuminada = 0x07E0;

// The preview objects take their angle in this unsigned form, while the slider, the node and the
// drawn arrow stay in degrees.
uint32_t AnguloBinario(int32_t iGrados) { return det::angle_from_degrees(static_cast<double>(iGrados)); }

}  // namespace

AnimatedPropDialog::AnimatedPropDialog(const char* szPlantilla, bool b3D, EditorNodeHandle* pHandle,
                                       EditorDocument* pDocumento)
    : CEditorDlg(szPlantilla, pHandle, pDocumento), m_b3D(b3D) {
  // Exactly one of the two pointers is filled, according to b3D; the branches on m_b3D further
  // down rely on it when they dereference.
  if (b3D) m_pModelo = std::make_unique<CModelo3DMundo>();
  else m_pAnimador = std::make_unique<Animador2d>();
}

AnimatedPropDialog::~AnimatedPropDialog() = default;

void AnimatedPropDialog::ReleasePreview() {
  // Fresh, unbuilt objects: a later build (in the next world) starts from nothing.
  if (m_pModelo) m_pModelo = std::make_unique<CModelo3DMundo>();
  if (m_pAnimador) m_pAnimador = std::make_unique<Animador2d>();
  // With the flag down, scrolling, clicks and ShowFrame leave the empty object alone until
  // BuildPreview succeeds again.
  m_bCargado = false;
}

void AnimatedPropDialog::OnClose() {
  ReleasePreview();
  CEditorDlg::OnClose();
}

AnimSimplePropDialog::AnimSimplePropDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : AnimatedPropDialog("IDD_CHUMIANIMSIMPLE", true, pHandle, pDocumento) {}

Anim2DPropDialog::Anim2DPropDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : AnimatedPropDialog("IDD_CHUMIANIM2D", false, pHandle, pDocumento) {}

int32_t AnimatedPropDialog::RandomStartFrame(uint32_t uMilisegundos, int32_t n) {
  // Guards the modulo against a sequence without frames.
  if (n <= 0) return 0;
  char sz[16];
  std::snprintf(sz, sizeof(sz), "%u", uMilisegundos);
  CAleatorio aleatorio;
  // The seed is the decimal text of the time, so the same millisecond and count give the same
  // frame. The buffer holds the ten digits a 32-bit value can have.
  aleatorio.SeedFromString(sz);
  // Modulo n: frame n is past the sequence's last.
  return aleatorio.NextRandom() % n;
}

bool AnimatedPropDialog::PreviewLoaded() const { return m_bCargado; }

int32_t AnimatedPropDialog::PreviewFrames() const {
  if (!m_bCargado) return 0;
  return m_b3D ? m_pModelo->GetNumFrames() : m_pAnimador->GetNumFrames();
}

void AnimatedPropDialog::InitControls() {
  if (m_b3D) FillAbiCombo(ID_FICHERO);
  else FillAnim2Combo(ID_FICHERO);
  SetSliderMax(ID_ANGULO, 359);
  SetSliderMax(ID_RADIO, 200);
  SetSliderMax(ID_ALTURA, 500);
  // A provisional limit; the slider gets the real frame count once a preview has been built.
  SetSliderMax(ID_FRAME, 200);
  if (!m_b3D) return;
  ComboReset(ID_SOMBRA);
  for (const char* sz : {"SINSOMBRA", "NORMAL", "SEPARADA"}) ComboAdd(ID_SOMBRA, sz);
  ComboSetCurSel(ID_SOMBRA, 0);
}

void AnimatedPropDialog::ShowFrame(int32_t iFrame) {
  if (!m_bCargado) return;
  if (m_b3D) m_pModelo->SetFrame(static_cast<float>(iFrame));
  else m_pAnimador->SetFrame(static_cast<float>(iFrame));
}

void AnimatedPropDialog::FillSequences() {
  const int32_t k = ComboGetCurSel(ID_FICHERO);
  if (k < 0) return;
  char szFichero[TAM_TEXTO] = {};
  ComboGetText(ID_FICHERO, k, szFichero, sizeof(szFichero));
  std::vector<std::string> nombres;
  if (m_b3D) {
    // A throwaway model, loaded only to read its sequence names; the preview is not touched.
    CModelo3DMundo temporal;
    if (temporal.Init(0, szFichero, nullptr, 0, false) != 0) return;
    for (int32_t i = 0; i < temporal.GetNumSecuencias(); ++i)
      if (const GESecuenciaAnimacion* s = temporal.GetSecuencia(i)) nombres.emplace_back(s->m_szNombre);
  } else {
    char szEsc[TAM_ESCENARIO] = {};
    GetText(ID_ESCENARIO, szEsc, sizeof(szEsc));
    // The 2D animation is loaded for a given scenario, so its sequences cannot be listed until the
    // prop has one.
    if (!szEsc[0] || !g_pMundo) return;
    Animador2d temporal;
    if (temporal.InitCilindro(g_pMundo->GetIndiceEscenario(szEsc), 0, 0, szFichero, 0) != 0) return;
    for (int32_t i = 0; i < temporal.GetNumSecuencias(); ++i)
      if (const char* sz = temporal.GetNombreSecuencia(i)) nombres.emplace_back(sz);
  }
  // The combo is emptied only after the file has loaded, so a failed load keeps the old list. The
  // names were copied into strings because the temporary object that held them is already gone.
  ComboReset(ID_SECUENCIA);
  for (const std::string& n : nombres) ComboAdd(ID_SECUENCIA, n.c_str());
  ComboSetCurSel(ID_SECUENCIA, 0);
}

void AnimatedPropDialog::BuildPreview(bool bAleatorio) {
  if (m_b3D ? !m_pModelo : !m_pAnimador) return;
  char szEsc[TAM_ESCENARIO] = {}, szFichero[TAM_TEXTO] = {}, szSecuencia[TAM_TEXTO] = {};
  GetText(ID_ESCENARIO, szEsc, sizeof(szEsc));
  // Without a scenario, a position and a world there is nowhere to put the preview, and any
  // earlier one stays as it was.
  if (!szEsc[0] || !HasText(ID_POSICION) || !g_pMundo) return;
  const int32_t iEscenario = g_pMundo->GetIndiceEscenario(szEsc);
  if (const int32_t k = ComboGetCurSel(ID_FICHERO); k >= 0) ComboGetText(ID_FICHERO, k, szFichero, sizeof(szFichero));
  // The sequence is passed by name, not by row: the combo is sorted, so its rows need not follow
  // the file's order.
  if (const int32_t k = ComboGetCurSel(ID_SECUENCIA); k >= 0) ComboGetText(ID_SECUENCIA, k, szSecuencia, sizeof(szSecuencia));
  float v[3];
  ReadVector(ID_POSICION, v);
  const float fRadio = static_cast<float>(GetSliderPos(ID_RADIO)), fAltura = static_cast<float>(GetSliderPos(ID_ALTURA));
  const uint32_t aAngulo = AnguloBinario(GetSliderPos(ID_ANGULO));
  if (m_b3D) {
    char szSombra[16] = {};
    ComboGetText(ID_SOMBRA, ComboGetCurSel(ID_SOMBRA), szSombra, sizeof(szSombra));
    // Built in a separate object and moved over only on success, so a file that fails to load
    // leaves the previous preview in place. The 2D branch does the same.
    CModelo3DMundo nuevo;
    if (nuevo.Init(iEscenario, szFichero, szSecuencia, std::strcmp(szSombra, "SINSOMBRA") == 0 ? 2 : 0, false) != 0) return;
    *m_pModelo = std::move(nuevo);
    m_pModelo->SetPosicion(v[0], v[1], v[2]);
    m_pModelo->SetAngulo(aAngulo);
    m_pModelo->SetCilindro(fRadio, fAltura);
  } else {
    auto nuevo = std::make_unique<Animador2d>();
    if (nuevo->InitCilindro(iEscenario, fRadio, fAltura, szFichero, 0) != 0) return;
    m_pAnimador = std::move(nuevo);
    m_pAnimador->SetSecuencia(szSecuencia, 0);
    m_pAnimador->SetPosicionAngulo({v[0], v[1], v[2]}, aAngulo);
  }
  // Set before ShowFrame, which does nothing while the flag is down.
  m_bCargado = true;
  ShowFrame(GetSliderPos(ID_FRAME));
  // A new file or sequence gets a new frame range and a random start; the other callers keep the
  // frame on the slider.
  if (!bAleatorio) return;
  const int32_t n = PreviewFrames();
  SetSliderRange(ID_FRAME, 0, n);
  const int32_t r = RandomStartFrame(platform::milliseconds_now(), n);
  SetSliderPos(ID_FRAME, r);
  ShowFrame(r);
}

void AnimatedPropDialog::LoadFromNode() {
  NodeToPosition(ID_POSICION, "XYZ");
  NodeToText(ID_ESCENARIO, "ESC");
  NodeToSlider(ID_ANGULO, "ANG");
  NodeToSlider(ID_RADIO, "RADIO");
  NodeToSlider(ID_ALTURA, "ALTURA");
  NodeToSlider(ID_FRAME, "FRAMEINICIAL");
  NodeToCombo(ID_FICHERO, FileKey());
  if (m_b3D) NodeToCombo(ID_SOMBRA, "SOMBRA");
  const bool bSitio = HasText(ID_POSICION) && HasText(ID_ESCENARIO);
  if (bSitio && g_pMissionEditor) {
    char szEsc[TAM_ESCENARIO] = {}, szPos[TAM_TEXTO] = {};
    GetText(ID_ESCENARIO, szEsc, sizeof(szEsc));
    GetText(ID_POSICION, szPos, sizeof(szPos));
    g_pMissionEditor->GoToPositionText(szEsc, szPos);
  }
  // A 3D file can list its sequences without a place, so only the 2D prop stops here.
  if (!m_b3D && !bSitio) return;
  FillSequences();
  // Can be selected only now, because FillSequences has just put the names in the combo and chosen
  // the first.
  NodeToCombo(ID_SECUENCIA, "SECUENCIA");
  BuildPreview(false);
  if (!m_bCargado) return;
  SetSliderRange(ID_FRAME, 0, PreviewFrames());
  // Read a second time because the first read was made against the provisional limit of 200; with
  // the real count as the range, a stored frame 350 of 400 fits.
  NodeToSlider(ID_FRAME, "FRAMEINICIAL");
  ShowFrame(GetSliderPos(ID_FRAME));
}

void AnimatedPropDialog::SaveToNode() {
  TripleToNode(ID_POSICION, "XYZ");
  TextToNode(ID_ESCENARIO, "ESC", false);
  ComboToNode(ID_FICHERO, FileKey());
  ComboToNode(ID_SECUENCIA, "SECUENCIA");
  SliderToNode(ID_ANGULO, "ANG");
  SliderToNode(ID_RADIO, "RADIO");
  SliderToNode(ID_ALTURA, "ALTURA");
  // The slider's value is saved, so a start frame drawn at random by BuildPreview is stored just
  // like one set by hand.
  SliderToNode(ID_FRAME, "FRAMEINICIAL");
  if (m_b3D) ComboToNode(ID_SOMBRA, "SOMBRA");
}

int32_t AnimatedPropDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t) {
  switch (iId) {
    case ID_FICHERO:
      if (iCodigo != CBN_SELCHANGE) return 0;
      // Has to run first: BuildPreview reads the sequence selected in the combo, which until now
      // belongs to the previous file.
      FillSequences();
      BuildPreview(true);
      return 1;
    case ID_SECUENCIA:
      if (iCodigo != CBN_SELCHANGE) return 0;
      BuildPreview(true);
      return 1;
    case ID_SOMBRA:
      if (!m_b3D) return 0;
      // The shadow is an argument of the model's Init, so changing it needs a rebuild, but the
      // start frame is kept.
      BuildPreview(false);
      return 1;
    default: return 0;
  }
}

int32_t AnimatedPropDialog::OnMessage(uint32_t uMensaje, uint64_t, int64_t lParam) {
  if (uMensaje != WM_HSCROLL || !m_bCargado) return 0;
  // In this message lParam carries the id of the slider that moved.
  const int32_t id = static_cast<int32_t>(lParam);
  if (id == ID_ANGULO) {
    const uint32_t a = AnguloBinario(GetSliderPos(ID_ANGULO));
    if (m_b3D) m_pModelo->SetAngulo(a);
    else m_pAnimador->SetAngulo(a);
  } else if (id == ID_FRAME) {
    // Radius and height are applied at once only to the 3D model. The 2D one takes them when it is
    // next built, though the drawn circle follows the sliders in both.
    ShowFrame(GetSliderPos(ID_FRAME));
  } else if ((id == ID_RADIO || id == ID_ALTURA) && m_b3D) {
    m_pModelo->SetCilindro(static_cast<float>(GetSliderPos(ID_RADIO)), static_cast<float>(GetSliderPos(ID_ALTURA)));
  }
  return 0;
}

void AnimatedPropDialog::OnLeftDown() {
  if (!GetSectorUnderCursor()) return;
  MousePosToControls(ID_POSICION, ID_ESCENARIO, false, false);
  if (!m_bCargado) return;
  char szEsc[TAM_ESCENARIO] = {};
  GetText(ID_ESCENARIO, szEsc, sizeof(szEsc));
  // If the scenario box does not match the one in view the preview is built anew; otherwise it is
  // just moved, which saves loading the file again.
  if (std::strcmp(szEsc, GetViewScenarioName()) != 0) return BuildPreview(true);
  float v[3];
  ReadVector(ID_POSICION, v);
  if (m_b3D) m_pModelo->SetPosicion(v[0], v[1], v[2]);
  else m_pAnimador->SetPosicion({v[0], v[1], v[2]}, g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1);
}

int32_t AnimatedPropDialog::DrawOverlay() {
  char szEsc[TAM_ESCENARIO] = {};
  GetText(ID_ESCENARIO, szEsc, sizeof(szEsc));
  // The marks are drawn only in the prop's own scenario, and only once it has a position.
  if (!szEsc[0] || !HasText(ID_POSICION) || std::strcmp(szEsc, GetViewScenarioName()) != 0) return 0;
  float v[3];
  ReadVector(ID_POSICION, v);
  const TVector3 p{v[0], v[1], v[2]};
  DrawSquare(p, 4, ROJO);
  DrawAngleArrow(p, static_cast<float>(GetSliderPos(ID_ANGULO)));
  DrawCircle(p, static_cast<float>(GetSliderPos(ID_RADIO)), static_cast<float>(GetSliderPos(ID_ALTURA)), kVerdeChuminada);
  return 0;
}

// --- Templates ----------------------------------------------------------------------------------

void RegistraPlantillasChuminadas() {
  using T = TControlPlantilla::Tipo;
  using editor_abre::Ru;
  // Both dialogs share this layout, so a change to a control here affects the two.
  const auto registra = [](const char* szNombre, const char* szTitulo, const char* szPrimera, bool b3D) {
    std::vector<TControlPlantilla> c = {
        {-1, T::texto, szPrimera, Ru(7, 4, 196, 18)},
        {1006, T::edicion, "", Ru(7, 24, 110, 12), EST_SOLO_LECTURA},
        {1063, T::edicion, "", Ru(121, 24, 82, 12), EST_SOLO_LECTURA},
        {-2, T::texto, "Seleccione una animaci\xF3n", Ru(7, 42, 196, 10)},
        {1273, T::combo, "", Ru(7, 54, 196, 80), EST_ORDENADA},
        {-3, T::texto, "Seleccione una secuencia", Ru(7, 72, 196, 10)},
        {1274, T::combo, "", Ru(7, 84, 196, 80), EST_ORDENADA},
        {-4, T::texto, "\xC1ngulo de la animaci\xF3n", Ru(7, 102, 196, 10)},
        {1425, T::barra, "", Ru(7, 114, 196, 14)},
        {-5, T::texto, "Radio", Ru(7, 132, 96, 10)},
        {1030, T::barra, "", Ru(7, 144, 96, 14)},
        {-6, T::texto, "Altura", Ru(107, 132, 96, 10)},
        {1031, T::barra, "", Ru(107, 144, 96, 14)},
        {1363, T::texto, "Frame inicial %d/%d", Ru(7, 162, 196, 10)},
        {1032, T::barra, "", Ru(7, 174, 196, 14)}};
    // Only the 3D prop has the shadow combo. OK and Cancel stay at 226 either way, so the 2D
    // dialog shows a gap there.
    if (b3D) {
      c.push_back({-7, T::texto, "Tipo de sombra", Ru(7, 192, 196, 10)});
      c.push_back({1531, T::combo, "", Ru(7, 204, 196, 60)});
    }
    c.push_back({IDOK, T::boton, "OK", Ru(7, 226, 50, 14), EST_POR_DEFECTO});
    c.push_back({IDCANCEL, T::boton, "Cancel", Ru(153, 226, 50, 14)});
    editor_abre::Registra(szNombre, szTitulo, 210, 246, std::move(c));
  };
  registra("IDD_CHUMIANIMSIMPLE", "Chuminada \"Animaci\xF3n Simple\"",
           "Pulse el bot\xF3n '?' para editar la posici\xF3n y escenario de la animaci\xF3n", true);
  registra("IDD_CHUMIANIM2D", "Chuminada Animaci\xF3n 2D", "Haga click en el mapa para indicar la posici\xF3n del gr\xE1" "fico",
           false);
}
