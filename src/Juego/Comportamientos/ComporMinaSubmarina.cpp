/*
 * Runs an underwater mine as a state machine: tied, rising, following a route on the surface,
 * exploded. Messages only set flags or record who is disarming it; Run reads them on the next
 * tick, tests for a blast first in each live state, and otherwise gives the motor its next order.
 * Liga enters the mine in the world's list of explosives and m_bActiva remembers that, so
 * whichever of Explota, Desactiva or Desliga comes first takes it out once. A dummy stands for the
 * mine in the scenario above the water, and has to be withdrawn along with it.
 */
#include "Juego/Comportamientos/ComporMinaSubmarina.h"

#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/EscalaRuta.h"
#include "Juego/Comportamientos/MensajesObjetos_local.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/Comportamientos/UtilesExplosivos.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/Escenario.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Miscelanea.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Indexed by m_uEstado in DebugInfo, so the order has to follow the state values.
constexpr const char* kNombresEstadoMina[] = {"ST_ATADA", "ST_EMERGE", "ST_SIGUERUTA", "ST_EXPLOTADA"};
constexpr float kSinSuperficie = 1e7f;  // the scenario's answer when it has no water surface

// Taking the buffer as a reference to an array of 64 makes the compiler reject any other size. The
// last byte is forced to zero so that a text filling the buffer still ends.
void TextoMina(const CMsb* pMsb, const char* szClave, char (&sz)[64]) {
  sz[0] = '\0';
  pMsb->GetStringDef(szClave, sz, sizeof sz, "");
  sz[sizeof sz - 1] = '\0';
}

}  // namespace

// Falls back to the unit's own height when the scenario has no water surface, so a caller
// comparing the two sees a mine that is already where it should be. Without a sector the ground
// height is passed as 0 together with a false flag. A null unit or no world gives 0.
float AlturaSuperficieAgua(const CBicho* pBicho) {
  if (!pBicho || !g_pMundo) return 0.0f;
  const CSector* s = pBicho->m_Pos.pSector;
  const auto* e = dynamic_cast<const CEscenario*>(g_pMundo->GetEscenario(pBicho->m_iEscenario));
  const TVector3& v = pBicho->m_Pos.vPos;
  const float z = e ? e->GetZSuperficie(s ? s->GetAltura(v.x, v.y) : 0.0f, s != nullptr) : kSinSuperficie;
  return z < kSinSuperficie ? z : v.z;
}

// Resets fields only and does not touch the world: taking the mine off the list of explosives is
// left to Desactiva, Desliga and Explota. Both Init and loading start from here, and the direction
// of 1 is one of the two values that loading accepts.
void ComporMinaSubmarina::Limpia() {
  m_uDuracion = m_uNumBrazos = m_uNumTrozos = 0;
  m_fRadioIni = m_fRadioFin = m_fAltura = m_fVelExpansion = 0.0f;
  m_szTrozos[0] = m_strNombreRutaDesatada[0] = '\0';
  m_bInicioEmergida = 0;
  m_Info = TInfoExplosivo{};
  m_uEstado = ST_ATADA;
  m_bDebeEmerger = m_bImpactada = m_bTocada = m_bActiva = m_bDummyActivo = 0;
  m_pBichoArtificiero = nullptr;
  m_pRuta = nullptr;
  m_iEscalaRuta = 0;
  m_iSentidoRuta = 1;
}

void ComporMinaSubmarina::Desactiva() {
  // Out of the world's armed explosives before it goes: the squad's actions walk that list.
  if (m_bActiva && g_pMundo && m_pBicho) g_pMundo->SacaExplosivo(m_pBicho);
  m_bActiva = 0;
  if (m_bActivo) CComportamiento::Desactiva();
}

int32_t ComporMinaSubmarina::Init(const CMsb* pMsb) {
  Limpia();
  const int32_t r = CComportamiento::Init(pMsb);
  if (r == 0 && pMsb) {
    m_uDuracion = uint32_t(pMsb->GetIntDef("DURACION", 0));
    m_uNumBrazos = uint32_t(pMsb->GetIntDef("NUM_BRAZOS", 0));
    m_uNumTrozos = uint32_t(pMsb->GetIntDef("NUM_TROZOS", 0));
    m_fRadioIni = pMsb->GetFloatDef("RADIOINI", 0.0f);
    m_fRadioFin = pMsb->GetFloatDef("RADIOFIN", 0.0f);
    m_fAltura = pMsb->GetFloatDef("ALTURA", 0.0f);
    m_fVelExpansion = pMsb->GetFloatDef("VELEXPANSION", 0.0f);
    m_bInicioEmergida = pMsb->GetBoolDef("EMERGIDO", false) ? 1 : 0;
    TextoMina(pMsb, "TROZOS", m_szTrozos);
    TextoMina(pMsb, "RUTA_DESATADA", m_strNombreRutaDesatada);
  }
  m_bActivo = 1;
  return r;
}

int32_t ComporMinaSubmarina::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_MINA_SUBMARINA, &m_Info);
  m_pBicho->m_uFlagsCursor |= FL_CUR_DISPARABLE;
  m_pBicho->m_uFlagsUsable |= FU_MINA_SUBMARINA;
  // The flags and the radius go into the record only when the world took the mine in. A mine that
  // is already listed skips this, so it is not entered twice.
  if (!m_bActiva && g_pMundo && g_pMundo->MeteExplosivo(m_pBicho) == 0) {
    m_bActiva = 1;
    m_Info.uFlags = (m_Info.uFlags | EXPLOSIVO_ACTIVABLE | EXPLOSIVO_ACTIVADO) & ~EXPLOSIVO_EXPLOTADO;
    if (m_uEstado != ST_ATADA)
      m_Info.uFlags |= MINA_SUBMARINA_DESATADA;
    else
      m_Info.uFlags &= ~MINA_SUBMARINA_DESATADA;
    m_Info.fRadio = m_fRadioFin;
  }
  m_pBicho->SetVisible(true);
  if (m_bInicioEmergida) {
    m_pBicho->m_Pos.vPos.z = AlturaSuperficieAgua(m_pBicho);
    // The height was written directly rather than through the motor, so the unit is marked as
    // moved by hand.
    m_pBicho->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  }
  // A negative index means there is no scenario above the water to come out in. ColocaDummy needs
  // that index to find the surface map, so the mine is reported and the link answers 1.
  if (!g_pMundo || g_pMundo->GetEscenarioSalidaBuceo(m_pBicho->m_iEscenario) < 0) {
    GLOG("ERR: La mina %s no esta colocada en un interior sumergido.\n", m_pBicho->m_szToken);
    return 1;
  }
  return 0;
}

void ComporMinaSubmarina::QuitaDummy() {
  // The flag makes repeated calls harmless: Explota and Desliga both come here, and the second
  // finds nothing left to do.
  if (!m_bDummyActivo || !m_pBicho) return;
  if (CDummy* d = m_pBicho->m_pDummy) {
    if (g_pMundo) g_pMundo->SacaDummy(d);
    d->Oculta();
    if (d->Anim_AnulaCache() != 0) GLOG("WAR: %s: Ha fallado Anim_AnulaCache() al quitar el dummy\n", m_pBicho->m_szToken);
  }
  m_bDummyActivo = 0;
}

void ComporMinaSubmarina::Desliga() {
  if (m_pBicho) {
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
    m_pBicho->m_uFlagsCursor &= ~FL_CUR_DISPARABLE;
    if (m_bActiva && g_pMundo) g_pMundo->SacaExplosivo(m_pBicho);
  }
  m_bActiva = 0;
  QuitaDummy();
  CComportamiento::Desliga();
}

void ComporMinaSubmarina::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_pBicho) return;
  switch (iMensaje) {
    case MSG_ERES_IMPACTADO:
      // An impact alone does not set the mine off; ImpactoConChusmaCerca also has to agree to it.
      if (const TImpacto* p = objetos::ImpactoDe(iParam); p && ImpactoConChusmaCerca(m_pBicho, *p)) m_bImpactada = 1;
      return;
    case MSG_COLISION_DINAMICA: {
      const IBicho* pOtro = objetos::OtroDeColision(iParam);
      if (!pOtro) return;
      // The unit disarming it and units of the ALEMAN side do not count as a touch; any other
      // collision does.
      m_bTocada = pOtro == m_pBichoArtificiero || pOtro->m_eBando == ALEMAN ? 0 : 1;
      return;
    }
    case MSG_DESACTIVA_EXPLOSIVO:
      // Disarming does not remove the mine. It asks for it to be let loose, and Run starts the
      // rise on its next tick in the tied state.
      m_bDebeEmerger = 1;
      return;
    case MSG_NO_ME_EXPLOTES_QUE_VOY_A_DESARMARTE:
      // The first unit to announce itself keeps the place, and only that same unit can give it up
      // below. A second one can neither displace it nor end its claim.
      if (!m_pBichoArtificiero) m_pBichoArtificiero = reinterpret_cast<CBicho*>(iParam);
      return;
    case MSG_PUEDES_EXPLOTARME_QUE_NO_VOY_A_DESARMARTE:
      if (m_pBichoArtificiero == reinterpret_cast<CBicho*>(iParam)) m_pBichoArtificiero = nullptr;
      return;
    default:
      return;
  }
}

bool ComporMinaSubmarina::MotorOcupado() const {
  return m_pBicho && m_pBicho->m_pMotor && m_pBicho->m_pMotor->GetEstadoOrden() == Motor::EJECUTANDO;
}

void ComporMinaSubmarina::Ordena(const TVector3& v) {
  if (m_pBicho && m_pBicho->m_pMotor) m_pBicho->m_pMotor->Goto(v, VELOCIDAD);
}

void ComporMinaSubmarina::ParaMotor() {
  if (m_pBicho && m_pBicho->m_pMotor) m_pBicho->m_pMotor->Para();
}

void ComporMinaSubmarina::SigueRuta() {
  // One order at a time: no new step is taken until the motor has finished the last one, and
  // without a route the mine stays where it is.
  if (MotorOcupado() || !m_pRuta) return;
  // The step is fetched before AvanzaEscala is called, so the point comes from the step the mine
  // is on and not from the one after it.
  const CEscalaRuta* pEscala = m_pRuta->GetEscala(m_iEscalaRuta, m_iSentidoRuta);
  const int32_t iAvance = m_pRuta->AvanzaEscala(m_iEscalaRuta, m_iSentidoRuta);
  // Answers 2 and 3 both end the route, while 0 goes on. Any other answer falls through to the
  // error below.
  const bool bFin = iAvance == 2 || iAvance == 3;
  if ((iAvance == 0 || bFin) && pEscala && pEscala->Verbo() == VE_IR_A_PUNTO) {
    // The cast relies on the verb just checked: only a go-to-point step carries a position.
    TVector3 v = static_cast<const CAccionEscalaIrAPunto*>(pEscala->m_pAccion.get())->m_vPos;
    const float zSuperficie = AlturaSuperficieAgua(m_pBicho);
    if (m_pBicho->m_Pos.vPos.z != zSuperficie) v.z = zSuperficie;
    Ordena(v);
    // The route's last point is still reached: the drift ends there.
    if (bFin) m_pRuta = nullptr;
    return;
  }
  // A route that ends on a step of another kind is a normal end and stays silent. Any other way of
  // getting here is logged, and in both cases the motor stops and the route is dropped.
  if (!bFin) GLOG("ERR: Trayectoria con eventos raros de la mina submarina %s.\n", m_pBicho->m_szToken);
  ParaMotor();
  m_pRuta = nullptr;
}

void ComporMinaSubmarina::OcultaDummy() {
  if (m_pBicho && m_pBicho->m_pDummy) m_pBicho->m_pDummy->Oculta();
}

// Puts the dummy at the mine's x and y in the surface scenario, at the height of the sector found
// there. Without a dummy, or with no sector at that spot, it is hidden instead. Run calls this
// only after checking m_pBicho.
void ComporMinaSubmarina::ColocaDummy() {
  CDummy* d = m_pBicho->m_pDummy;
  const int32_t iSuperficie = g_pMundo ? g_pMundo->GetEscenarioSalidaBuceo(m_pBicho->m_iEscenario) : -1;
  CMapaSectores* pMapa = iSuperficie >= 0 ? g_pMundo->GetMapaSectores(iSuperficie) : nullptr;
  const TVector3& v = m_pBicho->m_Pos.vPos;
  CSector* s = pMapa ? pMapa->GetSector2D(v.x, v.y) : nullptr;
  if (!d || !s) {
    OcultaDummy();
    return;
  }
  // Entering the world and asking for the cache happen once; later ticks only move the dummy.
  // QuitaDummy undoes both and clears the flag, so the pair has to be kept in step.
  if (!m_bDummyActivo) {
    g_pMundo->MeteDummyActivo(d);
    d->Muestra();
    if (d->Anim_SetCacheEstatico() != 0)
      GLOG("WAR: %s: Ha fallado AnimSetCacheEstatico() al poner el dummy\n", m_pBicho->m_szToken);
    m_bDummyActivo = 1;
  }
  d->ColocaCilindro({{v.x, v.y, s->GetAltura(v.x, v.y)}, s}, m_pBicho->m_aAngulo);
  d->Muestra();
}

void ComporMinaSubmarina::Run() {
  if (!m_pBicho) return;
  switch (m_uEstado) {
    case ST_ATADA:
      if (Disparada()) {
        Explota();
      } else if (m_bDebeEmerger) {
        const float z = AlturaSuperficieAgua(m_pBicho);
        const TVector3& v = m_pBicho->m_Pos.vPos;
        // No order is given when the mine is already at the surface height. The motor is then
        // idle, and the next tick in ST_EMERGE goes straight on to look for the route.
        if (v.z != z) Ordena({v.x, v.y, z});
        m_uEstado = ST_EMERGE;
      }
      break;
    case ST_EMERGE:
      if (Disparada()) {
        ParaMotor();
        Explota();
      } else if (!MotorOcupado()) {
        m_pRuta = g_pMundo && g_pMundo->m_pIntendencia ? g_pMundo->m_pIntendencia->BuscaRuta(m_strNombreRutaDesatada)
                                                        : nullptr;
        if (m_pRuta) {
          m_iEscalaRuta = 0;
          m_iSentidoRuta = 1;
          m_Info.uFlags |= MINA_SUBMARINA_DESATADA;
        } else {
          GLOG("ERR: No se ha asignado un recorrido a la mina submarina %s.\n", m_pBicho->m_szToken);
        }
        // The state moves on even without a route, so the error is logged once and the mine rests
        // where it came up, still able to explode.
        m_uEstado = ST_SIGUERUTA;
      }
      break;
    case ST_SIGUERUTA:
      if (Disparada()) {
        ParaMotor();
        m_pRuta = nullptr;
        Explota();
      } else {
        SigueRuta();
      }
      break;
    default:
      break;
  }
  // A mine that started at the surface shows its dummy in every state but the exploded one; any
  // other shows it only while it rises.
  if ((m_uEstado == ST_EMERGE || m_bInicioEmergida) && m_uEstado != ST_EXPLOTADA)
    ColocaDummy();
  else
    OcultaDummy();
}

// Sets off the blast at the mine and, when the dummy is out, a second one at the dummy in the
// surface scenario. Its callers stop the motor first where the mine may be moving.
void ComporMinaSubmarina::Explota() {
  CDummy* d = m_pBicho->m_pDummy;
  explosivos::TVoladura escombros;
  escombros.uBrazos = m_uNumBrazos;
  escombros.szTrozos = m_szTrozos;
  escombros.uTrozos = m_uNumTrozos;
  const bool bDummy = m_bDummyActivo && d;
  // Position and scenario are copied before anything is withdrawn. The empty position and the -1
  // are placeholders that are not used, since every use is behind bDummy.
  const TDescriptorPos posDummy = bDummy ? d->m_Pos : TDescriptorPos{};
  const int32_t iEscenarioDummy = bDummy ? d->GetIndiceEscenario() : -1;
  if (bDummy) explosivos::Escombros(iEscenarioDummy, posDummy.vPos, escombros, 100);
  m_pBicho->SetVisible(false);
  const uint32_t uExag = SECodigo("EXAG"), uExpl = SECodigo("EXPL");
  TocaSonido(uExag, m_pBicho->m_Pos.vPos, m_pBicho->m_iEscenario, m_pBicho->m_szToken, explosivos::VOLUMEN);
  if (bDummy) TocaSonido(uExag, posDummy.vPos, iEscenarioDummy, m_pBicho->m_szToken, explosivos::VOLUMEN);
  if (g_pMundo) {
    g_pMundo->CreaExplosion(m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, explosivos::EXPLOSION_MINA_SUBMARINA, nullptr);
    EmiteSonidoLogico(uExpl, m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, m_pBicho);
    if (m_pBicho->m_uFlagsListas) g_pMundo->SacaBichoDeListas(m_pBicho, uint8_t(m_pBicho->m_uFlagsListas));
    // Clearing m_bActiva right after this keeps a later Desactiva or Desliga from taking the mine
    // out of the list a second time.
    if (m_bActiva) g_pMundo->SacaExplosivo(m_pBicho);
    m_bActiva = 0;
    if (bDummy) {
      g_pMundo->CreaExplosion(posDummy.vPos, posDummy.pSector, explosivos::EXPLOSION_MINA_SUBMARINA, nullptr);
      EmiteSonidoLogico(uExpl, posDummy.vPos, posDummy.pSector, nullptr);
    }
  }
  QuitaDummy();
  // In this state Run matches no live case, so the blast cannot repeat; it only keeps the dummy
  // hidden.
  m_uEstado = ST_EXPLOTADA;
}

void ComporMinaSubmarina::DebugInfo(DebugTraceList* pTraza) {
  using explosivos::SiNo;
  char sz[1400];
  std::snprintf(sz, sizeof sz,
                "\nm_uDuracion = %d\nm_uNumBrazos = %d\nm_uNumTrozos = %d\nm_fRadioIni = %f\nm_fRadioFin = "
                "%f\nm_fAltura = %f\nm_fVelExpansion = %f\nm_szTrozos = %s\nm_strNombreRutaDesatada = "
                "%s\nm_bInicioEmergida = %s\nm_Info.GetRadio() = %f\nm_Info.GetExplosionada() = %s\nm_Info.GetActivable() "
                "= %s\nm_Info.GetActivada() = %s\nm_bActiva = %s\nm_bDummyActivo = %s\npszBichoArtificiero = "
                "%s\nm_uEstado = %s\npszRuta = %s",
                int32_t(m_uDuracion), int32_t(m_uNumBrazos), int32_t(m_uNumTrozos), double(m_fRadioIni),
                double(m_fRadioFin), double(m_fAltura), double(m_fVelExpansion), m_szTrozos, m_strNombreRutaDesatada,
                SiNo(m_bInicioEmergida), double(m_Info.fRadio), SiNo(m_Info.GetExplosionada()),
                SiNo(m_Info.GetActivable()), SiNo(m_Info.GetActivada()), SiNo(m_bActiva), SiNo(m_bDummyActivo),
                m_pBichoArtificiero ? m_pBichoArtificiero->m_szToken : "null",
                m_uEstado <= ST_EXPLOTADA ? kNombresEstadoMina[m_uEstado] : "?", m_pRuta ? m_pRuta->szNombre : "null");
  explosivos::Entrada(pTraza, "ComporMina: ", sz);
}

int32_t ComporMinaSubmarina::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporMinaSubmarina", {INFO_ESPECIAL_MINA_SUBMARINA, &m_Info},
      [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { Limpia(); },
      [&](bool g) {
        // The configuration is packed without padding: seven 4-byte values make 28, two texts of
        // 64 bring it to 156, and one byte for the emerged start makes 157. A new field changes
        // these offsets and with them the saved layout.
        uint8_t img[157] = {};
        if (GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
              b.U32(0, m_uDuracion);
              b.U32(4, m_uNumBrazos);
              b.U32(8, m_uNumTrozos);
              b.F32(12, m_fRadioIni);
              b.F32(16, m_fRadioFin);
              b.F32(20, m_fAltura);
              b.F32(24, m_fVelExpansion);
              b.Bytes(28, m_szTrozos, sizeof m_szTrozos);
              b.Bytes(92, m_strNombreRutaDesatada, sizeof m_strNombreRutaDesatada);
              b.Byte(156, m_bInicioEmergida);
            }) != 0)
          return 1;
        // Texts read from a save may fill all 64 bytes, so their ends are set again before anybody
        // prints them or looks up a route by name.
        m_szTrozos[sizeof m_szTrozos - 1] = m_strNombreRutaDesatada[sizeof m_strNombreRutaDesatada - 1] = '\0';
        // Only the plain values go into the block. The associated unit and the route are pointers,
        // so they follow through helpers of their own that store a reference.
        uint8_t info[8] = {};
        if (GrabaCargaBloque(g, info, p, [&](CBloqueCrudo& b) {
              b.U32(0, m_Info.uFlags);
              b.F32(4, m_Info.fRadio);
            }) != 0 ||
            GrabaCargaBicho(g, &m_Info.pAsociado, p) != 0 || GrabaCargaRutaRef(g, &m_pRuta, p) != 0)
          return 1;
        uint8_t pos[8] = {};
        if (GrabaCargaBloque(g, pos, p, [&](CBloqueCrudo& b) {
              b.I32(0, m_iEscalaRuta);
              b.I32(4, m_iSentidoRuta);
            }) != 0)
          return 1;
        // The five flags are written one byte each in this order, which is part of the saved
        // layout.
        uint8_t* bytes[] = {&m_bDebeEmerger, &m_bImpactada, &m_bTocada, &m_bActiva, &m_bDummyActivo};
        for (uint8_t* pb : bytes)
          if (GrabaCargaCampo(p, g, pb, 1) != 0) return 1;
        if (GrabaCargaCampo(p, g, &m_uEstado, 4) != 0 || GrabaCargaBicho(g, &m_pBichoArtificiero, p) != 0) return 1;
        // A state past the last one would match no case in Run, and a direction has to be 1 or -1
        // to walk the route, so other values make the operation fail.
        if (m_uEstado > ST_EXPLOTADA || (m_iSentidoRuta != 1 && m_iSentidoRuta != -1)) {
          GLOG("ERR: ComporMinaSubmarina: estado %u o sentido %d no validos\n", m_uEstado, m_iSentidoRuta);
          return 1;
        }
        return 0;
      });
}
