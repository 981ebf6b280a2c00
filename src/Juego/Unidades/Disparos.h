/*
 * Gives the rest of the game one set of entry points for shooting. A caller asks a test wrapper
 * whether a shot can be made and a firing wrapper to make it; both hand a kind number and their
 * arguments to the one support object installed in a global pointer, and both answer with a bool.
 * Nothing in the signatures ties a firing call to an earlier test, so that order is up to the
 * caller. The sound preload sits apart from this path: it also caches the difficulty level that
 * the gun distance getters read, so a mission must run it before it relies on those distances.
 */
#pragma once
// The named shot tests and firing operations of the squad members, the scripted allies and the
// static guns: each fixes its shot kind and the variant of the shooting support that fits its
// target (a unit, a dummy or a position; in the shooter's scenario, in another one, or in another
// one at distance). Also the shot sounds' preload, the difficulty cache and the static guns'
// per-difficulty distance tables.
#include <cstdint>

#include "Base/Vectores.h"

class CBicho;
class CDummy;
// These three types appear below just as pointers, so forward declarations are enough and the
// header stays cheap to include. A source file that reads their members has to include their own
// headers.
class CSector;

// The number that tells the support which weapon, target and scenario case a call is about. It is
// an unscoped enum over int32_t, so a value converts by itself to the iTipo parameter of the
// support, while turning a plain number back into a kind needs a cast. The values are written out
// and run from 0 to 73 without gaps. Keep them fixed when adding a kind: inserting one in the
// middle would renumber those after it and upset whatever is indexed by kind.
enum TTipoDisparo : int32_t {
  ALIADO_DISPARA_ARPON_BICHO = 0,
  ALIADO_DISPARA_ARPON_BICHO_DE_OTRO_ESCENARIO = 1,
  // There is no fixed step from a kind to its other-scenario twin. The harpoon goes from 0 to 1
  // and the rifle from 9 to 10, but the pistol goes from 2 to 11 and the machine gun from 3 to 12.
  // Name the kind wanted; do not compute it.
  ALIADO_DISPARA_PISTOLA_BICHO = 2,
  ALIADO_DISPARA_METRALLETA_BICHO = 3,
  ALIADO_DISPARA_TANQUE_BICHO = 4,
  ALIADO_DISPARA_BAZOOKA_BICHO = 5,
  ALIADO_DISPARA_BAZOOKA_BICHO_DE_OTRO_ESCENARIO = 6,
  ALIADO_DISPARA_RIFLE_MIRILLA_BICHO = 7,
  ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO = 8,
  ALIADO_DISPARA_RIFLE_BICHO = 9,
  ALIADO_DISPARA_RIFLE_BICHO_DE_OTRO_ESCENARIO = 10,
  ALIADO_DISPARA_PISTOLA_BICHO_DE_OTRO_ESCENARIO = 11,
  ALIADO_DISPARA_METRALLETA_BICHO_DE_OTRO_ESCENARIO = 12,
  // The dummy kinds run from 13 to 25 and cover the same weapons as the unit kinds 0 to 12, but in
  // another order. Adding 13 works for the harpoon (0 to 13) and fails for the pistol, which is 2
  // for a unit and 17 for a dummy.
  ALIADO_DISPARA_ARPON_DUMMY = 13,
  ALIADO_DISPARA_ARPON_DUMMY_DE_OTRO_ESCENARIO = 14,
  ALIADO_DISPARA_BAZOOKA_DUMMY = 15,
  ALIADO_DISPARA_BAZOOKA_DUMMY_DE_OTRO_ESCENARIO = 16,
  ALIADO_DISPARA_PISTOLA_DUMMY = 17,
  ALIADO_DISPARA_METRALLETA_DUMMY = 18,
  // The tank has three kinds, 4 for a unit, 19 for a dummy and 34 for a position, and none of them
  // is for another scenario.
  ALIADO_DISPARA_TANQUE_DUMMY = 19,
  ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY = 20,
  ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY_DE_OTRO_ESCENARIO = 21,
  ALIADO_DISPARA_RIFLE_DUMMY = 22,
  ALIADO_DISPARA_RIFLE_DUMMY_DE_OTRO_ESCENARIO = 23,
  ALIADO_DISPARA_PISTOLA_DUMMY_DE_OTRO_ESCENARIO = 24,
  ALIADO_DISPARA_METRALLETA_DUMMY_DE_OTRO_ESCENARIO = 25,
  ALIADO_DISPARA_ARPON_POS = 26,
  ALIADO_DISPARA_ARPON_POS_DE_OTRO_ESCENARIO = 27,
  ALIADO_DISPARA_PISTOLA_POS = 28,
  ALIADO_DISPARA_PISTOLA_FOGUEO_POS = 29,
  ALIADO_DISPARA_METRALLETA_POS = 30,
  ALIADO_DISPARA_CANION_METRALLETA_POS = 31,
  // A NO_SND_LOG kind is a kind of its own and not a flag on the plain one. This one follows its
  // plain kind directly (31 and 32), whereas the three static guns keep theirs three places
  // further on: 35 to 38, 36 to 39 and 37 to 40. Code that treats the two alike has to test for
  // both values.
  ALIADO_DISPARA_CANION_METRALLETA_POS_NO_SND_LOG = 32,
  ALIADO_DISPARA_METRALLETA_PATRULLERA_POS = 33,
  ALIADO_DISPARA_TANQUE_POS = 34,
  ALIADO_DISPARA_CANION_ESTATICO_POS = 35,
  ALIADO_DISPARA_CANION_ESTATICO_LIGERO_POS = 36,
  ALIADO_DISPARA_CANION_ESTATICO_ANTIAEREO_POS = 37,
  ALIADO_DISPARA_CANION_ESTATICO_POS_NO_SND_LOG = 38,
  ALIADO_DISPARA_CANION_ESTATICO_LIGERO_POS_NO_SND_LOG = 39,
  ALIADO_DISPARA_CANION_ESTATICO_ANTIAEREO_POS_NO_SND_LOG = 40,
  ALIADO_DISPARA_RIFLE_MIRILLA_POS = 41,
  ALIADO_DISPARA_RIFLE_MIRILLA_FOGUEO_POS = 42,
  ALIADO_DISPARA_RIFLE_MIRILLA_POS_DE_OTRO_ESCENARIO = 43,
  ALIADO_DISPARA_RIFLE_MIRILLA_FOGUEO_POS_DE_OTRO_ESCENARIO = 44,
  ALIADO_DISPARA_RIFLE_POS = 45,
  ALIADO_DISPARA_RIFLE_POS_DE_OTRO_ESCENARIO = 46,
  // The squad's plain rifle has a FOGUEO kind for another scenario alone. The scripted allies'
  // rifle has one for each case, 70 and 72.
  ALIADO_DISPARA_RIFLE_FOGUEO_POS_DE_OTRO_ESCENARIO = 47,
  ALIADO_DISPARA_PISTOLA_POS_DE_OTRO_ESCENARIO = 48,
  ALIADO_DISPARA_PISTOLA_FOGUEO_POS_DE_OTRO_ESCENARIO = 49,
  ALIADO_DISPARA_METRALLETA_POS_DE_OTRO_ESCENARIO = 50,
  ALIADO_DISPARA_GRANADA_POS = 51,
  ALIADO_DISPARA_GRANADA_POS_DE_OTRO_ESCENARIO = 52,
  // The first of four kinds for shots at distance; the other three are 56 to 58, for the scoped
  // rifle. All four are also other-scenario kinds, so a check for another scenario has to count
  // them in.
  ALIADO_DISPARA_GRANADA_POS_DE_OTRO_ESCENARIO_A_DISTANCIA = 53,
  ALIADO_DISPARA_BAZOOKA_POS = 54,
  ALIADO_DISPARA_BAZOOKA_POS_DE_OTRO_ESCENARIO = 55,
  ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO_A_DISTANCIA = 56,
  ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY_DE_OTRO_ESCENARIO_A_DISTANCIA = 57,
  ALIADO_DISPARA_RIFLE_MIRILLA_POS_DE_OTRO_ESCENARIO_A_DISTANCIA = 58,
  ALIADO_LANZA_TABACO_POS = 59,
  ALIADO_LANZA_TABACO_POS_DE_OTRO_ESCENARIO = 60,
  // From here to 72 the kinds belong to the scripted allies, who have just the pistol and the
  // rifle and no dummy targets. Their wrappers leave out the class argument because it is fixed by
  // CLASE_ALIADO_SCRIPT.
  ALIADOSCRIPT_DISPARA_PISTOLA_BICHO = 61,
  ALIADOSCRIPT_DISPARA_PISTOLA_BICHO_DE_OTRO_ESCENARIO = 62,
  ALIADOSCRIPT_DISPARA_RIFLE_BICHO = 63,
  ALIADOSCRIPT_DISPARA_RIFLE_BICHO_DE_OTRO_ESCENARIO = 64,
  // The position kinds of the scripted allies follow a regular pattern for each weapon: plain,
  // FOGUEO, plain in another scenario, FOGUEO in another scenario. That gives 65 to 68 for the
  // pistol and 69 to 72 for the rifle.
  ALIADOSCRIPT_DISPARA_PISTOLA_POS = 65,
  ALIADOSCRIPT_DISPARA_PISTOLA_FOGUEO_POS = 66,
  ALIADOSCRIPT_DISPARA_PISTOLA_POS_DE_OTRO_ESCENARIO = 67,
  ALIADOSCRIPT_DISPARA_PISTOLA_FOGUEO_POS_DE_OTRO_ESCENARIO = 68,
  ALIADOSCRIPT_DISPARA_RIFLE_POS = 69,
  ALIADOSCRIPT_DISPARA_RIFLE_FOGUEO_POS = 70,
  ALIADOSCRIPT_DISPARA_RIFLE_POS_DE_OTRO_ESCENARIO = 71,
  ALIADOSCRIPT_DISPARA_RIFLE_FOGUEO_POS_DE_OTRO_ESCENARIO = 72,
  // The one kind without a shooter. It goes through DisparaAnonimoGranada, the support method that
  // has no pTirador parameter.
  ANONIMO_DISPARA_GRANADA_POS = 73,
};
// One more than the last kind, 73 + 1. It is written by hand and not derived from the enum, so a
// kind added at the end needs this raised too, or loops and tables sized by it stop short of the
// new kind.
constexpr int32_t NUM_TIPOS_DISPARO = 74;

// The shooting support the wrappers forward to (subsystem 18). Tests install a recorder.
class IApoyoDisparo {
 public:
  // Virtual so that an implementation deleted through a pointer to this interface runs its own
  // destructor. The interface holds no data, and the global pointer to it is a plain one that says
  // nothing about who deletes the object.
  virtual ~IApoyoDisparo() = default;
  // The test methods come in nine forms, three targets by three cases: same scenario, another
  // scenario, and at distance. The wrapper picks the form and the kind together, so iTipo and the
  // method called must agree; a direct caller of the support has to keep that match itself.
  virtual bool PuedeDispararABicho(int32_t iTipo, CBicho* pTirador, CBicho* pBlanco, int32_t iClase) = 0;
  virtual bool PuedeDispararABichoDeOtroEscenario(int32_t iTipo, CBicho* pTirador, CBicho* pBlanco, int32_t iClase) = 0;
  // The name speaks of distance alone, but the unit kind meant for it, 56, is also an
  // other-scenario kind. There is no method for a shot at distance within one scenario under a
  // separate name.
  virtual bool PuedeDispararABichoADistancia(int32_t iTipo, CBicho* pTirador, CBicho* pBlanco, int32_t iClase) = 0;
  // A dummy is a class apart from a unit, so it gets its own methods and not an overload. Passing
  // a unit here fails to compile unless one type converts to the other.
  virtual bool PuedeDispararADummy(int32_t iTipo, CBicho* pTirador, CDummy* pBlanco, int32_t iClase) = 0;
  virtual bool PuedeDispararADummyDeOtroEscenario(int32_t iTipo, CBicho* pTirador, CDummy* pBlanco, int32_t iClase) = 0;
  virtual bool PuedeDispararADummyADistancia(int32_t iTipo, CBicho* pTirador, CDummy* pBlanco, int32_t iClase) = 0;
  // A bare point does not say which scenario it lies in, so the position methods take the index as
  // well. The unit and dummy methods do without it, since a unit and a dummy carry their own
  // sector.
  virtual bool PuedeDispararAPos(int32_t iTipo, CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario,
                                 int32_t iClase) = 0;
  // The parameters match those of PuedeDispararAPos exactly, so the compiler will not notice if
  // one is called in place of the other. The difference lies in the method chosen and in iTipo.
  virtual bool PuedeDispararAPosDeOtroEscenario(int32_t iTipo, CBicho* pTirador, const TVector3& vPunto,
                                                int32_t iEscenario, int32_t iClase) = 0;
  virtual bool PuedeDispararAPosADistancia(int32_t iTipo, CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario,
                                           int32_t iClase) = 0;
  // The firing methods mirror the nine tests and add iExtra as the last argument. This layer gives
  // that word no meaning; it is passed along for the support to read.
  virtual bool DisparaABicho(int32_t iTipo, CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra) = 0;
  virtual bool DisparaABichoDeOtroEscenario(int32_t iTipo, CBicho* pTirador, CBicho* pBlanco, int32_t iClase,
                                            int32_t iExtra) = 0;
  virtual bool DisparaABichoADistancia(int32_t iTipo, CBicho* pTirador, CBicho* pBlanco, int32_t iClase,
                                       int32_t iExtra) = 0;
  virtual bool DisparaADummy(int32_t iTipo, CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra) = 0;
  virtual bool DisparaADummyDeOtroEscenario(int32_t iTipo, CBicho* pTirador, CDummy* pBlanco, int32_t iClase,
                                            int32_t iExtra) = 0;
  virtual bool DisparaADummyADistancia(int32_t iTipo, CBicho* pTirador, CDummy* pBlanco, int32_t iClase,
                                       int32_t iExtra) = 0;
  // Three int32_t values follow the point, in the order scenario, class, extra. Swapping any two
  // still compiles, so check the order at each call.
  virtual bool DisparaAPos(int32_t iTipo, CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase,
                           int32_t iExtra) = 0;
  virtual bool DisparaAPosDeOtroEscenario(int32_t iTipo, CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario,
                                          int32_t iClase, int32_t iExtra) = 0;
  virtual bool DisparaAPosADistancia(int32_t iTipo, CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario,
                                     int32_t iClase, int32_t iExtra) = 0;
  // There is no shooter to take a scenario from and no class, so the caller provides the scenario
  // index. The last two words keep the names a and b because nothing here tells what they carry.
  virtual bool DisparaAnonimoGranada(int32_t iTipo, const TVector3& vPunto, int32_t iEscenario, int32_t a,
                                     int32_t b) = 0;
};
// The weapons' shot support (src/Juego/Armas), set by the start-up wiring in src/Main. Null
// only where nothing set it (tests without the weapons): every wrapper then answers false and
// fires nothing.
extern IApoyoDisparo* g_pApoyoDisparo;

// The class the scripted allies' wrappers pass in place of one.
constexpr int32_t CLASE_ALIADO_SCRIPT = 8;

// Test wrappers (shooter, target, class); at a position (shooter, point, class) in the shooter's
// scenario or (shooter, point, scenario, class) in another; the scripted allies' take no class.
bool PuedeDispararArponBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase);
// Same arguments as the test above it. The target brings its own scenario, so the other-scenario
// case is chosen by the wrapper's name and not by a parameter.
bool PuedeDispararArponBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase);
bool PuedeDispararPistolaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase);
bool PuedeDispararMetralletaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase);
// Two unnamed int32_t arguments stand between the target and the class, so the class is the fifth
// argument here and the third in the neighbouring tests. A call copied from another weapon with
// three arguments does not compile, as there are no defaults.
bool PuedeDispararTanqueBicho(CBicho* pTirador, CBicho* pBlanco, int32_t /*a*/, int32_t /*b*/, int32_t iClase);
bool PuedeDispararBazookaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase);
bool PuedeDispararBazookaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase);
bool PuedeDispararRifleMirillaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase);
bool PuedeDispararRifleMirillaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase);
bool PuedeDispararRifleBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase);
bool PuedeDispararRifleBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase);
bool PuedeDispararPistolaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase);
bool PuedeDispararMetralletaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase);
// The dummy tests repeat the unit tests weapon by weapon with a CDummy target. The tank's again
// has the two extra words before the class.
bool PuedeDispararArponDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase);
bool PuedeDispararArponDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase);
bool PuedeDispararBazookaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase);
bool PuedeDispararBazookaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase);
bool PuedeDispararPistolaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase);
bool PuedeDispararMetralletaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase);
bool PuedeDispararTanqueDummy(CBicho* pTirador, CDummy* pBlanco, int32_t /*a*/, int32_t /*b*/, int32_t iClase);
bool PuedeDispararRifleMirillaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase);
bool PuedeDispararRifleMirillaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase);
bool PuedeDispararRifleDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase);
bool PuedeDispararRifleDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase);
bool PuedeDispararPistolaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase);
bool PuedeDispararMetralletaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase);
bool PuedeDispararArponPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase);
// The scenario comes before the class. Both are int32_t, so a call with scenario 2 and class 5
// written the wrong way round compiles and asks about scenario 5 with class 2.
bool PuedeDispararArponPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase);
bool PuedeDispararPistolaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase);
bool PuedeDispararMetralletaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase);
// The gun wrappers also take a pTirador: a static gun's shot is tested for a unit, like that of
// any squad weapon.
bool PuedeDispararCanionMetralletaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase);
bool PuedeDispararMetralletaPatrulleraPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase);
// Unlike the tank tests for a unit and a dummy, this one has no unnamed words; the class follows
// the point directly.
bool PuedeDispararTanquePos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase);
bool PuedeDispararCanionEstaticoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase);
bool PuedeDispararCanionEstaticoLigeroPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase);
bool PuedeDispararCanionEstaticoAntiaereoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase);
bool PuedeDispararRifleMirillaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase);
// A FOGUEO shot with a test of its own. The pistol's FOGUEO kinds and those of the scripted allies
// appear below just as firing wrappers.
bool PuedeDispararRifleMirillaFogueoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase);
bool PuedeDispararRifleMirillaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase);
bool PuedeDispararRifleMirillaFogueoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase);
bool PuedeDispararRiflePos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase);
bool PuedeDispararRiflePosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase);
bool PuedeDispararRifleFogueoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase);
bool PuedeDispararPistolaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase);
bool PuedeDispararMetralletaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase);
bool PuedeDispararGranadaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase);
bool PuedeDispararGranadaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase);
// One of the four tests for shots at distance. It takes the scenario like the plain other-scenario
// test, so the two differ in name and kind and not in arguments.
bool PuedeDispararGranadaPosDeOtroEscenarioADistancia(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase);
bool PuedeDispararBazookaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase);
bool PuedeDispararBazookaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase);
bool PuedeDispararRifleMirillaBichoDeOtroEscenarioADistancia(CBicho* pTirador, CBicho* pBlanco, int32_t iClase);
bool PuedeDispararRifleMirillaDummyDeOtroEscenarioADistancia(CBicho* pTirador, CDummy* pBlanco, int32_t iClase);
bool PuedeDispararRifleMirillaPosDeOtroEscenarioADistancia(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase);
bool PuedeLanzarTabacoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase);
bool PuedeLanzarTabacoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase);
// No class here: the wrapper fills in CLASE_ALIADO_SCRIPT, which is 8. To test the same weapon
// with another class, use the squad's wrapper, which passes a kind of its own.
bool PuedeDispararScriptPistolaBicho(CBicho* pTirador, CBicho* pBlanco);
bool PuedeDispararScriptPistolaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco);
bool PuedeDispararScriptRifleBicho(CBicho* pTirador, CBicho* pBlanco);
bool PuedeDispararScriptRifleBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco);
bool PuedeDispararScriptPistolaPos(CBicho* pTirador, const TVector3& vPunto);
// The single int32_t at the end is the scenario. In PuedeDispararPistolaPos the argument in that
// place is the class, so turning a call from one into the other needs a new value and not just a
// new name.
bool PuedeDispararScriptPistolaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario);
bool PuedeDispararScriptRiflePos(CBicho* pTirador, const TVector3& vPunto);
bool PuedeDispararScriptRiflePosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario);

// Firing wrappers: the same arguments and an extra word.
bool DisparaArponBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaArponBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaPistolaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaMetralletaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra);
// The firing call has no unnamed words, although the tank's test for a unit has two. Passing the
// test's argument list on to this one does not compile: it has five arguments and this takes four.
bool DisparaTanqueBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaBazookaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaBazookaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaRifleMirillaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaRifleMirillaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaRifleBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaRifleBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaPistolaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaMetralletaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaArponDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaArponDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaBazookaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaBazookaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaPistolaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaMetralletaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaTanqueDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaRifleMirillaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaRifleMirillaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaRifleDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaRifleDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaPistolaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaMetralletaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaArponPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
// Here the order is scenario, class, extra. DisparaArponPos, with four arguments, ends in class
// and extra, while the other-scenario test, also with four, ends in scenario and class; mixing
// those two up compiles without a warning.
bool DisparaArponPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra);
bool DisparaPistolaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaPistolaFogueoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaMetralletaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaCanionMetralletaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
// Takes the same arguments as DisparaCanionMetralletaPos and differs by kind, 32 in place of 31.
// No test carries the NO_SND_LOG kinds, so a caller tests with the plain gun's wrapper.
bool DisparaCanionMetralletaPosNoSndLog(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaMetralletaPatrulleraPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaTanquePos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaCanionEstaticoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaCanionEstaticoLigeroPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaCanionEstaticoAntiaereoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaCanionEstaticoPosNoSndLog(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaCanionEstaticoLigeroPosNoSndLog(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaCanionEstaticoAntiaereoPosNoSndLog(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaRifleMirillaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaRifleMirillaFogueoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaRifleMirillaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra);
bool DisparaRifleMirillaFogueoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra);
bool DisparaRiflePos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaRiflePosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra);
bool DisparaRifleFogueoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra);
bool DisparaPistolaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra);
bool DisparaPistolaFogueoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra);
bool DisparaMetralletaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra);
bool DisparaGranadaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaGranadaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra);
bool DisparaGranadaPosDeOtroEscenarioADistancia(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra);
bool DisparaBazookaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra);
bool DisparaBazookaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra);
bool DisparaRifleMirillaBichoDeOtroEscenarioADistancia(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaRifleMirillaDummyDeOtroEscenarioADistancia(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra);
bool DisparaRifleMirillaPosDeOtroEscenarioADistancia(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra);
// The last argument is the extra word and not the class. A squad call cut down from class and
// extra to one value must keep the second of them.
bool DisparaScriptPistolaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iExtra);
bool DisparaScriptPistolaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iExtra);
bool DisparaScriptRifleBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iExtra);
bool DisparaScriptRifleBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iExtra);
bool DisparaScriptPistolaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iExtra);
bool DisparaScriptPistolaFogueoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iExtra);
bool DisparaScriptPistolaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iExtra);
bool DisparaScriptPistolaFogueoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iExtra);
bool DisparaScriptRiflePos(CBicho* pTirador, const TVector3& vPunto, int32_t iExtra);
bool DisparaScriptRifleFogueoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iExtra);
bool DisparaScriptRiflePosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iExtra);
bool DisparaScriptRifleFogueoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iExtra);
// Takes the sector and not an index, while the support wants an index. IndiceEscenarioDeSector
// gives that number, and -1 for a null sector.
bool DisparaAnonimoGranadaPos(const TVector3& vPunto, const CSector* pSector, int32_t a, int32_t b);

// The scenario index of a sector; -1 without one.
int32_t IndiceEscenarioDeSector(const CSector* pSector);

// ---- Shot sounds and the static guns' difficulty tables. ----
// Preloads the shot sounds (four-letter codes) in their fixed order through the sound preload
// given, the world's PrecargaSonido (0 on success);
// at the first failure answers 1 with the ready flag clear and the cached level unchanged, else
// sets the flag, caches the difficulty level (0 easy, 1 normal, 2 hard) and answers 0.
int32_t PrecargaSonidosDisparo(int32_t (*fnPrecargaSonido)(uint32_t uFli), int32_t iNivelDificultad);
// Clears the ready flag (mission start before loading, mission end).
void LiberaSonidosDisparo();
// Tells whether the last preload succeeded and has not been released since. It does not tell which
// level is cached.
bool SonidosDisparoListos();
// The cached level can be older than the last preload attempt. If a preload at level 2 succeeds
// and a later one at level 0 fails, this still answers 2, the flag is clear, and the distance
// getters keep reading the hard values.
int32_t GetNivelDificultadDisparos();

// The static guns' distances by row (every caller uses row 0) at the cached level; 0 for a row
// outside 0..8.
float GetDistCanion(int32_t iFila);
// The row is the sole argument and the level comes from the cache, so the same call can give
// another distance after a new preload. The valid rows are 0 to 8, nine in all.
float GetDistCanionEstatico(int32_t iFila);
float GetDistCanionLigero(int32_t iFila);
// The getters stand in the order static, light, anti-aircraft, machine gun, but the kind numbers
// taken by GetDistCanionDeTipo put the machine gun at 2 and the anti-aircraft gun at 3. Do not
// derive the kind from this order.
float GetDistCanionAntiaereo(int32_t iFila);
float GetDistCanionMetralleta(int32_t iFila);
float GetDistTabla6(int32_t iFila);
// The distance of a static gun of kind 0 (static), 1 (light), 2 (machine gun), 3 (anti-aircraft);
// 0 for other kinds.
float GetDistCanionDeTipo(int32_t iTipoCanion, int32_t iFila);

// The shot classes' sound codes.
constexpr const char* SonidoPing = "PING";
// Each code has four characters, as many bytes as fit in the uint32_t that the preload callback
// takes. These are pointers to literals: compare them by content, because equal codes need not
// share an address.
constexpr const char* SonidoArpon = "ROSA";
constexpr const char* SonidoFusil = "DRFL";
// Same code as SonidoFusil, under a second name. A change to one does not change the other, so
// edit both if they are to stay equal; the machine gun pair works the same way.
constexpr const char* SonidoFusil2 = "DRFL";
constexpr const char* SonidoMetralleta = "DMEL";
constexpr const char* SonidoMetralleta2 = "DMEL";
constexpr const char* SonidoPistola = "PIST";
// Unlike the rifle and machine gun pairs, the pistol's two names hold different codes, so they
// cannot stand in for each other.
constexpr const char* SonidoPistola2 = "PIS2";
constexpr const char* SonidoFusilEco = "RS2E";
// The value the pistol shots pass to the bullet when the shooter is German.
constexpr int32_t ValorBalaAleman() { return 51; }
