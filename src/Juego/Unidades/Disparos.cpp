/*
 * Turns requests to ask about a shot, or to make one, into calls on a single shared object,
 * g_pApoyoDisparo, each tagged with an action code. The Puede functions ask and the Dispara
 * functions fire; neither group calls the other, so a caller who wants the check before the shot
 * makes both calls. The kind of target and its scenario choose the interface method, and with no
 * object installed every request answers false. The last part stands apart: it keeps the state of
 * the sound preload, a clamped difficulty level and the cannon distances by row.
 */
#include "Juego/Unidades/Disparos.h"

#include "Juego/Unidades/Bicho.h"

// Starts null, and nothing here assigns or deletes it. The wrappers test it only against null, so
// whoever installs an object must keep it alive for as long as the pointer is set.
IApoyoDisparo* g_pApoyoDisparo = nullptr;

namespace {

// A null shooter gives -1 instead of being dereferenced, so the point wrappers can compute this
// argument before the interface has seen the shooter at all.
int32_t EscenarioDe(const CBicho* p) { return p ? p->m_iEscenario : -1; }

}  // namespace

#include "Juego/Mundo/Sector.h"
#include "EngineSonido/SEGestorDatosSonido.h"

// The pattern of the wrappers that follow: && tests the pointer first, so without an object no
// call is made and the result is false; with one, its answer becomes the result. iClase is
// forwarded without being read.
bool PuedeDispararArponBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABicho(ALIADO_DISPARA_ARPON_BICHO, pTirador, pBlanco, iClase);
}

// A target in another scenario has its own interface method and its own action code, and the two
// must be kept in step. No scenario number is passed; the interface receives just the two units.
bool PuedeDispararArponBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABichoDeOtroEscenario(ALIADO_DISPARA_ARPON_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase);
}

// Neither unit is tested here, so a null shooter or target reaches the interface as it is.
bool PuedeDispararPistolaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABicho(ALIADO_DISPARA_PISTOLA_BICHO, pTirador, pBlanco, iClase);
}

// Takes the same interface method as the pistol; the action code alone tells it which weapon is
// meant.
bool PuedeDispararMetralletaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABicho(ALIADO_DISPARA_METRALLETA_BICHO, pTirador, pBlanco, iClase);
}

// The two unnamed integers are accepted and dropped, so their values cannot change the answer.
// iClase is therefore the fifth argument here, not the third as in the other unit queries.
bool PuedeDispararTanqueBicho(CBicho* pTirador, CBicho* pBlanco, int32_t /*a*/, int32_t /*b*/, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABicho(ALIADO_DISPARA_TANQUE_BICHO, pTirador, pBlanco, iClase);
}

// DisparaBazookaBicho sends this same code, so the question and the shot name one action; a change
// of code here has to be made there too.
bool PuedeDispararBazookaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABicho(ALIADO_DISPARA_BAZOOKA_BICHO, pTirador, pBlanco, iClase);
}

// Sends a different code from the query above, so a yes for the shooter's own scenario does not
// carry over to this one.
bool PuedeDispararBazookaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABichoDeOtroEscenario(ALIADO_DISPARA_BAZOOKA_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase);
}

// RIFLE_MIRILLA and RIFLE are separate codes, so the answer for one says nothing about the other.
bool PuedeDispararRifleMirillaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABicho(ALIADO_DISPARA_RIFLE_MIRILLA_BICHO, pTirador, pBlanco, iClase);
}

// One of two routes for this weapon to a unit elsewhere; the variant ending in ADistancia uses
// another interface method and another code.
bool PuedeDispararRifleMirillaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABichoDeOtroEscenario(ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase);
}

// Pairs with DisparaRifleBicho, which repeats the code and adds only iExtra.
bool PuedeDispararRifleBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABicho(ALIADO_DISPARA_RIFLE_BICHO, pTirador, pBlanco, iClase);
}

// Same arguments as the query above; the choice between them rests with the caller, as the
// scenarios of the two units are not compared here.
bool PuedeDispararRifleBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABichoDeOtroEscenario(ALIADO_DISPARA_RIFLE_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase);
}

// The caller has to know already that the target is elsewhere; this wrapper does not fall back to
// the query for the shooter's own scenario.
bool PuedeDispararPistolaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABichoDeOtroEscenario(ALIADO_DISPARA_PISTOLA_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase);
}

// A false answer can mean a refusal or that no interface object is installed; the two cannot be
// told apart from the result.
bool PuedeDispararMetralletaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABichoDeOtroEscenario(ALIADO_DISPARA_METRALLETA_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase);
}

// Dummy targets have interface methods and codes of their own, because a CDummy is handed over as
// its own pointer type and not as a unit.
bool PuedeDispararArponDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararADummy(ALIADO_DISPARA_ARPON_DUMMY, pTirador, pBlanco, iClase);
}

// Both the target kind and the scenario select the method here, so this differs in two ways from
// the plain unit query.
bool PuedeDispararArponDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararADummyDeOtroEscenario(ALIADO_DISPARA_ARPON_DUMMY_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase);
}

// Sends the dummy code, not the unit one: passing the BICHO constant would still compile if the
// codes share a type, but would name another action.
bool PuedeDispararBazookaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararADummy(ALIADO_DISPARA_BAZOOKA_DUMMY, pTirador, pBlanco, iClase);
}

// As with units, no scenario number goes along with the dummy.
bool PuedeDispararBazookaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararADummyDeOtroEscenario(ALIADO_DISPARA_BAZOOKA_DUMMY_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase);
}

// Its counterpart is DisparaPistolaDummy, with the same code and target.
bool PuedeDispararPistolaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararADummy(ALIADO_DISPARA_PISTOLA_DUMMY, pTirador, pBlanco, iClase);
}

bool PuedeDispararMetralletaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararADummy(ALIADO_DISPARA_METRALLETA_DUMMY, pTirador, pBlanco, iClase);
}

// Drops its two unnamed integers just as the unit query for the tank does, while
// DisparaTanqueDummy does not take them.
bool PuedeDispararTanqueDummy(CBicho* pTirador, CDummy* pBlanco, int32_t /*a*/, int32_t /*b*/, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararADummy(ALIADO_DISPARA_TANQUE_DUMMY, pTirador, pBlanco, iClase);
}

// For a dummy in the shooter's scenario; the two wrappers for one elsewhere each use a different
// interface method.
bool PuedeDispararRifleMirillaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararADummy(ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY, pTirador, pBlanco, iClase);
}

// Not interchangeable with the ADistancia variant, which reaches the interface through
// PuedeDispararADummyADistancia.
bool PuedeDispararRifleMirillaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararADummyDeOtroEscenario(ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase);
}

bool PuedeDispararRifleDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararADummy(ALIADO_DISPARA_RIFLE_DUMMY, pTirador, pBlanco, iClase);
}

// The code must match the one in DisparaRifleDummyDeOtroEscenario for question and shot to refer
// to the same action.
bool PuedeDispararRifleDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararADummyDeOtroEscenario(ALIADO_DISPARA_RIFLE_DUMMY_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase);
}

bool PuedeDispararPistolaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararADummyDeOtroEscenario(ALIADO_DISPARA_PISTOLA_DUMMY_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase);
}

bool PuedeDispararMetralletaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararADummyDeOtroEscenario(ALIADO_DISPARA_METRALLETA_DUMMY_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase);
}

// A bare point carries no scenario, so the shooter's own is sent with it: a shooter whose
// m_iEscenario is 2 asks about the point in scenario 2, and a null shooter sends -1.
bool PuedeDispararArponPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADO_DISPARA_ARPON_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase);
}

// Here the caller names the point's scenario, and it is forwarded unchecked even if it is negative
// or equals the shooter's own. iEscenario and iClase are both int32_t, so swapping them compiles
// without complaint.
bool PuedeDispararArponPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPosDeOtroEscenario(ALIADO_DISPARA_ARPON_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase);
}

// The scenario is read from the shooter at the moment of the call, so an answer kept from before
// the shooter changed scenario may no longer apply.
bool PuedeDispararPistolaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADO_DISPARA_PISTOLA_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase);
}

bool PuedeDispararMetralletaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADO_DISPARA_METRALLETA_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase);
}

// CANION_METRALLETA is a code apart from METRALLETA, although both go through the same method with
// the same arguments.
bool PuedeDispararCanionMetralletaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADO_DISPARA_CANION_METRALLETA_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase);
}

// A third code in the METRALLETA group; DisparaMetralletaPatrulleraPos is the shot that matches
// it.
bool PuedeDispararMetralletaPatrulleraPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADO_DISPARA_METRALLETA_PATRULLERA_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase);
}

// Unlike the tank's unit and dummy queries, the one for a point has no ignored arguments, so
// iClase comes third.
bool PuedeDispararTanquePos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADO_DISPARA_TANQUE_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase);
}

// The three CANION_ESTATICO queries differ in nothing but their code. This one also stands for the
// NoSndLog shot, whose separate code is not used by any query here.
bool PuedeDispararCanionEstaticoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADO_DISPARA_CANION_ESTATICO_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase);
}

// Nothing here ties this code to the distance that GetDistCanionLigero returns; the query passes
// no range.
bool PuedeDispararCanionEstaticoLigeroPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADO_DISPARA_CANION_ESTATICO_LIGERO_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase);
}

bool PuedeDispararCanionEstaticoAntiaereoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADO_DISPARA_CANION_ESTATICO_ANTIAEREO_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase);
}

// Aims at a point in the shooter's scenario; the FOGUEO query below differs from it in the action
// code alone.
bool PuedeDispararRifleMirillaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADO_DISPARA_RIFLE_MIRILLA_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase);
}

// FOGUEO has its own code, so it is asked and fired as a separate action: an answer for the plain
// shot does not cover it.
bool PuedeDispararRifleMirillaFogueoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADO_DISPARA_RIFLE_MIRILLA_FOGUEO_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase);
}

// One of two ways to ask about a point elsewhere with this weapon; the other goes through the
// ADistancia method.
bool PuedeDispararRifleMirillaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPosDeOtroEscenario(ALIADO_DISPARA_RIFLE_MIRILLA_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase);
}

// Combines the FOGUEO code with a scenario given by the caller, the pair that
// DisparaRifleMirillaFogueoPosDeOtroEscenario fires with.
bool PuedeDispararRifleMirillaFogueoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPosDeOtroEscenario(ALIADO_DISPARA_RIFLE_MIRILLA_FOGUEO_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase);
}

bool PuedeDispararRiflePos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADO_DISPARA_RIFLE_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase);
}

// The shooter's own scenario is not sent along, so the interface can learn it only from pTirador.
bool PuedeDispararRiflePosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPosDeOtroEscenario(ALIADO_DISPARA_RIFLE_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase);
}

// Must keep the code used by DisparaRifleFogueoPosDeOtroEscenario, not that of the plain rifle
// shot above.
bool PuedeDispararRifleFogueoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPosDeOtroEscenario(ALIADO_DISPARA_RIFLE_FOGUEO_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase);
}

bool PuedeDispararPistolaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPosDeOtroEscenario(ALIADO_DISPARA_PISTOLA_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase);
}

bool PuedeDispararMetralletaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPosDeOtroEscenario(ALIADO_DISPARA_METRALLETA_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase);
}

// A grenade takes the same interface method as the guns, so the code is the only sign that it is
// one.
bool PuedeDispararGranadaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADO_DISPARA_GRANADA_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase);
}

// The scenario comes from the caller, so EscenarioDe plays no part and a null shooter does not
// turn it into -1.
bool PuedeDispararGranadaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPosDeOtroEscenario(ALIADO_DISPARA_GRANADA_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase);
}

// Goes to the ADistancia method, which takes the same arguments as the one for another scenario;
// the method and the code must both be the ADistancia ones.
bool PuedeDispararGranadaPosDeOtroEscenarioADistancia(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPosADistancia(ALIADO_DISPARA_GRANADA_POS_DE_OTRO_ESCENARIO_A_DISTANCIA, pTirador, vPunto, iEscenario, iClase);
}

bool PuedeDispararBazookaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADO_DISPARA_BAZOOKA_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase);
}

bool PuedeDispararBazookaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPosDeOtroEscenario(ALIADO_DISPARA_BAZOOKA_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase);
}

// The interface method's name leaves out the other scenario, while the action code still states
// it.
bool PuedeDispararRifleMirillaBichoDeOtroEscenarioADistancia(CBicho* pTirador, CBicho* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABichoADistancia(ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO_A_DISTANCIA, pTirador, pBlanco, iClase);
}

// The dummy form of the route above: the same weapon, with a method and a code for dummies.
bool PuedeDispararRifleMirillaDummyDeOtroEscenarioADistancia(CBicho* pTirador, CDummy* pBlanco, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararADummyADistancia(ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY_DE_OTRO_ESCENARIO_A_DISTANCIA, pTirador, pBlanco, iClase);
}

// Of the three target kinds on this route, the point is the one that needs iEscenario from the
// caller.
bool PuedeDispararRifleMirillaPosDeOtroEscenarioADistancia(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPosADistancia(ALIADO_DISPARA_RIFLE_MIRILLA_POS_DE_OTRO_ESCENARIO_A_DISTANCIA, pTirador, vPunto, iEscenario, iClase);
}

// The code begins with ALIADO_LANZA and not ALIADO_DISPARA, yet the request takes the ordinary
// point method and uses the shooter's scenario.
bool PuedeLanzarTabacoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADO_LANZA_TABACO_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase);
}

// Same code family as above, with the scenario named by the caller.
bool PuedeLanzarTabacoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPosDeOtroEscenario(ALIADO_LANZA_TABACO_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase);
}

// The script wrappers fix the class to CLASE_ALIADO_SCRIPT instead of taking iClase, and use codes
// that begin with ALIADOSCRIPT, so script requests stay distinct from the others by both values.
bool PuedeDispararScriptPistolaBicho(CBicho* pTirador, CBicho* pBlanco) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABicho(ALIADOSCRIPT_DISPARA_PISTOLA_BICHO, pTirador, pBlanco, CLASE_ALIADO_SCRIPT);
}

// Class and code are both the script ones here; mixing a script code with another class would be a
// combination that no wrapper here sends.
bool PuedeDispararScriptPistolaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABichoDeOtroEscenario(ALIADOSCRIPT_DISPARA_PISTOLA_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, CLASE_ALIADO_SCRIPT);
}

bool PuedeDispararScriptRifleBicho(CBicho* pTirador, CBicho* pBlanco) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABicho(ALIADOSCRIPT_DISPARA_RIFLE_BICHO, pTirador, pBlanco, CLASE_ALIADO_SCRIPT);
}

bool PuedeDispararScriptRifleBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararABichoDeOtroEscenario(ALIADOSCRIPT_DISPARA_RIFLE_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, CLASE_ALIADO_SCRIPT);
}

// As in the other point queries the scenario is the shooter's, or -1 without a shooter; only the
// class is fixed.
bool PuedeDispararScriptPistolaPos(CBicho* pTirador, const TVector3& vPunto) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADOSCRIPT_DISPARA_PISTOLA_POS, pTirador, vPunto, EscenarioDe(pTirador), CLASE_ALIADO_SCRIPT);
}

// With the class fixed, iEscenario is the last argument, in the place that iClase holds in the
// non-script queries for the shooter's own scenario.
bool PuedeDispararScriptPistolaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPosDeOtroEscenario(ALIADOSCRIPT_DISPARA_PISTOLA_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, CLASE_ALIADO_SCRIPT);
}

bool PuedeDispararScriptRiflePos(CBicho* pTirador, const TVector3& vPunto) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPos(ALIADOSCRIPT_DISPARA_RIFLE_POS, pTirador, vPunto, EscenarioDe(pTirador), CLASE_ALIADO_SCRIPT);
}

bool PuedeDispararScriptRiflePosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario) {
  return g_pApoyoDisparo && g_pApoyoDisparo->PuedeDispararAPosDeOtroEscenario(ALIADOSCRIPT_DISPARA_RIFLE_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, CLASE_ALIADO_SCRIPT);
}

// The firing wrappers mirror the queries, with iExtra added at the end and forwarded unread. The
// matching query is not called first, so nothing at this level stops a shot that the query would
// refuse.
bool DisparaArponBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABicho(ALIADO_DISPARA_ARPON_BICHO, pTirador, pBlanco, iClase, iExtra);
}

// False also covers the case of no installed interface, in which no shot has been requested from
// anyone.
bool DisparaArponBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABichoDeOtroEscenario(ALIADO_DISPARA_ARPON_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase, iExtra);
}

// iClase and iExtra are neighbours of the same type, so a call that swaps them compiles and sends
// both values to the wrong places.
bool DisparaPistolaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABicho(ALIADO_DISPARA_PISTOLA_BICHO, pTirador, pBlanco, iClase, iExtra);
}

bool DisparaMetralletaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABicho(ALIADO_DISPARA_METRALLETA_BICHO, pTirador, pBlanco, iClase, iExtra);
}

// Takes no ignored integers, unlike PuedeDispararTanqueBicho, so the two argument lists cannot be
// copied from one to the other.
bool DisparaTanqueBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABicho(ALIADO_DISPARA_TANQUE_BICHO, pTirador, pBlanco, iClase, iExtra);
}

// Shares its code with PuedeDispararBazookaBicho; the scenario of the target is assumed by the
// caller's choice of function and not compared.
bool DisparaBazookaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABicho(ALIADO_DISPARA_BAZOOKA_BICHO, pTirador, pBlanco, iClase, iExtra);
}

bool DisparaBazookaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABichoDeOtroEscenario(ALIADO_DISPARA_BAZOOKA_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase, iExtra);
}

// The plain rifle has its own wrapper and code, so the weapon is settled by the function called
// and not by iClase.
bool DisparaRifleMirillaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABicho(ALIADO_DISPARA_RIFLE_MIRILLA_BICHO, pTirador, pBlanco, iClase, iExtra);
}

// Use this after PuedeDispararRifleMirillaBichoDeOtroEscenario; the ADistancia query asks about a
// different action code.
bool DisparaRifleMirillaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABichoDeOtroEscenario(ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase, iExtra);
}

bool DisparaRifleBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABicho(ALIADO_DISPARA_RIFLE_BICHO, pTirador, pBlanco, iClase, iExtra);
}

bool DisparaRifleBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABichoDeOtroEscenario(ALIADO_DISPARA_RIFLE_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase, iExtra);
}

bool DisparaPistolaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABichoDeOtroEscenario(ALIADO_DISPARA_PISTOLA_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase, iExtra);
}

// Last of the shots at units in the common group; those for the ADistancia route and for scripts
// come further down.
bool DisparaMetralletaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABichoDeOtroEscenario(ALIADO_DISPARA_METRALLETA_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase, iExtra);
}

// From here the target is a dummy and the call goes to the dummy methods; class and extra value
// keep their places.
bool DisparaArponDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaADummy(ALIADO_DISPARA_ARPON_DUMMY, pTirador, pBlanco, iClase, iExtra);
}

// Changes method and code together, as its query does, so that both describe a dummy outside the
// shooter's scenario.
bool DisparaArponDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaADummyDeOtroEscenario(ALIADO_DISPARA_ARPON_DUMMY_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase, iExtra);
}

bool DisparaBazookaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaADummy(ALIADO_DISPARA_BAZOOKA_DUMMY, pTirador, pBlanco, iClase, iExtra);
}

bool DisparaBazookaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaADummyDeOtroEscenario(ALIADO_DISPARA_BAZOOKA_DUMMY_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase, iExtra);
}

bool DisparaPistolaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaADummy(ALIADO_DISPARA_PISTOLA_DUMMY, pTirador, pBlanco, iClase, iExtra);
}

bool DisparaMetralletaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaADummy(ALIADO_DISPARA_METRALLETA_DUMMY, pTirador, pBlanco, iClase, iExtra);
}

// The tank's shot at a dummy has the plain four arguments, although its query has five.
bool DisparaTanqueDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaADummy(ALIADO_DISPARA_TANQUE_DUMMY, pTirador, pBlanco, iClase, iExtra);
}

bool DisparaRifleMirillaDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaADummy(ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY, pTirador, pBlanco, iClase, iExtra);
}

// Separate from the ADistancia shot at a dummy, which uses both another method and another code.
bool DisparaRifleMirillaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaADummyDeOtroEscenario(ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase, iExtra);
}

bool DisparaRifleDummy(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaADummy(ALIADO_DISPARA_RIFLE_DUMMY, pTirador, pBlanco, iClase, iExtra);
}

bool DisparaRifleDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaADummyDeOtroEscenario(ALIADO_DISPARA_RIFLE_DUMMY_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase, iExtra);
}

bool DisparaPistolaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaADummyDeOtroEscenario(ALIADO_DISPARA_PISTOLA_DUMMY_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase, iExtra);
}

bool DisparaMetralletaDummyDeOtroEscenario(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaADummyDeOtroEscenario(ALIADO_DISPARA_METRALLETA_DUMMY_DE_OTRO_ESCENARIO, pTirador, pBlanco, iClase, iExtra);
}

// The shooter's scenario is looked up again at firing time, so it can differ from the one used by
// an earlier query if the shooter has changed scenario in between.
bool DisparaArponPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_ARPON_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

// Three int32_t values follow the point: scenario, class, extra. Their order matters, as the
// compiler cannot tell them apart.
bool DisparaArponPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosDeOtroEscenario(ALIADO_DISPARA_ARPON_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase, iExtra);
}

bool DisparaPistolaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_PISTOLA_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

// No query here sends this code; PuedeDispararPistolaPos asks with the plain pistol code instead.
bool DisparaPistolaFogueoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_PISTOLA_FOGUEO_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

bool DisparaMetralletaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_METRALLETA_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

// Shares its query, PuedeDispararCanionMetralletaPos, with the NoSndLog form below, though only
// this one uses the same code.
bool DisparaCanionMetralletaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_CANION_METRALLETA_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

// The difference from the plain form is carried entirely by the code, so the interface has to tell
// the two apart by it; nothing is suppressed at this level.
bool DisparaCanionMetralletaPosNoSndLog(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_CANION_METRALLETA_POS_NO_SND_LOG, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

bool DisparaMetralletaPatrulleraPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_METRALLETA_PATRULLERA_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

bool DisparaTanquePos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_TANQUE_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

// Sends no distance, so any limit such as GetDistCanionEstatico must be applied elsewhere.
bool DisparaCanionEstaticoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_CANION_ESTATICO_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

bool DisparaCanionEstaticoLigeroPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_CANION_ESTATICO_LIGERO_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

bool DisparaCanionEstaticoAntiaereoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_CANION_ESTATICO_ANTIAEREO_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

// Same call as DisparaCanionEstaticoPos with another code. The three static cannons each have such
// a second form, and each keeps its own code rather than sharing one.
bool DisparaCanionEstaticoPosNoSndLog(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_CANION_ESTATICO_POS_NO_SND_LOG, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

bool DisparaCanionEstaticoLigeroPosNoSndLog(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_CANION_ESTATICO_LIGERO_POS_NO_SND_LOG, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

bool DisparaCanionEstaticoAntiaereoPosNoSndLog(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_CANION_ESTATICO_ANTIAEREO_POS_NO_SND_LOG, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

// The scenario comes from EscenarioDe, so for a point elsewhere this function would name the wrong
// scenario; the DeOtroEscenario form takes it as an argument.
bool DisparaRifleMirillaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_RIFLE_MIRILLA_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

// Fires under the FOGUEO code, the one that PuedeDispararRifleMirillaFogueoPos asks about.
bool DisparaRifleMirillaFogueoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_RIFLE_MIRILLA_FOGUEO_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

bool DisparaRifleMirillaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosDeOtroEscenario(ALIADO_DISPARA_RIFLE_MIRILLA_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase, iExtra);
}

// Keep this code apart from the plain one above: the arguments are identical, so the code is all
// that marks the shot as FOGUEO.
bool DisparaRifleMirillaFogueoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosDeOtroEscenario(ALIADO_DISPARA_RIFLE_MIRILLA_FOGUEO_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase, iExtra);
}

bool DisparaRiflePos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_RIFLE_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

bool DisparaRiflePosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosDeOtroEscenario(ALIADO_DISPARA_RIFLE_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase, iExtra);
}

// Its query is PuedeDispararRifleFogueoPosDeOtroEscenario, which names the scenario in the same
// way.
bool DisparaRifleFogueoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosDeOtroEscenario(ALIADO_DISPARA_RIFLE_FOGUEO_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase, iExtra);
}

bool DisparaPistolaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosDeOtroEscenario(ALIADO_DISPARA_PISTOLA_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase, iExtra);
}

// As with the pistol's FOGUEO shot in the shooter's own scenario, no query here uses this code.
bool DisparaPistolaFogueoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosDeOtroEscenario(ALIADO_DISPARA_PISTOLA_FOGUEO_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase, iExtra);
}

bool DisparaMetralletaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosDeOtroEscenario(ALIADO_DISPARA_METRALLETA_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase, iExtra);
}

// Takes the same method as the gun shots at a point; the grenade is told by its code.
bool DisparaGranadaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_GRANADA_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

bool DisparaGranadaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosDeOtroEscenario(ALIADO_DISPARA_GRANADA_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase, iExtra);
}

// Forwards to DisparaAPosADistancia, the firing twin of the method used by the query with the same
// ending.
bool DisparaGranadaPosDeOtroEscenarioADistancia(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosADistancia(ALIADO_DISPARA_GRANADA_POS_DE_OTRO_ESCENARIO_A_DISTANCIA, pTirador, vPunto, iEscenario, iClase, iExtra);
}

bool DisparaBazookaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADO_DISPARA_BAZOOKA_POS, pTirador, vPunto, EscenarioDe(pTirador), iClase, iExtra);
}

bool DisparaBazookaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosDeOtroEscenario(ALIADO_DISPARA_BAZOOKA_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, iClase, iExtra);
}

// Like its query, it hands over both units without a scenario number, even though the code names
// another scenario.
bool DisparaRifleMirillaBichoDeOtroEscenarioADistancia(CBicho* pTirador, CBicho* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABichoADistancia(ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO_A_DISTANCIA, pTirador, pBlanco, iClase, iExtra);
}

// The target type picks the dummy method; the rest matches the unit version above.
bool DisparaRifleMirillaDummyDeOtroEscenarioADistancia(CBicho* pTirador, CDummy* pBlanco, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaADummyADistancia(ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY_DE_OTRO_ESCENARIO_A_DISTANCIA, pTirador, pBlanco, iClase, iExtra);
}

// A point cannot tell its scenario, so this form alone of the three takes iEscenario.
bool DisparaRifleMirillaPosDeOtroEscenarioADistancia(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iClase, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosADistancia(ALIADO_DISPARA_RIFLE_MIRILLA_POS_DE_OTRO_ESCENARIO_A_DISTANCIA, pTirador, vPunto, iEscenario, iClase, iExtra);
}

// Script shots keep the fixed class, so iExtra moves up to directly after the target: a value
// meant as iClase would be sent as the extra one.
bool DisparaScriptPistolaBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABicho(ALIADOSCRIPT_DISPARA_PISTOLA_BICHO, pTirador, pBlanco, CLASE_ALIADO_SCRIPT, iExtra);
}

bool DisparaScriptPistolaBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABichoDeOtroEscenario(ALIADOSCRIPT_DISPARA_PISTOLA_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, CLASE_ALIADO_SCRIPT, iExtra);
}

bool DisparaScriptRifleBicho(CBicho* pTirador, CBicho* pBlanco, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABicho(ALIADOSCRIPT_DISPARA_RIFLE_BICHO, pTirador, pBlanco, CLASE_ALIADO_SCRIPT, iExtra);
}

// Both the script class and the script code have to go with the method for another scenario, as in
// the matching query.
bool DisparaScriptRifleBichoDeOtroEscenario(CBicho* pTirador, CBicho* pBlanco, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaABichoDeOtroEscenario(ALIADOSCRIPT_DISPARA_RIFLE_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, CLASE_ALIADO_SCRIPT, iExtra);
}

// The scenario is still the shooter's own, or -1 when there is none; a script supplies the point
// and the extra value.
bool DisparaScriptPistolaPos(CBicho* pTirador, const TVector3& vPunto, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADOSCRIPT_DISPARA_PISTOLA_POS, pTirador, vPunto, EscenarioDe(pTirador), CLASE_ALIADO_SCRIPT, iExtra);
}

// The script FOGUEO shots have codes of their own, while the script queries cover the plain shots
// only.
bool DisparaScriptPistolaFogueoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADOSCRIPT_DISPARA_PISTOLA_FOGUEO_POS, pTirador, vPunto, EscenarioDe(pTirador), CLASE_ALIADO_SCRIPT, iExtra);
}

// iEscenario and iExtra are adjacent and of one type, so their order has to be watched in calls.
bool DisparaScriptPistolaPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosDeOtroEscenario(ALIADOSCRIPT_DISPARA_PISTOLA_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, CLASE_ALIADO_SCRIPT, iExtra);
}

bool DisparaScriptPistolaFogueoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosDeOtroEscenario(ALIADOSCRIPT_DISPARA_PISTOLA_FOGUEO_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, CLASE_ALIADO_SCRIPT, iExtra);
}

bool DisparaScriptRiflePos(CBicho* pTirador, const TVector3& vPunto, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADOSCRIPT_DISPARA_RIFLE_POS, pTirador, vPunto, EscenarioDe(pTirador), CLASE_ALIADO_SCRIPT, iExtra);
}

bool DisparaScriptRifleFogueoPos(CBicho* pTirador, const TVector3& vPunto, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPos(ALIADOSCRIPT_DISPARA_RIFLE_FOGUEO_POS, pTirador, vPunto, EscenarioDe(pTirador), CLASE_ALIADO_SCRIPT, iExtra);
}

// The fixed class is put between the scenario and the extra value, where iClase stands in the
// non-script shots.
bool DisparaScriptRiflePosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosDeOtroEscenario(ALIADOSCRIPT_DISPARA_RIFLE_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, CLASE_ALIADO_SCRIPT, iExtra);
}

bool DisparaScriptRifleFogueoPosDeOtroEscenario(CBicho* pTirador, const TVector3& vPunto, int32_t iEscenario, int32_t iExtra) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAPosDeOtroEscenario(ALIADOSCRIPT_DISPARA_RIFLE_FOGUEO_POS_DE_OTRO_ESCENARIO, pTirador, vPunto, iEscenario, CLASE_ALIADO_SCRIPT, iExtra);
}

// Has no shooter and so no class or extra value. The scenario comes from the sector and is -1 when
// the sector is null; a and b pass through unchanged.
bool DisparaAnonimoGranadaPos(const TVector3& vPunto, const CSector* pSector, int32_t a, int32_t b) {
  return g_pApoyoDisparo && g_pApoyoDisparo->DisparaAnonimoGranada(ANONIMO_DISPARA_GRANADA_POS, vPunto, IndiceEscenarioDeSector(pSector), a, b);
}

// Gives -1 for a null sector, the same value that EscenarioDe gives for a null shooter.
int32_t IndiceEscenarioDeSector(const CSector* pSector) { return pSector ? pSector->GetIndiceEscenario() : -1; }

namespace {

// The shot sounds, in preload order ("ARPN" is the harpoon's preload; its class plays "ROSA").
constexpr uint32_t kSonidosDisparo[] = {
    SECodigo("PIST"), SECodigo("PING"), SECodigo("DMEL"), SECodigo("PING"), SECodigo("DMET"),
    SECodigo("DTNK"), SECodigo("DTNK"), SECodigo("DRFL"), SECodigo("DRFS"), SECodigo("PING"),
    SECodigo("EXGR"), SECodigo("PIS2"), SECodigo("DRFL"), SECodigo("DMEL"), SECodigo("PIST"),
    SECodigo("PING"), SECodigo("DRFL"), SECodigo("PING"), SECodigo("ARPN"), SECodigo("RS2E"),
};

// Set to 1 only once every sound in the table has been preloaded, so it never stands for a partial
// set.
uint8_t g_bSonidosListos = 0;
// Kept for GetNivelDificultadDisparos alone; the distances do not depend on it.
int32_t g_iNivelDificultad = 0;

// Rows 0 to 7 hold the distance on every level; row 8 is 0.
constexpr int32_t kFilas = 9;
// Any row outside 0 to 7 gives 0: with 600, row 7 returns 600 while rows 8 and -1 return 0.
float DistTabla(float fDistancia, int32_t iFila) {
  if (iFila < 0 || iFila >= kFilas - 1) return 0.0f;
  return fDistancia;  // the same on every level
}

}  // namespace

// Preloads the sounds in table order through the callback, which must return 0 for success; codes
// that are repeated in the table are passed again each time. Returns 1 at the first failure,
// without undoing the sounds already preloaded.
int32_t PrecargaSonidosDisparo(int32_t (*fnPrecargaSonido)(uint32_t uFli), int32_t iNivelDificultad) {
  // Cleared before the loop, so a failed repeat leaves the sounds marked as not ready even if an
  // earlier preload succeeded.
  g_bSonidosListos = 0;
  for (const uint32_t uFli : kSonidosDisparo)
    if (!fnPrecargaSonido || fnPrecargaSonido(uFli) != 0) return 1;
  g_bSonidosListos = 1;
  // Held within 0 to 2, so -1 becomes 0 and 5 becomes 2. It is reached only after full success; a
  // failed preload keeps the former level.
  g_iNivelDificultad = iNivelDificultad < 0 ? 0 : (iNivelDificultad > 2 ? 2 : iNivelDificultad);
  return 0;
}

// Clears the ready flag and nothing else: no sound is released through this call and the
// difficulty level stays.
void LiberaSonidosDisparo() { g_bSonidosListos = 0; }
bool SonidosDisparoListos() { return g_bSonidosListos != 0; }
// Returns 0 until a preload has succeeded, which cannot be told apart from a level that was set to
// 0.
int32_t GetNivelDificultadDisparos() { return g_iNivelDificultad; }

// The getters differ in their base distance alone and leave the row check to DistTabla, so any
// integer is accepted as a row.
float GetDistCanion(int32_t iFila) { return DistTabla(600.0f, iFila); }
float GetDistCanionEstatico(int32_t iFila) { return DistTabla(1200.0f, iFila); }
float GetDistCanionLigero(int32_t iFila) { return DistTabla(600.0f, iFila); }
float GetDistCanionAntiaereo(int32_t iFila) { return DistTabla(1200.0f, iFila); }
float GetDistCanionMetralleta(int32_t iFila) { return DistTabla(400.0f, iFila); }
float GetDistTabla6(int32_t iFila) { return DistTabla(400.0f, iFila); }

// Picks the distance getter by cannon type. Type 2 with row 5 gives 400, type 0 with the same row
// gives 1200, and row 8 gives 0 for every type.
float GetDistCanionDeTipo(int32_t iTipoCanion, int32_t iFila) {
  // The position in this array is the type number, so reordering the entries would change which
  // distance each type gets.
  static float (*const kLectores[])(int32_t) = {GetDistCanionEstatico, GetDistCanionLigero, GetDistCanionMetralleta,
                                                GetDistCanionAntiaereo};
  // Guards the array index; the literal 4 is the number of entries above and has to change with
  // them. An unknown type gives 0, just as a row out of range does.
  if (iTipoCanion < 0 || iTipoCanion >= 4) return 0.0f;
  return kLectores[iTipoCanion](iFila);
}
