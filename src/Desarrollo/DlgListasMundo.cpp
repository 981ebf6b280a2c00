/*
 * Shows the running world's units and entities in two list boxes and opens debug windows on the
 * selected line. The two dialogs find their object in different ways. The unit list is sorted and
 * filtered, so a row says nothing about the position in the world and the unit is looked up again
 * by the token in its text. The entity list keeps the world's order, so the row number is counted
 * off along the world's own list. Neither dialog keeps object pointers between filling and
 * opening.
 */
#include "Desarrollo/DlgListasMundo.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Base/Log.h"
#include "Desarrollo/DialogosDesarrollo.h"
#include "Desarrollo/DlgDebugInfo.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/Mundo.h"

namespace {

// The filter boxes and the world-list flag each stands for.
struct TCasillaFiltro {
  int32_t iId;
  const char* szTexto;
  uint32_t uFlag;
};
constexpr TCasillaFiltro kFiltros[] = {
    {CDlgListaBichos::ID_VISIBLES, "Visibles", 2},           {CDlgListaBichos::ID_CHOCABLES, "Chocables", 8},
    {CDlgListaBichos::ID_SELECCIONABLES, "Seleccionables", 1}, {CDlgListaBichos::ID_OCLUSORES, "Oclusores", 16},
    {CDlgListaBichos::ID_ESQUIVABLES, "Esquivable", 32},     {CDlgListaBichos::ID_EJECUTABLES, "Ejecutable", 64}};

// Registers each template only if it is not there yet; both dialogs call this, so whichever opens
// first registers the two.
void RegistraPlantillas() {
  using T = TControlPlantilla::Tipo;
  if (!BuscaPlantillaDialogo(CDlgListaBichos::PLANTILLA)) {
    using D = CDlgListaBichos;
    TPlantillaDialogo p;
    p.szTitulo = "Lista Elementos";
    p.iAncho = 404, p.iAlto = 281;  // 269 x 173 dialog units
    p.controles = {{D::ID_LISTA, T::lista, "", {8, 8, 250, 230}, EST_ORDENADA},
                   {D::ID_DEBUG, T::boton, "Debug", {270, 8, 120, 26}, EST_POR_DEFECTO},
                   {D::ID_TOTAL, T::texto, "Total   0", {8, 246, 250, 20}},
                   {D::ID_INTENDENCIA, T::boton, "Intendencia", {270, 246, 120, 26}}};
    // The six boxes stand 30 apart from y 44, so the last is at 194 and ends at 218, above the
    // "Intendencia" button at 246. A seventh entry in kFiltros would reach 248 and overlap it.
    int32_t y = 44;
    for (const TCasillaFiltro& f : kFiltros) p.controles.push_back({f.iId, T::check, f.szTexto, {270, y, 130, 24}}), y += 30;
    RegistraPlantillaDialogo(D::PLANTILLA, std::move(p));
  }
  if (!BuscaPlantillaDialogo(CDlgListaEntes::PLANTILLA)) {
    TPlantillaDialogo p;
    p.szTitulo = "Lista Entes";
    p.iAncho = 390, p.iAlto = 228;  // 260 x 140 dialog units
    p.controles = {{CDlgListaEntes::ID_LISTA, T::lista, "", {8, 8, 250, 212}},
                   {CDlgListaEntes::ID_DEBUG, T::boton, "Debug", {266, 8, 116, 26}, EST_POR_DEFECTO}};
    RegistraPlantillaDialogo(CDlgListaEntes::PLANTILLA, std::move(p));
  }
}

// One test serves both dialogs because their ID_DEBUG has the same value, 1225; only the list's id
// differs and is passed in. If either button's id changes, this has to change too.
bool EsDebug(int32_t iCodigo, int32_t iId, int32_t iLista) {
  return (iId == CDlgListaBichos::ID_DEBUG && iCodigo == BN_CLICKED) || (iId == iLista && iCodigo == LBN_DBLCLK);
}

// Every press opens one more window; the window framework owns it.
void AbreVentanaDebug(const char* szTitulo, CObjetoReferenciable* pObjeto) {
  if (!(new CDlgDebugInfo())->Crea(szTitulo, pObjeto)) GLOG("ERR: No se ha podido crear la ventana de debug de %s\n", szTitulo);
}

}  // namespace

bool CDlgListaBichos::Crea() {
  RegistraPlantillas();
  if (CDialogoBase::Crea(PLANTILLA, nullptr, true) != 0) return false;
  Rellena();
  SetNombre(TOKEN);
  return EstaCreado();
}

// Rebuilds the filter and the whole list from the boxes as they are now. The selection goes back
// to the first row each time.
void CDlgListaBichos::Rellena() {
  m_uFiltro = 0;
  for (const TCasillaFiltro& f : kFiltros)
    if (IsChecked(f.iId)) m_uFiltro |= f.uFlag;
  int32_t* pEstado = CongelaLista(ID_LISTA);
  ListReset(ID_LISTA);
  if (g_pMundo) {
    const CLista<IBicho*>& todos = g_pMundo->m_lBichos.m_Lista;
    for (auto* n = todos.Primero(); n; n = todos.Siguiente(n)) {
      const IBicho* b = n->m_Elemento;
      // A unit must have all the checked flags, not just one. With "Visibles" and "Chocables"
      // checked the filter is 2 + 8 = 10; a unit with flags 2 gives 2 & 10 = 2 and is left out,
      // one with 11 gives 10 and is listed. With no box checked the filter is 0 and every unit
      // passes.
      if (!b || (b->m_uFlagsListas & m_uFiltro) != m_uFiltro) continue;
      char sz[64];
      // AbreDebug takes this text apart again, so the token must come first and be followed by the
      // bracket.
      std::snprintf(sz, sizeof sz, "%s(%d)", b->m_szToken, int(b->m_iEscenario));
      ListAdd(ID_LISTA, sz);
    }
  }
  ListSetCurSel(ID_LISTA, 0);
  DescongelaLista(ID_LISTA, pEstado);
  char szTotal[32];
  std::snprintf(szTotal, sizeof szTotal, "Total %3d", ListGetCount(ID_LISTA));
  SetText(ID_TOTAL, szTotal);
}

void CDlgListaBichos::AbreDebug() {
  const int32_t i = ListGetCurSel(ID_LISTA);
  char sz[64] = {};
  if (i < 0 || ListGetText(ID_LISTA, i, sz, sizeof sz) < 0) return;
  // Cuts the line back to the token: "ABC(3)" becomes "ABC", which is also the debug window's
  // title.
  if (char* p = std::strchr(sz, '(')) *p = '\0';
  // The unit may have left the world since the list was filled; a null result opens nothing.
  IBicho* b = g_pMundo ? g_pMundo->GetBicho(sz, true) : nullptr;
  if (b) AbreVentanaDebug(sz, b);
}

int CDlgListaBichos::AlComando(int32_t iCodigo, uint64_t wParam, int64_t) {
  const int32_t iId = int32_t(wParam & 0xFFFF);
  if (EsDebug(iCodigo, iId, ID_LISTA)) {
    AbreDebug();
    return 1;
  }
  if (iId == ID_INTENDENCIA && iCodigo == BN_CLICKED) {
    AbreOEnfocaDialogoDesarrollo(CDlgDebugInfoIntendencia::TOKEN);
    return 1;
  }
  // The clicked box only triggers a refill; Rellena reads the state of all six itself.
  for (const TCasillaFiltro& f : kFiltros) {
    if (iId != f.iId || iCodigo != BN_CLICKED) continue;
    Rellena();
    return 1;
  }
  return 0;
}

bool CDlgListaEntes::Crea() {
  RegistraPlantillas();
  if (CDialogoBase::Crea(PLANTILLA, nullptr, true) != 0) return false;
  int32_t* pEstado = CongelaLista(ID_LISTA);
  ListReset(ID_LISTA);
  // An empty node still adds a blank row, so that row numbers stay equal to positions in m_lEntes,
  // which AbreDebug counts on.
  if (g_pMundo)
    for (auto* n = g_pMundo->m_lEntes.Primero(); n; n = g_pMundo->m_lEntes.Siguiente(n))
      ListAdd(ID_LISTA, n->m_Elemento ? n->m_Elemento->m_szToken : "");
  ListSetCurSel(ID_LISTA, 0);
  DescongelaLista(ID_LISTA, pEstado);
  SetNombre(TOKEN);
  return EstaCreado();
}

void CDlgListaEntes::AbreDebug() {
  const int32_t i = ListGetCurSel(ID_LISTA);
  if (i < 0 || !g_pMundo) return;
  int32_t k = 0;
  // Steps k along with the nodes, empty ones included, until it reaches the selected row. Row 2 is
  // thus the third node. An empty node there opens no window.
  for (auto* n = g_pMundo->m_lEntes.Primero(); n; n = g_pMundo->m_lEntes.Siguiente(n), ++k) {
    if (k != i) continue;
    if (n->m_Elemento) AbreVentanaDebug(n->m_Elemento->m_szToken, n->m_Elemento);
    return;
  }
}

int CDlgListaEntes::AlComando(int32_t iCodigo, uint64_t wParam, int64_t) {
  if (!EsDebug(iCodigo, int32_t(wParam & 0xFFFF), ID_LISTA)) return 0;
  AbreDebug();
  return 1;
}
