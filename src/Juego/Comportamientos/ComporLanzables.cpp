/*
 * Drives thrown and used-up objects through messages and ticks. Liga publishes an object's record
 * and pick-up flags on its unit, RecibeMensaje turns a throw into a countdown or, for the molotov,
 * into a burning state, and Run counts down and then bursts, lands or removes the unit. Flight
 * length comes from TicksDeVuelo with a factor per class; nothing here moves a unit along a path,
 * the countdown only decides when the effect happens. Saving and loading share one field routine
 * per class, so the order of its calls is the layout of the saved data.
 */
#include "Juego/Comportamientos/ComporLanzables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/Unidades/Lanzamiento.h"
#include "Juego/Unidades/Ventana.h"
#include "Utils/GrabaCarga.h"

namespace {

// Taking out and putting back use this one mask, so a landed unit returns to exactly the lists it
// left.
constexpr uint8_t kListasVuelo = FL_LISTA_SELE | FL_LISTA_VISI;

// Keeps the throw record: who threw and where to.
void TomaLanzamiento(TVueloLanzado& v, intptr_t iParam) {
  const auto* l = reinterpret_cast<const TLanzamiento*>(iParam);
  v.pLanzador = l->pLanzador;
  v.destino = {{l->x, l->y, l->z}, l->pSector};
}

// Off the selectable and visible lists while in the air, back in on landing.
void SacaDeListas(CBicho* b) {
  if (g_pMundo && b) g_pMundo->SacaBichoDeListas(b, kListasVuelo);
}
void MeteEnListas(CBicho* b) {
  if (g_pMundo && b) g_pMundo->MeteBichoEnListas(b, kListasVuelo);
}

void Panel(DebugTraceList* pTraza, const char* szTitulo, const char* szTexto) {
  if (pTraza) pTraza->AddEntry(szTitulo, "GENERAL", szTexto);
}

// The save helpers answer 0 for success, so chains of Bien(...) joined with && stop at the first
// field that fails and leave the rest of the stream untouched.
bool Bien(int32_t r) { return r == 0; }

// The window unit on the far side of the window a unit looks through.
CBicho* UnidadLejanaDeVentana(const CBicho* pVentana) {
  if (!pVentana || pVentana->m_eTipoInfoEspecial != INFO_ESPECIAL_VENTANA || !pVentana->m_pInfoEspecial) return nullptr;
  return static_cast<const TInfoVentana*>(pVentana->m_pInfoEspecial)->m_pHermana;
}

// The thrower, the target and (when bTicks) the flight ticks of a saved body.
bool GrabaCargaVuelo(bool bGraba, TVueloLanzado& v, CStreamGrabacarga* p, bool bTicks) {
  return Bien(GrabaCargaBicho(bGraba, &v.pLanzador, p)) && Bien(GrabaCargaPosicion(bGraba, &v.destino, p)) &&
         (!bTicks || Bien(GrabaCargaCampo(p, bGraba, &v.iTicks, 4)));
}

}  // namespace

// With the grenade's factor of about 1/30, a target 310 units away gives 10.33, truncated to 10
// ticks; one 20 units away gives 0. Callers have to cope with that 0.
int32_t TicksDeVuelo(const TLanzamiento& l, float fFactor) {
  if (!l.pLanzador) return 0;
  const TVector3& o = l.pLanzador->m_Pos.vPos;
  const float dx = l.x - o.x, dy = l.y - o.y, dz = l.z - o.z;
  const float d = std::sqrt(dx * dx + dy * dy + dz * dz) * fFactor;
  // Clamped before the conversion: a far target must not overflow the tick count.
  return d >= 2147483520.0f ? 2147483520 : int32_t(d);
}

// ---- The hand grenade ----

int32_t ComporGranada::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  // The record handed over is the address of m_pTrampa, not the trap itself, so its readers have
  // one more pointer to follow.
  PublicaCogible(m_pBicho, INFO_ESPECIAL_GRANADA, &m_pTrampa, FC_ARMA);
  return 0;
}

void ComporGranada::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  switch (iMensaje) {
    case MSG_TE_LANZO:
      if (!iParam) return;
      TomaLanzamiento(m_Vuelo, iParam);
      // The ticks are set after the record is taken, and a result of 0 is valid: the grenade then
      // bursts on its next Run.
      m_Vuelo.iTicks = TicksDeVuelo(*reinterpret_cast<const TLanzamiento*>(iParam), FACTOR_VUELO);
      SacaDeListas(m_pBicho);
      return;
    case MSG_TE_PONGO_EN_TRAMPA:
      // A grenade belongs to one trap at a time: the trap it was in is told that the bomb is gone
      // before the new one takes its place.
      if (m_pTrampa) m_pTrampa->RecibeMensaje(MSG_TE_QUITO_BOMBA, reinterpret_cast<intptr_t>(m_pBicho));
      m_pTrampa = reinterpret_cast<CBicho*>(iParam);
      return;
    case MSG_TE_QUITO_DE_TRAMPA:
      m_pTrampa = nullptr;
      return;
    case MSG_EXPLOTA_BOMBA_EXPLOTA:
      // Laid in a trap, it bursts where it lies, with no thrower.
      if (!m_pBicho) return;
      DisparaAnonimoGranadaPos(m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, 0, 0);
      // Unlike Revienta, this path only hides the unit and takes it off the lists; it does not
      // call SacaBicho.
      SacaDeListas(m_pBicho);
      m_pBicho->SetVisible(false);
      return;
    default:
      return;
  }
}

void ComporGranada::DebugInfo(DebugTraceList* pTraza) {
  char sz[64];
  std::snprintf(sz, sizeof sz, "\nTrampa Asociada = %s", m_pTrampa ? m_pTrampa->m_szToken : "Sin Trampa");
  Panel(pTraza, "CComporGranada: ", sz);
}

// A count of 2 goes 2, 1, 0 over two ticks and bursts on the third, leaving -1. The thrower
// doubles as the sign that a throw is under way, so a grenade that was never thrown does nothing.
void ComporGranada::Run() {
  if (!m_Vuelo.pLanzador || m_Vuelo.iTicks < 0) return;
  // It bursts on the tick that finds the flight over.
  if (m_Vuelo.iTicks-- == 0) Revienta();
}

// Needs a thrower, which Run has checked. The thrower's scenario is compared with that of the
// target sector, because a grenade that lands in another scenario needs the call that is told
// where it goes off.
void ComporGranada::Revienta() {
  CBicho* pLanzador = m_Vuelo.pLanzador;
  const int32_t iEscenario = IndiceEscenarioDeSector(m_Vuelo.destino.pSector);
  if (pLanzador->m_iEscenario == iEscenario)
    DisparaGranadaPos(pLanzador, m_Vuelo.destino.vPos, 0, 0);
  else
    DisparaGranadaPosDeOtroEscenarioADistancia(pLanzador, m_Vuelo.destino.vPos, iEscenario, 0, 0);
  // Cleared before the unit leaves the world, so a further Run finds no thrower and cannot burst
  // it twice.
  m_Vuelo = TVueloLanzado{};
  if (g_pMundo && m_pBicho) g_pMundo->SacaBicho(m_pBicho);
}

int32_t ComporGranada::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporGranada", {}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { m_Vuelo = TVueloLanzado{}, m_pTrampa = nullptr; },
      [&](bool g) {
        // A tick count below -1 can come from neither a flight nor a finished one, so such data
        // makes the load fail.
        const bool b = GrabaCargaVuelo(g, m_Vuelo, p, true) && Bien(GrabaCargaBicho(g, &m_pTrampa, p)) &&
                       m_Vuelo.iTicks >= -1;
        // Published only on loading, and only once m_pTrampa has been read. It passes no pick-up
        // flag, where Liga passes FC_ARMA.
        if (b && !g) PublicaCogible(m_pBicho, INFO_ESPECIAL_GRANADA, &m_pTrampa, 0);
        return b ? 0 : 1;
      });
}

// ---- The molotov ----

int32_t ComporMolotov::Init(const CMsb* pMsb) {
  const int32_t r = CComportamiento::Init(pMsb);
  // The base Init result is returned, but the delay is set whatever it was, so Run has a defined
  // count in either case.
  m_iRetardo = pMsb ? pMsb->GetIntDef("RETARDO", RETARDO_DEFECTO) : RETARDO_DEFECTO;
  return r;
}

int32_t ComporMolotov::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  // One that is already lit is published without FC_ARMA, in line with the throw, which clears
  // that flag.
  PublicaCogible(m_pBicho, INFO_ESPECIAL_MOLOTOV, nullptr, m_bEncendido ? 0 : FC_ARMA);
  return 0;
}

void ComporMolotov::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  switch (iMensaje) {
    case MSG_TE_LANZO: {
      if (!iParam || !m_pBicho) return;
      TomaLanzamiento(m_Vuelo, iParam);
      // The reference stays good for the whole case because m_Vuelo belongs to this object, not to
      // the message.
      const TDescriptorPos& d = m_Vuelo.destino;
      // The thrower lets go of it right at the target.
      if (m_Vuelo.pLanzador)
        m_Vuelo.pLanzador->SacaDeContenedorEnPos(m_pBicho, d.vPos, d.pSector, IndiceEscenarioDeSector(d.pSector));
      m_pBicho->m_uFlagsCogible &= ~FC_ARMA;
      // From here on Run burns the delay down and collisions do harm; before it both are ignored.
      m_bEncendido = 1;
      return;
    }
    case MSG_COLISION_DINAMICA: {
      // The collision record begins with the colliding unit.
      IBicho* pOtro = iParam ? *reinterpret_cast<IBicho* const*>(iParam) : nullptr;
      // Its own unit is left out, so the fire does not strike itself.
      if (!m_bEncendido || !pOtro || pOtro == m_pBicho) return;
      TImpacto impacto;
      impacto.InitDeTabla(TIPO_IMPACTO);
      const TVector3& v = m_pBicho->m_Pos.vPos;
      // The impact and its message live on this stack frame: the receiver may use them only while
      // RecibeMensaje runs and must copy whatever it wants to keep.
      TMensajeImpacto m{m_pBicho, nullptr, &impacto, v.x, v.y, v.z, m_pBicho->m_Pos.pSector, 0};
      pOtro->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
      return;
    }
    default:
      return;
  }
}

void ComporMolotov::Run() {
  if (!m_bEncendido) return;
  // With a delay of 90, ninety ticks pass here taking the count to 0, and the next one puts the
  // fire out.
  if (m_iRetardo-- > 0) return;
  // Burnt out.
  m_bEncendido = 0;
  m_Vuelo = TVueloLanzado{};
  m_iRetardo = 0;
  if (g_pMundo && m_pBicho) g_pMundo->SacaBicho(m_pBicho);
}

int32_t ComporMolotov::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporMolotov", {INFO_ESPECIAL_MOLOTOV, nullptr}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { m_Vuelo = TVueloLanzado{}, m_bEncendido = 0; },
      [&](bool g) {
        // The target comes last here, after the lit byte and the delay, so GrabaCargaVuelo, which
        // stores it right after the thrower, does not fit this layout.
        const bool b = Bien(GrabaCargaBicho(g, &m_Vuelo.pLanzador, p)) &&
                       Bien(GrabaCargaCampo(p, g, &m_bEncendido, 1)) && Bien(GrabaCargaCampo(p, g, &m_iRetardo, 4)) &&
                       Bien(GrabaCargaPosicion(g, &m_Vuelo.destino, p)) && m_bEncendido <= 1;
        return b ? 0 : 1;
      });
}

// ---- The cigarettes ----

int32_t ComporTabaco::Init(const CMsb* pMsb) {
  const int32_t r = CComportamiento::Init(pMsb);
  m_Info = TInfoTabaco{};
  // Without NUMCIGARROS the pack starts at 0, which Run takes as smoked down: it leaves the world
  // on its first tick.
  m_Info.iCigarros = pMsb ? pMsb->GetIntDef("NUMCIGARROS", 0) : 0;
  return r;
}

int32_t ComporTabaco::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL_TABACO, &m_Info, FC_TABACO);
  m_pBicho->m_uFlagsVisibilidad[0] |= VIS_TABACO;
  return 0;
}

void ComporTabaco::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  switch (iMensaje) {
    case MSG_TE_LANZO: {
      if (!iParam) return;
      SacaDeListas(m_pBicho);
      // Thrown into another scenario through a window, the flight starts at the window's far side.
      TLanzamiento l = *reinterpret_cast<const TLanzamiento*>(iParam);
      if (l.pLanzador && m_pBicho && l.pLanzador->m_iEscenario != m_pBicho->m_iEscenario) {
        CBicho* pLejano = UnidadLejanaDeVentana(l.pLanzador->m_pVentanaMirada);
        if (pLejano) l.pLanzador = pLejano;
      }
      // They land as the flight goes from 1 to 0: a throw shorter than one tick still takes one,
      // or they would stay out of sight for good.
      m_Info.iTiempoVuelo = std::max(1, TicksDeVuelo(l, FACTOR_VUELO));
      return;
    }
    case MSG_VOY_A_RECOGERTE:
      // Somebody comes for them: no other soldier is drawn to them meanwhile.
      m_Info.pRecogedor = reinterpret_cast<CBicho*>(iParam);
      if (m_pBicho) m_pBicho->m_uFlagsVisibilidad[0] &= ~VIS_TABACO;
      return;
    case MSG_DEJO_DE_IR_A_RECOGERTE:
      m_Info.pRecogedor = nullptr;
      // The fetcher gave up, so the pack becomes a lure again; this undoes both changes made by
      // MSG_VOY_A_RECOGERTE.
      if (m_pBicho) m_pBicho->m_uFlagsVisibilidad[0] |= VIS_TABACO;
      return;
    default:
      return;
  }
}

void ComporTabaco::Run() {
  // The test is for exactly 0, so a negative count does not remove the pack.
  if (m_Info.iCigarros == 0 && m_pBicho) {
    // Smoked down: out of its holder's container and out of the world.
    if (auto* pPortador = static_cast<CBicho*>(m_pBicho->m_pContenidoEn)) pPortador->SacaDeContenedor(m_pBicho);
    m_pBicho->SetVisible(false);
    if (g_pMundo) g_pMundo->SacaBicho(m_pBicho);
  }
  if (m_Info.iTiempoVuelo <= 0) return;
  // Landed when the flight runs out.
  if (--m_Info.iTiempoVuelo > 0 || !m_pBicho) return;
  m_pBicho->SetVisible(true);
  MeteEnListas(m_pBicho);
}

void ComporTabaco::DebugInfo(DebugTraceList* pTraza) {
  char sz[64];
  std::snprintf(sz, sizeof sz, "Numero de cigarros: %d\n", m_Info.iCigarros);
  Panel(pTraza, "ComporTabaco: ", sz);
}

int32_t ComporTabaco::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporTabaco", {INFO_ESPECIAL_TABACO, &m_Info}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { m_Info = TInfoTabaco{}; },
      [&](bool g) {
        const bool b = Bien(GrabaCargaCampo(p, g, &m_Info.iCigarros, 4)) &&
                       Bien(GrabaCargaBicho(g, &m_Info.pRecogedor, p)) &&
                       Bien(GrabaCargaCampo(p, g, &m_Info.iTiempoVuelo, 4)) && m_Info.iTiempoVuelo >= 0;
        return b ? 0 : 1;
      });
}

// ---- Dog food ----

void ComporComidaPerro::CreaOlor() {
  // At most one scent exists at a time: a second request while m_pOlor is set does nothing, so no
  // sound is left without a pointer to delete it by.
  if (m_pOlor || !m_pBicho) return;
  m_pOlor = CreaSonidoLogicoContinuo(SECodigo("PCHU"), m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, m_pBicho);
}

void ComporComidaPerro::QuitaOlor() {
  if (m_pOlor) BorraSonidoLogico(m_pOlor);
  m_pOlor = nullptr;
}

// Covers food placed directly in the world. A portion that starts inside a container gets its
// scent later, from MSG_SALIDA_DE_CONTENEDOR.
void ComporComidaPerro::PostInit() {
  if (m_pBicho && !m_pBicho->m_pContenidoEn) CreaOlor();
}

int32_t ComporComidaPerro::Init(const CMsb* pMsb) {
  Desactiva();
  // The scent of an earlier life is deleted before the fields are set anew, while the pointer to
  // it is still held.
  QuitaOlor();
  m_Info = TInfoComidaPerro{};
  CComportamiento::Init(pMsb);
  if (pMsb) {
    m_Info.iBocados = pMsb->GetIntDef("NUMBOCADOS", -1);
    m_Info.iTicksPodrirse = pMsb->GetIntDef("TIEMPOPUDRIRSE", -1);
  }
  return 0;
}

int32_t ComporComidaPerro::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL_COMIDA_PERRO, &m_Info, FC_GENERICO);
  m_pBicho->m_uFlagsVisibilidad[0] |= VIS_COMIDA_PERRO;
  return 0;
}

void ComporComidaPerro::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_pBicho) return;
  switch (iMensaje) {
    case MSG_TE_LANZO:
      if (!iParam) return;
      m_Info.iTicksVuelo = TicksDeVuelo(*reinterpret_cast<const TLanzamiento*>(iParam), FACTOR_VUELO);
      SacaDeListas(m_pBicho);
      m_pBicho->SetVisible(false);
      return;
    case MSG_SALIDA_DE_CONTENEDOR:
      CreaOlor();
      return;
    case MSG_ENTRADA_EN_CONTENEDOR:
      QuitaOlor();
      return;
    case MSG_TE_METO_UN_BOCADO:
      // The last bite leaves nothing to see.
      if (m_Info.iBocados-- == 1) {
        m_pBicho->SetVisible(false);
        SacaDeListas(m_pBicho);
      }
      return;
    default:
      return;
  }
}

void ComporComidaPerro::Run() {
  // -1 means no flight. A count of 2 lands on the third tick and ends at -1, which stops the
  // landing from repeating.
  if (m_Info.iTicksVuelo != -1 && m_Info.iTicksVuelo-- == 0 && m_pBicho) {
    MeteEnListas(m_pBicho);
    m_pBicho->SetVisible(true);
  }
  if (m_Info.iTicksPodrirse != -1) --m_Info.iTicksPodrirse;
  // The scent goes on the tick the countdown reaches 0; the next tick takes it to -1, where it
  // stays. With no bites left this runs every tick, harmlessly, since QuitaOlor clears its
  // pointer.
  if (m_Info.iTicksPodrirse == 0 || m_Info.iBocados == 0) QuitaOlor();
}

void ComporComidaPerro::DebugInfo(DebugTraceList* pTraza) {
  char sz[96];
  std::snprintf(sz, sizeof sz, "Numero de Bocados: %d\nTicks antes de podrido: %d\n", m_Info.iBocados,
                m_Info.iTicksPodrirse);
  Panel(pTraza, "ComporComidaPerro: ", sz);
}

int32_t ComporComidaPerro::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporComidaPerro", {INFO_ESPECIAL_COMIDA_PERRO, &m_Info},
      [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        m_Info = TInfoComidaPerro{};
        m_pOlor = nullptr;  // the loaded world's manager owns the events now
      },
      [&](bool g) {
        const bool b = Bien(GrabaCargaCampo(p, g, &m_Info.iBocados, 4)) &&
                       Bien(GrabaCargaCampo(p, g, &m_Info.iTicksPodrirse, 4)) &&
                       Bien(GrabaCargaEventoSonidoRef(g, &m_pOlor, p)) &&
                       Bien(GrabaCargaCampo(p, g, &m_Info.iTicksVuelo, 4)) && m_Info.iTicksVuelo >= -1;
        return b ? 0 : 1;
      });
}

// ---- Fish food ----

int32_t ComporComidaPeces::Init(const CMsb* pMsb) {
  Desactiva();
  const int32_t r = CComportamiento::Init(pMsb);
  m_iUsos = pMsb ? pMsb->GetIntDef("NUM_USOS", USOS_ILIMITADOS) : USOS_ILIMITADOS;
  // Turning 0 and negatives into the marker keeps a configured 0 apart from a 0 reached by use,
  // which means used up.
  if (m_iUsos < 1) m_iUsos = USOS_ILIMITADOS;
  return r;
}

int32_t ComporComidaPeces::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaCogible(m_pBicho, INFO_ESPECIAL_COMIDA_PECES, &m_iUsos, FC_GENERICO);
  return 0;
}

void ComporComidaPeces::RecibeMensaje(int32_t iMensaje, intptr_t) {
  // The test for more than 0 stops the count at 0 and also protects the unlimited marker, which is
  // negative.
  if (iMensaje == MSG_USO_COMIDA_PECES && m_iUsos > 0) --m_iUsos;
}

int32_t ComporComidaPeces::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporComidaPeces", {INFO_ESPECIAL_COMIDA_PECES, &m_iUsos},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { m_iUsos = 0; },
      [&](bool g) { return Bien(GrabaCargaCampo(p, g, &m_iUsos, 4)) ? 0 : 1; });
}
