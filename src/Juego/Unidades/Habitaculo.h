#pragma once
// A unit's cabin: the seats of a vehicle, a static gun or nest, a house, a lift or a chair, the
// passengers aboard, seat reservations and the entry and exit sequences per physical state. It
// publishes on its owner whether the owner can be boarded and driven and which side it shows.
// Main thread only; the passenger walk holds the passenger list (boarding is refused meanwhile).
#include <cstdint>

#include "Base/Lista.h"
#include "Base/Vectores.h"
#include "Juego/GestorVentanas/IBicho.h"

class CBicho;
class CCampoGrabacarga;
class CMsb;
class CStreamGrabacarga;
class CSector;
class CVolumenColision;
class DebugTraceList;
struct TPlazaHabitaculo;

// An entry or exit sequence of a seat for one physical state.
struct TSecuenciaPlaza {
  uint8_t bPresente = 0;
  int32_t iSecuencia = -1;
};

// Exterior representations of a seat (EXTERIOR / TIPO_REPRESENTACION).
enum TRepresentacionExterior : int32_t {
  EXT_EN_TORRETA = 0,
  EXT_DISPARADOR_CANION_ESTATICO = 1,
  EXT_VIGIA_CANION_ESTATICO = 2,
  EXT_NINGUNA = -1,
};

struct TPasajeroHabitaculo;

// One seat of DATOS.
struct TPlazaHabitaculo {
  static constexpr int32_t NUM_SLOTS = 100;
  TSecuenciaPlaza aEntrada[NUM_SLOTS];
  int32_t iAnimDentro = -1;
  TVector3 vXYZDentro{0, 0, 0};
  uint32_t aAnguloDentro = 0;
  TSecuenciaPlaza aSalida[NUM_SLOTS];
  uint8_t bExterior = 0;
  int32_t eRepresentacion = EXT_NINGUNA;
  TVector3 vXYZFuera{0, 0, 0};
  uint32_t aAnguloFuera = 0;
  uint8_t bExteriorOcupado = 0;
  int32_t iIndice = 0;
  uint8_t bPintable = 0;
  uint8_t bConductor = 0;
  uint8_t bUsado = 0;
  uint8_t bUsadoPorConductor = 0;
  TPasajeroHabitaculo* pPasajero = nullptr;
};

// One unit aboard; while uEstado is non-zero it cannot leave.
struct TPasajeroHabitaculo {
  uint8_t bTieneAsiento = 0;
  uint8_t uEstado = 0;
  int32_t iAsiento = 0;
  TPlazaHabitaculo* pAsiento = nullptr;
  CBicho* pBicho = nullptr;
};

struct TReservaHabitaculo {
  CBicho* pBicho = nullptr;
  int32_t iAsiento = 0;
  uint8_t uValor = 0;
};

// MSG_PASAJERO_RECIENENTRADO's record (delivered at once, never posted).
struct TMensajePasajeroEntrado {
  TPasajeroHabitaculo* pPasajero = nullptr;
  int32_t eEstadoFisico = 0;
  uint8_t uValorReserva = 0;
};

// MSG_PASAJERO_RECIENSALIDO's record (delivered at once, never posted).
struct TMensajePasajeroSalido {
  CBicho* pBicho = nullptr;
  uint8_t uEstado = 0;
  uint8_t bUsadoPorConductor = 0;
  int32_t iAsiento = 0;
  uint8_t bUsable = 0;
  int32_t iSecuencia = -1;
  TVector3 vPos{0, 0, 0};
  uint32_t aAngulo = 0;
};

// A local offset and angle of a unit turned into the world by the unit's position, sector (the
// floor height there plus the offset's z; without a sector the origin's z plus the offset's) and
// angle. The output angle is the origin's plus the local one.
void PosMundoDesdeOffsetLocal(const TVector3& vOffset, uint32_t aLocal, const TVector3& vOrigen, CSector* pSector,
                              uint32_t aOrigen, TVector3* pvPos, uint32_t* paAngulo);
// How far from a unit's origin its collision outline lies in the local unit direction (dx, dy),
// pushed out by 0.01; 0.01 for a unit without outline.
float DistanciaContornoLocal(const CVolumenColision* v, float dx, float dy);
// The inverse: a world point (and another angle) in the frame of the origin and its angle; the
// output angle is the other angle minus the origin's.
void OffsetLocalDesdePosMundo(const TVector3& vPunto, uint32_t aOtro, const TVector3& vOrigen, uint32_t aOrigen,
                              TVector3* pvOffset, uint32_t* paAngulo);

class CHabitaculo {
 public:
  // Kinds (TIPO), in the order they are compared.
  enum TTipo : int32_t {
    TIPO_NINGUNO = -1,
    CAMION = 0,
    ZODIAC = 1,
    PATRULLERA = 2,
    TANQUE = 3,
    WILLIS = 4,
    NIDO_AMETRALLADORAS = 5,
    CANION_ESTATICO = 6,
    CASA = 7,
    ASCENSOR = 8,
    SILLA = 9,
  };
  static constexpr int32_t NUM_TIPOS = 10;

  // Cabin flag word.
  static constexpr uint32_t FH_CONDUCTOR_EN_0 = 0x1;       // seat 0 is kept for a driver; side follows
  static constexpr uint32_t FH_BANDO_PASAJEROS = 0x2;      // side follows the passengers
  static constexpr uint32_t FH_TIENE_CONDUCTOR = 0x4;      // has a driver's place
  static constexpr uint32_t FH_PLAZAS_ILIMITADAS = 0x8;    // passengers get no seat
  static constexpr uint32_t FH_COND_TIERRA = 0x10;         // a driver needs VEHICULOS TIERRA
  static constexpr uint32_t FH_COND_AGUA = 0x20;           // ... AGUA
  static constexpr uint32_t FH_COND_BIT18 = 0x40;          // ... bit 18 (which no data sets)
  static constexpr uint32_t FH_PERMITE_OIDO = 0x80;
  static constexpr uint32_t FH_PERMITE_VISTA = 0x100;

  // The kind names as TIPO spells them; null outside 0..9.
  static const char* NombreTipo(int32_t iTipo);
  // The kinds whose passengers' animators ride on the vehicle's graphic (0 to 4 and 6).
  static bool EsTipoVehiculo(int32_t iTipo);

  CHabitaculo();
  ~CHabitaculo();
  CHabitaculo(const CHabitaculo&) = delete;
  CHabitaculo& operator=(const CHabitaculo&) = delete;

  // Reads the HABITACULO node; 0, or 1 (uninitialised) on a missing or wrong DATOS.
  int32_t Init(CBicho* pDueno, const CMsb* pNodo);
  void Libera();
  void PostCarga();
  // The saved record (write flag, stream): 0 or 1. A load re-links passengers and seats; a
  // failed one leaves the cabin released.
  int32_t GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream);
  void Run();
  void Destruye();
  void DebugInfo(DebugTraceList* pTraza);

  // Boarding and leaving.
  TPasajeroHabitaculo* MeteBicho(CBicho* pBicho, int32_t eEstadoFisico);
  bool SacaBicho(CBicho* pBicho, int32_t eEstadoFisico, bool bQuiereSecuencia);
  // Where and how a passenger gets out; position and sector go together or not at all.
  void CalculaSalida(TPasajeroHabitaculo* pPasajero, int32_t eEstadoFisico, bool* pbUsable, TVector3* pvPos,
                     CSector** ppSector, uint32_t* paAngulo, int32_t* piSecuencia);
  int32_t Reserva(CBicho* pBicho, int32_t iAsiento, uint8_t uValor);
  void QuitaReservas(CBicho* pBicho);
  void LiberaAsiento(CBicho* pBicho, int32_t iAsiento);
  void SueltaAnimador(TPasajeroHabitaculo* pPasajero);
  // Whether the cabin may be boarded (its usable byte); the owner's usable-as bits follow at once.
  void SetPermiteEntrar(bool b);

  // Queries.
  bool PuedeConducirlo(const CBicho* pBicho) const;
  TPasajeroHabitaculo* GetConductor() const;
  bool TieneConductor() const;
  int32_t GetNumPasajeros() const { return m_Pasajeros.Num(); }
  TPasajeroHabitaculo* BuscaPasajero(const CBicho* pBicho) const;
  int32_t CuentaPasajerosAliados() const;
  int32_t CuentaPasajerosAlemanes() const;
  TBando GetBando() const;

  // The passenger walk of the passenger managers.
  void ComienzaRecorrido();
  TPasajeroHabitaculo* Actual() const;
  bool EsFin() const { return m_Recorrido.AlFinal(); }
  void Siguiente() { m_Recorrido.Siguiente(); }
  void TerminaRecorrido() { m_Recorrido.Termina(); }
  void QuitaActual();

  // Read-only views for the cabin use, the behaviours and the tests.
  int32_t GetTipo() const { return m_iTipo; }
  uint32_t GetFlags() const { return m_uFlags; }
  int32_t GetNumAsientos() const { return m_iNumAsientos; }
  TPlazaHabitaculo* GetAsiento(int32_t i) const { return i >= 0 && i < m_iNumAsientos ? &m_pAsientos[i] : nullptr; }
  const CLista<TPasajeroHabitaculo*>& GetPasajeros() const { return m_Pasajeros; }
  const CLista<TReservaHabitaculo*>& GetReservas() const { return m_Reservas; }
  uint32_t GetContadorCambios() const { return m_uContadorCambios; }

  uint8_t m_bInicializado = 0;
  CBicho* m_pDueno = nullptr;
  int32_t m_iTipo = TIPO_NINGUNO;
  uint32_t m_uFlags = 0;
  int32_t m_iNumAsientos = 0;
  TPlazaHabitaculo* m_pAsientos = nullptr;
  uint8_t m_bTodosPintables = 0;
  int32_t m_iAnimConducirDelante = -1;
  int32_t m_iAnimConducirAtras = -1;
  TVector3 m_vPosDefectoEntrada{0, 0, 0};
  TVector3 m_vPosDefectoSalida{0, 0, 0};
  uint32_t m_aAngDefectoEntrada = 0;
  uint32_t m_aAngDefectoSalida = 0;
  uint8_t m_bChivaBando = 0;
  uint8_t m_bUsaSalidaDefecto = 0;
  uint8_t m_bUsaEntradaDefecto = 0;
  uint8_t m_bUsaSalidaPuntoManejo = 0;
  uint8_t m_bUsaSalidaPuntoFueraHab = 0;
  uint8_t m_bObviaBandos = 0;
  TBando m_eUltimoBando = NEUTRAL;
  uint8_t m_bAliadoVacioMostrado = 0;
  uint8_t m_bDestruido = 0;
  uint8_t m_bListo = 0;
  uint8_t m_bPermiteEntrar = 1;
  uint32_t m_uContadorCambios = 0;

 private:
  int32_t LeeAsientos(const CMsb* pDatos);
  TPasajeroHabitaculo* EligeAsiento(CBicho* pBicho, const TReservaHabitaculo* pReserva);
  TPasajeroHabitaculo* BuscaDesde(CBicho* pBicho, int32_t iDesde);
  TReservaHabitaculo* BuscaReserva(const CBicho* pBicho) const;
  void ActualizaEstadoPublicado();
  void LiberaRegistros();
  bool Refusa(const char* szCampo, long long iValor) const;
  bool GrabaCargaCampos(CCampoGrabacarga& c, CStreamGrabacarga* pStream);
  bool GrabaCargaAsientos(CCampoGrabacarga& c);
  bool GrabaCargaPasajeros(CCampoGrabacarga& c, CStreamGrabacarga* pStream);
  bool GrabaCargaBloqueEstado(CCampoGrabacarga& c);
  bool GrabaCargaReservas(CCampoGrabacarga& c, CStreamGrabacarga* pStream);
  bool GrabaCargaCierre(CCampoGrabacarga& c);

  CLista<TPasajeroHabitaculo*> m_Pasajeros;
  CLista<TReservaHabitaculo*> m_Reservas;
  CIteradorLista<TPasajeroHabitaculo*> m_Recorrido;
};
