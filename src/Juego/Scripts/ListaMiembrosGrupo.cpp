// Member references and the member list: one group, so that the list's loops inline the
// references' tests.
#include "Juego/Scripts/ListaMiembrosGrupo.h"

#include <cstdio>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Intendencia/Int_Utils.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Scripts/ScriptMiembro.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/SigueScript.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/StreamGrabacarga.h"

namespace {

// The square is enough because callers only compare distances with one another.
float DistanciaMiembro2(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

// A member that has reported no state does not qualify. Death is not tested here, unlike in
// EstaDisponible.
bool DisponibleSinScript(const RefMiembro& r) {
  return r.m_pEstado && r.m_pEstado->m_bSigue && !r.m_pEstado->m_pScriptActual;
}

}  // namespace

// ---- Member references ----

namespace {

// A name whose object is not a CBicho gives null, the same as a name the world does not know.
CBicho* BichoDeToken(const char* sz) { return g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(sz, false)) : nullptr; }

}  // namespace

// Both pointers are cleared first, so a failure leaves no stale object. The first attempt also
// fixes the kind: a unit wins over an entity of the same name, and when no unit is found the
// reference becomes ENTE even if the entity is missing too, so later calls search only entities.
int32_t RefMiembro::Resuelve() {
  m_pBicho = nullptr;
  m_pEnte = nullptr;
  if (!m_szNombre[0] || !g_pMundo) return 1;
  if (m_iTipo == SIN_RESOLVER) {
    if ((m_pBicho = BichoDeToken(m_szNombre))) {
      m_iTipo = BICHO;
      return 0;
    }
    m_iTipo = ENTE;
    m_pEnte = g_pMundo->GetEnte(m_szNombre, true);
  } else if (m_iTipo == BICHO) {
    m_pBicho = dynamic_cast<CBicho*>(g_pMundo->GetBicho(m_szNombre, true));
  } else {
    m_pEnte = g_pMundo->GetEnte(m_szNombre, true);
  }
  return Objeto() ? 0 : 1;
}

// The address serves as the member's identity in IndiceDeObjeto; it is null while the reference is
// unresolved.
const void* RefMiembro::Objeto() const {
  if (m_iTipo == BICHO) return m_pBicho;
  if (m_iTipo == ENTE) return m_pEnte;
  return nullptr;
}

bool RefMiembro::Muerto() const {
  if (m_iTipo == BICHO && m_pBicho) return (m_pBicho->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)) != 0;
  if (m_iTipo == ENTE && m_pEnte) return m_pEnte->EstaDestruido();
  return false;
}

// Stricter than the negation of Muerto: an unresolved reference is neither dead nor fit, so the
// zone questions pass over it.
bool RefMiembro::VivoYApto() const {
  if (m_iTipo == BICHO && m_pBicho)
    return (m_pBicho->m_uFlagsBicho &
            (FL_BICHO_MUERTO | FL_BICHO_MURIENDO | FL_INUTILIZADO | FL_DESNUDO | FL_DESARMADO)) == 0;
  if (m_iTipo == ENTE && m_pEnte) return !m_pEnte->EstaDestruido();
  return false;
}

// On false, v keeps the caller's value; OrdenaPorDistancia relies on this for members without a
// position.
bool RefMiembro::Posicion(TVector3& v) const {
  if (m_iTipo == BICHO && m_pBicho) {
    v = m_pBicho->m_Pos.vPos;
    return true;
  }
  const TDescriptorPos* p = m_iTipo == ENTE && m_pEnte ? m_pEnte->GetPos() : nullptr;
  if (p) v = p->vPos;
  return p != nullptr;
}

CSector* RefMiembro::Sector() const {
  if (m_iTipo == BICHO && m_pBicho) return m_pBicho->m_Pos.pSector;
  const TDescriptorPos* p = m_iTipo == ENTE && m_pEnte ? m_pEnte->GetPos() : nullptr;
  return p ? p->pSector : nullptr;
}

// An entity answers with the scenario of its first unit; -1 means there is no unit to ask.
int32_t RefMiembro::Escenario() const {
  if (m_iTipo == BICHO && m_pBicho) return m_pBicho->m_iEscenario;
  const IBicho* pPrimero = m_iTipo == ENTE && m_pEnte ? m_pEnte->GetPrimerBicho() : nullptr;
  return pPrimero ? pPrimero->m_iEscenario : -1;
}

IPosicionPredefinida* RefMiembro::PosPredef() const {
  return m_iTipo == BICHO && m_pBicho ? m_pBicho->GetPosPredef() : nullptr;
}

bool RefMiembro::Angulo(uint32_t& a) const {
  if (m_iTipo != BICHO || !m_pBicho) return false;
  a = m_pBicho->m_aAngulo;
  return true;
}

bool RefMiembro::EnZona(int32_t iZona) const {
  if (m_iTipo != BICHO || !m_pBicho || !g_pMundo) return false;
  auto* pInt = dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia);
  const CZonasIntendencia* pZonas = pInt ? pInt->GetZonas() : nullptr;
  return pZonas && pZonas->BichoEnZona(m_pBicho, iZona);
}

int32_t RefMiembro::EnviaMensaje(int32_t iMensaje, intptr_t iParam) const {
  if (m_iTipo == BICHO && m_pBicho) return m_pBicho->RecibeMensaje(iMensaje, iParam);
  if (m_iTipo == ENTE && m_pEnte) return m_pEnte->RecibeMensaje(iMensaje, iParam);
  return 0;
}

// The message carries the address of m_pEstado for the receiver to fill in. It is cleared first so
// that a member that does not answer ends with null and not with an old state.
void RefMiembro::PideEstado() {
  m_pEstado = nullptr;
  EnviaMensaje(MSG_DAME_TU_STRUCT_ESTADO_SCRIPT, reinterpret_cast<intptr_t>(&m_pEstado));
}

// The script state and the last finished script are not copied; the loader sets the latter itself.
void RefMiembro::CopiaBasica(const RefMiembro& otro) {
  m_pBicho = otro.m_pBicho;
  m_pEnte = otro.m_pEnte;
  CopiaCortada(m_szNombre, sizeof m_szNombre, otro.m_szNombre);
  m_iTipo = otro.m_iTipo;
}

// ---- The member list ----

const char* ListaMiembrosGrupo::NombreDueno() const { return m_pDueno ? m_pDueno->GetNombre() : ""; }

// The list and the array hold the same pointers, so both must be emptied together once the
// references are deleted.
void ListaMiembrosGrupo::Libera() {
  VaciaBorrando(m_lMiembros);
  m_Array.clear();
  m_nMiembros = 0;
  m_iCapacidad = 0;
  m_bInicializado = 0;
}

// Must follow every change to m_lMiembros, because all index access goes through the array and
// m_nMiembros. The capacity only grows here: with capacity 8, five members leave it at 8 and nine
// raise it to 9.
void ListaMiembrosGrupo::Reconstruye() {
  m_nMiembros = m_lMiembros.Num();
  if (m_nMiembros > m_iCapacidad) m_iCapacidad = m_nMiembros;
  m_Array.clear();
  m_Array.reserve(size_t(m_nMiembros));
  for (auto* n = m_lMiembros.Primero(); n; n = m_lMiembros.Siguiente(n)) m_Array.push_back(n->m_Elemento);
}

int32_t ListaMiembrosGrupo::Init(const CMsb* pMiembros) {
  Libera();
  // Set after Libera, which clears it. A null node therefore still gives an initialised, empty
  // list.
  m_bInicializado = 1;
  for (int32_t i = 0, n = pMiembros ? pMiembros->GetNumIndexed() : 0; i < n; ++i) {
    const CMsb* pNodo = pMiembros->GetIndexed(i);
    const char* sz = pNodo ? pNodo->GetStringPtr() : nullptr;
    if (!sz || !g_pMundo || !dynamic_cast<CBicho*>(g_pMundo->GetBicho(sz, false))) continue;
    auto* r = new RefMiembro;
    CopiaCortada(r->m_szNombre, sizeof r->m_szNombre, sz);
    // When the list refuses the node, ownership of the reference stays here.
    if (!m_lMiembros.Anade(r)) delete r;
  }
  Reconstruye();
  return 0;
}

// The reference starts out resolved, so no lookup by name is needed. Duplicates are not checked: a
// unit added twice has two references, and QuitaBicho takes away one per call.
void ListaMiembrosGrupo::AnadeBicho(CBicho* pBicho) {
  if (!pBicho) return;
  auto* r = new RefMiembro;
  r->m_pBicho = pBicho;
  r->m_iTipo = RefMiembro::BICHO;
  CopiaCortada(r->m_szNombre, sizeof r->m_szNombre, pBicho->m_szToken);
  if (!m_lMiembros.Anade(r)) {
    delete r;
    return;
  }
  Reconstruye();
  // Asked after the rebuild, so the new member is already in the array when its message goes out.
  r->PideEstado();
}

void ListaMiembrosGrupo::QuitaBicho(CBicho* pBicho) {
  for (auto* n = m_lMiembros.Primero(); n; n = m_lMiembros.Siguiente(n)) {
    RefMiembro* r = n->m_Elemento;
    if (r->m_iTipo != RefMiembro::BICHO || r->m_pBicho != pBicho || !pBicho) continue;
    // A refused removal leaves the reference in the list, so it must not be deleted.
    if (!m_lMiembros.Borra(n)) return;
    delete r;
    Reconstruye();
    return;
  }
  GLOG("ERR: se ha intentado eliminar al bicho: %s del grupo:%s pero no es del grupo\n", pBicho ? pBicho->m_szToken : "",
       NombreDueno());
  Reconstruye();
}

// Unlike QuitaBicho, finding nothing is not logged.
void ListaMiembrosGrupo::QuitaEnte(const Ente* pEnte) {
  for (auto* n = m_lMiembros.Primero(); n; n = m_lMiembros.Siguiente(n)) {
    RefMiembro* r = n->m_Elemento;
    if (r->m_iTipo != RefMiembro::ENTE || r->m_pEnte != pEnte || !pEnte) continue;
    if (m_lMiembros.Borra(n)) delete r;
    break;
  }
  Reconstruye();
}

// Members after the first failure are not visited and keep whatever they had before the call.
int32_t ListaMiembrosGrupo::ResuelveMiembros() {
  for (RefMiembro* r : m_Array)
    if (int32_t i = r->Resuelve(); i != 0) return i;
  return 0;
}

void ListaMiembrosGrupo::RefrescaEstados() {
  for (RefMiembro* r : m_Array) r->PideEstado();
}

int32_t ListaMiembrosGrupo::IndiceDeBicho(const CBicho* pBicho) const {
  for (int32_t i = 0; pBicho && i < m_nMiembros; ++i)
    if (m_Array[size_t(i)]->m_iTipo == RefMiembro::BICHO && m_Array[size_t(i)]->m_pBicho == pBicho) return i;
  return -1;
}

int32_t ListaMiembrosGrupo::IndiceDeObjeto(const void* pObjeto) const {
  for (int32_t i = 0; pObjeto && i < m_nMiembros; ++i)
    if (m_Array[size_t(i)]->EsObjeto(pObjeto)) return i;
  return -1;
}

// The reference given serves only to identify the object; the state consulted is the one held by
// the list's own member, so a reference without a state can be passed.
bool ListaMiembrosGrupo::EstaDisponible(const RefMiembro& ref) const {
  const RefMiembro* r = GetMiembro(IndiceDeObjeto(ref.Objeto()));
  return r && r->m_pEstado && r->m_pEstado->m_bSigue && !r->Muerto();
}

RefMiembro* ListaMiembrosGrupo::MasCercanoAPos(const TVector3& v) const {
  RefMiembro* pMejor = nullptr;
  float fMejor = 0.0f;
  for (RefMiembro* r : m_Array) {
    TVector3 p;
    if (r->Muerto() || !r->Posicion(p)) continue;
    const float d = DistanciaMiembro2(p, v);
    // The null test lets the first candidate in at any distance; the strict comparison then keeps
    // the earlier of two equals.
    if (!pMejor || d < fMejor) pMejor = r, fMejor = d;
  }
  return pMejor;
}

// The count drops only for members that pass the test. With n = 2 and members busy, free, free,
// the second brings n to 1 and the third to 0, so the third is returned. An n of 0 or less finds
// nobody.
RefMiembro* ListaMiembrosGrupo::EnesimoDisponibleSinScript(int32_t n) const {
  for (RefMiembro* r : m_Array)
    if (DisponibleSinScript(*r) && --n == 0) return r;
  return nullptr;
}

// True for an empty list as well.
bool ListaMiembrosGrupo::TodosMuertos() const {
  for (const RefMiembro* r : m_Array)
    if (!r->Muerto()) return false;
  return true;
}

int32_t ListaMiembrosGrupo::CuentaVivos() const {
  int32_t n = 0;
  for (const RefMiembro* r : m_Array) n += r->Muerto() ? 0 : 1;
  return n;
}

// Members that are dead or unfit are ignored, so the answer is also true when nobody is left to
// test.
bool ListaMiembrosGrupo::TodosVivosEnZona(int32_t iZona) const {
  for (const RefMiembro* r : m_Array)
    if (r->VivoYApto() && !r->EnZona(iZona)) return false;
  return true;
}

std::string ListaMiembrosGrupo::NombresVivosFueraDeZona(int32_t iZona) const {
  std::string s;
  for (const RefMiembro* r : m_Array)
    if (r->VivoYApto() && !r->EnZona(iZona)) s += std::string(r->m_szNombre) + "\n";
  return s;
}

std::vector<int32_t> ListaMiembrosGrupo::OrdenaPorDistancia(const TVector3& v) const {
  struct TDistancia {
    float d;
    int32_t i;
  };
  const size_t n = size_t(m_nMiembros);
  std::vector<TDistancia> orden(n);
  for (size_t i = 0; i < n; ++i) {
    // A member without a position keeps this origin and is sorted by the origin's distance to v,
    // so every index still appears in the result.
    TVector3 p{0.0f, 0.0f, 0.0f};
    m_Array[i]->Posicion(p);
    orden[i] = TDistancia{DistanciaMiembro2(p, v), int32_t(i)};
  }
  // Callers see the order of ties: a bubble sort that swaps only on a strictly greater distance,
  // each pass ending where the last one swapped (past it all is in place).
  for (size_t uFin = n; uFin > 1;) {
    // Stays 0 when a pass swaps nothing, which ends the outer loop. Distances 9, 4, 4, 1 become 4,
    // 4, 1, 9 with the last swap at 3, then 4, 1, 4, 9 with it at 2, then 1, 4, 4, 9 with it at 1;
    // the indices returned are 3, 1, 2, 0.
    size_t uUltimo = 0;
    for (size_t i = 1; i < uFin; ++i) {
      if (!(orden[i - 1].d > orden[i].d)) continue;
      std::swap(orden[i - 1], orden[i]);
      uUltimo = i;
    }
    uFin = uUltimo;
  }
  std::vector<int32_t> indices(n);
  for (size_t i = 0; i < n; ++i) indices[i] = orden[i].i;
  return indices;
}

std::string ListaMiembrosGrupo::DebugInfo() const {
  std::string s;
  // The text limit grows with the list: three members give 256 * 3 + 64 = 832.
  const size_t uMax = 256 * size_t(m_nMiembros > 0 ? m_nMiembros : 0) + 64;
  for (const RefMiembro* r : m_Array) {
    const CScriptMiembro* pActual = r->m_pEstado ? r->m_pEstado->m_pScriptActual : nullptr;
    AnadeDebug(s, uMax, "Miembro: %s   Script:%s\n              UltScriptFin(mio): %s\n", r->m_szNombre,
               NombreScriptONinguno(pActual, "NULO"), NombreScriptONinguno(r->m_pUltScriptFin, "NULO"));
  }
  AnadeDebug(s, uMax, "<FIN INFODEBUG LISTAMIEM.GRUPO>\n");
  return s;
}

int32_t ListaMiembrosGrupo::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t relleno[3] = {};
  // The header goes through local copies, so loading changes no member of the list until the
  // values have been checked.
  uint8_t bIni = m_bInicializado;
  int32_t iCapacidad = m_iCapacidad, n = m_nMiembros;
  c.Byte(bIni);
  c.Bytes(relleno, 3);
  c.I32(iCapacidad);
  c.I32(n);
  if (!c.Bien()) return 1;
  // Bytes each member takes at least: name, kind and script reference. A count of 3 must find 120
  // bytes left, which stops a corrupt count before the list is emptied or anything is allocated.
  constexpr size_t kBytesMiembro = 32 + 4 + 4;
  if (!bGraba) {
    if (n < 0 || iCapacidad < n || iCapacidad > MAX_CAPACIDAD || !c.CuentaCabe(n, kBytesMiembro)) {
      GLOG("ERR: lista de miembros del grupo %s: %d miembros con capacidad %d no caben en lo que queda (%zu bytes)\n",
           NombreDueno(), n, iCapacidad, c.Restantes());
      return 1;
    }
    Libera();
    m_bInicializado = bIni ? 1 : 0;
  }
  for (int32_t i = 0; i < n; ++i) {
    RefMiembro leido;
    // Saving works on the real member; loading fills a scratch reference that is copied to the
    // heap only once it has passed the checks.
    RefMiembro& r = bGraba ? *m_Array[size_t(i)] : leido;
    c.Bytes(r.m_szNombre, sizeof r.m_szNombre);
    c.I32(r.m_iTipo);
    if (!c.Bien() || !GrabaCargaRefScript(bGraba, pStream, r.m_pUltScriptFin, "el ultimo script acabado de un miembro"))
      return 1;
    if (bGraba) continue;
    // The stored name may lack its terminator, and both the log line and the copy below need one.
    r.m_szNombre[sizeof r.m_szNombre - 1] = '\0';
    if (r.m_iTipo < RefMiembro::SIN_RESOLVER || r.m_iTipo > RefMiembro::ENTE) {
      GLOG("ERR: lista de miembros del grupo %s: el miembro %s es de tipo %d\n", NombreDueno(), r.m_szNombre, r.m_iTipo);
      return 1;
    }
    auto* p = new RefMiembro;
    p->CopiaBasica(r);
    p->m_pUltScriptFin = r.m_pUltScriptFin;
    if (!m_lMiembros.Anade(p)) {
      delete p;
      return 1;
    }
  }
  if (!bGraba) {
    Reconstruye();
    // Restored after the rebuild, which has raised the capacity only to the member count: 4
    // members saved with capacity 10 give 4 first and then 10. The header check ensures it is not
    // below the count.
    m_iCapacidad = iCapacidad;
  }
  return 0;
}
