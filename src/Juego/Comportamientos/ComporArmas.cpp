#include "Juego/Comportamientos/ComporArmas.h"

#include <cstdio>
#include <cstring>

#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Mundo/Mundo.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t ComporBazooka::Init(const CMsb* pMsb) {
  CComportamiento::Init(pMsb);
  const int32_t n = pMsb ? pMsb->GetIntDef("CANT_DE_MUNICION", 1) : 1;
  m_iCohetes = n < 1 ? 1 : n;
  return 0;
}

int32_t ComporBazooka::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_iCohetes);
  return 0;
}

// Published after writing as well as after reading.
int32_t ComporBazooka::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporBazooka", {INFO_ESPECIAL, &m_iCohetes, false, true},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_iCohetes = 1; },
      [&](bool g) {
        uint8_t img[4] = {};
        return GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) { b.I32(0, m_iCohetes); });
      });
}

int32_t ComporLanzallamas::Init(const CMsb* pMsb) {
  CComportamiento::Init(pMsb);
  const int32_t n = pMsb ? pMsb->GetIntDef("CANT_DE_COMBUSTIBLE", COMBUSTIBLE_INICIAL) : COMBUSTIBLE_INICIAL;
  m_iCombustibleInicial = n > 0 ? n : COMBUSTIBLE_INICIAL;
  m_iCombustible = m_iCombustibleInicial;
  m_fAnchoLlama = pMsb ? pMsb->GetFloatDef("ANCHO_LLAMA", 60.0f) : 60.0f;
  m_fLargoLlama = pMsb ? pMsb->GetFloatDef("LARGO_LLAMA", 150.0f) : 150.0f;
  m_fAltoLlama = pMsb ? pMsb->GetFloatDef("ALTO_LLAMA", 60.0f) : 60.0f;
  return 0;
}

int32_t ComporLanzallamas::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_iCombustible);
  return 0;
}

int32_t ComporLanzallamas::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporLanzallamas", {INFO_ESPECIAL, &m_iCombustible, false},
      [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        m_iCombustible = m_iCombustibleInicial = COMBUSTIBLE_INICIAL;
        m_fAnchoLlama = m_fAltoLlama = 60.0f;
        m_fLargoLlama = 150.0f;
      },
      [&](bool g) {
        uint8_t img[20] = {};
        return GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
          b.I32(0, m_iCombustible);
          b.I32(4, m_iCombustibleInicial);
          b.F32(8, m_fAnchoLlama);
          b.F32(12, m_fLargoLlama);
          b.F32(16, m_fAltoLlama);
        });
      });
}

int32_t ComporLlama::Init(const CMsb* pMsb) {
  CComportamiento::Init(pMsb);
  m_pDueno = nullptr;
  m_szDueno[0] = '\0';
  if (pMsb) pMsb->GetStringDef("LANZALLAMAS_DUENO", m_szDueno, sizeof m_szDueno, "");
  return 0;
}

void ComporLlama::PostInit() {
  m_pDueno = m_szDueno[0] && g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(m_szDueno, true)) : nullptr;
}

int32_t ComporLlama::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporLlama", {}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { m_pDueno = nullptr; },
      [&](bool g) {
        if (GrabaCargaBicho(g, &m_pDueno, p) != 0) return 1;
        if (!g && m_pDueno) std::snprintf(m_szDueno, sizeof m_szDueno, "%s", m_pDueno->m_szToken);
        return 0;
      });
}
