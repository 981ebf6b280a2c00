#pragma once
// Particle effects: a GEEfecto is a small set of emitters (GEEmisor); each emitter owns a fixed
// pool of particles born from its definition (GEDefEmisor), moved once per world tick and drawn
// as filled squares straight into the locked RGB565 surface. An owner creates the effect, places
// it, switches it on and off, calls Actualiza once per tick and deletes it once it reports
// finished (flag FINALIZADO). GEVisualEfecto shows an effect in a scene entity.
//
// Every random draw comes from AleatorioEfectos (outside the world state). Main thread only.
#include <cstdint>

#include "Base/Vectores.h"
#include "EngineGrafico/Rect.h"
#include "EngineGrafico/Visual.h"

class GEContextoGrafico;
class GEFuenteMascara;
struct TInfoSuperficie;

// A plane particles may die on or bounce off: in front where normal·p + distance > 0.
struct GEPlanoParticula {
  static constexpr uint8_t MATA = 0x01;
  static constexpr uint8_t REBOTA = 0x02;
  TVector3 vNormal{0, 0, 1};
  float fDistancia = 0;
  uint8_t uFlags = 0;
  float fRestitucion = 0;
};

// n RGB565 colours, not owned.
struct GERampaColor {
  uint32_t uNumColores = 0;
  const uint16_t* pColores = nullptr;
};

struct GEDefParticula {
  static constexpr uint8_t INTERPOLA_COLOR = 0x01;
  static constexpr uint8_t COLOR_RAMPA = 0x02;
  static constexpr uint8_t ADITIVA = 0x04;
  static constexpr uint8_t ALFA = 0x20;

  uint8_t aColorNace[3] = {};  // R, G, B
  uint8_t uAlfaNace = 0;       // 0..32
  uint8_t aColorMuere[3] = {};
  uint8_t uAlfaMuere = 0;
  float fTamNace = 1, fTamMuere = 1;  // world units
  uint32_t uCicloRampa = 0;           // 0: the ramp spans the whole life
  const uint32_t* pIndicesRampa = nullptr;
  uint32_t uNumPlanos = 0;
  const GEPlanoParticula* pPlanos = nullptr;  // not owned
  int32_t iVida = 1;                          // ticks, positive
  TVector3 vAceleracion{0, 0, 0};
  TVector3 vRozamiento{1, 1, 1};
  uint8_t uFlags = 0;
  int32_t iUsuario = 0;
};

struct GEDefEmisor {
  TVector3 vPosicion{0, 0, 0};
  TVector3 vVelocidad{0, 0, 0};
  TVector3 vDispersion{0, 0, 0};
  uint32_t uRadio = 0;  // births on a disc of this radius (0: at the position)
  uint32_t uNum = 0;    // size of the pool
  uint32_t uNacimientos = 0;  // per tick
  int32_t iRecarga = 0;       // ticks; -1 never again
  const GERampaColor* pRampa = nullptr;
  GEDefParticula Particula;
};

struct alignas(64) GEParticula {
  static constexpr uint32_t VIVA = 0x10000;

  void Nace(const GEDefParticula* pDef);
  void Actualiza();
  bool EstaViva() const { return (m_uFlags & VIVA) != 0; }

  // What drawing reads comes first, so that a particle drawn in views 0 to 4 is read from one
  // cache line (a particle takes two).
  const GEDefParticula* m_pDef = nullptr;
  uint32_t m_uFlags = 0;
  uint32_t m_uColor = 0;
  int32_t m_iAlfa = 0;
  float m_fTam = 1;
  TPunto2F m_aPantalla[GEVisual::NUM_VISTAS] = {};
  TVector3 m_vVelocidad{0, 0, 0};
  TVector3 m_vPosicion{0, 0, 0};
  int32_t m_iVida = 0;
  int32_t m_iUsuario = 0;
};

// A rectangle being grown from points (camera-plane units).
struct TRectCrece {
  float fMinX = 65536, fMinY = 65536, fMaxX = -65536, fMaxY = -65536;
  void Anade(float x, float y);
  TRectVista Rect() const;
};

class GEEmisor {
 public:
  GEEmisor() = default;
  virtual ~GEEmisor() { Libera(); }
  GEEmisor(const GEEmisor&) = delete;
  GEEmisor& operator=(const GEEmisor&) = delete;

  virtual void Emite(uint32_t n);
  virtual void Actualiza();
  virtual void Prepara(int32_t iVista, const TRegistroVisor& visor, TRectCrece& rect);
  // Draws the live particles into the locked pixels. `origen` is the surface pixel of viewer
  // pixel (0, 0); `recorte` the clip rectangle in surface pixels; `rect` the prepared rectangle
  // (camera-plane units) the mask source is placed on.
  virtual void Dibuja(int32_t iVista, const TParametrosVista& vista, const TInfoSuperficie& sup, const TRect& recorte,
                      const TPunto& origen, const TRectVista& rect, GEFuenteMascara* pMascara);

  uint32_t CuentaVivas() const;
  void Vacia();
  void Libera();
  // Frees the pool, keeps the definition and allocates its pool (all dead); inactive, countdown 0.
  // False when the pool cannot be had (the emitter then emits nothing).
  bool SetDefinicion(GEDefEmisor* pDef);

  GEDefEmisor* m_pDef = nullptr;       // not owned
  GEParticula* m_pParticulas = nullptr;  // owned
  uint32_t m_uNumParticulas = 0;         // what the pool really holds
  int32_t m_iCuenta = 0;
  uint8_t m_bActivo = 0;
};

class GEEfecto {
 public:
  static constexpr int32_t ACTIVO = 0x01;
  static constexpr int32_t FINALIZADO = 0x02;
  static constexpr int32_t TERMINA_ACTIVO = 0x10;
  static constexpr int32_t TERMINA_ACTIVO2 = 0x20;

  GEEfecto() = default;
  virtual ~GEEfecto() { GEEfecto::Libera(); }
  GEEfecto(const GEEfecto&) = delete;
  GEEfecto& operator=(const GEEfecto&) = delete;

  virtual void Libera();
  virtual void Actualiza();
  // The rectangle (camera-plane units) of the live particles for the view; negative width and
  // height when none lives.
  virtual void Prepara(int32_t iVista, const TRegistroVisor& visor, TRectVista& rect) = 0;
  // 0, or the surface lock's error.
  virtual int32_t Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TParametrosVista& vista,
                         const TRectVista& rect, GEFuenteMascara* pMascara);

  // n emitters without definitions: 0, or 1 when the array cannot be had. Finished, inactive.
  int32_t Crea(uint32_t n);
  void SetEmisor(uint32_t i, GEDefEmisor* pDef);
  uint32_t Activa();
  uint32_t Desactiva();
  void Termina();
  void SetPosicion(const TVector3& p);
  void SetVelocidad(const TVector3& v);
  void SetPlanos(uint32_t n, const GEPlanoParticula* pPlanos);

  uint32_t CuentaVivas() const;
  bool HaTerminado() const { return (m_iFlags & FINALIZADO) != 0; }
  uint32_t GetNumEmisores() const { return m_uNumEmisores; }
  GEEmisor* GetEmisor(uint32_t i) const { return i < m_uNumEmisores ? &m_pEmisores[i] : nullptr; }
  int32_t GetFlags() const { return m_iFlags; }
  // Flips the given flags (the developers' test loop flips TERMINA_ACTIVO).
  void ConmutaFlags(int32_t iFlags) { m_iFlags ^= iFlags; }

 protected:
  // The base routines the derived classes forward to.
  void PreparaBase(int32_t iVista, const TRegistroVisor& visor, TRectVista& rect);
  int32_t DibujaBase(GEContextoGrafico* pContexto, int32_t iVista, const TParametrosVista& vista,
                     const TRectVista& rect, GEFuenteMascara* pMascara);

  GEEmisor* m_pEmisores = nullptr;  // owned array
  uint32_t m_uNumEmisores = 0;
  int32_t m_iFlags = 0;
};

// The visual that shows an effect in a scene entity. The effect is not owned: its owner deletes
// it and then drops this visual from the entity.
class GEVisualEfecto : public GEVisual {
 public:
  ~GEVisualEfecto() override { GEVisualEfecto::Libera(); }
  // Base set-up with the effect to show. 0, or 1 when the base fails.
  int32_t Init(GEEfecto* pEfecto);
  void Libera() override;
  bool Prepara(int32_t iVista, const TRegistroVisor& visor, const TVector3& vPos, uint32_t uAngulo,
               const TRegistroEscala& escala) override;
  void Dibuja(GEContextoGrafico* pContexto, int32_t iVista, const TRegistroVisor& visor, const TParametrosVista& vista,
              GEFuenteMascara* pMascara) override;

  GEEfecto* GetEfecto() const { return m_pEfecto; }

 private:
  GEEfecto* m_pEfecto = nullptr;
  float m_fEscala = 1, m_fInvEscala = 1;
};

// Writes one square of a particle: copy, additive (saturated per channel) or alpha blend.
void RellenaCuadrado565(uint8_t* pPixeles, int32_t iPitch, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                        uint16_t color, uint8_t uFlags, int32_t iAlfa);
