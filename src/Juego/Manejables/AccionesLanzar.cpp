#include "Juego/Manejables/AccionesLanzar.h"

#include <span>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Lanzamiento.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr const char* kNombresMolotov[] = {"inactivo", "girando", "lanzando"};
constexpr const char* kNombresComidaPeces[] = {"Inactivo", "Usando"};

void PanelLanzar(DebugTraceList* pTraza, const char* szTitulo, std::span<const char* const> nombres, int32_t i) {
  const char* sz = i >= 0 && i < int32_t(nombres.size()) ? nombres[size_t(i)] : "DESCONOCIDO";
  if (pTraza) pTraza->AddEntry("AcUsuario: ", szTitulo, (std::string("Estado: ") + sz + "\n").c_str());
}

// Whether the point lies in the unit's scenario outside the half-angle of its facing.
bool HayQueGirar(const CBicho* b, const TDescriptorPos& pos, float fGrados) {
  if (!pos.pSector || pos.pSector->GetIndiceEscenario() != b->m_iEscenario) return false;
  return !EstaEnAnguloBinario(b, {pos.vPos.x, pos.vPos.y}, det::angle_from_degrees(fGrados));
}

int32_t* UsosDe(const CBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_COMIDA_PECES ? static_cast<int32_t*>(p->m_pInfoEspecial) : nullptr;
}

}  // namespace

// ---- The molotov ----

void AULanzarMolotov::LimpiaCampos() {
  m_iEstado = INACTIVO;
  m_iCuenta = 0;
  m_Destino = {{0.0f, 0.0f, 0.0f}, nullptr};
}

int32_t AULanzarMolotov::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

bool AULanzarMolotov::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_LANZA_MOLOTOV:
      Empieza(pOrden);
      return true;
    case V_DEJA_DE_IR:
      if (m_iEstado != LANZANDO) Para(PARA_FIN);
      return true;
    default:
      return false;
  }
}

void AULanzarMolotov::Empieza(const TOrdenUsuario* pOrden) {
  if (m_iEstado == LANZANDO || !m_pBicho->ContieneTipo(INFO_ESPECIAL_MOLOTOV)) return;
  m_Destino = {pOrden->u.pos.vPos, pOrden->u.pos.pSector};
  MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_MOLOTOV, true);
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  if (HayQueGirar(m_pBicho, m_Destino, 2.0f)) {
    m_pUsuario->GiraHaciaPos(m_Destino.vPos);
    m_iEstado = GIRANDO;
    return;
  }
  EmpiezaALanzar();
}

void AULanzarMolotov::EmpiezaALanzar() {
  static const int32_t sLanza = FindGlobalSequence("LANZA_GRANADA", false);
  m_pUsuario->LanzaSecuencia(sLanza);
  m_iCuenta = TICKS_LANZAMIENTO;
  m_iEstado = LANZANDO;
}

void AULanzarMolotov::Run() {
  CAcUsuario::Run();
  switch (m_iEstado) {
    case GIRANDO: {
      const int32_t e = m_pUsuario->GetEstadoMovimiento();
      if (e == GestorMovimiento::CUMPLIDO) EmpiezaALanzar();
      if (e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      return;
    }
    case LANZANDO: {
      // It leaves the hand on the tick the countdown runs out; it leaves the container by itself.
      if (--m_iCuenta > 0) return;
      if (CBicho* pMolotov = m_pBicho->BuscaContenidoPorTipo(INFO_ESPECIAL_MOLOTOV)) {
        TLanzamiento l{m_pBicho, m_Destino.vPos.x, m_Destino.vPos.y, m_Destino.vPos.z, m_Destino.pSector};
        pMolotov->RecibeMensaje(MSG_TE_LANZO, reinterpret_cast<intptr_t>(&l));
        TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      }
      Para(PARA_FIN);
      return;
    }
    default:
      return;
  }
}

void AULanzarMolotov::Para(int32_t iModo) {
  if (m_pUsuario) {
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    if (m_pBicho->m_eEstadoFisico != FST_AGACHADO) m_pUsuario->SetActuando(false);
    m_pUsuario->ParaMovimiento();
  }
  if (m_pBicho && m_iEstado != INACTIVO) MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_MOLOTOV, false);
  LimpiaCampos();
}

void AULanzarMolotov::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo && m_pBicho && m_iEstado != LANZANDO && m_pBicho->ContieneTipo(INFO_ESPECIAL_MOLOTOV))
    PonBitOrden(pInfo, BIT_MOLOTOV);
}

void AULanzarMolotov::DebugInfo(DebugTraceList* pTraza) {
  PanelLanzar(pTraza, "AU_LANZAR_MOLOTOV", kNombresMolotov, m_iEstado);
}

int32_t AULanzarMolotov::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaCampo(p, bGraba, &m_iCuenta, 4) == 0 &&
                     GrabaCargaPosicion(bGraba, &m_Destino, p) == 0;
  if (bGraba) return bBien ? 0 : 1;
  const bool bEstadoBien = m_iEstado >= INACTIVO && m_iEstado < NUM_ESTADOS && m_iCuenta >= 0 &&
                           m_iCuenta <= TICKS_LANZAMIENTO;
  if (bBien && !bEstadoBien) GLOG("ERR: AULanzarMolotov: estado %d o cuenta %d fuera de rango\n", m_iEstado, m_iCuenta);
  if (bBien && bEstadoBien) return 0;
  LimpiaCampos();
  m_bInicializado = 0;
  return 1;
}

// ---- Fish food ----

int32_t AUUsarComidaPeces::Init(const CMsb* pNodo) {
  m_iEstado = INACTIVO;
  m_pBanco = nullptr;
  return CAcUsuario::Init(pNodo);
}

CBicho* AUUsarComidaPeces::ComidaConUsos() const {
  if (!m_pBicho || !m_pBicho->m_pContenedor) return nullptr;
  const auto& l = m_pBicho->m_pContenedor->GetLista();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n))
    if (const int32_t* pUsos = UsosDe(n->m_Elemento->pBicho); pUsos && *pUsos > 0) return n->m_Elemento->pBicho;
  return nullptr;
}

bool AUUsarComidaPeces::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_USARCOMIDAPECES:
      m_pBanco = static_cast<CBicho*>(pOrden->u.pBicho);
      if (m_pBanco && ComidaConUsos()) {
        m_iEstado = USANDO;
      } else {
        Para(PARA_FIN);
      }
      return true;
    case V_DEJA_DE_IR:
      Para(PARA_FIN);
      return true;
    default:
      return false;
  }
}

void AUUsarComidaPeces::Run() {
  CAcUsuario::Run();
  if (m_iEstado != USANDO) return;
  if (CBicho* pComida = m_pBanco ? ComidaConUsos() : nullptr) {
    pComida->RecibeMensaje(MSG_USO_COMIDA_PECES, 0);
    m_pUsuario->SetActuando(true);
    if (const int32_t* pUsos = UsosDe(pComida); pUsos && *pUsos <= 0) {
      // Used up: it leaves the inventory and the world.
      m_pBicho->m_pContenedor->Marca(pComida, false);
      m_pBicho->SacaDeContenedor(pComida);
      if (g_pMundo) g_pMundo->SacaBicho(pComida);
    }
    m_pBanco->RecibeMensaje(MSG_PECES_VENID_A_COMER, reinterpret_cast<intptr_t>(m_pBicho));
  }
  Para(PARA_FIN);
}

void AUUsarComidaPeces::Para(int32_t iModo) {
  if (m_pUsuario) {
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    m_pUsuario->SetActuando(false);
    m_pUsuario->ParaMovimiento();
  }
  m_iEstado = INACTIVO;
  m_pBanco = nullptr;
}

void AUUsarComidaPeces::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo && m_pBicho && m_pBicho->ContieneTipo(INFO_ESPECIAL_COMIDA_PECES)) PonBitOrden(pInfo, BIT_COMIDA_PECES);
}

void AUUsarComidaPeces::DebugInfo(DebugTraceList* pTraza) {
  PanelLanzar(pTraza, "ID_AU_USARCOMIDAPECES", kNombresComidaPeces, m_iEstado);
}

int32_t AUUsarComidaPeces::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iEstado = INACTIVO, m_pBanco = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaBicho(bGraba, &m_pBanco, p) == 0;
  if (bGraba) return bBien ? 0 : 1;
  const bool bEstadoBien = m_iEstado >= INACTIVO && m_iEstado < NUM_ESTADOS && (m_iEstado == INACTIVO || m_pBanco);
  if (bBien && !bEstadoBien) GLOG("ERR: AUUsarComidaPeces: estado %d desconocido o sin banco\n", m_iEstado);
  if (bBien && bEstadoBien) return 0;
  m_iEstado = INACTIVO, m_pBanco = nullptr;
  m_bInicializado = 0;
  return 1;
}
