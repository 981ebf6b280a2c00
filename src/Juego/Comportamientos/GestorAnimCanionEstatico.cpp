/*
 * Takes a fixed gun from the order to fire through to the impact, as a small state machine that
 * Run advances one step a tick. Dispara picks the sequences, time marks and impact point; the next
 * ticks wait for the mark, then fly one shell or step a burst, and the state falls back to idle.
 * Shell and burst share the state and the mark fields, and m_iTipo decides which of the two paths
 * reads them. Each Run that finds a bound unit ends by seating the passengers again, so they
 * follow the gun even when it is idle. Init has to come before the binding, because it resets
 * everything.
 */
#include "Juego/Comportamientos/GestorAnimCanionEstatico.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/EfectosEscena.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Armas/EfectosExplosion.h"
#include "Juego/Comportamientos/GestorEstadosVehiculo.h"
#include "Juego/Comportamientos/GestorGiros.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// ColocaArtillero enters the gunner in these lists and QuitaArtillero takes him out with the same
// mask; with two different masks he would stay behind in a list.
constexpr uint16_t kListasArtilleroCanion = FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC;

// The muzzle flashes of a type: model-space offsets and the flashes' elevation in degrees.
struct TFogonazosCanion {
  // How many entries of a are valid; the rest are zero and Fogonazos stops before them.
  int32_t n;
  TVector3 a[3];
  double fElevacion;
};
const TFogonazosCanion kFogonazosCanion = {1, {{130.08609f, 0.0f, 37.924923f}}, 0.0};
// The three flashes share their forward and height offsets and differ only sideways, in y.
const TFogonazosCanion kFogonazosAntiaereo = {
    3, {{71.42066f, -4.152364f, 93.84343f}, {71.42066f, 8.581553f, 93.84343f}, {71.42066f, -17.716753f, 93.84343f}}, 34.46};

// Works in double and includes the height: offsets of 3, 4 and 12 give 13.
double DistanciaCanion(const TVector3& a, const TVector3& b) {
  const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// Drops the bound unit and the traverse controller along with the settings, so both must be handed
// over again afterwards.
void CGestorAnimCanionEstatico::Reset() { *this = CGestorAnimCanionEstatico(); }

int32_t CGestorAnimCanionEstatico::Init(const CMsb* p) {
  Reset();
  m_bInicializado = 1;
  // Asked for ahead of the null check, so a gun without settings also has its impact sound
  // preloaded.
  PrecargaSonido(CodigoFli("EXB2"));
  if (!p) return 0;
  m_nBrazos = p->GetIntDef("NUM_BRAZOS_EXPLOSION_BALA_TNK", 0);
  m_fRadioIni = p->GetFloatDef("EXPL_RADIOINI", 0);
  m_fRadioFin = p->GetFloatDef("EXPL_RADIOFIN", 0);
  m_fAltura = p->GetFloatDef("EXPL_ALTURA", 0);
  m_fVelExp = p->GetFloatDef("EXPL_VELEXP", 0);
  m_iDuracion = p->GetIntDef("EXPL_DURACION", 0);
  m_fVelBala = p->GetFloatDef("EXPL_VEL_BALA", 0);
  m_bHacerExplosion = p->GetBoolDef("HACER_EXPLOSION", false) ? 1 : 0;
  m_Rafaga.Lee(p);
  return 0;
}

// The result is 0 whether or not it bound, so ask EstaLigado. A refused call leaves an earlier
// binding as it was.
int32_t CGestorAnimCanionEstatico::Liga(CBicho* b) {
  if (!b || !b->m_pAnimador || !b->m_pAnimador->GetCtrlAnim()) return 0;
  m_pBicho = b;
  b->Anim_SetPuntoReferencia({b->m_Pos.vPos.x, b->m_Pos.vPos.y, b->m_Pos.vPos.z + 30.0f}, 1);
  m_vPivote = {0, 0, 0};
  return 0;
}

// The gunner is whoever holds the driver's place. Null when the unit, the cabin or the driver is
// missing, and the firing code treats those three cases alike.
CBicho* CGestorAnimCanionEstatico::Artillero() const {
  const CHabitaculo* h = m_pBicho ? m_pBicho->m_pHabitaculo : nullptr;
  const TPasajeroHabitaculo* p = h ? h->GetConductor() : nullptr;
  return p ? p->pBicho : nullptr;
}

// Asks the traverse controller directly, since m_bGirando is only as fresh as the last Run. A gun
// without a controller counts as not turning.
bool CGestorAnimCanionEstatico::EstaQuieto() const {
  return m_eEstado == ST_SIN_HACER_NADA && (!m_pGiro || m_pGiro->m_eEstado == GestorGiros::ST_PARADO);
}

// Tests for at or past the mark, so a frame that is jumped over does not lose it. The frame is
// truncated: for mark 12, frame 11.9 is too early and 12.7 passes.
bool CGestorAnimCanionEstatico::MarcaAlcanzada(const CBicho* b, int32_t iMarca) const {
  return b && b->m_pAnimador && int32_t(b->m_pAnimador->GetFrame()) >= iMarca;
}

// ---- Firing ----

void CGestorAnimCanionEstatico::Dispara(const TVector3& vPunto, CSector* /*pSector*/, int32_t iTipo) {
  // Does not look at the current state: an order given during a shot replaces its sequences,
  // counters and marks.
  if (!m_pBicho) return;
  CBicho& g = *m_pBicho;
  m_iTipo = iTipo;
  const bool bCanion = iTipo == PESADO || iTipo == LIGERO || iTipo == ANTIAEREO;
  // Sequence -1 stands for none; a type outside the four gets it for both the gun and the gunner.
  m_iSecCanion = iTipo == METRALLETA ? SEC_METRALLAZO : bCanion ? SEC_CANONAZO : -1;
  m_iSecArtillero = bCanion ? SEC_CANONERO_DISPARANDO_CANION : -1;
  g.Anim_PonSecuencia(m_iSecCanion, -1.0f, 1.0f);
  m_iTicksCanion = g.Anim_GetNumFrames(m_iSecCanion);
  m_bSinMarca = 0;
  if (CBicho* a = Artillero()) {
    m_iTicksArtillero = a->Anim_GetNumFrames(m_iSecArtillero);
    a->Anim_PonSecuencia(m_iSecArtillero, -1.0f, 1.0f);
    if (iTipo == METRALLETA) {
      // The burst's marks belong to the gun's sequence and the shell's mark to the gunner's, so
      // InicioRafaga must watch the gun's frame and PreDisparo the gunner's.
      m_iMarca1 = g.Anim_GetMarcaTiempo(m_iSecCanion, "INICIO_RAFAGA");
      m_iMarca2 = g.Anim_GetMarcaTiempo(m_iSecCanion, "FIN_RAFAGA");
    } else {
      m_iMarca1 = a->Anim_GetMarcaTiempo(m_iSecArtillero, "MOV_CANION");
    }
    // A missing opening mark turns off the waiting through m_bSinMarca. A missing FIN_RAFAGA does
    // not set that flag; TickRafaga deals with it by itself.
    if (m_iMarca1 < 0) m_iMarca1 = 1, m_bSinMarca = 1;
  } else {
    // With nobody at the gun there is no sequence to wait for: the next Run fires, and the shot
    // ends as soon as the shell lands or the burst completes.
    m_iTicksArtillero = m_iTicksCanion = m_iMarca1 = m_iMarca2 = 1;
    m_bSinMarca = 1;
  }
  m_eEstado = ST_PREDISPARO;
  const double dx = double(vPunto.x) - g.m_Pos.vPos.x, dy = double(vPunto.y) - g.m_Pos.vPos.y;
  const double h = std::sqrt(dx * dx + dy * dy);
  TVector3 v = vPunto;
  // Moves the point half a unit back towards the gun in the plane. From a gun at (0, 0), a target
  // at (30, 40) is 50 away and becomes (29.7, 39.6). The test on h avoids dividing by zero when
  // the target is right at the gun.
  if (h > 0) v.x -= float(0.5 * dx / h), v.y -= float(0.5 * dy / h);
  CSector* s = g.m_Pos.pSector;
  // A gun without a sector or a map also ends up with null here, and the shot is cancelled below.
  CSector* d = s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(vPunto, v.x, v.y, vPunto.z, s) : nullptr;
  if (!d) {
    GLOG("ERR: No he podido disparar a la posici\xf3n %.4f/%.4f/%.4f, porque el punto real de disparo %.4f/%.4f/%.4f "
         "no se encuentra en ning\xfan sector\n",
         double(vPunto.x), double(vPunto.y), double(vPunto.z), double(v.x), double(v.y), double(v.z));
    // Only the state is taken back: the sequences already set go on, and the impact point and
    // sector of the previous shot remain.
    m_eEstado = ST_SIN_HACER_NADA;
    return;
  }
  // The height comes from the sector found at the shifted point, not from the order.
  v.z = d->GetAltura(v.x, v.y);
  m_vPuntoImpacto = v;
  m_pSectorImpacto = d;
}

void CGestorAnimCanionEstatico::Run() {
  if (!m_bInicializado || !m_pBicho) return;
  m_bGirando = m_pGiro && m_pGiro->m_eEstado == GestorGiros::ST_GIRANDO ? 1 : 0;
  m_aUltimoRumbo = m_pBicho->m_aAngulo;
  const bool bMetralleta = m_iTipo == METRALLETA;
  // One branch a tick: the Run that leaves ST_PREDISPARO does not yet move the shell or step the
  // burst.
  if (m_eEstado == ST_PREDISPARO) {
    if (bMetralleta)
      InicioRafaga();
    else
      PreDisparo();
  } else if (m_eEstado == ST_DISPARANDO) {
    if (bMetralleta)
      TickRafaga();
    else
      TickBala();
  }
  ColocaPasajeros();
}

void CGestorAnimCanionEstatico::PreDisparo() {
  CBicho* a = Artillero();
  // Catches a sequence about to run out, or a gunner who left during the wait; otherwise the state
  // would wait for a mark that can no longer come.
  if ((m_iTicksArtillero < 2 || !a) && !m_bSinMarca) {
    // The gunner's sequence ends before its mark: the shell lands at once, without a flash.
    m_eEstado = ST_DISPARANDO;
    // With zero flight ticks and the impact pending, the first TickBala makes it land.
    m_iContador = m_iTicksVuelo = 0;
    m_bImpactoHecho = 0;
    return;
  }
  // One countdown spans this state and ST_DISPARANDO, so it measures the gunner's whole sequence.
  --m_iTicksArtillero;
  if (!m_bSinMarca && !MarcaAlcanzada(a, m_iMarca1)) return;
  m_eEstado = ST_DISPARANDO;
  m_iContador = 0;
  Fogonazos();
  m_bImpactoHecho = 0;
  // Measured from the gun's position, not the muzzle. The speed is distance per tick and the
  // result is rounded to the nearest: at speed 30, a distance of 100 takes 3 ticks and 110 takes
  // 4.
  const double fDist = DistanciaCanion(m_pBicho->m_Pos.vPos, m_vPuntoImpacto);
  // Without a shell speed the shell lands at once.
  m_iTicksVuelo = m_fVelBala > 0.0f ? det::to_int32(std::floor(fDist / m_fVelBala + 0.5)) : 0;
}

void CGestorAnimCanionEstatico::Fogonazos() {
  CBicho& g = *m_pBicho;
  // Without a world or a scene there is no flash, but the shot goes on.
  GEFondo3D* pEscena = g_pMundo ? g_pMundo->GetFondo(g.m_iEscenario) : nullptr;
  if (!pEscena) return;
  const TFogonazosCanion& f = m_iTipo == ANTIAEREO ? kFogonazosAntiaereo : kFogonazosCanion;
  float c, s;
  det::cos_sin_float(g.m_aAngulo, c, s);
  const int32_t aElev = int32_t(det::angle_from_degrees(f.fElevacion));
  // A flash that fails ends the loop; the ones after it are not tried.
  for (int32_t i = 0; i < f.n; ++i) {
    const TVector3& o = f.a[i];
    // Turns the offset by the gun's heading. At 90 degrees, 130 forward (x) becomes 130 along y;
    // the height is only added.
    const TVector3 v{g.m_Pos.vPos.x + o.x * c - o.y * s, g.m_Pos.vPos.y + o.x * s + o.y * c, g.m_Pos.vPos.z + o.z};
    auto p = std::make_unique<GEEfectoRayos>();
    // The flashes the world took are its own; only the one that failed is destroyed here.
    if (p->Crea(pEscena, v, int32_t(g.m_aAngulo), aElev) != 0 || g_pMundo->MeteParticula(p.get()) != 0) return;
    p.release();
  }
}

void CGestorAnimCanionEstatico::Impacto() {
  CBicho& g = *m_pBicho;
  // HACER_EXPLOSION governs these effects alone; the world's explosion and both sounds happen
  // without it.
  if (m_bHacerExplosion) CreaEfectosExplosion(m_vPuntoImpacto, m_pSectorImpacto, 4);
  if (g_pMundo) g_pMundo->CreaExplosion(m_vPuntoImpacto, m_pSectorImpacto, 5, &g);
  EmiteSonidoLogico(CodigoFli("PING"), m_vPuntoImpacto, m_pSectorImpacto, &g);
  TocaSonido(CodigoFli("EXB2"), m_vPuntoImpacto, g.m_iEscenario, nullptr, 0.75f);
}

void CGestorAnimCanionEstatico::TickBala() {
  --m_iTicksArtillero;
  // n counts the earlier calls: with 3 flight ticks, calls 0, 1 and 2 only fly and the fourth
  // lands the shell.
  const int32_t n = m_iContador++;
  if (n >= m_iTicksVuelo && !m_bImpactoHecho) {
    // Set for the antiaircraft gun too, which has no impact; without it that shot would not reach
    // the end test below.
    m_bImpactoHecho = 1;
    if (m_iTipo != ANTIAEREO) Impacto();
  }
  // The firing ends with the gunner's sequence (or at once without marks), never before the shell
  // has landed.
  if (m_bImpactoHecho && (m_bSinMarca || m_iTicksArtillero <= 0)) m_eEstado = ST_SIN_HACER_NADA;
}

void CGestorAnimCanionEstatico::InicioRafaga() {
  CBicho& g = *m_pBicho;
  if (m_iSecCanion >= 0 && !m_bSinMarca && !MarcaAlcanzada(&g, m_iMarca1)) return;
  m_iContador = 0;
  // A burst that refuses to start returns the gun to idle instead of leaving it waiting.
  m_eEstado = m_Rafaga.Inicia(g.m_Pos.vPos, m_vPuntoImpacto) ? ST_DISPARANDO : ST_SIN_HACER_NADA;
}

void CGestorAnimCanionEstatico::TickRafaga() {
  CBicho& g = *m_pBicho;
  if (!m_bSinMarca) {
    // This countdown starts with the burst, not with the order: a 40-frame sequence holds the
    // state for at least 40 ticks from here.
    --m_iTicksCanion;
    // A negative mark means no closing mark. Without that test any frame from 0 up would count as
    // past it and cut the burst at its first tick.
    const bool bFin = m_iSecCanion >= 0 && m_iMarca2 >= 0 && MarcaAlcanzada(&g, m_iMarca2);
    if (!m_Rafaga.Completa() && !bFin)
      m_Rafaga.Paso(g, g.m_Pos.vPos, m_vPuntoImpacto.z);
    else if (m_iTicksCanion <= 0)
      m_eEstado = ST_SIN_HACER_NADA;
    return;
  }
  if (m_Rafaga.Completa())
    m_eEstado = ST_SIN_HACER_NADA;
  else
    m_Rafaga.Paso(g, g.m_Pos.vPos, m_vPuntoImpacto.z);
}

// ---- The gunner ----

void CGestorAnimCanionEstatico::PosicionAsiento(const TPlazaHabitaculo& a, TVector3& v, uint32_t& ang,
                                                CSector*& s) const {
  // The flag bExteriorOcupado picks the outer or the inner offset, with the same seat angle for
  // both. Only the outer place looks up a sector; an inside passenger gets null.
  const CBicho& g = *m_pBicho;
  s = nullptr;
  if (a.bExteriorOcupado) {
    PosMundoDesdeOffsetLocal(a.vXYZFuera, a.aAnguloDentro, g.m_Pos.vPos, nullptr, g.m_aAngulo, &v, &ang);
    CSector* p = g.m_Pos.pSector;
    s = p && p->m_pMapa ? p->m_pMapa->BuscaSectorDesde(g.m_Pos.vPos, v.x, v.y, v.z, p) : nullptr;
  } else {
    PosMundoDesdeOffsetLocal(a.vXYZDentro, a.aAnguloDentro, g.m_Pos.vPos, nullptr, g.m_aAngulo, &v, &ang);
  }
}

void CGestorAnimCanionEstatico::ColocaArtillero(TPasajeroHabitaculo* e) {
  if (!m_pBicho || !e || !e->pBicho || !e->pAsiento) return;
  CBicho& u = *e->pBicho;
  u.SetVisible(true);
  u.Anim_EnganchaA(m_pBicho);
  // Must come before PosicionAsiento, which would otherwise give the inner place and no sector.
  e->pAsiento->bExteriorOcupado = 1;
  CSector* s = nullptr;
  PosicionAsiento(*e->pAsiento, u.m_Pos.vPos, u.m_aAngulo, s);
  u.m_Pos.pSector = s;
  u.m_uFlagsBicho |= FL_BICHO_MOVIDO;
  if (g_pMundo) g_pMundo->MeteBichoEnListas(&u, kListasArtilleroCanion);
  u.ActivaVista(true);
  u.ActivaOido(true);
}

// Undoes ColocaArtillero. Without a seat he is still detached, hidden and taken off the lists, but
// stays where he stands.
void CGestorAnimCanionEstatico::QuitaArtillero(CBicho* u, int32_t iAsiento, bool bMantieneSentidos) {
  if (!u) return;
  const CHabitaculo* h = m_pBicho ? m_pBicho->m_pHabitaculo : nullptr;
  TPlazaHabitaculo* a = h ? h->GetAsiento(iAsiento) : nullptr;
  u->Anim_Desengancha();
  // If he remains aboard, the next ColocaPasajeros uses the inner offset because of this.
  if (a) a->bExteriorOcupado = 0;
  u->SetVisible(a && a->bPintable);
  if (!bMantieneSentidos) u->ActivaVista(false), u->ActivaOido(false);
  if (u->m_pMotor) u->m_pMotor->Para();
  if (g_pMundo) g_pMundo->SacaBichoDeListas(u, kListasArtilleroCanion);
  if (a && m_pBicho)
    PosMundoDesdeOffsetLocal(a->vXYZDentro, a->aAnguloDentro, m_pBicho->m_Pos.vPos, nullptr, m_pBicho->m_aAngulo,
                             &u->m_Pos.vPos, &u->m_aAngulo);
}

void CGestorAnimCanionEstatico::ColocaPasajeros() {
  // Does not check m_pBicho; Run has done so before calling.
  const CHabitaculo* h = m_pBicho->m_pHabitaculo;
  if (!h) return;
  const CLista<TPasajeroHabitaculo*>& l = h->GetPasajeros();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    const TPasajeroHabitaculo& p = *n->m_Elemento;
    if (!p.pBicho || p.uEstado || !p.pAsiento) continue;
    CBicho& u = *p.pBicho;
    TVector3 v;
    uint32_t ang = 0;
    CSector* s = nullptr;
    PosicionAsiento(*p.pAsiento, v, ang, s);
    u.m_Pos.vPos = v;
    u.m_Pos.pSector = s;
    // A passenger whose motor holds the initiative keeps his own heading; his position is imposed
    // all the same.
    if (!u.m_pMotor || !u.m_pMotor->TengoIniciativaMovimiento()) u.m_aAngulo = ang;
    u.m_uFlagsBicho |= FL_BICHO_MOVIDO;
  }
}

// ---- Panel and saved game ----

void CGestorAnimCanionEstatico::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  static const char* const kEstados[] = {"ST_SIN_HACER_NADA", "ST_PREDISPARO", "ST_DISPARANDO"};
  char sz[64];
  std::snprintf(sz, sizeof sz, "Estado: %s", m_eEstado >= 0 && m_eEstado <= 2 ? kEstados[m_eEstado] : "DESCONOCIDO");
  pTraza->AddEntry("GESTOR ANIM CANION ESTATICO: ", "GENERAL", sz);
}

// The same lambdas write and read, so the offsets are the saved format: moving one breaks existing
// saved games.
bool CGestorAnimCanionEstatico::Bloques(bool g, CStreamGrabacarga* s) {
  // Zeroed so that the gaps between fields, such as bytes 5 to 7, carry nothing left over from the
  // stack.
  uint8_t a[TAM_BLOQUE_1] = {}, b2[TAM_BLOQUE_2] = {};
  auto V = [](CBloqueCrudo& b, size_t o, TVector3& v) { b.F32(o, v.x), b.F32(o + 4, v.y), b.F32(o + 8, v.z); };
  if (GrabaCargaBloque(g, a, s, [&](CBloqueCrudo& b) {
        b.I32(0, m_eEstado), b.Byte(4, m_bGirando), b.I32(8, m_iContador), b.I32(12, m_iTicksArtillero),
            b.I32(16, m_iTicksCanion), b.I32(20, m_iMarca1), b.I32(24, m_iMarca2), b.Byte(28, m_bSinMarca);
        // The settings travel in the record, so a loaded gun does not need its node again.
        b.I32(32, m_nBrazos), b.F32(36, m_fRadioIni), b.F32(40, m_fRadioFin), b.F32(44, m_fAltura),
            b.F32(48, m_fVelExp), b.I32(52, m_iDuracion), b.F32(56, m_fVelBala), b.I32(60, m_iTicksVuelo);
        b.Byte(64, m_bImpactoHecho), b.Byte(65, m_bHacerExplosion);
        V(b, 68, m_vPuntoImpacto), b.U32(80, m_aUltimoRumbo);
      }) != 0)
    return false;
  if (GrabaCargaSector(g, &m_pSectorImpacto, s) != 0) return false;
  if (GrabaCargaBloque(g, b2, s, [&](CBloqueCrudo& b) {
        V(b, 0, m_vPivote), b.I32(12, m_iSecArtillero), b.I32(16, m_iSecCanion), b.I32(20, m_iTipo);
        // The burst has the 40 bytes from 24 to the block's end at 64.
        m_Rafaga.Campos(b, 24);
      }) != 0)
    return false;
  if (g) return true;
  // Accepts -1 because a shot may have no sequence.
  auto Sec = [](int32_t i) { return i >= -1 && i < NUM_SECUENCIAS_GLOBALES; };
  // States, types and sequences out of their ranges refuse the record.
  return m_eEstado >= ST_SIN_HACER_NADA && m_eEstado <= ST_DISPARANDO && m_iTipo >= 0 && m_iTipo <= ANTIAEREO &&
         Sec(m_iSecArtillero) && Sec(m_iSecCanion);
}

int32_t CGestorAnimCanionEstatico::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  // The traverse controller is not in the record, so after a load it must be set again.
  if (!bGraba) Reset();
  CCampoGrabacarga c(bGraba, s);
  c.Byte(m_bInicializado);
  if (!c.Bien()) return m_bInicializado = 0, 1;
  // An uninitialised manager is just that one byte, with no tags or blocks after it.
  if (!m_bInicializado) return 0;
  c.Etiqueta("GEST", false);
  // A failure clears m_bInicializado when saving as well as loading, and from then on Run does
  // nothing.
  if (!c.Bien() || GrabaCargaBicho(bGraba, &m_pBicho, s) != 0 || !Bloques(bGraba, s)) return m_bInicializado = 0, 1;
  c.Etiqueta("GEST", false);
  if (!c.Bien()) return m_bInicializado = 0, 1;
  return 0;
}
