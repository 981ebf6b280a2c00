#pragma once
// The list dialog of a map section whose entries are blocks (floating zones, explosion detectors,
// hittable walls): one line per entry, its name key's text (an empty line when it has none, so
// that lines and entries keep their indexes); "+" appends a new entry bearing only its placeholder
// name and opens it, "-" deletes the selected entry, "?" or a double click opens it; the lines are
// refilled when the entry's dialog closes.
#include <cstdint>

#include "EditorMisiones/EditorDlg.h"

class EditorBlockHandle;

class SectionListDialog final : public CEditorDlg {
 public:
  struct TTipo {
    const char* szPlantilla;
    int32_t iLista, iMas, iMenos, iEdita;
    const char* szClaveNombre;  // the key each line shows
    const char* szNombreNuevo;  // a new entry's name
    CEditorDlg* (*fnCreaEntrada)(EditorBlockHandle* pHandle, EditorDocument* pDocumento);
  };
  SectionListDialog(const TTipo& tipo, EditorNodeHandle* pHandle, EditorDocument* pDocumento);
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  void LoadFromNode() override;
  void OnChildClosed() override { LoadFromNode(); }
  const TTipo& Tipo() const { return m_Tipo; }

 private:
  void OpenEntry(int32_t iIndice);
  const TTipo& m_Tipo;
};

// A list dialog's template: the list, "+", "-" and "?" beside it, the help text, OK and Cancel.
void RegistraPlantillaListaSeccion(const SectionListDialog::TTipo& tipo, const char* szTitulo, const char* szAyuda);
