#include "Desarrollo/TrazasFachadas.h"

#include <utility>

#include "Base/MatematicaDet.h"
#include "Desarrollo/PasoTraza.h"
#include "Desarrollo/Trazas.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/FachadaMap.h"
#include "Juego/Mundo/InfoValla.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace trazas_fachadas {

uint16_t ColorFachada(const GEContextoGrafico& ctx, int r, int g, int b) {
  return ctx.RGBToPixel(uint32_t(r), uint32_t(g), uint32_t(b));
}

TVector3 PuntoMapa(const FachadaMap& m, float u, float v) {
  TVector3 p{0, 0, 0};
  m.AMundoEnFachada(u, v, p);
  return p;
}

void MapaFachada(GEContextoGrafico& ctx, const TPasoTraza& paso, const FachadaMap& m) {
  const uint16_t uAzul = ColorFachada(ctx, 0, 0, 255), uVerde = ColorFachada(ctx, 0, 255, 0);
  for (const FachadaMap::TRectangulo& r : m.GetRectangulos()) {
    const TVector3 q[4] = {PuntoMapa(m, r.u1, r.v1), PuntoMapa(m, r.u2, r.v1), PuntoMapa(m, r.u2, r.v2),
                           PuntoMapa(m, r.u1, r.v2)};
    for (int i = 0; i < 4; ++i) paso.proy.Linea(ctx, q[i], q[(i + 1) % 4], uAzul);
  }
  for (const TVector2& b : m.GetIntervalos()) paso.proy.Linea(ctx, PuntoMapa(m, b.x, 0), PuntoMapa(m, b.y, 0), uVerde);
}

void TrazaVallas(GEContextoGrafico& ctx, const TPasoTraza& paso) {
  if (paso.Bit(1)) return;
  CadaElemento(g_pMundo->m_lBichos.m_Lista, [&](IBicho* b) {
    if (!b || b->m_eTipoInfoEspecial != INFO_ESPECIAL_VALLA || !b->m_pInfoEspecial) return;
    if (!b->m_Pos.pSector || b->m_Pos.pSector->GetIndiceEscenario() != paso.iEscenario) return;
    const auto& v = *static_cast<const TInfoValla*>(b->m_pInfoEspecial);
    const TVector3 a = v.posIni, c = v.posFin;
    const TVector3 at{a.x, a.y, a.z + v.fAltura}, ct{c.x, c.y, c.z + v.fAltura};
    for (const auto& [p, q] : {std::pair{a, c}, std::pair{at, ct}, std::pair{a, at}, std::pair{c, ct}})
      paso.proy.Linea(ctx, p, q, 0x07E0);
  });
}

void Fila(int32_t, GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice) {
  DibujaTrazaFachadas(iIndice, ctx, TPasoTraza(visor, iIndice));
}

}  // namespace trazas_fachadas

void TrazaFachada(GEContextoGrafico& ctx, const TPasoTraza& paso, const Fachada& f) {
  using namespace trazas_fachadas;
  const int32_t n = f.GetNumVertices();
  if (f.GetIndiceEscenario() != paso.iEscenario || n <= 0) return;
  const TPixelTraza c = paso.proy.Pixel(f.GetCentro());
  GEContextoGrafico::Printf(&ctx, c.x, c.y, ColorFachada(ctx, 255, 255, 255), 0, "Id/Id Grupo %d/%d", f.GetId(),
                            f.m_iGrupo);
  const uint16_t uVerde = ColorFachada(ctx, 0, 255, 0), uAzul = ColorFachada(ctx, 0, 0, 255);
  const TVector2 d = det::heading_vector(f.GetAnguloFuera());
  for (int32_t i = 0; i < n; ++i) {
    const TVector3& p = f.GetVertice(i);
    paso.proy.Cruz(ctx, p, uVerde);
    paso.proy.Linea(ctx, p, f.GetVertice((i + 1) % n), uAzul);
    if (i < 2) paso.proy.Linea(ctx, p, {p.x + 20 * d.x, p.y + 20 * d.y, p.z}, ColorFachada(ctx, 255, 127, 63));
  }
  if (const FachadaMap* m = f.GetMapa()) MapaFachada(ctx, paso, *m);
}

bool DibujaTrazaFachadas(int32_t iIndice, GEContextoGrafico& ctx, const TPasoTraza& paso) {
  using namespace trazas_fachadas;
  if (!g_pMundo || !paso.proy.Valida()) return false;
  switch (iIndice) {
    case TRAZA_FACHADAS:
      CadaElemento(g_pMundo->m_lFachadas, [&](IFachada* p) {
        if (const Fachada* f = dynamic_cast<const Fachada*>(p)) TrazaFachada(ctx, paso, *f);
      });
      return true;
    case TRAZA_VALLAS: TrazaVallas(ctx, paso); return true;
    default: return false;
  }
}

void RegistraTrazasFachadas() {
  using namespace trazas_fachadas;
  for (int32_t i : {TRAZA_FACHADAS, TRAZA_VALLAS}) RegistraTrazaMundo(i, Fila);
}
