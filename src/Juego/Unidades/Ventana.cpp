// The window's set-up from mission data, binding, its published record, tick and messages.
#include "Juego/Unidades/Ventana.h"

#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/ServiciosComponentes.h"
#include "Juego/Unidades/UtilesTransfer.h"
#include "Utils/ParametrosGlobales.h"

namespace {
bool PresenteVentana(const CMsb* p, const char* szClave) { return p && p->GetTagged(szClave) != nullptr; }
uint32_t AnguloDe(const CMsb& n, const char* szClave) { return det::angle_from_degrees(n.GetFloatDef(szClave, 0.0f)); }
}  // namespace

// ---- TInfoVentana ----

TInfoVentana* TInfoVentana::Hermana() const {
  // The type tag is tested before the cast, because m_pInfoEspecial may belong to another kind of
  // unit. A sister already released by Desliga has tag 0 and so counts as absent.
  if (!m_pHermana || m_pHermana->m_eTipoInfoEspecial != INFO_ESPECIAL_VENTANA) return nullptr;
  return static_cast<TInfoVentana*>(m_pHermana->m_pInfoEspecial);
}

// A window is closed when either side of the pair is blocked or sealed, so both sides give the
// same answer once each names the other as sister.
bool TInfoVentana::EstaBloqueada() const {
  const auto cerrada = [](const TInfoVentana* p) { return p && (p->m_bBloqueada || p->m_bSellada); };
  return cerrada(this) || cerrada(Hermana());
}

// Blocks the pair as one and takes both units out of SELE. It returns at once when either side is
// already blocked or sealed.
void TInfoVentana::Bloquea() {
  if (EstaBloqueada()) return;
  m_bBloqueada = 1;
  if (g_pMundo && m_pPropia) g_pMundo->SacaBichoDeListas(m_pPropia, FL_LISTA_SELE);
  if (TInfoVentana* h = Hermana()) {
    h->m_bBloqueada = 1;
    if (g_pMundo) g_pMundo->SacaBichoDeListas(m_pHermana, FL_LISTA_SELE);
  }
}

void TInfoVentana::Desbloquea() {
  if (!EstaBloqueada()) return;
  m_bBloqueada = 0;
  if (g_pMundo && m_pPropia) g_pMundo->MeteBichoEnListas(m_pPropia, FL_LISTA_SELE);
  if (TInfoVentana* h = Hermana()) {
    h->m_bBloqueada = 0;
    if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pHermana, FL_LISTA_SELE);
  }
}

bool TInfoVentana::PuedeDesenrollarEscala() const {
  return m_bPuedeDesenrollarEscala && m_EscalaPie.pSector && m_EscalaPie.pSector->EsTransitable();
}

// Without its own unit the outputs keep the caller's values. The heading is the unit's, turned by
// half of the 32-bit range.
void TInfoVentana::GetPosAnte(TVector3& vPos, CSector*& pSector, uint32_t& aAngulo) const {
  if (!m_pPropia) return;
  vPos = m_pPropia->m_Pos.vPos;
  pSector = m_pPropia->m_Pos.pSector;
  aAngulo = m_pPropia->m_aAngulo + 0x80000000u;
}

void TInfoVentana::GetPosEmpiezaSalto(TVector3& vPos, CSector*& pSector, uint32_t& aAngulo) const {
  if (!m_pPropia) return;
  aAngulo = m_pPropia->m_aAngulo + 0x80000000u;
  TrazaDesdeVentana(m_vEmpiezaSalto.x, m_vEmpiezaSalto.y, vPos, pSector);
}

void TInfoVentana::GetPosEmpiezaSaltoAnim(const CBicho* pBicho, TVector3& vPos, CSector*& pSector,
                                          uint32_t& aAngulo) const {
  if (!m_pPropia) return;
  // The jump's first sequence carries the unit forward: it starts that far back.
  static int32_t s_iSaltoT1 = -1;
  // Shared by all windows; a negative answer is not kept, so the next call searches again.
  if (s_iSaltoT1 < 0) s_iSaltoT1 = BuscaSecuenciaGlobal("SALTO_VENTANA_T1", true);
  int32_t aDesp = 0;
  float fAvance = 0.0f, fAltura = 0.0f;
  if (pBicho && s_iSaltoT1 >= 0) pBicho->Anim_GetPosRelGen(s_iSaltoT1, aDesp, fAvance, fAltura);
  aAngulo = m_pPropia->m_aAngulo + 0x80000000u;
  float c = 0.0f, sn = 0.0f;
  det::cos_sin_float(aAngulo, c, sn);
  // Steps back against the heading: a start at (10, 4), an advance of 1.5 and a heading with c = 1
  // and sn = 0 give (8.5, 4).
  TrazaDesdeVentana(m_vEmpiezaSalto.x - fAvance * c, m_vEmpiezaSalto.y - fAvance * sn, vPos, pSector);
}

// The point walked to from the window unit's position: where the walk stops when it stops early,
// at the floor of the sector reached.
void TInfoVentana::TrazaDesdeVentana(float x, float y, TVector3& vPos, CSector*& pSector) const {
  const TVector3& a = m_pPropia->m_Pos.vPos;
  TVector3 p{x, y, a.z};
  CSector* s = m_pPropia->m_Pos.pSector;
  TVector3 parada = p;
  CSector* pParada = s;
  if (!TrazaLineaTransitable(a, p, s, 0.0f, 0.0f, &pParada, &parada)) p = parada;
  pSector = pParada;
  vPos = {p.x, p.y, pParada ? pParada->GetAltura(p.x, p.y) : p.z};
}

Fachada* TInfoVentana::GetFachada() const {
  return g_ServiciosGrabacarga.pMundo ? g_ServiciosGrabacarga.pMundo->GetFachada(m_iFachada) : nullptr;
}

// ---- Life cycle ----

C_Ventana::~C_Ventana() {
  m_Recientes.clear();
  m_Info.m_UsuariosRecientes.clear();
}

void C_Ventana::ReiniciaMiembros() {
  m_szCable[0] = m_szCanalon[0] = '\0';
  m_bClonar = m_bMirarDesdeClon = m_bColarseDesdeClon = m_bEnListaVisi = m_bSacarDeVisi = 0;
  m_iTicksInteresante = 0;
  m_iTicksInteresanteMax = TICKS_INTERESANTE_POR_DEFECTO;
  m_iMejorAnguloClon = 0;
  // Assigned in place, so the address that Publica hands out stays valid. It also resets
  // m_pPropia, which Liga fills, so Init has to run before Liga.
  m_Info = TInfoVentana();
  m_Recientes.clear();
  m_pClon = nullptr;
}

// Relies on Init having set m_bSinPasa and m_iEscenarioDestino already, since the sectors are
// looked up in that scenario and the flag decides which text is read.
void C_Ventana::LeeSalto(const CMsb& n) {
  m_Info.m_wUsos |= USO_SALTAR;
  if (PresenteVentana(&n, "XYZ_EMPIEZA_SALTO")) {
    n.GetVector3Def("XYZ_EMPIEZA_SALTO", m_Info.m_vEmpiezaSalto, 0, 0, 0);
    m_Info.m_bTieneEmpiezaSalto = 1;
  }
  if (PresenteVentana(&n, "XYZ_SALTO")) {
    n.GetVector3Def("XYZ_SALTO", m_Info.m_vSalto, 0, 0, 0);
    m_Info.m_pSectorSalto = SectorDeEscenario(m_Info.m_iEscenarioDestino, m_Info.m_vSalto);
  }
  const bool bCanalon = PresenteVentana(&n, "POS_CANALON");
  if (bCanalon) {
    n.GetVector3Def("POS_CANALON", m_Info.m_vPosCanalon, 0, 0, 0);
    m_Info.m_pSectorCanalon = SectorDeEscenario(m_Info.m_iEscenarioDestino, m_Info.m_vPosCanalon);
    // Without PASA, CABLE fills m_szCanalon here and the next step leaves m_szCable empty; with
    // PASA, CANALON fills m_szCanalon and CABLE, if present, m_szCable.
    n.GetStringDef(m_Info.m_bSinPasa ? "CABLE" : "CANALON", m_szCanalon, sizeof m_szCanalon, "");
  }
  if (PresenteVentana(&n, "CABLE") && (!m_Info.m_bSinPasa || !bCanalon))
    n.GetStringDef("CABLE", m_szCable, sizeof m_szCable, "");
}

int32_t C_Ventana::Init(const CMsb* pMsb) {
  ReiniciaMiembros();
  const int32_t iBase = CComportamiento::Init(pMsb);
  if (iBase != 0) return iBase;
  if (!pMsb) return iBase;
  const CMsb& n = *pMsb;
  if (const CMsb* pPos = n.GetTagged("POS")) {
    LeeDestino(*pPos, "<C_Ventana>", m_Info.m_vDestino, m_Info.m_pSectorDestino, m_Info.m_iEscenarioDestino,
               m_Info.m_bTieneDestino);
    // By default the jump ends at the destination; LeeSalto replaces both values when XYZ_SALTO is
    // present.
    m_Info.m_vSalto = m_Info.m_vDestino;
    m_Info.m_pSectorSalto = m_Info.m_pSectorDestino;
    m_Info.m_iAnguloDestino = static_cast<int32_t>(AnguloDe(n, "ANGULO"));
    if (PresenteVentana(pMsb, "MEJOR_ANGULO")) {
      m_Info.m_iMejorAngulo = static_cast<int32_t>(AnguloDe(n, "MEJOR_ANGULO"));
      m_Info.m_bTieneMejorAngulo = 1;
    }
  }
  // All three keys are required, so m_bTieneMarco stands for both points and a height; a partial
  // frame is ignored.
  if (const CMsb* pMarco = n.GetTagged("MARCO_VENTANA");
      pMarco && PresenteVentana(pMarco, "MARCO_P1") && PresenteVentana(pMarco, "MARCO_P2") && PresenteVentana(pMarco, "ALTURA_MARCO")) {
    m_Info.m_bTieneMarco = 1;
    m_Info.m_fAlturaMarco = pMarco->GetFloatDef("ALTURA_MARCO", 1.0f);
    pMarco->GetVector3Def("MARCO_P1", m_Info.m_vMarcoP1, 0, 0, 0);
    pMarco->GetVector3Def("MARCO_P2", m_Info.m_vMarcoP2, 0, 0, 0);
  }
  if (PresenteVentana(pMsb, "POS_REF_ASOMADO")) {
    n.GetVector3Def("POS_REF_ASOMADO", m_Info.m_vPosAsomado, 0, 0, 0);
    m_Info.m_bTienePosAsomado = 1;
  }
  m_bClonar = n.GetBoolDef("CLONAR", false);
  if (m_bClonar) {
    m_iMejorAnguloClon = static_cast<int32_t>(AnguloDe(n, "MEJOR_ANGULO_CLON"));
    m_bMirarDesdeClon = n.GetBoolDef("SE_PUEDE_MIRAR_DESDE_CLON", false);
    m_bColarseDesdeClon = n.GetBoolDef("PUEDEN_COLARSE_DESDE_CLON", false);
  }
  m_Info.m_bPuedeDesenrollarEscala = n.GetBoolDef("PUEDE_DESENROLLAR_ESCALA", true);
  const bool bPasa = PresenteVentana(pMsb, "PASA");
  m_Info.m_bSinPasa = bPasa ? 0 : 1;
  // A window without PASA can always be looked through; one with PASA needs the MIRA key.
  if (!bPasa || PresenteVentana(pMsb, "MIRA")) m_Info.m_wUsos |= USO_MIRAR;
  m_Info.m_bSinDummy = n.GetBoolDef("SIN_DUMMY", true);
  m_Info.m_wUsos |= USO_PASAR;
  m_Info.m_bSoloCanijos = n.GetBoolDef("SOLO_CANIJOS", false);
  m_Info.m_bColarse = n.GetBoolDef("COLARSE", false);
  if (PresenteVentana(pMsb, "SALTA")) LeeSalto(n);
  if (g_pParametrosGlobales && g_pParametrosGlobales->EstaCargado()) {
    const int32_t i = g_pParametrosGlobales->FindDatoPorNombre("TICKS_VENTANA_INTERESANTE_GRANADEROS");
    // A loaded table without this entry gives 0, and Run does not count down from 0: the interest
    // flag then stays until PonInteresante(false). Without a loaded table the default from
    // ReiniciaMiembros holds.
    m_iTicksInteresanteMax = i >= 0 ? g_pParametrosGlobales->GetDato(i).iValor : 0;
  }
  m_Info.m_pSectorAterrizaje = nullptr;
  return iBase;
}

void C_Ventana::Publica() {
  m_pBicho->m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  m_pBicho->m_pInfoEspecial = &m_Info;
}

// Binds the window to its unit and makes it known: registered in the scenario, record published,
// flags set. The looking and jumping flags follow from the uses that Init collected, so Init must
// have read the mission data by now.
int32_t C_Ventana::Liga(CBicho* pBicho) {
  CComportamiento::Liga(pBicho);  // its refusal changes nothing here
  if (!m_pBicho) return 0;
  ApuntaTransferEnEscenario(m_pBicho, false);
  Publica();
  m_pBicho->m_uFlagsVisibilidad[0] |= FV_TRANSFER;
  m_Info.m_pPropia = m_pBicho;
  m_pBicho->m_uFlagsUsable |= FU_TRANSFER_APUNTAR;
  if (m_Info.TieneUso(USO_MIRAR)) m_pBicho->m_uFlagsUsable |= FU_TRANSFER_MIRAR;
  if (m_Info.TieneUso(USO_SALTAR)) m_pBicho->m_uFlagsUsable |= FU_TRANSFER_SALTAR;
  return 0;
}

// Undoes Liga in a way the sister can see: with the tag and pointer cleared, its Hermana answers
// null. The base call comes last because the steps before it need m_pBicho.
void C_Ventana::Desliga() {
  if (m_pBicho) {
    BorraTransferDeEscenario(m_pBicho, false);
    m_pBicho->m_eTipoInfoEspecial = 0;
    m_pBicho->m_pInfoEspecial = nullptr;
    m_pBicho->m_uFlagsUsable = 0;
    m_pBicho->m_uFlagsVisibilidad[0] &= ~FV_TRANSFER;
  }
  CComportamiento::Desliga();
}

// The record is held by address, which means nothing in another run, so it is set anew after
// loading.
void C_Ventana::PostCarga() {
  if (m_pBicho) Publica();
}

// ---- Tick and messages ----

void C_Ventana::SaleDeVisiSiToca() {
  // The request stays pending until both reasons to be listed have ended, recent users and
  // interest.
  if (!m_bSacarDeVisi || !m_Recientes.empty() || m_iTicksInteresante != 0) return;
  if (g_pMundo && m_pBicho) g_pMundo->SacaBichoDeListas(m_pBicho, FL_LISTA_VISI);
  m_bSacarDeVisi = m_bEnListaVisi = 0;
}

void C_Ventana::Run() {
  if (!m_Recientes.empty()) {
    for (size_t i = 0; i < m_Recientes.size();) {
      // A user enters with age 0, is counted up for EDAD_MAXIMA_USUARIO ticks and is dropped on
      // the following one.
      if (m_Recientes[i].iEdad >= EDAD_MAXIMA_USUARIO) {
        std::vector<CBicho*>& l = m_Info.m_UsuariosRecientes;
        for (auto it = l.begin(); it != l.end(); ++it)
          if (*it == m_Recientes[i].pBicho) {
            l.erase(it);
            break;
          }
        // The next entry slides into index i, so i is not advanced. Both lists lose the unit
        // together.
        m_Recientes.erase(m_Recientes.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      ++m_Recientes[i++].iEdad;
    }
    if (m_Recientes.empty() && m_bEnListaVisi) m_bSacarDeVisi = 1;
  }
  if (m_iTicksInteresante > 0 && --m_iTicksInteresante == 0) {
    if (m_pBicho) m_pBicho->m_uFlagsVisibilidad[1] &= ~FV2_INTERESANTE_GRANADERO;
    // The interest is gone: the unit leaves VISI too once no recent user keeps it there.
    if (m_bEnListaVisi) m_bSacarDeVisi = 1;
  }
  SaleDeVisiSiToca();
}

// Marking again restarts the full countdown. Withdrawal only requests leaving VISI;
// SaleDeVisiSiToca does it from Run, since recent users may still need the entry.
void C_Ventana::PonInteresante(bool bInteresante) {
  if (!m_pBicho) return;
  if (bInteresante) {
    m_pBicho->m_uFlagsVisibilidad[1] |= FV2_INTERESANTE_GRANADERO;
    m_iTicksInteresante = m_iTicksInteresanteMax;
    if (!m_bEnListaVisi) {
      if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pBicho, FL_LISTA_VISI);
      m_bEnListaVisi = 1;
    }
    return;
  }
  m_pBicho->m_uFlagsVisibilidad[1] &= ~FV2_INTERESANTE_GRANADERO;
  m_iTicksInteresante = 0;
  if (m_bEnListaVisi) m_bSacarDeVisi = 1;
}

void C_Ventana::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  auto* pParam = reinterpret_cast<CBicho*>(iParam);
  switch (iMensaje) {
    case MSG_VENTANA_ATRAVESADA: {
      if (!pParam) break;
      // A second crossing just renews the age. Each user therefore appears once in both lists, and
      // Run may stop at the first match when it erases.
      for (TReciente& r : m_Recientes)
        if (r.pBicho == pParam) {
          r.iEdad = 0;
          return;
        }
      if (m_Recientes.empty() && !m_bEnListaVisi) {
        if (g_pMundo && m_pBicho) g_pMundo->MeteBichoEnListas(m_pBicho, FL_LISTA_VISI);
        m_bEnListaVisi = 1;
      }
      m_Recientes.push_back({0, pParam});
      m_Info.m_UsuariosRecientes.push_back(pParam);
      break;
    }
    case MSG_SET_HERMANO:
      // The sister must already have been published by its own Liga, or it is rejected here as not
      // being a window.
      if (!pParam || pParam->m_eTipoInfoEspecial != INFO_ESPECIAL_VENTANA) {
        GLOG("ERR: <C_Ventana> %s: la hermana %s no es una ventana\n", m_pBicho ? m_pBicho->m_szToken : "",
             pParam ? pParam->m_szToken : "(null)");
        break;
      }
      m_Info.m_pHermana = pParam;
      break;
    case MSG_TE_ABRO_CON_SOPLETE:
      // Both sides lose the seal, since EstaBloqueada would still report the pair closed with one
      // of them left.
      m_Info.m_bSellada = 0;
      if (TInfoVentana* h = m_Info.Hermana()) h->m_bSellada = 0;
      break;
    case MSG_VENTANA_ERES_INTERESANTE_PARA_GRANADERO:
      PonInteresante(true);
      break;
    case MSG_VENTANA_DEJAS_DE_SER_INTERESANTE_PARA_GRANADERO:
      PonInteresante(false);
      break;
    default:
      break;
  }
}
