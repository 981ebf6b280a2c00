#pragma once
// The collision-map test tool "Colisiones en mapa poligonal" (CTRL+L+I+M): a polygon drawn in
// viewer pixels by clicks, and a test rectangle driven inside it by the arrow keys (acceleration,
// a speed limit, friction), zoomed by the keypad or made to follow the mouse, through the world
// viewer's rectangle-in-polygon routines. It edits no document node and writes nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "Base/Vectores.h"
#include "EditorMisiones/EditorDlg.h"
#include "EngineGrafico/Camara.h"

class CPoligono2D;

// The keys the motion reads, held or not.
struct TeclasColisiones {
  bool bDerecha = false, bIzquierda = false, bArriba = false, bAbajo = false;
  bool bMas = false, bMenos = false, bPor = false;
};

// The tool's state and rules, apart from the dialog.
class PruebaColisiones {
 public:
  static constexpr float ACELERACION = 0.2f, VELOCIDAD_MAXIMA = 5.0f, PASO_ZOOM = 0.02f, ZOOM_MINIMO = 0.02f;
  PruebaColisiones();
  ~PruebaColisiones();

  // "Origen": the rectangle at (320, 200), zoom 1, stopped (also its state when the tool opens).
  void Origen();
  void Para() { vVelocidad = {0, 0}; }
  // One frame: acceleration, friction, the move and the keypad zoom (nothing with fewer than three
  // vertices).
  void Poll(const TeclasColisiones& t);
  // A press at a viewer pixel: a vertex there unless one lies within 15 pixels (that one drags).
  void Pulsa(const TPunto2F& p);
  // The left button held over a viewer pixel: the first vertex within 15 pixels goes there.
  void Arrastra(const TPunto2F& p);
  // DEL: the first vertex within 10 pixels goes.
  void Borra(const TPunto2F& p);
  // "Activar GOTO": the rectangle centred on the pixel, inside the polygon.
  void Sigue(const TPunto2F& p);
  TVector2 Tamano() const;
  TVector2 Centro() const;

  TVector2 vPos{320, 200};
  float fZoom = 1;
  int32_t iAncho = 100, iAlto = 100;
  TVector2 vVelocidad{0, 0};
  bool bChoca = false;
  bool bCerrado = false;
  std::vector<TPunto2F> vertices;
  const CPoligono2D& Poligono() const { return *m_pPoligono; }

 private:
  void Reconstruye();
  std::unique_ptr<CPoligono2D> m_pPoligono;
};

class CollisionToolDialog final : public CEditorDlg {
 public:
  enum : int32_t {
    ID_ORIGEN = 1365, ID_PARAR = 1366, ID_PON_ANCHO = 1367, ID_ANCHO = 1369, ID_PON_ALTO = 1368, ID_ALTO = 1033,
    ID_SIGUIENTE = 1370, ID_VERTICES = 1371, ID_FIJO = 1372, ID_GOTO = 1373
  };
  explicit CollisionToolDialog(bool* pbAbierta);
  ~CollisionToolDialog() override;

  void Run() override;
  void InitControls() override;
  int32_t OnCommand(int32_t iCodigo, int32_t iId, intptr_t lDato) override;
  int32_t DrawOverlay() override;
  void OnLeftDown() override;
  void OnRightDown() override { m_Prueba.bCerrado = !m_Prueba.bCerrado; }
  void OnMouseMove() override;
  void OnKeyDown(int32_t iTecla) override;

  PruebaColisiones& Prueba() { return m_Prueba; }

 private:
  TPunto2F Raton() const;

  PruebaColisiones m_Prueba;
  bool* m_pbAbierta;
};

// The tool's template.
TPlantillaDialogo PlantillaHerramientaColisiones();
