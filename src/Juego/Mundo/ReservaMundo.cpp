#include "Juego/Mundo/ReservaMundo.h"

namespace {
int32_t g_iFallaTras = -1;
int32_t g_iHechas = 0;
}  // namespace

bool reserva_mundo::Falla() {
  ++g_iHechas;
  if (g_iFallaTras < 0) return false;
  return g_iFallaTras-- == 0;
}

void FallaReservaMundoTras(int32_t n) {
  g_iFallaTras = n;
  g_iHechas = 0;
}

int32_t ReservasMundoHechas() { return g_iHechas; }
