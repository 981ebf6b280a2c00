/*
 * Carries out a squad member's orders to throw a molotov, grenade, cigarettes or dog food, and to
 * use fish food at a bank. An order enters through AceptaOrdenEnCurso, which stores the target and
 * sets a state; Run then advances it tick by tick, and Para ends it and puts the fields back to
 * idle. The molotov turns first and releases on a countdown, while the other throws share
 * CAcLanzaObjeto, which plays a sequence and lets the derived class's Suelta release the object.
 * Throws go out as a MSG_TE_LANZO message carrying thrower and target. Loading clears the fields
 * before reading and refuses states out of range.
 */
#include "Juego/Manejables/AccionesLanzar.h"

#include <span>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Lanzamiento.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/Ventana.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"

namespace {

// Indexed by m_iEstado, so the names must stay in the order of the state values.
constexpr const char* kNombresMolotov[] = {"inactivo", "girando", "lanzando"};
constexpr const char* kNombresComidaPeces[] = {"Inactivo", "Usando"};

// The index is checked before use, so a bad state prints as DESCONOCIDO instead of reading past
// the names: with three names, both -1 and 3 do.
void PanelLanzar(DebugTraceList* pTraza, const char* szTitulo, std::span<const char* const> nombres, int32_t i) {
  const char* sz = i >= 0 && i < int32_t(nombres.size()) ? nombres[size_t(i)] : "DESCONOCIDO";
  if (pTraza) pTraza->AddEntry("AcUsuario: ", szTitulo, (std::string("Estado: ") + sz + "\n").c_str());
}

// Whether the point lies in the unit's scenario outside the half-angle of its facing.
bool HayQueGirar(const CBicho* b, const TDescriptorPos& pos, float fGrados) {
  // The angle test looks at x and y alone, which mean nothing across scenarios. A point in another
  // scenario, or in no sector, therefore asks for no turn.
  if (!pos.pSector || pos.pSector->GetIndiceEscenario() != b->m_iEscenario) return false;
  return !EstaEnAnguloBinario(b, {pos.vPos.x, pos.vPos.y}, det::angle_from_degrees(fGrados));
}

// Whether the sequence player has nothing playing any more (ended, stopped, or never started).
bool SecuenciaAcabada(const CComporUsuario* pUsuario) {
  return pUsuario->GetEstadoSecuencia() != CReproductorSecuencia::REPRODUCIENDO;
}

// The point an object thrown through the unit flies to: beyond a window or a door, the far end of
// a ladder (seen from the thrower's floor), the ladder of a ladder access. False for any other unit.
// The window, door and ladder records carry no throw point of their own: their far side is it.
bool PuntoLanzamientoPor(const CBicho* pTransfer, const CBicho* pLanzador, TDescriptorPos& pos) {
  // A unit without special info is refused here, before the casts further down read that pointer.
  if (!pTransfer || !pTransfer->m_pInfoEspecial) return false;
  // Remembered now because pTransfer is about to be replaced by the access's ladder. Without it,
  // an access leading to something other than a ladder would go on to the window and door cases.
  const bool bAcceso = InfoAccesoEscalaDe(pTransfer) != nullptr;
  // An access stands for its ladder (only a ladder: no chain of accesses is followed).
  if (const TInfoAccesoEscala* pAcceso = InfoAccesoEscalaDe(pTransfer)) pTransfer = pAcceso->m_pEscala;
  if (const TInfoEscala* pEscala = InfoEscalaDe(pTransfer)) {
    // Only a thrower standing in pSecAlto aims at the low end. Anyone else, in pSecBajo or in a
    // third sector, counts as being below and aims at the high end.
    const bool bDesdeAbajo = pLanzador->m_Pos.pSector != pEscala->pSecAlto;
    pos = bDesdeAbajo ? TDescriptorPos{pEscala->PuntoAlto, pEscala->pSecAlto}
                      : TDescriptorPos{pEscala->PuntoBajo, pEscala->pSecBajo};
    return pos.pSector != nullptr;
  }
  if (bAcceso || !pTransfer) return false;
  // m_eTipoInfoEspecial says what m_pInfoEspecial points to, so it has to be tested before the
  // cast.
  if (pTransfer->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA) {
    const auto* v = static_cast<const TInfoVentana*>(pTransfer->m_pInfoEspecial);
    pos = {v->m_vDestino, v->m_pSectorDestino};
    return pos.pSector != nullptr;
  }
  if (pTransfer->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA) {
    const auto* d = static_cast<const TInfoPuerta*>(pTransfer->m_pInfoEspecial);
    pos = {d->m_vDestino, d->m_pSectorDestino};
    return pos.pSector != nullptr;
  }
  return false;
}

// For fish food the special info is the use count itself. The pointer leads to the live count, not
// a copy; any other unit, or null, gives null.
int32_t* UsosDe(const CBicho* p) {
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_COMIDA_PECES ? static_cast<int32_t*>(p->m_pInfoEspecial) : nullptr;
}

}  // namespace

// ---- The molotov ----

void AULanzarMolotov::LimpiaCampos() {
  m_iEstado = INACTIVO;
  m_iCuenta = 0;
  // A null sector means there is no target.
  m_Destino = {{0.0f, 0.0f, 0.0f}, nullptr};
}

int32_t AULanzarMolotov::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

// Returns true when the order is dealt with here, even if it changes nothing, and false for verbs
// that are not this action's. A null order counts as accepted.
bool AULanzarMolotov::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_LANZA_MOLOTOV:
      Empieza(pOrden);
      return true;
    case V_DEJA_DE_IR:
      // Once the throw has started the stop order is swallowed: it can cancel the turn, but not
      // the countdown.
      if (m_iEstado != LANZANDO) Para(PARA_FIN);
      return true;
    default:
      return false;
  }
}

void AULanzarMolotov::Empieza(const TOrdenUsuario* pOrden) {
  // A throw under way is not redirected. During the turn a new order does get through, replaces
  // the target and judges the turn afresh.
  if (m_iEstado == LANZANDO || !m_pBicho->ContieneTipo(INFO_ESPECIAL_MOLOTOV)) return;
  m_Destino = {pOrden->u.pos.vPos, pOrden->u.pos.pSector};
  // Para takes this mark off again when the order ends, whether the molotov was thrown or not.
  MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_MOLOTOV, true);
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  // Within 2 degrees either side of the facing the throw starts at once; otherwise Run waits for
  // the turn to finish.
  if (HayQueGirar(m_pBicho, m_Destino, 2.0f)) {
    m_pUsuario->GiraHaciaPos(m_Destino.vPos);
    m_iEstado = GIRANDO;
    return;
  }
  EmpiezaALanzar();
}

// The sequence is looked up by name on the first throw only, and the result is kept for later ones
// by all units.
void AULanzarMolotov::EmpiezaALanzar() {
  static const int32_t sLanza = FindGlobalSequence("LANZA_GRANADA", false);
  m_pUsuario->LanzaSecuencia(sLanza);
  m_iCuenta = TICKS_LANZAMIENTO;
  m_iEstado = LANZANDO;
}

void AULanzarMolotov::Run() {
  CAcUsuario::Run();
  switch (m_iEstado) {
    case GIRANDO: {
      // The movement state is read once, so starting the throw cannot alter the second test. A
      // turn that fails ends the order with the molotov still carried.
      const int32_t e = m_pUsuario->GetEstadoMovimiento();
      if (e == GestorMovimiento::CUMPLIDO) EmpiezaALanzar();
      if (e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      return;
    }
    case LANZANDO: {
      // It leaves the hand on the tick the countdown runs out; it leaves the container by itself.
      if (--m_iCuenta > 0) return;
      // Searched for again because the pack may have changed during the countdown. If no molotov
      // is left, the order ends without a throw. A countdown of 3 returns at 2 and at 1 and gets
      // here on the third tick.
      if (CBicho* pMolotov = m_pBicho->BuscaContenidoPorTipo(INFO_ESPECIAL_MOLOTOV)) {
        pMolotov->m_bEnUso = 0;  // it is out of the pack once thrown: the mark would outlive it
        // The launch data lives on the stack and is passed by address, so it is valid only while
        // RecibeMensaje runs.
        TLanzamiento l{m_pBicho, m_Destino.vPos.x, m_Destino.vPos.y, m_Destino.vPos.z, m_Destino.pSector};
        pMolotov->RecibeMensaje(MSG_TE_LANZO, reinterpret_cast<intptr_t>(&l));
        TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      }
      Para(PARA_FIN);
      return;
    }
    default:
      return;
  }
}

void AULanzarMolotov::Para(int32_t iModo) {
  if (m_pUsuario) {
    // With PARA_IMPACTO the sequence player is left alone; the other modes stop the sequence.
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    if (m_pBicho->m_eEstadoFisico != FST_AGACHADO) m_pUsuario->SetActuando(false);
    m_pUsuario->ParaMovimiento();
  }
  // Has to come before LimpiaCampos, which resets the state tested here. An action that was idle
  // leaves the marks as they are.
  if (m_pBicho && m_iEstado != INACTIVO) MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_MOLOTOV, false);
  LimpiaCampos();
}

// The order stays on offer during the turn, when a new one would be taken, and is withdrawn during
// the throw, when Empieza would ignore it.
void AULanzarMolotov::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo && m_pBicho && m_iEstado != LANZANDO && m_pBicho->ContieneTipo(INFO_ESPECIAL_MOLOTOV))
    PonBitOrden(pInfo, BIT_MOLOTOV);
}

void AULanzarMolotov::DebugInfo(DebugTraceList* pTraza) {
  PanelLanzar(pTraza, "AU_LANZAR_MOLOTOV", kNombresMolotov, m_iEstado);
}

// The same calls save and load, so the order of the fields is the format. The load starts from
// cleared fields, and an action that is not initialised has nothing further to read or write.
int32_t AULanzarMolotov::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaCampo(p, bGraba, &m_iCuenta, 4) == 0 &&
                     GrabaCargaPosicion(bGraba, &m_Destino, p) == 0;
  if (bGraba) return bBien ? 0 : 1;
  // Checked on loading only. The countdown must lie between 0 and TICKS_LANZAMIENTO, both
  // included.
  const bool bEstadoBien = m_iEstado >= INACTIVO && m_iEstado < NUM_ESTADOS && m_iCuenta >= 0 &&
                           m_iCuenta <= TICKS_LANZAMIENTO;
  if (bBien && !bEstadoBien) GLOG("ERR: AULanzarMolotov: estado %d o cuenta %d fuera de rango\n", m_iEstado, m_iCuenta);
  if (bBien && bEstadoBien) return 0;
  // A refused load leaves the action idle and not initialised, and returns 1 to report the
  // failure.
  LimpiaCampos();
  m_bInicializado = 0;
  return 1;
}

// ---- Fish food ----

int32_t AUUsarComidaPeces::Init(const CMsb* pNodo) {
  m_iEstado = INACTIVO;
  m_pBanco = nullptr;
  return CAcUsuario::Init(pNodo);
}

// Finds the first fish food in the container whose count is not 0, skipping used-up ones. Gives
// null when there is no container or nothing usable.
CBicho* AUUsarComidaPeces::ComidaConUsos() const {
  if (!m_pBicho || !m_pBicho->m_pContenedor) return nullptr;
  const auto& l = m_pBicho->m_pContenedor->GetLista();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n))
    if (const int32_t* pUsos = UsosDe(n->m_Elemento->pBicho); pUsos && *pUsos != 0) return n->m_Elemento->pBicho;
  return nullptr;
}

bool AUUsarComidaPeces::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_USARCOMIDAPECES:
      m_pBanco = static_cast<CBicho*>(pOrden->u.pBicho);
      // Only the state is set here; the food is used on the next Run. Without a bank or usable
      // food the order ends at once, yet still counts as accepted.
      if (m_pBanco && ComidaConUsos()) {
        m_iEstado = USANDO;
      } else {
        Para(PARA_FIN);
      }
      return true;
    case V_DEJA_DE_IR:
      Para(PARA_FIN);
      return true;
    default:
      return false;
  }
}

// One order uses the food once: whatever happens below, this tick ends in Para. The food is
// searched for again because the inventory may have changed since the order came.
void AUUsarComidaPeces::Run() {
  CAcUsuario::Run();
  if (m_iEstado != USANDO) return;
  if (CBicho* pComida = m_pBanco ? ComidaConUsos() : nullptr) {
    pComida->RecibeMensaje(MSG_USO_COMIDA_PECES, 0);
    m_pUsuario->SetActuando(true);
    // Read after the message, so a change the food makes to its count while handling it is seen
    // here. A count that goes from 1 to 0 removes the unit; from 2 to 1 it stays for another
    // order.
    if (const int32_t* pUsos = UsosDe(pComida); pUsos && *pUsos == 0) {
      // Used up: it leaves the inventory and the world.
      m_pBicho->m_pContenedor->Marca(pComida, false);
      m_pBicho->SacaDeContenedor(pComida);
      if (g_pMundo) g_pMundo->SacaBicho(pComida);
    }
    // The bank is not null here, since pComida is only looked for when there is one.
    m_pBanco->RecibeMensaje(MSG_PECES_VENID_A_COMER, reinterpret_cast<intptr_t>(m_pBicho));
  }
  Para(PARA_FIN);
}

void AUUsarComidaPeces::Para(int32_t iModo) {
  if (m_pUsuario) {
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    m_pUsuario->SetActuando(false);
    m_pUsuario->ParaMovimiento();
  }
  m_iEstado = INACTIVO;
  m_pBanco = nullptr;
}

void AUUsarComidaPeces::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo && m_pBicho && m_pBicho->ContieneTipo(INFO_ESPECIAL_COMIDA_PECES)) PonBitOrden(pInfo, BIT_COMIDA_PECES);
}

void AUUsarComidaPeces::DebugInfo(DebugTraceList* pTraza) {
  PanelLanzar(pTraza, "ID_AU_USARCOMIDAPECES", kNombresComidaPeces, m_iEstado);
}

int32_t AUUsarComidaPeces::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iEstado = INACTIVO, m_pBanco = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaBicho(bGraba, &m_pBanco, p) == 0;
  if (bGraba) return bBien ? 0 : 1;
  // A loaded USANDO must come with its bank; an idle action may have none.
  const bool bEstadoBien = m_iEstado >= INACTIVO && m_iEstado < NUM_ESTADOS && (m_iEstado == INACTIVO || m_pBanco);
  if (bBien && !bEstadoBien) GLOG("ERR: AUUsarComidaPeces: estado %d desconocido o sin banco\n", m_iEstado);
  if (bBien && bEstadoBien) return 0;
  m_iEstado = INACTIVO, m_pBanco = nullptr;
  m_bInicializado = 0;
  return 1;
}

// ---- Throws released at a moment of the sequence ----

void CAcLanzaObjeto::LimpiaCampos() {
  m_iEstado = INACTIVO;
  m_Destino = {{0.0f, 0.0f, 0.0f}, nullptr};
  // Guards the single release: Suelta sets it, and Run and Para release only while it is 0.
  m_bLanzado = 0;
}

int32_t CAcLanzaObjeto::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

// Looked up by type at each call instead of being kept, so there is no pointer to save or to go
// stale if the object leaves the pack.
CBicho* CAcLanzaObjeto::Objeto() const { return m_pBicho ? m_pBicho->BuscaContenidoPorTipo(m_iTipoObjeto) : nullptr; }

// Common start of the throws. bMarca puts the in-use mark on the object, and bGira turns the unit
// while the sequence is already playing: unlike the molotov, the throw does not wait for the turn.
void CAcLanzaObjeto::EmpiezaLanzamiento(const TDescriptorPos& destino, bool bMarca, bool bGira) {
  if (bMarca) MarcaContenidoPorTipo(m_pBicho, m_iTipoObjeto, true);
  m_Destino = destino;
  m_bLanzado = 0;
  const int32_t iSecuencia = Secuencia();
  m_pUsuario->LanzaSecuencia(iSecuencia);
  if (m_pBicho->m_pVentanaMirada) m_pUsuario->PonSecuenciaDummy(iSecuencia);
  if (bGira) m_pUsuario->GiraHaciaPos(m_Destino.vPos);
  m_iEstado = LANZANDO;
}

// Ends the throw in a fixed order: sequence, pending release, mark, then the fields, since the
// earlier steps read the state, target and m_bLanzado that LimpiaCampos wipes. After a normal
// throw m_bLanzado is 1, so neither the release nor the unmarking is repeated.
void CAcLanzaObjeto::Para(int32_t iModo) {
  if (m_pUsuario && m_pBicho) {
    if (iModo != PARA_IMPACTO || m_bParaSecuenciaEnImpacto) m_pUsuario->ParaSecuencia();
    // An interrupted throw still releases its object.
    if (!m_bLanzado && m_Destino.pSector && m_iEstado == LANZANDO && Objeto()) {
      // The sequence is taken to its end before the object goes. Suelta can count on an object and
      // a target sector, as both were just tested.
      m_pUsuario->SaltaSecuenciaAlFinal(Secuencia());
      Suelta();
    }
    // An object that was not thrown (no target sector) does not stay marked in use.
    if (!m_bLanzado && m_iEstado == LANZANDO) MarcaContenidoPorTipo(m_pBicho, m_iTipoObjeto, false);
    if (m_pBicho->m_eEstadoFisico != FST_AGACHADO) m_pUsuario->SetActuando(false);
  }
  LimpiaCampos();
}

void CAcLanzaObjeto::Panel(DebugTraceList* pTraza, const char* szTitulo, const char* szLanzando) const {
  // The middle name fills index 1, which is not a state of these throws, so that szLanzando lands
  // at index 2.
  const char* const nombres[] = {"inactivo", "DESCONOCIDO", szLanzando};
  PanelLanzar(pTraza, szTitulo, nombres, m_iEstado);
}

int32_t CAcLanzaObjeto::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaPosicion(bGraba, &m_Destino, p) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_bLanzado, 1) == 0;
  if (bGraba) return bBien ? 0 : 1;
  // Tests the two valid states by name rather than as a range, because a range would let the
  // unused value between them through.
  const bool bEstadoBien = (m_iEstado == INACTIVO || m_iEstado == LANZANDO) && m_bLanzado <= 1;
  if (bBien && !bEstadoBien)
    GLOG("ERR: %s: estado %d o lanzado %d fuera de rango\n", m_pBicho ? m_pBicho->m_szToken : "?", m_iEstado,
         int32_t(m_bLanzado));
  if (bBien && bEstadoBien) return 0;
  LimpiaCampos();
  m_bInicializado = 0;
  return 1;
}

// ---- The grenade ----

int32_t AULanzarGranada::Secuencia() const {
  // The sequence follows the logical state at the moment of the call; any state other than normal
  // or crouched gives -1.
  const int32_t iLogico = EstadoLogicoDe(m_pBicho);
  return iLogico == EL_NORMAL ? SEC_LANZA_GRANADA : iLogico == EL_AGACHADO ? SEC_LANZA_GRANADA_EN_TIERRA : -1;
}

bool AULanzarGranada::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  switch (pOrden->eVerbo) {
    case V_LANZA_GRANADA:
      // A second grenade order during a throw is accepted but has no effect, so the target of the
      // running throw stands.
      if (m_iEstado != LANZANDO) Empieza(pOrden);
      return true;
    case V_LANZA_GRANADA_POR_VENTANA:
      if (m_iEstado != LANZANDO) EmpiezaPorTransfer(static_cast<CBicho*>(pOrden->u.pBicho));
      return true;
    default:
      return false;
  }
}

void AULanzarGranada::Empieza(const TOrdenUsuario* pOrden) {
  const TDescriptorPos destino = {pOrden->u.pos.vPos, pOrden->u.pos.pSector};
  // A target outside every sector only leaves a warning in the log; with no grenade the unit also
  // sounds the refusal and the action is reset.
  if (!DestinoValido(destino)) return;
  if (!Objeto()) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  EmpiezaLanzamiento(destino, true, HayQueGirar(m_pBicho, destino, GRADOS_GIRO));
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
}

void AULanzarGranada::EmpiezaPorTransfer(CBicho* pTransfer) {
  TDescriptorPos destino;
  // A null unit fails this test too, which is why pTransfer can be read freely below.
  if (!PuntoLanzamientoPor(pTransfer, m_pBicho, destino)) {
    ASSERTGLOG(false,
               "En AU_LanzarGranada nos llega la orden de que lancemos una granada a traves de un bicho que NO es ni "
               "una ventana, ni una puerta, ni una escala, ni un acceso a escala.");
    return;
  }
  // The turn is judged by the unit thrown through, when it stands in the squad member's scenario.
  const bool bGira = pTransfer->m_iEscenario == m_pBicho->m_iEscenario &&
                     !EstaEnAnguloBinario(m_pBicho, {pTransfer->m_Pos.vPos.x, pTransfer->m_Pos.vPos.y},
                                          det::angle_from_degrees(GRADOS_GIRO));
  // No turn is asked for here because the target lies on the far side. The unit turns towards the
  // window, door or ladder itself, once the throw has been set up.
  EmpiezaLanzamiento(destino, false, false);
  if (bGira) m_pUsuario->GiraHaciaPos(pTransfer->m_Pos.vPos);
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
}

// Takes the grenade out of the pack before telling it that it was thrown, then sets m_bLanzado so
// that Para does not release a second one. Returns false, changing nothing, when there is no
// grenade.
bool AULanzarGranada::Suelta() {
  CBicho* pGranada = Objeto();
  if (!pGranada) return false;
  pGranada->m_bEnUso = 0;
  m_pBicho->SacaDeContenedor(pGranada);
  TLanzamiento l{m_pBicho, m_Destino.vPos.x, m_Destino.vPos.y, m_Destino.vPos.z, m_Destino.pSector};
  pGranada->RecibeMensaje(MSG_TE_LANZO, reinterpret_cast<intptr_t>(&l));
  m_bLanzado = 1;
  return true;
}

void AULanzarGranada::Run() {
  CAcUsuario::Run();
  if (m_iEstado != LANZANDO) return;
  const int32_t iSecuencia = Secuencia();
  // Releases at the sequence's time mark. If the grenade is gone by then, the order ends at once
  // instead of playing the sequence out.
  if (!m_bLanzado && m_pUsuario->TieneMarcasTiempo(iSecuencia) && m_pUsuario->EnMarcaTiempo(iSecuencia) && !Suelta()) {
    Para(PARA_FIN);
    return;
  }
  if (!SecuenciaAcabada(m_pUsuario)) return;
  // Covers a sequence without time marks, or one that ended without its mark being met. Released
  // here, before Para, the grenade does not go through the path for interrupted throws.
  if (!m_bLanzado) Suelta();
  Para(PARA_FIN);
}

void AULanzarGranada::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pBicho) return;
  const int32_t n = m_pBicho->CuentaTipo(INFO_ESPECIAL_GRANADA);
  if (n > 0) PonBitOrden(pInfo, BIT_GRANADA);
  // The count is passed on even when it is 0; the order bit needs at least one grenade.
  pInfo->m_iNumGranadas = n;
}

void AULanzarGranada::DebugInfo(DebugTraceList* pTraza) { Panel(pTraza, "AU_LANZAR_GRANADA", "lanzando la granada"); }

// ---- Cigarettes and dog food ----

namespace {

// Goes by the physical state, and every state but crouched gets the standing sequence, so unlike
// the grenade's choice there is no -1.
int32_t SecuenciaLanzarObjeto(const CBicho* b) {
  return b->m_eEstadoFisico == FST_AGACHADO ? SEC_LANZAR_OBJETO_EN_TIERRA : SEC_LANZAR_OBJETO;
}

}  // namespace

// One tick of a lure throw: the object is released once (at the time mark, else when the sequence
// has ended or the animation lacks it); on any other tick, once the sequence is over, the order is
// done.
void CAcLanzaObjeto::RunSueltaUnaVez() {
  const int32_t iSecuencia = Secuencia();
  const bool bTiene = m_pBicho->Anim_TieneSecuencia(iSecuencia);
  const bool bAcabada = SecuenciaAcabada(m_pUsuario);
  if (!m_bLanzado) {
    // With time marks only the mark releases. If the sequence ends without meeting it, control
    // falls through to Para below, which releases the object. If the unit has neither the sequence
    // nor marks for it, the object goes on the first tick and the order ends on the second.
    const bool bAhora =
        m_pUsuario->TieneMarcasTiempo(iSecuencia) ? m_pUsuario->EnMarcaTiempo(iSecuencia) : bAcabada || !bTiene;
    if (bAhora) {
      if (!Suelta()) Para(PARA_FIN);
      return;
    }
  }
  if (bTiene && !bAcabada) return;
  TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
  Para(PARA_FIN);
}

// Needed because the lures' Suelta refuses to work without a target sector, and Para does not
// release without one.
bool CAcLanzaObjeto::DestinoValido(const TDescriptorPos& destino) const {
  if (destino.pSector) return true;
  GLOG("WAR: %s: orden de lanzar a un punto fuera de todo sector; no se lanza\n", m_pBicho->m_szToken);
  return false;
}

int32_t AULanzarTabaco::Secuencia() const { return SecuenciaLanzarObjeto(m_pBicho); }

bool AULanzarTabaco::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  if (pOrden->eVerbo != V_LANZARTABACO) return false;
  const TDescriptorPos destino = {pOrden->u.pos.vPos, pOrden->u.pos.pSector};
  // Both cases return true: the order belongs to this action even when it starts nothing.
  if (m_iEstado == LANZANDO || !DestinoValido(destino)) return true;
  if (!Objeto()) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    return true;
  }
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  // Cigarettes judge the turn by the degree test on the point.
  const bool bGira = destino.pSector && destino.pSector->GetIndiceEscenario() == m_pBicho->m_iEscenario &&
                     !EstaEnAnguloDeVisionPunto(m_pBicho, {destino.vPos.x, destino.vPos.y}, GRADOS_GIRO);
  EmpiezaLanzamiento(destino, true, bGira);
  return true;
}

bool AULanzarTabaco::Suelta() {
  CBicho* pTabaco = Objeto();
  if (!pTabaco || !m_Destino.pSector) return false;
  pTabaco->m_bEnUso = 0;
  // The packet is put at the target straight away, in the scenario of the target's sector, and
  // hidden before it receives the launch message.
  m_pBicho->SacaDeContenedorEnPos(pTabaco, m_Destino.vPos, m_Destino.pSector, m_Destino.pSector->GetIndiceEscenario());
  pTabaco->SetVisible(false);
  TLanzamiento l{m_pBicho, m_Destino.vPos.x, m_Destino.vPos.y, m_Destino.vPos.z, m_Destino.pSector};
  pTabaco->RecibeMensaje(MSG_TE_LANZO, reinterpret_cast<intptr_t>(&l));
  m_bLanzado = 1;
  return true;
}

void AULanzarTabaco::Run() {
  CAcUsuario::Run();
  if (m_iEstado == LANZANDO)
    RunSueltaUnaVez();
}

void AULanzarTabaco::RellenaInfo(TInfoAliado* pInfo) {
  // Objeto finds the cigarettes until Suelta takes them out, so the order stays on offer during
  // the first part of a throw.
  if (pInfo && Objeto()) PonBitOrden(pInfo, BIT_TABACO);
}

void AULanzarTabaco::DebugInfo(DebugTraceList* pTraza) {
  Panel(pTraza, "ID_AU_LANZAR_TABACO", "lanzando la cajetilla de Tabaco");
}

int32_t AUComidaPerro::Secuencia() const { return SecuenciaLanzarObjeto(m_pBicho); }

bool AUComidaPerro::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return true;
  if (pOrden->eVerbo != V_LANZARCOMIDAPERRO) return false;
  const TDescriptorPos destino = {pOrden->u.pos.vPos, pOrden->u.pos.pSector};
  if (m_iEstado == LANZANDO || !DestinoValido(destino)) return true;
  // With no dog food left the unit sounds the refusal and the action goes back to idle.
  if (!Objeto()) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return true;
  }
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  EmpiezaLanzamiento(destino, true, HayQueGirar(m_pBicho, destino, GRADOS_GIRO));
  return true;
}

bool AUComidaPerro::Suelta() {
  CBicho* pComida = Objeto();
  // Tested before anything is touched, so a false return leaves the food in the pack with its mark
  // unchanged.
  if (!pComida || !m_Destino.pSector) return false;
  pComida->m_bEnUso = 0;
  m_pBicho->SacaDeContenedorEnPos(pComida, m_Destino.vPos, m_Destino.pSector, m_pBicho->m_iEscenario);
  TLanzamiento l{m_pBicho, m_Destino.vPos.x, m_Destino.vPos.y, m_Destino.vPos.z, m_Destino.pSector};
  pComida->RecibeMensaje(MSG_TE_LANZO, reinterpret_cast<intptr_t>(&l));
  m_bLanzado = 1;
  return true;
}

void AUComidaPerro::Run() {
  CAcUsuario::Run();
  if (m_iEstado == LANZANDO)
    RunSueltaUnaVez();
}

void AUComidaPerro::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo && Objeto()) PonBitOrden(pInfo, BIT_COMIDA_PERRO);
}

void AUComidaPerro::DebugInfo(DebugTraceList* pTraza) { Panel(pTraza, "AU_LANZAR_COMIDAPERRO", "lanzando la comida"); }

// Stores only the target and goes straight to CAcUsuario, skipping the CAcLanzaObjeto version, so
// its saved fields differ from those of the other throws.
int32_t AUComidaPerro::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bBien = GrabaCargaPosicion(bGraba, &m_Destino, p) == 0;
  // A throw that was running when the game was saved is not resumed: after loading, the action is
  // idle.
  if (!bGraba) m_iEstado = INACTIVO, m_bLanzado = 0;
  if (bBien || bGraba) return bBien ? 0 : 1;
  LimpiaCampos();
  m_bInicializado = 0;
  return 1;
}

int32_t AUComidaPerro::PostCarga() {
  // As the loaded action is idle, a throw cut off by the save has nothing left to clear its in-use
  // mark. Without this step the food could stay marked.
  if (m_pBicho && m_iEstado == INACTIVO) MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_COMIDA_PERRO, false);
  return CAcLanzaObjeto::PostCarga();
}
