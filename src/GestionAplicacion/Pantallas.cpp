#include "GestionAplicacion/Pantallas.h"

#include <functional>

#include "Base/GestorStr.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Rect.h"
#include "GestionAplicacion/EventoInput.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Interfaz/Inventario.h"
#include "Juego/Juego.h"
#include "Juego/Preferencias.h"

namespace {
constexpr uint32_t kModoCopia = 1;

void Rellena(GEContextoGrafico& ctx, uint32_t gris) {
  ctx.RellenaRect(TRect{0, 0, ctx.GetAncho(), ctx.GetAlto()}, ctx.RGBToPixel(gris, gris, gris), kModoCopia);
}

void ModoMenus() {
  if (g_pPreferencias) Pantalla::SetModoVideo(g_pPreferencias->GetAnchoMenus(), g_pPreferencias->GetAltoMenus());
}

void ModoJuego() {
  if (g_pPreferencias) Pantalla::SetModoVideo(g_pPreferencias->GetAnchoPantalla(), g_pPreferencias->GetAltoPantalla());
}

template <class T>
std::unique_ptr<Pantalla> Nueva() {
  return std::make_unique<T>();
}

using FabricaPantalla = std::unique_ptr<Pantalla> (*)();
constexpr FabricaPantalla kFabricas[NUM_ESTADOS] = {
    nullptr,
    Nueva<PantallaJuego>,
    Nueva<PantallaJuegoRed>,
    Nueva<PantallaMenusPrincipal>,
    Nueva<PantallaMenusJuego>,
    Nueva<PantallaMenusJuegoRed>,
    Nueva<PantallaPrueba>,
    Nueva<PantallaInventario>,
    Nueva<PantallaInventarioRed>,
    Nueva<PantallaMensajeIntendencia>,
    Nueva<PantallaBriefing>,
    Nueva<PantallaBriefingRed>,
    Nueva<PantallaTutorial>,
    Nueva<PantallaPausa>,
    Nueva<PantallaInterludio>,
    Nueva<PantallaManual>,
    Nueva<PantallaManualRed>,
    Nueva<PantallaAyuda>,
    Nueva<PantallaImagen>,
};
}  // namespace

std::unique_ptr<Pantalla> CreaPantalla(int32_t iEstado) {
  if (iEstado <= ESTADO_NINGUNO || iEstado >= NUM_ESTADOS) return nullptr;
  return kFabricas[iEstado]();
}

int32_t InitPantalla(Pantalla& pantalla) {
  auto* p = dynamic_cast<PantallaBase*>(&pantalla);
  return p ? p->Init() : 1;
}

void PantallaBase::EventoInput(const TEventoInput& e) {
  if (m_bAltEnter && EsAltEnter(e) && g_pGestorAplicacion) g_pGestorAplicacion->CambiaPantallaCompleta();
}

// --- game screens -----------------------------------------------------------------------------

void PantallaJuego::Run() {
  if (g_pJuego) g_pJuego->Run(true);
}

void PantallaJuego::Draw(GEContextoGrafico& ctx) {
  if (g_pJuego) g_pJuego->Draw(ctx);
}

void PantallaJuego::EventoInput(const TEventoInput& e) {
  if (!g_pJuego) return;
  if (!g_pJuego->EventoInput(e)) g_pJuego->EventoJVKey(e);
}

void PantallaJuego::Entra() {
  ModoJuego();
  if (!g_pJuego) return;
  m_bReiniciaVista = false;
  m_bSalida = false;
}

int32_t PantallaJuego::GetCursor() { return g_pJuego ? g_pJuego->GetCursor() : 0; }

// --- menu screens -----------------------------------------------------------------------------

void PantallaMenus::Entra() { ModoMenus(); }

void PantallaMenus::Draw(GEContextoGrafico& ctx) {
  Rellena(ctx, 0);
  const char* szTitulo = g_pGestorStr ? g_pGestorStr->GetStrId(m_szTitulo) : m_szTitulo;
  ctx.TextoDebug(16, 16, ctx.RGBToPixel(255, 255, 255), 0, szTitulo);
}

void PantallaMenusJuego::EventoInput(const TEventoInput& e) {
  PantallaBase::EventoInput(e);
  if (EsEscape(e, false) && g_pGestorAplicacion) g_pGestorAplicacion->PideJuego();
}

void PantallaPrueba::Draw(GEContextoGrafico& ctx) { Rellena(ctx, 128); }

// --- inventory and manual ---------------------------------------------------------------------

void PantallaInventario::Run() {
  if (g_pInventario) g_pInventario->Run();
}

void PantallaInventario::Draw(GEContextoGrafico& ctx) {
  if (g_pInventario) g_pInventario->Draw(ctx);
}

void PantallaInventario::EventoInput(const TEventoInput& e) {
  PantallaBase::EventoInput(e);
  if (g_pInventario) g_pInventario->EventoInput(e);
}

void PantallaInventario::Entra() { ModoJuego(); }

void PantallaManual::Run() {
  if (g_pManual) g_pManual->Run();
}

void PantallaManual::Draw(GEContextoGrafico& ctx) {
  if (g_pJuego) g_pJuego->Draw(ctx);
  if (g_pManual) g_pManual->Draw(ctx);
}

void PantallaManual::EventoInput(const TEventoInput& e) {
  PantallaBase::EventoInput(e);
  if (g_pManual) g_pManual->EventoInput(e);
}

void PantallaManual::Entra() {
  if (g_pManual) g_pManual->Entra();
}

void PantallaManual::Sale() {
  if (g_pManual) g_pManual->Sale();
}

// --- message, briefing, tutorial, interlude ---------------------------------------------------

void PantallaMensajeIntendencia::Entra() { ModoMenus(); }

void PantallaMensajeIntendencia::MuestraMensaje(int32_t iTipo, const char* szTexto) {
  m_iTipo = iTipo;
  m_szTexto = szTexto ? szTexto : "";
}

void PantallaMensajeIntendencia::Draw(GEContextoGrafico& ctx) {
  Rellena(ctx, 64);
  ctx.TextoDebug(16, ctx.GetAlto() / 2, ctx.RGBToPixel(255, 255, 255), 0, m_szTexto.c_str());
}

int32_t PantallaBriefing::CargaBriefing(const char* szFichero, int32_t iEstadoVuelta) {
  m_szFichero = szFichero ? szFichero : "";
  m_iEstadoVuelta = iEstadoVuelta;
  return 0;
}

// The briefing player is not built: a briefing that did not load ends at the first run.
void PantallaBriefing::Run() {
  if (g_pGestorAplicacion) g_pGestorAplicacion->PideEstado(m_iEstadoVuelta);
}

void PantallaBriefing::Draw(GEContextoGrafico& ctx) { Rellena(ctx, 0); }

void PantallaBriefing::Entra() { Pantalla::SetModoVideo(640, 480); }

int32_t PantallaTutorial::CargaTutorial(const char* szFichero) {
  m_szFichero = szFichero ? szFichero : "";
  return 0;
}

void PantallaTutorial::Run() {
  if (g_pJuego) g_pJuego->Run(true);
}

void PantallaTutorial::Draw(GEContextoGrafico& ctx) {
  if (g_pJuego) g_pJuego->Draw(ctx);
  ctx.TextoDebug(0, 0, 0xFFFF, 0, "Tutorial");
}

int32_t PantallaInterludio::CargaInterludio(const char*, int32_t, int32_t) {
  m_bCargado = false;  // the interlude player is not built
  return 1;
}

void PantallaInterludio::Run() {
  if (!m_bCargado) return;
  if (g_pJuego) g_pJuego->Run(true);
}

void PantallaInterludio::EventoInput(const TEventoInput& e) {
  PantallaBase::EventoInput(e);
  if (EsEscape(e, false) && g_pGestorAplicacion) g_pGestorAplicacion->PideEstado(m_iEstadoVuelta);
}

// --- pause and pictures -----------------------------------------------------------------------

void PantallaPausa::Draw(GEContextoGrafico& ctx) {
  if (g_pJuego) g_pJuego->Draw(ctx);
}

void PantallaPausa::EventoInput(const TEventoInput& e) {
  if (e.iTipo == EVI_KEYDOWN && g_pGestorAplicacion) g_pGestorAplicacion->PideEstado(m_iEstadoVuelta);
}

void PantallaAyuda::Entra() { Pantalla::SetModoVideo(640, 480); }

void PantallaAyuda::Draw(GEContextoGrafico& ctx) { Rellena(ctx, 0); }

void PantallaAyuda::EventoInput(const TEventoInput& e) {
  PantallaBase::EventoInput(e);
  if (EsEscape(e, true) && g_pGestorAplicacion) g_pGestorAplicacion->PideJuego();
}

void PantallaImagen::Entra() { Pantalla::SetModoVideo(640, 480); }

void PantallaImagen::Draw(GEContextoGrafico& ctx) { Rellena(ctx, 0); }

void PantallaImagen::EventoInput(const TEventoInput& e) {
  PantallaBase::EventoInput(e);
  if (!g_pGestorAplicacion) return;
  if (e.iTipo != EVI_RBUTTONDOWN && !EsEscape(e, true)) return;
  const int32_t iAnterior = g_pGestorAplicacion->GetEstadoAnterior();
  if (iAnterior == ESTADO_INVENTARIO || iAnterior == ESTADO_INVENTARIO_RED)
    g_pGestorAplicacion->PideInventario();
  else
    g_pGestorAplicacion->PideJuego();
}
