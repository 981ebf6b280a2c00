// The sight's base: its seen lists, eye, switch and panel.
#include <cstdio>
#include <cstring>
#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Geometria/LineasDespejadas.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"

Vista::Vista() {
  for (auto& a : m_aBichos) a.Init(CAPACIDAD_LISTA, CRECIMIENTO_LISTA);
  for (auto& a : m_aDummies) a.Init(CAPACIDAD_LISTA, CRECIMIENTO_LISTA);
}

Vista::~Vista() = default;

// Leaves the list pointers null, so the readers below return nothing until Init or a load points
// them at the buffers again. The entries in the buffers are not touched here; VaciaListas does
// that.
void Vista::Reset() {
  m_uFlags &= ~FL_VISTA_ACTIVA;
  m_iTipo = 0;
  m_bApagar = 0;
  m_fAlturaOjo = 0.0f;
  m_auPuedeVer[0] = m_auPuedeVer[1] = 0;
  m_pBicho = nullptr;
  m_pVistos = m_pVistosAntes = nullptr;
  m_pDummiesVistos = m_pDummiesVistosAntes = nullptr;
  m_abyColorTraza[0] = 129;
  m_abyColorTraza[1] = m_abyColorTraza[2] = 0;
}

int32_t Vista::Init(CMsb* /*pNodo*/, CBicho* pBicho) {
  Libera();
  Reset();
  // Tested after the reset, so a refused Init leaves a cleared, inactive sight and not the former
  // one.
  if (!pBicho) return 1;
  m_pBicho = pBicho;
  m_pVistos = &m_aBichos[0];
  m_pVistosAntes = &m_aBichos[1];
  m_pDummiesVistos = &m_aDummies[0];
  m_pDummiesVistosAntes = &m_aDummies[1];
  m_iTipo = 0;
  m_bInicializado = true;
  m_uFlags |= FL_VISTA_ACTIVA;
  return 0;
}

void Vista::Activa(bool bEncendida) {
  if (bEncendida) {
    m_uFlags |= FL_VISTA_ACTIVA;
    m_bApagar = 0;
  } else {
    // Switching off is only requested here: the active flag stays up until the next search of the
    // triangular sight empties the lists and drops it. Switching on before then cancels the
    // request.
    m_bApagar = 1;
  }
}

IBicho* Vista::GetBichoVisto(int32_t i) const {
  if (!m_pVistos || i < 0 || i >= m_pVistos->Num()) return nullptr;
  // Null is possible for a valid index too, when the entry's reference is empty.
  return (*m_pVistos)[i].ref.Get();
}

CDummy* Vista::GetDummyVisto(int32_t i) const {
  if (!m_pDummiesVistos || i < 0 || i >= m_pDummiesVistos->Num()) return nullptr;
  return (*m_pDummiesVistos)[i].ref.Get();
}

void Vista::GetOjo(TOjoVista& ojo) const {
  ojo = TOjoVista{};
  if (!m_pBicho) return;
  // Through a window the eye is on its far side: from the window unit itself the wall would hide
  // everything outside.
  TDescriptorPos fuera;
  if (m_pBicho->GetPosMiraTransfer(fuera, ojo.aAngulo)) {
    // The owner keeps its default value on this path; it is filled in only when the eye is at the
    // unit itself.
    ojo.vPos = fuera.vPos;
    ojo.pSector = fuera.pSector;
    return;
  }
  GetPosAlturaYSectorBicho(ojo.vPos, ojo.pSector, m_pBicho, m_fAlturaOjo);
  ojo.aAngulo = m_pBicho->m_aAngulo;
  ojo.pDueno = m_pBicho;
}

void Vista::GetOjo(TVector3& vOjo, CSector*& pSector) const {
  TOjoVista ojo;
  GetOjo(ojo);
  vOjo = ojo.vPos;
  pSector = ojo.pSector;
}

int32_t Vista::GetIndiceEscenario() const {
  // -1 means no scenario; the triangular sight then keeps no seen entry when it publishes.
  if (!m_pBicho) return -1;
  return m_pBicho->GetEscenarioMirado();
}

// Works on the buffers themselves and not through the pointers, so it also empties them after
// Reset has made the pointers null, as happens on load.
void Vista::VaciaListas() {
  for (auto& a : m_aBichos) Vacia(a);
  for (auto& a : m_aDummies) Vacia(a);
}

void Vista::VaciaVistos() {
  if (m_pVistos) Vacia(*m_pVistos);
  if (m_pDummiesVistos) Vacia(*m_pDummiesVistos);
}

// Swaps pointers, not entries. If A was seen in buffer 0, the earlier list is now buffer 0 with A
// in it, and the current one is buffer 1, emptied of what it held before. Two calls in a row
// therefore lose everything seen.
void Vista::IntercambiaListas() {
  std::swap(m_pVistos, m_pVistosAntes);
  std::swap(m_pDummiesVistos, m_pDummiesVistosAntes);
  if (m_pVistos) Vacia(*m_pVistos);
  if (m_pDummiesVistos) Vacia(*m_pDummiesVistos);
}

bool Vista::AnadeVisto(CArrayDin<TBichoVisto>& l, CBicho* pBicho, uint8_t byCerca, const TDescriptorPos& pos) {
  const int32_t i = l.Anade();
  // When the list cannot give a new entry, the sighting is dropped and the caller told so.
  if (i < 0) return false;
  if (pBicho) l[i].ref.Set(pBicho, pBicho->m_ListaRefs);
  l[i].byCerca = byCerca;
  // The position is copied, so it stays where the target was seen even if the target moves on.
  l[i].pos = pos;
  return true;
}

bool Vista::AnadeVisto(CArrayDin<TDummyVisto>& l, CDummy* pDummy, uint8_t byCerca, const TDescriptorPos& pos) {
  const int32_t i = l.Anade();
  if (i < 0) return false;
  if (pDummy) l[i].ref.Set(pDummy, pDummy->m_ListaRefs);
  l[i].byCerca = byCerca;
  l[i].pos = pos;
  return true;
}

namespace {

// Appends text while it fits; the panel's body is bounded.
struct TCuerpo {
  std::string s;
  void Pon(const char* sz) {
    const size_t n = std::strlen(sz);
    // The strict comparison leaves room for the terminator. A text that does not fit is left out
    // whole, while a shorter one after it may still go in.
    if (s.size() + n < size_t(DebugTraceList::TAM_BODY)) s += sz;
  }
};

const char* Distancia(uint8_t byCerca) { return byCerca ? "\t Cerca\n" : "\t Lejos\n"; }

}  // namespace

bool Vista::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  TCuerpo c;
  // The literal is split after \xED because a hexadecimal escape takes every hexadecimal digit
  // that follows, and the "a" would become part of it.
  c.Pon(EstaActiva() ? "VistaActiva: SI\nBichos que estoy viendo:\n" : "VistaActiva: NO\nBichos que ver\xED" "a:\n");
  for (int32_t i = 0; m_pVistos && i < m_pVistos->Num(); ++i) {
    const TBichoVisto& e = (*m_pVistos)[i];
    if (!e.ref) continue;
    c.Pon(e.ref->m_szToken);
    c.Pon(Distancia(e.byCerca));
  }
  c.Pon("Asomados que ver\xED" "a:\n");
  for (int32_t i = 0; m_pDummiesVistos && i < m_pDummiesVistos->Num(); ++i) {
    const TDummyVisto& e = (*m_pDummiesVistos)[i];
    const CBicho* pDueno = e.ref ? e.ref->GetDueno() : nullptr;
    if (!pDueno) continue;
    c.Pon("ASOM_");
    c.Pon(pDueno->m_szToken);
    c.Pon(Distancia(e.byCerca));
  }
  c.Pon("Flags que puedo ver:\n");
  for (int32_t w = 0; w < 2; ++w)
    for (int32_t b = 0; b < 32; ++b) {
      // Bits without a name are left out of the panel. The shifted 1 is unsigned so that bit 31 is
      // well defined.
      if (!(m_auPuedeVer[w] & (1u << b)) || !*NombreTipoVisto(w, b)) continue;
      c.Pon(NombreTipoVisto(w, b));
      c.Pon("\n");
    }
  if (m_pBicho && m_pBicho->m_pVentanaMirada)
    c.Pon("MirandoPorVentana.\n");
  else if (m_fAlturaOjo != 0.0f)
    c.Pon("MirandoPorPeriscopio.\n");
  pTraza->AddEntry("VISTA: General", "", c.s.c_str());
  return true;
}
