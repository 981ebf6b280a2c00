/*
 * Shows the debug list of a live object in a window and keeps it current. Creation builds the
 * window and fills it once; Run then refills it every frame while the object lives and the box is
 * checked. Subclasses change what is inspected by overriding ObjetoVivo and RellenaLista, and
 * Refresca calls the second only after the first has said yes. Their pointers must therefore be
 * set before CreaVentana, which already refreshes.
 */
#include "Desarrollo/DlgDebugInfo.h"

#include <cstdio>
#include <string>

#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mundo/Mundo.h"

namespace {

void RegistraPlantillaDebugInfo() {
  // The template is shared by the three kinds of window and registered by the first one to open.
  if (BuscaPlantillaDialogo(CDlgDebugInfo::PLANTILLA)) return;
  using T = TControlPlantilla::Tipo;
  using D = CDlgDebugInfo;
  TPlantillaDialogo p;
  p.szTitulo = "Debug Info";
  // The factors are 1.5 across and 1.625 down: 246 gives 369, and 285 gives 463.1, cut to 463.
  p.iAncho = 369, p.iAlto = 463;  // 246 x 285 dialog units
  p.bRedimensionable = true;
  p.controles = {{D::ID_LISTA, T::lista, "", {8, 8, 353, 200}},
                 {D::ID_CUERPO, T::edicion, "", {8, 216, 353, 200}, EST_SOLO_LECTURA | EST_MULTILINEA},
                 {D::ID_OK, T::boton, "OK", {8, 428, 80, 26}, EST_POR_DEFECTO},
                 {D::ID_ONLINE, T::check, "OnLine", {100, 428, 90, 26}},
                 {D::ID_ACTUALIZA, T::boton, "Actualiza", {200, 428, 90, 26}}};
  RegistraPlantillaDialogo(D::PLANTILLA, std::move(p));
}

// The edit shows Windows line ends.
std::string ConRetornos(const char* szTexto) {
  std::string s;
  for (const char* p = szTexto ? szTexto : ""; *p; ++p) {
    if (*p == '\n') s += '\r';
    s += *p;
  }
  return s;
}

}  // namespace

bool CDlgDebugInfo::Crea(const char* szTitulo, CObjetoReferenciable* pObjeto) {
  // The old reference is dropped before the new one is linked into the object's own reference
  // list. With a null object the window opens empty and the first Run marks its caption.
  m_Ref.Suelta();
  if (pObjeto) m_Ref.Set(pObjeto, pObjeto->m_ListaRefs);
  return CreaVentana(szTitulo);
}

bool CDlgDebugInfo::CreaVentana(const char* szTitulo) {
  RegistraPlantillaDebugInfo();
  // The base class reports success as 0, which is turned into a bool here.
  if (CDialogoBase::Crea(PLANTILLA, nullptr, true) != 0) return false;
  m_bVieja = false;
  Refresca();
  SetTitulo(szTitulo);
  Check(ID_ONLINE, 1);
  // Beside the game's window: its right edge, at the top (the dialogs share the window's client
  // area here, so the window's own right edge is where they can still be seen).
  const int32_t iAnchoEsc = g_pSistemaWnd ? g_pSistemaWnd->AnchoEscritorio() : GetAncho();
  // On a desktop 1024 wide, a window 369 wide goes to x = 655; a desktop no wider than the window
  // gives 0, so the left edge stays visible.
  SetPosicion(iAnchoEsc > GetAncho() ? iAnchoEsc - GetAncho() : 0, 0);
  Muestra(true);
  return EstaCreado();
}

bool CDlgDebugInfo::ObjetoVivo() const { return m_Ref.Get() != nullptr; }

void CDlgDebugInfo::RellenaLista(DebugTraceList& lista) {
  if (CObjetoReferenciable* p = m_Ref.Get()) p->DebugInfo(&lista);
}

void CDlgDebugInfo::Refresca() {
  if (!EstaCreado()) return;
  m_Lista.Init();
  if (ObjetoVivo()) RellenaLista(m_Lista);
  // The selected row is read before the reset discards it and put back afterwards by index, so the
  // highlight stays on the same row even if the entry there has changed.
  const int32_t iSel = ListGetCurSel(ID_LISTA);
  int32_t* pEstado = CongelaLista(ID_LISTA);
  ListReset(ID_LISTA);
  for (int32_t i = 0; i < m_Lista.GetNumEntradas(); ++i)
    ListAdd(ID_LISTA, (std::string(m_Lista.GetTitulo(i)) + m_Lista.GetTexto(i)).c_str());
  ListSetCurSel(ID_LISTA, iSel);
  DescongelaLista(ID_LISTA, pEstado);
  // Comes last because the body depends on both the new entries and the restored selection.
  MuestraCuerpo();
}

void CDlgDebugInfo::MuestraCuerpo() {
  const char* szCuerpo = m_Lista.GetBody(ListGetCurSel(ID_LISTA));
  SetText(ID_CUERPO, ConRetornos(szCuerpo).c_str());
}

void CDlgDebugInfo::Run() {
  const bool bVivo = ObjetoVivo();
  // The flag makes the caption change once; without it the mark would be prefixed again every
  // frame.
  if (!bVivo && !m_bVieja) {
    m_bVieja = true;
    char sz[160];
    std::snprintf(sz, sizeof sz, " !! VIEJA !! %s", Titulo().c_str());
    SetTitulo(sz);
  }
  if (bVivo && IsChecked(ID_ONLINE)) Refresca();
}

int CDlgDebugInfo::AlComando(int32_t iCodigo, uint64_t wParam, int64_t) {
  const int32_t iId = int32_t(wParam & 0xFFFF);
  // A double click shows the body at once. While "OnLine" is checked, the refresh in Run also
  // brings the body to the current selection.
  if (iId == ID_LISTA && iCodigo == LBN_DBLCLK) {
    MuestraCuerpo();
    return 1;
  }
  if (iId == ID_ACTUALIZA && iCodigo == BN_CLICKED) {
    Refresca();
    return 1;
  }
  return 0;
}

// For a 600 x 500 client with the body at (8, 216) and the list at (8, 8), the body becomes 584 x
// 244 and the list 584 x 198. Buttons 26 high move to y = 466, inside the 40 pixels kept free
// below the body.
void CDlgDebugInfo::Reordena(int32_t iAncho, int32_t iAlto) {
  const TRectControl cuerpo = GetRectControl(ID_CUERPO);
  SetTamanoControl(ID_CUERPO, iAncho - 2 * cuerpo.x, iAlto - cuerpo.y - 40);
  const TRectControl lista = GetRectControl(ID_LISTA);
  SetTamanoControl(ID_LISTA, iAncho - 2 * lista.x, cuerpo.y - 10 - lista.y);
  for (int32_t iId : {int32_t(ID_ONLINE), int32_t(ID_OK), int32_t(ID_ACTUALIZA)}) {
    const TRectControl r = GetRectControl(iId);
    MueveControl(iId, r.x, iAlto - r.alto - 8);
  }
}

int CDlgDebugInfo::AlMensaje(uint32_t uMensaje, uint64_t, int64_t lParam) {
  if (uMensaje == WM_SIZE) {
    // Width is in the low word and height in the high one: 0x01F40258 means 600 x 500.
    const int32_t iAncho = int32_t(lParam & 0xFFFF), iAlto = int32_t((lParam >> 16) & 0xFFFF);
    if (iAlto > ALTO_SIN_REORDENAR) Reordena(iAncho, iAlto);
    return 0;
  }
  if (uMensaje == WM_GETMINMAXINFO && lParam) {
    auto* pInfo = reinterpret_cast<TMinMaxInfo*>(static_cast<intptr_t>(lParam));
    pInfo->iMinAncho = MIN_ANCHO, pInfo->iMinAlto = MIN_ALTO;
    return 0;
  }
  return 0;
}

const CIntendencia* IntendenciaActual() {
  return g_pMundo ? dynamic_cast<const CIntendencia*>(g_pMundo->m_pIntendencia) : nullptr;
}

const GARed* GARedActual() { return g_pGestorAplicacion ? g_pGestorAplicacion->GetRed() : nullptr; }

bool CDlgDebugInfoIntendencia::Crea(const CIntendencia* pIntendencia) {
  m_pIntendencia = pIntendencia;
  if (!CreaVentana("INTENDENCIA")) return false;
  // The name is what lets the dialog opener find this window again instead of making another.
  SetNombre(TOKEN);
  return true;
}

// The mission logic ends with its mission: a later mission's is another object.
bool CDlgDebugInfoIntendencia::ObjetoVivo() const {
  // The stored pointer is only compared here, never followed, so the test works after the object
  // has gone.
  return m_pIntendencia && IntendenciaActual() == m_pIntendencia;
}

void CDlgDebugInfoIntendencia::RellenaLista(DebugTraceList& lista) { m_pIntendencia->DebugInfo(&lista); }

bool CDlgDebugInfoGARed::Crea(const GARed* pRed) {
  m_pRed = pRed;
  if (!CreaVentana("GARed")) return false;
  SetNombre(TOKEN);
  return true;
}

bool CDlgDebugInfoGARed::ObjetoVivo() const { return m_pRed && GARedActual() == m_pRed; }

// No null test is needed because Refresca calls this after ObjetoVivo has returned true.
void CDlgDebugInfoGARed::RellenaLista(DebugTraceList& lista) { m_pRed->DebugInfo(&lista); }
