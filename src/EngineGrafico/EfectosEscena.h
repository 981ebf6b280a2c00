#pragma once
// Scene sprite effects: short-lived effects that place whole sprites of the FX library into a
// background scene as visual entities (each a frame visual with a cylinder volume), so that the
// renderer sorts them against units and scenery. GEEfectoRayos, GEEfectoExplosion,
// GEEfectoExplosionEscombros and GEEfectoSecuencia live in the world's particle list, which
// calls Actualiza once per tick and deletes an effect once its countdown reads 0 after the call;
// GEEfectoSprite is a plain member of its owner that plays a frame range of any library once.
// Random draws come from AleatorioEfectos (outside the world state). Main thread only.
#include <cstdint>
#include <memory>

#include "Base/Vectores.h"

class GEEntidadVisual;
class GEFondo3D;
class GEGrafico;
class GELibreriaGrafica;
class GEVisual;
class GEVisualFrames;

// One entity of an effect, with its own countdown and velocity.
struct TRanuraEntidad {
  GEEntidadVisual* pEntidad = nullptr;
  int32_t iCuenta = 0;
  TVector3 vVelocidad{0, 0, 0};
};

class GEEfectoEscena {
 public:
  GEEfectoEscena() = default;
  virtual ~GEEfectoEscena() = default;
  GEEfectoEscena(const GEEfectoEscena&) = delete;
  GEEfectoEscena& operator=(const GEEfectoEscena&) = delete;

  // Forgets the scene; countdown 0.
  virtual void Libera() {
    m_pEscena = nullptr;
    m_iCuenta = 0;
  }
  // One tick: the countdown left (0: the owner deletes the effect).
  virtual int32_t Actualiza() {
    if (m_iCuenta > 0) --m_iCuenta;
    return m_iCuenta;
  }

  int32_t GetCuenta() const { return m_iCuenta; }
  GEFondo3D* GetEscena() const { return m_pEscena; }

 protected:
  // An entity in the scene's moving list at the position, with an upright cylinder of radius =
  // height = fRadio and the visual (the entity owns it from then on). 0, or 1 when the scene
  // cannot make the entity (the visual is then deleted and the slot stays empty).
  int32_t CreaEntidad(TRanuraEntidad& r, const TVector3& p, float fRadio, int32_t iCuenta, GEVisual* pVisual);
  void QuitaEntidad(TRanuraEntidad& r);
  void DestruyeEntidad(GEEntidadVisual*& pEntidad);

  GEFondo3D* m_pEscena = nullptr;  // not owned
  int32_t m_iCuenta = 0;
};

// A variation family of the FX library: graphics "<name>_<i>_1" for i from 1, each variation a
// run of graphics of the same length.
struct TFamiliaVariaciones {
  int32_t iPrimero = -1;
  uint32_t uNum = 0;
  uint32_t uPorVariacion = 1;
  bool Existe() const { return iPrimero >= 0 && uNum > 0; }
};

class GEEfectoRayos : public GEEfectoEscena {
 public:
  static constexpr int32_t VIDA = 40;
  static constexpr uint32_t NUM_RANURAS = 32;
  ~GEEfectoRayos() override { GEEfectoRayos::Libera(); }
  // A flash and 31 smoke rays at the position, aimed by heading and pitch (binary angles).
  // 0, or 1 when the FX library has no "Smoke".
  int32_t Crea(GEFondo3D* pEscena, const TVector3& vPos, int32_t a, int32_t b);
  void Libera() override;
  int32_t Actualiza() override;
  const TRanuraEntidad& GetRanura(uint32_t i) const { return m_aRanuras[i]; }

 private:
  TVector3 m_vPos{0, 0, 0};
  int32_t m_iRumbo = 0, m_iInclinacion = 0;
  TRanuraEntidad m_aRanuras[NUM_RANURAS];
};

class GEEfectoExplosion : public GEEfectoEscena {
 public:
  static constexpr int32_t VIDA = 62;
  ~GEEfectoExplosion() override { GEEfectoExplosion::Libera(); }
  // 0, or 1 when a required FX graphic is missing or an array cannot be had.
  int32_t Crea(GEFondo3D* pEscena, const TVector3& vPos, uint32_t n, const char* szVariacion);
  void Libera() override;
  int32_t Actualiza() override;
  GEEntidadVisual* GetEntidadPrincipal() const { return m_pPrincipal; }
  const TFamiliaVariaciones& GetFamilia() const { return m_Familia; }

 private:
  struct TPieza {
    TVector3 vPos, vVel;
  };
  TVector3 m_vPos{0, 0, 0};
  uint32_t m_uNumPiezas = 0;
  std::unique_ptr<TRanuraEntidad[]> m_pEstelas;  // 32 per piece
  std::unique_ptr<TPieza[]> m_pPiezas;
  GEEntidadVisual* m_pPrincipal = nullptr;
  TFamiliaVariaciones m_Familia;
};

class GEEfectoExplosionEscombros : public GEEfectoEscena {
 public:
  static constexpr int32_t VIDA = 92;
  static constexpr uint32_t MAX_VOLANTES = 16;
  ~GEEfectoExplosionEscombros() override { GEEfectoExplosionEscombros::Libera(); }
  // 0, or 1 when a required FX graphic is missing or the debris array cannot be had; k is
  // limited to 16.
  int32_t Crea(GEFondo3D* pEscena, const TVector3& vPos, uint32_t n, const char* szVariacion, uint32_t k);
  void Libera() override;
  int32_t Actualiza() override;
  uint32_t GetNumVolantes() const { return m_uNumVolantes; }
  const TRanuraEntidad& GetVolante(uint32_t j) const { return m_aVolantes[j]; }
  GEEntidadVisual* GetEntidadPrincipal() const { return m_pPrincipal; }

 private:
  struct TEscombro {
    TVector3 vPos, vVel;
    TRanuraEntidad aEstela[32];
    int32_t iIndice, iLongitud;
  };
  TVector3 m_vPos{0, 0, 0};
  uint32_t m_uNumEscombros = 0;
  uint32_t m_uNumVolantes = 0;
  TRanuraEntidad m_aVolantes[MAX_VOLANTES];
  std::unique_ptr<TEscombro[]> m_pEscombros;
  GEEntidadVisual* m_pPrincipal = nullptr;
  TFamiliaVariaciones m_Familia;
};

class GEEfectoSecuencia : public GEEfectoEscena {
 public:
  ~GEEfectoSecuencia() override { GEEfectoSecuencia::Libera(); }
  // The FX graphics "<name>01", "<name>02"... each shown two ticks (the first one tick). 0, or 1
  // when "<name>01" is missing.
  int32_t Crea(GEFondo3D* pEscena, const TVector3& vPos, const char* szNombre, float fRadio, uint32_t uModo);
  void Libera() override;
  int32_t Actualiza() override;
  GEEntidadVisual* GetEntidad() const { return m_pEntidad; }
  uint32_t GetNumFrames() const { return m_uNum; }

 private:
  int32_t m_iPrimero = 0;
  uint32_t m_uNum = 0;
  TVector3 m_vPos{0, 0, 0};
  GEEntidadVisual* m_pEntidad = nullptr;
};

class GEEfectoSprite {
 public:
  GEEfectoSprite() = default;
  ~GEEfectoSprite() { Quita(); }
  GEEfectoSprite(const GEEfectoSprite&) = delete;
  GEEfectoSprite& operator=(const GEEfectoSprite&) = delete;

  // 0, or 1 when the frames do not lie in the library or the entity cannot be made.
  int32_t Crea(GEFondo3D* pEscena, const TVector3& vPos, float fRadio, GELibreriaGrafica* pLibreria, uint32_t uPrimero,
               uint32_t uNum, uint32_t uModo, float fVelocidad);
  void Actualiza();
  void Quita();
  void SetPosicion(const TVector3& p);
  // Finished once its scene is forgotten.
  bool HaTerminado() const { return m_pEscena == nullptr; }
  GEEntidadVisual* GetEntidad() const { return m_pEntidad; }

 private:
  GEFondo3D* m_pEscena = nullptr;
  GEEntidadVisual* m_pEntidad = nullptr;
  GELibreriaGrafica* m_pLibreria = nullptr;
  float m_fVelocidad = 1;
  uint32_t m_uPrimero = 0, m_uNum = 0;
  float m_fQueda = 0;
};

// The frame visual the effects show their sprites with: graphic, palette row and draw mode.
GEVisualFrames* CreaVisualEfecto(const GEGrafico* pGrafico, uint32_t uFila, uint32_t uModo);
