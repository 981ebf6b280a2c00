// The in-game menus, the options hub, the sound options, the video note and the game options.
#include <algorithm>
#include <cstdio>

#include "AppWindow/EventoInput.h"
#include "Base/GestorStr.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/Paginas_local.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/ServiciosVentana.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"

using namespace paginas;

namespace {
// Esc without modifiers, or a right press: back.
bool EsAtras(const TEventoInput& e) {
  // One test serves the keyboard and the mouse handlers of the pages below. The right press does
  // not pass through TeclaLimpia, so modifiers held down do not stop it.
  return (TeclaLimpia(e) && e.a == VK_ESC) || e.iTipo == EVI_RBUTTONDOWN;
}
}  // namespace

// --- in-game menus ----------------------------------------------------------------------------

namespace {
// Entry i names the picture of m_apBotones[i] and kYInGame[i] gives its height, so both tables
// must keep the order of the button constants. "load", for instance, goes with 270.
constexpr const char* kGraficosInGame[PaginaInGame::NUM_BOTONES] = {"exit", "ql", "qs", "load", "save", "restart", "options"};
constexpr int32_t kYInGame[PaginaInGame::NUM_BOTONES] = {106, 150, 190, 270, 310, 230, 389};
}  // namespace

int32_t PaginaInGame::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  // The network menu makes four of the seven buttons. The other entries get no button, which is
  // why the loops over m_apBotones test each pointer before using it.
  if (m_bRed) {
    for (int32_t i : {SALIR, CARGA_RAPIDA, GRABA_RAPIDA, REINICIAR}) m_apBotones[size_t(i)] = CreaBoton(true);
  } else {
    for (auto& b : m_apBotones) b = CreaBoton();
  }
  // The focus order follows the screen from top to bottom (106, 150, 190, 230, 270, 310, 389) and
  // not the order of the tables, where the restart button at 230 comes after the two at 270 and
  // 310. Up and down would otherwise jump about.
  for (int32_t i : {SALIR, CARGA_RAPIDA, GRABA_RAPIDA, REINICIAR, CARGAR, GRABAR, OPCIONES})
    if (m_apBotones[size_t(i)]) AnadeFoco(m_apBotones[size_t(i)]);
  return 0;
}

void PaginaInGame::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  for (int32_t i = 0; i < NUM_BOTONES; ++i) Coloca(m_apBotones[size_t(i)], 130, kYInGame[i]);
}

void PaginaInGame::Entra() {
  // The menu's pictures are loaded when the host matches the kind of menu: HOST_JUEGO_RED for the
  // network one, HOST_JUEGO for the other. EventoHijo makes the same test before it acts on a
  // button.
  if (m_iTipoHost == (m_bRed ? HOST_JUEGO_RED : HOST_JUEGO)) {
    Fondo("DATA\\MENUS\\INGAME.GRL", "INGAME");
    for (int32_t i = 0; i < NUM_BOTONES; ++i)
      if (m_apBotones[size_t(i)]) m_apBotones[size_t(i)]->SetGrafico(Grafico(kGraficosInGame[i]));
  }
  ColocaPagina();
  FocoInicial();
  if (g_pGestorAplicacion) g_pGestorAplicacion->SetCursorVisible(true);
}

void PaginaInGame::Sale() {
  // The buttons let go of their pictures on leaving, and Entra hands them out again on the next
  // visit. The focus is dropped too, since FocoInicial chooses it afresh.
  for (VentanaBoton* b : m_apBotones)
    if (b) b->SetGrafico(nullptr);
  SetFoco(nullptr);
}

// Esc, a right press and joystick button 0 all come through here, so the ways back to the game
// behave alike.
void PaginaInGame::VuelveAlJuego() {
  if (m_pHost) m_pHost->VuelveAlJuego();
}

void PaginaInGame::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  if (iCodigo != AVISO_PULSADO || !m_pHost || m_iTipoHost != (m_bRed ? HOST_JUEGO_RED : HOST_JUEGO)) return;
  // The index is found by comparing pointers. A child that is none of the buttons leaves i at
  // NUM_BOTONES, which falls into the default case and does nothing.
  int32_t i = 0;
  while (i < NUM_BOTONES && m_apBotones[size_t(i)] != pHijo) ++i;
  switch (i) {
    case SALIR:
      // Leaving and restarting have separate host calls for a network game; the remaining cases do
      // not depend on m_bRed.
      if (m_bRed)
        m_pHost->AbandonaPartidaRed();
      else
        m_pHost->AbandonaMision();
      break;
    case CARGA_RAPIDA: m_pHost->CargaRapida(); break;
    case GRABA_RAPIDA: m_pHost->GrabaRapida(); break;
    case REINICIAR:
      if (m_bRed)
        m_pHost->ReiniciaPartidaRed();
      else
        m_pHost->ReiniciaMision();
      break;
    case CARGAR: VeA(PAG_CARGAR_PARTIDA); break;
    case GRABAR: VeA(PAG_GRABAR_PARTIDA); break;
    case OPCIONES: VeA(PAG_OPCIONES); break;
    default: break;
  }
}

bool PaginaInGame::EventoTeclado(int32_t, const TEventoInput& e) {
  // A key that TeclaLimpia rejects is reported as not handled, as is any key outside the switch,
  // so the caller can tell it was not used here.
  if (!TeclaLimpia(e)) return false;
  switch (e.a) {
    case VK_ENTER: PulsaHijoActivo(); return true;
    case VK_ARRIBA:
    case VK_ABAJO: MueveFoco(e.a); return true;
    case VK_ESC: VuelveAlJuego(); return true;
    default: return false;
  }
}

void PaginaInGame::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  // The right press is taken before the base class sees it, so it means "back" wherever on the
  // page it falls.
  if (e.iTipo == EVI_RBUTTONDOWN) {
    VuelveAlJuego();
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}

void PaginaInGame::Notifica(int32_t, const TEventoInput& e) {
  // Joystick presses count in the single-player menu alone. Button 0 goes back to the game, 1
  // presses the focused button, and 4 and 5 move the focus as the up and down keys do; an event
  // carries one number, so at most one of the tests holds.
  if (m_bRed || e.iTipo != EVI_JOYDOWN) return;
  if (e.a == 0) VuelveAlJuego();
  if (e.a == 1) PulsaHijoActivo();
  if (e.a == 4) MueveFoco(VK_ARRIBA);
  if (e.a == 5) MueveFoco(VK_ABAJO);
}

// --- options hub ------------------------------------------------------------------------------

namespace {
// The three tables share one index: entry 2 has the picture "SOUNDO", stands at 211, 248 and leads
// to PAG_OPCIONES_SONIDO. Moving a button means moving its entry in each of them.
constexpr const char* kGraficosOpciones[PaginaOpciones::NUM_BOTONES] = {"video", "CONTROLS", "SOUNDO", "GAMEO"};
constexpr int32_t kPosOpciones[PaginaOpciones::NUM_BOTONES][2] = {{217, 128}, {170, 190}, {211, 248}, {219, 308}};
// The controls lead to the video note as well.
constexpr TPaginaMenu kDestinoOpciones[PaginaOpciones::NUM_BOTONES] = {PAG_NOTA_VIDEO, PAG_NOTA_VIDEO,
                                                                       PAG_OPCIONES_SONIDO, PAG_OPCIONES_JUEGO};
}  // namespace

int32_t PaginaOpciones::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo, const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  // The focus takes the buttons in array order, which is also their order down the screen: 128,
  // 190, 248, 308.
  for (auto& b : m_apBotones) {
    b = CreaBoton();
    AnadeFoco(b);
  }
  return 0;
}

void PaginaOpciones::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  for (int32_t i = 0; i < NUM_BOTONES; ++i) Coloca(m_apBotones[size_t(i)], kPosOpciones[i][0], kPosOpciones[i][1]);
}

void PaginaOpciones::Entra() {
  // Without a menus host the buttons get no pictures, and EventoHijo ignores their presses by the
  // same test.
  if (HostMenus()) {
    Fondo("DATA\\MENUS\\OPTIONS.GRL", "OPTIONS");
    for (int32_t i = 0; i < NUM_BOTONES; ++i)
      if (m_apBotones[size_t(i)]) m_apBotones[size_t(i)]->SetGrafico(Grafico(kGraficosOpciones[i]));
  }
  ColocaPagina();
}

void PaginaOpciones::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  if (iCodigo != AVISO_PULSADO || !HostMenus()) return;
  for (int32_t i = 0; i < NUM_BOTONES; ++i)
    if (pHijo == m_apBotones[size_t(i)]) VeA(kDestinoOpciones[i]);
}

bool PaginaOpciones::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!TeclaLimpia(e)) return false;
  switch (e.a) {
    case VK_ENTER: PulsaHijoActivo(); return true;
    case VK_ARRIBA:
    case VK_ABAJO: MueveFoco(e.a); return true;
    // The way back depends on who shows the page: HOST_JUEGO returns to the in-game menu, any
    // other host to the main menu. The right press below must keep the same choice.
    case VK_ESC: VeA(m_iTipoHost == HOST_JUEGO ? PAG_IN_GAME : PAG_MENU_PRINCIPAL); return true;
    default: return false;
  }
}

void PaginaOpciones::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (e.iTipo == EVI_RBUTTONDOWN) {
    VeA(m_iTipoHost == HOST_JUEGO ? PAG_IN_GAME : PAG_MENU_PRINCIPAL);
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}

// --- sound options ----------------------------------------------------------------------------

namespace {
// The sizes go to CreaBarra as they are, while x and y count from the page's origin. iMax also
// tells the two kinds apart: 100 for a volume, 1 for a switch.
struct TBarraSonido {
  int32_t iAncho, iMargen, iAnchoPomo, iMax;
  int32_t x, y;
};
// In the order the bars are made: effects, music, general, allies, briefing, music and quality switches.
constexpr TBarraSonido kBarrasSonido[PaginaOpcionesSonido::NUM_BARRAS] = {
    {256, 16, 18, 100, 354, 189}, {256, 16, 18, 100, 354, 149}, {256, 16, 18, 100, 354, 108},
    {256, 16, 18, 100, 354, 230}, {256, 16, 18, 100, 354, 268}, {187, 66, 18, 1, 248, 349},
    {202, 73, 18, 1, 241, 389}};

// Entra reads through this pointer and EventoHijo writes through it, so each bar is tied to its
// preference in one place. The two switches give null, which makes both callers pass over them.
float* VolumenDeBarra(Preferencias& p, int32_t i) {
  switch (i) {
    case PaginaOpcionesSonido::EFECTOS: return &p.m_fVolEfectosJuego;
    case PaginaOpcionesSonido::MUSICA: return &p.m_fVolMusicaJuego;
    case PaginaOpcionesSonido::GENERAL: return &p.m_fVolGeneral;
    case PaginaOpcionesSonido::ALIADOS: return &p.m_fVolAllied;
    case PaginaOpcionesSonido::BRIEFING: return &p.m_fVolBriefing;
    default: return nullptr;
  }
}
}  // namespace

int32_t PaginaOpcionesSonido::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo,
                                        const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  for (int32_t i = 0; i < NUM_BARRAS; ++i) {
    const TBarraSonido& b = kBarrasSonido[i];
    // A volume starts at 50 and a switch at 0; these values stand until Entra puts in those of the
    // preferences, and remain if there are none.
    m_apBarras[size_t(i)] = CreaBarra(*this, b.iAncho, 30, b.iMargen, b.iAnchoPomo, 27, 0, b.iMax, b.iMax == 1 ? 0 : 50);
  }
  return 0;
}

void PaginaOpcionesSonido::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  for (int32_t i = 0; i < NUM_BARRAS; ++i)
    ColocaBarra(m_apBarras[size_t(i)], m_iOrigenX + kBarrasSonido[i].x, m_iOrigenY + kBarrasSonido[i].y);
}

void PaginaOpcionesSonido::Entra() {
  ColocaPagina();
  if (Preferencias* p = g_pPreferencias) {
    for (int32_t i = 0; i < NUM_BARRAS; ++i) {
      VentanaDeslizador* b = m_apBarras[size_t(i)];
      if (!b) continue;
      // Volumes are kept as 0 to 1 and shown as 0 to 100. The cast drops the fraction, so 0.756
      // puts the bar at 75.
      if (const float* f = VolumenDeBarra(*p, i)) b->SetValor(int32_t(*f * 100.0f));
    }
    // The switches show 0 for "on".
    if (m_apBarras[INTERRUPTOR_MUSICA]) m_apBarras[INTERRUPTOR_MUSICA]->SetValor(p->m_bMusicaJuego ? 0 : 1);
    if (m_apBarras[CALIDAD]) m_apBarras[CALIDAD]->SetValor(p->m_bQualitySound ? 0 : 1);
  }
  SetFoco(nullptr);
  if (HostMenus()) {
    Fondo("DATA\\MENUS\\soundopts.GRL", "soundopts");
    // The knob picture is set on every visit, after Fondo has been asked for the page's graphics.
    for (VentanaDeslizador* b : m_apBarras)
      if (b) b->m_pGraficoPomo = Grafico("botonbarra");
  }
}

// Each step applies at once and rewrites the preferences.
void PaginaOpcionesSonido::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  Preferencias* p = g_pPreferencias;
  // Only a change of value matters here, and without preferences there is nowhere to store it.
  if (iCodigo != AVISO_CAMBIO || !p) return;
  int32_t i = 0;
  while (i < NUM_BARRAS && m_apBarras[size_t(i)] != pHijo) ++i;
  // A notice from a child that is not one of the bars stops here, before i is used as an index.
  if (i == NUM_BARRAS) return;
  const int32_t v = m_apBarras[size_t(i)]->GetValor();
  const float f = std::clamp(float(v) * 0.01f, 0.0f, 1.0f);
  // A bar at 37 stores about 0.37. The top position is written as exactly 1.0f, so full volume
  // does not hang on how 100 * 0.01f rounds.
  if (float* pVolumen = VolumenDeBarra(*p, i)) *pVolumen = v >= 100 ? 1.0f : f;
  // This undoes the conversion made in Entra: position 0 means on and 1 means off. The two must
  // change together or the switches would flip at each visit.
  if (i == INTERRUPTOR_MUSICA) p->m_bMusicaJuego = v == 0;
  if (i == CALIDAD) p->m_bQualitySound = v == 0;
  // The new value is already in the preferences at this point, and the calls below read it from
  // there. The allied and briefing volumes and both switches have no such call, so here they are
  // just stored.
  p->Graba();
  if (i == EFECTOS && g_pJuego) g_pJuego->SetVolumenEfectos(p->m_fVolEfectosJuego);
  if (i == MUSICA) {
    // The music volume may have two listeners, the running game and the menus' own music, so each
    // is told if it is there.
    if (g_pJuego) g_pJuego->SetMusicaVolumen(p->m_fVolMusicaJuego);
    if (m_pHost && HostMenus()) m_pHost->SetVolumenMusica(p->m_fVolMusicaJuego);
  }
  // The general volume is set through a function pointer that may be empty, hence the test before
  // the call.
  if (i == GENERAL && g_ServiciosVentana.fnSetVolumenGeneral) g_ServiciosVentana.fnSetVolumenGeneral(p->m_fVolGeneral);
}

bool PaginaOpcionesSonido::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!EsAtras(e)) return false;
  VeA(PAG_OPCIONES);
  return true;
}

void PaginaOpcionesSonido::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (EsAtras(e)) {
    VeA(PAG_OPCIONES);
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}

// --- video note -------------------------------------------------------------------------------

void PaginaNotaVideo::Entra() {
  ColocaPagina();
  // The page has nothing to operate, so no child keeps the focus; Esc or a right press leads back
  // to the options.
  SetFoco(nullptr);
  Fondo("DATA\\MENUS\\NOTA.GRL", "NOTA");
}

bool PaginaNotaVideo::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!EsAtras(e)) return false;
  VeA(PAG_OPCIONES);
  return true;
}

void PaginaNotaVideo::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (EsAtras(e)) {
    VeA(PAG_OPCIONES);
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}

// --- game options -----------------------------------------------------------------------------

int32_t PaginaOpcionesJuego::Construye(PantallaMenus* pHost, int32_t iTipoHost, const char* szTitulo,
                                       const TRect& rect) {
  if (Init(pHost, iTipoHost, szTitulo, rect) != 0) return 1;
  m_pCheck = CreaBoton();
  // The two switches run from 0 to 1 and the detail bar from 0 to 2, one position for each level
  // name given to it below.
  m_apBarras[PINTAR_SONIDOS] = CreaBarra(*this, 194, 30, 68, 18, 27, 0, 1, 0);
  m_apBarras[TOOLTIP] = CreaBarra(*this, 194, 30, 68, 18, 27, 0, 1, 0);
  m_apBarras[DETALLE] = CreaBarra(*this, 137, 30, 18, 18, 27, 0, 2, 0);
  if (m_apBarras[DETALLE]) {
    // Label i is the name of level i, so the bar's value can be passed to SetNivel and taken from
    // m_iNivel without conversion.
    const uint32_t aIds[3] = {IdTexto(Preferencias::GetTextoNivel(0)), IdTexto(Preferencias::GetTextoNivel(1)),
                              IdTexto(Preferencias::GetTextoNivel(2))};
    m_apBarras[DETALLE]->SetTextos(aIds, 3, FuenteListas(), 0xF81F);
  }
  return 0;
}

void PaginaOpcionesJuego::SetRect(const TRect& r) {
  Ventana::SetRect(r);
  Coloca(m_pCheck, 193, 151);
  ColocaBarra(m_apBarras[DETALLE], m_iOrigenX + 375, m_iOrigenY + 229);
  ColocaBarra(m_apBarras[PINTAR_SONIDOS], m_iOrigenX + 274, m_iOrigenY + 351);
  ColocaBarra(m_apBarras[TOOLTIP], m_iOrigenX + 274, m_iOrigenY + 393);
}

void PaginaOpcionesJuego::Entra() {
  Fondo("DATA\\MENUS\\gameoptions.GRL", "gameoptions");
  if (m_pCheck) m_pCheck->SetGrafico(Grafico("check"));
  for (VentanaDeslizador* b : m_apBarras)
    if (b) b->m_pGraficoPomo = Grafico("botonbarra");
  // The detail bar is enabled under the main menu's host alone. EventoHijo counts on this when it
  // sets the level without refreshing a mission.
  if (m_apBarras[DETALLE]) m_apBarras[DETALLE]->m_bHabilitado = m_iTipoHost == HOST_PRINCIPAL;
  if (const Preferencias* p = g_pPreferencias) {
    // As on the sound page, 0 stands for on and 1 for off; EventoHijo reads the value back with
    // "<= 0".
    if (m_apBarras[TOOLTIP]) m_apBarras[TOOLTIP]->SetValor(p->m_bTooltip ? 0 : 1);
    if (m_apBarras[PINTAR_SONIDOS]) m_apBarras[PINTAR_SONIDOS]->SetValor(p->m_bPintarSonidos ? 0 : 1);
    if (m_apBarras[DETALLE]) m_apBarras[DETALLE]->SetValor(p->m_iNivel);
  }
  ColocaPagina();
  SetFoco(nullptr);
}

void PaginaOpcionesJuego::EventoHijo(Ventana* pHijo, int32_t iCodigo, int32_t) {
  if (pHijo == m_pCheck && iCodigo == AVISO_PULSADO) {
    // The check is refused outside the main menu. Once it has given a processor class, Draw shows
    // the level that goes with it.
    if (m_iTipoHost != HOST_PRINCIPAL || !m_pHost) return;
    m_pHost->VuelveAOpcionesJuego();
    m_pHost->ParaMusica();
    if (g_pGestorAplicacion) g_pGestorAplicacion->PideCheckCPU();
    return;
  }
  Preferencias* p = g_pPreferencias;
  if (iCodigo != AVISO_CAMBIO || !p) return;
  // The cast is made before the child is known to be a bar, but b is used only inside branches
  // where pHijo has matched one.
  auto* b = static_cast<VentanaDeslizador*>(pHijo);
  if (pHijo == m_apBarras[TOOLTIP]) {
    p->m_bTooltip = b->GetValor() <= 0;
    // This preference is written straight into its field, so the changed flag is set by hand; the
    // other two go through setters.
    p->m_bCambiado = true;
  } else if (pHijo == m_apBarras[PINTAR_SONIDOS]) {
    p->SetPintarSonidos(b->GetValor() <= 0);
  } else if (pHijo == m_apBarras[DETALLE]) {
    // The bar moves on the main menu only, where no mission's viewers need refreshing.
    p->SetNivel(b->GetValor());
  }
}

// The detail level the speed test recommends, once a class was measured.
void PaginaOpcionesJuego::Draw(GEContextoGrafico& ctx) {
  Ventana::Draw(ctx);
  const int32_t iClase = g_pGestorAplicacion ? g_pGestorAplicacion->Ritmo().ClaseProcesador() : 0;
  const GEFuente* f = FuenteListas();
  // Classes 1 to 3 stand for levels 0 to 2, so class 2 shows the name of level 1. A value of 0,
  // which also covers a missing application manager, draws nothing.
  if (iClase < 1 || iClase > 3 || !f) return;
  const char* szTexto = Texto(Preferencias::GetTextoNivel(iClase - 1));
  // The name is centred on x 443: a width of 80 starts it at 403.
  ctx.DibujaTexto(f, 443 - f->GetAnchoTexto(szTexto) / 2, 133, 0xFFFF, szTexto, 17);
}

bool PaginaOpcionesJuego::EventoTeclado(int32_t, const TEventoInput& e) {
  if (!EsAtras(e)) return false;
  VeA(PAG_OPCIONES);
  return true;
}

void PaginaOpcionesJuego::EventoRaton(int32_t iOrigen, const TEventoInput& e) {
  if (EsAtras(e)) {
    VeA(PAG_OPCIONES);
    return;
  }
  Ventana::EventoRaton(iOrigen, e);
}
