// The command lines a follower runs as it passes them: variables, logs, reactivity, launches on
// the groups, the place to come back to, notices, events, sounds and group flags.
#include <cstring>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Scripts/ScriptMiembro.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Scripts/TiposLineaScript.h"

namespace {

// Answers null when the holder fails the type check, so callers test the result before reading it.
// The cast itself checks nothing: iTipo has to be the tag that belongs to D.
template <class D>
D* DatoComando(ContenedorDatoScript* c, int32_t iTipo) {
  return CompruebaTipoContenedor(c, iTipo) ? static_cast<D*>(c->GetDato()) : nullptr;
}

const char* CadenaComando(ContenedorDatoScript* c) {
  const auto* d = DatoComando<CDatoCadena>(c, TDS_CADENA);
  return d ? d->m_szTexto : nullptr;
}

// The first four characters, the first in the highest byte; a shorter text ends in zero bytes.
int32_t CodigoCuatroLetras(const char* sz) {
  // Built unsigned so that a high first byte can be shifted up without signed overflow. "ABCD"
  // gives 0x41424344 and "AB" gives 0x41420000.
  uint32_t u = 0;
  bool bFin = !sz;
  for (int32_t i = 0; i < 4; ++i) {
    const uint8_t c = bFin ? 0 : uint8_t(sz[i]);
    // Once the terminator is met no further character is read, so a text shorter than four is not
    // overrun; a null text starts finished and gives 0.
    bFin = bFin || c == 0;
    u = (u << 8) | c;
  }
  return int32_t(u);
}

}  // namespace

// A name other than VOL_BRIEFING, a null one included, takes the allied volume, and without
// preferences the base is 1. A preference of 0.8 with 50 per cent gives 0.4.
float VolumenWavScript(const char* szVolumen, int32_t iPorcentaje) {
  const bool bBriefing = szVolumen && IgualesSinCaso(szVolumen, "VOL_BRIEFING");
  const float v = !g_pPreferencias ? 1.0f : bBriefing ? g_pPreferencias->m_fVolBriefing : g_pPreferencias->m_fVolAllied;
  return v * float(iPorcentaje) * 0.01f;
}

// Runs line a of the current script, which must be set. Parameters are evaluated against the
// follower's variables at the moment they are asked for, and a command whose required parameters
// are missing or of another type is passed without effect.
void CSigueScriptMiembro::EjecutaComando(int32_t a) {
  const CScriptMiembro& s = *m_d.pScript;
  auto P = [&](int32_t k) { return ParametroLinea(a, k); };
  switch (s.GetTipoLinea(a)) {
    case TL_SETVAR: {
      // Read from the line's own record: the commonest command, run at every pass.
      const TLineaScript* l = s.GetLinea(a);
      ContenedorDatoScript* pValor = l ? CScriptMiembro::ParametroDe(*l, 1, m_pVariables.get()) : nullptr;
      // The target is taken as the parameter itself, not as its evaluated value, because the
      // assignment has to reach what the parameter names. A simple script has no block, so nothing
      // is assigned there.
      ParScript* pVar = l && l->pBloque && l->pBloque->GetNum() > 0 ? l->pBloque->m_Params[0].get() : nullptr;
      if (pVar && pValor) pVar->Asigna(*pValor, m_pVariables.get());
      break;
    }
    case TL_ADDVAR:
      if (ContenedorDatoScript *pVar = P(0), *pValor = P(1); pVar && pValor) pVar->Suma(*pValor);
      break;
    case TL_GLOGVAR: {
      ContenedorDatoScript* pTexto = P(1);
      ContenedorDatoScript* pVar = P(0);
      if (!CompruebaTipoContenedor(pTexto, TDS_CADENA) || !pVar) break;
      char sz[512];
      pTexto->Texto(sz, sizeof sz);
      pVar->GLOG(sz);
      break;
    }
    case TL_GLOG:
      if (const char* sz = CadenaComando(P(0)))
        GLOG("INF: %s Script:%s Grupo:%s  Bicho:%s  Linea:%d\n", sz, s.GetNombre(), s.NombreGrupo(),
             m_Miembro.m_szNombre, a);
      break;
    case TL_ACTIVA_FLAGS:
    case TL_DESACTIVA_FLAGS:
      // Only the follower's own flags change, never the script shared by other units; the next
      // launch sets them again from its script. With flags 3, deactivating 1 leaves 2.
      if (const auto* f = DatoComando<CDatoFlagsReact>(P(0), TDS_FLAGSREACT)) {
        if (s.GetTipoLinea(a) == TL_ACTIVA_FLAGS)
          m_d.uFlagsReactividad |= f->m_uFlags;
        else
          m_d.uFlagsReactividad &= ~f->m_uFlags;
      }
      break;
    case TL_BREAKPOINT: break;
    case TL_LANZAR_SCRIPT:
    case TL_LANZAR_SCRIPT_NOMBRE: {
      GestorGruposScript* g = GestorGruposScript::Actual();
      GrupoScript* pGrupo = nullptr;
      int32_t iScript = -1;
      if (s.GetTipoLinea(a) == TL_LANZAR_SCRIPT) {
        const auto* n = DatoComando<CDatoNumero>(P(0), TDS_NUMERO);
        const auto* k = DatoComando<CDatoNumero>(P(1), TDS_NUMERO);
        pGrupo = g && n ? g->GetGrupo(n->m_iValor) : nullptr;
        // An unreadable number becomes -1, as does a missing name below, and the GetScript check
        // then decides whether the launch is dropped.
        iScript = k ? k->m_iValor : -1;
      } else {
        const char* szGrupo = CadenaComando(P(0));
        const char* szScript = CadenaComando(P(1));
        pGrupo = g && szGrupo ? g->BuscaGrupo(szGrupo, nullptr) : nullptr;
        iScript = pGrupo && szScript ? pGrupo->BuscaIndiceScript(szScript) : -1;
      }
      if (!pGrupo) break;
      // A launch of a script the group does not have would never start: it is not queued.
      if (!pGrupo->GetScript(iScript)) {
        GLOG("ERR: el script: %s del grupo: %s lanza el script %d, que no tiene el grupo: %s\n", s.GetNombre(),
             s.NombreGrupo(), iScript, pGrupo->GetNombre());
        break;
      }
      TLanzamientoPendiente l;
      l.iScript = iScript;
      // Member and keep-previous flag are optional: without the first the launch keeps its default
      // member, without the second the previous script is not kept.
      if (const auto* m = DatoComando<CDatoMiembro>(P(2), TDS_MIEMBRO)) l.miembro.CopiaBasica(m->m_Ref);
      const auto* b = DatoComando<CDatoBool>(P(3), TDS_BOOL);
      l.bMantenerAnterior = b && b->m_bValor ? 1 : 0;
      l.pParametros = std::make_unique<ContenedorDatoScript>();
      l.pParametros->CreaTipo(TDS_MULTITIPO);
      // Nothing starts here: the launch, with the parameter holder it owns, is handed over to the
      // group's queue.
      pGrupo->EncolaLanzamiento(std::move(l));
      break;
    }
    case TL_SET_ETIQ_RECONTINUAR:
      if (const auto* e = DatoComando<CDatoEtiqueta>(P(0), TDS_ETIQUETA)) PonEtiqRecontinuar(e->m_iLinea);
      // From here the script decides its resume line, so both automatic updates of it stop. The
      // resume position goes on following position orders.
      m_d.bActLinRecontTrasPos = m_d.bActLinRecontCadaLin = 0;
      break;
    case TL_SET_POS_RECONTINUAR:
      if (const auto* p = DatoComando<CDatoPosPredef>(P(0), TDS_POSPREDEF)) PonPosRecontinuar(p->m_pPos);
      // bActLinRecontTrasPos is left alone, so a later position order can still move the resume
      // line even though the position is now fixed.
      m_d.bActPosRecont = m_d.bActLinRecontCadaLin = 0;
      break;
    case TL_QUITA_POS_RECONTINUAR: m_d.pPosRecont = nullptr; break;
    case TL_ACTUALIZAR_POS_RECONTINUAR:
      if (const auto* b = DatoComando<CDatoBool>(P(0), TDS_BOOL)) m_d.bActPosRecont = b->m_bValor ? 1 : 0;
      break;
    case TL_NOTIFICA_APLICACION: {
      const char* sz = CadenaComando(P(0));
      if (!sz) break;
      if (g_ServiciosMision.fnNotificaMensaje) g_ServiciosMision.fnNotificaMensaje(sz);
      if (const auto* b = DatoComando<CDatoBool>(P(1), TDS_BOOL); b && b->m_bValor)
        GLOG("INF: SCRIPT NOTIFICA_APLICACION: %s\n", sz);
      break;
    }
    case TL_LANZA_EVENTO:
      // Only four characters travel, so names that differ later are the same event: ALARMA and
      // ALARGA both send ALAR.
      if (const char* sz = CadenaComando(P(0)); sz && g_pMundo && g_pMundo->m_pIntendencia)
        g_pMundo->m_pIntendencia->LanzaEvento(CodigoCuatroLetras(sz));
      break;
    case TL_LANZA_WAV_STREAM: {
      const char* szWav = CadenaComando(P(0));
      const char* szVolumen = CadenaComando(P(1));
      const auto* n = DatoComando<CDatoNumero>(P(2), TDS_NUMERO);
      // The volume name may be missing, the sound and the percentage may not.
      if (!szWav || !n) break;
      PlayWav(szWav, VolumenWavScript(szVolumen, n->m_iValor));
      break;
    }
    case TL_ACTIVA_FLAGS_GRUPO:
      if (const char* sz = CadenaComando(P(0)); sz && s.m_pGrupo) s.m_pGrupo->ActivaFlags(s.m_pGrupo->GetMascaraFlagConfigurable(sz));
      break;
    default: break;
  }
}
