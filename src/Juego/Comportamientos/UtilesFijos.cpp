/*
 * Gives fixtures their geometry helpers and the occluder that doors place in the world. The free
 * functions find sectors and points and route flag changes through the world. COclusor owns a
 * collision volume and lends the world a pointer to its fixed-obstacle record, so registration and
 * release have to be paired. Crea or a load builds it, Mete registers it, and Saca, Vacia or the
 * destructor withdraws it.
 */
#include "Juego/Comportamientos/UtilesFijos.h"

#include <cmath>
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Base/Poligono2D.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace fijos {

CMapaSectores* Mapa(int32_t iEscenario) { return g_pMundo ? g_pMundo->GetMapaSectores(iEscenario) : nullptr; }

CSector* SectorEn(int32_t iEscenario, const TVector3& v) {
  CMapaSectores* pMapa = Mapa(iEscenario);
  if (!pMapa) return nullptr;
  CSector* s = pMapa->GetSector(v.x, v.y, v.z);
  return s ? s : pMapa->GetSector2D(v.x, v.y);
}

TVector2 NormalInterior(const CLadoSector& lado) {
  // Turns the side's direction a quarter to the left: a side (3, 4) has length 5 and normal (-0.8,
  // 0.6).
  const float l = std::sqrt(lado.m_fDx * lado.m_fDx + lado.m_fDy * lado.m_fDy);
  return l > 0.0f ? TVector2{-lado.m_fDy / l, lado.m_fDx / l} : TVector2{0.0f, 0.0f};
}

TVector3 PuntoNormalLado(const CLadoSector& lado, const TVector2& p, float fDist) {
  const TVector2 n = NormalInterior(lado);
  const CSector* s = lado.m_pSector;
  TVector2 q{p.x + fDist * n.x, p.y + fDist * n.y};
  // With fDist 40 and the sector ending 30 along the normal, the point lands at 15. When there is
  // no positive distance to the exit, it stays at p.
  if (s && !s->ContienePunto2D(q)) {
    const float t = DistanciaASalidaSector(s, p, n, nullptr);
    const float d = t > 0.0f ? t * 0.5f : 0.0f;
    q = {p.x + d * n.x, p.y + d * n.y};
  }
  return {q.x, q.y, s ? s->GetAltura(q.x, q.y) : 0.0f};
}

uint32_t Angulo(float dx, float dy) { return det::angle_from_atan2(dy, dx); }

void Coloca(CBicho* pBicho, const TVector3& v, CSector* pSector, uint32_t aAngulo) {
  if (pBicho) pBicho->SetPosicion(v, pSector, aAngulo);
}

void CambiaFlags(CSector* pSector, uint32_t uPon, uint32_t uQuita) {
  if (!pSector) return;
  if (!g_pMundo) {
    // Clearing comes first, so a bit present in both masks ends up set; the logged path below
    // keeps the same order.
    pSector->m_uFlags = (pSector->m_uFlags & ~uQuita) | uPon;
    return;
  }
  if (uQuita) g_pMundo->m_CambiosSectores.QuitaFlags(pSector, uQuita);
  if (uPon) g_pMundo->m_CambiosSectores.PonFlags(pSector, uPon);
}

CSector* SectorDesde(const TDescriptorPos& desde, const TVector3& v) {
  if (!desde.pSector || !desde.pSector->m_pMapa) return nullptr;
  return desde.pSector->m_pMapa->BuscaSectorDesde(desde.vPos, v.x, v.y, v.z, desde.pSector);
}

// ---- COclusor ----

void DebugSubeBaja(DebugTraceList* pTraza, const char* szCabecera, int32_t iEstado) {
  if (!pTraza) return;
  static const char* const kNombres[] = {"ARRIBA", "ABAJO", "SUBIENDO", "BAJANDO"};
  char sz[64];
  std::snprintf(sz, sizeof sz, "Estado: %s\n",
                iEstado >= 0 && iEstado < 4 ? kNombres[iEstado] : "Error->Estado Desconocido");
  pTraza->AddEntry(szCabecera, "Info", sz);
}

// Any earlier occluder is withdrawn first. The new one is not registered here, so the caller still
// has to call Mete.
void COclusor::Crea(const TVector2* pPuntos, int32_t n, float fAltura, const TVector3& v, CSector* pSector,
                    uint32_t aAngulo, uint32_t uFlags) {
  Vacia();
  m_bExiste = true;
  CPoligono2D contorno;
  contorno.SetNumPuntos(uint32_t(n));
  for (int32_t k = 0; k < n; ++k) contorno[uint32_t(k)] = pPuntos[k];
  auto pPoligono = std::make_unique<Poligono>();
  // If the outline gives no valid polygon the occluder exists without a volume, and Mete then
  // ignores it.
  if (pPoligono->InitDePuntos(fAltura, contorno) == 0) m_pVolumen = std::move(pPoligono);
  m_Fijo.m_pVolColision = m_pVolumen.get();
  m_Fijo.m_aAngulo = aAngulo;
  m_Fijo.m_uFlags = uFlags;
  SetPosicion(v, pSector);
}

void COclusor::Vacia() {
  // Must come before the volume is freed, because the world's lists still point at m_Fijo and
  // through it at that volume.
  Saca();
  m_pVolumen.reset();
  m_Fijo = CChocableFijo{};
  m_bExiste = false;
}

void COclusor::SetPosicion(const TVector3& v, CSector* pSector) {
  m_Fijo.m_vPos1 = v;
  m_Fijo.m_pSector1 = pSector;
  // A null sector leaves the previous map in place.
  if (pSector) m_Fijo.m_pMapa = pSector->m_pMapa;
}

void COclusor::Mete() {
  if (m_bMetido || !g_pMundo || !m_pVolumen) return;
  // When the list refuses the record, m_bMetido stays false, so a later Mete can try again.
  if (!g_pMundo->m_lChocablesFijos.Anade(&m_Fijo)) return;
  g_pMundo->AnadeVolumenPuerta(&m_Fijo);
  m_bMetido = true;
}

void COclusor::Saca() {
  if (!m_bMetido) return;
  // Without a world there is nothing to withdraw from, and only the mark is dropped.
  if (g_pMundo) {
    g_pMundo->m_lChocablesFijos.BorraElemento(&m_Fijo);
    g_pMundo->QuitaVolumenPuerta(&m_Fijo);
  }
  m_bMetido = false;
}

int32_t COclusor::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) {
    Vacia();
    m_bExiste = true;
  }
  uint8_t img[TAM_CAMPOS] = {};
  // Used by saving and loading alike: a failure in either direction empties the occluder.
  auto falla = [&] {
    Vacia();
    return 1;
  };
  // The fields fill bytes 0 to 31; the rest of the 52 stay zero from the initialiser.
  if (GrabaCargaBloque(bGraba, img, p, [&](CBloqueCrudo& b) {
        b.U32(0, m_Fijo.m_uFlags);
        b.F32(4, m_Fijo.m_vPos1.x), b.F32(8, m_Fijo.m_vPos1.y), b.F32(12, m_Fijo.m_vPos1.z);
        b.F32(16, m_Fijo.m_vPos2.x), b.F32(20, m_Fijo.m_vPos2.y), b.F32(24, m_Fijo.m_vPos2.z);
        b.U32(28, m_Fijo.m_aAngulo);
      }) != 0)
    return falla();
  if (GrabaCargaSector(bGraba, &m_Fijo.m_pSector1, p) != 0 || GrabaCargaSector(bGraba, &m_Fijo.m_pSector2, p) != 0)
    return falla();
  char szNombre[256] = "";
  if (bGraba && m_pVolumen) {
    const char* s = g_RegistroVolumenes.GetNombreDeObjeto(*m_pVolumen);
    std::snprintf(szNombre, sizeof szNombre, "%s", s ? s : "");
  }
  if (GrabaCargaString(bGraba, szNombre, sizeof szNombre, p) != 0) return falla();
  // An empty name stands for an occluder without a volume: nothing follows it in the stream, and a
  // load leaves it unregistered.
  if (!szNombre[0]) return 0;
  if (!bGraba) {
    // The object must be created from its kind name before it can read its own data.
    m_pVolumen.reset(g_RegistroVolumenes.CreaPorNombre(szNombre));
    if (!m_pVolumen) return falla();
  }
  if (m_pVolumen->grabacarga(bGraba, p) != 0) return falla();
  if (!bGraba) {
    // The volume pointer and the map are rebuilt rather than loaded, and both must be in place
    // before Mete hands the record to the world.
    m_Fijo.m_pVolColision = m_pVolumen.get();
    const CSector* s = m_Fijo.m_pSector1 ? m_Fijo.m_pSector1 : m_Fijo.m_pSector2;
    m_Fijo.m_pMapa = s ? s->m_pMapa : nullptr;
    Mete();
  }
  return 0;
}

}  // namespace fijos
