/*
 * Decides which music plays and starts, stops and swaps its stream through the function table
 * g_ServiciosMision. Init reads the music list and resolves each scenario to an index in it, so
 * Run can pick a music by scenario number without comparing names. The control methods share the
 * current index, the stream id and the state; an index with stream 0 is a music that is wanted but
 * silent. Init leaves the state stopped, and Run, TocaMusica and the switch do nothing until
 * Rearma or a load changes it.
 */
#include "Juego/Mision/GestorMusicaJuego.h"

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineSonido/ServiciosSonido.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr const char* kSinGestor =
    "NO HAY GESTOR DE ESCENARIOS. PROBABLEMENTE HA HABIDO UN ERROR EN LA INICIALIZACION DEL MUNDO\n"
    "ESTE ERROR NO ES CULPA DEL GESTOR MUSICA JUEGO. SINO DE LA GENTE QUE NO AVISA DE LOS ERRORES EN\n"
    "EL INIT EN TODA LA INICIALIZACION DEL MUNDO Y LUEGO HAY QUE PERDER EL TIEMPO DEPURANDO PARA VER DONDE\n"
    "FALLA LA CARGA. COMO SE NOTA QUE NO SON ELLOS LOS QUE TIENEN QUE COMFIGURAR COSAS DE OTROS Y QUE NUNCA SABES\n"
    "DONDE HAN FALLADO\n";

bool MusicaEncendida() { return !g_pPreferencias || g_pPreferencias->m_bMusicaJuego; }
float VolumenMusica() { return g_pPreferencias ? g_pPreferencias->m_fVolMusicaJuego : 1.0f; }

}  // namespace

// Compares without regard to case and returns the first match, so of two entries with the same
// name the later one is never found. A null name gives IDL_NINGUNA_MUSICA.
int32_t GestorMusicaJuego::Busca(const char* szNombre) const {
  if (!szNombre) return IDL_NINGUNA_MUSICA;
  for (size_t i = 0; i < m_Musicas.size(); ++i)
    if (IgualesSinCaso(m_Musicas[i].szNombre, szNombre)) return static_cast<int32_t>(i);
  return IDL_NINGUNA_MUSICA;
}

// Success is judged by a nonzero stream id alone: an index outside the list, an unset player
// function and a refused start all end in the branch that forgets index and stream. An earlier
// stream is not stopped here, so callers run ParaStream first or check that m_uStream is 0.
void GestorMusicaJuego::Toca(int32_t i) {
  uint32_t uId = 0;
  if (i != IDL_NINGUNA_MUSICA && i >= 0 && static_cast<size_t>(i) < m_Musicas.size() && g_ServiciosMision.fnTocaWav)
    uId = g_ServiciosMision.fnTocaWav(m_Musicas[static_cast<size_t>(i)].szFichero, VolumenMusica());
  if (uId != 0) {
    m_iMusicaActual = i;
    m_uStream = uId;
    return;
  }
  GLOG("ERR: se ha intentado tocar la m\xFAsica n\xFAmero: %d, que no existe o algo\n", i);
  m_iMusicaActual = IDL_NINGUNA_MUSICA;
  m_uStream = 0;
}

// Leaves m_iMusicaActual alone, which lets AplicaInterruptor start the same music again later.
// Zeroing the id makes a second call harmless.
void GestorMusicaJuego::ParaStream() {
  if (m_uStream != 0 && g_ServiciosMision.fnParaWav) g_ServiciosMision.fnParaWav(m_uStream);
  m_uStream = 0;
}

bool GestorMusicaJuego::LeeMusicas(const CMsb* pMusica, int32_t& iDefecto) {
  bool bBien = true;
  const CMsb* pLista = pMusica->GetTagged("MUSICAS");
  const int32_t n = pLista ? pLista->GetNumIndexed() : 0;
  if (n > 0) {
    m_Musicas.assign(static_cast<size_t>(n), TMusica{});
    for (int32_t i = 0; i < n && bBien; ++i) {
      const CMsb* pMsbMus = pLista->GetIndexed(i);
      if (!pMsbMus || pMsbMus->GetNumIndexed() != 2) {
        g_AssertGlog.Falla("pMsbMus->GetNumIndexed()==2", "GestorMusicaJuego", __LINE__,
                           "una musica debe tener 2 par\xE1metros\n");
        bBien = false;
        break;
      }
      TMusica& m = m_Musicas[static_cast<size_t>(i)];
      pMsbMus->GetIndexed(0)->GetString(m.szFichero, sizeof(m.szFichero));
      pMsbMus->GetIndexed(1)->GetString(m.szNombre, sizeof(m.szNombre));
    }
  }
  const CMsb* pMsbMusicaDefecto = pMusica->GetTagged("MUSICA_POR_DEFECTO");
  if (!pMsbMusicaDefecto) {
    ASSERTGLOG(pMsbMusicaDefecto, "tiene que haber una musica por defecto\n");
    return false;
  }
  if (!bBien) return false;
  char szDefecto[256] = {};
  pMsbMusicaDefecto->GetString(szDefecto, sizeof(szDefecto));
  iDefecto = Busca(szDefecto);
  const int32_t nMusicaDefecto = iDefecto;
  if (nMusicaDefecto == IDL_NINGUNA_MUSICA) {
    ASSERTGLOG(nMusicaDefecto != IDL_NINGUNA_MUSICA,
               "no se ha encontrado la m\xFAsica por defecto entre la lista de m\xFAsicas\n");
    return false;
  }
  return true;
}

bool GestorMusicaJuego::LeeEscenarios(const GestorEscenarios* pEscenarios, int32_t iDefecto) {
  if (!pEscenarios || !pEscenarios->EstaIniciado()) {
    g_AssertGlog.Falla("g_pMundo->GetGestorEscenarios() && g_pMundo->GetGestorEscenarios()->IsOk()", __FILE__,
                       __LINE__, "%s", kSinGestor);
    return false;
  }
  bool bBien = true;
  const int32_t n = pEscenarios->GetNumEscenarios();
  m_TablaEscenarios.assign(static_cast<size_t>(n > 0 ? n : 0), IDL_NINGUNA_MUSICA);
  for (int32_t i = 0; i < n; ++i) {
    const CEscenario* e = pEscenarios->Escenario(i);
    const char* szMusica = e ? e->m_szMusica : "";
    // With musics A and B and default index 1, a scenario without a music gets 1, one naming "a"
    // gets 0, and one naming C gets -1 and fails the read. The loop goes on after a failure so
    // that each bad scenario is logged.
    const int32_t nMusica = szMusica[0] ? Busca(szMusica) : iDefecto;
    m_TablaEscenarios[static_cast<size_t>(i)] = nMusica;
    if (nMusica == IDL_NINGUNA_MUSICA) {
      const char* szNombre = pEscenarios->GetNombre(i);
      ASSERTGLOG(nMusica != IDL_NINGUNA_MUSICA,
                 "el escenario: %s tiene la m\xFAsica: %s que no est\xE1 en el gestor de m\xFAsicas\n",
                 szNombre ? szNombre : "", szMusica);
      bBien = false;
    }
  }
  return bBien;
}

int32_t GestorMusicaJuego::Init(const CMsb* pMusica, const GestorEscenarios* pEscenarios) {
  if (m_bInicializado) Libera();
  m_iMusicaActual = IDL_NINGUNA_MUSICA;
  m_iMusicaFallida = kNingunaFallida;
  m_uStream = 0;
  // Cleared here as well as in Libera, because an Init that failed can leave its lists partly
  // filled with m_bInicializado at 0, and Libera is then not called.
  m_TablaEscenarios.clear();
  m_Musicas.clear();
  m_iEstado = ESTADO_SIN_INICIAR;
  int32_t iDefecto = IDL_NINGUNA_MUSICA;
  bool bBien = true;
  if (pMusica) {
    bBien = LeeMusicas(pMusica, iDefecto);
  } else {
    TMusica m;
    CopiaCortada(m.szFichero, sizeof(m.szFichero), "M_DEFECTO.WAV");
    CopiaCortada(m.szNombre, sizeof(m.szNombre), "DEFECTO");
    m_Musicas.push_back(m);
    iDefecto = 0;
  }
  // Scenarios are resolved only against a list that was read well. With no record the list holds
  // just DEFECTO, so a scenario that names another music makes Init fail.
  if (!pMusica || bBien) bBien = LeeEscenarios(pEscenarios, iDefecto) && bBien;
  if (!pMusica) GLOG("WAR: el gestor de m\xFAsica de juego se ha inicializado sin datos\n");
  m_bInicializado = bBien ? 1 : 0;
  if (bBien) m_iEstado = ESTADO_PARADO;
  return bBien ? 0 : 1;
}

void GestorMusicaJuego::Libera() {
  m_Musicas.clear();
  m_TablaEscenarios.clear();
  m_bInicializado = 0;
}

// Nothing plays while the processor check runs (its mission is played unheard).
void GestorMusicaJuego::Run(int32_t iEscenarioVisor) {
  if (m_iEstado != ESTADO_AUTOMATICO || SEChequeoProcesadorEnCurso()) return;
  if (iEscenarioVisor < 0 || static_cast<size_t>(iEscenarioVisor) >= m_TablaEscenarios.size()) return;
  const int32_t m = m_TablaEscenarios[static_cast<size_t>(iEscenarioVisor)];
  // A music the player could not start (no sound device, a missing file) is not asked for again
  // every frame: once is logged, and the next scenario change tries again.
  if (m == m_iMusicaActual || m == m_iMusicaFallida) return;
  ParaStream();
  // Noted before the switch is tested: with music off, the index stays wanted without a stream, so
  // Run does not come back here each frame and AplicaInterruptor(true) can start it.
  m_iMusicaActual = m;
  m_iMusicaFallida = kNingunaFallida;
  if (!MusicaEncendida()) return;
  Toca(m);
  // Toca has reset the index to -1 by now, so the failed one is kept apart. If music 2 fails,
  // later frames asking for 2 return early; a scenario with music 0 clears the mark, and going
  // back to 2 tries it once more.
  if (m_iMusicaActual == IDL_NINGUNA_MUSICA) m_iMusicaFallida = m;
}

void GestorMusicaJuego::TocaMusica(const char* szNombre) {
  if (m_iEstado != ESTADO_AUTOMATICO && m_iEstado != ESTADO_FORZADO) return;
  const int32_t m = Busca(szNombre);
  ParaStream();
  m_iMusicaActual = m;
  if (MusicaEncendida()) Toca(m);
  if (m_iMusicaActual == IDL_NINGUNA_MUSICA)
    GLOG("ERR: se ha intentado tocar la m\xFAsica: %s, pero o no existe o ha habido alg\xFAn problema\n",
         szNombre ? szNombre : "");
  // Forced even when the start failed. Run then returns at its state test, so a change of scenario
  // no longer changes the music until Para and then Rearma bring the automatic state back.
  if (m_iEstado == ESTADO_AUTOMATICO) m_iEstado = ESTADO_FORZADO;
}

void GestorMusicaJuego::Para() {
  if (m_iEstado != ESTADO_AUTOMATICO && m_iEstado != ESTADO_FORZADO) return;
  ParaStream();
  m_iMusicaActual = IDL_NINGUNA_MUSICA;
  m_iEstado = ESTADO_PARADO;
}

void GestorMusicaJuego::Rearma() {
  if (m_iEstado != ESTADO_PARADO) return;
  m_iEstado = ESTADO_AUTOMATICO;
  m_uStream = 0;
  // With the index at -1, the next Run sees a difference from the table and starts the scenario's
  // music even if it is the one that played before.
  m_iMusicaActual = IDL_NINGUNA_MUSICA;
  m_iMusicaFallida = kNingunaFallida;
}

void GestorMusicaJuego::AplicaInterruptor(bool bEncendida) {
  if (m_iEstado != ESTADO_AUTOMATICO && m_iEstado != ESTADO_FORZADO) return;
  if (!bEncendida) {
    ParaStream();
    return;
  }
  // The stream test keeps a second switch-on from starting another stream over the first.
  if (m_iMusicaActual != IDL_NINGUNA_MUSICA && m_uStream == 0) Toca(m_iMusicaActual);
}

void GestorMusicaJuego::SetVolumen(float fVolumen) {
  if (m_uStream != 0 && g_ServiciosMision.fnVolumenWav) g_ServiciosMision.fnVolumenWav(m_uStream, fVolumen);
}

// Three words: current music (-1 as 0xFFFFFFFF), stream id, state. A loaded stream id names no
// stream of this run (so it becomes 0); a state outside 0..3 reads as stopped.
int32_t GestorMusicaJuego::grabacarga(bool bGrabando, CStreamGrabacarga& stream) {
  uint32_t auPalabras[3] = {static_cast<uint32_t>(m_iMusicaActual), m_uStream, static_cast<uint32_t>(m_iEstado)};
  // Both directions share the loop, which fills the array when loading. A failed read returns
  // before any member is changed.
  for (uint32_t& u : auPalabras)
    if (GrabaCargaCampo(&stream, bGrabando ? 1 : 0, &u, sizeof(u)) != 0) return 1;
  if (bGrabando) return 0;
  m_iMusicaActual = static_cast<int32_t>(auPalabras[0]);
  // The index is checked against the list, so Init must have filled it before a load; otherwise
  // every saved music becomes none.
  if (m_iMusicaActual < IDL_NINGUNA_MUSICA || m_iMusicaActual >= static_cast<int32_t>(m_Musicas.size()))
    m_iMusicaActual = IDL_NINGUNA_MUSICA;
  m_iMusicaFallida = kNingunaFallida;
  m_uStream = 0;
  m_iEstado = auPalabras[2] <= ESTADO_FORZADO ? static_cast<int32_t>(auPalabras[2]) : ESTADO_PARADO;
  return 0;
}
