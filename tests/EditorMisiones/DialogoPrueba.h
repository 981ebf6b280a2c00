#pragma once
// The dialog tests' common pieces: a test template with one control of each kind the transfers
// use, a dialog that records what the base calls on it, and a fixture with a scratch install
// folder, a window system, scripted boxes and a document.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Base/GestorFicheros.h"
#include "Base/Memoria.h"
#include "Base/SistemaWnd.h"
#include "EditorMisiones/EditorDlg.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNode.h"
#include "EditorMisiones/PlantillasEditor.h"
#include "Support/ArnesEditor.h"
#include "Support/GlobalScope.h"
#include "Support/ScratchDir.h"

namespace dialogo_prueba {

enum : int32_t { ID_POS = 10, ID_ESC = 11, ID_PICK1 = 12, ID_PICK2 = 13, ID_COMBO = 14, ID_LISTA = 15, ID_BARRA = 16, ID_TEXTO = 17 };

inline void RegistraPlantillaPrueba() {
  using T = TControlPlantilla::Tipo;
  TPlantillaDialogo p;
  p.szTitulo = "Editor";
  p.iAncho = 300;
  p.iAlto = 200;
  p.controles = {{ID_POS, T::edicion, ""},   {ID_ESC, T::edicion, ""},   {ID_PICK1, T::check, "?", {}, EST_PULSADOR},
                 {ID_PICK2, T::check, "?", {}, EST_PULSADOR},            {ID_COMBO, T::combo, ""},
                 {ID_LISTA, T::lista, ""},   {ID_BARRA, T::barra, ""},   {ID_TEXTO, T::edicion, ""},
                 {IDOK, T::boton, "OK"},     {IDCANCEL, T::boton, "Cancel"}, {20, T::boton, "+"}, {21, T::boton, "Subir"}};
  RegistraPlantillaDialogo("IDD_PRUEBA_EDITOR", p);
}

// A dialog that records what the base calls on it.
class DlgPrueba : public CEditorDlg {
 public:
  DlgPrueba(EditorNodeHandle* h, EditorDocument* d, const char* szPlantilla = "IDD_PRUEBA_EDITOR")
      : CEditorDlg(szPlantilla, h, d) {}
  bool Validate() override {
    ++validados;
    return valida;
  }
  void SaveToNode() override {
    ++guardados;
    TextToNode(ID_TEXTO, "NOMBRE", false);
  }
  void LoadFromNode() override { NodeToText(ID_TEXTO, "NOMBRE"); }
  void OnChildOK() override { llamadas += "ok "; }
  void OnChildCancel() override { llamadas += "cancel "; }
  void OnChildClosed() override { llamadas += "closed "; }
  void OnKeyPress(int32_t iTecla, bool) override { teclas.push_back(iTecla); }
  void OnLeftDown() override {
    if (IsPickActive()) MousePosToControls(ID_POS, ID_ESC, false, false);
  }
  using CEditorDlg::TogglePickPosition;

  bool valida = true;
  int validados = 0, guardados = 0;
  std::string llamadas;
  std::vector<int32_t> teclas;
};

class DialogoEditor : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!BaseIniciada()) InicializaBase();
    RegistraPlantillaPrueba();
    RegistraPlantillasEditor();
  }
  void SetUp() override {
    ficheros.Init(dir.root().c_str());
    doc.SetOwnsRoot(true);
    raiz = "[ .A [ .NOMBRE uno .B [ .NOMBRE dos ] ] ]";
  }
  void TearDown() override { sistema.Run(); }
  void Carga() {
    dir.write("D.MIS", raiz);
    ASSERT_TRUE(doc.Load("D.MIS"));
  }
  EditorNode* Nodo(std::initializer_list<const char*> claves) {
    EditorNode* p = doc.GetRoot();
    for (const char* k : claves) p = p->GetByKey(k);
    return p;
  }
  // A dialog on the node, opened (as its opener does) with an optional parent.
  DlgPrueba* Abre(EditorNode* pNodo, CEditorDlg* pPadre = nullptr) {
    auto* d = new DlgPrueba(doc.OpenBlockHandle(pNodo), &doc);
    d->SetParentDlg(pPadre);
    CEditorDlg::Open(d, nullptr);
    return d;
  }

  test_support::ScratchDir dir;
  CGestorFicheros ficheros;
  test_support::ScopedGlobal<CGestorFicheros> conFicheros{g_pGestorFicheros, &ficheros};
  // The document outlives the window system, which deletes the dialogs still open.
  EditorDocument doc;
  CSistemaWnd sistema;
  test_support::ScopedGlobal<CSistemaWnd> conSistema{g_pSistemaWnd, &sistema};
  test_support::ScriptedBoxes cajas;
  std::string raiz;
};


}  // namespace dialogo_prueba
