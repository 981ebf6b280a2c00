/*
 * Implements the lines a briefing script is made of: game switches, waits, viewer settings,
 * sounds, videos, pictures, interludes and camera movements. Init reads a line's parameters from
 * its MSB node and returns 0, or 1 through Falla; Arranca carries the line out, reaching the game
 * through the briefing environment. Tick returns true while a line still holds the script. Process
 * lines also enter the briefing's background list, where RunFondo and DrawFondo do the work of
 * each frame and PideFin asks for the end. The type in m_iTipo is what wait and stop lines use to
 * find them there.
 */
#include "GestionAplicacion/Briefing/LineasBriefing.h"

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/PeliculaVideo.h"
#include "GestionAplicacion/Briefing/EntornoBriefing.h"
#include "GestionAplicacion/Briefing/Interludio.h"

namespace {
constexpr uint32_t kModoCopiaBriefing = 1;

IEntornoBriefing& E() { return EntornoBriefing(); }

// Accepts a null node, so a line without parameters is read like one whose keys are all absent.
const CMsb* Clave(const CMsb* p, const char* szClave) { return p ? p->GetTagged(szClave) : nullptr; }

// A text key: empty when absent.
std::string Texto(const CMsb* p, const char* szClave) {
  const CMsb* n = Clave(p, szClave);
  if (!n) return {};
  char sz[256] = {};
  n->GetString(sz, sizeof sz);
  return sz;
}

// A required text key: the reader's assertion when absent.
bool TextoRequerido(const CMsb* p, const char* szClave, std::string& salida) {
  const CMsb* pMsb = Clave(p, szClave);
  ASSERTGLOG(pMsb, "STRING NO ENCONTRADO EN UN MSB, con Key:%s\n", szClave);
  salida = pMsb ? Texto(p, szClave) : std::string();
  // Tells whether the key is there, not whether it has content: an empty text that is present
  // counts as found.
  return pMsb != nullptr;
}

float Velocidad(const CMsb* p) {
  // Case does not matter. A missing VELOCIDAD or any other word gives the middle speed, 40.
  const std::string s = Texto(p, "VELOCIDAD");
  if (IgualesSinCaso(s.c_str(), "RAPIDO")) return 80.0f;
  if (IgualesSinCaso(s.c_str(), "LENTO")) return 20.0f;
  return 40.0f;
}

TVector3 Vector3(const CMsb* p, const char* szClave) {
  TVector3 v{};
  // An absent key leaves the vector at 0, 0, 0.
  if (const CMsb* n = Clave(p, szClave)) n->ToVector3(v);
  return v;
}

// BICHO (the world's lookup logs an unknown token) or POS; both: the unit wins after the assertion.
IBicho* BichoOPos(const CMsb* p, TVector3& vPos, const char* szLinea) {
  const CMsb* pMsbBicho = Clave(p, "BICHO");
  const CMsb* pMsbPos = Clave(p, "POS");
  ASSERTGLOG(!pMsbBicho || !pMsbPos, "UN %s NO PUEDE TENER BICHO Y POS AL MISMO TIEMPO\n", szLinea);
  // The position is filled in even when a unit is given; the lines that use the unit replace it
  // with the unit's own position in Aplica.
  vPos = Vector3(p, "POS");
  return pMsbBicho ? E().BuscaBicho(Texto(p, "BICHO").c_str()) : nullptr;
}

// Closes a failed Init: clears m_bInit, which must happen after InitBase, and hands back the 1
// that Init returns.
int32_t Falla(LineaBriefing& l) {
  l.m_bInit = false;
  return 1;
}
}  // namespace

// --- bases ------------------------------------------------------------------------------------

void LineaBriefingProceso::Arranca() { m_pBriefing->MeteEnFondo(this); }

int32_t LineaBriefingVisor::InitVisor(CBriefing* pBriefing, const CMsb* pParametros) {
  InitBase(pBriefing, pParametros);
  // Without VISOR the line addresses viewer 0.
  m_iVisor = pParametros ? pParametros->GetIntDef("VISOR", 0) : 0;
  return 0;
}

void LineaBriefingVisor::Arranca() {
  // The viewer is looked up when the line starts, not when it is read, and the answer is kept for
  // the later frames. Without a viewer Aplica is skipped.
  m_bHayVisor = E().HayVisor(m_iVisor);
  if (m_bHayVisor) Aplica();
}

void LineaBriefingProcesoVisor::Arranca() {
  m_bHayVisor = E().HayVisor(m_iVisor);
  if (m_bHayVisor) Aplica();
  // Enters the background after Aplica, so that a journey is already under way when RunFondo first
  // asks about it. It enters without a viewer too, and the journey and turn lines then ask to end
  // in their first RunFondo.
  LineaBriefingProceso::Arranca();
}

// --- lines that act at once -------------------------------------------------------------------

int32_t LineaBriefingRunJuego::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iValor) {
  // One class serves both the on and the off line: zero is off, anything else on. The briefing's
  // flag stays as it is until Arranca.
  m_bValor = iValor != 0;
  return InitBase(pBriefing, pParametros);
}
void LineaBriefingRunJuego::Arranca() { m_pBriefing->m_bRunJuego = m_bValor; }

int32_t LineaBriefingDrawJuego::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iValor) {
  m_bValor = iValor != 0;
  return InitBase(pBriefing, pParametros);
}
// Drawing has its own flag, so the game can run unseen or be shown without running.
void LineaBriefingDrawJuego::Arranca() { m_pBriefing->m_bDrawJuego = m_bValor; }

int32_t LineaBriefingWait::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iTipoEsperado) {
  InitBase(pBriefing, pParametros);
  // Either SOLO_TIMER, to wait out the line's own timer, or the type of a background line to wait
  // for. The two cannot be combined: a timer with any other type fails Init.
  m_iTipoEsperado = iTipoEsperado;
  // Works on a copy, so counting down leaves the line's timer value intact. InitBase has to run
  // first.
  m_iTimer = m_iTimerLinea;
  const int32_t TipoStart = iTipoEsperado;
  ASSERTGLOG(TipoStart==CBriefing::SOLO_TIMER || m_iTimer==0);  // the message quotes the check
  return TipoStart == CBriefing::SOLO_TIMER || m_iTimer == 0 ? 0 : Falla(*this);
}

bool LineaBriefingWait::Tick() {
  if (m_iTipoEsperado == CBriefing::SOLO_TIMER) return Decrementa(m_iTimer) > 0;
  // Holds the script while a line of that type is in the background; with none there, the wait is
  // over at the first Tick.
  return m_pBriefing->EstaEnFondo(m_iTipoEsperado);
}

// Without MENSAJE there is nothing to wait for: the line completes at once.
int32_t LineaBriefingMensajeTexto::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t) {
  InitBase(pBriefing, pParametros);
  m_bHayMensaje = TextoRequerido(pParametros, "MENSAJE", m_pszMensaje);
  m_bRecibido = false;
  return m_bHayMensaje ? 0 : Falla(*this);
}

bool LineaBriefingMensajeTexto::Libera() {
  m_pszMensaje.clear();
  // With the flag down, later notifications are ignored and Tick no longer holds.
  m_bHayMensaje = false;
  return LineaBriefing::Libera();
}

bool LineaBriefingMensajeTexto::Tick() { return m_bHayMensaje && !m_bRecibido; }

void LineaBriefingMensajeTexto::NotificaMensaje(const char* szTexto) {
  // The flag stays up until the next Init, so a message that comes before the first Tick still
  // counts. Case is ignored.
  if (m_bHayMensaje && IgualesSinCaso(szTexto, m_pszMensaje.c_str())) m_bRecibido = true;
}

int32_t LineaBriefingEvento::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t) {
  InitBase(pBriefing, pParametros);
  std::string s;
  const bool bHay = TextoRequerido(pParametros, "EVENTO", s);
  m_uEvento = EmpaquetaCodigo(s.c_str());
  return bHay ? 0 : Falla(*this);
}
void LineaBriefingEvento::Arranca() {
  // With no world the event is dropped and the line has no effect.
  if (E().HayMundo()) E().LanzaEvento(m_uEvento);
}

int32_t LineaBriefingFormatoEscritorio::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iFormato) {
  InitBase(pBriefing, pParametros);
  m_iFormato = iFormato;
  m_rectVentana = TRect{};
  // The other formats take no rectangle, and the environment gets an empty one with them.
  if (iFormato != FORMATO_LIBRE) return 0;
  const CMsb* pMsb = Clave(pParametros, "RECTVENTANA");
  // The count is checked before the four elements are dereferenced. They go into the rectangle in
  // file order: left, top, width, height.
  const bool bBien = pMsb && pMsb->GetNumIndexed() == 4;
  ASSERTGLOG(pMsb && pMsb->GetNumIndexed()==4);  // the message quotes the check
  if (!bBien) return Falla(*this);
  m_rectVentana = TRect{pMsb->GetIndexed(0)->GetInt(), pMsb->GetIndexed(1)->GetInt(), pMsb->GetIndexed(2)->GetInt(),
                        pMsb->GetIndexed(3)->GetInt()};
  return 0;
}
void LineaBriefingFormatoEscritorio::Arranca() { E().SetFormato(m_iFormato, m_rectVentana); }

int32_t LineaBriefingStopBmp::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t) {
  return InitBase(pBriefing, pParametros);
}
// Works by type, so it needs no link to the line that put the picture up.
void LineaBriefingStopBmp::Arranca() { m_pBriefing->QuitaDeFondo(CBriefing::TIPO_BMP); }

// --- viewer lines -----------------------------------------------------------------------------

int32_t LineaBriefingZoom::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t) {
  InitVisor(pBriefing, pParametros);
  // A missing ZOOM means 1.0, the same default that the scenery line uses.
  m_fZoom = pParametros ? pParametros->GetFloatDef("ZOOM", 1.0f) : 1.0f;
  return 0;
}
void LineaBriefingZoom::Aplica() { E().SetZoom(m_iVisor, m_fZoom); }

int32_t LineaBriefingCamara::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t) {
  InitVisor(pBriefing, pParametros);
  m_iCamara = pParametros ? pParametros->GetIntDef("CAMARA", 0) : 0;
  return 0;
}
void LineaBriefingCamara::Aplica() { E().SetCamara(m_iVisor, m_iCamara); }

int32_t LineaBriefingPos::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t) {
  InitVisor(pBriefing, pParametros);
  // Without POS the viewer is sent to 0, 0, 0.
  m_vPos = Vector3(pParametros, "POS");
  return 0;
}
void LineaBriefingPos::Aplica() { E().PonEnPos(m_iVisor, m_vPos); }

int32_t LineaBriefingEscenario::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t) {
  InitVisor(pBriefing, pParametros);
  const CMsb* p = pParametros;
  m_pBicho = BichoOPos(p, m_vPos, "SETESCENARIO");
  // -1 stands for no ESCENARIO, and Aplica and Tick then leave the viewer's view alone.
  m_iEscenario = Clave(p, "ESCENARIO") ? E().IndiceEscenario(Texto(p, "ESCENARIO").c_str()) : -1;
  m_iCamara = p ? p->GetIntDef("CAMARA", -1) : -1;
  // NO_DADO marks a missing angle, so that a given 0 can be told apart from none at all.
  m_fInclinacion = p ? p->GetFloatDef("INCLINACION", NO_DADO) : NO_DADO;
  m_fAngulo = p ? p->GetFloatDef("ANGULO", NO_DADO) : NO_DADO;
  m_iGirar = p ? p->GetIntDef("GIRAR", 0) : 0;
  m_fZoom = p ? p->GetFloatDef("ZOOM", 1.0f) : 1.0f;
  m_fAnguloActual = m_fAngulo;
  return 0;
}

void LineaBriefingEscenario::Aplica() {
  if (m_pBicho) {
    // The unit's position is taken when the line starts, because the unit may have moved since
    // Init. The view point is then raised by 17 in z.
    m_vPos = E().EstadoBicho(m_pBicho).vPos;
    m_vPos.z += 17.0f;
  }
  if (m_iEscenario == -1) return;
  E().SetVista(m_iVisor, m_iEscenario, m_vPos, m_iCamara, m_fInclinacion, m_fAngulo, m_fZoom);
  // A turn without ANGULO starts from where the viewer looks now.
  if (m_fAngulo == NO_DADO) m_fAnguloActual = E().AnguloVisor(m_iVisor);
}

bool LineaBriefingEscenario::Tick() {
  if (m_iGirar > 0 && m_iEscenario != -1 && m_bHayVisor) {
    // The view is set before the angle grows, so the first Tick repeats the starting angle: ANGULO
    // 90 with GIRAR 2 shows 90, 92, 94. GIRAR at zero or below does not turn.
    E().SetVista(m_iVisor, m_iEscenario, m_vPos, m_iCamara, m_fInclinacion, m_fAnguloActual, m_fZoom);
    m_fAnguloActual += float(m_iGirar);
  }
  // The turn has no end of its own: it goes on for as long as the base class keeps the line
  // ticking.
  return LineaBriefing::Tick();
}

// --- sounds -----------------------------------------------------------------------------------

int32_t LineaBriefingWave::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iTipo) {
  InitBase(pBriefing, pParametros);
  m_iTipo = iTipo;
  m_pszFichero = Texto(pParametros, "FILE");
  // A FILE that is present but empty fails just like a missing one.
  if (!m_pszFichero.empty()) return 0;
  GLOG("No he encontrado el parametro FILE\n");
  return Falla(*this);
}

bool LineaBriefingWave::Libera() {
  // The sound is stopped here as well, so releasing a line that is still playing does not leave it
  // sounding.
  Para();
  m_pszFichero.clear();
  return LineaBriefing::Libera();
}

// The wait lasts the clip's length from its header whether the sound plays or not, so that runs
// without sound keep the same frames.
void LineaBriefingWave::Arranca() {
  if (!m_pszFichero.empty()) {
    const bool bMusica = m_iTipo == CBriefing::TIPO_WAVEM;
    // TIPO_WAVEM is music and loops; the other types play once. Music needs no length, since
    // RunFondo does not count its frames.
    m_iIdSonido = bMusica ? E().PlayWavLoop(m_pszFichero.c_str()) : E().PlayWav(m_pszFichero.c_str());
    m_iFramesClip = bMusica ? 0 : E().FramesWav(m_pszFichero.c_str());
  }
  m_iFramesPasados = 0;
  LineaBriefingProceso::Arranca();
}

void LineaBriefingWave::RunFondo() {
  if (m_pszFichero.empty()) return PideFin();
  if (m_iTipo == CBriefing::TIPO_WAVEM) {
    // Music runs until something else stops it; with no sound handle, because it never started or
    // Para cleared it, there is nothing to keep the line for.
    if (m_iIdSonido == 0) PideFin();
    return;
  }
  // A clip of 3 frames asks to end in the third call, and one of length 0 in the first.
  if (++m_iFramesPasados >= m_iFramesClip) PideFin();
}

void LineaBriefingWave::Para() {
  if (m_iIdSonido == 0) return;
  E().StopWav(m_iIdSonido);
  // Clearing the handle makes a second Para harmless, as happens when Libera follows it.
  m_iIdSonido = 0;
}

void LineaBriefingWave::Pausa() {
  // The handle is kept, so that Reanuda can continue the same sound.
  if (m_iIdSonido) E().PausaWav(m_iIdSonido, m_iTipo == CBriefing::TIPO_WAVEM, true);
}
void LineaBriefingWave::Reanuda() {
  if (m_iIdSonido) E().PausaWav(m_iIdSonido, m_iTipo == CBriefing::TIPO_WAVEM, false);
}

// --- video ------------------------------------------------------------------------------------

int32_t LineaBriefingVideo::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iTipo) {
  InitBase(pBriefing, pParametros);
  m_iTipo = iTipo;
  m_iX = m_iY = m_iAncho = m_iAlto = 0;
  m_bTamDado = false;
  // Full screen unless POS is given.
  m_bPantallaCompleta = true;
  m_pszFichero = Texto(pParametros, "FILE");
  int32_t r = 0;
  if (m_pszFichero.empty()) {
    GLOG("No he encontrado el parametro FILE\n");
    // Does not return yet, so that errors in POS and TAM are logged as well; the failure is
    // carried to the end in r.
    r = 1;
  }
  if (const CMsb* pPos = Clave(pParametros, "POS")) {
    if (pPos->GetNumIndexed() != 2) {
      GLOG("ERR:par\xE1metro de posici\xF3n de un v\xED" "deo incorrecto en el briefing\n");
      return Falla(*this);
    }
    m_bPantallaCompleta = false;
    m_iX = pPos->GetIndexed(0)->GetInt(), m_iY = pPos->GetIndexed(1)->GetInt();
  }
  if (const CMsb* pTam = Clave(pParametros, "TAM")) {
    if (pTam->GetNumIndexed() != 2) {
      GLOG("ERR:par\xE1metro de tama\xF1o de un v\xED" "deo incorrecto en el briefing\n");
      return Falla(*this);
    }
    // The size is optional: without it the video keeps its own, by way of the NO_RESIZEAR flag in
    // Arranca. It has a meaning only together with POS.
    m_bTamDado = true;
    ASSERTGLOG(!m_bPantallaCompleta, "no se puede definir el tama\xF1o de un video que va a pantalla completa\n");
    m_iAncho = pTam->GetIndexed(0)->GetInt(), m_iAlto = pTam->GetIndexed(1)->GetInt();
  }
  return r ? Falla(*this) : 0;
}

bool LineaBriefingVideo::Libera() {
  // Stops the video for good, unlike Para, which just pauses it and keeps the handle.
  if (m_iVideo) E().StopVideo(m_iVideo);
  m_iVideo = 0;
  m_pszFichero.clear();
  return LineaBriefing::Libera();
}

void LineaBriefingVideo::Arranca() {
  if (!m_pszFichero.empty()) {
    const std::string ruta = "DATA\\VIDEO\\" + m_pszFichero;
    const TRect r{m_iX, m_iY, m_iAncho, m_iAlto};
    const uint32_t uFlags = GEPeliculaVideo::VOLCAR_EN_BACKBUFFER | (m_bTamDado ? 0 : GEPeliculaVideo::NO_RESIZEAR);
    // A null rectangle means full screen. POS 10, 20 without TAM passes 10, 20, 0, 0, where the
    // zero size goes with NO_RESIZEAR.
    m_iVideo = E().PlayVideo(ruta.c_str(), m_bPantallaCompleta ? nullptr : &r, uFlags);
    m_iFramesClip = E().FramesVideo(ruta.c_str());
  }
  m_iFramesPasados = 0;
  LineaBriefingProceso::Arranca();
}

// Like the sounds, the video lasts its header's length.
void LineaBriefingVideo::RunFondo() {
  // Frames are counted here instead of asking the player, so the line ends on time even if the
  // video did not start.
  if (++m_iFramesPasados >= m_iFramesClip) PideFin();
}

void LineaBriefingVideo::DrawFondo(GEContextoGrafico&) {
  // The context goes unused: the video was opened with VOLCAR_EN_BACKBUFFER and is refreshed
  // through its handle.
  if (m_iVideo) E().ActualizaVideo(m_iVideo);
}

void LineaBriefingVideo::Para() {
  if (m_iVideo) E().PausaVideo(m_iVideo);
}

// --- picture ----------------------------------------------------------------------------------

LineaBriefingBmp::~LineaBriefingBmp() { LineaBriefingBmp::Libera(); }

int32_t LineaBriefingBmp::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iTipo) {
  InitBase(pBriefing, pParametros);
  m_iTipo = iTipo;
  // Neither LIB nor BMP is required: with one missing, Arranca loads no picture but the line still
  // enters the background.
  m_pszLib = Texto(pParametros, "LIB");
  m_pszBmp = Texto(pParametros, "BMP");
  return 0;
}

bool LineaBriefingBmp::Libera() {
  Para();
  return LineaBriefing::Libera();
}

void LineaBriefingBmp::Arranca() {
  if (!m_pszLib.empty() && !m_pszBmp.empty()) {
    m_pLibreria = std::make_unique<GELibreriaGrafica>();
    // LIB "MAPA" opens DATA\BRIEFING\MAPA.GRL. If the library fails to load, the picture stays
    // null and DrawFondo draws nothing.
    const std::string ruta = "DATA\\BRIEFING\\" + m_pszLib + ".GRL";
    if (m_pLibreria->Carga(ruta.c_str()) == 0) m_pGrafico = m_pLibreria->GetGrafico(m_pszBmp.c_str());
  }
  LineaBriefingProceso::Arranca();
}

void LineaBriefingBmp::Para() {
  // The picture belongs to the library, so the pointer goes first. The names go too, and the line
  // needs a new Init before it can show a picture again.
  m_pGrafico = nullptr;
  m_pLibreria.reset();
  m_pszLib.clear();
  m_pszBmp.clear();
}

void LineaBriefingBmp::DrawFondo(GEContextoGrafico& ctx) {
  if (m_pGrafico) ctx.DibujaGrafico(0, 0, m_pGrafico, 0, nullptr, kModoCopiaBriefing, 32, nullptr, 0);
}

// --- interlude --------------------------------------------------------------------------------

LineaBriefingInterludio::~LineaBriefingInterludio() { LineaBriefingInterludio::Libera(); }

int32_t LineaBriefingInterludio::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iTipo) {
  InitBase(pBriefing, pParametros);
  m_iTipo = iTipo;
  m_pInterludio = std::make_unique<CInterludio>();
  // Both required keys are looked up before failing, so one reading reports both if both are
  // missing.
  const bool bFichero = TextoRequerido(pParametros, "FILE", m_pszFichero);
  const CMsb* pMsb = Clave(pParametros, "POSVENTANA");
  ASSERTGLOG(pMsb, "TVECTORI2 NO ENCONTRADO EN UN MSB , CON KEY: %s\n", "POSVENTANA");
  m_vPosVentana = TVectorI2{};
  if (pMsb) pMsb->ToVectorI2(m_vPosVentana);
  m_bRellenaFondo = pParametros ? pParametros->GetBoolDef("FILLFONDO", false) : false;
  if (bFichero && pMsb) return 0;
  // With no interlude object, the other methods skip their work on it.
  m_pInterludio.reset();
  return Falla(*this);
}

bool LineaBriefingInterludio::Libera() {
  if (m_pInterludio) m_pInterludio->Libera();
  m_pInterludio.reset();
  m_pszFichero.clear();
  return LineaBriefing::Libera();
}

void LineaBriefingInterludio::Arranca() {
  // The result is not needed: a failed load leaves m_bInit false, and RunFondo asks to end in its
  // first frame.
  if (m_pInterludio) m_pInterludio->Arranca(m_pszFichero.c_str(), m_vPosVentana, m_bRellenaFondo);
  LineaBriefingProceso::Arranca();
}

void LineaBriefingInterludio::RunFondo() {
  // The order matters: Run also returns true for an interlude that is not loaded, but a null one
  // must be caught before it is dereferenced.
  if (!m_pInterludio || !m_pInterludio->m_bInit || m_pInterludio->Run()) PideFin();
}

void LineaBriefingInterludio::DrawFondo(GEContextoGrafico& ctx) {
  if (m_pInterludio) m_pInterludio->Draw(ctx);
}

void LineaBriefingInterludio::Para() {
  // Empties the interlude but keeps the object, so a later RunFondo sees it unloaded and asks to
  // end, and Draw paints nothing.
  if (m_pInterludio) m_pInterludio->Libera();
}

// --- camera processes -------------------------------------------------------------------------

int32_t LineaBriefingGoto::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iVisor) {
  InitBase(pBriefing, pParametros);
  m_iVisor = iVisor;
  // Each viewer gets a type of its own, so a wait line can wait for the journey of one viewer
  // while another is still travelling.
  m_iTipo = CBriefing::TIPO_GOTO + iVisor;
  m_pBicho = BichoOPos(pParametros, m_vPos, "STARTGOTO");
  m_fVelocidad = Velocidad(pParametros);
  return 0;
}

void LineaBriefingGoto::Aplica() {
  // The target is the unit's position at departure; it is not updated if the unit moves during the
  // journey.
  if (m_pBicho) m_vPos = E().EstadoBicho(m_pBicho).vPos;
  E().ViajaAPunto(m_iVisor, m_vPos, m_fVelocidad);
}

void LineaBriefingGoto::RunFondo() {
  // The viewer itself decides when it has arrived; the line just asks each frame.
  if (!m_bHayVisor || !E().EnViaje(m_iVisor)) PideFin();
}

int32_t LineaBriefingGiraCamara::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iVisor) {
  InitBase(pBriefing, pParametros);
  m_iVisor = iVisor;
  m_iTipo = CBriefing::TIPO_GIRACAMARA;
  m_iTicks = pParametros ? pParametros->GetIntDef("TICKS", 1) : 1;
  const int32_t iGrados = pParametros ? pParametros->GetIntDef("INC_GIRO", 0) : 0;
  // The factor is 2^32 / 360, so angles wrap by themselves: 90 gives 1073741824 and 360 gives 0.
  // The step through int64_t lets negative values wrap too, -90 giving 3221225472, where
  // converting a negative double straight to unsigned is undefined.
  m_iIncGiro = uint32_t(int64_t(double(iGrados) * 11930464.711111112));
  m_bIzquierda = pParametros ? pParametros->GetBoolDef("LEFT", false) : false;
  return 0;
}

void LineaBriefingGiraCamara::RunFondo() {
  if (!m_bHayVisor) return PideFin();
  E().Gira(m_iVisor, m_iIncGiro, m_bIzquierda);
  // The count is read before it is lowered, so the frame that begins with 1 still turns and then
  // asks to end. The default TICKS of 1 therefore turns once.
  const int32_t iAntes = m_iTicks;
  Decrementa(m_iTicks);
  if (iAntes == 1) PideFin();
}

int32_t LineaBriefingSigueBicho::Init(CBriefing* pBriefing, const CMsb* pParametros, int32_t iVisor) {
  InitBase(pBriefing, pParametros);
  m_iVisor = iVisor;
  m_iTipo = CBriefing::TIPO_SIGUEBICHO;
  // Without BICHO the unit is null, and Aplica gives the viewer no order, though the line still
  // enters the background.
  m_pBicho = Clave(pParametros, "BICHO") ? E().BuscaBicho(Texto(pParametros, "BICHO").c_str()) : nullptr;
  m_fVelocidad = Velocidad(pParametros);
  return 0;
}

void LineaBriefingSigueBicho::Aplica() {
  // Hands the unit itself to the viewer, not a position, in contrast to the journey line, which
  // fixes its target once.
  if (m_pBicho) E().SigueBicho(m_iVisor, m_pBicho, m_fVelocidad);
}
