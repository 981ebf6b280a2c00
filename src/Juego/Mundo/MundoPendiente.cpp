// The world's readers and tick steps whose Parts come later: each does the least its caller needs.
// STAND-IN(subsystem 8): zones
// holding units and the explosions' hits.
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Mundo.h"

void CMundo::RevisaZonasConBichos() {}

// Each explosion grows; one whose ticks are spent is released and deleted (its hits come later).
void CMundo::ActualizaExplosiones() {
  CIteradorLista<CExplosion*> it;
  for (it.Comienza(m_lExplosiones); !it.AlFinal();) {
    CExplosion* pExplosion = it.Actual();
    pExplosion->Crece();
    if (pExplosion->HaTerminado()) {
      pExplosion->Libera();
      delete pExplosion;
      it.BorraActual();
    } else {
      it.Siguiente();
    }
  }
  it.Termina();
}
