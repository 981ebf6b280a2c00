#pragma once
// The console mode's item panels: short rows of pictures (the squad's faces, the objects or actions
// that can be chosen) with a blinking cursor on the chosen one, instead of the terminal's bar of
// control windows. Each panel pairs a front window (content and cursor, layer 230) with a back
// window (the background graphic under every cell, layer 229); both stay in the window tree and
// an empty panel draws nothing. All graphics come from the terminal's resource library. Panels
// always place themselves within 640 x 480, whatever the video mode.
#include <cstdint>
#include <memory>
#include <vector>

#include "Juego/GestorVentanas/Ventanas/Ventana.h"

class CResourceLibrary;
class GEContextoGrafico;
class GEGrafico;

class VentanaPanelConsola : public Ventana {
 public:
  static constexpr int32_t ANCHO_PANTALLA = 640, ALTO_PANTALLA = 480;
  static constexpr int32_t CAPA_FRENTE = 230, CAPA_FONDO = 229;
  // The two cursor graphics alternate every this many game ticks.
  static constexpr uint32_t TICKS_CURSOR = 8;

  ~VentanaPanelConsola() override { VentanaPanelConsola::Cierra(); }
  // A window of cells of the given size, with room for iCapacidad cells and the cursor graphics.
  int32_t Init(int32_t iCapa, const char* szNombre, int32_t iAnchoCelda, int32_t iAltoCelda, int32_t iCapacidad,
               std::vector<const GEGrafico*> cursores);
  void Cierra() override;
  void Draw(GEContextoGrafico& ctx) override;
  // One row or a grid of cells centred on the position, kept inside the 640 x 480 screen; -1: no
  // cursor; cells beyond the capacity are dropped.
  void SetContenido(int32_t x, int32_t y, int32_t iSeleccion, int32_t iColumnas, int32_t iFilas,
                    const std::vector<const GEGrafico*>& celdas);

  int32_t m_iAnchoCelda = 0, m_iAltoCelda = 0;
  int32_t m_iColumnas = 0, m_iFilas = 0;
  int32_t m_iSeleccion = -1;
  int32_t m_iCapacidad = 0;
  std::vector<const GEGrafico*> m_Celdas;
  std::vector<const GEGrafico*> m_Cursores;
  int32_t m_iOrigenX = 0, m_iOrigenY = 0;  // the centre of the first cell on the screen
  // Cells drawn with their graphic's middle on the cell's centre, whatever its hot spot (the faces:
  // the bar's graphics, whose hot spot is their corner).
  bool m_bCentraCeldas = false;
};

// A front and a back window over one background graphic.
class PanelConsola {
 public:
  PanelConsola() = default;
  virtual ~PanelConsola();
  PanelConsola(const PanelConsola&) = delete;
  PanelConsola& operator=(const PanelConsola&) = delete;

  // Takes the background (or the default cell size without it), makes both windows and hangs
  // them in the window tree under pRaiz (when given). 0, or 1 (nothing left made).
  int32_t Init(CResourceLibrary* pRecursos, Ventana* pRaiz, const char* szFondo, int32_t iAnchoDef,
               int32_t iAltoDef, int32_t iCapacidad, bool bFondoVisible);
  // One row of the cells; 0 cells empties the panel.
  void Muestra(const std::vector<const GEGrafico*>& celdas, int32_t iSeleccion, int32_t x, int32_t y);
  // The back and the front window drawn again (over a screen that covers the mission's windows).
  void Dibuja(GEContextoGrafico& ctx) const;
  VentanaPanelConsola* GetFrente() const { return m_pFrente; }
  VentanaPanelConsola* GetFondo() const { return m_pFondo; }
  const GEGrafico* GetGraficoFondo() const { return m_pGraficoFondo; }

 protected:
  CResourceLibrary* m_pRecursos = nullptr;
  const GEGrafico* m_pGraficoFondo = nullptr;
  bool m_bFondoVisible = true;
  VentanaPanelConsola* m_pFrente = nullptr;  // deleted here unless the window tree holds it
  VentanaPanelConsola* m_pFondo = nullptr;
};

// The faces of the squad: up to 32 entries (element id, face graphic).
class PanelCarasConsola : public PanelConsola {
 public:
  static constexpr int32_t MAX_CARAS = 32;
  int32_t Init(CResourceLibrary* pRecursos, Ventana* pRaiz);
  // 0, or 1 when the table is full.
  int32_t AnadeCara(int32_t iElemento, const GEGrafico* pGrafico);
  // Cell i shows the face of element ids[i] (the latest entry for that id).
  void Muestra(const std::vector<int32_t>& elementos, int32_t iSeleccion, int32_t x, int32_t y);
  int32_t NumCaras() const { return int32_t(m_Caras.size()); }

 private:
  std::vector<std::pair<int32_t, const GEGrafico*>> m_Caras;
};

// Mouse-cursor graphics by number (the application's cursor table, g_ServiciosInterfaz).
class PanelObjetosConsola : public PanelConsola {
 public:
  static constexpr int32_t CAPACIDAD = 166;
  int32_t Init(CResourceLibrary* pRecursos, Ventana* pRaiz, bool bConFondo);
  void Muestra(const std::vector<int32_t>& graficos, int32_t iSeleccion, int32_t x, int32_t y);
};

// One graphic per element id (0..138).
class PanelElementosConsola : public PanelConsola {
 public:
  static constexpr int32_t CAPACIDAD = 139;
  int32_t Init(CResourceLibrary* pRecursos, Ventana* pRaiz);
  void SetCelda(int32_t iElemento, const GEGrafico* pGrafico);
  void Muestra(const std::vector<int32_t>& elementos, int32_t iSeleccion, int32_t x, int32_t y);
  const GEGrafico* GetCelda(int32_t iElemento) const;

 private:
  std::vector<const GEGrafico*> m_Celdas = std::vector<const GEGrafico*>(CAPACIDAD, nullptr);
};
