/*
 * Tells which default actions an ally could take on a target. A caller goes through the rows by
 * index: GetAccionPorDefecto filters a row by the target's flag words, then PasaAccionPorDefecto
 * runs the row's own test if it has one. The tests only read the ally, the target, its special
 * info and the game's invulnerability settings, and keep nothing between calls. Rows do not
 * exclude one another, so one target can yield several actions.
 */
#include "Interfaz/AccionesPorDefecto.h"

#include <array>
#include <cstddef>

#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/PruebasUso.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/InfoPuertaSector.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/OrdenUsuario.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/TablasAliados.h"

namespace acciones_por_defecto {

using Actor = const CBicho*;
using Objetivo = const CBicho*;
using Registro = const TAproximacion*;

// Bits of the ally's words the tests read.
constexpr uint32_t PERMISO_GANZUA = 1u << 29;   // first equipment word: the lock pick
constexpr uint32_t PERMISO_TENAZAS = 1u << 19;  // first equipment word: the pliers
constexpr uint32_t ESTADO_CON_CABLE = 1u << 10;  // state word: carries a cable to hang
// Bits of a cabin's flag word: driven on land, on water.
constexpr uint32_t HABITACULO_TIERRA = 1u << 4, HABITACULO_AGUA = 1u << 5;

// Null for a missing actor and for one without ally data. The tests check this result before they
// read permissions, state or the hung cable, so such an actor simply fails them.
const TInfoAliado* Info(Actor a) { return a ? a->m_pInfoAliado : nullptr; }
// A unit that is still dying already counts as not alive.
bool Vivo(Objetivo o) { return o && !(o->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)); }
bool Buceando(Actor a) { return a->m_eEstadoFisico == FST_BUCEANDO; }
bool EnCable(Actor a) { return a->m_eEstadoFisico == FST_PASANDO_CABLE; }
// Either setting is enough. With no game the answer is false, so locks and seals count as usual.
bool Invulnerable() { return g_pJuego && (g_pJuego->GetInvulnerable() || g_pJuego->GetInvulnerableProtas()); }
bool ConGanzua(Actor a) { return Info(a) && (Info(a)->m_uPermisos[0] & PERMISO_GANZUA); }

// The info pointer is untyped and only the tag says what it points to, so the tag must match
// before the cast. A target of another kind gives null, just as a null target does.
const TInfoPuerta* Puerta(Objetivo o) {
  return o && o->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA ? static_cast<const TInfoPuerta*>(o->m_pInfoEspecial)
                                                              : nullptr;
}
const TInfoPuertaSector* PuertaSector(Objetivo o) {
  return o && o->m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA_SECTOR
             ? static_cast<const TInfoPuertaSector*>(o->m_pInfoEspecial)
             : nullptr;
}
// The target is one of the two windows at the ends of the cable the ally hangs from.
bool ExtremoDeCable(Actor a, Objetivo o) {
  const auto* c = Info(a) ? static_cast<const CCable*>(Info(a)->m_pCableColgado) : nullptr;
  // Windows are compared by identity. The check on the target comes first so that a null target
  // can't match a cable end that is itself null.
  return c && o && (c->GetVentanaInicio() == o || c->GetVentanaFinal() == o);
}
bool PrimerByte(Objetivo o) { return o && o->m_pInfoEspecial && *static_cast<const uint8_t*>(o->m_pInfoEspecial); }
uint32_t FlagsHabitaculo(Objetivo o) { return o && o->m_pHabitaculo ? o->m_pHabitaculo->GetFlags() : 0; }

// Invulnerability overrides both the lock and the seal, but a null door still fails. Without it,
// either one is enough to refuse.
bool PuertaAbrible(const TInfoPuerta* p) { return p && (Invulnerable() || (!p->EstaBloqueada() && !p->m_bSellada)); }
// The flag is the state the door must already be in, not the one wanted. P asks for a closed door
// and Q for an open one, so at most one of their two rows passes for the same door.
bool PuertaSectorAbrible(Objetivo o, bool bAbierta) {
  const TInfoPuertaSector* p = PuertaSector(o);
  return p && (p->bAbierta != 0) == bAbierta && (Invulnerable() || (!p->bBloqueada && !p->bNoPasaNadie));
}

bool A(Actor a, Objetivo o, Registro) { return !Buceando(a) && PuertaAbrible(Puerta(o)); }
bool B(Actor a, Objetivo, Registro) { return !EnCable(a); }
bool C(Actor a, Objetivo o, Registro) { return !EnCable(a) && PuedeColarsePorVentana(o, a); }
bool D(Actor a, Objetivo o, Registro) { return EnCable(a) && ExtremoDeCable(a, o); }
// The diver's counterpart of A: the two can't both pass, since they ask for opposite diving
// states. Lock and seal are read directly here, so invulnerability doesn't help under water.
bool E(Actor a, Objetivo o, Registro) {
  const TInfoPuerta* p = Puerta(o);
  return Buceando(a) && p && !p->EstaBloqueada() && !p->m_bSellada;
}
bool F(Actor a, Objetivo o, Registro) { return !EnCable(a) && PuedeMirarPorVentana(o, a); }
// Leaning out at a door, a ladder or its access: the built tests hold the liveness, the record,
// the shared sector map and the ally's free hands.
bool G(Actor a, Objetivo o, Registro) { return PuedePasarPorPuerta(o, a); }
bool H(Actor a, Objetivo o, Registro) { return Vivo(o) && PuedeUsarEscala(o, a) && Info(a) && !Info(a)->m_pOcupacion; }
bool I(Actor a, Objetivo o, Registro) {
  return Vivo(o) && PuedeUsarAccesoEscala(o, a) && Info(a) && !Info(a)->m_pOcupacion;
}
// The same cable-end rule as D, plus free hands: an ally with an occupation set can still climb in
// from the cable but can't lean in from it.
bool J(Actor a, Objetivo o, Registro) { return EnCable(a) && Info(a) && !Info(a)->m_pOcupacion && ExtremoDeCable(a, o); }
bool K(Actor a, Objetivo, Registro) { return ConGanzua(a); }
// Takes the locked doors that A refuses to a vulnerable ally, provided the door can be forced at
// all.
bool L(Actor a, Objetivo o, Registro) {
  const TInfoPuerta* p = Puerta(o);
  return ConGanzua(a) && p && p->EstaBloqueada() && p->m_bForzable;
}
bool M(Actor a, Objetivo o, Registro) { return ConGanzua(a) && PrimerByte(o); }
bool N(Actor a, Objetivo, Registro) { return Info(a) && (Info(a)->m_uPermisos[0] & PERMISO_TENAZAS); }
bool O(Actor a, Objetivo o, Registro) { return Info(a) && Puerta(o) && Puerta(o)->m_bSellada; }
bool P(Actor, Objetivo o, Registro) { return PuertaSectorAbrible(o, false); }
bool Q(Actor, Objetivo o, Registro) { return PuertaSectorAbrible(o, true); }
// An ally already on a cable qualifies even when the state bit for carrying one is clear.
bool R(Actor a, Objetivo, Registro) { return (Info(a) && (Info(a)->m_uEstado & ESTADO_CON_CABLE)) || EnCable(a); }
// The land and water rows share the FU_MONTA bit, so a target with that bit passes both masks, and
// the cabin's flags decide between them. A target without a cabin reads as 0 and fails both.
bool S(Actor, Objetivo o, Registro) { return (FlagsHabitaculo(o) & HABITACULO_TIERRA) != 0; }
bool T(Actor, Objetivo o, Registro) { return (FlagsHabitaculo(o) & HABITACULO_AGUA) != 0; }
// A facade met through its approach record.
bool U(Actor a, Objetivo, Registro r) {
  // This row has no masks, so the test also runs for ordinary units. Their record is null, which
  // leaves the facade null as well.
  const auto* f = r ? dynamic_cast<const Fachada*>(static_cast<IFachada*>(r->pObjetivo)) : nullptr;
  return PuedeUsarFachada(f, a);
}

// A row with all three masks at zero is a candidate for any target, so its test alone decides.
constexpr uint32_t kNinguna = 0;
// Matches any load bit except these two. A target with only FC_CADAVER set misses the V_COGE_BICHO
// row and matches the V_COGE_CADAVER one; with a further bit set it matches both.
constexpr uint32_t kCogibles = ~(FC_CADAVER | FC_TRANSPORTABLE);

// The position in the table is the row index callers use. Raising the count without adding a row
// would compile and leave a zeroed entry: no masks and no test, hence offered for every target.
constexpr std::array<TAccionPorDefecto, NUM_ACCIONES_POR_DEFECTO> kTabla{{
    {55, 0, 0, FU_TRANSFER_PASAR, V_USA_TRANSFER, A},
    {66, 0, 0, FU_TRANSFER_SALTAR, V_SALTA_POR_TRANSFER, B},
    {66, 0, 0, FU_TRANSFER_MIRAR, V_CUELATE_POR_TRANSFER, C},
    {66, 0, kNinguna, kNinguna, V_CUELATE_POR_TRANSFER_DESDE_CABLE, D},
    {12, 0, kCogibles, 0, V_COGE_BICHO, nullptr},
    {63, 0, 0, FU_ESCALA, V_USA_ESCALA, nullptr},
    {63, 0, 0, FU_ACCESO_A_ESCALA, V_USA_ACCESO_A_ESCALA, nullptr},
    {12, 0, FC_CADAVER, 0, V_COGE_CADAVER, nullptr},
    {61, 0, 0, FU_TRANSFER_PASAR, V_USA_TRANSFER_SUMERGIDO, E},
    {51, 0, 0, FU_TRANSFER_MIRAR, V_ASOMATE_A_TRANSFER, F},
    {51, 0, 0, FU_TRANSFER_PASAR, V_ASOMATE_A_TRANSFER, G},
    {51, 0, 0, FU_ESCALA, V_ASOMATE_A_TRANSFER, H},
    {51, 0, 0, FU_ACCESO_A_ESCALA, V_ASOMATE_A_TRANSFER, I},
    {51, 0, kNinguna, kNinguna, V_ASOMATE_A_TRANSFER_EN_CABLE, J},
    {93, 0, 0, FU_CAJAFUERTE, V_ABRE_CAJA_FUERTE, K},
    {9, 0, 0, FU_COND_VEH_COLGADO, V_USA_ASCENSOR, nullptr},
    {93, 0, 0, FU_TRANSFER_PASAR, V_FUERZA_CERRADURA, L},
    {93, 0, 0, FU_SIN_NOMBRE_CAJA, V_FUERZA_CAJA, M},
    {104, 0, 0, FU_ESCONDITE, V_ESCONDETE, nullptr},
    {70, 0, 0, FU_SIN_NOMBRE_ALAMBRADA, V_CORTA_ALAMBRADA, N},
    {73, 0, 0, FU_TRANSFER_PASAR, V_ABRE_CON_SOPLETE, O},
    {55, 0, 0, FU_PUERTA_SECTOR, V_ABRE_CIERRA_PUERTA_INTERIOR, P},
    {55, 0, 0, FU_PUERTA_SECTOR, V_ABRE_CIERRA_PUERTA_INTERIOR, Q},
    {9, 0, 0, FU_RADIO, V_USA_RADIO, nullptr},
    {9, 0, 0, FU_INTERRUPTOR, V_USA_INTERRUPTOR, nullptr},
    {46, 0, 0, FU_POSTE, V_USA_POSTE_CON_CABLE, R},
    {60, 0, 0, FU_COND_TIERRA | FU_MONTA, V_MONTA_VEHICULO, S},
    {61, 0, 0, FU_COND_AGUA | FU_MONTA, V_MONTA_VEHICULO, T},
    {32, 0, 0, FU_VALLA, V_SALTA_VALLA, nullptr},
    {23, 0, kNinguna, kNinguna, V_TREPA_PARED, U},
}};

}  // namespace acciones_por_defecto

int32_t GetNumAccionesPorDefecto() { return NUM_ACCIONES_POR_DEFECTO; }

const TAccionPorDefecto* GetAccionPorDefecto(int32_t iFila, uint32_t uFlagsCursor, uint32_t uFlagsCarga,
                                             uint32_t uFlagsUso) {
  const TAccionPorDefecto& f = acciones_por_defecto::kTabla[size_t(iFila)];
  // Without this case a row with no masks could never match, since zero shares no bit with
  // anything.
  const bool bTodas = !f.uMascaraCursor && !f.uMascaraCarga && !f.uMascaraUso;
  if (bTodas || (f.uMascaraCursor & uFlagsCursor) || (f.uMascaraCarga & uFlagsCarga) || (f.uMascaraUso & uFlagsUso))
    return &f;
  return nullptr;
}

bool PasaAccionPorDefecto(const TAccionPorDefecto& fila, const CBicho* pActor, const CBicho* pObjetivo,
                          const TAproximacion* pRegistro) {
  // A null actor fails a row that has a test, which is why the tests may read the ally's physical
  // state unchecked. A row without a test passes even then.
  return !fila.fnPrueba || (pActor && fila.fnPrueba(pActor, pObjetivo, pRegistro));
}
