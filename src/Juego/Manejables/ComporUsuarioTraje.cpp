// The squad member's worn suit: what putting it on and taking it off changes by the suit's kind,
// when the wearer is found out, the prisoner zone where it passes unseen and the suit's wear.
#include <cstring>

#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/InfoTraje.h"
#include "Juego/Unidades/ServiciosUnidades.h"

namespace {

// Tested against m_Info.m_uEstado in ActualizaDescubrimiento. The bits that spoil the prisoner
// zone are others, tested in ActualizaZonaTraje.
constexpr uint32_t kExpuesto = 0x20000000;  // info main flags: the wearer gives itself away

// The type tag is checked before the cast, since m_pInfoEspecial holds different structures for
// different items. Null, or a unit that is no suit, gives nullptr, and the callers take that as
// having no suit to work on.
TInfoTraje* InfoTraje(CBicho* pTraje) {
  return pTraje && pTraje->m_eTipoInfoEspecial == INFO_ESPECIAL_TRAJE ? static_cast<TInfoTraje*>(pTraje->m_pInfoEspecial)
                                                                       : nullptr;
}

bool EsToken(const CBicho* b, const char* sz) { return std::strcmp(b->m_szToken, sz) == 0; }

void PonFlag(uint32_t& u, uint32_t uBit, bool bPon) { u = bPon ? (u | uBit) : (u & ~uBit); }

// The look of the unit and of its dummy.
void PonAspecto(CBicho* b, int32_t iAspecto) {
  if (b->m_pAnimador) b->m_pAnimador->PonAspecto(iAspecto);
  if (b->m_pDummy && b->m_pDummy->GetAnimador()) b->m_pDummy->GetAnimador()->PonAspecto(iAspecto);
}

void QuitaAspecto(CBicho* b) {
  if (b->m_pAnimador) b->m_pAnimador->QuitaAspecto();
  if (b->m_pDummy && b->m_pDummy->GetAnimador()) b->m_pDummy->GetAnimador()->QuitaAspecto();
}

}  // namespace

// A null suit means undress. A non-null unit that is no suit changes nothing: PonTraje returns
// early and whatever was worn stays on.
void CComporUsuario::CambiaTraje(CBicho* pTraje) {
  if (pTraje)
    PonTraje(pTraje);
  else
    QuitaTraje();
}

// Every change made here by kind has its counterpart in QuitaTraje, so a new kind or flag must be
// added to both switches or it outlives the suit.
void CComporUsuario::PonTraje(CBicho* pTraje) {
  const TInfoTraje* pInfo = InfoTraje(pTraje);
  if (!pInfo || pTraje == m_pTraje) return;
  // The old suit must come off before m_pTraje is overwritten, because QuitaTraje finds the kind
  // whose effects it undoes through that field, and then clears it.
  if (m_pTraje) QuitaTraje();
  CBicho* b = m_pBicho;
  m_pTraje = pTraje;
  pTraje->m_bEnUso = 1;
  switch (pInfo->eTipo) {
    case TInfoTraje::NIEVE:
      b->m_uFlagsBicho |= FL_DISFRAZADO_PARA_VISTA;
      break;
    case TInfoTraje::BUZO:
      m_uFlagsUsuario |= FL_DE_BUZO;
      break;
    case TInfoTraje::PRESO:
      // Only the zone is stored here; ActualizaZonaTraje turns it into detectability when it runs.
      m_iZonaTraje = pInfo->iZonaInvisiblePreso;
      break;
    case TInfoTraje::VESTIDO_TAMSIRA:
      m_uFlagsUsuario |= FL_VESTIDOTAMSIRA;
      SetDetectable(false);
      PonVisibilidad(b, FV_VESTIDO_TAMSIRA, true);
      b->m_uFlagsBicho |= FL_BICHO_QUE_NO_DEJA_HUELLAS;
      break;
    case TInfoTraje::UNIFORME:
      m_uFlagsUsuario |= FL_DISFRAZADO;
      // The spy changes sides and takes the rank of the uniform, while any other wearer keeps its
      // side and gets just the sight disguise. QuitaTraje and ActualizaDescubrimiento split the
      // cases by the same token.
      if (EsToken(b, "ESPIA")) {
        b->m_eBando = ALEMAN;
        PonFlag(b->m_uFlagsVisibilidad[0], FV_ALIADO_DETECTABLE, false);
        b->m_uFlagsBicho |= FL_BICHO_QUE_NO_DEJA_HUELLAS;
        b->m_eRango = pInfo->eRango;
      } else {
        b->m_uFlagsBicho |= FL_DISFRAZADO_PARA_VISTA;
      }
      break;
    default:
      break;
  }
  // Warmth is independent of the kind: a suit of any type with bDeNieve sets the flag.
  if (pInfo->bDeNieve) m_uFlagsUsuario |= FLU_TRAJE_ABRIGA;
  if (pInfo->iAspecto != 0) PonAspecto(b, pInfo->iAspecto);
}

void CComporUsuario::QuitaTraje() {
  CBicho* pTraje = m_pTraje;
  const TInfoTraje* pInfo = InfoTraje(pTraje);
  // Cleared before the info is checked, so the behaviour holds no suit after this call even when
  // there was nothing to undo. The local pTraje keeps the unit for the rest of the work.
  m_pTraje = nullptr;
  if (!pInfo) return;
  CBicho* b = m_pBicho;
  pTraje->m_bEnUso = 0;
  auto quitaDisfrazVista = [&] {
    b->m_uFlagsBicho &= ~FL_DISFRAZADO_PARA_VISTA;
    b->m_eRango = 0;
  };
  switch (pInfo->eTipo) {
    case TInfoTraje::NIEVE:
      quitaDisfrazVista();
      break;
    case TInfoTraje::BUZO:
      m_uFlagsUsuario &= ~FL_DE_BUZO;
      break;
    case TInfoTraje::PRESO:
      // With the zone at -1 ActualizaZonaTraje returns at once and no longer updates
      // detectability, so the wearer's detectable flag has to be put back here.
      m_iZonaTraje = -1;
      PonFlag(b->m_uFlagsVisibilidad[0], FV_ALIADO_DETECTABLE, true);
      break;
    case TInfoTraje::VESTIDO_TAMSIRA:
      m_uFlagsUsuario &= ~FL_VESTIDOTAMSIRA;
      SetDetectable(true);
      PonVisibilidad(b, FV_VESTIDO_TAMSIRA, false);
      b->m_uFlagsBicho &= ~FL_BICHO_QUE_NO_DEJA_HUELLAS;
      break;
    case TInfoTraje::UNIFORME:
      m_uFlagsUsuario &= ~FL_DISFRAZADO;
      if (EsToken(b, "ESPIA")) {
        b->m_eBando = ALIADO;
        PonFlag(b->m_uFlagsVisibilidad[0], FV_ALIADO_DETECTABLE, true);
        b->m_uFlagsBicho &= ~FL_BICHO_QUE_NO_DEJA_HUELLAS;
      } else {
        quitaDisfrazVista();
      }
      break;
    default:
      break;
  }
  if (pInfo->bDeNieve) m_uFlagsUsuario &= ~FLU_TRAJE_ABRIGA;
  if (pInfo->iAspecto != -1) QuitaAspecto(b);
}

// Being exposed costs a suit differently by wearer. The spy in uniform, and TAMSIRA in the dress,
// lose it only when exposed and seen by the Germans at once. Another wearer of a uniform keeps it
// on, and its sight disguise follows the exposed bit alone, coming back when that bit clears.
void CComporUsuario::ActualizaDescubrimiento() {
  const TInfoTraje* pInfo = InfoTraje(m_pTraje);
  if (!pInfo) return;
  CBicho* b = m_pBicho;
  const bool bExpuesto = (m_Info.m_uEstado & kExpuesto) != 0;
  const bool bVisto = (b->m_uFlagsBicho & FL_BICHO_VISTO_POR_ALEMANES) != 0;
  if (pInfo->eTipo == TInfoTraje::UNIFORME) {
    if (!EsToken(b, "ESPIA"))
      PonFlag(b->m_uFlagsBicho, FL_DISFRAZADO_PARA_VISTA, !bExpuesto);
    else if (bExpuesto && bVisto)
      QuitaTraje();
  } else if (pInfo->eTipo == TInfoTraje::VESTIDO_TAMSIRA && bExpuesto && bVisto && EsToken(b, "TAMSIRA")) {
    QuitaTraje();
  }
}

// Inside its prisoner zone the wearer passes unseen, unless it gives itself away.
void CComporUsuario::ActualizaZonaTraje() {
  if (m_iZonaTraje == -1) return;
  const bool bEnZona = g_ServiciosUnidades.fnBichoEnZonaIntendencia &&
                       g_ServiciosUnidades.fnBichoEnZonaIntendencia(m_pBicho, m_iZonaTraje);
  // Either of the two state bits is enough to spoil the cover: in the zone with 0x20000 set the
  // wearer is detectable, in the zone with neither it is not. Without the zone service bEnZona is
  // false, so the wearer counts as outside.
  SetDetectable(!bEnZona || (m_Info.m_uEstado & (0x8000 | 0x20000)) != 0);
}

// A worn suit wears out: off, out of the inventory and out of the world on its last tick. A suit
// without a positive count left never wears out.
void CComporUsuario::ActualizaDuracionTraje() {
  TInfoTraje* pInfo = InfoTraje(m_pTraje);
  if (!pInfo || pInfo->iDesgasteRestante <= 0 || Invulnerable()) return;
  // A count of 3 falls to 2, then 1, and the suit goes on the third call that reaches this line.
  // Calls made while the wearer is invulnerable do not count.
  if (--pInfo->iDesgasteRestante != 0) return;
  // Kept in a local because QuitaTraje clears m_pTraje, and the suit is still needed to take it
  // out of the inventory and the world. Undressing comes first, while the suit's info can still be
  // read.
  CBicho* pTraje = m_pTraje;
  QuitaTraje();
  m_pBicho->QuitaDeContenedor(pTraje);
  if (g_pMundo) g_pMundo->SacaBicho(pTraje);
}
