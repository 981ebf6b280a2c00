// The effects a unit's current sequence hangs on its body: blood, bubbles from the head, the
// flame-thrower flame, the burning body, and a separate shadow entity drawn under the unit.
#include <cmath>
#include <memory>
#include <new>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/EfectosEscena.h"
#include "EngineGrafico/EfectosParticulas.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/EstadoModelo3D.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/GiroHorizontal_local.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/GrupoEfectos.h"
#include "Juego/Animacion/SecuenciaAni.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/FamiliasBase.h"

struct Animador::TPlanoLlama {
  GEPlanoParticula plano;
};

// Two poses drawn from the controller's: the model without its shadow, and the shadow alone.
struct Animador::TCopiasSombra {
  GEReproductorAnimacion modelo, sombra;
};

namespace {

constexpr float RADIO_SOMBRA = 30.0f, BAJADA_SOMBRA = 30.0f;
// The flame's volume: a prism from just behind the nozzle to its reach, 20 wide and 10 high; the
// wall test looks 140 ahead of the nozzle.
constexpr float LARGO_LLAMA = 120.0f, ALCANCE_LLAMA = 140.0f;
// The clip plane at a wall bounces the flame's particles back with 0.2 of their speed.
constexpr float REBOTE_LLAMA = 0.2f;

void PrismaLlama(GEEntidadVisual& e, float fLargo) {
  const float aPrisma[4][2] = {{-1, -10}, {fLargo, -10}, {fLargo, 10}, {-1, 10}};
  if (e.m_Volumen.SetPoligono(4, nullptr) != 0) return;
  for (int i = 0; i < 4; ++i) e.m_Volumen.m_pPuntos[i] = {aPrisma[i][0], aPrisma[i][1]};
  e.m_Volumen.SetAltura(10);
  e.m_uComparablesValidos = 0;
}
constexpr int32_t SANGRE = 0, SANGRE_BAJO_AGUA = 2;

TVector3 SumaCuerpo(const TVector3& a, const TVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The effect shown in an entity slot; false (nothing shown) when the slot cannot take it.
bool Muestra(GEEntidadVisual* e, uint32_t uRanura, GEEfecto* pEfecto) {
  if (!e || uRanura >= e->GetNumVisuales()) return false;
  auto* v = new (std::nothrow) GEVisualEfecto();
  if (!v || v->Init(pEfecto) != 0 || !e->SetVisual(v, uRanura)) {
    delete v;
    return false;
  }
  return true;
}

// The eight body points of the burning body: node, then its offset.
struct TPuntoQuemado {
  const char* szNodo;
  TVector3 vDesplazamiento;
};
constexpr TPuntoQuemado kQuemado[8] = {
    {"Bip01 R Calf", {0, 0, 4}},  {"Bip01 L Calf", {0, 0, 4}},   {"Bip01 Pelvis", {0, 3, 2}},
    {"Bip01 Pelvis", {0, -3, 2}}, {"Bip01 L UpperArm", {0, 0, 0}}, {"Bip01 R UpperArm", {0, 0, 0}},
    {"Bip01 R Forearm", {0, 0, 0}}, {"Bip01 L Forearm", {0, 0, 0}},
};

}  // namespace

void Animador::BorraEfecto(GEEfecto*& pEfecto, GEEntidadVisual* pEntidad, uint32_t uRanura) {
  if (pEntidad && pEfecto) {
    auto* v = dynamic_cast<GEVisualEfecto*>(pEntidad->GetVisual(uRanura));
    if (v && v->GetEfecto() == pEfecto) pEntidad->SetVisual(nullptr, uRanura);
  }
  delete pEfecto;
  pEfecto = nullptr;
}

void Animador::LiberaPlanoLlama() {
  delete m_pPlanoLlama;
  m_pPlanoLlama = nullptr;
}

TVector3 Animador::PosicionNodoMundo(const char* szNodo) const {
  return SumaCuerpo(m_vPosicion, GetPosicionNodoGirada(szNodo, nullptr));
}

namespace {
TVector3 NodoMundo(const Animador& a, int32_t iNodo) {
  const TVector3 v = a.GetPosicionNodoIdx(iNodo, nullptr);
  const TVector3 g = GiroHorizontal(a.m_aAngulo, v);
  return {a.m_vPosicion.x + g.x, a.m_vPosicion.y + g.y, a.m_vPosicion.z + v.z};
}
}  // namespace

void Animador::EfectosAlEmpezarSecuencia() {
  if (!m_bSangreExtra) BorraEfecto(m_pEfectoSangre, m_pEntidad, RANURA_SANGRE);
  BorraEfecto(m_pEfectoBurbujas, m_pEntidad, RANURA_BURBUJAS);
  const uint32_t f = m_pSecuencia ? m_pSecuencia->m_uFlags : 0;
  // The bazooka's blast, at its tip, handed to the world (which deletes it when it refuses it).
  if ((f & SECANI_BAZOOKA) && g_pMundo && Escena()) {
    auto p = std::make_unique<GEEfectoRayos>();
    const TVector3 vPunta = NodoMundo(*this, m_pFicheroAni ? m_pFicheroAni->m_iNodoPuntaBazooka : -1);
    if (p->Crea(Escena(), vPunta, m_aAngulo, 0) == 0) g_pMundo->MeteParticula(p.release());
  }
  // The flame thrower.
  if (m_pEfectoLlama) {
    if (f & SECANI_LANZALLAMAS) m_pEfectoLlama->Activa();
    else m_pEfectoLlama->Desactiva();
  } else if (const GEGrafico* apSprites[5] = {}; (f & SECANI_LANZALLAMAS) && Escena() &&
                                                  SpritesLanzallamas(apSprites) > 0) {
    GEFondo3D* pEscena = Escena();
    if (!m_pEntidadLlama) {
      m_pEntidadLlama = pEscena->CreaEntidad(&pEscena->m_lBichos);
      if (m_pEntidadLlama && m_pEntidadLlama->SetNumVisuales(1)) {
        DestruyeEntidadVisual(&pEscena->m_lBichos, m_pEntidadLlama);
        m_pEntidadLlama = nullptr;
      }
      if (m_pEntidadLlama) {
        m_pEntidadLlama->SetOculta(false);
        PrismaLlama(*m_pEntidadLlama, LARGO_LLAMA);
      }
    }
    const uint32_t n = SpritesLanzallamas(apSprites);
    if (m_pEntidadLlama) {
      auto p = std::make_unique<GEEfectoLlama>();
      p->Crea(apSprites, n, m_vPosicion, TVector3{0, 0, 0});
      p->Activa();
      if (p->GetNumEmisores() > 0 && Muestra(m_pEntidadLlama, 0, p.get())) Pon(m_pEfectoLlama, p.release());
      m_pEntidadLlama->m_vPosVolumen = m_pEntidadLlama->m_vPosVisual = m_vPosicion;
      m_pEntidadLlama->m_iAngulo = uint32_t(m_aAngulo);
      m_pEntidadLlama->m_uComparablesValidos = 0;
    }
  }
  // The separate shadow.
  if (m_bSombraSeparada && m_pSecuencia) {
    if ((f & SECANI_SOMBRASEPARADA) && !m_pEntidadSombra) CreaSombraSeparada();
    else if (!(f & SECANI_SOMBRASEPARADA) && m_pEntidadSombra) QuitaSombraSeparada();
  }
}

void Animador::CreaSombraSeparada() {
  GEFondo3D* pEscena = Escena();
  if (!pEscena || !m_pCtrlAnim) return;
  CLista<GEEntidadVisual*>* pLista = ListaEntidad(pEscena);
  GEEntidadVisual* e = pEscena->CreaEntidad(pLista);
  if (!e) return;
  auto* v = new (std::nothrow) GEVisualModelo3D();
  if (!v || v->Init() != 0 || e->SetNumVisuales(1) || !e->SetVisual(v, 0)) {
    delete v;
    DestruyeEntidadVisual(pLista, e);
    return;
  }
  e->SetOculta(false);
  e->m_Volumen.SetCilindro(RADIO_SOMBRA, 0);
  e->m_vPosVolumen = e->m_vPosVisual = {m_vPosicion.x, m_vPosicion.y, m_vPosicion.z - BAJADA_SOMBRA};
  e->m_iAngulo = uint32_t(m_aAngulo);
  m_pEntidadSombra = e;
  m_pVisualSombra = v;
  m_pCopiasSombra = new TCopiasSombra();
  ColocaVisualModelo();
}

void Animador::QuitaSombraSeparada() {
  // Entities their scene already dropped are not touched.
  GEFondo3D* pEscena = Escena();
  CLista<GEEntidadVisual*>* pLista = pEscena ? ListaEntidad(pEscena) : nullptr;
  if (m_pEntidadSombra && pLista && pLista->Busca(m_pEntidadSombra)) DestruyeEntidadVisual(pLista, m_pEntidadSombra);
  m_pEntidadSombra = nullptr;
  m_pVisualSombra = nullptr;
  if (!m_pCopiasSombra) return;
  delete m_pCopiasSombra;
  m_pCopiasSombra = nullptr;
  // The model visual draws the controller's own pose again.
  if (m_pEntidad && pLista && pLista->Busca(m_pEntidad)) ColocaVisualModelo();
}

// The two copies of the controller's pose: the model without shadow for the unit's visual, the
// shadow alone for the shadow's.
void Animador::ActualizaCopiasSombra() {
  GEReproductorAnimacion* r = m_pCtrlAnim ? m_pCtrlAnim->GetReproductorDibujo() : nullptr;
  if (!m_pCopiasSombra || !r || !m_pVisualModelo || !m_pVisualSombra) return;
  for (GEReproductorAnimacion* c : {&m_pCopiasSombra->modelo, &m_pCopiasSombra->sombra}) {
    if (c->GetDatos() != r->GetDatos()) c->SetDatos(r->GetDatos());
    c->GetEstado() = r->GetEstado();
  }
  m_pCopiasSombra->modelo.GetEstado().m_iObjetoSombra = -1;
  m_pCopiasSombra->sombra.GetEstado().m_iObjeto = -1;
  m_pVisualModelo->SetReproductor(&m_pCopiasSombra->modelo);
  m_pVisualSombra->SetReproductor(&m_pCopiasSombra->sombra);
  m_pVisualSombra->SetControlador(m_pCtrlAnim->GetControladorHuesos());
}

void Animador::SetPosicionSombraSeparada(float x, float y, float z) {
  if (!m_pEntidadSombra) return;
  m_pEntidadSombra->m_vPosVolumen = m_pEntidadSombra->m_vPosVisual = {x, y, z};
  m_pEntidadSombra->m_iAngulo = uint32_t(m_aAngulo);
  m_pEntidadSombra->m_uComparablesValidos = 0;
}

void Animador::SetArdiendo(bool bArdiendo) {
  if (!bArdiendo) {
    if (m_pEfectoQuemado) m_pEfectoQuemado->Desactiva();
    return;
  }
  if (m_pEfectoQuemado) {
    m_pEfectoQuemado->Activa();
    return;
  }
  const GEGrafico* apSprites[5] = {};
  const uint32_t n = SpritesLanzallamas(apSprites);
  if (n == 0 || !m_pEntidad) return;
  auto p = std::make_unique<GEEfectoChispas>();
  p->Crea(apSprites, n, TVector3{0, 0, 3.0f}, 8);
  p->Activa();
  if (p->GetNumEmisores() > 0 && Muestra(m_pEntidad, RANURA_QUEMADO, p.get())) Pon(m_pEfectoQuemado, p.release());
}

// The flame stops at the first wall within its reach ahead of the nozzle T: its volume ends at the
// wall and its particles bounce off the wall's vertical plane. Without a wall (or off the map) the
// volume is the whole prism and nothing clips.
void Animador::RecortaLlamaEnPared(const TVector3& t, float c, float s) {
  const CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(m_iEscenario) : nullptr;
  CSector* pSector = pMapa ? pMapa->GetSector2D(t.x, t.y) : nullptr;
  CLadoSector* pLado = nullptr;
  TVector3 vChoque{0, 0, 0};
  if (pSector)
    ChocaLineaConSuelo(t, {t.x + ALCANCE_LLAMA * c, t.y + ALCANCE_LLAMA * s, t.z}, pSector, nullptr, &vChoque, &pLado);
  const float fLargoLado = pLado ? std::sqrt(pLado->m_fDx * pLado->m_fDx + pLado->m_fDy * pLado->m_fDy) : 0.0f;
  if (!pLado || fLargoLado <= 0) {
    PrismaLlama(*m_pEntidadLlama, LARGO_LLAMA);
    m_pEfectoLlama->SetPlanos(0, nullptr);
    LiberaPlanoLlama();
    return;
  }
  // The prism runs from the entity, 21 ahead of the unit, to the wall: the nozzle's own distance
  // ahead of the unit is its model x.
  const TVector3 vPunta = GetPosicionNodoIdx(m_pFicheroAni ? m_pFicheroAni->m_iNodoPuntaLanzallamas : -1, nullptr);
  // Measured across the ground: the walk gives the wall point at the floor's height.
  const float dx = t.x - vChoque.x, dy = t.y - vChoque.y;
  PrismaLlama(*m_pEntidadLlama, std::sqrt(dx * dx + dy * dy) - (21.0f - vPunta.x));
  if (!m_pPlanoLlama) m_pPlanoLlama = new TPlanoLlama();
  // A side has its sector on its left: that normal faces the nozzle; turned round if it does not.
  GEPlanoParticula& p = m_pPlanoLlama->plano;
  p.vNormal = {-pLado->m_fDy / fLargoLado, pLado->m_fDx / fLargoLado, 0};
  p.fDistancia = -(p.vNormal.x * pLado->m_pPunto1->x + p.vNormal.y * pLado->m_pPunto1->y);
  if (p.vNormal.x * t.x + p.vNormal.y * t.y + p.fDistancia < 0) {
    p.vNormal = {-p.vNormal.x, -p.vNormal.y, 0};
    p.fDistancia = -p.fDistancia;
  }
  p.uFlags = GEPlanoParticula::REBOTA;
  p.fRestitucion = REBOTE_LLAMA;
  m_pEfectoLlama->SetPlanos(1, &p);
}

// Called only when one of its parts has something to do (ActualizaVisible tests them all first).
void Animador::ActualizaEfectosCuerpo() {
  // The flame thrower.
  if (m_pEfectoLlama && m_pEntidadLlama) {
    const double a = det::radians_from_angle(uint32_t(m_aAngulo));
    const float c = float(det::cos(a)), s = float(det::sin(a));
    const TVector3 t = NodoMundo(*this, m_pFicheroAni ? m_pFicheroAni->m_iNodoPuntaLanzallamas : -1);
    const TVector3 d = GiroHorizontal(m_aAngulo, {21, -8, 0});
    m_pEntidadLlama->m_vPosVolumen = m_pEntidadLlama->m_vPosVisual = {m_vPosicion.x + d.x, m_vPosicion.y + d.y,
                                                                      t.z - 5};
    m_pEntidadLlama->m_iAngulo = uint32_t(m_aAngulo);
    m_pEntidadLlama->m_uComparablesValidos = 0;
    m_pEfectoLlama->SetPosicion(t);
    m_pEfectoLlama->SetVelocidad({4 * c, 4 * s, 0});
    RecortaLlamaEnPared(t, c, s);
    m_pEfectoLlama->Actualiza();
    if (m_pEfectoLlama->HaTerminado()) {
      BorraEfecto(m_pEfectoLlama, m_pEntidadLlama, 0);
      if (GEFondo3D* pEscena = Escena(); pEscena && pEscena->m_lBichos.Busca(m_pEntidadLlama))
        DestruyeEntidadVisual(&pEscena->m_lBichos, m_pEntidadLlama);
      m_pEntidadLlama = nullptr;
      LiberaPlanoLlama();
    }
  }
  // The burning body.
  if (m_pEfectoQuemado) {
    auto* q = static_cast<GEEfectoChispas*>(m_pEfectoQuemado);
    for (uint32_t i = 0; i < 8; ++i) {
      const TVector3 v = GetPosicionNodoGirada(kQuemado[i].szNodo, &kQuemado[i].vDesplazamiento);
      q->SetPosicionEmisor(i, SumaCuerpo(m_vPosicion, v));
    }
    q->Actualiza();
    if (q->HaTerminado()) BorraEfecto(m_pEfectoQuemado, m_pEntidad, RANURA_QUEMADO);
  }
  // Blood.
  const int32_t iSangreSec = m_pSecuencia ? m_pSecuencia->m_iSangre : -1;
  if (iSangreSec != -1 || m_bSangreExtra) {
    const int32_t iNodoPecho = m_pFicheroAni ? m_pFicheroAni->m_iNodoPecho : -1;
    if (!m_pEfectoSangre && !m_bSangreIniciada) {
      m_bSangreIniciada = true;
      const int32_t iTipo = m_bSangreExtra ? SANGRE : iSangreSec;
      if (iTipo == SANGRE || iTipo == SANGRE_BAJO_AGUA) {
        auto p = std::make_unique<GEEfectoSalpicadura>();
        p->Crea(iTipo == SANGRE ? 32 : 60, NodoMundo(*this, iNodoPecho), TVector3{0, 0, 0}, iTipo);
        if (p->GetNumEmisores() > 0) {
          p->Activa();
          if (Muestra(m_pEntidad, RANURA_SANGRE, p.get())) m_pEfectoSangre = p.release();
        }
      }
    } else if (m_pEfectoSangre) {
      if (iSangreSec == SANGRE_BAJO_AGUA) m_pEfectoSangre->SetPosicion(NodoMundo(*this, iNodoPecho));
      m_pEfectoSangre->Actualiza();
      if (m_pEfectoSangre->HaTerminado()) {
        m_bSangreExtra = false;  // the flag is worked out again after the step
        BorraEfecto(m_pEfectoSangre, m_pEntidad, RANURA_SANGRE);
      }
    }
  }
  // Bubbles from the head.
  const bool bBurbujas = m_pSecuencia && (m_pSecuencia->m_uFlags & SECANI_BUBBLES);
  if (bBurbujas) {
    const TVector3 h = NodoMundo(*this, m_pFicheroAni ? m_pFicheroAni->m_iNodoCabeza : -1);
    if (!m_pEfectoBurbujas) {
      auto p = std::make_unique<GEEfectoNube>();
      if (p->Crea(30, h, TVector3{0, 0, 0}, 80, 0) == 0) {
        IEscenario* pRegistro = g_pMundo ? g_pMundo->GetEscenario(m_iEscenario) : nullptr;
        if (const auto* e = dynamic_cast<const CEscenario*>(pRegistro)) {
          const uint8_t* k = e->m_auColorBubbles;
          p->SetColores(k[0], k[1], k[2], k[3], k[4], k[5]);
        }
        p->Activa();
        if (Muestra(m_pEntidad, RANURA_BURBUJAS, p.get())) Pon(m_pEfectoBurbujas, p.release());
      }
    } else {
      m_pEfectoBurbujas->SetPosicion(h);
      m_pEfectoBurbujas->Actualiza();
    }
  } else if (m_pEfectoBurbujas) {
    m_pEfectoBurbujas->Termina();
  }
}
