// The world's services block ("MISA"), its bullets and its per-scenario unit lists, and the
// second services stretch, inside the world's saved-game section.
//
// A service whose own record is not built yet writes its presence word; when it is present the
// save is refused with a log line naming it, never written without it.
#include <cstring>
#include <memory>
#include <new>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Base/HostPath.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/CacheAnimacionesMundo_local.h"
#include "Juego/Mundo/CargadorMapasSectores.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/SonidosAmbiente.h"
#include "Juego/Mundo/Testigo.h"
#include "Juego/Mundo/ZonaPuerta.h"
#include "Juego/Mundo/ZonasAlarma.h"
#include "Juego/Mundo/ZonasPerdidasAlemanes.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/GrabaCargaMundo_local.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Reacciones.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Mundo/ReservaMundo.h"
#include "Juego/Mundo/SeleccionVista.h"
#include "Juego/Mundo/ServiciosMundo.h"

using namespace grabacarga_mundo;

namespace {

// The alarm zones after their manager's header: n, then n records of 24 bytes (centre, key,
// radius, age). Reading appends each zone to the manager's list.
bool GrabaCargaZonasAlarma(CContexto& g, CGestorZonasAlarma& gestor) {
  constexpr const char* kRegistro = "zonas de alarma";
  int32_t n = g.Graba() ? gestor.m_lZonas.Num() : 0;
  if (!g.Cuenta(n, 24, kRegistro)) return false;
  auto* nodo = g.Graba() ? gestor.m_lZonas.Primero() : nullptr;
  for (int32_t i = 0; i < n; ++i) {
    TZonaAlarma z{};
    if (g.Graba()) {
      z = *nodo->m_Elemento;
      nodo = gestor.m_lZonas.Siguiente(nodo);
    }
    if (!g.F32(z.m_fX, kRegistro) || !g.F32(z.m_fY, kRegistro) || !g.F32(z.m_fZ, kRegistro) ||
        !g.I32(z.m_iClave, kRegistro) || !g.F32(z.m_fRadio, kRegistro) || !g.U32(z.m_uEdad, kRegistro))
      return false;
    if (g.Graba()) continue;
    auto* pZona = new (std::nothrow) TZonaAlarma(z);
    if (!pZona) return Falla("zonas de alarma (sin memoria)");
    if (!gestor.m_lZonas.Anade(pZona)) {
      delete pZona;
      return Falla(kRegistro);
    }
  }
  return true;
}

// The token registry: initialised byte, then its bases and their last numbers.
bool GrabaCargaRegistroTokens(CContexto& g, CRegistroTokens& r) {
  if (!g.U8(r.m_bInicializado, "registro de tokens")) return false;
  if (!r.m_bInicializado) return true;
  int32_t n = g.Graba() ? r.m_Lista.Num() : 0;
  if (!g.Cuenta(n, 8, "registro de tokens")) return false;
  auto* nodo = g.Graba() ? r.m_Lista.Primero() : nullptr;
  for (int32_t i = 0; i < n; ++i) {
    CRegistroTokens::TEntrada e{};
    if (g.Graba()) {
      e = *nodo->m_Elemento;
      nodo = r.m_Lista.Siguiente(nodo);
    }
    if (GrabaCargaToken(g.Graba(), e.szBase, g.Stream()) != 0 || !g.I32(e.iContador, "registro de tokens"))
      return Falla("registro de tokens");
    if (g.Graba()) continue;
    auto* p = new (std::nothrow) CRegistroTokens::TEntrada(e);
    if (!p || !r.m_Lista.Anade(p)) {
      delete p;
      return Falla("registro de tokens (sin memoria)");
    }
  }
  return true;
}

// The sight display: a byte saying whether it shows a unit, then that unit. Reading makes the
// display again and binds it to the unit.
bool GrabaCargaVistaMostrada(CMundo& mundo, CContexto& g) {
  IVistaMostrada*& pVista = mundo.m_pVistaMostrada;
  bool bVista = pVista != nullptr;
  if (!g.Presencia(bVista, "vista mostrada")) return false;
  if (!bVista) return true;
  if (!g.Graba()) {
    pVista = g_ServiciosMundo.fnCreaVistaMostrada ? g_ServiciosMundo.fnCreaVistaMostrada() : nullptr;
    if (!pVista || pVista->Init() != 0) return Falla("vista mostrada");
  }
  IBicho* pBicho = g.Graba() ? pVista->GetBicho() : nullptr;
  uint8_t bBicho = pBicho ? 1 : 0;
  if (!g.U8(bBicho, "vista mostrada")) return false;
  if (bBicho > 1) {
    GLOG("ERR: Seccion MUND: vista mostrada: byte de bicho %u fuera de rango\n", bBicho);
    return Falla("vista mostrada");
  }
  if (bBicho && !g.Bicho(pBicho, "vista mostrada")) return false;
  if (!g.Graba()) pVista->SetBicho(pBicho);
  return true;
}

bool RutaConfinadaMisav(const char* sz) { return is_confined_name(sz[0] == '\\' ? sz + 1 : sz); }

}  // namespace

bool CMundo::GrabaCargaMisav(CContexto& g) {
  if (!g.Tag("MISA", "bloque MISAV_MUNDO")) return false;
  const bool bBien = GrabaCargaMisavCuerpo(g);
  return g.Tag("MISA", "bloque MISAV_MUNDO") && bBien;
}

bool CMundo::GrabaCargaMisavCuerpo(CContexto& g) {
  // Not saved, rebuilt on reading as the world's set-up makes them: wall stretches and animation
  // cache; the collision detector is made empty and its record fills it.
  if (!g.Graba() && !ReconstruyeServiciosCarga()) return Falla("servicios reconstruidos");
  if (m_pDetectorColisiones) {
    if (m_pDetectorColisiones->GrabaCarga(g) != 0) return false;
  } else {
    uint8_t bNinguno = 0;
    if (!g.U8(bNinguno, "detector de colisiones")) return false;
  }
  bool bTokens = m_pGeneradorTokens != nullptr;
  if (!g.Presencia(bTokens, "registro de tokens")) return false;
  if (bTokens) {
    if (!g.Graba() && !(m_pGeneradorTokens = new (std::nothrow) CRegistroTokens)) return Falla("registro de tokens");
    if (!GrabaCargaRegistroTokens(g, *m_pGeneradorTokens)) return false;
  }
  if (!GrabaCargaMapas(g)) return false;
  if (!Servicio(g, m_pGestorEscenarios, g_ServiciosMundo.fnCreaGestorEscenarios, "gestor de escenarios")) return false;
  if (!GrabaCargaFocos(g)) return false;
  bool bAmbiente = m_pSonidosAmbiente != nullptr;
  if (!g.Presencia(bAmbiente, "sonidos de ambiente")) return false;
  if (bAmbiente) {
    if (!g.Graba() && !(m_pSonidosAmbiente = new (std::nothrow) CSonidosAmbiente)) return Falla("sonidos de ambiente");
    if (GrabaCargaSonidosAmbiente(g.Graba(), g.Stream(), *m_pSonidosAmbiente) != 0) return Falla("sonidos de ambiente");
  }
  bool bBanco = m_pBancoPosiciones != nullptr;
  if (!g.Presencia(bBanco, "banco de posiciones")) return false;
  if (bBanco) {
    if (!g.Graba() && !(m_pBancoPosiciones = new (std::nothrow) CBancoPosiciones)) return Falla("banco de posiciones");
    if (m_pBancoPosiciones->GrabaCarga(g) != 0) return false;
  }
  if (!Servicio(g, m_pGruposScript, g_ServiciosMundo.fnCreaGruposScript, "grupos de script")) return false;
  if (!ListaServicio(g, m_lCables, g_ServiciosMundo.fnCreaCable, "cables")) return false;
  if (!ListaServicio(g, m_lParedesGolpeables, g_ServiciosMundo.fnCreaParedGolpeable, "paredes golpeables"))
    return false;
  // The sector maps were read again from their files: the floating zones are cut into them again
  // before anything links to them by index (the mission logic's zones).
  if (!g.Graba() && !LeeZonasMision()) return false;
  if (!GrabaCargaMapaInvasion(g)) return false;
  if (!Servicio(g, m_pIntendencia, g_ServiciosMundo.fnCreaIntendencia, "intendencia")) return false;
  // The lost zones, route graphs and exit points are read again from the mission; the graphs'
  // record holds what changed since.
  if (!g.Graba() && !LeeZonasPerdidasYSalidas()) return false;
  if (m_pGrafosRutas && m_pGrafosRutas->GrabaCarga(g.Graba(), g.Stream()) != 0) return Falla("railes");
  bool bAlarma = m_pGestorZonasAlarma != nullptr;
  if (!g.Presencia(bAlarma, "zonas de alarma")) return false;
  if (!bAlarma) return true;
  if (!g.Graba() && !m_pGestorZonasAlarma && !(m_pGestorZonasAlarma = new (std::nothrow) CGestorZonasAlarma))
    return Falla("zonas de alarma");
  if (!g.Graba()) m_pGestorZonasAlarma->Reinicia();
  if (!g.U8(m_pGestorZonasAlarma->m_bInicializado, "zonas de alarma")) return false;
  if (!m_pGestorZonasAlarma->m_bInicializado) return true;
  uint8_t bOtraVez = 1, relleno[3] = {0, 0, 0};
  if (!g.U8(bOtraVez, "zonas de alarma") || !g.Bytes(relleno, 3, "zonas de alarma") ||
      !g.U32(m_pGestorZonasAlarma->m_uTicksDuracion, "zonas de alarma"))
    return false;
  return GrabaCargaZonasAlarma(g, *m_pGestorZonasAlarma);
}

// Each focus's record; reading makes an empty focus per record and lists it.
bool CMundo::GrabaCargaFocos(CContexto& g) {
  int32_t n = g.Graba() ? m_lFocos.Num() : 0;
  if (!g.Cuenta(n, 124, "focos logicos")) return false;
  if (g.Graba()) {
    for (auto* nodo = m_lFocos.Primero(); nodo; nodo = m_lFocos.Siguiente(nodo))
      if (nodo->m_Elemento->GrabaCarga(1, g.Stream()) != 0) return Falla("focos logicos");
    return true;
  }
  for (int32_t i = 0; i < n; ++i) {
    FocoLogico* p = new (std::nothrow) FocoLogico;
    if (!p) return Falla("focos logicos (sin memoria)");
    if (p->GrabaCarga(0, g.Stream()) != 0 || !m_lFocos.Anade(p)) {
      delete p;
      return Falla("focos logicos");
    }
  }
  return true;
}

// The invasion map's state, only when the world has one: tags around its flag byte and record.
// On reading, the map is first read again from the mission node.
bool CMundo::GrabaCargaMapaInvasion(CContexto& g) {
  if (!g.Graba()) {
    const CMsb* pNodo = NodoMisionCarga("MAPA_INVASION");
    if (!pNodo) return true;
    m_pMapaInvasion = g_ServiciosMundo.fnCreaMapaInvasion ? g_ServiciosMundo.fnCreaMapaInvasion() : nullptr;
    if (!m_pMapaInvasion || m_pMapaInvasion->Lee(pNodo) != 0) return Falla("mapa de invasion");
  }
  if (!m_pMapaInvasion) return true;
  uint8_t bFlag = 1;
  return g.Tag("MAPA", "mapa de invasion") && g.U8(bFlag, "mapa de invasion") &&
         (m_pMapaInvasion->GrabaCarga(g.Graba(), g.Stream()) == 0 || Falla("mapa de invasion")) &&
         g.Tag("MAPA", "mapa de invasion");
}

// Each scenario's sector-map file, in map order; reading loads the maps again from those files,
// which must lie inside the install directory.
bool CMundo::GrabaCargaMapas(CContexto& g) {
  int32_t n = g.Graba() && m_pMapasSectores ? static_cast<int32_t>(m_pMapasSectores->m_nMapas) : 0;
  if (!g.Cuenta(n, 4, "mapas de sectores")) return false;
  if (g.Graba()) {
    for (int32_t i = 0; i < n; ++i) {
      char sz[260] = {};
      CopiaCortada(sz, sizeof sz, m_pMapasSectores->GetMapa(i)->m_szFichero);
      if (GrabaCargaString(1, sz, sizeof sz, g.Stream()) != 0) return Falla("mapas de sectores");
    }
    return true;
  }
  if (n == 0) return true;
  CCargadorMapasSectores cargador;
  bool bBien = cargador.Prepara(static_cast<uint32_t>(n)) == 0;
  const CMsb* pEscenarios = m_pNodoMisionCarga ? m_pNodoMisionCarga->GetTagged("ESCENARIOS") : nullptr;
  for (int32_t i = 0; bBien && i < n; ++i) {
    char sz[260] = {};
    if (GrabaCargaString(0, sz, sizeof sz, g.Stream()) != 0) {
      bBien = Falla("mapas de sectores");
      break;
    }
    if (!sz[0] || !RutaConfinadaMisav(sz)) {
      GLOG("ERR: Seccion MUND: ruta de mapa de sectores '%s' fuera del directorio de instalacion\n", sz);
      bBien = false;
      break;
    }
    // The scenario's wall switches are not saved: they come from the mission node when it is given.
    const CMsb* pEsc = pEscenarios && i < pEscenarios->GetNumIndexed() ? pEscenarios->GetIndexed(i) : nullptr;
    const bool bFin = pEsc && pEsc->GetBoolDef("PAREDESSOLIDAS_FINALMUNDO", false);
    const bool bGolpe = pEsc && pEsc->GetBoolDef("PAREDESSOLIDAS_GOLPEABLES", false);
    bBien = cargador.LeeFichero(sz, static_cast<uint32_t>(i), bFin, bGolpe) == 0;
    if (g_ServiciosMundo.fnAvanzaProgreso) g_ServiciosMundo.fnAvanzaProgreso(1, 2, i * 100 / n);
  }
  if (bBien) {
    m_pMapasSectores = cargador.GetMapas();
    bBien = m_pMapasSectores != nullptr;
    if (bBien) cargador.PreparaMapas();
  }
  cargador.Libera();
  return bBien || Falla("mapas de sectores");
}

const CMsb* CMundo::NodoMisionCarga(const char* szTag) const {
  return m_pNodoMisionCarga ? m_pNodoMisionCarga->GetTagged(szTag) : nullptr;
}

bool CMundo::LeeZonasMision() {
  const CMsb* pNodo = NodoMisionCarga("ZONASFLOTANTES");
  return !pNodo || LeeZonasFlotantes(pNodo) == 0 || Falla("zonas flotantes");
}

// As the world's set-up reads them: the lost zones' own result fails nothing, and the exit points
// are read even without a node (there are none then).
bool CMundo::LeeZonasPerdidasYSalidas() {
  if (const CMsb* pNodo = NodoMisionCarga("ZONAS_PERDIDAS_ALEMANES")) {
    delete m_pZonasPerdidasAlemanes;
    m_pZonasPerdidasAlemanes = NuevoMundo<CZonasPerdidasAlemanes>();
    if (!m_pZonasPerdidasAlemanes) return Falla("zonas perdidas alemanes (sin memoria)");
    m_pZonasPerdidasAlemanes->Init(pNodo);
  }
  if (!m_pGrafosRutas && LeeGrafosRutas(NodoMisionCarga("RAILES_NUEVOS")) != 0) return Falla("railes");
  LeeExitPoints(NodoMisionCarga("EXIT_POINTS"));
  return true;
}

bool CMundo::ReconstruyeServiciosCarga() {
  m_pTramosPared = new (std::nothrow) CTramosPared;
  if (!m_pTramosPared || m_pTramosPared->Init() != 0) return false;
  m_pDetectorColisiones = new (std::nothrow) CDetectorColisiones;
  if (!m_pDetectorColisiones) return false;
  // Without it the loaded controllers would get no player and come back without their sequence.
  m_pCacheAnimaciones = CreaCacheAnimacionesMundo();
  return m_pCacheAnimaciones != nullptr;
}

// Each bullet: its side (0 allied, 1 German, 2 neutral) and its own record.
// A side above 2 refuses the save or the load.
bool CMundo::GrabaCargaBalas(CContexto& g) {
  int32_t n = g.Graba() ? m_lBalas.Num() : 0;
  if (!g.Cuenta(n, 5, "balas")) return false;
  auto* nodo = g.Graba() ? m_lBalas.Primero() : nullptr;
  for (int32_t i = 0; i < n; ++i) {
    CBala* p = g.Graba() ? nodo->m_Elemento : nullptr;
    if (g.Graba()) nodo = m_lBalas.Siguiente(nodo);
    int32_t iBando = p ? p->GetBando() : -1;
    if (!g.I32(iBando, "bala (bando)")) return false;
    if (iBando < 0 || iBando > 2) return Falla("bala (bando)");
    if (g.Graba()) {
      if (p->grabacarga(true, g.Stream()) != 0) return Falla("bala");
      continue;
    }
    std::unique_ptr<CBala> b(CreaBalaDeBando(iBando));
    if (!b) return Falla("bala (sin memoria)");
    if (b->grabacarga(false, g.Stream()) != 0) return Falla("bala");
    if (!m_lBalas.Anade(b.get())) return Falla("bala (lista)");
    b.release();
  }
  return true;
}

bool CMundo::GrabaCargaListasEscenario(CContexto& g) {
  int32_t n = g.Graba() ? static_cast<int32_t>(m_uNumListasEscenario) : 0;
  if (!g.Cuenta(n, 4, "listas por escenario")) return false;
  if (!g.Graba()) {
    delete[] m_pListasEscenario;
    m_pListasEscenario = nullptr;
    m_uNumListasEscenario = 0;
    if (n > 0) {
      m_pListasEscenario = new (std::nothrow) CLista<IBicho*>[static_cast<size_t>(n)];
      if (!m_pListasEscenario) return Falla("listas por escenario (sin memoria)");
      m_uNumListasEscenario = static_cast<uint32_t>(n);
    }
  }
  for (int32_t i = 0; i < n; ++i) {
    CLista<IBicho*>& l = m_pListasEscenario[i];
    if (!g.ListaBichos(l, "lista por escenario", [&l](IBicho* p) { l.Anade(p); })) return false;
  }
  return true;
}

// The sight display, witness, selector, detectors, lamps, door zones and reaction groups.
bool CMundo::GrabaCargaSegundaParte(CContexto& g) {
  if (!GrabaCargaVistaMostrada(*this, g)) return false;
  bool bTestigo = m_pTestigo != nullptr;
  if (!g.Presencia(bTestigo, "testigo")) return false;
  if (bTestigo) {
    if (!g.Graba() && !m_pTestigo && !(m_pTestigo = new (std::nothrow) CTestigo)) return Falla("testigo");
    if (m_pTestigo->GrabaCarga(g.Graba(), g.Stream()) != 0) return Falla("testigo");
  }
  bool bSeleccion = m_pSeleccionVista != nullptr;
  if (!g.Presencia(bSeleccion, "seleccion de vista")) return false;
  if (bSeleccion) {
    if (!g.Graba() && !m_pSeleccionVista && !(m_pSeleccionVista = new (std::nothrow) CSeleccionVista))
      return Falla("seleccion de vista");
    if (m_pSeleccionVista->GrabaCarga(g) != 0) return Falla("seleccion de vista");
  }
  if (!ListaServicio(g, m_lDetectoresExplosion, g_ServiciosMundo.fnCreaDetectorExplosion, "detectores de explosion"))
    return false;
  if (!ListaServicio(g, m_lFarolas, g_ServiciosMundo.fnCreaFarola, "farolas")) return false;
  if (!GrabaCargaZonasPuerta(*this, g)) return false;
  bool bReacciones = m_pGestorReacciones != nullptr;
  if (!g.Presencia(bReacciones, "grupos de reaccion")) return false;
  if (!bReacciones) return true;
  if (!g.Graba() && !(m_pGestorReacciones = new (std::nothrow) CGestorReacciones)) return Falla("grupos de reaccion");
  return m_pGestorReacciones->GrabaCarga(g) == 0 || Falla("grupos de reaccion");
}
