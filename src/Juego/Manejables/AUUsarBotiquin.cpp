#include "Juego/Manejables/AUUsarBotiquin.h"

#include <algorithm>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"
#include "Utils/ParametrosGlobales.h"

namespace {

constexpr int32_t kManejoJunto = 2;  // the handling-point kind beside the patient

constexpr const char* kNombresEstadoBotiquin[] = {"ST_INACTIVO",       "ST_YENDO_HASTA_BICHO", "ST_LEVANTANDOSE",
                                          "ST_ACUCLILLANDOSE", "ST_CURANDO",           "ST_INCORPORANDOSE",
                                          "ST_VOLVIENDO_POSTURA_ANT", "ST_GIRANDO_PARA_CURAR"};

// A named integer of the global parameters; 0 with a warning when it is missing, so that a bad
// table heals nothing instead of reading outside the table.
int32_t ValorNombrado(const char* szNombre) {
  const CParametrosGlobales* t = g_pParametrosGlobales;
  const int32_t i = t ? t->FindDatoPorNombre(szNombre) : -1;
  if (i >= 0) return t->GetDato(i).iValor;
  GLOG("WAR: AUUsarBotiquin: falta el dato %s en PARGLOBAL.DAT; no cura\n", szNombre);
  return 0;
}

// A used-up item leaves its holder's container and the world.
void Retira(CBicho* pObjeto) {
  if (!pObjeto) return;
  if (auto* pDueno = dynamic_cast<CBicho*>(pObjeto->m_pContenidoEn)) pDueno->SacaDeContenedor(pObjeto);
  pObjeto->SetVisible(false);
  if (g_pMundo) g_pMundo->SacaBicho(pObjeto);
}

// The doses left in a kit; a kit that cannot say has none.
int32_t DosisDe(CBicho* pKit) {
  int32_t iUsos = 0;
  bool b = false;
  if (!pKit->m_pComportamiento || !pKit->m_pComportamiento->GetUsos(&iUsos, &b)) return 0;
  return iUsos;
}

int32_t SecuenciaCurar() {
  static const int32_t s = FindGlobalSequence("CURAR", false);
  return s;
}
int32_t SecuenciaCurarse() {
  static const int32_t s = FindGlobalSequence("CURARSE", false);
  return s;
}

}  // namespace

int32_t AUUsarBotiquin::VidaDosis() { return ValorNombrado("VIDA_CURA_DOSIS_BOTIQUIN"); }
int32_t AUUsarBotiquin::VidaLata() { return ValorNombrado("VIDA_CURA_LATA_COMIDA"); }

int32_t AUUsarBotiquin::Init(const CMsb* pNodo) {
  m_iEstado = ST_INACTIVO;
  m_pPaciente = nullptr;
  m_iCuenta = 0;
  m_iPosturaAnterior = -1;
  m_bCurado = 0;
  return CAcUsuario::Init(pNodo);
}

bool AUUsarBotiquin::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_CURA_A_BICHO:
      if (m_iEstado != ST_CURANDO && pOrden->u.pBicho) CuraABicho(static_cast<CBicho*>(pOrden->u.pBicho));
      return true;
    case V_CURATE_DESDE_INVENTARIO:
      if (pOrden->u.pBicho) CuraDesdeInventario(static_cast<CBicho*>(pOrden->u.pBicho));
      return true;
    case V_COME_DESDE_INVENTARIO:
      Come();
      return true;
    default:
      return false;
  }
}

void AUUsarBotiquin::Cura(CBicho* pPaciente, int32_t iVida) const {
  pPaciente->m_iVida = std::min(pPaciente->m_iVida + iVida, pPaciente->m_iVidaInicial);
}

void AUUsarBotiquin::CuraABicho(CBicho* pPaciente) {
  m_pPaciente = pPaciente;
  if (pPaciente == m_pBicho) {
    TomaDosis();
    return;
  }
  if (m_pUsuario->VeABicho(pPaciente, kManejoJunto, false) == 0) {
    TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
    m_iEstado = ST_YENDO_HASTA_BICHO;
    return;
  }
  TocaSonidoESA(m_pBicho, ESA_NEGACION);
  Para(PARA_FIN);
}

void AUUsarBotiquin::CuraDesdeInventario(CBicho* pKit) {
  m_pPaciente = m_pBicho;
  m_pBicho->RecibeMensaje(MSG_TE_ESTOY_CURANDO, 0);
  Cura(m_pBicho, VidaDosis());
  pKit->RecibeMensaje(MSG_COJO_UNA_CURA, 0);
  if (DosisDe(pKit) < 1) Retira(pKit);
  m_pBicho->RecibeMensaje(MSG_YA_TE_HE_CURADO, 0);
  m_iEstado = ST_CURADO_AL_MOMENTO;
  TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
  Para(PARA_FIN);
}

void AUUsarBotiquin::Come() {
  m_pPaciente = m_pBicho;
  m_pBicho->RecibeMensaje(MSG_TE_ESTOY_CURANDO, 0);
  Cura(m_pBicho, VidaLata());
  Retira(m_pBicho->m_pContenedor ? m_pBicho->m_pContenedor->BuscaPorTipo(INFO_ESPECIAL_LATA_COMIDA) : nullptr);
  m_pBicho->RecibeMensaje(MSG_YA_TE_HE_CURADO, 0);
  m_iEstado = ST_CURADO_AL_MOMENTO;
  Para(PARA_FIN);
}

// A dose needs a carried kit; one that left the inventory on the way ends the treatment.
void AUUsarBotiquin::TomaDosis() {
  CBicho* pKit = m_pBicho->m_pContenedor ? m_pBicho->m_pContenedor->BuscaPorTipo(INFO_ESPECIAL_BOTIQUIN) : nullptr;
  if (!pKit) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  pKit->RecibeMensaje(MSG_COJO_UNA_CURA, 0);
  if (DosisDe(pKit) <= 0) Retira(pKit);
  m_pPaciente->RecibeMensaje(MSG_TE_ESTOY_CURANDO, 0);
  const int32_t iSecuencia = m_pPaciente == m_pBicho ? SecuenciaCurarse() : SecuenciaCurar();
  if (!m_pBicho->Anim_TieneSecuencia(iSecuencia)) {
    Termina();
    return;
  }
  m_pUsuario->LanzaSecuencia(iSecuencia);
  m_iEstado = ST_CURANDO;
  m_iCuenta = m_pUsuario->GetNumFrames(iSecuencia);
}

void AUUsarBotiquin::Termina() {
  m_pPaciente->RecibeMensaje(MSG_YA_TE_HE_CURADO, 0);
  Cura(m_pPaciente, VidaDosis());
  m_bCurado = 1;
  m_pUsuario->ParaSecuencia();
  TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
  Para(PARA_FIN);
}

void AUUsarBotiquin::Llega() {
  const int32_t iLogico = EstadoLogicoDe(m_pBicho);
  if (iLogico != EL_NORMAL) {
    m_iPosturaAnterior = iLogico;
    m_pUsuario->CambiaPostura(EL_NORMAL);
    m_iEstado = ST_LEVANTANDOSE;
    return;
  }
  m_pUsuario->GiraHaciaPos(m_pPaciente->m_Pos.vPos);
  m_iEstado = ST_GIRANDO_PARA_CURAR;
}

void AUUsarBotiquin::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_iEstado) {
    case ST_YENDO_HASTA_BICHO:
    case ST_LEVANTANDOSE:
      if (e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      if (e != GestorMovimiento::CUMPLIDO) return;
      if (m_iEstado == ST_YENDO_HASTA_BICHO) {
        Llega();
        return;
      }
      m_pUsuario->GiraHaciaPos(m_pPaciente->m_Pos.vPos);
      m_iEstado = ST_GIRANDO_PARA_CURAR;
      return;
    case ST_GIRANDO_PARA_CURAR:
      if (e != GestorMovimiento::EJECUTANDO) TomaDosis();
      return;
    case ST_CURANDO:
      if (m_iCuenta < 1) {
        Termina();
        return;
      }
      --m_iCuenta;
      return;
    default:
      return;
  }
}

// An interrupted treatment heals nothing.
void AUUsarBotiquin::Para(int32_t /*iModo*/) {
  if (m_pUsuario) {
    if (m_iEstado == ST_YENDO_HASTA_BICHO || m_iEstado == ST_LEVANTANDOSE || m_iEstado == ST_VOLVIENDO_POSTURA_ANT)
      m_pUsuario->ParaMovimiento();
    if (m_iEstado == ST_ACUCLILLANDOSE || m_iEstado == ST_INCORPORANDOSE) m_pUsuario->ParaSecuencia();
  }
  m_bCurado = 0;
  m_iEstado = ST_INACTIVO;
}

void AUUsarBotiquin::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pBicho) return;
  if (m_pBicho->ContieneTipo(INFO_ESPECIAL_BOTIQUIN)) PonBitOrden(pInfo, BIT_BOTIQUIN);
  if (m_pBicho->ContieneTipo(INFO_ESPECIAL_LATA_COMIDA)) PonBitOrden(pInfo, BIT_LATA_COMIDA);
}

void AUUsarBotiquin::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const bool bConNombre = m_iEstado >= 0 && m_iEstado < int32_t(std::size(kNombresEstadoBotiquin));
  const std::string s = std::string("Estado: ") + (bConNombre ? kNombresEstadoBotiquin[m_iEstado] : "DESCONOCIDO") + " ";
  pTraza->AddEntry("AcUsuario: ", "AU_USAR_BOTIQUIN", s.c_str());
}

int32_t AUUsarBotiquin::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iEstado = ST_INACTIVO, m_pPaciente = nullptr, m_iCuenta = 0, m_iPosturaAnterior = -1, m_bCurado = 0;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaBicho(bGraba, &m_pPaciente, p) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_iCuenta, 4) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_iPosturaAnterior, 4) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_bCurado, 1) == 0;
  const bool bEstadoBien = m_iEstado >= ST_INACTIVO && m_iEstado < NUM_ESTADOS && m_bCurado <= 1 &&
                           (m_iEstado == ST_INACTIVO || m_pPaciente);
  if (bBien && (bGraba || bEstadoBien)) return 0;
  if (bBien) GLOG("ERR: AUUsarBotiquin: estado %d desconocido o sin paciente\n", m_iEstado);
  m_iEstado = ST_INACTIVO;
  m_pPaciente = nullptr;
  m_bInicializado = 0;
  return 1;
}
