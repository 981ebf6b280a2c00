// Flat-colour polygons of the drawing context: plain and through a graphic mask.
#include "Base/Vectores.h"
#include "EngineGrafico/ContextoGrafico_local.h"
#include "EngineGrafico/Rasterizador_local.h"

namespace {

// Group numbers that SpanPoligono combines with modo to pick a span. A masked polygon can use two
// of them, switching run by run on what the mask answers.
constexpr uint32_t kGrupoPlano = 4, kGrupoMascara = 8, kGrupoSoloMascara = 9;

// m is taken by value because Llena moves its row position forward: the walk uses up this copy and
// the caller's sampler stays at its start.
void RellenoMascara(const GEContextoGrafico& c, uint32_t n, const TVector2* p, raster::MuestreoMascara m,
                    uint16_t color, GEFuenteMascara* mascara, bool soloMascara, uint32_t modo) {
  const FuncSpan enMascara = SpanPoligono(soloMascara ? kGrupoSoloMascara : kGrupoMascara, modo);
  // With soloMascara, runs for which the mask writes no codes stay undrawn; otherwise the plain
  // span fills them whole. A null here only drops those runs, while a null enMascara stops the
  // polygon.
  const FuncSpan plano = soloMascara ? nullptr : SpanPoligono(kGrupoPlano, modo);
  raster::Caja caja;
  if (!mascara || !enMascara || !raster::CalculaCaja(c, n, p, caja)) return;
  // Tested in mask positions on the clipped width, before the surface is locked: 100 pixels at
  // scale 2 need ceil(101 / 2) + 1 = 52.
  if (!raster::CabeEnMascara(m.AnchoPrueba(caja.recortada.ancho), mascara->GetNivel())) return;
  BloqueoSuperficie b(c.GetSuperficie());
  const TInfoSuperficie* info = raster::Info16(b.Info());
  if (!info) return;
  GEEstadoSpan& e = g_EstadoSpan;
  // The 16-bit colour fills both halves of the word: 0x1234 becomes 0x12341234.
  e.m_uColor = color * 0x10001u;
  raster::Recorre(c, *info, n, p, caja, nullptr, [&](const raster::Tramo& t) {
    // Called for every run, even an empty one, since a scaled sampler steps its mask row once per
    // call; skipping a call would shift the rows below.
    const auto consulta = m.Llena(mascara, t);
    const FuncSpan f = consulta == raster::MuestreoMascara::Consulta::Escrita ? enMascara
                       : consulta == raster::MuestreoMascara::Consulta::Vacia ? plano
                                                                              : nullptr;
    if (!f) return;
    e.m_pDestino = t.destino, e.m_nPixeles = t.n;
    f();
  });
}

}  // namespace

void GEContextoGrafico::PoligonoRelleno(uint32_t n, const TVector2* p, uint16_t color, uint32_t modo) {
  const FuncSpan f = SpanPoligono(kGrupoPlano, modo);
  raster::Caja caja;
  if (!f || !raster::CalculaCaja(*this, n, p, caja)) return;
  BloqueoSuperficie b(m_pSuperficie);
  const TInfoSuperficie* info = raster::Info16(b.Info());
  if (!info) return;
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_uColor = color * 0x10001u;
  raster::Recorre(*this, *info, n, p, caja, nullptr, [&](const raster::Tramo& t) {
    // The span takes no arguments and reads the run from the shared state. Counts of 0 or less get
    // here too, unlike in the masked fill, where Llena answers Fuera for them.
    e.m_pDestino = t.destino, e.m_nPixeles = t.n;
    f();
  });
}

void GEContextoGrafico::PoligonoRellenoMascara(uint32_t n, const TVector2* p, const TVector2& off, uint16_t color,
                                               GEFuenteMascara* mascara, bool soloMascara, uint32_t modo) {
  // The offset is floored to whole pixels: an off.x of 3.7 puts mask column 0 at context column 3.
  RellenoMascara(*this, n, p, raster::MuestreoMascara::Escala1(off), color, mascara, soloMascara, modo);
}

void GEContextoGrafico::PoligonoRellenoMascaraEscala(uint32_t n, const TVector2* p, const TVector2& off,
                                                     float escala, uint16_t color, GEFuenteMascara* mascara,
                                                     bool soloMascara, uint32_t modo) {
  raster::MuestreoMascara m;
  if (raster::MuestreoMascara::Escalado(off, escala, m))
    RellenoMascara(*this, n, p, m, color, mascara, soloMascara, modo);
}

void GEContextoGrafico::PoligonoColor(uint32_t n, const TVector2* p, const TVector2& off, float escala,
                                      uint16_t color, GEFuenteMascara* mascara, bool soloMascara, uint32_t modo,
                                      int32_t) {
  // Without masks, off and escala have no effect, and soloMascara leaves nothing to draw.
  if (mascara && mascara->TieneMascaras()) {
    if (escala != 1.0f) PoligonoRellenoMascaraEscala(n, p, off, escala, color, mascara, soloMascara, modo);
    else PoligonoRellenoMascara(n, p, off, color, mascara, soloMascara, modo);
  } else if (!soloMascara) {
    PoligonoRelleno(n, p, color, modo);
  }
}
