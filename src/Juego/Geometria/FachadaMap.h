#pragma once
// The facade map: a facade's own 2-D coordinates (u along the base from the left base point, v
// upwards from the left base point's height) and the rectangles on its face that climbing units
// go round. STAND-IN(subsystem 15): the coordinates, the rectangles with their units, the saved
// part the facade writes, and the walks the facade's own operations use (round rectangles, to the
// sides, up and down, clamping onto the face); bands and compiling come with the facade path
// finder.
#include <cstdint>
#include <vector>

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

  // Takes its frame from the facade. 0 on success.
  int32_t Init(const Fachada& fachada);
  void SetFachada(const Fachada* pFachada) { m_pFachada = pFachada; }
  void CalculaConexiones(const Fachada& /*fachada*/) {}
  void Compila() {}
  void Libera();

  void DistanciaABase(const TVector3& p, float& u, float& v) const;
  // The world point on the face, and 12 units in front of it.
  void AMundoEnFachada(float u, float v, TVector3& p) const;
  void AMundo(float u, float v, TVector3& p) const;
  // Whether u lies within 0.1 of a forbidden band; moved to the nearer edge then.
  bool AjustaAIntervalo(float& u) const;
  // On the face (within its base length and side heights) and outside every rectangle.
  bool PuntoEnCara(const TVector3& p) const;
  // A point inside the outline but in a rectangle leaves it by the nearest side, 0.1 beyond; one
  // outside the outline is brought onto it (iSegmentoSup: the upper edge it lands on, from 0).
  // The found point comes back 12 units in front of the face; otherwise p itself and -1.
  void PuntoValido(const TVector3& p, TVector3& vSalida, int32_t& iSegmentoSup) const;

  // The walks, in map coordinates (x = u, y = v).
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

  // Corners in world coordinates on the face; the new rectangle's number, -1 on failure.
  int32_t AnadeRectangulo(const TVector3& vSupIzq, const TVector3& vInfDer);
  int32_t AnadeRectanguloBajo(const TVector3& vSupIzq, const TVector3& vInfDer);
  int32_t AnadeRectanguloPuerta(const TVector3& vSupIzq, const TVector3& vInfDer);
  void AnadeBichoARectangulo(int32_t iRect, CBicho* pBicho);
  void AnadeBichosARectangulo(int32_t iRect, const std::vector<CBicho*>& bichos);

  const std::vector<TRectangulo>& GetRectangulos() const { return m_Rectangulos; }
  bool EsValido() const { return m_bValido != 0; }
  int32_t GrabaCarga(bool bGraba, CStreamGrabacarga* pStream);

 private:
  int32_t NuevoRectangulo(int32_t iTipo, const TVector3& a, const TVector3& b);
  bool PuntoTangente(const TRectangulo& r, const TVector2& desde, const TVector2& hasta, TVector2& t) const;
  // The outline's point above (or on the base below) u: the edge's index, -1 when none spans u.
  int32_t ProyectaEnContorno(float u, bool bArriba, TVector2& p) const;

  const Fachada* m_pFachada = nullptr;
  uint8_t m_bValido = 0;
  TVector3 m_vOrigen{0, 0, 0};
  TVector2 m_vDir{1, 0};    // unit base direction in plan
  TVector2 m_vNormal{0, -1};  // unit outward normal in plan
  float m_fMinU = 0, m_fMinV = 0, m_fMaxU = 0, m_fMaxV = 0;
  std::vector<TVector2> m_Contorno;
  std::vector<TVector2> m_Bandas;
  std::vector<TRectangulo> m_Rectangulos;
  uint8_t m_bFlag = 0;
  int32_t m_iSiguienteId = 0;
};
