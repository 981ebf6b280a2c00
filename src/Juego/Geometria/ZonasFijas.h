#pragma once
// The selection-zone kinds that take their shape from a world fixture: "Pared" (a sector side
// where the floor changes height), "Valla" (a fence unit), "Mampara" (a vertical panel), "LinExtru"
// (a panel across its owner's facing: doors and windows) and "Escala" (a ladder unit). The fixture
// is referenced, never owned. The facade's zone comes with the facades.
#include <cstdint>

#include "Juego/Unidades/ZonaSeleccion.h"

class CBicho;
class CLadoSector;
struct TZonaLinExtru;

class ZonaPared : public ZonaSeleccion {
 public:
  // The radius and the centre from the side; 1 (logged) when the higher floor changes along it.
  virtual int32_t InitPared(CLadoSector* pLado);
  bool TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2& centro) override;
  void GetContorno(const GECamara& camara, CPoligono2D& contorno) override;
  int32_t GetNumPuntosOclusion() const override { return 0; }

  CLadoSector* m_pLado = nullptr;

 protected:
  int32_t GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) override;
  void LimpiaPropia() override { m_pLado = nullptr; }

 private:
  // The visible face or the strip on the higher floor; false without a shape.
  bool Cuadro(const GECamara& camara, TVector3 (&q)[4]) const;
};

class ZonaValla : public ZonaSeleccion {
 public:
  // A unit that is no fence leaves radius 0. Always 0.
  virtual int32_t InitValla(CBicho* pValla);
  bool TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2& centro) override;
  void GetContorno(const GECamara& camara, CPoligono2D& contorno) override;

  CBicho* m_pValla = nullptr;

 protected:
  int32_t GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) override;
  void LimpiaPropia() override { m_pValla = nullptr; }
};

class ZonaMampara : public ZonaSeleccion {
 public:
  virtual int32_t InitMampara(const TVector3& a, const TVector3& b, float fAltura, bool bDobleCara);
  bool TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2& centro) override;
  bool TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2& centro) override;
  void GetContorno(const GECamara& camara, CPoligono2D& contorno) override;
  void GetPuntosOclusion(TPuntoOclusion* aPuntos, const GECamara& camara) override;

  TVector3 m_vA{0, 0, 0}, m_vB{0, 0, 0};
  float m_fAlturaPanel = 0.0f;
  uint8_t m_bDobleCara = 0;

 protected:
  int32_t GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) override;
  void LimpiaPropia() override;

 private:
  void Cuadro(TVector3 (&q)[4]) const;
};

class ZonaLinExtru : public ZonaSeleccion {
 public:
  // ALTURA required; ANCHDER, ANCHIZQ (both 0: ANCHURA on each side), DESP_Z, DESP_ATRAS,
  // OCULTAR_INVERTIDO.
  int32_t Init(const CMsb* pNodo) override;
  virtual int32_t InitLinExtru(float fAltura, float fAnchoDer, float fAnchoIzq, float fDespZ, float fDespAtras,
                               const uint32_t* paAngulo, bool bOcultarInvertido);
  virtual int32_t InitLinExtruSimetrica(float fAltura, float fAncho, float fDespZ, float fDespAtras,
                                        const uint32_t* paAngulo, bool bOcultarInvertido);
  bool TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2& centro) override;
  bool TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2& centro) override;
  void SetAngulo(uint32_t aAngulo) override { m_aAngulo = aAngulo; }
  void GetContorno(const GECamara& camara, CPoligono2D& contorno) override;
  void GetPuntosOclusion(TPuntoOclusion* aPuntos, const GECamara& camara) override;
  float GetSemiAltura() const override { return m_fAlturaPanel * 0.5f + m_fDespZ; }

  uint8_t m_bOcultarInvertido = 0;
  float m_fAnchoDer = 0.0f, m_fAnchoIzq = 0.0f, m_fAlturaPanel = 0.0f, m_fDespZ = 0.0f, m_fDespAtras = 0.0f;
  uint32_t m_aAngulo = 0;

 protected:
  int32_t GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) override;
  void LimpiaPropia() override;

 private:
  void Cuadro(TVector3 (&q)[4]) const;
  void CalculaRadio();
};

class ZonaEscala : public ZonaSeleccion {
 public:
  // SEMI_ANCHURA required; IGUAL_CUANDO_INVERTIDA.
  int32_t Init(const CMsb* pNodo) override;
  // 1 when the unit is no ladder (nothing changes) or its points are wrong (the zone stays usable).
  int32_t InitEscala(CBicho* pEscala);
  bool TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2& centro) override;
  bool TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2& centro) override;
  // The click is on the upper end of an unrolled ladder seen from the front.
  bool TocaParteAlta(const GECamara& camara, const TVectorI2& punto) override;
  void GetContorno(const GECamara& camara, CPoligono2D& contorno) override;
  void GetPuntosOclusion(TPuntoOclusion* aPuntos, const GECamara& camara) override;
  float GetSemiAltura() const override { return m_fAlturaEscala * 0.5f; }

  float m_fSemiAncho = 0.0f;
  float m_fAlturaEscala = 0.0f;
  uint8_t m_bIgualInvertida = 0;
  uint32_t m_aAngulo = 0;
  CBicho* m_pEscala = nullptr;
  float m_fAlturaCaja = 10.0f;
  float m_fSemiAnchoCaja = 12.0f;

 protected:
  int32_t GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) override;
  void LimpiaPropia() override;

 private:
  // Rolled up: the box; else the quad (from the front or the landing from behind).
  bool EsCaja() const;
  bool DeFrente(const GECamara& camara) const;
  void Cuadro(const GECamara& camara, TVector3 (&q)[4]) const;
};

// A new "LinExtru" zone set up from the doorway's values (the doors' and window clones' zone);
// null when it cannot be allocated.
ZonaSeleccion* CreaZonaLinExtru(const TZonaLinExtru& z);
