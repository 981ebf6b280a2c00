// The patrol's event dispatch over a senses queue the test fills: the most urgent event starts its
// reaction (state, priority threshold, counters), the consumed kinds give way to the next event,
// an empty queue changes nothing, and a distraction is called off when the conflict starts.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Patrullas/EntePatrulla.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using E = EventoSentidos;

// A behaviour that only keeps the messages its unit receives.
struct ComporOyente : CComportamiento {
  std::vector<int32_t>* pMensajes = nullptr;
  void RecibeMensaje(int32_t iMensaje, intptr_t) override {
    if (pMensajes) pMensajes->push_back(iMensaje);
  }
};

E Evento(int32_t iTipo, float x = 3800.0f, CBicho* pBicho = nullptr) {
  E e;
  e.m_iTipo = iTipo;
  e.m_bValido = 1;
  e.m_pBicho = pBicho;
  e.m_Pos = {{x, 300.0f, 0.0f}, nullptr};
  return e;
}

// A patrol whose senses are ready and which holds no member: what the dispatch decides shows in
// its state and its senses alone.
struct Patrulla {
  EntePatrulla e;
  Patrulla() { e.GetSentidos().Init(); }
  // One tick's dispatch over the events, queued in this order.
  bool Despacha(const std::vector<E>& eventos) {
    Sentidos& s = e.GetSentidos();
    for (const E& ev : eventos) EXPECT_TRUE(s.Inserta(ev));
    s.Ordena();
    const bool b = e.TrataEvento();
    s.Vacia();
    return b;
  }
};

struct CasoDespacho {
  const char* szCaso;
  std::vector<int32_t> tipos;
  int32_t eEstado;           // the state entered
  uint32_t uUmbral;          // the senses' priority threshold after it
  int32_t nContador;         // the patrol's counter after it
  const char* szLinea;       // a line the dispatch logs, or null
};

// Priorities are 38 less the kind; "same" sets the threshold to the event's, "higher" one above
// it, and the threshold never goes past 17.
const CasoDespacho kCasos[] = {
    {"a seen squad member aims", {E::VEO_ALIADO}, EP_CONFLICTO_APUNTANDO, 17, 100, nullptr},
    {"a seen vehicle aims", {E::VEO_VEHICULO_ALIADO_VACIO}, EP_CONFLICTO_APUNTANDO, 17, 100, nullptr},
    {"a stunned comrade", {E::VEO_ATONTADO}, EP_ATONTADO_YENDO, 17, 0, nullptr},
    {"an unknown corpse", {E::VEO_MUERTO_DESCONOCIDO}, EP_CADAVER_YENDO, 4, 0, nullptr},
    {"a heard explosion", {E::OIGO_EXPLOSION}, EP_SONIDO_ENCARANDO, 15, 0, nullptr},
    {"a heard alarm voice", {E::OIGO_VOZ_ALARMA}, EP_SONIDO_ENCARANDO, 11, 0, nullptr},
    {"a falling body", {E::OIGO_CAER_CUERPO}, EP_MOVIMIENTO_ENCARANDO, 13, 0, nullptr},
    {"a knock on a wall", {E::OIGO_GOLPE_PARED}, EP_GOLPE_ENCARANDO, 11, 0, nullptr},
    {"a civilian keeps the threshold", {E::VEO_MISIONERO}, EP_CIVIL_YENDO, 0, 0, nullptr},
    {"footprints", {E::VEO_PISADAS}, EP_PISADAS, 4, 0, nullptr},
    {"tobacco", {E::VEO_TABACO}, EP_TABACO_YENDO, 4, 0, nullptr},
    {"a decoy", {E::OIGO_SENUELO}, EP_SENUELO_YENDO, 2, 0, nullptr},
    {"a distraction", {E::MSG_TE_DISTRAIGO}, EP_DISTRAIDO, 0, 5, nullptr},
    {"the more urgent of two first", {E::OIGO_EXPLOSION, E::VEO_ALIADO}, EP_CONFLICTO_APUNTANDO, 17, 100, nullptr},
    {"a route change is consumed (this patrol knows no route events)",
     {E::MSG_CAMBIA_RUTA, E::OIGO_EXPLOSION},
     EP_SONIDO_ENCARANDO,
     15,
     0,
     "supuesto evento de cambio de ruta"},
    {"a kind the patrol ignores is consumed",
     {E::VEO_TRANSFER, E::OIGO_GOLPE_PARED},
     EP_GOLPE_ENCARANDO,
     11,
     0,
     "ERR: : Evento VEO_TRANSFER no contemplado. Paso de el y continuo con el siguiente evento.\n"},
    {"no invasion without an invasion map",
     {E::MSG_COMENZAD_INVASION, E::OIGO_CAER_CUERPO},
     EP_MOVIMIENTO_ENCARANDO,
     13,
     0,
     "ERR: : No puedo pasar a modo invasion, no hay mapa de invasion.\n"},
};

TEST(DespachoSentidos, TheHeadOfTheQueueStartsItsReaction) {
  for (const CasoDespacho& k : kCasos) {
    SCOPED_TRACE(k.szCaso);
    Patrulla p;
    std::vector<E> eventos;
    float x = 3800.0f;
    for (int32_t t : k.tipos) eventos.push_back(Evento(t, x += 10.0f));
    test_support::LogCapture log;
    EXPECT_TRUE(p.Despacha(eventos));
    EXPECT_EQ(p.e.GetEstado(), k.eEstado) << EntePatrulla::NombreEstado(p.e.GetEstado());
    EXPECT_EQ(p.e.GetSentidos().m_uPrioridadIgnorada, k.uUmbral);
    EXPECT_EQ(p.e.GetContador(), k.nContador);
    if (k.szLinea) { EXPECT_TRUE(log.contains(k.szLinea)) << log.text; }
    if (!k.szLinea) { EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text; }
  }
}

TEST(DespachoSentidos, AnEmptyQueueChangesNothing) {
  Patrulla p;
  ASSERT_TRUE(p.Despacha({Evento(E::OIGO_EXPLOSION)}));
  const E antes = p.e.GetEventoActual();
  test_support::LogCapture log;
  EXPECT_FALSE(p.Despacha({})) << "only the queue's closing NINGUNO";
  EXPECT_EQ(p.e.GetEstado(), EP_SONIDO_ENCARANDO);
  EXPECT_TRUE(p.e.GetEventoActual().IgualA(antes)) << "the current event is kept";
  EXPECT_EQ(p.e.GetSentidos().m_uPrioridadIgnorada, 15u);
  EXPECT_EQ(log.text.find("ERR"), std::string::npos) << log.text;
  // Consumed kinds alone leave the patrol as it was, too.
  EXPECT_FALSE(p.Despacha({Evento(E::VEO_TRANSFER)}));
  EXPECT_EQ(p.e.GetEstado(), EP_SONIDO_ENCARANDO);
}

TEST(DespachoSentidos, TheEndOfAScriptRegroupsCalm) {
  Patrulla p;
  ASSERT_TRUE(p.Despacha({Evento(E::OIGO_EXPLOSION)}));
  p.Despacha({Evento(E::MSG_FINALIZA_SCRIPT)});
  EXPECT_EQ(p.e.GetEstado(), EP_REAGRUPANDO);
  EXPECT_EQ(p.e.GetModo(), EntePatrulla::MODO_INDEPENDIENTE);
  EXPECT_EQ(p.e.GetSentidos().m_uPrioridadIgnorada, 0u);
  EXPECT_FALSE(p.e.GetSentidos().TipoActivo(E::VEO_TRANSFER)) << "transfers are not watched once calm";
  EXPECT_FALSE(p.e.GetNerviosos());
  EXPECT_TRUE(p.e.GetSinFallos());
  EXPECT_EQ(p.e.GetEventoActual().m_iTipo, E::NINGUNO) << "the current event is cleared";
}

// Each decoy is followed once; from the third on the patrol no longer listens to decoys.
TEST(DespachoSentidos, TheThirdDecoyIsTheLastFollowed) {
  Patrulla p;
  for (uint32_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const E senuelo = Evento(E::OIGO_SENUELO, 3800.0f + 50.0f * float(i));
    ASSERT_TRUE(p.Despacha({senuelo}));
    EXPECT_EQ(p.e.GetEstado(), EP_SENUELO_YENDO);
    EXPECT_EQ(p.e.GetCantSenuelos(), i);
    EXPECT_EQ(p.e.GetSentidos().TipoActivo(E::OIGO_SENUELO), i < 3);
    // The same decoy heard again is not reported.
    p.e.GetSentidos().Inserta(senuelo);
    p.e.GetSentidos().Ordena();
    EXPECT_EQ(p.e.GetSentidos().GetEventos().size(), 1u) << "only NINGUNO is left";
    p.e.GetSentidos().Vacia();
  }
}

// The distracter is told to stop once the patrol sees a squad member.
TEST(DespachoSentidos, ASightingCallsOffTheDistraction) {
  Patrulla p;
  std::vector<int32_t> mensajes;
  CBicho distractor;
  auto* pOyente = new ComporOyente;
  pOyente->pMensajes = &mensajes;
  distractor.m_pComportamiento = pOyente;
  ASSERT_TRUE(p.Despacha({Evento(E::MSG_TE_DISTRAIGO, 3800.0f, &distractor)}));
  EXPECT_EQ(p.e.GetEstado(), EP_DISTRAIDO);
  EXPECT_TRUE(mensajes.empty());
  ASSERT_TRUE(p.Despacha({Evento(E::VEO_ALIADO)}));
  EXPECT_EQ(p.e.GetEstado(), EP_CONFLICTO_APUNTANDO);
  EXPECT_EQ(mensajes, std::vector<int32_t>{MSG_NO_ME_DISTRAIGAS});
  // Only once: a second sighting has no distracter left to tell.
  p.Despacha({Evento(E::VEO_ALIADO, 3900.0f)});
  EXPECT_EQ(mensajes.size(), 1u);
}

}  // namespace

}  // namespace VELTA_UNICO
