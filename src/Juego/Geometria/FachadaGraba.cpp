// The facade's saved record: the world writes one per facade in its list order.
#include "Base/Log.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Unidades/BloqueCampos.h"
#include "Utils/GrabaCarga.h"

// Common exit for failures in grabacarga, while writing as well as reading: what the facade holds
// is released and m_bOk drops to 0, so EsValida turns false.
int32_t Fachada::FallaCarga() {
  Libera();
  m_bOk = 0;
  return 1;
}

// The count n comes from the caller, as it is stored earlier, in the facade's 44-byte block. The
// pointers pVecina and pVuelta are not stored; iIdVecina is what remains to find the neighbour by
// after a load.
int32_t Fachada::GrabaConexiones(bool bGraba, std::vector<TConexion>& l, int32_t n, CStreamGrabacarga* pStream) {
  int32_t bPresente = n > 0 ? 1 : 0;
  if (GrabaCargaCampo(pStream, bGraba, &bPresente, 4) != 0) return 1;
  if (!bPresente) return 0;
  if (!bGraba) {
    // Dividing the bytes left by the 56 of one connection bounds the allocation before it is made:
    // with 560 bytes left, n = 10 passes and n = 11 fails.
    if (n < 0 || static_cast<size_t>(n) > pStream->DameRestantes() / 56) {
      GLOG("ERR: Fachada %d: %d conexiones mayor que los datos que quedan\n", m_iId, n);
      return 1;
    }
    l.assign(static_cast<size_t>(n), TConexion{});
  }
  for (TConexion& c : l) {
    // Two 3-D points (24), six floats (24) and two integers (8) make the 56 bytes. Loading fills
    // the block before the fields are taken from it; saving writes it out after they are put in.
    CBloqueCampos b(bGraba, 56);
    if (!bGraba && b.Lee(pStream) != 0) return 1;
    b.V3(c.vInferior);
    b.V3(c.vSuperior);
    for (float* p : {&c.uInf, &c.vInf, &c.uSup, &c.vSup, &c.du, &c.dv}) b.F32(*p);
    b.I32(c.iIdVecina);
    b.I32(c.iReservado);
    if (!b.Completo() || (bGraba && b.Escribe(pStream) != 0)) return 1;
  }
  return 0;
}

int32_t Fachada::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Limpia();
  if (GrabaCargaCampo(pStream, bGraba, &m_bOk, 1) != 0) return FallaCarga();
  // A facade that is not valid takes up this one byte and nothing more.
  if (!m_bOk) return 0;
  int32_t n = static_cast<int32_t>(m_Vertices.size());
  int32_t iGrupo = m_iGrupo;
  CBloqueCampos cabeza(bGraba, 20);
  if (!bGraba && cabeza.Lee(pStream) != 0) return FallaCarga();
  cabeza.U32(m_uFlags);
  cabeza.I32(m_iId);
  cabeza.I32(iGrupo);
  cabeza.I32(m_iEscenario);
  cabeza.I32(n);
  if (bGraba && cabeza.Escribe(pStream) != 0) return FallaCarga();
  m_iGrupo = iGrupo;
  // A facade has at least its two base points and the tops of its two sides.
  if (!bGraba && (n < 4 || static_cast<size_t>(n) > pStream->DameRestantes() / 12)) {
    GLOG("ERR: Fachada %d: %d vertices\n", m_iId, n);
    return FallaCarga();
  }
  int32_t bVertices = 1;
  if (GrabaCargaCampo(pStream, bGraba, &bVertices, 4) != 0 || !bVertices) return FallaCarga();
  if (!bGraba) m_Vertices.assign(static_cast<size_t>(n), TVector3{0, 0, 0});
  for (TVector3& v : m_Vertices) {
    CBloqueCampos b(bGraba, 12);
    if (!bGraba && b.Lee(pStream) != 0) return FallaCarga();
    b.V3(v);
    if (bGraba && b.Escribe(pStream) != 0) return FallaCarga();
  }
  int32_t nIzq = GetNumConexionesIzq(), nDer = GetNumConexionesDer();
  // Centre 12 bytes, normals 16, angles 8, connection counts 8.
  CBloqueCampos b(bGraba, 44);
  if (!bGraba && b.Lee(pStream) != 0) return FallaCarga();
  b.V3(m_vCentro);
  b.F32(m_vNormalFuera.x);
  b.F32(m_vNormalFuera.y);
  b.F32(m_vNormalDentro.x);
  b.F32(m_vNormalDentro.y);
  b.U32(m_aAnguloFuera);
  b.U32(m_aAnguloDentro);
  b.I32(nIzq);
  b.I32(nDer);
  if (bGraba && b.Escribe(pStream) != 0) return FallaCarga();
  // The count stands here, but the elements themselves come after the map and both connection
  // lists.
  int32_t nElem = GetNumElementos();
  if (GrabaCargaCampo(pStream, bGraba, &nElem, 4) != 0 || GrabaCargaCampo(pStream, bGraba, &m_bFlag, 1) != 0 ||
      GrabaCargaCampo(pStream, bGraba, &m_bZonaSelCrece, 1) != 0 ||
      GrabaCargaCampo(pStream, bGraba, &m_bPequenia, 1) != 0)
    return FallaCarga();
  int32_t bMapa = m_pMapa ? 1 : 0;
  if (GrabaCargaCampo(pStream, bGraba, &bMapa, 4) != 0) return FallaCarga();
  if (bMapa) {
    if (!bGraba) m_pMapa = std::make_unique<FachadaMap>();
    if (m_pMapa->GrabaCarga(bGraba, pStream) != 0) return FallaCarga();
  }
  if (GrabaConexiones(bGraba, m_ConexionesIzq, nIzq, pStream) != 0 ||
      GrabaConexiones(bGraba, m_ConexionesDer, nDer, pStream) != 0)
    return FallaCarga();
  if (!bGraba) {
    if (nElem < 0 || static_cast<size_t>(nElem) > pStream->DameRestantes() / 8) return FallaCarga();
    m_Elementos.assign(static_cast<size_t>(nElem), TElemento{});
  }
  for (TElemento& e : m_Elementos) {
    if (GrabaCargaCampo(pStream, bGraba, &e.iArista, 4) != 0 || GrabaCargaCampo(pStream, bGraba, &e.iTipo, 4) != 0)
      return FallaCarga();
    int32_t r = 0;
    // The kind decides which reference follows, so an unknown one fails: the length of what comes
    // next could not be told.
    switch (e.iTipo) {
      case ELEM_VALLA: r = GrabaCargaBicho(bGraba, &e.pValla, pStream); break;
      case ELEM_CANALON: r = GrabaCargaCableRef(bGraba, &e.pCable, pStream); break;
      case ELEM_SALIDA: break;
      default: r = 1; break;
    }
    if (r != 0) return FallaCarga();
  }
  if (!bGraba) {
    // The map's frame is not in its record; it is worked out from the vertices, which are loaded
    // by now.
    if (m_pMapa) m_pMapa->SetFachada(this);
    m_BichosEnFachada.clear();
  }
  return 0;
}
