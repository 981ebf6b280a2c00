#include "Juego/Peaton/EfectoSpriteTemporal.h"

#include "EngineGrafico/EfectosEscena.h"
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
