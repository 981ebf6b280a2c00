/*
 * Plays the soldier's shooting sequences and counts their ticks, which the shooter reads to know
 * when holstering has ended. Lanza changes phase by stopping the old one and asking the logical
 * state for the new sequences; Run counts one tick per call, swaps the animation file when the
 * weapon kind changes and passes from firing to aiming. Liga has to give the soldier before any
 * phase can show.
 */
#include "Juego/Armas/GestorAnimDisparador.h"

#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t GestorAnimDisparador::Liga(CBicho* pBicho, const char* szAni) {
  m_bOk = 1;
  m_pBicho = pBicho;
  AniIdentif_Busca(m_Identidad, szAni);
  return 0;
}

void GestorAnimDisparador::Para() {
  // Both counters go to 0, so a phase that finds no sequence has 0 of 0 ticks and counts as
  // finished at once.
  m_uTicksAvanzados = 0;
  m_uTicksTotales = 0;
  if (m_iSecBicho != -1 && m_pBicho) m_pBicho->Anim_Para();
  m_iSecBicho = -1;
  m_uAnimacion = AN_NULA;
}

// Draw, holster and fire sequences from the start; the aim holds the draw's last frame.
void GestorAnimDisparador::PonSecuencias(uint32_t n) {
  const GestorEstadosLogicos* gel = m_pBicho ? m_pBicho->m_pGEL : nullptr;
  if (!gel) return;
  const bool bVentana = gel->EnVentana();
  int32_t s = -1, d = -1;
  switch (n) {
    case AN_DESENFUNDAR:
    case AN_APUNTAR:
      s = gel->GetSecuenciaApuntar();
      // The dummy has a sequence just while the soldier is at a window; -1 leaves it alone.
      d = bVentana ? gel->GetSecuenciaApuntarVentana() : -1;
      break;
    case AN_ENFUNDAR:
      s = gel->GetSecuenciaVolver();
      d = bVentana ? gel->GetSecuenciaVolverVentana() : -1;
      break;
    case AN_DISPARAR:
      s = gel->GetSecuenciaDisparar();
      d = bVentana ? gel->GetSecuenciaDispararVentana() : -1;
      break;
    default: return;
  }
  m_iSecBicho = s;
  if (s != -1) {
    m_uTicksTotales = uint32_t(m_pBicho->Anim_GetNumFrames(s));
    // Frames count from 0, so a draw of 20 frames is held at 19.0. The other phases pass -1.0,
    // which starts them from the beginning.
    const float fInicio = n == AN_APUNTAR ? float(m_uTicksTotales) - 1.0f : -1.0f;
    m_pBicho->Anim_PonSecuencia(s, fInicio, 1.0f);
  }
  m_iSecDummy = d;
  // The dummy at the window takes the same pose: from the start, or held at its own last frame.
  if (d != -1 && m_pBicho->m_pDummy) {
    CDummy* pDummy = m_pBicho->m_pDummy;
    pDummy->Anim_PonSecuencia(d, n == AN_APUNTAR ? float(pDummy->Anim_GetNumFrames(d)) - 1.0f : -1.0f);
  }
  const float fAltura = gel->GetAltura();
  m_pBicho->Anim_SetParametroVisual(fAltura);
}

void GestorAnimDisparador::Lanza(uint32_t n) {
  // Asking for the running phase does nothing, so a caller that wants it restarted must call Para
  // first.
  if (n == m_uAnimacion) return;
  Para();
  PonSecuencias(n);
  m_uAnimacion = n;
}

void GestorAnimDisparador::Run(bool bSeleccionada, int32_t iTipoArma) {
  if (bSeleccionada && iTipoArma != m_Identidad.iTipoArma && m_pBicho) {
    // Kept because Para resets the phase to AN_NULA; Lanza then restarts it with the new file. If
    // nothing was playing, both are AN_NULA and Lanza returns at once.
    const uint32_t uFase = m_uAnimacion;
    Para();
    TAniIdentif nueva = m_Identidad;
    // Changes a copy, so that the file is swapped only if the identity really differs.
    AniIdentif_SetArma(nueva, iTipoArma);
    if (!AniIdentif_Iguales(nueva, m_Identidad)) {
      m_Identidad = nueva;
      if (const char* sz = AniIdentif_GetNombre(m_Identidad))
        m_pBicho->Anim_CambiaAni(sz);
      else
        GLOG("ERR: <GestorAnimDisparador> %s no ha encontrado su animacion correspondiente a su arma y aspecto.\n",
             m_pBicho->m_szToken);
    }
    Lanza(uFase);
  }
  if (m_uAnimacion == AN_NULA) return;
  if (m_uTicksAvanzados < m_uTicksTotales) ++m_uTicksAvanzados;
  // The end of a shot leads into the aim pose. With a 10-frame sequence this happens on the tenth
  // call after the launch.
  if (m_uTicksAvanzados >= m_uTicksTotales && m_uAnimacion == AN_DISPARAR) {
    Para();
    Lanza(AN_APUNTAR);
  }
}

// Drops the soldier without stopping the sequence he is playing; Para does that and needs the link
// still in place.
void GestorAnimDisparador::Limpia() {
  m_bOk = 0;
  m_pBicho = nullptr;
  m_uAnimacion = AN_NULA;
  AniIdentif_Limpia(m_Identidad);
  m_uTicksAvanzados = m_uTicksTotales = 0;
  m_iSecBicho = m_iSecDummy = -1;
}

int32_t GestorAnimDisparador::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) Limpia();
  c.Byte(m_bOk);
  // Loading has already cleared everything, so a 0 byte ends the record with an unlinked object.
  // Any failure clears it too, when saving as well as when loading.
  if (!c.Bien() || m_bOk > 1) return Limpia(), 1;
  if (!m_bOk) return 0;
  if (GrabaCargaBicho(bGraba ? 1 : 0, &m_pBicho, pStream) != 0) return Limpia(), 1;
  c.U32(m_uAnimacion);
  c.U32(m_uTicksAvanzados);
  c.U32(m_uTicksTotales);
  c.I32(m_iSecBicho);
  c.I32(m_iSecDummy);
  for (int32_t* p : {&m_Identidad.iTipoPersonaje, &m_Identidad.iTipoArma, &m_Identidad.iBando,
                     &m_Identidad.iTipoUniforme, &m_Identidad.iNieve})
    c.I32(*p);
  // A phase beyond AN_APUNTAR, the last one, makes the record invalid.
  if (c.Bien() && m_uAnimacion <= AN_APUNTAR) return 0;
  Limpia();
  return 1;
}

void GestorAnimDisparador::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  static const char* const kFases[] = {"AN_NULA", "AN_DESENFUNDAR", "AN_ENFUNDAR", "AN_DISPARAR", "AN_APUNTAR"};
  char sz[512];
  std::snprintf(sz, sizeof sz,
                "\nm_bOk = %s\nm_uTicksAvanzados = %d\nm_uTicksTotales = %d\nm_uSecCorrespondienteBicho = %d"
                "\nm_uSecCorrespondienteDummy = %d\nm_pBicho->GetToken() = %s\nm_uAnimacion = \"%-15s\"",
                m_bOk ? "true" : "false", int(m_uTicksAvanzados), int(m_uTicksTotales), m_iSecBicho, m_iSecDummy,
                m_pBicho ? m_pBicho->m_szToken : "null", m_uAnimacion <= AN_APUNTAR ? kFases[m_uAnimacion] : "?");
  pTraza->AddEntry("DISPARADOR:", "GestorDisparadorAnim", sz);
}
