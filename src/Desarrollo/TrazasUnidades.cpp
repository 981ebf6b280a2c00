/*
 * Draws debug overlays of the world's units and dummies over a viewer's picture.
 * RegistraTrazasUnidades puts the one handler Fila into the trace table under each index; when a
 * row is drawn, Fila builds a TPasoTraza from the viewer and DibujaTrazaUnidades picks the
 * function for that index. Those functions walk lists of g_pMundo, compare entries with the pass's
 * scenario and draw through paso.proy, or through paso.PixelCamara for points already in the
 * camera plane. Collision shapes meet in TrazaVolumen, which splits them into prisms and
 * cylinders. Nothing is kept between calls: g_pMundo is the shared input, and it has to exist
 * before any of the drawing functions run.
 */
#include "Desarrollo/TrazasUnidades.h"

#include <cmath>

#include "Base/MatematicaDet.h"
#include "Base/Poligono2D.h"
#include "Desarrollo/PasoTraza.h"
#include "Desarrollo/Trazas.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/ContactosMotor.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/ZonasAvisoAtropello.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/InfoVehiculo.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/Unidades/ZonaSeleccion.h"

namespace trazas_unidades {

constexpr TColorTraza kBlanco{255, 255, 255};
// Indexed directly by trace kind, 0 to 5; the range test in ColorTipoTraza has to follow the size
// of this table.
constexpr TColorTraza kTipos[] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}};
// Starts at subtype 1, so subtype 1 reads entry 0 and subtype 6 reads entry 5; ColorSubtipoTraza
// does the shift.
constexpr TColorTraza kSubtipos[] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                     {255, 255, 0}, {255, 0, 255}, {0, 255, 255}};
constexpr int32_t kTipoVehiculo = 2;
// Units inside a cabin of this type are left out of trace 9 altogether, both cross and volume.
constexpr int32_t kCabinaSinCruz = 7;
// Serves both as the search radius around the commando and as the length of the two angle lines,
// so the lines end where the search does.
constexpr float kRadioInteres = 400.0f;
// The person kinds trace 19's bit 0 keeps.
constexpr int32_t kTiposPersona[] = {8, 29, 31, 47, 62, 75, 76};

uint16_t Pixel(const GEContextoGrafico& ctx, TColorTraza c) { return ColorTraza(ctx, c.r, c.g, c.b); }

// A null pointer and an object that is no CBicho both come back as null, so callers need a single
// test after the cast.
CBicho* Unidad(IBicho* p) { return dynamic_cast<CBicho*>(p); }

// Moves a point by f along d in the ground plane and keeps its height; BordeDesde and the arrows
// count on z coming back unchanged.
TVector3 Suma(const TVector3& a, const TVector2& d, float f) { return {a.x + d.x * f, a.y + d.y * f, a.z}; }

// The outline of a prism at a position and heading, as the collision tests place it.
void ColocaContorno(const Poligono& p, const TVector3& vPos, uint32_t aAngulo, CPoligono2D& destino) {
  // The destination takes the source's corner count before the corners are placed into it.
  destino.SetNumPuntos(p.m_Vertices.GetNumPuntos());
  ColocaPoligono(p.m_Vertices, destino, {vPos.x, vPos.y}, aAngulo);
}

// Each corner gives three lines: its edge of the lower ring, its edge of the upper ring and the
// vertical above it, so a four-cornered prism takes 12. Only the upper ring uses uArriba.
void Prisma(GEContextoGrafico& ctx, const TPasoTraza& paso, const TVector3& vPos, uint32_t aAngulo, const Poligono& p,
            uint16_t uColor, uint16_t uArriba) {
  CPoligono2D c;
  ColocaContorno(p, vPos, aAngulo, c);
  const uint32_t n = c.GetNumPuntos();
  const float z0 = vPos.z, z1 = vPos.z + p.m_fAltura;
  // The index wraps with % n to close the ring; with no corners the loop body never runs, so there
  // is no division by zero.
  for (uint32_t i = 0; i < n; ++i) {
    const TVector2 a = c[i], b = c[(i + 1) % n];
    paso.proy.Linea(ctx, {a.x, a.y, z0}, {b.x, b.y, z0}, uColor);
    paso.proy.Linea(ctx, {a.x, a.y, z1}, {b.x, b.y, z1}, uArriba);
    paso.proy.Linea(ctx, {a.x, a.y, z0}, {a.x, a.y, z1}, uColor);
  }
}

// A volume's outline reached by a ray from a point inside it (the point itself when the ray meets
// no edge).
TVector3 BordeDesde(const CPoligono2D& c, const TVector3& o, const TVector2& d, float fLargo) {
  // Solves ray against edge for each side and keeps the nearest hit. t is the distance along d and
  // u the fraction along the edge. From (0,0) with d = (1,0), the edge (5,-2) to (5,2) gives den =
  // 4, t = 20 / 4 = 5 and u = 2 / 4 = 0.5, a hit 5 units ahead.
  float tMin = fLargo;
  const uint32_t n = c.GetNumPuntos();
  for (uint32_t i = 0; i < n; ++i) {
    const TVector2 a = c[i], b = c[(i + 1) % n];
    const float ex = b.x - a.x, ey = b.y - a.y;
    const float den = d.x * ey - d.y * ex;
    // An edge parallel to the ray has no single crossing, and dividing by its near-zero den would
    // give huge or undefined values.
    if (std::fabs(den) < 1e-9f) continue;
    const float t = ((a.x - o.x) * ey - (a.y - o.y) * ex) / den;
    const float u = ((a.x - o.x) * d.y - (a.y - o.y) * d.x) / den;
    // Hits behind the origin (t < 0) or beyond the edge's ends are refused; both ends count, so a
    // ray through a corner is not lost between two edges.
    if (t >= 0 && u >= 0 && u <= 1 && t < tMin) tMin = t;
  }
  // A tMin that never dropped below fLargo means no hit within that length, and the distance then
  // becomes 0.
  return Suma(o, d, tMin >= fLargo ? 0.0f : tMin);
}

// Adds two forward lines to the vehicle's prism: a yellow one at roof height from the record's
// offset point, and a white one at base height from the unit's position. Both stop at the outline.
void TrazaVehiculo(GEContextoGrafico& ctx, const TPasoTraza& paso, const CBicho& b, const Poligono& p,
                   const TInfoVehiculo& info, uint16_t uColor) {
  TrazaVolumen(ctx, paso, b.m_Pos.vPos, b.m_aAngulo, p, uColor, false, uColor);
  CPoligono2D c;
  ColocaContorno(p, b.m_Pos.vPos, b.m_aAngulo, c);
  // The heading vector serves as cosine and sine of the turn below: an offset of (2,0) with
  // heading (0,1) lands at (0,2). The offset's own z is not used, since the height comes from the
  // volume.
  const TVector2 rumbo = det::heading_vector(b.m_aAngulo);
  const TVector3& off = info.GetVector();
  // The record's offset turned by the heading; the record keeps no steering angle of its own.
  const TVector3 pivote{b.m_Pos.vPos.x + off.x * rumbo.x - off.y * rumbo.y,
                        b.m_Pos.vPos.y + off.x * rumbo.y + off.y * rumbo.x, b.m_Pos.vPos.z + p.m_fAltura};
  const TVector3 borde = BordeDesde(c, pivote, rumbo, 1000.0f);
  paso.proy.Linea(ctx, pivote, {borde.x, borde.y, pivote.z}, ColorTraza(ctx, 255, 255, 0));
  const TVector3 frente = BordeDesde(c, b.m_Pos.vPos, rumbo, 1000.0f);
  paso.proy.Linea(ctx, b.m_Pos.vPos, frente, Pixel(ctx, kBlanco));
}

// ---- Trace 9 and traces 10 to 14 ----

void TrazaListaBichos(GEContextoGrafico& ctx, const TPasoTraza& paso, const CLista<IBicho*>& lista, uint16_t uColor) {
  // These tests and the cross need only IBicho members, so the entries are not cast to CBicho
  // here.
  CadaElemento(lista, [&](IBicho* b) {
    if (!b || b->m_iEscenario != paso.iEscenario) return;
    paso.proy.Cruz(ctx, b->m_Pos.vPos, uColor);
    if (b->m_pVolColision)
      TrazaVolumen(ctx, paso, b->m_Pos.vPos, b->m_aAngulo, *b->m_pVolColision, uColor, false, uColor);
  });
  // The fixed collidables are drawn with every list this function is called for, in that list's
  // colour.
  CadaElemento(g_pMundo->m_lChocablesFijos, [&](CChocableFijo* f) {
    if (!f || !f->m_pVolColision) return;
    // Sector and position go in pairs: the first sector with m_vPos1, or the second with m_vPos2
    // when there is no first. Choosing them by different tests would draw the volume at the other
    // sector's place.
    const CSector* s = f->m_pSector1 ? f->m_pSector1 : f->m_pSector2;
    if (!s || s->GetIndiceEscenario() != paso.iEscenario) return;
    const TVector3& v = f->m_pSector1 ? f->m_vPos1 : f->m_vPos2;
    TrazaVolumen(ctx, paso, v, f->m_aAngulo, *f->m_pVolColision, uColor, false, uColor);
  });
}

void TrazaBichosPorTipo(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  CadaElemento(g_pMundo->m_lBichos.m_Lista, [&](IBicho* p) {
    CBicho* b = Unidad(p);
    // A unit held by another one is skipped, as is anything in another scenario.
    if (!b || b->m_pContenidoEn || b->m_iEscenario != paso.iEscenario) return;
    if (b->m_pHabitaculoDentro && b->m_pHabitaculoDentro->m_pHabitaculo &&
        b->m_pHabitaculoDentro->m_pHabitaculo->GetTipo() == kCabinaSinCruz)
      return;
    const uint16_t uColor = Pixel(ctx, ColorTipoTraza(b->m_iTipoTraza));
    paso.proy.Cruz(ctx, b->m_Pos.vPos, uColor);
    const CVolumenColision* v = b->m_pVolColision;
    if (!v) return;
    // The tag m_eTipoInfoEspecial has to say vehicle before m_pInfoEspecial is cast, and the
    // volume has to be a polygon before it is cast to Poligono; both are static_casts that check
    // nothing themselves.
    if (b->m_iTipoTraza == kTipoVehiculo && b->m_eTipoInfoEspecial == INFO_ESPECIAL_VEHICULO && b->m_pInfoEspecial &&
        v->m_eTipo == CVolumenColision::VOL_POLIGONO) {
      const auto& info = *static_cast<const TInfoVehiculo*>(b->m_pInfoEspecial);
      const int32_t t = info.GetTipo();
      // The return leaves the lambda for this unit only, so the vehicle is not drawn a second time
      // by the general call below; vehicles of other types fall through to that call.
      if (t == 4 || t == 2 || t == 8)
        return TrazaVehiculo(ctx, paso, *b, static_cast<const Poligono&>(*v), info, uColor);
    }
    // A subtype other than 0 colours the top: 1 gives red, and one above 6 gives white. With 0 the
    // volume stays in the kind's colour and the second colour is ignored.
    const int32_t s = b->m_iTipoTrazaAux;
    TrazaVolumen(ctx, paso, b->m_Pos.vPos, b->m_aAngulo, *v, uColor, s != 0, Pixel(ctx, ColorSubtipoTraza(s)));
  });
}

// ---- Trace 36 ----

void TrazaDummys(GEContextoGrafico& ctx, const TPasoTraza& paso, uint16_t uColor) {
  const float z = paso.proy.GetZoom();
  const GECamara& cam = *paso.proy.GetCamara();
  CadaElemento(g_pMundo->m_lDummies.m_Lista, [&](CDummy* d) {
    if (!d || d->GetIndiceEscenario() != paso.iEscenario) return;
    if (d->m_pVolColision) {
      // The volume's heading is the sum of the dummy's base angle and its own angle.
      TrazaVolumen(ctx, paso, d->m_Pos.vPos, d->m_aAnguloBase + d->m_aAnguloPropio, *d->m_pVolColision, uColor, false,
                   uColor);
      return;
    }
    // A dummy without a volume still gets a mark: a small cylinder of radius 2 and height 4,
    // scaled as in TrazaVolumen and in a fixed yellow instead of uColor.
    const TPixelTraza c = paso.proy.Pixel(d->m_Pos.vPos);
    ctx.CilindroUnColor(c.x, c.y, TruncaPixel(2 * z), TruncaPixel(-2 * cam.m5 * z), TruncaPixel(-4 * cam.m8 * z),
                        ColorTraza(ctx, 224, 224, 0), 3);
  });
}

// ---- Trace 19 ----

bool EsPersona(int32_t iTipo) {
  // The values compared are special-info types (m_eTipoInfoEspecial), not the trace kinds that
  // choose colours.
  for (int32_t t : kTiposPersona)
    if (t == iTipo) return true;
  return false;
}

// How deep the contents are followed: a unit held (through others) by itself, which a damaged
// record could make, ends there.
constexpr int32_t kProfundidadContenidos = 8;

// y is shared by reference, so every token printed moves the next one down, however deep it sits,
// while x grows by 10 per level. A unit at y = 100 holding A and B, with C inside A, prints at
// 100, A at 112, C at 124 and B at 136.
void TrazaTokenBicho(GEContextoGrafico& ctx, const CBicho& b, int32_t x, int32_t& y, uint16_t uColor, bool bRecursivo,
                     int32_t iProfundidad = 0) {
  GEContextoGrafico::Printf(&ctx, x, y, uColor, 0, "%s", b.m_szToken);
  // The token is printed before the depth test, so a unit at depth 8 still shows its name but its
  // contents are not followed.
  if (!bRecursivo || iProfundidad >= kProfundidadContenidos) return;
  if (const CContenedor* c = b.m_pContenedor)
    CadaElemento(c->GetLista(), [&](TEntradaContenedor* e) {
      if (!e || !e->pBicho) return;
      y += 12;
      TrazaTokenBicho(ctx, *e->pBicho, x + 10, y, ColorTraza(ctx, 255, 0, 128), true, iProfundidad + 1);
    });
  if (const CHabitaculo* h = b.m_pHabitaculo)
    CadaElemento(h->GetPasajeros(), [&](TPasajeroHabitaculo* p) {
      // Only passengers with a seat are listed, and by token alone: what a passenger carries is
      // not followed.
      if (!p || !p->bTieneAsiento || !p->pBicho) return;
      y += 12;
      GEContextoGrafico::Printf(&ctx, x + 10, y, ColorTraza(ctx, 0, 255, 0), 0, "%s", p->pBicho->m_szToken);
    });
}

void TrazaTokens(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  // The bits are filters that add up: bit 0 keeps persons, bit 1 keeps fences, both keep either.
  // With neither set everything is shown, and only then are contents and dummies listed too.
  const bool bPersonas = paso.Bit(0), bVallas = paso.Bit(1), bTodo = !bPersonas && !bVallas;
  CadaElemento(g_pMundo->m_lBichos.m_Lista, [&](IBicho* p) {
    CBicho* b = Unidad(p);
    // Units in a container or a cabin are not starting points; in the unfiltered mode they appear
    // beneath their holder, and starting from them as well would print them twice.
    if (!b || b->m_pContenidoEn || b->m_pHabitaculoDentro || b->m_iEscenario != paso.iEscenario) return;
    const bool bSi = bTodo || (bVallas && b->m_eTipoInfoEspecial == INFO_ESPECIAL_VALLA) ||
                     (bPersonas && EsPersona(b->m_eTipoInfoEspecial));
    if (!bSi) return;
    const TPixelTraza c = paso.proy.Pixel(b->m_Pos.vPos);
    // A separate copy for each unit, because TrazaTokenBicho advances it while it lists the
    // contents.
    int32_t y = c.y;
    TrazaTokenBicho(ctx, *b, c.x, y, ColorTraza(ctx, 255, 255, 0), bTodo);
  });
  if (!bTodo) return;
  CadaElemento(g_pMundo->m_lDummies.m_Lista, [&](CDummy* d) {
    if (!d || !d->m_pBicho || d->GetIndiceEscenario() != paso.iEscenario) return;
    // Only dummies that have a unit are listed, with its token in brackets to tell them from units
    // in the world.
    const TPixelTraza c = paso.proy.Pixel(d->m_Pos.vPos);
    GEContextoGrafico::Printf(&ctx, c.x, c.y, ColorTraza(ctx, 128, 0, 64), 0, "(%s)", d->m_pBicho->m_szToken);
  });
}

// ---- Trace 7 ----

void ContornoZona(GEContextoGrafico& ctx, const TPasoTraza& paso, ZonaSeleccion& z, uint16_t uColor) {
  const GECamara& cam = *paso.proy.GetCamara();
  CPoligono2D c;
  // The outline comes back in camera-plane units, so its points need only the view transform of
  // PixelCamara and not the world projection.
  z.GetContorno(cam, c);
  const uint32_t n = c.GetNumPuntos();
  // With bit 0 a hidden zone turns dark red whatever colour the caller asked for, the green of
  // nearby units included.
  if (paso.Bit(0) && z.EstaOculta(cam)) uColor = ColorTraza(ctx, 100, 0, 0);
  for (uint32_t i = 0; i < n; ++i) {
    const TPixelTraza a = paso.PixelCamara(c[i].x, c[i].y), b = paso.PixelCamara(c[(i + 1) % n].x, c[(i + 1) % n].y);
    ctx.Linea(a.x, a.y, b.x, b.y, uColor);
  }
}

// A circle of n segments in camera-plane units (a zone's bounding circle, a sample point's mark).
void CirculoCamara(GEContextoGrafico& ctx, const TPasoTraza& paso, float cx, float cy, float r, int32_t n,
                   uint16_t uColor) {
  auto punto = [&](int32_t k) {
    // A full turn is 2^32, so point k of n lies at k * 2^32 / n: with n = 20, k = 5 gives 2^30, a
    // quarter turn. The shift is done in 64 bits because it would not fit in 32, and k % n makes
    // the last point coincide with the first.
    const TVector2 d = det::heading_vector(uint32_t((uint64_t(k % n) << 32) / uint64_t(n)));
    return paso.PixelCamara(cx + r * d.x, cy + r * d.y);
  };
  for (int32_t k = 0; k < n; ++k) {
    const TPixelTraza a = punto(k), b = punto(k + 1);
    ctx.Linea(a.x, a.y, b.x, b.y, uColor);
  }
}

void DibujaZona(GEContextoGrafico& ctx, const TPasoTraza& paso, ZonaSeleccion& z) {
  const GECamara& cam = *paso.proy.GetCamara();
  ContornoZona(ctx, paso, z, ColorTraza(ctx, 0, 255, 255));
  // The bits build on each other: bit 1 adds the bounding circle, and the sample points need bits
  // 0 and 1 together. Bit 0 alone changes only the colour of hidden zones.
  if (!paso.Bit(1)) return;
  int32_t iRadio = 0;
  TVectorI2 centro{0, 0};
  z.GetCirculoPantalla(cam, iRadio, centro);
  CirculoCamara(ctx, paso, float(centro.x), float(centro.y), float(iRadio), 20, ColorTraza(ctx, 0, 100, 100));
  if (!paso.Bit(0)) return;
  const int32_t n = z.GetNumPuntosOclusion();
  // GetPuntosOclusion is given no array size, so the count has to be checked against the 64
  // entries before the call; a zone with more points shows none.
  if (n <= 0 || n > 64) return;
  TPuntoOclusion a[64];
  z.GetPuntosOclusion(a, cam);
  // 2 pixels whatever the zoom.
  const float r = 2.0f / (paso.proy.GetZoom() != 0 ? paso.proy.GetZoom() : 1.0f);
  for (int32_t k = 0; k < n; ++k) CirculoCamara(ctx, paso, a[k].x, a[k].y, r, 5, ColorTraza(ctx, 255, 0, 0));
}

void TrazaZonasSeleccion(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  // Selectable units come first, so the green outlines of bit 2 are drawn later and cover the cyan
  // of the same zone.
  CadaElemento(g_pMundo->m_lBichosSele.m_Lista, [&](IBicho* p) {
    CBicho* b = Unidad(p);
    if (b && b->m_iEscenario == paso.iEscenario && b->m_pZonaSeleccion) DibujaZona(ctx, paso, *b->m_pZonaSeleccion);
  });
  if (paso.Bit(2)) {
    // Quietly: the trace asks every frame, and a mission may have no commando.
    IBicho* pComando = g_pMundo->GetBicho("COMANDO", false);
    if (pComando) {
      CLista<IBicho*> cercanos;
      g_pMundo->BuscaBichosCercanos(cercanos, pComando, kRadioInteres, ~0u, ~0u, ~0u);
      // The green outlines depend on what the search returns and on the scenario; the angle drawn
      // below does not filter them here.
      CadaElemento(cercanos, [&](IBicho* p) {
        CBicho* b = Unidad(p);
        if (b && b->m_iEscenario == paso.iEscenario && b->m_pZonaSeleccion)
          ContornoZona(ctx, paso, *b->m_pZonaSeleccion, ColorTraza(ctx, 0, 255, 0));
      });
      const uint32_t a = g_pMundo->m_aMitadAnguloInteresantes;
      const TVector3& o = pComando->m_Pos.vPos;
      // Angles wrap at 2^32, a full turn, so no correction is needed near zero: heading 0 less
      // 2^29 (45 degrees) is the same as 315 degrees.
      for (uint32_t aLado : {pComando->m_aAngulo - a, pComando->m_aAngulo + a})
        paso.proy.Linea(ctx, o, Suma(o, det::heading_vector(aLado), kRadioInteres), ColorTraza(ctx, 0, 128, 255));
    }
  }
  CadaElemento(g_pMundo->m_lDummies.m_Lista, [&](CDummy* d) {
    if (d && d->m_pZonaSeleccion && d->GetIndiceEscenario() == paso.iEscenario)
      DibujaZona(ctx, paso, *d->m_pZonaSeleccion);
  });
}

// ---- Traces 8, 25 and 40 ----

void TrazaTransfer(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const uint16_t uColor = ColorTraza(ctx, 0, 255, 255);
  CadaElemento(g_pMundo->m_lBichos.m_Lista, [&](IBicho* b) {
    // The scenario compared is that of the destination, not of the door or window itself: a door
    // elsewhere that leads here still shows its target. The info type decides which record the
    // pointer is cast to.
    if (!b || !b->m_pInfoEspecial) return;
    if (b->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA) {
      const auto& i = *static_cast<const TInfoVentana*>(b->m_pInfoEspecial);
      if (i.m_iEscenarioDestino == paso.iEscenario) paso.proy.Cruz(ctx, i.m_vDestino, uColor);
    } else if (b->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA) {
      const auto& i = *static_cast<const TInfoPuerta*>(b->m_pInfoEspecial);
      if (i.m_iEscenarioDestino == paso.iEscenario) paso.proy.Cruz(ctx, i.m_vDestino, uColor);
    }
  });
}

void Flecha(GEContextoGrafico& ctx, const TPasoTraza& paso, const TVector3& a, const TVector3& b, uint16_t uColor) {
  paso.proy.Linea(ctx, a, b, uColor);
  // The head is two strokes of 5 units, the backward direction turned 45 degrees to each side. An
  // arrow from (0,0) to (10,0) has its strokes ending near (6.46,-3.54) and (6.46,3.54).
  const float dx = a.x - b.x, dy = a.y - b.y, l = std::sqrt(dx * dx + dy * dy);
  // Without horizontal length there is no direction for a head and the division would be by zero;
  // written this way, the test also stops a NaN.
  if (!(l > 0)) return;
  const float ux = dx / l * 5, uy = dy / l * 5;
  constexpr float c = 0.70710678f;
  paso.proy.Linea(ctx, b, {b.x + c * (ux - uy), b.y + c * (ux + uy), b.z}, uColor);
  paso.proy.Linea(ctx, b, {b.x + c * (ux + uy), b.y + c * (uy - ux), b.z}, uColor);
}

bool Vivo(const CBicho& b) { return (b.m_uFlagsBicho & FL_BICHO_MUERTO) == 0; }

void TrazaFisica(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  CadaElemento(g_pMundo->m_lBichos.m_Lista, [&](IBicho* p) {
    CBicho* b = Unidad(p);
    const Motor* m = b ? b->m_pMotor : nullptr;
    if (!m || !Vivo(*b) || b->m_iEscenario != paso.iEscenario || m->m_iTipoMotor < 0 || m->m_iTipoMotor > 3) return;
    // The negated comparison drops units that are almost still and also a speed that is NaN.
    if (!(m->GetVelocidadActual() >= 0.01f)) return;
    const TVector2 v0 = *m->GetVectorVelocidad();
    // Velocities are drawn at ten times their size, so the 0.1 limits below correspond to 0.01 in
    // the motor's units.
    const TVector2 v{v0.x * 10, v0.y * 10};
    const TVector3& o = b->m_Pos.vPos;
    Flecha(ctx, paso, o, {o.x + v.x, o.y + v.y, o.z}, ColorTraza(ctx, 0, 255, 255));
    const TVector2 h = det::heading_vector(b->m_aAngulo);
    // Splits the velocity into a part along the heading (red) and one across it (blue) that add up
    // to the cyan arrow. With v = (3,4) and heading (0,1), along is 4 and across is -3, which on
    // the side vector (-1,0) gives back (3,0).
    const float fAlong = v.x * h.x + v.y * h.y, fAcross = -v.x * h.y + v.y * h.x;
    if (std::fabs(fAlong) > 0.1f) Flecha(ctx, paso, o, Suma(o, h, fAlong), ColorTraza(ctx, 255, 0, 0));
    if (std::fabs(fAcross) > 0.1f)
      Flecha(ctx, paso, o, Suma(o, TVector2{-h.y, h.x}, fAcross), ColorTraza(ctx, 0, 0, 255));
  });
}

void CajaZona(GEContextoGrafico& ctx, const TPasoTraza& paso, const CPoligono2D& local, const TVector3& o, uint32_t a,
              uint16_t uColor) {
  // Placed here, not through the zone object: the trace leaves the world's state as it was.
  CPoligono2D c;
  c.SetNumPuntos(local.GetNumPuntos());
  ColocaPoligono(local, c, {o.x, o.y}, a);
  const uint32_t n = c.GetNumPuntos();
  // The box reaches 25 units above and 25 below the unit's height, with three lines for each
  // corner as in Prisma.
  for (uint32_t i = 0; i < n; ++i) {
    const TVector2 p = c[i], q = c[(i + 1) % n];
    paso.proy.Linea(ctx, {p.x, p.y, o.z + 25}, {q.x, q.y, o.z + 25}, uColor);
    paso.proy.Linea(ctx, {p.x, p.y, o.z - 25}, {q.x, q.y, o.z - 25}, uColor);
    paso.proy.Linea(ctx, {p.x, p.y, o.z - 25}, {p.x, p.y, o.z + 25}, uColor);
  }
}

void TrazaAvisoAtropello(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const uint16_t uColor = ColorTraza(ctx, 92, 192, 78);
  CadaElemento(g_pMundo->m_lBichos.m_Lista, [&](IBicho* p) {
    CBicho* b = Unidad(p);
    const Motor* m = b ? b->m_pMotor : nullptr;
    if (!m || !Vivo(*b) || b->m_iEscenario != paso.iEscenario) return;
    // Both the flag and the zone object are required: the pointer is dereferenced just below, and
    // a zone whose flag is off is not shown.
    if (!(m->m_uFlags & CContactosMotor::FL_ZONA_AVISO) || !m->m_pZonaAviso) return;
    CajaZona(ctx, paso, m->m_pZonaAviso->m_ZonaDelante, b->m_Pos.vPos, b->m_aAngulo, uColor);
    CajaZona(ctx, paso, m->m_pZonaAviso->m_ZonaDetras, b->m_Pos.vPos, b->m_aAngulo, uColor);
  });
}

// ---- Trace 41 ----

void TrazaChoquePeatones(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  constexpr uint32_t kMotorPeaton = 0;
  const uint16_t uColor = ColorTraza(ctx, 224, 192, 92);
  CadaElemento(g_pMundo->m_lBichos.m_Lista, [&](IBicho* p) {
    CBicho* b = Unidad(p);
    const Motor* m = b ? b->m_pMotor : nullptr;
    // Seen as unsigned, a negative motor type becomes a large number and cannot match type 0.
    if (!m || !Vivo(*b) || b->m_iEscenario != paso.iEscenario || uint32_t(m->m_iTipoMotor) != kMotorPeaton) return;
    float fDistancia = 0, fRadio = 0;
    // Distance and radius are filled in by the call; when it returns false the walker is left
    // undrawn.
    if (!m->GetCirculoColision(fDistancia, fRadio)) return;
    // The circle is centred ahead of the unit by the distance along its heading, not on its
    // position.
    const TVector3 centro = Suma(b->m_Pos.vPos, det::heading_vector(b->m_aAngulo), fDistancia);
    paso.proy.Circulo(ctx, centro, fRadio, 20, uColor);
    paso.proy.Cruz(ctx, centro, uColor);
  });
}

// One handler serves every index here, with the signature the table expects. The first argument is
// not used, and neither is the result of the dispatch.
void Fila(int32_t, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice) {
  DibujaTrazaUnidades(iIndice, ctx, TPasoTraza(visor, iIndice));
}

}  // namespace trazas_unidades

TColorTraza ColorTipoTraza(int32_t iTipo) {
  return iTipo >= 0 && iTipo <= 5 ? trazas_unidades::kTipos[iTipo] : trazas_unidades::kBlanco;
}
TColorTraza ColorSubtipoTraza(int32_t iSubtipo) {
  return iSubtipo >= 1 && iSubtipo <= 6 ? trazas_unidades::kSubtipos[iSubtipo - 1] : trazas_unidades::kBlanco;
}

void TrazaVolumen(GEContextoGrafico& ctx, const TPasoTraza& paso, const TVector3& vPos, uint32_t aAngulo,
                  const CVolumenColision& vol, uint16_t uColor, bool bDosColores, uint16_t uColor2) {
  using namespace trazas_unidades;
  // Has to come first, because the camera pointer is dereferenced on the next line.
  if (!paso.proy.Valida()) return;
  const GECamara& cam = *paso.proy.GetCamara();
  const float z = paso.proy.GetZoom();
  if (vol.m_eTipo == CVolumenColision::VOL_POLIGONO) {
    Prisma(ctx, paso, vPos, aAngulo, static_cast<const Poligono&>(vol), uColor, bDosColores ? uColor2 : uColor);
    return;
  }
  // Kinds other than polygon, cylinder and point draw nothing, not even the heading line.
  if (vol.m_eTipo != CVolumenColision::VOL_CILINDRO && vol.m_eTipo != CVolumenColision::VOL_PUNTO) return;
  // A point takes radius 1 and is scaled by the zoom like a cylinder, so at zoom 2 its rx is 2.
  const float r = vol.m_eTipo == CVolumenColision::VOL_CILINDRO ? static_cast<const Cilindro&>(vol).m_fRadio : 1.0f;
  const TPixelTraza c = paso.proy.Pixel(vPos);
  const int32_t rx = TruncaPixel(r * z), ry = TruncaPixel(-r * cam.m5 * z),
                h = TruncaPixel(-vol.m_fAltura * cam.m8 * z);
  if (bDosColores)
    ctx.Cilindro(c.x, c.y, rx, ry, h, uColor2, uColor, uColor, 1);
  else
    ctx.CilindroUnColor(c.x, c.y, rx, ry, h, uColor, 1);
  // The heading line starts at the base centre and is three radii long, so two thirds of it show
  // outside: a radius of 5 gives a line of 15.
  paso.proy.Linea(ctx, vPos, Suma(vPos, det::heading_vector(aAngulo), 3 * r), uColor);
}

bool DibujaTrazaUnidades(int32_t iIndice, GEContextoGrafico& ctx, const TPasoTraza& paso) {
  using namespace trazas_unidades;
  // The functions called below use g_pMundo and the camera without testing them and rely on this
  // line. False therefore also means that there was no world or no valid projection.
  if (!g_pMundo || !paso.proy.Valida()) return false;
  CMundo& m = *g_pMundo;
  switch (iIndice) {
    case TRAZA_ZONAS_SELECCION:
      TrazaZonasSeleccion(ctx, paso);
      return true;
    case TRAZA_TRANSFER:
      TrazaTransfer(ctx, paso);
      return true;
    case TRAZA_LISTA_BICHOS:
      TrazaBichosPorTipo(ctx, paso);
      return true;
    case TRAZA_CHOCABLES:
      // This case and its four siblings differ only in list and colour; the condemned units' list
      // is passed directly, without an m_Lista member.
      TrazaListaBichos(ctx, paso, m.m_lBichosChoc.m_Lista, ColorTraza(ctx, 0, 0, 255));
      return true;
    case TRAZA_SELECCIONABLES:
      TrazaListaBichos(ctx, paso, m.m_lBichosSele.m_Lista, ColorTraza(ctx, 255, 255, 0));
      return true;
    case TRAZA_VISIBLES:
      TrazaListaBichos(ctx, paso, m.m_lBichosVisi.m_Lista, ColorTraza(ctx, 255, 0, 255));
      return true;
    case TRAZA_SENTENCIADOS:
      TrazaListaBichos(ctx, paso, m.m_lBichosABorrar, ColorTraza(ctx, 0, 128, 0));
      return true;
    case TRAZA_OCLUSORES:
      TrazaListaBichos(ctx, paso, m.m_lBichosOclu.m_Lista, ColorTraza(ctx, 255, 0, 64));
      return true;
    case TRAZA_TOKEN_BICHOS:
      TrazaTokens(ctx, paso);
      return true;
    case TRAZA_FISICA:
      TrazaFisica(ctx, paso);
      return true;
    case TRAZA_DUMMYS:
      TrazaDummys(ctx, paso, ColorTraza(ctx, 0, 0, 255));
      return true;
    case TRAZA_AVISO_ATROPELLO:
      TrazaAvisoAtropello(ctx, paso);
      return true;
    case TRAZA_CHOQUE_PEATONES:
      TrazaChoquePeatones(ctx, paso);
      return true;
    default:
      return false;
  }
}

void RegistraTrazasUnidades() {
  using namespace trazas_unidades;
  // Must name the same indices as the switch in DibujaTrazaUnidades: one missing here is never
  // drawn through the table, and one without a case there is a row that draws nothing.
  for (int32_t i : {TRAZA_ZONAS_SELECCION, TRAZA_TRANSFER, TRAZA_LISTA_BICHOS, TRAZA_CHOCABLES, TRAZA_SELECCIONABLES,
                    TRAZA_VISIBLES, TRAZA_SENTENCIADOS, TRAZA_OCLUSORES, TRAZA_TOKEN_BICHOS, TRAZA_FISICA, TRAZA_DUMMYS,
                    TRAZA_AVISO_ATROPELLO, TRAZA_CHOQUE_PEATONES})
    RegistraTrazaMundo(i, Fila);
}
