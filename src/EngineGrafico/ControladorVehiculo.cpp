// The vehicle controller: tilts the root, turns the upper part and turrets, slides, opens flaps,
// spins the wheels, raises the suspension and scrolls the tracks' textures.
#include <iterator>

#include "EngineGrafico/ControladorHuesos.h"
#include "EngineGrafico/EstadoModelo3D.h"

namespace {
// Replaces parts of a bone's local pose with the vehicle's current values, then composes it like
// any other bone. ParteDe maps a bone number to a part, and both Controla and Calcula go through
// it, so they agree on what a bone is. A part whose values are all zero is not claimed. The two
// side speeds drive both the wheel angles and the texture scroll.
constexpr float kPiVehiculo = 3.1415927f;
constexpr float kGiroRueda = 0.08027565f;         // radians per unit of speed
constexpr float kDesplazamientoOruga = 0.043f;    // textures per unit of speed
}  // namespace

// The first match wins, so a bone number given to two parts acts as the earlier one. The index has
// meaning only for flaps, wheels and heights.
GEControladorVehiculo::Parte GEControladorVehiculo::ParteDe(uint32_t b, uint32_t& i) const {
  i = 0;
  if (b == m_uHuesoRaiz) return Parte::Raiz;
  if (b == m_uHuesoSuperior) return Parte::Superior;
  if (b == m_uHuesoGiroZ) return Parte::GiroZ;
  if (b == m_uHuesoGiroY) return Parte::GiroY;
  if (b == m_uHuesoDesplazamiento) return Parte::Desplazamiento;
  for (i = 0; i < 2; ++i) {
    if (b == m_aHuesosTrampilla[i]) return Parte::Trampilla;
    if (b == m_aHuesosRuedasIzquierda[i]) return Parte::RuedaIzq;
    if (b == m_aHuesosRuedasDerecha[i]) return Parte::RuedaDer;
  }
  for (i = 0; i < kNumAlturas; ++i)
    if (b == m_aHuesosAltura[i]) return Parte::Altura;
  return Parte::Ninguna;
}

bool GEControladorVehiculo::Controla(uint32_t b) const {
  uint32_t i;
  switch (ParteDe(b, i)) {
    case Parte::Raiz: return m_fAnguloRaizA != 0 || m_fAnguloRaizB != 0 || m_fInterruptorRaiz != 0;
    case Parte::Superior: return m_fGuinadaSuperior != 0 || m_fCabeceoSuperior != 0 || m_fElevacionSuperior != 0;
    case Parte::GiroZ: return m_fGiroZ != 0;
    case Parte::GiroY: return m_fGiroY != 0;
    case Parte::Desplazamiento: return m_fDesplazamiento != 0;
    case Parte::Trampilla: return m_fAnguloTrampilla != 0;
    case Parte::RuedaIzq: return m_fVelocidadIzquierda != 0;
    case Parte::RuedaDer: return m_fVelocidadDerecha != 0;
    case Parte::Altura: return m_aAlturas[i] != 0;
    case Parte::Ninguna: break;
  }
  return false;
}

int32_t GEControladorVehiculo::Calcula(uint32_t b, TPoseHueso& pose, const TPoseHueso* padre,
                                       const GEHueso* registroPadre, const GEHueso& registro) {
  uint32_t i;
  GEQuaternion& L = pose.m_qLocal;
  switch (ParteDe(b, i)) {
    case Parte::Raiz:  // the b angle enters twice
      L = GEQuaternion::Producto(GEQuaternion::Producto(Rx(m_fAnguloRaizA), Ry(m_fAnguloRaizB)), Ry(m_fAnguloRaizB));
      break;
    case Parte::Superior:
      L = GEQuaternion::Producto(Ry(m_fGuinadaSuperior), Rx(m_fCabeceoSuperior));
      // Overwrites the track's height, even with 0 when only yaw or pitch made Controla claim the
      // bone.
      pose.m_vLocal[2] = m_fElevacionSuperior;
      break;
    case Parte::GiroZ: L = Rz(-m_fGiroZ); break;
    case Parte::GiroY: L = Ry(m_fGiroY); break;
    // Only x is replaced; the track's rotation and the other coordinates remain.
    case Parte::Desplazamiento: pose.m_vLocal[0] = m_fDesplazamiento; break;
    // The value counts half turns, and the two flaps open in opposite directions: 0.5 gives −90
    // degrees for the first and +90 for the second.
    case Parte::Trampilla: L = Rx(i == 0 ? -m_fAnguloTrampilla * kPiVehiculo : m_fAnguloTrampilla * kPiVehiculo); break;
    // The angle comes straight from the current value, with nothing accumulated here: 10 gives
    // about −0.80 radians.
    case Parte::RuedaIzq: L = Ry(-m_fVelocidadIzquierda * kGiroRueda); break;
    case Parte::RuedaDer: L = Ry(-m_fVelocidadDerecha * kGiroRueda); break;
    case Parte::Altura:
      // A height bone loses the track's rotation as well as its z.
      L = GEQuaternion{};
      pose.m_vLocal[2] = m_aAlturas[i];
      break;
    case Parte::Ninguna: break;
  }
  ComponePose(pose, padre, registroPadre, registro, m_iComponeRaices != 0);
  return 0;
}

bool GEControladorVehiculo::TieneDesplazamientoTextura(int32_t m) const {
  return (m == m_iMaterialIzquierdo && m_fVelocidadIzquierda != 0) ||
         (m == m_iMaterialDerecho && m_fVelocidadDerecha != 0);
}

void GEControladorVehiculo::GetDesplazamientoTextura(int32_t m, int32_t& u, float& v) const {
  u = 0;
  // Every material other than the left one gets the right side's speed, so ask
  // TieneDesplazamientoTextura first.
  const float velocidad = m == m_iMaterialIzquierdo ? m_fVelocidadIzquierda : m_fVelocidadDerecha;
  // A speed of 1 scrolls 0.043 × 4096, about 176 texture units.
  v = velocidad * kDesplazamientoOruga * 4096.0f;
}
