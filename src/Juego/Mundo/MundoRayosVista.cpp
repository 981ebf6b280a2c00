// The enemy sight rays: every enemy with an active standard sight draws coloured ribbons from its
// eye to each player unit and dummy it sees, one piece per sector the line crosses, as entities
// of the scene of the eye's scenario (only when a viewer shows that scene). The sight owns them
// and drops them before it draws anew.
#include <cmath>
#include <new>

#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/VisualesMarca.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/ListaDiferida.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/VolumenColision.h"

namespace {

constexpr float BAJADA_RAYO_INFERIOR = 9.0f;     // the lower ray ends this far under the target
constexpr float ALTURA_DUMMY_SIN_VOLUMEN = 20.0f;
constexpr float ENSANCHE_PLANTA = 2.0f;          // the footprint widens the lower edge on each side
constexpr int32_t MODO_CUADRILATERO = 1;

// The three rays from the eye: to the raised target, to 9 under it and to the target's base.
struct TRayos {
  TVector3 vOjo;
  TVector3 vArriba, vAbajo, vBase;

  static TVector3 En(const TVector3& o, const TVector3& d, float t) { return {o.x + t * (d.x - o.x), o.y + t * (d.y - o.y), o.z + t * (d.z - o.z)}; }
};

struct TPintorRayos {
  IVista& vista;
  GEFondo3D& escena;
  int32_t iEscenario;
  uint16_t uColor;

  // One quadrilateral between ta and tb as an entity; the lower points are lifted to the floor.
  void Cuadro(const TRayos& r, const CSector* pSector, float ta, float tb) {
    const TVector3 vArribaA = TRayos::En(r.vOjo, r.vArriba, ta), vArribaB = TRayos::En(r.vOjo, r.vArriba, tb);
    TVector3 vAbajoA = TRayos::En(r.vOjo, r.vAbajo, ta), vAbajoB = TRayos::En(r.vOjo, r.vAbajo, tb);
    for (TVector3* p : {&vAbajoA, &vAbajoB}) {
      const float fSuelo = pSector->GetAltura(p->x, p->y);
      if (p->z < fSuelo) p->z = fSuelo;
    }
    const TVector3 vPos{(vAbajoA.x + vAbajoB.x) * 0.5f, (vAbajoA.y + vAbajoB.y) * 0.5f, vAbajoB.z};
    const float fAltura = vArribaA.z - vAbajoA.z;

    float nx = -(vAbajoB.y - vAbajoA.y), ny = vAbajoB.x - vAbajoA.x;
    const float fLong = std::sqrt(nx * nx + ny * ny);
    if (fLong > 0.0f) {
      nx *= ENSANCHE_PLANTA / fLong;
      ny *= ENSANCHE_PLANTA / fLong;
    } else {
      nx = ENSANCHE_PLANTA, ny = 0.0f;
    }

    GEEntidadVisual* e = escena.CreaEntidad(&escena.m_lBichos);
    if (!e) return;
    auto* v = new (std::nothrow) GEVisualCuadrilatero();
    const float aVertices[12] = {vAbajoA.x - vPos.x,  vAbajoA.y - vPos.y,  vAbajoA.z - vPos.z,
                                 vAbajoB.x - vPos.x,  vAbajoB.y - vPos.y,  vAbajoB.z - vPos.z,
                                 vArribaB.x - vPos.x, vArribaB.y - vPos.y, vArribaB.z - vPos.z,
                                 vArribaA.x - vPos.x, vArribaA.y - vPos.y, vArribaA.z - vPos.z};
    const bool bHecha = v && v->Init(aVertices, uColor, MODO_CUADRILATERO) == 0 && !e->SetNumVisuales(1) &&
                        e->SetVisual(v, 0) && e->m_Volumen.SetPoligono(4, nullptr) == 0;
    if (!bHecha) {
      if (e->GetVisual(0) != v) delete v;
      DestruyeEntidadVisual(&escena.m_lBichos, e);
      return;
    }
    const float dx = vAbajoA.x - vPos.x, dy = vAbajoA.y - vPos.y;
    e->m_Volumen.m_pPuntos[0] = {dx + nx, dy + ny};
    e->m_Volumen.m_pPuntos[1] = {-dx + nx, -dy + ny};
    e->m_Volumen.m_pPuntos[2] = {-dx - nx, -dy - ny};
    e->m_Volumen.m_pPuntos[3] = {dx - nx, dy - ny};
    e->m_Volumen.SetAltura(fAltura);
    e->m_vPosVolumen = e->m_vPosVisual = vPos;
    if (!vista.AnadeRayo(iEscenario, e)) DestruyeEntidadVisual(&escena.m_lBichos, e);
  }

  // The piece between t0 and t1 in a sector: split where the base ray meets the sector's floor.
  void Pieza(const TRayos& r, const CSector* pSector, float t0, float t1) {
    if (!pSector || t1 <= t0) return;
    const TVector3 vDir{r.vBase.x - r.vOjo.x, r.vBase.y - r.vOjo.y, r.vBase.z - r.vOjo.z};
    const float f = InterseccionRayoPlanoSector(r.vOjo, vDir, pSector, nullptr);
    if (f >= 0.0f && f > t0 && f < t1) {
      Cuadro(r, pSector, t0, f);
      Cuadro(r, pSector, f, t1);
    } else {
      Cuadro(r, pSector, t0, t1);
    }
  }

  // The walk over the sectors from the eye to the raised target.
  void Rayo(const TVector3& vOjo, CSector* pSectorOjo, const TVector3& vObjetivo, const TVector3& vBase) {
    const TRayos r{vOjo, vObjetivo, {vObjetivo.x, vObjetivo.y, vObjetivo.z - BAJADA_RAYO_INFERIOR}, vBase};
    CTraceLine tl;
    if (tl.Inicia(vOjo, vObjetivo, pSectorOjo) != 0) return;
    float tPrevio = 0.0f;
    while (tl.Avanza()) {
      Pieza(r, tl.m_pSectorAnterior, tPrevio, tl.m_fT);
      tPrevio = tl.m_fT;
    }
    Pieza(r, tl.m_pSector, tPrevio, 1.0f);
    tl.Libera();
  }
};

float AlturaVolumen(const CVolumenColision* pVolumen, float fSinVolumen) {
  return pVolumen ? pVolumen->m_fAltura : fSinVolumen;
}

}  // namespace

bool IVista::AnadeRayo(int32_t iEscenario, GEEntidadVisual* pEntidad) {
  if (!pEntidad) return false;
  try {
    m_aRayos.push_back({iEscenario, pEntidad});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// A scene that was reset took its entities along: only those it still holds are destroyed.
void IVista::QuitaRayos() {
  for (const TRayo& r : m_aRayos) {
    GEFondo3D* pEscena = g_pMundo ? g_pMundo->GetFondo(r.iEscenario) : nullptr;
    if (pEscena && pEscena->m_lBichos.Busca(r.pEntidad)) DestruyeEntidadVisual(&pEscena->m_lBichos, r.pEntidad);
  }
  m_aRayos.clear();
}

void CMundo::DibujaRayosVista() {
  CIteradorContenedor<IBicho*> it;
  for (it.Comienza(m_lBichos); !it.AlFinal(); it.Siguiente()) {
    IBicho* pBicho = it.Actual();
    if ((pBicho->m_uFlagsBicho & FL_BICHO_MUERTO) || pBicho->m_eBandoInicial != ALEMAN) continue;
    IVista* pVista = pBicho->GetVistaActiva();
    if (!pVista) continue;
    // Rays of the last tick go first, so a sight that now sees nothing shows nothing.
    pVista->QuitaRayos();
    const int32_t nVistos = pVista->GetNumBichosVistos(), nDummies = pVista->GetNumDummiesVistos();
    if (nVistos == 0 && nDummies == 0) continue;
    TVector3 vOjo;
    CSector* pSectorOjo = nullptr;
    pVista->GetOjo(vOjo, pSectorOjo);
    if (!pSectorOjo) continue;
    const int32_t iEscenario = pSectorOjo->GetIndiceEscenario();
    GEFondo3D* pEscena = GetFondo(iEscenario);
    if (!pEscena || !pEscena->TieneRenderActivo()) continue;

    uint8_t r = 0, g = 0, b = 0;
    pVista->GetColorRayos(r, g, b);
    const uint16_t uColor = uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
    TPintorRayos pintor{*pVista, *pEscena, iEscenario, uColor};
    for (int32_t i = 0; i < nVistos; ++i) {
      const IBicho* u = pVista->GetBichoVisto(i);
      if (!u || u->m_eBandoInicial != ALIADO) continue;
      const TVector3& p = u->m_Pos.vPos;
      pintor.Rayo(vOjo, pSectorOjo, {p.x, p.y, p.z + AlturaVolumen(u->m_pVolColision, 0.0f)}, p);
    }
    for (int32_t i = 0; i < nDummies; ++i) {
      const CDummy* d = pVista->GetDummyVisto(i);
      if (!d) continue;
      const TVector3& p = d->m_Pos.vPos;
      pintor.Rayo(vOjo, pSectorOjo, {p.x, p.y, p.z + AlturaVolumen(d->m_pVolColision, ALTURA_DUMMY_SIN_VOLUMEN)}, p);
    }
  }
  it.Termina();
}
