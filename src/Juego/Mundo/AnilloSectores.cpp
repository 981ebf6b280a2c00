/*
 * Grows rings of sectors outward from a start sector, each replacing the last; the map's visit
 * marks, renewed by Init, keep a sector out of later rings.
 */
#include "Juego/Mundo/AnilloSectores.h"

#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"

int32_t CAnilloSectores::Init(CSector* pInicio) {
  Libera();
  if (!pInicio) return 1;
  m_pMapa = pInicio->m_pMapa;
  NuevaPasadaSectores(m_pMapa);
  pInicio->MarcaVisitado();
  m_apAnillo.assign(1, pInicio);
  m_bAgotado = 0;
  m_bActivo = 1;
  return 0;
}

bool CAnilloSectores::Expande() {
  if (!m_bActivo || m_bAgotado) return false;
  std::vector<CSector*> aNuevo;
  for (CSector* s : m_apAnillo)
    for (uint32_t i = 0; i < s->m_nLados; ++i) {
      CSector* v = s->m_pLados[i].m_pVecino;
      if (!v || v->Visitado()) continue;
      // Marked on discovery, so a sector bordering two members of the ring is added once.
      v->MarcaVisitado();
      aNuevo.push_back(v);
    }
  m_apAnillo = std::move(aNuevo);
  m_bAgotado = m_apAnillo.empty() ? 1 : 0;
  return !m_bAgotado;
}

void CAnilloSectores::Libera() {
  if (m_bActivo) NuevaPasadaSectores(m_pMapa);
  m_bActivo = 0;
  m_apAnillo.clear();
}
