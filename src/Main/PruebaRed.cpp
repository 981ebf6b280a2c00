// Test machinery, as VELTA_QUIT_AFTER_FRAMES: with VELTA_RED_PRUEBA set the program leads itself
// through the network pages with the keys a player would press, one step a frame.
//   "crea" or "crea:N"  creates a session of the first network mission, takes COMANDO, and starts
//                       the game once N players (2 by default) are listed with their colours;
//                       at tick 30 of the game it sends COMANDO across the house;
//   "une:HOST:PORT"     joins the session found at that address, and waits for the start;
//   "solo:N"            a single-player run (-Warp) that only asks for the screenshot of tick N
//                       and then ends (what a network game's frame is compared with).
// With VELTA_RED_PRUEBA_VUELTAS=N a copy in a game ends once its world reached tick N (its
// players see the session lost), whatever the frames its machine took to get there.
// Each step is logged ("INF: -red- prueba: ..."); screenshots are asked for on the co-operative
// page once every player has a colour (the creator), at tick 60 of the game, on the tenth frame
// of the lost-session notice and on the main menu that follows it; then the program ends.
#include <cstdlib>
#include <cstring>
#include <string>

#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/PaginasRed.h"
#include "GestionAplicacion/Pantallas.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Main/Programa_local.h"
#include "Platform/Red.h"
#include "Red/GestorRed.h"
#include "Red/SesionRed.h"

namespace {

enum class Paso { menu, perfil, conexion, sesiones, misiones, formando, jugando, aviso, menu_final, hecho };

struct TPrueba {
  bool bActiva = false;
  bool bCrea = false;
  int32_t iVueltaSolo = -1;  // "solo:N"
  int32_t iJugadores = 2;
  platform::net::Address direccion;
  Paso paso = Paso::menu;
  int32_t iEspera = 0;  // frames waited in the current step
  bool bAliado = false, bCapturaPagina = false, bOrden = false, bCapturaJuego = false, bVueltaCaptura = false;
  int32_t iVueltaFin = -1;      // VELTA_RED_PRUEBA_VUELTAS
  int32_t iFramesAviso = 0;     // frames since the notice was first seen
  int32_t iFramesConAviso = 0;  // frames the driver showed it
} g_Prueba;

void Log(const char* szPaso) { GLOG("INF: -red- prueba: %s\n", szPaso); }

void Captura(const char* szQue) {
  g_Programa.bPeticionCaptura = true;
  GLOG("INF: -red- prueba: captura %s\n", szQue);
}

void Tecla(int32_t iTecla) {
  if (!g_pGestorAplicacion) return;
  TEventoInput e;
  e.iTipo = EVI_KEYDOWN;
  e.a = iTecla;
  g_pGestorAplicacion->EventoInput(e);
  e.iTipo = EVI_KEYUP;
  g_pGestorAplicacion->EventoInput(e);
}

void Caracter(int32_t c) {
  if (!g_pGestorAplicacion) return;
  TEventoInput e;
  e.iTipo = EVI_CHAR;
  e.a = c;
  g_pGestorAplicacion->EventoInput(e);
}

PaginaMenu* PaginaActual() {
  if (!g_pGestorAplicacion || g_pGestorAplicacion->GetEstado() != ESTADO_MENUS_PRINCIPAL) return nullptr;
  auto* p = static_cast<PantallaMenus*>(g_pGestorAplicacion->GetPantalla(ESTADO_MENUS_PRINCIPAL));
  return p ? p->GetPagina() : nullptr;
}

bool EnPagina(const char* szClase) {
  const PaginaMenu* p = PaginaActual();
  return p && std::strcmp(p->GetClase(), szClase) == 0;
}

void Avanza(Paso p, const char* szLog) {
  g_Prueba.paso = p;
  g_Prueba.iEspera = 0;
  Log(szLog);
}

// COMANDO walks east across the house: an order of the creator, carried by the lock step.
void OrdenComando() {
  IBicho* pComando = g_pMundo ? g_pMundo->GetBicho("COMANDO", false) : nullptr;
  const CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(1) : nullptr;
  if (!g_pJuego || !pComando || !pMapa) return;
  TOrdenUsuario o;
  o.eVerbo = V_VETE_A_PUNTO;
  o.iSubtipo = 0;
  o.u.pos.vPos = TVector3{150, 20, 0};
  o.u.pos.pSector = pMapa->GetSector2D(150, 20);
  if (o.u.pos.pSector && g_pJuego->DaOrden(pComando, &o) == 0) Log("orden a COMANDO");
}

bool TodosConColor(const PantallaMenuFormarPartidaRed_Cooperativa& p) {
  const SesionRed* s = p.GetSesion();
  if (!s || s->GetCantMaquinas() < g_Prueba.iJugadores) return false;
  for (int32_t i = 0; i < s->GetCantMaquinas(); ++i)
    if (p.ColorDe(s->GetMachine(i)->iId) < 0) return false;
  return true;
}

void Formando() {
  auto* p = dynamic_cast<PantallaMenuFormarPartidaRed_Cooperativa*>(PaginaActual());
  if (!p) return;
  GARed* pRed = g_pGestorAplicacion->GetRed();
  if (!g_Prueba.bCrea || !pRed || !TodosConColor(*p)) return;
  if (!g_Prueba.bAliado) {
    pRed->EscogeAliado(2);  // COMANDO
    g_Prueba.bAliado = true;
    g_Prueba.iEspera = 0;
    return;
  }
  if (g_Prueba.iEspera == 10 && !g_Prueba.bCapturaPagina) {
    Captura("pagina");
    g_Prueba.bCapturaPagina = true;
  }
  if (g_Prueba.iEspera == 15) {
    Log("empieza");
    Tecla(paginas::VK_ENTER);
  }
}

void Jugando() {
  GARed* pRed = g_pGestorAplicacion->GetRed();
  if (pRed && pRed->GetAvisoSesionLost()) {
    Avanza(Paso::aviso, "aviso de sesion perdida");
    return;
  }
  if (!g_pJuego) return;
  const uint32_t t = g_pJuego->GetTicks();
  // Nothing ticks between a frame's drawing and the next frame: the tick the capture shows.
  if (g_Prueba.bCapturaJuego && !g_Prueba.bVueltaCaptura) {
    GLOG("INF: -red- prueba: captura juego en la vuelta %u\n", t);
    g_Prueba.bVueltaCaptura = true;
  }
  if (g_Prueba.iVueltaFin >= 0 && t >= uint32_t(g_Prueba.iVueltaFin)) {
    GLOG("INF: -red- prueba: fin en la vuelta %u\n", t);
    Avanza(Paso::hecho, "hecho");
    g_Programa.bPeticionFin = true;
    return;
  }
  if (g_Prueba.bCrea && !g_Prueba.bOrden && t >= 30) {
    OrdenComando();
    g_Prueba.bOrden = true;
  }
  if (!g_Prueba.bCapturaJuego && t >= 60) {
    Captura("juego");
    g_Prueba.bCapturaJuego = true;
  }
}

void DaPaso() {
  switch (g_Prueba.paso) {
    case Paso::menu:
      if (EnPagina("PaginaMenuPrincipal") && g_Prueba.iEspera > 2) {
        Tecla(paginas::VK_ABAJO);
        Tecla(paginas::VK_ENTER);
        Avanza(Paso::perfil, "multijugador");
      }
      return;
    case Paso::perfil:
      if (EnPagina("PaginaJugadoresRed")) {
        if (!g_Prueba.bCrea && g_pGestorRed) g_pGestorRed->SetDireccion(g_Prueba.direccion);
        Tecla(paginas::VK_ABAJO);
        Tecla(paginas::VK_ENTER);
        Avanza(Paso::conexion, "perfil");
      }
      return;
    case Paso::conexion:
      if (EnPagina("PaginaConexionRed")) {
        Tecla(paginas::VK_ABAJO);
        Tecla(paginas::VK_ENTER);
        Avanza(Paso::sesiones, "conexion");
      }
      return;
    case Paso::sesiones: {
      auto* p = dynamic_cast<PaginaSesionesRed*>(PaginaActual());
      if (!p) return;
      if (g_Prueba.bCrea) {
        Caracter('C');
        Avanza(Paso::misiones, "crear sesion");
        return;
      }
      if (p->GetLista() && p->GetLista()->NumFilas() > 0) {
        Tecla(paginas::VK_ABAJO);
        Tecla(paginas::VK_ENTER);
        if (EnPagina("PantallaMenuFormarPartidaRed_Cooperativa")) Avanza(Paso::formando, "unido");
      } else if (g_Prueba.iEspera % 25 == 24) {
        p->Refresca();
      }
      return;
    }
    case Paso::misiones:
      if (EnPagina("PaginaMisionesRed")) {
        Tecla(paginas::VK_ABAJO);
        Tecla(paginas::VK_ENTER);
        if (EnPagina("PantallaMenuFormarPartidaRed_Cooperativa")) Avanza(Paso::formando, "sesion creada");
      }
      return;
    case Paso::formando:
      if (g_pGestorAplicacion->GetEstado() == ESTADO_JUEGO_RED) {
        Avanza(Paso::jugando, "jugando");
        return;
      }
      Formando();
      return;
    case Paso::jugando: Jugando(); return;
    case Paso::aviso:
      if (++g_Prueba.iFramesAviso == 10) Captura("aviso");
      if (EnPagina("PaginaMenuPrincipal")) {
        GLOG("INF: -red- prueba: aviso mostrado %d frames\n", g_Prueba.iFramesConAviso);
        Avanza(Paso::menu_final, "menu principal");
      }
      return;
    case Paso::menu_final:
      if (g_Prueba.iEspera == 5) Captura("menu");
      if (g_Prueba.iEspera == 7) {
        Avanza(Paso::hecho, "hecho");
        g_Programa.bPeticionFin = true;
      }
      return;
    case Paso::hecho: return;
  }
}

}  // namespace

void IniciaPruebaRed() {
  g_Prueba = TPrueba{};
  const char* s = std::getenv("VELTA_RED_PRUEBA");
  if (!s || !*s) return;
  const std::string v = s;
  if (v == "crea" || v.rfind("crea:", 0) == 0) {
    g_Prueba.bCrea = true;
    if (v.size() > 5) g_Prueba.iJugadores = std::atoi(v.c_str() + 5);
  } else if (v.rfind("une:", 0) == 0 && platform::net::parse_address(v.substr(4), g_Prueba.direccion)) {
    g_Prueba.bCrea = false;
  } else if (v.rfind("solo:", 0) == 0 && std::atoi(v.c_str() + 5) > 0) {
    g_Prueba.iVueltaSolo = std::atoi(v.c_str() + 5);
  } else {
    GLOG("ERR: -red- prueba: VELTA_RED_PRUEBA \"%s\" no se entiende (crea, crea:N, une:HOST:PUERTO o solo:N)\n", s);
    return;
  }
  if (const char* szFin = std::getenv("VELTA_RED_PRUEBA_VUELTAS"); szFin && std::atoi(szFin) > 0)
    g_Prueba.iVueltaFin = std::atoi(szFin);
  g_Prueba.bActiva = true;
  Log(g_Prueba.iVueltaSolo > 0 ? "solo" : g_Prueba.bCrea ? "crea" : "une");
}

// Single play ticks once a frame: asked one tick before, the frame drawn shows tick N.
void PasoSolo() {
  if (!g_pJuego || g_pGestorAplicacion->GetEstado() != ESTADO_JUEGO) return;
  const int32_t t = int32_t(g_pJuego->GetTicks());
  if (t == g_Prueba.iVueltaSolo - 1 && !g_Prueba.bCapturaJuego) {
    Captura("juego");
    g_Prueba.bCapturaJuego = true;
  } else if (g_Prueba.bCapturaJuego && !g_Prueba.bVueltaCaptura) {
    GLOG("INF: -red- prueba: captura juego en la vuelta %d\n", t);
    g_Prueba.bVueltaCaptura = true;
    g_Programa.bPeticionFin = true;
  }
}

void PasoPruebaRed() {
  if (!g_Prueba.bActiva || !g_pGestorAplicacion) return;
  if (g_Prueba.iVueltaSolo > 0) {
    PasoSolo();
    return;
  }
  ++g_Prueba.iEspera;
  // The notice of the frame before (drawn after the driver's run).
  if (const GARed* pRed = g_pGestorAplicacion->GetRed(); pRed && pRed->GetAvisoSesionLost()) ++g_Prueba.iFramesConAviso;
  DaPaso();
}
