// What the animator shows on top of the model: the selection mark and the head icon from the
// mission's status icon table, the highlight, the static render cache and the lit flag.
#include <new>

#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/Volumen.h"
#include "EngineGrafico/VisualFrames.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/Resaltado.h"
#include "Juego/Animacion/TablaIconosEstado.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace {

constexpr int32_t kIconosCabeza = 20;
constexpr float kAlturaIcono = 15.0f;  // above the head node

// With no preferences object the switch counts as on, here and in CompresionAnimaciones.
bool CirculosSeleccion() { return !g_pPreferencias || g_pPreferencias->m_bCirculosSeleccion; }
bool CompresionAnimaciones() { return !g_pPreferencias || g_pPreferencias->m_bCompresionAnimaciones; }

// Empties the slot of a frames visual the animator shows (deleting it) and forgets it.
void QuitaVisual(GEEntidadVisual* pEntidad, GEVisualFrames*& pVisual, uint32_t uRanura) {
  // The slot is emptied only when the animator has a visual recorded for it, so a call with
  // nothing shown leaves the slot as it is.
  if (pVisual && pEntidad) pEntidad->SetVisual(nullptr, uRanura);
  pVisual = nullptr;
}

}  // namespace

// Finds or makes the frames visual of a slot. One already there is reused; a visual of another
// class is replaced by the new one. Null means no entity, no 3D, a slot past the entity's count or
// a failed creation, so callers test the result.
GEVisualFrames* Animador::VisualFramesEnRanura(uint32_t uRanura) {
  if (!m_pEntidad || !m_b3D || uRanura >= m_pEntidad->GetNumVisuales()) return nullptr;
  if (auto* v = dynamic_cast<GEVisualFrames*>(m_pEntidad->GetVisual(uRanura))) return v;
  auto* v = new (std::nothrow) GEVisualFrames();
  // Until SetVisual accepts the visual it still belongs to this method, which is why each failure
  // ends in the delete (harmless on null).
  if (!v || v->Init() != 0 || !m_pEntidad->SetVisual(v, uRanura)) {
    delete v;
    return nullptr;
  }
  return v;
}

void Animador::SetMarcaSeleccion(int32_t iMarca) {
  // With the circles switched off the stored mark keeps its last value and only the visual goes.
  if (CirculosSeleccion()) m_iMarcaSeleccion = iMarca;
  if (!CirculosSeleccion() || iMarca == 0) return QuitaVisual(m_pEntidad, m_pVisualSeleccion, RANURA_SELECCION);
  Pon(m_pVisualSeleccion, VisualFramesEnRanura(RANURA_SELECCION));
  // Marks 1 and 2 take rows 0 and 1 of the table. Another nonzero mark leaves the graphic as it
  // was, and a missing table clears it.
  if (!m_pVisualSeleccion || (iMarca != 1 && iMarca != 2)) return;
  const TablaIconosEstado* t = g_pTablaIconosEstado;
  m_pVisualSeleccion->m_pGrafico = t ? t->GetGrafico(iMarca - 1) : nullptr;
}

void Animador::PonIconoCabeza(int32_t iIcono) {
  // Stored first because RefrescaIconoCabeza reads it, and RehaceMarcas needs it even when no
  // visual could be made now.
  m_iIconoCabeza = iIcono;
  if (iIcono == 0) return QuitaVisual(m_pEntidad, m_pVisualIcono, RANURA_ICONO);
  Pon(m_pVisualIcono, VisualFramesEnRanura(RANURA_ICONO));
  RefrescaIconoCabeza();
}

// Fetches the graphic again from the current table for a mark already shown; it neither makes nor
// removes a visual.
void Animador::RefrescaMarcaSeleccion() {
  const TablaIconosEstado* t = g_pTablaIconosEstado;
  if ((m_iMarcaSeleccion == 1 || m_iMarcaSeleccion == 2) && m_pVisualSeleccion && t)
    m_pVisualSeleccion->m_pGrafico = t->GetGrafico(m_iMarcaSeleccion - 1);
}

void Animador::RefrescaIconoCabeza() {
  const TablaIconosEstado* t = g_pTablaIconosEstado;
  // Icons outside 1..20 show nothing (no row of the table is theirs).
  if (m_iIconoCabeza < 1 || m_iIconoCabeza > kIconosCabeza || !m_pVisualIcono || !t) return;
  // Without an animation file the node is -1, for which GetPosicionNodoIdx gives the origin, so
  // the icon ends at (0, 0, 15).
  const TVector3 v = GetPosicionNodoIdx(m_pFicheroAni ? m_pFicheroAni->m_iNodoCabeza : -1, nullptr);
  m_pVisualIcono->m_vOffset = TVector3{v.x, v.y, v.z + kAlturaIcono};
  // Icon numbers start at 1: icon 1 takes row FILA_PRIMER_NUMERO and icon 20 the row 19 further
  // on.
  const int32_t iFila = m_iIconoCabeza + TablaIconosEstado::FILA_PRIMER_NUMERO - 1;
  m_pVisualIcono->m_pGrafico = t->GetGrafico(iFila);
}

void Animador::RehaceMarcas(bool bCacheSinPreferencia) {
  // The pointers are dropped without emptying the slots; the two calls at the end look the slots
  // up again and set them from the stored icon and mark.
  m_pVisualSeleccion = m_pVisualIcono = nullptr;
  if (m_bCacheEstatico) {
    // A cache that was on stays on if the caller overrides the preference or animation compression
    // is enabled; otherwise the flag and the entity's effect go together. A cache that was off is
    // never turned on here.
    m_bCacheEstatico = bCacheSinPreferencia || CompresionAnimaciones();
    if (m_pEntidad) {
      if (m_bCacheEstatico) m_pEntidad->PonEfecto(uint32_t(m_iValorCacheEstatico), 0);
      else m_pEntidad->QuitaEfecto();
    }
  }
  if (m_iIconoCabeza != 0) PonIconoCabeza(m_iIconoCabeza);
  if (m_iMarcaSeleccion != 0) SetMarcaSeleccion(m_iMarcaSeleccion);
}

void Animador::IniciaResaltado(int32_t iModo, int32_t iValor) {
  if (m_pResaltado) m_pResaltado->Inicia(iModo, uint8_t(iValor));
}

int32_t Animador::TerminaResaltado() {
  // This only asks for the end: CResaltado::Inicia marks the highlight as stopping, and later
  // Actualiza calls wind it down and remove the visual.
  if (m_pResaltado) m_pResaltado->Inicia(CResaltado::MODO_NINGUNO, 0);
  return 0;
}

void Animador::SetColorResaltado(uint8_t r, uint8_t g, int32_t b) {
  if (m_pResaltado) m_pResaltado->SetColor(r, g, uint8_t(b));
}

// Gated by the preferences' CACHE switch, once per animator.
bool Animador::ActivaCacheEstatico(int32_t iValor) {
  // True comes back even when nothing was done, so it does not tell whether the cache is on. The
  // first value wins: after 5, a call with 7 keeps 5 until AnulaCache.
  if ((g_pPreferencias && !g_pPreferencias->m_bCache) || m_bCacheEstatico) return true;
  // Kept even without an entity, so that RehaceMarcas can put the effect on a later one.
  m_iValorCacheEstatico = iValor;
  if (m_pEntidad) m_pEntidad->PonEfecto(uint32_t(iValor), 0);
  m_bCacheEstatico = true;
  return true;
}

bool Animador::AnulaCache() {
  if (m_bCacheEstatico && m_pEntidad) m_pEntidad->QuitaEfecto();
  m_bCacheEstatico = false;
  return true;
}

void Animador::SetCacheProximoRender(bool bCache) {
  if (bCache) {
    // The height is held twice, in the animator's volume and in the entity's, and both must change
    // together. The entity's m_uComparablesValidos is reset with it, as in SetAltura.
    m_Volumen.fAltura = 0;
    if (m_pEntidad) {
      m_pEntidad->m_Volumen.SetAltura(0);
      m_pEntidad->m_uComparablesValidos = 0;
    }
    GEFondo3D* pEscena = Escena();
    // Done once per animator, and only when there is a scene; until then each call with true tries
    // again. Entities not in the scene's m_lBichos are skipped, and a later call with false does
    // not undo the move.
    if (!m_bVisualPreferente && pEscena) {
      for (GEEntidadVisual* e : {m_pEntidad, m_pEntidadSombra})
        if (e && pEscena->m_lBichos.Busca(e)) pEscena->PasaEntidadAPreferentes(e);
      m_bVisualPreferente = true;
    }
  }
  SetFlagCacheProximoRender(bCache);
}

void Animador::SetFlagCacheProximoRender(bool bCache) {
  // The entity's class is written only when the flag changes, so repeating the same value does not
  // overwrite it.
  if (bCache != m_bCacheNextRender && m_pEntidad) m_pEntidad->m_iClase = bCache ? 1 : 0;
  m_bCacheNextRender = bCache;
}

void Animador::SetIluminado(bool bIluminado) {
  if (m_pEntidad) m_pEntidad->SetIluminada(bIluminado);
}

void Animador::SetEnSombra(bool bEnSombra) {
  if (m_pEntidad) m_pEntidad->SetEnSombra(bEnSombra);
}

void Animador::ActivaMotionBlur() {
  if (m_bMotionBlur && m_pEntidad) m_pEntidad->ActivaMotionBlur();
}

void Animador::QuitaMotionBlur() {
  if (m_bMotionBlur && m_pEntidad) m_pEntidad->QuitaMotionBlur();
}

void Animador::SetCilindro(float fRadio, float fAltura) {
  // Starting from a fresh TVolumen drops the corners or sloped top of an earlier shape.
  m_Volumen = TVolumen{};
  m_Volumen.iTipo = 1;
  m_Volumen.fRadio = fRadio;
  m_Volumen.fAltura = fAltura;
  AplicaVolumen();
}

void Animador::SetAltura(float fAltura) {
  // Without an entity the height is not even stored, unlike SetCilindro, which fills m_Volumen
  // first.
  if (!m_pEntidad) return;
  m_Volumen.fAltura = fAltura;
  for (float& f : m_Volumen.aPlano) f = 0;  // a new height flattens a sloped top
  m_pEntidad->m_Volumen.SetAltura(fAltura);
  m_pEntidad->m_uComparablesValidos = 0;
}

// Reads the entity's volume, not the animator's copy. A null pfRadio is allowed, which makes this
// a plain cylinder test for SetRadioCilindro.
bool Animador::GetRadioCilindro(float* pfRadio) const {
  if (!m_pEntidad || m_pEntidad->m_Volumen.GetTipo() != GEVolumen::TIPO_CILINDRO) return false;
  if (pfRadio) *pfRadio = m_pEntidad->m_Volumen.m_fRadio;
  return true;
}

bool Animador::SetRadioCilindro(float fRadio) {
  // The first test also guarantees the entity used below; writing the second as a negated
  // comparison rejects NaN along with zero and negatives.
  if (!GetRadioCilindro(nullptr) || !(fRadio > 0.0f)) return false;
  SetCilindro(fRadio, m_pEntidad->m_Volumen.m_fAltura);
  return true;
}

void Animador::SetVolumenRectangulo(float fAltura, float xa, float xb, float yb, float ya) {
  if (!(fAltura > 0.0f) || !m_pEntidad) return;
  m_Volumen = TVolumen{};
  m_Volumen.iTipo = 2;
  m_Volumen.fAltura = fAltura;
  // The corners go round the outline, and yb comes before ya in the parameters: xa 0, xb 10, yb 5,
  // ya 0 gives (0,0), (10,0), (10,5), (0,5).
  m_Volumen.aPuntos = {{xa, ya}, {xb, ya}, {xb, yb}, {xa, yb}};
  AplicaVolumen();
}

void Animador::SetCuadroReferencia(float x0, float y0, float z0, float x1, float y1, float z1, float fAltura) {
  if (!m_pCtrlAnim) return;
  // An upright quad in outline order: the lower edge from the first point to the second, then the
  // upper edge back, each upper corner fAltura above its lower one.
  const TVector3 aCuadro[4] = {{x0, y0, z0}, {x1, y1, z1}, {x1, y1, z1 + fAltura}, {x0, y0, z0 + fAltura}};
  m_pCtrlAnim->SetCuadroReferencia(aCuadro);
}

void Animador::QuitaCuadroReferencia() {
  if (m_pCtrlAnim) m_pCtrlAnim->QuitaCuadroReferencia();
}
