#pragma once
// Sectors and their sides: the convex walkable polygons a scenario's ground is cut into. Sides run
// counter-clockwise, so a sector's inside lies to the left of every side. Floor heights come only
// from CSector::GetAltura.
#include <cstdint>

#include "Base/Vectores.h"

class CMapaSectores;
class CSector;
class IBicho;
class CElementoChocable;
class CPoligono2DAristas;
struct TTramoPared;
template <class T>
class CLista;
template <class T>
class CArrayDin;

using TPuntoSector = TVector2;

// Sector kinds (m_uTipo).
enum ETipoSector : uint8_t { TIERRA = 0, NIEVE = 1, AGUA = 2, ORILLA = 3, SUBMARINO = 4 };

// Sector flags (CSector::m_uFlags).
constexpr uint32_t SECTOR_TRANSITABLE = 0x1;
constexpr uint32_t SECTOR_OCLUSOR = 0x2;
constexpr uint32_t SECTOR_PLANO = 0x4;
constexpr uint32_t SECTOR_DOBLE = 0x8;
constexpr uint32_t SECTOR_NOVISTAS = 0x10;
constexpr uint32_t SECTOR_SOLOAGACHADO = 0x20;
constexpr uint32_t SECTOR_OCLUSOREXPLOS = 0x40;
constexpr uint32_t SECTOR_RALENTIZA = 0x80;
constexpr uint32_t SECTOR_ENTERRABLE = 0x100;
constexpr uint32_t SECTOR_ESCALERA = 0x200;
constexpr uint32_t SECTOR_DEJAN_HUELLAS = 0x400;
constexpr uint32_t SECTOR_ALAMBRADA = 0x800;
constexpr uint32_t SECTOR_SOLO_CANIJOS = 0x1000;
constexpr uint32_t SECTOR_VALLA = 0x2000;
constexpr uint32_t SECTOR_VALLA_OCLUSORA = 0x4000;
constexpr uint32_t SECTOR_SOMBRA = 0x8000;
constexpr uint32_t SECTOR_HASTA_TECHO = 0x10000;
constexpr uint32_t SECTOR_FUERA_MAPA = 0x20000;
constexpr uint32_t SECTOR_CUBIERTO = 0x100000;
constexpr uint32_t SECTOR_FUERA_DE_MUNDO = 0x200000;
constexpr uint32_t SECTOR_HAY_BICHOS_ESQUIV = 0x400000;
constexpr uint32_t SECTOR_AUTOTRANSFER = 0x800000;
constexpr uint32_t SECTOR_PUERTA_INTERIOR = 0x1000000;
constexpr uint32_t SECTOR_EXCLUIDO_BUSQUEDA = 0x2000000;

// Side flags (CLadoSector::m_uFlags).
constexpr uint32_t LADO_ESCALABLE = 0x1;
constexpr uint32_t LADO_SIN_ENCARAMAR = 0x2;
constexpr uint32_t LADO_SIN_SOLIDA = 0x8;
constexpr uint32_t LADO_SIN_ESCALA = 0x10;
constexpr uint32_t LADO_ESCALA = 0x10000;  // occupied: a ladder or a sector door (m_pEscala)
constexpr uint32_t LADO_BAJADA = 0x20000;
constexpr uint32_t LADO_ENCARAMABLE = 0x40000;
constexpr uint32_t LADO_SOLIDA = 0x80000;
constexpr uint32_t LADO_GOLPEABLE = 0x100000;
constexpr uint32_t LADO_ESCALA_DESPLEGABLE = 0x200000;

constexpr float SIN_SALTO = 1e8f;  // m_fSalto of a side without twin

// One named zone of a map.
struct CZonaSectores {
  int32_t m_iValor = 0;
  uint32_t m_uValor = 0;
  char m_szNombre[32] = {};
  uint8_t m_bUsada = 0;
  uint32_t m_uPresencia = 0;  // bit 0 allies in the zone, bit 1 Germans (rebuilt every tick)
};

// A free area of a sector cut out by the colliders registered in it (built by the wall-stretch
// service): the area holds a point that lies strictly left of every edge.
struct TAristaArea {
  float x0, y0, x1, y1;
};
struct TAreaSector {
  int32_t m_iId = 0;
  int32_t m_nAristas = 0;
  TAristaArea* m_pAristas = nullptr;  // owned
  uint32_t m_uMarcaPasada = 0;

  TAreaSector() = default;
  ~TAreaSector() { delete[] m_pAristas; }
  TAreaSector(TAreaSector&& o) noexcept
      : m_iId(o.m_iId), m_nAristas(o.m_nAristas), m_pAristas(o.m_pAristas), m_uMarcaPasada(o.m_uMarcaPasada) {
    o.m_pAristas = nullptr;
    o.m_nAristas = 0;
  }
  TAreaSector& operator=(TAreaSector&& o) noexcept {
    if (this == &o) return *this;
    delete[] m_pAristas;
    m_iId = o.m_iId;
    m_nAristas = o.m_nAristas;
    m_pAristas = o.m_pAristas;
    m_uMarcaPasada = o.m_uMarcaPasada;
    o.m_pAristas = nullptr;
    o.m_nAristas = 0;
    return *this;
  }
  TAreaSector(const TAreaSector&) = delete;
  TAreaSector& operator=(const TAreaSector&) = delete;
  bool Contiene(float x, float y) const;
};

// A fence crossing kept in the transfer list of the sector where the jump starts.
struct TCruceValla {
  TVector3 vDespegue;
  TVector3 vAterrizaje;
  CSector* pSectorAterrizaje = nullptr;
  uint32_t uMarcaPasada = 0;
  IBicho* pValla = nullptr;
};

class CLadoSector {
 public:
  bool EsEscalable() const { return (m_uFlags & LADO_ESCALABLE) != 0; }
  bool TieneEscala() const { return (m_uFlags & LADO_ESCALA) != 0; }
  bool EsBajada() const { return (m_uFlags & LADO_BAJADA) != 0; }
  bool EsEncaramable() const { return (m_uFlags & LADO_ENCARAMABLE) != 0; }
  bool EsSolida() const { return (m_uFlags & LADO_SOLIDA) != 0; }
  bool EsGolpeable() const { return (m_uFlags & LADO_GOLPEABLE) != 0; }
  bool EsEscalaDesplegable() const { return (m_uFlags & LADO_ESCALA_DESPLEGABLE) != 0; }
  // The twin may take a ladder: it is ESCALA_DESPLEGABLE without ESCALA, and this side's sector is
  // walkable and neither barbed wire nor small-units-only.
  bool PuedeDesplegarEscala() const;
  // The twin holds a deployed ladder (ESCALA_DESPLEGABLE and ESCALA) whose record shows no user.
  bool EscalaDesplegadaLibre() const;

  // Visit mark against the side pass of the owner's map.
  void MarcaVisitado();
  bool Visitado() const;
  // The same mark against the map's sector pass (NuevaPasadaSectores), for walks over the sector
  // graph that stamp sectors and sides in one pass.
  void MarcaVisitadoSectores();
  bool VisitadoSectores() const;

  // One occupant per side and twin, a ladder or a sector door: false when this side or its twin
  // is occupied; otherwise both get the unit and ESCALA. Quita clears both.
  bool PonEscala(IBicho* pEscala);
  void QuitaEscala();
  // The door unit must publish its sector-door record.
  bool PonPuertaSector(IBicho* pPuerta);
  // True when this side and its twin were occupied; both are cleared.
  bool QuitaPuertaSector();

  // Standing points for crossing the side: one inside the owner, one inside the neighbour, each at
  // its sector's floor height.
  void PuntosDeCruce(TVector3* pDentro, TVector3* pFuera) const;

  // No initialisers: the loader sets every field of the sides it reads (a map's sides are one
  // large array, written once); `CLadoSector{}` gives a zeroed side.
  TPuntoSector* m_pPunto1;  // start point (into the map's points)
  TPuntoSector* m_pPunto2;  // end point: the next side's start point
  float m_fAltura1, m_fAltura2;  // owner's floor at the start and end point
  float m_fDx, m_fDy;            // end minus start
  CSector* m_pSector;            // owner
  CSector* m_pVecino;            // sector across; null on the border
  CLadoSector* m_pGemelo;        // the neighbour's side over the same points, reversed
  IBicho* m_pEscala;             // occupant: a ladder or a sector door
  float m_fSalto;                // step to the twin (SIN_SALTO without one)
  uint32_t m_uFlags;
  uint32_t m_uMarcaPasada;
  int16_t m_nGrupo;              // group of connected solid sides; -1 after loading
  CArrayDin<TTramoPared>* m_pTramos;  // the wall-stretch service's list; it frees it
};

class CSector {
 public:
  bool EsTransitable() const { return (m_uFlags & SECTOR_TRANSITABLE) != 0; }
  bool EsOclusor() const { return (m_uFlags & SECTOR_OCLUSOR) != 0; }
  bool EsPlano() const { return (m_uFlags & SECTOR_PLANO) != 0; }
  bool EsDoble() const { return (m_uFlags & SECTOR_DOBLE) != 0; }
  bool DibujaVistas() const { return (m_uFlags & SECTOR_NOVISTAS) == 0; }
  bool EsSoloAgachado() const { return (m_uFlags & SECTOR_SOLOAGACHADO) != 0; }
  bool EsOclusorExplosiones() const { return (m_uFlags & SECTOR_OCLUSOREXPLOS) != 0; }
  bool Ralentiza() const { return (m_uFlags & SECTOR_RALENTIZA) != 0; }
  bool EsEnterrable() const { return (m_uFlags & SECTOR_ENTERRABLE) != 0; }
  bool EsEscalera() const { return (m_uFlags & SECTOR_ESCALERA) != 0; }
  bool DejaHuellas() const { return (m_uFlags & SECTOR_DEJAN_HUELLAS) != 0; }
  bool EsAlambrada() const { return (m_uFlags & SECTOR_ALAMBRADA) != 0; }
  bool EsSoloCanijos() const { return (m_uFlags & SECTOR_SOLO_CANIJOS) != 0; }
  bool EsValla() const { return (m_uFlags & SECTOR_VALLA) != 0; }
  bool EsVallaOclusora() const { return (m_uFlags & SECTOR_VALLA_OCLUSORA) != 0; }
  bool EsSombra() const { return (m_uFlags & SECTOR_SOMBRA) != 0; }
  bool EsHastaTecho() const { return (m_uFlags & SECTOR_HASTA_TECHO) != 0; }
  bool EsFueraMapa() const { return (m_uFlags & SECTOR_FUERA_MAPA) != 0; }
  bool EsCubierto() const { return (m_uFlags & SECTOR_CUBIERTO) != 0; }
  bool EsFueraMundo() const { return (m_uFlags & SECTOR_FUERA_DE_MUNDO) != 0; }
  bool HayBichosEsquivables() const { return (m_uFlags & SECTOR_HAY_BICHOS_ESQUIV) != 0; }
  bool EsAutoTransfer() const { return (m_uFlags & SECTOR_AUTOTRANSFER) != 0; }
  bool EsPuertaInterior() const { return (m_uFlags & SECTOR_PUERTA_INTERIOR) != 0; }
  bool EsExcluidoBusqueda() const { return (m_uFlags & SECTOR_EXCLUIDO_BUSQUEDA) != 0; }
  bool EsTierra() const { return m_uTipo == TIERRA; }
  bool EsNieve() const { return m_uTipo == NIEVE; }
  bool EsAgua() const { return m_uTipo == AGUA; }
  bool EsOrilla() const { return m_uTipo == ORILLA; }
  bool EsSubmarino() const { return m_uTipo == SUBMARINO; }
  bool EsTierraONieve() const { return m_uTipo == TIERRA || m_uTipo == NIEVE; }
  bool EsAcuatico() const { return m_uTipo == AGUA || m_uTipo == ORILLA || m_uTipo == SUBMARINO; }
  bool EsAguaProfunda() const { return m_uTipo == AGUA || m_uTipo == SUBMARINO; }
  bool EsPisable() const { return m_uTipo == TIERRA || m_uTipo == NIEVE || m_uTipo == ORILLA; }
  // Zones a sector can belong to (one bit each).
  static constexpr int32_t MAX_ZONAS = 128;
  bool EnZona(uint32_t k) const { return k < uint32_t(MAX_ZONAS) && (m_uZonas[k >> 5] >> (k & 31)) & 1u; }

  float GetAltura(float x, float y) const { return EsPlano() ? m_fC : m_fA * x + m_fB * y + m_fC; }

  // The value of a flag of the mission-data name table (TRANSITABLE, OCLUSOR, NOVISTAS,
  // SOLOAGACHADO, OCLUSOREXPLOS), names compared without regard to case; 0 for an unknown name,
  // logged when `bInforma`. `pError` receives 1 for an unknown name, else 0.
  static uint32_t FlagPorNombre(const char* szNombre, bool bInforma, int32_t* pError = nullptr);

  // Point in the polygon by the quadrants its vertices occupy around the point; a vertex at the
  // point counts as inside. False outside the box.
  bool ContienePunto2D(const TVector2& p) const;
  bool SolapaCon(const CSector& otro) const;
  bool EsVecino(const CSector* pSector) const { return GetLadoHacia(pSector) != nullptr; }
  // The first side whose neighbour is the sector; null when none.
  CLadoSector* GetLadoHacia(const CSector* pSector) const;
  // The side of this sector that shares the given end point of `pLado`: the next one when the
  // point is the side's end point, else the previous one.
  CLadoSector* GetLadoContiguo(const CLadoSector* pLado, const TPuntoSector* pPunto) const;
  // Moves the point 0.2 towards m_vCentro in x and y (half the squared distance when that is
  // below 0.2); a point at the centre stays.
  void AcercaAlCentro(TVector2& p) const;
  void AcercaAlCentro(TVector3& p) const;
  void RecalculaCentro();
  void GetAlturasMinMax(float* pMin, float* pMax) const;
  // Id of the first free area that holds the point; -1 without areas or when none does.
  int32_t GetIndiceArea(const TVector2& p) const;
  // The first entry of the collider list, of this sector's scenario, whose volume holds the point
  // in plan where the entry stands; null in a sector without avoidable units or when none does.
  CElementoChocable* BuscaChocableEnPunto(const TVector3& p) const;
  // The water current as a vector (direction steps of 5.625 degrees, length the strength).
  void GetCorriente(TVector2* pCorriente) const;
  // Strength clamped to 0..3; the binary angle as a signed value.
  void SetCorriente(int32_t iFuerza, int32_t iAngulo);
  void SetAlturaPlana(float z);
  // Whether the zone set holds any of the zone indices.
  bool EnAlgunaZona(const int32_t* pZonas, int32_t nZonas) const;
  void MarcaZonaSiSolapa(int32_t iZona, const CPoligono2DAristas& poligono);
  // The sectors lying under this second-group sector (appended to the list).
  void BuscaSectoresCubiertos(CLista<CSector*>& lista);
  // Scenario index of the sector's map in its map set; -1 when the map has no set.
  int32_t GetIndiceEscenario() const;
  // The sector lies in one of its scenario's alternative-shadow zones (the running world's).
  bool EnZonaSombraAlternativa() const;

  // Visit marks against the sector pass of the map.
  void MarcaVisitado();
  bool Visitado() const;
  void MarcaArea(int32_t iArea);
  bool AreaVisitada(int32_t iArea) const;

  // Laid out for the point tests: box, vertices and side count first, in one cache line.
  float m_fXMin = 0, m_fXMax = 0, m_fYMin = 0, m_fYMax = 0;
  // The start points of the sides in order, copied side by side into one array of the map, so
  // that containment reads them without going through the sides (null: read through the sides).
  const TPuntoSector* m_pVertices = nullptr;
  uint32_t m_nLados = 0;
  uint32_t m_uFlags = 0;
  CLadoSector* m_pLados = nullptr;  // into the map's sides
  float m_fA = 0, m_fB = 0, m_fC = 0;  // floor z = a x + b y + c
  uint32_t m_uMarcaPasada = 0;
  CMapaSectores* m_pMapa = nullptr;
  TVector3 m_vCentro = {0, 0, 0};   // mean of the vertices and of the floor heights at them
  uint8_t m_uTipo = TIERRA;
  uint8_t m_uMaterial = 0;
  uint8_t m_uCorriente = 0;  // low 6 bits direction (5.625 degree steps), high 2 bits strength
  uint32_t m_nIndice = 0;    // number in the map over both groups
  uint32_t m_uZonas[4] = {};
  uint32_t m_pBloqueo = 0;   // blocking word: non-zero refuses the sector to walkability tests
  uint32_t m_uZonaExtra = 0;  // extra-zone word: mobility 7 keeps out while it is not 0 (nothing sets it yet)
  int32_t m_iContadorBichos = 0;  // units that counted themselves in (the units' sector counter)
  int32_t m_iMinas = 0;  // enemy land mines laid in it (never below 0)
  CLista<CElementoChocable*>* m_pChocables = nullptr;  // owned
  CArrayDin<TAreaSector>* m_pAreas = nullptr;          // owned
  CArrayDin<TCruceValla>* m_pTransfers = nullptr;      // owned
  char* m_szNombre = nullptr;  // owned, may be null
  IBicho* m_pTransfer = nullptr;
  IBicho* m_pEscala = nullptr;

  // Frees the owned lists and the name.
  void LiberaListas();
};

// The point of the side's segment nearest to the point.
void ProyectaPuntoEnLado(const TVector2& p, const CLadoSector& lado, TVector2* pSalida);
