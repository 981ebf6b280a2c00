#pragma once
// Collision volumes: a vertical cylinder ("Cilindro"), a convex vertical prism stored clockwise
// ("Poligono") or a vertical line ("Punto"), each with a height above its base. A volume has no
// position of its own: every test takes it with a position (z is the base) and a binary angle,
// which only polygons use (through their cached placed outline). Tests dispatch on the kind
// number. The world, units, dummies, doors and proximity zones own them. Main thread only.
#include <cmath>
#include <cstdint>
#include <memory>

#include "Base/BloquesReservados.h"
#include "Base/Poligono2D.h"
#include "Base/Vectores.h"

class CMsb;
class CStreamGrabacarga;
class GECamara;

class CVolumenColision : public ConBloquesReservados {
 public:
  enum ETipo : int32_t { VOL_BASE = 0, VOL_CILINDRO = 1, VOL_POLIGONO = 2, VOL_PUNTO = 3 };

  CVolumenColision() = default;
  virtual ~CVolumenColision() = default;
  CVolumenColision(const CVolumenColision&) = delete;
  CVolumenColision& operator=(const CVolumenColision&) = delete;

  // ALTURA required (else invalid, 1). 0 on success.
  virtual int32_t InitDeMsb(const CMsb* pNodo);
  virtual void Libera() { m_bValido = 0; }
  // uint8 valid; when valid the kind and the height, then the kind's data. 0 on success.
  virtual int32_t grabacarga(int32_t bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bValido = 0;
  int32_t m_eTipo = VOL_BASE;
  float m_fAltura = 0.0f;  // ALTURA

 protected:
  int32_t LeeAltura(const CMsb* pNodo, int32_t eTipo);
};

class Cilindro : public CVolumenColision {
 public:
  Cilindro() { m_eTipo = VOL_CILINDRO; }
  int32_t InitDeMsb(const CMsb* pNodo) override;
  int32_t grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) override;
  // For volumes built in code. Always 0.
  int32_t Init(float fAltura, float fRadio);

  float m_fRadio = 0.0f;  // RADIO
};

class Punto : public CVolumenColision {
 public:
  Punto() { m_eTipo = VOL_PUNTO; }
  int32_t InitDeMsb(const CMsb* pNodo) override;
};

class Poligono : public CVolumenColision {
 public:
  Poligono() { m_eTipo = VOL_POLIGONO; }
  // VERTICES (convex; reordered clockwise), VERTICES_CLOCKWISE_NOARRASCAR and
  // VERTICES_ANTICLOCKWISE_NOARRASCAR (indices in the order the data gives the vertices).
  int32_t InitDeMsb(const CMsb* pNodo) override;
  void Libera() override;
  // The outline's points taken as they are. 1 (invalid) for an empty outline.
  int32_t InitDePuntos(float fAltura, const CPoligono2D& contorno);
  // The outline placed at the position and turned by the angle, rebuilt only when either changed
  // (inline: the collision passes ask it for every pair).
  const CPoligono2DAristas& EnPosicion(const TVector3& vPos, uint32_t aAngulo) const {
    if (!ColocadoEn(vPos, aAngulo)) {
      m_vPosColocado = vPos;
      m_aAnguloColocado = aAngulo;
      Recoloca();
    }
    return m_Colocado;
  }
  // Whether the placed outline is the one for that position and angle.
  bool ColocadoEn(const TVector3& vPos, uint32_t aAngulo) const {
    return vPos.x == m_vPosColocado.x && vPos.y == m_vPosColocado.y && vPos.z == m_vPosColocado.z &&
           aAngulo == m_aAnguloColocado;
  }
  // The placed outline's box (x0, y0, x1, y1) and the rounding slack of its tests, valid after
  // EnPosicion.
  const float* CajaColocada() const { return m_afCaja; }
  // Rebuilds the placed outline from the saved key.
  void Recoloca() const;
  bool PuedeArrastrarHorario(int32_t i) const;
  bool PuedeArrastrarAntihorario(int32_t i) const;
  int32_t grabacarga(int32_t bGraba, CStreamGrabacarga* pStream) override;

  CPoligono2D m_Vertices;
  std::unique_ptr<uint32_t[]> m_pNoArrastrar;  // one word per vertex, or none
  mutable CPoligono2DAristas m_Colocado;
  mutable TVector3 m_vPosColocado{1e8f, 1e8f, 1e8f};
  mutable uint32_t m_aAnguloColocado = 0;
  mutable int32_t m_nReconstrucciones = 0;  // how often the placed outline was rebuilt
  mutable float m_afCaja[5] = {0, 0, 0, 0, 0};

 private:
  void MarcaNoArrastrar(const CMsb* pLista, uint32_t uBit, bool bInvertido);
};

// ---- tests on volumes (each volume with its position and binary angle) ----

// Vertical ranges first (touching overlaps), then by kinds. False for a kind-0 volume.
bool VolumenesSolapanTipos(const CVolumenColision& a, const TVector3& vPosA, uint32_t aAnguloA,
                           const CVolumenColision& b, const TVector3& vPosB, uint32_t aAnguloB);
// The squared distance in plan, dx * dx + dy * dy. With GCC and clang x and y go as one float pair:
// one subtraction and one multiplication for both lanes, each lane rounding as the scalar operation
// does. The pair's loads alias floats only (a may_alias load would make a loop over pairs store its
// count on every pair).
inline float DistanciaPlano2(const TVector3& a, const TVector3& b) {
#if defined(__GNUC__)
  typedef float TParFloat __attribute__((vector_size(8), aligned(4)));
  TParFloat d = *reinterpret_cast<const TParFloat*>(&a.x) - *reinterpret_cast<const TParFloat*>(&b.x);
  d *= d;
  return d[0] + d[1];
#else
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
#endif
}
// The same; two cylinders (the collision detector's common pair) are answered inline.
inline bool VolumenesSolapan(const CVolumenColision& a, const TVector3& vPosA, uint32_t aAnguloA,
                             const CVolumenColision& b, const TVector3& vPosB, uint32_t aAnguloB) {
  // One test for both kinds: with a single branch the compiler can keep a loop over cylinder pairs
  // free of the call and vectorise it.
  if (((uint32_t(a.m_eTipo) ^ CVolumenColision::VOL_CILINDRO) | (uint32_t(b.m_eTipo) ^ CVolumenColision::VOL_CILINDRO)) != 0)
    return VolumenesSolapanTipos(a, vPosA, aAnguloA, b, vPosB, aAnguloB);
  const float r = static_cast<const Cilindro&>(a).m_fRadio + static_cast<const Cilindro&>(b).m_fRadio;
  // Most pairs lie apart in plan, so that test branches (and predicts well); the heights, which
  // only the near pairs reach, are tested bitwise.
  if (!(r * r >= DistanciaPlano2(vPosA, vPosB))) [[likely]]
    return false;
  return !(b.m_fAltura + vPosB.z < vPosA.z) & !(a.m_fAltura + vPosA.z < vPosB.z);
}
// How far from its position, in plan, the volume's overlap and point-inside tests reach: no pair
// lying more than the sum of their reaches apart overlaps, and no point that far out lies inside
// (for two cylinders of radii >= 0, reach sum r, "r * r >= d^2" is their own test bit for bit).
// A cylinder reaches |radius| (a negative radius still counts through its square), a point 4 (its
// point test is d^2 <= 16). Polygons and other kinds answer -1, no cheap reach: a polygon's tests
// place its outline, a cached (and saved) state that a skipped test would leave elsewhere.
inline float AlcancePlano(const CVolumenColision& v) {
  if (v.m_eTipo == CVolumenColision::VOL_CILINDRO) {
    // NaN stays NaN: no reach. A radius of -0 reaches +0, which sums and squares alike.
    return std::fabs(static_cast<const Cilindro&>(v).m_fRadio);
  }
  return v.m_eTipo == CVolumenColision::VOL_PUNTO ? 4.0f : -1.0f;
}
// In plan only: cylinder R^2 >= d^2, polygon inside the placed outline, point d^2 <= 16.
bool PuntoEnVolumen(const TVector2& p, const CVolumenColision& v, const TVector3& vPos, uint32_t aAngulo);
// Whether a disc of that radius around the centre touches the volume (in plan; heights are the
// caller's).
bool CirculoTocaVolumen(const TVector3& vCentro, float fRadio, const CVolumenColision& volumen, const TVector3& vPos,
                        uint32_t aAngulo);
bool PuntoCercano(const TVector2& a, const TVector3& b, float fLimite);
// [a, b] and [c, d] overlap, touching excluded.
bool IntervalosSolapan(float a, float b, float c, float d);
float RadioVolumen(const CVolumenColision& v);
// Squared distances with the vertical gap (see the volumes' contract).
float DistanciaCilindroVolumen2(const Cilindro& a, const TVector3& vPosA, const CVolumenColision& b,
                                const TVector3& vPosB);
float DistanciaCilindros2(const Cilindro& a, const TVector3& vPosA, const Cilindro& b, const TVector3& vPosB);
float DistanciaCilindroPoligono2(const Cilindro& a, const TVector3& vPosA, const Poligono& b, const TVector3& vPosB,
                                 uint32_t aAnguloB);
// Whether the 3D segment A-B passes through the volume: a crossing counts when the height range
// of the part of the segment inside the outline meets [z, z + height].
bool SegmentoCruzaVolumen(const TVector3& a, const TVector3& b, const CVolumenColision& v, const TVector3& vPos,
                          uint32_t aAngulo);
// The vector that moves the point out of the volume; zero when outside (see the contract).
TVector2 EmpujeFueraDeVolumen(const TVector2& p, float fMargen, const CVolumenColision& v, const TVector3& vPos,
                              uint32_t aAngulo, float fExtra);
// The placed outline into a caller's polygon.
void ColocaPuntosVolumen(CPoligono2D& destino, const Poligono& v, const TVector3& vPos, uint32_t aAngulo);
// The same with the edge lines, for callers that keep their own placed copy.
void ColocaPoligonoVolumen(CPoligono2DAristas& destino, const Poligono& v, const TVector3& vPos, uint32_t aAngulo);
// The placed vertices at the position's height, in screen coordinates (debug drawing).
void ProyectaVolumen(CPoligono2D& destino, const Poligono& v, const TVector3& vPos, uint32_t aAngulo,
                     const GECamara& camara);

// Crossings of the plan segment start + t dir (t in [0, 1]) with a shape. Answers: 0 none; 1 one
// (the segment starts or ends inside), in t[0]; 2 two, t[0] <= t[1]; 3 the segment lies wholly
// inside (t = 0 and 1). A tangent does not cross.
enum : int32_t { CRUCE_NINGUNO = 0, CRUCE_UNO = 1, CRUCE_DOS = 2, CRUCE_DENTRO = 3 };
int32_t CruceSegmentoCirculo(const TVector2& vCentro, float fRadio, const TVector2& vInicio, const TVector2& vDir,
                             float (&t)[2]);
// An edge a polygon crossing went through: edge i runs from vertex i to the next (the closing
// edge is n - 1), u the parameter along it; -1 and 0 for circles.
struct TCruceArista {
  int32_t iArista = -1;
  float fU = 0.0f;
};
// A cylinder as its circle; a polygon through its placed outline (crossings sorted by t, at most
// two edges); other kinds 0.
int32_t CruceSegmentoVolumen(const TVector2& vInicio, const TVector2& vDir, const CVolumenColision& v,
                             const TVector3& vPos, uint32_t aAngulo, float (&t)[2], TCruceArista (&aristas)[2]);
