/*
 * Keeps the game's options in memory and in step with their configuration file. Carga starts from
 * the defaults and lays the file's values over them through Lee; if that fails it writes the file
 * anew with Graba and reads it again. SetNivel copies a quality preset into the single options and
 * raises m_bCambiado, which Libera looks at to decide whether to save on the way out.
 */
#include "Juego/Preferencias.h"

#include <cstdio>
#include <string>

#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Stream.h"

Preferencias* g_pPreferencias = nullptr;

namespace {
// The rows of kPresets are filled by position, so the order of these fields must match them.
struct TPresetNivel {
  bool bEfectosAtmosfericos, bZoomGuai, bCaras3D, bFrameadoAdaptativo;
};
// Indexed by level. Adaptive framing is on in all three rows; level 1 adds the atmospheric effects
// and 3D faces, and level 2 the zoom as well.
constexpr TPresetNivel kPresets[3] = {
    {false, false, false, true},
    {true, false, true, true},
    {true, true, true, true},
};
}  // namespace

// Replaces the whole object with a newly constructed one, so the defaults are those of the class
// itself and any unsaved change is dropped.
void Preferencias::PonPorDefecto() {
  *this = Preferencias();
}

void Preferencias::SetNivel(int32_t iNivel) {
  // A level outside 0..2 would index past the presets; it is ignored and nothing is marked as
  // changed.
  if (iNivel < 0 || iNivel > 2) return;
  m_iNivel = iNivel;
  const TPresetNivel& p = kPresets[iNivel];
  m_bEfectosAtmosfericos = p.bEfectosAtmosfericos;
  m_bZoomGuai = p.bZoomGuai;
  m_bCaras3D = p.bCaras3D;
  m_bFrameadoAdaptativo = p.bFrameadoAdaptativo;
  // Leaves the saving to Libera, unless Graba is called before.
  m_bCambiado = true;
}

// Each value is read with the current one as its fallback, so a key absent from the file changes
// nothing. Every failure returns before the first assignment, which leaves the options as they
// were.
int32_t Preferencias::Lee() {
  if (!g_pGestorMsb) return 1;
  CFicheroMsb* pDoc = g_pGestorMsb->LoadFile(FICHERO);
  if (!pDoc) return 1;
  const CMsb* pRaiz = pDoc->GetRaiz();
  if (!pRaiz) {
    g_pGestorMsb->Close(pDoc);
    return 1;
  }
  m_bEspecial = pRaiz->GetBoolDef("ESPECIAL", m_bEspecial);
  m_bNoVioletas = pRaiz->GetBoolDef("NOVIOLETAS", m_bNoVioletas);
  m_iTipoCPU = pRaiz->GetIntDef("TIPOCPU", m_iTipoCPU);
  m_bRollingEnVentana = pRaiz->GetBoolDef("ROLLING_EN_VENTANA", m_bRollingEnVentana);
  m_bInfoVueltaProgramaEnRolling = pRaiz->GetBoolDef("INFOVUELTAPROGRAMAENROLLING", m_bInfoVueltaProgramaEnRolling);
  m_iMegaCache = pRaiz->GetIntDef("MEGACACHE", m_iMegaCache);
  m_bGestionDinamicaVolsComp = pRaiz->GetBoolDef("GESTION_DINAMICA_VOLSCOMP", m_bGestionDinamicaVolsComp);
  m_bAvisaLimiteMascaras = pRaiz->GetBoolDef("AVISA_LIMITE_MASCARAS_SOBREPASADO", m_bAvisaLimiteMascaras);
  m_bEliminaMaterialesRedundantes = pRaiz->GetBoolDef("ELIMINA_MATERIALES_REDUNDANTES", m_bEliminaMaterialesRedundantes);
  m_bCompresionAnimaciones = pRaiz->GetBoolDef("COMPRESION_ANIMACIONES", m_bCompresionAnimaciones);
  m_bPintarSonidos = pRaiz->GetBoolDef("PINTARSONIDOS", m_bPintarSonidos);
  // The sections are optional: without SONIDOS, the music switch and both volumes keep their
  // values.
  if (const CMsb* s = pRaiz->GetTagged("SONIDOS")) {
    m_bMusicaJuego = s->GetBoolDef("MUSICAJUEGO", m_bMusicaJuego);
    m_fVolMusicaJuego = s->GetFloatDef("VOLMUSICAJUEGO", m_fVolMusicaJuego);
    m_fVolGeneral = s->GetFloatDef("VOLGENERAL", m_fVolGeneral);
  }
  // The level is read as a plain number and its preset is not applied, so a file with NIVEL 2 and
  // CARAS3D 0 keeps the faces off.
  if (const CMsb* q = pRaiz->GetTagged("QUORV")) {
    m_bEfectosAtmosfericos = q->GetBoolDef("EFECTOS_ATMOSFERICOS", m_bEfectosAtmosfericos);
    m_bZoomGuai = q->GetBoolDef("ZOOM_GUAI", m_bZoomGuai);
    m_bCaras3D = q->GetBoolDef("CARAS3D", m_bCaras3D);
    m_bFrameadoAdaptativo = q->GetBoolDef("FRAMEADO_ADAPTATIVO", m_bFrameadoAdaptativo);
    m_iNivel = q->GetIntDef("NIVEL", m_iNivel);
  }
  if (const CMsb* r = pRaiz->GetTagged("INFORED")) m_bVolcado = r->GetBoolDef("VOLCADO", m_bVolcado);
  // Closed only now, since the section nodes read above belong to the document.
  g_pGestorMsb->Close(pDoc);
  return 0;
}

// Returns 0 even after a failed read. If the second Lee fails too, the defaults set here stay in
// force, as a failed Lee alters nothing.
int32_t Preferencias::Carga() {
  PonPorDefecto();
  if (Lee() != 0) {
    ASSERTGLOG(false, "OJO, HA HABIDO UN ERROR AL LEER EL VELTA.CFG Y SE VA A RECREAR EL FICHERO. SI NO QUIERES QUE ESO OCURRA, PULSA ANULAR. CLARO QUE SI ESTO PASA EN RELIS, LO LLEVAS CLARO, MAJETE\n");
    Graba();
    Lee();
  }
  // The values have just come from the file or the defaults, so Libera has nothing to save until
  // something changes.
  m_bCambiado = false;
  return 0;
}

// The arguments must follow the order of the keys in the format text, not that of Lee, which finds
// its keys by name. The switches go out as 0 or 1.
int32_t Preferencias::Graba() {
  char szLineas[1024];
  std::snprintf(szLineas, sizeof(szLineas),
                "[\r\n"
                "  .ESPECIAL %d\r\n  .NOVIOLETAS %d\r\n  .TIPOCPU %d\r\n  .ROLLING_EN_VENTANA %d\r\n"
                "  .INFOVUELTAPROGRAMAENROLLING %d\r\n  .ELIMINA_MATERIALES_REDUNDANTES %d\r\n"
                "  .COMPRESION_ANIMACIONES %d\r\n  .MEGACACHE %d\r\n"
                "  .SONIDOS [ .MUSICAJUEGO %d .VOLMUSICAJUEGO %f .VOLGENERAL %f ]\r\n"
                "  .QUORV [ .EFECTOS_ATMOSFERICOS %d .ZOOM_GUAI %d .CARAS3D %d .FRAMEADO_ADAPTATIVO %d .NIVEL %d ]\r\n"
                "  .INFORED [ .VOLCADO %d ]\r\n"
                "]\r\n",
                m_bEspecial, m_bNoVioletas, m_iTipoCPU, m_bRollingEnVentana, m_bInfoVueltaProgramaEnRolling,
                m_bEliminaMaterialesRedundantes, m_bCompresionAnimaciones, m_iMegaCache, m_bMusicaJuego, static_cast<double>(m_fVolMusicaJuego),
                static_cast<double>(m_fVolGeneral), m_bEfectosAtmosfericos, m_bZoomGuai, m_bCaras3D,
                m_bFrameadoAdaptativo, m_iNivel, m_bVolcado);
  m_bCambiado = false;
  if (!g_pGestorFicheros) return 1;
  CStream* pStream = g_pGestorFicheros->Open(FICHERO, CStream::MODO_ESCRITURA, true);
  if (!pStream) return 1;
  const std::string texto(szLineas);
  // Only the text's own length is written, without the terminating zero, and a short write counts
  // as a failure.
  const bool bOk = pStream->Escribe(texto.data(), static_cast<int32_t>(texto.size())) == static_cast<int32_t>(texto.size());
  CGestorFicheros::Close(pStream);
  if (!bOk) GLOG("ERR: No se ha podido escribir %s\n", FICHERO);
  return bOk ? 0 : 1;
}

// Saving needs the file manager, so this has to run while g_pGestorFicheros is still there;
// without it Graba returns 1 and the pending changes are not written.
void Preferencias::Libera() {
  if (m_bCambiado) Graba();
  m_RollingDemos.clear();
}
