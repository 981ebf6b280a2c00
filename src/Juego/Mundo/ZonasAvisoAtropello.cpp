/*
 * Reads a front and a rear quadrilateral with two escape edges each, places them in the world at a
 * position and angle, and works out where a unit beside them can step aside to. Init or a load
 * fills the local polygons, the Coloca methods write the world copies from them, and PuntoEscape
 * reads those copies, so its answer belongs to the latest placement. The edges are vertex numbers
 * into the quadrilaterals, and both ways of filling them check that range before m_bValido is set.
 */
#include "Juego/Mundo/ZonasAvisoAtropello.h"

#include <cmath>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

// The matrix has determinant -1, so it mirrors the local y axis as well as turning: with c = 1, s
// = 0 and position (100, 50), vertex (10, 3) goes to (110, 47). Only as many vertices as both
// polygons have are written, so the target must be sized beforehand.
void ColocaPoligono(const CPoligono2D& origen, CPoligono2D& destino, const TVector2& vPos, uint32_t aAngulo) {
  float c, s;
  det::cos_sin_float(aAngulo, c, s);
  const uint32_t n = origen.GetNumPuntos() < destino.GetNumPuntos() ? origen.GetNumPuntos() : destino.GetNumPuntos();
  for (uint32_t i = 0; i < n; ++i) {
    const TVector2 p = origen[i];
    destino[i] = {c * p.x + s * p.y + vPos.x, s * p.x - c * p.y + vPos.y};
  }
}

namespace {

struct TClavesZona {
  const char* szZona;
  const char* szFalta;  // null: a missing zone fails without a message
  const char* szNo4;
};
// The front zone is read first and its absence is silent, so a definition with no warning zones
// fails without a log line; the rear message appears only once a front zone has been read.
constexpr TClavesZona kZonas[2] = {
    {"ZONA_AVISO_ATROPELLO_DELANTE", nullptr,
     "Un bicho no tiene definida una zona de aviso de atropello delantera de 4 vertices"},
    {"ZONA_AVISO_ATROPELLO_DETRAS", "Un bicho no tiene definida una zona de aviso de atropello trasera",
     "Un bicho no tiene definida una zona de aviso de atropello trasera de 4 vertices"},
};
struct TClavesAristas {
  const char* szClave;
  const char* szFalta;
  const char* szNo2;
};
constexpr TClavesAristas kAristas[2] = {
    {"ARISTAS_ESCAPE_DELANTE", "Un bicho tiene zona de aviso de atropello pero no tiene aristas de escape delanteras",
     "Un bicho no tiene definidas 2 aristas de escape delanteras"},
    {"ARISTAS_ESCAPE_DETRAS", "Un bicho tiene zona de aviso de atropello pero no tiene aristas de escape traseras",
     "Un bicho no tiene definidas 2 aristas de escape traseras"},
};

bool LeeZona(const CMsb* pNodo, const TClavesZona& k, CPoligono2D& zona, CPoligono2D& mundo) {
  const CMsb* pLista = pNodo ? pNodo->GetTagged(k.szZona) : nullptr;
  if (!pLista) {
    if (k.szFalta) GLOG("%s\n", k.szFalta);
    return false;
  }
  if (pLista->GetNumIndexed() != 4) {
    GLOG("%s\n", k.szNo4);
    return false;
  }
  // The world copy gets its four vertices here because ColocaPoligono never resizes its target.
  if (zona.SetNumPuntos(4) != 0 || mundo.SetNumPuntos(4) != 0) return false;
  for (int32_t i = 0; i < 4; ++i) {
    pLista->GetIndexed(i)->ToVector2(zona[static_cast<uint32_t>(i)]);
    mundo[static_cast<uint32_t>(i)] = zona[static_cast<uint32_t>(i)];
  }
  return true;
}

// Fills two consecutive edges from pAristas on. It uses pNodo unchecked: LeeZona has already
// failed on a null node by the time Init gets here.
bool LeeAristas(const CMsb* pNodo, const TClavesAristas& k, TVectorI2* pAristas) {
  const CMsb* pLista = pNodo->GetTagged(k.szClave);
  if (!pLista) {
    GLOG("%s\n", k.szFalta);
    return false;
  }
  if (pLista->GetNumIndexed() != 2) {
    GLOG("%s\n", k.szNo2);
    return false;
  }
  for (int32_t i = 0; i < 2; ++i) {
    pLista->GetIndexed(i)->ToVectorI2(pAristas[i]);
    // An index outside the quadrilateral would read past it.
    if (pAristas[i].x < 0 || pAristas[i].x > 3 || pAristas[i].y < 0 || pAristas[i].y > 3) {
      GLOG("ERR: arista de escape con vertices fuera de la zona (%d, %d)\n", pAristas[i].x, pAristas[i].y);
      return false;
    }
  }
  return true;
}

}  // namespace

int32_t ZonasAvisoAtropello::Init(const CMsb* pNodo) {
  Libera();
  const bool bBien = LeeZona(pNodo, kZonas[0], m_ZonaDelante, m_ZonaDelanteMundo) &&
                     LeeZona(pNodo, kZonas[1], m_ZonaDetras, m_ZonaDetrasMundo) &&
                     LeeAristas(pNodo, kAristas[0], &m_aAristasEscape[0]) &&
                     LeeAristas(pNodo, kAristas[1], &m_aAristasEscape[2]);
  if (!bBien) {
    Libera();
    return 1;
  }
  m_bValido = 1;
  return 0;
}

// The escape edges keep their old numbers; m_bValido tells whether they mean anything.
void ZonasAvisoAtropello::Libera() {
  m_ZonaDelante.Libera();
  m_ZonaDetras.Libera();
  m_ZonaDelanteMundo.Libera();
  m_ZonaDetrasMundo.Libera();
  m_bValido = 0;
}

int32_t ZonasAvisoAtropello::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // A local copy serves both directions, so on a load the member stays 0 until everything has been
  // read and checked.
  uint8_t bValido = m_bValido;
  c.Byte(bValido);
  if (!c.Bien()) return Falla(bGraba);
  if (!bGraba) {
    Libera();
    // A saved 0 is the whole record: nothing follows it in the stream.
    if (bValido == 0) return 0;
  } else if (bValido == 0) {
    return 0;
  }
  for (TVectorI2& a : m_aAristasEscape) {
    c.I32(a.x);
    c.I32(a.y);
  }
  // On a load this byte is read to keep the stream in step and is not compared with the first.
  uint8_t bOtra = bValido;
  c.Byte(bOtra);
  if (!c.Bien()) return Falla(bGraba);
  // This order is the saved format. A load checks only the vertex count, so swapped polygons would
  // be accepted unnoticed.
  for (CPoligono2D* p : {&m_ZonaDelante, &m_ZonaDetras, &m_ZonaDelanteMundo, &m_ZonaDetrasMundo}) {
    if (GrabaCargaPoligono2D(bGraba, p, pStream) != 0) return Falla(bGraba);
    if (!bGraba && p->GetNumPuntos() != 4) {
      GLOG("ERR: zona de aviso de atropello grabada con %u vertices\n", p->GetNumPuntos());
      return Falla(bGraba);
    }
  }
  if (!bGraba) {
    for (const TVectorI2& a : m_aAristasEscape)
      if (a.x < 0 || a.x > 3 || a.y < 0 || a.y > 3) {
        GLOG("ERR: arista de escape con vertices fuera de la zona (%d, %d)\n", a.x, a.y);
        return Falla(bGraba);
      }
    m_bValido = 1;
  }
  return 0;
}

int32_t ZonasAvisoAtropello::Falla(bool bGraba) {
  // A failed write leaves the zones as they were; a failed read leaves none.
  if (!bGraba) Libera();
  return 1;
}

// Each placement starts from the untouched local polygon, so turns do not accumulate. The
// reference returned is to a member that the next call overwrites.
const CPoligono2D& ZonasAvisoAtropello::ColocaDelante(const TVector3& vPos, uint32_t aAngulo) {
  ColocaPoligono(m_ZonaDelante, m_ZonaDelanteMundo, {vPos.x, vPos.y}, aAngulo);
  return m_ZonaDelanteMundo;
}

const CPoligono2D& ZonasAvisoAtropello::ColocaDetras(const TVector3& vPos, uint32_t aAngulo) {
  ColocaPoligono(m_ZonaDetras, m_ZonaDetrasMundo, {vPos.x, vPos.y}, aAngulo);
  return m_ZonaDetrasMundo;
}

// Edges 0 and 1 belong to the front zone, 2 and 3 to the rear one.
void ZonasAvisoAtropello::PuntoEscapeDelante(const TVector3& vPos, CSector* pSector, TVector3* pSalida) const {
  PuntoEscape(m_ZonaDelanteMundo, 0, vPos, pSector, pSalida);
}

void ZonasAvisoAtropello::PuntoEscapeDetras(const TVector3& vPos, CSector* pSector, TVector3* pSalida) const {
  PuntoEscape(m_ZonaDetrasMundo, 2, vPos, pSector, pSalida);
}

// Projects the unit onto both edges and keeps the point on the nearer. For an edge from (0, 0) to
// (10, 0) and a unit at (12, 3), t is 1.2, cut to 0.9, giving the point (9, 0) at distance 3. With
// fewer than four vertices the output is left untouched.
void ZonasAvisoAtropello::PuntoEscape(const CPoligono2D& zona, int32_t iPrimera, const TVector3& vPos,
                                      CSector* pSector, TVector3* pSalida) const {
  if (!pSalida || zona.GetNumPuntos() < 4) return;
  float fMejor = 0.0f;
  for (int32_t k = 0; k < 2; ++k) {
    const TVectorI2 arista = m_aAristasEscape[iPrimera + k];
    const TVector2 a = zona[static_cast<uint32_t>(arista.x)], b = zona[static_cast<uint32_t>(arista.y)];
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float l2 = dx * dx + dy * dy;
    float t = l2 > 0.0f ? ((vPos.x - a.x) * dx + (vPos.y - a.y) * dy) / l2 : 0.0f;
    if (!(t > 0.0f) || !std::isfinite(t)) t = 0.1f;  // zero or not computable
    t = t < 0.1f ? 0.1f : (t > 0.9f ? 0.9f : t);
    const float l = std::sqrt(l2);
    // The distance is to the edge's infinite line, not to the clamped point.
    const float d = l > 0.0f ? std::fabs((vPos.x - a.x) * dy - (vPos.y - a.y) * dx) / l : 0.0f;
    // The first edge is taken unconditionally; the second replaces it only when strictly nearer,
    // so a tie keeps the first.
    if (k == 1 && !(d < fMejor)) continue;
    fMejor = d;
    *pSalida = {a.x + t * dx, a.y + t * dy, 0.0f};
    // The height stays 0 unless a walkable line from the unit to the point ends in a sector, which
    // then supplies it.
    CSector* pFin = nullptr;
    TVector3 vFin;
    if (pSector && TrazaLineaTransitable(vPos, *pSalida, pSector, 10.0f, 10.0f, &pFin, &vFin) && pFin)
      pSalida->z = pFin->GetAltura(pSalida->x, pSalida->y);
  }
}
