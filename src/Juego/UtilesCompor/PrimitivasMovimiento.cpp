// The 53 movement primitives, their control handlers and the 24 sequences built from them.
#include <array>
#include <cstdint>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Juego/UtilesCompor/UsoPuntoManejo.h"

namespace {

using G = GestorMovimiento;

// Logical states (EL_*) and the physical state each one asks of the motor.
enum : int32_t { EL_NORMAL = 0, EL_AGACHADO = 5, NUM_ESTADOS_LOGICOS = 12 };
constexpr std::array<int32_t, NUM_ESTADOS_LOGICOS> kFisicoDeLogico = {
    FST_ANDANDO,          FST_ARRODILLADO, FST_TUMBADO,          FST_VENTANA_ABAJO, FST_VENTANA_LATERAL,
    FST_AGACHADO,         FST_PARAPETADO_ABAJO, FST_VENTANA_LATERAL, FST_PARAPETADO_ALTO, FST_ENCORVADO,
    FST_VIGILANDO_VENTANA, FST_BUSCANDO_EN_VENTANA};
int32_t FisicoDeLogico(int32_t e) { return e >= 0 && e < NUM_ESTADOS_LOGICOS ? kFisicoDeLogico[size_t(e)] : 41; }

Motor* MotorDe(G& g) { return g.m_pBicho ? g.m_pBicho->m_pMotor : nullptr; }
// A unit without a motor reads as SIN_HACER_NADA, which the waiting steps take for neither running
// nor done. Steps such as Gira can therefore skip their order in silence: EsperaMotor then fails
// the sequence instead of waiting for ever.
int32_t EstadoMotor(G& g) {
  Motor* m = MotorDe(g);
  return m ? m->GetEstadoOrden() : Motor::SIN_HACER_NADA;
}

// ---- Control handlers ----

void Nada(G&) {}
// Control handlers may replace the whole sequence. ANula drops it for SECNULA; AFrenar and
// AFrenarPM go to a braking sequence, for steps during which the path tool or the handling-point
// user is moving the unit.
void ANula(G& g) { g.CambiaSecuencia(G::SECNULA); }
void AFrenar(G& g) { g.CambiaSecuencia(G::FRENAR); }
void AFrenarPM(G& g) { g.CambiaSecuencia(G::FRENAR_PUNTO_MANEJO); }
void MotorPara(G& g) {
  if (Motor* m = MotorDe(g)) m->Para();
}
void MotorPausa(G& g) {
  if (Motor* m = MotorDe(g)) m->Pausa();
}
void MotorReanuda(G& g) {
  if (Motor* m = MotorDe(g)) m->ReanudaOrdenAnterior();
}
// Clears the unit's announced transfer together with the pending list. Leaving the list filled
// after a failed crossing would let a later PasaPrimerTr pick up transfers of the abandoned route.
void OlvidaTransfers(G& g) {
  if (g.m_pBicho) g.m_pBicho->m_pTransferAUsar = nullptr;
  g.m_Transfers.clear();
}
void PuntoManejoPara(G& g) { g.m_UsoPuntoManejo.Para(); }
void PuntoManejoParaYOlvida(G& g) {
  PuntoManejoPara(g);
  OlvidaTransfers(g);
}
void QuitaSecYOlvida(G& g) {
  g.QuitaSecLibre();
  OlvidaTransfers(g);
}
// Pausing while a free sequence plays gives that sequence up and moves to the next step, since its
// table row has nothing to resume. Only the low byte of m_uFlags is the step index: 13 becomes 14,
// and the mask keeps a carry out of the flag bits above.
void QuitaSecYAvanza(G& g) {
  g.QuitaSecLibre();
  g.m_uFlags = (g.m_uFlags & ~0xFFu) | ((g.m_uFlags + 1) & 0xFFu);
}
void QuitaSecLibreCtl(G& g) { g.QuitaSecLibre(); }
void MotorParaYOlvida(G& g) {
  MotorPara(g);
  OlvidaTransfers(g);
}
// The requested logical state becomes current; without a logical-state manager the unit keeps
// none, so only the change flag goes.
void ConsolidaPostura(G& g) {
  if (!g.m_pBicho) return;
  if (GestorEstadosLogicos* pGel = g.m_pBicho->m_pGEL)
    pGel->AplicaEstadoPendiente();
  else
    g.m_pBicho->m_bCambioEstadoLogico = 0;
}
// A refused posture change: the current state and object are requested again.
void ReviertePostura(G& g) {
  if (!g.m_pBicho) return;
  if (GestorEstadosLogicos* pGel = g.m_pBicho->m_pGEL)
    pGel->DeshazEstadoPendiente();
  else
    g.m_pBicho->m_bCambioEstadoLogico = 0;
}
// A posture change cut short counts as made: the pending state is applied though the motor has not
// finished. Only an order the motor reports as FALLADO is reverted, in EsperaPosturaComun.
void MotorParaYConsolida(G& g) {
  MotorPara(g);
  ConsolidaPostura(g);
}
void MotorPausaYConsolida(G& g) {
  MotorPausa(g);
  ConsolidaPostura(g);
}
void DisparadorCumplido(G& g) {
  if (g.m_pDisparador) g.m_pDisparador->SetEstado(IGestorDisparador::ST_CUMPLIDO);
}
void PathToolPara(G& g) {
  if (g.m_pPathTool) g.m_pPathTool->Para();
}

// ---- Steps ----

int32_t Nula(G&) { return G::R_FALLADO; }

// m_iSecLibre is -1 when there is nothing to play. F_SEC_LIBRE is set only after a real launch,
// and EsperaSecLibre looks at that flag, so a skipped launch costs no wait.
int32_t LanzaSecLibre(G& g) {
  if (g.m_iSecLibre != -1 && g.m_pBicho && g.m_pBicho->m_pAnimador) {
    g.m_pBicho->m_pAnimador->SetSecLibre(g.m_iSecLibre, -1.0f, 1.0f);
    g.m_uFlags |= G::F_SEC_LIBRE;
  }
  return G::R_SIGUIENTE;
}

int32_t QuitaSecLibrePaso(G& g) {
  g.QuitaSecLibre();
  return G::R_SIGUIENTE;
}

// A door whose record asks for the trapdoor dive before entering (m_iAnimAntes 0) has it as its
// free sequence, when the unit's animation holds it; every other transfer has none.
int32_t LanzaSecTr(G& g) {
  // Reset each time: kS7 comes through here once per transfer, and the trapdoor sequence of the
  // last one must not play again for the next.
  g.m_iSecLibre = -1;
  const CBicho* t = g.m_pObjetivo;
  if (t && t->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA && t->m_pInfoEspecial &&
      static_cast<const TInfoPuerta*>(t->m_pInfoEspecial)->m_iAnimAntes == 0 && g.m_pBicho &&
      g.m_pBicho->Anim_TieneSecuencia(SEC_SALTAR_POR_TRAMPILLA))
    g.m_iSecLibre = SEC_SALTAR_POR_TRAMPILLA;
  return LanzaSecLibre(g);
}

int32_t NotificaTr(G& g) {
  if (g.m_pBicho && g.m_pObjetivo && g.m_pBicho->m_eBando == ALIADO)
    g.m_pObjetivo->RecibeMensaje(MSG_TRANSFER_USADO, reinterpret_cast<intptr_t>(g.m_pBicho));
  return G::R_SIGUIENTE;
}

// The first listed transfer becomes the target, reached through the handling-point user.
int32_t PasaPrimerTr(G& g) {
  if (g.m_Transfers.empty()) return G::R_FALLADO;
  g.m_pObjetivo = g.m_Transfers.front();
  // Removed before the null test, so a null entry is consumed too. The list shrinks on each visit,
  // which is what ends the loop made by PasaSiguienteTr.
  g.m_Transfers.erase(g.m_Transfers.begin());
  if (!g.m_pObjetivo) return G::R_FALLADO;
  return g.m_UsoPuntoManejo.Ve(g.m_pObjetivo, g.m_iTipoManejo, g.m_fVelocidad, g.m_iMovilidad, g.m_bCorrer,
                               g.m_fSeparacion, g.m_bLlegada, g.m_iFlagsCamino, 0) == 0
             ? G::R_SIGUIENTE
             : G::R_FALLADO;
}

// Declared early because kPrimitivas refers to it, while its body reads kSecuencias, defined after
// that table.
int32_t PasaSiguienteTr(G& g);

// A window's exit or a door's destination; any other transfer has none.
bool DestinoTransfer(const CBicho& t, CSector** ppSector, TVector3* pv, uint32_t* pa) {
  if (!t.m_pInfoEspecial) return false;
  // m_eTipoInfoEspecial says which record m_pInfoEspecial points to, so each cast depends on its
  // test. The outputs are written only when the result is true.
  if (t.m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA) {
    const auto* v = static_cast<const TInfoVentana*>(t.m_pInfoEspecial);
    *ppSector = v->m_pSectorDestino;
    *pv = v->m_vDestino;
    *pa = uint32_t(v->m_iAnguloDestino);
    return true;
  }
  if (t.m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA) {
    const auto* d = static_cast<const TInfoPuerta*>(t.m_pInfoEspecial);
    *ppSector = d->m_pSectorDestino;
    *pv = d->m_vDestino;
    *pa = uint32_t(d->m_iAnguloDestino);
    return true;
  }
  return false;
}

// A transfer without a destination (neither window nor door, or no sector) fails the crossing as a
// refused one does (EsperaAtraviesaTr): nothing left to use. A destination the motor refuses fails
// its order, which EsperaAtraviesaTr reads.
int32_t AtraviesaTr(G& g) {
  Motor* m = MotorDe(g);
  CSector* pSector = nullptr;
  TVector3 v{0, 0, 0};
  uint32_t a = 0;
  if (!m || !g.m_pObjetivo || !DestinoTransfer(*g.m_pObjetivo, &pSector, &v, &a) || !pSector) {
    OlvidaTransfers(g);
    return G::R_FALLADO;
  }
  m->Transfer(pSector, v, a, true, 0);
  SetUltimaPuertaPasada(g.m_pBicho, g.m_pObjetivo);
  return G::R_SIGUIENTE;
}

// Runs after PasaPrimerTr has set m_pObjetivo and marks that transfer on the unit for the approach
// and the crossing. NoUsareTr takes the mark away after a crossing, and OlvidaTransfers when one
// fails.
int32_t UsareTr(G& g) {
  if (g.m_pBicho) {
    g.m_pBicho->SetTransferAUsar(g.m_pObjetivo, CBicho::USO_TRANSFER_PASAR);
  }
  return G::R_SIGUIENTE;
}

int32_t NoUsareTr(G& g) {
  if (g.m_pBicho) g.m_pBicho->m_pTransferAUsar = nullptr;
  return G::R_SIGUIENTE;
}

// Only asks for the holstering. EsperaDisparador, the next step in the lists, treats
// ST_EJEC_ENFUNDA as busy and does the waiting; a weapon already put away asks for nothing.
int32_t EnfundaArma(G& g) {
  if (g.m_pDisparador && g.m_pDisparador->ArmaDesenfundada()) g.m_pDisparador->SetEstado(IGestorDisparador::ST_EJEC_ENFUNDA);
  return G::R_SIGUIENTE;
}

// Postures 3 to 11 but 5 to 8 lean out of a window and hold it for one unit.
bool OcupaVentana(int32_t iPostura) {
  const bool bAgachadoOParapeto = iPostura >= EL_AGACHADO && iPostura <= EL_PARAPETADO_DE_PIE;
  return iPostura >= EL_VENTANA_ABAJO && iPostura <= EL_BUSCANDO_EN_VENTANA && !bAgachadoOParapeto;
}

// A posture request: the logical-state manager records the wanted state and the motor takes its
// physical state (EsperaPostura then waits for the motor's order). A unit without a manager has no
// posture to change, so the request is already met. Leaving a window for a posture that holds
// none frees it; taking a window from no window holds it, and a window held already refuses.
int32_t PidePostura(G& g, int32_t iPostura, CBicho* pObjeto) {
  GestorEstadosLogicos* pGel = g.m_pBicho ? g.m_pBicho->m_pGEL : nullptr;
  if (!pGel) return G::R_SIGUIENTE;
  if (TInfoVentana* v = pGel->GetRegistroVentana(); v && !OcupaVentana(iPostura) && v->EstaBloqueada())
    v->Desbloquea();
  if (pObjeto && pObjeto->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA && pObjeto->m_pInfoEspecial &&
      !pGel->EnVentana() && OcupaVentana(iPostura)) {
    auto* v = static_cast<TInfoVentana*>(pObjeto->m_pInfoEspecial);
    // This refusal comes before the pending state is set, so there is no posture change to revert.
    if (v->EstaBloqueada()) return G::R_FALLADO;
    v->Bloquea();
  }
  // The same posture with the same object needs no order. No change is requested, so EsperaPostura
  // has nothing new to wait for.
  if (iPostura == pGel->GetEstado() && pObjeto == pGel->GetVentana()) return G::R_SIGUIENTE;
  pGel->SetEstadoPendiente(iPostura, pObjeto);
  if (Motor* m = MotorDe(g)) m->SetModoEstadoFisico(uint32_t(FisicoDeLogico(iPostura)), pObjeto);
  return G::R_SIGUIENTE;
}
int32_t CambiaPostura(G& g) { return PidePostura(g, g.m_iPostura, nullptr); }
int32_t CambiaPosturaTr(G& g) { return PidePostura(g, g.m_iPostura, g.m_pObjetoPostura); }
// The predefined position's own posture, with its window or door.
int32_t CambiaPosturaPos(G& g) {
  if (!g.m_pPosicion) return G::R_FALLADO;
  return PidePostura(g, g.m_pPosicion->m_iEstadoLogico, static_cast<CBicho*>(g.m_pPosicion->m_pTransfer));
}
// Kneeling holds no window, so PidePostura frees the one the unit leans out of.
int32_t SalDeVentana(G& g) { return PidePostura(g, EL_ARRODILLADO, nullptr); }

// Sets the logical and the physical state directly, with no pending change. That is why kS10 and
// kS16 have no ESPERA_POSTURA after it.
int32_t CambiaPosASaco(G& g) {
  if (g.m_pBicho && g.m_pBicho->m_pGEL) g.m_pBicho->m_pGEL->SetEstado(g.m_iPostura, g.m_pObjetoPostura);
  if (Motor* m = MotorDe(g))
    m->SetModoEstadoFisicoInstantaneo(uint32_t(FisicoDeLogico(g.m_iPostura)),
                                      reinterpret_cast<intptr_t>(g.m_pObjetoPostura));
  return G::R_SIGUIENTE;
}

// Physical states: 0 walk on (bit cleared), 1 the motor leaves it (bit kept), 2 await the order in
// progress (bit kept), 3 unfit, 4 unknown.
constexpr std::array<uint8_t, 41> kSalidaFisico = {
    4, 0, 0, 3, 3, 0, 0, 3, 2, 2, 2, 0, 0, 1, 1, 2, 0, 0, 0, 0, 3,
    2, 3, 2, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 2, 3, 4, 3, 0, 3, 4};

// F_FST_CHUNGO tells EsperaFSTChungo, the step that follows in the lists, that there is a motor
// order to wait for. It goes up first and class 0 takes it down again, so a unit already fit to
// walk is not held up.
int32_t SalDeFSTChungo(G& g) {
  g.m_uFlags |= G::F_FST_CHUNGO;
  if (!g.m_pBicho) return G::R_FALLADO;
  const int32_t e = g.m_pBicho->m_eEstadoFisico;
  const uint8_t k = (e >= 0 && e < int32_t(kSalidaFisico.size())) ? kSalidaFisico[size_t(e)] : 4;
  Motor* m = MotorDe(g);
  switch (k) {
    case 0: g.m_uFlags &= ~G::F_FST_CHUNGO; return G::R_SIGUIENTE;
    case 1:
      if (m && e == FST_PEGADO_PARED) m->DespegatePared();
      if (m && e == FST_COGIENDO_ESCALA) m->DejaDeEscalar();
      return G::R_SIGUIENTE;
    case 2: return G::R_SIGUIENTE;
    case 3:
      GLOG("ERR: GestorMovimiento: %s intenta moverse en estado fisico inadecuado %s\n", g.m_pBicho->m_szToken,
           CBicho::GetNombreEstadoFisico(e));
      return G::R_FALLADO;
    default:
      GLOG("ERR: GestorMovimiento: %s intenta moverse en estado fisico desconocido %s\n", g.m_pBicho->m_szToken,
           CBicho::GetNombreEstadoFisico(e));
      return G::R_FALLADO;
  }
}

int32_t VeADescPos(G& g) { return g.PideCamino() ? G::R_SIGUIENTE : G::R_FALLADO; }

// Finding a walkable point near the destination and a diving point belong to the navigation
// layer, not published yet: both walks are refused.
int32_t VeAAndar(G&) { return G::R_FALLADO; }
int32_t VeANadar(G&) { return G::R_FALLADO; }

int32_t Zambullete(G& g) {
  // MotorDe returns a motor only when m_pBicho is set, so the unit can be read here without
  // another test. The dive starts from its present place and angle, which is why kS5 turns it
  // first.
  if (Motor* m = MotorDe(g)) m->Zambullete(g.m_pBicho->m_Pos.vPos, g.m_pBicho->m_Pos.pSector, g.m_pBicho->m_aAngulo);
  return G::R_SIGUIENTE;
}

int32_t SalDelAgua(G& g) {
  if (Motor* m = MotorDe(g)) {
    if (g.m_iPostura == EL_AGACHADO)
      m->SetModoAgachado();
    else
      m->SetModoAndar();
  }
  return G::R_SIGUIENTE;
}

// No step in the lists waits for the teleport itself, so a missing motor or a refused place has to
// fail here.
int32_t Teleport(G& g) {
  Motor* m = MotorDe(g);
  if (!m || !m->Teleport(g.m_Destino.pSector, g.m_Destino.vPos, g.m_aAngulo, false)) return G::R_FALLADO;
  return G::R_SIGUIENTE;
}

int32_t VeAPuntoManejo(G& g) {
  return g.m_UsoPuntoManejo.Ve(g.m_pObjetivo, g.m_iTipoManejo, g.m_fVelocidad, g.m_iMovilidad, g.m_bCorrer,
                               g.m_fSeparacion, g.m_bLlegada, g.m_iFlagsCamino, 0) == 0
             ? G::R_SIGUIENTE
             : G::R_FALLADO;
}

int32_t Gira(G& g) {
  if (Motor* m = MotorDe(g)) m->Gira(g.AnguloDesdeVentana(g.m_aAngulo), g.m_iGiroLento);
  return G::R_SIGUIENTE;
}

// Overwrites m_aAngulo with the direction to the destination and lets Gira do the rest. Height
// plays no part: from (10, 10) to (10, 30) the differences are dx 0 and dy 20, a turn towards
// positive y.
int32_t GiraHaciaPos(G& g) {
  if (!g.m_pBicho) return G::R_SIGUIENTE;
  const double dx = double(g.m_Destino.vPos.x) - double(g.m_pBicho->m_Pos.vPos.x);
  const double dy = double(g.m_Destino.vPos.y) - double(g.m_pBicho->m_Pos.vPos.y);
  g.m_aAngulo = det::angle_from_atan2(dy, dx);
  return Gira(g);
}

int32_t GiraEnHabitaculo(G& g) {
  if (Motor* m = MotorDe(g)) m->GiraEnHab(g.m_aAngulo, g.m_iGiroLento);
  return G::R_SIGUIENTE;
}

// Comes right after LIBERA_POS, so an earlier place is given up first, and before the walk, so the
// new one is held while the unit is on its way. A failed reservation ends the sequence before the
// unit moves.
int32_t ReservaPosicion(G& g) {
  return g.m_pBicho && g.m_pBicho->EngancharAPosPredef(g.m_pPosicion) ? G::R_SIGUIENTE : G::R_FALLADO;
}
// The position was reserved on the way: the reservation becomes a full occupation.
int32_t OcupaPosicion(G& g) {
  if (g.m_pBicho) g.m_pBicho->OcupaCompletaPosPredef();
  return G::R_SIGUIENTE;
}
int32_t LiberaPosicion(G& g) {
  if (g.m_pBicho && g.m_pBicho->TienePosPredef()) g.m_pBicho->Desenganchar();
  return G::R_SIGUIENTE;
}
// Unlike LiberaPosicion, fails when no position is held. It is the only real work in kS11, so that
// sequence's result tells whether there was a position to leave.
int32_t LiberaPosicionCF(G& g) {
  if (!g.m_pBicho || !g.m_pBicho->TienePosPredef()) return G::R_FALLADO;
  g.m_pBicho->Desenganchar();
  return G::R_SIGUIENTE;
}

int32_t Sumerge(G& g) {
  if (g.EstoyBuceando()) {
    GLOG("ERR: %s: Ya estoy buceando... Si te parece hago un hoyo y me meto\n", g.m_pBicho->m_szToken);
    return G::R_FALLADO;
  }
  // The dive scenario of a sector comes with the world's water; none is known here.
  return G::R_FALLADO;
}

int32_t Emerge(G& g) {
  if (!g.EstoyBuceando()) {
    GLOG("ERR: %s: Ya estoy en la superficie... Que hago, planto una escalera aqui mismo y me subo?\n",
         g.m_pBicho ? g.m_pBicho->m_szToken : "");
    return G::R_FALLADO;
  }
  return G::R_FALLADO;
}

int32_t FrenaPaso(G& g) {
  if (g.m_pPathTool) g.m_pPathTool->Frena();
  return G::R_SIGUIENTE;
}

int32_t FrenaPuntoManejo(G& g) {
  g.m_UsoPuntoManejo.Frena();
  return G::R_SIGUIENTE;
}

int32_t EsperaSecLibre(G& g) {
  if (!(g.m_uFlags & G::F_SEC_LIBRE)) return G::R_SIGUIENTE;
  Animador* a = g.m_pBicho ? g.m_pBicho->m_pAnimador : nullptr;
  return (!a || a->HaTerminado()) ? G::R_SIGUIENTE : G::R_SIGUE;
}

int32_t EsperaLlegaATr(G& g) {
  switch (g.m_UsoPuntoManejo.GetEstado()) {
    case CUsoPuntoManejo::EJECUTANDO:
      return G::R_SIGUE;
    case CUsoPuntoManejo::CUMPLIDO:
      return G::R_SIGUIENTE;
    default:
      OlvidaTransfers(g);
      return G::R_FALLADO;
  }
}

int32_t EsperaAtraviesaTr(G& g) {
  const int32_t e = EstadoMotor(g);
  if (e == Motor::EJECUTANDO) return G::R_SIGUE;
  if (e == Motor::CUMPLIDO) return G::R_SIGUIENTE;
  OlvidaTransfers(g);
  return G::R_FALLADO;
}

// A counter at or below zero is spent (a negative count would otherwise wait for ever).
int32_t EsperaTiempo(G& g) {
  // With a counter of 3 the step answers R_SIGUE three times, leaving 2, 1 and 0, and passes on
  // the fourth call.
  const int32_t iAntes = g.m_iContador;
  if (iAntes <= 0) return G::R_SIGUIENTE;
  g.m_iContador = iAntes - 1;
  return G::R_SIGUE;
}

int32_t Cumple(G&) { return G::R_CUMPLIDO; }

int32_t EsperaMotor(G& g) {
  const int32_t e = EstadoMotor(g);
  return e == Motor::EJECUTANDO ? G::R_SIGUE : e == Motor::CUMPLIDO ? G::R_SIGUIENTE : G::R_FALLADO;
}

// The flag is cleared on success and on failure alike, so a later sequence does not wait for an
// order long gone. Without the flag the motor is not consulted, as its last order may be
// unrelated.
int32_t EsperaFSTChungo(G& g) {
  if (!(g.m_uFlags & G::F_FST_CHUNGO)) return G::R_SIGUIENTE;
  const int32_t r = EsperaMotor(g);
  if (r != G::R_SIGUE) g.m_uFlags &= ~G::F_FST_CHUNGO;
  return r;
}

// iSiFalla is the answer when the motor does not carry the change through. EsperaPostura stops the
// sequence over it; EsperaPosturaSF goes on, because it stands ahead of a list's own orders and
// only waits out a change left from earlier.
int32_t EsperaPosturaComun(G& g, int32_t iSiFalla) {
  if (!g.m_pBicho || !g.m_pBicho->m_bCambioEstadoLogico) return G::R_SIGUIENTE;
  switch (EstadoMotor(g)) {
    case Motor::EJECUTANDO: return G::R_SIGUE;
    case Motor::CUMPLIDO: ConsolidaPostura(g); return G::R_SIGUIENTE;
    case Motor::FALLADO: ReviertePostura(g); return iSiFalla;
    default: return iSiFalla;
  }
}
int32_t EsperaPostura(G& g) { return EsperaPosturaComun(g, G::R_FALLADO); }
int32_t EsperaPosturaSF(G& g) { return EsperaPosturaComun(g, G::R_SIGUIENTE); }

int32_t EsperaDisparador(G& g) {
  if (!g.m_pDisparador) return G::R_SIGUIENTE;
  const int32_t e = g.m_pDisparador->GetEstado();
  if (e > 7) return G::R_FALLADO;
  if (e == IGestorDisparador::ST_EJECUTANDO || e == IGestorDisparador::ST_EJEC_ENFUNDA ||
      e == IGestorDisparador::ST_EJEC_DESENFUNDA)
    return G::R_SIGUE;
  return G::R_SIGUIENTE;
}

// Follows 25 units behind the target, planning again every 7 steps; never done. A counter at or
// below zero (a loaded one may hold any value) plans at once.
int32_t PegateACulo(G& g) {
  const int32_t iAntes = g.m_iContador;
  if (iAntes > 0) {
    g.m_iContador = iAntes - 1;
    return G::R_SIGUE;
  }
  // After planning, six calls count this down to 0 and the seventh plans again.
  g.m_iContador = 6;
  if (!g.m_pObjetivo) return G::R_FALLADO;
  // Angles are 32-bit with a full turn at 2 to the 32: 0x40000000 is 2 to the 30 and becomes pi /
  // 2. The signed cast puts the result between -pi and pi.
  const double a = double(int32_t(g.m_pObjetivo->m_aAngulo)) * (3.14159265358979323846 / 2147483648.0);
  TDescriptorPos p = g.m_pObjetivo->m_Pos;
  // Steps back along the target's facing: a target at (100, 50) with angle 0 gives (75, 50).
  p.vPos.x = float(double(p.vPos.x) - 25.0 * det::cos(a));
  p.vPos.y = float(double(p.vPos.y) - 25.0 * det::sin(a));
  // A target that stands still gives exactly the same point, so the path under way is kept and no
  // new one is requested.
  if (p.pSector == g.m_Destino.pSector && p.vPos.x == g.m_Destino.vPos.x && p.vPos.y == g.m_Destino.vPos.y &&
      p.vPos.z == g.m_Destino.vPos.z)
    return G::R_SIGUE;
  g.m_Destino = p;
  Motor* m = MotorDe(g);
  g.m_bCorrer = (m && m->EstaCorriendo()) ? 1 : 0;
  // The speed grows with the distance still to walk: a path of 80 units gives 10, one of 40 gives
  // 5.
  g.m_fVelocidad = g.DistanciaPorCamino(p, g.m_iMovilidad, g.m_iFlagsCamino) * 0.125f;
  return g.PideCamino() ? G::R_SIGUE : G::R_FALLADO;
}

// Without a path tool the walk counts as failed, and so does PARADO. RUTA_ALTERADA asks for a path
// again and keeps waiting, so a changed route does not end the sequence unless that request is
// refused.
int32_t EsperaPathTool(G& g) {
  switch (g.m_pPathTool ? g.m_pPathTool->GetEstado() : PathTool::FALLADO) {
    case PathTool::EJECUTANDO: return G::R_SIGUE;
    case PathTool::CUMPLIDO: return G::R_SIGUIENTE;
    case PathTool::RUTA_ALTERADA: return g.PideCamino() ? G::R_SIGUE : G::R_FALLADO;
    default: return G::R_FALLADO;
  }
}

// Stopping early on sight of the destination needs the unit's sight, which is not published to
// this layer yet: the walk runs to its end.
int32_t EsperaPathToolParaSiVesDestino(G& g) { return EsperaPathTool(g); }

int32_t EsperaPuntoManejo(G& g) {
  switch (g.m_UsoPuntoManejo.GetEstado()) {
    case CUsoPuntoManejo::EJECUTANDO:
      return G::R_SIGUE;
    case CUsoPuntoManejo::CUMPLIDO:
      return G::R_SIGUIENTE;
    default:
      return G::R_FALLADO;
  }
}

#define P(nombre, paso, ab, fr, pa, re, pis) {nombre, paso, ab, fr, pa, re, pis}
// The position in this table is the primitive's number, and the enum below repeats it by hand, so
// a row added in the middle shifts every later number. Each row holds the step, four control
// handlers and bPisadas. Steps that launch something and return have only ANula among their
// handlers, while a waiting row such as EsperaMotor stops, pauses and resumes what it waits for.
// Rows may share a step and differ in the rest: EsperaFrenadaPT is EsperaPathTool without
// bPisadas, and EsperaSecTr is EsperaSecLibre with handlers that also forget the transfers.
constexpr G::TPrimitiva kPrimitivas[G::NUM_PRIMITIVAS] = {
    P("Nula", Nula, Nada, Nada, Nada, Nada, 0),
    P("LanzaSecLibre", LanzaSecLibre, Nada, ANula, Nada, Nada, 0),
    P("QuitaSecLibre", QuitaSecLibrePaso, Nada, ANula, Nada, Nada, 0),
    P("LanzaSecTr", LanzaSecTr, Nada, ANula, Nada, Nada, 0),
    P("NotificaTr", NotificaTr, Nada, ANula, Nada, Nada, 0),
    P("PasaPrimerTr", PasaPrimerTr, Nada, ANula, Nada, Nada, 0),
    P("PasaSiguienteTr", PasaSiguienteTr, Nada, ANula, Nada, Nada, 0),
    P("AtraviesaTr", AtraviesaTr, Nada, ANula, Nada, Nada, 0),
    P("UsareTr", UsareTr, Nada, ANula, Nada, Nada, 0),
    P("NoUsareTr", NoUsareTr, Nada, ANula, Nada, Nada, 0),
    P("EnfundaArma", EnfundaArma, Nada, ANula, Nada, Nada, 0),
    P("CambiaPostura", CambiaPostura, Nada, ANula, Nada, Nada, 0),
    P("CambiaPosturaPos", CambiaPosturaPos, Nada, ANula, Nada, Nada, 0),
    P("CambiaPosturaTr", CambiaPosturaTr, Nada, ANula, Nada, Nada, 0),
    P("CambiaPosASaco", CambiaPosASaco, Nada, ANula, Nada, Nada, 0),
    P("SalDeVentana", SalDeVentana, Nada, ANula, Nada, Nada, 0),
    P("SalDeFSTChungo", SalDeFSTChungo, Nada, ANula, Nada, Nada, 0),
    P("VeADescPos", VeADescPos, Nada, ANula, Nada, Nada, 0),
    P("VeAAndar", VeAAndar, Nada, ANula, Nada, Nada, 0),
    P("VeANadar", VeANadar, Nada, ANula, Nada, Nada, 0),
    P("Zambullete", Zambullete, Nada, ANula, Nada, Nada, 0),
    P("SalDelAgua", SalDelAgua, Nada, ANula, Nada, Nada, 0),
    P("Teleport", Teleport, Nada, ANula, Nada, Nada, 0),
    P("VeAPuntoManejo", VeAPuntoManejo, Nada, ANula, Nada, Nada, 0),
    P("Gira", Gira, Nada, ANula, Nada, Nada, 0),
    P("GiraHaciaPos", GiraHaciaPos, Nada, ANula, Nada, Nada, 0),
    P("GiraEnHabitaculo", GiraEnHabitaculo, Nada, ANula, Nada, Nada, 0),
    P("SigueBicho", VeAPuntoManejo, Nada, ANula, Nada, Nada, 0),
    P("ReservaPosicion", ReservaPosicion, Nada, ANula, Nada, Nada, 0),
    P("OcupaPosicion", OcupaPosicion, Nada, ANula, Nada, Nada, 0),
    P("LiberaPosicion", LiberaPosicion, Nada, ANula, Nada, Nada, 0),
    P("LiberaPosicionCF", LiberaPosicionCF, Nada, ANula, Nada, Nada, 0),
    P("Sumerge", Sumerge, Nada, ANula, Nada, Nada, 0),
    P("Emerge", Emerge, Nada, ANula, Nada, Nada, 0),
    P("Frena", FrenaPaso, Nada, ANula, Nada, Nada, 0),
    P("FrenaPuntoManejo", FrenaPuntoManejo, Nada, ANula, Nada, Nada, 0),
    P("EsperaSecTr", EsperaSecLibre, QuitaSecYOlvida, QuitaSecYOlvida, QuitaSecYAvanza, Nada, 0),
    P("EsperaLlegaATr", EsperaLlegaATr, PuntoManejoParaYOlvida, AFrenarPM, MotorPausa, MotorReanuda, 0),
    P("EsperaAtraviesaTr", EsperaAtraviesaTr, MotorParaYOlvida, ANula, MotorPausa, MotorReanuda, 0),
    P("EsperaSecLibre", EsperaSecLibre, QuitaSecLibreCtl, QuitaSecLibreCtl, QuitaSecYAvanza, Nada, 0),
    P("EsperaTiempo", EsperaTiempo, Nada, Nada, Nada, Nada, 0),
    P("Cumple", Cumple, Nada, Nada, Nada, Nada, 0),
    P("EsperaMotor", EsperaMotor, MotorPara, ANula, MotorPausa, MotorReanuda, 0),
    P("EsperaFSTChungo", EsperaFSTChungo, MotorPara, ANula, MotorPausa, MotorReanuda, 0),
    P("EsperaPostura", EsperaPostura, MotorParaYConsolida, ANula, MotorPausaYConsolida, MotorReanuda, 0),
    P("EsperaPosturaSF", EsperaPosturaSF, MotorParaYConsolida, ANula, MotorPausaYConsolida, MotorReanuda, 0),
    P("EsperaDisparador", EsperaDisparador, DisparadorCumplido, ANula, DisparadorCumplido, Nada, 0),
    P("PegateACulo", PegateACulo, PathToolPara, AFrenar, MotorPausa, MotorReanuda, 1),
    P("EsperaPathTool", EsperaPathTool, PathToolPara, AFrenar, MotorPausa, MotorReanuda, 1),
    P("EsperaPathToolParaSiVesDestino", EsperaPathToolParaSiVesDestino, PathToolPara, AFrenar, MotorPausa,
      MotorReanuda, 1),
    P("EsperaPuntoManejo", EsperaPuntoManejo, PuntoManejoPara, AFrenarPM, MotorPausa, MotorReanuda, 1),
    P("EsperaFrenadaPT", EsperaPathTool, PathToolPara, AFrenar, MotorPausa, MotorReanuda, 0),
    P("EsperaFrenadaPM", EsperaPuntoManejo, PuntoManejoPara, AFrenarPM, MotorPausa, MotorReanuda, 0),
};
#undef P

// Primitive indices by name, for the sequence lists.
enum : uint8_t {
  // These numbers must equal the rows of kPrimitivas. 1, 2, 27 and 39 have no name because no list
  // below uses them.
  NULA = 0, LANZA_SEC_TR = 3, NOTIFICA_TR = 4, PASA_PRIMER_TR = 5, PASA_SIGUIENTE_TR = 6, ATRAVIESA_TR = 7,
  USARE_TR = 8, NO_USARE_TR = 9, ENFUNDA = 10, CAMBIA_POSTURA = 11, CAMBIA_POSTURA_POS = 12, CAMBIA_POSTURA_TR = 13,
  CAMBIA_POS_A_SACO = 14, SAL_DE_VENTANA = 15, SAL_FST = 16, VE_DESC_POS = 17, VE_A_ANDAR = 18, VE_A_NADAR = 19,
  ZAMBULLETE = 20, SAL_DEL_AGUA = 21, TELEPORT = 22, VE_PM = 23, GIRA = 24, GIRA_HACIA_POS = 25, GIRA_EN_HAB = 26,
  RESERVA_POS = 28, OCUPA_POS = 29, LIBERA_POS = 30, LIBERA_POS_CF = 31, SUMERGE = 32, EMERGE = 33, FRENA = 34,
  FRENA_PM = 35, ESPERA_SEC_TR = 36, ESPERA_LLEGA_TR = 37, ESPERA_ATRAVIESA_TR = 38, ESPERA_TIEMPO = 40,
  CUMPLE = 41, ESPERA_MOTOR = 42, ESPERA_FST = 43, ESPERA_POSTURA = 44, ESPERA_POSTURA_SF = 45, ESPERA_DISP = 46,
  PEGATE_A_CULO = 47, ESPERA_PT = 48, ESPERA_PT_VES = 49, ESPERA_PM = 50, ESPERA_FRENADA_PT = 51,
  ESPERA_FRENADA_PM = 52
};

// Common start of the walks, nine steps at indices 0 to 8. It gives up a held position, lets an
// earlier posture change and weapon action end, puts the weapon away, leaves a physical state
// unfit for walking, and only then asks for the wanted posture.
#define BLOQUE_B \
  LIBERA_POS, ESPERA_POSTURA_SF, ESPERA_DISP, ENFUNDA, ESPERA_DISP, SAL_FST, ESPERA_FST, CAMBIA_POSTURA, ESPERA_POSTURA
// Eight steps for entering a predefined position. RESERVA_POS follows the release at once, and the
// posture is left to each list, as kS9 goes straight to the position's own.
#define PREPARA_ENGANCHE \
  LIBERA_POS, RESERVA_POS, ESPERA_POSTURA_SF, ESPERA_DISP, ENFUNDA, ESPERA_DISP, SAL_FST, ESPERA_FST

struct TLista {
  const uint8_t* p;
  int32_t n;
};
template <size_t N>
constexpr TLista L(const uint8_t (&a)[N]) {
  return {a, int32_t(N)};
}

// Every list ends in NULA, whose step fails. Where a sequence can finish, CUMPLE stands before it
// so that success is reported first.
constexpr uint8_t kS0[] = {NULA};
constexpr uint8_t kS1[] = {CUMPLE, NULA};
constexpr uint8_t kS2[] = {BLOQUE_B, VE_DESC_POS, ESPERA_PT, CUMPLE, NULA};
constexpr uint8_t kS3[] = {BLOQUE_B, VE_DESC_POS, ESPERA_PT_VES, GIRA_HACIA_POS, ESPERA_MOTOR, CUMPLE, NULA};
constexpr uint8_t kS4[] = {BLOQUE_B,     VE_A_ANDAR,  ESPERA_PT, SAL_DEL_AGUA, ESPERA_MOTOR,
                           VE_DESC_POS, ESPERA_PT, CUMPLE,    NULA};
constexpr uint8_t kS5[] = {BLOQUE_B,   VE_A_NADAR,   ESPERA_PT,   GIRA,      ESPERA_MOTOR, ZAMBULLETE,
                           ESPERA_MOTOR, VE_DESC_POS, ESPERA_PT, CUMPLE,    NULA};
constexpr uint8_t kS6[] = {BLOQUE_B, VE_PM, ESPERA_PM, CUMPLE, NULA};
// A loop over the transfers: steps 9 to 17 approach and cross one, and PASA_SIGUIENTE_TR at 18
// goes back to 9 while there are more. CUMPLE at 19 is reached once the list is empty.
constexpr uint8_t kS7[] = {BLOQUE_B,     PASA_PRIMER_TR, USARE_TR,    ESPERA_LLEGA_TR,   LANZA_SEC_TR,
                           ESPERA_SEC_TR, ATRAVIESA_TR,  ESPERA_ATRAVIESA_TR, NO_USARE_TR, NOTIFICA_TR,
                           PASA_SIGUIENTE_TR, CUMPLE, NULA};
// Walks in the requested posture and turns; TELEPORT then sets the unit on the destination point
// and angle before the position's own posture is taken. OCUPA_POS comes last, so the place stays
// merely reserved until that posture is done.
constexpr uint8_t kS8[] = {PREPARA_ENGANCHE, CAMBIA_POSTURA, ESPERA_POSTURA, VE_DESC_POS,    ESPERA_PT,
                           GIRA,             ESPERA_MOTOR,   TELEPORT,       CAMBIA_POSTURA_POS, ESPERA_POSTURA,
                           OCUPA_POS,        CUMPLE,         NULA};
constexpr uint8_t kS9[] = {PREPARA_ENGANCHE, GIRA,      ESPERA_MOTOR, TELEPORT, CAMBIA_POSTURA_POS,
                           ESPERA_POSTURA,   OCUPA_POS, CUMPLE,       NULA};
constexpr uint8_t kS10[] = {LIBERA_POS, RESERVA_POS, TELEPORT, CAMBIA_POS_A_SACO, OCUPA_POS, CUMPLE, NULA};
constexpr uint8_t kS11[] = {LIBERA_POS_CF, CUMPLE, NULA};
constexpr uint8_t kS12[] = {ESPERA_POSTURA_SF, SAL_FST, ESPERA_FST, GIRA, ESPERA_MOTOR, CUMPLE, NULA};
constexpr uint8_t kS13[] = {ESPERA_DISP,    ENFUNDA, ESPERA_DISP,  ESPERA_POSTURA_SF, SAL_DE_VENTANA,
                            ESPERA_POSTURA, GIRA,    ESPERA_MOTOR, CUMPLE,            NULA};
constexpr uint8_t kS14[] = {ESPERA_DISP, GIRA_EN_HAB, ESPERA_MOTOR, CUMPLE, NULA};
constexpr uint8_t kS15[] = {LIBERA_POS, ESPERA_POSTURA_SF, ESPERA_DISP,       ENFUNDA,        ESPERA_DISP, SAL_FST,
                            ESPERA_FST, CAMBIA_POSTURA_TR, ESPERA_POSTURA,    CUMPLE,         NULA};
constexpr uint8_t kS16[] = {LIBERA_POS, CAMBIA_POS_A_SACO, CUMPLE, NULA};
constexpr uint8_t kS17[] = {BLOQUE_B, VE_DESC_POS, ESPERA_PT, GIRA, ESPERA_MOTOR, CUMPLE, NULA};
constexpr uint8_t kS18[] = {FRENA, ESPERA_FRENADA_PT, CUMPLE, NULA};
constexpr uint8_t kS19[] = {FRENA_PM, ESPERA_FRENADA_PM, CUMPLE, NULA};
constexpr uint8_t kS20[] = {ESPERA_TIEMPO, CUMPLE, NULA};
// There is no CUMPLE because PEGATE_A_CULO answers only R_SIGUE or R_FALLADO and so never passes
// on to a next step.
constexpr uint8_t kS21[] = {BLOQUE_B, PEGATE_A_CULO, NULA};
constexpr uint8_t kS22[] = {SUMERGE, CUMPLE, NULA};
constexpr uint8_t kS23[] = {EMERGE, CUMPLE, NULA};

// Indexed by m_iSecuencia, so the order here has to match the sequence constants of
// GestorMovimiento, such as FRENAR.
constexpr TLista kSecuencias[G::NUM_SECUENCIAS] = {
    L(kS0),  L(kS1),  L(kS2),  L(kS3),  L(kS4),  L(kS5),  L(kS6),  L(kS7),  L(kS8),  L(kS9),  L(kS10), L(kS11),
    L(kS12), L(kS13), L(kS14), L(kS15), L(kS16), L(kS17), L(kS18), L(kS19), L(kS20), L(kS21), L(kS22), L(kS23)};

// Nula stands past a sequence's end and for no sequence: it must be silent for the masks below.
static_assert(kPrimitivas[NULA].bPisadas == 0);

// Bit i tells whether step i has bPisadas. In kS2 only ESPERA_PT at index 10 has it, so the mask
// is 1 shifted by 10, or 1024.
constexpr uint64_t MascaraPisadas(const TLista& l) {
  uint64_t u = 0;
  for (int32_t i = 0; i < l.n; ++i)
    if (kPrimitivas[l.p[i]].bPisadas) u |= uint64_t(1) << i;
  return u;
}

// Sends kS7 back for the next transfer. From step 18 the search goes down to PASA_PRIMER_TR at 9
// and stores 8, so the advance that follows R_SIGUIENTE lands on 9. With an empty list the index
// is left alone and the sequence runs on to CUMPLE.
int32_t PasaSiguienteTr(G& g) {
  if (g.m_Transfers.empty()) return G::R_SIGUIENTE;
  const TLista& l = kSecuencias[g.m_iSecuencia];
  int32_t i = int32_t(g.m_uFlags & 0xFF);
  while (i > 0 && (i >= l.n || l.p[i] != PASA_PRIMER_TR)) --i;
  // One before PasaPrimerTr: the loop's advance lands on it.
  g.m_uFlags = (g.m_uFlags & ~0xFFu) | uint32_t(i > 0 ? i - 1 : 0);
  return G::R_SIGUIENTE;
}

}  // namespace

const G::TPrimitiva* GestorMovimiento::Primitivas() { return kPrimitivas; }

// An unknown sequence has length 0, though Secuencia still gives the one-step kS0 for it, so its
// callers never get a null pointer.
int32_t GestorMovimiento::LongitudSecuencia(int32_t i) { return i >= 0 && i < NUM_SECUENCIAS ? kSecuencias[i].n : 0; }

const uint8_t* GestorMovimiento::Secuencia(int32_t i) { return i >= 0 && i < NUM_SECUENCIAS ? kSecuencias[i].p : kS0; }

// Read every tick (the step sound, the waits): straight from the table.
int32_t GestorMovimiento::IndicePrimitivaActual() const {
  const int32_t i = int32_t(m_uFlags & 0xFF);
  // An unknown sequence or an index past its end reads as 0, Nula, instead of reaching beyond the
  // table.
  if (m_iSecuencia < 0 || m_iSecuencia >= NUM_SECUENCIAS || i >= kSecuencias[m_iSecuencia].n) return 0;
  return kSecuencias[m_iSecuencia].p[i];
}

// The masks below are written out one by one, so a new sequence needs its own M entry; this stops
// the build until the number here is changed as well.
static_assert(G::NUM_SECUENCIAS == 24);
// Made by the compiler (a sequence longer than 64 would not compile).
constinit const uint64_t GestorMovimiento::kPisadas[G::NUM_SECUENCIAS] = {
#define M(i) MascaraPisadas(kSecuencias[i])
    M(0),  M(1),  M(2),  M(3),  M(4),  M(5),  M(6),  M(7),  M(8),  M(9),  M(10), M(11),
    M(12), M(13), M(14), M(15), M(16), M(17), M(18), M(19), M(20), M(21), M(22), M(23)};
#undef M
