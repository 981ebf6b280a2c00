// The inventory grid's saved block (inside the unit's component block).
#include "Base/Log.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CuadriculaInv.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {
constexpr size_t kTamObjetoMinimo = 9 + 4;  // cell, slot and the shortest unit reference
}

int32_t CCuadriculaInv::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) m_Colocados.clear();
  uint8_t bValido = 1;
  c.Byte(bValido);
  if (!c.Bien()) return 1;
  if (!bValido) return 0;
  c.I32(m_iAncho);
  c.I32(m_iAlto);
  c.I32(m_iGrafico);
  int32_t g = bGraba ? 1 : 0;
  if (!c.Bien() || GrabaCargaBicho(g, &m_pDueno, pStream) != 0) return 1;
  int32_t n = static_cast<int32_t>(m_Colocados.size());
  c.I32(n);
  if (!c.Bien()) return 1;
  if (!bGraba && (n < 0 || static_cast<uint64_t>(n) * kTamObjetoMinimo > pStream->DameRestantes())) {
    GLOG("ERR: Cuadricula: %d objetos y solo quedan %zu bytes\n", n, pStream->DameRestantes());
    return 1;
  }
  for (int32_t i = 0; i < n; ++i) {
    TColocado col{nullptr, 0, 0, 0, 0, 0};
    if (bGraba) col = m_Colocados[static_cast<size_t>(i)];
    uint8_t bySlot = static_cast<uint8_t>(col.iSlot);
    c.I32(col.x);
    c.I32(col.y);
    c.Byte(bySlot);
    if (!c.Bien() || GrabaCargaBicho(g, &col.pObjeto, pStream) != 0) {
      if (!bGraba) m_Colocados.clear();
      return 1;
    }
    if (bGraba) continue;
    if (!col.pObjeto) {
      GLOG("ERR: Cuadricula: un objeto guardado no existe\n");
      m_Colocados.clear();
      return 1;
    }
    col.iSlot = bySlot;
    m_Colocados.push_back(col);
  }
  return 0;
}
