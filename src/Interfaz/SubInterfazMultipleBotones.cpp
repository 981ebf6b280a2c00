// The multiple selection's button states: one record per item, its availability by the table the
// selection's states choose (none, general, vehicle) and by what some selected unit can do.
#include <cstring>
#include <string_view>

#include "Interfaz/Cursores/CursoresItem.h"
#include "Interfaz/SubInterfaces_local.h"
#include "Interfaz/SubInterfazMultiple.h"
#include "Juego/GestorVentanas/Ventanas/ControlTerminal.h"

namespace si = subinterfaces;

namespace {

bool EnSueloMul(TEstadoFisico e) {
  return e == FST_ANDANDO || e == FST_AGACHADO || e == FST_PEGADO_PARED || e == FST_ARRODILLADO || e == FST_TUMBADO;
}
bool EnVehiculoMul(TEstadoFisico e) { return e == FST_ENHABITACULO || e == FST_EN_EXTERIOR_HABITACULO; }
bool AgachadoMul(const IBicho* b) { return b->m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO; }

// What some unit of the selection is or can do, for the items' rows.
struct TAlgunoMul {
  bool bPistola = false, bNoAgachado = false, bAgachado = false, bOfreceTeclado = false, bTecladoActivo = false;
  bool bChusma = false, bChusmaQuieta = false, bChusmaAtaca = false;
};

TAlgunoMul AlgunoMul(const CLista<IBicho*>& l) {
  TAlgunoMul a;
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    const IBicho* b = n->m_Elemento;
    const auto* c = dynamic_cast<const CBicho*>(b);
    if (!c) continue;
    const bool bChusma = si::EsChusma(b);
    a.bPistola = a.bPistola ||
                 (!bChusma && si::Lleva(b, si::BIT_PISTOLA) && !c->m_pHabitaculoDentro &&
                  (b->m_eEstadoFisico == FST_ANDANDO || b->m_eEstadoFisico == FST_AGACHADO) &&
                  !si::Estado(b, si::EST_ASOMADO_VENTANA | si::EST_APUNTANDO_VENTANA));
    a.bNoAgachado = a.bNoAgachado || !AgachadoMul(b);
    a.bAgachado = a.bAgachado || AgachadoMul(b);
    a.bOfreceTeclado = a.bOfreceTeclado || (si::Estado(b, si::EST_TECLADO_OFRECE) && !si::Estado(b, si::EST_TECLADO_ACTIVO));
    a.bTecladoActivo = a.bTecladoActivo || si::Estado(b, si::EST_TECLADO_ACTIVO);
    a.bChusma = a.bChusma || bChusma;
    a.bChusmaQuieta = a.bChusmaQuieta || (bChusma && !si::Estado(b, si::EST_ATACA));
    a.bChusmaAtaca = a.bChusmaAtaca || (bChusma && si::Estado(b, si::EST_ATACA));
  }
  return a;
}

// An item's availability in a table; `bPulsadoTambien` is set when its row presses it as well.
bool DisponibleMulti(std::string_view item, SubInterfazMultiple::TTablaBotones t, const TAlgunoMul& a, bool& bPulsadoTambien) {
  using T = SubInterfazMultiple;
  bPulsadoTambien = false;
  const bool bGeneral = t == T::TABLA_GENERAL, bVehiculo = t == T::TABLA_VEHICULO;
  if (item == "IT_PISTOLA_M") return bGeneral && a.bPistola;
  if (item == "IT_AGACHARSE_M") {
    bPulsadoTambien = a.bAgachado;
    return bGeneral && a.bNoAgachado;
  }
  if (item == "IT_LEVANTARSE_M") {
    bPulsadoTambien = a.bNoAgachado;
    return bGeneral && a.bAgachado;
  }
  if (item == "IT_AGACHARSE_LEVANTARSE_M") return bGeneral;
  if (item == "IT_SALIR_M") return bVehiculo;
  if (item == "IT_TECLADOON_M") return bVehiculo && a.bOfreceTeclado;
  if (item == "IT_TECLADOOFF_M") return bVehiculo && a.bTecladoActivo;
  // The allies that hold fire are offered the attack, those that attack the stop, whatever the table.
  if (item == "IT_ATACAR_M") return a.bChusmaQuieta;
  if (item == "IT_NO_ATACAR_M") return a.bChusmaAtaca;
  if (item == "IT_AP_DEPIE_M" || item == "IT_AP_TUMBADO_M" || item == "IT_AP_ARRODILLADO_M") return bGeneral && a.bChusma;
  return false;
}

}  // namespace

SubInterfazMultiple::TTablaBotones SubInterfazMultiple::TablaBotones() const {
  bool bPostura = false, bSueloOVehiculo = false, bTodosVehiculo = true;
  for (auto* n = m_Seleccion.Primero(); n; n = m_Seleccion.Siguiente(n)) {
    const IBicho* b = n->m_Elemento;
    bPostura = bPostura || si::Estado(b, si::EST_CAMBIANDO_POSTURA);
    bSueloOVehiculo = bSueloOVehiculo || EnSueloMul(b->m_eEstadoFisico) || EnVehiculoMul(b->m_eEstadoFisico);
    bTodosVehiculo = bTodosVehiculo && EnVehiculoMul(b->m_eEstadoFisico);
  }
  if (m_Seleccion.Num() == 0 || bPostura || !bSueloOVehiculo) return TABLA_NINGUNA;
  return bTodosVehiculo ? TABLA_VEHICULO : TABLA_GENERAL;
}

void SubInterfazMultiple::EstadosItems(TTablaBotones eTabla) {
  const TAlgunoMul a = AlgunoMul(m_Seleccion);
  for (const auto& item : m_Items) {
    TEstadoElemento e;
    e.iTipo = item->GetGrafico();
    e.iValor = -1;
    e.iCuenta = -1;
    bool bPulsadoTambien = false;
    e.bDisponible = DisponibleMulti(item->GetNombre(), eTabla, a, bPulsadoTambien) ? 1 : 0;
    e.bResaltado = item.get() == m_pItemActual || (e.bDisponible && bPulsadoTambien);
    m_Estados.push_back(e);
  }
}

void SubInterfazMultiple::GetEstadoBotones(int32_t& n, const TEstadoElemento*& pEstados) {
  // The dead leave the selection here too.
  for (auto* nodo = m_Seleccion.Primero(); nodo;) {
    auto* sig = m_Seleccion.Siguiente(nodo);
    if (si::Muerto(nodo->m_Elemento)) QuitaBicho(nodo->m_Elemento);
    nodo = sig;
  }
  m_Estados.clear();
  EstadosItems(TablaBotones());
  n = int32_t(m_Estados.size());
  pEstados = m_Estados.data();
}
