/*
 * Adapts the wheeled motor to animals, chiefly in how it answers the keys. The key methods do
 * nothing unless keyboard control is on; otherwise they enter KEY_CONTROLLED and set flags.
 * RetieneTeclas turns those requests into held state and clears them, and the speed is chosen from
 * what is held. In other states the pose is left to MotorRuedas.
 */
#include "Juego/UtilesCompor/MotorAnimal.h"

#include <bit>

#include "Juego/Unidades/Bicho.h"

// Carries the bits, not the number: 1.0f becomes 0x3F800000. Going through uint32_t keeps a
// negative speed from being sign-extended in a 64-bit word, and EmpiezaControlPorTeclado reverses
// the step.
intptr_t MotorAnimal::PalabraVelocidad(float fVel) { return intptr_t(std::bit_cast<uint32_t>(fVel)); }

const MotorOrugas::TAjustes& MotorAnimal::Ajustes() const {
  static const TAjustes kAnimal = [] {
    TAjustes a;
    a.fNuevo = 0.3f;
    a.bFrenoTeclasEnGrados = true;
    return a;
  }();
  return kAnimal;
}

// Also run before a load; what the wheeled reset leaves, the animal clears too.
void MotorAnimal::ResetAnimal() {
  ResetMiembros();
  m_fAlturaEscalon = ALTURA_ESCALON_ANIMAL;
  m_fAlturaBajada = ALTURA_BAJADA_ANIMAL;
  m_bMarchaAtras = m_bTeclaAvance = m_bTeclaGiro = 0;
  m_bMarcha1Pedida = m_bMarcha2Pedida = m_bAcercandose = m_bMarcha1Retenida = m_bMarcha2Retenida = 0;
  m_fVelAtras = m_fVelTeclasTercera = 0.0f;
}

void MotorAnimal::ResetCarga() { ResetAnimal(); }

int32_t MotorAnimal::Init(CMsb* pNodo, CBicho* pBicho) {
  if (MotorRuedas::Init(pNodo, pBicho) != 0) return 1;
  // Runs after the base Init so that the animal's step heights and cleared flags are the ones that
  // remain.
  ResetAnimal();
  m_iTipoMotor = TIPO_MOTOR;
  m_fVelDeseada = 0.0f;
  m_bSuavizado = 0;
  EntraEstado(SIN_HACER_NADA);
  return 0;
}

bool MotorAnimal::EmpiezaControlPorTeclado(uint32_t aGiro, float fVel, float fVel1, float fVel2,
                                           intptr_t iVelAtras) {
  // The base is given 0 because the word holds float bits meant for this class. If it refuses
  // control, the stored reverse speed is not touched.
  if (!MotorRuedas::EmpiezaControlPorTeclado(aGiro, fVel, fVel1, fVel2, 0)) return false;
  m_fVelAtras = std::bit_cast<float>(uint32_t(uintptr_t(iVelAtras)));
  return true;
}

// The second gear, the first, the reverse, the plain speed, in that order; the stored speeds keep
// their signs.
float MotorAnimal::VelTeclasElegida() const {
  if (m_bMarcha2Retenida) return m_fVelTeclasTercera;
  if (m_bMarcha1Retenida) return m_fVelTeclasRapida;
  if (m_bMarchaAtras) return -m_fVelAtras;
  return m_fVelTeclas;
}

float MotorAnimal::GetVelocidadDeseada() const {
  if (m_iEstado != KEY_CONTROLLED) return m_fVelDeseada;
  return m_bTeclasMovidas ? VelTeclasElegida() : 0.0f;
}

// Moving under keys includes turning on the spot.
bool MotorAnimal::TengoIniciativaMovimiento() const { return MotorOrugas::TengoIniciativaMovimiento(); }

// The requests are copied before they are cleared, so a key must be reported again to count next
// time. A turn key alone also counts as movement. The reverse flag is not cleared here and lasts
// until TeclaAdelante.
void MotorAnimal::RetieneTeclas() {
  m_bTeclasMovidas = (m_bTeclaAvance || m_bTeclaGiro) ? 1 : 0;
  m_bMarcha1Retenida = m_bMarcha1Pedida;
  m_bTeclaAvance = m_bTeclaGiro = m_bMarcha1Pedida = 0;
}

void MotorAnimal::CalculaPoseEstado(TPoseMotor* pPose) {
  if (!pPose || !m_pBicho) return;
  if (m_iEstado == KEY_CONTROLLED)
    PasoTeclas(pPose);
  else
    MotorRuedas::CalculaPoseEstado(pPose);
}

void MotorAnimal::TeclaAdelante() {
  if (!m_bControlTeclado) return;
  EntraEstado(KEY_CONTROLLED);
  m_bMarcha1Retenida = m_bMarcha1Pedida;
  m_bMarchaAtras = 0;
  m_bTeclaAvance = 1;
}

void MotorAnimal::TeclaAtras() {
  if (!m_bControlTeclado) return;
  EntraEstado(KEY_CONTROLLED);
  // VelTeclasElegida tests the first gear before reverse, so a gear still held would hide the
  // reverse speed.
  m_bMarcha1Retenida = 0;
  m_bMarchaAtras = 1;
  m_bTeclaAvance = 1;
}

// The turn speed's sign is the direction (left positive); reversing does not mirror it.
void MotorAnimal::TeclaIzquierda() {
  if (!m_bControlTeclado) return;
  EntraEstado(KEY_CONTROLLED);
  m_bTeclaGiro = 1;
  // Flips the sign only when it points the other way, so repeated calls keep the direction: -100
  // becomes 100 and then stays. The subtraction from 0u negates without signed overflow.
  if (int32_t(m_aVelocidadGiro) < 0) m_aVelocidadGiro = 0u - m_aVelocidadGiro;
}

void MotorAnimal::TeclaDerecha() {
  if (!m_bControlTeclado) return;
  EntraEstado(KEY_CONTROLLED);
  m_bTeclaGiro = 1;
  if (int32_t(m_aVelocidadGiro) >= 0) m_aVelocidadGiro = 0u - m_aVelocidadGiro;
}

bool MotorAnimal::DebugInfo(DebugTraceList* pTraza) {
  return PanelRuedas(pTraza, nullptr, VelTeclasElegida(), "");
}
