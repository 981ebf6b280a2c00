// Bone controllers: the default composition, the body controller's limits, aim and turns, the
// vehicle controller's parts and texture scroll, and a controller driving the model's pose.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimacionPrueba.h"
#include "EngineGrafico/ControladorHuesos.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/EstadoModelo3D.h"

namespace VELTA_UNICO {

namespace {

using Cuerpo = GEControladorCuerpo;

// Compares component by component, so q and -q count as different although they are the same
// rotation. Expected values must therefore carry the right sign.
void IgualQ(const GEQuaternion& a, const GEQuaternion& b, float tol = 1e-6f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
  EXPECT_NEAR(a.w, b.w, tol);
}

// Builds a bone from its pivot; without a parent index it is a root.
GEHueso Hueso(float x, float y, float z, int32_t padre = -1) {
  GEHueso h;
  h.x = x, h.y = y, h.z = z, h.m_iPadre = padre;
  return h;
}

TEST(ControladorHuesos, ComposicionPorDefecto) {
  TPoseHueso padre, hijo;
  padre.m_qMundo = GEControladorHuesos::Rz(float(M_PI / 2));
  // The world matrix is filled from the quaternion by hand, since this parent never went through
  // ComponePose. The two must agree before a child is composed on it.
  GEQuaternion::AMatriz(padre.m_qMundo, padre.m_aMatriz);
  padre.m_vMundo[0] = 1, padre.m_vMundo[1] = 2, padre.m_vMundo[2] = 3;
  const GEHueso rp = Hueso(0, 0, 0), rh = Hueso(1, 0, 0, 0);
  GEControladorHuesos::ComponePose(hijo, &padre, &rp, rh, true);
  IgualQ(hijo.m_qMundo, padre.m_qMundo);
  // The parent's quarter turn about z takes the child's pivot (1, 0, 0) to (0, -1, 0). Added to
  // the parent's position (1, 2, 3), that gives (1, 1, 3).
  EXPECT_NEAR(hijo.m_vMundo[0], 1.0f, 1e-6);
  EXPECT_NEAR(hijo.m_vMundo[1], 1.0f, 1e-6);
  EXPECT_NEAR(hijo.m_vMundo[2], 3.0f, 1e-6);
  // A root: world = local, position local + pivot; with compose-roots 0 left as it was.
  TPoseHueso raiz;
  raiz.m_qLocal = GEControladorHuesos::Rx(0.5f);
  raiz.m_vLocal[2] = 2;
  GEControladorHuesos::ComponePose(raiz, nullptr, nullptr, Hueso(1, 1, 1), true);
  IgualQ(raiz.m_qMundo, raiz.m_qLocal);
  EXPECT_EQ(raiz.m_vMundo[2], 3.0f);
  TPoseHueso quieta = raiz;
  quieta.m_qLocal = GEQuaternion{};
  quieta.m_vLocal[0] = 50;
  Cuerpo c;
  c.m_iComponeRaices = 0;
  // The qualified call goes past the body controller's own Calcula to the base version. Had the
  // root been composed, x would be 50 + 1 = 51; it keeps the earlier 1.
  c.GEControladorHuesos::Calcula(0, quieta, nullptr, nullptr, Hueso(1, 1, 1));
  IgualQ(quieta.m_qMundo, raiz.m_qMundo);
  EXPECT_EQ(quieta.m_vMundo[0], 1.0f);
}

TEST(ControladorCuerpo, HuesosYSlots) {
  Cuerpo c;
  // Slots are numbered apart from bones: bones 0, 1, 3, 5 and 11 use slots 0 to 4. Other bones
  // give -1.
  EXPECT_EQ(Cuerpo::SlotDeHueso(0), 0);
  EXPECT_EQ(Cuerpo::SlotDeHueso(3), 2);
  EXPECT_EQ(Cuerpo::SlotDeHueso(11), 4);
  EXPECT_EQ(Cuerpo::SlotDeHueso(2), -1);
  EXPECT_EQ(Cuerpo::SlotDeHueso(20), -1);
  EXPECT_FALSE(c.Controla(11));
  // A mask bit alone is not enough: bits 2 and 20 are set here, but those bones have no slot. Bone
  // 63 is beyond the 32-bit mask, so the range has to be checked before any shift.
  c.m_uMascara = (1u << 11) | (1u << 2) | 0xFFF00000u;
  EXPECT_TRUE(c.Controla(11));
  EXPECT_FALSE(c.Controla(2));
  EXPECT_FALSE(c.Controla(20));
  EXPECT_FALSE(c.Controla(63));
  // A frozen slot counts as controlled even though the mask has no bit for bone 3, because its
  // rest pose must replace the animation.
  c.m_aSlots[2].bCongelado = true;
  EXPECT_TRUE(c.Controla(3));
  // Until InitLimites runs, the limits are a full turn either way.
  EXPECT_EQ(c.m_aSlots[0].fMaxX, 6.2831855f);
  EXPECT_EQ(c.m_aSlots[4].fMinZ, -6.2831855f);
  c.InitLimites();
  EXPECT_EQ(c.m_uHuesoGiro, 5u);
  EXPECT_EQ(c.m_aSlots[0].uFlags, Cuerpo::USA_Y | Cuerpo::DOMINA_Y);
  EXPECT_EQ(c.m_aSlots[3].uFlags, Cuerpo::USA_Z | Cuerpo::DOMINA_Z);
  EXPECT_EQ(c.m_aSlots[4].fMaxZ, 2.792527f);
  // The turn is an integer with 2^32 to a full circle, so 0x40000000 is a quarter. It reaches the
  // z angle of bone 5's slot with its sign reversed.
  c.SetGiro(0x40000000);
  EXPECT_EQ(c.m_aSlots[3].fAnguloZ, float(-M_PI / 2));
  // Takes a bone number, not a slot, with the maximum before the minimum, and also switches the
  // axis on.
  c.SetLimitesY(11, 1.0f, -0.5f);
  EXPECT_EQ(c.m_aSlots[4].fMinY, -0.5f);
  EXPECT_TRUE(c.m_aSlots[4].uFlags & Cuerpo::USA_Y);
  c.SetLimitesZ(2, 1.0f, -1.0f);  // no slot: nothing
}

// A used angle is first held within its own limits. If y dominates, the x limit then shrinks by up
// to 30 percent, in proportion to how much of its range y uses. With y = 1 out of 2 the x limit is
// 1 - 0.3 * 0.5 = 0.85, and with y at its stop it is 0.7. A y limit of zero counts as no use, so x
// keeps its full limit and nothing is divided by zero.
TEST(ControladorCuerpo, LimitesDeAngulos) {
  struct Caso {
    const char* nombre;
    uint32_t flags;
    float y, x;          // angles given
    float maxY;          // y limits ± maxY
    float yFin, xFin;    // after limiting
  } const casos[] = {
      {"y domina a tope", Cuerpo::USA_Y | Cuerpo::DOMINA_Y | Cuerpo::USA_X, 2.3561945f, 0.9f, 2.3561945f, 2.3561945f, 0.7f},
      {"y domina a tope, x negativa", Cuerpo::USA_Y | Cuerpo::DOMINA_Y | Cuerpo::USA_X, -3.0f, -0.9f, 2.3561945f,
       -2.3561945f, -0.7f},
      {"y domina a medias", Cuerpo::USA_Y | Cuerpo::DOMINA_Y | Cuerpo::USA_X, 1.0f, 0.95f, 2.0f, 1.0f, 0.85f},
      {"limite cero", Cuerpo::USA_Y | Cuerpo::DOMINA_Y | Cuerpo::USA_X, 0.5f, 0.9f, 0.0f, 0.0f, 0.9f},
      {"sin dominante", Cuerpo::USA_Y | Cuerpo::USA_X, 3.0f, -2.0f, 2.0f, 2.0f, -1.0f},
      {"x sin usar", Cuerpo::USA_Y | Cuerpo::DOMINA_Y, 1.0f, 5.0f, 2.0f, 1.0f, 5.0f},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    Cuerpo c;
    Cuerpo::TSlot& s = c.m_aSlots[1];
    s.uFlags = k.flags;
    s.fMaxY = k.maxY, s.fMinY = -k.maxY;
    s.fMaxX = 1.0f, s.fMinX = -1.0f;
    s.fAnguloY = k.y, s.fAnguloX = k.x;
    c.LimitaAngulos(1);
    EXPECT_FLOAT_EQ(s.fAnguloY, k.yFin);
    EXPECT_FLOAT_EQ(s.fAnguloX, k.xFin);
  }
}

TEST(ControladorCuerpo, GirosSobreLaAnimacion) {
  Cuerpo c;
  TPoseHueso padre;
  padre.m_qMundo = GEControladorHuesos::Rz(0.7f);
  GEQuaternion::AMatriz(padre.m_qMundo, padre.m_aMatriz);
  const GEHueso rp = Hueso(0, 0, 0), rh = Hueso(0, 0, 5, 0);
  Cuerpo::TSlot& s = c.m_aSlots[1];  // bone 1
  s.uFlags = Cuerpo::USA_Y | Cuerpo::USA_X;
  s.fAnguloY = 0.3f, s.fAnguloX = 0.2f;
  // Quaternion products do not commute, so the order, x then y, is part of what is checked.
  const GEQuaternion r = GEQuaternion::Producto(Cuerpo::Rx(0.2f), Cuerpo::Ry(0.3f));
  // Absolute: the bone's world rotation is the controlled one, whatever the parent's.
  TPoseHueso a;
  // The animated rotation is there to be discarded: neither it nor the parent's 0.7 may show in
  // the world rotation.
  a.m_qLocal = Cuerpo::Rx(1.0f);
  c.Calcula(1, a, &padre, &rp, rh);
  IgualQ(a.m_qMundo, r);
  // Relative: on top of the animated rotation.
  s.uFlags |= Cuerpo::RELATIVO;
  TPoseHueso b;
  b.m_qLocal = Cuerpo::Rx(1.0f);
  c.Calcula(1, b, &padre, &rp, rh);
  // The controlled rotation multiplies from the left and the result stays in local space, so the
  // parent is still applied afterwards.
  IgualQ(b.m_qLocal, GEQuaternion::Producto(r, Cuerpo::Rx(1.0f)));
  // Frozen or without axes: the rest rotation.
  s.bCongelado = true;
  TPoseHueso f;
  f.m_qLocal = Cuerpo::Rx(1.0f);
  c.Calcula(1, f, &padre, &rp, rh);
  IgualQ(f.m_qMundo, padre.m_qMundo);
  // Calcula must leave this setting as it found it, since it belongs to the controller and affects
  // the bones that follow.
  EXPECT_EQ(c.m_iComponeRaices, 1);
}

TEST(ControladorCuerpo, Apuntar) {
  Cuerpo c;
  Cuerpo::TSlot& s = c.m_aSlots[0];  // bone 0, a root
  s.uFlags = Cuerpo::APUNTA | Cuerpo::USA_Y;
  s.fAnguloY = 0.25f;
  // Without a reference record the aim is skipped: the axes apply as without aim mode.
  TPoseHueso sin;
  c.Calcula(0, sin, nullptr, nullptr, Hueso(1, 2, 3));
  IgualQ(sin.m_qMundo, Cuerpo::Ry(0.25f));
  EXPECT_EQ(sin.m_vMundo[0], 1.0f);
  Cuerpo::TReferencia ref;
  ref.vPivote[0] = 10;
  // The controller holds a plain pointer, so the record has to outlive the calls that use it.
  c.m_pReferencia = &ref;
  s.fAnguloY = 0;
  TPoseHueso p;
  p.m_qLocal = Cuerpo::Rz(0.5f);
  c.Calcula(0, p, nullptr, nullptr, Hueso(1, 2, 3));
  // The reference pivot is added to the bone's own: 10 + 1 = 11. With the angles at zero, the
  // animated rotation passes through unchanged.
  EXPECT_NEAR(p.m_vMundo[0], 11.0f, 1e-5);
  EXPECT_NEAR(p.m_vMundo[1], 2.0f, 1e-5);
  EXPECT_NEAR(p.m_vMundo[2], 3.0f, 1e-5);
  IgualQ(p.m_qMundo, Cuerpo::Rz(0.5f));
  EXPECT_EQ(c.m_iComponeRaices, 1);
  // Turned about the pivot centre: the pivot by z, the result back by −z.
  s.bGiroPivote = true;
  s.fAnguloZ = float(M_PI / 2);
  TPoseHueso g;
  c.Calcula(0, g, nullptr, nullptr, Hueso(1, 2, 3));
  // The quarter turn takes the bone's pivot (1, 2) to (2, -1), and the reference then adds 10 to
  // x, giving 12 and -1.
  EXPECT_NEAR(g.m_vMundo[0], 12.0f, 1e-5);
  EXPECT_NEAR(g.m_vMundo[1], -1.0f, 1e-5);
  IgualQ(g.m_qMundo, Cuerpo::Rz(float(M_PI / 2)));
}

TEST(ControladorVehiculo, PartesYDesplazamiento) {
  GEControladorVehiculo v;
  for (uint32_t b = 0; b < 30; ++b) EXPECT_FALSE(v.Controla(b)) << b;
  // Speed on the left side alone brings bones 19 and 21 under control, while bone 20 stays with
  // the animation. Scrolling likewise applies to the left material and not to the right one.
  v.m_fVelocidadIzquierda = 1.0f;
  v.m_iMaterialIzquierdo = 3, v.m_iMaterialDerecho = 4;
  EXPECT_TRUE(v.Controla(19));
  EXPECT_TRUE(v.Controla(21));
  EXPECT_FALSE(v.Controla(20));
  EXPECT_TRUE(v.TieneDesplazamientoTextura(3));
  EXPECT_FALSE(v.TieneDesplazamientoTextura(4));
  // Starts at a value other than zero to show that the call overwrites u even though the texture
  // moves only along v.
  int32_t u = 7;
  float dv = 0;
  v.GetDesplazamientoTextura(3, u, dv);
  EXPECT_EQ(u, 0);
  EXPECT_FLOAT_EQ(dv, 176.128f);
  const GEHueso r = Hueso(0, 0, 0);
  TPoseHueso rueda;
  v.Calcula(21, rueda, nullptr, nullptr, r);
  IgualQ(rueda.m_qLocal, GEControladorHuesos::Ry(-0.08027565f));
  // The root takes its b angle twice.
  v.m_fAnguloRaizA = 0.1f, v.m_fAnguloRaizB = 0.2f;
  TPoseHueso raiz;
  raiz.m_vLocal[1] = 4;
  v.Calcula(0, raiz, nullptr, nullptr, r);
  IgualQ(raiz.m_qLocal, GEQuaternion::Producto(GEControladorHuesos::Rx(0.1f), GEControladorHuesos::Ry(0.4f)));
  EXPECT_EQ(raiz.m_vMundo[1], 4.0f);
  v.m_fAnguloRaizA = v.m_fAnguloRaizB = 0;
  EXPECT_FALSE(v.Controla(0));
  // The switch claims the root even while both of its angles are zero.
  v.m_fInterruptorRaiz = 1;
  EXPECT_TRUE(v.Controla(0));
  // Upper part, turrets, slide, flaps, heights.
  v.m_fElevacionSuperior = 2;
  EXPECT_TRUE(v.Controla(13));
  TPoseHueso sup;
  v.Calcula(13, sup, nullptr, nullptr, r);
  EXPECT_EQ(sup.m_vLocal[2], 2.0f);
  v.m_fGiroZ = 0.3f;
  TPoseHueso gz;
  v.Calcula(14, gz, nullptr, nullptr, r);
  // The turn is applied with its sign reversed.
  IgualQ(gz.m_qLocal, GEControladorHuesos::Rz(-0.3f));
  v.m_fDesplazamiento = 1.5f;
  TPoseHueso d;
  d.m_qLocal = GEControladorHuesos::Rx(0.4f);
  v.Calcula(16, d, nullptr, nullptr, r);
  EXPECT_EQ(d.m_vLocal[0], 1.5f);
  // The slide moves the bone along its local x and keeps the animated rotation, unlike the height
  // bones further down, whose rotation is reset.
  IgualQ(d.m_qLocal, GEControladorHuesos::Rx(0.4f));
  v.m_fAnguloTrampilla = 0.5f;
  TPoseHueso t17, t18;
  v.Calcula(17, t17, nullptr, nullptr, r);
  v.Calcula(18, t18, nullptr, nullptr, r);
  // The flap angle is in half turns, so 0.5 means 90 degrees. Bones 17 and 18 open in opposite
  // directions.
  IgualQ(t17.m_qLocal, GEControladorHuesos::Rx(-0.5f * 3.1415927f));
  IgualQ(t18.m_qLocal, GEControladorHuesos::Rx(0.5f * 3.1415927f));
  // Height i drives bone i + 1, so the entry at index 11 belongs to bone 12.
  v.m_aAlturas[11] = 0.25f;
  EXPECT_TRUE(v.Controla(12));
  TPoseHueso h;
  h.m_qLocal = GEControladorHuesos::Rx(1.0f);
  v.Calcula(12, h, nullptr, nullptr, r);
  IgualQ(h.m_qLocal, GEQuaternion{});
  EXPECT_EQ(h.m_vLocal[2], 0.25f);
}

// A controller in the pipeline: the two-bone model's arm is height bone 0 of a vehicle.
TEST(ControladorVehiculo, PosaElModelo) {
  prueba::RaizPrueba raiz;
  GEDatosAnimacion3d d;
  ASSERT_EQ(animprueba::CargaAbi(raiz, d, animprueba::kDosHuesos), 0);
  GEControladorVehiculo v;
  v.m_aAlturas[0] = 3;
  GEEstadoModelo3D e;
  GEDatosRenderModelo datos;
  // The controller is handed to the model's own transform, so this covers the path from a field of
  // the controller to the finished world pose.
  ASSERT_EQ(d.GetModelo()->TransformaMallas(&e, datos, &v, 0), 0);
  // A height of 3 in entry 0 shows up in bone 1, while the root stays at 0.
  EXPECT_EQ(datos.GetPoses()[1].m_vMundo[2], 13.0f);
  EXPECT_EQ(datos.GetPoses()[0].m_vMundo[2], 0.0f);
}

}  // namespace

}  // namespace VELTA_UNICO
