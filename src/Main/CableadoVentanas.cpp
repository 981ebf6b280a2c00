// The window toolkit's services: what the windows ask of the layers above them.
#include "AppWindow/AppWindow.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GestorJVKeys.h"
#include "GestionAplicacion/MapeadorInput.h"
#include "GestionAplicacion/PlayRolling.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"
#include "Main/Cableado_local.h"

namespace {
// Exact sizes only: asking for 12 gives null, not the nearest font, so callers must be ready for
// null.
const GEFuente* Fuente(int32_t iTamano) {
  switch (iTamano) {
    case 14: return g_pFuente14;
    case 8: return g_pFuente8;
    case 6: return g_pFuente6;
    default: return nullptr;
  }
}

void NombreJVKey(int32_t iJVKey, char* szTexto, int32_t iTam) {
  // Emptied first, so the caller holds a valid empty string when there is no manager or mapper to
  // fill it. The iTam test prevents a write into a zero-length buffer.
  if (szTexto && iTam > 0) szTexto[0] = 0;
  MapeadorInput* m = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
  if (m) m->GetTextoJVKey(iJVKey, szTexto, iTam, false);
}

// The error details end with this call; the caller gets just the returned number.
int32_t BuscaJVKey(const char* szNombre, const char* szFuente) {
  TErrorCarga error;
  return GestorJVKeys::BuscaJVKeyCarga(szNombre, szFuente, &error);
}
}  // namespace

// The lambdas capture nothing and read the globals at each call, so the wiring may run before
// those objects exist and follows them when they are replaced.
void ConectaServiciosVentanas() {
  TServiciosVentanas& s = g_ServiciosVentanas;
  s.fnRatonDentro = [] { return g_pGestorAplicacion && g_pGestorAplicacion->RatonDentro(); };
  s.fnPosRaton = [](int32_t& x, int32_t& y) {
    // Both outputs are written even without a manager, so callers never read unset coordinates.
    x = g_pGestorAplicacion ? g_pGestorAplicacion->GetCursorX() : 0;
    y = g_pGestorAplicacion ? g_pGestorAplicacion->GetCursorY() : 0;
  };
  s.fnEstadoPantalla = [] { return g_pGestorAplicacion ? g_pGestorAplicacion->GetEstado() : 0; };
  s.fnSetCursorVisible = [](bool b) {
    if (g_pGestorAplicacion) g_pGestorAplicacion->SetCursorVisible(b);
  };
  s.fnCapturaRaton = [] {
    if (g_pAppWindow) g_pAppWindow->SetCapture();
  };
  s.fnLiberaRaton = [] {
    if (g_pAppWindow) g_pAppWindow->ReleaseCapture();
  };
  s.fnFuente = Fuente;
  // Without preferences, tooltips, 3D faces and adaptive framing count as on, but fnNoVioletas as
  // off.
  s.fnTooltipsActivos = [] { return !g_pPreferencias || g_pPreferencias->m_bTooltip; };
  s.fnNoVioletas = [] { return g_pPreferencias && g_pPreferencias->m_bNoVioletas; };
  s.fnReproduciendoRolling = [] { return g_pPlayRolling && g_pPlayRolling->Reproduciendo(); };
  s.fnCaras3D = [] { return !g_pPreferencias || g_pPreferencias->m_bCaras3D; };
  s.fnFrameadoAdaptativo = [] { return !g_pPreferencias || g_pPreferencias->m_bFrameadoAdaptativo; };
  s.fnNombreJVKey = NombreJVKey;
  s.fnBuscaJVKey = BuscaJVKey;
  // This and the three slots below answer null without a mission. Their pointers come from the
  // current one, so ask again rather than store them.
  s.fnRaizJuego = []() -> Ventana* { return g_pJuego ? g_pJuego->GetRaizVentanas() : nullptr; };
  s.fnRecursosJuego = []() -> CResourceLibrary* { return g_pJuego ? g_pJuego->GetTerminalResourceLibrary() : nullptr; };
  s.fnRecursosCaras = []() -> CResourceLibrary* { return g_pJuego ? g_pJuego->GetCarasResourceLibrary() : nullptr; };
  s.fnSecuencias3D = []() -> GestorGeneralSecuencias3D* { return g_pJuego ? g_pJuego->GetGestorSecuencias3D() : nullptr; };
}
