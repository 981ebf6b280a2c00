// The frame loop of the program.
#include <cstdio>
#include <string>

#include "AppWindow/AppWindow.h"
#include "AppWindow/ControlJoy.h"
#include "AppWindow/RatonInput.h"
#include "Base/GestorFicheros.h"
#include "Base/HostPath.h"
#include "Base/Log.h"
#include "Base/SistemaWnd.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/Imagenes.h"
#include "EngineGrafico/Superficie.h"
#include "EngineSonido/SEGestorStatic.h"
#include "EngineSonido/SonidoStream.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Main/PruebasDolmat.h"
#include "Platform/Clock.h"
#include "Platform/Events.h"
#include "Platform/InstanceLock.h"
#include "Platform/Window.h"
#include "Utils/ParametrosGlobales.h"
#include "Utils/Profiler.h"

namespace {

constexpr const char* kCarpetaCapturas = "OUTPUT\\CAPTURAS\\";

// A root section created at its first use and kept.
CSeccionPerfil* Raiz(CSeccionPerfil*& s, const char* szNombre) {
  if (!s) s = g_Profiler.NewRoot(szNombre, false);
  return s;
}

// Accepts null, as End does, so the loop runs unchanged when the profiler gives no section.
void Begin(CSeccionPerfil* s) {
  if (s) g_Profiler.Begin(s);
}

void End(CSeccionPerfil* s) {
  if (s) g_Profiler.End(s);
}

// Lives on the stack of BuclePrincipal for the whole loop, so each section is asked for once and
// then reused on every frame.
struct SeccionesBucle {
  CSeccionPerfil* pFrames = nullptr;
  CSeccionPerfil* pVentana = nullptr;
  CSeccionPerfil* pInput = nullptr;
  CSeccionPerfil* pAplicacion = nullptr;
  CSeccionPerfil* pSistemaWnd = nullptr;
  CSeccionPerfil* pDibujo = nullptr;
  CSeccionPerfil* pDibujoAplicacion = nullptr;
  CSeccionPerfil* pFlip = nullptr;
};

// Without a surface or its pixels nothing is written, which is the case when the back buffer could
// not be locked.
void GrabaSuperficie(const std::string& relativa, const TInfoSuperficie* pInfo) {
  if (!pInfo || !pInfo->pixels) return;
  GrabaBMP(install_path(relativa).c_str(), pInfo->pixels, nullptr, static_cast<int32_t>(pInfo->uAncho),
           static_cast<int32_t>(pInfo->uAlto), static_cast<int32_t>(pInfo->uBytesPorPixel * 8), pInfo->pitch);
}

}  // namespace

// Reads the pixels directly, so it has to run after drawing and before the back buffer is
// unlocked.
void Capturas(const TInfoSuperficie* pInfo) {
  TEstadoPrograma& p = g_Programa;
  if (p.bPeticionCaptura) {
    platform::make_directories(install_path(kCarpetaCapturas));
    GrabaSuperficie(SiguienteCaptura(), pInfo);
    // Cleared even if nothing could be written, so a request is tried on one frame only.
    p.bPeticionCaptura = false;
  }
  if (p.bCapturasRolling) {
    char szNombre[300];
    // Series 3 and frame 12 give a name ending in RD030012.BMP. The frame number goes up whether
    // or not the file was written.
    std::snprintf(szNombre, sizeof(szNombre), "%sRD%02d%04d.BMP", p.szPrefijoCapturas.c_str(), p.iSerieCapturas,
                  p.iFrameCaptura);
    if (g_pGestorFicheros) g_pGestorFicheros->SetNormalAttributes(szNombre);
    GrabaSuperficie(szNombre, pInfo);
    ++p.iFrameCaptura;
  }
}

namespace {

void Dibujo(SeccionesBucle& s, GEDisplay& display) {
  TModoVideo modo;
  display.GetModoVideo(modo);
  // Without a video mode the whole pass is skipped, sound updates included. Returning before Begin
  // keeps the profiler's sections paired.
  if (modo.uBpp == 0) return;
  Begin(Raiz(s.pDibujo, "MAIN DRAW"));
  GEContextoGrafico ctx;
  ctx.Init(&display.GetBackBuffer());
  TInfoSuperficie* pInfo = nullptr;
  display.LockBackBuffer(&pInfo);
  if (g_Programa.bModoPruebas) {
    // In test mode FasesRun is not called and nobody hands out the input, so the queue is emptied
    // here or it would keep filling.
    if (g_pGestorDispositivosInput) g_pGestorDispositivosInput->LimpiaCola();
    FramePruebas(ctx);
  } else {
    if (!s.pDibujoAplicacion && s.pDibujo) s.pDibujoAplicacion = g_Profiler.NewSection(s.pDibujo, "GESTOR APLICACION DRAW");
    Begin(s.pDibujoAplicacion);
    if (g_pGestorAplicacion) g_pGestorAplicacion->Draw(ctx);
    End(s.pDibujoAplicacion);
  }
  Capturas(pInfo);
  display.UnlockBackBuffer(&pInfo);
  if (!s.pFlip && s.pDibujo) s.pFlip = g_Profiler.NewSection(s.pDibujo, "PAGE FLIP");
  Begin(s.pFlip);
  GestorAplicacion* g = g_pGestorAplicacion;
  // The page is flipped only when the pacer has no check in progress and the application has drawn
  // a frame. The time spent in the flip is reported to the pacer.
  if (g && !g->Ritmo().CheckEnCurso() && g->FrameDibujado()) {
    const uint64_t antes = platform::ticks_now();
    display.Flip(0);
    g->Ritmo().AnotaFlip(platform::ticks_now() - antes);
  }
  End(s.pFlip);
  if (g_Programa.pSonidoStream) g_Programa.pSonidoStream->Update();
  if (g_Programa.pStatic) g_Programa.pStatic->Update();
  End(s.pDibujo);
}

// A second copy asked for the window: it comes forward (not headless) and the copy is answered.
void AtiendeOtraInstancia() {
  platform::InstanceLock* pCerrojo = g_Programa.pCerrojo.get();
  if (!pCerrojo || !pCerrojo->wake_requested()) return;
  platform::Window* pVentana = g_pAppWindow ? g_pAppWindow->GetVentana() : nullptr;
  if (pVentana && !pVentana->headless()) pVentana->raise();
  GLOG("INF: Otra instancia del programa pide esta ventana: pasa al frente\n");
  // Answered even when there is no window to raise, so the other copy is not left waiting.
  pCerrojo->acknowledge();
}

void FasesRun(SeccionesBucle& s) {
  Begin(Raiz(s.pVentana, "MAIN WINDOW RUN"));
  if (g_pAppWindow) g_pAppWindow->Run();
  End(s.pVentana);
  // The child limit is set only when the section is created. Input is handed out before the
  // application runs, so the application works with this frame's input.
  if (!s.pInput) {
    s.pInput = Raiz(s.pInput, "REPARTE INPUT");
    if (s.pInput) s.pInput->m_iMaxHijos = 20;
  }
  Begin(s.pInput);
  if (g_Programa.pControlJoy && g_pParametrosGlobales)
    RevisaControlJoy(g_Programa.pControlJoy, g_pParametrosGlobales->m_bInterfazConsolas);
  if (g_pControlJoy) g_pControlJoy->Update();
  if (g_pRatonInput) g_pRatonInput->Update();
  if (g_pGestorDispositivosInput) g_pGestorDispositivosInput->Reparte();
  End(s.pInput);
  Begin(Raiz(s.pAplicacion, "GESTORAPLICACION RUN"));
  if (g_pGestorAplicacion) g_pGestorAplicacion->Run();
  End(s.pAplicacion);
  Begin(Raiz(s.pSistemaWnd, "SISTEMA WND RUN"));
  if (g_pSistemaWnd) g_pSistemaWnd->Run();
  End(s.pSistemaWnd);
}

}  // namespace

void BuclePrincipal() {
  SeccionesBucle s;
  // Gets a child section for each frame, with the number of children limited to 25.
  s.pFrames = g_Profiler.NewRoot("FRAMES", true);
  if (s.pFrames) s.pFrames->m_iMaxHijos = 25;
  Begin(s.pFrames);
  bool bQuitPendiente = false;  // the WM_QUIT posted at the end of the previous frame
  bool bFin = false;
  while (!bFin) {
    char szFrame[32];
    std::snprintf(szFrame, sizeof(szFrame), "FRAME %d", g_Programa.iFrame);
    CSeccionPerfil* pFrame = s.pFrames ? g_Profiler.NewSection(s.pFrames, szFrame) : nullptr;
    if (s.pFrames) s.pFrames->m_fEscala = 150.0f;
    Begin(pFrame);
    // The section's name uses the number before this increment; the hook after the frame and the
    // closing test use the one after it.
    ++g_Programa.iFrame;
    BombeaVentana();
    AtiendeOtraInstancia();
    PasoPruebaRed();
    // A quit noted in one frame is taken up in the next, which still runs and draws in full before
    // the loop ends. Asked for during frame 10, it ends the program after frame 11.
    if (bQuitPendiente) bFin = true;
    // The last frame, after the quit, is not paced: nothing waits for it, and the exit need not
    // wait out the frame's period first.
    if (bFin && g_pGestorAplicacion) g_pGestorAplicacion->Ritmo().m_bLimiteFrames = false;
    if (!g_Programa.bModoPruebas) FasesRun(s);
    if (g_pAppWindow) Dibujo(s, g_pAppWindow->GetDisplay());
    if (g_pfnTrasFrame) g_pfnTrasFrame(g_Programa.iFrame);
    // Tested for equality, so the close event is injected once. It goes in as a window event, and
    // the window's own handling then decides how to end.
    if (g_Programa.iFramesHastaCierre > 0 && g_Programa.iFrame == g_Programa.iFramesHastaCierre && g_pAppWindow &&
        g_pAppWindow->GetVentana())
      platform::inject::window_event(*g_pAppWindow->GetVentana(), platform::inject::WindowEvent::close);
    // A headless run cannot show the player the menu a failed mission goes back to: it ends,
    // and says so in its exit status.
    if (g_Programa.iFramesHastaCierre > 0 && g_pGestorAplicacion && g_pGestorAplicacion->GetMisionesFallidas() > 0) {
      g_Programa.iCodigoSalida = CODIGO_MISION_FALLIDA;
      bQuitPendiente = true;
    }
    if (g_Programa.bPeticionFin) bQuitPendiente = true;
    End(pFrame);
  }
  End(s.pFrames);
}
