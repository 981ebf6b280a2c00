/*
 * Plays a sprite animation once at a point in the scene of a unit's scenario, then drops the
 * sprite. EfectoSpriteTemporal owns the sprite and needs a successful Init before Activa; Run then
 * advances it until it is over. CEfectoSpriteMundo wraps one as a world effect, and
 * LanzaEfectoSpriteMundo creates it, starts it and passes ownership to the world.
 */
#include "Juego/Peaton/EfectoSpriteTemporal.h"

#include "EngineGrafico/EfectosEscena.h"
#include "EngineGrafico/RecursosFX.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"

EfectoSpriteTemporal::EfectoSpriteTemporal() = default;
EfectoSpriteTemporal::~EfectoSpriteTemporal() { QuitaSprite(); }

int32_t EfectoSpriteTemporal::Init(CBicho* pBicho, const TVector3* pPos, CSector* pSector,
                                   GELibreriaGrafica* pLibreria, float fRadio, uint32_t uPrimero, uint32_t uNum,
                                   uint32_t uModo, float fVelocidad) {
  QuitaSprite();
  if (AccionMundo::Init(pBicho, pPos, pSector) != 0) return 1;
  GEFondo3D* pEscena = g_pMundo ? g_pMundo->GetFondo(pBicho->m_iEscenario) : nullptr;
  auto pSprite = std::make_unique<GEEfectoSprite>();
  // The new sprite stays in a local until Crea succeeds, so a failure leaves the member empty and
  // releases the base part.
  if (!pEscena || pSprite->Crea(pEscena, m_vPos, fRadio, pLibreria, uPrimero, uNum, uModo, fVelocidad) != 0) {
    AccionMundo::Libera();
    return 1;
  }
  m_pSprite = std::move(pSprite);
  return 0;
}

void EfectoSpriteTemporal::Activa() {
  m_bTerminado = 0;
  m_bActivo = 1;
}

void EfectoSpriteTemporal::Run() {
  if (!m_bActivo) return;
  if (m_pSprite) m_pSprite->Actualiza();
  // A missing sprite or entity counts as finished, so activating without a sprite ends at the
  // first Run.
  if (m_pSprite && m_pSprite->GetEntidad() && !m_pSprite->HaTerminado()) return;
  m_bActivo = 0;
  m_bTerminado = 1;
  QuitaSprite();
}

bool EfectoSpriteTemporal::Libera() {
  QuitaSprite();
  return AccionMundo::Libera();
}

void EfectoSpriteTemporal::QuitaSprite() {
  if (m_pSprite) m_pSprite->Quita();
  m_pSprite.reset();
}

// ---- As a world effect ----

int32_t CEfectoSpriteMundo::Crea(CBicho* pBicho, const TVector3& vPos, CSector* pSector, const char* szGrafico) {
  if (CEfectoMundo::Init(pBicho, &vPos, pSector) != 0) return 1;
  GELibreriaGrafica& lib = g_RecursosFX.GetLibreria();
  // The single value -1 covers an unloaded library, a null name and an unknown graphic; it must be
  // caught before the conversion to unsigned below.
  const int32_t i = g_RecursosFX.EstaCargado() && szGrafico ? lib.GetIndice(szGrafico) : -1;
  if (i < 0) return 1;
  return m_Sprite.Init(pBicho, &vPos, pSector, &lib, EfectoSpriteTemporal::RADIO, uint32_t(i),
                       EfectoSpriteTemporal::NUM_FRAMES, EfectoSpriteTemporal::MODO, EfectoSpriteTemporal::VELOCIDAD);
}

void CEfectoSpriteMundo::Lanza() {
  m_bActivo = m_bEnMarcha = 1;
  m_bTerminado = 0;
  m_Sprite.Activa();
}

void CEfectoSpriteMundo::Run() {
  if (!m_bEnMarcha) return;
  m_Sprite.Run();
  if (!m_Sprite.HaTerminado()) return;
  m_bEnMarcha = 0;
  m_bTerminado = 1;
  m_Sprite.Libera();
}

uint8_t CEfectoSpriteMundo::Cierra() {
  m_Sprite.Libera();
  return CEfectoMundo::Cierra();
}

bool LanzaEfectoSpriteMundo(CBicho* pBicho, const TVector3& vPos, CSector* pSector, const char* szGrafico) {
  auto e = std::make_unique<CEfectoSpriteMundo>();
  // Until release() the local pointer owns the effect, so each early return deletes it.
  if (!pSector || !g_pMundo || e->Crea(pBicho, vPos, pSector, szGrafico) != 0) return false;
  e->Lanza();
  // The world takes the effect, and deletes one its list refuses.
  return g_pMundo->MeteEfecto(e.release()) == 0;
}
