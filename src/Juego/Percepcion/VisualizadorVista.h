#pragma once
// Lays a computed view area on its scenario's ground: one flat-topped decal per polygon, in the
// scenario's colour of its band, for one tick.
class CAreaVista;
class CBicho;

class CVisualizadorVista {
 public:
  static void CreaPegotes(const CAreaVista& area, const CBicho& bicho);
};
