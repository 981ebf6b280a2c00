#include "Juego/Animacion/SonidosSecuencia.h"

#include "Juego/Animacion/SecuenciaAni.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"

namespace {

constexpr uint32_t Fli(const char (&sz)[5]) {
  return uint32_t(uint8_t(sz[0])) << 24 | uint32_t(uint8_t(sz[1])) << 16 | uint32_t(uint8_t(sz[2])) << 8 |
         uint32_t(uint8_t(sz[3]));
}

// Per ground type (the shore is type 11), the codes of the four feet. Running selects a table of
// the same rows, so it does not change the sound.
constexpr uint32_t kPasos[12][4] = {
    {Fli("PAH1"), Fli("PAH2"), Fli("PAH3"), Fli("PAH2")}, {Fli("PAH3"), Fli("PAH4"), Fli("PAH1"), Fli("PAH4")},
    {Fli("PSF1"), Fli("PSF2"), Fli("PSF4"), Fli("PSF2")}, {Fli("PSF3"), Fli("PSF4"), Fli("PSF1"), Fli("PSF4")},
    {Fli("PSF2"), Fli("PSF3"), Fli("PSF1"), Fli("PSF3")}, {Fli("PAM1"), Fli("PAM2"), Fli("PAM3"), Fli("PAM2")},
    {Fli("PAH5"), Fli("PAH3"), Fli("PAH1"), Fli("PAH3")}, {Fli("PAH2"), Fli("PAH4"), Fli("PAH3"), Fli("PAH4")},
    {Fli("PAH1"), Fli("PAH3"), Fli("PAH2"), Fli("PAH3")}, {Fli("PSF4"), Fli("PSF1"), Fli("PSF2"), Fli("PSF1")},
    {Fli("PAH3"), Fli("PAH4"), Fli("PAH1"), Fli("PAH4")}, {Fli("PAA1"), Fli("PAA2"), Fli("PAA3"), Fli("PAA2")},
};

}  // namespace

bool EnVentanaSonido(float fViejo, float fNuevo, int32_t e, int32_t iFrames) {
  if (e < 0) return false;  // a mark that was not found
  const float f = float(e);
  if (fViejo <= fNuevo) return fViejo <= f && f < fNuevo;
  return (fViejo <= f && e <= iFrames) || f < fNuevo;
}

uint32_t CodigoSonidoPaso(const CSector* pSector, int32_t iPie, bool /*bCorriendo*/) {
  if (!pSector || iPie < 0 || iPie > 3) return 0;
  const uint32_t uTipo = pSector->EsOrilla() ? 11u : pSector->m_uMaterial;
  return uTipo < 12 ? kPasos[uTipo][iPie] : 0;
}

void TocaSonidoPaso(const TVector3& vPos, CSector* pSector, int32_t iPie, bool bCorriendo, float fVolumen) {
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
