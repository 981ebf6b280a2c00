#pragma once
// The element dialogs by template name: the element editor and every dialog of its components,
// doors, windows, patrol entities, footprints and initial viewers.
#include "EditorMisiones/EditorDlg.h"

class EditorDocument;
class EditorNodeHandle;

// The dialog of the template on the handle (its templates registered on first use); null, with
// nothing done, for a template none of them answers.
CEditorDlg* CreaDialogoElementos(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
