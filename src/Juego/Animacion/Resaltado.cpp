// The highlight of a unit's graphic and its saved record.
#include "Juego/Animacion/Resaltado.h"

#include <cstdlib>

#include "Base/Log.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "EngineGrafico/VisualSilueta.h"
#include "Utils/CampoGrabacarga.h"

namespace {
// The main visual keeps a link to the silhouette only when it is a model visual.
GEVisualModelo3D* VisualModelo(GEEntidadVisual* e, int32_t iRanura) {
  GEVisual* v = e && iRanura >= 0 ? e->GetVisual(uint32_t(iRanura)) : nullptr;
  // The type is compared before the static_cast; a slot holding another kind of visual gives null
  // and callers skip the link.
  return v && v->GetTipo() == GEVisualModelo3D::TIPO ? static_cast<GEVisualModelo3D*>(v) : nullptr;
}
bool RanuraValida(const GEEntidadVisual* e, int32_t i) { return e && i >= 0 && uint32_t(i) < e->GetNumVisuales(); }
}  // namespace

// Forgets the entity without touching its slots: a silhouette already there is not removed, which
// is the work of Termina.
void CResaltado::Limpia() {
  m_bInicializado = false;
  m_iModo = MODO_NINGUNO;
  m_bParando = false;
  m_uOpcion = m_uRojo = m_uVerde = 0;
  m_iAzul = m_iAnillo = m_iNivel = 0;
  m_iRanuraPrincipal = m_iRanuraResaltado = 0;
  m_pEntidad = nullptr;
}

void CResaltado::Init(GEEntidadVisual* pEntidad, int32_t iRanuraPrincipal, int32_t iRanuraResaltado) {
  Limpia();
  Asocia(pEntidad, iRanuraPrincipal, iRanuraResaltado);
  m_bInicializado = true;
}

void CResaltado::Asocia(GEEntidadVisual* pEntidad, int32_t iRanuraPrincipal, int32_t iRanuraResaltado) {
  m_pEntidad = pEntidad;
  m_iRanuraPrincipal = iRanuraPrincipal;
  m_iRanuraResaltado = iRanuraResaltado;
}

// The slot is looked up on each call instead of keeping a pointer, so a silhouette that was
// removed or replaced from outside shows up as null.
GEVisualSilueta* CResaltado::GetVisual() const {
  GEVisual* v = RanuraValida(m_pEntidad, m_iRanuraResaltado) ? m_pEntidad->GetVisual(uint32_t(m_iRanuraResaltado))
                                                               : nullptr;
  return v && v->GetTipo() == GEVisualSilueta::TIPO ? static_cast<GEVisualSilueta*>(v) : nullptr;
}

void CResaltado::Inicia(int32_t iModo, uint8_t uOpcion) {
  // Only the request is noted; the mode stays until Actualiza reaches its end condition and calls
  // Termina.
  if (iModo == MODO_NINGUNO) {
    m_bParando = true;
    return;
  }
  if (iModo == m_iModo) return;
  m_iModo = iModo;
  m_uOpcion = uOpcion;
  // Reset before CreaVisual, which copies these counters into the new visual.
  m_iAnillo = m_iNivel = 0;
  if (CreaVisual() == 1) m_bParando = false;
}

void CResaltado::SetColor(uint8_t r, uint8_t g, uint8_t b) {
  // Stored even with no silhouette present, since CreaVisual colours the next one from these
  // fields.
  m_uRojo = r;
  m_uVerde = g;
  m_iAzul = b;
  if (GEVisualSilueta* v = GetVisual()) v->SetColor(r, g, b);
}

int32_t CResaltado::CreaVisual() {
  if (!m_pEntidad) return 0;
  if (m_iModo == MODO_NINGUNO) return -1;
  // Equal slots are refused too, because the silhouette would take the place of the main visual.
  if (!RanuraValida(m_pEntidad, m_iRanuraResaltado) || m_iRanuraResaltado == m_iRanuraPrincipal) {
    GLOG("ERR: CResaltado: ranura %d fuera de la entidad (%u visuales)\n", m_iRanuraResaltado,
         m_pEntidad->GetNumVisuales());
    return 2;
  }
  auto* v = new GEVisualSilueta();
  v->Init(m_iModo == MODO_ANILLO ? GEVisualSilueta::BANDA_BARRIDO : GEVisualSilueta::BANDA_UNIFORME);
  v->SetColor(m_uRojo, m_uVerde, uint8_t(m_iAzul));
  m_pEntidad->SetVisual(v, uint32_t(m_iRanuraResaltado));
  if (GEVisualModelo3D* p = VisualModelo(m_pEntidad, m_iRanuraPrincipal)) p->SetSilueta(v);
  // The new visual starts from the stored counter, so a ring loaded at 12 and bound again with
  // Asocia goes on from row 12.
  if (m_iModo == MODO_ANILLO)
    v->m_iFilaBanda = m_iAnillo;
  else
    v->m_iNivelAtenuacion = m_iNivel;
  return 1;
}

void CResaltado::Termina() {
  if (GetVisual()) m_pEntidad->SetVisual(nullptr, uint32_t(m_iRanuraResaltado));
  // The model's link is cleared as well, or it would still point at the silhouette just taken out
  // of the slot.
  if (GEVisualModelo3D* p = VisualModelo(m_pEntidad, m_iRanuraPrincipal)) p->SetSilueta(nullptr);
  m_iModo = MODO_NINGUNO;
}

void CResaltado::Actualiza() {
  if (m_iModo == MODO_NINGUNO) return;
  GEVisualSilueta* v = GetVisual();
  // The silhouette was taken out from outside, so the highlight ends with nothing left to remove.
  if (!v) {
    m_iModo = MODO_NINGUNO;
    return;
  }
  bool bFin = false;
  switch (m_iModo) {
    case MODO_ANILLO:
      // The ring ends by itself, with no stop request: with a row limit of 10 it goes 4, 8, 12 and
      // finishes on the third tick.
      m_iAnillo += 4;
      v->m_iFilaBanda = m_iAnillo;
      bFin = m_iAnillo > v->GetLimiteFilas();
      break;
    case MODO_PULSO:
      if (!m_bParando) {
        // The sign holds the direction while the visual gets the absolute value: 28 steps to 32,
        // wraps to -31 (shown as 31), then -27 and so on up through zero, giving a fall and a new
        // rise.
        m_iNivel += 4;
        if (m_iNivel >= NIVEL_MAXIMO) m_iNivel = -NIVEL_MAXIMO;
      } else {
        if (m_iNivel > 0) m_iNivel -= 4;
        else if (m_iNivel < 0) m_iNivel += 4;
      }
      v->m_iNivelAtenuacion = std::abs(m_iNivel);
      // Steps of 4 may miss zero exactly, hence the margin: stopping at 13 goes 9, 5, 1 and ends
      // there.
      bFin = m_bParando && m_iNivel >= -4 && m_iNivel <= 4;
      break;
    case MODO_DESVANECE:
      // The rise is capped, 28 going to 31 and staying. A stop from 31 goes 27, 23 and so on to 3,
      // then -1, which is not shown and ends the fade on the eighth tick.
      m_iNivel = m_bParando ? m_iNivel - 4 : (m_iNivel + 4 > NIVEL_MAXIMO ? NIVEL_MAXIMO : m_iNivel + 4);
      if (m_iNivel >= 0) v->m_iNivelAtenuacion = m_iNivel;
      bFin = m_bParando && m_iNivel < 0;
      break;
    case MODO_FIJO:
      if (!m_bParando) m_iNivel = NIVEL_MAXIMO;
      v->m_iNivelAtenuacion = m_iNivel;
      // A steady outline has no fade: it goes on the first tick after the stop request.
      bFin = m_bParando;
      break;
    default:
      // Inicia accepts any number as a mode; an unknown one is ended on its first tick.
      bFin = true;
      break;
  }
  if (bFin) Termina();
}

int32_t CResaltado::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // The entity is not saved: the owner binds it again after a load.
  if (!bGraba) Limpia();
  CCampoGrabacarga c(bGraba, pStream);
  c.Booleano(m_bInicializado);
  if (!c.Bien()) return 1;
  // An uninitialised highlight is recorded as that one flag alone, so a load stops here with the
  // cleared state.
  if (!m_bInicializado) return 0;
  // The fields from the initialised byte to the highlight slot, 32 bytes with their padding.
  uint8_t aCabeza[4] = {uint8_t(m_bInicializado ? 1 : 0), 0, 0, 0};
  c.Bytes(aCabeza, 4);
  c.I32(m_iModo);
  uint8_t aBytes[4] = {uint8_t(m_bParando ? 1 : 0), m_uOpcion, m_uRojo, m_uVerde};
  c.Bytes(aBytes, 4);
  c.I32(m_iAzul);
  c.I32(m_iAnillo);
  c.I32(m_iNivel);
  c.I32(m_iRanuraPrincipal);
  c.I32(m_iRanuraResaltado);
  if (!c.Bien()) {
    Limpia();
    return 1;
  }
  if (bGraba) return 0;
  // These members travel packed in aBytes and are copied back only on a load.
  m_bParando = aBytes[0] != 0;
  m_uOpcion = aBytes[1];
  m_uRojo = aBytes[2];
  m_uVerde = aBytes[3];
  // Accepts -1 and 1 to 4, so 0 is refused. The slots' upper bound cannot be checked yet, as no
  // entity is bound after Limpia; CreaVisual tests it.
  const bool bModo = m_iModo == MODO_NINGUNO || (m_iModo >= MODO_ANILLO && m_iModo <= MODO_FIJO);
  if (!bModo || m_iRanuraPrincipal < 0 || m_iRanuraResaltado < 0 || m_iRanuraPrincipal == m_iRanuraResaltado) {
    GLOG("ERR: CResaltado: registro con modo %d y ranuras %d, %d\n", m_iModo, m_iRanuraPrincipal,
         m_iRanuraResaltado);
    Limpia();
    return 1;
  }
  return 0;
}
