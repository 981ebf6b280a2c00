/*
 * Poses an eight-wheeled model with a turret, a turret hatch and two rear hatches. Init resolves
 * one key per movable part and hands the keys to a new controller; each setter writes to that
 * controller, if there is one, and keeps a copy in the filter. Controla reports whether a bone's
 * own settings are nonzero, and Calcula picks the rotation by key and lets the base class finish
 * the pose. grabacarga stores the copies and the keys, and on a load uses them to fill a fresh
 * controller.
 */
#include "Juego/Animacion/FiltroSDK.h"

#include <cstdio>
#include <numbers>
#include <string>

#include "Base/DebugTraceList.h"
#include "EngineGrafico/EstadoModelo3D.h"
#include "Juego/Animacion/FiltrosModelo_local.h"
#include "Utils/CampoGrabacarga.h"

using filtros_modelo::Es;
using filtros_modelo::Radianes;

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

// The first matching key decides the answer, and a part whose settings are all zero is not
// controlled. Both rear hatches depend on one shared value.
bool GEControladorSDK::Controla(uint32_t b) const {
  if (Es(b, m_iClaveCuerpo)) return m_fLongitudinal != 0 || m_fTransversal != 0 || m_fElevacion != 0;
  if (Es(b, m_iClaveTorreta)) return m_fTorreta != 0;
  if (Es(b, m_iClaveEscotillaTorreta)) return m_fEscotillaTorreta != 0;
  if (Es(b, m_iClaveTraseraIzq) || Es(b, m_iClaveTraseraDer)) return m_fEscotillasTraseras != 0;
  for (int32_t i = 0; i < kNumRuedas; ++i)
    if (Es(b, m_aClavesRuedas[i]))
      return m_aRuedas[i].fGiro != 0 || m_aRuedas[i].fAltura != 0 || DireccionDe(i) != 0;
  return false;
}

// Writes the local rotation straight into the pose, without cancelling the parent's rotation as
// GEControladorRuedas does. Only the body and the wheels also set a height; a bone that matches no
// key reaches the base class with its pose unchanged.
int32_t GEControladorSDK::Calcula(uint32_t b, TPoseHueso& pose, const TPoseHueso* padre, const GEHueso* registroPadre,
                                  const GEHueso& registro) {
  GEQuaternion& q = pose.m_qLocal;
  if (Es(b, m_iClaveCuerpo)) {
    q = GEQuaternion::Producto(Ry(m_fLongitudinal), Rx(m_fTransversal));
    pose.m_vLocal[2] = m_fElevacion;
  } else if (Es(b, m_iClaveTorreta)) {
    q = Rz(-m_fTorreta);
  } else if (Es(b, m_iClaveEscotillaTorreta)) {
    // Hatch openings are fractions of a half turn: 0.5 gives kPi / 2, which is 90 degrees, and 1
    // gives 180.
    q = Ry(kPi * m_fEscotillaTorreta);
  } else if (Es(b, m_iClaveTraseraIzq)) {
    q = Rx(kPi * m_fEscotillasTraseras);
  } else if (Es(b, m_iClaveTraseraDer)) {
    // The opposite sign makes the two rear hatches swing in mirrored directions from the same
    // value.
    q = Rx(-kPi * m_fEscotillasTraseras);
  } else {
    for (int32_t i = 0; i < kNumRuedas; ++i)
      if (Es(b, m_aClavesRuedas[i])) {
        q = GEQuaternion::Producto(Ry(-m_aRuedas[i].fGiro), Rz(-DireccionDe(i)));
        pose.m_vLocal[2] = m_aRuedas[i].fAltura;
        break;
      }
  }
  return GEControladorHuesos::Calcula(b, pose, padre, registroPadre, registro);
}

void CFiltroAnimadorSDK::Reinicia() {
  // The mask and the second steering angle stay as they are.
  m_pControlador.reset();
  for (int32_t& k : m_aClaves) k = -1;
  m_aLongitudinal = m_aTransversal = m_aDireccion1 = m_aGiro = 0;
  m_fElevacion = m_fTorreta = m_fEscotillaTorreta = m_fEscotillasTraseras = 0;
  for (int32_t i = 0; i < 4; ++i) m_aAlturasIzq[i] = m_aAlturasDer[i] = 0, m_aHayIzq[i] = m_aHayDer[i] = 0;
}

// Controller wheels 0 to 3 are the left side and 4 to 7 the right. The height setters and
// grabacarga index m_aRuedas by the same rule, so all of them must change together.
void CFiltroAnimadorSDK::NuevoControlador() {
  m_pControlador = std::make_unique<GEControladorSDK>();
  GEControladorSDK& c = *m_pControlador;
  c.m_iClaveCuerpo2 = m_aClaves[CUERPO2];
  c.m_iClaveCuerpo = m_aClaves[CUERPO];
  c.m_iClaveTorreta = m_aClaves[TORRETA_K];
  c.m_iClaveEscotillaTorreta = m_aClaves[ESCOTILLA_K];
  c.m_iClaveTraseraIzq = m_aClaves[TRASERA_IZQ];
  c.m_iClaveTraseraDer = m_aClaves[TRASERA_DER];
  for (int32_t i = 0; i < 4; ++i) {
    c.m_aClavesRuedas[i] = m_aClaves[RUEDA_IZQ1 + i];
    c.m_aClavesRuedas[4 + i] = m_aClaves[RUEDA_DER1 + i];
  }
}

// Reinicia must come before the lookups, since it sets every key to -1. The controller is built
// even if the base Init leaves the filter uninitialised, in which case the result is 1.
int32_t CFiltroAnimadorSDK::Init(FicheroAni* pAni) {
  Libera();
  Reinicia();
  FiltroAnimador::Init(pAni);
  // The null entries are the wheel keys, whose names the loop builds instead; a null must never
  // reach the last snprintf, which prints it with %s.
  static constexpr const char* kFijos[NUM_CLAVES] = {"SDK", "torreta", nullptr, nullptr, nullptr, nullptr, nullptr,
                                                     nullptr, nullptr, nullptr, "escotilla_torreta",
                                                     "escotilla_trasera_izq", "escotilla_trasera_dch", "SDK"};
  for (int32_t k = 0; k < NUM_CLAVES; ++k) {
    char sz[32];
    // Wheel names count from 01: k = RUEDA_DER1 + 2 gives "rueda_dch03".
    if (k >= RUEDA_DER1 && k < RUEDA_DER1 + 4)
      std::snprintf(sz, sizeof sz, "%s%02d", "rueda_dch", k - RUEDA_DER1 + 1);
    else if (k >= RUEDA_IZQ1 && k < RUEDA_IZQ1 + 4)
      std::snprintf(sz, sizeof sz, "%s%02d", "rueda_izq", k - RUEDA_IZQ1 + 1);
    else
      std::snprintf(sz, sizeof sz, "%s", kFijos[k]);
    m_aClaves[k] = filtros_modelo::BuscaHueso(pAni, sz);
  }
  NuevoControlador();
  return m_bInicializado ? 0 : 1;
}

void CFiltroAnimadorSDK::SetGiroTodasRuedas(int32_t a) {
  if (m_pControlador)
    for (GEControladorSDK::TRueda& r : m_pControlador->m_aRuedas) r.fGiro = Radianes(a);
  m_aGiro = a;
  m_uMascara |= GIRO_RUEDAS;
}

void CFiltroAnimadorSDK::SetDireccion(int32_t a) {
  if (m_pControlador) m_pControlador->m_fDireccion1 = Radianes(a);
  m_aDireccion1 = a;
  m_uMascara |= DIRECCION;
}

void CFiltroAnimadorSDK::SetDireccion2(int32_t a) {
  if (m_pControlador) m_pControlador->m_fDireccion2 = Radianes(a);
  m_aDireccion2 = a;
  m_uMascara |= DIRECCION2;
}

// Unlike the steering and spin setters, takes a float that goes to the controller without passing
// through Radianes.
void CFiltroAnimadorSDK::SetGiroTorreta(float f) {
  if (m_pControlador) m_pControlador->m_fTorreta = f;
  m_fTorreta = f;
  m_uMascara |= TORRETA;
}

void CFiltroAnimadorSDK::SetAperturaEscotillaTorreta(float f) {
  if (m_pControlador) m_pControlador->m_fEscotillaTorreta = f;
  m_fEscotillaTorreta = f;
  m_uMascara |= ESCOTILLA_TORRETA;
}

void CFiltroAnimadorSDK::SetAperturaEscotillasTraseras(float f) {
  if (m_pControlador) m_pControlador->m_fEscotillasTraseras = f;
  m_fEscotillasTraseras = f;
  m_uMascara |= ESCOTILLAS_TRASERAS;
}

// Indices outside 0-3 are not a wheel of this model: ignored.
void CFiltroAnimadorSDK::SetAlturaRuedaIzq(int32_t i, float f) {
  if (i < 0 || i >= 4) return;
  if (m_pControlador) m_pControlador->m_aRuedas[i].fAltura = f;
  m_aAlturasIzq[i] = f;
  // Heights have a flag per wheel instead of a bit in m_uMascara, so a height of 0 set on purpose
  // is still told apart from one never set.
  m_aHayIzq[i] = 1;
}

void CFiltroAnimadorSDK::SetAlturaRuedaDer(int32_t i, float f) {
  if (i < 0 || i >= 4) return;
  if (m_pControlador) m_pControlador->m_aRuedas[4 + i].fAltura = f;
  m_aAlturasDer[i] = f;
  m_aHayDer[i] = 1;
}

// Fields are visited in one fixed order for both directions, so reordering them makes existing
// saves unreadable. Loading discards the current state first, and a stored flag of false ends the
// work there with result 0.
int32_t CFiltroAnimadorSDK::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    Libera();
    Reinicia();
  }
  CCampoGrabacarga c(bGraba, pStream);
  bool bIni = m_bInicializado;
  c.Booleano(bIni);
  if (!c.Bien()) return 1;
  if (!bIni) return 0;
  c.U32(m_uMascara);
  c.I32(m_aLongitudinal), c.I32(m_aTransversal), c.I32(m_aDireccion1), c.I32(m_aDireccion2), c.I32(m_aGiro);
  c.F32(m_fElevacion), c.F32(m_fTorreta), c.F32(m_fEscotillaTorreta), c.F32(m_fEscotillasTraseras);
  for (float& f : m_aAlturasIzq) c.F32(f);
  for (float& f : m_aAlturasDer) c.F32(f);
  c.Bytes(m_aHayIzq, 4);
  c.Bytes(m_aHayDer, 4);
  // Saving the keys lets a load rebuild the controller without a FicheroAni to search for names.
  for (int32_t& k : m_aClaves) c.I32(k);
  if (!c.Bien()) return 1;
  if (bGraba) return 0;
  // From here on only a complete load continues; a failed read has already returned 1, leaving the
  // filter uninitialised.
  m_bInicializado = true;
  NuevoControlador();
  GEControladorSDK& s = *m_pControlador;
  if (m_uMascara & DIRECCION) s.m_fDireccion1 = Radianes(m_aDireccion1);
  if (m_uMascara & DIRECCION2) s.m_fDireccion2 = Radianes(m_aDireccion2);
  if (m_uMascara & GIRO_RUEDAS)
    for (GEControladorSDK::TRueda& r : s.m_aRuedas) r.fGiro = Radianes(m_aGiro);
  AplicaSuspension();
  if (m_uMascara & TORRETA) s.m_fTorreta = m_fTorreta;
  if (m_uMascara & ESCOTILLA_TORRETA) s.m_fEscotillaTorreta = m_fEscotillaTorreta;
  if (m_uMascara & ESCOTILLAS_TRASERAS) s.m_fEscotillasTraseras = m_fEscotillasTraseras;
  for (int32_t i = 0; i < 4; ++i) {
    // The right-hand wheel i is controller wheel 4 + i, so m_aAlturasDer[2] goes to wheel 6.
    if (m_aHayIzq[i]) s.m_aRuedas[i].fAltura = m_aAlturasIzq[i];
    if (m_aHayDer[i]) s.m_aRuedas[4 + i].fAltura = m_aAlturasDer[i];
  }
  return 0;
}

bool CFiltroAnimadorSDK::DebugInfo(DebugTraceList* pTraza) {
  if (!FiltroAnimador::DebugInfo(pTraza)) return false;
  std::string s;
  char sz[160];
  std::snprintf(sz, sizeof sz, "Suspension (Long/Trans)       %f, %f\nElevaci\xF3n de la suspension:   %f\n",
                filtros_modelo::Grados(m_aLongitudinal), filtros_modelo::Grados(m_aTransversal), double(m_fElevacion));
  s += sz;
  for (int32_t i = 0; i < 4; ++i) {
    // Wheels are shown from 1, matching the numbers in the bone names, and sz is reused for each
    // line because s already holds the earlier text.
    std::snprintf(sz, sizeof sz, "Altura Rueda derecha %d = %f\n", i + 1, double(m_aAlturasDer[i]));
    s += sz;
  }
  for (int32_t i = 0; i < 4; ++i) {
    std::snprintf(sz, sizeof sz, "Altura Rueda izquierda %d = %f\n", i + 1, double(m_aAlturasIzq[i]));
    s += sz;
  }
  pTraza->AddEntry("CFiltroAnimadorSDK: ", "GENERAL", s.c_str());
  return true;
}
