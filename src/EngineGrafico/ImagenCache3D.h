#pragma once
// The elements of the rendered-image cache of a 3D model visual: each holds one run-length image of
// the model and the key that says when the image may be shown again. A request builds a temporary
// element from the drawing's parameters; the cache looks for an element of the same kind, hash and
// key. Three kinds, chosen by the visual's effect mode: 2 keyed by the view, the pose and the light
// (GEImagenCache3DEfecto), 3 keyed by the view and the pose state (GEImagenCache3DEstado), 1 keyed
// by the view alone, redrawn whenever its owner releases it (GEImagenCache3DAngulos).
#include <cstdint>

#include "EngineGrafico/GraficoCache.h"

class GEControladorHuesos;
class GEReproductorAnimacion;
struct GEEstadoModelo3D;

// The parameters of one drawing that a key is made of.
struct TPeticionImagen3D {
  bool bFlagVisual = false;
  int32_t iAngulo = 0;                // the visual's angle (binary, 2^32 a turn)
  int32_t aAngulosVista[2] = {0, 0};  // the view's rotation and inclination
  const GEEstadoModelo3D* pEstado = nullptr;
  const GEReproductorAnimacion* pReproductor = nullptr;
  const GEControladorHuesos* pControlador = nullptr;
  float aFraccion[3] = {0, 0, 0};     // fractional parts of the projected position
  int32_t iNivel = 0;                 // level of detail; −1 gives no key
  bool bOtroEscenario = false;
};

// Degrees truncated toward zero of a binary angle, then shifted right (arithmetically) by `desp`.
int32_t CuantizaAngulo(int32_t angulo, int32_t desp);
// A float truncated toward zero (0 when it does not fit 32 bits), then shifted right by `desp`.
int32_t CuantizaReal(float v, int32_t desp);

// The pose-state words that the state-keyed element reads, by their numbers in the pose state's
// field order: 0 current tracks, 1 blended tracks, 2 current frame (its float bits), 11 mesh
// object, 13 height shading, 16 shadow mesh object, 20 material remap; word 33 has no field and
// reads 0. Pointers read whole.
enum : int32_t {
  PALABRA_PISTAS = 0, PALABRA_PISTAS_MEZCLA = 1, PALABRA_FRAME = 2, PALABRA_OBJETO = 11, PALABRA_SOMBREADO = 13,
  PALABRA_OBJETO_SOMBRA = 16, PALABRA_REMAPEO = 20, PALABRA_SIN_CAMPO = 33
};
uint64_t PalabraEstado(const GEEstadoModelo3D& e, int32_t iPalabra);

class GEImagenCache3D {
 public:
  static constexpr uint32_t FLAG_VISUAL = 1, FLAG_OTRO_ESCENARIO = 2;

  GEImagenCache3D() = default;
  virtual ~GEImagenCache3D() = default;
  GEImagenCache3D(const GEImagenCache3D&) = delete;
  GEImagenCache3D& operator=(const GEImagenCache3D&) = delete;

  // Drops the key, takes the level and, when it is not −1, computes the key from the request
  // (kinds 2 and 3 count one use). `bTemporal`: an element made only to be searched for. True
  // when the key is valid.
  virtual bool Construye(const TPeticionImagen3D& p, int32_t iValor, bool bTemporal);
  // Drops the key (level −1, hash 0, no uses); the image's storage is kept for the next one.
  virtual void LiberaImagen();
  // Takes the other's key for this slot: reset when this key is invalid, else only not ready.
  // True when the copied level is valid.
  virtual bool Asigna(const GEImagenCache3D& otra);
  // Kinds 2 and 3: key invalid or used fewer than 2 times; kind 1: key invalid or never used.
  virtual bool Reutilizable() const { return !ClaveValida() || m_iUsos < 2; }
  // Whether a drawing with this kind poses through the bone controller.
  virtual bool UsaControlador() const { return false; }
  // Every key field equal (not the level, not the hash).
  virtual bool Igual(const GEImagenCache3D& otra) const = 0;
  virtual int32_t Tipo() const = 0;
  // A valid key takes a new level and must be drawn again.
  void SetNivel(int32_t t);

  bool ClaveValida() const { return m_iNivel != -1; }

  GEGraficoCache m_Imagen;
  int32_t m_iHash = 0;    // 0: never shared
  int32_t m_iNivel = -1;  // level of detail of the image; −1: the key is invalid
  bool m_bListo = false;  // the image holds the picture of the key
  int32_t m_iUsos = 0;
  uint32_t m_uFlags = 0;  // FLAG_VISUAL, FLAG_OTRO_ESCENARIO

 protected:
  virtual void CalculaClave(const TPeticionImagen3D& p, int32_t iValor) = 0;
  virtual void CopiaClave(const GEImagenCache3D& otra) = 0;
  virtual bool CuentaUso() const { return true; }
  // LiberaImagen, then not ready, level 0, hash 0, no uses.
  void Reinicia();
};

// Kind 2: view angles, the visual's angle, the light angle and the frame, each shifted right by the
// cache's value, and the pose's mesh object, tracks and material remap. Not shared while the pose
// blends two sequences.
class GEImagenCache3DEfecto : public GEImagenCache3D {
 public:
  static constexpr int32_t TIPO = 2;
  bool Igual(const GEImagenCache3D& otra) const override;
  int32_t Tipo() const override { return TIPO; }

  int32_t m_iInclinacion = 0, m_iRotacion = 0, m_iAngulo = 0, m_iAnguloLuz = 0, m_iFrame = 0, m_iObjeto = 0;
  uintptr_t m_uPistas = 0, m_uRemapeo = 0;

 protected:
  void CalculaClave(const TPeticionImagen3D& p, int32_t iValor) override;
  void CopiaClave(const GEImagenCache3D& otra) override;
};

// Kind 3: the three angles, the player, the pose state's tracks, frame and mesh objects; a pose
// that blends, shades by height or remaps materials is not shared.
class GEImagenCache3DEstado : public GEImagenCache3D {
 public:
  static constexpr int32_t TIPO = 3;
  bool Igual(const GEImagenCache3D& otra) const override;
  int32_t Tipo() const override { return TIPO; }

  int32_t m_iAngulo3 = 0, m_iAngulo2 = 0, m_iAngulo1 = 0;  // inclination, rotation, visual
  uintptr_t m_uReproductor = 0;
  int32_t m_iObjeto = 0, m_iObjetoSombra = 0;  // words 11 and 16
  uintptr_t m_uPistas = 0;                     // word 0
  int32_t m_iFrame = 0;                        // word 2, truncated and shifted

 protected:
  void CalculaClave(const TPeticionImagen3D& p, int32_t iValor) override;
  void CopiaClave(const GEImagenCache3D& otra) override;
};

// Kind 1: the three angles alone; counts no use when built and poses through the bone controller.
class GEImagenCache3DAngulos : public GEImagenCache3D {
 public:
  static constexpr int32_t TIPO = 1;
  bool Reutilizable() const override { return !ClaveValida() || m_iUsos == 0; }
  bool UsaControlador() const override { return true; }
  bool Igual(const GEImagenCache3D& otra) const override;
  int32_t Tipo() const override { return TIPO; }

  int32_t m_iAngulo3 = 0, m_iAngulo2 = 0, m_iAngulo1 = 0;

 protected:
  void CalculaClave(const TPeticionImagen3D& p, int32_t iValor) override;
  void CopiaClave(const GEImagenCache3D& otra) override;
  bool CuentaUso() const override { return false; }
};
