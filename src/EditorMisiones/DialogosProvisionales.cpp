// The placeholder dialogs, one row per template.
#include "EditorMisiones/DialogosProvisionales.h"

#include <cstring>
#include <string>

#include "Base/Log.h"
#include "Base/SistemaWnd.h"
#include "EditorMisiones/DialogosElementos.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"

namespace {

struct TProvisional {
  const char* szPlantilla;
  const char* szTitulo;
};

// STAND-IN(subsystem 29): the map-element dialogs of the section openers and of the rail and
// spline values.
constexpr TProvisional kMapa[] = {
    {"IDD_ESCENARIOS", "Escenarios"},
    {"IDD_RAILSYSTEM", "Railes"},
    {"IDD_MAPAINVASION", "Mapa de invasi\xF3n"},
    {"IDD_PAREDESGOLPEABLES", "Paredes golpeables"},
    {"IDD_TRANSFERS", "Corresp. transfers"},
    {"IDD_DETECTORESEXPLOSION", "Detectores explosi\xF3n"},
    {"IDD_AUTOTRANSFER", "Autotransfers"},
    {"IDD_FAROLAS", "Farolas"},
    {"IDD_ZONASFLOTANTES", "Zonas flotantes de sectores"},
    {"IDD_CHUMINADAS", "Chuminadas"},
    {"IDD_SOMBRAS", "Sombras"},
    {"IDD_RUTASRAILES", "Rutas de railes"},
    {"IDD_SPLINEPATH", "Spline path"},
    {"IDD_ROUTELIST", "Rutas"},
};

// STAND-IN(subsystem 30): the element dialogs and the dialogs of nested values.
constexpr TProvisional kElementos[] = {
    {"IDD_AUS", "Acciones de usuario"},
    {"IDD_MARCOPUERTA", "Marco de puerta"},
    {"IDD_LISTAVECTOR3D", "Lista de vectores"},
    {"IDD_ZCYLINDER", "Cilindro"},
    {"IDD_ZPOLY3D", "Pol\xEDgono 3D"},
    {"IDD_ZCHARCO", "Charco"},
    {"IDD_LINEXTRU", "L\xEDnea extruida"},
    {"IDD_VOLCOLPOLY", "Volumen de colisi\xF3n"},
    {"IDD_CPOSTE", "Poste"},
    {"IDD_CPISTA", "Pista"},
    {"IDD_ZSPHERE", "Esfera"},
    {"IDD_ZPOLYSAPELO", "Pol\xEDgono sapelo"},
    {"IDD_CTPASAR", "Pasar"},
};

// STAND-IN(subsystem 28): the mission logic's and the interface's own editors (rules, reactions,
// end of mission, demo mode, flags, interlude events, subinterface items, one ambient sound).
constexpr TProvisional kReglas[] = {
    {"IDD_LISTAREGLAS", "Reglas"},
    {"IDD_IREACTS", "Reactividades"},
    {"IDD_IFINMISION", "Fin de misi\xF3n"},
    {"IDD_IMODODEMO", "Modo demo"},
    {"IDD_LISTAEVENTOSINTERLUDIO", "Eventos de interludio"},
    {"IDD_ITS", "Items del subinterfaz"},
    {"IDD_SONIDOAMBIENTE", "Sonido ambiental"},
};

// The comparison is exact and case-sensitive, and a null name finds nothing. The result points
// into a constant table, so it stays valid for the whole run and must not be freed.
const TProvisional* Busca(const char* szPlantilla) {
  if (!szPlantilla) return nullptr;
  for (const TProvisional& p : kReglas)
    if (std::strcmp(p.szPlantilla, szPlantilla) == 0) return &p;
  for (const TProvisional& p : kMapa)
    if (std::strcmp(p.szPlantilla, szPlantilla) == 0) return &p;
  for (const TProvisional& p : kElementos)
    if (std::strcmp(p.szPlantilla, szPlantilla) == 0) return &p;
  return nullptr;
}

enum : int32_t { ID_AVISO = 10, ID_TEXTO = 11 };

void RegistraPlantilla(const TProvisional& p) {
  // The layout is registered on the first opening and found here on later ones, so calling this
  // before each dialog costs just a lookup. A layout already registered under the name is kept,
  // whoever put it there.
  if (BuscaPlantillaDialogo(p.szPlantilla)) return;
  using T = TControlPlantilla::Tipo;
  TPlantillaDialogo d;
  d.szTitulo = p.szTitulo;
  d.iAncho = 320;
  d.iAlto = 150;
  d.controles = {{ID_AVISO, T::texto, "Este di\xE1logo a\xFAn no edita: muestra el valor tal como est\xE1", {8, 8, 304, 20}},
                 {ID_TEXTO, T::edicion, "", {8, 32, 304, 76}, EST_SOLO_LECTURA},
                 {IDOK, T::boton, "OK", {172, 116, 60, 24}, EST_POR_DEFECTO},
                 {IDCANCEL, T::boton, "Cancel", {244, 116, 60, 24}}};
  RegistraPlantillaDialogo(p.szPlantilla, std::move(d));
}

class DialogoProvisional final : public CEditorDlg {
 public:
  DialogoProvisional(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento)
      : CEditorDlg(szPlantilla, pHandle, pDocumento) {}

  void LoadFromNode() override {
    std::string texto;
    if (m_pHandle && m_pHandle->GetNode()) m_pHandle->GetNode()->AppendFlatText(texto, false);
    // The text is cut to leave one place for the terminating zero in a buffer of TAM_TEXTO
    // characters.
    if (texto.size() > TAM_TEXTO - 1) texto.resize(TAM_TEXTO - 1);
    SetText(ID_TEXTO, texto.c_str());
  }
  // Accepted, the node stays as it was: the edit is dropped, the opener told it was accepted.
  bool OnOK() override {
    // This test comes before anything is closed, so a refused OK leaves the handle and the parent
    // untouched.
    if (ChildOpenGuard()) return false;
    if (m_pHandle && m_pDocument) {
      // The handle is abandoned before the document closes it, which is what drops the edit. The
      // pointer is then cleared so that later code in this dialog can't reach a closed handle.
      m_pHandle->Abandon();
      m_pDocument->CloseHandle(m_pHandle);
      m_pHandle = nullptr;
    }
    if (m_pParentDlg) {
      m_pParentDlg->OnChildOK();
      m_pParentDlg->OnChildClosed();
    }
    return true;
  }
};

}  // namespace

bool EsDialogoProvisional(const char* szPlantilla) { return Busca(szPlantilla) != nullptr; }

CEditorDlg* CreaDialogoProvisional(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento) {
  // A dialog from CreaDialogoElementos wins over a table row of the same name, so a row can stay
  // in the tables after its real dialog exists.
  if (CEditorDlg* d = CreaDialogoElementos(szPlantilla, pHandle, pDocumento)) return d;
  const TProvisional* p = Busca(szPlantilla);
  if (!p) {
    GLOG("ERR: [Editor] No hay di\xE1logo %s\n", szPlantilla ? szPlantilla : "(nulo)");
    // No dialog will own the handle on this path, so it has to be closed here.
    if (pHandle && pDocumento) {
      pHandle->Abandon();
      pDocumento->CloseHandle(pHandle);
    }
    return nullptr;
  }
  RegistraPlantilla(*p);
  return new DialogoProvisional(szPlantilla, pHandle, pDocumento);
}
