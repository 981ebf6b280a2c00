// The cable's tick (sag and sparks) and its saved record.
#include <cmath>
#include <memory>

#include "Base/Log.h"
#include "EngineGrafico/EfectosParticulas.h"
#include "EngineGrafico/EntidadVisual.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/GrabaCarga.h"

void CCable::Run() {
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
    if (!c.bMuriendo) {
      c.pEfecto->Desactiva();
      c.bMuriendo = 1;
    } else if (c.pEfecto->HaTerminado()) {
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

int32_t CCable::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (bGraba) {
    for (size_t i = 0; i < m_Colgados.size();)
      if (!m_Colgados[i]->Get())
        m_Colgados.erase(m_Colgados.begin() + static_cast<std::ptrdiff_t>(i));
      else
        ++i;
    uint32_t n = static_cast<uint32_t>(m_Colgados.size());
    if (GrabaCargaCampo(pStream, 1, &n, 4) != 0) return 1;
    char sz[TAM_TOKEN];
    for (const auto& r : m_Colgados) {
      AsignaToken(sz, r->Get()->m_szToken);
      if (GrabaCargaToken(1, sz, pStream) != 0) return 1;
    }
    const char* enlaces[NUM_ENLACES] = {
        m_pCableInicio ? m_pCableInicio->m_szToken : "", m_pCableFin ? m_pCableFin->m_szToken : "",
        m_pVentanaInicio ? m_pVentanaInicio->m_szToken : "", m_pVentanaFinal ? m_pVentanaFinal->m_szToken : "",
        m_pPosteInicio ? m_pPosteInicio->m_szToken : "", m_pPosteFin ? m_pPosteFin->m_szToken : ""};
    for (const char* e : enlaces) {
      AsignaToken(sz, e);
      if (GrabaCargaToken(1, sz, pStream) != 0) return 1;
    }
    return 0;
  }
  uint32_t n = 0;
  if (GrabaCargaCampo(pStream, 0, &n, 4) != 0) return 1;
  // Each name takes at least its 4-byte length: a count beyond the bytes left is refused.
  if (n > pStream->DameRestantes() / 4 || n + NUM_ENLACES > pStream->DameRestantes() / 4) {
    GLOG("ERR: Cable %s: %u colgados mayor que los datos que quedan\n", m_szToken, n);
    return 1;
  }
  m_Pendientes.clear();
  for (uint32_t i = 0; i < n + NUM_ENLACES; ++i) {
    char sz[TAM_TOKEN];
    if (GrabaCargaToken(0, sz, pStream) != 0) {
      m_Pendientes.clear();
      return 1;
    }
    m_Pendientes.emplace_back(sz);
  }
  m_iNumColgadosLeidos = static_cast<int32_t>(n);
  m_Colgados.clear();
  return 0;
}
