#include "Juego/Comportamientos/ComporFijos.h"

#include <cstdio>
#include <cstring>

#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Mundo/Mundo.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

CBicho* BichoDe(const char* szToken) {
  return szToken[0] && g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(szToken, true)) : nullptr;
}

}  // namespace

// ---- Footprint ----

int32_t ComporPisada::Init(const CMsb* pMsb) {
  CComportamiento::Init(pMsb);
  m_pDueno = nullptr;
  m_szDueno[0] = '\0';
  if (pMsb) pMsb->GetStringDef("DUENOPISADA", m_szDueno, sizeof m_szDueno, "");
  m_fAngulo = pMsb ? pMsb->GetFloatDef("ANGULO", 0.0f) : 0.0f;
  m_iVida = pMsb ? pMsb->GetIntDef("TIEMPOVIDA", 0) : 0;
  return 0;
}

int32_t ComporPisada::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_pDueno);
  return 0;
}

void ComporPisada::PostInit() { m_pDueno = BichoDe(m_szDueno); }

int32_t ComporPisada::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporPisada", {INFO_ESPECIAL, &m_pDueno, true},
      [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        m_pDueno = nullptr;
        m_fAngulo = 0.0f;
        m_iVida = m_iNumero = 0;
        m_byReservado = 0;
      },
      [&](bool g) {
        if (GrabaCargaBicho(g, &m_pDueno, p) != 0) return 1;
        if (!g) std::snprintf(m_szDueno, sizeof m_szDueno, "%s", m_pDueno ? m_pDueno->m_szToken : "");
        uint8_t img[12] = {};
        if (GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
              b.F32(0, m_fAngulo);
              b.I32(4, m_iVida);
              b.I32(8, m_iNumero);
            }) != 0)
          return 1;
        return GrabaCargaCampo(p, g, &m_byReservado, 1);
      });
}
