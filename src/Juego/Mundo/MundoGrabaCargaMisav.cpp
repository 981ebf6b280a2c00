// The world's services block ("MISA"), its bullets and its per-scenario unit lists, and the
// second services stretch, inside the world's saved-game section.
//
// A service whose own record is not built yet writes its presence word; when it is present the
// save is refused with a log line naming it, never written without it.
#include <cstring>
#include <new>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/GrabaCargaMundo_local.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Mundo/ServiciosMundo.h"

using namespace grabacarga_mundo;

namespace {

// A presence word of a service that has no record yet: present refuses the section.
bool SinRegistro(CContexto& g, bool bPresente, const char* szRegistro) {
  if (!g.Presencia(bPresente, szRegistro)) return false;
  if (!bPresente) return true;
  GLOG("ERR: Seccion MUND: %s no tiene registro guardado todavia\n", szRegistro);
  return false;
}

// A count of objects without a record yet: only 0 passes.
bool CuentaSinRegistro(CContexto& g, int32_t n, const char* szRegistro) {
  if (!g.Cuenta(n, 0, szRegistro)) return false;
  if (n == 0) return true;
  GLOG("ERR: Seccion MUND: %s (%d) no tienen registro guardado todavia\n", szRegistro, n);
  return false;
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

}  // namespace

bool CMundo::GrabaCargaMisav(CContexto& g) {
  if (!g.Tag("MISA", "bloque MISAV_MUNDO")) return false;
  const bool bBien = GrabaCargaMisavCuerpo(g);
  return g.Tag("MISA", "bloque MISAV_MUNDO") && bBien;
}

bool CMundo::GrabaCargaMisavCuerpo(CContexto& g) {
  bool bTokens = m_pGeneradorTokens != nullptr;
  if (!g.Presencia(bTokens, "registro de tokens")) return false;
  if (bTokens) {
    if (!g.Graba() && !(m_pGeneradorTokens = new (std::nothrow) CRegistroTokens)) return Falla("registro de tokens");
    if (!GrabaCargaRegistroTokens(g, *m_pGeneradorTokens)) return false;
  }
  // Sector maps are read again from their files on loading; their paths come with the loader's
  // saved form, so a world with maps cannot be saved yet.
  int32_t nMapas = g.Graba() && m_pMapasSectores ? GetNumEscenarios() : 0;
  if (!CuentaSinRegistro(g, nMapas, "mapas de sectores")) return false;
  if (!SinRegistro(g, m_pGestorEscenarios != nullptr, "gestor de escenarios")) return false;
  if (!CuentaSinRegistro(g, m_lFocos.Num(), "focos logicos")) return false;
  if (!SinRegistro(g, m_pSonidosAmbiente != nullptr, "sonidos de ambiente")) return false;
  if (!SinRegistro(g, m_pBancoPosiciones != nullptr, "banco de posiciones")) return false;
  if (!SinRegistro(g, m_pGruposScript != nullptr, "grupos de script")) return false;
  if (!CuentaSinRegistro(g, m_lCables.Num(), "cables")) return false;
  if (!CuentaSinRegistro(g, m_lParedesGolpeables.Num(), "paredes golpeables")) return false;
  if (m_pMapaInvasion) return Falla("mapa de invasion (sin registro guardado todavia)");
  if (!SinRegistro(g, m_pIntendencia != nullptr, "intendencia")) return false;
  if (m_pGrafosRutas) return Falla("railes (sin registro guardado todavia)");
  return SinRegistro(g, m_pGestorZonasAlarma != nullptr, "zonas de alarma");
}

// Each bullet: its side (0 allied, 1 German, 2 neutral) and its own record.
bool CMundo::GrabaCargaBalas(CContexto& g) {
  int32_t n = g.Graba() ? m_lBalas.Num() : 0;
  if (!g.Cuenta(n, 4, "balas")) return false;
  return n == 0 || Falla("balas (sin registro guardado todavia)");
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
  if (!SinRegistro(g, m_pVistaMostrada != nullptr, "vista mostrada")) return false;
  if (!SinRegistro(g, m_pTestigo != nullptr, "testigo")) return false;
  if (!SinRegistro(g, m_pSeleccionVista != nullptr, "seleccion de vista")) return false;
  if (!CuentaSinRegistro(g, m_lDetectoresExplosion.Num(), "detectores de explosion")) return false;
  if (!CuentaSinRegistro(g, m_lFarolas.Num(), "farolas")) return false;
  if (!CuentaSinRegistro(g, m_lZonasPuerta.Num(), "zonas de puerta")) return false;
  return SinRegistro(g, m_pGestorReacciones != nullptr, "grupos de reaccion");
}
