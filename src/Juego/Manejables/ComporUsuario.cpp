// The squad behaviour's life: configuration, binding, the parts it owns and the services the
// user actions call.
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/PanelCara.h"
#include "Juego/Manejables/UsuarioScript.h"

#include <cstdio>
#include <cstring>
#include "Base/Texto.h"

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Manejables/ServiciosManejables.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Base/DebugTraceList.h"

namespace {

constexpr uint32_t kSonidoEsfuerzo = 0x43434145;  // "CCAE"

// The idle threshold of a squad-member index: 300 ticks, spread by role.
int32_t UmbralInquieto(int32_t k) { return ((300 - 33 * k) % 300 + 300) % 300 + 300; }

}  // namespace

// Only the first visibility word is touched. The unit and its dummy are changed together so that
// both agree on the bit; the other bits keep their values, and a null unit is ignored.
void PonVisibilidad(CBicho* b, uint32_t uBit, bool bPon) {
  if (!b) return;
  auto pon = [&](uint32_t& u) { u = bPon ? (u | uBit) : (u & ~uBit); };
  pon(b->m_uFlagsVisibilidad[0]);
  if (b->m_pDummy) pon(b->m_pDummy->m_uFlagsVisibilidad[0]);
}

CComporUsuario::CComporUsuario() { Limpia(); }

// The actions are cleared by hand because m_AUs is declared before the shared parts and would
// otherwise be destroyed after them. This matters when the behaviour is not active and Desactiva
// has not already released them.
CComporUsuario::~CComporUsuario() {
  if (m_bActivo) Desactiva();
  m_ObjetosTipo7.clear();
  m_AUs.clear();
}

// Resets the plain state only. The owned actions and parts are left to Libera, and the unit
// pointers are just forgotten, since the units belong to others.
void CComporUsuario::Limpia() {
  m_uFlagsUsuario = 0;
  m_iModo = MODO_INICIO;
  m_iEstadoImpacto = IMPACTO_NINGUNO;
  m_fOxigeno = m_fEsfuerzo = m_fEsfuerzoMax = m_fFrio = m_fFrioMax = 0.0f;
  m_iPeso = 0;
  m_iUmbralInquieto = m_iContadorInquieto = 0;
  m_bSaltaVallas = 0;
  m_pAUActiva = m_pAUPorDefecto = nullptr;
  m_OrdenPendiente = TOrdenUsuario{};
  // Fallback height, kept when the unit bound in Liga has no collision volume.
  m_fAlturaBicho = 30.0f;
  m_Info.Reset();
  m_pSenuelo = m_pTraje = m_pDistraido = m_pInterrogado = nullptr;
  m_ObjetosTipo7.clear();
  m_bSecuenciaInquieto = m_bCambiandoPostura = m_bFlasheando = 0;
  m_bEmpiezaTorturado = m_bEmpiezaAtado = 0;
  m_bReservado = 1;
  m_bActuando = 0;
  m_szEsconditeInicial[0] = 0;
  m_iZonaTraje = -1;
  m_bVentanaDramatica = 0;
  m_iTicksVentanaDramatica = 0;
}

// The order matters: the raw pointers into m_AUs go first so they never dangle, then the actions,
// which call the shared parts, then the death part, which was given the movement manager's raw
// pointer, and only then the manager. It also works on a half-built object, so Init uses it when
// it fails.
void CComporUsuario::Libera() {
  m_pAUActiva = m_pAUPorDefecto = nullptr;
  m_AUs.clear();
  m_pMuerte.reset();
  if (m_pGestor) m_pGestor->Libera();
  m_pGestor.reset();
  m_pReproductor.reset();
  m_pDisparador.reset();
  m_pUsuarioScript.reset();
}

// A call on an inactive behaviour does nothing. The parts go before the base is deactivated.
void CComporUsuario::Desactiva() {
  if (!m_bActivo) return;
  Libera();
  CComportamiento::Desactiva();
}

// Appends one action per entry: item 0 is its registered name, item 1 its configuration. A missing
// list counts as empty and succeeds, so a member may lack either list. The first bad entry stops
// the loop; the actions already added stay in m_AUs until Init calls Libera.
bool CComporUsuario::InitAcciones(const CMsb* pLista) {
  for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) {
    const CMsb* pEntrada = pLista->GetIndexed(i);
    const CMsb* p0 = pEntrada ? pEntrada->GetIndexed(0) : nullptr;
    // Zeroed so that the error line prints an empty name when the entry has no first item.
    char szNombre[TAM_ESCONDITE + 1] = {};
    if (p0) p0->GetString(szNombre, TAM_ESCONDITE + 1);
    std::unique_ptr<CAcUsuario> pAU(p0 ? g_RegistroAccionesUsuario.CreaPorNombre(szNombre) : nullptr);
    if (!pAU) {
      GLOG("ERR: ComporUsuario: la accion de usuario '%s' no existe\n", szNombre);
      return false;
    }
    // An action exists only if the entry had a first item, so pEntrada cannot be null here.
    if (pAU->Init(pEntrada->GetIndexed(1)) != 0) {
      GLOG("ERR: ComporUsuario: no se ha podido inicializar la accion de usuario '%s'\n", szNombre);
      return false;
    }
    m_AUs.push_back(std::move(pAU));
  }
  return true;
}

// Returns 0 when the member is usable and 1 otherwise. Actions, death part, movement manager,
// sequence player and weapon handler are all required; the script follower is optional.
int32_t CComporUsuario::Init(const CMsb* pMsb) {
  Limpia();
  if (CComportamiento::Init(pMsb) != 0) return 1;
  // ACCIONES is loaded before ACCIONES2 into the same vector, and BuscaAUPorTipo returns the first
  // match, so an action of the first list wins over one of the same type in the second.
  bool bBien = pMsb && InitAcciones(pMsb->GetTagged("ACCIONES")) && InitAcciones(pMsb->GetTagged("ACCIONES2"));
  if (bBien) {
    m_pMuerte = std::make_unique<CMuerte>();
    m_pGestor = std::make_unique<GestorMovimiento>();
    m_pReproductor = std::make_unique<CReproductorSecuencia>();
    // The weapon handler comes from a service hook. Without the hook the pointer stays null and
    // the check below makes Init fail.
    m_pDisparador = g_ServiciosManejables.fnCreaGestorDisparadorAliado ? g_ServiciosManejables.fnCreaGestorDisparadorAliado()
                                                                       : nullptr;
    bBien = m_pMuerte->Init(pMsb) == 0 && m_pGestor->Init(pMsb->GetTagged("GESTOR_MOVIMIENTO")) == 0 &&
            m_pReproductor->Init() == 0 && m_pDisparador && m_pDisparador->Init(pMsb) == 0;
    m_bEmpiezaTorturado = pMsb->GetBoolDef("EMPIEZA_TORTURADO", false) ? 1 : 0;
    m_bEmpiezaAtado = pMsb->GetBoolDef("EMPIEZA_ATADO", false) ? 1 : 0;
  }
  // Runs after a failure too, hence its own null test of pMsb.
  m_bSaltaVallas = pMsb && pMsb->GetBoolDef("SALTA_VALLAS", false) ? 1 : 0;
  if (!bBien) {
    // The base Init has already succeeded at this point, so it is undone as well, after the parts
    // built so far.
    Libera();
    CComportamiento::Desactiva();
    return 1;
  }
  pMsb->GetStringDef("ESCONDITEINICIAL", m_szEsconditeInicial, TAM_ESCONDITE, "");
  PrecargaSonido(kSonidoEsfuerzo);
  // Without a script follower the member simply has no script mode.
  m_pUsuarioScript = std::make_unique<CUsuarioScript>();
  if (m_pUsuarioScript->Init(pMsb) != 0) m_pUsuarioScript.reset();
  return 0;
}

// Needs a successful Init: with any required part missing it returns 1 before touching the unit.
// The base is bound first because the later steps, such as SetDetectable, work through m_pBicho.
// Then come the player and the handler, the carried items, the movement manager, the actions and
// the death part.
int32_t CComporUsuario::Liga(CBicho* pBicho) {
  if (!pBicho || !m_pGestor || !m_pMuerte || !m_pReproductor || !m_pDisparador) return 1;
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  m_Info.Reset();
  // The unit points at the record inside this object, so Desliga must clear the pointer before the
  // behaviour goes away.
  pBicho->m_pInfoAliado = &m_Info;
  SetDetectable(true);
  pBicho->m_uFlagsCursor |= FL_CUR_MANEJABLE;
  if (IgualesSinCaso(pBicho->m_szToken, "ESPIA")) PonVisibilidad(pBicho, 0x100, true);
  if (IgualesSinCaso(pBicho->m_szToken, "RATERO")) pBicho->m_uFlagsBicho |= FL_BICHO_CANIJO;
  if (m_pReproductor->SetBicho(pBicho) != 0 || m_pDisparador->Liga(pBicho, this) != 0) return 1;
  // Picks up what the unit already carries. If several items are of type 5 the last one becomes
  // m_pSenuelo, while those of type 7 are all gathered, without repeats.
  if (CContenedor* c = pBicho->m_pContenedor) {
    for (auto* n = c->GetLista().Primero(); n; n = c->GetLista().Siguiente(n)) {
      CBicho* o = n->m_Elemento->pBicho;
      if (o && o->m_eTipoInfoEspecial == 5) m_pSenuelo = o;
      if (o && o->m_eTipoInfoEspecial == 7) AnadeObjetoTipo7(o);
    }
  }
  if (m_pGestor->SetBicho(pBicho) != 0) return 1;
  // By now the player, the handler and the movement manager have the unit, so an action may use
  // the services while it binds.
  for (auto& pAU : m_AUs)
    if (pAU->Liga(pBicho, this) != 0) return 1;
  if (m_pMuerte->SetBicho(pBicho) != 0 || m_pMuerte->SetGestorMovimiento(m_pGestor.get()) != 0) return 1;
  if (pBicho->m_pVolColision) m_fAlturaBicho = pBicho->m_pVolColision->m_fAltura;
  // By role name: the squad's roster, which the unit-based lookups read, is filled only after
  // every member is bound, and a member would start with its reserves empty.
  m_fOxigeno = GetOxigenoAliado(pBicho->m_szToken);
  // Effort and cold start full: the current value and its maximum come from the same lookup.
  m_fEsfuerzo = m_fEsfuerzoMax = GetEsfuerzoAliado(pBicho->m_szToken);
  m_fFrio = m_fFrioMax = GetResistenciaFrioAliado(pBicho->m_szToken);
  // A captive start overrides the detectable state set above. Both conditions can hold at once:
  // 0x4 and 0x20 then give 0x24 in m_uFlagsChusma.
  if (m_bEmpiezaTorturado || m_bEmpiezaAtado) {
    pBicho->m_uFlagsChusma |= (m_bEmpiezaTorturado ? FCH_TORTURADO : 0) | (m_bEmpiezaAtado ? FCH_ATADO : 0);
    SetDetectable(false);
    pBicho->m_uFlagsBicho |= FL_BICHO_QUE_NO_DEJA_HUELLAS;
  }
  // Seeding from the token ties the random sequence to the member and not to the clock.
  m_Aleatorio.SeedFromString(pBicho->m_szToken);
  // Index 0 gives 300 ticks, 1 gives 567 and 2 gives 534. The second modulo keeps the result
  // between 300 and 599 even when 300 - 33 * k is negative: index 10 gives -30, then 270, then
  // 570.
  m_iUmbralInquieto = UmbralInquieto(GetIndiceComando(pBicho));
  if (GetSigilosoAliado(pBicho)) pBicho->m_uFlagsBicho |= FL_BICHO_SIGILOSO;
  if (m_pUsuarioScript) m_pUsuarioScript->Liga(pBicho, this);
  return 0;
}

// Takes back from the unit the info pointer, the cursor bit, the detectable bit and the
// no-footprints bit, then detaches the parts. The base comes last because SetDetectable needs
// m_pBicho. Without a unit the parts are still detached.
void CComporUsuario::Desliga() {
  if (CBicho* b = m_pBicho) {
    b->m_pInfoAliado = nullptr;
    b->m_uFlagsCursor &= ~FL_CUR_MANEJABLE;
    SetDetectable(false);
    b->m_uFlagsBicho &= ~FL_BICHO_QUE_NO_DEJA_HUELLAS;
  }
  for (auto& pAU : m_AUs) pAU->Desliga();
  if (m_pMuerte) m_pMuerte->QuitaBicho();
  if (m_pReproductor) m_pReproductor->QuitaBicho();
  if (m_pDisparador) m_pDisparador->QuitaBicho();
  if (m_pUsuarioScript && m_pUsuarioScript->GetSigueScript()) m_pUsuarioScript->GetSigueScript()->QuitaMiembro();
  CComportamiento::Desliga();
}

// Follows Init and Liga. The weight of the container's contents goes through AnadePeso, so the
// sinking flag is right from the start. The default action stays null when no action of that type
// was configured.
void CComporUsuario::PostInit() {
  for (auto& pAU : m_AUs) pAU->PostInit();
  if (m_pBicho && m_pBicho->m_pContenedor) AnadePeso(m_pBicho->m_pContenedor->PesoTotal());
  m_pAUPorDefecto = BuscaAUPorTipo(TIPO_AU_POR_DEFECTO);
}

// Looks up the default action again after a load, but does not add the container's weight as
// PostInit does.
void CComporUsuario::PostCarga() {
  for (auto& pAU : m_AUs) pAU->PostCarga();
  m_pAUPorDefecto = BuscaAUPorTipo(TIPO_AU_POR_DEFECTO);
}

// Stops the sequence unless the unit is dead. The idle mark is cleared in both cases, whereas
// ParaSecuencia leaves it alone on a dead unit.
void CComporUsuario::AlTeletransportar() {
  if (m_pBicho && !m_pBicho->EstaMuerto() && m_pReproductor) m_pReproductor->Para();
  m_bSecuenciaInquieto = 0;
}

// A negative capacity means no limit. Otherwise the unit sinks as soon as the weight reaches the
// capacity: with 20000, a load of 19999 clears FL_SE_HUNDE and 20000 sets it. Without a unit the
// weight is still counted but no flag changes.
void CComporUsuario::AnadePeso(int32_t iGramos) {
  m_iPeso += iGramos;
  if (!m_pBicho) return;
  const float fCapacidad = GetCapacidadAliado(m_pBicho);
  if (fCapacidad > static_cast<float>(m_iPeso) || fCapacidad < 0.0f)
    m_pBicho->m_uFlagsBicho &= ~FL_SE_HUNDE;
  else
    m_pBicho->m_uFlagsBicho |= FL_SE_HUNDE;
}

// Going through AnadePeso re-evaluates the sinking flag, so dropping enough weight clears it.
void CComporUsuario::QuitaPeso(int32_t iGramos) { AnadePeso(-iGramos); }

// ---- Services ----

int32_t CComporUsuario::VeAPunto(const TVector3& v, CSector* pSector, bool bCorrer) {
  // Without a movement manager the walking services return 1, the same kind of non-zero result
  // that VeAlMejorPunto treats as a failure.
  if (!m_pGestor) return 1;
  // The request to run is filtered once, and speed, run mark and movement flags all use the
  // filtered value so that they cannot disagree.
  const bool bCorre = PuedeCorrer(bCorrer);
  return m_pGestor->IrAPunto(TDescriptorPos{v, pSector}, GetVelocidad(bCorre), bCorre ? 1 : 0, GetPosturaMovimiento(),
                             1, GetMedio(), GetFlagsMovimiento(bCorre));
}

// The caller sets the speed, so the move is always made as a walk in the normal posture, whatever
// posture the unit is in.
int32_t CComporUsuario::VeAPuntoConVelocidad(const TDescriptorPos& pos, float fVel) {
  return m_pGestor ? m_pGestor->IrAPunto(pos, fVel, 0, EL_NORMAL, 1, GetMedio(), GetFlagsMovimiento(false)) : 1;
}

int32_t CComporUsuario::VeABicho(CBicho* pBicho, int32_t iTipoManejo, bool bCorrer) {
  if (!m_pGestor) return 1;
  const bool bCorre = PuedeCorrer(bCorrer);
  return m_pGestor->VeABicho(pBicho, GetVelocidad(bCorre), bCorre ? 1 : 0, GetPosturaMovimiento(), iTipoManejo,
                             GetMedio(), GetFlagsMovimiento(bCorre));
}

int32_t CComporUsuario::PasaPorTransfer(CBicho* pTransfer, bool bCorrer) {
  if (!m_pGestor) return 1;
  const bool bCorre = PuedeCorrer(bCorrer);
  return m_pGestor->PasarPorTransfer(pTransfer, GetVelocidad(bCorre), bCorre ? 1 : 0, GetPosturaMovimiento(), 1,
                                     GetMedio(), GetFlagsMovimiento(bCorre));
}

int32_t CComporUsuario::PasaPorTransferConVelocidad(CBicho* pTransfer, float fVel) {
  return m_pGestor ? m_pGestor->PasarPorTransfer(pTransfer, fVel, 0, EL_NORMAL, 1, GetMedio(), GetFlagsMovimiento(false))
                   : 1;
}

int32_t CComporUsuario::VeAPosicionDeBicho(CBicho* pBicho) {
  return m_pGestor ? m_pGestor->PegarseACulo(pBicho, GetMedio(), GetFlagsMovimiento(false)) : 1;
}

int32_t CComporUsuario::VeAlMejorPunto(std::span<const TDescriptorPos> puntos, bool bCorrer) {
  if (!m_pGestor) return -1;
  const bool bCorre = PuedeCorrer(bCorrer);
  // Stays -1 unless the manager writes the chosen index, which refers to the caller's span.
  int32_t iElegido = -1;
  if (m_pGestor->IrAlPuntoAlcanzable(puntos, &iElegido, GetVelocidad(bCorre), bCorre ? 1 : 0, GetPosturaMovimiento(),
                                     GetMedio(), GetFlagsMovimiento(bCorre)) != 0)
    return -1;
  return iElegido;
}

uint32_t CComporUsuario::Gira(uint32_t aAngulo) { return m_pGestor ? m_pGestor->Girar(aAngulo, 0) : 0; }

uint32_t CComporUsuario::GiraHaciaPos(const TVector3& v) { return m_pGestor ? m_pGestor->GirarHaciaPos(v, 0) : 0; }

// The crouching preference follows only the two postures tested here; any other leaves it as it
// was. The returned value is the manager's, or 0 when there is no manager or unit.
uint32_t CComporUsuario::CambiaPostura(int32_t iPostura) {
  if (!m_pGestor || !m_pBicho) return 0;
  if (iPostura == EL_NORMAL) m_pBicho->m_uFlagsBicho &= ~FL_PREFERENTEMENTE_AGACHADO;
  if (iPostura == EL_AGACHADO) m_pBicho->m_uFlagsBicho |= FL_PREFERENTEMENTE_AGACHADO;
  m_bCambiandoPostura = 1;
  return m_pGestor->CambiarPostura(iPostura, nullptr);
}

void CComporUsuario::ParaMovimiento() {
  if (m_pGestor) m_pGestor->Para();
}
void CComporUsuario::FrenaMovimiento() {
  if (m_pGestor) m_pGestor->Frena();
}
void CComporUsuario::PausaMovimiento() {
  if (m_pGestor) m_pGestor->Pausa();
}
void CComporUsuario::ReanudaMovimiento() {
  if (m_pGestor) m_pGestor->Reanuda();
}
// The 0 given without a manager makes MovimientoEnCurso answer false.
int32_t CComporUsuario::GetEstadoMovimiento() const { return m_pGestor ? m_pGestor->GetEstado() : 0; }

// The huge distance returned without a manager makes the point lose when a caller compares
// candidates by path length.
float CComporUsuario::GetDistanciaCamino(const TDescriptorPos& pos) {
  return m_pGestor ? m_pGestor->DistanciaPorCamino(pos, GetMedio(), GetFlagsMovimiento(false)) : 1e8f;
}

void CComporUsuario::LanzaSecuencia(int32_t iSecuencia) {
  if (m_pReproductor) m_pReproductor->Lanza(iSecuencia);
}
void CComporUsuario::PonSecuenciaDummy(int32_t iSecuencia) {
  if (m_pBicho && m_pBicho->m_pDummy) m_pBicho->m_pDummy->Anim_PonSecuencia(iSecuencia, -1.0f);
}
void CComporUsuario::ParaSecuenciaDummy() {
  if (m_pBicho && m_pBicho->m_pDummy) m_pBicho->m_pDummy->Anim_Para();
}
int32_t CComporUsuario::GetEstadoSecuencia() const { return m_pReproductor ? m_pReproductor->GetEstado() : 0; }
// A dead unit is left as it is, so whatever sequence is playing on it is not cut. Otherwise the
// idle mark goes too, because the sequence being stopped may be the idle one.
void CComporUsuario::ParaSecuencia() {
  if (!m_pReproductor || (m_pBicho && m_pBicho->EstaMuerto())) return;
  m_pReproductor->Para();
  m_bSecuenciaInquieto = 0;
}
// The player keeps no frame of its own: ending the sequence now leaves the unit as at its end.
void CComporUsuario::SaltaSecuenciaAlFinal(int32_t /*iSecuencia*/) { ParaSecuencia(); }
// This query and those below answer false or 0 when there is no sequence player, so the actions
// can ask without checking for one.
bool CComporUsuario::EnMarcaTiempo(int32_t i) const { return m_pReproductor && m_pReproductor->EnMarcaTiempo(i); }
bool CComporUsuario::TieneMarcasTiempo(int32_t i) const {
  return m_pReproductor && m_pReproductor->TieneMarcasTiempo(i);
}
int32_t CComporUsuario::GetNumFrames(int32_t i) const { return m_pReproductor ? m_pReproductor->GetNumFrames(i) : 0; }
bool CComporUsuario::EnFrameSecuencia(int32_t i, int32_t iFrame) const {
  return m_pReproductor && m_pReproductor->EnFrame(i, iFrame);
}
int32_t CComporUsuario::GetAngGenSecuencia(int32_t i) const { return m_pReproductor ? m_pReproductor->Anim_GetAngGen(i) : 0; }
void CComporUsuario::EnganchaAnimacion(CBicho* pOtro) {
  if (m_pReproductor) m_pReproductor->Anim_EnganchaA(pOtro);
}
void CComporUsuario::DesenganchaAnimacion() {
  if (m_pReproductor) m_pReproductor->Anim_Desengancha();
}

int32_t EstadoLogicoDe(const CBicho* p) { return p && p->m_pGEL ? p->m_pGEL->GetEstado() : EL_NORMAL; }
// Reads the physical state, while EstadoLogicoDe reads the state manager; the two are separate
// values.
bool EstaAgachado(const CBicho* p) { return p && p->m_eEstadoFisico == FST_AGACHADO; }

// Only two postures reach the movement manager: any logical state other than crouched is reported
// as normal.
int32_t CComporUsuario::GetPosturaMovimiento() const {
  const int32_t e = EstadoLogicoDe(m_pBicho);
  return e == EL_AGACHADO ? EL_AGACHADO : EL_NORMAL;
}

// The physical state picks the entry of the speed table. Crouched and lying units share one speed
// and a loaded unit walks, so bCorrer has no effect on them. Without a unit the speed is 0.
float CComporUsuario::GetVelocidad(bool bCorrer) const {
  if (!m_pBicho) return 0.0f;
  switch (const int32_t e = m_pBicho->m_eEstadoFisico) {
    case FST_NADANDO: return GetVelocidadAliado(m_pBicho, bCorrer ? VEL_NADAR_RAPIDO : VEL_NADAR);
    case FST_BUCEANDO: return GetVelocidadAliado(m_pBicho, bCorrer ? VEL_BUCEAR_RAPIDO : VEL_BUCEAR);
    case FST_AGACHADO:
    case FST_TUMBADO: return GetVelocidadAliado(m_pBicho, VEL_AGACHADO);
    case FST_LLEVANDO_ALGO: return GetVelocidadAliado(m_pBicho, VEL_ANDAR);
    default:
      // States 1 to 40 not listed above move at walking or running speed. Anything outside, such
      // as 0 or 41, is logged and gives speed 0.
      if (e < 1 || e > 40) {
        GLOG("ERR: estado no contemplado en ComporUsuario\n");
        return 0.0f;
      }
      return GetVelocidadAliado(m_pBicho, bCorrer ? VEL_CORRER : VEL_ANDAR);
  }
}

// Swimmers and divers may always go fast. On land the unit must be physically walking and
// logically in the normal state; a missing state manager counts as normal. The result feeds
// GetVelocidad and GetFlagsMovimiento.
bool CComporUsuario::PuedeCorrer(bool bCorrer) const {
  if (!bCorrer || !m_pBicho) return false;
  const int32_t e = m_pBicho->m_eEstadoFisico;
  if (e == FST_NADANDO || e == FST_BUCEANDO) return true;
  return e == FST_ANDANDO && (!m_pBicho->m_pGEL || m_pBicho->m_pGEL->GetEstado() == EL_NORMAL);
}

int32_t CComporUsuario::GetFlagsMovimiento(bool bCorrer) const {
  if (!m_pBicho) return 0;
  // Special movement is tested before the body state and overrides it. GetMedio makes the same
  // test first, so flags and medium switch together.
  if (m_pBicho->m_uFlagsVisibilidad[0] & FV_MOVIMIENTO_ESPECIAL) return 43;
  const int32_t e = m_pBicho->m_eEstadoFisico;
  const bool bAndando = e == FST_ANDANDO || e == FST_ESCALANDO || (e >= 10 && e <= 20) || e == 25 || e == 26 ||
                        (e >= 28 && e <= 32) || e == 38;
  // 25 is 9 plus 16: the extra bit is given only to a unit that runs and was configured with
  // SALTA_VALLAS. Running without it, or walking, gives 9.
  if (bAndando) return bCorrer && m_bSaltaVallas ? 25 : 9;
  if (e == FST_BUCEANDO) return 257;
  return e == FST_LLEVANDO_ALGO ? 1 : 0;
}

// Swimming, diving and low postures each have a medium of their own, with crouched and lying
// sharing one. Every other state, and a missing unit, gives 0.
int32_t CComporUsuario::GetMedio() const {
  if (!m_pBicho) return 0;
  if (m_pBicho->m_uFlagsVisibilidad[0] & FV_MOVIMIENTO_ESPECIAL) return 7;
  switch (m_pBicho->m_eEstadoFisico) {
    case FST_NADANDO: return 2;
    case FST_BUCEANDO: return 1;
    case FST_AGACHADO:
    case FST_TUMBADO: return 3;
    default: return 0;
  }
}

void CComporUsuario::SetSinAccion(bool bSinAccion) {
  // Acts only on a change, so calling it repeatedly with the same value does not start or stop the
  // flashing again.
  if (!m_pBicho || bSinAccion == (m_bFlasheando != 0)) return;
  m_bFlasheando = bSinAccion ? 1 : 0;
  if (bSinAccion)
    m_pBicho->FlashForzado();
  else
    m_pBicho->DejaDeFlashear();
}

void CComporUsuario::SetDetectable(bool bDetectable) { PonVisibilidad(m_pBicho, FV_ALIADO_DETECTABLE, bDetectable); }

// Uses the unit-based lookup, unlike Liga, which has to go by name. Without a unit the reserve
// becomes 0.
void CComporUsuario::RellenaOxigeno() { m_fOxigeno = m_pBicho ? GetOxigenoAliado(m_pBicho) : 0.0f; }

bool CComporUsuario::BuceaPorTransfer(const CBicho* pTransfer) {
  if (!pTransfer || !m_pBicho) return false;
  // m_pInfoEspecial may be read as a door record only when the type says so; for any other
  // transfer r is null and the dive is refused below.
  const auto* r = pTransfer->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA
                      ? static_cast<const TInfoPuerta*>(pTransfer->m_pInfoEspecial)
                      : nullptr;
  Motor* m = m_pBicho->m_pMotor;
  // The motor is asked before anything changes, so a refused dive leaves the unit's mode, mark and
  // oxygen untouched.
  if (!r || !m || !m->GetSectorBuceo(r->m_vDestino, r->m_iEscenarioDestino)) {
    GLOG("El transfer %s tiene modo al entrar BUCEAR pero el motor no lo permite\n", pTransfer->m_szToken);
    return false;
  }
  // A full turn is 2^32, so 3 of 360 degrees is 2^32 / 120, about 35791394, which is this
  // constant.
  constexpr uint32_t kGiroBuceo = 0x2222222u;  // 3 degrees a tick
  m->SetModoBucear(r->m_vDestino, {0, 0, 0}, r->m_iEscenarioDestino);
  MarcaBuceo(m_pBicho, true);
  RellenaOxigeno();
  m->EmpiezaControlPorTeclado(GetVelocidadAliado(m_pBicho, VEL_BUCEAR), GetVelocidadAliado(m_pBicho, VEL_BUCEAR_RAPIDO),
                              kGiroBuceo);
  return true;
}

// Keeps the list free of repeats and nulls, in the order the objects were added.
void CComporUsuario::AnadeObjetoTipo7(CBicho* pObjeto) {
  for (CBicho* p : m_ObjetosTipo7)
    if (p == pObjeto) return;
  if (pObjeto) m_ObjetosTipo7.push_back(pObjeto);
}

// Type 0 stands for no action and never matches. The pointer returned is borrowed: it is valid
// until Libera destroys the actions.
CAcUsuario* CComporUsuario::BuscaAUPorTipo(int32_t iTipo) const {
  if (iTipo == 0) return nullptr;
  for (const auto& pAU : m_AUs)
    if (pAU->GetTipo() == iTipo) return pAU.get();
  return nullptr;
}

void CComporUsuario::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  // kFlags and kBits run in parallel: a flag added to one needs its partner at the same index in
  // the other, and the loop's count of 5 must grow with them.
  static constexpr const char* kFlags[] = {"FL_ENCARCELADO", "FL_DISFRAZADO", "FL_APUNTANDO_POR_VENTANA", "FL_DE_BUZO",
                                           "FL_VESTIDOTAMSIRA"};
  static constexpr uint32_t kBits[] = {FL_ENCARCELADO, FL_DISFRAZADO, FL_APUNTANDO_POR_VENTANA, FL_DE_BUZO,
                                       FL_VESTIDOTAMSIRA};
  const char* szAU = m_pAUActiva ? GetNombreAU(m_pAUActiva->GetTipo()) : nullptr;
  std::string s = "SecuenciaInquieto: ";
  s += m_bSecuenciaInquieto ? "SI" : "NO";
  s += "\nAUActiva: ";
  // Both a missing action and one whose type has no name are shown as "Ninguna".
  s += szAU && *szAU ? szAU : "Ninguna";
  s += "\nFlagsUsuario: ";
  for (size_t i = 0; i < 5; ++i)
    if (m_uFlagsUsuario & kBits[i]) s += std::string(kFlags[i]) + "\n";
  char sz[96];
  std::snprintf(sz, sizeof sz, "\nPeso llevado: %d\n", m_iPeso);
  s += sz;
  // The accented letter is a single byte. The space after it ends the hex escape, which would
  // otherwise take in any hex digits that followed.
  if (m_pBicho && (m_pBicho->m_uFlagsChusma & FCH_TORTURADO)) s += "Est\xE1 siendo torturado\n";
  if (m_pBicho && m_pBicho->m_eEstadoFisico == FST_BUCEANDO) {
    std::snprintf(sz, sizeof sz, "Oxigeno: %f\n", GetOxigenoAliado(m_pBicho));
    s += sz;
  }
  if (m_pBicho && m_pBicho->m_eEstadoFisico == FST_ENFACHADA) {
    std::snprintf(sz, sizeof sz, "ResistenciaFrio: %f\n", GetResistenciaFrioAliado(m_pBicho));
    s += sz;
  }
  pTraza->AddEntry("COMPORTAMIENTO: ", "ComportamientoUsuario", s.c_str());
  // The behaviour's own entry is added first, then those of its parts. The pointers are tested
  // because Libera may have emptied them.
  if (m_pMuerte) m_pMuerte->DebugInfo(pTraza);
  if (m_pGestor) m_pGestor->DebugInfo(pTraza);
  for (auto& pAU : m_AUs) pAU->DebugInfo(pTraza);
  if (m_pDisparador) m_pDisparador->DebugInfo(pTraza);
}
