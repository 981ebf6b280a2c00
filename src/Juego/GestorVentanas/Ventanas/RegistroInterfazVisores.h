#pragma once
// STAND-IN(subsystem 24): the in-game interface, the mission editor and the developer traces as
// the world viewers' mouse input reaches them. Until they exist, each call is kept as a line
// ("Mueve", "Raton", "Fuera", "Seleccion", "Desarrollo", "Editor", "Rueda") in a short list of
// the latest calls; it accepts every unit and object and shows cursor 0. Main thread only.
#include <cstdint>
#include <deque>
#include <string>

struct TServiciosInterfazVisores;

class RegistroInterfazVisores {
 public:
  static constexpr size_t MAX_LINEAS = 64;
  // Fills every slot of the services with this recorder's calls.
  static void Conecta(TServiciosInterfazVisores& s);
  static void Anota(std::string linea);
  static const std::deque<std::string>& Lineas() { return s_lLineas; }
  static void Borra() { s_lLineas.clear(); }

 private:
  static inline std::deque<std::string> s_lLineas;
};
