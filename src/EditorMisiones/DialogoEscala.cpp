// The ladder's dialog and its template.
#include "EditorMisiones/DialogoEscala.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "EditorMisiones/DialogosElementos_local.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/MissionEditor.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorOrdenesUsuario.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"

namespace de = dialogos_elementos;
using de::Alto;
using de::Mas;
using de::Punto;
using de::Texto;

// Edits a ladder's parameter block: loads it into the controls, lets points be picked with the
// mouse in the game view, draws the result over that view and writes the controls back on save.
// Both connections run through the same methods, told apart by the tables kSubida and kBajada. A
// ticked pick box chooses what a left click fills, and OnLeftDown also records the scenario in
// which a high or low point was picked, for DrawOverlay to compare with the viewed one.
// OnMouseMove leaves its findings in members that DrawOverlay reads later.
const LadderDialog::TConexion LadderDialog::kSubida{ID_CON_SUBIDA, ID_ZONA_SUBIDA, ID_POS_SUBIDA, ID_ESC_SUBIDA,
                                                    ID_PICK_SUBIDA, ID_ANG_SUBIDA, "DESTINO_SUBIDA", "ANGULO_SUBIDA"};
const LadderDialog::TConexion LadderDialog::kBajada{ID_CON_BAJADA, ID_ZONA_BAJADA, ID_POS_BAJADA, ID_ESC_BAJADA,
                                                    ID_PICK_BAJADA, ID_ANG_BAJADA, "DESTINO_BAJADA", "ANGULO_BAJADA"};

namespace {

// The unit that OnMouseMove tests positions for and OnKeyDown animates; with no such unit in the
// world, neither has anything to show or play.
constexpr const char* kComando = "COMANDO";

// The point of a control ("%g %g %g", missing numbers 0).


float Cruz(float ax, float ay, float bx, float by) { return ax * by - ay * bx; }

}  // namespace

LadderDialog::LadderDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg("IDD_CESCALA", pHandle, pDocumento) {
  const char* szVisto = GetViewScenarioName();
  // Until a block is loaded or a point picked, all three names are the viewed scenario, cut to 59
  // characters. The name must not be null, since a std::string is built from it.
  m_EscAlto = m_EscBajo = m_EscEscala = std::string(szVisto).substr(0, 59);
}

void LadderDialog::InitControls() {
  SetSliderRange(ID_ANG_SUBIDA, 0, 359);
  SetSliderRange(ID_ANG_BAJADA, 0, 359);
}

// Reads the low point from its control, not from the node, so the control and m_EscEscala must be
// filled before the call.
void LadderDialog::GoToLowPoint() {
  if (g_pMissionEditor) g_pMissionEditor->GoToPosition(m_EscEscala.c_str(), Punto(*this, ID_BAJO));
}

// The presence of the block is what says the connection exists: without it the controls are
// disabled and nothing else is touched. With it, a missing ESC gives an empty text and the
// position starts from 0 0 0.
void LadderDialog::LoadConnection(const TConexion& c) {
  const EditorNode* b = m_pHandle ? m_pHandle->GetByKey(c.szClave) : nullptr;
  if (!b) return EnableConnection(c, false);
  char sz[TAM_ESCENARIO] = {};
  const char* e = b->GetKeyText("ESC", sz, sizeof sz);
  SetText(c.iEsc, e ? sz : "");
  float v[3] = {0, 0, 0};
  b->GetKeyVector3("XYZ", v);
  WriteVectorInt(c.iPos, v);
  SetSliderPos(c.iAngulo, b->GetKeyInt(c.szClaveAngulo));
  Check(c.iCheck, 1);
}

// The check box itself is left out of the list, so that a connection switched off can be switched
// on again.
void LadderDialog::EnableConnection(const TConexion& c, bool bActiva) {
  for (int32_t id : {c.iPos, c.iEsc, c.iPick, c.iAngulo, c.iZona}) EnableControl(id, bActiva);
}

void LadderDialog::LoadFromNode() {
  NodeToCheck(ID_ACTIVADA, "ACTIVADA");
  char sz[40] = {};
  if (m_pHandle) m_pHandle->GetKeyListText("PUNTOALTO", sz, sizeof sz);
  SetText(ID_ALTO, sz);
  // Empties the shared buffer, so that the high point's text cannot show up in the low control if
  // the second read writes nothing.
  sz[0] = '\0';
  if (m_pHandle) m_pHandle->GetKeyListText("PUNTOBAJO", sz, sizeof sz);
  SetText(ID_BAJO, sz);
  if (m_EscEscala.empty()) m_EscEscala = GetViewScenarioName();
  // The block holds no scenario for the two points, so both are taken to lie in the ladder's own
  // until one is picked again.
  m_EscAlto = m_EscBajo = m_EscEscala;
  if (m_pHandle && m_pHandle->HasKey("PUNTOALTO")) GoToLowPoint();
  LoadConnection(kSubida);
  LoadConnection(kBajada);
}

// An unticked box deletes the whole block, with any puddle zone in it. A ticked one rewrites only
// position, scenario and angle, so a ZONASEL stored by OpenZone is kept.
void LadderDialog::SaveConnection(const TConexion& c) {
  if (!m_pHandle) return;
  if (!IsChecked(c.iCheck)) {
    m_pHandle->DeleteKey(c.szClave);
    return;
  }
  EditorNode* b = de::Subbloque(m_pHandle, c.szClave);
  EditorBlockHandle* h = b && m_pDocument ? m_pDocument->OpenBlockHandle(b) : nullptr;
  if (!h) return;
  float v[3];
  ReadVector(c.iPos, v);
  h->SetVectorInt("XYZ", v);
  GetText(c.iEsc, m_szTextBuffer, TAM_ESCENARIO);
  h->ReplaceText("ESC", m_szTextBuffer);
  // Sixteen characters hold any 32-bit number: the longest, -2147483648, takes 11 and the
  // terminator.
  char sz[16];
  std::snprintf(sz, sizeof sz, "%d", GetSliderPos(c.iAngulo));
  h->ReplaceText(c.szClaveAngulo, sz);
  h->Commit();
  m_pDocument->CloseHandle(h);
}

void LadderDialog::SaveToNode() {
  if (!m_pHandle) return;
  CheckToNode(ID_ACTIVADA, "ACTIVADA");
  for (const auto& [iControl, szClave] : {std::pair{ID_ALTO, "PUNTOALTO"}, std::pair{ID_BAJO, "PUNTOBAJO"}}) {
    char sz[40] = {};
    GetText(iControl, sz, sizeof sz);
    // An empty control leaves the key; a short one is padded with "0".
    if (const std::string t = de::TresPalabras(sz); !t.empty()) m_pHandle->ReplaceTriple(szClave, t.c_str());
  }
  SaveConnection(kSubida);
  SaveConnection(kBajada);
}

// The clicked box keeps its own state, so a second click on it turns picking off and leaves all
// four unticked.
void LadderDialog::PickBox(int32_t iId) {
  for (int32_t id : {ID_PICK_ALTO, ID_PICK_BAJO, ID_PICK_SUBIDA, ID_PICK_BAJADA})
    if (id != iId) Check(id, 0);
}

// The destination comes first because the view is moved to it before the zone's dialog opens on
// top.
void LadderDialog::OpenZone(const TConexion& c) {
  if (!HasText(c.iPos) || !HasText(c.iEsc)) {
    ShowMessage("Debe especificar primero el destino", "Atenci\xF3n", MB_OK);
    return;
  }
  ShowControlPosition(c.iPos, c.iEsc);
  EditorNode* b = de::Subbloque(m_pHandle, c.szClave);
  if (!b || !m_pDocument) return;
  // The first opening stores a default zone, a list of the type name "Charco" and an empty
  // parameter block, so that the zone's dialog has a block to edit.
  if (!b->GetByKey("ZONASEL")) {
    if (EditorBlockHandle* h = m_pDocument->OpenBlockHandle(b)) {
      EditorListNode zona;
      zona.Append(std::make_unique<EditorValueNode>("Charco"));
      zona.Append(std::make_unique<EditorBlockNode>());
      h->ReplaceNode("ZONASEL", &zona);
      h->Commit();
      m_pDocument->CloseHandle(h);
    }
  }
  // Looked up again because the key may have just been created. Child 0 is the type name and child
  // 1 the parameter block the dialog edits.
  const EditorNode* zona = b->GetByKey("ZONASEL");
  de::AbreBloque(*this, zona ? zona->GetChild(1) : nullptr, "IDD_ZCHARCO");
}

int32_t LadderDialog::OnCommand(int32_t, int32_t iId, intptr_t) {
  switch (iId) {
    case ID_PICK_ALTO:
    case ID_PICK_BAJO: {
      PickBox(iId);
      const int32_t iPunto = iId == ID_PICK_ALTO ? ID_ALTO : ID_BAJO;
      // Punto reads an empty control as 0 0 0, so without the HasText test ticking the box for an
      // unset point would send the view to the origin.
      if (IsChecked(iId) && HasText(iPunto) && g_pMissionEditor)
        g_pMissionEditor->GoToPosition(m_EscEscala.c_str(), Punto(*this, iPunto));
      break;
    }
    case ID_PICK_SUBIDA:
    case ID_PICK_BAJADA: {
      PickBox(iId);
      const TConexion& c = iId == ID_PICK_SUBIDA ? kSubida : kBajada;
      if (IsChecked(iId)) ShowControlPosition(c.iPos, c.iEsc);
      break;
    }
    // Ticking only enables or disables the controls; the block is written or deleted in
    // SaveConnection.
    case ID_CON_SUBIDA: EnableConnection(kSubida, IsChecked(ID_CON_SUBIDA)); break;
    case ID_CON_BAJADA: EnableConnection(kBajada, IsChecked(ID_CON_BAJADA)); break;
    case ID_ZONA_SUBIDA: OpenZone(kSubida); break;
    case ID_ZONA_BAJADA: OpenZone(kBajada); break;
    default: break;
  }
  return 1;
}

// OpenZone moved the view to a connection's destination, so closing the child brings it back to
// the ladder, provided a low point is set.
void LadderDialog::OnChildClosed() {
  if (HasText(ID_BAJO)) GoToLowPoint();
}

void LadderDialog::OnLeftDown() {
  if (!GetSectorUnderCursor()) return;
  const char* szVisto = GetViewScenarioName();
  if (IsChecked(ID_PICK_SUBIDA)) MousePosToControls(ID_POS_SUBIDA, ID_ESC_SUBIDA, false, false);
  else if (IsChecked(ID_PICK_BAJADA)) MousePosToControls(ID_POS_BAJADA, ID_ESC_BAJADA, false, false);
  else if (IsChecked(ID_PICK_ALTO)) {
    // The 0 stands where the connections pass their scenario control: these points have none, so
    // the name is kept in a member instead.
    MousePosToControls(ID_ALTO, 0, false, false);
    m_EscAlto = szVisto;
  } else if (IsChecked(ID_PICK_BAJO)) {
    MousePosToControls(ID_BAJO, 0, false, false);
    m_EscBajo = szVisto;
  }
  if (m_EscAlto == m_EscBajo) m_EscEscala = szVisto;
}

// Solves a + t(b - a) = point1 + r(Dx, Dy) with cross products, giving t = u / s and r = v / s.
// For a = (0,0,0), b = (10,0,5) and a side from (4,-5) along (0,10): s = -100, u = -40, v = -50,
// so t = 0.4, r = 0.5 and the crossing is (4,0,2).
bool LadderDialog::CrossesSide(const TVector3& a, const TVector3& b, const CLadoSector& lado, TVector3* pCruce) {
  if (!lado.m_pPunto1) return false;
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float qx = lado.m_pPunto1->x - a.x, qy = lado.m_pPunto1->y - a.y;
  const float s = Cruz(lado.m_fDx, lado.m_fDy, dx, dy);
  const float u = Cruz(lado.m_fDx, lado.m_fDy, qx, qy);
  const float v = Cruz(dx, dy, qx, qy);
  // Tests that t and r both lie in [0, 1) without dividing, once for each sign of s. The starting
  // ends count and the far ends do not; parallel lines give s = 0 and fail both halves.
  const bool bCruza = (s > 0 && u >= 0 && v >= 0 && s > u && s > v) || (s < 0 && u <= 0 && v <= 0 && s < u && s < v);
  if (!bCruza) return false;  // s is then never 0
  if (pCruce) *pCruce = {a.x + dx * u / s, a.y + dy * u / s, a.z + (b.z - a.z) * u / s};
  return true;
}

// Two points in the same sector give null, so no ladder line is drawn for them.
const CLadoSector* LadderDialog::SharedSide(const CSector* pAlto, const CSector* pBajo) {
  if (!pAlto || !pBajo || pAlto == pBajo) return nullptr;
  const CLadoSector* pDeBajo = pBajo->GetLadoHacia(pAlto);
  return pDeBajo && pAlto->GetLadoHacia(pBajo) ? pDeBajo : nullptr;
}

int32_t LadderDialog::DrawOverlay() {
  const char* szVisto = GetViewScenarioName();
  const TVector3 a = Punto(*this, ID_ALTO), b = Punto(*this, ID_BAJO);
  // Both points are looked up in the ladder's scenario, whatever the view shows; the viewed name
  // only decides what is drawn.
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectoresPorNombre(m_EscEscala.c_str()) : nullptr;
  const CSector* sa = pMapa ? pMapa->GetSector(a.x, a.y, a.z) : nullptr;
  const CSector* sb = pMapa ? pMapa->GetSector(b.x, b.y, b.z) : nullptr;
  if (sa && sb) {
    TVector3 x;
    const CLadoSector* lado = SharedSide(sa, sb);
    if (lado && CrossesSide(a, b, *lado, &x) && m_EscAlto == m_EscBajo && m_EscAlto == szVisto) {
      // The crossing gives only the line's x and y. Its ends are the heights of the two sectors,
      // each measured at that sector's centre, so the line is vertical.
      const float za = sa->GetAltura(sa->m_vCentro.x, sa->m_vCentro.y);
      const float zb = sb->GetAltura(sb->m_vCentro.x, sb->m_vCentro.y);
      DrawLine({x.x, x.y, za}, {x.x, x.y, zb}, AMARILLO);
    }
    if (m_EscAlto == szVisto) DrawSquare(a, 10, ROJO);
    if (m_EscBajo == szVisto) DrawSquare(b, 10, VERDE);
  }
  for (const TConexion* c : {&kSubida, &kBajada}) {
    if (!IsChecked(c->iCheck) || Texto(*this, c->iEsc) != szVisto) continue;
    const TVector3 p = Punto(*this, c->iPos);
    DrawSquare(p, 6, BLANCO);
    DrawAngleArrow(p, static_cast<float>(GetSliderPos(c->iAngulo)));
  }
  if (m_bValida) DrawSquare(m_vValida, 4, ROJO);
  for (int32_t i = 0; m_bAgua && i < m_nSalidas; ++i) {
    DrawSquare(m_avSalida[i], 4, AZUL);
    // The angle is a 32-bit fraction of a full turn, 2^32 being 360 degrees: 1073741824 becomes
    // 90. The sum is done in double because a float cannot hold every 32-bit value.
    DrawAngleArrow(m_avSalida[i], static_cast<float>(static_cast<double>(m_auAngulo[i]) * 360.0 / 4294967296.0));
  }
  return 0;
}

void LadderDialog::OnMouseMove() {
  // Cleared before any early return, so that DrawOverlay never shows the results of an earlier
  // mouse position.
  m_bValida = m_bAgua = false;
  m_nSalidas = 0;
  auto* pComando = g_pMundo ? static_cast<CBicho*>(g_pMundo->GetBicho(kComando)) : nullptr;
  if (!pComando) return;
  const CSector* pDonde = pComando->m_Pos.pSector;
  // The cursor's sector is sought in the scenario where the unit stands, which need not be the
  // viewed one.
  CMapaSectores* pMapa = pDonde ? g_pMundo->GetMapaSectores(pDonde->GetIndiceEscenario()) : nullptr;
  const TVector3& p = GetCursorPoint();
  CSector* pSector = pMapa ? pMapa->GetSector(p.x, p.y, p.z) : nullptr;
  if (!pSector) return;
  CSector* pOtro = nullptr;
  m_bValida = BuscaPosicionValida(p, pSector, pComando, &pOtro, &m_vValida);
  CSector *s1 = nullptr, *s2 = nullptr;
  m_bAgua = BuscaSalidaDelAgua(p, pSector, pComando, &s1, &m_avSalida[0], &m_auAngulo[0], &s2, &m_avSalida[1],
                               &m_auAngulo[1]);
  // DrawOverlay reads this many entries of the exit arrays; the second counts only when a second
  // sector came back.
  m_nSalidas = m_bAgua ? (s2 ? 2 : 1) : 0;
}

void LadderDialog::OnKeyDown(int32_t iTecla) {
  if (iTecla != TECLA_SUPR) return;
  // The one world change the editor makes: only where no other machine or recording follows it.
  const GestorOrdenesUsuario* pOrdenes = g_pJuego ? g_pJuego->GetGestorOrdenesUsuario() : nullptr;
  const bool bGrabando = g_ServiciosVisores.fnGrabandoRolling && g_ServiciosVisores.fnGrabandoRolling();
  if ((pOrdenes && pOrdenes->EsPartidaRed()) || bGrabando) {
    GLOG("WAR: [Editor] NADAR no se pone a COMANDO en una partida en red ni grabando una demo\n");
    return;
  }
  auto* pComando = g_pMundo ? static_cast<CBicho*>(g_pMundo->GetBicho(kComando)) : nullptr;
  if (!pComando || !pComando->m_pAnimador) return;
  // -2 means not looked up yet. Any other result is kept, so a failed search giving -1 is not
  // repeated and plays nothing.
  if (m_iNadar == -2) m_iNadar = FindGlobalSequence("NADAR", true);
  if (m_iNadar >= 0) pComando->Anim_PonSecuencia(m_iNadar, 0.0f, 1.0f);
}

// Gives null for any other template name; the name itself must not be null, as strcmp reads it.
CEditorDlg* CreaDialogoEscala(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento) {
  return std::strcmp(szPlantilla, "IDD_CESCALA") == 0 ? new LadderDialog(pHandle, pDocumento) : nullptr;
}

void RegistraPlantillaEscala() {
  using de::Control;
  using de::Etiqueta;
  using T = de::Tipo;
  using L = LadderDialog;
  std::vector<TControlPlantilla> c = {
      Control(L::ID_ACTIVADA, T::check, "Comienza Activada", 10, 8, 200, 20),
      Etiqueta("Punto Alto: Posici\xF3n en el sector de subida de la escala", 10, 34, 340),
      Control(L::ID_ALTO, T::edicion, "", 10, 54, 200, 20, EST_SOLO_LECTURA),
      Control(L::ID_PICK_ALTO, T::check, "?", 216, 54, 26, 20, EST_PULSADOR),
      Etiqueta("Punto Bajo: Posici\xF3n en el sector de bajada de la escala", 10, 80, 340),
      Control(L::ID_BAJO, T::edicion, "", 10, 100, 200, 20, EST_SOLO_LECTURA),
      Control(L::ID_PICK_BAJO, T::check, "?", 216, 100, 26, 20, EST_PULSADOR),
      Etiqueta("Nota: La escala se situar\xE1 en la intersecci\xF3n de estos dos puntos", 10, 126, 340),
  };
  int32_t y = 152;
  for (const char* szTexto : {"Tiene conexi\xF3n arriba", "Tiene conexi\xF3n abajo"}) {
    // The starting y doubles as the mark of the upper group, so a change to 152 must be made in
    // both places, and the text for the upper connection must stay first.
    const bool bSubida = y == 152;
    const int32_t iCheck = bSubida ? L::ID_CON_SUBIDA : L::ID_CON_BAJADA;
    c.push_back(Control(iCheck, T::check, szTexto, 10, y, 170, 20));
    c.push_back(Control(bSubida ? L::ID_ZONA_SUBIDA : L::ID_ZONA_BAJADA, T::boton, "Zona de Selecci\xF3n", 190, y, 140, 22));
    c.push_back(Etiqueta("Posici\xF3n", 20, y + 28, 70));
    c.push_back(Control(bSubida ? L::ID_POS_SUBIDA : L::ID_POS_BAJADA, T::edicion, "", 90, y + 26, 150, 20, EST_SOLO_LECTURA));
    c.push_back(Etiqueta("Escenario", 20, y + 52, 70));
    c.push_back(Control(bSubida ? L::ID_ESC_SUBIDA : L::ID_ESC_BAJADA, T::edicion, "", 90, y + 50, 150, 20, EST_SOLO_LECTURA));
    c.push_back(Control(bSubida ? L::ID_PICK_SUBIDA : L::ID_PICK_BAJADA, T::check, "?", 246, y + 50, 26, 20, EST_PULSADOR));
    c.push_back(Etiqueta("\xC1ngulo", 20, y + 78, 70));
    c.push_back(Control(bSubida ? L::ID_ANG_SUBIDA : L::ID_ANG_BAJADA, T::barra, "", 90, y + 74, 240, 24));
    y += 110;
  }
  // Each group takes 110, so y ends at 152 + 220 = 372 and the height passed is 416.
  de::Registra("IDD_CESCALA", "Escala", 360, y + 44, std::move(c));
}
