#include "Juego/Comportamientos/ComporBombilla.h"

#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t ComporBombilla::Init(const CMsb* pMsb) {
  CComportamiento::Init(pMsb);
  Resetea();
  if (!pMsb) return 0;
  m_bParpadeante = pMsb->GetBoolDef("PARPADEANTE", false) ? 1 : 0;
  m_bConFocoGrafico = pMsb->GetBoolDef("CON_FOCOGRAFICO", true) ? 1 : 0;
  m_bRompible = pMsb->GetBoolDef("ROMPIBLE", false) ? 1 : 0;
  m_iVelGiro = pMsb->GetIntDef("VEL_GIRO", 0);
  m_fRadioLuz = pMsb->GetFloatDef("RADIO_LUZ", 64.0f);
  pMsb->GetVector3Def("POS_TARGET_LUZ", m_vPosTarget, 0, 0, 0);
  return 0;
}

void ComporBombilla::Resetea() {
  m_bGirando = m_bParpadeante = m_bRompible = 0;
  m_bConFocoGrafico = 1;
  m_abyEstado[0] = m_abyEstado[1] = 0;
  m_iVelGiro = m_iPasoParpadeo = m_iValorParpadeo = 0;
  m_fRadioLuz = 64.0f;
  m_auPalabras[0] = m_auPalabras[1] = 0;
  m_vPosTarget = {0, 0, 0};
  m_pFoco = nullptr;
}

int32_t ComporBombilla::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporBombilla", {}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { Resetea(); },
      [&](bool g) {
        uint8_t img[44] = {};
        if (GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
              b.Byte(0, m_bGirando);
              b.Byte(1, m_bParpadeante);
              b.Byte(2, m_bConFocoGrafico);
              b.Bytes(3, m_abyEstado, 2);
              b.Byte(5, m_bRompible);
              b.I32(8, m_iVelGiro);
              b.I32(12, m_iPasoParpadeo);
              b.I32(16, m_iValorParpadeo);
              b.F32(20, m_fRadioLuz);
              b.U32(24, m_auPalabras[0]);
              b.U32(28, m_auPalabras[1]);
              b.F32(32, m_vPosTarget.x);
              b.F32(36, m_vPosTarget.y);
              b.F32(40, m_vPosTarget.z);
            }) != 0)
          return 1;
        if (m_iPasoParpadeo < 0 || m_iPasoParpadeo >= PASOS_PARPADEO) {
          GLOG("ERR: ComporBombilla: paso de parpadeo %d fuera de 0..7\n", m_iPasoParpadeo);
          return 1;
        }
        return GrabaCargaFoco(g, &m_pFoco, p);
      });
}
