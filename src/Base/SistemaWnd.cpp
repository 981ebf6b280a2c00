/*
 * Turns what the player does in a drawn dialog into window messages, and keeps the dialogs alive
 * between frames. Crea builds live controls from a registered template and puts the dialog on the
 * manager's open list. Describe copies the visible dialogs for the drawing layer, which answers
 * through Accion; Entrega then updates the control and sends the matching message. Messages pass
 * through ProcedimientoEstatico to DialogProc, which calls the virtual handlers. Ending a dialog
 * only detaches, hides and queues it: the next Run deletes it, so handlers still on the stack keep
 * a live object.
 */
#include "Base/SistemaWnd.h"

#include <algorithm>
#include <cstring>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Platform/Dialogs.h"
#include "Platform/Events.h"

// The dialogs test this for null. Without a manager, Crea still builds the dialog, but it joins no
// list and is centred as if the desktop were 0 by 0.
CSistemaWnd* g_pSistemaWnd = nullptr;

namespace {
// A local static is built on first use, so templates can be registered from static initialisers in
// other source files, whatever order those run in.
std::map<std::string, TPlantillaDialogo>& Plantillas() {
  static std::map<std::string, TPlantillaDialogo> plantillas;
  return plantillas;
}

// Starts at 1 because 0 means no window. Handles are not reused, so an action that names a deleted
// dialog does not reach a newer one.
uintptr_t s_uSiguienteHandle = 1;

bool EsTeclado(uint32_t m) { return m >= platform::wm::KEYDOWN && m <= platform::wm::SYSCHAR; }
}  // namespace

void RegistraPlantillaDialogo(const std::string& nombre, TPlantillaDialogo plantilla) {
  // A repeated name overwrites the template in place, so a pointer found earlier then sees the new
  // contents.
  Plantillas()[nombre] = std::move(plantilla);
}

const TPlantillaDialogo* BuscaPlantillaDialogo(const std::string& nombre) {
  auto it = Plantillas().find(nombre);
  return it == Plantillas().end() ? nullptr : &it->second;
}

// --- CObjetoWnd -------------------------------------------------------------------------------

CObjetoWnd::CObjetoWnd() { SetNombre("DESCONOCIDO"); }

void CObjetoWnd::SetNombre(const char* szNombre) {
  if (!szNombre) szNombre = "";
  if (std::strlen(szNombre) >= TAM_NOMBRE) GLOG("ERR: Token Excede del tama\xF1o %s \n", szNombre);
  std::strncpy(m_szNombre, szNombre, TAM_NOMBRE - 1);
  // strncpy writes no terminator when the name has 31 characters or more, so the last byte is set
  // by hand.
  m_szNombre[TAM_NOMBRE - 1] = '\0';
}

// --- CSistemaWnd ------------------------------------------------------------------------------

namespace {
using platform::dialogs::ControlKind;
using platform::dialogs::Icon;

// Template control kinds to the drawing layer's, in TControlPlantilla::Tipo order.
constexpr ControlKind kTipos[] = {ControlKind::text,     ControlKind::button, ControlKind::check, ControlKind::radio,
                                  ControlKind::list,     ControlKind::combo,  ControlKind::edit,  ControlKind::trackbar,
                                  ControlKind::tab,      ControlKind::group,  ControlKind::swatch};

Icon IconoDe(int32_t iIcono) {
  switch (iIcono) {
    case ICONO_MAS: return Icon::plus;
    case ICONO_MENOS: return Icon::minus;
    case ICONO_PREGUNTA: return Icon::question;
    case ICONO_OK: return Icon::ok;
    case ICONO_CANCEL: return Icon::cancel;
    case ICONO_SUBIR: return Icon::up;
    case ICONO_BAJAR: return Icon::down;
    case ICONO_OK_INVERTIDO: return Icon::ok_mirrored;
    default: return Icon::none;
  }
}

platform::dialogs::ControlView VistaControl(int32_t id, const TControlDialogo& c) {
  platform::dialogs::ControlView cv;
  cv.id = id;
  // The enum value is the index, so a new Tipo needs its kTipos entry at the same position.
  cv.kind = kTipos[static_cast<size_t>(c.tipo)];
  cv.text = c.szTexto;
  cv.check = c.iCheck;
  cv.items = c.items;
  cv.selected = c.iCurSel;
  cv.x = c.rect.x, cv.y = c.rect.y, cv.width = c.rect.ancho, cv.height = c.rect.alto;
  cv.visible = c.bVisible;
  cv.enabled = c.bActivo;
  cv.read_only = (c.uEstilo & EST_SOLO_LECTURA) != 0;
  cv.upper_case = (c.uEstilo & EST_MAYUSCULAS) != 0;
  cv.number = (c.uEstilo & EST_NUMERO) != 0;
  cv.multi_line = (c.uEstilo & EST_MULTILINEA) != 0;
  cv.multi = (c.uEstilo & EST_MULTISELECCION) != 0;
  if (cv.multi) cv.marked.assign(c.seleccion.begin(), c.seleccion.end());
  cv.push_like = (c.uEstilo & EST_PULSADOR) != 0;
  cv.default_button = (c.uEstilo & EST_POR_DEFECTO) != 0;
  cv.line = (c.uEstilo & EST_LINEA) != 0;
  cv.icon = IconoDe(c.iIcono);
  cv.range_min = c.iMin, cv.range_max = c.iMax, cv.position = c.iPos;
  cv.vertical = (c.uEstilo & EST_VERTICAL) != 0;
  cv.colour = c.uColor;
  return cv;
}

platform::dialogs::DialogView Vista(const CDialogoBase& d) {
  platform::dialogs::DialogView v;
  v.handle = d.GetHandle();
  v.title = d.Titulo();
  v.x = d.GetX();
  v.y = d.GetY();
  v.width = d.GetAncho();
  v.height = d.GetAlto();
  v.raise = d.GetElevaciones();
  v.topmost = d.EsEncima();
  v.resizable = d.EsRedimensionable();
  v.min_width = d.GetMinAncho();
  v.min_height = d.GetMinAlto();
  // Follows the order list because the map sorts by id: control 30 made before control 5 must also
  // be drawn before it.
  for (int32_t id : d.OrdenControles()) {
    auto it = d.Controles().find(id);
    if (it != d.Controles().end()) v.controls.push_back(VistaControl(id, it->second));
  }
  return v;
}

// A click on an item of a multi-select list: alone, with Ctrl toggled, with Shift the range from
// the anchor.
void MarcaMultiple(TControlDialogo& c, int32_t i, int32_t iModificadores) {
  if (i < 0 || i >= static_cast<int32_t>(c.seleccion.size())) return;
  // Bit 0 is Shift and wins over Ctrl, bit 1, when both are held.
  if (iModificadores & 1) {
    // With the anchor at 2, Shift and a click on 5 mark 2 to 5; Shift and a click on 1 then mark 1
    // to 2, as Shift leaves the anchor alone. With no anchor yet, only the clicked item is marked.
    const int32_t a = c.iAncla >= 0 ? c.iAncla : i;
    std::fill(c.seleccion.begin(), c.seleccion.end(), false);
    for (int32_t k = std::min(a, i); k <= std::max(a, i); ++k) c.seleccion[static_cast<size_t>(k)] = true;
  } else if (iModificadores & 2) {
    c.seleccion[static_cast<size_t>(i)] = !c.seleccion[static_cast<size_t>(i)];
    c.iAncla = i;
  } else {
    std::fill(c.seleccion.begin(), c.seleccion.end(), false);
    c.seleccion[static_cast<size_t>(i)] = true;
    c.iAncla = i;
  }
  // The current item follows the click even when Ctrl has just unmarked it.
  c.iCurSel = i;
}

bool EsBarraVertical(const TControlDialogo* c) {
  return c && c->tipo == TControlPlantilla::Tipo::barra && (c->uEstilo & EST_VERTICAL) != 0;
}

// A vertical track bar that held the keyboard focus of a dialog losing it says so.
void AvisaFocoPerdido(CDialogoBase* d) {
  const int32_t id = d->GetControlFoco();
  if (d->GetUserData() && EsBarraVertical(d->GetItem(id)))
    CDialogoBase::ProcedimientoEstatico(d->GetUserData(), WM_NOTIFY, static_cast<uint32_t>(id) & 0xFFFF, NM_KILLFOCUS);
}
}  // namespace

CSistemaWnd::CSistemaWnd() {
  // Both callbacks hold this object's address, so the destructor has to take them back.
  platform::dialogs::set_provider([this](std::vector<platform::dialogs::DialogView>& vistas) { Describe(vistas); },
                                  [this](const platform::dialogs::Action& a) { Accion(a); });
}

void CSistemaWnd::Describe(std::vector<platform::dialogs::DialogView>& vistas) const {
  for (auto* n = m_Abiertos.Primero(); n; n = m_Abiertos.Siguiente(n)) {
    const CDialogoBase* d = n->m_Elemento;
    // The open list also holds dialogs whose Crea failed, with no handle, and ended ones waiting
    // for Run, which are hidden.
    if (d->EstaCreado() && d->GetHandle() && d->EsVisible()) vistas.push_back(Vista(*d));
  }
}

// What the player did in a dialog, delivered as the dialog's own window messages.
void CSistemaWnd::Accion(const platform::dialogs::Action& a) {
  CDialogoBase* pDialogo = nullptr;
  // Gathered first and told after the loop, because their handlers may open dialogs and so change
  // the list being walked.
  std::vector<CDialogoBase*> conFoco;
  for (auto* n = m_Abiertos.Primero(); n; n = m_Abiertos.Siguiente(n)) {
    if (n->m_Elemento->TieneFoco()) conFoco.push_back(n->m_Elemento);
    n->m_Elemento->SetFoco(false);
    // Handle 0 matches no dialog, not even one whose creation failed. Such an action just takes
    // the focus away from all of them.
    if (a.handle && n->m_Elemento->GetHandle() == a.handle) pDialogo = n->m_Elemento;
  }
  if (pDialogo && pDialogo->GetUserData()) pDialogo->SetFoco(true);
  // Before the action, as the focus leaves a window before the click in another one is handled.
  for (CDialogoBase* d : conFoco)
    if (d != pDialogo) AvisaFocoPerdido(d);
  // Tested again because a focus-loss handler may have ended the target meanwhile.
  if (pDialogo && pDialogo->GetUserData()) Entrega(*pDialogo, a);
}

void CSistemaWnd::Entrega(CDialogoBase& dialogo, const platform::dialogs::Action& a) {
  CDialogoBase* pDialogo = &dialogo;
  using platform::dialogs::ActionKind;
  // Accion has already moved the focus, so nothing is left to deliver.
  if (a.kind == ActionKind::focus) return;
  if (a.kind == ActionKind::close) {
    // Closing is sent as Cancel, so AlCancelar can refuse it by returning 0.
    CDialogoBase::ProcedimientoEstatico(pDialogo->GetUserData(), WM_COMMAND, IDCANCEL, 0);
    return;
  }
  if (a.kind == ActionKind::size) {
    if (pDialogo->EsRedimensionable()) pDialogo->Redimensiona(a.width, a.height);
    return;
  }
  TControlDialogo* c = pDialogo->GetItem(a.control);
  // Hidden and disabled controls take nothing, as on the screen.
  if (!c || !c->bVisible || !c->bActivo) return;
  // Recorded before any message goes out, so handlers already see the new focused control. A
  // read-only edit takes the focus too, though its text is refused below.
  pDialogo->SetControlFoco(a.control);
  const uint64_t id = static_cast<uint32_t>(a.control) & 0xFFFF;
  uint64_t codigo = BN_CLICKED;
  switch (a.kind) {
    case ActionKind::check: pDialogo->Check(a.control, a.value); break;
    case ActionKind::select:
    case ActionKind::double_click:
      // A double click passes no modifiers, so it marks its item alone even with Shift or Ctrl
      // held.
      if (c->uEstilo & EST_MULTISELECCION) MarcaMultiple(*c, a.value, a.kind == ActionKind::select ? a.modifiers : 0);
      else pDialogo->ListSetCurSel(a.control, a.value);
      // Combos share this path: CBN_SELCHANGE has the same value as LBN_SELCHANGE.
      codigo = a.kind == ActionKind::select ? LBN_SELCHANGE : LBN_DBLCLK;
      break;
    case ActionKind::text:
      if (c->uEstilo & EST_SOLO_LECTURA) return;
      pDialogo->SetText(a.control, a.text.c_str());
      codigo = EN_CHANGE;
      break;
    case ActionKind::scroll: {
      pDialogo->SetPosBarra(a.control, a.value);
      // Read back rather than taken from the action, since the bar keeps its position inside the
      // range. Only 16 bits fit: 70000 travels as 4464, and a handler needing more calls
      // GetPosBarra.
      const uint64_t uPos = static_cast<uint32_t>(pDialogo->GetPosBarra(a.control)) & 0xFFFF;
      // For a scroll, bit 0 marks the end of the drag, not Shift.
      const bool bFin = (a.modifiers & 1) != 0;
      const uint64_t uCodigo = bFin ? TB_ENDTRACK : TB_THUMBTRACK;
      // Worked out before sending, because the handler may destroy or replace the control that c
      // points at.
      const bool bVertical = EsBarraVertical(c);
      CDialogoBase::ProcedimientoEstatico(pDialogo->GetUserData(), bVertical ? WM_VSCROLL : WM_HSCROLL, uCodigo | uPos << 16,
                                          a.control);
      // An upright bar also notifies its dialog of each move and of the drag's end.
      if (bVertical && pDialogo->GetUserData())
        CDialogoBase::ProcedimientoEstatico(pDialogo->GetUserData(), WM_NOTIFY, id,
                                            bFin ? NM_RELEASEDCAPTURE : TRBN_THUMBPOSCHANGING);
      return;
    }
    case ActionKind::tab:
      // The page changes before the notice, so the handler reads the new one with TabGetCurSel.
      pDialogo->TabSetCurSel(a.control, a.value);
      CDialogoBase::ProcedimientoEstatico(pDialogo->GetUserData(), WM_NOTIFY, id, TCN_SELCHANGE);
      return;
    case ActionKind::command: break;
    case ActionKind::focus:
    case ActionKind::close:
    case ActionKind::size: return;
  }
  // The id goes in the low word and the code in the high one: EN_CHANGE from control 1001 gives
  // 0x030003E9. DialogProc splits them again, and ids 1 and 2 become accept and cancel there.
  CDialogoBase::ProcedimientoEstatico(pDialogo->GetUserData(), WM_COMMAND, id | (codigo & 0xFFFF) << 16, 0);
}

CSistemaWnd::~CSistemaWnd() {
  platform::dialogs::set_provider({}, {});
  std::vector<CDialogoBase*> abiertos;
  for (auto* n = m_Abiertos.Primero(); n; n = m_Abiertos.Siguiente(n)) abiertos.push_back(n->m_Elemento);
  m_Abiertos.Vacia();
  m_Cerrados.Vacia();
  // Deleting from the open list alone is enough: an ended dialog stays in it until Run, so going
  // through the closed list as well would delete it twice.
  for (CDialogoBase* d : abiertos) delete d;
}

// From here the manager owns the dialog and will delete it, so it must come from new.
void CSistemaWnd::Abre(CDialogoBase* pDialogo) { m_Abiertos.Anade(pDialogo); }

void CSistemaWnd::Cierra(CDialogoBase* pDialogo) { m_Cerrados.Anade(pDialogo); }

// Null takes the focus from every dialog. Unlike Accion, this sends no NM_KILLFOCUS.
void CSistemaWnd::DaFoco(CDialogoBase* pDialogo) {
  for (auto* n = m_Abiertos.Primero(); n; n = m_Abiertos.Siguiente(n)) n->m_Elemento->SetFoco(n->m_Elemento == pDialogo);
}

void CSistemaWnd::QuitaFoco() {
  DaFoco(nullptr);
  platform::dialogs::focus_game();
}

CDialogoBase* CSistemaWnd::FindVentana(const char* szNombre) {
  // The walk goes on after a match, so the last of several equal names wins. Ended dialogs not yet
  // deleted are found too.
  CDialogoBase* pEncontrado = nullptr;
  if (!szNombre) return nullptr;
  for (auto* n = m_Abiertos.Primero(); n; n = m_Abiertos.Siguiente(n))
    if (IgualesSinCaso(n->m_Elemento->GetNombre(), szNombre)) pEncontrado = n->m_Elemento;
  return pEncontrado;
}

void CSistemaWnd::Run() {
  std::vector<CDialogoBase*> cerrados;
  for (auto* n = m_Cerrados.Primero(); n; n = m_Cerrados.Siguiente(n)) cerrados.push_back(n->m_Elemento);
  // Emptied before the deletions, so a dialog ended by another's destructor is queued for the next
  // Run.
  m_Cerrados.Vacia();
  for (CDialogoBase* d : cerrados) {
    // A dialog ended twice in one frame is listed twice but deleted once.
    if (!m_Abiertos.BorraElemento(d)) continue;
    delete d;
  }
  for (auto* n = m_Abiertos.Primero(); n; n = m_Abiertos.Siguiente(n))
    if (n->m_Elemento->EstaCreado()) n->m_Elemento->Run();
}

bool CSistemaWnd::PreTranslate(const platform::Message& mensaje) {
  if (m_Abiertos.Num() == 0 && m_Cerrados.Num() == 0) return false;
  m_Handles.clear();
  std::vector<CDialogoBase*> orden;
  // An ended dialog comes up twice, being still in the open list, but FinDialogo hid it and
  // TomaMensaje refuses hidden dialogs.
  for (auto* n = m_Cerrados.Primero(); n; n = m_Cerrados.Siguiente(n)) orden.push_back(n->m_Elemento);
  for (auto* n = m_Abiertos.Primero(); n; n = m_Abiertos.Siguiente(n)) orden.push_back(n->m_Elemento);
  for (CDialogoBase* d : orden) m_Handles.push_back(d->GetHandle());
  // Walks a copy, so a handler may open or end dialogs while it has the message. The first taker
  // stops the search.
  for (CDialogoBase* d : orden)
    if (d->GetHandle() && d->TomaMensaje(mensaje)) return true;
  return false;
}

// --- CDialogoBase -----------------------------------------------------------------------------

CDialogoBase::~CDialogoBase() {
  // Otherwise the hook would keep pointing at a deleted dialog.
  if (s_pEnganchado == this) s_pEnganchado = nullptr;
  DestruyeVentana();
}

int CDialogoBase::AlAceptar() {
  const int r = Valida();
  // Applied only when Valida agrees. A 0 goes back to DialogProc, which then leaves the dialog
  // open.
  if (r) Aplica();
  return r;
}

int CDialogoBase::Crea(const char* szPlantilla, const CDialogoBase* pPadre, bool bMuestra) {
  m_bCreado = true;
  // Joins before the template is looked up, so a failed dialog also belongs to the manager and the
  // caller must not delete it.
  if (g_pSistemaWnd) g_pSistemaWnd->Abre(this);
  const TPlantillaDialogo* p = szPlantilla ? BuscaPlantillaDialogo(szPlantilla) : nullptr;
  if (!p) {
    m_bCreado = false;
    return 1;
  }
  m_hWnd = s_uSiguienteHandle++;
  m_szTitulo = p->szTitulo;
  m_iAncho = p->iAncho;
  m_iAlto = p->iAlto;
  m_Controles.clear();
  m_Orden.clear();
  for (const TControlPlantilla& c : p->controles) CreaControl(c.iId, c.tipo, c.szTexto.c_str(), c.rect, c.uEstilo);
  m_pUserData = this;
  // The controls exist by now, so the handler can fill them. A size it sets counts in the centring
  // below, but a position it sets survives only when there is a parent.
  ProcedimientoEstatico(m_pUserData, WM_INITDIALOG, 0, 0);
  m_bRedimensionable = p->bRedimensionable;
  m_iMinAncho = m_iMinAlto = 0;
  if (m_bRedimensionable) {
    // As a sizable window is made: its minimum asked once, a template smaller than it grown.
    TMinMaxInfo info;
    ProcedimientoEstatico(m_pUserData, WM_GETMINMAXINFO, 0, static_cast<int64_t>(reinterpret_cast<intptr_t>(&info)));
    m_iMinAncho = std::max(info.iMinAncho, 0), m_iMinAlto = std::max(info.iMinAlto, 0);
    // Redimensiona does the growing and sends WM_SIZE: a 200 by 150 template with a minimum of 300
    // by 100 becomes 300 by 150.
    if (m_iAncho < m_iMinAncho || m_iAlto < m_iMinAlto) Redimensiona(m_iAncho, m_iAlto);
  }
  if (!pPadre) {
    const int32_t iAnchoEsc = g_pSistemaWnd ? g_pSistemaWnd->AnchoEscritorio() : 0;
    const int32_t iAltoEsc = g_pSistemaWnd ? g_pSistemaWnd->AltoEscritorio() : 0;
    // On a 1024 desktop a 400 wide dialog starts at 312; one 1200 wide would start at -88 and is
    // held at 0, keeping its left edge in view.
    m_iX = std::max(0, (iAnchoEsc - m_iAncho) / 2);
    m_iY = std::max(0, (iAltoEsc - m_iAlto) / 2);
  }
  Muestra(bMuestra);
  return 0;
}

void CDialogoBase::Redimensiona(int32_t iAncho, int32_t iAlto) {
  // WM_SIZE carries 16 bits a side.
  m_iAncho = std::clamp(iAncho, m_iMinAncho, 0xFFFF);
  m_iAlto = std::clamp(iAlto, m_iMinAlto, 0xFFFF);
  // The clamps keep the width out of the height's bits: 300 by 150 gives 0x0096012C.
  const int64_t lParam = int64_t(m_iAncho) | int64_t(m_iAlto) << 16;
  if (m_pUserData) ProcedimientoEstatico(m_pUserData, WM_SIZE, platform::wm::SIZE_RESTORED, lParam);
}

void CDialogoBase::FinDialogo() {
  // Cleared first, so messages sent through the user data from AlTerminar onwards are dropped.
  m_pUserData = nullptr;
  AlTerminar();
  m_bVisible = false;
  // Queued and not deleted, because DialogProc of this same object may be the caller.
  if (g_pSistemaWnd) g_pSistemaWnd->Cierra(this);
}

int CDialogoBase::Termina(int iResultado) {
  FinDialogo();
  (void)iResultado;  // the result goes to no one: dialogs here are modeless
  // The handle outlives FinDialogo, so this gives 1 for a dialog that had a window and 0 for one
  // whose Crea failed.
  return m_hWnd ? 1 : 0;
}

bool CDialogoBase::DestruyeVentana() {
  // False means there was no window to destroy. The object itself stays in the manager's list,
  // where Run passes over it.
  if (!m_bCreado) return false;
  m_hWnd = 0;
  m_bVisible = false;
  m_bCreado = false;
  return true;
}

void CDialogoBase::ColocaJuntoAControl(CDialogoBase& otro, int32_t iControl, int32_t dx, int32_t dy) {
  const TRectControl r = otro.GetRectControl(iControl);
  // Both windows have a title bar of the same height: client areas and windows shift alike.
  SetPosicion(otro.GetX() + r.x + dx, otro.GetY() + r.y + dy);
}

void CDialogoBase::Muestra(bool bMuestra) {
  // Counts even when the dialog is already visible, so showing it again brings it to the front.
  if (bMuestra) ++m_uElevaciones;
  m_bVisible = bMuestra;
}

int CDialogoBase::ProcedimientoEstatico(CDialogoBase* pUserData, uint32_t uMensaje, uint64_t wParam, int64_t lParam) {
  // Null stands for an ended dialog, so callers may pass GetUserData() untested and get 0.
  return pUserData ? pUserData->DialogProc(uMensaje, wParam, lParam) : 0;
}

int CDialogoBase::DialogProc(uint32_t uMensaje, uint64_t wParam, int64_t lParam) {
  // The hook only watches: it returns nothing and the normal handling follows.
  if (s_pEnganchado == this) AlMensajeEnganchado(uMensaje, wParam, lParam);
  switch (uMensaje) {
    case WM_PAINT: AlPintar(nullptr); return 0;
    case WM_NOTIFY: {
      const int r = AlNotificar(0, static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
      // The second handler is asked only when the first returned 0.
      return r ? r : AlNotificarCabecera(nullptr);
    }
    case WM_GETDLGCODE: return 4;
    case WM_KEYDOWN_DLG:
    case WM_CHAR_DLG:
    // These three answer 1 without calling a handler, so a dialog that needs them overrides
    // DialogProc.
    case WM_INITDIALOG: return 1;
    case WM_COMMAND: {
      const int32_t iId = static_cast<int32_t>(wParam & 0xFFFF);
      if (iId == IDOK) {
        if (AlAceptar()) FinDialogo();
        return 1;
      }
      if (iId == IDCANCEL) {
        if (AlCancelar()) FinDialogo();
        return 1;
      }
      return AlComando(static_cast<int32_t>((wParam >> 16) & 0xFFFF), wParam, lParam);
    }
    default: return AlMensaje(uMensaje, wParam, lParam);
  }
}

bool CDialogoBase::TomaMensaje(const platform::Message& mensaje) {
  // The focus alone is not enough: a hidden dialog may still hold it and must let the keys
  // through.
  if (!m_bFoco || !m_bVisible || !EsTeclado(mensaje.msg)) return false;
  ProcedimientoEstatico(m_pUserData, mensaje.msg, mensaje.wparam, mensaje.lparam);
  // Taken whatever the handler answered, so PreTranslate offers the key to no other dialog.
  return true;
}
