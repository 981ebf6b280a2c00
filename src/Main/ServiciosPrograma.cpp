// Global services of the program that other parts call.
#include <cstdio>
#include <string>

#include "AppWindow/AppWindow.h"
#include "Base/GestorFicheros.h"
#include "Base/SistemaWnd.h"
#include "EngineGrafico/Display.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "Interfaz/ProgresoCarga.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Platform/Events.h"
#include "Platform/Clipboard.h"

// Only raises a flag in g_Programa and returns; nothing is closed inside this call.
void PideFinPrograma() { g_Programa.bPeticionFin = true; }

void PideCapturaPantalla() { g_Programa.bPeticionCaptura = true; }

// Gives the first free capture name but creates no file, so two calls with no file written in
// between give the same name.
std::string SiguienteCaptura() {
  char szNombre[64];
  for (int32_t n = 1;; ++n) {
    std::snprintf(szNombre, sizeof(szNombre), "%sCP%06d.BMP", "OUTPUT\\CAPTURAS\\", n);
    // With CP000001.BMP and CP000002.BMP on disk the third pass returns CP000003.BMP; without a
    // file manager the first name is returned unchecked.
    if (!g_pGestorFicheros || g_pGestorFicheros->GetAttributes(szNombre) == INVALID_FILE_ATTRIBUTES) return szNombre;
  }
}

// Picks a series whose frame 0 file does not exist yet, so a new run does not overwrite an earlier
// one.
void ActivaCapturasRolling(bool bActivas, const char* szPrefijo) {
  TEstadoPrograma& p = g_Programa;
  p.bCapturasRolling = bActivas;
  // 259 characters of prefix plus the 12 of "RD010000.BMP" and the terminator stay within the 300
  // of szNombre.
  p.szPrefijoCapturas = szPrefijo ? std::string(szPrefijo).substr(0, 259) : std::string();
  p.iFrameCaptura = 0;
  char szNombre[300];
  for (p.iSerieCapturas = 1; p.iSerieCapturas < 100; ++p.iSerieCapturas) {
    std::snprintf(szNombre, sizeof(szNombre), "%sRD%02d%04d.BMP", p.szPrefijoCapturas.c_str(), p.iSerieCapturas, 0);
    if (!g_pGestorFicheros || g_pGestorFicheros->GetAttributes(szNombre) == INVALID_FILE_ATTRIBUTES) break;
  }
}

// The window-system manager is offered each message first; the window procedure gets the rest.
void BombeaVentana() {
  if (g_pAppWindow && g_pAppWindow->GetVentana()) platform::pump_messages(*g_pAppWindow->GetVentana());
}

// The window is pumped before the input is handed out; outside MODO_NORMAL the handing out is
// skipped.
void BombeaMensajes() {
  BombeaVentana();
  if (g_pGestorDispositivosInput && g_pGestorDispositivosInput->GetModo() == MODO_NORMAL)
    g_pGestorDispositivosInput->Reparte();
}

void ActualizaCursorRaton() {
  TEstadoPrograma& p = g_Programa;
  // The flag turns away a nested call made while the cursor is being set.
  if (p.bActualizandoCursor || !g_pGestorDispositivosInput || !g_pAppWindow) return;
  if (g_pGestorDispositivosInput->GetModo() == MODO_REPRODUCIENDO) return;
  p.bActualizandoCursor = true;
  const platform::PointerSample s = platform::sample_pointer();
  // A captured pointer still counts when it leaves the window, as in a drag.
  if ((s.over_window || s.captured) && g_pGestorAplicacion) g_pGestorAplicacion->SetPosicionCursor(s.x, s.y);
  p.bActualizandoCursor = false;
}

// Returns 1 on success, and null text is copied as empty text.
int32_t CopiaTextoAlPortapapeles(const char* szTexto) { return platform::set_clipboard_text(szTexto ? szTexto : "") ? 1 : 0; }

// Here 0 means success. The application is told only after the window has accepted the mode.
int32_t CambiaModoVideo(int32_t iAncho, int32_t iAlto) {
  if (!g_pAppWindow) return 1;
  TModoVideo modo;
  // Starts from the current mode so that the fields not set below keep their values.
  g_pAppWindow->GetInfoDisplay(modo);
  modo.uAncho = static_cast<uint32_t>(iAncho);
  modo.uAlto = static_cast<uint32_t>(iAlto);
  modo.uBpp = 16;
  const int32_t r = g_pAppWindow->SetModoVideo(modo);
  if (r != 0) return r;
  return g_pGestorAplicacion ? g_pGestorAplicacion->CambioModoVideo(modo) : 0;
}

void PlayWavRolling(const char* szFichero) {
  // Full volume when no preferences are loaded.
  PlayWav(szFichero, g_pPreferencias ? g_pPreferencias->m_fVolMusicaJuego : 1.0f);
}

void ActualizaProgresoCarga(int32_t iPorcentaje) {
  if (g_pProgresoCarga) g_pProgresoCarga->SetPorcentaje(iPorcentaje);
}
