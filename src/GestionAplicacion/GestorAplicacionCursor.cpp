// The global fonts and the mouse-cursor sprite of the application manager.
#include "Base/Log.h"
#include "EngineGrafico/CursorRaton.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fuente.h"
#include "EngineGrafico/Lupa.h"
#include "GestionAplicacion/CursoresGraficos.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/MapeadorInput.h"
#include "GestionAplicacion/ServiciosVentana.h"

// Publishes the fonts through globals, keeps the cursor sprite in step with the mouse and builds
// the two lenses. The fonts belong to m_Fuentes and the globals are borrowed pointers, usable
// between CreaFuentes and LiberaFuentes. Position, visibility and current cursor index live in the
// manager whether or not a sprite exists, and PosicionaSprite hands position and graphic to the
// sprite. DibujaCursorEnContexto bypasses the sprite and draws the same cursor into a given
// context, over a lens when its effect asks for one.
GEFuente* g_pFuente14 = nullptr;
GEFuente* g_pFuente8 = nullptr;
GEFuente* g_pFuente26 = nullptr;
GEFuente* g_pFuente26Bis = nullptr;
GEFuente* g_pFuente8Libreta = nullptr;
GEFuente* g_pFuente6 = nullptr;
GEFuente* g_pFuente12Color = nullptr;
GEFuente* g_pFuente19Color = nullptr;

namespace {
struct TFuenteGlobal {
  // Holds the address of the global, so one table serves both to publish a font and to clear it.
  GEFuente** ppGlobal;
  const char* szFichero;
};
// In their creation order; Font_26 is loaded twice.
constexpr TFuenteGlobal kFuentes[8] = {
    {&g_pFuente14, "DATA\\FONTS\\Font_14.fnm"},          {&g_pFuente8, "DATA\\FONTS\\Font_8.fnm"},
    {&g_pFuente26, "DATA\\FONTS\\Font_26.fnm"},          {&g_pFuente26Bis, "DATA\\FONTS\\Font_26.fnm"},
    {&g_pFuente8Libreta, "DATA\\FONTS\\Font_8_Libreta.fnm"}, {&g_pFuente6, "DATA\\FONTS\\Font_6.fnm"},
    {&g_pFuente12Color, "DATA\\FONTS\\Font_12_Color.fnc"}, {&g_pFuente19Color, "DATA\\FONTS\\Font_19_Color.fnc"},
};

}  // namespace

void GestorAplicacion::CreaFuentes() {
  // m_Fuentes and kFuentes share the index, so a font added to one needs its entry in the other.
  for (size_t i = 0; i < m_Fuentes.size(); ++i) {
    m_Fuentes[i] = FontFactory(kFuentes[i].szFichero);
    *kFuentes[i].ppGlobal = m_Fuentes[i].get();
  }
}

void GestorAplicacion::LiberaFuentes() {
  for (size_t i = 0; i < m_Fuentes.size(); ++i) {
    *kFuentes[i].ppGlobal = nullptr;
    // Runs after the global is nulled, so the global does not point at a destroyed font.
    m_Fuentes[i].reset();
  }
}

// Without either library, or without a display, there is no sprite: every sprite operation is
// then skipped, and Init goes on.
void GestorAplicacion::CreaCursor() {
  m_pGraficosIntendencia = std::make_unique<GestorGraficosIntendencia>();
  const bool bIntendencia = m_pGraficosIntendencia->Carga() == 0;
  m_pCursores = std::make_unique<GestorCursoresGraficos>();
  const bool bCursores = m_pCursores->Carga(m_bInterfazConsolas) == 0;
  if (!bCursores) GLOG("ERR: Sin libreria de cursores: no habra cursor grafico\n");
  GEDisplay* pDisplay = g_ServiciosVentana.fnGetDisplay ? g_ServiciosVentana.fnGetDisplay() : nullptr;
  if (!bIntendencia || !bCursores || !pDisplay) return;
  auto pCursor = std::make_unique<GECursorRaton>();
  if (pCursor->Init(pDisplay) != 0) return;
  // Stored after Init succeeds, so a non-null m_pCursor means an initialised sprite.
  m_pCursor = std::move(pCursor);
  m_pCursor->SetVisible(true);
  m_pCursores->Reinicia(0);
  m_iCursorActual = 0;
  PosicionaSprite();
}

void GestorAplicacion::PosicionaSprite() {
  if (m_pCursor && m_pCursores) m_pCursor->SetPosicion(m_iCursorX, m_iCursorY, m_pCursores->GetGrafico(m_iCursorActual));
}

void GestorAplicacion::SetPosicionCursor(int32_t x, int32_t y) {
  // A move that arrives during the check is dropped, not kept for later; EventoInput, in contrast,
  // records the position before it tests the same condition.
  if (m_Ritmo.CheckEnCurso()) return;
  m_iCursorX = x;
  m_iCursorY = y;
  PosicionaSprite();
}

void GestorAplicacion::SetCursorVisible(bool bVisible) {
  m_bCursorVisible = bVisible;
  if (!m_pCursor) return;
  // The wish is stored above even without a sprite, and the sprite shows if the mouse is inside as
  // well.
  m_pCursor->SetVisible(m_bRatonDentro && bVisible);
  if (!bVisible) m_pCursor->OlvidaFondo();
}

void GestorAplicacion::LimpiaTablaTemporal() {
  if (m_pMapeador) m_pMapeador->LimpiaTablaTemporal();
}

// The circular lens of the cursor and of the world's lens visuals, and the binocular lens. A lens
// that cannot be made is left out; its drawings then do nothing.
void GestorAplicacion::CreaLupas() {
  struct TLupa {
    uint32_t uTam;
    float a, b, c;
    bool bEsferica;
  };
  // bEsferica picks the map: lens 0 (size 99) calls CalculaMapaEsferico(1.2, 0.8) and ignores c,
  // lens 1 (size 75) calls CalculaMapaAsimetrico(0.9, 1.1, 0.8).
  static constexpr TLupa kLupas[2] = {{99, 1.2f, 0.8f, 0, true}, {75, 0.9f, 1.1f, 0.8f, false}};
  for (size_t i = 0; i < m_Lupas.size(); ++i) {
    auto l = std::make_unique<GELupa>();
    if (l->Crea(kLupas[i].uTam) != 0) {
      GLOG("ERR: No se ha podido crear la lupa %u\n", unsigned(i));
      m_Lupas[i].reset();
      continue;
    }
    if (kLupas[i].bEsferica)
      l->CalculaMapaEsferico(kLupas[i].a, kLupas[i].b);
    else
      l->CalculaMapaAsimetrico(kLupas[i].a, kLupas[i].b, kLupas[i].c);
    m_Lupas[i] = std::move(l);
  }
}

// Gives null both for an index out of range and for a lens that could not be made, so callers must
// test the result.
GELupa* GestorAplicacion::GetLupa(int32_t i) const {
  return i >= 0 && i < int32_t(m_Lupas.size()) ? m_Lupas[size_t(i)].get() : nullptr;
}

void GestorAplicacion::DibujaCursorEnContexto(GEContextoGrafico& ctx) {
  // Converts to the context's own coordinates: a cursor at x 300 in a context whose origin is 200
  // is drawn at 100.
  const int32_t x = m_iCursorX - ctx.GetOrigenX(), y = m_iCursorY - ctx.GetOrigenY();
  const TCursorGrafico* c = GetCursorGrafico(m_iCursorActual);
  const int32_t efecto = c ? c->iTipoEfecto : 0;
  if (efecto == 1 || efecto == 2) {
    // The lens is drawn before the cursor graphic, which therefore lies on top of it.
    if (GELupa* l = GetLupa(0)) l->Dibuja(&ctx, x, y, efecto == 2);
  } else if (efecto != 0) {
    g_AssertGlog.Falla("false", "src\\GestionAplicacion\\GestorAplicacion", __LINE__,
                       "TIPO DE EFECTO GRAFICO NO CONTEMPLADO EN CURSORESGRAFICOS\n");
  }
  if (GEGrafico* g = m_pCursores ? m_pCursores->GetGrafico(m_iCursorActual) : nullptr)
    ctx.DibujaGrafico(x, y, g, 0, nullptr, 1, 32, nullptr, 0);
}
