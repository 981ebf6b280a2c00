// A unit's use of vehicle cabins.
// The seating and removing of passengers belong to the cabin; until the cabin offers them no cabin
// is usable, so boarding and leaving fail and give the owner back its physical state.
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Physical states run 0..40 and mobility types 0..11; a saved value outside would index their
// tables.
constexpr int32_t kNumEstadosFisicos = 41;
constexpr int32_t kNumMovilidades = 12;

void VuelveAEstado(CBicho* pBicho, int32_t eEstado) {
  if (pBicho && pBicho->m_pMotor) pBicho->m_pMotor->SetModoEstadoFisico(uint32_t(eEstado), nullptr);
}

}  // namespace

const CUsoHabitaculo::TTipoSalida CUsoHabitaculo::kTiposSalida[4] = {
    {0, FST_AGACHADO, 3}, {1, FST_ANDANDO, 0}, {2, FST_NADANDO, 2}, {3, FST_BUCEANDO, 1}};

int32_t CUsoHabitaculo::Init(CBicho* pBicho, CMsb* /*pNodo*/) {
  m_bMarcado = 0;
  m_pPasajero = nullptr;
  m_iDentro = 0;
  m_iMascaraListas = 0;
  m_bConduciendo = m_bSalidaPendiente = 0;
  m_pBicho = pBicho;
  m_bInicializado = true;
  return 0;
}

bool CUsoHabitaculo::Entra(CBicho* /*pVehiculo*/) {
  if (!m_pBicho) return false;
  VuelveAEstado(m_pBicho, m_pBicho->m_eEstadoFisico);
  return false;
}

bool CUsoHabitaculo::Salir(int32_t iTipoSalida) {
  if (iTipoSalida < 0 || iTipoSalida > 3 || kTiposSalida[iTipoSalida].iTipo != iTipoSalida || !m_pBicho) return false;
  const int32_t eAntes = m_pBicho->m_eEstadoFisico;
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetModoEstadoFisico(FST_SALIENDO_HABITACULO, nullptr);
  if (!m_pPasajero) {
    VuelveAEstado(m_pBicho, eAntes);
    return false;
  }
  m_eEstadoSalida = kTiposSalida[iTipoSalida].eEstado;
  m_iMovilidadSalida = kTiposSalida[iTipoSalida].iMovilidad;
  VuelveAEstado(m_pBicho, eAntes);
  return false;
}

int32_t CUsoHabitaculo::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) {
    m_pBicho = nullptr;
    m_pPasajero = nullptr;
    m_bMarcado = m_bConduciendo = m_bSalidaPendiente = 0;
    m_iMascaraListas = m_eEstadoSalida = m_iMovilidadSalida = m_iDentro = 0;
  }
  bool bIni = m_bInicializado;
  c.Bool(bIni);
  if (!c.Bien()) return 1;
  if (!bGraba) m_bInicializado = bIni;
  if (!bIni) return 0;
  c.Byte(m_bMarcado);
  bool bOk = c.Bien() && GrabaCargaBicho(bGraba, &m_pBicho, pStream) == 0;
  c.I32(m_iMascaraListas);
  c.Byte(m_bConduciendo);
  c.Byte(m_bSalidaPendiente);
  c.I32(m_eEstadoSalida);
  c.I32(m_iMovilidadSalida);
  c.I32(m_iDentro);
  bOk = bOk && c.Bien();
  if (bOk && !bGraba &&
      (m_eEstadoSalida < 0 || m_eEstadoSalida >= kNumEstadosFisicos || m_iMovilidadSalida < 0 ||
       m_iMovilidadSalida >= kNumMovilidades)) {
    GLOG("ERR: CUsoHabitaculo: estado de salida %d o movilidad %d fuera de rango\n", m_eEstadoSalida,
         m_iMovilidadSalida);
    bOk = false;
  }
  if (!bOk && !bGraba) m_bInicializado = false;
  return bOk ? 0 : 1;
}

bool CUsoHabitaculo::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  char sz[96];
  std::snprintf(sz, sizeof sz, "Esta conduciendo: %s\nEsta dentro de alguien: %s\n", m_bConduciendo ? "SI" : "NO",
                m_iDentro == 1 ? "SI" : "NO");
  pTraza->AddEntry("USAHAB: ", "GENERAL", sz);
  return true;
}
