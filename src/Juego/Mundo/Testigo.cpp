/*
 * Keeps a marker in the 3D scene and rotates a chosen unit among those that apply as witnesses.
 * Units enter through AnadeCandidato, and Run picks the applicant nearest the front whose sight is
 * active, then puts it at the back so that the others get their turn. m_iPendientes counts the
 * records with m_bPide set and sets the pace, so each change to that flag or removal of such a
 * record must adjust it. The entity belongs to the scene of m_iEscenario and its visual points
 * into the library, so the entity must go before either changes.
 */
#include "Juego/Mundo/Testigo.h"

#include <new>

#include "Base/Log.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/VisualFrames.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {

constexpr const char* FICHERO_TESTIGO = "DATA\\INTERFAZ\\TESTIGO.GRL";
constexpr float RADIO_ENTIDAD = 20.0f, ALTURA_ENTIDAD = 2.0f;

GEFondo3D* Escena(int32_t iEscenario) { return g_pMundo ? g_pMundo->GetFondo(iEscenario) : nullptr; }

}  // namespace

CTestigo::CTestigo() = default;
CTestigo::~CTestigo() { Libera(); }

void CTestigo::CargaLibreria() {
  m_pLibreria.reset(new (std::nothrow) GELibreriaGrafica());
  // Without the library CreaEntidad still makes the entity, only with no picture.
  if (!m_pLibreria || m_pLibreria->Carga(FICHERO_TESTIGO) != 0) {
    GLOG("Imposible cargar DATA\\INTERFAZ\\TESTIGO.GRL\n");
    m_pLibreria.reset();
  }
}

void CTestigo::CreaEntidad(int32_t iEscenario) {
  GEFondo3D* pFondo = Escena(iEscenario);
  if (!pFondo) return;
  GEEntidadVisual* e = pFondo->CreaEntidad(&pFondo->m_lBichos);
  if (!e) return;
  e->m_Volumen.SetCilindro(RADIO_ENTIDAD, ALTURA_ENTIDAD);
  const GEGrafico* pGrafico = m_pLibreria ? m_pLibreria->GetGrafico("Testigo") : nullptr;
  if (pGrafico) {
    auto* v = new (std::nothrow) GEVisualFrames();
    if (v && v->Init() == 0 && !e->SetNumVisuales(1)) {
      v->m_pGrafico = pGrafico;
      // The visual is deleted here only when the entity did not accept it.
      if (!e->SetVisual(v, 0)) delete v;
    } else {
      delete v;
    }
  }
  e->m_vPosVolumen = e->m_vPosVisual = TVector3{0.0f, 0.0f, 0.0f};
  e->SetOculta(true);
  m_pEntidad = e;
}

// The entity is freed only when its scene still holds it: a scene that was reset took it along.
void CTestigo::LiberaEntidad() {
  if (!m_pEntidad) return;
  GEFondo3D* pFondo = Escena(m_iEscenario);
  if (pFondo && pFondo->m_lBichos.Busca(m_pEntidad)) DestruyeEntidadVisual(&pFondo->m_lBichos, m_pEntidad);
  m_pEntidad = nullptr;
}

void CTestigo::LiberaCandidatos() {
  VaciaBorrando(m_lCandidatos);
  m_iPendientes = 0;
}

// Clears the pending count but not the list, so callers empty the candidates as well: Init just
// after, a load through Libera just before.
void CTestigo::Reinicia() {
  m_pSector = nullptr;
  m_uContador = 0;
  m_iPendientes = 0;
  m_pElegido.Suelta();
}

int32_t CTestigo::Init() {
  // Must come before m_iEscenario is reset, since that index finds the scene holding the old
  // entity.
  LiberaEntidad();
  Reinicia();
  LiberaCandidatos();
  m_iEscenario = 0;
  CargaLibreria();
  CreaEntidad(0);
  m_bActivo = 0;
  m_bInicializado = 1;
  return 0;
}

int32_t CTestigo::RecreaVisual() {
  LiberaEntidad();
  CargaLibreria();
  CreaEntidad(m_iEscenario);
  if (m_pEntidad) {
    if (m_bActivo) Coloca();
    m_pEntidad->SetOculta(!m_bActivo);
  }
  return 0;
}

void CTestigo::Coloca() {
  if (!m_pEntidad) return;
  m_pEntidad->m_vPosVolumen = m_pEntidad->m_vPosVisual = TVector3{m_fX, m_fY, m_fZ};
  m_pEntidad->m_uComparablesValidos = 0;
}

void CTestigo::Muestra() {
  m_bActivo = 1;
  if (m_pEntidad) m_pEntidad->SetOculta(false);
  m_pElegido.Suelta();
  // With no chosen unit Run does not wait for the period, so the first applicant is taken on the
  // next tick.
  m_uContador = 0;
  LiberaCandidatos();
}

void CTestigo::Oculta() {
  m_bActivo = 0;
  if (m_pEntidad) m_pEntidad->SetOculta(true);
  m_pElegido.Suelta();
  m_uContador = 0;
  LiberaCandidatos();
}

void CTestigo::Mueve(const TVector3& vPos, CSector* pSector) {
  if (!pSector) return;
  m_fX = vPos.x, m_fY = vPos.y, m_fZ = vPos.z;
  m_pSector = pSector;
  const int32_t iEscenario = pSector->GetIndiceEscenario();
  if (iEscenario != m_iEscenario && iEscenario >= 0) {
    GEFondo3D* pDesde = Escena(m_iEscenario);
    GEFondo3D* pHacia = Escena(iEscenario);
    // If the move fails the entity is released while m_iEscenario still names the old scene, where
    // LiberaEntidad looks for it.
    if (m_pEntidad && pDesde && pHacia && pDesde->MueveEntidad(pHacia, m_pEntidad) != 0) LiberaEntidad();
    m_iEscenario = iEscenario;
  }
  Coloca();
}

bool CTestigo::TieneVista(const TCandidatoTestigo& c) {
  IBicho* p = c.m_pBicho.Get();
  return p && p->GetVistaActiva();
}

void CTestigo::AnadeCandidato(IBicho* pBicho) {
  if (!pBicho || !pBicho->GetVistaActiva()) return;
  for (auto* n = m_lCandidatos.Primero(); n; n = m_lCandidatos.Siguiente(n)) {
    TCandidatoTestigo* c = n->m_Elemento;
    if (c->m_pBicho.Get() != pBicho) continue;
    c->m_iEdad = 0;
    // Applying again before its turn only resets the age; counting it twice would shorten the
    // period wrongly.
    if (!c->m_bPide) {
      c->m_bPide = 1;
      ++m_iPendientes;
    }
    return;
  }
  auto* c = new (std::nothrow) TCandidatoTestigo();
  if (!c) return;
  c->m_pBicho.Set(pBicho, pBicho->m_ListaRefs);
  c->m_bPide = 1;
  if (!m_lCandidatos.AnadeAlPrincipio(c)) {
    delete c;
    return;
  }
  ++m_iPendientes;
}

uint32_t CTestigo::GetPeriodo() const {
  if (m_iPendientes <= 0) return PERIODO;
  // Two applicants get 50 ticks each and three get 33; from four on the minimum of 25 holds.
  const uint32_t p = PERIODO / uint32_t(m_iPendientes);
  return p < PERIODO_MINIMO ? PERIODO_MINIMO : p;
}

void CTestigo::Run() {
  if (!m_bActivo) return;
  ++m_uContador;
  // Waits out the period only while there is a chosen unit. If that unit is deleted, the reference
  // empties and a successor is sought at once.
  if (m_uContador < GetPeriodo() && m_pElegido) return;
  m_uContador = 0;
  if (!m_lCandidatos.Primero()) return;

  TCandidatoTestigo* pNuevo = nullptr;
  for (auto* n = m_lCandidatos.Primero(); n;) {
    // The next node is taken first because the current one may be erased below.
    auto* sig = m_lCandidatos.Siguiente(n);
    TCandidatoTestigo* c = n->m_Elemento;
    if (!pNuevo && c->m_bPide && TieneVista(*c)) {
      pNuevo = c;
      // Only the list node goes; the record lives on in pNuevo and returns at the back.
      m_lCandidatos.Borra(n);
    } else {
      // Records that are not applying age with each pass and are dropped at 6, one above
      // EDAD_MAXIMA. Applicants still waiting do not age.
      if (!c->m_bPide) ++c->m_iEdad;
      if (!TieneVista(*c) || c->m_iEdad > EDAD_MAXIMA) {
        if (c->m_bPide && m_iPendientes > 0) --m_iPendientes;
        delete c;
        m_lCandidatos.Borra(n);
      }
    }
    n = sig;
  }
  // With no eligible applicant the current choice stays.
  if (!pNuevo) return;
  m_pElegido.Set(pNuevo->m_pBicho.Get(), pNuevo->m_pBicho->m_ListaRefs);
  pNuevo->m_bPide = 0;
  pNuevo->m_iEdad = 0;
  if (!m_lCandidatos.Anade(pNuevo)) delete pNuevo;
  if (m_iPendientes > 0) --m_iPendientes;
}

void CTestigo::Libera() {
  // The entity goes before the library, whose graphic its visual points to.
  LiberaEntidad();
  m_pLibreria.reset();
  LiberaCandidatos();
  m_pElegido.Suelta();
  m_bInicializado = 0;
}
