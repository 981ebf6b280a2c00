/*
 * Runs two item behaviours: a noise-maker that can be lit, put out and broken, and a trigger that
 * forwards switching messages to it. In the decoy, m_abyEstado holds the broken and lit bytes,
 * while m_abyReservado keeps the state word in bytes 0 to 3 and the sound id in bytes 4 to 7;
 * RecibeMensaje updates them together. The trigger looks for its target by token in Liga and tries
 * once more in PostInit.
 */
#include "Juego/Comportamientos/ComporSenuelo.h"

#include <cstdio>
#include <cstring>

#include "Base/Msb/Msb.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr float kVolumenSenuelo = 0.75f;

}  // namespace

// ---- Decoy ----

int32_t ComporSenuelo::Init(const CMsb* pMsb) {
  const int32_t r = CComportamiento::Init(pMsb);
  if (r == 0) PrecargaSonido(SECodigo("DECO"));
  return r;
}

void ComporSenuelo::Desliga() {
  // The flag and the record are withdrawn before the base class unbinds, while m_pBicho can still
  // be read.
  if (m_pBicho) m_pBicho->m_uFlagsCogible &= ~FC_SENUELO;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
  CComportamiento::Desliga();
}

int32_t ComporSenuelo::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  m_pBicho->m_uFlagsCogible |= FC_SENUELO;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, m_abyEstado);
  return 0;
}

void ComporSenuelo::PonEstado(int32_t iEstado) { std::memcpy(m_abyReservado, &iEstado, 4); }

// The looping sound and the logical sound the enemy hears go together.
void ComporSenuelo::Calla() {
  uint32_t uId = 0;
  std::memcpy(&uId, m_abyReservado + 4, 4);
  // Either handle is reason enough to stop the sound. Clearing both afterwards makes a second call
  // do nothing.
  if (m_pSonido || uId) QuitaSonidoContinuo(m_pSonido, uId);
  m_pSonido = nullptr;
  std::memset(m_abyReservado + 4, 0, 4);
}

void ComporSenuelo::RecibeMensaje(int32_t iMensaje, intptr_t /*iParam*/) {
  if (!m_pBicho) return;
  switch (iMensaje) {
    case MSG_ENCIENDE_SENUELO: {
      // Broken, it stays silent until picked up again.
      if (m_abyEstado[1] || m_abyEstado[0]) return;
      m_abyEstado[1] = 1;
      PonEstado(ENCENDIDO);
      uint32_t uId = 0;
      CreaSonidoLogicoYFisicoContinuo(SECodigo("DECO"), &m_pSonido, &uId, m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector,
                                      m_pBicho, kVolumenSenuelo);
      std::memcpy(m_abyReservado + 4, &uId, 4);
      return;
    }
    case MSG_APAGA_SENUELO:
      if (!m_abyEstado[1]) return;
      // A hit while lit leaves the lit byte at 1. Switching off then clears that byte but keeps
      // ROTO in the state word.
      if (!m_abyEstado[0]) PonEstado(APAGADO);
      m_abyEstado[1] = 0;
      Calla();
      return;
    case MSG_ENTRADA_EN_CONTENEDOR:
      // Entering a container wipes the broken byte as well, which is what lets the decoy be lit
      // again.
      PonEstado(APAGADO);
      m_abyEstado[0] = m_abyEstado[1] = 0;
      Calla();
      return;
    case MSG_ERES_IMPACTADO:
      if (m_abyEstado[0]) return;
      PonEstado(ROTO);
      m_abyEstado[0] = 1;
      Calla();
      return;
    default:
      return;
  }
}

int32_t ComporSenuelo::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporSenuelo", {INFO_ESPECIAL, m_abyEstado},
      [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        std::memset(m_abyEstado, 0, sizeof m_abyEstado);
        std::memset(m_abyReservado, 0, sizeof m_abyReservado);
        m_pSonido = nullptr;
      },
      [&](bool g) {
        // The sound id travels inside the eight reserved bytes, ahead of the reference to the
        // sound itself.
        if (GrabaCargaCampo(p, g, m_abyEstado, 2) != 0 || GrabaCargaCampo(p, g, m_abyReservado, 8) != 0) return 1;
        return GrabaCargaEventoSonidoRef(g, &m_pSonido, p);
      });
}

// ---- Decoy trigger ----

namespace {

// An empty token, no world or a found object that is not a CBicho all give null.
CBicho* SenueloPorToken(const char* szToken) {
  return szToken[0] && g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(szToken, true)) : nullptr;
}

}  // namespace

int32_t ComporActivador::Init(const CMsb* pMsb) {
  const int32_t r = CComportamiento::Init(pMsb);
  m_Info = TInfoActivador{};
  if (pMsb) pMsb->GetStringDef("TOKEN_SENUELO", m_Info.szTokenSenuelo, sizeof m_Info.szTokenSenuelo, "SENUELO");
  else std::snprintf(m_Info.szTokenSenuelo, sizeof m_Info.szTokenSenuelo, "SENUELO");
  return r;
}

int32_t ComporActivador::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  m_pBicho->m_uFlagsCogible |= FC_GENERICO;
  m_Info.pSenuelo = SenueloPorToken(m_Info.szTokenSenuelo);
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_Info);
  return 0;
}

void ComporActivador::PostInit() {
  if (!m_Info.pSenuelo) m_Info.pSenuelo = SenueloPorToken(m_Info.szTokenSenuelo);
  if (!m_Info.pSenuelo) GLOG("ERR: El activador no puede encontrar el token del se\xF1uelo en el mundo.\n");
}

void ComporActivador::RecibeMensaje(int32_t iMensaje, intptr_t /*iParam*/) {
  // The decoy checks its own state, so repeated presses need no handling here.
  if ((iMensaje == MSG_ENCIENDE_SENUELO || iMensaje == MSG_APAGA_SENUELO) && m_Info.pSenuelo)
    m_Info.pSenuelo->RecibeMensaje(iMensaje, 0);
}

int32_t ComporActivador::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporActivador", {INFO_ESPECIAL, &m_Info},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_Info = TInfoActivador{}; },
      [&](bool g) {
        if (GrabaCargaBicho(g, &m_Info.pSenuelo, p) != 0 || GrabaCargaCampo(p, g, m_Info.szTokenSenuelo, 32) != 0)
          return 1;
        // The 32 bytes come from the stream as they are, so the terminator is forced before the
        // token is used as a string.
        m_Info.szTokenSenuelo[sizeof m_Info.szTokenSenuelo - 1] = '\0';
        return 0;
      });
}
