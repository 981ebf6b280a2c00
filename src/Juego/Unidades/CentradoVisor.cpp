/*
 * Finds camera angles from which a place can be seen, and the place that stands for a unit on
 * screen. The searches share one test, PosVisibleDesde: they try candidates in a fixed order and
 * keep the first that passes. Places travel as TDescriptorPos, whose sector leads to the scenario
 * and its cameras; a null sector is not visible and has scenario index -1. GetPosAMostrar follows
 * a unit's looking links through GetLadoLejano. Nothing is stored between calls.
 */
#include "Juego/Unidades/CentradoVisor.h"

#include "Base/MatematicaDet.h"
#include "EngineGrafico/Fondo3D.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"

namespace {

constexpr uint32_t kPasoCentrado = 0x0E38E38E;  // 20 degrees
constexpr int32_t kPasos = 18;          // 360 / 20

// Offset k of the sequence 0, 0, +s, -s, +2s, -2s, ...
uint32_t Desplazamiento(int32_t k) {
  // k = 0 and k = 1 both give 0, k = 2 gives +20 degrees and k = 3 gives -20, as 0xF1C71C72 by
  // unsigned wrap. The last, k = 17, gives -160, so 180 is not tried.
  const uint32_t d = kPasoCentrado * static_cast<uint32_t>(k / 2);
  return k % 2 ? 0u - d : d;
}

}  // namespace

bool PosVisibleDesde(const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aInclinacion) {
  return pos.pSector && LineaHaciaCamaraAngulos(pos.vPos, aRotacion, aInclinacion, pos.pSector);
}

int32_t BuscaAngulosVisibles(const std::function<bool(uint32_t, uint32_t)>& fnVisible, uint32_t aRotacion,
                             uint32_t aInclinacion, uint32_t& aRotacionOut, uint32_t& aInclinacionOut) {
  // Counts tests, repeats included: when the first hit is at +20 of rotation and the given
  // inclination, the answer is 3. The most is 18 * 18 = 324.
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

int32_t IndiceEscenarioDePos(const TDescriptorPos& pos) { return pos.pSector ? pos.pSector->GetIndiceEscenario() : -1; }

IEscenario* EscenarioDePos(const TDescriptorPos& pos) { return GetDescriptorEscenario(IndiceEscenarioDePos(pos)); }

void BuscaCamara2D(const TDescriptorPos& pos, uint32_t& aRotacion, uint32_t& aInclinacion) {
  const IEscenario* e = EscenarioDePos(pos);
  if (!e || !e->m_pFondo) return;
  // The first view never replaces the angles.
  for (uint32_t i = e->m_pFondo->m_uNumVistas; i-- > 1;) {
    const GEVistaFondo* v = e->m_pFondo->GetCamara(i);
    if (v && PosVisibleDesde(pos, v->m_uRotacion, v->m_uInclinacion)) {
      aRotacion = v->m_uRotacion;
      aInclinacion = v->m_uInclinacion;
      return;
    }
  }
}

void BuscaAngulos3D(const TDescriptorPos& pos, uint32_t aRotacion, uint32_t aInclinacion, uint32_t& aRotacionOut,
                    uint32_t& aInclinacionOut) {
  // Written first so that each early return leaves valid angles.
  aRotacionOut = aRotacion;
  aInclinacionOut = aInclinacion;
  const IEscenario* e = EscenarioDePos(pos);
  if (!e) return;
  for (const TCamaraEscenario& c : e->m_aCamaras) {
    const uint32_t r = det::angle_from_degrees(double(c.fRotacion));
    const uint32_t i = det::angle_from_degrees(double(c.fInclinacion));
    if (PosVisibleDesde(pos, r, i)) {
      aRotacionOut = r;
      aInclinacionOut = i;
      return;
    }
  }
}

namespace {

// A window's or door's far side: its destination, at its preferred angle or a quarter turn on
// from the destination angle.
template <class TInfo>
bool LadoLejanoTransfer(const TInfo* p, TDescriptorPos& pos, uint32_t& aAngulo) {
  if (!p) return false;
  pos = {p->m_vDestino, p->m_pSectorDestino};
  // The quarter turn wraps: 0xD0000000 becomes 0x10000000.
  aAngulo = p->m_bTieneMejorAngulo ? uint32_t(p->m_iMejorAngulo) : uint32_t(p->m_iAnguloDestino) + 0x40000000u;
  return true;
}

template <class TInfo>
const TInfo* Info(const CBicho* p, int32_t iTipo) {
  return p && p->m_pInfoEspecial && p->m_eTipoInfoEspecial == iTipo ? static_cast<const TInfo*>(p->m_pInfoEspecial)
                                                                     : nullptr;
}

}  // namespace

bool GetLadoLejano(const CBicho* p, TDescriptorPos& pos, uint32_t& aAngulo) {
  if (!p || !p->m_pInfoEspecial) return false;
  switch (p->m_eTipoInfoEspecial) {
    case INFO_ESPECIAL_VENTANA:
      return LadoLejanoTransfer(Info<TInfoVentana>(p, INFO_ESPECIAL_VENTANA), pos, aAngulo);
    case INFO_ESPECIAL_PUERTA:
      return LadoLejanoTransfer(Info<TInfoPuerta>(p, INFO_ESPECIAL_PUERTA), pos, aAngulo);
    case INFO_ESPECIAL_ACCESO_ESCALA: {
      // The type and the record were checked above, which is what allows this direct dereference.
      const CBicho* e = InfoAccesoEscalaDe(p)->m_pEscala;
      if (!e) return false;
      pos = e->m_Pos;
      aAngulo = e->m_aAngulo;
      return true;
    }
    default:
      break;
  }
  // Ladders have no case in the switch; they arrive here through its default.
  if (const TInfoEscala* e = InfoEscalaDe(p)) {
    pos = {e->PuntoAlto, e->pSecAlto};
    aAngulo = e->angulosubida;
    return true;
  }
  return false;
}

TDescriptorPos GetPosAMostrar(const CBicho* b) {
  if (!b) return {{0, 0, 0}, nullptr};
  // The first link set decides, in the reverse order of GetTransferEnUso. If it has no far side
  // the loop stops and the cabin or vehicle is tried; later links are not.
  for (const CBicho* link : {b->m_pAccesoEscalaMirado, b->m_pEscalaMirada, b->m_pPuertaMirada, b->m_pVentanaMirada}) {
    if (!link) continue;
    TDescriptorPos lejos;
    uint32_t a;
    if (!GetLadoLejano(link, lejos, a)) break;
    const IEscenario* e = EscenarioDePos(lejos);
    return e && e->m_iTipo == IEscenario::TIPO_2D ? lejos : b->m_Pos;
  }
  if (b->m_pHabitaculoDentro) return b->m_pHabitaculoDentro->m_Pos;
  if (b->m_pVehiculoPasajero) return b->m_pVehiculoPasajero->m_Pos;
  return b->m_Pos;
}
