/*
 * Turns the movement of an animation frame into sound. Each advance is treated as a window from
 * the old frame to the new one, and marks inside it fire: first the plain sounds, then the
 * footsteps. Footsteps take one more step, from the sector's ground and the foot to a sound code.
 * The window excludes its end, so a mark fires once as long as each advance starts at the frame
 * where the previous one stopped.
 */
#include "Juego/Animacion/SonidosSecuencia.h"

#include "Juego/Animacion/SecuenciaAni.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// Packs the first character into the highest byte, so "PAH1" gives 0x50414831. The uint8_t casts
// keep a negative char from spreading its sign over the other bytes.
constexpr uint32_t FliSonido(const char (&sz)[5]) {
  return uint32_t(uint8_t(sz[0])) << 24 | uint32_t(uint8_t(sz[1])) << 16 | uint32_t(uint8_t(sz[2])) << 8 |
         uint32_t(uint8_t(sz[3]));
}

// Per ground type (the shore is type 11), the codes of the four feet. Running selects a table of
// the same rows, so it does not change the sound.
constexpr uint32_t kPasos[12][4] = {
    {FliSonido("PAH1"), FliSonido("PAH2"), FliSonido("PAH3"), FliSonido("PAH2")}, {FliSonido("PAH3"), FliSonido("PAH4"), FliSonido("PAH1"), FliSonido("PAH4")},
    {FliSonido("PSF1"), FliSonido("PSF2"), FliSonido("PSF4"), FliSonido("PSF2")}, {FliSonido("PSF3"), FliSonido("PSF4"), FliSonido("PSF1"), FliSonido("PSF4")},
    {FliSonido("PSF2"), FliSonido("PSF3"), FliSonido("PSF1"), FliSonido("PSF3")}, {FliSonido("PAM1"), FliSonido("PAM2"), FliSonido("PAM3"), FliSonido("PAM2")},
    {FliSonido("PAH5"), FliSonido("PAH3"), FliSonido("PAH1"), FliSonido("PAH3")}, {FliSonido("PAH2"), FliSonido("PAH4"), FliSonido("PAH3"), FliSonido("PAH4")},
    {FliSonido("PAH1"), FliSonido("PAH3"), FliSonido("PAH2"), FliSonido("PAH3")}, {FliSonido("PSF4"), FliSonido("PSF1"), FliSonido("PSF2"), FliSonido("PSF1")},
    {FliSonido("PAH3"), FliSonido("PAH4"), FliSonido("PAH1"), FliSonido("PAH4")}, {FliSonido("PAA1"), FliSonido("PAA2"), FliSonido("PAA3"), FliSonido("PAA2")},
};

}  // namespace

bool EnVentanaSonido(float fViejo, float fNuevo, int32_t e, int32_t iFrames) {
  if (e < 0) return false;  // a mark that was not found
  const float f = float(e);
  // An advance of zero length gives an empty window, so a paused sequence does not repeat a mark.
  if (fViejo <= fNuevo) return fViejo <= f && f < fNuevo;
  // With 10 frames, going from 8.5 to 1.5 fires marks 9, 10, 0 and 1, but neither 8 nor 2.
  return (fViejo <= f && e <= iFrames) || f < fNuevo;
}

uint32_t CodigoSonidoPaso(const CSector* pSector, int32_t iPie, bool /*bCorriendo*/) {
  if (!pSector || iPie < 0 || iPie > 3) return 0;
  // The shore overrides the sector's own material.
  const uint32_t uTipo = pSector->EsOrilla() ? 11u : pSector->m_uMaterial;
  return uTipo < 12 ? kPasos[uTipo][iPie] : 0;
}

void TocaSonidoPaso(const TVector3& vPos, CSector* pSector, int32_t iPie, bool bCorriendo, float fVolumen) {
  // A null sector yields code 0, so the sector is dereferenced only when it exists.
  if (const uint32_t u = CodigoSonidoPaso(pSector, iPie, bCorriendo))
    TocaSonido(u, vPos, pSector->GetIndiceEscenario(), nullptr, fVolumen);
}

void DisparaSonidosSecuencia(const TSecuenciaAni& s, float fViejo, float fNuevo, const TVector3& vPos,
                             CSector* pSector, CBicho* pPropietario) {
  if (!pSector) return;
  for (const TSonidoSecuencia& so : s.m_aSonidos) {
    if (!EnVentanaSonido(fViejo, fNuevo, so.iFrame, s.m_iFrames)) continue;
    if (so.bLogico && pPropietario) EmiteSonidoLogico(so.uFli, vPos, pSector, pPropietario);
    TocaSonido(so.uFli, vPos, pSector->GetIndiceEscenario(), nullptr, so.fVolumen);
  }
  for (const TPasoSecuencia& p : s.m_aPasos)
    if (EnVentanaSonido(fViejo, fNuevo, p.iFrame, s.m_iFrames))
      TocaSonidoPaso(vPos, pSector, p.iPie, p.bCorriendo != 0, p.fVolumen);
}
