/*
 * Arms, counts down and blows up a bomb and two kinds of land mine. Init reads the parameters,
 * Liga publishes m_Info, and messages then arm, disarm or mark the explosive; the explosion itself
 * is left to Run, the one caller of Explota. EXPLOSIVO_ACTIVADO goes with a place in the world's
 * list of explosives, so Arma, Desarma and Desactiva change both. EXPLOSIVO_EXPLOTADO, set by
 * Explota, keeps the same explosive from blowing up twice. Both mines run the ComporMina code and
 * differ only in the TClaseMina they refer to.
 */
#include "Juego/Comportamientos/ComporExplosivos.h"

#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Unidades/Animador2d.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/MensajesObjetos_local.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/InfoVehiculo.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

using namespace explosivos;
using objetos::Manda;
using objetos::OtroDeColision;

namespace {

bool DetonaImpacto(const CBicho* pBicho, intptr_t iParam) {
  const TImpacto* p = objetos::ImpactoDe(iParam);
  // A message without an impact sets nothing off.
  return p && ImpactoConChusmaCerca(pBicho, *p);
}

// The flag word and the radius as 8 bytes, then the tied unit.
bool GrabaCargaInfo(bool g, TInfoExplosivo& info, CStreamGrabacarga* p) {
  uint8_t img[8] = {};
  return GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
           b.U32(0, info.uFlags);
           b.F32(4, info.fRadio);
         }) == 0 &&
         GrabaCargaBicho(g, &info.pAsociado, p) == 0;
}

void Trozos(CBloqueCrudo& b, size_t off, char (&sz)[70]) {
  // The field holds 70 bytes, so 69 characters at most; the last byte is forced to zero because a
  // loaded block need not contain an end mark.
  b.Bytes(off, sz, sizeof sz);
  sz[sizeof sz - 1] = '\0';
}

}  // namespace

// ---- The bomb ----

void ComporBomba::Limpia() {
  m_Info = TInfoExplosivo{};
  m_Params = TParametros{};
  m_uTipoEfecto = SIN_ESCOMBROS;
  m_uTimer = m_uRetardo = m_uSonido = 0;
}

void ComporBomba::Desactiva() {
  // A bomb that goes away while armed leaves the world's armed explosives: the squad's detector
  // walks that list.
  if ((m_Info.uFlags & EXPLOSIVO_ACTIVADO) && g_pMundo && m_pBicho) g_pMundo->SacaExplosivo(m_pBicho);
  // With the flag cleared, a second call, such as the destructor's after an explicit one, no
  // longer touches the list or m_pBicho.
  m_Info.uFlags &= ~EXPLOSIVO_ACTIVADO;
  if (m_bActivo) CComportamiento::Desactiva();
}

int32_t ComporBomba::Init(const CMsb* pMsb) {
  Limpia();
  const int32_t r = CComportamiento::Init(pMsb);
  if (r != 0) return r;
  int32_t iResultado = 0;
  // A missing required key gives 1 and skips the optional ones, yet the radius and the flag below
  // are still set from what m_Params holds.
  if (!LeeObligatorios(pMsb, m_Params)) {
    iResultado = 1;
  } else {
    m_uRetardo = uint32_t(pMsb->GetIntDef("RETARDO", 0));
    char szEfecto[50] = {};
    pMsb->GetStringDef("TIPO_EFECTO", szEfecto, sizeof szEfecto, "");
    m_uTipoEfecto = std::strcmp(szEfecto, "NORMAL") == 0  ? ESCOMBROS_NORMALES
                    : std::strcmp(szEfecto, "TOCHA") == 0 ? ESCOMBROS_TOCHOS
                                                          : SIN_ESCOMBROS;
    LeeTrozos(pMsb, m_Params.szTrozos, sizeof m_Params.szTrozos);
    if (m_Params.uNumBrazos > MAX_BRAZOS) GLOG("WAR: ComporBomba: NUM_BRAZOS %u; se usan %u\n", m_Params.uNumBrazos, MAX_BRAZOS);
  }
  // m_Info.fRadio is the radius in use from here on: Run measures with it, and a save carries it
  // in place of fRadioFin.
  m_Info.fRadio = m_Params.fRadioFin;
  // No delay marks the bomb EXPLOSIVO_ACTIVABLE. Tipo adds 1 for this flag and Liga publishes the
  // result, so Init has to run before Liga.
  if (m_uRetardo == 0) m_Info.uFlags |= EXPLOSIVO_ACTIVABLE;
  return iResultado;
}

int32_t ComporBomba::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, Tipo(), &m_Info, FC_BOMBA);
  return 0;
}

void ComporBomba::Desliga() {
  if (m_pBicho) {
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
    m_pBicho->m_uFlagsCogible &= ~FC_BOMBA;
  }
  // Disarming needs m_pBicho for the cursor flag and the world's list, so it comes before the base
  // unlinks.
  if (m_Info.uFlags & EXPLOSIVO_ACTIVADO) Desarma();
  CComportamiento::Desliga();
}

void ComporBomba::AvisaTrampa() { Manda(m_Info.pAsociado, MSG_EXPLOTO_SOLA, 0); }

// An exploded bomb is not armed again: a second blow-up order finds nothing to do.
void ComporBomba::Arma() {
  if (!m_pBicho || (m_Info.uFlags & (EXPLOSIVO_ACTIVADO | EXPLOSIVO_EXPLOTADO))) return;
  // Only a bomb with a delay ticks; Desarma makes the same test before it stops the sound.
  if (!(m_Info.uFlags & EXPLOSIVO_ACTIVABLE))
    m_uSonido = TocaSonidoContinuo(SECodigo("TCTC"), m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, VOLUMEN);
  // The full delay is loaded at each arming, so a disarmed bomb doesn't resume its old count. With
  // a delay of 3, three passes of Run only count and the fourth acts; with 0 the first one does.
  m_uTimer = m_uRetardo;
  m_pBicho->m_uFlagsCursor |= FL_CUR_DISPARABLE;
  if (g_pMundo) g_pMundo->MeteExplosivo(m_pBicho);
  m_Info.uFlags |= EXPLOSIVO_ACTIVADO;
  // A German holder is told to let go once the bomb is already armed and listed.
  auto* pPortador = static_cast<CBicho*>(m_pBicho->m_pContenidoEn);
  if (pPortador && pPortador->m_eBando == ALEMAN)
    pPortador->RecibeMensaje(MSG_SUELTA_LA_PUTA_BOMBA, reinterpret_cast<intptr_t>(m_pBicho));
}

void ComporBomba::Desarma() {
  if (!(m_Info.uFlags & EXPLOSIVO_ACTIVABLE)) {
    ParaSonido(m_uSonido);
    m_uSonido = 0;
  }
  if (m_pBicho) {
    m_pBicho->m_uFlagsCursor &= ~FL_CUR_DISPARABLE;
    if (g_pMundo) g_pMundo->SacaExplosivo(m_pBicho);
  }
  m_Info.uFlags &= ~EXPLOSIVO_ACTIVADO;
}

void ComporBomba::Explota() {
  // Marking the bomb as exploded and then disarming it takes it off the list, and Arma refuses it
  // from then on.
  if (m_Info.uFlags & EXPLOSIVO_EXPLOTADO) return;
  TVoladura v;
  v.iExplosion = EXPLOSION_BOMBA;
  v.eEscombros = TEscombros(m_uTipoEfecto);
  v.uBrazos = m_Params.uNumBrazos;
  v.szTrozos = m_Params.szTrozos;
  v.uTrozos = m_Params.uNumTrozos;
  Vuela(m_pBicho, v);
  m_Info.uFlags |= EXPLOSIVO_EXPLOTADO;
  if (m_Info.uFlags & EXPLOSIVO_ACTIVADO) Desarma();
}

void ComporBomba::Run() {
  if (!m_pBicho || !(m_Info.uFlags & EXPLOSIVO_ACTIVADO)) return;
  // The test sees the value before the decrement. At 0 the unsigned timer wraps to its maximum,
  // but that is never counted down: the bomb explodes, is set back to 0 or is disarmed in this
  // same pass.
  if (m_uTimer-- != 0) return;
  if (!HayNinoCerca(m_pBicho, m_Info.fRadio)) {
    Explota();
    return;
  }
  // A child within reach: a timed bomb waits for the area to clear, a remote one gives up.
  if (!(m_Info.uFlags & EXPLOSIVO_ACTIVABLE))
    m_uTimer = 0;
  else
    Desarma();
}

void ComporBomba::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_pBicho) return;
  const bool bArmada = (m_Info.uFlags & EXPLOSIVO_ACTIVADO) != 0;
  switch (iMensaje) {
    case MSG_ERES_IMPACTADO:
      // For an armed bomb, a timer of 0 cuts the delay short: the next Run acts, still subject to
      // the check for a child nearby.
      if (!DetonaImpacto(m_pBicho, iParam)) return;
      AvisaTrampa();
      m_uTimer = 0;
      return;
    case MSG_ENTRADA_EN_CONTENEDOR:
    case MSG_DESACTIVA_EXPLOSIVO:
      if (bArmada) Desarma();
      return;
    case MSG_ACTIVA_EXPLOSIVO: {
      const auto* pPortador = static_cast<const CBicho*>(m_pBicho->m_pContenidoEn);
      // While an allied unit holds the bomb, the order is dropped before the trap hears of it.
      if (pPortador && pPortador->m_eBando == ALIADO) return;
      Arma();
      AvisaTrampa();
      return;
    }
    case MSG_TE_PONGO_EN_TRAMPA:
      // The old trap is told it has lost the bomb before the pointer to it is replaced.
      Manda(m_Info.pAsociado, MSG_TE_QUITO_BOMBA, reinterpret_cast<intptr_t>(m_pBicho));
      m_Info.pAsociado = reinterpret_cast<CBicho*>(iParam);
      return;
    case MSG_TE_QUITO_DE_TRAMPA:
      m_Info.pAsociado = nullptr;
      return;
    case MSG_EXPLOTA_BOMBA_EXPLOTA:
      // The order only arms: a bomb with a delay still counts it down in full, one without goes
      // off in the next Run unless a child is near. An armed bomb keeps its running count.
      Arma();
      return;
    default:
      return;
  }
}

void ComporBomba::DebugInfo(DebugTraceList* pTraza) {
  char szTimer[32], szParams[512], sz[1024];
  std::snprintf(szTimer, sizeof szTimer, "\nm_uTimer = %d", int32_t(m_uTimer));
  PanelParametros(szParams, sizeof szParams, m_Params, m_Info.fRadio, szTimer);
  std::snprintf(sz, sizeof sz,
                "\nm_Info.GetExplosionada = %s\nm_Info.GetActivable() = %s\nm_Info.GetActivada() = %s%s\nTrampa "
                "Asociada = %s",
                SiNo(m_Info.GetExplosionada()), SiNo(m_Info.GetActivable()), SiNo(m_Info.GetActivada()), szParams,
                m_Info.pAsociado ? m_Info.pAsociado->m_szToken : "");
  Entrada(pTraza, "ComporBomba: ", sz);
}

int32_t ComporBomba::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  const int32_t r = GrabaCargaCompor(
      *this, bGraba, "ComporBomba", {}, [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { Limpia(); },
      [&](bool g) {
        if (!GrabaCargaInfo(g, m_Info, p)) return 1;
        // The offsets are the saved layout. The name fills bytes 36 to 105, so 106 and 107 belong
        // to no field and the sound id starts at 108.
        uint8_t img[112] = {};
        return GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
          b.F32(0, m_Params.fRadioIni);
          b.F32(4, m_Params.fAltura);
          b.F32(8, m_Params.fVelExpansion);
          b.U32(12, m_Params.uDuracion);
          b.U32(16, m_uTipoEfecto);
          b.U32(20, m_Params.uNumBrazos);
          b.U32(24, m_Params.uNumTrozos);
          b.U32(28, m_uTimer);
          b.U32(32, m_uRetardo);
          Trozos(b, 36, m_Params.szTrozos);
          b.U32(108, m_uSonido);
        });
      });
  if (r == 0 && !bGraba && m_pBicho) {
    // A debris kind off the table makes none; the kind follows the flag word as read.
    if (m_uTipoEfecto > ESCOMBROS_TOCHOS) m_uTipoEfecto = SIN_ESCOMBROS;
    // The block has no final radius, so it is taken back from m_Info. Publishing again matters
    // because the loaded flag word may change what Tipo returns.
    m_Params.fRadioFin = m_Info.fRadio;
    PublicaInfoEspecial(m_pBicho, Tipo(), &m_Info);
  }
  return r;
}

// ---- The land mines ----

const TClaseMina ComporMina::kMina = {"ComporMina: ", INFO_ESPECIAL_MINA, EXPLOSION_MINA, true, false};
// This kind stays out of the sector's mine count in PostInit and Desarma, and DisparaContacto asks
// for a tank. m_Clase is a reference to this object, so the object must outlive the mines.
const TClaseMina ComporMinaContraCarro::kMinaContraCarro = {"ComporMinaContraCarro: ", INFO_ESPECIAL_MINA_CONTRA_CARRO,
                                                            EXPLOSION_MINA_CONTRA_CARRO, false, true};

void ComporMina::Limpia() {
  m_Info = TInfoExplosivo{};
  m_pBichoQueMeDesarma = nullptr;
  m_bDeboExplosionar = m_bMeHaPuestoUnAleman = m_bOrdenExplotar = 0;
  m_Params = TParametros{};
}

void ComporMina::Desactiva() {
  // Out of the world's armed explosives before it goes: the squad's detector walks that list.
  if ((m_Info.uFlags & EXPLOSIVO_ACTIVADO) && g_pMundo && m_pBicho) g_pMundo->SacaExplosivo(m_pBicho);
  m_Info.uFlags &= ~EXPLOSIVO_ACTIVADO;
  if (m_bActivo) CComportamiento::Desactiva();
}

int32_t ComporMina::Init(const CMsb* pMsb) {
  Limpia();
  const int32_t r = CComportamiento::Init(pMsb);
  if (r != 0) return r;
  // As with the bomb, a missing required key fails Init, but the radius is still copied below.
  const bool bBien = LeeObligatorios(pMsb, m_Params);
  if (bBien) LeeTrozos(pMsb, m_Params.szTrozos, sizeof m_Params.szTrozos);
  m_Info.fRadio = m_Params.fRadioFin;
  return bBien ? 0 : 1;
}

int32_t ComporMina::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, m_Clase.iTipo, &m_Info);
  m_pBicho->SetVisible(false);
  // A mine starts out armed; PostInit disarms it again if it turns out to be held.
  if (!(m_Info.uFlags & EXPLOSIVO_ACTIVADO)) Arma();
  m_bDeboExplosionar = 0;
  return 0;
}

void ComporMina::PostInit() {
  if (!m_pBicho) return;
  // Having no holder is what marks a mine as laid in the field, so the holder must be known by the
  // time this runs.
  if (!m_pBicho->m_pContenidoEn) {
    m_bMeHaPuestoUnAleman = 1;
    m_pBicho->SetVisible(false);
    if (m_Clase.bCuentaEnSector) m_pBicho->IncMinasEnSector();
  } else {
    if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pBicho, FL_LISTA_SELE);
    // Cleared before Desarma, which would otherwise take a mine out of the sector's count that was
    // never added to it.
    m_bMeHaPuestoUnAleman = 0;
    if (m_Info.uFlags & EXPLOSIVO_ACTIVADO) Desarma();
  }
  m_bDeboExplosionar = 0;
}

void ComporMina::Desliga() {
  if (m_Info.uFlags & EXPLOSIVO_ACTIVADO) Desarma();
  m_bDeboExplosionar = 0;
  CComportamiento::Desliga();
}

void ComporMina::Arma() {
  if (!m_pBicho) return;
  if (g_pMundo) g_pMundo->MeteExplosivo(m_pBicho);
  m_pBicho->m_uFlagsCursor |= FL_CUR_DISPARABLE;
  // An armed mine loses the flag FC_MINA and a disarmed one gets it back, the opposite of the
  // cursor flag beside it.
  m_pBicho->m_uFlagsCogible &= ~FC_MINA;
  m_Info.uFlags |= EXPLOSIVO_ACTIVADO;
  if (m_pBicho->m_pAnimador2d) m_pBicho->m_pAnimador2d->SetSecuencia("BASE", 0);
}

void ComporMina::Desarma() {
  if (!m_pBicho) return;
  // Undoes the increment of PostInit. The flag is cleared at the end of this method, so a second
  // disarming can't count the same mine down twice.
  if (m_bMeHaPuestoUnAleman && m_Clase.bCuentaEnSector) m_pBicho->DecMinasEnSector();
  m_pBicho->m_uFlagsCursor &= ~FL_CUR_DISPARABLE;
  m_pBicho->m_uFlagsCogible |= FC_MINA;
  if (g_pMundo) g_pMundo->SacaExplosivo(m_pBicho);
  m_Info.uFlags &= ~EXPLOSIVO_ACTIVADO;
  if (m_pBicho->m_pAnimador2d) m_pBicho->m_pAnimador2d->SetSecuencia("ROTA", 0);
  // It also changes sides: a mine laid by the enemy, once disarmed and armed again, reacts to
  // Germans and no longer to allies.
  m_bMeHaPuestoUnAleman = 0;
}

void ComporMina::Explota() {
  // An exploded mine is left as it is. Otherwise the disarming below also takes an armed mine out
  // of the world's list and, where it was counted, out of its sector.
  if (m_Info.uFlags & EXPLOSIVO_EXPLOTADO) return;
  TVoladura v;
  v.iExplosion = m_Clase.iExplosion;
  v.uBrazos = m_Params.uNumBrazos;
  v.szTrozos = m_Params.szTrozos;
  v.uTrozos = m_Params.uNumTrozos;
  Vuela(m_pBicho, v);
  m_Info.uFlags |= EXPLOSIVO_EXPLOTADO;
  if (m_Info.uFlags & EXPLOSIVO_ACTIVADO) Desarma();
  m_bDeboExplosionar = m_bOrdenExplotar = 0;
}

void ComporMina::Run() {
  if (!m_pBicho) return;
  const bool bArmada = (m_Info.uFlags & EXPLOSIVO_ACTIVADO) && !(m_Info.uFlags & EXPLOSIVO_EXPLOTADO);
  // A contact or a hit needs an armed mine; a direct order sets off a disarmed one too.
  if ((m_bDeboExplosionar && bArmada) || m_bOrdenExplotar) Explota();
}

void ComporMina::AvisaTrampa() { Manda(m_Info.pAsociado, MSG_EXPLOTO_SOLA, 0); }

// A contact of the mine's enemy side: the allies for a mine the enemy laid, the Germans for one
// the squad laid; the anti-tank mine takes tanks only (a vehicle's record of kind 24).
bool ComporMina::DisparaContacto(const IBicho* pOtro) const {
  // The unit that announced it is disarming the mine, and the trap tied to it, can touch it
  // without effect. The caller has already ruled out null.
  if (pOtro == m_pBichoQueMeDesarma || pOtro == m_Info.pAsociado) return false;
  if (m_Clase.bSoloTanques) {
    // The record's kind is checked before the cast, since m_pInfoEspecial is only a TInfoVehiculo
    // for a vehicle.
    if (pOtro->m_eTipoInfoEspecial != INFO_ESPECIAL_VEHICULO || !pOtro->m_pInfoEspecial) return false;
    if (static_cast<const TInfoVehiculo*>(pOtro->m_pInfoEspecial)->GetTipo() != TInfoVehiculo::TANQUE) return false;
  }
  // An ally sets off a mine with the flag at 1, a German one with the flag at 0. The caller lets
  // only these two sides through, so "not ALIADO" means ALEMAN here.
  return pOtro->m_eBando == ALIADO ? m_bMeHaPuestoUnAleman != 0 : m_bMeHaPuestoUnAleman == 0;
}

void ComporMina::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_pBicho) return;
  switch (iMensaje) {
    case MSG_ERES_IMPACTADO:
      // A hit that doesn't detonate leaves an earlier pending blast standing, and the trap is then
      // told again.
      if (DetonaImpacto(m_pBicho, iParam)) m_bDeboExplosionar = 1;
      if (m_bDeboExplosionar) AvisaTrampa();
      return;
    case MSG_COLISION_DINAMICA: {
      const IBicho* pOtro = OtroDeColision(iParam);
      // Contact with nothing, or with a unit of neither side, doesn't cancel a pending blast.
      if (!pOtro || (pOtro->m_eBando != ALIADO && pOtro->m_eBando != ALEMAN)) {
        if (m_bDeboExplosionar) AvisaTrampa();
        return;
      }
      m_bDeboExplosionar = DisparaContacto(pOtro) ? 1 : 0;
      if (m_bDeboExplosionar) AvisaTrampa();
      return;
    }
    case MSG_SALIDA_DE_CONTENEDOR:
      m_bMeHaPuestoUnAleman = 0;
      // A mine taken out of a container counts as already detected, so a later MSG_TE_HE_DETECTADO
      // does nothing.
      m_Info.uFlags |= MINA_DETECTADA;
      return;
    case MSG_ENTRADA_EN_CONTENEDOR:
      m_bMeHaPuestoUnAleman = 0;
      return;
    case MSG_ACTIVA_EXPLOSIVO:
      // An armed or exploded mine isn't armed again, but a pending blast is dropped either way.
      if (!(m_Info.uFlags & (EXPLOSIVO_ACTIVADO | EXPLOSIVO_EXPLOTADO))) Arma();
      m_bDeboExplosionar = 0;
      return;
    case MSG_DESACTIVA_EXPLOSIVO:
      if (m_Info.uFlags & EXPLOSIVO_ACTIVADO) Desarma();
      m_bDeboExplosionar = 0;
      return;
    case MSG_NO_ME_EXPLOTES_QUE_VOY_A_DESARMARTE:
      // The exemption from contact lasts until the opposite message clears it; it doesn't stop
      // hits or a direct order.
      m_pBichoQueMeDesarma = reinterpret_cast<CBicho*>(iParam);
      return;
    case MSG_PUEDES_EXPLOTARME_QUE_NO_VOY_A_DESARMARTE:
      m_pBichoQueMeDesarma = nullptr;
      return;
    case MSG_TE_HE_DETECTADO:
      // The first detection shows the mine and makes it selectable; the flag keeps later ones from
      // listing it again.
      if (m_Info.uFlags & MINA_DETECTADA) return;
      if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pBicho, FL_LISTA_SELE);
      m_pBicho->SetVisible(true);
      m_Info.uFlags |= MINA_DETECTADA;
      return;
    case MSG_TE_PONGO_EN_TRAMPA:
      m_Info.pAsociado = reinterpret_cast<CBicho*>(iParam);
      return;
    case MSG_EXPLOTA_BOMBA_EXPLOTA:
      // Kept apart from m_bDeboExplosionar, so arming or disarming the mine before the next Run
      // doesn't cancel the order.
      m_bOrdenExplotar = 1;
      return;
    default:
      return;
  }
}

void ComporMina::DebugInfo(DebugTraceList* pTraza) {
  char szParams[512], sz[1024];
  PanelParametros(szParams, sizeof szParams, m_Params, -1.0f);
  std::snprintf(sz, sizeof sz,
                "\nm_Info.GetExplosionada() = %s\nm_Info.GetActivable() = %s\nm_Info.GetActivada() = %s\nm_Info.GetRadio() "
                "= %f\nm_pBichoQueMeDesarma: %s\nm_bDeboExplosionar = %s\nm_bMeHaPuestoUnAleman = %s%s\nm_bMeHaPuestoUnAleman "
                "= %s\nTrampa Asociada = %s",
                SiNo(m_Info.GetExplosionada()), SiNo(m_Info.GetActivable()), SiNo(m_Info.GetActivada()),
                double(m_Info.fRadio), m_pBichoQueMeDesarma ? m_pBichoQueMeDesarma->m_szToken : "Nadie",
                SiNo(m_bDeboExplosionar), SiNo(m_bMeHaPuestoUnAleman), szParams, m_bMeHaPuestoUnAleman ? "SI" : "NO",
                m_Info.pAsociado ? m_Info.pAsociado->m_szToken : "Sin Trampa");
  Entrada(pTraza, m_Clase.szPanel, sz);
}

int32_t ComporMina::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  const int32_t r = GrabaCargaCompor(
      *this, bGraba, m_Clase.szPanel, {}, [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { Limpia(); },
      [&](bool g) {
        if (!GrabaCargaInfo(g, m_Info, p) || GrabaCargaBicho(g, &m_pBichoQueMeDesarma, p) != 0) return 1;
        // The three flags take bytes 0 to 2 and the floats start at 4, leaving byte 3 unused; the
        // name ends at 85 and the next number starts at 88.
        uint8_t img[100] = {};
        if (GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
              b.Byte(0, m_bDeboExplosionar);
              b.Byte(1, m_bMeHaPuestoUnAleman);
              b.Byte(2, m_bOrdenExplotar);
              b.F32(4, m_Params.fRadioIni);
              b.F32(8, m_Params.fAltura);
              b.F32(12, m_Params.fVelExpansion);
              Trozos(b, 16, m_Params.szTrozos);
              b.U32(88, m_Params.uDuracion);
              b.U32(92, m_Params.uNumBrazos);
              b.U32(96, m_Params.uNumTrozos);
            }) != 0)
          return 1;
        // The order is already in byte 2 of the block and follows once more as a single byte. Both
        // belong to the layout, and on loading this later one is what remains.
        return GrabaCargaCampo(p, g, &m_bOrdenExplotar, 1);
      });
  if (r == 0 && !bGraba && m_pBicho) {
    // As for the bomb, the final radius travels only in m_Info. The published kind comes from
    // m_Clase, which the load doesn't alter.
    m_Params.fRadioFin = m_Info.fRadio;
    PublicaInfoEspecial(m_pBicho, m_Clase.iTipo, &m_Info);
  }
  return r;
}
