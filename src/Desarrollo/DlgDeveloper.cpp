/*
 * Builds and runs the developer panel from one table, kControles, whose rows fix a control's
 * place, kind, caption and target. Crea turns the table into a dialog template, Actualiza copies
 * the program's state into the boxes, and AlComando finds the clicked row and applies it by class.
 * The panel keeps no copy of the switches: state is read from the game, its viewers, the
 * interface, the manager and the profiler at each call, and a missing object reads as off except
 * for the terminal switch. Some clicks go through the hot-key actions, so those switches change in
 * the same way from either side.
 */
#include "Desarrollo/DlgDeveloper.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "Desarrollo/AccionesDesarrollo_local.h"
#include "Desarrollo/DialogosDesarrollo.h"
#include "EngineGrafico/RenderEscena.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Utils/Profiler.h"

namespace {

using acciones_desarrollo::ESwitchDesarrollo;
using Tipo = TControlPlantilla::Tipo;

// What a control is and does.
enum class EClase {
  traza_mundo,   // world trace iDato in the active viewer: on when checked, off when cleared
  traza_global,  // global trace iDato
  switch_app,    // flips the manager's switch iDato, as its hot key
  perfil,        // the display switch of the profiler section szDato
  escenario,     // radio: scenery draw level iDato
  dinamicos,     // radio: dynamic-object draw level iDato
  dialogo,       // opens or focuses the dialog szDato (null: nothing)
  visor,         // one of the viewer or manager switches below (iDato)
  barra,
  texto,
};

// These numbers are private to the panel and differ from the VIS_ and INT_ ones of the hot keys.
// LeeVisor reads a switch and ClickVisor changes it, so a new value needs a case in both.
enum : int32_t {
  V_LIMITE_FPS, V_PASO, V_LIMITES, V_DIBUJA_ESCENA, V_LIBRE, V_FORZAR, V_CONTORNOS, V_ENTEROS, V_TERMINAL,
  V_RENDER, V_RENDER2, V_DINAMICOS, V_FONDO,
};

// clase decides which of the two data fields counts: iDato is a trace, switch or level number,
// szDato a profiler section name or a dialog token.
struct TControlPanel {
  int32_t iId;
  EClase clase;
  const char* szTexto;
  int32_t iDato;
  const char* szDato;
  // When false, Actualiza leaves the control alone, so a check box keeps whatever the user last
  // clicked.
  bool bRefresca;
};

// The shorthands fill the fields their class does not use. DL clears bRefresca because a button
// has no checked state to show.
#define TM(id, texto, n) {id, EClase::traza_mundo, texto, n, nullptr, true}
#define TG(id, texto, n) {id, EClase::traza_global, texto, n, nullptr, true}
#define SW(id, texto, n) {id, EClase::switch_app, texto, n, nullptr, true}
#define PF(id, texto, s) {id, EClase::perfil, texto, 0, s, true}
#define VI(id, texto, n) {id, EClase::visor, texto, n, nullptr, true}
#define DL(id, texto, s) {id, EClase::dialogo, texto, 0, s, false}

// Position in this table is position on screen, so inserting a row shifts the later controls
// along. Identifiers must stay unique because Busca returns the first match, and kMuestras and the
// ID_ constants refer to rows by them.
const TControlPanel kControles[] = {
    TG(1022, "Fps (Ctrl - )", 0),
    VI(1060, "Limited Fps (Ctrl F )", V_LIMITE_FPS),
    TG(1025, "Info Cursor Mundo (F9)", 1),
    VI(1052, "Paso a Paso (Ctrl 0, Ctrl Space)", V_PASO),
    TG(1056, "Memoria Pedida", 2),
    TG(1026, "Estadistica Tiempos (Shift - )", 3),
    PF(1042, "Run General", "GESTORAPLICACION RUN"),
    PF(1037, "Run Bichos", "RUN BICHOS"),
    PF(1061, "Draw", "MAIN DRAW"),
    PF(1075, "Reparte Input", "REPARTE INPUT"),
    PF(1076, "Mensajes Diferidos", "MEN. DIFERIDOS"),
    PF(1078, "Frames", "FRAMES"),
    TG(1065, "Sonidos Fisicos (Ctrl J)", 4),
    DL(1058, "Mem.dat", nullptr),
    DL(1070, "Rastreador de mensajes", nullptr),
    DL(1071, "Ventana Lista Bichos (Ctrl B)", "LISTABICHOS"),
    DL(1072, "Ventana Lista Entes (Ctrl N)", "LISTAENTES"),
    DL(1077, "Ventana Lista Variables (Alt V)", "VARIABLESGENERALES"),
    {1215, EClase::barra, "Slider1", 0, nullptr, false},
    {1235, EClase::escenario, "HIGH (Ctlr F1)", 3, nullptr, true},
    {1236, EClase::escenario, "MED (Ctlr F2)", 2, nullptr, true},
    {1237, EClase::escenario, "LOW (Ctlr F3)", 1, nullptr, true},
    {1238, EClase::escenario, "VERY LOW (Ctlr F4)", 0, nullptr, true},
    {1241, EClase::dinamicos, "HIGH (Ctlr F9)", 3, nullptr, true},
    {1242, EClase::dinamicos, "MED (Ctlr F10)", 2, nullptr, true},
    {1243, EClase::dinamicos, "LOW (Ctlr F11)", 1, nullptr, true},
    {1244, EClase::dinamicos, "VERY LOW (Ctlr F12)", 0, nullptr, true},
    VI(1027, "Lock Margenes Visor (Shift L)", V_LIMITES),
    VI(1049, "Visualizar Visor (F11)", V_DIBUJA_ESCENA),
    VI(1053, "Visor Libre (Alt L)", V_LIBRE),
    TM(1023, "Sectores (Shift F7)", 0),
    TM(1079, "Sectores 3D Solidos (Ctrl F7)", 2),
    TM(1082, "Sectores 3D Alias (Alt F7)", 3),
    TM(1062, "Zonas de Sectores (Alt Z)", 5),
    TM(1024, "Zonas Seleccion (Shift F9)", 7),
    TM(1029, "Bichos General (Shift F8)", 9),
    TM(1031, "      Chocables", 10),
    TM(1032, "      Visibles", 12),
    TM(1033, "      Seleccionables", 11),
    TM(1034, "      Sentenciados", 13),
    TM(1054, "      Oclusores", 14),
    TM(1028, "Vista Bichos (Shift V)", 15),
    TM(1030, "Volumenes Escenario (Shift F5)", 16),
    TM(1036, "Volumenes Dinamicos (Shift F6)", 17),
    TM(1035, "Mascaras (Shift M)", 18),
    TM(1051, "Token bichos (Shift 0)", 19),
    TM(1059, "Sonidos Logicos (Shift F10)", 20),
    TM(1063, "Buscador Caminos (Ctrl G)", 22),
    TM(1067, "Rejilla Hash (Shift H)", 28),
    TM(1068, "Explosiones Logicas (Shift E)", 29),
    TM(1073, "Quesitos Vista (Ctrl Q)", 30),
    TM(1080, "Railes (Ctrl R)", 31),
    {1217, EClase::texto, "0", 0, nullptr, false},
    VI(1239, "Force Draw Always (Ctrl F5)", V_FORZAR),
    TM(1083, "Zonas de Sectores 3D (Ctrl Z)", 6),
    DL(1084, "Ventana Lista Misiones (Ctrl M)", "LISTAMISIONES"),
    TM(1085, "Coordenadas (Alt C)", 34),
    TM(1086, "Fisica (Alt F)", 25),
    SW(1087, "Invulnerable (Ctrl I)", acciones_desarrollo::SW_INVULNERABLE),
    SW(1088, "Invisible (Ctrl V)", acciones_desarrollo::SW_INVISIBLE),
    VI(1089, "Contornos Poly Item (Ctrl P)", V_CONTORNOS),
    TM(1090, "Tramos Paredes", 33),
    VI(1245, "Scroll Enteros (Shift S)", V_ENTEROS),
    TM(1246, "Informacion del visor (Shitf I)", 35),
    VI(1247, "Draw Terminal (Shift T)", V_TERMINAL),
    TM(1249, "Dummys (Shitf D)", 36),
    VI(1250, "Info Render Visuals (Shitf R)", V_RENDER),
    VI(1251, "Info Render Scenary (Shitf Y)", V_RENDER2),
    DL(1092, "Play Roll (Alt P)", "LISTAROLLING"),
    DL(1093, "Rec Roll (Alt R)", nullptr),
    TM(1252, "Cables, Barras y Canalones (Alt C) ", 37),
    TM(1094, "Sectores Id (Shift + Ctrl F7)", 1),
    TM(1253, "Mapa Invasiones (Alt M)", 32),
    TM(1254, "Posiciones (Shitf P)", 38),
    TM(1095, "Sect. Oclusores (Ctrl + Alt  F7)", 4),
    TM(1255, "Sonidos Tardones (Ctrl X)", 39),
    SW(1096, "Invulnerable Protas (Ctrl K)", acciones_desarrollo::SW_INVULNERABLE_PROTAS),
    SW(1097, "Ctrl. Sin Chequeo Dist.  (Ctrl C)", acciones_desarrollo::SW_SIN_CHEQUEO_DISTANCIA),
    VI(1098, "Dinamicos(Shift F11)", V_DINAMICOS),
    VI(1099, "Fondo(Alt F11)", V_FONDO),
    SW(1100, "A Cubierto (Ctrl A)", acciones_desarrollo::SW_A_CUBIERTO),
    {1248, EClase::traza_mundo, "Zonas de Aviso de Atropello", 40, nullptr, false},
    TM(1480, "Hash Bichos", 23),
    {1256, EClase::traza_mundo, "Zonas de Choque de Peatones", 41, nullptr, false},
    {1257, EClase::traza_mundo, "Vallas interesantes", 46, nullptr, false},
    {1258, EClase::traza_mundo, "Fachadas interesantes", 45, nullptr, false},
    TM(1103, "Sonidos Fisicos Buclados", 21),
};

#undef TM
#undef TG
#undef SW
#undef PF
#undef VI
#undef DL

// The swatches painted beside their trace boxes in the trace's colour.
struct TMuestraPanel {
  // iId is the swatch's own control and iJunto the box it stands beside.
  int32_t iId, iJunto;
  uint8_t r, g, b;
};
const TMuestraPanel kMuestras[] = {
    {1044, 1023, 255, 0, 0},     {1043, 1024, 0, 255, 255},   {1038, 1031, 0, 0, 255},     {1039, 1032, 255, 0, 255},
    {1040, 1033, 255, 255, 0},   {1041, 1034, 0, 128, 0},     {1055, 1054, 255, 0, 64},    {1066, 1067, 0, 0, 255},
    {1074, 1073, 192, 32, 192},  {1081, 1080, 210, 210, 210}, {1091, 1090, 255, 255, 255}, {1045, 1028, 0, 128, 255},
    {1046, 1030, 255, 128, 255}, {1047, 1036, 255, 255, 255}, {1050, 1051, 255, 0, 128},   {1057, 1059, 255, 192, 192},
    {1064, 1063, 255, 255, 255}, {1069, 1068, 255, 192, 0},   {1048, 1035, 128, 128, 128}, {1101, 1248, 92, 192, 78},
    {1102, 1256, 224, 192, 92}};

constexpr int32_t kFilas = 31, kAnchoColumna = 270, kAltoFila = 20;

// Fills column by column. Entry 32 falls in column 1, row 1, which gives x = 24 + 270 = 294, y = 8
// + 20 = 28, and a size of 242 x 18. The 28 pixels taken off the width leave a gap in which the
// next column's swatches fit.
TRectControl RectDe(size_t i) {
  const int32_t c = int32_t(i) / kFilas, f = int32_t(i) % kFilas;
  return {24 + c * kAnchoColumna, 8 + f * kAltoFila, kAnchoColumna - 28, kAltoFila - 2};
}

void RegistraPlantillaPanel() {
  // Reopening the panel finds the template already registered, so the table is laid out once.
  if (BuscaPlantillaDialogo(CDlgDeveloper::PLANTILLA)) return;
  TPlantillaDialogo p;
  p.szTitulo = "Developer";
  // Rounds up so that a partly filled last column still gets its width: 62 entries need 2 columns,
  // 63 need 3.
  const int32_t nColumnas = (int32_t(std::size(kControles)) + kFilas - 1) / kFilas;
  p.iAncho = 24 + nColumnas * kAnchoColumna;
  p.iAlto = 16 + kFilas * kAltoFila;
  for (size_t i = 0; i < std::size(kControles); ++i) {
    const TControlPanel& c = kControles[i];
    // Classes not named below, the traces and switches, stay check boxes.
    Tipo t = Tipo::check;
    if (c.clase == EClase::escenario || c.clase == EClase::dinamicos) t = Tipo::radio;
    else if (c.clase == EClase::dialogo) t = Tipo::boton;
    else if (c.clase == EClase::barra) t = Tipo::barra;
    else if (c.clase == EClase::texto) t = Tipo::texto;
    p.controles.push_back({c.iId, t, c.szTexto, RectDe(i)});
  }
  // A swatch takes its place from its box's row, so it follows the box if the table is reordered.
  // One whose iJunto matches no row is not created.
  for (const TMuestraPanel& m : kMuestras)
    for (size_t i = 0; i < std::size(kControles); ++i)
      if (kControles[i].iId == m.iJunto) {
        // The swatch sits 16 pixels left of the box and is 12 wide, leaving 4 between them; the 3
        // pixels down centre it in the 18-pixel row.
        const TRectControl r = RectDe(i);
        p.controles.push_back({m.iId, Tipo::muestra, "", {r.x - 16, r.y + 3, 12, 12}});
      }
  RegistraPlantillaDialogo(CDlgDeveloper::PLANTILLA, std::move(p));
}

// Null for an identifier outside the table, such as a swatch, and AlComando then reports the
// command as not handled.
const TControlPanel* Busca(int32_t iId) {
  for (const TControlPanel& c : kControles)
    if (c.iId == iId) return &c;
  return nullptr;
}

// These three helpers look the objects up on every call, because the mission and its active viewer
// can change while the panel stays open. Any of them may return null.
GVentanasVisor* Gestor() { return g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr; }
VentanaVisorMundo* VisorActivo() { return Gestor() ? Gestor()->GetVisorActivo() : nullptr; }
CSupraInterfaz* Interfaz() { return g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr; }

// Depth first, a section before its children, so the first match in that order wins. The
// comparison is exact, case included.
CSeccionPerfil* BuscaSeccion(CSeccionPerfil* s, const char* szNombre) {
  if (!s) return nullptr;
  if (std::strcmp(s->m_szNombre, szNombre) == 0) return s;
  for (CSeccionPerfil* h : s->m_Hijos)
    if (CSeccionPerfil* r = BuscaSeccion(h, szNombre)) return r;
  return nullptr;
}
CSeccionPerfil* SeccionPerfil(const char* szNombre) {
  // Sections are searched by name at each use, so no pointer to one is held between calls. An
  // uninitialised profiler, like an unknown name, gives null.
  if (!g_Profiler.EstaInicializado()) return nullptr;
  for (CSeccionPerfil* r : g_Profiler.Raices())
    if (CSeccionPerfil* s = BuscaSeccion(r, szNombre)) return s;
  return nullptr;
}

// The state is read from the mission root, although the click that changes it goes to the
// application manager through Switch.
bool LeeSwitchApp(int32_t iSwitch) {
  if (!g_pJuego) return false;
  switch (iSwitch) {
    case acciones_desarrollo::SW_INVULNERABLE: return g_pJuego->GetInvulnerable();
    case acciones_desarrollo::SW_INVULNERABLE_PROTAS: return g_pJuego->GetInvulnerableProtas();
    case acciones_desarrollo::SW_INVISIBLE: return g_pJuego->GetInvisible();
    case acciones_desarrollo::SW_A_CUBIERTO: return g_pJuego->GetACubierto();
    case acciones_desarrollo::SW_SIN_CHEQUEO_DISTANCIA: return g_pJuego->GetSinChequeoDistancia();
    default: return false;
  }
}

uint32_t FlagsRender() {
  VentanaVisorMundo* v = VisorActivo();
  // Without a viewer or its renderer no flag is set, so both boxes that depend on these bits show
  // cleared.
  return v && v->GetRender() ? v->GetRender()->m_uFlags : 0;
}

bool LeeVisor(int32_t iSwitch) {
  GestorAplicacion* a = g_pGestorAplicacion;
  GVentanasVisor* g = Gestor();
  VentanaVisorMundo* v = VisorActivo();
  switch (iSwitch) {
    case V_LIMITE_FPS: return a && a->Ritmo().m_bLimiteFrames;
    case V_PASO: return a && a->GetModoPaso();
    case V_LIMITES: return v && v->m_bLimites;
    case V_DIBUJA_ESCENA: return v && v->m_bDibujaEscena;
    case V_LIBRE: return v && v->m_bCamaraLibre;
    case V_FORZAR: return g && g->m_bForzarRedibujo;
    case V_ENTEROS: return g && g->m_bOrigenEntero;
    case V_RENDER: return v && v->m_bTrazaRender;
    case V_RENDER2: return v && v->m_bTrazaRender2;
    // Dynamics and background are bits of the renderer's flags, not fields of the viewer, hence
    // the masks.
    case V_DINAMICOS: return (FlagsRender() & VentanaVisorMundo::FR_PINTA_DINAMICOS) != 0;
    case V_FONDO: return (FlagsRender() & VentanaVisorMundo::FR_PINTA_FONDO) != 0;
    case V_CONTORNOS: return Interfaz() && Interfaz()->GetContornos();
    // The terminal counts as drawn when there is no interface to ask, the opposite of the contours
    // above.
    case V_TERMINAL: return !Interfaz() || Interfaz()->GetDibujaTerminal();
    default: return false;
  }
}

// A box's click: the switches that follow the box take its state; the others flip as their keys.
void ClickVisor(int32_t iSwitch, bool b) {
  GestorAplicacion* a = g_pGestorAplicacion;
  GVentanasVisor* g = Gestor();
  VentanaVisorMundo* v = VisorActivo();
  CJuego* j = g_pJuego;
  switch (iSwitch) {
    case V_LIMITE_FPS:
      if (a) a->Ritmo().m_bLimiteFrames = b;
      break;
    case V_PASO:
      if (a) a->SetModoPaso(b);
      break;
    case V_LIMITES:
      if (v) v->m_bLimites = b;
      break;
    case V_DIBUJA_ESCENA:
      if (v) v->m_bDibujaEscena = b;
      break;
    case V_LIBRE:
      if (v) v->m_bCamaraLibre = b;
      break;
    case V_RENDER:
      // The comma makes both assignments depend on the viewer test. The redraw request makes the
      // change show without waiting for something else to repaint the view.
      if (v) v->m_bTrazaRender = b, v->m_bRedibujar = 1;
      break;
    case V_RENDER2:
      if (v) v->m_bTrazaRender2 = b, v->m_bRedibujar = 1;
      break;
    case V_DINAMICOS:
      // The change goes through the viewer manager, while LeeVisor reads the result back from the
      // active viewer's renderer.
      if (g) g->SetPintaDinamicos(b);
      break;
    case V_FONDO:
      if (g) g->SetPintaFondo(b);
      break;
    case V_FORZAR:
      // The action flips the flag and ignores b, so box and flag agree as long as they agreed
      // before the click. The -1 fills a parameter that the action does not use.
      if (j) acciones_desarrollo::Visores(*j, acciones_desarrollo::VIS_FORZAR_DIBUJO, -1);
      break;
    case V_ENTEROS:
      if (j) acciones_desarrollo::Visores(*j, acciones_desarrollo::VIS_ORIGEN_ENTERO, -1);
      break;
    case V_CONTORNOS:
      // The qualified name picks the hot-key action; unqualified, it would be the panel's own
      // helper that returns the interface.
      if (j) acciones_desarrollo::Interfaz(*j, acciones_desarrollo::INT_CONTORNOS, -1);
      break;
    case V_TERMINAL:
      if (j) acciones_desarrollo::Interfaz(*j, acciones_desarrollo::INT_TERMINAL, -1);
      break;
    default: break;
  }
}

}  // namespace

bool CDlgDeveloper::Crea() {
  // The template must exist before the base class is asked to create a window from it.
  RegistraPlantillaPanel();
  if (CDialogoBase::Crea(PLANTILLA, nullptr, true) != 0) return false;
  // Lets the dialog opener focus this panel on the next request instead of making a second one.
  SetNombre(TOKEN);
  // Packs 8-bit channels into 16 bits as 5-6-5: (255, 128, 255) becomes 31, 32 and 31, which gives
  // 0xFC1F. The lowest bits of each channel are lost.
  for (const TMuestraPanel& m : kMuestras) SetColor(m.iId, uint16_t((m.r >> 3) << 11 | (m.g >> 2) << 5 | m.b >> 3));
  // The range is set before the position, so the rate is placed on the scale from 1 to 50.
  SetRangoBarra(ID_BARRA_FPS, 1, 50);
  // Without a mission the label keeps the "0" from its template.
  if (g_pJuego) {
    SetPosBarra(ID_BARRA_FPS, g_pJuego->GetTicksPorSegundo());
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", g_pJuego->GetTicksPorSegundo());
    SetText(ID_TEXTO_FPS, sz);
  }
  Actualiza();
  return EstaCreado();
}

// Copies in one direction, from the program to the boxes, so a switch changed by its hot key shows
// correctly after the next call.
void CDlgDeveloper::Actualiza() {
  VentanaVisorMundo* v = VisorActivo();
  GVentanasVisor* g = Gestor();
  for (const TControlPanel& c : kControles) {
    if (!c.bRefresca) continue;
    bool b = false;
    switch (c.clase) {
      case EClase::traza_mundo: b = v && v->TieneTraza(c.iDato); break;
      case EClase::traza_global: b = g_pJuego && g_pJuego->TieneOpcion(c.iDato); break;
      case EClase::switch_app: b = LeeSwitchApp(c.iDato); break;
      case EClase::perfil: {
        const CSeccionPerfil* s = SeccionPerfil(c.szDato);
        b = s && s->m_bVisible;
        break;
      }
      // A radio button is on when its level equals the manager's, so at most one of each group is
      // set; without a viewer manager none is.
      case EClase::escenario: b = g && g->m_nDetalleEscenario == c.iDato; break;
      case EClase::dinamicos: b = g && g->m_nDetalleDinamicos == c.iDato; break;
      case EClase::visor: b = LeeVisor(c.iDato); break;
      // This continue belongs to the loop and skips the Check below for controls that have no
      // state.
      default: continue;
    }
    Check(c.iId, b ? 1 : 0);
  }
}

int CDlgDeveloper::AlComando(int32_t, uint64_t wParam, int64_t) {
  // The low 16 bits of wParam carry the control's identifier.
  const TControlPanel* c = Busca(int32_t(wParam & 0xFFFF));
  if (!c) return 0;
  const bool b = IsChecked(c->iId);
  switch (c->clase) {
    case EClase::traza_mundo:
      // Only the active viewer; a box checked over a listed trace adds a second entry.
      if (VentanaVisorMundo* v = VisorActivo()) b ? v->AnadeTraza(c->iDato, 0) : v->QuitaTraza(c->iDato);
      break;
    case EClase::traza_global:
      if (g_pJuego) b ? g_pJuego->AnadeOpcion(c->iDato, 0) : g_pJuego->QuitaOpcion(c->iDato);
      break;
    case EClase::switch_app:
      // The box's state b is not used here: the action toggles, just as the key does.
      if (g_pJuego) acciones_desarrollo::Switch(*g_pJuego, c->iDato, -1);
      break;
    case EClase::perfil:
      // The section may be missing, for example before the profiler starts, and the click then has
      // no effect on it.
      if (CSeccionPerfil* s = SeccionPerfil(c->szDato)) s->m_bVisible = b;
      break;
    case EClase::escenario:
      if (GVentanasVisor* g = Gestor()) g->m_nDetalleEscenario = c->iDato;
      break;
    case EClase::dinamicos:
      if (GVentanasVisor* g = Gestor()) g->m_nDetalleDinamicos = c->iDato;
      break;
    case EClase::dialogo:
      // The variables open even over a full screen; the others do not.
      if (c->szDato) AbreOEnfocaDialogoDesarrollo(c->szDato, c->iId == 1077);
      break;
    case EClase::visor: ClickVisor(c->iDato, b); break;
    // The bar and its label are in the table for layout but have no command; the bar is served in
    // AlMensaje.
    default: return 0;
  }
  return 1;
}

int CDlgDeveloper::AlMensaje(uint32_t uMensaje, uint64_t wParam, int64_t lParam) {
  // The frame rate follows the bar's line, page and final positions, not its dragging.
  if (uMensaje != WM_HSCROLL || int32_t(lParam) != ID_BARRA_FPS || (wParam & 0xFFFF) > 4) return 0;
  // The position is read back from the bar itself, so line, page and release messages are handled
  // alike.
  const int32_t iFps = GetPosBarra(ID_BARRA_FPS);
  // The rate is applied at once when a mission exists; the label follows the bar either way.
  if (g_pJuego) g_pJuego->SetTicksPorSegundo(iFps);
  char sz[16];
  std::snprintf(sz, sizeof sz, "%d", iFps);
  SetText(ID_TEXTO_FPS, sz);
  return 1;
}
