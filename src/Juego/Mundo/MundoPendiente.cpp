// The world's readers and tick steps whose Parts come later: each does the least its caller needs.
// STAND-IN(subsystem 8): light mode, floating zones, exit points, explosion detectors, street
// lamps, decorations, footprint tone, climbable walls, fence crossings, zones holding units, sight
// rays and the explosions' hits.
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Mundo.h"

namespace {
template <class T>
void BorraTodos(CLista<T*>& lista) {
  for (auto* n = lista.Primero(); n; n = lista.Siguiente(n)) delete n->m_Elemento;
  lista.Vacia();
}
}  // namespace

int32_t CMundo::LeeLuzAmbiente(const CMsb*) { return 0; }
int32_t CMundo::LeeZonasFlotantes(const CMsb*) { return 0; }
int32_t CMundo::LeeExitPoints(const CMsb*) { return 0; }
int32_t CMundo::LeeDetectoresExplosion(const CMsb*) { return 0; }
int32_t CMundo::LeeFarolas(const CMsb*) { return 0; }
int32_t CMundo::LeeChuminadas(const CMsb*) { return 0; }
int32_t CMundo::LeeTonoHuellas(const CMsb*) { return 0; }
int32_t CMundo::CreaMurosEscalables() { return 0; }
void CMundo::CreaAccesosVallas() {}
void CMundo::RevisaZonasConBichos() {}
void CMundo::DibujaRayosVista() {}

void CMundo::ActualizaZonasPuerta() {
  for (auto* n = m_lZonasPuerta.Primero(); n; n = m_lZonasPuerta.Siguiente(n)) n->m_Elemento->VaciaBichos();
}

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

void CMundo::ActualizaChuminadas() {
  CIteradorLista<CChuminada*> it;
  for (it.Comienza(m_lChuminadas); !it.AlFinal();) {
    CChuminada* pChuminada = it.Actual();
    pChuminada->Run();
    if (pChuminada->HaTerminado()) {
      delete pChuminada;
      it.BorraActual();
    } else {
      it.Siguiente();
    }
  }
  it.Termina();
}

void CMundo::DestruyeDetectores() { BorraTodos(m_lDetectoresExplosion); }
void CMundo::DestruyeFarolas() { BorraTodos(m_lFarolas); }
void CMundo::DestruyeFocos() { BorraTodos(m_lFocos); }
void CMundo::DestruyeZonasPuerta() { BorraTodos(m_lZonasPuerta); }
void CMundo::DestruyeChuminadas() { BorraTodos(m_lChuminadas); }
