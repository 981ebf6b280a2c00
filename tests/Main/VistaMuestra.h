#pragma once
// What the sample's pointer-driven cases read of the running program: the menu page shown, the
// game running, COMANDO, the active viewer and a point of the floor beside him there.
#include <cmath>
#include <cstring>

#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/Paginas.h"
#include "GestionAplicacion/Pantallas.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"

namespace vista_muestra {

// The page of the menu screen shown, null when none.
inline PaginaMenu* PaginaMostrada() {
  if (!g_pGestorAplicacion) return nullptr;
  auto* m = dynamic_cast<PantallaMenus*>(g_pGestorAplicacion->GetPantalla(g_pGestorAplicacion->GetEstado()));
  return m ? m->GetPagina() : nullptr;
}
template <class T>
T* Mostrada() {
  return dynamic_cast<T*>(PaginaMostrada());
}
inline bool EnJuego() { return g_pGestorAplicacion && g_pGestorAplicacion->GetEstado() == ESTADO_JUEGO && g_pJuego; }
inline IBicho* Comando() { return g_pMundo ? g_pMundo->GetBicho("COMANDO", false) : nullptr; }
inline VentanaVisorMundo* Visor() {
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  return g ? g->GetVisorActivo() : nullptr;
}

// A point of the floor seen in the active viewer, d to d + 12 world units from COMANDO: the first
// pixel, row by row, whose pick is a floor and no unit.
inline bool PuntoCesped(int d, int& x, int& y, TVector3& v) {
  VentanaVisorMundo* visor = Visor();
  const IBicho* c = Comando();
  if (!visor || !c || !visor->GetProyeccion()) return false;
  for (int py = 120; py < 400; py += 3)
    for (int px = 120; px < 600; px += 3) {
      TInfoPickVisor pick;
      if (!visor->Pick(&pick, px, py) || !pick.pSector || pick.pBicho) continue;
      const float dist = std::hypot(pick.vMundo.x - c->m_Pos.vPos.x, pick.vMundo.y - c->m_Pos.vPos.y);
      if (dist > float(d) && dist < float(d) + 12) {
        x = px, y = py, v = pick.vMundo;
        return true;
      }
    }
  return false;
}

}  // namespace vista_muestra
