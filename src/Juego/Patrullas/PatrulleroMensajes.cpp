// The patrol soldier's binding to its patrol with its uniform, rank and weapons, the unit messages
// it answers, its hits and escapes, its history and its debug panel.
#include <cstdio>
#include <cstring>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Armas/AniIdentif.h"
#include "Juego/Comportamientos/Uniforme.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Choque.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/InfoTraje.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/ParametrosGlobales.h"

namespace {

// IniciaEnPatrulla gives RANGO_CABO to the member at index 0 of the patrol and RANGO_SOLDADO to
// the rest, also when there is no patrol.
constexpr int32_t RANGO_SOLDADO = 1, RANGO_CABO = 2;
constexpr int32_t kMovilidadEscape = 7, kFlagsCaminoEscape = 43;

// A position without a sector prints as -1, so the traces can show it without touching the null
// pointer.
int32_t SectorPatrullero(const CSector* p) { return p ? int32_t(p->m_nIndice) : -1; }
const char* SiNoPatrullero(bool b) { return b ? "Si" : "No"; }

}  // namespace

// ---- Binding and equipment ----

int32_t CPatrullero::IniciaEnPatrulla(EntePatrulla* pPatrulla) {
  // Stored before anything else because PonUniforme asks m_pPatrulla for the figure's name. It
  // stays stored even when the call then returns 1 for lack of a unit.
  m_pPatrulla = pPatrulla;
  if (!m_pBicho) return 1;
  // The result is held back until the rank is set: a failed uniform still leaves the soldier with
  // his rank, but without the weapon set-up below.
  const int32_t r = PonUniforme();
  m_pBicho->m_eRango = pPatrulla && pPatrulla->IndiceDe(m_pBicho) == 0 ? RANGO_CABO : RANGO_SOLDADO;
  if (r != 0) return 1;
  const char* szAnim = pPatrulla ? pPatrulla->GetNombreAnim(m_pBicho) : "";
  AniIdentif_CreaArmaDeAni(m_pBicho, szAnim, nullptr);
  const bool bVirtual = g_pParametrosGlobales && g_pParametrosGlobales->m_bArmaVirtual;
  // The object type is looked up only when weapons are virtual; otherwise the shooter is bound
  // with type 0.
  const int32_t iTipoObjeto = bVirtual ? AniIdentif_GetTipoObjetoArmaDeAni(m_pBicho, szAnim) : 0;
  return m_Disparador.Liga(m_pBicho, szAnim, iTipoObjeto);
}

// The uniform of the member's figure, made from its macro and put into his container, unless the
// uniforms are virtual or he wears one already.
int32_t CPatrullero::PonUniforme() {
  if (g_pParametrosGlobales && g_pParametrosGlobales->m_bUniformeVirtual) return 0;
  if (m_pBicho->m_pContenedor && m_pBicho->m_pContenedor->TieneUniforme(TInfoTraje::UNIFORME)) return 0;
  char szMacro[64];
  const char* szAnim = m_pPatrulla ? m_pPatrulla->GetNombreAnim(m_pBicho) : "";
  // An unknown figure is not an error for the caller: the soldier's macro takes its place, and
  // only a failed creation makes this method return 1.
  if (!AniIdentif_GetStringUniforme(szMacro, sizeof szMacro, szAnim)) {
    GLOG("ERR: No encuentro la macro asociada a mi uniforme, asumo uniforme de soldado\n");
    std::snprintf(szMacro, sizeof szMacro, "UNIFORMESOLDADO");
  }
  // A uniform that cannot be made whole is not kept.
  if (CreaUniforme(m_pBicho, szMacro, "UNIFORME_")) return 0;
  GLOG("ERR: %s: Error al crear el uniforme\n", m_pBicho->m_szToken);
  return 1;
}

// ---- Messages ----

void CPatrullero::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  // Messages that end in return are dealt with here alone. Those that reach the end of the switch,
  // which are unlisted ones and most collisions, are passed on to the patrol if there is one.
  if (!m_pBicho) return;
  const bool bMuerto = m_pBicho->EstaMuerto();
  switch (iMensaje) {
    case MSG_CALAVERA:
      if (EntePatrulla* p = m_pPatrulla) {
        // The pointer is cleared before QuitaBicho, so any call that comes back to this soldier
        // during the removal already finds him without a patrol. RunHerido keeps the same order.
        m_pPatrulla = nullptr;
        p->QuitaBicho(m_pBicho);
      }
      return;
    case MSG_ERES_IMPACTADO:
      if (bMuerto) return;
      // The current state is left before Impacto starts the wound, which then holds back the state
      // check in Run until it ends.
      SalDeEstado();
      Impacto(reinterpret_cast<const TMensajeImpacto*>(iParam));
      return;
    case MSG_COLISION_DINAMICA: {
      const auto* pChoque = reinterpret_cast<const TChoque*>(iParam);
      auto* pOtro = pChoque ? static_cast<CBicho*>(pChoque->m_pBicho) : nullptr;
      // Only a collision with the target of a shooting order is remembered, and only until the
      // next Run clears it.
      if (pOtro && EsOrdenDeTiro(m_Orden.Tipo) && m_Orden.Target.GetBicho() == pOtro) m_pChoqueTarget = pOtro;
      // Bumping into the unit that is stalking him is kept from the patrol; any other collision
      // goes on to it.
      if (pOtro && pOtro == m_pAcechador) return;
      break;
    }
    case MSG_DIME_LO_QUE_HACES:
      if (auto* r = reinterpret_cast<TRespuestaQueHaces*>(iParam)) DimeLoQueHaces(*r);
      return;
    case MSG_TE_ACECHO_SIGILOSO: m_pAcechador = reinterpret_cast<CBicho*>(iParam); return;
    case MSG_DEJO_DE_ACECHARTE_SIGILOSO: m_pAcechador = nullptr; return;
    case MSG_ESTAS_EN_ZONA_DE_ATROPELLO:
      if (bMuerto) return;
      SalDeEstado();
      // The flag stays up for the whole escape, so a repeated warning does not start the movement
      // again. RunAtropello lowers it when the escape ends.
      if (!(m_uFlags & FL_EN_ZONA_DE_ATROPELLO) && iParam)
        Atropello(&reinterpret_cast<const TPuntoEscape*>(iParam)->vPos);
      return;
    case MSG_SUELTA_LA_PUTA_BOMBA: SueltaBomba(reinterpret_cast<CBicho*>(iParam)); return;
    case MSG_TE_QUITO_BICHO:
    case MSG_TE_PONGO_BICHO: m_Disparador.RecibeMensaje(iMensaje, reinterpret_cast<CBicho*>(iParam)); return;
    default:
      // The range test needs the carrying and dragging messages to stay contiguous in their
      // enumeration, with these two as its ends.
      if (iMensaje >= MSG_TE_COJO_PARA_LLEVARTE && iMensaje <= MSG_ME_PARO_ARRASTRANDOTE) {
        m_Muerte.RecibeMensaje(iMensaje, iParam);
        return;
      }
      break;
  }
  if (m_pPatrulla) m_pPatrulla->RecibeMensaje(iMensaje, iParam);
}

void CPatrullero::Impacto(const TMensajeImpacto* pMensaje) {
  // A second hit during a wound skips this block but still goes through the damage and the new
  // culprit below.
  if (!(m_uFlags & FL_HERIDO)) {
    m_uFlags |= FL_HERIDO;
    NoApartable();
  }
  int32_t iVida = 0, iModo = 0;
  // The damage is worked out before it is applied because the shooter's reaction depends on it:
  // with iVida above 0 its task is marked as done, otherwise the weapon is put away at once.
  m_Muerte.CalculaDanio(pMensaje, iVida, iModo);
  if (iVida > 0)
    m_Disparador.SetCumplido();
  else
    m_Disparador.EnfundaYa();
  m_Muerte.AplicaImpacto(pMensaje, iVida, iModo);
  // The old culprit is wiped first, so a hit with neither origin nor dummy leaves none and
  // DimeLoQueHaces then answers 0. When both are given, the origin wins.
  m_TargetHeridor.Limpia();
  if (pMensaje && pMensaje->pOrigen)
    m_TargetHeridor.SetBicho(static_cast<CBicho*>(pMensaje->pOrigen));
  else if (pMensaje && pMensaje->pDummy)
    m_TargetHeridor.SetDummy(pMensaje->pDummy);
  // The patrol is told of the culprit except when an impact of type 2 strikes the member that
  // EsUltimoEnFilaNueva picks out. A null message or impact makes bSolo false, so the patrol is
  // told.
  const bool bSolo = pMensaje && pMensaje->pImpacto && pMensaje->pImpacto->iTipo == 2 && m_pPatrulla &&
                     m_pPatrulla->EsUltimoEnFilaNueva(m_pBicho);
  if (!bSolo && m_pPatrulla) m_pPatrulla->NotificaTarget(m_TargetHeridor);
  m_pTargetContado = nullptr;
}

void CPatrullero::Atropello(const TVector3* pEscape) {
  m_uFlags |= FL_EN_ZONA_DE_ATROPELLO;
  const TVector3& v = m_pBicho->m_Pos.vPos;
  // The message brings only coordinates, so the destination's sector is found by walking the map
  // from the soldier's own position and sector towards the escape point.
  CSector* pSector = BuscaSectorRecorriendo({v.x, v.y}, {pEscape->x, pEscape->y}, m_pBicho->m_Pos.pSector);
  // The movement of the interrupted order is stopped before the escape is requested, since both
  // share the one movement manager.
  m_GestorMovimiento.Para();
  m_GestorMovimiento.IrAPunto({*pEscape, pSector}, VELOCIDAD_CORRER, 1, 0, 0, kMovilidadEscape, kFlagsCaminoEscape);
}

void CPatrullero::SueltaBomba(CBicho* pObjeto) {
  if (!pObjeto) return;
  // The object leaves the collision list, if it is in it, before it is taken out of the container
  // at the soldier's feet.
  if (g_pMundo && (pObjeto->m_uFlagsListas & FL_LISTA_CHOC)) g_pMundo->SacaBichoDeListas(pObjeto, FL_LISTA_CHOC);
  m_pBicho->SacaDeContenedorEnPos(pObjeto, m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, m_pBicho->m_iEscenario);
}

// Answers 5 and 6 mean wounded by a unit or a dummy, 1 and 2 aiming at one, 3 and 4 shooting at
// one, and 0 none of these. A wound hides the order: a soldier hit by a unit while in
// DisparandoFijo answers 5, not 3.
void CPatrullero::DimeLoQueHaces(TRespuestaQueHaces& r) const {
  if (m_uFlags & FL_HERIDO) {
    if (m_TargetHeridor.m_pBicho) {
      r.iRespuesta = 5;
      r.TargetBicho.SetBichoEnPos(m_TargetHeridor.m_pBicho, m_TargetHeridor.m_PosBicho);
    } else if (m_TargetHeridor.m_pDummy) {
      r.iRespuesta = 6;
      r.TargetDummy = m_TargetHeridor;
    } else {
      r.iRespuesta = 0;
    }
    return;
  }
  const TTarget& t = m_Orden.Target;
  const int32_t e = m_eEstado;
  // Only the steady aiming state counts as aiming. While he turns, walks or looks round the answer
  // is 0, though the order's target is still filled in.
  const bool bFijo = e == ApuntandoFijo, bDisparo = e == DisparandoFijo || e == DisparandoYendoLaBala;
  if (t.m_pBicho) {
    r.TargetBicho.SetBichoEnPos(t.m_pBicho, t.m_PosBicho);
    r.iRespuesta = bFijo ? 1 : bDisparo ? 3 : 0;
  } else if (t.m_pDummy) {
    r.TargetDummy = t;
    r.iRespuesta = bFijo ? 2 : bDisparo ? 4 : 0;
  } else {
    r.iRespuesta = 0;
  }
}

// ---- History and panel ----

std::string CPatrullero::TextoTarget(bool bConClase) const {
  if (!EsOrdenDeTiro(m_Orden.Tipo)) return "Nadie";
  const TTarget& t = m_Orden.Target;
  const CBicho* p = t.GetBicho();
  const TDescriptorPos& pos = t.GetDescriptorPos();
  char sz[200];
  const char* szClase = t.m_pBicho ? "Bicho" : t.m_pDummy ? "Dummy" : "Erroneo!";
  const char* szInteres = TargetValido() ? "Interesante" : "No interesante";
  if (bConClase)
    std::snprintf(sz, sizeof sz, "%s %s %f %f %f (%d) %s", szClase, p ? p->m_szToken : "", double(pos.vPos.x),
                  double(pos.vPos.y), double(pos.vPos.z), SectorPatrullero(pos.pSector), szInteres);
  else
    std::snprintf(sz, sizeof sz, "%s %f %f %f (%d) %s", p ? p->m_szToken : "", double(pos.vPos.x), double(pos.vPos.y),
                  double(pos.vPos.z), SectorPatrullero(pos.pSector), szInteres);
  return sz;
}

// Run calls this every tick, but a line is added only when it differs from the last one, so the
// ring holds changes and not ticks. m_uIndHistorial points at the newest line.
void CPatrullero::ApuntaHistorial() {
  // Zeroed past the text: the saved ring holds the whole line.
  char sz[TAM_HISTORIAL] = {};
  std::snprintf(sz, sizeof sz, "Estado: %s Target: %s Herido: %s Cumplido: %s\n", NombreEstado(m_eEstado),
                TextoTarget(false).c_str(), SiNoPatrullero(m_uFlags & FL_HERIDO), SiNoPatrullero(m_uFlags & FL_CUMPLIDO));
  if (std::strcmp(sz, m_aszHistorial[m_uIndHistorial % NUM_HISTORIAL]) == 0) return;
  // The index moves first and the line is written there, over the oldest one. From the last slot,
  // NUM_HISTORIAL - 1, it wraps to 0.
  m_uIndHistorial = (m_uIndHistorial + 1) % NUM_HISTORIAL;
  std::memcpy(m_aszHistorial[m_uIndHistorial], sz, sizeof sz);
}

std::string CPatrullero::TextoHistorial() const {
  std::string s;
  // Reading starts one past the newest line, which is the oldest, and ends on the newest: with the
  // index at 2, the first line read is 3 and the last is 2. Slots not yet used are empty and add
  // nothing.
  for (uint32_t i = 1; i <= uint32_t(NUM_HISTORIAL); ++i) s += m_aszHistorial[(m_uIndHistorial + i) % NUM_HISTORIAL];
  return s;
}

void CPatrullero::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const bool bTiro = EsOrdenDeTiro(m_Orden.Tipo);
  // Positions are left blank unless the order is a shooting one, as the target means nothing
  // otherwise.
  auto pos = [bTiro](const TDescriptorPos& p) {
    if (!bTiro) return std::string();
    char sz[96];
    std::snprintf(sz, sizeof sz, "%f %f %f/%d", double(p.vPos.x), double(p.vPos.y), double(p.vPos.z),
                  SectorPatrullero(p.pSector));
    return std::string(sz);
  };
  std::string s(2048, '\0');
  int n = std::snprintf(s.data(), s.size(),
                        "Estado: %s\nTarget: %s\nPosicion intuida: %s\nPosicion ultima: %s\nHerido: %s\nOrden cumplida: %s",
                        NombreEstado(m_eEstado), TextoTarget(true).c_str(), pos(m_PosIntuida.GetPosIntuida()).c_str(),
                        pos(m_PosIntuida.m_Ultima).c_str(), SiNoPatrullero(m_uFlags & FL_HERIDO), SiNoPatrullero(m_uFlags & FL_CUMPLIDO));
  s.resize(size_t(n > 0 ? n : 0));
  // The name at index i is printed with bit 1 << i, so the order here must follow the flags'
  // values: the last name, at index 10, reads bit 1024. A new flag needs its name at its own bit's
  // place.
  static const char* const kFlags[] = {"FL_HERIDO", "FL_CUMPLIDO", "FL_FALLADO", "FL_TARGET_RECIEN_ASIGNADO",
                                       "FL_EN_CASA", "FL_VISTA_INTERESANTE", "FL_TARGET_HA_CAMBIADO",
                                       "FL_TENGO_TARGET", "FL_DEBO_ESCANEAR_EN_SCRIPT", "FL_PRIMER_RUN",
                                       "FL_EN_ZONA_DE_ATROPELLO"};
  for (uint32_t i = 0; i < sizeof kFlags / sizeof kFlags[0]; ++i)
    s += std::string(kFlags[i]) + " " + SiNoPatrullero(m_uFlags & (1u << i)) + "\n";
  pTraza->AddEntry("COMPORTAMIENTO: ", "CPatrullero", s.c_str());
  m_Orden.DebugInfo(pTraza);
  m_Muerte.DebugInfo(pTraza);
  pTraza->AddEntry("Historial Patrullero: ", "", TextoHistorial().c_str());
  m_GestorMovimiento.DebugInfo(pTraza);
  m_Vigilador.DebugInfo(pTraza);
  m_Disparador.DebugInfo(pTraza);
}
