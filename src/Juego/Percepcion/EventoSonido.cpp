// A sound event's ring (drawn only, never read by the world) and its saved form.
#include "Juego/Percepcion/EventoSonido.h"

#include <new>

#include "Base/Log.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/VisualesMarca.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {
bool PaintingOn() { return g_pPreferencias && g_pPreferencias->m_bPintarSonidos; }

GEFondo3D* SceneOf(int32_t iEscenario) {
  if (!g_pMundo || !g_pMundo->m_pGestorEscenarios || iEscenario < 0 ||
      iEscenario >= g_pMundo->m_pGestorEscenarios->GetNumEscenarios())
    return nullptr;
  return g_pMundo->m_pGestorEscenarios->GetFondo(iEscenario);
}

int32_t ScenarioOf(const CSector* pSector) { return pSector ? pSector->GetIndiceEscenario() : -1; }
}  // namespace

void EventoSonido::CreaOnda() {
  // An existing ring is kept, so repeated calls are harmless. Every early exit leaves the event
  // without a ring, and Actualiza tries again on a later tick.
  if (!m_bOnda || !PaintingOn() || m_pEntidadOnda) return;
  const int32_t iEscenario = ScenarioOf(m_pSector);
  GEFondo3D* pEscena = SceneOf(iEscenario);
  if (!pEscena) return;
  GEEntidadVisual* e = pEscena->CreaEntidad(&pEscena->m_lBichos);
  if (!e) return;
  auto* v = new (std::nothrow) GEVisualOnda();
  // The conditions run in order, and the visual is attached to the entity only by the last one.
  // When any step fails it must therefore be deleted separately from the entity.
  if (!v || v->Init(m_fRadio) != 0 || e->SetNumVisuales(1) || !e->SetVisual(v, 0)) {
    delete v;
    DestruyeEntidadVisual(&pEscena->m_lBichos, e);
    return;
  }
  v->m_iFrame = 0;
  e->SetOculta(false);
  e->m_Volumen.SetCilindro(m_fRadio, 1.0f);
  e->m_vPosVolumen = e->m_vPosVisual = m_vPos;
  m_pEntidadOnda = e;
  m_pVisualOnda = v;
  m_iEscenarioOnda = iEscenario;
  m_iEdad = 0;
}

void EventoSonido::DestruyeOnda() {
  // The scene is looked up by the scenario stored with the ring, because m_pSector may already
  // point to a sector of another scenario.
  if (m_pEntidadOnda) {
    // A scene already gone took its entities with it.
    if (GEFondo3D* pEscena = SceneOf(m_iEscenarioOnda)) DestruyeEntidadVisual(&pEscena->m_lBichos, m_pEntidadOnda);
  }
  m_pEntidadOnda = nullptr;
  m_pVisualOnda = nullptr;
  m_iEscenarioOnda = -1;
}

void EventoSonido::Actualiza() {
  const bool bPinta = PaintingOn();
  if (m_bOnda && bPinta) {
    if (!m_pEntidadOnda) CreaOnda();
    const int32_t iEscenario = ScenarioOf(m_pSector);
    if (m_pEntidadOnda && iEscenario != m_iEscenarioOnda) {
      GEFondo3D* pVieja = SceneOf(m_iEscenarioOnda);
      GEFondo3D* pNueva = SceneOf(iEscenario);
      // The stored scenario changes only after a successful move. Otherwise the ring stays
      // registered in its old scene, where DestruyeOnda will look for it, and the move is retried
      // next tick.
      if (pVieja && pNueva && pVieja->MueveEntidad(pNueva, m_pEntidadOnda) == 0) m_iEscenarioOnda = iEscenario;
    }
    if (m_pEntidadOnda) {
      m_pEntidadOnda->m_vPosVolumen = m_pEntidadOnda->m_vPosVisual = m_vPos;
      m_pEntidadOnda->m_uComparablesValidos = 0;
    }
    if (m_pVisualOnda) m_pVisualOnda->m_iFrame = (m_pVisualOnda->m_iFrame + 1) % FRAMES_ONDA;
  }
  // Turning painting off hides the ring and freezes its frame, but the age below still advances,
  // because the manager uses it to decide when a dying event is freed.
  if (m_pEntidadOnda) m_pEntidadOnda->SetOculta(!bPinta);
  ++m_iEdad;
}

int32_t EventoSonido::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iId);
  c.U32(m_uCodigo);
  c.U32(m_uTipoOido);
  c.F32(m_fRadio2);
  c.Vector(m_vPos);
  c.I32(m_iVida);
  c.Byte(m_bMuerto);
  if (!c.Bien()) return 1;
  if (GrabaCargaBicho(bGraba, &m_pEmisor, pStream) != 0 ||
      GrabaCargaEntradaBichoRef(bGraba, &m_pEntradaBicho, pStream) != 0 ||
      GrabaCargaSector(bGraba, &m_pSector, pStream) != 0)
    return 1;
  c.F32(m_fRadio);
  c.Byte(m_bOnda);
  if (!c.Bien()) return 1;
  if (!bGraba && m_bOnda > 1) {
    GLOG("ERR: Evento de sonido con marca de onda %u\n", unsigned(m_bOnda));
    return 1;
  }
  if (!m_bOnda) return 0;
  // The ring must be made before the age is read, since CreaOnda resets m_iEdad to zero and would
  // wipe the loaded value.
  if (!bGraba) CreaOnda();
  c.I32(m_iEdad);
  if (!c.Bien()) return 1;
  // The second modulo keeps a negative saved age within the frames: age 20 gives frame 1, and age
  // -1 gives 18.
  if (!bGraba && m_pVisualOnda) m_pVisualOnda->m_iFrame = ((m_iEdad % FRAMES_ONDA) + FRAMES_ONDA) % FRAMES_ONDA;
  return 0;
}
