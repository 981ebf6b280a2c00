/*
 * Draws the facade and fence overlays of a world viewer. Registration puts one shared function in
 * the world trace table for five indices; it builds a pass for the viewer, and the dispatcher
 * picks the drawing by index once there is a world and a valid projection. World points reach the
 * screen through the pass's projection, while the flat diagram works out viewer pixels itself. The
 * drawings that follow the mouse start from the cursor record that the global traces keep, and the
 * interest drawings repeat the world's own searches for the units under control.
 */
#include "Desarrollo/TrazasFachadas.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Base/ArrayDin.h"
#include "Base/MatematicaDet.h"
#include "Desarrollo/PasoTraza.h"
#include "Desarrollo/Trazas.h"
#include "Desarrollo/TrazasGlobales.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "Interfaz/SubInterfaz.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/FachadaMap.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace trazas_fachadas {

// Lets the map itself convert its flat coordinates, so shapes stored in (u, v) can be drawn with
// the same projection as any world point.
TVector3 PuntoMapa(const FachadaMap& m, float u, float v) {
  TVector3 p{0, 0, 0};
  m.AMundoEnFachada(u, v, p);
  return p;
}

void MapaFachada(GEContextoGrafico& ctx, const TPasoTraza& paso, const FachadaMap& m) {
  const uint16_t uAzul = ColorTraza(ctx, 0, 0, 255), uVerde = ColorTraza(ctx, 0, 255, 0);
  for (const FachadaMap::TRectangulo& r : m.GetRectangulos()) {
    // The corners go round the rectangle, so joining each to the next gives its outline; with i =
    // 3 the modulo leads back to corner 0.
    const TVector3 q[4] = {PuntoMapa(m, r.u1, r.v1), PuntoMapa(m, r.u2, r.v1), PuntoMapa(m, r.u2, r.v2),
                           PuntoMapa(m, r.u1, r.v2)};
    for (int i = 0; i < 4; ++i) paso.proy.Linea(ctx, q[i], q[(i + 1) % 4], uAzul);
  }
  // The spans lie on the line v = 0 of the map, hence only a start and an end in u.
  for (const TVector2& b : m.GetIntervalos()) paso.proy.Linea(ctx, PuntoMapa(m, b.x, 0), PuntoMapa(m, b.y, 0), uVerde);
}

// The fence crossings each sector of the scenario's map lists: take-off to landing.
void ConexionesVallas(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const CMapaSectores* m = g_pMundo->GetMapaSectores(paso.iEscenario);
  if (!m) return;
  const uint16_t uAmarillo = ColorTraza(ctx, 255, 255, 0);
  for (uint32_t i = 0; i < m->GetNumSectores(); ++i) {
    const CSector* s = m->GetSectorPorIndice(i);
    // A null list, or a null sector, ends the loop below before its first turn, because t is
    // tested ahead of Num().
    const CArrayDin<TCruceValla>* t = s ? s->m_pTransfers : nullptr;
    for (int32_t k = 0; t && k < t->Num(); ++k) paso.proy.Linea(ctx, (*t)[k].vDespegue, (*t)[k].vAterrizaje, uAmarillo);
  }
}

// Bit 0 adds the crossings and bit 1 takes the boxes away. A word of 0 therefore shows boxes
// alone, 1 both, 2 nothing and 3 crossings alone.
void TrazaVallas(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  if (paso.Bit(0)) ConexionesVallas(ctx, paso);
  if (paso.Bit(1)) return;
  CadaElemento(g_pMundo->m_lBichos.m_Lista, [&](IBicho* b) {
    // The tag must be checked before the cast below: m_pInfoEspecial can hold other kinds of data,
    // and static_cast would not notice.
    if (!b || b->m_eTipoInfoEspecial != INFO_ESPECIAL_VALLA || !b->m_pInfoEspecial) return;
    if (!b->m_Pos.pSector || b->m_Pos.pSector->GetIndiceEscenario() != paso.iEscenario) return;
    const auto& v = *static_cast<const TInfoValla*>(b->m_pInfoEspecial);
    // The fence becomes an upright rectangle: the base from posIni to posFin, the same edge raised
    // by fAltura, and the two posts that join them.
    const TVector3 a = v.posIni, c = v.posFin;
    const TVector3 at{a.x, a.y, a.z + v.fAltura}, ct{c.x, c.y, c.z + v.fAltura};
    for (const auto& [p, q] : {std::pair{a, c}, std::pair{at, ct}, std::pair{a, at}, std::pair{c, ct}})
      paso.proy.Linea(ctx, p, q, 0x07E0);
  });
}

// kRadio2Interes is a squared radius. Its root is about 199.0, just inside the search reach of
// 200.
constexpr float kAlcanceInteres = 200.0f, kLargoRumbo = 100.0f, kLargoCuna = 20.0f, kRadio2Interes = 39600.0f;
constexpr double kGradosCuna = 20.0;

// The units the player controls: the current sub-interface's unit, then its list's.
std::vector<IBicho*> Controlados() {
  // Without a mission, with another kind of interface or with no current sub-interface the result
  // is empty, and the callers draw nothing.
  std::vector<IBicho*> v;
  CSupraInterfaz* i = g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr;
  SubInterfaz* s = i ? i->GetActual() : nullptr;
  if (!s) return v;
  if (IBicho* b = s->GetBicho()) v.push_back(b);
  if (const CLista<IBicho*>* l = s->GetListaBichos())
    CadaElemento(*l, [&](IBicho* b) {
      // The current unit may also be in the list; the search keeps it, or a repeated entry, from
      // being drawn twice.
      if (b && std::find(v.begin(), v.end(), b) == v.end()) v.push_back(b);
    });
  return v;
}

// Moves r units along the heading in the horizontal plane; the height of o is kept.
TVector3 Hacia(const TVector3& o, uint32_t a, float r) {
  const TVector2 d = det::heading_vector(a);
  return {o.x + r * d.x, o.y + r * d.y, o.z};
}

// Where the ray from p along the heading meets the circle of the interest reach about o.
bool CorteInteres(const TVector3& o, const TVector3& p, uint32_t a, TVector3& corte) {
  // Solves t * t + 2 * b * t + (distance squared - radius squared) = 0, which holds because d has
  // length 1. For p 20 units ahead of o, b = 20 and disc = 400 - (400 - 39600) = 39600, so t is
  // about 179 and the cut lies 199 from o.
  const TVector2 d = det::heading_vector(a);
  const float ox = p.x - o.x, oy = p.y - o.y;
  const float b = ox * d.x + oy * d.y, disc = b * b - (ox * ox + oy * oy - kRadio2Interes);
  // Written as a negated comparison so that a NaN is refused together with a negative value,
  // before the square root.
  if (!(disc >= 0)) return false;
  // The larger root is the exit from the circle, which lies ahead of p when p is inside.
  const float t = -b + std::sqrt(disc);
  corte = {p.x + t * d.x, p.y + t * d.y, p.z};
  return std::isfinite(t);
}

// The unit's heading and the sector the world searches in front of it.
void SectorInteres(GEContextoGrafico& ctx, const TPasoTraza& paso, const IBicho& b) {
  const TVector3& o = b.m_Pos.vPos;
  const uint32_t h = b.m_aAngulo, m = g_pMundo->m_aMitadAnguloInteresantes, c = det::angle_from_degrees(kGradosCuna);
  const uint16_t uAzul = ColorTraza(ctx, 0, 0, 255), uVerde = ColorTraza(ctx, 0, 255, 0);
  paso.proy.Linea(ctx, o, Hacia(o, h, kLargoRumbo), ColorTraza(ctx, 255, 255, 255));
  // Sides run from one edge of the sector across to the other, so that consecutive cuts can be
  // joined as an arc when m is wider than c. The unsigned sums and differences wrap round instead
  // of overflowing.
  const uint32_t lados[4] = {h + m, h + c, h - c, h - m};
  TVector3 cortes[4];
  bool hay[4];
  for (int k = 0; k < 4; ++k) {
    const TVector3 fin = Hacia(o, lados[k], kLargoCuna);
    paso.proy.Linea(ctx, o, fin, uAzul);
    // The ray leaves the end of the short side along the heading h, not along the side, so the
    // four green lines are parallel.
    hay[k] = CorteInteres(o, fin, h, cortes[k]);
    if (hay[k]) paso.proy.Linea(ctx, fin, cortes[k], uVerde);
  }
  // The middle of the arc needs no intersection: it is the point on the circle straight ahead.
  const TVector3 frente = Hacia(o, h, std::sqrt(kRadio2Interes));
  const TVector3 arco[5] = {cortes[0], cortes[1], frente, cortes[2], cortes[3]};
  // A chord needs both of its ends. If cut 1 were missing, the chords from 0 to 1 and from 1 to
  // the front point would both be left out.
  const bool hayArco[5] = {hay[0], hay[1], true, hay[2], hay[3]};
  for (int k = 0; k < 4; ++k)
    if (hayArco[k] && hayArco[k + 1]) paso.proy.Linea(ctx, arco[k], arco[k + 1], ColorTraza(ctx, 255, 0, 0));
}

// Serves both interest traces: bFachadas chooses the search, and with it how the results must be
// read.
void TrazaInteresantes(GEContextoGrafico& ctx, const TPasoTraza& paso, bool bFachadas) {
  const uint16_t uBlanco = ColorTraza(ctx, 255, 255, 255), uRojo = ColorTraza(ctx, 255, 0, 0);
  for (IBicho* b : Controlados()) {
    if (b->m_iEscenario != paso.iEscenario) continue;
    std::vector<TAproximacion> cerca;
    if (bFachadas)
      g_pMundo->BuscaFachadasCercanas(cerca, b->m_Pos.vPos, b->m_Pos.pSector, b->m_aAngulo, kAlcanceInteres);
    else
      g_pMundo->BuscaVallasCercanas(cerca, b->m_Pos.vPos, b->m_Pos.pSector, b->m_aAngulo, kAlcanceInteres);
    for (const TAproximacion& a : cerca) {
      if (bFachadas) {
        // pObjetivo has to be cast according to the search that filled the list, IFachada here and
        // IBicho further down. Swapping them would read one object as the other.
        if (const Fachada* f = dynamic_cast<const Fachada*>(static_cast<IFachada*>(a.pObjetivo)))
          TrazaFachada(ctx, paso, *f);
        for (const TAproximacion::TAcceso& p : a.accesos)
          if (p.bHay) paso.proy.Cruz(ctx, p.vPunto, uBlanco);
        continue;
      }
      const IBicho* v = static_cast<const IBicho*>(a.pObjetivo);
      if (v && v->m_pInfoEspecial && v->m_eTipoInfoEspecial == INFO_ESPECIAL_VALLA) {
        const auto& i = *static_cast<const TInfoValla*>(v->m_pInfoEspecial);
        paso.proy.Linea(ctx, i.posIni, i.posFin, uRojo);
      }
      // Both access points of a fence are shown when present, and the one the search chose stands
      // out in red.
      for (int k = 0; k < 2; ++k)
        if (a.accesos[k].bHay) paso.proy.Cruz(ctx, a.accesos[k].vPunto, a.bElegido[k] ? uRojo : uBlanco);
    }
    SectorInteres(ctx, paso, *b);
  }
}

// The facade area under the mouse (the pick's, while the world holds it) and the mouse's camera
// point; null when the mouse is elsewhere.
AreaFachada* AreaBajoRaton(TVectorI2& punto) {
  const PickCursorTrazas& p = GetPickCursorTrazas();
  // The record can outlive the area, so the pointer is looked up in the world's list before the
  // dynamic_cast reads the object. On failure punto stays as the caller left it.
  if (!p.pArea || !g_pMundo->m_lObjetosMundo.Busca(p.pArea)) return nullptr;
  punto = {TruncaPixel(p.fMapaX), TruncaPixel(p.fMapaY)};
  return dynamic_cast<AreaFachada*>(p.pArea);
}

void Coordenadas(GEContextoGrafico& ctx, const TPasoTraza& paso, const TVector3& v, uint16_t uColor) {
  const TPixelTraza c = paso.proy.Pixel(v);
  GEContextoGrafico::Printf(&ctx, c.x, c.y - 15, uColor, 0, "%5.3f %5.3f %5.3f", double(v.x), double(v.y), double(v.z));
}

// Where a unit would climb the facade at the mouse point: the base point, the point on the face,
// and the element on its top.
void EscaladaBajoRaton(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  TVectorI2 punto{0, 0};
  AreaFachada* a = AreaBajoRaton(punto);
  // The cursor record is shared by all viewers, so an area of another scenario has to be dropped
  // here.
  if (!a || a->GetIndiceEscenario() != paso.iEscenario) return;
  const GECamara& cam = *paso.proy.GetCamara();
  TVector3 f{0, 0, 0}, b{0, 0, 0}, sup{0, 0, 0};
  CSector* pSector = nullptr;
  if (!a->GetPosicion(punto, cam, f, &pSector)) return;
  // The result only chooses the colours, white where a climb can start and red where it cannot;
  // the drawing goes on in both cases.
  const bool bBase = a->PuntoInicioEscalada(punto, cam, b, &pSector);
  const Fachada::TElemento* pElemento = nullptr;
  int32_t iTipo = 0;
  const bool bSuperior = a->PuntoElementoSuperior(punto, cam, sup, pElemento, iTipo, &pSector);
  const uint16_t uBlanco = ColorTraza(ctx, 255, 255, 255), uRojo = ColorTraza(ctx, 255, 0, 0),
                 uLinea = ColorTraza(ctx, 0, 128, 255);
  paso.proy.Linea(ctx, b, f, uLinea);
  paso.proy.Cruz(ctx, b, bBase ? uBlanco : uRojo);
  paso.proy.Cruz(ctx, f, uBlanco);
  if (bSuperior) {
    paso.proy.Linea(ctx, sup, f, uLinea);
    paso.proy.Cruz(ctx, sup, bBase ? uBlanco : uRojo);
  }
  Coordenadas(ctx, paso, b, bBase ? uBlanco : uRojo);
  Coordenadas(ctx, paso, f, uBlanco);
}

// The facade map under the mouse, flat in the viewer's bottom-right corner: a pixel per map unit.
void TrazaFachada2D(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  TVectorI2 punto{0, 0};
  AreaFachada* a = AreaBajoRaton(punto);
  const Fachada* f = a ? a->GetFachada() : nullptr;
  const FachadaMap* m = f ? f->GetMapa() : nullptr;
  if (!m || !paso.pVisor) return;
  float w = 0, h = 0;
  m->Extension(w, h);
  const TRect& r = paso.pVisor->GetRectDibujo();
  // The origin is set so that the map's right end falls on the last column. With a viewer 640 by
  // 480 and w = 100, ox is 539 and oy is 479, and u = 100 lands on column 639.
  const int32_t ox = r.ancho - 1 - TruncaPixel(w), oy = r.alto - 1;
  // v grows upwards and pixel rows grow downwards, hence the subtraction.
  auto px = [&](float u, float v) { return TPixelTraza{ox + TruncaPixel(u), oy - TruncaPixel(v)}; };
  ctx.RellenaRect(TRect{ox - 20, oy - TruncaPixel(h) - 20, TruncaPixel(w) + 20, TruncaPixel(h) + 20}, 0, 3);
  const uint16_t uBlanco = ColorTraza(ctx, 255, 255, 255);
  const std::vector<TVector2>& c = m->GetContorno();
  // Testing i + 1 against the size also covers an empty contour, where size() - 1 would wrap to a
  // huge value.
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    const TPixelTraza p = px(c[i].x, c[i].y), q = px(c[i + 1].x, c[i + 1].y);
    ctx.Linea(p.x, p.y, q.x, q.y, uBlanco);
  }
  const uint16_t uRect = ColorTraza(ctx, 0, 128, 0), uBase = ColorTraza(ctx, 0, 128, 255);
  for (const FachadaMap::TRectangulo& k : m->GetRectangulos()) {
    const TPixelTraza p = px(k.u1, k.v1), q = px(k.u2, k.v2);
    // The flip of v puts q above p when v2 is larger, so the corner is taken with min and the size
    // with abs. Rows 479 and 449 give a top of 449 and a height of 31, both end rows included.
    ctx.Rectangulo(TRect{std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x) + 1, std::abs(q.y - p.y) + 1},
                   uRect, 1);
  }
  for (const TVector2& b : m->GetIntervalos()) {
    const TPixelTraza p = px(b.x, 0), q = px(b.y, 0);
    ctx.Linea(p.x, p.y, q.x, q.y, uBase);
  }
  // The mouse point in map coordinates, red when no climb starts below it.
  TVector3 fp{0, 0, 0}, base{0, 0, 0};
  CSector* pSector = nullptr;
  if (!a->GetPosicion(punto, *paso.proy.GetCamara(), fp, &pSector)) return;
  const bool bBase = a->PuntoInicioEscalada(punto, *paso.proy.GetCamara(), base, &pSector);
  float u = 0, v = 0;
  m->ProyeccionLibre(fp, u, v);
  const TPixelTraza q = px(u, v);
  GEContextoGrafico::Printf(&ctx, q.x + 4, q.y - 8, bBase ? uBlanco : ColorTraza(ctx, 255, 0, 0), 0, "%5.3f %5.3f",
                            double(u), double(v));
}

// One function fits all five table entries because the index alone selects the drawing; the data
// word is not used.
void Fila(int32_t, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice) {
  DibujaTrazaFachadas(iIndice, ctx, TPasoTraza(visor, iIndice));
}

}  // namespace trazas_fachadas

void TrazaFachada(GEContextoGrafico& ctx, const TPasoTraza& paso, const Fachada& f) {
  using namespace trazas_fachadas;
  const int32_t n = f.GetNumVertices();
  // Refusing n <= 0 also protects the modulo by n in the outline loop.
  if (f.GetIndiceEscenario() != paso.iEscenario || n <= 0) return;
  const TPixelTraza c = paso.proy.Pixel(f.GetCentro());
  GEContextoGrafico::Printf(&ctx, c.x, c.y, ColorTraza(ctx, 255, 255, 255), 0, "Id/Id Grupo %d/%d", f.GetId(),
                            f.m_iGrupo);
  const uint16_t uVerde = ColorTraza(ctx, 0, 255, 0), uAzul = ColorTraza(ctx, 0, 0, 255);
  const TVector2 d = det::heading_vector(f.GetAnguloFuera());
  for (int32_t i = 0; i < n; ++i) {
    const TVector3& p = f.GetVertice(i);
    paso.proy.Cruz(ctx, p, uVerde);
    // The modulo closes the outline: with four points, the last one is joined to point 0.
    paso.proy.Linea(ctx, p, f.GetVertice((i + 1) % n), uAzul);
    if (i < 2) paso.proy.Linea(ctx, p, {p.x + 20 * d.x, p.y + 20 * d.y, p.z}, ColorTraza(ctx, 255, 127, 63));
  }
  if (const FachadaMap* m = f.GetMapa()) MapaFachada(ctx, paso, *m);
}

// True means that the index belongs to this family, even if nothing was visible. False also comes
// back without a world or with an invalid projection.
bool DibujaTrazaFachadas(int32_t iIndice, GEContextoGrafico& ctx, const TPasoTraza& paso) {
  using namespace trazas_fachadas;
  if (!g_pMundo || !paso.proy.Valida()) return false;
  switch (iIndice) {
    case TRAZA_FACHADAS:
      CadaElemento(g_pMundo->m_lFachadas, [&](IFachada* p) {
        if (const Fachada* f = dynamic_cast<const Fachada*>(p)) TrazaFachada(ctx, paso, *f);
      });
      // Comes after the loop so that the climb marks are drawn over the facades.
      EscaladaBajoRaton(ctx, paso);
      return true;
    case TRAZA_FACHADAS_2D:
      TrazaFachada2D(ctx, paso);
      return true;
    case TRAZA_VALLAS:
      TrazaVallas(ctx, paso);
      return true;
    case TRAZA_FACHADAS_INTERESANTES:
      TrazaInteresantes(ctx, paso, true);
      return true;
    case TRAZA_VALLAS_INTERESANTES:
      TrazaInteresantes(ctx, paso, false);
      return true;
    default:
      return false;
  }
}

void RegistraTrazasFachadas() {
  using namespace trazas_fachadas;
  // The table takes indices below 48 and the highest here is 46, so none of these registrations is
  // refused.
  for (int32_t i :
       {TRAZA_FACHADAS, TRAZA_FACHADAS_2D, TRAZA_VALLAS, TRAZA_FACHADAS_INTERESANTES, TRAZA_VALLAS_INTERESANTES})
    RegistraTrazaMundo(i, Fila);
}
