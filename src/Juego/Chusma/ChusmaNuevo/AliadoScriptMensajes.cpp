// The scripted ally's messages, its impacts and the parapet that may take them.
#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Choque.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/MismoMapa.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Modelo3DMundo.h"

namespace {

// These four types count as weapon shots: they alone wear the parapet down and make Impacto note
// an attacker.
bool TiroDeArma(int32_t iTipo) { return iTipo == 1 || iTipo == 4 || iTipo == 5 || iTipo == 6; }

// The item kind whose holder carries a bazooka.
constexpr int32_t ITEM_BAZOOKA = 37;
// How far in front of the unit the parapet stands.
constexpr float DISTANCIA_PARAPETO = 30.0f;
// The half width is in degrees to each side, so the posture parapet covers 170 degrees. With a
// limit of 3 it takes three shots and gives way on the fourth.
constexpr int32_t LIMITE_PARAPETO_POSTURA = 3, MEDIO_ANCHO_PARAPETO = 85;
// The parapet's figure is 8 deep, 36 wide and 22 high: the volume the scene culls it by.
constexpr float RADIO_PARAPETO = 18.0f, ALTURA_PARAPETO = 22.0f;

uint32_t Grados(int32_t iGrados) { return det::angle_from_degrees(double(iGrados)); }

}  // namespace

void CAliadoScript::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  // Past this guard the cases use m_pBicho without testing it again.
  if (!m_bActivo || !m_pBicho || m_uModo == MOD_MUERTO) return;
  switch (iMensaje) {
    case MSG_ORDEN_USUARIO: {
      const auto* pOrden = reinterpret_cast<const TOrdenUsuario*>(iParam);
      if (!pOrden) return;
      // The teleport goes before the state filter below, so none of those states can swallow it.
      if (pOrden->eVerbo == V_TELETRANSPORTATE_A_PUNTO) {
        Teletransporta(*pOrden);
        return;
      }
      if (m_uModo == MOD_INDEPENDIENTE) {
        const uint32_t e = GetEstadoIndep();
        // In these states a player order is dropped without a trace. The first test is a range, so
        // it depends on the order of the STI_MISIONERO values in the enum.
        if ((e >= STI_MISIONERO_ESPERANDO_A_QUE_ME_REGANEN && e <= STI_MISIONERO_YENDO_A_PUNTO_DE_CONFINAMIENTO) ||
            e == STI_DUVE_RETORCIENDOSE_DE_DOLOR || e == STI_DUVE_SIENDO_CURADO ||
            (e == STI_PRISIONERO && GetSubEstadoIndep() == SSTI_PRI_INACTIVO))
          return;
      }
      OrdenUsuario(*pOrden);
      return;
    }
    case MSG_ERES_IMPACTADO: {
      const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
      if (!m || !m->pImpacto || m_pBicho->EstaMuerto()) return;
      if (g_pJuego && g_pJuego->GetInvulnerable()) return;
      // An absorbed shot ends here: no attacker is noted and FL_IMPACTANDO stays as it was.
      // Invulnerability is tested earlier, so shots ignored for that reason do not wear the
      // parapet.
      if ((m_pBicho->m_uFlagsBicho & FL_APOSTADO) && ParapetoAbsorbe(*m)) return;
      Impacto(*m);
      return;
    }
    case MSG_COLISION_DINAMICA: {
      // The detector's contact record, which begins with the unit touched.
      const auto* pChoque = reinterpret_cast<const TChoque*>(iParam);
      if (pChoque) m_Sentidos.EvaluaBichoVisto(static_cast<CBicho*>(pChoque->m_pBicho));
      return;
    }
    case MSG_DIME_LO_QUE_HACES: {
      auto* r = reinterpret_cast<TRespuestaQueHaces*>(iParam);
      if (!r) return;
      const uint32_t e = GetEstadoIndep();
      // The answer is 3 with a unit as target, 4 with a target that holds no unit, and 0 when the
      // ally is neither posted nor shooting. Both targets are copied from m_Target15.
      const bool bApuntando =
          m_uModo == MOD_INDEPENDIENTE && (e == STI_APOSTADO || e == STI_APOSTADO_VENTANA || e == STI_DISPARANDO);
      r->iRespuesta = 0;
      if (bApuntando && m_Target15.GetBicho()) {
        r->iRespuesta = 3;
        r->TargetBicho = m_Target15;
      } else if (bApuntando) {
        r->iRespuesta = 4;
        r->TargetDummy = m_Target15;
      }
      return;
    }
    case MSG_DAME_TU_STRUCT_ESTADO_SCRIPT:
      // The caller receives a pointer to the live member, not a copy, so it is valid only as long
      // as this object.
      if (auto** pp = reinterpret_cast<CEstadoScript**>(iParam)) *pp = &m_EstadoScript;
      return;
    case MSG_EJECUTA_SCRIPT:
      if (m_uModo == MOD_INDEPENDIENTE && GetEstadoIndep() == STI_DUVE_RETORCIENDOSE_DE_DOLOR) return;
      // The 64-bit class mask is spread over two 32-bit words, the low half in word 0 and the high
      // half in word 1. The bits are cleared even when the request is null and nothing gets
      // launched.
      m_pBicho->m_uFlagsVisibilidad[0] &= ~uint32_t(m_uClasesVisto);
      m_pBicho->m_uFlagsVisibilidad[1] &= ~uint32_t(m_uClasesVisto >> 32);
      if (!m_pSigueScript || !iParam) return;
      m_pSigueScript->Lanza(reinterpret_cast<TPeticionScript*>(iParam), &m_EstadoScript);
      // The mode changes only if the launch really left a script to follow; otherwise the ally
      // carries on as it was.
      if (m_pSigueScript->TieneScript()) {
        m_au18[1] = 0;
        m_bScriptInterrumpido = 0;
        SetModo(MOD_SCRIPT);
        SalDeEstado();
        m_uEstadoScript = STS_EJECUTANDO_LINEAS_SCRIPT;
      }
      return;
    case MSG_ESTATE_QUIETO_Y_MIRAME:
      if (m_uTipoChusma == TCH_MISIONERO) EsperaRegano(reinterpret_cast<CBicho*>(iParam));
      return;
    case MSG_TE_ESTOY_REGANANDO:
      if (m_uTipoChusma == TCH_MISIONERO) SiendoReganado(reinterpret_cast<CBicho*>(iParam));
      return;
    case MSG_VE_A_PUNTO_DE_CONFINAMIENTO:
      if (m_uTipoChusma == TCH_MISIONERO) VeAPuntoDeConfinamiento();
      return;
    case MSG_TE_ESTOY_CURANDO:
      if (m_uModo == MOD_INDEPENDIENTE && GetEstadoIndep() == STI_DUVE_RETORCIENDOSE_DE_DOLOR) SiendoCurado();
      return;
    case MSG_MATA_AL_BICHO:
      MataABicho(reinterpret_cast<CBicho*>(iParam));
      return;
    case MSG_PUEDES_MATAR_AL_BICHO:
      // The byte becomes 1 under a script or when idle in independent mode, and 0 in every other
      // case, such as while carrying out an order.
      if (auto* pb = reinterpret_cast<uint8_t*>(iParam))
        *pb = (m_uModo == MOD_SCRIPT || (m_uModo == MOD_INDEPENDIENTE && GetEstadoIndep() == STI_HACIENDO_NADA)) ? 1 : 0;
      return;
    case MSG_TE_QUITO_BICHO:
    case MSG_TE_PONGO_BICHO: {
      auto* pObjeto = reinterpret_cast<CBicho*>(iParam);
      // The shooter must hear of the item first, because the ammunition test below asks it about
      // the new situation.
      m_Disparador.RecibeMensaje(iMensaje, pObjeto);
      if (pObjeto && pObjeto->m_eTipoInfoEspecial == ITEM_BAZOOKA) {
        // A bazooka without ammunition counts as none: the ally then stops looking for German
        // tanks, just as when the item is taken away.
        m_bBazooka = iMensaje == MSG_TE_PONGO_BICHO && m_Disparador.TieneMunicion() ? 1 : 0;
        m_Sentidos.SetAntiTanque(m_bBazooka != 0);
        if (m_bBazooka) m_uClasesBuscadas |= CL_TANKE_ALEMAN;
        else m_uClasesBuscadas &= ~CL_TANKE_ALEMAN;
      }
      m_uFlags |= FL_REVISA_ARMAS;
      return;
    }
    case MSG_TE_LIBERO:
      // The release is only flagged here, and only for a prisoner; the state itself does not
      // change in this message.
      if (m_uModo == MOD_INDEPENDIENTE && GetEstadoIndep() == STI_PRISIONERO) m_uFlags |= FL_LIBERANDO;
      return;
    case MSG_DEJAS_DE_SER_CONTROLABLE:
      m_uFlags |= FL_DEJA_DE_SER_CONTROLABLE;
      return;
    default:
      return;
  }
}

// Takes a hit that nothing stopped: it interrupts what the ally was doing, hands the hit to
// m_Muerte and raises FL_IMPACTANDO, which makes DespachaOrden refuse orders.
void CAliadoScript::Impacto(const TMensajeImpacto& m) {
  m_Disparador.EnfundaYa();
  SetSinAccion(false);
  if (TiroDeArma(m.pImpacto->iTipo)) {
    m_PosAtacante = {{m.x, m.y, m.z}, m.pSector};
    CBicho* pAtacante = dynamic_cast<CBicho*>(m.pOrigen);
    // When the shot's origin is missing or is not a unit, the ally's own unit stands in, so
    // m_pAtacante is not null after a weapon shot.
    m_pAtacante = pAtacante ? pAtacante : m_pBicho;
    m_uFlags |= FL_AVISA_IMPACTO;
    m_Sentidos.AnotaImpacto(m_PosAtacante, m_pAtacante);
  }
  m_Vigilador.Suspende();
  m_Muerte.RecibeImpacto(&m);
  m_uFlags |= FL_IMPACTANDO;
}

// ---- Parapet ----

bool CAliadoScript::ParapetoAbsorbe(const TMensajeImpacto& m) {
  // A broken parapet stops nothing, and impacts other than weapon shots pass through without being
  // counted.
  if (m_bParapetoRoto || !TiroDeArma(m.pImpacto->iTipo)) return false;
  TParapeto& p = m_Parapeto;
  int32_t* piContador = nullptr;
  if (p.uModo & TParapeto::MODO_POR_MAPA) {
    // The attacker's sector comes from its dummy if that has one, then from the origin unit, and
    // last from the message itself.
    const CSector* pSectorAtacante = m.pDummy && m.pDummy->m_Pos.pSector ? m.pDummy->m_Pos.pSector
                                     : m.pOrigen && m.pOrigen->m_Pos.pSector ? m.pOrigen->m_Pos.pSector
                                                                             : m.pSector;
    const CSector* pMio = m_pBicho->m_pDummy ? m_pBicho->m_pDummy->m_Pos.pSector : m_pBicho->m_Pos.pSector;
    // In this mode direction does not matter: the shot is stopped only if attacker and ally stand
    // on the same map.
    if (p.iContadorA > p.iLimite || !MismoMapaSectores(pSectorAtacante, pMio)) return false;
    piContador = &p.iContadorA;
  } else if (p.uModo & TParapeto::MODO_POR_RUMBO) {
    if (p.iContadorB > p.iLimite) return false;
    const TVector3& a = m_pBicho->m_Pos.vPos;
    const uint32_t aRumbo = det::angle_from_atan2(double(m.y - a.y), double(m.x - a.x));
    // With centre 10 and half widths of 85 the sector starts at -75, that is 285, and is 170 wide.
    // A shot from 350 lies 65 past the start and is stopped; one from 120 lies 195 past it and
    // gets through.
    const uint32_t aDesde = Grados(p.iCentro - p.iMedioIzq);
    // Unsigned angles wrap, so a sector through zero needs no special case.
    const uint32_t uAncho = Grados(p.iMedioIzq + p.iMedioDer);
    if (aRumbo - aDesde > uAncho) return false;
    piContador = &p.iContadorB;
  } else {
    GLOG("ERR: ASSERT 0: ERR: ALIADOSCRPT: %s -> CONFIGURACION DE PARAPETO INCORRECTA\n", m_pBicho->m_szToken);
    return false;
  }
  // The shot is counted before the comparison, so the one that exceeds the limit breaks the
  // parapet and still hits the ally.
  ++*piContador;
  if (*piContador <= p.iLimite) {
    GLOG("INF: Chusma %s: el parapeto para el disparo %d\n", m_pBicho->m_szToken, *piContador);
    return true;
  }
  m_pObjParapeto.reset();
  m_bParapetoRoto = 1;
  GLOG("INF: Chusma %s: el parapeto se rompe al disparo %d\n", m_pBicho->m_szToken, *piContador);
  return false;
}

// Reads scenario, position and angle from m_Parapeto, which must be filled in beforehand. If Init
// fails no new figure is kept, yet shots are still absorbed, since ParapetoAbsorbe does not look
// at the figure.
void CAliadoScript::CreaObjetoParapeto() {
  auto p = std::make_unique<CModelo3DMundo>();
  if (p->Init(m_Parapeto.iEscenario, "parapeto.abi", "BASE", 2, false) != 0) return;
  p->SetCilindro(RADIO_PARAPETO, ALTURA_PARAPETO);
  p->SetPosicion(m_Parapeto.vPos.x, m_Parapeto.vPos.y, m_Parapeto.vPos.z);
  p->SetAngulo(m_Parapeto.aAngulo);
  m_pObjParapeto = std::move(p);
}

// The unit is marked as posted even when the parapet is already broken; it then has the posture
// but no protection.
void CAliadoScript::PonParapetoPostura() {
  if (!m_pBicho) return;
  m_pBicho->m_uFlagsBicho |= FL_APOSTADO;
  if (m_bParapetoRoto) return;
  TParapeto& p = m_Parapeto;
  // Starting from a fresh record also sets the shot counters back.
  p = TParapeto{};
  p.uModo = TParapeto::MODO_POR_RUMBO | 1;
  p.iLimite = LIMITE_PARAPETO_POSTURA;
  // Centre and position are taken from the unit at this moment, so a later turn does not carry the
  // parapet along.
  p.iCentro = det::to_int32(det::degrees_from_angle(m_pBicho->m_aAngulo));
  p.iMedioIzq = p.iMedioDer = MEDIO_ANCHO_PARAPETO;
  p.iEscenario = m_pBicho->m_iEscenario;
  p.aAngulo = m_pBicho->m_aAngulo;
  float c = 1.0f, s = 0.0f;
  det::cos_sin_float(p.aAngulo, c, s);
  // The figure stands 30 units ahead: facing angle 0 gives x + 30 and the same y.
  p.vPos = {m_pBicho->m_Pos.vPos.x + DISTANCIA_PARAPETO * c, m_pBicho->m_Pos.vPos.y + DISTANCIA_PARAPETO * s,
            m_pBicho->m_Pos.vPos.z};
  CreaObjetoParapeto();
}

// Window cover works by map instead of by bearing and creates no figure of its own.
void CAliadoScript::PonParapetoVentana(CBicho* pVentana) {
  if (!m_pBicho) return;
  m_pBicho->m_uFlagsBicho |= FL_APOSTADO;
  if (m_bParapetoRoto) return;
  m_Parapeto = TParapeto{};
  m_Parapeto.uModo = TParapeto::MODO_POR_MAPA | 1;
  m_Parapeto.pVentana = pVentana;
}

void CAliadoScript::QuitaParapeto() {
  m_pObjParapeto.reset();
  // The broken mark outlives the removal, so taking cover again does not bring a new parapet.
  const bool bRoto = m_bParapetoRoto != 0;
  m_Parapeto = TParapeto{};
  m_bParapetoRoto = bRoto ? 1 : 0;
  if (m_pBicho) m_pBicho->m_uFlagsBicho &= ~FL_APOSTADO;
}
