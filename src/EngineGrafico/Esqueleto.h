#pragma once
// GEEsqueleto: the rigid mesh objects of a posable 3D model and the bones that move them. Each
// object has its vertices, textured polygons and, per bone, the run [first, end) of its vertices
// that the bone moves; each bone its rest position (pivot), parent and name. Read from the
// skeleton block of an animation file; read-only once loaded. At most 64 bones, each after its
// parent, so that bones can be posed in index order.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "EngineGrafico/Poligono3D.h"

class CStream;

struct GEHueso {
  float x = 0, y = 0, z = 0;  // rest position (pivot), model coordinates × the load scale
  uint32_t m_uFlags = 0;      // 0 after loading: bit 0 upright, bit 1 facing the screen
  int32_t m_iPadre = -1;      // −1 for a root
  char m_szNombre[32] = {};   // NUL-terminated
};

// The vertices [uPrimero, uFin) of an object that one bone moves; uPrimero ≥ uFin moves none.
struct GERangoHueso {
  uint32_t uPrimero = 0, uFin = 0;
  bool Vacio() const { return uPrimero >= uFin; }
};

struct GEObjeto3D {
  uint32_t m_uNumVertices = 0;
  uint32_t m_uNumPoligonos = 0;
  std::unique_ptr<TVector3[]> m_pVertices;
  std::unique_ptr<GEPoligono3D[]> m_pPoligonos;  // vertex indices below m_uNumVertices
  std::unique_ptr<GERangoHueso[]> m_pRangos;     // one per bone, ends within the vertices
  char m_szNombre[32] = {};                      // empty when the version stores none
};

class GEEsqueleto {
 public:
  static constexpr uint32_t kMaxHuesos = 64;

  GEEsqueleto() = default;
  ~GEEsqueleto() { Libera(); }
  GEEsqueleto(const GEEsqueleto&) = delete;
  GEEsqueleto& operator=(const GEEsqueleto&) = delete;

  // Reads one skeleton block at the stream's position with the file's version key
  // (ClaveVersionEsqueleto). 0 when read; otherwise, with the skeleton left empty: 1 version 0,
  // 5 short count or object name (or counts the bytes left cannot hold), 6 out of memory, 7 short
  // vertices, 8 a polygon that failed or names a vertex outside its object, 9 a bone that failed,
  // more than 64 bones or a parent not below its bone, 10 a short bone range or one ending past
  // the object's vertices. remapeo (256 entries, may be null) maps polygon materials.
  int32_t Lee(CStream* pStream, float fEscala, uint32_t uVersion, const uint8_t* remapeo = nullptr);
  // Frees everything; N = M = 0.
  void Libera();

  // The first bone / object with this name (case-insensitive), or −1.
  int32_t BuscaHueso(const char* szNombre) const;
  int32_t BuscaObjeto(const char* szNombre) const;

  uint32_t GetNumObjetos() const { return m_uNumObjetos; }
  uint32_t GetNumHuesos() const { return m_uNumHuesos; }
  const GEHueso* GetHueso(uint32_t i) const { return i < m_uNumHuesos ? &m_pHuesos[i] : nullptr; }
  GEHueso* GetHueso(uint32_t i) { return i < m_uNumHuesos ? &m_pHuesos[i] : nullptr; }
  const GEObjeto3D* GetObjeto(uint32_t i) const { return i < m_uNumObjetos ? &m_pObjetos[i] : nullptr; }
  const GEPoolPoligonos& GetPools() const { return m_Pools; }

 private:
  struct Lector;

  uint32_t m_uNumObjetos = 0;
  uint32_t m_uNumHuesos = 0;
  std::unique_ptr<GEHueso[]> m_pHuesos;
  std::unique_ptr<GEObjeto3D[]> m_pObjetos;
  GEPoolPoligonos m_Pools;
};
