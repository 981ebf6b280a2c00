// CEditorDlg's drawing over the game view, into the viewer being drawn and through its renderer
// (valid only inside DrawOverlay; everything is clipped by the viewer's context), and the
// operations that read or move the game view. What is drawn feeds nothing of the world.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Desarrollo/PantallaAVisor.h"
#include "EditorMisiones/EditorDlg.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Rect.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {

// Draws editor shapes over the viewer by turning points into viewer pixels and passing them to the
// 2D context. World points go through Proyecta and TPunto2F ones through ProyectaCam; both routes
// meet in the methods ending in Screen, which round to whole pixels. A shape that cannot be
// projected is skipped quietly, so callers need no check of their own. The drawing relies on
// s_pCurrentView and m_pContext, valid during a draw pass, while the view operations at the end
// look up the viewer through VisorPrincipal.
constexpr uint32_t kModoCopia = 1, kModoMezcla = 3;
constexpr float kGradosARadianes = 3.14159265358979f / 180.0f;

// Viewer pixels become integers toward zero (kept inside what the context's clipping takes).
int32_t Pixel(float f) { return static_cast<int32_t>(std::clamp(f, -1.0e6f, 1.0e6f)); }

// The viewer the editor works in: the active one, else the first.
VentanaVisorMundo* VisorPrincipal() {
  // Without a game or its viewer manager there is no viewer, and the result is null. Callers must
  // test it.
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  if (!g) return nullptr;
  return g->GetVisorActivo() ? g->GetVisorActivo() : g->GetVisor(0);
}

// Moves a point in the horizontal plane, with the angle measured in radians from +x toward +y; z
// is kept. From (100, 50) with angle 0 and distance 20 it gives (120, 50). The arrow, circle and
// star shapes are all built from it.
TVector3 Desplaza(const TVector3& p, float fRadianes, float fDistancia) {
  return {p.x + std::cos(fRadianes) * fDistancia, p.y + std::sin(fRadianes) * fDistancia, p.z};
}

}  // namespace

bool CEditorDlg::Proyecta(const TVector3& p, TPunto2F& salida) const {
  // True also guarantees a context, which is why callers such as DrawEllipse use m_pContext
  // straight after a successful call. On false, salida is not written.
  if (!s_pCurrentView || !m_pContext) return false;
  salida = s_pCurrentView->MundoAVisor(p);
  return true;
}

bool CEditorDlg::ProyectaCam(const TPunto2F& p, TPunto2F& salida) const {
  if (!s_pCurrentView || !m_pContext) return false;
  PantallaAVisor(s_pCurrentView->GetParametrosVista(), salida, p);
  return true;
}

// --- Squares, lines, dots -------------------------------------------------------------------

void CEditorDlg::DrawSquareScreen(const TPunto2F& p, int32_t iTam, uint16_t uColor) {
  if (!m_pContext) return;
  // Half the size is subtracted so the square is centred on the point. Size 5 at x 100 covers 98
  // to 102, exactly centred; size 4 covers 98 to 101, one pixel more on the low side.
  m_pContext->RellenaRect(TRect{Pixel(p.x) - iTam / 2, Pixel(p.y) - iTam / 2, iTam, iTam}, uColor, kModoCopia);
}

void CEditorDlg::DrawSquaresScreen(std::span<const TPunto2F> puntos, std::span<const uint16_t> colores, int32_t iTam) {
  // Colours are matched to points by index, so spans of different length draw nothing.
  if (!m_pContext || puntos.size() != colores.size()) return;
  std::vector<TRect> r;
  r.reserve(puntos.size());
  for (const TPunto2F& p : puntos) r.push_back(TRect{Pixel(p.x) - iTam / 2, Pixel(p.y) - iTam / 2, iTam, iTam});
  // All squares go to the context in one call instead of one call each, which is the reason to
  // prefer this method for many points.
  m_pContext->RellenaRects(r.data(), colores.data(), r.size(), kModoCopia);
}

void CEditorDlg::DrawSquare(const TVector3& p, int32_t iTam, uint16_t uColor) {
  if (TPunto2F s; Proyecta(p, s)) DrawSquareScreen(s, iTam, uColor);
}

void CEditorDlg::DrawSquareCam(const TPunto2F& p, int32_t iTam, uint16_t uColor) {
  if (TPunto2F s; ProyectaCam(p, s)) DrawSquareScreen(s, iTam, uColor);
}

void CEditorDlg::DrawLineScreen(const TPunto2F& a, const TPunto2F& b, uint16_t uColor) {
  if (m_pContext) m_pContext->Linea(Pixel(a.x), Pixel(a.y), Pixel(b.x), Pixel(b.y), uColor);
}

void CEditorDlg::DrawLine(const TVector3& a, const TVector3& b, uint16_t uColor) {
  TPunto2F sa, sb;
  // Both ends must project; a line with only one usable end is dropped whole.
  if (Proyecta(a, sa) && Proyecta(b, sb)) DrawLineScreen(sa, sb, uColor);
}

void CEditorDlg::DrawLineCam(const TPunto2F& a, const TPunto2F& b, uint16_t uColor) {
  TPunto2F sa, sb;
  if (ProyectaCam(a, sa) && ProyectaCam(b, sb)) DrawLineScreen(sa, sb, uColor);
}

void CEditorDlg::DrawDottedLine(const TVector3& a, const TVector3& b, uint16_t uColor) {
  TPunto2F sa, sb;
  if (Proyecta(a, sa) && Proyecta(b, sb)) DrawDottedLineScreen(sa, sb, uColor);
}

// A 2-pixel dot every 10 pixels, starting (frame counter mod 10) pixels along: the dots walk.
void CEditorDlg::DrawDottedLineScreen(const TPunto2F& a, const TPunto2F& b, uint16_t uColor) {
  if (!m_pContext) return;
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float fLongitud = std::sqrt(dx * dx + dy * dy);
  const int32_t n = static_cast<int32_t>(fLongitud * 0.1f);
  // Lines shorter than 10 pixels draw no dots. Leaving here also keeps the divisions below away
  // from a zero length.
  if (n < 1) return;
  // The step is the line's direction scaled to 10 pixels: for dx 60 and dy 80 the length is 100
  // and the step is (6, 8).
  const float px = dx / (fLongitud * 0.1f), py = dy / (fLongitud * 0.1f);
  // The fraction of a step by which the dots are shifted in this frame. At frame counter 23 it is
  // 0.3, so a step of (6, 8) shifts them by (1.8, 2.4), that is 3 pixels; after ten frames the
  // pattern repeats.
  const float f = static_cast<float>(m_iFrameCounter % 10) / 10.0f;
  float x = a.x + px * f, y = a.y + py * f;
  for (int32_t i = 0; i < n; ++i) {
    x += px;
    y += py;
    m_pContext->LineaHorizontal(Pixel(x), Pixel(y), 2, uColor, kModoCopia);
  }
}

// --- Arrows, circles, stars ---------------------------------------------------------------------

void CEditorDlg::DrawArrowMark(const TVector3& a, const TVector3& b, uint16_t uColor) {
  // The mark sits at the middle of the segment and points from a to b, so swapping the arguments
  // turns it round.
  const TVector3 m{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float fLongitud = std::sqrt(dx * dx + dy * dy + (b.z - a.z) * (b.z - a.z));
  // The direction ignores z, and the mark lies flat at the middle height. For a purely vertical
  // segment both differences are 0, atan2 gives 0, and the mark points along +x.
  const float d = std::atan2(dy, dx);
  const float c = 120.0f * kGradosARadianes;
  const TVector3 punta = Desplaza(m, d, 0.05f * fLongitud);
  // The side corners lie 120 degrees off the direction, so slightly behind the middle. For a
  // length of 1000 the tip is 50 ahead of m, and each corner is 12.5 behind it and about 21.7 to
  // the side. Joined through m, the four lines form a notched arrowhead whose size grows with the
  // segment.
  const TVector3 c1 = Desplaza(m, d - c, 0.025f * fLongitud), c2 = Desplaza(m, d + c, 0.025f * fLongitud);
  DrawLine(m, c1, uColor);
  DrawLine(c1, punta, uColor);
  DrawLine(punta, c2, uColor);
  DrawLine(c2, m, uColor);
}

void CEditorDlg::DrawAngleArrow(const TVector3& p, float fGrados) {
  const float a = fGrados * kGradosARadianes;
  // The arrow is a triangle that stands away from p, leaving room for a marker there. With p at
  // the origin and 0 degrees, the tip is (50, 0) and the base corners are (20, 5) and (20, -5).
  // These are world units, unlike the pixel sizes of the squares.
  const TVector3 punta = Desplaza(p, a, 50.0f);
  const TVector3 base = Desplaza(p, a, 20.0f);
  const TVector3 b1 = Desplaza(base, a + 90.0f * kGradosARadianes, 5.0f);
  const TVector3 b2 = Desplaza(base, a - 90.0f * kGradosARadianes, 5.0f);
  DrawLine(b1, punta, AMARILLO);
  DrawLine(b2, punta, AMARILLO);
  DrawLine(b2, b1, AMARILLO);
}

void CEditorDlg::DrawCircle(const TVector3& c, float fRadio, float fAltura, uint16_t uColor) {
  constexpr int32_t kLados = 14;
  // Each side spans about 25.7 degrees. The end of one side is computed by the same expression as
  // the start of the next, so the ring has no gaps.
  const float paso = 360.0f / kLados * kGradosARadianes;
  for (int32_t i = 0; i < kLados; ++i) {
    const TVector3 a = Desplaza(c, paso * static_cast<float>(i), fRadio);
    const TVector3 b = Desplaza(c, paso * static_cast<float>(i + 1), fRadio);
    DrawLine(a, b, uColor);
    // Height 0 gives a flat ring of 14 lines. Any other height adds the second ring and the
    // uprights, 56 lines in all, with each upright drawn by both sides that share it. A negative
    // height puts the second ring below the first.
    if (fAltura == 0) continue;
    const TVector3 a2{a.x, a.y, a.z + fAltura}, b2{b.x, b.y, b.z + fAltura};
    DrawLine(a2, b2, uColor);
    DrawLine(a, a2, uColor);
    DrawLine(b, b2, uColor);
  }
}

void CEditorDlg::DrawEllipse(const TVector3& p, float fRadio, float fAltura, uint16_t uColor, uint32_t uModo) {
  TPunto2F s;
  if (!Proyecta(p, s)) return;
  // Only the centre is projected. Radius and height are taken as pixels, so the figure keeps its
  // size on screen at any distance; a radius of 40 is passed as 40 and 30 to give the flattened
  // look.
  m_pContext->CilindroUnColor(Pixel(s.x), Pixel(s.y), Pixel(fRadio), Pixel(0.75f * fRadio), Pixel(fAltura), uColor, uModo);
}

void CEditorDlg::DrawStar(const TVector3& c, int32_t n, float fRadio1, float fRadio2, uint16_t uColor,
                          float fAnguloInicial) {
  // Guards the division by the point count below as well as the reserve.
  if (n <= 0) return;
  // A star of n tips has 2n corners. Even corners use fRadio2 and odd ones fRadio1, so with n = 5
  // there are ten corners 36 degrees apart, and the one at fAnguloInicial lies at fRadio2.
  const int32_t k = 2 * n;
  const float paso = 6.283184f / static_cast<float>(k);
  std::vector<TVector3> puntos;
  puntos.reserve(static_cast<size_t>(k));
  for (int32_t i = 0; i < k; ++i)
    puntos.push_back(Desplaza(c, fAnguloInicial + paso * static_cast<float>(i), i % 2 == 0 ? fRadio2 : fRadio1));
  // The modulo joins the last corner back to the first and closes the outline.
  for (int32_t i = 0; i < k; ++i) DrawLine(puntos[size_t(i)], puntos[size_t((i + 1) % k)], uColor);
}

void CEditorDlg::DrawPointList(std::span<const TVector3> puntos, uint16_t uColor, bool bMarcas) {
  if (puntos.empty()) return;
  // The list is drawn as a closed outline, the last point being joined to the first. With two
  // points the same line is drawn in both directions.
  for (size_t i = 0; i < puntos.size(); ++i) DrawLine(puntos[i], puntos[(i + 1) % puntos.size()], uColor);
  // The marks come after all the lines so that they stay visible on top of them.
  if (!bMarcas) return;
  for (const TVector3& p : puntos)
    if (TPunto2F s; Proyecta(p, s))
      m_pContext->RellenaRect(TRect{Pixel(s.x) - 2, Pixel(s.y) - 2, 5, 5}, ROJO, kModoCopia);
}

// --- Polygons -----------------------------------------------------------------------------------

void CEditorDlg::DrawPolygonScreen(std::span<const TPunto2F> puntos, uint16_t uColor, uint32_t uModo) {
  // Fewer than three points enclose no area, and nothing is drawn.
  if (!m_pContext || puntos.size() < 3) return;
  std::vector<TVector2> v;
  v.reserve(puntos.size());
  for (const TPunto2F& p : puntos) v.push_back({static_cast<float>(Pixel(p.x)), static_cast<float>(Pixel(p.y))});
  m_pContext->PoligonoRelleno(static_cast<uint32_t>(v.size()), v.data(), uColor, uModo);
}

void CEditorDlg::DrawPolygonCam(std::span<const TPunto2F> puntos, uint16_t uColor, uint32_t uModo) {
  // The points are projected into a full copy first, and one failure abandons the polygon, so it
  // is never filled with a corner missing.
  std::vector<TPunto2F> v(puntos.size());
  for (size_t i = 0; i < puntos.size(); ++i)
    if (!ProyectaCam(puntos[i], v[i])) return;
  DrawPolygonScreen(v, uColor, uModo);
}

void CEditorDlg::DrawPolygonCamReversed(std::span<const TPunto2F> puntos, uint16_t uColor) {
  // Passes the same outline in the opposite order, for point lists that run the other way round.
  // The caller's points are not changed, and the blend mode is fixed.
  std::vector<TPunto2F> v(puntos.rbegin(), puntos.rend());
  DrawPolygonCam(v, uColor, kModoMezcla);
}

// The sector's corners at its floor, as many as it has.
void CEditorDlg::DrawSectorArea(const CSector* pSector, uint16_t uColor) {
  if (!pSector || !pSector->m_pLados) return;
  std::vector<TPunto2F> v(pSector->m_nLados);
  for (uint32_t i = 0; i < pSector->m_nLados; ++i) {
    const CLadoSector& l = pSector->m_pLados[i];
    // A side without its first point cancels the whole area, since the polygon needs one corner
    // per side.
    if (!l.m_pPunto1) return;
    // The floor height is asked for at each corner separately, so the area follows a sloping
    // floor.
    const TVector3 p{l.m_pPunto1->x, l.m_pPunto1->y, pSector->GetAltura(l.m_pPunto1->x, l.m_pPunto1->y)};
    if (!Proyecta(p, v[i])) return;
  }
  DrawPolygonScreen(v, uColor, kModoMezcla);
}

// --- Texts and marks ----------------------------------------------------------------------------

void CEditorDlg::DrawTextScreen(const TPunto2F& p, uint16_t uColor, const char* szTexto) {
  // The text is drawn as it is: it never serves as a format.
  if (m_pContext && szTexto) GEContextoGrafico::Printf(m_pContext, Pixel(p.x), Pixel(p.y), uColor, 0, "%s", szTexto);
}

void CEditorDlg::DrawText(const TVector3& p, uint16_t uColor, const char* szTexto) {
  // With no current view or context the text is skipped, as with every projected shape.
  if (TPunto2F s; Proyecta(p, s)) DrawTextScreen(s, uColor, szTexto);
}

void CEditorDlg::DrawTextCam(const TPunto2F& p, uint16_t uColor, const char* szTexto) {
  if (TPunto2F s; ProyectaCam(p, s)) DrawTextScreen(s, uColor, szTexto);
}

void CEditorDlg::DrawElementMarker(const TVector3& p, const char* szEscenario, uint16_t uColor) {
  // Only elements of the scenario being edited are marked. The names must match exactly, including
  // upper and lower case.
  if (!g_pMissionEditor || !szEscenario || std::strcmp(szEscenario, g_pMissionEditor->GetCurrentScenario()) != 0) return;
  TPunto2F s;
  if (!Proyecta(p, s)) return;
  // Colour 0 stands for "none given" and becomes ROJO, so a caller cannot ask for colour 0 itself.
  m_pContext->RellenaRect(TRect{Pixel(s.x) - 4, Pixel(s.y) - 4, 8, 8}, uColor ? uColor : ROJO, kModoCopia);
}

void CEditorDlg::DrawControlMarker(int32_t iPosicion, int32_t iEscenario) {
  float v[3];
  ReadVector(iPosicion, v);
  // The scenario name has a local buffer of its own, because ReadVector works in m_szTextBuffer.
  char szEscenario[TAM_ESCENARIO] = {};
  GetText(iEscenario, szEscenario, sizeof(szEscenario));
  // An empty position control reads as the origin, so with a matching scenario the marker appears
  // at (0, 0, 0).
  DrawElementMarker({v[0], v[1], v[2]}, szEscenario, ROJO);
}

// --- The game view ------------------------------------------------------------------------------

int32_t CEditorDlg::GetViewScenario() {
  VentanaVisorMundo* v = VisorPrincipal();
  // -1 means there is no viewer. GetViewScenarioName relies on it to avoid asking the world for a
  // name with an invalid index.
  return v ? v->GetEscenario() : -1;
}

const char* CEditorDlg::GetViewScenarioName() {
  const int32_t i = GetViewScenario();
  const char* sz = g_pMundo && i >= 0 ? g_pMundo->GetNombreEscenario(i) : nullptr;
  // Gives an empty string in place of null, so the result can be compared or shown without a
  // check.
  return sz ? sz : "";
}

void CEditorDlg::CentreViewOn(const TVector3& p) {
  VentanaVisorMundo* v = VisorPrincipal();
  // With no viewer the request is dropped. This does not use s_pCurrentView, so it does not depend
  // on a draw being in progress.
  if (!v) return;
  v->ParaCamara();
  v->Centra(p);
}

bool CEditorDlg::ShowControlPosition(int32_t iPosicion, int32_t iEscenario) {
  char szEscenario[TAM_ESCENARIO] = {};
  GetText(iEscenario, szEscenario, sizeof(szEscenario));
  if (!szEscenario[0]) return false;
  float v[3];
  ReadVector(iPosicion, v);
  if (g_pMissionEditor) g_pMissionEditor->GoToPosition(szEscenario, {v[0], v[1], v[2]});
  // True says that the control named a scenario, not that the view moved: it is also returned when
  // there is no mission editor. An empty position is sent as the origin.
  return true;
}

void CEditorDlg::GetViewCentreText(char* pTexto, int32_t iTam) {
  // Every early return leaves pTexto as it was, so the caller should set a starting text if it
  // shows the result regardless.
  if (!pTexto || iTam <= 0 || !g_pMissionEditor || !g_pMundo) return;
  const char* szEscenario = g_pMissionEditor->GetCurrentScenario();
  if (g_pMundo->GetIndiceEscenario(szEscenario) < 0) return;
  VentanaVisorMundo* v = VisorPrincipal();
  GERenderEscena* r = v ? v->GetRender() : nullptr;
  if (!r) return;
  const TRect& rv = v->GetRectDibujo();
  // Takes the middle of the drawing area, for example (400, 300) in an area of 800 by 600, and
  // converts it to a world point with 0 as the second argument.
  TVector3 p = r->VisorAMundo({static_cast<float>(rv.ancho) * 0.5f, static_cast<float>(rv.alto) * 0.5f}, 0.0f);
  if (CMapaSectores* pMapa = g_pMundo->GetMapaSectoresPorNombre(szEscenario)) {
    const CSector* s = pMapa->GetSector(p.x, p.y, p.z);
    // The height is replaced by the sector's floor at that x and y. Where no sector is found, the
    // z from the conversion stays.
    if (s) p.z = s->GetAltura(p.x, p.y);
  }
  // The limits keep the value inside the int32_t range, because converting a float beyond it is
  // undefined. The cast drops the fraction toward zero: 1234.9 becomes 1234 and -12.7 becomes -12.
  const auto trunca = [](float f) { return static_cast<int32_t>(std::clamp(f, -2.0e9f, 2.0e9f)); };
  std::snprintf(pTexto, static_cast<size_t>(iTam), "%d %d %d", trunca(p.x), trunca(p.y), trunca(p.z));
}

void CEditorDlg::BringGameWindowToTop() {
  // No window is raised directly: the window system is told to drop its focus, and without a
  // window system nothing happens.
  if (g_pSistemaWnd) g_pSistemaWnd->QuitaFoco();
}
