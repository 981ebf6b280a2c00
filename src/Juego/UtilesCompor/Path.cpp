#include "Juego/UtilesCompor/Path.h"

#include <cmath>
#include <new>

#include "Base/ArrayDin.h"
#include "Base/Log.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/Movilidad.h"
#include "Juego/Unidades/Puerta.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

float Dist3(const TVector3& a, const TVector3& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

int32_t IndiceDeLado(const CSector* pSector, const CLadoSector* pLado) {
  if (!pSector || !pLado || pLado < pSector->m_pLados || pLado >= pSector->m_pLados + pSector->m_nLados) return -1;
  return int32_t(pLado - pSector->m_pLados);
}

CLadoSector* LadoDeNodo(const TNodoCamino& n) {
  if (!n.m_pSector || n.m_iLadoConexion < 0 || uint32_t(n.m_iLadoConexion) >= n.m_pSector->m_nLados) return nullptr;
  return &n.m_pSector->m_pLados[n.m_iLadoConexion];
}

bool EsCaminable(int32_t eTipo) { return eTipo == NODO_SECTOR || eTipo == NODO_ENCARAMARSE; }

// Twice the signed area of a-b-c, negative when c lies left of a->b (the funnel's convention).
float Area2(const TVector2& a, const TVector2& b, const TVector2& c) {
  return (c.x - a.x) * (b.y - a.y) - (b.x - a.x) * (c.y - a.y);
}

bool Iguales(const TVector2& a, const TVector2& b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < 1e-6f;
}

// Where the segment a-b meets the side's line; the side's midpoint when they are parallel.
TVector2 CruceConLado(const CLadoSector& lado, const TVector2& a, const TVector2& b) {
  const TVector2& p = *lado.m_pPunto1;
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float den = dx * lado.m_fDy - dy * lado.m_fDx;
  if (std::fabs(den) < 1e-9f) return {p.x + lado.m_fDx * 0.5f, p.y + lado.m_fDy * 0.5f};
  float s = ((p.x - a.x) * dy - (p.y - a.y) * dx) / den;
  s = s < 0.0f ? 0.0f : (s > 1.0f ? 1.0f : s);
  return {p.x + s * lado.m_fDx, p.y + s * lado.m_fDy};
}

// The fence crossing of the sector's list at the index.
const TCruceValla* CruceValla(const CSector* pSector, int32_t i) {
  if (!pSector || !pSector->m_pTransfers || i < 0 || i >= pSector->m_pTransfers->Num()) return nullptr;
  return &(*pSector->m_pTransfers)[i];
}

}  // namespace

void CPath::Vacia() {
  std::vector<TNodoPath>().swap(m_Nodos);
  m_bInicializado = 0;
  m_Inicio = TNodoPath{};
  m_Inicio.m_iTramoConexion = -1;
  m_vInicio = m_vDestino = {0, 0, 0};
  m_nNodos = 0;
  m_bPararPrimero = m_bHayTramos = m_bDirecto = 0;
}

void CPath::Init() {
  Vacia();
  m_bInicializado = 1;
}

int32_t CPath::Reserva(int32_t nNodosBusqueda) {
  const uint8_t bInicializado = m_bInicializado;
  Vacia();
  m_bInicializado = bInicializado;
  if (nNodosBusqueda < 2) return 0;
  try {
    TNodoPath n{};
    n.m_pSector = nullptr;
    n.m_bCambioModo = 0;
    n.m_iTramoConexion = -1;
    m_Nodos.assign(size_t(nNodosBusqueda - 1), n);
  } catch (const std::bad_alloc&) {
    return 1;
  }
  m_nNodos = uint32_t(nNodosBusqueda - 1);
  return 0;
}

float CPath::Longitud() const {
  if (m_nNodos == 0) return Dist3(m_vInicio, m_vDestino);
  float f = Dist3(m_vInicio, m_Nodos[0].m_vPuntoCruce);
  for (uint32_t i = 1; i < m_nNodos; ++i)
    if (m_Nodos[i - 1].m_eTipo != NODO_TRANSFER) f += Dist3(m_Nodos[i - 1].m_vPuntoCruce, m_Nodos[i].m_vPuntoCruce);
  if (m_Nodos[m_nNodos - 1].m_eTipo != NODO_TRANSFER) f += Dist3(m_Nodos[m_nNodos - 1].m_vPuntoCruce, m_vDestino);
  return f;
}

int32_t CPath::CuentaTransfers() const {
  if (!m_bInicializado) return 0;
  int32_t n = 0;
  for (uint32_t i = 0; i <= m_nNodos; ++i) n += Nodo(i).m_eTipo == NODO_TRANSFER ? 1 : 0;
  return n;
}

int32_t CPath::Construye(const CCaminoSectores& camino, float fRadio, int32_t iMovilidad, uint32_t uFlags) {
  m_bInicializado = 1;
  return camino.m_bDirecto ? ConstruyeDirecto(camino, fRadio, iMovilidad, uFlags)
                           : ConstruyeDesdeNodos(camino, fRadio, iMovilidad, uFlags);
}

int32_t CPath::ConstruyeDirecto(const CCaminoSectores& camino, float fRadio, int32_t iMovilidad, uint32_t uFlags) {
  CTraceLine traza;
  int32_t nSectores = 0;
  if (traza.Inicia(camino.m_vOrigen, camino.m_vDestino, camino.m_pSectorOrigen) == 0)
    while (traza.Avanza()) ++nSectores;
  traza.Libera();
  if (Reserva(nSectores + 1)) return 1;
  m_Inicio.m_eTipo = NODO_SECTOR;
  m_Inicio.m_pSector = camino.m_pSectorOrigen;
  m_Inicio.m_iIndice = m_Inicio.m_iLadoConexion = 0;
  m_vInicio = camino.m_vOrigen;
  m_vDestino = camino.m_vDestino;
  m_bPararPrimero = camino.m_bDesdeEscala;
  m_bDirecto = 1;
  if (nSectores == 0) {
    MarcaOrillas();
    return 0;
  }
  traza.Inicia(camino.m_vOrigen, camino.m_vDestino, camino.m_pSectorOrigen);
  for (uint32_t i = 1; i <= m_nNodos && traza.Avanza(); ++i) {
    TNodoPath& n = m_Nodos[i - 1];
    TNodoPath& previo = Nodo(i - 1);
    n.m_eTipo = NODO_SECTOR;
    n.m_iIndice = n.m_iLadoConexion = 0;
    n.m_pSector = traza.m_pSector;
    n.m_pLadoCruce = traza.m_pLadoSalida;
    n.m_iTramoCruce = -1;
    previo.m_iLadoConexion = IndiceDeLado(previo.m_pSector, traza.m_pLadoSalida);
    const TVector2 p{traza.m_vOrigen.x + traza.m_fT * traza.m_fDx, traza.m_vOrigen.y + traza.m_fT * traza.m_fDy};
    ColocaCruce(i - 1, p, fRadio, iMovilidad, uFlags);
  }
  traza.Libera();
  MarcaOrillas();
  return 0;
}

int32_t CPath::ConstruyeDesdeNodos(const CCaminoSectores& camino, float fRadio, int32_t iMovilidad,
                                   uint32_t uFlags) {
  if (!camino.m_pNodos || camino.m_nNodos == 0) return 1;
  if (Reserva(int32_t(camino.m_nNodos))) return 1;
  m_bDirecto = 0;
  static_cast<TNodoCamino&>(m_Inicio) = camino.m_pNodos[0];
  for (uint32_t i = 1; i < camino.m_nNodos; ++i) static_cast<TNodoCamino&>(m_Nodos[i - 1]) = camino.m_pNodos[i];
  m_vInicio = camino.m_vOrigen;
  m_vDestino = camino.m_vDestino;
  m_bPararPrimero = camino.m_bDesdeEscala;
  const uint32_t n = camino.m_nNodos;
  uint32_t e = 0;
  TVector3 vInicioTramo = m_vInicio;
  while (e + 1 < n) {
    const TNodoPath& nodo = Nodo(e);
    if (nodo.m_eTipo == NODO_SECTOR || nodo.m_eTipo == NODO_SECTOR_AUTOTRANSFERIDO || nodo.m_eTipo == NODO_ENCARAMARSE) {
      uint32_t siguiente = e + 1;
      while (siguiente < n && EsCaminable(Nodo(siguiente).m_eTipo)) ++siguiente;
      if (e > 0 && nodo.m_eTipo != NODO_SECTOR_AUTOTRANSFERIDO) {
        TVector3 v;
        CSector* s = nullptr;
        if (PuntoDeTransicion(Nodo(e - 1), nodo, true, &v, &s)) vInicioTramo = v;
      } else if (e > 0) {
        vInicioTramo = nodo.m_pSector ? nodo.m_pSector->m_vCentro : vInicioTramo;
      }
      TVector3 vFin = m_vDestino;
      if (siguiente < n) {
        const TNodoPath& despues = Nodo(siguiente);
        if (despues.m_eTipo == NODO_SECTOR_AUTOTRANSFERIDO) {
          const TNodoPath& ultimo = Nodo(siguiente - 1);
          if (ultimo.m_pSector) vFin = ultimo.m_pSector->m_vCentro;
        } else {
          CSector* s = nullptr;
          if (!PuntoDeTransicion(despues, Nodo(siguiente - 1), false, &vFin, &s)) vFin = m_vDestino;
        }
      }
      TensaTramo(e, siguiente, vInicioTramo, vFin, fRadio, iMovilidad, uFlags);
      e = siguiente;
      continue;
    }
    TNodoPath& destino = m_Nodos[e];
    CSector* s = nullptr;
    TVector3 v = m_vInicio;
    if (PuntoDeTransicion(nodo, destino, true, &v, &s)) destino.m_vPuntoCruce = v;
    destino.m_pLadoCruce = nullptr;
    destino.m_iTramoCruce = -1;
    ++e;
  }
  MarcaOrillas();
  return 0;
}

void CPath::ColocaCruce(uint32_t j, TVector2 p, float fRadio, int32_t iMovilidad, uint32_t uFlags) {
  TNodoPath& nodo = Nodo(j);
  TNodoPath& despues = m_Nodos[j];
  CLadoSector* pLado = LadoDeNodo(nodo);
  if (pLado) AlejaDeExtremos(*pLado, &p, fRadio, iMovilidad);
  float z = nodo.m_pSector ? nodo.m_pSector->GetAltura(p.x, p.y) : 0.0f;
  if ((uFlags & CONSTRUYE_SUELO_ALTO) && pLado && pLado->m_pVecino) {
    const float zv = pLado->m_pVecino->GetAltura(p.x, p.y);
    if (zv > z) z = zv;
  }
  despues.m_vPuntoCruce = {p.x, p.y, z};
  despues.m_pLadoCruce = (nodo.m_eTipo == NODO_SECTOR && despues.m_eTipo == NODO_SECTOR) ? pLado : nullptr;
  if (nodo.m_eTipo == NODO_ENCARAMARSE || despues.m_eTipo == NODO_ENCARAMARSE) despues.m_pLadoCruce = pLado;
  despues.m_iTramoCruce = nodo.m_iTramoConexion;
  if (despues.m_iTramoCruce != -1) m_bHayTramos = 1;
}

// The funnel over the run's portals: portal 0 and the last are the run's two end points, portal
// k in between is the exit side of node a + k - 1. Corners of the pulled string sit on portal
// ends; every other portal is crossed where the straight piece between two corners meets it.
void CPath::TensaTramo(uint32_t a, uint32_t siguiente, const TVector3& vIni, const TVector3& vFin, float fRadio,
                       int32_t iMovilidad, uint32_t uFlags) {
  const uint32_t nPortales = siguiente - a - 1;  // sides crossed inside the run
  std::vector<TVector2> izq(nPortales + 2), dch(nPortales + 2);
  izq[0] = dch[0] = {vIni.x, vIni.y};
  izq[nPortales + 1] = dch[nPortales + 1] = {vFin.x, vFin.y};
  for (uint32_t k = 1; k <= nPortales; ++k) {
    const CLadoSector* l = LadoDeNodo(Nodo(a + k - 1));
    if (!l) {
      izq[k] = dch[k] = izq[0];
      continue;
    }
    izq[k] = *l->m_pPunto2;  // leaving a sector, the inside is on the left of its sides
    dch[k] = *l->m_pPunto1;
  }
  struct TEsquina {
    TVector2 p;
    uint32_t k;
  };
  std::vector<TEsquina> esquinas{{izq[0], 0}};
  TVector2 apice = izq[0], pizq = izq[0], pdch = dch[0];
  uint32_t iApice = 0, iIzq = 0, iDch = 0;
  for (uint32_t i = 1; i < nPortales + 2; ++i) {
    const TVector2 l = izq[i], r = dch[i];
    if (Area2(apice, pdch, r) <= 0.0f) {
      if (Iguales(apice, pdch) || Area2(apice, pizq, r) > 0.0f) {
        pdch = r;
        iDch = i;
      } else {
        esquinas.push_back({pizq, iIzq});
        apice = pizq;
        iApice = iIzq;
        pdch = pizq = apice;
        iDch = iIzq = iApice;
        i = iApice;
        continue;
      }
    }
    if (Area2(apice, pizq, l) >= 0.0f) {
      if (Iguales(apice, pizq) || Area2(apice, pdch, l) < 0.0f) {
        pizq = l;
        iIzq = i;
      } else {
        esquinas.push_back({pdch, iDch});
        apice = pdch;
        iApice = iDch;
        pdch = pizq = apice;
        iDch = iIzq = iApice;
        i = iApice;
        continue;
      }
    }
  }
  esquinas.push_back({izq[nPortales + 1], nPortales + 1});
  size_t c = 0;
  for (uint32_t k = 1; k <= nPortales; ++k) {
    while (c + 1 < esquinas.size() && esquinas[c + 1].k < k) ++c;
    TVector2 p;
    if (c + 1 < esquinas.size() && esquinas[c + 1].k == k) {
      p = esquinas[c + 1].p;
    } else {
      const CLadoSector* l = LadoDeNodo(Nodo(a + k - 1));
      p = l ? CruceConLado(*l, esquinas[c].p, esquinas[c + 1].p) : izq[0];
    }
    ColocaCruce(a + k - 1, p, fRadio, iMovilidad, uFlags);
  }
  if (siguiente <= m_nNodos) {
    TNodoPath& n = m_Nodos[siguiente - 1];
    n.m_vPuntoCruce = vFin;
    const TNodoPath& previo = Nodo(siguiente - 1);
    n.m_pLadoCruce = (previo.m_eTipo == NODO_SECTOR && n.m_eTipo == NODO_SECTOR) ? LadoDeNodo(previo) : nullptr;
  }
}

void CPath::MarcaOrillas() {
  for (uint32_t i = 0; i < m_nNodos; ++i) {
    TNodoPath& a = Nodo(i);
    TNodoPath& b = Nodo(i + 1);
    if (a.m_eTipo != NODO_SECTOR || b.m_eTipo != NODO_SECTOR || !a.m_pSector || !b.m_pSector) continue;
    const TVector3& pa = i == 0 ? m_vInicio : a.m_vPuntoCruce;
    if (a.m_pSector->EsOrilla() && (b.m_pSector->EsAgua() || b.m_pSector->EsSubmarino())) {
      a.m_bCambioModo = 1;
      a.m_uTipoCambioModo = 0;
      a.m_vPuntoCambioModo = {(pa.x + b.m_vPuntoCruce.x) / 2, (pa.y + b.m_vPuntoCruce.y) / 2,
                              (pa.z + b.m_vPuntoCruce.z) / 2};
    } else if ((a.m_pSector->EsAgua() || a.m_pSector->EsSubmarino()) && b.m_pSector->EsOrilla()) {
      const TVector3& pc = i + 2 <= m_nNodos ? Nodo(i + 2).m_vPuntoCruce : m_vDestino;
      b.m_bCambioModo = 1;
      b.m_uTipoCambioModo = 1;
      b.m_vPuntoCambioModo = {(b.m_vPuntoCruce.x + pc.x) / 2, (b.m_vPuntoCruce.y + pc.y) / 2,
                              (b.m_vPuntoCruce.z + pc.z) / 2};
    }
  }
}

bool PuntoDeTransicion(const TNodoCamino& transicion, const TNodoCamino& sector, bool bSaliendo, TVector3* pPunto,
                       CSector** ppSector) {
  switch (transicion.m_eTipo) {
    case NODO_VALLA: {
      const TCruceValla* v = CruceValla(transicion.m_pSector, transicion.m_iIndice);
      if (!v) return false;
      *pPunto = bSaliendo ? v->vAterrizaje : v->vDespegue;
      *ppSector = bSaliendo ? v->pSectorAterrizaje : sector.m_pSector;
      return true;
    }
    case NODO_TRANSFER: {
      IBicho* t = transicion.m_pSector ? transicion.m_pSector->m_pTransfer : nullptr;
      if (!t) return false;
      if (!bSaliendo) {
        *pPunto = t->m_Pos.vPos;
        *ppSector = transicion.m_pSector;
        return true;
      }
      if (!t->m_pInfoEspecial || t->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA) return false;
      const auto* d = static_cast<const TInfoPuerta*>(t->m_pInfoEspecial);
      *pPunto = d->m_vDestino;
      *ppSector = d->m_pSectorDestino;
      return d->m_pSectorDestino != nullptr;
    }
    default:
      return false;
  }
}

bool HayObstaculoCerca(int32_t iMovilidad, CSector* pSector, const TVector2& p, float fRadio) {
  if (!pSector) return true;
  std::vector<CSector*> cola{pSector};
  std::vector<CSector*> vistos{pSector};
  constexpr size_t MAX_COLA = 1000;
  const float r2 = fRadio * fRadio;
  for (size_t i = 0; i < cola.size(); ++i) {
    CSector* s = cola[i];
    bool bObstaculo = false;
    for (uint32_t k = 0; k < s->m_nLados; ++k) {
      const CLadoSector& l = s->m_pLados[k];
      TVector2 q;
      ProyectaPuntoEnLado(p, l, &q);
      if ((q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y) > r2) continue;
      CSector* v = l.m_pVecino;
      if (!v || !EsSectorTransitable(iMovilidad, v, nullptr, false, true)) {
        bObstaculo = true;
        continue;
      }
      bool bVisto = false;
      for (CSector* w : vistos) bVisto = bVisto || w == v;
      if (bVisto) continue;
      vistos.push_back(v);
      if (cola.size() < MAX_COLA) cola.push_back(v);
    }
    if (bObstaculo) return true;
  }
  return false;
}

void AlejaDeExtremos(const CLadoSector& lado, TVector2* pPunto, float fRadio, int32_t iMovilidad) {
  const TVector2 a = *lado.m_pPunto1, b = *lado.m_pPunto2;
  const float fLong = std::sqrt(lado.m_fDx * lado.m_fDx + lado.m_fDy * lado.m_fDy);
  if (fLong <= 0.0f) return;
  const TVector2 u{lado.m_fDx / fLong, lado.m_fDy / fLong};
  float t = (pPunto->x - a.x) * u.x + (pPunto->y - a.y) * u.y;
  t = t < 0.0f ? 0.0f : (t > fLong ? fLong : t);
  const float fDesde1 = t, fDesde2 = fLong - t;
  if (HayObstaculoCerca(iMovilidad, lado.m_pSector, *pPunto, fRadio)) {
    if (fDesde1 >= fRadio && fDesde2 >= fRadio) return;
    const float d = fRadio < fLong / 2 ? fRadio : fLong / 2;
    t = fDesde1 < fRadio ? d : fLong - d;
  } else if (fDesde1 <= 0.01f) {
    t = fLong * 0.01f;
  } else if (fDesde2 <= 0.01f) {
    t = fLong * 0.99f;
  } else {
    return;
  }
  *pPunto = {a.x + t * u.x, a.y + t * u.y};
  (void)b;
}

int32_t CPath::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Vacia();
  CCampoGrabacarga c(bGraba, pStream);
  auto falla = [&]() {
    Vacia();
    return 1;
  };
  auto nodo = [&](TNodoPath& n, bool bCruce) {
    c.I32(n.m_eTipo);
    if (!c.Bien() || GrabaCargaSector(bGraba, &n.m_pSector, pStream)) return false;
    c.I32(n.m_iIndice);
    c.I32(n.m_iLadoConexion);
    c.Byte(n.m_bCambioModo);
    c.U32(n.m_uTipoCambioModo);
    c.Vector(n.m_vPuntoCambioModo);
    if (!c.Bien()) return false;
    if (!bGraba && (n.m_eTipo < NODO_SECTOR || n.m_eTipo > NODO_ENCARAMARSE)) {
      GLOG("ERR: CPath: tipo de nodo %d fuera de 0..8\n", n.m_eTipo);
      return false;
    }
    if (!bCruce) return true;
    if (GrabaCargaLadoSectorRef(bGraba, &n.m_pLadoCruce, pStream)) return false;
    c.I32(n.m_iTramoCruce);
    c.Vector(n.m_vPuntoCruce);
    return c.Bien();
  };
  c.Byte(m_bInicializado);
  if (!c.Bien()) return falla();
  if (!m_bInicializado) return 0;
  if (!nodo(m_Inicio, false)) return falla();
  c.Vector(m_vInicio);
  c.Vector(m_vDestino);
  c.U32(m_nNodos);
  uint32_t uPresencia = m_Nodos.empty() ? 0 : 1;
  c.U32(uPresencia);
  if (!c.Bien()) return falla();
  if (!bGraba) {
    // Node count against the bytes left: a node takes at least 45 bytes.
    if (uPresencia && (m_nNodos == 0 || !c.CuentaCabe(int32_t(m_nNodos & 0x7FFFFFFF), 45) || m_nNodos > 0x7FFFFFFF)) {
      GLOG("ERR: CPath: %u nodos no caben en lo que queda\n", m_nNodos);
      return falla();
    }
    const uint32_t n = m_nNodos;
    if (!uPresencia && n != 0) {
      GLOG("ERR: CPath: %u nodos sin lista\n", n);
      return falla();
    }
    // Making room clears every field: the start node and the two points just read come back.
    const TNodoPath inicio = m_Inicio;
    const TVector3 vInicio = m_vInicio, vDestino = m_vDestino;
    if (uPresencia && Reserva(int32_t(n) + 1)) return falla();
    m_Inicio = inicio;
    m_vInicio = vInicio, m_vDestino = vDestino;
    m_bInicializado = 1;
  }
  for (uint32_t i = 0; i < m_Nodos.size(); ++i) {
    if (!nodo(m_Nodos[i], true)) return falla();
    if (!bGraba) m_Nodos[i].m_iPosicion = int32_t(i + 1);
  }
  c.Byte(m_bPararPrimero);
  c.Byte(m_bHayTramos);
  c.Byte(m_bDirecto);
  return c.Bien() ? 0 : falla();
}
