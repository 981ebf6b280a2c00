// The cable's tick: sag and sparks.
#include <cmath>
#include <memory>

#include "EngineGrafico/EfectosParticulas.h"
#include "EngineGrafico/EntidadVisual.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Unidades/Bicho.h"

void CCable::Run() {
  // Elastic sag applies only to a cable of two nodes, a single span. Each hanging unit weighs 2h -
  // h², where h is its distance to the nearer end over half the span: 0 at an end, 1 in the
  // middle. With a span of 400, a unit 100 from an end has h = 0.5 and weight 0.75, so an
  // elasticity of 20 gives 15. The weights are averaged, not added, and with no unit counted the
  // sag returns to 0.
  if (m_Nodos.size() == 2 && m_fElasticidad > 0.0f) {
    float fSuma = 0.0f;
    int32_t n = 0;
    const float L = m_Nodos[0].fLongitudTramo;
    for (const auto& r : m_Colgados) {
      const CBicho* p = r->Get();
      if (!p || L <= 0.0f) continue;
      const float d2a = DistanciaHorizontal2(p->m_Pos.vPos, m_Nodos[0]);
      const float d2b = DistanciaHorizontal2(p->m_Pos.vPos, m_Nodos[1]);
      const float h = std::sqrt(d2a < d2b ? d2a : d2b) / (L * 0.5f);
      fSuma += (2.0f * h - h * h) * m_fElasticidad;
      ++n;
    }
    m_fFlechaExtra = n > 0 ? fSuma / static_cast<float>(n) : 0.0f;
  }
  if (m_bElectrificado) RunChispas();
}

void CCable::RunChispas() {
  const int32_t nSlots = GetNumChispas();
  for (int32_t i = 0; i < nSlots; ++i) {
    TChispa& c = m_Chispas[static_cast<size_t>(i)];
    if (!c.pEfecto) continue;
    if (c.iTicks > 0) --c.iTicks;
    c.pEfecto->Actualiza();
    if (c.iTicks != 0) continue;
    // A spark ends in two steps: at zero ticks it is deactivated and marked, and its slot is freed
    // only once the effect reports that it has finished.
    if (!c.bMuriendo) {
      c.pEfecto->Desactiva();
      c.bMuriendo = 1;
    } else if (c.pEfecto->HaTerminado()) {
      // Taken before the count drops: if the slots were full, the one just freed becomes the next
      // to fill, as the cursor may point at a live spark.
      const bool bTodas = m_iChispasActivas == nSlots;
      QuitaEfecto(c);
      c.bMuriendo = 0;
      --m_iChispasActivas;
      if (bTodas) m_iSiguienteChispa = i;
    } else {
      c.pEfecto->Desactiva();
    }
  }
  if (--m_iCuentaAtras > 0) return;
  if (m_iChispasActivas >= nSlots) {
    m_iCuentaAtras = 0;  // tries again next tick, when a slot may be free
    return;
  }
  m_iCuentaAtras = m_Aleatorio.NextRandom() % 21 + 5;
  NuevaChispa();
}

void CCable::NuevaChispa() {
  if (m_Nodos.size() < 2 || m_Chispas.empty()) return;
  const float M = static_cast<float>(CAleatorio::GetMaxRandom());
  // Whole hundredths, 10 to 90, of the way from the first node to the last.
  const float f = static_cast<float>(static_cast<int32_t>(80.0f * static_cast<float>(m_Aleatorio.NextRandom()) / M) + 10) * 0.01f;
  const TNodo &a = m_Nodos.front(), &b = m_Nodos.back();
  TVector3 v{a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z + f * (b.z - a.z)};
  AlturaEnPunto(v, false);
  TVector3 dir;
  dir.x = static_cast<float>(m_Aleatorio.NextRandom()) / M - 1.0f;
  dir.y = 2.0f * static_cast<float>(m_Aleatorio.NextRandom()) / M;
  dir.z = 2.0f * static_cast<float>(m_Aleatorio.NextRandom()) / M;
  auto pEfecto = std::make_unique<GEEfectoChispazo>();
  if (pEfecto->Crea(TAM_CHISPAZO, v, dir) != 0) return;
  auto pVisual = std::make_unique<GEVisualEfecto>();
  // Both failures return before a slot or the active count is touched, and the unique pointers
  // free what was made.
  if (pVisual->Init(pEfecto.get()) != 0) return;
  if (m_iSiguienteChispa < 0 || m_iSiguienteChispa >= GetNumChispas()) m_iSiguienteChispa = 0;
  TChispa& c = m_Chispas[static_cast<size_t>(m_iSiguienteChispa)];
  // A live spark in the slot is released first, so that none is lost unreleased.
  if (c.pEfecto) {
    QuitaEfecto(c);
    --m_iChispasActivas;
  }
  pEfecto->Activa();
  c.pEfecto = std::move(pEfecto);
  // The entity owns the visual only once SetVisual accepts it; otherwise the unique pointer
  // destroys it here.
  if (c.pEntidad && c.pEntidad->SetVisual(pVisual.get(), 0)) {
    pVisual.release();
    c.pEntidad->m_vPosVisual = c.pEntidad->m_vPosVolumen = v;
    c.pEntidad->m_uComparablesValidos = 0;
    c.pEntidad->SetOculta(false);
  }
  c.bMuriendo = 0;
  c.iTicks = m_Aleatorio.NextRandom() % 5 + 3;
  ++m_iChispasActivas;
  m_iSiguienteChispa = (m_iSiguienteChispa + 1) % GetNumChispas();
}
