/*
 * Carries out developer hot-key actions by turning a row's first parameter into a call on whatever
 * owns the state: the application manager, the viewer manager, the interface, the world or an
 * optional service hook. The functions keep no state of their own, so they look their target up
 * again on each call. Dialogs go out as tokens to AbreOEnfocaDialogoDesarrollo. Wounding, killing,
 * completing the mission and launching a mission-logic event ask RefusadaEnRed first. The
 * developer panel calls some of the same functions, so a click and a key share one path.
 */
#include "Desarrollo/AccionesDesarrollo_local.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "Base/Log.h"
#include "Desarrollo/DialogosDesarrollo.h"
#include "Desarrollo/TeclasDesarrollo.h"
#include "Desarrollo/TrazasGlobales.h"
#include "Desarrollo/Trazas.h"
#include "EngineGrafico/TexturaDepuracion.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GrabadorRolling.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/PlayRolling.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/AtajoEscenarios/AtajoEscenarios.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosEditor.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"

namespace acciones_desarrollo {

namespace {

constexpr int32_t kTrazaHuesos = 43;

// The result may be null, so callers test it before use.
GVentanasVisor* Gestor(CJuego& juego) { return juego.GetGVentanasVisor(); }

// The keys that change only this machine's world are refused in a network game, where every
// machine must tick the same world.
bool RefusadaEnRed(const char* szQue) {
  // True means refused, so callers leave at once. Without an application manager there is no
  // network game to protect and the action goes ahead.
  if (!g_pGestorAplicacion || !g_pGestorAplicacion->PartidaRed()) return false;
  GLOG("WAR: %s no se permite en una partida en red\n", szQue);
  return true;
}

}  // namespace

// The array index is the enum value, so both lists must change together: DLG_DEVELOPER is 3 and
// gives "DEVELOPER". A number outside the array, such as -1 or 9, gives null, which the dialog
// opener logs and rejects.
const char* TokenDialogo(int32_t iDialogo) {
  static constexpr const char* kTokens[] = {"LISTAMISIONES",  "LISTABICHOS",  "LISTAENTES",
                                            "DEVELOPER",      "DEBUGINFOGARed", "VARIABLESGENERALES",
                                            "LISTAROLLING",   "LISTAROLLINGREC", "DEBUGINFOINTENDENCIA"};
  return iDialogo >= 0 && iDialogo < int32_t(std::size(kTokens)) ? kTokens[iDialogo] : nullptr;
}

bool Reproduciendo() { return g_pPlayRolling && g_pPlayRolling->Reproduciendo(); }

// The editor is reached through a hook; with no hook installed the key does nothing.
void EditorMisiones(CJuego&, int32_t, int32_t) {
  if (g_ServiciosEditor.fnAbreOMuestra) g_ServiciosEditor.fnAbreOMuestra();
}

void PasoAPaso(CJuego&, int32_t, int32_t) {
  if (g_pGestorAplicacion) g_pGestorAplicacion->ConmutaModoPaso();
}

void OtroPaso(CJuego&, int32_t, int32_t) {
  if (g_pGestorAplicacion) g_pGestorAplicacion->AnadePaso();
}

// The developer dialogs open or come to the front by their tokens.
void AbreDialogo(CJuego& juego, int32_t iDialogo, int32_t) {
  // The developer panel is held back until the mission has a viewer manager, since many of its
  // boxes show viewer state; the other dialogs open without one.
  if (iDialogo == DLG_DEVELOPER && !Gestor(juego)) return;
  AbreOEnfocaDialogoDesarrollo(TokenDialogo(iDialogo));
}

// Each switch is a toggle, so the caller gives no wanted state. A number outside ESwitchDesarrollo
// changes nothing.
void Switch(CJuego&, int32_t iSwitch, int32_t) {
  GestorAplicacion* g = g_pGestorAplicacion;
  if (!g) return;
  switch (iSwitch) {
    case SW_INVULNERABLE: g->ConmutaInvulnerable(); break;
    case SW_INVULNERABLE_PROTAS: g->ConmutaInvulnerableProtas(); break;
    case SW_INVISIBLE: g->ConmutaInvisible(); break;
    case SW_A_CUBIERTO: g->ConmutaACubierto(); break;
    case SW_SIN_CHEQUEO_DISTANCIA: g->ConmutaSinChequeoDistancia(); break;
    default: break;
  }
}

void LimitaFps(CJuego&, int32_t, int32_t) {
  if (g_pGestorAplicacion) g_pGestorAplicacion->Ritmo().m_bLimiteFrames = !g_pGestorAplicacion->Ritmo().m_bLimiteFrames;
}

// iTraza is a number in the viewer's trace list; TrazaGlobal takes its numbers from the mission
// root's separate option list, so the same number means different traces in the two.
void TrazaMundo(CJuego& juego, int32_t iTraza, int32_t) {
  if (GVentanasVisor* g = Gestor(juego)) g->ConmutaTraza(iTraza);
}

void TrazaGlobal(CJuego& juego, int32_t iTraza, int32_t) { juego.ConmutaOpcion(iTraza); }

void Interfaz(CJuego& juego, int32_t iOperacion, int32_t) {
  // The cast gives null both for a missing interface and for one of another class, so one test
  // covers the two cases.
  auto* pInterfaz = dynamic_cast<CSupraInterfaz*>(juego.GetSupraInterfaz());
  if (!pInterfaz) return;
  if (iOperacion == INT_TELETRANSPORTA) return pInterfaz->TeletransportaSeleccion();
  if (iOperacion == INT_CONTORNOS) pInterfaz->ConmutaContornos();
  else if (iOperacion == INT_TERMINAL) pInterfaz->ConmutaDibujaTerminal();
}

void Portapapeles(CJuego& juego, int32_t, int32_t) {
  if (GVentanasVisor* g = Gestor(juego)) g->CopiaPosRaton();
}

void DetalleEscenario(CJuego& juego, int32_t iNivel, int32_t) {
  if (GVentanasVisor* g = Gestor(juego)) g->m_nDetalleEscenario = iNivel;
}

void DetalleDinamicos(CJuego& juego, int32_t iNivel, int32_t) {
  if (GVentanasVisor* g = Gestor(juego)) g->m_nDetalleDinamicos = iNivel;
}

// These two flags live in the viewer manager itself, whereas Visor passes its switches on through
// the manager's toggle methods. The exclusive or with 1 turns 0 into 1 and 1 into 0.
void Visores(CJuego& juego, int32_t iSwitch, int32_t) {
  GVentanasVisor* g = Gestor(juego);
  if (!g) return;
  if (iSwitch == VIS_FORZAR_DIBUJO) g->m_bForzarRedibujo ^= 1;
  else if (iSwitch == VIS_ORIGEN_ENTERO) g->m_bOrigenEntero ^= 1;
}

void Visor(CJuego& juego, int32_t iSwitch, int32_t) {
  GVentanasVisor* g = Gestor(juego);
  if (!g) return;
  switch (iSwitch) {
    case VIS_LIMITES: g->ConmutaLimites(); break;
    case VIS_RENDER: g->ConmutaTrazaRender(); break;
    // This switch has two halves, the viewer's own flag and an entry in its trace list, and one
    // press flips both.
    case VIS_HUESOS:
      g->ConmutaTrazaHuesos();
      g->ConmutaTraza(kTrazaHuesos);
      break;
    case VIS_RENDER2: g->ConmutaTrazaRender2(); break;
    case VIS_PINTA_DINAMICOS: g->ConmutaPintaDinamicos(); break;
    case VIS_DIBUJA_ESCENA: g->ConmutaDibujaEscena(); break;
    case VIS_LIBRE: g->ConmutaCamaraLibre(); break;
    case VIS_PINTA_FONDO: g->ConmutaPintaFondo(); break;
    default: break;
  }
}

// The interface maps the number key to its squad member and wounds it in developer mode.
void Herir(CJuego& juego, int32_t iTecla, int32_t) {
  if (RefusadaEnRed("Herir")) return;
  if (auto* pInterfaz = dynamic_cast<CSupraInterfaz*>(juego.GetSupraInterfaz())) pInterfaz->GolpeaAliado(char(iTecla));
}

void Briefing(CJuego& juego, int32_t, int32_t) {
  // Both the manager and a briefing must exist; ESTADO_JUEGO goes along with the request.
  if (g_pGestorAplicacion && juego.GetBriefing()) g_pGestorAplicacion->PideBriefing(juego.GetBriefing(), ESTADO_JUEGO);
}

void TexturasAgua(CJuego&, int32_t, int32_t) {
  if (g_ServiciosTeclasDesarrollo.fnRecargaTexturasAgua) g_ServiciosTeclasDesarrollo.fnRecargaTexturasAgua();
}

// Values other than ESC_SIGUIENTE and ESC_ANTERIOR, ESC_ULTIMO among them, go to the last scenery.
void Escenario(CJuego& juego, int32_t iCambio, int32_t) {
  GVentanasVisor* g = Gestor(juego);
  if (!g) return;
  if (iCambio == ESC_SIGUIENTE) g->EscenarioSiguiente();
  else if (iCambio == ESC_ANTERIOR) g->EscenarioAnterior();
  else g->UltimoEscenario();
}

void Captura(CJuego&, int32_t, int32_t) {
  if (g_ServiciosTeclasDesarrollo.fnPideCaptura) g_ServiciosTeclasDesarrollo.fnPideCaptura();
}

// The mission root's shortcut object, loaded from the mission's file on first use (a failed load
// keeps none, so the next press tries again); then its window shown or hidden.
void AtajoEscenarios(CJuego& juego, int32_t, int32_t) {
  if (!juego.GetAtajoEscenarios()) {
    auto p = std::make_unique<CAtajoEscenarios>();
    // The Alt query is installed before loading, so the object already has it when it is handed
    // over.
    p->m_fnAltPulsado = AltPulsado;
    // Non-zero means failure; the unique_ptr then frees the object and the mission root is left as
    // it was.
    if (p->Carga(juego.GetDirMision()) != 0) return;
    juego.SetAtajoEscenarios(std::move(p));
  }
  // Reached on the loading press too, so the first successful press also toggles the window. The
  // mission root holds a more general type, hence the cast.
  if (auto* p = dynamic_cast<CAtajoEscenarios*>(juego.GetAtajoEscenarios())) p->Conmuta();
}

// Any held object is replaced by one made from the artists' pictures, which writes the file.
void GeneraAtajo(CJuego& juego, int32_t, int32_t) {
  juego.SetAtajoEscenarios(nullptr);
  auto p = std::make_unique<CAtajoEscenarios>();
  p->m_fnAltPulsado = AltPulsado;
  p->GeneraFichero();
  juego.SetAtajoEscenarios(std::move(p));
}

void CamaraCenital(CJuego& juego, int32_t, int32_t) {
  if (GVentanasVisor* g = Gestor(juego)) g->UltimaCamara2D();
}

// The world's selectable units are collected first: the kill takes them out of that list.
void MataAlemanes(CJuego& juego, int32_t, int32_t) {
  // The network test comes first, so a refused key is logged even when there is no world.
  if (RefusadaEnRed("Multiasesina todos") || !g_pMundo) return;
  auto* pInterfaz = dynamic_cast<CSupraInterfaz*>(juego.GetSupraInterfaz());
  if (!pInterfaz) return;
  std::vector<IBicho*> seleccionables;
  // Stepping on from a node needs that node still linked, so the walk finishes before the kill
  // starts unlinking units.
  for (auto* n = g_pMundo->m_lBichosSele.m_Lista.Primero(); n; n = g_pMundo->m_lBichosSele.m_Lista.Siguiente(n))
    seleccionables.push_back(n->m_Elemento);
  pInterfaz->MataAlemanes(seleccionables);
}

void MisionCompleta(CJuego& juego, int32_t, int32_t) {
  if (!RefusadaEnRed("Mision Completa")) juego.MisionCumplida("CONSEGUISTE EL OBJETIVO", 325);
}

void EventoIntendencia(CJuego&, int32_t iCodigo, int32_t) {
  if (RefusadaEnRed("Evento Intendencia")) return;
  // Both the world and its mission logic must exist for the event code to be delivered.
  if (g_pMundo && g_pMundo->m_pIntendencia) g_pMundo->m_pIntendencia->LanzaEvento(iCodigo);
}

void MarcaRolling(CJuego&, int32_t, int32_t) {
  // A mark is requested only while a recording is running; at other times the key has no effect.
  if (g_pGrabadorRolling && g_pGrabadorRolling->Grabando()) g_pGrabadorRolling->PideMarca();
}

// The same bit is flipped in the viewers and in the global options. The second flip does not
// depend on the first, so it still happens without a viewer manager.
void BitTrazas(CJuego& juego, int32_t iBit, int32_t) {
  if (GVentanasVisor* g = Gestor(juego)) g->ConmutaBitTrazas(iBit);
  juego.ConmutaBitOpciones(iBit);
}

// The raster core's checker texture, one step further (squares of 1 to 16 texels, then off);
// its trace shows the square size while it is on.
void TexturaRejilla(CJuego& juego, int32_t, int32_t) {
  // Advancing comes first because the mode read next decides whether the trace is added or
  // removed.
  AvanzaTexturaDepuracion();
  if (GetModoTexturaDepuracion() > 0) juego.AnadeOpcion(TRAZA_TEXTURA_REJILLA, 0);
  else juego.QuitaOpcion(TRAZA_TEXTURA_REJILLA);
}

}  // namespace acciones_desarrollo
