#pragma once
// CursorMundo: the world cursor owned by the viewer manager, drawn at the world point of the last
// pick (graphics from "CURMUNDO.GRL" in DATA\INTERFAZ\).
// STAND-IN(subsystem 12): the least the viewers call; one graphic drawn at the pick's projection.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"

class GEContextoGrafico;
class GEGrafico;
class GELibreriaGrafica;
class GVentanasVisor;

class CursorMundo {
 public:
  CursorMundo();
  ~CursorMundo();
  // Non-zero when the library cannot be loaded.
  int32_t Init(GVentanasVisor* pGestor);
  void SetPunto(int32_t iEscenario, const TVector3& p);
  void Dibuja(GEContextoGrafico& ctx);
  void SetVisible(bool b) { m_bVisible = b; }
  bool EsVisible() const { return m_bVisible; }
  int32_t GetEscenario() const { return m_iEscenario; }
  const TVector3& GetPunto() const { return m_vPunto; }

 private:
  std::unique_ptr<GELibreriaGrafica> m_pLibreria;
  GEGrafico* m_pGrafico = nullptr;
  GVentanasVisor* m_pGestor = nullptr;
  int32_t m_iEscenario = -1;
  TVector3 m_vPunto{0, 0, 0};
  bool m_bVisible = true;
};
