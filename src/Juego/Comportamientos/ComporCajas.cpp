/*
 * Gives carried and pocketed items their behaviour: each Liga publishes the unit through
 * PublicaCogible with its kind and pick-up flags, and messages then tell boxes and the cipher
 * machine who carries them. The two boxes share Lleva, which tracks the carrier in m_pPortador and
 * in the unit, while the cipher machine keeps it in the unit alone. A shot box that holds
 * something blows up through Explota, and Run repeats the attempt when it could not happen at
 * once. Saving goes through GrabaCargaCompor, which takes the base save, a reset and the fields of
 * the class as lambdas. Liga has to succeed before messages have an effect, since the handlers do
 * nothing without m_pBicho.
 */
#include "Juego/Comportamientos/ComporCajas.h"

#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/ComporExplotables.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/GrabaCarga.h"

namespace {

// The carrying sequences, looked up once.
struct TSecuenciasLlevar {
  int32_t iBase = FindGlobalSequence("BASE", true);
  int32_t iLlevar = FindGlobalSequence("LLEV_POR_COMANDO", true);
  int32_t iQuieto = FindGlobalSequence("LLEV_POR_COMANDO_QUIETO", true);
};
// The static is built on the first call, not at program start, so the sequences are looked up when
// a box or machine first needs them.
const TSecuenciasLlevar& SecuenciasLlevar() {
  static const TSecuenciasLlevar s;
  return s;
}

void PonSecuenciaLlevada(CBicho* pBicho, int32_t iSecuencia) {
  if (pBicho) pBicho->Anim_PonSecuencia(iSecuencia, -1.0f, 1.0f);
}

void PanelCaja(DebugTraceList* pTraza, const char* szTitulo, const char* szTexto) {
  if (pTraza) pTraza->AddEntry(szTitulo, "GENERAL", szTexto);
}

}  // namespace

// ---- The gold box and the box ----

int32_t ComporCajaDelOro::Liga(CBicho* pBicho) {
  // When the base refuses the unit, nothing is published and the caller gets 1.
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL_CAJA_DEL_ORO, nullptr, FC_TRANSPORTABLE);
  return 0;
}

// Picking up records the carrier; putting down forgets it and plays "BASE". True when handled.
bool ComporCajaDelOro::Lleva(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje == MSG_TE_COJO_PARA_LLEVARTE) {
    // The first carrier wins: if A holds the box and a pick-up from B arrives, A stays, yet the
    // message still counts as handled.
    if (!m_pPortador) {
      m_pPortador = reinterpret_cast<CBicho*>(iParam);
      m_pBicho->SetPortador(m_pPortador);
    }
    return true;
  }
  // False tells the caller that the message has nothing to do with carrying, so ComporCaja can go
  // on to its own messages.
  if (iMensaje != MSG_DEJO_DE_LLEVARTE) return false;
  // A put-down with no carrier recorded changes nothing and does not restart "BASE".
  if (m_pPortador) {
    m_pPortador = nullptr;
    m_pBicho->SetPortador(nullptr);
    PonSecuenciaLlevada(m_pBicho, SecuenciasLlevar().iBase);
  }
  return true;
}

void ComporCajaDelOro::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (m_pBicho) Lleva(iMensaje, iParam);
}

// The class name, kind and record are parameters, and the carrier is the one field added to the
// base save. The last lambda is told the direction in g and turns the result of GrabaCargaBicho
// into 0 or 1.
int32_t ComporCajaDelOro::GrabaCargaPortador(bool bGraba, CStreamGrabacarga* p, const char* szClase, int32_t iTipo,
                                             void* pInfo) {
  return GrabaCargaCompor(
      *this, bGraba, szClase, {iTipo, pInfo}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { m_pPortador = nullptr; }, [&](bool g) { return GrabaCargaBicho(g, &m_pPortador, p) == 0 ? 0 : 1; });
}

int32_t ComporCajaDelOro::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaPortador(bGraba, p, "ComporCajaDelOro", INFO_ESPECIAL_CAJA_DEL_ORO, nullptr);
}

int32_t ComporCaja::Init(const CMsb* pMsb) {
  const int32_t r = CComportamiento::Init(pMsb);
  // Closed is set before the key is read, so a failed base Init or a missing block leaves the box
  // closed. CERRADA is read when the base succeeded and there is a block.
  m_Info.bCerrada = 1;
  m_bExplotada = 0;
  if (r == 0 && pMsb) m_Info.bCerrada = pMsb->GetBoolDef("CERRADA", true) ? 1 : 0;
  return r;
}

int32_t ComporCaja::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL_CAJA, &m_Info, FC_TRANSPORTABLE);
  m_pBicho->m_uFlagsCursor |= FL_CUR_DISPARABLE;
  m_pBicho->m_uFlagsUsable |= FU_SIN_NOMBRE_CAJA;
  // A box that starts open can be examined from the beginning; a closed one gets this flag later,
  // from MSG_FUERZA_CAJA.
  if (!m_Info.bCerrada) m_pBicho->m_uFlagsCursor |= FL_CUR_EXAMINABLE;
  return 0;
}

void ComporCaja::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  // Carrying goes first, and a message that Lleva handles ends here.
  if (!m_pBicho || Lleva(iMensaje, iParam)) return;
  if (iMensaje == MSG_FUERZA_CAJA) {
    // Forcing an open box again has no further effect: the field is already 0 and the flag already
    // set.
    m_Info.bCerrada = 0;
    m_pBicho->m_uFlagsCursor |= FL_CUR_EXAMINABLE;
  } else if (iMensaje == MSG_ERES_IMPACTADO && m_pBicho->CuentaContenido() > 0) {
    // Reached when the box holds at least one thing; an impact on an empty box is ignored.
    Explota();
  }
}

// Tries the blow-up and records how it went, so that m_bExplotada and m_bPendiente are never both
// 1 afterwards. If the first try is refused they become 0 and 1, Run calls again on its tick, and
// a success turns them into 1 and 0. Later hits then stop at the first line.
void ComporCaja::Explota() {
  if (m_bExplotada) return;
  m_bExplotada = ExplotaComoGranada(m_pBicho) ? 1 : 0;
  m_bPendiente = m_bExplotada ? 0 : 1;
}

void ComporCaja::Run() {
  if (m_bPendiente) Explota();
}

void ComporCaja::DebugInfo(DebugTraceList* pTraza) {
  PanelCaja(pTraza, "ComporCaja: ", m_Info.bCerrada ? "Cerrada: Si, en efecto\n" : "Cerrada: No, de ninguna manera\n");
}

int32_t ComporCaja::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporCaja", {INFO_ESPECIAL_CAJA, &m_Info}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { m_pPortador = nullptr, m_Info.bCerrada = 1, m_bExplotada = m_bPendiente = 0; },
      [&](bool g) {
        // The carrier comes first and then one byte for closed. This order is the saved layout,
        // and && stops at the first field that fails.
        const bool b = GrabaCargaBicho(g, &m_pPortador, p) == 0 && GrabaCargaCampo(p, g, &m_Info.bCerrada, 1) == 0;
        return b ? 0 : 1;
      });
}

// ---- The cipher machine ----

int32_t ComporEnigma::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL_ENIGMA, nullptr, FC_TRANSPORTABLE);
  // The machine has no carrier field of its own, so linking clears the one in the unit and it
  // starts as carried by nobody.
  m_pBicho->SetPortador(nullptr);
  return 0;
}

void ComporEnigma::Run() {
  if (!m_pBicho || !m_pBicho->m_pPortador) return;
  // The angle is copied on every tick while carried, and the moved flag is raised each time, even
  // if the carrier has not turned.
  m_pBicho->m_aAngulo = m_pBicho->m_pPortador->m_aAngulo;
  m_pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
}

void ComporEnigma::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_pBicho) return;
  const TSecuenciasLlevar& s = SecuenciasLlevar();
  // Being picked up or standing still plays the quiet carrying sequence, walking plays the moving
  // one, and being put down returns to "BASE". Unlike Lleva, a new pick-up replaces the carrier
  // without looking at the previous one.
  switch (iMensaje) {
    case MSG_TE_COJO_PARA_LLEVARTE:
      m_pBicho->SetPortador(reinterpret_cast<CBicho*>(iParam));
      PonSecuenciaLlevada(m_pBicho, s.iQuieto);
      return;
    case MSG_ME_PARO_LLEVANDOTE: PonSecuenciaLlevada(m_pBicho, s.iQuieto); return;
    case MSG_ME_MUEVO_LLEVANDOTE: PonSecuenciaLlevada(m_pBicho, s.iLlevar); return;
    case MSG_DEJO_DE_LLEVARTE:
      m_pBicho->SetPortador(nullptr);
      PonSecuenciaLlevada(m_pBicho, s.iBase);
      return;
    default: return;
  }
}

void ComporEnigma::DebugInfo(DebugTraceList* pTraza) {
  char sz[64];
  // Without a unit or a carrier p is null, and the panel says "NADIE".
  const CBicho* p = m_pBicho ? m_pBicho->m_pPortador : nullptr;
  std::snprintf(sz, sizeof sz, "Cogida por: %s\n", p ? p->m_szToken : "NADIE");
  PanelCaja(pTraza, "ComporEnigma: ", sz);
}

int32_t ComporEnigma::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporEnigma", {INFO_ESPECIAL_ENIGMA, nullptr}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [] {}, [](bool) { return 0; });
}

// ---- The crate and the documents ----

int32_t ComporDocumento::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  // Kind and pick-up flags come from the constructor, which is how the crate, the documents and
  // the map share this one method.
  PublicaCogible(m_pBicho, m_iTipo, nullptr, m_uCogible);
  return 0;
}

// The empty lambdas mean there is nothing to reset and no field to add: m_iTipo and m_uCogible are
// fixed at construction.
int32_t ComporDocumento::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporDocumento", {m_iTipo, nullptr}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [] {}, [](bool) { return 0; });
}

void ComporMapaInv::DebugInfo(DebugTraceList* pTraza) { PanelCaja(pTraza, "ComporMapaInv: ", "Sin DebugInfo."); }

// ---- The backpack ----

int32_t ComporMochila::Init(const CMsb* pMsb) {
  Desactiva();
  const int32_t r = CComportamiento::Init(pMsb);
  // The record is emptied before the key is read, so a second Init keeps nothing of the previous
  // owner.
  m_InfoMochila = TInfoMochila{};
  if (pMsb)
    pMsb->GetStringDef("PROPIETARIO", m_InfoMochila.TokenPropietario, sizeof m_InfoMochila.TokenPropietario,
                       SIN_PROPIETARIO);
  else
    std::snprintf(m_InfoMochila.TokenPropietario, sizeof m_InfoMochila.TokenPropietario, "%s", SIN_PROPIETARIO);
  // Having no owner is reported but does not alter the result: Init still returns what the base
  // gave.
  ASSERTGLOG(!IgualesSinCaso(m_InfoMochila.TokenPropietario, SIN_PROPIETARIO),
             "LA MOCHILA NO TIENE PROPIETARIO! NO LA VA A PODER COGER NI DIOS!");
  return r;
}

int32_t ComporMochila::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  // The owner's name becomes a roster index here, at linking, and not in Init. The SIN_PROPIETARIO
  // token is not looked up, since it names nobody.
  if (!IgualesSinCaso(m_InfoMochila.TokenPropietario, SIN_PROPIETARIO)) {
    m_InfoMochila.AliadoPropietario = GetIndiceComandoPorNombre(m_InfoMochila.TokenPropietario);
    ASSERTGLOG(m_InfoMochila.AliadoPropietario != IdAliado::ID_NULO,
               "La mochila %s se ha inicializado con propietario aliado ID_NULO al tener Token de propietario %s: no "
               "la va a poder coger nadie.",
               m_pBicho->m_szToken, m_InfoMochila.TokenPropietario);
  }
  PublicaCogible(m_pBicho, INFO_ESPECIAL_MOCHILA, &m_InfoMochila, FC_MOCHILA);
  return 0;
}

int32_t ComporMochila::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporMochila", {INFO_ESPECIAL_MOCHILA, &m_InfoMochila},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_InfoMochila = TInfoMochila{}; },
      [&](bool g) {
        // The index takes 4 bytes and the name its whole 100-byte array, whatever the length of
        // the text, so the record has a fixed size in the save.
        const bool b = GrabaCargaCampo(p, g, &m_InfoMochila.AliadoPropietario, 4) == 0 &&
                       GrabaCargaCampo(p, g, m_InfoMochila.TokenPropietario, 100) == 0;
        // Byte 99 is forced to zero because a loaded name could fill all 100 bytes and leave the
        // string without an end.
        m_InfoMochila.TokenPropietario[sizeof m_InfoMochila.TokenPropietario - 1] = '\0';
        return b ? 0 : 1;
      });
}
