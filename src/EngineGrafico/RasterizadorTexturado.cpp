// Affine-textured polygons of the drawing context: plain and through a graphic mask.
#include "Base/Log.h"
#include "Base/Vectores.h"
#include "EngineGrafico/ContextoGrafico_local.h"
#include "EngineGrafico/Material.h"
#include "EngineGrafico/Rasterizador_local.h"

namespace {

constexpr uint32_t kGrupoLineal = 18, kGrupoEmpaquetado = 26, kGrupoMascaraTex = 10, kGrupoSoloMascaraTex = 11;
constexpr uint32_t kGruposFiltro = 2;  // the filtered variant of a group lies two groups further

// Hands one run to a span through the shared state. Only what changes per run is written here;
// texels, palette and steps must already be there from PreparaTextura, and the mask fields from
// Llena when f is a masked span.
inline void LlamaSpan(FuncSpan f, const raster::Tramo& t) {
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_pDestino = t.destino, e.m_nPixeles = t.n;
  // Recorre has already moved u and v to the run's first visible pixel, so a run cut at the left
  // border needs no correction.
  e.m_iU = t.u, e.m_iV = t.v;
  f();
}

void TexturadoMascara(const GEContextoGrafico& c, uint32_t n, const TVector2* p, const TVector3* tex,
                      GEMaterial* mat, raster::MuestreoMascara m, GEFuenteMascara* mascara, bool filtro,
                      bool soloMascara, uint32_t modo) {
  const uint32_t extra = filtro ? kGruposFiltro : 0;
  // The filter offset applies to either masked group: 10 becomes 12 and 11 becomes 13.
  const FuncSpan enMascara = SpanPoligono((soloMascara ? kGrupoSoloMascaraTex : kGrupoMascaraTex) + extra, modo);
  // The plain span for runs without mask codes can be fixed to the linear group, because packed
  // materials are turned away below.
  const FuncSpan plano = soloMascara ? nullptr : SpanPoligono(kGrupoLineal + extra, modo);
  raster::Caja caja;
  // CalculaCaja also guarantees at least 3 points, which CalculaGradientes relies on when it reads
  // corners 1 and n − 1 without checking.
  if (!mascara || !tex || !mat || !enMascara || !raster::CalculaCaja(c, n, p, caja)) return;
  // The masked spans read the linear layout only.
  if (mat->EsEmpaquetado()) {
    GLOG("ERR: poligono texturado con mascara sobre un material empaquetado\n");
    return;
  }
  if (!raster::CabeEnMascara(m.AnchoPrueba(caja.recortada.ancho), mascara->GetNivel())) return;
  // b has to live until Recorre returns, as every run's destination points into the locked pixels.
  BloqueoSuperficie b(c.GetSuperficie());
  const TInfoSuperficie* info = raster::Info16(b.Info());
  if (!info) return;
  // Corners 0, 1 and n − 1 on one line give zero gradients, not a failure: the polygon is still
  // walked, with u and v constant along each run.
  const raster::Gradientes g = raster::CalculaGradientes(p, tex, n);
  // Comes after the gradients, whose steps it copies into the span state, and before the walk. One
  // set-up serves both enMascara and plano, so they must share the layout and filter level.
  if (!raster::PreparaTextura(mat, g, filtro ? 1 : 0)) return;
  raster::Recorre(c, *info, n, p, caja, &g, [&](const raster::Tramo& t) {
    // Besides the codes, Llena sets the mask position and step for this run: at scale 0.5 the step
    // is 0x20000, two codes per pixel.
    const auto consulta = m.Llena(mascara, t);
    const FuncSpan f = consulta == raster::MuestreoMascara::Consulta::Escrita ? enMascara
                       : consulta == raster::MuestreoMascara::Consulta::Vacia ? plano
                                                                              : nullptr;
    if (f) LlamaSpan(f, t);
  });
}

}  // namespace

void GEContextoGrafico::PoligonoTexturado(uint32_t n, const TVector2* p, const TVector3* tex, GEMaterial* mat,
                                          bool filtro, uint32_t modo) {
  raster::Caja caja;
  if (!tex || !mat || !raster::CalculaCaja(*this, n, p, caja)) return;
  // Layout and filter select the group together: a packed, filtered material gives 26 + 2 = 28.
  // Unlike the masked path, both layouts are drawn here.
  const uint32_t grupo = (mat->EsEmpaquetado() ? kGrupoEmpaquetado : kGrupoLineal) + (filtro ? kGruposFiltro : 0);
  const FuncSpan f = SpanPoligono(grupo, modo);
  if (!f) return;
  BloqueoSuperficie b(m_pSuperficie);
  const TInfoSuperficie* info = raster::Info16(b.Info());
  if (!info) return;
  const raster::Gradientes g = raster::CalculaGradientes(p, tex, n);
  if (!raster::PreparaTextura(mat, g, filtro ? 1 : 0)) return;
  // No depth and no mask: the spans step a position nobody reads, which must not carry over
  // (and overflow) from the previous polygon.
  g_EstadoSpan.m_iZ = 0, g_EstadoSpan.m_iDZ = 0, g_EstadoSpan.m_iDZ2 = 0;
  raster::Recorre(*this, *info, n, p, caja, &g, [&](const raster::Tramo& t) { LlamaSpan(f, t); });
}

void GEContextoGrafico::PoligonoTexturadoMascara(uint32_t n, const TVector2* p, const TVector3* tex,
                                                 GEMaterial* mat, const TVector2& off, GEFuenteMascara* mascara,
                                                 bool filtro, bool soloMascara, uint32_t modo) {
  TexturadoMascara(*this, n, p, tex, mat, raster::MuestreoMascara::Escala1(off), mascara, filtro, soloMascara,
                   modo);
}

void GEContextoGrafico::PoligonoTexturadoMascaraEscala(uint32_t n, const TVector2* p, const TVector3* tex,
                                                       GEMaterial* mat, const TVector2& off, float escala,
                                                       GEFuenteMascara* mascara, bool filtro, bool soloMascara,
                                                       uint32_t modo) {
  raster::MuestreoMascara m;
  // A scale that is zero, negative or not finite is logged by Escalado and nothing is drawn.
  if (raster::MuestreoMascara::Escalado(off, escala, m))
    TexturadoMascara(*this, n, p, tex, mat, m, mascara, filtro, soloMascara, modo);
}

void GEContextoGrafico::PoligonoTextura(uint32_t n, const TVector2* p, const TVector3* tex, GEMaterial* mat,
                                        const TVector2& off, float escala, GEFuenteMascara* mascara, bool filtro,
                                        bool soloMascara, uint32_t modo, int32_t) {
  // A source that reports no masks counts as no mask at all. A packed material is therefore drawn
  // only through the last branch; with masks present it is refused and logged.
  if (mascara && mascara->TieneMascaras()) {
    // Scale 1 takes the whole-pixel sampler, which floors off; other scales keep its fraction.
    if (escala != 1.0f) PoligonoTexturadoMascaraEscala(n, p, tex, mat, off, escala, mascara, filtro, soloMascara, modo);
    else PoligonoTexturadoMascara(n, p, tex, mat, off, mascara, filtro, soloMascara, modo);
  } else if (!soloMascara) {
    PoligonoTexturado(n, p, tex, mat, filtro, modo);
  }
}
