// Lookups by token and name. A lookup made during a tick sees what was queued earlier in the same
// tick: the unit and dummy lookups also read the pending operations of their deferred lists.
// Unit tokens compare without regard to case (ASCII only), except during a saved-game load;
// entity and object tokens compare exactly.
#include <cstring>
#include <new>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ZonaPuerta.h"

// ---- Load tables ----

template <class T>
bool CTablaCarga<T>::Inicia(int32_t n) {
  // Any earlier table is dropped before the count is looked at. Each exit that returns without an
  // array leaves capacity and count at 0, so Anota then refuses and Busca finds nothing without
  // touching the null pointer.
  delete[] m_pEntradas;
  m_pEntradas = nullptr;
  m_bReservada = 0;
  m_iCapacidad = m_iNum = 0;
  // Zero entries counts as success without allocating; a negative count is a failure.
  if (n <= 0) return n == 0;
  m_pEntradas = new (std::nothrow) TEntrada[static_cast<size_t>(n)];
  if (!m_pEntradas) return false;
  m_bReservada = 1;
  m_iCapacidad = n;
  return true;
}

template <class T>
T* CTablaCarga<T>::Busca(const char* szToken) const {
  if (!szToken) return nullptr;
  T* pEncontrado = nullptr;
  // The scan runs to the end instead of stopping at a match, so the last entry noted under a
  // repeated token wins: with A, B, A the third object is returned. The comparison is exact.
  for (int32_t i = 0; i < m_iNum; ++i)
    if (std::strcmp(m_pEntradas[i].szToken, szToken) == 0) pEncontrado = m_pEntradas[i].pObjeto;
  return pEncontrado;
}

template <class T>
bool CTablaCarga<T>::Anota(T* pObjeto, const char* szToken) {
  // The table never grows: after Inicia(2) the third call returns false and stores nothing.
  if (m_iNum >= m_iCapacidad) return false;
  m_pEntradas[m_iNum].pObjeto = pObjeto;
  CopiaCortada(m_pEntradas[m_iNum].szToken, sizeof m_pEntradas[m_iNum].szToken, szToken);
  ++m_iNum;
  return true;
}

// The template's bodies are defined in this source file, so other sources link against these two
// instantiations. A table of another type needs its own line here.
template class CTablaCarga<IBicho>;
template class CTablaCarga<Ente>;

// ---- Units and entities ----

namespace {

// The element whose key matches in the list, then the pending operations in order: a queued
// put-in of a match becomes the answer, a take-out of the answer or an emptying clears it.
template <class T, class Pred>
T BuscaEnDiferida(CListaDiferida<T>& lista, Pred coincide) {
  // For the pointer types used here this is null, which stands for no match.
  T pRespuesta{};
  CIteradorLista<T> it;
  for (it.Comienza(lista.m_Lista); !it.AlFinal(); it.Siguiente())
    if (coincide(it.Actual())) {
      pRespuesta = it.Actual();
      break;
    }
  // Reached after the break too, so each Comienza has its Termina.
  it.Termina();
  // The predicate runs while the pending operations are blocked; a return added before the
  // unblocking below would leave them blocked.
  lista.BloqueaPendientes();
  for (auto* p = lista.Primera(); p; p = lista.Siguiente(p)) {
    // Order matters. With A in the list and both A and B matching, a queued take-out of A followed
    // by a put-in of B gives null and then B. Put-in of B followed by take-out of A also gives B,
    // because A is no longer the answer by then.
    if (p->iOperacion == OP_METER && p->pElemento && coincide(p->pElemento))
      pRespuesta = p->pElemento;
    else if ((p->iOperacion == OP_SACAR && p->pElemento == pRespuesta) || p->iOperacion == OP_VACIAR)
      pRespuesta = T{};
  }
  lista.DesbloqueaPendientes();
  return pRespuesta;
}

IBicho* BuscaBichoSinLog(CMundo& mundo, const char* szToken) {
  if (!szToken) return nullptr;
  // While the load table exists it is the only source: the list and its pending operations are not
  // read, case counts, and the last unit noted under a token wins.
  if (mundo.m_pTablaCargaBichos) return mundo.m_pTablaCargaBichos->Busca(szToken);
  return BuscaEnDiferida(mundo.m_lBichos, [szToken](IBicho* p) { return IgualesSinCaso(p->m_szToken, szToken); });
}

Ente* BuscaEnteSinLog(CMundo& mundo, const char* szToken) {
  if (!szToken) return nullptr;
  // Case counts on both paths, but a repeated token resolves differently: the table gives the last
  // entity noted, the list walk below the first one.
  if (mundo.m_pTablaCargaEntes) return mundo.m_pTablaCargaEntes->Busca(szToken);
  for (auto* n = mundo.m_lEntes.Primero(); n; n = mundo.m_lEntes.Siguiente(n))
    if (std::strcmp(n->m_Elemento->m_szToken, szToken) == 0) return n->m_Elemento;
  return nullptr;
}

// Passing a null pointer to a %s format is undefined, and the lookups accept a null token, so the
// log lines go through this.
const char* Texto(const char* sz) { return sz ? sz : ""; }

}  // namespace

IBicho* CMundo::GetBicho(const char* szToken, bool bInforma) {
  IBicho* pBicho = BuscaBichoSinLog(*this, szToken);
  if (!pBicho && bInforma) GLOG("ERR: No se ha encontrado el bicho con token: '%s'\n", Texto(szToken));
  return pBicho;
}

Ente* CMundo::GetEnte(const char* szToken, bool bInforma) {
  Ente* pEnte = BuscaEnteSinLog(*this, szToken);
  if (!pEnte && bInforma) GLOG("ERR: No se ha encontrado el ente con token: '%s'\n", Texto(szToken));
  return pEnte;
}

// The entity is tried first, so a token shared by both kinds yields the entity and a null unit.
// Both outputs are optional and are written on failure too, as null.
bool CMundo::GetBichoOEnte(const char* szToken, bool bInforma, IBicho** ppBicho, Ente** ppEnte) {
  Ente* pEnte = BuscaEnteSinLog(*this, szToken);
  IBicho* pBicho = pEnte ? nullptr : BuscaBichoSinLog(*this, szToken);
  if (ppBicho) *ppBicho = pBicho;
  if (ppEnte) *ppEnte = pEnte;
  if (!pEnte && !pBicho && bInforma)
    GLOG("ERR: No se ha encontrado ning\xFAn bicho ni ente con token: '%s'\n", Texto(szToken));
  return pEnte || pBicho;
}

// The reverse preference of GetBichoOEnte: the unit wins and the entity is searched only without
// one. A failure is always logged, and the caller learns of it only from the null outputs.
void CMundo::BuscaBichoOEnte(const char* szToken, IBicho** ppBicho, Ente** ppEnte) {
  IBicho* pBicho = BuscaBichoSinLog(*this, szToken);
  Ente* pEnte = pBicho ? nullptr : BuscaEnteSinLog(*this, szToken);
  if (ppBicho) *ppBicho = pBicho;
  if (ppEnte) *ppEnte = pEnte;
  if (!pBicho && !pEnte) GLOG("ERR: No se ha encontrado ning\xFAn bicho ni ente con token: '%s'\n", Texto(szToken));
}

IObjetoMundo* CMundo::GetObjetoMundo(const char* szToken, bool bInforma) {
  // A null token skips the walk but still reaches the log line and the null result.
  if (szToken)
    for (auto* n = m_lObjetosMundo.Primero(); n; n = m_lObjetosMundo.Siguiente(n))
      if (std::strcmp(n->m_Elemento->m_szToken, szToken) == 0) return n->m_Elemento;
  if (bInforma) GLOG("ERR: No se ha encontrado el bicho con token: '%s'\n", Texto(szToken));
  return nullptr;
}

// ---- Dummies ----

CDummy* CMundo::GetDummyPorToken(const char* szToken) {
  if (!szToken) return nullptr;
  // A dummy is found through its unit's token, so one without a unit never matches. No load table
  // is consulted here, hence case is ignored at all times.
  return BuscaEnDiferida(m_lDummies,
                         [szToken](CDummy* d) { return d->m_pBicho && IgualesSinCaso(d->m_pBicho->m_szToken, szToken); });
}

CDummy* CMundo::GetDummyDeBicho(const IBicho* pBicho) {
  // Without this test a null unit would match a dummy that has no unit.
  if (!pBicho) return nullptr;
  return BuscaEnDiferida(m_lDummies, [pBicho](CDummy* d) { return d->m_pBicho == pBicho; });
}

// ---- Other objects ----

FocoLogico* CMundo::GetFoco(const char* szNombre) {
  // Names of these compare without regard to case, unlike those of cables and hittable walls.
  for (auto* n = m_lFocos.Primero(); n; n = m_lFocos.Siguiente(n))
    if (IgualesSinCaso(n->m_Elemento->m_szNombre, szNombre)) return n->m_Elemento;
  return nullptr;
}

CZonaPuerta* CMundo::GetZonaPuerta(uint32_t uClave) {
  for (auto* n = m_lZonasPuerta.Primero(); n; n = m_lZonasPuerta.Siguiente(n))
    if (n->m_Elemento->m_uClave == uClave) return n->m_Elemento;
  return nullptr;
}

ICable* CMundo::GetCable(const char* szNombre) {
  if (!szNombre) return nullptr;
  for (auto* n = m_lCables.Primero(); n; n = m_lCables.Siguiente(n)) {
    const char* szCable = n->m_Elemento->GetNombre();
    // An element may return a null name; it is skipped, since strcmp must not receive null.
    if (szCable && std::strcmp(szCable, szNombre) == 0) return n->m_Elemento;
  }
  return nullptr;
}

IFachada* CMundo::GetFachada(int32_t iId) {
  for (auto* n = m_lFachadas.Primero(); n; n = m_lFachadas.Siguiente(n))
    if (n->m_Elemento->GetId() == iId) return n->m_Elemento;
  return nullptr;
}

IParedGolpeable* CMundo::GetParedGolpeable(const char* szNombre) {
  if (!szNombre) return nullptr;
  for (auto* n = m_lParedesGolpeables.Primero(); n; n = m_lParedesGolpeables.Siguiente(n)) {
    const char* szPared = n->m_Elemento->GetNombre();
    // Same guard as for cables: a wall without a name can't be found by name.
    if (szPared && std::strcmp(szPared, szNombre) == 0) return n->m_Elemento;
  }
  return nullptr;
}

// ---- Sector maps ----

CMapaSectores* CMundo::GetMapaSectores(int32_t i) const {
  // The cast covers both bounds with one comparison: -1 becomes 4294967295, which is not below the
  // number of maps.
  if (!m_pMapasSectores || static_cast<uint32_t>(i) >= m_pMapasSectores->m_nMapas) return nullptr;
  return &m_pMapasSectores->m_pMapas[i];
}

CMapaSectores* CMundo::GetMapaSectoresPorNombre(const char* szEscenario) {
  if (!m_pMapasSectores) return nullptr;
  // The scenario's index doubles as the index of its map, so both collections must keep the same
  // order. It is -1 for a null name or without a scenario manager.
  const int32_t i = GetIndiceEscenario(szEscenario);
  return i < 0 ? nullptr : GetMapaSectores(i);
}
