#pragma once
// The sprite animator of a unit (key ANIMADOR naming "Animador2d") or a world object: one scene
// entity whose frame visual shows the frames of a named sequence of a shared 2D sprite animation,
// with the entity's cylinder or prism volume and a highlight. The bodies live with the animation
// subsystem (src/Juego/Animacion/Animador2d*.cpp).
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"
#include "EngineGrafico/VisualFrames.h"
#include "Juego/Mundo/Chuminada.h"

class Animacion2d;
class CMsb;
class CResaltado;
class CStreamGrabacarga;
class GEEntidadVisual;
class GEFondo3D;
class SecuenciaSprite;

class Animador2d : public IAnimador2d {
 public:
  static constexpr int32_t TAM_NOMBRE = 100;
  // The saved record's fixed parts.
  static constexpr int32_t TAM_BLOQUE_CABECERA = 1 + 12 + 24 + 16 + 4;

  Animador2d();
  ~Animador2d() override;
  Animador2d(const Animador2d&) = delete;
  Animador2d& operator=(const Animador2d&) = delete;

  // From a unit's record (ANI, VOL). 0 on success, 1 on failure (then released).
  int32_t Init(int32_t iEscenario, const CMsb* pRegistro);
  int32_t InitCilindro(int32_t iEscenario, float fRadio, float fAltura, const char* szAnim, int32_t iModoDibujo);
  int32_t InitPoligono(int32_t iEscenario, int32_t iNumPuntos, const TVector2* pPuntos, float fAltura,
                       const char* szAnim, int32_t iModoDibujo);
  void Libera();

  // 1 for an unknown name (exact match; nothing changes). A start frame past the sequence keeps the
  // current frame.
  int32_t SetSecuencia(const char* szNombre, float fInicio);
  void SetFrame(float fFrame) override;
  float GetFrame() const override { return m_fFrame; }
  // One tick: the frame advances by the animation's speed; a looping sequence wraps to 0.
  void Actualiza();
  int32_t GetNumFrames() const override;
  int32_t GetNumSecuencias() const;
  // Null when i is out of range.
  const char* GetNombreSecuencia(int32_t i) const;
  bool EsCiclica() const override;

  void SetPosicion(const TVector3& vPos, int32_t iEscenario);
  void SetPosicionAngulo(const TVector3& vPos, uint32_t aAngulo);
  void SetAngulo(uint32_t aAngulo);
  void CambiaEscenario(int32_t iEscenario);
  void PasaAPreferente();
  // The previous value.
  bool SetVisible(bool bVisible);
  // The entity's alternative-shadow-zone flag (nothing without an entity).
  void SetZonaSombraAlternativa(bool bEnZona);
  // Whether a light of the world covers the unit (its tick hands it over every tick).
  void SetIluminado(uint8_t bIluminado) { m_bIluminado = bIluminado; }
  uint8_t EstaIluminado() const { return m_bIluminado; }
  void IniciaResaltado(int32_t iModo, uint8_t uOpcion);
  void ParaResaltado();
  void SetColorResaltado(uint8_t r, uint8_t g, uint8_t b);

  // Non-zero on failure; a load rebuilds the graphic (PostCarga).
  int32_t Serializa(int32_t bGraba, CStreamGrabacarga* pStream) override;
  // 0, or 1 when the definition, the sequence, the entity or the volume cannot be had again.
  int32_t PostCarga();

  // The decorations' seam: a cylinder set-up, placing with an angle in degrees, one tick.
  int32_t InitDecorado(int32_t iEscenario, float fRadio, float fAltura, const char* szAnim,
                       int32_t iModoDibujo) override {
    return InitCilindro(iEscenario, fRadio, fAltura, szAnim, iModoDibujo);
  }
  void SetPosicionAngulo(const TVector3& vPos, float fGrados) override;
  void Run() override { Actualiza(); }

  bool EstaInicializado() const { return m_bInicializado != 0; }
  bool EsVisible() const { return m_bVisible != 0; }
  bool EsPreferente() const { return m_bPreferido != 0; }
  int32_t GetEscenario() const { return m_iEscenario; }
  int32_t GetIndiceSecuencia() const { return m_iIndiceSecuencia; }
  uint32_t GetAngulo() const { return m_aAngulo; }
  const TVector3& GetPosicion() const { return m_vPos; }
  const char* GetNombreAnimacion() const { return m_szNombreAnim; }
  GEEntidadVisual* GetEntidad() const { return m_pEntidad; }
  GEVisualFrames* GetVisual() const { return m_pVisual; }
  CResaltado* GetResaltado() const { return m_pResaltado.get(); }

 private:
  void Reinicia();
  bool BuscaAnimacion(const char* szAnim);
  bool CreaEntidad();
  bool VolumenDeRegistro(const CMsb* pVol);
  bool PonPoligono(int32_t iNumPuntos, const TVector2* pPuntos, float fAltura);
  void PonCilindro(float fRadio, float fAltura);
  int32_t Termina(bool bBien);
  void MuestraFrame(float fFrame);
  GEFondo3D* Escena() const;
  int32_t SerializaPuntos(int32_t bGraba, CStreamGrabacarga* pStream);

  uint8_t m_bInicializado = 0;
  uint8_t m_bVisible = 1;
  uint8_t m_bPreferido = 0;
  uint8_t m_bIluminado = 0;  // not saved: the unit's tick sets it again
  int32_t m_iEscenario = -1;
  int32_t m_iModoDibujo = 1;
  Animacion2d* m_pAnimacion = nullptr;         // the cache's
  const SecuenciaSprite* m_pSecuencia = nullptr;
  int32_t m_iIndiceSecuencia = 0;
  uint32_t m_aAngulo = 0;
  TVector3 m_vPos{0, 0, 0};
  float m_fFrame = 0.0f;
  GEEntidadVisual* m_pEntidad = nullptr;       // the scene's list owns it
  GEVisualFrames* m_pVisual = nullptr;         // slot 0 of the entity
  TConjuntoGraficos m_Conjunto{0, nullptr};    // the graphics of the frame shown
  uint8_t m_bCilindro = 0;
  float m_fAltura = 0.0f;
  float m_fRadio = 0.0f;
  int32_t m_iNumPuntos = 0;
  std::unique_ptr<TVector2[]> m_pPuntos;
  char m_szNombreAnim[TAM_NOMBRE] = {};
  std::unique_ptr<CResaltado> m_pResaltado;   // slot 1 of the entity
};
