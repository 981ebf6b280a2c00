/*
 * Turns the tank's settings into bone poses and a scroll of the track textures. Init looks up the
 * bone number of each named part and NuevoControlador copies those keys into the controller. The
 * setters then write each value both to the filter, which is what gets saved, and to the
 * controller, which does the posing. For a given bone, Parte finds the part, Controla tells
 * whether its value is away from zero, and Calcula writes the rotation or offset before passing
 * the pose to the base class. A load restores values and keys, then builds a new controller from
 * them.
 */
#include "Juego/Animacion/FiltroTanque.h"

#include <bit>
#include <climits>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "Base/DebugTraceList.h"
#include "EngineGrafico/EstadoModelo3D.h"
#include "Juego/Animacion/FiltrosModelo_local.h"
#include "Utils/CampoGrabacarga.h"

namespace {
constexpr float kPiTanque = std::numbers::pi_v<float>;

// The keyed parts in the order they claim a bone: when two keys name the same bone, the first wins.
enum EParte : int32_t {
  // The wheel and sprocket entries are the first of a run, and the code reaches the others by
  // adding an index: 7-8 and 9-10 are the left and right sprockets, 11-16 and 17-22 the left and
  // right road wheels. The key lists in Parte must follow this same order.
  P_DUMMY, P_CUERPO, P_TORRETA, P_BASE_CANON, P_TUBO, P_TRAMPILLA_IZQ, P_TRAMPILLA_DER,
  P_TRACTORA_IZQ, P_TRACTORA_DER = P_TRACTORA_IZQ + 2, P_RUEDA_IZQ = P_TRACTORA_DER + 2,
  P_RUEDA_DER = P_RUEDA_IZQ + GEControladorTanque::kRuedasLado,
  NUM_PARTES = P_RUEDA_DER + GEControladorTanque::kRuedasLado
};

// Every key compared at once (no branch per key: the pipeline asks for every bone of the model),
// the first that names the bone taken. -1 when none does.
int32_t Parte(const GEControladorTanque& c, uint32_t b) {
  if (b > uint32_t(INT32_MAX)) return -1;  // a key below 0 names no bone; -1 (missing) drops out too
  // The key lists below are written out by hand, so a change in the number of parts has to stop
  // the build until they are updated.
  static_assert(NUM_PARTES == 23);
  const int32_t* const r = c.m_aClavesRuedasIzq;
  const int32_t* const d = c.m_aClavesRuedasDer;
  uint32_t uIguales = 0;
#if defined(__x86_64__)
  // Taken field by field (a copy to an array and a wide read of it stalls the store forwarding).
  const __m128i vHueso = _mm_set1_epi32(int32_t(b));
  // Lane i of vector j stands for part 4 * j + i: the first right sprocket is lane 1 of v[2],
  // which is 9, P_TRACTORA_DER. The 23 keys leave one lane over, filled with -1, which cannot
  // match because b is not negative here.
  const __m128i v[6] = {
      _mm_setr_epi32(c.m_iClaveDummy, c.m_iClaveCuerpo, c.m_iClaveTorreta, c.m_iClaveBaseCanon),
      _mm_setr_epi32(c.m_iClaveTubo, c.m_iClaveTrampillaIzq, c.m_iClaveTrampillaDer, c.m_aClavesTractorasIzq[0]),
      _mm_setr_epi32(c.m_aClavesTractorasIzq[1], c.m_aClavesTractorasDer[0], c.m_aClavesTractorasDer[1], r[0]),
      _mm_setr_epi32(r[1], r[2], r[3], r[4]),
      _mm_setr_epi32(r[5], d[0], d[1], d[2]),
      _mm_setr_epi32(d[3], d[4], d[5], -1)};
  // Each comparison yields four bits, moved to the place of their parts. A match on the first left
  // road wheel, lane 3 of v[2], sets bit 11, P_RUEDA_IZQ.
  for (int32_t i = 0; i < 6; ++i)
    uIguales |= uint32_t(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(v[i], vHueso)))) << (4 * i);
#else
  // Same order as the vectors above, so that bit i means the same part on both paths.
  const int32_t aClaves[NUM_PARTES] = {
      c.m_iClaveDummy, c.m_iClaveCuerpo, c.m_iClaveTorreta, c.m_iClaveBaseCanon, c.m_iClaveTubo,
      c.m_iClaveTrampillaIzq, c.m_iClaveTrampillaDer, c.m_aClavesTractorasIzq[0], c.m_aClavesTractorasIzq[1],
      c.m_aClavesTractorasDer[0], c.m_aClavesTractorasDer[1], r[0], r[1], r[2], r[3], r[4], r[5],
      d[0], d[1], d[2], d[3], d[4], d[5]};
  for (int32_t i = 0; i < NUM_PARTES; ++i) uIguales |= uint32_t(aClaves[i] == int32_t(b)) << i;
#endif
  // The lowest set bit is the first part in EParte order. If body and turret both name the bone,
  // bits 1 and 2 are set and the body, 1, is returned. The zero test is needed because
  // countr_zero(0) is 32, which is no part.
  return uIguales ? std::countr_zero(uIguales) : -1;
}
}  // namespace

// ---- controller ----

bool GEControladorTanque::Controla(uint32_t b) const {
  // A part whose value is exactly 0 is not claimed. Calcula assigns values instead of adding them,
  // so claiming a road wheel at 0 would put its local Z at 0 in place of the height its track
  // gives.
  const int32_t p = Parte(*this, b);
  switch (p) {
    case -1: return false;
    case P_DUMMY: return m_aDummy[0] != 0 || m_aDummy[1] != 0 || m_aDummy[2] != 0;
    // One value away from zero claims the whole body, and Calcula then writes all three: with some
    // pitch and no elevation, local Z becomes 0.
    case P_CUERPO: return m_fLongitudinal != 0 || m_fTransversal != 0 || m_fElevacion != 0;
    case P_TORRETA: return m_fTorreta != 0;
    case P_BASE_CANON: return m_fCanon != 0;
    case P_TUBO: return m_fRetroceso != 0;
    case P_TRAMPILLA_IZQ:
    case P_TRAMPILLA_DER: return m_fTrampilla != 0;
    case P_TRACTORA_IZQ:
    case P_TRACTORA_IZQ + 1: return m_fOrugaIzq != 0;
    case P_TRACTORA_DER:
    case P_TRACTORA_DER + 1: return m_fOrugaDer != 0;
    // The offset from the start of the run is the wheel index: part 13 is left wheel 2 and part 17
    // is right wheel 0, counting from 0.
    default: return p < P_RUEDA_DER ? m_aAlturasIzq[p - P_RUEDA_IZQ] != 0 : m_aAlturasDer[p - P_RUEDA_DER] != 0;
  }
}

// Keeps the last rotation with the values that produced it and calls fnGiro only when they change.
// aValores must therefore list every variable that fnGiro reads, or a change in the one left out
// would return the old rotation. bValido makes the first call compute whatever the stored values
// hold. The reference returned points into g, and Calcula copies it into the pose.
template <int N, class FnGiro>
const GEQuaternion& GEControladorTanque::Giro(TGiroGuardado<N>& g, const float (&aValores)[N], FnGiro fnGiro) {
  // Compared bit for bit, so that the rotation is exactly the one the values give (−0 and NaN too).
  if (!g.bValido || std::memcmp(g.aValores, aValores, sizeof aValores) != 0) {
    std::memcpy(g.aValores, aValores, sizeof aValores);
    g.q = fnGiro();
    g.bValido = true;
  }
  return g.q;
}

int32_t GEControladorTanque::Calcula(uint32_t b, TPoseHueso& pose, const TPoseHueso* padre, const GEHueso* registroPadre,
                                     const GEHueso& registro) {
  // The rotation written replaces the bone's local one; "no rotation" leaves the track's.
  GEQuaternion& q = pose.m_qLocal;
  switch (const int32_t p = Parte(*this, b)) {
    case -1: break;
    case P_DUMMY:
      // Nothing sends these values: the three turns about X, Y and Z, in that order.
      q = Giro(m_GiroDummy, m_aDummy, [&] {
        return GEQuaternion::Producto(GEQuaternion::Producto(Rx(m_aDummy[0]), Ry(m_aDummy[1])), Rz(m_aDummy[2]));
      });
      break;
    case P_CUERPO:
      // Only the two angles decide the rotation, so the elevation stays out of the stored values
      // and is written on each call.
      q = Giro(m_GiroCuerpo, {m_fLongitudinal, m_fTransversal},
               [&] { return GEQuaternion::Producto(Ry(m_fLongitudinal), Rx(m_fTransversal)); });
      pose.m_vLocal[2] = m_fElevacion;
      break;
    case P_TORRETA: q = Giro(m_GiroTorreta, {m_fTorreta}, [&] { return Rz(-m_fTorreta); }); break;
    case P_BASE_CANON: q = Giro(m_GiroCanon, {m_fCanon}, [&] { return Ry(m_fCanon); }); break;
    // The recoil replaces the tube's local X, so it is a position along that axis and not a shift
    // added to the track's.
    case P_TUBO: pose.m_vLocal[0] = m_fRetroceso; break;
    // The opening is a fraction of half a turn: 0.5 gives -pi/2 here and pi/2 on the right hatch.
    // The hatches need separate stores because the same value gives them opposite rotations, and a
    // shared one would hand the second hatch the first one's.
    case P_TRAMPILLA_IZQ: q = Giro(m_GiroTrampillaIzq, {m_fTrampilla}, [&] { return Rx(-kPiTanque * m_fTrampilla); }); break;
    case P_TRAMPILLA_DER: q = Giro(m_GiroTrampillaDer, {m_fTrampilla}, [&] { return Rx(kPiTanque * m_fTrampilla); }); break;
    // Both sprockets of a side turn by the same angle, so they can share one stored rotation.
    case P_TRACTORA_IZQ:
    case P_TRACTORA_IZQ + 1:
      q = Giro(m_GiroOrugaIzq, {m_fOrugaIzq}, [&] { return Ry(-(m_fOrugaIzq * kRadianesPorAvance)); });
      break;
    case P_TRACTORA_DER:
    case P_TRACTORA_DER + 1:
      q = Giro(m_GiroOrugaDer, {m_fOrugaDer}, [&] { return Ry(-(m_fOrugaDer * kRadianesPorAvance)); });
      break;
    // Road wheels only ride up and down: their local Z is replaced and their rotation stays as it
    // came.
    default: pose.m_vLocal[2] = p < P_RUEDA_DER ? m_aAlturasIzq[p - P_RUEDA_IZQ] : m_aAlturasDer[p - P_RUEDA_DER];
  }
  // Called last, so that the base class receives the pose with the local changes already in it.
  return GEControladorHuesos::Calcula(b, pose, padre, registroPadre, registro);
}

bool GEControladorTanque::TieneDesplazamientoTextura(int32_t m) const {
  return (m == m_iMaterialIzq && m_fOrugaIzq != 0) || (m == m_iMaterialDer && m_fOrugaDer != 0);
}

void GEControladorTanque::GetDesplazamientoTextura(int32_t m, int32_t& u, float& v) const {
  u = 0;
  // Any material other than the left one gets the right track's advance, so
  // TieneDesplazamientoTextura should be asked first. The shift comes from the same advance that
  // turns the sprockets.
  v = (m == m_iMaterialIzq ? m_fOrugaIzq : m_fOrugaDer) * kTexturaPorAvance;
}

// ---- filter ----

namespace {
using F = CFiltroAnimadorPanzer3;

// The names of the keys in key order; road wheels are built with "%s%02d".
void NombreHueso(int32_t k, bool bUnaTrampilla, char (&sz)[32]) {
  // The empty entries, 3 to 14, are the road wheels, whose names are built from their number:
  // RUEDA_DER1 + 2 gives rueda_drh03. The range tests have to come before the table is read, since
  // a null pointer must not reach "%s".
  static constexpr const char* kFijos[F::MAX_CLAVES] = {
      "carroceria", "torreta", "cannon_base", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "tractora_izq01", "tractora_drh01",
      "tractora_izq02", "tractora_drh02", "cannon_tubo", "trampilla_izd", "trampilla_drh", "Dummy01"};
  if (k >= F::RUEDA_DER1 && k < F::RUEDA_DER1 + 6)
    std::snprintf(sz, sizeof sz, "%s%02d", "rueda_drh", k - F::RUEDA_DER1 + 1);
  else if (k >= F::RUEDA_IZQ1 && k < F::RUEDA_IZQ1 + 6)
    std::snprintf(sz, sizeof sz, "%s%02d", "rueda_izq", k - F::RUEDA_IZQ1 + 1);
  else
    std::snprintf(sz, sizeof sz, "%s", bUnaTrampilla && k == F::TRAMPILLA_DER ? "trampilla" : kFijos[k]);
}

// A model with a single hatch keeps it under TRAMPILLA_DER. The left key is never looked up there
// and stays at -1, which Parte matches with no bone.
bool Usada(int32_t k, bool bUnaTrampilla) { return !(bUnaTrampilla && k == F::TRAMPILLA_IZQ); }
}  // namespace

void CFiltroAnimadorPanzer3::Reinicia() {
  // The track materials are not reset here, so numbers set earlier still reach the next
  // controller.
  for (int32_t& k : m_aClaves) k = -1;
  m_pControlador.reset();
  m_aLongitudinal = m_aTransversal = 0;
  m_fElevacion = m_fOrugaIzq = m_fOrugaDer = m_fCanon = m_fTorreta = m_fRetroceso = m_fTrampilla = 0;
  for (int32_t i = 0; i < 6; ++i) m_aAlturasIzq[i] = m_aAlturasDer[i] = 0, m_aHayIzq[i] = m_aHayDer[i] = 0;
  m_aDummy[0] = m_aDummy[1] = m_aDummy[2] = 0;
}

void CFiltroAnimadorPanzer3::NuevoControlador() {
  // m_bUnaTrampilla must be settled before Init or a load, because it decides the controller type,
  // the hatch names and which keys are saved.
  m_pControlador = m_bUnaTrampilla ? std::make_unique<GEControladorT18>() : std::make_unique<GEControladorTanque>();
  GEControladorTanque& c = *m_pControlador;
  c.m_iClaveDummy = m_aClaves[DUMMY01];
  c.m_iClaveCuerpo = m_aClaves[CUERPO];
  c.m_iClaveTorreta = m_aClaves[TORRETA_K];
  c.m_iClaveBaseCanon = m_aClaves[BASE_CANON];
  c.m_iClaveTubo = m_aClaves[TUBO];
  c.m_iClaveTrampillaIzq = m_aClaves[TRAMPILLA_IZQ];
  c.m_iClaveTrampillaDer = m_aClaves[TRAMPILLA_DER];
  c.m_aClavesTractorasIzq[0] = m_aClaves[TRACTORA_IZQ1], c.m_aClavesTractorasIzq[1] = m_aClaves[TRACTORA_IZQ2];
  c.m_aClavesTractorasDer[0] = m_aClaves[TRACTORA_DER1], c.m_aClavesTractorasDer[1] = m_aClaves[TRACTORA_DER2];
  for (int32_t i = 0; i < 6; ++i) {
    c.m_aClavesRuedasIzq[i] = m_aClaves[RUEDA_IZQ1 + i];
    c.m_aClavesRuedasDer[i] = m_aClaves[RUEDA_DER1 + i];
  }
  c.m_iMaterialIzq = m_iMaterialIzq, c.m_iMaterialDer = m_iMaterialDer;
}

int32_t CFiltroAnimadorPanzer3::Init(FicheroAni* pAni) {
  Libera();
  Reinicia();
  FiltroAnimador::Init(pAni);
  for (int32_t k = 0; k < MAX_CLAVES; ++k) {
    if (!Usada(k, m_bUnaTrampilla)) continue;
    char sz[32];
    NombreHueso(k, m_bUnaTrampilla, sz);
    m_aClaves[k] = filtros_modelo::BuscaHueso(pAni, sz);
  }
  // The controller copies the keys, so it can only be built once the loop has found them all.
  NuevoControlador();
  return m_bInicializado ? 0 : 1;
}

// campo names the same member in the filter and in the controller. Without a controller the value
// is still kept and its bit set, but Init zeroes these fields, so values should be sent after it.
#define VELTA_SETTER_TANQUE(Nombre, campo, bit)                 \
  void CFiltroAnimadorPanzer3::Nombre(float f) {                \
    if (m_pControlador) m_pControlador->campo = f;              \
    campo = f;                                                  \
    m_uMascara |= bit;                                          \
  }
VELTA_SETTER_TANQUE(SetAvanceOrugaIzq, m_fOrugaIzq, ORUGA_IZQ)
VELTA_SETTER_TANQUE(SetAvanceOrugaDer, m_fOrugaDer, ORUGA_DER)
VELTA_SETTER_TANQUE(SetElevacionCanon, m_fCanon, CANON)
VELTA_SETTER_TANQUE(SetGiroTorreta, m_fTorreta, TORRETA)
VELTA_SETTER_TANQUE(SetRetrocesoCanon, m_fRetroceso, RETROCESO)
VELTA_SETTER_TANQUE(SetAperturaTrampilla, m_fTrampilla, TRAMPILLA)
#undef VELTA_SETTER_TANQUE

// Indices outside 0-5 are not a wheel of this model: ignored.
void CFiltroAnimadorPanzer3::SetAlturaRuedaIzq(int32_t iRueda, float f) {
  if (iRueda < 0 || iRueda >= 6) return;
  if (m_pControlador) m_pControlador->m_aAlturasIzq[iRueda] = f;
  m_aAlturasIzq[iRueda] = f;
  // Wheels have a flag each instead of a mask bit, so that a load passes on only the heights that
  // were set.
  m_aHayIzq[iRueda] = 1;
}

void CFiltroAnimadorPanzer3::SetAlturaRuedaDer(int32_t iRueda, float f) {
  if (iRueda < 0 || iRueda >= 6) return;
  if (m_pControlador) m_pControlador->m_aAlturasDer[iRueda] = f;
  m_aAlturasDer[iRueda] = f;
  m_aHayDer[iRueda] = 1;
}

void CFiltroAnimadorPanzer3::SetGiroDummy(float f1, float f2, float f3) {
  const float a[3] = {f1, f2, f3};
  for (int32_t i = 0; i < 3; ++i) {
    if (m_pControlador) m_pControlador->m_aDummy[i] = a[i];
    m_aDummy[i] = a[i];
  }
  m_uMascara |= DUMMY;
}

void CFiltroAnimadorPanzer3::SetMaterialCadenaIzq(int32_t iMaterial) {
  m_iMaterialIzq = iMaterial;
  // The material has no mask bit and is not saved. A controller built later takes it from the
  // filter in NuevoControlador.
  if (m_pControlador) m_pControlador->m_iMaterialIzq = iMaterial;
}

void CFiltroAnimadorPanzer3::SetMaterialCadenaDer(int32_t iMaterial) {
  m_iMaterialDer = iMaterial;
  if (m_pControlador) m_pControlador->m_iMaterialDer = iMaterial;
}

int32_t CFiltroAnimadorPanzer3::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    Libera();
    Reinicia();
  }
  CCampoGrabacarga c(bGraba, pStream);
  bool bIni = m_bInicializado;
  c.Booleano(bIni);
  if (!c.Bien()) return 1;
  if (!bIni) return 0;
  // Saving and loading run through the same calls, so their order is the layout of the saved data.
  c.U32(m_uMascara);
  c.I32(m_aLongitudinal), c.I32(m_aTransversal);
  for (float* p : {&m_fElevacion, &m_fOrugaIzq, &m_fOrugaDer, &m_fCanon, &m_fTorreta, &m_fRetroceso, &m_fTrampilla})
    c.F32(*p);
  for (float& f : m_aAlturasIzq) c.F32(f);
  for (float& f : m_aAlturasDer) c.F32(f);
  c.Bytes(m_aHayIzq, 6);
  c.Bytes(m_aHayDer, 6);
  for (float& f : m_aDummy) c.F32(f);
  // The bone keys are saved as well, so a load needs no animation file to find them again. A
  // single-hatch model stores one key fewer, and its data must be read with the same
  // m_bUnaTrampilla.
  for (int32_t k = 0; k < MAX_CLAVES; ++k)
    if (Usada(k, m_bUnaTrampilla)) c.I32(m_aClaves[k]);
  // Checked before anything is built, so a failed read leaves the filter uninitialised and without
  // a controller.
  if (!c.Bien()) return 1;
  if (bGraba) return 0;
  m_bInicializado = true;
  NuevoControlador();
  GEControladorTanque& t = *m_pControlador;
  // AplicaSuspension uses the controller without testing it, so it has to come after
  // NuevoControlador.
  AplicaSuspension();
  if (m_uMascara & ORUGA_IZQ) t.m_fOrugaIzq = m_fOrugaIzq;
  if (m_uMascara & ORUGA_DER) t.m_fOrugaDer = m_fOrugaDer;
  if (m_uMascara & CANON) t.m_fCanon = m_fCanon;
  if (m_uMascara & TORRETA) t.m_fTorreta = m_fTorreta;
  if (m_uMascara & RETROCESO) t.m_fRetroceso = m_fRetroceso;
  if (m_uMascara & TRAMPILLA) t.m_fTrampilla = m_fTrampilla;
  if (m_uMascara & DUMMY)
    for (int32_t i = 0; i < 3; ++i) t.m_aDummy[i] = m_aDummy[i];
  for (int32_t i = 0; i < 6; ++i) {
    if (m_aHayIzq[i]) t.m_aAlturasIzq[i] = m_aAlturasIzq[i];
    if (m_aHayDer[i]) t.m_aAlturasDer[i] = m_aAlturasDer[i];
  }
  return 0;
}

bool CFiltroAnimadorPanzer3::DebugInfo(DebugTraceList* pTraza) {
  if (!FiltroAnimador::DebugInfo(pTraza)) return false;
  if (!m_bDepura) return true;
  std::string s;
  char sz[160];
  // \xF3 is the Latin-1 accented o. The escape ends there only because n is not a hexadecimal
  // digit; a letter from a to f would be read as part of it.
  std::snprintf(sz, sizeof sz, "Suspension (Long/Trans)       %f, %f\nElevaci\xF3n de la suspension:   %f\n",
                filtros_modelo::Grados(m_aLongitudinal), filtros_modelo::Grados(m_aTransversal), double(m_fElevacion));
  s += sz;
  for (int32_t i = 0; i < 6; ++i) {
    // Wheels are printed from 1, so index 0 appears as wheel 1.
    std::snprintf(sz, sizeof sz, "Alt.Rueda.Drh %d = %f\n", i + 1, double(m_aAlturasDer[i]));
    s += sz;
  }
  for (int32_t i = 0; i < 6; ++i) {
    std::snprintf(sz, sizeof sz, "Alt.Rueda.Izq %d = %f\n", i + 1, double(m_aAlturasIzq[i]));
    s += sz;
  }
  pTraza->AddEntry("CFiltroAnimadorPanzer3: ", "GENERAL", s.c_str());
  return true;
}
