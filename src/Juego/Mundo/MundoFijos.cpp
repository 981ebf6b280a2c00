// The world's fixtures that live in lists of their own: explosion detectors, street lamps,
// logical spotlights, door zones and decorations. These lists change at once (not deferred); an
// insertion is refused while the list is walked or when the node pool is exhausted.
#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/Chuminada.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ReservaMundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/ZonaPuerta.h"

namespace {

constexpr int32_t TAM_TIPO_CHUMINADA = 61;

// p must not be null. A list node that pointed to it keeps the old pointer, so callers either
// empty the list afterwards or pass an object no list took.
template <class T>
void LiberaYBorra(T* p) {
  p->Libera();
  delete p;
}

}  // namespace

// ---- Explosion detectors and street lamps ----

int32_t CMundo::LeeDetectoresExplosion(const CMsb* pNodo) {
  for (int32_t i = 0, n = pNodo ? pNodo->GetNumIndexed() : 0; i < n; ++i) {
    IDetectorExplosion* pDetector =
        g_ServiciosMundo.fnCreaDetectorExplosion ? g_ServiciosMundo.fnCreaDetectorExplosion() : nullptr;
    if (!pDetector) return 1;
    // Anade is tried only after Lee returns 0, so on either failure the detector is in no list and
    // is destroyed here. The detectors read before it stay listed.
    if (pDetector->Lee(pNodo->GetIndexed(i)) != 0 || !m_lDetectoresExplosion.Anade(pDetector)) {
      LiberaYBorra(pDetector);
      return 1;
    }
  }
  return 0;
}

// Code 1 stops the reading; any other non-zero code drops just that lamp and goes on. The value
// returned is the last lamp's: codes 0, 2, 0 keep two lamps and give 0, while 0, 0, 2 keep two and
// give 2.
int32_t CMundo::LeeFarolas(const CMsb* pNodo) {
  int32_t iResultado = 0;
  for (int32_t i = 0, n = pNodo ? pNodo->GetNumIndexed() : 0; i < n; ++i) {
    IFarola* pFarola = g_ServiciosMundo.fnCreaFarola ? g_ServiciosMundo.fnCreaFarola() : nullptr;
    if (!pFarola) return 1;
    iResultado = pFarola->Lee(pNodo->GetIndexed(i));
    // A lamp the list refuses would belong to no one: released as a refused one.
    if (iResultado == 0 && !m_lFarolas.Anade(pFarola)) iResultado = 1;
    if (iResultado != 0) {
      LiberaYBorra(pFarola);
      if (iResultado == 1) return 1;
    }
  }
  return iResultado;
}

void CMundo::DestruyeDetectores() {
  for (auto* n = m_lDetectoresExplosion.Primero(); n; n = m_lDetectoresExplosion.Siguiente(n))
    LiberaYBorra(n->m_Elemento);
  m_lDetectoresExplosion.Vacia();
}

void CMundo::DestruyeFarolas() {
  for (auto* n = m_lFarolas.Primero(); n; n = m_lFarolas.Siguiente(n)) LiberaYBorra(n->m_Elemento);
  m_lFarolas.Vacia();
}

// ---- Logical spotlights ----

FocoLogico* CMundo::CreaFoco(const TDatosFoco& datos, int32_t iEscenario) {
  FocoLogico* pFoco = NuevoMundo<FocoLogico>();
  if (!pFoco) return nullptr;
  pFoco->Init(datos.szNombre, datos.bConGrafico);
  pFoco->SetPosiciones(iEscenario, datos.vPos, datos.vTarget, datos.fRadio);
  if (m_lFocos.Anade(pFoco)) return pFoco;
  // A spotlight the list refuses would belong to no one.
  BorraFoco(pFoco);
  return nullptr;
}

// Takes the spotlight off the list before destroying it. A pointer that is not listed is still
// destroyed, which CreaFoco relies on for a refused spotlight; null destroys nothing, and the
// result is 0 in every case.
int32_t CMundo::BorraFoco(FocoLogico* pFoco) {
  m_lFocos.BorraElemento(pFoco);
  if (!pFoco) return 0;
  if (pFoco->m_bInicializado) {
    pFoco->Fin();
    pFoco->m_bInicializado = 0;
  }
  pFoco->VaciaListas();
  delete pFoco;
  return 0;
}

// BorraFoco unlinks the node its spotlight came from, so the loop asks for the head again instead
// of stepping from a node that is gone.
void CMundo::DestruyeFocos() {
  while (auto* n = m_lFocos.Primero()) BorraFoco(n->m_Elemento);
}

// ---- Door zones ----

CZonaPuerta* CMundo::CreaZonaPuerta(int32_t iEscenario, const TVector3& vPos, float fRadio, float fAltura) {
  CZonaPuerta* pZona = NuevoMundo<CZonaPuerta>();
  if (!pZona) return nullptr;
  // The key is the number of zones before this one goes in: the first zone gets 0, the third gets
  // 2.
  pZona->m_uClave = m_lZonasPuerta.Num();
  pZona->m_vPos = vPos;
  pZona->m_iEscenario = iEscenario;
  if (CMapaSectores* pMapa = GetMapaSectores(iEscenario)) pZona->m_pSector = pMapa->GetSector(vPos.x, vPos.y, vPos.z);
  Cilindro* pCilindro = NuevoMundo<Cilindro>();
  pZona->m_pVolumen = pCilindro;
  // A missing cylinder is tested before Anade, which keeps a zone without volume out of the list.
  if (!pZona->m_pVolumen || !m_lZonasPuerta.Anade(pZona)) {
    delete pZona;
    return nullptr;
  }
  // Height goes first here, the reverse of this method's own parameter order.
  pCilindro->Init(fAltura, fRadio);
  return pZona;
}

void CMundo::ActualizaZonasPuerta() {
  for (auto* n = m_lZonasPuerta.Primero(); n; n = m_lZonasPuerta.Siguiente(n)) n->m_Elemento->VaciaBichos();
}

void CMundo::DestruyeZonasPuerta() {
  VaciaBorrando(m_lZonasPuerta);
}

// ---- Decorations ----

int32_t CMundo::LeeChuminadas(const CMsb* pNodo) {
  for (int32_t i = 0, n = pNodo ? pNodo->GetNumIndexed() : 0; i < n; ++i) {
    const CMsb* pItem = pNodo->GetIndexed(i);
    const CMsb* pTipo = pItem ? pItem->GetIndexed(0) : nullptr;
    char szTipo[TAM_TIPO_CHUMINADA] = {};
    if (pTipo) pTipo->GetString(szTipo, sizeof szTipo);
    CChuminada* pChuminada = CreaChuminada(szTipo);
    if (!pChuminada) {
      GLOG("ERR: Tipo de chuminada desconocido: %s\n", szTipo);
      return 1;
    }
    // Result 1 alone means failure; a decoration with any other code is kept.
    if (pChuminada->Init(pItem->GetIndexed(1)) == 1) {
      delete pChuminada;
      return 1;
    }
    // MeteChuminada owns the decoration from here even when it refuses it, so a delete on this
    // path would free it twice.
    if (MeteChuminada(pChuminada) != 0) return 1;
  }
  return 0;
}

int32_t CMundo::CreaHumo(int32_t iEscenario, const TVector3& vPos, float fTamano, int32_t iA, int32_t iB, int32_t iC) {
  CChuminada* pHumo = CreaChuminada("HUMO");
  if (!pHumo) return 1;
  const int32_t iResultado = pHumo->InitHumo(iEscenario, vPos, fTamano, iA, iB, iC);
  if (iResultado == 1) {
    delete pHumo;
    return 1;
  }
  // A smoke the list refuses is deleted by MeteChuminada.
  return MeteChuminada(pHumo) == 0 ? iResultado : 1;
}

void CMundo::ActualizaChuminadas() {
  CIteradorLista<CChuminada*> it;
  // The loop header has no step because BorraActual leaves the iterator on the next decoration;
  // only the branch that keeps one calls Siguiente.
  for (it.Comienza(m_lChuminadas); !it.AlFinal();) {
    CChuminada* pChuminada = it.Actual();
    pChuminada->Run();
    if (pChuminada->EstaTerminada()) {
      delete pChuminada;
      it.BorraActual();
    } else {
      it.Siguiente();
    }
  }
  it.Termina();
}

void CMundo::BorraChuminada(CChuminada* pChuminada) {
  // BorraElemento tells whether the pointer was listed, and only then is it deleted: a second call
  // with the same pointer does nothing.
  if (!pChuminada || !m_lChuminadas.BorraElemento(pChuminada)) return;
  delete pChuminada;
}

void CMundo::DestruyeChuminadas() {
  VaciaBorrando(m_lChuminadas);
}
