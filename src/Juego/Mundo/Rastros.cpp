/*
 * Two lists own the trails, and a trail that leaves them for good is deleted. Crea fills the new
 * list, and the next Run moves its trails to the live one, the only list Busca looks in. Run is
 * also what ages and ends them, so without it nothing expires. The unit pointer is merely
 * borrowed: QuitaBicho must clear it before the unit is freed.
 */
#include "Juego/Mundo/Rastros.h"

#include <cstring>
#include <new>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/ContactosMotor.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/RegistroTokens.h"

int32_t CRastro::Init(IBicho* pBicho, const TVector3& vPos, CSector* pSector, const int32_t aiOlor[2], int32_t iVida) {
  m_iVida = iVida;
  m_aiOlor[0] = aiOlor ? aiOlor[0] : 0;
  m_aiOlor[1] = aiOlor ? aiOlor[1] : 0;
  m_vPos = vPos;
  m_pSector = pSector;
  m_pBicho = pBicho;
  char szToken[32] = {};
  GeneraTokenUnico(g_pMundo ? g_pMundo->m_pGeneradorTokens : nullptr, szToken, "RASTRO");
  CopiaCortada(m_szToken, sizeof m_szToken, szToken);
  m_bActivo = 1;
  return 0;
}

void CRastro::Envejece() {
  if (m_iVida != 0 && m_iVida != VIDA_ETERNA) --m_iVida;
}

CRastro* CreaRastro(IBicho* pBicho, const TVector3& vPos, CSector* pSector, const int32_t aiOlor[2], int32_t iVida) {
  CRastro* p = new (std::nothrow) CRastro;
  if (!p) {
    GLOG("**** ERROR: Imposible crear el Rastro con los datos especificados!!\n");
    return nullptr;
  }
  p->Init(pBicho, vPos, pSector, aiOlor, iVida);
  return p;
}

CRastros::~CRastros() {
  if (m_bInicializado) Fin();
  // Fin has already emptied the lists if it ran; this covers trails added without Init.
  VaciaBorrando(m_lVivos);
  VaciaBorrando(m_lNuevos);
}

void CRastros::Fin() {
  Vacia();
  m_bInicializado = 0;
}

void CRastros::Vacia() {
  VaciaBorrando(m_lVivos);
  VaciaBorrando(m_lNuevos);
}

bool CRastros::Crea(IBicho* pBicho, const TVector3& vPos, CSector* pSector, const int32_t aiOlor[2], int32_t iVida) {
  CRastro* p = CreaRastro(pBicho, vPos, pSector, aiOlor, iVida);
  if (!p) return false;
  if (!m_lNuevos.Anade(p)) delete p;  // the new list is being walked
  return true;
}

bool CRastros::CreaDeBicho(IBicho* pBicho, int32_t iVida) {
  CContactosMotor* c = ContactosDe(pBicho);
  if (!c) return false;
  int32_t aiOlor[2] = {0, 0};
  c->GetDatosRastro(aiOlor);
  return Crea(pBicho, pBicho->m_Pos.vPos, pBicho->m_Pos.pSector, aiOlor, iVida);
}

// A new trail is aged in the same call that moves it. With a life of 1 it drops to 0 in the first
// Run and is deleted in the second; one that arrives with 0 never goes live.
void CRastros::Run() {
  CIteradorLista<CRastro*> it;
  for (it.Comienza(m_lNuevos); !it.AlFinal();) {
    CRastro* p = it.Actual();
    // The node goes first, while p still holds the trail, so it is never owned by both lists.
    it.BorraActual();
    if (p->m_iVida == 0 || !m_lVivos.Anade(p)) delete p;
  }
  it.Termina();
  for (it.Comienza(m_lVivos); !it.AlFinal();) {
    CRastro* p = it.Actual();
    if (p->m_iVida == 0) {
      delete p;
      it.BorraActual();
    } else {
      p->Envejece();
      it.Siguiente();
    }
  }
  it.Termina();
}

CRastro* CRastros::Busca(const char* szToken) const {
  if (!szToken) return nullptr;
  for (auto* n = m_lVivos.Primero(); n; n = m_lVivos.Siguiente(n))
    if (IgualesSinCaso(n->m_Elemento->m_szToken, szToken)) return n->m_Elemento;
  return nullptr;
}

void CRastros::QuitaBicho(const IBicho* pBicho) {
  // New trails are covered too, since they would carry the pointer into the live list.
  for (CLista<CRastro*>* l : {&m_lVivos, &m_lNuevos})
    for (auto* n = l->Primero(); n; n = l->Siguiente(n))
      if (n->m_Elemento->m_pBicho == pBicho) n->m_Elemento->m_pBicho = nullptr;
}
