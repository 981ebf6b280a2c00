/*
 * Counts what each peer sends and how much of it is refused, holds back repeated log lines, and
 * names the peers to disconnect. A refused message needs both Recibido and Rechaza before the next
 * Revisa, which compares the two counts of the round and then zeroes them. Vuelta refills the
 * allowance that Recibido spends during a game. Corta marks and lists a peer, whose record stays
 * until Olvida or Limpia.
 */
#include "Red/VigilanciaRed.h"

#include <algorithm>

#include "Base/Log.h"
#include "Platform/Clock.h"

VigilanciaRed::VigilanciaRed()
    : m_Reloj([] {
        const uint64_t f = platform::ticks_per_second();
        // Worked in double, as ticks times 1000 could overflow 64 bits; a zero frequency reads as
        // time 0.
        return f ? uint64_t(double(platform::ticks_now()) * 1000.0 / double(f)) : 0;
      }) {}

void VigilanciaRed::Recibido(uint32_t uPeer) {
  TPeer* pPeer = uPeer < NUM_IDS_DIRECTOS ? m_apPorId[uPeer] : nullptr;
  if (!pPeer) {
    auto [it, bNuevo] = m_Peers.try_emplace(uPeer);
    if (bNuevo) it->second.iPermitidos = m_iMaxPermitidos;
    pPeer = &it->second;
    if (uPeer < NUM_IDS_DIRECTOS) m_apPorId[uPeer] = pPeer;
  }
  TPeer& p = *pPeer;
  ++p.nRecibidosRonda;
  if (m_bEnPartida) --p.iPermitidos;
}

void VigilanciaRed::Rechaza(uint32_t uPeer, TMotivo eMotivo, const std::string& sTexto) {
  // Keeps the index into aLineas in range.
  if (eMotivo < 0 || eMotivo >= NUM_MOTIVOS) eMotivo = M_DANADO;
  TPeer& p = m_Peers[uPeer];
  const uint64_t uAhora = m_Reloj();
  ++p.nRechazados;
  ++p.nRechazadosRonda;
  if (!p.bSoloRechazos) {
    p.bSoloRechazos = true;
    p.uPrimerRechazo = uAhora;
  }
  p.uUltimoRechazo = uAhora;
  TLinea& l = p.aLineas[eMotivo];
  if (l.bHubo && uAhora - l.uUltima < MS_ENTRE_LINEAS) {
    // Counts lines, not messages: only the first refusal held back raises it. Refusals at 0, 300
    // and 900 ms log one line and hold two; one at 1100 ms logs "y 2".
    if (l.nCallados++ == 0) ++p.nLineasCalladas;
    l.sUltimo = sTexto;
    return;
  }
  if (l.nCallados > 0) {
    GLOG("ERR: -red- %s (y %u como esta en el ultimo segundo)\n", sTexto.c_str(), l.nCallados);
    --p.nLineasCalladas;
  } else {
    GLOG("ERR: -red- %s\n", sTexto.c_str());
  }
  l = TLinea{uAhora, true, 0, {}};
}

void VigilanciaRed::Vuelta() {
  // Unused allowance stops at the cap: with a cap of 96, a peer at 80 gets 96, not 112.
  for (auto& [id, p] : m_Peers) p.iPermitidos = std::min(p.iPermitidos + MENSAJES_POR_VUELTA, m_iMaxPermitidos);
}

void VigilanciaRed::SetEnPartida(bool b, int32_t iTicksColchon) {
  m_bEnPartida = b;
  // A cushion of 1 tick gives 32 * 3 = 96 messages, one of 5 gives 352; zero or less counts as 1.
  m_iMaxPermitidos = MENSAJES_POR_VUELTA * (2 * int64_t(iTicksColchon > 0 ? iTicksColchon : 1) + 1);
  for (auto& [id, p] : m_Peers) p.iPermitidos = m_iMaxPermitidos;
}

uint64_t VigilanciaRed::GetRechazados(uint32_t uPeer) const {
  const auto it = m_Peers.find(uPeer);
  return it == m_Peers.end() ? 0 : it->second.nRechazados;
}

void VigilanciaRed::Corta(uint32_t uPeer, TPeer& p, const char* szPorque, std::vector<uint32_t>& cortar) {
  if (p.bCortado) return;
  p.bCortado = true;
  GLOG("ERR: -red- la maquina %u se desconecta: %s\n", uPeer, szPorque);
  cortar.push_back(uPeer);
}

// By the next frame the other machines' work has pushed the records out of the cache, and the
// walk of the map loads them one node after another. Asked for at once, their misses overlap. The
// hint takes each record's counters, what the walk reads of it.
void VigilanciaRed::PideRegistros() const {
  for (const TPeer* p : m_apPorId) {
    if (!p) continue;
    __builtin_prefetch(&p->nLineasCalladas);
    __builtin_prefetch(&p->bCortado);
  }
}

std::vector<uint32_t> VigilanciaRed::Revisa() {
  PideRegistros();
  // The clock only for lines held back: a frame of a game with none reads it not once.
  uint64_t uAhora = 0;
  bool bAhora = false;
  std::vector<uint32_t> cortar;
  for (auto& [id, p] : m_Peers) {
    if (p.nLineasCalladas > 0) {
      if (!bAhora) uAhora = m_Reloj(), bAhora = true;
      for (TLinea& l : p.aLineas)
        if (l.nCallados > 0 && uAhora - l.uUltima >= MS_ENTRE_LINEAS) {
          GLOG("ERR: -red- y %u mas en el ultimo segundo como: %s\n", l.nCallados, l.sUltimo.c_str());
          l = TLinea{uAhora, true, 0, {}};
          --p.nLineasCalladas;
        }
    }
    // One accepted message ends the run of refusals; a silent round leaves it standing.
    if (p.nRecibidosRonda > p.nRechazadosRonda) p.bSoloRechazos = false;
    p.nRecibidosRonda = p.nRechazadosRonda = 0;
    // Held lines are flushed above for every peer, even where nobody may be disconnected.
    if (id == kFuera || !m_bServidor) continue;
    if (m_bEnPartida && p.iPermitidos < 0)
      Corta(id, p, "manda mas mensajes que ocho copias honradas", cortar);
    else if (p.bSoloRechazos && p.uUltimoRechazo - p.uPrimerRechazo >= MS_SOLO_RECHAZOS)
      Corta(id, p, "solo manda mensajes rechazados", cortar);
  }
  return cortar;
}
