#include "Juego/Unidades/Motor.h"

#include <array>

#include "Base/MatematicaDet.h"

const TVector2 Motor::s_vVelocidadNula = {0.0f, 0.0f};

int32_t Motor::Init(CMsb* /*pNodo*/, CBicho* pBicho) { return Inicializa(pBicho); }

int32_t Motor::Inicializa(CBicho*& pBicho) {
  Termina();
  m_pBicho = nullptr;
  m_iTipoMotor = 0;
  m_uFlags = 0;
  m_eEstadoOrden = SIN_HACER_NADA;
  if (!pBicho) return 1;
  m_pBicho = pBicho;
  m_bInicializado = true;
  return 0;
}

void Motor::SetVelocidadGiro(float fGrados) { SetVelocidadGiro(det::angle_from_degrees(fGrados)); }

bool Motor::TerminaControlPorTeclado() {
  const bool bEstaba = (m_uFlags & FL_CONTROL_TECLADO) != 0;
  m_uFlags &= ~FL_CONTROL_TECLADO;
  return bEstaba;
}

namespace {

// A key fires when every bit of its mask is held and none of its opposite's.
struct TTeclaControl {
  uint8_t byPulsada;
  uint8_t byExcluida;
  void (Motor::*fnTecla)();
};

constexpr std::array<TTeclaControl, 8> kTeclasControl = {{
    {0x40, 0x00, &Motor::TeclaVelocidad1},
    {0x80, 0x00, &Motor::TeclaVelocidad2},
    {0x01, 0x02, &Motor::TeclaAdelante},
    {0x02, 0x01, &Motor::TeclaAtras},
    {0x04, 0x08, &Motor::TeclaIzquierda},
    {0x08, 0x04, &Motor::TeclaDerecha},
    {0x10, 0x20, &Motor::TeclaArriba},
    {0x20, 0x10, &Motor::TeclaAbajo},
}};

}  // namespace

void Motor::AplicaTeclasControl(uint8_t byControl) {
  for (const TTeclaControl& t : kTeclasControl) {
    if ((byControl & t.byPulsada) != 0 && (byControl & t.byExcluida) == 0) (this->*t.fnTecla)();
  }
}
