// Explosions in the world: made by kind from the explosion-kind table (a grenade's reach follows
// the difficulty level), grown each tick and, while they last, hitting every unit, dummy and
// street lamp their disc reaches with a line clear for explosions, each unit once per explosion;
// the explosion detectors hear of each one.
#include <algorithm>
#include <vector>

#include "Base/Log.h"
#include "Base/Msb/NivelDificultad.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/ContactosMotor.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ReservaMundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Utils/DatoPorNombre.h"


namespace {

constexpr float ELEVACION_LINEA = 0.5f;

// A grenade's reach on each difficulty level; 0 when the parameters lack it.
CDatoPorNombre g_RadioFacil("RADIO_GRANADA_MODO_FACIL", "Explosiones"),
    g_RadioNormal("RADIO_GRANADA_MODO_NORMAL", "Explosiones"), g_RadioDificil("RADIO_GRANADA_MODO_DIFICIL", "Explosiones");

// A grenade's maximum radius and duration by the difficulty level.
void AjustaGranada(TFilaExplosion& f) {
  const uint32_t uNivel = GetNivelDificultad();
  if (uNivel > 2) return;
  const float fDificil = g_RadioDificil.Real(0.0f);
  if (uNivel == 2) {
    f.fRadioMaximo = fDificil;
    return;
  }
  const float fRadio = uNivel == 0 ? g_RadioFacil.Real(0.0f) : g_RadioNormal.Real(0.0f);
  f.fRadioMaximo = fRadio;
  // A zero DIFICIL radius leaves the row's duration.
  if (fDificil != 0.0f) {
    const double d = static_cast<double>(f.uDuracion) * static_cast<double>(fRadio / fDificil);
    f.uDuracion = d >= 0.0 && d < 4294967296.0 ? static_cast<uint32_t>(d) : f.uDuracion;
  }
}

// The unit's top point: its position raised by its volume's height.
TVector3 Cima(const TVector3& v, const CVolumenColision* pVolumen) {
  return {v.x, v.y, v.z + (pVolumen ? pVolumen->m_fAltura : 0.0f)};
}

bool LineaLibre(const CExplosion& e, const TVector3& destino) {
  const CMapaSectores* pMapa = e.m_pSector ? e.m_pSector->m_pMapa : nullptr;
  if (!pMapa) return false;
  const TVector3 a{e.m_vPos.x, e.m_vPos.y, e.m_vPos.z + ELEVACION_LINEA};
  const TVector3 b{destino.x, destino.y, destino.z + ELEVACION_LINEA};
  return pMapa->LineaExplosion(a, b, e.m_pSector, nullptr, nullptr);
}

// Sends the hit unless the unit was hit already; true when sent.
bool Golpea(CExplosion& e, IBicho* pBicho, int32_t bPorDummy) {
  if (std::find(e.m_aImpactados.begin(), e.m_aImpactados.end(), pBicho) != e.m_aImpactados.end()) return false;
  TImpacto impacto;
  impacto.InitDeTablaConOrigen(TImpacto::TIPO_EXPLOSION, e.m_iTipo);
  TMensajeImpacto m{e.m_pAutor, nullptr, &impacto, e.m_vPos.x, e.m_vPos.y, e.m_vPos.z, e.m_pSector, 0};
  pBicho->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  e.m_aImpactados.push_back(pBicho);
  if (CContactosMotor* c = ContactosDe(pBicho)) c->AnadeImpacto(&e, bPorDummy);
  return true;
}

void ImpactaBicho(CExplosion& e, IBicho* pBicho) {
  const CVolumenColision* v = pBicho->m_pVolColision;
  if (!v || !CirculoTocaVolumen(e.m_vPos, e.m_fRadio, *v, pBicho->m_Pos.vPos, pBicho->m_aAngulo)) return;
  if (!LineaLibre(e, Cima(pBicho->m_Pos.vPos, v))) return;
  Golpea(e, pBicho, 0);
}

void ImpactaDummy(CExplosion& e, IBicho* pBicho) {
  const CDummy* d = pBicho->m_pDummy;
  const CVolumenColision* v = d->m_pVolColision;
  if (v) {
    if (!CirculoTocaVolumen(e.m_vPos, e.m_fRadio, *v, d->m_Pos.vPos, d->m_aAnguloBase + d->m_aAnguloPropio)) return;
  } else {
    const float dx = d->m_Pos.vPos.x - e.m_vPos.x, dy = d->m_Pos.vPos.y - e.m_vPos.y;
    if (dx * dx + dy * dy > e.m_fRadio * e.m_fRadio) return;
  }
  if (!LineaLibre(e, Cima(d->m_Pos.vPos, v))) return;
  Golpea(e, pBicho, 1);
}

int32_t EscenarioDeExplosion(const CSector* s) { return s ? s->GetIndiceEscenario() : -1; }

void ImpactaBichos(CMundo& mundo, CExplosion& e) {
  const int32_t iEscenario = EscenarioDeExplosion(e.m_pSector);
  CIteradorContenedor<IBicho*> it;
  for (it.Comienza(mundo.m_lBichosChoc); !it.AlFinal(); it.Siguiente()) {
    IBicho* b = it.Actual();
    if (!b || b == e.m_pAutor) continue;
    if (b->m_iEscenario == iEscenario) ImpactaBicho(e, b);
    const CDummy* d = b->m_pDummy;
    if (d && (d->m_uFlags & CDummy::FL_DUMMY_ACTIVO) && EscenarioDeExplosion(d->m_Pos.pSector) == iEscenario)
      ImpactaDummy(e, b);
  }
  it.Termina();
}

void ImpactaFarolas(CMundo& mundo, CExplosion& e) {
  const int32_t iEscenario = EscenarioDeExplosion(e.m_pSector);
  for (auto* n = mundo.m_lFarolas.Primero(); n; n = mundo.m_lFarolas.Siguiente(n)) {
    IFarola* f = n->m_Elemento;
    const Cilindro* c = f->GetCilindro();
    if (f->EstaCaida() || f->GetEscenario() != iEscenario || !c) continue;
    const TVector3 pos = f->GetPosicion();
    if (!CirculoTocaVolumen(e.m_vPos, e.m_fRadio, *c, pos, 0) || !LineaLibre(e, Cima(pos, c))) continue;
    f->Impacta({8, AnguloBinarioDireccion(pos.x - e.m_vPos.x, pos.y - e.m_vPos.y), e.m_fCrecimiento, e.m_iTipo, 2});
  }
}

// The units of the explosion's scenario list (registered by their owners, CHOC or not); the hit
// array keeps a unit of both lists from being hit twice. The list is copied first: a hit unit may
// leave it while it is handled.
void ImpactaBichosEscenario(CMundo& mundo, CExplosion& e) {
  if (!mundo.m_pGestorEscenarios) return;
  const int32_t iEscenario = EscenarioDeExplosion(e.m_pSector);
  if (iEscenario < 0 || static_cast<uint32_t>(iEscenario) >= mundo.m_uNumListasEscenario) {
    GLOG("WAR: Se ha pedido el descriptor de escenario asociado a un indice de escenario inexistente\n");
    return;
  }
  CLista<IBicho*>& lista = mundo.m_pListasEscenario[iEscenario];
  std::vector<IBicho*> bichos;
  bichos.reserve(static_cast<size_t>(lista.Num()));
  for (auto* n = lista.Primero(); n; n = lista.Siguiente(n)) bichos.push_back(n->m_Elemento);
  for (IBicho* b : bichos)
    if (b && b != e.m_pAutor && b->m_iEscenario == iEscenario) ImpactaBicho(e, b);
}

}  // namespace

int32_t CMundo::CreaExplosion(const TVector3& vPos, CSector* pSector, int32_t iTipo, IBicho* pAutor) {
  TFilaExplosion f{};
  if (iTipo >= 0 && static_cast<size_t>(iTipo) < g_TablaExplosiones.size()) f = g_TablaExplosiones[static_cast<size_t>(iTipo)];
  if (iTipo == TIPO_EXPLOSION_GRANADA) AjustaGranada(f);
  CExplosion* pExplosion = NuevoMundo<CExplosion>();
  if (!pExplosion) return 1;
  pExplosion->Init(vPos, pSector, f.fRadioInicial, f.fRadioMaximo, f.iFuerza, f.fCrecimiento, f.uDuracion, iTipo,
                   pAutor);
  if (m_lExplosiones.Bloqueo() == 0 && m_lExplosiones.Anade(pExplosion)) return 0;
  // Made while the list is walked (or without a node): not listed, so the world deletes it.
  pExplosion->Libera();
  delete pExplosion;
  return 1;
}

void CMundo::ActualizaExplosiones() {
  CIteradorLista<CExplosion*> it;
  for (it.Comienza(m_lExplosiones); !it.AlFinal();) {
    CExplosion* e = it.Actual();
    e->Crece();
    if (e->HaTerminado()) {
      e->Libera();
      delete e;
      it.BorraActual();
      continue;
    }
    // Without a sector nothing is hit; the explosion just runs out.
    if (e->m_pSector) {
      ImpactaBichos(*this, *e);
      ImpactaFarolas(*this, *e);
      ImpactaBichosEscenario(*this, *e);
      for (auto* n = m_lDetectoresExplosion.Primero(); n; n = m_lDetectoresExplosion.Siguiente(n))
        n->m_Elemento->AvisaExplosion(e);
    }
    it.Siguiente();
  }
  it.Termina();
}
