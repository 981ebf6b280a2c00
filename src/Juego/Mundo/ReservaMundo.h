#pragma once
// Every object the world creates itself comes from NuevoMundo: null when no memory can be had,
// which the world treats as the failed allocation of its Parts (the step fails, the world is
// released). Tests make a chosen allocation fail to walk those exits (FallaReservaMundoTras).
#include <cstdint>
#include <new>
#include <utility>

namespace reserva_mundo {
// True when this allocation is to fail: the countdown set by FallaReservaMundoTras reached it.
bool Falla();
}  // namespace reserva_mundo

// The allocation `n` allocations from now fails (0: the next one); -1 stops failing.
void FallaReservaMundoTras(int32_t n);
// Allocations made since the countdown was last set.
int32_t ReservasMundoHechas();

template <class T, class... A>
T* NuevoMundo(A&&... args) {
  if (reserva_mundo::Falla()) return nullptr;
  return new (std::nothrow) T(std::forward<A>(args)...);
}
