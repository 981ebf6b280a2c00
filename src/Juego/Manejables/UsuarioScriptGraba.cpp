// The member script's saved forms: the follower alone, and the script's own progress that the
// squad behaviour's record keeps beside it, so that a game saved mid-line resumes that line.
#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Manejables/UsuarioScript.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t CUsuarioScript::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  uint32_t uHay = m_pSigueScript ? 1 : 0;
  if (GrabaCargaCampo(p, bGraba, &uHay, 4) != 0) return 1;
  if (!bGraba) {
    m_pSigueScript.reset();
    if (uHay) {
      m_pSigueScript.reset(g_ServiciosUnidades.fnCreaSigueScript ? g_ServiciosUnidades.fnCreaSigueScript() : nullptr);
      if (!m_pSigueScript) return 1;
    }
  }
  return uHay && m_pSigueScript->grabacarga(bGraba, p) != 0 ? 1 : 0;
}

namespace {

// The predefined position by name (empty: none), found again in the world's position bank; a
// name the bank does not hold refuses the record.
bool GrabaCargaPosPredefNombre(bool bGraba, CPosPredef*& pPos, CStreamGrabacarga* pStream) {
  char sz[TAM_TOKEN] = {};
  if (bGraba && pPos) CopiaCortada(sz, sizeof sz, pPos->m_szNombre);
  if (GrabaCargaToken(bGraba ? 1 : 0, sz, pStream) != 0) return false;
  if (bGraba) return true;
  CBancoPosiciones* pBanco = g_pMundo ? g_pMundo->m_pBancoPosiciones : nullptr;
  pPos = sz[0] && pBanco ? dynamic_cast<CPosPredef*>(pBanco->BuscaLista(sz)) : nullptr;
  if (sz[0] && !pPos) {
    GLOG("ERR: UsuarioScript: no existe la posicion predefinida %s\n", sz);
    return false;
  }
  return true;
}

}  // namespace

int32_t CUsuarioScript::GrabaCargaEstado(bool bGraba, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  c.Byte(m_bInicializado);
  for (int32_t* q : {&m_eEstado, &m_eEstadoPendiente, &m_iEspera, &m_iEstadoLogico, &m_iSecuencia, &m_iFrames})
    c.I32(*q);
  c.U32(m_aAngulo);
  for (uint8_t* q : {&m_bCorrer, &m_bRepetir, &m_bEsperaInfinita, &m_bLineaEmpezada, &m_bLineaHecha}) c.Byte(*q);
  bool bBien = c.Bien() && GrabaCargaPosicion(bGraba, &m_Pos, p) == 0 && GrabaCargaPosPredefNombre(bGraba, m_pPosPredef, p) &&
               GrabaCargaRutaRef(bGraba, &m_pRuta, p) == 0 && GrabaCargaBicho(bGraba, &m_pPoste, p) == 0 &&
               m_EstadoScript.grabacargaCompleto(bGraba, p) == 0;
  if (bGraba) return bBien ? 0 : 1;
  const auto EnTabla = [](int32_t e) { return e >= NINGUNO && e < NUM_ESTADOS; };
  if (bBien && (!EnTabla(m_eEstado) || !EnTabla(m_eEstadoPendiente) || m_iSecuencia < -1)) {
    GLOG("ERR: UsuarioScript: estado guardado %d/%d o secuencia %d fuera de rango\n", m_eEstado, m_eEstadoPendiente,
         m_iSecuencia);
    bBien = false;
  }
  if (bBien) return 0;
  // A refused record leaves the script idle, never half read.
  m_eEstado = m_eEstadoPendiente = NINGUNO;
  m_bLineaEmpezada = m_bLineaHecha = 0;
  m_pPosPredef = nullptr;
  m_pRuta = nullptr;
  m_pPoste = nullptr;
  return 1;
}
