/*
 * Draws the global overlays over the whole frame and keeps the shared record of what the cursor
 * points at. The record is overwritten by each copied pick or reset, and is read by the cursor
 * panel and, through its accessor, by the facade traces. Its pointers own nothing, so the panel
 * checks them against the world before using them. The text builders only return bounded strings,
 * and the dispatcher does the printing. Registration puts one shared function in the global table
 * for eleven indices, and that function hands the index to the dispatcher.
 */
#include "Desarrollo/TrazasGlobales.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "AppWindow/ControlJoy.h"
#include "Base/EstadisticasMemoria.h"
#include "Desarrollo/PasoTraza.h"
#include "Desarrollo/Trazas.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/DibujoPerfil.h"
#include "EngineGrafico/TexturaDepuracion.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/MapeadorInput.h"
#include "GestionAplicacion/TrazaDispositivosInput.h"
#include "Juego/Dificultad.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/TiposVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/ElementoChocable.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/Profiler.h"

namespace trazas_globales {

// Each of the panel's texts holds at most this many characters.
constexpr size_t kTamTextoPanel = 256;

// One record for all viewers, so it describes only the last pick copied into it.
PickCursorTrazas g_Pick;

// A row prints its text when bit uBit of the sector's flags is set. Bit 0 has no row, because
// TextosSector prints a word for both of its states.
struct TFlagSector {
  const char* szTexto;
  uint32_t uBit;
};
// In the panel's order.
constexpr TFlagSector kFlagsSector[] = {{" SECTOR-VALLA.", 13},
                                        {" HASTA TECHO.", 16},
                                        {" SECTOR-PUERTA-INTERIOR", 24},
                                        {" VALLA-OCLUSORA.", 14},
                                        {" OCLUSOR.", 1},
                                        {" SOLO_AGACH.", 5},
                                        // Explosions are not permitted across it: the same bit
                                        // as " OCLUSOR EXPLO." below.
                                        {" NO_PERM_EXPL.", 6},
                                        {" NO_DIBU_VISTA.", 4},
                                        {" DOBLE.", 3},
                                        {" CUBIERTO.", 20},
                                        {" ESCALERA.", 9},
                                        {" DEJAN_HUELLAS.", 10},
                                        {" FUERA DE MUNDO.", 21},
                                        {" OCLUSOR EXPLO.", 6},
                                        {" ALAMBRADA.", 11},
                                        {" AUTOTRANSFER.", 23},
                                        {" RALENTIZA.", 7},
                                        {" HAY BICHOS ESQUIV.", 22},
                                        {" SOLO CANIJOS.", 12},
                                        {" ENTERRABLE.", 8},
                                        {" SOMBRA.", 15},
                                        {" FUERA_MAPA.", 17}};
// Indexed by the sector's type. TextosSector compares the type with 5, the length of this table,
// so a new name needs that limit raised too.
constexpr const char* kTiposSector[] = {" TIERRA", " NIEVE", " AGUA", " ORILLA", " SUBMARINO"};

struct TFlagLado {
  const char* szTexto;
  uint32_t uBit;
};
// These texts end in a space, whereas the sector's begin with one, since they follow each other
// directly on the panel's side line.
constexpr TFlagLado kFlagsLado[] = {
    {"ENCARAMABLE ", 18}, {"ESCALABLE ", 0}, {"BAJADA ", 17}, {"SOLIDA ", 19}, {"GOLPEABLE ", 20}};

// Appends within the bounded buffer: what does not fit is cut.
void Anade(std::string& s, const char* szFormato, ...) __attribute__((format(printf, 2, 3)));
void Anade(std::string& s, const char* szFormato, ...) {
  // Besides saving work, this keeps the unsigned subtraction below from wrapping when the text is
  // already full.
  if (s.size() >= kTamTextoPanel - 1) return;
  char buf[kTamTextoPanel];
  va_list args;
  va_start(args, szFormato);
  std::vsnprintf(buf, sizeof buf, szFormato, args);
  va_end(args);
  // Cuts the total to 255 characters: with 250 in s and 20 to add, only 5 are appended.
  s.append(buf, std::min(std::strlen(buf), kTamTextoPanel - 1 - s.size()));
}

// What the record points at, only while the world still holds it.
template <class T>
bool Listado(const CLista<T>& lista, T p) {
  // Null is refused first, and the pointer itself is what gets looked up, so a caller can ask
  // before reading the object.
  return p && lista.Busca(p) != nullptr;
}
// Without a world the answer is null, as for an object no longer listed, and the panel then prints
// NULL for it.
IBicho* BichoVivo(IBicho* p) { return g_pMundo && Listado(g_pMundo->m_lBichos.m_Lista, p) ? p : nullptr; }
CDummy* DummyVivo(CDummy* p) { return g_pMundo && Listado(g_pMundo->m_lDummies.m_Lista, p) ? p : nullptr; }
IObjetoMundo* AreaViva(IObjetoMundo* p) { return g_pMundo && Listado(g_pMundo->m_lObjetosMundo, p) ? p : nullptr; }
// A sector (and a side) of one of the world's maps.
bool SectorDelMundo(const CSector* s) {
  if (!s || !g_pMundo) return false;
  // Scenario indices are tried from 0 until one has no map, so the maps must be numbered without
  // gaps.
  for (int32_t i = 0; const CMapaSectores* m = g_pMundo->GetMapaSectores(i); ++i)
    if (s->m_pMapa == m) return true;
  return false;
}

// Lists the tokens of the units among the sector's obstacles, each followed by a space. Obstacles
// without a unit are skipped, and a sector without a list gives an empty text.
std::string TextoEsquivables(const CSector& s) {
  std::string t;
  if (!s.m_pChocables) return t;
  CadaElemento(*s.m_pChocables, [&](CElementoChocable* e) {
    if (e && e->GetBicho()) Anade(t, "%s ", e->GetBicho()->m_szToken);
  });
  return t;
}

// The two grids of a map can have different cells, so each is asked separately for the column and
// row of the same point.
void Celda(const CRejilla& r, const TVector3& v, int32_t& c, int32_t& f) {
  const CRejilla::TPosCelda p = r.CeldaDePunto(v.x, v.y);
  c = p.iColumna, f = p.iFila;
}

void CajaMapa(GEContextoGrafico& ctx) {
  GVentanasVisor* g = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  VentanaVisorMundo* v = g ? g->GetVisorActivo() : nullptr;
  // m stays null when there is no active viewer, so the test of m below also covers the later uses
  // of v.
  const CMapaSectores* m = v && g_pMundo ? g_pMundo->GetMapaSectores(v->GetEscenario()) : nullptr;
  const TProyeccionTraza proy = v ? TProyeccionTraza(*v) : TProyeccionTraza(nullptr, {0, 0, 1});
  // A minimum above the maximum means that the map has no extent to draw.
  if (!m || !proy.Valida() || m->m_fXMin > m->m_fXMax) return;
  const float x[2] = {m->m_fXMin, m->m_fXMax}, y[2] = {m->m_fYMin, m->m_fYMax}, z[2] = {m->m_fZMin, m->m_fZMax};
  const uint16_t uColor = ColorTraza(ctx, 100, 200, 70);
  // The viewer's pixels are the frame's shifted by the viewer's corner.
  GEContextoGrafico sub;
  sub.InitSubContexto(ctx, v->GetRectDibujo());
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      // i and j pick the two fixed coordinates and each line runs along the third axis: four turns
      // of three lines make the twelve edges of the box.
      proy.Linea(sub, {x[0], y[i], z[j]}, {x[1], y[i], z[j]}, uColor);
      proy.Linea(sub, {x[i], y[0], z[j]}, {x[i], y[1], z[j]}, uColor);
      proy.Linea(sub, {x[i], y[j], z[0]}, {x[i], y[j], z[1]}, uColor);
    }
}

void TrazaFps(GEContextoGrafico& ctx) {
  const GestorAplicacion* g = g_pGestorAplicacion;
  if (!g) return;
  int32_t w = 0, h = 0;
  TamPantallaTrazas(w, h);
  const uint16_t uVerde = ColorTraza(ctx, 0, 255, 0);
  const float fFps = g->Ritmo().GetFramesPorSegundo();
  // The milliseconds are 1000 divided by the rate, 40 ms at 25 frames. A rate of 0 prints 0
  // instead of dividing by it.
  GEContextoGrafico::Printf(&ctx, 10, h - 20, uVerde, 0, "FPS: %3.2f ( %3.2f ms) Vuelta: %ld", double(fFps),
                            fFps > 0 ? 1000.0 / double(fFps) : 0.0, long(g_pJuego ? g_pJuego->GetTicks() : 0));
  GEContextoGrafico::Printf(&ctx, 10, h - 35, uVerde, 0, "Version: %s", GestorAplicacion::TextoVersion());
  // The line about skipped draws makes sense only while the rhythm control is active.
  if (!g->Ritmo().Activo()) return;
  const float fIntervalo = g->Ritmo().GetIntervaloSalto();
  // One draw in every fIntervalo is skipped: an interval of 5 leaves 25 - 25 / 5 = 20 draws. An
  // interval of 0 stands for no skipping and prints 25.
  GEContextoGrafico::Printf(&ctx, 10, h - 50, uVerde, 0,
                            "     De 25 Run`s Se Pintan %5.3f Draw`s cada %5.3f se salta uno",
                            fIntervalo > 0 ? 25.0 - 25.0 / double(fIntervalo) : 25.0, double(fIntervalo));
}

void TrazaTexturaRejilla(GEContextoGrafico& ctx) {
  if (!g_pGestorAplicacion) return;
  int32_t w = 0, h = 0;
  TamPantallaTrazas(w, h);
  // Placed from the right and bottom edges, so it keeps its corner in any video mode.
  GEContextoGrafico::Printf(&ctx, w - 200, h - 20, ColorTraza(ctx, 92, 128, 160), 0, "Bloque Rejilla: %d Texels",
                            GetTamCuadroDepuracion());
}

void TrazaMemoria(GEContextoGrafico& ctx) {
  TEstadisticasMemoria e;
  // All the figures are taken in one call before anything is printed, so they belong to the same
  // moment. Dividing by 1024.0 keeps the fraction of a Kb.
  GetEstadisticasMemoria(&e);
  const uint16_t uRojo = ColorTraza(ctx, 255, 0, 0);
  GEContextoGrafico::Printf(
      &ctx, 10, 80, uRojo, 0,
      "\t090Total de News \t990%ld\n\t090Total de Deletes \t990%ld\n\t090Punteros sin liberar \t990%ld\n\t090Maximo "
      "punteros pedidos a la vez \t990%ld\n\t090Memoria pedida actualmente \t990%5.3f Kb\n\t090Memoria maxima pedida "
      "\t990%5.3f Kb \n\n\n\t090Bloques Libres \t990%d\n\t090Bloques Liberados \t990%d\n",
      long(e.lNews), long(e.lDeletes), long(e.lPunterosSinLiberar), long(e.lMaxPunteros), e.uBytesActuales / 1024.0,
      e.uBytesMaximos / 1024.0, e.iBloquesLibres, e.iBloquesLiberados);
  GEContextoGrafico::Printf(&ctx, 10, 65, uRojo, 0, "\t090Timer \t990%f %f\n", double(GetTiempoTimer()),
                            double(GetTiempoTimer2()));
}

void TrazaTiempos(GEContextoGrafico& ctx) {
  if (!g_Profiler.EstaInicializado()) return;
  // Sorting the unit section's children changes the order inside the profiler itself, so it has to
  // come before the drawing.
  if (CSeccionPerfil* p = g_Profiler.m_Juego.pRunBichos) g_Profiler.OrdenaHijos(p);
  // Set again on each pass, so any other scale given to the first root lasts only until this trace
  // is drawn.
  if (!g_Profiler.Raices().empty() && g_Profiler.Raices().front()) g_Profiler.Raices().front()->m_fEscala = 2.0f;
  DibujaProfiler(g_Profiler, &ctx);
}

// The physical-sound manager's state: its switches and counts, each looped sound, and with bit 0
// the streams, with bit 1 the preloaded codes.
void TrazaSonidosFisicos(GEContextoGrafico& ctx, uint32_t uFlags) {
  if (!g_pMundo) return;
  const GestorSonidosFisicos& g = g_pMundo->m_GestorSonidosFisicos;
  const uint16_t uColor = ColorTraza(ctx, 255, 255, 255);
  // On the right half, clear of the profiler's bars and the cursor panel.
  constexpr int32_t x = 330;
  // y advances inside the calls, so each Printf already uses the new row: the heading is at 40,
  // the counts at 56 and the first looped sound at 72.
  int32_t y = 40;
  // Two calls: a newline inside a text goes back to the context's left edge.
  GEContextoGrafico::Printf(&ctx, x, y, uColor, 0, "\t090Sonidos Fisicos: \t990%s%s",
                            g.Iniciado() ? "INICIADO" : "NO INICIADO", g.Pausado() ? " PAUSADO" : "");
  GEContextoGrafico::Printf(&ctx, x, y += 16, uColor, 0,
                            "\t090Buclados \t990%d\t090 Streams \t990%d\t090 Precargados \t990%d",
                            int(g.Continuos().size()), int(g.Wavs().size()), int(g.Precargados().size()));
  // Unpacks a 32-bit code into four characters, highest byte first, and ends the string:
  // 0x41424344 becomes ABCD. The array reference makes the compiler insist on room for exactly
  // five.
  auto codigo = [](uint32_t k, char(&sz)[5]) {
    for (int i = 0; i < 4; ++i) sz[i] = char(k >> (24 - 8 * i));
    sz[4] = 0;
  };
  for (const auto& c : g.Continuos()) {
    // Empty slots print no row but are still included in the count above, so the two can differ.
    if (!c) continue;
    char sz[5];
    codigo(c->m_uFli, sz);
    GEContextoGrafico::Printf(&ctx, x + 10, y += 16, uColor, 0, "%s Vol %4.2f Esc %d Cat %d Puntos %d", sz,
                              double(c->m_fVolumen), c->m_iEscenario, c->m_iCategoria, c->m_nPuntos);
  }
  if (uFlags & 1u)
    for (const auto& w : g.Wavs())
      if (w)
        GEContextoGrafico::Printf(&ctx, x + 10, y += 16, uColor, 0, "Stream %d %s Vol %4.2f Pos %u", w->m_iStream,
                                  w->m_szNombre.c_str(), double(w->m_fVolumen), w->m_uPosicion);
  // Continues from the row where the streams ended; with both bits set the codes follow them
  // instead of covering them.
  if (uFlags & 2u)
    for (uint32_t k : g.Precargados()) {
      char sz[5];
      codigo(k, sz);
      GEContextoGrafico::Printf(&ctx, x + 10, y += 16, uColor, 0, "Precargado %s", sz);
    }
}

// The data word is ignored: what to draw depends on the index, and any options come from the
// index's flag word.
void Fila(int32_t, GEContextoGrafico& ctx, int32_t iIndice) { DibujaTrazaGlobalFamilia(iIndice, ctx); }

}  // namespace trazas_globales

PickCursorTrazas& GetPickCursorTrazas() { return trazas_globales::g_Pick; }

// Every field used by the panel is replaced, null pointers included, so nothing from the previous
// pick remains beside the new one.
void CopiaPickTrazas(const TInfoPickVisor& pick) {
  using namespace trazas_globales;
  g_Pick.fMapaX = pick.fCamaraX, g_Pick.fMapaY = pick.fCamaraY;
  g_Pick.vMundo = pick.vMundo;
  g_Pick.pSector = pick.pSector;
  g_Pick.pBicho = pick.pBicho;
  g_Pick.pArea = pick.pObjeto;
  g_Pick.pDummy = pick.pDummy;
  // static_cast makes no check at run time, so a pick must carry a real CLadoSector or null here.
  g_Pick.pLado = static_cast<CLadoSector*>(pick.pLado);
}

void LimpiaPickTrazas() { trazas_globales::g_Pick = PickCursorTrazas{}; }

TTextosSector TextosSector(const CSector& s) {
  using namespace trazas_globales;
  TTextosSector t;
  Anade(t.sNumero, "%d", int(s.m_nIndice));
  Anade(t.sTiene, " TIENE...%s%s", s.m_pTransfer ? " TRANSFER" : "", s.m_pEscala ? " ESCALA" : "");
  // Bit 0 is reported in both states, the other bits only when set. Flags 0x41 with type 0 give "
  // TRANSIT. NO_PERM_EXPL. OCLUSOR EXPLO. TIERRA", as bit 6 has two rows in the table.
  Anade(t.sFlags, "%s", (s.m_uFlags & 1u) ? " TRANSIT." : " NO_TRANSIT.");
  for (const TFlagSector& f : kFlagsSector)
    if ((s.m_uFlags >> f.uBit) & 1u) Anade(t.sFlags, "%s", f.szTexto);
  // The range test must come before the table is indexed. The type goes last, so it is the first
  // thing lost if the text reaches its limit.
  Anade(t.sFlags, "%s", s.m_uTipo < 5 ? kTiposSector[s.m_uTipo] : " DESCONOCIDO (actualizar TRAZAS.CPP)");
  return t;
}

std::string TextoLado(const CLadoSector& l) {
  using namespace trazas_globales;
  std::string t;
  // -1 marks a side without a sector, which keeps the arrow text readable without touching a null
  // pointer.
  const int iSector = l.m_pSector ? int(l.m_pSector->m_nIndice) : -1;
  if (l.m_pVecino)
    Anade(t, " %i->%i (G:%i) ", iSector, int(l.m_pVecino->m_nIndice), int(l.m_nGrupo));
  else
    Anade(t, " %i->(null) (G:%i)", iSector, int(l.m_nGrupo));
  for (const TFlagLado& f : kFlagsLado)
    if ((l.m_uFlags >> f.uBit) & 1u) Anade(t, "%s", f.szTexto);
  // This flag is read from the twin side, unlike the rest, so a side without a twin never shows
  // it.
  if (l.m_pGemelo && (l.m_pGemelo->m_uFlags & LADO_ESCALA_DESPLEGABLE)) Anade(t, "ESCALA-DESPLEGABLE");
  // The message is split after \xA1 because the E that follows is also a hexadecimal digit and
  // would be taken as part of the escape.
  if (l.m_uFlags & LADO_ESCALA)
    Anade(t, "\t090 Escala:\t990%s",
          l.m_pEscala ? l.m_pEscala->m_szToken
                      : "NULL. \xA1"
                        "ESTO NO DEBERIA PASAR!");
  return t;
}

std::string TextoPanelCursor(const PickCursorTrazas& p) {
  using namespace trazas_globales;
  // The record is filtered before any field is read through it; from here on only the checked
  // copies are used, and a null one becomes NULL or an empty text.
  const IBicho* pBicho = BichoVivo(p.pBicho);
  const CDummy* pDummy = DummyVivo(p.pDummy);
  const IObjetoMundo* pArea = AreaViva(p.pArea);
  const CSector* s = SectorDelMundo(p.pSector) ? p.pSector : nullptr;
  // The side is accepted only together with a valid sector, and its own sector has to belong to
  // the world as well, because TextoLado reads that sector's index.
  const CLadoSector* l = s && p.pLado && SectorDelMundo(p.pLado->m_pSector) ? p.pLado : nullptr;
  TTextosSector ts;
  std::string sGrupo, sEsquiv;
  if (s) {
    ts = TextosSector(*s);
    Anade(sGrupo, "%d", s->GetIndiceArea({p.vMundo.x, p.vMundo.y}));
    sEsquiv = TextoEsquivables(*s);
  }
  const std::string sLado = l ? TextoLado(*l) : std::string("NULL");
  // A dummy is shown by the token of its owner, so one without an owner prints NULL, just as no
  // dummy at all does.
  const CBicho* pDueno = pDummy ? pDummy->GetDueno() : nullptr;
  // -1 stays in the panel when there is no sector whose map could be asked for the cells.
  int32_t c1 = -1, f1 = -1, c2 = -1, f2 = -1;
  if (s && s->m_pMapa) {
    Celda(s->m_pMapa->m_HashBichos, p.vMundo, c1, f1);
    Celda(s->m_pMapa->m_HashBichosVisibles, p.vMundo, c2, f2);
  }
  char buf[4 * kTamTextoPanel];
  // The whole panel is held to 1023 characters plus the terminator; longer text is cut at the end,
  // where the hash cells are.
  std::snprintf(buf, sizeof buf,
                "\t090Mapa:  \t990%f, %f \n\t090Mundo: \t990%f, %f %f\n\t090Bicho \t990%s\n\t090Dummy "
                "\t990%s\n\t090Sector: \t990%s%s%s\t090 GrupoTramos: \t990%s\nBichosEsquiv: \t990%s\t090\nPared: "
                "\t990%s\t090\nArea: \t990%s\nCelda Hash Bichos (%d,%d)\nCelda Hash Bichos Visibles(%d,%d)\n",
                double(p.fMapaX), double(p.fMapaY), double(p.vMundo.x), double(p.vMundo.y), double(p.vMundo.z),
                pBicho ? pBicho->m_szToken : "NULL", pDueno ? pDueno->m_szToken : "NULL", ts.sNumero.c_str(),
                ts.sTiene.c_str(), ts.sFlags.c_str(), sGrupo.c_str(), sEsquiv.c_str(), sLado.c_str(),
                pArea ? pArea->m_szToken : "NULL", c1, f1, c2, f2);
  return buf;
}

// Returns true for each index of this family even when its subject is absent, for example no
// network or no joystick, and false only for an unknown index.
bool DibujaTrazaGlobalFamilia(int32_t iIndice, GEContextoGrafico& ctx) {
  using namespace trazas_globales;
  switch (iIndice) {
    case TRAZA_FPS:
      TrazaFps(ctx);
      return true;
    case TRAZA_CURSOR_MUNDO:
      // The text goes through "%s" because it contains tokens and names: a percent sign in one of
      // them would otherwise be read as a format.
      GEContextoGrafico::Printf(&ctx, 10, 5, ColorTraza(ctx, 0, 255, 0), 0, "%s", TextoPanelCursor(g_Pick).c_str());
      CajaMapa(ctx);
      return true;
    case TRAZA_MEMORIA:
      TrazaMemoria(ctx);
      return true;
    case TRAZA_TIEMPOS:
      TrazaTiempos(ctx);
      return true;
    case TRAZA_SONIDOS_FISICOS:
      TrazaSonidosFisicos(ctx, FlagsTrazaGlobal(iIndice));
      return true;
    case TRAZA_TEXTURA_REJILLA:
      TrazaTexturaRejilla(ctx);
      return true;
    case TRAZA_RED:
      if (GARed* r = g_pGestorAplicacion ? g_pGestorAplicacion->GetRed() : nullptr)
        r->DibujaFpsRed(ctx, (FlagsTrazaGlobal(iIndice) & 1u) != 0);
      return true;
    case TRAZA_INPUT_DEVICE:
      DibujaTrazaDispositivosInput(&ctx);
      return true;
    case TRAZA_MAPEADOR_INPUT:
      if (MapeadorInput* m = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr) m->DrawTrazas(&ctx);
      return true;
    case TRAZA_JOYSTICK:
      if (g_pControlJoy) g_pControlJoy->DrawTrazasIC(&ctx);
      return true;
    case TRAZA_GENERAL_JUEGO:
      // Without a mission the name shown is that of difficulty 0.
      GEContextoGrafico::Printf(&ctx, 10, 50, ColorTraza(ctx, 255, 255, 255), 0, "DIFICULTAD: %s",
                                GetNombreNivelDificultad(g_pJuego ? g_pJuego->GetDificultad() : 0));
      return true;
    default:
      return false;
  }
}

void RegistraTrazasGlobales() {
  using namespace trazas_globales;
  // This list must match the cases of DibujaTrazaGlobalFamilia: a case left out here is never
  // reached through the table, and an index without a case draws nothing.
  for (int32_t i : {TRAZA_FPS, TRAZA_CURSOR_MUNDO, TRAZA_MEMORIA, TRAZA_TIEMPOS, TRAZA_SONIDOS_FISICOS,
                    TRAZA_TEXTURA_REJILLA, TRAZA_RED, TRAZA_INPUT_DEVICE, TRAZA_MAPEADOR_INPUT, TRAZA_JOYSTICK,
                    TRAZA_GENERAL_JUEGO})
    RegistraTrazaGlobal(i, Fila);
}
