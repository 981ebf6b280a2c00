// The world tick: the queued list changes first, then every service, unit, entity, particle,
// bullet and effect in one fixed order; and the passes around the drawing of a frame. The tick
// reads no clock (the profiler measures only while the developer turns it on, and its timing
// changes no result).
#include <cstdio>
#include <span>
#include <type_traits>
#include <vector>

#include "EngineGrafico/Efecto.h"
#include "EngineGrafico/EfectosEscena.h"
#include "EngineGrafico/Fondo3D.h"
#include "Juego/GestorVentanas/EfectoMundo.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/ListaDiferida.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/SeleccionVista.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/Testigo.h"
#include "Juego/Mundo/TrazaLaser.h"
#include "Juego/Mundo/TrazasHuesos.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Utils/Profiler.h"

namespace {

// The tick's profiler sections, made on first use and kept while the profiler's pool lasts.
enum ESeccion : int32_t {
  S_MUNDO, S_SACA_METE, S_ESCENARIOS, S_SONIDOS_LOGICOS, S_SONIDOS_FISICOS, S_RASTROS, S_CABLES, S_ZONAS,
  S_RUN_BICHOS, S_BICHOS, S_REACCION, S_ENTES, S_PARTICULAS, S_BALAS, S_EFECTOS, S_GRUPOS, S_INTENDENCIA,
  S_AMBIENTE, S_ZONAS_PUERTA, S_DETECTOR, S_EXPLOSIONES, S_MENSAJES, S_CHIVATO, S_DUMMY, S_HUELLAS,
  S_DETECTORES, S_INVASION, S_CHUMINADAS, S_TRAMOS, S_LASER, NUM_SECCIONES
};
// The kind picks the profiler calls for a section: HIJA is made with NewSection under a parent and
// timed with Begin and End, RAIZ is made with NewRoot and timed with Start and Stop. The two pairs
// must not be mixed on one section.
enum ETipoSeccion : uint8_t { HIJA, RAIZ };
struct TDefSeccion {
  const char* szNombre;
  ETipoSeccion eTipo;
};
// Indexed by ESeccion, so the rows must keep the order of the enumerators. A row put in the wrong
// place still compiles and merely times one step under another's name; a missing row leaves a null
// name at the end.
constexpr TDefSeccion kSecciones[NUM_SECCIONES] = {
    {"Mundo::Run()", HIJA},        {"Saca Mete Bichos Diferidos", RAIZ}, {"Gestor Escenarios", HIJA},
    {"Sonidos Logicos", HIJA},     {"Sonidos Fisicos", HIJA},            {"Rastros (Olfato)", HIJA},
    {"Ejecuta Cables", HIJA},      {"Revisa Zonas Con Bichos", HIJA},   {"RUN BICHOS", RAIZ},
    {"Bichos", HIJA},              {"Reaccion Alemanes", HIJA},          {"Entes", HIJA},
    {"Particulas", HIJA},          {"Balas", HIJA},                      {"Efectos", HIJA},
    {"GruposScript", HIJA},        {"Intendencia", HIJA},                {"SonidosAmbiente", HIJA},
    {"Zonas Puerta", HIJA},        {"Detector Colisiones", HIJA},        {"Actualiza Explosiones", HIJA},
    {"MEN. DIFERIDOS", RAIZ},      {"Chivato", HIJA},                    {"Dummy", HIJA},
    {"GestorHuellas", HIJA},       {"DetectoresExplosion", HIJA},        {"MapaInvasion", HIJA},
    {"Chuminadas", HIJA},          {"Recalcula Tramos Pared", HIJA},     {"TrazaLaser", HIJA},
};

// The cached section pointers, together with the generation and general section they were made
// under. abHecha is kept apart from the pointer so that a section the profiler could not give, and
// which stayed null, is not asked for again on each tick.
struct TSeccionesTick {
  uint32_t uGeneracion = ~0u;
  CSeccionPerfil* pGeneral = nullptr;
  CSeccionPerfil* apSeccion[NUM_SECCIONES] = {};
  bool abHecha[NUM_SECCIONES] = {};
};
TSeccionesTick g_Secciones;

// Gives the section of a step, making it at the first request. A child needs its parent first, so
// the function calls itself for S_MUNDO, and S_MUNDO hangs from the general section, which ends
// the recursion. The result can be null.
CSeccionPerfil* Seccion(ESeccion e) {
  TSeccionesTick& t = g_Secciones;
  // Pointers made under another generation or another general section belong to a pool that is
  // gone, so the whole cache is cleared before any of them is used.
  if (t.uGeneracion != g_Profiler.GetGeneracion() || t.pGeneral != g_Profiler.m_Juego.pGeneral) {
    t = TSeccionesTick{};
    t.uGeneracion = g_Profiler.GetGeneracion();
    t.pGeneral = g_Profiler.m_Juego.pGeneral;
  }
  if (!t.abHecha[e]) {
    t.abHecha[e] = true;
    if (kSecciones[e].eTipo == RAIZ) {
      t.apSeccion[e] = g_Profiler.NewRoot(kSecciones[e].szNombre, false);
    } else {
      CSeccionPerfil* pPadre = e == S_MUNDO ? t.pGeneral : Seccion(S_MUNDO);
      t.apSeccion[e] = g_Profiler.NewSection(pPadre, kSecciones[e].szNombre);
    }
    CSeccionPerfil* s = t.apSeccion[e];
    if (s && e == S_RUN_BICHOS) {
      s->m_fEscala = 2.0f;
      s->m_bBorraHijosAlReiniciar = true;
    }
    if (s && e == S_MENSAJES) {
      s->m_iMaxHijos = 10;
      s->m_bBorraHijosAlReiniciar = true;
    }
    // The profiler's own game record gets these four pointers as well, null included, so that a
    // rebuilt cache also replaces what the record held from before.
    if (e == S_MUNDO) g_Profiler.m_Juego.pMundo = s;
    if (e == S_RUN_BICHOS) g_Profiler.m_Juego.pRunBichos = s;
    if (e == S_BICHOS) g_Profiler.m_Juego.pBichos = s;
    if (e == S_MENSAJES) g_Profiler.m_Juego.pMensajes = s;
  }
  return t.apSeccion[e];
}

// Times one step.
class CPaso {
 public:
  // The constructor opens the section and the destructor closes it, so the braces around each step
  // in CMundo::Run are what bounds its time. Whether it is a root is remembered, because the
  // closing call has to match the opening one.
  explicit CPaso(ESeccion e) : m_pSeccion(Seccion(e)), m_bRaiz(kSecciones[e].eTipo == RAIZ) {
    if (m_bRaiz)
      g_Profiler.Start(m_pSeccion);
    else
      g_Profiler.Begin(m_pSeccion);
  }
  ~CPaso() {
    if (m_bRaiz)
      g_Profiler.Stop(m_pSeccion);
    else
      g_Profiler.End(m_pSeccion);
  }
  // A copy would close the same section a second time when it is destroyed.
  CPaso(const CPaso&) = delete;
  CPaso& operator=(const CPaso&) = delete;

 private:
  CSeccionPerfil* m_pSeccion;
  bool m_bRaiz;
};

// Runs fn on every element of a plain list, with the list held.
template <class T, class F>
void Recorre(CLista<T>& lista, F fn) {
  CIteradorLista<T> it;
  for (it.Comienza(lista); !it.AlFinal(); it.Siguiente()) fn(it.Actual());
  it.Termina();
}
// The same for a deferred list; a callback that takes a node gets each element's node instead, to
// look ahead along the list from there.
template <class T, class F>
void Recorre(CListaDiferida<T>& lista, F fn) {
  CIteradorContenedor<T> it;
  for (it.Comienza(lista); !it.AlFinal(); it.Siguiente()) {
    // Chosen at compile time by what the callback accepts: one that takes an IBicho* gets the
    // element, one that takes a const CNodoLista& gets the node. A callback with a generic auto
    // parameter would also match the node form.
    if constexpr (std::is_invocable_v<F&, const CNodoLista<T>&>)
      fn(*it.NodoActual());
    else
      fn(it.Actual());
  }
  it.Termina();
}

// The first lines of an object, asked for ahead of its use.
void AnticipaObjeto(const void* p, int iLineas) {
  // Steps of 64 bytes from the start of the object: 6 lines ask for offsets 0, 64, 128, 192, 256
  // and 320. A prefetch is a hint and does not fault, so running past the end of a smaller object
  // does no harm.
  for (int i = 0; i < iLineas; ++i) __builtin_prefetch(static_cast<const char*>(p) + 64 * i);
}

// The units' ticks in list order. A crowd's units and their parts lie all over the heap and a tick
// would wait on each of their lines: while one unit runs, the next one's parts are asked for (it
// reads them from its own lines, asked for a step earlier) and the lines of the one after it.
void RunBichos(CListaDiferida<IBicho*>& lista) {
  // With units A, B and C in the list, the pass for A asks for the first 384 bytes of C, calls
  // Anticipa on B, whose own lines were asked for one pass earlier, and then runs A. At the last
  // unit there is no next node and it just runs. The look-ahead changes no state that the ticks
  // depend on, so the order of the ticks remains that of the list.
  Recorre(lista, [&lista](const CNodoLista<IBicho*>& nodo) {
    if (const auto* n1 = lista.m_Lista.Siguiente(&nodo)) {
      if (const auto* n2 = lista.m_Lista.Siguiente(n1); n2 && n2->m_Elemento) AnticipaObjeto(n2->m_Elemento, 6);
      if (const IBicho* b1 = n1->m_Elemento) b1->Anticipa();
    }
    nodo.m_Elemento->Run();
  });
}

// Runs fn on every element and deletes (unlinking its node) each one `terminado` then reports.
template <class T, class F, class G>
void RecorreYBorra(CLista<T*>& lista, F fn, G terminado) {
  // The test for the end comes after fn, so an element that finishes in this tick has still had
  // its full update. The loop has no step of its own: BorraActual already leaves the iterator on
  // the following element, and a Siguiente after it would skip one.
  CIteradorLista<T*> it;
  for (it.Comienza(lista); !it.AlFinal();) {
    T* p = it.Actual();
    fn(p);
    if (terminado(p)) {
      delete p;
      it.BorraActual();
    } else {
      it.Siguiente();
    }
  }
  it.Termina();
}

// Indexed by the command number that GetBichoComando takes. Numbers start at 1, which is why entry
// 0 is null and TrazaRolling begins its loop at 1.
constexpr const char* kNombresComando[9] = {
    nullptr,
    "IdAliado::ID_COMANDO",
    "IdAliado::ID_FRANCOTIRADOR",
    "IdAliado::ID_CONDUCTOR",
    "IdAliado::ID_ARTIFICIERO",
    "IdAliado::ID_ESPIA",
    "IdAliado::ID_LANCHERO",
    "IdAliado::ID_TAMSIRA",
    "IdAliado::ID_RATERO",
};

}  // namespace

// The order of the steps is part of the game's result, since each one reads what the earlier ones
// left: the visibility tables are filled before the units run, the bullets are tested after the
// units have moved, and the deferred messages go out after both. Most services are optional and a
// null one is skipped. Moving a step changes what the others see in the same tick.
void CMundo::Run() {
  Seccion(S_MUNDO);
  g_Profiler.Begin(Seccion(S_MUNDO));
  {
    CPaso p(S_SACA_METE);
    // Pending removals and queued list changes are settled here, before any step walks the lists.
    // What a unit queues during its own tick therefore waits for the next call.
    BorraBichosPendientes();
    BorraEntesPendientes();
    AplicaListasDiferidas();
  }
  if (g_ServiciosMundo.fnAvanzaRelojesAnimacion) g_ServiciosMundo.fnAvanzaRelojesAnimacion();
  if (m_pGestorZonasAlarma) m_pGestorZonasAlarma->Run();
  if (m_pLanzadorGranadas) m_pLanzadorGranadas->Run();
  {
    CPaso p(S_ESCENARIOS);
    if (m_pGestorEscenarios) m_pGestorEscenarios->Run();
  }
  {
    CPaso p(S_SONIDOS_LOGICOS);
    if (m_pSonidosLogicos) m_pSonidosLogicos->Run();
  }
  {
    CPaso p(S_SONIDOS_FISICOS);
    m_GestorSonidosFisicos.Run();
  }
  {
    CPaso p(S_RASTROS);
    m_Rastros.Run();
  }
  {
    CPaso p(S_CABLES);
    Recorre(m_lCables, [](ICable* c) { c->Run(); });
  }
  {
    CPaso p(S_ZONAS);
    RevisaZonasConBichos();
  }
  {
    // This root is started and stopped by hand because it has to end before the second phase of
    // the sharing service, which runs in the same block but is not counted in it.
    CSeccionPerfil* pRunBichos = Seccion(S_RUN_BICHOS);
    g_Profiler.Start(pRunBichos);
    Recorre(m_lFocos, [](FocoLogico* f) { f->VaciaListas(); });
    if (g_ServiciosReparto.fnFaseUno) g_ServiciosReparto.fnFaseUno();
    // The table of visible units of each map is rebuilt on each tick in a fixed order: empty all
    // tables, note down every visible unit, place the noted ones together, then insert the active
    // dummies one by one. All of it must be done before RunBichos, or the units would look things
    // up in last tick's positions.
    if (m_pMapasSectores)
      for (uint32_t i = 0; i < m_pMapasSectores->m_nMapas; ++i) m_pMapasSectores->m_pMapas[i].m_HashBichosVisibles.Limpia();
    Recorre(m_lBichosVisi, [](IBicho* b) {
      // A unit without a sector, or whose sector has no map, has no table to go to and is left out
      // for this tick.
      if (b->m_Pos.pSector && b->m_Pos.pSector->m_pMapa) b->m_Pos.pSector->m_pMapa->m_HashBichosVisibles.ApuntaBicho(b);
    });
    if (m_pMapasSectores)
      for (uint32_t i = 0; i < m_pMapasSectores->m_nMapas; ++i)
        m_pMapasSectores->m_pMapas[i].m_HashBichosVisibles.ColocaApuntados();
    Recorre(m_lDummiesActivos, [](CDummy* d) {
      if (d->m_Pos.pSector && d->m_Pos.pSector->m_pMapa)
        d->m_Pos.pSector->m_pMapa->m_HashBichosVisibles.InsertaDummy(d, d->m_Pos.vPos.x, d->m_Pos.vPos.y);
    });
    {
      CPaso p(S_BICHOS);
      RunBichos(m_lBichosEjec);
    }
    g_Profiler.Stop(pRunBichos);
    if (g_ServiciosReparto.fnFaseDos) g_ServiciosReparto.fnFaseDos();
  }
  {
    CPaso p(S_REACCION);
    if (m_pGestorReacciones) m_pGestorReacciones->Run();
  }
  {
    CPaso p(S_ENTES);
    Recorre(m_lEntes, [](Ente* e) {
      if (e->EstaActivo()) e->Run();
    });
  }
  {
    CPaso p(S_PARTICULAS);
    // An effect is dropped in the tick in which its update leaves it with no emitters; scene
    // effects go the same way when their count reaches 0.
    RecorreYBorra(m_lParticulas, [](GEEfecto* e) { e->Actualiza(); }, [](GEEfecto* e) { return e->GetNumEmisores() == 0; });
    RecorreYBorra(m_lEfectosEscena, [](GEEfectoEscena* e) { e->Actualiza(); },
                  [](GEEfectoEscena* e) { return e->GetCuenta() == 0; });
  }
  {
    CPaso p(S_BALAS);
    RunBalas();
  }
  {
    CPaso p(S_EFECTOS);
    RecorreYBorra(m_lEfectos, [](CEfectoMundo* e) { e->Run(); }, [](CEfectoMundo* e) { return e->m_bTerminado != 0; });
  }
  {
    CPaso p(S_GRUPOS);
    if (m_pGruposScript) m_pGruposScript->Run();
  }
  {
    CPaso p(S_INTENDENCIA);
    if (m_pIntendencia) m_pIntendencia->Run();
  }
  {
    CPaso p(S_AMBIENTE);
    if (m_pSonidosAmbiente) m_pSonidosAmbiente->Run();
  }
  {
    CPaso p(S_ZONAS_PUERTA);
    ActualizaZonasPuerta();
  }
  {
    CPaso p(S_DETECTOR);
    if (m_pDetectorColisiones) m_pDetectorColisiones->Run();
  }
  {
    CPaso p(S_EXPLOSIONES);
    ActualizaExplosiones();
  }
  {
    CPaso p(S_MENSAJES);
    m_MensajesDiferidos.Run(g_ServiciosMundo.fnNombreMensaje, Seccion(S_MENSAJES));
  }
  if (m_pVistaMostrada) {
    CPaso p(S_CHIVATO);
    if (m_pTestigo) {
      m_pTestigo->Run();
      // The unit chosen by the witness goes to the selector first, and the selector's unit goes to
      // the shown sight a few lines below, so a new choice shows in the same tick.
      if (IBicho* pTestigo = m_pTestigo->GetElegido(); pTestigo && m_pSeleccionVista) m_pSeleccionVista->Fija(pTestigo, 1);
    }
    // With no callback set, or when it refuses, the shown sight is neither given a unit nor
    // updated, though the selector may have changed just before.
    if (g_ServiciosMundo.fnPermiteVistasAlemanes && g_ServiciosMundo.fnPermiteVistasAlemanes()) {
      m_pVistaMostrada->SetBicho(m_pSeleccionVista ? m_pSeleccionVista->GetBicho() : nullptr);
      m_pVistaMostrada->Actualiza();
    }
  }
  {
    CPaso p(S_DUMMY);
    Recorre(m_lDummiesActivos, [](CDummy* d) { d->Run(); });
  }
  {
    CPaso p(S_HUELLAS);
    for (int32_t i = 0, n = GetNumEscenarios(); i < n; ++i) {
      GEFondo3D* pFondo = m_pGestorEscenarios->GetFondo(i);
      if (pFondo && pFondo->m_Huellas.EstaInicializado()) pFondo->m_Huellas.Actualiza(1);
    }
  }
  {
    CPaso p(S_DETECTORES);
    Recorre(m_lDetectoresExplosion, [](IDetectorExplosion* d) { d->Run(); });
  }
  {
    CPaso p(S_INVASION);
    if (m_pMapaInvasion) m_pMapaInvasion->Run();
  }
  {
    CPaso p(S_CHUMINADAS);
    ActualizaChuminadas();
  }
  {
    CPaso p(S_TRAMOS);
    if (m_pTramosPared) m_pTramosPared->Recalcula(m_lBichosEsqu.m_Lista, m_lChocablesFijos);
  }
  {
    CPaso p(S_LASER);
    // The pointer serves as a switch here: DibujaRayosVista does not use the object. It comes
    // after the units and dummies have run, so the rays join the positions of this tick. While the
    // pointer is null this step neither draws new rays nor removes the old ones.
    if (m_pTrazaLaser) DibujaRayosVista();
  }
  g_Profiler.End(Seccion(S_MUNDO));
  // Called after the section is closed, so writing the trace does not count as world time.
  TrazaRolling();
}

// Tests each bullet that is due against the units, runs it and deletes it if it has ended. The
// impact test comes before the bullet's Run, so it uses the position the bullet had at the start
// of this step.
void CMundo::RunBalas() {
  // The collision list is stable through the tick (its changes wait for the next one), so one
  // array of it serves every bullet's test, read without chasing list nodes.
  std::vector<IBicho*> vChoc;
  bool bTomada = false;
  CIteradorLista<CBala*> it;
  for (it.Comienza(m_lBalas); !it.AlFinal();) {
    CBala* pBala = it.Actual();
    // The counter must be exactly 1, so a bullet is not tested while it still reads 0, nor once it
    // has gone past 1.
    if (pBala->m_bTestImpacto && pBala->m_iTicksDesdeLanzamiento == 1 && !pBala->m_bHaImpactado) {
      // The array is filled by the first bullet that needs it, and a tick with no such bullet does
      // not walk the list at all. The flag, rather than an empty array, marks it as done, so an
      // empty list is not walked again for each bullet.
      if (!bTomada) {
        vChoc.reserve(size_t(m_lBichosChoc.m_Lista.Num()));
        Recorre(m_lBichosChoc, [&](IBicho* b) { vChoc.push_back(b); });
        bTomada = true;
      }
      ImpactaBichosConBala(pBala, vChoc);
    }
    pBala->Run();
    if (pBala->m_bTerminada) {
      delete pBala;
      it.BorraActual();
    } else {
      it.Siguiente();
    }
  }
  it.Termina();
}

// Looks for units in list order and stops at the first that takes the hit, so where several
// overlap the bullet the list decides, not the distance. A bullet with no sector or no map hits
// nothing.
void CMundo::ImpactaBichosConBala(CBala* pBala, std::span<IBicho* const> vChoc) {
  const CMapaSectores* pMapaBala = pBala->m_pSector ? pBala->m_pSector->m_pMapa : nullptr;
  if (!pMapaBala) return;
  const float fTope = pBala->GetAltura() + pBala->m_vPos.z;
  const float fRadio = pBala->GetRadio();
  // Every test is pure, so the cheap geometric ones go first: most units are far from the bullet.
  for (IBicho* pBicho : vChoc) {
    const CVolumenColision* pVolumen = pBicho->m_pVolColision;
    if (!pVolumen) continue;
    if (!CirculoTocaVolumen(pBala->m_vPos, fRadio, *pVolumen, pBicho->m_Pos.vPos, pBicho->m_aAngulo)) continue;
    // The vertical spans must meet, and touching ends count. A bullet at z 10 with height 5 covers
    // 10 to 15; a unit at z 12 with height 20 covers 12 to 32 and passes, while one at z 16 is
    // above the top and is skipped.
    if (pBicho->m_Pos.vPos.z > fTope || pBicho->m_Pos.vPos.z + pVolumen->m_fAltura < pBala->m_vPos.z) continue;
    if (!pBicho->m_Pos.pSector || pBicho->m_Pos.pSector->m_pMapa != pMapaBala || !pBala->PuedeImpactarA(pBicho)) continue;
    pBala->Impacta(pBicho);
    // If Impacta leaves the flag unset, the search goes on with the next unit.
    if (pBala->m_bHaImpactado) return;  // one unit at most
  }
}

// Writes one line with the position of each command unit present. Both callbacks are tested for
// null before the switch is called, so the order of the conditions matters.
void CMundo::TrazaRolling() {
  if (!g_ServiciosMundo.fnTrazaRollingActiva || !g_ServiciosMundo.fnEscribeTrazaRolling ||
      !g_ServiciosMundo.fnTrazaRollingActiva())
    return;
  for (int32_t i = 1; i <= 8; ++i) {
    IBicho* pBicho = GetBichoComando(i);
    if (!pBicho) continue;
    char szLinea[5000];
    std::snprintf(szLinea, sizeof szLinea, "%25s %5.2f %5.2f %5.2f\r\n", kNombresComando[i],
                  static_cast<double>(pBicho->m_Pos.vPos.x), static_cast<double>(pBicho->m_Pos.vPos.y),
                  static_cast<double>(pBicho->m_Pos.vPos.z));
    g_ServiciosMundo.fnEscribeTrazaRolling(szLinea);
  }
}

// The bone traces are emptied first, so that anything the preparation below records belongs to
// this frame. This pass walks m_lBichos, not the shorter way of the units that ran.
void CMundo::PreDibujo() {
  VaciaTrazasHuesos();
  Recorre(m_lBichos, [](IBicho* b) { b->PreparaPintado(); });
  Recorre(m_lDummiesActivos, [](CDummy* d) { d->PreDibujo(); });
  if (m_pGestorEscenarios) m_pGestorEscenarios->PreDibujado();
}

void CMundo::PostDibujo() {
  if (m_pGestorEscenarios) m_pGestorEscenarios->PostDibujado();
}

void CMundo::SetRefrescoFondos(uint8_t bRefresco) {
  if (m_pGestorEscenarios) m_pGestorEscenarios->SetRefrescoFondos(bRefresco);
}
