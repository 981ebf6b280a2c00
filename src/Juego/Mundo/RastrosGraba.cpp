// The smell trails' block in the world's saved section: the count of live trails and each trail
// (its 60 bytes as they stand, its sector, its unit's token), then the new trails the same way.
#include <cstring>
#include <new>

#include "Base/Log.h"
#include "Juego/Mundo/GrabaCargaMundo_local.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Rastros.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The 60 bytes, the sector (two words) and an empty token at the least.
constexpr size_t TAM_MINIMO_RASTRO = 60 + 8 + 4;

bool Rechaza(const char* szMotivo, long iValor) {
  GLOG("ERR: Seccion MUND: rastros: %s (%ld)\n", szMotivo, iValor);
  return false;
}

bool GrabaCargaRastro(bool bGraba, CRastro& r, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(r.m_bActivo);
  c.Bytes(r.m_szToken, CRastro::TAM_TOKEN);
  c.I32(r.m_iVida);
  c.I32(r.m_aiOlor[0]);
  c.I32(r.m_aiOlor[1]);
  c.Vector(r.m_vPos);
  if (!c.Bien()) return false;
  if (!bGraba) {
    // A token without its end would run into the fields after it; a life below -1 never reaches 0,
    // so the trail would never leave.
    if (std::memchr(r.m_szToken, 0, CRastro::TAM_TOKEN) == nullptr) return Rechaza("token sin final", 0);
    if (r.m_bActivo > 1) return Rechaza("byte de activo", r.m_bActivo);
    if (r.m_iVida < CRastro::VIDA_ETERNA) return Rechaza("vida", r.m_iVida);
  }
  return GrabaCargaSector(bGraba ? 1 : 0, &r.m_pSector, pStream) == 0 && grabacarga_mundo::RefBicho(g_pMundo, bGraba, r.m_pBicho, pStream);
}

bool GrabaCargaLista(bool bGraba, CLista<CRastro*>& l, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  int32_t n = bGraba ? l.Num() : 0;
  c.I32(n);
  if (!c.Bien()) return false;
  if (!bGraba && (n < 0 || static_cast<size_t>(n) > c.Restantes() / TAM_MINIMO_RASTRO))
    return Rechaza("cuenta mas alla de los bytes que quedan", n);
  if (bGraba) {
    for (auto* nodo = l.Primero(); nodo; nodo = l.Siguiente(nodo))
      if (!GrabaCargaRastro(true, *nodo->m_Elemento, pStream)) return false;
    return true;
  }
  for (int32_t i = 0; i < n; ++i) {
    CRastro* p = new (std::nothrow) CRastro;
    if (!p || !GrabaCargaRastro(false, *p, pStream) || !l.Anade(p)) {
      delete p;
      return false;
    }
  }
  return true;
}

}  // namespace

bool CRastros::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Vacia();
  if (GrabaCargaLista(bGraba, m_lVivos, pStream) && GrabaCargaLista(bGraba, m_lNuevos, pStream)) return false;
  if (!bGraba) Vacia();
  return true;
}
