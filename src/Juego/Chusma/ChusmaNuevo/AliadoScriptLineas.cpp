// The scripted ally in script mode: its follower hands it one soldier-order line at a time and the
// ally carries it out tick by tick; a line that cannot be carried out is logged and the next one
// follows. Working fields in the saved members: m_au17 holds the wait counter [0], the watch
// duration [1] and the watch pause [2]; m_b13a the final-turn request and m_au13 its angle [0]
// and the lists a ghost left [1]; m_Pos17 and m_p17 the shooting place and target; m_p16 the
// window, m_au18[0] its logical state and m_au18[1] whether a line is under way; m_b20 the
// busy-movement mark; m_u17 the watch's blank shots left and m_b13b its after-firing mark; m_u35
// the posture's sight value (a float's bits) published while posted or watching.
#include <cstring>

#include "Base/Log.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/Motor.h"

namespace {

constexpr int32_t RANGO_MIRA_SCRIPT = 73;
constexpr int32_t MOVILIDAD_VENTANA = 7, FLAGS_VENTANA = 43;
// Lists a ghost is taken out of; the same mask is stored in m_au13[1] to put it back.
constexpr uint8_t LISTAS_FANTASMA = FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC;

}  // namespace

// Starts script mode or takes it up again, leaving whatever state was running before the follower
// is asked for a line.
void CAliadoScript::EjecutaLineasScript() {
  if (m_uModo != MOD_SCRIPT) SetModo(MOD_SCRIPT);
  SalDeEstado();
  m_uEstadoScript = STS_EJECUTANDO_LINEAS_SCRIPT;
  SiguienteLineaScript();
}

// Moves the follower on and starts the line it then points to. With no follower, no script or no
// lines left, the ally becomes idle.
void CAliadoScript::SiguienteLineaScript() {
  CSigueScript* s = m_pSigueScript.get();
  auto independiente = [this] {
    // Cleared so that a later start runs the follower's current line instead of skipping it.
    m_au18[1] = 0;
    PonteQuieto();
  };
  if (!s || !s->TieneScript()) return independiente();
  // The first call finds the mark at 0 and starts the current line; later calls advance first.
  // With lines A and B, the calls start A, then B, then reach the end.
  if (m_au18[1]) s->SiguienteOrden(&m_EstadoScript);
  if (!s->TieneScript() || s->AlFinal()) return independiente();
  m_au18[1] = 1;
  SalDeEstado();
  // Lines that set no state of their own keep this one, and RunScript asks for the next line from
  // it.
  m_uEstadoScript = STS_EJECUTANDO_LINEAS_SCRIPT;
  EmpiezaLinea(s->GetTipoLineaActual());
}

void CAliadoScript::DisparaEnScript(const TDescriptorPos& pos, CBicho* pObjetivo) {
  m_uEstadoScript = STS_DISPARANDO;
  m_Pos17 = pos;
  m_p17 = pObjetivo;
  // At a window without a dummy the weapon is drawn before facing the place; elsewhere the ally
  // faces it first. RunDisparoScript follows both orders.
  const bool bVentana = m_pBicho->m_pGEL && m_pBicho->m_pGEL->EnVentana() && !m_pBicho->m_pDummy;
  if (bVentana) {
    m_uSubEstadoScript = SSTS_DIS_ASOMANDOSE;
    m_Disparador.Desenfunda();
  } else {
    m_uSubEstadoScript = SSTS_DIS_ENCARANDO;
    m_Vigilador.FijaEnPunto(m_Pos17, RANGO_MIRA_SCRIPT);
  }
}

// Reads the line's parameters, sets the script state and gives the first order. RunScript watches
// that order to its end; lines with nothing to wait for call siguiente at once.
void CAliadoScript::EmpiezaLinea(int32_t iTipo) {
  CSigueScript* s = m_pSigueScript.get();
  const int32_t eActual = m_pBicho->m_pGEL ? m_pBicho->m_pGEL->GetEstado() : EL_NORMAL;
  auto siguiente = [this] { PideReanudar(); };
  switch (iTipo) {
    case TL_ESPERAR_TIEMPO:
    case TL_ESPERAR_INFINITO:
      m_uEstadoScript = STS_ESPERANDO;
      // -1 marks the endless wait. A wait of 3 is counted down during three ticks and the script
      // continues on the fourth.
      m_au17[0] = iTipo == TL_ESPERAR_INFINITO ? uint32_t(-1) : uint32_t(s->LeeParamNumero(0));
      SetSinAccion(true);
      return;
    case TL_IRAPOS:
    case TL_IRAPOSP: {
      TDescriptorPos pos{};
      bool bPos = false;
      CPosPredef* pPredef = s->LeeParamPosPredef(0, pos, bPos);
      int32_t e = s->LeeParamEstadoLogico(1);
      // No logical state in the line means that the present one is kept.
      if (e == -1) e = eActual;
      // Running is possible only in the normal logical state; in any other the request is ignored
      // and the ally walks.
      const bool bCorre = s->LeeParamBool(2) && e == EL_NORMAL;
      // Stays 1 if the line gives neither a predefined position nor a place, which skips the line
      // below just like an order that could not start.
      int32_t r = 1;
      if (pPredef) {
        m_uEstadoScript = STS_YENDO_ENGANCHANDOSE_A_POSICION;
        r = m_GestorMovimiento.EngancharPosicion(pPredef, GetVelocidad(bCorre), bCorre ? 1 : 0, e, GetTipoPaso(),
                                                 GetFlagsMovimiento());
      } else if (bPos) {
        m_uEstadoScript = STS_YENDO_A_POSICION;
        m_uSubEstadoScript = SSTS_YAP_YENDO;
        r = m_GestorMovimiento.IrAPunto(pos, GetVelocidad(bCorre), bCorre ? 1 : 0, e, 1, GetTipoPaso(),
                                        GetFlagsMovimiento());
      }
      if (r != 0) siguiente();
      return;
    }
    case TL_ENGANCHA_POSICION: {
      TDescriptorPos pos{};
      bool bPos = false;
      CPosPredef* pPredef = s->LeeParamPosPredef(0, pos, bPos);
      m_uEstadoScript = STS_ENGANCHANDOSE_A_POSICION;
      if (!pPredef || m_GestorMovimiento.EngancharPos(pPredef) != 0) siguiente();
      return;
    }
    case TL_DISPARA_POS: {
      TDescriptorPos pos{};
      if (!s->LeeParamPos(0, pos)) return siguiente();
      return DisparaEnScript(pos, nullptr);
    }
    case TL_DISPARA_MATA: {
      CBicho* b = s->LeeParamBicho(0);
      TDescriptorPos pos{};
      // The unit's place is taken as it is now, and the shot goes there even if the unit moves
      // afterwards.
      if (b) pos = b->m_Pos;
      else if (!s->LeeParamPos(0, pos)) return siguiente();
      return DisparaEnScript(pos, b);
    }
    case TL_SET_ANGULO:
      m_uEstadoScript = STS_ANGULANDOSE;
      m_GestorMovimiento.Girar(s->LeeParamAngulo(0), 0);
      return;
    case TL_PARAPETARSE_ABAJO:
    case TL_PARAPETARSE_LATERAL:
      m_uEstadoScript = STS_CAMBIANDO_DE_ESTADO_LOGICO;
      m_GestorMovimiento.Para();
      m_GestorMovimiento.CambiarPostura(iTipo == TL_PARAPETARSE_ABAJO ? EL_PARAPETADO_ABAJO : EL_PARAPETADO_LATERAL,
                                        nullptr);
      // Makes RunScript let one extra tick pass after the movement manager stops running.
      m_b20 = 1;
      SetSinAccion(false);
      return;
    case TL_SET_ESTADO_LOGICO: {
      const int32_t e = s->LeeParamEstadoLogico(0);
      // Asking for the state already held would change nothing, so the line ends here.
      if (e == -1 || e == eActual) return siguiente();
      m_uEstadoScript = STS_CAMBIANDO_DE_ESTADO_LOGICO;
      m_GestorMovimiento.Para();
      m_GestorMovimiento.CambiarPostura(e, nullptr);
      m_b20 = 1;
      SetSinAccion(false);
      return;
    }
    case TL_USA_RUTA: {
      const char* sz = s->LeeParamCadena(0);
      IIntendencia* pInt = g_pMundo ? g_pMundo->m_pIntendencia : nullptr;
      m_uEstadoScript = STS_SIGUIENDO_RUTA;
      m_GestorMovimiento.SigueRutaConcreta(pInt && sz ? pInt->BuscaRuta(sz) : nullptr);
      return;
    }
    case TL_SE_FANTASMA:
      m_au13[1] = LISTAS_FANTASMA;
      if (g_pMundo) g_pMundo->SacaBichoDeListas(m_pBicho, uint8_t(m_au13[1]));
      return siguiente();
    case TL_NOSEAS_FANTASMA:
      // Only a unit that a ghost line took out is put back, and clearing the mask keeps a second
      // such line from adding it again.
      if (g_pMundo && m_au13[1]) g_pMundo->MeteBichoEnListas(m_pBicho, uint8_t(m_au13[1]));
      m_au13[1] = 0;
      return siguiente();
    case TL_ASOMA_POR_TRANSFER:
    case TL_DEJA_DE_ASOMARTE: return siguiente();
    case TL_SET_EL_VENTANA_LATERAL:
    case TL_SET_EL_VENTANA_ABAJO: {
      m_uEstadoScript = STS_APOSTANDOSE;
      m_uSubEstadoScript = SSTS_APO_YENDO_A_VENTANA;
      m_p16 = s->LeeParamBicho(0);
      m_au18[0] = iTipo == TL_SET_EL_VENTANA_LATERAL ? EL_VENTANA_LATERAL : EL_VENTANA_ABAJO;
      SetSinAccion(true);
      if (!m_p16) return siguiente();
      if (m_GestorMovimiento.IrAPunto(m_p16->m_Pos, GetVelocidad(true), 1, 0, 1, MOVILIDAD_VENTANA, FLAGS_VENTANA) != 0) {
        // The literal is split after \xED because the following letter a is a hexadecimal digit
        // and would be read as part of the escape.
        GLOG("ERR: Un aliado script no encontr\xF3 camino a la ventana a la que ten\xED" "a que ir para apostarse\n");
        siguiente();
      }
      if (Motor* m = m_pBicho->m_pMotor) m->SetApartable(false);
      return;
    }
    case TL_VIGILA_ZONAPOSACT: {
      m_uEstadoScript = STS_VIGILANDO_ZONA;
      SetSinAccion(true);
      // Missing the position or its zone is only logged. The watch still starts, but
      // HayEnemigosEnZona then finds nobody, so it just lasts its time.
      const auto* pPos = dynamic_cast<const CPosPredef*>(m_pBicho->GetPosPredef());
      if (!pPos)
        GLOG("ERR: A %s se la ha mandado vigilar una zona y no est\xE1 enganchado a ninguna posicion.\n",
             m_pBicho->m_szToken);
      else if (!pPos->m_pZonaTarget)
        GLOG("ERR: A %s se le manda vigilar una zona desde la posicion %s que no tiene ZonaTarget.\n",
             m_pBicho->m_szToken, pPos->m_szNombre);
      PonValorVista(true);
      // Ticks of watch: 0 ends it on the first tick, and a negative number never reaches zero, so
      // it does not run out.
      m_au17[1] = uint32_t(s->LeeParamNumero(0));
      m_Vigilador.SetCabezaLibre();
      SetSubVigila(SSTS_VIG_VIGILANDO);
      return;
    }
    case TL_SET_INVISIBLE:
      if (s->LeeParamBool(0)) {
        // The 64 class bits are split over two 32-bit words: bit 40 of m_uClasesVisto is bit 8 of
        // the second one.
        m_pBicho->m_uFlagsVisibilidad[0] &= ~uint32_t(m_uClasesVisto);
        m_pBicho->m_uFlagsVisibilidad[1] &= ~uint32_t(m_uClasesVisto >> 32);
      } else {
        AplicaClases();
      }
      return siguiente();
    default:
      GLOG("ERR: Un Aliado script ha recibido una orden que no tiene contemplada. Bicho: %s  Orden: %d\n",
           m_pBicho->m_szToken, iTipo);
      return siguiente();
  }
}

// Carries a scripted shot through leaning out, facing, firing and holstering, and goes to the next
// line once the weapon is away.
void CAliadoScript::RunDisparoScript() {
  const uint32_t e = m_Disparador.GetEstado();
  switch (m_uSubEstadoScript) {
    case SSTS_DIS_ASOMANDOSE:
      if (e == GestorDisparador::ST_CUMP_DESENFUNDA) {
        m_uSubEstadoScript = SSTS_DIS_ENCARANDO;
        m_Vigilador.FijaEnPunto(m_Pos17, RANGO_MIRA_SCRIPT);
      }
      return;
    case SSTS_DIS_ENCARANDO: {
      const int32_t v = m_Vigilador.GetEstado();
      if (v != 1 && v != 2) return;
      m_uSubEstadoScript = SSTS_DIS_DISPARANDO;
      // A draw that has just begun delays the shot until ST_CUMP_DESENFUNDA is seen in the next
      // step.
      if (!m_Disparador.DesenfundaSiHaceFalta()) m_Disparador.DisparaAPosicionDirecta(m_Pos17);
      return;
    }
    case SSTS_DIS_DISPARANDO:
      if (e == GestorDisparador::ST_CUMP_DESENFUNDA) {
        m_Disparador.DisparaAPosicionDirecta(m_Pos17);
      } else if (e == GestorDisparador::ST_CUMPLIDO) {
        if (m_p17) {
          // A scripted kill: the line's unit loses all its life.
          TImpacto imp;
          imp.InitDeTabla(10);
          const TVector3& v = m_pBicho->m_Pos.vPos;
          // Message and impact are locals passed by address, so they are valid only during the
          // RecibeMensaje call.
          TMensajeImpacto m{m_pBicho, nullptr, &imp, v.x, v.y, v.z, m_pBicho->m_Pos.pSector, 0};
          m_p17->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
        }
        m_uSubEstadoScript = SSTS_DIS_ENFUNDANDO;
        m_Disparador.Enfunda();
      }
      return;
    case SSTS_DIS_ENFUNDANDO:
      if (e == GestorDisparador::ST_CUMP_ENFUNDA) Continua();
      return;
    default: return;
  }
}

// One tick in script mode. An enemy in attack mode comes first; otherwise the state set by
// EmpiezaLinea is checked until its line is done.
void CAliadoScript::RunScript() {
  if (m_Sentidos.Encontrado() && (m_uFlags & FL_MODO_ATAQUE) && m_Sentidos.GetTipo() >= C_SentidosChusma::RES_VISTO &&
      m_Sentidos.GetTipo() <= C_SentidosChusma::RES_TANQUE_OIDO) {
    SeleccionaArmaPara(m_Sentidos.GetTarget().GetBicho());
    // The fight replaces the line. When it ends, Continua asks for the next line, and with
    // m_au18[1] still set the interrupted one is passed over.
    return AtacaBicho(m_Sentidos.GetTarget());
  }
  // First the states that do not ask the movement manager (a waiting script is most ticks).
  switch (m_uEstadoScript) {
    case STS_NULO: return;  // no line to run: the crowd's usual tick
    case STS_EJECUTANDO_LINEAS_SCRIPT: return SiguienteLineaScript();
    case STS_ESPERANDO: {
      int32_t& i = reinterpret_cast<int32_t&>(m_au17[0]);
      if (i == -1) return;
      if (i == 0) return Continua();
      --i;
      return;
    }
    case STS_DISPARANDO: return RunDisparoScript();
    case STS_VIGILANDO_ZONA: return RunVigilaZona();
    default: break;
  }
  const int32_t eMov = m_GestorMovimiento.GetEstado();
  const bool bFin = eMov == GestorMovimiento::CUMPLIDO, bFallo = eMov == GestorMovimiento::FALLADO;
  const char* szToken = m_pBicho->m_szToken;
  switch (m_uEstadoScript) {
    case STS_YENDO_A_POSICION:
      if (!bFin && !bFallo) return;
      // A requested final turn follows the walk, even a failed one. Its own end finds the step
      // changed, so the line then finishes.
      if (m_uSubEstadoScript == SSTS_YAP_YENDO && m_b13a) {
        m_uSubEstadoScript = SSTS_YAP_GIRANDO;
        m_GestorMovimiento.Girar(m_au13[0], 0);
        return;
      }
      return Continua();
    case STS_SIGUIENDO_RUTA:
      if (bFallo) GLOG("ERR: El Gestor de movimiento fall\xF3 en el AliadoScript %s siguiendo Ruta\n", szToken);
      if (bFin || bFallo) Continua();
      return;
    case STS_CAMBIANDO_DE_ESTADO_LOGICO:
      if (m_GestorMovimiento.GetEstado() == GestorMovimiento::EJECUTANDO) return;
      // The first tick with the manager at rest only clears the mark; the line ends on the one
      // after.
      if (m_b20) {
        m_b20 = 0;
        return;
      }
      return Continua();
    case STS_ANGULANDOSE:
      if (bFallo) GLOG("ERR: El Gestor de movimiento fall\xF3 en el AliadoScript %s al angularse\n", szToken);
      if (bFin || bFallo) Continua();
      return;
    case STS_APOSTANDOSE:
      // Three steps: walk to the window, face it, then take the posture kept in m_au18[0]. The
      // line ends when that change is no longer running.
      if (m_uSubEstadoScript == SSTS_APO_YENDO_A_VENTANA) {
        if (bFallo) {
          GLOG("ERR: El Gestor de movimiento fall\xF3 en el AliadoScript %s al ir a ventana\n", szToken);
          return Continua();
        }
        if (!bFin) return;
        m_uSubEstadoScript = SSTS_APO_ENCARANDOSE;
        if (m_p16) m_Vigilador.FijaEnPunto(m_p16->m_Pos, 0);
        if (Motor* m = m_pBicho->m_pMotor) m->SetApartable(false);
      } else if (m_uSubEstadoScript == SSTS_APO_ENCARANDOSE) {
        const int32_t v = m_Vigilador.GetEstado();
        if (v != 1 && v != 2) return;
        m_uSubEstadoScript = SSTS_APO_APOSTANDOSE;
        m_GestorMovimiento.CambiarPostura(int32_t(m_au18[0]), m_p16);
        m_b20 = 1;
        if (Motor* m = m_pBicho->m_pMotor) m->SetApartable(false);
      } else if (m_GestorMovimiento.GetEstado() != GestorMovimiento::EJECUTANDO) {
        Continua();
      }
      return;
    case STS_YENDO_ENGANCHANDOSE_A_POSICION:
    case STS_ENGANCHANDOSE_A_POSICION:
      // Published once the ally is in place, since PonValorVista takes the value of the logical
      // state held at that moment.
      if (bFin) PonValorVista(true);
      if (bFallo)
        GLOG(m_uEstadoScript == STS_YENDO_ENGANCHANDOSE_A_POSICION
                 ? "ERR: El Gestor de movimiento fall\xF3 en el AliadoScript %s al ir a engancharse a una posici\xF3n\n"
                 : "ERR: El Gestor de movimiento fall\xF3 en el AliadoScript %s en Run_STS_ENGANCHANDOSE_A_POSICION()\n",
             szToken);
      if (bFin || bFallo) Continua();
      return;
    default: return;
  }
}

// ---- Watching the zone of the predefined position ----

bool CAliadoScript::HayEnemigosEnZona() const {
  const auto* pPos = dynamic_cast<const CPosPredef*>(m_pBicho->GetPosPredef());
  // Without a position or a target zone the answer is that there are no enemies.
  if (!pPos || !pPos->m_pZonaTarget) return false;
  // The zone counts allies in bit 0 and Germans in bit 1: the other side is the enemy.
  const uint32_t uEnemigos = m_pBicho->m_eBando == ALEMAN ? 1u : 2u;
  return (pPos->m_pZonaTarget->m_uPresencia & uEnemigos) != 0;
}

// Stores the sight value of the present logical state, or zero to withdraw it. It is a snapshot,
// so a later change of state needs another call.
void CAliadoScript::PonValorVista(bool bDelEstado) {
  const int32_t e = m_pBicho && m_pBicho->m_pGEL ? m_pBicho->m_pGEL->GetEstado() : EL_NORMAL;
  const float f = bDelEstado ? GestorEstadosLogicos::GetValorVista(e) : 0.0f;
  // Copies the bits without converting the number: 1.0f is kept as 0x3F800000, and GetValorVista
  // copies them back.
  std::memcpy(&m_u35, &f, sizeof f);
}

float CAliadoScript::GetValorVista() const {
  float f = 0.0f;
  std::memcpy(&f, &m_u35, sizeof f);
  return f;
}

void CAliadoScript::SetSubVigila(uint32_t uSub) {
  m_uSubEstadoScript = uSub;
  // The watcher stands aside for whoever passes.
  if (Motor* m = m_pBicho->m_pMotor) m->SetApartable(true);
}

// A pause between bursts: longer right after firing.
void CAliadoScript::PausaVigila() {
  const uint32_t r = m_Aleatorio.NextRandom();
  // 5 to 15 ticks after firing, otherwise 1 to 5. A random 27 gives 5 + 5 = 10 in the first case
  // and 1 + 2 = 3 in the second.
  m_au17[2] = m_b13b ? 5 + r % 11 : 1 + r % 5;
  SetSubVigila(SSTS_VIG_ESPERANDO);
}

// Alternates looking at the zone, pausing and firing blanks until the duration runs out.
void CAliadoScript::RunVigilaZona() {
  int32_t& iDuracion = reinterpret_cast<int32_t&>(m_au17[1]);
  int32_t& iPausa = reinterpret_cast<int32_t&>(m_au17[2]);
  if (iDuracion > 0) --iDuracion;
  const bool bAcabado = iDuracion == 0;
  // A draw, a shot or a holster under way finishes first.
  if (bAcabado && m_uSubEstadoScript < SSTS_VIG_DESENFUNDANDO) return Continua();
  const uint32_t e = m_Disparador.GetEstado();
  switch (m_uSubEstadoScript) {
    case SSTS_VIG_VIGILANDO:
      if (!HayEnemigosEnZona()) return;
      // Marks that nothing has been fired yet, so the pause before the first burst is the short
      // one.
      m_b13b = 0;
      return PausaVigila();
    case SSTS_VIG_ESPERANDO:
      if (iPausa > 0) --iPausa;
      if (iPausa != 0) return;
      // The zone is looked at again after the pause, as the enemy may have left meanwhile.
      if (!HayEnemigosEnZona()) return SetSubVigila(SSTS_VIG_VIGILANDO);
      m_Disparador.Desenfunda();
      return SetSubVigila(SSTS_VIG_DESENFUNDANDO);
    case SSTS_VIG_DESENFUNDANDO: {
      if (e != GestorDisparador::ST_CUMP_DESENFUNDA) return;
      const bool bRafaga = (m_Aleatorio.NextRandom() & 1u) != 0;
      // Half the time one shot, otherwise one to three, so a single shot comes about two times in
      // three.
      m_u17 = bRafaga ? 1 + m_Aleatorio.NextRandom() % 3 : 1;
      SetSubVigila(SSTS_VIG_DISPARANDO);
      m_Disparador.DisparaFogueo();
      return;
    }
    case SSTS_VIG_DISPARANDO: {
      if (e != GestorDisparador::ST_CUMPLIDO && e != GestorDisparador::ST_FALLADO) return;
      const bool bNormal = !m_pBicho->m_pGEL || m_pBicho->m_pGEL->GetEstado() == EL_NORMAL;
      if (!bAcabado) {
        // The shot just ended is taken off. From 3 the ally has fired once, fires again at 2 and
        // at 1, and stops at 0: three shots in all.
        if (m_u17 > 0) --m_u17;
        if (m_u17 > 0 && HayEnemigosEnZona()) {
          m_Disparador.DisparaFogueo();
          return;
        }
        // In the normal logical state the ally pauses without holstering. In any other posture, or
        // when the time is up, the weapon is put away below.
        if (bNormal) {
          m_b13b = 1;
          return PausaVigila();
        }
      }
      m_Disparador.Enfunda();
      return SetSubVigila(SSTS_VIG_ENFUNDANDO);
    }
    case SSTS_VIG_ENFUNDANDO:
      if (e != GestorDisparador::ST_CUMP_ENFUNDA) return;
      if (!HayEnemigosEnZona()) return SetSubVigila(SSTS_VIG_VIGILANDO);
      // Enemies still in the zone lead to the long pause and another draw, without going back to
      // plain watching.
      m_b13b = 1;
      return PausaVigila();
    default: return;
  }
}
