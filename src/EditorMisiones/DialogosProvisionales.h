#pragma once
// The dialogs that edit the mission's sections, elements and nested values, as far as this editor
// has them yet: each opens on its node, shows the node's text read-only, and commits nothing.
#include "EditorMisiones/EditorDlg.h"

class EditorDocument;
class EditorNodeHandle;

// The dialog of the template on the handle (which it then owns); null for a template it does not
// know, the handle closed.
CEditorDlg* CreaDialogoProvisional(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
// A real dialog for a template: CreaDialogoProvisional makes it in place of the placeholder.
using FabricaDialogo = CEditorDlg* (*)(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
void RegistraFabricaDialogo(const char* szPlantilla, FabricaDialogo fnFabrica);
// Whether the template is one of these placeholders.
bool EsDialogoProvisional(const char* szPlantilla);
