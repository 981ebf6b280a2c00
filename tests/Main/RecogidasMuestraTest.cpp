// The sample mission run in this process on a copy of the sample data, for what a squad member
// picks up and what hits him: the start hook drives the world tick by tick as the interface would.
// - the barracks' explosives room: CONDUCTOR, placed there for the run, takes the time bomb out of
//   a trip-wire laid across the walker's beat; the walker trips the empty wire and falls, the bomb
//   stays unarmed in the pack and does not blow once put down;
// - the fight room: from the first hit on BLANCO the shown sight is the shooter's, and the other
//   soldiers' later hits do not take it over;
// - the yard: a clip pick-up cut by a walk order still ends in CONDUCTOR's pack; the first pick-up
//   of a pistol shows the manual's pistol page once; told to leave the jeep he stands beside it;
//   with a lift point given to the lift for the run, his lift order walks to its lower stop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AccionAliado.h"
#include "CopiaMuestra.h"
#include "Interfaz/Manual.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/ComporExplosivos.h"
#include "Juego/Comportamientos/ComporTrampas.h"
#include "Juego/Comportamientos/EstadosAleman.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Manejables/AUCoger.h"
#include "Juego/Manejables/AccionesTrampas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/InfoExplosivos.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/SeleccionVista.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Main/Programa.h"
#include "Support/CapturaLog.h"
#include "Support/ScratchDir.h"

namespace VELTA_UNICO {

namespace fs = std::filesystem;

namespace {

// What the cases saw; each case fills its own part.
struct TVisto {
  int32_t iResultado = -1;
  std::vector<std::string> fallos;
  // Explosives room.
  int32_t iTickCogida = -1, iTickTropiezo = -1, iTickCae = -1;
  bool bBombaArmada = false;      // at any tick
  bool bTrampaVaciaTrasCogida = false;
  int32_t nExplosionesBomba = 0;  // after it was put down
  // Fight room.
  int32_t iTickPrimerImpacto = -1;
  std::string sTirador;                    // the shown sight's unit at the first hit
  std::vector<std::string> vistasTrasImpacto;  // the shown sight at each tick after it
  int32_t nDisparosFranco = 0;             // the sniper's shots after the first hit
  // Yard.
  bool bCargadorCortado = false, bCargadorEnMochila = false;
  std::vector<std::string> paginas;  // handed to the special-object page
  std::string sPaginaManual;
  bool bDentroJeep = false, bFueraJeep = false;
  float fDistanciaJeep = -1;
  TVector3 vPuntoAscensor{0, 0, 0};
  float fDistanciaAbajo = -1;
  std::vector<std::string> descriptoresCuartel;  // units of the barracks with kinds 6 to 11
};
TVisto g_Visto;
void (*g_pfnCaso)() = nullptr;

void Falla(const std::string& s) { g_Visto.fallos.push_back(s); }
CBicho* Unidad(const char* szToken) { return dynamic_cast<CBicho*>(g_pMundo->GetBicho(szToken, false)); }
CComporUsuario* Usuario(CBicho* b) { return b ? dynamic_cast<CComporUsuario*>(b->m_pComportamiento) : nullptr; }
AUCoger* Coge(CBicho* b) {
  CComporUsuario* u = Usuario(b);
  return u ? static_cast<AUCoger*>(u->BuscaAUPorTipo(AUCoger::TIPO)) : nullptr;
}
TDescriptorPos En(int32_t iEscenario, float x, float y) {
  CMapaSectores* m = g_pMundo->GetMapaSectores(iEscenario);
  return {{x, y, 0}, m ? m->GetSector2D(x, y) : nullptr};
}
TOrdenUsuario Orden(TVerbo v, IBicho* p) {
  TOrdenUsuario o;
  o.eVerbo = v;
  o.u.pBicho = p;
  return o;
}
int32_t Dale(CBicho* b, TOrdenUsuario o) { return g_pJuego->DaOrden(b, &o); }

// ---- The explosives room ----

void CasoExplosivos() {
  CBicho* b = Unidad("CONDUCTOR");
  CBicho* pBomba = Unidad("BOMBA_CUARTEL");
  CBicho* pCaminante = Unidad("CAMINANTE_CUARTEL");
  auto* aCaminante = pCaminante ? dynamic_cast<CAlemanScript*>(pCaminante->m_pComportamiento) : nullptr;
  const int32_t iCuartel = g_pMundo->GetIndiceEscenario("CUARTEL");
  if (!b || !pBomba || !aCaminante || iCuartel < 0) return Falla("no driver, bomb, walker or barracks");
  // The driver, for this run, beside the bomb; the wire across the walker's beat (y 255).
  const TDescriptorPos junto = En(iCuartel, 5160, 40);
  if (!b->Teleporta(junto.vPos, 0x80000000u, iCuartel, junto.pSector)) return Falla("the driver was not placed");
  const std::string texto = TextoTrampaCable("CABLE_CUARTEL_PRUEBA", {5300, 235, 0}, {5300, 275, 0}, "CUARTEL");
  CBicho* pTrampa = CreaTrampaDeTexto("CABLE_CUARTEL_PRUEBA", "CUARTEL", texto);
  auto* cTrampa = pTrampa ? dynamic_cast<ComporTrampaCable*>(pTrampa->m_pComportamiento) : nullptr;
  if (!cTrampa) return Falla("no wire laid");
  pTrampa->RecibeMensaje(MSG_TE_PONGO_BOMBA, reinterpret_cast<intptr_t>(pBomba));
  if (cTrampa->m_Info.pExplosivo != pBomba) return Falla("the bomb is not in the wire");
  if (Dale(b, Orden(V_COGE_BICHO, pBomba)) != 0) return Falla("the pick-up order was refused");
  const auto* pInfo = static_cast<const TInfoExplosivo*>(pBomba->m_pInfoEspecial);
  TVisto& v = g_Visto;
  for (int32_t t = 0; t < 900; ++t) {
    g_pJuego->TickMundo();
    if (pInfo->uFlags & EXPLOSIVO_ACTIVADO) v.bBombaArmada = true;
    if (v.iTickCogida < 0 && pBomba->m_pContenidoEn == b) {
      v.iTickCogida = t;
      v.bTrampaVaciaTrasCogida = cTrampa->m_Info.pExplosivo == nullptr;
    }
    if (v.iTickTropiezo < 0 && (pTrampa->m_uFlagsListas2 & FL_LISTAS2_A_DESTRUIR)) v.iTickTropiezo = t;
    if (v.iTickCae < 0 && aCaminante->Estados().eGlobal == STG_CAE_TRAMPA_CABLE) v.iTickCae = t;
    if (v.iTickTropiezo >= 0 && t > v.iTickTropiezo + 60) break;
  }
  if (v.iTickTropiezo < 0) return Falla("the walker never met the wire");
  // Put down in the room: a bomb armed by the wire would blow 40 ticks later.
  b->SacaDeContenedorEnPos(pBomba, {5200, 40, 0}, En(iCuartel, 5200, 40).pSector, iCuartel);
  for (int32_t t = 0; t < 80; ++t) {
    g_pJuego->TickMundo();
    if (pInfo->uFlags & EXPLOSIVO_ACTIVADO) v.bBombaArmada = true;
    for (auto* n = g_pMundo->m_lExplosiones.Primero(); n; n = g_pMundo->m_lExplosiones.Siguiente(n))
      if (n->m_Elemento->m_pAutor == pBomba) ++v.nExplosionesBomba;
  }
}

// ---- The fight room ----

void CasoCombate() {
  CBicho* pBlanco = Unidad("BLANCO");
  CBicho* pFranco = Unidad("ALEMAN_FRANCOTIRADOR");
  auto* aFranco = pFranco ? dynamic_cast<CAlemanScript*>(pFranco->m_pComportamiento) : nullptr;
  CSeleccionVista* pSeleccion = g_pMundo->m_pSeleccionVista;
  if (!pBlanco || !aFranco || !pSeleccion) return Falla("no target, sniper or shown-sight selector");
  // BLANCO steps into view; once hurt the squad stays unhurt, so that the sniper's shots come too.
  g_pMundo->MeteBichoEnListas(pBlanco, FL_LISTA_VISI);
  TVisto& v = g_Visto;
  const int32_t iVidaInicial = pBlanco->m_iVida;
  uint32_t eFrancoAntes = aFranco->Disparador()->GetEstado();
  const auto nombre = [](const IBicho* p) { return std::string(p ? p->m_szToken : "-"); };
  for (int32_t t = 0; t < 600; ++t) {
    g_pJuego->TickMundo();
    const uint32_t eFranco = aFranco->Disparador()->GetEstado();
    if (v.iTickPrimerImpacto >= 0 && eFranco == GestorDisparador::ST_EJECUTANDO && eFranco != eFrancoAntes)
      ++v.nDisparosFranco;
    eFrancoAntes = eFranco;
    if (v.iTickPrimerImpacto < 0 && pBlanco->m_iVida < iVidaInicial) {
      v.iTickPrimerImpacto = t;
      v.sTirador = nombre(pSeleccion->GetBicho());
      if (g_ServiciosMision.fnSetSwitch) g_ServiciosMision.fnSetSwitch(2, true);
    } else if (v.iTickPrimerImpacto >= 0) {
      v.vistasTrasImpacto.push_back(nombre(pSeleccion->GetBicho()));
    }
  }
  if (g_ServiciosMision.fnSetSwitch) g_ServiciosMision.fnSetSwitch(2, false);
}

// ---- The yard ----

// The pages handed over, kept, and passed on to the program's own slot.
void (*g_pfnManualAntes)(const char*) = nullptr;

void CasoPatio() {
  CBicho* b = Unidad("CONDUCTOR");
  CBicho* pCargador = Unidad("CARGADOR_SUELTO");
  CBicho* pPistola = Unidad("PISTOLA_ALEMANA");
  CBicho* pJeep = Unidad("JEEP");
  CBicho* pAscensor = Unidad("ASCENSOR");
  AUCoger* a = Coge(b);
  if (!b || !pCargador || !pPistola || !pJeep || !pAscensor || !a) return Falla("a yard unit or the pick-up is missing");
  TVisto& v = g_Visto;
  const auto corre = [&](int32_t n, auto hasta) {
    for (int32_t t = 0; t < n && !hasta(); ++t) g_pJuego->TickMundo();
  };
  // The clip: a walk order while the pick-up animation plays, before its time mark. The clip lies
  // in the strip west of the fence, whose gate is sealed (no path goes through it): he starts in the
  // strip, and walks along it.
  const TDescriptorPos enAntevalla = En(0, 190, 120);
  b->Teleporta(enAntevalla.vPos, 0xC0000000u, 0, enAntevalla.pSector);
  g_pJuego->TickMundo();
  if (Dale(b, Orden(V_COGE_BICHO, pCargador)) != 0) return Falla("the clip's order was refused");
  corre(600, [&] { return a->m_uEstado == AUCoger::COGIENDO_BICHO; });
  v.bCargadorCortado = a->m_uEstado == AUCoger::COGIENDO_BICHO && !a->m_bCogido;
  TOrdenUsuario anda = Orden(V_VETE_A_PUNTO, nullptr);
  anda.u.pos = En(0, 190, 140);
  Dale(b, anda);
  corre(300, [&] { return !AliadoActuando(b); });
  v.bCargadorEnMochila = pCargador->m_pContenidoEn == b;

  // The pistol, its page once: taken, put down and taken again.
  g_pfnManualAntes = g_ServiciosMundoVisores.fnMuestraManual;
  g_ServiciosMundoVisores.fnMuestraManual = [](const char* sz) {
    g_Visto.paginas.push_back(sz);
    if (g_pfnManualAntes) g_pfnManualAntes(sz);
  };
  const TDescriptorPos juntoPistola = En(0, 585, 150);
  b->Teleporta(juntoPistola.vPos, 0, 0, juntoPistola.pSector);
  for (int32_t k = 0; k < 2; ++k) {
    Dale(b, Orden(V_COGE_BICHO, pPistola));
    corre(300, [&] { return !AliadoActuando(b); });
    if (pPistola->m_pContenidoEn == b) b->SacaDeContenedorEnPos(pPistola, {600, 150, 8}, juntoPistola.pSector, 0);
  }
  g_ServiciosMundoVisores.fnMuestraManual = g_pfnManualAntes;
  // The book read from the sample's MANUAL.TXT (the mission's own is read once the start is over)
  // turns to the page handed over.
  CManual manual;
  if (manual.Init() == 0 && !v.paginas.empty()) {
    manual.IrAPagina(v.paginas[0].c_str());
    if (const PaginaManual* p = manual.GetPagina(manual.GetPaginaActual())) v.sPaginaManual = p->GetTitulo();
  }

  // The jeep: aboard, then told to get out.
  TOrdenUsuario monta;
  monta.eVerbo = V_MONTA_VEHICULO;
  monta.u.bichoValor.pBicho = pJeep;
  const TDescriptorPos juntoJeep = En(0, 260, 110);
  b->Teleporta(juntoJeep.vPos, 0, 0, juntoJeep.pSector);
  Dale(b, monta);
  corre(600, [&] { return b->m_pHabitaculoDentro == pJeep && b->m_eEstadoFisico == FST_ENHABITACULO; });
  v.bDentroJeep = b->m_pHabitaculoDentro == pJeep;
  b->RecibeMensaje(MSG_SAL_DEL_VEHICULO, 0);
  corre(200, [&] { return !b->m_pHabitaculoDentro && b->m_eEstadoFisico == FST_ANDANDO; });
  v.bFueraJeep = !b->m_pHabitaculoDentro && b->m_eEstadoFisico == FST_ANDANDO;
  v.fDistanciaJeep = std::hypot(b->m_Pos.vPos.x - pJeep->m_Pos.vPos.x, b->m_Pos.vPos.y - pJeep->m_Pos.vPos.y);

  // The lift, given for this run its stops 18 west of its centre, below and at its top.
  if (CComporUsuario* u = Usuario(b); u && u->GetAUActiva()) u->GetAUActiva()->Para(PARA_FIN);
  auto* pDescriptor = new CPuntoManejo();
  pDescriptor->m_iTipo = CPuntoManejo::ASCENSOR;
  pDescriptor->m_vAbajo = {-18, 0, 0};
  pDescriptor->m_vArriba = {-18, 0, 60};
  pDescriptor->m_bInicializado = 1;
  delete pAscensor->m_pPuntoManejo;
  pAscensor->m_pPuntoManejo = pDescriptor;
  const TDescriptorPos alEste = En(0, 470, 170);
  b->Teleporta(alEste.vPos, 0, 0, alEste.pSector);
  Dale(b, Orden(V_USA_ASCENSOR, pAscensor));
  GestorMovimiento* g = Usuario(b)->GetGestorMovimiento();
  v.vPuntoAscensor = g ? g->m_UsoPuntoManejo.m_vPunto : TVector3{0, 0, 0};
  const TVector3 abajo{pAscensor->m_Pos.vPos.x - 18, pAscensor->m_Pos.vPos.y, 0};
  float fMejor = 1e9f;
  for (int32_t t = 0; t < 300; ++t) {
    g_pJuego->TickMundo();
    fMejor = std::min(fMejor, std::hypot(b->m_Pos.vPos.x - abajo.x, b->m_Pos.vPos.y - abajo.y));
  }
  v.fDistanciaAbajo = fMejor;

  // No room of the barracks holds a handling point of kinds 6 to 11.
  const int32_t iCuartel = g_pMundo->GetIndiceEscenario("CUARTEL");
  for (auto* n = g_pMundo->m_lBichos.m_Lista.Primero(); n; n = g_pMundo->m_lBichos.m_Lista.Siguiente(n)) {
    auto* p = dynamic_cast<CBicho*>(n->m_Elemento);
    if (p && p->m_iEscenario == iCuartel && p->m_pPuntoManejo && p->m_pPuntoManejo->m_iTipo >= 6)
      v.descriptoresCuartel.push_back(p->m_szToken);
  }
}

int32_t Arranque(CJuego& juego) {
  CJuego::s_pfnArranquePrueba = nullptr;
  g_Visto.iResultado = juego.ArrancaMision("MUESTRA", "MUESTRA");
  if (g_Visto.iResultado == 0 && g_pMundo && g_pfnCaso) g_pfnCaso();
  return g_Visto.iResultado;
}

class RecogidasMuestra : public ::testing::Test {
 protected:
  void SetUp() override {
    antes = EntraEnCopiaMuestra(scratch.path);
    setenv("VELTA_QUIT_AFTER_FRAMES", "8", 1);
    g_Visto = TVisto{};
    CJuego::s_pfnArranquePrueba = Arranque;
  }
  void TearDown() override {
    CJuego::s_pfnArranquePrueba = nullptr;
    g_pfnCaso = nullptr;
    unsetenv("VELTA_QUIT_AFTER_FRAMES");
    fs::current_path(antes);
  }
  void Corre(void (*fnCaso)()) {
    g_pfnCaso = fnCaso;
    EXPECT_EQ(WinMain("-NOCONSOLE -Warp MUESTRA"), 0);
    ASSERT_EQ(g_Visto.iResultado, 0);
    for (const std::string& f : g_Visto.fallos) ADD_FAILURE() << f;
  }
  test_support::ScratchDir scratch;
  fs::path antes;
};

TEST_F(RecogidasMuestra, ABombTakenOffAWireStaysQuietWhenTheWalkerTripsIt) {
  test_support::LogCapture log;
  Corre(CasoExplosivos);
  const TVisto& v = g_Visto;
  EXPECT_GE(v.iTickCogida, 0) << "taken";
  EXPECT_TRUE(v.bTrampaVaciaTrasCogida) << "the wire let it go";
  EXPECT_EQ(v.iTickTropiezo, 80) << "the walker trips the wire";
  EXPECT_EQ(v.iTickCae, v.iTickTropiezo) << "and falls";
  EXPECT_FALSE(v.bBombaArmada) << "no ticking in the pack";
  EXPECT_EQ(v.nExplosionesBomba, 0) << "put down, it does not blow";
  EXPECT_FALSE(log.contains("ERR")) << log.text;
}

TEST_F(RecogidasMuestra, TheFirstHitOnBlancoShowsItsShootersSightAndLaterHitsKeepIt) {
  Corre(CasoCombate);
  const TVisto& v = g_Visto;
  ASSERT_GE(v.iTickPrimerImpacto, 0) << "BLANCO is hit";
  EXPECT_GE(v.nDisparosFranco, 1) << "the sniper fires at him afterwards";
  // The guard's first shot lands on this tick of the case's run (the sight shown at once is his).
  EXPECT_EQ(v.iTickPrimerImpacto, 83) << "BLANCO first hit on tick " << v.iTickPrimerImpacto << " by " << v.sTirador;
  EXPECT_EQ(v.sTirador, "ALEMAN_GUARDIA") << "the shown sight at the first hit";
  for (size_t t = 0; t < v.vistasTrasImpacto.size(); ++t)
    ASSERT_EQ(v.vistasTrasImpacto[t], v.sTirador) << "tick " << v.iTickPrimerImpacto + 1 + int32_t(t);
}

TEST_F(RecogidasMuestra, TheYardsPickUpsVehicleExitAndLiftPoint) {
  test_support::LogCapture log;
  Corre(CasoPatio);
  const TVisto& v = g_Visto;
  EXPECT_TRUE(v.bCargadorCortado) << "the walk order came while the clip was being picked up";
  EXPECT_TRUE(v.bCargadorEnMochila) << "and the clip still ends in the pack";
  EXPECT_EQ(v.paginas, std::vector<std::string>{"PISTOLA"}) << "the pistol's page, once";
  EXPECT_EQ(v.sPaginaManual, "PISTOLA") << "the manual opens on it";
  EXPECT_TRUE(v.bDentroJeep);
  EXPECT_TRUE(v.bFueraJeep) << "out of the jeep, standing";
  EXPECT_LT(v.fDistanciaJeep, 60.0f) << "beside it";
  EXPECT_NEAR(v.vPuntoAscensor.x, 462.0f, 0.01f) << "the lift's lower stop";
  EXPECT_NEAR(v.vPuntoAscensor.y, 240.0f, 0.01f);
  EXPECT_LT(v.fDistanciaAbajo, 3.0f) << "walked there";
  EXPECT_TRUE(v.descriptoresCuartel.empty()) << v.descriptoresCuartel.front();
  EXPECT_FALSE(log.contains("ERR")) << log.text;
}

}  // namespace

}  // namespace VELTA_UNICO
