/*
 * Runs two kinds of short-lived unit that take themselves out of the world. A footprint counts
 * down its lifetime in Run, and a bouncing piece goes when its motor stops or, without a motor,
 * when its own counter runs out. Deja and PonEn build the behaviours in code, handing ownership to
 * the unit only once Liga has accepted it. Footprints can also come from mission data, in which
 * case the owner is known by token until PostInit finds it.
 */
#include "Juego/Comportamientos/ComporFijos.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr uint32_t FV_PISADA = 1u << 7;

CBicho* DuenoPorToken(const char* szToken) {
  // The cast gives null when the token belongs to something that is not a CBicho, so a null owner
  // covers no token, no world, not found and wrong type alike.
  return szToken[0] && g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(szToken, true)) : nullptr;
}

void FueraDelMundo(CBicho* pBicho) {
  if (g_pMundo && pBicho) g_pMundo->SacaBicho(pBicho);
}

}  // namespace

// ---- Footprint ----

int32_t ComporPisada::Init(const CMsb* pMsb) {
  const int32_t r = CComportamiento::Init(pMsb);
  m_Info = TInfoPisada{};
  m_bEnListas = 0;
  m_szDueno[0] = '\0';
  if (!pMsb) return r;
  pMsb->GetStringDef("DUENOPISADA", m_szDueno, sizeof m_szDueno, "");
  m_Info.iValor = pMsb->GetIntDef("TIEMPOVIDA", 0);
  m_Info.fAngulo = pMsb->GetFloatDef("ANGULO", 0.0f);
  return r;
}

int32_t ComporPisada::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  // The unit now points into this object, so changes to m_Info are seen without publishing again.
  // Desliga has to withdraw the pointer.
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_Info);
  m_pBicho->m_uFlagsVisibilidad[0] |= FV_PISADA;
  m_pBicho->m_eEstadoFisico = FST_AGACHADO;
  return 0;
}

void ComporPisada::Desliga() {
  // Comes before the base unbinding, while m_pBicho is still at hand; PublicaInfoEspecial does
  // nothing for a null unit.
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
  CComportamiento::Desliga();
}

void ComporPisada::PostInit() {
  // A footprint made by Deja already has its owner and skips the search.
  if (!m_Info.pDueno) m_Info.pDueno = DuenoPorToken(m_szDueno);
}

void ComporPisada::Run() {
  if (!m_pBicho) return;
  if (!m_bEnListas) {
    // Deja enters the footprint only in the execution list, so the visible list is joined here,
    // once; the flag is saved to keep it so after a load.
    if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pBicho, FL_LISTA_VISI);
    m_bEnListas = 1;
  }
  // With a lifetime of 2, the first two ticks bring it to 1 and 0 and the third removes the unit.
  // A lifetime of zero or less goes on the first tick.
  if (m_Info.iValor > 0) {
    --m_Info.iValor;
    return;
  }
  FueraDelMundo(m_pBicho);
}

CBicho* ComporPisada::Deja(CBicho* pDueno, float fAnguloGrados, int32_t iVida, int32_t iNumero) {
  if (!g_pMundo || !pDueno || !pDueno->m_Pos.pSector) return nullptr;
  char szToken[32] = {};
  GeneraTokenUnico(g_pMundo->m_pGeneradorTokens, szToken, "PISADA");
  auto p = std::make_unique<CBicho>();
  if (p->InitConToken(szToken, "NEUTRAL", nullptr, nullptr) != 0) return nullptr;
  p->m_iEscenario = pDueno->m_iEscenario;
  p->m_Pos = pDueno->m_Pos;
  p->m_aAngulo = pDueno->m_aAngulo;
  p->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  auto c = std::make_unique<ComporPisada>();
  // The base Init is named explicitly to skip ComporPisada::Init, since the values come from the
  // arguments and not from mission data.
  c->CComportamiento::Init(nullptr);
  c->m_Info = {pDueno, fAnguloGrados, iVida, iNumero};
  std::snprintf(c->m_szDueno, sizeof c->m_szDueno, "%s", pDueno->m_szToken);
  p->m_pComportamiento = c.get();
  if (c->Liga(p.get()) != 0) {
    // c is destroyed before p on the way out, so the unit must not keep a pointer to it.
    p->m_pComportamiento = nullptr;
    return nullptr;
  }
  c.release();
  CBicho* pPisada = p.release();
  // A refused unit still belongs to this function, hence the delete; once accepted, it is left to
  // the world.
  if (g_pMundo->MeteBicho(pPisada) != 0) {
    delete pPisada;
    return nullptr;
  }
  g_pMundo->MeteBichoEnListas(pPisada, FL_LISTA_EJEC);
  return pPisada;
}

int32_t ComporPisada::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporPisada", {INFO_ESPECIAL, &m_Info, true},
      [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        m_Info = TInfoPisada{};
        m_bEnListas = 0;
      },
      [&](bool g) {
        if (GrabaCargaBicho(g, &m_Info.pDueno, p) != 0) return 1;
        // The token is not in the save: it is taken from the owner just read, or left empty when
        // there is none.
        if (!g) std::snprintf(m_szDueno, sizeof m_szDueno, "%s", m_Info.pDueno ? m_Info.pDueno->m_szToken : "");
        uint8_t img[12] = {};
        if (GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
              b.F32(0, m_Info.fAngulo);
              b.I32(4, m_Info.iValor);
              b.I32(8, m_Info.iNumero);
            }) != 0)
          return 1;
        return GrabaCargaCampo(p, g, &m_bEnListas, 1);
      });
}

// ---- Bouncing piece ----

int32_t ComporRebote::PonEn(CBicho* pPieza) {
  // A behaviour already in place is never replaced, as the unit's pointer to it would be lost.
  if (!pPieza || pPieza->m_pComportamiento) return 1;
  auto c = std::make_unique<ComporRebote>();
  c->Reset();
  c->m_iVida = VIDA;
  pPieza->m_pComportamiento = c.get();
  if (c->Liga(pPieza) != 0) {
    pPieza->m_pComportamiento = nullptr;
    return 1;
  }
  c.release();
  return 0;
}

void ComporRebote::Run() {
  if (!m_pBicho) return;
  if (Motor* pMotor = m_pBicho->m_pMotor) {
    if (pMotor->GetEstadoOrden() != Motor::EJECUTANDO) {
      FueraDelMundo(m_pBicho);
      return;
    }
    // The shadow stays on the floor under the flying piece.
    const TVector3& v = m_pBicho->m_Pos.vPos;
    const CSector* s = m_pBicho->m_Pos.pSector;
    m_pBicho->Anim_SetPosVisualSecundario({v.x, v.y, s ? s->GetAltura(v.x, v.y) : v.z});
    return;
  }
  // Testing for above zero first keeps a counter at 0 from going negative; from VIDA = 40, the
  // piece leaves on its 40th tick without a motor.
  if (m_iVida > 0 && --m_iVida == 0) FueraDelMundo(m_pBicho);
}

int32_t ComporRebote::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporRebote", {}, [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_iVida = 0; },
      [&](bool g) { return GrabaCargaI32(g, m_iVida, p); });
}
