#pragma once
// The textured polygon record of the background geometry and of model meshes, the pools that
// hold the vertex indices and texture coordinates of all polygons of an object, and the reader of
// one polygon record in either file form.
#include <cstdint>

#include "Base/ArrayDin.h"

class CStream;

// Texture coordinates with 12 fractional bits (4096 is once across the texture).
struct TCoordTextura {
  int16_t u = 0, v = 0;
};

struct GEPoligono3D {
  // Pointers into the pools once they are resolved; null before.
  int16_t* m_pIndices = nullptr;
  TCoordTextura* m_pCoords = nullptr;
  // Where the entries lie in the pools while the object is being loaded.
  uint32_t m_uOffIndices = 0;
  uint32_t m_uOffCoords = 0;
  uint8_t m_uNumVertices = 0;  // 0: a record that failed to load
  uint8_t m_uMaterial = 0;

  void Limpia() { m_uNumVertices = 0; }
};

class GEPoolPoligonos {
 public:
  // Both arrays with `capacidad` entries (none for 0) growing by `paso` (0 counts as 1). 0, or 1
  // when either cannot be had.
  int32_t Init(int32_t capacidad, int32_t paso);
  // Reserves n entries in each array: false (polygon untouched) when either cannot grow.
  bool Reserva(GEPoligono3D& p, uint32_t n);
  // Shrinks both arrays to their used size.
  void Compacta();
  // Turns a loaded record's offsets into pointers; false (pointers left null) for n = 0 or entries
  // that do not lie inside the arrays.
  bool ResuelvePoligono(GEPoligono3D& p);
  void Libera();

  bool EstaInicializado() const { return m_bInicializado; }
  int32_t GetNumIndices() const { return m_Indices.Num(); }
  int32_t GetNumCoords() const { return m_Coords.Num(); }
  int16_t* Indices(uint32_t off) { return m_Indices.Datos() + off; }
  TCoordTextura* Coords(uint32_t off) { return m_Coords.Datos() + off; }

 private:
  bool m_bInicializado = false;
  CArrayDin<int16_t> m_Indices;
  CArrayDin<TCoordTextura> m_Coords;
};

// Reads one polygon: full form {u32 n (low 8 bits), u32 material (low 8 bits), n × {u32 vertex
// (low 16 bits), f32 u, f32 v}} or compact form {u8 n, u8 material, n × {u16 vertex, i16 u, i16 v}},
// little-endian. Vertices are stored in the reverse of their file order.
class GELectorPoligono {
 public:
  // 0; 4 without pools or record, 2 without a stream. None is owned.
  int32_t Init(GEPoolPoligonos* pPools, CStream* pStream, GEPoligono3D* pPoligono);
  // 0 when read; 5 short count or material, 6 no vertices or no pool room (n left 0), 7 short
  // vertex index, 8 short texture coordinate. The material goes through `remapeo` (256 entries)
  // when given.
  int32_t Lee(bool compacto, const uint8_t* remapeo = nullptr);

 private:
  GEPoolPoligonos* m_pPools = nullptr;
  CStream* m_pStream = nullptr;
  GEPoligono3D* m_pPoligono = nullptr;
};
