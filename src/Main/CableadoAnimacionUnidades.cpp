// Unit animation's services: a rider follows its carrier's sequence through the soldiers'
// carried-sequence table; a walker's logical footprints become footprint units; a broken lamp's
// pieces bounce (the lantern thrown by a bounce motor).
#include <memory>

#include "Base/Vectores.h"
#include "Juego/Animacion/ServiciosAnimacionUnidades.h"
#include "Juego/Comportamientos/ComporFijos.h"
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

int32_t DejaPisadaLogica(CBicho* pDueno, float fAnguloGrados, float fVida, int32_t iNumero) {
  return ComporPisada::Deja(pDueno, fAnguloGrados, int32_t(fVida), iNumero) ? 0 : 1;
}

// The piece's radius stays with its animator's cylinder; the behaviour needs only its lifetime.
int32_t PonComporRebote(CBicho* pPieza, float /*fRadio*/) { return ComporRebote::PonEn(pPieza); }

}  // namespace

void ConectaServiciosAnimacionUnidades() {
  g_ServiciosAnimacionUnidades.fnGetSecuenciaJinete = GetSecuenciaLlevado;
  g_ServiciosAnimacionUnidades.fnDejaPisadaLogica = DejaPisadaLogica;
  g_ServiciosAnimacionUnidades.fnLanzaRebote = LanzaRebote;
  g_ServiciosAnimacionUnidades.fnPonComporRebote = PonComporRebote;
}
