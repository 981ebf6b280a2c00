/*
 * Runs three squad actions as state machines: laying, detonating and defusing explosives on land,
 * sweeping for mines with a detector, and defusing a naval mine. An order picks the target and
 * starts a movement or an animation; Run then polls the movement and sequence states and steps
 * m_uEstado on, and Para brings the action back to idle. Explosives are told what happens through
 * messages and an in-use mark, so what an action has announced or marked must be taken back before
 * its fields are cleared. Saving stores the state with its working fields, and loading refuses
 * values out of range.
 */
#include "Juego/Manejables/AccionesExplosivos.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"

namespace {

using GMX = GestorMovimiento;
using RS = CReproductorSecuencia;

constexpr int32_t kAproxJunto = 4;     // the free place beside the member, in front of it
constexpr int32_t kManejoExplosivo = 2;  // the handling point of a mine
constexpr float kSemiAnguloExplosivo = 2.0f;
constexpr uint32_t kExplotado = 0x1;    // first word of a bomb or mine record

struct TSecuenciasExplosivos {
  int32_t iDesactivar = FindGlobalSequence("DESACTIVAR_EXPLOSIVO", false);
  int32_t iSoltar = FindGlobalSequence("SOLTAR", false);
  int32_t iSoltarEnTierra = FindGlobalSequence("SOLTAR_EN_TIERRA", false);
  int32_t iSacarDetector = FindGlobalSequence("SACAR_DETECTOR", false);
  int32_t iGuardarDetector = FindGlobalSequence("GUARDAR_DETECTOR", false);
  int32_t iForzar = FindGlobalSequence("FORZAR", false);
};
// The function-local static looks the sequences up on the first call, not during program start-up,
// and keeps the indices from then on.
const TSecuenciasExplosivos& Secuencias() {
  static const TSecuenciasExplosivos s;
  return s;
}

// The sign test comes first because a negative state cast to size_t would become a huge index.
// States past the end of the table and null entries both read as DESCONOCIDO.
const char* NombreEstadoExplosivos(const char* const* aNombres, size_t n, int32_t i) {
  return i >= 0 && size_t(i) < n && aNombres[i] ? aNombres[i] : "DESCONOCIDO";
}

// Reads the 32-bit word at byte offset 4 * iPalabra of the special-info record, so word 1 starts
// at byte 4. memcpy avoids alignment and aliasing trouble. A unit without a record gives 0, which
// callers testing kExplotado take as not exploded.
uint32_t PalabraRegistro(const CBicho* p, size_t iPalabra) {
  uint32_t u = 0;
  if (p && p->m_pInfoEspecial) std::memcpy(&u, static_cast<const uint8_t*>(p->m_pInfoEspecial) + 4 * iPalabra, 4);
  return u;
}

// Same layout as PalabraRegistro, but infinities and NaN become 0, so the radius comparisons never
// work with them.
float FloatRegistro(const CBicho* p, size_t iPalabra) {
  float f = 0.0f;
  if (p && p->m_pInfoEspecial) std::memcpy(&f, static_cast<const uint8_t*>(p->m_pInfoEspecial) + 4 * iPalabra, 4);
  return std::isfinite(f) ? f : 0.0f;
}

bool EsMina(const CBicho* p) {
  return p && (p->m_eTipoInfoEspecial == INFO_ESPECIAL_MINA || p->m_eTipoInfoEspecial == INFO_ESPECIAL_MINA_CONTRA_CARRO);
}

// A laid time bomb or mine arms itself at once; a remote bomb waits for its order.
bool SeActivaAlSoltar(const CBicho* p) {
  return p && (p->m_eTipoInfoEspecial == INFO_ESPECIAL_BOMBA_RETARDO || EsMina(p));
}

// The sender travels as a pointer inside the integer parameter. A null target is skipped, so
// callers need not check whether an explosive is held.
void Avisa(CBicho* pDestino, int32_t iMensaje, const CBicho* pBicho) {
  if (pDestino) pDestino->RecibeMensaje(iMensaje, reinterpret_cast<intptr_t>(pBicho));
}

void MarcaEnUso(CBicho* p, bool b) {
  if (p) p->m_bEnUso = b ? 1 : 0;
}

// The type is set before the mode is applied. Variant 0 is what the detector action goes back to
// when it ends.
void VarianteAndar(CBicho* pBicho, uint32_t uVariante) {
  if (!pBicho || !pBicho->m_pMotor) return;
  pBicho->m_pMotor->SetTipoAndar(uVariante);
  pBicho->m_pMotor->SetModoAndar();
}

// The binary angle of the direction from the unit to the point, wrapped through 64 bits.
uint32_t AnguloHacia(const CBicho* pBicho, const TVector3& v) {
  // Half a turn is 2^31, so pi/2 gives about 0x40000000. A direction of -pi/2 gives about
  // -0x40000000, which wraps to about 0xC0000000; going through int64_t matters because converting
  // a negative double straight to uint32_t is undefined.
  const double a = det::atan2(double(v.y) - double(pBicho->m_Pos.vPos.y), double(v.x) - double(pBicho->m_Pos.vPos.x));
  return uint32_t(int64_t(a * 2147483648.0 * 0.31830987732601135));
}

}  // namespace

// Works in squared units. The limit comes from the other unit's own record: with a radius of 80 it
// is 6400 + 5000 = 11400, so at 100 units the result is 10000, while at 110 units 12100 is past
// the limit and DISTANCIA_LEJANA comes back. A missing unit also counts as far away.
float DistanciaCuadradaDeteccion(const CBicho* pBicho, const CBicho* pOtro) {
  if (!pBicho || !pOtro) return DISTANCIA_LEJANA;
  const float d2 = DistanciaCuadradoPos(pBicho->m_Pos, pOtro->m_Pos);
  const float fRadio = FloatRegistro(pOtro, 1);
  return d2 >= fRadio * fRadio + 5000.0f ? DISTANCIA_LEJANA : d2;
}

// ---- Laying, setting off and defusing ----

namespace {
// Indexed by the state number, so the order must follow the enum. The null entries print as
// DESCONOCIDO.
constexpr const char* kNombresManejar[] = {"INACTIVA",
                                           "YENDO_A_DESACTIVAR",
                                           "ENCARANDO_A_EXPLOSIVO",
                                           nullptr,
                                           "GIRANDO_PARA_PONER_EXPLOSIVO",
                                           "PONIENDO_EXPLOSIVO",
                                           "DESACTIVANDO",
                                           nullptr,
                                           "FRENANDO"};
}  // namespace

// Only forgets the explosive. The in-use mark and the messages already sent to it are not undone
// here, which is why Limpieza deals with them before calling this.
void AUManejarExplosivos::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_pExplosivo = nullptr;
  m_bSoltado = 0;
  m_bDesactivado = 0;
}

void AUManejarExplosivos::Limpia() {
  LimpiaCampos();
  CAcUsuario::Limpia();
}

int32_t AUManejarExplosivos::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

// The posture decides the animation. It is asked again at each use, so launching, checking time
// marks and skipping to the end all rely on the posture staying the same while the explosive is
// laid.
int32_t AUManejarExplosivos::SecuenciaPoner() const {
  return EstadoLogicoDe(m_pBicho) == EL_NORMAL ? Secuencias().iSoltar : Secuencias().iSoltarEnTierra;
}

// Out of the member's container onto a free place beside it; nothing when it left already or no
// place is free.
void AUManejarExplosivos::Suelta() {
  // Both early returns leave m_bSoltado at 0, so a later call can try again. The explosive is
  // taken out of the container before it is told to arm, and the flag is set only once it is
  // really on the ground.
  if (!m_pExplosivo || !m_pExplosivo->m_pContenidoEn) return;
  TDescriptorPos pos{};
  if (!BuscaPosJuntoABicho(m_pExplosivo, m_pBicho, &pos.vPos, &pos.pSector, kAproxJunto)) return;
  m_pBicho->SacaDeContenedorEnPos(m_pExplosivo, pos.vPos, pos.pSector, m_pBicho->m_iEscenario);
  if (SeActivaAlSoltar(m_pExplosivo)) Avisa(m_pExplosivo, MSG_ACTIVA_EXPLOSIVO, m_pBicho);
  m_bSoltado = 1;
}

// An interrupted laying still drops the explosive. This acts only in PONIENDO_EXPLOSIVO, so
// stopping on the way or while turning leaves it in the container.
void AUManejarExplosivos::TerminaSoltar() {
  if (m_uEstado != PONIENDO_EXPLOSIVO || m_bSoltado) return;
  m_pUsuario->SaltaSecuenciaAlFinal(SecuenciaPoner());
  Suelta();
}

// The mine is tested again because it may have changed since the order. m_bDesactivado stays 0
// when nothing was sent.
void AUManejarExplosivos::Desactiva() {
  if (EsMinaArmada(m_pExplosivo)) {
    Avisa(m_pExplosivo, MSG_DESACTIVA_EXPLOSIVO, m_pBicho);
    m_bDesactivado = 1;
  }
}

// An interrupted defusing still defuses.
void AUManejarExplosivos::TerminaDesactivar() {
  if (m_uEstado != DESACTIVANDO || m_bDesactivado) return;
  m_pUsuario->SaltaSecuenciaAlFinal(Secuencias().iDesactivar);
  Desactiva();
}

// The two finishing calls need the state and the explosive, so they precede everything else.
// Defusing states then withdraw the earlier request not to explode, and laying states remove the
// in-use mark. With bParaSecuencia false the animation is left alone, which Para uses on an
// impact.
void AUManejarExplosivos::Limpieza(bool bParaSecuencia) {
  if (m_pBicho && m_pUsuario) {
    TerminaSoltar();
    TerminaDesactivar();
    switch (m_uEstado) {
      case YENDO_A_DESACTIVAR:
      case ENCARANDO_A_EXPLOSIVO:
      case DESACTIVANDO:
      case DESACTIVADO:
        Avisa(m_pExplosivo, MSG_PUEDES_EXPLOTARME_QUE_NO_VOY_A_DESARMARTE, m_pBicho);
        break;
      case YENDO_A_PONER:
      case GIRANDO_PARA_PONER_EXPLOSIVO:
      case PONIENDO_EXPLOSIVO:
        MarcaEnUso(m_pExplosivo, false);  // the explosive is forgotten here: it must not stay marked
        break;
      default:
        break;
    }
    if (bParaSecuencia) m_pUsuario->ParaSecuencia();
  }
  LimpiaCampos();
}

// The previous job is wound up first, since m_pExplosivo is about to be overwritten and its mark
// would otherwise stay set. A member carrying none of that type refuses with a sound and ends the
// action. SetActuando(true) is matched by the false in Para.
void AUManejarExplosivos::Pon(const TOrdenUsuario* pOrden, int32_t iTipo) {
  Limpieza(true);
  m_pExplosivo = m_pBicho->BuscaContenidoPorTipo(iTipo);
  if (!m_pExplosivo) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  MarcaEnUso(m_pExplosivo, true);
  m_pUsuario->SetActuando(true);
  m_pUsuario->IrAPunto(pOrden->u.pos, pOrden->iSubtipo == 1);
  m_uEstado = YENDO_A_PONER;
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
}

// Every remote bomb the member has had that still lies somewhere or is carried by another.
void AUManejarExplosivos::ActivaBombas() {
  // Walks a copy of the list, so a bomb that alters the member's list when told to go off cannot
  // upset the loop.
  const std::vector<CBicho*> bombas = m_pUsuario->GetObjetosTipo7();
  for (CBicho* p : bombas) {
    if (!p || (PalabraRegistro(p, 0) & kExplotado) || p->m_pContenidoEn == m_pBicho) continue;
    Avisa(p, MSG_ACTIVA_EXPLOSIVO, m_pBicho);
  }
}

bool AUManejarExplosivos::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_PON_BOMBA_ACT_EN_POSICION:
      Pon(pOrden, INFO_ESPECIAL_BOMBA_ACTIVACION);
      return true;
    case V_PON_BOMBA_TIEMPO_EN_POSICION:
      Pon(pOrden, INFO_ESPECIAL_BOMBA_RETARDO);
      return true;
    case V_PON_MINA_EN_POSICION:
      Pon(pOrden, INFO_ESPECIAL_MINA);
      return true;
    case V_PON_MINACONTRACARRO_EN_POSICION:
      Pon(pOrden, INFO_ESPECIAL_MINA_CONTRA_CARRO);
      return true;
    case V_ACTIVA_BOMBA:
      // Detonation comes before Para. A remote bomb still being laid is in the container and
      // therefore skipped here; Para then drops it without setting it off.
      ActivaBombas();
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      Para(PARA_FIN);
      return true;
    case V_DESACTIVA_EXPLOSIVO: {
      Limpieza(true);
      CBicho* pMina = static_cast<CBicho*>(pOrden->u.pBicho);
      // A refused mine still returns true: the order has been dealt with, by a sound and an
      // immediate end.
      if (!EsMinaArmada(pMina)) {
        TocaSonidoESA(m_pBicho, ESA_NEGACION);
        Para(PARA_FIN);
        return true;
      }
      m_pExplosivo = pMina;
      m_pUsuario->SetActuando(true);
      m_pUsuario->VeABicho(pMina, kManejoExplosivo, pOrden->iSubtipo == 1);
      // Asks the mine to hold off while the member approaches. Limpieza sends the opposite message
      // whenever the attempt ends, whether or not the mine was defused.
      Avisa(pMina, MSG_NO_ME_EXPLOTES_QUE_VOY_A_DESARMARTE, m_pBicho);
      m_uEstado = YENDO_A_DESACTIVAR;
      TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
      return true;
    }
    case V_DEJA_DE_IR: {
      // The state has to be read before Limpieza resets it. Someone who was walking brakes first
      // and Run ends the action later; in other states there is no walk to brake, so the action
      // ends at once.
      const int32_t iAntes = m_uEstado;
      Limpieza(true);
      if (iAntes == YENDO_A_DESACTIVAR || iAntes == YENDO_A_PONER) {
        m_pUsuario->FrenaMovimiento();
        m_uEstado = FRENANDO;
      } else {
        Para(PARA_FIN);
      }
      return true;
    }
    default:
      return false;
  }
}

// The explosive leaves the hand at the sequence's time mark, or on its first frame when it has none.
void AUManejarExplosivos::MomentoSoltar() {
  // Called on each Run while the animation plays, so this guard prevents a second drop. If Suelta
  // found no free place the flag is still 0, and Para makes a last attempt through TerminaSoltar.
  if (m_bSoltado) return;
  const int32_t iSecuencia = SecuenciaPoner();
  bool bMomento = false;
  if (m_pUsuario->TieneMarcasTiempo(iSecuencia)) {
    bMomento = m_pUsuario->EnMarcaTiempo(iSecuencia);
  } else if (m_pUsuario->EnFrameSecuencia(iSecuencia, 0)) {
    GLOG("WAR: %s: Secuencia %d no tiene marca de tiempo\n", m_pBicho->m_szToken, iSecuencia);
    bMomento = true;
  }
  if (bMomento) Suelta();
}

void AUManejarExplosivos::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO_A_PONER: {
      if (e == GMX::FALLADO) {
        Para(PARA_FIN);
      } else if (e == GMX::CUMPLIDO) {
        // The place found here only serves to turn towards it and is not kept. Suelta searches
        // again at the moment of the drop, as the surroundings may have changed by then.
        TDescriptorPos pos{};
        if (!BuscaPosJuntoABicho(m_pExplosivo, m_pBicho, &pos.vPos, &pos.pSector, kAproxJunto)) {
          GLOG("ERR: No se encontr\xF3 una posici\xF3n donde poner el explosivo %s\n",
               m_pExplosivo ? m_pExplosivo->m_szToken : "");
          Para(PARA_FIN);
          return;
        }
        m_pUsuario->GiraHaciaPos(pos.vPos);
        m_uEstado = GIRANDO_PARA_PONER_EXPLOSIVO;
      }
      return;
    }
    case GIRANDO_PARA_PONER_EXPLOSIVO:
      // Any result other than EJECUTANDO counts as turned, so a failed turn does not block the
      // laying.
      if (e == GMX::EJECUTANDO) return;
      // The member must not be pushed aside while laying; Para makes it movable again.
      if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(false);
      m_pUsuario->LanzaSecuencia(SecuenciaPoner());
      m_uEstado = PONIENDO_EXPLOSIVO;
      // The first frame is this tick's: the player moves on after the action.
      if (m_pUsuario->GetEstadoSecuencia() == RS::REPRODUCIENDO) MomentoSoltar();
      return;
    case PONIENDO_EXPLOSIVO:
      if (m_pUsuario->GetEstadoSecuencia() == RS::REPRODUCIENDO) {
        MomentoSoltar();
        return;
      }
      Para(PARA_FIN);  // a drop not made yet happens here
      return;
    case YENDO_A_DESACTIVAR:
      if (e == GMX::FALLADO) {
        Para(PARA_FIN);
      } else if (e == GMX::CUMPLIDO) {
        // The mine may have been defused or have gone off during the walk, so it is tested on
        // arrival and again after turning. The turn is skipped when the member already faces it
        // closely enough.
        if (!EsMinaArmada(m_pExplosivo)) {
          Para(PARA_FIN);
        } else if (EstaEnAnguloDeVision(m_pBicho, m_pExplosivo, kSemiAnguloExplosivo)) {
          m_pUsuario->LanzaSecuencia(Secuencias().iDesactivar);
          m_uEstado = DESACTIVANDO;
        } else {
          m_pUsuario->GiraHaciaPos(m_pExplosivo->m_Pos.vPos);
          m_uEstado = ENCARANDO_A_EXPLOSIVO;
        }
      }
      return;
    case ENCARANDO_A_EXPLOSIVO:
      if (e == GMX::EJECUTANDO) return;
      if (!EsMinaArmada(m_pExplosivo)) {
        Para(PARA_FIN);
        return;
      }
      m_pUsuario->LanzaSecuencia(Secuencias().iDesactivar);
      m_uEstado = DESACTIVANDO;
      return;
    case DESACTIVANDO:
      if (m_pUsuario->GetEstadoSecuencia() == RS::REPRODUCIENDO) return;
      if (!m_bDesactivado) Desactiva();
      // Leaving DESACTIVANDO before Para matters when the mine was no longer armed: m_bDesactivado
      // is then still 0, and TerminaDesactivar would otherwise repeat the attempt.
      m_uEstado = DESACTIVADO;
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      Para(PARA_FIN);
      return;
    case FRENANDO:
      if (e == GMX::CUMPLIDO || e == GMX::FALLADO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// Pending drops and defusings are completed before the mark is removed, because they need the
// state and the explosive that Limpieza clears at the end. Everything Run or an order switched on
// is undone here: movement, the acting flag and the immovable motor.
void AUManejarExplosivos::Para(int32_t iModo) {
  if (m_pBicho && m_pUsuario) {
    TerminaSoltar();
    TerminaDesactivar();
    MarcaEnUso(m_pExplosivo, false);
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
    if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->SetApartable(true);
  }
  Limpieza(iModo != PARA_IMPACTO);
}

void AUManejarExplosivos::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pBicho) return;
  const struct {
    int32_t iTipo;
    int32_t iBit;
    int32_t TInfoAliado::*pCuenta;
  } kTipos[] = {
      {INFO_ESPECIAL_BOMBA_RETARDO, BIT_BOMBA_RETARDO, &TInfoAliado::m_iBombasRetardo},
      {INFO_ESPECIAL_BOMBA_ACTIVACION, BIT_BOMBA_ACTIVACION, &TInfoAliado::m_iBombasActivacion},
      {INFO_ESPECIAL_MINA, BIT_MINA, &TInfoAliado::m_iMinas},
      {INFO_ESPECIAL_MINA_CONTRA_CARRO, BIT_MINA_CONTRA_CARRO, &TInfoAliado::m_iMinasContraCarro},
  };
  // Each row ties a type to its order bit and its counter through a member pointer. The bit is
  // removed at zero, so an order disappears once the last explosive of that type has been laid.
  for (const auto& k : kTipos) {
    const int32_t n = m_pBicho->CuentaTipo(k.iTipo);
    pInfo->*k.pCuenta = n;
    if (n > 0) PonBitOrden(pInfo, k.iBit);
    else QuitaBitOrden(pInfo, k.iBit);
  }
  // Uses the same conditions as ActivaBombas, so the detonate order is offered only when at least
  // one bomb would receive the message.
  bool bDetonable = false;
  if (m_pUsuario)
    for (const CBicho* p : m_pUsuario->GetObjetosTipo7())
      bDetonable = bDetonable || (p && !(PalabraRegistro(p, 0) & kExplotado) && p->m_pContenidoEn != m_pBicho);
  if (bDetonable) PonBitOrden(pInfo, BIT_DETONAR);
  else QuitaBitOrden(pInfo, BIT_DETONAR);
}

void AUManejarExplosivos::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char sz[96];
  std::snprintf(sz, sizeof sz, "%s: %s %s", "Estado",
                NombreEstadoExplosivos(kNombresManejar, std::size(kNombresManejar), m_uEstado), "");
  pTraza->AddEntry("AcUsuario: ", "AU_MANEJAR_EXPLOSIVOS", sz);
}

int32_t AUManejarExplosivos::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  // Loading starts from cleared fields. If the base class reads as not initialised, no further
  // data belongs to this action, in saving as in loading.
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // The order of these calls is the layout of the saved data. The chain stops at the first
  // failure, so later fields are not read from a stream that is already out of step.
  const bool bMal = GrabaCargaCampo(p, bGraba, &m_uEstado, 4) || GrabaCargaBicho(bGraba, &m_pExplosivo, p) ||
                    GrabaCargaCampo(p, bGraba, &m_bSoltado, 1) || GrabaCargaCampo(p, bGraba, &m_bDesactivado, 1);
  // Every state between the order and the end holds its explosive; braking holds none.
  const bool bSinExplosivo = m_uEstado == INACTIVA || m_uEstado == FRENANDO;
  // Checked only when loading. An active state without its explosive is refused: for example
  // PONIENDO_EXPLOSIVO with a null pointer fails, while FRENANDO with null passes.
  const bool bValido = m_uEstado >= INACTIVA && m_uEstado < NUM_ESTADOS && m_bSoltado <= 1 && m_bDesactivado <= 1 &&
                       (bSinExplosivo || m_pExplosivo);
  if (!bMal && (bGraba || bValido)) return 0;
  if (!bMal) GLOG("ERR: AUManejarExplosivos: estado %d no valido\n", m_uEstado);
  LimpiaCampos();
  m_bInicializado = 0;
  return 1;
}

// ---- The mine detector ----

namespace {
// The table covers the first four state numbers; the remaining states print as DESCONOCIDO.
constexpr const char* kNombresDetectar[] = {"INACTIVA", "QUIETO", "YENDO_A_PUNTO", "LEVANTANDOSE_PARA_DETECTAR"};
}  // namespace

int32_t AUDetectarExplosivos::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVA;
  m_fDeteccion = 0.0f;
  m_Destino = {};
  m_bCorrer = 0;
  return CAcUsuario::Init(pNodo);
}

// Marks the carried detector in use and takes its squared radius; false without one.
bool AUDetectarExplosivos::TomaDetector() {
  CBicho* pDetector = MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_DETECTOR, true);
  if (!pDetector) return false;
  // The value is compared directly with squared distances, so the record must hold a radius
  // already squared: a reach of 200 units is stored as 40000.
  m_fDeteccion = FloatRegistro(pDetector, 0);
  return true;
}

// Each mine within the detection radius is told once per sweep.
void AUDetectarExplosivos::Barre() {
  // The mines are copied out first because a message could alter the world's list during the walk.
  // A mine has to pass two limits: its own, inside DistanciaCuadradaDeteccion, and the detector's.
  // Already detected mines are told again on the next sweep.
  if (!g_pMundo) return;
  std::vector<CBicho*> explosivos;
  for (auto* n = g_pMundo->m_lExplosivos.Primero(); n; n = g_pMundo->m_lExplosivos.Siguiente(n))
    explosivos.push_back(static_cast<CBicho*>(n->m_Elemento));
  for (CBicho* p : explosivos)
    if (EsMina(p) && DistanciaCuadradaDeteccion(m_pBicho, p) < m_fDeteccion) p->RecibeMensaje(MSG_TE_HE_DETECTADO, 0);
}

void AUDetectarExplosivos::AndaConDetector() { VarianteAndar(m_pBicho, VARIANTE_DETECTOR); }

bool AUDetectarExplosivos::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_DETECTA_EXPLOSIVOS:
      // Runs before the state is looked at, so a repeated order also refreshes the radius. With
      // the detector already out the order makes one sweep on the spot; Run itself does not sweep
      // in QUIETO, so standing still finds nothing new.
      if (!TomaDetector()) return true;  // swallowed
      if (EstaActiva()) {
        Barre();
        AndaConDetector();
        m_uEstado = QUIETO;
      } else if (EstadoLogicoDe(m_pBicho) != EL_NORMAL) {
        m_pUsuario->CambiaPostura(EL_NORMAL);
        m_uEstado = LEVANTANDOSE_PARA_DETECTAR;
      } else {
        TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
        m_pUsuario->LanzaSecuencia(Secuencias().iSacarDetector);
        m_uEstado = SACANDO_DETECTOR;
      }
      return true;
    case V_VETE_A_PUNTO_DETECTANDO:
      if (EstaActiva()) {
        // The walk cuts the drawing short, so Run will not reach the step that follows the
        // animation. The sweep and the walking variant it would have applied are done here
        // instead.
        if (m_uEstado == SACANDO_DETECTOR || m_uEstado == SACANDO_PARA_ANDAR) {
          Barre();
          AndaConDetector();
        }
        TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
        m_pUsuario->SetActuando(true);
        m_pUsuario->IrAPunto(pOrden->u.pos, pOrden->iSubtipo == 1);
        m_uEstado = YENDO_A_PUNTO;
        return true;
      }
      if (!TomaDetector()) return true;
      // Walking starts only when the detector is out, so the destination and the running flag are
      // kept until Run leaves SACANDO_PARA_ANDAR.
      m_Destino = pOrden->u.pos;
      m_bCorrer = pOrden->iSubtipo == 1 ? 1 : 0;
      m_pUsuario->LanzaSecuencia(Secuencias().iSacarDetector);
      m_uEstado = SACANDO_PARA_ANDAR;
      return true;
    case V_GUARDA_DETECTOR:
      m_pUsuario->LanzaSecuencia(Secuencias().iGuardarDetector);
      m_uEstado = GUARDANDO_DETECTOR;
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      return true;
    case V_DEJA_DE_IR:
      // The first stop only halts the walk and keeps the detector out. Given again from QUIETO, it
      // ends the action.
      if (m_uEstado == YENDO_A_PUNTO) {
        m_pUsuario->ParaMovimiento();
        m_uEstado = QUIETO;
      } else {
        Para(PARA_FIN);
      }
      return true;
    default:
      return false;
  }
}

void AUDetectarExplosivos::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  // Anything but playing counts as finished, including a sequence that never started, so a missing
  // animation cannot hold the state machine.
  const bool bSecuenciaAcabada = m_pUsuario->GetEstadoSecuencia() != RS::REPRODUCIENDO;
  switch (m_uEstado) {
    case YENDO_A_PUNTO:
      // Sweeps on every call while walking, the last one included, before arrival or failure leads
      // to QUIETO.
      Barre();
      if (e != GMX::EJECUTANDO) m_uEstado = QUIETO;
      return;
    case LEVANTANDOSE_PARA_DETECTAR:
      if (e == GMX::CUMPLIDO) {
        m_pUsuario->LanzaSecuencia(Secuencias().iSacarDetector);
        m_uEstado = SACANDO_DETECTOR;
      } else if (e == GMX::FALLADO) {
        Para(PARA_FIN);  // could not stand up: the detector stays put away
      }
      return;
    case SACANDO_DETECTOR:
      if (!bSecuenciaAcabada) return;
      AndaConDetector();
      m_uEstado = QUIETO;
      return;
    case SACANDO_PARA_ANDAR:
      if (!bSecuenciaAcabada) return;
      AndaConDetector();
      Barre();
      m_pUsuario->SetActuando(true);
      m_pUsuario->IrAPunto(m_Destino, m_bCorrer != 0);
      m_uEstado = YENDO_A_PUNTO;
      return;
    case GUARDANDO_DETECTOR:
      if (!bSecuenciaAcabada) return;
      AndaConDetector();
      Para(PARA_FIN);
      return;
    default:
      return;
  }
}

// A new order waits until the detector is put away.
void AUDetectarExplosivos::Para(int32_t iModo) {
  // The first call starts the putting-away animation and returns with the action still running.
  // Further calls return while it plays; after that, this function or Run through PARA_FIN does
  // the full stop. Other modes skip this wait.
  if (iModo == PARA_NUEVA_ORDEN && m_pUsuario && EstaActiva()) {
    if (m_uEstado != GUARDANDO_DETECTOR) {
      m_pUsuario->LanzaSecuencia(Secuencias().iGuardarDetector);
      m_uEstado = GUARDANDO_DETECTOR;
      return;
    }
    if (m_pUsuario->GetEstadoSecuencia() == RS::REPRODUCIENDO) return;
  }
  if (m_pUsuario) m_pUsuario->ParaMovimiento();
  m_uEstado = INACTIVA;
  // An impact leaves the running sequence and the walking variant untouched, while the detector's
  // mark and the acting flag are released in either case.
  if (iModo != PARA_IMPACTO) {
    if (m_pUsuario) m_pUsuario->ParaSecuencia();
    VarianteAndar(m_pBicho, 0);
  }
  if (m_pBicho) MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_DETECTOR, false);
  if (m_pUsuario) m_pUsuario->SetActuando(false);
}

void AUDetectarExplosivos::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo && m_pBicho && m_pBicho->ContieneTipo(INFO_ESPECIAL_DETECTOR)) PonBitOrden(pInfo, BIT_DETECTOR);
}

void AUDetectarExplosivos::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char sz[64];
  std::snprintf(sz, sizeof sz, "Estado: %s\n",
                NombreEstadoExplosivos(kNombresDetectar, std::size(kNombresDetectar), m_uEstado));
  pTraza->AddEntry("AcUsuario: ", "AU_DETECTAR_EXPLOSIVOS", sz);
}

int32_t AUDetectarExplosivos::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_uEstado = INACTIVA, m_fDeteccion = 0.0f, m_Destino = {}, m_bCorrer = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  if (GrabaCargaCampo(p, bGraba, &m_uEstado, 4) != 0 || GrabaCargaCampo(p, bGraba, &m_fDeteccion, 4) != 0 ||
      GrabaCargaCampo(p, bGraba, &m_bCorrer, 1) != 0 || GrabaCargaPosicion(bGraba, &m_Destino, p) != 0) {
    m_bInicializado = 0;
    return 1;
  }
  // The radius must be finite and not negative, since Barre compares squared distances with it.
  // Saving skips these checks.
  if (bGraba || (m_uEstado >= INACTIVA && m_uEstado < NUM_ESTADOS && m_bCorrer <= 1 && std::isfinite(m_fDeteccion) &&
                 m_fDeteccion >= 0.0f))
    return 0;
  GLOG("ERR: AUDetectarExplosivos: estado %d o radio no validos\n", m_uEstado);
  m_uEstado = INACTIVA;
  m_fDeteccion = 0.0f;
  m_bCorrer = 0;
  m_bInicializado = 0;
  return 1;
}

// ---- The naval mine ----

namespace {
constexpr const char* kNombresMinaMarina[] = {"inactivo", "yendo", "girando", "desactivando"};
}  // namespace

void AUDesactivarMinaMarina::LimpiaCampos() {
  m_uEstado = INACTIVO;
  m_pMina = nullptr;
  m_bAvisada = 0;
}

void AUDesactivarMinaMarina::Limpia() {
  LimpiaCampos();
  CAcUsuario::Limpia();
}

int32_t AUDesactivarMinaMarina::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

bool AUDesactivarMinaMarina::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_DESACTIVA_MINA_MARINA: {
      CBicho* pMina = static_cast<CBicho*>(pOrden->u.pBicho);
      // The walk is requested only for an active mine, because the second operand is not evaluated
      // otherwise. A nonzero result from VeABicho is treated as a refusal and ends the action.
      if (!EsMinaSubmarinaActiva(pMina) || m_pUsuario->VeABicho(pMina, kManejoExplosivo, pOrden->iSubtipo == 1) != 0) {
        Para(PARA_FIN);
        return true;
      }
      m_pMina = pMina;
      Avisa(m_pMina, MSG_NO_ME_EXPLOTES_QUE_VOY_A_DESARMARTE, m_pBicho);
      m_pUsuario->SetActuando(true);
      // Remembers that the mine was asked to wait, so that Para knows to release it.
      m_bAvisada = 1;
      m_uEstado = YENDO;
      return true;
    }
    case V_DEJA_DE_IR:
      Para(PARA_FIN);
      return true;
    case V_BUCEA_SEGUN_TECLADO:
      // While a mine is being dealt with, the keyboard diving order is accepted but does nothing,
      // so it does not disturb the approach.
      return EstaActiva();
    default:
      return false;
  }
}

void AUDesactivarMinaMarina::Run() {
  CAcUsuario::Run();
  // Tested afresh on each call, since the mine can stop being active at any stage; each active
  // state then ends through Para.
  const bool bDesactivable = EsMinaSubmarinaActiva(m_pMina);
  switch (m_uEstado) {
    case YENDO: {
      const int32_t e = m_pUsuario->GetEstadoMovimiento();
      if (e == GMX::EJECUTANDO) {
        if (!bDesactivable) Para(PARA_FIN);
      } else if (e == GMX::CUMPLIDO && bDesactivable) {
        m_pUsuario->Gira(AnguloHacia(m_pBicho, m_pMina->m_Pos.vPos));
        m_uEstado = GIRANDO;
      } else {
        Para(PARA_FIN);
      }
      return;
    }
    case GIRANDO:
      if (m_pUsuario->GetEstadoMovimiento() == GMX::EJECUTANDO) return;
      if (!bDesactivable) {
        Para(PARA_FIN);
        return;
      }
      m_pUsuario->LanzaSecuencia(Secuencias().iForzar);
      m_uEstado = DESACTIVANDO;
      return;
    case DESACTIVANDO:
      switch (m_pUsuario->GetEstadoSecuencia()) {
        case RS::REPRODUCIENDO:
          if (!bDesactivable) Para(PARA_FIN);
          return;
        case RS::TERMINADA:
          // Sent before Para, which clears m_pMina. Unlike the land mine, only an animation played
          // to its end defuses: a sequence that stops in any other way falls to the default branch
          // and leaves the mine as it was.
          Avisa(m_pMina, MSG_DESACTIVA_EXPLOSIVO, m_pBicho);
          Para(PARA_FIN);
          return;
        default:
          Para(PARA_FIN);
          return;
      }
    default:
      return;
  }
}

// The mine is released while m_pMina is still known, so the fields are cleared last. An impact
// does not stop the sequence.
void AUDesactivarMinaMarina::Para(int32_t iModo) {
  if (m_pUsuario) {
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    if (m_bAvisada) Avisa(m_pMina, MSG_PUEDES_EXPLOTARME_QUE_NO_VOY_A_DESARMARTE, m_pBicho);
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  LimpiaCampos();
}

void AUDesactivarMinaMarina::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo && m_pBicho && m_pBicho->m_eEstadoFisico == FST_BUCEANDO) PonBitOrden(pInfo, BIT_BUCEANDO);
}

void AUDesactivarMinaMarina::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char sz[64];
  std::snprintf(sz, sizeof sz, "Estado: %s\n",
                NombreEstadoExplosivos(kNombresMinaMarina, std::size(kNombresMinaMarina), m_uEstado));
  pTraza->AddEntry("AcUsuario: ", "AU_DESACTIVAR_MINA_MARINA", sz);
}

int32_t AUDesactivarMinaMarina::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bMal = GrabaCargaCampo(p, bGraba, &m_uEstado, 4) || GrabaCargaBicho(bGraba, &m_pMina, p) ||
                    GrabaCargaCampo(p, bGraba, &m_bAvisada, 1);
  // Each state other than INACTIVO needs a mine, because Run reads its position when the approach
  // ends.
  const bool bValido =
      m_uEstado >= INACTIVO && m_uEstado < NUM_ESTADOS && m_bAvisada <= 1 && (m_uEstado == INACTIVO || m_pMina);
  if (!bMal && (bGraba || bValido)) return 0;
  if (!bMal) GLOG("ERR: AUDesactivarMinaMarina: estado %d no valido\n", m_uEstado);
  LimpiaCampos();
  m_bInicializado = 0;
  return 1;
}
