// The scripted allies' seven script actions: their orders, their per-tick steps, their stops,
// their saved records and their debug entries.
#include "Juego/Chusma/ChusmaNuevo/AccionesScript.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The index is the action id, so the order must follow the ID_AS_ values: "ASUsarRadio" sits at 6
// because ID_AS_USAR_RADIO is 6.
constexpr const char* kNombresAS[] = {"",       "ASGoTo",      "ASUsarEscala", "ASUsarTransfer", "ASCambiarPostura",
                                      "ASGuia", "ASUsarRadio", "ASAbrirPuertaInterior"};
// Bounds both name lookups, so it has to grow together with the table.
constexpr int32_t NUM_NOMBRES_AS = 8;

// The approach kind that brings a unit before a transfer or a device.
constexpr int32_t MANEJO_FRENTE = 2;
// A radio within this half-angle of the unit's facing is used without turning.
constexpr float GRADOS_RADIO = 5.0f;
// The marker around the go-to actions' state: the first four letters of "ACSCRIPT".
constexpr uint32_t MARCA_ACSCRIPT = uint32_t('A') | uint32_t('C') << 8 | uint32_t('S') << 16 | uint32_t('C') << 24;

bool Corre(const TOrdenUsuario& orden) { return orden.iSubtipo == 1; }
// Meant for verbs whose order carries a unit: the downcast is not checked at run time.
CBicho* BichoDeOrden(const TOrdenUsuario& orden) { return static_cast<CBicho*>(orden.u.pBicho); }

// The type tag says what m_pInfoEspecial points at, so it is tested before the cast; a null unit
// or another kind of record gives null. RegistroVentana follows the same rule.
TInfoPuerta* RegistroPuerta(const CBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA ? static_cast<TInfoPuerta*>(p->m_pInfoEspecial) : nullptr;
}
TInfoVentana* RegistroVentana(const CBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA ? static_cast<TInfoVentana*>(p->m_pInfoEspecial)
                                                                : nullptr;
}

void Entrada(DebugTraceList* pTraza, const char* szTitulo, const char* szSub, const std::string& s) {
  if (pTraza) pTraza->AddEntry(szTitulo, szSub, s.c_str());
}
std::string EstadoTresCampos(const char* szEstado) { return std::string("Estado: ") + szEstado + " "; }

}  // namespace

const char* GetNombreAS(int32_t iTipo) {
  if (iTipo >= 0 && iTipo < NUM_NOMBRES_AS) return kNombresAS[iTipo];
  GLOG("ERR: El Id %d no corresponde a ninguna AS conocida\n", iTipo);
  return nullptr;
}

int32_t BuscaIdASPorToken(const char* szToken) {
  // A null token skips the loop and ends like an unknown name; the log call then swaps in an empty
  // string, since %s must not receive null.
  for (int32_t i = 0; szToken && i < NUM_NOMBRES_AS; ++i)
    if (IgualesSinCaso(szToken, kNombresAS[i])) return i;
  GLOG("ERR: No se ha encontrado el Id de una AS token %s\n", szToken ? szToken : "");
  return 0;
}

// ---- The base's bodies that reach the ally ----

bool CAcScript::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje != MSG_ERES_IMPACTADO) return false;
  // A repeated hit, an action without a unit, or a dead or dying unit swallows the message: it
  // counts as handled, but nothing is paused or passed on.
  if (m_bMarcaImpacto || !m_pBicho || (m_pBicho->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO))) return true;
  // A component that is not a scripted ally fails the cast; it still gets the message below,
  // without the pause.
  if (auto* a = dynamic_cast<CAliadoScript*>(m_pComportamiento)) a->PausaMovimiento();
  if (m_pComportamiento) m_pComportamiento->RecibeMensaje(MSG_ERES_IMPACTADO, iParam);
  m_bMarcaImpacto = 1;
  return true;
}

void CAcScript::TocaSonidoESA(IBicho* pBicho, int32_t iTipo) {
  // The mark left by a hit also mutes the action's voice lines.
  if (!pBicho || m_bMarcaImpacto || !g_pJuego) return;
  if (ISupraInterfaz* pSupra = g_pJuego->GetSupraInterfaz()) pSupra->TocaSonidoESA(pBicho, iTipo);
}

// ---- What the seven share ----

int32_t CAcScriptAliado::Init(const CMsb* pMsb) {
  m_iEstado = 0;
  return CAcScript::Init(pMsb);
}

// Null when there is no component or it is not a scripted ally, so callers test the result before
// using it.
CAliadoScript* CAcScriptAliado::Aliado() const { return dynamic_cast<CAliadoScript*>(m_pComportamiento); }

int32_t CAcScriptAliado::EstadoMovimiento() const {
  const CAliadoScript* a = Aliado();
  // Without an ally the movement counts as failed, so the states that walk somewhere end the
  // action instead of waiting for an arrival that cannot come.
  return a ? a->GetEstadoMovimiento() : GestorMovimiento::FALLADO;
}

bool CAcScriptAliado::EstadoLogicoNormal() const {
  // A missing unit or a missing logical-state manager counts as normal.
  return !m_pBicho || !m_pBicho->m_pGEL || m_pBicho->m_pGEL->GetEstado() == EL_NORMAL;
}

// Braking does not end the action: it stays active until its Run sees the movement fulfilled and
// calls Para. For the radio the call is (1, 3): walking (1) becomes braking (3), while turning (2)
// ignores the stop.
void CAcScriptAliado::FrenaSiVa(int32_t iYendo, int32_t iFrenando) {
  if (m_iEstado != iYendo) return;
  if (!EstadoLogicoNormal()) return Para(PARA_FIN);
  if (CAliadoScript* a = Aliado()) a->FrenaMovimiento();
  m_iEstado = iFrenando;
}

// The go-to, guide, ladder, transfer and posture actions raise this flag when they take on an
// order and lower it in Para; the radio and door actions leave it alone.
void CAcScriptAliado::Iniciativa(bool b) {
  if (m_pBicho) m_pBicho->m_bIniciativaPropia = b ? 1 : 0;
}

int32_t CAcScriptAliado::ModoPostura() const {
  const CAliadoScript* a = Aliado();
  return a ? a->GetModoMovimiento() : 0;
}

const char* CAcScriptAliado::Nombre(const char* const* aszNombres, int32_t n, int32_t i) {
  return i >= 0 && i < n && aszNombres[i] && aszNombres[i][0] ? aszNombres[i] : "DESCONOCIDO";
}

int32_t CAcScriptAliado::GrabaCargaCuerpo(bool bGraba, CStreamGrabacarga* p, std::initializer_list<TCampoCuerpo> campos,
                                          uint32_t uEstados) {
  using C = TCampoCuerpo;
  // Works from the field list, so a field declared there is also reset here. MARCA carries a null
  // pointer and must stay out of the branches; the state is reset directly, which also covers
  // actions that do not list it.
  auto Limpia = [&] {
    m_iEstado = 0;
    for (const C& c : campos) {
      if (c.eTipo == C::UNIDAD) *static_cast<CBicho**>(c.pCampo) = nullptr;
      else if (c.eTipo == C::SI_NO) *static_cast<uint8_t*>(c.pCampo) = 0;
      else if (c.eTipo == C::PALABRA) std::memset(c.pCampo, 0, 4);
    }
  };
  // Done before the base part is read, so that an early return on either of the next two lines
  // leaves no stale unit pointer behind. A save must keep its live values, hence the test.
  if (!bGraba) Limpia();
  if (CAcScript::grabacarga(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  bool bBien = true;
  // Stops at the first failure: the record has no field tags, so a later read would take its bytes
  // from the wrong place.
  for (auto it = campos.begin(); bBien && it != campos.end(); ++it) {
    switch (it->eTipo) {
      case C::MARCA: {
        // A save writes this local and the comparison holds trivially; a load overwrites it first,
        // so the comparison then tests what the stream held.
        uint32_t uMarca = MARCA_ACSCRIPT;
        bBien = GrabaCargaCampo(p, bGraba, &uMarca, 4) == 0 && uMarca == MARCA_ACSCRIPT;
        break;
      }
      case C::ESTADO:
        // The range test comes before the shift, because shifting a 32-bit value by 32 or more is
        // undefined. With the go-to mask 13 (bits 0, 2 and 3), state 2 gives 13 >> 2 = 3, whose
        // low bit is set, and passes; state 1 gives 6 and is refused.
        bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && m_iEstado >= 0 && m_iEstado < 32 &&
                (uEstados >> m_iEstado & 1u);
        break;
      case C::UNIDAD: bBien = GrabaCargaBicho(bGraba, static_cast<CBicho**>(it->pCampo), p) == 0; break;
      case C::SI_NO:
        bBien = GrabaCargaCampo(p, bGraba, it->pCampo, 1) == 0 && *static_cast<const uint8_t*>(it->pCampo) <= 1;
        break;
      case C::PALABRA: bBien = GrabaCargaCampo(p, bGraba, it->pCampo, 4) == 0; break;
    }
  }
  if (bBien) return 0;
  // Reached by saves as well as loads, so a write that fails also ends the running action.
  // Clearing first means Termina finds state 0 and null unit pointers.
  Limpia();
  Termina();
  return 1;
}

// ---- ASGoTo ----

bool ASGoTo::VeAPunto(const TOrdenUsuario& orden) {
  CAliadoScript* a = Aliado();
  // The order's own point is the default; it is replaced only when its sector does not suit the
  // unit and a valid position is searched for. An order without a sector fails without any search.
  TVector3 v = orden.u.pos.vPos;
  CSector* pSector = orden.u.pos.pSector;
  bool bBien = a && pSector != nullptr;
  if (bBien && !SectorValidoParaBicho(pSector, m_pBicho))
    bBien = BuscaPosicionValida(orden.u.pos.vPos, orden.u.pos.pSector, m_pBicho, &pSector, &v);
  if (!bBien) return false;
  // Raised before the movement is ordered. If IrAPunto then refuses, the flag is still up, and it
  // is the caller's Para that lowers it, so a caller must call Para whenever this returns false.
  Iniciativa(true);
  if (a->IrAPunto({v, pSector}, Corre(orden), ModoPostura()) != 0) return false;
  m_iEstado = ST_YENDO;
  return true;
}

void ASGoTo::DejaDeIr() {
  if (m_iEstado != ST_YENDO) return;
  CAliadoScript* a = Aliado();
  // Outside the normal logical state there is no braking phase: the movement is cut and the action
  // ends within this call.
  if (!EstadoLogicoNormal()) {
    if (a) a->ParaMovimiento();
    Para(PARA_FIN);
    return;
  }
  if (a) a->FrenaMovimiento();
  m_iEstado = ST_FRENANDO;
}

bool ASGoTo::AceptaOrdenEnCurso(const TOrdenUsuario& orden) {
  switch (orden.eVerbo) {
    case V_VETE_A_PUNTO:
      // Idle is let through because Comienza feeds the first order through here too. While
      // braking, a new point is reported as taken but has no effect.
      if (m_iEstado != ST_NULO && m_iEstado != ST_YENDO) return true;
      if (VeAPunto(orden)) {
        TocaSonidoESA(m_pBicho, ESA_MOVIMIENTO);
      } else {
        TocaSonidoESA(m_pBicho, ESA_NEGACION);
        Para(PARA_FIN);
      }
      return true;
    case V_DEJA_DE_IR:
      DejaDeIr();
      return true;
    default:
      return false;
  }
}

// Turns the movement manager's state into the end of the action: arrival or failure ends a walk,
// and a fulfilled brake ends a stop.
void ASGoTo::Run() {
  CAcScript::Run();
  const int32_t e = EstadoMovimiento();
  if (m_iEstado == ST_YENDO) {
    if (e == GestorMovimiento::CUMPLIDO) {
      // A unit left standing in an automatic-transfer sector goes on through it.
      CSector* pSector = m_pBicho->m_Pos.pSector;
      if (pSector && pSector->EsAutoTransfer()) {
        // Copied by value before the motor is called, since the automatic transfer can move the
        // unit and the viewer call needs the position it had before.
        const TVector3 vAntes = m_pBicho->m_Pos.vPos;
        if (m_pBicho->m_pUltimoPaso) *m_pBicho->m_pUltimoPaso = TUltimoPaso{nullptr, pSector};
        if (m_pBicho->m_pMotor) m_pBicho->m_pMotor->Autotransfer();
        MueveVisorAPosSiSeleccionado(m_pBicho, vAntes);
      }
      Para(PARA_FIN);
    } else if (e == GestorMovimiento::FALLADO) {
      Para(PARA_FIN);
    }
  } else if (m_iEstado == ST_FRENANDO && e == GestorMovimiento::CUMPLIDO) {
    Para(PARA_FIN);
  }
}

// Every way out passes through here, whatever the mode: movement stopped, initiative lowered, and
// state 0, which is what EstaActiva reads as inactive.
void ASGoTo::Para(int32_t /*iModo*/) {
  if (CAliadoScript* a = Aliado()) a->ParaMovimiento();
  Iniciativa(false);
  m_iEstado = ST_NULO;
}

int32_t ASGoTo::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // The mask is 1 + 4 + 8 = 13, since the state values jump from 0 to 2. ASGuia inherits this
  // body, so its records have the same layout.
  return GrabaCargaCuerpo(bGraba, p, {{TCampoCuerpo::MARCA, nullptr}, Estado(), {TCampoCuerpo::MARCA, nullptr}},
                          1u << ST_NULO | 1u << ST_YENDO | 1u << ST_FRENANDO);
}

namespace {
// Entry 1 is null because no state has the value 1; it keeps "ST_YENDO" at index 2. ASGuia prints
// from the same table.
constexpr const char* kEstadosIr[] = {"ST_NULO", nullptr, "ST_YENDO", "ST_FRENANDO"};
}

void ASGoTo::DebugInfo(DebugTraceList* pTraza) {
  Entrada(pTraza, "ACCION: ", "As_Goto", EstadoTresCampos(Nombre(kEstadosIr, 4, m_iEstado)));
}

// ---- ASGuia ----

bool ASGuia::AceptaOrdenEnCurso(const TOrdenUsuario& orden) {
  switch (orden.eVerbo) {
    case V_VETE_A_PUNTO:
      if (m_iEstado != ST_NULO && m_iEstado != ST_YENDO) return true;
      // A new destination during a walk stops the current movement before the next one is ordered,
      // whereas ASGoTo orders straight over it. The guide also gives no voice reply.
      if (m_iEstado != ST_NULO)
        if (CAliadoScript* a = Aliado()) a->ParaMovimiento();
      if (!VeAPunto(orden)) Para(PARA_FIN);
      return true;
    case V_DEJA_DE_IR:
      DejaDeIr();
      return true;
    case V_MANDA_QUE_TE_SIGA:
    case V_MANDA_QUE_ESPERE:
      // These two orders are passed on to the unit they name and leave the guide's own state and
      // movement as they were, so it can call or halt a follower while walking. A null unit is
      // skipped and the order still counts as taken.
      if (IBicho* b = orden.u.pBicho)
        b->RecibeMensaje(orden.eVerbo == V_MANDA_QUE_TE_SIGA ? MSG_SIGUEME : MSG_QUEDATE_DONDE_ESTAS, 0);
      return true;
    default:
      return false;
  }
}

void ASGuia::Run() {
  CAcScript::Run();
  const int32_t e = EstadoMovimiento();
  // Braking ends here on failure too, not just on a fulfilled movement, and arriving in an
  // automatic-transfer sector does not carry the guide through it.
  if ((m_iEstado == ST_YENDO || m_iEstado == ST_FRENANDO) &&
      (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO))
    Para(PARA_FIN);
}

void ASGuia::DebugInfo(DebugTraceList* pTraza) {
  Entrada(pTraza, "ACCION: ", "As_Guia", EstadoTresCampos(Nombre(kEstadosIr, 4, m_iEstado)));
}

// ---- ASUsarEscala ----

void ASUsarEscala::Limpia() {
  // Clears every field of the action, so that Init leaves no ladder or access from earlier use.
  m_iEstado = INACTIVA;
  m_pEscala = m_pAcceso = nullptr;
  m_bPorAcceso = 0;
  m_iEscenario = 0;
  m_aRotacionCamara = m_aInclinacionCamara = 0;
}

int32_t ASUsarEscala::Init(const CMsb* pMsb) {
  Limpia();
  return CAcScriptAliado::Init(pMsb);
}

// A rolled portable ladder cannot be climbed.
bool ASUsarEscala::EscalaUsable() const {
  const TInfoEscala* e = InfoEscalaDe(m_pEscala);
  // A fixed ladder passes whatever its bUsable says; the flag matters for portable ones only. A
  // unit without a ladder record fails.
  return e && !(e->bPortatil && !e->bUsable);
}

bool ASUsarEscala::AceptaOrdenEnCurso(const TOrdenUsuario& orden) {
  CAliadoScript* a = Aliado();
  Motor* m = m_pBicho ? m_pBicho->m_pMotor : nullptr;
  switch (orden.eVerbo) {
    case V_USA_ESCALA: {
      CBicho* pEscala = BichoDeOrden(orden);
      // A new ladder can replace the old one until the unit arrives. From the moment it starts
      // getting up, the order is taken without effect, so the climb is not redirected halfway.
      if ((m_iEstado != INACTIVA && m_iEstado != YENDO_A_ESCALA) || !pEscala || !a) return true;
      m_pEscala = pEscala;
      m_bPorAcceso = 0;
      Iniciativa(true);
      const TInfoEscala* e = InfoEscalaDe(pEscala);
      int32_t iElegido = 0;
      // Both ends are offered and IrAUnoDePuntos settles on one, so the ladder can be taken from
      // above or below. Without a ladder record the entries are blanks, and the !e test below ends
      // the action before they are used.
      const TDescriptorPos puntos[2] = {{e ? e->PuntoAlto : TVector3{}, e ? e->pSecAlto : nullptr},
                                        {e ? e->PuntoBajo : TVector3{}, e ? e->pSecBajo : nullptr}};
      if (!e || a->IrAUnoDePuntos(puntos, Corre(orden), &iElegido, 0) != 0)
        Para(PARA_FIN);
      else
        m_iEstado = YENDO_A_ESCALA;
      return true;
    }
    case V_USA_ACCESO_A_ESCALA: {
      CBicho* pAcceso = BichoDeOrden(orden);
      if ((m_iEstado != INACTIVA && m_iEstado != YENDO_A_ESCALA) || !pAcceso || !a) return true;
      m_pAcceso = pAcceso;
      m_bPorAcceso = 1;
      Iniciativa(true);
      // An access has a single approach point, so there is no choice of ends as there is for a
      // ladder.
      const TInfoAccesoEscala* i = InfoAccesoEscalaDe(pAcceso);
      if (!i || a->IrAPunto({i->m_vPos, i->m_pSector}, Corre(orden), ModoPostura()) != 0)
        Para(PARA_FIN);
      else
        m_iEstado = YENDO_A_ESCALA;
      return true;
    }
    case V_PAUSA_ESCALADA:
      // Before the climb a pause cancels the whole action. On the ladder it just halts the motor
      // and the state stays ESCALANDO, so a later climb up or down order can set the unit moving
      // again.
      if (m_iEstado == YENDO_A_ESCALA || m_iEstado == LEVANTANDOSE_PARA_USAR_ESCALA)
        Para(PARA_FIN);
      else if (m && m_pBicho->m_eEstadoFisico == FST_ESCALANDO)
        m->Para();
      return true;
    case V_SUBE_ESCALA:
    case V_BAJA_ESCALA:
      // Both tests are needed: the action may already be in ESCALANDO while the unit's physical
      // state is not, or no longer, climbing. Otherwise the order is taken without effect.
      if (m && m_iEstado == ESCALANDO && m_pBicho->m_eEstadoFisico == FST_ESCALANDO)
        orden.eVerbo == V_SUBE_ESCALA ? m->Sube() : m->Baja();
      return true;
    case V_DEJA_DE_IR:
      FrenaSiVa(YENDO_A_ESCALA, FRENANDO);
      return true;
    default:
      return false;
  }
}

void ASUsarEscala::SigueConCamara() {
  // Moves the viewer once per change of scenario, as storing the new number makes the next tick
  // compare equal. On ticks without a change, the angles of the active viewer are recorded
  // instead.
  if (m_pBicho->m_iEscenario != m_iEscenario) {
    MueveVisorHaciaBichoSiSeleccionado(m_pBicho, m_pEscala ? m_pEscala : m_pAcceso);
    m_iEscenario = m_pBicho->m_iEscenario;
    return;
  }
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  if (VentanaVisorMundo* v = g ? g->GetVisorActivo() : nullptr) {
    m_aRotacionCamara = v->GetAnguloCamara();
    m_aInclinacionCamara = v->GetInclinacionCamara();
  }
}

void ASUsarEscala::Run() {
  CAcScript::Run();
  CAliadoScript* a = Aliado();
  Motor* m = m_pBicho->m_pMotor;
  const int32_t e = EstadoMovimiento();
  // Without a motor the order counts as failed, so SUBIENDOSE and ESCALANDO end the action, and
  // the m->Sube() further down is reached only when there is a motor.
  const int32_t em = m ? m->GetEstadoOrden() : Motor::FALLADO;
  switch (m_iEstado) {
    case YENDO_A_ESCALA:
      if (!SigueHabiendoEscala() || e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
      if (e == GestorMovimiento::CUMPLIDO && a) {
        // The unit has to stand before it climbs. The movement manager reports the posture change
        // through the same state as the walk, which is why the next step waits for CUMPLIDO again.
        a->CambiaPostura(EL_NORMAL, nullptr);
        m_iEstado = LEVANTANDOSE_PARA_USAR_ESCALA;
      }
      return;
    case LEVANTANDOSE_PARA_USAR_ESCALA:
      if (!SigueHabiendoEscala()) return Para(PARA_FIN);
      if (e != GestorMovimiento::CUMPLIDO) return;
      // From an access one motor order covers getting on, so the action goes straight to
      // ESCALANDO. From a ladder the motor first gets the unit onto it, and SUBIENDOSE waits for
      // that before ordering the way up.
      if (m_bPorAcceso) {
        if (m) m->EscalaDesdeAcceso(reinterpret_cast<intptr_t>(m_pAcceso));
        m_iEstado = ESCALANDO;
      } else {
        if (m) m->EscalaEscala(InfoEscalaDe(m_pEscala), 0);
        m_iEstado = SUBIENDOSE;
      }
      // Sets the starting point for SigueConCamara, so that the viewer moves only for a scenario
      // change made during the climb.
      m_iEscenario = m_pBicho->m_iEscenario;
      return;
    case SUBIENDOSE:
      if (em == Motor::CUMPLIDO) {
        m->Sube();
        m_iEstado = ESCALANDO;
      } else if (em == Motor::FALLADO) {
        Para(PARA_FIN);
      }
      return;
    case ESCALANDO:
      // A fulfilled motor order does not by itself mean the unit is off the ladder. CUMPLIDO with
      // FST_ESCALANDO or FST_SOLTANDO_ESCALA keeps the action alive; CUMPLIDO with another
      // physical state ends it.
      if (em == Motor::FALLADO || (em == Motor::CUMPLIDO && m_pBicho->m_eEstadoFisico != FST_ESCALANDO &&
                                   m_pBicho->m_eEstadoFisico != FST_SOLTANDO_ESCALA))
        return Para(PARA_FIN);
      SigueConCamara();
      return;
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void ASUsarEscala::Para(int32_t iModo) {
  // An interruption in mid-climb has to tell the motor to leave the ladder, while PARA_FIN is what
  // Run passes once the motor has finished or failed. The test must come before the state is reset
  // below.
  if (m_iEstado == ESCALANDO && iModo != PARA_FIN && m_pBicho && m_pBicho->m_pMotor) m_pBicho->m_pMotor->DejaDeEscalar();
  CAliadoScript* a = Aliado();
  if (a) a->ParaMovimiento();
  Iniciativa(false);
  m_iEstado = INACTIVA;
  m_pEscala = m_pAcceso = nullptr;
  if (iModo != 0 && a) a->ParaSecuencia();
}

void ASUsarEscala::MarcaOrdenesPermitidas(TMarcasAccionesScript& marcas) {
  // While climbing the action reports through uEscala alone; in the other states, inactive
  // included, it adds its two order bits to those already in the word.
  if (m_iEstado == ESCALANDO)
    marcas.uEscala = 2;
  else
    marcas.uOrdenes |= 0x100 | 0x800000;
}

// The state is not kept: a loaded ladder action is inactive.
int32_t ASUsarEscala::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  using C = TCampoCuerpo;
  // The state is not part of the record: it loads as INACTIVA.
  return GrabaCargaCuerpo(bGraba, p,
                          {{C::UNIDAD, &m_pEscala}, {C::UNIDAD, &m_pAcceso}, {C::SI_NO, &m_bPorAcceso},
                           {C::PALABRA, &m_iEscenario}, {C::PALABRA, &m_aRotacionCamara}, {C::PALABRA, &m_aInclinacionCamara}},
                          1u << INACTIVA);
}

void ASUsarEscala::DebugInfo(DebugTraceList* pTraza) {
  // SUBIENDOSE (3) has no name here and prints as "DESCONOCIDO"; the null entry keeps the later
  // names at their state values.
  static constexpr const char* k[] = {"INACTIVA", "YENDO_A_ESCALA", "LEVANTANDOSE_PARA_USAR_ESCALA", nullptr, "ESCALANDO",
                                      "FRENANDO"};
  char sz[96];
  std::snprintf(sz, sizeof sz, "Estado: %s\n", Nombre(k, 6, m_iEstado));
  std::string s = sz;
  if (m_iEstado != INACTIVA && m_pEscala) {
    std::snprintf(sz, sizeof sz, "Escala: %s\n", m_pEscala->m_szToken);
    s += sz;
  }
  Entrada(pTraza, "AcScript: ", "AU_USAR_ESCALA", s);
}

// ---- ASUsarTransfer ----

int32_t ASUsarTransfer::Init(const CMsb* pMsb) {
  m_pTransfer = nullptr;
  return CAcScriptAliado::Init(pMsb);
}

bool ASUsarTransfer::TransferUsable() const {
  // Invulnerability answers before the unit is looked at, so locks, seals and even a null transfer
  // do not count then.
  if (g_pJuego && g_pJuego->GetInvulnerable()) return true;
  if (const TInfoPuerta* r = RegistroPuerta(m_pTransfer))
    return !r->EstaBloqueada() && !r->m_bSellada && !r->m_bCandada && !r->m_bCerradaConLlave;
  if (const TInfoVentana* v = RegistroVentana(m_pTransfer)) return !v->EstaBloqueada();
  return false;
}

bool ASUsarTransfer::Agachado() const {
  // Only a door can ask for crouching; a window, with no door record, is passed standing.
  const TInfoPuerta* r = RegistroPuerta(m_pTransfer);
  return r && r->PideAgacharse();
}

bool ASUsarTransfer::AceptaOrdenEnCurso(const TOrdenUsuario& orden) {
  CAliadoScript* a = Aliado();
  switch (orden.eVerbo) {
    case V_USA_TRANSFER: {
      m_pTransfer = BichoDeOrden(orden);
      if (!m_pTransfer || !a) {
        Para(PARA_FIN);
        return true;
      }
      if (!TransferUsable()) {
        GLOG("ERR: Un transfer no tiene InfoEspecial\n");
        m_pTransfer = nullptr;
        m_iEstado = INACTIVA;
        return true;
      }
      // There are two ways through. For a crouching door the movement just brings the unit in
      // front, and Run then crouches it and calls Pasa. Otherwise the movement order includes the
      // passage itself, and on arrival the unit is already across.
      const int32_t r = Agachado() ? a->VeABicho(m_pTransfer, Corre(orden), ModoPostura(), MANEJO_FRENTE)
                                   : a->PasaPorTransfer(m_pTransfer, Corre(orden), ModoPostura());
      if (r != 0) {
        Para(PARA_FIN);
      } else {
        Iniciativa(true);
        m_iEstado = YENDO_A_TRANSFERIRSE;
      }
      return true;
    }
    case V_DEJA_DE_IR:
      FrenaSiVa(YENDO_A_TRANSFERIRSE, FRENANDO);
      return true;
    default:
      return false;
  }
}

void ASUsarTransfer::Pasa() {
  CAliadoScript* a = Aliado();
  const bool bPasado = m_pBicho->PasaPorTransfer(m_pTransfer);
  // Told before the result is tested, so the ally's followers hear of the transfer even when the
  // unit itself did not get through.
  if (a) a->AvisaNinosTransfer(m_pTransfer);
  if (!bPasado) return Para(PARA_FIN);
  MueveVisorHaciaBichoSiSeleccionado(m_pBicho, m_pTransfer);
  // Not yet crouched: the state stays, and the next tick passes again.
  if (m_pBicho->m_eEstadoFisico == FST_AGACHADO) {
    if (a) a->CambiaPostura(EL_NORMAL, nullptr);
    m_iEstado = LEVANTANDOSE_AL_FINAL;
    // Undoes the preference that Run set for the passage; without this the unit would go on
    // preferring to crouch after it stands up.
    m_pBicho->m_uFlagsBicho &= ~FL_PREFERENTEMENTE_AGACHADO;
  }
}

void ASUsarTransfer::Run() {
  CAcScript::Run();
  // Has to precede the usability test: an idle action has a null transfer, which normally fails
  // it, and Para would then be called on each tick.
  if (m_iEstado == INACTIVA) return;
  // Repeated on each active tick, so a door that gets locked while the unit walks or crouches ends
  // the action.
  if (!TransferUsable()) return Para(PARA_FIN);
  CAliadoScript* a = Aliado();
  const int32_t e = EstadoMovimiento();
  const bool bFin = e == GestorMovimiento::CUMPLIDO, bFallo = e == GestorMovimiento::FALLADO;
  switch (m_iEstado) {
    case YENDO_A_TRANSFERIRSE:
      if (bFallo) return Para(PARA_FIN);
      if (!bFin) return;
      if (Agachado()) {
        if (a) {
          // The approach is stopped before the posture change is ordered, since both go through
          // the same movement manager. The new state then waits for the crouch to be fulfilled.
          a->ParaMovimiento();
          a->CambiaPostura(EL_AGACHADO, nullptr);
        }
        m_pBicho->m_uFlagsBicho |= FL_PREFERENTEMENTE_AGACHADO;
        m_iEstado = AGACHANDOSE_PARA_ENTRAR;
        return;
      }
      // The movement has already taken the unit across, so what remains is to tell the followers,
      // bring the viewer along and finish.
      if (a) a->AvisaNinosTransfer(m_pTransfer);
      MueveVisorHaciaBichoSiSeleccionado(m_pBicho, m_pTransfer);
      return Para(PARA_FIN);
    case AGACHANDOSE_PARA_ENTRAR:
      if (bFallo) return Para(PARA_FIN);
      if (bFin) Pasa();
      return;
    case LEVANTANDOSE_AL_FINAL:
      // Failing to stand up ends the action as well, because the passage itself is already done.
      if (bFin || bFallo) Para(PARA_FIN);
      return;
    case FRENANDO:
      if (bFin) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void ASUsarTransfer::Para(int32_t /*iModo*/) {
  if (CAliadoScript* a = Aliado()) a->ParaMovimiento();
  Iniciativa(false);
  m_pTransfer = nullptr;
  m_iEstado = INACTIVA;
}

int32_t ASUsarTransfer::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // FRENANDO is 4, so the mask is (1 << 5) - 1 = 31, which allows states 0 to 4 and refuses the
  // rest.
  return GrabaCargaCuerpo(bGraba, p, {Estado(), {TCampoCuerpo::UNIDAD, &m_pTransfer}}, (1u << (FRENANDO + 1)) - 1);
}

void ASUsarTransfer::DebugInfo(DebugTraceList* pTraza) {
  static constexpr const char* k[] = {"INACTIVA", "YENDO_A_TRANSFERIRSE", "AGACHANDOSE_PARA_ENTRAR",
                                      "LEVANTANDOSE_AL_FINAL", "FRENANDO"};
  char sz[96];
  std::snprintf(sz, sizeof sz, "Estado: %s\n", Nombre(k, 5, m_iEstado));
  std::string s = sz;
  if (m_iEstado != INACTIVA && m_pTransfer) {
    std::snprintf(sz, sizeof sz, "BichoTransfer: %s\n", m_pTransfer->m_szToken);
    s += sz;
  }
  Entrada(pTraza, "AcScript: ", "AS_USAR_TRANSFER", s);
}

// ---- ASCambiarPostura ----

void ASCambiarPostura::Comienza(const TOrdenUsuario& orden) {
  // A posture change in progress is not replaced: a second order is dropped until the first one
  // ends.
  if (m_iEstado == ST_CAMBIANDO_POSTURA || !m_pBicho) return;
  CAliadoScript* a = Aliado();
  if (!a) return;
  uint32_t& uFlags = m_pBicho->m_uFlagsBicho;
  const bool bAgachadoPreferido = (uFlags & FL_PREFERENTEMENTE_AGACHADO) != 0;
  int32_t iEstado = -1;
  int32_t iMarca = 0;  // 1 set, -1 cleared, 0 unchanged
  switch (orden.eVerbo) {
    case V_AGACHATE: iEstado = EL_AGACHADO, iMarca = 1; break;
    case V_LEVANTATE:
    case V_PONTE_DEPIE: iEstado = EL_NORMAL, iMarca = -1; break;
    case V_AGACHA_LEVANTA:
      // The toggle follows the preference flag, not the posture the unit is in. With the flag set
      // it stands up and clears it; with the flag clear it crouches and sets it, so two orders in
      // a row, each allowed to finish, cancel out.
      iEstado = bAgachadoPreferido ? EL_NORMAL : EL_AGACHADO;
      iMarca = bAgachadoPreferido ? -1 : 1;
      break;
    case V_TUMBATE: iEstado = EL_TUMBADO, iMarca = 1; break;
    // Kneeling and taking low cover leave the crouching preference as it was, so a later toggle
    // still goes by the earlier choice.
    case V_ARRODILLATE: iEstado = EL_ARRODILLADO; break;
    case V_PARAPETATE_ABAJO: iEstado = EL_PARAPETADO_ABAJO; break;
    case V_PARAPETATE_DE_PIE: iEstado = EL_PARAPETADO_DE_PIE, iMarca = -1; break;
    // Leaves before anything is touched, so the initial -1 never reaches CambiaPostura.
    default: return;
  }
  if (iMarca > 0) uFlags |= FL_PREFERENTEMENTE_AGACHADO;
  if (iMarca < 0) uFlags &= ~FL_PREFERENTEMENTE_AGACHADO;
  a->CambiaPostura(iEstado, nullptr);
  Iniciativa(true);
  m_iEstado = ST_CAMBIANDO_POSTURA;
}

void ASCambiarPostura::Run() {
  CAcScript::Run();
  if (m_iEstado == ST_CAMBIANDO_POSTURA && EstadoMovimiento() == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
}

void ASCambiarPostura::Para(int32_t /*iModo*/) {
  CAliadoScript* a = Aliado();
  // A finished posture change leaves no movement behind, so the stop is sent only while one is
  // active.
  if (a && a->MovimientoActivo()) a->ParaMovimiento();
  Iniciativa(false);
  m_iEstado = ST_NULO;
}

void ASCambiarPostura::MarcaOrdenesPermitidas(TMarcasAccionesScript& marcas) {
  if (m_iEstado == ST_CAMBIANDO_POSTURA) marcas.uPostura |= 0x2000;
}

int32_t ASCambiarPostura::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // (1 << 2) - 1 = 3: states 0 and 1 are allowed.
  return GrabaCargaCuerpo(bGraba, p, {Estado()}, (1u << (ST_CAMBIANDO_POSTURA + 1)) - 1);
}

void ASCambiarPostura::DebugInfo(DebugTraceList* pTraza) {
  static constexpr const char* k[] = {"ST_NULO", "ST_CAMBIANDO_POSTURA"};
  Entrada(pTraza, "ACCION: ", "As_CambiarPostura", EstadoTresCampos(Nombre(k, 2, m_iEstado)));
}

// ---- ASUsarRadio ----

int32_t ASUsarRadio::Init(const CMsb* pMsb) {
  m_pRadio = nullptr;
  return CAcScriptAliado::Init(pMsb);
}

bool ASUsarRadio::AceptaOrdenEnCurso(const TOrdenUsuario& orden) {
  CAliadoScript* a = Aliado();
  switch (orden.eVerbo) {
    case V_USA_RADIO:
      if (!BichoDeOrden(orden) || !a) return true;
      // There is no test of the state, so a new radio order redirects a walk already under way. An
      // order without a unit returned above and leaves the current one untouched.
      m_pRadio = BichoDeOrden(orden);
      if (a->VeABicho(m_pRadio, Corre(orden), ModoPostura(), MANEJO_FRENTE) != 0)
        Para(PARA_FIN);
      else
        m_iEstado = YENDO_A_USAR_RADIO;
      return true;
    case V_DEJA_DE_IR:
      FrenaSiVa(YENDO_A_USAR_RADIO, FRENANDO);
      return true;
    default:
      return false;
  }
}

void ASUsarRadio::Usa() {
  // The radio receives the unit as the message's parameter. This has to come before Para, which
  // clears m_pRadio.
  if (m_pRadio) m_pRadio->RecibeMensaje(MSG_ACTUASOBRE, reinterpret_cast<intptr_t>(m_pBicho));
  Para(PARA_FIN);
}

void ASUsarRadio::Run() {
  CAcScript::Run();
  const int32_t e = EstadoMovimiento();
  switch (m_iEstado) {
    case YENDO_A_USAR_RADIO:
      if (e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
      if (e != GestorMovimiento::CUMPLIDO) return;
      // A null radio goes to Usa as well, which sends nothing and just ends the action; that also
      // keeps the line below from reading through a null pointer. A radio 3 degrees off the facing
      // is used at once, one 20 degrees off needs a turn first.
      if (!m_pRadio || EstaEnAnguloDeVision(m_pBicho, m_pRadio, GRADOS_RADIO)) return Usa();
      if (CAliadoScript* a = Aliado()) a->GiraHaciaPos(m_pRadio->m_Pos.vPos);
      m_iEstado = GIRANDO;
      return;
    case GIRANDO:
      // A fulfilled turn is enough: the angle is not measured again before use.
      if (e == GestorMovimiento::CUMPLIDO) Usa();
      return;
    case FRENANDO:
      if (e == GestorMovimiento::CUMPLIDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void ASUsarRadio::Para(int32_t iModo) {
  CAliadoScript* a = Aliado();
  if (a) a->ParaMovimiento();
  if (iModo != 0 && a) a->ParaSecuencia();
  m_pRadio = nullptr;
  m_iEstado = INACTIVA;
}

int32_t ASUsarRadio::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // FRENANDO is 3 here, so the mask is (1 << 4) - 1 = 15 and states 0 to 3 are allowed.
  return GrabaCargaCuerpo(bGraba, p, {Estado(), {TCampoCuerpo::UNIDAD, &m_pRadio}}, (1u << (FRENANDO + 1)) - 1);
}

void ASUsarRadio::DebugInfo(DebugTraceList* pTraza) {
  // GIRANDO (2) has no name and prints as "DESCONOCIDO". The radio's token is added only while the
  // unit is walking to it.
  static constexpr const char* k[] = {"INACTIVA", "YENDO_A_USAR_RADIO", nullptr, "FRENANDO"};
  char sz[96];
  std::snprintf(sz, sizeof sz, "Estado: %s\n", Nombre(k, 4, m_iEstado));
  std::string s = sz;
  if (m_iEstado == YENDO_A_USAR_RADIO && m_pRadio) {
    std::snprintf(sz, sizeof sz, "Radio a usar: %s\n", m_pRadio->m_szToken);
    s += sz;
  }
  Entrada(pTraza, "AcUsuario: ", "AS_USAR_RADIO", s);
}

// ---- ASAbrirPuertaInterior ----

int32_t ASAbrirPuertaInterior::Init(const CMsb* pMsb) {
  m_pPuerta = nullptr;
  m_bAbrir = 0;
  return CAcScriptAliado::Init(pMsb);
}

bool ASAbrirPuertaInterior::FaltaCambio() const {
  const TInfoPuertaSector* r = InfoPuertaSectorDe(m_pPuerta);
  // To open (1), a closed door still needs the change and an open one does not; to close (0) it is
  // the reverse. Without a door record the answer is false, so a true result also means m_pPuerta
  // is usable.
  return r && (m_bAbrir ? r->bAbierta == 0 : r->bAbierta != 0);
}

bool ASAbrirPuertaInterior::AceptaOrdenEnCurso(const TOrdenUsuario& orden) {
  switch (orden.eVerbo) {
    case V_ABRE_CIERRA_PUERTA_INTERIOR: {
      CAliadoScript* a = Aliado();
      m_pPuerta = BichoDeOrden(orden);
      TInfoPuertaSector* r = InfoPuertaSectorDe(m_pPuerta);
      if (!r || !a) {
        Para(PARA_FIN);
        return true;
      }
      // The direction is fixed when the order arrives, not on arrival. If the door was closed then
      // and another unit opens it meanwhile, FaltaCambio turns false and the action ends instead
      // of closing it again.
      m_bAbrir = r->bAbierta ? 0 : 1;
      int32_t iElegido = 0;
      // One point on each side of the door, so the unit can work it from whichever side
      // IrAUnoDePuntos settles on.
      const TDescriptorPos puntos[2] = {r->GetPuntoDelante(m_pBicho), r->GetPuntoDetras(m_pBicho)};
      if (FaltaCambio() && a->IrAUnoDePuntos(puntos, Corre(orden), &iElegido, ModoPostura()) == 0)
        m_iEstado = YENDO;
      else
        Para(PARA_FIN);
      return true;
    }
    case V_DEJA_DE_IR:
      // This action has no braking state, so a stop order ends it at once, even during the turn.
      Para(PARA_FIN);
      return true;
    default:
      return false;
  }
}

void ASAbrirPuertaInterior::Run() {
  CAcScript::Run();
  const int32_t e = EstadoMovimiento();
  if (m_iEstado == INACTIVO) return;
  if (e == GestorMovimiento::FALLADO) return Para(PARA_FIN);
  // Walk and turn share this wait; past it the current step is complete, and the state tells which
  // one it was.
  if (e != GestorMovimiento::CUMPLIDO) return;
  if (m_iEstado == YENDO) {
    if (!FaltaCambio()) return Para(PARA_FIN);
    if (CAliadoScript* a = Aliado()) a->GiraHaciaPos(m_pPuerta->m_Pos.vPos);
    m_iEstado = GIRANDO;
    return;
  }
  // Asked again because the door can change during the turn; the message goes out only if it is
  // still needed. Para follows in either case and clears the door, so it must stay last.
  if (FaltaCambio()) m_pPuerta->RecibeMensaje(m_bAbrir ? MSG_ABRE_PUERTASECTOR : MSG_CIERRA_PUERTASECTOR, 0);
  Para(PARA_FIN);
}

void ASAbrirPuertaInterior::Para(int32_t iModo) {
  CAliadoScript* a = Aliado();
  if (iModo != 0 && a) a->ParaSecuencia();
  if (a) a->ParaMovimiento();
  m_iEstado = INACTIVO;
  m_pPuerta = nullptr;
  m_bAbrir = 0;
}

int32_t ASAbrirPuertaInterior::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  using C = TCampoCuerpo;
  // GIRANDO is 2, so the mask is (1 << 3) - 1 = 7, allowing states 0 to 2.
  return GrabaCargaCuerpo(bGraba, p, {Estado(), {C::UNIDAD, &m_pPuerta}, {C::SI_NO, &m_bAbrir}}, (1u << (GIRANDO + 1)) - 1);
}

void ASAbrirPuertaInterior::DebugInfo(DebugTraceList* pTraza) {
  static constexpr const char* k[] = {"inactivo", "yendo", "girando"};
  char sz[96];
  std::snprintf(sz, sizeof sz, "Estado: %s\n", Nombre(k, 3, m_iEstado));
  std::string s = sz;
  // \xF3 is the accented o in Windows-1252; the n after it is not a hexadecimal digit, so the
  // escape ends there. This line is printed even when the action is inactive, and then reads
  // "cerrar", as Para sets m_bAbrir to 0.
  std::snprintf(sz, sizeof sz, "Acci\xF3n: %s\n", m_bAbrir ? "abrir" : "cerrar");
  s += sz;
  Entrada(pTraza, "AcUsuario: ", "ID_AS_ABRIR_PUERTA_INTERIOR", s);
}
