#pragma once
// What the mission root asks of the layers above it: the application manager's step gate and
// developer switches, the in-game interface, the units' preloaded shot sounds and the
// load-progress display. Filled by
// src/Main (CableadoMision.cpp); every caller tests its slot.
#include <cstdint>
#include <vector>

class CBufferBytes;
class CMsb;
class CStreamGrabacarga;
class IBicho;
class CJuego;
class ISubInterfaz;
struct TEventoInput;
struct TOrdenUsuario;

// The in-game interface root as the mission root drives it.
class ISupraInterfaz {
 public:
  virtual ~ISupraInterfaz() = default;
  // Builds the interface from the mission's INTERFAZ record: 0, or 1.
  virtual int32_t Construye(const CMsb* pInterfaz) = 0;
  virtual void Run() = 0;
  virtual bool EventoInput(const TEventoInput& e) = 0;
  virtual void EventoComando(const TEventoInput& e) = 0;
  // The command "Ir a Menu".
  virtual void IrAMenu() = 0;
  virtual void Libera() = 0;
  // The "SUPR" section of the saved game (present byte first): 0, or non-zero. Reading first
  // resets the interface. The default saves an inactive interface (present byte 0).
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream);
  // A squad member's voice reply (kind 5 wounded, 6 dead, ...).
  virtual void TocaSonidoESA(IBicho* /*pBicho*/, int32_t /*iTipo*/) {}
  // This machine controls the squad member (always in single play).
  virtual bool ControlaBicho(const IBicho* /*pBicho*/) const { return true; }
  // The inventory screen for the squad actions: a unit's grid (with the exchange buttons, with
  // the buttons; 0, or 1 when it cannot be opened), the portraits of the units shown (the one of
  // that squad index highlighted), a second unit's grid beside the first, and the switch to the
  // screen (the terminal hidden).
  virtual int32_t Abre(IBicho* /*pBicho*/, bool /*bIntercambio*/, bool /*bBotones*/) { return 1; }
  virtual void CreaRetratos(IBicho* const* /*apBichos*/, int32_t /*nBichos*/, int32_t /*iIndice*/) {}
  virtual void AbrePareja(IBicho* /*pBicho*/) {}
  virtual void PasaAInventario() {}
  // The sub-interfaces (Mision/SubInterfaz.h): the current one, the multiple selection, and the
  // ally sub-interface of a unit; null when there is none.
  virtual ISubInterfaz* GetSubInterfazActual() const { return nullptr; }
  virtual ISubInterfaz* GetSubInterfazMultiple() const { return nullptr; }
  virtual ISubInterfaz* BuscaElementoDeBicho(const IBicho* /*pBicho*/) const { return nullptr; }
  // A unit leaves play: no sub-interface keeps it.
  virtual void QuitaBicho(IBicho* /*pBicho*/) {}
  // Drops the unit from the current crowd selection.
  virtual void QuitaDeSeleccion(IBicho* /*pBicho*/) {}
};

// A user order's content as the user-order manager needs it: the verb table's check, the verb's
// name, the packed form both ways, delivery of a received order, and the packing check.
class IFormasOrden {
 public:
  // One logged line per row of the verb table that does not hold its own verb; true when whole.
  virtual bool CompruebaTabla() const = 0;
  virtual const char* NombreVerbo(const TOrdenUsuario& orden) const = 0;
  // Appends the packed order.
  virtual void Empaqueta(const IBicho* pBicho, const TOrdenUsuario& orden, std::vector<uint8_t>& destino) const = 0;
  // Reads one packed order at the buffer's position; false, nothing resolved, when it cannot be.
  virtual bool Desempaqueta(CBufferBytes& buffer, IBicho*& pBicho, TOrdenUsuario& orden) const = 0;
  // Reads one packed order and sends it to its unit as MSG_ORDEN_USUARIO; the verb's name, or
  // null when the order was dropped.
  virtual const char* EntregaDeRed(CBufferBytes& buffer) const = 0;
  // Packs the order and reads it back: DIFIERE_ORDEN when a field differs, DIFIERE_BICHO when
  // another unit comes back (both may be set); 0 when it comes back whole.
  static constexpr int32_t DIFIERE_ORDEN = 1, DIFIERE_BICHO = 2;
  virtual int32_t CompruebaEmpaquetado(const IBicho* pBicho, const TOrdenUsuario& orden) const = 0;

 protected:
  ~IFormasOrden() = default;
};

struct TServiciosMision {
  // The application manager's step gate: true when the world may tick (uses up a pending step in
  // step-by-step mode).
  bool (*fnPuedeAvanzarMundo)() = nullptr;
  bool (*fnModoDesarrollo)() = nullptr;
  bool (*fnInterfazConsolas)() = nullptr;
  // The developer switches 1 to 5 (I, K, V, A, C).
  bool (*fnGetSwitch)(int32_t iNumero) = nullptr;
  void (*fnSetSwitch)(int32_t iNumero, bool b) = nullptr;
  ISupraInterfaz* (*fnCreaSupraInterfaz)() = nullptr;
  // Whether this mission is a network game (the user orders take the network road).
  bool (*fnPartidaRed)() = nullptr;
  // The units' preloaded shot sounds (the preload also records the difficulty level).
  void (*fnPrecargaSonidosDisparo)() = nullptr;
  void (*fnLiberaSonidosDisparo)() = nullptr;
  // The unit animation's per-mission module (problem log, definition cache): made before the
  // world makes its units, released after they are gone.
  void (*fnIniciaModuloAnimacion)() = nullptr;
  void (*fnLiberaModuloAnimacion)() = nullptr;
  // The sprite-library cache's record in the saved game's header. A load may come before the
  // module: the module then starts with the cache read. 0, or 1 for a broken record.
  int32_t (*fnGrabaCargaLibreriasAnim)(bool bGraba, CStreamGrabacarga* pStream) = nullptr;
  // The movement serial of the motors back at its start value, before a mission makes its units.
  void (*fnReiniciaSerieMovimiento)() = nullptr;
  // The path finders' pools of a mission: the tools before the mission's objects are made, the
  // search nodes once the world is built (sized to its maps); 0, or 1 when one cannot be had,
  // which fails the start or the load. Released after the world has gone.
  int32_t (*fnIniciaPoolsCaminos)() = nullptr;
  int32_t (*fnReservaNodosCaminos)() = nullptr;
  void (*fnLiberaPoolsCaminos)() = nullptr;
  // The physical-sound manager's looped wave streams (files of its sound folder): a stream id, 0
  // when nothing plays; stop; volume. The speed-test mode of the application manager (1 and 2
  // play nothing).
  uint32_t (*fnTocaWav)(const char* szFichero, float fVolumen) = nullptr;
  void (*fnParaWav)(uint32_t uId) = nullptr;
  void (*fnVolumenWav)(uint32_t uId, float fVolumen) = nullptr;
  // The load-progress display: started in a mode (0: a mission start), a phase's step, ended.
  void (*fnIniciaProgreso)(int32_t iModo) = nullptr;
  void (*fnPasoProgreso)(int32_t iFase, int32_t iPaso) = nullptr;
  void (*fnFinProgreso)() = nullptr;
  // The player's in-game command table: runs every row whose logical command the input message
  // carries; true when a row ran.
  bool (*fnEjecutaOrdenesTeclado)(CJuego& juego, const TEventoInput& e) = nullptr;
  // The application manager's side of the mission logic: an end screen requested (kind 1 a
  // message, 2 mission failed, 3 mission accomplished with its value), a raised event handed to
  // the current screen (its answer), an interlude file played in a window at a position.
  void (*fnPantallaFinal)(int32_t iTipo, const char* szTexto, int32_t iValor) = nullptr;
  uint8_t (*fnNotificaEvento)(int32_t iCodigo) = nullptr;
  // A script's text for the current screen (NOTIFICA_APLICACION).
  void (*fnNotificaMensaje)(const char* szTexto) = nullptr;
  void (*fnLanzaInterludio)(const char* szFichero, int32_t iX, int32_t iY) = nullptr;
  // What the user-order manager asks of a user order's content (not owned).
  IFormasOrden* pFormasOrden = nullptr;

  bool Completo() const {
    return fnPuedeAvanzarMundo && fnModoDesarrollo && fnInterfazConsolas && fnGetSwitch && fnSetSwitch &&
           fnCreaSupraInterfaz && fnPartidaRed && fnPrecargaSonidosDisparo && fnLiberaSonidosDisparo && fnIniciaModuloAnimacion &&
           fnLiberaModuloAnimacion && fnGrabaCargaLibreriasAnim && fnReiniciaSerieMovimiento && fnIniciaPoolsCaminos &&
           fnReservaNodosCaminos && fnLiberaPoolsCaminos && fnTocaWav && fnParaWav && fnVolumenWav && fnIniciaProgreso && fnPasoProgreso &&
           fnFinProgreso && fnEjecutaOrdenesTeclado && fnPantallaFinal && fnNotificaEvento && fnNotificaMensaje && fnLanzaInterludio &&
           pFormasOrden;
  }
};

extern TServiciosMision g_ServiciosMision;
