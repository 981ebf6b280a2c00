// The user-action base's operations that reach the squad behaviour: the hit every action handles
// the same way, the voice replies and the hit mark.
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/UtilesCompor/Muerte.h"

namespace {
constexpr uint32_t kMarcaGolpe = 0x20;
}

bool CAcUsuario::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje != MSG_ERES_IMPACTADO || !m_pUsuario) return false;
  const auto* pImpacto = reinterpret_cast<const TMensajeImpacto*>(iParam);
  if (CMuerte* pMuerte = m_pUsuario->GetMuerte(); pMuerte && pImpacto) {
    int32_t iVida = 0, iModo = 0;
    // The damage is worked out first, so that an action whose unit would be left with no life
    // stops with PARA_IMPACTO before the behaviour receives the hit. A survivable hit leaves it
    // running.
    pMuerte->CalculaDanio(pImpacto, iVida, iModo);
    if (iVida <= 0) Para(PARA_IMPACTO);
  }
  m_pUsuario->RecibeImpacto(pImpacto);
  m_bMarcaImpacto = 1;
  m_pUsuario->GetInfo().m_uGolpe |= kMarcaGolpe;
  return true;
}

void CAcUsuario::TocaSonidoESA(IBicho* pBicho, int32_t iTipo) {
  // Voice replies stay silent from the hit until LimpiaMarcaImpacto clears the mark.
  if (!pBicho || m_bMarcaImpacto || !g_pJuego) return;
  if (ISupraInterfaz* pSupra = g_pJuego->GetSupraInterfaz()) pSupra->TocaSonidoESA(pBicho, iTipo);
}

void CAcUsuario::LimpiaMarcaImpacto() {
  // The mark stays until the behaviour reports the impact resolved, so an action has to keep
  // calling this from its Run.
  if (!m_bMarcaImpacto || !m_pUsuario || m_pUsuario->GetEstadoImpacto() != CComporUsuario::IMPACTO_RESUELTO) return;
  m_bMarcaImpacto = 0;
  m_pUsuario->GetInfo().m_uGolpe &= ~kMarcaGolpe;
}
