// Hearing: the sound events the owner hears this tick.
#include <cmath>

#include "Base/Log.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Percepcion/CuerpoPanel.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {
bool SensesHeld() { return g_ServiciosUnidades.fnSentidosEnPausa && g_ServiciosUnidades.fnSentidosEnPausa(); }

// A place the owner listens at: its point and the sector map of its sector, looked up once per
// tick rather than once per event.
struct TPuntoEscucha {
  TVector3 v;
  const CMapaSectores* pMapa;
};

// The event's sector is not null and lies on the map pMapaEvento.
inline bool HeardAt(const EventoSonido& ev, const CMapaSectores* pMapaEvento, const TPuntoEscucha& p) {
  if (pMapaEvento != p.pMapa) return false;
  if (ev.EsGlobal()) return true;
  const float dx = p.v.x - ev.m_vPos.x, dy = p.v.y - ev.m_vPos.y, dz = p.v.z - ev.m_vPos.z;
  return dx * dx + dy * dy + dz * dz <= ev.m_fRadio2;
}

// The listener's place: the owner's, else that of the vehicle whose cabin holds it.
const TDescriptorPos* ListenerPos(const CBicho& b) {
  if (b.m_Pos.pSector) return &b.m_Pos;
  const CBicho* pVehiculo = b.m_pHabitaculoDentro;
  return pVehiculo && pVehiculo->m_Pos.pSector ? &pVehiculo->m_Pos : nullptr;
}
}  // namespace

int32_t Oido::Init(CBicho* pBicho) {
  Desactiva();
  m_uFlags &= ~FL_ACTIVO;
  m_bApagar = 0;
  m_pBicho = pBicho;
  m_bInicializado = 1;
  return 0;
}

void Oido::Activa(bool bEncendido) {
  if (bEncendido) {
    m_uFlags |= FL_ACTIVO;
    m_bApagar = 0;
  } else {
    m_bApagar = 1;
  }
}

void Oido::Desactiva() {
  if (!m_bInicializado) return;
  m_lOidos.Vacia();
  m_bInicializado = 0;
}

void Oido::Run() {
  if (SensesHeld()) {
    m_lOidos.Vacia();
    return;
  }
  if (m_bApagar) {
    m_lOidos.Vacia();
    m_bApagar = 0;
    m_uFlags &= ~FL_ACTIVO;
    return;
  }
  if (!EstaActivo()) return;
  const bool bSordoAleman = m_pBicho && m_pBicho->m_eBando == ALEMAN && g_pJuego && g_pJuego->GetInvisible();
  if (bSordoAleman)
    m_lOidos.Vacia();
  else
    Escucha();
}

void Oido::Escucha() {
  const TDescriptorPos* pPos = m_pBicho ? ListenerPos(*m_pBicho) : nullptr;
  const ISonidosLogicos* pSonidos = g_pMundo ? g_pMundo->m_pSonidosLogicos : nullptr;
  const CLista<EventoSonido*>* pActivos = pSonidos ? pSonidos->GetActivos() : nullptr;
  if (!pPos || !pActivos) {
    m_lOidos.Vacia();
    return;
  }
  const TPuntoEscucha aqui{pPos->vPos, pPos->pSector->m_pMapa};
  // Looking out of a window, the unit also hears at the window's far side.
  TDescriptorPos fuera;
  uint32_t aAngulo = 0;
  const bool bVentana = m_pBicho->GetPosMiraTransfer(fuera, aAngulo) && fuera.pSector;
  const TPuntoEscucha ventana{fuera.vPos, bVentana ? fuera.pSector->m_pMapa : nullptr};
  // The list keeps its nodes from tick to tick: this tick's events are written over the last
  // tick's, a longer list grows and the nodes left over go.
  auto* pNodo = m_lOidos.Primero();
  for (auto* n = pActivos->Primero(); n; n = pActivos->Siguiente(n)) {
    EventoSonido* ev = n->m_Elemento;
    const CSector* pSector = ev->m_pSector;
    if (!pSector || ev->m_pEmisor == m_pBicho) continue;
    const CMapaSectores* pMapa = pSector->m_pMapa;
    if (!HeardAt(*ev, pMapa, aqui) && !(bVentana && HeardAt(*ev, pMapa, ventana))) continue;
    if (pNodo) {
      pNodo->m_Elemento = ev;
      pNodo = m_lOidos.Siguiente(pNodo);
    } else {
      m_lOidos.Anade(ev);
    }
  }
  while (pNodo) {
    auto* pSiguiente = m_lOidos.Siguiente(pNodo);
    m_lOidos.Borra(pNodo);
    pNodo = pSiguiente;
  }
}

bool Oido::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  CuerpoPanel c;
  if (!EstaActivo()) {
    c.Pon("OidoActivo: NO\n");
  } else {
    c.Pon("OidoActivo: SI\nSonidos que oigo:\n");
    for (auto* n = m_lOidos.Primero(); n; n = m_lOidos.Siguiente(n)) {
      const EventoSonido& ev = *n->m_Elemento;
      c.Formato("Tipo=%i Radio=%4.1f Pos=%4.3f,%4.3f,%4.3f Tim=%i\n", int(ev.m_uTipoOido),
                double(std::sqrt(ev.m_fRadio2)), double(ev.m_vPos.x), double(ev.m_vPos.y), double(ev.m_vPos.z),
                int(ev.m_iVida));
    }
  }
  pTraza->AddEntry("OIDO: General", "", c.s.c_str());
  return true;
}

// Initialised byte; owner; flag word and switch-off byte; the heard events as indices into the
// world's active list.
int32_t Oido::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) {
    Desactiva();
    m_pBicho = nullptr;
    m_uFlags &= ~FL_ACTIVO;
    m_bApagar = 0;
  }
  c.Byte(m_bInicializado);
  if (!c.Bien()) return 1;
  if (!m_bInicializado) return 0;
  const auto falla = [&] {
    m_lOidos.Vacia();
    m_bInicializado = 0;
    if (!bGraba) GLOG("ERR: Oido: registro rechazado\n");
    return 1;
  };
  if (GrabaCargaBicho(bGraba, &m_pBicho, pStream) != 0) return falla();
  c.U32(m_uFlags);
  c.Byte(m_bApagar);
  uint32_t n = uint32_t(m_lOidos.Num());
  c.U32(n);
  if (!c.Bien()) return falla();
  if (bGraba) {
    for (auto* nodo = m_lOidos.Primero(); nodo; nodo = m_lOidos.Siguiente(nodo))
      if (GrabaCargaEventoSonidoRef(1, &nodo->m_Elemento, pStream) != 0) return falla();
    return 0;
  }
  if (n > pStream->DameRestantes() / 4) {
    pStream->MarcaError();
    return falla();
  }
  for (uint32_t i = 0; i < n; ++i) {
    EventoSonido* ev = nullptr;
    if (GrabaCargaEventoSonidoRef(0, &ev, pStream) != 0) return falla();
    // An event no longer in the active list is not heard any more.
    if (ev) m_lOidos.Anade(ev);
  }
  return 0;
}
