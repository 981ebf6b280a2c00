#pragma once
// GEVisual: the base of everything drawn in a scene, with one screen rectangle (and one scaled
// rectangle) per camera view of the frame (at most 8 views), indexed by the frame's view number.
#include <cstdint>

#include "EngineGrafico/Camara.h"

class GEContextoGrafico;
class GEFuenteMascara;

// A rectangle in camera-plane units (or pixels): corner and size.
struct TRectVista {
  int32_t x, y, w, h;
};

// The view being drawn: its rotation and inclination (binary angles) and the renderer's camera.
struct TRegistroVisor {
  uint32_t uRotacion;
  uint32_t uInclinacion;
  const GECamara* pCamara;
};

// Scale of the scene: s is 1 for pre-drawn backgrounds.
struct TRegistroEscala {
  uint8_t bFlag;
  float fEscala;
  float fInversa;
};

// Where the viewer looks: camera-plane point p goes to pixel ((p.x - x) * zoom, (p.y - y) * zoom).
struct TParametrosVista {
  float x, y, zoom;
};

class GEVisual {
 public:
  static constexpr int NUM_VISTAS = 8;
  static constexpr uint32_t FLAG_INICIALIZADO = 1;

  GEVisual() = default;
  virtual ~GEVisual() { m_uFlags = 0; }
  GEVisual(const GEVisual&) = delete;
  GEVisual& operator=(const GEVisual&) = delete;

  virtual void Libera() { m_uFlags = 0; }
  virtual int32_t SetResaltado(int32_t iModo) { return m_iResaltado = iModo; }
  virtual bool QuitaEfecto() { return true; }
  virtual bool PonEfecto(uint32_t, uint32_t) { return true; }
  virtual bool PonEfectoAlterno(uint32_t, uint32_t) { return true; }
  virtual void CreaCacheVistas() {}
  virtual void LiberaCacheVistas() {}
  // Motion blur on or off; true when this kind of visual keeps it (the base does not).
  virtual bool SetMotionBlur(bool) { return false; }
  virtual bool Prepara(int32_t iVista, const TRegistroVisor& visor, const TVector3& vPos, uint32_t uAngulo,
                       const TRegistroEscala& escala) = 0;
  // The view's rectangle; false when its width is below 1.
  virtual bool GetRect(TRectVista& rect, int32_t iVista) const;
  // The scaled rectangle; false when not set up or its width is not above 0.
  virtual bool GetRectEscalado(TRectVista& rect, int32_t iVista) const;
  virtual bool PreparaDibujo(GEContextoGrafico*, int32_t, const TRegistroVisor&, const TParametrosVista&, int32_t,
                             bool) {
    return false;
  }
  virtual void Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor& visor,
                      const TParametrosVista& vista, GEFuenteMascara* pMascara) = 0;

  // Base set-up: set up, kind 0, flag bytes cleared, every rectangle empty. 0.
  int32_t Init();

  bool EstaInicializado() const { return (m_uFlags & FLAG_INICIALIZADO) != 0; }
  // The owning entity's five words, copied in before every draw.
  void SetDatosEntidad(const uint32_t (&a)[5]) {
    for (int i = 0; i < 5; ++i) m_auDatosEntidad[i] = a[i];
  }
  const uint32_t* GetDatosEntidad() const { return m_auDatosEntidad; }
  int32_t GetTipo() const { return m_iTipo; }
  int32_t GetResaltado() const { return m_iResaltado; }

 protected:
  uint32_t m_uFlags = 0;
  int32_t m_iResaltado = 0;
  int32_t m_iTipo = 0;
  uint32_t m_auDatosEntidad[5] = {};
  uint8_t m_bFlag1 = 0, m_bFlag2 = 0;
  TRectVista m_aRectVista[NUM_VISTAS] = {};
  TRectVista m_aRectEscalado[NUM_VISTAS] = {};
  void* m_pContorno = nullptr;  // owned by derived classes that use it
};
