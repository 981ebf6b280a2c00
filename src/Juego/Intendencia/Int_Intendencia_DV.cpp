/*
 * Runs the DV mission as a chain of states: start the Germans' flight, wait until they are gone,
 * wait for the allied radio call, play the invasion waves, and wait until few Germans remain. Init
 * turns the names of the LOCAL record into indexes and event codes, and PrimerTick finds the
 * groups, tanks and allied units. Tick moves the chain forward, while Evento records what the
 * player has achieved and can itself start the flight. MuerteBicho keeps the two unit lists
 * counted, and those counts decide the flags raised in Tick.
 */
#include "Juego/Intendencia/Int_Intendencia_DV.h"

#include <cstring>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mision/GestorMusicaJuego.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"

namespace {

// Init stores the index of name i in m_aiFlags[i], and the zone and event tables below work the
// same way. Their order therefore has to follow the FL_, Z_ and EV_ constants used to read those
// arrays.
constexpr const char* kFlagsDV[] = {"FLAG_CHUSMA_MUERTOS", "FLAG_CHUSMA_EN_ZONA_SALVACION", "FLAG_VIPS_EN_ZONA_SALVACION",
                                    "FLAG_MISION_CUMPLIDA"};
constexpr const char* kZonasDV[] = {"ZONA_SALVACION", "ZONA_NORTE", "ZONA_HUIDA_NORTE", "ZONA_HUIDA_SUR",
                                    "ZONA_RESERVA_OLEADAS"};
constexpr const char* kEventosDV[] = {"EVENTO_LANZAR_HUIDA_ALEMANES", "EVENTO_LANZAR_BRIEFING_INTERMEDIO",
                                      "EVENTO_RADIO_DUVE", "EVENTO_RADIO_ALIADO"};
constexpr const char* kSecuenciaDuve = "SOLO_FALTA_QUE_LLAME_DUVE";

// Null counts as dead, so a tank whose token was not found in the world does not hold up its wave.
bool MuertoOMuriendo(const IBicho* p) { return !p || (p->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)); }

// Groups are looked up by name at each use and no pointer to them is kept. The index is set to -1
// first, so it is defined even when there is no manager or the name is empty.
GrupoScript* GrupoDe(const char* szNombre, int32_t* piIndice = nullptr) {
  GestorGruposScript* g = GestorGruposScript::Actual();
  if (piIndice) *piIndice = -1;
  return g && szNombre && szNombre[0] ? g->BuscaGrupo(szNombre, piIndice) : nullptr;
}

void LeeTexto(const CMsb* p, char (&sz)[32]) { CopiaCortada(sz, sizeof sz, p && p->GetStringPtr() ? p->GetStringPtr() : ""); }

// The missing-key trio of a wave's or tank's key.
bool FaltaDe(const char* szClave, const char* szDe) {
  // Always false, so that LeeOleadas can log and fail in one return.
  FaltaClaveLocal(szClave, ("ERR: falta el par\xE1metro " + std::string(szClave) + " en " + szDe + " de Intendencia local.\n").c_str());
  return false;
}

}  // namespace

// Relies on the states being numbered from 0 in this order with MISION_CUMPLIDA last; a loaded
// state outside that range gets the unknown name.
const char* CIntendenciaLocalDV::NombreEstado(int32_t iEstado) {
  static constexpr const char* kEstados[] = {"ESPERANDO_ACTIVAR_HUIDA_ALEMANES", "ESPERANDO_FINALIZAR_HUIDA_ALEMANES",
                                             "ESPERANDO_ACTIVAR_OLEADAS", "ESPERANDO_FIN_OLEADAS_INVASION",
                                             "ESPERANDO_ANIQUILACION_ALEMANES_RESTANTES", "MISION_CUMPLIDA"};
  return iEstado >= 0 && iEstado <= MISION_CUMPLIDA ? kEstados[iEstado] : "ESTADO_DESCONOCIDO";
}

// Used by Init and before a load. Indexes go to -1, meaning none, while event codes and counters
// go to 0, and the object ends up uninitialised until one of those two succeeds.
void CIntendenciaLocalDV::Resetea() {
  m_bHuidoNorte = m_bHuidoSur = m_bBriefingLanzado = m_bRadioAliado = m_bCodigos = m_bDuveCurado = 0;
  m_iPorcentajeChusma = m_iOleadaActual = m_iMaxAlemanesFinal = m_iTicksOleada = 0;
  for (int32_t& i : m_aiFlags) i = -1;
  for (int32_t& i : m_aiEventos) i = 0;
  for (int32_t& i : m_aiZonas) i = -1;
  m_iGrupoNorte = m_iGrupoSur = m_iSecuenciaDuve = m_iEscNoHuyen = m_iEscHuyenNorte = -1;
  m_iEstado = ESPERANDO_ACTIVAR_HUIDA;
  m_szGrupoNorte[0] = m_szGrupoSur[0] = m_szDuve[0] = '\0';
  m_bActivarHuida = m_bActivarHuidaConTeclas = 0;
  m_Chusma.Limpia();
  m_Restantes.Limpia();
  m_Oleadas.clear();
  m_bInicializado = 0;
}

int32_t CIntendenciaLocalDV::Init(const CMsb* pLocal) {
  Resetea();
  CIntendencia* pInt = IntendenciaActiva();
  bool bFallo = false;
  // A key, or null after a failure (the keys after the first missing one are not read).
  auto Clave = [&](const char* szClave) -> const CMsb* {
    if (bFallo) return nullptr;
    const CMsb* p = pLocal ? pLocal->GetTagged(szClave) : nullptr;
    if (!p) {
      FaltaClaveLocal(szClave, ("ERR: falta el par\xE1metro " + std::string(szClave) + " en Intendencia local.\n").c_str());
      bFallo = true;
    }
    return p;
  };
  auto Nombre = [&](const char* szClave) {
    const CMsb* p = Clave(szClave);
    return std::string(p && p->GetStringPtr() ? p->GetStringPtr() : "");
  };
  CFlagsIntendencia* pFlags = pInt ? pInt->GetFlags() : nullptr;
  // Nombre runs only when there is a flag manager; without one the flag keys are not asked for and
  // cannot make Init fail. The zones below behave alike.
  for (int32_t i = 0; i < NUM_FLAGS; ++i) m_aiFlags[i] = pFlags ? pFlags->BuscaFlag(Nombre(kFlagsDV[i]).c_str()) : -1;
  for (int32_t i = 0; i < NUM_ZONAS; ++i)
    m_aiZonas[i] = pInt && pInt->GetZonas() ? pInt->GetZonas()->BuscaZona(Nombre(kZonasDV[i]).c_str(), true) : -1;
  for (auto [szClave, piEsc] : {std::pair{"ESC_NOHUYEN", &m_iEscNoHuyen}, {"ESC_HUYEN_NORTE", &m_iEscHuyenNorte}}) {
    const std::string s = Nombre(szClave);
    *piEsc = g_pMundo ? g_pMundo->GetIndiceEscenario(s.c_str()) : -1;
  }
  // These keys are asked for in every case, so a null pLocal has set bFallo by the end of this
  // loop at the latest.
  for (int32_t i = 0; i < NUM_EVENTOS; ++i)
    if (const CMsb* p = Clave(kEventosDV[i])) m_aiEventos[i] = CodigoEvento(p->GetStringPtr());
  if (const CMsb* p = Clave("GRUPO_HUIDA_NORTE")) LeeTexto(p, m_szGrupoNorte);
  if (const CMsb* p = Clave("GRUPO_HUIDA_SUR")) LeeTexto(p, m_szGrupoSur);
  if (const CMsb* p = Clave("TOKEN_DUVE")) LeeTexto(p, m_szDuve);
  if (const CMsb* p = Clave("PORCENTAJE_CHUSMA_DEBE_SOBREVIVIR")) m_iPorcentajeChusma = p->GetInt();
  // With bFallo clear pLocal cannot be null, so it is used directly. Having no OLEADAS is logged
  // but accepted, and Tick then skips the waves; a list that is present but wrong makes Init fail.
  if (!bFallo) {
    const CMsb* pOleadas = pLocal->GetTagged("OLEADAS");
    if (!pOleadas) {
      GLOG("ERR: No hay oleadas definidas en la intendencia local\n");
    } else if (!LeeOleadas(pOleadas)) {
      GLOG("ERR: Init_Oleadas->Init devolvio un RET_FAIL\n");
      GLOG("ERR: No hay oleadas definidas en la intendencia local\n");
      bFallo = true;
    }
  }
  if (const CMsb* p = Clave("MAX_CANT_ALEMANES_VIVOS_FINAL_MISION")) m_iMaxAlemanesFinal = p->GetInt();
  // Optional debugging switches: the first starts the flight as soon as Tick runs, the second lets
  // the EVU1 event start it.
  if (const CMsb* d = !bFallo ? pLocal->GetTagged("DEPURACION") : nullptr) {
    m_bActivarHuida = d->GetBoolDef("ACTIVAR_HUIDA_ALEMANES", false) ? 1 : 0;
    m_bActivarHuidaConTeclas = d->GetBoolDef("ACTIVAR_HUIDA_ALEMANES_CON_TECLAS", false) ? 1 : 0;
  }
  CIntInfoJug* pInfo = pInt ? pInt->GetInfoJug() : nullptr;
  // BuscaSecuencia answers -1 when the name is missing, which as unsigned is 0xFFFFFFFF, the same
  // value as IND_INVALIDO. The player information must be read before this, or the sequence will
  // not be found.
  const uint32_t uSec = pInfo ? uint32_t(pInfo->BuscaSecuencia(kSecuenciaDuve)) : CIntInfoJug::IND_INVALIDO;
  ASSERTGLOG(uSec != CIntInfoJug::IND_INVALIDO, "no se ha encontrado la secuencia: %s en INFOJUG de INTENDENCIA\n",
             kSecuenciaDuve);
  if (uSec == CIntInfoJug::IND_INVALIDO) bFallo = true;
  m_iSecuenciaDuve = int32_t(uSec);
  if (!bFallo) m_bInicializado = 1;
  return bFallo ? 1 : 0;
}

// A wave joins m_Oleadas only once all its keys are read. The first missing key stops the reading,
// and the complete waves before it stay in the list.
bool CIntendenciaLocalDV::LeeOleadas(const CMsb* pLista) {
  const int32_t n = pLista->GetNumIndexed();
  if (n == 0) {
    GLOG("ERR: no se han definido oleadas de invasion en la intendencia local\n");
    return false;
  }
  for (int32_t i = 0; i < n; ++i) {
    const CMsb* w = pLista->GetIndexed(i);
    TOleada o;
    const CMsb* pGrupo = w ? w->GetTagged("GRUPO") : nullptr;
    if (!pGrupo) return FaltaDe("GRUPO", "una oleada");
    LeeTexto(pGrupo, o.szGrupo);
    const CMsb* pPorc = w->GetTagged("PORCENTAJE_MUERTOS_PARA_FINALIZAR");
    if (!pPorc) return FaltaDe("PORCENTAJE_MUERTOS_PARA_FINALIZAR", "una oleada");
    o.iPorcentaje = pPorc->GetInt();
    const CMsb* pEvento = w->GetTagged("EVENTO_PARA_INICIAR");
    if (!pEvento) return FaltaDe("EVENTO_PARA_INICIAR", "una oleada");
    o.iEvento = CodigoEvento(pEvento->GetStringPtr());
    const CMsb* pTanques = w->GetTagged("TANQUES");
    for (int32_t k = 0, m = pTanques ? pTanques->GetNumIndexed() : 0; k < m; ++k) {
      const CMsb* t = pTanques->GetIndexed(k);
      TTanque tq;
      const CMsb* pToken = t ? t->GetTagged("TOKEN") : nullptr;
      if (!pToken) return FaltaDe("TOKEN", "un tanque de una oleada");
      LeeTexto(pToken, tq.szToken);
      const CMsb* pAct = t->GetTagged("EVENTO_ACTIVACION");
      if (!pAct) return FaltaDe("EVENTO_ACTIVACION", "un tanque de una oleada");
      tq.iEvento = CodigoEvento(pAct->GetStringPtr());
      const CMsb* pRetardo = t->GetTagged("RETARDO_ACTIVACION");
      if (!pRetardo) return FaltaDe("RETARDO_ACTIVACION", "un tanque de una oleada");
      tq.iTicks = pRetardo->GetInt();
      // Zero is reported because TickOleadas counts down only delays above zero: with 0 the
      // activation event of the tank would never be launched.
      if (tq.iTicks == 0) GLOG("ERR: el retardo de activaci\xF3n del tanque: %s de una oleada es 0\n", tq.szToken);
      o.tanques.push_back(tq);
    }
    // Without the key the limit is -1, which TickOleadas neither counts down nor takes as expired,
    // so only beating the wave can end it.
    o.iTiempo = w->GetIntDef("TIEMPO_FINALIZAR", -1);
    m_Oleadas.push_back(std::move(o));
  }
  return true;
}

// Links the names read by Init to the running world. A group that does not exist is logged and the
// mission goes on: the flight treats it as already gone, and a wave treats it as having no
// members.
void CIntendenciaLocalDV::PrimerTick() {
  if (!GrupoDe(m_szGrupoNorte, &m_iGrupoNorte))
    GLOG("ERR: el grupo de huida norte: %s de la intendencia local no existe.\n", m_szGrupoNorte);
  if (!GrupoDe(m_szGrupoSur, &m_iGrupoSur)) GLOG("ERR: el grupo de huida sur: %s de la intendencia local no existe.\n", m_szGrupoSur);
  for (TOleada& o : m_Oleadas) {
    if (!GrupoDe(o.szGrupo, &o.iGrupo)) GLOG("ERR: el grupo de oleada: %s de la intendencia local no existe.\n", o.szGrupo);
    for (TTanque& t : o.tanques) t.pBicho = g_pMundo ? g_pMundo->GetBicho(t.szToken, true) : nullptr;
  }
  if (!g_pMundo) return;
  const CLista<IBicho*>& l = g_pMundo->m_lBichos.m_Lista;
  // Every scripted ally except the one whose token is m_szDuve joins m_Chusma, so his death does
  // not alter the percentage of survivors.
  for (auto* n = l.Primero(); n; n = l.Siguiente(n))
    if (IBicho* p = n->m_Elemento; p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_ALIADO_SCRIPT && !IgualesSinCaso(p->m_szToken, m_szDuve))
      m_Chusma.Mete(p);
}

// The save holds tokens and not pointers, so the tanks and both unit lists are matched with the
// loaded world here. Until then every tank pointer is null and would count as dead.
void CIntendenciaLocalDV::PostCarga() {
  m_Chusma.Resuelve();
  m_Restantes.Resuelve();
  for (TOleada& o : m_Oleadas)
    for (TTanque& t : o.tanques) t.pBicho = g_pMundo ? g_pMundo->GetBicho(t.szToken, true) : nullptr;
}

// iFlag is one of the FL_ positions in m_aiFlags, not the index of the flag in the manager.
void CIntendenciaLocalDV::PonFlag(int32_t iFlag) {
  CIntendencia* pInt = IntendenciaActiva();
  if (pInt && pInt->GetFlags()) pInt->GetFlags()->SetValor(m_aiFlags[iFlag], true);
}

void CIntendenciaLocalDV::Secuencia(const char* szNombre) {
  CIntendencia* pInt = IntendenciaActiva();
  if (pInt && pInt->GetInfoJug()) pInt->GetInfoJug()->EjecutaSecuenciaPorNombre(szNombre);
}

bool CIntendenciaLocalDV::EnZona(const IBicho* pBicho, int32_t iZona) const {
  CIntendencia* pInt = IntendenciaActiva();
  return pInt && pInt->GetZonas() && pInt->GetZonas()->BichoEnZona(pBicho, iZona);
}

// Shares the scripted Germans between the two fleeing groups, launches the flight event and moves
// to the next state. The units change group before the event goes out, so whatever answers it
// finds the groups complete.
void CIntendenciaLocalDV::ActivaHuida() {
  GestorGruposScript* g = GestorGruposScript::Actual();
  if (g && g_pMundo) {
    const CLista<IBicho*>& l = g_pMundo->m_lBichos.m_Lista;
    for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
      auto* p = dynamic_cast<CBicho*>(n->m_Elemento);
      if (!p || p->m_eTipoInfoEspecial != INFO_ESPECIAL_ALEMAN_SCRIPT) continue;
      const int32_t s = p->m_iEscenario;
      // North is decided first, by zone or by scenario, and wins even for a unit that also stands
      // in the reserve zone. The others go south, except those in the reserve zone or in the
      // scenario that does not flee, which keep their group.
      const bool bNorte = EnZona(p, m_aiZonas[Z_NORTE]);
      if (bNorte || s == m_iEscHuyenNorte)
        g->PasaBichoAGrupo(p, m_szGrupoNorte);
      else if (!EnZona(p, m_aiZonas[Z_RESERVA]) && s != m_iEscNoHuyen)
        g->PasaBichoAGrupo(p, m_szGrupoSur);
    }
  }
  if (CIntendencia* pInt = IntendenciaActiva()) pInt->LanzaEvento(m_aiEventos[EV_HUIDA]);
  m_iEstado = ESPERANDO_FINALIZAR_HUIDA;
  Secuencia("ESPERAR_HUIDA_ALEMANES");
}

// m_iOleadaActual must already be a valid index; both callers check that against the size of the
// list.
void CIntendenciaLocalDV::EmpiezaOleada() {
  TOleada& o = m_Oleadas[size_t(m_iOleadaActual)];
  if (CIntendencia* pInt = IntendenciaActiva()) pInt->LanzaEvento(o.iEvento);
  m_iTicksOleada = o.iTiempo;
  const GrupoScript* pGrupo = GrupoDe(o.szGrupo);
  // The number of living members at which the wave counts as beaten. With 75 percent to be killed
  // in a group of 10 it is 25 * 10 / 100 = 2, rounded down from 2.5. Multiplying first matters, as
  // 25 / 100 alone would be 0 in integers.
  o.iUmbralVivos = (100 - o.iPorcentaje) * (pGrupo ? pGrupo->GetMiembros().GetNum() : 0) / 100;
}

// One step of the current wave: tank delays, time limit, then the test for its end. The delays of
// later waves do not move until their turn comes.
void CIntendenciaLocalDV::TickOleadas() {
  if (m_iOleadaActual < 0 || m_iOleadaActual >= int32_t(m_Oleadas.size())) return;
  TOleada& o = m_Oleadas[size_t(m_iOleadaActual)];
  for (TTanque& t : o.tanques)
    if (t.iTicks > 0 && --t.iTicks == 0)
      if (CIntendencia* pInt = IntendenciaActiva()) pInt->LanzaEvento(t.iEvento);
  if (m_iTicksOleada > 0) --m_iTicksOleada;
  // A limit of 1 or of 0 is over on the wave's first tick; a negative one is never reached.
  const bool bTiempo = m_iTicksOleada == 0;
  bool bTanques = true;
  for (const TTanque& t : o.tanques) bTanques = bTanques && MuertoOMuriendo(t.pBicho);
  const GrupoScript* pGrupo = GrupoDe(o.szGrupo);
  // Beating the wave takes both conditions: all its tanks dead or dying, which holds at once for a
  // wave with no tanks, and the group at or below its threshold. Running out of time ends it
  // without either.
  const bool bVencida = bTanques && (pGrupo ? pGrupo->GetMiembros().CuentaVivos() : 0) <= o.iUmbralVivos;
  if (!bVencida && !bTiempo) return;
  // After the last wave the index is left equal to the number of waves, a value the load has to
  // accept.
  if (++m_iOleadaActual < int32_t(m_Oleadas.size())) return EmpiezaOleada();
  if (g_pMundo) {
    const CLista<IBicho*>& l = g_pMundo->m_lBichos.m_Lista;
    for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
      IBicho* p = n->m_Elemento;
      // Gathers the living scripted Germans who still have to be dealt with. Those in the southern
      // flight zone or in the reserve zone are left out and do not delay the end of the mission.
      if (!p || p->m_eTipoInfoEspecial != INFO_ESPECIAL_ALEMAN_SCRIPT || MuertoOMuriendo(p)) continue;
      if (EnZona(p, m_aiZonas[Z_HUIDA_SUR]) || EnZona(p, m_aiZonas[Z_RESERVA])) continue;
      // As the mission was written: the index is compared with whether the unit stands in scenario 0.
      if (m_iEscNoHuyen == (p->m_iEscenario == 0 ? 1 : 0)) m_Restantes.Mete(p);
    }
  }
  m_iEstado = ESPERANDO_ANIQUILACION;
}

void CIntendenciaLocalDV::Tick() {
  // Checked on every tick and in every state, before the state's own step, so the flag is set
  // again for as long as the condition holds.
  if (m_Chusma.m_iVivos <= ChusmaRequerida(m_iPorcentajeChusma, int32_t(m_Chusma.m_Entradas.size()))) PonFlag(FL_CHUSMA_MUERTOS);
  switch (m_iEstado) {
    case ESPERANDO_ACTIVAR_HUIDA:
      // Asked for on every tick while both conditions last. SOLO_UNA_VEZ is true unless the record
      // says otherwise, and EjecutaSecuencia then lets it act only the first time.
      if (m_bCodigos && m_bDuveCurado) Secuencia(kSecuenciaDuve);
      if (m_bActivarHuida) ActivaHuida();
      break;
    case ESPERANDO_FINALIZAR_HUIDA: {
      const GrupoScript* pNorte = GrupoDe(m_szGrupoNorte);
      const GrupoScript* pSur = GrupoDe(m_szGrupoSur);
      // A group that does not exist counts as gone. Both results are kept in members because the
      // debug page shows them and the save stores them.
      m_bHuidoNorte = !pNorte || pNorte->GetMiembros().TodosVivosEnZona(m_aiZonas[Z_HUIDA_NORTE]);
      m_bHuidoSur = !pSur || pSur->GetMiembros().TodosVivosEnZona(m_aiZonas[Z_HUIDA_SUR]);
      if (!m_bHuidoNorte || !m_bHuidoSur) break;
      m_iEstado = ESPERANDO_ACTIVAR_OLEADAS;
      if (CIntendencia* pInt = IntendenciaActiva()) pInt->LanzaEvento(CodigoEvento("HUTE"));
      break;
    }
    case ESPERANDO_ACTIVAR_OLEADAS:
      // Evento only sets this flag; the invasion itself starts here, on a later Tick.
      if (!m_bRadioAliado) break;
      if (CIntendencia* pInt = IntendenciaActiva(); pInt && pInt->GetScore()) pInt->GetScore()->FinPeriodoSinDisparo();
      // Has to come before EmpiezaOleada, which works out its threshold from the members the first
      // group has at that moment.
      if (GestorGruposScript* g = GestorGruposScript::Actual(); g && !m_Oleadas.empty())
        g->PasaVivosDeGrupo(m_Oleadas[0].szGrupo, m_szGrupoNorte);
      m_iEstado = ESPERANDO_FIN_OLEADAS;
      m_iOleadaActual = 0;
      if (!m_Oleadas.empty()) EmpiezaOleada();
      if (GestorMusicaJuego* pMusica = g_pJuego ? g_pJuego->GetGestorMusicaJuego() : nullptr) pMusica->TocaMusica("INVASION");
      break;
    case ESPERANDO_FIN_OLEADAS:
      // With no waves there is nothing to play: the next state follows at once, and m_Restantes is
      // not filled on this path.
      if (m_Oleadas.empty()) {
        m_iEstado = ESPERANDO_ANIQUILACION;
        break;
      }
      TickOleadas();
      break;
    case ESPERANDO_ANIQUILACION:
      // The limit itself is enough: with a maximum of 3, four survivors keep the mission waiting
      // and three complete it.
      if (m_Restantes.m_iVivos > m_iMaxAlemanesFinal) break;
      PonFlag(FL_MISION_CUMPLIDA);
      m_iEstado = MISION_CUMPLIDA;
      break;
    default: break;
  }
}

// A code counts only in the state that expects it; the codes, the cure and the radio calls are
// dropped if they arrive at another time. The briefing event is the exception and is noted in any
// state.
void CIntendenciaLocalDV::Evento(int32_t iCodigo) {
  if (m_iEstado == ESPERANDO_ACTIVAR_HUIDA) {
    if (iCodigo == CodigoEvento("COCO")) {
      m_bCodigos = 1;
      Secuencia("CONSEGUIR_CODIGOS");
    } else if (iCodigo == CodigoEvento("CUDV")) {
      m_bDuveCurado = 1;
      Secuencia("CURAR_DUVE");
    } else if (iCodigo == m_aiEventos[EV_RADIO_DUVE]) {
      // The radio call starts the flight only with the codes obtained and Duve cured. An earlier
      // call is not remembered, so it has to come again.
      if (m_bCodigos && m_bDuveCurado) ActivaHuida();
    } else if (iCodigo == CodigoEvento("EVU1") && m_bActivarHuidaConTeclas) {
      ActivaHuida();
    }
  } else if (m_iEstado == ESPERANDO_ACTIVAR_OLEADAS &&
             (iCodigo == m_aiEventos[EV_RADIO_ALIADO] || iCodigo == CodigoEvento("EVU1"))) {
    m_bRadioAliado = 1;
    Secuencia("INVASION");
  }
  if (iCodigo == m_aiEventos[EV_BRIEFING]) m_bBriefingLanzado = 1;
}

// Both lists are told, because the allies are in one and the last Germans in the other.
void CIntendenciaLocalDV::MuerteBicho(IBicho* pBicho) {
  m_Chusma.NotificaMuerte(pBicho);
  m_Restantes.NotificaMuerte(pBicho);
}

// ---- Saved form ----

int32_t CIntendenciaLocalDV::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // Comes before the header because it clears m_bInicializado, which the header then sets. When
  // the saved flag is 0 the load stops there and leaves a blank object.
  if (!bGraba) Resetea();
  if (!GrabaCargaCabecera(c, bGraba)) return 1;
  if (!m_bInicializado) return 0;
  uint8_t relleno = 0;
  c.Byte(m_bHuidoNorte), c.Byte(m_bHuidoSur), c.Byte(m_bBriefingLanzado), c.Byte(relleno);
  c.Byte(m_bRadioAliado), c.Byte(m_bCodigos), c.Byte(m_bDuveCurado), c.Byte(relleno);
  // A local copy, so that a loaded count reaches m_Oleadas only after the checks below.
  int32_t nOleadas = int32_t(m_Oleadas.size());
  // The order of this list is the order in the stream: 24 values of 4 bytes. Moving or adding one
  // changes the layout for saving and loading alike.
  for (int32_t* p : {&m_iPorcentajeChusma, &m_aiFlags[0], &m_aiFlags[1], &m_aiFlags[2], &m_aiFlags[3], &m_aiEventos[0],
                     &m_aiEventos[1], &m_aiEventos[2], &m_aiEventos[3], &m_iGrupoNorte, &m_iGrupoSur, &nOleadas,
                     &m_iOleadaActual, &m_iMaxAlemanesFinal, &m_iEstado, &m_aiZonas[0], &m_aiZonas[1], &m_aiZonas[2],
                     &m_aiZonas[3], &m_aiZonas[4], &m_iSecuenciaDuve, &m_iEscNoHuyen, &m_iEscHuyenNorte, &m_iTicksOleada})
    c.I32(*p);
  c.Bytes(m_szGrupoNorte, 32), c.Bytes(m_szGrupoSur, 32), c.Bytes(m_szDuve, 32);
  m_szGrupoNorte[31] = m_szGrupoSur[31] = m_szDuve[31] = '\0';
  uint32_t uOleadas = nOleadas > 0 ? 1u : 0u;
  c.U32(uOleadas);
  if (!c.Bien()) return 1;
  // A wave has four numbers, 32 bytes of name, the group index and the tank count, 16 + 32 + 4 + 4
  // = 56, plus 4 for the presence word. A tank has 32 bytes of token and two numbers, 40.
  constexpr size_t kBytesOleada = 56 + 4, kBytesTanque = 40;
  if (!bGraba) {
    // The count has to agree with the presence word and pass CuentaCabe before anything is
    // allocated. The current index may equal the count, which is how it stands once the last wave
    // is over: 2 is accepted with two waves, 3 is not.
    if (nOleadas < 0 || (nOleadas > 0) != (uOleadas != 0) || !c.CuentaCabe(nOleadas, kBytesOleada) ||
        m_iOleadaActual < 0 || m_iOleadaActual > nOleadas) {
      GLOG("ERR: Seccion MUND: intendencia local DV: %d oleadas, la actual %d\n", nOleadas, m_iOleadaActual);
      return 1;
    }
    m_Oleadas.assign(size_t(nOleadas), TOleada{});
  }
  for (TOleada& o : m_Oleadas) {
    int32_t nTanques = int32_t(o.tanques.size());
    c.I32(o.iTiempo), c.I32(o.iPorcentaje), c.I32(o.iUmbralVivos), c.I32(o.iEvento);
    c.Bytes(o.szGrupo, 32);
    o.szGrupo[31] = '\0';
    c.I32(o.iGrupo), c.I32(nTanques);
    uint32_t uTanques = nTanques > 0 ? 1u : 0u;
    c.U32(uTanques);
    if (!c.Bien()) return 1;
    if (!bGraba) {
      // The same checks for each wave, since its tank count also comes from the stream. A failure
      // returns with the earlier waves already loaded.
      if (nTanques < 0 || (nTanques > 0) != (uTanques != 0) || !c.CuentaCabe(nTanques, kBytesTanque)) {
        GLOG("ERR: Seccion MUND: intendencia local DV: una oleada de %d tanques\n", nTanques);
        return 1;
      }
      o.tanques.assign(size_t(nTanques), TTanque{});
    }
    for (TTanque& t : o.tanques) {
      c.Bytes(t.szToken, 32);
      t.szToken[31] = '\0';
      // The remaining delay is saved, not the original one, so a tank continues its countdown
      // where it was. Its pointer waits for PostCarga.
      c.I32(t.iEvento), c.I32(t.iTicks);
    }
  }
  c.Byte(m_bActivarHuida), c.Byte(m_bActivarHuidaConTeclas);
  if (!c.Bien()) return 1;
  // The two unit lists close the section and write themselves to the same stream; the second is
  // skipped if the first fails.
  return m_Chusma.grabacarga(bGraba, pStream) == 0 && m_Restantes.grabacarga(bGraba, pStream) == 0 ? 0 : 1;
}

void CIntendenciaLocalDV::DebugInfo(DebugTraceList* pLista) const {
  if (!pLista) return;
  std::string s;
  constexpr size_t kMax = 8192;
  const int32_t nChusma = int32_t(m_Chusma.m_Entradas.size());
  // The share of living units is guarded against an empty list, which would divide by zero. It is
  // rounded down: 7 of 9 shows as 77.
  AnadeDebug(s, kMax,
             "PorcChusmaDebeSobrevivir: %d  CantChusmaDebenSobrevivir: %d \nPorcChusmaVivos: %d    CantChusmaVivos: %d\n"
             "CantChusma: %d  YaLanzadoBriefingIntermedio: %s\nEstado Misi\xF3n: %s\nSoloFaltaQueLlameDuve: %s   "
             "EvRadioAli(seg): %s\n",
             m_iPorcentajeChusma, ChusmaRequerida(m_iPorcentajeChusma, nChusma),
             nChusma > 0 ? m_Chusma.m_iVivos * 100 / nChusma : 0, m_Chusma.m_iVivos, nChusma, SiNo(m_bBriefingLanzado),
             NombreEstado(m_iEstado), SiNo(m_bCodigos && m_bDuveCurado), SiNo(m_bRadioAliado));
  // Writes the title even when the group does not exist, so the page keeps its headings.
  auto Grupo = [&](const char* szTitulo, const char* szNombre, int32_t iZona) {
    const GrupoScript* g = GrupoDe(szNombre);
    AnadeDebug(s, kMax, "%s", szTitulo);
    if (g) AnadeDebug(s, kMax, "%s", g->GetMiembros().NombresVivosFueraDeZona(iZona).c_str());
  };
  if (m_iEstado == ESPERANDO_FINALIZAR_HUIDA) {
    AnadeDebug(s, kMax, "Ha Huido El GrupoNorte: %s  Ha Huido el Sur: %s\n", SiNo(m_bHuidoNorte), SiNo(m_bHuidoSur));
    Grupo("-----LOS QUE FALTAN POR HUIR DEL NORTE:-----\n", m_szGrupoNorte, m_aiZonas[Z_HUIDA_NORTE]);
    Grupo("----LOS QUE FALTAN POR HUIR DEL SUR:----\n", m_szGrupoSur, m_aiZonas[Z_HUIDA_SUR]);
    for (auto [szTitulo, szNombre] : {std::pair{"NORTE:\n", m_szGrupoNorte}, {"SUR:\n", m_szGrupoSur}}) {
      AnadeDebug(s, kMax, "%s", szTitulo);
      if (const GrupoScript* g = GrupoDe(szNombre)) AnadeDebug(s, kMax, "%s", g->GetMiembros().DebugInfo().c_str());
    }
  } else if (m_iEstado == ESPERANDO_FIN_OLEADAS && m_iOleadaActual < int32_t(m_Oleadas.size())) {
    const TOleada& o = m_Oleadas[size_t(m_iOleadaActual)];
    const GrupoScript* g = GrupoDe(o.szGrupo);
    int32_t nTanques = 0;
    // Counts the tanks still standing with the same test that TickOleadas uses, so an unresolved
    // tank is not counted as left.
    for (const TTanque& t : o.tanques) nTanques += MuertoOMuriendo(t.pBicho) ? 0 : 1;
    AnadeDebug(s, kMax, "Oleada act: %d Alemanes: %d Timer: %d AlemanesParaFin: %d\n            Grupo: %s  TanquesQuedan: %d\n",
               m_iOleadaActual, g ? g->GetMiembros().CuentaVivos() : 0, m_iTicksOleada, o.iUmbralVivos, o.szGrupo, nTanques);
  } else if (m_iEstado == ESPERANDO_ANIQUILACION) {
    AnadeDebug(s, kMax, "Alemanes Restantes MisionCumplida:   debe haber<=: %d\n", m_iMaxAlemanesFinal);
    AnadeDebug(s, kMax, "Lista:");
    m_Restantes.DebugInfo(s, kMax, "");
  }
  pLista->AddEntry("LOCAL DUVE", "", s.c_str());
}
