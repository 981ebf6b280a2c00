// The collision-map test tool.
#include "EditorMisiones/HerramientaColisiones.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Base/Poligono2D.h"
#include "Base/SistemaWnd.h"
#include "EditorMisiones/MissionEditor.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/RectanguloEnPoligono.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"

namespace {

// Pixel radii: adding and dragging use 15, deleting needs the cursor closer, within 10.
constexpr float kDistanciaPulsa = 15, kDistanciaBorra = 10;
constexpr uint16_t kVerde = 0x07E0, kAzul = 0x001F;

float DistanciaColision(const TPunto2F& a, const TPunto2F& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One component's acceleration towards ±5 while its key is held.
float Acelera(float v, bool bMas, bool bMenos) {
  // With both keys held, one step up and one step down cancel out below the limit.
  if (bMas) v = v < PruebaColisiones::VELOCIDAD_MAXIMA ? v + PruebaColisiones::ACELERACION : PruebaColisiones::VELOCIDAD_MAXIMA;
  if (bMenos) v = v > -PruebaColisiones::VELOCIDAD_MAXIMA ? v - PruebaColisiones::ACELERACION : -PruebaColisiones::VELOCIDAD_MAXIMA;
  return v;
}

// Speeds under half a unit snap to 0; without that, subtracting a fixed step could swing the value
// back and forth around zero and the rectangle would not come to rest.
float Frena(float v) {
  if (v > 0) return v < 0.5f ? 0 : v - PruebaColisiones::ACELERACION;
  return v >= -0.5f ? 0 : v + PruebaColisiones::ACELERACION;
}

}  // namespace

PruebaColisiones::PruebaColisiones() : m_pPoligono(std::make_unique<CPoligono2D>()) {}
// Defined here because unique_ptr needs the complete CPoligono2D to destroy it.
PruebaColisiones::~PruebaColisiones() = default;

// Resets position, zoom and speed only; the vertices and the rectangle's width and height are
// kept.
void PruebaColisiones::Origen() {
  vPos = {320, 200};
  fZoom = 1;
  vVelocidad = {0, 0};
}

TVector2 PruebaColisiones::Tamano() const { return TamanoRectanguloZoom(fZoom, iAncho, iAlto); }

// vPos is the top-left corner, so the centre depends on the zoom through Tamano.
TVector2 PruebaColisiones::Centro() const {
  const TVector2 t = Tamano();
  return {vPos.x + t.x * 0.5f, vPos.y + t.y * 0.5f};
}

// Keeps the polygon an exact copy of the vertex list. Whatever changes the list has to call this
// afterwards, since movement, zoom and centring read the polygon while the drawing reads the list.
void PruebaColisiones::Reconstruye() {
  // Rebuilt after every change, an emptied list included: no stale polygon stays behind.
  m_pPoligono->SetNumPuntos(static_cast<uint32_t>(vertices.size()));
  for (size_t i = 0; i < vertices.size(); ++i) (*m_pPoligono)[uint32_t(i)] = {vertices[i].x, vertices[i].y};
}

// One simulation step: keys change the speed, the speed moves the rectangle inside the polygon,
// and then the zoom keys act on the resulting position. The amounts are per call, not per unit of
// time.
void PruebaColisiones::Poll(const TeclasColisiones& t) {
  // Fewer than three points enclose no area, so keys have no effect and the speed stays as it was.
  if (m_pPoligono->GetNumPuntos() < 3) return;
  vVelocidad.x = Acelera(vVelocidad.x, t.bDerecha, t.bIzquierda);
  vVelocidad.y = Acelera(vVelocidad.y, t.bAbajo, t.bArriba);
  // Read before this step's move, so it reflects an earlier one: after a collision, releasing the
  // keys does not brake.
  if (!bChoca) {
    if (!t.bDerecha && !t.bIzquierda) vVelocidad.x = Frena(vVelocidad.x);
    if (!t.bArriba && !t.bAbajo) vVelocidad.y = Frena(vVelocidad.y);
  }
  if (vVelocidad.x != 0 || vVelocidad.y != 0) {
    // The move is given the speed and, separately, v to leave the resulting speed in; that result
    // becomes the speed for the next step.
    TVector2 v = vVelocidad;
    const TRectanguloZoom r =
        MueveRectanguloEnPoligono(vPos.x, vPos.y, fZoom, iAncho, iAlto, *m_pPoligono, vVelocidad.x, vVelocidad.y, v, bChoca);
    vPos = {r.x, r.y};
    fZoom = r.zoom;
    vVelocidad = v;
  }
  // Resizes about the current centre, with the target held at ZOOM_MINIMO or above. Position and
  // zoom are both taken from the result.
  const auto zoom = [&](float fObjetivo) {
    const TRectanguloZoom r =
        ZoomRectanguloEnPoligono(vPos.x, vPos.y, fZoom, iAncho, iAlto, *m_pPoligono, Centro(), std::fmax(fObjetivo, ZOOM_MINIMO));
    vPos = {r.x, r.y};
    fZoom = r.zoom;
  };
  // The three tests are independent and run in order, each starting from the zoom the previous one
  // left; with several keys held, the return to 1 comes last.
  if (t.bMas) zoom(fZoom + PASO_ZOOM);
  if (t.bMenos) zoom(fZoom - PASO_ZOOM);
  if (t.bPor) zoom(1.0f);
}

// A press near an existing vertex adds nothing, since it is the start of a drag. With a vertex at
// (100, 100), a press at (110, 110) is about 14.1 away and is ignored. Vertices keep the order of
// the clicks, which is the order of the polygon's edges.
void PruebaColisiones::Pulsa(const TPunto2F& p) {
  for (const TPunto2F& v : vertices)
    if (DistanciaColision(v, p) < kDistanciaPulsa) return;
  vertices.push_back(p);
  Reconstruye();
}

// No dragged vertex is remembered: each move takes the first vertex within 15 pixels and puts it
// under the cursor, where the next move finds it again. A jump of 15 pixels or more between two
// moves lets go of it.
void PruebaColisiones::Arrastra(const TPunto2F& p) {
  for (TPunto2F& v : vertices) {
    if (DistanciaColision(v, p) >= kDistanciaPulsa) continue;
    v = p;
    Reconstruye();
    return;
  }
}

// Removes at most one vertex, the first within reach. The return is needed because erase
// invalidates the iterator.
void PruebaColisiones::Borra(const TPunto2F& p) {
  for (auto it = vertices.begin(); it != vertices.end(); ++it) {
    if (DistanciaColision(*it, p) >= kDistanciaBorra) continue;
    vertices.erase(it);
    Reconstruye();
    return;
  }
}

// Places the rectangle around p without touching the speed, so any motion it had goes on in the
// next Poll.
void PruebaColisiones::Sigue(const TPunto2F& p) {
  const TRectanguloZoom r = CentraRectanguloEnPoligono(fZoom, iAncho, iAlto, *m_pPoligono, {p.x, p.y});
  vPos = {r.x, r.y};
  fZoom = r.zoom;
}

// --- The dialog -------------------------------------------------------------------------------

TPlantillaDialogo PlantillaHerramientaColisiones() {
  using T = TControlPlantilla::Tipo;
  using D = CollisionToolDialog;
  // Accented letters are single-byte hex escapes. Such an escape runs on through any following hex
  // digit, so it works before "n" and "r" here; a letter from a to f right after one would need
  // the string split in two.
  return {"Colisiones en mapa poligonal", 300, 200,
          {{D::ID_ORIGEN, T::boton, "Origen", {8, 8, 80, 24}},
           {D::ID_PARAR, T::boton, "Parar", {96, 8, 80, 24}},
           {D::ID_PON_ANCHO, T::boton, "Poner ancho", {8, 40, 100, 24}},
           {D::ID_ANCHO, T::edicion, "", {116, 40, 60, 22}, EST_NUMERO},
           {D::ID_PON_ALTO, T::boton, "Poner alto", {8, 70, 100, 24}},
           {D::ID_ALTO, T::edicion, "", {116, 70, 60, 22}, EST_NUMERO},
           {D::ID_SIGUIENTE, T::check, "Mostrar posici\xF3n siguiente", {8, 100, 200, 20}},
           {D::ID_VERTICES, T::check, "Mostrar los v\xE9rtices", {8, 122, 200, 20}},
           {D::ID_FIJO, T::check, "Visor fijo", {8, 144, 140, 20}},
           {D::ID_GOTO, T::check, "Activar GOTO", {150, 144, 140, 20}},
           {IDOK, T::boton, "OK", {160, 170, 60, 24}, EST_POR_DEFECTO},
           {IDCANCEL, T::boton, "Cancel", {228, 170, 60, 24}}}};
}

// The flag belongs to the caller and is cleared by the destructor, so it must outlive the dialog;
// null means nobody is told.
CollisionToolDialog::CollisionToolDialog(bool* pbAbierta)
    : CEditorDlg("IDD_COLISIONMAPPOLY", nullptr, nullptr), m_pbAbierta(pbAbierta) {}

CollisionToolDialog::~CollisionToolDialog() {
  if (m_pbAbierta) *m_pbAbierta = false;
  if (g_pMissionEditor) g_pMissionEditor->PopActiveDialog(this);
}

void CollisionToolDialog::InitControls() {
  m_Prueba.Origen();
  m_Prueba.bCerrado = false;
  Check(ID_VERTICES, 1);
}

// Vertices and rectangle live in viewer pixels, so the cursor's world point is projected first.
// Without a view its x and y are used as they are.
TPunto2F CollisionToolDialog::Raton() const {
  const GERenderEscena* v = GetCurrentView();
  return v ? v->MundoAVisor(m_vCursorPoint) : TPunto2F{m_vCursorPoint.x, m_vCursorPoint.y};
}

// Reads which keys are held right now instead of waiting for key events, so holding an arrow
// accelerates on every Run.
void CollisionToolDialog::Run() {
  CEditorDlg::Run();
  using platform::key_held;
  namespace vk = platform::vk;
  TeclasColisiones t;
  t.bDerecha = key_held(vk::RIGHT);
  t.bIzquierda = key_held(vk::LEFT);
  t.bArriba = key_held(vk::UP);
  t.bAbajo = key_held(vk::DOWN);
  t.bMas = key_held(vk::ADD);
  t.bMenos = key_held(vk::SUBTRACT);
  t.bPor = key_held(vk::MULTIPLY);
  m_Prueba.Poll(t);
}

int32_t CollisionToolDialog::OnCommand(int32_t /*iCodigo*/, int32_t iId, intptr_t /*lDato*/) {
  switch (iId) {
    case ID_ORIGEN: m_Prueba.Origen(); break;
    case ID_PARAR: m_Prueba.Para(); break;
    case ID_PON_ANCHO: m_Prueba.iAncho = GetControlInt(ID_ANCHO); break;
    case ID_PON_ALTO: m_Prueba.iAlto = GetControlInt(ID_ALTO); break;
    // The check boxes need no action of their own: DrawOverlay reads their state each time it
    // draws. They are listed so that they count as handled and share the ending below.
    case ID_SIGUIENTE:
    case ID_VERTICES:
    case ID_FIJO: break;
    default: return 0;
  }
  // Back over the game view, where the developer is watching the rectangle.
  Muestra(true);
  return 1;
}

void CollisionToolDialog::OnLeftDown() {
  // A press adds a vertex only over a sector, and not while the rectangle is following the mouse.
  if (!m_pSectorUnderCursor || IsChecked(ID_GOTO)) return;
  m_Prueba.Pulsa(Raton());
}

void CollisionToolDialog::OnMouseMove() {
  // In this mode the rectangle follows the cursor whether or not the button is down, and vertices
  // cannot be dragged.
  if (IsChecked(ID_GOTO)) return m_Prueba.Sigue(Raton());
  if (m_bLeftButtonDown) m_Prueba.Arrastra(Raton());
}

void CollisionToolDialog::OnKeyDown(int32_t iTecla) {
  if (iTecla == TECLA_SUPR) m_Prueba.Borra(Raton());
}

int32_t CollisionToolDialog::DrawOverlay() {
  const PruebaColisiones& p = m_Prueba;
  const bool bFijo = IsChecked(ID_FIJO), bVertices = IsChecked(ID_VERTICES);
  const bool bSiguiente = IsChecked(ID_SIGUIENTE), bGoto = IsChecked(ID_GOTO);
  // The fixed view shifts the drawing so that the rectangle's corner stays at (320, 200). With
  // vPos (500, 260) the shift is (-180, -60), and a vertex at (600, 300) is drawn at (420, 240).
  const TPunto2F d = bFijo ? TPunto2F{320 - p.vPos.x, 200 - p.vPos.y} : TPunto2F{0, 0};
  const auto mueve = [&](const TPunto2F& v) { return TPunto2F{v.x + d.x, v.y + d.y}; };
  const auto vertices = [&] {
    for (const TPunto2F& v : p.vertices) DrawSquareScreen(mueve(v), 4, ROJO);
  };
  if (bVertices) vertices();
  const size_t n = p.vertices.size();
  if (n > 2) {
    for (size_t i = 0; i + 1 < n; ++i) DrawLineScreen(mueve(p.vertices[i]), mueve(p.vertices[i + 1]), AMARILLO);
    if (p.bCerrado) DrawLineScreen(mueve(p.vertices[n - 1]), mueve(p.vertices[0]), AMARILLO);
    // Drawn again so that the squares lie over the lines; with fewer than three vertices the first
    // pass is the only one.
    if (bVertices) vertices();
  }
  const TVector2 t = p.Tamano();
  const auto rectangulo = [&](float x, float y, uint16_t c) {
    const TPunto2F e[4] = {mueve({x, y}), mueve({x + t.x, y}), mueve({x + t.x, y + t.y}), mueve({x, y + t.y})};
    for (int i = 0; i < 4; ++i) DrawLineScreen(e[i], e[(i + 1) % 4], c);
  };
  rectangulo(p.vPos.x, p.vPos.y, kVerde);
  // Simply position plus speed, with no collision applied, so it can reach outside the polygon.
  if (bSiguiente && !bGoto) rectangulo(p.vPos.x + p.vVelocidad.x, p.vPos.y + p.vVelocidad.y, ROJO);
  if (bGoto && bSiguiente) {
    const TPunto2F r = Raton();
    // The mouse is already in screen position and rectangulo adds the shift, so the shift is taken
    // off here to keep the outline centred on the cursor.
    rectangulo(r.x - t.x * 0.5f - d.x, r.y - t.y * 0.5f - d.y, ROJO);
  }
  const TVector2 c = p.Centro();
  // Ten pixels per unit of speed: 3 to the right gives a 30-pixel line. It starts at the unshifted
  // centre, hence only without the fixed view.
  if (!bFijo) DrawLineScreen({c.x, c.y}, {c.x + 10 * p.vVelocidad.x, c.y + 10 * p.vVelocidad.y}, AMARILLO);
  char sz[64];
  const float fRapidez = std::sqrt(p.vVelocidad.x * p.vVelocidad.x + p.vVelocidad.y * p.vVelocidad.y);
  // Values and formats are paired by index. The third is the length of the speed vector.
  const float valores[4] = {p.vVelocidad.x, p.vVelocidad.y, fRapidez, p.fZoom};
  const char* formatos[4] = {"Vel. X: %f", "Vel. Y: %f", "Acc. : %f", "Zoom : %f"};
  for (int i = 0; i < 4; ++i) {
    std::snprintf(sz, sizeof sz, formatos[i], static_cast<double>(valores[i]));
    DrawTextScreen({20, 20.0f + 20.0f * static_cast<float>(i)}, AMARILLO, sz);
  }
  const TVector2 b = CentroCajaPoligono(p.Poligono());
  DrawSquareScreen({b.x, b.y}, 4, ROJO);
  // Corners of an outline the size of the current rectangle, centred on the point returned for the
  // polygon.
  const TPunto2F a{b.x - t.x * 0.5f, b.y - t.y * 0.5f}, z{b.x + t.x * 0.5f, b.y + t.y * 0.5f};
  DrawLineScreen(a, {z.x, a.y}, kAzul);
  DrawLineScreen({z.x, a.y}, z, kAzul);
  DrawLineScreen(z, {a.x, z.y}, kAzul);
  DrawLineScreen({a.x, z.y}, a, kAzul);
  return 0;
}
