// The sight base's saved form: its state, its owner and its four seen lists.
#include "Base/Log.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The least an entry takes: a token's length word (or a presence word), the near byte, three
// floats and a sector's two words.
constexpr size_t kMinimoEntrada = 4 + 1 + 12 + 8;

// The two overloads let the entry template below save units and dummies with the same code.
int32_t GrabaCargaObjetivo(bool bGraba, CBicho** pp, CStreamGrabacarga* pStream) {
  return GrabaCargaBicho(bGraba, pp, pStream);
}

// A dummy goes by its owner's token behind a presence word.
int32_t GrabaCargaObjetivo(bool bGraba, CDummy** pp, CStreamGrabacarga* pStream) {
  // A dummy without an owner has no token to go by, so it is saved as absent, just like an empty
  // reference.
  CBicho* pDueno = bGraba && *pp ? (*pp)->GetDueno() : nullptr;
  int32_t iPresente = pDueno ? 1 : 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(iPresente);
  if (!c.Bien()) return 1;
  if (!bGraba) *pp = nullptr;
  if (!iPresente) return 0;
  if (GrabaCargaBicho(bGraba, &pDueno, pStream) != 0) return 1;
  // The dummy is found again through its owner, so an owner that is not found gives a null dummy,
  // which the list loader drops.
  if (!bGraba) *pp = pDueno ? pDueno->m_pDummy : nullptr;
  return 0;
}

template <class T>
int32_t GrabaCargaEntrada(bool bGraba, TVisto<T>& e, T*& pObjetivo, CStreamGrabacarga* pStream) {
  // A loaded target goes back through pObjetivo and not into e.ref, so that the caller can
  // register the reference in the list entry where it will stay.
  pObjetivo = bGraba ? e.ref.Get() : nullptr;
  if (GrabaCargaObjetivo(bGraba, &pObjetivo, pStream) != 0) return 1;
  CCampoGrabacarga c(bGraba, pStream);
  // Read even when the target came back null; otherwise the next entry would start in the middle
  // of this one.
  c.Byte(e.byCerca);
  c.Vector(e.pos.vPos);
  if (!c.Bien()) return 1;
  return GrabaCargaSector(bGraba, &e.pos.pSector, pStream);
}

}  // namespace

template <class T>
static int32_t GrabaCargaLista(bool bGraba, CArrayDin<TVisto<T>>& l, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint32_t n = uint32_t(l.Num());
  c.U32(n);
  if (!c.Bien()) return 1;
  if (bGraba) {
    for (int32_t i = 0; i < l.Num(); ++i) {
      T* p = nullptr;
      if (GrabaCargaEntrada(true, l[i], p, pStream) != 0) return 1;
    }
    return 0;
  }
  while (l.Num() > 0) l.Borra(l.Num() - 1);
  // Dividing what is left avoids the overflow that multiplying n could cause. An entry takes at
  // least 25 bytes, so with 100 bytes left a count of 4 passes and 5 is refused.
  if (n > pStream->DameRestantes() / kMinimoEntrada) {
    GLOG("ERR: Vista: %u vistos no caben en lo que queda\n", n);
    return 1;
  }
  for (uint32_t i = 0; i < n; ++i) {
    TVisto<T> e;
    T* p = nullptr;
    if (GrabaCargaEntrada(false, e, p, pStream) != 0) return 1;
    // A target that no longer exists is dropped.
    if (!p) continue;
    const int32_t k = l.Anade();
    // An entry the list cannot take is skipped, but the loop goes on reading so that the lists
    // after this one stay aligned.
    if (k < 0) continue;
    l[k].ref.Set(p, p->m_ListaRefs);
    l[k].byCerca = e.byCerca;
    l[k].pos = e.pos;
  }
  return 0;
}

int32_t Vista::GrabaCargaCuerpoBase(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.U32(m_uFlags);
  c.I32(m_iTipo);
  c.Bytes(m_abyColorTraza, 3);
  c.Byte(m_bApagar);
  c.F32(m_fAlturaOjo);
  c.U32(m_auPuedeVer[0]);
  c.U32(m_auPuedeVer[1]);
  if (!c.Bien()) return 1;
  if (GrabaCargaBicho(bGraba, &m_pBicho, pStream) != 0) return 1;
  // A sight always belongs to a unit.
  if (!m_pBicho) return 1;
  // Lists are saved by role, current before earlier, whichever buffer each was in. On load the
  // roles are therefore fixed to buffers 0 and 1, and the pointers must be set before the lists
  // are read through them.
  if (!bGraba) {
    m_pVistos = &m_aBichos[0];
    m_pVistosAntes = &m_aBichos[1];
    m_pDummiesVistos = &m_aDummies[0];
    m_pDummiesVistosAntes = &m_aDummies[1];
  }
  if (!m_pVistos) return 1;
  if (GrabaCargaLista(bGraba, *m_pVistos, pStream) != 0 || GrabaCargaLista(bGraba, *m_pVistosAntes, pStream) != 0 ||
      GrabaCargaLista(bGraba, *m_pDummiesVistos, pStream) != 0 ||
      GrabaCargaLista(bGraba, *m_pDummiesVistosAntes, pStream) != 0)
    return 1;
  return 0;
}

int32_t Vista::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) {
    // Reset nulls the pointers but leaves the entries, so both calls are needed to start a load
    // from nothing.
    Reset();
    VaciaListas();
  }
  uint8_t byInicializado = m_bInicializado ? 1 : 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(byInicializado);
  if (!c.Bien()) {
    m_bInicializado = false;
    return 1;
  }
  if (!bGraba) m_bInicializado = byInicializado != 0;
  // An uninitialised sight is this one byte and has no body.
  if (!byInicializado) return 0;
  if (GrabaCargaCuerpoBase(bGraba, pStream) == 0) return 0;
  if (!bGraba) {
    GLOG("ERR: Vista: cuerpo guardado no valido\n");
    // A body that fails halfway may have filled some of the lists, so all four are emptied.
    VaciaListas();
  }
  m_bInicializado = false;
  return 1;
}
