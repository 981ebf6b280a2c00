/*
 * Loads polygon records from a stream into two growing arrays shared by an object's polygons. Lee
 * reserves room through Reserva and fills it, while the record keeps offsets rather than pointers.
 * Once loading ends, and after Compacta if it is used, ResuelvePoligono turns the offsets into
 * pointers. Init must succeed first, since Reserva refuses a pool that is not initialised.
 */
#include "EngineGrafico/Poligono3D.h"
#include "Base/BytesLE.h"

#include <cstring>

#include "Base/MatematicaDet.h"
#include "Base/Stream.h"

namespace {

bool LeeBytes(CStream* s, uint8_t* b, int32_t n) { return s->Lee(b, n) == n; }

// A float coordinate of the full form: × 4096 truncated toward zero, kept in 16 bits.
int16_t CoordDeFloat(uint32_t bits) {
  // memcpy reinterprets the bits without breaking aliasing rules. 1.5 gives 6144; only values from
  // −8 to just under 8 fit the 16 bits.
  float f;
  std::memcpy(&f, &bits, 4);
  return static_cast<int16_t>(det::to_int32(static_cast<double>(f * 4096.0f)));
}

}  // namespace

// Starts by releasing, so a second Init discards every earlier entry and stales its offsets.
int32_t GEPoolPoligonos::Init(int32_t capacidad, int32_t paso) {
  Libera();
  const int32_t p = paso > 0 ? paso : 1;
  const bool ok = m_Indices.Init(capacidad, p) && m_Coords.Init(capacidad, p);
  if (!ok) {
    Libera();
    return 1;
  }
  m_bInicializado = true;
  return 0;
}

bool GEPoolPoligonos::Reserva(GEPoligono3D& p, uint32_t n) {
  if (!m_bInicializado || n == 0) return false;
  const int32_t a = m_Indices.Anade(static_cast<int32_t>(n));
  if (a < 0) return false;
  const int32_t b = m_Coords.Anade(static_cast<int32_t>(n));
  if (b < 0) return false;
  p.m_uOffIndices = static_cast<uint32_t>(a);
  p.m_uOffCoords = static_cast<uint32_t>(b);
  return true;
}

void GEPoolPoligonos::Compacta() {
  m_Indices.Compacta();
  m_Coords.Compacta();
}

bool GEPoolPoligonos::ResuelvePoligono(GEPoligono3D& p) {
  p.m_pIndices = nullptr;
  p.m_pCoords = nullptr;
  // 64-bit sums keep a huge offset from wrapping past the bounds test: 0xFFFFFFFF + 1 would be 0
  // in 32 bits.
  const uint64_t n = p.m_uNumVertices;
  if (n == 0 || p.m_uOffIndices + n > uint64_t(m_Indices.Num()) || p.m_uOffCoords + n > uint64_t(m_Coords.Num()))
    return false;
  p.m_pIndices = Indices(p.m_uOffIndices);
  p.m_pCoords = Coords(p.m_uOffCoords);
  return true;
}

void GEPoolPoligonos::Libera() {
  m_Indices.Libera();
  m_Coords.Libera();
  m_bInicializado = false;
}

int32_t GELectorPoligono::Init(GEPoolPoligonos* pPools, CStream* pStream, GEPoligono3D* pPoligono) {
  if (!pPools || !pPoligono) return 4;
  if (!pStream) return 2;
  m_pPools = pPools, m_pStream = pStream, m_pPoligono = pPoligono;
  return 0;
}

int32_t GELectorPoligono::Lee(bool compacto, const uint8_t* remapeo) {
  if (!m_pPools || !m_pPoligono) return 4;
  if (!m_pStream) return 2;
  GEPoligono3D& p = *m_pPoligono;
  // Stays 0 until the last vertex is read, so ResuelvePoligono rejects a record whose read failed
  // part way.
  p.m_uNumVertices = 0;
  uint8_t cab[8];
  const int32_t tamCab = compacto ? 2 : 8;
  if (!LeeBytes(m_pStream, cab, tamCab)) return 5;
  const uint32_t n = cab[0];  // the low 8 bits in both forms
  const uint8_t material = compacto ? cab[1] : cab[4];
  p.m_uMaterial = remapeo ? remapeo[material] : material;
  if (n == 0 || !m_pPools->Reserva(p, n)) return 6;
  // Taken only after Reserva, which may grow the arrays.
  int16_t* indices = m_pPools->Indices(p.m_uOffIndices);
  TCoordTextura* coords = m_pPools->Coords(p.m_uOffCoords);
  for (uint32_t i = 0; i < n; ++i) {
    // With n = 3, file vertices 0, 1, 2 land in slots 2, 1, 0, indices and coordinates alike.
    const uint32_t k = n - 1 - i;
    uint8_t b[12];
    if (compacto) {
      if (!LeeBytes(m_pStream, b, 2)) return 7;
      indices[k] = static_cast<int16_t>(b[0] | (b[1] << 8));
      if (!LeeBytes(m_pStream, b + 2, 4)) return 8;
      coords[k].u = static_cast<int16_t>(b[2] | (b[3] << 8));
      coords[k].v = static_cast<int16_t>(b[4] | (b[5] << 8));
    } else {
      if (!LeeBytes(m_pStream, b, 4)) return 7;
      indices[k] = static_cast<int16_t>(LeeU32LE(b) & 0xFFFFu);
      if (!LeeBytes(m_pStream, b + 4, 8)) return 8;
      coords[k].u = CoordDeFloat(LeeU32LE(b + 4));
      coords[k].v = CoordDeFloat(LeeU32LE(b + 8));
    }
  }
  p.m_uNumVertices = static_cast<uint8_t>(n);
  return 0;
}
