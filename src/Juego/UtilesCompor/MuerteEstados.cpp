// The death part's animations, death turn, sounds, messages and debug entry.
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"

namespace {

constexpr uint32_t FV_PERRO = 1u << 22;
constexpr uint32_t FV_TIBURON = 1u << 26;
// Both markers are negative, so PonSecuenciaEstado must replace this one before it tests for a
// missing sequence.
constexpr int32_t kSecLogica = -2;
constexpr int32_t kSinSec = -1;

// Wounded, dying and dead sequences by death mode; kSecLogica: the logical state's own.
struct TFilaSecuencias {
  // Indexed by state minus ST_HERIDO: 0 wounded, 1 dying, 2 dead.
  int32_t aSec[3];
};
const TFilaSecuencias& FilaSecuencias(int32_t iModo) {
  // The rows must follow the order of TModoMuerte. A mode added without its row would be filled
  // with zeros, which is sequence 0 and not "none".
  static const TFilaSecuencias kTabla[CMuerte::NUM_MODOS_MUERTE] = {
      {{kSecLogica, kSecLogica, kSecLogica}},                                  // 0 normal
      {{kSinSec, SEC_MORIR_CUCHILLO_CUELLO, SEC_MORIR_CUCHILLO_CUELLO_QUIETO}},  // 1 throat cut
      {{SEC_FACHADA_HERIDO, kSinSec, SEC_FACHADA_MUERTO_QUIETO}},              // 2 climbing
      {{SEC_HERIDO_EN_POSTE, kSinSec, SEC_POSTE_MUERTO_QUIETO}},               // 3 pole
      {{SEC_HERIDO_EN_ESCALA, kSinSec, SEC_ESCALA_MUERTO_QUIETO}},             // 4 ladder
      {{SEC_HERIDO, SEC_MUERTO, SEC_MUERTO_QUIETO}},                            // 5 cable
      {{SEC_HERIDO, SEC_MUERTO, SEC_MUERTO_QUIETO}},                            // 6 drainpipe
      {{SEC_HERIDO, SEC_MUERTO, SEC_MUERTO_QUIETO}},                            // 7 falling
      {{SEC_HERIDO, SEC_MUERTO, SEC_MUERTO_QUIETO}},                            // 8 jumping
      {{kSinSec, kSinSec, kSinSec}},                                           // 9 cabin: dead pose unchanged
      {{SEC_NADAR_HERIDO, SEC_MORIR_NADANDO, SEC_MORIR_NADANDO_QUIETO}},       // 10 swimming
      {{SEC_BUCEANDO_HERIDO, SEC_MORIR_BUCEANDO, kSecLogica}},                 // 11 diving
      {{kSinSec, kSinSec, kSinSec}},                                           // 12 the motor's
      {{kSinSec, SEC_MUERTO, kSecLogica}},                                     // 13 burnt
      {{SEC_BUCEANDO_HERIDO, SEC_MORIR_BUCEANDO, kSecLogica}},                 // 14 swallowed
      {{SEC_ATONTADO_HERIDO, SEC_ATONTADO_MORIR, SEC_ATONTADO_MORIR_QUIETO}},  // 15 stunned
      {{SEC_ATADO_HERIDO, SEC_ATADO_MORIR, SEC_ATADO_MORIR_QUIETO}},          // 16 tied
      {{kSinSec, SEC_MORIR_CONGELADO, SEC_MORIR_CONGELADO_QUIETO}},           // 17 frozen
  };
  // An unknown mode is treated as M_NORMAL, so the lookup cannot leave the table.
  return kTabla[iModo >= 0 && iModo < CMuerte::NUM_MODOS_MUERTE ? iModo : 0];
}

// The death turn per mission tick: entry t mod 7 of 0..90 degrees in 15-degree steps.
constexpr uint32_t kGiros[7] = {0, 0x0AAAAAAA, 0x15555555, 0x20000000, 0x2AAAAAAA, 0x35555555, 0x40000000};

bool NivelFacilEstados() { return g_pJuego && g_pJuego->GetDificultad() == 0; }

CDummy* DummyActivoEstados(const CBicho* b) {
  return b->m_pDummy && (b->m_pDummy->m_uFlags & CDummy::FL_DUMMY_VISIBLE) ? b->m_pDummy : nullptr;
}

}  // namespace

// ST_MURIENDO with M_DEGOLLADO reads column 1 of row 1, SEC_MORIR_CUCHILLO_CUELLO. ST_NORMAL has
// no column and answers -1.
int32_t CMuerte::SecuenciaDeTabla(int32_t eEstado, int32_t iModo) {
  if (eEstado < ST_HERIDO || eEstado > ST_MUERTO) return kSinSec;
  return FilaSecuencias(iModo).aSec[eEstado - ST_HERIDO];
}

// Picks a total angle by tick and spreads it over the turn. Tick 9 with 10 ticks: 9 mod 7 is 2, so
// 30 degrees in all and 3 per tick, negative because 9 is odd. Ticks divisible by 7 give no turn.
uint32_t CMuerte::GiroPorTick(uint32_t uTick, int32_t iTicksGiro) {
  if (iTicksGiro < 1) return 0;
  const uint32_t a = kGiros[uTick % 7] / static_cast<uint32_t>(iTicksGiro);
  // Unsigned subtraction wraps, so adding the result to an angle turns the unit the other way.
  return uTick & 1 ? 0u - a : a;
}

// The special types are tested before the visibility flags, so a unit matching both gets the sound
// of its type. TocaSonidos plays nothing for 0.
uint32_t CMuerte::CodigoSonidoAleman(const CBicho* b, bool bMuerte) {
  const int32_t t = b->m_eTipoInfoEspecial;
  if (t == 8 || t == 31) return bMuerte ? SECodigo("AL11") : SECodigo("AL14");
  if (t == 75) return bMuerte ? 0 : SECodigo("MORS");
  if (t == 76) return bMuerte ? 0 : SECodigo("PNGN");
  if (b->m_uFlagsVisibilidad[0] & FV_PERRO) return bMuerte ? 0 : SECodigo("PER1");
  if (b->m_uFlagsVisibilidad[0] & FV_TIBURON) return 0;
  return bMuerte ? SECodigo("MUE1") : SECodigo("HERI");
}

void CMuerte::PonSecuenciaEstado() {
  CBicho* b = m_pBicho;
  // Kept because the dead pose may depend on the dying sequence that m_iSecActual still holds.
  const int32_t iAnterior = m_iSecActual;
  if (m_eEstado == ST_HERIDO || m_eEstado == ST_MURIENDO) m_iSecActual = kSinSec;
  if (m_eModo == M_DEGLUTIDO && m_eEstado != ST_MUERTO)
    GLOG("WAR: Muerte: La muerte por mordisco de tiburon esta usando una secuencia incorrecta\n");
  if (m_eEstado == ST_MUERTO && (m_eModo == M_BUCEANDO || m_eModo == M_DEGLUTIDO))
    GLOG("ERR: Muerte: No tengo secuencia de muerto para este modo\n");
  // Both modes have no dying sequence, so a unit arriving from ST_MURIENDO brings -1 here; the
  // test further down then returns without touching its animation.
  if (m_eEstado == ST_MUERTO && (m_eModo == M_EN_HABITACULO || m_eModo == M_GESTIONADA_POR_MOTOR)) {
    m_iSecActual = iAnterior;  // the dead pose stays as it is
  } else {
    int32_t iSec = SecuenciaDeTabla(m_eEstado, m_eModo);
    // The logical state supplies the wounded and dying sequences; without one there is none. The
    // still pose is derived from the dying sequence instead and needs no logical state.
    if (iSec == kSecLogica) {
      const GestorEstadosLogicos* g = b->m_pGEL;
      if (m_eEstado == ST_HERIDO) iSec = g ? g->GetSecuenciaHerido() : kSinSec;
      else if (m_eEstado == ST_MURIENDO) iSec = g ? g->GetSecuenciaMuerte() : kSinSec;
      else iSec = GestorEstadosLogicos::GetSecuenciaMuertoQuieto(iAnterior);
    }
    m_iSecActual = iSec;
  }
  if (m_iSecActual < 0 || !b->Anim_TieneSecuencia(m_iSecActual)) {
    // A timer of 0 ends a wound at the next check in Run instead of leaving the unit stuck in it.
    // Modes that die by animation go on to ST_MUERTO in the same way.
    m_iTimerAnim = 0;
    return;
  }
  // The frame count is used as a number of ticks, since Run lowers the timer by one per call.
  m_iTimerAnim = b->Anim_GetNumFrames(m_iSecActual);
  CDummy* d = DummyActivoEstados(b);
  switch (m_eEstado) {
    case ST_HERIDO:
      // EntraNormal undoes this hold through Retiene with the same m_iSecActual, so the sequence
      // must not change while the unit is wounded.
      b->Anim_Retiene(true, m_iSecActual);
      if (d) d->Anim_Retiene(true, m_iSecActual);
      break;
    case ST_MURIENDO:
      b->Anim_Retiene(false, m_iSecActual);
      if (d) d->Anim_Retiene(false, m_iSecActual);
      if (m_eModo < M_ESCALANDO || m_eModo > M_EN_ESCALA) b->Anim_PonSecuencia(m_iSecActual, -1.0f, 1.0f);
      break;
    case ST_MUERTO:
      b->Anim_PonSecuencia(m_iSecActual, -1.0f, 1.0f);
      if (d) d->Anim_PonSecuencia(m_iSecActual, -1.0f);
      // The body is drawn with the scenery from now on: its image is kept.
      b->Anim_SetCacheEstatico();
      break;
    default: break;
  }
}

// Only a normal death turns the body. The value of the end mark is the number of ticks the turn
// lasts; with no sequence, no mark or a value below 1 the timer stays at -1 and Run turns nothing.
void CMuerte::IniciaGiro() {
  m_iTimerGiro = -1;
  if (m_eModo != M_NORMAL) return;
  const int32_t iFin = m_iSecActual >= 0 && m_pBicho->Anim_TieneMarcasTiempo(m_iSecActual)
                           ? m_pBicho->Anim_GetMarcaTiempo(m_iSecActual, "FIN_GIRO_MUERTE")
                           : -1;
  if (iFin < 1) {
    GLOG("INF: Muerte: Secuencia sin marca FIN_GIRO_MUERTE en bicho %s.\n", m_pBicho->m_szToken);
    return;
  }
  m_iTimerGiro = iFin;
  // The angle depends on the mission tick and the mark alone, so units dying in the same tick with
  // the same sequence turn alike.
  m_aGiroMientrasCae = GiroPorTick(g_pJuego ? g_pJuego->GetTicks() : 0, iFin);
}

void CMuerte::TocaSonidos(bool bMuerte) {
  CBicho* b = m_pBicho;
  // The range covers M_EN_HABITACULO, M_NADANDO and M_BUCEANDO and relies on their being
  // neighbours in the enum.
  if (m_eModo >= M_EN_HABITACULO && m_eModo <= M_BUCEANDO) return;
  if (b->m_Pos.pSector && b->m_Pos.pSector->EsAgua()) return;
  // The mode can come from the impact type while the unit is inside something, for example
  // M_DEGOLLADO; the sound then starts from what holds it.
  const CBicho* pLugar = b->m_pHabitaculoDentro ? b->m_pHabitaculoDentro : b;
  const uint32_t uMarcas = b->m_uFlagsVisibilidad[0];
  if (bMuerte && b->m_eTipoInfoEspecial != INFO_ESPECIAL_MORSA && b->m_eTipoInfoEspecial != INFO_ESPECIAL_PINGUINO && !(uMarcas & (FV_PERRO | FV_TIBURON)))
    EmiteSonidoLogico(SECodigo("CACU"), pLugar->m_Pos.vPos, pLugar->m_Pos.pSector, b);
  if (b->m_eBando != ALEMAN) {
    // Only the squad's members and the scripted allies have a voice: any other unit (an ally
    // outside the roster, an animal) is hurt or dies in silence.
    ISupraInterfaz* s = g_pJuego ? g_pJuego->GetSupraInterfaz() : nullptr;
    if (s && GetIndiceComando(b) != 0) s->TocaSonidoESA(b, bMuerte ? 6 : 5);
    return;
  }
  // A cut throat gives no voice, but the logical sound above has already been emitted.
  if (bMuerte && m_eModo == M_DEGOLLADO) return;
  if (const uint32_t u = CodigoSonidoAleman(b, bMuerte))
    TocaSonido(u, pLugar->m_Pos.vPos, pLugar->m_iEscenario, b->m_szToken, 0.75f);
}

// ---- Messages and queries ----

void CMuerte::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  CBicho* b = m_pBicho;
  if (!b) return;
  switch (iMensaje) {
    case MSG_YA_TE_HE_CURADO:
      // All three must hold: dead, allied and easy level. SetEstado then runs Revive before
      // EntraNormal.
      if (m_eEstado != ST_MUERTO || b->m_eBando != ALIADO || !NivelFacilEstados()) return;
      SetEstado(ST_NORMAL);
      break;
    case MSG_TE_COJO_PARA_LLEVARTE:
    case MSG_TE_COJO_PARA_ARRASTRARTE: {
      // EntraMuerto's later pose kept a still image of the body; it is dropped because the body
      // now moves with its carrier.
      b->Anim_AnulaCache();
      // For these two messages iParam has to be the carrier's CBicho pointer.
      b->Anim_EnganchaA(reinterpret_cast<CBicho*>(iParam));
      const TDescriptorPos cero{{0.0f, 0.0f, 0.0f}, nullptr};
      // The recorded death places are cleared once the body is taken away from them; m_pAsesino is
      // kept.
      b->m_PosMuerte = b->m_PosVentanaMuerte = cero;
      b->m_iAuxMuerte = 0;
      b->m_pBichoAux7 = nullptr;
      break;
    }
    case MSG_DEJO_DE_LLEVARTE:
    case MSG_DEJO_DE_ARRASTRARTE:
      b->Anim_Desengancha();
      // A released body takes this pose whatever its death mode was, and its still image is kept
      // again afterwards.
      b->Anim_PonSecuencia(SEC_MUERTO_QUIETO, -1.0f, 1.0f);
      b->Anim_SetCacheEstatico();
      if (b->m_pMotor) b->m_pMotor->CadaverSoltado();
      break;
    default: break;
  }
}

// Reading uses the answer up: ST_CUMPLIDO is reported once and the next call gives
// ST_SIN_HACER_NADA, while ST_EJECUTANDO can be asked again and again.
int32_t CMuerte::ConsultaEstadoOrden() {
  const int32_t e = m_eEstadoOrden;
  if (e != ST_EJECUTANDO) m_eEstadoOrden = ST_SIN_HACER_NADA;
  return e;
}

int32_t CMuerte::GetSalud() const {
  // Looks at the real life, so a hit that is still pending does not show yet. Equality is tested
  // first: a unit whose initial life is 0 reads as unhurt.
  if (!m_pBicho || m_pBicho->m_iVida == m_pBicho->m_iVidaInicial) return 0;
  return m_pBicho->m_iVida <= 0 ? 2 : 1;
}

const char* CMuerte::NombreModo(int32_t iModo) {
  static const char* const kNombres[NUM_MODOS_MUERTE] = {
      "M_NORMAL", "M_DEGOLLADO", "M_ESCALANDO", "M_EN_POSTE", nullptr, "M_EN_CABLE", nullptr, "M_CAYENDO",
      "M_SALTANDO", "M_EN_HABITACULO", "M_NADANDO", "M_BUCEANDO", "M_GESTIONADA_POR_MOTOR", nullptr, "M_DEGLUTIDO",
      nullptr, nullptr, nullptr};
  // Modes with a null entry, such as 4, and numbers outside the table both give the fallback text.
  const char* sz = iModo >= 0 && iModo < NUM_MODOS_MUERTE ? kNombres[iModo] : nullptr;
  return sz ? sz : "DESCONOCIDO";
}

void CMuerte::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza || !m_pBicho) return;
  static const char* const kEstados[] = {"ST_NORMAL", "ST_HERIDO", "ST_MURIENDO", "ST_MUERTO"};
  static const char* const kOrdenes[] = {"ST_SIN_HACER_NADA", "ST_EJECUTANDO", "ST_CUMPLIDO"};
  const int32_t iIni = m_pBicho->m_iVidaInicial, iVida = m_pBicho->m_iVida;
  char szTexto[DebugTraceList::TAM_TEXTO];
  std::snprintf(szTexto, sizeof(szTexto), "Salud: %s", iVida == iIni ? "OK" : iVida > 0 ? "HERIDO" : "MUERTO");
  char aLineas[5][128];
  std::snprintf(aLineas[0], 128, "Estado: %s",
                m_eEstado >= 0 && m_eEstado <= 3 ? kEstados[m_eEstado] : "DESCONOCIDO");
  // The order states start at 1, hence the shift by one when indexing.
  std::snprintf(aLineas[1], 128, "Estado Orden: %s",
                m_eEstadoOrden >= 1 && m_eEstadoOrden <= 3 ? kOrdenes[m_eEstadoOrden - 1] : "DESCONOCIDO");
  std::snprintf(aLineas[2], 128, "Vida Inicial: %d", iIni);
  // A unit without initial life shows 0 %.
  std::snprintf(aLineas[3], 128, "Vida Actual: %d (%.2f %%)", iVida, iIni ? 100.0 * iVida / iIni : 0.0);
  std::snprintf(aLineas[4], 128, "%s: %s %s", "ModoMuerte", NombreModo(m_eModo), "");
  const char* szSec = GetGlobalSequenceName(m_iSecActual);
  char szBody[DebugTraceList::TAM_BODY];
  // The turn is printed in degrees: 0x40000000 is a quarter of the 32-bit range and shows as 90.
  // Text that does not fit the buffer is cut off.
  std::snprintf(szBody, sizeof(szBody),
                "%s \n%s \n%s \n%s \n%sTimerGiro: %d\nTimerAnim: %d\nTimerImpacto: %d\nVidaTrasImpacto: %d\n"
                "SecActual: %s\nGiroMientrasCae: %f\n",
                aLineas[0], aLineas[1], aLineas[2], aLineas[3], aLineas[4], m_iTimerGiro, m_iTimerAnim,
                m_iTimerImpacto, m_iVidaTrasImpacto, szSec ? szSec : "-1",
                double(m_aGiroMientrasCae) * 360.0 / 4294967296.0);
  pTraza->AddEntry("MUERTE: ", szTexto, szBody);
}
