#pragma once
// CursorMundo: the world cursor marker the viewer manager owns: a small sprite in the scene of a
// scenario at the world point of the last pick, cycling through the 15 pictures "CurMundo00" to
// "CurMundo14" of "DATA\INTERFAZ\CURMUNDO.GRL", one change every second frame. The scenes are the
// scenarios' backgrounds the mission gives the viewers (g_ServiciosMundoVisores). Main thread only.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"

class GEEntidadVisual;
class GEFondo3D;
class GEGrafico;
class GELibreriaGrafica;
class GEVisualFrames;

class CursorMundo {
 public:
  static constexpr int32_t NUM_FRAMES = 15;
  static constexpr int32_t LLAMADAS_POR_FRAME = 2;

  CursorMundo();
  ~CursorMundo();
  CursorMundo(const CursorMundo&) = delete;
  CursorMundo& operator=(const CursorMundo&) = delete;

  // 0 on success (also when scenario 0 has no scene: the marker then only keeps its values), 1
  // when the library cannot be loaded.
  int32_t Init();
  // The scenario's scene takes the entity when it differs and both scenes exist; the entity goes
  // to the point.
  void SetPosicion(int32_t iEscenario, const TVector3& v);
  // Once per frame: the picture cycle, and the entity hidden unless visible and the current mouse
  // cursor lets the marker show.
  void Actualiza();
  // Shown or hidden at once.
  void SetVisible(uint8_t bVisible);
  void Libera();

  bool EstaInicializado() const { return m_bInicializado != 0; }
  uint8_t EsVisible() const { return m_bVisible; }
  int32_t GetEscenario() const { return m_iEscenario; }
  int32_t GetFrame() const { return m_iFrame; }
  const TVector3& GetPosicion() const { return m_vPosicion; }
  GEEntidadVisual* GetEntidad() const { return m_pEntidad; }
  GEVisualFrames* GetVisual() const { return m_pVisual; }
  const GEGrafico* GetGraficoFrame(int32_t i) const { return i >= 0 && i < NUM_FRAMES ? m_apFrames[i] : nullptr; }

 private:
  void Reinicia();

  GEEntidadVisual* m_pEntidad = nullptr;  // the scene's list owns it
  GEVisualFrames* m_pVisual = nullptr;    // owned by the entity
  GEGrafico* m_apFrames[NUM_FRAMES] = {};  // the library's
  std::unique_ptr<GELibreriaGrafica> m_pLibreria;
  TVector3 m_vPosicion{0, 0, 0};
  int32_t m_iEscenario = 0;
  int32_t m_iFrame = 0;
  int32_t m_iTick = 0;
  uint8_t m_bVisible = 0;
  uint8_t m_bInicializado = 0;
};
