// The element dialogs' factory and what they share.
#include "EditorMisiones/DialogosElementos.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EditorMisiones/DialogoAcciones.h"
#include "EditorMisiones/DialogoElemento.h"
#include "EditorMisiones/DialogoEscala.h"
#include "EditorMisiones/DialogosComponentes.h"
#include "EditorMisiones/DialogosComportamientos.h"
#include "EditorMisiones/DialogosEntes.h"
#include "EditorMisiones/DialogosElementos_local.h"
#include "EditorMisiones/FabricaDialogos.h"
#include "EditorMisiones/DialogoListaPalabras.h"
#include "EditorMisiones/DialogosPuertas.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorPalabras_local.h"

namespace dialogos_elementos {

namespace {

// Opens the element dialogs by template name and holds the helpers they share. AbreBloque and
// AbreLista turn a node into a handle, and AbreEn creates the dialog on it, sets its parent and
// opens it. Subbloque can supply the node first, creating an empty one when the key is missing.
// CreaDialogoElementos registers the templates on its first call, then asks each family's factory
// in turn until one answers.
CEditorDlg* AbreEn(CEditorDlg& padre, EditorNodeHandle* h, const char* szPlantilla, const char* szSufijo) {
  if (!h) return nullptr;
  CEditorDlg* d = CreaDialogoPlantilla(szPlantilla, h, padre.GetDocument());
  if (!d) return nullptr;
  d->SetParentDlg(&padre);
  CEditorDlg::Open(d, szSufijo);
  return d;
}

}  // namespace

CEditorDlg* AbreBloque(CEditorDlg& padre, EditorNode* pNodo, const char* szPlantilla, const char* szSufijo) {
  EditorDocument* doc = padre.GetDocument();
  // A null node is accepted, so the result of Subbloque can be passed in without a test.
  if (!pNodo || !doc) return nullptr;
  return AbreEn(padre, doc->OpenBlockHandle(pNodo), szPlantilla, szSufijo);
}

CEditorDlg* AbreLista(CEditorDlg& padre, EditorNode* pNodo, const char* szPlantilla) {
  EditorDocument* doc = padre.GetDocument();
  if (!pNodo || !doc) return nullptr;
  return AbreEn(padre, doc->OpenListHandle(pNodo, false), szPlantilla, nullptr);
}

EditorNode* Subbloque(EditorNodeHandle* pHandle, const char* szClave, bool bLista) {
  if (!pHandle) return nullptr;
  // An existing value is returned whatever its type; bLista just decides what is created when the
  // key is missing.
  if (EditorNode* p = pHandle->GetByKey(szClave)) return p;
  if (bLista) {
    EditorListNode vacia;
    pHandle->SetNode(szClave, &vacia);
  } else {
    EditorBlockNode vacio;
    pHandle->SetNode(szClave, &vacio);
  }
  // Read again through the handle, because the empty node given to SetNode is a local that is gone
  // by now.
  return pHandle->GetByKey(szClave);
}

std::string TresPalabras(const char* szTexto) {
  std::vector<std::string> w = editor_palabras::Palabras(szTexto, 3);
  if (w.empty()) return {};
  while (w.size() < 3) w.emplace_back("0");
  // "10 20" becomes "10 20 0". An empty text has already returned empty, so an unset position is
  // not turned into the origin.
  return w[0] + " " + w[1] + " " + w[2];
}

void LeeTres(const char* szTexto, float afVector[3]) {
  // Cleared first, because sscanf stops at the first word it cannot read and leaves the rest
  // untouched: "5 x 7" gives 5, 0, 0.
  afVector[0] = afVector[1] = afVector[2] = 0;
  if (szTexto) std::sscanf(szTexto, "%g %g %g", &afVector[0], &afVector[1], &afVector[2]);
}

TVector3 Punto(CEditorDlg& d, int32_t iControl) {
  char sz[CEditorDlg::TAM_TEXTO] = {};
  d.GetText(iControl, sz, sizeof sz);
  float v[3];
  LeeTres(sz, v);
  return {v[0], v[1], v[2]};
}

std::string Texto(CEditorDlg& d, int32_t iControl, int32_t iTam) {
  // At least one byte is allocated, so a size of zero or less still leaves a valid, terminated
  // buffer.
  std::vector<char> sz(static_cast<size_t>(iTam > 0 ? iTam : 1), '\0');
  d.GetText(iControl, sz.data(), static_cast<int32_t>(sz.size()));
  return sz.data();
}

void Registra(const char* szPlantilla, const char* szTitulo, int32_t iAncho, int32_t iAlto,
              std::vector<TControlPlantilla> controles) {
  // The first registration of a name stands; a later one with the same name is ignored.
  if (BuscaPlantillaDialogo(szPlantilla)) return;
  // For a dialog of 340 by 300, OK lands at x 200 and Cancel at 268, both at y 268, leaving 8
  // pixels between them.
  controles.push_back(Control(IDOK, Tipo::boton, "OK", iAncho - 140, iAlto - 32, 60, 24, EST_POR_DEFECTO));
  controles.push_back(Control(IDCANCEL, Tipo::boton, "Cancel", iAncho - 72, iAlto - 32, 60, 24));
  TPlantillaDialogo p;
  p.szTitulo = szTitulo;
  p.iAncho = iAncho;
  p.iAlto = iAlto;
  p.controles = std::move(controles);
  RegistraPlantillaDialogo(szPlantilla, std::move(p));
}

}  // namespace dialogos_elementos

CEditorDlg* CreaDialogoElementos(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento) {
  // The static's initialiser runs once, on the first call, and before the name is tested, so the
  // layouts are in place before a dialog is built.
  static const bool s_bRegistradas = [] {
    RegistraPlantillasComponentes();
    RegistraPlantillaElemento();
    RegistraPlantillaEscala();
    RegistraPlantillasComportamientos();
    RegistraPlantillasEntes();
    RegistraPlantillasPuertas();
    return true;
  }();
  (void)s_bRegistradas;
  if (!szPlantilla) return nullptr;
  // The list dialogs the element dialogs open.
  if (std::strcmp(szPlantilla, "IDD_ACCIONES") == 0) return new ActionsDialog(pHandle, pDocumento);
  if (std::strcmp(szPlantilla, "IDD_LISTAELEMS") == 0) return new WordListDialog(pHandle, pDocumento, true);
  using Fabrica = CEditorDlg* (*)(const char*, EditorNodeHandle*, EditorDocument*);
  // The first factory to return a dialog wins, so the order matters if two of them answer the same
  // name.
  for (Fabrica f : {CreaDialogoComponente, CreaDialogoElemento, CreaDialogoEscala, CreaDialogoComportamiento,
                    CreaDialogoEnte, CreaDialogoPuerta})
    if (CEditorDlg* d = f(szPlantilla, pHandle, pDocumento)) return d;
  return nullptr;
}
