/*
 * Fills one static table that gives each logical command index its name and its direct flag, and
 * answers lookups by name or by index. Init has to run before any lookup, because BuscaJVKey and
 * GetInfo check the whole table each time and raise FatalError if a row has no name. Two
 * independent helpers at the end turn a squad-member type name into its number and find the lowest
 * set bit.
 */
#include "GestionAplicacion/GestorJVKeys.h"

#include "Base/Texto.h"

#include <cstdio>

#include "Base/Log.h"

TInfoJVKey GestorJVKeys::m_aInfoJVKeys[CANT_JVKEYS];

namespace {

// Names in index order; the numbered families are filled in by Init.
constexpr const char* kNombresJVKeys[] = {
    "SCROLLYZOOM_RAPIDO", "SCROLLYZOOM_LENTO", "ZOOM_IN", "ZOOM_OUT", "ZOOM_NORMAL", "SCROLL_UP",
    "SCROLL_DOWN", "SCROLL_LEFT", "SCROLL_RIGHT", "CAMARA_LEFT", "CAMARA_RIGHT", "CAMARA_UP",
    "CAMARA_DOWN", "TOGGLE_INTERFAZ", "CURSOR_SENSIBLE", "CURSOR_ARMAS", "CURSOR_VISTA_A",
    "CURSOR_VISTA_B", "CURSOR_CAMARA", "CURSOR_GIRA_INTERIOR", "CURSOR_CAMARA_LEFT",
    "CURSOR_CAMARA_RIGHT", "DESACTIVAR_CHIVATO", "ACTIVAR_CHIVATO", "QUITAPONUNO_MULTISELECCION",
    "DESACTIVAR_CURSOR_ACTIVO", "SELECCIONAR_BICHO", "USAR_CURSOR_ACTIVO", "OJO", "BRUJULA", "CAMARA",
    "MAPA", "INTERROGACION", "FLASHEAR_OBJETOS", "FLASHEAR_ENEMIGOS", "BOTON_SALIR", "BOTON_SENUELO",
    "BOTON_SENUELOON", "BOTON_SENUELOOFF", "BOTON_TECLADOON", "BOTON_TECLADOOFF", "BOTON_ZODIAK",
    "BOTON_MANO", "BOTON_INSIGNIA", "BOTON_ESPIAMIRAR", "BOTON_ESPIAIRA", "BOTON_SUMERGIR",
    "BOTON_EMERGER", "BOTON_EXAMINAR", "BOTON_REPARAR", "BOTON_GRANADA", "BOTON_MINA",
    "BOTON_MINACONTRACARRO", "BOTON_SILBATO", "BOTON_BOTIQUIN", "BOTON_PONER_TRAJENIEVE",
    "BOTON_QUITAR_TRAJENIEVE", "BOTON_ASOMAR", "BOTON_APUNTARVENTANA", "BOTON_INT_EXT_VEHICULO",
    "BOTON_ACTIVADOR", "BOTON_TENAZAS", "BOTON_SOPLETE", "BOTON_DETECTOR", "BOTON_PRISMATICOS",
    "BOTON_BOMBA_ACT", "BOTON_BOMBA", "BOTON_CABLETRAMPA", "BOTON_CEPO", "BOTON_PALA", "BOTON_PISTOLA",
    "BOTON_LANZALLAMAS", "BOTON_BAZOOKA", "BOTON_RIFLE", "BOTON_METRALLETA", "BOTON_RIFLECORTO",
    "BOTON_ROMPER_CUELLO", "BOTON_CUCHILLO", "BOTON_ARPON", "BOTON_PINTALABIOS", "BOTON_BOTELLA",
    "BOTON_INTERROGAR", "BOTON_DISFRAZSOLDADO", "BOTON_DISFRAZPATRULLERO", "BOTON_DISFRAZCABO",
    "BOTON_DISFRAZOFICIAL", "BOTON_ATONTAR", "BOTON_GOLPEAR_PARED", "BOTON_AMORDAZAR",
    "BOTON_PONER_TRAJE_BUZO", "BOTON_QUITAR_TRAJE_BUZO", "BOTON_PONER_VESTIDOTAMSIRA",
    "BOTON_QUITAR_VESTIDOTAMSIRA", "BOTON_SALTAR_ZODIAK", "BOTON_GANZUA", "BOTON_JERINGUILLA",
    "BOTON_ENTERRARSE", "BOTON_PORRA", "BOTON_EMPUJAR", "BOTON_NOATACAR", "BOTON_ATACAR",
    "BOTON_AP_DEPIE", "BOTON_AP_TUMBADO", "BOTON_AP_ARRODILLADO", "BOTON_AP_ALIADO", "BOTON_APVEN",
    "BOTON_SIGUEME", "BOTON_QUEDATE", "BOTON_LLAVE", "BOTON_TIRACHINAS", "BOTON_PONER_TRAJEPRESO",
    "BOTON_QUITAR_TRAJEPRESO", "BOTON_MUNECO", "BOTON_TABACO", "BOTON_PEGARSE_BICHO", "BOTON_ESCALA",
    "BOTON_LATA_COMIDA", "VEHICULO_LEFT", "VEHICULO_RIGHT", "VEHICULO_UP", "VEHICULO_DOWN",
    "VEHICULO_TURBO", "VEHICULO_SUPERTURBO", "EMERGER", "SUMERGIR", "AGACHARSE_LEVANTARSE",
    "DESELECCIONAR_INTERFACES"};
// The numbered families start right after this list, at index 127, so adding or removing a name
// would shift each later command away from the constants in the header.
static_assert(sizeof(kNombresJVKeys) / sizeof(*kNombresJVKeys) == 127);

// These ten names take indices 145 to 154, after the two families of nine.
constexpr const char* kCola[] = {"QUICK_SAVE",    "QUICK_LOAD",    "IR_A_MENU",      "PAUSA",
                                 "FULL_SCREEN",   "PINTAR_SONIDOS", "VIDEO_640X480", "VIDEO_800X600",
                                 "VIDEO_1024X768", "VIDEO_1280X1024"};

// Storage of the generated family names ("SELECCIONAR_ALIADO_1"...).
char g_aszGenerados[24][40];

// Works on positions in kNombresJVKeys, not on names: 13, TOGGLE_INTERFAZ, is left out between two
// ranges, and 117 to 125 run from VEHICULO_LEFT to AGACHARSE_LEVANTARSE. Reordering the list means
// revising these ranges.
bool EsDirecta(JVKey k) {
  return (k >= 0 && k <= 12) || (k >= 14 && k <= 27) || k == 33 || k == 34 || (k >= 117 && k <= 125);
}

const char* Genera(int slot, const char* prefijo, int n) {
  std::snprintf(g_aszGenerados[slot], sizeof(g_aszGenerados[slot]), "%s%d", prefijo, n);
  return g_aszGenerados[slot];
}

}  // namespace

void GestorJVKeys::Init() {
  // k runs on through all the loops, so their order fixes the indices: 127 and 136 for the ally
  // families, 145 for the tail, 155 for the desktop formats and 161 for AYUDA, which is the last
  // row.
  JVKey k = 0;
  for (const char* n : kNombresJVKeys) { SetJVKey(k, n, EsDirecta(k)); ++k; }
  int slot = 0;
  for (int i = 1; i <= 9; ++i, ++k) SetJVKey(k, Genera(slot++, "SELECCIONAR_ALIADO_", i), false);
  for (int i = 1; i <= 9; ++i, ++k) SetJVKey(k, Genera(slot++, "SELECCIONAR_ALIADO_MULTIPLE_", i), false);
  for (const char* n : kCola) { SetJVKey(k, n, false); ++k; }
  for (int i = 1; i <= 6; ++i, ++k) SetJVKey(k, Genera(slot++, "FORMATO_ESCRITORIO_", i), false);
  SetJVKey(k, "AYUDA", false);
  CompruebaTabla();
}

void GestorJVKeys::SetJVKey(JVKey index, const char* nombre, bool directa) {
  ASSERTGLOG(index >= 0 && index < CANT_JVKEYS, "JVKey<CANT_JVKEYS");
  // Repeats the asserted condition so that a bad index writes nothing even if execution continues
  // after the assertion.
  if (index < 0 || index >= CANT_JVKEYS) return;
  // Stores the name pointer without copying the text, so the string has to outlive the table.
  m_aInfoJVKeys[index] = TInfoJVKey{nombre, directa};
}

void GestorJVKeys::CompruebaTabla() {
  for (const TInfoJVKey& info : m_aInfoJVKeys)
    if (!info.pszNombre || !info.pszNombre[0])
      FatalError("la tabla 'm_aInfoJVKeys' de GestorJVKeys no tiene todos los elementos inicializados");
}

JVKey GestorJVKeys::BuscaJVKey(const char* nombre) {
  CompruebaTabla();
  if (!nombre) return JVK_NINGUNA;
  // The scan goes upward, so if two rows shared a name the lower index would win.
  for (JVKey k = 0; k < CANT_JVKEYS; ++k)
    if (IgualesSinCaso(m_aInfoJVKeys[k].pszNombre, nombre)) return k;
  return JVK_NINGUNA;
}

JVKey GestorJVKeys::BuscaJVKeyCarga(const char* nombre, const char* contexto, TErrorCarga* pErr) {
  ASSERTGLOG(pErr);
  // The flag is cleared at the start of each lookup; a caller using one record for several names
  // has to test it after each call, or a later success hides an earlier failure.
  if (pErr) pErr->bError = false;
  JVKey JVKeyRes = BuscaJVKey(nombre);
  if (JVKeyRes == JVK_NINGUNA) {
    ASSERTGLOG(JVKeyRes != JVK_NINGUNA, "No se ha encontrado la JVKey: %s en: %s\n", nombre ? nombre : "",
               contexto ? contexto : "");
    if (pErr) pErr->bError = true;
  }
  // A missing name yields 255, which lies beyond the 162 rows, so passing it on to GetInfo gives
  // null.
  return JVKeyRes;
}

const TInfoJVKey* GestorJVKeys::GetInfo(JVKey index) {
  CompruebaTabla();
  if (index < 0 || index >= CANT_JVKEYS) return nullptr;
  return &m_aInfoJVKeys[index];
}

int32_t TipoAliadoPorNombre(const char* nombre) {
  // The position in this list is the returned number, so \"comando\" gives 2; the loop bound below
  // has to follow the length of the list.
  static constexpr const char* kTipos[] = {"ESPIA",       "TAMSIRA",  "COMANDO", "FRANCOTIRADOR",
                                           "CONDUCTOR",   "ARTIFICIERO", "LANCHERO", "RATERO"};
  if (!nombre) return -1;
  for (int32_t i = 0; i < 8; ++i)
    if (IgualesSinCaso(kTipos[i], nombre)) return i;
  return -1;
}

int32_t BitMasBajo(uint32_t bits) {
  // Tests from bit 0 upward: 12, binary 1100, gives 2. The 32 returned for zero is not a valid
  // shift count for a 32-bit value, so callers must test for it before shifting.
  for (int32_t i = 0; i < 32; ++i)
    if (bits & (1u << i)) return i;
  return 32;
}
