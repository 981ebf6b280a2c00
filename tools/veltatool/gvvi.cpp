// veltatool gvvi: hand-built "GVVI" sections (the world viewers' part of a saved game) for the
// golden-byte tests and the fuzz seeds. Written field by field from the section's layout, apart
// from the game's reader.
//
//   gvvi VARIANT OUT
// VARIANT: valido          six viewers on scenario 0 of the viewers' test mission (an 800 x 600
//                          pre-drawn view 1 at rotation 0, inclination 40), one remembered view
//                          each, the dramatic manager with an empty request list
//          truncado        the valid section cut in the middle of viewer 3
//          cuenta_mala     viewer 0 claims 100000 remembered views
//          presencia_cero  the presence word of viewer 2 is 0
//          etiqueta_mala   the section tag reads "GVVX"
//          formato_malo    format 12
//          origen_nan      the renderer origin of viewer 1 is NaN
//          rect_enorme     the window rectangle of viewer 1 starts at x = 2000000000
//          vista_nan       the remembered view of viewer 1 has a NaN centre
//          nombre_cortado  the section ends inside the name length of viewer 0
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "veltatool/Command.h"
#include "veltatool/rle_grid.h"

namespace {

using veltatool::put_u32;

struct Escritor {
  std::vector<uint8_t> b;
  void u8(uint32_t v) { b.push_back(uint8_t(v)); }
  void u32(uint32_t v) { put_u32(b, v); }
  void i32(int32_t v) { put_u32(b, uint32_t(v)); }
  void f32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    put_u32(b, u);
  }
  void tag(const char* t) { b.insert(b.end(), t, t + 4); }
  // A length-prefixed string with its terminating zero.
  void str(const std::string& s) {
    u32(uint32_t(s.size() + 1));
    b.insert(b.end(), s.begin(), s.end());
    b.push_back(0);
  }
  void ceros(size_t n) { b.insert(b.end(), n, 0); }
};

// 40 degrees as a binary angle: 40 * 2^31 / 180 truncated.
uint32_t Grados(double g) { return uint32_t(int64_t(g * 2147483648.0 / 180.0)); }

// One smoothed value of the camera-zone interpolator (48 bytes).
void Suavizador(Escritor& w, bool envuelve, float minimo) {
  w.u8(envuelve), w.ceros(3);
  w.f32(0), w.f32(0), w.f32(0);  // target, output, velocity
  w.u8(1), w.ceros(3);           // done
  w.i32(0), w.i32(0);            // steps, duration
  w.f32(0), w.f32(0), w.f32(0), w.f32(0), w.f32(minimo);
}

void Visor(Escritor& w, int32_t i, uint32_t vistas, const std::string& variante) {
  const bool danado = i == 1;
  const float nan = std::nanf("");
  w.str("");                                      // no pending unit
  w.u8(0);                                        // its lock
  w.u32(1);
  if (variante == "nombre_cortado" && i == 0) {
    w.u8(12);                                     // half the name length, then the end
    return;
  }
  w.str("VISOR MUNDO");                           // the window's name
  w.i32(danado && variante == "rect_enorme" ? 2000000000 : 0), w.i32(0), w.i32(800), w.i32(600);  // the window rectangle
  w.i32(100), w.u8(1);                            // layer, initialised
  w.ceros(28);                                    // the renderer's draw state
  w.u8(0), w.u8(1);                               // not secondary, buttons visible
  const float fmax = 3.4028234663852886e38f;
  w.f32(fmax), w.f32(fmax), w.f32(fmax), w.u8(0);  // no cached centre
  w.i32(1);                                       // camera view 1
  w.i32(0), w.i32(0), w.i32(800), w.i32(600);     // drawing area
  w.u8(0), w.i32(0), w.u8(i == 2 ? 1 : 0);        // following lock, border, view changed
  w.i32(0), w.u8(0), w.u8(0);                     // scenario 0, changed outside the frame, in frame
  w.u32(vistas);
  for (uint32_t k = 0; k < 1 && vistas; ++k) {
    w.i32(0), w.f32(danado && variante == "vista_nan" ? nan : 400), w.f32(300), w.f32(0), w.i32(1), w.f32(0), w.f32(40), w.f32(1);
  }
  w.u8(0), w.i32(0);                              // following requested, previous scenario
  // The camera controller: initialised, origin, zoom, viewer size.
  w.u8(1), w.f32(float(i) * 8), w.f32(0), w.f32(1), w.i32(800), w.i32(600);
  w.u32(1), w.u8(1), w.i32(0);                    // optics overlay: initialised, none
  w.u32(0), w.u32(0);                             // no "GoV", no "CloseV"
  // The renderer: a pre-drawn camera record, rotation 0, inclination 40, no offset, flags, origin.
  w.u32(1), w.u32(0), w.u32(0), w.u32(Grados(40)), w.f32(0), w.f32(0), w.u32(0x10C);
  w.f32(danado && variante == "origen_nan" ? nan : float(i) * 8), w.f32(0);
  w.u32(0);                                       // no travel
  w.u8(0), w.ceros(3), w.i32(-1), w.i32(-1);      // interpolator: inactive, no scenario or zone
  w.i32(-1), w.i32(-1);                           // no last sector
  Suavizador(w, true, 1.0f), Suavizador(w, true, 1.0f), Suavizador(w, false, 0.006f);
  w.f32(0), w.f32(0), w.f32(0), w.f32(0), w.f32(0), w.f32(0), w.f32(0);  // screen smoother
  w.u8(1), w.ceros(3), w.i32(0), w.i32(0);
  w.f32(0), w.f32(0), w.f32(0), w.f32(0), w.ceros(4);
}

void Peticion(Escritor& w) {
  w.tag("INFO"), w.str(""), w.i32(0), w.str(""), w.ceros(40), w.tag("INFO");
}

std::vector<uint8_t> Seccion(const std::string& variante) {
  Escritor w;
  w.u8(1);
  w.tag(variante == "etiqueta_mala" ? "GVVX" : "GVVI");
  w.u8(0);                                         // edge scrolling
  w.i32(1), w.i32(variante == "formato_malo" ? 12 : 0);
  for (int32_t i = 0; i < 6; ++i) w.u32(variante == "presencia_cero" && i == 2 ? 0 : 1);
  for (int32_t i = 0; i < 6; ++i) {
    Visor(w, i, variante == "cuenta_mala" && i == 0 ? 100000 : 1, variante);
    if (variante == "nombre_cortado") return w.b;
  }
  w.u32(0);                                        // no picture-in-picture viewer
  w.u8(0), w.u8(1), w.u8(0);                       // closed, whole-pixel origin, edge scroll not held
  w.u32(1), w.u8(1), w.tag("GEST"), w.u8(1);       // the dramatic manager
  Peticion(w), Peticion(w);
  w.u32(0);
  w.u8(0), w.u32(0), w.u32(0), w.u8(0);
  w.tag("GEST");
  w.i32(0), w.i32(0), w.i32(3), w.u8(0), w.u8(0);  // pick scenario, details, redraw, recolocate
  if (variante == "truncado") w.b.resize(w.b.size() / 2);
  return w.b;
}

int run(std::span<char*> args) {
  if (args.size() != 2) {
    std::fprintf(stderr, "veltatool gvvi: VARIANT OUT\n");
    return 2;
  }
  const std::string v = args[0];
  static const char* const kVariantes[] = {"valido", "truncado", "cuenta_mala", "presencia_cero", "etiqueta_mala",
                                           "formato_malo", "origen_nan", "rect_enorme", "vista_nan",
                                           "nombre_cortado"};
  bool conocida = false;
  for (const char* k : kVariantes) conocida |= v == k;
  if (!conocida) {
    std::fprintf(stderr, "veltatool gvvi: unknown variant %s\n", v.c_str());
    return 2;
  }
  if (!veltatool::write_file(args[1], Seccion(v))) {
    std::fprintf(stderr, "veltatool gvvi: cannot write %s\n", args[1]);
    return 1;
  }
  return 0;
}

veltatool::Registro registro("gvvi",
                             "gvvi valido|truncado|cuenta_mala|presencia_cero|etiqueta_mala|formato_malo|origen_nan|"
                             "rect_enorme|vista_nan|nombre_cortado OUT", run);

}  // namespace
