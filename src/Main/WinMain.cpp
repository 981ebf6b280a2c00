// Start-up and shutdown of the program.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AppWindow/AppWindow.h"
#include "AppWindow/ControlJoy.h"
#include "AppWindow/InputDevice.h"
#include "AppWindow/RatonInput.h"
#include "Base/EstadisticasMemoria.h"
#include "Base/GestorFicheros.h"
#include "Base/GestorStr.h"
#include "Base/HostPath.h"
#include "Base/Log.h"
#include "Base/Memoria.h"
#include "Base/MensajeMomentaneo.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/SistemaWnd.h"
#include "Base/VariablesGenerales.h"
#include "Desarrollo/TrazasSectores.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/RecursosFX.h"
#include "EngineGrafico/TexturaDepuracion.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "EngineSonido/SEGestorStatic.h"
#include "EngineSonido/SEGestorStream.h"
#include "EngineSonido/SonidoStream.h"
#include "EngineSonido/SoundDevice.h"
#include "GestionAplicacion/ColaEventosInput.h"
#include "GestionAplicacion/GrabadorRolling.h"
#include "GestionAplicacion/PlayRolling.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Platform/System.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "Interfaz/CursoresLogicos.h"
#include "Interfaz/SubInterfazMochila.h"
#include "Interfaz/SubInterfazChusma.h"
#include "Interfaz/SubInterfazMultiple.h"
#include "Interfaz/ProgresoCarga.h"
#include "Juego/Mision/Campaign.h"
#include "Juego/Comportamientos/TablasEstaticas.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/GestorVentanas/Ventanas/FormatosVisores.h"
#include "Juego/Mision/Perfiles.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Unidades/Registros.h"
#include "Main/Cableado.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "Main/PruebasDolmat.h"
#include "Main/TablasRegistros.h"
#include "Platform/Events.h"
#include "Platform/InstanceLock.h"
#include "Red/GestorRed.h"
#include "Utils/Argumentos.h"
#include "Utils/Directorios.h"
#include "Utils/ParametrosGlobales.h"
#include "Utils/Profiler.h"

// Owns the sound objects and the controller through smart pointers. The matching g_p globals are
// plain views of them and must be cleared when the owners are reset.
TEstadoPrograma g_Programa;
void (*g_pfnTrasFrame)(int32_t iFrame) = nullptr;

// Assigning a fresh value also destroys whatever the old smart pointers still held, so a second
// run in the same process starts from the defaults.
void ReiniciaEstadoPrograma() { g_Programa = TEstadoPrograma{}; }

namespace {

constexpr const char* kFicheroCerrojo = "OUTPUT\\VELTA.LCK";
// How long a second copy waits for the running one's answer: its next frame, however busy (a
// mission being loaded) the machine is.
constexpr int kEsperaOtraInstanciaMs = 10000;

// A switch with exactly one argument of at most `iMax` characters; empty otherwise.
std::string ArgumentoUnico(const char* szSwitch, int32_t iMax) {
  if (!g_pArgumentos) return {};
  // One byte more than the limit, for the terminator: a limit of 50 gives a buffer of 51.
  std::string buffer(static_cast<size_t>(iMax) + 1, '\0');
  int32_t n = 0;
  if (g_pArgumentos->GetSwitchArgs(szSwitch, &n, {{buffer.data(), iMax + 1}, {nullptr, 0}}) != 0 || n != 1) return {};
  // Going through c_str() cuts the text at its terminator. Returning the buffer itself would keep
  // the padding: "abc" under a limit of 50 must come back with length 3, not 51.
  return std::string(buffer.c_str());
}

bool TieneSwitch(const char* szSwitch) { return g_pArgumentos && g_pArgumentos->FindSwitch(szSwitch); }

// The order matters: the row tables go in before the registries are built, the directories exist
// before the file system asks for the install one, and the command line is parsed before the first
// switch is tested. LiberaComun undoes this step.
void ArranqueBase(const char* szLineaComandos) {
  InicializaBase();
  IniciaTimers();
  g_Profiler.Init();
  g_pGestorMsb = new CGestorMsb();
  g_pGestorMsb->Init();
  InstalaTablasRegistros();
  InicializaRegistros();
  g_pMensajeMomentaneo = new CMensajeMomentaneo();
  g_pMensajeMomentaneo->Init();
  g_pDirectorios = new CDirectorios();
  g_pDirectorios->Init();
  // The file system takes the install directory before the first path is resolved (the debug
  // console's program is an install name).
  g_pGestorFicheros = new CGestorFicheros();
  // A failed Init is not fatal here: the file manager stays in place and only the DATA.PCK pack is
  // left out.
  const bool bRaiz = g_pGestorFicheros->Init(g_pDirectorios->GetDirIns()) == 0;
  g_pArgumentos = new CArgumentos();
  ParseCommandLine(*g_pArgumentos, szLineaComandos);
  if (!TieneSwitch("NOCONSOLE")) CreaConsolaDebug();
  g_pSistemaWnd = new CSistemaWnd();
  if (bRaiz) g_pGestorFicheros->AddPack(install_path("DATA.PCK").c_str());
}

// The single-instance guard; true when another instance holds it.
bool OtraInstancia() {
  platform::InstanceLock::Result r = platform::InstanceLock::Result::failed;
  g_Programa.pCerrojo = platform::InstanceLock::acquire(install_path(kFicheroCerrojo), r);
  // Failing to create the lock is only logged. The function then returns false and the program
  // starts without the guard; only a lock held elsewhere counts as another instance.
  if (r == platform::InstanceLock::Result::failed) GLOG("ERR: No se ha podido crear el cerrojo %s\n", kFicheroCerrojo);
  return r == platform::InstanceLock::Result::held_elsewhere;
}

// The second copy's step 5: the running copy brings its window forward at its next frame and
// answers (a headless one answers alone). The exit status: 0, or CODIGO_OTRA_INSTANCIA when no
// answer came.
int32_t AvisaOtraInstancia() {
  long pid = 0;
  if (platform::ask_running_copy(install_path(kFicheroCerrojo), kEsperaOtraInstanciaMs, pid)) {
    GLOG("INF: Ya hay otra instancia del programa en marcha en esta carpeta (%s, proceso %ld): su ventana pasa al "
         "frente y esta termina\n",
         kFicheroCerrojo, pid);
    return 0;
  }
  GLOG("ERR: Ya hay otra instancia del programa en marcha en esta carpeta (%s, proceso %ld) y no contesta: esta "
       "termina\n",
       kFicheroCerrojo, pid);
  return CODIGO_OTRA_INSTANCIA;
}

// A file named by the switch that does not load falls through to the default one. If that fails
// too, the error is logged and the start-up goes on, since nothing is returned.
void RecursosFX() {
  const std::string fx = ArgumentoUnico("FXFile", 50);
  if (!fx.empty()) {
    GLOG("INF: Inicializando recursos FX desde FXFile \"%s\"\n", fx.c_str());
    if (g_RecursosFX.Carga(fx.c_str()) == 0) return;
  }
  GLOG("INF: Inicializando recursos FX desde Data\\FX\\FX.GRL\n");
  if (g_RecursosFX.Carga("Data\\FX\\FX.GRL") != 0) GLOG("ERR: Recursos de FX no inicializados\n");
}

// The global views are cleared before their objects die. The owners then go from user to used: the
// SonidoStream holds a reference to the stream manager, and both managers were given the data
// manager and the device, so the device goes last. Resetting an empty pointer does nothing, which
// makes this fit for a start-up that stopped halfway.
void LiberaSonido() {
  TEstadoPrograma& p = g_Programa;
  g_pSonidoStream = nullptr;
  g_pGestorStatic = nullptr;
  g_pGestorDatosSonido = nullptr;
  p.pStream.reset();
  p.pStatic.reset();
  p.pDatosSonido.reset();
  p.pSonidoStream.reset();
  p.pSoundDevice.reset();
}

// Step 7.6: all four sound managers or none.
bool CreaGestoresSonido() {
  TEstadoPrograma& p = g_Programa;
  p.pDatosSonido = std::make_unique<SEGestorDatosSonido>();
  p.pStatic = std::make_unique<SEGestorStatic>();
  p.pStream = std::make_unique<SEGestorStream>();
  p.pSonidoStream = std::make_unique<SonidoStream>(*p.pStream);
  // The chain stops at the first Init that fails, so the managers after it are destroyed below
  // without having been initialised.
  const bool bOk = p.pDatosSonido->Init("data\\sonidos\\", "data\\sonidos\\") == 0 &&
                   p.pStatic->Init(p.pSoundDevice.get(), p.pDatosSonido.get(), 16) == 0 &&
                   p.pStream->Init(p.pSoundDevice.get(), p.pDatosSonido.get(), 8) == 0 &&
                   p.pSonidoStream->Init() == 0;
  if (!bOk) {
    p.pSonidoStream.reset();
    p.pStream.reset();
    p.pStatic.reset();
    p.pDatosSonido.reset();
  }
  // After a failure the owners are empty and get() gives null, so the globals never point at a
  // destroyed manager. The sound device itself is kept until LiberaSonido.
  g_pSonidoStream = p.pSonidoStream.get();
  g_pGestorStatic = p.pStatic.get();
  g_pGestorDatosSonido = p.pDatosSonido.get();
  return bOk;
}

// Step 7 after the window: devices, controller, sound, FX. False when the start-up failed.
bool ArranqueDispositivos() {
  // The objects are stored in their globals before anything can fail. An early return therefore
  // leaks nothing: Apagado deletes what exists and skips what is still null.
  g_pGestorRed = new GestorRed();
  g_pInputDevice = new InputDevice();
  g_pRatonInput = new RatonInput();
  if (g_pInputDevice->Init() != 0 || g_pRatonInput->Init(g_pAppWindow->GetVentana()) != 0) return false;
  // Without a recognised pad the console interface is given up for keyboard and mouse.
  bool bConsolas = g_pParametrosGlobales && g_pParametrosGlobales->m_bInterfazConsolas;
  // bConsolas goes in as the wish and comes back as what was really obtained; the line below
  // stores it, so later readers of the parameters see the interface in use.
  g_Programa.pControlJoy = CreaControlJoy(bConsolas);
  if (g_pParametrosGlobales) g_pParametrosGlobales->m_bInterfazConsolas = bConsolas;
  g_pControlJoy = g_Programa.pControlJoy.get();
  g_pControlJoy->Init();
  g_Programa.pSoundDevice = std::make_unique<SoundDevice>();
  // A device that does not start is no failure at this point, it only loses the volume setting.
  // What decides the result of the whole step is CreaGestoresSonido.
  if (g_Programa.pSoundDevice->Init(g_pAppWindow->GetVentana(), 22050, 16, 2) == 0 && g_pPreferencias &&
      !g_pPreferencias->m_bEspecial)
    g_Programa.pSoundDevice->SetMasterVolume(g_pPreferencias->m_fVolGeneral);
  RecursosFX();
  InitTexturaDepuracion();
  return CreaGestoresSonido();
}

bool ArranqueTablasInterfaz() {
  GLOG("INF: Inicializando Tabla de Cursores l\xF3gicos\n");
  // The first table that fails ends the step: the later tables are not created and no
  // sub-interface is registered.
  if (CreaCursoresLogicosSimples() != 0 || CreaCursoresLogicosMulti() != 0) return false;
  GLOG("INF: Inicializando Tablas de Items\n");
  if (CreaTablaItemsSimples() != 0 || CreaTablaItemsMulti() != 0) return false;
  RegistraSubInterfazMochila();
  RegistraSubInterfazMultiple();
  RegistraSubInterfazChusma();
  return true;
}

// Step 11. Each of "Warp", "Rolling", "PruebasGorv" and "PruebasMaltesk" replaces the single
// pending command, so of those present the last in this order wins: "PruebasMaltesk" over
// "PruebasGorv" over "Rolling" over "Warp".
void AplicaSwitches() {
  const std::string warp = ArgumentoUnico("Warp", 256);
  if (!warp.empty() && g_pGestorPartidas) {
    // The profile is set before the mission is chosen and started, and the switch's text serves as
    // both arguments of SetMision.
    g_pGestorPartidas->m_iPerfil = 0;
    g_pGestorPartidas->SetMision(warp.c_str(), warp.c_str());
    g_pGestorPartidas->ArrancaMision();
  }
  const std::string rolling = ArgumentoUnico("Rolling", 260);
  if (!rolling.empty() && g_pGestorPartidas) {
    // The argument is a name relative to the output folder: "a.rol" becomes "\VELTA\OUTPUT\a.rol".
    const std::string ruta = "\\VELTA\\OUTPUT\\" + rolling;
    g_pGestorPartidas->ArrancaRolling(ruta.c_str(), "\\VELTA\\OUTPUT\\CAPTURAS\\", false, false, false, true);
  }
  if (g_pGestorAplicacion) {
    if (TieneSwitch("NoDraw")) g_pGestorAplicacion->m_bDibujoActivo = false;
    if (TieneSwitch("NoLimitedFps")) g_pGestorAplicacion->Ritmo().m_bLimiteFrames = false;
    if (TieneSwitch("PruebasGorv")) g_pGestorAplicacion->PidePantallaPrueba();
    if (TieneSwitch("PruebasMaltesk")) g_pGestorAplicacion->PideMenuPrincipal();
  }
  // Apagado reads this flag again to decide whether FinPruebas has to run.
  g_Programa.bModoPruebas = TieneSwitch("PruebasDolmat");
}

// Steps 8 to 10: texts, the application manager, network settings, profiles, game manager,
// campaign switch and the interface tables. Returns the failure flag.
bool ArranqueAplicacion(bool bFallo) {
  g_pGestorStr = new CGestorStr();
  g_pGestorAplicacion = new GestorAplicacion();
  if (!bFallo) {
    GLOG("INF: Inicializando gestor STR Global\n");
    char szStr[64];
    std::snprintf(szStr, sizeof(szStr), "%s%s", "DATA\\STR\\", "GLOBAL.STR");
    bFallo = g_pGestorStr->Load(szStr) != 0;
  }
  if (!bFallo) {
    GLOG("INF: Inicializando gestor aplicaci\xF3n\n");
    // Set before Init, so the input target is already in place while the manager initialises. It
    // is a second name for the same object, not an owner.
    g_pAplicacionInput = g_pGestorAplicacion;
    bFallo = g_pGestorAplicacion->Init() != 0;
  }
  g_pInfoPartidaRed = new CInfoPartidaRed();
  if (!bFallo) bFallo = g_pInfoPartidaRed->Init() != 0;
  g_pPerfiles = new Perfiles();
  if (!bFallo) bFallo = g_pPerfiles->Carga() != 0;
  g_pGestorPartidas = new GestorPartidas();
  if (!bFallo) bFallo = g_pGestorPartidas->Init() != 0;
  const std::string em = ArgumentoUnico("Em", 256);
  // The campaign is asked for only when the manager's Init has succeeded. The outcome of the
  // reading does not touch bFallo.
  if (!bFallo && !em.empty() && g_pGestorAplicacion->GetCampaign())
    g_pGestorAplicacion->GetCampaign()->Lee(em.c_str());
  if (!bFallo) bFallo = !ArranqueTablasInterfaz();
  return bFallo;
}

// Every window message is offered to the window-system manager before the window procedure.
void OfreceMensajesADialogos(AppWindow& ventana) {
  if (!ventana.GetVentana()) return;
  platform::set_window_proc(*ventana.GetVentana(), [](const platform::Message& m) -> int64_t {
    // A message that PreTranslate accepts ends here with 0 and the window procedure never sees it.
    // Both globals are looked up at each message instead of being captured, so a message that
    // arrives once they have been cleared goes to the default procedure.
    if (g_pSistemaWnd && g_pSistemaWnd->PreTranslate(m)) return 0;
    return g_pAppWindow ? g_pAppWindow->WndProc(m.msg, m.wparam, m.lparam) : platform::def_window_proc(m);
  });
}

// The part of the shutdown shared by both exits of WinMain: the second copy's early end and the
// normal one, where it must follow Apagado. It frees what ArranqueBase built, plus the preferences
// and the variables.
void LiberaComun(bool bCierraConsola) {
  if (g_pPreferencias) g_pPreferencias->Termina();
  delete g_pPreferencias;
  g_pPreferencias = nullptr;
  LiberaVariables();
  delete g_pGestorFicheros;
  g_pGestorFicheros = nullptr;
  delete g_pSistemaWnd;
  g_pSistemaWnd = nullptr;
  // WinMain passes false after a failed start-up, and the debug console is then not destroyed
  // here.
  if (bCierraConsola) DestruyeConsolaDebug();
  delete g_pArgumentos;
  g_pArgumentos = nullptr;
  delete g_pDirectorios;
  g_pDirectorios = nullptr;
  delete g_pMensajeMomentaneo;
  g_pMensajeMomentaneo = nullptr;
  delete g_pGestorMsb;
  g_pGestorMsb = nullptr;
  g_Profiler.Libera();
  // Last, as the counterpart of InicializaBase, which ran before everything else in ArranqueBase.
  LiberaBase();
}

// Runs after a complete start-up and after one that failed at any step, hence the null tests
// before each call on an object; deleting a null pointer is harmless. Preferences, file system and
// arguments must still be alive here, and LiberaComun frees them afterwards.
void Apagado(std::unique_ptr<AppWindow>& pVentana) {
  if (g_Programa.bModoPruebas) FinPruebas();
  delete g_pInfoPartidaRed;
  g_pInfoPartidaRed = nullptr;
  if (g_pPerfiles) g_pPerfiles->Termina();
  delete g_pPerfiles;
  g_pPerfiles = nullptr;
  if (g_pGestorPartidas) g_pGestorPartidas->Termina();
  delete g_pGestorPartidas;
  g_pGestorPartidas = nullptr;
  if (g_pGestorAplicacion) g_pGestorAplicacion->Fin();
  // This pointer names the object deleted on the next line, so it is cleared first.
  g_pAplicacionInput = nullptr;
  delete g_pGestorAplicacion;
  g_pGestorAplicacion = nullptr;
  // Deleted before the player and the recorder, whose pointers it received through SetRolling.
  delete g_pGestorDispositivosInput;
  g_pGestorDispositivosInput = nullptr;
  delete g_pPlayRolling;
  g_pPlayRolling = nullptr;
  delete g_pGrabadorRolling;
  g_pGrabadorRolling = nullptr;
  // Written to disk only when something changed, and before LiberaComun ends and deletes the
  // preferences.
  if (g_pPreferencias && g_pPreferencias->m_bCambiado) g_pPreferencias->Graba();
  delete g_pColaEventosInput;
  g_pColaEventosInput = nullptr;
  if (g_pProgresoCarga) g_pProgresoCarga->Libera();
  delete g_pProgresoCarga;
  g_pProgresoCarga = nullptr;
  LiberaCursoresLogicosSimples();
  LiberaCursoresLogicosMulti();
  delete g_pGestorStr;
  g_pGestorStr = nullptr;
  LiberaSonido();
  // The view goes before its owner, as in LiberaSonido.
  g_pControlJoy = nullptr;
  g_Programa.pControlJoy.reset();
  delete g_pRatonInput;
  g_pRatonInput = nullptr;
  if (g_pInputDevice) g_pInputDevice->Libera();
  delete g_pInputDevice;
  g_pInputDevice = nullptr;
  if (g_pGestorRed) g_pGestorRed->Shutdown();
  delete g_pGestorRed;
  g_pGestorRed = nullptr;
  g_RecursosFX.Libera();
  LiberaTexturaDepuracion();
  if (g_pParametrosGlobales) g_pParametrosGlobales->Libera();
  delete g_pParametrosGlobales;
  g_pParametrosGlobales = nullptr;
  LiberaCacheTrazas();
  // The window is closed after the mouse and the sound device, which were both initialised with
  // its handle. The lock is given up only after that, so a copy started during most of the
  // shutdown still finds it held.
  if (pVentana) pVentana->Libera();
  if (g_Programa.pCerrojo) g_Programa.pCerrojo->release();
  pVentana.reset();
}

}  // namespace

int WinMain(const char* szLineaComandos) {
  ReiniciaEstadoPrograma();
  // Paired with DesconectaServicios, which both exits below must call.
  ConectaServicios();
  // A value of "120" stores 120; text that does not begin with a number gives 0.
  if (const char* s = std::getenv("VELTA_QUIT_AFTER_FRAMES")) g_Programa.iFramesHastaCierre = std::atoi(s);
  IniciaPruebaRed();
  InicializaFormatosVisores();
  LlenaTablaSecuenciasLlevado();
  InicializaTablaVerbosScript();
  ArranqueBase(szLineaComandos ? szLineaComandos : "");
  // The lock's path needs the install directory, so this comes after ArranqueBase. The answer is
  // only kept for now, because the decision also depends on a preference that has not been loaded
  // yet.
  const bool bOtraInstancia = OtraInstancia();

  // From here bFallo gathers the failures. A step that fails does not leave the function: later
  // ones are skipped or only create their objects, and the common shutdown takes care of the rest.
  bool bFallo = CargaVariables("DATA\\VAR.DAT") != 0;
  g_pPreferencias = new Preferencias();
  if (!bFallo) g_pPreferencias->Carga();
  // A second copy asks the running one to bring its window forward and ends; one that is never
  // answered ends with a status a script can tell from a normal end.
  if (bOtraInstancia && !g_pPreferencias->m_bEspecial) {
    // At this point no window, device or manager from the later steps exists, so LiberaComun is
    // enough and Apagado is not called.
    const int32_t iCodigo = AvisaOtraInstancia();
    LiberaComun(true);
    DesconectaServicios();
    return iCodigo;
  }

  g_pParametrosGlobales = new CParametrosGlobales();
  if (!bFallo) g_pParametrosGlobales->Carga();
  g_pProgresoCarga = new CProgresoCarga();
  // Its result (always 0) must not clear an earlier failure: the start-up then stops as it should.
  if (g_pProgresoCarga->Init() != 0) bFallo = true;
  auto pVentana = std::make_unique<AppWindow>();
  g_pGestorDispositivosInput = new GestorDispositivosInput();
  g_pColaEventosInput = new ColaEventosInput();
  g_pGrabadorRolling = new GrabadorRolling();
  g_pPlayRolling = new PlayRolling();
  // The manager gets the recorder and the player before its own Init, and does not own them:
  // Apagado deletes all three separately.
  g_pGestorDispositivosInput->SetRolling(g_pGrabadorRolling, g_pPlayRolling);
  g_pGestorDispositivosInput->Init();

  if (!bFallo) {
    GLOG("INF: Inicializando ventana aplicaci\xF3n\n");
    const TModoVideo modo{640, 480, 16};  // windowed
    bFallo = pVentana->Init(szLineaComandos, 1, modo, g_pGestorDispositivosInput) != 0;
    if (!bFallo) OfreceMensajesADialogos(*pVentana);
    // With its window open, this copy answers the second copies.
    if (!bFallo && g_Programa.pCerrojo && g_Programa.pCerrojo->held() && !g_Programa.pCerrojo->publish())
      GLOG("WAR: No se ha podido anunciar esta instancia en el cerrojo %s\n", kFicheroCerrojo);
    // Only with an open window, since the mouse and the sound device are initialised with its
    // handle.
    if (!bFallo) bFallo = !ArranqueDispositivos();
  }
  // The assignment cannot lose an earlier failure, because the flag goes in as the argument and is
  // never lowered inside.
  bFallo = ArranqueAplicacion(bFallo);
  // Must follow ArranqueAplicacion, which creates the game and application managers that the
  // switches act on.
  AplicaSwitches();

  if (!bFallo) {
    GLOG("INF: Bucle Principal del programa\n");
    BuclePrincipal();
  }
  GLOG("INF: Fin Bucle Principal del programa\n");
  // Reached with or without the main loop having run, so a failed start-up is taken down by the
  // same path.
  Apagado(pVentana);
  LiberaComun(!bFallo);
  DesconectaServicios();
  return g_Programa.iCodigoSalida;
}
