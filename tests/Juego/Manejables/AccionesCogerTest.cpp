// Picking objects up, against a scripted path tool and a turning motor: what taking each kind
// does (an explosive comes off its trip-wire, which lets go only of the one that asks), a cut
// pick-up that still lands in the pack, rope ladders rolled up only when unrolled, a stop order
// by posture, and the kind's manual page shown on its first pick-up only.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../Comportamientos/FijosPrueba.h"
#include "../UtilesCompor/PathToolPrueba.h"
#include "AccionesConVoz.h"
#include "ConAnimacion.h"
#include "MundoGrabaFijos.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/ComporExplosivos.h"
#include "Juego/Comportamientos/ComporLanzables.h"
#include "Juego/Comportamientos/ComporTrampas.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Manejables/AUCoger.h"
#include "Juego/Manejables/AUGoTo.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/InfoExplosivos.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/InfoCargador.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// Stands in for the unit's motor. The angle is written as soon as a turn is asked for, and
// bGiroInmediato decides only whether the order then reads CUMPLIDO or stays EJECUTANDO. Setting
// it to false therefore holds a pick-up in its turning state for as long as a test needs. The
// two-argument Gira drops its second argument and forwards to the other.
struct MotorGiro final : Motor {
  void Gira(uint32_t a, int32_t) override { Gira(a); }
  void Gira(uint32_t a) override {
    if (m_pBicho) m_pBicho->m_aAngulo = a;
    m_eEstadoOrden = bGiroInmediato ? CUMPLIDO : EJECUTANDO;
  }
  void Para() override {}
  bool bGiroInmediato = true;
};

// The syringe action: it only keeps what it is told.
struct AUJeringuillaFalsa final : CAcUsuario {
  // The same number is passed to BuscaAUPorTipo(51) when a test fetches this action, so the two
  // must agree.
  int32_t GetTipo() const override { return 51; }
  bool EstaActiva() const override { return false; }
  // Every message is kept in order of arrival, and the test compares the whole vector, so an extra
  // or repeated message fails as surely as a missing one.
  bool RecibeMensaje(int32_t iMensaje, intptr_t) override {
    mensajes.push_back(iMensaje);
    return true;
  }
  std::vector<int32_t> mensajes;
};
CAcUsuario* CreaJeringuilla() { return new AUJeringuillaFalsa(); }

using acciones_prueba::CreaQuieta;

// A local Crea, distinct from acciones_prueba::Crea. Only CreaQuieta is brought in by the using
// declaration, so the actions made here are not wrapped in ConVoz and leave g_Voces alone.
template <class T>
CAcUsuario* Crea() {
  return new T();
}

// Pairs each action name with the function that makes it. The names in kAcciones are the same
// four, and one added there needs a row here.
TEntradaRegistro<CAcUsuario> g_Filas[] = {
    {"AUGoTo", &Crea<AUGoTo>},
    {"AUCoger", &Crea<AUCoger>},
    {"AUUsarJeringuilla", &CreaJeringuilla},
    {"AUApostarse", &CreaQuieta},
};
constexpr const char* kAcciones = ".ACCIONES ( ( AUGoTo [ ] ) ( AUCoger [ ] ) ( AUUsarJeringuilla [ ] ) ( AUApostarse [ ] ) )";

constexpr const char* kParametros = ".RADIOINI 5 .RADIOFIN 40 .ALTURA 30 .VELEXPANSION 2 .DURACION 12 .NUM_BRAZOS 4 .NUM_TROZOS 2";

// Answers with a spot 10 units further along x than the other object, in that object's sector, and
// never fails. An object at x = 60 gives x = 70.
bool BuscaAlLado(IBicho*, IBicho* pOtro, float, uint32_t, TVector3* pPos, CSector** ppSector) {
  auto* p = static_cast<CBicho*>(pOtro);
  *pPos = {p->m_Pos.vPos.x + 10.0f, p->m_Pos.vPos.y, p->m_Pos.vPos.z};
  *ppSector = p->m_Pos.pSector;
  return true;
}

// The path tool created last, kept so that a test can set its estados before a tick. It does not
// own the tool: DestruyePathTool does the deleting.
PathToolPrueba* g_pPathTool = nullptr;
PathTool* CreaPathTool() { return g_pPathTool = new PathToolPrueba; }
void DestruyePathTool(PathTool* p) { delete p; }

// The pages the special-object page was handed.
std::vector<std::string> g_Paginas;

// One allied unit, b, driven by a real CComporUsuario whose services are replaced by scripted
// ones. The units hold bare pointers to members of this fixture (motor, gel, cylinders,
// behaviours), so those links have to be undone before the base fixture is torn down.
struct Coger : fijos_prueba::Mundo {
  MundoGrabaFijos graba;
  ServiciosAcciones servicios;
  MotorGiro motor;
  GestorEstadosLogicos gel;
  CComporUsuario c;
  CBicho* b = nullptr;
  Cilindro cilYo, cilOtro;
  std::vector<std::unique_ptr<CComportamiento>> comportamientos;
  std::vector<std::unique_ptr<fijos_prueba::Registro>> registros;
  // Starts from a copy of the current services and replaces fnMuestraManual alone, so the others
  // keep working as they were. The earlier value comes back when the fixture is destroyed.
  test_support::ScopedValue<TServiciosMundoVisores> visores{g_ServiciosMundoVisores, [] {
                                                              TServiciosMundoVisores v = g_ServiciosMundoVisores;
                                                              v.fnMuestraManual = [](const char* sz) { g_Paginas.push_back(sz); };
                                                              return v;
                                                            }()};

  void SetUp() override {
    fijos_prueba::Mundo::SetUp();
    // The list is global and outlives each fixture, so pages shown in an earlier test would
    // otherwise be counted in this one.
    g_Paginas.clear();
    graba.m = this;
    // Installed before Prepara reads kAcciones, so that the action names are looked up in g_Filas
    // and path tools come from CreaPathTool.
    servicios.Pon(&graba, CreaPathTool, DestruyePathTool, BuscaAlLado, g_Filas);
    b = Unidad("COMANDO", {50, 50, 0});
    b->m_iVidaInicial = b->m_iVida = 100;
    b->m_eBandoInicial = ALIADO;
    b->m_eEstadoFisico = FST_ANDANDO;
    b->m_pMotor = &motor;
    motor.m_pBicho = b;
    gel.Init(nullptr);
    gel.SetBicho(b);
    b->m_pGEL = &gel;
    cilYo.Init(1.8f, 0.3f);
    cilOtro.Init(2, 1);
    b->m_pVolColision = &cilYo;
    b->m_fRadioExtraManejo = 0.5f;
    Mete(b);
    b->AseguraInventario();
    RellenaListaAliados(w);
    ASSERT_EQ(Prepara(c, b, kAcciones), 0);
    c.PostInit();
    c.Run();
  }
  void TearDown() override {
    for (CBicho* p : todos)
      if (p->m_pVolColision == &cilOtro || p->m_pVolColision == &cilYo) p->m_pVolColision = nullptr;
    c.Desliga();
    c.Desactiva();
    b->m_pMotor = nullptr;
    b->m_pGEL = nullptr;
    VaciaListaAliados();
    servicios.Restaura();
    fijos_prueba::Mundo::TearDown();
  }
  AUCoger* Coge() const { return static_cast<AUCoger*>(c.BuscaAUPorTipo(AUCoger::TIPO)); }
  // The order travels as an address inside an integer. Callers often pass a temporary, which dies
  // at the end of the statement, so the order can be read only during the call.
  void Da(const TOrdenUsuario& o) { c.RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&o)); }
  // An order without a target gets a null pBicho. The walk and teleport orders fill in u.pos
  // afterwards.
  static TOrdenUsuario Orden(TVerbo v, CBicho* p = nullptr) {
    TOrdenUsuario o;
    o.eVerbo = v;
    o.u.pBicho = p;
    return o;
  }
  // An object lying east of the unit, of the kind, pickable as the classes say, with a behaviour
  // that keeps its messages.
  CBicho* Objeto(const char* szToken, int32_t iTipo, uint32_t uClases, void* pInfo = nullptr) {
    CBicho* o = Unidad(szToken, {60, 50, 0});
    o->m_eTipoInfoEspecial = iTipo;
    o->m_pInfoEspecial = pInfo;
    o->m_uFlagsCogible = uClases;
    registros.push_back(std::make_unique<fijos_prueba::Registro>());
    // registros holds unique_ptrs, so when the vector grows only the pointers move and the address
    // stored here stays valid.
    o->m_pComportamiento = registros.back().get();
    Mete(o);
    return o;
  }
  // An object of the world's own behaviour, from its settings.
  template <class T>
  CBicho* Real(const char* szToken, const std::string& claves = "") {
    CBicho* o = Unidad(szToken, {60, 50, 0});
    Mete(o);
    comportamientos.push_back(std::make_unique<T>());
    EXPECT_EQ(Prepara(*static_cast<T*>(comportamientos.back().get()), o, claves), 0);
    return o;
  }
  // The cast is unchecked, so this works only for objects made by Objeto. One made by Real has a
  // game behaviour in that place, not a Registro.
  static const fijos_prueba::Registro& Oye(const CBicho* o) {
    return *static_cast<const fijos_prueba::Registro*>(o->m_pComportamiento);
  }
  // Matches the message number alone and ignores the argument sent with it.
  static int32_t Cuenta(const CBicho* o, int32_t iMensaje) {
    const auto& m = Oye(o).mensajes;
    return int32_t(std::count_if(m.begin(), m.end(), [&](const auto& p) { return p.first == iMensaje; }));
  }
  // Ordered, walked up to (within reach, facing it) and ticked until the action stops.
  void TomaDelTodo(CBicho* o) {
    // The order comes before the move, so the pick-up starts from the unit's previous place and
    // only then finds itself beside the object.
    Da(Orden(V_COGE_BICHO, o));
    AlAlcance(o);
    // The limit of 20 ticks matters for an unrolled ladder: its pick-up waits for a message that
    // nobody sends here, so the loop ends with the action still active.
    for (int i = 0; i < 20 && Coge()->EstaActiva(); ++i) {
      // Set anew before each tick, so that the path tool reports the walk as finished whenever the
      // action asks during it.
      g_pPathTool->estados = {PathTool::CUMPLIDO};
      c.Run();
    }
  }
  // Puts the unit 0.6 west of the object and facing it, since angle 0 looks along +x. For an
  // object at x = 60 the unit stands at x = 59.4.
  void AlAlcance(CBicho* o) {
    o->m_pVolColision = &cilOtro;
    b->m_Pos.vPos = {o->m_Pos.vPos.x - 0.6f, o->m_Pos.vPos.y, o->m_Pos.vPos.z};
    b->m_aAngulo = 0;
  }
};

// Runs all the kinds through one unit and one pack, so whatever a case leaves behind is still
// there for the next. The checks therefore look at the case's own object, or at state cleared
// before the pick-up.
TEST_F(Coger, TakingEachKindDoesWhatItsKindAsks) {
  struct Caso {
    const char* nombre;
    int32_t iTipo;
    bool bEnTrampa;       // laid in a trip-wire first
    bool bRegistroTrampa; // its record still names the wire after the pick-up
  };
  const Caso casos[] = {
      {"decoy", INFO_ESPECIAL_SENUELO, false, false},
      {"timed bomb", INFO_ESPECIAL_BOMBA_RETARDO, true, false},
      {"remote bomb", INFO_ESPECIAL_BOMBA_ACTIVACION, true, false},
      {"clip", INFO_ESPECIAL_CARGADOR, false, false},
      {"grenade", INFO_ESPECIAL_GRANADA, true, false},
      {"land mine", INFO_ESPECIAL_MINA, true, true},
      {"anti-tank mine", INFO_ESPECIAL_MINA_CONTRA_CARRO, true, true},
      {"syringe", INFO_ESPECIAL_JERINGUILLA, false, false},
      {"grenade box", INFO_ESPECIAL_CAJA_GRANADAS, false, false},
      {"backpack", INFO_ESPECIAL_MOCHILA, false, false},
      {"ampoule", INFO_ESPECIAL_AMPOLLA, false, false},
      {"radio codes", INFO_ESPECIAL_CODIGOS_RADIO, false, false},
  };
  auto* jeringuilla = static_cast<AUJeringuillaFalsa*>(c.BuscaAUPorTipo(51));
  TInfoCargador infoPareja{10, TInfoCargador::RIFLE}, infoCargador{5, TInfoCargador::RIFLE};
  CBicho* pareja = Objeto("PAREJA", INFO_ESPECIAL_CARGADOR, FC_CARGADOR, &infoPareja);
  // This clip must be in the pack before the loop: the clip case adds its 5 rounds to these 10 and
  // expects 15, with the picked-up clip itself in no container.
  b->MeteEnContenedor(pareja);
  int n = 0;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    const std::string tok = "OBJETO" + std::to_string(n++);
    CBicho* o = nullptr;
    CBicho* dentro = nullptr;  // what a box or backpack holds
    switch (k.iTipo) {
      case INFO_ESPECIAL_BOMBA_RETARDO: o = Real<ComporBomba>(tok.c_str(), std::string(kParametros) + " .RETARDO 40"); break;
      case INFO_ESPECIAL_BOMBA_ACTIVACION: o = Real<ComporBomba>(tok.c_str(), kParametros); break;
      case INFO_ESPECIAL_GRANADA: o = Real<ComporGranada>(tok.c_str()); break;
      case INFO_ESPECIAL_MINA: o = Real<ComporMina>(tok.c_str(), kParametros); break;
      case INFO_ESPECIAL_MINA_CONTRA_CARRO: o = Real<ComporMinaContraCarro>(tok.c_str(), kParametros); break;
      case INFO_ESPECIAL_CARGADOR: o = Objeto(tok.c_str(), k.iTipo, FC_CARGADOR, &infoCargador); break;
      case INFO_ESPECIAL_CAJA_GRANADAS:
      case INFO_ESPECIAL_MOCHILA:
        o = Objeto(tok.c_str(), k.iTipo, FC_GENERICO);
        o->m_pContenedor = new CContenedor();
        dentro = Objeto((tok + "_DENTRO").c_str(), INFO_ESPECIAL_NINGUNO, FC_GENERICO);
        o->MeteEnContenedor(dentro);
        break;
      default: o = Objeto(tok.c_str(), k.iTipo, FC_GENERICO); break;
    }
    // The mine is laid disarmed, as a detector leaves it.
    if (k.iTipo == INFO_ESPECIAL_MINA || k.iTipo == INFO_ESPECIAL_MINA_CONTRA_CARRO)
      o->RecibeMensaje(MSG_DESACTIVA_EXPLOSIVO, 0);
    CBicho* trampa = nullptr;
    ComporTrampaCable* pTrampa = nullptr;
    if (k.bEnTrampa) {
      trampa = Real<ComporTrampaCable>((tok + "_TRAMPA").c_str());
      pTrampa = static_cast<ComporTrampaCable*>(trampa->m_pComportamiento);
      trampa->RecibeMensaje(MSG_TE_PONGO_BOMBA, reinterpret_cast<intptr_t>(o));
      // Confirms that the wire holds the explosive beforehand. Without this the later null check
      // would also pass if the laying had done nothing.
      ASSERT_EQ(pTrampa->m_Info.pExplosivo, o);
    }
    // One fake serves every case. The syringe's message would otherwise still be there when the
    // grenade box expects none.
    jeringuilla->mensajes.clear();
    TomaDelTodo(o);
    ASSERT_FALSE(Coge()->EstaActiva());
    if (trampa) {
      EXPECT_EQ(pTrampa->m_Info.pExplosivo, nullptr) << "the wire let it go";
      // A grenade's link is read as the first pointer in its info record, so this line depends on
      // that field staying first. The other explosives are read through InfoExplosivoDe.
      const IBicho* pNombrada = k.iTipo == INFO_ESPECIAL_GRANADA ? *static_cast<CBicho* const*>(o->m_pInfoEspecial)
                                                                 : InfoExplosivoDe(o)->pAsociado;
      EXPECT_EQ(pNombrada, k.bRegistroTrampa ? trampa : nullptr);
    }
    switch (k.iTipo) {
      case INFO_ESPECIAL_CARGADOR:
        EXPECT_EQ(infoPareja.iBalas, 15) << "joined the clip of its weapon";
        EXPECT_EQ(o->m_pContenidoEn, nullptr);
        break;
      case INFO_ESPECIAL_CAJA_GRANADAS:
      case INFO_ESPECIAL_MOCHILA:
        EXPECT_EQ(dentro->m_pContenidoEn, b) << "its contents moved";
        EXPECT_EQ(o->m_pContenidoEn, nullptr) << "not the box itself";
        EXPECT_FALSE(o->m_bVisible) << "an emptied one goes";
        break;
      default:
        EXPECT_EQ(o->m_pContenidoEn, b) << "in the pack";
        break;
    }
    const bool bSenuelo = k.iTipo == INFO_ESPECIAL_SENUELO || k.iTipo == INFO_ESPECIAL_GRANADA;
    // Checked for the decoy and the grenade only; for the remaining kinds nothing is asserted
    // about GetSenuelo.
    if (bSenuelo) { EXPECT_EQ(c.GetSenuelo(), o) << "a decoy to lay"; }
    const auto& tipo7 = c.GetObjetosTipo7();
    // Searches for this case's object instead of looking at the list's size, so the remote bomb
    // taken earlier does not upset the later cases.
    EXPECT_EQ(std::find(tipo7.begin(), tipo7.end(), o) != tipo7.end(), k.iTipo == INFO_ESPECIAL_BOMBA_ACTIVACION);
    const bool bRecarga = k.iTipo == INFO_ESPECIAL_JERINGUILLA || k.iTipo == INFO_ESPECIAL_AMPOLLA;
    EXPECT_EQ(jeringuilla->mensajes, bRecarga ? std::vector<int32_t>{MSG_RECARGA_JERINGUILLA} : std::vector<int32_t>{});
    if (k.iTipo == INFO_ESPECIAL_CODIGOS_RADIO) {
      EXPECT_EQ(Cuenta(o, MSG_ENTRADA_EN_CONTENEDOR), 2) << "once as any object, once more as radio codes";
    }
  }
}

// A mine taken off a wire keeps naming it; put down and taken again, it must not unhook the bomb
// laid in that wire since.
TEST_F(Coger, ASecondMinePickUpLeavesTheWiresNewBomb) {
  CBicho* mina = Real<ComporMina>("MINA", kParametros);
  mina->RecibeMensaje(MSG_DESACTIVA_EXPLOSIVO, 0);
  CBicho* trampa = Real<ComporTrampaCable>("TRAMPA");
  auto* pTrampa = static_cast<ComporTrampaCable*>(trampa->m_pComportamiento);
  trampa->RecibeMensaje(MSG_TE_PONGO_BOMBA, reinterpret_cast<intptr_t>(mina));
  TomaDelTodo(mina);
  ASSERT_EQ(mina->m_pContenidoEn, b);
  EXPECT_EQ(pTrampa->m_Info.pExplosivo, nullptr);
  // The test rests on this stale link: the mine names the wire although the wire no longer holds
  // it. If the record were cleared, the second pick-up would have nothing to let go of and would
  // prove nothing.
  ASSERT_EQ(InfoExplosivoDe(mina)->pAsociado, trampa) << "a mine keeps its record";
  CBicho* bomba = Real<ComporBomba>("BOMBA", kParametros);
  trampa->RecibeMensaje(MSG_TE_PONGO_BOMBA, reinterpret_cast<intptr_t>(bomba));
  ASSERT_EQ(pTrampa->m_Info.pExplosivo, bomba);
  // Puts the mine back on the ground where Real first laid it, so that it can be ordered again
  // while the bomb sits in the wire.
  b->SacaDeContenedorEnPos(mina, {60, 50, 0}, En(60, 50), 0);
  TomaDelTodo(mina);
  EXPECT_EQ(mina->m_pContenidoEn, b);
  EXPECT_EQ(pTrampa->m_Info.pExplosivo, bomba) << "the wire keeps the bomb laid since";
  EXPECT_EQ(static_cast<ComporBomba*>(bomba->m_pComportamiento)->m_Info.pAsociado, trampa);
}

// Cut while grabbing (a pick-up sequence of 16 frames) or while the ladder rolls up, by a new
// walk order, a hit (the stop of a lethal one) or a teleport: the object still lands in the pack and the ladder is told to
// stop rolling. Cut walking, braking or turning: nothing is taken.
TEST_F(Coger, ACutPickUpStillLandsInThePackOnceItIsGrabbing) {
  // Gives the unit a grabbing sequence that takes time, so the pick-up stays in COGIENDO_BICHO
  // long enough to be cut there.
  acciones_prueba::ConAnimacion anim(b, "[ .SEC COGER .USAR Andar ]");
  enum TCorte { ORDEN_ANDAR, IMPACTO, TELETRANSPORTE };
  struct Caso {
    int32_t iEstado;
    TCorte eCorte;
    bool bCogido;
  };
  std::vector<Caso> casos;
  // Five states by three cuts make 15 cases. The object is expected in the pack in 6 of them: the
  // three cuts while grabbing and the three while the ladder rolls up.
  for (int32_t e : {int32_t(AUCoger::YENDO_A_COGER), int32_t(AUCoger::COGIENDO_BICHO), int32_t(AUCoger::FRENANDO),
                    int32_t(AUCoger::ENCARANDO_A_BICHO), int32_t(AUCoger::ESPERANDO_ESCALA)})
    for (TCorte k : {ORDEN_ANDAR, IMPACTO, TELETRANSPORTE})
      casos.push_back({e, k, e == AUCoger::COGIENDO_BICHO || e == AUCoger::ESPERANDO_ESCALA});
  // Declared outside the loop because the ladders keep a pointer to it, and reset for each case so
  // that every ladder starts out unrolled.
  TInfoEscala escala{};
  int n = 0;
  for (const Caso& k : casos) {
    SCOPED_TRACE("state " + std::to_string(k.iEstado) + " cut " + std::to_string(int(k.eCorte)));
    const std::string tok = "OBJETO" + std::to_string(n++);
    escala = TInfoEscala{};
    escala.bPortatil = escala.bDesenrollada = 1;
    CBicho* o = k.iEstado == AUCoger::ESPERANDO_ESCALA
                    ? Objeto(tok.c_str(), INFO_ESPECIAL_ESCALA_PORTATIL, FC_GENERICO, &escala)
                    : Objeto(tok.c_str(), INFO_ESPECIAL_NINGUNO, FC_GENERICO);
    b->m_Pos.vPos = {50, 50, 0};
    b->m_aAngulo = 0x80000000u;  // facing away
    // Only the turning case needs a turn that never completes; in the others it would keep the
    // pick-up from getting past that state.
    motor.bGiroInmediato = k.iEstado != AUCoger::ENCARANDO_A_BICHO;
    Da(Orden(V_COGE_BICHO, o));
    // A stop order given to a standing unit that is still walking leads to FRENANDO, so this case
    // needs no ticks. YENDO_A_COGER needs nothing beyond the pick-up order.
    if (k.iEstado == AUCoger::FRENANDO) Da(Orden(V_DEJA_DE_IR));
    if (k.iEstado != AUCoger::YENDO_A_COGER && k.iEstado != AUCoger::FRENANDO) {
      AlAlcance(o);
      // AlAlcance has just faced the unit towards the object. Turning it half round again makes
      // the pick-up go through its turning state.
      b->m_aAngulo = 0x80000000u;
      // Stops at the first tick that shows the wanted state, since one tick more could carry the
      // action past it.
      for (int i = 0; i < 6 && Coge()->m_uEstado != k.iEstado; ++i) {
        g_pPathTool->estados = {PathTool::CUMPLIDO};
        c.Run();
      }
    }
    // A case that missed its state would test a cut somewhere else, so it ends the test here.
    ASSERT_EQ(Coge()->m_uEstado, k.iEstado);
    switch (k.eCorte) {
      case ORDEN_ANDAR: {
        TOrdenUsuario anda = Orden(V_VETE_A_PUNTO);
        anda.u.pos = {{20, 20, 0}, En(20, 20)};
        Da(anda);
        break;
      }
      case IMPACTO:
        Coge()->Para(PARA_IMPACTO);
        break;
      case TELETRANSPORTE: {
        TOrdenUsuario t = Orden(V_TELETRANSPORTATE_A_PUNTO);
        t.u.pos = {{20, 20, 0}, En(20, 20)};
        Da(t);
        break;
      }
    }
    EXPECT_FALSE(Coge()->EstaActiva());
    EXPECT_EQ(o->m_pContenidoEn == b, k.bCogido);
    if (k.iEstado == AUCoger::ESPERANDO_ESCALA) {
      EXPECT_EQ(Cuenta(o, MSG_ENROLLATE), 1);
      EXPECT_EQ(Cuenta(o, MSG_NO_TERMINES_DE_ENROLLARTE), 1) << "the ladder stops rolling up";
    }
    // Takes the object out of the pack and ends whatever action the cut started, such as the new
    // walk, so that the next case begins with an idle unit.
    if (o->m_pContenidoEn == b) b->QuitaDeContenedor(o);
    if (CAcUsuario* a = c.GetAUActiva()) a->Para(PARA_FIN);
  }
}

// A rope ladder lying rolled up is taken as it is; an unrolled one is rolled up first and taken
// once it says it is done.
TEST_F(Coger, OnlyAnUnrolledRopeLadderIsRolledUpFirst) {
  TInfoEscala enrollada{}, desenrollada{};
  enrollada.bPortatil = 1;
  desenrollada.bPortatil = desenrollada.bDesenrollada = 1;
  CBicho* e1 = Objeto("ENROLLADA", INFO_ESPECIAL_ESCALA_PORTATIL, FC_GENERICO, &enrollada);
  TomaDelTodo(e1);
  EXPECT_EQ(e1->m_pContenidoEn, b);
  EXPECT_EQ(Cuenta(e1, MSG_ENROLLATE), 0);
  CBicho* e2 = Objeto("DESENROLLADA", INFO_ESPECIAL_ESCALA_PORTATIL, FC_GENERICO, &desenrollada);
  TomaDelTodo(e2);
  EXPECT_EQ(Cuenta(e2, MSG_ENROLLATE), 1);
  // TomaDelTodo has used up its ticks here, and the pick-up is still waiting with the ladder
  // outside the pack.
  EXPECT_EQ(Coge()->m_uEstado, AUCoger::ESPERANDO_ESCALA);
  EXPECT_EQ(e2->m_pContenidoEn, nullptr);
  // The ladder's behaviour is a Registro that only records, so the test itself sends the news that
  // rolling up is over. It goes to the unit's behaviour, not to the ladder.
  c.RecibeMensaje(MSG_FIN_OPERACION_ESCALA_DESPLEGABLE, 0);
  c.Run();
  EXPECT_EQ(e2->m_pContenidoEn, b);
  EXPECT_FALSE(Coge()->EstaActiva());
}

// A stop order on the way brakes a standing unit and ends a crouched one's pick-up at once.
TEST_F(Coger, AStopOrderBrakesStandingAndEndsCrouched) {
  struct Caso {
    const char* nombre;
    int32_t iPostura;
    bool bActiva;
  };
  for (const Caso& k : {Caso{"standing", EL_NORMAL, true}, Caso{"crouched", EL_AGACHADO, false}}) {
    SCOPED_TRACE(k.nombre);
    // The posture is set before the pick-up is ordered, so the walk and the stop order both happen
    // in it.
    gel.SetEstado(k.iPostura, nullptr);
    CBicho* o = Objeto(k.nombre, INFO_ESPECIAL_NINGUNO, FC_GENERICO);
    Da(Orden(V_COGE_BICHO, o));
    ASSERT_EQ(Coge()->m_uEstado, AUCoger::YENDO_A_COGER);
    Da(Orden(V_DEJA_DE_IR));
    EXPECT_EQ(Coge()->EstaActiva(), k.bActiva);
    if (k.bActiva) { EXPECT_EQ(Coge()->m_uEstado, AUCoger::FRENANDO); }
    // Ends the braking left by the standing case, so that the crouched one does not start with a
    // pick-up in progress.
    Coge()->Para(PARA_FIN);
  }
}

// The kind's page is handed over on the first pick-up of the kind only, and never for kinds a
// squad member does not take as such (bodies, loads, backpacks, unnamed) or have no page.
TEST_F(Coger, TheFirstPickUpOfAKindShowsItsPageOnce) {
  // Four pick-ups give one page: the first pistol shows it, the second is a repeat of the kind,
  // the clip has no page and the grenade carries FC_SIN_NOMBRE.
  TomaDelTodo(Objeto("PISTOLA1", INFO_ESPECIAL_PISTOLA, FC_ARMA));
  TomaDelTodo(Objeto("PISTOLA2", INFO_ESPECIAL_PISTOLA, FC_ARMA));
  TomaDelTodo(Objeto("SIN_PAGINA", INFO_ESPECIAL_CARGADOR, FC_CARGADOR));
  TomaDelTodo(Objeto("SIN_NOMBRE", INFO_ESPECIAL_GRANADA, FC_ARMA | FC_SIN_NOMBRE));
  EXPECT_EQ(g_Paginas, std::vector<std::string>{"PISTOLA"});
  CBicho* otra = Objeto("PISTOLA3", INFO_ESPECIAL_PISTOLA, FC_ARMA);
  // Called directly, with no pick-up. The argument true shows the page again although the kind has
  // been seen, taking the list from one entry to two.
  otra->MuestraObjetoEspecial(true);
  EXPECT_EQ(g_Paginas, (std::vector<std::string>{"PISTOLA", "PISTOLA"})) << "examining forces it";
  // Not while a demo is recorded or played back.
  for (int iCaso = 0; iCaso < 2; ++iCaso) {
    // Both service tables are restored at the end of each turn, so the second turn tests playback
    // alone, without the recording flag of the first.
    test_support::ScopedValue<TServiciosVisores> graba{g_ServiciosVisores, g_ServiciosVisores};
    test_support::ScopedValue<TServiciosVentanas> reproduce{g_ServiciosVentanas, g_ServiciosVentanas};
    if (iCaso == 0) g_ServiciosVisores.fnGrabandoRolling = [] { return true; };
    if (iCaso == 1) g_ServiciosVentanas.fnReproduciendoRolling = [] { return true; };
    otra->MuestraObjetoEspecial(true);
  }
  // Still the two pages from before: neither forced call in the loop added one.
  EXPECT_EQ(g_Paginas.size(), 2u);
}

}  // namespace

}  // namespace VELTA_UNICO
