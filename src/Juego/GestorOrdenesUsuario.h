#pragma once
// The one road by which a player's order reaches a squad member. The mission root makes one per
// mission (at a start and at a load), sends every order through CJuego::DaOrden and deletes it at
// teardown. In single play the unit receives MSG_ORDEN_USUARIO during the call; the order stays
// the caller's and is only read while the unit handles the message.
// STAND-IN(subsystem 23): the network form of an order (packing by the verb table's argument
// kinds, the pending list the network driver drains each frame, the packing self-test) comes with
// the mission logic; until then a network game refuses each order with a logged line.
#include <cstdint>

class IBicho;
struct TOrdenUsuario;

class GestorOrdenesUsuario {
 public:
  // Capacity of one packed order.
  static constexpr int32_t CAPACIDAD_PAQUETE = 102;

  // Reads the network-game flag for the whole mission. 0.
  int32_t Init();
  // Drops whatever is pending; the manager is uninitialised afterwards.
  void Libera();
  // Gives one order to one unit (0), or refuses it with a logged line (1): a null unit or order,
  // or a network game.
  int32_t DaOrden(IBicho* pBicho, const TOrdenUsuario* pOrden);

  bool EstaIniciado() const { return m_bIniciado != 0; }
  bool EsPartidaRed() const { return m_bPartidaRed != 0; }
  int32_t GetCapacidadPaquete() const { return m_iCapacidadPaquete; }
  // What the network driver reads to size its message: the pending orders and their bytes.
  int32_t GetNumPendientes() const { return m_iNumPendientes; }
  int32_t GetTotalPendiente() const { return m_iTotalPendiente; }

 private:
  uint8_t m_bIniciado = 0;
  uint8_t m_bPartidaRed = 0;
  int32_t m_iCapacidadPaquete = 0;
  int32_t m_iTotalPendiente = 0;
  int32_t m_iNumPendientes = 0;
};
