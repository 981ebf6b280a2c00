#pragma once
// The sounds and footsteps a sequence fires as its frame passes their marks, and the footstep
// sound of the ground under a position. Physical sounds are view state; logical ones reach units.
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class CSector;
struct TSecuenciaAni;

// Whether an event at frame e fires in an advance from fViejo to fNuevo: fViejo <= e < fNuevo, or,
// when the advance wrapped (fViejo > fNuevo), fViejo <= e <= iFrames or e < fNuevo.
bool EnVentanaSonido(float fViejo, float fNuevo, int32_t e, int32_t iFrames);
// Plays the sequence's sounds and footsteps whose marks the advance passed (nothing without a
// sector). A logical sound is also emitted to the units when the animator has an owner.
void DisparaSonidosSecuencia(const TSecuenciaAni& s, float fViejo, float fNuevo, const TVector3& vPos,
                             CSector* pSector, CBicho* pPropietario);
// The four-character code of a footstep (foot 0 to 3) on the ground of a sector; 0 for none.
uint32_t CodigoSonidoPaso(const CSector* pSector, int32_t iPie, bool bCorriendo);
// Plays the footstep sound of the ground under a position.
void TocaSonidoPaso(const TVector3& vPos, CSector* pSector, int32_t iPie, bool bCorriendo, float fVolumen);
