/*
 * Holds the doses twice, as the working count and as the published copy, and changes both together
 * in Init, on a message and when loading.
 */
#include "Juego/Comportamientos/ComporBotiquin.h"

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/GrabaCarga.h"

void ComporBotiquin::RecibeMensaje(int32_t iMensaje, intptr_t /*iParam*/) {
  // An empty kit ignores the message, so the count never goes below zero. With 2 doses, both
  // fields become 1.
  if (iMensaje == MSG_COJO_UNA_CURA && m_iDosis > 0) m_iCopiaDosis = --m_iDosis;
}

int32_t ComporBotiquin::Init(const CMsb* pMsb) {
  const int32_t r = CComportamiento::Init(pMsb);
  m_iDosis = pMsb ? pMsb->GetIntDef("CANT_DE_DOSIS", 0) : 0;
  if (m_iDosis <= 0) {
    GLOG("WAR: Se ha inicializado un botiquin sin ninguna dosis. Muy util. Le pongo una cura.\n");
    // A configured -3 or 0 ends up as 1, so Init always leaves a usable kit.
    m_iDosis = 1;
  }
  m_iCopiaDosis = m_iDosis;
  return r;
}

int32_t ComporBotiquin::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL, &m_iCopiaDosis, FC_BOTIQUIN);
  return 0;
}

void ComporBotiquin::Desliga() {
  // The unit's record and flag are cleared before the base Desliga, while m_pBicho is still there
  // to reach them.
  if (m_pBicho) {
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
    m_pBicho->m_uFlagsCogible &= ~FC_BOTIQUIN;
  }
  CComportamiento::Desliga();
}

int32_t ComporBotiquin::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporBotiquin", {INFO_ESPECIAL, &m_iCopiaDosis, false, true},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_iDosis = m_iCopiaDosis = 0; },
      [&](bool g) {
        // The doses come before their copy in the stream, and a failure in the first skips the
        // second.
        const bool b = GrabaCargaCampo(p, g, &m_iDosis, 4) == 0 && GrabaCargaCampo(p, g, &m_iCopiaDosis, 4) == 0;
        return b ? 0 : 1;
      });
}
