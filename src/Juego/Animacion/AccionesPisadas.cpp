/*
 * Leaves footprints behind a unit as it moves: logical ones through a service hook, graphic ones
 * as marks in the scenario's scene. The logical action measures the straight line from its last
 * footprint, while the graphic one adds up the movement of successive ticks. PostInit takes the
 * starting position from the owner, so the owner has to be set before it. Both actions save their
 * counters and positions after the base action's data.
 */
#include "Juego/Animacion/AccionesPisadas.h"

#include <cmath>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/Huellas.h"
#include "Juego/Animacion/ServiciosAnimacionUnidades.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/CampoGrabacarga.h"

namespace {

constexpr float kVidaPisadaLogica = 150.0f;

// A unit with no sector counts as standing where no footprints are taken; the graphic Run relies
// on this, having no sector check of its own.
bool SectorConHuellas(const CBicho* p) { return p->m_Pos.pSector && p->m_Pos.pSector->DejaHuellas(); }

}  // namespace

// ---- Logical footprints ----

int32_t Ac_DejarPisadasLogicas::Init(const CMsb* pRegistro) {
  Accion::Init(pRegistro);
  return 0;
}

void Ac_DejarPisadasLogicas::PostInit() {
  // After a load the unit's post-load pass runs this again: the saved count and place hold.
  if (m_bCargada) {
    // The flag serves one PostInit only, so a later one starts the count again from the current
    // place.
    m_bCargada = false;
    return;
  }
  m_iNumero = 0;
  if (m_pBicho) m_vUltimaPos = m_pBicho->m_Pos.vPos;
}

int32_t Ac_DejarPisadasLogicas::SetPropietario(CBicho* pBicho) {
  Accion::SetPropietario(pBicho);
  return 0;
}

void Ac_DejarPisadasLogicas::QuitaPropietario() { Accion::QuitaPropietario(); }

void Ac_DejarPisadasLogicas::Run() {
  CBicho* p = m_pBicho;
  if (!p || !p->m_Pos.pSector || !p->m_pMotor) return;
  if (p->m_uFlagsVisibilidad[0] & FV_DETENIDO) return;
  if (!SectorConHuellas(p) || p->m_pMotor->GetVelocidadActual() == 0) return;
  if (p->m_uFlagsBicho & (FL_BICHO_QUE_NO_DEJA_HUELLAS | FL_BICHO_MURIENDO)) return;
  const TVector3& v = p->m_Pos.vPos;
  const float dx = v.x - m_vUltimaPos.x, dy = v.y - m_vUltimaPos.y, dz = v.z - m_vUltimaPos.z;
  // Squares are compared, so no root is needed: a move of (36, 48, 0) gives 1296 + 2304 = 3600,
  // which is enough. The returns above leave the stored place alone, so ground covered meanwhile
  // still counts.
  if (dx * dx + dy * dy + dz * dz < DISTANCIA * DISTANCIA) return;
  const float fGrados = float(det::degrees_from_angle(p->m_aAngulo));
  if (g_ServiciosAnimacionUnidades.fnDejaPisadaLogica)
    g_ServiciosAnimacionUnidades.fnDejaPisadaLogica(p, fGrados, kVidaPisadaLogica, m_iNumero);
  ++m_iNumero;
  m_vUltimaPos = v;
}

int32_t Ac_DejarPisadasLogicas::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) QuitaPropietario();
  if (Accion::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bValido) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iNumero);
  c.Vector(m_vUltimaPos);
  if (!bGraba) m_bCargada = c.Bien();
  return c.Bien() ? 0 : 1;
}

// ---- Graphic footprints ----

int32_t Ac_DejarPisadasGraficas::Init(const CMsb* pRegistro) {
  m_fRecorrido = 0;
  m_iNumero = 0;
  return Accion::Init(pRegistro);
}

void Ac_DejarPisadasGraficas::PostInit() {
  if (m_pBicho) m_vUltimaPos = m_pBicho->m_Pos.vPos;
}

int32_t Ac_DejarPisadasGraficas::SetPropietario(CBicho* pBicho) {
  Accion::SetPropietario(pBicho);
  return 0;
}

void Ac_DejarPisadasGraficas::QuitaPropietario() { Accion::QuitaPropietario(); }

uint32_t Ac_DejarPisadasGraficas::TipoDeTono(int32_t iTono) {
  // None, TONO_NEGRO, TONO_GRIS, TONO_AZUL, TONO_AZULADO.
  static constexpr uint32_t kTipos[] = {0, 0, 2, 4, 6};
  return iTono >= 0 && iTono < 5 ? kTipos[iTono] : 0;
}

void Ac_DejarPisadasGraficas::Run() {
  CBicho* p = m_pBicho;
  if (!p) return;
  if (p->m_eEstadoFisico != FST_ANDANDO && p->m_eEstadoFisico != FST_LLEVANDO_ALGO) return;
  if (p->m_uFlagsBicho & FL_BICHO_MURIENDO) return;
  const TVector3 v = p->m_Pos.vPos;
  if (p->m_pMotor && p->m_pMotor->GetVelocidadActual() > 0 && SectorConHuellas(p)) {
    m_vUltimoPaso = TVector3{v.x - m_vUltimaPos.x, v.y - m_vUltimaPos.y, v.z - m_vUltimaPos.z};
    const float fPaso =
        std::sqrt(m_vUltimoPaso.x * m_vUltimoPaso.x + m_vUltimoPaso.y * m_vUltimoPaso.y + m_vUltimoPaso.z * m_vUltimoPaso.z);
    m_fRecorrido += fPaso;
    // A step of length 0 has no direction to put the mark beside.
    if (m_fRecorrido > DISTANCIA && fPaso > 0) {
      // Subtracting keeps the excess: 18 covered plus a step of 5 gives 23, so one mark is left
      // and 3 carry over. A tick leaves one mark at most.
      m_fRecorrido -= DISTANCIA;
      const float s = (m_iNumero & 1) ? LADO : -LADO;
      const TVector3 u{m_vUltimoPaso.x / fPaso, m_vUltimoPaso.y / fPaso, m_vUltimoPaso.z / fPaso};
      // Turns the path direction a quarter in the x-y plane: moving along +x, an even count puts
      // the mark at y - 6 and an odd one at y + 6.
      const TVector3 vMarca{v.x + s * -u.y, v.y + s * u.x, v.z + s * u.z};
      IGestorEscenarios* pEsc = g_pMundo ? g_pMundo->m_pGestorEscenarios : nullptr;
      GEFondo3D* pFondo = pEsc ? pEsc->GetFondo(p->m_iEscenario) : nullptr;
      if (pFondo && pFondo->m_Huellas.EstaInicializado())
        pFondo->m_Huellas.AddHuella(vMarca, p->m_aAngulo, TipoDeTono(g_pMundo->m_iTonoHuellas), VIDA);
      // Counts even when no scene took the mark, so the sides keep alternating with the distance.
      ++m_iNumero;
    }
  }
  // Also reached when the unit has no speed or its sector takes no marks, so movement there is
  // left out of the distance.
  m_vUltimaPos = v;
}

int32_t Ac_DejarPisadasGraficas::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) QuitaPropietario();
  if (Accion::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bValido) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.Vector(m_vUltimaPos);
  c.Vector(m_vUltimoPaso);
  c.I32(m_iNumero);
  c.U32(m_uReservado);
  c.F32(m_fRecorrido);
  return c.Bien() ? 0 : 1;
}
