/*
 * Decides when a mission is won or lost and which message tells the player. Init reads the
 * conditions, PrimerTick turns tokens into unit pointers, and MuerteBicho counts destroyed targets
 * as deaths are reported. On each tick Run has Evalua rebuild the state bytes, Decide choose a
 * message id from them, and PreparaMensaje send its row at once or leave it pending in a single
 * delayed slot. GrabaCarga saves tokens but no pointers, so PostCarga must follow a load.
 */
#include "Juego/Intendencia/Int_FinalMision.h"

#include <algorithm>
#include <cstring>

#include "Base/GestorStr.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Msb/NivelDificultad.h"
#include "Base/Texto.h"
#include "Juego/Geometria/ZonasIntendencia.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Intendencia/Int_Flags.h"
#include "Juego/Intendencia/Int_Utils.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Utils/CampoGrabacarga.h"

namespace {
// Packs four characters into one word, the first in the highest byte: "IT04" gives 0x49543034. The
// array reference of five accepts only literals of four characters plus the terminator.
constexpr uint32_t Id(const char (&sz)[5]) {
  return uint32_t(uint8_t(sz[0])) << 24 | uint32_t(uint8_t(sz[1])) << 16 | uint32_t(uint8_t(sz[2])) << 8 |
         uint8_t(sz[3]);
}
using M = TMensajeIntendencia;
constexpr int32_t F = M::FALLADA, N = M::MENSAJE;

bool Muerto(const IBicho* p) { return p && (p->m_uFlagsBicho & FL_BICHO_MUERTO); }

// The vehicle a unit sits in, through the world's service.
IBicho* HabitaculoDe(const IBicho* p) {
  return p && g_ServiciosMundo.fnHabitaculoDentro ? g_ServiciosMundo.fnHabitaculoDentro(p) : nullptr;
}
}  // namespace

// Columns follow the struct: id, text, priority, type, delay in ticks, then accumulable, only
// once, mission text and prepared. Ids are not row numbers: id 3 is in row 9. Id 8 must stay in
// row 8, because Evalua writes its text there by index.
const std::array<TMensajeIntendencia, CFinalMision::NUM_MENSAJES> CFinalMision::s_aMensajes = {{
    {0, Id("IT00"), 0, N, 0, 0, 0, 0, 0},
    {1, Id("IT01"), 0, N, 150, 0, 1, 0, 0},
    {4, Id("IT04"), 0, N, 100, 0, 1, 0, 0},
    {6, Id("IT06"), 1, N, 100, 1, 1, 0, 0},
    {2, Id("IT02"), 2, N, 100, 0, 1, 0, 0},
    {5, Id("IT05"), 3, F, 0, 0, 1, 0, 0},
    {9, Id("IT07"), 3, M::CUMPLIDA, 0, 0, 1, 0, 0},
    {7, Id("IT06"), 3, F, 100, 0, 1, 0, 0},
    {8, Id("----"), 4, N, 100, 1, 1, 1, 0},
    {3, Id("IT03"), 5, F, 100, 1, 1, 0, 0},
    {10, Id("IT08"), 3, M::CUMPLIDA_3, 100, 1, 1, 0, 0},
    {11, Id("IT09"), 3, M::CUMPLIDA_3, 100, 1, 1, 0, 0},
}};

// ---- Demo mode ----

int32_t CModoDemo::Init(const CMsb* p) {
  *this = CModoDemo{};
  m_bHayModoDemo = p && p->GetBoolDef("HAYMODODEMO", false) ? 1 : 0;
  if (m_bHayModoDemo) {
    m_iTiempoDemo = p->GetIntDef("TIEMPODEMO", 0);
    if (const CMsb* e = p->GetTagged("EVENTOALINICIO")) {
      char sz[8] = {};
      e->GetString(sz, 5);
      m_iEvento = CodigoEvento(sz);
      m_bHayEvento = 1;
    }
  }
  // Set even when the record is null or asks for no demo, so it tells that Init ran and not that a
  // demo exists.
  m_bInicializado = 1;
  return 0;
}

void CModoDemo::Inicia() {
  if (m_bHayEvento)
    if (CIntendencia* p = IntendenciaActiva()) p->LanzaEvento(m_iEvento);
  // From here on CFinalMision::Run skips Decide, so no further ending is chosen while the demo
  // runs.
  m_bEnMarcha = 1;
  m_iTicksRestantes = m_iTiempoDemo;
}

// The same calls serve saving and loading, so their order is the format: five bytes, three of
// padding and three words, 20 bytes in all.
void CModoDemo::GrabaCarga(CCampoGrabacarga& c) {
  uint8_t relleno[3] = {0, 0, 0};
  c.Byte(m_bInicializado), c.Byte(m_bEnMarcha), c.Byte(m_bTerminado), c.Byte(m_bHayModoDemo), c.Byte(m_bHayEvento);
  c.Bytes(relleno, 3), c.I32(m_iTiempoDemo), c.I32(m_iTicksRestantes), c.I32(m_iEvento);
}

// ---- End of mission ----

void CFinalMision::Libera() {
  *this = CFinalMision{};
}

int32_t CFinalMision::Init(const CMsb* p, const CFlagsIntendencia& flags, const CZonasIntendencia& zonas) {
  // Starting from a fresh object also restores the message rows from s_aMensajes, clearing the
  // prepared marks and the text put into row 8 by an earlier mission.
  Libera();
  m_bInicializado = 1;
  if (!p) return 0;  // no FINMISION: inactive
  // The mere presence of the tag switches the logic off, whatever its value; the rest of the
  // record is still read.
  m_bActivo = p->GetTagged("DESACTIVAR_FINMISION") ? 0 : 1;
  if (const CMsb* v = p->GetTagged("VEHICULOHUIDA")) {
    v->GetString(m_Vehiculo.szToken, sizeof m_Vehiculo.szToken);
    m_bHayVehiculoHuida = 1;
  }
  if (const CMsb* o = p->GetTagged("OBJETIVOS_ESPECIALES")) {
    if (const CMsb* a = o->GetTagged("FLAGS_ABORTADOS")) {
      const int32_t n = a->GetNumIndexed();
      if (n % 2) GLOG("ERR: mal configurada en intendencia la lista de flags y mensajes de OBES abortados.\n");
      // Items come in pairs of flag name and text id. With five items, k takes 0 and 2 and the
      // fifth is ignored; pairs beyond MAX_ABORTADOS are dropped.
      for (int32_t k = 0; k + 1 < n && m_nAbortados < MAX_ABORTADOS; k += 2) {
        const CMsb* pFlag = a->GetIndexed(k);
        const CMsb* pTexto = a->GetIndexed(k + 1);
        // A flag that is not found keeps its slot as -1, so flags and texts stay aligned; Evalua
        // skips such slots.
        m_aiFlagsAbortados[size_t(m_nAbortados)] =
            pFlag && pFlag->GetStringPtr() ? flags.BuscaFlag(pFlag->GetStringPtr()) : -1;
        char sz[8] = {};
        if (pTexto) pTexto->GetString(sz, 5);
        m_auTextosAbortados[size_t(m_nAbortados)] = CGestorStr::EmpaquetaId(sz);
        ++m_nAbortados;
      }
    }
    if (const CMsb* c = o->GetTagged("FLAG_CONSEGUIDO"); c && c->GetStringPtr())
      m_iFlagConseguido = flags.BuscaFlag(c->GetStringPtr());
  }
  if (const CMsb* z = p->GetTagged("ZONA_HUIDA"); z && z->GetStringPtr())
    m_iZonaHuida = zonas.BuscaZona(z->GetStringPtr(), true);
  if (const CMsb* o = p->GetTagged("OBJETIVOS"))
    for (int32_t k = 0, n = o->GetNumIndexed(); k < n; ++k) {
      TBichoFinal t;
      if (const CMsb* e = o->GetIndexed(k)) e->GetString(t.szToken, sizeof t.szToken);
      m_Targets.push_back(t);
    }
  if (const CMsb* v = p->GetTagged("BICHOSVIP"))
    for (int32_t k = 0, n = v->GetNumIndexed(); k < n; ++k) {
      TBichoFinal t;
      if (const CMsb* e = v->GetIndexed(k)) {
        e->GetStringDef("BICHO", t.szToken, sizeof t.szToken, "");
        t.bTieneQueHuir = e->GetIntDef("TIENEQUEHUIR", 0) == 1 ? 1 : 0;
      }
      m_Vips.push_back(t);
    }
  return 0;
}

// Every named unit found by token; the first missing one is reported (and, when bApaga, turns
// the logic off and stops).
bool CFinalMision::ResuelveTodos(bool bApaga) {
  bool bTodos = true;
  auto busca = [&](TBichoFinal& t) {
    // With bApaga one missing unit is enough to stop, as the logic is switched off anyway. After a
    // load the search goes on, so the units that do exist get their pointers back.
    if (!bTodos && bApaga) return;
    t.pBicho = g_pMundo ? g_pMundo->GetBicho(t.szToken, false) : nullptr;
    if (t.pBicho) return;
    GLOG("ERR: NO SE HA ENCONTRADO UN BICHO EN FINAL MISION DE INTENDENCIA\n");
    bTodos = false;
  };
  if (m_bHayVehiculoHuida) busca(m_Vehiculo);
  for (TBichoFinal& t : m_Vips) busca(t);
  for (TBichoFinal& t : m_Targets) busca(t);
  if (!bTodos && bApaga) m_bActivo = 0;
  return bTodos;
}

void CFinalMision::PrimerTick() {
  if (m_bActivo) ResuelveTodos(true);
}

// Runs even for an inactive logic and leaves m_bActivo as loaded.
void CFinalMision::PostCarga() { ResuelveTodos(false); }

void CFinalMision::MuerteBicho(const IBicho* pBicho) {
  if (!m_bActivo || m_nTargetsDestruidos >= int32_t(m_Targets.size()) || !pBicho) return;
  for (const TBichoFinal& t : m_Targets)
    if (t.pBicho == pBicho) {
      // Nothing marks which target was counted, so each death must be reported only once. The
      // early exit above keeps the count from passing the number of targets.
      ++m_nTargetsDestruidos;
      return;
    }
}

void CFinalMision::Run(const CFlagsIntendencia& flags, const CZonasIntendencia& zonas, CModoDemo& demo) {
  if (!m_bActivo) return;
  // The state is computed even while the demo runs; only the decision is held back.
  Evalua(flags, zonas);
  if (!demo.m_bEnMarcha) Decide(demo);
  if (!m_bHayMsgRetardado) return;
  // The count already drops in the tick that prepared the message: a delay of 100 becomes 99 at
  // once, and the message goes out in the 100th call counting that one.
  if (--m_iTiempoRetardo > 0) return;
  m_Acumulados.clear();
  m_bHayMsgRetardado = 0;
  Envia(m_nMsgRetardado);
}

void CFinalMision::Evalua(const CFlagsIntendencia& flags, const CZonasIntendencia& zonas) {
  auto enZona = [&](const IBicho* p) { return m_iZonaHuida < 0 || zonas.BichoEnZona(p, m_iZonaHuida); };
  // The "all" bytes start at 1 and a single exception clears them. An empty VIP list therefore
  // leaves m_bTodosVipMuertos at 1, which is why Decide checks for VIPs before using it.
  m_bTodosVipMuertos = 1, m_bAlgunVipMuerto = 0;
  for (const TBichoFinal& v : m_Vips) {
    if (Muerto(v.pBicho))
      m_bAlgunVipMuerto = 1;
    else
      m_bTodosVipMuertos = 0;
  }
  m_bVehiculoDestruido = m_bAlgunVipEnLugarHuida = m_bTodosVipsEnLugarHuida = m_bAlgunVipEnVehiculo = 0;
  m_bTodosVipsEnVehiculo = m_bVehiculoEnLugarHuida = m_bTodosVipsEnZonaHuida = 0;
  m_bDespreocupadoOBES = m_bOBESAbortados = m_bOBESConseguidos = 0;
  if (m_bHayVehiculoHuida) {
    m_bTodosVipsEnVehiculo = 1;
    m_bVehiculoDestruido = Muerto(m_Vehiculo.pBicho) ? 1 : 0;
    for (const TBichoFinal& v : m_Vips) {
      // Only VIPs that must escape count here. If none must, m_bTodosVipsEnVehiculo stays 1 and
      // m_bAlgunVipEnVehiculo stays 0.
      if (!v.bTieneQueHuir) continue;
      // The vehicle pointer is tested first because HabitaculoDe gives null for a VIP outside any
      // vehicle, and two nulls would compare as being aboard.
      if (m_Vehiculo.pBicho && HabitaculoDe(v.pBicho) == m_Vehiculo.pBicho)
        m_bAlgunVipEnVehiculo = 1;
      else
        m_bTodosVipsEnVehiculo = 0;
    }
    m_bVehiculoEnLugarHuida = m_iZonaHuida < 0 || zonas.BichoEnZona(m_Vehiculo.pBicho, m_iZonaHuida) ? 1 : 0;
    // Being aboard counts as having arrived only while the vehicle is intact and in the escape
    // zone; otherwise both arrival bytes stay 0.
    if (!m_bVehiculoDestruido && m_bVehiculoEnLugarHuida) {
      m_bTodosVipsEnLugarHuida = m_bTodosVipsEnVehiculo;
      m_bAlgunVipEnLugarHuida = m_bAlgunVipEnVehiculo;
    }
  } else {
    m_bTodosVipsEnLugarHuida = 1;
    for (const TBichoFinal& v : m_Vips) {
      if (!v.bTieneQueHuir) continue;
      if (enZona(v.pBicho))
        m_bAlgunVipEnLugarHuida = 1;
      else
        m_bTodosVipsEnLugarHuida = 0;
    }
  }
  m_bTodosVipsEnZonaHuida = 1;
  // Unlike enZona, a mission without an escape zone counts here as not being in it, so the byte
  // falls to 0 as soon as one VIP has to escape.
  for (const TBichoFinal& v : m_Vips)
    if (v.bTieneQueHuir && !(m_iZonaHuida >= 0 && zonas.BichoEnZona(v.pBicho, m_iZonaHuida))) m_bTodosVipsEnZonaHuida = 0;
  // Stops at the first raised flag, so the earliest pair in the list wins and its text is the one
  // left in row 8 for Decide's message 8.
  for (int32_t k = 0; k < m_nAbortados && !m_bOBESAbortados; ++k) {
    const int32_t iFlag = m_aiFlagsAbortados[size_t(k)];
    if (iFlag < 0) continue;
    m_bOBESAbortados = flags.GetValor(iFlag) ? 1 : 0;
    m_aMensajes[8].uIdTexto = m_auTextosAbortados[size_t(k)];
  }
  if (m_iFlagConseguido >= 0) m_bOBESConseguidos = flags.GetValor(m_iFlagConseguido) ? 1 : 0;
  // Without a configured flag the special objectives do not hold back the victory.
  m_bDespreocupadoOBES = m_iFlagConseguido >= 0 ? m_bOBESConseguidos : 1;
  // With no targets listed this is 0 == 0, so the objectives count as met from the start.
  m_bObjetivosCumplidos = m_nTargetsDestruidos == int32_t(m_Targets.size()) ? 1 : 0;
  // Has to come after the VIP loop. On FACIL the loss of some VIPs is ignored, but
  // m_bTodosVipMuertos is untouched, so losing all of them still fails the mission.
  if (GetNivelDificultad() == FACIL) m_bAlgunVipMuerto = 0;
}

void CFinalMision::Decide(CModoDemo& demo) {
  // The order of the tests is their precedence: aborted objectives come before everything and are
  // the only case handled without VIPs.
  if (m_bOBESAbortados) {
    PreparaMensaje(8);
  } else if (!m_Vips.empty()) {
    if (m_bTodosVipMuertos) {
      PreparaMensaje(3);
    } else if (m_bAlgunVipMuerto) {
      PreparaMensaje(2);
      m_bAvisadoVipMuerto = 1;
    } else if (m_bVehiculoDestruido && !m_bAvisadoVehiculoDestruido && !m_bAvisadoVipMuerto) {
      PreparaMensaje(6);
    } else if (m_bTodosVipsEnLugarHuida && m_bObjetivosCumplidos && m_bDespreocupadoOBES) {
      // In demo mode the victory raises the demo's event instead of preparing message 9.
      if (demo.m_bHayModoDemo)
        demo.Inicia();
      else
        PreparaMensaje(9);
    } else if (m_bTodosVipsEnLugarHuida && !m_bObjetivosCumplidos && m_bPuedoAvisarOlvidados) {
      PreparaMensaje(0);
      // Message 0 may be repeated and has no delay, so without this byte it would be shown every
      // tick. The last line of the method arms it again once the VIPs are no longer all at the
      // escape place.
      m_bPuedoAvisarOlvidados = 0;
    } else if (!m_bTodosVipsEnLugarHuida) {
      // Reached when the VIPs stand in the zone but not all of them are aboard an intact vehicle
      // there.
      if (m_bTodosVipsEnZonaHuida && m_bObjetivosCumplidos && m_bHayVehiculoHuida)
        PreparaMensaje(4);
      else if (m_bAlgunVipEnLugarHuida && m_bObjetivosCumplidos && m_bDespreocupadoOBES)
        PreparaMensaje(1);
    }
  }
  if (!m_bTodosVipsEnLugarHuida) m_bPuedoAvisarOlvidados = 1;
}

const char* CFinalMision::TextoFila(int32_t iFila) const {
  const TMensajeIntendencia& m = m_aMensajes[size_t(iFila)];
  // Row 8 takes its text from the mission's own strings, the other rows from the general ones.
  const CGestorStr* p = m.bTextoMision ? g_pGestorStrMision : g_pGestorStr;
  return p ? p->GetStr(m.uIdTexto) : CGestorStr::TEXTO_DESCONOCIDO;
}

void CFinalMision::Acumula(int32_t iFila) {
  if (!m_aMensajes[size_t(iFila)].bAcumulable) return;
  // A row is kept at most once, and the limit matches the fixed array GrabaCarga copies the list
  // into.
  if (std::find(m_Acumulados.begin(), m_Acumulados.end(), iFila) != m_Acumulados.end()) return;
  if (int32_t(m_Acumulados.size()) < MAX_ACUMULADOS) m_Acumulados.push_back(iFila);
}

void CFinalMision::PreparaMensaje(int32_t iId) {
  // An id absent from the table falls back to row 0.
  int32_t iFila = 0;
  for (int32_t k = 0; k < NUM_MENSAJES; ++k)
    if (m_aMensajes[size_t(k)].iId == iId) iFila = k;
  TMensajeIntendencia& m = m_aMensajes[size_t(iFila)];
  // Decide asks for the same message on every tick its condition holds; this mark lets it through
  // once, and it is saved with the row.
  if (m.bSoloUnaVez && m.bPreparado) return;
  GLOG("INF: Preparado Mensaje de intendencia: %s \n", TextoFila(iFila));
  m.bPreparado = 1;
  if (m_bHayMsgRetardado) {
    // An equal priority does not displace the pending message; the newcomer is kept only if its
    // row is accumulable.
    if (m.iPrioridad <= m_iPrioridadRetardo) {
      Acumula(iFila);
      return;
    }
    m_bHayMsgRetardado = 0;
    // Message 3 (priority 5, delay 100) arriving over a pending message 8 (priority 4) with 60
    // ticks left sends 8 at once and then waits. With 20 ticks left, 8 goes to the accumulated
    // list instead, so the two do not follow too closely.
    if (m_iTiempoRetardo > 25 && m.iRetardo > 25) {
      m_Acumulados.clear();
      Envia(m_nMsgRetardado);
    } else {
      Acumula(m_nMsgRetardado);
    }
  }
  if (m.iRetardo > 0) {
    m_bHayMsgRetardado = 1;
    m_iPrioridadRetardo = m.iPrioridad;
    m_iTiempoRetardo = m.iRetardo;
    m_nMsgRetardado = iFila;
    return;
  }
  m_Acumulados.clear();
  Envia(iFila);
}

void CFinalMision::Envia(int32_t iFila) {
  // Without a game object the message is dropped, although its row stays marked as prepared.
  if (iFila < 0 || iFila >= NUM_MENSAJES || !g_pJuego) return;
  const TMensajeIntendencia& m = m_aMensajes[size_t(iFila)];
  const char* sz = TextoFila(iFila);
  if (m.iTipo == M::FALLADA)
    g_pJuego->MisionFallada(sz);
  else if (m.iTipo == M::MENSAJE)
    g_pJuego->MuestraMensajeMision(sz);
  else
    g_pJuego->MisionCumplida(sz, 0);
}

std::string CFinalMision::DebugTexto() const {
  std::string s;
  // The arguments follow the format's order one by one, so a new entry must be added at the same
  // place in both.
  AnadeDebug(s, 4095,
             "FinalMisionFuncional: %s\nHayVehiculoHuida: %s   ObjetivosCumplidos: %s   CantBichosVip: %d \n"
             "CantTargets: %d CantTargetsDestruidos: %d  HayZonaHuida: %s\n"
             "TodosVipMuertosOCapturados: %s   AlgunVipMuerto: %s   \n"
             "VehiculoHuidaDestruido %sAlgunVipEnLugarHuida: %s  \n"
             "TodosVipsEnLugarHuida: %s   AlgunVipEnVehiculoHuida: %s\n"
             "TodosVipsEnVehiculoHuida: %s   VehiculoHuidaEnLugarHuida: %s   \n"
             "TodosVipsEnZonaHuida: %s \n"
             "DespreocupadoDeOBES: %s   OBES Abortados: %s   OBES Conseguidos: %s \n"
             "AvisadoYaDeVehiculoHuidaDestruido: %s   AvisadoYaDeVipMuerto: %s \n"
             " PuedoAvisarDeObjetivosOlvidados: %s\n"
             "HayMsgRetardado: %s  PrioriMsgRetardo: %d   TiempoMsgRetardo: %d\n"
             "nMsgRetardado: %d  CantMsgAcumulados: %d\n",
             SiNo(m_bActivo), SiNo(m_bHayVehiculoHuida), SiNo(m_bObjetivosCumplidos), int(m_Vips.size()),
             int(m_Targets.size()), m_nTargetsDestruidos, SiNo(m_iZonaHuida >= 0), SiNo(m_bTodosVipMuertos),
             SiNo(m_bAlgunVipMuerto), SiNo(m_bVehiculoDestruido), SiNo(m_bAlgunVipEnLugarHuida),
             SiNo(m_bTodosVipsEnLugarHuida), SiNo(m_bAlgunVipEnVehiculo), SiNo(m_bTodosVipsEnVehiculo),
             SiNo(m_bVehiculoEnLugarHuida), SiNo(m_bTodosVipsEnZonaHuida), SiNo(m_bDespreocupadoOBES),
             SiNo(m_bOBESAbortados), SiNo(m_bOBESConseguidos), SiNo(m_bAvisadoVehiculoDestruido),
             SiNo(m_bAvisadoVipMuerto), SiNo(m_bPuedoAvisarOlvidados), SiNo(m_bHayMsgRetardado), m_iPrioridadRetardo,
             m_iTiempoRetardo, m_nMsgRetardado, int(m_Acumulados.size()));
  return s;
}

bool CFinalMision::GrabaCarga(CCampoGrabacarga& c) {
  const bool bGraba = c.Graba();
  uint8_t relleno[4] = {0, 0, 0, 0};
  int32_t nVips = int32_t(m_Vips.size()), nTargets = int32_t(m_Targets.size()), nAcum = int32_t(m_Acumulados.size());
  // One sequence of calls both writes and reads, so changing the order or a width breaks existing
  // saves. The counts travel in locals because the lists are only sized further down.
  c.Byte(m_bInicializado), c.Byte(m_bHayVehiculoHuida), c.Byte(m_bObjetivosCumplidos), c.Byte(m_bHayMsgRetardado);
  c.Byte(m_bActivo), c.Bytes(relleno, 3);
  c.I32(m_iPrioridadRetardo), c.I32(m_iTiempoRetardo), c.I32(m_iZonaHuida), c.I32(m_nMsgRetardado);
  c.Bytes(relleno, 4);
  c.I32(nVips), c.I32(nTargets), c.I32(m_nTargetsDestruidos), c.I32(nAcum), c.I32(m_iCapacidadAcumulados), c.I32(m_iFlagConseguido);
  for (int32_t& i : m_aiFlagsAbortados) c.I32(i);
  for (uint32_t& u : m_auTextosAbortados) c.U32(u);
  c.I32(m_nAbortados);
  c.Bytes(relleno, 4);
  for (uint8_t* b : {&m_bAvisadoVehiculoDestruido, &m_bAvisadoVipMuerto, &m_bPuedoAvisarOlvidados,
                     &m_bTodosVipMuertos, &m_bAlgunVipMuerto, &m_bVehiculoDestruido, &m_bAlgunVipEnLugarHuida,
                     &m_bTodosVipsEnLugarHuida, &m_bAlgunVipEnVehiculo, &m_bTodosVipsEnVehiculo,
                     &m_bVehiculoEnLugarHuida, &m_bTodosVipsEnZonaHuida, &m_bDespreocupadoOBES, &m_bOBESAbortados,
                     &m_bOBESConseguidos})
    c.Byte(*b);
  if (!c.Bien()) return false;
  // The saved counts must keep within their tables and the bytes left.
  if (!bGraba) {
    // m_nMsgRetardado is checked because PreparaMensaje passes it to Acumula, which indexes the
    // table directly. A target takes 40 bytes and a VIP 41, its escape byte included.
    const bool bMal = m_nAbortados < 0 || m_nAbortados > MAX_ABORTADOS || nAcum < 0 || nAcum > MAX_ACUMULADOS ||
                      m_nMsgRetardado < 0 || m_nMsgRetardado >= NUM_MENSAJES ||
                      !c.CuentaCabe(nTargets, 40) || !c.CuentaCabe(nVips, 41);
    if (bMal) {
      GLOG("ERR: Seccion MUND: intendencia: final de mision: cuentas fuera de sus limites (%d parejas, %d "
           "acumulados, fila %d)\n",
           m_nAbortados, nAcum, m_nMsgRetardado);
      return false;
    }
  }
  auto tokens = [&](std::vector<TBichoFinal>& v, int32_t n, bool bVip) {
    uint32_t uPresente = n > 0 ? 1 : 0;
    c.U32(uPresente);
    if (!c.Bien()) return;
    // Loaded entries start with a null pBicho; only the tokens come from the record.
    if (!bGraba) v.assign(uPresente ? size_t(n) : 0, TBichoFinal{});
    for (TBichoFinal& t : v) {
      if (bVip) c.Byte(t.bTieneQueHuir);
      c.Bytes(t.szToken, 40);
      // Forces an end on the token, since the loaded 40 bytes need not contain one.
      t.szToken[39] = '\0';
    }
  };
  tokens(m_Targets, nTargets, false);
  tokens(m_Vips, nVips, true);
  uint32_t uAcum = 1;
  c.U32(uAcum);
  std::array<int32_t, MAX_ACUMULADOS> aAcum{};
  std::copy(m_Acumulados.begin(), m_Acumulados.end(), aAcum.begin());
  if (uAcum)
    for (int32_t& i : aAcum) c.I32(i);
  // All twelve words are in the record whatever the count, and only the first nAcum of them are
  // used.
  if (!bGraba) m_Acumulados.assign(aAcum.begin(), aAcum.begin() + nAcum);
  // The rows are saved because they change during play: the prepared marks and the text of row 8.
  // Each takes 24 bytes.
  for (TMensajeIntendencia& m : m_aMensajes) {
    c.I32(m.iId), c.U32(m.uIdTexto), c.I32(m.iPrioridad), c.I32(m.iTipo), c.I32(m.iRetardo);
    c.Byte(m.bAcumulable), c.Byte(m.bSoloUnaVez), c.Byte(m.bTextoMision), c.Byte(m.bPreparado);
  }
  c.Bytes(m_Vehiculo.szToken, 40);
  m_Vehiculo.szToken[39] = '\0';
  if (!bGraba && c.Bien())
    for (int32_t i : m_Acumulados)
      if (i < 0 || i >= NUM_MENSAJES) {
        GLOG("ERR: Seccion MUND: intendencia: final de mision: fila acumulada %d\n", i);
        return false;
      }
  return c.Bien();
}
