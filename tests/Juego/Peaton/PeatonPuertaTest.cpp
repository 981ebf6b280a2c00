// Door sectors and breaking doors: the push out of a door sector, the breaking order's refusals,
// its turn, its wait for the door to fall, the crossing to the door's destination and the end,
// the sector door's two ticks, the breaking sequence asked for once, and each breaking state saved
// and loaded playing on as the unbroken motor.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "EntornoPeaton.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Peaton/MotorPeaton_local.h"
#include "Juego/Unidades/Puerta.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

namespace {

using namespace peaton_prueba;

// Angles are unsigned 32-bit with the full circle at 2^32, so this is half a turn, and adding to
// an angle wraps round instead of overflowing.
constexpr uint32_t k180 = 0x80000000u;

// A range check, so it relies on the breaking states staying in one unbroken run of the enum
// between these two. A breaking state placed outside that run would count as not breaking.
bool EnDerribo(const MotorPeaton& m) {
  return m.m_eEstadoInterno >= STIN_ENCARANDO_DERRIBAR_PUERTA && m.m_eEstadoInterno <= STIN_DERRIBANDO_PUERTA_DE_SECTOR;
}

// Two squares side by side, the east one 10 higher, and a cell to the north-east joined to none.
std::string Mapa() {
  // The squares cover x 0 to 100 and 100 to 200, so they share the side x = 100 for y 0 to 100.
  // The cell covers 300 to 350 on both axes, which puts the door destination (320, 320) inside it.
  return prueba::Cuadrado(0, 0, 100, 0) + prueba::Cuadrado(100, 0, 100, 10) + prueba::Cuadrado(300, 300, 50, 0);
}

// A door unit facing +x (so a unit breaks it facing -x) whose destination is the cell.
struct Puerta {
  CBicho b;
  TInfoPuerta info;
  Puerta(CMapaSectores* m, bool bCerrada = true) {
    b.SetToken("PUERTA");
    // x = 100 lies exactly on the side shared by both squares, so the sector is looked up at x =
    // 99 to get the west one.
    b.m_Pos = {{100, 50, 0}, m->GetSector2D(99, 50)};
    b.m_aAngulo = 0;
    info.m_bCerrada = bCerrada ? 1 : 0;
    info.m_pSectorDestino = m->GetSector2D(320, 320);
    info.m_vDestino = {320, 320, 0};
    info.m_iAnguloDestino = int32_t(det::angle_from_degrees(90));
    b.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
    b.m_pInfoEspecial = &info;
  }
  // `info` is declared after `b` and is therefore destroyed first. Clearing the pointer here keeps
  // the unit from holding a dangling one while it is destroyed itself.
  ~Puerta() { b.m_pInfoEspecial = nullptr; }
  // A broken door has both flags changed, unlike one built with `bCerrada` false, which is open
  // but was never broken.
  void Cae() {
    info.m_bCerrada = 0;
    info.m_bDerribada = 1;
  }
};

struct PuertaSector {
  CBicho b;
  TInfoPuertaSector info;
  // The flag runs the opposite way to the one of `Puerta`: 0 is a closed sector door and 1 an open
  // one. The unit gets no position here, because the tests work from the two points below.
  explicit PuertaSector(uint8_t bAbierta) {
    b.SetToken("PUERTA_SECTOR");
    info.bAbierta = bAbierta;
    info.posP0.vPos = {90, 90, 0};
    info.posP1.vPos = {90, 10, 0};  // the middle (90, 50) lies 40 east of a unit at (50, 50)
    b.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA_SECTOR;
    b.m_pInfoEspecial = &info;
  }
  // Needed for the same destruction order as in `Puerta`: `info` goes before `b`.
  ~PuertaSector() { b.m_pInfoEspecial = nullptr; }
};

TEST(PeatonPuerta, APushOutOfADoorSectorLandsInsideTheNeighbourOrNotAtAllAndAlwaysFails) {
  struct Caso {
    const char* nombre;
    TVector3 desde;
    int32_t eActividad;
    bool bVecino;  // the destination is the east square (else the unconnected cell)
    bool bMueve;
    // Worked out by hand from the side x = 100, y 0 to 100: (95, 40) projects to (100, 40), while
    // (90, -20) falls past the end and is clamped to (100, 0). Rows that don't move leave it
    // unused.
    TVector2 lado;  // the nearest point of the shared side
  } casos[] = {
      {"near the shared side", {95, 40, 0}, ACTIVIDAD_HORIZONTAL, true, true, {100, 40}},
      {"beyond the side's end the projection takes the end", {90, -20, 0}, ACTIVIDAD_HORIZONTAL, true, true, {100, 0}},
      {"climbing: not moved", {95, 40, 0}, ACTIVIDAD_ESCALANDO, true, false, {0, 0}},
      {"no shared side: not moved", {95, 40, 0}, ACTIVIDAD_HORIZONTAL, false, false, {0, 0}},
  };
  for (const Caso& c : casos) {
    EntornoPeaton e(Mapa());
    Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
    CSector* pOeste = e.mapa->GetSector2D(50, 50);
    CSector* pEste = e.mapa->GetSector2D(150, 50);
    CSector* pDestino = c.bVecino ? pEste : e.mapa->GetSector2D(320, 320);
    // The sector is assigned directly and not looked up, since the row starting at y = -20 lies
    // outside the west square and still has to count as being in it.
    p.b.m_Pos = {c.desde, pOeste};
    p.m->m_eActividad = c.eActividad;
    prueba::CapturaLog log;
    p.m->SalteDeSectorPuerta(pDestino);
    // The order ends as failed in every row, including those where the unit really is moved.
    EXPECT_EQ(p.m->GetEstadoOrden(), Motor::FALLADO) << c.nombre;
    EXPECT_EQ(p.m->m_eEstadoInterno, STIN_FALLADO) << c.nombre;
    if (!c.bMueve) {
      EXPECT_EQ(p.b.m_Pos.pSector, pOeste) << c.nombre;
      EXPECT_EQ(p.b.m_Pos.vPos.x, c.desde.x) << c.nombre;
      // Of the two rows that don't move, only the one on foot has an unconnected destination and
      // must warn. The climbing unit is refused silently.
      EXPECT_EQ(log.text.find("WAR: SalteDeSectorPuerta") != std::string::npos,
                c.eActividad == ACTIVIDAD_HORIZONTAL)
          << c.nombre << ": one WAR line for a destination with no shared side";
      continue;
    }
    EXPECT_EQ(p.b.m_Pos.pSector, pDestino) << c.nombre;
    EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.z, 10.0f) << c.nombre << ": the destination's floor";
    EXPECT_TRUE(p.b.m_uFlagsBicho & FL_BICHO_MOVIDO) << c.nombre;
    // Pulled 0.2 from the side towards the east square's centre (150, 50).
    const float dx = 150 - c.lado.x, dy = 50 - c.lado.y, d = std::hypot(dx, dy);
    // For the side point (100, 40) the offset to the centre is (50, 10) with length 50.99, giving
    // about (100.196, 40.039). For (100, 0) it is (50, 50) with length 70.71, giving about
    // (100.141, 0.141). Both land past x = 100, inside the east square.
    EXPECT_NEAR(p.b.m_Pos.vPos.x, c.lado.x + 0.2f * dx / d, 1e-4f) << c.nombre;
    EXPECT_NEAR(p.b.m_Pos.vPos.y, c.lado.y + 0.2f * dy / d, 1e-4f) << c.nombre;
    EXPECT_EQ(log.text.find("WAR:"), std::string::npos) << c.nombre;
  }
}

TEST(PeatonPuerta, BreakingIsRefusedForWhatIsNoClosedDoorAndForAUnitNotOnFoot) {
  EntornoPeaton e(Mapa());
  Puerta abierta(e.mapa, false);
  PuertaSector sectorAbierta(1);
  CBicho nada;
  nada.SetToken("NADA");
  struct Caso {
    const char* nombre;
    CBicho* pPuerta;
    int32_t eActividad;
  } casos[] = {{"no unit", nullptr, ACTIVIDAD_HORIZONTAL},
               {"an open door", &abierta.b, ACTIVIDAD_HORIZONTAL},
               {"an open sector door", &sectorAbierta.b, ACTIVIDAD_HORIZONTAL},
               {"a unit that is no door", &nada, ACTIVIDAD_HORIZONTAL}};
  for (const Caso& c : casos) {
    // A new unit for each row, so a failed state left by one refusal can't satisfy the checks of
    // the next.
    Peaton& p = e.Nuevo(c.nombre, {50, 50, 0}, k180);
    p.m->m_eActividad = c.eActividad;
    p.m->DerribaPuerta(c.pPuerta);
    EXPECT_EQ(p.m->GetEstadoOrden(), Motor::FALLADO) << c.nombre;
    EXPECT_EQ(p.m->m_eEstadoInterno, STIN_FALLADO) << c.nombre;
  }
  Puerta cerrada(e.mapa);
  Peaton& p = e.Nuevo("SUBIENDO", {50, 50, 0}, k180);
  // The door is closed and valid this time, which leaves the activity as the only ground for
  // refusal.
  p.m->m_eActividad = ACTIVIDAD_ESCALANDO;
  p.m->DerribaPuerta(&cerrada.b);
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::FALLADO) << "a unit that is not on foot";
  Peaton& muriendo = e.Nuevo("MURIENDO", {50, 50, 0}, k180);
  muriendo.m->m_bPalmando = 1;
  // Compared with its own earlier state, because an ignored order must neither start nor be marked
  // as failed.
  const int32_t eAntes = muriendo.m->GetEstadoOrden();
  muriendo.m->DerribaPuerta(&cerrada.b);
  EXPECT_EQ(muriendo.m->GetEstadoOrden(), eAntes) << "a dying unit ignores the order";
}

TEST(PeatonPuerta, AUnitFacingTheDoorBreaksAtOnceOneFacingAwayTurnsFirst) {
  EntornoPeaton e(Mapa());
  Puerta puerta(e.mapa);
  // Half a degree off the exact heading still counts as facing the door, so no turning state is
  // entered.
  Peaton& encarado = e.Nuevo("ENCARADO", {80, 50, 0}, k180 + det::angle_from_degrees(0.5));
  encarado.m->DerribaPuerta(&puerta.b);
  EXPECT_EQ(encarado.m->m_eEstadoInterno, STIN_DERRIBANDO_PUERTA);
  EXPECT_EQ(encarado.m->m_eModoIninterrumpible, MI_DERRIBANDO_PUERTA);
  // No tick has run since the order, so the order itself enters the state and leaves the count at
  // 1.
  EXPECT_EQ(encarado.m->m_iTicksEstado, 1u);
  EXPECT_EQ(encarado.m->GetEstadoOrden(), Motor::EJECUTANDO);
  EXPECT_FALSE(encarado.m->MotorAceptaOrdenes()) << "breaking cannot be broken off";

  // Placed off to one side at (80, 80) so the wanted angle shows where it comes from: the bearing
  // to the door at (100, 50) would differ from half a turn.
  Peaton& deEspaldas = e.Nuevo("DE_ESPALDAS", {80, 80, 0}, 0);
  deEspaldas.m->m_bCorriendo = 1;
  deEspaldas.m->DerribaPuerta(&puerta.b);
  EXPECT_EQ(deEspaldas.m->m_eEstadoInterno, STIN_ENCARANDO_DERRIBAR_PUERTA);
  EXPECT_EQ(deEspaldas.m->m_bCorriendo, 0);
  EXPECT_EQ(deEspaldas.m->m_iAnguloDeseado, k180) << "the door's angle plus half a turn";
  int n = 0;
  for (; n < 100 && deEspaldas.m->m_eEstadoInterno == STIN_ENCARANDO_DERRIBAR_PUERTA; ++n) e.Tick();
  EXPECT_EQ(deEspaldas.m->m_eEstadoInterno, STIN_DERRIBANDO_PUERTA) << n;
  EXPECT_GT(n, 1) << "the turn takes ticks";
  EXPECT_LE(peaton::AbsDif(deEspaldas.b.m_aAngulo, k180), peaton::GRADO);
}

TEST(PeatonPuerta, TheUnitWaitsForTheDoorToFallThenCrossesToItsDestinationAndLands) {
  EntornoPeaton e(Mapa());
  Puerta puerta(e.mapa);
  Peaton& p = e.Nuevo("U", {80, 50, 0}, k180);
  p.m->DerribaPuerta(&puerta.b);
  // These ticks have to stay within the limit of the wait, after which the order fails even though
  // the door still stands.
  for (int i = 0; i < 5; ++i) e.Tick();
  EXPECT_EQ(p.m->m_eEstadoInterno, STIN_DERRIBANDO_PUERTA) << "never beyond a door that still stands";
  EXPECT_EQ(p.b.m_Pos.pSector, e.mapa->GetSector2D(50, 50));
  puerta.Cae();
  e.Tick();
  EXPECT_EQ(p.m->m_eEstadoInterno, STIN_DERRIBANDO_PUERTA_CRUZADO_UMBRAL);
  // The destination cell is joined to neither square, so the unit can't have walked there: the
  // crossing places it directly, with the door's destination angle.
  EXPECT_EQ(p.b.m_Pos.pSector, puerta.info.m_pSectorDestino) << "the tick after the door fell";
  EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.x, 320.0f);
  EXPECT_FLOAT_EQ(p.b.m_Pos.vPos.y, 320.0f);
  EXPECT_EQ(p.b.m_aAngulo, uint32_t(puerta.info.m_iAnguloDestino));
  // Without the breaking sequence the landing ends at the next tick.
  e.Tick();
  EXPECT_FALSE(EnDerribo(*p.m));
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_EQ(p.m->m_eActividad, ACTIVIDAD_HORIZONTAL);
  EXPECT_EQ(p.m->m_eModoIninterrumpible, MI_NINGUNO);
  EXPECT_TRUE(p.m->MotorAceptaOrdenes());
}

TEST(PeatonPuerta, ADoorThatNeverFallsEndsTheWaitWithAWarning) {
  EntornoPeaton e(Mapa());
  Puerta puerta(e.mapa);
  Peaton& p = e.Nuevo("U", {80, 50, 0}, k180);
  p.m->DerribaPuerta(&puerta.b);
  prueba::CapturaLog log;
  // The bound only stops an endless loop. If the wait never gave up, the order would still be
  // running here and the next check would fail.
  for (int i = 0; i < 200 && p.m->GetEstadoOrden() == Motor::EJECUTANDO; ++i) e.Tick();
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::FALLADO);
  EXPECT_EQ(p.b.m_Pos.pSector, e.mapa->GetSector2D(50, 50)) << "still before the door";
  EXPECT_NE(log.text.find("WAR: DerribaPuerta: PUERTA no ha caido"), std::string::npos) << log.text;
  EXPECT_TRUE(p.m->MotorAceptaOrdenes());
}

TEST(PeatonPuerta, TheLandingLastsTheBreakingSequence) {
  EntornoPeaton e(Mapa());
  // The sequence is added before the unit is created, and the assertion below confirms that the
  // unit has it. Without it the landing would end after a single tick and the test would measure
  // nothing.
  e.ani.Escribe("HUMANO.ANI", "", std::string(kSecuenciasPeaton) + "[ .SEC DERRIBAR_PUERTA .USAR Parado .PONERYOLVIDAR 1 ]");
  e.bAniEscrito = true;
  Puerta puerta(e.mapa);
  Peaton& p = e.Nuevo("U", {80, 50, 0}, k180, true);
  ASSERT_TRUE(p.b.Anim_TieneSecuencia(SEC_DERRIBAR_PUERTA));
  const int32_t nFrames = p.b.Anim_GetNumFrames(SEC_DERRIBAR_PUERTA);
  ASSERT_GT(nFrames, 1);
  p.m->DerribaPuerta(&puerta.b);
  // The test plays the door's part here, asking for the breaking sequence by hand before the door
  // falls.
  p.m->IniciaDerriboPuerta();
  puerta.Cae();
  e.Tick();
  ASSERT_EQ(p.m->m_eEstadoInterno, STIN_DERRIBANDO_PUERTA_CRUZADO_UMBRAL);
  int n = 0;
  // Counting starts after the tick that crossed, so `n` is the length of the landing alone. An
  // unsigned timer that wrapped below zero would run on to the bound of 500.
  for (; n < 500 && p.m->GetEstadoOrden() == Motor::EJECUTANDO; ++n) e.Tick();
  EXPECT_EQ(n, nFrames) << "one play of DERRIBAR_PUERTA after the crossing, not a wrapped timer";
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
}

TEST(PeatonPuerta, ASectorDoorEndsTwoTicksAfterBreakingStartsWithoutMovingTheUnit) {
  EntornoPeaton e(Mapa());
  PuertaSector puerta(0);
  // Facing 90 degrees while the door's middle lies at bearing 0, so the turning state has to come
  // first.
  Peaton& p = e.Nuevo("U", {50, 50, 0}, det::angle_from_degrees(90));
  p.m->DerribaPuerta(&puerta.b);
  ASSERT_EQ(p.m->m_eEstadoInterno, STIN_ENCARANDO_DERRIBAR_PUERTA);
  // Unlike a door unit, whose own angle decides, a sector door is faced by bearing: from (50, 50)
  // to the middle (90, 50) is straight along +x, which is angle 0.
  EXPECT_EQ(p.m->m_iAnguloDeseado, 0u) << "towards the middle of its two points";
  int n = 0;
  for (; n < 100 && p.m->m_eEstadoInterno == STIN_ENCARANDO_DERRIBAR_PUERTA; ++n) e.Tick();
  ASSERT_EQ(p.m->m_eEstadoInterno, STIN_DERRIBANDO_PUERTA_DE_SECTOR);
  const TVector3 v = p.b.m_Pos.vPos;
  e.Tick();
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::EJECUTANDO);
  // The door's data is never changed in this test, so completion at the second tick doesn't depend
  // on the door being opened or felled.
  e.Tick();
  EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
  EXPECT_FALSE(EnDerribo(*p.m));
  EXPECT_EQ(p.b.m_Pos.vPos.x, v.x);
  EXPECT_EQ(p.b.m_Pos.vPos.y, v.y);
}

TEST(PeatonPuerta, TheDoorStartsTheBreakingSequenceOnce) {
  EntornoPeaton e(Mapa());
  Peaton& p = e.Nuevo("U", {50, 50, 0}, 0);
  p.m->IniciaDerriboPuerta();
  EXPECT_EQ(p.m->m_bDerribandoPuerta, 1);
  EXPECT_EQ(p.m->m_peticion.iSecLibreAplicada, SEC_DERRIBAR_PUERTA) << "flushed at once";
  EXPECT_EQ(p.m->m_peticion.iSecLibre, -1) << "and the request reset";
  // Reset to a value no applied sequence has, so that a second application would show.
  p.m->m_peticion.iSecLibreAplicada = -1;
  p.m->IniciaDerriboPuerta();
  EXPECT_EQ(p.m->m_peticion.iSecLibreAplicada, -1) << "a second call does nothing";
  Peaton& muriendo = e.Nuevo("MURIENDO", {60, 60, 0}, 0);
  muriendo.m->m_bPalmando = 1;
  muriendo.m->IniciaDerriboPuerta();
  // The flag is set even for a dying unit; only the sequence is held back.
  EXPECT_EQ(muriendo.m->m_bDerribandoPuerta, 1);
  EXPECT_NE(muriendo.m->m_peticion.iSecLibreAplicada, SEC_DERRIBAR_PUERTA) << "no sequence for a dying unit";
}

// Each breaking state saved and loaded into a fresh motor on the same unit: the ticks after go as
// the unbroken motor's.
TEST(PeatonPuerta, EachBreakingStateSavedAndLoadedPlaysOnAsTheUnbrokenMotor) {
  struct Caso {
    int32_t eEstado;
    bool bSector;
  } casos[] = {{STIN_ENCARANDO_DERRIBAR_PUERTA, false},
               {STIN_DERRIBANDO_PUERTA, false},
               {STIN_DERRIBANDO_PUERTA_CRUZADO_UMBRAL, false},
               {STIN_DERRIBANDO_PUERTA_DE_SECTOR, true}};
  for (const Caso& c : casos) {
    EntornoPeaton e(Mapa());
    e.ani.Escribe("HUMANO.ANI", "", std::string(kSecuenciasPeaton) + "[ .SEC DERRIBAR_PUERTA .USAR Parado .PONERYOLVIDAR 1 ]");
    e.bAniEscrito = true;
    Puerta puerta(e.mapa);
    PuertaSector sector(0);
    // At 100 degrees the unit is 80 away from the heading for the door unit (180) and 100 away
    // from that for the sector door (0), so both kinds begin by turning and the first state can be
    // caught.
    Peaton& p = e.Nuevo("U", {80, 50, 0}, det::angle_from_degrees(100), true);
    // The motor holds a pointer to its door, so the unit and both doors are entered in the table
    // before saving. The scope object covers the load as well, where that pointer has to lead back
    // to the same unit.
    TablaBichos t;
    t.Anota(&p.b);
    t.Anota(&puerta.b);
    t.Anota(&sector.b);
    ScopedMundoGrabacarga g(t);
    p.m->DerribaPuerta(c.bSector ? &sector.b : &puerta.b);
    int n = 0;
    for (; n < 200 && p.m->m_eEstadoInterno != c.eEstado; ++n) {
      // The door is felled only once the unit is breaking it, which lets the crossing state be
      // reached. When the breaking state itself is wanted, the loop stops before this line and the
      // save is made with the door still standing.
      if (p.m->m_eEstadoInterno == STIN_DERRIBANDO_PUERTA) puerta.Cae();
      e.Tick();
    }
    ASSERT_EQ(p.m->m_eEstadoInterno, c.eEstado) << n;
    StreamMemoria s;
    ASSERT_EQ(p.m->grabacarga(true, &s), 0);
    // The first run moves the unit and may fell the door, so position, angle and door data are
    // copied now and put back before the second run starts from the same point.
    const TDescriptorPos pos = p.b.m_Pos;
    const uint32_t a = p.b.m_aAngulo;
    const TInfoPuerta antes = puerta.info;
    std::vector<int32_t> estados;
    std::vector<TVector3> posiciones;
    // `p` is captured by reference, so the same lambda drives the loaded motor once `p.m` has been
    // replaced. Both runs last 60 ticks, which must be enough for the order to complete.
    const auto sigue = [&](std::vector<int32_t>& es, std::vector<TVector3>& ps) {
      for (int i = 0; i < 60; ++i) {
        if (p.m->m_eEstadoInterno == STIN_DERRIBANDO_PUERTA) puerta.Cae();
        e.Tick();
        es.push_back(p.m->m_eEstadoInterno);
        ps.push_back(p.b.m_Pos.vPos);
      }
    };
    sigue(estados, posiciones);
    EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO) << c.eEstado;
    p.b.m_Pos = pos;
    p.b.m_aAngulo = a;
    puerta.info = antes;
    auto* n2 = new MotorPeaton();
    ASSERT_EQ(n2->grabacarga(false, &s), 0) << c.eEstado;
    EXPECT_EQ(n2->m_eEstadoInterno, c.eEstado);
    EXPECT_EQ(n2->m_pPuerta, c.bSector ? &sector.b : &puerta.b);
    n2->m_ptActual.pSector = pos.pSector;
    delete p.m;
    // The fixture and the unit each keep a pointer to the motor. Both must be switched to the new
    // one, or the next tick would use the deleted motor.
    p.m = n2;
    p.b.m_pMotor = n2;
    std::vector<int32_t> estados2;
    std::vector<TVector3> posiciones2;
    sigue(estados2, posiciones2);
    // States are compared as whole sequences, so a transition that comes even one tick early or
    // late fails the case.
    EXPECT_EQ(estados2, estados) << c.eEstado;
    for (size_t i = 0; i < posiciones.size(); ++i) {
      EXPECT_FLOAT_EQ(posiciones2[i].x, posiciones[i].x) << c.eEstado << " tick " << i;
      EXPECT_FLOAT_EQ(posiciones2[i].y, posiciones[i].y) << c.eEstado << " tick " << i;
    }
  }
}

}  // namespace

}  // namespace VELTA_UNICO
