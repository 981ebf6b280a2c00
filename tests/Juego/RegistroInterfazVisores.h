#pragma once
// A recorder in place of the in-game interface, the mission editor and the developer traces as
// the world viewers' mouse input reaches them: each call is kept as a line ("Mueve", "Raton",
// "Fuera", "Seleccion", "Desarrollo", "Editor", "Rueda") in a short list of the latest calls; it
// accepts every unit and object and shows cursor 0. Main thread only.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>

#include "AppWindow/EventoInput.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"

class RegistroInterfazVisores {
 public:
  static constexpr size_t MAX_LINEAS = 64;
  // Fills every slot of the services with this recorder's calls.
  static void Conecta(TServiciosInterfazVisores& s) {
    s.fnRatonMueve = [](const TEventoVisor& e) { Anota(Linea("Mueve", e)); };
    s.fnEventoRaton = [](const TEventoVisor& e) { Anota(Linea("Raton", e)); };
    s.fnRatonFueraVisores = [] { Anota("Fuera"); };
    s.fnAceptaBicho = [](const IBicho*) { return true; };
    s.fnAceptaObjeto = [](const IObjetoMundo*) { return true; };
    s.fnSeleccionMultiple = [](IBicho* const*, int32_t n) { Anota("Seleccion " + std::to_string(n)); };
    s.fnSeleccionDesarrollo = [](IBicho* const*, int32_t n) { Anota("Desarrollo " + std::to_string(n)); };
    s.fnGetCursor = [] { return int32_t{0}; };
    s.fnEditorAbierto = [] { return false; };
    s.fnEventoRatonEditor = [](const TEventoVisor& e, int32_t) { Anota(Linea("Editor", e)); };
    s.fnDibujaEditor = [](GEContextoGrafico&, GERenderEscena*, int32_t, int32_t) {};
    s.fnVistaEditor = [](int32_t, int32_t, uint32_t, uint32_t) {};
    s.fnCopiaPick = [](const TInfoPickVisor&) {};
    s.fnRuedaTrazas = [](int32_t n) { Anota("Rueda " + std::to_string(n)); };
  }
  static void Anota(std::string linea) {
    s_lLineas.push_back(std::move(linea));
    while (s_lLineas.size() > MAX_LINEAS) s_lLineas.pop_front();
  }
  static const std::deque<std::string>& Lineas() { return s_lLineas; }
  static void Borra() { s_lLineas.clear(); }

 private:
  static std::string Linea(const char* szQue, const TEventoVisor& e) {
    char b[96];
    const int32_t tipo = e.pEvento ? e.pEvento->iTipo : 0;
    const float x = e.pPick ? e.pPick->fCamaraX : 0, y = e.pPick ? e.pPick->fCamaraY : 0;
    std::snprintf(b, sizeof(b), "%s %d %u %.1f %.1f", szQue, tipo, e.uFlags, double(x), double(y));
    return b;
  }
  static inline std::deque<std::string> s_lLineas;
};
