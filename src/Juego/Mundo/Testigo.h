#pragma once
// The witness marker (world member m_pTestigo): a marker the interface puts on a point of the
// world. Enemy units whose sight covers the point apply as witnesses, and the marker hands the
// shown sight to one witness after another. Its picture is the graphic "Testigo" of
// DATA\INTERFAZ\TESTIGO.GRL, an entity of the 3D scene of the scenario it stands in. Units are
// held by safe reference: a unit deleted while applying or chosen simply drops out. Main thread
// only.
#include <cstdint>
#include <memory>

#include "Base/Lista.h"
#include "Base/RefSegura.h"
#include "Base/Vectores.h"

class CSector;
class CStreamGrabacarga;
class GEEntidadVisual;
class GEFondo3D;
class GELibreriaGrafica;
class IBicho;

struct TCandidatoTestigo {
  CRefSegura<IBicho> m_pBicho;
  uint8_t m_bPide = 0;   // applied since its last turn
  int32_t m_iEdad = 0;   // hand-overs passed without applying
};

class CTestigo {
 public:
  static constexpr uint32_t PERIODO = 100, PERIODO_MINIMO = 25;
  static constexpr int32_t EDAD_MAXIMA = 5;

  CTestigo();
  ~CTestigo();
  CTestigo(const CTestigo&) = delete;
  CTestigo& operator=(const CTestigo&) = delete;

  // Loads the library (a failure is logged and the marker works without it) and makes the hidden
  // entity in scenario 0's scene when there is one. 0.
  int32_t Init();
  // Sector, counters and chosen unit cleared (before a saved marker is read).
  void Reinicia();
  // After a load: library and entity made again, in the marker's scenario, shown when active. 0.
  int32_t RecreaVisual();
  void Muestra();
  void Oculta();
  // Stores position and sector and carries the entity (nothing for a null sector).
  void Mueve(const TVector3& vPos, CSector* pSector);
  // Only a unit with an active sight: its record refreshed, or a new one at the front.
  void AnadeCandidato(IBicho* pBicho);
  // The hand-over step of the world tick.
  void Run();
  void Libera();
  // The saved body (write flag, stream): 0 or 1. A load makes the picture again; a failed one
  // leaves the marker released.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream);

  // The hand-over period now: 100 ticks, or 100 over the pending count, at least 25.
  uint32_t GetPeriodo() const;
  IBicho* GetElegido() const { return m_pElegido.Get(); }
  GEEntidadVisual* GetEntidad() const { return m_pEntidad; }

  uint8_t m_bInicializado = 0;
  float m_fX = 0, m_fY = 0, m_fZ = 0;
  uint8_t m_bActivo = 0;
  CSector* m_pSector = nullptr;
  CLista<TCandidatoTestigo*> m_lCandidatos;  // walking order: new at the front, last witness at the back
  uint32_t m_uContador = 0;
  int32_t m_iPendientes = 0;
  CRefSegura<IBicho> m_pElegido;
  GEEntidadVisual* m_pEntidad = nullptr;
  std::unique_ptr<GELibreriaGrafica> m_pLibreria;
  int32_t m_iEscenario = 0;

 private:
  void CargaLibreria();
  // The entity in the scenario's scene, hidden at the origin; nothing without a scene.
  void CreaEntidad(int32_t iEscenario);
  void LiberaEntidad();
  void LiberaCandidatos();
  void Coloca();
  static bool TieneVista(const TCandidatoTestigo& c);
};
