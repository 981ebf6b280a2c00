// Reading and look-ups of the skeleton of 3D objects.
#include <algorithm>
#include "Base/BytesLE.h"
#include <cstring>
#include <iterator>
#include <new>

#include "Base/Log.h"
#include "Base/Stream.h"
#include "Base/Texto.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/LectorEsqueleto.h"

// Named, not file-local: the loader's member struct (of a class with external linkage) holds one.
namespace esqueleto_objetos3d {
// What each version stores in an object record; unknown versions read as "1050".
struct VersionObjeto {
  uint32_t uClave;
  bool bNombre, bCompacto;
};
}  // namespace esqueleto_objetos3d

namespace {

using esqueleto_objetos3d::VersionObjeto;
// BuscaVersion falls back on the last row, so "1050" has to stay at the end. The compact flag
// selects the short polygon record.
constexpr VersionObjeto kVersiones[] = {{ClaveVersionEsqueleto("1010"), false, false},
                                        {ClaveVersionEsqueleto("1020"), false, false},
                                        {ClaveVersionEsqueleto("1030"), true, false},
                                        {ClaveVersionEsqueleto("1040"), true, false},
                                        {ClaveVersionEsqueleto("1050"), true, true}};

const VersionObjeto& BuscaVersion(uint32_t clave) {
  for (const VersionObjeto& v : kVersiones)
    if (v.uClave == clave) return v;
  return kVersiones[std::size(kVersiones) - 1];
}

// Smallest records, to refuse counts the bytes left cannot hold before allocating for them.
constexpr uint64_t kMinPoligonoCompacto = 2 + 6, kMinPoligonoCompleto = 8 + 12;
constexpr uint64_t kMinHueso = 16;

// Allocates one element even for n = 0, so a null result can only mean that memory ran out.
// Elements start zeroed or with their defaults.
template <class T>
std::unique_ptr<T[]> ReservaObjetos(size_t n) {
  return std::unique_ptr<T[]>(new (std::nothrow) T[n ? n : 1]());
}

}  // namespace

// Walks the block in stored order: both counts, each object with its vertices, polygons and bone
// ranges, then the bones. The steps return 0 or the error codes of GEEsqueleto::Lee and leave
// partial data behind, which Lee releases.
struct GEEsqueleto::Lector {
  GEEsqueleto& e;
  CStream* s;
  float fEscala;
  const VersionObjeto& version;
  const uint8_t* remapeo;

  // A position past the end gives 0; converted to unsigned, the negative difference would pass
  // every size check.
  uint64_t Restantes() const {
    const int64_t r = int64_t(s->DameTamano()) - s->DamePosicion();
    return r > 0 ? uint64_t(r) : 0;
  }
  // A short read is a failure, and zero bytes succeed without touching the stream.
  bool Lee(void* p, uint64_t n) { return n == 0 || (n <= INT32_MAX && s->Lee(p, int32_t(n)) == int32_t(n)); }
  bool LeeU32(uint32_t& v) {
    uint8_t b[4];
    if (!Lee(b, 4)) return false;
    v = LeeU32LE(b);
    return true;
  }

  // The size check comes before the allocation, so a corrupt count can't ask for huge memory. It
  // is done in 64 bits: 400,000,000 vertices need 4,800,000,000 bytes, which would wrap in 32.
  int32_t Vertices(GEObjeto3D& o, uint32_t V) {
    if (uint64_t(V) * 12u > Restantes()) return 7;
    o.m_pVertices = ReservaObjetos<TVector3>(V);
    std::unique_ptr<uint8_t[]> bytes = ReservaObjetos<uint8_t>(size_t(V) * 12u);
    if (!o.m_pVertices || !bytes) return 6;
    if (!Lee(bytes.get(), uint64_t(V) * 12u)) return 7;
    for (uint32_t i = 0; i < V; ++i) {
      const uint8_t* b = bytes.get() + size_t(i) * 12u;
      o.m_pVertices[i] = TVector3{LeeF32LE(b) * fEscala, LeeF32LE(b + 4) * fEscala, LeeF32LE(b + 8) * fEscala};
    }
    // Set once the data is in, and needed by Poligonos and Rangos as their upper limit.
    o.m_uNumVertices = V;
    return 0;
  }

  int32_t Poligonos(GEObjeto3D& o, uint32_t F) {
    // A lower bound per record: 100 polygons need at least 800 bytes when compact and 2000 when
    // complete.
    const uint64_t minimo = version.bCompacto ? kMinPoligonoCompacto : kMinPoligonoCompleto;
    if (uint64_t(F) * minimo > Restantes()) return 8;
    o.m_pPoligonos = ReservaObjetos<GEPoligono3D>(F);
    if (!o.m_pPoligonos) return 6;
    o.m_uNumPoligonos = F;
    for (uint32_t k = 0; k < F; ++k) {
      GEPoligono3D& p = o.m_pPoligonos[k];
      GELectorPoligono lector;
      lector.Init(&e.m_Pools, s, &p);
      if (lector.Lee(version.bCompacto, remapeo) != 0) return 8;
      const int16_t* idx = e.m_Pools.Indices(p.m_uOffIndices);
      // Indices are signed 16-bit, so negatives are refused before the unsigned comparison.
      for (uint32_t i = 0; i < p.m_uNumVertices; ++i)
        if (idx[i] < 0 || uint32_t(idx[i]) >= o.m_uNumVertices) return 8;
    }
    return 0;
  }

  int32_t Rangos(GEObjeto3D& o) {
    for (uint32_t b = 0; b < e.m_uNumHuesos; ++b) {
      TEnlaceEsqueleto enlace;
      LectorEnlaceEsqueleto lector;
      lector.Init(s, &enlace);
      // Checking the end is enough: a start at or past it makes the range empty, and any other
      // start lies below it. With 100 vertices, [90, 100) passes and an end of 101 fails.
      if (lector.Lee() != 0 || enlace.b > o.m_uNumVertices) return 10;
      o.m_pRangos[b] = GERangoHueso{enlace.a, enlace.b};
    }
    return 0;
  }

  int32_t Objeto(GEObjeto3D& o) {
    uint32_t V = 0, F = 0;
    if (!LeeU32(V) || !LeeU32(F)) return 5;
    o.m_pRangos = ReservaObjetos<GERangoHueso>(e.m_uNumHuesos);
    if (!o.m_pRangos) return 6;
    if (version.bNombre) {
      if (!Lee(o.m_szNombre, sizeof o.m_szNombre)) return 5;
      // The 32 bytes come raw from the stream and may fill the array without a terminator.
      o.m_szNombre[sizeof o.m_szNombre - 1] = '\0';
    }
    // Vertices must come before polygons, both by their place in the stream and because the index
    // check needs the vertex count.
    if (const int32_t r = Vertices(o, V)) return r;
    if (const int32_t r = Poligonos(o, F)) return r;
    return Rangos(o);
  }

  int32_t Huesos(uint32_t uClave) {
    for (uint32_t i = 0; i < e.m_uNumHuesos; ++i) {
      TNodoEsqueleto nodo;
      LectorNodoEsqueleto lector;
      lector.Init(s, &nodo, fEscala);
      if (lector.Lee(uClave) != 0) return 9;
      const int32_t padre = static_cast<int32_t>(nodo.uValor);
      // Bone 3 may have parent 0, 1, 2 or -1, which is stored as 0xFFFFFFFF; bone 0 can only be a
      // root.
      if (padre != -1 && (padre < 0 || uint32_t(padre) >= i)) return 9;  // bones are posed after their parent
      GEHueso& h = e.m_pHuesos[i];
      h.x = nodo.x, h.y = nodo.y, h.z = nodo.z;
      h.m_uFlags = 0;
      h.m_iPadre = padre;
      std::memcpy(h.m_szNombre, nodo.szNombre, sizeof h.m_szNombre);
    }
    return 0;
  }

  int32_t Ejecuta(uint32_t uClave) {
    uint32_t N = 0, M = 0;
    if (!LeeU32(N) || !LeeU32(M)) return 5;
    if (M > kMaxHuesos) return 9;
    // Each object takes at least its two counts plus 8 bytes per bone range: 2 objects and 10
    // bones need 2 × 88 + 160 = 336 bytes. The limit on M is tested first, which also keeps this
    // product within 64 bits.
    if (uint64_t(N) * (8u + 8u * uint64_t(M)) + uint64_t(M) * kMinHueso > Restantes()) return 5;
    e.m_pHuesos = ReservaObjetos<GEHueso>(M);
    e.m_pObjetos = ReservaObjetos<GEObjeto3D>(N);
    if (!e.m_pHuesos || !e.m_pObjetos || e.m_Pools.Init(2000, 2000) != 0) return 6;
    // The bone count is needed now, long before the bones are read, because every object stores
    // one range per bone.
    e.m_uNumObjetos = N, e.m_uNumHuesos = M;
    int32_t r = 0;
    for (uint32_t i = 0; i < N && r == 0; ++i) r = Objeto(e.m_pObjetos[i]);
    if (r == 0) {
      // Polygons are resolved only after all objects are read and the pools compacted; until then
      // they are reached by offset.
      e.m_Pools.Compacta();
      for (uint32_t i = 0; i < N; ++i)
        for (uint32_t k = 0; k < e.m_pObjetos[i].m_uNumPoligonos; ++k) e.m_Pools.ResuelvePoligono(e.m_pObjetos[i].m_pPoligonos[k]);
    }
    const int32_t n16 = e.m_Pools.GetNumIndices(), n32 = e.m_Pools.GetNumCoords();
    GLOG("INF: Esqueleto (%s) NumEntradas: %d BytesUsados: %d \n", N ? e.m_pObjetos[0].m_szNombre : "", n16,
         3 * n16 + 4 * n32);
    if (r == 0) r = Huesos(uClave);
    return r;
  }
};

// Any earlier skeleton is dropped first, even if the new read fails. An unknown non-zero version
// gets the "1050" object layout, while the bones are read with the original key.
int32_t GEEsqueleto::Lee(CStream* pStream, float fEscala, uint32_t uVersion, const uint8_t* remapeo) {
  Libera();
  if (uVersion == 0) return 1;
  if (!pStream) return 5;
  Lector l{*this, pStream, fEscala, BuscaVersion(uVersion), remapeo};
  const int32_t r = l.Ejecuta(uVersion);
  if (r != 0) Libera();
  return r;
}

void GEEsqueleto::Libera() {
  m_pObjetos.reset();
  m_pHuesos.reset();
  m_Pools.Libera();
  m_uNumObjetos = m_uNumHuesos = 0;
}

int32_t GEEsqueleto::BuscaHueso(const char* szNombre) const {
  for (uint32_t i = 0; i < m_uNumHuesos; ++i)
    if (IgualesSinCasoN(m_pHuesos[i].m_szNombre, szNombre, sizeof m_pHuesos[i].m_szNombre)) return int32_t(i);
  return -1;
}

// Versions "1010" and "1020" store no object names, so there a search for a non-empty name gives
// -1.
int32_t GEEsqueleto::BuscaObjeto(const char* szNombre) const {
  for (uint32_t i = 0; i < m_uNumObjetos; ++i)
    if (IgualesSinCasoN(m_pObjetos[i].m_szNombre, szNombre, sizeof m_pObjetos[i].m_szNombre)) return int32_t(i);
  return -1;
}
