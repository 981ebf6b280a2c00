// The triangular sight's switch, its reset before a load and its saved lists.
#include <cstring>

#include "Base/BytesLE.h"
#include "Base/Log.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Percepcion/VistaTriangular.h"
#include "Utils/GrabaCarga.h"

void VistaTriangular::Activa(bool bEncendida) {
  if (bEncendida) {
    m_uFlags |= 1u;
    m_abyEstado[3] = 0;
  } else {
    m_abyEstado[3] = 1;
  }
}

void VistaTriangular::ResetCarga() {
  m_uFlags &= ~1u;
  m_uPalabraEstado = 0;
  m_abyEstado[0] = 129;
  m_abyEstado[1] = m_abyEstado[2] = m_abyEstado[3] = 0;
  m_uPalabraEstado2 = 0;
  std::memset(m_abyReservado, 0, sizeof m_abyReservado);
  m_pBicho = nullptr;
  VaciaListas();
}

void VistaTriangular::VaciaListas() {
  VaciaVistos();
  m_lBichosVistosAntes.Vacia();
  m_lDummiesVistosAntes.Vacia();
}

namespace {

int32_t GrabaCargaI32(bool bGraba, int32_t* p, CStreamGrabacarga* pStream) {
  uint8_t b[4];
  PonU32LE(b, uint32_t(*p));
  if (GrabaCargaCampo(pStream, bGraba, b, 4) != 0) return 1;
  if (!bGraba) *p = LeeI32LE(b);
  return 0;
}

CBicho* DuenoDe(const CDummy* d) { return d ? d->GetDueno() : nullptr; }

// The count, then each unit by token; a stored count beyond the bytes left, or a token naming no
// unit, fails.
int32_t GrabaCargaListaBichos(bool bGraba, CLista<IBicho*>& l, CStreamGrabacarga* pStream) {
  int32_t n = l.Num();
  if (GrabaCargaI32(bGraba, &n, pStream) != 0) return 1;
  if (bGraba) {
    for (auto* nodo = l.Primero(); nodo; nodo = l.Siguiente(nodo)) {
      CBicho* p = dynamic_cast<CBicho*>(nodo->m_Elemento);
      if (GrabaCargaBicho(1, &p, pStream) != 0) return 1;
    }
    return 0;
  }
  l.Vacia();
  // Each token takes at least its length word.
  if (n < 0 || size_t(n) > pStream->DameRestantes() / 4) {
    GLOG("ERR: Vista: %d unidades vistas no caben en lo que queda\n", n);
    return 1;
  }
  for (int32_t i = 0; i < n; ++i) {
    CBicho* p = nullptr;
    if (GrabaCargaBicho(0, &p, pStream) != 0) return 1;
    if (!p) {
      GLOG("ERR: Vista: unidad vista %d no existe\n", i);
      return 1;
    }
    l.Anade(p);
  }
  return 0;
}

// The count, then each dummy: a presence word and its unit's token.
int32_t GrabaCargaListaDummies(bool bGraba, CLista<CDummy*>& l, CStreamGrabacarga* pStream) {
  // A dummy without its unit cannot be found again: it is left out.
  int32_t n = 0;
  for (auto* nodo = l.Primero(); nodo; nodo = l.Siguiente(nodo)) n += DuenoDe(nodo->m_Elemento) ? 1 : 0;
  if (GrabaCargaI32(bGraba, &n, pStream) != 0) return 1;
  if (bGraba) {
    for (auto* nodo = l.Primero(); nodo; nodo = l.Siguiente(nodo)) {
      CBicho* p = DuenoDe(nodo->m_Elemento);
      if (!p) continue;
      int32_t iPresente = 1;
      if (GrabaCargaI32(true, &iPresente, pStream) != 0 || GrabaCargaBicho(1, &p, pStream) != 0) return 1;
    }
    return 0;
  }
  l.Vacia();
  if (n < 0 || size_t(n) > pStream->DameRestantes() / 4) {
    GLOG("ERR: Vista: %d dummies vistos no caben en lo que queda\n", n);
    return 1;
  }
  for (int32_t i = 0; i < n; ++i) {
    int32_t iPresente = 0;
    if (GrabaCargaI32(false, &iPresente, pStream) != 0) return 1;
    if (!iPresente) continue;
    CBicho* p = nullptr;
    if (GrabaCargaBicho(0, &p, pStream) != 0) return 1;
    if (!p || !p->m_pDummy) {
      GLOG("ERR: Vista: dummy visto %d no existe\n", i);
      return 1;
    }
    l.Anade(p->m_pDummy);
  }
  return 0;
}

}  // namespace

int32_t VistaTriangular::GrabaCargaListas(bool bGraba, CStreamGrabacarga* pStream) {
  if (GrabaCargaListaBichos(bGraba, BichosVistos(), pStream) != 0) return 1;
  if (GrabaCargaListaBichos(bGraba, m_lBichosVistosAntes, pStream) != 0) return 1;
  if (GrabaCargaListaDummies(bGraba, DummiesVistos(), pStream) != 0) return 1;
  return GrabaCargaListaDummies(bGraba, m_lDummiesVistosAntes, pStream);
}
