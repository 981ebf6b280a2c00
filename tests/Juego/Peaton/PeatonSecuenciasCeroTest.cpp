// A walker whose figure's sequences all have 0 frames: every timed and animated state of the
// motor (climbing, diving, the water and dying ones included) still ends in a bounded number of
// ticks, and nothing divides by the frame count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "Base/MatematicaDet.h"
#include "EntornoPeaton.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/InfoAccesoCable.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoPoste.h"
#include "Juego/Unidades/Ventana.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace {

using namespace peaton_prueba;

// The sample box figure with "Parado" and "Andar" cut to 0 frames, written by veltatool's abi.
std::string FiguraSinFrames() {
  std::ifstream in(std::string(VELTA_SOURCE_DIR) + "/data/ANIMS/ABI/COMANDO.TXT");
  std::string texto((std::istreambuf_iterator<char>(in)), {});
  // Only the first match of each line is edited, and the count after the last space is swapped:
  // "sequence Parado 20" is cut to "sequence Parado" and gets " 0". If either line is absent, or
  // the file did not open and the text is empty, the result is "" and the test stops at its first
  // assertion instead of running on a figure that still has frames.
  for (const char* sz : {"sequence Parado 20", "sequence Andar 16"}) {
    const size_t i = texto.find(sz);
    if (i == std::string::npos) return "";
    const std::string nuevo = std::string(sz).substr(0, std::string(sz).rfind(' ')) + " 0";
    texto.replace(i, std::string(sz).size(), nuevo);
  }
  test_support::ScratchDir dir;
  dir.write("CERO.TXT", texto);
  // The paths are quoted for the shell so that a directory with spaces stays one argument. A
  // non-zero exit gives "", the same failure value as a missing sequence line.
  const std::string cmd = "'" + std::string(VELTA_TOOL) + "' abi '" + (dir.path / "CERO.TXT").string() + "' '" +
                          (dir.path / "CERO.ABI").string() + "' > /dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) return "";
  return dir.read("CERO.ABI");
}

uint32_t Grados(double g) { return det::angle_from_degrees(g); }

// A yard (0..100) under a terrace at 45 across a climbable wall at y 100, and a pond east of them.
std::string Mapa() {
  // ESCALABLE sits on the yard's vertex 100 100, so it marks the side from there to 0 100, the one
  // shared with the terrace. The pond lists 100 100 as an extra vertex to split its west side in
  // two, matching the yard's east side (y 0..100) and the terrace's (y 100..200) whole.
  return "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 100 0\n V 100 100 ESCALABLE\n V 0 100\nFIN\n"
         "SECTOR\n FLAGS TRANSITABLE\n ALTURA 45\n V 0 100\n V 100 100\n V 100 200\n V 0 200\nFIN\n"
         "SECTOR\n TIPO AGUA\n FLAGS TRANSITABLE\n ALTURA -20\n V 100 0\n V 400 0\n V 400 200\n V 100 200\n V 100 100\nFIN\n";
}

CLadoSector* LadoMuro(EntornoPeaton& e) {
  // Looks in the sector under (50, 50), the yard of Mapa(). On ground without a climbable side the
  // result is null, and the callers use it unchecked, so the helpers built on it belong to cases
  // that run on Mapa().
  CSector* s = e.mapa->GetSector2D(50, 50);
  for (uint32_t i = 0; i < s->m_nLados; ++i)
    if (s->m_pLados[i].EsEscalable()) return &s->m_pLados[i];
  return nullptr;
}

// The ladder over the wall, published by a unit that outlives the case; it is in the world's
// list only while the case runs (the world deletes the units left in it).
CBicho g_escalera;

TInfoEscala* Escalera(EntornoPeaton& e) {
  CBicho& b = g_escalera;
  static TInfoEscala info;
  CLadoSector* l = LadoMuro(e);
  // The record is static because g_escalera keeps a pointer to it after the return. It is blanked
  // on each call since its sector and side pointers belong to the map of the case that filled it.
  info = TInfoEscala{};
  info.Altura = 45;
  info.PuntoBajo = {50, 88, 0};
  info.PuntoAlto = {50, 110, 45};
  info.pSecBajo = l->m_pSector;
  info.pSecAlto = l->m_pVecino;
  info.pParedSubida = l;
  info.pParedBajada = l->m_pGemelo;
  b.m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA;
  b.m_pInfoEspecial = &info;
  // Taking the unit out before adding it keeps it in the list once, however often a case calls
  // this.
  e.w.mundo.m_lBichos.m_Lista.BorraElemento(&b);
  e.w.mundo.m_lBichos.m_Lista.Anade(&b);
  return &info;
}

// A ladder hung from a window 50 below the terrace's floor plus 50, whose sister leads onto the
// terrace; the ladder is g_escalera, the windows outlive the case. The sister inside has the
// ladder, for the jump out onto it.
CBicho g_ventanaEscala, g_hermanaEscala;

TInfoEscala* EscaleraVentana(EntornoPeaton& e) {
  CBicho &w = g_ventanaEscala, &h = g_hermanaEscala;
  static TInfoVentana iw, ih;
  // Escalera() is called to list the unit and point it at the record. The record is then blanked
  // and refilled in place, so g_escalera sees the window version: no upper point, upper sector or
  // walls, with pVentana set instead.
  TInfoEscala* info = Escalera(e);
  *info = TInfoEscala{};
  info->bDesdeVentana = 1;
  info->Altura = 95;
  info->PuntoBajo = {50, 88, 0};
  info->pSecBajo = e.mapa->GetSector2D(50, 50);
  info->pVentana = &w;
  g_escalera.m_aAngulo = Grados(270);
  iw = TInfoVentana{};
  ih = TInfoVentana{};
  w.m_eTipoInfoEspecial = h.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  w.m_pInfoEspecial = &iw;
  h.m_pInfoEspecial = &ih;
  // The two windows point at each other. A climb ends at w and finds the terrace destination
  // through its sister h; the jump out starts at h, whose record names the ladder and the frame
  // point at y 88.
  iw.m_pHermana = &h;
  ih.m_pHermana = &w;
  ih.m_vDestino = {50, 130, 45};
  ih.m_pSectorDestino = e.mapa->GetSector2D(50, 130);
  // The window stands on y 100, the edge shared by yard and terrace, so its sector is looked up at
  // (50, 50), well inside the yard, and not at its own position.
  w.m_Pos = {{50, 100, 45}, e.mapa->GetSector2D(50, 50)};
  h.m_Pos = {{50, 110, 45}, e.mapa->GetSector2D(50, 150)};
  ih.m_pEscala = &g_escalera;
  ih.m_bTieneEmpiezaSalto = 1;
  ih.m_EscalaMarco = {{50, 88, 45}, e.mapa->GetSector2D(50, 50)};
  return info;
}

// A cable over the yard and the pond (hanging units at 50), in the world with its scenario.
CCable* Cable(EntornoPeaton& e) {
  auto* g = new mundo_prueba::GestorEscenariosFalso();
  g->escenarios.resize(1);
  // The same name as the .ESC entry in the cable's text below, so the cable's scenario exists in
  // the world before Init() reads it.
  g->escenarios[0].sNombre = "PATIO";
  e.w.mundo.m_pGestorEscenarios = g;
  mundo_prueba::Documento d(
      "[ .ESC PATIO .TOKEN C .NODOS ( [ .POS ( 20 50 0 ) .ALTURA 100 ] [ .POS ( 300 50 0 ) .ALTURA 100 ] ) ]");
  auto* c = new CCable();
  c->Init(d.Raiz());
  e.w.mundo.m_lCables.Anade(c);
  return c;
}

// A pole in the yard beside the cable, published by a unit that outlives the case (in the
// world's list only while the case runs).
CBicho g_poste;

CBicho* Poste(EntornoPeaton& e, CCable* pCable) {
  static TInfoPoste info;
  info = TInfoPoste{};
  info.fAltura = 150;
  info.posOclusor = {60, 60, 0};
  info.angulo = Grados(90);
  info.pCable = pCable;
  g_poste.m_Pos = {{60, 60, 0}, e.mapa->GetSector2D(60, 60)};
  g_poste.m_eTipoInfoEspecial = INFO_ESPECIAL_POSTE;
  g_poste.m_pInfoEspecial = &info;
  e.w.mundo.m_lBichos.m_Lista.BorraElemento(&g_poste);
  e.w.mundo.m_lBichos.m_Lista.Anade(&g_poste);
  return &g_poste;
}

// A cable access beside the cable, published by a unit that outlives the case (in the world's
// list only while the case runs).
CBicho g_accesoCable;

// Returns the unit's address as an integer, the form in which the case hands it to
// TrepaHastaCable().
intptr_t AccesoCable(EntornoPeaton& e, CCable* pCable) {
  static TInfoAccesoCable info;
  info = TInfoAccesoCable{};
  info.pCable = pCable;
  info.fxEncarar = 50;
  info.fyEncarar = 100;
  info.posOclusor = {50, 55, 0};
  g_accesoCable.m_Pos = {{50, 55, 0}, e.mapa->GetSector2D(50, 55)};
  g_accesoCable.m_eTipoInfoEspecial = INFO_ESPECIAL_ACCESO_CABLE;
  g_accesoCable.m_pInfoEspecial = &info;
  e.w.mundo.m_lBichos.m_Lista.BorraElemento(&g_accesoCable);
  e.w.mundo.m_lBichos.m_Lista.Anade(&g_accesoCable);
  return reinterpret_cast<intptr_t>(&g_accesoCable);
}

// Thrown after a stop: the flight leaves the stop's status as it is.
// A window in the yard whose sister stands on the terrace, both units outliving the case.
CBicho* Ventana(EntornoPeaton& e, bool bColarse) {
  // These units never enter the world's list, so the cleanup after each case has nothing to do for
  // them. The jump point is at z 60 over a terrace at 45, which leaves a drop of 15 for the case
  // that ends in a fall; bColarse selects squeezing through instead.
  static CBicho w, h;
  static TInfoVentana iw, ih;
  iw = TInfoVentana{};
  ih = TInfoVentana{};
  w.m_Pos = {{50, 60, 0}, e.mapa->GetSector2D(50, 60)};
  h.m_Pos = {{50, 140, 45}, e.mapa->GetSector2D(50, 140)};
  h.m_aAngulo = Grados(270);
  w.m_eTipoInfoEspecial = h.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  w.m_pInfoEspecial = &iw;
  h.m_pInfoEspecial = &ih;
  iw.m_pHermana = &h;
  iw.m_bColarse = bColarse ? 1 : 0;
  iw.m_vSalto = {50, 150, 60};
  iw.m_pSectorSalto = e.mapa->GetSector2D(50, 150);
  return &w;
}

// No order is running once the flight starts, which is why the test's busy check also looks at the
// flying state and not just at the order status.
void Lanza(Peaton& p) {
  p.m->Para();
  p.m->m_vVelocidad = {3, 0};
  p.m->EmpiezaVuelo();
}

// orden runs once on a fresh world and may tick it to finish earlier orders. Those ticks are not
// counted: iMaxTicks bounds only what is left after orden returns.
struct Caso {
  const char* szNombre;
  std::function<void(EntornoPeaton&, Peaton&)> orden;
  int iMaxTicks;
};

TEST(PeatonSecuenciasCero, EveryStateEndsInBoundedTicks) {
  const std::string abi = FiguraSinFrames();
  ASSERT_FALSE(abi.empty());
  // Position matters: the first kEnAbierto entries get flat ground and the rest get Mapa(), so a
  // case that needs the wall, terrace or pond has to come after them.
  const Caso casos[] = {
      {"a walk with a half turn first",
       [](EntornoPeaton&, Peaton& p) { p.m->GotoVel({10, 50, 0}, 1.6f, 0); }, 80},
      {"a walk with a start-walking turn",
       [](EntornoPeaton&, Peaton& p) { p.m->GotoVel({50, 110, 0}, 1.6f, 0); }, 80},
      {"a run and its run-out",
       [](EntornoPeaton&, Peaton& p) { p.m->GotoVel({50 + 150 * 0.6f, 50 + 150 * 0.8f, 0}, 6.0f, 1); }, 80},
      {"a slow half turn on the spot",
       [](EntornoPeaton&, Peaton& p) { p.m->Gira(det::angle_from_degrees(180), 1); }, 60},
      {"crouching", [](EntornoPeaton&, Peaton& p) { p.m->SetModoAgachado(); }, 10},
      {"crouching and standing up",
       [](EntornoPeaton& e, Peaton& p) {
         p.m->SetModoAgachado();
         // The crouch gets up to 10 ticks to finish, so that standing up starts from a completed
         // crouch and is the only part the case's limit measures.
         e.TicksHasta(*p.m, 10);
         p.m->SetModoAndar();
       },
       10},
      {"a fall from 30 and getting up",
       [](EntornoPeaton&, Peaton& p) {
         p.b.m_Pos.vPos.z = 30.0f;
         p.m->PasaACayendo();
       },
       20},
      {"a wall climbed up, left at the top", [](EntornoPeaton& e, Peaton& p) { p.m->EscalaPared(LadoMuro(e)); },
       60},
      {"a wall left at the top over its fence",
       [](EntornoPeaton& e, Peaton& p) {
         // The terrace stops being walkable before the climb is ordered, so the walker meets a top
         // it can't step onto. The map is loaded anew for each case, so the change does not leak.
         LadoMuro(e)->m_pVecino->m_uFlags &= ~SECTOR_TRANSITABLE;
         p.m->EscalaPared(LadoMuro(e));
       },
       60},
      {"a wall climbed down from the terrace",
       [](EntornoPeaton& e, Peaton& p) {
         // The order gets the same yard side as the climb up; starting on the terrace, 10 from the
         // edge, is what makes it a descent.
         p.m->Teleport(LadoMuro(e)->m_pVecino, {50, 110, 45}, Grados(270), false);
         p.m->EscalaPared(LadoMuro(e));
       },
       60},
      {"a ladder climbed up and stopped, then down",
       [](EntornoPeaton& e, Peaton& p) {
         p.m->EscalaEscala(Escalera(e), 0);
         e.TicksHasta(*p.m, 20);
         p.m->Baja();
       },
       60},
      {"dying on the ladder",
       [](EntornoPeaton& e, Peaton& p) {
         p.m->EscalaEscala(Escalera(e), 1);
         // A fixed count of ticks, not a wait for the order to end, so that death comes while the
         // climb is still under way.
         for (int i = 0; i < 6; ++i) e.Tick();
         p.m->Muerete();
       },
       40},
      {"a head-first jump into the pond",
       [](EntornoPeaton& e, Peaton& p) { p.m->TirateAgua({150, 50, 0}, e.mapa->GetSector2D(150, 50), 0); }, 40},
      {"a plunge from the edge",
       [](EntornoPeaton& e, Peaton& p) { p.m->Zambullete({150, 50, 0}, e.mapa->GetSector2D(150, 50), 0); }, 10},
      {"a crouched plunge",
       [](EntornoPeaton& e, Peaton& p) {
         // The mode is written directly, without SetModoAgachado(), so no crouching order runs
         // before the plunge.
         p.m->m_eModoHorizontal = MH_AGACHADO;
         p.m->Zambullete({150, 50, 0}, e.mapa->GetSector2D(150, 50), 0);
       },
       70},
      {"dying while walking", [](EntornoPeaton&, Peaton& p) { p.m->Muerete(); }, 5},
      {"thrown and sliding out", [](EntornoPeaton&, Peaton& p) { Lanza(p); }, 10},
      {"a window jump that ends in a fall",
       [](EntornoPeaton& e, Peaton& p) { p.m->SaltaTransfer(Ventana(e, false)); }, 30},
      {"squeezing through a window",
       [](EntornoPeaton& e, Peaton& p) { p.m->CuelatePorVentana(Ventana(e, true)); }, 10},
      {"posted at a corner, peeking and hiding",
       [](EntornoPeaton& e, Peaton& p) {
         p.m->ApostateEnEsquina(LadoMuro(e), 1, SEC_ANDAR, SEC_ANDAR, SEC_QUIETO_DE_PIE, SEC_QUIETO_DE_PIE);
         e.TicksHasta(*p.m, 30);
         p.m->AsomateEsquina();
         e.TicksHasta(*p.m, 5);
         p.m->EscondeteEsquina();
       },
       5},
      {"pressed against a wall",
       [](EntornoPeaton& e, Peaton& p) {
         LadoMuro(e)->m_uFlags |= LADO_SOLIDA;
         p.m->PegatePared(LadoMuro(e));
       },
       30},
      {"a safe fall from a cable",
       [](EntornoPeaton& e, Peaton& p) {
         p.b.m_Pos.vPos.z = 40;
         p.m->m_posSueltaCable = {{60, 50, 0}, e.mapa->GetSector2D(60, 50)};
         p.m->m_ptActual.vVel = {2, 0};
         p.m->m_fVelZ = -1;
         p.m->SetEstadoInterno(STIN_CAYENDO_SAFE);
         // The fall is set up by hand from z 40, with no order given. EJECUTANDO has to be set
         // too: the busy check does not list STIN_CAYENDO_SAFE, so without it the loop would end
         // at 0 ticks.
         p.m->m_eEstadoOrden = Motor::EJECUTANDO;
       },
       20},
      // Facing the pole a quarter turn away takes the animator's turn speed (13 ticks at 7 degrees).
      {"a pole climbed and come down",
       [](EntornoPeaton& e, Peaton& p) {
         p.m->TrepaPorPoste(Poste(e, nullptr), 0);
         e.TicksHasta(*p.m, 30);
         p.m->SubePoste(0);
         e.TicksHasta(*p.m, 60);
         p.m->BajaPoste();
       },
       60},
      {"dying on a pole",
       [](EntornoPeaton& e, Peaton& p) {
         p.m->TrepaPorPoste(Poste(e, nullptr), 0);
         e.TicksHasta(*p.m, 30);
         p.m->SubePoste(0);
         for (int i = 0; i < 10; ++i) e.Tick();
         p.m->Muerete();
       },
       30},
      {"a pole climbed onto its cable, then the cable left for another pole",
       [](EntornoPeaton& e, Peaton& p) {
         CCable* c = Cable(e);
         p.m->TrepaPorPoste(Poste(e, c), 1);
         e.TicksHasta(*p.m, 10);
         p.m->SubePoste(1);
         e.TicksHasta(*p.m, 60);
         // Poste() refills and relists the same g_poste, so the pole reached from the cable stands
         // where the first one did.
         p.m->CogePosteDesdeCable(Poste(e, c));
       },
       10},
      {"a cable got on from below and travelled to its end, turning round first",
       [](EntornoPeaton& e, Peaton& p) {
         p.m->PasaCable(Cable(e));
         e.TicksHasta(*p.m, 10);
         // The cable runs from x 20 to 300 and the walker got on at x 50 facing 0, so its end at x
         // 20 lies behind, hence the turn.
         p.m->GotoCable(TVector3{20, 50, 0});
       },
       60},
      {"a window ladder climbed and left through its window",
       [](EntornoPeaton& e, Peaton& p) { p.m->EscalaEscala(EscaleraVentana(e), 1); }, 60},
      {"out of a window onto its ladder, stopped there",
       [](EntornoPeaton& e, Peaton& p) {
         // Called for its side effects: it fills g_hermanaEscala's record with the ladder and must
         // come before the jump that reads it.
         EscaleraVentana(e);
         p.m->SaltaPorTransferHastaEscala(&g_hermanaEscala);
       },
       10},
      {"a cable access's post climbed to its cable",
       [](EntornoPeaton& e, Peaton& p) { p.m->TrepaHastaCable(AccesoCable(e, Cable(e))); }, 60},
      {"a cable let go over the pond: the head-first jump",
       [](EntornoPeaton& e, Peaton& p) {
         p.m->PasaCable(Cable(e));
         e.TicksHasta(*p.m, 10);
         // x 200 is over the pond (100..400) and within the cable's span. Hanging at 50 over water
         // at -20 gives a drop of 70.
         p.m->GotoPosCable(TVector3{200, 50, 0});
         e.TicksHasta(*p.m, 100);
         p.m->SueltaCable(false);
       },
       60},
      {"dying on a cable",
       [](EntornoPeaton& e, Peaton& p) {
         p.m->PasaCable(Cable(e));
         e.TicksHasta(*p.m, 10);
         p.m->Muerete();
       },
       30},
      {"letting go of a drainpipe",
       [](EntornoPeaton&, Peaton& p) {
         p.b.m_Pos.vPos.z = 70;
         p.m->PasaAPasandoCanalonDetenido();
         p.m->SueltaCanalon();
       },
       20},
  };
  // The first seven walk on open ground.
  constexpr size_t kEnAbierto = 7;
  for (const Caso& c : casos) {
    EntornoPeaton e(size_t(&c - casos) < kEnAbierto ? prueba::Cuadrado(0, 0, 400, 0) : Mapa());
    // The figure has to be in place before Nuevo() creates the walker that uses it. The two
    // assertions below prove it was picked up, and they come before orden, so an early return
    // leaves no global unit in the world's list.
    e.ani.dir.write("DATA/ANIMS/ABI/COMANDO.ABI", abi);
    Peaton& p = e.Nuevo("U", {50, 50, 0}, 0, true);
    ASSERT_EQ(p.b.Anim_GetNumFrames(SEC_ANDAR), 0) << "the figure's sequences have no frames";
    ASSERT_EQ(p.b.Anim_GetNumFrames(SEC_DE_PIE_A_EN_TIERRA), 0);
    c.orden(e, p);
    int n = 0;
    auto ocupado = [&] {
      // Falls, flights and some deaths can go on with no order running, so their states count as
      // busy as well.
      const int32_t s = p.m->m_eEstadoInterno;
      return p.m->GetEstadoOrden() == Motor::EJECUTANDO || s == STIN_CAYENDO || s == STIN_INCORPORANDOSE_CAIDA ||
             s == STIN_VOLANDO_POR_LOS_AIRES || s == STIN_MURIENDO_EXPLOS_ATROPELLO;
    };
    // The cap of 1000 turns a state that never ends into a failed limit instead of a hang.
    for (; ocupado() && n < 1000; ++n) e.Tick();
    EXPECT_LE(n, c.iMaxTicks) << c.szNombre;
    EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO) << c.szNombre;
    // A timer taken below 0 would wrap to a huge unsigned value and fail here.
    EXPECT_LT(p.m->m_iTicksEstado, 1000u) << c.szNombre << ": no wrapped timer";
    // Must happen before e goes out of scope: the world deletes the units still listed, and these
    // are globals, not heap objects. The checks above are EXPECTs, so a failing case still reaches
    // this point.
    e.w.mundo.m_lBichos.m_Lista.BorraElemento(&g_escalera);
    e.w.mundo.m_lBichos.m_Lista.BorraElemento(&g_poste);
    e.w.mundo.m_lBichos.m_Lista.BorraElemento(&g_accesoCable);
  }
}

}  // namespace

}  // namespace VELTA_UNICO
