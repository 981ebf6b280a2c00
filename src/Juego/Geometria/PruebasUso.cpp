/*
 * Answers whether a unit may shoot a weapon at a unit, a dummy or a point, and whether it may use
 * a window, door, ladder, cable end, climbable wall or facade. A shooting test checks the target
 * and the weapon's readiness, works out a mode from the windows the shooter is tied to, turns
 * weapon, target kind and mode into a shot kind through kArmas, and leaves the last word to
 * g_pApoyoDisparo. The transfer and facade tests mostly combine the small predicates at the top.
 * MismoMapa or a null test has to come before those predicates that dereference their unit.
 */
#include "Juego/Geometria/PruebasUso.h"

#include "Base/Log.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/Geometria/Areas.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/TablasAliados.h"
#include "Juego/Unidades/Ventana.h"

namespace {

constexpr uint32_t ESTADO_APUNTANDO_VENTANA = 0x1000;
constexpr uint32_t ESTADO_SIN_APUNTAR_VENTANA = 0x800000;
constexpr uint32_t CAPACIDAD_COLARSE = 0x100, CAPACIDAD_FACHADA_A = 0x800, CAPACIDAD_FACHADA_B = 0x1000;

// Null counts as not alive, so a caller that has passed this test can dereference the unit. A
// dying unit fails as well as a dead one.
bool Vivo(const CBicho* b) { return b && !(b->m_uFlagsBicho & (FL_BICHO_MUERTO | FL_BICHO_MURIENDO)); }
const TInfoAliado* Info(const CBicho* b) { return b ? b->m_pInfoAliado : nullptr; }

const TInfoVentana* VentanaUsable(const CBicho* v) {
  if (!Vivo(v) || v->m_eTipoInfoEspecial != INFO_ESPECIAL_VENTANA || !v->m_pInfoEspecial) return nullptr;
  const auto* i = static_cast<const TInfoVentana*>(v->m_pInfoEspecial);
  return i->EstaBloqueada() ? nullptr : i;
}
const TInfoPuerta* PuertaUsable(const CBicho* p) {
  if (!Vivo(p) || p->m_eTipoInfoEspecial != INFO_ESPECIAL_PUERTA || !p->m_pInfoEspecial) return nullptr;
  const auto* i = static_cast<const TInfoPuerta*>(p->m_pInfoEspecial);
  return i->EstaBloqueada() || i->m_bSellada ? nullptr : i;
}
bool SinTransfer(const CBicho* b) {
  return !b->m_pVentanaMirada && !b->m_pPuertaMirada && !b->m_pEscalaMirada && !b->m_pAccesoEscalaMirado;
}
bool Libre(const TInfoAliado* a) { return a && !a->m_pOcupacion && !a->m_pOcupacion2; }
// Both units, both sectors, one sector map.
bool MismoMapa(const CBicho* t, const CBicho* b) { return t && b && MismoMapaPos(t->m_Pos, b->m_Pos); }
bool Canijo(const CBicho* b) { return (b->m_uFlagsBicho & FL_BICHO_CANIJO) != 0; }
int32_t TipoEscenario(int32_t iEscenario) {
  const IEscenario* e = GetDescriptorEscenario(iEscenario);
  return e ? e->m_iTipo : -1;
}
bool EnCable(const CCable* c, const CBicho* v) { return c && v && (c->GetVentanaInicio() == v || c->GetVentanaFinal() == v); }

// A shot through a window needs its sister, and the target on the sister's sector map.
int32_t ModoConVentana(const CBicho* pVentana, const TDescriptorPos& destino, int32_t iModo) {
  // Mode 0 is the refusal: TipoDisparoArma turns it into -1 and the shot test ends in false. A
  // window without a sister is also logged on the way.
  const CBicho* h = GetHermanaVentana(pVentana);
  return h && MismoMapaPos(h->m_Pos, destino) ? iModo : 0;
}

// m_pVentanaLejos outranks m_pVentanaCerca. With the first set the mode is 3 whether or not the
// unit is looking through a window; with only the second it is 2 while looking and 3 otherwise.
// Both depend on the sister window's map matching the target's. With neither, looking gives 2 and
// not looking gives 1, and the target's map is not compared here.
int32_t Modo(const CBicho* t, const TDescriptorPos& destino) {
  const TInfoAliado* a = Info(t);
  const bool bMirando = t->m_pVentanaMirada != nullptr;
  if (a && a->m_pVentanaLejos) return ModoConVentana(a->m_pVentanaLejos, destino, 3);
  if (a && a->m_pVentanaCerca) return ModoConVentana(a->m_pVentanaCerca, destino, bMirando ? 2 : 3);
  return bMirando ? 2 : 1;
}

// The shot kinds by weapon, target kind and mode (1 to 3); -1: none.
struct TFilaArma {
  int32_t iArma;
  // Rows are the target (0 unit, 1 dummy, 2 position), columns the mode less one.
  int32_t aTipos[3][3];
};
// Only ARMA_RIFLE_MIRILLA fills the third column, so the other weapons have no shot in mode 3.
constexpr TFilaArma kArmas[] = {
    {ARMA_PISTOLA,
     {{ALIADO_DISPARA_PISTOLA_BICHO, ALIADO_DISPARA_PISTOLA_BICHO_DE_OTRO_ESCENARIO, -1},
      {ALIADO_DISPARA_PISTOLA_DUMMY, ALIADO_DISPARA_PISTOLA_DUMMY_DE_OTRO_ESCENARIO, -1},
      {ALIADO_DISPARA_PISTOLA_POS, ALIADO_DISPARA_PISTOLA_POS_DE_OTRO_ESCENARIO, -1}}},
    {ARMA_RIFLE_MIRILLA,
     {{ALIADO_DISPARA_RIFLE_MIRILLA_BICHO, ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO,
       ALIADO_DISPARA_RIFLE_MIRILLA_BICHO_DE_OTRO_ESCENARIO_A_DISTANCIA},
      {ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY, ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY_DE_OTRO_ESCENARIO,
       ALIADO_DISPARA_RIFLE_MIRILLA_DUMMY_DE_OTRO_ESCENARIO_A_DISTANCIA},
      {ALIADO_DISPARA_RIFLE_MIRILLA_POS, ALIADO_DISPARA_RIFLE_MIRILLA_POS_DE_OTRO_ESCENARIO,
       ALIADO_DISPARA_RIFLE_MIRILLA_POS_DE_OTRO_ESCENARIO_A_DISTANCIA}}},
    {ARMA_RIFLE,
     {{ALIADO_DISPARA_RIFLE_BICHO, ALIADO_DISPARA_RIFLE_BICHO_DE_OTRO_ESCENARIO, -1},
      {ALIADO_DISPARA_RIFLE_DUMMY, ALIADO_DISPARA_RIFLE_DUMMY_DE_OTRO_ESCENARIO, -1},
      {ALIADO_DISPARA_RIFLE_POS, ALIADO_DISPARA_RIFLE_POS_DE_OTRO_ESCENARIO, -1}}},
    {ARMA_METRALLETA,
     {{ALIADO_DISPARA_METRALLETA_BICHO, ALIADO_DISPARA_METRALLETA_BICHO_DE_OTRO_ESCENARIO, -1},
      {ALIADO_DISPARA_METRALLETA_DUMMY, ALIADO_DISPARA_METRALLETA_DUMMY_DE_OTRO_ESCENARIO, -1},
      {ALIADO_DISPARA_METRALLETA_POS, ALIADO_DISPARA_METRALLETA_POS_DE_OTRO_ESCENARIO, -1}}},
    {ARMA_ARPON,
     {{ALIADO_DISPARA_ARPON_BICHO, ALIADO_DISPARA_ARPON_BICHO_DE_OTRO_ESCENARIO, -1},
      {ALIADO_DISPARA_ARPON_DUMMY, ALIADO_DISPARA_ARPON_DUMMY_DE_OTRO_ESCENARIO, -1},
      {ALIADO_DISPARA_ARPON_POS, ALIADO_DISPARA_ARPON_POS_DE_OTRO_ESCENARIO, -1}}},
    {ARMA_BAZOOKA,
     {{ALIADO_DISPARA_BAZOOKA_BICHO, ALIADO_DISPARA_BAZOOKA_BICHO_DE_OTRO_ESCENARIO, -1},
      {ALIADO_DISPARA_BAZOOKA_DUMMY, ALIADO_DISPARA_BAZOOKA_DUMMY_DE_OTRO_ESCENARIO, -1},
      {ALIADO_DISPARA_BAZOOKA_POS, ALIADO_DISPARA_BAZOOKA_POS_DE_OTRO_ESCENARIO, -1}}},
};

// The weapon's ready flag and permissions.
bool ArmaLista(const CBicho* t, int32_t iArma) {
  const TInfoAliado* a = Info(t);
  switch (iArma) {
    case ARMA_PISTOLA: return a && a->m_bListoPistola;
    case ARMA_RIFLE_MIRILLA: return a && a->m_bListoFusilMira && PuedeUsarMirilla(t);
    case ARMA_RIFLE: return a && a->m_bListoRifle && (a->m_uPermisos[1] & (1u << 7));
    case ARMA_METRALLETA: return a && a->m_bListoAmetralladora;
    case ARMA_ARPON: return a && a->m_bListoArpon;
    case ARMA_BAZOOKA: return a && a->m_bListoBazooka;
    case ARMA_PISTOLA_SIN_LISTO: return true;
    default: return false;
  }
}

}  // namespace

int32_t ModoDisparoBicho(const CBicho* pTirador, const CBicho* pBlanco) {
  return pTirador && pBlanco ? Modo(pTirador, pBlanco->m_Pos) : 0;
}
int32_t ModoDisparoPos(const CBicho* pTirador, const TDescriptorPos& pos) { return pTirador ? Modo(pTirador, pos) : 0; }
// m_pVentanaLejos plays no part for dummies. A shooter with only that window set gets 2 or 1 from
// m_pVentanaMirada, where Modo would give 3 or 0.
int32_t ModoDisparoDummy(const CBicho* pTirador, const CDummy* pDummy) {
  if (!pTirador || !pDummy) return 0;
  const TInfoAliado* a = Info(pTirador);
  const bool bMirando = pTirador->m_pVentanaMirada != nullptr;
  if (!a || !a->m_pVentanaCerca) return bMirando ? 2 : 1;
  return ModoConVentana(a->m_pVentanaCerca, pDummy->m_Pos, bMirando ? 2 : 3);
}

int32_t TipoDisparoArma(int32_t iArma, int32_t iBlanco, int32_t iModo) {
  // This weapon has no row of its own and borrows the pistol's.
  if (iArma == ARMA_PISTOLA_SIN_LISTO) {
    if (iModo == 3) return -1;
    iArma = ARMA_PISTOLA;
  }
  // Keeps the indexes inside the 3 by 3 table, where mode 0 would read column -1. For example
  // ARMA_RIFLE, target 1 and mode 2 read aTipos[1][1],
  // ALIADO_DISPARA_RIFLE_DUMMY_DE_OTRO_ESCENARIO.
  if (iBlanco < 0 || iBlanco > 2 || iModo < 1 || iModo > 3) return -1;
  for (const TFilaArma& f : kArmas)
    if (f.iArma == iArma) return f.aTipos[iBlanco][iModo - 1];
  return -1;
}

bool PuedeDispararArmaABicho(CBicho* pBlanco, CBicho* pTirador, int32_t iArma) {
  if (!Vivo(pBlanco) || !pTirador || !(pBlanco->m_uFlagsCursor & FL_CUR_DISPARABLE) || !ArmaLista(pTirador, iArma))
    return false;
  const int32_t m = ModoDisparoBicho(pTirador, pBlanco);
  const int32_t t = TipoDisparoArma(iArma, 0, m);
  // Past this line m is 1, 2 or 3, since mode 0 has already given -1; that is why the last return
  // needs no test.
  if (t < 0 || !g_pApoyoDisparo) return false;
  if (m == 1) return g_pApoyoDisparo->PuedeDispararABicho(t, pTirador, pBlanco, 0);
  if (m == 2) return g_pApoyoDisparo->PuedeDispararABichoDeOtroEscenario(t, pTirador, pBlanco, 0);
  return g_pApoyoDisparo->PuedeDispararABichoADistancia(t, pTirador, pBlanco, 0);
}

bool PuedeDispararArmaADummy(CDummy* pDummy, CBicho* pTirador, int32_t iArma) {
  // The life and cursor flags tested are those of the dummy's owner, so a dummy without an owner
  // is refused.
  const CBicho* pDueno = pDummy ? pDummy->GetDueno() : nullptr;
  if (!Vivo(pDueno) || !pTirador || !(pDueno->m_uFlagsCursor & FL_CUR_DUMMY_DISPARABLE) || !ArmaLista(pTirador, iArma))
    return false;
  const int32_t m = ModoDisparoDummy(pTirador, pDummy);
  const int32_t t = TipoDisparoArma(iArma, 1, m);
  if (t < 0 || !g_pApoyoDisparo) return false;
  if (m == 1) return g_pApoyoDisparo->PuedeDispararADummy(t, pTirador, pDummy, 0);
  if (m == 2) return g_pApoyoDisparo->PuedeDispararADummyDeOtroEscenario(t, pTirador, pDummy, 0);
  return g_pApoyoDisparo->PuedeDispararADummyADistancia(t, pTirador, pDummy, 0);
}

bool PuedeDispararArmaAPos(const TDescriptorPos& pos, CBicho* pTirador, int32_t iArma) {
  if (!pos.pSector || !pTirador || !ArmaLista(pTirador, iArma)) return false;
  const int32_t m = ModoDisparoPos(pTirador, pos);
  const int32_t t = TipoDisparoArma(iArma, 2, m);
  if (t < 0 || !g_pApoyoDisparo) return false;
  const int32_t iEscenario = pos.pSector->GetIndiceEscenario();
  // In mode 1 the shot stays in the shooter's own scenario; the other modes pass the scenario of
  // the target's sector.
  if (m == 1) return g_pApoyoDisparo->PuedeDispararAPos(t, pTirador, pos.vPos, pTirador->m_iEscenario, 0);
  if (m == 2) return g_pApoyoDisparo->PuedeDispararAPosDeOtroEscenario(t, pTirador, pos.vPos, iEscenario, 0);
  return g_pApoyoDisparo->PuedeDispararAPosADistancia(t, pTirador, pos.vPos, iEscenario, 0);
}

bool PuedeDispararArmaAPunto(const TVector3& vPunto, CSector* pSector, CBicho* pTirador, int32_t iArma) {
  return PuedeDispararArmaAPos({vPunto, pSector}, pTirador, iArma);
}

// Logs an error for a null unit, one that is not a window, or a window without a sister, so
// calling it as a mere question fills the log.
CBicho* GetHermanaVentana(const CBicho* pVentana) {
  const auto* i = pVentana && pVentana->m_eTipoInfoEspecial == INFO_ESPECIAL_VENTANA
                      ? static_cast<const TInfoVentana*>(pVentana->m_pInfoEspecial)
                      : nullptr;
  if (i && i->m_pHermana) return i->m_pHermana;
  GLOG("ERR: Miscelanea: La ventana %s no tiene hermana\n", pVentana ? pVentana->m_szToken : "");
  return nullptr;
}

bool PuedeUsarMirilla(const CBicho* pBicho) {
  const TInfoAliado* a = Info(pBicho);
  return a && (a->m_uPermisos[0] & 0x100) && (a->m_uPermisos[0] & 0x400);
}

// ---- Transfers ----

bool PuedeMirarPorVentana(const CBicho* v, const CBicho* b) {
  // Goes first because it also proves that v and b are not null, which the lines below rely on.
  if (!MismoMapa(v, b)) return false;
  const TInfoVentana* i = VentanaUsable(v);
  const TInfoAliado* a = Info(b);
  if (!i || !i->TieneUso(USO_MIRAR) || !Libre(a) || !SinTransfer(b)) return false;
  // -1 means on no facade. A unit on facade 3 may look only through windows of facade 3; a unit on
  // none passes here whatever the window's facade.
  if (a->m_iFachadaActual != -1 && a->m_iFachadaActual != i->m_iFachada) return false;
  const int32_t t = TipoEscenario(v->m_iEscenario);
  // In a 2D scenario a unit on no facade is limited to windows on none: unit -1 with window 3 is
  // refused, though it would pass elsewhere. Units of type INFO_ESPECIAL_ALIADO_SCRIPT are refused
  // in 2D altogether.
  return t != IEscenario::TIPO_2D ||
         (b->m_eTipoInfoEspecial != INFO_ESPECIAL_ALIADO_SCRIPT && (a->m_iFachadaActual != -1 || i->m_iFachada == -1));
}

// Tests only that the door is usable and the unit is free. A locked door or one for canijos
// passes; PuedeCruzarPuerta judges those.
bool PuedePasarPorPuerta(const CBicho* p, const CBicho* b) {
  return MismoMapa(p, b) && PuertaUsable(p) && Libre(Info(b)) && SinTransfer(b);
}

// A ladder of height 0 is unusable. Neither the map nor the unit's ally data is tested here, while
// PuedeSubirEscala tests both and leaves out the height and the current transfers.
bool PuedeUsarEscala(const CBicho* e, const CBicho* b) {
  return Vivo(e) && b && e->m_eTipoInfoEspecial == INFO_ESPECIAL_ESCALA && e->m_pInfoEspecial &&
         static_cast<const TInfoEscala*>(e->m_pInfoEspecial)->Altura != 0.0f && SinTransfer(b);
}

// The access must lead to its ladder.
bool PuedeUsarAccesoEscala(const CBicho* e, const CBicho* b) {
  const TInfoAccesoEscala* a = Vivo(e) ? InfoAccesoEscalaDe(e) : nullptr;
  return a && a->m_pEscala && b && SinTransfer(b);
}

bool EsVentanaDeCable(const CBicho* v, const CCable* c, const CBicho* b) { return b && SinTransfer(b) && EnCable(c, v); }

bool PuedeUsarVentanaHacia3D(const CBicho* v, const CBicho* b) {
  const TInfoVentana* i = MismoMapa(v, b) ? VentanaUsable(v) : nullptr;
  return i && Libre(Info(b)) && TipoEscenario(i->m_iEscenarioDestino) == IEscenario::TIPO_3D;
}

bool PuedeSaltarPorVentana(const CBicho* v, const CBicho* b) {
  const TInfoVentana* i = MismoMapa(v, b) ? VentanaUsable(v) : nullptr;
  const TInfoAliado* a = Info(b);
  if (!i || !i->TieneUso(USO_PASAR) || !i->TieneUso(USO_SALTAR) || (i->m_bSoloCanijos && !Canijo(b))) return false;
  if (!a || !(a->m_uPuedeUsar & FU_TRANSFER_SALTAR)) return false;
  const uint8_t u = a->m_uAyudasSalto;
  // Each bit of u needs its own help at the window, except 0x4, which is enough alone. With u =
  // 0x3 a window with only a cable passes through 0x2; with u = 0x1 the same window is refused.
  return ((u & 0x1) && i->m_iFachada != -1) || ((u & 0x2) && i->m_pCable) || ((u & 0x8) && i->m_pCanalon) ||
         ((u & 0x10) && i->m_pEscala) || (u & 0x4);
}

bool PuedeSaltarConImpulso(const CBicho* v, const CBicho* b) {
  constexpr uint32_t CAPACIDAD_IMPULSO = 0x10;
  const TInfoVentana* i = MismoMapa(v, b) ? VentanaUsable(v) : nullptr;
  const TInfoAliado* a = Info(b);
  return i && a && i->TieneUso(USO_SALTO_IMPULSO) && !i->m_pCable && !i->m_pEscala &&
         (a->m_uCapacidades & CAPACIDAD_IMPULSO);
}

// A window reserved for canijos is refused here even to a canijo, and one with a cable or ladder
// to everyone.
bool PuedeSaltarSinAyuda(const CBicho* v, const CBicho* b) {
  const TInfoVentana* i = MismoMapa(v, b) ? VentanaUsable(v) : nullptr;
  const TInfoAliado* a = Info(b);
  return i && i->TieneUso(USO_SALTAR) && !i->m_bSoloCanijos && a && (a->m_uAyudasSalto & 0x10) &&
         (a->m_uPuedeUsar & FU_TRANSFER_SALTAR) && !i->m_pCable && !i->m_pEscala;
}

bool PuedeColarsePorVentana(const CBicho* v, const CBicho* b) {
  // Reads the window's data directly instead of through VentanaUsable, so a blocked window is not
  // turned down here.
  if (!MismoMapa(v, b) || !v->m_pInfoEspecial || v->m_eTipoInfoEspecial != INFO_ESPECIAL_VENTANA) return false;
  const auto* i = static_cast<const TInfoVentana*>(v->m_pInfoEspecial);
  const TInfoAliado* a = Info(b);
  if (!a || !(a->m_uCapacidades & CAPACIDAD_COLARSE) || !i->TieneUso(USO_PASAR) || !i->m_bColarse) return false;
  if (i->m_bSoloCanijos && !Canijo(b)) return false;
  // A unit on a facade enters only windows of that facade, and any other unit only windows on
  // none. The -1 test keeps a unit whose m_iFachadaActual is -1 from matching a window on no
  // facade.
  if (b->m_eEstadoFisico == FST_ENFACHADA) return i->m_iFachada != -1 && i->m_iFachada == a->m_iFachadaActual;
  return i->m_iFachada == -1;
}

bool PuedeCruzarPuerta(const CBicho* p, const CBicho* b) {
  const TInfoPuerta* i = MismoMapa(p, b) && Info(b) ? PuertaUsable(p) : nullptr;
  return i && !i->m_bCerradaConLlave && (!i->m_bSoloCanijos || Canijo(b));
}

bool PuedeSubirEscala(const CBicho* e, const CBicho* b) {
  return MismoMapa(e, b) && Vivo(e) && e->m_eTipoInfoEspecial == INFO_ESPECIAL_ESCALA && e->m_pInfoEspecial && Info(b);
}

bool PuedeSubirAccesoEscala(const CBicho* e, const CBicho* b) {
  return MismoMapa(e, b) && Vivo(e) && e->m_eTipoInfoEspecial == INFO_ESPECIAL_ACCESO_ESCALA && e->m_pInfoEspecial &&
         Info(b);
}

// The window must be one of the two ends of the cable the unit hangs from; without a cable EnCable
// answers false.
bool PuedeEntrarDesdeCable(const CBicho* v, const CBicho* b) {
  const TInfoVentana* i = MismoMapa(v, b) ? VentanaUsable(v) : nullptr;
  const TInfoAliado* a = Info(b);
  return i && a && EnCable(static_cast<const CCable*>(a->m_pCableColgado), v) && (!i->m_bSoloCanijos || Canijo(b));
}

bool PuedeUsarTransfer(CBicho* v, CBicho* b, bool bPruebaDisparo) {
  const TInfoAliado* a = Info(b);
  if (!v || !a || (a->m_uEstado & ESTADO_SIN_APUNTAR_VENTANA)) return false;
  if (!(a->m_uEstado & ESTADO_APUNTANDO_VENTANA) && TipoEscenario(v->m_iEscenario) != IEscenario::TIPO_2D) return false;
  if (!MismoMapa(v, b) || !VentanaUsable(v)) return false;
  // The optional test aims the scoped rifle at the window's own position, not at what lies behind
  // it.
  return !bPruebaDisparo || PuedeDispararArmaAPos(v->m_Pos, b, ARMA_RIFLE_MIRILLA);
}

bool PuedeApuntarPorVentana3D(CBicho* v, CBicho* b, bool bPruebaDisparo) {
  if (!MismoMapa(v, b) || TipoEscenario(v->m_iEscenario) != IEscenario::TIPO_3D || !VentanaUsable(v)) return false;
  return !bPruebaDisparo || PuedeDispararArmaAPos(v->m_Pos, b, ARMA_RIFLE_MIRILLA);
}

// ---- Walls and facades ----

bool PuedeEscalarMuro(const Area* pArea, const CBicho* b) {
  const TInfoAliado* a = Info(b);
  return pArea && pArea->m_iTipo == Area::TIPO_MURO_ESCALABLE && a && (a->m_uPuedeUsar & FU_MURO_ESCALABLE);
}

bool PuedeUsarAreaFachada(const Area* pArea, const CBicho* b) {
  if (!pArea || pArea->m_iTipo != Area::TIPO_FACHADA) return false;
  const Fachada* f = static_cast<const AreaFachada*>(pArea)->GetFachada();
  if (!f || !PuedeUsarFachada(f, b)) return false;
  const TInfoAliado* a = Info(b);
  // PuedeUsarFachada has already accepted a unit on no facade or on this one. Flag 0x1 drops the
  // first case, leaving the area to units already on the facade.
  return !(f->GetFlags() & 0x1) || (a && a->m_iFachadaActual == f->GetId());
}

bool PuedeUsarFachada(const Fachada* f, const CBicho* b) {
  const TInfoAliado* a = Info(b);
  if (!f || !a || !(a->m_uPuedeUsar & FU_FACHADA)) return false;
  if (a->m_iFachadaActual != -1 && a->m_iFachadaActual != f->GetId()) return false;
  const uint32_t u = f->GetFlags();
  // Flag 0x4 goes with CAPACIDAD_FACHADA_A and 0x2 with CAPACIDAD_FACHADA_B. With flags 0x6 either
  // capacity is enough, with 0x4 only the first, and with neither flag the facade is closed to
  // all.
  if ((u & 0x4) && (a->m_uCapacidades & CAPACIDAD_FACHADA_A)) return true;
  if (!(u & 0x2)) return false;
  return (a->m_uCapacidades & CAPACIDAD_FACHADA_B) != 0;
}
