// The inventory screen's operations for the pad: the selection that jumps from object to object,
// the carried object's cursor that walks the cells of both grids, putting it down and dropping it.
#include <algorithm>
#include <array>

#include "Interfaz/InterfazInventario.h"
#include "Interfaz/InventarioVentanas.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/CuadriculaInv.h"

namespace {

// An object's footprint, at least one cell.
void Tamano(const CBicho* b, int32_t& w, int32_t& h) {
  const TInfoCuadricula* i = b ? b->m_pInfoCuadricula : nullptr;
  w = i && i->iAncho > 0 ? i->iAncho : 1;
  h = i && i->iAlto > 0 ? i->iAlto : 1;
}

// The first object of a grid, row by row and left to right.
const TInfoObjeto* PrimeroDe(const VentanaCuadriculaInv* v) {
  const CCuadriculaInv* q = v ? v->GetCuadricula() : nullptr;
  for (int32_t r = 0; q && r < q->GetAlto(); ++r)
    for (int32_t c = 0; c < q->GetAncho(); ++c)
      if (const TInfoObjeto* e = q->ObjetoEn(c, r)) return e;
  return nullptr;
}

}  // namespace

void InterfazInventario::EligeCursorConsola(VentanaCuadriculaInv* v, const CBicho* pObjeto) {
  m_pCuadriculaConsola = v;
  m_pSeleccionConsola = pObjeto;
  const CCuadriculaInv* q = v ? v->GetCuadricula() : nullptr;
  const TInfoObjeto* e = q && pObjeto ? q->Entrada(pObjeto) : nullptr;
  if (e) m_iColumnaConsola = e->iColumna, m_iFilaConsola = e->iFila;
}

void InterfazInventario::PrimerObjetoConsola() {
  for (VentanaCuadriculaInv* v : {m_pPrincipal, m_pPareja})
    if (const TInfoObjeto* e = PrimeroDe(v)) return EligeCursorConsola(v, e->pObjeto);
  EligeCursorConsola(m_pPrincipal, nullptr);
  m_iColumnaConsola = m_iFilaConsola = 0;
}

void InterfazInventario::SeleccionaOtraCuadricula() {
  VentanaCuadriculaInv* o = Otra(m_pCuadriculaConsola);
  if (!o) return;
  const TInfoObjeto* e = PrimeroDe(o);
  EligeCursorConsola(o, e ? e->pObjeto : nullptr);
  if (!e) m_iColumnaConsola = m_iFilaConsola = 0;
}

void InterfazInventario::MueveSeleccion(int32_t iDireccion) {
  const CCuadriculaInv* q = m_pCuadriculaConsola ? m_pCuadriculaConsola->GetCuadricula() : nullptr;
  if (!q || !m_pSeleccionConsola) return;
  int32_t w = 1, h = 1;
  Tamano(m_pSeleccionConsola, w, h);
  const int32_t c0 = m_iColumnaConsola, r0 = m_iFilaConsola;
  auto otro = [&](int32_t c, int32_t r) -> const CBicho* {
    const TInfoObjeto* e = q->ObjetoEnExcepto(c, r, m_pSeleccionConsola);
    return e ? e->pObjeto : nullptr;
  };
  const CBicho* pNuevo = nullptr;
  if (iDireccion == 0) {  // right: the rows of the footprint
    for (int32_t c = c0 + w; c < q->GetAncho() && !pNuevo; ++c)
      for (int32_t r = r0; r < r0 + h && !pNuevo; ++r) pNuevo = otro(c, r);
  } else if (iDireccion == 1) {  // left: the same row
    for (int32_t c = c0 - 1; c >= 0 && !pNuevo; --c) pNuevo = otro(c, r0);
  } else {  // up or down: the object's column, then one column more to each side at a time
    const int32_t paso = iDireccion == 2 ? -1 : 1;
    const int32_t inicio = iDireccion == 2 ? r0 - 1 : r0 + h;
    for (int32_t d = 0; d < q->GetAncho() && !pNuevo; ++d)
      for (const int32_t c : {c0 - d, c0 + d}) {
        if (c < 0 || c >= q->GetAncho() || pNuevo) continue;
        for (int32_t r = inicio; r >= 0 && r < q->GetAlto() && !pNuevo; r += paso) pNuevo = otro(c, r);
      }
  }
  if (pNuevo) EligeCursorConsola(m_pCuadriculaConsola, pNuevo);
}

bool InterfazInventario::CogeSeleccionado() {
  if (!m_pCuadriculaConsola || !m_pSeleccionConsola || m_pSeleccionConsola->EstaMarcadoEnContenedor()) return false;
  m_pArrastrado = const_cast<CBicho*>(m_pSeleccionConsola);
  m_pOrigen = m_pCuadriculaConsola;
  SetModo(MODO_LLEVANDO, 0);
  Suena("ENGN");
  return true;
}

void InterfazInventario::MueveCursor(int32_t iDireccion) {
  const CCuadriculaInv* q = m_pCuadriculaConsola ? m_pCuadriculaConsola->GetCuadricula() : nullptr;
  if (!q || m_iModo != MODO_LLEVANDO) return;
  static constexpr std::array<std::array<int32_t, 2>, 4> kPasos{{{1, 0}, {-1, 0}, {0, -1}, {0, 1}}};
  const int32_t c = m_iColumnaConsola + kPasos[size_t(iDireccion)][0];
  const int32_t r = m_iFilaConsola + kPasos[size_t(iDireccion)][1];
  // Past the main grid's right edge, or the partner's left one, the cursor is in the other grid.
  VentanaCuadriculaInv* o = Otra(m_pCuadriculaConsola);
  const CCuadriculaInv* qo = o ? o->GetCuadricula() : nullptr;
  if (qo && c >= q->GetAncho() && m_pCuadriculaConsola == m_pPrincipal) {
    m_pCuadriculaConsola = o;
    m_iColumnaConsola = 0;
    m_iFilaConsola = std::min(r, qo->GetAlto() - 1);
    return;
  }
  if (qo && c < 0 && m_pCuadriculaConsola == m_pPareja) {
    m_pCuadriculaConsola = o;
    m_iColumnaConsola = qo->GetAncho() - 1;
    m_iFilaConsola = std::min(r, qo->GetAlto() - 1);
    return;
  }
  if (c >= 0 && c < q->GetAncho() && r >= 0 && r < q->GetAlto()) m_iColumnaConsola = c, m_iFilaConsola = r;
}

void InterfazInventario::DejaLlevado() {
  if (m_iModo != MODO_LLEVANDO || !m_pArrastrado || !m_pCuadriculaConsola) return;
  CBicho* pObjeto = m_pArrastrado;
  VentanaCuadriculaInv* v = m_pCuadriculaConsola;
  VentanaCuadriculaInv* pOrigen = m_pOrigen;
  if (!SueltaEn(*v, m_iColumnaConsola, m_iFilaConsola, true)) {
    // The object stays where it was and the cursor goes back to it.
    m_pArrastrado = nullptr, m_pOrigen = nullptr;
    SetModo(MODO_NINGUNO, 0);
    EligeCursorConsola(pOrigen, pObjeto);
    return;
  }
  EligeCursorConsola(v, pObjeto);
}

void InterfazInventario::SueltaLlevadoAlSuelo() {
  if (m_iModo != MODO_LLEVANDO || !m_pArrastrado || !m_pOrigen) return;
  CBicho* pObjeto = m_pArrastrado;
  CBicho* pDueno = m_pOrigen->GetDueno();
  VentanaCuadriculaInv* pOrigen = m_pOrigen;
  m_pArrastrado = nullptr, m_pOrigen = nullptr;
  SetModo(MODO_NINGUNO, 0);
  if (AlSuelo(pDueno, pObjeto)) {
    const TInfoObjeto* e = PrimeroDe(pOrigen);
    EligeCursorConsola(pOrigen, e && e->pObjeto != pObjeto ? e->pObjeto : nullptr);
  } else {
    EligeCursorConsola(pOrigen, pObjeto);
  }
}

void InterfazInventario::DejaYCierra() {
  DejaLlevado();
  Cierra();
}
