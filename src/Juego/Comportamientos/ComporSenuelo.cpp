#include "Juego/Comportamientos/ComporSenuelo.h"

#include <cstring>

#include "Juego/Comportamientos/ComporGraba.h"
#include "Utils/GrabaCarga.h"

int32_t ComporSenuelo::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, m_abyEstado);
  return 0;
}

int32_t ComporSenuelo::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporSenuelo", {INFO_ESPECIAL, m_abyEstado},
      [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        std::memset(m_abyEstado, 0, sizeof m_abyEstado);
        std::memset(m_abyReservado, 0, sizeof m_abyReservado);
        m_pSonido = nullptr;
      },
      [&](bool g) {
        if (GrabaCargaCampo(p, g, m_abyEstado, 2) != 0 || GrabaCargaCampo(p, g, m_abyReservado, 8) != 0) return 1;
        return GrabaCargaEventoSonidoRef(g, &m_pSonido, p);
      });
}
