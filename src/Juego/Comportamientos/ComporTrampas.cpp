/*
 * Four traps run as message-driven behaviours: each binds to its unit in Liga, publishes its kind
 * there and afterwards acts on incoming messages. Collisions drive the bear trap, the pit and the
 * laid wire, which answer by messaging the unit that touched them; the coil only counts its uses
 * down. The pit, the coil and the laid wire leave the world through SacaDelMundo when they are
 * used up. Published records are the members themselves, so RecibeMensaje changes them in place.
 * Saving goes through GrabaCargaCompor, which gets lambdas for the base part, the defaults and the
 * trap's own fields.
 */
#include "Juego/Comportamientos/ComporTrampas.h"

#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/MensajesObjetos_local.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/InfoExplosivos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/GrabaCarga.h"

using objetos::Manda;
using objetos::MandaBicho;

namespace {

// A German soldier: a scripted one, or one a patrol has taken.
bool EsAlemanDeTrampa(const IBicho* p) {
  return p && (p->m_eTipoInfoEspecial == INFO_ESPECIAL_ALEMAN_SCRIPT ||
               p->m_eTipoInfoEspecial == INFO_ESPECIAL_SOLDADO_PATRULLA);
}

// The kinds of explosive the laid wire accepts. A null unit or another kind is refused, and
// MSG_TE_PONGO_BOMBA then leaves the record untouched.
bool CargableEnTrampa(const IBicho* p) {
  if (!p) return false;
  const int32_t t = p->m_eTipoInfoEspecial;
  return t == INFO_ESPECIAL_BOMBA_RETARDO || t == INFO_ESPECIAL_BOMBA_ACTIVACION || t == INFO_ESPECIAL_GRANADA ||
         t == INFO_ESPECIAL_MINA || t == INFO_ESPECIAL_MINA_CONTRA_CARRO;
}

void PanelTrampa(DebugTraceList* pTraza, const char* szTitulo, const char* szTexto) {
  if (pTraza) pTraza->AddEntry(szTitulo, "GENERAL", szTexto);
}

// Does nothing without a world or a unit, so callers need not check for either.
void SacaDelMundo(CBicho* pBicho) {
  if (g_pMundo && pBicho) g_pMundo->SacaBicho(pBicho);
}

}  // namespace

// ---- The bear trap ----

int32_t ComporCepo::Liga(CBicho* pBicho) {
  // The base class binds first: the publishing call below works on m_pBicho, and a failed bind
  // publishes nothing.
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL_CEPO, nullptr, FC_GENERICO);
  return 0;
}

void ComporCepo::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_pBicho) return;
  if (iMensaje == MSG_ACTIVA_CEPO) {
    m_bActivado = 1;
    return;
  }
  // An unarmed trap ignores collisions; after a catch it needs MSG_ACTIVA_CEPO again.
  if (iMensaje != MSG_COLISION_DINAMICA || !m_bActivado) return;
  IBicho* pOtro = objetos::OtroDeColision(iParam);
  if (!EsAlemanDeTrampa(pOtro)) return;
  // Disarmed before the impact goes out, so a collision raised while the victim handles it cannot
  // fire the trap twice.
  m_bActivado = 0;
  TImpacto impacto;
  impacto.InitDeTabla(TImpacto::TIPO_MORTAL);
  // The message and the impact it points to live in this stack frame, so they are valid only until
  // RecibeMensaje returns.
  TMensajeImpacto m{m_pBicho, nullptr, &impacto, 0.0f, 0.0f, 0.0f, nullptr, 0};
  pOtro->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
}

void ComporCepo::DebugInfo(DebugTraceList* pTraza) {
  PanelTrampa(pTraza, "ComporCepo: ", m_bActivado ? "Cepo activado : SI" : "Cepo activado : NO");
}

int32_t ComporCepo::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporCepo", {INFO_ESPECIAL_CEPO, nullptr}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { m_bActivado = 0; }, [&](bool g) { return GrabaCargaCampo(p, g, &m_bActivado, 1) == 0 ? 0 : 1; });
}

// ---- The pit ----

int32_t ComporTrampaFoso::Init(const CMsb* pMsb) {
  // A fresh record makes the pit open, unpoisoned and empty each time it is initialised.
  m_Info = TInfoTrampaFoso{};
  return CComportamiento::Init(pMsb);
}

int32_t ComporTrampaFoso::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  // The record is published by address, so later changes to m_Info need no second call.
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_TRAMPA_FOSO, &m_Info);
  return 0;
}

void ComporTrampaFoso::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_pBicho) return;
  switch (iMensaje) {
    case MSG_COLISION_DINAMICA: {
      IBicho* pOtro = objetos::OtroDeColision(iParam);
      // One pit catches one soldier: bAbierta drops to 0 below, and later collisions end here.
      if (!m_Info.bAbierta || !EsAlemanDeTrampa(pOtro)) return;
      // Poison has to be in before the fall. With it the soldier is told he dies and the pit goes
      // at once; without it he lives, bCaido is set and the pit stays until MSG_SALGO_DEL_FOSO.
      if (m_Info.bEnvenenada) {
        MandaBicho(pOtro, MSG_TE_ME_CAES_DENTRO_Y_MUERES, m_pBicho);
        SacaDelMundo(m_pBicho);
      } else {
        MandaBicho(pOtro, MSG_TE_ME_CAES_DENTRO, m_pBicho);
        m_Info.bCaido = 1;
      }
      m_Info.bAbierta = 0;
      return;
    }
    case MSG_TE_INYECTO_VENENO:
      m_Info.bEnvenenada = 1;
      return;
    case MSG_SALGO_DEL_FOSO:
      SacaDelMundo(m_pBicho);
      return;
    default:
      return;
  }
}

void ComporTrampaFoso::DebugInfo(DebugTraceList* pTraza) { PanelTrampa(pTraza, "ComporTrampaFoso: ", "Sin DebugInfo."); }

int32_t ComporTrampaFoso::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporTrampaFoso", {INFO_ESPECIAL_TRAMPA_FOSO, &m_Info},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_Info = TInfoTrampaFoso{}; },
      [&](bool g) {
        // The chain stops at the first byte that fails. Its order is the saved layout, so
        // reordering it would misread existing saves.
        const bool b = GrabaCargaCampo(p, g, &m_Info.bAbierta, 1) == 0 && GrabaCargaCampo(p, g, &m_Info.bEnvenenada, 1) == 0 &&
                       GrabaCargaCampo(p, g, &m_Info.bCaido, 1) == 0;
        return b ? 0 : 1;
      });
}

// ---- The coil of trip wire ----

int32_t ComporCableTrampa::Init(const CMsb* pMsb) {
  const int32_t r = CComportamiento::Init(pMsb);
  m_iUsos = pMsb ? pMsb->GetIntDef("NUMUSOS", USOS_ILIMITADOS) : USOS_ILIMITADOS;
  // A count of 0 or less would never reach the removal in RecibeMensaje, which ignores such
  // counts.
  if (m_iUsos < 1) m_iUsos = USOS_ILIMITADOS;
  return r;
}

int32_t ComporCableTrampa::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL_CABLE_TRAMPA, &m_iUsos, FC_GENERICO);
  return 0;
}

void ComporCableTrampa::RecibeMensaje(int32_t iMensaje, intptr_t /*iParam*/) {
  // With NUMUSOS at 3 the messages leave 2, 1 and 0, and the third removes the coil. An unlimited
  // coil returns here before the decrement and stays at 32000.
  if (iMensaje != MSG_HAGO_UN_USO_CABLE || !m_pBicho || m_iUsos == USOS_ILIMITADOS || m_iUsos <= 0) return;
  if (--m_iUsos != 0) return;
  // The last use: out of the backpack and out of the world.
  if (auto* pPortador = static_cast<CBicho*>(m_pBicho->m_pContenidoEn)) pPortador->SacaDeContenedor(m_pBicho);
  m_pBicho->SetVisible(false);
  SacaDelMundo(m_pBicho);
}

void ComporCableTrampa::DebugInfo(DebugTraceList* pTraza) {
  char sz[32];
  std::snprintf(sz, sizeof sz, "NumUsos: %d", m_iUsos);
  PanelTrampa(pTraza, "ComporCableParaTrampa: ", sz);
}

int32_t ComporCableTrampa::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporCableTrampa", {INFO_ESPECIAL_CABLE_TRAMPA, &m_iUsos},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_iUsos = USOS_ILIMITADOS; },
      [&](bool g) { return GrabaCargaCampo(p, g, &m_iUsos, 4) == 0 ? 0 : 1; });
}

// ---- The laid trip wire ----

int32_t ComporTrampaCable::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_TRAMPA_CABLE, &m_Info);
  return 0;
}

// Tripped or shot, it has left the world: what still touches it this tick changes nothing.
bool ComporTrampaCable::Quitada() const { return m_pBicho && (m_pBicho->m_uFlagsListas2 & FL_LISTAS2_A_DESTRUIR); }

// Takes the wire out of the world and tells the unit that reserved it that no bomb can be laid any
// more. pExplosivo is kept on purpose: the callers may detonate it afterwards.
void ComporTrampaCable::Quita() {
  SacaDelMundo(m_pBicho);
  MandaBicho(m_Info.pReservadaPor, MSG_YA_NO_PUEDES_PONERME_BOMBA, m_pBicho);
  m_Info.pReservadaPor = nullptr;
}

void ComporTrampaCable::DetonaExplosivo() {
  if (!m_Info.pExplosivo) return;
  // The explosive is released from the wire first and only then told to explode.
  Manda(m_Info.pExplosivo, MSG_TE_QUITO_DE_TRAMPA, 0);
  MandaBicho(m_Info.pExplosivo, MSG_EXPLOTA_BOMBA_EXPLOTA, m_pBicho);
}

void ComporTrampaCable::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_pBicho) return;
  auto* pUnidad = reinterpret_cast<IBicho*>(iParam);
  switch (iMensaje) {
    case MSG_TE_PONGO_BOMBA:
      if (!CargableEnTrampa(pUnidad)) return;
      m_Info.pExplosivo = pUnidad;
      MandaBicho(pUnidad, MSG_TE_PONGO_EN_TRAMPA, m_pBicho);
      return;
    case MSG_TE_QUITO_BOMBA:
      // Only the explosive the wire holds is let go: a mine taken off it once keeps naming the
      // wire, and a second pick-up must not unhook a bomb laid here since.
      if (!m_Info.pExplosivo || pUnidad != m_Info.pExplosivo) return;
      MandaBicho(m_Info.pExplosivo, MSG_TE_QUITO_DE_TRAMPA, m_pBicho);
      m_Info.pExplosivo = nullptr;
      return;
    case MSG_EXPLOTO_SOLA:
      // The explosive went off by itself, so the wire stops pointing at it.
      m_Info.pExplosivo = nullptr;
      return;
    case MSG_TE_VOY_A_PONER_UNA_BOMBA:
      // The first unit to ask keeps the reservation: while A holds it, a request from B changes
      // nothing, and only A's own withdrawal frees it.
      if (!m_Info.pReservadaPor || m_Info.pReservadaPor == pUnidad) m_Info.pReservadaPor = pUnidad;
      return;
    case MSG_YA_NO_TE_VOY_A_PONER_NINGUNA_BOMBA:
      if (m_Info.pReservadaPor == pUnidad) m_Info.pReservadaPor = nullptr;
      return;
    case MSG_COLISION_DINAMICA: {
      IBicho* pOtro = objetos::OtroDeColision(iParam);
      if (!pOtro || Quitada()) return;
      if (EsAlemanDeTrampa(pOtro)) {
        // The soldier gets a pointer to the reference to the wire's unit.
        pOtro->RecibeMensaje(MSG_TROPIEZAS_CONMIGO, reinterpret_cast<intptr_t>(&m_pBicho));
        Quita();
      }
      // This runs after Quita for a soldier too, which works because Quita leaves pExplosivo set.
      // Units of the ALIADO side do not set the explosive off, nor does the explosive by touching
      // its own wire.
      if (pOtro->m_eBando != ALIADO && m_Info.pExplosivo && pOtro != m_Info.pExplosivo) DetonaExplosivo();
      return;
    }
    case MSG_ERES_IMPACTADO: {
      const TImpacto* pImpacto = objetos::ImpactoDe(iParam);
      if (!pImpacto || pImpacto->iTipo != TImpacto::TIPO_EXPLOSION || Quitada()) return;
      // Removal comes first, so that an impact coming back from the wire's own explosive finds
      // Quitada true and stops.
      Quita();
      DetonaExplosivo();
      return;
    }
    default:
      return;
  }
}

void ComporTrampaCable::DebugInfo(DebugTraceList* pTraza) {
  char sz[64];
  const auto* p = static_cast<const CBicho*>(m_Info.pExplosivo);
  std::snprintf(sz, sizeof sz, "Bomba Asociada: %s", p ? p->m_szToken : "");
  PanelTrampa(pTraza, "ComporTrampaCable: ", sz);
}

int32_t ComporTrampaCable::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporTrampaCable", {INFO_ESPECIAL_TRAMPA_CABLE, &m_Info},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_Info = TInfoTrampaCable{}; },
      [&](bool g) {
        // GrabaCargaBicho takes CBicho pointers while the record holds IBicho ones, so both pass
        // through locals. They are copied back only when both transfers succeed.
        auto* pExplosivo = static_cast<CBicho*>(m_Info.pExplosivo);
        auto* pReserva = static_cast<CBicho*>(m_Info.pReservadaPor);
        if (GrabaCargaBicho(g, &pExplosivo, p) != 0 || GrabaCargaBicho(g, &pReserva, p) != 0) return 1;
        m_Info.pExplosivo = pExplosivo;
        m_Info.pReservadaPor = pReserva;
        return 0;
      });
}
