#pragma once
// The selection zone: the clickable shape of a unit, a dummy, a wall area or a fixture. The base
// class is also the whole zone of the kind "Esfera" (a circle of RADIO view units about the
// raised screen centre); the other kinds live in src/Juego/Geometria. A zone never moves by
// itself: its owner pushes position, height, angle and scenario into it every tick, and owns it.
// Screen geometry is in camera-plane units (GECamara::MundoAPantalla). Main thread only.
#include <cstdint>
#include <memory>

#include "Base/BloquesReservados.h"
#include "Base/Vectores.h"
#include "EngineGrafico/Rect.h"

class CMsb;
class CPoligono2D;
class CStreamGrabacarga;
class GECamara;

// An occlusion point: its screen position and the world height it stands at.
struct TPuntoOclusion {
  float x, y, z;
};

class ZonaSeleccion : public ConBloquesReservados {
 public:
  ZonaSeleccion() = default;
  virtual ~ZonaSeleccion() = default;
  ZonaSeleccion(const ZonaSeleccion&) = delete;
  ZonaSeleccion& operator=(const ZonaSeleccion&) = delete;

  // The previous initialised flag; kinds free their owned arrays only when it was set.
  virtual uint8_t Libera();
  // RADIO (view units, 20 by default or without a node). 0 on success.
  virtual int32_t Init(const CMsb* pNodo);
  virtual bool TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2& centro);
  virtual bool TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2& centro);
  virtual bool TocaParteAlta(const GECamara& camara, const TVectorI2& punto);
  // Ignored while the position is fixed (POSFIJA); the height is always kept.
  virtual void SetPosicion(const TVector3& vPos, float fAltura);
  virtual void Reservada() {}
  virtual void SetAngulo(uint32_t /*aAngulo*/) {}
  // A door's two leaf angles; the other kinds have no leaves.
  virtual void SetAngulosHojas(uint32_t /*aHoja1*/, uint32_t /*aHoja2*/) {}
  // Replaces the outline's points.
  virtual void GetContorno(const GECamara& camara, CPoligono2D& contorno);
  // The base record, then the kind's data. 0 on success, 1 on failure (the zone is then not
  // initialised).
  virtual int32_t grabacarga(int32_t bGraba, CStreamGrabacarga* pStream);
  virtual int32_t GetNumPuntosOclusion() const { return 4; }
  virtual void GetPuntosOclusion(TPuntoOclusion* aPuntos, const GECamara& camara);
  virtual float GetMargenOclusion() const { return 20.0f; }
  virtual TVectorI2 GetCentroPantalla(const GECamara& camara);
  virtual TVectorI2 GetBasePantalla(const GECamara& camara);
  virtual float GetSemiAltura() const { return m_fAltura * 0.5f; }

  int32_t InitRadio(int32_t iRadio);
  void GetCirculoPantalla(const GECamara& camara, int32_t& iRadio, TVectorI2& centro);
  // Null and 0 when the kind has no occlusion points.
  void CreaPuntosOclusion(std::unique_ptr<TPuntoOclusion[]>& aPuntos, int32_t& n, const GECamara& camara);
  // Hidden when every occlusion point lies below the scenery picked through it. A zone without
  // points, or whose scenario has no sector map, is not hidden.
  bool EstaOculta(const GECamara& camara);

  // The callers' protocol: the radius circle (64-bit), then TocaPunto, then EstaOculta.
  bool PickPunto(const GECamara& camara, const TVectorI2& punto);
  // Centre in the half-open rectangle, TocaRectangulo, not hidden.
  bool PickRectangulo(const GECamara& camara, const TRect& rect);

  uint8_t m_bInicializada = 0;
  int32_t m_iRadio = 0;
  int32_t m_iEscenario = 0;
  uint8_t m_bPosFija = 0;
  TVector3 m_vPos{0.0f, 0.0f, 0.0f};
  float m_fAltura = 0.0f;

 protected:
  // Clears every base field (position, scenario, fixed flag, height, radius).
  void ResetBase();
  // After a kind's own keys: POSFIJA {XYZ, ESC}.
  void LeePosFija(const CMsb* pNodo);
  // The kind's data after the base record, both directions; only called while initialised.
  virtual int32_t GrabaCargaPropia(int32_t /*bGraba*/, CStreamGrabacarga* /*pStream*/) { return 0; }
  // Before a load: the kind clears its own data.
  virtual void LimpiaPropia() {}
};

// Helpers shared by the kinds.
namespace zona_sel {
// sin and cos of the camera's inclination (s >= 0) and of its rotation.
void TrigCamara(const GECamara& camara, float& sInc, float& cInc, float& sRot, float& cRot);
// The binary angle's sine and cosine.
void SinCos(uint32_t aAngulo, float& s, float& c);
// truncate(sqrt(m)) clamped to int32, 0 for m <= 0.
int32_t RaizEntera(double m);
// The quad's four world points projected into the outline.
void ProyectaCuadro(const GECamara& camara, const TVector3 (&q)[4], CPoligono2D& contorno);
// The projected quad holds the point (even-odd); touches the rectangle.
bool PuntoEnCuadro(const GECamara& camara, const TVector3 (&q)[4], const TVectorI2& punto);
bool CuadroTocaRect(const GECamara& camara, const TVector3 (&q)[4], const TRect& rect);
void PuntosCuadro(const GECamara& camara, const TVector3 (&q)[4], TPuntoOclusion* a);
// The polygon (n points) touches the rectangle {x, y, ancho, alto}.
bool PoligonoTocaRectangulo(const CPoligono2D& poligono, const TRect& rect);
}  // namespace zona_sel
