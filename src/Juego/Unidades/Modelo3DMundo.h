#pragma once
// An animated 3D model placed in a scenario (a door leaf, a street lamp, a decoration): the model
// file, position, angle, shadow mode, the sequence it plays, its cylinder or prism volume, and
// the door's display flag and frame-clipping quad. The state and its saved record are the model's
// own: the 184-byte block, then the prism's points and the highlight word and record.
// Its graphic (the scene entity, the player, the separate shadow and the highlight) is built in
// the scenario's scene when the world has one; a world without scenes (a headless one) keeps the
// state alone, undrawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "Base/Vectores.h"

class CStreamGrabacarga;
class GEEntidadVisual;
class GEReproductorAnimacion;
struct GESecuenciaAnimacion;

// The highlight a model binds to its entity: the unit animation's, made through
// g_ServiciosUnidades.fnCreaResaltado (it lives above this layer).
class IResaltadoModelo {
 public:
  virtual ~IResaltadoModelo() = default;
  // Binds the entity (not owned) with its main and highlight slots; Asocia keeps what runs.
  virtual void Init(GEEntidadVisual* pEntidad, int32_t iPrincipal, int32_t iResaltado) = 0;
  virtual void Asocia(GEEntidadVisual* pEntidad, int32_t iPrincipal, int32_t iResaltado) = 0;
  virtual void Inicia(int32_t iModo, uint8_t uOpcion) = 0;
  virtual void SetColor(uint8_t r, uint8_t g, uint8_t b) = 0;
  virtual int32_t CreaVisual() = 0;
  virtual void Actualiza() = 0;
  virtual int32_t grabacarga(bool bGraba, CStreamGrabacarga* pStream) = 0;
};

class CModelo3DMundo {
 public:
  static constexpr int32_t TAM_BLOQUE_ESTADO = 184;
  static constexpr int32_t TAM_FICHERO = 63, TAM_SECUENCIA = 60;
  // The separate shadow entity's cylinder.
  static constexpr float RADIO_SOMBRA = 30.0f, ALTURA_SOMBRA = 0.0f;

  CModelo3DMundo();
  ~CModelo3DMundo();
  CModelo3DMundo(CModelo3DMundo&&) noexcept;
  CModelo3DMundo& operator=(CModelo3DMundo&&) noexcept;

  // Shadow mode: 0 with the model, 1 a separate shadow entity, 2 none. 0 once ready; 1 without a
  // file, or when the scenario's scene cannot hold the entity.
  int32_t Init(int32_t iEscenario, const char* szGrafico, const char* szSecuencia, int32_t iModoSombra,
               bool bPreferido);
  bool EstaListo() const { return m_bListo != 0; }
  void SetAngulo(uint32_t a);
  uint32_t GetAngulo() const { return m_aAngulo; }
  void SetPosicion(float x, float y, float z);
  const TVector3& GetPosicion() const { return m_vPos; }
  // The drawn size: factors on the model and on its separate shadow (1, 1 by default). Not
  // saved: the owner applies them again after a load.
  void SetEscala(float fModelo, float fSombra);
  float GetEscala() const { return m_fEscala; }
  float GetEscalaSombra() const { return m_fEscalaSombra; }
  // Mode 1 only.
  void SetPosicionSombra(const TVector3& v);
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
  void SetFrame(float f);
  // The frame of the last update.
  float GetFrame() const { return m_fFrame; }
  // The current sequence's frames, the model file's sequences and sequence i (null outside the
  // table); 0 or null without a graphic.
  int32_t GetNumFrames() const;
  int32_t GetNumSecuencias() const;
  const GESecuenciaAnimacion* GetSecuencia(int32_t i) const;
  // Stores the byte and gives it to the entity as its static-drawing state (0 ordinary).
  void SetEstatico(bool b);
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
  // One tick: loops the sequence (a last frame goes back to 0), copies the pose to the separate
  // shadow, advances a frame and updates the highlight.
  void Actualiza();
  void Libera();
  void IniciaResaltado(int32_t iModo, uint8_t uOpcion);
  void ParaResaltado();
  void SetColorResaltado(uint8_t r, uint8_t g, uint8_t b);
  // The graphic's parts (null when none was built).
  GEEntidadVisual* GetEntidad() const;
  GEEntidadVisual* GetEntidadSombra() const;
  GEReproductorAnimacion* GetReproductor() const;
  IResaltadoModelo* GetResaltado() const;
  // The state block and then the model's own data (points, highlight word and record). 0 on
  // success; a load refuses points past the bytes left, and a highlight record when no highlight
  // can be made to read it. A loaded model rebuilds its graphic.
  int32_t Serializa(bool bGraba, CStreamGrabacarga* pStream);

 private:
  struct TGrafico;
  // Builds the entity, the player and the shadow in the scenario's scene; false when there is a
  // scene that cannot hold them (no scene builds nothing and answers true).
  bool ConstruyeGrafico();
  void AplicaVolumen();
  int32_t FallaCarga(bool bGraba);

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
  float m_fEscala = 1.0f, m_fEscalaSombra = 1.0f;
  std::vector<TVector2> m_aPuntos;
  // The door's display state, kept by its owner.
  uint8_t m_bVisible = 0;
  uint8_t m_bRecorte = 0;
  TVector3 m_Cuadro[4]{};
  std::unique_ptr<TGrafico> m_pGrafico;
};
