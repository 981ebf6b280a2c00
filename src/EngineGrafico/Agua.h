#pragma once
// The animated water of a pre-drawn background: the scene's mesh-view store (GMA), each view's
// water mask (where water shows over the picture) and the view's water picture.
// STAND-IN(subsystem 5): the water mask holds the rows the stage file gives it, but nothing
// animates or draws yet; the store and the picture stay not loaded.
#include <cstdint>
#include <memory>

#include "EngineGrafico/Grafico.h"

class GEContextoGrafico;
class GEFiltroColor;

class GEMascaraAgua : public GEGrafico {
 public:
  ~GEMascaraAgua() override { GEMascaraAgua::Libera(); }
  // Room for h row offsets and `uBytes` bytes of rows; false when it cannot be had.
  bool Reserva(uint32_t w, uint32_t h, uint32_t uBytes);
  void Libera() override;
  // No row routine yet: nothing paints water.
  SpanGrafico GetFuncionSpan(uint32_t, uint32_t, bool, bool) const override { return {}; }
  bool TieneDatos() const { return m_uAlto > 0; }
  uint32_t* GetOffsetsFilas() { return m_pOffsets.get(); }
  uint8_t* GetFilas() { return m_pFilas.get(); }
  uint32_t GetAncho() const { return m_uAncho; }
  uint32_t GetAlto() const { return m_uAlto; }
  uint32_t GetTamFilas() const { return m_uBytes; }

  void SeleccionaPaleta(int32_t) {}
  void PreparaRegion(float, float, float, float) {}
  void Avanza() {}
  void Dibuja(GEContextoGrafico*, float, float, uint32_t, uint32_t) {}

 private:
  uint32_t m_uBytes = 0;
  std::unique_ptr<uint32_t[]> m_pOffsets;
  std::unique_ptr<uint8_t[]> m_pFilas;
};

class GEBitmapAgua : public GEGrafico {
 public:
  bool TieneDatos() const { return false; }
  SpanGrafico GetFuncionSpan(uint32_t, uint32_t, bool, bool) const override { return {}; }
  void Avanza() {}
  void PreparaRegion(float, float, float, float) {}
};

class GMA {
 public:
  int32_t Carga(const char*) { return 0; }
  void Libera() {}
  bool EstaCargado() const { return false; }
  void Actualiza() {}
  int32_t CargaVista(int32_t, GEMascaraAgua&) { return 0; }
  void AplicaFiltro(const GEFiltroColor*) {}
  void SetParametrosMalla(int32_t, const char*, float, float) {}
};
