// The world's services: what the lower layers ask of the running mission's world (sector
// literals in MSB, sector references in saved games, the mini-map's units and floors), and what
// the world asks of the program (the rolling demo's position trace, the sight preference, the
// predefined positions of its bank).
#include <new>

#include "Base/Msb/IncludeMsb.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "GestionAplicacion/GrabadorRolling.h"
#include "GestionAplicacion/PlayRolling.h"
#include "Juego/Armas/DetectorExplosion.h"
#include "Juego/Armas/ShootSupport.h"
#include "Juego/Animacion/ChuminadasAnimacion.h"
#include "Juego/Animacion/Farola.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/DescParedGolpeable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/EfectoAtmosferico.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/TrazasHuesos.h"
#include "Juego/Navegacion/AlcanceFrontal.h"
#include "EngineGrafico/ServiciosEfectos.h"
#include "EngineGrafico/ServiciosEscena.h"
#include "Juego/Unidades/Animador2d.h"
#include "Juego/Unidades/Bicho.h"
#include "Base/Texto.h"
#include "Main/Cableado_local.h"
#include "Utils/ServiciosGrabacarga.h"

namespace {

CMapaSectores* Mapa(int32_t i) { return g_pMundo ? g_pMundo->GetMapaSectores(i) : nullptr; }

class MundoSectores final : public IMundoSectores {
 public:
  int32_t GetIndiceEscenario(const char* szNombre) override {
    return g_pMundo ? g_pMundo->GetIndiceEscenario(szNombre) : -1;
  }
  CSector* GetSector(int32_t iEscenario, float x, float y, float z) override {
    CMapaSectores* pMapa = Mapa(iEscenario);
    return pMapa ? pMapa->GetSector(x, y, z) : nullptr;
  }
};

// The references of saved games: units by token, sectors; entities and the other referenced
// objects are answered by their subsystems' classes, which do not exist yet.
class MundoGrabacarga final : public IMundoGrabacarga {
 public:
  // Units by token through the world's lookup.
  CBicho* GetBicho(const char* szToken, bool bInforma) override {
    return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(szToken, bInforma)) : nullptr;
  }
  const char* TokenBicho(const CBicho* pBicho) override { return pBicho ? pBicho->m_szToken : ""; }
  // Entities by token through the world's entity lookup.
  Ente* GetEnte(const char* szToken, bool bInforma) override {
    return g_pMundo ? g_pMundo->GetEnte(szToken, bInforma) : nullptr;
  }
  const char* TokenEnte(const Ente* pEnte) override { return pEnte ? pEnte->m_szToken : ""; }

  bool HayMapasSectores() override { return g_pMundo && g_pMundo->m_pMapasSectores; }
  int32_t NumeroSector(const CSector* pSector) override { return pSector ? static_cast<int32_t>(pSector->m_nIndice) : -1; }
  int32_t IndiceMapaDeSector(const CSector* pSector) override {
    return pSector && g_pMundo && g_pMundo->m_pMapasSectores ? g_pMundo->m_pMapasSectores->GetIndice(pSector->m_pMapa)
                                                               : -1;
  }
  CSector* GetSector(int32_t iMapa, int32_t iNumero) override {
    CMapaSectores* pMapa = Mapa(iMapa);
    if (!pMapa || iNumero < 0 || static_cast<uint32_t>(iNumero) >= pMapa->GetNumSectores()) return nullptr;
    return pMapa->GetSectorPorIndice(static_cast<uint32_t>(iNumero));
  }
  CSector* SectorDeLado(const CLadoSector* pLado) override { return pLado ? pLado->m_pSector : nullptr; }
  int32_t IndiceLado(const CLadoSector* pLado) override {
    if (!pLado || !pLado->m_pSector || pLado < pLado->m_pSector->m_pLados ||
        pLado >= pLado->m_pSector->m_pLados + pLado->m_pSector->m_nLados)
      return -1;
    return static_cast<int32_t>(pLado - pLado->m_pSector->m_pLados);
  }
  CLadoSector* GetLado(CSector* pSector, int32_t iIndice) override {
    if (!pSector || iIndice < 0 || static_cast<uint32_t>(iIndice) >= pSector->m_nLados) return nullptr;
    return &pSector->m_pLados[iIndice];
  }
  // Cables by token, through the world's list.
  CCable* GetCable(const char* szNombre) override {
    return g_pMundo ? dynamic_cast<CCable*>(g_pMundo->GetCable(szNombre)) : nullptr;
  }
  const char* NombreCable(const CCable* pCable) override { return pCable ? pCable->GetNombre() : ""; }
  // Facades by id.
  Fachada* GetFachada(int32_t iId) override {
    return g_pMundo ? dynamic_cast<Fachada*>(g_pMundo->GetFachada(iId)) : nullptr;
  }
  int32_t IdFachada(const Fachada* pFachada) override { return pFachada ? pFachada->GetId() : -1; }
  // Logical spotlights by name, through the world's list.
  FocoLogico* GetFoco(const char* szNombre) override {
    return g_pMundo && szNombre ? g_pMundo->GetFoco(szNombre) : nullptr;
  }
  const char* NombreFoco(const FocoLogico* pFoco) override { return pFoco ? pFoco->m_szNombre : ""; }
};

MundoSectores g_MundoSectores;
MundoGrabacarga g_MundoGrabacarga;

// The units go to the map in blocks of this many: one call a block, not one a unit.
constexpr size_t kBloqueBichosMapa = 64;

void RecorreBichos(void (*fn)(const TBichoMapa* aBichos, size_t uNum, void* pContexto), void* pContexto) {
  if (!g_pMundo || !fn) return;
  CLista<IBicho*>& lista = g_pMundo->m_lBichos.m_Lista;
  TBichoMapa bloque[kBloqueBichosMapa];
  size_t n = 0;
  for (auto* nodo = lista.Primero(); nodo; nodo = lista.Siguiente(nodo)) {
    const IBicho* p = nodo->m_Elemento;
    TBichoMapa& b = bloque[n];
    b.x = p->m_Pos.vPos.x;
    b.y = p->m_Pos.vPos.y;
    b.iEscenario = p->m_iEscenario;
    b.bEnMapas = !(p->m_uFlagsListas2 & FL_LISTAS2_A_DESTRUIR) && !p->m_pContenidoEn;
    // The map kind is the unit's notebook-dot colour; a world object that is no unit has no dot.
    const auto* u = dynamic_cast<const CBicho*>(p);
    b.bEnMapas = b.bEnMapas && u && u->EnLibreta();
    b.iTipoMapa = u ? u->GetColorLibreta() : 0;
    b.iBando = u ? int32_t(u->m_eBando) : 0;
    if (++n == kBloqueBichosMapa) fn(bloque, n, pContexto), n = 0;
  }
  if (n > 0) fn(bloque, n, pContexto);
}

bool AlturaSuelo(float x, float y, float z, float& fAltura) {
  CMapaSectores* pMapa = Mapa(0);
  CSector* pSector = pMapa ? pMapa->GetSector(x, y, z) : nullptr;
  if (!pSector) return false;
  fAltura = pSector->GetAltura(x, y);
  return true;
}

bool TrazaRollingActiva() {
  if (!g_pGestorDispositivosInput) return false;
  switch (g_pGestorDispositivosInput->GetModo()) {
    case MODO_REPRODUCIENDO: return g_pPlayRolling && g_pPlayRolling->GetTraza();
    case MODO_GRABANDO: return g_pGrabadorRolling && g_pGrabadorRolling->GetTraza();
    default: return false;
  }
}

// A skeleton line of the model visual is a bone of the frame's traces; its scenario is not known
// there, and only joints are drawn by scenario.
int32_t AnadeLineaHueso(const TVector3& a, const TVector3& b, uint32_t /*uColor*/) {
  return MeteTrazaHueso(TTrazaHueso{{a.x, a.y, a.z}, {b.x, b.y, b.z}, 0, -1});
}

// The scene's weather is a scenario's CEfectoAtmosferico: its mode is the kind, the slow cycle the
// rain's intensity (0..1) and the fast cycle its wind (-1..1).
const CEfectoAtmosferico& Clima(const CClima* p) { return *static_cast<const CEfectoAtmosferico*>(p); }
int32_t TipoClima(const CClima* p) { return Clima(p).m_iModo; }
float IntensidadClima(const CClima* p) { return Clima(p).m_CicloLento.m_fValor; }
float VientoClima(const CClima* p) { return Clima(p).m_CicloRapido.m_fValor; }

}  // namespace

// The map and the viewers ask whether the mission has an exterior; a mission without one is no
// mistake, so the lookup logs nothing.
int32_t IndiceEscenarioSinAviso(const char* szNombre) {
  for (int32_t i = 0, n = g_pMundo && szNombre ? g_pMundo->GetNumEscenarios() : 0; i < n; ++i)
    if (const char* sz = g_pMundo->GetNombreEscenario(i); sz && IgualesSinCaso(sz, szNombre)) return i;
  return -1;
}

void ConectaServiciosMundo() {
  g_ServiciosEscena.fnAnadeLineaDepuracion = AnadeLineaHueso;
  // The scene's own weather step stays empty: the scenario manager runs the weather every tick,
  // for scenarios without a background too.
  g_ServiciosEscena.fnTipoClima = TipoClima;
  g_ServiciosEfectos.fnIntensidadClima = IntensidadClima;
  g_ServiciosEfectos.fnVientoClima = VientoClima;
  g_ServiciosMsb.pMundoSectores = &g_MundoSectores;
  g_ServiciosGrabacarga.pMundo = &g_MundoGrabacarga;

  TServiciosMiniMapa& m = g_ServiciosMiniMapa;
  m.fnHayMundo = [] { return g_pMundo != nullptr; };
  m.fnIndiceEscenario = IndiceEscenarioSinAviso;
  m.fnRecorreBichos = RecorreBichos;
  m.fnAlturaSuelo = AlturaSuelo;

  TServiciosMundo& w = g_ServiciosMundo;
  w.fnTrazaRollingActiva = TrazaRollingActiva;
  w.fnEscribeTrazaRolling = [](const char* szLinea) {
    if (g_pGestorDispositivosInput) g_pGestorDispositivosInput->TrazaRolling(szLinea);
  };
  w.fnPermiteVistasAlemanes = [] { return !g_pPreferencias || g_pPreferencias->m_bPermiteVistasAlemanes; };
  w.fnCreaPosicionPredefinida = []() -> IPosicionPredefinida* { return new (std::nothrow) CPosPredef(); };
  w.fnCreaCable = []() -> ICable* { return new (std::nothrow) CCable(); };
  w.fnCreaFachada = []() -> IFachada* { return new (std::nothrow) Fachada(); };
  // The interface pickers' front queries: fences at the unit's height and facades within reach,
  // with their approach records 12 from them.
  w.fnEnRegionFrontal = [](const TVector3& vPos, uint32_t aAngulo, const TVector3& vPunto) {
    return EnZonaFrontal(vPos, vPunto, ZonaFrontal(vPos, aAngulo));
  };
  w.fnAproximacionValla = [](const TVector3& vPos, uint32_t aAngulo, float fAlcance, IBicho* pValla,
                             TAproximacion* pAproximacion) {
    auto* b = dynamic_cast<CBicho*>(pValla);
    return b && pAproximacion && AlturaDeValla(vPos, b) && VallaAlAlcance(vPos, b, fAlcance, ZonaFrontal(vPos, aAngulo)) &&
           AproximacionAValla(vPos, b, 12.0f, *pAproximacion);
  };
  w.fnAproximacionFachada = [](const TVector3& vPos, uint32_t aAngulo, float fAlcance, IFachada* pFachada,
                               TAproximacion* pAproximacion) {
    auto* f = dynamic_cast<Fachada*>(pFachada);
    return f && pAproximacion && FachadaAlAlcance(vPos, f, fAlcance, ZonaFrontal(vPos, aAngulo)) &&
           AproximacionAFachada(vPos, 12.0f, 12.0f, f, *pAproximacion);
  };
  w.fnCreaParedGolpeable = []() -> IParedGolpeable* { return new (std::nothrow) DescParedGolpeable(); };
  w.fnCreaFarola = []() -> IFarola* { return new (std::nothrow) Farola(); };
  w.fnCreaAnimador2d = []() -> IAnimador2d* { return new (std::nothrow) Animador2d(); };
  // The animation's decorations.
  g_FilasChuminadas[2].fnCrea = []() -> CChuminada* { return new (std::nothrow) ChuminadaAnimSimple(); };
  g_FilasChuminadas[3].fnCrea = []() -> CChuminada* { return new (std::nothrow) ChuminadaHumo(); };
  g_FilasChuminadas[4].fnCrea = []() -> CChuminada* { return new (std::nothrow) ChuminadaArpon(); };
  // The weapons: explosion detectors and the shot support of the shot wrappers.
  w.fnCreaDetectorExplosion = CreaDetectorExplosion;
  g_pApoyoDisparo = &GetApoyoDisparo();
}
