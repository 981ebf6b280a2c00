#include "Juego/Manejables/OrdenesPorVerbo.h"

#include "Base/Log.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

bool Unidad(bool bGraba, IBicho*& p, CStreamGrabacarga* s) {
  CBicho* b = static_cast<CBicho*>(p);
  const bool bBien = GrabaCargaBicho(bGraba, &b, s) == 0;
  p = bBien ? b : nullptr;
  return bBien;
}

bool Lugar(bool bGraba, TDescriptorPos& pos, CStreamGrabacarga* s) { return GrabaCargaPosicion(bGraba, &pos, s) == 0; }

// The kinds saved here; the others wait for the mission logic's packing.
bool TipoGrabable(int32_t iTipo) {
  switch (iTipo) {
    case 0: case 1: case 2: case 4: case 6: case 12: case 13: case 17: case 18: case 19: case 20: return true;
    default: return false;
  }
}

bool Argumentos(CCampoGrabacarga& c, bool bGraba, int32_t iTipo, TOrdenUsuario::UArgumentos& u, CStreamGrabacarga* s) {
  switch (iTipo) {
    case 1: return Lugar(bGraba, u.pos, s);
    case 2: return Unidad(bGraba, u.pBicho, s);
    case 4:
    case 17: c.I32(u.aiValores[0]); return c.Bien();
    case 6:
    case 18: c.I32(u.aiValores[0]); c.I32(u.aiValores[1]); return c.Bien();
    case 12: return Lugar(bGraba, u.aPos[0], s) && Lugar(bGraba, u.aPos[1], s);
    case 13: return Unidad(bGraba, u.apBicho[0], s) && Unidad(bGraba, u.apBicho[1], s);
    case 19:
      return Unidad(bGraba, u.dosBichosPos.apBicho[0], s) && Unidad(bGraba, u.dosBichosPos.apBicho[1], s) &&
             Lugar(bGraba, u.dosBichosPos.pos, s);
    case 20: if (!Unidad(bGraba, u.bichoValor.pBicho, s)) return false; c.I32(u.bichoValor.iValor); return c.Bien();
    default: return true;
  }
}

}  // namespace

bool GrabaCargaOrden(CCampoGrabacarga& c, bool bGraba, TOrdenUsuario& orden, CStreamGrabacarga* pStream) {
  int32_t iVerbo = orden.eVerbo;
  const TFilaVerbo* pFila = GetFilaVerbo(iVerbo);
  if (bGraba && (!pFila || !TipoGrabable(pFila->iTipoArgumento))) {
    GLOG("WAR: La orden pendiente %d no se puede grabar todav\xED" "a; se pierde\n", iVerbo);
    iVerbo = V_NULO;
  }
  c.I32(iVerbo);
  if (!c.Bien()) return false;
  if (!bGraba) {
    orden = TOrdenUsuario{};
    pFila = GetFilaVerbo(iVerbo);
    if (!pFila || !TipoGrabable(pFila->iTipoArgumento)) {
      GLOG("ERR: Orden pendiente con verbo %d no v\xE1lido\n", iVerbo);
      return false;
    }
    orden.eVerbo = static_cast<TVerbo>(iVerbo);
  }
  int32_t iSubtipo = iVerbo == V_NULO ? 0 : orden.iSubtipo;
  c.I32(iSubtipo);
  if (!c.Bien()) return false;
  if (!bGraba) orden.iSubtipo = iSubtipo;
  if (iVerbo == V_NULO) return true;
  if (Argumentos(c, bGraba, pFila->iTipoArgumento, orden.u, pStream)) return true;
  if (!bGraba) orden = TOrdenUsuario{};
  return false;
}
