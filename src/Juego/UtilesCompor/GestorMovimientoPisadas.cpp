// The step sound of allied walkers: one continuous logical sound at the unit's feet, so that
// listening enemies hear the steps; its code and radius follow the physical state and gait.
#include "Base/Log.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"

namespace {

// Bit 1 of the role-flag word silences one ally role's steps.
constexpr uint32_t kRolSinPisadas = 0x2;

struct TCodigoTexto {
  char sz[5];
};
TCodigoTexto Texto(uint32_t u) {
  return {{char(u >> 24), char(u >> 16), char(u >> 8), char(u), 0}};
}

}  // namespace

float GestorMovimiento::RadioPisadasDeseado(uint32_t* puCodigo) const {
  *puCodigo = 0;
  const CBicho* b = m_pBicho;
  // The manager's own primitive before the motor: a standing ally reads no other object.
  if (!b || b->m_eBando != ALIADO || !PrimitivaActualConPisadas()) return -1.0f;
  if (b->m_pMotor && b->m_pMotor->EstaSuspendido()) return -1.0f;
  if ((b->m_uFlagsBicho & FL_BICHO_SIGILOSO) && !m_bCorrer) return -1.0f;
  if (b->m_pHabitaculoDentro || (b->m_uFlagsVisibilidad[0] & FV_DETENIDO) || (b->m_uFlagsChusma & kRolSinPisadas))
    return -1.0f;
  int32_t iPaso = -1;
  switch (b->m_eEstadoFisico) {
    case FST_ANDANDO:
    case FST_LLEVANDO_ALGO:
      iPaso = m_bCorrer ? PASO_CORRER : PASO_ANDAR;
      break;
    case FST_NADANDO:
      iPaso = m_bCorrer ? PASO_NADAR_RAPIDO : PASO_NADAR;
      break;
    case FST_AGACHADO:
      iPaso = PASO_AGACHADO;
      break;
    default:
      return 0.0f;
  }
  const uint32_t uCodigo = GetPasoAliado(b, iPaso);
  if (!uCodigo) return 0.0f;
  *puCodigo = uCodigo;
  const float fRadio = GetRadioSonidoLogico(uCodigo);
  if (fRadio < 0.0f) GLOG("ERR: GestorMovimiento: No ha encontrado el radio del sonido %s\n", Texto(uCodigo).sz);
  return fRadio;
}

void GestorMovimiento::ActualizaPisadas() {
  uint32_t uCodigo = 0;
  const float fRadio = RadioPisadasDeseado(&uCodigo);
  if (fRadio != m_fRadioPisadas) {
    if (m_pSonidoPisadas) {
      if (!BorraSonidoLogico(m_pSonidoPisadas))
        GLOG("ERR: GestorMovimiento: intenta parar sonido de pasos sin haberlo lanzado\n");
      m_pSonidoPisadas = nullptr;
      m_fRadioPisadas = -1.0f;
    }
    m_fRadioPisadas = fRadio;
    if (fRadio > 0.0f) {
      m_pSonidoPisadas = CreaSonidoLogicoContinuo(uCodigo, m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, m_pBicho);
      if (!m_pSonidoPisadas)
        GLOG("ERR: GestorMovimiento: Error al playear el sonido logico %s\n", Texto(uCodigo).sz);
    }
  }
  if (m_pSonidoPisadas) MueveSonidoLogico(m_pSonidoPisadas, m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector);
}
