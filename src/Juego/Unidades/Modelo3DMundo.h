#pragma once
// A 3D model placed in a scenario (a door leaf): an .ABI graphic with position, angle, outline,
// display flag and its frame-clipping quad.
// STAND-IN(subsystem 12): keeps the state its owners set and answers it; no graphic is loaded,
// so a model is ready as soon as it has a graphic name. The saved state block keeps its size.
#include <cstdint>

#include "Base/Vectores.h"

class CStreamGrabacarga;

class CModelo3DMundo {
 public:
  static constexpr int32_t TAM_BLOQUE_ESTADO = 184;

  // Creation mode and variant belong to the real model. 0 once ready.
  int32_t Init(int32_t iEscenario, const char* szGrafico, const char* szSegundo, int32_t iModo, bool bVariante);
  bool EstaListo() const { return m_bListo != 0; }
  void SetAngulo(uint32_t a) { m_aAngulo = a; }
  uint32_t GetAngulo() const { return m_aAngulo; }
  void SetPosicion(float x, float y, float z) { m_vPos = {x, y, z}; }
  const TVector3& GetPosicion() const { return m_vPos; }
  // Up to four points of the outline, with its height.
  void SetPoligono(int32_t n, const TVector2* pPuntos, float fAltura);
  // The cylinder volume (radius, height). 0.
  int32_t SetCilindro(float fRadio, float fAltura);
  float GetRadio() const { return m_fRadio; }
  float GetAlturaVolumen() const { return m_fAltura; }
  void SetEstatico(bool b) { m_bEstatico = b ? 1 : 0; }
  bool EsEstatico() const { return m_bEstatico != 0; }
  // The .ABI file the model was set up with.
  const char* GetFichero() const { return m_szFichero; }
  void SetVisible(bool b) { m_bVisible = b ? 1 : 0; }
  bool EsVisible() const { return m_bVisible != 0; }
  void SetCuadroReferencia(const TVector3 (&cuadro)[4]);
  void QuitaCuadroReferencia() { m_bRecorte = 0; }
  bool TieneCuadroReferencia() const { return m_bRecorte != 0; }
  void Actualiza() {}
  void Libera();
  // The state block and then the model's own data. 0 on success.
  int32_t Serializa(bool bGraba, CStreamGrabacarga* pStream);

 private:
  uint8_t m_bListo = 0;
  uint8_t m_bVisible = 0;
  uint8_t m_bRecorte = 0;
  uint8_t m_bEstatico = 0;
  char m_szFichero[63] = {};
  float m_fRadio = 0.0f;
  int32_t m_iEscenario = -1;
  uint32_t m_aAngulo = 0;
  TVector3 m_vPos{0, 0, 0};
  TVector3 m_Cuadro[4]{};
  int32_t m_nPoligono = 0;
  TVector2 m_Poligono[4]{};
  float m_fAltura = 0.0f;
};
