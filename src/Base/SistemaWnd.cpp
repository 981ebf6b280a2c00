#include "Base/SistemaWnd.h"

#include <algorithm>
#include <cstring>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Platform/Dialogs.h"
#include "Platform/Events.h"

CSistemaWnd* g_pSistemaWnd = nullptr;

namespace {
std::map<std::string, TPlantillaDialogo>& Plantillas() {
  static std::map<std::string, TPlantillaDialogo> plantillas;
  return plantillas;
}

uintptr_t s_uSiguienteHandle = 1;

bool EsTeclado(uint32_t m) { return m >= platform::wm::KEYDOWN && m <= platform::wm::SYSCHAR; }
}  // namespace

void RegistraPlantillaDialogo(const std::string& nombre, TPlantillaDialogo plantilla) {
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
  m_szNombre[TAM_NOMBRE - 1] = '\0';
}

// --- CSistemaWnd ------------------------------------------------------------------------------

namespace {
using platform::dialogs::ControlKind;

// Template control kinds to the drawing layer's, in TControlPlantilla::Tipo order.
constexpr ControlKind kTipos[] = {ControlKind::text, ControlKind::button, ControlKind::check,
                                  ControlKind::radio, ControlKind::list, ControlKind::combo};

platform::dialogs::DialogView Vista(const CDialogoBase& d) {
  platform::dialogs::DialogView v;
  v.handle = d.GetHandle();
  v.title = d.Titulo();
  v.x = d.GetX();
  v.y = d.GetY();
  for (const auto& [id, c] : d.Controles()) {
    platform::dialogs::ControlView cv;
    cv.id = id;
    cv.kind = kTipos[static_cast<size_t>(c.tipo)];
    cv.text = c.szTexto;
    cv.check = c.iCheck;
    cv.items = c.items;
    cv.selected = c.iCurSel;
    v.controls.push_back(std::move(cv));
  }
  return v;
}
}  // namespace

CSistemaWnd::CSistemaWnd() {
  platform::dialogs::set_provider([this](std::vector<platform::dialogs::DialogView>& vistas) { Describe(vistas); },
                                  [this](const platform::dialogs::Action& a) { Accion(a); });
}

void CSistemaWnd::Describe(std::vector<platform::dialogs::DialogView>& vistas) const {
  for (auto* n = m_Abiertos.Primero(); n; n = m_Abiertos.Siguiente(n)) {
    const CDialogoBase* d = n->m_Elemento;
    if (d->EstaCreado() && d->GetHandle() && d->EsVisible()) vistas.push_back(Vista(*d));
  }
}

// What the player did in a dialog, delivered as the dialog's own window messages.
void CSistemaWnd::Accion(const platform::dialogs::Action& a) {
  CDialogoBase* pDialogo = nullptr;
  for (auto* n = m_Abiertos.Primero(); n; n = m_Abiertos.Siguiente(n)) {
    n->m_Elemento->SetFoco(false);
    if (n->m_Elemento->GetHandle() == a.handle) pDialogo = n->m_Elemento;
  }
  if (!pDialogo || !pDialogo->GetUserData()) return;
  pDialogo->SetFoco(true);
  using platform::dialogs::ActionKind;
  constexpr uint64_t LBN_SELCHANGE = 1;
  const uint64_t id = static_cast<uint32_t>(a.control) & 0xFFFF;
  switch (a.kind) {
    case ActionKind::focus: return;
    case ActionKind::check: pDialogo->Check(a.control, a.value); break;
    case ActionKind::select: pDialogo->ListSetCurSel(a.control, a.value); break;
    case ActionKind::command: break;
  }
  const uint64_t codigo = a.kind == ActionKind::select ? LBN_SELCHANGE : 0;
  CDialogoBase::ProcedimientoEstatico(pDialogo->GetUserData(), WM_COMMAND, id | codigo << 16, 0);
}

CSistemaWnd::~CSistemaWnd() {
  platform::dialogs::set_provider({}, {});
  std::vector<CDialogoBase*> abiertos;
  for (auto* n = m_Abiertos.Primero(); n; n = m_Abiertos.Siguiente(n)) abiertos.push_back(n->m_Elemento);
  m_Abiertos.Vacia();
  m_Cerrados.Vacia();
  for (CDialogoBase* d : abiertos) delete d;
}

void CSistemaWnd::Abre(CDialogoBase* pDialogo) { m_Abiertos.Anade(pDialogo); }

void CSistemaWnd::Cierra(CDialogoBase* pDialogo) { m_Cerrados.Anade(pDialogo); }

CDialogoBase* CSistemaWnd::FindVentana(const char* szNombre) {
  CDialogoBase* pEncontrado = nullptr;
  if (!szNombre) return nullptr;
  for (auto* n = m_Abiertos.Primero(); n; n = m_Abiertos.Siguiente(n))
    if (IgualesSinCaso(n->m_Elemento->GetNombre(), szNombre)) pEncontrado = n->m_Elemento;
  return pEncontrado;
}

void CSistemaWnd::Run() {
  std::vector<CDialogoBase*> cerrados;
  for (auto* n = m_Cerrados.Primero(); n; n = m_Cerrados.Siguiente(n)) cerrados.push_back(n->m_Elemento);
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
  for (auto* n = m_Cerrados.Primero(); n; n = m_Cerrados.Siguiente(n)) orden.push_back(n->m_Elemento);
  for (auto* n = m_Abiertos.Primero(); n; n = m_Abiertos.Siguiente(n)) orden.push_back(n->m_Elemento);
  for (CDialogoBase* d : orden) m_Handles.push_back(d->GetHandle());
  for (CDialogoBase* d : orden)
    if (d->GetHandle() && d->TomaMensaje(mensaje)) return true;
  return false;
}

// --- CDialogoBase -----------------------------------------------------------------------------

CDialogoBase::~CDialogoBase() { DestruyeVentana(); }

int CDialogoBase::AlAceptar() {
  const int r = Valida();
  if (r) Aplica();
  return r;
}

int CDialogoBase::Crea(const char* szPlantilla, const CDialogoBase* pPadre, bool bMuestra) {
  m_bCreado = true;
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
  for (const TControlPlantilla& c : p->controles) {
    TControlDialogo& d = m_Controles[c.iId];
    d.tipo = c.tipo;
    d.szTexto = c.szTexto;
  }
  m_pUserData = this;
  ProcedimientoEstatico(m_pUserData, WM_INITDIALOG, 0, 0);
  if (!pPadre) {
    const int32_t iAnchoEsc = g_pSistemaWnd ? g_pSistemaWnd->AnchoEscritorio() : 0;
    const int32_t iAltoEsc = g_pSistemaWnd ? g_pSistemaWnd->AltoEscritorio() : 0;
    m_iX = std::max(0, (iAnchoEsc - m_iAncho) / 2);
    m_iY = std::max(0, (iAltoEsc - m_iAlto) / 2);
  }
  Muestra(bMuestra);
  return 0;
}

void CDialogoBase::FinDialogo() {
  m_pUserData = nullptr;
  AlTerminar();
  m_bVisible = false;
  if (g_pSistemaWnd) g_pSistemaWnd->Cierra(this);
}

int CDialogoBase::Termina(int iResultado) {
  FinDialogo();
  (void)iResultado;  // the result goes to no one: dialogs here are modeless
  return m_hWnd ? 1 : 0;
}

bool CDialogoBase::DestruyeVentana() {
  if (!m_bCreado) return false;
  m_hWnd = 0;
  m_bVisible = false;
  m_bCreado = false;
  return true;
}

void CDialogoBase::Muestra(bool bMuestra) { m_bVisible = bMuestra; }

int CDialogoBase::ProcedimientoEstatico(CDialogoBase* pUserData, uint32_t uMensaje, uint64_t wParam, int64_t lParam) {
  return pUserData ? pUserData->DialogProc(uMensaje, wParam, lParam) : 0;
}

int CDialogoBase::DialogProc(uint32_t uMensaje, uint64_t wParam, int64_t lParam) {
  switch (uMensaje) {
    case WM_PAINT: AlPintar(nullptr); return 0;
    case WM_NOTIFY: {
      const int r = AlNotificar(0, static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
      return r ? r : AlNotificarCabecera(nullptr);
    }
    case WM_GETDLGCODE: return 4;
    case WM_KEYDOWN_DLG:
    case WM_CHAR_DLG:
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
  if (!m_bFoco || !m_bVisible || !EsTeclado(mensaje.msg)) return false;
  ProcedimientoEstatico(m_pUserData, mensaje.msg, mensaje.wparam, mensaje.lparam);
  return true;
}
