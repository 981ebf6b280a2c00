// The currents editor and the point current of a zone over the game view.
#include "EditorMisiones/DialogosCorrientes.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Base/MatematicaDet.h"
#include "Base/SistemaWnd.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/VistaEditor.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"

namespace {

// This must stay the first row of the combo: OnCommand takes row 0 as type 0, and MuestraTipo
// selects row 0 for a zone without a record.
constexpr const char* kSinTipo = "< Sin tipo asociado >";

// Only the first registration of a name counts. Both dialog constructors register the templates
// again before passing a name to the base, so repeated calls have to leave the existing entry
// alone.
void RegistraPlantillaCorrientes(const char* szNombre, TPlantillaDialogo d) {
  if (!BuscaPlantillaDialogo(szNombre)) RegistraPlantillaDialogo(szNombre, std::move(d));
}

}  // namespace

void RegistraPlantillasCorrientes() {
  using T = TControlPlantilla::Tipo;
  RegistraPlantillaCorrientes(
      "IDD_CORRIENTES",
      {"Corrientes de r\xEDos y mares", 420, 330,
       {{-1, T::texto,
         "  Defina segmentos de corriente haciendo dos clicks sobre el mapa. El sentido de la corriente quedar\xE1 "
         "definido por el orden de los v\xE9rtices del segmento.",
         {8, 8, 404, 36}},
        {-2, T::texto,
         "  Puede variar la velocidad de la corriente situandose sobre ella y moviendo la rueda del rat\xF3n. Pulsando "
         "CTRL, crear\xE1 l\xEDneas cont\xEDnuas.",
         {8, 46, 404, 36}},
        {-3, T::texto,
         "  Para borra un segmento, coloque el rat\xF3n sobre el mismo y pulse 'SUPR'. La posici\xF3n de los puntos de "
         "las l\xEDneas pueden ser arrastrados pulsando sobre ellos con el bot\xF3n izdo y arrastr\xE1ndolos a la nueva "
         "posici\xF3n.",
         {8, 84, 404, 48}},
        {-4, T::texto,
         "  Puede aplicar una corriente a toda una zona. Seleccione una zona de sectores de la lista y a continuaci\xF3n "
         "un tipo de corriente para toda esa zona. Las caracter\xEDsticas de la corriente pueden ser editadas pulsando  "
         "-------------------------------->",
         {8, 134, 330, 60}},
        {CurrentsDialog::ID_EDITA, T::boton, "?", {346, 160, 30, 24}},
        {CurrentsDialog::ID_ZONAS, T::lista, "", {8, 198, 200, 90}},
        {-5, T::texto, "Tipo de corriente aplicada", {216, 198, 196, 18}},
        {CurrentsDialog::ID_TIPO, T::combo, "", {216, 218, 196, 24}},
        {IDOK, T::boton, "OK", {272, 296, 60, 24}, EST_POR_DEFECTO},
        {IDCANCEL, T::boton, "Cancel", {344, 296, 60, 24}}}});
  RegistraPlantillaCorrientes(
      "IDD_CZ_DESDEPUNTO",
      {"Corriente de Zona \"Desde un Punto\"", 300, 150,
       {{-6, T::texto, "Haga click en el mapa para indicar el punto de fuga", {8, 8, 284, 18}},
        {ZonePointCurrentDialog::ID_PUNTO, T::edicion, "", {8, 28, 200, 22}, EST_SOLO_LECTURA},
        {-7, T::texto, "Indique la velocidad para esta zona (1-3)", {8, 60, 220, 18}},
        {ZonePointCurrentDialog::ID_VELOCIDAD, T::edicion, "", {232, 58, 50, 22}, EST_NUMERO},
        {IDOK, T::boton, "OK", {152, 116, 60, 24}, EST_POR_DEFECTO},
        {IDCANCEL, T::boton, "Cancel", {224, 116, 60, 24}}}});
}

// Opens the editor on the scenario's CORRIENTES block, which is first created empty and committed
// if missing. That write goes through a handle of its own, closed before the block is looked up
// again for the dialog. Null means that a handle could not be opened, and then no dialog exists.
CurrentsDialog* AbreCorrientes(CEditorDlg* pPadre, EditorDocument& documento, EditorNode& escenario, int32_t iEscenario) {
  if (!escenario.GetByKey("CORRIENTES")) {
    EditorBlockHandle* h = documento.OpenBlockHandle(&escenario);
    if (!h) return nullptr;
    EditorBlockNode vacio;
    h->SetNode("CORRIENTES", &vacio);
    h->Commit();
    documento.CloseHandle(h);
  }
  EditorNodeHandle* h = documento.OpenBlockHandle(escenario.GetByKey("CORRIENTES"));
  if (!h) return nullptr;
  auto* d = new CurrentsDialog(h, &documento);
  d->SetParentDlg(pPadre);
  CEditorDlg::Open(d, nullptr);
  // Comes after Open because it fills the list and the combo and then asks the loaded currents for
  // the type of the first zone.
  d->SetEscenario(iEscenario);
  return d;
}

// --- The currents ---------------------------------------------------------------------------

CurrentsDialog::CurrentsDialog(EditorNodeHandle* pHandle, EditorDocument* pDocumento)
    : CEditorDlg((RegistraPlantillasCorrientes(), "IDD_CORRIENTES"), pHandle, pDocumento) {}

// From here on the edits go to m_Edicion, and the node keeps its old content until SaveToNode
// replaces LINEAS and ZONAS.
void CurrentsDialog::LoadFromNode() {
  if (m_pHandle && m_pHandle->GetNode()) m_Edicion.Carga(*m_pHandle->GetNode());
}

void CurrentsDialog::SaveToNode() {
  if (!m_pHandle) return;
  const auto lineas = m_Edicion.GuardaLineas();
  const auto zonas = m_Edicion.GuardaZonas();
  m_pHandle->ReplaceNode("LINEAS", lineas.get());
  m_pHandle->ReplaceNode("ZONAS", zonas.get());
}

// A negative scenario or a missing world gives no map and so an empty zone list; the combo is
// filled all the same. Zones are read by index up to the first null one.
void CurrentsDialog::SetEscenario(int32_t iEscenario) {
  ListReset(ID_ZONAS);
  const CMapaSectores* m = g_pMundo && iEscenario >= 0 ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
  for (uint32_t i = 0; m && m->GetZona(i); ++i) ListAdd(ID_ZONAS, m->GetZona(i)->m_szNombre);
  ListSetCurSel(ID_ZONAS, 0);
  ComboReset(ID_TIPO);
  ComboAdd(ID_TIPO, kSinTipo);
  ComboAdd(ID_TIPO, "DESDE_PUNTO");
  ComboSetCurSel(ID_TIPO, 0);
  MuestraTipo();
}

// Returns a copy, because m_szTextBuffer is shared: OnCommand reads the combo's text into the same
// buffer while it still needs the zone's name. An empty string means that no zone is selected.
std::string CurrentsDialog::ZonaElegida() {
  const int i = ListGetCurSel(ID_ZONAS);
  if (i < 0 || ListGetText(ID_ZONAS, i, m_szTextBuffer, TAM_TEXTO) < 0) return {};
  return m_szTextBuffer;
}

// Row 1 stands for any zone that has a record, without looking at its type. This holds only while
// DESDE_PUNTO is the single type after the "no type" row; a further type would need its own row
// chosen here.
void CurrentsDialog::MuestraTipo() {
  const std::string z = ZonaElegida();
  ComboSetCurSel(ID_TIPO, !z.empty() && m_Edicion.Registro(z) ? 1 : 0);
}

int32_t CurrentsDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t /*lDato*/) {
  switch (iId) {
    case ID_ZONAS:
      if (iCodigo == LBN_SELCHANGE) MuestraTipo();
      return 1;
    case ID_TIPO: {
      const std::string z = ZonaElegida();
      const int i = ComboGetCurSel(ID_TIPO);
      // Without a selected zone there is nothing to give the type to, so the choice changes no
      // record.
      if (iCodigo != CBN_SELCHANGE || z.empty() || i < 0) return 1;
      ComboGetText(ID_TIPO, i, m_szTextBuffer, TAM_TEXTO);
      m_Edicion.FijaTipo(z, i == 0 ? 0 : EdicionCorrientes::TipoDeNombre(m_szTextBuffer));
      return 1;
    }
    case ID_EDITA: {
      const std::string z = ZonaElegida();
      ZonaCorriente* r = z.empty() ? nullptr : m_Edicion.Registro(z);
      // The point dialog handles this one type only, so a zone without a record or with another
      // type opens nothing.
      if (!r || r->iTipo != ZonaCorriente::DESDE_PUNTO) return 1;
      // The dialog gets a reference to the record inside m_Edicion and changes it directly, so the
      // record must stay in place while that dialog is open.
      auto* d = new ZonePointCurrentDialog(*r, *this);
      d->SetParentDlg(this);
      Open(d, nullptr);
      return 1;
    }
    default: return 0;
  }
}

int32_t CurrentsDialog::DrawOverlay() {
  LienzoDialogo l(*this);
  m_Edicion.Dibuja(EntornoVista(), l);
  return 0;
}

void CurrentsDialog::OnLeftDown() { m_Edicion.OnLeftDown(CursorDe(*this)); }

// Moves outside every sector are dropped, so m_Edicion gets no cursor position from there.
void CurrentsDialog::OnMouseMove() {
  if (!GetSectorUnderCursor()) return;
  m_Edicion.OnMouseMove(CursorDe(*this), EntornoVista());
}

// --- A zone's point current -----------------------------------------------------------------

ZonePointCurrentDialog::ZonePointCurrentDialog(ZonaCorriente& zona, CurrentsDialog& padre)
    : CEditorDlg((RegistraPlantillasCorrientes(), "IDD_CZ_DESDEPUNTO"), nullptr, nullptr),
      m_Zona(zona),
      m_Padre(padre),
      m_vPuntoInicial(zona.vPunto),
      m_fVelInicial(zona.fVel) {}

// A speed of 2.7 is shown as "2", and the call below then stores 2 in the zone. The constructor
// saved 2.7 beforehand, so Cancel still restores it.
void ZonePointCurrentDialog::LoadFromNode() {
  const float p[3] = {m_Zona.vPunto.x, m_Zona.vPunto.y, m_Zona.vPunto.z};
  WriteVectorInt(ID_PUNTO, p);
  char sz[16];
  std::snprintf(sz, sizeof sz, "%d", det::to_int32(m_Zona.fVel));
  // Setting the text reports a change too: a speed with a fraction is truncated at once.
  SetText(ID_VELOCIDAD, sz);
  OnCommand(EN_CHANGE, ID_VELOCIDAD, 0);
}

// Each change of the text goes straight into the zone. Text that does not start with a number,
// such as an emptied edit, keeps the last speed; the range is not checked until Validate.
int32_t ZonePointCurrentDialog::OnCommand(int32_t iCodigo, int32_t iId, intptr_t /*lDato*/) {
  if (iId != ID_VELOCIDAD || iCodigo != EN_CHANGE) return 0;
  char sz[32] = {};
  GetText(ID_VELOCIDAD, sz, sizeof sz);
  float f = 0;
  if (std::sscanf(sz, "%f", &f) == 1) m_Zona.fVel = f;
  return 1;
}

bool ZonePointCurrentDialog::Validate() {
  if (!HasText(ID_PUNTO)) {
    ShowMessage("Debe especificar un punto de fuga para la zona", "Error", MB_OK);
    return false;
  }
  char sz[32] = {};
  GetText(ID_VELOCIDAD, sz, sizeof sz);
  // atoi gives 0 for an empty text, so a missing speed is refused by the same test as a 4.
  const int32_t v = std::atoi(sz);
  if (v < 1 || v > 3) {
    ShowMessage("El rango de la velocidad debe oscilar entre 1-3", "Error", MB_OK);
    return false;
  }
  return true;
}

// The click and the typed speed have already changed the zone itself, so cancelling has to put
// back both values saved by the constructor.
bool ZonePointCurrentDialog::OnCancel() {
  m_Zona.vPunto = m_vPuntoInicial;
  m_Zona.fVel = m_fVelInicial;
  return true;
}

// A click outside every sector keeps the former point. Otherwise the zone and the edit are updated
// together, so the text shown matches the point in use.
void ZonePointCurrentDialog::OnLeftDown() {
  if (!GetSectorUnderCursor()) return;
  m_Zona.vPunto = GetCursorPoint();
  const float p[3] = {m_Zona.vPunto.x, m_Zona.vPunto.y, m_Zona.vPunto.z};
  WriteVectorInt(ID_PUNTO, p);
}
