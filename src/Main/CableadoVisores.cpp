// The world viewers' services: the application, the platform, the preferences and the input
// mapping (g_ServiciosVisores). The world, the mission root and the interface fill
// g_ServiciosMundoVisores as they come.
#include "AppWindow/AppWindow.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/Lupa.h"
#include "EngineGrafico/Rect.h"
#include "GestionAplicacion/CursoresGraficos.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GrabadorRolling.h"
#include "GestionAplicacion/MapeadorInput.h"
#include "GestionAplicacion/PlayRolling.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"
#include "Main/Cableado_local.h"
#include "Platform/Clipboard.h"
#include "Platform/Clock.h"
#include "Utils/ParametrosGlobales.h"

namespace {
bool TrazaRolling() {
  return (g_pGrabadorRolling && g_pGrabadorRolling->Grabando() && g_pGrabadorRolling->GetTraza()) ||
         (g_pPlayRolling && g_pPlayRolling->GetTraza());
}

void EscribeTrazaRolling(const char* szLinea) {
  if (g_pGrabadorRolling && g_pGrabadorRolling->Grabando() && g_pGrabadorRolling->GetTraza())
    g_pGrabadorRolling->Traza(szLinea);
  else if (g_pPlayRolling && g_pPlayRolling->GetTraza())
    g_pPlayRolling->Traza(szLinea);
}
}  // namespace

void ConectaServiciosVisores() {
  TServiciosVisores& s = g_ServiciosVisores;
  s.fnTamPantalla = [](int32_t& w, int32_t& h) {
    w = g_pPreferencias ? g_pPreferencias->GetAnchoPantalla() : 640;
    h = g_pPreferencias ? g_pPreferencias->GetAltoPantalla() : 480;
    if (g_pJuego && g_pJuego->GetAnchoModoVideo() && g_pJuego->GetAltoModoVideo())
      w = int32_t(g_pJuego->GetAnchoModoVideo()), h = int32_t(g_pJuego->GetAltoModoVideo());
  };
  s.fnJVKeyActiva = [](int32_t k) {
    MapeadorInput* m = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
    return m && m->JVKeyActiva(k);
  };
  s.fnTieneFoco = [] { return g_pAppWindow && g_pAppWindow->TieneFoco(); };
  s.fnPantallaCompleta = [] {
    TModoVideo m;
    return g_pAppWindow && g_pAppWindow->GetInfoDisplay(m) == 0 && m.bFullScreen != 0;
  };
  s.fnModoDesarrollo = [] { return g_pGestorAplicacion && g_pGestorAplicacion->ModoDesarrollo(); };
  s.fnGrabandoRolling = [] { return g_pGrabadorRolling && g_pGrabadorRolling->Grabando(); };
  s.fnTrazaRolling = TrazaRolling;
  s.fnEscribeTrazaRolling = EscribeTrazaRolling;
  // The free layout's four integers are the first viewer's rectangle (x, y, width, height).
  s.fnEscritorioLibre = [](TRect& r) {
    if (!g_pPreferencias || !g_pPreferencias->m_bEscritorioFormatoLibre) return false;
    const auto& e = g_pPreferencias->GetEscritorioFormatoLibre();
    r = TRect{e[0], e[1], e[2], e[3]};
    return true;
  };
  s.fnMargenesUnlock = [] { return g_pPreferencias && g_pPreferencias->m_bMargenesUnlock; };
  s.fnZoomGuai = [] { return !g_pPreferencias || g_pPreferencias->m_bZoomGuai; };
  s.fnCamaraVisor = [] { return !g_pPreferencias || g_pPreferencias->m_bCamaraVisor; };
  s.fnCargaDinamica = [] {
    return g_pPreferencias && g_pPreferencias->m_bCargaDinamicaMasksVol && g_pPreferencias->m_bGestionDinamicaVolsComp;
  };
  s.fnScrollEnMargenes = [] { return g_pParametrosGlobales && g_pParametrosGlobales->m_bScrollEnMargenes; };
  s.fnCopiaAlPortapapeles = [](const char* sz) { platform::set_clipboard_text(sz ? sz : ""); };
  s.fnDuerme = [](uint32_t ms) { platform::sleep_ms(ms); };
  // The binocular frame: the application's asymmetric lens as a mirrored pair.
  s.fnDibujaLupa = [](GEContextoGrafico& ctx, int32_t x, int32_t y) {
    if (GELupa* l = g_pGestorAplicacion ? g_pGestorAplicacion->GetLupa(1) : nullptr) l->DibujaPrismaticos(&ctx, x, y);
  };
  // The cursor's lens effect and its graphic, drawn into the viewer under the mouse.
  s.fnDibujaCursorRaton = [](GEContextoGrafico& ctx) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->DibujaCursorEnContexto(ctx);
  };
  // fnDibujaTraza, fnFinTrazas and fnConmutaBitTraza: the developer tools (CableadoDesarrollo.cpp).
  s.fnCursorOcultaMarcaMundo = [] {
    const TCursorGrafico* c = g_pGestorAplicacion ? GetCursorGrafico(g_pGestorAplicacion->GetCursorActual()) : nullptr;
    return c && c->bMostrarMarca;
  };
}
