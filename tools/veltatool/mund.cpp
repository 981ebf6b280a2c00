// veltatool mund: tiny world sections of a saved game ("MUND"), written straight from the
// section's layout, apart from the game's writer, for the loader tests and the fuzz seeds.
//
//   mund VARIANT OUT
// VARIANT: sin_iniciar   an uninitialised world: the byte 0 alone
//          vacio         an initialised world without units, entities, maps or services
//          un_bicho      the same with one unit "SOLDADO" (a unit record with no components),
//                        listed in the run list
//          bicho         the unit record of un_bicho alone ("BICH" ... "BICH")
//          servicios     vacio whose collision detector holds two records of its last pass, with
//                        one lit focus "FOCO1" and a position bank with one position "PUERTA"
// Broken sections for the fuzz seeds and the refusal tests:
//          cuenta_enorme     un_bicho with a unit count of 0x7FFFFFFF
//          bala              un_bicho with one flying German bullet shot by "SOLDADO", a German pistol's
//                            (impact row 1, amount 51), at a point without sector (refused: these
//                            worlds have no maps, and a bullet lies in a sector)
//          bala_3            bala whose bullet says side 3
//          clase_desconocida un_bicho whose unit names the animator class "Desconocido"
//          token_sin_fin     un_bicho whose name is stored as 40 bytes without a terminating zero
//          ruta_fuera        vacio whose world names a sector map outside the install directory
//          repeticion_236    vacio whose physical sounds block claims a repeat table of 236 rows
//          choques_enormes   servicios whose detector claims 0x7FFFFFFF records
//          choque_presencia_2 servicios whose first detector record has the present byte 2
//          foco_sin_fin      servicios whose focus name fills its 32 bytes without a zero
//          foco_encendido_7  servicios whose focus has the on byte 7
//          banco_enorme      servicios whose bank claims 0x7FFFFFFF positions
//          seleccion         un_bicho whose shown-sight selector lists "SOLDADO" as its fallback
//                            and has chosen it with priority 2
//          seleccion_prioridad_9  seleccion with the priority 9
//          seleccion_lista_enorme seleccion whose fallback list claims 0x7FFFFFFF units
//          segunda_parte     seleccion with a door zone holding "SOLDADO" and a reaction group of
//                            one slot of it
//          zona_volumen_2    segunda_parte whose door zone's volume says kind 2 (a prism)
//          reaccion_estado_3 segunda_parte whose reaction slot has the state 3
//          explosion         un_bicho with one explosion going off, set off by "SOLDADO" and
//                            having hit it already
//          explosion_ticks   explosion whose ticks done (5) are past its ticks (4)
//          explosion_impactados_enorme explosion whose hit list claims 0x7FFFFFFF units
//          cable             vacio with one elastic two-node cable "CABLE1" in scenario 0, no unit
//                            hanging and no links
//          cable_un_nodo     cable whose node count is 1
//          cable_nodos_enorme cable whose node count is 0x7FFFFFFF
//          fachada           vacio with one facade (id 1, scenario 0) of four vertices, no map,
//                            connections or elements
//          fachada_3_vertices fachada whose vertex count is 3
//          fachada_mapa      fachada with its facade map: the outline, one base band (u 60 to 80),
//                            a low rectangle over it and a window, compiled, no unit tied
//          fachada_rectangulo_7 fachada_mapa whose low rectangle says kind 7
//          fachada_bandas_enorme fachada_mapa whose band count claims 0x7FFFFFFF
//          tablas            un_bicho whose crowd parameter tables hold one weapon, one vision and
//                            one crowd type naming both, and whose global vision groups hold group
//                            7 with no member and one shared target "SOLDADO"
//          tablas_cuenta_enorme tablas whose weapon table claims 0x7FFFFFFF types
//          tablas_sin_tabla  tablas whose crowd count is 1 without a crowd table
//          grupos_enormes    tablas whose global vision groups claim 0x7FFFFFFF groups
// Every null reference is the empty token (length 1, a zero byte); a presence word is 0 or 1.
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
  void u16(uint32_t v) { u8(v & 0xFF), u8(v >> 8); }
  void u32(uint32_t v) { put_u32(b, v); }
  void f32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    u32(v);
  }
  void tag(const char* t) { b.insert(b.end(), t, t + 4); }
  void ceros(size_t n) { b.insert(b.end(), n, 0); }
  // A string: its length with the terminating zero, then its bytes.
  void texto(const char* s) {
    u32(uint32_t(std::strlen(s) + 1));
    b.insert(b.end(), s, s + std::strlen(s) + 1);
  }
  void nulo() { texto(""); }
  void sector() { u32(0xFFFFFFFF), u32(0xFFFFFFFF); }
  void posicion(float x, float y, float z) { f32(x), f32(y), f32(z), sector(); }
};

// Which broken form a section takes.
struct Variante {
  bool bBicho = false, bCuentaEnorme = false, bBala = false, bBala3 = false, bClase = false, bTokenSinFin = false,
       bRutaFuera = false, bRepeticion = false, bServicios = false;
  std::string sSeleccion;  // the selector's form, empty without a selector
  std::string sServicio;  // the broken service form, empty when sound
  std::string sExplosion;  // the explosion's form, empty without an explosion
  std::string sCable;  // the cable's form, empty without a cable
  std::string sFachada;  // the facade's form, empty without a facade
  std::string sTablas;  // the crowd tables' and vision groups' form, empty when there are none
};

// A cable: initialised, name, settings (four flag bytes, scenario, dynamic drawing and padding,
// node count, length, extra sag, elasticity), the nodes (sector, x, y, z, height, span length,
// squared distance from the first), the generator (initialised, seed, second word), then no
// hanging unit and six empty link names.
void Cable(Escritor& w, const Variante& var) {
  w.u8(1);
  w.texto("CABLE1");
  w.u8(0), w.u8(0), w.u8(0), w.u8(0);
  w.u32(0);
  w.u8(0), w.ceros(3);
  w.u32(var.sCable == "cable_un_nodo" ? 1u : var.sCable == "cable_nodos_enorme" ? 0x7FFFFFFFu : 2u);
  w.f32(100.0f), w.f32(0.0f), w.f32(20.0f);
  w.u32(1);
  w.sector(), w.f32(0.0f), w.f32(0.0f), w.f32(0.0f), w.f32(50.0f), w.f32(100.0f), w.f32(0.0f);
  w.sector(), w.f32(100.0f), w.f32(0.0f), w.f32(0.0f), w.f32(50.0f), w.f32(0.0f), w.f32(10000.0f);
  w.u8(1), w.u32(0x12345678u), w.u32(0);
  w.u32(0);
  for (int i = 0; i < 6; ++i) w.nulo();
}

// A facade map: valid; its extent and outline behind its presence word; its bands, its rectangles
// (id, kind, corners, no unit), compiled and the next id.
void MapaFachada(Escritor& w, const Variante& var) {
  w.u8(1);
  for (float v : {0.f, 0.f, 100.f, 60.f}) w.f32(v);
  w.u32(4), w.u32(1);
  for (float v : {0.f, 0.f, 100.f, 0.f, 100.f, 60.f, 0.f, 60.f}) w.f32(v);
  w.u32(var.sFachada == "fachada_bandas_enorme" ? 0x7FFFFFFFu : 1u), w.u32(1);
  w.f32(60.0f), w.f32(80.0f);
  w.u32(2), w.u32(1);
  w.u32(0), w.u32(var.sFachada == "fachada_rectangulo_7" ? 7u : 2u);
  for (float v : {60.f, 25.f, 80.f, 0.f}) w.f32(v);
  w.u32(0);
  w.u32(1), w.u32(1);
  for (float v : {20.f, 50.f, 40.f, 30.f}) w.f32(v);
  w.u32(0);
  w.u8(1), w.u32(2);
}

// A facade: initialised; flags, id, group, scenario, vertex count; the vertices behind their
// presence word; centre, outward and inward 2-D normals, their angles, left and right connection
// counts; element count, three bytes; its map when the variant has one; no connections.
void Fachada(Escritor& w, const Variante& var) {
  w.u8(1);
  w.u32(0), w.u32(1), w.u32(0), w.u32(0), w.u32(var.sFachada == "fachada_3_vertices" ? 3u : 4u);
  w.u32(1);
  for (float v : {0.f, 0.f, 0.f, 100.f, 0.f, 0.f, 100.f, 0.f, 60.f, 0.f, 0.f, 60.f}) w.f32(v);
  w.f32(50.0f), w.f32(0.0f), w.f32(30.0f);
  w.f32(0.0f), w.f32(-1.0f), w.f32(0.0f), w.f32(1.0f);
  w.u32(0xC0000000u), w.u32(0x40000000u);
  w.u32(0), w.u32(0);
  w.u32(0), w.u8(0), w.u8(0), w.u8(0);
  const bool bMapa = var.sFachada.rfind("fachada_mapa", 0) == 0 || var.sFachada == "fachada_rectangulo_7" ||
                     var.sFachada == "fachada_bandas_enorme";
  w.u32(bMapa ? 1u : 0u);
  if (bMapa) MapaFachada(w, var);
  w.u32(0), w.u32(0);
}

// A bullet in the world's list: its side, then its record: active byte, shooter, impact point and
// sector, flying, finished, ticks since launch, hit test, hit, scenario, through a window, amount
// override and amount (with their padding), impact row, ticks left.
void Bala(Escritor& w, const Variante& var) {
  w.u32(var.bBala3 ? 3u : 1u);
  w.u8(1);
  w.texto("SOLDADO");
  w.posicion(50.0f, 60.0f, 0.0f);
  w.u8(1), w.u8(0), w.ceros(2), w.u32(1);
  w.u8(1), w.u8(0), w.ceros(2), w.u32(0);
  w.u8(0), w.u8(1), w.ceros(2), w.u32(51);
  w.u32(1), w.u32(6);
}

// An explosion's record: active byte, radius, strength, position, sector, source unit, kind,
// maximum radius, growth, ticks, ticks done and the hit units.
void Explosion(Escritor& w, const Variante& var) {
  w.u8(1);
  w.f32(40.0f), w.f32(60.0f), w.f32(10.0f), w.f32(20.0f), w.f32(0.0f);
  w.sector();
  w.texto("SOLDADO");
  w.u32(4);
  w.f32(95.0f), w.f32(20.0f), w.u32(4), w.u32(var.sExplosion == "explosion_ticks" ? 5u : 1u);
  w.u32(var.sExplosion == "explosion_impactados_enorme" ? 0x7FFFFFFFu : 1u);
  w.texto("SOLDADO");
}

// The shown-sight selector's body: the fallback list, the four bytes (initialised, chosen, uses
// list, padding), the priority, the off byte and the chosen unit.
void Seleccion(Escritor& w, const Variante& var) {
  w.u32(var.sSeleccion == "seleccion_lista_enorme" ? 0x7FFFFFFFu : 1u);
  w.texto("SOLDADO");
  w.u8(1), w.u8(1), w.u8(1), w.u8(0);
  w.u32(var.sSeleccion == "seleccion_prioridad_9" ? 9u : 2u);
  w.u8(0);
  w.texto("SOLDADO");
}

// A door zone (key 0, no scenario) with its cylinder and "SOLDADO" inside.
void ZonaPuerta(Escritor& w, const Variante& var) {
  w.u8(1), w.ceros(3), w.u32(0);
  w.f32(20.0f), w.f32(20.0f), w.f32(0.0f);
  w.u32(0xFFFFFFFF);
  w.u8(1), w.u32(var.sSeleccion == "zona_volumen_2" ? 2u : 1u), w.f32(1.0f), w.f32(30.0f);
  w.u32(1), w.texto("SOLDADO");
  w.sector();
}

// Reaction groups: initialised, one group of a heard shot at tick 5 with one slot of "SOLDADO".
void Reacciones(Escritor& w, const Variante& var) {
  w.u8(1), w.u32(1);
  w.u32(1), w.posicion(10, 10, 0), w.u32(5), w.texto("SOLDADO"), w.u32(7);
  w.u32(7), w.u32(0), w.u32(0), w.u32(0), w.u32(0), w.posicion(10, 10, 0), w.nulo();
  w.u8(0);
  w.u32(1), w.texto("SOLDADO"), w.u8(3), w.u32(var.sSeleccion == "reaccion_estado_3" ? 3u : 1u);
  w.u32(1), w.u32(3);
}

// The collision detector: initialised, capacity, escape point, the records of the last pass
// (one not valid, one valid with no unit and a point).
void Detector(Escritor& w, const Variante& var) {
  w.u8(1), w.u32(2000);
  w.posicion(0, 0, 0);
  if (!var.bServicios) {
    w.u32(0);
    return;
  }
  w.u32(var.sServicio == "choques_enormes" ? 0x7FFFFFFFu : 2u);
  w.u8(var.sServicio == "choque_presencia_2" ? 2 : 0);
  w.u8(1), w.nulo(), w.f32(10.0f), w.f32(20.0f), w.f32(0.0f);
}

// One focus: the fields up to its name (padding as zeros), then the drawn light's word.
void Foco(Escritor& w, const Variante& var) {
  w.u8(1), w.u8(var.sServicio == "foco_encendido_7" ? 7 : 1), w.u8(0), w.u8(0);
  w.u32(0xFFFFFFFFu);                         // scenario -1
  w.u8(0), w.ceros(3);                        // no drawn light
  w.f32(30.0f), w.f32(0.0f);                  // radius, offset
  w.f32(100.0f), w.f32(100.0f), w.f32(200.0f);  // position
  w.f32(150.0f), w.f32(100.0f), w.f32(0.0f);    // target
  w.u32(0);                                   // angle
  w.ceros(4 * 10);                            // ellipses and centres (not yet worked out)
  std::vector<uint8_t> nombre(32, 0);
  if (var.sServicio == "foco_sin_fin")
    nombre.assign(32, uint8_t('F'));
  else
    std::memcpy(nombre.data(), "FOCO1", 5);
  w.b.insert(w.b.end(), nombre.begin(), nombre.end());
  w.u32(0);                                   // drawn light word
}

// One predefined position: 112 bytes of flags, names and words, its point, the transfer's token.
void Posicion(Escritor& w) {
  std::vector<uint8_t> bloque(112, 0);
  bloque[0] = 1, bloque[1] = 1;               // valid, named
  std::memcpy(bloque.data() + 3, "PUERTA", 6);
  const uint32_t sin_escenario = 0xFFFFFFFFu;
  std::memcpy(bloque.data() + 104, &sin_escenario, 4);
  w.b.insert(w.b.end(), bloque.begin(), bloque.end());
  w.posicion(40.0f, 50.0f, 0.0f);
  w.ceros(32);
}

// A 32-byte name field.
void Nombre32(Escritor& w, const char* sz) {
  const size_t n = std::strlen(sz);
  w.b.insert(w.b.end(), sz, sz + n);
  w.ceros(32 - n);
}

// The crowd parameter tables ("PRCH"): loaded and valid bytes, then the weapon, vision and crowd
// tables (count, presence word, records), between two tags.
void TablasChusma(Escritor& w, const Variante& var) {
  w.tag("PRCH");
  const bool bHay = !var.sTablas.empty();
  w.u8(bHay), w.u8(bHay);
  if (!bHay) {
    w.ceros(24);
    w.tag("PRCH");
    return;
  }
  w.u32(var.sTablas == "tablas_cuenta_enorme" ? 0x7FFFFFFFu : 1u), w.u32(1);
  Nombre32(w, "FUSIL_MILICIA");
  w.f32(900.0f), w.u32(45), w.u8(0), w.ceros(3), w.u32(5), w.u32(1), w.u32(13);
  w.u32(1), w.u32(1);
  Nombre32(w, "VISTA_CORTA");
  for (float f : {200.0f, 500.0f, 800.0f, 90.0f, 60.0f, 30.0f}) w.f32(f);
  if (var.sTablas == "tablas_sin_tabla") {
    w.u32(1), w.u32(0);
  } else {
    w.u32(1), w.u32(1);
    for (const char* sz : {"MILICIANO", "SOLDADO.ANI", "VISTA_CORTA", "FUSIL_MILICIA"}) Nombre32(w, sz);
  }
  w.tag("PRCH");
}

// The global vision groups ("VCHC"): initialised byte, groups (key, members, targets: the target
// record, who sees it, who is sent to it, flags), between two tags.
void VistaGlobal(Escritor& w, const Variante& var) {
  w.tag("VCHC");
  const bool bHay = !var.sTablas.empty();
  w.u8(bHay);
  w.u32(var.sTablas == "grupos_enormes" ? 0x7FFFFFFFu : uint32_t(bHay));
  if (bHay) {
    w.u32(7), w.u32(0), w.u32(1);
    w.texto("SOLDADO"), w.posicion(100.0f, 100.0f, 0.0f), w.u32(0);
    w.posicion(0, 0, 0), w.posicion(0, 0, 0), w.u8(0);
    w.u32(0), w.u32(0), w.u32(1);
  }
  w.tag("VCHC");
}

// The component block of a unit without components.
void Componentes(Escritor& w, const Variante& var) {
  if (var.bClase)
    w.texto("Desconocido");
  else
    w.nulo();  // animator class
  w.u32(0);   // 2D animator
  w.tag("COMP");
  w.nulo();   // behaviour class
  w.tag("COMP");
  for (int i = 0; i < 4; ++i) w.nulo();  // sight, motor, selection zone, collision volume
  w.u32(0);   // actions
  for (int i = 0; i < 9; ++i) w.u32(0);  // hearing ... last door or sector
}

void Bicho(Escritor& w, const Variante& var) {
  w.u8(1);
  w.tag("BICH");
  w.texto("SOLDADO");
  w.posicion(100.0f, 80.0f, 0.0f);
  w.u8(1), w.u32(0);                  // visible, tooltip
  w.u8(1), w.u8(1), w.u8(1);          // visible to Germans, effective, in the notebook
  w.u32(1);                           // physical state: walking
  w.u32(4), w.u32(0);                 // collision kind, InfoEspecial
  w.u32(0), w.u32(0);                 // sides: allied
  w.u32(0), w.u32(0), w.u32(0x4000);  // interface marks, scenario, angle
  w.u32(0xFFFFFFFF), w.u32(0xFFFFFFFF);  // route edge
  w.f32(0.0f), w.u32(0xFFFFFFFF);     // facade parameter and facade
  w.u8(0);
  w.u16(0x40), w.u16(0x1);            // run list; in the world
  for (int i = 0; i < 11; ++i) w.u32(0);  // flag words
  w.u32(0), w.u32(0), w.u32(0);       // trace kinds, notebook colour
  w.u8(0), w.u8(0);                   // own initiative, stoppable
  w.u32(0);                           // vehicles
  w.sector();                         // pending sector
  w.u8(0), w.f32(0), w.f32(0), w.f32(0), w.u32(0);  // pending move
  w.u32(1);                           // German rank
  w.u32(0);                           // grid footprint
  w.u32(0);                           // cabin
  for (int i = 0; i < 5; ++i) w.nulo();
  w.u32(0);                           // kill record
  w.u32(100), w.u32(100);             // life
  Componentes(w, var);
  w.u8(0);
  w.posicion(0, 0, 0), w.posicion(0, 0, 0);
  w.nulo(), w.u32(0), w.nulo();       // carrier, attackers, transfer to use
  w.u32(0);                           // dummy
  for (int i = 0; i < 4; ++i) w.nulo();
  w.nulo();                           // predefined position
  w.u32(0), w.u8(0);
  for (int i = 0; i < 3; ++i) w.nulo();
  w.u8(0), w.u8(0), w.u8(0), w.u32(0);
  w.nulo(), w.nulo(), w.u32(0);       // spotlight, unit, flash ticks
  w.u32(0);                           // text
  w.tag("BICH");
}

std::vector<uint8_t> Seccion(const std::string& v) {
  Escritor w;
  Variante var;
  var.bCuentaEnorme = v == "cuenta_enorme";
  var.bClase = v == "clase_desconocida";
  var.bTokenSinFin = v == "token_sin_fin";
  const bool bSegunda = v == "segunda_parte" || v == "zona_volumen_2" || v == "reaccion_estado_3";
  if (v.rfind("seleccion", 0) == 0 || bSegunda) var.sSeleccion = v;
  if (v.rfind("explosion", 0) == 0) var.sExplosion = v;
  if (v.rfind("cable", 0) == 0) var.sCable = v;
  if (v.rfind("fachada", 0) == 0) var.sFachada = v;
  if (v.rfind("tablas", 0) == 0 || v == "grupos_enormes") var.sTablas = v;
  var.bBicho = v == "un_bicho" || v == "bala" || v == "bala_3" || !var.sTablas.empty() || !var.sExplosion.empty() || var.bCuentaEnorme || var.bClase || var.bTokenSinFin || !var.sSeleccion.empty();
  var.bBala3 = v == "bala_3";
  var.bBala = v == "bala" || var.bBala3;
  var.bRutaFuera = v == "ruta_fuera";
  var.bRepeticion = v == "repeticion_236";
  for (const char* k : {"choques_enormes", "choque_presencia_2", "foco_sin_fin", "foco_encendido_7", "banco_enorme"})
    if (v == k) var.sServicio = k;
  var.bServicios = v == "servicios" || !var.sServicio.empty();
  if (v == "bicho") {
    Bicho(w, var);
    return w.b;
  }
  if (v == "sin_iniciar") {
    w.u8(0);
    return w.b;
  }
  const bool bBicho = var.bBicho;
  w.u8(1);
  w.tag("MUND");
  w.u32(var.bCuentaEnorme ? 0x7FFFFFFFu : uint32_t(bBicho)), w.u32(0);
  w.u32(bBicho);
  if (var.bTokenSinFin) {
    w.u32(40);
    w.b.insert(w.b.end(), 40, uint8_t('S'));
  } else if (bBicho) {
    w.texto("SOLDADO");
  }
  w.u32(0);
  w.u32(0), w.ceros(3);                // light mode, colorize
  for (int i = 0; i < 6; ++i) w.u32(0x1000u + uint32_t(i));
  w.u32(0x2000000);                    // half angle of interesting units
  std::vector<uint8_t> ruta(260, 0);
  std::memcpy(ruta.data(), "DATA\\MISIONES\\MUESTRA\\", 22);
  w.b.insert(w.b.end(), ruta.begin(), ruta.end());
  w.ceros(99);                         // types in play
  // Services block.
  w.tag("MISA");
  Detector(w, var);
  w.u32(0);                                // tokens
  if (var.bRutaFuera) {
    w.u32(1);
    w.texto("DATA\\..\\..\\..\\etc\\PATIO.SEC");
  } else {
    w.u32(0);                              // maps
  }
  w.u32(0);                                // scenario manager
  w.u32(var.bServicios);                   // foci
  if (var.bServicios) Foco(w, var);
  w.u32(0), w.u32(var.bServicios);         // ambient sounds, position bank
  if (var.bServicios) {
    w.u8(1), w.u32(var.sServicio == "banco_enorme" ? 0x7FFFFFFFu : 1u);
    Posicion(w);
  }
  w.u32(0);                                // script groups
  w.u32(!var.sCable.empty());              // cables
  if (!var.sCable.empty()) Cable(w, var);
  w.u32(0);                                // hittable walls
  w.u32(0), w.u32(0);                      // mission logic, alarm zones
  w.tag("MISA");
  // Unit lists.
  w.tag("LIST");
  w.u32(!var.sFachada.empty());        // facades
  if (!var.sFachada.empty()) Fachada(w, var);
  w.u32(0), w.u32(0), w.u32(0);        // world objects, dummies, logical sounds
  w.u32(bBicho);
  if (bBicho) Bicho(w, var);
  for (int l = 0; l < 6; ++l) {        // CHOC OCLU VISI SELE ESQU EJEC
    const bool bEjec = bBicho && l == 5;
    w.u32(bEjec);
    if (bEjec) w.texto("SOLDADO");
  }
  w.u32(0);                            // destruction queue
  w.tag("LIST");
  w.u32(var.bBala);                    // bullets
  if (var.bBala) Bala(w, var);
  w.u32(0);                            // per-scenario lists
  w.tag("LIST"), w.u32(0), w.u32(0), w.tag("LIST");  // entities
  // Second services stretch: sight display, witness, selector, explosion detectors, lamps, door
  // zones, reaction groups.
  w.u32(0), w.u32(0), w.u32(!var.sSeleccion.empty());
  if (!var.sSeleccion.empty()) Seleccion(w, var);
  w.u32(0), w.u32(0), w.u32(bSegunda);  // explosion detectors, lamps, door zones
  if (bSegunda) ZonaPuerta(w, var);
  w.u32(bSegunda);
  if (bSegunda) Reacciones(w, var);
  if (var.bRepeticion) {
    // A started manager with an empty camera and lists, then the repeat table's count.
    w.u8(1);
    w.f32(1.0f), w.f32(1.0f), w.f32(1.0f);
    w.u32(0), w.u32(0), w.u32(640), w.u32(480);
    w.u32(0), w.u32(0);
    w.tag("GEST");
    for (int i = 0; i < 12; ++i) w.f32(0.0f);
    w.u32(0), w.u32(0);
    w.u32(236);
  } else {
    w.u8(0);                           // physical sounds
  }
  w.u8(0), w.u8(0), w.u8(0);           // ladders, access points, transfers
  w.u8(0), w.u32(0);                   // sector changes
  w.tag("MUND");
  for (int i = 0; i < 4; ++i) w.u32(0);  // explosives, allies, nearness, door changes
  w.u32(!var.sExplosion.empty());        // explosions
  if (!var.sExplosion.empty()) Explosion(w, var);
  w.u32(0), w.u8(1), w.u8(1), w.u32(0);  // footprint tone, shore feet, infiltration, combat
  w.u32(0);                            // decorations
  w.u8(0), w.u32(0), w.u8(0);          // automatic transfers, trails
  TablasChusma(w, var);
  VistaGlobal(w, var);
  w.u32(0);                            // grenade launcher
  return w.b;
}

int run(std::span<char*> args) {
  static const char* const kVariantes[] = {"sin_iniciar",   "vacio",         "un_bicho",   "bicho",
                                           "cuenta_enorme", "bala",   "bala_3",        "clase_desconocida",
                                           "token_sin_fin", "ruta_fuera",    "repeticion_236",
                                           "servicios",     "choques_enormes", "choque_presencia_2",
                                           "foco_sin_fin",  "foco_encendido_7", "banco_enorme",
                                           "seleccion",     "seleccion_prioridad_9", "seleccion_lista_enorme",
                                           "segunda_parte", "zona_volumen_2", "reaccion_estado_3",
                                           "explosion",     "explosion_ticks", "explosion_impactados_enorme",
                                           "cable",         "cable_un_nodo", "cable_nodos_enorme",
                                           "fachada",       "fachada_3_vertices", "fachada_mapa",
                                           "fachada_rectangulo_7", "fachada_bandas_enorme", "tablas",
                                           "tablas_cuenta_enorme", "tablas_sin_tabla", "grupos_enormes"};
  bool conocida = false;
  if (args.size() == 2)
    for (const char* k : kVariantes) conocida |= std::string(args[0]) == k;
  if (!conocida) {
    std::fprintf(stderr, "veltatool mund: VARIANT OUT (see the command's header for the variants)\n");
    return 2;
  }
  if (!veltatool::write_file(args[1], Seccion(args[0]))) {
    std::fprintf(stderr, "veltatool mund: cannot write %s\n", args[1]);
    return 1;
  }
  return 0;
}

veltatool::Registro registro(
    "mund", "mund sin_iniciar|vacio|un_bicho|bicho|cuenta_enorme|bala|bala_3|clase_desconocida|token_sin_fin|ruta_fuera|repeticion_236|"
    "servicios|choques_enormes|choque_presencia_2|foco_sin_fin|foco_encendido_7|banco_enorme|seleccion|"
    "seleccion_prioridad_9|seleccion_lista_enorme|segunda_parte|zona_volumen_2|reaccion_estado_3|explosion|"
    "explosion_ticks|explosion_impactados_enorme|cable|cable_un_nodo|cable_nodos_enorme|fachada|fachada_3_vertices|"
    "fachada_mapa|fachada_rectangulo_7|fachada_bandas_enorme|tablas|"
    "tablas_cuenta_enorme|tablas_sin_tabla|grupos_enormes OUT",
    run);

}  // namespace
