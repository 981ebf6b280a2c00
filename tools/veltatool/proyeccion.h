#pragma once
// The camera of a pre-drawn view as the sample-data writers use it (stage masks, painted
// pictures): a rotation about the vertical and an inclination, in degrees, and the offset of the
// camera plane; x grows to the right and y downwards on the picture. Written apart from the game.
#include <vector>

namespace veltatool {

struct Punto {
  double x, y;
};

struct CamaraVista {
  double rot = 0, inc = 90, ox = 0, oy = 0;
  Punto proyecta(double x, double y, double z) const;
};

// The convex hull of the points, counter-clockwise in picture coordinates.
std::vector<Punto> envolvente(std::vector<Punto> p);
// Inside a convex outline from envolvente (edges included).
bool dentro(const std::vector<Punto>& h, double x, double y);

}  // namespace veltatool
