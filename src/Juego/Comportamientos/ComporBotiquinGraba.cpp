// The first-aid kit's saved body: the doses left and the doses given at start; the kit is
// published on its unit after writing as well as after reading.
#include "Juego/Comportamientos/ComporBotiquin.h"

#include <algorithm>

#include "Base/Msb/Msb.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/GrabaCarga.h"

int32_t ComporBotiquin::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iDosis = 0, m_iDosisIniciales = 1;
  if (CComportamiento::grabacarga(bGraba, p) != 0) return 1;
  if (!m_bActivo || !m_pBicho) return 0;
  if (GrabaCargaCampo(p, bGraba, &m_iDosis, 4) || GrabaCargaCampo(p, bGraba, &m_iDosisIniciales, 4)) {
    Desactiva();
    return 1;
  }
  m_pBicho->m_eTipoInfoEspecial = INFO_ESPECIAL;
  m_pBicho->m_pInfoEspecial = &m_iDosisIniciales;
  return 0;
}

int32_t ComporBotiquin::Init(const CMsb* pMsb) {
  CComportamiento::Init(pMsb);
  m_iDosisIniciales = std::max(pMsb ? pMsb->GetIntDef("CANT_DE_DOSIS", 1) : 1, 1);
  m_iDosis = m_iDosisIniciales;
  return 0;
}

int32_t ComporBotiquin::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  m_pBicho->m_eTipoInfoEspecial = INFO_ESPECIAL;
  m_pBicho->m_pInfoEspecial = &m_iDosisIniciales;
  m_pBicho->m_uFlagsCogible |= FC_BOTIQUIN;
  return 0;
}
