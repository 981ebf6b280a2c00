// The effect groups a unit's current sequence hangs on its model: bubbles that rise to the
// surface above a diver, the blowtorch's flame and sparks, and the splashes of hands and feet.
#include <memory>

#include "Base/MatematicaDet.h"
#include "Juego/Animacion/FicheroAni.h"
#include "Juego/Animacion/GrupoEfectos.h"
#include "Juego/Animacion/SecuenciaAni.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/FamiliasBase.h"

namespace {

constexpr int32_t TIPO_SALPICADURA_MANO = 0, TIPO_SALPICADURA_PIE = 1, TIPO_CHISPAS = 5, TIPO_LLAMA = 6,
                  TIPO_BURBUJAS_SUPERFICIE = 7;

struct TGiro {
  double c, s;
  TVector3 Aplica(const TVector3& v) const { return {float(c * v.x - s * v.y), float(s * v.x + c * v.y), v.z}; }
};

TGiro Giro(int32_t aAngulo) {
  const double a = det::radians_from_angle(uint32_t(aAngulo));
  return {det::cos(a), det::sin(a)};
}

TVector3 SumaAnimador(const TVector3& a, const TVector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The splash slots: hand or foot, its time mark, its node and its emission.
struct TSlotChapoteo {
  int32_t iTipo;
  const char* szMarca;
  const char* szNodo;
  float fVertical;
};
constexpr TSlotChapoteo kChapoteo[6] = {
    {TIPO_SALPICADURA_MANO, "CHAPOTEO_HANDL", "Bip01 L Hand", 3.5f},
    {TIPO_SALPICADURA_MANO, "CHAPOTEO_HANDR", "Bip01 R Hand", 3.5f},
    {TIPO_SALPICADURA_PIE, "CHAPOTEO_FOOTL", "Bip01 L Foot", 1.5f},
    {TIPO_SALPICADURA_PIE, "CHAPOTEO_FOOTR", "Bip01 R Foot", 1.5f},
    {TIPO_SALPICADURA_PIE, "CHAPOTEO_FOOTL2", "Bip01 L Foot", 1.5f},
    {TIPO_SALPICADURA_PIE, "CHAPOTEO_FOOTR2", "Bip01 R Foot", 1.5f},
};

// A group set up in the scenario's scene, bound to the animator; null when it cannot be placed.
CGrupoEfectos* NuevoGrupo(Animador* pAnimador, int32_t iEscenario, const TVector3& v, int32_t aAngulo,
                          int32_t iSlots, float fRadio, float fAltura) {
  auto g = std::make_unique<CGrupoEfectos>();
  if (g->Init(iEscenario, v, uint32_t(aAngulo), iSlots, fRadio, fAltura) != 0) return nullptr;
  g->m_pAnimador = pAnimador;
  return g.release();
}

void Borra(CGrupoEfectos*& p) {
  delete p;  // its destructor releases it
  p = nullptr;
}

// Without its flag a group runs on, stopped, until its effects have ended; then it goes.
void ApagaOBorra(CGrupoEfectos*& p) {
  if (!p) return;
  if (p->HaTerminado()) return Borra(p);
  p->ParaTodos();
  p->Actualiza();
}

}  // namespace

void Animador::LiberaGruposEfectos() {
  Borra(m_pGrupoBurbujasSuperficie);
  Borra(m_pGrupoSoplete);
  Borra(m_pGrupoChapoteo);
}

// Called only when the current sequence asks for a group or one still runs (ActualizaVisible
// tests that first).
void Animador::ActualizaEfectos() {
  const uint32_t uFlags = m_pSecuencia ? m_pSecuencia->m_uFlags : 0;
  const TGiro giro = Giro(m_aAngulo);
  const TVector3 vAdelante{float(giro.c), float(giro.s), 0};
  // A node of the definition in the world; the origin of the model when the definition lacks it.
  auto EnMundo = [&](int32_t iNodo) {
    return SumaAnimador(m_vPosicion, giro.Aplica(GetPosicionNodoIdx(iNodo, nullptr)));
  };
  auto Marca = [&](const char* sz) { return m_pFicheroAni ? m_pFicheroAni->GetMarcaTiempo(m_iSecuencia, sz) : -1; };

  // Surface bubbles: over water in the scenario a diver surfaces into, at the water's height.
  if (uFlags & SECANI_BUBBLES_SUPERFICIE) {
    if (!m_pGrupoBurbujasSuperficie) {
      TVector3 h = EnMundo(m_pFicheroAni ? m_pFicheroAni->m_iNodoCabeza : -1);
      const int32_t iEscenario = m_pSector ? m_pSector->GetIndiceEscenario() : m_iEscenario;
      const int32_t iSalida = g_pMundo ? g_pMundo->GetEscenarioSalidaBuceo(iEscenario) : -1;
      const CMapaSectores* pMapa = iSalida != -1 ? g_pMundo->GetMapaSectores(iSalida) : nullptr;
      const CSector* pAgua = pMapa ? pMapa->GetSector2D(h.x, h.y) : nullptr;
      if (pAgua && pAgua->EsAcuatico()) {
        h.z = pAgua->GetAltura(h.x, h.y);
        Pon(m_pGrupoBurbujasSuperficie, NuevoGrupo(this, iSalida, h, m_aAngulo, 1, 10.0f, 5.0f));
        if (m_pGrupoBurbujasSuperficie)
          m_pGrupoBurbujasSuperficie->SetEfecto(0, TIPO_BURBUJAS_SUPERFICIE, h, {0, 0, 0}, 0, -1);
      }
    }
    if (m_pGrupoBurbujasSuperficie) m_pGrupoBurbujasSuperficie->Actualiza();
  } else {
    ApagaOBorra(m_pGrupoBurbujasSuperficie);
  }

  // Blowtorch: the flame just ahead of the tip, the sparks 20 units further.
  if (uFlags & SECANI_SOPLETE) {
    const TVector3 t = GetPosicionNodoIdx(m_pFicheroAni ? m_pFicheroAni->m_iNodoPuntaSoplete : -1, nullptr);
    const TVector3 r = giro.Aplica(t);
    const TVector3 a{m_vPosicion.x + r.x + 3.5f * vAdelante.x, m_vPosicion.y + r.y + 3.5f * vAdelante.y,
                     t.z + m_vPosicion.z + 6};
    const TVector3 b{a.x + 20 * vAdelante.x, a.y + 20 * vAdelante.y, a.z};
    if (!m_pGrupoSoplete) {
      Pon(m_pGrupoSoplete, NuevoGrupo(this, m_iEscenario, a, m_aAngulo, 2, 12.0f, 10.0f));
      if (CGrupoEfectos* g = m_pGrupoSoplete) {
        const int32_t iUltimo = int32_t(m_fLongitud) - 1;
        const int32_t iIniLlama = Marca("INI_LLAMA"), iFinLlama = Marca("FIN_LLAMA");
        const int32_t iIniChispas = Marca("INI_CHISPAS"), iFinChispas = Marca("FIN_CHISPAS");
        g->SetEfecto(0, TIPO_LLAMA, a, {4 * vAdelante.x, 4 * vAdelante.y, 0}, iIniLlama < 0 ? 0 : iIniLlama,
                     iFinLlama < 0 ? iUltimo : iFinLlama);
        g->SetEfecto(1, TIPO_CHISPAS, b, {0, 0, 3.3f}, iIniChispas < 0 ? 0 : iIniChispas,
                     iFinChispas < 0 ? iUltimo : iFinChispas);
      }
    }
    if (m_pGrupoSoplete) {
      m_pGrupoSoplete->m_vPosicion = a;
      m_pGrupoSoplete->m_aAngulo = uint32_t(m_aAngulo);
      m_pGrupoSoplete->SetPosicionEfecto(0, a);
      m_pGrupoSoplete->SetPosicionEfecto(1, b);
      m_pGrupoSoplete->Actualiza();
    }
  } else {
    Borra(m_pGrupoSoplete);
  }

  // Splashes of hands and feet, each re-armed at its time mark of every cycle.
  if (uFlags & SECANI_CHAPOTEO) {
    if (m_pGrupoChapoteo) {
      m_pGrupoChapoteo->ReanudaTodos();
    } else {
      Pon(m_pGrupoChapoteo, NuevoGrupo(this, m_iEscenario, m_vPosicion, m_aAngulo, 6, 50.0f, 10.0f));
      for (int32_t i = 0; m_pGrupoChapoteo && i < 6; ++i) {
        const int32_t iInicio = Marca(kChapoteo[i].szMarca);
        m_pGrupoChapoteo->SetEfecto(i, kChapoteo[i].iTipo, {0, 0, 0}, {0, 0, kChapoteo[i].fVertical},
                                    iInicio < 0 ? 0 : iInicio, -1);
      }
    }
    if (m_pGrupoChapoteo) {
      m_pGrupoChapoteo->m_vPosicion = m_vPosicion;
      m_pGrupoChapoteo->m_aAngulo = uint32_t(m_aAngulo);
      for (int32_t i = 0; i < 6; ++i) {
        TVector3 v = SumaAnimador(m_vPosicion, giro.Aplica(GetPosicionNodo(kChapoteo[i].szNodo, nullptr)));
        // Feet splash a little behind the foot.
        if (kChapoteo[i].iTipo == TIPO_SALPICADURA_PIE) v.x -= 5 * vAdelante.x, v.y -= 5 * vAdelante.y;
        m_pGrupoChapoteo->SetPosicionEfecto(i, v);
      }
      m_pGrupoChapoteo->Actualiza();
    }
  } else {
    ApagaOBorra(m_pGrupoChapoteo);
  }
}
