/*
 * Runs three orders a squad member can be given: carrying or dragging a body, carrying an object,
 * and pushing another unit. AceptaOrdenEnCurso turns an order into a movement plus a state, and
 * Run polls that movement and advances the state when it ends. The two carriers share the steps of
 * fetching, standing up, walking loaded and passing a transfer in RunCarga, and keep the load in
 * m_pRemolque, which Liga creates. The body adds throwing, burying, pad, key and door states of
 * its own, while the push is a separate machine that ends with an animation sequence. Para is the
 * common way out: it settles the load or the pushed unit before the fields are cleared.
 */
#include "Juego/Manejables/AccionesCarga.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/AccionesAgua.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Both carriers preload this sound in Init, and SuenaCaida plays it where a load is put down.
constexpr uint32_t kSonidoCaida = SECodigo("CACU");
constexpr int32_t kManejoBicho = 2, kAproxJuntoAlPortador = 4;
// Modes given to the motor by Coge. A body picks between carrying and dragging unless the carrier
// is diving, which overrides both; an object picks between the barrel mode and the general one.
constexpr int32_t kModoCargaLlevar = 0, kModoCargaArrastrar = 1, kModoCargaObjeto = 2, kModoCargaBarril = 4,
                  kModoCargaBuceando = 5;
constexpr uint8_t kListasDesaparecido = FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC;
// Margin for throwing at once: with the target inside it the body is thrown on arrival, otherwise
// the carrier turns first.
constexpr float kAnguloTiro = 5.0f;

// The carried unit's graphic hangs on the carrier's while it is carried.
void Cuelga(CBicho* pLlevado, CBicho* pPortador) { pLlevado->Anim_EnganchaA(pPortador); }
void Descuelga(CBicho* pLlevado) { pLlevado->Anim_Desengancha(); }

void SuenaCaida(const TDescriptorPos& pos) {
  TocaSonido(kSonidoCaida, pos.vPos, IndiceEscenarioDePos(pos), nullptr, 0.75f);
}

// A unit without a motor is tolerated here and in ModoAndar; its carrying mode is then simply not
// changed.
void ModoCarga(CBicho* b, int32_t iModo) {
  if (b->m_pMotor) b->m_pMotor->SetModoLlevandoAlgo(iModo);
}
void ModoAndar(CBicho* b) {
  if (b->m_pMotor) b->m_pMotor->SetModoAndar();
}

// The walk of a carrier, who never runs: to the point when its sector suits the unit, else to a
// suitable point nearby. Whether a walk started.
bool VeConCarga(CComporUsuario& usuario, CBicho* pBicho, const TDescriptorPos& pos) {
  // VeAPunto returns 0 when the walk starts. A position without a sector is refused first, because
  // both the fit test and the search below work from the sector.
  if (!pos.pSector) return false;
  if (SectorValidoParaBicho(pos.pSector, pBicho)) return usuario.VeAPunto(pos.vPos, pos.pSector, false) == 0;
  // The search gets copies to overwrite, seeded with the ordered point. The && keeps the walk from
  // starting on them when nothing suitable was found.
  TVector3 v = pos.vPos;
  CSector* pSector = pos.pSector;
  return BuscaPosicionValida(pos.vPos, pos.pSector, pBicho, &pSector, &v) && usuario.VeAPunto(v, pSector, false) == 0;
}

// The type tag is checked before the cast, so a null pointer or a unit that is not a sector door
// yields null rather than a misread record.
const TInfoPuertaSector* RegistroPuerta(const CBicho* pPuerta) {
  return pPuerta && pPuerta->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA_SECTOR
             ? static_cast<const TInfoPuertaSector*>(pPuerta->m_pInfoEspecial)
             : nullptr;
}
// Means that the door cannot be used, not that it is shut: a shut door that is neither blocked nor
// barred gives false. A missing record gives true, so after a false result the record may be
// dereferenced.
bool PuertaCerrada(const TInfoPuertaSector* r) { return !r || r->bBloqueada || r->bNoPasaNadie; }

// A state outside the table, or one whose entry is null, prints szDesconocido. In the body's table
// entry 5 is null, so state 5 takes that path, as does 11 or above.
std::string LineaEstadoCarga(const char* const* aszNombres, int32_t n, int32_t iEstado, const char* szDesconocido) {
  std::string s = "Estado: ";
  s += iEstado >= 0 && iEstado < n && aszNombres[iEstado] ? aszNombres[iEstado] : szDesconocido;
  return s + "\n";
}

// The carried units list behind a 4-byte presence word; a load makes it when the word is set.
bool GrabaCargaRemolque(bool bGraba, CStreamGrabacarga* p, std::unique_ptr<CRemolque>& pRemolque) {
  // The word is written as 1 or 0 from the current list, and on a load it is overwritten from the
  // stream. A load then replaces the old list, or drops it when the word is 0. If the contents
  // fail afterwards the list is discarded, so no half-read list is kept.
  CCampoGrabacarga c(bGraba, p);
  int32_t iPresente = pRemolque ? 1 : 0;
  c.I32(iPresente);
  if (!c.Bien()) return false;
  if (!bGraba) pRemolque = iPresente != 0 ? std::make_unique<CRemolque>() : nullptr;
  if (!pRemolque) return true;
  if (pRemolque->grabacarga(bGraba, p) == 0) return true;
  pRemolque.reset();
  return false;
}

}  // namespace

// ---- Bodies ----

// ---- Both carriers ----

void CAcCarga::Limpia() {
  // Libera has to run while the list still exists, hence before the reset, and m_bInicializado is
  // read before the base's Limpia runs.
  if (m_bInicializado && m_pRemolque) m_pRemolque->Libera();
  m_pRemolque.reset();
  CAcUsuario::Limpia();
}

// Takes over only the hit message, whose iParam is really a pointer to a TMensajeImpacto; other
// messages go to the base class.
bool CAcCarga::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje != MSG_ERES_IMPACTADO) return CAcUsuario::RecibeMensaje(iMensaje, iParam);
  // Once a hit has been handled, further ones are swallowed while the mark stays set, so the load
  // is not dropped and the hit not settled a second time.
  if (m_bMarcaImpacto) return true;
  // Any hit drops the load before the squad behaviour settles it.
  Para(PARA_FIN);
  m_pUsuario->RecibeImpacto(reinterpret_cast<const TMensajeImpacto*>(iParam));
  m_bMarcaImpacto = 1;
  return true;
}

// Steps the states common to both carriers and returns true when the state was one of them, even
// if the step ended in Para. AULlevarMuerto::Run relies on that to decide whether RunConMuerto
// gets the tick. The static_asserts further down pin the numbers of the derived enums, since
// m_uEstado is read here through the CARGA_ names.
bool CAcCarga::RunCarga(int32_t e) {
  switch (m_uEstado) {
    case CARGA_YENDO_A_COGER:
      if (!Carga() || e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      } else if (e == GestorMovimiento::CUMPLIDO) {
        // A crouched carrier stands up before taking the load. The posture change is followed
        // through the same movement state, so CARGA_LEVANTANDOSE waits for CUMPLIDO and only then
        // calls Coge.
        if (m_pBicho->m_eEstadoFisico == FST_AGACHADO) {
          m_pUsuario->CambiaPostura(EL_NORMAL);
          m_uEstado = CARGA_LEVANTANDOSE;
        } else {
          Coge();
        }
      }
      return true;
    case CARGA_LEVANTANDOSE:
      if (e == GestorMovimiento::CUMPLIDO) Coge();
      return true;
    case CARGA_YENDO_CON:
      if (!Carga()) {
        Para(PARA_FIN);
      } else if (e != GestorMovimiento::EJECUTANDO) {
        // A failed walk ends like a completed one: the carrier stops where it is and keeps the
        // load.
        m_pUsuario->ParaMovimiento();
        TrasIrConCarga();
        m_uEstado = CARGA_QUIETO;
      }
      return true;
    case CARGA_PASANDO_TRANSFER:
      if (e == GestorMovimiento::EJECUTANDO) return true;
      // The view follows to the transfer only if the carrier is selected, and this must come
      // before the pointer is cleared.
      if (m_pTransfer) MueveVisorHaciaBichoSiSeleccionado(m_pBicho, m_pTransfer);
      m_pTransfer = nullptr;
      m_uEstado = CARGA_QUIETO;
      return true;
    default:
      return false;
  }
}

// ---- The body ----

static_assert(AULlevarMuerto::YENDO_A_COGER_MUERTO == 1 && AULlevarMuerto::QUIETO_CON_MUERTO == 2 &&
              AULlevarMuerto::YENDO_CON_MUERTO == 3 && AULlevarMuerto::LEVANTANDOSE_PARA_COGER_MUERTO == 4 &&
              AULlevarMuerto::PASANDO_TRANSFER == 5);

// Only forgets the body, it does not put it down, so Para calls Deja first. m_bArrastrar,
// m_iUltimoSubtipo and the carried list are left alone: the first is a setting read in Init and
// has to outlive a single carry.
void AULlevarMuerto::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_pMuerto = m_pBlanco = m_pTransfer = m_pPuerta = nullptr;
  m_uAnguloTirar = 0;
  m_bMovimientoPad = m_bMovimientoTeclado = 0;
  m_PosTirar = m_PosEnterrar = TDescriptorPos{{0, 0, 0}, nullptr};
}

int32_t AULlevarMuerto::Init(const CMsb* pNodo) {
  LimpiaCampos();
  m_iUltimoSubtipo = 1;
  if (CAcUsuario::Init(pNodo) != 0) return 1;
  PrecargaSonido(kSonidoCaida);
  // Without a node, or without ARRASTRAR in it, the body is carried rather than dragged.
  m_bArrastrar = pNodo && pNodo->GetBoolDef("ARRASTRAR", false) ? 1 : 0;
  return 0;
}

// The list needs the carrier to be set up, so it is made here and not in Init; its own Init result
// becomes the result of Liga.
int32_t AULlevarMuerto::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  if (CAcUsuario::Liga(pBicho, pUsuario) != 0) return 1;
  m_pRemolque = std::make_unique<CRemolque>();
  return m_pRemolque->Init(pBicho);
}

// Returns false when the order is not one this action can take in its present state, and true when
// it was dealt with, even if dealing with it meant giving up through Para.
bool AULlevarMuerto::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  // True while the body is not yet in hand. Point walks and pad moves are then declined, so they
  // are not treated as moves with a load.
  const bool bSinMuerto = m_uEstado == INACTIVA || m_uEstado == YENDO_A_COGER_MUERTO ||
                          m_uEstado == LEVANTANDOSE_PARA_COGER_MUERTO;
  // Read only by the verbs that name a unit.
  auto Unidad = [pOrden] { return static_cast<CBicho*>(pOrden->u.pBicho); };
  switch (pOrden->eVerbo) {
    case V_COGE_CADAVER:
      VeACoger(*pOrden);
      return true;
    case V_VETE_A_PUNTO:
    case V_BUCEA_A_PUNTO:
      if (bSinMuerto) return false;
      m_pUsuario->SetActuando(true);
      // A walk that cannot start leaves the state as it was, but the order still counts as taken.
      if (VeConMuerto(*pOrden)) m_uEstado = YENDO_CON_MUERTO;
      return true;
    case V_DEJA_DE_IR:
    case V_PARA_BUCEAR:
      // Stopping during a walk only halts the carrier. With the carrier already standing the same
      // order goes to Para and the body is put down, so two stop orders in a row first halt and
      // then drop.
      if (m_uEstado == YENDO_CON_MUERTO || m_uEstado == YENDO_A_TIRAR_MUERTO) {
        m_pUsuario->ParaMovimiento();
        m_uEstado = QUIETO_CON_MUERTO;
        m_pBlanco = nullptr;
      } else {
        Para(PARA_FIN);
      }
      return true;
    case V_AVANZA_SEGUN_PAD:
      if (bSinMuerto) return false;
      AvanzaPad(*pOrden);
      return true;
    case V_USA_TRANSFER:
    case V_USA_TRANSFER_SUMERGIDO:
      m_pTransfer = Unidad();
      // PasaPorTransfer returns 0 when the passage begins; RunCarga then waits for its end. A null
      // or refused transfer leaves the carrier standing.
      if (m_pTransfer && m_pUsuario->PasaPorTransfer(m_pTransfer, false) == 0) {
        m_uEstado = PASANDO_TRANSFER;
      } else {
        m_pUsuario->ParaMovimiento();
        m_uEstado = QUIETO_CON_MUERTO;
      }
      return true;
    case V_TIRA_MUERTO:
      if (!Unidad()) return Para(PARA_FIN), true;
      m_pBlanco = Unidad();
      m_pUsuario->SetActuando(true);
      // Subtype 1 asks for a run, here and in the other orders that pass a pace. The target is
      // stored before the walk because RunConMuerto needs it on arrival.
      if (m_pUsuario->VeABicho(m_pBlanco, kManejoBicho, pOrden->iSubtipo == 1) != 0) return Para(PARA_FIN), true;
      m_uEstado = YENDO_A_TIRAR_MUERTO;
      return true;
    case V_TIRA_MUERTO_A_POS:
      TiraAPos(*pOrden);
      return true;
    case V_ENTIERRA_MUERTO:
      Entierra(*pOrden);
      return true;
    case V_BUCEA_SEGUN_TECLADO:
      BuceaTeclas(*pOrden);
      return true;
    case V_ABRE_CIERRA_PUERTA_INTERIOR:
      if (m_pMuerto) VeAPuerta(Unidad(), pOrden->iSubtipo == 1);
      return true;
    default:
      return false;
  }
}

void AULlevarMuerto::VeACoger(const TOrdenUsuario& orden) {
  const bool bAntesDeCoger = m_uEstado == INACTIVA || m_uEstado == YENDO_A_COGER_MUERTO ||
                             m_uEstado == LEVANTANDOSE_PARA_COGER_MUERTO;
  auto* pMuerto = static_cast<CBicho*>(orden.u.pBicho);
  // The same body at the same pace does not restart the walk; nor does any order once it is held.
  const bool bSigue = bAntesDeCoger && (pMuerto != m_pMuerto || orden.iSubtipo != m_iUltimoSubtipo);
  // The pace is stored even if the order is then ignored. For the same body, subtype 0 twice
  // leaves the walk alone, while 0 followed by 1 starts the approach again as a run.
  m_iUltimoSubtipo = orden.iSubtipo;
  if (!bSigue) return;
  m_pMuerto = pMuerto;
  if (!pMuerto) return Para(PARA_FIN);
  m_pUsuario->SetActuando(true);
  if (m_pUsuario->VeABicho(pMuerto, kManejoBicho, orden.iSubtipo == 1) != 0) return Para(PARA_FIN);
  m_uEstado = YENDO_A_COGER_MUERTO;
}

bool AULlevarMuerto::VeConMuerto(const TOrdenUsuario& orden) { return VeConCarga(*m_pUsuario, m_pBicho, orden.u.pos); }

void AULlevarMuerto::AvanzaPad(const TOrdenUsuario& orden) {
  // Only the first pad order stops the earlier movement. Doing it on later ones would interrupt
  // the pad move they are meant to prolong.
  if (m_uEstado != AVANZANDO_SEGUN_PAD) m_pUsuario->ParaMovimiento();
  m_pUsuario->SetActuando(true);
  const bool bCorrer = orden.iSubtipo == 1;
  uint32_t aDireccion = 0;
  // Packs the four bytes with the first one lowest: 0x01, 0x02, 0x03, 0x04 become 0x04030201.
  for (int i = 0; i < 4; ++i) aDireccion |= uint32_t(orden.u.aBytes[i]) << (8 * i);
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->AvanzaSegunPad(aDireccion, m_pUsuario->GetVelocidad(bCorrer), bCorrer);
  // Raised by the order and lowered by RunConMuerto, which takes a flag still down on its next
  // pass as the end of the pad move.
  m_bMovimientoPad = 1;
  m_uEstado = AVANZANDO_SEGUN_PAD;
}

void AULlevarMuerto::TiraAPos(const TOrdenUsuario& orden) {
  // An order without a sector is ignored and the current state goes on, whereas a failed search or
  // walk below ends the action and puts the body down.
  if (!orden.u.pos.pSector) return;
  m_pUsuario->SetActuando(true);
  // The search fills both m_PosTirar, where the carrier walks and the body is dropped, and
  // m_uAnguloTirar, the turn used on arrival. The walk is tried only if the search succeeded.
  if (!BuscaPuntoZambullida(orden.u.pos, m_pBicho, m_PosTirar, m_uAnguloTirar) ||
      m_pUsuario->IrAPunto(m_PosTirar, orden.iSubtipo == 1) != 0)
    return Para(PARA_FIN);
  m_uEstado = YENDO_A_TIRAR_MUERTO_A_POS;
}

void AULlevarMuerto::Entierra(const TOrdenUsuario& orden) {
  m_PosEnterrar = orden.u.pos;
  // Burying needs a sector that allows it and a walk that starts. If either is lacking, the
  // carrier stops and keeps the body instead of dropping it.
  if (m_PosEnterrar.pSector && m_PosEnterrar.pSector->EsEnterrable() &&
      m_pUsuario->IrAPunto(m_PosEnterrar, orden.iSubtipo == 1) == 0) {
    m_uEstado = YENDO_A_ENTERRAR_MUERTO;
    return;
  }
  m_pUsuario->ParaMovimiento();
  m_uEstado = QUIETO_CON_MUERTO;
}

void AULlevarMuerto::BuceaTeclas(const TOrdenUsuario& orden) {
  const uint8_t byMascara = AUBucear::MascaraTeclas(orden);
  // These two masks are not treated as movement: neither the state nor m_bMovimientoTeclado
  // changes, so RunConMuerto sees no key move for that tick.
  if (byMascara == 0 || byMascara == 0x40) return;
  m_pUsuario->SetActuando(true);
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->AplicaTeclasControl(byMascara);
  m_uEstado = AVANZANDO_SEGUN_TECLADO;
  m_bMovimientoTeclado = 1;
}

void AULlevarMuerto::VeAPuerta(CBicho* pPuerta, bool bCorrer) {
  m_pPuerta = pPuerta;
  if (!pPuerta) return;
  const TInfoPuertaSector* r = RegistroPuerta(pPuerta);
  // Past this test r cannot be null, as PuertaCerrada returns true for a missing record.
  if (PuertaCerrada(r)) return Para(PARA_FIN);
  // The door offers two points to stand at, and VeAlMejorPunto picks between them; a negative
  // result means that no walk started.
  const TDescriptorPos aPuntos[2] = {r->posP0, r->posP1};
  if (m_pUsuario->VeAlMejorPunto(aPuntos, bCorrer) < 0) return Para(PARA_FIN);
  m_pUsuario->SetActuando(true);
  m_uEstado = YENDO_A_PUERTA;
}

void AULlevarMuerto::Coge() {
  if (!m_pMuerto) return Para(PARA_FIN);
  // Mete returns 0 on success. The body joins the list before it is told or hung on the carrier,
  // so a failure leaves neither of those to undo.
  if (!m_pRemolque || m_pRemolque->Mete(m_pMuerto) != 0) {
    GLOG("ERR: En AULlevarMuerto al insertar un muerto en el remolque\n");
    return Para(PARA_FIN);
  }
  // Under water the body gets no pick-up message and m_bArrastrar is not consulted; only the
  // motor's mode changes.
  if (m_pBicho->m_eEstadoFisico == FST_BUCEANDO) {
    ModoCarga(m_pBicho, kModoCargaBuceando);
  } else {
    m_pMuerto->RecibeMensaje(m_bArrastrar ? MSG_TE_COJO_PARA_ARRASTRARTE : MSG_TE_COJO_PARA_LLEVARTE,
                             reinterpret_cast<intptr_t>(m_pBicho));
    ModoCarga(m_pBicho, m_bArrastrar ? kModoCargaArrastrar : kModoCargaLlevar);
  }
  Cuelga(m_pMuerto, m_pBicho);
  m_uEstado = QUIETO_CON_MUERTO;
}

// Places the body in the carrier's scenario, unhooks its graphic and then tells it. State,
// m_pMuerto and the motor's mode are not touched here: the callers restore the walking mode, and
// Para clears the fields.
void AULlevarMuerto::Deja(const TDescriptorPos& pos) {
  if (!LlevaMuerto()) return;
  SuenaCaida(pos);
  m_pRemolque->SacaEnPos(m_pMuerto, pos.vPos.x, pos.vPos.y, pos.vPos.z, pos.pSector, m_pBicho->m_iEscenario);
  Descuelga(m_pMuerto);
  m_pMuerto->RecibeMensaje(m_bArrastrar ? MSG_DEJO_DE_ARRASTRARTE : MSG_DEJO_DE_LLEVARTE, 0);
}

// Thrown into water or at a unit, or buried: put down, then gone from the scene.
void AULlevarMuerto::Desaparece(const TDescriptorPos& pos) {
  if (!LlevaMuerto()) return;
  // A local copy keeps the body reachable for the hiding steps whatever happens to the field while
  // Deja sends its messages.
  CBicho* pMuerto = m_pMuerto;
  Deja(pos);
  ModoAndar(m_pBicho);
  pMuerto->SetVisible(false);
  if (g_pMundo) g_pMundo->SacaBichoDeListas(pMuerto, kListasDesaparecido);
}

void AULlevarMuerto::PasaAutotransfer() {
  CSector* s = m_pBicho->m_Pos.pSector;
  if (!s || !s->EsAutoTransfer()) return;
  // The sector is recorded from the copy taken before the motor makes the passage, and the view is
  // centred after it, on the new place.
  SetUltimoSectorPasado(m_pBicho, s);
  if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->Autotransfer();
  CentraVisorSiSeleccionado(m_pBicho);
}

void AULlevarMuerto::AbreOCierraPuerta() {
  const TInfoPuertaSector* r = RegistroPuerta(m_pPuerta);
  // Checked again on arrival, since the door may have been blocked during the walk. Whether it is
  // opened or closed depends on how it stands now, not on how it stood when ordered.
  if (r && !r->bBloqueada && !r->bNoPasaNadie)
    m_pPuerta->RecibeMensaje(r->bAbierta ? MSG_CIERRA_PUERTASECTOR : MSG_ABRE_PUERTASECTOR, 0);
}

void AULlevarMuerto::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  // The movement state is read once, so both steps judge the same value. Sigue comes last, after
  // any pick-up or drop made in this tick.
  if (!RunCarga(e)) RunConMuerto(e);
  if (m_pRemolque) m_pRemolque->Sigue();
}

// The body's own states: throwing, burying, pad and key moves, doors.
void AULlevarMuerto::RunConMuerto(int32_t e) {
  // Covers failure as well as success, which is why the walking states test FALLADO first. The two
  // turning states do not, so a turn that fails still leads to the throw.
  const bool bParado = e != GestorMovimiento::EJECUTANDO;
  switch (m_uEstado) {
    case YENDO_A_TIRAR_MUERTO:
      if (e == GestorMovimiento::FALLADO || !m_pBlanco) {
        Para(PARA_FIN);
      } else if (bParado) {
        m_pUsuario->ParaMovimiento();
        if (EstaEnAnguloDeVision(m_pBicho, m_pBlanco, kAnguloTiro)) {
          Desaparece(m_pBlanco->m_Pos);
          Para(PARA_FIN);
        } else {
          m_pUsuario->GiraHaciaPos(m_pBlanco->m_Pos.vPos);
          m_uEstado = GIRANDO_PARA_TIRAR;
        }
      }
      break;
    case GIRANDO_PARA_TIRAR:
      if (!bParado) break;
      // If the target was lost during the turn nothing is thrown, and Para puts the body down
      // beside the carrier.
      if (m_pBlanco) Desaparece(m_pBlanco->m_Pos);
      Para(PARA_FIN);
      break;
    case YENDO_A_TIRAR_MUERTO_A_POS:
      if (e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      } else if (bParado) {
        m_pUsuario->ParaMovimiento();
        if (EstaEnAnguloDeVisionPunto(m_pBicho, {m_PosTirar.vPos.x, m_PosTirar.vPos.y}, kAnguloTiro)) {
          Desaparece(m_PosTirar);
          Para(PARA_FIN);
        } else {
          // Turns to the angle stored by TiraAPos, not towards the point itself.
          m_pUsuario->Gira(m_uAnguloTirar);
          m_uEstado = GIRANDO_PARA_TIRAR_A_POS;
        }
      }
      break;
    case GIRANDO_PARA_TIRAR_A_POS:
      if (!bParado) break;
      Desaparece(m_PosTirar);
      Para(PARA_FIN);
      break;
    case YENDO_A_ENTERRAR_MUERTO:
      if (e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      } else if (bParado) {
        m_pUsuario->ParaMovimiento();
        Desaparece(m_PosEnterrar);
        Para(PARA_FIN);
      }
      break;
    case AVANZANDO_SEGUN_PAD:
      // A pad move lasts while the order comes every tick.
      if (m_bMovimientoPad) {
        // Example: an order sets the flag to 1 and this pass lowers it to 0. If no order arrives
        // before the next pass, the flag is still 0 and the carrier comes to rest with the body.
        m_bMovimientoPad = 0;
      } else {
        PasaAutotransfer();
        m_uEstado = QUIETO_CON_MUERTO;
      }
      break;
    case YENDO_A_PUERTA:
      if (e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      } else if (bParado) {
        AbreOCierraPuerta();
        m_uEstado = QUIETO_CON_MUERTO;
      }
      break;
    case AVANZANDO_SEGUN_TECLADO:
      // Unlike the pad move, this state is not left when the keys are released; the sector is
      // checked on passes without a key order until some other order changes the state.
      if (m_bMovimientoTeclado)
        m_bMovimientoTeclado = 0;
      else
        PasaAutotransfer();
      break;
    default:
      break;
  }
}

void AULlevarMuerto::Para(int32_t /*iModo*/) {
  if (!m_pUsuario) return;
  m_pUsuario->ParaMovimiento();
  // The body has to be put down before LimpiaCampos, which forgets the pointer to it.
  if (LlevaMuerto()) {
    TDescriptorPos pos = m_pMuerto->m_Pos;
    // The search writes into pos, so on failure the whole position is taken again from the body,
    // which then drops where it is.
    if (!BuscaPosJuntoABicho(m_pMuerto, m_pBicho, &pos.vPos, &pos.pSector, kAproxJuntoAlPortador)) pos = m_pMuerto->m_Pos;
    Deja(pos);
    ModoAndar(m_pBicho);
  }
  LimpiaCampos();
  m_pUsuario->SetActuando(false);
}

void AULlevarMuerto::RellenaInfo(TInfoAliado* pInfo) {
  // With a body in hand it is handed over as the exposed unit; otherwise the order bit for picking
  // up a body is offered.
  if (LlevaMuerto())
    pInfo->m_pExposicion = m_pMuerto;
  else
    PonBitOrden(pInfo, BIT_CADAVER);
}

void AULlevarMuerto::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  static const char* const k[] = {"INACTIVA", "YENDO_A_COGER_MUERTO", "QUIETO_CON_MUERTO", "YENDO_CON_MUERTO",
                                  "LEVANTANDOSE_PARA_COGER_MUERTO", nullptr, "YENDO_A_TIRAR_MUERTO",
                                  "GIRANDO_PARA_TIRAR", "YENDO_A_TIRAR_MUERTO_A_POS", "YENDO_A_ENTERRAR_MUERTO",
                                  "GIRANDO_PARA_TIRAR_A_POS"};
  std::string s = LineaEstadoCarga(k, 11, m_uEstado, "DESCONOCIDO");
  if (m_pMuerto) s += std::string("Muerto: ") + m_pMuerto->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_LLEVAR_MUERTO", s.c_str());
  if (m_pRemolque) m_pRemolque->DebugInfo(pTraza);
}

int32_t AULlevarMuerto::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  // Clearing first means that a load which fails early leaves the action idle instead of mixing
  // old and new fields.
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  // An uninitialised action has no data after the base's, in either direction.
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  bool bBien = c.Bien();
  // The order of the pointers and of the fields below is the stream's layout: saving and loading
  // run the same lines, so a change here affects both. After the first failure bBien skips the
  // remaining pointers.
  for (CBicho** pp : {&m_pMuerto, &m_pBlanco, &m_pPuerta, &m_pTransfer})
    bBien = bBien && GrabaCargaBicho(bGraba, pp, p) == 0;
  if (bBien) {
    c.Byte(m_bArrastrar), c.U32(m_uAnguloTirar), c.Byte(m_bMovimientoPad), c.Byte(m_bMovimientoTeclado);
    c.I32(m_iUltimoSubtipo);
    bBien = c.Bien() && GrabaCargaPosicion(bGraba, &m_PosTirar, p) == 0 &&
            GrabaCargaPosicion(bGraba, &m_PosEnterrar, p) == 0 && GrabaCargaRemolque(bGraba, p, m_pRemolque);
  }
  // A state outside the enum's range is rejected like a failed read, since the switches in Run
  // would have no step for it.
  if (!bBien || m_uEstado < INACTIVA || m_uEstado > AVANZANDO_SEGUN_TECLADO) {
    LimpiaCampos();
    m_pRemolque.reset();
    return 1;
  }
  return 0;
}

// ---- Transportable objects ----

// ---- The object ----

static_assert(AUTransportaObjeto::YENDO_A_COGER_OBJETO == 1 && AUTransportaObjeto::QUIETO_CON_OBJETO == 2 &&
              AUTransportaObjeto::YENDO_CON_OBJETO == 3 && AUTransportaObjeto::LEVANTANDOSE_PARA_COGER_OBJETO == 4 &&
              AUTransportaObjeto::PASANDO_TRANSFER == 5);

void AUTransportaObjeto::LimpiaCampos() {
  m_uEstado = INACTIVA;
  m_pObjeto = m_pTransfer = nullptr;
  m_bReservado = 0;
}

int32_t AUTransportaObjeto::Init(const CMsb* pNodo) {
  LimpiaCampos();
  if (CAcUsuario::Init(pNodo) != 0) return 1;
  PrecargaSonido(kSonidoCaida);
  return 0;
}

int32_t AUTransportaObjeto::Liga(CBicho* pBicho, CComporUsuario* pUsuario) {
  // Fields are cleared before binding, so the object action starts idle with its new carrier.
  LimpiaCampos();
  if (CAcUsuario::Liga(pBicho, pUsuario) != 0) return 1;
  m_pRemolque = std::make_unique<CRemolque>();
  return m_pRemolque->Init(pBicho);
}

bool AUTransportaObjeto::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  auto Unidad = [pOrden] { return static_cast<CBicho*>(pOrden->u.pBicho); };
  switch (pOrden->eVerbo) {
    case V_TRANSPORTA_OBJETO:
      if (!Unidad()) return Para(PARA_FIN), true;
      m_pObjeto = Unidad();
      m_pUsuario->SetActuando(true);
      if (m_pUsuario->VeABicho(m_pObjeto, kManejoBicho, pOrden->iSubtipo == 1) != 0) return Para(PARA_FIN), true;
      m_uEstado = YENDO_A_COGER_OBJETO;
      return true;
    case V_VETE_A_PUNTO:
      m_pUsuario->SetActuando(true);
      // Here a walk that cannot start ends the action and puts the object down, unlike the body's
      // action, which keeps its load.
      if (!VeConCarga(*m_pUsuario, m_pBicho, pOrden->u.pos)) return Para(PARA_FIN), true;
      m_uEstado = YENDO_CON_OBJETO;
      return true;
    case V_DEJA_DE_IR:
      // As with the body, stopping in mid-walk keeps the object and stopping in another state ends
      // the action.
      if (m_uEstado != YENDO_CON_OBJETO) return Para(PARA_FIN), true;
      m_pUsuario->ParaMovimiento();
      m_uEstado = QUIETO_CON_OBJETO;
      return true;
    case V_USA_TRANSFER:
      m_pTransfer = Unidad();
      if (m_pTransfer && m_pUsuario->PasaPorTransfer(m_pTransfer, false) == 0) {
        m_uEstado = PASANDO_TRANSFER;
      } else {
        m_pUsuario->ParaMovimiento();
        m_uEstado = QUIETO_CON_OBJETO;
      }
      return true;
    default:
      return false;
  }
}

void AUTransportaObjeto::Coge() {
  if (!m_pObjeto) return Para(PARA_FIN);
  if (!m_pRemolque || m_pRemolque->Mete(m_pObjeto) != 0) {
    GLOG("ERR: En AUTransportarObjeto al insertar un Objeto en el remolque\n");
    return Para(PARA_FIN);
  }
  m_pObjeto->RecibeMensaje(MSG_TE_COJO_PARA_LLEVARTE, reinterpret_cast<intptr_t>(m_pBicho));
  // The object's type tag picks the motor's mode, so barrels get their own.
  ModoCarga(m_pBicho, m_pObjeto->m_eTipoInfoEspecial == INFO_ESPECIAL_BARRIL ? kModoCargaBarril : kModoCargaObjeto);
  Cuelga(m_pObjeto, m_pBicho);
  m_uEstado = QUIETO_CON_OBJETO;
}

void AUTransportaObjeto::Run() {
  CAcUsuario::Run();
  // The result is ignored because this action has no states beyond the shared ones.
  RunCarga(m_pUsuario->GetEstadoMovimiento());
  if (m_pRemolque) m_pRemolque->Sigue();
}

void AUTransportaObjeto::Para(int32_t /*iModo*/) {
  if (!m_pUsuario) return;
  m_pUsuario->ParaMovimiento();
  if (LlevaObjeto()) {
    TDescriptorPos pos = m_pObjeto->m_Pos;
    // With a place found beside the carrier, the object comes out there in the carrier's scenario.
    // Otherwise Saca takes it off the list without a new position, and the sound plays where the
    // object already is.
    if (BuscaPosJuntoABicho(m_pObjeto, m_pBicho, &pos.vPos, &pos.pSector, kAproxJuntoAlPortador)) {
      SuenaCaida(pos);
      m_pRemolque->SacaEnPos(m_pObjeto, pos.vPos.x, pos.vPos.y, pos.vPos.z, pos.pSector, m_pBicho->m_iEscenario);
    } else {
      SuenaCaida(m_pObjeto->m_Pos);
      m_pRemolque->Saca(m_pObjeto);
    }
    m_pObjeto->RecibeMensaje(MSG_DEJO_DE_LLEVARTE, 0);
    Descuelga(m_pObjeto);
    ModoAndar(m_pBicho);
  }
  LimpiaCampos();
  m_pUsuario->SetActuando(false);
}

void AUTransportaObjeto::RellenaInfo(TInfoAliado* pInfo) {
  // The pick-up bit is offered only with free hands, so a second object is not proposed while one
  // is carried.
  if (!LlevaObjeto()) PonBitOrden(pInfo, BIT_TRANSPORTABLE);
}

void AUTransportaObjeto::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  // Five names for six states: during PASANDO_TRANSFER, state 5, the line reads DESCONOCIDO.
  static const char* const k[] = {"INACTIVA", "YENDO_A_COGER_OBJETO", "QUIETO_CON_OBJETO", "YENDO_CON_OBJETO",
                                  "LEVANTANDOSE_PARA_COGER_OBJETO"};
  std::string s = LineaEstadoCarga(k, 5, m_uEstado, "DESCONOCIDO");
  if (m_pObjeto) s += std::string("Objeto: ") + m_pObjeto->m_szToken + "\n";
  pTraza->AddEntry("AcUsuario: ", "AU_TRANSPORTAROBJETO", s.c_str());
  if (m_pRemolque) m_pRemolque->DebugInfo(pTraza);
}

int32_t AUTransportaObjeto::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  const bool bBien = c.Bien() && GrabaCargaBicho(bGraba, &m_pObjeto, p) == 0 &&
                     GrabaCargaBicho(bGraba, &m_pTransfer, p) == 0 && GrabaCargaRemolque(bGraba, p, m_pRemolque);
  if (!bBien || m_uEstado < INACTIVA || m_uEstado > PASANDO_TRANSFER) {
    LimpiaCampos();
    m_pRemolque.reset();
    return 1;
  }
  return 0;
}

// ---- Push ----

int32_t AUEmpujar::Init(const CMsb* pNodo) {
  m_uEstado = INACTIVO;
  m_pEmpujado = nullptr;
  return CAcUsuario::Init(pNodo);
}

// Tested at the start, during the approach and again before the push, as the target's flag can
// change in between. No target counts as not eligible.
bool AUEmpujar::Acuchillable() const { return m_pEmpujado && (m_pEmpujado->m_uFlagsCursor & FL_CUR_ACUCHILLABLE); }

void AUEmpujar::Empieza(CBicho* pEmpujado, bool bCorrer) {
  // Stored before the checks, so that Para can reach the unit and send its release message if the
  // push is refused.
  m_pEmpujado = pEmpujado;
  if (!Acuchillable()) return Para(PARA_FIN);
  if (m_pUsuario->VeABicho(pEmpujado, kManejoBicho, bCorrer) != 0) return Para(PARA_FIN);
  m_pUsuario->SetActuando(true);
  m_uEstado = YENDO;
  // Sent only once the approach has begun; the message in Para is its counterpart and lifts it.
  pEmpujado->RecibeMensaje(MSG_NO_DISPARES_QUE_VOY_A_EMPUJARTE, 0);
}

bool AUEmpujar::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;  // a null order is taken
  if (pOrden->eVerbo == V_EMPUJA) {
    Empieza(static_cast<CBicho*>(pOrden->u.pBicho), pOrden->iSubtipo == 1);
    return true;
  }
  if (pOrden->eVerbo == V_DEJA_DE_IR) return Para(PARA_FIN), true;
  return false;
}

void AUEmpujar::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_uEstado) {
    case YENDO:
      if (!Acuchillable() || e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
      if (e != GestorMovimiento::CUMPLIDO) return;
      m_pUsuario->GiraHaciaPos(m_pEmpujado->m_Pos.vPos);
      m_uEstado = ENCARANDO;
      return;
    case ENCARANDO: {
      if (e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
      if (e == GestorMovimiento::EJECUTANDO) return;
      if (!Acuchillable()) return Para(PARA_FIN);
      // The sequence is looked up by name the first time a push gets this far, and the result is
      // kept for later pushes.
      static const int32_t kEmpujar = FindGlobalSequence("EMPUJAR", false);
      m_pUsuario->LanzaSecuencia(kEmpujar);
      // The unit is told as the animation starts, not when it ends, and receives the pusher as the
      // parameter.
      m_pEmpujado->RecibeMensaje(MSG_TE_EMPUJO, reinterpret_cast<intptr_t>(m_pBicho));
      m_uEstado = EMPUJANDO;
      return;
    }
    case EMPUJANDO:
      // The action stays active until the sequence stops playing. Ending sooner would cut it
      // short, because Para calls ParaSecuencia.
      if (m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO) return;
      m_uEstado = INACTIVO;
      return Para(PARA_FIN);
    default:
      return;
  }
}

void AUEmpujar::Para(int32_t iModo) {
  if (!m_pUsuario) return;
  // When a hit ends the push, the sequence is not stopped from here.
  if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
  // The pushed unit is always told that the push is off.
  if (m_pEmpujado) m_pEmpujado->RecibeMensaje(MSG_PUEDES_DISPARAR_QUE_NO_VOY_A_EMPUJARTE, 0);
  m_pUsuario->SetActuando(false);
  m_pUsuario->ParaMovimiento();
  m_uEstado = INACTIVO;
  m_pEmpujado = nullptr;
}

void AUEmpujar::RellenaInfo(TInfoAliado* pInfo) { PonBitOrden(pInfo, BIT_EMPUJAR); }

void AUEmpujar::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  static const char* const k[] = {"Inactivo", "Yendo", "Encarando", "Empujando"};
  pTraza->AddEntry("AcUsuario: ", "ID_AU_EMPUJAR", LineaEstadoCarga(k, 4, m_uEstado, "Desconocido").c_str());
}

int32_t AUEmpujar::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_uEstado = INACTIVO, m_pEmpujado = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  // On a failed read or a state beyond EMPUJANDO the action goes back to idle with no target, so
  // Run never steps a state without a case.
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pEmpujado, p) != 0 || m_uEstado < INACTIVO || m_uEstado > EMPUJANDO) {
    m_uEstado = INACTIVO;
    m_pEmpujado = nullptr;
    return 1;
  }
  return 0;
}
