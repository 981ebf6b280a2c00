/*
 * Groups the order verbs by what makes a repeat pointless, then applies that choice to a pair of
 * orders. The grouped lists are spread once into a flat table indexed by verb, so finding a rule
 * is one array read. OrdenesEquivalentes gets the new order's rule from ReglaEquivalencia and
 * compares just the union members which that rule concerns. The previous order's verb is not read,
 * so under SIEMPRE the answer is true whatever came before.
 */
#include "Juego/Unidades/OrdenesEquivalentes.h"

#include <array>
#include <cstring>
#include <initializer_list>

#include "Juego/Unidades/Miscelanea.h"

namespace {

using R = TReglaEquivalencia;

struct TGrupo {
  R eRegla;
  std::initializer_list<TVerbo> verbos;
};

// Every verb not listed never repeats: shots and throws all stay queued.
const TGrupo kGrupos[] = {
    {R::SIEMPRE,
     {V_DESENFUNDA_PISTOLA, V_DESENFUNDA_PISTOLAS, V_DESENFUNDA_RIFLE, V_ENFUNDA_ARMA, V_DEJA_DE_IR, V_AGACHATE,
      V_LEVANTATE, V_AGACHA_LEVANTA, V_GOTO_INICIO_CABLE, V_GOTO_FIN_CABLE, V_GUARDA_DETECTOR, V_USA_SILBATO,
      V_ACTIVA_BOMBA, V_DESENFUNDA_METRALLETA, V_ENFUNDA_METRALLETA, V_DEJA_ESCALA, V_SACA_ESCALA_POR_VENTANA,
      V_DESENFUNDA_RIFLECORTO, V_ENFUNDA_RIFLECORTO, V_PONTE_TRAJENIEVE, V_PONTE_TRAJE_BUZO, V_PONTE_TRAJE_PRESO,
      V_PONTE_VESTIDOTAMSIRA, V_QUITAR_TRAJE, V_USA_DISFRAZ_SOLDADO, V_USA_DISFRAZ_PATRULLERO, V_USA_DISFRAZ_CABO,
      V_USA_DISFRAZ_OFICIAL, V_USA_DISFRAZ_SOLDADONIEVE, V_USA_DISFRAZ_PATRULLERONIEVE, V_USA_DISFRAZ_CABONIEVE,
      V_USA_DISFRAZ_OFICIALNIEVE, V_DESENFUNDA_TIRACHINAS, V_ENFUNDA_TIRACHINAS}},
    {R::MISMO_BICHO,
     {V_ACUCHILLA, V_USA_TRANSFER, V_COGE_BICHO, V_USA_ESCALA, V_USA_ACCESO_A_ESCALA, V_COGE_CADAVER,
      V_DISTRAE_A_BICHO, V_FUERZA_CERRADURA, V_ABRE_CON_LLAVE, V_ESCONDETE, V_ATONTA, V_ATONTA_CON_PORRA,
      V_ABRE_CIERRA_PUERTA_INTERIOR, V_EMPUJA, V_TRANSPORTA_OBJETO, V_AMORDAZA, V_LIBERACHUSMA, V_INTERROGA_A_BICHO,
      V_DERRIBAR_PUERTA}},
    {R::MISMO_SITIO,
     {V_VETE_A_PUNTO, V_DESPEGATE_DE_PARED, V_PON_BOMBA_ACT_EN_POSICION, V_PON_BOMBA_TIEMPO_EN_POSICION,
      V_PON_MINA_EN_POSICION, V_PON_MINACONTRACARRO_EN_POSICION, V_ENTIERRATE, V_LANZA_MOLOTOV, V_LANZARTABACO,
      V_EXCAVA_TRAMPA_FOSO, V_RECUERDA_PUNTO_TRAMPA_CABLE, V_TIENDE_TRAMPA_CABLE, V_ANULA_TENDER_TRAMPA_CABLE,
      V_CARGA_EXPLOSIVO_EN_TRAMPA_CABLE, V_ENCARAR_POSICION}},
    {R::MISMO_TEXTO, {V_ESCALA_MURO}},
    {R::MISMO_BICHO_SITIO,
     {V_PEGATE_A_PARED, V_VES_SOBRE_PARED, V_CAMBIA_DE_PARED, V_GOLPEA_PARED, V_GOLPEA_FUERTE_PARED,
      V_GOLPEA_PARED_DESDE_PARED, V_GOLPEA_FUERTE_PARED_DESDE_PARED}},
};

// Built on the first call and shared afterwards; the lambda lets the finished array be const.
const std::array<R, NUM_VERBOS>& Tabla() {
  static const std::array<R, NUM_VERBOS> tabla = [] {
    std::array<R, NUM_VERBOS> t{};
    t.fill(R::NUNCA);
    // Groups are applied in order, so a verb listed in two of them would take the later group's
    // rule.
    for (const TGrupo& g : kGrupos)
      for (TVerbo v : g.verbos) t[static_cast<size_t>(v)] = g.eRegla;
    return t;
  }();
  return tabla;
}

}  // namespace

TReglaEquivalencia ReglaEquivalencia(int32_t iVerbo) {
  // The range check must come before the lookup, because the verb is used directly as an array
  // index.
  if (iVerbo < 0 || iVerbo >= NUM_VERBOS) return R::NUNCA;
  return Tabla()[static_cast<size_t>(iVerbo)];
}

bool OrdenesEquivalentes(const TOrdenUsuario& anterior, const TOrdenUsuario& nueva) {
  const auto& a = anterior.u;
  const auto& n = nueva.u;
  switch (ReglaEquivalencia(nueva.eVerbo)) {
    case R::SIEMPRE: return true;
    case R::MISMO_BICHO: return a.pBicho == n.pBicho;
    case R::MISMO_SITIO: return MismaPosicion(a.pos, n.pos);
    // All 32 bytes count, including those after a terminator, so the comparison is of raw storage
    // and not of strings.
    case R::MISMO_TEXTO: return std::memcmp(a.aBytes, n.aBytes, 32) == 0;
    // The unit is compared first; the places matter only when it matches.
    case R::MISMO_BICHO_SITIO: return a.bichoPos.pBicho == n.bichoPos.pBicho && MismaPosicion(a.bichoPos.pos, n.bichoPos.pos);
    case R::NUNCA: break;
  }
  return false;
}
