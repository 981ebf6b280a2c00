/*
 * Reads and writes a target through one path for both directions, which keeps the field order
 * identical. A dummy is stored by its owner's token, and reading asks the world for that owner's
 * dummy again.
 */
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Target.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

bool GrabaCargaDummyDeDueno(bool bGraba, CDummy*& pDummy, const char* szDueno, CStreamGrabacarga* pStream) {
  char sz[TAM_TOKEN] = {};
  if (bGraba && pDummy && szDueno) CopiaCortada(sz, sizeof sz, szDueno);
  // When reading, sz is still empty here, so this starts as 0 and U32 replaces it with the stored
  // word.
  uint32_t uPresente = sz[0] ? 1u : 0u;
  CCampoGrabacarga c(bGraba, pStream);
  c.U32(uPresente);
  if (!c.Bien()) return false;
  if (!bGraba) pDummy = nullptr;
  // An absent dummy has no token after the word; reading on would consume bytes of the next field.
  if (!uPresente) return true;
  if (GrabaCargaToken(bGraba ? 1 : 0, sz, pStream) != 0) return false;
  if (bGraba || !sz[0] || !g_pMundo) return true;
  const IBicho* pDueno = g_pMundo->GetBicho(sz, true);
  pDummy = pDueno ? g_pMundo->GetDummyDeBicho(pDueno) : nullptr;
  return true;
}

int32_t TTarget::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  const int32_t g = bGraba ? 1 : 0;
  if (!bGraba) Limpia();
  const char* szDueno = m_pDummy && m_pDummy->m_pBicho ? m_pDummy->m_pBicho->m_szToken : nullptr;
  if (GrabaCargaBicho(g, &m_pBicho, pStream) != 0 || GrabaCargaPosicion(g, &m_PosBicho, pStream) != 0 ||
      !GrabaCargaDummyDeDueno(bGraba, m_pDummy, szDueno, pStream) || GrabaCargaPosicion(g, &m_PosDummy, pStream) != 0 ||
      GrabaCargaPosicion(g, &m_PosDuenoDummy, pStream) != 0 || GrabaCargaCampo(pStream, g, &m_bMarca, 1) != 0)
    return 1;
  return 0;
}
