// The inventory grid's saved block (inside the unit's component block).
#include "Base/Log.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CuadriculaInv.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {
// Column 4, row 4 and rotated byte 1 make 9; with 4 for the reference an entry takes at least 13
// bytes.
constexpr size_t kTamObjetoMinimo = 9 + 4;  // cell, rotated byte and the shortest unit reference
}

int32_t CCuadriculaInv::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // Old entries go first, so entries read from the stream are not added to those of an earlier
  // state.
  if (!bGraba) Vacia();
  uint8_t bValido = m_bInicializado;
  c.Byte(bValido);
  if (!c.Bien()) return 1;
  if (!bValido) return 0;
  c.I32(m_iAncho);
  c.I32(m_iAlto);
  c.I32(m_iGrafico);
  int32_t g = bGraba ? 1 : 0;
  if (!c.Bien() || GrabaCargaBicho(g, &m_pDueno, pStream) != 0) return 1;
  if (!bGraba) m_bInicializado = 1;
  int32_t n = m_Entradas.Num();
  c.I32(n);
  if (!c.Bien()) return 1;
  // The count is checked against the bytes left before looping: 10 entries need at least 130. The
  // negative test comes first because the unsigned cast would turn -1 into a huge number.
  if (!bGraba && (n < 0 || static_cast<uint64_t>(n) * kTamObjetoMinimo > pStream->DameRestantes())) {
    GLOG("ERR: Cuadricula: %d objetos y solo quedan %zu bytes\n", n, pStream->DameRestantes());
    return 1;
  }
  auto* nodo = m_Entradas.Primero();
  for (int32_t i = 0; i < n; ++i) {
    TInfoObjeto e;
    // The node advances only when saving; when loading it is not used.
    if (bGraba) e = *nodo->m_Elemento, nodo = m_Entradas.Siguiente(nodo);
    c.I32(e.iColumna);
    c.I32(e.iFila);
    c.Byte(e.bGirado);
    if (!c.Bien() || GrabaCargaBicho(g, &e.pObjeto, pStream) != 0) {
      if (!bGraba) Vacia();
      return 1;
    }
    if (bGraba) continue;
    if (!e.pObjeto) {
      GLOG("ERR: Cuadricula: un objeto guardado no existe\n");
      Vacia();
      return 1;
    }
    // The rotated byte comes back as it was written.
    if (AnadeEn(e.pObjeto, e.iColumna, e.iFila, false) != 0) {
      Vacia();
      return 1;
    }
    // AnadeEn has just listed this entry, so it is taken as the last one and given its stored
    // byte.
    m_Entradas.Ultimo()->m_Elemento->bGirado = e.bGirado;
  }
  return 0;
}
