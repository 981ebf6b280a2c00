// The placeholder dialogs, one row per template.
#include "EditorMisiones/DialogosProvisionales.h"

#include <cstring>
#include <map>
#include <string>

#include "Base/Log.h"
#include "Base/SistemaWnd.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"

namespace {

struct TProvisional {
  const char* szPlantilla;
  const char* szTitulo;
};

// STAND-IN(subsystem 30): the element dialogs and the dialogs of nested values.
constexpr TProvisional kElementos[] = {
    {"IDD_VISORES", "Posici\xF3n inicial del visor"},
    {"IDD_HUELLAS", "Huellas"},
    {"IDD_ELEMENTOS", "Elemento"},
    {"IDD_ENTEPATRULLA", "Ente patrulla"},
    {"IDD_VENTANAINTERIOR", "Ventana interior"},
    {"IDD_PUERTASECTOR", "Puerta de sector"},
    {"IDD_CPUERTAINTERIOR", "Puerta interior"},
    {"IDD_CPUERTAEXTERIOR", "Puerta exterior"},
    {"IDD_DISPARADOR", "Disparador"},
    {"IDD_VIGILADOR", "Vigilador"},
    {"IDD_CESCALA", "Escala"},
    {"IDD_CTANQUE", "Tanque"},
    {"IDD_CCAMION", "Cami\xF3n"},
    {"IDD_CVALLA", "Valla"},
    {"IDD_CTRANSFER", "Transfer"},
};

const TProvisional* Busca(const char* szPlantilla) {
  if (!szPlantilla) return nullptr;
  for (const TProvisional& p : kElementos)
    if (std::strcmp(p.szPlantilla, szPlantilla) == 0) return &p;
  return nullptr;
}

enum : int32_t { ID_AVISO = 10, ID_TEXTO = 11 };

void RegistraPlantilla(const TProvisional& p) {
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
    if (texto.size() > TAM_TEXTO - 1) texto.resize(TAM_TEXTO - 1);
    SetText(ID_TEXTO, texto.c_str());
  }
  // Accepted, the node stays as it was: the edit is dropped, the opener told it was accepted.
  bool OnOK() override {
    if (ChildOpenGuard()) return false;
    if (m_pHandle && m_pDocument) {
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

namespace {

std::map<std::string, FabricaDialogo>& Fabricas() {
  static std::map<std::string, FabricaDialogo> fabricas;
  return fabricas;
}

}  // namespace

void RegistraFabricaDialogo(const char* szPlantilla, FabricaDialogo fnFabrica) {
  if (szPlantilla && fnFabrica) Fabricas()[szPlantilla] = fnFabrica;
}

bool EsDialogoProvisional(const char* szPlantilla) {
  return Busca(szPlantilla) != nullptr && (!szPlantilla || !Fabricas().count(szPlantilla));
}

CEditorDlg* CreaDialogoProvisional(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento) {
  if (szPlantilla)
    if (const auto f = Fabricas().find(szPlantilla); f != Fabricas().end()) return f->second(pHandle, pDocumento);
  const TProvisional* p = Busca(szPlantilla);
  if (!p) {
    GLOG("ERR: [Editor] No hay di\xE1logo %s\n", szPlantilla ? szPlantilla : "(nulo)");
    if (pHandle && pDocumento) {
      pHandle->Abandon();
      pDocumento->CloseHandle(pHandle);
    }
    return nullptr;
  }
  RegistraPlantilla(*p);
  return new DialogoProvisional(szPlantilla, pHandle, pDocumento);
}
