/*
 * Turns key events into developer actions by matching them against one constant table, and draws
 * that table as an on-screen listing. DespachaTeclasDesarrollo first feeds key releases to the
 * sequence matcher, which can switch developer mode on, then passes the modifiers to the viewers,
 * and last scans the rows for matches. The listing never moves the rows: it reads them through two
 * index arrays sorted on first use, starting at a scroll position that DesplazaAyudaTeclas
 * changes. This state is file-wide and has no locking, so it must stay on one thread.
 */
#include "Desarrollo/TeclasDesarrollo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "Base/Texto.h"
#include "Desarrollo/AccionesDesarrollo_local.h"
#include "Desarrollo/Trazas.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Percepcion/ReconocedorSecuencia.h"

TServiciosTeclasDesarrollo g_ServiciosTeclasDesarrollo;

namespace {

using namespace acciones_desarrollo;

constexpr uint32_t S = MOD_SHIFT, C = MOD_CONTROL, A = MOD_ALT;
// Virtual keys of the table.
constexpr int32_t PGUP = 0x21, PGDOWN = 0x22, UP = 0x26, DOWN = 0x28, SNAPSHOT = 0x2C, INSERT = 0x2D;
constexpr int32_t SPACE = 0x20, NUMPAD9 = 0x69, MENOS = 0xBD, BARRA = 0xDC;
constexpr int32_t F1 = 0x70, F2 = 0x71, F3 = 0x72, F4 = 0x73, F5 = 0x74, F6 = 0x75, F7 = 0x76, F8 = 0x77;
constexpr int32_t F9 = 0x78, F10 = 0x79, F11 = 0x7A, F12 = 0x7B;
// Three letters packed from the top byte down, with the low byte left zero so that a row can OR
// its digit in: EVU | '3' is 0x45565533.
constexpr int32_t EVU = ('E' << 24) | ('V' << 16) | ('U' << 8);

// The developer key sequence: empty in this configuration, which no key completes; developer mode
// then comes only from the preferences' ESPECIAL.
constexpr const char* kSecuenciaDesarrollo = "";

// The three row macros differ only in the last two fields, m_bRepite and m_bSiempre: 0, 0 here,
// then 1, 0 and 0, 1. The -1 before them fills m_iParam2.
#define T(mod, tecla, texto, accion, p1) {mod, tecla, texto, accion, p1, -1, 0, 0}
#define T_REPITE(mod, tecla, texto, accion, p1) {mod, tecla, texto, accion, p1, -1, 1, 0}
#define T_SIEMPRE(mod, tecla, texto, accion, p1) {mod, tecla, texto, accion, p1, -1, 0, 1}

}  // namespace

// Row order matters: matching rows fire in this order, and it settles ties in both sorted
// listings. Letter and digit keys are written as characters because their virtual-key codes equal
// the uppercase ASCII codes. The Herir rows pass the character itself, so '3' arrives as 51, not
// 3. Every row needs a description, since the sort and the listing read it without a null test. A
// change in the number of rows has to go together with CANT_TECLAS_DESARROLLO: a short table would
// be padded with zeroed rows whose description is null.
const TTeclaDesarrollo g_aTeclasDesarrollo[CANT_TECLAS_DESARROLLO] = {
    T(C, 'E', "Editor de misiones", EditorMisiones, -1),
    T(C, 'O', "Ejecuta Paso a Paso", PasoAPaso, -1),
    T_REPITE(C, SPACE, "Ejecuta otro Paso", OtroPaso, -1),
    T(C, 'M', "Arranca una mision", AbreDialogo, DLG_LISTA_MISIONES),
    T(C, 'I', "Invulnerable", Switch, SW_INVULNERABLE),
    T(C, 'K', "Invulnerable protas", Switch, SW_INVULNERABLE_PROTAS),
    T(C, 'V', "Invisible Por Alemanes", Switch, SW_INVISIBLE),
    T(C, 'A', "A Cubierto", Switch, SW_A_CUBIERTO),
    T(C, 'F', "Limited Fps", LimitaFps, -1),
    T(C, 'B', "Lista Bichos", AbreDialogo, DLG_LISTA_BICHOS),
    T(C, 'N', "Lista Entes", AbreDialogo, DLG_LISTA_ENTES),
    T(C, 'T', "Lista Trazas", AbreDialogo, DLG_DEVELOPER),
    T(C, MENOS, "Traza Fps", TrazaGlobal, 0),
    T(C, 'G', "Traza Buscacaminos", TrazaMundo, 22),
    T(C, 'R', "Traza Railes", TrazaMundo, 31),
    T(C, 'Q', "Traza Quesitos vista", TrazaMundo, 30),
    T(C, 'J', "Traza Sonidos Fisicos", TrazaGlobal, 4),
    T(C, 'P', "Traza Contornos Terminales", Interfaz, INT_CONTORNOS),
    T(C, 'C', "Controla Sin Chequeo Distancia", Switch, SW_SIN_CHEQUEO_DISTANCIA),
    T(C, F7, "Traza Sectores 3d", TrazaMundo, 2),
    T(C, 'Z', "Traza Zonas de Sectores 3d", TrazaMundo, 6),
    T(C, INSERT, "ClipBoard", Portapapeles, -1),
    T(C, F1, "Escenario HIGH", DetalleEscenario, 3),
    T(C, F2, "Escenario MEDIUM", DetalleEscenario, 2),
    T(C, F3, "Escenario LOW", DetalleEscenario, 1),
    T(C, F4, "Escenario VERYLOW", DetalleEscenario, 0),
    T(C, F9, "Dinamicos HIGH", DetalleDinamicos, 3),
    T(C, F10, "Dinamicos MEDIUM", DetalleDinamicos, 2),
    T(C, F11, "Dinamicos LOW", DetalleDinamicos, 1),
    T(C, F12, "Dinamicos VERYLOW", DetalleDinamicos, 0),
    T(C, F5, "Force Draw Always", Visores, VIS_FORZAR_DIBUJO),
    T(C, 'X', "Traza sonidos Tardones", TrazaMundo, 39),
    T(S, '1', "Herir 1", Herir, '1'),
    T(S, '2', "Herir 2", Herir, '2'),
    T(S, '3', "Herir 3", Herir, '3'),
    T(S, '4', "Herir 4", Herir, '4'),
    T(S, '5', "Herir 5", Herir, '5'),
    T(S, '6', "Herir 6", Herir, '6'),
    T(S, '7', "Herir 7", Herir, '7'),
    T(S, '8', "Herir 8", Herir, '8'),
    T(S, '9', "Herir 9", Herir, '9'),
    T(S, F5, "Traza volumenes escenario", TrazaMundo, 16),
    T(S, F6, "Traza volumenes dinamicos", TrazaMundo, 17),
    T(S, F7, "Traza Sectores", TrazaMundo, 0),
    T(S, F8, "Traza Lista Bichos", TrazaMundo, 9),
    T(S, F9, "Traza zonas seleccion", TrazaMundo, 7),
    T(S, F10, "Traza Sonidos Logicos", TrazaMundo, 20),
    T(S, '0', "Traza Token de bichos", TrazaMundo, 19),
    T(S, 'V', "Traza Vistas", TrazaMundo, 15),
    T(S, MENOS, "Traza estadistica Tiempos", TrazaGlobal, 3),
    T_REPITE(S, 'X', "Teletransportacion", Interfaz, INT_TELETRANSPORTA),
    T(S, 'L', "Lock Margenes", Visor, VIS_LIMITES),
    T(S, 'H', "Traza HASH GRID", TrazaMundo, 28),
    T(S, 'E', "Traza EXPLOSIONES LOGICAS", TrazaMundo, 29),
    T(S, 'B', "Briefing", Briefing, -1),
    T(S, 'M', "Traza Mascaras", TrazaMundo, 18),
    T(S, 'I', "Traza Info Visor", TrazaMundo, 35),
    T(S, 'S', "Scroll Zoom 1 Solo Enteros", Visores, VIS_ORIGEN_ENTERO),
    T(S, 'T', "Draw Terminal", Interfaz, INT_TERMINAL),
    T(S, 'D', "Traza Dummys", TrazaMundo, 36),
    T(S, 'R', "Traza Render", Visor, VIS_RENDER),
    T(C, 'H', "Traza Huesos", Visor, VIS_HUESOS),
    T(S, 'Y', "Traza Render", Visor, VIS_RENDER2),
    T(S, BARRA, "Cambia Texturas Agua", TexturasAgua, -1),
    T(S, 'P', "Traza posiciones", TrazaMundo, 38),
    T(S, 'F', "Traza fachadas", TrazaMundo, 26),
    T(S, 'K', "Traza fachadas 2D", TrazaMundo, 27),
    T(S, 'N', "Debug Info red", AbreDialogo, DLG_DEBUG_GARED),
    T(S, F11, "Pinta Dinamicos o No", Visor, VIS_PINTA_DINAMICOS),
    T(0, PGDOWN, "Escenario Next", Escenario, ESC_SIGUIENTE),
    T(0, PGUP, "Escenario Prev", Escenario, ESC_ANTERIOR),
    T(0, F8, "Traza CursorMundo", TrazaGlobal, 1),
    T(0, SNAPSHOT, "Save Screen ", Captura, -1),
    T(A, F11, "Show Fondo", Visor, VIS_DIBUJA_ESCENA),
    T(0, SNAPSHOT, "Save Screen ", Captura, -1),
    T(A, 'A', "Atajo Escenarios", AtajoEscenarios, -1),
    T(A, 'L', "Visor Libre", Visor, VIS_LIBRE),
    T(A, F7, "Traza Sectores 3d", TrazaMundo, 3),
    T(A, 'V', "Dialogo Variables Generales", AbreDialogo, DLG_VARIABLES),
    T(A, 'F', "Traza F\xEDsica", TrazaMundo, 25),
    T(A, 'P', "Play Rolling Demo", AbreDialogo, DLG_PLAY_ROLLING),
    T(A, 'R', "Rec Rolling Demo", AbreDialogo, DLG_REC_ROLLING),
    T(A, 'I', "Intendencia info debug", AbreDialogo, DLG_DEBUG_INTENDENCIA),
    T(A, 'C', "Traza Cables", TrazaMundo, 37),
    T(A, 'T', "Traza transfer", TrazaMundo, 8),
    T(A, 'M', "Traza Mapa Invasiones", TrazaMundo, 32),
    T(A, 'B', "Traza Hash Bichos", TrazaMundo, 23),
    T(A | C, F11, "Pinta Fondo o No", Visor, VIS_PINTA_FONDO),
    T(A, 'C', "Traza Coordenadas", TrazaMundo, 34),
    T(A, 'Z', "Traza Zonas de Sectores", TrazaMundo, 5),
    T(A, 'N', "Traza Red", TrazaGlobal, 6),
    T(A, F1, "Ayuda Trazas", TrazaGlobal, TRAZA_AYUDA_TECLAS),
    T(A, 'U', "Ir a ultimo escenario", Escenario, ESC_ULTIMO),
    T(A, 'J', "Traza General Juego", TrazaGlobal, 12),
    T(A, 'E', "Traza Exit Points", TrazaMundo, 47),
    T(A, UP, "Camara cenital", CamaraCenital, -1),
    T(A, DOWN, "Camara cenital", CamaraCenital, -1),
    T(A | S, 'A', "Multiasesina todos", MataAlemanes, -1),
    T(A | S, 'F', "Fachadas interesantes", TrazaMundo, 45),
    T(A | S, 'V', "Vallas interesantes", TrazaMundo, 46),
    T(C | S, 'V', "Traza Hash bichos visibles", TrazaMundo, 24),
    T(C | S, 'N', "Mision Completa", MisionCompleta, -1),
    T(C | S, F7, "Traza Identificador sectores", TrazaMundo, 1),
    T(A | C | S, '0', "Evento Intendencia", EventoIntendencia, EVU | '0'),
    T_SIEMPRE(A | C | S, '1', "Evento Intendencia", EventoIntendencia, EVU | '1'),
    T(A | C | S, '2', "Evento Intendencia", EventoIntendencia, EVU | '2'),
    T(A | C | S, '3', "Evento Intendencia", EventoIntendencia, EVU | '3'),
    T(A | C | S, '4', "Evento Intendencia", EventoIntendencia, EVU | '4'),
    T(A | C | S, '5', "Evento Intendencia", EventoIntendencia, EVU | '5'),
    T(A | C | S, '6', "Evento Intendencia", EventoIntendencia, EVU | '6'),
    T(A | C | S, '7', "Evento Intendencia", EventoIntendencia, EVU | '7'),
    T(A | C | S, '8', "Evento Intendencia", EventoIntendencia, EVU | '8'),
    T(A | C | S, '9', "Evento Intendencia", EventoIntendencia, EVU | '9'),
    T(A | C | S, 'G', "Generar fichero atajo escenarios", GeneraAtajo, -1),
    T(A | C, F7, "Traza Sectores oclusores", TrazaMundo, 4),
    T(C | S, 'F', "Traza focos", TrazaMundo, 42),
    T(A | C, 'V', "Traza vallas", TrazaMundo, 44),
    T(A | C, 'I', "Traza Input Device", TrazaGlobal, 9),
    T(A | C, 'M', "Traza Mapeador Input", TrazaGlobal, 10),
    T(A | C, 'C', "Traza Joystick Consolas", TrazaGlobal, 11),
    T(A | C, 'R', "Grabar Marca en Rolling", MarcaRolling, -1),
    T(A, '1', "Modif flags trazas 0", BitTrazas, 0),
    T(A, '2', "Modif flags trazas 1", BitTrazas, 1),
    T(A, '3', "Modif flags trazas 2", BitTrazas, 2),
    T(A, '4', "Modif flags trazas 3", BitTrazas, 3),
    T(A, '5', "Modif flags trazas 3", BitTrazas, 4),
    T(A, '6', "Modif flags trazas 3", BitTrazas, 5),
    T(C, NUMPAD9, "Textura Rejilla", TexturaRejilla, -1),
};

#undef T
#undef T_REPITE
#undef T_SIEMPRE

namespace {

CReconocedorSecuencia g_ReconocedorDesarrollo;
// Loading waits for the first dispatched event. ReiniciaSecuenciaDesarrollo clears this too, so
// the event after a restart loads the sequence again.
bool g_bSecuenciaCargada = false;

// Both arrays map a listing position to a row index of the table. By key, position 0 holds the row
// of plain PGUP: it has no modifiers and the lowest code, 0x21, among such rows.
int32_t g_aOrdenTeclasPorTecla[CANT_TECLAS_DESARROLLO];
int32_t g_aOrdenTeclasPorNombre[CANT_TECLAS_DESARROLLO];
bool g_bOrdenesHechos = false;
// Counts listing entries, not rows: entry 0 is the start marker, so sorted position 0 is entry 1
// and the end marker is entry 129.
int32_t g_iPrimeraTeclaListada = 0;

// Only a to z change. The unsigned parameter keeps bytes above 127 positive, so the accented byte
// 0xED in one description sorts after the plain letters instead of before them.
int32_t MayusculaAscii(uint8_t c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// Without an application manager the mode counts as off, which leaves just the m_bSiempre rows
// able to fire.
bool ModoDesarrollo() { return g_pGestorAplicacion && g_pGestorAplicacion->ModoDesarrollo(); }

// The modifier word is compared as a number, so the groups run: none, SHIFT (1), CTRL (2),
// CTRL+SHIFT (3), ALT (4), and on up to all three (7).
bool PorTecla(const TTeclaDesarrollo& a, const TTeclaDesarrollo& b) {
  return a.m_uModificadores != b.m_uModificadores ? a.m_uModificadores < b.m_uModificadores : a.m_iTecla < b.m_iTecla;
}

// Stops at the first difference or at the end of both texts. A text that is a prefix of another
// sorts first: "Traza fachadas" against "Traza fachadas 2D" ends with 0 - 32 = -32.
int32_t ComparaTextoSinCaso(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int32_t x = MayusculaAscii(uint8_t(*a)), y = MayusculaAscii(uint8_t(*b));
    if (x != y || x == 0) return x - y;
  }
}

bool PorNombre(const TTeclaDesarrollo& a, const TTeclaDesarrollo& b) {
  return ComparaTextoSinCaso(a.m_pszDescripcion, b.m_pszDescripcion) < 0;
}

// Adjacent swaps until a pass makes none, only of pairs strictly out of order: equal rows keep
// the table's order.
template <class Menor>
void Burbuja(int32_t* aOrden, Menor menor) {
  // Starting from the identity each time makes the result independent of what the array held, so
  // sorting again gives the same order.
  for (int32_t i = 0; i < CANT_TECLAS_DESARROLLO; ++i) aOrden[i] = i;
  // The loop ends only because the comparison is strict: one that answered true for equal rows,
  // such as the two named "Traza Render", would swap them back and forth for ever.
  for (bool bCambio = true; bCambio;) {
    bCambio = false;
    for (int32_t i = 0; i + 1 < CANT_TECLAS_DESARROLLO; ++i)
      if (menor(g_aTeclasDesarrollo[aOrden[i + 1]], g_aTeclasDesarrollo[aOrden[i]])) {
        std::swap(aOrden[i], aOrden[i + 1]);
        bCambio = true;
      }
  }
}

// Appends a piece whole or not at all, so the buffer stays terminated and is never overrun; the
// strict comparison leaves room for the zero that m + 1 copies. With uTam = 9, "ALT+" followed by
// "CTRL+" needs 9 characters plus the zero, so the second piece is skipped, though a shorter later
// one may still go in. The buffer must hold a terminated string on entry.
void Anade(char* szBuffer, size_t uTam, const char* szTexto) {
  const size_t n = std::strlen(szBuffer), m = std::strlen(szTexto);
  if (n + m < uTam) std::memcpy(szBuffer + n, szTexto, m + 1);
}

// Names the keys whose code is no usable character. Null means no special name, and the caller
// then goes on to its printable range.
const char* NombreNombrada(int32_t iTecla) {
  struct TNombre {
    int32_t iTecla;
    const char* szNombre;
  };
  static constexpr TNombre kNombres[] = {
      {0x0C, "CLEAR"},    {0x0D, "ENTER"}, {0x13, "PAUSE"},  {0x1B, "ESC"},   {0x20, "SPACE"},  {0x21, "PGUP"},
      {0x22, "PGDOWN"},   {0x23, "END"},   {0x24, "HOME"},   {0x25, "LEFT"},  {0x26, "UP"},     {0x27, "RIGHT"},
      {0x28, "DOWN"},     {0x2C, "SNAPSHOT"}, {0x2D, "INSERT"}, {0x2E, "DEL"}, {0x79, "F10"},    {0x7A, "F11"},
      {0x7B, "F12"},      {0x91, "SCROLLLOC"}, {0xBD, "-"},  {0xDC, "\\"}};
  for (const TNombre& n : kNombres)
    if (n.iTecla == iTecla) return n.szNombre;
  return nullptr;
}

}  // namespace

void ReiniciaSecuenciaDesarrollo() {
  g_bSecuenciaCargada = false;
  g_ReconocedorDesarrollo.Carga(kSecuenciaDesarrollo);
}

bool DespachaTeclasDesarrollo(CJuego& juego, const TEventoInput& e) {
  if (!g_bSecuenciaCargada) {
    g_ReconocedorDesarrollo.Carga(kSecuenciaDesarrollo);
    g_bSecuenciaCargada = true;
  }
  // Pulsa stands before the mode tests on purpose: the && chain would otherwise skip it, and the
  // matcher would miss releases while there is no manager or the mode is already on. It gets only
  // the low byte of the key code.
  if (e.iTipo == EVI_KEYUP && g_ReconocedorDesarrollo.Pulsa(char(e.a & 0xFF)) && g_pGestorAplicacion &&
      !g_pGestorAplicacion->ModoDesarrollo()) {
    g_pGestorAplicacion->SetModoDesarrollo();
    GLOG("INF: Modo desarrollo activado\n");
  }
  // Done before any early return, so the viewers hear of the modifiers on every event that arrives
  // here, key releases included.
  if (GVentanasVisor* g = juego.GetGVentanasVisor()) g->NotificaModificadores(e.uModificadores);
  // Windows normally reports the print-screen key to a window only when it is released, so this is
  // the one key-up that goes on to the table.
  const bool bSnapshot = e.iTipo == EVI_KEYUP && e.a == SNAPSHOT;
  if (e.iTipo != EVI_KEYDOWN && !bSnapshot) return false;
  // Read once, after the sequence check and before the scan: a sequence completed by this event
  // already counts, while an action that changes the mode does not alter which later rows can
  // fire.
  const bool bDesarrollo = ModoDesarrollo();
  // The low byte of e.b is nonzero on an auto-repeated key-down, so holding a key fires an
  // ordinary row once.
  const bool bRepeticion = (e.b & 0xFF) != 0;
  bool bDisparada = false;
  for (const TTeclaDesarrollo& t : g_aTeclasDesarrollo) {
    // The modifiers must match exactly, with bits other than these three masked off: CTRL+ALT+V
    // (6) does not fire the ALT+V row (4). The scan does not stop at a match, so ALT+C runs both
    // of its rows, traces 37 and 34.
    if (!(bDesarrollo || t.m_bSiempre) || t.m_iTecla != e.a || !t.m_pfnAccion ||
        t.m_uModificadores != (e.uModificadores & (MOD_SHIFT | MOD_CONTROL | MOD_ALT)))
      continue;
    // Print-screen is exempt from the repeat test, so its key-up passes whatever e.b holds.
    if (!(t.m_iTecla == SNAPSHOT || t.m_bRepite || !bRepeticion)) continue;
    // A print-screen key-down fires nothing: its key-up does.
    if (t.m_iTecla == SNAPSHOT && !bSnapshot) continue;
    t.m_pfnAccion(juego, t.m_iParam1, t.m_iParam2);
    bDisparada = true;
  }
  return bDisparada;
}

// Adds the modifiers in a fixed order and then the key, so a row with all three and '0' reads
// "ALT+CTRL+SHIFT+0". A null or zero-sized buffer is left untouched.
void NombreTeclaDesarrollo(const TTeclaDesarrollo& t, char* szBuffer, size_t uTam) {
  if (!szBuffer || uTam == 0) return;
  szBuffer[0] = '\0';
  if (t.m_uModificadores & MOD_ALT) Anade(szBuffer, uTam, "ALT+");
  if (t.m_uModificadores & MOD_CONTROL) Anade(szBuffer, uTam, "CTRL+");
  if (t.m_uModificadores & MOD_SHIFT) Anade(szBuffer, uTam, "SHIFT+");
  // Large enough for the longest key text, "<DESCONOCIDA>", which takes 13 characters and the
  // zero.
  char sz[16];
  const int32_t k = t.m_iTecla;
  // The order of these tests matters. Code 0x76 becomes F7 here, while F10 to F12 come from the
  // name table. Names are looked up before the printable range because the two overlap: 0x21 would
  // otherwise show as "!" instead of PGUP.
  if (k >= 0x70 && k <= 0x78) std::snprintf(sz, sizeof sz, "F%d", k - 0x70 + 1);
  else if (k >= 0x60 && k <= 0x69) std::snprintf(sz, sizeof sz, "NUMPAD%d", k - 0x60);
  else if (const char* n = NombreNombrada(k)) std::snprintf(sz, sizeof sz, "%s", n);
  else if (k >= 0x21 && k <= 0x60) std::snprintf(sz, sizeof sz, "%c", char(k));
  else std::snprintf(sz, sizeof sz, "<DESCONOCIDA>");
  Anade(szBuffer, uTam, sz);
}

// Rebuilds both orders whenever it is called. The getters and the listing call it only while the
// flag is clear, which is enough because the table is constant.
void OrdenaTeclasDesarrollo() {
  Burbuja(g_aOrdenTeclasPorTecla, PorTecla);
  Burbuja(g_aOrdenTeclasPorNombre, PorNombre);
  g_bOrdenesHechos = true;
}

// Returns the file's own array of CANT_TECLAS_DESARROLLO row indices; the caller must not free it.
const int32_t* OrdenTeclasPorTecla() {
  if (!g_bOrdenesHechos) OrdenaTeclasDesarrollo();
  return g_aOrdenTeclasPorTecla;
}

const int32_t* OrdenTeclasPorNombre() {
  if (!g_bOrdenesHechos) OrdenaTeclasDesarrollo();
  return g_aOrdenTeclasPorNombre;
}

// Hands out the variable itself, so whoever writes through it must keep it at 0 or more: the
// listing turns it into an array index with no lower check.
int32_t& PrimeraTeclaListada() { return g_iPrimeraTeclaListada; }

void DibujaAyudaTeclas(int32_t, GEContextoGrafico& ctx, int32_t iIndice) {
  if (!g_bOrdenesHechos) OrdenaTeclasDesarrollo();
  const int32_t* aOrden = (FlagsTrazaGlobal(iIndice) & 1u) ? g_aOrdenTeclasPorTecla : g_aOrdenTeclasPorNombre;
  int32_t w = 0, h = 0;
  TamPantallaTrazas(w, h);
  // A screen 480 high gives 23 lines, at y = 0 to 440, and leaves the strip at 460 free, where the
  // first trace help line goes.
  const int32_t n = h / 20 - 1;
  for (int32_t i = 0; i < n && i + g_iPrimeraTeclaListada < CANT_TECLAS_DESARROLLO + 2; ++i) {
    // Shifts a listing entry to a sorted position, making -1 the start marker and
    // CANT_TECLAS_DESARROLLO the end marker. Scrolled to 127, the screen shows positions 126 and
    // 127 and then the end marker.
    const int32_t e = i + g_iPrimeraTeclaListada - 1;
    if (e == -1) {
      GEContextoGrafico::Printf(&ctx, 210, 20 * i, 0xF800, 0, "-----------principio---------");
    } else if (e == CANT_TECLAS_DESARROLLO) {
      GEContextoGrafico::Printf(&ctx, 210, 20 * i, 0xF800, 0, "-------------final-----------");
    } else {
      const TTeclaDesarrollo& t = g_aTeclasDesarrollo[aOrden[e]];
      char sz[64];
      NombreTeclaDesarrollo(t, sz, sizeof sz);
      GEContextoGrafico::Printf(&ctx, 10, 20 * i, 0xFFFF, 0, "%s", sz);
      GEContextoGrafico::Printf(&ctx, 210, 20 * i, 0x07FF, 0, "%s", t.m_pszDescripcion);
    }
  }
}

void DesplazaAyudaTeclas(int32_t iMuescas) {
  int32_t w = 0, h = 0;
  TamPantallaTrazas(w, h);
  // At height 480 a notch moves 22 entries, one fewer than the 23 visible, so one line carries
  // over between pages: from 0, a notch of -1 goes to 22. The 64-bit product cannot overflow
  // before the clamp brings it back into range.
  const int64_t v = int64_t(g_iPrimeraTeclaListada) - int64_t(iMuescas) * int64_t(h / 20 - 2);
  g_iPrimeraTeclaListada = int32_t(std::clamp<int64_t>(v, 0, CANT_TECLAS_DESARROLLO - 1));
}

void DibujaLetrasSwitches(CJuego& juego, GEContextoGrafico& ctx) {
  // A missing preferences object or application manager draws nothing; both are tested before
  // their members are read.
  if (!g_pPreferencias || !g_pPreferencias->m_bInvulnerableInvisible || !g_pGestorAplicacion) return;
  if (Reproduciendo() || g_pGestorAplicacion->GetEstado() == ESTADO_BRIEFING) return;
  int32_t w = 0, h = 0;
  TamPantallaTrazas(w, h);
  const uint16_t rojo = ctx.RGBToPixel(255, 0, 0);
  // Here dy is measured up from the bottom edge, so the letters keep their place at any screen
  // height.
  struct TLetra {
    bool bActivo;
    const char* szLetra;
    int32_t x, dy;
  };
  // Each letter has a fixed spot whether or not the others show. At height 480, "I" is at y = 445,
  // "V" and "K" share y = 430 in different columns, and "C" and "A" follow above at 415 and 400.
  const TLetra letras[] = {{juego.GetInvulnerable(), "I", 20, 35},
                           {juego.GetInvulnerableProtas(), "K", 30, 50},
                           {juego.GetInvisible(), "V", 20, 50},
                           {juego.GetSinChequeoDistancia(), "C", 20, 65},
                           {juego.GetACubierto(), "A", 20, 80}};
  for (const TLetra& l : letras)
    if (l.bActivo) GEContextoGrafico::Printf(&ctx, l.x, h - l.dy, rojo, 0, "%s", l.szLetra);
}
