#pragma once
// An animated 3D model placed in a scenario (a door leaf, a street lamp, a decoration): the model
// file, position, angle, shadow mode, the sequence it plays, its cylinder or prism volume, and
// the door's display flag and frame-clipping quad. The state and its saved record are the model's
// own: the 184-byte block, then the prism's points and the highlight word.
// STAND-IN(subsystem 12): the graphic (scene entity, player, visuals, highlight) is not built, so
// a model is ready as soon as it has a file name and saves no highlight.
#include <cstdint>
#include <vector>

#include "Base/Vectores.h"

class CStreamGrabacarga;

class CModelo3DMundo {
 public:
  static constexpr int32_t TAM_BLOQUE_ESTADO = 184;
  static constexpr int32_t TAM_FICHERO = 63, TAM_SECUENCIA = 60;

  // Shadow mode: 0 with the model, 1 a separate shadow entity, 2 none. 0 once ready.
  int32_t Init(int32_t iEscenario, const char* szGrafico, const char* szSecuencia, int32_t iModoSombra,
               bool bPreferido);
  bool EstaListo() const { return m_bListo != 0; }
  void SetAngulo(uint32_t a) { m_aAngulo = a; }
  uint32_t GetAngulo() const { return m_aAngulo; }
  void SetPosicion(float x, float y, float z) { m_vPos = {x, y, z}; }
  const TVector3& GetPosicion() const { return m_vPos; }
  // Mode 1 only.
  void SetPosicionSombra(const TVector3& v) {
    if (m_iModoSombra == 1) m_vPosSombra = v;
  }
  const TVector3& GetPosicionSombra() const { return m_vPosSombra; }
  // The prism over n points with its height; 1 (nothing changes) for a negative count or no points.
  int32_t SetPoligono(int32_t n, const TVector2* pPuntos, float fAltura);
  // The cylinder volume (radius, height). 0.
  int32_t SetCilindro(float fRadio, float fAltura);
  float GetRadio() const { return m_fRadio; }
  float GetAlturaVolumen() const { return m_fAltura; }
  int32_t GetNumPuntos() const { return static_cast<int32_t>(m_aPuntos.size()); }
  // A non-empty name is played by name; empty or null plays sequence 0.
  void SetSecuencia(const char* szNombre);
  const char* GetSecuencia() const { return m_szSecuencia; }
  void SetFrame(float f) { m_fFrame = f; }
  float GetFrame() const { return m_fFrame; }
  void SetEstatico(bool b) { m_bEstatico = b ? 1 : 0; }
  bool EsEstatico() const { return m_bEstatico != 0; }
  int32_t GetModoSombra() const { return m_iModoSombra; }
  int32_t GetEscenario() const { return m_iEscenario; }
  // The .ABI file the model was set up with.
  const char* GetFichero() const { return m_szFichero; }
  void SetVisible(bool b) { m_bVisible = b ? 1 : 0; }
  bool EsVisible() const { return m_bVisible != 0; }
  void SetCuadroReferencia(const TVector3 (&cuadro)[4]);
  void QuitaCuadroReferencia() { m_bRecorte = 0; }
  bool TieneCuadroReferencia() const { return m_bRecorte != 0; }
  void Actualiza() {}
  void Libera();
  // The state block and then the model's own data (points, highlight word). 0 on success; a load
  // refuses points past the bytes left and a highlight record (none is ever saved here).
  int32_t Serializa(bool bGraba, CStreamGrabacarga* pStream);

 private:
  uint8_t m_bListo = 0;
  uint8_t m_bPreferido = 0;
  int32_t m_iModoSombra = 0;
  uint8_t m_bEstatico = 0;
  char m_szFichero[TAM_FICHERO] = {};
  TVector3 m_vPos{0, 0, 0};
  TVector3 m_vPosSombra{0, 0, 0};
  uint32_t m_aAngulo = 0;
  char m_szSecuencia[TAM_SECUENCIA] = {};
  int32_t m_iEscenario = -1;
  uint8_t m_bCilindro = 0, m_bPoligono = 0;
  float m_fAltura = 0.0f, m_fRadio = 0.0f, m_fFrame = 0.0f;
  std::vector<TVector2> m_aPuntos;
  // The door's display state, kept by its owner.
  uint8_t m_bVisible = 0;
  uint8_t m_bRecorte = 0;
  TVector3 m_Cuadro[4]{};
};
