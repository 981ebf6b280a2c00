/*
 * Makes a squad member carry out a script line by line. Lanza hands the request to the script
 * follower and starts its first line; after that, each Run polls the current state and moves on
 * when it is fulfilled. EjecutaLinea turns a line into parameters and a state, and SetEstado
 * starts the matching movement, motor order or animation. A line may need two steps, the second
 * waiting in m_eEstadoPendiente. Init must precede Liga, and both must precede Lanza for the
 * script to act on a unit.
 */
#include "Juego/Manejables/UsuarioScript.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Geometria/AgarrePoste.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Utils/GrabaCarga.h"

namespace {

using GM = GestorMovimiento;
constexpr uint32_t kVisAliado = 1u << 1;
constexpr int32_t kNormal = 0;    // EL_NORMAL
constexpr int32_t kAgachado = 5;  // EL_AGACHADO

}  // namespace

CUsuarioScript::CUsuarioScript() = default;
CUsuarioScript::~CUsuarioScript() = default;

// Termina runs first, so that a second Init starts from scratch. With no factory, or one that
// yields null, the object stays uninitialised and 1 is returned. The new follower has no member
// yet, so Liga is needed after each Init.
int32_t CUsuarioScript::Init(const CMsb* /*pNodo*/) {
  Termina();
  m_pSigueScript.reset(g_ServiciosUnidades.fnCreaSigueScript ? g_ServiciosUnidades.fnCreaSigueScript() : nullptr);
  if (!m_pSigueScript) return 1;
  m_bInicializado = 1;
  return 0;
}

void CUsuarioScript::Termina() {
  if (m_pSigueScript) m_pSigueScript->QuitaMiembro();
  m_pSigueScript.reset();
  m_bInicializado = 0;
  m_eEstado = m_eEstadoPendiente = NINGUNO;
  m_bLineaEmpezada = m_bLineaHecha = 0;
}

int32_t CUsuarioScript::Liga(CBicho* pBicho, CComporUsuario* pComportamiento) {
  if (!m_pSigueScript || !pBicho) return 1;
  m_pSigueScript->SetMiembro(pBicho);
  m_pBicho = pBicho;
  m_pUsuario = pComportamiento;
  return 0;
}

void CUsuarioScript::Lanza(TPeticionScript* pPeticion) {
  if (!m_pSigueScript) return;
  m_pSigueScript->Lanza(pPeticion, &m_EstadoScript);
  // Cleared so that SiguienteLinea runs the script's current line as it stands instead of stepping
  // past it; that line starts within this call, not on the next Run.
  m_bLineaEmpezada = 0;
  SiguienteLinea();
}

void CUsuarioScript::Para() {
  if (m_eEstado != NINGUNO) m_eEstado = NINGUNO;
}

// ---- Lines ----

void CUsuarioScript::SiguienteLinea() {
  if (m_pUsuario) m_pUsuario->ParaMovimiento();
  m_bLineaHecha = 0;
  if (!m_pSigueScript || !m_pSigueScript->TieneScript()) {
    m_eEstado = NINGUNO;
    return;
  }
  if (m_bLineaEmpezada) m_pSigueScript->SiguienteOrden(&m_EstadoScript);
  if (m_pSigueScript->AlFinal() || !m_pSigueScript->TieneScript())
    m_eEstado = NINGUNO;
  else
    EjecutaLinea(m_pSigueScript->GetTipoLineaActual());
  m_bLineaEmpezada = 1;
}

// A line ends up in one of three ways: a state that Run will poll, m_bLineaHecha for a line
// finished at once, or NINGUNO after a refused start, which halts the script. Finished lines do
// not call SiguienteLinea themselves, so a series of instant lines takes one Run each instead of
// recursing.
void CUsuarioScript::EjecutaLinea(int32_t iTipo) {
  CSigueScript& s = *m_pSigueScript;
  const char* szToken = m_pBicho ? m_pBicho->m_szToken : "";
  switch (iTipo) {
    case TL_ESPERAR_TIEMPO:
      m_iEspera = s.LeeParamNumero(0);
      m_bEsperaInfinita = 0;
      m_eEstado = ESPERANDO;
      return;
    case TL_ESPERAR_INFINITO:
      // The flag is what keeps the wait open; -1 by itself would pass Run's countdown test at
      // once.
      m_iEspera = -1;
      m_bEsperaInfinita = 1;
      m_eEstado = ESPERANDO;
      return;
    case TL_IRAPOS:
    case TL_IRAPOSP: {
      bool bPos = false;
      m_pPosPredef = nullptr;
      if (iTipo == TL_IRAPOS)
        s.LeeParamPos(0, m_Pos);
      else
        m_pPosPredef = s.LeeParamPosPredef(0, m_Pos, bPos);
      int32_t e = s.LeeParamEstadoLogico(1);
      m_bCorrer = s.LeeParamBool(2) ? 1 : 0;
      // -1 keeps the member's current posture, unless that is neither 0 nor 5: 5 stays 5, but 3 is
      // logged and becomes 0.
      if (e == -1) e = EstadoLogicoDe(m_pBicho);
      if (e != kNormal && e != kAgachado) {
        GLOG("Intentando cambiar aliado a estado l\xF3gico diferente de NORMAL o AGACHADO en Scripting\n");
        e = kNormal;
      }
      m_iEstadoLogico = e;
      // The posture change comes first and the walk waits as the pending state, which Sigue starts
      // once the change is fulfilled. With a predefined place the member hooks onto it; otherwise
      // it goes to m_Pos.
      m_eEstadoPendiente = m_pPosPredef ? YENDO_Y_ENGANCHANDO_POSICION : YENDO_A_POSICION;
      if (SetEstado(CAMBIANDO_ESTADO_LOGICO) != 0) m_eEstado = NINGUNO;
      return;
    }
    case TL_ENGANCHA_POSICION: {
      bool bPos = false;
      m_pPosPredef = s.LeeParamPosPredef(0, m_Pos, bPos);
      if (SetEstado(YENDO_Y_ENGANCHANDO_POSICION) != 0) m_eEstado = NINGUNO;
      return;
    }
    case TL_SET_ANGULO:
      m_aAngulo = s.LeeParamAngulo(0);
      if (SetEstado(GIRANDO) != 0) m_eEstado = NINGUNO;
      return;
    case TL_SET_ESTADO_LOGICO: {
      const int32_t e = s.LeeParamEstadoLogico(0);
      if (e == -1 || e == EstadoLogicoDe(m_pBicho)) {
        m_bLineaHecha = 1;
        return;
      }
      if (e != kNormal && e != kAgachado)
        GLOG("ERR: Intentando cambiar aliado a estado l\xF3gico diferente de NORMAL o AGACHADO en Scripting\n");
      m_iEstadoLogico = e;
      if (SetEstado(CAMBIANDO_ESTADO_LOGICO) != 0) m_eEstado = NINGUNO;
      return;
    }
    case TL_USA_RUTA: {
      const char* szRuta = s.LeeParamCadena(0);
      IIntendencia* pInt = g_pMundo ? g_pMundo->m_pIntendencia : nullptr;
      m_pRuta = pInt && szRuta ? pInt->BuscaRuta(szRuta) : nullptr;
      if (SetEstado(USANDO_RUTA) != 0) m_eEstado = NINGUNO;
      return;
    }
    case TL_PON_ANIMSECUENCIA: {
      const char* szNombre = s.LeeParamCadena(0);
      const int32_t i = szNombre ? FindGlobalSequence(szNombre, true) : -1;
      if (i < 0) {
        GLOG("ERR: El Aliado %s ha recibido la orden de lanzar la animaci\xF3n no reconocida %s.\n", szToken,
             szNombre ? szNombre : "");
        m_bLineaHecha = 1;
        return;
      }
      m_iSecuencia = i;
      m_bRepetir = s.LeeParamBool(1) ? 1 : 0;
      SetEstado(SECUENCIA_ANIMACION);
      return;
    }
    case TL_TELEPORT: {
      TDescriptorPos pos = {{0.0f, 0.0f, 0.0f}, nullptr};
      // The sector is needed because the scenario index comes from it; without one the member
      // stays put and the line still counts as done. The angle is kept.
      if (m_pBicho && s.LeeParamPos(0, pos) && pos.pSector)
        m_pBicho->Teleporta(pos.vPos, m_pBicho->m_aAngulo, pos.pSector->GetIndiceEscenario(), pos.pSector);
      m_bLineaHecha = 1;
      return;
    }
    case TL_SET_INVISIBLE:
      if (m_pBicho) {
        // Invisible means bit 1 cleared in the first visibility word: 6 becomes 4, and a false
        // parameter sets the bit again.
        if (s.LeeParamBool(0))
          m_pBicho->m_uFlagsVisibilidad[0] &= ~kVisAliado;
        else
          m_pBicho->m_uFlagsVisibilidad[0] |= kVisAliado;
      }
      m_bLineaHecha = 1;
      return;
    case TL_ENGANCHA_POSTE:
      // Remembered for later climb and descend lines, which name no post of their own and so need
      // this line before them.
      m_pPoste = s.LeeParamBicho(0);
      SetEstado(YENDO_A_POSTE);
      return;
    case TL_BAJA_DE_POSTE:
      SetEstado(BAJANDO_POSTE);
      return;
    case TL_SUBE_POSTE:
      SetEstado(SUBIENDO_POSTE);
      return;
    default:
      // A line the squad member cannot carry out is passed over, so that the script goes on.
      GLOG("ERR: El Aliado %s ha recibido la orden %s sin tenerla contemplada.\n", szToken, NombreLineaScript(iTipo));
      m_bLineaHecha = 1;
      return;
  }
}

// ---- States ----

int32_t CUsuarioScript::SetEstado(int32_t e) {
  if (m_pUsuario) m_pUsuario->ParaMovimiento();
  GestorMovimiento* pGestor = m_pUsuario ? m_pUsuario->GetGestorMovimiento() : nullptr;
  Motor* pMotor = m_pBicho ? m_pBicho->m_pMotor : nullptr;
  // CambiaPostura and Gira answer with a flag word; only the F_FALLADO bit counts as a refusal.
  const auto Rechazado = [](uint32_t uFlags) { return (uFlags & GM::F_FALLADO) != 0; };
  switch (e) {
    case NINGUNO:
    case ESPERANDO:
      break;
    case YENDO_A_POSICION:
      if (!m_pUsuario || m_pUsuario->IrAPunto(m_Pos, m_bCorrer != 0) != 0) return 1;
      break;
    case YENDO_Y_ENGANCHANDO_POSICION: {
      if (m_pPosPredef && m_pPosPredef->m_iEstadoLogico != kNormal && m_pPosPredef->m_iEstadoLogico != kAgachado)
        GLOG("ERR:Enviando Aliado a enganchar posicion con estado l\xF3gico diferente de NORMAL y AGACHADO\n");
      if (!pGestor || !m_pPosPredef) return 1;
      // m_pUsuario needs no test here: pGestor is null whenever m_pUsuario is, and that case has
      // just returned.
      const bool bCorre = m_pUsuario->PuedeCorrer(m_bCorrer != 0);
      if (pGestor->EngancharPosicion(m_pPosPredef, m_pUsuario->GetVelocidad(bCorre), bCorre ? 1 : 0,
                                     m_pPosPredef->m_iEstadoLogico, m_pUsuario->GetMedio(),
                                     m_pUsuario->GetFlagsMovimiento(bCorre)) != 0)
        return 1;
      break;
    }
    case USANDO_RUTA:
      if (!pGestor || !m_pRuta || pGestor->SetRuta(m_pRuta) != 0 || pGestor->SiguePatrullaje() != 0) return 1;
      break;
    case CAMBIANDO_ESTADO_LOGICO:
      if (!m_pUsuario || Rechazado(m_pUsuario->CambiaPostura(m_iEstadoLogico))) return 1;
      break;
    case GIRANDO:
      if (!m_pUsuario || Rechazado(m_pUsuario->Gira(m_aAngulo))) return 1;
      break;
    case SECUENCIA_ANIMACION:
      m_iFrames = m_pBicho ? m_pBicho->Anim_GetNumFrames(m_iSecuencia) : 0;
      if (m_pUsuario) m_pUsuario->LanzaSecuencia(m_iSecuencia);
      break;
    case SUBIENDO_POSTE:
    case BAJANDO_POSTE:
      if (!m_pPoste) {
        GLOG(e == SUBIENDO_POSTE
                 ? "ERR: Script de Usuario - Encontrada orden SUBIR A POSTE sin haber enganchado poste.\n"
                 : "ERR: Script de Usuario - Encontrada orden BAJAR A POSTE sin haber enganchado poste.\n");
      } else if (pMotor) {
        if (e == SUBIENDO_POSTE)
          pMotor->SubePoste(0);
        else
          pMotor->BajaPoste();
      }
      break;
    case YENDO_A_POSTE: {
      TDescriptorPos agarre = {{0.0f, 0.0f, 0.0f}, nullptr};
      m_eEstadoPendiente = AGARRANDO_POSTE;
      if (!m_pUsuario || !PosAgarrePoste(m_pPoste, &agarre) || m_pUsuario->IrAPunto(agarre, m_bCorrer != 0) != 0)
        return 1;
      break;
    }
    case AGARRANDO_POSTE:
      if (pMotor && m_pPoste) pMotor->TrepaPorPoste(m_pPoste, 0);
      break;
    default:
      m_eEstado = NINGUNO;
      return 1;
  }
  m_eEstado = e;
  return 0;
}

// A step that succeeded: the pending state, or the next line.
void CUsuarioScript::Sigue() {
  if (m_eEstadoPendiente != NINGUNO) {
    const int32_t e = m_eEstadoPendiente;
    // Cleared before the start, so that the next success goes on to the next line instead of
    // repeating this step. A TL_IRAPOS line thus runs CAMBIANDO_ESTADO_LOGICO, then
    // YENDO_A_POSICION, then SiguienteLinea.
    m_eEstadoPendiente = NINGUNO;
    if (SetEstado(e) != 0) m_eEstado = NINGUNO;
    return;
  }
  SiguienteLinea();
}

void CUsuarioScript::Run() {
  // Tested before the state, since an instant line leaves m_eEstado as it found it.
  if (m_bLineaHecha) return SiguienteLinea();
  switch (m_eEstado) {
    case NINGUNO:
      return;
    case ESPERANDO:
      // Counts Run calls: a wait of 3 ends on the third, and 0, 1 or a negative value on the
      // first. The infinite flag is tested first, so nothing is counted down then.
      if (!m_bEsperaInfinita && m_iEspera-- <= 1) SiguienteLinea();
      return;
    case SECUENCIA_ANIMACION:
      // The same count as the wait: 3 frames end on the third call. When repeating, SetEstado
      // reloads the count and launches the sequence again, so the line never ends by itself.
      if (m_iFrames-- > 1) return;
      if (m_bRepetir)
        SetEstado(SECUENCIA_ANIMACION);
      else
        SiguienteLinea();
      return;
    case SUBIENDO_POSTE:
    case BAJANDO_POSTE:
    case AGARRANDO_POSTE: {
      // Post states are followed through the motor's order, not the movement manager; a member
      // without a motor counts as failed. Any other answer means the order is still under way.
      const int32_t i = m_pBicho && m_pBicho->m_pMotor ? m_pBicho->m_pMotor->GetEstadoOrden() : Motor::FALLADO;
      if (i == Motor::CUMPLIDO) return Sigue();
      if (i == Motor::FALLADO) m_eEstado = NINGUNO;
      return;
    }
    default:
      if (m_eEstado < 0 || m_eEstado >= NUM_ESTADOS) {
        m_eEstado = NINGUNO;
        return;
      }
      {
        // Walks, routes, postures and turns all end through the movement state. Without a
        // behaviour the step counts as failed and the script stops.
        const int32_t i = m_pUsuario ? m_pUsuario->GetEstadoMovimiento() : GM::FALLADO;
        if (i == GM::CUMPLIDO) return Sigue();
        if (i == GM::FALLADO) m_eEstado = NINGUNO;
      }
      return;
  }
}

// ---- Panel ----

const char* CUsuarioScript::NombreEstado(int32_t e) {
  static const char* const kNombres[] = {"NINGUNO", "ESPERANDO", "YENDO A POSICION", "YENDO Y ENGANCHANDO POSICION",
                                         "USANDO RUTA", "CAMBIANDO ESTADO LOGICO", "GIRANDO", "SECUENCIA ANIMACION"};
  return e >= 0 && e < int32_t(std::size(kNombres)) ? kNombres[e] : "ERROR!! AVISAD A LA CABALLERIA!!";
}

void CUsuarioScript::InfoEstado(char* sz, size_t n) const {
  // Emptied first, because some branches write nothing; n must be at least 1.
  sz[0] = '\0';
  switch (m_eEstado) {
    case NINGUNO:
    case SECUENCIA_ANIMACION:
      return;
    case ESPERANDO:
      std::snprintf(sz, n, "Esperando Infinito :%s\nEsperando Segundos : %d", m_bEsperaInfinita ? "SI" : "NO", m_iEspera);
      return;
    case YENDO_A_POSICION: {
      const char* szEsc = g_pMundo && m_pBicho ? g_pMundo->GetNombreEscenario(m_pBicho->m_iEscenario) : nullptr;
      std::snprintf(sz, n, "PosMundo : (%f,%f,%f)\nEscenario : %s\n", double(m_Pos.vPos.x), double(m_Pos.vPos.y),
                    double(m_Pos.vPos.z), szEsc ? szEsc : "");
      return;
    }
    case YENDO_Y_ENGANCHANDO_POSICION:
      if (m_pPosPredef)
        std::snprintf(sz, n, "Posicion a Enganchar : %s\nSe encuentra en Posmundo : (%f,%f,%f)\n",
                      m_pPosPredef->m_szNombre, double(m_pPosPredef->m_Pos.vPos.x), double(m_pPosPredef->m_Pos.vPos.y),
                      double(m_pPosPredef->m_Pos.vPos.z));
      return;
    case USANDO_RUTA: {
      IRutasGrabacarga* pRutas = g_ServiciosGrabacarga.pRutas;
      const char* szRuta = pRutas && m_pRuta ? pRutas->NombreRuta(m_pRuta) : nullptr;
      std::snprintf(sz, n, "Nombre Ruta : %s\n", szRuta ? szRuta : "");
      return;
    }
    case CAMBIANDO_ESTADO_LOGICO:
      std::snprintf(sz, n, "Cambiando a Estado : %s", m_iEstadoLogico != kNormal ? "AGACHADO" : "EL_NORMAL");
      return;
    case GIRANDO:
      // A full turn is 2^32 units, so 1073741824 gives 90 degrees.
      std::snprintf(sz, n, "Girando a %f grados.", double(m_aAngulo) * 360.0 / 4294967296.0);
      return;
    default:
      std::snprintf(sz, n, "%s", "ERROR!! AVISAD A LA CABALLERIA!!");
      return;
  }
}

void CUsuarioScript::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  // sz has room for both inner texts at full length, 255 and 1023 characters, plus the labels and
  // state names.
  char szEstado[256], szSigue[1024], sz[1600];
  InfoEstado(szEstado, sizeof szEstado);
  szSigue[0] = '\0';
  if (m_pSigueScript) m_pSigueScript->DebugInfo(szSigue, sizeof szSigue);
  std::snprintf(sz, sizeof sz,
                "   Estado Script Principal : %s\n   Estado Script Secundario%s\n   Info del Est.Script Actual : %s\n"
                "   Info del Sigue Script : %s\n",
                NombreEstado(m_eEstado), NombreEstado(m_eEstadoPendiente), szEstado, szSigue);
  pTraza->AddEntry("USUARIOSCRIPT : ", "GENERAL", sz);
}
