/*
 * Takes units into and out of a hiding place and decides, tick by tick, how long the place itself
 * stays in the world's visible list. Liga hands out a pointer to m_Info, the state shared by
 * entry, exit, countdown and saving. RecibeMensaje turns the game's messages into Mete, Saca or
 * Impacto. Mete adds a timed entry to m_Info.recientes, Run counts these entries down, and Oculta
 * takes the place off the list when nothing keeps it there. m_Escondidos holds the units and
 * nCuantosHay their number, so the two have to change together.
 */
#include "Juego/Comportamientos/ComporEscondite.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t FILA_IMPACTO_ESCONDIDO = 20;
// An angle spans the whole 32-bit range, so adding this wraps by itself: 0xC0000000 plus half a
// turn gives 0x40000000.
constexpr uint32_t MEDIA_VUELTA = 0x80000000u;

// Null, or an object that is no CBicho, comes out as null, which Mete and Saca turn away with 1.
CBicho* BichoDe(IBicho* p) { return dynamic_cast<CBicho*>(p); }

bool Vivo(const CBicho* p) { return p && !(p->m_uFlagsBicho & FL_BICHO_MUERTO); }

}  // namespace

int32_t ComporEsconditeBase::Init(const CMsb* pMsb) {
  Desactiva();
  m_Info = TInfoEscondite{};
  if (CComportamiento::Init(pMsb) != 0) return 1;
  // No data still counts as success and leaves the defaults of a fresh TInfoEscondite; data
  // without CUANTOS_CABEN gives room for one unit.
  if (!pMsb) return 0;
  m_Info.bSoloCanijos = pMsb->GetBoolDef("SOLO_CANIJOS", false) ? 1 : 0;
  m_Info.bAgacharse = pMsb->GetBoolDef("AGACHARSE", false) ? 1 : 0;
  m_Info.nCuantosCaben = pMsb->GetIntDef("CUANTOS_CABEN", 1);
  return 0;
}

void ComporEsconditeBase::Desactiva() {
  if (!m_bActivo) return;
  m_Info.recientes.clear();
  CComportamiento::Desactiva();
}

void ComporEsconditeBase::Publica() {
  PublicaInfoEspecial(m_pBicho, Tipo(), &m_Info);
  if (!m_pBicho) return;
  m_pBicho->m_uFlagsUsable |= FU_ESCONDITE | (m_bFosa ? FU_ESCONDITEFOSA : 0);
  m_pBicho->m_uFlagsVisibilidad[1] |= FV2_ESCONDITE;
}

bool ComporEsconditeBase::EnListaVisible() const { return m_pBicho && (m_pBicho->m_uFlagsListas & FL_LISTA_VISI); }

// Leaving the list and falling back to ESTADO_NADA go together: Run does nothing in that state, so
// no countdown happens until the next Mete.
void ComporEsconditeBase::Oculta() {
  if (g_pMundo && m_pBicho) g_pMundo->SacaBichoDeListas(m_pBicho, FL_LISTA_VISI);
  m_Info.iEstado = TInfoEscondite::ESTADO_NADA;
}

int32_t ComporEscondite::Liga(CBicho* pBicho) {
  CComportamiento::Liga(pBicho);
  Publica();
  m_Escondidos.Init(m_pBicho);
  if (m_pBicho && m_pBicho->m_pAnimador) m_pBicho->Anim_SetCacheEstatico();
  return 0;
}

int32_t ComporEsconditeFosa::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  Publica();
  m_Escondidos.Init(m_pBicho);
  return 0;
}

// The published pointer leads into this object, so it is withdrawn through m_pBicho before the
// base unlinks.
void ComporEscondite::Desliga() {
  if (m_pBicho) {
    m_pBicho->m_uFlagsVisibilidad[1] &= ~FV2_ESCONDITE;
    m_pBicho->m_uFlagsUsable &= ~FU_ESCONDITE;
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
  }
  CComportamiento::Desliga();
}

void ComporEsconditeFosa::Desliga() {
  if (m_pBicho) {
    m_pBicho->m_uFlagsVisibilidad[1] &= ~FV2_ESCONDITE;
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
  }
  m_Escondidos.Desliga();
  CComportamiento::Desliga();
}

// ---- Entering and leaving ----

int32_t ComporEsconditeBase::Mete(CBicho* u) {
  // Refusals come before any change here. With nCuantosCaben at 2 and two units inside, 2 >= 2
  // turns the third away; Esconde has the last word, and only its 0 lets the count go up.
  if (!u || !m_pBicho || m_Info.nCuantosHay >= m_Info.nCuantosCaben) return 1;
  if (m_Info.bSoloCanijos && !(u->m_uFlagsBicho & FL_BICHO_CANIJO)) return 1;
  if (m_Escondidos.Esconde(u) != 0) return 1;
  ++m_Info.nCuantosHay;
  if (u->m_pAnimador) {
    // The third and fourth state layers: no advance, and standing (crouched when it prefers).
    u->m_pAnimador->SetModoAvance(0);
    u->m_pAnimador->SetModoQuieto(!m_bFosa && (u->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO) ? 5 : 1);
  }
  // A plain place is listed only if it isn't there yet; a pit asks to be listed at each entry.
  if (g_pMundo && (m_bFosa || !EnListaVisible())) g_pMundo->MeteBichoEnListas(m_pBicho, FL_LISTA_VISI);
  m_Info.iEstado = TInfoEscondite::ESTADO_VISIBLE;
  m_Info.recientes.push_back({u, TInfoEscondite::TICKS_RECIENTE});
  return 0;
}

int32_t ComporEsconditeBase::Saca(CBicho* u, const TDescriptorPos& pos, uint32_t aAngulo) {
  // The count goes down only once m_Escondidos has let the unit go, so a refused exit leaves both
  // unchanged.
  if (!u || m_Escondidos.Saca(u, pos, aAngulo) != 0) return 1;
  --m_Info.nCuantosHay;
  auto& r = m_Info.recientes;
  r.erase(std::remove_if(r.begin(), r.end(), [u](const TEntradaReciente& e) { return e.pBicho == u; }), r.end());
  // A plain place hides at once when the last recent entry leaves, even if somebody still targets
  // it; a pit leaves that decision to Run.
  if (!m_bFosa && EnListaVisible() && r.empty()) Oculta();
  return 0;
}

void ComporEsconditeBase::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  switch (iMensaje) {
    case MSG_METE_BICHO_EN_ESCONDITE:
      Mete(BichoDe(reinterpret_cast<IBicho*>(iParam)));
      return;
    case MSG_SACA_BICHO_DE_ESCONDITE: {
      const auto* s = reinterpret_cast<const TSacaDeEscondite*>(iParam);
      CBicho* u = s ? BichoDe(s->pBicho) : nullptr;
      if (!u) return;
      TDescriptorPos pos{};
      uint32_t a = 0;
      // If no way out is found, the unit comes out at its own stored position, turned half round.
      if (!CalculaSalidaEscondite(&pos, &a, m_pBicho, u, {s->x, s->y})) {
        pos = u->m_Pos;
        a = u->m_aAngulo + MEDIA_VUELTA;
      }
      Saca(u, pos, a);
      return;
    }
    case MSG_SACA_BICHO_DE_ESCONDITE_EN_DESCPOS: {
      const auto* s = reinterpret_cast<const TSacaDeEsconditeEnPos*>(iParam);
      if (s) Saca(BichoDe(s->pBicho), s->pos, s->aAngulo);
      return;
    }
    case MSG_ERES_IMPACTADO:
      Impacto(iParam);
      return;
    default:
      return;
  }
}

void ComporEscondite::Impacto(intptr_t iParam) {
  const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
  if (!m || !m->pImpacto) return;
  // The living are gathered before any hit goes out: their number is the divisor, and delivering
  // the hits then doesn't depend on the hidden list staying the same.
  std::vector<CBicho*> vivos;
  for (const CGestorEscondidos::TEscondido& e : m_Escondidos.GetLista())
    if (Vivo(e.pBicho)) vivos.push_back(e.pBicho);
  if (vivos.empty()) return;
  int32_t a = 0;
  switch (m->pImpacto->iModo) {
    case 0: a = m->pImpacto->iCantidad; break;
    case 1: a = 100; break;
    case 2:
    case 3: a = 200; break;
    default: break;
  }
  TImpacto impacto;
  impacto.InitDeTabla(FILA_IMPACTO_ESCONDIDO);
  // The total is split in whole numbers: 100 among three living units gives 33 each and the
  // remainder is dropped. The share is set after InitDeTabla, so it replaces any amount from the
  // row.
  impacto.iCantidad = a / int32_t(vivos.size());
  for (CBicho* b : vivos) {
    // The copies point at the local impact, so a receiver may use it only during the call.
    TMensajeImpacto copia = *m;
    copia.pImpacto = &impacto;
    b->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&copia));
  }
}

void ComporEsconditeBase::Run() {
  if (m_Info.iEstado != TInfoEscondite::ESTADO_VISIBLE) return;
  auto& r = m_Info.recientes;
  // Spent entries go before the countdown: one with 2 ticks has 1 after this pass, 0 after the
  // next, and is erased in the third.
  r.erase(std::remove_if(r.begin(), r.end(), [](const TEntradaReciente& e) { return e.iTicks <= 0; }), r.end());
  for (TEntradaReciente& e : r) --e.iTicks;
  const bool bTarget = m_pBicho && m_pBicho->m_pEncuesta && m_pBicho->m_pEncuesta->EresTargetDeAlguien();
  // For a pit, a recent entry or being somebody's target is enough, whether or not anyone inside
  // is alive.
  if (m_bFosa) {
    if (r.empty() && !bTarget) Oculta();
    return;
  }
  const bool bAlguienVivo = std::any_of(m_Escondidos.GetLista().begin(), m_Escondidos.GetLista().end(),
                                        [](const CGestorEscondidos::TEscondido& e) { return Vivo(e.pBicho); });
  // A plain place also needs a living unit inside; with only dead ones it hides even with ticks
  // left or while targeted.
  if (!(bAlguienVivo && (!r.empty() || bTarget))) Oculta();
}

void ComporEsconditeBase::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const char* szEstado = m_Info.iEstado == 0 ? "Nada." : m_Info.iEstado == 1 ? "Visible." : "Desconocido.";
  char sz[256];
  std::snprintf(sz, sizeof sz,
                "Cuantos caben : %d\nCuantos hay : %d\nSolo para Canijos : %s\nHay que agacharse : %s\nEstado : %s\n",
                m_Info.nCuantosCaben, m_Info.nCuantosHay, m_Info.bSoloCanijos ? "Si." : "No.",
                m_Info.bAgacharse ? "Si." : "No.", szEstado);
  std::string s = sz;
  for (const TEntradaReciente& e : m_Info.recientes) {
    std::snprintf(sz, sizeof sz, "%s\tTiempo: %d\n", e.pBicho ? e.pBicho->m_szToken : "", e.iTicks);
    s += sz;
  }
  pTraza->AddEntry(m_bFosa ? "ComporEsconditeFosa: " : "ComporEscondite: ", "GENERAL", s.c_str());
}

int32_t ComporEsconditeBase::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, m_bFosa ? "ComporEsconditeFosa" : "ComporEscondite", {Tipo(), &m_Info, false},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_Info = TInfoEscondite{}; },
      [&](bool g) {
        // The same statements save and load, so their order is the stream's layout and must not
        // change on one side only.
        CCampoGrabacarga c(g, p);
        c.I32(m_Info.nCuantosCaben), c.I32(m_Info.nCuantosHay), c.Byte(m_Info.bSoloCanijos), c.Byte(m_Info.bAgacharse);
        uint32_t n = uint32_t(m_Info.recientes.size());
        c.U32(n);
        // Each entry is at least an empty reference and its ticks.
        if (!c.Bien() || n > INT32_MAX || !c.CuentaCabe(int32_t(n), 4 + 4)) return 1;
        // Loading makes empty entries here so that the loop below can run alike in both
        // directions.
        if (!g) m_Info.recientes.resize(n, TEntradaReciente{nullptr, 0});
        for (TEntradaReciente& e : m_Info.recientes) {
          CBicho* b = BichoDe(e.pBicho);
          if (GrabaCargaBicho(g, &b, p) != 0) return 1;
          e.pBicho = b;
          c.I32(e.iTicks);
          if (!c.Bien()) return 1;
        }
        if (m_Escondidos.grabacarga(g, p) != 0) return 1;
        c.I32(m_Info.iEstado);
        if (c.Bien()) return 0;
        m_Info.recientes.clear();
        return 1;
      });
}
