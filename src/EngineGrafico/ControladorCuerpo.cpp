// The body controller: aims and bends up to five bones of a body within their limits.
#include <algorithm>

#include "EngineGrafico/ControladorHuesos.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/EstadoModelo3D.h"

namespace {

// Turns bones by angles kept in per-bone slots instead of by the animation tracks alone. Calcula
// looks up the bone's slot, limits its angles, then either aims the bone around a reference point
// or builds a rotation from the used axes, and leaves the final world pose to ComponePose. Bones
// without a slot get the plain composition. The lookup table is static and filled by the first
// constructor, so a static lookup made earlier finds no slot.
constexpr float kDosPi = 6.2831855f;
constexpr float kTresCuartosPi = 2.3561945f;
constexpr float kPi = 3.1415927f;

// Skeleton bone → slot, shared by every body controller; all −1 until the first one is made.
int32_t s_aSlotDeHueso[GEControladorCuerpo::kNumHuesosTabla] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                                -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// Entry 0 doubles as the "already filled" mark: it is −1 before the first fill and 0 afterwards.
void LlenaTablaSlots() {
  if (s_aSlotDeHueso[0] == 0) return;
  s_aSlotDeHueso[0] = 0, s_aSlotDeHueso[1] = 1, s_aSlotDeHueso[3] = 2, s_aSlotDeHueso[5] = 3, s_aSlotDeHueso[11] = 4;
}

// Turns (x, y) about (cx, cy) by angle a.
void Gira(float& x, float& y, float cx, float cy, float a) {
  float s, c;
  SenCos(a, s, c);
  const float dx = x - cx, dy = y - cy;
  x = cx + c * dx - s * dy;
  y = cy + s * dx + c * dy;
}

// One axis of a slot as LimitaAngulos sees it. The angle is a pointer, so clamping writes back
// into the slot.
struct Eje {
  float* angulo;
  float max, min;
  uint32_t usa, domina;
};

}  // namespace

// Limits of a whole turn either way; with uFlags at 0 no axis is clamped until it is marked as
// used.
GEControladorCuerpo::TSlot::TSlot()
    : fMaxX(kDosPi), fMinX(-kDosPi), fMaxY(kDosPi), fMinY(-kDosPi), fMaxZ(kDosPi), fMinZ(-kDosPi) {}

GEControladorCuerpo::GEControladorCuerpo() { LlenaTablaSlots(); }

int32_t GEControladorCuerpo::SlotDeHueso(uint32_t b) { return b < kNumHuesosTabla ? s_aSlotDeHueso[b] : -1; }

GEControladorCuerpo::TSlot* GEControladorCuerpo::GetSlotHueso(uint32_t b) {
  const int32_t s = SlotDeHueso(b);
  return s < 0 ? nullptr : &m_aSlots[s];
}

bool GEControladorCuerpo::Controla(uint32_t b) const {
  const int32_t s = SlotDeHueso(b);
  if (s < 0) return false;
  // A frozen bone is claimed even when its mask bit is clear. Having a slot means b < 20, so the
  // shift stays inside the mask.
  return m_aSlots[s].bCongelado || ((m_uMascara >> b) & 1u);
}

void GEControladorCuerpo::LimitaAngulos(uint32_t slot) {
  if (slot >= kNumSlots) return;
  TSlot& s = m_aSlots[slot];
  Eje ejes[3] = {{&s.fAnguloX, s.fMaxX, s.fMinX, USA_X, DOMINA_X},
                 {&s.fAnguloY, s.fMaxY, s.fMinY, USA_Y, DOMINA_Y},
                 {&s.fAnguloZ, s.fMaxZ, s.fMinZ, USA_Z, DOMINA_Z}};
  const Eje* dominante = nullptr;
  for (const Eje& e : ejes)
    if (s.uFlags & e.domina) {
      // The first dominating flag in x, y, z order decides. If that axis is not used, the search
      // still stops and every used axis gets the plain clamp.
      dominante = (s.uFlags & e.usa) ? &e : nullptr;
      break;
    }
  if (!dominante) {
    // std::clamp requires min ≤ max, so callers setting limits must keep that order.
    for (Eje& e : ejes)
      if (s.uFlags & e.usa) *e.angulo = std::clamp(*e.angulo, e.min, e.max);
    return;
  }
  float& d = *dominante->angulo;
  d = std::min(std::max(d, dominante->min), dominante->max);
  // How far the dominating axis is turned, 0..1 (a zero limit counts as not turned).
  const float limite = d >= 0.0f ? dominante->max : dominante->min;
  // Dividing by the limit on the same side keeps r positive: −1.178 against a minimum of −2.356
  // gives 0.5.
  const float r = limite != 0.0f ? d / limite : 0.0f;
  for (Eje& e : ejes) {
    if (&e == dominante || !(s.uFlags & e.usa)) continue;
    float& a = *e.angulo;
    // The limit shrinks by up to 30 %: with r = 0.5 a maximum of 6.283 becomes 5.341, with r = 1
    // it becomes 4.398. Only the limit on the angle's own side is tested.
    if (a >= 0.0f)
      a = std::min(a, e.max - e.max * 0.3f * r);
    else
      a = std::max(a, e.min - e.min * 0.3f * r);
  }
}

void GEControladorCuerpo::Apunta(TSlot& s, TPoseHueso& pose, const GEHueso& registro) {
  const GEQuaternion q = GEQuaternion::Producto(Rx(s.fAnguloX), Ry(s.fAnguloY));
  float p[3] = {m_pReferencia->vPivote[0], m_pReferencia->vPivote[1], m_pReferencia->vPivote[2]};
  // The pivot is turned by +z here and the finished position by −z below, about the same centre.
  // The two cancel for the pivot itself, so only the offset from it ends up turned in the xy
  // plane.
  if (s.bGiroPivote) Gira(p[0], p[1], s.fCentroX, s.fCentroY, s.fAnguloZ);
  GEQuaternion::AMatriz(q, pose.m_aMatriz);
  const float v[3] = {pose.m_vLocal[0] + registro.x - m_pReferencia->vReferencia[0],
                      pose.m_vLocal[1] + registro.y - m_pReferencia->vReferencia[1],
                      pose.m_vLocal[2] + registro.z - m_pReferencia->vReferencia[2]};
  const float* m = pose.m_aMatriz;
  for (int i = 0; i < 3; ++i) pose.m_vMundo[i] = p[i] + (m[3 * i] * v[0] + m[3 * i + 1] * v[1] + m[3 * i + 2] * v[2]);
  // The aim stands where ComponePose puts a parent's rotation, so the track's local rotation is
  // kept beneath it.
  pose.m_qMundo = GEQuaternion::Producto(pose.m_qLocal, q);
  if (s.bGiroPivote) {
    Gira(pose.m_vMundo[0], pose.m_vMundo[1], s.fCentroX, s.fCentroY, -s.fAnguloZ);
    pose.m_qMundo = GEQuaternion::Producto(pose.m_qMundo, Rz(s.fAnguloZ));
  }
}

int32_t GEControladorCuerpo::Calcula(uint32_t b, TPoseHueso& pose, const TPoseHueso* padre,
                                     const GEHueso* registroPadre, const GEHueso& registro) {
  const int32_t slot = SlotDeHueso(b);
  if (slot < 0) {
    ComponePose(pose, padre, registroPadre, registro, m_iComponeRaices != 0);
    return 0;
  }
  TSlot& s = m_aSlots[slot];
  // A frozen bone drops the track's rotation and its slot angles but keeps the track's position.
  if (s.bCongelado) {
    pose.m_qLocal = GEQuaternion{};
    ComponePose(pose, padre, registroPadre, registro, m_iComponeRaices != 0);
    return 0;
  }
  LimitaAngulos(uint32_t(slot));
  // Aiming wins over the axis flags. Without a reference point the bone falls through to the axis
  // rotation, so m_pReferencia must be set for aiming to act.
  if ((s.uFlags & APUNTA) && m_pReferencia) {
    Apunta(s, pose, registro);
    // A root keeps what the aim computed; a child is composed again from its unchanged locals.
    m_iComponeRaices = 0;
  } else if (s.uFlags & (USA_X | USA_Y | USA_Z)) {
    // The used axes combine as z ⊗ x ⊗ y; quaternion products do not commute, so changing this
    // order changes the pose.
    GEQuaternion r;
    bool hay = false;
    if (s.uFlags & USA_Y) r = Ry(s.fAnguloY), hay = true;
    if (s.uFlags & USA_X) r = hay ? GEQuaternion::Producto(Rx(s.fAnguloX), r) : Rx(s.fAnguloX), hay = true;
    if (s.uFlags & USA_Z) r = hay ? GEQuaternion::Producto(Rz(s.fAnguloZ), r) : Rz(s.fAnguloZ);
    // RELATIVO adds the turn to the track's rotation; otherwise it replaces it. The conjugate
    // undoes the parent's rotation only if that is a unit quaternion, and the parent must have
    // been posed already.
    if (s.uFlags & RELATIVO)
      pose.m_qLocal = GEQuaternion::Producto(r, pose.m_qLocal);
    else if (!padre)
      pose.m_qLocal = r;
    else  // so that the bone's world rotation is r
      pose.m_qLocal = GEQuaternion::Producto(r, Conjugado(padre->m_qMundo));
  } else {
    pose.m_qLocal = GEQuaternion{};
  }
  ComponePose(pose, padre, registroPadre, registro, m_iComponeRaices != 0);
  // Skipping the root composition lasts for one bone; this also ends a 0 set through
  // SetComponeRaices.
  m_iComponeRaices = 1;
  return 0;
}

// The slot pointers are used unchecked because these five bones are the ones in the table. Flags
// are assigned, not added, for bones 0, 1, 3 and 5, so RELATIVO or APUNTA must be set after this
// call.
void GEControladorCuerpo::InitLimites() {
  m_uHuesoApunta = 0, m_uHuesoGiro = 5, m_uHuesoTercero = 11;
  TSlot& s0 = *GetSlotHueso(0);
  s0.fMaxY = kTresCuartosPi, s0.fMinY = -kTresCuartosPi;
  s0.uFlags = USA_Y | DOMINA_Y;
  for (uint32_t b : {1u, 3u}) {
    TSlot& s = *GetSlotHueso(b);
    s.fMaxX = s.fMaxY = s.fMaxZ = kDosPi;
    s.fMinX = s.fMinY = s.fMinZ = -kDosPi;
    s.uFlags = USA_X | USA_Y | USA_Z;
  }
  TSlot& s5 = *GetSlotHueso(5);
  s5.fMaxZ = kTresCuartosPi, s5.fMinZ = -kTresCuartosPi;
  s5.uFlags = USA_Z | DOMINA_Z;
  // The flags are left alone here: on a fresh slot they are 0, and these limits have no effect
  // until an axis is marked as used.
  TSlot& s11 = *GetSlotHueso(11);
  s11.fMaxY = kPi, s11.fMinY = -kPi;
  s11.fMaxZ = 2.792527f, s11.fMinZ = -1.0471976f;
}

void GEControladorCuerpo::SetLimitesY(uint32_t hueso, float fMax, float fMin) {
  if (TSlot* s = GetSlotHueso(hueso)) s->fMaxY = fMax, s->fMinY = fMin, s->uFlags |= USA_Y;
}

void GEControladorCuerpo::SetLimitesZ(uint32_t hueso, float fMax, float fMin) {
  if (TSlot* s = GetSlotHueso(hueso)) s->fMaxZ = fMax, s->fMinZ = fMin, s->uFlags |= USA_Z;
}

// 2^30, a quarter turn, gives −π/2. The limits are applied later, in Calcula. InitLimites must
// come first: until then m_uHuesoGiro is 0 and the angle lands in bone 0's slot.
void GEControladorCuerpo::SetGiro(int32_t a) {
  if (TSlot* s = GetSlotHueso(m_uHuesoGiro)) s->fAnguloZ = float(double(a) * (-3.141592653589793 / 2147483648.0));
}
