/*
 * Models a shot as a fixed point with a countdown, an optional sprite and at most one impact
 * message. Init must succeed before Lanza starts the countdown, and Run, called once per tick,
 * ends the flight. Impacta is a separate step that neither looks at the flight state nor asks
 * PuedeImpactarA, so the choice of target rests with the caller.
 */
#include "Juego/Mundo/Bala.h"

#include <cstdio>
#include <new>

#include "Base/Log.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/EfectosEscena.h"
#include "EngineGrafico/RecursosFX.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {
constexpr float TAM_SPRITE = 10.0f;
constexpr uint32_t FRAMES_SPRITE = 7;
constexpr uint32_t MODO_SPRITE = 5;
constexpr float VELOCIDAD_SPRITE = 0.5f;
// 7 / 0.5 gives 14 ticks; changing the sprite's length or speed without the bullet's life stops
// the build.
static_assert(CBala::TICKS_VIDA_CON_SPRITE == static_cast<uint32_t>(FRAMES_SPRITE / VELOCIDAD_SPRITE));
}  // namespace

CBala::CBala() = default;

CBala::~CBala() {
  if (m_bActiva) QuitaSprite();
  m_bActiva = 0;
}

void CBala::QuitaSprite() {
  if (m_pSprite) m_pSprite->Quita();
  m_pSprite.reset();
}

void CBala::Libera() {
  if (!m_bActiva) return;
  QuitaSprite();
  m_bActiva = 0;
}

void CBala::Resetea() {
  m_pTirador = nullptr;
  m_vPos = {0.0f, 0.0f, 0.0f};
  m_pSector = nullptr;
  m_bVolando = 0;
  // Finished and not flying: until Lanza, Run only counts ticks.
  m_bTerminada = 1;
  m_iTicksDesdeLanzamiento = 0;
  m_bTestImpacto = 0;
  m_bHaImpactado = 0;
  m_iEscenario = -1;
  m_bPorVentana = 0;
  m_bCantidad = 0;
  m_iCantidad = 0;
  m_iFilaImpacto = 0;
  m_uTicksRestantes = 0;
}

// One of the three impact sprites in the scenario's scene; the draw is visual only.
bool CBala::CreaSprite() {
  // Drawn before the early returns, so the effects sequence advances even when no sprite results.
  // A remainder of 2 names "BalaExpl_3_1".
  const int32_t n = AleatorioEfectos() % 3;
  if (m_iEscenario == -1) return false;
  GEFondo3D* pEscena = g_pMundo ? g_pMundo->GetFondo(m_iEscenario) : nullptr;
  if (!pEscena) return false;
  char szNombre[16];
  std::snprintf(szNombre, sizeof szNombre, "BalaExpl_%d_1", n + 1);
  const int32_t iGrafico = g_RecursosFX.GetLibreria().GetIndice(szNombre);
  if (iGrafico < 0) return false;
  auto pSprite = std::make_unique<GEEfectoSprite>();
  if (pSprite->Crea(pEscena, m_vPos, TAM_SPRITE, &g_RecursosFX.GetLibreria(), static_cast<uint32_t>(iGrafico),
                    FRAMES_SPRITE, MODO_SPRITE, VELOCIDAD_SPRITE) != 0)
    return false;
  m_pSprite = std::move(pSprite);
  return true;
}

int32_t CBala::Init(IBicho* pTirador, const TVector3* pPunto, CSector* pSector, int32_t iFilaImpacto,
                    bool bPorVentana, bool bEnSuelo, bool bSprite, bool bCantidad, int32_t iCantidad) {
  Libera();
  Resetea();
  if (!pTirador) GLOG("ERR: Se intenta hacer Init de una bala sin bicho disparador (%s, %d)\n", __FILE__, __LINE__);
  if (!pSector) GLOG("ERR: Se intenta disparar a una posici\xF3n sin sector (%s, %d)\n", __FILE__, __LINE__);
  // A null point fails here too, but without a log line.
  if (!pTirador || !pSector || !pPunto) return 1;
  m_vPos = *pPunto;
  if (bEnSuelo) m_vPos.z = pSector->GetAltura(m_vPos.x, m_vPos.y);
  // Impacta names the dummy as the origin of a window shot, so a shooter without one cannot fire
  // it.
  if (bPorVentana && !pTirador->m_pDummy) return 1;
  m_pTirador = pTirador;
  m_pSector = pSector;
  m_iEscenario = pSector->GetIndiceEscenario();
  m_bPorVentana = bPorVentana ? 1 : 0;
  m_bCantidad = bCantidad ? 1 : 0;
  m_iCantidad = iCantidad;
  m_bActiva = 1;
  if (bSprite && !CreaSprite()) {
    // CreaSprite keeps its sprite only on success, so clearing the flag is enough here.
    m_bActiva = 0;
    return 1;
  }
  m_iFilaImpacto = iFilaImpacto;
  return 0;
}

void CBala::Lanza(bool bSinTest) {
  m_iTicksDesdeLanzamiento = 0;
  m_bTestImpacto = bSinTest ? 0 : 1;
  m_bTerminada = 0;
  m_bVolando = 1;
  m_uTicksRestantes = m_pSprite ? TICKS_VIDA_CON_SPRITE : TICKS_VIDA;
}

void CBala::Run() {
  ++m_iTicksDesdeLanzamiento;
  if (!m_bVolando) return;
  if (m_uTicksRestantes > 0) --m_uTicksRestantes;
  // The sprite only shows: the bullet's life is its own saved count, so that a loaded game (whose
  // bullets come back without their sprites) keeps them as long as the unbroken one.
  if (m_pSprite) m_pSprite->Actualiza();
  // With a sprite, the 14th Run after Lanza gets past this line.
  if (m_uTicksRestantes != 0) return;
  m_bVolando = 0;
  m_bTerminada = 1;
  QuitaSprite();
}

void CBala::Impacta(IBicho* pBicho) {
  // One impact per Init: Resetea clears the flag, Lanza does not.
  if (m_bHaImpactado || !pBicho) return;
  TImpacto impacto;
  impacto.InitDeTabla(m_iFilaImpacto);
  if (m_bCantidad) impacto.SetCantidad(m_iCantidad);
  IBicho* pOrigen = m_bPorVentana ? nullptr : m_pTirador;
  CDummy* pDummy = m_bPorVentana && m_pTirador ? m_pTirador->m_pDummy : nullptr;
  // The message carries the shooter's position and sector, not the bullet's point.
  const TVector3 v = m_pTirador ? m_pTirador->m_Pos.vPos : TVector3{0.0f, 0.0f, 0.0f};
  CSector* s = m_pTirador ? m_pTirador->m_Pos.pSector : nullptr;
  TMensajeImpacto m{pOrigen, pDummy, &impacto, v.x, v.y, v.z, s, 0};
  // The message and the impact are locals passed by address, so the receiver must not keep
  // pointers to them.
  pBicho->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  m_bHaImpactado = 1;
}

bool BalaAliada::PuedeImpactarA(IBicho* p) { return p && (p->m_eBando == ALEMAN || p->m_eBando == NEUTRAL); }
bool BalaAlemana::PuedeImpactarA(IBicho* p) { return p && (p->m_eBando == ALIADO || p->m_eBando == NEUTRAL); }
// Narrower than the other two: a neutral's bullet can hit only ALEMAN, though both other sides can
// hit NEUTRAL.
bool BalaNeutral::PuedeImpactarA(IBicho* p) { return p && p->m_eBando == ALEMAN; }

// The caller owns the bullet; null means an unknown side or no memory.
CBala* CreaBalaDeBando(int32_t iBando) {
  switch (iBando) {
    case ALIADO: return new (std::nothrow) BalaAliada;
    case ALEMAN: return new (std::nothrow) BalaAlemana;
    case NEUTRAL: return new (std::nothrow) BalaNeutral;
    default: return nullptr;
  }
}
