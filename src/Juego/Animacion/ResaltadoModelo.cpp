/*
 * Wraps a CResaltado behind the IResaltadoModelo interface, each call passing straight to the
 * wrapped object, so that code knowing only the interface can run a highlight.
 */
#include "Juego/Animacion/ResaltadoModelo.h"

#include <new>

#include "Juego/Animacion/Resaltado.h"

namespace {

class CResaltadoModelo final : public IResaltadoModelo {
 public:
  void Init(GEEntidadVisual* e, int32_t a, int32_t b) override { m_Resaltado.Init(e, a, b); }
  void Asocia(GEEntidadVisual* e, int32_t a, int32_t b) override { m_Resaltado.Asocia(e, a, b); }
  void Inicia(int32_t iModo, uint8_t uOpcion) override { m_Resaltado.Inicia(iModo, uOpcion); }
  void SetColor(uint8_t r, uint8_t g, uint8_t b) override { m_Resaltado.SetColor(r, g, b); }
  int32_t CreaVisual() override { return m_Resaltado.CreaVisual(); }
  void Actualiza() override { m_Resaltado.Actualiza(); }
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) override { return m_Resaltado.grabacarga(bGraba, pStream); }

 private:
  // Held by value, so it lives and dies with the wrapper.
  CResaltado m_Resaltado;
};

}  // namespace

// Gives null when memory runs out instead of throwing, so the caller must test it.
IResaltadoModelo* CreaResaltadoModelo() { return new (std::nothrow) CResaltadoModelo(); }
