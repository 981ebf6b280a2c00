/*
 * Runs the walrus and the penguin on one shared frame: the frame owns four helper parts and the
 * tick, while each animal supplies its target choice and state machine through virtual methods.
 * Init builds the parts, Liga binds them to the creature and records its home, and Run then drives
 * them tick by tick. Blows and sightings leave marks in m_uFlags and m_pObjetivo; PasoEstado reads
 * them later and calls Entra, which sets the state and performs its entry actions. One countdown,
 * m_iTimer, serves the timed states. Saving and loading share one code path, so field order is
 * part of the format.
 */
#include "Juego/Comportamientos/ComporPolares.h"

#include <cmath>
#include <cstdio>

#include "Base/ArrayDin.h"
#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/PartesAnimal.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The people both animals react to: ALIADO, SOLDADO, PATRULLERO, METRALLERO, ESPIA, CHICA and
// ALIADO_CHUSMA (bits 1, 0, 3, 4, 8, 9 and 14).
constexpr uint32_t kPolarGente = (1u << 0) | (1u << 1) | (1u << 3) | (1u << 4) | (1u << 8) | (1u << 9) | (1u << 14);
// Put on the walrus's own visibility kinds when an attack starts. It stays through approach and
// search, and comes off when the search runs out without a reaction.
constexpr uint32_t kPolarMorsaAgresiva = 1u << 29;
constexpr float kPolarVolumen = 0.75f;
constexpr float kPolarVelAndar = 2.5f;

// Squared distance, which spares the root: callers compare it with other squares, or with a limit
// that is itself squared.
float PolarDist2(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

int32_t SecuenciaAtaqueMorsa(const CBicho* p) {
  return p->m_eEstadoFisico == FST_NADANDO    ? SEC_ATACAR_NADANDO
         : p->m_eEstadoFisico == FST_BUCEANDO ? SEC_ATACAR_BUCEANDO
                                              : SEC_ATACAR_EN_TIERRA;
}

}  // namespace

// ---- The shared frame ----

CComporPolar::CComporPolar() = default;

// Defined here because the header only forward-declares the part types, and unique_ptr needs them
// complete to destroy them.
CComporPolar::~CComporPolar() { Libera(); }

// Ends the movement before destroying the manager. A second call finds null pointers and does
// nothing, so callers need not check whether Init got as far as building the parts.
void CComporPolar::Libera() {
  if (m_pGestor) m_pGestor->Termina();
  m_pGestor.reset();
  m_pReproductor.reset();
  m_pVigilador.reset();
  m_pMuerte.reset();
}

void CComporPolar::Desactiva() {
  if (m_bActivo) Libera();
  CComportamiento::Desactiva();
}

void CComporPolar::Limpia() {
  m_eEstado = E_NULO;
  m_uFlags = 0;
  m_iTimer = 0;
  m_PosObjetivo = m_PosCasa = {{0, 0, 0}, nullptr};
  m_aAnguloCasa = 0;
  m_pObjetivo = nullptr;
}

// Returns 0 on success and 1 on failure, and can be called again on a used object because it
// starts by dropping the old parts and state. Libera follows Desactiva because the latter frees
// the parts only while the object is active. With a null pMsb the parts receive null nodes.
int32_t CComporPolar::Init(const CMsb* pMsb) {
  Desactiva();
  Libera();
  Limpia();
  if (CComportamiento::Init(pMsb) != 0) return 1;
  const auto Nodo = [&](const char* sz) { return pMsb ? pMsb->GetTagged(sz) : nullptr; };
  m_pGestor = std::make_unique<GestorMovimiento>();
  m_pReproductor = std::make_unique<CReproductorSecuencia>();
  m_pVigilador = std::make_unique<Vigilador>();
  m_pMuerte = std::make_unique<CMuerte>();
  if (m_pGestor->Init(Nodo("GESTOR_MOVIMIENTO")) != 0 || m_pReproductor->Init() != 0 ||
      m_pVigilador->Init(Nodo("VIGILADOR")) != 0 || m_pMuerte->Init(Nodo("MUERTE")) != 0) {
    // The base Init has already succeeded here, so a part that fails must undo it: no parts remain
    // and the object is marked inactive, which makes Run return at once.
    Libera();
    m_bActivo = 0;
    return 1;
  }
  // A waiting state: the first PasoEstado leaves it for the route or for rest, since whether there
  // is a patrol is asked of the manager only then.
  m_eEstado = E_INACTIVA;
  PrecargaSonido(Sonido());
  return 0;
}

// Needs a successful Init first, and returns 1 without the parts. The watcher and the death
// handler also get a raw pointer to the movement manager, so that link must be renewed whenever
// the manager is rebuilt.
int32_t CComporPolar::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0 || !m_pGestor) return 1;
  m_pGestor->SetBicho(m_pBicho);
  m_pReproductor->SetBicho(m_pBicho);
  m_pVigilador->SetBicho(m_pBicho);
  m_pVigilador->SetGestorMovimiento(m_pGestor.get());
  m_pMuerte->SetBicho(m_pBicho);
  m_pMuerte->SetGestorMovimiento(m_pGestor.get());
  // Added to the kinds already set. The walrus's bit 28 is the penguin's VisPresa and the
  // penguin's bit 30 is the walrus's, which is how each finds the other among what it sees.
  m_pBicho->m_uFlagsVisibilidad[0] |= VisPropia();
  m_pBicho->m_eTipoInfoEspecial = TipoInfo();
  m_pBicho->m_pInfoEspecial = nullptr;
  m_pBicho->m_uFlagsCursor |= FL_CUR_DISPARABLE;
  // Home is wherever the creature stands, and faces, when it is bound. A load later overwrites
  // both values with the saved ones.
  m_PosCasa = m_pBicho->m_Pos;
  m_aAnguloCasa = m_pBicho->m_aAngulo;
  return 0;
}

void CComporPolar::PostInit() {
  if (!m_pBicho || !m_pBicho->m_pVista) return;
  // The sight mask must cover the same kinds DeInteres tests; a kind missing here could pass that
  // test but would not be asked of the sight.
  m_pBicho->m_pVista->m_auPuedeVer[0] |= kPolarGente | VisPresa();
  m_pBicho->m_pVista->SetRangoFijo(true);
}

void CComporPolar::PostCarga() {
  if (!m_pBicho) return;
  m_pBicho->m_eTipoInfoEspecial = TipoInfo();
  m_pBicho->m_pInfoEspecial = nullptr;
  if (m_pVigilador) m_pVigilador->SetGestorMovimiento(m_pGestor.get());
}

// Detaches the parts from the creature but keeps them allocated. The null tests matter because a
// failed Init or load leaves no parts.
void CComporPolar::Desliga() {
  if (m_pGestor) m_pGestor->Termina();
  if (m_pReproductor) m_pReproductor->QuitaBicho();
  if (m_pVigilador) m_pVigilador->QuitaBicho();
  if (m_pMuerte) m_pMuerte->QuitaBicho();
  CComportamiento::Desliga();
}

// iParam carries a pointer to the impact message. The damage goes to the death handler at once,
// but the animal's reaction waits: only the blow's place and a flag are kept, for PasoEstado to
// act on in a later Run.
void CComporPolar::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje != MSG_ERES_IMPACTADO || !iParam || !m_pMuerte) return;
  const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
  m_pMuerte->RecibeImpacto(m);
  AlGolpe(*m);
  m_uFlags |= FlagGolpe();
}

// False while the death handler is carrying out an order. The callers leave their flags set in
// that case, so a reaction is delayed and not lost.
bool CComporPolar::LibreParaReaccionar() const {
  return !m_pMuerte || m_pMuerte->ConsultaEstadoOrden() != CMuerte::ST_EJECUTANDO;
}

bool CComporPolar::Vivo(const CBicho* p) const {
  return p && !(p->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO));
}

bool CComporPolar::DeInteres(const CBicho* p) const {
  return Vivo(p) && (p->m_uFlagsVisibilidad[0] & (kPolarGente | VisPresa())) != 0;
}

void CComporPolar::Suena() {
  EmiteSonidoLogicoYFisico(Sonido(), m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, m_pBicho, kPolarVolumen);
}

bool CComporPolar::Corriendo() const { return m_pGestor && m_pGestor->GetEstado() == GestorMovimiento::EJECUTANDO; }

// Returns 0 when the movement is accepted. The creature's current physical state is passed as the
// posture, or 0 when it has no state manager.
int32_t CComporPolar::IrA(const TDescriptorPos& pos, float fVel) {
  if (!m_pGestor) return 1;
  const int32_t iPostura = m_pBicho->m_pGEL ? m_pBicho->m_pGEL->GetEstado() : 0;
  return m_pGestor->IrAPunto(pos, fVel, 0, iPostura, 0, 7, 0);
}

// The order matters: the watcher runs before the target is chosen, the state step then uses that
// target, and movement and sequences run last so that orders given in this tick start in it. When
// GetSalud gives 2, only the death handler and the timer go on.
void CComporPolar::Run() {
  if (!m_bActivo || !m_pBicho || !m_pMuerte) return;
  if (m_pMuerte->GetSalud() != 2) {
    m_pVigilador->Run();
    ActualizaObjetivo();
    PasoEstado();
    m_pGestor->Run();
    m_pReproductor->Run();
  }
  m_pMuerte->Run();
  // Counted after the state step, so a timer set to 40 in tick T reads 39 in T+1 and 0 in T+40.
  if (m_iTimer > 0) --m_iTimer;
}

void CComporPolar::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const char* szNombre = NombreEstado(m_eEstado);
  char sz[96];
  std::snprintf(sz, sizeof sz, "Estado: %s", szNombre ? szNombre : "DESCONOCIDO!!!");
  pTraza->AddEntry("Compor:", Seccion(), sz);
  if (m_pGestor) m_pGestor->DebugInfo(pTraza);
  if (m_pVigilador) m_pVigilador->DebugInfo(pTraza);
  if (m_pMuerte) m_pMuerte->DebugInfo(pTraza);
}

// Returns 0 on success. Loading first drops the parts and clears the fields, then rebuilds from
// the stream. An inactive or unbound animal has nothing after the base data. The chain of calls
// stops at the first failure, and its order must stay the same for old saves to load.
int32_t CComporPolar::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) {
    Libera();
    Limpia();
  }
  if (CComportamiento::grabacarga(bGraba, p) != 0) return 1;
  if (!m_bActivo || !m_pBicho) return 0;
  const bool b = GrabaCargaPropios(bGraba, p) && GrabaCargaCampo(p, bGraba, &m_aAnguloCasa, 4) == 0 &&
                 GrabaCargaBicho(bGraba, &m_pObjetivo, p) == 0 &&
                 GrabaCargaPartesAnimal(bGraba, p, m_pGestor, m_pReproductor, m_pVigilador, m_pMuerte);
  if (!b) {
    GLOG("ERR: %s: cuerpo guardado no valido (%s)\n", Seccion(), m_pBicho->m_szToken);
    // Applies to a failed save as well as a failed load. The parts are already gone, so the base
    // Desactiva is enough.
    Libera();
    CComportamiento::Desactiva();
    return 1;
  }
  if (!bGraba) {
    // The saved data cannot hold raw pointers between parts, so they are set again here; PostCarga
    // does the same for the watcher.
    if (m_pGestor) m_pGestor->SetBicho(m_pBicho);
    if (m_pMuerte) m_pMuerte->SetGestorMovimiento(m_pGestor.get());
  }
  return 0;
}

// ---- The walrus ----

int32_t ComporMorsa::TipoInfo() const { return INFO_ESPECIAL_MORSA; }
uint32_t ComporMorsa::Sonido() const { return SECodigo("MORS"); }

// Indexed by state number, so the order must follow TEstado. Slot 2, E_REPOSO, has no name, and
// DebugInfo prints its fallback text for it.
const char* ComporMorsa::NombreEstado(int32_t e) const {
  static const char* const kNombres[NUM_ESTADOS] = {"E_NULO",
                                                    "E_INACTIVA",
                                                    nullptr,
                                                    "E_SIGUE_RUTA",
                                                    "E_APROXIMACION_TARGET",
                                                    "E_BUSCANDO_TARGET_PERDIDO",
                                                    "E_ATACA",
                                                    "E_ATACADO_DESDE_POS",
                                                    "E_VUELVE_POS_INICIAL"};
  return e >= 0 && e < NUM_ESTADOS ? kNombres[e] : nullptr;
}

// Kept apart from m_PosObjetivo, which ActualizaObjetivo overwrites as the target moves.
void ComporMorsa::AlGolpe(const TMensajeImpacto& m) { m_PosGolpe = {{m.x, m.y, m.z}, m.pSector}; }

// Picks the nearest creature of interest; on a tie the first one seen stays. FL_NUEVO marks a
// change of target and FL_MOVIDO a change of its position. When nobody is left the target becomes
// null, but m_PosObjetivo keeps the last known place so that the approach can still finish there.
void ComporMorsa::ActualizaObjetivo() {
  const CArrayDin<TBichoVisto>* pVistos = m_pBicho->m_pVista ? m_pBicho->m_pVista->GetVistos() : nullptr;
  CBicho* pMejor = nullptr;
  float fMejor = 0.0f;
  for (int32_t i = 0, n = pVistos ? pVistos->Num() : 0; i < n; ++i) {
    CBicho* p = (*pVistos)[i].ref.Get();
    if (!DeInteres(p)) continue;
    const float d = PolarDist2(p->m_Pos.vPos, m_pBicho->m_Pos.vPos);
    if (!pMejor || d < fMejor) pMejor = p, fMejor = d;
  }
  if (pMejor != m_pObjetivo) {
    if (pMejor)
      m_uFlags |= FL_NUEVO;
    else
      m_uFlags &= ~FL_NUEVO;
    m_pObjetivo = pMejor;
  }
  if (m_pObjetivo) {
    const TVector3& v = m_pObjetivo->m_Pos.vPos;
    if (v.x != m_PosObjetivo.vPos.x || v.y != m_PosObjetivo.vPos.y || v.z != m_PosObjetivo.vPos.z) {
      m_uFlags |= FL_MOVIDO;
      m_PosObjetivo = m_pObjetivo->m_Pos;
    }
  }
}

void ComporMorsa::MiraObjetivo() {
  if (!m_pObjetivo || !m_pBicho->m_pVista) return;
  const TVector3 d{m_pObjetivo->m_Pos.vPos.x - m_pBicho->m_Pos.vPos.x,
                   m_pObjetivo->m_Pos.vPos.y - m_pBicho->m_Pos.vPos.y, 0.0f};
  // The head angle is relative to the body, hence the subtraction: a target at 90 degrees with the
  // body at 30 gives 60.
  m_pBicho->m_pVista->SetAnguloCabeza(det::angle_from_atan2(d.y, d.x) - m_pBicho->m_aAngulo);
}

void ComporMorsa::EntraSigueRuta() {
  m_uFlags |= FL_CON_RUTA;
  Entra(E_SIGUE_RUTA);
}

// A hit or a new target, noticed only while free to react: true when it changed the state.
bool ComporMorsa::Reacciona() {
  if (!LibreParaReaccionar()) return false;
  // A blow goes before a new target. FL_NUEVO stays set meanwhile, so once the walrus has looked
  // towards the blow and begins its search, it turns to that target.
  if (m_uFlags & FL_GOLPEADO) {
    Entra(E_ATACADO_DESDE_POS);
    return true;
  }
  if (m_uFlags & FL_NUEVO) {
    Entra(E_APROXIMACION_TARGET);
    return true;
  }
  return false;
}

// Sets the state first and then runs its entry actions, which may call Entra again when a walk is
// refused. That ends after one more step, because rest and route order no walk through IrA.
void ComporMorsa::Entra(int32_t e) {
  const int32_t eAntes = m_eEstado;
  m_eEstado = e;
  switch (e) {
    case E_SIGUE_RUTA:
      m_pGestor->SiguePatrullaje();
      [[fallthrough]];
    case E_REPOSO:
      m_pVigilador->ControlaVista();
      m_pVigilador->EscaneaPorDefecto();
      return;
    case E_APROXIMACION_TARGET:
      m_uFlags &= ~FL_NUEVO;
      if (eAntes == E_SIGUE_RUTA) m_pGestor->Para();
      m_pVigilador->SetCabezaLibre();
      MiraObjetivo();
      if (IrA(m_PosObjetivo, kPolarVelAndar) != 0) {
        GLOG("ERR: MORSA (%s) ::APROXIMACION TARGET -> FALLO EN VE A PUNTO \n", m_pBicho->m_szToken);
        if (m_pGestor->TienePatrullaje())
          EntraSigueRuta();
        else
          Entra(E_REPOSO);
      }
      return;
    case E_BUSCANDO_TARGET_PERDIDO:
      m_pVigilador->EscaneaPorDefecto();
      m_pGestor->Para();
      m_iTimer = TICKS_BUSCANDO;
      return;
    case E_ATACA:
      m_pReproductor->Lanza(SecuenciaAtaqueMorsa(m_pBicho));
      m_iTimer = TICKS_ATAQUE;
      m_pBicho->m_uFlagsVisibilidad[0] |= kPolarMorsaAgresiva;
      return;
    case E_ATACADO_DESDE_POS:
      // Cleared on entry so that a further blow sets it again and PasoEstado re-enters this state
      // with the newer place.
      m_uFlags &= ~FL_GOLPEADO;
      m_pGestor->Para();
      m_pVigilador->FijaEnPunto(m_PosGolpe, 73);
      return;
    case E_VUELVE_POS_INICIAL:
      m_pBicho->m_uFlagsVisibilidad[0] &= ~kPolarMorsaAgresiva;
      if (IrA(m_PosCasa, kPolarVelAndar) != 0) {
        GLOG("ERR: MORSA (%s) ::E_VUELVE_POS_INICIAL -> FALLO EN VE A PUNTO \n", m_pBicho->m_szToken);
        if (m_pGestor->TienePatrullaje())
          EntraSigueRuta();
        else
          Entra(E_REPOSO);
      }
      return;
    default:
      return;
  }
}

// One tick of the chase. A blow interrupts it; with the target lost, the walrus still walks to the
// last known place and starts searching only when that movement ends.
void ComporMorsa::PasoAproximacion() {
  if (LibreParaReaccionar() && (m_uFlags & FL_GOLPEADO)) return Entra(E_ATACADO_DESDE_POS);
  if (!m_pObjetivo) {
    if (!Corriendo()) Entra(E_BUSCANDO_TARGET_PERDIDO);
    return;
  }
  MiraObjetivo();
  if (m_pBicho->EstaEnRadioManejo(m_pObjetivo)) {
    // Within reach, but the timer from the last attack is still counting, so bites are spaced out.
    // If an attack starts in tick T and its sequence ends in T+30, the next one waits until T+40.
    // Time left from an interrupted search delays it in the same way.
    if (m_iTimer != 0) return;
    m_pGestor->Para();
    m_pGestor->GirarHaciaPos(m_PosObjetivo.vPos, 0);
    Entra(E_ATACA);
    Suena();
    return;
  }
  const bool bNuevo = (m_uFlags & FL_NUEVO) != 0, bMovido = (m_uFlags & FL_MOVIDO) != 0;
  // Walks again when the target changed, moved, or the last walk ended. Only one flag is cleared
  // per tick, so with both set FL_MOVIDO gives a second order in the next one. The result of IrA
  // is not checked: if nothing is running next tick, the last condition tries again.
  if (bNuevo || bMovido || !Corriendo()) {
    if (bNuevo)
      m_uFlags &= ~FL_NUEVO;
    else
      m_uFlags &= ~FL_MOVIDO;
    IrA(m_PosObjetivo, kPolarVelAndar);
  }
}

void ComporMorsa::PasoAtaque() {
  // The timer starts at 40, so it reads 25 fifteen ticks after the attack began, provided the
  // sequence is still playing until then. The bite goes to whoever is the target in that tick. The
  // message lives on the stack, valid only during the call, and gives the walrus's own position as
  // the blow's origin.
  if (m_iTimer == TICK_MORDISCO && m_pObjetivo) {
    TImpacto impacto;
    impacto.InitDeTabla(IMPACTO_MORDISCO);
    const TVector3& v = m_pBicho->m_Pos.vPos;
    TMensajeImpacto m{m_pBicho, nullptr, &impacto, v.x, v.y, v.z, m_pBicho->m_Pos.pSector, 0};
    m_pObjetivo->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  }
  if (m_pReproductor->GetEstado() == CReproductorSecuencia::REPRODUCIENDO) return;
  m_pReproductor->Para();
  if (m_pObjetivo) {
    MiraObjetivo();
    Entra(E_APROXIMACION_TARGET);
  } else {
    Entra(E_BUSCANDO_TARGET_PERDIDO);
  }
}

void ComporMorsa::PasoEstado() {
  switch (m_eEstado) {
    case E_INACTIVA:
      if (m_pGestor->TienePatrullaje()) return EntraSigueRuta();
      return Entra(E_REPOSO);
    case E_REPOSO:
    case E_SIGUE_RUTA:
      Reacciona();
      return;
    case E_APROXIMACION_TARGET:
      return PasoAproximacion();
    case E_BUSCANDO_TARGET_PERDIDO:
      // Reacciona has already changed the state when it returns true, so the step must stop there
      // or it would overwrite the new state. Otherwise the search lasts its 50 ticks.
      if (Reacciona() || m_iTimer != 0) return;
      m_pBicho->m_uFlagsVisibilidad[0] &= ~kPolarMorsaAgresiva;
      if (m_pGestor->TienePatrullaje()) return EntraSigueRuta();
      return Entra(E_VUELVE_POS_INICIAL);
    case E_ATACA:
      return PasoAtaque();
    case E_ATACADO_DESDE_POS:
      if (LibreParaReaccionar() && (m_uFlags & FL_GOLPEADO)) return Entra(E_ATACADO_DESDE_POS);
      // Stays here while the watcher is still preparing to look at the blow's place, then searches
      // from where it stands.
      if (!m_pVigilador->EstaPreparando()) Entra(E_BUSCANDO_TARGET_PERDIDO);
      return;
    case E_VUELVE_POS_INICIAL:
      if (Reacciona() || Corriendo()) return;
      m_pGestor->Girar(m_aAnguloCasa, 0);
      return Entra(E_REPOSO);
    default:
      return;
  }
}

// Three 4-byte values in a 12-byte block, followed by the target, blow and home positions. A state
// number outside the enum is refused.
bool ComporMorsa::GrabaCargaPropios(bool g, CStreamGrabacarga* p) {
  uint8_t img[12] = {};
  if (::GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) { b.I32(0, m_eEstado), b.U32(4, m_uFlags), b.I32(8, m_iTimer); }) != 0)
    return false;
  return m_eEstado >= 0 && m_eEstado < NUM_ESTADOS && GrabaCargaPosicion(g, &m_PosObjetivo, p) == 0 &&
         GrabaCargaPosicion(g, &m_PosGolpe, p) == 0 && GrabaCargaPosicion(g, &m_PosCasa, p) == 0;
}

// ---- The penguin ----

int32_t ComporPinguino::TipoInfo() const { return INFO_ESPECIAL_PINGUINO; }
uint32_t ComporPinguino::Sonido() const { return SECodigo("PNGN"); }

const char* ComporPinguino::NombreEstado(int32_t e) const {
  static const char* const kNombres[NUM_ESTADOS] = {"E_NULO",          "E_INACTIVA",        "E_ESPERA_SENTADO",
                                                    "E_SIGUE_RUTA",    "E_SAL_CORRIENDO",   "E_ESPERA_A_SALVO",
                                                    "E_VUELVE_A_POS_INICIAL"};
  return e >= 0 && e < NUM_ESTADOS ? kNombres[e] : nullptr;
}

// Records where the blow came from, but the flight does not use it: PuntoHuida works from the
// penguin's own heading.
void ComporPinguino::AlGolpe(const TMensajeImpacto& m) { m_PosObjetivo = {{m.x, m.y, m.z}, m.pSector}; }

// Prefers to keep its threat over picking the nearest. With A, B and C in sight, a current B
// stays, no current threat gives A, and a current D that is out of sight gives C. While a blow is
// pending the threat is dropped, so the blow's place is not overwritten.
void ComporPinguino::ActualizaObjetivo() {
  CBicho* pCandidato = nullptr;
  if (!(m_uFlags & FL_GOLPEADO)) {
    const CArrayDin<TBichoVisto>* pVistos = m_pBicho->m_pVista ? m_pBicho->m_pVista->GetVistos() : nullptr;
    CBicho *pPrimero = nullptr, *pUltimo = nullptr;
    bool bSigueVisto = false;
    for (int32_t i = 0, n = pVistos ? pVistos->Num() : 0; i < n; ++i) {
      CBicho* p = (*pVistos)[i].ref.Get();
      if (!DeInteres(p)) continue;
      if (!pPrimero) pPrimero = p;
      pUltimo = p;
      bSigueVisto = bSigueVisto || p == m_pObjetivo;
    }
    pCandidato = bSigueVisto ? m_pObjetivo : !m_pObjetivo ? pPrimero : pUltimo;
  }
  if (pCandidato == m_pObjetivo) return;
  if (pCandidato) {
    m_uFlags |= FL_NUEVO;
    m_PosObjetivo = pCandidato->m_Pos;
  } else {
    m_uFlags &= ~FL_NUEVO;
  }
  m_pObjetivo = pCandidato;
}

// Hit or threatened, while free to react; the flag acted on is cleared.
bool ComporPinguino::Amenazado() {
  if (!LibreParaReaccionar() || !(m_uFlags & (FL_GOLPEADO | FL_NUEVO))) return false;
  m_uFlags &= ~(FL_GOLPEADO | FL_NUEVO);
  return true;
}

// Tries directions relative to the heading, starting straight behind at 180 degrees, and moves the
// index on only when one is rejected. A path blocked after 60 units is rejected (3600 against
// 10000), while one blocked after 150 is accepted and the flight ends at the obstacle. Once the
// index has wrapped round, the next direction is taken however short, so with an index from 0 to 6
// the loop returns by its eighth pass.
TDescriptorPos ComporPinguino::PuntoHuida() {
  static const double kDirecciones[7] = {180.0, 225.0, 135.0, 270.0, 90.0, 315.0, 45.0};
  const TVector3& o = m_pBicho->m_Pos.vPos;
  CSector* s = m_pBicho->m_Pos.pSector;
  const bool b3D = g_pMundo && g_pMundo->GetEscenario(m_pBicho->m_iEscenario) &&
                   g_pMundo->GetEscenario(m_pBicho->m_iEscenario)->m_iTipo == IEscenario::TIPO_3D;
  bool bVuelta = false;
  for (int32_t k = 0; k < 8 * 7; ++k) {
    float c, sn;
    det::cos_sin_float(m_pBicho->m_aAngulo + det::angle_from_degrees(kDirecciones[m_iIndiceHuida]), c, sn);
    const TVector3 q{o.x + c * DISTANCIA_HUIDA, o.y + sn * DISTANCIA_HUIDA, o.z};
    CSector* pFin = s;
    TVector3 parada = q;
    // The two tests answer in opposite senses: the 3D one is true on a collision, hence the
    // negation, and the other is true when the way is free. Without a sector neither runs, and the
    // full 400 units are accepted untested.
    const bool bLibre = s && (b3D ? !ChocaLineaConSuelo(o, q, s, &pFin, &parada, nullptr)
                                  : TrazaLineaMovimiento(o, q, s, 7, &pFin, &parada, nullptr, m_pBicho));
    TVector3 v = bLibre ? q : parada;
    if (bLibre || PolarDist2(parada, o) > 100.0f * 100.0f || bVuelta) {
      // In 3D scenes the height comes from the penguin's own position, so a point that falls under
      // rising ground is lifted to 0.5 above it.
      if (b3D && pFin && v.z < pFin->GetAltura(v.x, v.y)) v.z = pFin->GetAltura(v.x, v.y) + 0.5f;
      return {v, pFin};
    }
    if (++m_iIndiceHuida > 6) {
      m_iIndiceHuida = 0;
      bVuelta = true;
    }
  }
  return m_pBicho->m_Pos;
}

void ComporPinguino::Entra(int32_t e) {
  m_eEstado = e;
  switch (e) {
    case E_SIGUE_RUTA:
      m_iIndiceHuida = 0;
      m_pGestor->SiguePatrullaje();
      [[fallthrough]];
    case E_ESPERA_SENTADO:
      m_pVigilador->ControlaVista();
      m_pVigilador->EscaneaPorDefecto();
      return;
    case E_SAL_CORRIENDO:
      Suena();
      m_pVigilador->EscaneaPorDefecto();
      m_pGestor->Para();
      // Up to four tries. If all are refused the state still stands, and the next tick finds no
      // movement and goes on to the safe wait.
      for (int32_t i = 0; i < 4; ++i)
        if (IrA(PuntoHuida(), VEL_HUIDA) == 0) break;
      return;
    case E_ESPERA_A_SALVO:
      m_iIndiceHuida = 0;
      m_pGestor->Para();
      // Turning half round also steers the next flight: after running at 90 degrees it faces 270,
      // and the first direction tried, 180 behind, is 90 again, further away.
      m_pGestor->Girar(m_pBicho->m_aAngulo + det::angle_from_degrees(180.0), 0);
      m_iTimer = TICKS_A_SALVO;
      return;
    case E_VUELVE_A_POS_INICIAL: {
      bool bAceptada = false;
      for (int32_t i = 0; i < 4 && !bAceptada; ++i) bAceptada = IrA(m_PosCasa, VEL_VUELTA) == 0;
      // When the way home is refused four times, the penguin settles where it is.
      if (!bAceptada) Entra(E_ESPERA_SENTADO);
      return;
    }
    default:
      return;
  }
}

void ComporPinguino::PasoEstado() {
  switch (m_eEstado) {
    case E_INACTIVA:
      if (m_pGestor->TienePatrullaje()) {
        m_uFlags |= FL_CON_RUTA;
        return Entra(E_SIGUE_RUTA);
      }
      return Entra(E_ESPERA_SENTADO);
    case E_ESPERA_SENTADO:
    case E_SIGUE_RUTA:
      if (Amenazado()) Entra(E_SAL_CORRIENDO);
      return;
    case E_SAL_CORRIENDO:
      // Threats are not tested during the run. Their flags stay set, so one that came up meanwhile
      // starts a new flight from the safe wait.
      if (!Corriendo()) Entra(E_ESPERA_A_SALVO);
      return;
    case E_ESPERA_A_SALVO:
      if (Amenazado()) return Entra(E_SAL_CORRIENDO);
      if (m_iTimer != 0) return;
      if (m_pGestor->TienePatrullaje()) {
        m_uFlags |= FL_CON_RUTA;
        return Entra(E_SIGUE_RUTA);
      }
      return Entra(E_VUELVE_A_POS_INICIAL);
    case E_VUELVE_A_POS_INICIAL:
      if (Amenazado()) return Entra(E_SAL_CORRIENDO);
      if (Corriendo()) return;
      m_pGestor->Girar(m_aAnguloCasa, 0);
      return Entra(E_ESPERA_SENTADO);
    default:
      return;
  }
}

bool ComporPinguino::GrabaCargaPropios(bool g, CStreamGrabacarga* p) {
  uint8_t img[16] = {};
  if (::GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
        b.I32(0, m_eEstado), b.U32(4, m_uFlags), b.I32(8, m_iIndiceHuida), b.I32(12, m_iTimer);
      }) != 0)
    return false;
  // The index is checked as well as the state because it subscripts the seven flight directions
  // directly; a saved value outside 0 to 6 makes the load fail.
  return m_eEstado >= 0 && m_eEstado < NUM_ESTADOS && m_iIndiceHuida >= 0 && m_iIndiceHuida <= 6 &&
         GrabaCargaPosicion(g, &m_PosObjetivo, p) == 0 && GrabaCargaPosicion(g, &m_PosCasa, p) == 0;
}
