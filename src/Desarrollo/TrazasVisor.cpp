/*
 * Draws the viewer's own debug overlays: explosions, lights, bone traces, exit points, predefined
 * positions, a coordinate cross and the camera's state as text. Table rows lead to Fila, which
 * builds the pass and, for the coordinate cross alone, asks the viewer for its centre;
 * DibujaTrazaVisor then checks world and projection and calls the function for the index. World
 * points go through paso.proy, while light outlines and scroll margins are already in camera-plane
 * units and go through paso.PixelCamara. The option bits of a pass add details in some traces and
 * remove them in others.
 */
#include "Desarrollo/TrazasVisor.h"

#include <cfloat>
#include <cstdio>
#include <string>
#include <vector>

#include "Base/MatematicaDet.h"
#include "Base/Poligono2D.h"
#include "Desarrollo/PasoTraza.h"
#include "Desarrollo/Trazas.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/Ventanas/CamaraVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TrazasHuesos.h"

namespace trazas_visor {

// The text goes through "%s" rather than as the format itself, so a percent sign in a name is
// printed and not interpreted.
void Texto(GEContextoGrafico& ctx, const TPasoTraza& paso, const TVector3& p, uint16_t uColor, const char* sz) {
  const TPixelTraza c = paso.proy.Pixel(p);
  GEContextoGrafico::Printf(&ctx, c.x, c.y, uColor, 0, "%s", sz);
}

// A cross of 10 pixels about the point and, when asked, a line 100 units up.
void MarcaVertical(GEContextoGrafico& ctx, const TPasoTraza& paso, const TVector3& p, uint16_t uCruz, uint16_t uLinea,
                   bool bLinea) {
  // The cross is measured in pixels and keeps its size at any zoom, while the vertical line is in
  // world units and scales with the view. uLinea is ignored when bLinea is false.
  const TPixelTraza c = paso.proy.Pixel(p);
  ctx.Linea(c.x - 10, c.y + 10, c.x + 10, c.y - 10, uCruz);
  ctx.Linea(c.x + 10, c.y + 10, c.x - 10, c.y - 10, uCruz);
  if (bLinea) paso.proy.Linea(ctx, p, {p.x, p.y, p.z + 100}, uLinea);
}

void TrazaExplosiones(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const GECamara& cam = *paso.proy.GetCamara();
  const float z = paso.proy.GetZoom();
  const uint16_t uColor = ColorTraza(ctx, 255, 192, 0);
  CadaElemento(g_pMundo->m_lExplosiones, [&](CExplosion* e) {
    if (!e) return;
    // An explosion keeps no height of its own: its cylinder is as tall as it is wide.
    const float r = e->m_fRadio, h = e->m_fRadio;
    const TPixelTraza c = paso.proy.Pixel(e->m_vPos);
    // Same scaling as a cylinder in TrazaVolumen, with the radius also used as the height.
    ctx.CilindroUnColor(c.x, c.y, TruncaPixel(r * z), TruncaPixel(-r * cam.m5 * z), TruncaPixel(-h * cam.m8 * z),
                        uColor, 1);
    // There is no heading to show here, so the line of three radii runs along +x.
    paso.proy.Linea(ctx, e->m_vPos, {e->m_vPos.x + 3 * r, e->m_vPos.y, e->m_vPos.z}, uColor);
  });
}

void TrazaFocos(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const GECamara& cam = *paso.proy.GetCamara();
  const uint16_t uBlanco = ColorTraza(ctx, 255, 255, 255), uCian = ColorTraza(ctx, 0, 255, 255);
  // Taking the array by reference with its size in the type means that only a full outline of
  // NUM_PUNTOS_CONTORNO points can be passed.
  auto contorno = [&](const TPunto2F(&a)[FocoLogico::NUM_PUNTOS_CONTORNO], uint16_t uColor) {
    constexpr int n = FocoLogico::NUM_PUNTOS_CONTORNO;
    for (int i = 0; i < n; ++i) {
      const TPixelTraza p = paso.PixelCamara(a[i].x, a[i].y), q = paso.PixelCamara(a[(i + 1) % n].x, a[(i + 1) % n].y);
      ctx.Linea(p.x, p.y, q.x, q.y, uColor);
    }
  };
  CadaElemento(g_pMundo->m_lFocos, [&](FocoLogico* f) {
    if (!f || f->m_iEscenario != paso.iEscenario) return;
    TPunto2F a[FocoLogico::NUM_PUNTOS_CONTORNO];
    f->ContornoInterior(cam, a);
    // The inner outline has to be drawn before ContornoExterior runs, since both use the same
    // array.
    contorno(a, uBlanco);
    if (paso.Bit(0)) {
      f->ContornoExterior(cam, a);
      contorno(a, uCian);
    }
    // Bit 0 adds the outer outline, but bits 1 and 2 take away the name and the line to the
    // target. With no bits set a light shows its inner outline, name and target line.
    if (!paso.Bit(1)) Texto(ctx, paso, f->m_vPos, uCian, f->m_szNombre);
    if (!paso.Bit(2)) paso.proy.Linea(ctx, f->m_vPos, f->m_vTarget, uBlanco);
  });
}

void TrazaHuesos(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const int32_t n = GetNumTrazasHuesos();
  for (int32_t i = 0; i < n; ++i) {
    const TTrazaHueso* t = GetTrazaHueso(i);
    if (!t) continue;
    // Inside the loop, so the count appears only when there is a trace to show; each pass prints
    // the same text at the same place.
    GEContextoGrafico::Printf(&ctx, 10, 35, ColorTraza(ctx, 255, 255, 0), 0, "Num trazas huesos: %d", n);
    const TVector3 a{t->a[0], t->a[1], t->a[2]}, b{t->b[0], t->b[1], t->b[2]};
    // Type 1 is a point: it uses only a and is compared with the scenario. Any other type is a
    // line from a to b, drawn without that comparison.
    if (t->iTipo == 1) {
      if (t->iEscenario == paso.iEscenario) paso.proy.Cruz(ctx, a, ColorTraza(ctx, 0, 255, 0));
    } else {
      paso.proy.Linea(ctx, a, b, ColorTraza(ctx, 255, 255, 255));
    }
  }
}

void TrazaExitPoints(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  // The array pointer is part of the condition, so a count without an array draws nothing.
  for (int32_t i = 0; i < g_pMundo->m_iNumExitPoints && g_pMundo->m_pExitPoints; ++i) {
    const TDescriptorPos& e = g_pMundo->m_pExitPoints[i];
    // Skipped points keep their numbers, since the label is the array index: if point 1 belongs to
    // another scenario, 0 and 2 are shown.
    if (!e.pSector || e.pSector->GetIndiceEscenario() != paso.iEscenario) continue;
    MarcaVertical(ctx, paso, e.vPos, ColorTraza(ctx, 255, 255, 255), 0, false);
    // 10 view units to the right of the point.
    const TPixelTraza c = paso.proy.Pixel(e.vPos);
    GEContextoGrafico::Printf(&ctx, c.x + TruncaPixel(10 * paso.proy.GetZoom()), c.y, ColorTraza(ctx, 0, 255, 255), 0,
                              "%d", i);
  }
}

// A dashed line from the point's pixel downwards over n view units, one unit long every 4, with
// the text at its end.
void Etiqueta(GEContextoGrafico& ctx, const TPasoTraza& paso, const TVector3& p, float fLargo, uint16_t uColor,
              const char* sz) {
  const TPixelTraza c = paso.proy.Pixel(p);
  const float z = paso.proy.GetZoom();
  // A length of 50 gives 13 dashes, starting at 0, 4 and so on up to 48; a length of 40 gives 10.
  // Each end is scaled and truncated separately, so dashes shrink with the zoom.
  for (float v = 0; v < fLargo; v += 4)
    ctx.Linea(c.x, c.y + TruncaPixel(v * z), c.x, c.y + TruncaPixel((v + 1) * z), uColor);
  GEContextoGrafico::Printf(&ctx, c.x, c.y + TruncaPixel(fLargo * z), uColor, 0, "%s", sz);
}

void TrazaPosiciones(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const CBancoPosiciones* banco = g_pMundo->m_pBancoPosiciones;
  if (!banco) return;
  const uint16_t uColor = ColorTraza(ctx, 0, 250, 100);
  CadaElemento(banco->m_lPosiciones, [&](IPosicionPredefinida* i) {
    // Entries of other classes and null ones both fail the cast and are skipped.
    const CPosPredef* p = dynamic_cast<const CPosPredef*>(i);
    if (!p || p->GetIndiceEscenario() != paso.iEscenario) return;
    const TVector3& o = p->m_Pos.vPos;
    paso.proy.Circulo(ctx, o, 10, 20, uColor);
    const TVector2 d = det::heading_vector(uint32_t(p->m_aAngulo));
    paso.proy.Linea(ctx, o, {o.x + 20 * d.x, o.y + 20 * d.y, o.z}, uColor);
    // The lengths 50 and 40 differ so that the zone and the name do not print over each other when
    // both bits are set. An empty zone name gets no label.
    if (paso.Bit(0) && p->m_szZonaTarget[0]) Etiqueta(ctx, paso, o, 50, uColor, p->m_szZonaTarget);
    if (paso.Bit(1)) Etiqueta(ctx, paso, o, 40, uColor, p->m_szNombre);
  });
}

// Converts an angle whose full turn is 2^32: 2^30 gives 90. Being unsigned, a quarter turn
// backwards reads as 270 and not -90. A double holds all 32 bits exactly.
double Grados(uint32_t a) { return double(a) * 360.0 / 4294967296.0; }

// A closed outline of camera-plane points, through the view transform only.
void ContornoVista(GEContextoGrafico& ctx, const TPasoTraza& paso, const TPunto2F* p, uint32_t n, uint16_t uColor) {
  for (uint32_t i = 0; i < n; ++i) {
    const TPixelTraza a = paso.PixelCamara(p[i].x, p[i].y), b = paso.PixelCamara(p[(i + 1) % n].x, p[(i + 1) % n].y);
    ctx.Linea(a.x, a.y, b.x, b.y, uColor);
  }
}

// The viewer's scroll margins: a rectangle from the origin, an outline, or a rectangle.
void MargenesVisor(GEContextoGrafico& ctx, const TPasoTraza& paso, const CamaraVisor& c, uint16_t uColor) {
  switch (c.GetTipoLimite()) {
    case CamaraVisor::LC_RECT2D: {
      // The outline lies one unit outside the limits, so a limit of 640 by 480 is drawn from
      // (-1,-1) to (641,481).
      const float w = float(c.GetAnchoLimite()) + 1, h = float(c.GetAltoLimite()) + 1;
      const TPunto2F q[4] = {{-1, -1}, {w, -1}, {w, h}, {-1, h}};
      ContornoVista(ctx, paso, q, 4, uColor);
      break;
    }
    case CamaraVisor::LC_CONTORNO:
      if (const CPoligono2D* p = c.GetContornoLimite()) {
        // Copied because ContornoVista takes TPunto2F points; an empty outline gives n = 0 and
        // draws nothing.
        std::vector<TPunto2F> q(p->GetNumPuntos());
        for (uint32_t i = 0; i < p->GetNumPuntos(); ++i) q[i] = {(*p)[i].x, (*p)[i].y};
        ContornoVista(ctx, paso, q.data(), uint32_t(q.size()), uColor);
      }
      break;
    case CamaraVisor::LC_RECT3D: {
      const TRect& r = c.GetLimite3D();
      // Also one unit outside on each side: x = 10 with a width of 100 is drawn from 9 to 111.
      const float x0 = float(r.x) - 1, y0 = float(r.y) - 1, x1 = float(r.x + r.ancho) + 1, y1 = float(r.y + r.alto) + 1;
      const TPunto2F q[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      ContornoVista(ctx, paso, q, 4, uColor);
      break;
    }
    default:
      break;
  }
}

// The viewer's scenario, view transform, camera angles and turning centres.
void TrazaInfoVisor(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  const VentanaVisorMundo* v = paso.pVisor;
  if (!v) return;
  const uint16_t uRojo = ColorTraza(ctx, 255, 0, 0);
  const IEscenario* e = v->GetEscenarioPtr();
  if (e) {
    // The file name belongs to CEscenario, so any other kind of scenario prints an empty one
    // instead.
    const auto* pMision = dynamic_cast<const CEscenario*>(e);
    GEContextoGrafico::Printf(&ctx, 10, 145, uRojo, 0,
                              "\t090Nombre Escenario: \t990%s  \t090Nombre file:\t990 %s  \t090Num:\t990 %d",
                              e->m_szNombre, pMision ? pMision->m_sFichero.c_str() : "", v->GetEscenario());
  }
  // Bit 0 cuts the trace down to the scenario line: the texts, turning centres and margins below
  // are all left out.
  if (paso.Bit(0)) return;
  const TParametrosVista& vista = paso.proy.GetVista();
  // Shows the viewer's float origin beside the view transform's offset cut to whole numbers; the
  // cast drops the fraction towards zero, so -3.7 prints as -3.00.
  const TPunto2F o = v->GetOrigen();
  GEContextoGrafico::Printf(&ctx, 10, 130, uRojo, 0, "\t090Offset\t990(float)(%5.2f,%5.2f) (int)(%5.2f,%5.2f)",
                            double(o.x), double(o.y), double(int32_t(vista.x)), double(int32_t(vista.y)));
  GEContextoGrafico::Printf(&ctx, 10, 160, uRojo, 0,
                            "\t090Zoom\t990 (%5.2f)\t090 Giro\t990 (%5.2f)\t090 Inclinacion\t990(%5.2f)",
                            double(v->GetZoom()), Grados(v->GetAnguloCamara()), Grados(v->GetInclinacionCamara()));
  if (e && !e->m_aCamaras.empty()) {
    // The scenario's pre-drawn views, as (rotation inclination) pairs.
    std::string t = "\t990Angulo Camaras\t090 ";
    for (const TCamaraEscenario& c : e->m_aCamaras) {
      char sz[48];
      // snprintf cuts a pair that would not fit in the 48 bytes and still ends it with a null, so
      // the append is bounded.
      std::snprintf(sz, sizeof sz, " (%5.2f %5.2f)", double(c.fRotacion), double(c.fInclinacion));
      t += sz;
    }
    GEContextoGrafico::Printf(&ctx, 10, 175, uRojo, 0, "%s", t.c_str());
  }
  const uint16_t uAzul = ColorTraza(ctx, 0, 0, 255);
  if (e && e->PuedeGirar()) MarcaVertical(ctx, paso, e->m_vPosGiro, ColorTraza(ctx, 0, 255, 0), uAzul, true);
  // FLT_MAX in x stands for a centre that is not set; without the test the mark and text would use
  // that huge value.
  if (v->m_vCentro.x != FLT_MAX) {
    MarcaVertical(ctx, paso, v->m_vCentro, uRojo, uAzul, true);
    GEContextoGrafico::Printf(&ctx, 10, 190, uRojo, 0, "\t090Centro Giro:\t990 (%5.2f, %5.2f, %5.2f)",
                              double(v->m_vCentro.x), double(v->m_vCentro.y), double(v->m_vCentro.z));
  }
  if (const CamaraVisor* c = v->GetCamaraVisor()) MargenesVisor(ctx, paso, *c, uRojo);
}

void Fila(int32_t, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice) {
  TVector3 c{0, 0, 0};
  // Only the coordinate trace reads the centre, so the viewer is not asked for it otherwise and
  // the zero vector passed on goes unused.
  if (iIndice == TRAZA_COORDENADAS) visor.GetPosCentro(c, true, nullptr);
  DibujaTrazaVisor(iIndice, ctx, TPasoTraza(visor, iIndice), c);
}

}  // namespace trazas_visor

void TrazaCoordenadas(GEContextoGrafico& ctx, const TPasoTraza& paso, const TVector3& c) {
  using namespace trazas_visor;
  // Dividing by the zoom cancels the projection's scaling, so the cross keeps its screen size: at
  // zoom 2, k is 0.5 and a 200 line spans 100 world units. A zoom of 0 falls back to 1 to avoid
  // the division.
  const float k = paso.proy.GetZoom() != 0 ? 1.0f / paso.proy.GetZoom() : 1.0f;
  const uint16_t uAzul = ColorTraza(ctx, 0, 0, 255), uAmarillo = ColorTraza(ctx, 255, 255, 0);
  static const char* const kGrados[] = {"0", "90", "180", "270"};
  for (uint32_t i = 0; i < 4; ++i) {
    // Shifting by 30 turns i into quarter turns of 2^32, matching kGrados: i = 3 gives 3 * 2^30,
    // or 270 degrees. i is unsigned because that value does not fit in an int32_t.
    const TVector2 d = det::heading_vector(i << 30);
    paso.proy.Linea(ctx, c, {c.x + 200 * k * d.x, c.y + 200 * k * d.y, c.z}, uAzul);
    // Labels sit 25 past the end of their line, here at 225 and for the axes at 175, so the line
    // does not run through the text.
    Texto(ctx, paso, {c.x + 225 * k * d.x, c.y + 225 * k * d.y, c.z}, uAzul, kGrados[i]);
  }
  const TVector3 ejes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  static const char* const kEjes[] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; ++i) {
    const TVector3& e = ejes[i];
    paso.proy.Linea(ctx, c, {c.x + 150 * k * e.x, c.y + 150 * k * e.y, c.z + 150 * k * e.z}, uAmarillo);
    Texto(ctx, paso, {c.x + 175 * k * e.x, c.y + 175 * k * e.y, c.z + 175 * k * e.z}, uAmarillo, kEjes[i]);
  }
}

bool DibujaTrazaVisor(int32_t iIndice, GEContextoGrafico& ctx, const TPasoTraza& paso, const TVector3& vCentro) {
  using namespace trazas_visor;
  // The traces rely on this test for g_pMundo and the camera, so false can mean either a foreign
  // index or nothing to draw with.
  if (!g_pMundo || !paso.proy.Valida()) return false;
  switch (iIndice) {
    case TRAZA_EXPLOSIONES:
      TrazaExplosiones(ctx, paso);
      return true;
    case TRAZA_COORDENADAS:
      TrazaCoordenadas(ctx, paso, vCentro);
      return true;
    case TRAZA_INFO_VISOR:
      TrazaInfoVisor(ctx, paso);
      return true;
    case TRAZA_POSICIONES:
      TrazaPosiciones(ctx, paso);
      return true;
    case TRAZA_FOCOS:
      TrazaFocos(ctx, paso);
      return true;
    case TRAZA_HUESOS:
      TrazaHuesos(ctx, paso);
      return true;
    case TRAZA_EXIT_POINTS:
      TrazaExitPoints(ctx, paso);
      return true;
    default:
      return false;
  }
}

void RegistraTrazasVisor() {
  using namespace trazas_visor;
  // Has to match the cases of DibujaTrazaVisor; an index added only here would register a row that
  // draws nothing.
  for (int32_t i : {TRAZA_EXPLOSIONES, TRAZA_COORDENADAS, TRAZA_INFO_VISOR, TRAZA_POSICIONES, TRAZA_FOCOS, TRAZA_HUESOS,
                    TRAZA_EXIT_POINTS})
    RegistraTrazaMundo(i, Fila);
}
