// CEditorDlg's fillers: the names of the class registries, of the running world's things and of
// data files, into list and combo boxes; each empties its control first, adds its entries in
// order and selects the first, unless said otherwise.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/LeeFicheroEntero.h"
#include "EditorMisiones/EditorDlg.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/ListasDatos.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/Pegotes.h"
#include "Juego/Armas/ListaArmas.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Platform/Directory.h"

namespace {

// The first row names "nothing" when one is given, then every row of the registry in its order.
template <class Base>
void RellenaRegistro(CEditorDlg& d, int32_t iCombo, const char* szNinguno, const TRegistroClases<Base>& r) {
  // In a combo that keeps the order of adding, registry row i sits at entry i + 1 when szNinguno
  // is given and at entry i when it is null. Code that turns a selection back into a row has to
  // allow for that shift.
  d.ComboReset(iCombo);
  if (szNinguno) d.ComboAdd(iCombo, szNinguno);
  for (const auto& fila : r.GetFilas()) d.ComboAdd(iCombo, fila.szNombre);
  d.ComboSetCurSel(iCombo, 0);
}

// Only the letters a to z change, whatever the locale: accented bytes above 127, such as \xF3,
// stay as they are.
char Mayuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

void CEditorDlg::FillBehaviourCombo(int32_t iCombo) {
  RellenaRegistro(*this, iCombo, "(sin comportamiento)", g_RegistroComportamientos);
}
void CEditorDlg::FillMotorCombo(int32_t iCombo) { RellenaRegistro(*this, iCombo, "(sin motor)", g_RegistroMotores); }
void CEditorDlg::FillViewCombo(int32_t iCombo) { RellenaRegistro(*this, iCombo, "(sin vista)", g_RegistroVistas); }
void CEditorDlg::FillSelectionZoneCombo(int32_t iCombo) {
  RellenaRegistro(*this, iCombo, "(sin zona de selecci\xF3n)", g_RegistroZonasSeleccion);
}
void CEditorDlg::FillCollisionVolumeCombo(int32_t iCombo) {
  RellenaRegistro(*this, iCombo, "(sin volumen de colisi\xF3n)", g_RegistroVolumenes);
}
void CEditorDlg::FillAnimatorCombo(int32_t iCombo) { RellenaRegistro(*this, iCombo, "(sin animador)", g_RegistroAnimadores); }
// Null means no "nothing" row: the first registered action is the one selected at the start, and
// an empty registry gives an empty combo.
void CEditorDlg::FillActionCombo(int32_t iCombo) { RellenaRegistro(*this, iCombo, nullptr, g_RegistroAcciones); }
void CEditorDlg::FillUserActionCombo(int32_t iCombo) { RellenaRegistro(*this, iCombo, nullptr, g_RegistroAccionesUsuario); }

// States are added by rising number from 0, so in an unsorted combo the entry index is the state
// number.
void CEditorDlg::FillPostureCombo(int32_t iCombo) {
  ComboReset(iCombo);
  for (int32_t i = 0; i < NUM_ESTADOS_LOGICOS; ++i) ComboAdd(iCombo, NombreEstadoLogico(i));
  ComboSetCurSel(iCombo, 0);
}

// Adds to what the combo already holds, with no reset. Type 0 is left out, so in a combo that was
// empty and does not sort, entry 0 is type 1 and entry k - 1 is type k.
void CEditorDlg::FillShotProfileCombo(int32_t iCombo) {
  for (int32_t k = 1; k < NUM_TIPOS_ARMA_DISPARADOR; ++k) ComboAdd(iCombo, NombreTipoArma(k));
  ComboSetCurSel(iCombo, 0);
}

void CEditorDlg::FillScenarioCombo(int32_t iCombo) {
  ComboReset(iCombo);
  // Without a world the loop does not run and the combo stays empty. A scenario with a null name
  // is skipped, so the entries after it no longer match their scenario numbers: if scenario 1 has
  // no name, scenario 2 is entry 1.
  for (int32_t i = 0; g_pMundo && i < g_pMundo->GetNumEscenarios(); ++i)
    if (const char* sz = g_pMundo->GetNombreEscenario(i)) ComboAdd(iCombo, sz);
  ComboSetCurSel(iCombo, 0);
}

void CEditorDlg::FillCableCombo(int32_t iCombo) {
  ComboReset(iCombo);
  // This entry is present even without a world, so the selection of entry 0 below means "no cable"
  // and not the first cable.
  ComboAdd(iCombo, "<sin_cable>");
  if (g_pMundo)
    for (auto* n = g_pMundo->m_lCables.Primero(); n; n = g_pMundo->m_lCables.Siguiente(n))
      if (n->m_Elemento && n->m_Elemento->GetNombre()) ComboAdd(iCombo, n->m_Elemento->GetNombre());
  ComboSetCurSel(iCombo, 0);
}

// Lists the tokens of the world's units whose m_eTipoInfoEspecial equals iTipo. The entry index
// says nothing about the unit's place in the world's list, because units of other types are passed
// over.
void CEditorDlg::FillUnitCombo(int32_t iCombo, int32_t iTipo) {
  ComboReset(iCombo);
  if (g_pMundo)
    for (auto* n = g_pMundo->m_lBichos.m_Lista.Primero(); n; n = g_pMundo->m_lBichos.m_Lista.Siguiente(n))
      if (IBicho* b = n->m_Elemento; b && b->m_eTipoInfoEspecial == iTipo) ComboAdd(iCombo, b->m_szToken);
  ComboSetCurSel(iCombo, 0);
}

void CEditorDlg::FillZoneCombo(int32_t iCombo, int32_t iEscenario) {
  ComboReset(iCombo);
  const CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
  // The zones have no count here: the first index for which GetZona gives null ends the list. A
  // null map, from a missing world or scenario, gives an empty combo.
  for (uint32_t i = 0; pMapa && pMapa->GetZona(i); ++i) ComboAdd(iCombo, pMapa->GetZona(i)->m_szNombre);
  ComboSetCurSel(iCombo, 0);
}

// With no world, a negative scenario, no background or no destructions it returns before the
// reset, so the combo keeps the entries and the selection it had.
void CEditorDlg::FillMapDestructionCombo(int32_t iCombo, int32_t iEscenario) {
  const GEFondo3D* pFondo = g_pMundo && iEscenario >= 0 ? g_pMundo->GetFondo(iEscenario) : nullptr;
  const GEDestrucciones* d = pFondo ? &pFondo->m_Destrucciones : nullptr;
  if (!d || d->GetNumDestrucciones() == 0) return;
  ComboReset(iCombo);
  for (int32_t i = 0; i < d->GetNumDestrucciones(); ++i)
    if (const GEDestruccionMapa* p = d->GetDestruccion(i)) ComboAdd(iCombo, p->m_szNombre);
  ComboSetCurSel(iCombo, 0);
}

void CEditorDlg::FillFacadeCombo(int32_t iCombo) {
  ComboReset(iCombo);
  int32_t i = 0;
  if (g_pMundo)
    for (auto* n = g_pMundo->m_lFachadas.Primero(); n; n = g_pMundo->m_lFachadas.Siguiente(n), ++i) {
      // The longest line is 36 characters, with two numbers of 11 characters each, so 64 bytes
      // hold it with its terminator.
      char sz[64];
      std::snprintf(sz, sizeof(sz), "Fachada(%d) Id(%d)", i, n->m_Elemento ? n->m_Elemento->GetId() : -1);
      ComboAdd(iCombo, sz);
    }
  ComboSetCurSel(iCombo, 0);
}

// Adds to the combo without emptying it. When the list file can't be read, both entries and
// selection are left untouched.
void CEditorDlg::FillSoundCombo(int32_t iCombo) {
  std::unique_ptr<char[]> pTexto = LeeFicheroEntero("DATA\\SONIDOS\\sonidos.lis");
  if (!pTexto) return;
  for (const std::string& s : SonidosDeLista(pTexto.get())) ComboAdd(iCombo, s.c_str());
  ComboSetCurSel(iCombo, 0);
}

// Each text adds one line to both lists, so in unsorted lists that started out with equal lengths
// the same index gives the id and its text. Neither list is emptied first and no line is selected.
void CEditorDlg::FillTextIdLists(int32_t iListaIds, int32_t iListaTextos) {
  std::unique_ptr<char[]> pTexto = LeeFicheroEntero("DATA\\STR\\global.str");
  if (!pTexto) return;
  for (const TLineaTexto& l : LineasDeTextos(pTexto.get())) {
    ListAdd(iListaIds, l.id.c_str());
    ListAdd(iListaTextos, l.texto.c_str());
  }
}

void CEditorDlg::FillInterfaceMacroCombo(int32_t iCombo) {
  // The last arguments drop the extension and set no attribute filter: a file IT_PUERTA.MAC is
  // listed as "IT_PUERTA".
  FillFileNames("DATA\\MACROS\\", "IT_*.MAC", iCombo, true, false, 0);
}

// Lists the macros without their extension and then takes out three names. The search starts again
// from the top after each deletion, because the lines below have moved up, and goes on until the
// name is no longer found. The names are written without ".MAC" since the extension is already
// gone by then.
void CEditorDlg::FillMacroList(int32_t iLista) {
  FillFileNames("\\DATA\\MACROS", "*.MAC", iLista, false, false, 0);
  for (const char* szFuera : {"TRANSFER", "VENTANA_INTERIOR", "VENTANA"})
    for (int i; (i = ListFindExact(iLista, -1, szFuera)) >= 0;) ListDelete(iLista, i);
}

// The extension is kept here and in the next two, so the entry is the full file name in capitals.
void CEditorDlg::FillAnimCombo(int32_t iCombo) { FillFileNames("DATA\\ANIMS\\", "*.ANI", iCombo, true, true, 0); }
void CEditorDlg::FillAnim2Combo(int32_t iCombo) { FillFileNames("DATA\\ANIMS\\", "*.AN2", iCombo, true, true, 0); }
void CEditorDlg::FillAbiCombo(int32_t iCombo) { FillFileNames("DATA\\ANIMS\\ABI\\", "*.ABI", iCombo, true, true, 0); }

// Shared by the file fillers above. uMascara 0 lets all entries through, folders included;
// otherwise an entry needs at least one of the mask's bits. The control is emptied before the
// folder is resolved, so a null folder or an unresolved path leaves it empty. Lines follow the
// order in which list_directory gives them.
void CEditorDlg::FillFileNames(const char* szCarpeta, const char* szPatron, int32_t iControl, bool /*bCombo*/,
                               bool bConExtension, uint32_t uMascara) {
  // Combo and list boxes share the control model: one set of wrappers serves both.
  ListReset(iControl);
  // The search is under the install folder (never a fixed drive).
  const std::string carpeta = g_pGestorFicheros && szCarpeta ? g_pGestorFicheros->RutaHost(szCarpeta) : std::string();
  if (carpeta.empty()) return;
  for (const platform::DirectoryEntry& e : platform::list_directory(carpeta, szPatron ? szPatron : "*.*")) {
    // The platform's entry flags are turned into Windows attribute bits, the form uMascara is in.
    // A read-only file carries both NORMAL and READONLY here, so either bit in the mask lets it
    // through.
    const uint32_t uAtributos = (e.directory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL) |
                                (e.read_only ? FILE_ATTRIBUTE_READONLY : 0u);
    if (uMascara != 0 && (uAtributos & uMascara) == 0) continue;
    std::string nombre = e.name;
    for (char& c : nombre) c = Mayuscula(c);
    // The cut is at the first dot, not the last: "A.B.MAC" becomes "A". A name without a dot stays
    // whole, as find then gives npos.
    if (!bConExtension) nombre = nombre.substr(0, nombre.find('.'));
    ListAdd(iControl, nombre.c_str());
  }
  ListSetCurSel(iControl, 0);
}

// --- The element tree -------------------------------------------------------------------------

namespace {

// What stays the same through the whole recursion. szTexto is one scratch buffer shared by all
// depths, used both for an element's name and for the lines read back from the list, so a text
// that is needed later must be copied out of it.
struct TRellenoElementos {
  CEditorDlg& dlg;
  int32_t iLista;
  bool bOrdenada;
  char szTexto[CEditorDlg::TAM_TEXTO] = {};
};

// An element's name and nested list: a macro instance's parameters "token" and "bichos", a
// block's keys "TOKEN" and "BICHOS".
void NombreYLista(EditorNode& e, TRellenoElementos& r, std::string& nombre, EditorNode*& pAnidada) {
  // Emptied first, so that an element without a token gets an empty name and not the one of the
  // element before it.
  r.szTexto[0] = '\0';
  if (e.IsMacro()) {
    e.GetParamText("token", r.szTexto, sizeof(r.szTexto), 0);
    pAnidada = e.GetParam("bichos");
  } else {
    e.GetKeyText("TOKEN", r.szTexto, sizeof(r.szTexto));
    pAnidada = e.GetByKey("BICHOS");
  }
  nombre = r.szTexto;
}

// Inserts the accepted elements of one list, each followed by its nested ones, two blanks deeper
// per level. iPosicion is where the next line goes; it is a reference, so after the recursion it
// stands past the whole subtree and the next sibling lands below it.
void AnadeElementos(TRellenoElementos& r, EditorNode* pLista, int32_t iProfundidad, int32_t& iPosicion) {
  for (int32_t i = 0; pLista && i < pLista->GetCount(); ++i) {
    EditorNode* e = pLista->GetChild(i);
    // A refused element takes its nested list with it, since the recursion is only reached past
    // this test.
    if (!e || !r.dlg.AcceptElement(e)) continue;
    std::string nombre;
    EditorNode* pAnidada = nullptr;
    NombreYLista(*e, r, nombre, pAnidada);
    const std::string linea = std::string(size_t(iProfundidad) * 2, ' ') + nombre;
    int32_t iAqui = iPosicion;
    if (iProfundidad == 0 && r.bOrdenada) {
      // Before the first top-level line that sorts after it.
      iAqui = r.dlg.ListGetCount(r.iLista);
      for (int32_t k = 0; k < r.dlg.ListGetCount(r.iLista); ++k) {
        r.dlg.ListGetText(r.iLista, k, r.szTexto, sizeof(r.szTexto));
        // Nested lines begin with a blank and are passed over, so a new element never splits
        // another's subtree. With "B" and "  x" listed, "A" goes in at 0 and its children from 1,
        // giving A, B, "  x". The order is by byte, capitals before small letters, and equal names
        // keep their order of arrival.
        if (r.szTexto[0] != ' ' && std::strcmp(r.szTexto, linea.c_str()) > 0) {
          iAqui = k;
          break;
        }
      }
    }
    r.dlg.ListInsert(r.iLista, iAqui, linea.c_str());
    iPosicion = iAqui + 1;
    if (pAnidada) AnadeElementos(r, pAnidada, iProfundidad + 1, iPosicion);
  }
}

}  // namespace

// bOrdenada sorts the top level only; nested elements keep the order of their list. No line is
// selected, and a null pLista leaves the list empty.
void CEditorDlg::FillElementList(int32_t iLista, EditorNode* pLista, bool bOrdenada) {
  ListReset(iLista);
  TRellenoElementos r{*this, iLista, bOrdenada};
  int32_t iPosicion = 0;
  AnadeElementos(r, pLista, 0, iPosicion);
}
