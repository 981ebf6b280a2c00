#pragma once
// Entries of the animation frame caches and the keys of two of their kinds. An entry holds one
// rendered frame and the key that says for which view of which model state it was rendered; a
// request builds a temporary entry, computes its key and the cache looks for an equal one.
// STAND-IN(subsystem 4): only the entry fields and keys the raster core touches; the caches come with the
// scene renderer.
#include <cstdint>
#include <cstring>

#include "EngineGrafico/GraficoRLEAnim.h"

// The animation state record of a model, as 32-bit words (the renderer gives them meaning).
// Words 0, 11 and 16 (integers) and 2 (a float) enter the key; words 1, 13, 20 and 33 forbid caching.
struct TEstadoAnimacion {
  uint32_t m_aPalabras[34] = {};

  int32_t Entero(int i) const { return static_cast<int32_t>(m_aPalabras[i]); }
  float Real(int i) const {
    float f;
    std::memcpy(&f, &m_aPalabras[i], 4);
    return f;
  }
};

// Quantises an angle (2^32 = a full turn): degrees truncated toward 0, then shifted right.
int32_t CuantizaAngulo(int32_t angulo, int32_t desp);

class GEEntradaCacheAnim {
 public:
  virtual ~GEEntradaCacheAnim() = default;

  // Arguments: flag 1, angle 1, angles 2 and 3, state, extra value, two ignored values,
  // identifier, shift, flag 2, one ignored value. True when the entry holds a valid identifier.
  virtual bool Prepara(bool bFlag1, const int32_t* pAngulo1, const int32_t* pAngulos23, const TEstadoAnimacion* pEstado,
                       int32_t iExtra, int32_t, int32_t, int32_t iIdentificador, int32_t iDesp, bool bFlag2,
                       int32_t) = 0;
  virtual void Invalida();
  virtual void CalculaClave(bool bFlag1, const int32_t* pAngulo1, const int32_t* pAngulos23,
                            const TEstadoAnimacion* pEstado, int32_t iExtra, int32_t, int32_t, int32_t iIdentificador,
                            int32_t iDesp, bool bFlag2) = 0;
  virtual bool CopiaClave(const GEEntradaCacheAnim& otra) = 0;
  virtual bool MismaClave(const GEEntradaCacheAnim& otra) const = 0;

  bool Reinicia();
  // Invalidates, clears the byte flag, hash and use count, takes the identifier.
  bool Empieza(int32_t iIdentificador);

  uint32_t m_uHash = 0;  // 0: cannot be cached
  int32_t m_iIdentificador = -1;  // −1: empty
  uint8_t m_byFlag = 0;
  uint32_t m_uUsos = 0;
  uint8_t m_byFlag1 = 0;
  uint8_t m_byFlag2 = 0;
  GEGraficoRLEAnim m_Grafico;

 protected:
  // Shared part of CopiaClave: the reset or flag clear, then identifier, hash and flags.
  void CopiaBase(const GEEntradaCacheAnim& otra);
};

class GEEntradaCacheAnimEstado : public GEEntradaCacheAnim {
 public:
  bool Prepara(bool bFlag1, const int32_t* pAngulo1, const int32_t* pAngulos23, const TEstadoAnimacion* pEstado,
               int32_t iExtra, int32_t, int32_t, int32_t iIdentificador, int32_t iDesp, bool bFlag2, int32_t) override;
  void CalculaClave(bool bFlag1, const int32_t* pAngulo1, const int32_t* pAngulos23, const TEstadoAnimacion* pEstado,
                    int32_t iExtra, int32_t, int32_t, int32_t iIdentificador, int32_t iDesp, bool bFlag2) override;
  bool CopiaClave(const GEEntradaCacheAnim& otra) override;
  bool MismaClave(const GEEntradaCacheAnim& otra) const override;

  int32_t m_iAngulo3 = 0, m_iAngulo2 = 0, m_iAngulo1 = 0;
  int32_t m_iExtra = 0;
  int32_t m_iE11 = 0, m_iE16 = 0, m_iE0 = 0;
  int32_t m_iF2 = 0;
};

class GEEntradaCacheAnimAngulos : public GEEntradaCacheAnim {
 public:
  bool Prepara(bool bFlag1, const int32_t* pAngulo1, const int32_t* pAngulos23, const TEstadoAnimacion* pEstado,
               int32_t iExtra, int32_t, int32_t, int32_t iIdentificador, int32_t iDesp, bool bFlag2, int32_t) override;
  void CalculaClave(bool bFlag1, const int32_t* pAngulo1, const int32_t* pAngulos23, const TEstadoAnimacion* pEstado,
                    int32_t iExtra, int32_t, int32_t, int32_t iIdentificador, int32_t iDesp, bool bFlag2) override;
  bool CopiaClave(const GEEntradaCacheAnim& otra) override;
  bool MismaClave(const GEEntradaCacheAnim& otra) const override;

  int32_t m_iAngulo3 = 0, m_iAngulo2 = 0, m_iAngulo1 = 0;
};
