// Unit animation's services: a rider follows its carrier's sequence through the soldiers'
// carried-sequence table; a broken lamp's lantern is thrown by a bounce motor.
#include <memory>

#include "Base/Vectores.h"
#include "Juego/Animacion/ServiciosAnimacionUnidades.h"
#include "Juego/Comportamientos/TablasEstaticas.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/UtilesCompor/MotorRebote.h"
#include "Main/Cableado_local.h"

namespace {

int32_t LanzaRebote(CBicho* pPieza, const TVector3& v) {
  auto pMotor = std::make_unique<MotorRebote>();
  if (!pPieza || pPieza->m_pMotor || pMotor->Lanza(pPieza) != 0) return 1;
  pMotor->SetVelocidad(v.x, v.y, v.z);
  pPieza->m_pMotor = pMotor.release();
  return 0;
}

}  // namespace

void ConectaServiciosAnimacionUnidades() {
  g_ServiciosAnimacionUnidades.fnGetSecuenciaJinete = GetSecuenciaLlevado;
  g_ServiciosAnimacionUnidades.fnLanzaRebote = LanzaRebote;
  // STAND-IN(subsystem 22): fnPonComporRebote stays empty until the behaviour ComporRebote exists.
}
