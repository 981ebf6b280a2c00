#pragma once
// The one road by which a player's order reaches a squad member. The mission root makes one per
// mission (at a start and at a load), sends every order through CJuego::DaOrden and deletes it at
// teardown. In single play the unit receives MSG_ORDEN_USUARIO during the call and the order's
// packed form is then checked against it. In network play the order is packed into the pending
// list, which the network driver drains once per frame into one message; the driver hands each
// received order back, in the same tick and order on every machine, and only then is it delivered.
// The order stays the caller's and is only read during the call.
#include <cstdint>
#include <deque>
#include <memory>

class CBufferBytes;
class IBicho;
struct TOrdenUsuario;

// Where the network driver keeps the lines of its per-tick debug record.
class IInfoDebugRed {
 public:
  virtual void AnadeInfoDebug(const char* szLinea) = 0;

 protected:
  ~IInfoDebugRed() = default;
};

class GestorOrdenesUsuario {
 public:
  // The capacity a packed order is created with; a longer one is given room.
  static constexpr int32_t CAPACIDAD_PAQUETE = 102;

  GestorOrdenesUsuario();
  ~GestorOrdenesUsuario();

  // Checks the verb table (row i holds verb i; one logged line per wrong row) and reads the
  // network-game flag for the whole mission. 0, or 1 with a wrong table (the manager then stays
  // uninitialised, and orders still flow).
  int32_t Init();
  // Drops whatever is pending.
  void Libera();
  // Gives one order to one unit (0), or refuses it with a logged line (1): a null unit or order,
  // or a network game without the order forms (g_ServiciosMision.pFormasOrden).
  int32_t DaOrden(IBicho* pBicho, const TOrdenUsuario* pOrden);

  // The packed order (capacity at least CAPACIDAD_PAQUETE; size and position at its end), or null
  // without the packing service.
  std::unique_ptr<CBufferBytes> EmpaquetaOrden(const IBicho* pBicho, const TOrdenUsuario& orden) const;
  // Reads one packed order at the buffer's position; false (nothing to deliver) when it cannot be.
  bool DesempaquetaOrden(CBufferBytes& buffer, IBicho*& pBicho, TOrdenUsuario& orden) const;

  // Appends the oldest pending packed orders that fit at the buffer's position and forgets them;
  // the rest stay pending, in order, for the next message. The number written, which the driver
  // puts in the message's header. An order that does not fit a message in which nothing has been
  // written would never fit (the driver offers the largest message whenever the pending orders
  // pass it): it is refused with a logged line and the next one is tried.
  int32_t VuelcaOrdenesEnMensaje(CBufferBytes& mensaje);
  // Unpacks the next order of a received message and delivers it; adds a line to the driver's
  // debug record. False when the order was dropped (the driver logs it, on every machine alike).
  bool EjecutaOrdenDeRed(CBufferBytes& mensaje, IInfoDebugRed* pInfoDebug);

  bool EstaIniciado() const { return m_bIniciado != 0; }
  bool EsPartidaRed() const { return m_bPartidaRed != 0; }
  int32_t GetCapacidadPaquete() const { return m_iCapacidadPaquete; }
  int32_t GetNumPendientes() const { return static_cast<int32_t>(m_Pendientes.size()); }
  int32_t GetTotalPendiente() const { return m_iTotalPendiente; }

 private:
  // After a delivery in single play: the order must come back whole from its packed form.
  void CompruebaEmpaquetado(const IBicho* pBicho, const TOrdenUsuario& orden) const;

  uint8_t m_bIniciado = 0;
  uint8_t m_bPartidaRed = 0;
  int32_t m_iCapacidadPaquete = 0;
  int32_t m_iTotalPendiente = 0;
  std::deque<std::unique_ptr<CBufferBytes>> m_Pendientes;
};
