/*
 * Steps a steam jet through quiet, growing, steady and shrinking, one Run per tick, with Entra
 * doing the entry work of each state. Messages change no state themselves: a switch leaves
 * FV_CONMUTAR for Run to consume, and a collision queues a unit in m_Victimas. Run ends by calling
 * Quema, which hurts the queued units while FV_FUERA is set. The states share m_iCuenta: it counts
 * down while growing or shrinking and up while steady.
 */
#include "Juego/Comportamientos/ComporVapor.h"

#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Utils/DatoPorNombre.h"
#include "Juego/Comportamientos/MensajesObjetos_local.h"
#include "Juego/Comportamientos/UtilesFijos.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Animador2d.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

CDatoPorNombre g_TicksVapor("TICKS_SALIENDO_VAPOR");
// Lower bound in bytes of one saved victim reference, used to refuse an impossible count before
// memory is reserved for it.
constexpr size_t kMinReferenciaVapor = 4;  // an empty name's length word

}  // namespace

ComporVapor::~ComporVapor() { m_Victimas.clear(); }

void ComporVapor::Resetea() {
  m_iEstado = NULO;
  m_iCuenta = m_iCuentaMantiene = m_iTiempoMantiene = 0;
  m_uFlags = 0;
}

int32_t ComporVapor::Init(const CMsb* pMsb) {
  // NULO comes first, so if the base Init fails the vent stays in a state for which Run does
  // nothing.
  Resetea();
  if (CComportamiento::Init(pMsb) != 0) return 1;
  m_Victimas.clear();
  m_iEstado = INACTIVA;
  m_iTiempoMantiene = g_TicksVapor.Entero(0);
  return 0;
}

int32_t ComporVapor::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0 || !pBicho) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_VAPOR, nullptr);
  m_pBicho->SetVisible(false);
  return 0;
}

void ComporVapor::PostCarga() { PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_VAPOR, nullptr); }

void ComporVapor::Desactiva() {
  if (!m_bActivo) return;
  m_Victimas.clear();
  CComportamiento::Desactiva();
}

void ComporVapor::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  // Both messages ask for a toggle, not for on or off. Several before the next Run count as one;
  // one sent while growing waits and ends the jet on its first steady tick, and one sent while
  // shrinking is dropped on entering INACTIVA.
  if (iMensaje == MSG_APAGATE || iMensaje == MSG_ENCIENDETE) {
    m_uFlags |= FV_CONMUTAR;
  } else if (iMensaje == MSG_COLISION_DINAMICA && (m_uFlags & FV_FUERA) && !m_bRecorriendo) {
    if (auto* p = dynamic_cast<CBicho*>(objetos::OtroDeColision(iParam))) m_Victimas.push_back(p);
  }
}

CSector* ComporVapor::Sector() const { return m_pBicho ? m_pBicho->m_Pos.pSector : nullptr; }

int32_t ComporVapor::SaleVapor(int32_t iTicks) {
  Animador2d* pAnim = m_pBicho->m_pAnimador2d;
  if (!pAnim) return iTicks;
  pAnim->SetSecuencia("SALE", 0.0f);
  // A sequence without frames falls back to the given ticks: a countdown started at 0 would miss
  // Run's test for 1.
  const int32_t n = pAnim->GetNumFrames();
  return n != 0 ? n : iTicks;
}

void ComporVapor::Entra(int32_t iEstado) {
  m_iEstado = iEstado;
  switch (iEstado) {
    case INACTIVA:
      // Must run before the flags are cleared below, as FV_SECTOR tells whether the sector may
      // need reopening.
      if (m_uFlags & FV_SECTOR) fijos::CambiaFlags(Sector(), 0, SECTOR_EXCLUIDO_BUSQUEDA);
      if (g_pMundo) g_pMundo->SacaBichoDeListas(m_pBicho, FL_LISTA_CHOC);
      m_pBicho->SetVisible(false);
      m_uFlags &= ~(FV_CONMUTAR | FV_FUERA | FV_SECTOR);
      m_Victimas.clear();
      break;
    case VAPOR_CRECE:
      if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pBicho, FL_LISTA_CHOC);
      m_uFlags |= FV_FUERA;
      m_pBicho->SetVisible(true);
      m_iCuenta = SaleVapor(TICKS_CAMBIO);
      break;
    case VAPOR_MANTIENE:
      m_iCuenta = 0;
      m_iCuentaMantiene = m_iTiempoMantiene;
      if (Sector() && Sector()->EsTransitable()) m_uFlags |= FV_SECTOR;
      break;
    case VAPOR_DECRECE: m_iCuenta = SaleVapor(TICKS_CAMBIO); break;
    default: break;
  }
}

// Each victim hurt once for this tick, by the vent itself from where it stands.
void ComporVapor::Quema() {
  TImpacto impacto;
  impacto.InitDeTabla(IMPACTO_VAPOR);
  const TVector3& v = m_pBicho->m_Pos.vPos;
  // The message and the impact live on this stack frame, so a receiver may use them only during
  // the call.
  TMensajeImpacto m{m_pBicho, nullptr, &impacto, v.x, v.y, v.z, m_pBicho->m_Pos.pSector, 0};
  // While this is set RecibeMensaje ignores collisions, so those raised by the impacts themselves
  // add no victims.
  m_bRecorriendo = true;
  std::vector<CBicho*> victimas;
  victimas.swap(m_Victimas);
  for (CBicho* p : victimas) p->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  m_bRecorriendo = false;
}

void ComporVapor::Run() {
  if (!m_bActivo || !m_pBicho) return;
  switch (m_iEstado) {
    case INACTIVA:
      if (m_uFlags & FV_CONMUTAR) {
        m_uFlags &= ~FV_CONMUTAR;
        Entra(VAPOR_CRECE);
      }
      break;
    case VAPOR_CRECE:
      // A count of 5 moves on in the fifth Run, which sees it at 1.
      if (m_iCuenta-- == 1) Entra(VAPOR_MANTIENE);
      break;
    case VAPOR_MANTIENE:
      if (m_iCuentaMantiene > 0) --m_iCuentaMantiene;
      // Closing takes 50 steady ticks on a sector that stays walkable. One unwalkable tick gives
      // up for the rest of this jet, and after closing the count rests at 50, so the sector is not
      // checked again. A hold of 30 ticks never closes it.
      if ((m_uFlags & FV_SECTOR) && m_iCuenta < TICKS_CIERRE) {
        ++m_iCuenta;
        if (!Sector() || !Sector()->EsTransitable())
          m_uFlags &= ~FV_SECTOR;
        else if (m_iCuenta >= TICKS_CIERRE)
          fijos::CambiaFlags(Sector(), SECTOR_EXCLUIDO_BUSQUEDA, 0);
      }
      // A hold of 3 ends in the third steady Run and a hold of 0 in the first. A negative hold is
      // not counted down, so a toggle has to end it.
      if ((m_uFlags & FV_CONMUTAR) || m_iCuentaMantiene == 0) {
        m_uFlags &= ~FV_CONMUTAR;
        Entra(VAPOR_DECRECE);
      }
      break;
    case VAPOR_DECRECE:
      if (m_iCuenta-- == 1) Entra(INACTIVA);
      break;
    default: break;
  }
  if (m_uFlags & FV_FUERA) Quema();
}

void ComporVapor::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  // Indexed by TEstado, so the names must keep the enum's order.
  static constexpr const char* kNombres[] = {"NULO", "INACTIVA", "VAPOR_CRECE", "VAPOR_MANTIENE", "VAPOR_DECRECE"};
  char sz[64];
  std::snprintf(sz, sizeof sz, "Estado : %s",
                m_iEstado >= 0 && m_iEstado <= VAPOR_DECRECE ? kNombres[m_iEstado] : "DESCONOCIDO!!!");
  pTraza->AddEntry("Compor::Vapor", "", sz);
}

int32_t ComporVapor::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporVapor", {INFO_ESPECIAL_VAPOR, nullptr}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        Resetea();
        m_Victimas.clear();
      },
      [&](bool g) {
        uint8_t img[20] = {};
        if (GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
              b.I32(0, m_iEstado);
              b.I32(4, m_iCuenta);
              b.I32(8, m_iCuentaMantiene);
              b.I32(12, m_iTiempoMantiene);
              b.U32(16, m_uFlags);
            }) != 0)
          return 1;
        CCampoGrabacarga c(g, p);
        uint32_t n = uint32_t(m_Victimas.size());
        c.U32(n);
        if (!c.Bien()) return 1;
        if (!g) {
          // Multiplied in 64 bits: a damaged count of 0x40000000 times 4 would wrap to 0 in 32
          // bits and pass the test.
          if (uint64_t(n) * kMinReferenciaVapor > c.Restantes()) {
            GLOG("ERR: ComporVapor: %u victimas y solo quedan %zu bytes\n", n, c.Restantes());
            return 1;
          }
          m_Victimas.assign(n, nullptr);
        }
        // A loaded reference that yields no unit fails the load, which keeps nulls out of the list
        // Quema walks.
        for (CBicho*& v : m_Victimas)
          if (GrabaCargaBicho(g, &v, p) != 0 || (!g && !v)) return 1;
        return 0;
      });
}
