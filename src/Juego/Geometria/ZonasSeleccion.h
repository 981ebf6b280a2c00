#pragma once
// The selection-zone kinds whose shape comes from their own keys: "Bitmap", "Poliedro",
// "PolySapelo", "Poly3d", "Cilindro" and "Charco" ("Esfera" is the base class itself). Shapes are
// computed from the camera on every query; only the radius is kept.
#include <cstdint>
#include <memory>

#include "Base/Poligono2D.h"
#include "Juego/Unidades/ZonaSeleccion.h"

class ZonaBitmap : public ZonaSeleccion {
 public:
  int32_t Init(const CMsb* pNodo) override;
  void GetContorno(const GECamara& camara, CPoligono2D& contorno) override;

  int32_t m_iIzq = 0, m_iArriba = 0, m_iAncho = 0, m_iAlto = 0;

 protected:
  void LimpiaPropia() override { m_iIzq = m_iArriba = m_iAncho = m_iAlto = 0; }
};

class ZonaPoliedro : public ZonaSeleccion {
 public:
  int32_t Init(const CMsb* pNodo) override;
  void SetAngulo(uint32_t aAngulo) override { m_aAngulo = aAngulo; }
  void GetContorno(const GECamara& camara, CPoligono2D& contorno) override;

  uint32_t m_aAngulo = 0;

 protected:
  void LimpiaPropia() override { m_aAngulo = 0; }
};

// Polygons in view coordinates of the scenario picture (absolute) or about the screen centre.
class ZonaPolySapelo : public ZonaSeleccion {
 public:
  ~ZonaPolySapelo() override { ZonaPolySapelo::Libera(); }
  uint8_t Libera() override;
  int32_t Init(const CMsb* pNodo) override;
  void SetPosicion(const TVector3& vPos, float fAltura) override;
  // The polygon at index 2; empty when the zone holds fewer than three.
  void GetContorno(const GECamara& camara, CPoligono2D& contorno) override;
  TVectorI2 GetCentroPantalla(const GECamara& camara) override;

  int32_t m_nPoligonos = 0;
  std::unique_ptr<CPoligono2D[]> m_aPoligonos;
  int32_t m_iCentroX = 0, m_iCentroY = 0;
  uint8_t m_bAbsoluto = 0;

 protected:
  void LimpiaPropia() override;
};

// A vertical prism over a convex base polygon, turned with its owner.
class ZonaPoly3d : public ZonaSeleccion {
 public:
  ~ZonaPoly3d() override { ZonaPoly3d::Libera(); }
  uint8_t Libera() override;
  int32_t Init(const CMsb* pNodo) override;
  bool TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2& centro) override;
  bool TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2& centro) override;
  void SetAngulo(uint32_t aAngulo) override { m_aAngulo = aAngulo; }
  // The silhouette: the front bottom chain and the top chain back, n + 2 points.
  void GetContorno(const GECamara& camara, CPoligono2D& contorno) override;
  int32_t GetNumPuntosOclusion() const override { return int32_t(m_Base.GetNumPuntos()) * 2; }
  void GetPuntosOclusion(TPuntoOclusion* aPuntos, const GECamara& camara) override;

  CPoligono2D m_Base;
  uint32_t m_aAngulo = 0;
  float m_fAlturaPrisma = 0.0f;

 protected:
  int32_t GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) override;
  void LimpiaPropia() override;

 private:
  void Caras(const GECamara& camara, CPoligono2D& abajo, CPoligono2D& arriba) const;
};

// An upright cylinder, drawn and tested as its screen bounding rectangle.
class ZonaCilindro : public ZonaSeleccion {
 public:
  int32_t Init(const CMsb* pNodo) override;
  bool TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2& centro) override;
  bool TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2& centro) override;
  void SetAngulo(uint32_t aAngulo) override { m_aAngulo = aAngulo; }
  void GetContorno(const GECamara& camara, CPoligono2D& contorno) override;
  void GetPuntosOclusion(TPuntoOclusion* aPuntos, const GECamara& camara) override;
  float GetMargenOclusion() const override { return 0.0f; }
  float GetSemiAltura() const override { return m_fAlturaCilindro * 0.5f; }
  virtual int32_t InitCilindro(float fRadio, float fAltura);
  virtual void SetAltura(float fAltura);

  // The screen rectangle about the rounded-down base point, for a radius and a height.
  static TRect RectPantalla(const GECamara& camara, const TVectorI2& base, float fRadio, float fAltura);
  static bool PuntoEnRect(const TRect& r, const TVectorI2& p);
  static bool RectsSeTocan(const TRect& zona, const TRect& r);
  static void PuntosRect(const GECamara& camara, const TVectorI2& base, float fRadio, float fAltura, float z,
                         TPuntoOclusion* a);

  uint32_t m_aAngulo = 0;
  float m_fRadioCilindro = 0.0f;
  float m_fAlturaCilindro = 0.0f;

 protected:
  int32_t GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) override;
  void LimpiaPropia() override { m_aAngulo = 0, m_fRadioCilindro = m_fAlturaCilindro = 0.0f; }
};

// A flat disc on the ground, tested as its exact screen ellipse.
class ZonaCharco : public ZonaSeleccion {
 public:
  int32_t Init(const CMsb* pNodo) override;
  int32_t InitCharco(int32_t iRadio);
  bool TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2& centro) override;
  bool TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2& centro) override;
  void GetContorno(const GECamara& camara, CPoligono2D& contorno) override;
  void GetPuntosOclusion(TPuntoOclusion* aPuntos, const GECamara& camara) override;
  float GetMargenOclusion() const override { return 0.0f; }
  float GetSemiAltura() const override { return 0.0f; }

  int32_t m_iRadioCharco = 0;

 protected:
  int32_t GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) override;
  void LimpiaPropia() override { m_iRadioCharco = 0; }
};

// A new "Charco" zone of that radius fixed at the position, in the scenario (a door's puddle);
// null when it cannot be allocated.
ZonaSeleccion* CreaZonaCharcoFija(int32_t iRadio, const TVector3& vPos, int32_t iEscenario);
