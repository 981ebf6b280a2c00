#pragma once
// The dialog of a template, for the openers that know only its name (nested values, section
// buttons, element components).
#include "EditorMisiones/EditorDlg.h"

class EditorDocument;
class EditorNodeHandle;

// The dialog of the template on the handle (which it then owns); null for a template no dialog
// has, logged, the handle closed.
CEditorDlg* CreaDialogoPlantilla(const char* szPlantilla, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
// A dialog registered by its template's name; registered makers are asked first.
using FabricaDialogo = CEditorDlg* (*)(EditorNodeHandle* pHandle, EditorDocument* pDocumento);
void RegistraFabricaDialogo(const char* szPlantilla, FabricaDialogo fnFabrica);
