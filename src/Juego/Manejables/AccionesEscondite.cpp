/*
 * Carries out three kinds of order for a squad member: going into a hideout, digging in at a
 * point, and changing suits. AceptaOrdenEnCurso turns the order's verb into a movement, a posture
 * change or an immediate end; Run then polls the movement or the sequence and steps the state on.
 * Para is the common way out and goes back to INACTIVO. For hiding and burying it also brings the
 * member back into the world, guided by the flags, so these must still be set when it starts.
 * Loading clears the fields first and refuses a state that contradicts its flags or pointers.
 */
#include "Juego/Manejables/AccionesEscondite.h"

#include <iterator>
#include <span>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/InfoEscondite.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/InfoTraje.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kManejoEscondite = 2;
// Half of a full 32-bit turn. Unsigned subtraction wraps, so no range check is needed: 0x20000000
// - 0x80000000 gives 0xA0000000, the opposite heading.
constexpr uint32_t kMediaVueltaEscondite = 0x80000000u;
// Burying and coming out must use the same mask, or the member would stay missing from a list or
// be put into one it never left.
constexpr uint8_t kListasEnterrado = FL_LISTA_VISI | FL_LISTA_CHOC;

// Indexed by the state number, so the order has to follow the enum of the action. NombreEstado
// covers numbers outside the table.
constexpr const char* kNombresEsconderse[] = {"inactivo", "yendo", "girando", "DESCONOCIDO", "escondido"};
constexpr const char* kNombresEnterrarse[] = {"inactivo", "yendo", "cavando", "enterrado"};


// The signed test comes first, so a negative state never reaches the index; anything past the
// table's end gets the fallback name too.
const char* NombreEstado(std::span<const char* const> nombres, int32_t i) {
  return i >= 0 && i < int32_t(nombres.size()) ? nombres[i] : "DESCONOCIDO";
}

int32_t SecEnterrarse() {
  // Looked up on the first call and kept for the rest of the run; later calls return the same
  // number without a search.
  static const int32_t s = FindGlobalSequence("ENTERRARSE", false);
  return s;
}
int32_t SecEnterrado() {
  static const int32_t s = FindGlobalSequence("ENTERRADO", false);
  return s;
}

// The suit verbs: the kind and rank of the suit each one looks for.
struct TVerboTraje {
  TVerbo eVerbo;
  int32_t iTipo, iRango;
};
// Soldier and patrolman both ask for a uniform of rank 1, so either verb picks the same suit. The
// rank here is matched exactly; there is no wildcard as in kBitsTraje.
constexpr TVerboTraje kVerbosTraje[] = {
    {V_PONTE_TRAJENIEVE, TInfoTraje::NIEVE, 0},          {V_PONTE_TRAJE_BUZO, TInfoTraje::BUZO, 0},
    {V_PONTE_TRAJE_PRESO, TInfoTraje::PRESO, 0},         {V_PONTE_VESTIDOTAMSIRA, TInfoTraje::VESTIDO_TAMSIRA, 0},
    {V_USA_DISFRAZ_SOLDADO, TInfoTraje::UNIFORME, 1},    {V_USA_DISFRAZ_PATRULLERO, TInfoTraje::UNIFORME, 1},
    {V_USA_DISFRAZ_CABO, TInfoTraje::UNIFORME, 2},       {V_USA_DISFRAZ_OFICIAL, TInfoTraje::UNIFORME, 3},
};
// The command bit each carried suit sets, by kind and rank (rank -1: any).
struct TBitTraje {
  int32_t iTipo, iRango, iBit;
};
constexpr TBitTraje kBitsTraje[] = {
    {TInfoTraje::NIEVE, -1, 45},   {TInfoTraje::BUZO, -1, 31},    {TInfoTraje::PRESO, -1, 48},
    {TInfoTraje::VESTIDO_TAMSIRA, -1, 37}, {TInfoTraje::UNIFORME, 1, 14}, {TInfoTraje::UNIFORME, 2, 16},
    {TInfoTraje::UNIFORME, 3, 17},
};

const TInfoTraje* InfoTrajeDe(const CBicho* p) {
  // The type tag is tested before the cast because m_pInfoEspecial is read as a suit record only
  // under that tag. Callers must expect null, both for a null bicho and for one that is no suit.
  return p && p->m_eTipoInfoEspecial == INFO_ESPECIAL_TRAJE ? static_cast<const TInfoTraje*>(p->m_pInfoEspecial) : nullptr;
}

}  // namespace

// ---- Hiding ----

void AUEsconderse::LimpiaCampos() {
  // Resets the fields and nothing else: an occupant is not taken out of the hideout here. That is
  // done by Para, which needs the old values.
  m_iEstado = INACTIVO;
  m_pEscondite = nullptr;
  m_bEscondido = 0;
  m_aiPalabrasSalida[0] = m_aiPalabrasSalida[1] = 0;
  m_PosEntrada = {};
  m_aAnguloEntrada = 0;
  m_bSalidaPorPalabras = 0;
}

void AUEsconderse::Limpia() {
  LimpiaCampos();
  CAcUsuario::Limpia();
}

int32_t AUEsconderse::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

bool AUEsconderse::Cabe() const {
  const TInfoEscondite* pInfo = InfoEsconditeDe(m_pEscondite);
  // False for a member already hidden, for a target without a hideout record, and for a small-only
  // hideout when the member lacks FL_BICHO_CANIJO. It is asked at the order, during the walk, on
  // arrival and again in Entra, so a change on the way is noticed.
  return !m_bEscondido && pInfo && (!pInfo->bSoloCanijos || (m_pBicho->m_uFlagsBicho & FL_BICHO_CANIJO));
}

void AUEsconderse::VeAlEscondite(const TOrdenUsuario* pOrden) {
  const bool bYaEscondido = m_bEscondido;
  // While hidden the old pointer is kept, since Para below sends the exit message to it.
  // Overwriting it would address the hideout named in the new order instead of the one holding the
  // member.
  if (!bYaEscondido) m_pEscondite = static_cast<CBicho*>(pOrden->u.pBicho);
  if (bYaEscondido || !Cabe()) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  if (m_pUsuario->VeABicho(m_pEscondite, kManejoEscondite, pOrden->iSubtipo == 1) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  // Set only once the route has been accepted; Para sets it back to false.
  m_pUsuario->SetActuando(true);
  m_iEstado = YENDO;
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
}

bool AUEsconderse::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_ESCONDETE:
      VeAlEscondite(pOrden);
      return true;
    case V_DEJA_DE_IR:
      // Braking is used only for a walk in the EL_NORMAL state. In all other cases the action ends
      // at once, and for a hidden member that means leaving the hideout.
      if (m_iEstado == YENDO && EstadoLogicoDe(m_pBicho) == EL_NORMAL) {
        m_pUsuario->FrenaMovimiento();
        m_iEstado = FRENANDO;
      } else {
        Para(PARA_FIN);
      }
      return true;
    case V_SAL_DE_VEHICULO:
      // With this at 0, Para takes the branch that puts the member back where it went in.
      m_bSalidaPorPalabras = 0;
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      Para(PARA_FIN);
      return true;
    case V_SAL_DEL_ESCONDITE:
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      // The two words and the flag must be stored before Para, which reads them to build the exit
      // message.
      m_aiPalabrasSalida[0] = pOrden->u.aiValores[0];
      m_aiPalabrasSalida[1] = pOrden->u.aiValores[1];
      m_bSalidaPorPalabras = 1;
      Para(PARA_FIN);
      return true;
    default:
      return false;
  }
}

// A squad member that starts the mission hidden: its place stands for the entry position.
bool AUEsconderse::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje != MSG_EMPIEZO_EN_ESCONDITE) return CAcUsuario::RecibeMensaje(iMensaje, iParam);
  auto* pEscondite = reinterpret_cast<CBicho*>(iParam);
  // A null hideout still counts as handled, but leaves the action untouched.
  if (!pEscondite) return true;
  m_pEscondite = pEscondite;
  m_bEscondido = 1;
  m_iEstado = ESCONDIDO;
  m_PosEntrada = pEscondite->m_Pos;
  m_aAnguloEntrada = pEscondite->m_aAngulo;
  pEscondite->RecibeMensaje(MSG_BICHO_EMPIEZA_EN_ESCONDITE, reinterpret_cast<intptr_t>(m_pBicho));
  pEscondite->RecibeMensaje(MSG_METE_BICHO_EN_ESCONDITE, reinterpret_cast<intptr_t>(m_pBicho));
  return true;
}

void AUEsconderse::Entra() {
  if (!Cabe()) {
    Para(PARA_FIN);
    return;
  }
  m_bEscondido = 1;
  m_iEstado = ESCONDIDO;
  // Recorded before the hideout gets the message, so it is the spot and heading on arrival,
  // whatever the hideout then does with the member. Para uses both for the way out.
  m_PosEntrada = m_pBicho->m_Pos;
  m_aAnguloEntrada = m_pBicho->m_aAngulo;
  m_pEscondite->RecibeMensaje(MSG_METE_BICHO_EN_ESCONDITE, reinterpret_cast<intptr_t>(m_pBicho));
}

void AUEsconderse::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  switch (m_iEstado) {
    case YENDO:
      // The hideout is checked again on each pass of the walk, so the member stops midway if it no
      // longer fits.
      if (e == GestorMovimiento::EJECUTANDO) {
        if (!Cabe()) Para(PARA_FIN);
      } else if (e == GestorMovimiento::CUMPLIDO && Cabe()) {
        m_pUsuario->GiraHaciaPos(m_pEscondite->m_Pos.vPos);
        m_iEstado = GIRANDO;
      } else if (e == GestorMovimiento::CUMPLIDO || e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      }
      return;
    case GIRANDO: {
      if (e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      // This also closes the failed case: e still holds FALLADO after Para, so the code returns
      // here and does not go on to Entra with a cleared hideout.
      if (e != GestorMovimiento::CUMPLIDO) return;
      const TInfoEscondite* pInfo = InfoEsconditeDe(m_pEscondite);
      // A member already crouched skips the posture change and enters in the same pass.
      if (pInfo && pInfo->bAgacharse && m_pBicho->m_eEstadoFisico != FST_AGACHADO) {
        m_pUsuario->CambiaPostura(EL_AGACHADO);
        m_iEstado = AGACHANDOSE;
        return;
      }
      Entra();
      return;
    }
    case AGACHANDOSE:
      if (e == GestorMovimiento::CUMPLIDO) Entra();
      else if (e == GestorMovimiento::FALLADO) Para(PARA_FIN);
      return;
    case FRENANDO:
      // Any result but EJECUTANDO ends the action, a failed stop as well as a finished one.
      if (e != GestorMovimiento::EJECUTANDO) Para(PARA_FIN);
      return;
    // ESCONDIDO has nothing to poll: the member stays inside until an order or another caller
    // brings on Para.
    default:
      return;
  }
}

void AUEsconderse::Para(int32_t /*iModo*/) {
  // The exit message goes first, as it needs the hideout and the hidden flag that are cleared
  // below. If the member never got in, no message is sent and only the movement is stopped.
  if (m_bEscondido && m_pEscondite && m_pBicho) {
    if (m_bSalidaPorPalabras) {
      // The message carries the address of a local, valid only during the call; a receiver has to
      // copy whatever it wants to keep. The same goes for the other branch.
      TSacaDeEscondite s{m_pBicho, m_aiPalabrasSalida[0], m_aiPalabrasSalida[1]};
      m_pEscondite->RecibeMensaje(MSG_SACA_BICHO_DE_ESCONDITE, reinterpret_cast<intptr_t>(&s));
    } else {
      // The member comes out facing away from the heading it went in with: an entry angle of
      // 0x40000000 becomes 0xC0000000.
      TSacaDeEsconditeEnPos s{m_pBicho, m_PosEntrada, m_aAnguloEntrada - kMediaVueltaEscondite};
      m_pEscondite->RecibeMensaje(MSG_SACA_BICHO_DE_ESCONDITE_EN_DESCPOS, reinterpret_cast<intptr_t>(&s));
    }
  }
  if (m_pUsuario) {
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  m_iEstado = INACTIVO;
  m_pEscondite = nullptr;
  m_bEscondido = 0;
  m_PosEntrada.pSector = nullptr;
}

void AUEsconderse::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo) return;
  // Set whatever the state; only the hidden flag depends on being inside.
  PonBitOrden(pInfo, BIT_ESCONDERSE);
  if (m_bEscondido) pInfo->m_uEstado |= FLAG_ESCONDIDO;
}

void AUEsconderse::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const std::string s = std::string("Estado: ") + NombreEstado(kNombresEsconderse, m_iEstado) +
                        "\nEscondido: " + (m_bEscondido ? "SI" : "NO");
  pTraza->AddEntry("AcUsuario: ", "ID_AU_ESCONDERSE", s.c_str());
}

int32_t AUEsconderse::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  // The order of these calls is the layout of the saved data, the same for writing and reading.
  // The chain stops at the first failure, so later fields are not touched.
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaBicho(bGraba, &m_pEscondite, p) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_bEscondido, 1) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_aiPalabrasSalida[0], 4) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_aiPalabrasSalida[1], 4) == 0 &&
                     GrabaCargaPosicion(bGraba, &m_PosEntrada, p) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_bSalidaPorPalabras, 1) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_aAnguloEntrada, 4) == 0;
  // Only a load is judged by this. An active state needs a hideout, and the hidden flag must agree
  // with the state: ESCONDIDO with the flag at 0 is refused, and so is YENDO with the flag at 1.
  const bool bEstadoBien = m_iEstado >= INACTIVO && m_iEstado < NUM_ESTADOS && m_bEscondido <= 1 &&
                           m_bSalidaPorPalabras <= 1 && (m_iEstado == INACTIVO || m_pEscondite) &&
                           (m_bEscondido == 0) == (m_iEstado != ESCONDIDO);
  if (bBien && (bGraba || bEstadoBien)) return 0;
  if (bBien) GLOG("ERR: AUEsconderse: estado %d desconocido o sin escondite\n", m_iEstado);
  LimpiaCampos();
  m_bInicializado = 0;
  return 1;
}

// ---- Burying ----

void AUEnterrarse::LimpiaCampos() {
  // Para reads m_bEnterrado and m_bVisto to decide about the world's lists, so it calls this last.
  m_iEstado = INACTIVO;
  m_bEnterrado = 0;
  m_bVisto = 0;
  m_PosDestino = {};
}

void AUEnterrarse::Limpia() {
  LimpiaCampos();
  CAcUsuario::Limpia();
}

int32_t AUEnterrarse::Init(const CMsb* pNodo) {
  LimpiaCampos();
  return CAcUsuario::Init(pNodo);
}

void AUEnterrarse::VeAlHoyo(const TOrdenUsuario* pOrden) {
  m_PosDestino = pOrden->u.pos;
  // Relies on the states past the walk being numbered above YENDO. An order that arrives while
  // digging or buried ends the action instead of starting a new walk; one that arrives during the
  // walk simply replaces the destination.
  if (m_bEnterrado || m_iEstado > YENDO) {
    Para(PARA_FIN);
    return;
  }
  if (m_pUsuario->IrAPunto(m_PosDestino, pOrden->iSubtipo == 1) != 0) {
    TocaSonidoESA(m_pBicho, ESA_NEGACION);
    Para(PARA_FIN);
    return;
  }
  m_pUsuario->SetActuando(true);
  m_iEstado = YENDO;
  // Each accepted walk starts unseen, so a sighting on an earlier one doesn't count.
  m_bVisto = 0;
  TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
}

bool AUEnterrarse::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  switch (pOrden->eVerbo) {
    case V_ENTIERRATE:
      VeAlHoyo(pOrden);
      return true;
    case V_DEJA_DE_IR:
      if (m_iEstado == YENDO && EstadoLogicoDe(m_pBicho) == EL_NORMAL) {
        m_pUsuario->FrenaMovimiento();
        m_iEstado = FRENANDO;
      } else {
        Para(PARA_FIN);
      }
      return true;
    case V_SAL_DEL_HOYO:
    case V_SAL_DE_VEHICULO:
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
      Para(PARA_FIN);
      return true;
    default:
      return false;
  }
}

void AUEnterrarse::Run() {
  CAcUsuario::Run();
  const int32_t e = m_pUsuario->GetEstadoMovimiento();
  const bool bJugando = m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO;
  const bool bVistoAhora = (m_pBicho->m_uFlagsBicho & FL_BICHO_VISTO_POR_ALEMANES) != 0;
  // A sighting sticks for the rest of the action, even if the flag on the bicho drops again. It is
  // taken only while walking or digging, never once buried, so m_bVisto still tells Para what was
  // done with the lists.
  if (bVistoAhora && ((m_iEstado == YENDO && e == GestorMovimiento::EJECUTANDO) || (m_iEstado == CAVANDO && bJugando)))
    m_bVisto = 1;
  switch (m_iEstado) {
    case YENDO:
      if (e == GestorMovimiento::CUMPLIDO) {
        m_pUsuario->LanzaSecuencia(SecEnterrarse());
        m_iEstado = CAVANDO;
      } else if (e == GestorMovimiento::FALLADO) {
        Para(PARA_FIN);
      }
      return;
    case CAVANDO:
      if (bJugando) return;
      // No longer playing but not TERMINADA either means that the dig was cut short.
      if (m_pUsuario->GetEstadoSecuencia() != CReproductorSecuencia::TERMINADA) {
        Para(PARA_FIN);  // interrupted: nothing is buried
        return;
      }
      m_pUsuario->LanzaSecuencia(SecEnterrado());
      m_iEstado = ENTERRADO;
      m_bEnterrado = 1;
      // Only an unseen member leaves the lists. One that was seen on the way is just as buried,
      // but stays in both.
      if (!m_bVisto && g_pMundo) g_pMundo->SacaBichoDeListas(m_pBicho, kListasEnterrado);
      return;
    case FRENANDO:
      if (e != GestorMovimiento::EJECUTANDO) Para(PARA_FIN);
      return;
    default:
      return;
  }
}

void AUEnterrarse::Para(int32_t iModo) {
  if (m_pUsuario) {
    // After an impact the running sequence is left alone; every other mode stops it.
    if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
    // The mirror of the removal in Run, under the same two flags. A member that was seen never
    // left the lists, so adding it here would enter it twice.
    if (m_bEnterrado && !m_bVisto && g_pMundo && m_pBicho) g_pMundo->MeteBichoEnListas(m_pBicho, kListasEnterrado);
    m_pUsuario->ParaMovimiento();
    m_pUsuario->SetActuando(false);
  }
  LimpiaCampos();
}

void AUEnterrarse::RellenaInfo(TInfoAliado* pInfo) {
  if (pInfo && m_bEnterrado) pInfo->m_uEstado |= FLAG_ENTERRADO;
}

void AUEnterrarse::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const std::string s = std::string("Estado: ") + NombreEstado(kNombresEnterrarse, m_iEstado) +
                        "\nEnterrado: " + (m_bEnterrado ? "SI" : "NO") + "\nVisto:     " + (m_bVisto ? "SI" : "NO") + "\n";
  pTraza->AddEntry("AcUsuario: ", "ID_AU_ENTERRARSE", s.c_str());
}

int32_t AUEnterrarse::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaCampos();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaCampo(p, bGraba, &m_bEnterrado, 1) == 0 &&
                     GrabaCargaCampo(p, bGraba, &m_bVisto, 1) == 0 && GrabaCargaPosicion(bGraba, &m_PosDestino, p) == 0;
  // The flag and the state must agree on a load: ENTERRADO with m_bEnterrado at 0 is refused, as
  // is CAVANDO with it at 1. A flag byte of 2 fails as well.
  const bool bEstadoBien = m_iEstado >= INACTIVO && m_iEstado < NUM_ESTADOS && m_bEnterrado <= 1 && m_bVisto <= 1 &&
                           (m_bEnterrado == 0) == (m_iEstado != ENTERRADO);
  if (bBien && (bGraba || bEstadoBien)) return 0;
  if (bBien) GLOG("ERR: AUEnterrarse: estado %d desconocido\n", m_iEstado);
  LimpiaCampos();
  m_bInicializado = 0;
  return 1;
}

// ---- Suits ----

void AUPonerseTraje::Limpia() {
  m_iEstado = INACTIVO;
  // This is the suit waiting to be put on, not the one being worn, which is kept by m_pUsuario.
  m_pTraje = nullptr;
  CAcUsuario::Limpia();
}

int32_t AUPonerseTraje::Init(const CMsb* pNodo) {
  m_iEstado = INACTIVO;
  m_pTraje = nullptr;
  return CAcUsuario::Init(pNodo);
}

CBicho* AUPonerseTraje::BuscaTraje(int32_t iTipo, int32_t iRango) const {
  const CContenedor* c = m_pBicho ? m_pBicho->m_pContenedor : nullptr;
  if (!c) return nullptr;
  for (auto* n = c->GetLista().Primero(); n; n = c->GetLista().Siguiente(n)) {
    const TInfoTraje* t = InfoTrajeDe(n->m_Elemento->pBicho);
    // The first match in the container's order wins, so of two equal suits the earlier one is
    // used. Carried things that are not suits give a null record and are passed over.
    if (t && t->eTipo == iTipo && t->eRango == iRango) return n->m_Elemento->pBicho;
  }
  return nullptr;
}

void AUPonerseTraje::CambiaTraje(bool bConVoz) {
  if (bConVoz) TocaSonidoESA(m_pBicho, ESA_EMPEZAR);
  // A worn suit is taken off before the next one goes on. Para has to come last, because it clears
  // m_pTraje.
  if (m_pUsuario->GetTraje()) m_pUsuario->CambiaTraje(nullptr);
  m_pUsuario->CambiaTraje(m_pTraje);
  Para(PARA_FIN);
}

bool AUPonerseTraje::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden) return false;
  if (pOrden->eVerbo == V_QUITAR_TRAJE) {
    if (m_pUsuario->GetTraje()) {
      m_pUsuario->CambiaTraje(nullptr);
      TocaSonidoESA(m_pBicho, ESA_ORDEN_CUMPLIDA);
    }
    // Runs even with no suit on, so the order also drops a change that was still waiting for the
    // member to stand up.
    Para(PARA_FIN);
    return true;
  }
  for (const TVerboTraje& v : kVerbosTraje) {
    if (v.eVerbo != pOrden->eVerbo) continue;
    m_pTraje = BuscaTraje(v.iTipo, v.iRango);
    if (!m_pTraje) {
      TocaSonidoESA(m_pBicho, ESA_NEGACION);
      Para(PARA_FIN);
    } else if (EstadoLogicoDe(m_pBicho) != EL_NORMAL) {
      m_pUsuario->CambiaPostura(EL_NORMAL);
      m_iEstado = LEVANTANDOSE;
    } else {
      CambiaTraje(true);
    }
    return true;
  }
  return false;  // the snow uniforms and taking a disguise off are declined
}

void AUPonerseTraje::Run() {
  CAcUsuario::Run();
  // No starting sound on this path: the flag is false when the change follows a posture change.
  if (m_iEstado == LEVANTANDOSE && m_pUsuario->GetEstadoMovimiento() == GestorMovimiento::CUMPLIDO) CambiaTraje(false);
}

void AUPonerseTraje::Para(int32_t /*iModo*/) {
  // Forgets the pending change only. A suit already on stays on, and the posture change is not
  // stopped.
  m_iEstado = INACTIVO;
  m_pTraje = nullptr;
}

void AUPonerseTraje::RellenaInfo(TInfoAliado* pInfo) {
  const CContenedor* c = m_pBicho ? m_pBicho->m_pContenedor : nullptr;
  if (!pInfo || !c) return;
  for (auto* n = c->GetLista().Primero(); n; n = c->GetLista().Siguiente(n)) {
    const TInfoTraje* t = InfoTrajeDe(n->m_Elemento->pBicho);
    if (!t) continue;
    // A uniform of rank 2 sets bit 16 alone, a snow suit of any rank sets 45, and a uniform of
    // rank 0 sets none. Bits add up over all the suits carried.
    for (const TBitTraje& b : kBitsTraje)
      if (b.iTipo == t->eTipo && (b.iRango < 0 || b.iRango == t->eRango)) PonBitOrden(pInfo, b.iBit);
  }
  // Kind and rank come from the suit being worn, not from those carried; with none on, both fields
  // are left as the caller had them.
  if (const TInfoTraje* t = m_pUsuario ? InfoTrajeDe(m_pUsuario->GetTraje()) : nullptr) {
    pInfo->m_eTraje = t->eTipo;
    pInfo->m_eRangoTraje = t->eRango;
  }
}

void AUPonerseTraje::DebugInfo(DebugTraceList* pTraza) {
  if (pTraza) pTraza->AddEntry("AcUsuario: ", "AU_PONERSE_TRAJE", "SIN_DEBUG_INFO");
}

int32_t AUPonerseTraje::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iEstado = INACTIVO, m_pTraje = nullptr;
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  const bool bBien = GrabaCargaCampo(p, bGraba, &m_iEstado, 4) == 0 && GrabaCargaBicho(bGraba, &m_pTraje, p) == 0;
  // Waiting to stand up without a suit to put on is refused, since CambiaTraje would then take off
  // the worn one and pass on a null.
  const bool bEstadoBien = m_iEstado >= INACTIVO && m_iEstado < NUM_ESTADOS && (m_iEstado == INACTIVO || m_pTraje);
  if (bBien && (bGraba || bEstadoBien)) return 0;
  if (bBien) GLOG("ERR: AUPonerseTraje: estado %d desconocido o sin traje\n", m_iEstado);
  m_iEstado = INACTIVO;
  m_pTraje = nullptr;
  m_bInicializado = 0;
  return 1;
}
