/*
 * Draws, aims, fires and holsters a unit's flamethrower, and keeps the flame as a separate unit
 * that is created at the first shot and reused. Orders change the state, or leave a pending mark
 * while an animation has to finish; Run then advances the state and burns fuel each tick while the
 * flame is lit. Being lit is a flag apart from the state, so the unit can turn while firing. The
 * fuel belongs to the weapon's record, not to this action. QuitaLlama is the shared way to silence
 * and remove the flame, used by holstering, putting out and stopping.
 */
#include "Juego/Manejables/AccionesLanzallamas.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/NombreMsb.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Manejables/BichoDeTexto.h"
#include "Juego/Manejables/BitsOrden.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InfoLanzallamas.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Indexed by the state number, so the order must follow the enum.
constexpr const char* kNombresEstadoLanzallamas[] = {"ST_INACTIVO", "ST_DESENFUNDANDO", "ST_PREPARADO",
                                                     "ST_ENCARANDO", "ST_ENFUNDANDO", "ST_TERMINANDO_DE_DISPARAR"};
static_assert(std::size(kNombresEstadoLanzallamas) == AULanzallamas::NUM_ESTADOS);

// The polygon is a rectangle that starts at the shooter and runs forward. With width 2, length 5
// and height 1.5 its corners are (0,-1), (0,1), (5,1) and (5,-1), raised to 1.5. The arguments in
// TextoLlama must match this order.
constexpr const char* kTextoLlama =
    "[ .TOKEN %s .POS [ .XYZ ( 0 0 0 ) .ESC EXTERIOR ] .VOLCOLISION ( Poligono [ .VERTICES ( ( 0.000000 %f ) "
    "( 0.000000 %f ) ( %f %f ) ( %f %f ) ) .ALTURA %f ] ) .COMPORTAMIENTO ( ComporLlama [ .LANZALLAMAS_DUENO %s ] ) ] ";

// Packs four characters into one number, the first in the top byte: "LLA1" gives 0x4C4C4131. The
// array size of 5 counts the terminator, so a literal of another length does not compile. The
// uint8_t casts keep a negative char from spreading its sign over the other bytes.
constexpr uint32_t FliLlama(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
         uint32_t(uint8_t(s[3]));
}
constexpr uint32_t kSonidoLlama = FliLlama("LLA1"), kSonidoApagado = FliLlama("LLA2");

}  // namespace

std::string TokenLlama(const char* szDueno) {
  // A null owner is treated as an empty name.
  const std::string base(szDueno ? szDueno : "");
  // Keeps the token within 31 characters plus the terminator. A name of 29 is used whole and gives
  // 31; one of 30 is cut to 29 and also gives 31.
  return (base.size() + 2 < 32 ? base : base.substr(0, 29)) + "_L";
}

std::string TextoLlama(const char* szToken, float fAncho, float fLargo, float fAlto, const char* szDueno) {
  const double w = double(fAncho) * 0.5, L = fLargo, H = fAlto;
  // The first pass only measures, so both calls must be given the same arguments.
  const int n = std::snprintf(nullptr, 0, kTextoLlama, szToken, -w, w, L, w, L, -w, H, szDueno);
  // A formatting error gives a negative count, which becomes an empty string.
  std::string s(size_t(n > 0 ? n : 0), '\0');
  // The extra 1 is for the terminator, which falls on the string's own final null.
  std::snprintf(s.data(), s.size() + 1, kTextoLlama, szToken, -w, w, L, w, L, -w, H, szDueno);
  return s;
}

// Only resets fields: a sound still playing or a flame still in the world's lists has to be dealt
// with first, by QuitaLlama.
void AULanzallamas::LimpiaMiembros() {
  m_uEstado = ST_INACTIVO;
  m_pLanzallamas = nullptr;
  m_pLlama = nullptr;
  m_bEnfundarPendiente = m_bDispararTrasDesenfundar = m_bLlamaEncendida = 0;
  // -1 means that no sound is playing.
  m_hSonidoLlama = -1;
  m_uTicksEncendido = 0;
  m_bGatillo = 0;
}

int32_t AULanzallamas::Init(const CMsb* pNodo) {
  LimpiaMiembros();
  CAcUsuario::Init(pNodo);
  return 0;
}

// Points into the weapon's own record, so writing through it spends the weapon's fuel. Null when
// there is no such record.
int32_t* AULanzallamas::Combustible() const {
  TInfoLanzallamas* i = InfoLanzallamasDe(m_pLanzallamas);
  return i ? &i->iCombustible : nullptr;
}

// The window form while the unit looks through one, the ground form crouched or lying; on the
// unit and on its dummy.
void AULanzallamas::Secuencia(const char* szPlana, const char* szEnTierra, const char* szVentana) {
  // A unit without a logical state counts as standing.
  const int32_t e = m_pBicho->m_pGEL ? m_pBicho->m_pGEL->GetEstado() : EL_NORMAL;
  // The window comes first, whatever the posture.
  const char* sz = m_pBicho->m_pVentanaMirada ? szVentana : e == EL_AGACHADO || e == EL_TUMBADO ? szEnTierra : szPlana;
  const int32_t i = FindGlobalSequence(sz, false);
  m_pUsuario->LanzaSecuencia(i);
  m_pUsuario->PonSecuenciaDummy(i);
}

// ---- Orders ----

bool AULanzallamas::AceptaOrdenEnCurso(const TOrdenUsuario* pOrden) {
  if (!pOrden || !m_pBicho || !m_pUsuario) return false;
  switch (pOrden->eVerbo) {
    case V_DESENFUNDA_LANZALLAMAS:
      Desenfunda();
      return true;
    case V_DISPARA_LANZALLAMAS:
      // The order itself presses the trigger. Without it, Quema would put the flame out at its
      // first tick.
      m_bGatillo = 1;
      Dispara();
      return true;
    case V_DEJA_DISPARAR_LANZALLAMAS:
      // Nothing to release while holstered: the action would hold the member for good.
      if (m_uEstado != ST_INACTIVO) m_uEstado = ST_TERMINANDO_DE_DISPARAR;
      return true;
    case V_ENFUNDA_LANZALLAMAS:
      Enfunda();
      return true;
    case V_APUNTA_A_DIRECCION: {
      const CSector* s = pOrden->u.pos.pSector;
      // A point without a sector, or in another scenario, is accepted and ignored.
      if (!s || s->GetIndiceEscenario() != m_pBicho->m_iEscenario) return true;
      // Turns the unit but keeps the state, so that Run still notices the end of the drawing
      // animation.
      if (m_uEstado == ST_DESENFUNDANDO) m_pUsuario->GiraHaciaPos(pOrden->u.pos.vPos);
      if (m_uEstado == ST_PREPARADO || m_uEstado == ST_ENCARANDO) {
        m_pUsuario->GiraHaciaPos(pOrden->u.pos.vPos);
        // Run goes back to ST_PREPARADO when the turn is over.
        m_uEstado = ST_ENCARANDO;
      }
      return true;
    }
    default:
      return false;
  }
}

// Only records the trigger; a release takes effect when Quema next runs and puts the flame out.
bool AULanzallamas::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje == MSG_APRIETA_GATILLO_LANZALLAMAS || iMensaje == MSG_SUELTA_GATILLO_LANZALLAMAS) {
    m_bGatillo = iMensaje == MSG_APRIETA_GATILLO_LANZALLAMAS ? 1 : 0;
    return true;
  }
  return CAcUsuario::RecibeMensaje(iMensaje, iParam);
}

void AULanzallamas::Desenfunda() {
  // Drawing starts only from rest. Without a container or a weapon in it the state stays
  // ST_INACTIVO, which is how Dispara learns that nothing began.
  if (m_uEstado != ST_INACTIVO || !m_pBicho->m_pContenedor) return;
  m_pLanzallamas = m_pBicho->m_pContenedor->BuscaPorTipo(INFO_ESPECIAL_LANZALLAMAS);
  if (!m_pLanzallamas) return;
  MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_LANZALLAMAS, true);
  Secuencia("DESENFUNDAR_LANZALLAMAS", "DESENF_LANZALL_EN_TIERRA", "VENTANA_DESENF_LANZALL");
  m_uEstado = ST_DESENFUNDANDO;
}

void AULanzallamas::Dispara() {
  if (m_uEstado == ST_TERMINANDO_DE_DISPARAR) {
    // Firing again before the flame has died cancels the release, and a flame still lit simply
    // keeps burning.
    m_uEstado = ST_PREPARADO;
  } else if (m_uEstado == ST_INACTIVO) {
    Desenfunda();
    // The shot is remembered until Run sees the weapon drawn, and only if drawing really began.
    if (m_uEstado == ST_DESENFUNDANDO) m_bDispararTrasDesenfundar = 1;
  } else if (m_pLanzallamas && !m_bLlamaEncendida) {
    Enciende();
  }
}

// Holsters at once when the weapon is ready or turning. During the drawing animation or after a
// release it only leaves a mark, which Run carries out later.
void AULanzallamas::Enfunda() {
  if (m_uEstado == ST_DESENFUNDANDO || m_uEstado == ST_TERMINANDO_DE_DISPARAR) {
    m_bEnfundarPendiente = 1;
  } else if (m_uEstado == ST_PREPARADO || m_uEstado == ST_ENCARANDO) {
    Secuencia("ENFUNDAR_LANZALLAMAS", "ENF_LANZALL_EN_TIERRA", "VENTANA_ENF_LANZALL");
    // The flame can be burning in either of these states, so it is removed before the weapon goes
    // away.
    QuitaLlama();
    m_uEstado = ST_ENFUNDANDO;
  }
}

// ---- The flame ----

void AULanzallamas::Enciende() {
  // Played before the fuel is checked, so an empty weapon shows the firing animation without a
  // flame.
  Secuencia("DISPARAR_LANZALLAMAS", "DISP_LANZALL_EN_TIERRA", "VENTANA_DISP_LANZALL");
  const int32_t* pCombustible = Combustible();
  if (!pCombustible || *pCombustible <= 0) return;
  // The flame unit is made once and kept; later shots light the same one.
  if (!m_pLlama) CreaLlama();
  if (!m_pLlama) return;  // no flame could be made (logged)
  m_bLlamaEncendida = 1;
  // Placed before it joins the collision lists, so it does not enter them at the spot of an
  // earlier shot.
  ColocaLlama();
  if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pLlama, uint8_t(FL_LISTA_CHOC));
  ArrancaSonido();
}

void AULanzallamas::ArrancaSonido() {
  const uint32_t u = TocaSonidoContinuoPlano(kSonidoLlama, VOLUMEN_SONIDO, 0.0f);
  // A result of 0 means no sound was started and is stored as -1.
  m_hSonidoLlama = u ? int32_t(u) : -1;
}

void AULanzallamas::CreaLlama() {
  // The dimensions are read here only, when the flame is created.
  const TInfoLanzallamas* i = InfoLanzallamasDe(m_pLanzallamas);
  if (!i) return;
  const std::string token = TokenLlama(m_pBicho->m_szToken);
  // Both names are written into the text as bare words, so each must pass the name check first.
  if (!CompruebaNombreMsb(token.c_str(), "token de llama") || !CompruebaNombreMsb(m_pBicho->m_szToken, "dueno de llama"))
    return;
  m_pLlama = CreaBichoDeTexto(token.c_str(), TextoLlama(token.c_str(), i->fAncho, i->fLargo, i->fAlto, m_pBicho->m_szToken),
                              "la llama");
}

// At a window the flame stands where the dummy shows the shooter; written straight, dropping any
// position the flame had waiting.
void AULanzallamas::ColocaLlama() {
  if (!m_pLlama) return;
  // The dummy counts only at a window; without one the flame takes the unit's own place, angle and
  // scenario.
  const CDummy* d = m_pBicho->m_pVentanaMirada ? m_pBicho->m_pDummy : nullptr;
  if (d) {
    m_pLlama->m_Pos = d->m_Pos;
    // The dummy's facing is the sum of its base angle and its own.
    m_pLlama->m_aAngulo = d->m_aAnguloBase + d->m_aAnguloPropio;
    m_pLlama->m_iEscenario = d->GetIndiceEscenario();
  } else {
    m_pLlama->m_Pos = m_pBicho->m_Pos;
    m_pLlama->m_aAngulo = m_pBicho->m_aAngulo;
    m_pLlama->m_iEscenario = m_pBicho->m_iEscenario;
  }
  m_pLlama->m_bPosPendiente = 0;
  m_pLlama->m_uFlagsBicho |= FL_BICHO_MOVIDO;
}

// Burns one tick of fuel. With 3 units left, three calls bring it to 0 and the fourth puts the
// flame out; a released trigger does so at once.
void AULanzallamas::Quema() {
  int32_t* pCombustible = Combustible();
  if (!pCombustible || *pCombustible <= 0 || !m_bGatillo) {
    Apaga();
    return;
  }
  CuentaEncendido();
  // Repeated each tick so that the flame follows a unit that turns.
  ColocaLlama();
  const TInfoLanzallamas* i = InfoLanzallamasDe(m_pLanzallamas);
  if (g_pJuego && g_pJuego->GetInvulnerable())
    *pCombustible = i->iCombustibleCargado;
  else
    --*pCombustible;
}

// A loaded counter may stand at its limit: it stops there.
void AULanzallamas::CuentaEncendido() {
  if (m_uTicksEncendido < INT32_MAX) ++m_uTicksEncendido;
}

// Can be called repeatedly: the handle and the lit mark are cleared, so a second call does
// nothing. The flame unit itself is kept for the next shot.
void AULanzallamas::QuitaLlama() {
  if (m_hSonidoLlama != -1) ParaSonido(uint32_t(m_hSonidoLlama));
  m_hSonidoLlama = -1;
  if (m_bLlamaEncendida && m_pLlama && g_pMundo) g_pMundo->SacaBichoDeListas(m_pLlama, uint8_t(FL_LISTA_CHOC));
  m_bLlamaEncendida = 0;
}

void AULanzallamas::Apaga() {
  if (m_uEstado == ST_INACTIVO) Desenfunda();
  // With no flame lit there is nothing to put out, and the state is left as it was.
  if (!m_pLanzallamas || !m_bLlamaEncendida) return;
  QuitaLlama();
  // The closing sound comes after QuitaLlama has stopped the continuous one.
  TocaSonidoPlano(kSonidoApagado, VOLUMEN_SONIDO, 0.0f);
  Secuencia("DESENFUNDAR_LANZALLAMAS_F", "DESENF_LANZALL_EN_TIERRA_F", "VENTANA_DESENF_LANZALL_F");
  m_uEstado = ST_PREPARADO;
}

// ---- The tick ----

void AULanzallamas::Run() {
  CAcUsuario::Run();
  if (!m_pBicho || !m_pUsuario) return;
  // Read before the switch, so an animation started in this tick is not judged until the next.
  const int32_t iSecuencia = m_pUsuario->GetEstadoSecuencia();
  switch (m_uEstado) {
    case ST_DESENFUNDANDO:
      if (iSecuencia != CReproductorSecuencia::TERMINADA) break;
      // A pending holster takes precedence over a pending shot.
      if (m_bEnfundarPendiente) {
        Secuencia("ENFUNDAR_LANZALLAMAS", "ENF_LANZALL_EN_TIERRA", "VENTANA_ENF_LANZALL");
        m_uEstado = ST_ENFUNDANDO;
        m_bEnfundarPendiente = 0;
      } else {
        m_uEstado = ST_PREPARADO;
        if (m_bDispararTrasDesenfundar) {
          // Cleared before firing, so that the shot is carried out once.
          m_bDispararTrasDesenfundar = 0;
          Dispara();
        }
      }
      break;
    case ST_ENCARANDO:
      // A turn that failed also ends here, since anything other than still running counts.
      if (m_pUsuario->GetEstadoMovimiento() != GestorMovimiento::EJECUTANDO) m_uEstado = ST_PREPARADO;
      break;
    case ST_ENFUNDANDO:
      if (iSecuencia == CReproductorSecuencia::TERMINADA) {
        // Returns at once, because the action is over and there is nothing left to burn.
        Para(PARA_FIN);
        return;
      }
      break;
    case ST_TERMINANDO_DE_DISPARAR:
      CuentaEncendido();
      // The counter also includes the ticks burned before the release, so a long burst is over at
      // the first check while a short one lasts until the limit is passed.
      if (m_uTicksEncendido <= TICKS_TRAS_SOLTAR) break;
      Apaga();
      m_uTicksEncendido = 0;
      // A holster asked for meanwhile (a new order among them) is carried out now, or the
      // action would never end.
      if (m_bEnfundarPendiente) {
        m_bEnfundarPendiente = 0;
        // Needed because Enfunda, called in ST_TERMINANDO_DE_DISPARAR, would only set the pending
        // mark again.
        m_uEstado = ST_PREPARADO;
        Enfunda();
      }
      break;
    default:
      break;
  }
  if (m_bLlamaEncendida) Quema();
}

// A stop always puts the flame out.
void AULanzallamas::Para(int32_t iModo) {
  if (!m_pBicho || !m_pUsuario) {
    m_uEstado = ST_INACTIVO;
    return;
  }
  // A new order does not cut the weapon off: it is holstered first, and the action stays active
  // until that animation ends and Run calls Para(PARA_FIN).
  if (iModo == PARA_NUEVA_ORDEN) {
    switch (m_uEstado) {
      case ST_DESENFUNDANDO:
      case ST_TERMINANDO_DE_DISPARAR: m_bEnfundarPendiente = 1; return;
      case ST_PREPARADO:
      case ST_ENCARANDO: Enfunda(); return;
      case ST_INACTIVO: return;
      default:
        // Already holstering: the animation is left to play out, and a full stop follows only if
        // it is no longer running.
        if (m_pUsuario->GetEstadoSecuencia() == CReproductorSecuencia::REPRODUCIENDO) return;
        break;
    }
  }
  MarcaContenidoPorTipo(m_pBicho, INFO_ESPECIAL_LANZALLAMAS, false);
  // After an impact the unit's sequence is left alone.
  if (iModo != PARA_IMPACTO) m_pUsuario->ParaSecuencia();
  QuitaLlama();
  m_uEstado = ST_INACTIVO;
  m_bEnfundarPendiente = m_bLlamaEncendida = m_bDispararTrasDesenfundar = 0;
}

void AULanzallamas::RellenaInfo(TInfoAliado* pInfo) {
  if (!pInfo || !m_pBicho) return;
  if (m_pBicho->m_pContenedor) {
    const auto& l = m_pBicho->m_pContenedor->GetLista();
    for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
      const TInfoLanzallamas* i = InfoLanzallamasDe(n->m_Elemento->pBicho);
      // One weapon with fuel is enough to offer the order, whether or not it is drawn.
      if (i && i->iCombustible > 0) {
        PonBitOrden(pInfo, BIT_LANZALLAMAS);
        break;
      }
    }
  }
  // The flags add up: a unit drawing its weapon carries both the active and the drawing flag.
  if (m_uEstado != ST_INACTIVO) pInfo->m_uEstado |= FLAG_ACTIVA;
  if (m_uEstado == ST_DESENFUNDANDO) pInfo->m_uEstado |= FLAG_DESENFUNDANDO;
  if (m_uEstado == ST_ENFUNDANDO) pInfo->m_uEstado |= FLAG_ENFUNDANDO;
}

void AULanzallamas::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  std::string s = "Estado: ";
  s += m_uEstado >= 0 && m_uEstado < NUM_ESTADOS ? kNombresEstadoLanzallamas[m_uEstado] : "DESCONOCIDO";
  s += " ";
  if (const TInfoLanzallamas* i = InfoLanzallamasDe(m_pLanzallamas)) {
    char sz[96];
    std::snprintf(sz, sizeof sz, "\nCombustible = %i\n\nTiempo Encendido = %i\n", int(i->iCombustible),
                  int(m_uTicksEncendido));
    s += sz;
  }
  pTraza->AddEntry("AcUsuario: ", "AU_LANZALLAMAS", s.c_str());
}

// Saves or loads the fields in one fixed order, with 0 for success. The trigger is not in the
// stream and is rebuilt at the end of loading.
int32_t AULanzallamas::grabacargaDatos(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) LimpiaMiembros();
  if (CAcUsuario::grabacargaDatos(bGraba, p) != 0) return 1;
  if (!m_bInicializado) return 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(m_uEstado);
  // Short-circuits, so a failed read is not followed by the next unit reference.
  bool bBien = c.Bien() && GrabaCargaBicho(bGraba, &m_pLanzallamas, p) == 0 && GrabaCargaBicho(bGraba, &m_pLlama, p) == 0;
  c.Byte(m_bEnfundarPendiente);
  c.Byte(m_bDispararTrasDesenfundar);
  c.Byte(m_bLlamaEncendida);
  c.I32(m_hSonidoLlama);
  c.I32(m_uTicksEncendido);
  bBien = bBien && c.Bien();
  // Saving ends here; the checks below are for loaded values.
  if (bGraba) return bBien ? 0 : 1;
  // Beyond plain ranges, the fields must agree: an active state needs a weapon and a lit flame
  // needs its unit, since the code that follows depends on them.
  bBien = bBien && m_uEstado >= ST_INACTIVO && m_uEstado < NUM_ESTADOS && m_bEnfundarPendiente <= 1 &&
          m_bDispararTrasDesenfundar <= 1 && m_bLlamaEncendida <= 1 && m_uTicksEncendido >= 0 &&
          (m_uEstado == ST_INACTIVO || m_pLanzallamas) && (!m_bLlamaEncendida || m_pLlama);
  if (!bBien) {
    GLOG("ERR: AULanzallamas: el bloque guardado no es valido\n");
    // A rejected block leaves the action uninitialised as well as empty.
    m_bInicializado = 0;
    LimpiaMiembros();
    return 1;
  }
  // A flame saved while lit is loaded with the trigger held; otherwise the first Quema would put
  // it out.
  m_bGatillo = m_bLlamaEncendida;
  return 0;
}
