/*
 * Changes sector flag words, reports the bits that really changed and logs each resulting word, so
 * that Reaplica can write them back in the same order. While m_nRecorridos is above 0 nothing is
 * added, so a walk does not grow the array it reads. Blocking words go straight to and from the
 * stream, without the log.
 */
#include "Juego/Mundo/CambiosSectores.h"

#include "Base/Log.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/ServiciosNavegacion.h"
#include "Utils/GrabaCarga.h"

namespace {
void Avisa(CSector* pSector, uint32_t uCambiados) {
  if (uCambiados && g_ServiciosNavegacion.fnNotifySectorFlagsChanged)
    g_ServiciosNavegacion.fnNotifySectorFlagsChanged(pSector, uCambiados);
}
}  // namespace

void CambiosSectores::Anota(CSector* pSector) {
  if (m_nRecorridos > 0) return;
  if (!m_Registro.EstaInicializado()) m_Registro.Init(16, 16);
  const int32_t i = m_Registro.Anade();
  if (i >= 0) m_Registro[i] = {pSector, pSector->m_uFlags};
}

void CambiosSectores::QuitaFlags(CSector* pSector, uint32_t uBits) {
  if (!pSector) return;
  const uint32_t uAntes = pSector->m_uFlags;
  pSector->m_uFlags &= ~uBits;
  // Only bits that were set count as changed: taking 6 from a word of 5 leaves 1 and reports 4.
  // The word is stored first, so the callee already finds the new one.
  Avisa(pSector, uAntes & uBits);
  Anota(pSector);
}

void CambiosSectores::PonFlags(CSector* pSector, uint32_t uBits) {
  if (!pSector) return;
  const uint32_t uAntes = pSector->m_uFlags;
  pSector->m_uFlags |= uBits;
  Avisa(pSector, ~uAntes & uBits);
  Anota(pSector);
}

void CambiosSectores::Reaplica() {
  ++m_nRecorridos;
  // Entries hold whole words, so for a sector logged twice the later one wins.
  for (int32_t i = 0; i < m_Registro.Num(); ++i)
    if (m_Registro[i].pSector) m_Registro[i].pSector->m_uFlags = m_Registro[i].uFlags & ~SECTOR_HAY_BICHOS_ESQUIV;
  --m_nRecorridos;
}

bool CambiosSectores::GrabaCargaBloqueos(bool bGraba, CStreamGrabacarga* pStream, const CMapasSectores& mapas) {
  for (uint32_t m = 0; m < mapas.m_nMapas; ++m) {
    const CMapaSectores& mapa = mapas.m_pMapas[m];
    for (int iGrupo = 0; iGrupo < 2; ++iGrupo) {
      CSector* pGrupo = iGrupo == 0 ? mapa.m_pSectores1 : mapa.m_pSectores2;
      const uint32_t nGrupo = iGrupo == 0 ? mapa.m_nSectores1 : mapa.m_nSectores2;
      uint32_t nBloqueados = 0;
      if (bGraba)
        for (uint32_t i = 0; i < nGrupo; ++i) nBloqueados += pGrupo[i].m_pBloqueo != 0;
      if (GrabaCargaCampo(pStream, bGraba, &nBloqueados, 4)) return true;
      // A record takes 12 bytes, 8 for the sector reference and 4 for the word: with 30 left, a
      // count of 3 is refused.
      if (!bGraba && nBloqueados > pStream->DameRestantes() / 12) {
        GLOG("ERR: Bloqueos de sectores: %u sectores no caben en la partida\n", nBloqueados);
        pStream->MarcaError();
        return true;
      }
      uint32_t j = 0;
      for (uint32_t n = 0; n < nBloqueados; ++n) {
        CSector* pSector = nullptr;
        // The count came from this same group, so the search for the next nonzero word ends inside
        // it.
        if (bGraba) {
          while (pGrupo[j].m_pBloqueo == 0) ++j;
          pSector = &pGrupo[j++];
        }
        uint32_t uBloqueo = pSector ? pSector->m_pBloqueo : 0;
        if (GrabaCargaSector(bGraba, &pSector, pStream) || GrabaCargaCampo(pStream, bGraba, &uBloqueo, 4)) return true;
        if (!bGraba && pSector) pSector->m_pBloqueo = uBloqueo;
      }
    }
  }
  return false;
}
