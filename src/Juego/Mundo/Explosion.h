#pragma once
// An explosion of the world's list: it grows from an initial to a maximum radius over its
// duration, and the world deletes it when its ticks are spent. The impact record that hits
// (explosions, shots) carry to their targets as the parameter of MSG_ERES_IMPACTADO. The world
// hits units, dummies and lamps with it (MundoExplosiones.cpp).
#include <cstdint>
#include <span>
#include <vector>

#include "Base/Vectores.h"
#include "Juego/GestorVentanas/MensajesBicho.h"

class CDummy;
class CSector;
class IBicho;
struct TImpacto;

// The parameter of MSG_ERES_IMPACTADO. It lives on the sender's stack, so the message is always
// delivered at once, never queued.
struct TMensajeImpacto {
  IBicho* pOrigen;     // the source unit, may be null
  CDummy* pDummy;      // the shooter's dummy (a shot through a window), else null
  TImpacto* pImpacto;  // what kind of hit and how much damage
  float x, y, z;       // where the hit comes from
  CSector* pSector;    // the sector of that point
  int32_t iUltimo;     // 0 from the world; the delay for the senders that give one
};

class CExplosion {
 public:
  virtual ~CExplosion() = default;

  void Init(const TVector3& vPos, CSector* pSector, float fRadioInicial, float fRadioMaximo, int32_t iFuerza,
            float fCrecimiento, uint32_t uDuracion, int32_t iTipo, IBicho* pAutor);
  // One tick: while below the duration, counts it and grows the radius, capped at the maximum.
  void Crece();
  bool HaTerminado() const { return m_uTicks >= m_uDuracion; }
  virtual void Libera() {}

  TVector3 m_vPos = {0.0f, 0.0f, 0.0f};
  CSector* m_pSector = nullptr;
  float m_fRadio = 0.0f;
  float m_fRadioMaximo = 0.0f;
  int32_t m_iFuerza = 0;
  float m_fCrecimiento = 0.0f;
  uint32_t m_uDuracion = 0;
  uint32_t m_uTicks = 0;
  int32_t m_iTipo = 0;
  IBicho* m_pAutor = nullptr;
  std::vector<IBicho*> m_aImpactados;  // hit once each
};

// A row of the explosion-kind table, read by kind number (kind 4 is the grenade).
struct TFilaExplosion {
  float fRadioInicial;
  float fRadioMaximo;
  int32_t iFuerza;
  float fCrecimiento;
  uint32_t uDuracion;
};
// The nine kinds' rows; a kind without a row gives zeros (the explosion is spent at once).
extern std::span<const TFilaExplosion> g_TablaExplosiones;
constexpr int32_t TIPO_EXPLOSION_GRANADA = 4;
