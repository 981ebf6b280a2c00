#include "Juego/Animacion/Farola.h"

#include <cstdlib>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"

namespace {

// |d| as a wrapped signed difference; the most negative value counts as the largest.
uint64_t Distancia(uint32_t d) {
  const int32_t s = static_cast<int32_t>(d);
  return s == INT32_MIN ? uint64_t{1} << 31 : static_cast<uint64_t>(std::llabs(int64_t{s}));
}

}  // namespace

uint32_t Farola::AnguloCaida(uint32_t aDireccion, uint32_t aInicial, uint32_t aFinal) {
  const uint32_t d = aDireccion - aInicial;
  if (d != 0 && d < aFinal - aInicial) return aDireccion;
  return Distancia(aDireccion - aInicial) < Distancia(aDireccion - aFinal) ? aInicial : aFinal;
}

int32_t Farola::Init(const CMsb* pDatos) {
  Libera();
  m_bRota = 0;
  m_iEscenario = -1;
  m_aInicial = m_aFinal = 0;
  m_pSector = nullptr;
  const CMsb* pPos = pDatos ? pDatos->GetTagged("POSMUNDO") : nullptr;
  if (!pPos) {
    GLOG("ERR: Farola sin POSMUNDO\n");
    return 1;
  }
  pPos->GetVector3Def("XYZ", m_vPos, 0, 0, 0);
  char szEsc[64] = {};
  pPos->GetStringDef("ESC", szEsc, sizeof szEsc, "");
  m_iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  if (m_iEscenario < 0) {
    GLOG("ERR: Farola en un escenario desconocido: %s\n", szEsc);
    return 1;
  }
  const float fAltura = pDatos->GetFloatDef("ALTURA", 0), fRadio = pDatos->GetFloatDef("RADIO", 0);
  m_Cilindro.Init(fAltura, fRadio);
  char szAbi[64] = {};
  pDatos->GetStringDef("ABI", szAbi, sizeof szAbi, "");
  m_Modelo.Init(m_iEscenario, szAbi, nullptr, 0, false);
  m_Modelo.SetCilindro(fRadio, fAltura);
  m_Modelo.SetPosicion(m_vPos.x, m_vPos.y, m_vPos.z);
  m_Modelo.SetEstatico(true);
  // Degrees to binary angles through the wrapped 64-bit product, so any value is defined.
  const double fInicial = pDatos->GetFloatDef("INIT_ANG", 0), fAncho = pDatos->GetFloatDef("OFFSET_ANG", 0);
  m_aInicial = det::angle_from_degrees(fInicial);
  m_aFinal = m_aInicial + det::angle_from_degrees(fAncho);
  constexpr double kGrados = 360.0 / 4294967296.0;  // a turn in [0, 360)
  GLOG("Angulo inicial: %f Angulo final: %f\n", m_aInicial * kGrados, m_aFinal * kGrados);
  const CMapaSectores* pMapa = g_pMundo->GetMapaSectores(m_iEscenario);
  m_pSector = pMapa ? pMapa->GetSector(m_vPos.x, m_vPos.y, m_vPos.z) : nullptr;
  m_bInicializada = 1;
  return 0;
}

void Farola::Libera() {
  if (m_bInicializada) m_Modelo.Libera();
  m_bInicializada = 0;
}

void Farola::Impacto(int32_t iTipo, uint32_t aDireccion, float fFuerza) {
  if (!m_bInicializada || m_bRota || (iTipo != IMPACTO_EXPLOSION && iTipo != IMPACTO_VEHICULO)) return;
  if (iTipo == IMPACTO_EXPLOSION) fFuerza *= 0.5f;
  (void)fFuerza;  // the lantern's throw; the falling pieces are not made yet
  m_Modelo.Init(m_iEscenario, FICHERO_PIE, nullptr, 0, false);
  m_Modelo.SetCilindro(RADIO_PIE, ALTURA_PIE);
  m_Modelo.SetPosicion(m_vPos.x, m_vPos.y, m_vPos.z);
  m_Modelo.SetEstatico(true);
  m_Modelo.SetAngulo(AnguloCaida(aDireccion, m_aInicial, m_aFinal));
  m_Modelo.SetEstatico(false);
  m_bRota = 1;
}
