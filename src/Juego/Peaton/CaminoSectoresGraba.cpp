// The saved form of a search result; it names its unit, so it lives where units are known.
#include "Base/Log.h"
#include "Juego/GestorVentanas/CaminoSectores.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

// One routine serves saving and loading: each field helper reads or writes in the same order, so
// moving a field changes both directions at once. An uninitialised result is just its flag byte.
// Returns 0 on success, 1 on failure.
int32_t CCaminoSectores::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // A failure in either direction empties the path and clears its flag, so the caller is never
  // left with half a route.
  auto falla = [&]() {
    Vacia();
    m_bInicializado = 0;
    return 1;
  };
  if (!bGraba) Vacia();
  c.Byte(m_bInicializado);
  if (!c.Bien()) return falla();
  if (!m_bInicializado) return 0;
  CBicho* pBicho = static_cast<CBicho*>(m_pBicho);
  if (GrabaCargaSector(bGraba, &m_pSectorOrigen, pStream) || GrabaCargaSector(bGraba, &m_pSectorDestino, pStream) ||
      GrabaCargaBicho(bGraba, &pBicho, pStream))
    return falla();
  m_pBicho = pBicho;
  uint32_t n = m_nNodos;
  uint32_t uPresencia = m_pNodos ? 1 : 0;
  c.U32(n);
  c.U32(uPresencia);
  if (!c.Bien()) return falla();
  if (!bGraba) {
    // A node takes at least 37 bytes.
    if ((uPresencia && (n == 0 || n > 0x7FFFFFFF || !c.CuentaCabe(int32_t(n), 37))) || (!uPresencia && n != 0)) {
      GLOG("ERR: CCaminoSectores: %u nodos no caben en lo que queda\n", n);
      return falla();
    }
    // The sectors and the unit were read before the node array exists, so they are held in locals
    // and put back once CreaNodos has run.
    CSector* pOrigen = m_pSectorOrigen;
    CSector* pDestino = m_pSectorDestino;
    if (uPresencia && CreaNodos(int32_t(n))) return falla();
    m_pSectorOrigen = pOrigen;
    m_pSectorDestino = pDestino;
    m_pBicho = pBicho;
  }
  for (uint32_t i = 0; uPresencia && i < n; ++i) {
    TNodoCamino& d = m_pNodos[i];
    c.I32(d.m_eTipo);
    if (!c.Bien() || GrabaCargaSector(bGraba, &d.m_pSector, pStream)) return falla();
    c.I32(d.m_iIndice);
    c.I32(d.m_iLadoConexion);
    c.Byte(d.m_bCambioModo);
    c.U32(d.m_uTipoCambioModo);
    c.Vector(d.m_vPuntoCambioModo);
    if (!c.Bien()) return falla();
    if (!bGraba && (d.m_eTipo < NODO_SECTOR || d.m_eTipo > NODO_ENCARAMARSE)) {
      GLOG("ERR: CCaminoSectores: tipo de nodo %d fuera de 0..8\n", d.m_eTipo);
      return falla();
    }
    // The position is not in the stream; it follows from the index, so node 3 gets position 3.
    d.m_iPosicion = int32_t(i);
  }
  c.Vector(m_vOrigen);
  c.Vector(m_vDestino);
  c.Byte(m_bDirecto);
  c.Byte(m_bDesdeEscala);
  if (!c.Bien()) return falla();
  if (!bGraba) m_bInicializado = 1;
  return 0;
}
