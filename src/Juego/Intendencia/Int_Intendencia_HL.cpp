/*
 * Moves the submarine mission through its three states, one Tick at a time. Init reads the lists,
 * limits and debug keys and looks up the flags and the zone by name; PrimerTick, or PostCarga
 * after a load, then resolves the lists. Between ticks MuerteBicho passes deaths to the lists and
 * Evento notes a request in m_bAvancePedido; Tick reads both, publishes the flags and changes
 * m_iEstado.
 */
#include "Juego/Intendencia/Int_Intendencia_HL.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// Same order as the FL_ enum: Init looks up kFlagsHL[i] into m_aiFlags[i] and PonFlag indexes that
// array by the enum.
constexpr const char* kFlagsHL[CIntendenciaLocalHL::NUM_FLAGS] = {
    "FL_OBES_CONSEGUIDOS",     "FL_OFICIAL_MUERTO",          "FL_CHUSMA_MUERTOS",
    "FL_CHUSMA_EN_ZONA_HUIDA", "FL_OFICIALES_EN_ZONA_HUIDA", "FL_VIPS_EN_ZONA_HUIDA"};

void EnviaATodos(const CListaBichosIntendencia& l, int32_t iMensaje) {
  for (const auto& e : l.m_Entradas)
    if (e.pBicho) e.pBicho->RecibeMensaje(iMensaje, 0);
}

// Relies on the dead keeping their entries: 10 entries with m_iVivos at 7 give 3.
int32_t Muertos(const CListaBichosIntendencia& l) { return int32_t(l.m_Entradas.size()) - l.m_iVivos; }

}  // namespace

const char* CIntendenciaLocalHL::NombreEstado(int32_t iEstado) {
  switch (iEstado) {
    case ESPERANDO_INICIAR_ACTIVACION: return "ESPERANDO_INICIAR_ACTIVACION_SUBMARINO";
    case ESPERANDO_ACTIVAR: return "ESPERANDO_ACTIVAR_SUBMARINO";
    case MISION_CUMPLIDA: return "MISION_CUMPLIDA";
    default: return "ESTADO_DESCONOCIDO";
  }
}

void CIntendenciaLocalHL::Resetea() {
  m_Oficiales.Limpia(), m_Chusma.Limpia(), m_Escuadra.Limpia();
  m_Oficiales.m_bInicializado = m_Chusma.m_bInicializado = 0;
  m_iChusmaPuedenMorir = m_iChusmaConScript = m_iTiempoActivar = m_iTicksActivar = 0;
  m_iZonaHuida = -1;
  for (int32_t& i : m_aiFlags) i = -1;
  m_iEventoActivar = CodigoEvento("ACSU");
  m_iEventoInvasion = CodigoEvento("INVA");
  m_iEstado = ESPERANDO_INICIAR_ACTIVACION;
  m_bIniciarAlPrincipio = m_bAvancePedido = m_bAvanzarPorEvu = 0;
  m_iEventoAvanzar = m_iEventoLiberar = 0;
  m_bInicializado = 0;
}

int32_t CIntendenciaLocalHL::Init(const CMsb* pLocal) {
  Resetea();
  bool bBien = true;
  auto Lista = [&](const char* szClave, CListaBichosIntendencia& l) {
    const CMsb* pMsbL = pLocal ? pLocal->GetTagged(szClave) : nullptr;
    ASSERTGLOG(pMsbL, "falta la clave: %s en la intendencia local\n", szClave);
    if (!pMsbL || l.Init(pMsbL) != 0) bBien = false;
  };
  Lista("OFICIALES", m_Oficiales);
  if (bBien) Lista("CHUSMA", m_Chusma);
  m_Escuadra.Limpia();
  CIntendencia* pInt = IntendenciaActiva();
  CFlagsIntendencia* pFlags = pInt ? pInt->GetFlags() : nullptr;
  for (int32_t i = 0; i < NUM_FLAGS; ++i) m_aiFlags[i] = pFlags ? pFlags->BuscaFlag(kFlagsHL[i]) : -1;
  m_iZonaHuida = pInt && pInt->GetZonas() ? pInt->GetZonas()->BuscaZona("ZONA_HUIDA", true) : -1;
  if (!bBien) return 1;
  for (auto [szClave, pValor] : {std::pair{"CANT_CHUSMA_PUEDEN_MORIR", &m_iChusmaPuedenMorir},
                                 {"TIEMPO_TARDA_ACTIVAR_SUBMARINO", &m_iTiempoActivar},
                                 {"CANT_CHUSMA_CON_SCRIPT_ACTIVAR_SUBMARINO", &m_iChusmaConScript}}) {
    // pLocal cannot be null here: a null one fails the OFICIALES lookup and Init has already
    // returned.
    const CMsb* p = pLocal->GetTagged(szClave);
    if (!p) {
      FaltaClaveLocal(szClave, ("ERR: falta el par\xE1metro " + std::string(szClave) + " en Intendencia local.\n").c_str());
      return 1;
    }
    *pValor = p->GetInt();
  }
  if (const CMsb* d = pLocal->GetTagged("DEPURACION")) {
    m_bIniciarAlPrincipio = d->GetBoolDef("INICIAR_ACTIVACION_SUBMARINO_ALPRINCIPIO", false) ? 1 : 0;
    m_bAvanzarPorEvu = d->GetBoolDef("AVANZAR_ESTADO_MISION_POR_EVU", false) ? 1 : 0;
    const CMsb* a = d->GetTagged("EV_AVANZAR");
    const CMsb* l = d->GetTagged("EV_LIBERAR");
    // A missing key gives 0, which Evento discards first, so an unset debug event cannot match.
    m_iEventoAvanzar = a ? CodigoEvento(a->GetStringPtr()) : 0;
    m_iEventoLiberar = l ? CodigoEvento(l->GetStringPtr()) : 0;
  }
  m_bInicializado = 1;
  return 0;
}

void CIntendenciaLocalHL::PrimerTick() {
  // The squad is gathered here on a fresh start; after a load PostCarga resolves the saved one
  // instead.
  m_Escuadra.MeteEscuadra();
  m_Chusma.Resuelve();
  m_Oficiales.Resuelve();
}

void CIntendenciaLocalHL::PostCarga() {
  m_Escuadra.Resuelve();
  m_Chusma.Resuelve();
  m_Oficiales.Resuelve();
}

void CIntendenciaLocalHL::PonFlag(int32_t iFlag, bool b) {
  CIntendencia* pInt = IntendenciaActiva();
  if (pInt && pInt->GetFlags()) pInt->GetFlags()->SetValor(m_aiFlags[iFlag], b);
}

// Officers found in the script group are skipped without using up the count, because the last line
// sends them the same message. With m_iChusmaConScript at 2 and members officer, A, B, C, it goes
// to A and B, then to the officers' list. Without the group, just the officers get it.
void CIntendenciaLocalHL::Activa() {
  IGruposScript* g = g_pMundo ? g_pMundo->m_pGruposScript : nullptr;
  GrupoScript* pGrupo = g ? g->BuscaGrupo("ACTIVAR_SUBMARINO") : nullptr;
  const ListaMiembrosGrupo* pListaGS = pGrupo ? &pGrupo->GetMiembros() : nullptr;
  ASSERTGLOG(pGrupo && pListaGS);
  if (pListaGS) {
    int32_t n = 0;
    for (int32_t i = 0; i < pListaGS->GetNum() && n < m_iChusmaConScript; ++i) {
      const RefMiembro* r = pListaGS->GetMiembro(i);
      if (!r || m_Oficiales.Contiene(r->m_pBicho)) continue;
      r->EnviaMensaje(MSG_DEJAS_DE_SER_CONTROLABLE, 0);
      ++n;
    }
  }
  EnviaATodos(m_Oficiales, MSG_DEJAS_DE_SER_CONTROLABLE);
}

void CIntendenciaLocalHL::Tick() {
  CIntendencia* pInt = IntendenciaActiva();
  // The limit itself already counts as lost: with 5, the fifth death raises the flag. Tick sets
  // both death flags to true and does not clear them.
  const bool bChusmaMuertos = Muertos(m_Chusma) >= m_iChusmaPuedenMorir;
  if (bChusmaMuertos) PonFlag(FL_CHUSMA_MUERTOS, true);
  const bool bOficialMuerto = Muertos(m_Oficiales) != 0;
  if (bOficialMuerto) PonFlag(FL_OFICIAL_MUERTO, true);
  switch (m_iEstado) {
    case ESPERANDO_INICIAR_ACTIVACION: {
      // Being in the zone is not enough: the crowd must be under its death limit, and officers and
      // squad must have no dead. Tick rewrites these three flags in this state and in no other.
      const bool bChusma = m_Chusma.TodosEnZona(m_iZonaHuida) && !bChusmaMuertos;
      const bool bOficiales = m_Oficiales.TodosEnZona(m_iZonaHuida) && !bOficialMuerto;
      const bool bEscuadra = m_Escuadra.TodosEnZona(m_iZonaHuida) && Muertos(m_Escuadra) == 0;
      PonFlag(FL_CHUSMA_EN_ZONA, bChusma);
      PonFlag(FL_OFICIALES_EN_ZONA, bOficiales);
      PonFlag(FL_VIPS_EN_ZONA, bEscuadra);
      // Either debug route skips the zone conditions; the advance request works here even with
      // m_bAvanzarPorEvu at 0, unlike in the next state.
      if (!((bChusma && bOficiales && bEscuadra) || m_bIniciarAlPrincipio || m_bAvancePedido)) break;
      Activa();
      if (pInt) pInt->LanzaEvento(m_iEventoActivar), pInt->LanzaEvento(m_iEventoInvasion);
      m_iTicksActivar = m_iTiempoActivar;
      m_iEstado = ESPERANDO_ACTIVAR;
      break;
    }
    case ESPERANDO_ACTIVAR: {
      // The countdown starts on the tick after activation. A time of 3 goes 2, 1, 0 and finishes
      // on the third tick; 0 or less finishes on the first, without decrementing.
      bool bFin = m_iTicksActivar < 1;
      if (!bFin) bFin = --m_iTicksActivar == 0;
      if (!bFin && !(m_bAvanzarPorEvu && m_bAvancePedido)) break;
      PonFlag(FL_OBES, true);
      m_iEstado = MISION_CUMPLIDA;
      break;
    }
    default: break;
  }
  // A request lasts one tick, used or not; otherwise the one that started the activation would
  // also end it when m_bAvanzarPorEvu is set.
  m_bAvancePedido = 0;
}

void CIntendenciaLocalHL::Evento(int32_t iCodigo) {
  if (iCodigo == 0) return;
  if (iCodigo == m_iEventoAvanzar) m_bAvancePedido = 1;
  if (iCodigo == m_iEventoLiberar) {
    EnviaATodos(m_Chusma, MSG_TE_LIBERO);
    EnviaATodos(m_Oficiales, MSG_TE_LIBERO);
  }
}

void CIntendenciaLocalHL::MuerteBicho(IBicho* pBicho) {
  m_Chusma.NotificaMuerte(pBicho);
  m_Oficiales.NotificaMuerte(pBicho);
  m_Escuadra.NotificaMuerte(pBicho);
}

// The order of these calls is the save format, so moving a field changes what existing saves load
// into. With m_bInicializado at 0 the record ends after the header, and that counts as success.
// The first list to fail stops the rest.
int32_t CIntendenciaLocalHL::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) Resetea();
  if (!GrabaCargaCabecera(c, bGraba)) return 1;
  if (!m_bInicializado) return 0;
  for (int32_t* p : {&m_iChusmaPuedenMorir, &m_iZonaHuida, &m_aiFlags[0], &m_aiFlags[1], &m_aiFlags[2], &m_aiFlags[3],
                     &m_aiFlags[4], &m_aiFlags[5], &m_iEventoActivar, &m_iEventoInvasion, &m_iChusmaConScript, &m_iEstado,
                     &m_iTiempoActivar, &m_iTicksActivar})
    c.I32(*p);
  uint8_t relleno[2] = {};
  c.Byte(m_bIniciarAlPrincipio);
  c.Byte(m_bAvancePedido);
  c.Bytes(relleno, 2);
  c.I32(m_iEventoAvanzar);
  c.I32(m_iEventoLiberar);
  c.Byte(m_bAvanzarPorEvu);
  if (!c.Bien()) return 1;
  return m_Chusma.grabacarga(bGraba, pStream) == 0 && m_Oficiales.grabacarga(bGraba, pStream) == 0 &&
                 m_Escuadra.grabacarga(bGraba, pStream) == 0
             ? 0
             : 1;
}

void CIntendenciaLocalHL::DebugInfo(DebugTraceList* pLista) const {
  if (!pLista) return;
  std::string s;
  AnadeDebug(s, 4096, "CantChusmaPuedenMorir: %d  CantChusmaMuertos: %d\nEstado Mision: %s\n", m_iChusmaPuedenMorir,
             Muertos(m_Chusma), NombreEstado(m_iEstado));
  if (m_iEstado == ESPERANDO_INICIAR_ACTIVACION || m_iEstado == ESPERANDO_ACTIVAR)
    AnadeDebug(s, 4096, "TiempoParaActivarSubmarino: %d\n", m_iTicksActivar);
  pLista->AddEntry("LOCAL HL", "", s.c_str());
}
