#pragma once
// CamaraVisor: the view of one world viewer (origin and zoom in camera units) and the only place
// where it changes. Every operation computes a new origin and zoom, keeps the view inside the
// limits of the scenario shown (the pre-drawn picture, the view's contour or the 3D limit
// rectangle) and writes the result into the viewer's scene renderer. Owned by its viewer.
#include <cstdint>

#include "EngineGrafico/Camara.h"
#include "EngineGrafico/Rect.h"

class CPoligono2D;
class CStreamGrabacarga;
class VentanaVisorMundo;

class CamaraVisor {
 public:
  static constexpr int32_t LC_NINGUNO = 0, LC_RECT2D = 1, LC_CONTORNO = 2, LC_RECT3D = 3;
  static constexpr float ZOOM_MIN = 0.001f, ZOOM_MAX = 4.0f;
  // The largest camera or world coordinate a saved view may hold: beyond it the projections of the
  // view overflow, and a saved game carrying it is damaged.
  static constexpr float COORD_MAX = 1.0e7f;
  static bool CoordenadaValida(float v) { return v >= -COORD_MAX && v <= COORD_MAX; }

  int32_t Init(VentanaVisorMundo* pVisor);
  int32_t Reset();
  void RecalculaLimites();
  void SetTamVisor();
  // Scroll by the delta; in the contour kind the delta is replaced by the movement made.
  void Desplaza(float delta[2], bool bReglas3D);
  void SetZoom(const TPunto2F& p, float fZoom);
  bool ZoomPermitido(const TPunto2F& p, float fZoom);
  void Centra(const TPunto2F& p, float fZoom, bool bSinLimites);
  void Gira(uint32_t uRotacion, uint32_t uInclinacion, bool bSigueUnidad, const TVector3& vPunto, float fZoom);
  void SetVista(float x, float y, float fZoom);
  void SetPosicion(float x, float y, float fZoom);
  bool Es3DLibre() const;
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream, VentanaVisorMundo* pVisor);

  float GetX() const { return m_fX; }
  float GetY() const { return m_fY; }
  float GetZoom() const { return m_fZoom; }
  int32_t GetTipoLimite() const { return m_eLimite; }
  const TRect& GetLimite3D() const { return m_rLimite3D; }
  // The 2D margin's width and height from the origin, and the outline margin (null without one).
  int32_t GetAnchoLimite() const { return m_nAnchoLimite; }
  int32_t GetAltoLimite() const { return m_nAltoLimite; }
  const CPoligono2D* GetContornoLimite() const { return m_pContorno; }

  int32_t m_eTipoGiro = 0;
  uint8_t m_bIniciada = 0;
  int32_t m_nCuentaRecalculo = 0;

 private:
  struct Calculo;
  bool LimitesActivos() const;
  void Aplica(float x, float y, float fZoom);
  void MinimoZoom2D(float& z) const;
  void Limita2D(float& x, float& y, float z) const;
  void Centra3D(const TPunto2F& p, float& z, float& x, float& y) const;
  bool CalculaZoom(const TPunto2F& p, float& z, float& x, float& y);
  struct TEntrada3D;

  float m_fX = 0, m_fY = 0;
  float m_fZoom = 1.0f;
  int32_t m_nAnchoVisor = 0, m_nAltoVisor = 0;
  VentanaVisorMundo* m_pVisor = nullptr;
  int32_t m_eLimite = LC_NINGUNO;
  int32_t m_nAnchoLimite = 0, m_nAltoLimite = 0;
  TRect m_rLimite3D{};
  const CPoligono2D* m_pContorno = nullptr;
};

// The zoom-level table: 4.0, 2.8, 2.0, 1.4, 1.0, 0.7, 0.5, 0.35, 0.25, 0.17 (level 4 is 1.0).
int32_t NumNivelesZoom();
// Level i; 0.0 outside 0..9.
float GetNivelZoom(int32_t i);
// The first level equal to z, else -1.
int32_t BuscaNivelZoom(float z);
// i - 4; -1 when i >= 10.
int32_t NivelRelativo(int32_t i);
// The first level equal to z, minus 4; -1 when none.
int32_t BuscaNivelRelativo(float z);
// The first level smaller than z (the next level out), -1 when none.
int32_t NivelZoomInferior(float z);
// From the last level back, the first larger than z (the next level in); -1 when z >= 4.0.
int32_t NivelZoomSuperior(float z);
