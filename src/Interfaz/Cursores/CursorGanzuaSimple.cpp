// The lock pick (mode 0) and the key (mode 1): doors by their lock bytes (locked and pickable
// for the pick, the padlock for the key), sector doors, safes and boxes for the pick.
#include "Base/Log.h"
#include "Interfaz/Cursores/Cursores_local.h"
#include "Interfaz/Cursores/CursoresObjetivo.h"
#include "Juego/Mundo/InfoHerramientas.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Unidades/Puerta.h"
#include "Utils/CampoGrabacarga.h"

using namespace cursores;

namespace {
// grabacarga stores the mode as a plain number, so changing these values would alter the meaning
// of data already saved.
constexpr int32_t MODO_GANZUA = 0, MODO_LLAVE = 1;
}  // namespace

bool CCursorGanzuaSimple::EsBichoValido(const IBicho* pBicho, const CBicho*) const {
  if (!pBicho) return false;
  switch (Tipo(pBicho)) {
    case INFO_ESPECIAL_PUERTA: {
      const auto* p = static_cast<const TInfoPuerta*>(pBicho->m_pInfoEspecial);
      if (!p) return false;
      // A door that is locked and pickable is decided here, for the pick alone, even if it also
      // has a padlock. The key is accepted only on a padlocked door that does not meet both of
      // these conditions.
      if (p->m_bCerradaConLlave && p->m_bForzable) return m_iModo == MODO_GANZUA;
      return p->m_bCandada && m_iModo == MODO_LLAVE;
    }
    case INFO_ESPECIAL_CAJA_FUERTE: {
      const TInfoCajaFuerte* c = InfoCajaFuerteDe(pBicho);
      return m_iModo == MODO_GANZUA && c && !c->bAbierta;
    }
    case INFO_ESPECIAL_CAJA: {
      const TInfoCaja* c = InfoCajaDe(pBicho);
      return m_iModo == MODO_GANZUA && c && c->bCerrada;
    }
    case INFO_ESPECIAL_PUERTA_SECTOR: {
      const TInfoPuertaSector* d = InfoPuertaSectorDe(pBicho);
      return m_iModo == MODO_GANZUA && d && (d->bBloqueada || d->bNoPasaNadie);
    }
    default: return false;
  }
}

int32_t CCursorGanzuaSimple::GetCursorGrafico(const TInfoPickVisor* pInfo, const CBicho* pActor) const {
  const IBicho* b = Apuntado(pInfo);
  const bool bValido = b && EsBichoValido(b, pActor);
  if (m_iModo == MODO_GANZUA) return bValido ? 93 : 94;
  if (m_iModo == MODO_LLAVE) return bValido ? 95 : 96;
  // Reached only with a mode other than the two known ones; the plain arrow is the answer after
  // the report.
  ASSERTGLOG(false, "Interfaz/CursorGanzuaSimple: tipo de cursor no contemplado en CCursorGanzuaSimple::GetCursorGrafico");
  return 0;
}

void CCursorGanzuaSimple::EvVisor_ClickEnMundo(const TEventoVisor* pEvento, CBicho* pActor) const {
  if (!pEvento || !pActor) return;
  const int32_t iCodigo = CodigoEvento(pEvento);
  const TInfoPickVisor* pInfo = pEvento->pPick;
  TOrdenUsuario o;
  if (iCodigo == EVI_RBUTTONUP) {
    o.eVerbo = V_DEJA_DE_IR;
  } else if (EsPulsacionIzquierda(iCodigo)) {
    IBicho* b = Apuntado(pInfo);
    if (b && EsBichoValido(b, pActor)) {
      // The target goes in before the verb is chosen. EsBichoValido has already matched it against
      // the mode, so the safe and box cases below need no mode test, and a sector door gets here
      // only with the pick.
      o.u.pBicho = b;
      switch (Tipo(b)) {
        case INFO_ESPECIAL_PUERTA:
        case INFO_ESPECIAL_PUERTA_SECTOR:
          if (m_iModo == MODO_GANZUA || m_iModo == MODO_LLAVE)
            o.eVerbo = m_iModo == MODO_GANZUA ? V_FUERZA_CERRADURA : V_ABRE_CON_LLAVE;
          else
            ASSERTGLOG(false, "Interfaz/CursorGanzuaSimple: tipo de cursor no contemplado en "
                              "CCursorGanzuaSimple::EvVisor_ClickEnMundo");
          break;
        case INFO_ESPECIAL_CAJA_FUERTE: o.eVerbo = V_ABRE_CAJA_FUERTE; break;
        case INFO_ESPECIAL_CAJA: o.eVerbo = V_FUERZA_CAJA; break;
        default: break;
      }
    } else {
      // Anything the tool cannot open becomes a walk to the pointed place. Without a pointed
      // sector the verb stays unset and EnviaOrden discards the order.
      OrdenAPunto(o, V_VETE_A_PUNTO, pInfo);
    }
    Corre(o, iCodigo);
  }
  EnviaOrden(o);
}

int32_t CCursorGanzuaSimple::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CursorLogicoSimple::grabacarga(bGraba, pStream) != 0) return 1;
  // On loading, this tests the byte the base call has just read, and on saving the one it has just
  // written. Both directions therefore agree on whether the mode follows, which keeps the stream
  // aligned.
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  c.I32(m_iModo);
  return c.Bien() ? 0 : 1;
}
