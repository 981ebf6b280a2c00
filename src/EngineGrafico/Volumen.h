#pragma once
// Volumes and depth order. Every visual entity and every scenery volume has a GEVolumen (an upright
// cylinder, or an upright prism over a polygon with a flat or sloped top); per camera view it is
// projected once into a GEComparable (screen rectangle and silhouette, and the volume in a ground
// frame turned with the camera), and two comparables are ordered front or behind.
#include <cstdint>
#include <memory>

#include "Base/Poligono2D.h"
#include "EngineGrafico/Visual.h"

class GEEntidadVisual;
template <class T>
class CLista;

class GEComparable;

class GEVolumen {
 public:
  static constexpr uint32_t TIPO_NINGUNO = 0, TIPO_CILINDRO = 1, TIPO_PRISMA = 2;
  static constexpr uint32_t MASCARA_TIPO = 0xF;
  static constexpr uint32_t FLAG_INCLINADO = 0x10;
  static constexpr uint32_t PRIORIDAD_DELANTE = 0x100, PRIORIDAD_DETRAS = 0x200;
  // The projection keeps per-vertex screen values for this many vertices.
  static constexpr uint32_t MAX_VERTICES = 100;

  GEVolumen() = default;
  GEVolumen(const GEVolumen&) = delete;
  GEVolumen& operator=(const GEVolumen&) = delete;

  void SetCilindro(float fRadio, float fAltura);
  // A prism of n zeroed points (kept when it already is a prism of n points); the plane, when
  // given, as SetPlano. 0, or 1 when n is above MAX_VERTICES (logged, nothing changed) or the
  // points cannot be had.
  int32_t SetPoligono(uint32_t n, const float* pPlano);
  // Top plane a x + b y + c z + d = 0 in the volume's own frame. c = 0 keeps the old plane (logged).
  void SetPlano(float a, float b, float c, float d);
  void SetAltura(float h);
  // 1 in front, -1 behind, anything else clears the priority.
  void SetPrioridad(int32_t p);
  void Libera();

  // Projects the volume standing at `pos` with heading `uAngulo` into `comp` for the viewer; 0 when
  // projected and meeting the clip rectangle (when one is given), 1 otherwise.
  int32_t Proyecta(GEComparable& comp, const TVector3& pos, uint32_t uAngulo, const TRegistroVisor& visor,
                   const TRectVista* pClip) const;

  uint32_t GetTipo() const { return m_uFlags & MASCARA_TIPO; }

  uint32_t m_uFlags = 0;
  float m_fRadio = 0, m_fAltura = 0;  // cylinder
  uint32_t m_uNumPuntos = 0;          // prism
  std::unique_ptr<TVector2[]> m_pPuntos;
  float m_afPlano[4] = {0, 0, 1, 0};

 private:
  int32_t ProyectaCilindro(GEComparable& comp, const TVector3& pos, const TRegistroVisor& visor,
                           const TRectVista* pClip) const;
  int32_t ProyectaPrisma(GEComparable& comp, const TVector3& pos, uint32_t uAngulo, const TRegistroVisor& visor,
                         const TRectVista* pClip) const;
};

// A prism edge line in the ground frame: A x + B y + C.
struct TLineaArista {
  float A, B, C;
};

class GEComparable {
 public:
  GEComparable() = default;
  GEComparable(const GEComparable&) = delete;
  GEComparable& operator=(const GEComparable&) = delete;

  void Libera();
  // -1 when the ground-frame point lies above the top, 1 when below the base, 0 otherwise.
  int32_t PuntoDetras(const TVector3& p) const;
  // -1 when A lies behind B (A is drawn first), 1 when in front, 0 when no order is found.
  static int32_t Compara(const GEComparable& a, const GEComparable& b);
  // The rectangles meet and either both are cylinders or the silhouettes overlap.
  static bool Solapan(const GEComparable& a, const GEComparable& b);

  uint32_t GetTipo() const { return m_uFlags & GEVolumen::MASCARA_TIPO; }
  bool EsInclinado() const { return (m_uFlags & GEVolumen::FLAG_INCLINADO) != 0; }
  // Plane value a x + b y + c z + d of a ground-frame point.
  float ValorPlano(float x, float y, float z) const {
    return m_Plano[0] * x + m_Plano[1] * y + m_Plano[2] * z + m_Plano[3];
  }

  int32_t m_iMarca = 0;
  uint32_t m_uFlags = 0;
  TVector3 m_vPos{0, 0, 0};
  float m_Plano[4] = {0, 0, 1, 0};
  TRectVista m_Rect{0, 0, 0, 0};
  CPoligono2DAristas m_Contorno;
  float m_fRadio = 0;
  uint32_t m_nVertices = 0;
  std::unique_ptr<TLineaArista[]> m_aAristas;
  TVector2 m_vIzquierdo{0, 0}, m_vDerecho{0, 0};
  float m_fTecho = 0;
};

// Two rectangles meet when, on each axis, the start of one lies in [start, start + size) of the other.
inline bool RectsSolapan(const TRectVista& a, const TRectVista& b) {
  // s2 in [s1, s1 + n1): the unsigned difference wraps past n1 whenever s2 < s1.
  auto eje = [](int32_t s1, int32_t n1, int32_t s2, int32_t n2) {
    return (n1 > 0 && uint32_t(s2) - uint32_t(s1) < uint32_t(n1)) || (n2 > 0 && uint32_t(s1) - uint32_t(s2) < uint32_t(n2));
  };
  return eje(a.x, a.w, b.x, b.w) && eje(a.y, a.h, b.y, b.h);
}

// One visible entity of a depth sort.
struct TNodoOrden {
  GEEntidadVisual* pEntidad;
  int32_t iPuntos;
  TNodoOrden* pSiguiente;
  TNodoOrden* pUltimo;        // of the group, kept in its first node
  TRectVista rectGrupo;         // kept in the group's first node: covers every member's rectangle
  TRectVista rect;              // the entity's comparable's rectangle
};

// The result of a depth sort: the node array (owned) and the head of the sorted chain, drawn from
// the head. bValida is false when the node array could not be had.
struct TListaOrdenada {
  std::unique_ptr<TNodoOrden[]> aNodos;
  TNodoOrden* pCabeza = nullptr;
  bool bValida = false;
};

// Depth sort of the visible entities of a list for view `iVista`.
TListaOrdenada OrdenaLista(CLista<GEEntidadVisual*>& lista, int32_t iVista, const TRegistroVisor& visor,
                           const TRectVista* pClip);
