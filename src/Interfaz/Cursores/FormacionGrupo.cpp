#include "Interfaz/Cursores/FormacionGrupo.h"

#include <array>

#include "Base/Log.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// Row n starts at index n(n-1)/2 and holds n entries.
constexpr TOffsetFormacion kFormacion[55] = {
    {0, 0},
    {-16, 0}, {16, 0},
    {-32, 0}, {0, 0}, {32, 0},
    {-20, -20}, {20, -20}, {-20, 20}, {20, 20},
    {0, -25}, {-25, 0}, {0, 0}, {25, 0}, {0, 25},
    {-40, -20}, {0, -20}, {40, -20}, {-40, 20}, {0, 20}, {40, 20},
    {-40, -20}, {0, -20}, {40, -20}, {-40, 20}, {0, 20}, {40, 20}, {0, 20},
    {-40, 0}, {-40, 40}, {-40, -40}, {0, 0}, {0, 40}, {0, -40}, {40, 0}, {0, -40},
    {0, -40}, {40, -40}, {-40, 0}, {0, 0}, {40, 0}, {-40, 40}, {0, 40}, {40, 0}, {-40, 0},
    // The last row gives nine offsets for ten units; the tenth goes to the left.
    {-40, 40}, {-40, -40}, {0, 0}, {0, 40}, {0, -40}, {40, 0}, {40, 40}, {40, 0}, {64, 0}, {-64, 0},
};

// A used entry: a value no real offset has.
constexpr float USADO = -10000.0f;

float Distancia2Formacion(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

int32_t Movilidad(const CBicho& b) {
  if (b.m_eEstadoFisico == FST_BUCEANDO) return 1;
  return b.m_eEstadoFisico == FST_AGACHADO ? 3 : 0;
}

struct TMiembro {
  CBicho* pBicho;
  TVector3 vPos;
  float fDistancia2;
};

// The centre of the group: the clicked point and sector, moved to a valid position for each unit
// whose sector it does not suit. False (logged) when some unit found none.
bool Centro(const TInfoPickVisor& info, const std::array<TMiembro, MAX_FORMACION>& m, int32_t n,
            TRevisionFormacion eRevision, TVector3& vCentro, CSector*& pCentro) {
  vCentro = info.vMundo;
  pCentro = info.pSector;
  bool bBien = true;
  for (int32_t i = 0; i < n; ++i) {
    if (SectorValidoParaBicho(pCentro, m[size_t(i)].pBicho)) continue;
    CSector* pSector = nullptr;
    TVector3 vPunto{};
    if (BuscaPosicionValida(info.vMundo, pCentro, m[size_t(i)].pBicho, &pSector, &vPunto)) {
      pCentro = pSector;
      vCentro = vPunto;
      continue;
    }
    GLOG("ERR: No se pudo encontrar posici\xF3n v\xE1lida en m\xFAltiple\n");
    bBien = false;
    if (eRevision == TRevisionFormacion::HASTA_EL_PRIMERO) break;
  }
  return bBien;
}

// Farthest first; equal distances keep the list's order.
void OrdenaPorDistancia(std::array<TMiembro, MAX_FORMACION>& m, int32_t n) {
  for (int32_t pasada = 0; pasada < n - 1; ++pasada)
    for (int32_t i = 0; i < n - 1; ++i)
      if (m[size_t(i)].fDistancia2 < m[size_t(i) + 1].fDistancia2) std::swap(m[size_t(i)], m[size_t(i) + 1]);
}

// The free entry whose point is nearest to the unit (ties to the earlier one), -1 when none is.
int32_t EntradaMasCercana(const TOffsetFormacion* pFila, int32_t n, const TVector3& vCentro, const TVector3& vPos) {
  int32_t iMejor = -1;
  float fMejor = 0;
  for (int32_t k = 0; k < n; ++k) {
    if (pFila[k].x == USADO && pFila[k].y == USADO) continue;
    const float f = Distancia2Formacion({vCentro.x + pFila[k].x, vCentro.y + pFila[k].y, vCentro.z}, vPos);
    if (iMejor < 0 || f < fMejor) iMejor = k, fMejor = f;
  }
  return iMejor;
}

}  // namespace

const TOffsetFormacion* FilaFormacion(int32_t n) {
  return n >= 1 && n <= MAX_FORMACION ? &kFormacion[n * (n - 1) / 2] : nullptr;
}

void AjustaDestinoGrupo(const TVector3& vObjetivo, const CBicho& b, const TVector3& vCentro, CSector* pCentro,
                        TVector3& vFin, CSector*& pFin) {
  vFin = vCentro;
  pFin = pCentro;
  if (b.m_pHabitaculoDentro || !pCentro) return;
  CSector* pSector =
      pCentro->m_pMapa ? pCentro->m_pMapa->BuscaSectorDesde(vCentro, vObjetivo.x, vObjetivo.y, vObjetivo.z, pCentro) : nullptr;
  if (pSector && SectorValidoParaBicho(pSector, &b)) vFin = vObjetivo, pFin = pSector;
  if (pFin == pCentro && vFin.x == vCentro.x && vFin.y == vCentro.y) return;
  CSector* pParada = nullptr;
  TVector3 vParada{};
  if (!TrazaLineaMovimiento(vCentro, vFin, pCentro, Movilidad(b), &pParada, &vParada, nullptr, &b)) {
    vFin = vParada;
    if (pParada) pFin = pParada;
  }
  vFin.z = pFin->GetAltura(vFin.x, vFin.y);
}

bool MueveEnGrupo(const TInfoPickVisor& info, const TListaSeleccion& lista, int32_t iSubtipo, TVerbo eVerbo,
                  TRevisionFormacion eRevision) {
  if (!info.pSector) return false;
  std::array<TMiembro, MAX_FORMACION> m{};
  int32_t n = 0;
  for (auto* nodo = lista.Primero(); nodo && n < MAX_FORMACION; nodo = lista.Siguiente(nodo))
    if (auto* b = dynamic_cast<CBicho*>(nodo->m_Elemento)) m[size_t(n++)] = {b, b->m_Pos.vPos, 0.0f};
  if (n == 0) return false;
  TVector3 vCentro{};
  CSector* pCentro = nullptr;
  if (!Centro(info, m, n, eRevision, vCentro, pCentro)) return false;
  for (int32_t i = 0; i < n; ++i) m[size_t(i)].fDistancia2 = Distancia2Formacion(vCentro, m[size_t(i)].vPos);
  OrdenaPorDistancia(m, n);
  // The table is built afresh for every order: marks never outlive it.
  std::array<TOffsetFormacion, MAX_FORMACION> fila{};
  for (int32_t k = 0; k < n; ++k) fila[size_t(k)] = FilaFormacion(n)[k];
  for (int32_t i = 0; i < n; ++i) {
    const int32_t k = EntradaMasCercana(fila.data(), n, vCentro, m[size_t(i)].vPos);
    if (k < 0) break;
    const TVector3 vObjetivo{vCentro.x + fila[size_t(k)].x, vCentro.y + fila[size_t(k)].y, vCentro.z};
    if (n > 1) fila[size_t(k)] = {USADO, USADO};
    TOrdenUsuario o;
    o.eVerbo = eVerbo;
    o.iSubtipo = iSubtipo;
    AjustaDestinoGrupo(vObjetivo, *m[size_t(i)].pBicho, vCentro, pCentro, o.u.pos.vPos, o.u.pos.pSector);
    CursorLogicoMulti::EnviaOrden(o, CursorLogicoMulti::DIRECTA, m[size_t(i)].pBicho);
  }
  return true;
}
