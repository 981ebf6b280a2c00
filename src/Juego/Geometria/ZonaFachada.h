#pragma once
// The selection zone of a climbable facade ("Fachada"), set up by the facade's area. Its outline
// is the facade polygon (upper vertices raised by 100 when the facade asks for it), seen only from
// the front; a click inside it counts when the point of the face under it is free climbing face.
// The facade belongs to the world and is not owned.
#include <cstdint>

#include "Juego/Unidades/ZonaSeleccion.h"

class Fachada;

class ZonaFachada : public ZonaSeleccion {
 public:
  // 1 when the facade is null or not initialised (the zone is then released).
  virtual int32_t InitFachada(Fachada* pFachada);
  bool TocaRectangulo(const GECamara& camara, const TRect& rect, const TVectorI2& centro) override;
  bool TocaPunto(const GECamara& camara, const TVectorI2& punto, const TVectorI2& centro) override;
  void GetContorno(const GECamara& camara, CPoligono2D& contorno) override;

  Fachada* m_pFachada = nullptr;
  int32_t m_aiVertices[3] = {0, 0, 0};  // three vertices not in line; the first and third say the facing

 protected:
  int32_t GrabaCargaPropia(int32_t bGraba, CStreamGrabacarga* pStream) override;
  void LimpiaPropia() override;

 private:
  // The projected polygon when the facade is seen from the front; false (and empty) otherwise.
  bool Poligono(const GECamara& camara, CPoligono2D& poligono) const;
};
