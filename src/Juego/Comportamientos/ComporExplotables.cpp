/*
 * Turns hits into destruction for two world objects. The explodable object swaps its animation on
 * a hit and also raises its event when the hit is an explosion, while the barrel can be carried
 * and blows up once. Hits and pick-ups arrive through RecibeMensaje, and Run does the work that
 * must wait for a tick. A barrel whose blast cannot start yet is marked pending and tried again
 * from Run; both paths need the unit that Liga binds.
 */
#include "Juego/Comportamientos/ComporExplotables.h"

#include "Base/DebugTraceList.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/MensajesObjetos_local.h"
#include "Juego/Comportamientos/UtilesExplosivos.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/UtilesTransfer.h"
#include "Utils/GrabaCarga.h"

namespace {

// The sequences the carried objects play, looked up once.
int32_t SecuenciaBarril(const char* szNombre) { return FindGlobalSequence(szNombre, true); }

// A kind outside this list leaves the barrel as it was: Explota is not called, so no pending
// blow-up is recorded either.
bool ImpactoVuelaBarril(int32_t iTipo) {
  switch (iTipo) {
    case 1: case 4: case 6: case 7: case 8: case 13: return true;
    default: return false;
  }
}

}  // namespace

bool ExplotaComoGranada(CBicho* pBicho) {
  // A non-zero Bloqueo means the explosion list is in use, so nothing may be added now. The caller
  // must look at the result: false means no blast was made and the request is still open.
  if (!pBicho || !g_pMundo || g_pMundo->m_lExplosiones.Bloqueo() != 0) return false;
  explosivos::TVoladura v;
  v.iExplosion = explosivos::EXPLOSION_GRANADA;
  v.uBrazos = 4;
  v.szTrozos = "CscAsfalto";
  v.uTrozos = 1;
  explosivos::Vuela(pBicho, v);
  return true;
}

// ---- The explodable object ----

int32_t ComporExplotable::Init(const CMsb* pMsb) {
  const int32_t r = CComportamiento::Init(pMsb);
  m_uEvento = 0;
  m_bPrimerTick = 1;
  m_bCache = 0;
  m_szAniExplosion[0] = '\0';
  // The fields are already back at their defaults here, so an object set up without data has no
  // event, no second animation and no cache.
  if (!pMsb) return r;
  char szEvento[32] = {};
  pMsb->GetStringDef("EVENTO", szEvento, sizeof szEvento, "");
  m_uEvento = CodigoCuatroLetras(szEvento);
  pMsb->GetStringDef("ANIEXPLOSION", m_szAniExplosion, sizeof m_szAniExplosion, "");
  m_bCache = pMsb->GetBoolDef("CACHE", false) ? 1 : 0;
  return r;
}

int32_t ComporExplotable::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_EXPLOTABLE, nullptr);
  return 0;
}

void ComporExplotable::Run() {
  if (!m_bPrimerTick || !m_pBicho) return;
  if (m_bCache) m_pBicho->Anim_SetCacheEstatico();
  // Cleared even without CACHE, and saved with the object, so a game loaded after the first tick
  // does not ask for the cache again.
  m_bPrimerTick = 0;
}

void ComporExplotable::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje != MSG_ERES_IMPACTADO || !m_pBicho) return;
  const TImpacto* pImpacto = objetos::ImpactoDe(iParam);
  // Only the event depends on the kind of hit and on the mission objects being there; the
  // animation change below follows any hit, even one whose data is null.
  if (pImpacto && pImpacto->iTipo == TImpacto::TIPO_EXPLOSION && m_uEvento && g_pMundo && g_pMundo->m_pIntendencia)
    g_pMundo->m_pIntendencia->LanzaEvento(int32_t(m_uEvento));
  // Without a second animation there is nothing to change to.
  if (m_szAniExplosion[0]) m_pBicho->Anim_CambiaAni(m_szAniExplosion);
}

int32_t ComporExplotable::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporExplotable", {INFO_ESPECIAL_EXPLOTABLE, nullptr},
      [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        m_uEvento = 0, m_bPrimerTick = 1, m_bCache = 0;
        m_szAniExplosion[0] = '\0';
      },
      [&](bool g) {
        // The order is the saved layout, 4 + 1 + 1 + 100 = 106 bytes, and the chain stops at the
        // first field that fails. Reordering it would make existing saves unreadable.
        const bool b = GrabaCargaCampo(p, g, &m_uEvento, 4) == 0 && GrabaCargaCampo(p, g, &m_bPrimerTick, 1) == 0 &&
                       GrabaCargaCampo(p, g, &m_bCache, 1) == 0 &&
                       GrabaCargaCampo(p, g, m_szAniExplosion, sizeof m_szAniExplosion) == 0;
        // Done whether or not the read worked: the text comes from the stream as raw bytes, and
        // RecibeMensaje later uses it as a C string.
        m_szAniExplosion[sizeof m_szAniExplosion - 1] = '\0';
        return b ? 0 : 1;
      });
}

// ---- The barrel ----

int32_t ComporBarril::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL_BARRIL, nullptr, FC_TRANSPORTABLE);
  m_pBicho->m_uFlagsCursor |= FL_CUR_DISPARABLE;
  return 0;
}

void ComporBarril::Explota() {
  if (m_bExplotado) return;
  // Example: a blast hits the barrel while Bloqueo() is 1, so this fails and m_bPendiente becomes
  // 1. On a later tick with Bloqueo() at 0, Run gets here again, the barrel blows up and
  // m_bExplotado turns away all further hits.
  if (!ExplotaComoGranada(m_pBicho)) {
    m_bPendiente = 1;
    return;
  }
  m_bPendiente = 0;
  m_bExplotado = 1;
}

void ComporBarril::Run() {
  if (m_bPendiente) Explota();
}

void ComporBarril::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_pBicho) return;
  // Initialised when the first message reaches a barrel that has a unit, then shared by all
  // barrels.
  static const int32_t s_iBase = SecuenciaBarril("BASE");
  static const int32_t s_iQuieto = SecuenciaBarril("LLEV_POR_COMANDO_QUIETO");
  switch (iMensaje) {
    case MSG_ERES_IMPACTADO:
      if (const TImpacto* pImpacto = objetos::ImpactoDe(iParam); pImpacto && ImpactoVuelaBarril(pImpacto->iTipo))
        Explota();
      return;
    case MSG_TE_COJO_PARA_LLEVARTE:
      // The first carrier keeps the barrel: a second pick-up is ignored until MSG_DEJO_DE_LLEVARTE
      // clears m_pPortador, and a drop with no carrier does nothing.
      if (m_pPortador) return;
      m_pPortador = reinterpret_cast<CBicho*>(iParam);
      m_pBicho->SetPortador(m_pPortador);
      m_pBicho->Anim_PonSecuencia(s_iQuieto, 0.0f, 1.0f);
      return;
    case MSG_DEJO_DE_LLEVARTE:
      if (!m_pPortador) return;
      m_pPortador = nullptr;
      m_pBicho->SetPortador(nullptr);
      m_pBicho->Anim_PonSecuencia(s_iBase, 0.0f, 1.0f);
      return;
    default:
      return;
  }
}

void ComporBarril::DebugInfo(DebugTraceList* pTraza) {
  if (pTraza) pTraza->AddEntry("ComporBarril: ", "GENERAL", "Sin Debug Info");
}

int32_t ComporBarril::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporBarril", {INFO_ESPECIAL_BARRIL, nullptr}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { m_pPortador = nullptr, m_bPendiente = m_bExplotado = 0; },
      [&](bool g) { return GrabaCargaBicho(g, &m_pPortador, p) == 0 ? 0 : 1; });
}
