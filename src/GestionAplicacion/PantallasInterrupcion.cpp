// The screens that interrupt a mission or show one picture: inventory, manual, pause, help and
// picture.
#include <algorithm>
#include <memory>

#include "AppWindow/EventoInput.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Pantallas.h"
#include "GestionAplicacion/Pantallas_local.h"
#include "Interfaz/Inventario.h"
#include "Interfaz/Manual.h"
#include "Juego/Mision/Juego.h"

using namespace pantallas;

namespace {
// Keeps the network game advancing while one of these screens covers it.
void RunRed() {
  if (g_pGestorAplicacion && g_pGestorAplicacion->GetRed()) g_pGestorAplicacion->GetRed()->Run();
}
}  // namespace

// --- inventory --------------------------------------------------------------------------------

void PantallaInventario::Run() {
  if (g_pInventario) g_pInventario->Run();
  if (m_bRed) RunRed();
}

void PantallaInventario::Draw(GEContextoGrafico& ctx) {
  if (m_bRed && g_pJuego) g_pJuego->Draw(ctx);
  if (g_pInventario) g_pInventario->Draw(ctx);
}

void PantallaInventario::EventoInput(const TEventoInput& e) {
  PantallaBase::EventoInput(e);
  if (g_pInventario) g_pInventario->EventoInput(e);
}

void PantallaInventario::RatonFuera() {
  if (g_pJuego) g_pJuego->CapturaCambiada();
}

void PantallaInventario::CapturaCambiada() {
  if (g_pJuego) g_pJuego->CapturaCambiada();
}

void PantallaInventario::Entra() {
  ModoJuego();
  if (g_pJuego) g_pJuego->ReanudaSonidos();
}

int32_t PantallaInventario::GetCursor() { return g_pInventario ? g_pInventario->GetCursor() : 0; }

// --- manual -----------------------------------------------------------------------------------

void PantallaManual::Run() {
  if (g_pManual) g_pManual->Run();
  if (m_bRed) RunRed();
}

void PantallaManual::Draw(GEContextoGrafico& ctx) {
  // Both variants draw the mission beneath the manual, whereas the inventory does so only in a
  // network game.
  if (g_pJuego) g_pJuego->Draw(ctx);
  if (g_pManual) g_pManual->Draw(ctx);
}

void PantallaManual::EventoInput(const TEventoInput& e) {
  PantallaBase::EventoInput(e);
  if (g_pManual) g_pManual->Evento(e);
}

void PantallaManual::RatonFuera() {
  if (g_pManual) g_pManual->RatonFuera();
}

void PantallaManual::CapturaCambiada() {
  if (g_pManual) g_pManual->SoltarRaton();
}

// The network manual prepares and releases its pages like the single-player one.
void PantallaManual::Entra() {
  // The single-player manual keeps whatever video mode is already set.
  if (m_bRed) ModoJuego();
  if (g_pJuego) g_pJuego->ReanudaSonidos();
  if (g_pManual) g_pManual->Entra();
}

void PantallaManual::Sale() {
  if (g_pManual) g_pManual->Sale();
}

// --- pause ------------------------------------------------------------------------------------

PantallaPausa::PantallaPausa() { m_bAltEnter = false; }

// Defined here because the header only forward-declares GEBitmap, and unique_ptr needs the
// complete type to delete it.
PantallaPausa::~PantallaPausa() = default;

// The frozen picture is made on the first frame drawn after entry.
void PantallaPausa::Draw(GEContextoGrafico& ctx) {
  if (m_pCongelada) {
    ctx.DibujaGrafico(0, 0, m_pCongelada.get(), 0, nullptr, kModoCopia, 32, nullptr, 0);
    return;
  }
  if (g_pJuego) g_pJuego->Draw(ctx);
  auto b = std::make_unique<GEBitmap>();
  // The minimum of 1 avoids asking for a bitmap with a zero side. If creation fails, m_pCongelada
  // stays null, so the next frame draws the mission again and makes another attempt.
  if (b->Crea(uint32_t(std::max(1, ctx.GetAncho())), uint32_t(std::max(1, ctx.GetAlto())), 16) != 0) return;
  ctx.CapturaContexto(b.get());
  // A capture that left the bitmap without width is dropped, with the same retry on the next
  // frame.
  if (b->m_uAncho != 0) m_pCongelada = std::move(b);
}

void PantallaPausa::EventoInput(const TEventoInput& e) {
  // Whichever key goes down ends the pause, and mouse events do nothing.
  if (e.iTipo == EVI_KEYDOWN && g_pGestorAplicacion) g_pGestorAplicacion->PideEstado(m_iEstadoVuelta);
}

void PantallaPausa::Entra() {
  if (g_pJuego) LimpiaMascaraTeclas();
}

void PantallaPausa::Sale() {
  if (g_pJuego) LimpiaMascaraTeclas();
  // Without this the next pause would show the old picture, as Draw captures only when none is
  // held.
  m_pCongelada.reset();
}

// --- help and picture -------------------------------------------------------------------------

PantallaAyuda::PantallaAyuda() = default;

PantallaAyuda::~PantallaAyuda() = default;

void PantallaAyuda::CargaImagen(const char* szFichero, const char* szNombre) {
  Pantalla::SetModoVideo(640, 480);
  // Cleared before the library it came from is replaced, so it can't dangle. It stays null after a
  // missing name or a failed load, and Draw then shows just the plain fill.
  m_pGrafico = nullptr;
  if (!szFichero) return;
  m_pLibreria = std::make_unique<GELibreriaGrafica>();
  // The same name is used to load the picture and to look it up, so its value matters only within
  // this library.
  if (m_pLibreria->CargaJPEG(szFichero, szNombre) == 0) m_pGrafico = m_pLibreria->GetGrafico(szNombre);
}

void PantallaAyuda::Entra() { CargaImagen("DATA\\MENUS\\AYUDA.JPG", "AYUDA"); }

void PantallaAyuda::Sale() {
  // The pointer goes before the library that supplied it.
  m_pGrafico = nullptr;
  m_pLibreria.reset();
}

void PantallaAyuda::Draw(GEContextoGrafico& ctx) {
  Rellena(ctx, 0);
  if (m_pGrafico) ctx.DibujaGrafico(0, 0, m_pGrafico, 0, nullptr, kModoCopia, 32, nullptr, 0);
}

void PantallaAyuda::EventoInput(const TEventoInput& e) {
  PantallaBase::EventoInput(e);
  if (EsEscape(e, true) && g_pGestorAplicacion) g_pGestorAplicacion->PideJuego();
}

// GetFichero gives null when no file was set, which CargaImagen accepts as no picture.
void PantallaImagen::Entra() { CargaImagen(GetFichero(), "JPG"); }

void PantallaImagen::EventoInput(const TEventoInput& e) {
  // Calls PantallaBase and not PantallaAyuda, whose handler would ask for the game on Escape even
  // when the way back is the inventory.
  PantallaBase::EventoInput(e);
  if (!g_pGestorAplicacion) return;
  if (e.iTipo != EVI_RBUTTONDOWN && !EsEscape(e, true)) return;
  // The way back depends on where the picture was opened: from state 7 or 8 it is the inventory,
  // from another state, such as 1, the game.
  const int32_t iAnterior = g_pGestorAplicacion->GetEstadoAnterior();
  if (iAnterior == ESTADO_INVENTARIO || iAnterior == ESTADO_INVENTARIO_RED)
    g_pGestorAplicacion->PideInventario();
  else
    g_pGestorAplicacion->PideJuego();
}
