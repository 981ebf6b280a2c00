#pragma once
// The sector map of one scenario and the world's array of maps (indexed by scenario). A map owns
// its sectors (one allocation: the first group, then the second group, the DOBLE sectors that can
// lie over others), its sides, points and zones, its sector hash and its two unit grids.
#include <cstdint>

#include "Juego/Mundo/Rejilla.h"
#include "Juego/Mundo/RejillaSectores.h"
#include "Juego/Mundo/Sector.h"

class CMapasSectores;
class GECamara;
class IBicho;
struct TPunto2F;
struct TCondicionesSector;

class CMapaSectores {
 public:
  CMapaSectores() = default;
  ~CMapaSectores() { Libera(); }
  CMapaSectores(const CMapaSectores&) = delete;
  CMapaSectores& operator=(const CMapaSectores&) = delete;

  // Takes the loaded arrays (owned from now on: sectors with both groups in one allocation,
  // sides, points, zones) and sets the map up: box, passes at 1, both unit grids. False, with
  // nothing kept, when there is no first-group sector or no point, or a grid cannot be made.
  // `pVertices` (owned, may be null) holds each side's start point at the side's index; `pCaja`
  // (x min, y min, x max, y max, z min, z max), when given, is the box already computed.
  bool Monta(CSector* pSectores, uint32_t nSectores1, uint32_t nSectores2, TPuntoSector* pPuntos,
             uint32_t nPuntos, CLadoSector* pLados, uint32_t nLados, CZonaSectores* pZonas, uint32_t nZonas,
             TPuntoSector* pVertices = nullptr, const float* pCaja = nullptr);
  // Frees everything and leaves the map not loaded.
  void Libera();

  // Sector number n over both groups; n < m_nSectores1 + m_nSectores2.
  CSector* GetSectorPorIndice(uint32_t n) const {
    return n < m_nSectores1 ? &m_pSectores1[n] : &m_pSectores2[n - m_nSectores1];
  }
  CSector* GetSector1(uint32_t i) const { return i < m_nSectores1 ? &m_pSectores1[i] : nullptr; }
  CSector* GetSector2(uint32_t i) const { return i < m_nSectores2 ? &m_pSectores2[i] : nullptr; }
  uint32_t GetNumSectores() const { return m_nSectores1 + m_nSectores2; }
  uint32_t IndiceEnGrupo(const CSector* pSector) const;
  CZonaSectores* GetZona(uint32_t i) const { return i < m_nZonas ? &m_pZonas[i] : nullptr; }
  int32_t BuscaZona(const char* szNombre) const;
  CZonaSectores* BuscaZonaPorNombre(const char* szNombre) const;
  int32_t IndiceDeZona(const CZonaSectores* pZona) const;
  CSector* BuscaSectorPorNombre(const char* szNombre) const;

  // Zones added at world initialisation.
  bool AmpliaZonas(uint32_t n);
  // Names the next free slot (the caller makes room first); -1 when none is free.
  int32_t AnadeZona(const char* szNombre);
  void MarcaZonaEnPoligono(const char* szZona, const CPoligono2DAristas& poligono);
  void MarcaZonaEnTodos(const char* szZona);

  // Solid walls: border sides (with bBorde) and sides under a wall more than 50 high become
  // SOLIDA, and GOLPEABLE too with bGolpeable.
  void MarcaParedesSolidas(bool bBorde, bool bGolpeable);
  // The solid-wall pass with the scenario's flags the loader stored, then the wall groups; once
  // per map (the world's set-up calls it after a start and after a load).
  void PreparaParedes();
  // Numbers the groups of connected solid sides meeting at 30 degrees or less.
  void NumeraGruposParedes();
  void NumeraGrupoPared(CLadoSector* pLado, int16_t nGrupo);

  // Lookups by point: null outside [min, max) of the map's box.
  CSector* GetSector2D(float x, float y) const;
  CSector* GetSector2DSinDobles(float x, float y) const;
  CSector* GetSector2DFiltrado(const TVector2& p, bool (*fnPredicado)(const CSector*)) const;
  CSector* GetSector(float x, float y, float z) const;
  // The sector itself when it holds the point, else a search over its neighbours, else the hash.
  CSector* GetSectorCerca(CSector* pSector, float x, float y);
  // Walking from the start sector, else the hash.
  CSector* BuscaSectorDesde(const TVector3& vInicio, float x, float y, float z, CSector* pInicio) const;
  CSector* BuscaSectorDesde2D(const TVector2& vInicio, float x, float y, CSector* pInicio) const;
  CSector* BuscaSectorFueraMundo(float x, float y) const;
  void GetLimitesHash(TVector2* pMin, TVector2* pMax) const;

  // What a screen point of a camera picks: a sector and a world point (true), or only a world
  // point on the map's box (true, null sector), or nothing (false: the ray misses the box).
  bool PickSector(const TPunto2F& vPantalla, const GECamara& camara, CSector** ppSector, TVector3* pPunto,
                  CLadoSector** ppLado = nullptr, float* pAltura = nullptr);
  // The map's box cut by the ray T..B: the nearer of the first two face hits to T.
  bool CortaRayoConCaja(const TVector3& vT, const TVector3& vB, TVector3* pPunto) const;

  // Sight: OCLUSOR sectors, floors (fences count 30 higher) and the floors of second-group
  // sectors stop the line (LineasSectores.h). Reports the stopping sector, the point and the side;
  // when free, the last sector.
  bool LineaDeVision(const TVector3& a, const TVector3& b, CSector* pSector, CSector** ppSector, TVector3* pPunto,
                     CLadoSector** ppLado) const;
  // Explosions: OCLUSOREXPLOS sectors and floors stop the line.
  bool LineaExplosion(const TVector3& a, const TVector3& b, CSector* pSector, CSector** ppSector,
                      TVector3* pPunto) const;
  // The movement test where every sector, the start included, must belong to the map zone.
  bool TrazaLineaMovimientoEnZona(int32_t iZona, int32_t iMovilidad, const TVector3& a, const TVector3& b,
                                  CSector* pSector, CSector** ppSector, TVector3* pPunto,
                                  const TCondicionesSector* pCondiciones, const IBicho* pMovil) const;

  // Starts a side pass on every map of the set.
  void NuevaPasadaLados();

  uint8_t m_bCargado = 0;
  uint32_t m_nSectores1 = 0;
  CSector* m_pSectores1 = nullptr;  // the allocation of both groups
  uint32_t m_nSectores2 = 0;
  CSector* m_pSectores2 = nullptr;
  uint32_t m_nPuntos = 0;
  TPuntoSector* m_pPuntos = nullptr;
  uint32_t m_nLados = 0;
  CLadoSector* m_pLados = nullptr;
  TPuntoSector* m_pVerticesLados = nullptr;  // side i's start point, for containment
  uint32_t m_nZonas = 0;
  CZonaSectores* m_pZonas = nullptr;
  uint32_t m_nZonasUsadas = 0;
  uint32_t m_nZonasLibres = 0;
  // Bit k: an allied (German) unit stands in zone k; rebuilt every tick.
  uint32_t m_uZonasConAliados[4] = {};
  uint32_t m_uZonasConAlemanes[4] = {};
  CRejilla m_HashBichos;          // 32-unit cells
  CRejilla m_HashBichosVisibles;  // 256-unit cells
  float m_fXMin = 1e8f, m_fYMin = 1e8f, m_fXMax = -10000.0f, m_fYMax = -10000.0f;
  float m_fZMin = 1e8f, m_fZMax = -10000.0f;
  uint32_t m_uPasada = 1;
  uint32_t m_uPasadaLados = 1;
  char m_szNombre[32] = {};
  char m_szFichero[256] = {};
  CRejillaSectores m_HashSectores;
  CMapasSectores* m_pConjunto = nullptr;  // the set the map belongs to; null while loading
  uint8_t m_bParedesFinMundo = 0;     // the scenario's PAREDESSOLIDAS_FINALMUNDO
  uint8_t m_bParedesGolpeables = 0;   // the scenario's PAREDESSOLIDAS_GOLPEABLES
  uint8_t m_bParedesPreparadas = 0;

  // Largest extent of a map on either axis (its unit grids cover the box).
  static constexpr float EXTENSION_MAXIMA = 32768.0f;

 private:
  bool DentroCaja(float x, float y) const { return m_fXMin <= x && x < m_fXMax && m_fYMin <= y && y < m_fYMax; }
  bool PickDesdeArriba(const TVector3& vT, const TVector3& vB, CSector** ppSector, TVector3* pPunto,
                       CLadoSector** ppLado, float* pAltura) const;
  bool PickDesdeAbajo(const TVector3& vT, const TVector3& vB, CSector** ppSector, TVector3* pPunto,
                      CLadoSector** ppLado, float* pAltura) const;
  bool PickDobles(const TVector3& vT, const TVector3& vB, CSector** ppSector, TVector3* pPunto) const;
  bool PickPorCeldas(const TPunto2F& vPantalla, const GECamara& camara, CSector** ppSector, TVector3* pPunto,
                     CLadoSector** ppLado, float* pAltura);
};

class CMapasSectores {
 public:
  CMapasSectores() = default;
  ~CMapasSectores() { Fin(); }
  CMapasSectores(const CMapasSectores&) = delete;
  CMapasSectores& operator=(const CMapasSectores&) = delete;

  // Takes n maps (a new[] array, owned from now on) or, for null, makes n empty ones. 0, or 1 when
  // no array could be had.
  int32_t Init(uint32_t n, CMapaSectores* pMapas);
  // Scenario index of a map of the array; -1 outside it.
  int32_t GetIndice(const CMapaSectores* pMapa) const;
  CMapaSectores* GetMapa(int32_t i) const {
    return i >= 0 && static_cast<uint32_t>(i) < m_nMapas ? &m_pMapas[i] : nullptr;
  }
  CMapaSectores* BuscaPorNombre(const char* szNombre) const;
  // The largest sector count among the maps.
  uint32_t GetMaxNumSectores() const;
  // Destroys every map and frees the array (only when initialised).
  void Fin();
  // Called right after the wall-stretch recomputation of the world's set-up; nothing to do.
  void TrasRecalculoTramos() {}

  CMapaSectores* m_pMapas = nullptr;
  uint32_t m_nMapas = 0;
  uint8_t m_bInicializado = 0;
};

// Starts a sector pass on every map of the map's set (or on the map alone when it has none); when
// the counter would wrap, every mark is cleared and the counters restart at 1.
void NuevaPasadaSectores(CMapaSectores* pMapa);

// The sector of the destination found only by walking from the start sector; null when the walk
// meets a side without neighbour or gives up.
CSector* BuscaSectorRecorriendo(const TVector2& vInicio, const TVector2& vDestino, CSector* pInicio);
// From a sector that is not walkable, crosses sectors along the direction until one is; null when
// a side without neighbour comes first. The point is the crossing moved 0.2 into that sector.
CSector* BuscaSectorTransitableEnDireccion(const TVector2& p, const TVector2& vDireccion, CSector* pInicio,
                                           TVector3* pPunto = nullptr);
// The point moved 0.2 toward the sector's reference point (half the way when nearer), at the
// sector's floor height.
TVector3 PuntoHaciaCentro(const CSector* pSector, TVector2 q);
