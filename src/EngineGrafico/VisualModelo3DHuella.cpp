// The bounding volume of a model visual: its projection and the depth footprint that empties the
// model pixels behind it; the pipeline's camera and the skeleton trace.
#include <cmath>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/BufferModelo3D.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/Modelo3D.h"
#include "EngineGrafico/RellenaPoligono.h"
#include "EngineGrafico/ServiciosEscena.h"
#include "EngineGrafico/VisualModelo3D_local.h"

namespace {

// Projects a pose's bounding volume, a sphere or a ground quad, into buffer units around the
// visual, then uses it to empty the model pixels that lie behind it. ProyectaVolumen comes first,
// because EscribeHuella needs its result along with the depth bounds of the finished rendering and
// the matrix copied by CamaraGeometria. EscribeHuella derives one depth scale from those bounds
// and hands it to the sphere or the quad routine, which write into the shared model buffer.
// TrazaEsqueleto stands apart and only sends bone lines to the debug hook.
constexpr double kPiHuella = 3.14159265358979323846;
// The footprint's depth scale uses 65500 where the model's depth words use 65499.
constexpr float kEscalaHuella = 65500.0f;
constexpr float kEnsancheDepuracion = 20.0f;
constexpr uint32_t kBlanco = 0xFFFFFF;

// Screen position and camera depth are both taken relative to the visual's own projected point and
// then scaled by k, so the result still lacks the buffer's origin, which the footprint routines
// add.
TVector3 Proyecta(const GECamara& c, const float p[3], const TVector3& vVisual, float k) {
  const TVector3 w{p[0], p[1], p[2]};
  const TPunto2F s = c.MundoAPantalla(w);
  const float z = -c.m3 * w.x - c.m4 * w.y + c.m5 * w.z + c.tz;
  return TVector3{(s.x - vVisual.x) * k, (s.y - vVisual.y) * k, (z - vVisual.z) * k};
}

// Truncates and clamps to 16 bits, so a point in front of zmin gives 0. With J = 655 and z 10
// units past zmin the word is 6550.
uint32_t PalabraProfundidad(float J, float z, float zmin) {
  return uint32_t(std::clamp(det::to_int32(J * (z - zmin)), 0, 0xFFFF));
}

// Works column by column outwards from the centre. Each column starts at the depth of the sphere's
// near surface and climbs towards row 1, emptying pixels whose depth word is greater.
void HuellaEsfera(GEBufferModelo3D& b, const TVolumenProyectado& v, float J, float zmin, const TCamaraGeometria& cam,
                  uint32_t vacio) {
  const int32_t W = int32_t(b.Ancho()), H = int32_t(b.Alto());
  const float cxf = v.vCentro.x + float(b.m_iOrigenX), cyf = v.vCentro.y + float(b.m_iOrigenY);
  const int32_t cx = det::to_int32(cxf), cy = det::to_int32(cyf), r = v.iRadio;
  const int64_t D0 = det::to_int32(J * (v.vCentro.z - zmin));
  // Depth words gained or lost per buffer row, from the slope of the camera's depth row. A zero
  // m[8] gives infinity, which the next line turns into INT32_MAX so that the cast stays defined.
  const double paso = cam.m[8] != 0.0f ? std::fabs(double(J) * cam.m[5] / cam.m[8]) : INFINITY;
  const int64_t q = paso < 2147483647.0 ? int64_t(paso) : INT32_MAX;
  const double O = double(J) * r;
  // A radius of 1 would divide by zero: its columns take the quarter turn as their step.
  const double delta = r > 1 ? (kPiHuella / 2) / double(r - 1) : kPiHuella / 2;
  for (int32_t i = 0; i <= r; ++i) {
    // The cosine rounds the front of the sphere. With r = 5 the step is an eighth of pi: column 0
    // starts a full radius before the centre depth, and column 4 reaches the quarter turn and
    // starts at the centre depth itself.
    int64_t F = D0 - det::to_int64(O * det::cos(double(i) * delta));
    if (F < 0) continue;
    for (int32_t y = cy - 1; y >= 1; --y) {
      // Pixels outside the buffer (a level's factor below 1 shrinks the buffer) are not written.
      uint32_t* fila = y < H ? b.FilaZ(uint32_t(y)) : nullptr;
      for (int32_t x : {cx - i, cx + i}) {
        if (fila && x >= 0 && x < W && int64_t(fila[x] & 0xFFFFu) > F) fila[x] = vacio;
        // Column 0 has the same x on both sides, so one pass is enough.
        if (i == 0) break;
      }
      // The depth moves nearer with each row up, even on rows outside the buffer, so that the
      // visible rows get the right value. The test keeps F above 0.
      if (F > q) F -= q;
    }
  }
}

// Surrounds the projected quad with ten triangles that reach the buffer's edges. None of them
// spans the quad nU, nL, fL, fU itself.
void HuellaCuadro(GEBufferModelo3D& b, const TVolumenProyectado& v, float J, float zmin, bool bDepuracion) {
  const float W = float(b.Ancho()), H = float(b.Alto());
  TVerticeModelo p[4];
  for (int i = 0; i < 4; ++i)
    p[i] = TVerticeModelo{v.aPuntos[i].x + float(b.m_iOrigenX), v.aPuntos[i].y + float(b.m_iOrigenY),
                          PalabraProfundidad(J, v.aPuntos[i].z, zmin)};
  // The two leftmost and the two rightmost points (the first listed first on equal x).
  int orden[4] = {0, 1, 2, 3};
  std::stable_sort(orden, orden + 4, [&](int a, int c) { return p[a].x < p[c].x; });
  // Orders a pair as upper, lower: the smaller y is the upper one, and equal y keeps the given
  // order.
  auto arriba = [&](int a, int c) { return p[c].y < p[a].y ? std::pair{c, a} : std::pair{a, c}; };
  const auto [LU, LL] = arriba(orden[0], orden[1]);
  const auto [RU, RL] = arriba(orden[2], orden[3]);
  // The side holding the smallest depth word is the near one; a tie goes to the left.
  const bool izquierdaCerca = std::min(p[LU].w, p[LL].w) <= std::min(p[RU].w, p[RL].w);
  // Near side first: (U, L) of the near side, (U, L) of the far side, and the buffer's edge there.
  const TVerticeModelo nU = izquierdaCerca ? p[LU] : p[RU], nL = izquierdaCerca ? p[LL] : p[RL];
  const TVerticeModelo fU = izquierdaCerca ? p[RU] : p[LU], fL = izquierdaCerca ? p[RL] : p[LL];
  const float xn = izquierdaCerca ? 0 : W, xf = izquierdaCerca ? W : 0;
  // Corners on the near side get a fixed depth word of 100, while those on the far side below
  // repeat the depth of the quad's own far points.
  const TVerticeModelo n0{xn, 0, 100}, n1{xn, H, 100}, n2{nL.x, H, 100};
  const TVerticeModelo f0{xf, 0, fU.w}, f1{xf, H, fL.w}, f2{fU.x, 0, fU.w};
  struct Triangulo {
    TVerticeModelo a, b, c;
    uint16_t color;
  };
  const Triangulo t[10] = {{nU, n0, n1, 0xFFFF}, {nU, n1, nL, 0xFFFF}, {n0, nU, f2, 0xFFFF}, {f2, nU, fU, 0xFFFF},
                           {nL, n1, n2, 0xFFFF}, {fL, f1, f0, 0xF000}, {f0, fU, fL, 0x0F00}, {fL, n2, f1, 0x00F0},
                           {fL, nL, n2, 0x000F}, {f2, fU, f0, 0xFFFF}};
  const uint32_t variante = bDepuracion ? 0 : 1;
  for (const Triangulo& k : t) {
    // The mirrored side lists each triangle backwards so that it keeps its winding.
    const TVerticeModelo v3[3] = {izquierdaCerca ? k.a : k.c, k.b, izquierdaCerca ? k.c : k.a};
    RellenaPoligonoModeloColor(3, v3, b.FilaColor(0), int32_t(b.Ancho()), k.color, 1, b.FilaZ(0), variante);
  }
}

}  // namespace

// Keeps the numbering, so m[5] and m[8] in HuellaEsfera are the camera's m5 and m8.
TCamaraGeometria CamaraGeometria(const GECamara& c) {
  TCamaraGeometria g;
  const float m[9] = {c.m0, c.m1, c.m2, c.m3, c.m4, c.m5, c.m6, c.m7, c.m8};
  std::copy_n(m, 9, g.m);
  g.tx = c.tx, g.ty = c.ty, g.tz = c.tz;
  return g;
}

TVolumenProyectado ProyectaVolumen(const GEEstadoModelo3D& e, const GECamara& camara, const TVector3& vVisual, float k,
                                   bool bDepuracion) {
  TVolumenProyectado v;
  if (e.m_bEsferaLimite) {
    v.bEsfera = true;
    v.iRadio = e.m_iRadioEsfera;
    v.vCentro = Proyecta(camara, e.m_vCentroEsfera, vVisual, k);
    // One unit of margin is added before scaling: radius 10 at k = 0.5 gives 5.5 on each side of
    // the centre, in depth too.
    const float d = float(v.iRadio + 1) * k;
    v.vMin = TVector3{v.vCentro.x - d, v.vCentro.y - d, v.vCentro.z - d};
    v.vMax = TVector3{v.vCentro.x + d, v.vCentro.y + d, v.vCentro.z + d};
    return v;
  }
  for (int i = 0; i < 4; ++i) v.aPuntos[i] = Proyecta(camara, e.m_aCuadroLimite[i], vVisual, k);
  const TVector3* p = v.aPuntos;
  // The sign of the cross product of the edges from point 0 to points 3 and 1 tells which way the
  // quad faces. Edges (10, 0) and (0, 10) give 100, visible; swapped they give -100. An edge-on
  // quad gives 0 and counts as visible.
  v.bVisible = (p[3].x - p[0].x) * (p[1].y - p[0].y) - (p[1].x - p[0].x) * (p[3].y - p[0].y) >= 0;
  TLimitesModelo l;
  for (const TVector3& q : v.aPuntos) l.Une(q, q);
  // The debug margin widens x and y only; the depth range stays that of the quad.
  const float a = bDepuracion ? kEnsancheDepuracion : 0.0f;
  v.vMin = TVector3{l.vMin.x - a, l.vMin.y - a, l.vMin.z};
  v.vMax = TVector3{l.vMax.x + a, l.vMax.y + a, l.vMax.z};
  return v;
}

void EscribeHuella(GEBufferModelo3D& b, const TVolumenProyectado& v, const TLimitesModelo& limites,
                   const TCamaraGeometria& cam, bool bDepuracion) {
  if (!b.m_bReservado) return;
  // Whole-number bounds enclose the drawing: depths 3.2 to 12.7 become 3 and 13, a range of 10 and
  // J = 6550. The far bound then maps to 65500, below the 0xFFFF that marks a pixel emptied by the
  // sphere.
  const float zmin = float(det::floor_to_int32(limites.vMin.z));
  float rango = float(det::ceil_to_int32(limites.vMax.z)) - zmin;
  if (!(rango > 0)) rango = 1;  // a flat drawing counts as one unit deep
  const float J = kEscalaHuella / rango;
  if (v.bEsfera) HuellaEsfera(b, v, J, zmin, cam, bDepuracion ? 0u : 0x0000FFFFu);
  else HuellaCuadro(b, v, J, zmin, bDepuracion);
}

void TrazaEsqueleto(const GEModelo3D& m, const GEDatosRenderModelo& datos, const TVector3& vPos, uint32_t uAngulo,
                    float k) {
  const GEEsqueleto* e = m.GetEsqueleto();
  // k must be positive because the bone positions are divided by it to undo the level's scaling.
  if (!g_ServiciosEscena.fnAnadeLineaDepuracion || !e || !(k > 0)) return;
  const double a = det::radians_from_angle(uAngulo);
  const float c = float(det::cos(a)), s = float(det::sin(a));
  const TPoseHueso* poses = datos.GetPoses();
  // Turns the bone about the vertical axis and adds the visual's position. At a quarter turn with
  // k = 1, bone (10, 0, 5) lands at vPos + (0, 10, 5).
  auto mundo = [&](uint32_t b) {
    const float* p = poses[b].m_vMundo;
    const float x = p[0] / k, y = p[1] / k;
    return TVector3{vPos.x + c * x - s * y, vPos.y + s * x + c * y, vPos.z + p[2] / k};
  };
  for (uint32_t b = 0; b < std::min(e->GetNumHuesos(), datos.GetNumHuesos()); ++b) {
    if (!datos.EstaPosado(b)) continue;
    const int32_t padre = e->GetHueso(b)->m_iPadre;
    // A bone with no valid parent is joined to itself, giving a line of no length.
    const uint32_t otro = padre >= 0 && uint32_t(padre) < datos.GetNumHuesos() ? uint32_t(padre) : b;
    // A nonzero result from the hook ends the trace, leaving the remaining bones out.
    if (g_ServiciosEscena.fnAnadeLineaDepuracion(mundo(b), mundo(otro), kBlanco) != 0) return;
  }
}
