/*
 * Puts one animated sprite into a scene and keeps its place, angle, volume and visibility in step
 * with the entity that stands for it there. Set-up begins by resetting everything, then finds the
 * animation by name, creates the entity and gives it a volume; a failure at any step releases what
 * was built. The scene list that holds the entity is not stored but worked out from the
 * animation's background flag and m_bPreferido, so both must keep agreeing with where the entity
 * really is. Each update moves a fractional frame number forward, and its whole part selects the
 * graphics to draw.
 */
#include "Juego/Unidades/Animador2d.h"

#include <cmath>
#include <cstring>
#include <new>

#include "Base/BytesLE.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "Juego/Animacion/Animacion2d.h"
#include "Juego/Animacion/Resaltado.h"
#include "Juego/Mundo/Mundo.h"

namespace {

// The entity's three lists: background objects, preferred, ordinary.
enum class ListaEscena { Fondo, Preferentes, Bichos };

CLista<GEEntidadVisual*>& ListaDe(GEFondo3D& escena, ListaEscena l) {
  switch (l) {
    case ListaEscena::Fondo: return escena.m_lObjetosFondo;
    case ListaEscena::Preferentes: return escena.m_lPreferentes;
    case ListaEscena::Bichos: break;
  }
  return escena.m_lBichos;
}

GEFondo3D* EscenaDe(int32_t iEscenario) { return g_pMundo ? g_pMundo->GetFondo(iEscenario) : nullptr; }

}  // namespace

Animador2d::Animador2d() = default;
Animador2d::~Animador2d() { Libera(); }

GEFondo3D* Animador2d::Escena() const { return EscenaDe(m_iEscenario); }

// The background flag outranks preference: with m_bBitmapsFondo set the list is Fondo even when
// bPreferido is true. If the answer changes without moving the entity, Libera searches the wrong
// list and does not destroy it.
static ListaEscena ListaDeAnimador(const Animacion2d* pAnim, bool bPreferido) {
  if (pAnim && pAnim->m_bBitmapsFondo) return ListaEscena::Fondo;
  return bPreferido ? ListaEscena::Preferentes : ListaEscena::Bichos;
}

// Frees whatever is held, initialised or not (a failed set-up leaves parts behind). The entity is
// destroyed only while its scene still holds it: a scene that was reset took it along.
void Animador2d::Libera() {
  if (m_pEntidad) {
    if (GEFondo3D* pEscena = Escena()) {
      CLista<GEEntidadVisual*>& l = ListaDe(*pEscena, ListaDeAnimador(m_pAnimacion, m_bPreferido));
      if (l.Busca(m_pEntidad)) DestruyeEntidadVisual(&l, m_pEntidad);
    }
  }
  m_pEntidad = nullptr;
  m_pVisual = nullptr;
  m_pPuntos.reset();
  m_pResaltado.reset();
  m_bInicializado = 0;
}

void Animador2d::Reinicia() {
  // Goes first because Libera finds the scene and list through m_iEscenario, m_pAnimacion and
  // m_bPreferido, which are overwritten below.
  Libera();
  m_bVisible = 1;
  m_bPreferido = 0;
  m_iEscenario = -1;
  m_iModoDibujo = 1;
  m_pAnimacion = nullptr;
  m_pSecuencia = nullptr;
  m_iIndiceSecuencia = 0;
  m_aAngulo = 0;
  m_vPos = {0, 0, 0};
  m_fFrame = 0.0f;
  m_Conjunto = {0, nullptr};
  m_bCilindro = 0;
  m_fAltura = m_fRadio = 0.0f;
  m_iNumPuntos = 0;
  std::memset(m_szNombreAnim, 0, sizeof m_szNombreAnim);
}

bool Animador2d::BuscaAnimacion(const char* szAnim) {
  // The lookup uses the stored copy, cut to fit, so the name that gets saved is the one that was
  // searched for. An animation without sequences counts as not found, which lets Termina take
  // sequence 0 unchecked.
  CopiaCortada(m_szNombreAnim, sizeof m_szNombreAnim, szAnim ? szAnim : "");
  m_pAnimacion = g_pGestorAnimaciones2d ? g_pGestorAnimaciones2d->GetAnimacion2d(m_szNombreAnim) : nullptr;
  if (!m_pAnimacion || m_pAnimacion->m_uNumSecuencias == 0) {
    GLOG("ERR: Animador2d: no se encuentra la animacion '%s'\n", m_szNombreAnim);
    m_pAnimacion = nullptr;
    return false;
  }
  return true;
}

// Without the scenario's scene the entity that exists is kept (success only when there is one).
bool Animador2d::CreaEntidad() {
  GEFondo3D* pEscena = Escena();
  if (!pEscena) return m_pEntidad != nullptr;
  GEEntidadVisual* e = pEscena->CreaEntidad(&ListaDe(*pEscena, ListaDeAnimador(m_pAnimacion, m_bPreferido)));
  if (!e) return m_pEntidad != nullptr;
  auto* v = new (std::nothrow) GEVisualFrames();
  // SetVisual comes last in the chain, so on any failure v has not been handed over and is deleted
  // here. The entity is already listed in the scene and must be destroyed through that same list.
  if (!v || v->Init() != 0 || e->SetNumVisuales(2) || !e->SetVisual(v, 0)) {
    delete v;
    DestruyeEntidadVisual(&ListaDe(*pEscena, ListaDeAnimador(m_pAnimacion, m_bPreferido)), e);
    return m_pEntidad != nullptr;
  }
  v->m_uFlagsDibujo = static_cast<uint32_t>(m_iModoDibujo);
  e->SetOculta(false);
  m_pEntidad = e;
  m_pVisual = v;
  // During a load the highlight read from the record already exists and is kept; PostCarga then
  // ties it to the new entity. Failing to allocate one is not an error, since its users test for
  // null.
  if (!m_pResaltado) {
    m_pResaltado.reset(new (std::nothrow) CResaltado());
    if (m_pResaltado) m_pResaltado->Init(e, 0, 1);
  }
  return true;
}

// The sizes are kept even without an entity, because Serializa writes them and PostCarga applies
// them again.
void Animador2d::PonCilindro(float fRadio, float fAltura) {
  m_bCilindro = 1;
  m_fRadio = fRadio;
  m_fAltura = fAltura;
  if (m_pEntidad) m_pEntidad->m_Volumen.SetCilindro(fRadio, fAltura);
}

bool Animador2d::PonPoligono(int32_t iNumPuntos, const TVector2* pPuntos, float fAltura) {
  if (iNumPuntos <= 0 || !pPuntos || !m_pEntidad) return false;
  GEVolumen& vol = m_pEntidad->m_Volumen;
  if (vol.SetPoligono(static_cast<uint32_t>(iNumPuntos), nullptr) != 0) return false;
  // VolumenDeRegistro and PostCarga pass m_pPuntos itself. Resetting it in that case would free
  // the very points about to be copied.
  if (m_pPuntos.get() != pPuntos) {
    m_pPuntos.reset(new (std::nothrow) TVector2[size_t(iNumPuntos)]);
    if (!m_pPuntos) return false;
    std::memcpy(m_pPuntos.get(), pPuntos, sizeof(TVector2) * size_t(iNumPuntos));
  }
  for (int32_t i = 0; i < iNumPuntos; ++i) vol.m_pPuntos[i] = m_pPuntos[i];
  vol.SetAltura(fAltura);
  m_iNumPuntos = iNumPuntos;
  m_fAltura = fAltura;
  m_bCilindro = 0;
  return true;
}

// VOL: ( Cilindro [ ALTURA RADIO ] ) or ( Poligono [ VERTICES ALTURA ] ), kinds compared exactly.
bool Animador2d::VolumenDeRegistro(const CMsb* pVol) {
  char szTipo[32] = {};
  const CMsb* pTipo = pVol ? pVol->GetIndexed(0) : nullptr;
  const CMsb* pDatos = pVol ? pVol->GetIndexed(1) : nullptr;
  if (pTipo) pTipo->GetString(szTipo, sizeof szTipo);
  if (pDatos && std::strcmp(szTipo, "Cilindro") == 0) {
    if (!m_pEntidad) return false;
    PonCilindro(pDatos->GetFloatDef("RADIO", 0.0f), pDatos->GetFloatDef("ALTURA", 0.0f));
    return true;
  }
  if (pDatos && std::strcmp(szTipo, "Poligono") == 0) {
    const CMsb* pVertices = pDatos->GetTagged("VERTICES");
    const int32_t n = pVertices ? pVertices->GetNumIndexed() : 0;
    if (n <= 0) return false;
    std::unique_ptr<TVector2[]> puntos(new (std::nothrow) TVector2[size_t(n)]);
    if (!puntos) return false;
    for (int32_t i = 0; i < n; ++i) {
      // A missing vertex becomes (0, 0) and keeps its position, so the count stays n.
      puntos[i] = {0, 0};
      if (const CMsb* p = pVertices->GetIndexed(i)) p->ToVector2(puntos[i]);
    }
    m_pPuntos = std::move(puntos);
    return PonPoligono(n, m_pPuntos.get(), pDatos->GetFloatDef("ALTURA", 0.0f));
  }
  GLOG("ERR: Animador2d '%s': VOL sin volumen valido\n", m_szNombreAnim);
  return false;
}

// Shared end of the three set-up methods: returns 0 with frame 0 of sequence 0 on show, or 1 after
// freeing whatever was built.
int32_t Animador2d::Termina(bool bBien) {
  if (bBien && m_pAnimacion && m_pEntidad) {
    m_bInicializado = 1;
    m_pSecuencia = &m_pAnimacion->GetSecuencia(0);
    m_iIndiceSecuencia = 0;
    MuestraFrame(0.0f);
    return 0;
  }
  Libera();
  return 1;
}

int32_t Animador2d::Init(int32_t iEscenario, const CMsb* pRegistro) {
  Reinicia();
  m_iEscenario = iEscenario;
  char szAnim[TAM_NOMBRE] = {};
  if (const CMsb* pAni = pRegistro ? pRegistro->GetTagged("ANI") : nullptr) pAni->GetString(szAnim, sizeof szAnim);
  // The order matters: the animation decides which list the entity joins, and the volume is
  // written into the entity.
  const bool bBien = BuscaAnimacion(szAnim) && CreaEntidad() &&
                     VolumenDeRegistro(pRegistro ? pRegistro->GetTagged("VOL") : nullptr);
  return Termina(bBien);
}

int32_t Animador2d::InitCilindro(int32_t iEscenario, float fRadio, float fAltura, const char* szAnim,
                                 int32_t iModoDibujo) {
  Reinicia();
  m_iEscenario = iEscenario;
  // Must be set before CreaEntidad, which copies it into the visual's draw flags.
  m_iModoDibujo = iModoDibujo;
  const bool bBien = BuscaAnimacion(szAnim) && CreaEntidad();
  if (bBien) PonCilindro(fRadio, fAltura);
  return Termina(bBien);
}

int32_t Animador2d::InitPoligono(int32_t iEscenario, int32_t iNumPuntos, const TVector2* pPuntos, float fAltura,
                                 const char* szAnim, int32_t iModoDibujo) {
  Reinicia();
  m_iEscenario = iEscenario;
  m_iModoDibujo = iModoDibujo;
  const bool bBien = BuscaAnimacion(szAnim) && CreaEntidad() && PonPoligono(iNumPuntos, pPuntos, fAltura);
  return Termina(bBien);
}

// A frame outside the sequence (a speed above 1 can reach one) shows no graphic.
void Animador2d::MuestraFrame(float fFrame) {
  if (!m_pVisual) return;
  const FrameSprite* pFrame = nullptr;
  // The range is tested before the cast because a negative float has no defined unsigned value.
  // The cast drops the fraction, so 2.75 shows frame 2.
  if (m_pSecuencia && fFrame >= 0.0f && fFrame < float(m_pSecuencia->m_iNumFrames))
    pFrame = m_pSecuencia->GetFrame(static_cast<uint32_t>(fFrame));
  m_Conjunto = pFrame ? TConjuntoGraficos{static_cast<uint32_t>(pFrame->iNumGraficos), pFrame->ppGraficos.get()}
                      : TConjuntoGraficos{0, nullptr};
  m_pVisual->m_pGrafico = nullptr;
  // The visual points at this object's own m_Conjunto, so the animator must stay at the same
  // address while the entity is alive.
  m_pVisual->m_pConjunto = m_Conjunto.uNum ? &m_Conjunto : nullptr;
}

int32_t Animador2d::SetSecuencia(const char* szNombre, float fInicio) {
  if (!m_pAnimacion || !szNombre) return 1;
  for (uint32_t i = 0; i < m_pAnimacion->m_uNumSecuencias; ++i) {
    const SecuenciaSprite& s = m_pAnimacion->GetSecuencia(i);
    if (std::strcmp(s.m_szNombre, szNombre) != 0) continue;
    m_pSecuencia = &s;
    m_iIndiceSecuencia = static_cast<int32_t>(i);
    // A start at or past the end, such as 5 in a sequence of 4 frames, still selects the sequence
    // and returns 0, but the frame number and the graphics set stay as they were.
    if (fInicio < float(s.m_iNumFrames)) {
      m_fFrame = fInicio;
      MuestraFrame(fInicio);
    }
    return 0;
  }
  return 1;
}

void Animador2d::SetFrame(float fFrame) {
  // Written as a negated comparison so that NaN is refused too.
  if (!m_pSecuencia || !(fFrame < float(m_pSecuencia->m_iNumFrames))) return;
  m_fFrame = fFrame;
  MuestraFrame(fFrame);
}

void Animador2d::Actualiza() {
  if (m_pSecuencia && m_pSecuencia->m_iNumFrames > 1) {
    // With 4 frames and a speed of 0.5 the number climbs from 0 to 3.0, then returns to 0 on the
    // next update if the sequence loops, or stays at 3.0 if not. With a speed of 2 it goes 0, 2,
    // 4, and 4 shows nothing until the loop restarts.
    if (m_fFrame < float(m_pSecuencia->m_iNumFrames - 1)) {
      m_fFrame += m_pAnimacion->m_fVelAvance;
      MuestraFrame(m_fFrame);
    } else if (m_pSecuencia->m_bLoop) {
      m_fFrame = 0.0f;
      MuestraFrame(0.0f);
    }
  }
  if (m_pResaltado) m_pResaltado->Actualiza();
}

int32_t Animador2d::GetNumFrames() const { return m_pSecuencia ? m_pSecuencia->m_iNumFrames : 0; }
int32_t Animador2d::GetNumSecuencias() const {
  return m_pAnimacion ? static_cast<int32_t>(m_pAnimacion->m_uNumSecuencias) : 0;
}
const char* Animador2d::GetNombreSecuencia(int32_t i) const {
  // GetNumSecuencias is 0 without an animation, so this test also keeps the null pointer from
  // being used below.
  if (i < 0 || i >= GetNumSecuencias()) return nullptr;
  return m_pAnimacion->GetSecuencia(static_cast<uint32_t>(i)).m_szNombre;
}
bool Animador2d::EsCiclica() const { return m_pSecuencia && m_pSecuencia->m_bLoop; }

// ---- Place and scene ----

void Animador2d::SetPosicion(const TVector3& vPos, int32_t iEscenario) {
  m_vPos = vPos;
  if (m_pEntidad) {
    m_pEntidad->m_vPosVolumen = m_pEntidad->m_vPosVisual = vPos;
    // SetAngulo and PostCarga also clear this whenever they write the place or angle; a new setter
    // has to do the same.
    m_pEntidad->m_uComparablesValidos = 0;
  }
  CambiaEscenario(iEscenario);
}

void Animador2d::SetAngulo(uint32_t aAngulo) {
  m_aAngulo = aAngulo;
  if (m_pEntidad && m_pEntidad->m_iAngulo != aAngulo) {
    m_pEntidad->m_iAngulo = aAngulo;
    m_pEntidad->m_uComparablesValidos = 0;
  }
}

void Animador2d::SetPosicionAngulo(const TVector3& vPos, uint32_t aAngulo) {
  SetPosicion(vPos, -1);
  SetAngulo(aAngulo);
}

void Animador2d::SetPosicionAngulo(const TVector3& vPos, float fGrados) {
  SetPosicionAngulo(vPos, det::angle_from_degrees(fGrados));
}

void Animador2d::CambiaEscenario(int32_t iEscenario) {
  if (iEscenario == -1 || iEscenario == m_iEscenario) return;
  GEFondo3D* pDesde = Escena();
  GEFondo3D* pHacia = EscenaDe(iEscenario);
  // If either scene is missing the number stays unchanged, so m_iEscenario still names the scene
  // that holds the entity.
  if (!pDesde || !pHacia) return;
  if (m_pEntidad) {
    switch (ListaDeAnimador(m_pAnimacion, m_bPreferido)) {
      case ListaEscena::Fondo: pDesde->MueveObjetoFondo(pHacia, m_pEntidad); break;
      case ListaEscena::Preferentes: pDesde->MueveEntidadPreferente(pHacia, m_pEntidad); break;
      case ListaEscena::Bichos: pDesde->MueveEntidad(pHacia, m_pEntidad); break;
    }
  }
  m_iEscenario = iEscenario;
}

void Animador2d::PasaAPreferente() {
  if ((m_pAnimacion && m_pAnimacion->m_bBitmapsFondo) || m_bPreferido) return;
  if (GEFondo3D* pEscena = Escena(); pEscena && m_pEntidad) pEscena->PasaEntidadAPreferentes(m_pEntidad);
  // Set even when there is no entity yet, so that a later CreaEntidad uses the preferred list.
  m_bPreferido = 1;
}

bool Animador2d::SetVisible(bool bVisible) {
  const bool bAntes = m_bVisible != 0;
  // Kept apart from the entity because it is saved, and PostCarga hides or shows the rebuilt
  // entity from it.
  m_bVisible = bVisible ? 1 : 0;
  if (m_pEntidad) m_pEntidad->SetOculta(!bVisible);
  return bAntes;
}

void Animador2d::SetZonaSombraAlternativa(bool bEnZona) {
  if (m_pEntidad) m_pEntidad->m_bZonaSombraAlternativa = bEnZona ? 1 : 0;
}

void Animador2d::IniciaResaltado(int32_t iModo, uint8_t uOpcion) {
  if (m_pResaltado) m_pResaltado->Inicia(iModo, uOpcion);
}
void Animador2d::ParaResaltado() {
  if (m_pResaltado) m_pResaltado->Inicia(CResaltado::MODO_NINGUNO, 0);
}
void Animador2d::SetColorResaltado(uint8_t r, uint8_t g, uint8_t b) {
  if (m_pResaltado) m_pResaltado->SetColor(r, g, b);
}
