/*
 * Builds, copies and compares the keys under which rendered model images are looked up. Construye
 * clears the old key, stores level and flags, then lets the kind's CalculaClave quantize angles
 * and frame and mix them into m_iHash; Asigna moves a finished key into another element through
 * CopiaClave. The hash is a quick filter that may collide, so Igual settles a match on the full
 * fields. Hash 0 is reserved for poses that must not be shared. CopiaClave and Igual cast without
 * checking, so both elements must be of the same kind.
 */
#include "EngineGrafico/ImagenCache3D.h"

#include <cstring>

#include "EngineGrafico/EstadoModelo3D.h"

namespace {

// Hash sums are done unsigned, so negative angles and large totals wrap modulo 2^32 instead of
// overflowing a signed type.
uint32_t U(int32_t v) { return static_cast<uint32_t>(v); }
// Keeps the low 32 bits of an address. Where pointers are wider, two of them can mix alike, which
// is why the key fields hold them whole for Igual.
uint32_t U(uintptr_t v) { return static_cast<uint32_t>(v); }
uintptr_t P(const void* p) { return reinterpret_cast<uintptr_t>(p); }

uint32_t FlagsDe(const TPeticionImagen3D& p) {
  return (p.bFlagVisual ? GEImagenCache3D::FLAG_VISUAL : 0u) | (p.bOtroEscenario ? GEImagenCache3D::FLAG_OTRO_ESCENARIO : 0u);
}

// The flag bits as the kinds 3 and 1 mix them into their hashes.
uint32_t BitsFlags(uint32_t f) {
  return ((f & GEImagenCache3D::FLAG_OTRO_ESCENARIO) ? 0x2000000u : 0u) | ((f & GEImagenCache3D::FLAG_VISUAL) ? 0x1000000u : 0u);
}

// A mix that happens to come out as 0 becomes 1, because 0 would mark the image as not shareable.
int32_t Hash(uint32_t h) { return int32_t(h ? h : 1u); }

// Copies the float's bit pattern without converting the value: 1.0f reads as 0x3F800000.
uint64_t BitsReal(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b;
}

// Pose-state words by number (the order of GEEstadoModelo3D's fields).
struct TPalabra {
  int32_t iNumero;
  uint64_t (*fnLee)(const GEEstadoModelo3D&);
};
// PALABRA_SIN_CAMPO has no entry here, so PalabraEstado falls through to 0 for it.
constexpr TPalabra kPalabras[] = {
    {PALABRA_PISTAS, [](const GEEstadoModelo3D& e) -> uint64_t { return P(e.m_pPistasActual); }},
    {PALABRA_PISTAS_MEZCLA, [](const GEEstadoModelo3D& e) -> uint64_t { return P(e.m_pPistasMezcla); }},
    {PALABRA_FRAME, [](const GEEstadoModelo3D& e) { return BitsReal(e.m_fFrameActual); }},
    {PALABRA_OBJETO, [](const GEEstadoModelo3D& e) -> uint64_t { return U(e.m_iObjeto); }},
    {PALABRA_SOMBREADO, [](const GEEstadoModelo3D& e) -> uint64_t { return e.m_bSombreadoAltura ? 1 : 0; }},
    {PALABRA_OBJETO_SOMBRA, [](const GEEstadoModelo3D& e) -> uint64_t { return U(e.m_iObjetoSombra); }},
    {PALABRA_REMAPEO, [](const GEEstadoModelo3D& e) -> uint64_t { return P(e.m_pRemapeoMateriales); }},
};

}  // namespace

int32_t CuantizaReal(float v, int32_t desp) {
  // Converting a float outside the int32_t range is undefined, so such values become 0. NaN fails
  // both comparisons and ends as 0 too.
  const int32_t entero = (v > -2147483648.0f && v < 2147483648.0f) ? static_cast<int32_t>(v) : 0;
  // The mask keeps the shift count within 0 to 31. With desp 2, 47.9 becomes 47 and then 11, so 44
  // up to just under 48 share one step; negative values round down, -5 >> 1 being -3.
  return entero >> (desp & 31);
}

int32_t CuantizaAngulo(int32_t angulo, int32_t desp) {
  // A quarter turn, 0x40000000, gives 90 degrees; with desp 3 that is step 11, shared by 88 up to
  // just under 96. Angles from half a turn upward are negative here: 0xC0000000 gives -90 and step
  // -12.
  const float grados = static_cast<float>(static_cast<double>(angulo) * 180.0 / 2147483648.0);
  return CuantizaReal(grados, desp);
}

uint64_t PalabraEstado(const GEEstadoModelo3D& e, int32_t iPalabra) {
  for (const TPalabra& p : kPalabras)
    if (p.iNumero == iPalabra) return p.fnLee(e);
  return 0;
}

// ---- every kind ----

void GEImagenCache3D::LiberaImagen() {
  // An already invalid key is left as it is, so callers that need hash and uses at 0 clear them
  // themselves.
  if (!ClaveValida()) return;
  m_iNivel = -1;
  m_iHash = 0;
  m_iUsos = 0;
}

void GEImagenCache3D::Reinicia() {
  LiberaImagen();
  m_bListo = false;
  // Level 0 makes the key count as valid again, unlike after LiberaImagen.
  m_iNivel = 0;
  m_iHash = 0;
  m_iUsos = 0;
}

bool GEImagenCache3D::Construye(const TPeticionImagen3D& p, int32_t iValor, bool) {
  LiberaImagen();
  m_bListo = false;
  m_iHash = 0;
  m_iUsos = 0;
  m_iNivel = p.iNivel;
  // With level -1 the flags and key fields keep their former values, and just the false result and
  // the level tell that there is no key.
  if (!ClaveValida()) return false;
  // The flags must be stored before CalculaClave, since the hashes mix m_uFlags.
  m_uFlags = FlagsDe(p);
  CalculaClave(p, iValor);
  if (CuentaUso()) ++m_iUsos;
  return true;
}

bool GEImagenCache3D::Asigna(const GEImagenCache3D& o) {
  // A slot with a valid key keeps its use count; an invalid one starts again from 0. The image
  // itself is not copied, so it must be drawn again.
  if (!ClaveValida()) Reinicia();
  else m_bListo = false;
  m_iNivel = o.m_iNivel;
  m_iHash = o.m_iHash;
  m_uFlags = o.m_uFlags;
  CopiaClave(o);
  return ClaveValida();
}

void GEImagenCache3D::SetNivel(int32_t t) {
  if (!ClaveValida()) return;
  // The hash and the key fields stay valid, as neither includes the level.
  m_bListo = false;
  m_iNivel = t;
}

// ---- kind 2 ----

void GEImagenCache3DEfecto::CalculaClave(const TPeticionImagen3D& p, int32_t v) {
  const GEEstadoModelo3D* e = p.pEstado;
  m_iRotacion = CuantizaAngulo(p.aAngulosVista[0], v);
  m_iInclinacion = CuantizaAngulo(p.aAngulosVista[1], v);
  m_iAngulo = CuantizaAngulo(p.iAngulo, v);
  m_iAnguloLuz = e ? CuantizaAngulo(int32_t(e->m_uAnguloLuz), v) : 0;
  m_iFrame = e ? CuantizaReal(e->m_fFrameActual, v) : 0;
  m_iObjeto = e ? e->m_iObjeto : 0;
  m_uPistas = e ? P(e->m_pPistasActual) : 0;
  m_uRemapeo = e ? P(e->m_pRemapeoMateriales) : 0;
  // The fields above are filled in even when the pose is missing or blending; the zero hash alone
  // keeps the element from being shared.
  if (!e || e->m_pPistasMezcla) {
    m_iHash = 0;  // not shared while two sequences blend
    return;
  }
  // Sums lose which term gave what: light 5 with frame 3 mixes the same as light 3 with frame 5.
  // Igual tells such keys apart.
  const uint32_t a = (U(m_iAnguloLuz) + U(m_iFrame)) * 256u + U(m_uPistas) + U(m_uRemapeo) + U(m_iAngulo);
  const uint32_t b = (m_uFlags + U(m_iInclinacion) * 256u) * 256u + U(m_iRotacion) + U(m_iObjeto);
  m_iHash = Hash(a ^ b);
}

void GEImagenCache3DEfecto::CopiaClave(const GEImagenCache3D& otra) {
  const auto& o = static_cast<const GEImagenCache3DEfecto&>(otra);
  m_iInclinacion = o.m_iInclinacion, m_iRotacion = o.m_iRotacion, m_iAngulo = o.m_iAngulo;
  m_iAnguloLuz = o.m_iAnguloLuz, m_iFrame = o.m_iFrame, m_iObjeto = o.m_iObjeto;
  m_uPistas = o.m_uPistas, m_uRemapeo = o.m_uRemapeo;
}

bool GEImagenCache3DEfecto::Igual(const GEImagenCache3D& otra) const {
  const auto& o = static_cast<const GEImagenCache3DEfecto&>(otra);
  return m_iRotacion == o.m_iRotacion && m_iInclinacion == o.m_iInclinacion && m_iAngulo == o.m_iAngulo &&
         m_uPistas == o.m_uPistas && m_iFrame == o.m_iFrame && m_uFlags == o.m_uFlags && m_iObjeto == o.m_iObjeto &&
         m_iAnguloLuz == o.m_iAnguloLuz && m_uRemapeo == o.m_uRemapeo;
}

// ---- kind 3 ----

void GEImagenCache3DEstado::CalculaClave(const TPeticionImagen3D& p, int32_t v) {
  // A missing pose is read as a default-constructed one, so unlike in kind 2 it does not by itself
  // prevent sharing.
  static const GEEstadoModelo3D kVacio{};
  const GEEstadoModelo3D& e = p.pEstado ? *p.pEstado : kVacio;
  m_uReproductor = P(p.pReproductor);
  m_iObjeto = int32_t(PalabraEstado(e, PALABRA_OBJETO));
  m_iObjetoSombra = int32_t(PalabraEstado(e, PALABRA_OBJETO_SOMBRA));
  m_uPistas = uintptr_t(PalabraEstado(e, PALABRA_PISTAS));
  m_iAngulo1 = CuantizaAngulo(p.iAngulo, v);
  m_iAngulo2 = CuantizaAngulo(p.aAngulosVista[0], v);
  m_iAngulo3 = CuantizaAngulo(p.aAngulosVista[1], v);
  // The frame is read from the field, because its pose word carries float bits that cannot be
  // quantized as a number.
  m_iFrame = CuantizaReal(e.m_fFrameActual, v);
  if (PalabraEstado(e, PALABRA_PISTAS_MEZCLA) || PalabraEstado(e, PALABRA_SOMBREADO) ||
      PalabraEstado(e, PALABRA_REMAPEO) || PalabraEstado(e, PALABRA_SIN_CAMPO)) {
    m_iHash = 0;  // such a pose is not shared
    return;
  }
  // Inclination ends up 16 bits to the left and the frame 8: inclination 2 and frame 5 give (2 *
  // 256 + 5) * 256 = 132352 before the other terms are added.
  const uint32_t a = (((U(m_iAngulo3) << 8) + U(m_iFrame)) << 8) + BitsFlags(m_uFlags) + U(m_uPistas) + U(m_iAngulo2);
  const uint32_t b = (U(m_iObjetoSombra) << 16) + U(m_uReproductor) + U(m_iAngulo1) + U(m_iObjeto);
  m_iHash = Hash(a ^ b);
}

void GEImagenCache3DEstado::CopiaClave(const GEImagenCache3D& otra) {
  const auto& o = static_cast<const GEImagenCache3DEstado&>(otra);
  m_iAngulo3 = o.m_iAngulo3, m_iAngulo2 = o.m_iAngulo2, m_iAngulo1 = o.m_iAngulo1;
  m_uReproductor = o.m_uReproductor, m_iObjeto = o.m_iObjeto, m_iObjetoSombra = o.m_iObjetoSombra;
  m_uPistas = o.m_uPistas, m_iFrame = o.m_iFrame;
}

bool GEImagenCache3DEstado::Igual(const GEImagenCache3D& otra) const {
  const auto& o = static_cast<const GEImagenCache3DEstado&>(otra);
  return m_iAngulo2 == o.m_iAngulo2 && m_iAngulo3 == o.m_iAngulo3 && m_iAngulo1 == o.m_iAngulo1 &&
         m_uReproductor == o.m_uReproductor && m_uPistas == o.m_uPistas && m_iFrame == o.m_iFrame &&
         m_iObjeto == o.m_iObjeto && m_iObjetoSombra == o.m_iObjetoSombra && m_uFlags == o.m_uFlags;
}

// ---- kind 1 ----

void GEImagenCache3DAngulos::CalculaClave(const TPeticionImagen3D& p, int32_t v) {
  m_iAngulo1 = CuantizaAngulo(p.iAngulo, v);
  m_iAngulo2 = CuantizaAngulo(p.aAngulosVista[0], v);
  m_iAngulo3 = CuantizaAngulo(p.aAngulosVista[1], v);
  // With no flags and the three angles at 0 the mix is 0, and Hash makes it 1, so this view can
  // still be found.
  m_iHash = Hash((BitsFlags(m_uFlags) + U(m_iAngulo1)) ^ ((U(m_iAngulo3) << 16) + U(m_iAngulo2)));
}

void GEImagenCache3DAngulos::CopiaClave(const GEImagenCache3D& otra) {
  const auto& o = static_cast<const GEImagenCache3DAngulos&>(otra);
  m_iAngulo3 = o.m_iAngulo3, m_iAngulo2 = o.m_iAngulo2, m_iAngulo1 = o.m_iAngulo1;
}

bool GEImagenCache3DAngulos::Igual(const GEImagenCache3D& otra) const {
  const auto& o = static_cast<const GEImagenCache3DAngulos&>(otra);
  return m_iAngulo1 == o.m_iAngulo1 && m_iAngulo3 == o.m_iAngulo3 && m_iAngulo2 == o.m_iAngulo2 && m_uFlags == o.m_uFlags;
}
