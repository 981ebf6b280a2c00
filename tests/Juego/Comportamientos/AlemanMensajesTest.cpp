// The messages a German script soldier answers on the fake world: stripped of his uniform, his
// weapons taken, asked what he does and where he was stripped, told not to fire, to pass a fire
// order to his weapon, to drop a bomb; a hit of a splashing kind; and the stripped soldier's saved
// fields.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Choque.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Percepcion/EventoSonido.h"
#include "Juego/Percepcion/Sentidos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/SigueScript.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Support/CapturaLog.h"
#include "AlemanOidoPrueba.h"

namespace VELTA_UNICO {

namespace {

// The messages a unit received, in order.
class ComporBuzonMensajes final : public CComportamiento {
 public:
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override { recibidos.emplace_back(iMensaje, iParam); }
  std::vector<std::pair<int32_t, intptr_t>> recibidos;
};

// Continuous logical sounds: made, moved and removed.
struct SonidosContinuos : ISonidosLogicos {
  int32_t Init() override { return 0; }
  void Run() override {}
  int32_t SetRadio(uint32_t, float) override { return 0; }
  EventoSonido* CreaContinuo(uint32_t uFli, const TVector3&, CSector*, IBicho*) override {
    creados.push_back(uFli);
    return &sonido;
  }
  bool Borra(EventoSonido* p) override {
    borrados += p == &sonido ? 1 : 0;
    return true;
  }
  void Mueve(EventoSonido* p, const TVector3&, CSector*) override { movidos += p == &sonido ? 1 : 0; }
  EventoSonido sonido;
  std::vector<uint32_t> creados;
  int32_t movidos = 0, borrados = 0;
};

struct AlemanMensajes : AlemanOido {
  void TearDown() override {
    bicho.m_uFlagsBicho = 0;
    bicho.m_uFlagsVisibilidad[0] = bicho.m_uFlagsVisibilidad[1] = 0;
    bicho.m_pHabitaculoDentro = nullptr;
    AlemanOido::TearDown();
  }
  void Mensaje(int32_t iMensaje, intptr_t iParam = 0) { aleman->RecibeMensaje(iMensaje, iParam); }
  template <class T>
  void Mensaje(int32_t iMensaje, T* p) {
    aleman->RecibeMensaje(iMensaje, reinterpret_cast<intptr_t>(p));
  }
  // In the shooting reaction iSti on the emitter (its entry is the reaction's own test's).
  void Dispara(int32_t iSti) {
    auto& e = const_cast<TEstadosAleman&>(Estados());
    e.eGlobal = STG_INDEPENDIENTE;
    e.eIndep = iSti;
    const TTarget& t = iSti == STI_DISPARANDO ? aleman->TargetDisparando() : aleman->Target();
    const_cast<TTarget&>(t).SetBicho(&emisor);
  }
  // A pistol shot from the emitter, kind iTipo.
  void Impacto(int32_t iTipo = TImpacto::TIPO_PISTOLA) {
    impacto.InitDeTabla(iTipo);
    golpe = TMensajeImpacto{&emisor, nullptr, &impacto, 90, 100, 0, nullptr, 0};
    Mensaje(MSG_ERES_IMPACTADO, &golpe);
  }
  TDondeDesnudo Pregunta(CBicho* pPreguntador) {
    TDondeDesnudo r;
    r.pPreguntador = pPreguntador;
    Mensaje(MSG_DIME_DONDE_TE_DESPELOTARON, &r);
    return r;
  }
  std::vector<CBicho*> Avisados() const {
    std::vector<CBicho*> v;
    const CLista<CBicho*>& l = aleman->Avisados();
    for (auto* n = l.Primero(); n; n = l.Siguiente(n)) v.push_back(n->m_Elemento);
    return v;
  }
  TImpacto impacto;
  TMensajeImpacto golpe{};
};

bool MismaPos(const TDescriptorPos& a, const TDescriptorPos& b) {
  return a.vPos.x == b.vPos.x && a.vPos.y == b.vPos.y && a.vPos.z == b.vPos.z && a.pSector == b.pSector;
}

// Stripped by the uniform message or by the uniform being taken from him: the stripped figure,
// the flag and sight class, where it happened and nobody told yet. Any other object taken is not
// a stripping; a weapon taken makes him check his weapons, disarmed when none is left.
TEST_F(AlemanMensajes, TheUniformOrAWeaponTakenFromHim) {
  CBicho uniforme, arma, otro;
  uniforme.m_eTipoInfoEspecial = INFO_ESPECIAL_TRAJE;
  arma.m_uFlagsCogible = FC_ARMA;
  struct Caso {
    const char* szNombre;
    int32_t iMensaje;
    CBicho* pObjeto;
    bool bDesnudo;
    bool bRevisa;
  };
  const Caso casos[] = {
      {"uniform message", MSG_TE_QUITO_UNIFORME, nullptr, true, false},
      {"uniform object taken", MSG_TE_QUITO_BICHO, &uniforme, true, false},
      {"weapon taken", MSG_TE_QUITO_BICHO, &arma, false, true},
      {"something else taken", MSG_TE_QUITO_BICHO, &otro, false, false},
      {"nothing taken", MSG_TE_QUITO_BICHO, nullptr, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    bicho.m_uFlagsBicho = 0;
    bicho.m_uFlagsVisibilidad[1] = 0;
    EnPuesto();
    Mensaje(MSG_DEJAS_DE_ESTAR_ATONTADO, &emisor);  // a comrade told before: forgotten when stripped
    bicho.m_Pos.vPos = {120, 130, 0};
    Mensaje(c.iMensaje, c.pObjeto);
    EXPECT_EQ(aleman->Especiales().bDesnudo != 0, c.bDesnudo);
    EXPECT_EQ((bicho.m_uFlagsBicho & FL_DESNUDO) != 0, c.bDesnudo);
    EXPECT_EQ((bicho.m_uFlagsVisibilidad[1] & FV2_TIO_EN_PELOTAS) != 0, c.bDesnudo);
    EXPECT_EQ(std::string(aleman->Config().szAnimacion) == "desnudo.ani", c.bDesnudo);
    EXPECT_EQ(aleman->Especiales().bRevisarArmas != 0, c.bRevisa);
    if (c.bDesnudo) {
      EXPECT_TRUE(MismaPos(aleman->PosDesnudo(), bicho.m_Pos));
      EXPECT_TRUE(Avisados().empty());
      EXPECT_EQ(aleman->VecesAvisado(), 0);
    } else {
      EXPECT_EQ(Avisados(), std::vector<CBicho*>{&emisor});
    }
    Tick();
    EXPECT_EQ((bicho.m_uFlagsBicho & FL_DESARMADO) != 0, c.bRevisa) << "the fake soldier holds no weapon";
    EXPECT_EQ(aleman->Especiales().bRevisarArmas != 0, c.bRevisa) << "checked again while none is found";
  }
}

// Asked where he was stripped: only a stripped soldier marks the question asked, and tells at most
// three different askers where, each once, with how many he has told.
TEST_F(AlemanMensajes, WhereHeWasStrippedIsToldAtMostThreeTimesEachOnce) {
  EnPuesto();
  CBicho a, b, c, d;
  TDondeDesnudo r = Pregunta(&a);
  EXPECT_EQ(r.uEstado, 0u) << "not stripped: no answer";
  bicho.m_Pos = {{120, 130, 0}, &sector};
  Mensaje(MSG_TE_QUITO_UNIFORME);
  bicho.m_Pos = {{0, 0, 0}, nullptr};
  struct Caso {
    CBicho* pPreguntador;
    uint32_t uEstado;
    int32_t iVeces;
  };
  const Caso casos[] = {{&a, 3, 1}, {&a, 2, 0}, {&b, 3, 2}, {&c, 3, 3}, {&d, 2, 0}, {&b, 2, 0}};
  for (const Caso& k : casos) {
    r = Pregunta(k.pPreguntador);
    EXPECT_EQ(r.uEstado, k.uEstado);
    EXPECT_EQ(r.iVeces, k.iVeces);
    EXPECT_EQ(r.pPreguntador, k.pPreguntador);
    if (k.uEstado & TDondeDesnudo::CONTESTADO) { EXPECT_TRUE(MismaPos(r.Pos, {{120, 130, 0}, &sector})); }
  }
  EXPECT_EQ(Avisados(), (std::vector<CBicho*>{&a, &b, &c}));
  EXPECT_EQ(aleman->VecesAvisado(), 3);
  // Stripped again, he starts telling afresh.
  Mensaje(MSG_TE_QUITO_UNIFORME);
  EXPECT_EQ(Pregunta(&d).uEstado, 3u);
}

// A comrade who woke him counts as told; carried and put down while stripped, the place becomes
// where he lies and nobody has been told of it.
TEST_F(AlemanMensajes, AStrippedSoldierPutDownIsStrippedWhereHeLies) {
  EnPuesto();
  Mensaje(MSG_TE_QUITO_UNIFORME);
  Mensaje(MSG_DEJAS_DE_ESTAR_ATONTADO, &emisor);
  Mensaje(MSG_DEJAS_DE_ESTAR_ATONTADO, 0);
  EXPECT_EQ(Avisados(), std::vector<CBicho*>{&emisor});
  EXPECT_EQ(Pregunta(&emisor).uEstado, 2u) << "the waker was told already";
  Mensaje(MSG_ERES_ATONTADO);
  ASSERT_EQ(Estados().eGlobal, STG_ATONTADO);
  Mensaje(MSG_TE_COJO_PARA_LLEVARTE, &emisor);
  bicho.m_Pos = {{300, 40, 0}, &sector};
  Mensaje(MSG_DEJO_DE_LLEVARTE, &emisor);
  EXPECT_TRUE(MismaPos(aleman->PosDesnudo(), {{300, 40, 0}, &sector}));
  EXPECT_TRUE(Avisados().empty());
  EXPECT_EQ(aleman->VecesAvisado(), 0);
  EXPECT_EQ(Pregunta(&emisor).uEstado, 3u);
}

// A soldier with his uniform put down keeps no stripping place.
TEST_F(AlemanMensajes, ADressedSoldierPutDownHasNoStrippingPlace) {
  EnPuesto();
  Mensaje(MSG_ERES_ATONTADO);
  Mensaje(MSG_TE_COJO_PARA_LLEVARTE, &emisor);
  bicho.m_Pos = {{300, 40, 0}, &sector};
  Mensaje(MSG_DEJO_DE_LLEVARTE, &emisor);
  EXPECT_TRUE(MismaPos(aleman->PosDesnudo(), {{0, 0, 0}, nullptr}));
}

// What he does and whom he fires at: his target's unit while firing (walking or in place), who
// hit him while hit outside a reaction, nothing otherwise.
TEST_F(AlemanMensajes, WhatHeDoesAndWhomHeFiresAt) {
  struct Caso {
    const char* szNombre;
    std::function<void(AlemanMensajes&)> prepara;
    int32_t iQueHaces;
    bool bTarget;
  };
  const Caso casos[] = {
      {"at his post", [](AlemanMensajes&) {}, 0, false},
      {"firing", [](AlemanMensajes& t) { t.Dispara(STI_DISPARANDO); }, 2, true},
      {"firing in place", [](AlemanMensajes& t) { t.Dispara(STI_DISPARANDO_QUIETO); }, 2, true},
      {"hit at his post", [](AlemanMensajes& t) { t.Impacto(); }, 3, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.szNombre);
    EnPuesto();
    c.prepara(*this);
    TRespuestaQueHaces r;
    r.iRespuesta = 9;
    r.TargetDummy.SetBicho(&bicho);
    Mensaje(MSG_QUE_HACES, &r);
    EXPECT_EQ(r.iRespuesta, c.iQueHaces);
    EXPECT_EQ(r.TargetBicho.m_pBicho, c.iQueHaces ? &emisor : nullptr);
    EXPECT_TRUE(r.TargetDummy.EstaVacio()) << "the record is cleared first";
    TTarget t;
    t.SetBicho(&bicho);
    Mensaje(MSG_A_QUIEN_DISPARAS, &t);
    EXPECT_EQ(t.m_pBicho, c.bTarget ? &emisor : nullptr);
    Mensaje(MSG_QUE_HACES, static_cast<TRespuestaQueHaces*>(nullptr));
    Mensaje(MSG_A_QUIEN_DISPARAS, static_cast<TTarget*>(nullptr));
  }
}

// The script state record's address is handed out; a comrade about to push him makes his shots
// blanks until he says he will not, or pushes him.
TEST_F(AlemanMensajes, TheScriptStateAndTheBlankShots) {
  EnPuesto();
  const CEstadoScript* p = nullptr;
  Mensaje(MSG_DAME_TU_STRUCT_ESTADO_SCRIPT, &p);
  EXPECT_EQ(p, aleman->EstadoScript());
  EXPECT_NE(p, nullptr);
  const uint8_t& fogueo = aleman->Disparador()->m_bDebeHacerEfectoDeDisparoFogueo;
  Mensaje(MSG_NO_DISPARES_QUE_VOY_A_EMPUJARTE);
  EXPECT_EQ(fogueo, 1);
  Mensaje(MSG_PUEDES_DISPARAR_QUE_NO_VOY_A_EMPUJARTE);
  EXPECT_EQ(fogueo, 0);
  Mensaje(MSG_NO_DISPARES_QUE_VOY_A_EMPUJARTE);
  Mensaje(MSG_TE_EMPUJO);
  EXPECT_EQ(Estados().eGlobal, STG_ATONTADO);
  EXPECT_EQ(fogueo, 0) << "the push clears it";
}

// A lookout's fire order reaches the weapon the gunner sits in, unless he fires in place himself;
// a gunner seated in nothing drops it.
TEST_F(AlemanMensajes, AFireOrderGoesOnToTheWeaponHeSitsIn) {
  CBicho canon;
  ComporBuzonMensajes buzon;
  canon.m_pComportamiento = &buzon;
  const TDescriptorPos punto = {{10, 20, 0}, nullptr};
  EnPuesto();
  Mensaje(MSG_COPILOTO_DISPARA_PUNTO, &punto);
  bicho.m_pHabitaculoDentro = &canon;
  Mensaje(MSG_COPILOTO_DISPARA_PUNTO, &punto);
  ASSERT_EQ(buzon.recibidos.size(), 1u);
  EXPECT_EQ(buzon.recibidos[0].first, MSG_COPILOTO_DISPARA_PUNTO);
  EXPECT_EQ(buzon.recibidos[0].second, reinterpret_cast<intptr_t>(&punto));
  Dispara(STI_DISPARANDO_QUIETO);
  Mensaje(MSG_COPILOTO_DISPARA_PUNTO, &punto);
  EXPECT_EQ(buzon.recibidos.size(), 1u) << "firing in place";
  canon.m_pComportamiento = nullptr;
}

// A comrade bumping into him is noticed, unless it is the one who said he stalks him.
TEST_F(AlemanMensajes, TheStalkerBumpsIntoHimUnnoticed) {
  for (const bool bAcecha : {false, true}) {
    SCOPED_TRACE(bAcecha ? "stalker" : "any ally");
    EnPuesto();
    emisor.m_eBando = ALIADO;
    emisor.m_uFlagsVisibilidad[0] = 0x2;  // ALIADO
    if (bAcecha) Mensaje(MSG_TE_ACECHO_SIGILOSO, &emisor);
    CPercepcion& p = *aleman->Percepcion();
    p.m_aDiferidos.clear();
    TChoque choque;
    choque.m_pBicho = &emisor;
    Mensaje(MSG_COLISION_DINAMICA, &choque);
    bool bEvento = false;
    for (const EventoPercepcion& e : p.m_aDiferidos) bEvento |= e.m_iId == EV_COL_ALIADO;
    EXPECT_EQ(bEvento, !bAcecha);
    Mensaje(MSG_DEJO_DE_ACECHARTE_SIGILOSO);
  }
  emisor.m_uFlagsVisibilidad[0] = 0;
}

// A hit: the watcher holds still, the soldier is interesting to patrols; a splashing hit leaves
// one continuous sound at him, moved with him while the hit lasts; once an ordinary hit is over the
// watcher is back.
TEST_F(AlemanMensajes, AHitSuspendsTheWatcherAndASplashIsHeardWhileItLasts) {
  SonidosContinuos sonidos;
  mundo_prueba::MundoPublicado publicado;
  publicado.mundo.m_pSonidosLogicos = &sonidos;
  struct Quita {
    CMundo& m;
    ~Quita() { m.m_pSonidosLogicos = nullptr; }
  } quita{publicado.mundo};
  bicho.m_eBando = bicho.m_eBandoInicial = ALEMAN;
  for (const int32_t iTipo : {13, int32_t(TImpacto::TIPO_PISTOLA)}) {
    SCOPED_TRACE(iTipo);
    bicho.m_iVidaInicial = bicho.m_iVida = 1000;
    bicho.m_uFlagsBicho = 0;
    bicho.m_uFlagsVisibilidad[0] = 0;
    sonidos.creados.clear();
    sonidos.movidos = 0;
    EnPuesto();
    Impacto(iTipo);
    EXPECT_TRUE(aleman->Flags() & FA_GOLPEADO);
    EXPECT_TRUE(aleman->Vigila()->EstaSuspendido());
    EXPECT_TRUE(bicho.m_uFlagsVisibilidad[0] & CAlemanScript::VIS_ALEMAN_INTERES);
    if (iTipo == 13) {
      EXPECT_EQ(sonidos.creados, std::vector<uint32_t>{0x5351504Cu});  // "SQPL"
      EXPECT_TRUE(aleman->SonidoContinuo());
      Tick();
      Tick();
      EXPECT_EQ(sonidos.movidos, 2);
      continue;
    }
    EXPECT_TRUE(sonidos.creados.empty());
    for (int i = 0; i < 400 && (aleman->Flags() & FA_GOLPEADO); ++i) Tick();
    ASSERT_FALSE(aleman->Flags() & FA_GOLPEADO);
    EXPECT_FALSE(aleman->Vigila()->EstaSuspendido()) << "the watcher is back once the hit ends";
  }
}

// Told to drop a bomb: it leaves the collision list and is shown again.
TEST_F(AlemanMensajes, ADroppedBombIsShownAndLeavesTheCollisions) {
  mundo_prueba::MundoPublicado publicado;
  EnPuesto();
  CBicho bomba;
  bomba.SetVisible(false);
  Mensaje(MSG_SUELTA_LA_PUTA_BOMBA, static_cast<CBicho*>(nullptr));
  Mensaje(MSG_SUELTA_LA_PUTA_BOMBA, &bomba);
  EXPECT_TRUE(bomba.m_bVisible);
  EXPECT_FALSE(bomba.m_uFlagsListas & FL_LISTA_CHOC);
}

// The skull from outside: the fence being cut hears he stops, the sniper's marker goes.
TEST_F(AlemanMensajes, TheSkullLetsGoOfWhatHeHolds) {
  EnPuesto();
  Mensaje(MSG_CALAVERA);
  EXPECT_EQ(aleman->EntidadMarca(), nullptr);
  EXPECT_EQ(Estados().eGlobal, STG_PATRULLANDO) << "the kill itself is the sender's";
}

// The stripped soldier's fields round-trip: stripped, weapons to check, the told comrades by token,
// the place and the count.
TEST_F(AlemanMensajes, AStrippedSoldiersToldComradesRoundTrip) {
  EnPuesto();
  bicho.m_Pos = {{120, 130, 0}, nullptr};
  Mensaje(MSG_TE_QUITO_UNIFORME);
  Pregunta(&emisor);
  Mensaje(MSG_DEJAS_DE_ESTAR_ATONTADO, &bicho);
  CBicho arma;
  arma.m_uFlagsCogible = FC_ARMA;
  Mensaje(MSG_TE_QUITO_BICHO, &arma);
  const std::vector<uint8_t> datos = Graba(*aleman);
  CAlemanScript cargado;
  StreamMemoria s;
  s.datos = datos;
  ASSERT_EQ(cargado.grabacarga(false, &s), 0);
  EXPECT_EQ(s.DameRestantes(), 0u);
  std::vector<CBicho*> v;
  for (auto* n = cargado.Avisados().Primero(); n; n = cargado.Avisados().Siguiente(n)) v.push_back(n->m_Elemento);
  EXPECT_EQ(v, (std::vector<CBicho*>{&emisor, &bicho}));
  EXPECT_TRUE(MismaPos(cargado.PosDesnudo(), {{120, 130, 0}, nullptr}));
  EXPECT_EQ(cargado.VecesAvisado(), 1);
  EXPECT_EQ(cargado.Especiales().bDesnudo, 1);
  EXPECT_EQ(cargado.Especiales().bRevisarArmas, 1);
  EXPECT_EQ(Graba(cargado), datos) << "saved back byte for byte";
}

// The writer's stripped seed loads with its told comrade and place and saves back byte for byte;
// a told count past the record refuses it, naming it.
TEST_F(AlemanMensajes, TheStrippedSeedsLoadOrAreRefused) {
  CBicho soldado, a;
  soldado.SetToken("SOLDADO");
  a.SetToken("A");
  mundo.bichos = {&soldado, &a};
  CAlemanScript cargado;
  ASSERT_NO_FATAL_FAILURE(CargaSemillaAles("desnudo_avisado", cargado));
  ASSERT_EQ(cargado.Avisados().Num(), 1);
  EXPECT_EQ(cargado.Avisados().Primero()->m_Elemento, &a);
  EXPECT_TRUE(MismaPos(cargado.PosDesnudo(), {{100, 160, 0}, nullptr}));
  EXPECT_EQ(cargado.VecesAvisado(), 1);
  EXPECT_EQ(cargado.Especiales().bDesnudo, 1);
  test_support::LogCapture log;
  const std::vector<uint8_t> enormes = LeeSemillaAles("desnudo_avisados_enormes");
  ASSERT_FALSE(enormes.empty());
  StreamMemoria s;
  s.datos = enormes;
  CAlemanScript rechazado;
  EXPECT_EQ(rechazado.grabacarga(false, &s), 1);
  EXPECT_TRUE(log.contains("ERR: AlemanScript: 2147483647 elementos no caben en el registro ALES\n")) << log.text;
}

}  // namespace

}  // namespace VELTA_UNICO
