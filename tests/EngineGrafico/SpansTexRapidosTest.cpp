// The copy-mode textured spans of every variant this processor runs against the scalar spans, on
// random runs: both layouts, with and without depth and filter, steps from a fraction of a texel
// (the texels of a step then share a window) to anything, every alignment and length; each
// variant reading the texels and palette, and reading a texture's colour table.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "EngineGrafico/Material.h"
#include "EngineGrafico/SpansTexRapidos_local.h"

namespace VELTA_UNICO {

namespace {

constexpr int kMargen = 40, kMaxPixeles = 300;

struct Caso {
  uint32_t W, H, filtro;
  int32_t du, dv, dudy, dvdy, dz, dz2, iz;
  uint32_t u, v;
  int32_t n, alinD, alinZ;
};

// Steps: a fraction of a texel, a few texels, or any value.
int32_t Paso(std::mt19937& rng, int regimen) {
  switch (regimen) {
    case 0: return int32_t(rng() % 0x20000) - 0x10000;
    case 1: return int32_t(rng() % 0x200000) - 0x100000;
    default: return int32_t(rng());
  }
}

Caso CasoAleatorio(std::mt19937& rng) {
  Caso c;
  c.W = 1u << (rng() % 9), c.H = 1u << (rng() % 9);
  c.filtro = 1 + rng() % 3;
  const int regimen = int(rng() % 3);
  c.du = Paso(rng, regimen), c.dv = Paso(rng, regimen);
  if (rng() % 4 == 0) c.dv = 0;  // texture rows along the span
  c.dudy = Paso(rng, regimen), c.dvdy = Paso(rng, regimen);
  c.dz = int32_t(rng() % 81) - 40;
  c.dz2 = rng() % 8 ? 2 * c.dz : int32_t(rng() % 81) - 40;
  c.iz = int32_t(rng() % 3000) - 200;
  c.u = rng(), c.v = rng();
  c.n = rng() % 5 == 0 ? int32_t(rng() % 40) - 2 : int32_t(rng() % kMaxPixeles);
  c.alinD = int32_t(rng() % 4), c.alinZ = int32_t(rng() % 4);
  return c;
}

struct Resultado {
  std::vector<uint16_t> pix, z;
  bool operator==(const Resultado&) const = default;
};

// Sets a polygon of case `c` up, as the fillers do before its runs.
void Prepara(bool empaquetada, const Caso& c, const uint8_t* tex, const uint16_t* paleta) {
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_uMascaraU = c.W, e.m_uMascaraV = c.H;
  e.m_iDU = c.du, e.m_iDV = c.dv, e.m_iDUDY = c.dudy, e.m_iDVDY = c.dvdy;
  e.m_pTexels = tex, e.m_pPaleta = paleta;
  e.m_iDZ = c.dz, e.m_iDZ2 = c.dz2;
  if (empaquetada) PreparaSpanEmpaquetado(c.filtro);
  else PreparaSpanLineal(c.filtro);
}

// One run of span `f` from case `c`'s start onto r.
void Corre(FuncSpan f, const Caso& c, Resultado& r) {
  GEEstadoSpan& e = g_EstadoSpan;
  e.m_iU = int32_t(c.u), e.m_iV = int32_t(c.v), e.m_iZ = c.iz;
  e.m_pDestino = r.pix.data() + kMargen + c.alinD;
  e.m_pZ = r.z.data() + kMargen + c.alinZ;
  e.m_nPixeles = c.n;
  f();
}

// Where a span reads its colours: the texels and the palette, or a colour table made from them
// (one word per texel offset and the window's 16 after the last, as ColoresTexels makes it).
enum class Lectura { Paleta, Tabla };
constexpr Lectura kLecturas[] = {Lectura::Paleta, Lectura::Tabla};
const char* Nombre(Lectura l) { return l == Lectura::Tabla ? "tabla" : "paleta"; }

std::vector<uint16_t> TablaDe(const std::vector<uint8_t>& texels, const std::vector<uint16_t>& paleta) {
  std::vector<uint16_t> colores(texels.size() + 16, 0);
  for (size_t i = 0; i < texels.size(); ++i) colores[i] = paleta[texels[i]];
  return colores;
}

// Runs span `f` of a packed or linear kind over fresh copies of the same buffers. The texels and
// the table sit at the very end of their allocations, so that a read past either shows under the
// sanitiser.
Resultado Ejecuta(FuncSpan f, bool empaquetada, const Caso& c, const std::vector<uint8_t>& texels,
                  const std::vector<uint16_t>& paleta, const Resultado& antes, Lectura lectura = Lectura::Paleta) {
  Resultado r = antes;
  const std::vector<uint8_t> tex(texels);
  const std::vector<uint16_t> tabla = lectura == Lectura::Tabla ? TablaDe(texels, paleta) : std::vector<uint16_t>();
  Prepara(empaquetada, c, tex.data(), paleta.data());
  if (lectura == Lectura::Tabla) g_EstadoSpan.m_pColores = tabla.data();
  Corre(f, c, r);
  return r;
}

Resultado Fondo(std::mt19937& rng) {
  Resultado r;
  r.pix.resize(kMaxPixeles + 2 * kMargen), r.z.resize(kMaxPixeles + 2 * kMargen);
  for (auto& p : r.pix) p = uint16_t(rng());
  for (auto& z : r.z) z = uint16_t(rng() % 3500);
  return r;
}

}  // namespace

TEST(SpansTexRapidos, CadaVarianteComoLaEscalar) {
  const auto variantes = VariantesSpansTex();
  ASSERT_FALSE(variantes.empty());
  const TVarianteSpansTex& escalar = variantes.back();
  EXPECT_STREQ(escalar.szNombre, "escalar");
  std::mt19937 rng(2024);
  for (const TVarianteSpansTex& var : variantes.first(variantes.size() - 1)) {
    for (int prueba = 0; prueba < 3000; ++prueba) {
      const Caso c = CasoAleatorio(rng);
      const uint32_t tipo = uint32_t(prueba) % kTiposSpanTex;
      const bool empaquetada = (tipo & 4) != 0;
      std::vector<uint8_t> texels(256 * (empaquetada ? std::max(c.H, 8u) : c.H));
      // Few distinct texels now and then, so that equal neighbours are tested too.
      const uint32_t distintos = rng() % 3 ? 256 : 3;
      for (auto& t : texels) t = uint8_t(rng() % distintos);
      std::vector<uint16_t> paleta(256);
      for (auto& p : paleta) p = uint16_t(rng());
      const Resultado antes = Fondo(rng);
      const Resultado quiero = Ejecuta(escalar.aSpans[tipo], empaquetada, c, texels, paleta, antes);
      for (const Lectura lectura : kLecturas) {
        const Resultado tengo = Ejecuta(var.aSpans[tipo], empaquetada, c, texels, paleta, antes, lectura);
        size_t primero = 0;
        while (primero < quiero.pix.size() && tengo.pix[primero] == quiero.pix[primero] && tengo.z[primero] == quiero.z[primero])
          ++primero;
        ASSERT_TRUE(tengo == quiero) << "pixel " << int(primero) - kMargen << " " << var.szNombre << " " << Nombre(lectura)
                                     << " tipo " << tipo << " prueba " << prueba << " W " << c.W << " H " << c.H << " n "
                                     << c.n << " du " << c.du << " dv " << c.dv;
      }
    }
  }
}

// Depth scenes at the edges of the vector parts' depth test: a buffer every pixel passes or none
// does, and runs whose depths cross 0 or 65535 part of the way along (the 16-bit compare then
// no longer holds for every block).
TEST(SpansTexRapidos, ProfundidadesEnLosBordes) {
  const auto variantes = VariantesSpansTex();
  const TVarianteSpansTex& escalar = variantes.back();
  struct Escena {
    const char* nombre;
    uint16_t zMin, zMax;  // the buffer's depths
    int32_t izMin, izMax, dzMax;
  };
  const Escena escenas[] = {
      {"todo pasa", 0xFFFF, 0xFFFF, -200, 60000, 40},
      {"nada pasa", 0, 0, 0, 3000, 40},
      {"cruza 0", 0, 4000, -3000, 3000, 40},
      {"cruza 65535", 60000, 0xFFFF, 62000, 68000, 40},
      {"pasos grandes", 0, 0xFFFF, -70000, 70000, 3000},
  };
  std::mt19937 rng(4242);
  for (const TVarianteSpansTex& var : variantes.first(variantes.size() - 1)) {
    for (const Escena& es : escenas) {
      for (int prueba = 0; prueba < 400; ++prueba) {
        Caso c = CasoAleatorio(rng);
        c.iz = es.izMin + int32_t(rng() % uint32_t(es.izMax - es.izMin));
        c.dz = int32_t(rng() % uint32_t(2 * es.dzMax + 1)) - es.dzMax;
        c.dz2 = rng() % 8 ? 2 * c.dz : int32_t(rng() % uint32_t(2 * es.dzMax + 1)) - es.dzMax;
        const uint32_t tipo = (uint32_t(prueba) % 4) * 2 + 1;  // the kinds behind the depth buffer
        const bool empaquetada = (tipo & 4) != 0;
        std::vector<uint8_t> texels(256 * (empaquetada ? std::max(c.H, 8u) : c.H));
        for (auto& t : texels) t = uint8_t(rng());
        std::vector<uint16_t> paleta(256);
        for (auto& p : paleta) p = uint16_t(rng());
        Resultado antes = Fondo(rng);
        for (auto& z : antes.z) z = uint16_t(es.zMin + rng() % (uint32_t(es.zMax - es.zMin) + 1));
        const Resultado quiero = Ejecuta(escalar.aSpans[tipo], empaquetada, c, texels, paleta, antes);
        for (const Lectura lectura : kLecturas) {
          const Resultado tengo = Ejecuta(var.aSpans[tipo], empaquetada, c, texels, paleta, antes, lectura);
          ASSERT_TRUE(tengo == quiero) << var.szNombre << " " << Nombre(lectura) << " " << es.nombre << " tipo " << tipo
                                       << " prueba " << prueba << " n " << c.n << " iz " << c.iz << " dz " << c.dz
                                       << " dz2 " << c.dz2;
        }
      }
    }
  }
}

// A magnified texture whose filter taps fall within the centre's texel for most pixels of a
// block: a run starting on a texel's edge, so that one tap leaves the texel in the block's first
// pixel only, or the other in its last; starts mid-texel and just before an edge; taps along u or
// along v, as far as a step (level 1) or a quarter of one (level 3).
TEST(SpansTexRapidos, VecinosEnElTexelDelCentro) {
  const auto variantes = VariantesSpansTex();
  const TVarianteSpansTex& escalar = variantes.back();
  struct Paso {
    int32_t du, dv, dudy, dvdy;
  };
  const Paso pasos[] = {{0x1000, 0, 0, 0x1000}, {0, 0x1000, 0x1000, 0}, {0x800, 0x800, -0x800, 0x800}};
  const uint32_t inicios[] = {0, 0x8000, 0xF000, 0xFFFF, 0x800};
  const int32_t largos[] = {16, 17, 32, 33, 64, 100};
  std::mt19937 rng(16);
  std::vector<uint16_t> paleta(256);
  for (auto& p : paleta) p = uint16_t(rng());
  for (const TVarianteSpansTex& var : variantes.first(variantes.size() - 1))
    for (uint32_t tipo = 2; tipo < kTiposSpanTex; tipo = (tipo + 1) | 2) {  // the filtered kinds
      const bool empaquetada = (tipo & 4) != 0;
      std::vector<uint8_t> texels(256 * 256);
      for (auto& t : texels) t = uint8_t(rng());
      for (const Paso& p : pasos)
        for (const uint32_t filtro : {1u, 3u})
          for (const uint32_t inicio : inicios)
            for (const int32_t n : largos) {
              Caso c{256, 256, filtro, p.du, p.dv, p.dudy, p.dvdy, 3, 6, 100, 0x50000 + inicio, 0x78000 + inicio, n, 0, 0};
              const Resultado antes = Fondo(rng);
              const Resultado quiero = Ejecuta(escalar.aSpans[tipo], empaquetada, c, texels, paleta, antes);
              for (const Lectura lectura : kLecturas) {
                const Resultado tengo = Ejecuta(var.aSpans[tipo], empaquetada, c, texels, paleta, antes, lectura);
                ASSERT_TRUE(tengo == quiero) << var.szNombre << " " << Nombre(lectura) << " tipo " << tipo << " du "
                                             << p.du << " dv " << p.dv << " filtro " << filtro << " inicio " << inicio
                                             << " n " << n;
              }
            }
    }
}

// The vector parts keep what they derive from a polygon's set-up across its runs: several runs
// of one polygon, then a second polygon with the same steps and the same palette row rewritten
// in place, drawn right after the first, must match the scalar spans.
TEST(SpansTexRapidos, VariasCorridasYPaletaReescrita) {
  const auto variantes = VariantesSpansTex();
  const TVarianteSpansTex& escalar = variantes.back();
  std::mt19937 rng(77);
  for (const TVarianteSpansTex& var : variantes.first(variantes.size() - 1)) {
    for (int prueba = 0; prueba < 400; ++prueba) {
      const uint32_t tipo = uint32_t(prueba) % kTiposSpanTex;
      const bool empaquetada = (tipo & 4) != 0;
      Caso c = CasoAleatorio(rng);
      std::vector<uint8_t> tex(256 * (empaquetada ? std::max(c.H, 8u) : c.H));
      for (auto& t : tex) t = uint8_t(rng());
      std::vector<uint16_t> paletas[2] = {std::vector<uint16_t>(256), std::vector<uint16_t>(256)};
      for (auto& p : paletas)
        for (auto& x : p) x = uint16_t(rng());
      // Runs of the polygon: other starts, lengths and alignments, the same steps.
      std::vector<Caso> corridas;
      for (int k = 0; k < 4; ++k) {
        Caso o = c;
        o.u = rng(), o.v = rng(), o.iz = int32_t(rng() % 3000) - 200;
        o.n = int32_t(rng() % kMaxPixeles), o.alinD = int32_t(rng() % 4), o.alinZ = int32_t(rng() % 4);
        corridas.push_back(o);
      }
      const Resultado antes = Fondo(rng);
      std::vector<uint16_t> fila = paletas[0];
      Resultado quiero[2] = {antes, antes}, tengo[2] = {antes, antes};
      for (int pol = 0; pol < 2; ++pol) {
        fila = paletas[pol];
        Prepara(empaquetada, c, tex.data(), fila.data());
        for (const Caso& o : corridas) Corre(escalar.aSpans[tipo], o, quiero[pol]);
      }
      for (int pol = 0; pol < 2; ++pol) {
        fila = paletas[pol];
        Prepara(empaquetada, c, tex.data(), fila.data());
        for (const Caso& o : corridas) Corre(var.aSpans[tipo], o, tengo[pol]);
      }
      for (int pol = 0; pol < 2; ++pol)
        ASSERT_TRUE(tengo[pol] == quiero[pol]) << var.szNombre << " tipo " << tipo << " prueba " << prueba << " poligono " << pol;
    }
  }
}

// Runs at a texture's own scale and at magnifications, along and against its rows, where a
// block's 16 texels lie in one window of the colour table: its first, last or a middle one, a
// window that reaches the table's last texel and its padding, and a block that wraps from the
// row's end to its start (no window then).
TEST(SpansTexRapidos, VentanasDeLaTabla) {
  const auto variantes = VariantesSpansTex();
  const TVarianteSpansTex& escalar = variantes.back();
  const int32_t pasos[] = {0x10000, -0x10000, 0xF000, 0x8000, -0x4321, 0x10001, 0x0FFFF};
  const uint32_t inicios[] = {0, 0x8000, 0xF00000, 0xFF0000 + 0xFFFF, 0x7F8000};
  std::mt19937 rng(9);
  std::vector<uint16_t> paleta(256);
  for (auto& p : paleta) p = uint16_t(rng());
  std::vector<uint8_t> texels(256 * 256);
  for (auto& t : texels) t = uint8_t(rng());
  for (const TVarianteSpansTex& var : variantes.first(variantes.size() - 1))
    for (uint32_t tipo = 0; tipo < kTiposSpanTex; ++tipo)
      for (const int32_t du : pasos)
        for (const uint32_t u : inicios)
          for (const uint32_t v : {0u, 0xFF8000u, 0x7F0000u}) {
            const bool empaquetada = (tipo & 4) != 0;
            Caso c{256, 256, 1, du, 0, 0, 0x10000, 2, 4, 100, u, v, 64 + int32_t(rng() % 200), 0, 0};
            const Resultado antes = Fondo(rng);
            const Resultado quiero = Ejecuta(escalar.aSpans[tipo], empaquetada, c, texels, paleta, antes);
            const Resultado tengo = Ejecuta(var.aSpans[tipo], empaquetada, c, texels, paleta, antes, Lectura::Tabla);
            ASSERT_TRUE(tengo == quiero) << var.szNombre << " tipo " << tipo << " du " << du << " u " << u << " v " << v
                                         << " n " << c.n;
          }
}

// The colour table follows its texture: none for a narrow texture or one seen for the first time,
// then the palette's colours of its texels; a texel or a palette entry rewritten in place, or
// more textures than the tables kept, and the next table still holds the colours the texels and
// palette give now.
TEST(ColoresTexels, SigueALaTexturaYLaPaleta) {
  OlvidaColoresTexels();
  std::mt19937 rng(31);
  struct Textura {
    std::vector<uint8_t> texels;
    std::vector<uint16_t> paleta;
    uint32_t alto;
    bool empaquetada;
  };
  const auto nueva = [&](uint32_t alto, bool empaquetada) {
    Textura t{std::vector<uint8_t>(GEMaterial::TamTexels(alto, empaquetada)), std::vector<uint16_t>(256), alto, empaquetada};
    for (auto& x : t.texels) x = uint8_t(rng());
    for (auto& p : t.paleta) p = uint16_t(rng());
    return t;
  };
  const auto tabla = [](const Textura& t) {
    return ColoresTexels(t.texels.data(), 256, t.alto, t.empaquetada, t.paleta.data());
  };
  const auto comoDebe = [](const Textura& t, const uint16_t* colores) {
    for (size_t i = 0; i < t.texels.size(); ++i)
      if (colores[i] != t.paleta[t.texels[i]]) return false;
    return true;
  };
  std::vector<uint8_t> estrecha(256 * 64, 1);
  std::vector<uint16_t> paleta(256, 7);
  for (int vez = 0; vez < 2; ++vez) EXPECT_EQ(ColoresTexels(estrecha.data(), 128, 64, false, paleta.data()), nullptr);
  EXPECT_EQ(ColoresTexels(estrecha.data(), 256, 4, true, paleta.data()), nullptr);  // packed: fewer rows than a tile

  std::vector<Textura> texturas;
  for (const uint32_t alto : {256u, 64u, 1u, 8u, 128u, 32u}) texturas.push_back(nueva(alto, texturas.size() % 2 == 1));
  for (int ronda = 0; ronda < 3; ++ronda)
    for (Textura& t : texturas) {
      SCOPED_TRACE(::testing::Message() << "ronda " << ronda << " alto " << t.alto);
      EXPECT_EQ(tabla(t), nullptr) << "a texture seen once, or pushed out since, has no table yet";
      const uint16_t* colores = tabla(t);
      ASSERT_NE(colores, nullptr);
      EXPECT_TRUE(comoDebe(t, colores));
      t.texels[rng() % t.texels.size()] ^= 0x5A;
      colores = tabla(t);
      EXPECT_TRUE(comoDebe(t, colores)) << "texel rewritten";
      t.paleta[t.texels.back()] ^= 0x1234;
      colores = tabla(t);
      EXPECT_TRUE(comoDebe(t, colores)) << "palette rewritten";
      EXPECT_TRUE(std::all_of(colores + t.texels.size(), colores + t.texels.size() + 16, [](uint16_t x) { return x == 0; }));
    }
  OlvidaColoresTexels();
}

}  // namespace VELTA_UNICO
