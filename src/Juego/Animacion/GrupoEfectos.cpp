/*
 * Runs a set of particle effects from slots and shows them through one scene entity. Init creates
 * the entity and the empty slots, SetEfecto only records what a slot should make, and Actualiza
 * creates, moves, stops and removes the effects as the frame counter passes each slot's start and
 * end. Each visual points at the effect its slot owns, so the visual has to leave the entity
 * before the effect is deleted.
 */
#include "Juego/Animacion/GrupoEfectos.h"

#include <cstdio>
#include <new>

#include "EngineGrafico/EfectosParticulas.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RecursosFX.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace {

enum class Clase { Salpicadura, Chispazo, Llama, Burbujas };

// What each kind makes: the class, its amount and two more arguments (the splash preset; the
// bubbles' reload delay and shape). Kind 3, the boat's wake, takes the rising splash's preset 2:
// the splash's presets build an emitter for 0 and 2 only.
struct TTipo {
  Clase clase;
  uint32_t uCantidad;
  int32_t iA, iB;
};
// The row number is the slot's kind: kind 7 makes bubbles with amount 25, reload delay 80 and
// shape 1.
constexpr TTipo kTipos[CGrupoEfectos::NUM_TIPOS] = {
    {Clase::Salpicadura, 35, 0, 0}, {Clase::Salpicadura, 30, 1, 0}, {Clase::Salpicadura, 25, 2, 0},
    {Clase::Salpicadura, 50, 2, 0}, {Clase::Chispazo, 10, 0, 0},    {Clase::Chispazo, 7, 0, 0},
    {Clase::Llama, 0, 0, 0},        {Clase::Burbujas, 25, 80, 1},   {Clase::Burbujas, 30, 80, 0},
    {Clase::Burbujas, 50, 0, 0},
};

}  // namespace

uint32_t SpritesLanzallamas(const GEGrafico* apSprites[5]) {
  uint32_t n = 0;
  for (int i = 0; i < 5; ++i) {
    char sz[24];
    std::snprintf(sz, sizeof sz, "%s%02d", "Lanzallamas", i);
    // Missing graphics leave no gap: without number 01, number 02 lands at index 1 and the count
    // is 4. Entries past the count are not written, so callers clear the array first.
    if (const GEGrafico* g = g_RecursosFX.GetLibreria().GetGrafico(sz)) apSprites[n++] = g;
  }
  return n;
}

namespace {

// A new effect of the kind at the position, initialised; null when it cannot be made.
std::unique_ptr<GEEfecto> NuevoEfecto(int32_t iTipo, const TVector3& vPos, const TVector3& vDir, int32_t iEscenario) {
  // Keeps an unknown kind from indexing past the table; its slot just never gets an effect.
  if (iTipo < 0 || iTipo >= CGrupoEfectos::NUM_TIPOS) return nullptr;
  const TTipo& t = kTipos[iTipo];
  switch (t.clase) {
    case Clase::Salpicadura: {
      auto p = std::make_unique<GEEfectoSalpicadura>();
      p->Crea(t.uCantidad, vPos, vDir, t.iA);
      return p;
    }
    case Clase::Chispazo: {
      auto p = std::make_unique<GEEfectoChispazo>();
      return p->Crea(t.uCantidad, vPos, vDir) == 0 ? std::move(p) : nullptr;
    }
    case Clase::Llama: {
      // Made still; each update aims it with the slot's direction.
      const GEGrafico* apSprites[5] = {};
      auto p = std::make_unique<GEEfectoLlama>();
      p->Crea(apSprites, SpritesLanzallamas(apSprites), vPos, TVector3{0, 0, 0});
      // A flame left without emitters counts as not made.
      return p->GetNumEmisores() > 0 ? std::move(p) : nullptr;
    }
    case Clase::Burbujas: {
      auto p = std::make_unique<GEEfectoNube>();
      if (p->Crea(t.uCantidad, vPos, TVector3{0, 0, 0}, t.iA, t.iB) != 0) return nullptr;
      IEscenario* pRegistro = g_pMundo ? g_pMundo->GetEscenario(iEscenario) : nullptr;
      // Without a world, or with a scenario of another class, the cast gives null and the bubbles
      // keep the colours they were created with.
      if (const auto* e = dynamic_cast<const CEscenario*>(pRegistro)) {
        const uint8_t* c = e->m_auColorBubbles;
        p->SetColores(c[0], c[1], c[2], c[3], c[4], c[5]);
      }
      return p;
    }
  }
  return nullptr;
}

// Truncated towards zero; a frame outside the 32-bit range counts as 0.
int32_t FrameEntero(float f) { return f > -2147483648.0f && f < 2147483648.0f ? int32_t(f) : 0; }

GEFondo3D* Escena(int32_t iEscenario) { return g_pMundo ? g_pMundo->GetFondo(iEscenario) : nullptr; }

}  // namespace

CGrupoEfectos::CGrupoEfectos() = default;
CGrupoEfectos::~CGrupoEfectos() { Libera(); }

int32_t CGrupoEfectos::Init(int32_t iEscenario, const TVector3& vPosicion, uint32_t aAngulo, int32_t iSlots,
                            float fRadio, float fAltura) {
  // Must run before the fields change: it finds the old entity through the old scenario number and
  // walks the old slot count.
  Libera();
  m_iNumSlots = iSlots > 0 ? iSlots : 0;
  m_bTerminado = 1;
  m_iFrame = 0;
  m_pAnimador = nullptr;
  m_iEscenario = iEscenario;
  m_vPosicion = vPosicion;
  m_aAngulo = aAngulo;
  GEFondo3D* pEscena = g_pMundo && g_pMundo->GetEscenario(iEscenario) ? Escena(iEscenario) : nullptr;
  if (!pEscena) return 1;
  GEEntidadVisual* e = pEscena->CreaEntidad(&pEscena->m_lBichos);
  if (!e) return 1;
  // A non-zero result is a failure. The entity is not yet in m_pEntidad, so Libera could not reach
  // it and it is destroyed here.
  if (e->SetNumVisuales(uint32_t(m_iNumSlots))) {
    DestruyeEntidadVisual(&pEscena->m_lBichos, e);
    return 1;
  }
  e->m_vPosVolumen = e->m_vPosVisual = vPosicion;
  e->m_iAngulo = aAngulo;
  if (fRadio > 0 && fAltura >= 0) e->m_Volumen.SetCilindro(fRadio, fAltura);
  e->SetOculta(false);
  m_pEntidad = e;
  // The non-throwing new turns a lack of memory into a null that Libera can clean up after. Zero
  // slots still give a non-null array, so an empty group is valid.
  m_pSlots.reset(new (std::nothrow) TSlot[size_t(m_iNumSlots)]);
  if (!m_pSlots) {
    Libera();
    return 1;
  }
  m_bInicializado = 1;
  return 0;
}

void CGrupoEfectos::Libera() {
  // An entity its scene already dropped (a scene that was reset) is not touched.
  GEFondo3D* pEscena = m_pEntidad ? Escena(m_iEscenario) : nullptr;
  // After this line a non-null entity implies a non-null scene, which the call that destroys the
  // entity relies on.
  if (m_pEntidad && !(pEscena && pEscena->m_lBichos.Busca(m_pEntidad))) m_pEntidad = nullptr;
  for (int32_t i = 0; m_pSlots && i < m_iNumSlots; ++i)
    if (m_pSlots[size_t(i)].bActivo && m_pSlots[size_t(i)].pEfecto) {
      QuitaEfecto(i);
      m_pSlots[size_t(i)].bHecho = 1;
    }
  m_pSlots.reset();
  if (m_pEntidad) DestruyeEntidadVisual(&pEscena->m_lBichos, m_pEntidad);
  m_pEntidad = nullptr;
  m_iNumSlots = 0;
  m_bInicializado = 0;
}

void CGrupoEfectos::CreaEfecto(int32_t i) {
  TSlot& s = m_pSlots[size_t(i)];
  std::unique_ptr<GEEfecto> p = NuevoEfecto(s.iTipo, s.vPosicion, s.vDireccion, m_iEscenario);
  if (!p) return;
  p->Activa();
  // The visual belongs to this function until the entity accepts it, so a refusal deletes it here,
  // before p deletes the effect it points at. The slot then stays empty and a later update can try
  // again.
  auto* pVisual = new GEVisualEfecto();
  if (pVisual->Init(p.get()) != 0 || !m_pEntidad->SetVisual(pVisual, uint32_t(i))) {
    delete pVisual;
    return;
  }
  s.pEfecto = std::move(p);
}

void CGrupoEfectos::QuitaEfecto(int32_t i) {
  TSlot& s = m_pSlots[size_t(i)];
  // The visual goes first: it points at the effect.
  if (m_pEntidad) m_pEntidad->SetVisual(nullptr, uint32_t(i));
  if (s.pEfecto) s.pEfecto->Termina();
  s.pEfecto.reset();
}

void CGrupoEfectos::LiberaSlot(int32_t i) {
  QuitaEfecto(i);
  TSlot& s = m_pSlots[size_t(i)];
  s.bActivo = 0;
  s.bHecho = 0;
}

void CGrupoEfectos::ActualizaEfecto(TSlot& s) {
  if (!s.pEfecto) return;
  // A slot without an effect never gets this far and keeps its last done flag; a live effect
  // refreshes the flag at each update.
  s.bHecho = s.pEfecto->HaTerminado() ? 1 : 0;
  if (s.bHecho) return;
  s.pEfecto->SetPosicion(s.vPosicion);
  s.pEfecto->SetVelocidad(s.vDireccion);
  s.pEfecto->Actualiza();
}

void CGrupoEfectos::ActualizaContinuo(int32_t i) {
  TSlot& s = m_pSlots[size_t(i)];
  // With start 10 and end 20 the effect is made at frame 10, activated at each update up to 20 and
  // deactivated from 21. If an animator loops back to 10, the same effect is switched on again.
  if (m_iFrame >= s.iInicio && !s.bParado) {
    if (!s.pEfecto) CreaEfecto(i);
    if (s.pEfecto && (s.iFin == -1 || m_iFrame <= s.iFin)) s.pEfecto->Activa();
  }
  ActualizaEfecto(s);
  if (s.iFin == -1 || m_iFrame <= s.iFin) return;
  // Without the removal flag the effect is only switched off and kept for another pass of the
  // frames.
  if (!s.bQuitarAlTerminar) {
    if (s.pEfecto) s.pEfecto->Desactiva();
    return;
  }
  // Blocks the creation above on later updates, so the effect can finish and the slot be freed.
  s.bParado = 1;
  if (s.pEfecto) s.pEfecto->Desactiva();
  // A slot past its end with no effect (never made) has nothing left to wait for.
  if (s.bHecho || !s.pEfecto) LiberaSlot(i);
}

void CGrupoEfectos::ActualizaUnico(int32_t i) {
  TSlot& s = m_pSlots[size_t(i)];
  // Re-armed in the four frames before its start (and past its end): the burst is made anew.
  if ((s.iFin != -1 && m_iFrame > s.iFin) || (s.iInicio - 4 <= m_iFrame && m_iFrame <= s.iInicio)) {
    QuitaEfecto(i);
    s.bHecho = 1;
  }
  // Comes after the removal so that both can happen in one update: with start 10 the old burst is
  // dropped at frames 6 to 10, and the new one is made at 10. From 11 on a finished burst still
  // fills the slot, which keeps it from being made again until it is re-armed.
  if (m_iFrame >= s.iInicio && !s.pEfecto && !s.bParado) CreaEfecto(i);
  ActualizaEfecto(s);
  if (s.bQuitarAlTerminar && s.bHecho) LiberaSlot(i);
}

int32_t CGrupoEfectos::Actualiza() {
  if (!m_pEntidad || !m_pSlots) {
    m_bTerminado = 1;
    return 1;
  }
  // The animator's frame overwrites the counter, so it can jump or go backwards, and 12.9 counts
  // as 12.
  if (m_pAnimador) m_iFrame = FrameEntero(m_pAnimador->GetFrame());
  m_pEntidad->m_vPosVolumen = m_pEntidad->m_vPosVisual = m_vPosicion;
  m_pEntidad->m_uComparablesValidos = 0;
  if (m_pEntidad->m_iAngulo != m_aAngulo) m_pEntidad->m_iAngulo = m_aAngulo;
  // Inactive slots do not count, so a group with no active slot reports itself finished.
  bool bTodosHechos = true;
  for (int32_t i = 0; i < m_iNumSlots; ++i) {
    TSlot& s = m_pSlots[size_t(i)];
    if (!s.bActivo) continue;
    if (s.iTipo == 0 || s.iTipo == 1) ActualizaUnico(i);
    else ActualizaContinuo(i);
    // The active flag is read again because the update above may have freed the slot.
    if (s.bActivo && !s.bHecho) bTodosHechos = false;
  }
  m_bTerminado = bTodosHechos ? 1 : 0;
  if (m_pAnimador) return 1;
  // The counter steps after the slots have run: the first update works at frame 0 and returns 1.
  return ++m_iFrame;
}

void CGrupoEfectos::SetEfecto(int32_t iSlot, int32_t iTipo, const TVector3& vPosicion, const TVector3& vDireccion,
                              int32_t iInicio, int32_t iFin) {
  if (!Valido(iSlot)) return;
  // A slot set again drops the effect it had.
  QuitaEfecto(iSlot);
  TSlot& s = m_pSlots[size_t(iSlot)];
  s.bActivo = 1, s.bHecho = 0, s.bParado = 0, s.bQuitarAlTerminar = 0;
  s.iTipo = iTipo, s.iInicio = iInicio, s.iFin = iFin;
  s.vPosicion = vPosicion, s.vDireccion = vDireccion;
}

// Call it after SetEfecto, which clears this flag; on an inactive slot it does nothing.
void CGrupoEfectos::SetQuitarAlTerminar(int32_t iSlot, bool b) {
  if (Valido(iSlot) && m_pSlots[size_t(iSlot)].bActivo) m_pSlots[size_t(iSlot)].bQuitarAlTerminar = b ? 1 : 0;
}

void CGrupoEfectos::Para(int32_t iSlot) {
  if (!Valido(iSlot) || !m_pSlots[size_t(iSlot)].bActivo) return;
  TSlot& s = m_pSlots[size_t(iSlot)];
  // The flag prevents a new effect, while an existing one is deactivated but still updated until
  // it finishes.
  s.bParado = 1;
  if (s.pEfecto) s.pEfecto->Desactiva();
}

void CGrupoEfectos::Reanuda(int32_t iSlot) {
  if (!Valido(iSlot) || !m_pSlots[size_t(iSlot)].bActivo) return;
  TSlot& s = m_pSlots[size_t(iSlot)];
  s.bParado = 0;
  // Takes effect at once, whatever the frame; a continuous effect past its end is deactivated
  // again by the next update.
  if (s.pEfecto) s.pEfecto->Activa();
}

void CGrupoEfectos::ParaTodos() {
  for (int32_t i = 0; i < m_iNumSlots; ++i) Para(i);
}

void CGrupoEfectos::ReanudaTodos() {
  for (int32_t i = 0; i < m_iNumSlots; ++i) Reanuda(i);
}

// Only the slot changes here; the next Actualiza passes the position to an effect that is still
// running, and an effect made later starts from it.
void CGrupoEfectos::SetPosicionEfecto(int32_t iSlot, const TVector3& v) {
  if (Valido(iSlot)) m_pSlots[size_t(iSlot)].vPosicion = v;
}

void CGrupoEfectos::SetDireccionEfecto(int32_t iSlot, const TVector3& v) {
  if (Valido(iSlot)) m_pSlots[size_t(iSlot)].vDireccion = v;
}

GEVolumen* CGrupoEfectos::GetVolumen() { return m_pEntidad ? &m_pEntidad->m_Volumen : nullptr; }
