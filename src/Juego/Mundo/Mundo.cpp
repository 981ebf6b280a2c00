// The world object: construction, destruction, and the mutators of its object lists.
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Chuminada.h"

#include "Base/Log.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "EngineGrafico/Efecto.h"
#include "EngineGrafico/EfectosEscena.h"
#include "Juego/GestorVentanas/EfectoMundo.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/ReservaMundo.h"
#include "Utils/Profiler.h"

CMundo* g_pMundo = nullptr;

namespace {

// The member lists in the order their bits are taken.
struct TListaMiembro {
  uint16_t uBit;
  CListaDiferida<IBicho*> CMundo::*pLista;
};
constexpr TListaMiembro kListasMiembro[] = {
    {FL_LISTA_CHOC, &CMundo::m_lBichosChoc}, {FL_LISTA_OCLU, &CMundo::m_lBichosOclu},
    {FL_LISTA_VISI, &CMundo::m_lBichosVisi}, {FL_LISTA_SELE, &CMundo::m_lBichosSele},
    {FL_LISTA_ESQU, &CMundo::m_lBichosEsqu}, {FL_LISTA_EJEC, &CMundo::m_lBichosEjec},
};

// Default sight colours (16-bit 5-6-5), in the order of EColorVista.
constexpr uint32_t kColoresVistaDefecto[CMundo::NUM_COLORES_VISTA] = {0x11C3, 0x1101, 0xF81F, 0x5181, 0x3943, 0xF81F};

// Appends to a list whose walk may be under way: such an object goes to the front, behind the
// walk's position, so the walk leaves it for the next one. False without a node.
template <class T>
bool AnadeAunqueSeRecorra(CLista<T>& lista, T elemento) {
  return lista.Anade(elemento) || (lista.Bloqueo() != 0 && lista.AnadeAlPrincipio(elemento));
}

// Appends an object the world takes over; one the list refuses is deleted. 0 when listed.
template <class T>
int32_t TomaEnLista(CLista<T*>& lista, T* pObjeto) {
  if (!pObjeto) return 1;
  if (lista.Anade(pObjeto)) return 0;
  // After a result of 1 for a non-null object the caller's pointer is dead, so it must not be used
  // or deleted again.
  delete pObjeto;
  return 1;
}

}  // namespace

CMundo::CMundo() {
  for (int32_t k = 0; k < NUM_COLORES_VISTA; ++k) m_auColorVista[k] = kColoresVistaDefecto[k];
}

CMundo::~CMundo() {
  // Releasing is harmless on a world already released; a world filled without Init (tests,
  // tools) is emptied too.
  Libera();
  m_bInicializado = 0;
  VaciaBorrando(m_lCambiosSectorPuerta);
  m_MensajesDiferidos.Libera();
  // Another world may have become the global one, so the pointer is cleared only when it names
  // this world.
  if (g_pMundo == this) g_pMundo = nullptr;
}

// ---- Units ----

bool CMundo::IncluyeBicho(CListaDiferida<IBicho*>& lista, IBicho* pBicho) { return lista.Contendra(pBicho); }

int32_t CMundo::MeteBicho(IBicho* pBicho) {
  if (!pBicho || (pBicho->m_uFlagsListas2 & FL_LISTAS2_EN_MUNDO)) return 1;
  // Asked before anything is queued, so a unit the list already counts is not queued twice; it
  // only gets its flag back, and the result is 1 although the unit is in the world.
  const bool bEstara = IncluyeBicho(m_lBichos, pBicho);
  pBicho->m_uFlagsListas2 |= FL_LISTAS2_EN_MUNDO;
  if (bEstara) return 1;
  // The flag changes now but the list only when AplicaListasDiferidas runs, so until then the
  // flag, not the list, tells whether the unit is in the world.
  m_lBichos.Encola(OP_METER, pBicho);
  return 0;
}

int32_t CMundo::SacaBicho(IBicho* pBicho) {
  if (!pBicho || !(pBicho->m_uFlagsListas2 & FL_LISTAS2_EN_MUNDO)) return 1;
  // A second request must not add a second entry, because BorraBichosPendientes deletes the unit
  // once for each entry.
  if (m_lBichosABorrar.Busca(pBicho)) {
    pBicho->m_uFlagsListas2 |= FL_LISTAS2_A_DESTRUIR;
    return 1;
  }
  // A removal asked while the queue is being destroyed waits for the next tick start.
  if (!AnadeAunqueSeRecorra(m_lBichosABorrar, pBicho)) return 1;
  // The unit stays alive, in the world and in its lists until BorraBichosPendientes runs.
  pBicho->m_uFlagsListas2 |= FL_LISTAS2_A_DESTRUIR;
  return 0;
}

int32_t CMundo::MeteBichoEnListas(IBicho* pBicho, uint8_t uMascara, int32_t) {
  if (!pBicho || !(pBicho->m_uFlagsListas2 & FL_LISTAS2_EN_MUNDO)) return 1;
  int32_t iResultado = 1;
  for (const TListaMiembro& l : kListasMiembro) {
    // Lists the unit already has are skipped, so the result is 0 only when at least one new bit
    // was taken. Asking for two lists when the unit is already in one queues just the other.
    if (!(uMascara & l.uBit) || (pBicho->m_uFlagsListas & l.uBit)) continue;
    CListaDiferida<IBicho*>& lista = this->*l.pLista;
    if (!IncluyeBicho(lista, pBicho)) lista.Encola(OP_METER, pBicho);
    pBicho->m_uFlagsListas |= l.uBit;
    iResultado = 0;
    // A unit is either in the avoidable list or pending for the wall stretches: joining drops the
    // pending entry, and SacaBichoDeListas puts it back on leaving.
    if (l.uBit == FL_LISTA_ESQU && m_pTramosPared) m_pTramosPared->QuitaPendiente(pBicho);
  }
  return iResultado;
}

int32_t CMundo::SacaBichoDeListas(IBicho* pBicho, uint8_t uMascara, int32_t) {
  if (!pBicho) return 1;
  if (pBicho->m_uFlagsListas2 & FL_LISTAS2_EN_MUNDO) {
    int32_t iResultado = 1;
    for (const TListaMiembro& l : kListasMiembro) {
      if (!(uMascara & l.uBit) || !(pBicho->m_uFlagsListas & l.uBit)) continue;
      (this->*l.pLista).Encola(OP_SACAR, pBicho);
      // The bit goes at once while the list entry waits for the pending operations, so a repeated
      // call finds nothing to do and queues no second removal.
      pBicho->m_uFlagsListas = static_cast<uint16_t>(pBicho->m_uFlagsListas & ~l.uBit);
      iResultado = 0;
      if (l.uBit == FL_LISTA_ESQU && m_pTramosPared) m_pTramosPared->MetePendiente(pBicho);
      // FL_LISTA_EJEC is the last row of kListasMiembro, so this return skips no other list; a row
      // added after it would be skipped.
      if (l.uBit == FL_LISTA_EJEC) return 0;
    }
    if (iResultado == 0) return 0;
  }
  // Reached when the unit is not in the world or has none of the bits asked for; nothing was
  // changed in either case.
  GLOG("ERR: error al sacar al bicho:%s de las listas de mundo\n", pBicho->m_szToken);
  return 1;
}

namespace {
// These lists change at once instead of at the tick start; a unit already present is refused, so
// one removal is enough to take it out.
int32_t MeteEnListaDirecta(CLista<IBicho*>& lista, IBicho* pBicho) {
  if (!pBicho || lista.Busca(pBicho)) return 1;
  return lista.Anade(pBicho) ? 0 : 1;
}
int32_t SacaDeListaDirecta(CLista<IBicho*>& lista, IBicho* pBicho) {
  return pBicho && lista.BorraElemento(pBicho) ? 0 : 1;
}
}  // namespace

int32_t CMundo::MeteExplosivo(IBicho* pBicho) { return MeteEnListaDirecta(m_lExplosivos, pBicho); }
int32_t CMundo::SacaExplosivo(IBicho* pBicho) { return SacaDeListaDirecta(m_lExplosivos, pBicho); }
int32_t CMundo::MeteBichoCercania(IBicho* pBicho) { return MeteEnListaDirecta(m_lBichosCercania, pBicho); }
int32_t CMundo::SacaBichoCercania(IBicho* pBicho) { return SacaDeListaDirecta(m_lBichosCercania, pBicho); }

// ---- Dummies ----

int32_t CMundo::MeteDummy(CDummy* pDummy) {
  if (!pDummy || !pDummy->m_bInicializado || (pDummy->m_uFlags & CDummy::FL_DUMMY_LISTADO) ||
      m_lDummies.Contendra(pDummy))
    return 1;
  // The flag is set only once the operation is queued, so a failed call leaves the dummy as it was
  // and can be repeated.
  if (!m_lDummies.Encola(OP_METER, pDummy)) return 1;
  pDummy->m_uFlags |= CDummy::FL_DUMMY_LISTADO;
  return 0;
}

int32_t CMundo::MeteDummyActivo(CDummy* pDummy) {
  // Only a listed dummy can be activated. The listed flag is set on queuing, so MeteDummy and
  // MeteDummyActivo may follow each other within one tick.
  if (!pDummy || !pDummy->m_bInicializado || !(pDummy->m_uFlags & CDummy::FL_DUMMY_LISTADO) ||
      (pDummy->m_uFlags & CDummy::FL_DUMMY_ACTIVO))
    return 1;
  if (!m_lDummiesActivos.Encola(OP_METER, pDummy)) return 1;
  pDummy->m_uFlags |= CDummy::FL_DUMMY_ACTIVO;
  return 0;
}

int32_t CMundo::SacaDummy(CDummy* pDummy) {
  if (!pDummy || !pDummy->m_bInicializado || !(pDummy->m_uFlags & CDummy::FL_DUMMY_LISTADO) ||
      !(pDummy->m_uFlags & CDummy::FL_DUMMY_ACTIVO))
    return 1;
  if (!m_lDummiesActivos.Encola(OP_SACAR, pDummy)) return 1;
  // FL_DUMMY_LISTADO stays, so the dummy remains in m_lDummies, which owns it, and can be
  // activated again.
  pDummy->m_uFlags &= ~CDummy::FL_DUMMY_ACTIVO;
  return 0;
}

// ---- Entities and other objects ----

int32_t CMundo::MeteEnte(Ente* pEnte) {
  if (!pEnte || (pEnte->m_byFlags & Ente::FL_ENTE_EN_MUNDO)) return 1;
  // An entity found in the list without its flag only gets the flag back, and the result is 1 as
  // for any entity already there.
  if (m_lEntes.Busca(pEnte)) {
    pEnte->m_byFlags |= Ente::FL_ENTE_EN_MUNDO;
    return 1;
  }
  if (!m_lEntes.Anade(pEnte)) return 1;
  pEnte->m_byFlags |= Ente::FL_ENTE_EN_MUNDO;
  return 0;
}

int32_t CMundo::SacaEnte(Ente* pEnte) {
  // FL_ENTE_EN_MUNDO is not required: an entity that never joined the world is accepted too, and
  // is deleted with the rest. The search keeps it from being queued, and so deleted, twice.
  if (!pEnte || m_lEntesABorrar.Busca(pEnte)) return 1;
  return AnadeAunqueSeRecorra(m_lEntesABorrar, pEnte) ? 0 : 1;
}

int32_t CMundo::MeteParticula(GEEfecto* pParticula) { return TomaEnLista(m_lParticulas, pParticula); }
int32_t CMundo::MeteParticula(GEEfectoEscena* pEfecto) { return TomaEnLista(m_lEfectosEscena, pEfecto); }
int32_t CMundo::MeteBala(CBala* pBala) { return TomaEnLista(m_lBalas, pBala); }
int32_t CMundo::MeteEfecto(CEfectoMundo* pEfecto) { return TomaEnLista(m_lEfectos, pEfecto); }
int32_t CMundo::MeteChuminada(CChuminada* pChuminada) { return TomaEnLista(m_lChuminadas, pChuminada); }


// The unit is kept as a plain pointer until delivery, which is why BorraBichosPendientes removes
// its messages before deleting it. A null unit is queued too, and skipped on delivery.
int32_t CMundo::EncolaMensaje(IBicho* pBicho, int32_t iMensaje, intptr_t iParam) {
  return m_MensajesDiferidos.Mete(pBicho, iMensaje, iParam) ? 0 : 1;
}

// ---- The tick start ----

void CMundo::BorraBichosPendientes() {
  // The contact registers forget every unit going before any of them is deleted: forgetting one
  // walks the units' motors, the others included.
  for (auto* n = m_lBichosABorrar.Primero(); n; n = m_lBichosABorrar.Siguiente(n)) QuitaBichoDeContactos(n->m_Elemento);
  CIteradorLista<IBicho*> it;
  for (it.Comienza(m_lBichosABorrar); !it.AlFinal();) {
    IBicho* pBicho = it.Actual();
    // Must run while FL_LISTAS2_EN_MUNDO is still set, since SacaBichoDeListas refuses a unit
    // without it and would leave its list entries behind.
    if (pBicho->m_uFlagsListas != 0) SacaBichoDeListas(pBicho, static_cast<uint8_t>(pBicho->m_uFlagsListas));
    // Leaving the avoidable list queues the unit for the wall stretches again; it is going.
    if (m_pTramosPared) m_pTramosPared->QuitaPendiente(pBicho);
    if (pBicho->m_uFlagsListas2 & FL_LISTAS2_EN_MUNDO) {
      // Only queued: m_lBichos can still hold the pointer after the delete below, so
      // AplicaListasDiferidas has to run before anything walks the list again.
      m_lBichos.Encola(OP_SACAR, pBicho);
      pBicho->m_uFlagsListas2 = static_cast<uint16_t>(pBicho->m_uFlagsListas2 & ~FL_LISTAS2_EN_MUNDO);
    }
    g_Profiler.QuitaSeccion(pBicho->m_szToken);
    m_MensajesDiferidos.QuitaBicho(pBicho);
    QuitaComando(pBicho);
    // From the profiler section to this call, each step reads the unit or uses its address as a
    // key, so they all come before the delete.
    pBicho->m_ListaRefs.AnulaRefs();
    delete pBicho;
    it.BorraActual();
  }
  it.Termina();
}

void CMundo::BorraEntesPendientes() {
  CIteradorLista<Ente*> it;
  for (it.Comienza(m_lEntesABorrar); !it.AlFinal();) {
    Ente* pEnte = it.Actual();
    if (pEnte->m_byFlags & Ente::FL_ENTE_EN_MUNDO) {
      // Unlike the units' list, m_lEntes changes at once, so no stale pointer waits for
      // AplicaListasDiferidas.
      m_lEntes.BorraElemento(pEnte);
      pEnte->m_byFlags &= static_cast<uint8_t>(~Ente::FL_ENTE_EN_MUNDO);
    }
    delete pEnte;
    it.BorraActual();
  }
  it.Termina();
}

// Makes the lists agree with the flags, which were already changed when each operation was queued.
void CMundo::AplicaListasDiferidas() {
  m_lBichos.AplicaPendientes();
  m_lBichosSele.AplicaPendientes();
  m_lBichosVisi.AplicaPendientes();
  m_lBichosChoc.AplicaPendientes();
  m_lBichosOclu.AplicaPendientes();
  m_lBichosEsqu.AplicaPendientes();
  m_lBichosEjec.AplicaPendientes();
  m_lDummies.AplicaPendientes();
  m_lDummiesActivos.AplicaPendientes();
}

// ---- Release steps ----

void CMundo::DestruyeBichos() {
  // Units still waiting to enter join the list and so get deleted below, while those already
  // deleted by BorraBichosPendientes leave it and are not deleted twice.
  m_lBichos.AplicaPendientes();
  CIteradorContenedor<IBicho*> it;
  for (it.Comienza(m_lBichos); !it.AlFinal(); it.Siguiente()) {
    IBicho* pBicho = it.Actual();
    g_Profiler.QuitaSeccion(pBicho->m_szToken);
    QuitaComando(pBicho);
    delete pBicho;
  }
  it.Termina();
  // The walk deleted the units but left their entries, so the list is emptied only once the
  // iterator has finished.
  m_lBichos.Encola(OP_VACIAR, nullptr);
  m_lBichos.AplicaPendientes();
  // The member lists and the destruction queue named only units gone now.
  for (const TListaMiembro& l : kListasMiembro) {
    (this->*l.pLista).VaciaPendientes();
    (this->*l.pLista).m_Lista.Vacia();
  }
  // Its units are not deleted here: SacaBicho queues only units of the world, so the walk above
  // already deleted them.
  m_lBichosABorrar.Vacia();
  m_MensajesDiferidos.Libera();
}

void CMundo::DestruyeEntes() {
  // Comes first because a queued entity may also be in m_lEntes: this takes it out of there, so
  // the loop below cannot delete it again.
  BorraEntesPendientes();
  CIteradorLista<Ente*> it;
  for (it.Comienza(m_lEntes); !it.AlFinal();) {
    delete it.Actual();
    it.BorraActual();
  }
  it.Termina();
}

void CMundo::DestruyeExplosiones() {
  CIteradorLista<CExplosion*> it;
  for (it.Comienza(m_lExplosiones); !it.AlFinal();) {
    CExplosion* pExplosion = it.Actual();
    pExplosion->Libera();
    delete pExplosion;
    it.BorraActual();
  }
  it.Termina();
}

void CMundo::DestruyeDummies() {
  // Dummies queued but not yet listed belong to the world already, so they must enter the list to
  // be deleted by the walk.
  m_lDummies.AplicaPendientes();
  CIteradorContenedor<CDummy*> it;
  for (it.Comienza(m_lDummies); !it.AlFinal(); it.Siguiente()) {
    CDummy* pDummy = it.Actual();
    pDummy->Libera();
    pDummy->m_ListaRefs.AnulaRefs();
    delete pDummy;
  }
  it.Termina();
  m_lDummies.Encola(OP_VACIAR, nullptr);
  m_lDummies.AplicaPendientes();
  // The active list holds only dummies that were also listed, all deleted above, so its pending
  // operations and entries are dropped without touching the objects.
  m_lDummiesActivos.VaciaPendientes();
  m_lDummiesActivos.m_Lista.Vacia();
}
