// The world viewers' picks: the world's selectable units, world objects (walls, fences, facades)
// and active dummies of a scenario, tested through their selection zones (radius circle, shape,
// scenery occlusion); the units' and objects' tooltip texts.
#include "Base/GestorStr.h"
#include "Interfaz/SubInterfazChusma.h"
#include "Juego/Armas/VistaGlobal.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Main/Cableado_local.h"

namespace {

ZonaSeleccion* ZonaDe(const TCandidatoPick& c) {
  if (c.iTipo == TCandidatoPick::DUMMY) return c.pDummy ? c.pDummy->m_pZonaSeleccion : nullptr;
  if (c.iTipo != TCandidatoPick::BICHO) return nullptr;
  const CBicho* pBicho = dynamic_cast<const CBicho*>(c.pBicho);
  return pBicho ? pBicho->m_pZonaSeleccion : nullptr;
}

// An object answers for its own shape; a unit or dummy through its zone.
bool ZonaEnPunto(const TCandidatoPick& c, const GECamara& camara, int32_t gx, int32_t gy) {
  if (c.iTipo == TCandidatoPick::OBJETO) return c.pObjeto && c.pObjeto->EnPantalla({gx, gy}, camara);
  ZonaSeleccion* pZona = ZonaDe(c);
  return pZona && pZona->m_bInicializada && pZona->PickPunto(camara, {gx, gy});
}

bool ZonaObjeto(const TCandidatoPick& c, const GECamara& camara, int32_t gx, int32_t gy) {
  return c.iTipo == TCandidatoPick::OBJETO && c.pObjeto && c.pObjeto->EnPantalla({gx, gy}, camara);
}

bool Impacto(const TCandidatoPick& c, const GECamara& camara, int32_t gx, int32_t gy, TVector3& punto) {
  return c.iTipo == TCandidatoPick::OBJETO && c.pObjeto && c.pObjeto->Impacto({gx, gy}, camara, punto);
}

// A unit's text is its tooltip id's, from the mission's table first; an object names its kind.
const char* Tooltip(const TCandidatoPick& c) {
  if (c.iTipo == TCandidatoPick::OBJETO) return c.pObjeto ? c.pObjeto->GetTooltip() : nullptr;
  const auto* pBicho = dynamic_cast<const CBicho*>(c.pBicho);
  if (!pBicho || pBicho->m_uHTip == 0) return nullptr;
  for (const CGestorStr* pTabla : {g_pGestorStrMision, g_pGestorStr}) {
    int32_t iNoEncontrado = 1;
    const char* sz = pTabla ? pTabla->GetStr(pBicho->m_uHTip, &iNoEncontrado) : nullptr;
    if (sz && iNoEncontrado == 0) return sz;
  }
  return nullptr;
}

// The candidates of a kind of the scenario, in list order, each given to f until it answers false.
template <class F>
void Camina(int32_t iEscenario, int32_t iTipo, F&& f) {
  if (!g_pMundo) return;
  if (iTipo == TCandidatoPick::BICHO) {
    auto& lista = g_pMundo->m_lBichosSele.m_Lista;
    for (auto* n = lista.Primero(); n; n = lista.Siguiente(n)) {
      IBicho* pBicho = n->m_Elemento;
      if (!pBicho || pBicho->m_iEscenario != iEscenario) continue;
      TCandidatoPick c;
      c.iTipo = TCandidatoPick::BICHO, c.pBicho = pBicho, c.vPos = pBicho->m_Pos.vPos;
      if (!f(c)) return;
    }
  } else if (iTipo == TCandidatoPick::DUMMY) {
    auto& lista = g_pMundo->m_lDummiesActivos.m_Lista;
    for (auto* n = lista.Primero(); n; n = lista.Siguiente(n)) {
      CDummy* pDummy = n->m_Elemento;
      if (!pDummy || !pDummy->m_pBicho || pDummy->GetIndiceEscenario() != iEscenario) continue;
      TCandidatoPick c;
      c.iTipo = TCandidatoPick::DUMMY, c.pBicho = pDummy->m_pBicho, c.pDummy = pDummy, c.vPos = pDummy->m_Pos.vPos;
      if (!f(c)) return;
    }
  } else if (iTipo == TCandidatoPick::OBJETO) {
    auto& lista = g_pMundo->m_lObjetosMundo;
    for (auto* n = lista.Primero(); n; n = lista.Siguiente(n)) {
      IObjetoMundo* pObjeto = n->m_Elemento;
      if (!pObjeto || pObjeto->GetIndiceEscenario() != iEscenario) continue;
      TCandidatoPick c;
      c.iTipo = TCandidatoPick::OBJETO, c.pObjeto = pObjeto;
      if (!f(c)) return;
    }
  }
}

void Recorre(int32_t iEscenario, int32_t iTipo, bool (*fn)(const TCandidatoPick& c, void* pContexto),
             void* pContexto) {
  if (fn) Camina(iEscenario, iTipo, [&](const TCandidatoPick& c) { return fn(c, pContexto); });
}

void RecorreEnPunto(int32_t iEscenario, int32_t iTipo, const GECamara& camara, int32_t gx, int32_t gy,
                    bool (*fn)(const TCandidatoPick& c, void* pContexto), void* pContexto) {
  if (!fn) return;
  Camina(iEscenario, iTipo,
         [&](const TCandidatoPick& c) { return !ZonaEnPunto(c, camara, gx, gy) || fn(c, pContexto); });
}

bool ZonaEnRect(const TCandidatoPick& c, const GECamara& camara, const TRect& r) {
  ZonaSeleccion* pZona = ZonaDe(c);
  return pZona && pZona->m_bInicializada && pZona->PickRectangulo(camara, r);
}

}  // namespace

void ConectaServiciosPickVisor() {
  TServiciosPickVisor& s = g_ServiciosPickVisor;
  s.fnRecorre = Recorre;
  s.fnRecorreEnPunto = RecorreEnPunto;
  s.fnZonaEnPunto = ZonaEnPunto;
  s.fnZonaEnRect = ZonaEnRect;
  s.fnZonaObjeto = ZonaObjeto;
  s.fnImpacto = Impacto;
  s.fnTooltip = Tooltip;
  s.fnAliadoChusmaUsable = [](const IBicho* pBicho) {
    const CAliadoScript* p = AliadoScriptDe(pBicho);
    return p && p->EsUsable();
  };
  // A crowd ally's record is its behaviour's: the status word with its actions' posture mark, and
  // the ladder mark (2 while it climbs) as the crowd state word.
  SubInterfazChuma::s_fnEstadoChusma = [](const CBicho* pBicho, SubInterfazChuma::TEstadoChusma& e) {
    const CAliadoScript* p = AliadoScriptDe(pBicho);
    if (!p) return false;
    e.uEstado = p->GetPalabraEstado() | p->GetMarcasAcciones().uPostura;
    e.iEstadoChusma = static_cast<int32_t>(p->GetMarcasAcciones().uEscala);
    return true;
  };
  g_fnMiembroVistaGlobal = [](CBicho* pBicho) {
    CAliadoScript* p = AliadoScriptDe(pBicho);
    return p ? p->GetVistaGlobal() : nullptr;
  };
}
