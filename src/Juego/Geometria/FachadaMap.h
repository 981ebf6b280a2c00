#pragma once
// The facade map: a facade's own flat coordinates (u along the base from the left base point,
// clamped to the base; v upwards from the left base point's height), its outline in them, the
// rectangles on its face that climbing units go round (windows, doors, low ones standing on the
// base) with the units tied to them, and the bands of the base where the facade cannot be entered
// from the ground. Rectangles and bands are added while the facade reads itself and take effect
// once the map is compiled; afterwards the map is read-only. Main thread only.
#include <cstdint>
#include <vector>

#include "Base/Poligono2D.h"
#include "Base/Vectores.h"

class CBicho;
class CStreamGrabacarga;
class Fachada;

class FachadaMap {
 public:
  enum ETipoRectangulo : int32_t { RECT_PUERTA = 0, RECT_NORMAL = 1, RECT_BAJO = 2 };
  struct TRectangulo {
    int32_t iId = 0;
    int32_t iTipo = RECT_NORMAL;
    float u1 = 0, v1 = 0;  // upper-left corner
    float u2 = 0, v2 = 0;  // lower-right corner
    std::vector<CBicho*> bichos;
  };

  // Takes its frame and outline from the facade (what it held before is released). 1 for a null
  // facade, else 0 (an outline that cannot be built leaves the map without one).
  int32_t Init(const Fachada* pFachada);
  // The owner again (after a load): the frame is taken from its base points.
  void SetFachada(const Fachada* pFachada);
  // Makes the pending bands and rectangles the map's, once; 1 when out of memory.
  int32_t Compila();
  // Every window tied to a rectangle, and its sister, learn the facade they lie on.
  void AvisaVentanas() const;
  void Libera();

  void DistanciaABase(const TVector3& p, float& u, float& v) const;
  // The same without clamping u to the base: beyond its ends u runs on (below 0, past its length).
  void ProyeccionLibre(const TVector3& p, float& u, float& v) const;
  // The world point on the face, and 12 units in front of it.
  void AMundoEnFachada(float u, float v, TVector3& p) const;
  void AMundo(float u, float v, TVector3& p) const;
  // The outline's extent in u and in v.
  void Extension(float& fAncho, float& fAlto) const;
  // Whether u (not negative) lies in a band widened by 0.1 on each side; u is then moved to the
  // nearer widened end (the right one on a tie).
  bool AjustaAIntervalo(float& u) const;
  // On the face (within the outline's extent) and outside every rectangle.
  bool PuntoEnCara(const TVector3& p) const;
  // Outside every rectangle (doors and low ones reach down below the base).
  bool LibreDeRectangulos(const TVector3& p) const;
  // Above the base line, outside the outline and less than 100 below the upper edge over it.
  bool CercaDeCima(const TVector3& p) const;
  // A point inside the outline but in a rectangle leaves it by the nearest side, 0.1 beyond; one
  // outside the outline is brought onto it (iSegmentoSup: the upper edge it lands on, from 0).
  // The found point comes back 12 units in front of the face; otherwise p itself and -1.
  void PuntoValido(const TVector3& p, TVector3& vSalida, int32_t& iSegmentoSup) const;

  // The walks, in map coordinates (x = u, y = v), over the compiled rectangles.
  // The first rectangle with u1 <= u <= u2 and v2 <= v <= v1, or null.
  const TRectangulo* RectanguloEnPunto(const TVector2& p) const;
  // Whether segment p0-p1 crosses the rectangle's edges (doors and low ones reach down to v = -5);
  // the crossing nearest p0, moved fMargen out of the rectangle, in pCruce when given.
  bool CruzaRectangulo(const TRectangulo& r, const TVector2& p0, const TVector2& p1, TVector2* pCruce,
                       float fMargen) const;
  // The rectangle crossed nearest p0; null, at once, when either end lies in a rectangle.
  const TRectangulo* PrimerRectangulo(const TVector2& p0, const TVector2& p1, TVector2* pCruce, float fMargen) const;
  // The point to head for from `desde` towards `hasta`, round the rectangles in the way: 0; 1 (and
  // `hasta`) when 100 steps do not clear the way.
  int32_t CalcPuntoParcial(const TVector2& desde, const TVector2& hasta, TVector2& parcial) const;
  // Sideways from p until a rectangle (stopped 0.1 short, bLibre false) or the outline; bEnLado
  // when the outline edge met is a side.
  int32_t BordeHorizontal(const TVector2& p, bool bDerecha, TVector2& salida, bool& bLibre, bool& bEnLado) const;
  // Up or down from p until a rectangle or the outline: going up, the upper edge met (from 0, -1
  // when a rectangle stops it); going down the base, 12.74 above it, and pAlcanzado set. 1 when
  // no edge spans p's u, or for arguments that do not fit the direction.
  int32_t BordeVertical(const TVector2& p, bool bArriba, TVector2& salida, int32_t* pSegmentoSup,
                        bool* pAlcanzado) const;

  // Corners in world coordinates on the face; the new rectangle's id, -1 when refused. A low or
  // door rectangle also closes its base band to climbers from the ground, and is refused when the
  // band is empty or touches a band already added.
  int32_t AnadeRectangulo(const TVector3& vSupIzq, const TVector3& vInfDer);
  int32_t AnadeRectanguloBajo(const TVector3& vSupIzq, const TVector3& vInfDer);
  int32_t AnadeRectanguloPuerta(const TVector3& vSupIzq, const TVector3& vInfDer);
  bool SolapaIntervalo(const TRectangulo& r) const;
  // Ties units to a rectangle not compiled yet; false when compiled or the id is unknown (the
  // rectangle then keeps no unit of the list).
  bool AnadeBichoARectangulo(int32_t iRect, CBicho* pBicho);
  bool AnadeBichosARectangulo(int32_t iRect, const std::vector<CBicho*>& bichos);

  const std::vector<TRectangulo>& GetRectangulos() const { return m_Rectangulos; }
  const std::vector<TVector2>& GetIntervalos() const { return m_Intervalos; }
  const std::vector<TVector2>& GetContorno() const { return m_Contorno; }
  bool EsValido() const { return m_bValido != 0; }
  bool EstaCompilado() const { return m_bCompilado != 0; }
  // The saved form (inside the facade's). A failure releases the whole map. 0 on success.
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream);

 private:
  int32_t NuevoRectangulo(int32_t iTipo, const TVector3& a, const TVector3& b);
  void TomaMarco();
  bool ConstruyeContorno();
  bool RehaceContorno();
  bool PuntoTangente(const TRectangulo& r, const TVector2& desde, const TVector2& hasta, TVector2& t) const;
  // The outline's point above (or on the base below) u: the edge's index, -1 when none spans u.
  int32_t ProyectaEnContorno(float u, bool bArriba, TVector2& p) const;

  const Fachada* m_pFachada = nullptr;
  uint8_t m_bValido = 0;
  // The frame, from the facade's base points: the left point, the unit base direction and the
  // unit outward (right) normal in plan, and the base's length in plan.
  TVector3 m_vOrigen{0, 0, 0};
  TVector2 m_vDir{1, 0};
  TVector2 m_vNormal{0, -1};
  float m_fLargo = 0;
  float m_fMinU = 0, m_fMinV = 0, m_fMaxU = 0, m_fMaxV = 0;
  std::vector<TVector2> m_Contorno;
  CPoligono2D m_Poligono;
  std::vector<TVector2> m_Intervalos;
  std::vector<TRectangulo> m_Rectangulos;
  std::vector<TRectangulo> m_RectangulosPendientes;
  std::vector<TVector2> m_IntervalosPendientes;
  uint8_t m_bCompilado = 0;
  int32_t m_iSiguienteId = 0;
};
