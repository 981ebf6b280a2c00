#pragma once
// The facade map: a facade's own 2-D coordinates (u along the base from the left base point, v
// upwards from the left base point's height) and the rectangles on its face that climbing units
// go round. STAND-IN(subsystem 15): the coordinates, the rectangles with their units and the
// saved part the facade writes; outline, bands and the walks round rectangles come with the
// facade path finder.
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
  // The point clamped to the face's extent, 12 units in front of it, and the outline edge it
  // leans on (-1: the edges come with the path finder). False without a frame.
  bool AjustaPunto(const TVector3& p, TVector3& vSalida, int32_t& iArista) const;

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
