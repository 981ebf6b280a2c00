// Three reactions of a German script soldier to the squad's lures: a packet of tobacco is walked
// to, picked up and smoked; the dog is stared at while it stays in sight; a noisy decoy doll is
// turned to, walked past, stared at and searched round, and kicked to pieces the third time.
#include <algorithm>
#include <cmath>

#include "Base/Log.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptComun_local.h"
#include "Juego/Comportamientos/ComporLanzables.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InfoHerramientas.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"

namespace {

constexpr float VELOCIDAD_SENUELO = 3.0f;
constexpr int32_t MANEJO_TABACO = 2;
constexpr int32_t MOVILIDAD_SENUELO = 7;
constexpr int32_t FLAGS_CAMINO_SENUELO = 43;
constexpr int32_t TICKS_ICONO_TABACO = 25;
constexpr int32_t TICKS_ICONO_SENUELO = 15;
constexpr int32_t TICKS_PERRO_INICIAL = 125;
constexpr int32_t TICKS_PERRO_VISTO = 50;
constexpr int32_t RANGO_PERRO = 146;
constexpr int32_t RANGO_SENUELO = 73;
constexpr float MAS_ALLA_DEL_SENUELO = 20.0f;
constexpr float LIMITE_ALTURA_SENUELO = 10.0f;
// Compared with a squared distance, so the kick needs the decoy within 10 units.
constexpr float CERCA_PARA_PATADA2 = 100.0f;
constexpr int32_t VECES_PATADA = 3;  // the decoy attended this often is kicked, and then ignored
constexpr float VOLUMEN_AL04 = 0.75f;

int32_t Secuencia(const char* szNombre) { return FindGlobalSequence(szNombre, false); }

TInfoTabaco* InfoTabacoDe(const CBicho* p) { return InfoDeTipo<TInfoTabaco>(p, INFO_ESPECIAL_TABACO); }

}  // namespace

// ---- The tobacco ----

void CAlemanScript::Tabaco_Entra(CBicho* pTabaco) {
  const TInfoTabaco* pInfo = InfoTabacoDe(pTabaco);
  // A packet that already has a collector in its record is left to him. A packet without such a
  // record passes this test.
  if (!pTabaco || !PuedeSalirDelSitio() || (pInfo && pInfo->pRecogedor)) return VuelveAEstadoBase();
  m_Tabaco.pTabaco = pTabaco;
  // Holstering when asked, but the walk to the packet starts at once all the same.
  if (CambiaEstadoGlobal(SALE_ENFUNDANDO) == 1) {
    m_ePendienteGlobal = STG_INDEPENDIENTE;
    m_ePendienteIndep = STI_ATENDIENDO_TABACO;
    EnfundaYEntraEnPendiente();
  }
  m_Estados.eGlobal = STG_INDEPENDIENTE;
  m_Estados.eIndep = STI_ATENDIENDO_TABACO;
  m_Estados.eSubIndep = 0;
  m_pPercepcion->AtiendeTodos();
  m_pBicho->m_uFlagsCursor |= MascaraCursorEstadoGlobal(STG_INDEPENDIENTE) | MascaraCursorEstadoIndep(STI_ATENDIENDO_TABACO);
  m_pGestorMovimiento->Para();
  // The packet is told which soldier is coming before he sets off; the parameter is his pointer.
  pTabaco->RecibeMensaje(MSG_VOY_A_RECOGERTE, reinterpret_cast<intptr_t>(m_pBicho));
  Tabaco_Sal();
  EntraSubEstadoIndep(SSTI_ATT_YENDO_HASTA_TABACO);
  PonIcono(ICONO_ATENCION, TICKS_ICONO_TABACO);
  m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
  m_pGestorMovimiento->VeABicho(pTabaco, VELOCIDAD_SENUELO, 0, 0, MANEJO_TABACO, MOVILIDAD_SENUELO,
                                FLAGS_CAMINO_SENUELO);
}

// The clean-up depends on the sub-state being left, so it must run before EntraSubEstadoIndep
// writes the new one. The icon belongs to the walk, the sequence to the pick-up and the smoking.
void CAlemanScript::Tabaco_Sal() {
  const int32_t e = m_Estados.eSubIndep;
  if (e == SSTI_ATT_YENDO_HASTA_TABACO) QuitaIcono();
  if (e == SSTI_ATT_COGIENDO_TABACO || e == SSTI_ATT_FUMA_PITILLO) m_pReproductor->Para();
}

// Walk, stare, pick-up and smoking follow one another here, one step per call. ReaccionaAEvento
// comes first: when it returns true the soldier is busy with something else, and m_Estados may no
// longer describe the tobacco.
void CAlemanScript::Tabaco_Run() {
  if (ReaccionaAEvento(false)) return;
  TTabacoAtendido& t = m_Tabaco;
  switch (m_Estados.eSubIndep) {
    case SSTI_ATT_YENDO_HASTA_TABACO: {
      const int32_t e = m_pGestorMovimiento->GetEstado();
      // A failed walk ends the lure. Any state other than FALLADO and CUMPLIDO means he is still
      // on his way.
      if (e == GestorMovimiento::FALLADO) return VuelveAEstadoBase();
      if (e != GestorMovimiento::CUMPLIDO) return;
      // Somebody took the packet first.
      if (!t.pTabaco || t.pTabaco->m_pContenidoEn) return VuelveAEstadoBase();
      Tabaco_Sal();
      EntraSubEstadoIndep(SSTI_ATT_MIRANDO_FIJO);
      t.iCuenta = m_Config.tiempos.iTiempoTabaco;
      return;
    }
    case SSTI_ATT_MIRANDO_FIJO: {
      // The count is tested before it falls: a time of 3 waits through three calls and goes on at
      // the fourth. Zero goes on at once.
      if (t.iCuenta-- > 0) return;
      m_pGestorMovimiento->Para();
      EntraSubEstadoIndep(SSTI_ATT_COGIENDO_TABACO);
      const int32_t iCoger = Secuencia("COGER");
      m_pReproductor->Lanza(iCoger);
      // Two counts run side by side from here, one for the whole sequence and one for the moment
      // the packet changes hands.
      t.iCuenta = m_pReproductor->GetNumFrames(iCoger);
      // A negative mark becomes 0, so the packet is then taken on the first tick of the pick-up.
      // Without the clamp the count would start below zero and the equality test in the next
      // sub-state would not be met.
      t.iCuentaCoger = std::max(0, m_pReproductor->GetMarcaTiempo(iCoger));
      return;
    }
    // The test for exactly zero makes the taking happen once, as the count goes on below zero
    // afterwards. With a mark of 5 it comes on the sixth call. The mark must not exceed the frame
    // count, or smoking starts before it is reached. A packet that has got into another container
    // meanwhile is left alone, and he smokes all the same.
    case SSTI_ATT_COGIENDO_TABACO:
      // The packet is taken at the pick-up's time mark, not at its end.
      if (t.iCuentaCoger-- == 0 && t.pTabaco && !t.pTabaco->m_pContenidoEn) m_pBicho->MeteEnContenedor(t.pTabaco);
      if (t.iCuenta-- > 0) return;
      m_pReproductor->Para();
      m_pGestorMovimiento->Para();
      EntraSubEstadoIndep(SSTI_ATT_FUMA_PITILLO);
      // The phase names the sequence now playing: 1 the beginning, 2 the middle, 3 the end.
      t.iFase = 1;
      m_pReproductor->Lanza(Secuencia("FUMAR_PRINCIPIO"));
      t.iCuenta = m_pReproductor->GetNumFrames(Secuencia("FUMAR_PRINCIPIO"));
      return;
    case SSTI_ATT_FUMA_PITILLO: return Tabaco_Fuma();
    default: return VuelveAEstadoBase();
  }
}

void CAlemanScript::Tabaco_Fuma() {
  TTabacoAtendido& t = m_Tabaco;
  // This count falls before it is tested, so a count of 3 ends on the third call, one call sooner
  // than the counts in Tabaco_Run. Zero ends at once.
  if (t.iCuenta > 0 && --t.iCuenta > 0) return;
  switch (t.iFase) {
    case 1:
      t.iFase = 2;
      m_pReproductor->Lanza(Secuencia("FUMAR_MITAD"));
      // The middle lasts as long as TiempoFumandoPitillo says, while the beginning and the end
      // last their own number of frames.
      t.iCuenta = TiempoFumandoPitillo();
      return;
    case 2:
      t.iFase = 3;
      m_pReproductor->Lanza(Secuencia("FUMAR_FINAL"));
      t.iCuenta = m_pReproductor->GetNumFrames(Secuencia("FUMAR_FINAL"));
      return;
    // Phase 3 ends here: the last puff is over and the soldier goes back to his base state.
    default:
      t.iFase = 0;
      return VuelveAEstadoBase();
  }
}

// ---- The dog ----

void CAlemanScript::Perro_Entra(const TTarget& perro) {
  CambiaEstadoGlobal(SALE_ENFUNDANDO);  // no holstering for the dog
  m_Estados.eGlobal = STG_INDEPENDIENTE;
  m_Estados.eIndep = STI_ATENDIENDO_PERRO;
  m_Estados.eSubIndep = 0;
  m_pPercepcion->AtiendeTodos();
  m_pBicho->m_uFlagsCursor |= MascaraCursorEstadoGlobal(STG_INDEPENDIENTE) | MascaraCursorEstadoIndep(STI_ATENDIENDO_PERRO);
  m_pGestorMovimiento->Para();
  // The target is copied into the member because the watcher is handed its address below; the
  // parameter need not outlive this call.
  m_Perro.target = perro;
  EntraSubEstadoIndep(SSTI_ATD_FIJANDO_VISTA_EN_PERRO);
  m_Perro.iCuenta = TICKS_PERRO_INICIAL;
  m_pVigilador->FijaEnTarget(&m_Perro.target, RANGO_PERRO);
}

void CAlemanScript::Perro_Sal() { m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES; }

void CAlemanScript::Perro_Run() {
  CPercepcion& p = *m_pPercepcion;
  const EventoPercepcion* pCabeza = p.Cabeza();
  // The head is looked at when it is new or more events wait behind it, so one event is not
  // handled again each tick.
  if (pCabeza && (p.m_bCabezaNueva || p.m_bMasPendientes)) {
    // The dog itself, or anything while the shooter is busy, is only taken.
    if (pCabeza->m_iId != EV_VEB_PERRO && !aleman::DisparadorOcupado(*m_pDisparador)) {
      if (ReaccionaAEvento(false)) return;
    } else {
      // Clearing both marks uses the event up without a reaction, and the stare goes on.
      p.m_bCabezaNueva = p.m_bMasPendientes = 0;
    }
  }
  if (m_Perro.iCuenta <= 0) return;
  // There is no grace time: the first failed sight test made here ends the stare.
  if (!VeoTarget(m_Perro.target)) return VuelveAEstadoBase();
  m_Perro.iCuenta = TICKS_PERRO_VISTO;
}

// ---- The decoy ----

// The decoy named by the sound record, when it is a unit.
CBicho* CAlemanScript::Senuelo() const { return static_cast<CBicho*>(m_Senuelo.sonido.pBicho); }

// Tells whether a decoy noise at this position should be left unattended: either the kicking visit
// has been reached, or the noise comes from where the last one was attended. The distance is
// squared, so a noise 5 units away gives 25 and is ignored, while one at 6 gives 36 and counts as
// new. Without a sector on both sides the places can't be compared and the noise counts as new.
bool CAlemanScript::IgnoraSenuelo(const TDescriptorPos& pos) const {
  if (m_Senuelo.bIgnorar) return true;
  const TDescriptorPos& u = m_Senuelo.posUltimo;
  return u.pSector && pos.pSector && u.pSector->GetIndiceEscenario() == pos.pSector->GetIndiceEscenario() &&
         aleman::Distancia2(u.vPos, pos.vPos) <= 25.0f;
}

// Undoes what the current sub-state switched on: the flash of the stare and the ban on being
// pushed aside during the kick. It reads eSubIndep, so it must be called before the next sub-state
// is entered.
void CAlemanScript::Senuelo_SalSubEstado() {
  m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_ALEMAN_INTERES;
  if (m_Estados.eSubIndep == SSTI_ASE_MIRANDO_FIJAMENTE) m_pBicho->DejaDeFlashear();
  if (m_Estados.eSubIndep == SSTI_ASE_ROMPIENDO_SENUELO) aleman::Apartable(*m_pBicho, true);
}

void CAlemanScript::Senuelo_Entra(const TInfoReaccion& sonido) {
  // Stored before EntraEnReaccion, so the sound is kept even when that returns false. Such a visit
  // is not counted and leaves posUltimo as it was.
  m_Senuelo.sonido = sonido;
  if (!EntraEnReaccion(STI_ATENDIENDO_SENUELO, SALE_ENFUNDANDO)) return;
  TSenueloAtendido& s = m_Senuelo;
  s.posUltimo = sonido.Pos;
  // The sound goes with the first visit alone; the count rises just below.
  if (s.iVeces == 0)
    TocaSonido(SECodigo("AL04"), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, "AL04", VOLUMEN_AL04);
  // The third visit sets the mark while it is still being attended. IgnoraSenuelo refuses later
  // noises from then on, but this visit runs on to the kick.
  if (++s.iVeces >= VECES_PATADA) s.bIgnorar = 1;
  PonIcono(ICONO_ATENCION, TICKS_ICONO_SENUELO);
  Senuelo_SalSubEstado();
  m_pGestorMovimiento->Para();
  EntraSubEstadoIndep(SSTI_ASE_ENCARANDO);
  // No wait after facing the decoy: Senuelo_Run finds zero and goes on at once.
  s.iCuenta = 0;
  CBicho* pSenuelo = Senuelo();
  // A soldier who already has the decoy in front of him skips the turn. When the sound has no unit
  // the mark stays 0 and he turns to the place of the noise.
  s.bEncarado = pSenuelo && EstaEnAnguloDeVision(m_pBicho, pSenuelo, aleman::ANGULO_DE_FRENTE) ? 1 : 0;
  if (s.bEncarado) return;
  const TDescriptorPos& pos = pSenuelo ? pSenuelo->m_Pos : sonido.Pos;
  // He can't turn towards a place in another scenario, so the reaction ends here.
  if (!EnMiEscenario(pos)) return VuelveAEstadoBase();
  m_pVigilador->FijaEnPunto(pos, RANGO_SENUELO);
}

// Walks to the point `fMas` beyond the decoy on the line from the soldier (0: the decoy itself).
void CAlemanScript::Senuelo_Anda(float fMas) {
  CBicho* pSenuelo = Senuelo();
  // The decoy may have moved since the noise, so its present position is preferred to the recorded
  // one.
  const TDescriptorPos desde = pSenuelo ? pSenuelo->m_Pos : m_Senuelo.sonido.Pos;
  TDescriptorPos destino = desde;
  if (fMas > 0.0f) {
    const TVector3& o = m_pBicho->m_Pos.vPos;
    const float dx = desde.vPos.x - o.x, dy = desde.vPos.y - o.y, dz = desde.vPos.z - o.z;
    const float l = std::sqrt(dx * dx + dy * dy + dz * dz);
    // When soldier and decoy share the same point there is no direction to extend and the division
    // would be by zero; the destination then stays on the decoy.
    if (l > 0.0f) {
      // The point lies fMas further along the line from soldier to decoy. From (0,0,0) with the
      // decoy at (30,40,0) the length is 50, and 20 more gives (42,56,0).
      TVector3 v = {desde.vPos.x + fMas * dx / l, desde.vPos.y + fMas * dy / l, desde.vPos.z + fMas * dz / l};
      CSector* pSector = nullptr;
      TVector3 vParada = v;
      // The trace starts at the decoy, as only the stretch beyond it is new. If it is blocked at
      // (36,48,0), the destination becomes (35.4,47.2,0), just short of the obstacle.
      if (!TrazaLineaTransitable(desde.vPos, v, desde.pSector, LIMITE_ALTURA_SENUELO, LIMITE_ALTURA_SENUELO, &pSector,
                                 &vParada))
        v = {vParada.x - dx / l, vParada.y - dy / l, vParada.z - dz / l};  // one unit back towards the decoy
      destino = {v, pSector};
    }
  }
  // The cover flag is left alone while a script has control.
  if (m_Estados.eGlobal != STG_SCRIPT) m_pBicho->m_uFlagsBicho &= ~FL_BICHO_A_CUBIERTO;
  m_pGestorMovimiento->IrAPunto(destino, VELOCIDAD_SENUELO, 0, 0, 0, MOVILIDAD_SENUELO, FLAGS_CAMINO_SENUELO);
}

void CAlemanScript::Senuelo_Run() {
  if (ReaccionaAEvento(false)) return;
  TSenueloAtendido& s = m_Senuelo;
  switch (m_Estados.eSubIndep) {
    case SSTI_ASE_ENCARANDO:
      if (!s.bEncarado) {
        // The turn ends on this tick and the walk starts on the next, through the branch below.
        if (aleman::MovimientoAcabado(*m_pGestorMovimiento)) s.bEncarado = 1;
        return;
      }
      if (s.iCuenta-- >= 1) return;
      // A soldier who may not leave his place still turns to the noise, but goes no further.
      if (!PuedeSalirDelSitio()) return VuelveAEstadoBase();
      Senuelo_SalSubEstado();
      EntraSubEstadoIndep(SSTI_ASE_YENDO_HASTA_SENUELO);
      return Senuelo_Anda(MAS_ALLA_DEL_SENUELO);
    case SSTI_ASE_YENDO_HASTA_SENUELO: {
      const int32_t e = m_pGestorMovimiento->GetEstado();
      if (e == GestorMovimiento::FALLADO) return VuelveAEstadoBase();
      if (e != GestorMovimiento::CUMPLIDO) return;
      Senuelo_SalSubEstado();
      EntraSubEstadoIndep(SSTI_ASE_MIRANDO_FIJAMENTE);
      s.iCuenta = m_Config.tiempos.iTiempoSenuelo;
      // Senuelo_SalSubEstado stops this flash when the stare is left.
      m_pBicho->FlashForzado();
      return;
    }
    case SSTI_ASE_MIRANDO_FIJAMENTE:
      if (s.iCuenta-- >= 1) return;
      Senuelo_SalSubEstado();
      EntraSubEstadoIndep(SSTI_ASE_BUSCANDO_SENUELO);
      // Makes Senuelo_Busca wait for the walk back before it plays the search.
      s.bBuscando = 0;
      // He stands beyond the decoy now, so a distance of zero brings him back to the decoy itself.
      return Senuelo_Anda(0.0f);
    case SSTI_ASE_BUSCANDO_SENUELO: return Senuelo_Busca();
    case SSTI_ASE_ROMPIENDO_SENUELO: return Senuelo_Patea();
    default: return VuelveAEstadoBase();
  }
}

// Works in two steps told apart by bBuscando: first the arrival is awaited, then the search
// sequence. The decision to kick comes when the sequence is over.
void CAlemanScript::Senuelo_Busca() {
  TSenueloAtendido& s = m_Senuelo;
  if (!s.bBuscando) {
    const int32_t e = m_pGestorMovimiento->GetEstado();
    if (e == GestorMovimiento::FALLADO) return VuelveAEstadoBase();
    if (e != GestorMovimiento::CUMPLIDO) return;
    s.bBuscando = 1;
    m_pReproductor->Lanza(Secuencia("BUSCAR"));
    PonIcono(ICONO_BUSCANDO, -1);
    return;
  }
  if (m_pReproductor->GetEstado() == CReproductorSecuencia::REPRODUCIENDO) return;
  m_pReproductor->Para();
  QuitaIcono();
  CBicho* pSenuelo = Senuelo();
  // The kick needs the third visit, a decoy that is still a unit, and a soldier close to it. If
  // one of these is lacking, the visit ends with the search.
  if (s.iVeces < VECES_PATADA || !pSenuelo ||
      aleman::Distancia2(pSenuelo->m_Pos.vPos, m_pBicho->m_Pos.vPos) > CERCA_PARA_PATADA2)
    return VuelveAEstadoBase();
  Senuelo_SalSubEstado();
  EntraSubEstadoIndep(SSTI_ASE_ROMPIENDO_SENUELO);
  // Nobody may push him aside while he kicks; Senuelo_SalSubEstado allows it again.
  aleman::Apartable(*m_pBicho, false);
  PonIcono(ICONO_ENEMIGO, -1);
  m_pReproductor->Lanza(Secuencia("PATADA"));
}

// The blow is sent when the sequence reaches its time mark. A sequence without marks still breaks
// the decoy, as the blow is then sent once at its end. The decoy is read again on each call and
// tested for null before it is told.
void CAlemanScript::Senuelo_Patea() {
  const int32_t iPatada = Secuencia("PATADA");
  const bool bMarcas = m_pReproductor->TieneMarcasTiempo(iPatada);
  CBicho* pSenuelo = Senuelo();
  if (m_pReproductor->GetEstado() == CReproductorSecuencia::REPRODUCIENDO) {
    if (bMarcas && m_pReproductor->EnMarcaTiempo(iPatada) && pSenuelo) pSenuelo->RecibeMensaje(MSG_ERES_IMPACTADO, 0);
    return;
  }
  if (!bMarcas) {
    GLOG("%s: Falta marca de tiempo en la secuencia de PATADA\n", m_pBicho->m_szToken);
    if (pSenuelo) pSenuelo->RecibeMensaje(MSG_ERES_IMPACTADO, 0);
  }
  m_pReproductor->Para();
  QuitaIcono();
  VuelveAEstadoBase();
}

// Leaving the whole reaction needs the same clean-up as leaving a sub-state, so a stare or a kick
// cut short leaves no flash or ban behind.
void CAlemanScript::Senuelo_Sal() { Senuelo_SalSubEstado(); }
