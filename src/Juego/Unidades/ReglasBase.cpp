#include "Juego/Unidades/ReglasBase.h"

#include "Utils/GrabaCarga.h"

namespace {

int32_t GrabaCargaValido(bool bGraba, uint8_t& bValido, CStreamGrabacarga* pStream) {
  return GrabaCargaCampo(pStream, bGraba, &bValido, 1) != 0 ? 1 : 0;
}

}  // namespace

int32_t COperacionIntendencia::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (GrabaCargaValido(bGraba, m_bValido, pStream) != 0) return 1;
  return GrabaCargaValido(bGraba, m_bValido, pStream);
}

int32_t CCondicionIntendencia::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  return GrabaCargaValido(bGraba, m_bValido, pStream);
}
