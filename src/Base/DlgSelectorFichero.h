#pragma once
// A small modeless chooser of a file to write or of a folder, inside one of the program's own
// folders (its root, an install name such as "\VELTA\OUTPUT\"): a list of the current folder's
// entries, folders first as "[NAME]", ".." above them below the root; a double click enters a
// folder. The chosen install name goes to the answer when the user accepts; nothing when he
// cancels. It never leaves its root: names are single components without separators, and entries
// on disk whose names are not are not listed. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Base/SistemaWnd.h"

class CDlgSelectorFichero final : public CDialogoBase {
 public:
  static constexpr const char* PLANTILLA = "D_SELECTOR_FICHERO";
  static constexpr const char* TOKEN = "SELECTORFICHERO";
  enum : int32_t { ID_LISTA = 1100, ID_NOMBRE = 1101, ID_CARPETA = 1102 };
  enum class Modo { guardar, carpeta };
  using Respuesta = std::function<void(const std::string& sRuta)>;

  // Opens at the root with `szNombre` (guardar) as the proposed file name.
  bool Crea(Modo modo, const char* szRaiz, const char* szNombre, Respuesta respuesta);
  // Whether a name is one plain component: not empty, not "." or "..", no separators, drive
  // colons or wildcards, shorter than a path can hold.
  static bool NombreValido(const std::string& sNombre);

  // The folder shown, as an install name ending with a backslash.
  std::string CarpetaActual() const;
  int AlComando(int32_t iCodigo, uint64_t wParam, int64_t lParam) override;
  int Valida() override;
  void Aplica() override;

 private:
  struct TEntrada {
    std::string sNombre;
    bool bCarpeta = false;
  };
  void Rellena();
  void Abre(int32_t iIndice);

  Modo m_Modo = Modo::guardar;
  std::string m_sRaiz;
  std::vector<std::string> m_Camino;  // the folders entered below the root
  std::vector<TEntrada> m_Entradas;   // the list's items, in order
  Respuesta m_Respuesta;
};
