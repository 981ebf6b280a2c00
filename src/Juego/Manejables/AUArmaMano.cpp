/*
 * Gives six hand weapons one shared state machine; they differ only in the TArmaMano entry their
 * constructor passes on. An order picks a target and EncaraYDispara draws, turns or fires,
 * depending on what is still needed; Run waits for the weapon handler and the turn and then takes
 * the next step. The handler, reached through m_pUsuario, does the actual drawing, firing and
 * holstering, and its state is what most waits test. Stops and holster orders meet in
 * PideEnfundar, and AcabaEnfundado does the final cleanup.
 */
#include "Juego/Manejables/AUArmaMano.h"

#include <memory>
#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Animacion/ChuminadasAnimacion.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/GrabaCarga.h"

namespace {

using G = IGestorDisparadorAliado;
// The values are positional. The shot verbs go unit, position, dummy, while the targets and states
// elsewhere go unit, dummy, position.
constexpr TArmaMano kPistola = {AUDispararArma::TIPO, V_DESENFUNDA_PISTOLA, V_ENFUNDA_ARMA, V_DISPARA_PISTOLA_A_BICHO,
                                V_DISPARA_PISTOLA_A_POSICION, V_DISPARA_PISTOLA_A_DUMMY, INFO_ESPECIAL_PISTOLA,
                                G::ARMA_PISTOLA, 6, true, false, "AU_DISPARAR_ARMA"};
constexpr TArmaMano kMetralleta = {AUDispararMetralleta::TIPO, V_DESENFUNDA_METRALLETA, V_ENFUNDA_METRALLETA,
                                   V_DISPARA_METRALLETA_A_BICHO, V_DISPARA_METRALLETA_A_POSICION,
                                   V_DISPARA_METRALLETA_A_DUMMY, INFO_ESPECIAL_METRALLETA, G::ARMA_METRALLETA, 38, true,
                                   false, "AU_DISPARAR_METRALLETA"};
constexpr TArmaMano kRifleCorto = {AUDispararRifleCorto::TIPO, V_DESENFUNDA_RIFLECORTO, V_ENFUNDA_RIFLECORTO,
                                   V_DISPARA_RIFLECORTO_A_BICHO, V_DISPARA_RIFLECORTO_A_POSICION,
                                   V_DISPARA_RIFLECORTO_A_DUMMY, INFO_ESPECIAL_RIFLE, G::ARMA_RIFLE_CORTO, 39, true,
                                   false, "AU_DISPARAR_RIFLECORTO"};
constexpr TArmaMano kTirachinas = {AUDispararTirachinas::TIPO, V_DESENFUNDA_TIRACHINAS, V_ENFUNDA_TIRACHINAS,
                                   V_DISPARA_TIRACHINAS_A_BICHO, V_DISPARA_TIRACHINAS_A_POSICION,
                                   V_DISPARA_TIRACHINAS_A_DUMMY, INFO_ESPECIAL_TIRACHINAS, G::ARMA_TIRACHINAS, 47,
                                   false, false, "AU_DISPARAR_TIRACHINAS"};
constexpr TArmaMano kBazooka = {AUBazooka::TIPO, V_DESENFUNDA_BAZOOKA, V_ENFUNDA_BAZOOKA, V_DISPARA_BAZOOKA_A_BICHO,
                                V_DISPARA_BAZOOKA_A_POSICION, V_DISPARA_BAZOOKA_A_DUMMY, INFO_ESPECIAL_BAZOOKA,
                                G::ARMA_BAZOOKA, 23, false, false, "AU_DISPARAR_BAZOOKA"};
// Has the same holster verb as the pistol, so that verb alone does not tell the two apart.
constexpr TArmaMano kArpon = {AUDispararArpon::TIPO, V_DESENFUNDA_ARPON, V_ENFUNDA_ARMA, V_DISPARA_ARPON_A_BICHO,
                              V_DISPARA_ARPON_A_POSICION, V_DISPARA_ARPON_A_DUMMY, INFO_ESPECIAL_ARPON, G::ARMA_ARPON,
                              35, true, true, "AU_DISPARAR_ARPON"};

constexpr const char* kNombresEstado[] = {
    "INACTIVA", "DESENFUNDANDO", "QUIETO_APUNTANDO", "ENCARANDO_BICHO", "ENCARANDO_DUMMY", "ENCARANDO_POSICION",
    "DISPARANDO_BICHO", "DISPARANDO_DUMMY", "DISPARANDO_POSICION", "APUNTANDO_A_POSICION", "ESPERANDO_ENFUNDADO",
    "ENFUNDANDO"};
// Catches a missing or extra name, but not names in the wrong order.
static_assert(std::size(kNombresEstado) == AUArmaMano::NUM_ESTADOS);

}  // namespace

AUDispararArma::AUDispararArma() : AUArmaMano(kPistola) {}
AUDispararMetralleta::AUDispararMetralleta() : AUArmaMano(kMetralleta) {}
AUDispararRifleCorto::AUDispararRifleCorto() : AUArmaMano(kRifleCorto) {}
AUDispararTirachinas::AUDispararTirachinas() : AUArmaMano(kTirachinas) {}
AUBazooka::AUBazooka() : AUArmaMano(kBazooka) {}
AUDispararArpon::AUDispararArpon() : AUArmaMano(kArpon) {}

// ---- Small helpers ----

IGestorDisparadorAliado* AUArmaMano::Disparador() const { return m_pUsuario ? m_pUsuario->GetDisparador() : nullptr; }

// Without a handler the answer is false, as if nothing were in progress.
bool AUArmaMano::DisparadorEjecutando() const {
  return Disparador() && Disparador()->GetEstado() == IGestorDisparadorAliado::ORDEN_EJECUTANDO;
}

// The ready condition for firing, holstering and turning to aim: not inside an
// m_pHabitaculoDentro, on foot or crouched, and carrying the item. The harpoon may also be used
// while diving.
bool AUArmaMano::PuedeUsarArma() const {
  if (!m_pBicho || m_pBicho->m_pHabitaculoDentro) return false;
  const int32_t e = m_pBicho->m_eEstadoFisico;
  const bool bPostura = e == FST_ANDANDO || e == FST_AGACHADO || (m_Arma.bArpon && e == FST_BUCEANDO);
  return bPostura && m_pBicho->ContieneTipo(m_Arma.iObjeto);
}

bool AUArmaMano::EnAgua() const { return m_pBicho && m_pBicho->m_Pos.pSector && m_pBicho->m_Pos.pSector->EsAgua(); }

void AUArmaMano::Responde(int32_t iTipo) {
  // The harpoon's user gives no spoken answer in water.
  if (m_Arma.bArpon && EnAgua()) return;
  TocaSonidoESA(m_pBicho, iTipo);
}

void AUArmaMano::LimpiaBlancos() {
  m_pBichoBlanco = nullptr;
  m_pDummyBlanco = nullptr;
  // A null sector is what marks the position as unset; the coordinates alone cannot, since zero
  // may be a real place.
  m_PosBlanco = {{0.0f, 0.0f, 0.0f}, nullptr};
}

bool AUArmaMano::HayBlanco(TBlanco eBlanco) const {
  switch (eBlanco) {
    case BLANCO_BICHO: return m_pBichoBlanco != nullptr;
    case BLANCO_DUMMY: return m_pDummyBlanco != nullptr;
    default: return m_PosBlanco.pSector != nullptr;
  }
}

// Reads where the unit or dummy is now, so a target that moves during the turn is judged at its
// present place. A missing one gives the zero vector.
TVector3 AUArmaMano::PosDeBlanco(TBlanco eBlanco) const {
  switch (eBlanco) {
    case BLANCO_BICHO: return m_pBichoBlanco ? m_pBichoBlanco->m_Pos.vPos : TVector3{};
    case BLANCO_DUMMY: return m_pDummyBlanco ? m_pDummyBlanco->m_Pos.vPos : TVector3{};
    default: return m_PosBlanco.vPos;
  }
}

// At a transfer (a window it looks through) the unit fires without turning.
bool AUArmaMano::BlancoEncarado(TBlanco eBlanco) const {
  if (m_pBicho->GetTransferEnUso()) return true;
  const TVector3 v = PosDeBlanco(eBlanco);
  // Only x and y count; a difference in height does not keep the unit from facing its target.
  return EstaEnAnguloBinario(m_pBicho, {v.x, v.y}, SEMIANGULO_APUNTADO);
}

// ---- CAcUsuario ----

int32_t AUArmaMano::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVA;
  m_bEnfundarPendiente = 0;
  m_uTicksEspera = 0;
  LimpiaBlancos();
  CAcUsuario::Init(pNodo);
  return 0;
}

void AUArmaMano::Comienza(const TOrdenUsuario* pOrden) {
  // Selected before the order is handled, because the draw and shot calls to the handler do not
  // name a weapon.
  if (IGestorDisparadorAliado* d = Disparador()) d->SeleccionaArma(m_Arma.iTipoArma);
  m_uEstado = INACTIVA;
  LimpiaBlancos();
  AceptaOrdenEnCurso(pOrden);
}

bool AUArmaMano::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden || !Disparador()) return false;
  // Compared in a chain of ifs because the verbs come from m_Arma and cannot be case labels.
  const TVerbo v = pOrden->eVerbo;
  if (v == m_Arma.eDesenfunda) {
    Desenfunda();
  } else if (v == m_Arma.eEnfunda) {
    Enfunda();
  } else if (v == V_APUNTA_A_DIRECCION) {
    ApuntaADireccion(*pOrden);
  } else if (v == m_Arma.eABicho || v == m_Arma.eADummy || v == m_Arma.eAPosicion) {
    // Tested before the targets are cleared, so a refused shot leaves the earlier target in place.
    // The order still counts as taken.
    if (!PuedeUsarArma()) {
      if (!m_Arma.bArpon) Responde(ESA_NEGACION);
      return true;
    }
    // All three are cleared first so that exactly one kind of target can be set afterwards.
    LimpiaBlancos();
    const TBlanco e = v == m_Arma.eABicho ? BLANCO_BICHO : v == m_Arma.eADummy ? BLANCO_DUMMY : BLANCO_POSICION;
    if (e == BLANCO_BICHO) m_pBichoBlanco = static_cast<CBicho*>(pOrden->u.pBicho);
    if (e == BLANCO_DUMMY) m_pDummyBlanco = pOrden->u.pDummy;
    if (e == BLANCO_POSICION) m_PosBlanco = pOrden->u.pos;
    EncaraYDispara(e);
  } else {
    return false;
  }
  return true;
}

void AUArmaMano::Desenfunda() {
  // Nothing happens when the item is not carried or the weapon is already out.
  if (!m_pBicho->ContieneTipo(m_Arma.iObjeto) || Disparador()->EstaDesenfundada()) return;
  if (Disparador()->Desenfunda() != 0) {
    Responde(ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  // The harpoon is drawn from a level body (a diver's pitch too): the motor's pitch and its
  // animation parameter cleared.
  if (m_Arma.bArpon && m_pBicho->m_pMotor) m_pBicho->m_pMotor->ResetPitch();
  MarcaContenidoPorTipo(m_pBicho, m_Arma.iObjeto, true);
  m_uEstado = DESENFUNDANDO;
  Responde(ESA_EMPEZAR);
  m_pUsuario->SetActuando(true);
}

void AUArmaMano::Enfunda() {
  if (!PuedeUsarArma() || m_uEstado == ENFUNDANDO) return;
  // A draw is not interrupted: the request is kept and Run carries it out when the handler has
  // finished.
  if (m_uEstado == DESENFUNDANDO) {
    m_bEnfundarPendiente = 1;
    return;
  }
  PideEnfundar();
  if (!m_Arma.bArpon) Responde(ESA_ORDEN_CUMPLIDA);
}

void AUArmaMano::PideEnfundar() {
  m_pUsuario->SetActuando(false);
  if (!PuedeUsarArma()) return;
  // During a shot only the request is noted; Run calls this again when the handler is free.
  if (DisparadorEjecutando()) {
    m_bEnfundarPendiente = 1;
    return;
  }
  Disparador()->EnfundaCuandoPueda();
  m_bEnfundarPendiente = 0;
  // The wait in ESPERANDO_ENFUNDADO has to start from zero each time.
  m_uTicksEspera = 0;
  m_uEstado = ESPERANDO_ENFUNDADO;
}

void AUArmaMano::ApuntaADireccion(const TOrdenUsuario& orden) {
  const bool bEstado = m_uEstado == DESENFUNDANDO || m_uEstado == QUIETO_APUNTANDO || m_uEstado == APUNTANDO_A_POSICION;
  // Aiming at a direction is allowed only while drawing or standing with no target being faced or
  // fired at, and needs a real sector.
  if (!PuedeUsarArma() || !bEstado || !orden.u.pos.pSector) return;
  m_pUsuario->GiraHaciaPos(orden.u.pos.vPos);
  m_uEstado = APUNTANDO_A_POSICION;
}

// There are three cases. With the weapon away, the draw and any needed turn start together and Run
// fires later; with it out but the target outside the aiming angle, the unit turns first;
// otherwise the shot is requested now.
void AUArmaMano::EncaraYDispara(TBlanco eBlanco) {
  if (!PuedeUsarArma()) {
    if (!m_Arma.bArpon) Responde(ESA_NEGACION);
    return;
  }
  // Relies on the ENCARANDO_ and DISPARANDO_ states following the order of TBlanco: the dummy, one
  // after the unit, gives the state one after ENCARANDO_BICHO. Run converts back the same way.
  const int32_t iEncarando = int32_t(ENCARANDO_BICHO) + int32_t(eBlanco);
  const bool bEncarado = BlancoEncarado(eBlanco);
  if (!Disparador()->EstaDesenfundada()) {
    m_uEstado = iEncarando;
    if (!bEncarado) m_pUsuario->GiraHaciaPos(PosDeBlanco(eBlanco));
    // A failed draw ends the action, or Run would wait in the facing state for a weapon that is
    // not coming.
    if (Disparador()->Desenfunda() != 0) Para(PARA_FIN);
    return;
  }
  if (!bEncarado) {
    m_pUsuario->GiraHaciaPos(PosDeBlanco(eBlanco));
    m_uEstado = iEncarando;
    return;
  }
  // 0 means the handler took the shot. Otherwise the unit keeps aiming, and only weapons with
  // bNiegaDisparo answer.
  if (PideDisparo(eBlanco) == 0) {
    EstelaSubmarina(eBlanco);
    m_uEstado = int32_t(DISPARANDO_BICHO) + int32_t(eBlanco);
    m_pUsuario->SetActuando(true);
    return;
  }
  m_uEstado = QUIETO_APUNTANDO;
  if (m_Arma.bNiegaDisparo) Responde(ESA_NEGACION);
}

int32_t AUArmaMano::PideDisparo(TBlanco eBlanco) {
  IGestorDisparadorAliado* d = Disparador();
  switch (eBlanco) {
    case BLANCO_BICHO: return d->DisparaABicho(m_pBichoBlanco);
    case BLANCO_DUMMY: return d->DisparaADummy(m_pDummyBlanco);
    default: return d->DisparaAPosicion(m_PosBlanco.vPos, m_PosBlanco.pSector);
  }
}

void AUArmaMano::EstelaSubmarina(TBlanco eBlanco) {
  const CSector* s = m_pBicho->m_Pos.pSector;
  // Only a harpoon fired in an underwater sector leaves this object.
  if (!m_Arma.bArpon || !s || !s->EsSubmarino() || !g_pMundo) return;
  std::unique_ptr<CChuminada> pEstela(CreaChuminada("ARPON"));
  auto* pArpon = dynamic_cast<ChuminadaArpon*>(pEstela.get());
  // The unique_ptr owns the object until Init succeeds; then release hands it to the world. On
  // failure it is destroyed here.
  if (pArpon && pArpon->Init(m_pBicho, PosDeBlanco(eBlanco)) == 0) g_pMundo->MeteChuminada(pEstela.release());
}

void AUArmaMano::ContinuaTrasDesenfundar() {
  // A target still held when the draw ends is taken up, the unit before the dummy and the dummy
  // before the position.
  for (TBlanco e : {BLANCO_BICHO, BLANCO_DUMMY, BLANCO_POSICION})
    if (HayBlanco(e)) {
      EncaraYDispara(e);
      return;
    }
  m_uEstado = QUIETO_APUNTANDO;
}

void AUArmaMano::Run() {
  CAcUsuario::Run();
  if (!Disparador()) return;
  switch (m_uEstado) {
    case DESENFUNDANDO:
      // Waits for ORDEN_CUMPLIDA itself, not merely for the handler to stop executing.
      if (Disparador()->GetEstado() != IGestorDisparadorAliado::ORDEN_CUMPLIDA) return;
      // A holster asked for during the draw comes before any target.
      if (m_bEnfundarPendiente)
        PideEnfundar();
      else
        ContinuaTrasDesenfundar();
      return;
    case ENCARANDO_BICHO:
    case ENCARANDO_DUMMY:
    case ENCARANDO_POSICION: {
      const auto e = static_cast<TBlanco>(m_uEstado - ENCARANDO_BICHO);
      // Whatever is lacking, the state is kept and the test repeated on the next Run.
      if (!HayBlanco(e) || !BlancoEncarado(e) || DisparadorEjecutando() || !PuedeUsarArma()) return;
      m_uEstado = int32_t(DISPARANDO_BICHO) + int32_t(e);
      PideDisparo(e);
      EstelaSubmarina(e);
      // Cleared after both calls above, since they read the target.
      LimpiaBlancos();
      if (e == BLANCO_BICHO) m_pUsuario->SetActuando(true);
      return;
    }
    case DISPARANDO_BICHO:
    case DISPARANDO_DUMMY:
    case DISPARANDO_POSICION:
      if (DisparadorEjecutando()) return;
      LimpiaBlancos();
      m_uEstado = QUIETO_APUNTANDO;
      // The holster that PideEnfundar put off during the shot starts now.
      if (m_bEnfundarPendiente) PideEnfundar();
      return;
    case APUNTANDO_A_POSICION:
      if (m_pUsuario->GetEstadoMovimiento() != GestorMovimiento::EJECUTANDO) m_uEstado = QUIETO_APUNTANDO;
      return;
    case ESPERANDO_ENFUNDADO:
      // The count is tested before it is raised, so after TICKS_GRACIA_ENFUNDAR counting Runs the
      // next one moves on. Until then the handler's state is not looked at.
      if (m_uTicksEspera == TICKS_GRACIA_ENFUNDAR)
        m_uEstado = ENFUNDANDO;
      else
        ++m_uTicksEspera;
      return;
    case ENFUNDANDO:
      if (DisparadorEjecutando()) return;
      Responde(ESA_ORDEN_CUMPLIDA);
      // Called in ENFUNDANDO, Para goes straight to AcabaEnfundado, which makes the action idle.
      Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUArmaMano::AcabaEnfundado(int32_t iModo) {
  MarcaContenidoPorTipo(m_pBicho, m_Arma.iObjeto, false);
  if (IGestorDisparadorAliado* d = Disparador()) d->Cancela();
  // After an impact the current sequence is left playing.
  if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
  m_pUsuario->SetActuando(false);
  m_uEstado = INACTIVA;
  m_bEnfundarPendiente = 0;
  if (IGestorDisparadorAliado* d = Disparador()) d->Cancela();
}

// A stop holsters first and ends through ENFUNDANDO. Without the ready condition nothing could
// ever holster, so the action ends at once instead of holding every later order back.
void AUArmaMano::Para(int32_t iModo) {
  if (!m_pBicho || !m_pUsuario) {
    m_uEstado = INACTIVA;
    return;
  }
  // This mode only drops the state to idle: no holster, no cancel.
  if (iModo == PARA_POR_DEFECTO) {
    m_uEstado = INACTIVA;
    return;
  }
  if (m_uEstado == ENFUNDANDO) {
    AcabaEnfundado(iModo);
    return;
  }
  // Already on its way out; a repeated stop must not restart the grace count.
  if (m_uEstado == ESPERANDO_ENFUNDADO) return;
  m_pUsuario->SetActuando(false);
  if (PuedeUsarArma())
    PideEnfundar();
  else
    AcabaEnfundado(iModo);
}

void AUArmaMano::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pBicho) return;
  // Depends on carrying the item, not on the state, so the order is offered while idle too.
  if (m_pBicho->ContieneTipo(m_Arma.iObjeto)) PonBitOrden(pInfo, m_Arma.iBitOrden);
  if (m_uEstado != INACTIVA) pInfo->m_uEstado |= FLAG_ACTIVA;
  if (m_uEstado == DESENFUNDANDO) pInfo->m_uEstado |= FLAG_DESENFUNDANDO;
  if (m_uEstado == ENFUNDANDO) pInfo->m_uEstado |= FLAG_ENFUNDANDO;
}

void AUArmaMano::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  std::string s = "Estado: ";
  s += m_uEstado >= 0 && m_uEstado < NUM_ESTADOS ? kNombresEstado[m_uEstado] : "DESCONOCIDO";
  s += "\n";
  pTraza->AddEntry("AcUsuario: ", m_Arma.szTitulo, s.c_str());
}

// The state is not saved: a loaded action is idle and keeps its target and holster request.
int32_t AUArmaMano::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) {
    m_uEstado = INACTIVA;
    LimpiaBlancos();
  }
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // The dummy is stored as the unit that owns it and looked up again from that unit on loading.
  CBicho* pDuenoDummy = m_pDummyBlanco ? static_cast<CBicho*>(m_pDummyBlanco->m_pBicho) : nullptr;
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_bEnfundarPendiente, 1) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_uTicksEspera, 4) == 0 &&
                     GrabaCargaBicho(bGraba, &m_pBichoBlanco, p) == 0 && GrabaCargaBicho(bGraba, &pDuenoDummy, p) == 0 &&
                     GrabaCargaPosicion(bGraba, &m_PosBlanco, p) == 0;
  if (!bGraba && bBien) m_pDummyBlanco = pDuenoDummy ? pDuenoDummy->m_pDummy : nullptr;
  // Refuses a holster flag above 1 and an owner that has no dummy.
  if (bBien && m_bEnfundarPendiente <= 1 && (!pDuenoDummy || m_pDummyBlanco)) return 0;
  // Marked uninitialised, so a later save stops after the base data.
  m_bInicializado = 0;
  LimpiaBlancos();
  return 1;
}
