// The backpack's button states: which of the member's items the player may choose now (by one of
// eighteen situation classes), the quantities on them, the five bars and the two batch buttons.
#include <string_view>

#include "Base/Log.h"
#include "Interfaz/ColaOrdenesAliado.h"
#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/SubInterfazMochila.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/InfoSenuelo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Contenedor.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/TablasAliados.h"

namespace {

// Both are bits of m_uFlagsChusma. ClaseSituacion gives class 1, with nothing to choose, when
// either one is set.
constexpr uint32_t CAUTIVO_ATADO = 0x4, CAUTIVO_EN_VEHICULO = 0x20;
// A bit of the record's m_uEstado. While it is set, EstadosItems leaves the current item in hand
// in classes 1, 10 and 11, although the item is no longer available.
constexpr uint32_t EST_NO_SUELTA = 0x10000;
// A marker and not a real count. Being non-zero it passes the availability rules, and Cantidades
// turns it into -1 for the hand weapons and the harpoons.
constexpr int32_t ILIMITADO = 32000;

// The member's quantities, from his record: his actions count grenades, bombs, mines, the torch's
// fuel, the sniper rifle's cartridges, the syringe's doses and ampoules and the bottle's drinks
// every tick, the weapon handler the hand weapons' rounds, the bazooka's rockets and the current
// weapon kind; the disguise code is the worn suit's rank. Without a record they never run out.
struct TCantidades {
  int32_t iPistola = ILIMITADO, iRifle = ILIMITADO, iRifleCorto = ILIMITADO, iMetralleta = ILIMITADO;
  int32_t iGranadas = ILIMITADO, iBombas = ILIMITADO, iBombasAct = ILIMITADO, iMinas = ILIMITADO;
  int32_t iMinasCC = ILIMITADO, iCohetes = ILIMITADO, iArpones = ILIMITADO, iDosis = ILIMITADO;
  int32_t iCargaJeringa = 0, iCombustible = ILIMITADO, iBotella = 0, iDisfraz = 0, iArmaActual = 0;
};

TCantidades CantidadesDe(const TInfoAliado* a) {
  TCantidades q;
  if (!a) return q;
  q.iGranadas = a->m_iNumGranadas;
  q.iBombas = a->m_iBombasRetardo;
  q.iBombasAct = a->m_iBombasActivacion;
  q.iMinas = a->m_iMinas;
  q.iMinasCC = a->m_iMinasContraCarro;
  q.iCombustible = a->m_iCargasSoplete;
  q.iPistola = a->m_iBalasPistola;
  q.iRifleCorto = a->m_iBalasRifleCorto;
  q.iMetralleta = a->m_iBalasMetralleta;
  q.iArpones = a->m_iArpones;
  q.iCohetes = a->m_iCargadoresBazooka;
  q.iArmaActual = a->m_iArmaSeleccionada;
  q.iRifle = a->m_bListoFusilMira;
  q.iDosis = a->m_iDosisJeringuilla;
  q.iCargaJeringa = a->m_iAmpollas;
  q.iBotella = a->m_iTragosBotella;
  q.iDisfraz = a->m_eRangoTraje;
  return q;
}

// What every item rule gets to judge by. Visto and Agachado read b unchecked, so EstadosItems
// tests b before it calls Disponible. The helpers that read the record accept a null a and then
// answer false or 0.
struct TContexto {
  const CBicho* b;
  const TInfoAliado* a;
  TCantidades q;
  // The permissions are an array of 32-bit words: bit 39 is word 39 / 32 = 1, bit 39 % 32 = 7.
  bool Lleva(int32_t iBit) const { return a && ((a->m_uPermisos[iBit / 32] >> (iBit % 32)) & 1u); }
  bool Capaz(uint32_t u) const { return a && (a->m_uCapacidades & u); }
  bool Estado(uint32_t u) const { return a && (a->m_uEstado & u); }
  bool Visto() const { return b->m_uFlagsBicho & FL_BICHO_VISTO_POR_ALEMANES; }
  bool Agachado() const { return b->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO; }
  int32_t Traje() const { return a ? a->m_eTraje : 0; }
  int32_t Distraccion() const { return a ? a->m_iPalabraDistraido : 0; }
  bool Emboscada() const;
};

// Needs capability 0x1 and a current weapon that he both carries and has rounds for. With
// iArmaActual 3, for example, bit 39 must be carried and iRifleCorto must not be zero. Kind 8 asks
// for its equipment bit alone, and an unlisted kind gives false.
bool TContexto::Emboscada() const {
  if (!Capaz(0x1)) return false;
  switch (q.iArmaActual) {
    case 1: return Lleva(6) && q.iPistola;
    case 3: return Lleva(39) && q.iRifleCorto;
    case 4: return Lleva(38) && q.iMetralleta;
    case 5: return Lleva(35) && q.iArpones;
    case 7: return Lleva(23) && q.iCohetes;
    case 8: return Lleva(47);
    default: return false;
  }
}

// Through the decoy trigger he carries: whether its decoy sounds (a trigger without a decoy reads
// as a silent one).
constexpr int32_t SIN_ACTIVADOR = -1, SENUELO_APAGADO = 0, SENUELO_ENCENDIDO = 1;
// Three results and not a bool, because the two decoy items must tell "no trigger" from "trigger
// with a silent decoy": IT_SENUELOON_S wants exactly SENUELO_APAGADO, while IT_SENUELOOFF_S
// refuses SIN_ACTIVADOR.
int32_t SenueloLlevado(const TContexto& c) {
  const CBicho* pActivador = c.b->m_pContenedor ? c.b->m_pContenedor->BuscaPorTipo(INFO_ESPECIAL_ACTIVADOR) : nullptr;
  const TInfoActivador* a = InfoActivadorDe(pActivador);
  if (!a) return SIN_ACTIVADOR;
  const TInfoSenuelo* s = InfoSenueloDe(a->pSenuelo);
  return s && s->bEncendido ? SENUELO_ENCENDIDO : SENUELO_APAGADO;
}

// True only if the unit he is in has a cabin that lists him as a passenger and the uEstado of that
// entry is zero. Any other outcome makes ClasePorEstado answer 1 and not 6.
bool EnCabinaUtil(const CBicho& b) {
  const CBicho* v = b.m_pHabitaculoDentro;
  const TPasajeroHabitaculo* p = v && v->m_pHabitaculo ? v->m_pHabitaculo->BuscaPasajero(&b) : nullptr;
  return p && !p->uEstado;
}

// The last resort of ClaseSituacion, reached when no flag of the record has settled the class. A
// result of 0 means the state is not handled here; EstadosItems logs it and goes on as class 1.
int32_t ClasePorEstado(const CBicho& b) {
  switch (b.m_eEstadoFisico) {
    case FST_ANDANDO:
    case FST_AGACHADO:
    case FST_PEGADO_PARED:
    case FST_LLEVANDO_ALGO: return 3;
    case FST_ESCALANDO: return 17;
    case FST_PASANDO_CABLE: return 16;
    case FST_NADANDO: return 7;
    case FST_BUCEANDO: return 8;
    case FST_ENHABITACULO:
    case FST_EN_EXTERIOR_HABITACULO: return EnCabinaUtil(b) ? 6 : 1;
    case FST_CAYENDO:
    case FST_SALTANDO_VALLA:
    case FST_ENCARAMANDOSE: return 2;
    case FST_COGIENDO_ESCALA:
    case FST_SOLTANDO_ESCALA:
    case FST_SALTANDO_TRANSFER:
    case FST_PASANDO_CANALON:
    case FST_SALTANDO: return 1;
    case FST_TREPANDO: return 14;
    case FST_CAMBIANDO_DE_FACHADA:
    case FST_ENFACHADA: return 15;
    default:
      // This is a range test, so it depends on the order of the enumeration: a state inserted
      // between these two falls into class 1 without being named here.
      return b.m_eEstadoFisico >= FST_ESCALANDO_MURO && b.m_eEstadoFisico <= FST_PEGANDOSE_A_FACHADA ? 1 : 0;
  }
}

// The equipment table of the on-foot class: the item is available exactly when its bit is carried.
struct TBitItem {
  std::string_view szItem;
  int32_t iBit;
};
// DisponibleAPie searches this table before kAPie, so a name listed here never reaches a rule of
// the same name there. An item that needs more than its bit belongs in kAPie.
constexpr TBitItem kEquipo[] = {
    {"IT_CUCHILLO_S", 7},        {"IT_BOMBA_TIEMPO_S", 1},   {"IT_BOMBA_ACT_S", 2},          {"IT_ACTIVADOR_S", 3},
    {"IT_SENUELO_S", 4},         {"IT_ZODIAK_S", 9},         {"IT_INSIGNIA_S", 11},          {"IT_BOTIQUIN_S", 18},
    {"IT_TENAZAS_S", 19},        {"IT_SOPLETE_S", 20},       {"IT_LANZALLAMAS_S", 21},       {"IT_GRANADA_S", 22},
    {"IT_BAZOOKA_S", 23},        {"IT_PRISMATICOS_S", 24},   {"IT_DETECTOR_S", 25},          {"IT_SILBATO_S", 26},
    {"IT_MINA_S", 27},           {"IT_MINACONTRACARRO_S", 28}, {"IT_GANZUA_S", 29},          {"IT_MOLOTOV_S", 32},
    {"IT_COMIDAPERRO_S", 33},    {"IT_LANZARTABACO_S", 36},  {"IT_ESCALA_ENROLLABLE_S", 40}, {"IT_PORRA_S", 41},
    {"IT_CEPO_S", 42},           {"IT_PALA_S", 43},          {"IT_CABLETRAMPA_S", 44},       {"IT_TIRACHINAS_S", 47},
    {"IT_MUNECO_S", 49},
};

// The rules are lambdas without captures, which convert to plain function pointers. Whatever a
// rule needs must therefore come through TContexto.
struct TReglaItem {
  std::string_view szItem;
  bool (*fn)(const TContexto& c);
};

// The on-foot class's other items.
const TReglaItem kAPie[] = {
    {"IT_PISTOLA_S", [](const TContexto& c) { return c.Lleva(6) && c.q.iPistola; }},
    {"IT_AGACHARSE_S", [](const TContexto& c) { return !c.Agachado(); }},
    {"IT_LEVANTARSE_NORMAL_S", [](const TContexto& c) { return c.Agachado(); }},
    {"IT_AGACHARSE_LEVANTARSE_S", [](const TContexto&) { return true; }},
    {"IT_REPARAR_S", [](const TContexto&) { return true; }},
    {"IT_ENTERRARSE_S", [](const TContexto&) { return true; }},
    {"IT_PEGARSE_A_BICHO_S", [](const TContexto&) { return true; }},
    {"IT_EXAMINAR_S", [](const TContexto&) { return true; }},
    {"IT_SENUELOON_S",
     [](const TContexto& c) { return c.Lleva(50) && c.Estado(0x4) && SenueloLlevado(c) == SENUELO_APAGADO; }},
    {"IT_SENUELOOFF_S",
     [](const TContexto& c) {
       // The missing trigger has to be ruled out first: state bit 0x8 would otherwise be enough to
       // offer the item to a member who has no trigger.
       const int32_t i = SenueloLlevado(c);
       return i != SIN_ACTIVADOR && c.Lleva(50) && (c.Estado(0x8) || i == SENUELO_ENCENDIDO);
     }},
    {"IT_RIFLE_S", [](const TContexto& c) { return c.Lleva(8) && c.q.iRifle && c.Traje() != 3; }},
    {"IT_DISFRAZSOLDADO_S", [](const TContexto& c) { return c.Lleva(14) && !c.Visto() && c.q.iDisfraz != 1; }},
    {"IT_DISFRAZCABO_S", [](const TContexto& c) { return c.Lleva(16) && !c.Visto() && c.q.iDisfraz != 2; }},
    {"IT_DISFRAZOFICIAL_S", [](const TContexto& c) { return c.Lleva(17) && !c.Visto() && c.q.iDisfraz != 3; }},
    {"IT_DISFRAZCIVIL_S",
     [](const TContexto& c) {
       // No equipment bit is asked for here; the worn suit decides. Codes 0, 1, 2, 3 and 5 refuse
       // the item, so code 4, for instance, allows it as long as he is not seen.
       const int32_t t = c.Traje();
       return t != 0 && t != 1 && t != 2 && t != 3 && t != 5 && !c.Visto();
     }},
    {"IT_PINTALABIOS_S", [](const TContexto& c) { return c.Lleva(12) && c.Traje() == 3; }},
    {"IT_EMBORRACHAR_S", [](const TContexto& c) { return c.Lleva(13) && c.Traje() == 3; }},
    {"IT_JERINGUILLA_S", [](const TContexto& c) { return c.Lleva(30) && (c.q.iDosis || c.q.iCargaJeringa); }},
    {"IT_PONER_TRAJE_BUZO_S", [](const TContexto& c) { return c.Lleva(31) && c.Traje() != 1; }},
    {"IT_QUITAR_TRAJE_BUZO_S", [](const TContexto& c) { return c.Traje() == 1; }},
    {"IT_PONER_VESTIDOTAMSIRA_S", [](const TContexto& c) { return c.Lleva(37) && !c.Visto(); }},
    {"IT_QUITAR_VESTIDOTAMSIRA_S", [](const TContexto& c) { return c.Traje() == 3 && !c.Visto(); }},
    {"IT_PONER_TRAJENIEVE_S", [](const TContexto& c) { return c.Lleva(45) && c.Traje() != 0; }},
    {"IT_QUITAR_TRAJENIEVE_S", [](const TContexto& c) { return c.Traje() == 0; }},
    {"IT_PONER_TRAJEPRESO_S", [](const TContexto& c) { return c.Lleva(48) && !c.Visto() && c.Traje() != 2; }},
    {"IT_QUITAR_TRAJEPRESO_S", [](const TContexto& c) { return c.Traje() == 2 && !c.Visto(); }},
    {"IT_GOLPEAR_S", [](const TContexto& c) { return c.Capaz(0x1); }},
    {"IT_DISPARAR_ARPON_S", [](const TContexto& c) { return c.Lleva(35) && c.q.iArpones; }},
    {"IT_METRALLETA_S", [](const TContexto& c) { return c.Lleva(38) && c.q.iMetralleta; }},
    {"IT_RIFLECORTO_S", [](const TContexto& c) { return c.Lleva(39) && c.q.iRifleCorto; }},
    {"IT_INTERROGAR_S", [](const TContexto& c) { return c.Capaz(0x2000); }},
    {"IT_LATA_COMIDA_S", [](const TContexto& c) { return c.Lleva(51) && c.b->m_iVida < c.b->m_iVidaInicial; }},
    {"IT_APOSTAR_NOMAS_S", [](const TContexto& c) { return c.Emboscada(); }},
};

// Classes 7 and 8 share this table, so the rules that suit only one of them test the physical
// state themselves. A swimmer (class 7) can be offered IT_SUMERGIR_S but never IT_EMERGER_S,
// whatever his capabilities.
const TReglaItem kEnAgua[] = {
    {"IT_AGACHARSE_S", [](const TContexto& c) { return !c.Agachado(); }},
    {"IT_LEVANTARSE_NORMAL_S", [](const TContexto& c) { return c.Agachado(); }},
    {"IT_AGACHARSE_LEVANTARSE_S", [](const TContexto&) { return true; }},
    {"IT_SUMERGIR_S", [](const TContexto& c) { return c.b->m_eEstadoFisico == FST_NADANDO && c.Capaz(0x80); }},
    {"IT_EMERGER_S", [](const TContexto& c) { return c.b->m_eEstadoFisico == FST_BUCEANDO && c.Capaz(0x40); }},
    {"IT_USARCOMIDAPECES_S", [](const TContexto& c) { return c.b->m_eEstadoFisico == FST_BUCEANDO && c.Lleva(34); }},
    {"IT_DISPARAR_ARPON_S", [](const TContexto& c) { return c.b->m_eEstadoFisico == FST_BUCEANDO && c.Lleva(35); }},
};

// For class 9, state bits 0x100 and 0x2 together. The rifle has its own item name here and also
// needs capability 0x200; IT_RIFLE_S has no row, so it is refused.
const TReglaItem kEnVentana[] = {
    {"IT_PISTOLA_S", [](const TContexto& c) { return c.Lleva(6) && c.q.iPistola; }},
    {"IT_RIFLE_ASOMADO_S", [](const TContexto& c) { return c.Lleva(8) && c.q.iRifle && c.Capaz(0x200); }},
    {"IT_GRANADA_S", [](const TContexto& c) { return c.Lleva(22); }},
    {"IT_LANZALLAMAS_S", [](const TContexto& c) { return c.Lleva(21); }},
    {"IT_BAZOOKA_S", [](const TContexto& c) { return c.Lleva(23) && c.q.iCohetes; }},
    {"IT_DISPARAR_ARPON_S", [](const TContexto& c) { return c.Lleva(35) && c.q.iArpones; }},
    {"IT_LANZARTABACO_S", [](const TContexto& c) { return c.Lleva(36); }},
    {"IT_METRALLETA_S", [](const TContexto& c) { return c.Lleva(38) && c.q.iMetralleta; }},
    {"IT_RIFLECORTO_S", [](const TContexto& c) { return c.Lleva(39) && c.q.iRifleCorto; }},
    {"IT_APOSTAR_NOMAS_S", [](const TContexto& c) { return c.Emboscada(); }},
};

// For class 6, which requires a valid passenger entry. A driver normally gets class 12 before this
// table is consulted. The two TECLADO items depend on separate state bits, 0x20 and 0x40, so
// neither is simply the opposite of the other.
const TReglaItem kEnVehiculo[] = {
    {"IT_SALIR_S", [](const TContexto& c) { return c.b->m_pHabitaculoDentro && c.b->m_pHabitaculoDentro->m_pHabitaculo; }},
    {"IT_TECLADOON_S", [](const TContexto& c) { return c.Estado(0x20); }},
    {"IT_TECLADOOFF_S", [](const TContexto& c) { return c.Estado(0x40); }},
    {"IT_PONER_TRAJE_BUZO_S", [](const TContexto& c) { return c.Lleva(31) && c.Traje() != 1; }},
    {"IT_QUITAR_TRAJE_BUZO_S", [](const TContexto& c) { return c.Traje() == 1; }},
    {"IT_PONER_VESTIDOTAMSIRA_S", [](const TContexto& c) { return c.Lleva(37) && !c.Visto() && c.Traje() != 3; }},
    {"IT_QUITAR_VESTIDOTAMSIRA_S", [](const TContexto& c) { return c.Traje() == 3 && !c.Visto(); }},
    {"IT_PONER_TRAJENIEVE_S", [](const TContexto& c) { return c.Lleva(45) && c.Traje() != 0; }},
    {"IT_QUITAR_TRAJENIEVE_S", [](const TContexto& c) { return c.Traje() == 0 && !c.Visto(); }},
};

const TReglaItem kTrepando[] = {
    {"IT_RIFLE_S", [](const TContexto& c) { return c.Lleva(8) && c.Traje() != 3; }},
    {"IT_PRISMATICOS_S", [](const TContexto& c) { return c.Lleva(24); }},
};

const TReglaItem kEspia[] = {
    {"IT_ESPIAMIRAR_S",
     [](const TContexto& c) {
       // The answer combines the unit's rank with the distraction word. Rank 3 accepts words 1 and
       // 2, rank 2 accepts only word 1, and other ranks accept none. Class 4 uses this table too,
       // but ClaseSituacion chooses it only when the word is zero, so both rules fail there.
       const int32_t d = c.Distraccion(), r = c.b->m_eRango;
       return c.Lleva(11) && ((r == 3 && (d == 1 || d == 2)) || (r == 2 && d == 1));
     }},
    {"IT_ESPIAIRA_S", [](const TContexto& c) { return c.Lleva(11) && c.b->m_eRango == 3 && c.Distraccion() == 1; }},
};

// Taking the array by reference lets the compiler deduce its length, so a table can grow without a
// count to update. The first row with the name decides, and a name without a row is unavailable.
template <size_t N>
bool PorReglas(const TReglaItem (&reglas)[N], std::string_view item, const TContexto& c) {
  for (const TReglaItem& r : reglas)
    if (r.szItem == item) return r.fn(c);
  return false;
}

bool DisponibleAPie(std::string_view item, const TContexto& c) {
  for (const TBitItem& e : kEquipo)
    if (e.szItem == item) return c.Lleva(e.iBit);
  return PorReglas(kAPie, item, c);
}

// Turns the situation class into a table or a single permitted item. Classes 1, 2, 10 and 11 never
// get here, since EstadosItems refuses everything for them beforehand. A new class needs a case
// here, or it offers nothing.
bool Disponible(int32_t iClase, std::string_view item, const TContexto& c) {
  switch (iClase) {
    case 3: return DisponibleAPie(item, c);
    case 4:
    case 5: return PorReglas(kEspia, item, c);
    case 6: return PorReglas(kEnVehiculo, item, c);
    case 7:
    case 8: return PorReglas(kEnAgua, item, c);
    case 9: return PorReglas(kEnVentana, item, c);
    case 12: return item == "IT_INT_EXT_VEHICULO_S";
    case 13: return item == "IT_SALIR_S";
    case 14: return PorReglas(kTrepando, item, c);
    case 15:
    case 16:
    case 17: return item == "IT_EXAMINAR_S";
    default: return false;
  }
}

// Count, value and low flag of an available record, by its element id.
void Cantidades(TEstadoElemento& e, const TContexto& c) {
  // The case numbers are the values of GetGrafico, not positions in m_Items. Both figures start at
  // -1, which stands for "nothing to show", so a type without a case shows no quantity.
  const TCantidades& q = c.q;
  auto limitada = [](int32_t n) { return n == ILIMITADO ? -1 : n; };
  e.iValor = -1;
  e.iCuenta = -1;
  switch (e.iTipo) {
    case 1: e.iCuenta = limitada(q.iPistola); break;
    case 2: e.iCuenta = limitada(q.iMetralleta); break;
    case 3: e.iCuenta = limitada(q.iRifleCorto); break;
    case 14: e.iCuenta = q.iBombas; break;
    case 15: e.iCuenta = q.iBombasAct; break;
    case 21: e.iCuenta = q.iRifle; break;
    // The value runs against the drinks left: 3 drinks give 0, 2 give 1 and 1 gives 2. An empty
    // bottle or a count above 3 gives -1.
    case 39: e.iValor = q.iBotella >= 1 && q.iBotella <= 3 ? 3 - q.iBotella : -1; break;
    case 41: e.iCuenta = q.iGranadas; break;
    case 47:
      e.iCuenta = q.iCombustible;
      // The low flag is raised at the last charge and stays up at zero.
      e.bColorCuenta = q.iCombustible <= 1;
      break;
    case 51: e.iCuenta = q.iCohetes; break;
    case 54: e.iCuenta = q.iMinas; break;
    case 55: e.iCuenta = q.iMinasCC; break;
    case 65:
      e.iCuenta = q.iDosis;
      // Shifted by one so that no ampoules gives -1, the "no value" mark, and one ampoule gives 0.
      e.iValor = q.iCargaJeringa - 1;
      break;
    case 72: e.iCuenta = limitada(q.iArpones); break;
    default: break;
  }
}

// Without a world, or when the lookup yields no CEscenario, the answer is false and the cold bar
// stays unavailable.
bool EscenarioFrio(const CBicho& b) {
  const auto* e = g_pMundo ? dynamic_cast<const CEscenario*>(g_pMundo->GetEscenario(b.m_iEscenario)) : nullptr;
  return e && e->m_bFrio;
}

}  // namespace

// The first test that matches wins, so the order sets the priority. Batch playback comes before
// even the check for a record, and the blocking flags come before windows, driving and
// distraction. The physical state is consulted last.
int32_t SubInterfazMochila::ClaseSituacion() const {
  const CBicho* b = dynamic_cast<const CBicho*>(GetBicho());
  if (m_iModoBatch == BATCH_REPRODUCIENDO) return 1;
  const TInfoAliado* a = b ? b->m_pInfoAliado : nullptr;
  if (!a) return 0;
  const uint32_t e = a->m_uEstado;
  if ((b->m_uFlagsBicho & FL_BICHO_MUERTO) || (b->m_uFlagsChusma & (CAUTIVO_ATADO | CAUTIVO_EN_VEHICULO)) ||
      (e & (0x4000 | 0x1 | 0x200 | 0x400 | 0x800)))
    return 1;
  // Bit 0x100 alone gives class 10, where nothing may be chosen; with 0x2 as well (0x102) it gives
  // class 9 and the window table.
  if (e & 0x100) return e & 0x2 ? 9 : 10;
  if (e & 0x1000) return 11;
  if (b->m_pUsoHabitaculo && b->m_pUsoHabitaculo->m_bConduciendo) return 12;
  if (e & (0x40000 | 0x80000)) return 13;
  // Tested before the 0x10000000 bit, so a member with both gets class 5.
  if (a->m_iPalabraDistraido) return 5;
  if (e & 0x10000000) return 4;
  return ClasePorEstado(*b);
}

// Adds one record per item, in the order of m_Items and including the unavailable ones, so a
// record's position matches its item's. Afterwards it may drop the current item, so asking for the
// button states can change the selection and the cursor.
void SubInterfazMochila::EstadosItems(int32_t iClase) {
  const CBicho* b = dynamic_cast<const CBicho*>(GetBicho());
  if (iClase == 0) {
    GLOG("ERR: SubInterfazMochila: %s sin InfoAliado o estado fisico %s no contemplado, items no disponibles\n",
         m_szNombre, b ? CBicho::GetNombreEstadoFisico(b->m_eEstadoFisico) : "");
    // From here on the unhandled case behaves like class 1, including the rule about keeping the
    // item in hand.
    iClase = 1;
  }
  const TContexto c{b, b ? b->m_pInfoAliado : nullptr, CantidadesDe(b ? b->m_pInfoAliado : nullptr)};
  const bool bTodoNo = iClase == 1 || iClase == 2 || iClase == 10 || iClase == 11;
  const bool bSinPulsar = iClase == 12;
  bool bSoltar = false;
  for (const auto& item : m_Items) {
    TEstadoElemento e;
    e.iTipo = item->GetGrafico();
    const std::string_view nombre = item->GetNombre();
    const bool bActual = item.get() == m_pItemActual;
    e.bDisponible = !bTodoNo && b && Disponible(iClase, nombre, c);
    // The current item is highlighted even if it is unavailable. The exceptions are class 12,
    // where nothing is highlighted, and IT_EXAMINAR_S on foot and in classes 15 to 17.
    e.bResaltado = bActual && !bSinPulsar && !(nombre == "IT_EXAMINAR_S" && (iClase == 3 || iClase >= 15));
    if (e.bDisponible) Cantidades(e, c);
    else e.iValor = e.iCuenta = -1;
    m_Estados.push_back(e);
    // Only noted here: the drop waits until the loop ends, so that all the records are built
    // against the same current item.
    if (bActual && !e.bDisponible) bSoltar = true;
  }
  // Classes 2 and 12 keep the item in hand although its record says unavailable, so a fall, a
  // vault or a spell of driving does not cost the player his choice.
  if (!bSoltar || iClase == 2 || iClase == 12) return;
  if ((iClase == 1 || iClase == 10 || iClase == 11) && c.a && (c.a->m_uEstado & EST_NO_SUELTA)) return;
  SueltaItemActual();
  m_iModoCursor = 0;
  EligeCursorPorDefecto();
}

// Always appends seven records after the items, five bars and then the record and play buttons,
// whether available or not. The total is therefore the item count plus seven, and the order is
// fixed.
void SubInterfazMochila::EstadosBarras(int32_t iClase) {
  const CBicho* b = dynamic_cast<const CBicho*>(GetBicho());
  const TInfoAliado* a = b ? b->m_pInfoAliado : nullptr;
  const bool bVivo = b && !(b->m_uFlagsBicho & FL_BICHO_MUERTO);
  auto barra = [this](int32_t iElemento, bool bDisponible, int32_t iValor) {
    TEstadoElemento e;
    e.iTipo = iElemento;
    e.bDisponible = bDisponible;
    e.iValor = iValor;
    e.iCuenta = -1;
    m_Estados.push_back(e);
  };
  // Depends on the class and not on the physical state, so the bar is also unavailable to a diver
  // during batch playback, when the class is 1.
  barra(ELEM_OXIGENO, iClase == 8 && bVivo, a ? int32_t(a->m_fOxigeno) : 0);
  // Hidden only at exactly 100; at 99.5 the bar is available with the value 99, because the
  // conversion cuts off the fraction.
  barra(ELEM_ESFUERZO, a && a->m_fEsfuerzo != 100.0f && bVivo, a ? int32_t(a->m_fEsfuerzo) : 0);
  barra(ELEM_RESISTENCIAFRIO, b && EscenarioFrio(*b) && bVivo, a ? int32_t(a->m_fResistenciaFrio) : 0);
  // A negative m_fAux means there is no action to measure, while 0 is a valid start and shows the
  // bar.
  barra(ELEM_PORCENTAJE_ACCION, a && a->m_fAux >= 0.0f && bVivo, a ? int32_t(a->m_fAux) : 0);
  // Multiplies before dividing to keep the percentage in whole numbers: 45 of 60 gives 4500 / 60 =
  // 75, where 45 / 60 would already be 0. The test for a zero initial life prevents a division by
  // zero.
  barra(ELEM_BARRA_VIDA_MOCHILA, true, b && b->m_iVidaInicial ? b->m_iVida * 100 / b->m_iVidaInicial : 0);
  const bool bGrabando = m_iModoBatch == BATCH_GRABANDO, bReproduce = m_iModoBatch == BATCH_REPRODUCIENDO;
  TEstadoElemento rec, play;
  rec.iTipo = ELEM_RECBATCH_MOCHILA;
  rec.bDisponible = !bReproduce;
  rec.bResaltado = bGrabando;
  rec.iCuenta = -1;
  play.iTipo = ELEM_PLAYBATCH_MOCHILA;
  // Stays available during playback, when it is also highlighted. Otherwise it needs an idle batch
  // mode and an initialised ally, so it is unavailable while recording.
  play.bDisponible = bReproduce || (m_iModoBatch == BATCH_NO && m_pAliado && m_pAliado->EstaInicializada());
  play.bResaltado = bReproduce;
  play.iCuenta = -1;
  m_Estados.push_back(rec);
  m_Estados.push_back(play);
}

// The caller receives a pointer into m_Estados, not a copy. The next call clears and refills the
// vector, so the pointer must not be kept beyond it. The class is worked out once, and both halves
// use the same one even if the first drops the current item.
void SubInterfazMochila::GetEstadoBotones(int32_t& n, const TEstadoElemento*& pEstados) {
  m_Estados.clear();
  const int32_t iClase = ClaseSituacion();
  EstadosItems(iClase);
  EstadosBarras(iClase);
  n = int32_t(m_Estados.size());
  pEstados = m_Estados.data();
}
