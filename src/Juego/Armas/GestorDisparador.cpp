/*
 * Runs a soldier's weapon: selects a weapon and magazine pair from the list, draws and holsters
 * it, and carries a shot from aiming to firing. The shooting methods store the target and call
 * EmpiezaDisparo; RunCompleto, called once per tick, advances list, animation and timers and then
 * PasoDisparo, which fires when the timers or a close target allow it. m_uEstado reports progress
 * to the caller. The selection points into the list, so refreshes are usually followed by
 * ConservaSeleccion.
 */
#include "Juego/Armas/GestorDisparador.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Geometria/LineasDespejadas.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Target.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Squared, so the limit is 100 units: offsets of 60 and 70 give 8500 and are near, 60 and 80 give
// exactly 10000 and are not.
constexpr float DISTANCIA2_CERCA = 10000.0f;
// Ten degrees where a full turn is 2^32: 4294967296 / 36 = 119304647. Wrap-around of the unsigned
// angle is the turn itself.
constexpr uint32_t DIEZ_GRADOS = 0x071C71C7u;

// -1 for no sector, which matches no real scenario.
int32_t EscenarioDe(const CSector* s) { return s ? s->GetIndiceEscenario() : -1; }

// True on success, so that calls can be chained with && in grabacarga.
bool Ref(bool bGraba, CBicho*& p, CStreamGrabacarga* s) { return GrabaCargaBicho(bGraba ? 1 : 0, &p, s) == 0; }

const char* NombreEstado(uint32_t e) {
  static const char* const k[] = {"ST_SIN_HACER_NADA", "ST_EJECUTANDO", "ST_CUMPLIDO", "ST_EJEC_ENFUNDA",
                                  "ST_CUMP_ENFUNDA", "ST_EJEC_DESENFUNDA", "ST_CUMP_DESENFUNDA", "ST_FALLADO"};
  return e < 8 ? k[e] : "DESCONOCIDO!?!?";
}

const char* SiNo(bool b) { return b ? "true" : "false"; }

// Appends one debug line; every line of the panel begins with a newline.
template <class... A>
void Linea(std::string& s, const char* szFormato, A... args) {
  // A longer line is cut at 255 characters.
  char sz[256];
  std::snprintf(sz, sizeof sz, szFormato, args...);
  s += '\n';
  s += sz;
}

}  // namespace

GestorDisparador::GestorDisparador() = default;

// Resets the fields held here; the animation, list and timers keep their contents, and the callers
// deal with those.
void GestorDisparador::Resetea() {
  m_bOk = 0;
  m_pBicho = nullptr;
  m_uEstado = ST_SIN_HACER_NADA;
  m_bSeleccionada = 0;
  m_Seleccion = {};
  m_bDebeHacerEfectoDeDisparoFogueo = 0;
  m_bDesenfundada = 0;
  m_bInventarioCambiado = 0;
  m_uTargetTipo = TT_NINGUNO;
  m_pBichoTarget = nullptr;
  m_pDummyTarget = nullptr;
  m_DescriptorPosTarget = {{0, 0, 0}, nullptr};
}

int32_t GestorDisparador::Init(const CMsb* pNodo) {
  Resetea();
  // The node's content is not read: its presence alone makes the record valid.
  m_bOk = pNodo ? 1 : 0;
  return pNodo ? 0 : 1;
}

int32_t GestorDisparador::Liga(CBicho* pBicho, const char* szAni, int32_t iTipoObjeto) {
  m_pBicho = pBicho;
  m_Anim.Liga(pBicho, szAni);
  m_Lista.Liga(pBicho);
  m_Tiempos.Init();
  // The list must be linked by now, and the default weapon has to be in it before the best pair is
  // chosen below. An object type of 0 sets no default.
  if (iTipoObjeto) m_Lista.SetArmaPorDefecto(iTipoObjeto, pBicho);
  ConservaSeleccion();
  SeleccionaMejorPar();
  return 0;
}

// Empties the shooter but keeps m_pBicho; Desliga also drops the soldier. Here Para stops his
// sequence, whereas Desliga's m_Anim.Limpia just forgets it.
void GestorDisparador::Limpia() {
  m_Anim.Para();
  m_bOk = 0;
  m_Tiempos.Resetea();
  m_Tiempos.Limpia();
  m_Lista.Limpia();
  m_bSeleccionada = 0;
  m_Seleccion = {};
}

void GestorDisparador::Desliga() {
  m_Tiempos.Limpia();
  m_Lista.Desliga();
  m_Anim.Limpia();
  m_pBicho = nullptr;
  m_bSeleccionada = 0;
  m_Seleccion = {};
}

// A selected weapon becomes the first of its kind in the list; none left, nothing selected.
void GestorDisparador::ConservaSeleccion() {
  if (!m_bSeleccionada || !m_Seleccion.pArma) return;
  TParArma par;
  m_bSeleccionada = m_Lista.BuscaPorTipo(m_Seleccion.pArma->m_iTipoArma, par) ? 1 : 0;
  // The flag and the pair change together: with nothing found the pair is emptied as well, so no
  // old weapon remains behind a cleared flag.
  m_Seleccion = m_bSeleccionada ? par : TParArma{};
}

bool GestorDisparador::SeleccionaMejorPar() {
  TParArma par;
  const bool b = m_Lista.SeleccionaMejor(par);
  m_bSeleccionada = b ? 1 : 0;
  m_Seleccion = par;
  return b;
}

void GestorDisparador::RecibeMensaje(int32_t iMensaje, CBicho* pObjeto) {
  if (!pObjeto || !(pObjeto->m_uFlagsCogible & FC_ARMA)) return;
  if (iMensaje == MSG_TE_QUITO_BICHO) {
    // Refreshed first, so that ContienePar tests the pair against the inventory without the
    // object.
    m_Lista.Refresca(true);
    if (m_bSeleccionada && !m_Lista.ContienePar(m_Seleccion)) SeleccionaMejorPar();
    // If the pair still names the weapon being taken away, nothing stays selected until the next
    // RunCompleto chooses again.
    if (m_bSeleccionada && m_Seleccion.pArma && m_Seleccion.pArma->GetBichoArma() == pObjeto) {
      m_bSeleccionada = 0;
      m_Seleccion = {};
    }
  } else if (iMensaje != MSG_TE_PONGO_BICHO) {
    return;
  }
  // Leaves the new choice to the next RunCompleto, which sees this flag. Other messages returned
  // above and do not set it.
  m_bInventarioCambiado = 1;
  m_Lista.Refresca(true);
}

void GestorDisparador::SeleccionaArma(TTipoArmaDisparador k) {
  m_Lista.Refresca(false);
  ConservaSeleccion();
  TParArma par;
  // A kind that the list lacks leaves nothing selected; the former weapon is not kept.
  m_bSeleccionada = m_Lista.BuscaPorTipo(k, par) ? 1 : 0;
  m_Seleccion = par;
}

void GestorDisparador::SeleccionaMejorArma() {
  m_Lista.Refresca(false);
  ConservaSeleccion();
  SeleccionaMejorPar();
}

// Keeps the current pair as long as the list still contains it, even when a better one exists. The
// result tells whether the list has a best pair, not whether the selection changed.
bool GestorDisparador::ConservaOSeleccionaMejorArma() {
  m_Lista.Refresca(false);
  TParArma mejor;
  const bool b = m_Lista.SeleccionaMejor(mejor);
  if (!m_bSeleccionada || !m_Lista.ContienePar(m_Seleccion)) {
    m_bSeleccionada = b ? 1 : 0;
    m_Seleccion = mejor;
  }
  return b;
}

TTipoArmaDisparador GestorDisparador::GetTipoArma() const {
  return m_bSeleccionada && m_Seleccion.pArma ? m_Seleccion.pArma->m_iTipoArma : 0;
}

const char* GestorDisparador::GetNombreArma() const { return m_bSeleccionada ? NombreTipoArma(GetTipoArma()) : "NoSeleccionado"; }

// Asks about the whole list, whatever is selected, and refreshes it first; TieneMunicion looks at
// the selected pair as it stands.
bool GestorDisparador::TieneArmaUsable(TTipoArmaDisparador k) {
  m_Lista.Refresca(false);
  ConservaSeleccion();
  TParArma par;
  return m_Lista.BuscaPorTipo(k, par) && CListaArmas::ParConMunicion(par);
}

bool GestorDisparador::TieneMunicion() const { return m_bSeleccionada && CListaArmas::ParConMunicion(m_Seleccion); }

bool GestorDisparador::SinMunicion() {
  m_Lista.Refresca(false);
  ConservaSeleccion();
  // No selection, or a weapon that uses no magazine, does not count as being out of ammunition.
  if (!m_bSeleccionada || !m_Seleccion.pArma || !m_Seleccion.pArma->RequiereCargador()) return false;
  return !m_Seleccion.pCargador || m_Seleccion.pCargador->GastaBala();
}

void GestorDisparador::AnadeArmaPorDefecto(int32_t iTipoObjeto, CBicho* pBicho) { m_Lista.SetArmaPorDefecto(iTipoObjeto, pBicho); }

// ---- Drawing and holstering ----

bool GestorDisparador::Desenfunda() {
  if (!m_bSeleccionada) return false;
  m_Anim.Lanza(GestorAnimDisparador::AN_DESENFUNDAR);
  // Set at the start of the drawing, not at its end: from here on DesenfundaSiHaceFalta returns
  // false.
  m_bDesenfundada = 1;
  if (m_pBicho && m_pBicho->m_pGEL && m_pBicho->m_pGEL->EnVentana())
    m_pBicho->MiraPorTransfer(m_pBicho->m_pGEL->GetVentana(), true);
  m_uEstado = ST_EJEC_DESENFUNDA;
  return true;
}

// True means that the weapon was not out, even if none is selected and so no drawing began.
bool GestorDisparador::DesenfundaSiHaceFalta() {
  if (m_bDesenfundada) return false;
  if (m_bSeleccionada) Desenfunda();
  return true;
}

void GestorDisparador::DejaDeMirarVentana() {
  // Only a soldier who is at a window and looking through it has a look to end.
  if (m_pBicho && m_pBicho->m_pGEL && m_pBicho->m_pGEL->EnVentana() && m_pBicho->m_pVentanaMirada)
    m_pBicho->DejaDeMirarPorTransfer();
}

// Starts the holstering; RunCompleto completes it when the animation's ticks have run out. It does
// not need a selected weapon.
void GestorDisparador::Enfunda() {
  m_Anim.Lanza(GestorAnimDisparador::AN_ENFUNDAR);
  m_bDesenfundada = 0;
  DejaDeMirarVentana();
  m_uEstado = ST_EJEC_ENFUNDA;
}

bool GestorDisparador::EnfundaSiHaceFalta() {
  if (!m_bDesenfundada) return false;
  Enfunda();
  return true;
}

// Holsters without animation and ends in ST_CUMPLIDO. CortaEnfundado instead cuts short a
// holstering under way and ends in ST_CUMP_ENFUNDA, as if it had run to its end.
void GestorDisparador::EnfundaYa() {
  m_Anim.Para();
  m_bDesenfundada = 0;
  m_uEstado = ST_CUMPLIDO;
  DejaDeMirarVentana();
}

void GestorDisparador::CortaEnfundado() {
  m_Anim.Para();
  DejaDeMirarVentana();
  m_uEstado = ST_CUMP_ENFUNDA;
}

void GestorDisparador::AcortaTiempoPredisparo() {
  uint32_t& t = m_Tiempos.m_uTiempoPredisparo;
  // One step per call: TM_LARGO becomes TM_MEDIO, a second call makes it TM_CORTO, and there it
  // stays. The else keeps one call from taking two steps.
  if (t == TiemposDisparador::TM_MEDIO || t == TiemposDisparador::TM_CORTO)
    t = TiemposDisparador::TM_CORTO;
  else if (t == TiemposDisparador::TM_LARGO)
    t = TiemposDisparador::TM_MEDIO;
}

// ---- Firing ----

bool GestorDisparador::PuedeEmpezar() const { return m_bSeleccionada && Shoot() != nullptr; }

// The target fields must be set before this call: the first step runs at once, and against a close
// target it can already fire.
void GestorDisparador::EmpiezaDisparo(uint32_t uTipo) {
  m_uTargetTipo = uTipo;
  m_Tiempos.Empieza(GetTipoArma());
  m_uEstado = ST_EJECUTANDO;
  PasoDisparo();
}

bool GestorDisparador::DisparaABicho(CBicho* p) {
  if (!p || !m_bSeleccionada || SinMunicion() || !Shoot()) return false;
  m_pBichoTarget = p;
  // Creature and dummy exclude each other, so each of these two methods clears the other's
  // pointer.
  m_pDummyTarget = nullptr;
  m_DescriptorPosTarget = p->m_Pos;
  EmpiezaDisparo(TT_BICHO);
  return true;
}

bool GestorDisparador::DisparaADummy(CDummy* d) {
  if (!d || !m_bSeleccionada || SinMunicion() || !Shoot()) return false;
  m_pDummyTarget = d;
  m_pBichoTarget = nullptr;
  m_DescriptorPosTarget = d->m_Pos;
  EmpiezaDisparo(TT_DUMMY);
  return true;
}

bool GestorDisparador::DisparaAPosicion(const TDescriptorPos& pos) {
  if (!m_bSeleccionada || SinMunicion() || !Shoot()) return false;
  m_DescriptorPosTarget = pos;
  EmpiezaDisparo(TT_POSICION);
  return true;
}

bool GestorDisparador::DisparaATarget(const TTarget& t) {
  // A target with both a creature and a dummy is shot as a creature; with neither, nothing starts.
  if (t.m_pBicho) return DisparaABicho(t.m_pBicho);
  if (t.m_pDummy) return DisparaADummy(t.m_pDummy);
  return false;
}

bool GestorDisparador::DisparaFogueo() {
  if (!PuedeEmpezar()) return false;
  EmpiezaDisparo(TT_FOGUEO);
  return true;
}

bool GestorDisparador::DisparaAPosicionDirecta(const TDescriptorPos& pos) {
  if (!PuedeEmpezar()) return false;
  const int32_t e = EscenarioDe(pos.pSector);
  // Without a soldier there is no scenario to compare, and the call for another scenario is used.
  if (m_pBicho && e == m_pBicho->m_iEscenario)
    Shoot()->DisparaAPosDirecto(pos.vPos);
  else
    Shoot()->DisparaAPosDirectoDeOtroEscenario(pos.vPos, e);
  m_DescriptorPosTarget = pos;
  EmpiezaDisparo(TT_FALLADO);
  return true;
}

bool GestorDisparador::DisparaAPosicionDirecta2(const TDescriptorPos& pos) {
  if (!PuedeEmpezar()) return false;
  const int32_t e = EscenarioDe(pos.pSector);
  if (m_pBicho && e == m_pBicho->m_iEscenario)
    Shoot()->DisparaAPosDirecto2(pos);
  else
    Shoot()->DisparaAPosDirecto2DeOtroEscenario(pos);
  m_DescriptorPosTarget = pos;
  EmpiezaDisparo(TT_POSICION_DIRECTA);
  return true;
}

bool GestorDisparador::MismoEscenario() const {
  if (!m_pBicho) return false;
  const int32_t e = m_pBicho->m_iEscenario;
  switch (m_uTargetTipo) {
    case TT_BICHO: return m_pBichoTarget && m_pBichoTarget->m_iEscenario == e;
    case TT_DUMMY: return m_pDummyTarget && m_pDummyTarget->GetIndiceEscenario() == e;
    // The remaining kinds have just a position, whose scenario comes from its sector; with no
    // sector that is -1.
    default: return EscenarioDe(m_DescriptorPosTarget.pSector) == e;
  }
}

// Shots at a position and blanks need no view of anything. A creature needs a clear line for
// weapons with m_bLineaDeTiro and plain sight for the others; a dummy needs sight.
bool GestorDisparador::PuedeDisparar() {
  switch (m_uTargetTipo) {
    case TT_NINGUNO:
    case TT_FOGUEO:
    case TT_FALLADO:
    case TT_POSICION_DIRECTA:
    case TT_POSICION: return true;
    case TT_BICHO:
      if (!m_pBichoTarget) return false;
      if (m_Seleccion.pArma && m_Seleccion.pArma->m_bLineaDeTiro) {
        TVector3 a, b;
        CSector* sa = nullptr;
        GetPosAlturaYSectorBicho(a, sa, m_pBicho, 0.0f);
        GetPosAlturaBicho(b, m_pBichoTarget, 0.0f);
        // The line starts in the shooter's sector, so without one there is no shot. Both creatures
        // are handed over along with the end points.
        return sa && LineaDespejada(a, sa, b, m_pBicho, m_pBichoTarget);
      }
      return m_pBicho && m_pBicho->VeBicho(m_pBichoTarget);
    case TT_DUMMY:
      return m_pDummyTarget && m_pBicho && m_pBicho->VeADummy(m_pDummyTarget);
    default: return false;
  }
}

// The target moves towards or away from the shooter, along the line of fire.
bool GestorDisparador::TargetSeMueveEnLaDireccionALaQueApunto() const {
  if (!m_pBichoTarget || !m_pBichoTarget->m_pMotor || !m_pBicho) return false;
  const TVector2* v = m_pBichoTarget->m_pMotor->GetVectorVelocidad();
  // A target that is nearly still has no useful direction; the limit is on the squared speed.
  if (!v || v->x * v->x + v->y * v->y <= 0.1f) return false;
  const uint32_t aVel = AnguloBinarioDireccion(v->x, v->y);
  const TVector3& t = m_pBichoTarget->m_Pos.vPos;
  const TVector3& o = m_pBicho->m_Pos.vPos;
  // Points from the target to the shooter. With the shooter at (0, 0) and the target at (100, 0),
  // a velocity of (-3, 0) gives a difference of 0 and counts, while (0, 3) is 90 degrees off both
  // ways and does not. Adding half a turn covers the target that moves away.
  const uint32_t aHacia = AnguloBinarioDireccion(o.x - t.x, o.y - t.y);
  return DiferenciaAngular(aVel, aHacia) < DIEZ_GRADOS || DiferenciaAngular(aVel + 0x80000000u, aHacia) < DIEZ_GRADOS;
}

// Brings the stored place up to the target's present one; position shots keep the place they were
// given.
void GestorDisparador::RefrescaApunte() {
  if (m_uTargetTipo == TT_BICHO && m_pBichoTarget) m_DescriptorPosTarget = m_pBichoTarget->m_Pos;
  if (m_uTargetTipo == TT_DUMMY && m_pDummyTarget) m_DescriptorPosTarget = m_pDummyTarget->m_Pos;
}

// Shoot() must not be null here; Dispara checks it before calling.
void GestorDisparador::DisparaPorTipo() {
  CShoot* s = Shoot();
  const bool bMismo = MismoEscenario();
  const bool bVentana = m_pBicho && m_pBicho->m_pVentanaMirada;
  const TDescriptorPos& p = m_DescriptorPosTarget;
  switch (m_uTargetTipo) {
    case TT_FOGUEO: s->DisparaFogueo(); break;
    case TT_FALLADO:
      if (bMismo) s->DisparaAPosDirecto(p.vPos);
      else s->DisparaAPosDirectoDeOtroEscenario(p.vPos, EscenarioDe(p.pSector));
      break;
    case TT_BICHO:
      if (bMismo) s->DisparaABicho(m_pBichoTarget, &p);
      else s->DisparaABichoDeOtroEscenario(m_pBichoTarget, &p);
      break;
    case TT_DUMMY:
      if (bMismo) s->DisparaADummy(m_pDummyTarget, &p);
      else s->DisparaADummyDeOtroEscenario(m_pDummyTarget, &p);
      break;
    case TT_POSICION_DIRECTA:
      if (bMismo) s->DisparaAPosDirecto2(p);
      else if (bVentana) s->DisparaAPosDirecto2DeOtroEscenario(p);
      else GLOG("WAR: Mirar GestorDisparador l\xEDnea %d\n", 1643);
      break;
    case TT_POSICION:
      if (bMismo) s->DisparaAPos(p.vPos);
      else s->DisparaAPosDeOtroEscenario(p.vPos, EscenarioDe(p.pSector));
      break;
    default: break;
  }
}

// True means that the shot is settled, not that a bullet left: it is also true with no CShoot.
// PasoDisparo then plays the firing and clears the target kind.
bool GestorDisparador::Dispara() {
  if (m_uTargetTipo == TT_NINGUNO) return false;
  CShoot* s = Shoot();
  if (PuedeDisparar()) {
    if (!s) return true;
    // Replaces the real shot with a blank, whatever the kind of target.
    if (m_bDebeHacerEfectoDeDisparoFogueo) {
      s->DisparaFogueo();
      return true;
    }
    if (m_uTargetTipo > TT_POSICION) return false;
    DisparaPorTipo();
    return true;
  }
  // The target can no longer be shot at, so the shot goes to the last place stored for it; without
  // a sector that place is of no use.
  if (!m_DescriptorPosTarget.pSector) return false;
  if (!s) return true;
  if (EscenarioDe(m_DescriptorPosTarget.pSector) == (m_pBicho ? m_pBicho->m_iEscenario : -1))
    s->DisparaAPosDirecto2(m_DescriptorPosTarget);
  else if (m_pBicho && m_pBicho->m_pVentanaMirada)
    s->DisparaAPosDirecto2DeOtroEscenario(m_DescriptorPosTarget);
  else
    GLOG("WAR: Mirar GestorDisparador l\xEDnea %d\n", 1643);
  return true;
}

void GestorDisparador::PasoDisparo() {
  const uint32_t e = m_Tiempos.m_uEstado;
  if (m_uTargetTipo == TT_BICHO && m_pBichoTarget && m_pBicho) {
    const TVector3& a = m_pBicho->m_Pos.vPos;
    const TVector3& b = m_pBichoTarget->m_Pos.vPos;
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // Against a creature this close the aiming stages are skipped: the shot goes as soon as the
    // reload timer is 0. While it is still counting, the normal stages below apply.
    if (dx * dx + dy * dy + dz * dz < DISTANCIA2_CERCA) {
      if (e == TiemposDisparador::ST_PREPARADO) {
        m_uEstado = ST_CUMPLIDO;
      } else if (m_Tiempos.m_uTemporizadorRecargando == 0) {
        if (Dispara()) {
          // Para sets the phase to AN_NULA; without it Lanza would ignore a second shot fired
          // while the first one's animation is still playing.
          m_Anim.Para();
          m_Anim.Lanza(GestorAnimDisparador::AN_DISPARAR);
          // Ends the shot: with TT_NINGUNO later ticks skip the close test and Dispara returns
          // false, so one order fires once.
          m_uTargetTipo = TT_NINGUNO;
        }
        return;
      }
    }
  }
  switch (e) {
    case TiemposDisparador::ST_PREPARADO: m_uEstado = ST_CUMPLIDO; break;
    case TiemposDisparador::ST_APUNTANDO:
      // Losing the target while aiming abandons the order. RunCompleto stops calling this step
      // then, as the state is no longer ST_EJECUTANDO.
      if (PuedeDisparar()) {
        RefrescaApunte();
      } else {
        m_Anim.Lanza(GestorAnimDisparador::AN_APUNTAR);
        m_uEstado = ST_FALLADO;
      }
      break;
    case TiemposDisparador::ST_PREDISPARO:
      // In this stage the aim follows only a target that moves along the line of fire. One that
      // crosses it leaves the stored place behind, and losing sight does not abandon the order.
      if (TargetSeMueveEnLaDireccionALaQueApunto() && PuedeDisparar()) RefrescaApunte();
      break;
    case TiemposDisparador::ST_DISPARANDO:
      if (Dispara()) {
        m_Anim.Para();
        m_Anim.Lanza(GestorAnimDisparador::AN_DISPARAR);
        m_uTargetTipo = TT_NINGUNO;
      }
      break;
    default: break;
  }
}

void GestorDisparador::RunCompleto() {
  // First, so that the rest of the tick works with the weapons now carried.
  if (m_bInventarioCambiado) {
    m_Lista.Refresca(true);
    ConservaSeleccion();
    SeleccionaMejorPar();
    m_bInventarioCambiado = 0;
  }
  // The selection first: a soldier without a weapon in hand reads nothing of his unit here.
  if (m_bSeleccionada && m_pBicho && m_pBicho->m_pGEL) m_pBicho->m_pGEL->SetTipoArma(GetTipoArma());
  m_Lista.AvanzaTick();
  if (CShoot* s = Shoot()) s->Run();
  // After SetTipoArma, because a change of weapon makes the animation ask that same logical state
  // for its sequences. The timers follow, and the step below sees their state for this tick.
  m_Anim.Run(m_bSeleccionada != 0, GetTipoArma());
  m_Tiempos.Run();
  switch (m_uEstado) {
    case ST_EJECUTANDO: PasoDisparo(); break;
    case ST_EJEC_ENFUNDA:
      // The animation has already counted this tick, so a holster of 12 frames ends on the twelfth
      // call. With no sequence the total is 0 and it ends on the first.
      if (m_Anim.m_uTicksAvanzados >= m_Anim.m_uTicksTotales) {
        m_Anim.Para();
        DejaDeMirarVentana();
        m_uEstado = ST_CUMP_ENFUNDA;
      }
      break;
    // Drawing does not wait for its animation: it is reported as done on the next tick.
    case ST_EJEC_DESENFUNDA: m_uEstado = ST_CUMP_DESENFUNDA; break;
    default: break;
  }
}

// ---- Saved record ----

int32_t GestorDisparador::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) Resetea();
  c.Byte(m_bOk);
  if (!c.Bien() || m_bOk > 1) return m_bOk = 0, 1;
  if (!m_bOk) return 0;
  bool b = Ref(bGraba, m_pBicho, pStream);
  c.U32(m_uEstado);
  b = b && c.Bien() && m_uEstado <= ST_FALLADO && m_Anim.grabacarga(bGraba, pStream) == 0 &&
      m_Lista.grabacarga(bGraba, pStream) == 0;
  // A dummy is stored as its owner and found again on loading through the owner's m_pDummy.
  CBicho* pDuenoDummy = m_pDummyTarget ? m_pDummyTarget->GetDueno() : nullptr;
  if (b) {
    c.U32(m_uTargetTipo);
    b = c.Bien() && m_uTargetTipo <= TT_POSICION && Ref(bGraba, m_pBichoTarget, pStream) &&
        Ref(bGraba, pDuenoDummy, pStream) && GrabaCargaPosicion(bGraba ? 1 : 0, &m_DescriptorPosTarget, pStream) == 0;
    if (!bGraba) m_pDummyTarget = pDuenoDummy ? pDuenoDummy->m_pDummy : nullptr;
  }
  if (b) {
    // The selection flag is in the record twice, here and after the list refresh; both bytes must
    // stay for the layout to hold.
    c.Byte(m_bSeleccionada);
    b = c.Bien() && m_Tiempos.grabacarga(bGraba, pStream) == 0;
  }
  if (b) {
    c.Byte(m_bDesenfundada);
    c.Byte(m_bDebeHacerEfectoDeDisparoFogueo);
    c.Byte(m_bInventarioCambiado);
    b = c.Bien();
  }
  // Saving brings the list and the selection up to date, so the references below name a current
  // pair.
  if (b && bGraba) {
    m_Lista.Refresca(true);
    ConservaSeleccion();
  }
  // Weapon's owner, weapon, magazine, magazine's owner. The four are written even when nothing is
  // selected, as nulls, so the record keeps its length in references.
  CBicho* r[4] = {};
  if (b && bGraba && m_bSeleccionada && m_Seleccion.pArma) {
    r[0] = m_Seleccion.pArma->m_pDueno;
    r[1] = m_Seleccion.pArma->GetBichoArma();
    r[2] = m_Seleccion.pCargador ? m_Seleccion.pCargador->GetBichoCargador() : nullptr;
    r[3] = m_Seleccion.pCargador ? m_Seleccion.pCargador->m_pDueno : nullptr;
  }
  if (b) {
    c.Byte(m_bSeleccionada);
    b = c.Bien() && m_bSeleccionada <= 1;
    for (CBicho*& p : r) b = b && Ref(bGraba, p, pStream);
  }
  if (b && !bGraba) {
    m_Seleccion = {};
    for (const TParArma& par : m_Lista.Pares()) {
      // Pointers into the list are not saved, so the pair is looked up by its items. A null weapon
      // item stands for the default weapon, and a pair without magazine matches a null magazine.
      const bool bArma = r[1] ? par.pArma->GetBichoArma() == r[1] && par.pArma->m_pDueno == r[0]
                              : par.pArma == &m_Lista.ArmaPorDefecto();
      const bool bCargador = par.pCargador ? par.pCargador->GetBichoCargador() == r[2] : r[2] == nullptr;
      if (bArma && bCargador) {
        m_Seleccion = par;
        break;
      }
    }
    // A selection that the loaded list does not contain is dropped without failing the load.
    if (!m_Seleccion.pArma) m_bSeleccionada = 0;
  }
  if (b) return 0;
  m_Anim.Limpia();
  m_bOk = 0;
  return 1;
}

void GestorDisparador::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  m_Anim.DebugInfo(pTraza);
  m_Tiempos.DebugInfo(pTraza);
  std::string s;
  Linea(s, "m_bOk = %s", SiNo(m_bOk));
  Linea(s, "m_pBicho->GetToken() = %s", m_pBicho ? m_pBicho->m_szToken : "null");
  Linea(s, "m_uEstado = \"%-18s\"", NombreEstado(m_uEstado));
  if (m_bSeleccionada && m_Seleccion.pArma) DebugSeleccion(s);
  DebugTarget(s);
  if (m_uTargetTipo == TT_BICHO)
    Linea(s, "TargetSeMueveEnLaDireccionALaQueApunto() = %s", SiNo(TargetSeMueveEnLaDireccionALaQueApunto()));
  Linea(s, "m_bDebeHacerEfectoDeDisparoFogueo = %s", SiNo(m_bDebeHacerEfectoDeDisparoFogueo));
  pTraza->AddEntry("DISPARADOR:", "", s.c_str());
}

// DebugInfo calls it only with a weapon selected; the reference below relies on that.
void GestorDisparador::DebugSeleccion(std::string& s) const {
  const CArmaDisparador& a = *m_Seleccion.pArma;
  Linea(s, "%s", a.GetBichoArma() ? a.GetBichoArma()->m_szToken : "Arma por defecto (Sin bicho)");
  Linea(s, "pArmaSeleccionada->RequiereCargador() = %s", SiNo(a.RequiereCargador()));
  Linea(s, "pArmaSeleccionada->GetPrioridad() = %d", a.GetPrioridad());
  if (!a.RequiereCargador()) return;
  const CCargadorDisparador* c = m_Seleccion.pCargador;
  // An empty magazine is reported like a missing one.
  if (c && c->GetBichoCargador() && c->GetBalas() > 0) {
    Linea(s, "%s", c->GetBichoCargador()->m_szToken);
    Linea(s, "pCargadorGestionado->GetBalas() = %d", c->GetBalas());
  } else {
    Linea(s, "%s", "Sin Cargador ( o cargador vacio )");
  }
}

void GestorDisparador::DebugTarget(std::string& s) const {
  static const char* const kTipos[] = {"TT_NINGUNO", "TT_FOGUEO", "TT_FALLADO", "TT_BICHO", "TT_DUMMY", nullptr,
                                       "TT_POSICION"};
  // The null slot keeps the later names at their index; that kind prints no name.
  if (m_uTargetTipo < 7 && kTipos[m_uTargetTipo]) Linea(s, "%s", kTipos[m_uTargetTipo]);
  const CBicho* pBlanco = m_uTargetTipo == TT_BICHO ? m_pBichoTarget
                          : m_uTargetTipo == TT_DUMMY && m_pDummyTarget ? m_pDummyTarget->GetDueno()
                                                                          : nullptr;
  if (pBlanco) {
    Linea(s, "%s", pBlanco->m_szToken);
    Linea(s, "NumAtacantes = %d", pBlanco->m_iNumAtacantes);
  }
  // The stored place is printed only for these kinds, and only if it has a sector.
  const bool bConPosicion = m_uTargetTipo == TT_FALLADO || m_uTargetTipo == TT_BICHO || m_uTargetTipo == TT_DUMMY ||
                            m_uTargetTipo == TT_POSICION;
  if (bConPosicion && m_DescriptorPosTarget.pSector) {
    const TVector3& v = m_DescriptorPosTarget.vPos;
    Linea(s, "Sector %u", m_DescriptorPosTarget.pSector->m_nIndice);
    Linea(s, "x = %f, y = %f, z = %f", double(v.x), double(v.y), double(v.z));
  }
}

int32_t GestorDisparador::CInterfaz::GetEstado() const {
  // The shooter's own states: inside this class the bare names would be the interface's.
  switch (m_G.GetEstado()) {
    case GestorDisparador::ST_EJECUTANDO: return IGestorDisparador::ST_EJECUTANDO;
    case GestorDisparador::ST_EJEC_ENFUNDA: return IGestorDisparador::ST_EJEC_ENFUNDA;
    case GestorDisparador::ST_EJEC_DESENFUNDA: return IGestorDisparador::ST_EJEC_DESENFUNDA;
    case GestorDisparador::ST_FALLADO: return IGestorDisparador::ST_FALLADO;
    // Idle, finished, holstered and drawn all look the same from outside: done.
    default: return IGestorDisparador::ST_CUMPLIDO;
  }
}

// Two requests have an effect, marking as done and starting to holster; other values are ignored.
void GestorDisparador::CInterfaz::SetEstado(int32_t e) {
  if (e == IGestorDisparador::ST_CUMPLIDO) m_G.SetCumplido();
  if (e == IGestorDisparador::ST_EJEC_ENFUNDA) m_G.Enfunda();
}
