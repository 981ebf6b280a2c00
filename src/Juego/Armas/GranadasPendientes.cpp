// The pending grenade queue's life cycle and tick.
#include "Juego/Armas/GranadasPendientes.h"

#include <memory>

#include "EngineGrafico/EfectosEscena.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RecursosFX.h"
#include "Juego/Armas/ShootSupport.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Sector.h"

#include <new>

#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"

// The list holds plain pointers, so the records must be deleted here. Unlike Libera, this does not
// depend on the initialised mark.
CGranadasPendientes::~CGranadasPendientes() { LiberaRegistros(); }

int32_t CGranadasPendientes::Init() {
  if (m_bInicializado) return 1;
  m_lGranadas.Vacia();
  m_bInicializado = 1;
  return 0;
}

void CGranadasPendientes::Anade(const TDescriptorPos& pos, int32_t iEspoleta, float fValor, CBicho* pLanzador) {
  if (m_lGranadas.Bloqueo() != 0) return;
  auto* p = new (std::nothrow) TGranadaPendiente{pos, iEspoleta, fValor, pLanzador};
  // The queue owns its records once the list has accepted them. When Anade of the list answers
  // false, the record is still ours and is deleted here.
  if (p && !m_lGranadas.Anade(p)) delete p;
}

void CGranadasPendientes::Run() {
  if (!m_bInicializado) return;
  CIteradorLista<TGranadaPendiente*> it;
  for (it.Comienza(m_lGranadas); !it.AlFinal();) {
    TGranadaPendiente* p = it.Actual();
    // A fuse of 3 explodes on the third call. Fuses of 1 and 0 both explode on the next one.
    if (p->iEspoleta > 0) --p->iEspoleta;
    if (p->iEspoleta != 0) {
      it.Siguiente();
      continue;
    }
    // A grenade without a sector does not explode; it leaves the queue all the same.
    ExplotaGranada(p->Pos, p->fValor, p->pLanzador);
    // ExplotaGranada reads the position by reference from this record, so the record can only be
    // deleted after it returns.
    delete p;
    it.BorraActual();
  }
  it.Termina();
}

// Keeps the initialised mark, so a later Init still answers 1. After Vacia, Init starts afresh and
// answers 0.
void CGranadasPendientes::Libera() {
  if (m_bInicializado) LiberaRegistros();
}

void CGranadasPendientes::Vacia() {
  LiberaRegistros();
  m_bInicializado = 0;
}

void CGranadasPendientes::LiberaRegistros() {
  VaciaBorrando(m_lGranadas);
}

bool ExplotaGranada(const TDescriptorPos& pos, float /*fValor*/, CBicho* pLanzador) {
  if (!pos.pSector || !g_pMundo) return false;
  g_pMundo->CreaExplosion(pos.vPos, pos.pSector, TIPO_EXPLOSION_GRANADA, pLanzador);
  const int32_t iEscenario = pos.pSector->GetIndiceEscenario();
  if (GEFondo3D* pEscena = g_pMundo->GetFondo(iEscenario)) {
    auto p = std::make_unique<GEEfectoExplosion>();
    // The world takes over the effect only when Crea answers 0. Otherwise the unique_ptr destroys
    // it, and the scorch mark, smoke and sounds still follow.
    if (p->Crea(pEscena, pos.vPos, 0, "CscAsfalto") == 0) g_pMundo->MeteParticula(p.release());
    if (const GEGrafico* g = g_RecursosFX.GetLibreria().GetGrafico("GrndDark72"))
      pEscena->m_Huellas.AddHuellaBitmap(pos.vPos, g, 500);
  }
  g_pMundo->CreaHumo(iEscenario, pos.vPos, 15.0f, 0, 1, 60);
  TocaSonido(Fli("EXB1"), pos.vPos, iEscenario, "GRANADA", 0.75f);
  EmiteSonidoLogico(Fli("EXPL"), pos.vPos, pos.pSector, pLanzador);
  return true;
}
