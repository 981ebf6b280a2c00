// CEditorDlg's life: construction, Open, OK and Cancel, the per-frame DEL poll, the game view's
// mouse and keys, position picking and the message hook.
#include "EditorMisiones/EditorDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "AppWindow/AppWindow.h"
#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "Base/Texto.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/Display.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Platform/Dialogs.h"
#include "Platform/DisplayBackend.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Platform/System.h"

namespace {

// The button pictures by the button's whole text, then by its first character.
int32_t IconoDeTexto(const std::string& t) {
  struct TFila {
    const char* szTexto;
    int32_t iIcono;
  };
  // Whole texts are compared before first characters, and exactly: "Subir" gets its own picture
  // here, while "+ Unidad" matches no row and gets ICONO_MAS from its '+' below.
  static constexpr TFila kEnteros[] = {
      {"OK", ICONO_OK}, {"Cancel", ICONO_CANCEL}, {"Subir", ICONO_SUBIR}, {"Bajar", ICONO_BAJAR}, {"OKINV", ICONO_OK_INVERTIDO}};
  for (const TFila& f : kEnteros)
    if (t == f.szTexto) return f.iIcono;
  if (t.empty()) return ICONO_NINGUNO;
  switch (t[0]) {
    case '+': return ICONO_MAS;
    case '-': return ICONO_MENOS;
    case '?': return ICONO_PREGUNTA;
    default: return ICONO_NINGUNO;
  }
}

bool EsBoton(TControlPlantilla::Tipo t) {
  return t == TControlPlantilla::Tipo::boton || t == TControlPlantilla::Tipo::check || t == TControlPlantilla::Tipo::radio;
}

// Null until the application window exists, so callers test the result before placing windows with
// it.
platform::DisplayBackend* Pantalla() {
  return g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
}

}  // namespace

// --- Construction -----------------------------------------------------------------------------

CEditorDlg::CEditorDlg(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento) {
  // The view is shared by all dialogs, so constructing any dialog clears it for the others too;
  // OnGameMouse then ignores mouse moves until the next DrawEntry stores a view again.
  s_pCurrentView = nullptr;
  if (!szPlantilla || Crea(szPlantilla, nullptr, false) != 0) {
    GLOG("ERR: [Editor] No existe la plantilla de di\xE1logo %s\n", szPlantilla ? szPlantilla : "(nula)");
    // The handle was opened for this dialog: without it nobody would close it.
    if (pHandle && pDocumento) {
      pHandle->Abandon();
      pDocumento->CloseHandle(pHandle);
    }
    // m_pHandle and m_pDocument are still null here, so the destructor does not close the same
    // handle a second time.
    return;
  }
  // Without a handle the document is not kept either, even if one was given, and the dialog is not
  // registered with the editor window.
  if (!pHandle) return;
  m_pHandle = pHandle;
  m_pDocument = pDocumento;
  if (g_pMissionEditor) g_pMissionEditor->RegisterDialog(this);
}

CEditorDlg::~CEditorDlg() {
  // Deleted with its edit open (the window system's end): the edit is dropped, when it is the
  // innermost one (the editor window ends its dialogs innermost first; an outer edit closed first
  // took this one's node with its copy).
  if (m_pHandle && m_pDocument) {
    // Open nodes are indexed from the outermost, so the last index is the innermost: with three
    // open, only the dialog whose node is at index 2 may close its handle here.
    if (m_pDocument->GetOpenNode(m_pDocument->GetOpenCount() - 1) == m_pHandle->GetNode()) {
      m_pHandle->Abandon();
      m_pDocument->CloseHandle(m_pHandle);
    } else {
      GLOG("ERR: [Editor] Se cierra un di\xE1logo con ventanas hijas abiertas\n");
    }
  }
  DetachFromEditor();
  // The hook holds a plain pointer to the dialog, so it must be cleared before the object goes.
  if (GetEnganchado() == this) SetEnganchado(nullptr);
}

void CEditorDlg::DetachFromEditor() {
  // The editor window is itself a dialog and does not unregister from itself. Pickers pass through
  // here as well, although the constructor never registered them.
  if (g_pMissionEditor && g_pMissionEditor != this) g_pMissionEditor->UnregisterDialog(this);
  m_bPickActive = false;
  m_bPickFloat = false;
}

// The parent is not told: neither OnChildCancel nor OnChildClosed runs on this path, and Validate,
// SaveToNode and OnClosing are skipped too.
void CEditorDlg::ForceEnd() {
  if (m_pHandle && m_pDocument) {
    m_pHandle->Abandon();
    m_pDocument->CloseHandle(m_pHandle);
  }
  // Cleared before Termina, so that an OnCancel run from here on finds no handle and agrees
  // without asking, and the destructor has nothing left to close.
  m_pHandle = nullptr;
  // Ended without its Cancel: nothing may keep it open now.
  if (GetUserData()) Termina(IDCANCEL);
}

// --- Open -------------------------------------------------------------------------------------

void CEditorDlg::Open(CEditorDlg* pDialogo, const char* szSufijoTitulo) {
  if (!pDialogo) return;
  if (!pDialogo->EstaCreado()) {
    // A dialog without its window shows nothing: it goes at the end of the frame.
    GLOG("ERR: [Editor] El di\xE1logo no tiene ventana y no se abre\n");
    pDialogo->Termina(IDCANCEL);
    return;
  }
  if (pDialogo->m_pParentDlg) pDialogo->m_pParentDlg->Muestra(false);
  if (g_pSistemaWnd) g_pSistemaWnd->DaFoco(pDialogo);
  // InitControls comes first so that LoadFromNode finds the controls already prepared for the
  // node's values.
  pDialogo->InitControls();
  pDialogo->LoadFromNode();
  // The loop walks a copy of the control order, so it stays valid whatever the calls inside do to
  // the dialog's own list.
  for (int32_t id : std::vector<int32_t>(pDialogo->OrdenControles())) {
    const TControlDialogo* c = pDialogo->GetItem(id);
    if (!c || !EsBoton(c->tipo)) continue;
    if (const int32_t iIcono = IconoDeTexto(c->szTexto); iIcono != ICONO_NINGUNO) pDialogo->SetIcono(id, iIcono);
  }
  if (g_pMissionEditor) {
    g_pMissionEditor->PushActiveDialog(pDialogo);
    // Remembers that the push took place, so that OnClose pops only a dialog that is really on the
    // stack.
    pDialogo->m_bOnEditorStack = true;
  }
  if (szSufijoTitulo) {
    char sz[256];
    std::snprintf(sz, sizeof(sz), "%s (%s)", pDialogo->Titulo().c_str(), szSufijoTitulo);
    pDialogo->SetTitulo(sz);
  }
  // Beside the game view: the game's window at the desktop's origin, the dialog against its right
  // edge, moved left when it would leave the desktop.
  if (platform::DisplayBackend* d = Pantalla()) {
    const platform::DesktopInfo escritorio = d->desktop();
    TModoVideo modo;
    const bool bVentana = g_pAppWindow->GetInfoDisplay(modo) == 0 && !modo.bFullScreen;
    if (bVentana) d->move_window(escritorio.work_left, escritorio.work_top);
    const int32_t iAnchoJuego = static_cast<int32_t>(modo.uAncho);
    // In full screen the game's own width stands for the desktop, which puts the dialog over the
    // view's right edge. For a game 1024 wide and a dialog 400 wide, x is 624 in full screen; in a
    // window with 1264 usable pixels, 1024 + 400 passes the edge by 160, so x is 864.
    const int32_t iAnchoEscritorio = bVentana ? escritorio.work_width - escritorio.frame_width : iAnchoJuego;
    int32_t x = iAnchoJuego;
    if (x + pDialogo->GetAncho() > iAnchoEscritorio) x -= x + pDialogo->GetAncho() - iAnchoEscritorio;
    // A dialog wider than the desktop would get a negative x; it starts at 0 instead, so its left
    // side stays visible.
    pDialogo->SetPosicion(std::max(x, 0), 0);
  }
  // Shown last, once filled, titled and placed, so that none of those steps is seen on screen.
  pDialogo->Muestra(true);
}

// Unlike Open, this leaves the parent visible and does not touch the title, the position or the
// button pictures.
void CEditorDlg::OpenOver(CEditorDlg* pDialogo) {
  if (!pDialogo) return;
  if (!pDialogo->EstaCreado()) {
    pDialogo->Termina(IDCANCEL);
    return;
  }
  pDialogo->InitControls();
  pDialogo->LoadFromNode();
  if (g_pMissionEditor) {
    g_pMissionEditor->PushActiveDialog(pDialogo);
    pDialogo->m_bOnEditorStack = true;
  }
  pDialogo->SetEncima(true);
  if (g_pSistemaWnd) g_pSistemaWnd->DaFoco(pDialogo);
  pDialogo->Muestra(true);
}

// --- OK and Cancel ----------------------------------------------------------------------------

bool CEditorDlg::ChildOpenGuard() {
  // A dialog without a handle has no node that could contain an open one, so the guard never holds
  // it back.
  if (!m_pHandle || !m_pHandle->GetNode() || !m_pHandle->GetNode()->m_bContieneAbierto) return false;
  ShowMessage("Cierre antes todas las ventanas hijas", "Atenci\xF3n", MB_OK);
  return true;
}

// The order matters: a refusal by the guard or by Validate leaves the node untouched and the
// dialog open, and the controls must be in the node before Commit. A dialog without a handle still
// runs SaveToNode and OnClosing, but its parent gets no callback.
bool CEditorDlg::OnOK() {
  if (ChildOpenGuard()) return false;
  if (!Validate()) return false;
  SaveToNode();
  OnClosing();
  if (m_pHandle && m_pDocument) {
    m_pHandle->Commit();
    m_pDocument->CloseHandle(m_pHandle);
    // Cleared before the parent's callbacks, so they run with this edit already committed and
    // closed and this dialog bound to nothing.
    m_pHandle = nullptr;
    if (m_pParentDlg) {
      m_pParentDlg->OnChildOK();
      m_pParentDlg->OnChildClosed();
    }
  }
  return true;
}

bool CEditorDlg::OnCancel() {
  if (ChildOpenGuard()) return false;
  // With nothing to drop, the dialog closes at once, without a question, OnClosing or a callback
  // to the parent.
  if (!m_pHandle || !m_pDocument) return true;
  // Only the node's own flag decides whether to ask; the controls are not compared with it. Any
  // answer but ID_SI keeps the dialog open with its edit intact. The text is split after \xBF
  // because the D that follows is a hexadecimal digit and would be read as part of the escape.
  if (m_pHandle->GetNode() && m_pHandle->GetNode()->m_bModificado &&
      ShowMessage("Se han producido cambios, \xBF" "Desecharlos?", "Atenci\xF3n", MB_YESNO) != ID_SI)
    return false;
  OnClosing();
  m_pHandle->Abandon();
  m_pDocument->CloseHandle(m_pHandle);
  m_pHandle = nullptr;
  if (m_pParentDlg) {
    m_pParentDlg->OnChildCancel();
    m_pParentDlg->OnChildClosed();
  }
  return true;
}

void CEditorDlg::OnClose() {
  if (m_pParentDlg) m_pParentDlg->Muestra(true);
  if (g_pMissionEditor && m_bOnEditorStack) g_pMissionEditor->PopActiveDialog(this);
  // Cleared so that a second OnClose does not pop the dialog again.
  m_bOnEditorStack = false;
}

// --- Messages ---------------------------------------------------------------------------------

int CEditorDlg::AlNotificar(uintptr_t hEmisor, int32_t iIdEmisor, int32_t iCodigo) {
  return OnNotify(hEmisor, iIdEmisor, iCodigo);
}

int CEditorDlg::AlComando(int32_t iCodigo, uint64_t wParam, int64_t lParam) {
  // The control's id is the low 16 bits of wParam, the high ones being masked off: 0x00010064
  // gives id 100.
  return OnCommand(iCodigo, static_cast<int32_t>(wParam & 0xFFFF), static_cast<intptr_t>(lParam));
}

int32_t CEditorDlg::OnNotify(uintptr_t, int32_t, int32_t) { return 0; }
int32_t CEditorDlg::OnNotifyRecord(const void*) { return 0; }
int32_t CEditorDlg::OnCommand(int32_t, int32_t, intptr_t) { return 0; }
void CEditorDlg::OnPaint(void*) {}

int32_t CEditorDlg::OnMessage(uint32_t uMensaje, uint64_t wParam, int64_t) {
  if (uMensaje == platform::wm::KEYDOWN && (wParam & 0xFF) == 'E' && platform::key_held(platform::vk::CONTROL))
    BringGameWindowToTop();
  return 0;
}

// DEL also arrives here, from Run, but the base does nothing with it; a dialog that deletes on DEL
// overrides this method.
void CEditorDlg::OnKeyPress(int32_t iTecla, bool bManejada) {
  if (bManejada) return;
  if (iTecla == TECLA_ENTER) ProcedimientoEstatico(GetUserData(), WM_COMMAND, IDOK, 0);
  else if (iTecla == TECLA_ESCAPE) ProcedimientoEstatico(GetUserData(), WM_COMMAND, IDCANCEL, 0);
}

int32_t CEditorDlg::ShowMessage(const char* szTexto, const char* szTitulo, int32_t iTipo) {
  // While the flag is set, Run returns before polling DEL, so a key pressed in the box does not
  // act on the dialog behind it.
  m_bMessageBoxOpen = true;
  int32_t r = IDOK;
  if (iTipo == MB_YESNO) r = platform::ask_yes_no(szTitulo ? szTitulo : "", szTexto ? szTexto : "") ? ID_SI : ID_NO;
  else platform::message_box(szTitulo ? szTitulo : "", szTexto ? szTexto : "");
  m_bMessageBoxOpen = false;
  // The countdown is shared by all dialogs, so a DEL still held when the box closes does not act
  // at once on whichever dialog gets the focus.
  s_iDelCountdown = FRAMES_PAUSA_DEL;
  return r;
}

void CEditorDlg::DeleteSelectedChild(const TListaHijos& lista) {
  // The line number is used directly as the child's index, so the list must show the handle's
  // children in their own order, one line each.
  const int32_t i = ListGetCurSel(lista.iLista);
  if (i < 0 || !m_pHandle) return;
  if (lista.eTrasQuitar == TrasQuitar::Rellena) {
    m_pHandle->DeleteAt(i);
    LoadFromNode();
    return;
  }
  // A line leaves the list only if its child was really deleted (0), which keeps lines and
  // children in step.
  if (m_pHandle->DeleteAt(i) != 0) return;
  ListDelete(lista.iLista, i);
  int32_t iSiguiente = 0;
  if (lista.eTrasQuitar == TrasQuitar::MismaLinea) {
    const int32_t n = ListGetCount(lista.iLista);
    iSiguiente = i < n ? i : n - 1;
  }
  ListSetCurSel(lista.iLista, iSiguiente);
}

bool CEditorDlg::ConfirmDelete(const char* szNombre) {
  char sz[200];
  std::snprintf(sz, sizeof(sz), "\xBF Est\xE1 seguro de querer borrar %s ?", szNombre ? szNombre : "");
  return ShowMessage(sz, "Atenci\xF3n", MB_YESNO) == ID_SI;
}

// --- Per frame --------------------------------------------------------------------------------

void CEditorDlg::Run() {
  ++m_iFrameCounter;
  if (m_bMessageBoxOpen) return;
  if (s_iDelCountdown > 0) {
    --s_iDelCountdown;
    return;
  }
  // The key is polled, not received as a message, so focus and visibility are checked here. A key
  // held down acts again each time the countdown runs out.
  if (TieneFoco() && EsVisible() && platform::key_held(TECLA_SUPR)) {
    OnKeyPress(TECLA_SUPR, false);
    s_iDelCountdown = FRAMES_PAUSA_DEL;
  }
}

// --- The game view's mouse and keys -----------------------------------------------------------

int32_t CEditorDlg::DrawEntry(GEContextoGrafico& ctx, GERenderEscena* pVista, int32_t iCamara, int32_t iEscenario) {
  m_pContext = &ctx;
  // Unlike the context, the view is kept after the drawing call, because the mouse moves that come
  // between drawings need one.
  s_pCurrentView = pVista;
  m_iCameraNumber = iCamara;
  m_iScenarioShown = iEscenario;
  const int32_t r = DrawOverlay();
  m_pContext = nullptr;  // valid only inside the overlay
  return r;
}

namespace {
struct TBusquedaBicho {
  IBicho* pBicho = nullptr;
};
}  // namespace

IBicho* CEditorDlg::ElementUnderCursor(const TEventoVisor& e) const {
  const TInfoPickVisor* pick = e.pPick;
  if (!pick || !pick->pCamara || !g_ServiciosPickVisor.fnRecorreEnPunto) return nullptr;
  TBusquedaBicho b;
  g_ServiciosPickVisor.fnRecorreEnPunto(
      const_cast<CEditorDlg*>(this)->GetViewScenario(), TCandidatoPick::BICHO, *pick->pCamara,
      static_cast<int32_t>(std::floor(pick->fCamaraX)), static_cast<int32_t>(std::floor(pick->fCamaraY)),
      [](const TCandidatoPick& c, void* p) {
        static_cast<TBusquedaBicho*>(p)->pBicho = c.pBicho;
        // Returning false ends the walk, so the first candidate found is the one kept.
        return false;
      },
      &b);
  return b.pBicho;
}

void CEditorDlg::OnGameMouse(const TEventoVisor& e, int32_t iCamara) {
  m_iCameraNumber = iCamara;
  if (!e.pEvento) return;
  switch (e.pEvento->iTipo) {
    case EVI_MOUSEMOVE: {
      // Before the first drawing call there is no view to project through.
      if (!s_pCurrentView || !e.pPick) return;
      m_iCursorScreenX = e.pEvento->a;
      m_iCursorScreenY = e.pEvento->b;
      m_vCursorPoint = e.pPick->vMundo;
      m_vCursorView = {e.pPick->fCamaraX, e.pPick->fCamaraY};
      m_pUnitUnderCursor = ElementUnderCursor(e);
      m_pSectorUnderCursor = e.pPick->pSector;
      if (m_pSectorUnderCursor) {
        // Raised to a whole height so that truncating it later, in MousePosToControls, does not
        // put a positive height under the floor: 2.3 becomes 3, or 3.1 on a floor that is not
        // flat, and both are written as 3.
        m_vCursorPoint.z = std::ceil(m_vCursorPoint.z);
        if (!m_pSectorUnderCursor->EsPlano()) m_vCursorPoint.z += 0.1f;
      }
      OnMouseMove();
      break;
    }
    case EVI_LBUTTONDOWN:
      // Set before the handler runs, so that OnLeftDown already sees the button as down; the
      // release below does the same.
      m_bLeftButtonDown = true;
      OnLeftDown();
      break;
    case EVI_RBUTTONDOWN: OnRightDown(); break;
    case EVI_LBUTTONUP:
      m_bLeftButtonDown = false;
      OnLeftUp();
      break;
    case EVI_RBUTTONUP: OnRightUp(); break;
    case EVI_LBUTTONDBLCLK: OnLeftDouble(); break;
    case EVI_RBUTTONDBLCLK: OnRightDouble(); break;
    // The wheel reports 120 units a notch: 240 gives 2, -120 gives -1, and a partial turn of 60
    // gives 0.
    case EVI_MOUSEWHEEL: OnWheel(e.pEvento->c / 120); break;
    default: break;
  }
}

void CEditorDlg::OnGameKey(const TEventoInput& e) {
  if (e.iTipo == EVI_KEYDOWN) OnKeyDown(e.a & 0xFF);
  else if (e.iTipo == EVI_KEYUP) OnKeyUp(e.a & 0xFF);
}

// --- Position picking -------------------------------------------------------------------------

void CEditorDlg::MousePosToControls(int32_t iPosicion, int32_t iEscenario, bool bFloat, bool bMantieneAltura) {
  if (iPosicion == 0 || !m_pSectorUnderCursor) return;
  float z = m_vCursorPoint.z;
  if (bMantieneAltura && HasText(iPosicion)) {
    char szEscenario[81] = {};
    // The old point's scenario is read before the end of this method overwrites that control,
    // since the old height has to be measured on the old floor.
    if (iEscenario != 0) GetText(iEscenario, szEscenario, sizeof(szEscenario));
    else if (g_pMissionEditor) CopiaCortada(szEscenario, sizeof(szEscenario), g_pMissionEditor->GetCurrentScenario());
    float v[3];
    ReadVector(iPosicion, v);
    CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectoresPorNombre(szEscenario) : nullptr;
    const CSector* pSector = pMapa ? pMapa->GetSector(v[0], v[1], v[2]) : nullptr;
    // If the control holds a height of 7 over a floor at 5, the point is 2 above it; picking a
    // spot at height 12 then gives 14. Where the old point lies in no sector, its height of 7 is
    // kept as it is.
    z = pSector ? m_vCursorPoint.z + v[2] - pSector->GetAltura(v[0], v[1]) : v[2];
  }
  char sz[96];
  // The clamp keeps the value within int32_t's range, since converting a float outside it is
  // undefined. The conversion cuts towards zero: 3.9 gives 3 and -3.9 gives -3.
  const auto trunca = [](float f) { return static_cast<int32_t>(std::clamp(f, -2.0e9f, 2.0e9f)); };
  if (bFloat)
    std::snprintf(sz, sizeof(sz), "%d %d %g", trunca(m_vCursorPoint.x), trunca(m_vCursorPoint.y), static_cast<double>(z));
  else
    std::snprintf(sz, sizeof(sz), "%d %d %d", trunca(m_vCursorPoint.x), trunca(m_vCursorPoint.y), trunca(z));
  SetText(iPosicion, sz);
  if (iEscenario != 0 && g_pMundo) {
    const char* szNombre = g_pMundo->GetNombreEscenario(m_pSectorUnderCursor->GetIndiceEscenario());
    SetText(iEscenario, szNombre ? szNombre : "");
  }
}

void CEditorDlg::TogglePickPosition(int32_t iPosicion, int32_t iEscenario, int32_t iBoton, bool bFloat,
                                    bool bMantieneAltura) {
  // With picking on for button 5, pressing 6 unchecks 5 and leaves picking on with the new
  // targets; pressing 6 again turns it off. A button id of 0 always toggles.
  if (iBoton != 0 && m_bPickActive && m_iPickButton != iBoton) {
    Check(m_iPickButton, 0);
  } else {
    m_bPickActive = !m_bPickActive;
  }
  // Switching off leaves the last targets in their fields, so they mean something only while
  // m_bPickActive is true.
  if (!m_bPickActive) return;
  m_iPickPosition = iPosicion;
  m_iPickScenario = iEscenario;
  m_iPickButton = iBoton;
  m_bPickFloat = bFloat;
  m_bPickKeepHeight = bMantieneAltura;
  BringGameWindowToTop();
}

void CEditorDlg::HookMessages(bool bActiva) {
  if (bActiva) {
    // The first dialog to hook keeps the hook: a request made while one is in place changes
    // nothing.
    if (!GetEnganchado()) SetEnganchado(this);
  } else if (GetEnganchado()) {
    SetEnganchado(nullptr);
  }
}
