#pragma once
// GEInstanciaVisual: base of the small per-use instance records of some scene-renderer visuals.
#include <cstdint>

class GEInstanciaVisual {
 public:
  GEInstanciaVisual() = default;
  virtual ~GEInstanciaVisual() { m_bInicializado = false; }
  GEInstanciaVisual(const GEInstanciaVisual&) = delete;
  GEInstanciaVisual& operator=(const GEInstanciaVisual&) = delete;

  // Releases through the derived Libera first, then marks the record set up with no link. 0.
  int32_t Init();
  virtual int32_t Libera();
  virtual void Operacion1() = 0;
  virtual void Operacion2() = 0;
  virtual void Operacion3() = 0;
  virtual bool ConsultaVerdadero() { return true; }
  virtual float ConsultaUno() { return 1.0f; }
  virtual int32_t ConsultaCero() { return 0; }
  virtual void Operacion4() = 0;
  virtual void Operacion5() = 0;

  bool EstaInicializado() const { return m_bInicializado; }
  GEInstanciaVisual* GetEnlace() const { return m_pEnlace; }
  void SetEnlace(GEInstanciaVisual* p) { m_pEnlace = p; }

 protected:
  GEInstanciaVisual* m_pEnlace = nullptr;  // not owned
  bool m_bInicializado = false;
};
