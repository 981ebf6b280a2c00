/*
 * Keeps a trail's list of the units that crossed it lately. RegistraBicho turns a unit's facing
 * into a side of the track and adds, refreshes or removes its entry, and EnvejeceRecientes ages
 * the entries until they expire. The list holds pointers to heap entries, so a removal deletes the
 * entry as well as its node.
 */
#include "Juego/GestorVentanas/InfoPista.h"

#include <new>

#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/IBicho.h"

int32_t TInfoPista::LadoDeRumbo(uint32_t aAngulo) const {
  // The track's angle with single-precision pi, truncated to a 64-bit integer; its low word.
  const double a = det::atan2(static_cast<double>(m_vInicial.y - m_vFinal.y), static_cast<double>(m_vInicial.x - m_vFinal.x)) *
                   683565256.5544953;
  const uint32_t t = static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(a)));
  // The unsigned subtraction wraps, so its top bit tells the half turn: with a track angle of 0,
  // facing 0x40000000 gives 0xC0000000, negative, side 1, while facing 0xC0000000 gives
  // 0x40000000, side 0.
  return static_cast<int32_t>(t - aAngulo) < 0 ? 1 : 0;
}

uint32_t TInfoPista::GetNumPuntos(int32_t iLado) const {
  return iLado == 0 ? m_nPuntosDelante : (iLado == 1 ? m_nPuntosDetras : 0u);
}

TPuntoInspeccion* TInfoPista::GetPunto(int32_t iLado, uint32_t i) const {
  if (iLado == 0) return m_pPuntosDelante && i < m_nPuntosDelante ? &m_pPuntosDelante[i] : nullptr;
  if (iLado == 1) return m_pPuntosDetras && i < m_nPuntosDetras ? &m_pPuntosDetras[i] : nullptr;
  return nullptr;
}

TBichoReciente* TInfoPista::BuscaReciente(const IBicho* pBicho) const {
  for (auto* n = m_lBichosRecientes.Primero(); n; n = m_lBichosRecientes.Siguiente(n))
    if (n->m_Elemento->bicho.Get() == pBicho) return n->m_Elemento;
  return nullptr;
}

void TInfoPista::RegistraBicho(IBicho* pBicho) {
  if (!pBicho) return;
  const int32_t iLado = LadoDeRumbo(pBicho->m_aAngulo);
  const uint32_t n = GetNumPuntos(iLado);
  CIteradorLista<TBichoReciente*> it;
  for (it.Comienza(m_lBichosRecientes); !it.AlFinal(); it.Siguiente()) {
    TBichoReciente* r = it.Actual();
    if (r->bicho.Get() != pBicho) continue;
    if (n > 0) {
      r->iEdad = 0;
      r->iLado = iLado;
    } else {
      delete r;
      it.BorraActual();
    }
    it.Termina();
    return;
  }
  it.Termina();
  if (n == 0) return;
  auto* r = new (std::nothrow) TBichoReciente;
  if (!r) return;
  r->bicho.Set(pBicho, pBicho->m_ListaRefs);
  r->iLado = iLado;
  // Until the list accepts the entry nothing else owns it, so a failed insertion must free it
  // here.
  if (!m_lBichosRecientes.Anade(r)) delete r;
}

void TInfoPista::EnvejeceRecientes() {
  CIteradorLista<TBichoReciente*> it;
  for (it.Comienza(m_lBichosRecientes); !it.AlFinal();) {
    TBichoReciente* r = it.Actual();
    // The age is tested before it grows: an entry recorded at 0 survives 75 calls and goes on the
    // 76th.
    if (r->iEdad == EDAD_MAXIMA || !r->bicho) {
      delete r;
      it.BorraActual();
    } else {
      ++r->iEdad;
      it.Siguiente();
    }
  }
  it.Termina();
}

void TInfoPista::VaciaRecientes() {
  VaciaBorrando(m_lBichosRecientes);
}
