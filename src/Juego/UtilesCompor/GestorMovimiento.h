#pragma once
// The movement manager a behaviour owns for each unit it drives. Every order selects one of 24
// fixed sequences of movement primitives; the manager steps the current primitive each tick,
// advances through the list and reports one status: 1 "Ejecutando", 2 "Cumplido", 3 "Pausado"
// (also before the first order), 4 "Fallado", 5 "Ruta alterada".
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/UtilesCompor/UsoPuntoManejo.h"

class CBicho;
class CCampoGrabacarga;
class CDummy;
class CMsb;
class CPosPredef;
class CRuta;
class CSector;
class CStreamGrabacarga;
class DebugTraceList;
class PathTool;
class Patrullaje;
struct EventoSonido;

// The shooter manager of a unit, as the movement primitives see it.
// Its states: 0 ST_CUMPLIDO ... above 7 a failure; the executing ones keep the walk waiting.
class IGestorDisparador {
 public:
  enum TEstado : int32_t {
    ST_CUMPLIDO = 0,
    ST_EJECUTANDO = 1,
    ST_EJEC_ENFUNDA = 2,
    ST_EJEC_DESENFUNDA = 3,
    ST_FALLADO = 4,
  };
  virtual ~IGestorDisparador() = default;
  virtual int32_t GetEstado() const = 0;
  virtual void SetEstado(int32_t eEstado) = 0;
  virtual bool ArmaDesenfundada() const = 0;
};

class GestorMovimiento {
 public:
  // Sequences.
  enum TSecuencia : int32_t {
    SECNULA = 0, SECPARAR, IR_A_PUNTO, IR_A_PUNTO_PARA_SI_LO_VES, IR_A_PUNTO_DE_TIERRA, IR_A_PUNTO_DE_AGUA,
    IR_A_BICHO, PASAR_POR_TRANSFER, IR_Y_ENGANCHAR_POS, ENGANCHAR_POS, ENGANCHAR_A_SACO, LIBERAR_POSICION, GIRAR,
    GIRAR_DESDE_VENTANA, GIRAR_DESDE_HABITACULO, CAMBIAR_POSTURA, CAMBIAR_POS_A_SACO, IR_Y_GIRAR, FRENAR,
    FRENAR_PUNTO_MANEJO, ESPERAR, PEGARSE_A_CULO, SUMERGIR, EMERGER, NUM_SECUENCIAS
  };
  // Status.
  enum TEstadoGestor : int32_t { INACTIVO = 0, EJECUTANDO = 1, CUMPLIDO = 2, PAUSADO = 3, FALLADO = 4, RUTA_ALTERADA = 5 };
  // Step results of a primitive.
  enum TResultado : int32_t { R_SIGUE = 0, R_CUMPLIDO = 1, R_FALLADO = 2, R_SIGUIENTE = 3, R_RUTA_ALTERADA = 4 };
  // Flag word bits; the low byte is the position inside the current sequence.
  static constexpr uint32_t F_EJECUTANDO = 0x80000000u;
  static constexpr uint32_t F_CUMPLIDO = 0x40000000u;
  static constexpr uint32_t F_FALLADO = 0x20000000u;
  static constexpr uint32_t F_RUTA_ALTERADA = 0x10000000u;
  static constexpr uint32_t F_FST_CHUNGO = 1u << 23;
  static constexpr uint32_t F_PATRULLAJE = 1u << 22;
  static constexpr uint32_t F_SEC_LIBRE = 1u << 21;
  static constexpr int32_t NUM_PRIMITIVAS = 53;
  static constexpr int32_t NUM_HISTORIAL = 15;
  static constexpr int32_t TAM_HISTORIAL = 200;

  using FnPrimitiva = int32_t (*)(GestorMovimiento&);
  using FnControl = void (*)(GestorMovimiento&);
  struct TPrimitiva {
    const char* szNombre;
    FnPrimitiva fnPaso;
    FnControl fnAborta, fnFrena, fnPausa, fnReanuda;
    uint8_t bPisadas;  // a walking primitive: step sounds play while it is current
  };
  // The 53 primitives in table order, and the 24 sequences as lists of primitive indices.
  static const TPrimitiva* Primitivas();
  static int32_t LongitudSecuencia(int32_t iSecuencia);
  static const uint8_t* Secuencia(int32_t iSecuencia);
  static const char* NombreSecuencia(int32_t iSecuencia);
  static const char* NombreEstado(int32_t eEstado);

  GestorMovimiento();
  ~GestorMovimiento();
  GestorMovimiento(const GestorMovimiento&) = delete;
  GestorMovimiento& operator=(const GestorMovimiento&) = delete;

  // Lifetime and binding; 0 on success.
  int32_t Init(const CMsb* pNodo);
  int32_t SetBicho(CBicho* pBicho);
  void SetDisparador(IGestorDisparador* p) { m_pDisparador = p; }
  void QuitaDisparador() { m_pDisparador = nullptr; }
  void SetSeparacion(float f) { m_fSeparacion = f; }
  void Termina();
  void Libera();

  // Queries.
  // Asked several times a tick by its owner: kept inline.
  int32_t GetEstado() const {
    if (m_uFlags & F_EJECUTANDO) return EJECUTANDO;
    if (m_uFlags & F_CUMPLIDO) return CUMPLIDO;
    if (m_uFlags & F_FALLADO) return FALLADO;
    if (m_uFlags & F_RUTA_ALTERADA) return RUTA_ALTERADA;
    return PAUSADO;
  }
  bool HaTerminado() const;
  bool EsperandoPostura() const;
  bool EstoyBuceando() const;
  float DistanciaPorCamino(const TDescriptorPos& pos, int32_t iMovilidad, int32_t iFlags);
  // The point a path reaches, as the path tool chooses among them: 0 with its index, or 1 when
  // none can be reached. The unit does not move.
  int32_t EligePuntoAlcanzable(std::span<const TDescriptorPos> puntos, int32_t* piElegido, float fVel,
                               uint8_t bCorrer, int32_t iNoUsado, int32_t iMovilidad, int32_t iFlagsCamino);

  // Orders: 1 when the order failed at once, else 0 (those answering the flag word say so).
  int32_t IrAPunto(const TDescriptorPos& destino, float fVel, uint8_t bCorrer, int32_t iPostura, uint8_t bLlegada,
                   int32_t iMovilidad, int32_t iFlagsCamino);
  int32_t IrAPuntoParaSiLoVes(const TDescriptorPos& destino, float fVel, uint8_t bCorrer, int32_t iPostura,
                              uint8_t bLlegada, int32_t iMovilidad, int32_t iFlagsCamino);
  int32_t IrAPuntoDeTierra(const TDescriptorPos& destino, float fVel, uint8_t bCorrer, int32_t iPostura,
                           uint8_t bLlegada, int32_t iMovilidad, int32_t iFlagsCamino);
  int32_t IrAPuntoDeAgua(const TDescriptorPos& destino, float fVel, uint8_t bCorrer, int32_t iPostura,
                         uint8_t bLlegada, int32_t iMovilidad, int32_t iFlagsCamino);
  int32_t IrYGirar(const TDescriptorPos& destino, uint32_t aAngulo, float fVel, uint8_t bCorrer, int32_t iPostura,
                   uint8_t bLlegada, int32_t iMovilidad, int32_t iFlagsCamino);
  // Walks to the reachable point the path tool chose; 1 without a path (nothing else changes).
  int32_t IrAlPuntoAlcanzable(std::span<const TDescriptorPos> puntos, int32_t* piElegido, float fVel,
                              uint8_t bCorrer, int32_t iPostura, int32_t iMovilidad, int32_t iFlagsCamino);
  // Hooks the unit to a predefined position: reserve it, walk there (skipped when the unit already
  // stands exactly on it), face its angle, take its posture and occupy it. EngancharPos does not
  // walk; EngancharASaco puts the unit there and in the posture at once.
  int32_t EngancharPosicion(CPosPredef* pPos, float fVel, uint8_t bCorrer, int32_t iPostura, int32_t iMovilidad,
                            int32_t iFlagsCamino);
  int32_t EngancharPos(CPosPredef* pPos);
  int32_t EngancharASaco(CPosPredef* pPos);
  uint32_t Girar(uint32_t aAngulo, int32_t iLento);
  uint32_t GirarRelativo(uint32_t aAngulo, int32_t iLento);
  uint32_t GirarHaciaPos(const TVector3& vPos, int32_t iLento);
  uint32_t Esperar(int32_t iTicks);
  uint32_t Sumergir();
  uint32_t Emerger();
  uint32_t CambiarPostura(int32_t iPostura, CBicho* pObjeto);
  int32_t PasarPorTransfer(CBicho* pTransfer, float fVel, uint8_t bCorrer, int32_t iPostura, uint8_t bLlegada,
                           int32_t iMovilidad, int32_t iFlagsCamino);

  // Toward a unit's handling point (kind 0..11), and close behind a unit (never ends done).
  int32_t VeABicho(CBicho* pBicho, float fVel, uint8_t bCorrer, int32_t iPostura, int32_t iTipoManejo,
                   int32_t iMovilidad, int32_t iFlagsCamino);
  int32_t PegarseACulo(CBicho* pBicho, int32_t iMovilidad, int32_t iFlagsCamino);
  // Queues one more transfer (no sequence change); 1 when the manager has failed.
  int32_t AnadeTransfer(CBicho* pTransfer);
  // Turns by a relative angle from a window or a cabin seat.
  void GirarDesdeVentana(uint32_t aAngulo, int32_t iLento);
  void GirarDesdeHabitaculo(uint32_t aAngulo, int32_t iLento);
  // The posture made current at once, without waiting for the motor.
  void CambiarPosASaco(int32_t iPostura, CBicho* pObjeto);
  uint32_t LiberarPosicion();
  // Obsolete orders: they log their replacement and behave as it.
  int32_t SigueRutaPropia();
  int32_t SigueRutaConcreta(CRuta* pRuta);
  int32_t SigueABicho(CBicho* pBicho, float fVel, uint8_t bCorrer, int32_t iPostura, int32_t iTipoManejo,
                      int32_t iMovilidad, int32_t iFlagsCamino);
  int32_t VeAPosRelativaABichoSegunSecuencia(int32_t iIgnorado, CBicho* pBicho, float fVel, uint8_t bCorrer,
                                             int32_t iPostura, int32_t iMovilidad, int32_t iFlagsCamino);

  // Patrols: the follower exists only when the behaviour's node has a PATRULLAJE child.
  bool TienePatrullaje() const;
  void SetParamsPatrulla(int32_t iFlagsCamino, int32_t iMovilidad);
  // Takes up the route and sets patrol mode; 1 without a follower.
  int32_t SiguePatrullaje();
  // The follower's position back at the start of the default route; 1 when there is none.
  int32_t PreparaRutaPorDefecto();
  // Hands the follower the route with that four-character code; 1 when none was taken.
  int32_t SetRutaPorNombre(int32_t iClave);
  // Hands the follower a route from anywhere (the mission's route bank); 1 without a follower or
  // when the route has no waypoint with an action.
  int32_t SetRuta(CRuta* pRuta);
  Patrullaje* GetPatrullaje() const { return m_pPatrullaje.get(); }

  // Control.
  void Run();
  uint32_t Para();
  int32_t Frena();
  uint32_t Pausa();
  uint32_t Reanuda();
  bool DebugInfo(DebugTraceList* pTraza);
  std::string TextoDebug() const;
  // The "GMOV" record; 0 on success.
  int32_t grabacarga(CStreamGrabacarga* pStream, bool bGraba);

  // An angle kept within 35 degrees either side of facing away from a window (or any unit) whose
  // angle is given: a unit at a window can only face out of it.
  static uint32_t LimitaAnguloVentana(uint32_t aAngulo, uint32_t aVentana);
  // The angle with the owner's window limit applied while it looks through a window.
  uint32_t AnguloDesdeVentana(uint32_t aAngulo) const;
  // The owner's dummy while it looks through a window; null otherwise.
  CDummy* DummyDeVentana() const;

  // The primitive at the current position (Nula past the end of the list).
  int32_t IndicePrimitivaActual() const;
  // Whether the current primitive sounds its steps (read every tick of an ally): one bit of its
  // sequence's mask, the same answer as the primitive table's (Nula past the end, or for no sequence).
  bool PrimitivaActualConPisadas() const {
    const uint32_t uSecuencia = uint32_t(m_iSecuencia), uPosicion = m_uFlags & 0xFF;
    return uSecuencia < uint32_t(NUM_SECUENCIAS) && uPosicion < 64 && ((kPisadas[uSecuencia] >> uPosicion) & 1) != 0;
  }
  // Per sequence, bit i: the primitive at position i sounds its steps.
  static const uint64_t kPisadas[NUM_SECUENCIAS];
  // Abandons the current state and starts a sequence (history line, free sequence stopped,
  // transfer-to-use cleared, transfers emptied, position 0, running).
  void CambiaSecuencia(int32_t iSecuencia);
  // The stepping loop.
  void Ejecuta();
  // Requests a path to the destination; true when accepted.
  bool PideCamino();
  void EscribeHistorial();
  void QuitaSecLibre();
  // The continuous step sound of an allied walker: started, restarted when its radius changes,
  // removed when it stops, and moved with the unit.
  void ActualizaPisadas();
  // The radius the unit's steps should be heard at now: -1 for none, 0 for a state without steps.
  float RadioPisadasDeseado(uint32_t* puCodigo) const;

  CBicho* m_pBicho = nullptr;
  PathTool* m_pPathTool = nullptr;
  std::unique_ptr<Patrullaje> m_pPatrullaje;
  IGestorDisparador* m_pDisparador = nullptr;
  CUsoPuntoManejo m_UsoPuntoManejo;  // shares the path tool
  std::vector<CBicho*> m_Transfers;
  uint32_t m_uFlags = 0;
  int32_t m_iSecuencia = 0;
  float m_fRadioPisadas = 0.0f;
  EventoSonido* m_pSonidoPisadas = nullptr;
  float m_fSeparacion = 0.0f;
  uint8_t m_bInicializado = 0;
  CBicho* m_pObjetivo = nullptr;
  CBicho* m_pObjetoPostura = nullptr;
  CPosPredef* m_pPosicion = nullptr;
  int32_t m_iMovilidad = 0;
  int32_t m_iFlagsCamino = 0;
  int32_t m_iGiroLento = 0;
  TDescriptorPos m_Destino = {{0.0f, 0.0f, 0.0f}, nullptr};
  uint32_t m_aAngulo = 0;
  float m_fVelocidad = 0.0f;
  int32_t m_iPostura = 0;
  uint8_t m_bCorrer = 0;
  uint8_t m_bLlegada = 0;
  int32_t m_iTipoManejo = 0;
  int32_t m_iContador = 0;
  int32_t m_iSecLibre = -1;
  char m_szHistorial[NUM_HISTORIAL][TAM_HISTORIAL] = {};
  uint32_t m_uIndiceHistorial = 0;

 private:
  void Reinicia();
  bool GrabaCargaPartes(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream);
  bool GrabaCargaPatrullaje(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream);
  int32_t OrdenIr(int32_t iSecuencia, const TDescriptorPos& destino, float fVel, uint8_t bCorrer, int32_t iPostura,
                  uint8_t bLlegada, int32_t iMovilidad, int32_t iFlagsCamino);
  int32_t ResultadoOrden() const { return GetEstado() == FALLADO ? 1 : 0; }
  // The position orders' common part: position, destination, posture object and limited angle.
  void PreparaEnganche(CPosPredef* pPos);
  bool GrabaCargaPosPredefinida(bool bGraba, CStreamGrabacarga* pStream);
};
