// The scripted ally's thin movement, posture and sequence operations: every go order works out
// its run flag, speed and the two movement parameters from the unit's posture and physical state.
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/TablasAliados.h"

namespace {

// Speeds for a unit the squad tables do not know.
constexpr float VELOCIDAD_ANDAR = 3.0f, VELOCIDAD_CORRER = 5.5f;
// A go order always asks to stop on arrival.
constexpr uint8_t LLEGADA = 1;

// A missing unit, or one without a logical state object, counts as standing normally.
int32_t EstadoLogico(const CBicho* b) { return b && b->m_pGEL ? b->m_pGEL->GetEstado() : EL_NORMAL; }

}  // namespace

// Lying and crouched share the value 5, half height and the two window postures give their own
// state number, and the rest give 0.
int32_t CAliadoScript::GetModoMovimiento() const {
  const int32_t e = EstadoLogico(m_pBicho);
  if (e == EL_TUMBADO || e == EL_AGACHADO) return 5;
  if (e == EL_MEDIA_ALTURA || e == EL_VENTANA_ABAJO || e == EL_VENTANA_LATERAL) return e;
  return 0;
}

float CAliadoScript::GetVelocidad(bool bCorrer) const {
  // A missing unit yields -1, and any result that is not positive falls back to the constants
  // above: 5.5 running, 3.0 walking.
  const float f = m_pBicho ? GetVelocidadAliado(m_pBicho, bCorrer ? VEL_CORRER : VEL_ANDAR) : -1.0f;
  return f > 0.0f ? f : bCorrer ? VELOCIDAD_CORRER : VELOCIDAD_ANDAR;
}

int32_t CAliadoScript::GetTipoPaso() const {
  if (!m_pBicho) return 0;
  // The missionary role wins over the physical state, so a swimming missionary still gets 7 and
  // not 2.
  if (m_pBicho->m_uFlagsChusma & ROL_MISIONERO) return 7;
  switch (m_pBicho->m_eEstadoFisico) {
    case FST_NADANDO: return 2;
    case FST_BUCEANDO: return 1;
    case FST_AGACHADO:
    case FST_TUMBADO: return 3;
    default: return 0;
  }
}

int32_t CAliadoScript::GetFlagsMovimiento() const {
  if (!m_pBicho) return 0;
  const int32_t e = m_pBicho->m_eEstadoFisico;
  // Two of these tests are ranges and depend on the order of the FST values in the enum. The
  // results are bit sets: 9 is 8 + 1 and 257 is 256 + 1, so bit 0 is set in every nonzero answer.
  if (e == FST_ANDANDO || e == FST_ESCALANDO || (e >= FST_ENCARAMANDOSE && e <= FST_TREPANDO) ||
      e == FST_PARAPETADO_LATERAL || e == FST_PARAPETADO_ABAJO || (e >= FST_APOSTADO_ESQUINA && e <= FST_SOLTANDO_MURO))
    return 9;
  if (e == FST_BUCEANDO) return 257;
  return e == FST_LLEVANDO_ALGO ? 1 : 0;
}

int32_t CAliadoScript::IrAPunto(const TDescriptorPos& pos, bool bCorrer, int32_t iModoPostura) {
  // Running is possible only with posture 0. Speed and run flag both come from bCorre so that they
  // agree: for a unit the tables do not know, a run with posture 0 goes out as 5.5 and 1, with
  // posture 5 as 3.0 and 0.
  const bool bCorre = bCorrer && iModoPostura == 0;
  return m_GestorMovimiento.IrAPunto(pos, GetVelocidad(bCorre), bCorre ? 1 : 0, iModoPostura, LLEGADA, GetTipoPaso(),
                                     GetFlagsMovimiento());
}

int32_t CAliadoScript::VeABicho(CBicho* pBicho, bool bCorrer, int32_t iModoPostura, int32_t iTipoManejo) {
  // Without a target the result is 1 and the movement manager is not called, so the current
  // movement is left alone.
  if (!pBicho) return 1;
  const bool bCorre = bCorrer && iModoPostura == 0;
  return m_GestorMovimiento.VeABicho(pBicho, GetVelocidad(bCorre), bCorre ? 1 : 0, iModoPostura, iTipoManejo,
                                     GetTipoPaso(), GetFlagsMovimiento());
}

// The manager picks among the candidates and gets piElegido to report its choice; speed and flags
// are the same whichever point it takes.
int32_t CAliadoScript::IrAUnoDePuntos(std::span<const TDescriptorPos> puntos, bool bCorrer, int32_t* piElegido,
                                      int32_t iModoPostura) {
  const bool bCorre = bCorrer && iModoPostura == 0;
  return m_GestorMovimiento.IrAlPuntoAlcanzable(puntos, piElegido, GetVelocidad(bCorre), bCorre ? 1 : 0, iModoPostura,
                                                GetTipoPaso(), GetFlagsMovimiento());
}

int32_t CAliadoScript::PasaPorTransfer(CBicho* pTransfer, bool bCorrer, int32_t iModoPostura) {
  // A null transfer is refused with 1, as VeABicho does with a null unit.
  if (!pTransfer) return 1;
  const bool bCorre = bCorrer && iModoPostura == 0;
  return m_GestorMovimiento.PasarPorTransfer(pTransfer, GetVelocidad(bCorre), bCorre ? 1 : 0, iModoPostura, LLEGADA,
                                             GetTipoPaso(), GetFlagsMovimiento());
}

void CAliadoScript::GiraHaciaPos(const TVector3& v) { m_GestorMovimiento.GirarHaciaPos(v, 0); }
// False means crouched, not lying down; no object takes part in the change.
void CAliadoScript::PonDePie(bool bDePie) { m_GestorMovimiento.CambiarPostura(bDePie ? EL_NORMAL : EL_AGACHADO, nullptr); }
void CAliadoScript::CambiaPostura(int32_t iEstadoLogico, CBicho* pObjeto) {
  m_GestorMovimiento.CambiarPostura(iEstadoLogico, pObjeto);
}
void CAliadoScript::ParaMovimiento() { m_GestorMovimiento.Para(); }
void CAliadoScript::FrenaMovimiento() { m_GestorMovimiento.Frena(); }
void CAliadoScript::PausaMovimiento() { m_GestorMovimiento.Pausa(); }
void CAliadoScript::ReanudaMovimiento() { m_GestorMovimiento.Reanuda(); }
// True in the EJECUTANDO state alone; callers that must tell the other states apart need
// GetEstadoMovimiento.
bool CAliadoScript::MovimientoActivo() const { return m_GestorMovimiento.GetEstado() == GestorMovimiento::EJECUTANDO; }
int32_t CAliadoScript::GetEstadoMovimiento() const { return m_GestorMovimiento.GetEstado(); }
void CAliadoScript::ParaSecuencia() { m_Reproductor.Para(); }
void CAliadoScript::LanzaSecuencia(int32_t iSecuencia) { m_Reproductor.Lanza(iSecuencia); }

// Only a missionary sends this notice. It goes to the units in the world whose special info marks
// them as children, with the transfer as the message parameter.
void CAliadoScript::AvisaNinosTransfer(CBicho* pTransfer) {
  if (!m_pBicho || !(m_pBicho->m_uFlagsChusma & ROL_MISIONERO) || !g_pMundo) return;
  const auto& l = g_pMundo->m_lBichos.m_Lista;
  // The next node is read from n after the message has been handled, so n must still be in the
  // list by then.
  for (auto* n = l.Primero(); n; n = l.Siguiente(n))
    if (IBicho* b = n->m_Elemento; b && b->m_eTipoInfoEspecial == INFO_ESPECIAL_NINO)
      b->RecibeMensaje(MSG_ME_HE_METIDO_POR_UN_TRANSFER, reinterpret_cast<intptr_t>(pTransfer));
}
