#pragma once
// CListaPoligonos3D: world-space polygons and visual entities collected for one developer
// drawing (the debug traces of a world viewer), ordered far to near along the camera's
// direction, without back faces, flat polygons shaded by their facing and height, drawn with the
// context's fill and line primitives. Built and destroyed once per drawing.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "EngineGrafico/Visual.h"

class GEContextoGrafico;
class GEEntidadVisual;

struct TPoligono3D {
  std::unique_ptr<TVector3[]> pVertices;   // the caller writes them
  std::unique_ptr<TVector2[]> pProyectados;  // made when drawing
  int32_t nVertices = 0;
  uint32_t uColorRelleno = 0, uColorBorde = 0;  // RGB565 in the low 16 bits
  uint8_t bVisible = 1;
  TVector3 vCentro{0, 0, 0};
  float fDistancia = 0;    // from the eye point
  float fOrientacion = 0;  // facing the light along (1, 1, 1), -1 to 1
  float fDistanciaOrigen = 0;
  uint8_t bSombreado = 0;
  int32_t iModo = 1;       // fill draw mode
  uint8_t bCaraOculta = 0;  // hidden when it faces away
  uint8_t bBorde = 1;       // its edges drawn in the edge colour
  GEEntidadVisual* pEntidad = nullptr;  // drawn by the viewer instead of a polygon
};

class CListaPoligonos3D {
 public:
  static constexpr int32_t CRECIMIENTO = 5000;

  CListaPoligonos3D() = default;
  ~CListaPoligonos3D() { Libera(); }
  CListaPoligonos3D(const CListaPoligonos3D&) = delete;
  CListaPoligonos3D& operator=(const CListaPoligonos3D&) = delete;

  // Keeps the camera and the viewer's transform (not owned), room for 5000 items. 0, or 1.
  int32_t Init(const GECamara* pCamara, const TParametrosVista* pTransformacion, uint32_t uRotacion,
               uint32_t uInclinacion);
  // A polygon of n vertices (the caller fills them), or null.
  TPoligono3D* AnadePoligono(int32_t iModo, bool bCaraOculta, int32_t n, uint32_t uColorRelleno, uint32_t uColorBorde,
                             bool bSombreado);
  // An item standing for an entity, or null.
  TPoligono3D* AnadeObjeto(GEEntidadVisual* pEntidad);
  // Sorts and draws every item; entities through the developer tools (the viewer and its world
  // rectangle and record are handed on).
  void Dibuja(GEContextoGrafico* pContexto, void* pVisor, const TRectVista& rVisor, const TRegistroVisor& info);
  void Libera();

  int32_t GetNum() const { return m_iNum; }
  int32_t GetCapacidad() const { return m_iCapacidad; }
  TPoligono3D* GetItem(int32_t i) const { return i >= 0 && i < m_iNum ? m_apItems[i].get() : nullptr; }
  // The colour an item is filled with (its own, shaded when asked).
  static uint16_t ColorSombreado(const TPoligono3D& p, const GEContextoGrafico& ctx);

 private:
  TPoligono3D* Anade();

  uint8_t m_bInicializada = 0;
  std::unique_ptr<std::unique_ptr<TPoligono3D>[]> m_apItems;
  int32_t m_iCapacidad = 0, m_iNum = 0;
  const GECamara* m_pCamara = nullptr;
  const TParametrosVista* m_pTransformacion = nullptr;
  uint32_t m_uRotacion = 0, m_uInclinacion = 0;
  TVector3 m_vOjo{0, 0, 0};
};
