/*
 * Builds an editing panel from the table of general variables, one row for each, with a bar, check
 * box or edit box chosen by type. CreaFilas makes blank controls, Aplica fills them from the
 * variables, and ActualizaFila carries a control's state back into its variable. Aplica must run
 * before any row is read back, as it also sets the scale that turns float values into whole bar
 * positions. Rows hold a variable's name, not its address, and look it up each time, so one that
 * has gone is passed over. Changes reach the variables at once; "Save" only calls Graba.
 */
#include "Desarrollo/DlgVariables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "Base/VariablesGenerales.h"

namespace {

constexpr int32_t kTamTexto = 5000;

// The template holds no control: the rows are made at run time.
void RegistraPlantillaVariables() {
  if (BuscaPlantillaDialogo(CDlgVariables::PLANTILLA)) return;
  TPlantillaDialogo p;
  p.szTitulo = "Variables";
  p.iAncho = 411, p.iAlto = 60;  // 274 x 37 dialog units
  RegistraPlantillaDialogo(CDlgVariables::PLANTILLA, std::move(p));
}

TVariableGeneral* Variable(const std::string& sNombre) {
  return g_pVariablesGenerales ? g_pVariablesGenerales->GetVariable(sNombre.c_str()) : nullptr;
}

// Converts to int32_t with the ends held, because casting a double outside the range is undefined.
// 3e9 gives INT32_MAX and -2.7 gives -2. The first test is written negated so that a NaN, which
// fails every comparison, also leaves there.
int32_t Trunca(double v) {
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (v >= 2147483647.0) return INT32_MAX;
  return int32_t(v);
}

}  // namespace

// Bar steps per unit of a float variable: 100, or 10 when either end times 100 passes 32767 in
// size. A range of 0 to 300 gives 30000 and keeps steps of 0.01; 0 to 400 gives 40000 and drops to
// steps of 0.1.
int32_t EscalaVariableFloat(float fMinimo, float fMaximo) {
  return std::fabs(100.0 * fMinimo) > 32767.0 || std::fabs(100.0 * fMaximo) > 32767.0 ? 10 : 100;
}

bool CDlgVariables::Crea() {
  RegistraPlantillaVariables();
  if (CDialogoBase::Crea(PLANTILLA, nullptr, true) != 0) return false;
  CreaFilas();
  Aplica();
  SetNombre(TOKEN);
  return EstaCreado();
}

// Gives each control the next free id and keeps the furthest right and bottom edges, from which
// CreaFilas sizes the dialog at the end.
uint32_t CDlgVariables::CreaVentanaHija(TControlPlantilla::Tipo tipo, const char* szTexto, const TRectControl& r) {
  const uint32_t uId = m_uSiguienteId++;
  CreaControl(int32_t(uId), tipo, szTexto, r);
  m_iMaxDerecha = std::max(m_iMaxDerecha, r.x + r.ancho);
  m_iMaxAbajo = std::max(m_iMaxAbajo, r.y + r.alto);
  return uId;
}

void CDlgVariables::CreaFilas() {
  using Tipo = TControlPlantilla::Tipo;
  const std::vector<TVariableGeneral>* pVars = g_pVariablesGenerales ? &g_pVariablesGenerales->Variables() : nullptr;
  // With no variables there are no rows and no "Save" button, and the dialog keeps the template's
  // size.
  if (!pVars || pVars->empty()) return;
  int32_t y = 10;
  for (size_t i = 0; i < pVars->size(); ++i) {
    const TVariableGeneral& v = (*pVars)[i];
    // Rows are 34 high: texts at y, the control at y + 16 with height 18. The third row is at 78,
    // its control runs from 94 to 112, and 112 is where a fourth row would begin.
    y = 10 + 34 * int32_t(i);
    TFilaVariable f;
    f.pszNombre = v.m_szNombre;
    f.uIdNombre = CreaVentanaHija(Tipo::texto, "", {10, y, 250, 15});
    f.uIdValor = CreaVentanaHija(Tipo::texto, "", {260, y, 50, 15});
    f.uIdRango = CreaVentanaHija(Tipo::texto, "", {310, y, 100, 15});
    const TRectControl r{10, y + 16, 410, 18};
    switch (v.m_iTipo) {
      case TVariableGeneral::TIPO_FLOAT:
      case TVariableGeneral::TIPO_INT: f.uIdControl = CreaVentanaHija(Tipo::barra, "", r); break;
      case TVariableGeneral::TIPO_BOOL: f.uIdControl = CreaVentanaHija(Tipo::check, "", r); break;
      case TVariableGeneral::TIPO_CADENA: f.uIdControl = CreaVentanaHija(Tipo::edicion, "", r); break;
      // A type not handled here gets its three texts but no control.
      default: break;
    }
    m_paFilas.push_back(std::move(f));
  }
  // y still holds the last row's top. With three rows it is 78, so the button is at 117 and ends
  // at 147, and the dialog becomes 147 + 35 = 182 high.
  m_uIdGrabar = CreaVentanaHija(Tipo::boton, "Save", {10, y + 39, 410, 30});
  SetTamano(m_iMaxDerecha + 10, m_iMaxAbajo + 35);
}

void CDlgVariables::Aplica() {
  char sz[64];
  for (TFilaVariable& f : m_paFilas) {
    const TVariableGeneral* v = Variable(f.pszNombre);
    if (!v) continue;  // a variable that went is skipped
    SetText(int32_t(f.uIdNombre), v->m_szNombre.c_str());
    const int32_t iId = int32_t(f.uIdControl);
    switch (v->m_iTipo) {
      case TVariableGeneral::TIPO_FLOAT:
        std::snprintf(sz, sizeof sz, "%5.2f", double(v->m_fValor));
        SetText(int32_t(f.uIdValor), sz);
        std::snprintf(sz, sizeof sz, "%5.2f/%5.2f ", double(v->m_fMinimo), double(v->m_fMaximo));
        SetText(int32_t(f.uIdRango), sz);
        // The scale is kept in the row because ActualizaFila divides by it. For a range of 0 to
        // 2.5 and a value of 1.25 it is 100, the bar runs from 0 to 250 and stands at 125, and 125
        // / 100 gives 1.25 back. A value finer than the step is cut: 1.257 also stands at 125.
        f.iEscala = EscalaVariableFloat(v->m_fMinimo, v->m_fMaximo);
        // The bars take 32-bit ranges: no end is cut to 16 bits.
        SetRangoBarra(iId, Trunca(double(f.iEscala) * v->m_fMinimo), Trunca(double(f.iEscala) * v->m_fMaximo));
        SetPosBarra(iId, Trunca(double(f.iEscala) * v->m_fValor));
        break;
      case TVariableGeneral::TIPO_INT:
        std::snprintf(sz, sizeof sz, "%d", v->m_iValor);
        SetText(int32_t(f.uIdValor), sz);
        std::snprintf(sz, sizeof sz, "%d/%d ", v->m_iMinimo, v->m_iMaximo);
        SetText(int32_t(f.uIdRango), sz);
        SetRangoBarra(iId, v->m_iMinimo, v->m_iMaximo);
        SetPosBarra(iId, v->m_iValor);
        break;
      case TVariableGeneral::TIPO_BOOL: Check(iId, v->m_bValor ? 1 : 0); break;
      case TVariableGeneral::TIPO_CADENA: SetText(iId, v->m_szValor.c_str()); break;
      default: break;
    }
  }
}

void CDlgVariables::ActualizaFila(const TFilaVariable& f) {
  TVariableGeneral* v = Variable(f.pszNombre);
  // A row without a control has nothing to read back.
  if (!v || f.uIdControl == SIN_CONTROL) return;
  const int32_t iId = int32_t(f.uIdControl);
  char sz[64];
  switch (v->m_iTipo) {
    case TVariableGeneral::TIPO_FLOAT:
      // The variable takes the bar's position, and the value text is then rewritten from the
      // variable, so it shows what was really stored.
      v->m_fValor = float(GetPosBarra(iId)) / float(f.iEscala);
      std::snprintf(sz, sizeof sz, "%5.2f", double(v->m_fValor));
      SetText(int32_t(f.uIdValor), sz);
      break;
    case TVariableGeneral::TIPO_INT:
      v->m_iValor = GetPosBarra(iId);
      std::snprintf(sz, sizeof sz, "%d", v->m_iValor);
      SetText(int32_t(f.uIdValor), sz);
      break;
    case TVariableGeneral::TIPO_BOOL: v->m_bValor = IsChecked(iId); break;
    case TVariableGeneral::TIPO_CADENA: {
      // The extra zero byte ends the text even if GetText fills all kTamTexto characters.
      std::vector<char> texto(kTamTexto + 1, '\0');
      GetText(iId, texto.data(), kTamTexto);
      v->m_szValor = texto.data();
      break;
    }
    default: break;
  }
}

void CDlgVariables::Actualiza() {
  for (const TFilaVariable& f : m_paFilas) ActualizaFila(f);
}

// Finds the row by its control's id. Other ids, such as those of the texts, match no row and
// change nothing.
void CDlgVariables::ActualizaFila(uint32_t uIdControl) {
  for (const TFilaVariable& f : m_paFilas)
    if (f.uIdControl == uIdControl) return ActualizaFila(f);
}

int CDlgVariables::AlComando(int32_t iCodigo, uint64_t wParam, int64_t) {
  const uint32_t uId = uint32_t(wParam & 0xFFFF);
  // The id is compared with 0 as well, so that without a "Save" button a command with id 0 is not
  // taken for it.
  if (uId == m_uIdGrabar && m_uIdGrabar != 0) {
    // No control is read here: saving relies on each change having been stored when its command or
    // scroll arrived.
    if (iCodigo == BN_CLICKED && g_pVariablesGenerales) g_pVariablesGenerales->Graba();
    return 1;
  }
  // Runs for every notification code, not just clicks, so edit boxes and check boxes share this
  // path. The command is still reported as not handled.
  ActualizaFila(uId);
  return 0;
}

int CDlgVariables::AlMensaje(uint32_t uMensaje, uint64_t wParam, int64_t lParam) {
  // A bar's scroll, also while its thumb is dragged, changes only that bar's variable.
  if (uMensaje == WM_HSCROLL && (wParam & 0xFFFF) <= 5) {
    ActualizaFila(uint32_t(lParam));
    return 1;
  }
  return 0;
}
