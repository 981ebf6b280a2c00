// Ladders hung from a window: climbed only upwards from the foot, left at the top through the
// window into the building (squeezing in, then standing or falling where the window's sister
// leads). The ladder record names the window; its sister's record gives the inside place.
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Ventana.h"

namespace {

constexpr float kBajoVentana = 50.0f;
constexpr uint32_t kMediaVueltaEscalaVentana = 0x80000000u;
constexpr int32_t QU_ESCALANDO_VENTANA = 10;

CBicho* VentanaDeEscala(const TInfoEscala& e) {
  auto* p = static_cast<CBicho*>(e.pVentana);
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA && p->m_pInfoEspecial ? p : nullptr;
}

// Where a unit comes out inside: the destination of the window's sister.
const TInfoVentana* DestinoInterior(const CBicho* pVentana) {
  const auto* v = pVentana && pVentana->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA
                      ? static_cast<const TInfoVentana*>(pVentana->m_pInfoEspecial)
                      : nullptr;
  const TInfoVentana* h = v ? v->Hermana() : nullptr;
  return h && h->m_pSectorDestino ? h : nullptr;
}

}  // namespace

// Always up, facing the ladder (its own angle plus a half turn); no side and no fence. A ladder
// without its window, or whose window leads nowhere inside, is refused.
void MotorPeaton::EscalaEscalaVentana(CBicho* pEscala, int32_t iSigue) {
  const TInfoEscala& e = *InfoEscalaDe(pEscala);
  if (!e.pSecBajo || !DestinoInterior(VentanaDeEscala(e))) return FallaOrden();
  m_pEscala = pEscala;
  m_bSigueEscalando = iSigue ? 1 : 0;
  m_bSalidaPorValla = 0;
  m_bSubiendo = 1;
  m_pLadoPared = nullptr;
  EmpiezaEscalada(pEscala->m_aAngulo + kMediaVueltaEscalaVentana);
}

// The climbing line above the foot point, ending 50 below the upper floor (the window).
void MotorPeaton::PreparaEscaladaVentana(const TInfoEscala& e) {
  TVector3 t = e.PuntoBajo;
  m_fAlturaSalida = e.Altura + e.PuntoBajo.z - kBajoVentana;
  const float fSuelo = e.pSecBajo->GetAltura(t.x, t.y);
  if (!m_bSubiendo) t.z = m_fAlturaSalida;
  m_vDestino = {t.x, t.y, m_bSubiendo ? m_fAlturaSalida : fSuelo};
  m_ptActual.vPos = t;
  m_ptActual.pSector = e.pSecBajo;
}

// At the top of the ladder: squeezing in through its window.
void MotorPeaton::EntraVentanaDesdeEscala() {
  TInfoEscala* e = InfoEscalaActual();
  m_peticion.SetAvance(0);
  m_peticion.SetQuieto(QU_ESCALANDO_VENTANA);
  m_pVentana = e ? VentanaDeEscala(*e) : nullptr;
  SetEstadoInterno(STIN_COLANDOSE_VENTANA_DESDE_ESCALA);
  m_eModoIninterrumpible = MI_SALTANDO_TRANSFER;
  m_pBicho->m_eEstadoFisico = FST_SALTANDO_TRANSFER;
  PonSecuenciaLibre(SEC_COLARSE_VENTANA_T1, -1);
  if (e && e->nSubiendo > 0) --e->nSubiendo;
}

// Through the window: off the ladder and placed inside, where the second half of the squeeze
// plays and the unit lands or falls.
void MotorPeaton::TickColandoseVentanaDesdeEscala() {
  if (!CuentaAtras()) return;
  const TInfoVentana* h = DestinoInterior(m_pVentana);
  if (!h) return FallaOrden();
  CBicho& b = *m_pBicho;
  b.Anim_SetRadioCilindro(m_fRadioVisual);
  QuitaOverridesDibujo();
  const uint32_t a = uint32_t(h->m_iAnguloDestino);
  m_ptActual.aAngulo = a;
  SetEstadoInterno(STIN_COLANDOSE_VENTANA_DESDE_FACHADA_T2);
  m_eModoIninterrumpible = MI_SALTANDO_TRANSFER;
  PonSecuenciaLibre(SEC_COLARSE_VENTANA_T2, -1);
  m_ptActual.vPos = h->m_vDestino;
  m_ptActual.pSector = h->m_pSectorDestino;
  m_ptActual.vVel = {0, 0};
  b.m_aAngulo = a;
  ColocaEn(h->m_vDestino, h->m_pSectorDestino);
  SetUltimaPuertaPasada(&b, m_pVentana);
}

// ---- Out of a window onto its ladder ----

namespace {

constexpr float kRadioEnEscalaVentana = 8.0f;

// The window's ladder, when it publishes a ladder record the climb can run on (a side to climb,
// or a window ladder's lower floor).
CBicho* EscalaDeVentana(const TInfoVentana& v) {
  const TInfoEscala* e = InfoEscalaDe(v.m_pEscala);
  if (!e || !e->pSecBajo) return nullptr;
  return e->bDesdeVentana || (e->pParedSubida && e->pParedSubida->m_pSector) ? v.m_pEscala : nullptr;
}

}  // namespace

// Across to the sister window at once, then out onto the ladder hung below the window.
void MotorPeaton::SaltaPorTransferHastaEscala(CBicho* pVentana) {
  TInfoVentana* v = EmpiezaVentana("SaltaPorTransferHastaEscala:\t\t\t\t", pVentana);
  if (!v) return;
  const CBicho* h = v->m_pHermana;
  CBicho* pEscala = EscalaDeVentana(*v);
  if (!pEscala || !v->m_bTieneEmpiezaSalto || !h || !h->m_Pos.pSector) return FallaOrden();
  m_bHastaObjeto = 1;
  m_pEscala = pEscala;
  m_pLadoPared = InfoEscalaDe(pEscala)->pParedSubida;
  ColocaVentana(h->m_Pos.vPos, h->m_Pos.pSector, h->m_aAngulo + kMediaVueltaEscalaVentana);
  m_bHastaEscala = 1;
  SetEstadoInterno(STIN_SALTANDO_VENTANA_PRE_ESCALA);
  m_pBicho->m_eEstadoFisico = FST_SALTANDO_TRANSFER;
  PonSecuenciaLibre(SEC_SALIR_VENTANA_A_ESCALA_T1, -1);
  m_eEstadoOrden = EJECUTANDO;
}

// Out of the window: at the ladder's place below the frame, drawn as high as the second half of
// the climb-out lifts the figure.
void MotorPeaton::TickSaltandoVentanaPreEscala() {
  if (!CuentaAtras()) return;
  const TInfoVentana* v = m_pVentana && m_pVentana->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA
                              ? static_cast<const TInfoVentana*>(m_pVentana->m_pInfoEspecial)
                              : nullptr;
  if (!v || !m_pVentana->m_Pos.pSector) return FallaOrden();
  CBicho& b = *m_pBicho;
  if (m_bHastaEscala && v->m_EscalaMarco.pSector)
    ColocaVentana(v->m_EscalaMarco.vPos, v->m_EscalaMarco.pSector, uint32_t(v->m_iAnguloEscala));
  else
    ColocaEnSalida();
  SetUltimaPuertaPasada(&b, m_pVentana);
  SetEstadoInterno(STIN_SALTANDO_VENTANA_ESCALA);
  m_peticion.SetQuieto(QU_ESCALANDO_VENTANA);
  b.m_eEstadoFisico = FST_ESCALANDO;
  PonSecuenciaLibre(SEC_SALIR_VENTANA_A_ESCALA_T2, -1);
  const TVector3& p = b.m_Pos.vPos;
  b.Anim_FijaPosicionVisual(p.x, p.y, p.z + PosRelGenZ(SEC_SALIR_VENTANA_A_ESCALA_T2));
  m_bHastaEscala = 0;
}

// On the ladder, stopped, on its climbing line at the window's height; from here Baja takes the
// unit down. It may not step aside while it hangs there.
void MotorPeaton::TickSaltandoVentanaEscala() {
  if (!CuentaAtras()) return;
  TInfoEscala* e = InfoEscalaActual();
  if (!e || !e->pSecBajo || (!e->bDesdeVentana && !m_pLadoPared)) return FallaOrden();
  CBicho& b = *m_pBicho;
  ParaSecuenciaLibre();
  m_peticion.SetAvance(0);
  m_peticion.SetQuieto(QU_ESCALANDO_VENTANA);
  SetEstadoInterno(STIN_ESCALANDO_DETENIDO);
  CumpleOrden();
  m_bPuedeApartarse = 0;
  m_bSubiendo = 0;
  PreparaEscalada();
  AplicaCandidato();
  b.m_eEstadoFisico = FST_ESCALANDO;
  b.Anim_LiberaPosicionVisual();
  b.Anim_SetRadioCilindro(kRadioEnEscalaVentana);
  ++e->nParados;
}
