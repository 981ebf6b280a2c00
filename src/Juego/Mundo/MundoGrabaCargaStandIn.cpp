// STAND-IN(subsystem 8): the world's "MUND" section holds only its initialised byte; a load
// builds the world again from the mission's MUNDO record.
#include <string>

#include "Juego/Mundo/Mundo.h"
#include "Utils/GrabaCarga.h"

int32_t CMundo::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  uint8_t bIniciado = m_bInicializado;
  if (GrabaCargaCampo(pStream, bGraba ? 1 : 0, &bIniciado, 1) != 0) return 1;
  return bGraba || bIniciado ? 0 : 1;
}

int32_t CMundo::CargaWithMis(const CMsb* pMision, CStreamGrabacarga* pStream) {
  const std::string carpeta = m_szMision;
  if (Init(pMision, nullptr, carpeta.c_str()) != 0) return 1;
  return GrabaCarga(false, pStream);
}
