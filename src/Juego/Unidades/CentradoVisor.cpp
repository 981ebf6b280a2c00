#include "Juego/Unidades/CentradoVisor.h"

#include "Juego/Mundo/LineasSectores.h"

namespace {

constexpr uint32_t kPaso = 0x0E38E38E;  // 20 degrees
constexpr int32_t kPasos = 18;          // 360 / 20

// Offset k of the sequence 0, 0, +s, -s, +2s, -2s, ...
uint32_t Desplazamiento(int32_t k) {
  const uint32_t d = kPaso * static_cast<uint32_t>(k / 2);
  return k % 2 ? 0u - d : d;
}

}  // namespace

bool PosVisibleDesde(const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aInclinacion) {
  return pos.pSector && LineaHaciaCamaraAngulos(pos.vPos, aRotacion, aInclinacion, pos.pSector);
}

int32_t BuscaAngulosVisibles(const std::function<bool(uint32_t, uint32_t)>& fnVisible, uint32_t aRotacion,
                             uint32_t aInclinacion, uint32_t& aRotacionOut, uint32_t& aInclinacionOut) {
  int32_t n = 0;
  for (int32_t i = 0; i < kPasos; ++i) {
    const uint32_t aInc = aInclinacion + Desplazamiento(i);
    for (int32_t r = 0; r < kPasos; ++r) {
      const uint32_t aRot = aRotacion + Desplazamiento(r);
      ++n;
      if (fnVisible(aRot, aInc)) {
        aRotacionOut = aRot;
        aInclinacionOut = aInc;
        return n;
      }
    }
  }
  return 0;
}

bool BuscaAngulosVisibles(const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aInclinacion, uint32_t& aRotacionOut,
                          uint32_t& aInclinacionOut) {
  return BuscaAngulosVisibles([&pos](uint32_t r, uint32_t i) { return PosVisibleDesde(pos, r, i); }, aRotacion,
                              aInclinacion, aRotacionOut, aInclinacionOut) != 0;
}
