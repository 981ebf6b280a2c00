// The real program, in this process, on a copy of the sample data: `-Warp MUESTRA` (or a rolling
// demo) starts the sample mission through the application manager and the mission root. The
// shell's start hook runs the real start and looks at the running mission before the program goes
// on: the shot sounds are ready, the yard rains, and the developer switches lay the viewers out
// and toggle their traces. For demos the hook keeps the viewers' trace lines instead, so that two
// replays can be compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "AccionAliado.h"
#include "CopiaMuestra.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/Lupa.h"
#include "EngineGrafico/PintorOndas.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/Animacion/AccionesPisadas.h"
#include "Juego/Animacion/AnimadorAnimal.h"
#include "Juego/Animacion/Farola.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/VisualFrames.h"
#include "EngineGrafico/VisualesMarca.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/CursorMundo.h"
#include "Juego/GestorVentanas/Ventanas/FormatosVisores.h"
#include "EngineGrafico/EntidadVisual.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"
#include "Juego/GestorVentanas/Ventanas/Secuencia3D.h"
#include "EngineGrafico/Grafico.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Intendencia/Int_Score.h"
#include "Juego/Intendencia/ZonaSeleccionPuertas.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Scripts/ScriptMiembro.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Juego/Scripts/TiposLineaScript.h"
#include "EngineGrafico/Display.h"
#include "Platform/Dialogs.h"
#include "Platform/DisplayBackend.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Comportamientos/ComporAscensor.h"
#include "Juego/Comportamientos/ComporCamion.h"
#include "Juego/Comportamientos/ComporMontura.h"
#include "Juego/Comportamientos/ComporPuertaGaraje.h"
#include "Juego/Comportamientos/ComporZodiac.h"
#include "Juego/Comportamientos/AsientosInterior.h"
#include "Juego/Comportamientos/InteriorVehiculo.h"
#include "Juego/Comportamientos/ComporCanionEstatico.h"
#include "Juego/Comportamientos/ComporTanque.h"
#include "Juego/Comportamientos/ComporConductorAleman.h"
#include "Juego/Comportamientos/GestorGiros.h"
#include "Juego/Chusma/ChusmaNuevo/AccionesScript.h"
#include "Juego/Chusma/ChusmaNuevo/AliadoScript.h"
#include "Juego/Comportamientos/ComporConductorRailes.h"
#include "Juego/Comportamientos/PatrullajeRail.h"
#include "Juego/Comportamientos/RutasGrafo.h"
#include "Juego/Comportamientos/VigiladorTorreta.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/ComporVallas.h"
#include "Juego/Comportamientos/ComporBancoPeces.h"
#include "Juego/Comportamientos/ComporDoberman.h"
#include "Juego/Comportamientos/ComporNino.h"
#include "Utils/StreamGrabacarga.h"
#include "Juego/Comportamientos/ComporLanzables.h"
#include "Juego/Comportamientos/ComporBrosko.h"
#include "Juego/Comportamientos/ComporSenuelo.h"
#include "Juego/Comportamientos/ComporTiburon.h"
#include "Juego/Manejables/BichoDeTexto.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Percepcion/EventoSentidos.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Patrullas/Patrullero.h"
#include "Juego/Mundo/ZonasAlarma.h"
#include "Juego/Comportamientos/SubEstadosIndep.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoSenuelo.h"
#include "Juego/Mundo/InfoExplosivos.h"
#include "Juego/Mundo/InfoPisada.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Comportamientos/ComporRadio.h"
#include "Juego/Comportamientos/ComporVapor.h"
#include "Juego/Unidades/UtilesTransfer.h"
#include "Juego/Mundo/InfoAlambrada.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/PosJuntoABicho.h"
#include "Juego/Manejables/AUTreparCable.h"
#include "Juego/Manejables/AUUsarVehiculo.h"
#include "Juego/Manejables/AccionesMaquinas.h"
#include "Juego/Manejables/AccionesInterior.h"
#include "Juego/Manejables/AccionesCarga.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/AUUsarBotiquin.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Juego/GestorOrdenesUsuario.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/Resaltado.h"
#include "Juego/Animacion/TablaIconosEstado.h"
#include "Juego/Mundo/EfectoAtmosferico.h"
#include "Juego/Geometria/Cable.h"
#include "Base/Msb/GestorMsb.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Navegacion/FachadaPathTool.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Navegacion/GrafoRuta.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Unidades/MapaInvasion.h"
#include "Juego/UtilesCompor/MotorRailes.h"
#include "Juego/Peaton/BuscaCamino.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Animador2d.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CuadriculaInv.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Percepcion/IndicadorVista.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Armas/AniIdentif.h"
#include "Juego/Armas/DetectorExplosion.h"
#include "Juego/Armas/GranadasPendientes.h"
#include "Juego/Armas/ListaArmas.h"
#include "Juego/Armas/Shoot.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/EfectoMundo.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Main/Programa.h"
#include "Main/Programa_local.h"
#include "AppWindow/AppWindow.h"
#include "AppWindow/InputDevice.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/RenderEscena.h"
#include "Platform/DisplayBackend.h"
#include "Base/GestorFicheros.h"
#include "AppWindow/EventoInput.h"
#include "EngineGrafico/SuperficiePrueba.h"
#include "GestionAplicacion/MapeadorInput.h"
#include "Interfaz/Cursores/CursorLogicoSimple.h"
#include "Interfaz/Cursores/CursoresArma.h"
#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/ProgresoCarga.h"
#include "Interfaz/InterfazInventario.h"
#include "Interfaz/Inventario.h"
#include "Interfaz/InventarioVentanas.h"
#include "Interfaz/InterfazConsolas.h"
#include "Interfaz/Manual.h"
#include "Interfaz/SubInterfazMochila.h"
#include "Interfaz/SubInterfazMultiple.h"
#include "Interfaz/SupraInterfaz.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/GestorVentanas/Ventanas/VentanaControlTerminalCara.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"
#include "Platform/Window.h"
#include "Platform/Input.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"
#include "Support/SumaMundo.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

// What the hook saw of the running mission.
struct TVisto {
  int iArranques = 0;
  std::string mision = "MUESTRA";   // the mission the hook starts
  int32_t iModoLuz = -1;
  bool bPatioIluminado = false, bCasaIluminada = false;
  int32_t iCaras = 0;
  int32_t iSecuenciasCara = -1, iHablar = -1;
  bool bCara3D = false, bGraficoCara = false, bFotogramaCara = false;
  int32_t iResultado = -1;
  // Subsystem keys of the sample's units: the tank's run-over zones, the soldier's cabin use, the
  // truck's handling point (kind and angle).
  bool bZonaAvisoTanque = false, bUsoHabSoldado = false;
  bool bPintorOndasCargado = false;  // the sound-ring painter found ONDAS.GRL among the sprite libraries
  int32_t iTipoManejoCamion = -1;
  uint32_t aAnguloManejoCamion = 0;
  bool bSonidosListos = false;
  int32_t iModoClimaPatio = -1, iModoClimaCasa = -1;  // -1: no weather
  bool bClimaActivo = false;
  std::vector<std::string> fallos;  // one line per developer switch that did not act
  bool bGuardaTrazas = false;       // a demo: keep the "Visor" and "GIRA" lines, try no switch
  std::string trazas;
  int iTicksPatrulla = 0;           // world ticks the hook runs itself, sampling the patrol
  std::vector<TVector3> posiciones;  // SOLDADO1 after each of them
  std::vector<uint32_t> angulos;
  std::vector<int32_t> estadosFisicos;  // and its physical state,
  std::vector<int32_t> secuencias;      // the sequence its animator plays,
  std::vector<int32_t> pisadas;         // the footprints it has left
  std::vector<float> framesBandera;     // the sprite flag's frame after each tick
  int iTicksBanderaEnSombra = 0;         // ticks its entity was marked in the alternative shadow
  int iTicksSoldadoSombraAzul = 0;       // ticks SOLDADO1's shadow had the yard's alternative colour
  int iTicksBanderaLuzDistinta = 0;  // ticks the flag's entity disagreed with the unit's lit flag
  int32_t iModoFlashBandera = -2;    // the flag's highlight flashing dim red, then after stopping
  std::array<uint8_t, 3> colorFlashBandera{0, 0, 0};
  bool bFlashBanderaParando = false;
  // SOLDADO1 selected (mark 1) with head icon 5: the ticks its mark showed the icon table's row
  // 0 graphic (never null), the changes of that graphic, and whether its icon shows "5".
  int iTicksMarcaDeTabla = 0, iCambiosMarca = 0;
  bool bIconoCinco = false;
  int32_t iModoFlashSoldado = -2;  // its model's highlight flashing dim red
  std::array<uint8_t, 3> colorFlashSoldado{0, 0, 0};
  std::vector<int32_t> framesCursor;  // the world cursor marker's picture, then after each of 30 frames
  bool bCursorEnEscena = false;       // its entity is in the yard's scene, showing its picture
  int32_t iZonasSombraPatio = -1, iZonasCamaraCasa = -1;
  int32_t iPuntosContornoPatio0 = -1, iPuntosContornoPatio2 = -1;  // -1: no outline
  int32_t iCorrienteEstanque = -1;  // the pond sector's flow byte, -1 without the sector
  // The yard's welded gate: sealed at the start (both leaves), and the yard's switched-on map
  // changes before and after a blowtorch opens it, as the names of those changes.
  bool bPortonSellado = false, bPortonHermanaSellada = false, bPortonAbierto = false;
  std::vector<int32_t> cambiosAntes, cambiosDespues;
  int32_t iCambioPorton = -2;
  // The moving objects: the horse's figure and animator; the mine and the shark sent across the
  // pond, their second visuals (shadows drawn apart) checked against the floor every tick; the
  // yard's first lamp knocked down by a vehicle and the two pieces it throws.
  bool bCaballoAnimal = false;
  std::string aniCaballo;
  int32_t iSecCaballo = -2;
  bool bSombraMina = false, bSombraTiburon = false;
  TVector3 vMinaAntes{0, 0, 0}, vMinaDespues{0, 0, 0}, vTiburonAntes{0, 0, 0}, vTiburonDespues{0, 0, 0};
  int iTicksSombraMinaFuera = -1, iTicksSombraTiburonFuera = -1;  // ticks a shadow left the floor under it
  bool bFarolaCaida = false;
  std::string aniPoste, aniFarol;
  int32_t iSecPoste = -2, iSecFarol = -2;
  bool bSombraPoste = false, bSombraFarol = false;
  // The in-game interface: 1 looks at it after the start and presses the key '1'; 2 presses the
  // quick save and quick load keys during the run.
  int iPruebaInterfaz = 0;
  bool bInterfazIniciada = false;
  std::vector<std::string> aliados;
  int32_t iTablasTerminal = -1, iEntradasDuenos = -1;
  std::vector<CProgresoCarga::TDibujo> dibujosProgreso;
  int32_t iTipoTrasTecla = -1;
  std::pair<int32_t, int32_t> caraPedida{-1, -1};
  bool bMochilaVisible = false;
  std::vector<std::string> itemsMochila;  // COMANDO's backpack items that have their bar button
  std::string barra;  // the terminal bar's rows as a character grid
  // The modes after the bar: the camera mode and its cursor graphic, whether a click on COMANDO
  // made the viewer follow him, whether a click on the ground then set off a travel in place
  // of the following, and the turn a
  // 10-pixel move with CURSOR_GIRA_INTERIOR held gave at the next run (binary angle).
  int32_t iModoCamara = -1, iCursorCamara = -1;
  bool bViajaAlSuelo = false, bSigueAComando = false;
  uint32_t uGiro = 0;
  // COMANDO selected again by his key while the viewer shows the yard: the scenario the viewer
  // showed before and after, and whether it then shows him.
  int32_t iEscenarioAntesSeleccion = -1, iEscenarioTrasSeleccion = -1;
  bool bComandoEnVista = false;
  // The quick save and load: the frames the keys went in, the world's checksum at the save and
  // after the load, and the log's length when the save was asked for.
  int iFrame = 0, iFrameGrabado = -1, iFrameCargado = -1;
  uint64_t uSumaGrabada = 0, uSumaCargada = 1;
  const CMundo* pMundoAntes = nullptr;
  bool (*fnAvanzaAntes)() = nullptr;
  bool bGanchoAvance = false;  // the quick-save hook holds the world's step slot
  // The yard's fixtures: the rope ladder's kind and, hung over the roof's west edge and unrolled,
  // its ticks and the two wall sides it marks; the shed's sector door closed at the start, the
  // ticks it takes to become walkable and whether a close shuts it again; the roller door's states
  // from the start through raising; the box's rifle's kind.
  bool bFijos = false;
  int32_t iTipoEscala = -1, iTicksEscala = -1;
  bool bEscalaDesenrollada = false, bLadosEscala = false;
  bool bPuertaCerradaAlEmpezar = false, bPuertaCerradaOtraVez = false;
  int32_t iTicksPuerta = -1;
  uint32_t aGiroZonaPuerta = 0;  // how far the door zone's first leaf turned on opening
  std::vector<int32_t> estadosGaraje;
  int32_t iTipoRifle = -1, iBalasPistola = -1;
  std::string sUniformes = "not looked at";  // what is wrong with the soldiers' uniforms
  std::string sGrabacionFijos;  // what went wrong in the save, load, save with the fixtures moving
  size_t nLogAntesDeGrabar = 0;  // the captured log's length when the fixtures' save began
  // The east yard's walkers, tick by tick as SOLDADO1: ESCALON1 walks, turns into its walk, runs,
  // brakes and crouches; ESCALON2 waits on ESCALON1's way, then walks across it. Their motors'
  // internal states, their sequences, physical states and ESCALON1's detour points.
  struct TPeatonVisto {
    std::vector<TVector3> posiciones;
    std::vector<int32_t> estados, secuencias, fisicos, rodeos;
  };
  TPeatonVisto escalon1, escalon2;
  // The path walker CAMINANTE sent to the east platform with the fence and climb flags: the
  // motor's orders in turn (history texts) with the state each had when the next began, the
  // request's answer, the tool's last status and where the walker ended.
  int iTicksCaminante = 0;
  struct TOrdenVista {
    std::string texto;
    int32_t iEstado;
  };
  std::vector<TOrdenVista> ordenesCaminante;
  int32_t iMueveCaminante = -1, iEstadoCaminante = -1;
  TVector3 finCaminante{0, 0, 0};
  const CSector* pSectorFinCaminante = nullptr;
  CSector* pPlataformaEste = nullptr;
  // The same walker, for its own run, sent running with the arrival flag clear: its motor's states,
  // sequences and positions tick by tick, the request's answer and the tool's last status.
  int iTicksCorredor = 0;
  TPeatonVisto corredor;
  int32_t iMueveCorredor = -1, iEstadoCorredor = -1;
};
TVisto g_Visto;

// With VELTA_TRAZA_PEATONES naming a file, the walkers' ticks are written there, one line a tick:
// SOLDADO1's position, angle, physical state and sequence, then each ESCALON's position, motor
// state, sequence, physical state and detour points. tests/fixtures/peatones/muestra_traza.txt is the
// committed trace the patrol checks are stated from (rewrite it this way when the motor changes).
const char* NombreSec(int32_t i) {
  const char* sz = GetGlobalSequenceName(i);
  return sz ? sz : "-";
}

void EscribeTrazaPeatones() {
  const char* szRuta = std::getenv("VELTA_TRAZA_PEATONES");
  if (!szRuta || !*szRuta) return;
  std::ofstream f(szRuta);
  f << "# tick | SOLDADO1 x y angle physical sequence | ESCALON1 x y state sequence physical detour | ESCALON2 ...\n";
  char sz[256];
  for (size_t t = 0; t < g_Visto.posiciones.size(); ++t) {
    const TVector3& v = g_Visto.posiciones[t];
    std::snprintf(sz, sizeof sz, "%zu | %.3f %.3f %08x %d %s", t, double(v.x), double(v.y), g_Visto.angulos[t],
                  g_Visto.estadosFisicos[t], NombreSec(g_Visto.secuencias[t]));
    f << sz;
    for (const TVisto::TPeatonVisto* e : {&g_Visto.escalon1, &g_Visto.escalon2}) {
      if (t >= e->posiciones.size()) continue;
      const TVector3& w = e->posiciones[t];
      std::snprintf(sz, sizeof sz, " | %.3f %.3f %s %s %d %d", double(w.x), double(w.y),
                    NombreEstadoInterno(e->estados[t]), NombreSec(e->secuencias[t]), e->fisicos[t], e->rodeos[t]);
      f << sz;
    }
    f << "\n";
  }
}

// The committed trace: SOLDADO1's position and angle at each tick.
struct TPasoTraza {
  float x = 0, y = 0;
  uint32_t aAngulo = 0;
};
std::vector<TPasoTraza> LeeTrazaPeatones() {
  std::ifstream f(std::string(VELTA_SOURCE_DIR) + "/tests/fixtures/peatones/muestra_traza.txt");
  std::vector<TPasoTraza> v;
  std::string linea;
  while (std::getline(f, linea)) {
    if (linea.empty() || linea[0] == '#') continue;
    TPasoTraza paso;
    size_t t = 0;
    if (std::sscanf(linea.c_str(), "%zu | %f %f %x", &t, &paso.x, &paso.y, &paso.aAngulo) != 4 || t != v.size()) break;
    v.push_back(paso);
  }
  return v;
}

void MiraPeaton(const char* szToken, TVisto::TPeatonVisto& v) {
  auto* p = g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(szToken, false)) : nullptr;
  if (!p) return;
  auto* m = dynamic_cast<MotorPeaton*>(p->m_pMotor);
  v.posiciones.push_back(p->m_Pos.vPos);
  v.estados.push_back(m ? m->m_eEstadoInterno : -1);
  v.secuencias.push_back(p->m_pAnimador ? p->m_pAnimador->GetSecuencia() : -2);
  v.fisicos.push_back(p->m_eEstadoFisico);
  v.rodeos.push_back(m ? m->m_lRodeo.Num() : -1);
}

// The fixtures case's log capture, read before its save: a load logs on its own account.
test_support::LogCapture* g_pLogFijos = nullptr;

int32_t PisadasDe(CBicho* p) {
  CIteradorLista<Accion*> it;
  int32_t n = -1;
  for (it.Comienza(p->m_ListaAcciones); !it.AlFinal() && n < 0; it.Siguiente())
    if (auto* a = dynamic_cast<Ac_DejarPisadasGraficas*>(it.Actual())) n = a->m_iNumero;
  it.Termina();
  return n;
}

void Falla(const std::string& s) { g_Visto.fallos.push_back(s); }

std::array<uint8_t, 3> ColorSombra(const CBicho* p) {
  std::array<uint8_t, 3> c{0, 0, 0};
  if (p->m_pAnimador && p->m_pAnimador->GetCtrlAnim()) p->m_pAnimador->GetCtrlAnim()->GetColorSombra(&c[0], &c[1], &c[2]);
  return c;
}

// The developer keys' calls on the viewer manager of the running mission.
void PruebaTeclasDesarrollo(CJuego& juego) {
  GVentanasVisor* g = juego.GetGVentanasVisor();
  if (!g) return Falla("no viewer manager");
  for (int32_t f = 0; f < 9; ++f) {
    g->SetFormato(f, false, TRect{});
    const int32_t n = GetNumVisoresFormato(f);
    if (g->GetFormato() != f || g->GetNumVisoresFormato() != n) Falla("format " + std::to_string(f) + " not applied");
    for (int32_t i = 0; i < GVentanasVisor::NUM_VISORES; ++i) {
      const VentanaVisorMundo* v = g->GetVisor(i);
      const bool colgado = v && v->GetPadre() == juego.GetRaizVentanas();
      if (colgado != (i < n)) Falla("format " + std::to_string(f) + ": viewer " + std::to_string(i) + " hung " +
                                    std::to_string(colgado));
    }
  }
  g->SetFormato(0, false, TRect{});
  VentanaVisorMundo* activo = g->GetVisorActivo();
  if (!activo) return Falla("no active viewer");
  const uint8_t huesos = activo->m_bTrazaHuesos, limites = activo->m_bLimites;
  g->ConmutaTrazaHuesos();
  g->ConmutaLimites();
  if (activo->m_bTrazaHuesos == huesos) Falla("bone trace not toggled");
  if (activo->m_bLimites == limites) Falla("limits not toggled");
  const bool tenia = activo->TieneTraza(3);
  g->ConmutaTraza(3);
  if (activo->TieneTraza(3) == tenia) Falla("trace 3 not toggled");
  g->ConmutaTraza(3);
  g->ConmutaTrazaHuesos();
  g->ConmutaLimites();
}

// The sample's face: its three sequences, looked up by name, and a first and a cached picture.
void MiraCaras(CJuego& juego) {
  GestorGeneralSecuencias3D* g = juego.GetGestorSecuencias3D();
  if (!g || g->NumEntradas() < 1) return;
  g_Visto.iCaras = g->NumEntradas();
  const int32_t id = GetIdCara("CARACOMANDO");
  g_Visto.iSecuenciasCara = int32_t(g->GetEntrada(0)->Items.size());
  g_Visto.iHablar = g->BuscaSecuencia(id, "hablar");
  g_Visto.bCara3D = g->m_b3D != 0;
  g_Visto.bGraficoCara = g->GetEntrada(0)->Items[0].pGrafico != nullptr;
  TPeticionSecuencia3D r;
  r.iSecuencia = id;
  r.iValor = g_Visto.iHablar;
  r.bFlag = 1;
  const GEGrafico* p = g->GetFrame(r);
  g_Visto.bFotogramaCara = p && p->m_uAncho > 0 && r.uContador == 1;
}

// The binocular frame of a viewer magnifies through the application's asymmetric lens pair.
void PruebaPrismaticos() {
  GELupa* pLupa = g_pGestorAplicacion ? g_pGestorAplicacion->GetLupa(1) : nullptr;
  if (!pLupa || !g_ServiciosVisores.fnDibujaLupa) return Falla("no binocular lens");
  prueba::SuperficiePrueba visor(160, 100), directa(160, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 160; ++x) visor.at(x, y) = directa.at(x, y) = uint16_t((x << 11) ^ (y * 37));
  GEContextoGrafico a, b;
  a.Init(&visor.s);
  b.Init(&directa.s);
  g_ServiciosVisores.fnDibujaLupa(a, 80, 50);
  pLupa->DibujaPrismaticos(&b, 80, 50);
  int iDistintos = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 160; ++x) {
      if (visor.at(x, y) != directa.at(x, y)) return Falla("the viewer's lens differs from the pair");
      if (visor.at(x, y) != uint16_t((x << 11) ^ (y * 37))) ++iDistintos;
    }
  if (iDistintos < 1000) Falla("the binocular lens left the picture as it was");
}

CBicho* Unidad(const char* szToken) { return dynamic_cast<CBicho*>(g_pMundo->GetBicho(szToken, false)); }

bool EnSuelo(const GEEntidadVisual* e, float x, float y, float z) {
  return e && e->m_vPosVisual.x == x && e->m_vPosVisual.y == y && e->m_vPosVisual.z == z &&
         e->m_vPosVolumen.x == x && e->m_vPosVolumen.y == y && e->m_vPosVolumen.z == z;
}

// The sample's moving objects at work: the animal, the mine and the shark given orders (the pond's
// floor is at 0), and a lamp knocked down.
void MiraObjetos() {
  if (CBicho* c = Unidad("CABALLO"); c && c->m_pAnimador) {
    g_Visto.bCaballoAnimal = dynamic_cast<AnimadorAnimal*>(c->m_pAnimador) != nullptr;
    g_Visto.aniCaballo = c->m_pAnimador->m_sAni;
    g_Visto.iSecCaballo = c->m_pAnimador->GetSecuencia();
  }
  CBicho* m = Unidad("MINA");
  CBicho* t = Unidad("TIBURON");
  if (!m || !t || !m->m_pMotor || !t->m_pMotor || !m->m_pAnimador || !t->m_pAnimador) return Falla("no mine or shark");
  const GEEntidadVisual* pSombraMina = m->m_pAnimador->GetEntidadSombra();
  const GEEntidadVisual* pSombraTiburon = t->m_pAnimador->GetEntidadSombra();
  g_Visto.bSombraMina = pSombraMina != nullptr;
  g_Visto.bSombraTiburon = pSombraTiburon != nullptr;
  g_Visto.vMinaAntes = m->m_Pos.vPos;
  g_Visto.vTiburonAntes = t->m_Pos.vPos;
  m->m_pMotor->Goto(TVector3{110, 440, 0}, 2.0f);
  t->m_pMotor->Goto3D(TVector3{70, 420, 0}, 3.0f, 0);
  g_Visto.iTicksSombraMinaFuera = g_Visto.iTicksSombraTiburonFuera = 0;
  for (int k = 0; k < 10; ++k) {
    const TVector3 vMina = m->m_Pos.vPos;
    g_pJuego->TickMundo();
    // The mine's shadow stays a tick behind it; the shark's is under it.
    if (!EnSuelo(pSombraMina, vMina.x, vMina.y, 0)) ++g_Visto.iTicksSombraMinaFuera;
    if (!EnSuelo(pSombraTiburon, t->m_Pos.vPos.x, t->m_Pos.vPos.y, 0)) ++g_Visto.iTicksSombraTiburonFuera;
  }
  g_Visto.vMinaDespues = m->m_Pos.vPos;
  g_Visto.vTiburonDespues = t->m_Pos.vPos;

  IFarola* pFarola = g_pMundo->m_lFarolas.Num() > 0 ? g_pMundo->m_lFarolas.Primero()->m_Elemento : nullptr;
  if (!pFarola) return Falla("no lamp");
  pFarola->Impacta(TImpactoFarola{Farola::IMPACTO_VEHICULO, 0, 4.0f});
  for (int k = 0; k < 5; ++k) g_pJuego->TickMundo();
  g_Visto.bFarolaCaida = pFarola->EstaCaida() != 0;
  for (auto [szToken, ani, iSec, bSombra] :
       {std::tuple{"poste00000", &g_Visto.aniPoste, &g_Visto.iSecPoste, &g_Visto.bSombraPoste},
        std::tuple{"farol00000", &g_Visto.aniFarol, &g_Visto.iSecFarol, &g_Visto.bSombraFarol}})
    if (CBicho* p = Unidad(szToken); p && p->m_pAnimador) {
      *ani = p->m_pAnimador->m_sAni;
      *iSec = p->m_pAnimador->GetSecuencia();
      *bSombra = p->m_pAnimador->GetEntidadSombra() != nullptr;
    }
}

// The mission's score counts loads: with that count put back, a second save equals the first.
bool PonCargasACero() {
  auto* pIntendencia = dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia);
  if (!pIntendencia || !pIntendencia->GetScore()) return false;
  pIntendencia->GetScore()->m_iCargas = 0;
  return true;
}

void MiraInterfaz(CJuego& juego);
void MiraModos(CJuego& juego, CSupraInterfaz& s);
void MiraSeleccionFueraDeVista(CJuego& juego, CSupraInterfaz& s);
void PreparaGrabacionRapida();
// Each German script soldier holds one uniform, "U_<token>", of suit kind, and wears rank 1.
std::string FaltasDeUniformes(const std::string& cuando) {
  std::string faltas;
  for (const char* sz : {"TIRADOR_ESTE", "ALEMAN_RONDA", "ALEMAN_PUESTO", "ALEMAN_GUARDIA", "ALEMAN_OIDO",
                         "ALEMAN_FRANCOTIRADOR", "ALEMAN_GRANADERO"}) {
    CBicho* s = Unidad(sz);
    CBicho* u = Unidad((std::string("U_") + sz).c_str());
    if (!s || !u || u->m_pContenidoEn != s || u->m_eTipoInfoEspecial != INFO_ESPECIAL_TRAJE || s->m_eRango != 1 ||
        !s->m_pContenedor || s->m_pContenedor->CuentaTipo(INFO_ESPECIAL_TRAJE) != 1)
      faltas += cuando + sz + " ";
  }
  return faltas;
}

// The yard's fixtures at work: the rope ladder, the shed's doors and the weapons.
void MiraFijos(CJuego& juego) {
  CBicho* e = Unidad("ESCALA_AZOTEA");
  CBicho* actor = Unidad("COMANDO");
  CMapaSectores* m = g_pMundo->GetMapaSectores(0);
  CSector* pAzotea = m ? m->GetSector2D(580, 400) : nullptr;
  CSector* pTerraza = m ? m->GetSector2D(460, 400) : nullptr;
  CLadoSector* pBorde = pAzotea ? pAzotea->GetLadoHacia(pTerraza) : nullptr;
  if (!e || !actor || !pBorde) return Falla("no rope ladder, actor or roof edge");
  g_Visto.iTipoEscala = e->m_eTipoInfoEspecial;
  TReposicionEscala r{pBorde, {520, 400, 110}};
  e->RecibeMensaje(MSG_REPOSICIONAESCALA, reinterpret_cast<intptr_t>(&r));
  e->RecibeMensaje(MSG_DESENROLLATE, reinterpret_cast<intptr_t>(static_cast<IBicho*>(actor)));
  const TInfoEscala* i = InfoEscalaDe(e);
  for (int t = 1; t <= 200 && i && !i->bDesenrollada; ++t) {
    g_pJuego->TickMundo();
    if (i->bDesenrollada) g_Visto.iTicksEscala = t;
  }
  g_Visto.bEscalaDesenrollada = i && i->bDesenrollada;
  g_Visto.bLadosEscala = pBorde->m_pEscala == e && pBorde->m_pGemelo && pBorde->m_pGemelo->m_pEscala == e &&
                         (pBorde->m_uFlags & LADO_ESCALA) && (pBorde->m_pGemelo->m_uFlags & LADO_ESCALA);

  CBicho* p = Unidad("PUERTA_COBERTIZO");
  CSector* s = p ? p->m_Pos.pSector : nullptr;
  if (!s) return Falla("no sector door");
  g_Visto.bPuertaCerradaAlEmpezar = !s->EsTransitable();
  p->RecibeMensaje(MSG_ABRE_PUERTASECTOR, 0);
  for (int t = 1; t <= 30 && g_Visto.iTicksPuerta < 0; ++t) {
    g_pJuego->TickMundo();
    if (s->EsTransitable()) g_Visto.iTicksPuerta = t;
  }
  if (auto* z = dynamic_cast<ZonaSeleccionPuertas*>(p->m_pZonaSeleccion))
    g_Visto.aGiroZonaPuerta = z->m_aAnguloHoja1 - det::angle_from_degrees(90);
  p->RecibeMensaje(MSG_CIERRA_PUERTASECTOR, 0);
  for (int t = 0; t < 13; ++t) g_pJuego->TickMundo();
  g_Visto.bPuertaCerradaOtraVez = !s->EsTransitable();

  CBicho* g = Unidad("GARAJE_COBERTIZO");
  const auto* pGaraje = g && g->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA_GARAJE
                            ? static_cast<const TInfoPuertaGaraje*>(g->m_pInfoEspecial)
                            : nullptr;
  if (!pGaraje) return Falla("no garage door");
  g_Visto.estadosGaraje.push_back(pGaraje->iEstado);
  g->RecibeMensaje(MSG_ENCIENDETE, 0);
  for (int t = 0; t < 40; ++t) {
    g_pJuego->TickMundo();
    if (pGaraje->iEstado != g_Visto.estadosGaraje.back()) g_Visto.estadosGaraje.push_back(pGaraje->iEstado);
  }
  if (CBicho* rifle = Unidad("RIFLE_CAJA")) g_Visto.iTipoRifle = rifle->m_eTipoInfoEspecial;
  if (CBicho* pistola = Unidad("PISTOLA_ALEMANA"); pistola && pistola->m_pInfoEspecial)
    g_Visto.iBalasPistola = *static_cast<const int32_t*>(pistola->m_pInfoEspecial);
  g_Visto.sUniformes = FaltasDeUniformes("");

  // The door opening again and the roller door going down, halfway: save, load, save.
  p->RecibeMensaje(MSG_ABRE_PUERTASECTOR, 0);
  g->RecibeMensaje(MSG_APAGATE, 0);
  for (int t = 0; t < 5; ++t) g_pJuego->TickMundo();
  if (g_pLogFijos) g_Visto.nLogAntesDeGrabar = g_pLogFijos->text.size();
  // A real load: without the start-up hook, which would start the mission again instead.
  auto* pfnArranque = std::exchange(CJuego::s_pfnArranquePrueba, nullptr);
  if (juego.GrabaPartida("OUTPUT\\FIJOS_A.SAV") != 0) g_Visto.sGrabacionFijos = "first save";
  else if (juego.CargaPartida("OUTPUT\\FIJOS_A.SAV") != 0 || !g_pMundo) g_Visto.sGrabacionFijos = "load";
  else if (!PonCargasACero()) g_Visto.sGrabacionFijos = "no mission logic with a score";
  else if (juego.GrabaPartida("OUTPUT\\FIJOS_B.SAV") != 0) g_Visto.sGrabacionFijos = "second save";
  if (g_Visto.sGrabacionFijos.empty()) g_Visto.sUniformes += FaltasDeUniformes("after the load: ");
  CJuego::s_pfnArranquePrueba = pfnArranque;
}

// ---- The east yard's shooting range ----

// What the shooting range showed: the impacts that reached the target (its kind, amount and the
// life the target had when it arrived), the target's life after each shot, the messages its
// dummy's shots brought it, whether point shots left their sprites, and the bridge's detector.
struct TTiroVisto {
  bool bActivo = false;
  struct TImpacto {
    int32_t iFase, iTipo, iCantidad;
  };
  std::vector<TImpacto> impactos;
  std::vector<int32_t> armasCreadas;  // item types made by the weapon table's macros
  int32_t iVidaInicial = -1;
  std::vector<int32_t> vidas;  // the target's life after each shot at it has run its course
  std::vector<int32_t> spritesPunto;  // per point shot: bullets with an impact sprite just after it
  bool bCambioPuenteAntes = true, bCambioPuenteDespues = false, bDetectorDisparado = false;
  int32_t iTicksGranada = -1;
  bool bExplosionCohete = false;  // the rocket's blast (kind 7) went off during its shot
  int iFase = 0;  // 1 target, 2 dummy, 3 point
};
TTiroVisto g_Tiro;

// Stands between the target and its behaviour, noting every impact before handing it on.
class EspiaImpactos final : public CComportamiento {
 public:
  explicit EspiaImpactos(CComportamiento* pReal) : m_pReal(pReal) {}
  CComportamiento* Real() const { return m_pReal; }
  void Run() override { m_pReal->Run(); }
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje == MSG_ERES_IMPACTADO) {
      const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
      if (m && m->pImpacto) g_Tiro.impactos.push_back({g_Tiro.iFase, m->pImpacto->iTipo, m->pImpacto->iCantidad});
    }
    m_pReal->RecibeMensaje(iMensaje, iParam);
  }

 private:
  CComportamiento* m_pReal;
};

// World ticks, the shot objects running with them (as their shooter's manager runs them).
void TicksDeTiro(int n, std::initializer_list<CShoot*> shoots) {
  for (int t = 0; t < n; ++t) {
    g_pJuego->TickMundo();
    for (CShoot* s : shoots)
      if (s) s->Run();
  }
}

int32_t BalasConSprite() {
  int32_t n = 0;
  for (auto* nodo = g_pMundo->m_lBalas.Primero(); nodo; nodo = g_pMundo->m_lBalas.Siguiente(nodo))
    if (nodo->m_Elemento && nodo->m_Elemento->m_pSprite) ++n;
  return n;
}

// TIRADOR_ESTE gets a German pistol, rifle and machine gun and a bazooka from the weapon table's
// macros and fires each at ARTIFICIERO, then at its dummy, then at a point; then a grenade is
// queued on the bridge.
void MiraTiro() {
  CBicho* pTirador = Unidad("TIRADOR_ESTE");
  CBicho* pBlanco = Unidad("ARTIFICIERO");
  CMapaSectores* m = g_pMundo->GetMapaSectores(0);
  if (!pTirador || !pBlanco || !pBlanco->m_pDummy || !pBlanco->m_pComportamiento || !m)
    return Falla("no shooter, target, dummy or yard map");
  constexpr int32_t kArmas[] = {2, 7, 1, 10};  // pistol, rifle, machine gun (German), bazooka
  for (int32_t k : kArmas) {
    CBicho* pArma = nullptr;
    if (AniIdentif_CreaArma(pTirador, k, &pArma) != 0 || !pArma) return Falla("a weapon macro made nothing");
    g_Tiro.armasCreadas.push_back(pArma->m_eTipoInfoEspecial);
  }
  CListaArmas lista;
  lista.Liga(pTirador);
  lista.Refresca(true);
  // A German soldier's list takes no bazooka: its rocket is fired by the shot object of its kind.
  std::unique_ptr<CShoot> pBazooka = CreaShoot(10);
  if (!pBazooka || pBazooka->Init(pTirador) != 0) return Falla("no bazooka shot object");
  std::vector<CShoot*> shoots;
  for (int32_t k : {2, 7, 1}) {
    TParArma par;
    if (!lista.BuscaPorTipo(k, par) || !par.pArma || !par.pArma->m_pShoot) return Falla("a weapon is not in the list");
    shoots.push_back(par.pArma->m_pShoot.get());
  }
  shoots.push_back(pBazooka.get());
  auto corre = [&](int n) { TicksDeTiro(n, {shoots[0], shoots[1], shoots[2], shoots[3]}); };

  EspiaImpactos espia(pBlanco->m_pComportamiento);
  pBlanco->m_pComportamiento = &espia;
  g_Tiro.iVidaInicial = pBlanco->m_iVida;
  g_Tiro.iFase = 1;
  for (CShoot* s : shoots) {
    s->DisparaABicho(pBlanco, nullptr);
    for (int t = 0; t < 20; ++t) {
      corre(1);
      for (auto* n = g_pMundo->m_lExplosiones.Primero(); n; n = g_pMundo->m_lExplosiones.Siguiente(n))
        g_Tiro.bExplosionCohete |= s == pBazooka.get() && n->m_Elemento->m_iTipo == 7;
    }
    g_Tiro.vidas.push_back(pBlanco->m_iVida);
  }
  g_Tiro.iFase = 2;
  pBlanco->m_pDummy->Coloca(TDescriptorPos{{600, 300, 0}, m->GetSector2D(600, 300)}, 0);
  for (CShoot* s : shoots) {
    s->DisparaADummy(pBlanco->m_pDummy, nullptr);
    corre(20);
  }
  g_Tiro.iFase = 3;
  for (CShoot* s : shoots) {
    const int32_t nAntes = BalasConSprite();
    s->DisparaAPos(TVector3{560, 180, 0});
    g_Tiro.spritesPunto.push_back(BalasConSprite() - nAntes);
    corre(20);
  }
  pBlanco->m_pComportamiento = espia.Real();

  // The grenade on the bridge (zone PUENTE, height 30): its blast reaches the bridge's detector.
  auto* escenarios = dynamic_cast<GestorEscenarios*>(g_pMundo->m_pGestorEscenarios);
  CEscenario* pPatio = escenarios ? escenarios->GetEscenarioPorNombre("PATIO") : nullptr;
  auto* pGranadas = dynamic_cast<CGranadasPendientes*>(g_pMundo->m_pLanzadorGranadas);
  CSector* pPuente = m->GetSector(240, 240, 30);
  const int32_t iPuente = g_pMundo->GetIndiceCambioMapa(0, "PUENTE");
  if (!pPatio || !pGranadas || !pPuente || iPuente < 0) return Falla("no yard, grenade queue, bridge or PUENTE change");
  auto encendido = [&] {
    const auto& v = pPatio->m_aPegotesEncendidos;
    return std::find(v.begin(), v.end(), iPuente) != v.end();
  };
  g_Tiro.bCambioPuenteAntes = encendido();
  pGranadas->Anade(TDescriptorPos{{240, 240, 30}, pPuente}, 10, 1.0f, pTirador);
  for (int t = 1; t <= 30 && !encendido(); ++t) {
    g_pJuego->TickMundo();
    if (encendido()) g_Tiro.iTicksGranada = t;
  }
  g_Tiro.bCambioPuenteDespues = encendido();
  for (auto* n = g_pMundo->m_lDetectoresExplosion.Primero(); n; n = g_pMundo->m_lDetectoresExplosion.Siguiente(n))
    if (auto* d = dynamic_cast<DetectorExplosion*>(n->m_Elemento)) g_Tiro.bDetectorDisparado |= d->m_bDisparado != 0;
}

// Sends CAMINANTE to the east platform through a path tool of the pool and follows it tick by
// tick, as a behaviour would.
void SigueCaminante() {
  auto* p = dynamic_cast<CBicho*>(g_pMundo->GetBicho("CAMINANTE", false));
  CMapaSectores* m = g_pMundo->GetMapaSectores(0);
  PathTool* t = g_ServiciosMovimiento.fnCreaPathTool ? g_ServiciosMovimiento.fnCreaPathTool() : nullptr;
  if (!p || !p->m_pMotor || !m || !t) {
    g_Visto.fallos.push_back("no walker, map or path tool");
    if (t) g_ServiciosMovimiento.fnDestruyePathTool(t);
    return;
  }
  const TVector3 meta{340, 190, 30};
  g_Visto.pPlataformaEste = m->GetSector2D(meta.x, meta.y);
  t->Init();
  t->SetBicho(p);
  constexpr int32_t FLAGS_VALLAS_Y_ENCARAMARSE = 0x18;
  g_Visto.iMueveCaminante = t->Mueve(g_Visto.pPlataformaEste, meta, 1.6f, 7, 0, FLAGS_VALLAS_Y_ENCARAMARSE, 0, 1);
  // Each order's history entry is read again every tick, so that an order that ends in the tick
  // its successor starts still shows how it ended.
  const Motor& mo = *p->m_pMotor;
  std::vector<int32_t> entradas;
  for (int k = 0; k < g_Visto.iTicksCaminante && t->GetEstado() == PathTool::EJECUTANDO; ++k) {
    g_pJuego->TickMundo();
    if (!entradas.empty()) g_Visto.ordenesCaminante.back().iEstado = mo.m_Historial[entradas.back()].eEstado;
    t->Actualiza();
    const int32_t i = mo.m_iActualHistorial;
    if (entradas.empty() || entradas.back() != i) {
      entradas.push_back(i);
      g_Visto.ordenesCaminante.push_back({mo.m_Historial[i].szTexto, mo.m_Historial[i].eEstado});
    }
    g_Visto.ordenesCaminante.back().iEstado = mo.m_Historial[i].eEstado;
  }
  g_Visto.iEstadoCaminante = t->GetEstado();
  g_Visto.finCaminante = p->m_Pos.vPos;
  g_Visto.pSectorFinCaminante = p->m_Pos.pSector;
  g_ServiciosMovimiento.fnDestruyePathTool(t);
}

// Places CAMINANTE, for this run only, on the east yard's south strip (clear of the step's
// walkers and the lift) facing west, and sends it running east through a path tool of the pool with
// the arrival flag clear, as a caller that wants the walk to end where it ends does: patrol legs and
// squad go-tos set that flag, which keeps the motor from stopping to face and from running out.
void SigueCorredor() {
  auto* p = dynamic_cast<CBicho*>(g_pMundo->GetBicho("CAMINANTE", false));
  CMapaSectores* m = g_pMundo->GetMapaSectores(0);
  PathTool* t = g_ServiciosMovimiento.fnCreaPathTool ? g_ServiciosMovimiento.fnCreaPathTool() : nullptr;
  if (!p || !p->m_pMotor || !m || !t) {
    g_Visto.fallos.push_back("no walker, map or path tool");
    if (t) g_ServiciosMovimiento.fnDestruyePathTool(t);
    return;
  }
  const TVector3 inicio{420, 185, 0}, meta{570, 185, 0};
  if (!p->m_pMotor->Teleport(m->GetSector2D(inicio.x, inicio.y), inicio, 0x80000000u, true))
    g_Visto.fallos.push_back("the walker could not be placed");
  t->Init();
  t->SetBicho(p);
  constexpr float VELOCIDAD_CARRERA = 6.0f;
  g_Visto.iMueveCorredor = t->Mueve(m->GetSector2D(meta.x, meta.y), meta, VELOCIDAD_CARRERA, 7, 1, 0, 0, 0);
  MiraPeaton("CAMINANTE", g_Visto.corredor);
  for (int k = 0; k < g_Visto.iTicksCorredor && t->GetEstado() == PathTool::EJECUTANDO; ++k) {
    g_pJuego->TickMundo();
    t->Actualiza();
    MiraPeaton("CAMINANTE", g_Visto.corredor);
  }
  g_Visto.iEstadoCorredor = t->GetEstado();
  g_ServiciosMovimiento.fnDestruyePathTool(t);
}

// ---- A demo's clicks order COMANDO ----

// One order single play delivered: its verb, its unit, its sub-kind and (for a go-to) its point.
struct TEntrega {
  std::string verbo, token;
  int32_t iSubtipo = -1;
  TVector3 vPunto{0, 0, 0};
  std::string objetivo;  // the unit a use order names
};

// Passes every call on to the program's order forms, noting each order single play delivered
// (its packing self-test follows every delivery).
class FormasAnotadas final : public IFormasOrden {
 public:
  explicit FormasAnotadas(IFormasOrden* p, std::vector<TEntrega>* pEntregas) : m_pReal(p), m_pEntregas(pEntregas) {}
  bool CompruebaTabla() const override { return m_pReal->CompruebaTabla(); }
  const char* NombreVerbo(const TOrdenUsuario& o) const override { return m_pReal->NombreVerbo(o); }
  void Empaqueta(const IBicho* b, const TOrdenUsuario& o, std::vector<uint8_t>& d) const override {
    m_pReal->Empaqueta(b, o, d);
  }
  bool Desempaqueta(CBufferBytes& m, IBicho*& b, TOrdenUsuario& o) const override { return m_pReal->Desempaqueta(m, b, o); }
  const char* EntregaDeRed(CBufferBytes& m) const override { return m_pReal->EntregaDeRed(m); }
  int32_t CompruebaEmpaquetado(const IBicho* b, const TOrdenUsuario& o) const override {
    m_pEntregas->push_back({m_pReal->NombreVerbo(o), b ? b->m_szToken : "", o.iSubtipo, o.u.pos.vPos, ""});
    const TFilaVerbo* f = GetFilaVerbo(o.eVerbo);
    if (f && f->iTipoArgumento == 2 && o.u.pBicho) m_pEntregas->back().objetivo = o.u.pBicho->m_szToken;
    return m_pReal->CompruebaEmpaquetado(b, o);
  }

 private:
  IFormasOrden* m_pReal;
  std::vector<TEntrega>* m_pEntregas;
};

struct TClicks {
  bool bActivo = false;
  int32_t iRatonX = -1, iRatonY = -1;  // where the demo's pointer rests before its first click
  std::vector<TEntrega> entregas;
  std::unique_ptr<FormasAnotadas> pFormas;
  IFormasOrden* pFormasAntes = nullptr;
  int32_t iCursorGrafico = -1;  // the cursor graphic over the floor, and its picture
  std::string cursor;
  TVector3 vComando{0, 0, 0};
  std::vector<TVector3> posiciones;  // COMANDO's, a frame each
  std::string trazaComando;  // a line a frame: COMANDO's place and physical state
  std::vector<int32_t> enSalon;  // a frame each: 1 while COMANDO stands in the house's living room
  std::vector<int32_t> objetivo;  // a frame each: 1 once the objective OBJ_CASA is achieved
  std::vector<std::string> itemsMostrados;  // the backpack's items the bar shows, last frame
  // A frame each: the pointer's place, the interface's cursor graphic and the orders delivered.
  std::vector<std::array<int32_t, 4>> graficos;
  void (*pfnTrasFrame)(int32_t iFrame) = nullptr;  // a case's own look after each frame
};
TClicks g_Clicks;

// The 32 x 32 pixels round the pointer, drawn twice, with and without the viewer's pointer: '.'
// where both agree, else a letter per colour in order of appearance.
std::string PunteroDibujado(CJuego& juego, VentanaVisorMundo& v, int32_t x0, int32_t y0) {
  prueba::SuperficiePrueba con(640, 480), sin(640, 480);
  GEContextoGrafico ctx;
  ctx.Init(&con.s);
  juego.Draw(ctx);
  const uint8_t bDentro = v.m_bRatonDentro;
  v.m_bRatonDentro = 0;
  GEContextoGrafico ctxSin;
  ctxSin.Init(&sin.s);
  juego.Draw(ctxSin);
  v.m_bRatonDentro = bDentro;
  std::vector<uint16_t> colores;
  std::string s;
  for (int32_t y = y0 - 16; y < y0 + 16; ++y, s += '\n')
    for (int32_t x = x0 - 16; x < x0 + 16; ++x) {
      if (x < 0 || y < 0 || x >= 640 || y >= 480 || con.at(x, y) == sin.at(x, y)) {
        s += '.';
        continue;
      }
      auto it = std::find(colores.begin(), colores.end(), con.at(x, y));
      if (it == colores.end()) it = colores.insert(colores.end(), con.at(x, y));
      s += static_cast<char>('a' + std::min<ptrdiff_t>(it - colores.begin(), 25));
    }
  return s;
}

// After each frame: while no order has come and the pointer rests where the demo put it, the
// pointer's picture over the floor; COMANDO's place.
void TrasFrameClicks(int32_t iFrame) {
  CJuego* juego = g_pJuego;
  GVentanasVisor* gv = juego ? juego->GetGVentanasVisor() : nullptr;
  VentanaVisorMundo* v = gv ? gv->GetVisorActivo() : nullptr;
  if (!juego || !v || !g_pGestorAplicacion || !g_pMundo) return;
  const int32_t x = g_pGestorAplicacion->GetCursorX(), y = g_pGestorAplicacion->GetCursorY();
  if (g_Clicks.entregas.empty() && x == g_Clicks.iRatonX && y == g_Clicks.iRatonY && v->m_bRatonDentro) {
    auto* s = dynamic_cast<CSupraInterfaz*>(juego->GetSupraInterfaz());
    g_Clicks.iCursorGrafico = s ? s->GetCursorGrafico() : -1;
    g_Clicks.cursor = PunteroDibujado(*juego, *v, x, y);
  }
  if (auto* s = dynamic_cast<CSupraInterfaz*>(juego->GetSupraInterfaz())) {
    g_Clicks.itemsMostrados.clear();
    if (const auto* m = dynamic_cast<const SubInterfazMochila*>(s->GetActual()))
      for (const auto& item : m->GetItems()) {
        const ControlTerminal* b = s->GetTerminal().BuscaControl(m->GetDueno(), item->GetGrafico());
        if (b && b->m_pVentana && b->m_pVentana->GetPadre() == juego->GetRaizVentanas())
          g_Clicks.itemsMostrados.emplace_back(item->GetNombre());
      }
  }
  if (auto* s = dynamic_cast<CSupraInterfaz*>(juego->GetSupraInterfaz())) g_Clicks.graficos.push_back({x, y, s->GetCursorGrafico(), int32_t(g_Clicks.entregas.size())});
  if (g_Clicks.pfnTrasFrame) g_Clicks.pfnTrasFrame(iFrame);
  if (const IBicho* c = g_pMundo->GetBicho("COMANDO", false)) {
    g_Clicks.vComando = c->m_Pos.vPos;
    g_Clicks.posiciones.push_back(c->m_Pos.vPos);
    char sz[160];
    std::snprintf(sz, sizeof sz, "%.3f %.3f %.3f %d\n", double(c->m_Pos.vPos.x), double(c->m_Pos.vPos.y),
                  double(c->m_Pos.vPos.z), int(c->m_eEstadoFisico));
    g_Clicks.trazaComando += sz;
    const CMapaSectores* mapa = c->m_iEscenario == 1 ? g_pMundo->GetMapaSectores(1) : nullptr;
    g_Clicks.enSalon.push_back(mapa && c->m_Pos.pSector && c->m_Pos.pSector == mapa->GetSector2D(100, 100));
    int32_t iObjetivo = -1;
    auto* i = dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia);
    if (CIntInfoJug* info = i ? i->GetInfoJug() : nullptr)
      for (const CIntInfoJug::TInfo& f : info->m_Infos)
        if (std::strcmp(f.szNombre, "OBJ_CASA") == 0) iObjetivo = f.bConseguido;
    g_Clicks.objetivo.push_back(iObjetivo);
  }
}

void PreparaClicks() {
  g_Clicks.pFormasAntes = g_ServiciosMision.pFormasOrden;
  if (!g_Clicks.pFormasAntes) return Falla("no order forms");
  g_Clicks.pFormas = std::make_unique<FormasAnotadas>(g_Clicks.pFormasAntes, &g_Clicks.entregas);
  g_ServiciosMision.pFormasOrden = g_Clicks.pFormas.get();
  g_pfnTrasFrame = TrasFrameClicks;
}

// The north band's climber, ordered step by step by the hook: up the terrace's climbable wall,
// along the terrace to the fixed ladder, up it to the roof's north strip and down again, back
// down the wall, to the pond's bank and the head-first jump into the pond. Each tick keeps the
// climber's position, physical state and sector, and the step it is on; the splashes are the
// world effects it owns.
struct TTrepaVisto {
  bool bActivo = false;
  std::vector<TVector3> posiciones;
  std::vector<int32_t> fisicos, pasos;
  std::vector<const CSector*> sectores;
  std::vector<int32_t> estadosOrden;  // the order's status at the end of each step
  const CSector *pNorte = nullptr, *pTerraza = nullptr, *pAzoteaNorte = nullptr, *pEstanque = nullptr;
  std::set<const CEfectoMundo*> salpicaduras;
};
TTrepaVisto g_Trepa;

enum TPasoTrepa : int32_t { TR_MURO_ARRIBA, TR_A_ESCALERA, TR_ESCALERA_ARRIBA, TR_ESCALERA_ABAJO, TR_A_MURO,
                            TR_MURO_ABAJO, TR_A_ORILLA, TR_AL_AGUA, TR_PASOS };

void TickTrepa(CBicho& b, int32_t iPaso) {
  g_pJuego->TickMundo();
  g_Trepa.posiciones.push_back(b.m_Pos.vPos);
  g_Trepa.fisicos.push_back(b.m_eEstadoFisico);
  g_Trepa.sectores.push_back(b.m_Pos.pSector);
  g_Trepa.pasos.push_back(iPaso);
  for (auto* n = g_pMundo->m_lEfectos.Primero(); n; n = g_pMundo->m_lEfectos.Siguiente(n))
    if (n->m_Elemento->m_pBicho == &b) g_Trepa.salpicaduras.insert(n->m_Elemento);
}

void MiraTrepador() {
  auto* b = dynamic_cast<CBicho*>(g_pMundo->GetBicho("TREPADOR", false));
  auto* m = b ? dynamic_cast<MotorPeaton*>(b->m_pMotor) : nullptr;
  IBicho* pEscala = g_pMundo->GetBicho("ESCALA_TERRAZA", false);
  CMapaSectores* mapa = g_pMundo->GetMapaSectores(0);
  if (!m) return Falla("no climber with a walker's motor");
  if (!pEscala || pEscala->m_eTipoInfoEspecial != INFO_ESPECIAL_ESCALA || !mapa) return Falla("no fixed ladder or yard map");
  auto* pInfo = static_cast<TInfoEscala*>(pEscala->m_pInfoEspecial);
  CSector* pNorte = mapa->GetSector2D(380, 400);
  g_Trepa.pNorte = pNorte;
  g_Trepa.pTerraza = mapa->GetSector2D(460, 400);
  g_Trepa.pAzoteaNorte = mapa->GetSector2D(580, 460);
  g_Trepa.pEstanque = mapa->GetSector2D(60, 400);
  CLadoSector* pMuro = nullptr;
  for (uint32_t i = 0; pNorte && i < pNorte->m_nLados; ++i)
    if (pNorte->m_pLados[i].EsEscalable() && pNorte->m_pLados[i].m_pVecino == g_Trepa.pTerraza) pMuro = &pNorte->m_pLados[i];
  if (!pMuro) return Falla("no climbable wall under the terrace");
  const std::function<void()> ordenes[TR_PASOS] = {
      [&] { m->EscalaPared(pMuro); },
      [&] { m->GotoVel({490, 460, 45}, 1.6f, 0); },
      [&] { m->EscalaEscala(pInfo, 1); },
      [&] { m->EscalaEscala(pInfo, 1); },
      [&] { m->GotoVel({420, 400, 45}, 1.6f, 0); },
      [&] { m->EscalaPared(pMuro); },
      [&] { m->GotoVel({140, 400, 0}, 1.6f, 0); },
      [&] { m->TirateAgua(b->m_Pos.vPos, b->m_Pos.pSector, int32_t(det::angle_from_degrees(180))); },
  };
  for (int32_t iPaso = 0; iPaso < TR_PASOS; ++iPaso) {
    ordenes[iPaso]();
    for (int t = 0; t < 400 && m->GetEstadoOrden() == Motor::EJECUTANDO; ++t) TickTrepa(*b, iPaso);
    g_Trepa.estadosOrden.push_back(m->GetEstadoOrden());
    if (m->GetEstadoOrden() != Motor::CUMPLIDO) return;
  }
  // The splash's effect runs out a few ticks after the landing.
  for (int t = 0; t < 30; ++t) TickTrepa(*b, TR_PASOS);
}

// The yard's trolley TREN, set on its rail line at node 1 and sent by a route path tool to the
// middle of edge 2: each tick keeps its place, its edge and the tool's status. Meanwhile the
// invasion map's weights, three edges marked used and one looked at, are written after each of the
// first 100 ticks.
struct TTrenVisto {
  bool bActivo = false;
  int32_t iPedido = -1;           // VeAArista's answer
  std::vector<int32_t> aristas;   // TREN's edge after each tick
  std::vector<int32_t> estados;   // the tool's status after each tick
  std::vector<int32_t> ruta;      // the planned edges
  TVector3 vFinal = {0, 0, 0};
  std::string pesos;              // a line a tick: the edges' weights, index 0 first
  std::string panel;              // the invasion map's debug panel at the end
};
TTrenVisto g_Tren;

void PesosInvasion(MI_Mapa& m, int32_t iTick) {
  // The follower's marks and looks, at fixed ticks.
  if (iTick == 0) m.GetArista(0)->MarcaUsada(), m.GetArista(3)->MarcaUsada();
  if (iTick == 40) m.GetArista(4)->MarcaUsada();
  if (iTick == 60)
    for (int i = 0; i < 10; ++i) m.GetArista(0)->GastaPeso();
  char sz[16];
  std::snprintf(sz, sizeof sz, "%3d:", iTick + 1);
  g_Tren.pesos += sz;
  for (uint32_t i = 0; i < m.NumAristas(); ++i) g_Tren.pesos += " " + std::to_string(m.GetArista(i)->uPeso);
  g_Tren.pesos += '\n';
}

// The barracks' rail room, tick by tick for 700 ticks: VAGONETA's place, turret angle (degrees),
// its German driver's state and sub-state and its follower's state, and whether VAGON_RAIL's rail
// driver still follows its route. An explosion is set off 130 south of VAGONETA 15 ticks after it
// sets off back west.
struct TRailesVisto {
  bool bActivo = false;
  int iTicks = 700;
  std::vector<uint64_t> sumas;  // the world's checksum after each tick
  struct TTick {
    TVector3 vVagoneta = {0, 0, 0};
    int32_t iTorreta = 0, iEstado = 0, iSubEstado = 0, iPatrulla = 0;
    float fVagonY = 0.0f;
    bool bVagonSigue = false;
  };
  std::vector<TTick> ticks;
  int32_t iTickExplosion = -1;
  TVector3 vExplosion = {0, 0, 0};
};
TRailesVisto g_Railes;

std::string TrazaRailes(const TRailesVisto& r) {
  std::string s;
  char sz[160];
  for (size_t t = 0; t < r.ticks.size(); ++t) {
    const auto& v = r.ticks[t];
    std::snprintf(sz, sizeof sz, "%3zu: %.2f %.2f torreta %d estado %d/%d patrulla %d | vagon %.2f %s\n", t + 1,
                  double(v.vVagoneta.x), double(v.vVagoneta.y), v.iTorreta, v.iEstado, v.iSubEstado, v.iPatrulla,
                  double(v.fVagonY), v.bVagonSigue ? "sigue" : "parado");
    s += sz;
  }
  return s;
}

void MiraRailes() {
  CBicho* pVagoneta = Unidad("VAGONETA");
  CBicho* pVagon = Unidad("VAGON_RAIL");
  CBicho* pAleman = Unidad("ALEMAN_VAGONETA");
  CBicho* pConductor = Unidad("CONDUCTOR_VAGON");
  auto* aleman = pAleman ? dynamic_cast<ComporConductorAleman*>(pAleman->m_pComportamiento) : nullptr;
  auto* conductor = pConductor ? dynamic_cast<CComporConductorRailes*>(pConductor->m_pComportamiento) : nullptr;
  if (!pVagoneta || !pVagon || !aleman || !conductor || !conductor->GetRutas())
    return Falla("no rail room vehicles or drivers");
  bool bVuelta = false;
  int32_t iSalida = -1;
  for (int t = 0; t < g_Railes.iTicks; ++t) {
    g_pJuego->TickMundo();
    g_Railes.sumas.push_back(::SumaMundo(*g_pMundo));
    TRailesVisto::TTick v;
    v.vVagoneta = pVagoneta->m_Pos.vPos;
    v.iTorreta = int32_t(std::lround(GestorGiros::Grados(aleman->GetVigilador()->AnguloTorreta())));
    v.iEstado = aleman->m_eEstado;
    v.iSubEstado = aleman->m_eSubEstado;
    v.iPatrulla = aleman->GetPatrullaje()->GetEstado();
    v.fVagonY = pVagon->m_Pos.vPos.y;
    v.bVagonSigue = conductor->GetRutas()->m_bSiguiendo != 0;
    // Driving back: the turret has turned and the follower drives again.
    if (!bVuelta && !g_Railes.ticks.empty() && g_Railes.ticks.back().iPatrulla == PatrullajeRail::ST_GIRANDO_TORRETA &&
        v.iPatrulla == PatrullajeRail::ST_SIGUIENDO_ARISTA)
      bVuelta = true, iSalida = t;
    g_Railes.ticks.push_back(v);
    if (bVuelta && t == iSalida + 15) {
      CMapaSectores* pMapa = g_pMundo->GetMapaSectores(pVagoneta->m_iEscenario);
      g_Railes.vExplosion = {pVagoneta->m_Pos.vPos.x, pVagoneta->m_Pos.vPos.y - 130, 0};
      const TDescriptorPos pos{g_Railes.vExplosion,
                               pMapa ? pMapa->GetSector2D(g_Railes.vExplosion.x, g_Railes.vExplosion.y) : nullptr};
      if (!ExplotaGranada(pos, 0.0f, nullptr)) return Falla("no explosion in the rail room");
      g_Railes.iTickExplosion = t + 1;
    }
  }
}

void MiraTren() {
  auto* b = dynamic_cast<CBicho*>(g_pMundo->GetBicho("TREN", false));
  auto* m = b ? dynamic_cast<MotorRailes*>(b->m_pMotor) : nullptr;
  CGrafoRuta* g = g_pMundo->m_pGrafosRutas ? g_pMundo->m_pGrafosRutas->BuscaGrafo(0) : nullptr;
  auto* mapa = dynamic_cast<MI_Mapa*>(g_pMundo->m_pMapaInvasion);
  if (!m || !g || !mapa || mapa->NumAristas() < 5) return Falla("no rail trolley, yard route graph or invasion map");
  m->SetPosRailes(reinterpret_cast<intptr_t>(g->BuscaArista(1)), 0.0f, 1);
  PathToolRutas* t = nullptr;
  if (PathToolRutas::Crea(&t) != 0 || t->Init() != 0 || t->SetBicho(b) != 0) return Falla("no route path tool");
  g_Tren.iPedido = t->VeAArista(g->BuscaArista(2), 0.5f, 2.0f, 0);
  for (int32_t iId : t->GetCamino()->m_Aristas) g_Tren.ruta.push_back(iId);
  for (int32_t i = 0; i < 400 && (i < 100 || t->GetEstado() == AlimentadorRuta::EJECUTANDO); ++i) {
    g_pJuego->TickMundo();
    t->Actualiza();
    g_Tren.aristas.push_back(m->m_PosRail.pArista ? m->m_PosRail.pArista->iId : -1);
    g_Tren.estados.push_back(t->GetEstado());
    if (i < 100) PesosInvasion(*mapa, i);
  }
  g_Tren.vFinal = b->m_Pos.vPos;
  DebugTraceList panel;
  panel.Init();
  mapa->DebugInfo(&panel);
  for (int32_t i = 0; i < panel.GetNumEntradas(); ++i) g_Tren.panel += panel.GetBody(i);
  PathToolRutas::Destruye(&t);
}

// A climber of this run only (the sample has none), placed at the foot of the house's facade 2
// on the west lawn facing west: it gets onto facade 2, and its facade path tool takes it round the
// corner onto facade 1, over the low rectangle on its base and out over the top at TEJADO. Each
// state the motor enters, tick by tick; whether it ever stood in a rectangle; the presented frame
// of the house with it on facade 1, over the low rectangle.
struct TFachadasVisto {
  bool bActivo = false;
  std::vector<int32_t> estados;   // the climber's internal states as they change
  std::vector<int32_t> fachadas;  // the facade it is on at each change (-1 none)
  int32_t iEstadoPegarse = -1;    // the getting-on order's status
  int32_t iEstadoHerramienta = -1;
  bool bEnRectangulo = false;
  float fAlturaSobreBajo = -1;  // its height on facade 1 over the low rectangle (x 68..76)
  TVector3 vFin{0, 0, 0};
  bool bFueraDeFachada = false;
  std::string marco;  // the presented frame of the house, a letter per colour
};
TFachadasVisto g_Fachadas;

// The frame the viewer presents, every other pixel of the house's part of it (x 240 to 449, y 160
// to 311 of 640 x 480), a character per colour in order of appearance.
std::string MarcoReducido(CJuego& juego) {
  prueba::SuperficiePrueba pantalla(640, 480);
  GEContextoGrafico ctx;
  ctx.Init(&pantalla.s);
  juego.Draw(ctx);
  static const char kSimbolos[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::vector<uint16_t> colores;
  std::string s;
  for (int y = 160; y < 312; y += 2, s += '\n')
    for (int x = 240; x < 450; x += 2) {
      auto it = std::find(colores.begin(), colores.end(), pantalla.at(x, y));
      if (it == colores.end()) it = colores.insert(colores.end(), pantalla.at(x, y));
      const size_t i = size_t(it - colores.begin());
      s += i < sizeof kSimbolos - 1 ? kSimbolos[i] : '#';
    }
  return s;
}

void MiraFachadas(CJuego& juego) {
  auto* f1 = dynamic_cast<Fachada*>(g_pMundo->GetFachada(1));
  auto* f2 = dynamic_cast<Fachada*>(g_pMundo->GetFachada(2));
  if (!f1 || !f2) return Falla("no house facades");
  const char* szTrepador =
      "[ .TOKEN TREPADOR_CASA .POS [ .ESC CASA .XYZ ( 36 100 0 ) ] .ANGULO 180 .BANDO NEUTRAL "
      "  .VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 12 ] ) .TIPOCOLISION PEATON "
      "  .ANIMADOR ( AnimadorHumano [ .ANIM TREPADOR.ANI .VOL ( Cilindro [ .RADIO 12 .ALTURA 50 ] ) ] ) "
      "  .MOTOR ( MotorPeaton [ ] ) .GEL [ ] ]";
  CFicheroMsb* pDoc = g_pGestorMsb->LoadText(szTrepador);
  auto* b = new CBicho;
  if (!pDoc || !pDoc->GetRaiz() || b->Init(pDoc->GetRaiz(), nullptr) != 0 || g_pMundo->MeteBicho(b) != 0) {
    if (pDoc) g_pGestorMsb->Close(pDoc);
    delete b;
    return Falla("the climber cannot be made");
  }
  g_pGestorMsb->Close(pDoc);
  g_pMundo->MeteBichoEnListas(b, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC | FL_LISTA_EJEC);
  b->PostInit();
  auto* m = dynamic_cast<MotorPeaton*>(b->m_pMotor);
  if (!m) return Falla("the climber has no walker's motor");
  const auto anota = [&] {
    const int32_t e = m->m_eEstadoInterno;
    if (!g_Fachadas.estados.empty() && g_Fachadas.estados.back() == e) return;
    g_Fachadas.estados.push_back(e);
    g_Fachadas.fachadas.push_back(m->GetFachada() ? m->GetFachada()->GetId() : -1);
  };
  const auto mira = [&] {
    const Fachada* f = m->GetFachada();
    if (!f || !f->GetMapa()) return;
    float u = 0, v = 0;
    f->GetMapa()->DistanciaABase(b->m_Pos.vPos, u, v);
    if (f->GetMapa()->RectanguloEnPunto({u, v})) g_Fachadas.bEnRectangulo = true;
    if (f == f1 && b->m_Pos.vPos.x >= 68 && b->m_Pos.vPos.x <= 76)
      g_Fachadas.fAlturaSobreBajo = std::fmax(g_Fachadas.fAlturaSobreBajo, b->m_Pos.vPos.z);
  };
  anota();
  m->PegateAFachada(f2);
  for (int t = 0; t < 300 && m->GetEstadoOrden() == Motor::EJECUTANDO; ++t) {
    g_pJuego->TickMundo();
    anota();
  }
  g_Fachadas.iEstadoPegarse = m->GetEstadoOrden();
  if (m->GetEstadoOrden() != Motor::CUMPLIDO) return;
  FachadaPathTool* t = nullptr;
  if (FPT_Create(&t) != 0 || t->Init() != 0 || t->SetBicho(b) != 0) return Falla("no facade path tool");
  if (t->VeASalida({86, 58, 70}, f1, 1.0f) != 0) {
    FPT_Destroy(&t);
    return Falla("the way to TEJADO is not found");
  }
  GVentanasVisor* gv = juego.GetGVentanasVisor();
  for (int i = 0; i < 800 && t->GetEstado() == FachadaPathTool::EJECUTANDO; ++i) {
    g_pJuego->TickMundo();
    t->Actualiza();
    anota();
    mira();
    if (g_Fachadas.marco.empty() && m->GetFachada() == f1 && b->m_Pos.vPos.x >= 72 && gv) {
      gv->CentraEnBicho(b);
      g_Fachadas.marco = MarcoReducido(juego);
    }
  }
  g_Fachadas.iEstadoHerramienta = t->GetEstado();
  g_Fachadas.vFin = b->m_Pos.vPos;
  g_Fachadas.bFueraDeFachada = !m->GetFachada() && !b->m_pFachada;
  FPT_Destroy(&t);
}

// COMANDO on the house's front facade, ordered as the interface orders him: onto facade 1 from
// the lawn with his crampons, then out over its top by the TEJADO exit. Each tick keeps his step,
// position, physical state and running action; the frame is taken while he is on the facade.
struct TFachadaComando {
  bool bActivo = false;
  std::vector<int32_t> entregas;
  std::string traza;  // a line per tick
  int32_t iFisicoTrasSubir = -1, iFachadaTrasSubir = -1;
  bool bFueraDeFachada = false;
  TVector3 vFin{0, 0, 0};
  std::string marco;
};
TFachadaComando g_FachadaComando;

void MiraFachadaComando(CJuego& juego) {
  CBicho* b = Unidad("COMANDO");
  auto* f1 = dynamic_cast<Fachada*>(g_pMundo->GetFachada(1));
  const CMapaSectores* mapa = b ? g_pMundo->GetMapaSectores(b->m_iEscenario) : nullptr;
  if (!b || !f1 || !mapa || !g_pJuego) return Falla("no COMANDO, facade 1 or house map");
  TOrdenUsuario sube;
  sube.eVerbo = V_TREPA_PARED;
  sube.u.InfoAccesoAFachada.pos1 = {{84, 58, 60}, nullptr};
  sube.u.InfoAccesoAFachada.pos2 = {{84, 46, 0}, mapa->GetSector2D(84, 46)};
  sube.u.InfoAccesoAFachada.pFachada = f1;
  TOrdenUsuario sal;
  sal.eVerbo = V_SAL_DE_FACHADA;
  sal.u.InfoMoversePorFachada.pFachada = f1;
  sal.u.InfoMoversePorFachada.pos = {{86, 58, 70}, nullptr};
  GVentanasVisor* gv = juego.GetGVentanasVisor();
  g_pJuego->TickMundo();
  const TOrdenUsuario* ordenes[] = {&sube, &sal};
  for (int32_t iPaso = 0; iPaso < 2; ++iPaso) {
    g_FachadaComando.entregas.push_back(g_pJuego->DaOrden(b, ordenes[iPaso]));
    for (int t = 0; t < 800; ++t) {
      g_pJuego->TickMundo();
      char sz[160];
      std::snprintf(sz, sizeof sz, "%d (%.2f %.2f %.2f) fis %d au %d fachada %d\n", iPaso, double(b->m_Pos.vPos.x),
                    double(b->m_Pos.vPos.y), double(b->m_Pos.vPos.z), int(b->m_eEstadoFisico), TipoAccionActiva(b),
                    b->m_pFachada ? b->m_pFachada->GetId() : -1);
      g_FachadaComando.traza += sz;
      if (!AliadoActuando(b)) break;
    }
    if (iPaso == 0) {
      g_FachadaComando.iFisicoTrasSubir = b->m_eEstadoFisico;
      g_FachadaComando.iFachadaTrasSubir = b->m_pFachada ? b->m_pFachada->GetId() : -1;
      if (gv) gv->CentraEnBicho(b);
      g_FachadaComando.marco = MarcoReducido(juego);
    }
  }
  g_FachadaComando.vFin = b->m_Pos.vPos;
  g_FachadaComando.bFueraDeFachada = !b->m_pFachada;
}

// COMANDO up the house's pole POSTE_CASA onto its cable CABLE_CASA and along it to the cable's
// first node, ordered as the interface orders him. Each tick keeps his step, position, physical
// state and the cable action's state.
struct TCableComando {
  bool bActivo = false;
  std::vector<int32_t> entregas;
  std::string traza;
  int32_t iFisicoArriba = -1;
  TVector3 vFin{0, 0, 0};
  bool bColgadoFin = false;
};
TCableComando g_CableComando;

void MiraCableComando() {
  CBicho* b = Unidad("COMANDO");
  CBicho* pPoste = Unidad("POSTE_CASA");
  auto* u = b ? dynamic_cast<CComporUsuario*>(b->m_pComportamiento) : nullptr;
  auto* a = u ? dynamic_cast<AUTreparCable*>(u->BuscaAUPorTipo(AUTreparCable::TIPO)) : nullptr;
  if (!b || !pPoste || !a || !g_pJuego) return Falla("no COMANDO, his cable action or POSTE_CASA");
  TOrdenUsuario poste;
  poste.eVerbo = V_USA_POSTE_CON_CABLE;
  poste.u.pBicho = pPoste;
  TOrdenUsuario sube;
  sube.eVerbo = V_SUBE_POSTE;
  TOrdenUsuario inicio;
  inicio.eVerbo = V_GOTO_INICIO_CABLE;
  const TOrdenUsuario* ordenes[] = {&poste, &sube, &inicio};
  // Each step ends where the action waits for the next order: holding the pole, on the cable,
  // then hanging still at its start.
  const int32_t aiEspera[] = {AUTreparCable::PAUSADO_EN_POSTE, AUTreparCable::PAUSADO_EN_POSTE,
                              AUTreparCable::PARADO_COLGADO};
  g_pJuego->TickMundo();
  for (int32_t iPaso = 0; iPaso < 3; ++iPaso) {
    g_CableComando.entregas.push_back(g_pJuego->DaOrden(b, ordenes[iPaso]));
    for (int t = 0; t < 1500; ++t) {
      g_pJuego->TickMundo();
      char sz[160];
      std::snprintf(sz, sizeof sz, "%d (%.2f %.2f %.2f) fis %d cable %d\n", iPaso, double(b->m_Pos.vPos.x),
                    double(b->m_Pos.vPos.y), double(b->m_Pos.vPos.z), int(b->m_eEstadoFisico), a->m_uEstado);
      g_CableComando.traza += sz;
      if (a->m_uEstado == aiEspera[iPaso] || a->m_uEstado == AUTreparCable::INACTIVA) break;
    }
    if (iPaso == 1) g_CableComando.iFisicoArriba = b->m_eEstadoFisico;
  }
  g_CableComando.vFin = b->m_Pos.vPos;
  g_CableComando.bColgadoFin = b->m_pMotor && b->m_pMotor->GetCable();
}

// The yard's cable walker, ordered step by step by the hook: onto the yard's cable from below,
// along it westwards to a point short of the fence, and let go onto the yard below. Each tick
// keeps its position, physical state and step.
struct TCableVisto {
  bool bActivo = false;
  std::vector<TVector3> posiciones;
  std::vector<int32_t> fisicos, pasos;
  std::vector<int32_t> estadosOrden;  // the order's status at the end of each step
  int32_t iColgadosFin = -1;         // units hanging from the cable at the end
  int32_t eActividadFin = -1;
  const CSector *pSectorInicio = nullptr, *pSectorFin = nullptr;
};
TCableVisto g_Cable;

enum TPasoCable : int32_t { CA_COLGARSE, CA_A_PUNTO, CA_SOLTARSE, CA_PASOS };

void MiraColgador() {
  auto* b = dynamic_cast<CBicho*>(g_pMundo->GetBicho("COLGADOR", false));
  auto* m = b ? dynamic_cast<MotorPeaton*>(b->m_pMotor) : nullptr;
  auto* cable = dynamic_cast<CCable*>(g_pMundo->GetCable("CABLE_PATIO"));
  if (!m || !cable) return Falla("no cable walker with a walker's motor, or no yard cable");
  g_Cable.pSectorInicio = b->m_Pos.pSector;
  const std::function<void()> ordenes[CA_PASOS] = {
      [&] { m->PasaCable(cable); },
      [&] { m->GotoPosCable(TVector3{240, 100, 0}); },
      [&] { m->SueltaCable(false); },
  };
  for (int32_t iPaso = 0; iPaso < CA_PASOS; ++iPaso) {
    ordenes[iPaso]();
    for (int t = 0; t < 200 && m->GetEstadoOrden() == Motor::EJECUTANDO; ++t) {
      g_pJuego->TickMundo();
      g_Cable.posiciones.push_back(b->m_Pos.vPos);
      g_Cable.fisicos.push_back(b->m_eEstadoFisico);
      g_Cable.pasos.push_back(iPaso);
    }
    g_Cable.estadosOrden.push_back(m->GetEstadoOrden());
    if (m->GetEstadoOrden() != Motor::CUMPLIDO) return;
  }
  g_Cable.iColgadosFin = cable->GetNumColgados();
  g_Cable.eActividadFin = m->m_eActividad;
  g_Cable.pSectorFin = b->m_Pos.pSector;
}

// The squad driver CONDUCTOR, ordered by the hook as the interface would: over the fence
// VALLA_PATIO from the south yard, to the loose clip CARGADOR_SUELTO in the west yard, then to the
// west yard's corner, whose automatic transfer takes him to the house's lawn. Each tick keeps his
// place, scenario, physical state, running action and where the clip is.
struct TConductorVisto {
  bool bActivo = false;
  struct TTick {
    int32_t iPaso;
    TVector3 vPos;
    int32_t iEscenario, iFisico, iAccion;
    bool bCargadorDentro, bCargadorListado;
  };
  std::vector<TTick> ticks;
  std::vector<int32_t> entregas;  // the order manager's answer to each step's order
};
TConductorVisto g_Conductor;

enum TPasoConductor : int32_t { CO_VALLA, CO_CARGADOR, CO_ESQUINA, CO_PASOS };

bool Listado(const CLista<IBicho*>& l, const IBicho* p) {
  for (auto* n = l.Primero(); n; n = l.Siguiente(n))
    if (n->m_Elemento == p) return true;
  return false;
}

void MiraConductor() {
  auto* b = dynamic_cast<CBicho*>(g_pMundo->GetBicho("CONDUCTOR", false));
  auto* pValla = g_pMundo->GetBicho("VALLA_PATIO", false);
  auto* pCargador = dynamic_cast<CBicho*>(g_pMundo->GetBicho("CARGADOR_SUELTO", false));
  CMapaSectores* mapa = g_pMundo->GetMapaSectores(0);
  if (!b || !pValla || !pCargador || !mapa || !g_pJuego) return Falla("no CONDUCTOR squad member, fence, clip or yard map");
  auto pos = [&](float x, float y) { return TDescriptorPos{{x, y, 0}, mapa->GetSector2D(x, y)}; };
  TOrdenUsuario ordenes[CO_PASOS];
  ordenes[CO_VALLA].eVerbo = V_SALTA_VALLA;
  ordenes[CO_VALLA].u.InfoValla.pValla = pValla;
  ordenes[CO_VALLA].u.InfoValla.pos1 = pos(232, 92);
  ordenes[CO_VALLA].u.InfoValla.pos2 = pos(184, 92);
  ordenes[CO_CARGADOR].eVerbo = V_COGE_BICHO;
  ordenes[CO_CARGADOR].u.pBicho = pCargador;
  ordenes[CO_ESQUINA].eVerbo = V_VETE_A_PUNTO;
  ordenes[CO_ESQUINA].u.pos = pos(20, 20);
  g_pJuego->TickMundo();
  for (int32_t iPaso = 0; iPaso < CO_PASOS; ++iPaso) {
    g_Conductor.entregas.push_back(g_pJuego->DaOrden(b, &ordenes[iPaso]));
    for (int t = 0; t < 600; ++t) {
      g_pJuego->TickMundo();
      g_Conductor.ticks.push_back({iPaso, b->m_Pos.vPos, b->m_iEscenario, b->m_eEstadoFisico, TipoAccionActiva(b),
                                   pCargador->m_pContenidoEn == b, Listado(g_pMundo->m_lBichosSele.m_Lista, pCargador)});
      if (!AliadoActuando(b)) break;
    }
  }
}

// The sentry's senses in the house: a noise COMANDO makes on the lawn (the crouched steps' "CACU",
// radius 100, about 92 away) is heard by CENTINELA in the next tick only, with its ring while
// sound painting is on; a trail laid beside the sentry is smelled, one on the lawn is not.
struct TSentidosVistos {
  bool bActivo = false;
  bool bSentidos = false;  // the sentry has an active hearing and smell
  int32_t iOidosAntes = -1;
  bool bOyeCacu = false, bConOnda = false, bOyeCacuDespues = true;
  int32_t iOlidos = -1;
  float fRadioDisp = -1.0f;  // the shot's radius as PARGLOBAL.DAT sets it
};
TSentidosVistos g_Sentidos;

void MiraSentidos() {
  CBicho* pCentinela = Unidad("CENTINELA");
  CBicho* pComando = Unidad("COMANDO");
  if (!pCentinela || !pComando) return Falla("no sentry or COMANDO");
  TSentidosVistos& v = g_Sentidos;
  v.fRadioDisp = GetRadioSonidoLogico(CodigoSonidoLogico("DISP"));
  v.bSentidos = pCentinela->m_pOido && pCentinela->m_pOido->EstaActivo() && pCentinela->m_pOlfato &&
                pCentinela->m_pOlfato->EstaActivo();
  if (!v.bSentidos) return;
  g_pJuego->TickMundo();
  v.iOidosAntes = pCentinela->m_pOido->GetOidos().Num();
  if (!EmiteSonidoLogico(CodigoSonidoLogico("CACU"), pComando->m_Pos.vPos, pComando->m_Pos.pSector, pComando))
    return Falla("CACU made no event");
  const int32_t aiOlor[2] = {0, 0};
  const TVector3 vJunto{pCentinela->m_Pos.vPos.x + 20, pCentinela->m_Pos.vPos.y, pCentinela->m_Pos.vPos.z};
  g_pMundo->m_Rastros.Crea(pComando, vJunto, pCentinela->m_Pos.pSector, aiOlor, 100);
  g_pMundo->m_Rastros.Crea(pComando, pComando->m_Pos.vPos, pComando->m_Pos.pSector, aiOlor, 100);
  g_pJuego->TickMundo();
  const auto cacu = [&]() -> const EventoSonido* {
    const CLista<EventoSonido*>& oidos = pCentinela->m_pOido->GetOidos();
    for (auto* n = oidos.Primero(); n; n = oidos.Siguiente(n))
      if (n->m_Elemento->m_uCodigo == CodigoSonidoLogico("CACU")) return n->m_Elemento;
    return nullptr;
  };
  if (const EventoSonido* e = cacu()) {
    v.bOyeCacu = e->m_pEmisor == pComando;
    v.bConOnda = e->m_pEntidadOnda != nullptr;
  }
  v.iOlidos = pCentinela->m_pOlfato->GetNumOlidos();
  g_pJuego->TickMundo();
  v.bOyeCacuDespues = cacu() != nullptr;
}

// The sentry watching the lawn: CENTINELA looks out of the living room's window (as a posted
// soldier at VIGIA does) while COMANDO, under his orders, runs along the front of the house, walks
// east across the window's wedge and runs round the east corner behind the window. Each tick keeps
// what the sound manager holds of COMANDO's steps, whether the sentry hears them, whether the
// sentry's sight lists COMANDO, and whether COMANDO stands in the wedge by the test's own geometry
// (the window's far side and facing, half the amplitude either side).
struct TVigiaVisto {
  bool bActivo = false;
  struct TTick {
    TVector3 vComando;
    int32_t iTramo = 0;
    int32_t iPasos = 0, iPasosSinOnda = 0;  // COMANDO's step events, those without a ring
    bool bOye = false, bVe = false, bEnCuna = false, bDetras = false;
  };
  std::vector<TTick> ticks;
  std::vector<int32_t> estadosOrden;  // the go-to's status at the end of each leg
};
TVigiaVisto g_Vigia;

struct TTramoVigia {
  TVector3 vPunto;
  bool bCorre;  // COMANDO's walk is silent; his run is heard
};
constexpr TTramoVigia kTramosVigia[] = {{{100, 8, 0}, true}, {{178, 8, 0}, false}, {{178, 110, 0}, true}};

bool EnCunaVentana(const CBicho& centinela, const TVector3& v, bool& bDetras) {
  TDescriptorPos ojo;
  uint32_t aAngulo = 0;
  if (!centinela.GetPosMiraTransfer(ojo, aAngulo)) return false;
  const double dx = double(v.x) - double(ojo.vPos.x), dy = double(v.y) - double(ojo.vPos.y);
  const double a = det::radians_from_angle(aAngulo);
  const double delante = dx * std::cos(a) + dy * std::sin(a), lado = -dx * std::sin(a) + dy * std::cos(a);
  bDetras = delante < 0.0;
  const double mitad = det::radians_from_angle(centinela.m_pVista->GetAmplitud()) / 2.0;
  return delante > 0.0 && std::atan2(std::fabs(lado), delante) < mitad;
}

// The copy of a sound of the house that echoes over the yard: in another scenario's map.
bool EsEco(const EventoSonido& ev, const CBicho& emisor) {
  return ev.m_pSector && emisor.m_Pos.pSector && ev.m_pSector->m_pMapa != emisor.m_Pos.pSector->m_pMapa;
}

void TickVigia(CBicho& centinela, CBicho& comando, int32_t iTramo) {
  g_pJuego->TickMundo();
  TVigiaVisto::TTick t;
  t.vComando = comando.m_Pos.vPos;
  t.iTramo = iTramo;
  if (const CLista<EventoSonido*>* l = g_pMundo->m_pSonidosLogicos->GetActivos())
    for (auto* n = l->Primero(); n; n = l->Siguiente(n))
      if (n->m_Elemento->m_pEmisor == &comando && !EsEco(*n->m_Elemento, comando)) {
        ++t.iPasos;
        if (!n->m_Elemento->m_pEntidadOnda) ++t.iPasosSinOnda;
      }
  const CLista<EventoSonido*>& oidos = centinela.m_pOido->GetOidos();
  for (auto* n = oidos.Primero(); n; n = oidos.Siguiente(n)) t.bOye |= n->m_Elemento->m_pEmisor == &comando;
  for (int32_t i = 0; i < centinela.m_pVista->GetNumBichosVistos(); ++i)
    t.bVe |= centinela.m_pVista->GetBichoVisto(i) == &comando;
  t.bEnCuna = EnCunaVentana(centinela, comando.m_Pos.vPos, t.bDetras);
  g_Vigia.ticks.push_back(t);
}

void MiraVigia(CJuego& juego) {
  CBicho* pCentinela = Unidad("CENTINELA");
  CBicho* pComando = Unidad("COMANDO");
  CBicho* pVentana = Unidad("VENTANA_SALON");
  GestorOrdenesUsuario* pOrdenes = juego.GetGestorOrdenesUsuario();
  if (!pCentinela || !pComando || !pVentana || !pOrdenes) return Falla("no sentry, COMANDO, window or order manager");
  if (!pCentinela->m_pVista || !pCentinela->m_pOido) return Falla("the sentry has no sight or hearing");
  // What a sentry's behaviour does at its post: it looks out of the window for squad members.
  pCentinela->MiraPorTransfer(pVentana, true);
  constexpr uint32_t kVeAliados = 1u << 1;  // the kind ALIADO
  pCentinela->m_pVista->m_auPuedeVer[0] |= kVeAliados;
  const CMapaSectores* pMapa = g_pMundo->GetMapaSectores(pComando->m_iEscenario);
  for (int32_t iTramo = 0; iTramo < int32_t(std::size(kTramosVigia)); ++iTramo) {
    const TTramoVigia& tramo = kTramosVigia[iTramo];
    TOrdenUsuario o;
    o.eVerbo = V_VETE_A_PUNTO;
    o.iSubtipo = tramo.bCorre ? 1 : 0;
    o.u.pos.vPos = tramo.vPunto;
    o.u.pos.pSector = pMapa ? pMapa->GetSector2D(tramo.vPunto.x, tramo.vPunto.y) : nullptr;
    if (!o.u.pos.pSector || pOrdenes->DaOrden(pComando, &o) != 0) return Falla("a go-to for COMANDO was refused");
    const Motor* m = pComando->m_pMotor;
    for (int t = 0; t < 300; ++t) {
      TickVigia(*pCentinela, *pComando, iTramo);
      if (t > 2 && m && m->GetEstadoOrden() != Motor::EJECUTANDO) break;
    }
    g_Vigia.estadosOrden.push_back(m ? m->GetEstadoOrden() : -1);
  }
  for (int t = 0; t < 4; ++t) TickVigia(*pCentinela, *pComando, int32_t(std::size(kTramosVigia)));
}

// The sentry with a perception: a test owner gives CENTINELA what a German soldier's behaviour
// keeps (a perception run each tick, a death that takes impacts, a knife-able cursor). First
// run: COMANDO walks the window's legs (see MiraVigia), then is ordered to stab the sentry.
// Second run: COMANDO walks before the window, hides in the lawn's hiding place, stays a while and comes out. Each tick
// keeps the queue's head, whether the steps are queued, whether the sight lists COMANDO.
class DuenoCentinela final : public CComportamiento {
 public:
  int32_t Liga(CBicho* pBicho) override {
    CComportamiento::Liga(pBicho);
    m_Percepcion.Init();
    m_Percepcion.Liga(pBicho);
    m_Muerte.Init(nullptr);
    m_Muerte.SetBicho(pBicho);
    pBicho->m_uFlagsCursor |= FL_CUR_ACUCHILLABLE;
    return 0;
  }
  void Run() override {
    m_Muerte.Run();
    m_Percepcion.Run();
  }
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    if (iMensaje != MSG_ERES_IMPACTADO) return;
    const auto* m = reinterpret_cast<const TMensajeImpacto*>(iParam);
    if (!m || !m->pImpacto) return;
    impactos.push_back(m->pImpacto->iTipo);
    m_Muerte.RecibeImpacto(m);
  }
  void Suelta() {
    m_Percepcion.Fin();
    m_Muerte.QuitaBicho();
  }
  CPercepcion m_Percepcion;
  CMuerte m_Muerte;
  std::vector<int32_t> impactos;
};

struct TCentinelaVisto {
  int32_t iCaso = 0;  // 1 the legs and the stab, 2 the hiding place, 3 the stab and the carry
  // The carry: the body in COMANDO's carried list, at his place a tick after the walk with it,
  // and back in the world's lists beside him once he puts it down.
  bool bCogido = false, bJuntoAComando = false, bSoltado = false, bListadoTrasSoltar = false;
  TVector3 vCuerpoFin{0, 0, 0};
  struct TTick {
    int32_t iFase = 0;  // the leg, then 10 the stab, 11 dying; 19 before the window, 20 going to hide, 21
                        // hidden, 22 coming out
    TVector3 vComando;
    int32_t iCabeza = -1;  // the queue's head id
    bool bPasosEnCola = false, bVe = false, bEnCuna = false, bDetras = false, bEscondido = false;
    bool bMuerto = false;
    int32_t iVida = 0;  // the sentry's
    int32_t iAccion = -1;
  };
  std::vector<TTick> ticks;
  std::vector<int32_t> impactos;
  bool bOrdenAceptada = false, bSalidaAceptada = false;
};
TCentinelaVisto g_Centinela;

void TickCentinela(CBicho& centinela, CBicho& comando, const DuenoCentinela& dueno, int32_t iFase) {
  g_pJuego->TickMundo();
  TCentinelaVisto::TTick t;
  t.iFase = iFase;
  t.vComando = comando.m_Pos.vPos;
  const CPercepcion& p = dueno.m_Percepcion;
  if (const EventoPercepcion* e = p.Cabeza()) t.iCabeza = e->m_iId;
  for (const EventoPercepcion& e : p.m_aCola) t.bPasosEnCola |= e.m_iId == EV_OIR_MOVIMIENTO_PERSONA;
  for (int32_t i = 0; i < centinela.m_pVista->GetNumBichosVistos(); ++i)
    t.bVe |= centinela.m_pVista->GetBichoVisto(i) == &comando;
  t.bEnCuna = EnCunaVentana(centinela, comando.m_Pos.vPos, t.bDetras);
  t.bEscondido = AliadoEscondido(&comando);
  t.bMuerto = (centinela.m_uFlagsBicho & FL_BICHO_MUERTO) != 0;
  t.iVida = centinela.m_iVida;
  t.iAccion = TipoAccionActiva(&comando);
  g_Centinela.ticks.push_back(t);
}

bool OrdenaAComando(CJuego& juego, CBicho& comando, TVerbo eVerbo, IBicho* pBicho) {
  GestorOrdenesUsuario* pOrdenes = juego.GetGestorOrdenesUsuario();
  TOrdenUsuario o;
  o.eVerbo = eVerbo;
  o.u.pBicho = pBicho;
  return pOrdenes && pOrdenes->DaOrden(&comando, &o) == 0;
}

bool AndaComando(CJuego& juego, CBicho& centinela, CBicho& comando, const DuenoCentinela& dueno,
                 const TTramoVigia& tramo, int32_t iFase) {
  const CMapaSectores* pMapa = g_pMundo->GetMapaSectores(comando.m_iEscenario);
  TOrdenUsuario o;
  o.eVerbo = V_VETE_A_PUNTO;
  o.iSubtipo = tramo.bCorre ? 1 : 0;
  o.u.pos.vPos = tramo.vPunto;
  o.u.pos.pSector = pMapa ? pMapa->GetSector2D(tramo.vPunto.x, tramo.vPunto.y) : nullptr;
  if (!o.u.pos.pSector || juego.GetGestorOrdenesUsuario()->DaOrden(&comando, &o) != 0) return false;
  for (int t = 0; t < 300; ++t) {
    TickCentinela(centinela, comando, dueno, iFase);
    if (t > 2 && comando.m_pMotor && comando.m_pMotor->GetEstadoOrden() != Motor::EJECUTANDO) break;
  }
  return true;
}

void LegsCentinela(CJuego& juego, CBicho& centinela, CBicho& comando, const DuenoCentinela& dueno) {
  for (int32_t iTramo = 0; iTramo < int32_t(std::size(kTramosVigia)); ++iTramo)
    if (!AndaComando(juego, centinela, comando, dueno, kTramosVigia[iTramo], iTramo))
      return Falla("a go-to for COMANDO was refused");
}

// COMANDO picks the sentry's body up, walks 30 west with it and puts it down (the stop order).
void LlevaCentinela(CJuego& juego, CBicho& centinela, CBicho& comando, const DuenoCentinela& dueno) {
  auto* c = dynamic_cast<CComporUsuario*>(comando.m_pComportamiento);
  auto* a = c ? static_cast<AULlevarMuerto*>(c->BuscaAUPorTipo(AULlevarMuerto::TIPO)) : nullptr;
  if (!a) return Falla("COMANDO has no body carrying action");
  g_Centinela.bOrdenAceptada = OrdenaAComando(juego, comando, V_COGE_CADAVER, &centinela);
  for (int t = 0; t < 400 && a->m_uEstado != AULlevarMuerto::QUIETO_CON_MUERTO && a->EstaActiva(); ++t)
    TickCentinela(centinela, comando, dueno, 12);
  g_Centinela.bCogido = a->LlevaMuerto();
  TOrdenUsuario ve;
  ve.eVerbo = V_VETE_A_PUNTO;
  ve.u.pos.vPos = {comando.m_Pos.vPos.x - 30, comando.m_Pos.vPos.y, comando.m_Pos.vPos.z};
  ve.u.pos.pSector = g_pMundo->GetMapaSectores(comando.m_iEscenario)->GetSector2D(ve.u.pos.vPos.x, ve.u.pos.vPos.y);
  if (juego.GetGestorOrdenesUsuario()->DaOrden(&comando, &ve) != 0) return Falla("the walk with the body was refused");
  for (int t = 0; t < 400; ++t) {
    TickCentinela(centinela, comando, dueno, 13);
    if (t > 1 && a->m_uEstado == AULlevarMuerto::QUIETO_CON_MUERTO) break;
  }
  TickCentinela(centinela, comando, dueno, 13);
  g_Centinela.bJuntoAComando = a->LlevaMuerto() && centinela.m_Pos.vPos.x == comando.m_Pos.vPos.x &&
                               centinela.m_Pos.vPos.y == comando.m_Pos.vPos.y;
  OrdenaAComando(juego, comando, V_DEJA_DE_IR, nullptr);
  for (int t = 0; t < 3; ++t) TickCentinela(centinela, comando, dueno, 14);
  g_Centinela.bSoltado = !a->LlevaMuerto() && !a->EstaActiva() && !centinela.m_pPortador;
  g_Centinela.bListadoTrasSoltar = (centinela.m_uFlagsListas & FL_LISTA_SELE) != 0;
  g_Centinela.vCuerpoFin = centinela.m_Pos.vPos;
}

void MiraCentinela(CJuego& juego) {
  CBicho* pCentinela = Unidad("CENTINELA");
  CBicho* pComando = Unidad("COMANDO");
  CBicho* pVentana = Unidad("VENTANA_SALON");
  CBicho* pEscondite = Unidad("ESCONDITE_CESPED");
  if (!pCentinela || !pComando || !pVentana || !pEscondite || !juego.GetGestorOrdenesUsuario())
    return Falla("no sentry, COMANDO, window, hiding place or order manager");
  if (!pCentinela->m_pVista || pCentinela->m_pComportamiento) return Falla("the sentry has no sight, or an owner");
  auto pDueno = std::make_unique<DuenoCentinela>();
  DuenoCentinela& dueno = *pDueno;
  pCentinela->SetComportamiento(&dueno);
  pCentinela->MiraPorTransfer(pVentana, true);
  constexpr uint32_t kVeAliados = 1u << 1;  // the kind ALIADO
  pCentinela->m_pVista->m_auPuedeVer[0] |= kVeAliados;
  if (g_Centinela.iCaso == 1 || g_Centinela.iCaso == 3) {
    LegsCentinela(juego, *pCentinela, *pComando, dueno);
    g_Centinela.bOrdenAceptada = OrdenaAComando(juego, *pComando, V_ACUCHILLA, pCentinela);
    for (int t = 0; t < 600; ++t) {
      TickCentinela(*pCentinela, *pComando, dueno, 10);
      if (t > 2 && !AliadoActuando(pComando)) break;
    }
    // The death plays out.
    for (int t = 0; t < 200 && !g_Centinela.ticks.back().bMuerto; ++t) TickCentinela(*pCentinela, *pComando, dueno, 11);
    if (g_Centinela.iCaso == 3) LlevaCentinela(juego, *pCentinela, *pComando, dueno);
  } else {
    const TTramoVigia kAnteVentana{{130, 5, 0}, false};
    if (!AndaComando(juego, *pCentinela, *pComando, dueno, kAnteVentana, 19)) return Falla("a go-to was refused");
    g_Centinela.bOrdenAceptada = OrdenaAComando(juego, *pComando, V_ESCONDETE, pEscondite);
    for (int t = 0; t < 400 && !AliadoEscondido(pComando); ++t) TickCentinela(*pCentinela, *pComando, dueno, 20);
    for (int t = 0; t < 10; ++t) TickCentinela(*pCentinela, *pComando, dueno, 21);
    g_Centinela.bSalidaAceptada = OrdenaAComando(juego, *pComando, V_SAL_DEL_ESCONDITE, pEscondite);
    for (int t = 0; t < 10; ++t) TickCentinela(*pCentinela, *pComando, dueno, 22);
  }
  g_Centinela.impactos = dueno.impactos;
  dueno.Suelta();
  pCentinela->m_pComportamiento = nullptr;
}

// COMANDO lures and watches before the sentry's wedge (see MiraGolpe): he runs east of the house,
// knocks on its east wall (PARED_ESTE's side), watches there with a pistol of the yard, stops
// watching and then walks the sentry's legs of MiraVigia.
struct TGolpeVisto {
  bool bActivo = false;
  int32_t nTicksCorriendo = 0, nPasos = 0, nPasosSinOnda = 0;  // his step events on the run
  bool bLadoGolpeable = false;
  bool bGolpeEmitido = false, bGolpeOido = false;  // a knock event; the sentry's hearing lists it
  int32_t iEstadoApostarse = -1;  // his sight once the watch is ordered
  int32_t nPoligonosVista = 0;  // the most view-area polygons painted while he watched
  double fAreaVista = 0;
  bool bVistaDeComando = false;  // the display showed COMANDO's view
  int32_t iEscenarioVisor = -1;  // the active viewer's scenario before it was taken to his
  bool bEscenarioDibujado = false;
  bool bApostarseTerminado = false;
};
TGolpeVisto g_Golpe;

void Ordena(GestorOrdenesUsuario& ordenes, CBicho& comando, TOrdenUsuario o, const char* szQue) {
  if (ordenes.DaOrden(&comando, &o) != 0) Falla(szQue);
}

void MiraGolpe(CJuego& juego) {
  CBicho* pCentinela = Unidad("CENTINELA");
  CBicho* pComando = Unidad("COMANDO");
  CBicho* pVentana = Unidad("VENTANA_SALON");
  CBicho* pPistola = Unidad("PISTOLA_ALEMANA");
  GestorOrdenesUsuario* pOrdenes = juego.GetGestorOrdenesUsuario();
  if (!pCentinela || !pComando || !pVentana || !pPistola || !pOrdenes) return Falla("a unit or the order manager is missing");
  if (!pCentinela->m_pOido || !pComando->m_pVista) return Falla("no hearing for the sentry or sight for COMANDO");
  pCentinela->MiraPorTransfer(pVentana, true);
  const CMapaSectores* pMapa = g_pMundo->GetMapaSectores(pComando->m_iEscenario);
  if (!pMapa) return Falla("no sector map for COMANDO");
  const TDescriptorPos delante = {{160, 80, 0}, pMapa->GetSector2D(160, 80)};
  // The run east of the house.
  TOrdenUsuario corre;
  corre.eVerbo = V_VETE_A_PUNTO;
  corre.iSubtipo = 1;
  corre.u.pos = delante;
  Ordena(*pOrdenes, *pComando, corre, "COMANDO's run was refused");
  for (int t = 0; t < 300; ++t) {
    g_pJuego->TickMundo();
    if (const CLista<EventoSonido*>* l = g_pMundo->m_pSonidosLogicos->GetActivos())
      for (auto* n = l->Primero(); n; n = l->Siguiente(n))
        if (n->m_Elemento->m_pEmisor == pComando && !EsEco(*n->m_Elemento, *pComando)) {
          ++g_Golpe.nPasos;
          if (!n->m_Elemento->m_pEntidadOnda) ++g_Golpe.nPasosSinOnda;
        }
    ++g_Golpe.nTicksCorriendo;
    if (t > 2 && pComando->m_pMotor && pComando->m_pMotor->GetEstadoOrden() != Motor::EJECUTANDO) break;
  }
  // The knock on the house's east wall: the lawn's side along x = 152.
  CLadoSector* pLado = nullptr;
  if (CSector* s = delante.pSector)
    for (uint32_t k = 0; k < s->m_nLados; ++k)
      if (s->m_pLados[k].m_pPunto1->x == 152 && s->m_pLados[k].m_pPunto2->x == 152) pLado = &s->m_pLados[k];
  g_Golpe.bLadoGolpeable = pLado && pLado->EsGolpeable();
  TOrdenUsuario golpe;
  golpe.eVerbo = V_GOLPEA_PARED;
  golpe.u.InfoPared.pPared = pLado;
  golpe.u.InfoPared.pos = delante;
  Ordena(*pOrdenes, *pComando, golpe, "COMANDO's knock was refused");
  // The knock is over a few ticks after it is heard.
  const uint32_t uPune = SECodigo("PUNE");
  int32_t iTrasGolpe = -1;
  for (int t = 0; t < 200 && iTrasGolpe < 10; ++t) {
    g_pJuego->TickMundo();
    if (const CLista<EventoSonido*>* l = g_pMundo->m_pSonidosLogicos->GetActivos())
      for (auto* n = l->Primero(); n; n = l->Siguiente(n))
        g_Golpe.bGolpeEmitido |= n->m_Elemento->m_uCodigo == uPune && n->m_Elemento->m_pEmisor == pComando;
    const CLista<EventoSonido*>& oidos = pCentinela->m_pOido->GetOidos();
    for (auto* n = oidos.Primero(); n; n = oidos.Siguiente(n)) g_Golpe.bGolpeOido |= n->m_Elemento->m_uCodigo == uPune;
    if (g_Golpe.bGolpeEmitido) ++iTrasGolpe;
  }
  // The view area is computed while a viewer draws his scenario: the active one is taken there.
  GVentanasVisor* gv = juego.GetGVentanasVisor();
  if (VentanaVisorMundo* v = gv ? gv->GetVisorActivo() : nullptr) {
    g_Golpe.iEscenarioVisor = v->GetEscenario();
    if (v->GetEscenario() != pComando->m_iEscenario)
      v->ViajaAVista(pComando->m_Pos.vPos, pComando->m_Pos.vPos, pComando->m_iEscenario, 0.0f, 40.0f, 1.0f);
  }
  // The watch, with the yard's pistol in his pack.
  pComando->AseguraInventario();
  pComando->MeteEnContenedor(pPistola);
  TOrdenUsuario vigila;
  vigila.eVerbo = V_SET_AP_DEPIE;
  Ordena(*pOrdenes, *pComando, vigila, "COMANDO's watch was refused");
  // Watching switches his sight on; it goes off when he stops.
  g_Golpe.iEstadoApostarse = pComando->m_pVista->EstaActiva() ? 1 : 0;
  for (int t = 0; t < 20; ++t) {
    g_pJuego->TickMundo();
    auto* pIndicador = dynamic_cast<CIndicadorVista*>(g_pMundo->m_pVistaMostrada);
    if (!pIndicador) continue;
    g_Golpe.bVistaDeComando |= pIndicador->GetBicho() == pComando;
    const GEFondo3D* pFondo = g_pMundo->GetFondo(pComando->m_iEscenario);
    g_Golpe.bEscenarioDibujado |= pFondo && pFondo->TieneRenderActivo();
    const auto& p = pIndicador->GetArea().GetPoligonos();
    int32_t n = 0;
    for (int32_t i = 0; i < p.Num(); ++i) n += p[i].EsVacio() ? 0 : 1;
    if (n > g_Golpe.nPoligonosVista) g_Golpe.nPoligonosVista = n;
    const double fArea = pIndicador->GetArea().AreaClase(2) + pIndicador->GetArea().AreaClase(1);
    if (fArea > g_Golpe.fAreaVista) g_Golpe.fAreaVista = fArea;
  }
  TOrdenUsuario deja;
  deja.eVerbo = V_DEJA_DE_IR;
  Ordena(*pOrdenes, *pComando, deja, "COMANDO's stop was refused");
  for (int t = 0; t < 40 && pComando->m_pVista->EstaActiva(); ++t) g_pJuego->TickMundo();
  g_Golpe.bApostarseTerminado = !pComando->m_pVista->EstaActiva();
  for (int t = 0; t < 20; ++t) g_pJuego->TickMundo();  // the holster
  MiraVigia(juego);
}

// COMANDO lays his decoy on the lawn and switches it on and off by its trigger: the lit decoy is
// a "DECO" event the sentry in the living room hears; switched off, the event goes.
struct TSenueloVisto {
  bool bActivo = false;
  bool bPuesto = false;  // the decoy left his pack on the lawn
  TVector3 vSenuelo{};
  bool bEncendido = false;  // its record says lit
  bool bSonido = false, bOido = false;  // a "DECO" event from the decoy; the sentry's hearing lists it
  bool bApagado = false;  // switched off: not lit, no event left
};
TSenueloVisto g_Senuelo;

bool SuenaSenuelo(const CBicho* pSenuelo) {
  const uint32_t uDeco = SECodigo("DECO");
  if (const CLista<EventoSonido*>* l = g_pMundo->m_pSonidosLogicos->GetActivos())
    for (auto* n = l->Primero(); n; n = l->Siguiente(n))
      if (n->m_Elemento->m_uCodigo == uDeco && n->m_Elemento->m_pEmisor == pSenuelo) return true;
  return false;
}

void MiraSenuelo(CJuego& juego) {
  CBicho* pCentinela = Unidad("CENTINELA");
  CBicho* pComando = Unidad("COMANDO");
  CBicho* pSenuelo = Unidad("SENUELO_COMANDO");
  GestorOrdenesUsuario* pOrdenes = juego.GetGestorOrdenesUsuario();
  if (!pCentinela || !pComando || !pSenuelo || !pOrdenes) return Falla("a unit or the order manager is missing");
  if (!pCentinela->m_pOido) return Falla("no hearing for the sentry");
  if (pSenuelo->m_pContenidoEn != pComando) return Falla("the decoy is not in COMANDO's pack");
  const CMapaSectores* pMapa = g_pMundo->GetMapaSectores(pComando->m_iEscenario);
  if (!pMapa) return Falla("no sector map for COMANDO");
  TOrdenUsuario pon;
  pon.eVerbo = V_PON_SENUELO;
  pon.u.pos = {{90, 30, 0}, pMapa->GetSector2D(90, 30)};
  Ordena(*pOrdenes, *pComando, pon, "COMANDO's decoy drop was refused");
  for (int t = 0; t < 300 && pSenuelo->m_pContenidoEn; ++t) g_pJuego->TickMundo();
  g_Senuelo.bPuesto = pSenuelo->m_pContenidoEn == nullptr;
  g_Senuelo.vSenuelo = pSenuelo->m_Pos.vPos;
  for (int t = 0; t < 30; ++t) g_pJuego->TickMundo();  // the drop sequence ends
  TOrdenUsuario enciende;
  enciende.eVerbo = V_ACTIVA_SENUELO;
  Ordena(*pOrdenes, *pComando, enciende, "COMANDO's decoy switch was refused");
  for (int t = 0; t < 10; ++t) {
    g_pJuego->TickMundo();
    g_Senuelo.bSonido |= SuenaSenuelo(pSenuelo);
    const CLista<EventoSonido*>& oidos = pCentinela->m_pOido->GetOidos();
    for (auto* n = oidos.Primero(); n; n = oidos.Siguiente(n)) g_Senuelo.bOido |= n->m_Elemento->m_pEmisor == pSenuelo;
  }
  const TInfoSenuelo* pInfo = InfoSenueloDe(pSenuelo);
  g_Senuelo.bEncendido = pInfo && pInfo->bEncendido;
  TOrdenUsuario apaga;
  apaga.eVerbo = V_DESACTIVA_SENUELO;
  Ordena(*pOrdenes, *pComando, apaga, "COMANDO's decoy switch-off was refused");
  for (int t = 0; t < 3; ++t) g_pJuego->TickMundo();
  g_Senuelo.bApagado = pInfo && !pInfo->bEncendido && !SuenaSenuelo(pSenuelo);
}

// COMANDO's equipment: the items in his pack, a dose of his first-aid kit taken by himself, and a
// trip-wire laid on the lawn, whose generated unit joins the world under its token.
struct TEquipoVisto {
  bool bActivo = false;
  std::vector<std::string> faltan;  // items not in his pack
  int32_t iVidaAntes = 0, iVidaDespues = 0, iDosis = 0;  // the dose's life, from the mission's named values
  bool bCable = false;  // the trip-wire's unit exists
  TVector3 vCable{};
  uint16_t uListasCable = 0;
};
TEquipoVisto g_Equipo;

void MiraEquipo(CJuego& juego) {
  CBicho* pComando = Unidad("COMANDO");
  GestorOrdenesUsuario* pOrdenes = juego.GetGestorOrdenesUsuario();
  if (!pComando || !pOrdenes) return Falla("COMANDO or the order manager is missing");
  for (const char* sz : {"PISTOLA_COMANDO", "CARGADOR_COMANDO", "BOTIQUIN_COMANDO", "TENAZAS_COMANDO", "GANZUA_COMANDO",
                         "BOMBA_COMANDO", "CEPO_COMANDO", "PALA_COMANDO", "CABLE_COMANDO"}) {
    const CBicho* p = Unidad(sz);
    if (!p || p->m_pContenidoEn != pComando) g_Equipo.faltan.push_back(sz);
  }
  const CMapaSectores* pMapa = g_pMundo->GetMapaSectores(pComando->m_iEscenario);
  if (!pMapa) return Falla("no sector map for COMANDO");
  pComando->m_iVida = pComando->m_iVidaInicial - 50;
  g_Equipo.iVidaAntes = pComando->m_iVida;
  g_Equipo.iDosis = AUUsarBotiquin::VidaDosis();
  TOrdenUsuario cura;
  cura.eVerbo = V_CURA_A_BICHO;
  cura.u.pBicho = pComando;
  Ordena(*pOrdenes, *pComando, cura, "COMANDO's first aid was refused");
  for (int t = 0; t < 200 && pComando->m_iVida == g_Equipo.iVidaAntes; ++t) g_pJuego->TickMundo();
  g_Equipo.iVidaDespues = pComando->m_iVida;
  for (int t = 0; t < 30; ++t) g_pJuego->TickMundo();  // the treatment ends
  TOrdenUsuario primero;
  primero.eVerbo = V_RECUERDA_PUNTO_TRAMPA_CABLE;
  primero.u.pos = {{90, 20, 0}, pMapa->GetSector2D(90, 20)};
  Ordena(*pOrdenes, *pComando, primero, "COMANDO's first wire point was refused");
  TOrdenUsuario tiende;
  tiende.eVerbo = V_TIENDE_TRAMPA_CABLE;
  tiende.u.pos = {{90, 40, 0}, pMapa->GetSector2D(90, 40)};
  Ordena(*pOrdenes, *pComando, tiende, "COMANDO's trip-wire was refused");
  for (int t = 0; t < 600 && !Unidad("COMANDO000_C"); ++t) g_pJuego->TickMundo();
  if (const CBicho* pCable = Unidad("COMANDO000_C")) {
    g_Equipo.bCable = true;
    g_Equipo.vCable = pCable->m_Pos.vPos;
    g_pMundo->AplicaListasDiferidas();
    g_Equipo.uListasCable = pCable->m_uFlagsListas;
  }
}

// COMANDO's weapon and tools in one run, each tick traced: he passes the front door into the
// living room, draws his pistol there and fires at the sentry (an owner gives CENTINELA a death
// that takes the impact), holsters it and passes out again; he runs at the gate behind the house
// and breaks it down, passes it both ways, treats himself, cuts the wire fence beside the gate and
// walks through the gap, and lays a trip-wire beyond it.
struct TArmasVisto {
  bool bActivo = false;
  struct TTick {
    int32_t iFase = 0;
    TVector3 vComando{};
    int32_t iAccion = -1;
    bool bDesenfundada = false;
    int32_t iVidaCentinela = 0;
    bool bPuertaDerribada = false, bAlambradaRota = false;
  };
  std::vector<TTick> ticks;
  std::vector<int32_t> impactos;  // the sentry's, by impact kind
  int32_t iVidaCentinelaAntes = 0, iVidaCentinelaDespues = 0;
  bool bPuertaCerradaAntes = false;
  bool bHermanaDerribada = false, bPuertaAbierta = false;
  bool bAlOeste = false, bAlEsteOtraVez = false;
  TVector3 vOeste{}, vEste{};
  uint32_t aTrasDerribo = 0;  // his heading right after the break
  int32_t iVidaAntes = 0, iVidaDespues = 0, iDosis = 0;
  bool bSectorAlambradaAntes = false, bSectorAlambradaDespues = false;
  TVector3 vTrasAlambrada{};
  bool bCable = false;
  TVector3 vCable{};
  uint16_t uListasCable = 0;
};
TArmasVisto g_Armas;

enum : int32_t {
  ARMAS_ESPERA = 0, ARMAS_ENTRA, ARMAS_AL_CENTINELA, ARMAS_DESENFUNDA, ARMAS_DISPARA, ARMAS_ENFUNDA, ARMAS_SALE,
  ARMAS_DERRIBA, ARMAS_AL_OESTE, ARMAS_AL_ESTE, ARMAS_CURA, ARMAS_CORTA, ARMAS_CRUZA, ARMAS_CABLE
};
const char* const kFasesArmas[] = {"espera", "entra", "al centinela", "desenfunda", "dispara", "enfunda", "sale",
                                   "derriba", "al oeste", "al este", "cura", "corta", "cruza", "cable"};

struct TEscenaArmas {
  CBicho *pComando, *pCentinela, *pPuerta, *pAlambrada;
  const TInfoPuerta* pInfoPuerta;
  const TInfoAlambrada* pInfoAlambrada;
};

void TickArmas(const TEscenaArmas& e, int32_t iFase) {
  g_pJuego->TickMundo();
  TArmasVisto::TTick t;
  t.iFase = iFase;
  t.vComando = e.pComando->m_Pos.vPos;
  t.iAccion = TipoAccionActiva(e.pComando);
  t.bDesenfundada = AliadoConArmaDesenfundada(e.pComando);
  t.iVidaCentinela = e.pCentinela->m_iVida;
  t.bPuertaDerribada = e.pInfoPuerta->m_bDerribada != 0;
  t.bAlambradaRota = e.pInfoAlambrada->bRota != 0;
  g_Armas.ticks.push_back(t);
}

// Ticks in the phase until the condition holds or the limit (logged as a failure).
template <typename F>
void TicksArmasHasta(const TEscenaArmas& e, int32_t iFase, int iMax, F fnHecho) {
  for (int t = 0; t < iMax; ++t) {
    TickArmas(e, iFase);
    if (t > 2 && fnHecho()) return;
  }
  Falla(std::string("phase ") + kFasesArmas[iFase] + " did not end");
}

TOrdenUsuario OrdenArmas(TVerbo eVerbo, IBicho* pBicho, int32_t iSubtipo = 0) {
  TOrdenUsuario o;
  o.eVerbo = eVerbo;
  o.iSubtipo = iSubtipo;
  o.u.pBicho = pBicho;
  return o;
}

TOrdenUsuario OrdenArmasAPunto(TVerbo eVerbo, const CMapaSectores& mapa, float x, float y) {
  TOrdenUsuario o;
  o.eVerbo = eVerbo;
  o.u.pos = {{x, y, 0}, mapa.GetSector2D(x, y)};
  return o;
}

void MiraArmas(CJuego& juego) {
  TEscenaArmas e{Unidad("COMANDO"), Unidad("CENTINELA"), Unidad("PORTILLO_ESTE"), Unidad("ALAMBRADA_CASA"), nullptr,
                 nullptr};
  CBicho* pOeste = Unidad("PORTILLO_OESTE");
  CBicho* pFuera = Unidad("PUERTA_FUERA");
  CBicho* pDentro = Unidad("PUERTA_DENTRO");
  CBicho* pVisitante = Unidad("VISITANTE");
  GestorOrdenesUsuario* pOrdenes = juego.GetGestorOrdenesUsuario();
  if (!e.pComando || !e.pCentinela || !e.pPuerta || !pOeste || !pFuera || !pDentro || !pVisitante || !e.pAlambrada ||
      !pOrdenes)
    return Falla("a unit or the order manager is missing");
  if (e.pPuerta->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA || pOeste->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA ||
      !InfoAlambradaDe(e.pAlambrada))
    return Falla("the gate or the wire fence publishes no record");
  if (e.pCentinela->m_pComportamiento) return Falla("the sentry has an owner");
  e.pInfoPuerta = static_cast<const TInfoPuerta*>(e.pPuerta->m_pInfoEspecial);
  e.pInfoAlambrada = InfoAlambradaDe(e.pAlambrada);
  const auto* pInfoOeste = static_cast<const TInfoPuerta*>(pOeste->m_pInfoEspecial);
  CMapaSectores* pMapa = g_pMundo->GetMapaSectores(e.pComando->m_iEscenario);
  if (!pMapa) return Falla("no sector map for COMANDO");
  CSector* pSalon = pMapa->GetSector2D(100, 100);
  CSector* pSur = pMapa->GetSector2D(100, 30);
  CSector* pNorte = pMapa->GetSector2D(40, 170);
  CSector* pNorteEste = pMapa->GetSector2D(150, 170);
  auto pDueno = std::make_unique<DuenoCentinela>();
  e.pCentinela->SetComportamiento(pDueno.get());
  CBicho& comando = *e.pComando;
  const auto quieto = [&] { return comando.m_pMotor && comando.m_pMotor->GetEstadoOrden() != Motor::EJECUTANDO; };
  const auto libre = [&] { return !AliadoActuando(&comando); };
  // The visitor passes the front door first and walks clear of its landing.
  TicksArmasHasta(e, ARMAS_ESPERA, 300, [&] {
    const TVector3& v = pVisitante->m_Pos.vPos;
    return pVisitante->m_Pos.pSector == pSalon && std::hypot(v.x - 100.0f, v.y - 75.0f) > 30.0f;
  });
  Ordena(*pOrdenes, comando, OrdenArmas(V_USA_TRANSFER, pFuera), "COMANDO's pass in was refused");
  TicksArmasHasta(e, ARMAS_ENTRA, 300, [&] { return comando.m_Pos.pSector == pSalon && libre(); });
  // Off the door's landing, the sentry in sight.
  Ordena(*pOrdenes, comando, OrdenArmasAPunto(V_VETE_A_PUNTO, *pMapa, 140, 105), "COMANDO's walk was refused");
  TicksArmasHasta(e, ARMAS_AL_CENTINELA, 300, quieto);
  Ordena(*pOrdenes, comando, OrdenArmas(V_DESENFUNDA_PISTOLA, nullptr), "COMANDO's draw was refused");
  TicksArmasHasta(e, ARMAS_DESENFUNDA, 100, [&] { return AliadoConArmaDesenfundada(&comando); });
  g_Armas.iVidaCentinelaAntes = e.pCentinela->m_iVida;
  Ordena(*pOrdenes, comando, OrdenArmas(V_DISPARA_PISTOLA_A_BICHO, e.pCentinela), "COMANDO's shot was refused");
  TicksArmasHasta(e, ARMAS_DISPARA, 100, [&] { return e.pCentinela->m_iVida != g_Armas.iVidaCentinelaAntes; });
  g_Armas.iVidaCentinelaDespues = e.pCentinela->m_iVida;
  Ordena(*pOrdenes, comando, OrdenArmas(V_ENFUNDA_ARMA, nullptr), "COMANDO's holster was refused");
  TicksArmasHasta(e, ARMAS_ENFUNDA, 100, [&] { return libre() && !AliadoConArmaDesenfundada(&comando); });
  Ordena(*pOrdenes, comando, OrdenArmas(V_USA_TRANSFER, pDentro), "COMANDO's pass out was refused");
  TicksArmasHasta(e, ARMAS_SALE, 300, [&] { return comando.m_Pos.pSector == pSur && libre(); });
  // A running order breaks the gate down and takes him through it to the west; then he passes it
  // back east.
  g_Armas.bPuertaCerradaAntes = e.pInfoPuerta->m_bCerrada && pInfoOeste->m_bCerrada;
  Ordena(*pOrdenes, comando, OrdenArmas(V_DERRIBAR_PUERTA, e.pPuerta, 1), "COMANDO's break-down was refused");
  TicksArmasHasta(e, ARMAS_DERRIBA, 600, [&] { return e.pInfoPuerta->m_bDerribada && libre(); });
  g_Armas.bHermanaDerribada = pInfoOeste->m_bDerribada != 0;
  g_Armas.bPuertaAbierta = !e.pInfoPuerta->m_bCerrada && !pInfoOeste->m_bCerrada;
  g_Armas.bAlOeste = comando.m_Pos.pSector == pNorte;
  g_Armas.vOeste = comando.m_Pos.vPos;
  g_Armas.aTrasDerribo = comando.m_aAngulo;
  // Off the gate's landing, and back through it.
  Ordena(*pOrdenes, comando, OrdenArmasAPunto(V_VETE_A_PUNTO, *pMapa, 60, 180), "COMANDO's walk was refused");
  TicksArmasHasta(e, ARMAS_AL_OESTE, 300, quieto);
  Ordena(*pOrdenes, comando, OrdenArmas(V_USA_TRANSFER, pOeste), "COMANDO's pass east was refused");
  TicksArmasHasta(e, ARMAS_AL_ESTE, 300, [&] { return comando.m_Pos.pSector == pNorteEste && libre(); });
  g_Armas.bAlEsteOtraVez = comando.m_Pos.pSector == pNorteEste;
  g_Armas.vEste = comando.m_Pos.vPos;
  // A dose of his kit.
  comando.m_iVida = comando.m_iVidaInicial - 50;
  g_Armas.iVidaAntes = comando.m_iVida;
  g_Armas.iDosis = AUUsarBotiquin::VidaDosis();
  Ordena(*pOrdenes, comando, OrdenArmas(V_CURA_A_BICHO, &comando), "COMANDO's first aid was refused");
  TicksArmasHasta(e, ARMAS_CURA, 300, [&] { return comando.m_iVida != g_Armas.iVidaAntes && libre(); });
  g_Armas.iVidaDespues = comando.m_iVida;
  // The fence: cut, then crossed through its strip.
  CSector* pSectorAlambrada = e.pAlambrada->m_Pos.pSector;
  g_Armas.bSectorAlambradaAntes = pSectorAlambrada && pSectorAlambrada->EsAlambrada();
  Ordena(*pOrdenes, comando, OrdenArmas(V_CORTA_ALAMBRADA, e.pAlambrada), "COMANDO's wire cut was refused");
  TicksArmasHasta(e, ARMAS_CORTA, 600, [&] { return e.pInfoAlambrada->bRota && libre(); });
  g_Armas.bSectorAlambradaDespues = pSectorAlambrada && pSectorAlambrada->EsAlambrada();
  Ordena(*pOrdenes, comando, OrdenArmasAPunto(V_VETE_A_PUNTO, *pMapa, 140, 160), "COMANDO's walk was refused");
  TicksArmasHasta(e, ARMAS_CRUZA, 300, quieto);
  g_Armas.vTrasAlambrada = comando.m_Pos.vPos;
  // A trip-wire beyond the fence.
  Ordena(*pOrdenes, comando, OrdenArmasAPunto(V_RECUERDA_PUNTO_TRAMPA_CABLE, *pMapa, 170, 155),
         "COMANDO's first wire point was refused");
  Ordena(*pOrdenes, comando, OrdenArmasAPunto(V_TIENDE_TRAMPA_CABLE, *pMapa, 170, 190), "COMANDO's trip-wire was refused");
  TicksArmasHasta(e, ARMAS_CABLE, 600, [&] { return Unidad("COMANDO000_C") != nullptr; });
  if (const CBicho* pCable = Unidad("COMANDO000_C")) {
    g_Armas.bCable = true;
    g_Armas.vCable = pCable->m_Pos.vPos;
    g_pMundo->AplicaListasDiferidas();
    g_Armas.uListasCable = pCable->m_uFlagsListas;
  }
  g_Armas.impactos = pDueno->impactos;
  pDueno->Suelta();
  e.pCentinela->m_pComportamiento = nullptr;
}

// COMANDO throws his cigarettes onto the lawn as a lure: out of his pack at once, out of sight in
// flight, then lying at the target in the selectable and visible lists.
struct TTabacoVisto {
  bool bActivo = false;
  bool bFueraDelMacuto = false;  // left COMANDO's pack within the throw
  bool bOcultoEnVuelo = false;   // out of the visible list right after leaving it
  bool bAterrizado = false;      // back in the selectable and visible lists, shown
  int iTicksVuelo = -1;          // from leaving the pack to landing
  TVector3 vTabaco{};
  bool bAlAlcance = false;       // at hand to COMANDO standing beside it once landed
};
TTabacoVisto g_Tabaco;

void MiraTabaco(CJuego& juego) {
  CBicho* pComando = Unidad("COMANDO");
  CBicho* pTabaco = Unidad("TABACO_COMANDO");
  GestorOrdenesUsuario* pOrdenes = juego.GetGestorOrdenesUsuario();
  if (!pComando || !pTabaco || !pOrdenes) return Falla("COMANDO, his cigarettes or the order manager is missing");
  if (pTabaco->m_pContenidoEn != pComando) return Falla("the cigarettes are not in COMANDO's pack");
  const CMapaSectores* pMapa = g_pMundo->GetMapaSectores(pComando->m_iEscenario);
  if (!pMapa) return Falla("no sector map for COMANDO");
  TOrdenUsuario lanza;
  lanza.eVerbo = V_LANZARTABACO;
  lanza.u.pos = {{90, 30, 0}, pMapa->GetSector2D(90, 30)};
  Ordena(*pOrdenes, *pComando, lanza, "COMANDO's throw of the cigarettes was refused");
  int t = 0;
  for (; t < 200 && pTabaco->m_pContenidoEn; ++t) g_pJuego->TickMundo();
  g_Tabaco.bFueraDelMacuto = pTabaco->m_pContenidoEn == nullptr;
  g_Tabaco.bOcultoEnVuelo = !(pTabaco->m_uFlagsListas & FL_LISTA_VISI) && !pTabaco->m_bVisible;
  constexpr uint16_t kListas = FL_LISTA_SELE | FL_LISTA_VISI;
  for (int v = 1; v <= 100 && g_Tabaco.iTicksVuelo < 0; ++v) {
    g_pJuego->TickMundo();
    if ((pTabaco->m_uFlagsListas & kListas) == kListas) g_Tabaco.iTicksVuelo = v;
  }
  g_Tabaco.bAterrizado = g_Tabaco.iTicksVuelo > 0 && pTabaco->m_bVisible;
  g_Tabaco.vTabaco = pTabaco->m_Pos.vPos;
  // Whoever walks to it reaches it by its volume: standing beside it, he has it at hand.
  const TVector3 vJunto{pTabaco->m_Pos.vPos.x + 15.0f, pTabaco->m_Pos.vPos.y, pTabaco->m_Pos.vPos.z};
  if (pComando->m_pMotor && pComando->m_pMotor->Teleport(pMapa->GetSector2D(vJunto.x, vJunto.y), vJunto, 0, false))
    g_Tabaco.bAlAlcance = pComando->EstaEnRadioManejo(pTabaco);
}

// The house's visitor, left to his route: each tick his sector and physical state, and the door he
// passed last; the ticks until his route stops him in the living room.
struct TVisitanteVisto {
  bool bActivo = false;
  std::vector<const CSector*> sectores;
  std::vector<TVector3> posiciones;
  const CSector *pSur = nullptr, *pSalon = nullptr;
  const IBicho* pPuertaFuera = nullptr;
  const CBicho* pUltimaPuerta = nullptr;
  int iTicksPaso = -1;  // the first tick in the living room
};
TVisitanteVisto g_Visitante;

void MiraVisitante() {
  auto* b = dynamic_cast<CBicho*>(g_pMundo->GetBicho("VISITANTE", false));
  CMapaSectores* mapa = g_pMundo->GetMapaSectores(1);
  if (!b || !mapa) return Falla("no visitor or house map");
  g_Visitante.pSur = mapa->GetSector2D(120, 36);
  g_Visitante.pSalon = mapa->GetSector2D(100, 100);
  g_Visitante.pPuertaFuera = g_pMundo->GetBicho("PUERTA_FUERA", false);
  for (int t = 0; t < 400; ++t) {
    g_pJuego->TickMundo();
    g_Visitante.sectores.push_back(b->m_Pos.pSector);
    g_Visitante.posiciones.push_back(b->m_Pos.vPos);
    if (g_Visitante.iTicksPaso < 0 && b->m_Pos.pSector == g_Visitante.pSalon) g_Visitante.iTicksPaso = t;
  }
  g_Visitante.pUltimaPuerta = GetUltimaPuertaPasada(b);
}

// The barracks' German soldiers, left to themselves: each tick both soldiers' global and patrol
// state names and places, the patrolling one's sector and the lamp's target of the one at his post.
struct TCuartelVisto {
  bool bActivo = false;
  struct TTick {
    std::string sRonda, sPuesto;  // "STG/STP"
    TVector3 vRonda{0, 0, 0}, vPuesto{0, 0, 0}, vLinterna{0, 0, 0};
    const CSector* pSectorRonda = nullptr;
  };
  std::vector<TTick> ticks;
  const CSector *pOeste = nullptr, *pEste = nullptr;
  const CBicho* pUltimaPuerta = nullptr;
  const IBicho* pPuertaEste = nullptr;
};
TCuartelVisto g_Cuartel;

std::string EstadosDe(const CAlemanScript& a) {
  return std::string(NombreEstadoAleman(TMaquinaAleman::STG, a.Estados().eGlobal)) + "/" +
         NombreEstadoAleman(TMaquinaAleman::STP, a.Estados().ePatrulla);
}

void MiraCuartel() {
  auto* pRonda = dynamic_cast<CBicho*>(g_pMundo->GetBicho("ALEMAN_RONDA", false));
  auto* pPuesto = dynamic_cast<CBicho*>(g_pMundo->GetBicho("ALEMAN_PUESTO", false));
  auto* aRonda = pRonda ? dynamic_cast<CAlemanScript*>(pRonda->m_pComportamiento) : nullptr;
  auto* aPuesto = pPuesto ? dynamic_cast<CAlemanScript*>(pPuesto->m_pComportamiento) : nullptr;
  CMapaSectores* mapa = pRonda ? g_pMundo->GetMapaSectores(pRonda->m_iEscenario) : nullptr;
  if (!aRonda || !aPuesto || !mapa) return Falla("no barracks soldiers or map");
  g_Cuartel.pOeste = mapa->GetSector2D(100, 100);
  g_Cuartel.pEste = mapa->GetSector2D(300, 100);
  g_Cuartel.pPuertaEste = g_pMundo->GetBicho("PUERTA_CUARTEL_E", false);
  for (int t = 0; t < 700; ++t) {
    g_pJuego->TickMundo();
    TCuartelVisto::TTick v;
    v.sRonda = EstadosDe(*aRonda);
    v.sPuesto = EstadosDe(*aPuesto);
    v.vRonda = pRonda->m_Pos.vPos;
    v.vPuesto = pPuesto->m_Pos.vPos;
    v.vLinterna = aPuesto->ObjetivoLinterna();
    v.pSectorRonda = pRonda->m_Pos.pSector;
    g_Cuartel.ticks.push_back(v);
  }
  g_Cuartel.pUltimaPuerta = GetUltimaPuertaPasada(pRonda);
}

// The interface root's pointer mode clicks the living room's door: the active viewer shows what
// lies beyond it, with the scenario's camera nearest the angle the door's record and the viewer's
// present camera give.
struct TSaltoTransfer {
  bool bActivo = false;
  int32_t iEscenario = -1, iEscenarioAntes = -1, iEscenarioDestino = -2;
  int32_t iCamara = -1, iCamaraEsperada = -2;  // a scenario of pre-drawn views: its camera
  uint32_t uRotacion = 0, uRotacionEsperada = 1;  // a free 3D scenario: the angle itself
  TVector3 vCentro{0, 0, 0}, vDestino{0, 0, 0};
};
TSaltoTransfer g_Salto;

void MiraSaltoTransfer(CJuego& juego) {
  GVentanasVisor* pVisores = juego.GetGVentanasVisor();
  VentanaVisorMundo* v = pVisores ? pVisores->GetVisorActivo() : nullptr;
  IBicho* pPuerta = g_pMundo->GetBicho("PUERTA_DENTRO", false);
  auto* escenarios = dynamic_cast<GestorEscenarios*>(g_pMundo->m_pGestorEscenarios);
  if (!v || !pPuerta || pPuerta->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA || !escenarios) return Falla("no door");
  const auto& info = *static_cast<const TInfoPuerta*>(pPuerta->m_pInfoEspecial);
  g_Salto.iEscenarioAntes = v->GetEscenario();
  g_Salto.iEscenarioDestino = info.m_iEscenarioDestino;
  g_Salto.vDestino = info.m_vDestino;
  const uint32_t a = uint32_t(info.m_iAnguloDestino) - (pPuerta->m_aAngulo + 0x80000000u) + v->GetAnguloCamara();
  const float fGrados = float(double(a) * 180.0 / 2147483648.0);
  if (const CEscenario* e = escenarios->Escenario(info.m_iEscenarioDestino))
    g_Salto.iCamaraEsperada = e->GetCamaraDeRotacion(fGrados);
  g_Salto.uRotacionEsperada = det::angle_from_degrees(double(fGrados));
  TInfoPickVisor pick;
  pick.pBicho = pPuerta;
  TEventoInput ev;
  ev.iTipo = EVI_LBUTTONDOWN;
  TEventoVisor evento;
  evento.pEvento = &ev;
  evento.pPick = &pick;
  BuscaCursorLogicoSimple(10)->EvVisor_ClickEnMundo(&evento, nullptr);
  g_Salto.iEscenario = v->GetEscenario();
  TVistaCorta vista;
  v->GetVistaCorta(vista);
  g_Salto.iCamara = vista.iCamara;
  g_Salto.uRotacion = vista.uRotacion;
  v->GetPosCentro(g_Salto.vCentro, false, nullptr);
}

// The barracks' fight room, tick by tick: each soldier's reaction (STI/SSTI names), the guard's
// and the sniper's shots (a shot begins when the shooter starts executing), BLANCO's life, where
// ALEMAN_OIDO stands, and the sniper's marker.
struct TCombateVisto {
  bool bActivo = false;
  struct TTick {
    std::string sGuardia, sOido, sFranco;  // "STI/SSTI"
    bool bDisparaGuardia = false, bDisparaFranco = false;
    int32_t iVidaBlanco = 0;
    TVector3 vOido{0, 0, 0};
    bool bMarca = false;
    TVector3 vMarca{0, 0, 0};
    int32_t iEventoFranco = -1;
    std::string sGranadero;
    bool bEntidadMarca = false;  // the marker's entity shows the sight graphic where the marker is
    TVector3 vLugarOido{0, 0, 0};  // the place ALEMAN_OIDO's heard-shot reaction goes to
  };
  std::vector<TTick> ticks;
  TVector3 vGuardia{0, 0, 0};
  // The grenadier's grenades: where each lay when queued, and each of his explosions.
  struct TSuceso {
    size_t iTick;
    TVector3 vPos;
    TVector3 vBlanco;  // BLANCO's place at the time
  };
  std::vector<TSuceso> granadas, explosiones;
};
TCombateVisto g_Combate;

std::string ReaccionDe(const CAlemanScript& a) {
  if (a.Estados().eGlobal != STG_INDEPENDIENTE) return NombreEstadoAleman(TMaquinaAleman::STG, a.Estados().eGlobal);
  return std::string(NombreEstadoAleman(TMaquinaAleman::STI, a.Estados().eIndep)) + "/" +
         NombreEstadoAleman(TMaquinaAleman::SSTI, a.Estados().eSubIndep);
}

void MiraCombate() {
  CBicho* pGuardia = Unidad("ALEMAN_GUARDIA");
  CBicho* pOido = Unidad("ALEMAN_OIDO");
  CBicho* pFranco = Unidad("ALEMAN_FRANCOTIRADOR");
  CBicho* pBlanco = Unidad("BLANCO");
  auto* aGuardia = pGuardia ? dynamic_cast<CAlemanScript*>(pGuardia->m_pComportamiento) : nullptr;
  auto* aOido = pOido ? dynamic_cast<CAlemanScript*>(pOido->m_pComportamiento) : nullptr;
  auto* aFranco = pFranco ? dynamic_cast<CAlemanScript*>(pFranco->m_pComportamiento) : nullptr;
  CBicho* pGranadero = Unidad("ALEMAN_GRANADERO");
  auto* aGranadero = pGranadero ? dynamic_cast<CAlemanScript*>(pGranadero->m_pComportamiento) : nullptr;
  auto* pCola = dynamic_cast<CGranadasPendientes*>(g_pMundo->m_pLanzadorGranadas);
  if (!aGuardia || !aOido || !aFranco || !pBlanco || !aGranadero || !pCola)
    return Falla("no fight room soldiers, target or grenade queue");
  std::set<const void*> granadasVistas, explosionesVistas;
  g_Combate.vGuardia = pGuardia->m_Pos.vPos;
  // BLANCO steps into view; once the guard's first shot has hurt him the developer switch keeps
  // the squad unhurt, so that the sniper's two shots both come.
  g_pMundo->MeteBichoEnListas(pBlanco, FL_LISTA_VISI);
  const int32_t iVidaInicial = pBlanco->m_iVida;
  uint32_t eGuardiaAntes = aGuardia->Disparador()->GetEstado();
  uint32_t eFrancoAntes = aFranco->Disparador()->GetEstado();
  for (int t = 0; t < 600; ++t) {
    g_pJuego->TickMundo();
    TCombateVisto::TTick v;
    v.sGuardia = ReaccionDe(*aGuardia);
    v.sOido = ReaccionDe(*aOido);
    v.sFranco = ReaccionDe(*aFranco);
    const uint32_t eGuardia = aGuardia->Disparador()->GetEstado(), eFranco = aFranco->Disparador()->GetEstado();
    v.bDisparaGuardia = eGuardia == GestorDisparador::ST_EJECUTANDO && eGuardiaAntes != eGuardia;
    v.bDisparaFranco = eFranco == GestorDisparador::ST_EJECUTANDO && eFrancoAntes != eFranco;
    eGuardiaAntes = eGuardia;
    eFrancoAntes = eFranco;
    v.iVidaBlanco = pBlanco->m_iVida;
    if (v.iVidaBlanco < iVidaInicial && g_ServiciosMision.fnSetSwitch) g_ServiciosMision.fnSetSwitch(2, true);
    v.vOido = pOido->m_Pos.vPos;
    v.vLugarOido = aOido->Oido().posDisparo.vPos;
    v.bMarca = aFranco->HayMarca();
    if (const EventoPercepcion* e = aFranco->Percepcion()->Cabeza()) v.iEventoFranco = e->m_iId;
    v.vMarca = aFranco->PosMarca();
    v.sGranadero = ReaccionDe(*aGranadero);
    if (const GEEntidadVisual* e = aFranco->EntidadMarca()) {
      const GEFondo3D* pEscena = g_pMundo->GetFondo(pBlanco->m_iEscenario);
      v.bEntidadMarca = pEscena && pEscena->m_lBichos.Busca(const_cast<GEEntidadVisual*>(e)) && !e->EstaOculta() &&
                        e->GetNumVisuales() == 2 && dynamic_cast<const GEVisualMarca*>(e->GetVisual(1)) &&
                        e->m_vPosVisual.x == v.vMarca.x && e->m_vPosVisual.y == v.vMarca.y && e->m_vPosVisual.z == v.vMarca.z;
    }
    const size_t iTick = g_Combate.ticks.size();
    // New records are those not listed the tick before (a freed record's address may come back).
    std::set<const void*> granadasAhora, explosionesAhora;
    for (auto* n = pCola->Granadas().Primero(); n; n = pCola->Granadas().Siguiente(n)) {
      if (n->m_Elemento->pLanzador != pGranadero) continue;
      if (!granadasVistas.count(n->m_Elemento)) g_Combate.granadas.push_back({iTick, n->m_Elemento->Pos.vPos, pBlanco->m_Pos.vPos});
      granadasAhora.insert(n->m_Elemento);
    }
    for (auto* n = g_pMundo->m_lExplosiones.Primero(); n; n = g_pMundo->m_lExplosiones.Siguiente(n)) {
      if (n->m_Elemento->m_pAutor != pGranadero) continue;
      if (!explosionesVistas.count(n->m_Elemento))
        g_Combate.explosiones.push_back({iTick, n->m_Elemento->m_vPos, pBlanco->m_Pos.vPos});
      explosionesAhora.insert(n->m_Elemento);
    }
    granadasVistas.swap(granadasAhora);
    explosionesVistas.swap(explosionesAhora);
    g_Combate.ticks.push_back(v);
  }
  if (g_ServiciosMision.fnSetSwitch) g_ServiciosMision.fnSetSwitch(2, false);
}

// The footprints case (see MiraPisadas): ALEMAN_OIDO's reaction, place and heading each tick.
struct TPisadasVistas {
  bool bActivo = false;
  bool bTomada = false;
  struct TTick {
    std::string sOido;
    TVector3 vOido{0, 0, 0};
    uint32_t aOido = 0;
  };
  std::vector<TTick> ticks;
  TVector3 vPuesto{0, 0, 0};
};
TPisadasVistas g_Pisadas;

// Footprints 60 south of ALEMAN_OIDO, pointing west, come into his sight: he follows them.
void MiraPisadas() {
  CBicho* pOido = Unidad("ALEMAN_OIDO");
  CBicho* pBlanco = Unidad("BLANCO");
  auto* aOido = pOido ? dynamic_cast<CAlemanScript*>(pOido->m_pComportamiento) : nullptr;
  if (!aOido || !pBlanco || !pOido->m_Pos.pSector || !pOido->m_Pos.pSector->m_pMapa)
    return Falla("no listener or no floor under him");
  g_Pisadas.vPuesto = pOido->m_Pos.vPos;
  for (int t = 0; t < 5; ++t) g_pJuego->TickMundo();
  EventoPercepcion ev;
  ev.m_iId = EV_VEB_PISADA;
  ev.m_Pisada.pDueno = pBlanco;
  ev.m_Pisada.fAngulo = 180.0f;
  const TVector3 v{g_Pisadas.vPuesto.x, g_Pisadas.vPuesto.y - 60.0f, g_Pisadas.vPuesto.z};
  ev.m_Pisada.Pos = {v, pOido->m_Pos.pSector->m_pMapa->GetSector2D(v.x, v.y)};
  ev.m_Pos = ev.m_Pisada.Pos;
  CPercepcion& p = *aOido->Percepcion();
  p.m_aCola.assign(1, ev);
  p.m_bCabezaNueva = 1;
  g_Pisadas.bTomada = aOido->ReaccionaAEvento(false);
  for (int t = 0; t < 600; ++t) {
    g_pJuego->TickMundo();
    g_Pisadas.ticks.push_back({ReaccionDe(*aOido), pOido->m_Pos.vPos, pOido->m_aAngulo});
  }
}

// The fight room's guard killed by BLANCO, his body then laid before ALEMAN_OIDO: tick by tick the
// listener's reaction (STI/SSTI names), whether an alarm zone covers him while he shouts, and at the
// end the body's alarm giver.
struct TCadaverVisto {
  bool bActivo = false;
  std::vector<std::string> reacciones;
  bool bDadorOido = false;  // at the end
  bool bZona = false;       // while he shouts
  // The game saved and loaded at the first tick an alarm zone stands: what failed ("" when both
  // went through), the world's checksum and the zones before the save and after the load.
  std::string sGrabacion = "not saved";
  uint64_t uSumaGrabada = 0, uSumaCargada = 1;
  std::vector<TZonaAlarma> zonasGrabadas, zonasCargadas;
};
TCadaverVisto g_Cadaver;

std::vector<TZonaAlarma> ZonasDeAlarma() {
  std::vector<TZonaAlarma> v;
  if (const CGestorZonasAlarma* g = g_pMundo ? g_pMundo->m_pGestorZonasAlarma : nullptr)
    for (auto* n = g->m_lZonas.Primero(); n; n = g->m_lZonas.Siguiente(n)) v.push_back(*n->m_Elemento);
  return v;
}

// The quick save's file written and read back by the game's own save and load, without the
// start-up hook (which would start the mission again instead); "" when both went through.
std::string GrabaYCargaRapida() {
  char szRapida[300] = {};
  if (!g_pGestorPartidas) return "no saved-games manager";
  g_pGestorPartidas->GetNombreGrabacionRapida(szRapida, sizeof szRapida);
  auto* pfnArranque = std::exchange(CJuego::s_pfnArranquePrueba, nullptr);
  std::string sFallo;
  if (g_pJuego->GrabaPartida(szRapida) != 0) sFallo = "save";
  else if (g_pJuego->CargaPartida(szRapida) != 0 || !g_pMundo) sFallo = "load";
  CJuego::s_pfnArranquePrueba = pfnArranque;
  return sFallo;
}

void MiraCadaver() {
  CBicho* pGuardia = Unidad("ALEMAN_GUARDIA");
  CBicho* pOido = Unidad("ALEMAN_OIDO");
  CBicho* pBlanco = Unidad("BLANCO");
  auto* aOido = pOido ? dynamic_cast<CAlemanScript*>(pOido->m_pComportamiento) : nullptr;
  if (!pGuardia || !aOido || !pBlanco || !pGuardia->m_pMotor) return Falla("no fight room guard, listener or BLANCO");
  // BLANCO's mortal hit fells the guard behind the listener's back, out of his earshot.
  TImpacto impacto;
  impacto.InitDeTabla(TImpacto::TIPO_MORTAL);
  const TVector3& b = pBlanco->m_Pos.vPos;
  TMensajeImpacto m{pBlanco, nullptr, &impacto, b.x, b.y, b.z, pBlanco->m_Pos.pSector, 0};
  pGuardia->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  // Once he lies dead, his body is laid 70 in front of the listener.
  for (int t = 0; t < 300 && !(pGuardia->m_uFlagsBicho & FL_BICHO_MUERTO); ++t) g_pJuego->TickMundo();
  if (!(pGuardia->m_uFlagsBicho & FL_BICHO_MUERTO)) return Falla("the guard does not die");
  const TVector3 v = pOido->m_Pos.vPos;
  pGuardia->m_pMotor->Teleport(pOido->m_Pos.pSector, TVector3{v.x + 70.0f, v.y, v.z}, 0x80000000u, false);
  for (int t = 0; t < 900; ++t) {
    g_pJuego->TickMundo();
    if (g_Cadaver.zonasGrabadas.empty() && !ZonasDeAlarma().empty()) {
      // The first tick of the alarm: the game saved and loaded, the play goes on in the loaded world.
      g_Cadaver.zonasGrabadas = ZonasDeAlarma();
      g_Cadaver.uSumaGrabada = ::SumaMundo(*g_pMundo);
      g_Cadaver.sGrabacion = GrabaYCargaRapida();
      pGuardia = Unidad("ALEMAN_GUARDIA");
      pOido = Unidad("ALEMAN_OIDO");
      aOido = pOido ? dynamic_cast<CAlemanScript*>(pOido->m_pComportamiento) : nullptr;
      if (!g_Cadaver.sGrabacion.empty() || !pGuardia || !aOido) return;
      g_Cadaver.uSumaCargada = ::SumaMundo(*g_pMundo);
      g_Cadaver.zonasCargadas = ZonasDeAlarma();
    }
    g_Cadaver.reacciones.push_back(ReaccionDe(*aOido));
    if (aOido->Estados().eSubIndep == SSTI_ATC_DANDO_ALARMA && g_pMundo->m_pGestorZonasAlarma)
      g_Cadaver.bZona = g_Cadaver.bZona ||
                        g_pMundo->m_pGestorZonasAlarma->EstaEnZona(pOido->m_Pos.vPos, pOido->m_iEscenario);
  }
  g_Cadaver.bDadorOido = pGuardia->m_pBichoAux7 == pOido;
}

// The sample's script groups over 500 ticks driven from the start hook: the group GUARDIA with its
// member, the tick in which the rule COMANDO_EN_CASA raises ENTR and the tick in which the global
// ENTRADO turns true, the world's checksum after each tick; with iCargaEn > 0 a quick save and
// load after that tick. The world then stays at tick 500 with the active viewer on the sentry
// in the house, and the last frame shown (after the loading display has gone) is kept.
struct TGruposVisto {
  bool bActivo = false;
  int32_t iCargaEn = 0;
  std::string sGrupo;
  int32_t nMiembros = -1, nVivos = -1;
  std::string sMiembro;
  int32_t iTickEvento = -1, iTickEntrado = -1;
  std::vector<uint64_t> sumas;
  std::vector<uint16_t> frame;  // the active viewer's pixels
  bool bHookHecho = false;
};
TGruposVisto g_Grupos;

bool EntradoEs(GestorGruposScript& g) {
  CjtoVarScript& v = g.GetVariablesGlobales();
  const ContenedorDatoScript* d = v.GetDato(v.BuscaIndice("ENTRADO"));
  return d && d->EsVerdadero();
}

int32_t VecesReglaCasa() {
  auto* i = dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia);
  if (!i || !i->GetReglas()) return -1;
  for (const auto& r : i->GetReglas()->m_Reglas)
    if (std::strcmp(r->m_szNombre, "COMANDO_EN_CASA") == 0) return r->m_nVecesEjecutada;
  return -1;
}

void MiraGrupos() {
  auto* g = dynamic_cast<GestorGruposScript*>(g_pMundo->m_pGruposScript);
  if (!g) return Falla("the world's script groups are not the group-script manager");
  if (GrupoScript* p = g->GetGrupo(0)) {
    g_Grupos.sGrupo = p->GetNombre();
    g_Grupos.nMiembros = p->GetMiembros().GetNum();
    g_Grupos.nVivos = p->GetMiembros().CuentaVivos();
    if (g_Grupos.nMiembros > 0) g_Grupos.sMiembro = p->GetMiembros().GetMiembro(0)->m_szNombre;
  }
  for (int32_t t = 1; t <= 500; ++t) {
    g_pJuego->TickMundo();
    g = dynamic_cast<GestorGruposScript*>(g_pMundo->m_pGruposScript);
    if (!g) return Falla("no group-script manager after tick " + std::to_string(t));
    if (g_Grupos.iTickEvento < 0 && VecesReglaCasa() > 0) g_Grupos.iTickEvento = t;
    if (g_Grupos.iTickEntrado < 0 && EntradoEs(*g)) g_Grupos.iTickEntrado = t;
    g_Grupos.sumas.push_back(::SumaMundo(*g_pMundo));
    if (t == g_Grupos.iCargaEn) {
      if (const std::string f = GrabaYCargaRapida(); !f.empty()) return Falla("quick " + f + " at tick 250");
      if (::SumaMundo(*g_pMundo) != g_Grupos.sumas.back()) Falla("the loaded world's checksum differs");
    }
  }
  g_Grupos.bHookHecho = true;
  // The active viewer shows the sentry in the house.
  GVentanasVisor* pVisores = g_pJuego->GetGVentanasVisor();
  VentanaVisorMundo* v = pVisores ? pVisores->GetVisorActivo() : nullptr;
  CBicho* pCentinela = Unidad("CENTINELA");
  if (!v || !pCentinela) return Falla("no active viewer or no sentry");
  const float p[3] = {pCentinela->m_Pos.vPos.x, pCentinela->m_Pos.vPos.y, pCentinela->m_Pos.vPos.z};
  v->SetVista(pCentinela->m_iEscenario, p, -1, FLT_MAX, FLT_MAX, -1.0f, nullptr, true);
  // The world stays at tick 500 while the frames after the start are shown.
  g_Visto.fnAvanzaAntes = g_ServiciosMision.fnPuedeAvanzarMundo;
  g_Visto.bGanchoAvance = true;
  g_ServiciosMision.fnPuedeAvanzarMundo = [] { return false; };
}

void TrasFrameGrupos(int32_t) {
  if (!g_Grupos.bHookHecho) return;
  g_Grupos.frame.clear();
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  GVentanasVisor* pVisores = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  VentanaVisorMundo* v = pVisores ? pVisores->GetVisorActivo() : nullptr;
  std::vector<uint16_t> f;
  if (!d || !v || !d->read_screen(640, 480, f) || f.size() != 640u * 480u) return g_Grupos.frame.assign(1, 0);
  const TRect& r = v->GetRect();
  for (int32_t y = std::max(0, r.y); y < std::min(480, r.y + r.alto); ++y)
    for (int32_t x = std::max(0, r.x); x < std::min(640, r.x + r.ancho); ++x) g_Grupos.frame.push_back(f[size_t(y * 640 + x)]);
  if (g_Grupos.frame.empty()) g_Grupos.frame.assign(1, 0);
}

// The yard's vehicles driven by their messages, tick by tick (one trace line a tick): the jeep
// started by a unit that may drive it, driven to (320 20 0) and shot three times and once more;
// the lift sent up to its upper stop and back; the horse mounted by a rider placed for this run
// and walked by the keys; the folded boat taken out of its container. Then the world stands and
// a presented frame shows the jeep where it stopped.
struct TVehiculosVisto {
  bool bActivo = false;
  std::string traza;
  std::vector<int32_t> estadosJeep;
  std::string fallo;
  TVector3 vJeepFin{0, 0, 0};
  int32_t iOrdenJeep = -1;
  bool bConfiguradoTrasDos = false, bConfiguradoTrasTres = true;
  int32_t iVidaTrasTres = -1, iVidaTrasCuatro = -1;
  uint32_t uFlagsTrasTres = 0, uFlagsTrasCuatro = 0;
  int32_t iBandoTrasTres = -1, iEstadoTrasCuatro = -1;
  float fAscensorMax = -1, fAscensorFin = -1;
  int32_t iTicksArriba = -1;
  TVector3 vCaballoAntes{0, 0, 0}, vCaballoDespues{0, 0, 0}, vJinete{0, 0, 0};
  bool bJineteSentado = false;
  std::vector<int32_t> estadosBote;
  int iFrame = 0;
  std::string foto;
  bool (*fnAvanzaAntes)() = nullptr;
};
TVehiculosVisto g_Vehiculos;

template <class T>
T* ComporDe(const char* szToken, CBicho** ppBicho) {
  auto* b = g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(szToken, false)) : nullptr;
  if (ppBicho) *ppBicho = b;
  return b ? dynamic_cast<T*>(b->m_pComportamiento) : nullptr;
}

void TickVehiculos(const char* szFase, CBicho& jeep, const CComporWillis& w, CBicho& asc, CBicho& caballo,
                   const CComporZodiac& z) {
  g_pJuego->TickMundo();
  const int32_t e = w.Estados().GetEstado();
  if (g_Vehiculos.estadosJeep.empty() || g_Vehiculos.estadosJeep.back() != e) g_Vehiculos.estadosJeep.push_back(e);
  const int32_t eb = z.Estados().GetEstado();
  if (g_Vehiculos.estadosBote.empty() || g_Vehiculos.estadosBote.back() != eb) g_Vehiculos.estadosBote.push_back(eb);
  char sz[240];
  std::snprintf(sz, sizeof sz, "%s JEEP %s %.2f %.2f %u ASCENSOR %.2f CABALLO %.2f %.2f BOTE %d\n", szFase,
                GestorEstadosVehiculo::NombreEstado(e), double(jeep.m_Pos.vPos.x), double(jeep.m_Pos.vPos.y),
                jeep.m_aAngulo >> 24, double(asc.m_Pos.vPos.z), double(caballo.m_Pos.vPos.x),
                double(caballo.m_Pos.vPos.y), eb);
  g_Vehiculos.traza += sz;
}

// Each frame once the world stands: two frames after the viewer's background is ready, the
// presented frame around the jeep becomes a grid of 64 colour classes, two pixels a cell.
bool FrameVehiculos() {
  GVentanasVisor* gv = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  VentanaVisorMundo* v = gv ? gv->GetVisorActivo() : nullptr;
  GERenderEscena* r = v ? v->GetRender() : nullptr;
  if (!r || !g_Vehiculos.foto.empty()) return false;
  if (!r->FondoListo()) g_Vehiculos.iFrame = 0;
  if (++g_Vehiculos.iFrame != 3) return false;
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  IBicho* jeep = g_pMundo ? g_pMundo->GetBicho("JEEP", false) : nullptr;
  std::vector<uint16_t> px;
  if (!d || !jeep || !d->read_screen(640, 480, px) || px.size() != 640u * 480u) return false;
  TRect rv;
  v->GetRectRecorte(rv);
  const TPunto2F p = r->MundoAVisor(jeep->m_Pos.vPos);
  const int cx = int(p.x) + rv.x, cy = int(p.y) + rv.y;
  static constexpr char kClases[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+/";
  for (int y = cy - 40; y < cy + 24; y += 2) {
    for (int x = cx - 40; x < cx + 40; x += 2) {
      const uint16_t c = x >= 0 && x < 640 && y >= 0 && y < 480 ? px[size_t(y * 640 + x)] : 0;
      g_Vehiculos.foto += kClases[((c >> 14) << 4) | (((c >> 9) & 3) << 2) | ((c >> 3) & 3)];
    }
    g_Vehiculos.foto += '\n';
  }
  return false;
}

void MiraVehiculos() {
  TVehiculosVisto& v = g_Vehiculos;
  CBicho *jeep = nullptr, *asc = nullptr, *caballo = nullptr, *bote = nullptr;
  CComporWillis* w = ComporDe<CComporWillis>("JEEP", &jeep);
  CComporAscensor* a = ComporDe<CComporAscensor>("ASCENSOR", &asc);
  CComporCaballo* c = ComporDe<CComporCaballo>("CABALLO", &caballo);
  CComporZodiac* z = ComporDe<CComporZodiac>("BOTE", &bote);
  if (!w || !a || !c || !z || !w->Configurado() || !a->Configurado() || !c->Configurado() || !z->Configurado())
    return Falla("the jeep, the lift, the horse and the boat have their behaviours configured");
  // The rider, placed for this run only: a squad-type unit that may drive by land and water.
  auto* jinete = new CBicho;
  if (jinete->InitConToken("JINETE", "ALIADO", "", nullptr) != 0) return Falla("no rider");
  jinete->m_uVehiculos = 0x3;
  jinete->m_Pos = caballo->m_Pos;
  jinete->m_iEscenario = caballo->m_iEscenario;
  g_pMundo->MeteBicho(jinete);
  auto tick = [&](const char* szFase) { TickVehiculos(szFase, *jeep, *w, *asc, *caballo, *z); };
  jeep->RecibeMensaje(MSG_PILOTO_ARRANCAR, reinterpret_cast<intptr_t>(jinete));
  for (int t = 0; t < 100 && w->Estados().GetEstado() != GestorEstadosVehiculo::ST_RALENTI; ++t) tick("ARRANCA");
  TDestinoPiloto d{{320, 20, 0}, 0, TDestinoPiloto::VEL_NORMAL};
  jeep->RecibeMensaje(MSG_PILOTO_GOTO, reinterpret_cast<intptr_t>(&d));
  for (int t = 0; t < 600 && jeep->m_pMotor->GetEstadoOrden() == Motor::EJECUTANDO; ++t) tick("CONDUCE");
  v.iOrdenJeep = jeep->m_pMotor->GetEstadoOrden();
  v.vJeepFin = jeep->m_Pos.vPos;
  auto tiro = [&] {
    TImpacto t;
    t.InitDeTabla(TImpacto::TIPO_RIFLE_MIRILLA);
    TMensajeImpacto m{nullptr, nullptr, &t, 0, 0, 0, nullptr, 0};
    jeep->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
    tick("TIRO");
  };
  tiro(), tiro();
  v.bConfiguradoTrasDos = w->Configurado();
  tiro();
  v.bConfiguradoTrasTres = w->Configurado();
  v.iVidaTrasTres = jeep->m_iVida, v.uFlagsTrasTres = jeep->m_uFlagsBicho, v.iBandoTrasTres = jeep->m_eBando;
  tiro();
  v.iVidaTrasCuatro = jeep->m_iVida, v.uFlagsTrasCuatro = jeep->m_uFlagsBicho;
  v.iEstadoTrasCuatro = w->Estados().GetEstado();
  // The lift up and back.
  asc->RecibeMensaje(MSG_ASCENSOR_SUBE, 0);
  for (int t = 0; t < 300 && (t == 0 || a->Info().bSeMueve); ++t) tick("SUBE"), v.fAscensorMax = std::max(v.fAscensorMax, asc->m_Pos.vPos.z);
  asc->RecibeMensaje(MSG_ASCENSOR_BAJA, 0);
  for (int t = 0; t < 300 && (t == 0 || a->Info().bSeMueve); ++t) tick("BAJA");
  v.fAscensorFin = asc->m_Pos.vPos.z;
  // The horse: the rider mounts it and walks it forward by the keys, then lets go.
  v.vCaballoAntes = caballo->m_Pos.vPos;
  v.bJineteSentado = caballo->m_pHabitaculo && caballo->m_pHabitaculo->MeteBicho(jinete, FST_ANDANDO) != nullptr;
  caballo->RecibeMensaje(MSG_PILOTO_BEG_CONTROL, 0);
  uint8_t teclas[CComporCamion::NUM_TECLAS] = {0, 0, 1, 0, 0, 0, 0};
  for (int t = 0; t < 40; ++t) {
    caballo->RecibeMensaje(MSG_PILOTO_INFO_CONTROL, reinterpret_cast<intptr_t>(teclas));
    tick("CABALGA");
  }
  caballo->RecibeMensaje(MSG_PILOTO_END_CONTROL, 0);
  for (int t = 0; t < 20; ++t) tick("PARA");
  v.vCaballoDespues = caballo->m_Pos.vPos;
  v.vJinete = jinete->m_Pos.vPos;
  // The boat out of its container.
  bote->RecibeMensaje(MSG_SALIDA_DE_CONTENEDOR, 0);
  for (int t = 0; t < 40 && z->Estados().GetEstado() != GestorEstadosVehiculo::ST_RALENTI; ++t) tick("INFLA");
  // The view on the jeep, and the world stands while the frames are presented.
  if (GVentanasVisor* gv = g_pJuego->GetGVentanasVisor()) gv->SetVistaActivo(jeep->m_Pos.vPos, 0, 0.0f, 45.0f);
  v.fnAvanzaAntes = g_ServiciosMision.fnPuedeAvanzarMundo;
  g_Visto.fnAvanzaAntes = v.fnAvanzaAntes;
  g_Visto.bGanchoAvance = true;
  g_ServiciosMision.fnPuedeAvanzarMundo = FrameVehiculos;
}

// The yard's armed vehicles: TANQUE, its engine started for this run, is told to fire at
// (128.4 239.5 0) under the bridge, 265 units off through the hollow's opening (no unit within 60;
// north of the tank the east platform stands in the line of fire, and the east yard lies outside
// the yard's picture): it turns its turret, raises its cannon 4 degrees
// (265 x 8 / 530) and fires once; its shell explodes 13 ticks after the firing sequence starts.
// CANION_PATIO, told to turn 90 degrees off its axis (north), stops at its sector's edge, 45 off.
// A unit placed in the cabin for this run takes TANQUE_CABINA's gunner's seat, which publishes its
// kind while manned. The per-tick trace is committed (written again with VELTA_ESCRIBE_DORADOS=1),
// and so are two presented frames: the muzzle flash at the tank and the explosion at the point.
struct TArmadosVisto {
  bool bActivo = false;
  std::string traza;
  float fElevacionPedida = -1, fCanion = -1;
  int32_t nDisparos = 0, iTickDisparo = -1, iTickImpacto = -1, iTick = 0, iFase = 0, iFrame = 0;
  size_t nExplosionesAntes = 0;
  bool bExplosion = false;
  double fGiroCanion = -1;
  int32_t iTipoArtillero = -1, iEstadoArtillero = -1, iEstadoMotor = -1;
  std::string fotoFogonazo, fotoExplosion;
  bool (*fnAvanzaAntes)() = nullptr;
};
TArmadosVisto g_Armados;

const TVector3 kBlancoTanque{128.4f, 239.5f, 0};

// The presented frame around a world point as a grid of 64 colour classes, two pixels a cell.
bool FotoAlrededor(const TVector3& v, std::string& foto) {
  GVentanasVisor* gv = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  VentanaVisorMundo* visor = gv ? gv->GetVisorActivo() : nullptr;
  GERenderEscena* r = visor ? visor->GetRender() : nullptr;
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  std::vector<uint16_t> px;
  if (!r || !d || !d->read_screen(640, 480, px) || px.size() != 640u * 480u) return false;
  TRect rv;
  visor->GetRectRecorte(rv);
  const TPunto2F p = r->MundoAVisor(v);
  const int cx = int(p.x) + rv.x, cy = int(p.y) + rv.y;
  static constexpr char kClases[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+/";
  for (int y = cy - 48; y < cy + 16; y += 2) {
    for (int x = cx - 32; x < cx + 32; x += 2) {
      const uint16_t c = x >= 0 && x < 640 && y >= 0 && y < 480 ? px[size_t(y * 640 + x)] : 0;
      foto += kClases[((c >> 14) << 4) | (((c >> 9) & 3) << 2) | ((c >> 3) & 3)];
    }
    foto += '\n';
  }
  return true;
}

// One tick's line and what it shows: the firing sequence's start and the shell's landing.
void TickArmados(CBicho& tanque, const ComporTanque& t, const CBicho& canion) {
  TArmadosVisto& v = g_Armados;
  const CGestorAnimTanque* a = t.Animacion();
  const bool bDisparando = a && a->Disparando();
  if (bDisparando && v.iTickDisparo < 0) v.iTickDisparo = v.iTick, ++v.nDisparos;
  if (a && v.iTickDisparo >= 0 && a->ImpactoHecho() && v.iTickImpacto < 0) {
    v.iTickImpacto = v.iTick;
    v.bExplosion = size_t(g_pMundo->m_lExplosiones.Num()) > v.nExplosionesAntes;
  }
  char sz[200];
  std::snprintf(sz, sizeof sz, "%d TANQUE %s elev %.2f canion %.2f torreta %.2f %s%s CANION %.2f\n", v.iTick,
                GestorEstadosVehiculo::NombreEstado(t.Estados().GetEstado()), double(t.ElevacionPedida()),
                GestorGiros::Grados(t.Canion().m_aAngulo), GestorGiros::Grados(t.Torreta().m_aAngulo),
                bDisparando ? "DISPARANDO" : "-", a && a->ImpactoHecho() ? " IMPACTO" : "",
                GestorGiros::Grados(canion.m_aAngulo));
  v.traza += sz;
  ++v.iTick;
  (void)tanque;
}

// Each frame from the order on: the world runs tick by tick until the firing starts, stands for
// the flash's frame, runs on until the shell lands and stands for the explosion's frame.
bool FrameArmados() {
  TArmadosVisto& v = g_Armados;
  CBicho *tanque = nullptr, *canion = nullptr;
  ComporTanque* t = ComporDe<ComporTanque>("TANQUE", &tanque);
  ComporDe<ComporCanionEstatico>("CANION_PATIO", &canion);
  if (!t || !canion) return false;
  GVentanasVisor* gv = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  VentanaVisorMundo* visor = gv ? gv->GetVisorActivo() : nullptr;
  GERenderEscena* r = visor ? visor->GetRender() : nullptr;
  const bool bListo = r && r->FondoListo();
  switch (v.iFase) {
    case 0:  // running; the previous frame's tick is traced
      if (v.iTick > 0 || v.traza.empty()) TickArmados(*tanque, *t, *canion);
      if (v.iTickDisparo >= 0) {
        if (gv) gv->CentraEnPos(tanque->m_Pos.vPos);
        return v.iFase = 1, v.iFrame = 0, false;
      }
      if (v.iTick > 300) return v.iFase = 4, false;
      // The effects' draws start afresh each tick: the frames then show the same smoke however
      // many frames came before (pictures streaming in, earlier cases in this process).
      ReiniciaAleatorioEfectos();
      return true;
    case 1:  // the flash
      if (!bListo) v.iFrame = 0;
      if (++v.iFrame != 3) return false;
      FotoAlrededor(t->Animacion()->PuntoBoca(t->Torreta().m_aAngulo + tanque->m_aAngulo, t->Canion().m_aAngulo),
                    v.fotoFogonazo);
      v.iFase = 2;
      return true;
    case 2:  // on to the landing
      TickArmados(*tanque, *t, *canion);
      if (v.iTickImpacto >= 0) {
        if (gv) gv->CentraEnPos(kBlancoTanque);
        return v.iFase = 3, v.iFrame = 0, false;
      }
      if (v.iTick > 300) return v.iFase = 4, false;
      ReiniciaAleatorioEfectos();
      return true;
    case 3:  // the explosion
      if (!bListo) v.iFrame = 0;
      if (++v.iFrame != 3) return false;
      FotoAlrededor(kBlancoTanque, v.fotoExplosion);
      v.iFase = 4;
      return false;
    default: return false;
  }
}

void MiraArmados() {
  TArmadosVisto& v = g_Armados;
  CBicho *tanque = nullptr, *canion = nullptr, *asiento = nullptr;
  ComporTanque* t = ComporDe<ComporTanque>("TANQUE", &tanque);
  ComporCanionEstatico* c = ComporDe<ComporCanionEstatico>("CANION_PATIO", &canion);
  ComporAsientoArtillero* a = ComporDe<ComporAsientoArtillero>("ASIENTO_ARTILLERO_TANQUE", &asiento);
  if (!t || !c || !a || !t->Funcional() || !c->Funcional())
    return Falla("the tank, the light cannon and the gunner's seat have their behaviours configured");
  // The tank's engine, started for this run.
  t->Estados().SetEstado(GestorEstadosVehiculo::ST_ARRANCANDO);
  for (int i = 0; i < 100 && t->Estados().GetEstado() != GestorEstadosVehiculo::ST_RALENTI; ++i) g_pJuego->TickMundo();
  // The gunner, placed in the cabin for this run, takes the gunner's seat.
  auto* artillero = new CBicho;
  if (artillero->InitConToken("ARTILLERO_TANQUE", "ALIADO", "", nullptr) != 0) return Falla("no gunner");
  artillero->m_Pos = asiento->m_Pos;
  artillero->m_iEscenario = asiento->m_iEscenario;
  g_pMundo->MeteBicho(artillero);
  for (int i = 0; i < 3; ++i) g_pJuego->TickMundo();
  TPeticionInterior p{artillero, 1};
  asiento->RecibeMensaje(MSG_ME_QUIERO_SENTAR, reinterpret_cast<intptr_t>(&p));
  for (int i = 0; i < 5 && a->GetEstado() != CAsientoInterior::ST_OCUPADO; ++i) g_pJuego->TickMundo();
  v.iEstadoArtillero = a->GetEstado();
  v.iTipoArtillero = asiento->m_eTipoInfoEspecial;
  // The cannon turned 90 degrees off its axis, the tank told to fire.
  const uint32_t aGiro = canion->m_aAngulo + 0x40000000u;
  canion->RecibeMensaje(MSG_COPILOTO_GIRA_CANION, reinterpret_cast<intptr_t>(&aGiro));
  v.nExplosionesAntes = size_t(g_pMundo->m_lExplosiones.Num());
  CMapaSectores* pMapa = g_pMundo->GetMapaSectores(tanque->m_iEscenario);
  const TDescriptorPos blanco{kBlancoTanque, pMapa ? pMapa->GetSector2D(kBlancoTanque.x, kBlancoTanque.y) : nullptr};
  v.iEstadoMotor = t->Estados().GetEstado();
  tanque->RecibeMensaje(MSG_PILOTO_DISPARA_PUNTO, reinterpret_cast<intptr_t>(&blanco));
  v.fElevacionPedida = t->ElevacionPedida();
  if (GVentanasVisor* gv = g_pJuego->GetGVentanasVisor()) gv->SetVistaActivo({450, 154, 0}, 0, 0.0f, 45.0f);
  v.fnAvanzaAntes = g_ServiciosMision.fnPuedeAvanzarMundo;
  g_Visto.fnAvanzaAntes = v.fnAvanzaAntes;
  g_Visto.bGanchoAvance = true;
  g_ServiciosMision.fnPuedeAvanzarMundo = FrameArmados;
}

// ---- The barracks' squad's room: ESCUADRA's scripted soldier ----

struct TEscuadraVista {
  bool bActivo = false;
  int32_t iCargaEn = 0;
  std::vector<std::string> lineas;  // the lines of his script as his follower passes and stops at them
  std::vector<TVector3> posiciones;
  std::vector<uint64_t> sumas;
};
TEscuadraVista g_Escuadra;

// The lines a follower went through from the stop iDe to the stop iA: the control lines it ran
// (a GOTO is followed to its label), then the stop itself (a wait with its ticks).
void AnotaLineas(const CScriptMiembro& s, int32_t iDe, int32_t iA, std::vector<std::string>& v) {
  auto Destino = [&](int32_t i) {
    const ContenedorDatoScript* c = s.GetParametro(i, 0, nullptr);
    return c && c->GetTipo() == TDS_ETIQUETA ? static_cast<const CDatoEtiqueta*>(c->GetDato())->m_iLinea : -1;
  };
  for (int32_t i = iDe + 1, n = 0; i != iA && n < 2 * s.GetNumLineas(); ++n) {
    if (i < 0 || i >= s.GetNumLineas()) {
      i = 0;
      continue;
    }
    if (s.GetClaseLinea(i) == TTipoLineaScript::CONTROL) v.push_back(NombreLineaScript(s.GetTipoLinea(i)));
    i = s.GetTipoLinea(i) == TL_GOTO ? Destino(i) : i + 1;
  }
  std::string sParada = NombreLineaScript(s.GetTipoLinea(iA));
  if (s.GetTipoLinea(iA) == TL_ESPERAR_TIEMPO)
    if (const ContenedorDatoScript* c = s.GetParametro(iA, 0, nullptr); c && c->GetTipo() == TDS_NUMERO)
      sParada += " " + std::to_string(static_cast<const CDatoNumero*>(c->GetDato())->m_iValor);
  v.push_back(sParada);
}

void MiraEscuadra() {
  CBicho* p = Unidad("ALEMAN_SCRIPT");
  auto* a = p ? dynamic_cast<CAlemanScript*>(p->m_pComportamiento) : nullptr;
  if (!a || !dynamic_cast<CSigueScriptMiembro*>(a->SigueScript())) return Falla("no ALEMAN_SCRIPT with a member-script follower");
  // The script by its name: a load reads the group file again.
  std::string sScript;
  int32_t iParada = -1;
  for (int32_t t = 1; t <= 1000; ++t) {
    g_pJuego->TickMundo();
    if (t == g_Escuadra.iCargaEn) {
      const uint64_t uAntes = ::SumaMundo(*g_pMundo);
      if (const std::string f = GrabaYCargaRapida(); !f.empty()) return Falla("quick " + f);
      if (::SumaMundo(*g_pMundo) != uAntes) Falla("the loaded world's checksum differs");
      p = Unidad("ALEMAN_SCRIPT");
      a = p ? dynamic_cast<CAlemanScript*>(p->m_pComportamiento) : nullptr;
      if (!a) return Falla("no ALEMAN_SCRIPT after the load");
    }
    const auto* f = dynamic_cast<const CSigueScriptMiembro*>(a->SigueScript());
    if (f && f->GetScript() && (f->GetNombreScript() != sScript || f->GetLinea() != iParada)) {
      AnotaLineas(*f->GetScript(), sScript.empty() ? -1 : iParada, f->GetLinea(), g_Escuadra.lineas);
      sScript = f->GetNombreScript();
      iParada = f->GetLinea();
    }
    g_Escuadra.posiciones.push_back(p->m_Pos.vPos);
    g_Escuadra.sumas.push_back(::SumaMundo(*g_pMundo));
  }
}

// The barracks' allies' room: after a few ticks each ally's mode and independent state; the crowd
// member told to take cover standing, his parapet's object and rule; after a quick save and load,
// the same again with the world's checksum.
struct TAliadosVistos {
  bool bActivo = false;
  struct TAliado {
    uint32_t uModo = 0, uEstado = 0, uSubEstado = 0, uTipo = 0;
  } miliciano, preso, misionero;
  std::string sAnim;
  bool bApostado = false, bObjeto = false, bObjetoTrasCarga = false, bSumaIgual = false;
  uint32_t uModoParapeto = 0, uModoParapetoTrasCarga = 0;
};
TAliadosVistos g_Aliados;

CAliadoScript* AliadoDe(const char* szToken) {
  CBicho* p = Unidad(szToken);
  return p ? dynamic_cast<CAliadoScript*>(p->m_pComportamiento) : nullptr;
}

void MiraAliados() {
  CAliadoScript* m = AliadoDe("MILICIANO_CUARTEL");
  CAliadoScript* p = AliadoDe("PRESO_CUARTEL");
  CAliadoScript* x = AliadoDe("MISIONERO");
  if (!m || !p || !x) return Falla("no scripted allies in the barracks");
  for (int t = 0; t < 5; ++t) g_pJuego->TickMundo();
  auto anota = [](const CAliadoScript& a, TAliadosVistos::TAliado& v) {
    v = {a.GetModo(), a.GetEstadoIndep(), a.GetSubEstadoIndep(), a.GetTipoChusma()};
  };
  anota(*m, g_Aliados.miliciano);
  anota(*p, g_Aliados.preso);
  anota(*x, g_Aliados.misionero);
  g_Aliados.sAnim = m->GetAnimInicial();
  TOrdenUsuario o;
  o.eVerbo = V_SET_AP_DEPIE;
  m->GetBicho()->RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o));
  for (int t = 0; t < 10; ++t) g_pJuego->TickMundo();
  g_Aliados.bApostado = m->GetBicho()->m_uFlagsBicho & FL_APOSTADO;
  g_Aliados.bObjeto = m->HayObjetoParapeto();
  g_Aliados.uModoParapeto = m->GetParapeto().uModo;
  const uint64_t uAntes = ::SumaMundo(*g_pMundo);
  if (const std::string f = GrabaYCargaRapida(); !f.empty()) return Falla("quick " + f);
  g_Aliados.bSumaIgual = ::SumaMundo(*g_pMundo) == uAntes;
  m = AliadoDe("MILICIANO_CUARTEL");
  if (!m) return Falla("no MILICIANO_CUARTEL after the load");
  g_Aliados.bObjetoTrasCarga = m->HayObjetoParapeto();
  g_Aliados.uModoParapetoTrasCarga = m->GetParapeto().uModo;
}

// The allies' room under the player's orders (see MiraOrdenesAliado): a line a tick of the crowd
// member's running action, its state, his place and physical state.
struct TOrdenesAliadoVistas {
  bool bActivo = false;
  std::string traza;
  int32_t iPedidos = 0;  // orders the manager delivered
  int32_t iEstadoMaxEscala = 0, iEstadoMaxRadio = 0;
  int32_t iEstadoFinIda = -1;
  bool bSegundaTomada = false, bRadioUsada = false, bEnRepisa = false;
  int32_t iEtapaRadio = -1;
  TVector3 vFinIda{0, 0, 0};
};
TOrdenesAliadoVistas g_OrdenesAliado;

constexpr const char* kEscalaAliados =
    "[ .TOKEN ESCALA_ALIADOS .POS [ .ESC CUARTEL .XYZ ( 7950 150 0 ) ] .ANGULO 0 .BANDO NEUTRAL "
    ".VOLCOLISION ( Cilindro [ .ALTURA 65 .RADIO 8 ] ) .ZONASELECCION ( Escala [ .SEMI_ANCHURA 10 ] ) .HTIP ESCA "
    ".COMPORTAMIENTO ( ComporEscala [ .PUNTOBAJO ( 7930 150 0 ) .PUNTOALTO ( 7970 150 60 ) ] ) ]";
constexpr const char* kRadioAliados =
    "[ .TOKEN RADIO_ALIADOS .POS [ .ESC CUARTEL .XYZ ( 7700 260 0 ) ] .ANGULO 0 .BANDO NEUTRAL "
    ".VOLCOLISION ( Cilindro [ .ALTURA 12 .RADIO 7 ] ) .ZONASELECCION ( Cilindro [ .RADIO 7 .ALTURA 12 ] ) "
    ".COMPORTAMIENTO ( ComporRadio [ .EVENTO_CODIGOS CODA .EVENTO_HUIDA HUIA .CONFIG_SONIDOS [ .DIRECTORIO RADIO\\ "
    ".SONIDOS_INICIALES [ .ALIADOS ( RADINI1.WAV ) ] .SONIDOS_ANTES_DUVE [ .ALIADOS ( RADINI2.WAV ) .DUVE ( RADDUV1.WAV RADDUV2.WAV ) ] "
    ".SONIDOS_ESPERANDO_HUIDA [ .ALIADOS ( RADESP1.WAV ) ] .SONIDOS_HUIDA_ACABADA [ .ALIADOS ( RADFIN1.WAV ) ] "
    ".SONIDOS_INVASION [ .ALIADOS ( RADINV1.WAV ) ] ] ] ) ]";

// Gives MILICIANO_CUARTEL his orders through the user-order manager, each one after the last has
// ended (at most 900 ticks each): a walk to (7700, 100) and, 5 ticks on, a second one to (7760,
// 200); the radio placed at (7700, 260), at its codes stage; the ladder placed in the east wall,
// up to the ledge.
void MiraOrdenesAliado() {
  CAliadoScript* a = AliadoDe("MILICIANO_CUARTEL");
  CBicho* pEscala = CreaBichoDeTexto("ESCALA_ALIADOS", kEscalaAliados, "la escala de prueba");
  CBicho* pRadio = CreaBichoDeTexto("RADIO_ALIADOS", kRadioAliados, "la radio de prueba");
  auto* cRadio = pRadio ? dynamic_cast<ComporRadio*>(pRadio->m_pComportamiento) : nullptr;
  if (!a || !pEscala || !cRadio || !g_pJuego) return Falla("no crowd member, ladder or radio in the allies' room");
  // Made after the world's start: their geometry is worked out now.
  pEscala->PostInit();
  pRadio->PostInit();
  CBicho* b = a->GetBicho();
  const CMapaSectores* mapa = g_pMundo->GetMapaSectores(b->m_iEscenario);
  auto pos = [mapa](float x, float y) { return TDescriptorPos{{x, y, 0}, mapa->GetSector2D(x, y)}; };
  pRadio->RecibeMensaje(MSG_TRIGGER, intptr_t(CodigoCuatroLetras("CODA")));
  g_OrdenesAliado.iEtapaRadio = cRadio->m_iEtapa;
  const uint32_t uAleatorioRadio = cRadio->m_Aleatorio.m_uSemilla;
  TOrdenUsuario ida, segunda, radio, escala;
  ida.eVerbo = segunda.eVerbo = V_VETE_A_PUNTO;
  ida.u.pos = pos(7700, 100);
  segunda.u.pos = pos(7760, 200);
  radio.eVerbo = V_USA_RADIO;
  radio.u.pBicho = pRadio;
  escala.eVerbo = V_USA_ESCALA;
  escala.u.pBicho = pEscala;
  std::ostringstream o;
  const TOrdenUsuario* ordenes[] = {&ida, &radio, &escala};
  for (int32_t iPaso = 0; iPaso < 3; ++iPaso) {
    if (g_pJuego->DaOrden(b, ordenes[iPaso]) == 0) ++g_OrdenesAliado.iPedidos;
    for (int32_t t = 0; t < 900; ++t) {
      if (iPaso == 0 && t == 5) {
        if (g_pJuego->DaOrden(b, &segunda) == 0) ++g_OrdenesAliado.iPedidos;
        g_OrdenesAliado.bSegundaTomada = a->GetAccionActual() && a->GetAccionActual()->GetTipo() == ID_AS_GOTO;
      }
      g_pJuego->TickMundo();
      const auto* accion = dynamic_cast<const CAcScriptAliado*>(a->GetAccionActual());
      const int32_t iTipo = accion ? accion->GetTipo() : 0, iEstado = accion ? accion->GetEstado() : 0;
      if (iTipo == ID_AS_USAR_ESCALA) g_OrdenesAliado.iEstadoMaxEscala = std::max(g_OrdenesAliado.iEstadoMaxEscala, iEstado);
      if (iTipo == ID_AS_USAR_RADIO) g_OrdenesAliado.iEstadoMaxRadio = std::max(g_OrdenesAliado.iEstadoMaxRadio, iEstado);
      char sz[160];
      std::snprintf(sz, sizeof sz, "%d %d as %d %d (%.1f %.1f %.1f) fis %d mov %d modo %u\n", iPaso, t, iTipo, iEstado,
                    double(b->m_Pos.vPos.x), double(b->m_Pos.vPos.y), double(b->m_Pos.vPos.z), int(b->m_eEstadoFisico),
                    a->GetEstadoMovimiento(), a->GetModo());
      o << sz;
      if (!accion) break;
    }
    if (iPaso == 0) {
      const CAcScript* g = a->BuscaAccion(ID_AS_GOTO);
      g_OrdenesAliado.iEstadoFinIda = g ? dynamic_cast<const CAcScriptAliado*>(g)->GetEstado() : -1;
      g_OrdenesAliado.vFinIda = b->m_Pos.vPos;
    }
    if (iPaso == 1) g_OrdenesAliado.bRadioUsada = cRadio->m_Aleatorio.m_uSemilla != uAleatorioRadio;
  }
  g_OrdenesAliado.bEnRepisa = b->m_Pos.pSector && b->m_Pos.pSector == mapa->GetSector2D(7975, 150) && b->m_Pos.vPos.z > 50;
  g_OrdenesAliado.traza = o.str();
}

// The explosives room (see MiraExplosivos): a line a tick of what its objects do, and the world's
// checksum each tick.
struct TExplosivosVistos {
  bool bActivo = false;
  int32_t iTicks = 0;
  int32_t iTipoBomba = -1;     // the bomb's published kind before it is armed
  bool bCacheCajon = false;    // the crate's animator holds the static image cache
  std::string traza;
  std::vector<uint64_t> sumas;
};
TExplosivosVistos g_Explosivos;

// Drives the room's objects the way the squad would, by their messages: the bomb is armed at tick
// 1 (40 ticks), the switch used at ticks 10 and 70 (the lamp off and on again, the vent started
// and stopped, the cable live and dead), the radio moved on by the mission's events and used by
// DUVE and by COMANDO; the walker paces the north floor all along.
void MiraExplosivos() {
  CBicho* pBomba = Unidad("BOMBA_CUARTEL");
  CBicho* pPalanca = Unidad("PALANCA_CUARTEL");
  CBicho* pRadio = Unidad("RADIO_CUARTEL");
  CBicho* pCajon = Unidad("CAJON_CUARTEL");
  CBicho* pCaminante = Unidad("CAMINANTE_CUARTEL");
  CBicho* pComando = Unidad("COMANDO");
  auto* cVapor = Unidad("VAPOR_CUARTEL") ? dynamic_cast<ComporVapor*>(Unidad("VAPOR_CUARTEL")->m_pComportamiento) : nullptr;
  auto* cRadio = pRadio ? dynamic_cast<ComporRadio*>(pRadio->m_pComportamiento) : nullptr;
  FocoLogico* pLuz = g_pMundo->GetFoco("BOMBILLA_CUARTEL");
  CCable* pCable = dynamic_cast<CCable*>(g_pMundo->GetCable("CABLE_CUARTEL"));
  GEFondo3D* pEscena = pBomba ? g_pMundo->GetFondo(pBomba->m_iEscenario) : nullptr;
  if (!pBomba || !pPalanca || !cRadio || !pCajon || !pCaminante || !pComando || !cVapor || !pLuz || !pCable || !pEscena)
    return Falla("no explosives room");
  g_Explosivos.iTipoBomba = pBomba->m_eTipoInfoEspecial;
  const int32_t iHuellasAntes = pEscena->m_Huellas.GetNumHuellasBitmap();
  const auto lanza = [](const char* sz) { g_pMundo->m_pIntendencia->LanzaEvento(int32_t(CodigoCuatroLetras(sz))); };
  std::ostringstream o;
  for (int32_t t = 0; t < g_Explosivos.iTicks; ++t) {
    if (t == 1) pBomba->RecibeMensaje(MSG_EXPLOTA_BOMBA_EXPLOTA, 0);
    if (t == 10 || t == 70) pPalanca->RecibeMensaje(MSG_ACTUASOBRE, reinterpret_cast<intptr_t>(pComando));
    if (t == 20) lanza("CODI");
    if (t == 22) {
      // DUVE is the one who uses the radio once the codes are in.
      pCaminante->m_uFlagsChusma |= ComporRadio::FL_CHUSMA_DUVE;
      pRadio->RecibeMensaje(MSG_ACTUASOBRE, reinterpret_cast<intptr_t>(pCaminante));
      pCaminante->m_uFlagsChusma &= ~ComporRadio::FL_CHUSMA_DUVE;
    }
    if (t == 30) lanza("HUID");
    if (t == 32) pRadio->RecibeMensaje(MSG_ACTUASOBRE, reinterpret_cast<intptr_t>(pComando));
    g_pJuego->TickMundo();
    if (t == 0) g_Explosivos.bCacheCajon = pCajon->m_pAnimador && pCajon->m_pAnimador->m_bCacheEstatico;
    int32_t nExplosiones = 0, nPisadas = 0;
    for (auto* n = g_pMundo->m_lExplosiones.Primero(); n; n = g_pMundo->m_lExplosiones.Siguiente(n))
      if (n->m_Elemento->m_pAutor == pBomba) ++nExplosiones;
    for (auto* n = g_pMundo->m_lBichos.m_Lista.Primero(); n; n = g_pMundo->m_lBichos.m_Lista.Siguiente(n))
      if (n->m_Elemento->m_eTipoInfoEspecial == INFO_ESPECIAL_PISADA &&
          static_cast<const TInfoPisada*>(n->m_Elemento->m_pInfoEspecial)->pDueno == pCaminante)
        ++nPisadas;
    const auto* pInfoBomba = static_cast<const TInfoExplosivo*>(pBomba->m_pInfoEspecial);
    o << t << " bomba " << (pInfoBomba ? pInfoBomba->uFlags : 0u) << " explosiones " << nExplosiones << " crateres "
      << pEscena->m_Huellas.GetNumHuellasBitmap() - iHuellasAntes << " luz " << int32_t(pLuz->m_bEncendido)
      << " vapor " << cVapor->m_iEstado << " cable " << int32_t(pCable->EstaElectrificado()) << " radio "
      << cRadio->m_iEtapa << " pisadas " << nPisadas << "\n";
    g_Explosivos.sumas.push_back(::SumaMundo(*g_pMundo));
  }
  g_Explosivos.traza = o.str();
}

// CONDUCTOR at the yard's machines, ordered by the hook as the interface would, step by step:
// either into the pond from its east shore towards (40 420) and out again onto the shore (bNada),
// or the jeep boarded by an order that asks to drive by keys, then thirty ticks of the forward key,
// after which the world stands and a presented frame shows him in the jeep (bFoto). Each tick
// keeps his place, physical state, running action, whether the jeep's behaviour drives by keys,
// the jeep's place and the world's checksum. With bSeleccionar his face panel is the interface's
// current one.
struct TVolanteVisto {
  bool bActivo = false;
  bool bNada = false;
  bool bAscensor = false;  // instead: into the lift ASCENSOR and up to its upper stop
  // Instead: into TANQUE_CABINA's cabin, its gunner's seat, one shot, out of the seat and the hatch.
  bool bArtillero = false;
  int32_t iEstadoArtillero = -1, iEstadoAsiento = -1, iEscenarioSentado = -1, iEscenarioFin = -1;
  int32_t nDisparosTanque = 0;
  float fGiroTorreta = 0;
  float fZMax = -1;
  int32_t iEstadoAscensor = -1;
  bool bSeleccionar = false;
  bool bFoto = false;
  std::string traza;
  std::vector<uint64_t> sumas;
  std::vector<int32_t> entregas;
  std::vector<int32_t> fisicos;  // his physical states, each once in the order they came
  bool bAbordo = false, bTeclas = false;
  TVector3 vJeepAntes{0, 0, 0}, vJeepFin{0, 0, 0};
  std::vector<TVector3> jeepTeclas;  // the jeep's place after each tick the forward key is held
  int iFrame = 0;
  std::string foto;
  bool (*fnAvanzaAntes)() = nullptr;
};
TVolanteVisto g_Volante;

enum TPasoVolante : int32_t { VO_NADA, VO_SALE, VO_MONTA, VO_TECLAS, VO_PASOS };

// Two frames after the viewer's background is ready, the presented frame around the jeep.
bool FrameVolante() {
  GVentanasVisor* gv = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  VentanaVisorMundo* v = gv ? gv->GetVisorActivo() : nullptr;
  GERenderEscena* r = v ? v->GetRender() : nullptr;
  IBicho* jeep = g_pMundo ? g_pMundo->GetBicho("JEEP", false) : nullptr;
  if (!r || !jeep || !g_Volante.foto.empty()) return false;
  if (!r->FondoListo()) g_Volante.iFrame = 0;
  if (++g_Volante.iFrame == 3) FotoAlrededor(jeep->m_Pos.vPos, g_Volante.foto);
  return false;
}

// Into the lift and up: each step ticks until the lift action waits inside, still.
template <class F>
void MiraAscensorConductor(CBicho* b, CComporUsuario* c, F tick) {
  TVolanteVisto& v = g_Volante;
  auto* a = static_cast<AUUsarAscensor*>(c->BuscaAUPorTipo(AUUsarAscensor::TIPO));
  IBicho* pAscensor = g_pMundo->GetBicho("ASCENSOR", false);
  if (!a || !pAscensor) return Falla("no lift action on CONDUCTOR, or no lift");
  TOrdenUsuario usa;
  usa.eVerbo = V_USA_ASCENSOR;
  usa.u.pBicho = pAscensor;
  TOrdenUsuario sube;
  sube.eVerbo = V_SUBE_ASCENSOR;
  // First east of the yard's gun, which stands between him and the lift.
  TOrdenUsuario ve;
  ve.eVerbo = V_VETE_A_PUNTO;
  ve.u.pos = {{470, 170, 0}, g_pMundo->GetMapaSectores(0)->GetSector2D(470, 170)};
  v.entregas.push_back(g_pJuego->DaOrden(b, &ve));
  for (int t = 0; t < 900 && (t < 2 || AliadoActuando(b)); ++t) tick(0);
  for (const TOrdenUsuario* o : {&usa, &sube}) {
    v.entregas.push_back(g_pJuego->DaOrden(b, o));
    for (int t = 0; t < 900; ++t) {
      tick(o == &usa ? 1 : 2);
      v.fZMax = std::max(v.fZMax, b->m_Pos.vPos.z);
      if (t > 1 && (a->m_uEstado == AUUsarAscensor::DENTRO_ASCENSOR_QUIETO || !a->EstaActiva())) break;
    }
  }
  v.iEstadoAscensor = a->m_uEstado;
}

// Into the tank's cabin and to its gunner's seat; seated, one shot at a point of the yard; then out
// of the seat and out by the hatch. Each step ticks until its action ends (the seat: until seated).
void MiraArtilleroConductor(CBicho* b, CComporUsuario* c) {
  TVolanteVisto& v = g_Volante;
  CBicho *pTanque = nullptr, *pAsiento = nullptr, *pEscotilla = nullptr;
  ComporInteriorVehiculo* t = ComporDe<ComporInteriorVehiculo>("TANQUE_CABINA", &pTanque);
  ComporAsientoArtillero* a = ComporDe<ComporAsientoArtillero>("ASIENTO_ARTILLERO_TANQUE", &pAsiento);
  ComporDe<ComporEscotilla>("ESCOTILLA_TANQUE", &pEscotilla);
  auto* au = static_cast<AUUsarAsientoArtillero*>(c->BuscaAUPorTipo(AUUsarAsientoArtillero::TIPO));
  CMapaSectores* mapa = g_pMundo->GetMapaSectores(0);
  if (!t || !a || !pEscotilla || !au || !mapa || !t->Torreta())
    return Falla("no tank cabin with its gunner's seat and hatch, or no gunner's seat action on CONDUCTOR");
  TOrdenUsuario monta, sienta, dispara, levanta, sal;
  monta.eVerbo = V_MONTA_INTERIOR_VEHICULO;
  monta.u.pBicho = pTanque;
  sienta.eVerbo = V_SIENTATE_EN_ARTILLERO;
  sienta.u.pBicho = pAsiento;
  // The step east of the tank, 8 high: no unit within 90.
  dispara.eVerbo = V_VEHICULO_DISPARA_POSICION;
  dispara.u.pos = {{500, 110, 8}, mapa->GetSector2D(500, 110)};
  levanta.eVerbo = V_SAL_DE_ASIENTO_ARTILLERO;
  levanta.u.pBicho = pAsiento;
  sal.eVerbo = V_SAL_POR_ESCOTILLA;
  sal.u.pBicho = pEscotilla;
  const CGestorAnimTanque* anim = t->Animacion();
  bool bDisparandoAntes = false;
  auto tick = [&](int32_t iPaso) {
    g_pJuego->TickMundo();
    const bool bDisparando = anim && anim->Disparando();
    if (bDisparando && !bDisparandoAntes) ++v.nDisparosTanque;
    bDisparandoAntes = bDisparando;
    char sz[200];
    std::snprintf(sz, sizeof sz, "%d (%.2f %.2f %.2f) esc %d fis %d au %d asiento %d torreta %.2f%s\n", iPaso,
                  double(b->m_Pos.vPos.x), double(b->m_Pos.vPos.y), double(b->m_Pos.vPos.z), b->m_iEscenario,
                  int(b->m_eEstadoFisico), TipoAccionActiva(b), a->GetEstado(),
                  GestorGiros::Grados(t->Torreta()->m_aAngulo), bDisparando ? " DISPARANDO" : "");
    v.traza += sz;
    v.sumas.push_back(::SumaMundo(*g_pMundo));
  };
  const TOrdenUsuario* pasos[] = {&monta, &sienta, &dispara, &levanta, &sal};
  for (int32_t iPaso = 0; iPaso < 5; ++iPaso) {
    v.entregas.push_back(g_pJuego->DaOrden(b, pasos[iPaso]));
    for (int t2 = 0; t2 < 600; ++t2) {
      tick(iPaso);
      if (iPaso == 1 && au->m_uEstado == AUUsarAsientoArtillero::ST_PREPARADO) break;
      if (iPaso == 2 && t2 > 2 && !anim->Disparando() && v.nDisparosTanque > 0) break;
      if ((iPaso == 0 || iPaso >= 3) && t2 > 1 && !AliadoActuando(b)) break;
    }
    if (iPaso == 1) {
      v.iEstadoArtillero = au->m_uEstado;
      v.iEstadoAsiento = a->GetEstado();
      v.iEscenarioSentado = b->m_iEscenario;
    }
  }
  v.fGiroTorreta = float(GestorGiros::Grados(t->Torreta()->m_aAngulo));
  v.iEscenarioFin = b->m_iEscenario;
}

void MiraVolante(CJuego& juego) {
  TVolanteVisto& v = g_Volante;
  auto* b = dynamic_cast<CBicho*>(g_pMundo->GetBicho("CONDUCTOR", false));
  CBicho* jeep = nullptr;
  CComporWillis* w = ComporDe<CComporWillis>("JEEP", &jeep);
  auto* c = b ? dynamic_cast<CComporUsuario*>(b->m_pComportamiento) : nullptr;
  auto* a = c ? static_cast<AUUsarVehiculo*>(c->BuscaAUPorTipo(AUUsarVehiculo::TIPO)) : nullptr;
  CMapaSectores* mapa = g_pMundo->GetMapaSectores(0);
  if (!b || !w || !a || !mapa || !g_pJuego) return Falla("no CONDUCTOR with his vehicle action, jeep or yard map");
  if (v.bSeleccionar)
    if (auto* s = dynamic_cast<CSupraInterfaz*>(juego.GetSupraInterfaz())) s->SeleccionaAliado(b);
  auto pos = [&](float x, float y) { return TDescriptorPos{{x, y, 0}, mapa->GetSector2D(x, y)}; };
  TOrdenUsuario ordenes[VO_PASOS];
  ordenes[VO_NADA].eVerbo = V_NADA_A_PUNTO;
  ordenes[VO_NADA].u.pos = pos(40, 420);
  ordenes[VO_SALE].eVerbo = V_SAL_DEL_AGUA_EN_PUNTO;
  ordenes[VO_SALE].u.pos = pos(110, 420);
  ordenes[VO_MONTA].eVerbo = V_MONTA_VEHICULO;
  ordenes[VO_MONTA].u.bichoValor.pBicho = jeep;
  ordenes[VO_MONTA].u.bichoValor.iValor = 1;
  ordenes[VO_TECLAS].eVerbo = V_CONDUCE_SEGUN_TECLADO;
  ordenes[VO_TECLAS].u.aBytes[2] = 1;  // forward
  auto tick = [&](int32_t iPaso) {
    g_pJuego->TickMundo();
    if (v.fisicos.empty() || v.fisicos.back() != b->m_eEstadoFisico) v.fisicos.push_back(b->m_eEstadoFisico);
    char sz[200];
    std::snprintf(sz, sizeof sz, "%d (%.2f %.2f %.2f) fis %d au %d teclas %d JEEP (%.2f %.2f) %u\n", iPaso,
                  double(b->m_Pos.vPos.x), double(b->m_Pos.vPos.y), double(b->m_Pos.vPos.z), int(b->m_eEstadoFisico),
                  TipoAccionActiva(b), w->ControlTeclas() ? 1 : 0, double(jeep->m_Pos.vPos.x),
                  double(jeep->m_Pos.vPos.y), jeep->m_aAngulo >> 24);
    v.traza += sz;
    v.sumas.push_back(::SumaMundo(*g_pMundo));
  };
  g_pJuego->TickMundo();
  if (v.bAscensor) return MiraAscensorConductor(b, c, tick);
  if (v.bArtillero) return MiraArtilleroConductor(b, c);
  for (int32_t iPaso = v.bNada ? VO_NADA : VO_MONTA; iPaso < (v.bNada ? VO_MONTA : VO_TECLAS); ++iPaso) {
    v.entregas.push_back(g_pJuego->DaOrden(b, &ordenes[iPaso]));
    for (int t = 0; t < 900; ++t) {
      tick(iPaso);
      if (iPaso == VO_MONTA ? a->m_uEstado != AUUsarVehiculo::YENDO_A_MONTAR : !AliadoActuando(b)) break;
    }
  }
  if (v.bNada) return;
  v.bAbordo = a->m_uEstado == AUUsarVehiculo::A_BORDO;
  v.bTeclas = w->ControlTeclas();
  v.vJeepAntes = jeep->m_Pos.vPos;
  // Thirty ticks take it north across the south yard, short of the hollow under the bridge.
  for (int t = 0; t < 30; ++t) {
    g_pJuego->DaOrden(b, &ordenes[VO_TECLAS]);
    tick(VO_TECLAS);
    v.jeepTeclas.push_back(jeep->m_Pos.vPos);
  }
  v.vJeepFin = jeep->m_Pos.vPos;
  if (!v.bFoto) return;
  // The view on the jeep, and the world stands while the frames are presented.
  if (GVentanasVisor* gv = g_pJuego->GetGVentanasVisor()) gv->SetVistaActivo(jeep->m_Pos.vPos, 0, 0.0f, 45.0f);
  v.fnAvanzaAntes = g_ServiciosMision.fnPuedeAvanzarMundo;
  g_Visto.fnAvanzaAntes = v.fnAvanzaAntes;
  g_Visto.bGanchoAvance = true;
  g_ServiciosMision.fnPuedeAvanzarMundo = FrameVolante;
}

// The animals (see MiraAnimales): a line a tick of the shark, the guard dog, its food and its
// victim, and the world's checksum each tick.
struct TAnimalesVistos {
  bool bActivo = false;
  int32_t iTicks = 0;
  int32_t iTickBlanco = 0;  // the tick BLANCO_PERRO is shown to the dog
  int32_t iTickPeces = 0;   // the tick COMANDO calls the shoal with fish food
  std::string traza;
  std::vector<uint64_t> sumas;
};
TAnimalesVistos g_Animales;

// The pond's shark swims its round and the shoal its own until COMANDO calls it with fish food;
// the animal room's guard dog runs its round, eats the food it sees ahead, sleeps drugged, takes
// up its round again and, once BLANCO_PERRO enters the visible list, chases and bites him; bitten,
// he leaves the visible list.
void MiraAnimales() {
  CBicho* pBanco = Unidad("BANCO_PECES");
  CBicho* pComando = Unidad("COMANDO");
  auto* cBanco = pBanco ? dynamic_cast<ComporBancoPeces*>(pBanco->m_pComportamiento) : nullptr;
  CBicho* pTiburon = Unidad("TIBURON");
  CBicho* pPerro = Unidad("DOBERMAN");
  CBicho* pComida = Unidad("COMIDA_PERRO");
  CBicho* pBlanco = Unidad("BLANCO_PERRO");
  auto* cTiburon = pTiburon ? dynamic_cast<ComporTiburon*>(pTiburon->m_pComportamiento) : nullptr;
  auto* cPerro = pPerro ? dynamic_cast<ComporDoberman*>(pPerro->m_pComportamiento) : nullptr;
  auto* cComida = pComida ? dynamic_cast<ComporComidaPerro*>(pComida->m_pComportamiento) : nullptr;
  if (!cTiburon || !cPerro || !cComida || !pBlanco || !cBanco || !pComando) return Falla("no animals");
  std::ostringstream o;
  o << std::fixed << std::setprecision(2);
  const int32_t iVidaBlanco = pBlanco->m_iVida;
  bool bBlancoVisible = false;
  for (int32_t t = 0; t < g_Animales.iTicks; ++t) {
    if (t == g_Animales.iTickBlanco) g_pMundo->MeteBichoEnListas(pBlanco, FL_LISTA_VISI), bBlancoVisible = true;
    if (t == g_Animales.iTickPeces) pBanco->RecibeMensaje(MSG_PECES_VENID_A_COMER, reinterpret_cast<intptr_t>(pComando));
    g_pJuego->TickMundo();
    // Bitten, he is out of the dog's sight again: the dog, back on its round, does not chase him anew.
    if (bBlancoVisible && pBlanco->m_iVida < iVidaBlanco)
      g_pMundo->SacaBichoDeListas(pBlanco, FL_LISTA_VISI), bBlancoVisible = false;
    const TVector3& vt = pTiburon->m_Pos.vPos;
    const TVector3& vp = pPerro->m_Pos.vPos;
    o << t << " tiburon " << vt.x << " " << vt.y << " escala " << cTiburon->GetEscala() << " perro "
      << cPerro->GetEstado() << " " << vp.x << " " << vp.y << " bocados " << cComida->m_Info.iBocados << " blanco "
      << pBlanco->m_iVida << " peces " << pBanco->m_Pos.vPos.x << " " << pBanco->m_Pos.vPos.y << " tramo "
      << cBanco->GetTramoActual() << " estado " << cBanco->GetEstado() << " remolino " << cBanco->GetTiempoComiendo()
      << "\n";
    g_Animales.sumas.push_back(::SumaMundo(*g_pMundo));
  }
  g_Animales.traza = o.str();
}

// The child of the allies' room (see MiraNino): a line a tick of its state and place and of the
// bomb the case moves beside it and arms; the world's checksum each tick; a quick save and load
// once it flees, with its saved record before and after.
struct TNinoVisto {
  bool bActivo = false;
  int32_t iTicks = 0;
  int32_t iTickBomba = 0;
  bool bCarga = false;  // quick save and load on the first tick of its flight
  std::string traza;
  std::vector<uint64_t> sumas;
  bool bSumaIgual = false;
  std::vector<uint8_t> registroAntes, registroDespues;
};
TNinoVisto g_Nino;

struct StreamRegistro final : CStreamGrabacarga {
  int32_t Lee(void*, int32_t) override { return 1; }
  int32_t Escribe(const void* p, int32_t n) override {
    const auto* b = static_cast<const uint8_t*>(p);
    datos.insert(datos.end(), b, b + n);
    return 0;
  }
  size_t DameRestantes() const override { return 0; }
  std::vector<uint8_t> datos;
};

std::vector<uint8_t> RegistroDe(CComportamiento& c) {
  StreamRegistro s;
  if (c.grabacarga(true, &s) != 0) return {};
  return s.datos;
}

// NINO_CUARTEL plays beside the missionary; on tick iTickBomba the explosives room's bomb is put
// 30 east of it and armed, which sends it fleeing; ten ticks later the bomb is disarmed.
void MiraNino() {
  const auto Nino = [] {
    CBicho* p = Unidad("NINO_CUARTEL");
    return p ? dynamic_cast<CComporNino*>(p->m_pComportamiento) : nullptr;
  };
  CComporNino* c = Nino();
  CBicho* pBomba = Unidad("BOMBA_CUARTEL");
  if (!c || !pBomba) return Falla("no child or bomb in the barracks");
  std::ostringstream o;
  o << std::fixed << std::setprecision(2);
  for (int32_t t = 0; t < g_Nino.iTicks; ++t) {
    if (t == g_Nino.iTickBomba) {
      CBicho* pNino = c->GetBicho();
      const TVector3 v{pNino->m_Pos.vPos.x + 30.0f, pNino->m_Pos.vPos.y, pNino->m_Pos.vPos.z};
      const CMapaSectores* pMapa = g_pMundo->GetMapaSectores(pNino->m_iEscenario);
      pBomba->Teleporta(v, 0, pNino->m_iEscenario, pMapa ? pMapa->GetSector2D(v.x, v.y) : nullptr);
      pBomba->RecibeMensaje(MSG_ACTIVA_EXPLOSIVO, 0);
    }
    // Disarmed once the child runs: its blast would reach the room's allies.
    if (t == g_Nino.iTickBomba + 10) pBomba->RecibeMensaje(MSG_DESACTIVA_EXPLOSIVO, 0);
    const int32_t iAntes = c->GetEstado();
    g_pJuego->TickMundo();
    if (g_Nino.bCarga && iAntes != CComporNino::ST_HUYENDO_DE_ZONA_PELIGROSA &&
        c->GetEstado() == CComporNino::ST_HUYENDO_DE_ZONA_PELIGROSA) {
      g_Nino.registroAntes = RegistroDe(*c);
      const uint64_t uAntes = ::SumaMundo(*g_pMundo);
      if (const std::string f = GrabaYCargaRapida(); !f.empty()) return Falla("quick " + f);
      g_Nino.bSumaIgual = ::SumaMundo(*g_pMundo) == uAntes;
      c = Nino();
      pBomba = Unidad("BOMBA_CUARTEL");
      if (!c || !pBomba) return Falla("no child or bomb after the load");
      g_Nino.registroDespues = RegistroDe(*c);
    }
    const TVector3& v = c->GetBicho()->m_Pos.vPos;
    const auto* pInfo = static_cast<const TInfoExplosivo*>(pBomba->m_pInfoEspecial);
    o << t << " nino " << c->GetEstado() << " " << v.x << " " << v.y << " centro " << c->GetTipoCentro()
      << " bomba " << (pInfo ? pInfo->uFlags : 0u) << "\n";
    g_Nino.sumas.push_back(::SumaMundo(*g_pMundo));
  }
  g_Nino.traza = o.str();
}

// The allies' room with two remote bombs placed for the run (see MiraBombasAliados).
struct TBombasAliadosVistas {
  bool bActivo = false;
  bool bCursorMisionero = false, bCursorPreso = true;  // COMANDO may lay his bomb there
  uint32_t uBombaPreso = 0, uBombaNino = 0;             // the bombs' flag words after their first tick
};
TBombasAliadosVistas g_BombasAliados;

// A remote bomb (no delay) of the allies' room, 36 east of a unit (within its radius of 40, out of
// the first tick's blast, which reaches 20 beyond the unit's cylinder of 12), armed, in the world's
// lists.
CBicho* BombaJunto(const char* szToken, const CBicho& b) {
  const TVector3& v = b.m_Pos.vPos;
  char sz[640];
  std::snprintf(sz, sizeof sz,
                "[ .TOKEN %s .POS [ .ESC CUARTEL .XYZ ( %.1f %.1f 0 ) ] .ANGULO 0 .BANDO NEUTRAL "
                ".VOLCOLISION ( Cilindro [ .ALTURA 9 .RADIO 6 ] ) .ZONASELECCION ( Cilindro [ .RADIO 6 .ALTURA 9 ] ) "
                ".ANIMADOR ( AnimadorSimple [ .ANIM BOMBA.ANI .VOL ( Cilindro [ .RADIO 6 .ALTURA 9 ] ) ] ) "
                ".COMPORTAMIENTO ( ComporBomba [ .RADIOINI 10 .RADIOFIN 40 .ALTURA 40 .VELEXPANSION 5 .DURACION 10 "
                ".NUM_BRAZOS 8 .NUM_TROZOS 6 .TIPO_EFECTO NORMAL .TROZOS Escombro ] ) ]",
                szToken, double(v.x + 36.0f), double(v.y));
  CBicho* pBomba = CreaBichoDeTexto(szToken, sz, "la bomba de prueba");
  if (!pBomba) return nullptr;
  g_pMundo->MeteBichoEnListas(pBomba, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC | FL_LISTA_EJEC);
  pBomba->RecibeMensaje(MSG_ACTIVA_EXPLOSIVO, 0);
  return pBomba;
}

// COMANDO put in the allies' room: the bomb cursor of his time bomb at a point 25 east of
// MISIONERO and of PRESO_CUARTEL; then a remote bomb 36 east of PRESO_CUARTEL and one 36 east of
// NINO_CUARTEL, armed together, and their state after one tick. The blast is not followed further:
// it would reach the whole room.
void MiraBombasAliados() {
  CBicho* c = Unidad("COMANDO");
  CBicho* pPreso = Unidad("PRESO_CUARTEL");
  CBicho* pNino = Unidad("NINO_CUARTEL");
  CBicho* pMisionero = Unidad("MISIONERO");
  if (!c || !pPreso || !pNino || !pMisionero) return Falla("no COMANDO or allies' room units");
  CMapaSectores* m = g_pMundo->GetMapaSectores(pPreso->m_iEscenario);
  const auto Lleva = [&](float x, float y) {
    if (CSector* s = m ? m->GetSector2D(x, y) : nullptr) c->Teleporta({x, y, 0}, c->m_aAngulo, pPreso->m_iEscenario, s);
  };
  CCursorExplosivoSimple cursor;
  cursor.Init(2);  // the time bomb COMANDO carries
  const auto Puede = [&](const CBicho& b) {
    const TVector3 v{b.m_Pos.vPos.x + 25.0f, b.m_Pos.vPos.y, 0};
    return cursor.PuedeColocar(c, v, m ? m->GetSector2D(v.x, v.y) : nullptr);
  };
  // The missionary walks his own room's script with a child beside him: he is brought into the
  // allies' room for the run, where no child of his stands.
  if (CSector* s = m ? m->GetSector2D(7880, 230) : nullptr)
    pMisionero->Teleporta({7880, 230, 0}, pMisionero->m_aAngulo, pPreso->m_iEscenario, s);
  Lleva(7700, 150);
  g_BombasAliados.bCursorMisionero = Puede(*pMisionero);
  g_BombasAliados.bCursorPreso = Puede(*pPreso);
  CBicho* pBombaPreso = BombaJunto("BOMBA_PRESO", *pPreso);
  CBicho* pBombaNino = BombaJunto("BOMBA_NINO", *pNino);
  if (!pBombaPreso || !pBombaNino) return Falla("the run's bombs were not made");
  g_pJuego->TickMundo();
  for (auto [pBomba, pFlags] : {std::pair{pBombaPreso, &g_BombasAliados.uBombaPreso}, {pBombaNino, &g_BombasAliados.uBombaNino}})
    if (const auto* pInfo = static_cast<const TInfoExplosivo*>(pBomba->m_pInfoEspecial)) *pFlags = pInfo->uFlags;
  g_pMundo->DestruyeExplosiones();
}

// The guard room (see MiraGuardia): a line a tick of the smoker's and the sleeper's reactions,
// places and senses.
struct TGuardiaVista {
  bool bActivo = false;
  std::string traza;
  std::vector<int32_t> subsTabaco;   // the smoker's tobacco sub-states, each once in the order seen
  bool bDormidoMientras = true;      // the sleeper slept, blind and in his bed, while the smoker smoked
  bool bTabacoEnMacuto = false;      // the packet ended in the smoker's pockets
  bool bVueltaTrasTabaco = false;    // the smoker left the tobacco reaction of his own
  int32_t iTickDespierta = -1;       // ticks after the noise when the sleeper woke
  bool bFueraDeCama = false, bVistaDespierto = false;
  int32_t iSubMaxDormilon = 0;       // the farthest sleeper sub-state after the noise
  bool bDormidoAlFinal = false;      // back in his bed and blind when the trace ends
};
TGuardiaVista g_Guardia;

// The sleeper lies asleep in his sleeping reaction.
bool Durmiendo(const CAlemanScript& a) {
  const TEstadosAleman& e = a.Estados();
  return e.eGlobal == STG_INDEPENDIENTE && e.eIndep == STI_ALEMAN_DORMILON_DURMIENDO &&
         e.eSubIndep == SSTI_ADD_DURMIENDO;
}

// The smoker walks to the packet lying ahead of him, looks at it, takes it and smokes (at most 3000
// ticks); then a shot of COMANDO's sounds in the room's middle and the sleeper, 130 away, wakes,
// gets out of his bed and sets out for it; the shot's own reaction, which seeks the shooter far
// away in the house, gives up, and his default state takes him back to his bed (600 ticks).
void MiraGuardia() {
  CBicho* pDormilon = Unidad("DORMILON");
  CBicho* pFumador = Unidad("FUMADOR");
  CBicho* pTabaco = Unidad("TABACO_GUARDIA");
  auto* aDormilon = pDormilon ? dynamic_cast<CAlemanScript*>(pDormilon->m_pComportamiento) : nullptr;
  auto* aFumador = pFumador ? dynamic_cast<CAlemanScript*>(pFumador->m_pComportamiento) : nullptr;
  if (!aDormilon || !aFumador || !pTabaco || !pDormilon->m_pVista) return Falla("no sleeper, smoker or packet in the guard room");
  TGuardiaVista& v = g_Guardia;
  std::ostringstream o;
  auto linea = [&](int32_t iFase, int32_t t) {
    char sz[240];
    std::snprintf(sz, sizeof sz, "%d %d | %s (%.1f %.1f) %d | %s (%.1f %.1f) vista %d cama %d\n", iFase, t,
                  ReaccionDe(*aFumador).c_str(), double(pFumador->m_Pos.vPos.x), double(pFumador->m_Pos.vPos.y),
                  pTabaco->m_pContenidoEn == pFumador ? 1 : 0, ReaccionDe(*aDormilon).c_str(),
                  double(pDormilon->m_Pos.vPos.x), double(pDormilon->m_Pos.vPos.y),
                  pDormilon->m_pVista->EstaActiva() ? 1 : 0, pDormilon->m_pHabitaculoDentro ? 1 : 0);
    o << sz;
  };
  bool bEnTabaco = false;
  for (int32_t t = 0; t < 3000 && !v.bVueltaTrasTabaco; ++t) {
    g_pJuego->TickMundo();
    const TEstadosAleman& e = aFumador->Estados();
    const bool bAhora = e.eGlobal == STG_INDEPENDIENTE && e.eIndep == STI_ATENDIENDO_TABACO;
    if (bAhora && (v.subsTabaco.empty() || v.subsTabaco.back() != e.eSubIndep)) v.subsTabaco.push_back(e.eSubIndep);
    v.bVueltaTrasTabaco = bEnTabaco && !bAhora;
    bEnTabaco = bAhora;
    v.bDormidoMientras &= Durmiendo(*aDormilon) && !pDormilon->m_pVista->EstaActiva() && pDormilon->m_pHabitaculoDentro;
    linea(0, t);
  }
  v.bTabacoEnMacuto = pTabaco->m_pContenidoEn == pFumador;
  const CMapaSectores* mapa = g_pMundo->GetMapaSectores(pDormilon->m_iEscenario);
  const TVector3 vRuido{11300, 200, 0};
  // A comrade's shot is heard only while he fights: the shot is COMANDO's.
  CBicho* pTirador = Unidad("COMANDO");
  if (!pTirador) return Falla("no COMANDO");
  if (!EmiteSonidoLogico(CodigoSonidoLogico("DISP"), vRuido, mapa->GetSector2D(vRuido.x, vRuido.y), pTirador))
    return Falla("the shot made no event");
  for (int32_t t = 0; t < 600; ++t) {
    g_pJuego->TickMundo();
    if (v.iTickDespierta < 0 && !Durmiendo(*aDormilon)) v.iTickDespierta = t;
    const TEstadosAleman& e = aDormilon->Estados();
    if (e.eGlobal == STG_INDEPENDIENTE && e.eIndep == STI_ALEMAN_DORMILON_DURMIENDO)
      v.iSubMaxDormilon = std::max(v.iSubMaxDormilon, e.eSubIndep);
    if (v.iTickDespierta >= 0 && !pDormilon->m_pHabitaculoDentro) {
      v.bFueraDeCama = true;
      v.bVistaDespierto |= pDormilon->m_pVista->EstaActiva();
    }
    linea(1, t);
  }
  v.bDormidoAlFinal = Durmiendo(*aDormilon) && !pDormilon->m_pVista->EstaActiva() && pDormilon->m_pHabitaculoDentro;
  v.traza = o.str();
}

// The guard room's decoy (see MiraSenueloDormilon): a line a tick of the sleeper's reaction, place,
// sight and bed and of the decoy's marks.
struct TSenueloDormilonVista {
  bool bActivo = false;
  std::string traza;
  int32_t iTickDespierta = -1;    // ticks after the first lighting when he woke
  bool bAtendido = false;         // he went to the decoy in his decoy reaction
  bool bDeVueltaEnCama = false;   // asleep in his bed again before the second lighting
  bool bDormidoSegunda = true;    // asleep in his bed, blind, all through the second lighting
};
TSenueloDormilonVista g_SenueloDormilon;

// The decoy room's SENUELO_CUARTEL, moved beside DORMILON's bed, is lit: he wakes, gets up, walks
// to it in his decoy reaction, and back in his default state lies down in his bed again (at most
// 3000 ticks); the decoy is put out and lit again at the same spot, and he sleeps on (600 ticks).
void MiraSenueloDormilon() {
  CBicho* pDormilon = Unidad("DORMILON");
  CBicho* pSenuelo = Unidad("SENUELO_CUARTEL");
  auto* a = pDormilon ? dynamic_cast<CAlemanScript*>(pDormilon->m_pComportamiento) : nullptr;
  auto* c = pSenuelo ? dynamic_cast<ComporSenuelo*>(pSenuelo->m_pComportamiento) : nullptr;
  if (!a || !c || !pDormilon->m_pVista) return Falla("no sleeper in the guard room or no decoy");
  TSenueloDormilonVista& v = g_SenueloDormilon;
  const TVector3 vLugar{11380, 220, 0};
  pSenuelo->Teleporta(vLugar, 0, pSenuelo->m_iEscenario,
                      g_pMundo->GetMapaSectores(pSenuelo->m_iEscenario)->GetSector2D(vLugar.x, vLugar.y));
  std::ostringstream o;
  const auto enCama = [&] {
    return Durmiendo(*a) && !pDormilon->m_pVista->EstaActiva() && pDormilon->m_pHabitaculoDentro != nullptr;
  };
  const auto linea = [&](int32_t iRonda, int32_t t) {
    char sz[200];
    std::snprintf(sz, sizeof sz, "%d %d | %s (%.1f %.1f) vista %d cama %d | senuelo %d %d\n", iRonda, t,
                  ReaccionDe(*a).c_str(), double(pDormilon->m_Pos.vPos.x), double(pDormilon->m_Pos.vPos.y),
                  pDormilon->m_pVista->EstaActiva() ? 1 : 0, pDormilon->m_pHabitaculoDentro ? 1 : 0,
                  int(c->m_abyEstado[0]), int(c->m_abyEstado[1]));
    o << sz;
  };
  pSenuelo->RecibeMensaje(MSG_ENCIENDE_SENUELO, 0);
  for (int32_t t = 0; t < 3000 && !v.bDeVueltaEnCama; ++t) {
    g_pJuego->TickMundo();
    if (v.iTickDespierta < 0 && !Durmiendo(*a)) v.iTickDespierta = t;
    v.bAtendido |= a->Estados().eGlobal == STG_INDEPENDIENTE && a->Estados().eIndep == STI_ATENDIENDO_SENUELO;
    v.bDeVueltaEnCama = v.bAtendido && enCama();
    linea(0, t);
  }
  pSenuelo->RecibeMensaje(MSG_APAGA_SENUELO, 0);
  pSenuelo->RecibeMensaje(MSG_ENCIENDE_SENUELO, 0);
  for (int32_t t = 0; t < 600; ++t) {
    g_pJuego->TickMundo();
    v.bDormidoSegunda &= enCama();
    linea(1, t);
  }
  pSenuelo->RecibeMensaje(MSG_APAGA_SENUELO, 0);
  v.traza = o.str();
}

// The decoy room (see MiraSenuelos): a line a tick of the soldier's reaction and place and of the
// decoy's state, and each round's sub-states.
struct TSenuelosVista {
  bool bActivo = false;
  std::string traza;
  std::vector<std::vector<int32_t>> rondas;  // each round's decoy sub-states, each once in the order seen
  std::vector<int32_t> veces;                // the decoys attended after each round
  std::vector<bool> vueltas;                 // each round ended with the soldier back at his post
  bool bRotoAntes = false;                   // broken before the third round
  bool bRoto = false;                        // broken when the trace ends
};
TSenuelosVista g_Senuelos;

bool EnSuPuesto(const CAlemanScript& a) {
  return a.Estados().eGlobal == STG_PATRULLANDO && a.Estados().ePatrulla == STP_EN_PUNTO_PATRULLA;
}

// The unit is in the soldier's seen list this tick.
bool LoVe(const CBicho& soldado, const CBicho* p) {
  for (int32_t i = 0; soldado.m_pVista && i < soldado.m_pVista->GetNumBichosVistos(); ++i)
    if (soldado.m_pVista->GetBichoVisto(i) == p) return true;
  return false;
}

// The decoy is lit three times, each time at another place ahead of the soldier: he turns to it,
// walks past it, stares, searches round it and goes back to his post; the third time he kicks it
// to pieces. A round lasts until he is back at his post (at most 1500 ticks); the decoy is put out
// between rounds.
void MiraSenuelos() {
  CBicho* pSoldado = Unidad("ALEMAN_SENUELO");
  CBicho* pSenuelo = Unidad("SENUELO_CUARTEL");
  auto* a = pSoldado ? dynamic_cast<CAlemanScript*>(pSoldado->m_pComportamiento) : nullptr;
  auto* c = pSenuelo ? dynamic_cast<ComporSenuelo*>(pSenuelo->m_pComportamiento) : nullptr;
  if (!a || !c) return Falla("no soldier or decoy in the decoy room");
  TSenuelosVista& v = g_Senuelos;
  std::ostringstream o;
  const CMapaSectores* mapa = g_pMundo->GetMapaSectores(pSoldado->m_iEscenario);
  const TVector3 lugares[] = {{12540, 150, 0}, {12520, 230, 0}, {12560, 70, 0}};
  for (int32_t iRonda = 0; iRonda < 3; ++iRonda) {
    if (iRonda == 2) v.bRotoAntes = c->m_abyEstado[0] != 0;
    const TVector3& l = lugares[iRonda];
    pSenuelo->Teleporta(l, 0, pSenuelo->m_iEscenario, mapa->GetSector2D(l.x, l.y));
    pSenuelo->RecibeMensaje(MSG_ENCIENDE_SENUELO, 0);
    std::vector<int32_t> subs;
    bool bEnReaccion = false, bVuelto = false;
    for (int32_t t = 0; t < 1500 && !bVuelto; ++t) {
      g_pJuego->TickMundo();
      const TEstadosAleman& e = a->Estados();
      const bool bAhora = e.eGlobal == STG_INDEPENDIENTE && e.eIndep == STI_ATENDIENDO_SENUELO;
      if (bAhora && (subs.empty() || subs.back() != e.eSubIndep)) subs.push_back(e.eSubIndep);
      bEnReaccion |= bAhora;
      bVuelto = bEnReaccion && EnSuPuesto(*a);
      char sz[200];
      std::snprintf(sz, sizeof sz, "%d %d | %s (%.1f %.1f) | senuelo %d %d\n", iRonda, t, ReaccionDe(*a).c_str(),
                    double(pSoldado->m_Pos.vPos.x), double(pSoldado->m_Pos.vPos.y), int(c->m_abyEstado[0]),
                    int(c->m_abyEstado[1]));
      o << sz;
    }
    pSenuelo->RecibeMensaje(MSG_APAGA_SENUELO, 0);
    v.rondas.push_back(subs);
    v.veces.push_back(a->SenueloAtendido().iVeces);
    v.vueltas.push_back(bVuelto);
  }
  v.bRoto = c->m_abyEstado[0] != 0;
  v.traza = o.str();
}

// The dog room (see MiraPerro): a line a tick of the soldier's reaction and of the dog's state
// and place.
struct TPerroVista {
  bool bActivo = false;
  std::string traza;
  bool bQuietoAntes = true;     // in no reaction, the dog behind him, before the call
  int32_t iTickVisto = -1;      // ticks after the call when he began to watch the dog
  int32_t iTicksMirando = 0;    // ticks he watched it
  bool bVistoMientras = true;   // the dog stood in his sight each tick he began or went on watching
  bool bVueltaAlPuesto = false; // back at his post once the dog went back to its kennel
  std::vector<int32_t> estadosPerro;  // the dog's states after the call, each once in the order seen
};
TPerroVista g_Perro;

// The dog keeps by its kennel behind the wall at the soldier's back for 200 ticks; then it is
// called to its bowl ahead of him: it comes out, waits by the bowl and goes back. He watches it
// while it stays in his sight and goes back to his post's state once it has gone behind the wall
// (at most 1500 ticks).
void MiraPerro() {
  CBicho* pSoldado = Unidad("ALEMAN_PERRERA");
  CBicho* pPerro = Unidad("BROSKO");
  CBicho* pCuenco = Unidad("CUENCO_PERRO");
  auto* a = pSoldado ? dynamic_cast<CAlemanScript*>(pSoldado->m_pComportamiento) : nullptr;
  auto* c = pPerro ? dynamic_cast<ComporBrosko*>(pPerro->m_pComportamiento) : nullptr;
  if (!a || !c || !pCuenco || !pSoldado->m_pVista) return Falla("no soldier, dog or bowl in the dog room");
  TPerroVista& v = g_Perro;
  std::ostringstream o;
  auto linea = [&](int32_t iFase, int32_t t) {
    char sz[200];
    std::snprintf(sz, sizeof sz, "%d %d | %s (%.1f %.1f) | perro %d (%.1f %.1f)\n", iFase, t, ReaccionDe(*a).c_str(),
                  double(pSoldado->m_Pos.vPos.x), double(pSoldado->m_Pos.vPos.y), c->GetEstado(),
                  double(pPerro->m_Pos.vPos.x), double(pPerro->m_Pos.vPos.y));
    o << sz;
  };
  auto mirando = [&] {
    const TEstadosAleman& e = a->Estados();
    return e.eGlobal == STG_INDEPENDIENTE && e.eIndep == STI_ATENDIENDO_PERRO;
  };
  for (int32_t t = 0; t < 200; ++t) {
    g_pJuego->TickMundo();
    v.bQuietoAntes &= a->Estados().eGlobal != STG_INDEPENDIENTE;
    linea(0, t);
  }
  pPerro->RecibeMensaje(MSG_TE_SILBO, reinterpret_cast<intptr_t>(pCuenco));
  bool bAntes = false;
  for (int32_t t = 0; t < 1500 && !v.bVueltaAlPuesto; ++t) {
    g_pJuego->TickMundo();
    if (v.estadosPerro.empty() || v.estadosPerro.back() != c->GetEstado()) v.estadosPerro.push_back(c->GetEstado());
    const bool bAhora = mirando();
    if (bAhora && v.iTickVisto < 0) v.iTickVisto = t;
    if (bAhora) {
      ++v.iTicksMirando;
      if (!bAntes) v.bVistoMientras &= LoVe(*pSoldado, pPerro);
    }
    v.bVueltaAlPuesto = v.iTickVisto >= 0 && !bAhora && EnSuPuesto(*a);
    bAntes = bAhora;
    linea(1, t);
  }
  v.traza = o.str();
}

// The truck room (see MiraCochera): a line a tick of the soldier's reaction, walk-round step and
// place, and the corners he looked out from and walked past.
struct TCocheraVista {
  bool bActivo = false;
  std::string traza;
  bool bQuietoAntes = true;         // in no reaction while the truck stood unmarked
  std::vector<int32_t> subs;        // the empty-vehicle sub-states, each once in the order seen
  std::vector<int32_t> miradas;     // the corners he looked out from, in turn (relative to the first)
  std::vector<int32_t> ticksMirada; // the ticks he stood looking out from each
  std::vector<int32_t> pasadas;     // the corners he walked past without stopping
  bool bVueltaAlPuesto = false;
};
TCocheraVista g_Cochera;

// The truck stands unmarked for 50 ticks; then the soldier takes it for his target and it shows as
// the squad's empty vehicle, as a truck its driver left under fire does: he holsters, walks to it,
// searches it and walks round it from the corner nearest him, looking out from that corner and the
// one after next for 40 ticks each and walking past the one between; then he goes back to his
// post (at most 2000 ticks).
void MiraCochera() {
  CBicho* pSoldado = Unidad("ALEMAN_COCHERA");
  CBicho* pCamion = Unidad("CAMION_COCHERA");
  auto* a = pSoldado ? dynamic_cast<CAlemanScript*>(pSoldado->m_pComportamiento) : nullptr;
  if (!a || !pCamion || !pCamion->m_pHabitaculo || !pSoldado->m_pVista)
    return Falla("no soldier or truck in the truck room");
  TCocheraVista& v = g_Cochera;
  std::ostringstream o;
  auto linea = [&](int32_t iFase, int32_t t) {
    const TRodeoVehiculo& r = a->Rodeo();
    char sz[200];
    std::snprintf(sz, sizeof sz, "%d %d | %s esquina %d paso %d (%.1f %.1f) | camion %x %d\n", iFase, t,
                  ReaccionDe(*a).c_str(), r.iEsquina, r.iPaso, double(pSoldado->m_Pos.vPos.x),
                  double(pSoldado->m_Pos.vPos.y), pCamion->m_uFlagsVisibilidad[0], LoVe(*pSoldado, pCamion) ? 1 : 0);
    o << sz;
  };
  for (int32_t t = 0; t < 50; ++t) {
    g_pJuego->TickMundo();
    v.bQuietoAntes &= a->Estados().eGlobal != STG_INDEPENDIENTE;
    linea(0, t);
  }
  // He takes the truck for his target, as he does one he sees manned; left empty, it shows as the
  // squad's empty vehicle to whoever targets it.
  TTarget camion;
  camion.SetBicho(pCamion);
  a->AtiendeEnemigo(camion);
  pCamion->m_pHabitaculo->SetPermiteEntrar(true);
  bool bEnReaccion = false;
  int32_t iPrimera = -1, iPasoAntes = -1, iEsquinaAntes = -1;
  for (int32_t t = 0; t < 2000 && !v.bVueltaAlPuesto; ++t) {
    g_pJuego->TickMundo();
    const TEstadosAleman& e = a->Estados();
    const bool bAhora = e.eGlobal == STG_INDEPENDIENTE && e.eIndep == STI_ATENDIENDO_HAB_VACIO;
    if (bAhora && (v.subs.empty() || v.subs.back() != e.eSubIndep)) v.subs.push_back(e.eSubIndep);
    const TRodeoVehiculo& r = a->Rodeo();
    if (bAhora && e.eSubIndep == SSTI_AHV_MIRANDO_ALREDEDOR_HAB) {
      const int32_t n = int32_t(r.lEsquinas.size());
      if (iPrimera < 0) iPrimera = r.iEsquina;
      const int32_t iRelativa = n > 0 ? (r.iEsquina - iPrimera + n) % n : 0;
      const bool bOtroPaso = iPasoAntes != r.iPaso || iEsquinaAntes != r.iEsquina;
      if (r.iPaso == 3 && bOtroPaso) v.miradas.push_back(iRelativa), v.ticksMirada.push_back(0);
      if (r.iPaso == 3) ++v.ticksMirada.back();
      if (r.iPaso == 1 && bOtroPaso) v.pasadas.push_back(iRelativa);
      iPasoAntes = r.iPaso;
      iEsquinaAntes = r.iEsquina;
    }
    bEnReaccion |= bAhora;
    v.bVueltaAlPuesto = bEnReaccion && EnSuPuesto(*a);
    linea(1, t);
  }
  v.traza = o.str();
}

// ---- Start ----

int32_t ArranqueReal(CJuego& juego) {
  ++g_Visto.iArranques;
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Visto.iResultado = juego.ArrancaMision(g_Visto.mision.c_str(), g_Visto.mision.c_str());
  // With the quick keys the loads are real ones.
  CJuego::s_pfnArranquePrueba = g_Visto.iPruebaInterfaz == 2 ? nullptr : ArranqueReal;
  if (g_Visto.iResultado == 0 && g_Visto.iPruebaInterfaz == 1) MiraInterfaz(juego);
  if (g_Visto.iResultado == 0 && g_Visto.iPruebaInterfaz == 2) PreparaGrabacionRapida();
  if (g_Visto.iPruebaInterfaz) return g_Visto.iResultado;
  g_Visto.bSonidosListos = SonidosDisparoListos();
  MiraCaras(juego);
  if (g_Visto.bFijos && g_Visto.iResultado == 0 && g_pMundo) MiraFijos(juego);
  if (g_Tiro.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraTiro();
  if (g_Clicks.bActivo && g_Visto.iResultado == 0) PreparaClicks();
  if (g_Salto.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraSaltoTransfer(juego);
  if (g_Trepa.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraTrepador();
  if (g_Cable.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraColgador();
  if (g_Tren.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraTren();
  if (g_Railes.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraRailes();
  if (g_Fachadas.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraFachadas(juego);
  if (g_FachadaComando.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraFachadaComando(juego);
  if (g_CableComando.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraCableComando();
  if (g_Conductor.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraConductor();
  if (g_Volante.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraVolante(juego);
  if (g_Sentidos.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraSentidos();
  if (g_Vigia.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraVigia(juego);
  if (g_Centinela.iCaso && g_Visto.iResultado == 0 && g_pMundo) MiraCentinela(juego);
  if (g_Golpe.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraGolpe(juego);
  if (g_Senuelo.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraSenuelo(juego);
  if (g_Equipo.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraEquipo(juego);
  if (g_Armas.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraArmas(juego);
  if (g_Tabaco.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraTabaco(juego);
  if (g_Visitante.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraVisitante();
  if (g_Cuartel.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraCuartel();
  if (g_Combate.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraCombate();
  if (g_Pisadas.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraPisadas();
  if (g_Cadaver.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraCadaver();
  if (g_Grupos.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraGrupos();
  if (g_Vehiculos.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraVehiculos();
  if (g_Armados.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraArmados();
  if (g_Escuadra.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraEscuadra();
  if (g_Aliados.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraAliados();
  if (g_OrdenesAliado.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraOrdenesAliado();
  if (g_Explosivos.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraExplosivos();
  if (g_Animales.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraAnimales();
  if (g_Nino.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraNino();
  if (g_BombasAliados.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraBombasAliados();
  if (g_Guardia.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraGuardia();
  if (g_Senuelos.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraSenuelos();
  if (g_SenueloDormilon.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraSenueloDormilon();
  if (g_Perro.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraPerro();
  if (g_Cochera.bActivo && g_Visto.iResultado == 0 && g_pMundo) MiraCochera();
  if (g_pMundo) {
    g_Visto.iModoLuz = g_pMundo->m_iModoLuz;
    g_Visto.bPatioIluminado = g_pMundo->EstaIluminado(TVector3{60, 80, 0}, 0);
    g_Visto.bCasaIluminada = g_pMundo->EstaIluminado(TVector3{60, 80, 0}, 1);
  }
  auto* escenarios = g_pMundo ? dynamic_cast<GestorEscenarios*>(g_pMundo->m_pGestorEscenarios) : nullptr;
  if (escenarios) {
    if (const CEscenario* e = escenarios->GetEscenarioPorNombre("PATIO")) {
      g_Visto.iZonasSombraPatio = e->m_iNumZonasSombra;
      for (auto [iVista, pPuntos] : {std::pair{0, &g_Visto.iPuntosContornoPatio0}, {2, &g_Visto.iPuntosContornoPatio2}})
        if (const CPoligono2D* c = e->BuscaContorno(iVista)) *pPuntos = int32_t(c->GetNumPuntos());
    }
    if (CEscenario* e = escenarios->GetEscenarioPorNombre("PATIO"); e && g_pMundo->GetBicho("PORTON_OESTE", false)) {
      IBicho* pPorton = g_pMundo->GetBicho("PORTON_OESTE", false);
      const auto* pInfo = pPorton->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA
                              ? static_cast<const TInfoPuerta*>(pPorton->m_pInfoEspecial)
                              : nullptr;
      g_Visto.bPortonSellado = pInfo && pInfo->m_bSellada;
      g_Visto.bPortonHermanaSellada = pInfo && pInfo->Hermana() && pInfo->Hermana()->m_bSellada;
      g_Visto.iCambioPorton = g_pMundo->GetIndiceCambioMapa(pPorton->m_iEscenario, "PORTON");
      g_Visto.cambiosAntes = e->m_aPegotesEncendidos;
      pPorton->RecibeMensaje(MSG_TE_ABRO_CON_SOPLETE, 0);
      g_Visto.cambiosDespues = e->m_aPegotesEncendidos;
      g_Visto.bPortonAbierto = pInfo && !pInfo->m_bSellada;
      // The rest of the run sees the yard as it was.
      e->ConmutaPegote(g_Visto.iCambioPorton, false);
    }
    if (CMapaSectores* m = g_pMundo->GetMapaSectores(0); m && m->GetSector2D(60, 400))
      g_Visto.iCorrienteEstanque = m->GetSector2D(60, 400)->m_uCorriente;
    if (const CEscenario* e = escenarios->GetEscenarioPorNombre("CASA")) g_Visto.iZonasCamaraCasa = e->m_iNumZonasCamara;
    for (auto [nombre, modo] : {std::pair{"PATIO", &g_Visto.iModoClimaPatio}, {"CASA", &g_Visto.iModoClimaCasa}})
      if (CEscenario* e = escenarios->GetEscenarioPorNombre(nombre); e && e->m_pEfectoAtmosferico) {
        *modo = e->m_pEfectoAtmosferico->m_iModo;
        g_Visto.bClimaActivo = e->m_pEfectoAtmosferico->m_bActivo != 0;
      }
  }
  if (g_Visto.bGuardaTrazas) {
    // The viewers' rolling-trace lines, as the player's trace file would get them.
    g_ServiciosVisores.fnTrazaRolling = [] { return true; };
    g_ServiciosVisores.fnEscribeTrazaRolling = [](const char* sz) {
      const std::string linea = sz ? sz : "";
      if (linea.rfind("Visor", 0) == 0 || linea.rfind("GIRA", 0) == 0) g_Visto.trazas += linea;
    };
  } else if (g_Visto.iResultado == 0 && g_Visto.iTicksCaminante > 0 && g_pMundo) {
    SigueCaminante();
  } else if (g_Visto.iResultado == 0 && g_Visto.iTicksCorredor > 0 && g_pMundo) {
    SigueCorredor();
  } else if (g_Visto.iResultado == 0 && g_Visto.iTicksPatrulla > 0) {
    auto* p = g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho("SOLDADO1", false)) : nullptr;
    g_Visto.bPintorOndasCargado = g_pJuego && g_pJuego->GetPintorOndas() && g_pJuego->GetPintorOndas()->IsLoaded();
    if (auto* t = dynamic_cast<CBicho*>(g_pMundo->GetBicho("TANQUE", false)); t && t->m_pMotor)
      g_Visto.bZonaAvisoTanque = (t->m_pMotor->m_uFlags & Motor::FL_ZONA_AVISO) && t->m_pMotor->m_pZonaAviso;
    if (auto* c = dynamic_cast<CBicho*>(g_pMundo->GetBicho("CAMION", false)); c && c->m_pPuntoManejo) {
      g_Visto.iTipoManejoCamion = c->m_pPuntoManejo->m_iTipo;
      g_Visto.aAnguloManejoCamion = c->m_pPuntoManejo->m_aAngulo;
    }
    if (p) {
      g_Visto.bUsoHabSoldado = p->m_pUsoHabitaculo != nullptr;
      p->Anim_SetMarcaSeleccion(1);
      p->Anim_PonIconoCabeza(5);
    }
    const GEGrafico* pMarcaAnterior = nullptr;
    for (int t = 0; p && t < g_Visto.iTicksPatrulla; ++t) {
      g_pJuego->TickMundo();
      if (GEVisualFrames* v = p->m_pAnimador ? p->m_pAnimador->GetVisualSeleccion() : nullptr) {
        if (v->m_pGrafico && g_pTablaIconosEstado && v->m_pGrafico == g_pTablaIconosEstado->GetGrafico(0))
          ++g_Visto.iTicksMarcaDeTabla;
        if (t > 0 && v->m_pGrafico != pMarcaAnterior) ++g_Visto.iCambiosMarca;
        pMarcaAnterior = v->m_pGrafico;
      }
      g_Visto.posiciones.push_back(p->m_Pos.vPos);
      g_Visto.angulos.push_back(p->m_aAngulo);
      g_Visto.estadosFisicos.push_back(p->m_eEstadoFisico);
      g_Visto.secuencias.push_back(p->m_pAnimador ? p->m_pAnimador->GetSecuencia() : -2);
      g_Visto.pisadas.push_back(PisadasDe(p));
      MiraPeaton("ESCALON1", g_Visto.escalon1);
      MiraPeaton("ESCALON2", g_Visto.escalon2);
      auto* pBandera = dynamic_cast<CBicho*>(g_pMundo->GetBicho("BANDERA", false));
      g_Visto.framesBandera.push_back(pBandera && pBandera->m_pAnimador2d ? pBandera->m_pAnimador2d->GetFrame() : -1.0f);
      auto* pSprite = pBandera ? dynamic_cast<Animador2d*>(pBandera->m_pAnimador2d) : nullptr;
      if (pSprite && pSprite->GetEntidad() && pSprite->GetEntidad()->m_bZonaSombraAlternativa)
        ++g_Visto.iTicksBanderaEnSombra;
      if (pSprite && (pSprite->EstaIluminado() != 0) != ((pBandera->m_uFlagsBicho & FL_BICHO_ILUMINADO) != 0))
        ++g_Visto.iTicksBanderaLuzDistinta;
      if (ColorSombra(p) == std::array<uint8_t, 3>{16, 16, 48}) ++g_Visto.iTicksSoldadoSombraAzul;
    }
    auto* pBandera = dynamic_cast<CBicho*>(g_pMundo->GetBicho("BANDERA", false));
    auto* pSprite = pBandera ? dynamic_cast<Animador2d*>(pBandera->m_pAnimador2d) : nullptr;
    if (pSprite && pSprite->GetResaltado()) {
      pBandera->m_uFlagsFlasheo |= 0x4;
      g_pJuego->TickMundo();
      const CResaltado& r = *pSprite->GetResaltado();
      g_Visto.iModoFlashBandera = r.m_iModo;
      g_Visto.colorFlashBandera = {r.m_uRojo, r.m_uVerde, uint8_t(r.m_iAzul)};
      pBandera->m_uFlagsFlasheo &= ~0x4u;
      g_pJuego->TickMundo();
      g_Visto.bFlashBanderaParando = r.m_bParando || r.m_iModo == CResaltado::MODO_NINGUNO;
    }
    if (GEVisualFrames* v = p && p->m_pAnimador ? p->m_pAnimador->GetVisualIcono() : nullptr) {
      CResourceLibrary* pTerminal = juego.GetTerminalResourceLibrary();
      g_Visto.bIconoCinco = v->m_pGrafico && pTerminal && v->m_pGrafico == pTerminal->BuscaGrafico("5");
    }
    if (p && p->m_pAnimador && p->m_pAnimador->GetResaltado()) {
      p->m_uFlagsFlasheo |= 0x4;
      g_pJuego->TickMundo();
      const CResaltado& r = *p->m_pAnimador->GetResaltado();
      g_Visto.iModoFlashSoldado = r.m_iModo;
      g_Visto.colorFlashSoldado = {r.m_uRojo, r.m_uVerde, uint8_t(r.m_iAzul)};
      p->m_uFlagsFlasheo &= ~0x4u;
    }
    if (CursorMundo* c = juego.GetGVentanasVisor() ? juego.GetGVentanasVisor()->GetCursorMundo() : nullptr) {
      GEFondo3D* pPatio = g_pMundo->GetFondo(0);
      g_Visto.bCursorEnEscena = c->GetEntidad() && pPatio && pPatio->m_lBichos.Busca(c->GetEntidad()) &&
                                c->GetGraficoFrame(0) && c->GetVisual()->m_pGrafico == c->GetGraficoFrame(c->GetFrame());
      g_Visto.framesCursor.push_back(c->GetFrame());
      for (int k = 0; k < 30; ++k) {
        c->Actualiza();
        g_Visto.framesCursor.push_back(c->GetFrame());
      }
    }
    MiraObjetos();
  } else if (g_Visto.iResultado == 0) {
    PruebaTeclasDesarrollo(juego);
    PruebaPrismaticos();
  }
  return g_Visto.iResultado;
}

// ---- The in-game interface ----

// Colours of the terminal bar as characters.
char ColorBarra(uint16_t u) {
  const std::pair<uint16_t, char> leyenda[] = {
      {prueba::Junta(prueba::Rgb{30 >> 3, 30 >> 2, 40 >> 3}), '.'}, {prueba::Junta(prueba::Rgb{200 >> 3, 200 >> 2, 200 >> 3}), 'w'},
      {prueba::Junta(prueba::Rgb{70 >> 3, 70 >> 2, 80 >> 3}), 'g'},  {prueba::Junta(prueba::Rgb{220 >> 3, 180 >> 2, 60 >> 3}), 'y'},
      {prueba::Junta(prueba::Rgb{60 >> 3, 140 >> 2, 220 >> 3}), 'b'}, {prueba::Junta(prueba::Rgb{200 >> 3, 60 >> 2, 60 >> 3}), 'r'},
      {prueba::Junta(prueba::Rgb{60 >> 3, 170 >> 2, 80 >> 3}), 'v'},  {prueba::Junta(prueba::Rgb{255 >> 3, 240 >> 2, 160 >> 3}), 'c'},
      {0, 'k'}};
  for (const auto& [c, ch] : leyenda)
    if (c == u) return ch;
  return '#';
}

// After the start: the interface's build, the progress screens of the start, then the key '1'
// as the input mapping turns it into a logical command, a frame run and the bar drawn.
void MiraInterfaz(CJuego& juego) {
  auto* s = dynamic_cast<CSupraInterfaz*>(juego.GetSupraInterfaz());
  if (!s) return Falla("no in-game interface");
  g_Visto.bInterfazIniciada = s->EstaIniciada();
  for (const auto& a : s->GetAliados()) g_Visto.aliados.emplace_back(a->GetNombre());
  g_Visto.iTablasTerminal = s->GetTerminal().NumTablasUsadas();
  g_Visto.iEntradasDuenos = s->GetTerminal().NumEntradasDuenos();
  if (g_pProgresoCarga) g_Visto.dibujosProgreso = g_pProgresoCarga->GetDibujos();
  MapeadorInput* m = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
  TEventoInput tecla, mensaje;
  tecla.iTipo = EVI_KEYDOWN;
  tecla.a = '1';
  if (!m || !m->Traduce(tecla, mensaje)) return Falla("the key 1 is no logical command");
  juego.EventoJVKey(mensaje);
  g_Visto.iTipoTrasTecla = s->GetTipoActual();
  ControlTerminal* c = s->GetTerminal().BuscaControl(0, ELEM_CARASELECCIONADA);
  auto* v = c ? dynamic_cast<VentanaControlTerminalSecuencia*>(c->m_pVentana) : nullptr;
  if (const TPeticionSecuencia3D* p = v && v->m_pElemento ? v->m_pElemento->GetActual() : nullptr)
    g_Visto.caraPedida = {p->iSecuencia, p->iValor};
  juego.Run(false);
  ControlTerminal* mochila = s->GetTerminal().BuscaControl(1, ELEM_MOCHILA);
  g_Visto.bMochilaVisible = mochila && mochila->m_pVentana && mochila->m_pVentana->GetPadre() == juego.GetRaizVentanas();
  const auto* pMochila = s->GetAliados().empty() ? nullptr : dynamic_cast<const SubInterfazMochila*>(s->GetAliados()[0].get());
  if (pMochila)
    for (const auto& item : pMochila->GetItems()) {
      ControlTerminal* b = s->GetTerminal().BuscaControl(1, item->GetGrafico());
      if (b) g_Visto.itemsMochila.emplace_back(item->GetNombre());
    }
  prueba::SuperficiePrueba pantalla(640, 480);
  GEContextoGrafico ctx;
  ctx.Init(&pantalla.s);
  juego.Draw(ctx);
  // The bar, 48 rows along the bottom: the selected face, the mode buttons, the backpack's
  // buttons and the batch buttons.
  for (int y = 432; y < 480; ++y) {
    for (int x = 0; x < 360; ++x) g_Visto.barra += ColorBarra(pantalla.at(x, y));
    g_Visto.barra += '\n';
  }
  MiraModos(juego, *s);
  MiraSeleccionFueraDeVista(juego, *s);
}

// The held keys of the input mapping, by their virtual key codes.
void Sujeta(std::initializer_list<int> teclas, bool bPulsadas) {
  if (MapeadorInput* m = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr)
    for (int vk : teclas) m->GetTeclas().SetTecla(vk, bPulsadas);
}

IBicho* BichoDeToken(const char* szToken) {
  for (auto* n = g_pMundo ? g_pMundo->m_lBichos.m_Lista.Primero() : nullptr; n; n = g_pMundo->m_lBichos.m_Lista.Siguiente(n))
    if (std::strcmp(n->m_Elemento->m_szToken, szToken) == 0) return n->m_Elemento;
  return nullptr;
}

// The camera mode by its button; a left click (USAR_CURSOR_ACTIVO, as the input mapping gives
// it) on COMANDO and then on the ground; then a pointer move over the viewer with CONTROL F11
// (CURSOR_GIRA_INTERIOR) held.
void MiraModos(CJuego& juego, CSupraInterfaz& s) {
  GVentanasVisor* gv = juego.GetGVentanasVisor();
  VentanaVisorMundo* v = gv ? gv->GetVisorActivo() : nullptr;
  MapeadorInput* m = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
  IBicho* comando = BichoDeToken("COMANDO");
  if (!v || !m || !comando) return Falla("no active viewer, input mapping or COMANDO");
  s.BotonPulsado(0, ELEM_CAMARA);
  g_Visto.iModoCamara = s.GetModo();
  g_Visto.iCursorCamara = s.GetCursorGrafico();
  TEventoInput boton, click;
  boton.iTipo = EVI_LBUTTONDOWN;
  if (!m->Traduce(boton, click)) return Falla("a left click is no logical command");
  TInfoPickVisor suelo;
  suelo.vMundo = comando->m_Pos.vPos;
  suelo.vMundo.x += 600.0f;
  TInfoPickVisor sobreComando = suelo;
  sobreComando.pBicho = comando;
  s.GuardaClick(sobreComando);
  juego.EventoJVKey(click);
  g_Visto.bSigueAComando = v->m_bSigueBicho != 0;
  // The sample's scenario fills the viewer, so a travel cannot be seen to move the camera; it
  // is seen to take the following's place.
  s.GuardaClick(suelo);
  juego.EventoJVKey(click);
  g_Visto.bViajaAlSuelo = g_Visto.bSigueAComando && v->m_bSigueBicho == 0 && s.GetModo() == CSupraInterfaz::MODO_CAMARA;
  v->Desengancha();
  TEventoInput raton{EVI_MOUSEMOVE, 300, 200, 0, 0, 0};
  TEventoVisor mueve;
  mueve.pEvento = &raton;
  mueve.pPick = &suelo;
  s.EvVisor_Mueve(mueve);
  Sujeta({0x11, 122}, true);
  raton.a = 290;
  const uint32_t uAntes = v->GetAnguloCamara();
  s.EvVisor_Mueve(mueve);
  juego.Run(false);
  g_Visto.uGiro = v->GetAnguloCamara() - uAntes;
  Sujeta({0x11, 122}, false);
}

// COMANDO (in the house) let go and selected again by his key while the viewer shows the yard:
// his sub-interface's kept view brings the viewer to him.
void MiraSeleccionFueraDeVista(CJuego& juego, CSupraInterfaz& s) {
  GVentanasVisor* gv = juego.GetGVentanasVisor();
  VentanaVisorMundo* v = gv ? gv->GetVisorActivo() : nullptr;
  IBicho* comando = BichoDeToken("COMANDO");
  if (!v || !comando) return Falla("no active viewer or COMANDO");
  s.Deselecciona();
  gv->SetVistaActivo({320, 240, 0}, 0, 0.0f, 45.0f);
  g_Visto.iEscenarioAntesSeleccion = v->GetEscenario();
  s.SeleccionaAliadoPorTecla('1', false);
  g_Visto.iEscenarioTrasSeleccion = v->GetEscenario();
  g_Visto.bComandoEnVista = v->EsVisible(comando->m_Pos.vPos);
}

// A key pressed and released in the window, with CONTROL held (in the window and in the input
// mapping's held set).
void PulsaConControl(int vk) {
  platform::Window* w = g_pAppWindow ? g_pAppWindow->GetVentana() : nullptr;
  MapeadorInput* m = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
  if (!w || !m) return Falla("no window or input mapping for the quick keys");
  m->GetTeclas().SetTecla(0x11, true);
  platform::inject::key(*w, vk, true);
  platform::inject::key(*w, vk, false);
}

// Each frame of the mission (the world's step gate is asked once a frame): CONTROL goes down at
// frame 3, S at frame 4; the quick save's file appears a frame later and the world's checksum is
// kept; L goes in three frames on, and the first frame of the loaded world gives its checksum.
bool FrameGrabacionRapida() {
  TVisto& v = g_Visto;
  ++v.iFrame;
  platform::Window* w = g_pAppWindow ? g_pAppWindow->GetVentana() : nullptr;
  char szRapida[300] = {};
  if (g_pGestorPartidas) g_pGestorPartidas->GetNombreGrabacionRapida(szRapida, sizeof szRapida);
  if (v.iFrame == 3 && w) platform::inject::key(*w, 0x11, true);
  if (v.iFrame == 4) PulsaConControl('S');
  if (v.iFrameGrabado < 0 && g_pGestorFicheros && g_pGestorFicheros->GetAttributes(szRapida) != INVALID_FILE_ATTRIBUTES) {
    v.iFrameGrabado = v.iFrame;
    v.uSumaGrabada = ::SumaMundo(*g_pMundo);
    v.pMundoAntes = g_pMundo;
  }
  if (v.iFrameGrabado > 0 && v.iFrame == v.iFrameGrabado + 3) PulsaConControl('L');
  if (v.iFrameCargado < 0 && v.iFrameGrabado > 0 && g_pMundo && g_pMundo != v.pMundoAntes) {
    v.iFrameCargado = v.iFrame;
    v.uSumaCargada = ::SumaMundo(*g_pMundo);
    // CONTROL goes up again: a held key would outlive this run in the input layer.
    if (w) platform::inject::key(*w, 0x11, false);
    if (MapeadorInput* m = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr)
      m->GetTeclas().SetTecla(0x11, false);
  }
  return v.fnAvanzaAntes ? v.fnAvanzaAntes() : true;
}

void PreparaGrabacionRapida() {
  g_Visto.fnAvanzaAntes = g_ServiciosMision.fnPuedeAvanzarMundo;
  g_Visto.bGanchoAvance = true;
  g_ServiciosMision.fnPuedeAvanzarMundo = FrameGrabacionRapida;
}

class MuestraEnMarcha : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(dir);
    setenv("VELTA_QUIT_AFTER_FRAMES", "8", 1);
    g_Visto = TVisto{};
    CJuego::s_pfnArranquePrueba = ArranqueReal;
  }
  void TearDown() override {
    CJuego::s_pfnArranquePrueba = nullptr;
    // The slot goes back even when it was empty: a hook left in it would press keys in later tests.
    if (g_Visto.bGanchoAvance) g_ServiciosMision.fnPuedeAvanzarMundo = g_Visto.fnAvanzaAntes;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  test_support::ScratchDir scratch;
  const fs::path& dir = scratch.path;
  fs::path antes;
};

TEST_F(MuestraEnMarcha, TheStartSetsTheShotSoundsReadyMakesTheYardRainAndTheDeveloperKeysSwitchLayoutsAndTraces) {
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  ASSERT_EQ(g_Visto.iArranques, 1);
  ASSERT_EQ(g_Visto.iResultado, 0) << "the sample mission starts";
  EXPECT_TRUE(g_Visto.bSonidosListos) << "the sample sound list holds every shot sound";
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_EQ(g_Visto.iModoClimaPatio, CEfectoAtmosferico::MODO_LLUVIA) << "it rains in the yard";
  EXPECT_TRUE(g_Visto.bClimaActivo) << "weather effects are on by default";
  EXPECT_EQ(g_Visto.iModoClimaCasa, -1) << "the house has no weather";
  EXPECT_FALSE(SonidosDisparoListos()) << "the mission's end releases them";
  EXPECT_EQ(g_Visto.iModoLuz, CMundo::MODO_LUZ_NORMAL) << "by day";
  EXPECT_TRUE(g_Visto.bPatioIluminado);
  // The squad members' faces, COMANDO's first: rendered from its animation, with its still picture.
  EXPECT_EQ(g_Visto.iCaras, 7);
  EXPECT_TRUE(g_Visto.bCara3D);
  EXPECT_EQ(g_Visto.iSecuenciasCara, 3);
  EXPECT_EQ(g_Visto.iHablar, 1);
  EXPECT_TRUE(g_Visto.bGraficoCara);
  EXPECT_TRUE(g_Visto.bFotogramaCara);
}

// Without ESPECIAL no key turns developer mode on: a player's presses and releases of Q and SHIFT,
// then CTRL+E, CTRL+T, CTRL+I and PgDn log no "Modo desarrollo activado" and open no dialog (F1,
// with ALT or without, is the game's help); the viewers go on checking their scenario, so one set on the tank's
// cabin (where no squad member stands) falls back to the yard.
struct TTeclasJugador {
  std::vector<std::vector<int>> pulsaciones;  // the keys held together for each press
  size_t i = 0;
  int iFrame = 0, iCabina = -1, iVuelta = -1;
  bool bDialogos = false, bEditor = false, bModo = false;
};
TTeclasJugador* g_pTeclasJugador = nullptr;

void TeclasJugadorPorFrame(int32_t) {
  TTeclasJugador& t = *g_pTeclasJugador;
  platform::Window* w = g_pAppWindow ? g_pAppWindow->GetVentana() : nullptr;
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  VentanaVisorMundo* v = g ? g->GetVisorActivo() : nullptr;
  if (!w || !v || !g_pMundo || g_pGestorAplicacion->GetEstado() != ESTADO_JUEGO) return;
  ++t.iFrame;
  t.bDialogos = t.bDialogos || !platform::dialogs::collect().empty();
  t.bModo = t.bModo || g_pGestorAplicacion->ModoDesarrollo();
  if (t.iFrame < 10) return;
  // One press every other frame: its keys down in order, then up in reverse order.
  const size_t k = size_t(t.iFrame - 10) / 2;
  if (k < t.pulsaciones.size()) {
    const std::vector<int>& teclas = t.pulsaciones[k];
    if ((t.iFrame - 10) % 2 == 0)
      for (int vk : teclas) platform::inject::key(*w, vk, true);
    else
      for (auto it = teclas.rbegin(); it != teclas.rend(); ++it) platform::inject::key(*w, *it, false);
    return;
  }
  if (t.iCabina < 0) {
    t.iCabina = g_pMundo->GetIndiceEscenario("CABINA");
    const float p[3] = {0, 0, 0};
    v->SetVista(t.iCabina, p, 0, -1.0f, -1.0f, -1.0f, nullptr, true);
    return;
  }
  if (t.iVuelta < 0 && v->GetEscenario() != t.iCabina) t.iVuelta = v->GetEscenario();
  if (t.iVuelta >= 0 || t.iFrame > 200) platform::inject::window_event(*w, platform::inject::WindowEvent::close);
}

TEST_F(MuestraEnMarcha, WithoutEspecialNoKeyTurnsDeveloperModeOnAndTheViewerStillFallsBack) {
  test_support::LogCapture log;
  setenv("VELTA_QUIT_AFTER_FRAMES", "1000", 1);
  TTeclasJugador t;
  const int CTRL = platform::vk::CONTROL;
  t.pulsaciones = {{'Q'}, {platform::vk::SHIFT}, {CTRL, 'E'}, {CTRL, 'T'}, {CTRL, 'I'}, {platform::vk::NEXT}, {'Q'}};
  g_pTeclasJugador = &t;
  g_pfnTrasFrame = TeclasJugadorPorFrame;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_pfnTrasFrame = nullptr;
  g_pTeclasJugador = nullptr;
  ASSERT_GT(t.iFrame, 10 + 2 * int(t.pulsaciones.size())) << "the mission ran through every press";
  EXPECT_EQ(log.count("Modo desarrollo activado"), 0u);
  EXPECT_FALSE(t.bModo);
  EXPECT_FALSE(t.bDialogos) << "no developer dialog or editor opened";
  ASSERT_GE(t.iCabina, 0);
  EXPECT_EQ(t.iVuelta, 0) << "the viewer on the tank's cabin fell back to the yard";
}

// The path walker: its path tool finds the way over the fence, round into the hollow under the
// bridge and up onto the east platform, and its follower gives the motor one order at a time, each
// done before the next: go-tos, the vault, go-tos, the climb.
TEST_F(MuestraEnMarcha, ThePathWalkerVaultsTheFenceAndClimbsOntoTheEastPlatform) {
  g_Visto.iTicksCaminante = 600;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  EXPECT_EQ(g_Visto.iMueveCaminante, 0) << "a way is found";
  std::string ordenes;
  for (const auto& o : g_Visto.ordenesCaminante) ordenes += o.texto + " [" + std::to_string(o.iEstado) + "]\n";
  EXPECT_EQ(g_Visto.iEstadoCaminante, PathTool::CUMPLIDO) << ordenes;
  // The kinds of order in turn, each one done (CUMPLIDA) before the next began.
  std::vector<std::string> tipos;
  for (const auto& o : g_Visto.ordenesCaminante) {
    const std::string tipo = o.texto.substr(0, o.texto.find_first_of(": \t"));
    if (tipos.empty() || tipos.back() != tipo) tipos.push_back(tipo);
    EXPECT_EQ(o.iEstado, Motor::H_CUMPLIDA) << o.texto << "\n" << ordenes;
  }
  // From the take-off where it stands: the vault, across into the hollow, to the foot of the
  // ledge, the climb, on to the goal.
  const std::vector<std::string> esperados = {"SaltaVallaBuscador", "GotoBusc", "GotoVel", "Encaramate",
                                              "GotoVel"};
  EXPECT_EQ(tipos, esperados) << ordenes;
  // Up on the platform, at its height.
  EXPECT_EQ(g_Visto.pSectorFinCaminante, g_Visto.pPlataformaEste);
  EXPECT_FLOAT_EQ(g_Visto.finCaminante.z, 30.0f);
  EXPECT_NEAR(g_Visto.finCaminante.x, 340.0f, 2.0f);
  EXPECT_NEAR(g_Visto.finCaminante.y, 190.0f, 2.0f);
}

// A walk whose go-to flags allow them shows what the step walkers' patrol legs keep from showing:
// sent running to a point behind it, the walker first turns on the spot to face it, then runs, and
// near the point runs out with its braking sequence, sliding to a stop on the point.
TEST_F(MuestraEnMarcha, ARunWithTheArrivalFlagClearFacesItsGoalFirstAndRunsOut) {
  g_Visto.iTicksCorredor = 200;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  EXPECT_EQ(g_Visto.iMueveCorredor, 0);
  EXPECT_EQ(g_Visto.iEstadoCorredor, PathTool::CUMPLIDO);
  const TVisto::TPeatonVisto& c = g_Visto.corredor;
  ASSERT_GT(c.estados.size(), 2u);
  auto primero = [](const std::vector<int32_t>& v, int32_t x, size_t desde = 0) {
    return size_t(std::find(v.begin() + long(std::min(desde, v.size())), v.end(), x) - v.begin());
  };
  // Half a turn to face the goal, on the spot, before the run.
  const size_t tEncara = primero(c.estados, STIN_ENCARANDO_GOTOVEL);
  const size_t tCorre = primero(c.secuencias, SEC_CORRER);
  ASSERT_LT(tEncara, c.estados.size());
  ASSERT_LT(tCorre, c.secuencias.size());
  EXPECT_LT(tEncara, tCorre);
  for (size_t t = tEncara; t < tCorre; ++t)
    EXPECT_LT(std::hypot(c.posiciones[t].x - 420.0f, c.posiciones[t].y - 185.0f), 3.0f) << "turns on the spot, tick " << t;
  // The run-out: its state and braking sequence after the run, covering the last stretch.
  const size_t tFrena = primero(c.estados, STIN_FRENANDO_FINGOTOVEL, tCorre);
  ASSERT_LT(tFrena, c.estados.size());
  EXPECT_LT(primero(c.secuencias, SEC_CORRER_FRENADA, tCorre), c.secuencias.size()) << "its braking sequence";
  EXPECT_GT(570.0f - c.posiciones[tFrena].x, 40.0f) << "it begins well before the point";
  EXPECT_GE(std::count(c.estados.begin() + long(tFrena), c.estados.end(), int32_t(STIN_FRENANDO_FINGOTOVEL)), 10);
  EXPECT_LT(std::hypot(c.posiciones.back().x - 570.0f, c.posiciones.back().y - 185.0f), 8.0f) << "stops on the point";
}

// The sample by night: the same mission in its own folder, the yard dark, the house lit.
TEST_F(MuestraEnMarcha, TheNightSampleStartsWithTheYardDark) {
  g_Visto.mision = "MUESTRANOCHE";
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRANOCHE"), 0);
  ASSERT_EQ(g_Visto.iArranques, 1);
  ASSERT_EQ(g_Visto.iResultado, 0) << "the night mission starts";
  EXPECT_EQ(g_Visto.iModoLuz, CMundo::MODO_LUZ_NOCHE);
  EXPECT_FALSE(g_Visto.bPatioIluminado);
  EXPECT_TRUE(g_Visto.bCasaIluminada);
}

// The yard's soldier walks its loop: 1.6 a tick east to (160 80) (40 a second at 25 ticks a
// second), its walk played as it goes and footprints left on the yard's ground; there it crouches
// through its transition, waits a second crouched, stands up, turns 20 degrees a tick to face west
// and walks back.
TEST_F(MuestraEnMarcha, TheYardSoldierWalksItsPatrolLoop) {
  g_Visto.iTicksPatrulla = 260;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  // Nothing the run did, the lamp's fall and its pieces included, logged an error.
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  EscribeTrazaPeatones();
  const std::vector<TVector3>& p = g_Visto.posiciones;
  ASSERT_EQ(p.size(), 260u) << "SOLDADO1 is in the world";
  for (const TVector3& v : p) EXPECT_FLOAT_EQ(v.y, 80.0f);
  // Tick by tick where the committed trace of the walking motor has it.
  const std::vector<TPasoTraza> traza = LeeTrazaPeatones();
  ASSERT_EQ(traza.size(), p.size());
  for (size_t t = 0; t < p.size(); ++t) {
    EXPECT_NEAR(p[t].x, traza[t].x, 2e-3f) << t;
    EXPECT_NEAR(p[t].y, traza[t].y, 2e-3f) << t;
    EXPECT_EQ(g_Visto.angulos[t], traza[t].aAngulo) << t;
  }
  // His first tick is the script soldier's start, in place; then out: 62 steps of 1.6 reach
  // x = 159.2 at the 62nd tick of the walk, within 2 of the point: it has arrived.
  constexpr size_t k0 = 1;
  EXPECT_EQ(p[0].x, 60.0f);
  for (size_t t = k0; t < 62 + k0; ++t) EXPECT_NEAR(p[t].x, 60.0f + 1.6f * float(t + 1 - k0), 1e-3f) << t;
  const float xFin = p[61 + k0].x;
  EXPECT_NEAR(xFin, 159.2f, 1e-3f);
  EXPECT_EQ(g_Visto.angulos[61 + k0], 0u) << "facing east";
  for (size_t t = 1 + k0; t < 61 + k0; ++t) EXPECT_EQ(g_Visto.secuencias[t], SEC_ANDAR) << t;
  // About one footprint every DISTANCIA units of the 99.2 walked.
  const int32_t iPisadas = g_Visto.pisadas[61 + k0];
  EXPECT_GE(iPisadas, int32_t(99.2f / Ac_DejarPisadasGraficas::DISTANCIA) - 1);
  EXPECT_LE(iPisadas, int32_t(99.2f / Ac_DejarPisadasGraficas::DISTANCIA) + 1);
  // The crouch, the wait and the turn: in place until the walk back starts.
  size_t t = 61 + k0;
  while (t < p.size() && p[t].x == xFin) ++t;
  ASSERT_LT(t, p.size());
  auto vista = [&](int32_t iSec) {
    return std::find(g_Visto.secuencias.begin() + 61 + k0, g_Visto.secuencias.begin() + long(t), iSec) !=
           g_Visto.secuencias.begin() + long(t);
  };
  EXPECT_TRUE(vista(SEC_DE_PIE_A_EN_TIERRA)) << "the crouch's transition";
  EXPECT_TRUE(vista(SEC_QUIETO_EN_TIERRA)) << "the crouched pose";
  EXPECT_TRUE(vista(SEC_EN_TIERRA_A_DE_PIE)) << "standing up again";
  EXPECT_TRUE(vista(SEC_QUIETO_GIRO_180_DRH)) << "the half turn on the spot";
  const size_t nAgachado = size_t(std::count(g_Visto.estadosFisicos.begin() + 61 + k0,
                                             g_Visto.estadosFisicos.begin() + long(t), int32_t(FST_AGACHADO)));
  EXPECT_GE(nAgachado, 25u) << "the wait is crouched";
  EXPECT_EQ(g_Visto.estadosFisicos[t], FST_ANDANDO) << "walking back on foot";
  EXPECT_EQ(g_Visto.pisadas[t - 1], iPisadas) << "no footprints while still";
  // Two 8-frame transitions (7 ticks each), 25 ticks of waiting and the slow half turn at 4 degrees
  // a tick (45 ticks).
  EXPECT_GE(t - 61 - k0, 7u + 25u + 7u + 45u);
  EXPECT_LE(t - 61 - k0, 7u + 25u + 7u + 45u + 6u);
  const int32_t iDesvio = int32_t(g_Visto.angulos[t - 1] - 0x80000000u);
  EXPECT_LT(std::abs(iDesvio), 11930465) << "facing west (within the turn's degree) before walking back";
  for (size_t k = t; k < p.size() && p[k].x > 61.7f; ++k) EXPECT_LT(p[k].x, p[k - 1].x) << k;
  // Back: 61 steps of 1.6 to x = 61.6, within 2 of the start.
  ASSERT_LT(t + 60, p.size());
  EXPECT_NEAR(p[t + 60].x, 61.6f, 1e-3f) << "back at the start";
  EXPECT_EQ(p[t + 61].x, p[t + 60].x) << "arrived";
  // Facing east again takes the start-walking half turn, then it walks out.
  EXPECT_NE(std::find(g_Visto.secuencias.begin() + long(t) + 60, g_Visto.secuencias.end(), SEC_COMIENZA_ANDAR_GIRO_180_DRH),
            g_Visto.secuencias.end());
  EXPECT_GT(p.back().x, 61.6f) << "and out again";
  // The sprite flag waves: a quarter frame a tick through its four frames, then from the first again.
  const std::vector<float>& f = g_Visto.framesBandera;
  ASSERT_EQ(f.size(), p.size());
  for (size_t k = 1; k < f.size(); ++k)
    EXPECT_TRUE(f[k] == f[k - 1] + 0.25f || (f[k - 1] == 3.0f && f[k] == 0.0f)) << k << ": " << f[k - 1] << " " << f[k];
  EXPECT_NE(std::find(f.begin(), f.end(), 3.0f), f.end());
  // The flag stands in the yard's alternative-shadow zone: its entity says so every tick. The house
  // has its automatic-camera zone.
  EXPECT_EQ(g_Visto.iZonasSombraPatio, 1);
  // The pond flows north at strength 2; seen from the north the camera keeps off a cut corner.
  EXPECT_EQ(g_Visto.iCorrienteEstanque, 16 | 2 << 6);
  EXPECT_EQ(g_Visto.iPuntosContornoPatio0, -1);
  EXPECT_EQ(g_Visto.iPuntosContornoPatio2, 5);
  // The yard's gate is welded shut on both sides; a blowtorch opens it and switches on its map
  // change (the rubble decal) among the yard's changes.
  EXPECT_TRUE(g_Visto.bPortonSellado);
  EXPECT_TRUE(g_Visto.bPortonHermanaSellada);
  ASSERT_GE(g_Visto.iCambioPorton, 0);
  EXPECT_EQ(std::count(g_Visto.cambiosAntes.begin(), g_Visto.cambiosAntes.end(), g_Visto.iCambioPorton), 0);
  EXPECT_EQ(std::count(g_Visto.cambiosDespues.begin(), g_Visto.cambiosDespues.end(), g_Visto.iCambioPorton), 1);
  EXPECT_TRUE(g_Visto.bPortonAbierto);
  EXPECT_EQ(g_Visto.iTicksBanderaEnSombra, int(f.size()));
  // The soldier walks inside it too, its shadow the yard's bluer one from his first step (his
  // start tick in place comes before his figure takes the zone's shadow).
  EXPECT_EQ(g_Visto.iTicksSoldadoSombraAzul, int(p.size() - k0));
  using Color = std::array<uint8_t, 3>;
  // The flag's sprite shows the unit's light and flashing: dim red in mode 3, then it stops.
  EXPECT_EQ(g_Visto.iTicksBanderaLuzDistinta, 0);
  EXPECT_EQ(g_Visto.iModoFlashBandera, CResaltado::MODO_DESVANECE);
  EXPECT_EQ(g_Visto.colorFlashBandera, (Color{80, 0, 0}));
  EXPECT_TRUE(g_Visto.bFlashBanderaParando);
  // The selected soldier's mark cycles the terminal library's selection rings every second tick;
  // its head icon shows "5"; its model's highlight flashes dim red too.
  EXPECT_EQ(g_Visto.iTicksMarcaDeTabla, int(p.size()));
  EXPECT_GE(g_Visto.iCambiosMarca, int(p.size()) / 2 - 1);
  EXPECT_TRUE(g_Visto.bIconoCinco);
  EXPECT_EQ(g_Visto.iModoFlashSoldado, CResaltado::MODO_DESVANECE);
  EXPECT_EQ(g_Visto.colorFlashSoldado, (Color{80, 0, 0}));
  // The world cursor marker sits in the yard's scene and cycles its 15 pictures, one every second
  // frame.
  EXPECT_TRUE(g_Visto.bCursorEnEscena);
  const std::vector<int32_t>& c = g_Visto.framesCursor;
  ASSERT_EQ(c.size(), 31u);
  int cambios = 0;
  for (size_t k = 1; k < c.size(); ++k)
    if (c[k] != c[k - 1]) {
      ++cambios;
      EXPECT_EQ(c[k], (c[k - 1] + 1) % CursorMundo::NUM_FRAMES) << k;
    }
  EXPECT_EQ(cambios, 15);
  EXPECT_EQ(c.back(), c.front()) << "a whole cycle in 30 frames";
  EXPECT_EQ(g_Visto.iZonasCamaraCasa, 1);
  // The tank's motor read its two run-over zones and escape edges; the soldier can use cabins; the
  // truck is approached at a point with an angle (kind 3, 90 degrees).
  EXPECT_TRUE(g_Visto.bZonaAvisoTanque);
  EXPECT_TRUE(g_Visto.bPintorOndasCargado);
  EXPECT_TRUE(g_Visto.bUsoHabSoldado);
  EXPECT_EQ(g_Visto.iTipoManejoCamion, 3);
  EXPECT_EQ(g_Visto.aAnguloManejoCamion, 0x40000000u);
}

// The sample's moving objects: the horse stands grazing in its own figure under the animal
// animator; the mine drifts east across the pond and the shark swims north, each with its shadow
// drawn apart on the pond's floor (the mine's a tick behind it); a vehicle knocks the first lamp
// down and its post and lantern load their definitions, play their fall and draw their shadows.
// The two walkers on the east yard's step: ESCALON1 walks round ESCALON2 standing on its way east
// (a detour point), turns into its walk north as it walks, runs back west and, its patrol's legs
// keeping going, crouches where the run ends; ESCALON2 then walks north across ESCALON1's run.
TEST_F(MuestraEnMarcha, TheStepWalkersDetourTurnRunBrakeAndCrouch) {
  g_Visto.iTicksPatrulla = 260;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  ASSERT_EQ(g_Visto.iResultado, 0);
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  const TVisto::TPeatonVisto& a = g_Visto.escalon1;
  const TVisto::TPeatonVisto& b = g_Visto.escalon2;
  ASSERT_EQ(a.posiciones.size(), 260u);
  ASSERT_EQ(b.posiciones.size(), 260u);
  auto primero = [](const std::vector<int32_t>& v, int32_t x, size_t desde = 0) {
    return size_t(std::find(v.begin() + long(std::min(desde, v.size())), v.end(), x) - v.begin());
  };
  // The detour: a second point in the list while ESCALON2 stands in the way (its straight way east
  // at y = 20 passes 4 from ESCALON2's centre); it passes more than ESCALON2's radius and most of
  // its own away, and the detour ends once it is past.
  const size_t tRodeo = primero(a.rodeos, 2);
  ASSERT_LT(tRodeo, 10u) << "a detour point at once";
  float fMinima = 1e9f;
  for (size_t t = 0; t < 100; ++t) {
    EXPECT_EQ(b.posiciones[t].x, b.posiciones[0].x) << "ESCALON2 stands, tick " << t;
    const float dx = a.posiciones[t].x - b.posiciones[t].x, dy = a.posiciones[t].y - b.posiciones[t].y;
    fMinima = std::min(fMinima, std::sqrt(dx * dx + dy * dy));
  }
  EXPECT_GT(fMinima, 20.0f);
  EXPECT_GT(a.posiciones[65].x, b.posiciones[65].x + 24.0f) << "past it";
  EXPECT_LT(primero(a.rodeos, 1, tRodeo), 60u) << "the detour point reached";
  // The patrol's legs keep going (go-to flag bit 1: no start turn, no run-out): at its first point
  // it turns into the walk north as it walks, never stopping to face it.
  size_t tNorte = 0;
  while (tNorte < a.posiciones.size() &&
         std::hypot(a.posiciones[tNorte].x - 566.0f, a.posiciones[tNorte].y - 20.0f) > 2.0f)
    ++tNorte;
  ASSERT_LT(tNorte + 5, a.posiciones.size()) << "the first point reached";
  EXPECT_GT(a.posiciones[tNorte + 5].y, a.posiciones[tNorte].y + 7.0f) << "walking north";
  // The run back west ends at its point without a braking slide.
  const size_t tCorre = primero(a.secuencias, SEC_CORRER, tNorte);
  ASSERT_LT(tCorre, a.secuencias.size());
  EXPECT_GT(primero(a.estados, STIN_ENCARANDO_GOTOVEL), tCorre) << "no facing state on the way";
  const size_t tFrena = primero(a.estados, STIN_CAMBIANDO_MODO, tCorre);
  ASSERT_LT(tFrena, a.estados.size());
  EXPECT_EQ(primero(a.estados, STIN_FRENANDO_FINGOTOVEL, tCorre), a.estados.size()) << "no run-out";
  EXPECT_LT(std::hypot(a.posiciones[tFrena].x - 460.0f, a.posiciones[tFrena].y - 30.0f), 5.0f) << "at the point";
  // The crouch at the end of the run: both transitions, the crouched wait between them.
  const size_t tAbajo = primero(a.secuencias, SEC_DE_PIE_A_EN_TIERRA, tFrena);
  const size_t tArriba = primero(a.secuencias, SEC_EN_TIERRA_A_DE_PIE, tAbajo);
  ASSERT_LT(tArriba, a.secuencias.size());
  EXPECT_EQ(a.estados[tAbajo], STIN_CAMBIANDO_MODO);
  EXPECT_GE(std::count(a.fisicos.begin() + long(tAbajo), a.fisicos.begin() + long(tArriba), int32_t(FST_AGACHADO)), 25);
  // ESCALON2 walks north after its wait.
  const size_t tB = primero(b.estados, STIN_GOTOVEL);
  ASSERT_LT(tB + 20, b.posiciones.size());
  EXPECT_GT(b.posiciones[tB + 20].y, b.posiciones[tB].y + 25.0f);
}

TEST_F(MuestraEnMarcha, TheMovingObjectsShowTheirFiguresShadowsAndPieces) {
  g_Visto.iTicksPatrulla = 1;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_TRUE(g_Visto.bCaballoAnimal);
  EXPECT_EQ(g_Visto.aniCaballo, "CABALLO.ANI");
  EXPECT_EQ(g_Visto.iSecCaballo, SEC_QUIETO_DE_PIE);
  EXPECT_TRUE(g_Visto.bSombraMina);
  EXPECT_TRUE(g_Visto.bSombraTiburon);
  EXPECT_GT(g_Visto.vMinaDespues.x, g_Visto.vMinaAntes.x + 1.0f) << "the mine drifted east";
  EXPECT_GT(g_Visto.vTiburonDespues.y, g_Visto.vTiburonAntes.y + 1.0f) << "the shark swam north";
  EXPECT_EQ(g_Visto.iTicksSombraMinaFuera, 0);
  EXPECT_EQ(g_Visto.iTicksSombraTiburonFuera, 0);
  EXPECT_TRUE(g_Visto.bFarolaCaida);
  EXPECT_EQ(g_Visto.aniPoste, Farola::ANI_POSTE);
  EXPECT_EQ(g_Visto.aniFarol, Farola::ANI_FAROL);
  EXPECT_EQ(g_Visto.iSecPoste, 0) << "the pieces play the vocabulary's first sequence";
  EXPECT_EQ(g_Visto.iSecFarol, 0);
  EXPECT_TRUE(g_Visto.bSombraPoste);
  EXPECT_TRUE(g_Visto.bSombraFarol);
}

// The yard's fixtures: the rope ladder (kind 70) hung over the roof's west edge unrolls and marks
// both wall sides; the shed's door sector is closed at the start, walkable 12 ticks after the open
// command and closed again by the close command; the roller door goes down, rising, up; the box's
// rifle says it is a rifle and the German pistol holds PARGLOBAL.DAT's count; saving, loading and
// saving with the door and the roller door moving gives the same bytes.
TEST_F(MuestraEnMarcha, TheYardsLadderDoorsAndWeaponsWork) {
  g_Visto.bFijos = true;
  test_support::LogCapture log;
  g_pLogFijos = &log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_pLogFijos = nullptr;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_EQ(g_Visto.iTipoEscala, INFO_ESPECIAL_ESCALA_PORTATIL);
  EXPECT_TRUE(g_Visto.bEscalaDesenrollada);
  EXPECT_GT(g_Visto.iTicksEscala, 0);
  EXPECT_TRUE(g_Visto.bLadosEscala) << "both wall sides bear the ladder";
  EXPECT_TRUE(g_Visto.bPuertaCerradaAlEmpezar);
  EXPECT_EQ(g_Visto.iTicksPuerta, 12);
  EXPECT_EQ(g_Visto.aGiroZonaPuerta, det::angle_from_degrees(90)) << "the door zone follows its leaves";
  EXPECT_TRUE(g_Visto.bPuertaCerradaOtraVez);
  EXPECT_EQ(g_Visto.estadosGaraje,
            (std::vector<int32_t>{TInfoPuertaGaraje::ABAJO, TInfoPuertaGaraje::SUBIENDO, TInfoPuertaGaraje::ARRIBA}));
  EXPECT_EQ(g_Visto.iTipoRifle, INFO_ESPECIAL_RIFLE);
  EXPECT_EQ(g_Visto.iBalasPistola, 12);
  EXPECT_EQ(g_Visto.sUniformes, "");
  EXPECT_EQ(g_Visto.sGrabacionFijos, "");
  std::string partidas[2];
  for (auto [i, nombre] : {std::pair{0, "FIJOS_A.SAV"}, {1, "FIJOS_B.SAV"}}) {
    std::ifstream in(dir / "OUTPUT" / nombre, std::ios::binary);
    partidas[i].assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_GT(partidas[0].size(), 0u);
  const auto diferencia = std::mismatch(partidas[0].begin(), partidas[0].end(), partidas[1].begin(), partidas[1].end());
  EXPECT_TRUE(partidas[0] == partidas[1]) << "save, load, save with the doors moving: the same bytes; sizes "
                                          << partidas[0].size() << " and " << partidas[1].size() << ", first difference at "
                                          << (diferencia.first - partidas[0].begin());
  // The whole run, the load included, logs no error.
  ASSERT_GT(g_Visto.nLogAntesDeGrabar, 0u);
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}


// The sample's viewers opened on the house (a 3D scenario, whose camera turns) instead of the
// yard; read from the folder, the pack left out.
void ViewerOnTheHouse(const fs::path& dir) {
  const fs::path mis = dir / "DATA" / "MISIONES" / "MUESTRA" / "MUESTRA.MIS";
  std::ifstream in(mis, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), {});
  const std::string casa = "[ .ESC CASA .XYZ ( 0 0 0 ) .CAMARA 0 ]";
  int veces = 0;
  for (const std::string vista : {"[ .ESC CASA .XYZ ( 60 30 0 ) .CAMARA 0 ]", "[ .ESC PATIO .XYZ ( 212 210 0 ) .CAMARA 0 ]"})
    for (size_t p = s.find(vista); p != std::string::npos; p = s.find(vista, p)) s.replace(p, vista.size(), casa), ++veces;
  ASSERT_EQ(veces, 2) << "VISORES and VISOR_POR_DEFECTO";
  in.close();
  std::ofstream(mis, std::ios::binary) << s;
  fs::remove(dir / "DATA.PCK");
}

// A demo in the house that scrolls right, turns the camera right (ALT + RIGHT), zooms in and
// rests: each of two replays writes the same viewer lines.
TEST_F(MuestraEnMarcha, TwoReplaysOfOneDemoWriteTheSameViewerAndTurnLines) {
  ViewerOnTheHouse(dir);
  std::ofstream(dir / "OUTPUT" / "MUESTRA.ROL", std::ios::binary)
      << "MUESTRA\r\nMUESTRA\r\n640 480\r\n0 0 0 0 0\r\n0 0\r\nSTKB 0\r\nWAIT 4 0\r\nWAIT 12 16\r\n"
         "WAIT 12 144\r\nWAIT 8 512\r\nWAIT 6 0\r\n";
  setenv("VELTA_QUIT_AFTER_FRAMES", "60", 1);
  std::string trazas[2];
  for (std::string& t : trazas) {
    g_Visto = TVisto{};
    g_Visto.bGuardaTrazas = true;
    EXPECT_EQ(WinMain("-NOCONSOLE -Rolling MUESTRA.ROL"), 0);
    ASSERT_EQ(g_Visto.iArranques, 1);
    ASSERT_EQ(g_Visto.iResultado, 0);
    t = g_Visto.trazas;
  }
  EXPECT_NE(trazas[0].find("Visor "), std::string::npos) << trazas[0];
  EXPECT_EQ(trazas[0], trazas[1]);
  EXPECT_NE(trazas[0].find("GIRA "), std::string::npos) << "the camera turned\n" << trazas[0];
  // The scroll moved the view: not every line is the first one.
  std::istringstream lector(trazas[0]);
  std::string primera, linea;
  std::getline(lector, primera);
  size_t iguales = 1, lineas = 1;
  for (; std::getline(lector, linea); ++lineas)
    if (linea == primera) ++iguales;
  EXPECT_LT(iguales, lineas) << trazas[0];
}

// The sample's in-game interface: built with its one ally COMANDO, its terminal from the four owner
// entries of INTERFAZ.MSB (three tables used: the root's, COMANDO's backpack and the multiple
// selection's), the start's progress drawn at every step reported and full at the close; the key 1 makes
// COMANDO current (kind 1) with his still face, and the bar shows his backpack's buttons.
TEST_F(MuestraEnMarcha, TheInterfaceShowsItsTerminalAndTheKeyOneSelectsComando) {
  g_Visto.iPruebaInterfaz = 1;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_TRUE(g_Visto.bInterfazIniciada);
  EXPECT_EQ(g_Visto.aliados,
            (std::vector<std::string>{"COMANDO", "FRANCOTIRADOR", "LANCHERO", "CONDUCTOR", "TAMSIRA", "RATERO"}))
      << "the squad's panels in key order";
  EXPECT_EQ(g_Visto.iEntradasDuenos, 4);
  EXPECT_EQ(g_Visto.iTablasTerminal, 8) << "the root's, one per squad member's backpack and the multiple selection's";
  EXPECT_TRUE(log.contains("INF: Interfaz activo: 6 subinterfaces de aliado (COMANDO FRANCOTIRADOR LANCHERO "
                           "CONDUCTOR TAMSIRA RATERO), terminal de 4 entradas de DUENOS y 8 tablas"));
  std::set<int32_t> pasos;
  for (const auto& d : g_Visto.dibujosProgreso) {
    EXPECT_EQ(d.iFase, 0);
    pasos.insert(d.iPaso);
  }
  // Step 5 (ENTES) is reported by the world once per entity; with the sample's one patrol it stays
  // within the redrawing threshold and draws nothing.
  for (int32_t p : {0, 1, 2, 3, 4, 6, 7}) EXPECT_TRUE(pasos.count(p)) << "the progress drawn at step " << p;
  ASSERT_FALSE(g_Visto.dibujosProgreso.empty());
  EXPECT_EQ(g_Visto.dibujosProgreso.back().iTotal, 100);
  EXPECT_EQ(g_Visto.iTipoTrasTecla, CSupraInterfaz::TIPO_ALIADO);
  EXPECT_EQ(g_Visto.caraPedida, (std::pair<int32_t, int32_t>{1, 0})) << "CARACOMANDO's QUIETO";
  EXPECT_TRUE(g_Visto.bMochilaVisible);
  EXPECT_EQ(g_Visto.itemsMochila, (std::vector<std::string>{"IT_CUCHILLO_S", "IT_GRANADA_S", "IT_TENAZAS_S",
                                                             "IT_GANZUA_S", "IT_PORRA_S"}))
      << "the backpack's item buttons";
  // The golden frame of the bar (written again with VELTA_ESCRIBE_DORADOS=1).
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "interfaz" / "barra_terminal.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) {
    fs::create_directories(dorado.parent_path());
    std::ofstream(dorado) << g_Visto.barra;
  }
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(g_Visto.barra, esperado) << "the terminal bar, rows 432 to 479, columns 0 to 359";
  // The modes in the running mission.
  EXPECT_EQ(g_Visto.iModoCamara, CSupraInterfaz::MODO_CAMARA);
  EXPECT_EQ(g_Visto.iCursorCamara, 16);
  EXPECT_TRUE(g_Visto.bSigueAComando) << "a click on a unit in the camera mode follows it";
  EXPECT_TRUE(g_Visto.bViajaAlSuelo) << "a click on the ground in the camera mode travels there";
  EXPECT_EQ(g_Visto.uGiro, uint32_t(int64_t(10 * CSupraInterfaz::GIRO_POR_PIXEL))) << "one degree a pixel";
  // Selected again while the viewer shows the yard, COMANDO is shown in the house.
  EXPECT_EQ(g_Visto.iEscenarioAntesSeleccion, 0);
  EXPECT_EQ(g_Visto.iEscenarioTrasSeleccion, 1) << "his kept view brings the viewer to him";
  EXPECT_TRUE(g_Visto.bComandoEnVista);
}

// The quick save and quick load keys (CONTROL S, CONTROL L) of the running sample write the
// profile's quick save and load it back: the loaded world is the saved one, and nothing went wrong.
TEST_F(MuestraEnMarcha, TheQuickSaveAndLoadKeysBringTheSavedWorldBack) {
  g_Visto.iPruebaInterfaz = 2;
  setenv("VELTA_QUIT_AFTER_FRAMES", "30", 1);
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  ASSERT_GT(g_Visto.iFrameGrabado, 4) << "the quick save was written";
  ASSERT_GT(g_Visto.iFrameCargado, g_Visto.iFrameGrabado + 3) << "the quick save was loaded";
  EXPECT_EQ(g_Visto.uSumaCargada, g_Visto.uSumaGrabada);
  EXPECT_FALSE(log.contains("ERR")) << log.text;
}

// The sample's group file: the world reads group GUARDIA with its one living member, the house's
// sentry CENTINELA; the global ENTRADO turns true in the tick the rule COMANDO_EN_CASA raises ENTR;
// 500 ticks run without an error. Two runs give the same checksums tick by tick, a quick save
// and load after tick 250 plays on with them, and nothing new is drawn: the frame shown after the
// 500 ticks is the one of a run whose mission has no group file.
TEST_F(MuestraEnMarcha, TheSentrysGroupIsReadAndItsGlobalTurnsTrueWithTheHouseEvent) {
  struct TCorrida {
    TGruposVisto visto;
    std::string log;
  };
  auto Corre = [&](int32_t iCargaEn) {
    g_Grupos = TGruposVisto{};
    g_Grupos.bActivo = true;
    g_Grupos.iCargaEn = iCargaEn;
    g_Visto = TVisto{};
    g_pfnTrasFrame = TrasFrameGrupos;
    setenv("VELTA_QUIT_AFTER_FRAMES", "12", 1);
    test_support::LogCapture log;
    EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
    g_pfnTrasFrame = nullptr;
    if (g_Visto.bGanchoAvance) g_ServiciosMision.fnPuedeAvanzarMundo = g_Visto.fnAvanzaAntes;
    EXPECT_EQ(g_Visto.iResultado, 0);
    for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
    TCorrida c{g_Grupos, log.text};
    g_Grupos = TGruposVisto{};
    return c;
  };
  const TCorrida a = Corre(0);
  EXPECT_EQ(a.visto.sGrupo, "GUARDIA");
  EXPECT_EQ(a.visto.nMiembros, 1);
  EXPECT_EQ(a.visto.nVivos, 1);
  EXPECT_EQ(a.visto.sMiembro, "CENTINELA");
  EXPECT_NE(a.log.find("INF: GruposScript: grupo GUARDIA leido con 1 miembros, 1 vivos: CENTINELA"), std::string::npos)
      << a.log;
  EXPECT_NE(a.log.find("INF: GruposScript: el evento ENTR pone a cierto la variable global ENTRADO"), std::string::npos);
  EXPECT_GT(a.visto.iTickEvento, 0);
  EXPECT_EQ(a.visto.iTickEntrado, a.visto.iTickEvento);
  ASSERT_EQ(a.visto.sumas.size(), 500u);
  EXPECT_EQ(a.log.find("ERR"), std::string::npos) << a.log;
  const TCorrida b = Corre(250);
  ASSERT_EQ(b.visto.sumas.size(), 500u);
  for (size_t t = 0; t < 500; ++t)
    if (b.visto.sumas[t] != a.visto.sumas[t]) {
      ADD_FAILURE() << "the checksums part at tick " << t + 1;
      break;
    }
  EXPECT_EQ(b.log.find("ERR"), std::string::npos) << b.log;
  // The same 500 ticks on a mission without its group file (the pack goes, as it is read first).
  fs::remove(dir / "DATA.PCK");
  fs::remove(dir / "DATA" / "MISIONES" / "MUESTRA" / "MUESTRA.GSC");
  const TCorrida c = Corre(0);
  EXPECT_EQ(c.visto.sGrupo, "");
  ASSERT_GT(a.visto.frame.size(), 10000u);
  EXPECT_EQ(c.visto.frame, a.visto.frame) << "the group file draws nothing";
}

// The squad's room of the barracks: group ESCUADRA's own script launches its member script RONDA on
// ALEMAN_SCRIPT once (logged once), and over 1,000 ticks his follower takes him through its lines
// in order, again and again: IRAPOS, IRAPOS, ESPERAR_TIEMPO 50, SET_ANGULO, GOTO; he stands within
// 8 of (9000, 100), then of (9000, 200). Two runs give the same checksums tick by tick, the second
// saving and loading the game quickly after tick 500. Nothing logs an error.
TEST_F(MuestraEnMarcha, TheSquadsScriptedSoldierWalksTheLinesOfTheScriptHisGroupLaunches) {
  auto Corre = [&](int32_t iCargaEn) {
    g_Escuadra = TEscuadraVista{};
    g_Escuadra.bActivo = true;
    g_Escuadra.iCargaEn = iCargaEn;
    g_Visto = TVisto{};
    test_support::LogCapture log;
    EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
    EXPECT_EQ(g_Visto.iResultado, 0);
    for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
    std::pair<TEscuadraVista, std::string> r{g_Escuadra, log.text};
    g_Escuadra = TEscuadraVista{};
    return r;
  };
  const auto [a, logA] = Corre(0);
  const std::vector<std::string> ronda = {"IRAPOS", "IRAPOS", "ESPERAR_TIEMPO 50", "SET_ANGULO", "GOTO"};
  ASSERT_GE(a.lineas.size(), ronda.size() + 1) << "a round and more in 1,000 ticks";
  for (size_t i = 0; i < a.lineas.size(); ++i) EXPECT_EQ(a.lineas[i], ronda[i % ronda.size()]) << "line " << i;
  const std::string sLanza = "INF: GrupoScript: ESCUADRA lanza el script RONDA en ALEMAN_SCRIPT";
  const size_t iLanza = logA.find(sLanza);
  EXPECT_NE(iLanza, std::string::npos) << logA;
  EXPECT_EQ(logA.find(sLanza, iLanza + 1), std::string::npos) << "launched once";
  auto Cerca = [](const TVector3& v, float x, float y) { return std::hypot(v.x - x, v.y - y) < 8.0f; };
  size_t t100 = 0;
  while (t100 < a.posiciones.size() && !Cerca(a.posiciones[t100], 9000, 100)) ++t100;
  ASSERT_LT(t100, a.posiciones.size()) << "he stands at (9000, 100)";
  size_t t200 = t100;
  while (t200 < a.posiciones.size() && !Cerca(a.posiciones[t200], 9000, 200)) ++t200;
  EXPECT_LT(t200, a.posiciones.size()) << "then at (9000, 200)";
  EXPECT_EQ(logA.find("ERR"), std::string::npos) << logA;
  const auto [b, logB] = Corre(500);
  ASSERT_EQ(a.sumas.size(), 1000u);
  ASSERT_EQ(b.sumas.size(), 1000u);
  for (size_t t = 0; t < 1000; ++t)
    if (b.sumas[t] != a.sumas[t]) {
      ADD_FAILURE() << "the checksums part at tick " << t + 1;
      break;
    }
  EXPECT_EQ(b.lineas, a.lineas);
  EXPECT_EQ(logB.find("ERR"), std::string::npos) << logB;
}

// The east yard's shooting range: a German test shooter, given a pistol, a rifle, a machine gun
// and a bazooka by the weapon table's macros, fires each at an allied target: every hit brings
// MSG_ERES_IMPACTADO with its weapon's impact row and lowers the life by the row's amount (the
// German pistol's 51) until the target dies; shots at the target's dummy hit the target; point
// shots leave their impact sprites. A grenade queued on the bridge bursts when its fuse runs out
// and its blast reaches the bridge's detector, which switches the yard's map change PUENTE on.
// Nothing logs an error.
TEST_F(MuestraEnMarcha, TheEastYardShooterKillsItsTargetAndAGrenadeSwitchesTheBridgeChange) {
  g_Tiro = TTiroVisto{};
  g_Tiro.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Tiro.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_EQ(g_Tiro.armasCreadas, (std::vector<int32_t>{INFO_ESPECIAL_PISTOLA, INFO_ESPECIAL_RIFLE,
                                                        INFO_ESPECIAL_METRALLETA, INFO_ESPECIAL_BAZOOKA}));
  // The target's hits in order, each lowering the life the last one left, until it dies: the
  // pistol (a German's 51), the rifle, the burst's bullets (those that strike the falling body
  // change nothing); the rocket's blast then finds a corpse.
  std::vector<int32_t> tipos;
  int32_t iVida = g_Tiro.iVidaInicial;
  for (const auto& i : g_Tiro.impactos) {
    if (i.iFase != 1) continue;
    tipos.push_back(i.iTipo);
    const TFilaImpacto& fila = g_TablaImpactos[i.iTipo];
    EXPECT_EQ(fila.iModo, 0);
    EXPECT_EQ(i.iCantidad, i.iTipo == TImpacto::TIPO_PISTOLA ? 51 : fila.iCantidad) << "kind " << i.iTipo;
    iVida = std::max(0, iVida - i.iCantidad);
  }
  ASSERT_GE(tipos.size(), 3u);
  EXPECT_EQ(tipos[0], TImpacto::TIPO_PISTOLA);
  EXPECT_EQ(tipos[1], TImpacto::TIPO_RIFLE);
  EXPECT_EQ(std::set<int32_t>(tipos.begin() + 2, tipos.end()), std::set<int32_t>{TImpacto::TIPO_METRALLETA});
  EXPECT_EQ(iVida, 0);
  const int32_t L = g_Tiro.iVidaInicial;
  EXPECT_EQ(L, 300) << "the sapper's 150, twice for an ally at the normal level the sample plays at";
  EXPECT_EQ(g_Tiro.vidas, (std::vector<int32_t>{L - 51, L - 151, 0, 0}));
  EXPECT_TRUE(g_Tiro.bExplosionCohete);
  // The dummy's shots reach its owner: the pistol's and the rifle's direct hits (the burst's
  // bullets land where the dummy stands, away from its owner).
  std::set<int32_t> tiposDummy;
  for (const auto& i : g_Tiro.impactos)
    if (i.iFase == 2) tiposDummy.insert(i.iTipo);
  EXPECT_EQ(tiposDummy, (std::set<int32_t>{TImpacto::TIPO_PISTOLA, TImpacto::TIPO_RIFLE}));
  // Point shots: the pistol's and the rifle's bullets show their sprites at once; the burst's come
  // with its ticks and the rocket flies only at units.
  EXPECT_EQ(g_Tiro.spritesPunto, (std::vector<int32_t>{1, 1, 0, 0}));
  EXPECT_EQ(std::count_if(g_Tiro.impactos.begin(), g_Tiro.impactos.end(), [](const auto& i) { return i.iFase == 3; }), 0)
      << "nothing stands at the point";
  EXPECT_FALSE(g_Tiro.bCambioPuenteAntes);
  EXPECT_TRUE(g_Tiro.bCambioPuenteDespues);
  EXPECT_TRUE(g_Tiro.bDetectorDisparado);
  EXPECT_GE(g_Tiro.iTicksGranada, 10) << "not before the fuse";
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

constexpr int32_t kClicX1 = 400, kClicY1 = 234, kClicX2 = 420, kClicY2 = 236;

// The click demo on the house, played once (the log captured by the caller).
void CorreDemoClicks(const fs::path& dir) {
  constexpr int32_t x1 = kClicX1, y1 = kClicY1, x2 = kClicX2, y2 = kClicY2;
  char szDemo[600];
  std::snprintf(szDemo, sizeof szDemo,
                "MUESTRA\r\nMUESTRA\r\n640 480\r\n0 0 0 0 0\r\n0 0\r\nSTKB 0\r\nWAIT 4 0\r\n"
                "KYDN 49 0 0\r\nKYUP 49 0 0\r\nSTKB 0\r\nWAIT 20 0\r\n"
                "MMOV %d %d 0\r\nSTKB 0\r\nWAIT 4 0\r\n"
                "BOT1 %d %d 0\r\nB1RE %d %d 0\r\nSTKB 0\r\nWAIT 12 0\r\n"
                "MMOV %d %d 0\r\nSTKB 0\r\nBOT1 %d %d 0\r\nB1RE %d %d 0\r\nB1DC %d %d 0\r\nB1RE %d %d 0\r\nSTKB 0\r\n"
                "WAIT 90 0\r\n",
                x1, y1, x1, y1, x1, y1, x2, y2, x2, y2, x2, y2, x2, y2, x2, y2);
  std::ofstream(dir / "OUTPUT" / "CLICKS.ROL", std::ios::binary) << szDemo;
  setenv("VELTA_QUIT_AFTER_FRAMES", "140", 1);
  g_Clicks = TClicks{};
  g_Clicks.bActivo = true;
  g_Clicks.iRatonX = x1, g_Clicks.iRatonY = y1;
  EXPECT_EQ(WinMain("-NOCONSOLE -Rolling CLICKS.ROL"), 0);
  g_pfnTrasFrame = nullptr;
  if (g_Clicks.pFormas) g_ServiciosMision.pFormasOrden = g_Clicks.pFormasAntes;
  g_Clicks.bActivo = false;
}

constexpr int32_t kPuertaX = 359, kPuertaY = 195;

// The door demo on the house, played once: the key 1 selects COMANDO, the pointer rests on the
// front door with TAB held (the sensitive pointer), a click there, TAB let go.
void CorreDemoPuerta(const fs::path& dir) {
  constexpr int32_t x = kPuertaX, y = kPuertaY;
  char szDemo[600];
  std::snprintf(szDemo, sizeof szDemo,
                "MUESTRA\r\nMUESTRA\r\n640 480\r\n0 0 0 0 0\r\n0 0\r\nSTKB 0\r\nWAIT 4 0\r\n"
                "KYDN 49 0 0\r\nKYUP 49 0 0\r\nSTKB 0\r\nWAIT 20 0\r\n"
                "MMOV %d %d 0\r\nKYDN 9 0 0\r\nSTKB 262144\r\nWAIT 4 262144\r\n"
                "BOT1 %d %d 0\r\nB1RE %d %d 0\r\nSTKB 262144\r\nKYUP 9 0 0\r\nSTKB 0\r\nWAIT 120 0\r\n",
                x, y, x, y, x, y);
  std::ofstream(dir / "OUTPUT" / "PUERTA.ROL", std::ios::binary) << szDemo;
  setenv("VELTA_QUIT_AFTER_FRAMES", "160", 1);
  g_Clicks = TClicks{};
  g_Clicks.bActivo = true;
  g_Clicks.iRatonX = x, g_Clicks.iRatonY = y;
  EXPECT_EQ(WinMain("-NOCONSOLE -Rolling PUERTA.ROL"), 0);
  g_pfnTrasFrame = nullptr;
  if (g_Clicks.pFormas) g_ServiciosMision.pFormasOrden = g_Clicks.pFormasAntes;
  g_Clicks.bActivo = false;
}

// A demo on the house: the key 1 selects COMANDO, the pointer rests on the lawn (the walk
// cursor's picture, a golden frame written again with VELTA_ESCRIBE_DORADOS=1), a click there
// walks him and a double click a little further on runs him there. Single play delivers each
// order at once and its packed form comes back whole (no self-test line); COMANDO ends at the
// double click's point.
TEST_F(MuestraEnMarcha, ADemosClicksOnTheHouseFloorWalkAndRunComando) {
  ViewerOnTheHouse(dir);
  test_support::LogCapture log;
  CorreDemoClicks(dir);
  ASSERT_EQ(g_Visto.iArranques, 1);
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  std::string traza;
  for (const TEntrega& e : g_Clicks.entregas)
    traza += e.verbo + " " + e.token + " " + std::to_string(e.iSubtipo) + " (" + std::to_string(e.vPunto.x) + " " +
             std::to_string(e.vPunto.y) + " " + std::to_string(e.vPunto.z) + ")\n";
  // The click, then the double click's press (a walk) and the double click itself (a run).
  ASSERT_EQ(g_Clicks.entregas.size(), 3u) << traza;
  for (const TEntrega& e : g_Clicks.entregas) {
    EXPECT_EQ(e.verbo, "V_VETE_A_PUNTO") << traza;
    EXPECT_EQ(e.token, "COMANDO") << traza;
  }
  EXPECT_EQ(g_Clicks.entregas[0].iSubtipo, 0) << traza;
  EXPECT_EQ(g_Clicks.entregas[1].iSubtipo, 0) << traza;
  EXPECT_EQ(g_Clicks.entregas[2].iSubtipo, 1) << traza;
  EXPECT_FALSE(log.contains("LA ORDEN")) << "the packing self-test";
  const TVector3 p = g_Clicks.entregas[2].vPunto;
  // The walker stops on the first tick its next place lies within its speed of the point: the
  // run's last step ends short of the point by less than a step, and the step before it did not.
  const std::vector<TVector3>& v = g_Clicks.posiciones;
  ASSERT_FALSE(v.empty());
  size_t iUltimo = v.size() - 1;
  while (iUltimo > 0 && v[iUltimo - 1].x == v[iUltimo].x && v[iUltimo - 1].y == v[iUltimo].y) --iUltimo;
  ASSERT_GT(iUltimo, 0u) << "COMANDO never moved";
  const auto dist = [](const TVector3& a, const TVector3& b) { return std::hypot(a.x - b.x, a.y - b.y); };
  const float fPaso = dist(v[iUltimo], v[iUltimo - 1]);
  EXPECT_GT(fPaso, 5.0f) << "the last step runs";
  EXPECT_LT(dist(v[iUltimo], p), fPaso) << "COMANDO at " << v[iUltimo].x << " " << v[iUltimo].y << "\n" << traza;
  EXPECT_GE(dist(v[iUltimo - 1], p), fPaso) << "stopped a step early\n" << traza;
  // The one error is the pack the house's viewers left out.
  std::istringstream lineas(log.text);
  for (std::string l; std::getline(lineas, l);)
    if (l.rfind("ERR", 0) == 0 && l.find("DATA.PCK") == std::string::npos) ADD_FAILURE() << l;
  EXPECT_EQ(g_Clicks.iCursorGrafico, 0) << "the walk cursor over plain floor";
  // The bar shows the knife and the grenade he carries (his grenade throw offers it), and his
  // pliers, lockpick and club above them.
  EXPECT_EQ(g_Clicks.itemsMostrados, (std::vector<std::string>{"IT_CUCHILLO_S", "IT_GRANADA_S", "IT_TENAZAS_S",
                                                               "IT_GANZUA_S", "IT_PORRA_S"}));
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "interfaz" / "cursor_andar.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << g_Clicks.cursor;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(g_Clicks.cursor.find_first_not_of(".\n"), std::string::npos) << "no pointer drawn";
  EXPECT_EQ(g_Clicks.cursor, esperado) << "the 32 x 32 pixels round the pointer";
}

// Two replays of the click demo walk and run COMANDO the same way, frame by frame.
TEST_F(MuestraEnMarcha, TwoReplaysOfTheClickDemoMoveComandoAlike) {
  ViewerOnTheHouse(dir);
  std::string trazas[2];
  for (std::string& t : trazas) {
    g_Visto = TVisto{};
    test_support::LogCapture log;
    CorreDemoClicks(dir);
    ASSERT_EQ(g_Visto.iResultado, 0);
    ASSERT_EQ(g_Clicks.entregas.size(), 3u);
    t = g_Clicks.trazaComando;
  }
  ASSERT_FALSE(trazas[0].empty());
  EXPECT_EQ(trazas[0], trazas[1]);
  EXPECT_NE(trazas[0].substr(0, trazas[0].find('\n')), trazas[0].substr(trazas[0].rfind('\n', trazas[0].size() - 2) + 1))
      << "COMANDO moved";
}

// A demo on the house: with COMANDO selected and TAB held, the pointer over the front door on the
// lawn shows the door's cursor, and a click there sends him through it: the one order is the use
// of PUERTA_FUERA, and he ends in the living room, on the far door's landing; the mission's
// objective is achieved in the frame he first stands there, not before. Nothing logs an error but
// the pack the house's viewers left out.
TEST_F(MuestraEnMarcha, AClickOnTheFrontDoorTakesComandoIntoTheLivingRoom) {
  ViewerOnTheHouse(dir);
  test_support::LogCapture log;
  CorreDemoPuerta(dir);
  ASSERT_EQ(g_Visto.iArranques, 1);
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  std::string traza;
  for (const TEntrega& e : g_Clicks.entregas) traza += e.verbo + " " + e.token + " " + e.objetivo + "\n";
  EXPECT_EQ(g_Clicks.iCursorGrafico, 55) << "the door cursor";
  ASSERT_EQ(g_Clicks.entregas.size(), 1u) << traza;
  EXPECT_EQ(g_Clicks.entregas[0].verbo, "V_USA_TRANSFER") << traza;
  EXPECT_EQ(g_Clicks.entregas[0].token, "COMANDO");
  EXPECT_EQ(g_Clicks.entregas[0].objetivo, "PUERTA_FUERA");
  const std::vector<int32_t>& dentro = g_Clicks.enSalon;
  ASSERT_FALSE(dentro.empty());
  EXPECT_EQ(dentro.front(), 0) << "on the lawn first";
  EXPECT_EQ(dentro.back(), 1) << g_Clicks.trazaComando;
  const size_t iEntra = size_t(std::find(dentro.begin(), dentro.end(), 1) - dentro.begin());
  ASSERT_EQ(g_Clicks.objetivo.size(), dentro.size());
  for (size_t f = 0; f < dentro.size(); ++f)
    ASSERT_EQ(g_Clicks.objetivo[f], f >= iEntra ? 1 : 0) << "OBJ_CASA at frame " << f << ", the living room from " << iEntra;
  const TVector3 fin = g_Clicks.posiciones.back();
  EXPECT_NEAR(fin.x, 100.0f, 0.5f) << g_Clicks.trazaComando;
  EXPECT_NEAR(fin.y, 75.0f, 0.5f) << g_Clicks.trazaComando;
  std::istringstream lineas(log.text);
  for (std::string l; std::getline(lineas, l);)
    if (l.rfind("ERR", 0) == 0 && l.find("DATA.PCK") == std::string::npos) ADD_FAILURE() << l;
}

// ---- The squad's tools from the mouse ----

// Where the pliers' demo points (the sample's house seen by camera 0): the pliers' button (over the
// bar's knife), the wire fence ALAMBRADA_CASA on the lawn behind the house, the lawn's hiding
// place ESCONDITE_CESPED, and a point of open lawn for the right click that lets the pliers go.
constexpr int32_t kTenazasX = 236, kTenazasY = 418;
constexpr int32_t kAlambradaX = 359, kAlambradaY = 153;
constexpr int32_t kEsconditeX = 389, kEsconditeY = 242;
constexpr int32_t kCespedX = 320, kCespedY = 190;

// What the pliers' demo saw each frame: the fence's cut state, COMANDO's place and angle, and the
// world's checksum; the pointer's picture over the fence before the first order.
struct THerramientas {
  std::vector<int32_t> cortada;
  std::vector<TDescriptorPos> comando;
  std::vector<uint32_t> angulo;
  std::vector<uint64_t> sumas;
  int32_t iLibreAlCortar = -1;  // the free-spot test at COMANDO's place on the tick of the cut
};
THerramientas g_Herramientas;

void TrasFrameHerramientas(int32_t) {
  THerramientas& h = g_Herramientas;
  const IBicho* a = g_pMundo ? g_pMundo->GetBicho("ALAMBRADA_CASA", false) : nullptr;
  const IBicho* c = g_pMundo ? g_pMundo->GetBicho("COMANDO", false) : nullptr;
  const TInfoAlambrada* i = InfoAlambradaDe(a);
  const bool bAntes = !h.cortada.empty() && h.cortada.back() == 1;
  h.cortada.push_back(i ? i->bRota : -1);
  if (i && i->bRota && !bAntes && c)
    h.iLibreAlCortar = CabeBichoEnPos(a, c, c->m_Pos.vPos, c->m_Pos.pSector, c->m_aAngulo, 3) ? 1 : 0;
  h.comando.push_back(c ? c->m_Pos : TDescriptorPos{});
  h.angulo.push_back(c ? c->m_aAngulo : 0);
  if (g_pMundo) h.sumas.push_back(::SumaMundo(*g_pMundo));
}

// The demo: the key 1 selects COMANDO; his pliers' button, the pointer resting on the fence and a
// click there; when he has cut it, a right click on the lawn lets the pliers go; then TAB held,
// the pointer on the hiding place and a click.
void CorreDemoHerramientas(const fs::path& dir, int32_t iFrames) {
  char szDemo[1200];
  std::snprintf(szDemo, sizeof szDemo,
                "MUESTRA\r\nMUESTRA\r\n640 480\r\n0 0 0 0 0\r\n0 0\r\nSTKB 0\r\nWAIT 4 0\r\n"
                "KYDN 49 0 0\r\nKYUP 49 0 0\r\nSTKB 0\r\nWAIT 20 0\r\n"
                "MMOV %d %d 0\r\nSTKB 0\r\nWAIT 2 0\r\nBOT1 %d %d 0\r\nB1RE %d %d 0\r\nSTKB 0\r\nWAIT 4 0\r\n"
                "MMOV %d %d 0\r\nSTKB 0\r\nWAIT 6 0\r\nBOT1 %d %d 0\r\nB1RE %d %d 0\r\nSTKB 0\r\nWAIT 170 0\r\n"
                "MMOV %d %d 0\r\nSTKB 0\r\nWAIT 2 0\r\nBOT2 %d %d 0\r\nB2RE %d %d 0\r\nSTKB 0\r\nWAIT 4 0\r\n"
                "MMOV %d %d 0\r\nKYDN 9 0 0\r\nSTKB 262144\r\nWAIT 6 262144\r\n"
                "BOT1 %d %d 0\r\nB1RE %d %d 0\r\nSTKB 262144\r\nKYUP 9 0 0\r\nSTKB 0\r\nWAIT 120 0\r\n",
                kTenazasX, kTenazasY, kTenazasX, kTenazasY, kTenazasX, kTenazasY, kAlambradaX, kAlambradaY,
                kAlambradaX, kAlambradaY, kAlambradaX, kAlambradaY, kCespedX, kCespedY, kCespedX, kCespedY, kCespedX,
                kCespedY, kEsconditeX, kEsconditeY, kEsconditeX, kEsconditeY, kEsconditeX, kEsconditeY);
  std::ofstream(dir / "OUTPUT" / "TENAZAS.ROL", std::ios::binary) << szDemo;
  setenv("VELTA_QUIT_AFTER_FRAMES", std::to_string(iFrames).c_str(), 1);
  g_Clicks = TClicks{};
  g_Clicks.bActivo = true;
  g_Clicks.iRatonX = kAlambradaX, g_Clicks.iRatonY = kAlambradaY;
  g_Clicks.pfnTrasFrame = TrasFrameHerramientas;
  g_Herramientas = THerramientas{};
  EXPECT_EQ(WinMain("-NOCONSOLE -Rolling TENAZAS.ROL"), 0);
  g_pfnTrasFrame = nullptr;
  if (g_Clicks.pFormas) g_ServiciosMision.pFormasOrden = g_Clicks.pFormasAntes;
  g_Clicks.bActivo = false;
}

// The graphic the interface showed while the pointer rested at (x, y) before the order of that
// number was delivered, the last such frame; -1 when none.
int32_t GraficoEn(int32_t x, int32_t y, int32_t iOrden) {
  int32_t g = -1;
  for (const auto& f : g_Clicks.graficos)
    if (f[0] == x && f[1] == y && f[3] <= iOrden) g = f[2];
  return g;
}

// The squad's tools from the mouse, as a player does it on the house: with COMANDO selected by
// his key, his pliers' button makes the pliers' cursor current, and over the wire fence it shows
// the cut graphic (70; the golden frame of the picture round the pointer); the click delivers
// V_CORTA_ALAMBRADA on ALAMBRADA_CASA, and COMANDO walks to a free spot beside the fence and cuts it.
// A right click lets the pliers go; holding the sensitive key over the lawn's hiding place shows
// its hiding graphic (104) and the click delivers V_ESCONDETE on ESCONDITE_CESPED. Nothing logs an
// error but the pack the house's viewers left out.
TEST_F(MuestraEnMarcha, ComandosPliersCutTheFenceAndTheSensitiveCursorHidesHimOnTheLawn) {
  ViewerOnTheHouse(dir);
  test_support::LogCapture log;
  CorreDemoHerramientas(dir, 360);
  ASSERT_EQ(g_Visto.iArranques, 1);
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  std::string traza;
  for (const TEntrega& e : g_Clicks.entregas) traza += e.verbo + " " + e.token + " " + e.objetivo + "\n";
  EXPECT_EQ(GraficoEn(kAlambradaX, kAlambradaY, 0), 70) << "the pliers' cut graphic over the fence";
  EXPECT_EQ(GraficoEn(kEsconditeX, kEsconditeY, 2), 104) << "the hiding graphic";
  std::vector<std::string> pedidas;
  for (const TEntrega& e : g_Clicks.entregas)
    if (e.token == "COMANDO") pedidas.push_back(e.verbo + " " + e.objetivo);
  EXPECT_EQ(pedidas, (std::vector<std::string>{"V_CORTA_ALAMBRADA ALAMBRADA_CASA", "V_DEJA_DE_IR ",
                                               "V_ESCONDETE ESCONDITE_CESPED"}))
      << traza;
  EXPECT_FALSE(log.contains("LA ORDEN")) << "the packing self-test";
  // The cut, and where COMANDO stood for it: a spot the free-spot test accepts beside the fence.
  const THerramientas& h = g_Herramientas;
  const auto corte = std::find(h.cortada.begin(), h.cortada.end(), 1);
  ASSERT_NE(corte, h.cortada.end()) << "the fence was never cut";
  const size_t iCorte = size_t(corte - h.cortada.begin());
  const TDescriptorPos donde = h.comando[iCorte];
  EXPECT_NEAR(std::fabs(donde.vPos.x - 100.0f), 16.0f, 1.5f) << "at one of the fence's handling points";
  EXPECT_NEAR(donde.vPos.y, 160.0f, 1.5f);
  EXPECT_EQ(h.iLibreAlCortar, 1) << "the free-spot test takes the place he cut from";
  EXPECT_EQ(h.cortada.back(), 1);
  std::istringstream lineas(log.text);
  for (std::string l; std::getline(lineas, l);)
    if (l.rfind("ERR", 0) == 0 && l.find("DATA.PCK") == std::string::npos) ADD_FAILURE() << l;
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "interfaz" / "cursor_tenazas.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << g_Clicks.cursor;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(g_Clicks.cursor.find_first_not_of(".\n"), std::string::npos) << "no pointer drawn";
  EXPECT_EQ(g_Clicks.cursor, esperado) << "the 32 x 32 pixels round the pointer over the fence";
}

// Two runs of the pliers' demo give the same world, tick by tick, for 300 frames.
TEST_F(MuestraEnMarcha, TwoRunsOfThePliersDemoGiveTheSameWorld) {
  ViewerOnTheHouse(dir);
  std::vector<uint64_t> sumas[2];
  for (auto& v : sumas) {
    g_Visto = TVisto{};
    test_support::LogCapture log;
    CorreDemoHerramientas(dir, 300);
    ASSERT_EQ(g_Visto.iResultado, 0);
    v = g_Herramientas.sumas;
  }
  ASSERT_GE(sumas[0].size(), 250u);
  EXPECT_EQ(sumas[0], sumas[1]);
}

// The house's visitor walks up to the front door on the lawn, passes the door pair by his route's
// transfer waypoint (the door is his last one passed) and walks on in the living room, where his
// route stops him by its north-west corner. Nothing logs an error.
TEST_F(MuestraEnMarcha, TheVisitorPassesTheFrontDoorPairIntoTheLivingRoom) {
  g_Visitante = TVisitanteVisto{};
  g_Visitante.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Visitante.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  const TVisitanteVisto& v = g_Visitante;
  ASSERT_FALSE(v.sectores.empty());
  ASSERT_TRUE(v.pSur && v.pSalon && v.pPuertaFuera);
  EXPECT_EQ(v.sectores.front(), v.pSur) << "on the lawn first";
  ASSERT_GT(v.iTicksPaso, 0) << "never in the living room";
  // The crossing puts him from the lawn straight onto the door's landing, not through the doorway.
  const TVector3 antes = v.posiciones[size_t(v.iTicksPaso - 1)], despues = v.posiciones[size_t(v.iTicksPaso)];
  EXPECT_LT(antes.y, 58.0f);
  EXPECT_NEAR(despues.x, 100.0f, 0.5f);
  EXPECT_NEAR(despues.y, 75.0f, 0.5f);
  EXPECT_EQ(v.pUltimaPuerta, v.pPuertaFuera);
  for (size_t t = size_t(v.iTicksPaso); t < v.sectores.size(); ++t)
    ASSERT_EQ(v.sectores[t], v.pSalon) << "tick " << t;
  EXPECT_NEAR(v.posiciones.back().x, 70.0f, 2.0f);
  EXPECT_NEAR(v.posiciones.back().y, 120.0f, 2.0f);
}

// The north band's climber: it climbs the wall (FST_ESCALANDO_MURO) and the ladder
// (FST_ESCALANDO), stands on the terrace at 45 and on the roof (its north strip) at 110, comes
// back down both, and swims in the pond after its jump, which splashes once. Nothing logs an
// error.
TEST_F(MuestraEnMarcha, ThePointerModeShowsTheScenarioBeyondAClickedDoor) {
  g_Salto = TSaltoTransfer{};
  g_Salto.bActivo = true;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Salto.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  ASSERT_GE(g_Salto.iEscenarioDestino, 0) << "the door leads somewhere";
  EXPECT_EQ(g_Salto.iEscenario, g_Salto.iEscenarioDestino) << "from scenario " << g_Salto.iEscenarioAntes;
  if (g_Salto.iCamaraEsperada >= 0) { EXPECT_EQ(g_Salto.iCamara, g_Salto.iCamaraEsperada); }
  if (g_Salto.iCamaraEsperada < 0) { EXPECT_EQ(g_Salto.uRotacion, g_Salto.uRotacionEsperada); }
  EXPECT_LT(std::hypot(g_Salto.vCentro.x - g_Salto.vDestino.x, g_Salto.vCentro.y - g_Salto.vDestino.y), 2.0f)
      << g_Salto.vCentro.x << " " << g_Salto.vCentro.y;
}

TEST_F(MuestraEnMarcha, TheClimberGoesUpTheWallAndTheLadderAndJumpsIntoThePond) {
  g_Trepa = TTrepaVisto{};
  g_Trepa.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Trepa.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  ASSERT_EQ(g_Trepa.estadosOrden, std::vector<int32_t>(TR_PASOS, Motor::CUMPLIDO));
  const TTrepaVisto& v = g_Trepa;
  // Where each step ends: its last tick's sector and height.
  auto fin = [&](int32_t iPaso) {
    size_t t = 0;
    for (size_t i = 0; i < v.pasos.size(); ++i)
      if (v.pasos[i] == iPaso) t = i;
    return std::pair{v.sectores[t], v.posiciones[t].z};
  };
  // The climbing state the step shows, if any (on a wall its own one).
  auto escala = [&](int32_t iPaso) {
    for (size_t i = 0; i < v.pasos.size(); ++i)
      if (v.pasos[i] == iPaso && (v.fisicos[i] == FST_ESCALANDO || v.fisicos[i] == FST_ESCALANDO_MURO)) return v.fisicos[i];
    return int32_t(FST_NINGUNO);
  };
  const struct {
    int32_t iPaso;
    const CSector* pSector;
    float z;
    int32_t eEscala;
  } pasos[] = {
      {TR_MURO_ARRIBA, v.pTerraza, 45.0f, FST_ESCALANDO_MURO},
      {TR_A_ESCALERA, v.pTerraza, 45.0f, FST_NINGUNO},
      {TR_ESCALERA_ARRIBA, v.pAzoteaNorte, 110.0f, FST_ESCALANDO},
      {TR_ESCALERA_ABAJO, v.pTerraza, 45.0f, FST_ESCALANDO},
      {TR_A_MURO, v.pTerraza, 45.0f, FST_NINGUNO},
      {TR_MURO_ABAJO, v.pNorte, 0.0f, FST_ESCALANDO_MURO},
      {TR_A_ORILLA, v.pNorte, 0.0f, FST_NINGUNO},
  };
  for (const auto& p : pasos) {
    const auto [pSector, z] = fin(p.iPaso);
    EXPECT_EQ(pSector, p.pSector) << "step " << p.iPaso;
    EXPECT_FLOAT_EQ(z, p.z) << "step " << p.iPaso;
    EXPECT_EQ(escala(p.iPaso), p.eEscala) << "step " << p.iPaso;
  }
  ASSERT_FALSE(v.fisicos.empty());
  EXPECT_EQ(v.fisicos.back(), FST_NADANDO);
  EXPECT_EQ(v.sectores.back(), v.pEstanque);
  EXPECT_EQ(v.salpicaduras.size(), 1u) << "one splash";
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// The yard's trolley, sent by its route path tool from node 1 to the middle of edge 2 (280 417.5),
// runs along edge 1 and onto edge 2 (never onto the manoeuvre spur, edge 3, that leaves node 2
// too) and stops there within 2 units: CUMPLIDO. The invasion map's weights decay by one a tick
// from the marks of a follower, as the committed trace has them (written again with
// VELTA_ESCRIBE_DORADOS=1), and its panel lists them from the last edge down. Nothing logs an error.
TEST_F(MuestraEnMarcha, TheTrolleyTakesItsRouteToTheMiddleOfEdgeTwoAndTheInvasionWeightsDecay) {
  g_Tren = TTrenVisto{};
  g_Tren.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Tren.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TTrenVisto& v = g_Tren;
  EXPECT_EQ(v.iPedido, 0);
  EXPECT_EQ(v.ruta, (std::vector<int32_t>{1, 2}));
  ASSERT_FALSE(v.estados.empty());
  EXPECT_EQ(v.estados.back(), AlimentadorRuta::CUMPLIDO);
  EXPECT_EQ(std::count(v.aristas.begin(), v.aristas.end(), 3), 0) << "edge 3 never taken";
  EXPECT_EQ(v.aristas.back(), 2);
  EXPECT_LT(std::hypot(v.vFinal.x - 280.0f, v.vFinal.y - 417.5f), 2.0f) << v.vFinal.x << " " << v.vFinal.y;
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "mundo" / "pesos_invasion.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << v.pesos;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(v.pesos, esperado) << "the invasion weights after each of 100 ticks";
  EXPECT_EQ(v.panel.rfind("Indice de la arista: Peso\n6: ", 0), 0u) << v.panel;
  EXPECT_FALSE(log.contains("ERR")) << log.text;
}

// The barracks' rail room against its committed trace (written again with VELTA_ESCRIBE_DORADOS=1):
// VAGONETA's German driver starts it on tick 1 and drives it east to its wait waypoint, waits, turns
// the turret left and drives back west; the explosion set off beside it stops it, turns its turret
// to the explosion and it drives on at the 21st tick after the turret got there; VAGON_RAIL's rail
// driver takes the trolley up the spur and reports its route's end. Nothing logs an error.
TEST_F(MuestraEnMarcha, TheRailRoomsTankWaitsTurnsDrivesBackLooksAtAnExplosionAndTheTrolleyEndsItsRoute) {
  g_Railes = TRailesVisto{};
  g_Railes.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Railes.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TRailesVisto& r = g_Railes;
  ASSERT_EQ(r.ticks.size(), 700u);
  const std::string traza = TrazaRailes(r);
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "mundo" / "railes_cuartel.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << traza;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(traza, esperado) << "the rail room's trace";
  using CA = ComporConductorAleman;
  using PR = PatrullajeRail;
  // Tick 1: patrolling, the first drive under way.
  EXPECT_EQ(r.ticks[0].iEstado, CA::ST_PATRULLANDO);
  EXPECT_EQ(r.ticks[0].iPatrulla, PR::ST_SIGUIENDO_ARISTA);
  size_t iEspera = 0;
  while (iEspera < r.ticks.size() && r.ticks[iEspera].iPatrulla != PR::ST_ESPERANDO) ++iEspera;
  ASSERT_LT(iEspera, r.ticks.size()) << traza;
  EXPECT_NEAR(r.ticks[iEspera].vVagoneta.x, 2750.0f, 2.0f) << "the middle of edge 2";
  size_t iGiro = iEspera;
  while (iGiro < r.ticks.size() && r.ticks[iGiro].iPatrulla == PR::ST_ESPERANDO) ++iGiro;
  EXPECT_EQ(iGiro - iEspera, 41u) << "40 ticks after the one it began in";
  ASSERT_LT(iGiro, r.ticks.size());
  EXPECT_EQ(r.ticks[iGiro].iPatrulla, PR::ST_GIRANDO_TORRETA);
  size_t iVuelta = iGiro;
  while (iVuelta < r.ticks.size() && r.ticks[iVuelta].iPatrulla == PR::ST_GIRANDO_TORRETA) ++iVuelta;
  ASSERT_LT(iVuelta, r.ticks.size());
  EXPECT_EQ(r.ticks[iVuelta - 1].iTorreta, 90) << "turned left";
  EXPECT_LT(r.ticks[iVuelta + 10].vVagoneta.x, r.ticks[iVuelta].vVagoneta.x) << "back west";
  // The explosion: investigating, the turret towards it, 20 ticks of looking, then back on patrol.
  ASSERT_GT(r.iTickExplosion, 0);
  size_t iInvestiga = size_t(r.iTickExplosion);
  while (iInvestiga < r.ticks.size() && r.ticks[iInvestiga].iEstado != CA::ST_INVESTIGANDO) ++iInvestiga;
  ASSERT_LT(iInvestiga, r.ticks.size()) << traza;
  size_t iMira = iInvestiga;
  while (iMira < r.ticks.size() && r.ticks[iMira].iSubEstado != CA::SST_MIRANDO) ++iMira;
  ASSERT_LT(iMira + 21, r.ticks.size());
  EXPECT_NEAR(r.ticks[iMira].iTorreta, -90, 3) << "turned right, to the explosion";
  for (size_t t = iMira; t < iMira + 21; ++t) EXPECT_EQ(r.ticks[t].iEstado, CA::ST_INVESTIGANDO) << t;
  EXPECT_EQ(r.ticks[iMira].vVagoneta.x, r.ticks[iMira + 20].vVagoneta.x) << "stopped while looking";
  EXPECT_EQ(r.ticks[iMira + 21].iEstado, CA::ST_PATRULLANDO) << "the 21st tick";
  // VAGON_RAIL: up the spur, and its route's end told (no longer following).
  EXPECT_TRUE(r.ticks[1].bVagonSigue);
  EXPECT_FALSE(r.ticks.back().bVagonSigue);
  EXPECT_GT(r.ticks.back().fVagonY, 250.0f);
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// Two runs of 2,000 ticks with the rail room's vehicles give the same world, tick for tick.
TEST_F(MuestraEnMarcha, TwoRunsOfTheRailRoomGiveTheSameWorld) {
  std::vector<uint64_t> sumas[2];
  for (auto& v : sumas) {
    g_Railes = TRailesVisto{};
    g_Railes.bActivo = true;
    g_Railes.iTicks = 2000;
    EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
    g_Railes.bActivo = false;
    ASSERT_EQ(g_Visto.iResultado, 0);
    for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
    v = g_Railes.sumas;
  }
  ASSERT_EQ(sumas[0].size(), 2000u);
  for (size_t t = 0; t < sumas[0].size(); ++t) ASSERT_EQ(sumas[0][t], sumas[1][t]) << "tick " << t + 1;
}

// The climber placed for this run gets onto facade 2 and its facade path tool takes it round the
// corner onto facade 1, over the low rectangle and out over the top at TEJADO: the states of the
// facade family in this order, then CUMPLIDO, never inside a rectangle. The presented frame of
// the house with the climber on facade 1 is a golden frame (written again with
// VELTA_ESCRIBE_DORADOS=1). Nothing logs an error.
TEST_F(MuestraEnMarcha, AClimberGetsOntoTheHousesFacadesGoesRoundTheCornerAndOutOverTheTop) {
  g_Fachadas = TFachadasVisto{};
  g_Fachadas.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Fachadas.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TFachadasVisto& v = g_Fachadas;
  EXPECT_EQ(v.iEstadoPegarse, Motor::CUMPLIDO);
  const std::vector<int32_t> esperados = {
      STIN_SIN_HACER_NADA,       STIN_PEGANDOSE_A_FACHADA_ENCARA, STIN_PEGANDOSE_A_FACHADA,
      STIN_QUIETO_FACHADA,       STIN_AVANZANDO_FACHADA_BUSCADOR, STIN_CAMBIANDO_DE_FACHADA,
      STIN_AVANZANDO_FACHADA,    STIN_SALIENDO_POR_ARRIBA_DE_FACHADA, STIN_PUNTOALCANZADO};
  EXPECT_EQ(v.estados, esperados);
  const std::vector<int32_t> fachadas = {-1, -1, 2, 2, 2, 2, 1, 1, -1};
  EXPECT_EQ(v.fachadas, fachadas);
  EXPECT_EQ(v.iEstadoHerramienta, FachadaPathTool::CUMPLIDO);
  EXPECT_FALSE(v.bEnRectangulo) << "never inside a rectangle";
  EXPECT_GT(v.fAlturaSobreBajo, 22.0f) << "over the low rectangle's top";
  EXPECT_TRUE(v.bFueraDeFachada);
  // Within 2 of the target below TEJADO, risen over the top edge (the lawn beyond the wall has no
  // floor to land on: it stays there).
  EXPECT_NEAR(v.vFin.x, 86.0f, 2.0f);
  EXPECT_NEAR(v.vFin.y, 46.0f, 0.01f);
  EXPECT_NEAR(v.vFin.z, 15.71f + 44.29f, 2.0f) << "up over the top edge";
  ASSERT_FALSE(v.marco.empty());
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "mundo" / "casa_trepador_fachada1.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) {
    fs::create_directories(dorado.parent_path());
    std::ofstream(dorado) << v.marco;
  }
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(v.marco, esperado) << "the house with the climber on facade 1";
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// COMANDO climbs facade 1 from the lawn with his crampons (the action ends with him on it,
// FST_ENFACHADA) and leaves it over the top by the TEJADO exit; the per-tick trace and the frame of
// the house with him on the facade match their goldens. Nothing logs an error.
TEST_F(MuestraEnMarcha, ComandoClimbsTheFrontFacadeAndLeavesOverTheRoof) {
  g_FachadaComando = TFachadaComando{};
  g_FachadaComando.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_FachadaComando.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TFachadaComando& v = g_FachadaComando;
  EXPECT_EQ(v.entregas, std::vector<int32_t>(2, 0));
  EXPECT_EQ(v.iFisicoTrasSubir, FST_ENFACHADA) << v.traza;
  EXPECT_EQ(v.iFachadaTrasSubir, 1) << v.traza;
  EXPECT_NE(v.traza.find("au 55"), std::string::npos) << v.traza;
  EXPECT_TRUE(v.bFueraDeFachada) << v.traza;
  EXPECT_NEAR(v.vFin.z, 60.0f, 2.0f) << "up on the roof\n" << v.traza;
  const fs::path dir = fs::path(VELTA_FIXTURE_DIR) / "mundo";
  const auto compara = [&](const char* szFichero, const std::string& sHecho, const char* szQue) {
    const fs::path dorado = dir / szFichero;
    if (std::getenv("VELTA_ESCRIBE_DORADOS")) {
      fs::create_directories(dir);
      std::ofstream(dorado) << sHecho;
    }
    std::ifstream in(dorado);
    const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(sHecho, esperado) << szQue;
  };
  compara("comando_fachada1_traza.txt", v.traza, "COMANDO's ticks on facade 1");
  ASSERT_FALSE(v.marco.empty());
  compara("casa_comando_fachada1.txt", v.marco, "the house with COMANDO on facade 1");
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// COMANDO walks to POSTE_CASA, climbs it onto CABLE_CASA (hanging, FST_PASANDO_CABLE) and goes
// along the cable to its first node (10 10), where he hangs still; the per-tick trace matches its
// golden. Nothing logs an error.
TEST_F(MuestraEnMarcha, ComandoClimbsTheHousePoleAndGoesAlongItsCable) {
  g_CableComando = TCableComando{};
  g_CableComando.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_CableComando.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TCableComando& v = g_CableComando;
  EXPECT_EQ(v.entregas, std::vector<int32_t>(3, 0));
  EXPECT_EQ(v.iFisicoArriba, FST_PASANDO_CABLE) << v.traza;
  EXPECT_TRUE(v.bColgadoFin) << v.traza;
  EXPECT_NEAR(v.vFin.x, 10.0f, 3.0f) << v.traza;
  EXPECT_NEAR(v.vFin.y, 10.0f, 1.0f) << v.traza;
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "mundo" / "comando_cable_casa_traza.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << v.traza;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(v.traza, esperado) << "COMANDO's ticks up the pole and along the cable";
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// The cable walker gets onto the yard's cable from below (FST_PASANDO_CABLE, hanging above the
// yard), goes along it westwards to its point, lets go and lands on the yard where it let go,
// walking again; no one hangs from the cable afterwards. Nothing logs an error.
TEST_F(MuestraEnMarcha, TheCableWalkerHangsFromTheYardsCableGoesAlongItAndLetsGo) {
  g_Cable = TCableVisto{};
  g_Cable.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Cable.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  ASSERT_EQ(g_Cable.estadosOrden, std::vector<int32_t>(CA_PASOS, Motor::CUMPLIDO));
  const TCableVisto& v = g_Cable;
  // Along the cable: hanging all the way, above the yard, westwards.
  float xAnterior = 1e9f;
  int nColgado = 0;
  for (size_t i = 0; i < v.pasos.size(); ++i) {
    if (v.pasos[i] != CA_A_PUNTO) continue;
    ++nColgado;
    EXPECT_EQ(v.fisicos[i], FST_PASANDO_CABLE) << "tick " << i;
    EXPECT_GT(v.posiciones[i].z, 2.0f) << "tick " << i;
    EXPECT_LE(v.posiciones[i].x, xAnterior) << "tick " << i;
    xAnterior = v.posiciones[i].x;
  }
  EXPECT_GE(nColgado, 9) << "from x 296 to 240 at 2 a tick";
  ASSERT_FALSE(v.posiciones.empty());
  EXPECT_NEAR(v.posiciones.back().x, 240.0f, 0.5f);
  EXPECT_NEAR(v.posiciones.back().y, 100.0f, 0.5f);
  EXPECT_FLOAT_EQ(v.posiciones.back().z, 0.0f) << "on the yard";
  EXPECT_EQ(v.pSectorFin, v.pSectorInicio) << "the yard it stood on";
  EXPECT_EQ(v.eActividadFin, ACTIVIDAD_HORIZONTAL);
  EXPECT_EQ(v.iColgadosFin, 0);
}

// The squad driver: a fence order walks him to its east side and he vaults it (the vault's
// physical state, west of the fence after it); the pick-up walks him to the clip, which ends in
// his container and out of the world's lists; the walk to the west yard's corner ends in its
// automatic transfer, on the house's lawn at (20 20 0). Nothing logs an error.
TEST_F(MuestraEnMarcha, TheDriverVaultsTheFencePicksUpTheClipAndWalksIntoTheAutomaticTransfer) {
  g_Conductor = TConductorVisto{};
  g_Conductor.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Conductor.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TConductorVisto& v = g_Conductor;
  EXPECT_EQ(v.entregas, std::vector<int32_t>(CO_PASOS, 0));
  std::string traza;
  for (const auto& t : v.ticks)
    traza += std::to_string(t.iPaso) + " (" + std::to_string(t.vPos.x) + " " + std::to_string(t.vPos.y) + " " +
             std::to_string(t.vPos.z) + ") esc " + std::to_string(t.iEscenario) + " fis " + std::to_string(t.iFisico) +
             " au " + std::to_string(t.iAccion) + (t.bCargadorDentro ? " dentro" : "") +
             (t.bCargadorListado ? " listado" : "") + "\n";
  auto ultimo = [&](int32_t iPaso) -> const TConductorVisto::TTick* {
    const TConductorVisto::TTick* p = nullptr;
    for (const auto& t : v.ticks)
      if (t.iPaso == iPaso) p = &t;
    return p;
  };
  auto alguno = [&](int32_t iPaso, auto pred) {
    return std::any_of(v.ticks.begin(), v.ticks.end(), [&](const auto& t) { return t.iPaso == iPaso && pred(t); });
  };
  const auto* valla = ultimo(CO_VALLA);
  const auto* cargador = ultimo(CO_CARGADOR);
  const auto* esquina = ultimo(CO_ESQUINA);
  ASSERT_TRUE(valla && cargador && esquina) << traza;
  // The vault: the fence action runs, the vault's state shows, and he ends west of the fence.
  EXPECT_TRUE(alguno(CO_VALLA, [](const auto& t) { return t.iAccion == kTipoAccionSaltarValla; })) << traza;
  EXPECT_TRUE(alguno(CO_VALLA, [](const auto& t) { return t.iFisico == FST_SALTANDO_VALLA; })) << traza;
  EXPECT_LT(valla->vPos.x, 200.0f) << traza;
  EXPECT_EQ(valla->iEscenario, 0) << traza;
  EXPECT_FALSE(alguno(CO_VALLA, [](const auto& t) { return t.bCargadorDentro; })) << traza;
  // The pick-up: the clip in his container, out of the selection list once the lists are applied.
  EXPECT_TRUE(alguno(CO_CARGADOR, [](const auto& t) { return t.iAccion == kTipoAccionCoger; })) << traza;
  EXPECT_TRUE(cargador->bCargadorDentro) << traza;
  EXPECT_FALSE(esquina->bCargadorListado) << traza;
  EXPECT_LT(std::hypot(cargador->vPos.x - 190.0f, cargador->vPos.y - 40.0f), 40.0f) << traza;
  // The automatic transfer: on the lawn, facing north, the clip still with him.
  EXPECT_EQ(esquina->iEscenario, 1) << traza;
  EXPECT_NEAR(esquina->vPos.x, 20.0f, 1.0f) << traza;
  EXPECT_NEAR(esquina->vPos.y, 20.0f, 1.0f) << traza;
  EXPECT_TRUE(esquina->bCargadorDentro) << traza;
}

// CONDUCTOR walks to the pond's east shore, dives in (FST_NADANDO) and climbs out onto the shore
// again; nothing logs an error.
TEST_F(MuestraEnMarcha, TheDriverDivesIntoThePondFromItsShoreAndClimbsOut) {
  g_Volante = TVolanteVisto{};
  g_Volante.bActivo = g_Volante.bNada = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Volante.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TVolanteVisto& v = g_Volante;
  EXPECT_EQ(v.entregas, std::vector<int32_t>(2, 0));
  EXPECT_NE(std::find(v.fisicos.begin(), v.fisicos.end(), FST_NADANDO), v.fisicos.end()) << v.traza;
  EXPECT_EQ(v.fisicos.back(), FST_ANDANDO) << v.traza;
  const fs::path traza = fs::path(VELTA_FIXTURE_DIR) / "vehiculos" / "conductor_estanque.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) {
    fs::create_directories(traza.parent_path());
    std::ofstream(traza) << v.traza;
  }
  std::ifstream ft(traza);
  EXPECT_EQ(v.traza, std::string(std::istreambuf_iterator<char>(ft), {})) << "the committed per-tick trace";
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// CONDUCTOR boards the jeep by an order that asks to drive by keys (the jeep's behaviour gets
// MSG_PILOTO_BEG_CONTROL), and the forward key held moves the jeep north all the while (nothing
// stands in its way: a walker there would block it). The per-tick trace and a presented
// frame of the yard with him in the jeep match their goldens. Nothing logs an error.
TEST_F(MuestraEnMarcha, TheDriverBoardsTheJeepAndDrivesItByKeys) {
  g_Volante = TVolanteVisto{};
  g_Volante.bActivo = g_Volante.bFoto = true;
  setenv("VELTA_QUIT_AFTER_FRAMES", "60", 1);
  test_support::LogCapture log;
  // The effects' draws (the water's phases among them) start as in a fresh process, whatever ran
  // before in this one.
  ReiniciaAleatorioEfectos();
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Volante.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TVolanteVisto& v = g_Volante;
  EXPECT_EQ(v.entregas, std::vector<int32_t>(1, 0));
  EXPECT_TRUE(v.bAbordo) << v.traza;
  EXPECT_TRUE(v.bTeclas) << v.traza;
  // The key held, the jeep keeps going: farther from where it started after every tick, and in
  // the last ten ticks at least as fast as its normal speed allows once it has picked it up.
  ASSERT_EQ(v.jeepTeclas.size(), 30u);
  const auto recorrido = [&](const TVector3& p) { return std::hypot(p.x - v.vJeepAntes.x, p.y - v.vJeepAntes.y); };
  for (size_t t = 1; t < v.jeepTeclas.size(); ++t)
    EXPECT_GT(recorrido(v.jeepTeclas[t]), recorrido(v.jeepTeclas[t - 1])) << "tick " << t << "\n" << v.traza;
  EXPECT_GT(recorrido(v.jeepTeclas[29]) - recorrido(v.jeepTeclas[19]), 25.0f) << v.traza;
  const fs::path traza = fs::path(VELTA_FIXTURE_DIR) / "vehiculos" / "conductor_jeep_teclas.txt";
  const fs::path foto = fs::path(VELTA_FIXTURE_DIR) / "vehiculos" / "patio_conductor_en_jeep.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) {
    fs::create_directories(traza.parent_path());
    std::ofstream(traza) << v.traza;
    std::ofstream(foto) << v.foto;
  }
  std::ifstream ft(traza), ff(foto);
  EXPECT_EQ(v.traza, std::string(std::istreambuf_iterator<char>(ft), {})) << "the committed per-tick trace";
  ASSERT_FALSE(v.foto.empty()) << "a frame was presented and read back";
  EXPECT_EQ(v.foto, std::string(std::istreambuf_iterator<char>(ff), {})) << "the golden frame of the jeep";
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// CONDUCTOR walks past the yard's gun to the lift ASCENSOR, enters its cabin and rides it up to its upper stop at z 60,
// where he waits inside; the per-tick trace matches its golden. Nothing logs an error.
TEST_F(MuestraEnMarcha, TheDriverRidesTheLiftUpToItsUpperStop) {
  g_Volante = TVolanteVisto{};
  g_Volante.bActivo = g_Volante.bAscensor = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Volante.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TVolanteVisto& v = g_Volante;
  EXPECT_EQ(v.entregas, std::vector<int32_t>(3, 0));
  EXPECT_EQ(v.iEstadoAscensor, AUUsarAscensor::DENTRO_ASCENSOR_QUIETO) << v.traza;
  EXPECT_NEAR(v.fZMax, 60.0f, 1.0f) << v.traza;
  const fs::path traza = fs::path(VELTA_FIXTURE_DIR) / "vehiculos" / "conductor_ascensor.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) {
    fs::create_directories(traza.parent_path());
    std::ofstream(traza) << v.traza;
  }
  std::ifstream ft(traza);
  EXPECT_EQ(v.traza, std::string(std::istreambuf_iterator<char>(ft), {})) << "the committed per-tick trace";
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// CONDUCTOR climbs into the cabin of the yard's tank with an interior, TANQUE_CABINA, walks to its
// gunner's seat and takes it (the seat answers and holds him), fires the tank's cannon once at a
// point of the south yard, gets up and leaves by the hatch, coming out beside the tank. The
// per-tick trace matches its golden. Nothing logs an error.
TEST_F(MuestraEnMarcha, TheDriverTakesTheTankCabinsGunnerSeatFiresOnceAndLeavesByTheHatch) {
  g_Volante = TVolanteVisto{};
  g_Volante.bActivo = g_Volante.bArtillero = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Volante.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TVolanteVisto& v = g_Volante;
  EXPECT_EQ(v.entregas, std::vector<int32_t>(5, 0));
  EXPECT_EQ(v.iEstadoArtillero, AUUsarAsientoArtillero::ST_PREPARADO) << v.traza;
  EXPECT_EQ(v.iEstadoAsiento, CAsientoInterior::ST_OCUPADO) << v.traza;
  EXPECT_NE(v.iEscenarioSentado, 0) << "seated in the cabin's own scenario\n" << v.traza;
  EXPECT_EQ(v.nDisparosTanque, 1) << v.traza;
  // Towards (500 110) from the tank at (380 130), facing 90: -9.46 - 90 degrees, within the
  // turret's firing threshold.
  EXPECT_NEAR(v.fGiroTorreta, -99.46f, 2.0f) << v.traza;
  EXPECT_EQ(v.iEscenarioFin, 0) << "out by the hatch into the yard\n" << v.traza;
  const fs::path traza = fs::path(VELTA_FIXTURE_DIR) / "vehiculos" / "conductor_artillero.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) {
    fs::create_directories(traza.parent_path());
    std::ofstream(traza) << v.traza;
  }
  std::ifstream ft(traza);
  EXPECT_EQ(v.traza, std::string(std::istreambuf_iterator<char>(ft), {})) << "the committed per-tick trace";
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// The same orders with and without the driver's face panel current give the same world each tick:
// driving by keys is carried by the order, not by the panel.
TEST_F(MuestraEnMarcha, TheDriversRunGivesTheSameWorldEachTickWhetherHisPanelIsCurrentOrNot) {
  std::vector<uint64_t> sumas[2];
  for (bool bSeleccionar : {false, true}) {
    g_Volante = TVolanteVisto{};
    g_Volante.bActivo = true;
    g_Volante.bSeleccionar = bSeleccionar;
    EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
    g_Volante.bActivo = false;
    ASSERT_EQ(g_Visto.iResultado, 0);
    for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
    EXPECT_TRUE(g_Volante.bTeclas) << bSeleccionar;
    sumas[bSeleccionar ? 1 : 0] = g_Volante.sumas;
  }
  ASSERT_FALSE(sumas[0].empty());
  EXPECT_EQ(sumas[0], sumas[1]);
}

// The sentry CENTINELA hears and smells (its OIDO and OLFATO): see MiraSentidos. Nothing logs an
// error.
TEST_F(MuestraEnMarcha, TheSentryHearsANoiseOnTheLawnForOneTickAndSmellsATrailBesideHim) {
  g_Sentidos = TSentidosVistos{};
  g_Sentidos.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Sentidos.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  ASSERT_TRUE(g_Sentidos.bSentidos);
  EXPECT_EQ(g_Sentidos.iOidosAntes, 0);
  EXPECT_TRUE(g_Sentidos.bOyeCacu);
  EXPECT_TRUE(g_Sentidos.bConOnda) << "PINTARSONIDOS is on by default";
  EXPECT_FALSE(g_Sentidos.bOyeCacuDespues) << "a one-shot is heard for one tick";
  EXPECT_EQ(g_Sentidos.iOlidos, 1);
  EXPECT_EQ(g_Sentidos.fRadioDisp, 650.0f) << "PARGLOBAL.DAT's INFO_RADIO";
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// What the sentry's case checks of g_Vigia's ticks (see TheSentryAtTheWindow... below).
void CompruebaVigia() {
  EXPECT_EQ(g_Vigia.estadosOrden, std::vector<int32_t>(std::size(kTramosVigia), Motor::CUMPLIDO));
  const auto& v = g_Vigia.ticks;
  ASSERT_GT(v.size(), 20u);
  size_t nCorriendo = 0, nOidos = 0, nEnCuna = 0, nVisto = 0, nDetras = 0;
  size_t tEntra = v.size();
  for (size_t t = 1; t < v.size(); ++t) {
    const auto& k = v[t];
    const std::string donde = "tick " + std::to_string(t) + " at (" + std::to_string(k.vComando.x) + ", " +
                              std::to_string(k.vComando.y) + ")";
    const bool bAnda = k.vComando.x != v[t - 1].vComando.x || k.vComando.y != v[t - 1].vComando.y;
    const bool bCorre = k.iTramo < int32_t(std::size(kTramosVigia)) && kTramosVigia[k.iTramo].bCorre;
    EXPECT_LE(k.iPasos, 1) << donde;
    EXPECT_EQ(k.iPasosSinOnda, 0) << donde;
    EXPECT_EQ(k.bOye, k.iPasos == 1) << "the sentry hears the step event while it lasts, " << donde;
    if (bAnda && bCorre) {
      ++nCorriendo;
      nOidos += k.bOye ? 1 : 0;
    }
    if (bAnda && !bCorre) { EXPECT_EQ(k.iPasos, 0) << "a silent walk, " << donde; }
    // The sight looks every second tick, at where the unit stood when it looked: what it lists
    // may be two ticks old.
    const bool bFueraTresTicks = t >= 2 && !k.bEnCuna && !v[t - 1].bEnCuna && !v[t - 2].bEnCuna;
    if (bFueraTresTicks) { EXPECT_FALSE(k.bVe) << "seen out of the wedge, " << donde; }
    if (k.bDetras) ++nDetras;
    if (k.bEnCuna) {
      ++nEnCuna;
      if (!v[t - 1].bEnCuna) tEntra = t;
      if (t >= tEntra + 2) { EXPECT_TRUE(k.bVe) << "in the wedge 2 ticks and not seen, " << donde; }
    }
    nVisto += k.bVe ? 1 : 0;
  }
  EXPECT_GT(nCorriendo, 12u);
  EXPECT_GE(nOidos + 2, nCorriendo) << "heard every running tick, a re-creation or two aside";
  EXPECT_GT(nEnCuna, 5u) << "COMANDO walked into the wedge";
  EXPECT_GT(nVisto, 3u);
  EXPECT_GT(nDetras, 5u) << "and on behind the window";
  EXPECT_TRUE(v.back().bDetras && !v.back().bVe) << "behind the window, out of sight";
}

// The sentry at the window and COMANDO on the lawn (see MiraVigia): every tick COMANDO runs, his
// step event is in the sound manager with its ring (PINTARSONIDOS is on by default) and the sentry
// hears it, a tick of re-creation aside; his walk is silent. The sentry's sight lists COMANDO
// within 2 ticks of his entering the wedge, and not once he has been out of it (or behind the
// window) for 3 ticks. Nothing logs an error.
TEST_F(MuestraEnMarcha, TheSentryAtTheWindowHearsComandosStepsAndSeesHimInItsWedgeOnly) {
  g_Vigia = TVigiaVisto{};
  g_Vigia.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Vigia.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  CompruebaVigia();
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// COMANDO lures and watches (see MiraGolpe): his run's step events each have a ring; his knock on
// the house's east wall is an event the sentry at the window hears; while he watches, the world's
// display shows his view area in bands; once he stops, the sentry's legs check what they checked
// before. Nothing logs an error.
TEST_F(MuestraEnMarcha, ComandoKnocksOnTheEastWallWatchesWithHisViewAreaAndIsSeenInTheSentrysWedge) {
  g_Vigia = TVigiaVisto{};
  g_Golpe = TGolpeVisto{};
  g_Golpe.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Golpe.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_GT(g_Golpe.nPasos, 5) << "over " << g_Golpe.nTicksCorriendo << " ticks";
  EXPECT_EQ(g_Golpe.nPasosSinOnda, 0);
  EXPECT_TRUE(g_Golpe.bLadoGolpeable);
  EXPECT_TRUE(g_Golpe.bGolpeEmitido);
  EXPECT_TRUE(g_Golpe.bGolpeOido);
  EXPECT_EQ(g_Golpe.iEstadoApostarse, 1);
  EXPECT_TRUE(g_Golpe.bVistaDeComando);
  EXPECT_TRUE(g_Golpe.bEscenarioDibujado) << "viewer on scenario " << g_Golpe.iEscenarioVisor;
  EXPECT_GT(g_Golpe.nPoligonosVista, 0);
  EXPECT_GT(g_Golpe.fAreaVista, 0.0);
  EXPECT_TRUE(g_Golpe.bApostarseTerminado);
  CompruebaVigia();
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// The sentry with a perception (see MiraCentinela): COMANDO seen in the window's wedge puts
// EV_VEB_ALIADO at the head of the sentry's queue; his running steps behind the window queue
// EV_OIR_MOVIMIENTO_PERSONA; ordered to stab, he reaches the sentry, who dies of one knife
// impact. Nothing logs an error.
TEST_F(MuestraEnMarcha, TheSentrySeesAndHearsComandoWhoThenStabsHim) {
  g_Centinela = TCentinelaVisto{};
  g_Centinela.iCaso = 1;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Centinela.iCaso = 0;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const auto& v = g_Centinela.ticks;
  std::string traza;
  for (const auto& t : v)
    traza += std::to_string(t.iFase) + " (" + std::to_string(t.vComando.x) + " " + std::to_string(t.vComando.y) +
             ") cabeza " + std::to_string(t.iCabeza) + (t.bVe ? " ve" : "") + (t.bEnCuna ? " cuna" : "") +
             (t.bDetras ? " detras" : "") + (t.bPasosEnCola ? " pasos" : "") + " au " + std::to_string(t.iAccion) +
             " vida " + std::to_string(t.iVida) + (t.bMuerto ? " muerto" : "") + "\n";
  ASSERT_GT(v.size(), 20u);
  bool bAliadoEnCabeza = false, bPasosDetras = false;
  for (size_t t = 1; t < v.size(); ++t) {
    const auto& k = v[t];
    // The perception runs in the unit's tick, before the sight looks again: seen two ticks ago.
    if (k.iFase < 10 && v[t - 1].bVe) {
      EXPECT_EQ(k.iCabeza, EV_VEB_ALIADO) << "tick " << t << "\n" << traza;
      bAliadoEnCabeza = true;
    }
    if (k.iFase == 2 && k.bDetras && k.bPasosEnCola) bPasosDetras = true;
    if (k.iFase < 10) { EXPECT_FALSE(k.bMuerto) << traza; }
  }
  EXPECT_TRUE(bAliadoEnCabeza) << traza;
  EXPECT_TRUE(bPasosDetras) << traza;
  EXPECT_TRUE(g_Centinela.bOrdenAceptada);
  EXPECT_TRUE(std::any_of(v.begin(), v.end(), [](const auto& t) { return t.iAccion == kTipoAccionAcuchillar; }))
      << traza;
  EXPECT_TRUE(v.back().bMuerto) << traza;
  EXPECT_EQ(g_Centinela.impactos, std::vector<int32_t>{2}) << "one knife impact";
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// COMANDO stabs the sentry, then picks up his body (it travels in his carried list, at his place),
// walks with it and puts it down beside him, where it is selectable again. Nothing logs an error.
TEST_F(MuestraEnMarcha, ComandoStabsTheSentryAndCarriesHisBody) {
  g_Centinela = TCentinelaVisto{};
  g_Centinela.iCaso = 3;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Centinela.iCaso = 0;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TCentinelaVisto& v = g_Centinela;
  std::string traza;
  for (const auto& t : v.ticks)
    traza += std::to_string(t.iFase) + " (" + std::to_string(t.vComando.x) + " " + std::to_string(t.vComando.y) +
             ") au " + std::to_string(t.iAccion) + (t.bMuerto ? " muerto" : "") + "\n";
  ASSERT_FALSE(v.ticks.empty());
  EXPECT_TRUE(v.bOrdenAceptada) << traza;
  EXPECT_TRUE(v.bCogido) << traza;
  EXPECT_TRUE(v.bJuntoAComando) << traza;
  EXPECT_TRUE(v.bSoltado) << traza;
  EXPECT_TRUE(v.bListadoTrasSoltar) << traza;
  EXPECT_TRUE(std::any_of(v.ticks.begin(), v.ticks.end(), [](const auto& t) { return t.iAccion == AULlevarMuerto::TIPO; }))
      << traza;
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "mundo" / "comando_lleva_centinela.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << traza;
  std::ifstream in(dorado);
  EXPECT_EQ(traza, std::string(std::istreambuf_iterator<char>(in), {})) << "COMANDO's ticks with the body";
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// The hiding place on the lawn (see MiraCentinela): COMANDO, seen before the window, walks to it,
// hides (out of the sentry's seen list while hidden) and comes out on order. Nothing logs an
// error.
TEST_F(MuestraEnMarcha, ComandoHidesOnTheLawnOutOfTheSentrysSightAndComesOut) {
  g_Centinela = TCentinelaVisto{};
  g_Centinela.iCaso = 2;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Centinela.iCaso = 0;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const auto& v = g_Centinela.ticks;
  std::string traza;
  for (const auto& t : v)
    traza += std::to_string(t.iFase) + " (" + std::to_string(t.vComando.x) + " " + std::to_string(t.vComando.y) +
             ")" + (t.bVe ? " ve" : "") + (t.bEscondido ? " escondido" : "") + " au " + std::to_string(t.iAccion) +
             "\n";
  EXPECT_TRUE(g_Centinela.bOrdenAceptada);
  EXPECT_TRUE(g_Centinela.bSalidaAceptada);
  auto fase = [&](int32_t f, auto pred) {
    return std::count_if(v.begin(), v.end(), [&](const auto& t) { return t.iFase == f && pred(t); });
  };
  EXPECT_GT(fase(19, [](const auto& t) { return t.bVe; }), 0) << "seen before the window\n" << traza;
  EXPECT_EQ(fase(21, [](const auto& t) { return !t.bEscondido; }), 0) << traza;
  // The sight keeps what it saw for up to two ticks.
  for (size_t t = 2; t < v.size(); ++t)
    if (v[t].bEscondido && v[t - 1].bEscondido && v[t - 2].bEscondido) { EXPECT_FALSE(v[t].bVe) << t << "\n" << traza; }
  EXPECT_FALSE(v.back().bEscondido) << traza;
  EXPECT_EQ(v.back().iAccion, -1) << traza;
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// The explosives room, traced against tests/fixtures/mundo/cuarto_explosivos.txt (written again
// with VELTA_ESCRIBE_DORADOS=1): the bomb publishes kind 6 and blows up on the tick its 40 ticks
// have run out (one explosion, its crater), the switch turns the lamp off and on, starts and stops the
// vent and makes the cable live and dead, the radio reaches its fourth stage and raises its event,
// the crate's animator holds the static image cache and the walker leaves footprint units. Nothing
// logs an error.
TEST_F(MuestraEnMarcha, TheExplosivesRoomsBombSwitchRadioCacheAndFootprintsWork) {
  g_Explosivos = TExplosivosVistos{};
  g_Explosivos.bActivo = true;
  g_Explosivos.iTicks = 200;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Explosivos.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TExplosivosVistos& v = g_Explosivos;
  EXPECT_EQ(v.iTipoBomba, INFO_ESPECIAL_BOMBA_RETARDO);
  EXPECT_TRUE(v.bCacheCajon);
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "mundo" / "cuarto_explosivos.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << v.traza;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(v.traza, esperado);
  // What the trace shows, spelt out.
  std::istringstream lineas(v.traza);
  std::string linea;
  std::vector<std::string> ticks;
  while (std::getline(lineas, linea)) ticks.push_back(linea);
  ASSERT_EQ(ticks.size(), 200u);
  const auto campo = [&](size_t t, const char* sz) {
    std::istringstream l(ticks[t]);
    std::string k;
    int64_t n = 0;
    while (l >> k)
      if (k == sz && l >> n) return n;
    return int64_t(-1);
  };
  size_t iExplota = 0;
  while (iExplota < ticks.size() && campo(iExplota, "explosiones") == 0) ++iExplota;
  EXPECT_EQ(iExplota, 41u) << "armed on tick 1, its 40 ticks run down through 0 to the 41st";
  int64_t nMax = 0;
  for (size_t t = 0; t < ticks.size(); ++t) nMax = std::max(nMax, campo(t, "explosiones"));
  EXPECT_EQ(nMax, 1) << "one explosion";
  EXPECT_EQ(campo(iExplota, "crateres"), 1) << "its crater";
  EXPECT_EQ(campo(9, "luz"), 1);
  EXPECT_EQ(campo(10, "luz"), 0) << "the switch turns the lamp off";
  EXPECT_EQ(campo(10, "cable"), 1);
  EXPECT_EQ(campo(11, "vapor"), ComporVapor::VAPOR_CRECE);
  EXPECT_EQ(campo(70, "luz"), 1) << "and on again";
  EXPECT_EQ(campo(70, "cable"), 0);
  EXPECT_EQ(campo(71, "vapor"), ComporVapor::VAPOR_DECRECE);
  EXPECT_EQ(campo(21, "radio"), 1);
  EXPECT_EQ(campo(22, "radio"), 2);
  EXPECT_EQ(campo(32, "radio"), 4);
  EXPECT_TRUE(log.contains("INF: Intendencia: evento DUVE"));
  EXPECT_TRUE(log.contains("INF: Intendencia: evento RADI")) << "the radio raises its event";
  int64_t nPisadas = 0;
  for (size_t t = 0; t < ticks.size(); ++t) nPisadas = std::max(nPisadas, campo(t, "pisadas"));
  EXPECT_GE(nPisadas, 3) << "the walker's footprints";
  EXPECT_LT(campo(199, "pisadas"), nPisadas) << "the first have gone after their 150 ticks";
  EXPECT_FALSE(log.contains("ERR")) << log.text;
}

// Two runs of the room over 1,000 ticks, with its mines, lamp and vent, give the same world each
// tick.
TEST_F(MuestraEnMarcha, TwoRunsOfTheExplosivesRoomGiveTheSameWorldEachTick) {
  std::vector<uint64_t> sumas[2];
  for (auto& s : sumas) {
    g_Explosivos = TExplosivosVistos{};
    g_Explosivos.bActivo = true;
    g_Explosivos.iTicks = 1000;
    EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
    g_Explosivos.bActivo = false;
    ASSERT_EQ(g_Visto.iResultado, 0);
    for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
    s = g_Explosivos.sumas;
  }
  ASSERT_EQ(sumas[0].size(), 1000u);
  EXPECT_EQ(sumas[0], sumas[1]);
}

// The animals, traced against tests/fixtures/mundo/animales.txt (written again with
// VELTA_ESCRIBE_DORADOS=1): the shark reaches its waypoints in order; the shoal swims its round
// and, called with fish food on tick 100, whirls once (one start and one stop); the guard dog eats one bite
// of the food in its sight, sleeps, returns to its round, then chases BLANCO_PERRO once he is
// shown and bites him once. Nothing logs an error.
TEST_F(MuestraEnMarcha, TheSharkSwimsItsRoundAndTheGuardDogEatsTheFoodThenBitesTheAllyShownToIt) {
  g_Animales = TAnimalesVistos{};
  g_Animales.bActivo = true;
  g_Animales.iTicks = 700;
  g_Animales.iTickBlanco = 500;
  g_Animales.iTickPeces = 100;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Animales.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TAnimalesVistos& v = g_Animales;
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "mundo" / "animales.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << v.traza;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(v.traza, esperado);
  std::istringstream lineas(v.traza);
  std::string linea;
  struct TTick {
    float xt = 0, yt = 0;
    int32_t iEscala = 0, iPerro = 0, iBocados = 0, iVida = 0;
    float xp = 0, yp = 0;
    int32_t iTramo = 0, iPeces = 0, iRemolino = 0;
  };
  std::vector<TTick> ticks;
  while (std::getline(lineas, linea)) {
    std::istringstream l(linea);
    std::string k;
    int32_t t = 0;
    TTick x;
    l >> t >> k >> x.xt >> x.yt >> k >> x.iEscala >> k >> x.iPerro >> k >> k >> k >> x.iBocados >> k >> x.iVida;
    l >> k >> x.xp >> x.yp >> k >> x.iTramo >> k >> x.iPeces >> k >> x.iRemolino;
    ticks.push_back(x);
  }
  ASSERT_EQ(ticks.size(), 700u);
  EXPECT_GT(ticks[30].yt, ticks[0].yt + 1.0f) << "the shark's first leg runs north";
  // The route position runs 1, 2, 3, 0, 1 ...: each waypoint in turn.
  std::vector<int32_t> escalas{ticks[0].iEscala};
  for (const TTick& x : ticks)
    if (x.iEscala != escalas.back()) escalas.push_back(x.iEscala);
  ASSERT_GE(escalas.size(), 4u);
  for (size_t i = 1; i < escalas.size(); ++i) EXPECT_EQ(escalas[i], (escalas[i - 1] + 1) % 4) << i;
  // The shoal: its round's segments in turn before the call, one whirl after it, then its round.
  std::vector<int32_t> tramos{ticks[0].iTramo};
  for (size_t t = 0; t < 100; ++t)
    if (ticks[t].iTramo != tramos.back()) tramos.push_back(ticks[t].iTramo);
  ASSERT_GE(tramos.size(), 2u);
  for (size_t i = 1; i < tramos.size(); ++i) EXPECT_EQ(tramos[i], (tramos[i - 1] + 1) % 4) << i;
  int32_t nInicios = 0, nFinales = 0;
  for (size_t t = 1; t < ticks.size(); ++t) {
    nInicios += ticks[t].iRemolino > 0 && ticks[t - 1].iRemolino == 0;
    nFinales += ticks[t].iRemolino == 0 && ticks[t - 1].iRemolino > 0;
  }
  EXPECT_EQ(nInicios, 1) << "one whirl starts";
  EXPECT_EQ(nFinales, 1) << "and ends";
  EXPECT_EQ(ticks.back().iPeces, ComporBancoPeces::ST_SIGUIENDO_RUTA) << "back on its round";
  // The dog's states in order: the food it sees from the first tick, the meal, the sleep, its
  // round, the chase of the ally shown on tick 500, the bite and its round again.
  using D = ComporDoberman;
  std::vector<int32_t> estados{ticks[0].iPerro};
  for (const TTick& x : ticks)
    if (x.iPerro != estados.back()) estados.push_back(x.iPerro);
  const std::vector<int32_t> esperados{D::ST_YENDO_A_COMIDA, D::ST_COMIENDO, D::ST_ATONTADO,    D::ST_SIGUIENDORUTA,
                                       D::ST_YENDO_A_ALIADO, D::ST_ATACANDO_ALIADO_AL_CUELLO, D::ST_SIGUIENDORUTA};
  EXPECT_EQ(estados, esperados) << v.traza.substr(0, 4000);
  EXPECT_EQ(ticks.back().iBocados, 0) << "one bite eaten";
  int32_t nMordiscos = 0;
  for (size_t t = 1; t < ticks.size(); ++t) nMordiscos += ticks[t].iVida < ticks[t - 1].iVida;
  EXPECT_EQ(nMordiscos, 1);
  EXPECT_EQ(ticks.back().iVida, ticks[0].iVida / 2) << "the bite takes half his maximum life";
  EXPECT_FALSE(log.contains("ERR:")) << log.text;
}

// Two runs with every animal give the same world each tick over 2,000 ticks.
TEST_F(MuestraEnMarcha, TwoRunsOfTheAnimalsGiveTheSameWorldEachTick) {
  std::vector<uint64_t> sumas[2];
  for (auto& s : sumas) {
    g_Animales = TAnimalesVistos{};
    g_Animales.bActivo = true;
    g_Animales.iTicks = 2000;
    g_Animales.iTickBlanco = 500;
    g_Animales.iTickPeces = 100;
    EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
    g_Animales.bActivo = false;
    ASSERT_EQ(g_Visto.iResultado, 0);
    for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
    s = g_Animales.sumas;
  }
  ASSERT_EQ(sumas[0].size(), 2000u);
  EXPECT_EQ(sumas[0], sumas[1]);
}

}  // namespace

// The barracks: ALEMAN_RONDA walks his PINGPONG route from the west hall through the door pair to
// the east hall's far end and back over the same waypoints in reverse order, patrolling all the
// while; ALEMAN_PUESTO stays at his post, his lamp's target moving. Nothing logs an error.
TEST_F(MuestraEnMarcha, TheBarracksSoldiersWalkTheirRouteThroughTheDoorsAndHoldTheirPost) {
  g_Cuartel = TCuartelVisto{};
  g_Cuartel.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Cuartel.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  const TCuartelVisto& c = g_Cuartel;
  ASSERT_EQ(c.ticks.size(), 700u);
  std::string traza;
  for (size_t t = 0; t < c.ticks.size(); ++t) {
    const auto& v = c.ticks[t];
    char sz[160];
    std::snprintf(sz, sizeof sz, "%zu %s (%.1f %.1f) %s (%.1f %.1f)\n", t, v.sRonda.c_str(), double(v.vRonda.x),
                  double(v.vRonda.y), v.sPuesto.c_str(), double(v.vPuesto.x), double(v.vPuesto.y));
    traza += sz;
  }
  SCOPED_TRACE(traza);
  ASSERT_TRUE(c.pOeste && c.pEste && c.pOeste != c.pEste);
  // The patrol: always on his route; the waypoints he reaches, in order.
  const float aPuntos[] = {60.0f, 140.0f, 280.0f, 340.0f};
  std::vector<int> visitas;
  for (const auto& v : c.ticks) {
    ASSERT_EQ(v.sRonda, "STG_PATRULLANDO/STP_EN_PATRULLAJE");
    ASSERT_TRUE(v.pSectorRonda == c.pOeste || v.pSectorRonda == c.pEste) << "never in the doorway";
    for (int i = 0; i < 4; ++i)
      if (std::fabs(v.vRonda.x - aPuntos[i]) < 2.5f && std::fabs(v.vRonda.y - 100.0f) < 2.5f &&
          (visitas.empty() || visitas.back() != i))
        visitas.push_back(i);
  }
  const std::vector<int> ida_y_vuelta = {0, 1, 2, 3, 2, 1, 0};
  ASSERT_GE(visitas.size(), ida_y_vuelta.size());
  EXPECT_TRUE(std::equal(ida_y_vuelta.begin(), ida_y_vuelta.end(), visitas.begin()));
  // He goes through the doors both ways, the east one last.
  int iCambios = 0;
  for (size_t t = 1; t < c.ticks.size(); ++t) iCambios += c.ticks[t].pSectorRonda != c.ticks[t - 1].pSectorRonda;
  EXPECT_GE(iCambios, 2);
  EXPECT_EQ(c.pUltimaPuerta, c.pPuertaEste);
  // The post: in place after his first look round, the lamp sweeping.
  size_t iDesde = 0;
  while (iDesde < c.ticks.size() && c.ticks[iDesde].sPuesto != "STG_PATRULLANDO/STP_EN_PUNTO_PATRULLA") ++iDesde;
  ASSERT_LT(iDesde, 30u);
  std::set<std::pair<float, float>> objetivos;
  for (size_t t = iDesde; t < c.ticks.size(); ++t) {
    const auto& v = c.ticks[t];
    ASSERT_EQ(v.sPuesto, "STG_PATRULLANDO/STP_EN_PUNTO_PATRULLA") << t;
    ASSERT_NEAR(v.vPuesto.x, 100.0f, 1e-3f) << t;
    ASSERT_NEAR(v.vPuesto.y, 170.0f, 1e-3f) << t;
    objetivos.insert({v.vLinterna.x, v.vLinterna.y});
  }
  EXPECT_GT(objetivos.size(), 100u) << "the lamp's target moves";
}

// The barracks' allies (see MiraAliados): the crowd member takes his look from his crowd type and
// acts on his own, the tied prisoner waits inactive, the missionary waits to be scolded; told to
// take cover standing, the crowd member stands behind his parapet, which a saved game keeps.
TEST_F(MuestraEnMarcha, TheBarracksAlliesTakeTheirCrowdTypesAndTheCrowdMemberStandsAtHisParapet) {
  g_Aliados = TAliadosVistos{};
  g_Aliados.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Aliados.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  const TAliadosVistos& v = g_Aliados;
  EXPECT_EQ(log.count("INF: Chusma MILICIANO_CUARTEL: animacion ali1.ani de su tipo MILICIANO_ALIADO\n"), 1u);
  EXPECT_EQ(v.sAnim, "ali1.ani");
  EXPECT_EQ(v.miliciano.uTipo, CAliadoScript::TCH_ALIADO);
  EXPECT_EQ(v.miliciano.uModo, CAliadoScript::MOD_INDEPENDIENTE);
  EXPECT_EQ(v.miliciano.uEstado, CAliadoScript::STI_HACIENDO_NADA);
  EXPECT_EQ(v.preso.uTipo, CAliadoScript::TCH_PRISIONERO);
  EXPECT_EQ(v.preso.uEstado, CAliadoScript::STI_PRISIONERO);
  EXPECT_EQ(v.preso.uSubEstado, CAliadoScript::SSTI_PRI_INACTIVO);
  EXPECT_EQ(v.misionero.uTipo, CAliadoScript::TCH_MISIONERO);
  EXPECT_EQ(v.misionero.uEstado, CAliadoScript::STI_MISIONERO_ESPERANDO_A_QUE_ME_REGANEN);
  EXPECT_TRUE(v.bApostado);
  EXPECT_TRUE(v.bObjeto);
  EXPECT_EQ(v.uModoParapeto, 33u);
  EXPECT_TRUE(v.bObjetoTrasCarga);
  EXPECT_EQ(v.uModoParapetoTrasCarga, 33u);
  EXPECT_TRUE(v.bSumaIgual);
}

// COMANDO lures with his decoy (see MiraSenuelo): laid on the lawn by order, lit by its trigger it
// is an event the sentry hears; switched off it falls silent. Nothing logs an error.
TEST_F(MuestraEnMarcha, ComandoLaysHisDecoyOnTheLawnAndTheSentryHearsItWhileLit) {
  g_Senuelo = TSenueloVisto{};
  g_Senuelo.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Senuelo.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_TRUE(g_Senuelo.bPuesto);
  EXPECT_NEAR(g_Senuelo.vSenuelo.x, 90.0f, 15.0f);
  EXPECT_NEAR(g_Senuelo.vSenuelo.y, 30.0f, 15.0f);
  EXPECT_TRUE(g_Senuelo.bEncendido);
  EXPECT_TRUE(g_Senuelo.bSonido);
  EXPECT_TRUE(g_Senuelo.bOido);
  EXPECT_TRUE(g_Senuelo.bApagado);
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

TEST_F(MuestraEnMarcha, ComandoCarriesHisEquipmentHealsHimselfAndLaysATripWireOnTheLawn) {
  g_Equipo = TEquipoVisto{};
  g_Equipo.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Equipo.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_TRUE(g_Equipo.faltan.empty()) << (g_Equipo.faltan.empty() ? "" : g_Equipo.faltan.front());
  EXPECT_GT(g_Equipo.iDosis, 0);
  EXPECT_EQ(g_Equipo.iVidaDespues - g_Equipo.iVidaAntes, g_Equipo.iDosis);
  ASSERT_TRUE(g_Equipo.bCable);
  EXPECT_NEAR(g_Equipo.vCable.x, 90.0f, 0.01f) << "the trip-wire starts at its first point";
  EXPECT_NEAR(g_Equipo.vCable.y, 20.0f, 0.01f);
  EXPECT_EQ(g_Equipo.uListasCable & (FL_LISTA_SELE | FL_LISTA_CHOC), FL_LISTA_SELE | FL_LISTA_CHOC);
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// COMANDO uses his weapon and tools (see MiraArmas): the pistol hits the sentry for its damage,
// the gate pair is broken down and passable both ways, a dose of the kit heals him, the cut
// fence lets him through, and the trip-wire beyond it joins the world. Nothing logs an error.
TEST_F(MuestraEnMarcha, ComandoShootsTheSentryBreaksTheGateHealsCutsTheFenceAndLaysATripWire) {
  g_Armas = TArmasVisto{};
  g_Armas.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Armas.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TArmasVisto& a = g_Armas;
  std::string traza;
  for (size_t t = 0; t < a.ticks.size(); ++t) {
    const auto& v = a.ticks[t];
    char sz[200];
    std::snprintf(sz, sizeof sz, "%zu %s (%.1f %.1f) accion %d%s | centinela %d | portillo %d alambrada %d\n", t,
                  kFasesArmas[v.iFase], double(v.vComando.x), double(v.vComando.y), v.iAccion,
                  v.bDesenfundada ? " arma" : "", v.iVidaCentinela, v.bPuertaDerribada ? 1 : 0, v.bAlambradaRota ? 1 : 0);
    traza += sz;
  }
  SCOPED_TRACE(traza);
  ASSERT_FALSE(a.ticks.empty());
  const auto enFase = [&](int32_t iFase, auto fn) {
    for (const auto& v : a.ticks)
      if (v.iFase == iFase && fn(v)) return true;
    return false;
  };
  // The pistol: drawn, one hit of its damage, holstered before he leaves.
  EXPECT_TRUE(enFase(ARMAS_DESENFUNDA, [](const auto& v) { return v.bDesenfundada; }));
  EXPECT_FALSE(enFase(ARMAS_DESENFUNDA, [&](const auto& v) { return v.iVidaCentinela != a.iVidaCentinelaAntes; }))
      << "no shot while drawing";
  EXPECT_EQ(a.impactos, std::vector<int32_t>{TImpacto::TIPO_PISTOLA});
  EXPECT_EQ(a.iVidaCentinelaAntes - a.iVidaCentinelaDespues, g_TablaImpactos[TImpacto::TIPO_PISTOLA].iCantidad);
  EXPECT_FALSE(enFase(ARMAS_SALE, [](const auto& v) { return v.bDesenfundada; }));
  // The gate pair: closed before, broken down and open on both sides, passed both ways.
  EXPECT_TRUE(a.bPuertaCerradaAntes);
  EXPECT_FALSE(enFase(ARMAS_SALE, [](const auto& v) { return v.bPuertaDerribada; }));
  EXPECT_TRUE(a.ticks.back().bPuertaDerribada);
  EXPECT_TRUE(a.bHermanaDerribada);
  EXPECT_TRUE(a.bPuertaAbierta);
  EXPECT_TRUE(a.bAlOeste) << "the break takes him through to the gate's destination";
  EXPECT_NEAR(a.vOeste.x, 90.0f, 0.5f);
  EXPECT_NEAR(a.vOeste.y, 188.0f, 0.5f);
  EXPECT_EQ(a.aTrasDerribo, det::angle_from_degrees(180)) << "facing the gate's destination angle";
  EXPECT_TRUE(a.bAlEsteOtraVez);
  EXPECT_NEAR(a.vEste.x, 110.0f, 0.5f);
  EXPECT_NEAR(a.vEste.y, 188.0f, 0.5f);
  // The kit's dose.
  EXPECT_GT(a.iDosis, 0);
  EXPECT_EQ(a.iVidaDespues - a.iVidaAntes, a.iDosis);
  // The fence: its sector bars the way until the cut, then he walks through its strip.
  EXPECT_TRUE(a.bSectorAlambradaAntes);
  EXPECT_FALSE(enFase(ARMAS_CURA, [](const auto& v) { return v.bAlambradaRota; }));
  EXPECT_TRUE(a.ticks.back().bAlambradaRota);
  EXPECT_FALSE(a.bSectorAlambradaDespues);
  EXPECT_TRUE(enFase(ARMAS_CRUZA, [](const auto& v) { return v.vComando.x > 96.0f && v.vComando.x < 104.0f; }))
      << "through the fence's strip";
  EXPECT_NEAR(a.vTrasAlambrada.x, 140.0f, 2.0f);
  EXPECT_NEAR(a.vTrasAlambrada.y, 160.0f, 2.0f);
  // The trip-wire's unit, at its first point, in the selectable and colliding lists.
  ASSERT_TRUE(a.bCable);
  EXPECT_NEAR(a.vCable.x, 170.0f, 0.01f);
  EXPECT_NEAR(a.vCable.y, 155.0f, 0.01f);
  EXPECT_EQ(a.uListasCable & (FL_LISTA_SELE | FL_LISTA_CHOC), FL_LISTA_SELE | FL_LISTA_CHOC);
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// COMANDO lures with his cigarettes (see MiraTabaco): thrown onto the lawn, they fly out of sight
// for a while and land at the target, where whoever walks up to them reaches them.
TEST_F(MuestraEnMarcha, ComandoThrowsHisCigarettesOntoTheLawnWhereTheyLandInSight) {
  g_Tabaco = TTabacoVisto{};
  g_Tabaco.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Tabaco.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_TRUE(g_Tabaco.bFueraDelMacuto);
  EXPECT_TRUE(g_Tabaco.bOcultoEnVuelo);
  EXPECT_TRUE(g_Tabaco.bAterrizado);
  EXPECT_GT(g_Tabaco.iTicksVuelo, 1);
  EXPECT_EQ(g_Tabaco.vTabaco.x, 90.0f);
  EXPECT_EQ(g_Tabaco.vTabaco.y, 30.0f);
  EXPECT_TRUE(g_Tabaco.bAlAlcance) << "a walker beside the packet reaches it";
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// The fight room's trace, one line a tick, then the grenadier's grenades and explosions.
std::string TrazaCombate(const TCombateVisto& c) {
  std::string traza;
  for (size_t t = 0; t < c.ticks.size(); ++t) {
    const auto& v = c.ticks[t];
    char sz[400];
    std::snprintf(sz, sizeof sz, "%zu %s%s | %s (%.0f %.0f) -> (%.0f %.0f) | %s%s e%d m=%d (%.1f %.1f %.1f) | %d | %s\n", t,
                  v.sGuardia.c_str(), v.bDisparaGuardia ? " *" : "", v.sOido.c_str(), double(v.vOido.x), double(v.vOido.y),
                  double(v.vLugarOido.x), double(v.vLugarOido.y),
                  v.sFranco.c_str(), v.bDisparaFranco ? " *" : "", v.iEventoFranco, v.bMarca ? 1 : 0, double(v.vMarca.x),
                  double(v.vMarca.y), double(v.vMarca.z), v.iVidaBlanco, v.sGranadero.c_str());
    traza += sz;
  }
  for (const auto* l : {&c.granadas, &c.explosiones})
    for (const auto& g : *l) {
      char sz[160];
      std::snprintf(sz, sizeof sz, "%s %zu (%.1f %.1f %.1f) BLANCO (%.1f %.1f)\n", l == &c.granadas ? "grenade" : "explosion",
                    g.iTick, double(g.vPos.x), double(g.vPos.y), double(g.vPos.z), double(g.vBlanco.x), double(g.vBlanco.y));
      traza += sz;
    }
  return traza;
}

// The barracks' fight room: ALEMAN_GUARDIA sees BLANCO, turns, aims a while at the unarmed squad
// member and then fires, and BLANCO's life drops; ALEMAN_OIDO, who sees nothing, hears the shots
// and walks to where they were fired; the sniper on the raised floor paints his swaying marker on
// BLANCO and fires twice, 125 ticks apart; the grenadier, who hears the shots too, sees BLANCO and
// his two comrades together and throws a grenade, which bursts where BLANCO stands ten ticks after
// the throw. Nothing logs an error (BLANCO, an ally outside the squad's roster, is hurt in silence).
TEST_F(MuestraEnMarcha, TheFightRoomsGuardFiresTheListenerComesAndTheSniperFiresTwice) {
  g_Combate = TCombateVisto{};
  g_Combate.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Combate.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TCombateVisto& c = g_Combate;
  ASSERT_EQ(c.ticks.size(), 600u);
  const std::string traza = TrazaCombate(c);
  SCOPED_TRACE(traza);
  const auto empieza = [](const std::string& s, const char* sz) { return s.rfind(sz, 0) == 0; };
  // The guard: in the shooting reaction, aiming at the unarmed BLANCO before his first shot, and
  // BLANCO's life lower after it.
  size_t iReacciona = 0;
  while (iReacciona < c.ticks.size() && !empieza(c.ticks[iReacciona].sGuardia, "STI_DISPARANDO/")) ++iReacciona;
  ASSERT_LT(iReacciona, 30u) << "the guard reacts to BLANCO";
  size_t iDisparo = iReacciona;
  while (iDisparo < c.ticks.size() && !c.ticks[iDisparo].bDisparaGuardia) ++iDisparo;
  ASSERT_LT(iDisparo, c.ticks.size()) << "the guard fires";
  bool bApunta = false;
  for (size_t t = iReacciona; t < iDisparo; ++t) bApunta = bApunta || c.ticks[t].sGuardia == "STI_DISPARANDO/SSTI_DIS_APUNTANDO_FIJO";
  EXPECT_TRUE(bApunta) << "he aims before he fires";
  EXPECT_EQ(c.ticks[iDisparo].sGuardia, "STI_DISPARANDO/SSTI_DIS_DISPARANDO");
  const int32_t iVidaAntes = c.ticks[iReacciona].iVidaBlanco;
  EXPECT_LT(c.ticks.back().iVidaBlanco, iVidaAntes) << "BLANCO's life drops";
  // The listener: in the heard-shot reaction after the first shot, and where it was fired (the
  // guard's shot names BLANCO, his target, not the guard: the shot's place is gone to).
  size_t iOye = 0;
  while (iOye < c.ticks.size() && !empieza(c.ticks[iOye].sOido, "STI_ATENDIENDO_DISPARO/")) ++iOye;
  ASSERT_LT(iOye, c.ticks.size()) << "ALEMAN_OIDO hears the shot";
  EXPECT_GT(iOye, iDisparo);
  EXPECT_EQ(c.ticks[iOye].sOido, "STI_ATENDIENDO_DISPARO/SSTI_ATD_YENDO_HASTA_SONIDO_DISPARO");
  EXPECT_LT(std::hypot(c.ticks[iOye].vLugarOido.x - c.vGuardia.x, c.ticks[iOye].vLugarOido.y - c.vGuardia.y), 60.0f)
      << "the shot's place";
  float fMasCerca = 1e9f;
  for (size_t t = iOye; t < c.ticks.size(); ++t)
    fMasCerca = std::min(fMasCerca, std::hypot(c.ticks[t].vOido.x - c.vGuardia.x, c.ticks[t].vOido.y - c.vGuardia.y));
  EXPECT_LT(fMasCerca, 60.0f) << "he reaches the shot's place";
  // The sniper: his marker sways before the first shot; two shots 125 ticks apart.
  std::vector<size_t> disparosFranco;
  std::set<std::pair<float, float>> marcas;
  for (size_t t = 0; t < c.ticks.size(); ++t) {
    const auto& v = c.ticks[t];
    if (v.bDisparaFranco) disparosFranco.push_back(t);
    if (disparosFranco.empty() && v.bMarca) marcas.insert({v.vMarca.y, v.vMarca.z});
  }
  EXPECT_GT(marcas.size(), 50u) << "the marker moves";
  for (size_t t = 0; t < c.ticks.size(); ++t)
    ASSERT_EQ(c.ticks[t].bEntidadMarca, c.ticks[t].bMarca) << t << ": the marker is drawn with the sight graphic while shown";
  ASSERT_GE(disparosFranco.size(), 2u) << "the sniper fires twice";
  EXPECT_EQ(disparosFranco[1] - disparosFranco[0], 125u);
  EXPECT_EQ(c.ticks[disparosFranco[1]].sFranco, "STI_DISPARANDO_FRANCOTIRADOR/SSTI_DIF_DISPARANDO");
  // The grenadier: a group attack on BLANCO, the grenade queued where BLANCO stands and bursting
  // there when its fuse of ten ticks has run out.
  size_t iGranadero = 0;
  while (iGranadero < c.ticks.size() && !empieza(c.ticks[iGranadero].sGranadero, "STI_GRANADERO_ATACA_GRUPO/")) ++iGranadero;
  ASSERT_LT(iGranadero, c.ticks.size()) << "the grenadier attacks the group";
  ASSERT_FALSE(c.granadas.empty()) << "he throws a grenade";
  ASSERT_GE(c.explosiones.size(), c.granadas.size()) << "every grenade bursts";
  for (size_t i = 0; i < c.granadas.size(); ++i) {
    const auto &g = c.granadas[i], &x = c.explosiones[i];
    EXPECT_GT(g.iTick, iGranadero);
    EXPECT_EQ(g.vPos.x, g.vBlanco.x) << "aimed at BLANCO";
    EXPECT_EQ(g.vPos.y, g.vBlanco.y);
    EXPECT_EQ(x.iTick - g.iTick, 10u) << "the fuse";
    EXPECT_EQ(x.vPos.x, g.vPos.x) << "it bursts where it was thrown";
    EXPECT_EQ(x.vPos.y, g.vPos.y);
    EXPECT_EQ(x.vPos.z, g.vPos.z);
  }
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// Two runs of the fight room from the same start give the same trace, tick for tick.
TEST_F(MuestraEnMarcha, TwoRunsOfTheFightRoomGiveTheSameTrace) {
  std::string trazas[2];
  for (std::string& traza : trazas) {
    g_Combate = TCombateVisto{};
    g_Combate.bActivo = true;
    test_support::LogCapture log;
    EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
    g_Combate.bActivo = false;
    ASSERT_EQ(g_Visto.iResultado, 0);
    for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
    ASSERT_EQ(g_Combate.ticks.size(), 600u);
    ASSERT_FALSE(g_Combate.explosiones.empty());
    traza = TrazaCombate(g_Combate);
  }
  EXPECT_EQ(trazas[0], trazas[1]);
}

// Footprints seen by ALEMAN_OIDO (see MiraPisadas): he walks where they point, looks round, turns
// their way (west), plays the search and takes up his post again. Nothing logs an error.
TEST_F(MuestraEnMarcha, TheListenerFollowsFootprintsLooksRoundAndTurnsTheirWay) {
  g_Pisadas = TPisadasVistas{};
  g_Pisadas.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Pisadas.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TPisadasVistas& c = g_Pisadas;
  EXPECT_TRUE(c.bTomada);
  ASSERT_EQ(c.ticks.size(), 600u);
  std::string traza;
  for (size_t t = 0; t < c.ticks.size(); ++t) {
    char sz[200];
    std::snprintf(sz, sizeof sz, "%zu %s (%.1f %.1f) %08x\n", t, c.ticks[t].sOido.c_str(), double(c.ticks[t].vOido.x),
                  double(c.ticks[t].vOido.y), c.ticks[t].aOido);
    traza += sz;
  }
  SCOPED_TRACE(traza);
  // The sub-states in order, each at least once, then his post's state.
  const char* kOrden[] = {"STI_ATENDIENDO_PISADAS/SSTI_ATP_YENDO_HASTA_PISADA",
                          "STI_ATENDIENDO_PISADAS/SSTI_ATP_MIRANDO_LADOS", "STI_ATENDIENDO_PISADAS/SSTI_ATP_ENCARANDO",
                          "STI_ATENDIENDO_PISADAS/SSTI_ATP_BUSCANDO"};
  size_t t = 0;
  float fMasCerca = 1e9f;
  for (const char* sz : kOrden) {
    while (t < c.ticks.size() && c.ticks[t].sOido != sz) ++t;
    ASSERT_LT(t, c.ticks.size()) << sz;
    if (sz == kOrden[0])
      for (size_t k = t; k < c.ticks.size() && c.ticks[k].sOido == sz; ++k)
        fMasCerca = std::min(fMasCerca, std::hypot(c.ticks[k].vOido.x - (c.vPuesto.x - 10.0f),
                                                   c.ticks[k].vOido.y - (c.vPuesto.y - 60.0f)));
  }
  EXPECT_LT(fMasCerca, 15.0f) << "he reaches 10 beyond the footprints";
  // Searching, he faces west (the footprints' way) within 10 degrees.
  const int32_t iOeste = int32_t(c.ticks[t].aOido - 0x80000000u);
  EXPECT_LT(std::abs(double(iOeste)), 10.0 / 180.0 * 2147483648.0);
  while (t < c.ticks.size() && c.ticks[t].sOido.rfind("STI_ATENDIENDO_PISADAS", 0) == 0) ++t;
  ASSERT_LT(t, c.ticks.size()) << "the reaction ends";
  EXPECT_EQ(c.ticks[t].sOido.rfind("STI_", 0), std::string::npos) << "back to his post's state";
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// The fight room's guard falls to BLANCO and his body lies before ALEMAN_OIDO: the listener attends
// the body, runs to it watching the place the shot came from, stares at it, looks about and raises the alarm, the
// body's alarm giver and inside an alarm zone; then he goes back to his post.
TEST_F(MuestraEnMarcha, TheFightRoomsListenerFindsTheGuardsBodyAndRaisesTheAlarm) {
  g_Cadaver = TCadaverVisto{};
  g_Cadaver.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Cadaver.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TCadaverVisto& c = g_Cadaver;
  ASSERT_EQ(c.reacciones.size(), 900u);
  std::vector<std::string> pasos;  // the listener's reactions, each once in the order taken
  for (const std::string& r : c.reacciones)
    if (pasos.empty() || pasos.back() != r) pasos.push_back(r);
  std::string traza;
  for (const std::string& r : pasos) traza += r + "\n";
  SCOPED_TRACE(traza);
  const auto paso = [&](const char* sz) { return std::find(pasos.begin(), pasos.end(), sz) - pasos.begin(); };
  const auto iAsesino = paso("STI_ATENDIENDO_CADAVER/SSTI_ATC_YENDO_HASTA_ASESINO");
  const auto iMirando = paso("STI_ATENDIENDO_CADAVER/SSTI_ATC_MIRANDO_CADAVER");
  const auto iAlrededor = paso("STI_ATENDIENDO_CADAVER/SSTI_ATC_MIRANDO_ALREDEDOR");
  const auto iAlarma = paso("STI_ATENDIENDO_CADAVER/SSTI_ATC_DANDO_ALARMA");
  const auto n = std::ptrdiff_t(pasos.size());
  ASSERT_LT(iAsesino, n) << "he runs to the body, the killer's place in view";
  ASSERT_LT(iMirando, n) << "he stares at the body";
  ASSERT_LT(iAlrededor, n) << "he looks about";
  ASSERT_LT(iAlarma, n) << "he raises the alarm";
  EXPECT_LT(iAsesino, iMirando);
  EXPECT_LT(iMirando, iAlrededor);
  EXPECT_LT(iAlrededor, iAlarma);
  EXPECT_TRUE(c.bDadorOido) << "the body's alarm giver";
  EXPECT_TRUE(c.bZona) << "an alarm zone where he shouts";
  // Saved and loaded while the alarm zone stands: the same world and the same zone.
  EXPECT_EQ(c.sGrabacion, "");
  EXPECT_EQ(c.uSumaCargada, c.uSumaGrabada);
  ASSERT_EQ(c.zonasGrabadas.size(), 1u);
  ASSERT_EQ(c.zonasCargadas.size(), 1u);
  EXPECT_EQ(std::memcmp(&c.zonasCargadas[0], &c.zonasGrabadas[0], sizeof(TZonaAlarma)), 0)
      << "centre, key, radius and age";
  EXPECT_FLOAT_EQ(c.zonasCargadas[0].m_fRadio, 400.0f);
  EXPECT_EQ(pasos.back().rfind("STI_", 0), std::string::npos) << "back out of the reaction";
  std::string errores;
  for (size_t i = log.text.find("ERR"); i != std::string::npos; i = log.text.find("ERR", i + 1))
    errores += log.text.substr(i, log.text.find('\n', i) - i) + "\n";
  EXPECT_EQ(errores, "");
}

// ALEMAN_PUESTO stripped of his uniform: his figure becomes the stripped soldier's animation,
// which the sample holds.
struct TDesnudoVisto {
  int32_t iResultado = -1;
  std::string sAniAntes, sAniDespues;
  bool bDesnudo = false;
  int32_t iCambiaOtraVez = -1;
};
TDesnudoVisto g_Desnudo;

int32_t ArranqueDesnudo(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Desnudo.iResultado = juego.ArrancaMision(g_Visto.mision.c_str(), g_Visto.mision.c_str());
  auto* p = g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho("ALEMAN_PUESTO", false)) : nullptr;
  if (g_Desnudo.iResultado != 0 || !p || !p->m_pAnimador) return g_Desnudo.iResultado;
  g_Desnudo.sAniAntes = p->m_pAnimador->m_sAni;
  p->RecibeMensaje(MSG_TE_QUITO_UNIFORME, 0);
  for (int t = 0; t < 20; ++t) g_pJuego->TickMundo();
  g_Desnudo.sAniDespues = p->m_pAnimador->m_sAni;
  g_Desnudo.bDesnudo = (p->m_uFlagsBicho & FL_DESNUDO) != 0;
  g_Desnudo.iCambiaOtraVez = p->Anim_CambiaAni("desnudo.ani");
  return g_Desnudo.iResultado;
}

TEST_F(MuestraEnMarcha, TheBarracksPostSoldierStrippedOfHisUniformTakesTheStrippedFigure) {
  g_Desnudo = TDesnudoVisto{};
  CJuego::s_pfnArranquePrueba = ArranqueDesnudo;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  ASSERT_EQ(g_Desnudo.iResultado, 0);
  const auto mayusculas = [](std::string s) {
    for (char& c : s) c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    return s;
  };
  EXPECT_EQ(mayusculas(g_Desnudo.sAniAntes), "ALEMET.ANI");
  EXPECT_EQ(mayusculas(g_Desnudo.sAniDespues), "DESNUDO.ANI");
  EXPECT_TRUE(g_Desnudo.bDesnudo);
  EXPECT_EQ(g_Desnudo.iCambiaOtraVez, 0);
  std::string errores;
  for (size_t i = log.text.find("ERR"); i != std::string::npos; i = log.text.find("ERR", i + 1))
    errores += log.text.substr(i, log.text.find('\n', i) - i) + "\n";
  EXPECT_EQ(errores, "");
}

// The courtyard's patrol, tick by tick (see ArranquePatrulla): its state, and each member's
// place, behaviour state and order; PRISIONERO_PATIO's place and whether he is jailed; the
// invader's state and place, whether the fence is cut and how near he came to his node.
struct TPatrullaVista {
  int32_t iResultado = -1;
  struct TMiembro {
    std::string sToken;
    TVector3 vPos{0, 0, 0};
  };
  std::vector<TMiembro> inicio;  // the members as the patrol created them
  std::vector<std::string> estados;  // the patrol's state each tick
  std::string traza;  // a line per tick on which anything traced changed
  std::string trazaMarcha;  // up to the tick PRISIONERO_PATIO is shown, the lines on which a state or order changed
  size_t iMuestra = 0;  // the tick PRISIONERO_PATIO is shown
  const test_support::LogCapture* pLog = nullptr;
  size_t iLogMuestra = std::string::npos;  // the log's length then
  bool bEncarcelado = false;
  bool bAlambradaRota = false;
  float fInvasorANodo = 1e9f;  // the invader's nearest approach to INV_PATIO
  TVector3 vPrisionero{0, 0, 0};
};
TPatrullaVista g_Patrulla;
constexpr size_t kTicksMarcha = 1500, kTicksPatrulla = 3000;

std::string LineaPatrulla(const EntePatrulla& e, CBicho* pPrisionero, CBicho* pInvasor) {
  std::string s = EntePatrulla::NombreEstado(e.GetEstado());
  char sz[160];
  for (uint32_t i = 0; i < e.GetCantBichos(); ++i) {
    const CBicho* b = e.GetMiembro(i);
    if (!b) continue;
    const CPatrullero* p = e.GetPatrullero(i);
    std::snprintf(sz, sizeof sz, " | %s (%.0f %.0f) %s %s", b->m_szToken, double(b->m_Pos.vPos.x),
                  double(b->m_Pos.vPos.y), p ? CPatrullero::NombreEstado(p->GetEstado()) : "-",
                  p ? TOrdenPatrulla::NombreTipo(p->GetOrden().Tipo) : "preso");
    s += sz;
  }
  auto* a = dynamic_cast<CAlemanScript*>(pInvasor->m_pComportamiento);
  std::snprintf(sz, sizeof sz, " || %s (%.0f %.0f) | %s/%s (%.0f %.0f)", pPrisionero->m_szToken,
                double(pPrisionero->m_Pos.vPos.x), double(pPrisionero->m_Pos.vPos.y),
                a ? NombreEstadoAleman(TMaquinaAleman::STV, a->Estados().eInvasion) : "-",
                a ? NombreEstadoAleman(TMaquinaAleman::SSTV, a->Estados().eSubInvasion) : "-",
                double(pInvasor->m_Pos.vPos.x), double(pInvasor->m_Pos.vPos.y));
  return s + sz;
}

// A trace line without its places: what a trace of changes keeps a line for.
std::string SinLugares(const std::string& l) {
  std::string r;
  for (size_t i = 0, n = 0; i < l.size(); ++i) {
    n += l[i] == '(';
    if (!n) r += l[i];
    n -= n && l[i] == ')';
  }
  return r;
}

int32_t ArranquePatrulla(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  TPatrullaVista& v = g_Patrulla;
  v.iResultado = juego.ArrancaMision(g_Visto.mision.c_str(), g_Visto.mision.c_str());
  auto* e = g_pMundo ? dynamic_cast<EntePatrulla*>(g_pMundo->GetEnte("PATRULLA_PATIO", false)) : nullptr;
  CBicho* pPrisionero = g_pMundo ? Unidad("PRISIONERO_PATIO") : nullptr;
  CBicho* pInvasor = g_pMundo ? Unidad("INVASOR") : nullptr;
  CBicho* pAlambrada = g_pMundo ? Unidad("ALAMBRADA_CUARTEL") : nullptr;
  if (v.iResultado != 0 || !e || !pPrisionero || !pInvasor || !pAlambrada) {
    if (v.iResultado == 0) v.iResultado = -2;
    return v.iResultado;
  }
  for (uint32_t i = 0; i < e->GetCantBichos(); ++i)
    if (const CBicho* b = e->GetMiembro(i)) v.inicio.push_back({b->m_szToken, b->m_Pos.vPos});
  std::string antes, antesSinLugares;
  for (size_t t = 0; t < kTicksPatrulla; ++t) {
    if (t == kTicksMarcha) {
      g_pMundo->MeteBichoEnListas(pPrisionero, FL_LISTA_VISI);
      v.iMuestra = t;
      if (v.pLog) v.iLogMuestra = v.pLog->text.size();
    }
    g_pJuego->TickMundo();
    v.estados.push_back(EntePatrulla::NombreEstado(e->GetEstado()));
    std::string linea = LineaPatrulla(*e, pPrisionero, pInvasor);
    const TVector3& vi = pInvasor->m_Pos.vPos;
    v.fInvasorANodo = std::min(v.fInvasorANodo, std::hypot(vi.x - 3760.0f, vi.y - 290.0f));
    if (linea != antes) v.traza += std::to_string(t) + " " + linea + "\n";
    std::string lineaSinLugares = SinLugares(linea);
    if (t < kTicksMarcha && lineaSinLugares != antesSinLugares) v.trazaMarcha += std::to_string(t) + " " + linea + "\n";
    antesSinLugares = std::move(lineaSinLugares);
    antes = std::move(linea);
  }
  auto* u = dynamic_cast<CComporUsuario*>(pPrisionero->m_pComportamiento);
  v.bEncarcelado = u && (u->m_uFlagsUsuario & FL_ENCARCELADO) != 0;
  const auto* pValla = dynamic_cast<ComporAlambrada*>(pAlambrada->m_pComportamiento);
  v.bAlambradaRota = pValla && pValla->m_Info.bRota;
  v.vPrisionero = pPrisionero->m_Pos.vPos;
  return v.iResultado;
}

// The courtyard's patrol: its sergeant and its 2 x 2 soldiers are made at their formation points,
// march through the door pair to the east hall and back, as the committed trace has it (a line
// with every member's place on each change of a state or order; written again with
// VELTA_ESCRIBE_DORADOS=1); once PRISIONERO_PATIO is shown the patrol aims at him, 101 ticks later
// goes on to arrest him and jails him in its cell. The invader, started by the patrol's route
// trigger, cuts the pen's fence and reaches his node in the west hall. Nothing logs an error: the
// prisoner, who has no pace of his own, walks to the jail's door at the first order.
TEST_F(MuestraEnMarcha, TheCourtyardPatrolMarchesAndArrestsThePrisonerAndTheInvaderCutsTheFence) {
  g_Patrulla = TPatrullaVista{};
  CJuego::s_pfnArranquePrueba = ArranquePatrulla;
  test_support::LogCapture log;
  g_Patrulla.pLog = &log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  const TPatrullaVista& v = g_Patrulla;
  ASSERT_EQ(v.iResultado, 0);
  if (const char* sz = std::getenv("VELTA_TRAZA_PATRULLA")) std::ofstream(sz) << v.traza;
  const std::vector<std::pair<std::string, TVector3>> formacion = {
      {"PATRULLA_PATIO_S", {3720, 200, 0}},  {"PATRULLA_PATIO_0_0", {3675, 216, 0}},
      {"PATRULLA_PATIO_0_1", {3675, 184, 0}}, {"PATRULLA_PATIO_1_0", {3630, 216, 0}},
      {"PATRULLA_PATIO_1_1", {3630, 184, 0}}};
  ASSERT_EQ(v.inicio.size(), formacion.size());
  for (size_t i = 0; i < formacion.size(); ++i) {
    EXPECT_EQ(v.inicio[i].sToken, formacion[i].first);
    const TVector3& p = v.inicio[i].vPos;
    EXPECT_LT(std::hypot(p.x - formacion[i].second.x, p.y - formacion[i].second.y), 1.0f) << formacion[i].first;
  }
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "patrullas" / "patio_marcha.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) {
    fs::create_directories(dorado.parent_path());
    std::ofstream(dorado) << v.trazaMarcha;
  }
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(v.trazaMarcha, esperado) << "the march, tick by tick";
  EXPECT_NE(v.trazaMarcha.find("PatrullandoPasandoPorTransfer"), std::string::npos);
  const auto desde = [&](size_t t0, const std::string& e) {
    return std::find(v.estados.begin() + long(t0), v.estados.end(), e) - v.estados.begin();
  };
  const long iApunta = desde(v.iMuestra, "ConflictoApuntando");
  ASSERT_LT(size_t(iApunta), v.estados.size()) << "the shown prisoner is aimed at";
  const long iDetiene = desde(size_t(iApunta), "ConflictoDeteniendo");
  ASSERT_LT(size_t(iDetiene), v.estados.size()) << "and arrested";
  EXPECT_EQ(iDetiene - iApunta, 101) << "the aim lasts its count before the arrest";
  EXPECT_LT(size_t(desde(size_t(iDetiene), "EncarcelandoYendo")), v.estados.size()) << "and led to the jail";
  EXPECT_TRUE(v.bAlambradaRota) << "the invader cut the fence";
  EXPECT_LT(v.fInvasorANodo, 4.0f) << "the invader reached INV_PATIO";
  EXPECT_TRUE(v.bEncarcelado) << "the prisoner is jailed";
  EXPECT_GT(v.vPrisionero.x, 4334.0f) << "in the cell";
  EXPECT_LT(v.vPrisionero.y, 46.0f) << "in the cell";
  EXPECT_LT(v.iLogMuestra, log.text.size());
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text.substr(v.iLogMuestra);
}

// ---- The courtyard's own cases ----

// What a courtyard case runs on: its patrol, PRISIONERO_PATIO, INVASOR and the pen's fence.
struct TPatio {
  EntePatrulla* pPatrulla = nullptr;
  CBicho* pPrisionero = nullptr;
  CBicho* pInvasor = nullptr;
  CBicho* pAlambrada = nullptr;
};
void (*g_pfnCasoPatio)(const TPatio&) = nullptr;
int32_t g_iResultadoPatio = -1;

int32_t ArranquePatio(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  g_iResultadoPatio = juego.ArrancaMision(g_Visto.mision.c_str(), g_Visto.mision.c_str());
  if (g_iResultadoPatio != 0 || !g_pMundo) return g_iResultadoPatio;
  TPatio p;
  p.pPatrulla = dynamic_cast<EntePatrulla*>(g_pMundo->GetEnte("PATRULLA_PATIO", false));
  p.pPrisionero = Unidad("PRISIONERO_PATIO");
  p.pInvasor = Unidad("INVASOR");
  p.pAlambrada = Unidad("ALAMBRADA_CUARTEL");
  if (!p.pPatrulla || !p.pPrisionero || !p.pInvasor || !p.pAlambrada)
    Falla("no patrol, prisoner, invader or fence in the courtyard");
  else
    g_pfnCasoPatio(p);
  return g_iResultadoPatio;
}

// Starts the sample with a courtyard case run before the first frame; its failures and any error
// line fail the test. The log is kept in *pLog.
void ArrancaPatio(void (*pfnCaso)(const TPatio&), std::string* pLog = nullptr) {
  g_pfnCasoPatio = pfnCaso;
  g_iResultadoPatio = -1;
  CJuego::s_pfnArranquePrueba = ArranquePatio;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  ASSERT_EQ(g_iResultadoPatio, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  if (pLog) *pLog = log.text;
}

// An invader's invasion sub-state and place.
std::string InvasionDe(const CBicho& b) {
  const auto* a = dynamic_cast<const CAlemanScript*>(b.m_pComportamiento);
  char sz[120];
  std::snprintf(sz, sizeof sz, "%s %s (%.1f %.1f)", b.m_szToken,
                a ? NombreEstadoAleman(TMaquinaAleman::SSTV, a->Estados().eSubInvasion) : "-", double(b.m_Pos.vPos.x),
                double(b.m_Pos.vPos.y));
  return sz;
}

// The courtyard's two invaders (see MiraInvasores): a line a tick of both invaders' sub-states and
// places and of the fence's marks (being cut, cut).
struct TInvasoresVista {
  std::string traza;
  std::vector<int32_t> subs;      // INVASOR_2's invasion sub-states once started, each once in the order seen
  bool bCortaInvasor = false;     // INVASOR cut the fence
  bool bCortaSegundo = false;     // INVASOR_2 did
  bool bEnCorralMientras = true;  // INVASOR_2 kept to the pen while the fence stood
  bool bRota = false;
  bool bCruza = false;            // INVASOR_2 went past the fence's line
  float fSegundoANodo = 1e9f;     // INVASOR_2's nearest approach to INV_PATIO
};
TInvasoresVista g_Invasores;

constexpr const char* kInvasor2 =
    "[ .TOKEN INVASOR_2 .POS [ .ESC CUARTEL .XYZ ( 3780 370 0 ) ] .ANGULO 270 .BANDO ALEMAN .VIDA 100 "
    ".VOLCOLISION ( Cilindro [ .ALTURA 50 .RADIO 12 ] ) .TIPOCOLISION PEATON "
    ".ZONASELECCION ( Cilindro [ .RADIO 12 .ALTURA 50 ] ) .HTIP SOLD .CONTENEDOR 1 "
    ".ANIMADOR ( AnimadorHumano [ .ANIM ALEMET.ANI .VOL ( Cilindro [ .RADIO 12 .ALTURA 50 ] ) ] ) "
    ".MOTOR ( MotorPeaton [ ] ) .GEL [ ] "
    ".COMPORTAMIENTO ( ComporAlemanScript [ .DISPARADOR [ ] .NO_ESCUCHA_SONIDOS 1 .ANIMACION alemet.ani "
    ".INVASION [ .NODO_INICIAL INV_CORRAL ] ] ) ]";

// A second invader made in the pen east of INVASOR before the first tick hides as he does until
// the patrol's route raises the start. INVASOR takes the fence; the second finds no free waiting
// place by it and asks again each tick where he stands; once it is cut he walks through it and on
// to INV_PATIO (at most 1500 ticks, until he is there).
void MiraInvasores(const TPatio& p) {
  CBicho* b = CreaBichoDeTexto("INVASOR_2", kInvasor2, "el segundo invasor");
  if (!b) return Falla("the second invader is not made");
  g_pMundo->MeteBichoEnListas(b, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC | FL_LISTA_EJEC);
  b->PostInit();
  const auto* a1 = dynamic_cast<const CAlemanScript*>(p.pInvasor->m_pComportamiento);
  const auto* a2 = dynamic_cast<const CAlemanScript*>(b->m_pComportamiento);
  const auto* pValla = dynamic_cast<const ComporAlambrada*>(p.pAlambrada->m_pComportamiento);
  if (!a1 || !a2 || !pValla) return Falla("the invaders have no script or the fence no fence");
  TInvasoresVista& v = g_Invasores;
  std::ostringstream o;
  for (int32_t t = 0; t < 1500 && v.fSegundoANodo >= 4.0f; ++t) {
    g_pJuego->TickMundo();
    const TEstadosAleman& e2 = a2->Estados();
    if (e2.eInvasion == STV_INVADIENDO && (v.subs.empty() || v.subs.back() != e2.eSubInvasion))
      v.subs.push_back(e2.eSubInvasion);
    v.bCortaInvasor |= a1->Estados().eSubInvasion == SSTV_INV_CORTANDO_ALAMBRADA;
    v.bCortaSegundo |= e2.eSubInvasion == SSTV_INV_CORTANDO_ALAMBRADA;
    const TInfoAlambrada& i = pValla->m_Info;
    const TVector3& vb = b->m_Pos.vPos;
    if (!i.bRota) v.bEnCorralMientras &= vb.y > 340.0f;
    v.bCruza |= vb.y < 330.0f;
    v.fSegundoANodo = std::min(v.fSegundoANodo, std::hypot(vb.x - 3760.0f, vb.y - 290.0f));
    o << t << " | " << InvasionDe(*p.pInvasor) << " | " << InvasionDe(*b) << " | alambrada " << int(i.bVoyACortarte)
      << " " << int(i.bRota) << "\n";
  }
  v.bRota = pValla->m_Info.bRota;
  v.traza = o.str();
}

// The courtyard's fire (see MiraFuegoPatio): from the show on, the patrol's line on each change of
// a state or order, and its states.
struct TFuegoVista {
  std::string traza;
  std::vector<std::string> estados;  // the patrol's states from the show on, each once in the order seen
  bool bMuerto = false;              // PRISIONERO_PATIO, when the trace ends
};
TFuegoVista g_Fuego;

// PRISIONERO_PATIO acts of his own will, which blocks his arrest, and is shown 100 ticks into the
// march: the patrol fires at him until he is down, then holsters and regroups (at most 3000
// ticks, until it patrols again).
void MiraFuegoPatio(const TPatio& p) {
  TFuegoVista& v = g_Fuego;
  p.pPrisionero->m_bIniciativaPropia = 1;
  std::string antes;
  bool bFuera = false, bPatrulla = false;
  for (int32_t t = 0; t < 3000 && !bPatrulla; ++t) {
    if (t == 100) g_pMundo->MeteBichoEnListas(p.pPrisionero, FL_LISTA_VISI);
    g_pJuego->TickMundo();
    const std::string sEstado = EntePatrulla::NombreEstado(p.pPatrulla->GetEstado());
    if (t < 100) continue;
    if (v.estados.empty() || v.estados.back() != sEstado) v.estados.push_back(sEstado);
    bFuera |= sEstado.rfind("Patrullando", 0) != 0;
    bPatrulla = bFuera && sEstado.rfind("Patrullando", 0) == 0;
    const std::string linea = LineaPatrulla(*p.pPatrulla, p.pPrisionero, p.pInvasor);
    std::string sinLugares = SinLugares(linea);
    if (sinLugares != antes) v.traza += std::to_string(t) + " " + linea + "\n";
    antes = std::move(sinLugares);
  }
  v.bMuerto = p.pPrisionero->EstaMuerto();
}

// The courtyard's decoy (see MiraSenueloPatio): the patrol's line on each change of a state or
// order, with the decoy's marks, and each round's states.
struct TSenueloPatioVista {
  std::string traza;
  std::vector<std::vector<std::string>> rondas;  // each round's patrol states off its route and back, each once
  std::vector<bool> patadas;                     // the sergeant was ordered to kick it in each round
  std::vector<uint32_t> veces;                   // the patrol's decoy count after each round
  std::vector<bool> vueltas;                     // each round ended with the patrol on its route again
  bool bRotoAntes = false;                       // broken before the third round
  bool bRoto = false;                            // broken when the trace ends
};
TSenueloPatioVista g_SenueloPatio;

// The decoy room's SENUELO_CUARTEL is lit three times, each time moved to another spot on the
// patrol's route in the west hall (a decoy heard again where it was searched is not reported): it
// is searched twice and kicked to pieces the third time. A round lasts until the patrol is on its
// route again (at most 3000 ticks); the decoy is put out between rounds.
void MiraSenueloPatio(const TPatio& p) {
  CBicho* pSenuelo = Unidad("SENUELO_CUARTEL");
  auto* c = pSenuelo ? dynamic_cast<ComporSenuelo*>(pSenuelo->m_pComportamiento) : nullptr;
  if (!c) return Falla("no decoy in the decoy room");
  TSenueloPatioVista& v = g_SenueloPatio;
  std::string antes;
  int32_t t = 0;
  auto tick = [&] {
    g_pJuego->TickMundo();
    char sz[40];
    std::snprintf(sz, sizeof sz, " ||| senuelo %d %d", int(c->m_abyEstado[0]), int(c->m_abyEstado[1]));
    const std::string linea = LineaPatrulla(*p.pPatrulla, p.pPrisionero, p.pInvasor) + sz;
    std::string sinLugares = SinLugares(linea);
    if (sinLugares != antes) v.traza += std::to_string(t) + " " + linea + "\n";
    antes = std::move(sinLugares);
    ++t;
    return std::string(EntePatrulla::NombreEstado(p.pPatrulla->GetEstado()));
  };
  const auto enRuta = [](const std::string& e) { return e.rfind("Patrullando", 0) == 0; };
  const TVector3 lugares[] = {{3800, 140, 0}, {3880, 150, 0}, {3740, 130, 0}};
  const CMapaSectores* mapa = g_pMundo->GetMapaSectores(pSenuelo->m_iEscenario);
  for (int32_t iRonda = 0; iRonda < 3; ++iRonda) {
    if (iRonda == 2) v.bRotoAntes = c->m_abyEstado[0] != 0;
    // The first is lit as the patrol sets out, the others as it takes up its route again after
    // the one before, all of it still in the west hall.
    if (iRonda == 0)
      for (int32_t i = 0; i < 3000 && !enRuta(tick()); ++i) {
      }
    const TVector3& l = lugares[iRonda];
    pSenuelo->Teleporta(l, 0, pSenuelo->m_iEscenario, mapa->GetSector2D(l.x, l.y));
    pSenuelo->RecibeMensaje(MSG_ENCIENDE_SENUELO, 0);
    std::vector<std::string> estados;
    bool bFuera = false, bVuelta = false, bPatada = false;
    for (int32_t i = 0; i < 3000 && !bVuelta; ++i) {
      const std::string e = tick();
      bFuera |= !enRuta(e);
      if (bFuera && (estados.empty() || estados.back() != e)) estados.push_back(e);
      const CPatrullero* s = p.pPatrulla->GetPatrullero(0);
      bPatada |= s && s->GetOrden().Tipo == TOrdenPatrulla::PATEA;
      bVuelta = bFuera && enRuta(e);
    }
    pSenuelo->RecibeMensaje(MSG_APAGA_SENUELO, 0);
    v.rondas.push_back(estados);
    v.patadas.push_back(bPatada);
    v.veces.push_back(p.pPatrulla->GetCantSenuelos());
    v.vueltas.push_back(bVuelta);
  }
  v.bRoto = c->m_abyEstado[0] != 0;
}

// A second patrol of 2 x 3 soldiers, added to the courtyard's east hall once the mission runs,
// marching up and down it: the world's checksum after each of 2,000 ticks, its members and how far
// its sergeant went from where he was made.
struct TPatrulla23 {
  std::vector<uint64_t> sumas;
  uint32_t nMiembros = 0;
  float fRecorrido = 0;
  int32_t iResultado = -1;
  std::string sEstados;  // the patrol's states, in order
};
TPatrulla23 g_Patrulla23;
constexpr const char* kPatrulla23 =
    "[ .TOKEN PATRULLA_23 .XYZ ( 4300 330 0 ) .ESC CUARTEL .ANGULO 0 .NCOLUMNAS 2 .NSOLDADOSCOLUMNA 3 "
    ".ANIMSARGENTO ALEMET.ANI .ANIMSOLDADO ALEMET.ANI .PATRULLAJE [ .RECPATRULLA [ .RUTA_POR_DEFECTO R23 "
    ".RUTAS ( [ .NOMBRE R23 .TIPO PINGPONG .VEL 1.6 .ESCALAS ( "
    "( IR_A_PUNTO [ .ESC CUARTEL .XYZ ( 4300 250 0 ) .MODO ANDANDO ] ) "
    "( IR_A_PUNTO [ .ESC CUARTEL .XYZ ( 4300 360 0 ) .MODO ANDANDO ] ) ) ] ) ] ] ]";

int32_t ArranquePatrulla23(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  TPatrulla23& v = g_Patrulla23;
  v.iResultado = juego.ArrancaMision(g_Visto.mision.c_str(), g_Visto.mision.c_str());
  if (v.iResultado != 0 || !g_pMundo || !g_pGestorMsb) return v.iResultado;
  CFicheroMsb* pDoc = g_pGestorMsb->LoadText(kPatrulla23);
  auto e = std::make_unique<EntePatrulla>();
  if (!pDoc || !pDoc->EsValido() || e->Init(pDoc->GetRaiz()) != 0) {
    Falla("the 2 x 3 patrol is not made");
  } else {
    EntePatrulla* p = e.get();
    if (g_pMundo->MeteEnte(e.release()) != 0) return Falla("the world refuses the 2 x 3 patrol"), 0;
    v.nMiembros = p->GetCantBichos();
    // The members made after the world's set-up pass get theirs now.
    for (uint32_t i = 0; i < p->GetCantBichos(); ++i)
      if (CBicho* b = p->GetMiembro(i)) b->PostInit();
    p->PostInit();
    const CBicho* s = p->GetMiembro(0);
    const TVector3 v0 = s ? s->m_Pos.vPos : TVector3{0, 0, 0};
    for (int t = 0; t < 2000; ++t) {
      g_pJuego->TickMundo();
      v.sumas.push_back(::SumaMundo(*g_pMundo));
      if (const std::string e = EntePatrulla::NombreEstado(p->GetEstado()); v.sEstados.rfind(e + " ") + e.size() + 1 != v.sEstados.size())
        v.sEstados += e + " ";
      if (s) v.fRecorrido = std::max(v.fRecorrido, std::hypot(s->m_Pos.vPos.x - v0.x, s->m_Pos.vPos.y - v0.y));
    }
  }
  if (auto* p = dynamic_cast<EntePatrulla*>(g_pMundo->GetEnte("PATRULLA_23", false)))
    v.sEstados += "\n" + LineaPatrulla(*p, Unidad("PRISIONERO_PATIO"), Unidad("INVASOR"));
  if (pDoc) g_pGestorMsb->Close(pDoc);
  return v.iResultado;
}

// Two runs of a 2 x 3 patrol marching for 2,000 ticks give the same world, tick for tick: its
// sergeant and six soldiers, made at their formation points, walk the hall and back.
TEST_F(MuestraEnMarcha, TwoRunsOfATwoByThreePatrolGiveTheSameWorld) {
  std::vector<uint64_t> sumas[2];
  for (auto& r : sumas) {
    g_Patrulla23 = TPatrulla23{};
    CJuego::s_pfnArranquePrueba = ArranquePatrulla23;
    test_support::LogCapture log;
    EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
    ASSERT_EQ(g_Patrulla23.iResultado, 0);
    for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
    EXPECT_EQ(g_Patrulla23.nMiembros, 7u) << "the sergeant and 2 x 3 soldiers";
    EXPECT_GT(g_Patrulla23.fRecorrido, 60.0f) << "the sergeant walks the hall: " << g_Patrulla23.sEstados;
    EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
    r = g_Patrulla23.sumas;
  }
  ASSERT_EQ(sumas[0].size(), 2000u);
  for (size_t t = 0; t < sumas[0].size(); ++t) ASSERT_EQ(sumas[0][t], sumas[1][t]) << "tick " << t + 1;
}

// The courtyard patrol's senses queue, filled by the test 100 ticks in while the patrol marches:
// the state the patrol is in after the next tick, for each queue.
struct TColaSentidos {
  std::vector<EventoSentidos> eventos;
  std::string sAntes, sDespues;
  int32_t iResultado = -1;
};
TColaSentidos g_Cola;

int32_t ArranqueColaSentidos(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  TColaSentidos& v = g_Cola;
  v.iResultado = juego.ArrancaMision(g_Visto.mision.c_str(), g_Visto.mision.c_str());
  auto* e = g_pMundo ? dynamic_cast<EntePatrulla*>(g_pMundo->GetEnte("PATRULLA_PATIO", false)) : nullptr;
  if (v.iResultado != 0 || !e) return v.iResultado == 0 ? -2 : v.iResultado;
  for (int t = 0; t < 100; ++t) g_pJuego->TickMundo();
  v.sAntes = EntePatrulla::NombreEstado(e->GetEstado());
  for (EventoSentidos& ev : v.eventos) {
    if (ev.m_pBicho == nullptr && ev.m_iTipo != EventoSentidos::MSG_CAMBIA_RUTA) ev.m_pBicho = Unidad("COMANDO");
    if (!e->GetSentidos().Inserta(ev)) Falla("the queue refuses an event");
  }
  g_pJuego->TickMundo();
  v.sDespues = EntePatrulla::NombreEstado(e->GetEstado());
  return v.iResultado;
}

// What the patrol does with the head of its senses queue: a seen squad member starts the aim, a
// heard explosion an investigation, a distraction the distracted state; a route change is taken
// and the march goes on; of two events the more urgent one (the sighting) wins.
TEST_F(MuestraEnMarcha, ThePatrolDispatchesTheHeadOfItsSensesQueue) {
  using E = EventoSentidos;
  auto evento = [](int32_t iTipo) {
    E e;
    e.m_iTipo = iTipo;
    e.m_Pos = {{3800, 300, 0}, nullptr};
    return e;
  };
  const struct {
    const char* szCaso;
    std::vector<int32_t> tipos;
    const char* szPrefijo;  // the state after the tick begins so
  } casos[] = {
      {"seen", {E::VEO_ALIADO}, "ConflictoApuntando"},
      {"heard", {E::OIGO_EXPLOSION}, "Atendiendo"},
      {"distracted", {E::MSG_TE_DISTRAIGO}, "Distraido"},
      {"route change", {E::MSG_CAMBIA_RUTA}, "Patrullando"},
      {"the more urgent first", {E::OIGO_EXPLOSION, E::VEO_ALIADO}, "ConflictoApuntando"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.szCaso);
    g_Cola = TColaSentidos{};
    for (int32_t t : k.tipos) g_Cola.eventos.push_back(evento(t));
    CJuego::s_pfnArranquePrueba = ArranqueColaSentidos;
    EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
    ASSERT_EQ(g_Cola.iResultado, 0);
    for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
    g_Visto.fallos.clear();
    EXPECT_EQ(g_Cola.sAntes.rfind("Patrullando", 0), 0u) << g_Cola.sAntes;
    EXPECT_EQ(g_Cola.sDespues.rfind(k.szPrefijo, 0), 0u) << g_Cola.sDespues;
  }
}

// The yard's vehicles run by their messages: the jeep starts (ST_INACTIVO, ST_ARRANCANDO for its
// start sound's length, ST_RALENTI) and drives (ST_MOVIENDOSE) to (320 20 0); three rifle hits
// destroy it and a fourth changes nothing; the lift reaches 60 and comes back; the horse walks
// forward by the keys with its rider; the boat inflates. The per-tick trace is committed (written
// again with VELTA_ESCRIBE_DORADOS=1), and so is the presented frame around the jeep.
TEST_F(MuestraEnMarcha, TheYardsVehiclesStartDriveTakeHitsRiseAndInflateByTheirMessages) {
  g_Vehiculos = TVehiculosVisto{};
  g_Vehiculos.bActivo = true;
  // Frames enough for the yard's pictures to stream in before the jeep is looked at.
  setenv("VELTA_QUIT_AFTER_FRAMES", "60", 1);
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Vehiculos.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TVehiculosVisto& v = g_Vehiculos;
  using E = GestorEstadosVehiculo;
  EXPECT_EQ(v.estadosJeep, (std::vector<int32_t>{E::ST_ARRANCANDO, E::ST_RALENTI, E::ST_MOVIENDOSE, E::ST_INACTIVO}))
      << "started, idling, moving; off once destroyed";
  EXPECT_EQ(v.iOrdenJeep, Motor::CUMPLIDO);
  EXPECT_LT(std::hypot(v.vJeepFin.x - 320.0f, v.vJeepFin.y - 20.0f), 3.0f) << v.vJeepFin.x << " " << v.vJeepFin.y;
  EXPECT_TRUE(v.bConfiguradoTrasDos);
  EXPECT_FALSE(v.bConfiguradoTrasTres);
  EXPECT_EQ(v.iVidaTrasTres, 0);
  EXPECT_TRUE(v.uFlagsTrasTres & FL_BICHO_MUERTO);
  EXPECT_EQ(v.iBandoTrasTres, NEUTRAL);
  EXPECT_EQ(v.iVidaTrasCuatro, 0);
  EXPECT_EQ(v.uFlagsTrasCuatro, v.uFlagsTrasTres) << "the fourth hit changes nothing";
  EXPECT_EQ(v.iEstadoTrasCuatro, E::ST_INACTIVO);
  EXPECT_FLOAT_EQ(v.fAscensorMax, 60.0f);
  EXPECT_FLOAT_EQ(v.fAscensorFin, 0.0f);
  EXPECT_TRUE(v.bJineteSentado);
  EXPECT_GT(v.vCaballoDespues.x - v.vCaballoAntes.x, 20.0f) << "the horse walked east, its heading";
  EXPECT_EQ(v.vJinete.x, v.vCaballoDespues.x) << "its rider rides along";
  EXPECT_EQ(v.estadosBote, (std::vector<int32_t>{E::ST_INACTIVO, E::ST_INFLANDO, E::ST_RALENTI}));
  const fs::path traza = fs::path(VELTA_FIXTURE_DIR) / "vehiculos" / "muestra_vehiculos.txt";
  const fs::path foto = fs::path(VELTA_FIXTURE_DIR) / "vehiculos" / "jeep_en_su_punto.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) {
    fs::create_directories(traza.parent_path());
    std::ofstream(traza) << v.traza;
    std::ofstream(foto) << v.foto;
  }
  std::ifstream ft(traza), ff(foto);
  EXPECT_EQ(v.traza, std::string(std::istreambuf_iterator<char>(ft), {})) << "the committed per-tick trace";
  ASSERT_FALSE(v.foto.empty()) << "a frame was presented and read back";
  EXPECT_EQ(v.foto, std::string(std::istreambuf_iterator<char>(ff), {})) << "the golden frame around the jeep";
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// The tank fires at the north yard, the light cannon stops at its sector's edge and the cabin's
// gunner's seat shows it is manned (see MiraArmados).
TEST_F(MuestraEnMarcha, TheTankRaisesItsCannonFiresOnceAndItsShellLandsTheCannonStopsAtItsEdgeAndTheGunnerSits) {
  g_Armados = TArmadosVisto{};
  g_Armados.bActivo = true;
  setenv("VELTA_QUIT_AFTER_FRAMES", "160", 1);
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Armados.bActivo = false;
  g_ServiciosMision.fnPuedeAvanzarMundo = g_Armados.fnAvanzaAntes;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TArmadosVisto& v = g_Armados;
  EXPECT_EQ(v.iEstadoMotor, GestorEstadosVehiculo::ST_RALENTI) << "the engine idles when the order comes";
  std::string errores;
  for (size_t i = log.text.find("ERR"); i != std::string::npos; i = log.text.find("ERR", i + 1))
    errores += log.text.substr(i, log.text.find('\n', i) - i) + "\n";
  EXPECT_NEAR(v.fElevacionPedida, 4.0f, 0.01f) << "265 x 8 / 530\n" << errores;
  EXPECT_EQ(v.nDisparos, 1);
  ASSERT_GE(v.iTickDisparo, 0);
  ASSERT_GE(v.iTickImpacto, 0);
  EXPECT_EQ(v.iTickImpacto - v.iTickDisparo, 13) << "265 / 20, rounded";
  EXPECT_TRUE(v.bExplosion) << "the shell's explosion is the world's";
  EXPECT_EQ(v.iEstadoArtillero, CAsientoInterior::ST_OCUPADO);
  EXPECT_EQ(v.iTipoArtillero, INFO_ESPECIAL_ASIENTO_ARTILLERO);
  const fs::path dir = fs::path(VELTA_FIXTURE_DIR) / "vehiculos";
  const fs::path traza = dir / "muestra_armados.txt", fogonazo = dir / "fogonazo_tanque.txt",
                 explosion = dir / "explosion_tanque.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) {
    std::ofstream(traza) << v.traza;
    std::ofstream(fogonazo) << v.fotoFogonazo;
    std::ofstream(explosion) << v.fotoExplosion;
  }
  std::ifstream ft(traza), ff(fogonazo), fe(explosion);
  EXPECT_EQ(v.traza, std::string(std::istreambuf_iterator<char>(ft), {})) << "the committed per-tick trace";
  ASSERT_FALSE(v.fotoFogonazo.empty()) << "the flash's frame was presented and read back";
  ASSERT_FALSE(v.fotoExplosion.empty()) << "the explosion's frame was presented and read back";
  EXPECT_EQ(v.fotoFogonazo, std::string(std::istreambuf_iterator<char>(ff), {})) << "the golden frame of the flash";
  EXPECT_EQ(v.fotoExplosion, std::string(std::istreambuf_iterator<char>(fe), {})) << "the golden frame of the explosion";
  // The cannon's last line: 45 degrees off its axis at 90, the sector's edge.
  const size_t i = v.traza.rfind("CANION ");
  ASSERT_NE(i, std::string::npos);
  EXPECT_NEAR(std::atof(v.traza.c_str() + i + 7), 135.0, 1.0) << v.traza.substr(i);
  EXPECT_EQ(errores, "");
}

// ---- The group sample ----

// What the group demo showed, frame by frame: a line each time the multiple selection's size, the
// inventory screen's grid or the book's page changes; the two men's last places; the presented
// frame of the inventory screen once its pictures are in.
struct TGrupoVisto {
  std::string traza;
  int32_t iMultiple = 0;
  std::string inventario, pagina;
  int32_t iFramesInventario = 0;
  TVector3 vComando{0, 0, 0}, vEspia{0, 0, 0};
  std::string foto;
  std::vector<uint64_t> sumas;  // the world's checksum after each frame
};
TGrupoVisto g_Grupo;

void AnotaGrupo(const char* szQue, const std::string& sAntes, const std::string& sAhora) {
  if (sAntes != sAhora) g_Grupo.traza += std::string(szQue) + " " + sAhora + "\n";
}

// The left part of the presented screen (the portraits, the buttons and the grid), a colour class
// per 4 x 4 pixels.
std::string FotoInventario() {
  platform::DisplayBackend* d = g_pAppWindow ? g_pAppWindow->GetDisplay().GetDispositivo() : nullptr;
  std::vector<uint16_t> px;
  if (!d || !d->read_screen(640, 480, px) || px.size() != 640u * 480u) return "";
  static constexpr char kClases[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ+/";
  std::string foto;
  for (int y = 0; y < 480; y += 4, foto += '\n')
    for (int x = 0; x < 240; x += 4) {
      const uint16_t c = px[size_t(y * 640 + x)];
      foto += kClases[((c >> 14) << 4) | (((c >> 9) & 3) << 2) | ((c >> 3) & 3)];
    }
  return foto;
}

void TrasFrameGrupo(int32_t) {
  auto* s = g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr;
  const auto* m = s ? dynamic_cast<SubInterfazMultiple*>(s->GetActual()) : nullptr;
  const int32_t n = m ? int32_t(const_cast<SubInterfazMultiple*>(m)->GetListaBichos()->Num()) : 0;
  AnotaGrupo("MULTIPLE", std::to_string(g_Grupo.iMultiple), std::to_string(n));
  g_Grupo.iMultiple = n;
  const InterfazInventario* inv = g_pInventario ? g_pInventario->GetInterfaz() : nullptr;
  const VentanaCuadriculaInv* v = inv ? inv->GetPrincipal() : nullptr;
  const std::string sInventario = v && v->GetDueno() ? v->GetDueno()->m_szToken : "-";
  AnotaGrupo("INVENTARIO", g_Grupo.inventario.empty() ? "-" : g_Grupo.inventario, sInventario);
  g_Grupo.inventario = sInventario;
  g_Grupo.iFramesInventario = sInventario == "-" ? 0 : g_Grupo.iFramesInventario + 1;
  if (g_Grupo.iFramesInventario == 3 && g_Grupo.foto.empty()) g_Grupo.foto = FotoInventario();
  const PaginaManual* pag =
      g_pManual && g_pManual->EstaActivo() ? g_pManual->GetPagina(g_pManual->GetPaginaActual()) : nullptr;
  const std::string sPagina = pag ? pag->GetTitulo() : "-";
  AnotaGrupo("PAGINA", g_Grupo.pagina.empty() ? "-" : g_Grupo.pagina, sPagina);
  g_Grupo.pagina = sPagina;
  if (g_pMundo) g_Grupo.sumas.push_back(SumaMundo(*g_pMundo));
  if (const IBicho* c = g_pMundo ? g_pMundo->GetBicho("COMANDO", false) : nullptr) g_Grupo.vComando = c->m_Pos.vPos;
  if (const IBicho* e = g_pMundo ? g_pMundo->GetBicho("ESPIA", false) : nullptr) g_Grupo.vEspia = e->m_Pos.vPos;
}

// The group sample played by a demo: a right-button band round COMANDO and the spy on the house's
// lawn makes the multiple selection current with both; a click on the lawn at (100 30) sends each
// to his own formation point, where both end; a right click on COMANDO's face opens the inventory
// screen on his grid (its presented frame a golden one, written again with
// VELTA_ESCRIBE_DORADOS=1); its exit button closes it; the help key and a click on the lawn open
// the book, and its objectives tab shows the page "OBJETIVOS".
// The group demo played once (the log captured by the caller).
void CorreDemoGrupo(const fs::path& dir) {
  const char* szDemo =
      "MUESTRAGRUPO\r\nMUESTRAGRUPO\r\n640 480\r\n0 0 0 0 0\r\n0 0\r\nSTKB 0\r\nWAIT 6 0\r\n"
      "MMOV 255 195 0\r\nSTKB 0\r\nBOT2 255 195 0\r\nSTKB 0\r\nWAIT 2 0\r\nMMOV 290 215 0\r\nSTKB 0\r\nWAIT 2 0\r\n"
      "MMOV 335 250 0\r\nSTKB 0\r\nWAIT 2 0\r\nB2RE 335 250 0\r\nSTKB 0\r\nWAIT 4 0\r\n"
      "MMOV 350 236 0\r\nSTKB 0\r\nWAIT 2 0\r\nBOT1 350 236 0\r\nB1RE 350 236 0\r\nSTKB 0\r\nWAIT 190 0\r\n"
      "MMOV 37 36 0\r\nSTKB 0\r\nWAIT 2 0\r\nBOT2 37 36 0\r\nB2RE 37 36 0\r\nSTKB 0\r\nWAIT 10 0\r\n"
      "MMOV 28 119 0\r\nSTKB 0\r\nWAIT 2 0\r\nBOT1 28 119 0\r\nB1RE 28 119 0\r\nSTKB 0\r\nWAIT 4 0\r\n"
      "KYDN 117 0 0\r\nKYUP 117 0 0\r\nSTKB 0\r\nWAIT 2 0\r\nMMOV 350 200 0\r\nSTKB 0\r\nWAIT 2 0\r\n"
      "BOT1 350 200 0\r\nB1RE 350 200 0\r\nSTKB 0\r\nWAIT 6 0\r\n"
      "MMOV 501 276 0\r\nSTKB 0\r\nWAIT 2 0\r\nBOT1 501 276 0\r\nB1RE 501 276 0\r\nSTKB 0\r\nWAIT 10 0\r\n";
  std::ofstream(dir / "OUTPUT" / "GRUPO.ROL", std::ios::binary) << szDemo;
  setenv("VELTA_QUIT_AFTER_FRAMES", "300", 1);
  g_Visto.mision = "MUESTRAGRUPO";
  g_Grupo = TGrupoVisto{};
  g_Clicks = TClicks{};
  g_Clicks.bActivo = true;
  g_Clicks.pfnTrasFrame = TrasFrameGrupo;
  EXPECT_EQ(WinMain("-NOCONSOLE -Rolling GRUPO.ROL"), 0);
  g_pfnTrasFrame = nullptr;
  if (g_Clicks.pFormas) g_ServiciosMision.pFormasOrden = g_Clicks.pFormasAntes;
  g_Clicks.bActivo = false;
}

TEST_F(MuestraEnMarcha, ABandSelectsTheGroupWhichWalksInFormationAndTheInventoryAndTheBookOpen) {
  test_support::LogCapture log;
  CorreDemoGrupo(dir);
  ASSERT_EQ(g_Visto.iResultado, 0);
  const std::string& t = g_Grupo.traza;
  const size_t iMultiple = t.find("MULTIPLE 2\n"), iInventario = t.find("INVENTARIO COMANDO\n"),
               iObjetivos = t.find("PAGINA OBJETIVOS\n");
  ASSERT_NE(iMultiple, std::string::npos) << t;
  ASSERT_NE(iInventario, std::string::npos) << t;
  ASSERT_NE(iObjetivos, std::string::npos) << t;
  EXPECT_LT(iMultiple, iInventario) << t;
  EXPECT_LT(iInventario, iObjetivos) << t;
  // One go-to order each, to points apart round the click.
  std::map<std::string, TVector3> puntos;
  for (const TEntrega& e : g_Clicks.entregas)
    if (e.verbo == "V_VETE_A_PUNTO") puntos[e.token] = e.vPunto;
  ASSERT_EQ(puntos.size(), 2u);
  const auto dist = [](const TVector3& a, const TVector3& b) { return std::hypot(a.x - b.x, a.y - b.y); };
  const TVector3 pc = puntos["COMANDO"], pe = puntos["ESPIA"];
  EXPECT_GT(dist(pc, pe), 8.0f) << "each to his own point";
  EXPECT_LT(dist({(pc.x + pe.x) / 2, (pc.y + pe.y) / 2, 0}, {100, 30, 0}), 20.0f) << pc.x << " " << pc.y;
  EXPECT_LT(dist(g_Grupo.vComando, pc), 8.0f) << g_Grupo.vComando.x << " " << g_Grupo.vComando.y;
  EXPECT_LT(dist(g_Grupo.vEspia, pe), 8.0f) << g_Grupo.vEspia.x << " " << g_Grupo.vEspia.y;
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "interfaz" / "inventario_comando.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << g_Grupo.foto;
  std::ifstream in(dorado);
  ASSERT_FALSE(g_Grupo.foto.empty()) << "the inventory screen was presented and read back";
  EXPECT_EQ(g_Grupo.foto, std::string(std::istreambuf_iterator<char>(in), {})) << "the golden inventory screen";
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// ---- the group sample played by a pad ----

// The pad the program finds (a known one, read as type 2): its reading is what the script of the
// frame hook holds.
platform::JoystickReading g_LecturaPad;
struct PadGuionado final : platform::JoystickDevice {
  uint16_t vendor() const override { return 0x047D; }
  uint16_t product() const override { return 0x4006; }
  std::string name() const override { return "pad guionado"; }
  bool read(platform::JoystickReading& out) override {
    out = g_LecturaPad;
    return true;
  }
};

struct TPadVisto {
  int32_t iInicio = -1;  // the first frame with the interface built
  std::string traza;     // console modes and the current sub-interface, as they change
  int32_t iModo = -1;
  std::string actual = "-";
  TVector3 vAntes{0, 0, 0}, vDespues{0, 0, 0};
};
TPadVisto g_PadVisto;

// From the interface's first frame: the right trigger held opens the faces list, the pad's right
// arrow (the slider of this pad) highlights the first face, the trigger let go selects it, then the
// stick held half right walks the chosen member for sixty frames.
void TrasFramePad(int32_t iFrame) {
  auto* s = g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr;
  CInterfazConsolas* c = s ? s->GetConsolas() : nullptr;
  if (!c) return;
  TPadVisto& v = g_PadVisto;
  if (v.iInicio < 0) v.iInicio = iFrame;
  const int32_t k = iFrame - v.iInicio;
  platform::JoystickReading& r = g_LecturaPad;
  r.buttons[5] = k >= 5 && k < 15 ? 0x80 : 0;
  r.axes[6] = k >= 9 && k < 12 ? 65535 : 32767;
  r.axes[0] = k >= 20 && k < 80 ? 43755 : 32511;  // 64 of 128: a walk
  if (c->GetModo() != v.iModo) v.traza += "MODO " + std::to_string(c->GetModo()) + "\n";
  v.iModo = c->GetModo();
  const std::string sActual = s->GetActual() ? s->GetActual()->GetNombre() : "-";
  if (sActual != v.actual) v.traza += "ACTUAL " + sActual + "\n";
  v.actual = sActual;
  const IBicho* b = g_pMundo ? g_pMundo->GetBicho("COMANDO", false) : nullptr;
  if (b && k == 19) v.vAntes = b->m_Pos.vPos;
  if (b) v.vDespues = b->m_Pos.vPos;
}

// MUESTRAGRUPO run for that many frames on the copy with INTERFAZ_CONSOLAS 1 and the scripted pad,
// the hook driving it after each frame.
void CorreGrupoConPad(const fs::path& dir, void (*fnTrasFrame)(int32_t), const char* szFrames) {
  const fs::path parglobal = dir / "DATA" / "PARGLOBAL.DAT";
  std::ifstream in(parglobal, std::ios::binary);
  std::string texto((std::istreambuf_iterator<char>(in)), {});
  in.close();
  const std::string off = ".INTERFAZ_CONSOLAS 0";
  ASSERT_NE(texto.find(off), std::string::npos);
  texto.replace(texto.find(off), off.size(), ".INTERFAZ_CONSOLAS 1");
  std::ofstream(parglobal, std::ios::binary) << texto;
  fs::remove(dir / "DATA.PCK");  // it holds the whole tree
  InputDevice::s_fnJoystickPrueba = []() -> std::unique_ptr<platform::JoystickDevice> {
    return std::make_unique<PadGuionado>();
  };
  g_Visto.mision = "MUESTRAGRUPO";
  g_pfnTrasFrame = fnTrasFrame;
  setenv("VELTA_QUIT_AFTER_FRAMES", szFrames, 1);
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRAGRUPO"), 0);
  g_pfnTrasFrame = nullptr;
  InputDevice::s_fnJoystickPrueba = nullptr;
}

// With INTERFAZ_CONSOLAS 1 and a pad the pad-driven interface runs: COMANDO is chosen from the
// faces list and the stick walks him over the lawn.
TEST_F(MuestraEnMarcha, ThePadChoosesComandoFromTheFacesListAndItsStickWalksHim) {
  g_LecturaPad = platform::JoystickReading{};
  g_LecturaPad.axes[0] = g_LecturaPad.axes[1] = 32511;
  g_PadVisto = TPadVisto{};
  test_support::LogCapture log;
  CorreGrupoConPad(dir, TrasFramePad, "160");
  ASSERT_EQ(g_Visto.iResultado, 0);
  const std::string& t = g_PadVisto.traza;
  const size_t iCaras = t.find("MODO 3\n"), iComando = t.find("ACTUAL COMANDO\n"), iAliado = t.find("MODO 1\n");
  ASSERT_NE(iCaras, std::string::npos) << t;
  ASSERT_NE(iComando, std::string::npos) << t;
  ASSERT_NE(iAliado, std::string::npos) << t;
  EXPECT_LT(iCaras, iComando) << t;
  const TVector3 a = g_PadVisto.vAntes, d = g_PadVisto.vDespues;
  EXPECT_GT(std::hypot(d.x - a.x, d.y - a.y), 30.0f) << a.x << " " << a.y << " -> " << d.x << " " << d.y;
  // The one error is the pack taken away so that the changed parameters are read.
  std::istringstream lineas(log.text);
  for (std::string l; std::getline(lineas, l);)
    if (l.find("ERR") != std::string::npos && l.find("DATA.PCK") == std::string::npos) ADD_FAILURE() << l;
}

// The trade by pad, from the interface's first frame: the faces list (the right trigger held), COMANDO
// (right arrow) and his inventory asked for (down arrow), opened as the trigger is let go; the
// trigger pressed alone over the inventory shows the partners, let go it opens the highlighted
// one's grid; X takes COMANDO's first object, the right arrow carries it past his grid's edge into
// the partner's, Y puts it there; the centre button held with the trigger closes the screen.
struct TTruequeVisto {
  int32_t iInicio = -1;
  std::string traza;  // the interface's mode, the screen and what it shows, as they change
  std::string ultimo;
  const CBicho* pObjeto = nullptr;  // what X took, while the mission runs
  std::string objeto = "-";         // its token
  std::string dueno = "-";          // whose grid holds it at the end
};
TTruequeVisto g_Trueque;

void PadTrueque(int32_t k, platform::JoystickReading& r) {
  r = platform::JoystickReading{};
  r.axes[0] = r.axes[1] = 32511;
  r.axes[3] = r.axes[6] = 32767;
  auto pulsa = [k](int32_t desde, int32_t n) { return k >= desde && k < desde + n; };
  r.buttons[5] = pulsa(5, 12) || pulsa(40, 10) || pulsa(132, 3) ? 0x80 : 0;  // the right trigger
  if (pulsa(8, 2)) r.axes[6] = 65535;                                      // right
  if (pulsa(11, 2)) r.axes[3] = 65535;                                     // down
  if (pulsa(43, 2)) r.axes[6] = 0;                                         // left: still ESPIA, the one partner
  r.buttons[0] = pulsa(60, 2) ? 0x80 : 0;                                  // X
  for (int32_t i = 0; i < 12; ++i)
    if (pulsa(66 + 4 * i, 2)) r.axes[6] = 65535;  // right, twelve presses
  r.buttons[3] = pulsa(118, 2) ? 0x80 : 0;        // Y
  r.buttons[8] = pulsa(128, 10) ? 0x80 : 0;       // the centre button, held over the trigger's press
}

void TrasFrameTrueque(int32_t iFrame) {
  auto* s = g_pJuego ? dynamic_cast<CSupraInterfaz*>(g_pJuego->GetSupraInterfaz()) : nullptr;
  CInterfazConsolas* c = s ? s->GetConsolas() : nullptr;
  if (!c) return;
  TTruequeVisto& v = g_Trueque;
  if (v.iInicio < 0) v.iInicio = iFrame;
  const int32_t k = iFrame - v.iInicio;
  PadTrueque(k, g_LecturaPad);
  InterfazInventario* inv = g_pInventario ? g_pInventario->GetInterfaz() : nullptr;
  const bool bAbierta = inv && inv->GetPrincipal();
  auto token = [](const VentanaCuadriculaInv* q) { return q && q->GetDueno() ? std::string(q->GetDueno()->m_szToken) : "-"; };
  std::string t = "MODO " + std::to_string(c->GetModo());
  if (bAbierta) {
    t += " INVENTARIO " + token(inv->GetPrincipal()) + " PAREJA " + token(inv->GetPareja());
    if (c->PanelParejasVisible()) {
      const int32_t i = c->GetParejaResaltada();
      const IBicho* b = i >= 0 && size_t(i) < c->GetParejas().size() ? GetBichoComando(c->GetParejas()[size_t(i)]) : nullptr;
      t += std::string(" PAREJAS ") + (b ? b->m_szToken : "-");
    }
    if (k == 62 && inv->GetArrastrado()) v.pObjeto = inv->GetArrastrado(), v.objeto = v.pObjeto->m_szToken;
    if (inv->GetArrastrado()) t += " LLEVA";
  }
  if (t != v.ultimo) v.traza += t + "\n";
  v.ultimo = t;
  if (v.pObjeto)
    for (const char* sz : {"COMANDO", "ESPIA"})
      if (const auto* b = dynamic_cast<const CBicho*>(g_pMundo ? g_pMundo->GetBicho(sz, false) : nullptr))
        if (b->m_pCuadricula && b->m_pCuadricula->Contiene(v.pObjeto)) v.dueno = sz;
}

// MUESTRAGRUPO by pad: COMANDO's inventory opens, the partners show with ESPIA highlighted,
// letting go opens ESPIA's grid, an object passes to it, and the close combination closes the
// screen and gives the ally's mode back.
TEST_F(MuestraEnMarcha, ThePadOpensComandosInventoryAndPassesAnObjectToEspia) {
  g_Trueque = TTruequeVisto{};
  PadTrueque(0, g_LecturaPad);
  test_support::LogCapture log;
  CorreGrupoConPad(dir, TrasFrameTrueque, "200");
  ASSERT_EQ(g_Visto.iResultado, 0);
  const std::string& t = g_Trueque.traza;
  std::vector<size_t> orden;
  for (const char* sz : {"MODO 3\n", "INVENTARIO COMANDO PAREJA -\n", "INVENTARIO COMANDO PAREJA - PAREJAS ESPIA\n",
                         "INVENTARIO COMANDO PAREJA ESPIA\n", "INVENTARIO COMANDO PAREJA ESPIA LLEVA\n"}) {
    orden.push_back(t.find(sz, orden.empty() ? 0 : orden.back()));
    ASSERT_NE(orden.back(), std::string::npos) << sz << "\n" << t;
  }
  ASSERT_NE(g_Trueque.objeto, "-") << t;
  EXPECT_EQ(g_Trueque.dueno, "ESPIA") << g_Trueque.objeto << "\n" << t;
  const size_t iFin = t.rfind("\n", t.size() - 2);
  EXPECT_EQ(t.substr(iFin == std::string::npos ? 0 : iFin + 1), "MODO 1\n") << "the screen closed, the ally's mode\n" << t;
  std::istringstream lineas(log.text);
  for (std::string l; std::getline(lineas, l);)
    if (l.find("ERR") != std::string::npos && l.find("DATA.PCK") == std::string::npos) ADD_FAILURE() << l;
}

// Two runs of the group demo give the same world, frame by frame, through the group's walk.
TEST_F(MuestraEnMarcha, TwoRunsOfTheGroupDemoGiveTheSameWorld) {
  std::vector<uint64_t> sumas[2];
  for (std::vector<uint64_t>& v : sumas) {
    g_Visto = TVisto{};
    test_support::LogCapture log;
    CorreDemoGrupo(dir);
    ASSERT_EQ(g_Visto.iResultado, 0);
    v = g_Grupo.sumas;
  }
  ASSERT_GT(sumas[0].size(), 290u);
  EXPECT_EQ(sumas[0], sumas[1]);
  EXPECT_NE(sumas[0][20], sumas[0][120]) << "the world moved";
}

// Only the child holds a bomb back: a remote bomb beside PRESO_CUARTEL goes off at its first tick,
// one beside NINO_CUARTEL disarms itself, and COMANDO may lay his bomb beside MISIONERO (who
// carries the follower mark) but not beside PRESO_CUARTEL.
TEST_F(MuestraEnMarcha, BesideThePrisonerABombGoesOffBesideTheChildItDisarmsAndTheCursorSparesTheMissionary) {
  g_BombasAliados = TBombasAliadosVistas{};
  g_BombasAliados.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_BombasAliados.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TBombasAliadosVistas& v = g_BombasAliados;
  EXPECT_TRUE(v.bCursorMisionero) << "the missionary does not keep the bomb off";
  EXPECT_FALSE(v.bCursorPreso) << "the prisoner does";
  EXPECT_TRUE(v.uBombaPreso & EXPLOSIVO_EXPLOTADO) << "it blew up beside the prisoner";
  EXPECT_EQ(v.uBombaNino & (EXPLOSIVO_EXPLOTADO | EXPLOSIVO_ACTIVADO), 0u) << "disarmed beside the child";
  EXPECT_FALSE(log.contains("ERR")) << log.text;
}

// The allies' room's child (see MiraNino) plays beside the missionary; the armed bomb placed
// beside it sends it fleeing, running, from inside its blast radius. Its saved record reads back
// to the same bytes mid-flight and the loaded world gives the same checksum. Traced per tick.
TEST_F(MuestraEnMarcha, TheChildPlaysBesideTheMissionaryAndFleesTheArmedBombPlacedBesideIt) {
  g_Nino = TNinoVisto{};
  g_Nino.bActivo = true;
  g_Nino.iTicks = 300;
  g_Nino.iTickBomba = 150;
  g_Nino.bCarga = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Nino.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  const TNinoVisto& v = g_Nino;
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "mundo" / "nino.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << v.traza;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(v.traza, esperado);
  std::vector<int32_t> estados;
  std::vector<int32_t> centros;
  std::istringstream lineas(v.traza);
  for (std::string linea; std::getline(lineas, linea);) {
    std::istringstream l(linea);
    std::string k;
    int32_t t = 0, e = 0, iCentro = 0;
    float x = 0, y = 0;
    l >> t >> k >> e >> x >> y >> k >> iCentro;
    estados.push_back(e);
    centros.push_back(iCentro);
  }
  ASSERT_EQ(estados.size(), 300u);
  using N = CComporNino;
  for (size_t t = 0; t < 150; ++t) {
    ASSERT_TRUE(estados[t] == N::ST_JUGANDO_PARADO || estados[t] == N::ST_JUGANDO_CORRIENDO_ALEAT_CERCA_DE_PUNTO_DE_JUEGO ||
                estados[t] == N::ST_JUGANDO_VUELTAS_ALREDEDOR_DE_PUNTO_DE_JUEGO)
        << "it plays before the bomb, tick " << t;
  }
  size_t iHuida = 150;
  while (iHuida < estados.size() && estados[iHuida] != N::ST_HUYENDO_DE_ZONA_PELIGROSA) ++iHuida;
  ASSERT_LT(iHuida, 156u) << "the explosive check runs every 5 ticks";
  EXPECT_TRUE(log.contains("INF: ESTO NO DEBE OCURRIR NUNCA: Hay un NI\xD1O dentro del radio de explosi\xF3n de una BOMBA"));
  EXPECT_FALSE(v.registroAntes.empty());
  EXPECT_TRUE(v.registroAntes == v.registroDespues) << "the child's record mid-flight reads back to the same bytes";
  EXPECT_TRUE(v.bSumaIgual);
  std::istringstream ls(log.text);
  for (std::string l; std::getline(ls, l);)
    if (l.find("ERR") != std::string::npos) ADD_FAILURE() << l;
}

// Two runs of 2,000 ticks with the child and the barracks' patrols give the same world each tick.
TEST_F(MuestraEnMarcha, TwoRunsOfTheChildGiveTheSameWorldEachTick) {
  std::vector<uint64_t> sumas[2];
  for (auto& s : sumas) {
    g_Nino = TNinoVisto{};
    g_Nino.bActivo = true;
    g_Nino.iTicks = 2000;
    g_Nino.iTickBomba = 150;
    EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
    g_Nino.bActivo = false;
    ASSERT_EQ(g_Visto.iResultado, 0);
    for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
    s = g_Nino.sumas;
  }
  ASSERT_EQ(sumas[0].size(), 2000u);
  EXPECT_EQ(sumas[0], sumas[1]);
}

// The crowd member under the player's orders through the user-order manager, against its committed
// trace (written again with VELTA_ESCRIBE_DORADOS=1): his walk ends in state 0 where the second
// order sent him (the running go-to takes it), he uses the radio at its codes stage and climbs
// the ladder onto the ledge. Nothing logs an error.
TEST_F(MuestraEnMarcha, TheCrowdMemberWalksUsesTheRadioAndClimbsTheLadderByOrder) {
  g_OrdenesAliado = TOrdenesAliadoVistas{};
  g_OrdenesAliado.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_OrdenesAliado.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  const TOrdenesAliadoVistas& v = g_OrdenesAliado;
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "mundo" / "ordenes_aliado_cuartel.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << v.traza;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(v.traza, esperado) << "the crowd member's orders";
  EXPECT_EQ(v.iPedidos, 4);
  EXPECT_TRUE(v.bSegundaTomada);
  EXPECT_EQ(v.iEstadoFinIda, ASGoTo::ST_NULO);
  EXPECT_NEAR(v.vFinIda.x, 7760.0f, 15.0f);
  EXPECT_NEAR(v.vFinIda.y, 200.0f, 15.0f);
  EXPECT_EQ(v.iEtapaRadio, 1);
  EXPECT_GE(v.iEstadoMaxRadio, ASUsarRadio::YENDO_A_USAR_RADIO);
  EXPECT_TRUE(v.bRadioUsada);
  EXPECT_EQ(v.iEstadoMaxEscala, ASUsarEscala::ESCALANDO);
  EXPECT_TRUE(v.bEnRepisa);
}

// The guard room: FUMADOR sees the packet of tobacco lying ahead of him, walks to it, looks at it,
// takes it and smokes, while DORMILON sleeps blind in the bed he starts in; a shot in the room
// wakes him: he gets out of the bed with his sight back on and sets out for where it sounded, and
// in the end lies down in his bed again. The trace is the fixture guardia_cuartel.txt.
TEST_F(MuestraEnMarcha, TheSmokerTakesThePacketAndTheSleeperWakesAtAShot) {
  g_Guardia = TGuardiaVista{};
  g_Guardia.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  g_Guardia.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  const TGuardiaVista& v = g_Guardia;
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "mundo" / "guardia_cuartel.txt";
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << v.traza;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(v.traza, esperado) << "the guard room's trace";
  EXPECT_EQ(v.subsTabaco, (std::vector<int32_t>{SSTI_ATT_YENDO_HASTA_TABACO, SSTI_ATT_MIRANDO_FIJO,
                                                SSTI_ATT_COGIENDO_TABACO, SSTI_ATT_FUMA_PITILLO}));
  EXPECT_TRUE(v.bTabacoEnMacuto);
  EXPECT_TRUE(v.bVueltaTrasTabaco) << "the smoker finished his cigarette";
  EXPECT_TRUE(v.bDormidoMientras);
  EXPECT_GE(v.iTickDespierta, 0) << "the shot woke the sleeper";
  EXPECT_LE(v.iTickDespierta, 5);
  EXPECT_TRUE(v.bFueraDeCama);
  EXPECT_GE(v.iSubMaxDormilon, SSTI_ADD_YENDO_ORIGEN_SONIDO);
  EXPECT_TRUE(v.bVistaDespierto) << "out of bed, sight on";
  EXPECT_TRUE(v.bDormidoAlFinal);
}

// A room's trace against its committed golden in tests/fixtures/mundo (written again with
// VELTA_ESCRIBE_DORADOS=1).
void ComparaTrazaSala(const std::string& traza, const char* szFichero) {
  const fs::path dorado = fs::path(VELTA_FIXTURE_DIR) / "mundo" / szFichero;
  if (std::getenv("VELTA_ESCRIBE_DORADOS")) std::ofstream(dorado) << traza;
  std::ifstream in(dorado);
  const std::string esperado{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(traza, esperado) << szFichero;
}

// Starts the sample with one room's case on; its failures and any error line fail the test.
template <typename TVista>
void ArrancaConSala(TVista& vista) {
  vista = TVista{};
  vista.bActivo = true;
  test_support::LogCapture log;
  EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
  vista.bActivo = false;
  ASSERT_EQ(g_Visto.iResultado, 0);
  for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
}

// The decoy room: the decoy lit at three places in turn draws ALEMAN_SENUELO each time; he turns
// to it, walks past it, stares, searches round it and goes back to his post, and at the third he
// kicks it to pieces. The trace is the fixture senuelos_cuartel.txt.
TEST_F(MuestraEnMarcha, TheDecoyIsSearchedTwiceAndKickedToPiecesTheThirdTime) {
  ArrancaConSala(g_Senuelos);
  const TSenuelosVista& v = g_Senuelos;
  ComparaTrazaSala(v.traza, "senuelos_cuartel.txt");
  const std::vector<int32_t> kBuscado = {SSTI_ASE_ENCARANDO, SSTI_ASE_YENDO_HASTA_SENUELO, SSTI_ASE_MIRANDO_FIJAMENTE,
                                         SSTI_ASE_BUSCANDO_SENUELO};
  std::vector<int32_t> kPateado = kBuscado;
  kPateado.push_back(SSTI_ASE_ROMPIENDO_SENUELO);
  ASSERT_EQ(v.rondas.size(), 3u);
  EXPECT_EQ(v.rondas[0], kBuscado);
  EXPECT_EQ(v.rondas[1], kBuscado);
  EXPECT_EQ(v.rondas[2], kPateado);
  EXPECT_EQ(v.veces, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(v.vueltas, (std::vector<bool>{true, true, true})) << "back at his post after each";
  EXPECT_FALSE(v.bRotoAntes);
  EXPECT_TRUE(v.bRoto) << "kicked to pieces";
}

// The dog room: BROSKO keeps by its kennel behind the wall at ALEMAN_PERRERA's back, unseen; called
// to its bowl ahead of him, it comes into his sight and he watches it while it stays there, then
// goes back to his post's state once it has gone behind the wall. The trace is the fixture
// perro_cuartel.txt.
TEST_F(MuestraEnMarcha, TheSoldierWatchesTheSquadsDogWhileItIsInHisSight) {
  ArrancaConSala(g_Perro);
  const TPerroVista& v = g_Perro;
  ComparaTrazaSala(v.traza, "perro_cuartel.txt");
  EXPECT_TRUE(v.bQuietoAntes) << "the dog behind him is not seen";
  EXPECT_GE(v.iTickVisto, 0) << "the dog called past him is watched";
  EXPECT_TRUE(v.bVistoMientras);
  EXPECT_GT(v.iTicksMirando, 0);
  ASSERT_GE(v.estadosPerro.size(), 2u);
  EXPECT_EQ(v.estadosPerro[0], ComporBrosko::YENDO_A_BICHO_QUE_ME_SILBO);
  EXPECT_EQ(v.estadosPerro[1], ComporBrosko::ESPERANDO_JUNTO_A_BICHO_QUE_ME_SILBO);
  EXPECT_TRUE(v.bVueltaAlPuesto) << "the dog gone behind the wall";
}

// The truck room: the truck left empty under fire draws ALEMAN_COCHERA; he walks to it, searches
// it, walks round it looking out from corners 0 and 2 for 40 ticks each and walking past corner 1,
// and goes back to his post. The trace is the fixture cochera_cuartel.txt.
TEST_F(MuestraEnMarcha, TheSoldierWalksRoundTheEmptyTruckLookingOutFromTwoCorners) {
  ArrancaConSala(g_Cochera);
  const TCocheraVista& v = g_Cochera;
  ComparaTrazaSala(v.traza, "cochera_cuartel.txt");
  EXPECT_TRUE(v.bQuietoAntes) << "an unmarked truck draws nobody";
  EXPECT_EQ(v.subs,
            (std::vector<int32_t>{SSTI_AHV_YENDO_HASTA_HAB, SSTI_AHV_EXAMINANDO, SSTI_AHV_MIRANDO_ALREDEDOR_HAB}));
  EXPECT_EQ(v.miradas, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(v.ticksMirada, (std::vector<int32_t>{40, 40}));
  EXPECT_EQ(v.pasadas, (std::vector<int32_t>{1}));
  EXPECT_TRUE(v.bVueltaAlPuesto);
}

// The courtyard: a second invader, made in the pen for the case, waits where he stands, asking
// again each tick for a free waiting place by the fence, while INVASOR cuts ALAMBRADA_CUARTEL;
// then he walks through the cut fence to INV_PATIO. The trace is the fixture patio_invasores.txt.
TEST_F(MuestraEnMarcha, ASecondInvaderWaitsWhileTheFenceIsCutThenWalksThroughItToTheCourtyard) {
  g_Invasores = TInvasoresVista{};
  std::string sLog;
  ArrancaPatio(MiraInvasores, &sLog);
  const TInvasoresVista& v = g_Invasores;
  ComparaTrazaSala(v.traza, "patio_invasores.txt");
  EXPECT_TRUE(v.bCortaInvasor);
  EXPECT_FALSE(v.bCortaSegundo) << "one cutter at a fence";
  EXPECT_TRUE(v.bRota);
  ASSERT_FALSE(v.subs.empty());
  EXPECT_EQ(v.subs.front(), SSTV_INV_ENGANCHANDO_A_ALAMBRADA) << "the fence taken, he waits by it";
  EXPECT_EQ(v.subs.back(), SSTV_INV_YENDO_A_PUNTO);
  EXPECT_TRUE(v.bEnCorralMientras) << "in the pen while the fence stood";
  EXPECT_TRUE(v.bCruza) << "through the cut fence";
  EXPECT_LT(v.fSegundoANodo, 4.0f) << "to INV_PATIO";
  EXPECT_NE(sLog.find("INF: INVASOR_2 ha fallado en invasion al ir a enganchar la alambrada ALAMBRADA_CUARTEL"),
            std::string::npos);
  EXPECT_EQ(sLog.find("INF: INVASOR ha fallado"), std::string::npos);
}

// The courtyard: PRISIONERO_PATIO, shown with his arrest blocked (he acts of his own will), is
// fired at by PATRULLA_PATIO; with him down the patrol holsters, regroups and takes up its route.
// The trace is the fixture patio_fuego.txt.
TEST_F(MuestraEnMarcha, ThePatrolFiresAtAPrisonerItMayNotArrestThenHolstersAndRegroups) {
  g_Fuego = TFuegoVista{};
  ArrancaPatio(MiraFuegoPatio);
  const TFuegoVista& v = g_Fuego;
  ComparaTrazaSala(v.traza, "patio_fuego.txt");
  const auto pos = [&](const char* sz) {
    return std::find(v.estados.begin(), v.estados.end(), sz) - v.estados.begin();
  };
  const long iDispara = pos("ConflictoDisparando"), iEnfunda = pos("ReagrupandoEnfundando");
  EXPECT_LT(size_t(iDispara), v.estados.size()) << "it fires";
  EXPECT_LT(iDispara, iEnfunda) << "then holsters";
  EXPECT_LT(size_t(iEnfunda), v.estados.size());
  EXPECT_EQ(size_t(pos("ConflictoDeteniendo")), v.estados.size()) << "no arrest";
  EXPECT_TRUE(v.bMuerto);
  EXPECT_EQ(v.estados.back().rfind("Patrullando", 0), 0u) << "back on its route";
}

// The courtyard: SENUELO_CUARTEL, moved onto the patrol's route, lit three times as the patrol
// marches past: it is searched twice and kicked to pieces the third time, and after each the
// patrol takes up its route. The trace is the fixture patio_senuelo.txt.
TEST_F(MuestraEnMarcha, ThePatrolSearchesADecoyOnItsRouteTwiceAndKicksItTheThirdTime) {
  g_SenueloPatio = TSenueloPatioVista{};
  ArrancaPatio(MiraSenueloPatio);
  const TSenueloPatioVista& v = g_SenueloPatio;
  ComparaTrazaSala(v.traza, "patio_senuelo.txt");
  const std::vector<std::string> kBuscado = {"AtendiendoSenueloYendo", "AtendiendoSenueloEmparrados",
                                             "AtendiendoSenueloBuscando", "AtendiendoSenueloPateando", "Reagrupando"};
  ASSERT_EQ(v.rondas.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_GT(v.rondas[i].size(), kBuscado.size());
    EXPECT_EQ(std::vector<std::string>(v.rondas[i].begin(), v.rondas[i].begin() + long(kBuscado.size())), kBuscado)
        << "walked to, stared at, searched, then the regrouping";
    EXPECT_EQ(v.rondas[i].back().rfind("Patrullando", 0), 0u);
  }
  EXPECT_EQ(v.patadas, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(v.veces, (std::vector<uint32_t>{1, 2, 3}));
  EXPECT_EQ(v.vueltas, (std::vector<bool>{true, true, true})) << "on its route again after each";
  EXPECT_FALSE(v.bRotoAntes);
  EXPECT_TRUE(v.bRoto) << "kicked to pieces";
}

// The guard room: SENUELO_CUARTEL, lit beside DORMILON's bed, wakes him; he goes to it and back to
// his bed; lit again at the same spot it leaves him asleep. The trace is the fixture
// guardia_senuelo.txt.
TEST_F(MuestraEnMarcha, TheSleeperWakesAtADecoyByHisBedOnlyTheFirstTimeItIsLitThere) {
  ArrancaConSala(g_SenueloDormilon);
  const TSenueloDormilonVista& v = g_SenueloDormilon;
  ComparaTrazaSala(v.traza, "guardia_senuelo.txt");
  EXPECT_GE(v.iTickDespierta, 0) << "the first lighting wakes him";
  EXPECT_LE(v.iTickDespierta, 5);
  EXPECT_TRUE(v.bAtendido) << "and he goes to the decoy";
  EXPECT_TRUE(v.bDeVueltaEnCama);
  EXPECT_TRUE(v.bDormidoSegunda) << "the second lighting at that spot leaves him asleep";
}

}  // namespace VELTA_UNICO
