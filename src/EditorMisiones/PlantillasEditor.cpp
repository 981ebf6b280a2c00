// The editor core's dialog templates, as the program's resources would hold them: sizes and places
// in pixels of the client area (the resources' dialog units at 1.5 pixels across and 1.625 down).
// Static texts that no code addresses take negative ids, one each.
#include "EditorMisiones/PlantillasEditor.h"

#include <utility>

#include "Base/SistemaWnd.h"
#include "EditorMisiones/DialogoAcciones.h"
#include "EditorMisiones/DialogoListaPalabras.h"
#include "EditorMisiones/DialogoDeslizadorAltura.h"
#include "EditorMisiones/DialogoListaVectores.h"
#include "EditorMisiones/DialogosDetectoresParedes.h"
#include "EditorMisiones/DialogosTransfers.h"
#include "EditorMisiones/DialogosZonasFlotantes.h"
#include "EditorMisiones/DialogoTips.h"
#include "EditorMisiones/DialogosBancoCables.h"
#include "EditorMisiones/DialogosMision.h"
#include "EditorMisiones/DialogosSecciones.h"
#include "EditorMisiones/HerramientaColisiones.h"

namespace {

using T = TControlPlantilla::Tipo;

// Dialog units to pixels.
constexpr int32_t H(int32_t x) { return x * 3 / 2; }
// Multiplies before dividing to keep the fraction until the end, then drops it: 84 units are 1092
// / 8 = 136 pixels.
constexpr int32_t V(int32_t y) { return y * 13 / 8; }
// Each of the four values is rounded down by itself: R(7, 4, 132, 20) gives {10, 6, 198, 32}. A
// right edge can thus fall a pixel short of the converted sum, as H(7) + H(7) is 20 but H(14) is
// 21.
constexpr TRectControl R(int32_t x, int32_t y, int32_t w, int32_t h) { return {H(x), V(y), H(w), V(h)}; }

// Width and height are taken in pixels, so callers that think in dialog units convert them with H
// and V first. The controls come by value and are moved in.
TPlantillaDialogo Plantilla(const char* szTitulo, int32_t iAncho, int32_t iAlto, std::vector<TControlPlantilla> c) {
  TPlantillaDialogo p;
  p.szTitulo = szTitulo;
  p.iAncho = iAncho;
  p.iAlto = iAlto;
  p.controles = std::move(c);
  return p;
}

// The main window: a tab control over the four pages, the bottom row always shown. Pages 1 to 3
// are label and "?" button pairs, laid out by the window when it opens.
TPlantillaDialogo EditorMisiones() {
  // Given to the element list 1003 alone, so that several elements can be selected there at once.
  constexpr uint32_t kSeleccion = EST_MULTISELECCION;
  // These rectangles are already pixels and do not go through R. Pages 1 to 3 use the same places,
  // for instance {25, 50, 170, 22} on each, so one page at a time can be visible. The ids of the
  // "?" buttons must stay the same as those OpenSectionByButton looks up; a changed id here leaves
  // its section without a button.
  std::vector<TControlPlantilla> c = {
      {1456, T::pestanas, "", {4, 4, 469, 24}},
      // Page 0, "Bichos".
      {1003, T::lista, "", {8, 34, 216, 392}, kSeleccion},
      {1063, T::boton, "Subir", {230, 34, 26, 26}},
      {1064, T::boton, "Bajar", {230, 64, 26, 26}},
      {1457, T::grupo, "Bichos", {264, 32, 209, 124}},
      {1132, T::check, "En este escenario", {274, 52, 190, 20}},
      {1134, T::check, "Ordenar", {274, 74, 190, 20}},
      {1057, T::radio, "Todos", {274, 100, 92, 20}},
      {1053, T::radio, "Aliados", {370, 100, 96, 20}},
      {1054, T::radio, "Alemanes", {274, 124, 92, 20}},
      {1055, T::radio, "Neutrales", {370, 124, 96, 20}},
      {1458, T::grupo, "Entes", {264, 162, 209, 50}},
      {1066, T::radio, "Patrulla", {274, 182, 120, 20}},
      {1459, T::grupo, "Edici\xF3n de bichos", {264, 218, 209, 192}},
      {1060, T::boton, "Nuevo aliado", {272, 238, 96, 22}},
      {1044, T::boton, "Nuevo bicho", {372, 238, 96, 22}},
      {1045, T::boton, "Nueva macro", {272, 266, 96, 22}},
      {1051, T::boton, "Nuevo ente", {372, 266, 96, 22}},
      {1048, T::boton, "Borrar", {272, 294, 96, 22}},
      {1062, T::boton, "Desborrar", {372, 294, 96, 22}},
      {1047, T::boton, "Meter bicho en...", {272, 322, 196, 22}},
      {1049, T::boton, "Sacar bicho", {272, 350, 196, 22}},
      {1059, T::boton, "Editar bicho...", {272, 378, 196, 22}},
      {1464, T::texto, "", {264, 418, 209, 4}, EST_LINEA},
      {1465, T::texto, "", {8, 432, 465, 4}, EST_LINEA},
      // Page 1, "General".
      {1460, T::texto, "Posici\xF3n inicial del visor", {25, 50, 170, 22}},
      {1067, T::boton, "?", {200, 50, 26, 22}},
      {1461, T::texto, "Escenarios", {25, 80, 170, 22}},
      {1188, T::boton, "?", {200, 80, 26, 22}},
      {1462, T::texto, "Intendencia", {25, 110, 170, 22}},
      {1052, T::boton, "?", {200, 110, 26, 22}},
      {1463, T::texto, "Interfaz", {25, 140, 170, 22}},
      {1061, T::boton, "?", {200, 140, 26, 22}},
      // Page 2, "Elementos de Mapa".
      {1466, T::texto, "Railes", {25, 50, 170, 22}},
      {1068, T::boton, "?", {200, 50, 26, 22}},
      {1467, T::texto, "Fachadas", {25, 80, 170, 22}},
      {1079, T::boton, "?", {200, 80, 26, 22}},
      {1468, T::texto, "Mapa de invasi\xF3n", {25, 110, 170, 22}},
      {1076, T::boton, "?", {200, 110, 26, 22}},
      {1469, T::texto, "Banco de posiciones...", {25, 140, 170, 22}},
      {8, T::boton, "?", {200, 140, 26, 22}},
      {1470, T::texto, "Paredes golpeables...", {25, 170, 170, 22}},
      {1078, T::boton, "?", {200, 170, 26, 22}},
      {1471, T::texto, "Corresp. transfers...", {25, 200, 170, 22}},
      {1069, T::boton, "?", {200, 200, 26, 22}},
      {1472, T::texto, "Detectores explosi\xF3n...", {25, 230, 170, 22}},
      {1073, T::boton, "?", {200, 230, 26, 22}},
      {1473, T::texto, "Autotransfers...", {25, 260, 170, 22}},
      {1070, T::boton, "?", {200, 260, 26, 22}},
      {1474, T::texto, "Cables...", {25, 290, 170, 22}},
      {1077, T::boton, "?", {200, 290, 26, 22}},
      {1475, T::texto, "Farolas...", {25, 320, 170, 22}},
      {1072, T::boton, "?", {200, 320, 26, 22}},
      {1480, T::texto, "Zonas flotantes de sectores", {25, 350, 170, 22}},
      {1080, T::boton, "?", {200, 350, 26, 22}},
      // Page 3, "Miscel\xE1nea".
      {1479, T::texto, "Chuminadas", {25, 50, 170, 22}},
      {1071, T::boton, "?", {200, 50, 26, 22}},
      {1477, T::texto, "Huellas", {25, 80, 170, 22}},
      {1074, T::boton, "?", {200, 80, 26, 22}},
      {1478, T::texto, "Sombras", {25, 110, 170, 22}},
      {1075, T::boton, "?", {200, 110, 26, 22}},
      {1476, T::texto, "Sonidos Ambiente", {25, 140, 170, 22}},
      {1065, T::boton, "?", {200, 140, 26, 22}},
      // The bottom row.
      {1050, T::boton, "Guardar", {8, 442, 76, 24}},
      {3, T::boton, "Cargar", {90, 442, 70, 24}},
      {1058, T::boton, "Probar cambios", {166, 442, 116, 24}},
      {4, T::boton, "OKINV", {312, 442, 40, 24}},
      {IDOK, T::boton, "OK", {368, 442, 40, 24}, EST_POR_DEFECTO},
      {IDCANCEL, T::boton, "Cancel", {424, 442, 40, 24}},
  };
  // The tab control ends at 4 + 469 = 473, which leaves the same margin of 4 on the right as on
  // the left. The bottom row ends at 442 + 24 = 466, inside the height of 472.
  return Plantilla("Editor de misiones", 477, 472, std::move(c));
}

// A combo box between a hint and a separator line, 219 by 136 pixels. Its OK button has the id
// 1061 and not IDOK, so the dialog's code must listen for that number. Ids are unique within one
// template only: 1053 and 1061 are a radio button and a "?" button in the main window.
TPlantillaDialogo SeleccionaAliado() {
  return Plantilla("Seleccionar aliado", H(146), V(84),
                   {{1053, T::combo, "", R(7, 30, 132, 14)},
                    {-1, T::texto, "Seleccionar uno de los aliados disponibles en el combobox y pulsar 'Ok'", R(7, 4, 132, 20)},
                    {-2, T::texto, "", R(7, 50, 132, 2), EST_LINEA},
                    {1061, T::boton, "OK", R(30, 60, 40, 16), EST_POR_DEFECTO},
                    {IDCANCEL, T::boton, "Cancel", R(78, 60, 40, 16)}});
}

// 271 by 362 pixels. The list has no sorting style, unlike those of the macro and mission pickers,
// so the order of insertion matters to whoever fills it. There is an OK button but no Cancel
// button.
TPlantillaDialogo ListaBichos() {
  return Plantilla("Bichos...", H(181), V(223),
                   {{-1, T::texto, "Seleccione un bicho haciendo doble click en la lista; o seleccionandolo y pulsando 'Ok'",
                     R(7, 4, 167, 20)},
                    {1052, T::lista, "", R(7, 26, 167, 166)},
                    {-2, T::texto, "", R(7, 196, 167, 2), EST_LINEA},
                    {IDOK, T::boton, "Ok", R(70, 202, 40, 16), EST_POR_DEFECTO}});
}

// 229 by 466 pixels, tall for a long list. The list sorts itself, so a row's index need not be the
// order in which the macros were added. OK is 1061 here too, while Cancel has the standard id.
TPlantillaDialogo ListaMacros() {
  return Plantilla("Macros", H(153), V(287),
                   {{-1, T::texto, "Elegir una macro haciendo doble click en la lista o seleccionando una y pulsando OK",
                     R(7, 4, 139, 20)},
                    {1057, T::lista, "", R(7, 26, 139, 232), EST_ORDENADA},
                    {1061, T::boton, "OK", R(30, 264, 40, 16), EST_POR_DEFECTO},
                    {IDCANCEL, T::boton, "Cancel", R(84, 264, 40, 16)}});
}

// Two sorted lists of equal size stand side by side, 7 to 107 and 119 to 219 in dialog units, with
// a margin of 7 to the right edge at 226. OK does not carry the default style that it has in the
// other pickers.
TPlantillaDialogo CargaMision() {
  return Plantilla("Cargar misi\xF3n", H(226), V(174),
                   {{-1, T::texto, "Hacer doble-click en la lista para cargar una nueva misi\xF3n.", R(7, 4, 212, 12)},
                    {1048, T::lista, "", R(7, 20, 100, 120), EST_ORDENADA},
                    {1049, T::lista, "", R(119, 20, 100, 120), EST_ORDENADA},
                    {-2, T::texto, "", R(7, 146, 212, 2), EST_LINEA},
                    {IDOK, T::boton, "OK", R(60, 152, 40, 16)},
                    {IDCANCEL, T::boton, "Cancel", R(126, 152, 40, 16)}});
}

// A macro instance's dialog: the rows are made at run time from the macro's header.
TPlantillaDialogo MacroInstancia() {
  // Just the frame: 396 by 68 pixels with the two buttons, whose top is at V(20) = 32. Whoever
  // adds the rows has to make room for them, since this height has none to spare.
  return Plantilla("Macro:", H(264), V(42),
                   {{IDOK, T::boton, "OK", R(7, 20, 50, 14), EST_POR_DEFECTO}, {IDCANCEL, T::boton, "Cancel", R(62, 20, 50, 14)}});
}

}  // namespace

// Gathers the registration of the editor's templates in one call. The dialogs laid out above are
// registered here by name, and the other modules register their own. The names are plain strings
// shared with the code that opens the dialogs, such as those compared in OpenSection, so a rename
// has to be made on both sides.
void RegistraPlantillasEditor() {
  RegistraPlantillaDialogo("IDD_MAIN_EDITOR", EditorMisiones());
  RegistraPlantillaDialogo("IDD_SELECTALLY", SeleccionaAliado());
  RegistraPlantillaDialogo("IDD_LISTABICHOS", ListaBichos());
  RegistraPlantillaDialogo("IDD_LISTAMACROS", ListaMacros());
  RegistraPlantillaDialogo("IDD_LOADNEWMISSION", CargaMision());
  // This layout comes from the collision tool's own module; just its name is given here.
  RegistraPlantillaDialogo("IDD_COLISIONMAPPOLY", PlantillaHerramientaColisiones());
  RegistraPlantillaDialogo("IDD_MACRO", MacroInstancia());
  // From here on each call leaves both names and layouts to the module that owns the dialogs. A
  // new dialog module needs its call added to this run.
  RegistraPlantillasMision();
  RegistraDialogosSecciones();
  RegistraPlantillasBancoCables();
  RegistraPlantillaTips();
  RegistraPlantillaDeslizadorAltura();
  RegistraPlantillaListaVectores();
  RegistraPlantillasZonasFlotantes();
  RegistraPlantillasTransfers();
  RegistraPlantillasDetectoresParedes();
  RegistraPlantillaListaPalabras();
  RegistraPlantillaAcciones();
}
