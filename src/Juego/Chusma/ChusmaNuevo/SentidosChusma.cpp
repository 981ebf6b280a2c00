// The crowd senses' choice and section. Lists are walked in their own order, so that among
// equal candidates the first one stays chosen.
#include "Juego/Chusma/ChusmaNuevo/SentidosChusma.h"

#include "Base/Log.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/RepartoObjetivos.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Published kinds of the German soldiers an allied crowd member reacts to.
constexpr int32_t INFO_ALEMAN_SCRIPT = 31, INFO_PATRULLERO = 8;
// A heard event of this kind is an enemy's noise.
constexpr uint32_t OIDO_ENEMIGO = 1;

// The distance stays squared because callers only compare it with other squared distances, so no
// root is needed: points (0,0,0) and (3,4,0) give 25, not 5.
float DistanciaSentidos2(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// A null pointer, or a unit that is not a CBicho, reads as 0, so every flag test on the result
// simply fails.
uint32_t Visibilidad(const IBicho* b) {
  const auto* c = dynamic_cast<const CBicho*>(b);
  return c ? c->m_uFlagsVisibilidad[0] : 0;
}

}  // namespace

// Assigning a fresh object also drops the owner, the group and the attack target, so SetBicho,
// SetVistaGlobal and the other setters have to come after this call.
int32_t C_SentidosChusma::Init() {
  *this = C_SentidosChusma{};
  return 0;
}

// Enemy means any other side, not one particular side. Null units, a missing owner, and dead or
// dying units are refused, which lets both sight passes hand over list entries untested.
bool C_SentidosChusma::EsEnemigo(const CBicho* b) const {
  if (!b || !m_pBicho || b->m_eBando == m_pBicho->m_eBando) return false;
  if (b->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)) return false;
  return m_bIncluyeCubiertos || !(b->m_uFlagsBicho & FL_BICHO_A_CUBIERTO);
}

int32_t C_SentidosChusma::AtacantesEfectivos(const CBicho* b) const {
  int32_t n = b->m_iNumAtacantes;
  if (n < 0) {
    GLOG("ERR: C_SentidosChusma: %s tiene %d atacantes\n", b->m_szToken, n);
    n = 0;
  }
  // The current target gets one attacker less so that it is not passed over on the ally's own
  // account: with a count of 1 it reads 0 and ties with an enemy nobody attacks. The test for n >
  // 0 keeps the result from reaching -1.
  return b == m_pAtaqueActual && n > 0 ? n - 1 : n;
}

// The unit is dereferenced here, so callers pass one they have already tested.
void C_SentidosChusma::Resultado(int32_t iTipo, CBicho* pBicho) {
  m_iTipo = iTipo;
  m_Target.SetBicho(pBicho);
  m_Pos = pBicho->m_Pos;
  m_bEncontrado = 1;
}

// The result is stored at once, but Encontrado() does not report it until Elige reaches the bump
// flag. A bump that does not count leaves the stored result alone.
void C_SentidosChusma::EvaluaBichoVisto(CBicho* b) {
  if (!b || !m_pBicho) return;
  bool bCuenta = false;
  if (m_pBicho->m_eBando == ALEMAN) {
    bCuenta = b->m_eBando != ALEMAN && (b->m_uFlagsVisibilidad[0] & (FV_ALIADO | FV_ALIADO_CHUSMA));
  } else if (m_pBicho->m_eBando == ALIADO) {
    // An allied owner goes by the published kind of the other unit instead of its side; tanks
    // count only in anti-tank mode.
    bCuenta = b->m_eTipoInfoEspecial == INFO_ALEMAN_SCRIPT || b->m_eTipoInfoEspecial == INFO_PATRULLERO ||
              (m_bAntiTanque && (b->m_uFlagsVisibilidad[0] & FV_TANKE_ALEMAN));
  } else {
    GLOG("ERR: C_SentidosChusma -> %s : BANDO !( ALEMAN || ALIADO)\n", m_pBicho->m_szToken);
    return;
  }
  if (!bCuenta) return;
  m_iTipo = RES_CHOQUE;
  m_Target.SetBicho(b);
  m_Pos = b->m_Pos;
  m_bChoque = 1;
}

// Works like the bump: the result waits in the shared kind, target and position until Elige
// consumes the flag. Without a shooter the target is emptied, yet the position still tells where
// the hit came from.
void C_SentidosChusma::AnotaImpacto(const TDescriptorPos& pos, CBicho* pTirador) {
  m_iTipo = RES_SONIDO;
  m_Pos = pos;
  if (pTirador)
    m_Target.SetBichoEnPos(pTirador, pos);
  else
    m_Target.Limpia();
  m_bImpacto = 1;
}

// Seen units, then seen dummies: a candidate replaces the best with a lower effective attacker
// count (an equal one never, every unit's precedence being the same) and only when strictly
// nearer.
bool C_SentidosChusma::EligeVisto() {
  const Vista* v = m_pBicho->m_pVista;
  if (!v) return false;
  const TVector3& yo = m_pBicho->m_Pos.vPos;
  CBicho* pMejor = nullptr;
  int32_t iMejor = 0;
  float fMejor = 0.0f;
  // The same pass notes the nearest prisoner waiting to be freed, the last step's choice.
  m_pPrisionero = nullptr;
  float fPrisionero = 0.0f;
  for (int32_t i = 0, n = v->GetNumBichosVistos(); i < n; ++i) {
    auto* b = static_cast<CBicho*>(v->GetBichoVisto(i));
    // This test stands before the enemy filter because a prisoner need not be an enemy, and the
    // filter's continue would skip him. One already about to be freed is left out.
    if (b && (b->m_uFlagsVisibilidad[0] & FV_ALIADO_CHUSMA_PRISIONERO) &&
        !(b->m_uFlagsBicho & FL_PRISIONERO_VA_A_SER_LIBERADO)) {
      const float f = DistanciaSentidos2(yo, b->m_Pos.vPos);
      if (!m_pPrisionero || f < fPrisionero) m_pPrisionero = b, fPrisionero = f;
    }
    if (!EsEnemigo(b) || (b->m_uFlagsVisibilidad[0] & (FV_ATADO_Y_AMORDAZADO | FV_ATONTADO))) continue;
    const int32_t iAt = AtacantesEfectivos(b);
    // Suppose the best has 2 attackers at squared distance 100. A unit with 1 attacker at 64
    // replaces it; one with 1 at 144 does not, nor does one with 2 at 4.
    if (pMejor && iAt >= iMejor) continue;
    const float f = DistanciaSentidos2(yo, b->m_Pos.vPos);
    if (pMejor && f >= fMejor) continue;
    pMejor = b, iMejor = iAt, fMejor = f;
  }
  if (pMejor) {
    Resultado(RES_VISTO, pMejor);
    return true;
  }
  // Dummies are looked at only when no seen unit qualified, so iMejor and fMejor still hold their
  // starting values. The side and the attackers come from the unit behind the dummy, the distance
  // from the dummy's own place.
  CDummy* pDummy = nullptr;
  for (int32_t i = 0, n = v->GetNumDummiesVistos(); i < n; ++i) {
    CDummy* d = v->GetDummyVisto(i);
    auto* b = d ? static_cast<CBicho*>(d->m_pBicho) : nullptr;
    if (!EsEnemigo(b)) continue;
    const int32_t iAt = AtacantesEfectivos(b);
    if (pDummy && iAt >= iMejor) continue;
    const float f = DistanciaSentidos2(yo, d->m_Pos.vPos);
    if (pDummy && f >= fMejor) continue;
    pDummy = d, iMejor = iAt, fMejor = f;
  }
  if (!pDummy) return false;
  m_iTipo = RES_VISTO;
  m_Target.SetDummy(pDummy);
  m_Pos = pDummy->m_Pos;
  m_bEncontrado = 1;
  return true;
}

// Fewest attackers decides among seen tanks and distance plays no part; on a tie the earlier one
// stays. Hearing is tried only when no tank is in sight.
bool C_SentidosChusma::EligeTanque() {
  const Vista* v = m_pBicho->m_pVista;
  CBicho* pMejor = nullptr;
  int32_t iMejor = 0;
  for (int32_t i = 0, n = v ? v->GetNumBichosVistos() : 0; i < n; ++i) {
    auto* b = static_cast<CBicho*>(v->GetBichoVisto(i));
    if (!b || !(b->m_uFlagsVisibilidad[0] & FV_TANKE_ALEMAN)) continue;
    const int32_t iAt = AtacantesEfectivos(b);
    if (!pMejor || iAt < iMejor) pMejor = b, iMejor = iAt;
  }
  if (pMejor) {
    Resultado(RES_TANQUE_VISTO, pMejor);
    return true;
  }
  if (!m_bEscucha || !m_pBicho->m_pOido) return false;
  CBicho* pOido = nullptr;
  const auto& l = m_pBicho->m_pOido->GetOidos();
  // The walk does not stop at a match, so the last tank in the list is the one kept. The owner's
  // own noises are skipped.
  for (auto* n = l.Primero(); n; n = l.Siguiente(n))
    if (const EventoSonido* e = n->m_Elemento; e && e->m_pEmisor && e->m_pEmisor != m_pBicho &&
                                               (Visibilidad(e->m_pEmisor) & FV_TANKE_ALEMAN))
      pOido = e->m_pEmisor;
  if (!pOido) return false;
  Resultado(RES_TANQUE_OIDO, pOido);
  return true;
}

bool C_SentidosChusma::EligeOido() {
  if (!m_pBicho->m_pOido) return false;
  const TVector3& yo = m_pBicho->m_Pos.vPos;
  const EventoSonido* pMejor = nullptr;
  float fMejor = 0.0f;
  const auto& l = m_pBicho->m_pOido->GetOidos();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    const EventoSonido* e = n->m_Elemento;
    if (!e || e->m_uTipoOido != OIDO_ENEMIGO || !e->m_pEmisor || e->m_pEmisor->m_eBando == m_pBicho->m_eBando) continue;
    const float f = DistanciaSentidos2(yo, e->m_vPos);
    if (!pMejor || f < fMejor) pMejor = e, fMejor = f;
  }
  if (!pMejor) return false;
  // Target and position use the place where the noise was made, not where its emitter stands now.
  const TDescriptorPos pos{pMejor->m_vPos, pMejor->m_pSector};
  CBicho* b = pMejor->m_pEmisor;
  m_iTipo = RES_SONIDO;
  if (b->m_pDummy)
    m_Target.SetDummyEnPos(b->m_pDummy, pos);
  else
    m_Target.SetBichoEnPos(b, pos);
  m_Pos = pos;
  m_bEncontrado = 1;
  return true;
}

// Relies on EligeVisto having run earlier in the same Elige call, since that pass is what fills
// m_pPrisionero.
bool C_SentidosChusma::EligePrisionero() {
  if (!m_pPrisionero) return false;
  Resultado(RES_PRISIONERO, m_pPrisionero);
  return true;
}

void C_SentidosChusma::Elige() {
  m_pPrisionero = nullptr;
  if (!m_pBicho) return;
  // Everything seen is reported to the group before the choice, because the choice may return
  // early and the other members would then miss these sightings.
  if (m_bVistaGlobal && m_pGrupo && m_pBicho->m_pVista && g_RepartoObjetivos.EstaActivo()) {
    const Vista* v = m_pBicho->m_pVista;
    TTarget t;
    for (int32_t i = 0, n = v->GetNumBichosVistos(); i < n; ++i) {
      t.SetBicho(static_cast<CBicho*>(v->GetBichoVisto(i)));
      g_RepartoObjetivos.Reporta(m_pGrupo->m_uClave, t, m_pGrupo);
    }
    for (int32_t i = 0, n = v->GetNumDummiesVistos(); i < n; ++i) {
      t.SetDummy(v->GetDummyVisto(i));
      g_RepartoObjetivos.Reporta(m_pGrupo->m_uClave, t, m_pGrupo);
    }
  }
  // Only the found flag is cleared. Kind, target and position may hold a hit or bump noted since
  // the last tick, so readers must check Encontrado() before using them.
  m_bEncontrado = 0;
  if (EligeVisto()) return;
  // With nothing in its own sight, the ally takes the group's objective ahead of hits, bumps and
  // noises. An objective without a unit counts as a plain sighting.
  if (m_bVistaGlobal && m_pGrupo && !m_pGrupo->m_Objetivo.EstaVacio()) {
    m_Target = m_pGrupo->m_Objetivo;
    m_Pos = m_Target.GetDescriptorPos();
    const CBicho* b = m_Target.GetBicho();
    m_iTipo = b && (b->m_uFlagsVisibilidad[0] & FV_TANKE_ALEMAN) ? RES_TANQUE_VISTO : RES_VISTO;
    m_bEncontrado = 1;
    return;
  }
  // Hit and bump flags are used up one per call, the hit first, so each is reported once.
  if (m_bImpacto) {
    m_bImpacto = 0;
    m_bEncontrado = 1;
    return;
  }
  if (m_bChoque) {
    m_bChoque = 0;
    m_bEncontrado = 1;
    return;
  }
  if (m_bAntiTanque && EligeTanque()) return;
  if (m_bEscucha && EligeOido()) return;
  EligePrisionero();
}

int32_t C_SentidosChusma::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  const int32_t g = bGraba ? 1 : 0;
  c.I32(m_iTipo);
  // The fields go through c while the target and the position use the stream directly, so c is
  // checked before each switch. Reordering any of these steps changes the save format.
  if (!c.Bien() || m_Target.grabacarga(bGraba, pStream) != 0 || GrabaCargaPosicion(g, &m_Pos, pStream) != 0) return 1;
  c.Byte(m_bEncontrado);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pBicho, pStream) != 0) return 1;
  c.Byte(m_bIncluyeCubiertos);
  c.Byte(m_bAntiTanque);
  c.Byte(m_bChoque);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pAtaqueActual, pStream) != 0) return 1;
  c.Byte(m_bVistaGlobal);
  c.Byte(m_bImpacto);
  c.Byte(m_bEscucha);
  // A loaded object keeps the shared-sight flag but has no group, and Elige skips both group steps
  // until SetVistaGlobal binds one.
  if (!bGraba) m_pGrupo = nullptr;
  // The range check refuses a damaged record: a kind of 7 or -1 returns 1 even when every read
  // succeeded.
  return c.Bien() && m_iTipo >= RES_NADA && m_iTipo <= RES_PRISIONERO ? 0 : 1;
}
