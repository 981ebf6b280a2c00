/*
 * Drives a rail vehicle by passing orders to a route set and firing messages to the vehicle. Init
 * builds the route set, and the message that the driver has entered a cabin binds it to the
 * vehicle and places that on its rails. The first Run starts the route; later ones advance it and
 * let Vigila brake or resume according to what is seen. m_bFuncionando gates Run: a good Init sets
 * it, and an impact that takes the last life clears it.
 */
#include "Juego/Comportamientos/ComporConductorRailes.h"

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/RutasGrafo.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/UtilesCompor/MotorRailes.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

CComporConductorRailes::CComporConductorRailes() = default;

CComporConductorRailes::~CComporConductorRailes() { Desactiva(); }

void CComporConductorRailes::Limpia() {
  m_pRutas.reset();
  m_bPrimerTick = 1;
  m_aBarrido = 0;
  m_bEnfrentado = 0;
  m_bFuncionando = 0;
}

void CComporConductorRailes::Desactiva() {
  if (!m_bActivo) return;
  m_pRutas.reset();
  CComportamiento::Desactiva();
}

int32_t CComporConductorRailes::Init(const CMsb* pMsb) {
  Desactiva();
  Limpia();
  const CMsb* pRutas = pMsb ? pMsb->GetTagged("RUTAS") : nullptr;
  if (CComportamiento::Init(pMsb) == 0 && pRutas) {
    m_pRutas = std::make_unique<RutasGrafo>();
    if (m_pRutas->Init(pRutas) == 0) {
      m_bFuncionando = 1;
      return 0;
    }
  }
  // Reached when the base fails, RUTAS is missing or the routes are not valid, so each of these
  // ends inactive and without a route set.
  GLOG("ERR: CComporConductorRailes: sin RUTAS validas\n");
  CComportamiento::Desactiva();
  m_pRutas.reset();
  return 1;
}

int32_t CComporConductorRailes::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  if (m_pBicho) {
    m_pBicho->m_iTipoTraza = 3;  // ALEMAN
    m_pBicho->m_iTipoTrazaAux = 1;
  }
  return 0;
}

void CComporConductorRailes::Desliga() {
  CComportamiento::Desliga();
  if (m_pRutas) m_pRutas->Desliga();
}

CBicho* CComporConductorRailes::Vehiculo() const { return m_pBicho ? m_pBicho->m_pHabitaculoDentro : nullptr; }

// Needs the driver in a cabin and a motor of the MotorRailes type; any other vehicle stays where
// it is.
void CComporConductorRailes::ColocaEnRailes(CBicho* pVehiculo) {
  Motor* pMotor = pVehiculo ? pVehiculo->m_pMotor : nullptr;
  if (!m_pBicho || !m_pBicho->m_pHabitaculoDentro || !pMotor || pMotor->m_iTipoMotor != MotorRailes::TIPO_MOTOR)
    return;
  // With no route to give a start, the motor gets the vehicle's own position and angle to find its
  // rails.
  if (m_pRutas->GetNumRutas() == 0) {
    pMotor->SetPosRailesAsoc(pVehiculo->m_Pos.vPos, pVehiculo->m_Pos.pSector, pVehiculo->m_aAngulo);
    return;
  }
  // The start is the first node of route 0: its edge id is looked up in the graph of that route's
  // scenario, and fT gives the place on the edge.
  const RutasGrafo::TNodoRecorrido* pNodo = m_pRutas->GetNodo(0, 0);
  CGrafoRuta* pGrafo = g_pMundo && g_pMundo->m_pGrafosRutas
                           ? g_pMundo->m_pGrafosRutas->BuscaGrafo(m_pRutas->m_Rutas[0].iEscenario)
                           : nullptr;
  TAristaRuta* pArista = pGrafo && pNodo ? pGrafo->BuscaArista(pNodo->iIdArista) : nullptr;
  if (!pArista) {
    GLOG("ERR: CComporConductorRailes: la ruta 0 de %s no empieza en una arista conocida\n", m_pBicho->m_szToken);
    return;
  }
  pMotor->SetPosRailes(reinterpret_cast<intptr_t>(pArista), pNodo->fT, m_pRutas->GetSentidoInicial(0));
}

void CComporConductorRailes::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_bActivo || !m_pRutas) return;
  switch (iMensaje) {
    case MSG_MUERTE:
    case MSG_CALAVERA: m_pRutas->Para(); break;
    case MSG_ERES_IMPACTADO: Impacto(iParam); break;
    case MSG_PASAJERO_RECIENENTRADO_POST_CARGA: {
      auto* pVehiculo = reinterpret_cast<CBicho*>(iParam);
      // A route set that already has a vehicle is left alone, so a repeated message does not put
      // the vehicle back at the start.
      if (!m_pRutas->GetBicho() && pVehiculo && m_pRutas->Liga(pVehiculo) == 0) ColocaEnRailes(pVehiculo);
      break;
    }
    default: break;
  }
}

// Mode 0 takes its amount from the life, modes 2 and 3 kill outright, and other modes are logged
// without harm. Life does not stay below zero: 30 less a hit of 50 gives -20, which becomes 0.
void CComporConductorRailes::Impacto(intptr_t iParam) {
  const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
  if (!m || !m->pImpacto || !m_pBicho) return;
  switch (m->pImpacto->iModo) {
    case 0: m_pBicho->m_iVida -= m->pImpacto->iCantidad; break;
    case 2:
    case 3: m_pBicho->m_iVida = 0; break;
    default:
      GLOG("INF: Existen nuevos tipos de impacto no contemplados, contemplar en %s, linea %d\n",
           "Juego/Comportamientos/ComporConductorRailes.cpp", 351);
      break;
  }
  if (m_pBicho->m_iVida <= 0) {
    m_pBicho->m_iVida = 0;
    m_bFuncionando = 0;
  }
}

void CComporConductorRailes::Run() {
  if (!m_bActivo || !m_bFuncionando || !m_pRutas || !m_pBicho) return;
  if (m_bPrimerTick) {
    m_bPrimerTick = 0;
    m_pRutas->SigueRuta(int32_t(0));
    if (m_pBicho->m_pVista) m_pBicho->m_pVista->m_auPuedeVer[0] |= VE_ALIADO | VE_HAB_ALIADO;
    return;
  }
  m_pRutas->Run();
  // Covers life lost by other means than Impacto, which clears m_bFuncionando and so keeps Run
  // from getting here.
  if (m_pBicho->m_iVida <= 0) m_pRutas->Para();
  Vigila();
}

// Acts on changes, with m_bEnfrentado as memory. When the seen list goes from empty to filled, the
// vehicle brakes and gets one firing order for each unit then in it; units that appear later get
// none until the list has been empty again.
void CComporConductorRailes::Vigila() {
  Vista* pVista = m_pBicho->m_pVista;
  CBicho* pVehiculo = Vehiculo();
  const auto* pVistos = pVista ? pVista->GetVistos() : nullptr;
  if (pVistos && pVistos->Num() > 0) {
    if (!m_bEnfrentado) {
      m_bEnfrentado = 1;
      m_pRutas->Frena();
      for (int32_t i = 0; i < pVistos->Num(); ++i) {
        const CBicho* pVisto = (*pVistos)[i].ref.Get();
        if (!pVisto || !pVehiculo) continue;
        TVector3 v = pVisto->m_Pos.vPos;
        // The message carries the address of a local copy, which is gone after this pass of the
        // loop.
        pVehiculo->RecibeMensaje(MSG_PILOTO_DISPARA_PUNTO, reinterpret_cast<intptr_t>(&v));
      }
    }
  } else if (m_bEnfrentado) {
    m_bEnfrentado = 0;
    m_pRutas->Reanuda();
    if (pVehiculo) pVehiculo->RecibeMensaje(MSG_PILOTO_ABORTA_DISPARO, 0);
  }
  if (pVista && !m_bEnfrentado) {
    pVista->SetAnguloCabeza(m_aBarrido);
    // The unsigned angle wraps by itself: 72 steps make one turn, 40 units short of 2^32. During
    // an engagement it stands still, and the sweep goes on from there.
    m_aBarrido += PASO_BARRIDO;
  }
}

void CComporConductorRailes::DebugInfo(DebugTraceList* pTraza) {
  if (pTraza) pTraza->AddEntry("CComporConductorRailes: ", "GENERAL", "");
}

int32_t CComporConductorRailes::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Limpia();
  if (CComportamiento::grabacarga(bGraba, pStream) != 0) return 1;
  if (!m_bActivo) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  uint32_t uRutas = m_pRutas ? 1 : 0;
  c.U32(uRutas);
  bool bBien = c.Bien();
  if (bBien && !bGraba && uRutas) m_pRutas = std::make_unique<RutasGrafo>();
  if (bBien && m_pRutas) bBien = m_pRutas->grabacarga(bGraba, pStream) == 0;
  // A failed presence word or route set ends here. The route set is dropped before deactivating,
  // so no half-read routes remain.
  if (!bBien) {
    GLOG("ERR: CComporConductorRailes: rutas guardadas no validas\n");
    m_pRutas.reset();
    CComportamiento::Desactiva();
    return 1;
  }
  CCampoGrabacarga d(bGraba, pStream);
  // Saving and loading share this line, so its order is the layout of the record.
  d.Byte(m_bPrimerTick), d.U32(m_aBarrido), d.Byte(m_bEnfrentado), d.Byte(m_bFuncionando);
  if (!d.Bien()) {
    m_pRutas.reset();
    CComportamiento::Desactiva();
    return 1;
  }
  return 0;
}
