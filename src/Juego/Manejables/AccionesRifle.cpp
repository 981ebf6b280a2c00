#include "Juego/Manejables/AccionesRifle.h"

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Texto.h"
#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/InfoCargador.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Shot class and extra word of the squad's scoped shots.
constexpr int32_t kClaseDisparoRifle = 0, kExtraDisparoRifle = 1;

constexpr const char* kNombresEstadoRifle[] = {
    "ENCARANDO_A_VENTANA", "APUNTANDO_POR_VENTANA", "DESENFUNDANDO",    "ENCARANDO_A_BICHO",
    "ENCARANDO_A_DUMMY",   "ENCARANDO_A_POSICION",  "DISPARANDO",       "QUIETO_APUNTANDO",
    nullptr,  // holstering: no name
    "APUNTANDO_A_DIRECCION", "INACTIVA"};

bool EsFrancotiradorRifle(const CBicho* b) {
  return IgualesSinCaso(b->m_szToken, "FRANCOTIRADOR") || IgualesSinCaso(b->m_szToken, "TAMSIRA");
}

}  // namespace

float AUDispararRifle::GetAlturaOjos(const CBicho* pBicho) {
  return pBicho && pBicho->m_pVista ? pBicho->m_pVista->m_fAlturaOjo : 0.0f;
}
void AUDispararRifle::SetAlturaOjos(CBicho* pBicho, float fAltura) {
  if (pBicho && pBicho->m_pVista) pBicho->m_pVista->m_fAlturaOjo = fAltura;
}

void AUDispararRifle::LimpiaMiembros() {
  m_uEstado = INACTIVA;
  m_uTrasDesenfundar = TRAS_NADA;
  m_fAlturaOjos = 0.0f;
  m_bEnfundarTrasDesenfundar = 0;
  m_bPorVentana = 0;
  m_pVentana = nullptr;
  m_pBichoBlanco = nullptr;
  m_pDummyBlanco = nullptr;
  m_PosBlanco = {{0.0f, 0.0f, 0.0f}, nullptr};
}

int32_t AUDispararRifle::Init(const CMsb* pNodo) {
  LimpiaMiembros();
  CAcUsuario::Init(pNodo);
  return 0;
}

int32_t AUDispararRifle::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  const int32_t r = CAcUsuario::Liga(pBicho, pUsuario);
  if (r != 0) return r;
  m_fAlturaOjos = GetAlturaOjos(m_pBicho);
  // The sniper's model shows the rifle only while he carries it.
  if (!m_pBicho->ContieneTipo(OBJETO_RIFLE) && EsFrancotiradorRifle(m_pBicho)) m_pBicho->Anim_OcultaNodo("fusil");
  return 0;
}

// ---- Small helpers ----

bool AUDispararRifle::EnPoste() const { return m_pBicho->m_eEstadoFisico == FST_TREPANDO; }

void AUDispararRifle::Secuencia(const char* szPlana, const char* szEnTierra, const char* szEnPoste) {
  const int32_t e = m_pBicho->m_eEstadoFisico;
  const char* sz = e == FST_TREPANDO ? szEnPoste : e == FST_AGACHADO ? szEnTierra : szPlana;
  m_pUsuario->LanzaSecuencia(FindGlobalSequence(sz, false));
}
void AUDispararRifle::SecuenciaDesenfundar() {
  Secuencia("DESENFUNDAR_FUSIL", "DESENFUNDAR_FUSIL_EN_TIERRA", "DESENFUNDAR_FUSIL_EN_POSTE");
}
void AUDispararRifle::SecuenciaEnfundar() {
  Secuencia("ENFUNDAR_FUSIL", "ENFUNDAR_FUSIL_EN_TIERRA", "ENFUNDAR_FUSIL_EN_POSTE");
}

// On a pole the motor turns the unit itself; elsewhere the movement manager does.
void AUDispararRifle::GiraHacia(const TVector3& v) {
  if (!EnPoste()) {
    m_pUsuario->GiraHaciaPos(v);
    return;
  }
  if (!m_pBicho->m_pMotor) return;
  m_pBicho->m_pMotor->Gira(det::angle_from_atan2(double(v.y) - double(m_pBicho->m_Pos.vPos.y),
                                                  double(v.x) - double(m_pBicho->m_Pos.vPos.x)));
}

bool AUDispararRifle::HayBlanco(TBlanco e) const {
  switch (e) {
    case BLANCO_BICHO: return m_pBichoBlanco != nullptr;
    case BLANCO_DUMMY: return m_pDummyBlanco != nullptr;
    default: return m_PosBlanco.pSector != nullptr;
  }
}

TVector3 AUDispararRifle::PosDeBlanco(TBlanco e) const {
  switch (e) {
    case BLANCO_BICHO: return m_pBichoBlanco ? m_pBichoBlanco->m_Pos.vPos : TVector3{};
    case BLANCO_DUMMY: return m_pDummyBlanco ? m_pDummyBlanco->m_Pos.vPos : TVector3{};
    default: return m_PosBlanco.vPos;
  }
}

bool AUDispararRifle::Encarado(TBlanco e) const {
  if (!HayBlanco(e)) return false;
  if (e == BLANCO_BICHO) return EstaEnAnguloDeVision(m_pBicho, m_pBichoBlanco, SEMIANGULO_BICHO_GRADOS);
  const TVector3 v = PosDeBlanco(e);
  return EstaEnAnguloBinario(m_pBicho, {v.x, v.y}, SEMIANGULO_APUNTADO);
}

bool AUDispararRifle::PuedeDisparar(TBlanco e) const {
  switch (e) {
    case BLANCO_BICHO: return m_pBichoBlanco && PuedeDispararArmaABicho(m_pBichoBlanco, m_pBicho, ARMA_RIFLE_MIRILLA);
    case BLANCO_DUMMY: return m_pDummyBlanco && PuedeDispararArmaADummy(m_pDummyBlanco, m_pBicho, ARMA_RIFLE_MIRILLA);
    default: return m_PosBlanco.pSector && PuedeDispararArmaAPos(m_PosBlanco, m_pBicho, ARMA_RIFLE_MIRILLA);
  }
}

void AUDispararRifle::GuardaBlanco(TBlanco e, const TOrdenUsuario& orden) {
  if (e == BLANCO_BICHO) m_pBichoBlanco = static_cast<CBicho*>(orden.u.pBicho);
  if (e == BLANCO_DUMMY) m_pDummyBlanco = orden.u.pDummy;
  if (e == BLANCO_POSICION) m_PosBlanco = orden.u.pos;
}

// ---- Orders ----

bool AUDispararRifle::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden || !m_pBicho || !m_pUsuario) return false;
  switch (pOrden->eVerbo) {
    case V_DESENFUNDA_RIFLE: Desenfunda(); return true;
    case V_ENFUNDA_ARMA: Enfunda(); return true;
    case V_DISPARA_RIFLE_A_BICHO: DisparaA(BLANCO_BICHO, pOrden); return true;
    case V_DISPARA_RIFLE_A_POSICION: DisparaA(BLANCO_POSICION, pOrden); return true;
    case V_DISPARA_RIFLE_A_DUMMY: DisparaA(BLANCO_DUMMY, pOrden); return true;
    case V_METE_MIRA_EN_VENTANA: ApuntaPorVentana(static_cast<CBicho*>(pOrden->u.pBicho)); return true;
    case V_SACA_MIRA_DE_VENTANA: SacaMira(); return true;
    case V_APUNTA_A_DIRECCION: ApuntaADireccion(*pOrden); return true;
    default: return false;
  }
}

void AUDispararRifle::Desenfunda() {
  if (!m_pBicho->ContieneTipo(OBJETO_RIFLE) || m_uEstado == DESENFUNDANDO) return;
  m_pUsuario->SetActuando(true);
  if (EnPoste() && m_pBicho->m_pMotor) m_pBicho->m_pMotor->ApostateEnPoste();
  SecuenciaDesenfundar();
  m_uEstado = DESENFUNDANDO;
  MarcaContenidoPorTipo(m_pBicho, OBJETO_RIFLE, true);
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
}

void AUDispararRifle::DisparaA(TBlanco e, const TOrdenUsuario* pOrden) {
  static constexpr int32_t kTras[] = {TRAS_BICHO, TRAS_DUMMY, TRAS_POSICION};
  switch (m_uEstado) {
    case APUNTANDO_POR_VENTANA:
      if (pOrden) GuardaBlanco(e, *pOrden);
      Dispara(e);
      return;
    case DISPARANDO:
      TocaSonidoESA(m_pBicho, ESA_NEGACION);
      return;
    case QUIETO_APUNTANDO:
    case APUNTANDO_A_DIRECCION:
      if (pOrden) GuardaBlanco(e, *pOrden);
      if (!HayBlanco(e)) return;
      if (!Encarado(e) && !EnPoste()) {
        GiraHacia(PosDeBlanco(e));
        m_uEstado = int32_t(ENCARANDO_A_BICHO) + int32_t(e);
      } else {
        Dispara(e);
      }
      return;
    case INACTIVA:
      // A shot from rest draws first, without the draw's reply or the item's mark.
      m_pUsuario->SetActuando(true);
      SecuenciaDesenfundar();
      m_uEstado = DESENFUNDANDO;
      [[fallthrough]];
    case DESENFUNDANDO:
      if (pOrden) GuardaBlanco(e, *pOrden);
      if (!HayBlanco(e)) return;
      GiraHacia(PosDeBlanco(e));
      m_uTrasDesenfundar = kTras[e];
      return;
    default:
      return;
  }
}

void AUDispararRifle::Dispara(TBlanco e) {
  if (m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO || !PuedeDisparar(e)) return;
  const bool v = m_bPorVentana != 0;
  switch (e) {
    case BLANCO_BICHO:
      v ? DisparaRifleMirillaBichoDeOtroEscenarioADistancia(m_pBicho, m_pBichoBlanco, kClaseDisparoRifle, kExtraDisparoRifle)
        : DisparaRifleMirillaBicho(m_pBicho, m_pBichoBlanco, kClaseDisparoRifle, kExtraDisparoRifle);
      break;
    case BLANCO_DUMMY:
      v ? DisparaRifleMirillaDummyDeOtroEscenarioADistancia(m_pBicho, m_pDummyBlanco, kClaseDisparoRifle, kExtraDisparoRifle)
        : DisparaRifleMirillaDummy(m_pBicho, m_pDummyBlanco, kClaseDisparoRifle, kExtraDisparoRifle);
      break;
    default:
      v ? DisparaRifleMirillaPosDeOtroEscenarioADistancia(m_pBicho, m_PosBlanco.vPos,
                                                          m_PosBlanco.pSector->GetIndiceEscenario(), kClaseDisparoRifle,
                                                          kExtraDisparoRifle)
        : DisparaRifleMirillaPos(m_pBicho, m_PosBlanco.vPos, kClaseDisparoRifle, kExtraDisparoRifle);
      break;
  }
  GastaCargador(m_pBicho);
  Secuencia("DISPARAR_FUSIL", "DISPARAR_FUSIL_EN_TIERRA", "DISPARAR_FUSIL_EN_POSTE");
  m_uEstado = DISPARANDO;
}

void AUDispararRifle::AbreVisor() {
  AbreVentanaDramatica(m_pVentana, VISOR_VENTANA, m_pBicho);
  m_bPorVentana = 1;
  m_uEstado = APUNTANDO_POR_VENTANA;
}

void AUDispararRifle::CierraVisor() {
  if (!m_bPorVentana) return;
  CierraVentanasDramaticas(m_pBicho);
  m_bPorVentana = 0;
}

void AUDispararRifle::ApuntaPorVentana(CBicho* pVentana) {
  switch (m_uEstado) {
    case DESENFUNDANDO:
      if (!pVentana) return;
      m_pVentana = pVentana;
      m_uTrasDesenfundar = TRAS_VENTANA;
      return;
    case QUIETO_APUNTANDO:
    case APUNTANDO_A_DIRECCION:
      if (!pVentana || !PuedeUsarTransfer(pVentana, m_pBicho, true)) return;
      m_pVentana = pVentana;
      if (EnPoste() || EstaEnAnguloBinario(m_pBicho, {pVentana->m_Pos.vPos.x, pVentana->m_Pos.vPos.y},
                                           SEMIANGULO_APUNTADO)) {
        AbreVisor();
      } else {
        GiraHacia(pVentana->m_Pos.vPos);
        m_uEstado = ENCARANDO_A_VENTANA;
      }
      return;
    case INACTIVA:
      if (!pVentana || !PuedeUsarTransfer(pVentana, m_pBicho, true)) return;
      m_pVentana = pVentana;
      if (EnPoste()) {
        AbreVisor();
        return;
      }
      m_pUsuario->SetActuando(true);
      SecuenciaDesenfundar();
      GiraHacia(pVentana->m_Pos.vPos);
      m_uTrasDesenfundar = TRAS_VENTANA;
      m_uEstado = DESENFUNDANDO;
      return;
    default:
      return;
  }
}

void AUDispararRifle::SacaMira() {
  if (!m_bPorVentana) return;
  CierraVisor();
  m_pVentana = nullptr;
  m_uEstado = QUIETO_APUNTANDO;
}

void AUDispararRifle::Enfunda() {
  if (m_uEstado == ENFUNDANDO) return;
  if (m_uEstado == DESENFUNDANDO) {
    m_bEnfundarTrasDesenfundar = 1;
    return;
  }
  SecuenciaEnfundar();
  m_bEnfundarTrasDesenfundar = 0;
  CierraVisor();
  m_uEstado = ENFUNDANDO;
}

void AUDispararRifle::ApuntaADireccion(const TOrdenUsuario& orden) {
  const bool bApuntando = m_uEstado == QUIETO_APUNTANDO || m_uEstado == APUNTANDO_A_DIRECCION;
  if (bApuntando) m_uEstado = APUNTANDO_A_DIRECCION;
  if (!bApuntando && m_uEstado != DESENFUNDANDO) return;
  const CSector* s = orden.u.pos.pSector;
  if (m_uTrasDesenfundar == TRAS_NADA && s && s->GetIndiceEscenario() == m_pBicho->m_iEscenario)
    GiraHacia(orden.u.pos.vPos);
}

// ---- The tick ----

void AUDispararRifle::VuelveAApuntar() { m_uEstado = m_bPorVentana ? APUNTANDO_POR_VENTANA : QUIETO_APUNTANDO; }

// The queued kind is carried out once and forgotten; one whose target has gone is skipped.
void AUDispararRifle::FinDesenfundado() {
  if (!EnPoste() && (!m_pBicho->m_pGEL || m_pBicho->m_pGEL->GetEstado() == EL_NORMAL))
    SetAlturaOjos(m_pBicho, ALTURA_OJOS_APUNTANDO);
  const int32_t iTras = m_uTrasDesenfundar;
  m_uTrasDesenfundar = TRAS_NADA;
  if (m_bEnfundarTrasDesenfundar) {
    SecuenciaEnfundar();
    CierraVisor();
    m_bEnfundarTrasDesenfundar = 0;
    m_uEstado = ENFUNDANDO;
    return;
  }
  m_uEstado = QUIETO_APUNTANDO;
  switch (iTras) {
    case TRAS_NADA:
      if (m_bPorVentana) m_uEstado = APUNTANDO_POR_VENTANA;
      return;
    case TRAS_POSICION: DisparaA(BLANCO_POSICION, nullptr); return;
    case TRAS_BICHO: DisparaA(BLANCO_BICHO, nullptr); return;
    case TRAS_DUMMY: DisparaA(BLANCO_DUMMY, nullptr); return;
    default: ApuntaPorVentana(m_pVentana); return;
  }
}

void AUDispararRifle::Run() {
  CAcUsuario::Run();
  if (!m_pBicho || !m_pUsuario) return;
  const int32_t iSecuencia = m_pUsuario->GetEstadoSecuencia();
  switch (m_uEstado) {
    case ENCARANDO_A_VENTANA: {
      if (!m_pVentana || !PuedeUsarTransfer(m_pVentana, m_pBicho, true)) return;
      const int32_t m = m_pUsuario->GetEstadoMovimiento();
      if (m == GestorMovimiento::EJECUTANDO) return;
      if (m == GestorMovimiento::CUMPLIDO)
        AbreVisor();
      else
        Para(PARA_FIN);
      return;
    }
    case DESENFUNDANDO:
      if (iSecuencia != CReproductorSecuencia::REPRODUCIENDO) FinDesenfundado();
      return;
    case ENCARANDO_A_BICHO:
    case ENCARANDO_A_DUMMY:
    case ENCARANDO_A_POSICION:
      if (m_pUsuario->GetEstadoMovimiento() != GestorMovimiento::EJECUTANDO)
        Dispara(static_cast<TBlanco>(m_uEstado - ENCARANDO_A_BICHO));
      return;
    case DISPARANDO:
      if (iSecuencia == CReproductorSecuencia::TERMINADA) VuelveAApuntar();
      return;
    case ENFUNDANDO:
      if (iSecuencia == CReproductorSecuencia::REPRODUCIENDO) return;
      if (EnPoste() && m_pBicho->m_pMotor) m_pBicho->m_pMotor->DesapostateDePoste();
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      Para(PARA_FIN);
      return;
    case APUNTANDO_A_DIRECCION: {
      const bool bGirando = EnPoste() ? m_pBicho->m_pMotor && m_pBicho->m_pMotor->GetEstadoOrden() == Motor::EJECUTANDO
                                      : m_pUsuario->GetEstadoMovimiento() == GestorMovimiento::EJECUTANDO;
      if (!bGirando) VuelveAApuntar();
      return;
    }
    default:
      return;
  }
}

// Ends at once. A queued kind goes with the targets, so that no later draw fires at nothing.
void AUDispararRifle::Para(int32_t iModo) {
  if (!m_pBicho || !m_pUsuario) {
    m_uEstado = INACTIVA;
    return;
  }
  if (iModo != PARA_POR_DEFECTO) {
    MarcaContenidoPorTipo(m_pBicho, OBJETO_RIFLE, false);
    m_bEnfundarTrasDesenfundar = 0;
    if (iModo != PARA_IMPACTO) {
      m_pUsuario->ParaMovimiento();
      m_pUsuario->ParaSecuencia();
      m_pUsuario->SetActuando(false);
      SetAlturaOjos(m_pBicho, m_pBicho->m_eEstadoFisico == FST_AGACHADO ? ALTURA_OJOS_AGACHADO : m_fAlturaOjos);
    }
  }
  m_uEstado = INACTIVA;
  CierraVisor();
  m_uTrasDesenfundar = TRAS_NADA;
  m_pVentana = nullptr;
  m_pBichoBlanco = nullptr;
  m_pDummyBlanco = nullptr;
  m_PosBlanco = {{0.0f, 0.0f, 0.0f}, nullptr};
}

void AUDispararRifle::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pBicho) return;
  if (m_uEstado != INACTIVA) pInfo->m_uEstado |= FLAG_ACTIVA;
  if (m_uEstado == DESENFUNDANDO) pInfo->m_uEstado |= FLAG_DESENFUNDANDO;
  if (m_bPorVentana) pInfo->m_pVentanaLejos = m_pVentana;
  if (!m_pBicho->ContieneTipo(OBJETO_RIFLE)) return;
  PonBitOrden(pInfo, BIT_RIFLE);
  if (!m_pBicho->ContieneTipo(OBJETO_CARGADOR) || !m_pBicho->m_pContenedor) return;
  PonBitOrden(pInfo, BIT_CARGADOR);
  // The rounds of every magazine carried.
  int64_t nBalas = 0;
  const auto& l = m_pBicho->m_pContenedor->GetLista();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    const CBicho* o = n->m_Elemento->pBicho;
    if (o && o->m_eTipoInfoEspecial == OBJETO_CARGADOR && o->m_pInfoEspecial)
      nBalas += static_cast<const TInfoCargador*>(o->m_pInfoEspecial)->iBalas;
  }
  pInfo->m_bListoFusilMira = int32_t(nBalas > INT32_MAX ? INT32_MAX : nBalas < INT32_MIN ? INT32_MIN : nBalas);
}

void AUDispararRifle::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const char* szEstado =
      m_uEstado >= 0 && m_uEstado < int32_t(std::size(kNombresEstadoRifle)) && kNombresEstadoRifle[m_uEstado]
          ? kNombresEstadoRifle[m_uEstado]
          : "DESCONOCIDO";
  std::string s = std::string("Estado: ") + szEstado + " ";
  if (m_pVentana) s += std::string("\nVentana por la que apunto: ") + m_pVentana->m_szToken;
  pTraza->AddEntry("AcUsuario: ", "AU_DISPARAR_RIFLE", s.c_str());
}

int32_t AUDispararRifle::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaMiembros();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  c.I32(m_uTrasDesenfundar);
  c.F32(m_fAlturaOjos);
  c.Byte(m_bEnfundarTrasDesenfundar);
  c.Byte(m_bPorVentana);
  CBicho* pDuenoDummy = m_pDummyBlanco ? static_cast<CBicho*>(m_pDummyBlanco->m_pBicho) : nullptr;
  bool bBien = c.Bien() && GrabaCargaBicho(bGraba, &m_pVentana, p) == 0 &&
               GrabaCargaBicho(bGraba, &m_pBichoBlanco, p) == 0 && GrabaCargaBicho(bGraba, &pDuenoDummy, p) == 0 &&
               GrabaCargaPosicion(bGraba, &m_PosBlanco, p) == 0;
  if (bGraba) return bBien ? 0 : 1;
  if (bBien) m_pDummyBlanco = pDuenoDummy ? pDuenoDummy->m_pDummy : nullptr;
  bBien = bBien && m_uEstado >= ENCARANDO_A_VENTANA && m_uEstado <= INACTIVA && m_uTrasDesenfundar >= TRAS_NADA &&
          m_uTrasDesenfundar <= TRAS_VENTANA && std::isfinite(m_fAlturaOjos) && m_bEnfundarTrasDesenfundar <= 1 &&
          m_bPorVentana <= 1 && (!m_bPorVentana || m_pVentana) && (!pDuenoDummy || m_pDummyBlanco);
  if (bBien) return 0;
  GLOG("ERR: AUDispararRifle: el bloque guardado no es valido\n");
  m_bInicializado = 0;
  LimpiaMiembros();
  return 1;
}
