#include "Desarrollo/TrazasPercepcion.h"

#include <algorithm>
#include <cmath>

#include "Base/MatematicaDet.h"
#include "Desarrollo/PasoTraza.h"
#include "Desarrollo/Trazas.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineSonido/SEEstadisticasStatic.h"
#include "EngineSonido/SEGestorStatic.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Percepcion/AreaVista.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Percepcion/IndicadorVista.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Platform/Keys.h"
#include "Utils/Plataforma.h"

namespace trazas_percepcion {

constexpr uint32_t kVistaEstandar = 1;
constexpr uint32_t kSubtipoObelisco = 1;

TVector3 Hacia(const TVector3& o, uint32_t a, float r) {
  const TVector2 d = det::heading_vector(a);
  return {o.x + r * d.x, o.y + r * d.y, o.z};
}

// Where the ray from p along a meets the circle of radius r about c: the first root of the
// distance when it is positive, else the second; false (nothing written) without a real root.
bool CorteCirculo(const TVector3& c, float r, const TVector3& p, uint32_t a, TVector3& corte) {
  const TVector2 d = det::heading_vector(a);
  const float ox = p.x - c.x, oy = p.y - c.y;
  const float b = ox * d.x + oy * d.y, k = ox * ox + oy * oy - r * r;
  const float disc = b * b - k;
  if (!(disc >= 0)) return false;
  const float s = std::sqrt(disc), t1 = -b - s, t2 = -b + s;
  const float t = t1 > 0 ? t1 : t2;
  if (!std::isfinite(t)) return false;
  corte = {p.x + t * d.x, p.y + t * d.y, p.z};
  return true;
}

// The cone's tip lifted by the reach along the sight's vertical angle. The sight has one, the head's
// pitch, which stands for both of the cone's angles, and its reach is the range.
TVector3 PuntaElevada(const TVector3& f, const Vista& v) {
  const double a = det::radians_from_angle(v.GetInclinacionCabeza());
  if (!(det::cos(a) > 0)) return f;
  return {f.x, f.y, f.z + float(double(v.GetRangoMaximo()) * det::sin(a))};
}

void Cono(GEContextoGrafico& ctx, const TPasoTraza& paso, const Vista& v, const TOjoVista& ojo) {
  const TVector3& e = ojo.vPos;
  const uint32_t aVista = ojo.aAngulo + v.GetAnguloCabeza(), a = v.GetAmplitud();
  const float r = v.GetRangoMaximo();
  const TVector3 f = Hacia(e, aVista, r), fAlta = PuntaElevada(f, v);
  paso.proy.Linea(ctx, e, fAlta, ColorTraza(ctx, 0, 0, 128));
  paso.proy.Linea(ctx, e, f, ColorTraza(ctx, 0, 0, 192));
  paso.proy.Linea(ctx, fAlta, f, ColorTraza(ctx, 0, 0, 164));
  const uint16_t uColor = ColorTraza(ctx, 0, 128, 255);
  paso.proy.Linea(ctx, e, Hacia(e, ojo.aAngulo, r), ColorTraza(ctx, 0, 64, 255));
  paso.proy.Linea(ctx, e, f, uColor);
  const uint32_t m = a / 2, q = a / 4;
  if (v.GetSubtipo() == kSubtipoObelisco && v.GetPuntoObelisco1() && v.GetPuntoObelisco2()) {
    const TVector2 o1 = *v.GetPuntoObelisco1(), o2 = *v.GetPuntoObelisco2();
    const TVector3 p1{o1.x, o1.y, e.z}, p2{o2.x, o2.y, e.z};
    paso.proy.Linea(ctx, e, p1, uColor);
    paso.proy.Linea(ctx, e, p2, uColor);
    // A side ray that misses the circle (no real root) draws no cut.
    TVector3 c1 = p1, c2 = p2;
    const bool b1 = CorteCirculo(e, r, p1, aVista + m, c1), b2 = CorteCirculo(e, r, p2, aVista - m, c2);
    if (b1) paso.proy.Linea(ctx, p1, c1, uColor);
    if (b2) paso.proy.Linea(ctx, p2, c2, uColor);
    const TVector3 ma = Hacia(e, aVista + q, r), me = Hacia(e, aVista - q, r);
    paso.proy.Linea(ctx, c1, ma, uColor);
    paso.proy.Linea(ctx, ma, f, uColor);
    paso.proy.Linea(ctx, f, me, uColor);
    paso.proy.Linea(ctx, me, c2, uColor);
    return;
  }
  paso.proy.Linea(ctx, e, Hacia(e, aVista + m, r), uColor);
  paso.proy.Linea(ctx, e, Hacia(e, aVista - m, r), uColor);
  for (uint32_t s : {1u, 0u}) {
    const uint32_t b0 = s ? aVista + m : aVista - m, b1 = s ? aVista + q : aVista - q;
    paso.proy.Linea(ctx, Hacia(e, b0, r), Hacia(e, b1, r), uColor);
    paso.proy.Linea(ctx, Hacia(e, b1, r), f, uColor);
  }
}

// One stretch [t0, t1] of the band between the rays from the eye to the target's foot and head,
// its points raised to the floor of the sector crossed where they dip below it, filled at half
// strength.
void BandaVision(GEContextoGrafico& ctx, const TPasoTraza& paso, const TVector3& e, const TVector3& pie,
                 const TVector3& cabeza, float t0, float t1, const CSector* pSector, uint16_t uColor) {
  const auto punto = [&](const TVector3& hacia, float t) {
    TVector3 p{e.x + t * (hacia.x - e.x), e.y + t * (hacia.y - e.y), e.z + t * (hacia.z - e.z)};
    if (pSector) p.z = std::max(p.z, pSector->GetAltura(p.x, p.y));
    return paso.proy.Proyecta(p);
  };
  const TPunto2F q[4] = {punto(pie, t0), punto(pie, t1), punto(cabeza, t1), punto(cabeza, t0)};
  TVector2 puntos[4] = {{q[0].x, q[0].y}, {q[1].x, q[1].y}, {q[2].x, q[2].y}, {q[3].x, q[3].y}};
  RellenaProyectado(ctx, puntos, 4, uColor, 3);
}

// The line of sight to a target standing at `destino` with that height: the walk from the eye to
// its head through the sectors, a band per stretch crossed, then the last stretch up to the
// target, also when the walk stops short of it.
void LineaVision(GEContextoGrafico& ctx, const TPasoTraza& paso, const TOjoVista& ojo, const TVector3& pie,
                 float fAltura, uint16_t uColor) {
  const TVector3& e = ojo.vPos;
  const TVector3 cabeza{pie.x, pie.y, pie.z + fAltura};
  CTraceLine tl;
  float t0 = 0;
  const CSector* pUltimo = ojo.pSector;
  if (tl.Inicia(e, cabeza, ojo.pSector) == 0) {
    while (tl.Avanza()) {
      const float t1 = std::min(tl.m_fT, 1.0f);
      BandaVision(ctx, paso, e, pie, cabeza, t0, t1, tl.m_pSectorAnterior, uColor);
      t0 = t1;
    }
    pUltimo = tl.m_pSector;
  }
  if (t0 < 1.0f) BandaVision(ctx, paso, e, pie, cabeza, t0, 1.0f, pUltimo, uColor);
}

// A seen target's head stands its volume's height above it, 20 without a volume.
float AlturaVista(const CVolumenColision* v) { return v ? v->m_fAltura : 20.0f; }

void TrazaVistas(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  GEContextoGrafico::Printf(&ctx, 0, 0, ColorTraza(ctx, 0, 255, 255), 0, "Traz.Vis");
  CadaElemento(g_pMundo->m_lBichos.m_Lista, [&](IBicho* p) {
    CBicho* b = dynamic_cast<CBicho*>(p);
    const Vista* v = b ? b->m_pVista : nullptr;
    if (!v || (b->m_uFlagsBicho & FL_BICHO_MUERTO) || !v->EstaActiva() || uint32_t(v->m_iTipo) != kVistaEstandar)
      return;
    TOjoVista ojo;
    v->GetOjo(ojo);
    if (!ojo.pSector || ojo.pSector->GetIndiceEscenario() != paso.iEscenario) return;
    if (!paso.Bit(0)) Cono(ctx, paso, *v, ojo);
    const uint16_t uColor = b->m_eBando == ALIADO ? ColorTraza(ctx, 0, 192, 0) : ColorTraza(ctx, 192, 0, 0);
    if (const CArrayDin<TBichoVisto>* vistos = v->GetVistos())
      for (int32_t i = 0; i < vistos->Num(); ++i)
        if (const CBicho* o = (*vistos)[i].ref.Get()) LineaVision(ctx, paso, ojo, o->m_Pos.vPos, AlturaVista(o->m_pVolColision), uColor);
    if (const CArrayDin<TDummyVisto>* dummies = v->GetDummiesVistos())
      for (int32_t i = 0; i < dummies->Num(); ++i)
        if (const CDummy* d = (*dummies)[i].ref.Get()) LineaVision(ctx, paso, ojo, d->m_Pos.vPos, AlturaVista(d->m_pVolColision), uColor);
  });
}

void TrazaSonidosLogicos(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const CLista<EventoSonido*>* l = g_pMundo->m_pSonidosLogicos ? g_pMundo->m_pSonidosLogicos->GetActivos() : nullptr;
  const CMapaSectores* pMapa = g_pMundo->GetMapaSectores(paso.iEscenario);
  if (!l || !pMapa) return;
  const GECamara& cam = *paso.proy.GetCamara();
  const float z = paso.proy.GetZoom();
  const uint16_t uColor = ColorTraza(ctx, 255, 192, 192);
  CadaElemento(*l, [&](EventoSonido* s) {
    if (!s || !s->m_pSector || s->m_pSector->m_pMapa != pMapa) return;
    const float r = std::sqrt(std::max(s->m_fRadio2, 0.0f));
    const TPixelTraza c = paso.proy.Pixel(s->m_vPos);
    const int32_t h = TruncaPixel(-20 * z * cam.m8);
    ctx.CilindroUnColor(c.x, c.y, TruncaPixel(r * z), TruncaPixel(-r * z * cam.m5), h, uColor, 1);
    ctx.CilindroUnColor(c.x, c.y, 5, 5, h, uColor, 3);
    const uint32_t k = s->m_uCodigo;
    GEContextoGrafico::Printf(&ctx, c.x, c.y, uColor, 0, "FLI = %c%c%c%c\n", char(k >> 24), char(k >> 16), char(k >> 8),
                              char(k));
  });
}

// The physical-sound manager's looped sounds of the scenario: their points, code and listening
// point.
void TrazaSonidosBuclados(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const uint16_t uColor = ColorTraza(ctx, 255, 128, 0), uEscucha = ColorTraza(ctx, 0, 255, 255);
  for (const auto& c : g_pMundo->m_GestorSonidosFisicos.Continuos()) {
    if (!c || c->m_iEscenario != paso.iEscenario || c->m_Puntos.empty()) continue;
    for (size_t i = 0; i < c->m_Puntos.size(); ++i) {
      paso.proy.Cruz(ctx, c->m_Puntos[i], uColor);
      if (i) paso.proy.Linea(ctx, c->m_Puntos[i - 1], c->m_Puntos[i], uColor);
    }
    const TPixelTraza p = paso.proy.Pixel(c->m_Puntos.front());
    const uint32_t k = c->m_uFli;
    GEContextoGrafico::Printf(&ctx, p.x, p.y, uColor, 0, "%c%c%c%c %4.2f", char(k >> 24), char(k >> 16), char(k >> 8),
                              char(k), double(c->m_fVolumen));
    if (c->m_bPosicional) {
      // The listening point is a camera-plane point.
      const TPixelTraza e = paso.PixelCamara(c->m_fEscuchaX, c->m_fEscuchaY);
      ctx.Linea(e.x - 3, e.y, e.x + 4, e.y, uEscucha);
      ctx.Linea(e.x, e.y - 3, e.x, e.y + 4, uEscucha);
    }
  }
}

// ---- Trace 30 ----

constexpr uint8_t kColoresCachos[14][3] = {{255, 0, 0},     {0, 255, 0},     {0, 0, 255},     {255, 255, 0},
                                           {255, 0, 255},   {0, 255, 255},   {255, 255, 255}, {128, 128, 128},
                                           {255, 128, 128}, {128, 255, 128}, {64, 64, 64},    {128, 64, 64},
                                           {64, 128, 64},   {64, 64, 128}};

// The view-cone display's pieces, outlined and filled by kind, with the counts of its last
// computation; only while it is computed for the viewer's scenario.
void TrazaQuesitosVista(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const auto* pIndicador = dynamic_cast<const CIndicadorVista*>(g_pMundo->m_pVistaMostrada);
  if (!pIndicador || pIndicador->GetIndiceEscenario() != paso.iEscenario) return;
  const CAreaVista& area = pIndicador->GetArea();
  if (!area.EstaCalculada()) return;
  const uint16_t uBlanco = ColorTraza(ctx, 255, 255, 255);
  int32_t nCachos = 0;
  const CArrayDin<TPoligonoVista>& cachos = area.GetPoligonos();
  for (int32_t i = 0; i < cachos.Num(); ++i) {
    const TPoligonoVista& c = cachos[i];
    const uint32_t n = std::min(c.nVertices, TPoligonoVista::MAX_VERTICES);
    if (n <= 2) continue;
    TVector2 puntos[TPoligonoVista::MAX_VERTICES];
    for (uint32_t k = 0; k < n; ++k) {
      paso.proy.Linea(ctx, c.av[k], c.av[(k + n - 1) % n], uBlanco);
      const TPunto2F q = paso.proy.Proyecta(c.av[k]);
      puntos[k] = {q.x, q.y};
    }
    const uint8_t* rgb = kColoresCachos[c.uClase < 14 ? c.uClase : 0];
    RellenaProyectado(ctx, puntos, n, ColorTraza(ctx, rgb[0], rgb[1], rgb[2]), 3);
    ++nCachos;
  }
  GEContextoGrafico::Printf(&ctx, 200, 80, ColorTraza(ctx, 255, 0, 0), 0, "Cachos %i", nCachos);
  GEContextoGrafico::Printf(&ctx, 200, 100, ColorTraza(ctx, 0, 255, 0), 0, "OclusoresSec %i", area.NumSombras());
  GEContextoGrafico::Printf(&ctx, 200, 120, ColorTraza(ctx, 0, 0, 255), 0, "OclusoresPared %i",
                            area.NumSombrasEscalon());
  GEContextoGrafico::Printf(&ctx, 200, 140, ColorTraza(ctx, 0, 255, 255), 0, "Proyecciones %i",
                            area.GetVisitados().Num());
}

// ---- Trace 39 ----

// The static sounds' timing table, made on first use. While CTRL is held (the keyboard's own
// state, not the input queue) 1, 2 and 3 choose its break-down and G and C turn its following of
// the latest plays on and off.
void TrazaSonidosTardones(GEContextoGrafico& ctx) {
  if (!g_pGestorStatic) return;
  if (!g_pGestorStatic->Estadisticas()) g_pGestorStatic->IniciaEstadisticas();
  SEEstadisticasStatic* e = g_pGestorStatic->Estadisticas();
  if (!e) return;
  const auto pulsada = [](int32_t k) { return EstadoTecla(k) < 0; };
  if (pulsada(platform::vk::CONTROL)) {
    for (int32_t m = 0; m < 3; ++m)
      if (pulsada('1' + m)) e->m_iModo = m;
    if (pulsada('G')) e->m_bAutoScroll = true;
    if (pulsada('C')) e->m_bAutoScroll = false;
  }
  e->Dibuja(&ctx);
}

GERenderEscena* Render(const TPasoTraza& paso) { return paso.pVisor ? paso.pVisor->GetRender() : nullptr; }

void Fila(int32_t, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice) {
  DibujaTrazaPercepcion(iIndice, ctx, TPasoTraza(visor, iIndice));
}

}  // namespace trazas_percepcion

bool DibujaTrazaPercepcion(int32_t iIndice, GEContextoGrafico& ctx, const TPasoTraza& paso) {
  using namespace trazas_percepcion;
  if (!g_pMundo || !paso.proy.Valida()) return false;
  switch (iIndice) {
    case TRAZA_VISTAS:
      TrazaVistas(ctx, paso);
      return true;
    case TRAZA_VOLUMENES_ESCENARIO:
      if (GERenderEscena* r = Render(paso)) r->DibujaVolumenesEscenario(&ctx);
      return true;
    case TRAZA_VOLUMENES_DINAMICOS:
      if (GERenderEscena* r = Render(paso)) r->DibujaOrdenEntidades(&ctx);
      return true;
    case TRAZA_MASCARAS:
      if (GERenderEscena* r = Render(paso)) r->DibujaMascaras(&ctx);
      return true;
    case TRAZA_SONIDOS_LOGICOS:
      TrazaSonidosLogicos(ctx, paso);
      return true;
    case TRAZA_SONIDOS_BUCLADOS:
      TrazaSonidosBuclados(ctx, paso);
      return true;
    case TRAZA_QUESITOS_VISTA:
      TrazaQuesitosVista(ctx, paso);
      return true;
    case TRAZA_SONIDOS_TARDONES:
      TrazaSonidosTardones(ctx);
      return true;
    default:
      return false;
  }
}

void RegistraTrazasPercepcion() {
  using namespace trazas_percepcion;
  for (int32_t i : {TRAZA_VISTAS, TRAZA_VOLUMENES_ESCENARIO, TRAZA_VOLUMENES_DINAMICOS, TRAZA_MASCARAS,
                    TRAZA_SONIDOS_LOGICOS, TRAZA_SONIDOS_BUCLADOS, TRAZA_QUESITOS_VISTA, TRAZA_SONIDOS_TARDONES})
    RegistraTrazaMundo(i, Fila);
}
