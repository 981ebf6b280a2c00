// Loading, release and block look-ups of the background geometry.
#include "EngineGrafico/GeometriaFondo.h"
#include "Base/BytesLE.h"
#include "EngineGrafico/GeometriaFondo_local.h"

#include <cmath>
#include <cstring>
#include <new>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "Base/Texto.h"
#include "EngineGrafico/FiltroColor.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/TexturaDepuracion.h"

namespace {

// A header word and the layout it announces. The compact layout carries a block table after the
// polygons; the other gets a single block made by Ejecuta.
struct Disposicion {
  uint32_t uMagia;
  bool bCompacta;
};
constexpr Disposicion kDisposiciones[] = {{0x4D42494Eu, false}, {0x4D424931u, true}};

// The count must stay below this, which lets BloquesSobre give each block one bit of a 64-bit
// mask.
constexpr uint32_t kMaxBloques = 64;
constexpr uint32_t kTamBloque = 52;
constexpr uint32_t kMaxPoligonos = 65535;    // block fields are 16 bits
// The least a material can take: skip count, width, height, palette and one texel, 781 bytes.
// Materiales uses it to refuse an impossible count before reserving room.
constexpr uint32_t kMinMaterial = 4 + 4 + 4 + 768 + 1;

struct CierraStreamFondo {
  void operator()(CStream* s) const { CGestorFicheros::Close(s); }
};

}  // namespace

// State of one load. The readers follow the file's order and lean on earlier results: polygons are
// checked against the vertex count, blocks against the polygon count, and polygon materials once
// the material count is known.
struct GEGeometriaFondo::Carga_ {
  CStream* s;
  GEGeometriaFondo& g;
  float fEscala;
  const GEFiltroColor* pFiltro;

  int64_t Restantes() const { return int64_t(s->DameTamano()) - s->DamePosicion(); }
  // A zero-length read succeeds without touching the stream, and lengths beyond a signed 32-bit
  // value are refused because the stream takes one.
  bool Lee(void* p, uint32_t n) { return n == 0 || (n <= INT32_MAX && s->Lee(p, int32_t(n)) == int32_t(n)); }
  bool LeeU32(uint32_t& v) {
    uint8_t b[4];
    if (!Lee(b, 4)) return false;
    v = LeeU32LE(b);
    return true;
  }

  int32_t Error(int32_t r, const char* que) {
    GLOG("ERR: FONDO3d: geometria rechazada (%d): %s\n", r, que);
    return r;
  }

  int32_t Vertices(uint32_t V) {
    // The count is checked against the bytes left before memory is asked for. The 64-bit product
    // matters: 400,000,000 vertices need 4,800,000,000 bytes, which would wrap in 32 bits.
    if (uint64_t(V) * 12u > uint64_t(std::max<int64_t>(Restantes(), 0))) return Error(1, "vertices cortados");
    g.m_pVertices.reset(new (std::nothrow) TVector3[V]);
    std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size_t(V) * 12u + 1]);
    if (!g.m_pVertices || !bytes) return Error(1, "sin memoria para los vertices");
    if (!Lee(bytes.get(), V * 12u)) return Error(1, "vertices cortados");
    for (uint32_t i = 0; i < V; ++i) {
      const uint8_t* b = bytes.get() + size_t(i) * 12u;
      // The scale is applied here once, so normals and height look-ups work on scaled vertices.
      g.m_pVertices[i] = TVector3{LeeF32LE(b) * fEscala, LeeF32LE(b + 4) * fEscala, LeeF32LE(b + 8) * fEscala};
    }
    g.m_uNumVertices = V;
    return 0;
  }

  // P is at most 65535, so the records are made whatever the file holds; a file cut inside the
  // polygons fails in the polygon that is cut, with the polygon reader's code.
  int32_t Poligonos(uint32_t P, bool compacta) {
    g.m_pPoligonos.reset(new (std::nothrow) GEPoligono3D[P]);
    g.m_pNormales.reset(new (std::nothrow) TVector3[P]());
    if (!g.m_pPoligonos || !g.m_pNormales || g.m_Pools.Init(4000, 2000) != 0)
      return Error(1, "sin memoria para los poligonos");
    // Set before the records are read, so that if one fails, Libera still calls Limpia on the
    // whole array.
    g.m_uNumPoligonos = P;
    for (uint32_t k = 0; k < P; ++k) {
      GELectorPoligono lector;
      lector.Init(&g.m_Pools, s, &g.m_pPoligonos[k]);
      const int32_t r = lector.Lee(compacta);
      if (r != 0) return Error(r, "poligono ilegible");
      const GEPoligono3D& p = g.m_pPoligonos[k];
      // Indices are reached by offset here, since polygon pointers are resolved only after the
      // pools have stopped growing. They are signed 16-bit values and negatives are refused, so
      // only vertices 0 to 32767 can be named.
      const int16_t* idx = g.m_Pools.Indices(p.m_uOffIndices);
      for (uint32_t i = 0; i < p.m_uNumVertices; ++i)
        if (idx[i] < 0 || uint32_t(idx[i]) >= g.m_uNumVertices) return Error(1, "indice de vertice fuera de rango");
    }
    // Compacting comes before resolving: pointers taken earlier could be left aimed at the pools'
    // old storage.
    g.m_Pools.Compacta();
    for (uint32_t k = 0; k < P; ++k) g.m_Pools.ResuelvePoligono(g.m_pPoligonos[k]);
    return 0;
  }

  void Normales() {
    for (uint32_t k = 0; k < g.m_uNumPoligonos; ++k) {
      const GEPoligono3D& p = g.m_pPoligonos[k];
      if (p.m_uNumVertices < 3 || !p.m_pIndices) continue;
      const TVector3 a = g.m_pVertices[p.m_pIndices[0]], b = g.m_pVertices[p.m_pIndices[1]];
      const TVector3 c = g.m_pVertices[p.m_pIndices[2]];
      const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
      const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
      // Cross product of the edges from the first vertex to the second and third, so the winding
      // decides its direction. For (0,0,0), (1,0,0), (0,1,0) it is (0,0,1). Only these three
      // vertices count.
      const TVector3 n{uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
      const float l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
      // A degenerate polygon keeps the zero normal it was created with, and BloquesSobre then
      // passes over it as if it were a wall.
      if (l > 0.0f && std::isfinite(l)) g.m_pNormales[k] = TVector3{n.x / l, n.y / l, n.z / l};
    }
    const int32_t n16 = g.m_Pools.GetNumIndices(), n32 = g.m_Pools.GetNumCoords();
    GLOG("INF: NumEntradas Poligonos: %d BytesUsados: %d \n", n16, 3 * n16 + 4 * n32);
  }

  int32_t Bloques() {
    uint32_t B = 0;
    if (!LeeU32(B)) return Error(1, "tabla de bloques cortada");
    if (B >= kMaxBloques) return Error(1, "64 bloques o mas");
    g.m_pBloques.reset(new (std::nothrow) TBloqueGeometria[B ? B : 1]);
    if (!g.m_pBloques) return Error(1, "sin memoria para los bloques");
    for (uint32_t i = 0; i < B; ++i) {
      uint8_t b[kTamBloque];
      if (!Lee(b, kTamBloque)) return Error(1, "tabla de bloques cortada");
      TBloqueGeometria& k = g.m_pBloques[i];
      std::memcpy(k.szNombre, b, 32);
      k.szNombre[31] = '\0';
      k.x = LeeF32LE(b + 32), k.y = LeeF32LE(b + 36), k.z = LeeF32LE(b + 40);
      // Only the low 16 bits of each word are kept. The range excludes its end: 10 and 25 cover
      // polygons 10 to 24, so an end equal to the polygon count is valid.
      k.uPrimero = uint16_t(LeeU32LE(b + 44) & 0xFFFFu);
      k.uFin = uint16_t(LeeU32LE(b + 48) & 0xFFFFu);
      if (k.uFin > g.m_uNumPoligonos) return Error(1, "bloque que pasa del ultimo poligono");
      // Counted entry by entry, so the count covers only entries already filled.
      g.m_uNumBloques = i + 1;
    }
    return 0;
  }

  int32_t Material(uint32_t i) {
    uint32_t k = 0, W = 0, H = 0;
    if (!LeeU32(k)) return Error(1, "material cortado");
    // k counts 4-byte words to skip ahead of the size, so k = 3 jumps 12 bytes. The jump is
    // checked against what is left before moving.
    if (uint64_t(k) * 4u > uint64_t(std::max<int64_t>(Restantes(), 0))) return Error(1, "salto de material cortado");
    if (k != 0) s->Posiciona(int32_t(k * 4u), CStream::POS_ACTUAL);
    if (!LeeU32(W) || !LeeU32(H)) return Error(1, "material cortado");
    const int32_t m = g.m_Materiales.AnadeMaterial(W, H, true);
    // Polygons name materials by file position, so the new material has to land at that same
    // index.
    if (m < 0 || uint32_t(m) != i) {
      GLOG("ERR: FONDO3d: material %u de %ux%u rechazado\n", i, W, H);
      return 1;
    }
    GEMaterial& mat = *g.m_Materiales.GetMaterial(i);
    GEPaleta& pal = *mat.m_pPaleta;
    if (!Lee(pal.GetTripletes(), 768)) return Error(1, "paleta cortada");
    pal.SetTransformacion(nullptr);
    // The second palette row exists only when a filter was given; row 0 holds the unfiltered
    // colours either way.
    if (pFiltro && pal.SetNumFilas(2) != 0) return Error(1, "sin memoria para la paleta");
    pal.CalculaFila(g_FormatoPixel565, 1.0f, 1.0f, 1.0f, 0, 0, 256);
    if (pFiltro) pal.CalculaFilaFiltro(g_FormatoPixel565, *pFiltro, 1.0f, 1, 0, 256);
    // File rows are packed at W bytes but stored 256 bytes apart: with W = 64, row 1 is read right
    // after row 0 and lands at offset 256.
    for (uint32_t y = 0; y < H; ++y)
      if (!Lee(mat.m_pTexels + size_t(y) * 256u, W)) return Error(1, "texels cortados");
    return 0;
  }

  int32_t Materiales() {
    uint32_t M = 0;
    if (!LeeU32(M)) return Error(1, "tabla de materiales cortada");
    if (uint64_t(M) * kMinMaterial > uint64_t(std::max<int64_t>(Restantes(), 0)))
      return Error(1, "tabla de materiales cortada");
    if (g.m_Materiales.Reserva(M) != 0) return Error(1, "sin memoria para los materiales");
    for (uint32_t i = 0; i < M; ++i)
      if (const int32_t r = Material(i)) return r;
    // Polygons come before the materials in the file, so their material numbers can be checked
    // only now.
    for (uint32_t k = 0; k < g.m_uNumPoligonos; ++k)
      if (g.m_pPoligonos[k].m_uMaterial >= M) return Error(1, "poligono con un material que no existe");
    g.m_Materiales.CambiaDisposicion();
    return 0;
  }

  // Returns 0 on success, 5 when the header word cannot be read, the polygon reader's own code for
  // a bad polygon, and 1 for other failures. A null stream returns before the old geometry is
  // released.
  int32_t Ejecuta() {
    if (!s) return 1;
    g.Libera();
    uint32_t magia = 0;
    if (!LeeU32(magia)) return Error(5, "sin cabecera");
    const Disposicion* d = nullptr;
    for (const Disposicion& x : kDisposiciones)
      if (x.uMagia == magia) d = &x;
    if (!d) return Error(1, "cabecera desconocida");
    ApagaTexturaDepuracion();
    uint32_t V = 0, P = 0;
    if (!LeeU32(V) || !LeeU32(P)) return Error(1, "cabecera cortada");
    if (P > kMaxPoligonos) return Error(1, "mas de 65535 poligonos");
    if (const int32_t r = Vertices(V)) return r;
    if (const int32_t r = Poligonos(P, d->bCompacta)) return r;
    Normales();
    if (d->bCompacta)
      if (const int32_t r = Bloques()) return r;
    if (const int32_t r = Materiales()) return r;
    if (!d->bCompacta) {
      g.m_pBloques.reset(new (std::nothrow) TBloqueGeometria[1]);
      if (!g.m_pBloques) return Error(1, "sin memoria para los bloques");
      CopiaCortada(g.m_pBloques[0].szNombre, sizeof g.m_pBloques[0].szNombre, "Base");
      // P was limited to 65535 above, so it fits the 16-bit field.
      g.m_pBloques[0].uFin = uint16_t(P);
      g.m_uNumBloques = 1;
    }
    g.m_uBloquesVisibles0 = g.m_uBloquesVisibles1 = 0xFFFFFFFFu;
    return 0;
  }
};

GEGeometriaFondo::GEGeometriaFondo() = default;
GEGeometriaFondo::~GEGeometriaFondo() { Libera(); }

TAjustesGeometria& GEGeometriaFondo::Ajustes() {
  static TAjustesGeometria s_Ajustes;
  return s_Ajustes;
}

int32_t GEGeometriaFondo::Carga(const char* szFichero, const GEFiltroColor* pFiltro, float fEscala) {
  std::unique_ptr<CStream, CierraStreamFondo> s(
      g_pGestorFicheros && szFichero ? g_pGestorFicheros->Open(szFichero, CStream::MODO_LECTURA, true) : nullptr);
  // The old geometry goes even when the file could not be opened; CargaDeStream then returns 1 for
  // the null stream. The deleter closes the stream on return.
  Libera();
  return CargaDeStream(s.get(), pFiltro, fEscala);
}

int32_t GEGeometriaFondo::CargaDeStream(CStream* pStream, const GEFiltroColor* pFiltro, float fEscala) {
  Carga_ c{pStream, *this, fEscala, pFiltro};
  const int32_t r = c.Ejecuta();
  if (r != 0) {
    // A failed load leaves the geometry empty, never partly filled.
    Libera();
    return r;
  }
  // Set after Ejecuta because the Libera it runs clears the flag.
  m_bFiltro = pFiltro != nullptr;
  GLOG("\nFONDO3d: ESCENARIO CARGADO: %d Poligonos y %d Vertices\n", int32_t(m_uNumPoligonos), int32_t(m_uNumVertices));
  for (uint32_t i = 0; i < m_uNumBloques; ++i) {
    const TBloqueGeometria& b = m_pBloques[i];
    GLOG("FONDO3d: Bloque %s: %d-%d   (%f, %f, %f)\n", b.szNombre, int32_t(b.uPrimero), int32_t(b.uFin), double(b.x),
         double(b.y), double(b.z));
  }
  return 0;
}

void GEGeometriaFondo::Libera() {
  m_pDibujo.reset();
  m_pBloques.reset();
  m_uNumBloques = 0;
  m_pVertices.reset();
  m_uNumVertices = 0;
  // Polygons are cleaned while their count and the pools they point into still exist; both are
  // dropped further down.
  if (m_pPoligonos)
    for (uint32_t i = 0; i < m_uNumPoligonos; ++i) m_pPoligonos[i].Limpia();
  m_pPoligonos.reset();
  m_uNumPoligonos = 0;
  m_pNormales.reset();
  m_Materiales.Libera();
  m_Pools.Libera();
  m_bFiltro = false;
}

int32_t GEGeometriaFondo::BuscaBloque(const char* szNombre) const {
  if (!EstaCargada() || !szNombre) return -1;
  // The first match in table order wins; the result is -1 for a null name, no match or no
  // geometry.
  for (uint32_t i = 0; i < m_uNumBloques; ++i)
    if (IgualesSinCasoN(m_pBloques[i].szNombre, szNombre, sizeof m_pBloques[i].szNombre + 1)) return int32_t(i);
  return -1;
}

namespace {

// Whether polygon k's outline, seen from above, holds (x, y) (even-odd rule on its stored order).
bool ContieneEnPlanta(const GEPoligono3D& pol, const TVector3* v, uint32_t nv, float x, float y) {
  bool dentro = false;
  const uint32_t n = pol.m_uNumVertices;
  // j trails i by one and starts at the last vertex, so the closing edge is tested too.
  for (uint32_t i = 0, j = n - 1; i < n; j = i++) {
    const uint32_t a = uint16_t(pol.m_pIndices[i]), b = uint16_t(pol.m_pIndices[j]);
    if (a >= nv || b >= nv) return false;
    const TVector3 &p = v[a], &q = v[b];
    // The first test passes only when the edge's ends lie on different sides of y, so q.y - p.y is
    // never zero. For the square from (0,0) to (10,10) and point (5,5), only the edge at x = 10
    // lies to the right: one flip, inside.
    if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x) dentro = !dentro;
  }
  return dentro;
}

}  // namespace

// Bit b of the result is set when block b has a polygon over p, more than fMargen above it.
// Without geometry the result is 0.
uint64_t GEGeometriaFondo::BloquesSobre(const TVector3& p, float fMargen) const {
  if (!EstaCargada()) return 0;
  // A polygon whose normal leans this little off the horizontal is a wall: it covers nothing.
  constexpr float kMinNormalZ = 1e-3f;
  uint64_t bloques = 0;
  for (uint32_t b = 0; b < m_uNumBloques && b < kMaxBloques; ++b) {
    const TBloqueGeometria& bl = m_pBloques[b];
    for (uint32_t k = bl.uPrimero; k < bl.uFin && k < m_uNumPoligonos; ++k) {
      const GEPoligono3D& pol = m_pPoligonos[k];
      const TVector3& n = m_pNormales[k];
      // Besides skipping walls, this keeps the division by n.z below away from zero.
      if (pol.m_uNumVertices < 3 || !pol.m_pIndices || std::fabs(n.z) < kMinNormalZ) continue;
      if (!ContieneEnPlanta(pol, m_pVertices.get(), m_uNumVertices, p.x, p.y)) continue;
      const TVector3& a = m_pVertices[uint16_t(pol.m_pIndices[0])];
      // Height of the polygon's plane at p. With a = (0,0,5), n = (0.6,0,0.8) and p at x = 4, y =
      // 0, it is 5 - 2.4 / 0.8 = 2; for p.z = 0 and a margin of 1, 2 > 1 marks the block.
      const float z = a.z - (n.x * (p.x - a.x) + n.y * (p.y - a.y)) / n.z;
      if (z > p.z + fMargen) {
        bloques |= uint64_t(1) << b;
        // One covering polygon settles the block, so the rest of its range is skipped.
        break;
      }
    }
  }
  return bloques;
}

int32_t GEGeometriaFondo::BloqueMasCercano(float x, float y, float z) const {
  if (!EstaCargada()) return -1;
  int32_t mejor = -1;
  float dMejor = 0;
  for (uint32_t i = 0; i < m_uNumBloques; ++i) {
    const TBloqueGeometria& b = m_pBloques[i];
    const float dx = b.x - x, dy = b.y - y, dz = b.z - z;
    // Squared distances order the same as real ones, so no root is needed. The first block is
    // taken through mejor < 0, and on a tie the lower index stays.
    const float d = dx * dx + dy * dy + dz * dz;
    if (mejor < 0 || d < dMejor) mejor = int32_t(i), dMejor = d;
  }
  return mejor;
}
