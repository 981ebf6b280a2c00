/*
 * Holds the orders queued for one ally and hands them to the game one at a time, as he becomes
 * free. Init ties the queue to a unit through its command name, EncolaOrden fills it, and Run
 * gives out the front order only while the queue is active. The same object saves and restores
 * itself through grabacarga.
 */
#include "Interfaz/ColaOrdenesAliado.h"

#include <cstring>

#include "Base/Log.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/OrdenesPorVerbo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/OrdenesEquivalentes.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t CColaOrdenesAliado::Init(const char* szToken) {
  Libera();
  // Libera left the field zeroed; a longer token is cut.
  if (szToken) std::memcpy(m_szToken, szToken, strnlen(szToken, TAM_TOKEN - 1));
  m_iTipoCara = GetIndiceComandoPorNombre(m_szToken);
  SetBicho(GetBichoComando(m_iTipoCara));
  m_bInicializado = 1;
  return 0;
}

void CColaOrdenesAliado::Libera() {
  Vacia();
  Resetea();
  m_bInicializado = 0;
}

void CColaOrdenesAliado::Resetea() {
  std::memset(m_szToken, 0, sizeof m_szToken);
  m_iTipoCara = 0;
  m_refBicho.Suelta();
  m_bActiva = 0;
}

void CColaOrdenesAliado::SetBicho(IBicho* pBicho) {
  m_refBicho.Suelta();
  if (pBicho) m_refBicho.Set(pBicho, pBicho->m_ListaRefs);
}

CBicho* CColaOrdenesAliado::GetBicho() const { return dynamic_cast<CBicho*>(m_refBicho.Get()); }

void CColaOrdenesAliado::EncolaOrden(const TOrdenUsuario& orden) {
  // Only the last order is compared: an equivalent one replaces it, while one equivalent to an
  // earlier entry is still added.
  if (!m_Cola.empty() && OrdenesEquivalentes(m_Cola.back(), orden)) m_Cola.pop_back();
  m_Cola.push_back(orden);
}

// Without a unit, or with one not under user behaviour, the answer is false.
bool CColaOrdenesAliado::Ocupado() const {
  const CBicho* b = GetBicho();
  const auto* u = b ? dynamic_cast<const CComporUsuario*>(b->m_pComportamiento) : nullptr;
  return u && (u->GetAUActiva() != nullptr || u->GetEstadoImpacto() == CComporUsuario::IMPACTO_EN_CURSO);
}

void CColaOrdenesAliado::Run() {
  CBicho* b = GetBicho();
  // A dead or dying ally gets nothing, and the queue and its active flag stay as they are.
  if (!m_bActiva || !b || (b->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO))) return;
  if (Ocupado()) return;
  if (m_Cola.empty()) {
    // Reached only once the ally is free, so the queue stays active while the last order is being
    // carried out.
    m_bActiva = 0;
    return;
  }
  // Copied because pop_front destroys the element the game is about to be given.
  const TOrdenUsuario orden = m_Cola.front();
  m_Cola.pop_front();
  if (g_pJuego) g_pJuego->DaOrden(b, &orden);
}

int32_t CColaOrdenesAliado::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Resetea();
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bInicializado);
  if (!c.Bien()) return 1;
  // An uninitialised queue stores nothing beyond this flag.
  if (!m_bInicializado) return 0;
  auto falla = [this] {
    Libera();
    return 1;
  };
  c.Bytes(m_szToken, TAM_TOKEN);
  // Keeps a loaded token terminated whatever the stream held, as the log message below prints it
  // as a string.
  m_szToken[TAM_TOKEN - 1] = 0;
  c.I32(m_iTipoCara);
  if (!c.Bien()) return falla();
  CBicho* b = GetBicho();
  if (GrabaCargaBicho(bGraba, &b, pStream) != 0) return falla();
  if (!bGraba) SetBicho(b);
  c.Byte(m_bActiva);
  int32_t n = int32_t(m_Cola.size());
  c.I32(n);
  // A saved order is at least its verb twice and its sub-kind word.
  if (!c.Bien() || !c.CuentaCabe(n, 12)) return falla();
  if (bGraba) {
    for (TOrdenUsuario& o : m_Cola)
      if (!GrabaCargaOrden(c, true, o, pStream)) return falla();
    return c.Bien() ? 0 : 1;
  }
  m_Cola.clear();
  for (int32_t i = 0; i < n; ++i) {
    TOrdenUsuario o;
    if (!GrabaCargaOrden(c, false, o, pStream)) {
      GLOG("ERR: Cola de ordenes de %s: orden %d ilegible\n", m_szToken, int(i));
      return falla();
    }
    EncolaOrden(o);
  }
  return 0;
}
