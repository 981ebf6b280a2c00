/*
 * Seats the occupants of a fixed chair and keeps them there. Arrival and departure messages reach
 * CComporAsiento, which has CGestorAnimAsiento hook or release the occupant before the passenger
 * manager is told; on each tick the two run in the opposite order. Coloca does the placing for
 * sitting down, getting up and the tick's correction. Init builds both managers, Liga binds them
 * to the unit, and grabacarga saves a presence word before each so that a load rebuilds what was
 * there.
 */
#include "Juego/Comportamientos/ComporAsiento.h"

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {
// One mask for joining and leaving, so Levanta takes the unit out of the same lists that Sienta
// put it in.
constexpr uint8_t LISTAS_ASIENTO = FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC;
}  // namespace

// ---- CGestorAnimAsiento ----

int32_t CGestorAnimAsiento::Liga(CBicho* b) {
  // Without an animator m_pAsiento is left alone; while it is null, Coloca moves nobody, yet the
  // result is still 0.
  if (b && b->m_pAnimador) m_pAsiento = b;
  return 0;
}

// The occupant at its seat's point and angle in the seat unit's frame, in the sector walked to.
void CGestorAnimAsiento::Coloca(CBicho* b, const TPlazaHabitaculo* p) const {
  if (!m_bInicializado || !m_pAsiento || !b || !p) return;
  TVector3 v;
  uint32_t a = 0;
  PosMundoDesdeOffsetLocal(p->vXYZDentro, p->aAnguloDentro, m_pAsiento->m_Pos.vPos, nullptr, m_pAsiento->m_aAngulo, &v, &a);
  CSector* s = m_pAsiento->m_Pos.pSector;
  // The walk starts in the seat unit's sector, where the chair itself stands, and not in the
  // occupant's own, which may lie elsewhere.
  CSector* d = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(m_pAsiento->m_Pos.vPos, v.x, v.y, v.z, s) : nullptr;
  // A seat outside every sector leaves the occupant's sector as it was.
  b->m_Pos.vPos = v;
  if (d) b->m_Pos.pSector = d;
  b->m_aAngulo = a;
  b->m_uFlagsBicho |= FL_BICHO_MOVIDO;
}

void CGestorAnimAsiento::Sienta(const TPasajeroHabitaculo* p) {
  if (!p || !p->pAsiento || !p->pBicho) return;
  CBicho* b = p->pBicho;
  b->SetVisible(true);
  // An occupant already hooked to something keeps that hook.
  if (b->m_pAnimador && !b->m_pAnimador->m_pEnganchadoA && m_pAsiento) b->Anim_EnganchaA(m_pAsiento);
  p->pAsiento->bExteriorOcupado = 1;
  Coloca(b, p->pAsiento);
  // Entered after Coloca, so the unit joins the lists with its seat position already set.
  if (g_pMundo) g_pMundo->MeteBichoEnListas(b, LISTAS_ASIENTO);
  b->ActivaVista(true);
  b->ActivaOido(true);
}

void CGestorAnimAsiento::Levanta(CBicho* b, int32_t iAsiento, bool bMantieneSentidos) {
  if (!b) return;
  b->Anim_Desengancha();
  const CHabitaculo* h = m_pAsiento ? m_pAsiento->m_pHabitaculo : nullptr;
  // An unknown seat gives null: the occupant is then hidden and Coloca leaves its position alone.
  TPlazaHabitaculo* p = h ? h->GetAsiento(iAsiento) : nullptr;
  if (p) p->bExteriorOcupado = 0;
  b->SetVisible(p && p->bPintable);
  if (!bMantieneSentidos) {
    b->ActivaVista(false);
    b->ActivaOido(false);
  }
  if (b->m_pMotor) b->m_pMotor->Para();
  if (g_pMundo) g_pMundo->SacaBichoDeListas(b, LISTAS_ASIENTO);
  Coloca(b, p);
}

void CGestorAnimAsiento::Run() {
  const CHabitaculo* h = m_pAsiento ? m_pAsiento->m_pHabitaculo : nullptr;
  if (!h) return;
  const CLista<TPasajeroHabitaculo*>& l = h->GetPasajeros();
  // Entries with a non-zero uEstado are left out, so this pass does not pull somebody back who is
  // not settled.
  for (auto* n = l.Primero(); n; n = l.Siguiente(n))
    if (!n->m_Elemento->uEstado) Coloca(n->m_Elemento->pBicho, n->m_Elemento->pAsiento);
}

void CGestorAnimAsiento::DebugInfo(DebugTraceList* pTraza) const {
  if (pTraza) pTraza->AddEntry("GESTOR ANIM ASIENTO: ", "GENERAL", "");
}

int32_t CGestorAnimAsiento::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  CCampoGrabacarga c(bGraba, s);
  if (!bGraba) m_pAsiento = nullptr;
  // An uninitialised manager saves just this byte; the tags and the seat reference follow only
  // when it is non-zero.
  c.Byte(m_bInicializado);
  if (!c.Bien()) return m_bInicializado = 0, 1;
  if (!m_bInicializado) return 0;
  c.Etiqueta("GEST", false);
  // A seat without an animator has no seat unit: an empty reference is none, not a failure.
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pAsiento, s) != 0) return m_bInicializado = 0, 1;
  c.Etiqueta("GEST", false);
  return c.Bien() ? 0 : (m_bInicializado = 0, 1);
}

// ---- CComporAsiento ----

void CComporAsiento::Libera() {
  m_pAnim.reset();
  m_pPasajeros.reset();
}

void CComporAsiento::Desactiva() {
  if (m_bActivo) Libera();
  CComportamiento::Desactiva();
}

int32_t CComporAsiento::Init(const CMsb* p) {
  Desactiva();
  m_bConfigurado = m_bSoloUnaVez = 0;
  // Desactiva frees the managers only when the behaviour is active; this covers the inactive case.
  Libera();
  if (!p || CComportamiento::Init(p) != 0) return 1;
  auto falla = [this] {
    Desactiva();
    return 1;
  };
  // Only its presence is required; nothing in it is read here.
  if (!p->GetTagged("GESTOR_ANIMACIONES")) return falla();
  m_pAnim = std::make_unique<CGestorAnimAsiento>();
  m_pAnim->Init();
  const CMsb* pPas = p->GetTagged("GESTOR_PASAJEROS");
  if (!pPas) return falla();
  m_pPasajeros = std::make_unique<CGestorPasajeros>();
  if (m_pPasajeros->Init(pPas) != 0) return falla();
  m_bSoloUnaVez = p->GetBoolDef("SOLO_USABLE_UNA_VEZ", false) ? 1 : 0;
  m_bConfigurado = 1;
  return 0;
}

int32_t CComporAsiento::Liga(CBicho* pBicho) {
  if (!pBicho || CComportamiento::Liga(pBicho) != 0) return 1;
  if (!m_pPasajeros || m_pPasajeros->Liga(m_pBicho) != 0) return 1;
  if (m_pAnim) m_pAnim->Liga(m_pBicho);
  return 0;
}

void CComporAsiento::Desliga() {
  CComportamiento::Desliga();
  if (m_pPasajeros) m_pPasajeros->Desliga();
}

void CComporAsiento::Run() {
  if (!m_bConfigurado) return;
  // Passengers first, so the seating pass works on the states this step leaves behind.
  if (m_pPasajeros) m_pPasajeros->Run();
  if (m_pAnim) m_pAnim->Run();
}

void CComporAsiento::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_bConfigurado || !m_pBicho || !m_pPasajeros) return;
  switch (iMensaje) {
    case MSG_PASAJERO_RECIENENTRADO:
    case MSG_PASAJERO_RECIENENTRADO_POST_INIT: {
      const auto* a = reinterpret_cast<const TMensajePasajeroEntrado*>(iParam);
      // Seated before the passenger manager hears of it. A single-use seat then shuts its cabin at
      // the first arrival, and this class never opens it again.
      if (m_pAnim && a) m_pAnim->Sienta(a->pPasajero);
      m_pPasajeros->PasajeroEntra(a);
      if (m_bSoloUnaVez && m_pBicho->m_pHabitaculo) m_pBicho->m_pHabitaculo->SetPermiteEntrar(false);
      break;
    }
    case MSG_PASAJERO_RECIENENTRADO_POST_CARGA:
      // After a load only the passenger manager is told: hooking, lists and senses are not gone
      // through again.
      m_pPasajeros->PasajeroEntra(reinterpret_cast<const TMensajePasajeroEntrado*>(iParam));
      break;
    case MSG_PASAJERO_RECIENSALIDO: {
      const auto* a = reinterpret_cast<const TMensajePasajeroSalido*>(iParam);
      // The last argument leaves sight and hearing as they are.
      if (m_pAnim && a) m_pAnim->Levanta(a->pBicho, a->iAsiento, true);
      m_pPasajeros->PasajeroSale(a);
      break;
    }
    default: break;
  }
}

void CComporAsiento::DebugInfo(DebugTraceList* pTraza) {
  if (pTraza) pTraza->AddEntry("CComporAsiento: ", "GENERAL", "");
}

int32_t CComporAsiento::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  if (!bGraba) {
    // Cleared before the base reads, so an early return below leaves no manager from before the
    // load.
    m_bConfigurado = m_bSoloUnaVez = 0;
    Libera();
  }
  if (CComportamiento::grabacarga(bGraba, s) != 0) return 1;
  if (!m_bActivo || !m_pBicho) return 0;
  auto falla = [&] {
    GLOG("ERR: CComporAsiento: cuerpo guardado no valido (%s)\n", m_pBicho ? m_pBicho->m_szToken : "");
    Libera();
    CComportamiento::Desactiva();
    return 1;
  };
  CCampoGrabacarga c(bGraba, s);
  c.Etiqueta("ASIE", false);
  c.Byte(m_bConfigurado), c.Byte(m_bSoloUnaVez);
  uint32_t uAnim = m_pAnim ? 1 : 0;
  c.U32(uAnim);
  // Checked before uAnim is used: a failed read must not decide whether a manager is built.
  if (!c.Bien()) return falla();
  if (!bGraba && uAnim) m_pAnim = std::make_unique<CGestorAnimAsiento>();
  if (m_pAnim && m_pAnim->grabacarga(bGraba, s) != 0) return falla();
  uint32_t uPas = m_pPasajeros ? 1 : 0;
  c.U32(uPas);
  if (!c.Bien()) return falla();
  if (!bGraba && uPas) m_pPasajeros = std::make_unique<CGestorPasajeros>();
  if (m_pPasajeros && m_pPasajeros->grabacarga(bGraba, s) != 0) return falla();
  c.Etiqueta("ASIE", false);
  return c.Bien() ? 0 : falla();
}
