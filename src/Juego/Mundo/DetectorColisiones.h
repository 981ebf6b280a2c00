#pragma once
// The collision detector: once per world tick it finds the units whose collision volumes touch
// and tells both sides (a deferred message with a contact record and an entry in each motor's
// contact lists). Pedestrians meet pedestrians through the per-map unit grid by distance alone;
// non-pedestrians meet each other only when one of them moved; vehicles also knock down lamps
// and fences and warn the pedestrians in their run-over zones. It fills the door zones and
// applies the doors' queued sector changes. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/Mundo/Choque.h"

class CDummy;
class CMundo;
class CSector;
class IBicho;
class CContactosMotor;
namespace grabacarga_mundo { class CContexto; }
class CSeccionPerfil;

// The pair table: records that never move while it grows, so that the addresses posted with the
// messages stay valid until the next pass empties it.
class CTablaChoques {
 public:
  static constexpr uint32_t TAM_BLOQUE = 256;
  // A new record, or null when no storage can be had.
  TChoque* Nuevo();
  void Vacia() { m_n = 0; }
  // Keeps room for at least that many records.
  bool Reserva(uint32_t uCapacidad);
  void Libera();
  uint32_t Num() const { return m_n; }
  const TChoque& operator[](uint32_t i) const { return m_Bloques[i / TAM_BLOQUE][i % TAM_BLOQUE]; }
  bool Valida() const { return m_bValida; }

 private:
  std::vector<std::unique_ptr<TChoque[]>> m_Bloques;
  uint32_t m_n = 0;
  bool m_bValida = true;
};

struct TPuntoEscape {
  TVector3 vPos = {0.0f, 0.0f, 0.0f};
  CSector* pSector = nullptr;
};

class CDetectorColisiones {
 public:
  static constexpr uint32_t CAPACIDAD_INICIAL = 2000;
  static constexpr float ALCANCE_PEATONES = 24.0f;  // pedestrians touch by distance alone
  static constexpr float MARGEN_CAJA = 12.0f;

  CDetectorColisiones();
  virtual ~CDetectorColisiones();
  CDetectorColisiones(const CDetectorColisiones&) = delete;
  CDetectorColisiones& operator=(const CDetectorColisiones&) = delete;

  int32_t Init();
  // The per-tick pass over the world g_pMundo.
  void Run();
  // Fills the unit grids with the walkers as a pass leaves them, so that motors ticking before the
  // next pass (the first tick after a load) see the others where the pass would have put them.
  void RellenaRejillas(CMundo& mundo);
  void LimpiaPuntoEscape();
  // Forgets a unit that leaves the world (its arrays are refilled every pass; this keeps nothing
  // stale between passes).
  void QuitaBicho(const IBicho* pBicho);
  // The saved record, in the world's saved-game section; on reading it rebuilds the tables. 0, or
  // 1 with a log line (reading then leaves the detector not initialised).
  int32_t GrabaCarga(grabacarga_mundo::CContexto& g);

  bool m_bInicializado = false;
  CTablaChoques m_aChoques;
  std::vector<IBicho*> m_aPeatones;
  std::vector<IBicho*> m_aNoPeatonesMovidos;
  std::vector<IBicho*> m_aNoPeatonesQuietos;
  std::vector<CDummy*> m_aDummies;
  // The fences among the colliding units, in list order, so that each moving vehicle walks them
  // alone rather than the whole list.
  std::vector<IBicho*> m_aVallas;
  TPuntoEscape m_PuntoEscape;
  uint32_t m_uCapacidadChoques = 0;

 private:
  void Redimensiona();
  int32_t FallaGrabaCarga(grabacarga_mundo::CContexto& g);
  void ExtraeSubListas(CMundo& mundo);
  void DetectaPeatonEnCeldas(IBicho* p);
  void DetectaPeatonContraCelda(IBicho* p, int32_t iColumna, int32_t iFila);
  void DetectaZonasPuerta(CMundo& mundo, IBicho* p);
  void DetectaNoPeatonContraNoPeatones(size_t iA);
  void ReportaChoqueNoPeatones(IBicho* a, IBicho* b);
  void DetectaNoPeatonContraPeatones(IBicho* u);
  void DetectaDummyContraPeatones();
  void DetectaFarolas(CMundo& mundo, IBicho* v);
  void DetectaVallas(CMundo& mundo, IBicho* v);
  void DetectaZonaAtropello(IBicho* v);
  // A record about `pSobre` (its position now), posted to `pDestino` with the message; null when
  // the table has no storage (nothing is posted then).
  TChoque* Reporta(IBicho* pDestino, IBicho* pSobre, int32_t iMensaje);
  CSeccionPerfil* Seccion(int32_t i);

  CMundo* m_pMundo = nullptr;
  uint32_t m_uGeneracionPerfil = ~0u;
  CSeccionPerfil* m_apSecciones[9] = {};
};

// The motor contacts of a unit (null when it has no motor).
CContactosMotor* ContactosDe(IBicho* pBicho);
// The direction between two points as a 32-bit binary angle, truncated toward zero.
uint32_t AnguloBinarioDireccion(float dx, float dy);
