/*
 * Keeps the message queue and the machine list of a network session. Received bytes become a
 * CMsgRed in ReceiveMessage, pass through Admite, which drops the damaged ones, and enter m_Cola
 * through Encola; PopMessage takes them out in order of arrival. Sending goes through GestorRed,
 * and on the server SendToAll also puts the message in its own queue, so that it is handled like a
 * received one. Each new reading of the machine list must be followed by TomaLista, which derives
 * the id index and the server's id from it. Once m_bSesionLost is set nothing more is sent.
 */
#include "Red/SesionRed.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Red/GestorRed.h"
#include "Red/MsgRed.h"
#include "Red/ServiciosRed.h"

// Both slots start null, and the two functions below answer 0 and off until they are filled.
TServiciosRed g_ServiciosRed;

uint32_t VueltaProgramaRed() { return g_ServiciosRed.fnVueltaPrograma ? g_ServiciosRed.fnVueltaPrograma() : 0; }

bool TrazaMensajesRed() { return g_ServiciosRed.fnTrazaMensajes && g_ServiciosRed.fnTrazaMensajes(); }

// Gives the id index and the server's id their starting values before any Init.
SesionRed::SesionRed() { TomaLista(); }
SesionRed::~SesionRed() = default;

void SesionRed::Init(GestorRed* pGestor) {
  m_Cola.clear();
  m_bActiva = true;
  m_bPermiteDestroyPlayer = true;
  m_bTodasSinc = true;
  m_bSesionLost = false;
  m_bPartidaEmpezada = false;
  m_bHaCambiadoListaMaquinas = false;
  // Stays 0 without a manager, so that no machine of an earlier session remains in the list.
  m_iCantMaquinas = 0;
  m_pGestor = pGestor;
  GLOG("INF: ENUMERANDO MAQUINAS\n");
  if (m_pGestor) m_iCantMaquinas = m_pGestor->EnumeratePlayers(m_aMaquinas);
  TomaLista();
  GLOG("INF: FIN ENUMERAR MAQUINAS\n");
}

void SesionRed::Purge() {
  // Acts once per Init. The machine list and the other flags keep their values.
  if (!m_bActiva) return;
  m_Cola.clear();
  m_bActiva = false;
}

void SesionRed::ReceiveMessage(uint32_t uOrigen, uint32_t uDestino, const void* pDatos, uint32_t uTam) {
  // 255 stands for no bytes: it is outside the type table, so Crea makes a base object that
  // EsValido then refuses.
  const uint8_t uTipo = uTam > 0 && pDatos ? *static_cast<const uint8_t*>(pDatos) : 255;
  std::unique_ptr<CMsgRed> pMsg = CMsgRed::Crea(uTipo);
  const bool bFallo = pMsg->InicializaDesdeDatos(pDatos, uTam, uOrigen, uDestino);
  // An empty message also makes the initialiser answer true. Testing the size keeps it from being
  // logged as lack of memory, and it is refused as damaged instead.
  Admite(std::move(pMsg), bFallo && uTam > 0, uOrigen);
}

void SesionRed::ReceiveMessage(uint32_t uOrigen, uint32_t uDestino, std::vector<uint8_t>&& datos) {
  std::unique_ptr<CMsgRed> pMsg = CMsgRed::Crea(datos.empty() ? 255 : datos[0]);
  // Read before the move below, after which the vector's contents can no longer be relied on.
  const bool bVacio = datos.empty();
  const bool bFallo = pMsg->InicializaDesdeDatos(std::move(datos), uOrigen, uDestino);
  Admite(std::move(pMsg), bFallo && !bVacio, uOrigen);
}

// The refusals and the trace line apart from the paths every message takes, which then build no
// text and keep their frames small.
[[gnu::cold, gnu::noinline]] void SesionRed::RechazaDanado(const CMsgRed& msg, uint32_t uOrigen) {
  std::string sMotivo;
  // Judged a second time, now for the text: Admite asked without one.
  msg.EsValido(&sMotivo);
  const std::string sTexto = "mensaje de la maquina " + std::to_string(uOrigen) + " descartado: " + sMotivo;
  if (m_pGestor)
    m_pGestor->GetVigilancia().Rechaza(uOrigen, VigilanciaRed::M_DANADO, sTexto);
  else
    GLOG("ERR: -red- %s\n", sTexto.c_str());
}

[[gnu::cold, gnu::noinline]] void SesionRed::TrazaRecibido(const CMsgRed& msg) const {
  // The sender may be missing from the list; the index is then negative and a fixed name is
  // logged.
  const int32_t i = MachineIndex(static_cast<int32_t>(msg.m_uOrigen));
  char szTipo[48];
  msg.CopiaNombreTipo(szTipo, sizeof szTipo);
  GLOG("INF: -MsgRed- VP: %d %s %s   Msg: %s\n", static_cast<int32_t>(VueltaProgramaRed()), "REC From: ",
       i >= 0 ? m_aMaquinas[i].szNombre : "DESCONOCIDO", szTipo);
}

void SesionRed::Admite(std::unique_ptr<CMsgRed>&& pMsg, bool bFallo, uint32_t uOrigen) {
  if (bFallo) [[unlikely]] {
    GLOG("ERR: -MsgRed- mensaje de %u bytes de la maquina %u descartado: no hay memoria\n", pMsg->GetTam(), uOrigen);
    return;
  }
  // Only received messages are judged here: local ones go straight to Encola.
  if (!pMsg->EsValido()) return RechazaDanado(*pMsg, uOrigen);
  Encola(std::move(pMsg), false);
}

// Runs once for each machine, when it is synchronised: kept apart from the code every message runs.
[[gnu::cold, gnu::noinline]] void SesionRed::MarcaSincronizada(int32_t iId) {
  const int32_t i = MachineIndex(iId);
  if (i < 0) return;
  m_aMaquinas[i].bSincronizada = 1;
  // Counts only the machines in use, not the whole array: with 3 machines, the flag turns true
  // when the third one is marked.
  m_bTodasSinc = std::all_of(m_aMaquinas, m_aMaquinas + m_iCantMaquinas,
                             [](const TMaquinaRed& m) { return m.bSincronizada != 0; });
}

void SesionRed::Encola(std::unique_ptr<CMsgRed>&& pMsg, bool bEsLocal) {
  // Marked before the return below, because a received SINCRONIZACION serves only for its mark and
  // is never queued. A local one is marked and queued.
  if (pMsg->EsDeSincronizacion()) MarcaSincronizada(static_cast<int32_t>(pMsg->m_uOrigen));
  if (!bEsLocal && pMsg->GetTipo() == CMsgRed::SINCRONIZACION) return;
  // Traced before the move, which leaves pMsg empty.
  if (pMsg->SeTraza() && TrazaMensajesRed()) TrazaRecibido(*pMsg);
  m_Cola.push_back(std::move(pMsg));
}

void SesionRed::SendToAll(const CMsgRed& msg) {
  if (m_bSesionLost || !m_pGestor) return;
  m_pGestor->SendToAll(msg);
  // The message stays the caller's, so the server queues a copy.
  if (SoyElServidor()) DeliverLocally(msg);
}

void SesionRed::SendToAll(std::unique_ptr<CMsgRed> pMsg) {
  if (m_bSesionLost || !m_pGestor || !pMsg) return;
  m_pGestor->SendToAll(*pMsg);
  if (!SoyElServidor()) return;
  // Set after sending, so that the queued message bears this machine's id, as the copies of
  // DeliverLocally do. Here the sent object itself is queued: its buffer position is where the
  // sender left it, not at 0.
  pMsg->m_uOrigen = static_cast<uint32_t>(m_pGestor->GetIdMaquina());
  Encola(std::move(pMsg), true);
}

void SesionRed::SendToAllNoEcho(const CMsgRed& msg) {
  if (m_bSesionLost || !m_pGestor) return;
  m_pGestor->SendToAll(msg);
}

void SesionRed::SendToServer(const CMsgRed& msg) {
  if (m_bSesionLost || !m_pGestor) return;
  // The server hands the message to its own queue without going through the manager.
  if (SoyElServidor())
    DeliverLocally(msg);
  else
    m_pGestor->SendToServer(msg);
}

void SesionRed::DeliverLocally(const CMsgRed& msg) {
  std::unique_ptr<CMsgRed> pCopia = CMsgRed::Crea(static_cast<uint8_t>(msg.GetTipo()));
  const uint32_t uPropio = m_pGestor ? static_cast<uint32_t>(m_pGestor->GetIdMaquina()) : 0;
  // A message without bytes, or one whose copy finds no memory, is not queued.
  if (pCopia->InicializaDesdeDatos(msg.GetDatos(), msg.GetTam(), uPropio, msg.m_uDestino)) return;
  Encola(std::move(pCopia), true);
}

std::unique_ptr<CMsgRed> SesionRed::PopMessage() {
  if (m_Cola.empty()) return nullptr;
  std::unique_ptr<CMsgRed> p = std::move(m_Cola.front());
  m_Cola.pop_front();
  return p;
}

std::unique_ptr<CMsgRed> SesionRed::PopMensajePagina() {
  // Once the server's EMPEZAR_PARTIDA has been handed out, the rest is left for PopMessage. With
  // CHAT, EMPEZAR_PARTIDA and ORDENES_USUARIO queued, two calls take the first two, and the third
  // answers null with the orders still in the queue.
  if (m_bPartidaEmpezada) return nullptr;
  std::unique_ptr<CMsgRed> p = PopMessage();
  // Only the server starts a game: another machine's EMPEZAR_PARTIDA is the pages' to refuse.
  if (p && p->GetTipo() == CMsgRed::EMPEZAR_PARTIDA && int32_t(p->m_uOrigen) == GetIdServidor())
    m_bPartidaEmpezada = true;
  return p;
}

// Walks the list, so it also finds ids that the index does not cover.
int32_t SesionRed::BuscaMaquina(int32_t iId) const {
  for (int32_t i = 0; i < m_iCantMaquinas; ++i)
    if (m_aMaquinas[i].iId == iId) return i;
  return -1;
}

const TMaquinaRed* SesionRed::GetMachine(int32_t iIndice) const {
  // Points into m_aMaquinas, which the next enumeration rewrites.
  return iIndice >= 0 && iIndice < m_iCantMaquinas ? &m_aMaquinas[iIndice] : nullptr;
}

const char* SesionRed::ServerName() const {
  for (int32_t i = 0; i < m_iCantMaquinas; ++i)
    if (m_aMaquinas[i].uFlags & TMaquinaRed::FLAG_SERVIDOR) return m_aMaquinas[i].szNombre;
  return nullptr;
}

void SesionRed::TomaLista() {
  std::fill(std::begin(m_aiIndicePorId), std::end(m_aiIndicePorId), int8_t{-1});
  // Runs backwards so that the first machine wins when an id is repeated, as in BuscaMaquina: the
  // same id at 1 and 4 ends as 1. The unsigned comparison also keeps negative ids out of the
  // index.
  for (int32_t i = m_iCantMaquinas - 1; i >= 0; --i)
    if (static_cast<uint32_t>(m_aMaquinas[i].iId) < NUM_IDS_INDEXADOS)
      m_aiIndicePorId[m_aMaquinas[i].iId] = static_cast<int8_t>(i);
  // Remains 0 when no machine carries the server flag.
  m_iIdServidor = 0;
  for (int32_t i = 0; i < m_iCantMaquinas; ++i)
    if (m_aMaquinas[i].uFlags & TMaquinaRed::FLAG_SERVIDOR) {
      m_iIdServidor = m_aMaquinas[i].iId;
      return;
    }
}

bool SesionRed::SoyElServidor() const { return m_pGestor && m_pGestor->SoyServer(); }

void SesionRed::SetLost() {
  if (m_pGestor) m_pGestor->CloseSession();
  // Stops later sends and enumerations. The queue is not cleared, so what had arrived can still be
  // popped.
  m_bSesionLost = true;
}

void SesionRed::CloseToNewPlayers() {
  if (m_pGestor) m_pGestor->DisableJoining();
  // From here on the departure of any machine loses the session, as PlayerDestroyed shows.
  m_bPermiteDestroyPlayer = false;
}

void SesionRed::ClearSynchronised() {
  // Clears the whole array, entries past the count included. The flag below turns true again when
  // MarcaSincronizada marks the last machine in use.
  for (TMaquinaRed& m : m_aMaquinas) m.bSincronizada = 0;
  m_bTodasSinc = false;
}

void SesionRed::PlayerDestroyed(int32_t iId) {
  const int32_t iPropio = m_pGestor ? m_pGestor->GetIdMaquina() : 0;
  if (!m_bPermiteDestroyPlayer || iId == iPropio) {
    // The test keeps the session from being closed again when several departures are reported.
    if (!m_bSesionLost) SetLost();
    return;
  }
  // The waiting messages of the machine that left are dropped, so that none is handled for a
  // sender no longer in the session.
  m_Cola.erase(std::remove_if(m_Cola.begin(), m_Cola.end(),
                              [iId](const std::unique_ptr<CMsgRed>& p) { return int32_t(p->m_uOrigen) == iId; }),
               m_Cola.end());
  ReenumerateMachines();
  m_bHaCambiadoListaMaquinas = true;
}

void SesionRed::ReenumerateMachines() {
  GLOG("INF: ENUMERANDO MAQUINAS\n");
  // After a loss the list stays as last read, and only the values derived from it are made again.
  if (!m_bSesionLost && m_pGestor) m_iCantMaquinas = m_pGestor->EnumeratePlayers(m_aMaquinas);
  TomaLista();
  GLOG("INF: FIN ENUMERAR MAQUINAS\n");
}

void SesionRed::DebugInfo(DebugTraceList* pLista) const {
  if (!pLista) return;
  // snprintf cuts each text to 159 characters, so a long name cannot overrun it.
  char szLinea[160];
  std::snprintf(szLinea, sizeof szLinea,
                "SesionLost: %d  CantMaquinas: %d TodasSinc: %d\nPermiteDestroyPlayer: %d   HaCamb.ListaMaquinas: %d\n",
                m_bSesionLost, m_iCantMaquinas, m_bTodasSinc, m_bPermiteDestroyPlayer, m_bHaCambiadoListaMaquinas);
  std::string s = szLinea;
  s += "MAQUINAS:\n";
  for (int32_t i = 0; i < m_iCantMaquinas; ++i) {
    // Tested before each line is added, so the text stops growing once it reaches 4095 characters,
    // though the last line may pass that mark.
    if (s.size() >= 4095) break;
    const TMaquinaRed& m = m_aMaquinas[i];
    std::snprintf(szLinea, sizeof szLinea, "Nombre %-32s ID: %d  Sinc: %d  Flags: %x\n", m.szNombre, m.iId,
                  m.bSincronizada, m.uFlags);
    s += szLinea;
  }
  pLista->AddEntry("SesionRed", "", s.c_str());
}
