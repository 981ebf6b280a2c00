/*
 * Turns a shooter's order to fire into noises, direct hits, bullets, bursts or delayed impacts. A
 * shot first fills the shooter record, then the target record, and the noise and damage steps read
 * both, so that order matters. Single shots finish within the call, while bursts and flights leave
 * state that Run advances one step per call. Saving writes the shared records first and each
 * class's own fields after them, and loading checks them in the same order.
 */
#include "Juego/Armas/Shoot.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>

#include "Base/DebugTraceList.h"
#include "Base/MatematicaDet.h"
#include "EngineGrafico/EfectosEscena.h"
#include "EngineGrafico/RecursosFX.h"
#include "Juego/Armas/ShootSupport.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Bala.h"
#include "Juego/Mundo/DetectorColisiones.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Ventana.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"
#include "Utils/ServiciosGrabacarga.h"

namespace {

constexpr int32_t FILA_METRALLETA = 6;
// Handed over with each CShootBala hit or bullet, but it replaces the table row's amount only when
// Cantidad() holds, which takes a pistol carried by an ALEMAN unit.
constexpr int32_t CANTIDAD_PISTOLA_ALEMANA = 51;

// The information type is tested before the cast because m_pInfoEspecial is only a TInfoVentana
// for that type. Null means there is no window to shoot through, and LlenaTirador then falls back
// to the unit's own position.
const TInfoVentana* VentanaMirada(const CBicho* p) {
  const CBicho* v = p ? p->m_pVentanaMirada : nullptr;
  if (!v || v->m_eTipoInfoEspecial != INFO_ESPECIAL_VENTANA || !v->m_pInfoEspecial) return nullptr;
  return static_cast<const TInfoVentana*>(v->m_pInfoEspecial);
}

int32_t EscenarioDeShoot(const CSector* s) { return s ? s->GetIndiceEscenario() : -1; }

CSector* SectorEn(int32_t iEscenario, const TVector3& v) {
  const CMapaSectores* m = g_pMundo ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
  return m ? m->GetSector(v.x, v.y, v.z) : nullptr;
}

float Distancia(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A unit of neither side gets 0, which EfectosDisparo takes as no audible shot.
uint32_t SonidoPorBando(const CBicho* p, uint32_t uAliado, uint32_t uAleman) {
  if (!p) return 0;
  return p->m_eBando == ALIADO ? uAliado : p->m_eBando == ALEMAN ? uAleman : 0;
}

void Entrada(DebugTraceList* pTraza, const char* szTitulo) {
  if (pTraza) pTraza->AddEntry(szTitulo, "GENERAL", "");
}

// Unit and dummy references are saved by token; a dummy by its owner's.
bool RefBicho(bool bGraba, CBicho*& p, CStreamGrabacarga* pStream) { return GrabaCargaBicho(bGraba ? 1 : 0, &p, pStream) == 0; }

// Saving writes the owner in place of the dummy, and loading takes the dummy back from that owner.
// No owner loads as no dummy and is valid, but an owner that has no dummy makes the load fail.
bool RefDummy(bool bGraba, CDummy*& d, CStreamGrabacarga* pStream) {
  CBicho* pDueno = bGraba && d ? d->GetDueno() : nullptr;
  if (!RefBicho(bGraba, pDueno, pStream)) return false;
  if (!bGraba) d = pDueno ? pDueno->m_pDummy : nullptr;
  return bGraba || !pDueno || d != nullptr;
}

// Works on a copy, so position and sector change together, and only after the transfer has
// succeeded.
bool Posicion(bool bGraba, TVector3& v, CSector*& s, CStreamGrabacarga* pStream) {
  TDescriptorPos p{v, s};
  if (GrabaCargaPosicion(bGraba ? 1 : 0, &p, pStream) != 0) return false;
  v = p.vPos;
  s = p.pSector;
  return true;
}

}  // namespace

// ---- CShoot ----

int32_t CShoot::Init(CBicho* pBicho) {
  m_bActivo = 1;
  m_pBicho = pBicho;
  return 0;
}

void CShoot::Libera() {
  if (!m_bActivo) return;
  m_bActivo = 0;
  m_pBicho = nullptr;
}

int32_t CShoot::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // The call is virtual, so derived classes empty their own records here too, before the first
  // byte is read. A load that stops early then finds no pointers from the previous state.
  if (!bGraba) LimpiaParaCargar();
  c.Byte(m_bActivo);
  if (!c.Bien() || m_bActivo > 1) return 1;
  // An inactive object consists of the flag byte alone; callers must also stop here, or they would
  // read fields that were not written.
  if (!m_bActivo) return 0;
  return RefBicho(bGraba, m_pBicho, pStream) ? 0 : 1;
}

// ---- CShootRegistros ----

void CShootRegistros::Resetea() {
  m_Tirador = TTiradorDisparo{};
  m_Objetivo = TObjetivoDisparo{};
  m_Sonidos = TSonidosDisparo{};
}

int32_t CShootRegistros::Init(CBicho* pBicho) {
  // Being virtual, this also removes a running sprite, or ends a grenade's flight and drops its
  // references, before the object is bound to another unit.
  Libera();
  Resetea();
  CShoot::Init(pBicho);
  // Must come after CShoot::Init, since the choice of sound reads the side of m_pBicho.
  FijaSonidos();
  return 0;
}

void CShootRegistros::Libera() {
  CShoot::Libera();
  Resetea();
}

void CShootRegistros::LimpiaParaCargar() {
  CShoot::LimpiaParaCargar();
  Resetea();
}

void CShootRegistros::LimpiaTrasFallo() {
  CShoot::LimpiaTrasFallo();
  Resetea();
}

// Shooter, target, sounds and own fields go through in a fixed order, and each stage runs only if
// the one before succeeded. Moving a field changes the save layout for both directions. Any
// failure empties the records and leaves the object inactive.
int32_t CShootRegistros::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (CShoot::grabacarga(bGraba, pStream) != 0) {
    LimpiaTrasFallo();
    m_bActivo = 0;
    return 1;
  }
  if (!m_bActivo) return 0;
  CCampoGrabacarga c(bGraba, pStream);
  TTiradorDisparo& t = m_Tirador;
  TObjetivoDisparo& o = m_Objetivo;
  bool bBien = RefBicho(bGraba, t.pBicho, pStream);
  if (bBien) {
    c.Byte(t.bPorVentana);
    bBien = c.Bien() && Posicion(bGraba, t.vPos, t.pSector, pStream);
  }
  if (bBien) {
    c.I32(t.iEscenario);
    c.I32(o.iTipo);
    bBien = c.Bien() && RefBicho(bGraba, o.pBicho, pStream) && RefDummy(bGraba, o.pDummy, pStream) &&
            Posicion(bGraba, o.vPos, o.pSector, pStream);
  }
  if (bBien) {
    c.Byte(o.bLlevado);
    c.I32(o.iEscenario);
    if (TieneSonidos()) {
      c.U32(m_Sonidos.uDisparo);
      c.U32(m_Sonidos.uLogico);
      c.U32(m_Sonidos.uFogueo);
      c.U32(m_Sonidos.uImpacto);
    }
    // The flags and the target type are range-checked before GrabaCargaPropio runs, so a class
    // reads its own fields only after the shared part has proved valid.
    bBien = c.Bien() && t.bPorVentana <= 1 && o.bLlevado <= 1 && o.iTipo >= TObjetivoDisparo::OBJ_NINGUNO &&
            o.iTipo <= TObjetivoDisparo::OBJ_POS_SECTOR && GrabaCargaPropio(bGraba, pStream);
  }
  if (bBien) return 0;
  LimpiaTrasFallo();
  m_bActivo = 0;
  return 1;
}

// Through a window: from the far side's shooting position; else (or at no window) the unit's own.
bool CShootRegistros::LlenaTirador(bool bPorVentana) {
  if (!m_pBicho) return false;
  TTiradorDisparo& t = m_Tirador;
  t = TTiradorDisparo{};
  t.pBicho = m_pBicho;
  // Asking for a window is not enough: if the unit is looking through none, bPorVentana stays 0,
  // and the later steps treat the shot as one from the unit's own place.
  const TInfoVentana* v = bPorVentana ? VentanaMirada(m_pBicho) : nullptr;
  if (v) {
    t.bPorVentana = 1;
    t.vPos = v->m_vDestino;
    t.pSector = v->m_pSectorDestino;
    t.iEscenario = v->m_iEscenarioDestino;
  } else {
    t.vPos = m_pBicho->m_Pos.vPos;
    t.pSector = m_pBicho->m_Pos.pSector;
    t.iEscenario = m_pBicho->m_iEscenario;
  }
  return true;
}

// The unit must not be null; callers check it first. The record is a snapshot, so position and
// scenario stay as they were at the shot even if the unit moves afterwards.
void CShootRegistros::ObjetivoBicho(CBicho* p) {
  TObjetivoDisparo& o = m_Objetivo;
  o = TObjetivoDisparo{};
  o.iTipo = TObjetivoDisparo::OBJ_BICHO;
  o.pBicho = p;
  o.pDummy = p->m_pDummy;
  o.vPos = p->m_Pos.vPos;
  // A carried unit keeps its own position in the record but takes the sector of its carrier.
  const IBicho* pPortador = p->m_pContenidoEn;
  o.bLlevado = pPortador ? 1 : 0;
  o.pSector = pPortador ? pPortador->m_Pos.pSector : p->m_Pos.pSector;
  o.iEscenario = p->m_iEscenario;
}

void CShootRegistros::ObjetivoDummy(CDummy* d) {
  TObjetivoDisparo& o = m_Objetivo;
  o = TObjetivoDisparo{};
  o.iTipo = TObjetivoDisparo::OBJ_DUMMY;
  o.pBicho = d->GetDueno();
  o.pDummy = d;
  o.vPos = d->m_Pos.vPos;
  o.pSector = d->m_Pos.pSector;
  o.iEscenario = d->GetIndiceEscenario();
}

void CShootRegistros::ObjetivoPos(const TVector3& v, int32_t iEscenario, int32_t iTipo) {
  TObjetivoDisparo& o = m_Objetivo;
  o = TObjetivoDisparo{};
  o.iTipo = iTipo;
  o.vPos = v;
  o.iEscenario = iEscenario;
  // The sector is looked up from the point and stays null when the world or the scenario's map is
  // missing.
  o.pSector = SectorEn(iEscenario, v);
}

void CShootRegistros::ObjetivoPosSector(const TDescriptorPos& pos) {
  TObjetivoDisparo& o = m_Objetivo;
  o = TObjetivoDisparo{};
  o.iTipo = TObjetivoDisparo::OBJ_POS_SECTOR;
  o.vPos = pos.vPos;
  o.pSector = pos.pSector;
  o.iEscenario = EscenarioDeShoot(pos.pSector);
}

void CShootRegistros::ObjetivoFogueo() {
  m_Objetivo = TObjetivoDisparo{};
  m_Objetivo.iTipo = TObjetivoDisparo::OBJ_FOGUEO;
}

// A shot through a window is heard twice, at the unit and at its dummy in the dummy's scenario. A
// sound code of 0 skips that noise. The target type decides between the blank and the live logical
// code, so the target record must be filled before this call.
void CShootRegistros::EfectosDisparo() {
  CBicho* p = m_pBicho;
  if (!p) return;
  const CDummy* d = m_Tirador.bPorVentana ? p->m_pDummy : nullptr;
  if (m_Sonidos.uDisparo) {
    SalidaDisparos().Sonido(m_Sonidos.uDisparo, p->m_Pos.vPos, p->m_iEscenario, -1, p->m_szToken);
    if (d) SalidaDisparos().Sonido(m_Sonidos.uDisparo, d->m_Pos.vPos, d->GetIndiceEscenario(), -1, nullptr);
  }
  const bool bFogueo = m_Objetivo.iTipo == TObjetivoDisparo::OBJ_POS_FOGUEO || m_Objetivo.iTipo == TObjetivoDisparo::OBJ_FOGUEO;
  const uint32_t uCodigo = bFogueo ? m_Sonidos.uFogueo : m_Sonidos.uLogico;
  if (!uCodigo) return;
  SalidaDisparos().SonidoLogico(uCodigo, p->m_Pos.vPos, p->m_Pos.pSector, p);
  if (d) SalidaDisparos().SonidoLogico(uCodigo, d->m_Pos.vPos, d->m_Pos.pSector, p);
}

void CShootRegistros::EfectosImpacto() {
  // A blank shot without a position has no place where an impact could be heard. One aimed at a
  // position does, and uses the blank code there.
  if (m_Objetivo.iTipo == TObjetivoDisparo::OBJ_FOGUEO) return;
  const uint32_t uCodigo = m_Objetivo.iTipo == TObjetivoDisparo::OBJ_POS_FOGUEO ? m_Sonidos.uFogueo : m_Sonidos.uImpacto;
  if (uCodigo) SalidaDisparos().SonidoLogico(uCodigo, m_Objetivo.vPos, m_Objetivo.pSector, m_Tirador.pBicho);
}

// Hits the recorded unit without any bullet by sending it the impact message. For a dummy, the
// message goes to its owner. Other target types, and a dummy without an owner, do nothing.
void CShootRegistros::ImpactoDirecto(int32_t iFila, bool bCantidad, int32_t iCantidad) {
  const TObjetivoDisparo& o = m_Objetivo;
  if ((o.iTipo != TObjetivoDisparo::OBJ_BICHO && o.iTipo != TObjetivoDisparo::OBJ_DUMMY) || !o.pBicho) return;
  TImpacto impacto;
  impacto.InitDeTabla(iFila);
  if (bCantidad) impacto.SetCantidad(iCantidad);
  const TVector3& v = m_Tirador.vPos;
  // The message points at locals of this method, so those pointers are valid only while
  // RecibeMensaje runs.
  TMensajeImpacto m{m_Tirador.pBicho, nullptr, &impacto, v.x, v.y, v.z, m_Tirador.pSector, 0};
  o.pBicho->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
}

void CShootRegistros::LanzaBala(bool bFogueo, int32_t iFila, const TVector3& v, CSector* pSector, bool bCantidad,
                                int32_t iCantidad) {
  CBala* pBala = CreaBala(m_Tirador.pBicho);
  if (!pBala) return;
  TVector3 p = v;
  // Until MeteBala answers 0 the bullet belongs to this method, which releases and deletes it on
  // any failure. Once the world has accepted it, it is launched and no longer deleted here.
  if (pBala->Init(m_Tirador.pBicho, &p, pSector, iFila, m_Tirador.bPorVentana != 0, false, true, bCantidad, iCantidad) !=
          0 ||
      !g_pMundo || g_pMundo->MeteBala(pBala) != 0) {
    pBala->Libera();
    delete pBala;
    return;
  }
  pBala->Lanza(bFogueo);
}

void CShootRegistros::LanzaBalaAPos(bool bFogueo, int32_t iFila, const TVector3& v, int32_t iEscenario, bool bCantidad,
                                    int32_t iCantidad) {
  LanzaBala(bFogueo, iFila, v, SectorEn(iEscenario, v), bCantidad, iCantidad);
}

// ---- Pistol, rifle, sniper rifle ----

CShootBala::~CShootBala() { QuitaSprite(); }

void CShootBala::QuitaSprite() {
  if (m_pSprite) m_pSprite->Quita();
  m_pSprite.reset();
}

int32_t CShootBala::Init(CBicho* pBicho) {
  QuitaSprite();
  CShootRegistros::Init(pBicho);
  // Seeding from the unit's token keeps the sprite choice tied to the unit and apart from other
  // random draws.
  m_Aleatorio.SeedFromString(pBicho ? pBicho->m_szToken : "");
  return 0;
}

void CShootBala::Libera() {
  QuitaSprite();
  CShootRegistros::Libera();
}

void CShootBala::Run() {
  if (!m_pSprite) return;
  m_pSprite->Actualiza();
  if (m_pSprite->HaTerminado()) QuitaSprite();
}

bool CShootBala::Cantidad() const { return CantidadAlemana() && m_pBicho && m_pBicho->m_eBando == ALEMAN; }

void CShootBala::DisparaFogueo() {
  if (!LlenaTirador(false)) return;
  ObjetivoFogueo();
  EfectosDisparo();
  EfectosImpacto();
}

// The scenario argument counts only for a window shot; otherwise the shooter's scenario is used,
// which is why the plain calls can pass -1. The noises are made before the bullet is launched.
void CShootBala::APos(const TVector3& v, int32_t e, bool bVentana) {
  if (!LlenaTirador(bVentana)) return;
  ObjetivoPos(v, bVentana ? e : m_Tirador.iEscenario, TObjetivoDisparo::OBJ_POS);
  EfectosDisparo();
  EfectosImpacto();
  LanzaBalaAPos(false, FilaImpacto(), v, m_Objetivo.iEscenario, Cantidad(), CANTIDAD_PISTOLA_ALEMANA);
}

// Launches no bullet. The blank target type makes both the shot and the impact use the blank
// logical code.
void CShootBala::APosDirecto(const TVector3& v, int32_t e, bool bVentana) {
  if (!LlenaTirador(bVentana)) return;
  ObjetivoPos(v, bVentana ? e : m_Tirador.iEscenario, TObjetivoDisparo::OBJ_POS_FOGUEO);
  EfectosDisparo();
  EfectosImpacto();
}

void CShootBala::ABicho(CBicho* p, const TDescriptorPos* pApunte, bool bVentana) {
  if (!m_pBicho || !p) return;
  // With an aim point, the hit is decided here: outside the unit's volume the shot becomes a miss
  // at that point. Without one, the unit is hit directly.
  if (pApunte && !PuntoEnVolumenBicho(p, pApunte->vPos)) return Fallo(*pApunte, bVentana);
  LlenaTirador(bVentana);
  ObjetivoBicho(p);
  EfectosDisparo();
  EfectosImpacto();
  ImpactoDirecto(FilaImpacto(), Cantidad(), CANTIDAD_PISTOLA_ALEMANA);
}

void CShootBala::ADummy(CDummy* d, bool bVentana) {
  if (!LlenaTirador(bVentana) || !d) return;
  ObjetivoDummy(d);
  EfectosDisparo();
  EfectosImpacto();
  ImpactoDirecto(FilaImpacto(), Cantidad(), CANTIDAD_PISTOLA_ALEMANA);
}

// A miss makes the same noises as a live shot but causes no damage and launches no bullet. Only
// classes that answer true to SpriteAlFallar go on to show a sprite at the point.
void CShootBala::Fallo(const TDescriptorPos& pos, bool bVentana) {
  if (!LlenaTirador(bVentana)) return;
  ObjetivoPosSector(pos);
  EfectosDisparo();
  EfectosImpacto();
  if (!SpriteAlFallar()) return;
  QuitaSprite();
  GEFondo3D* pEscena = g_pMundo ? g_pMundo->GetFondo(m_Objetivo.iEscenario) : nullptr;
  char sz[16];
  // The remainder selects the name's number: a draw of 7 gives 7 % 3 = 1 and so BalaExpl_2_1. If
  // the library lacks the name or the scenario has no scene, nothing is shown.
  std::snprintf(sz, sizeof sz, "BalaExpl_%d_1", 1 + m_Aleatorio.NextRandom() % 3);
  const int32_t i = g_RecursosFX.GetLibreria().GetIndice(sz);
  if (!pEscena || i < 0) return;
  auto s = std::make_unique<GEEfectoSprite>();
  // The sprite is kept only when Crea answers 0; otherwise the local pointer destroys it on
  // return.
  if (s->Crea(pEscena, pos.vPos, 10.0f, &g_RecursosFX.GetLibreria(), uint32_t(i), 7, 5, 0.5f) == 0) m_pSprite = std::move(s);
}

void CShootBala::DebugInfo(DebugTraceList* pTraza) { Entrada(pTraza, Nombre()); }

void CShootPistola::FijaSonidos() {
  // The values follow the field order of TSonidosDisparo: shot, logical, blank, impact. The
  // weapons differ only in the first, which depends on the shooter's side.
  m_Sonidos = {SonidoPorBando(m_pBicho, Fli("PIST"), Fli("PIS2")), Fli("DISP"), Fli("FOGU"), Fli("PING")};
}
void CShootFusil::FijaSonidos() {
  m_Sonidos = {SonidoPorBando(m_pBicho, Fli("DRFL"), Fli("DRFL")), Fli("DISP"), Fli("FOGU"), Fli("PING")};
}
void CShootRifleFranco::FijaSonidos() {
  m_Sonidos = {SonidoPorBando(m_pBicho, Fli("DRFL"), Fli("RS2E")), Fli("DISP"), Fli("FOGU"), Fli("PING")};
}

// ---- Harpoon ----

void CShootArpon::FijaSonidos() {
  m_Sonidos = {SonidoPorBando(m_pBicho, 0, Fli("ROSA")), Fli("DISP"), Fli("FOGU"), Fli("PING")};
}

// Blank harpoon shots just fill the records; no noise, hit or bullet follows.
void CShootArpon::DisparaFogueo() {
  if (LlenaTirador(false)) ObjetivoFogueo();
}
void CShootArpon::DisparaAPosDirecto(const TVector3& v) {
  if (LlenaTirador(false)) ObjetivoPos(v, m_Tirador.iEscenario, TObjetivoDisparo::OBJ_POS_FOGUEO);
}
void CShootArpon::DisparaAPosDirectoDeOtroEscenario(const TVector3& v, int32_t e) {
  if (LlenaTirador(true)) ObjetivoPos(v, e, TObjetivoDisparo::OBJ_POS_FOGUEO);
}
void CShootArpon::APos(const TVector3& v, int32_t e, bool bVentana) {
  if (!LlenaTirador(bVentana)) return;
  ObjetivoPos(v, bVentana ? e : m_Tirador.iEscenario, TObjetivoDisparo::OBJ_POS);
  LanzaBalaAPos(false, TImpacto::TIPO_ARPON, v, m_Objetivo.iEscenario, false, 0);
}
void CShootArpon::ABicho(CBicho* p, const TDescriptorPos* pApunte, bool bVentana) {
  if (!m_pBicho || !p) return;
  // Same volume test as for the bullet weapons, but a harpoon miss leaves nothing behind except
  // its target record.
  if (pApunte && !PuntoEnVolumenBicho(p, pApunte->vPos)) return Fallo(*pApunte, bVentana);
  LlenaTirador(bVentana);
  ObjetivoBicho(p);
  ImpactoDirecto(TImpacto::TIPO_ARPON, false, 0);
}
void CShootArpon::ADummy(CDummy* d, bool bVentana) {
  if (!LlenaTirador(bVentana) || !d) return;
  ObjetivoDummy(d);
  ImpactoDirecto(TImpacto::TIPO_ARPON, false, 0);
}
void CShootArpon::Fallo(const TDescriptorPos& p, bool bVentana) {
  if (LlenaTirador(bVentana)) ObjetivoPosSector(p);
}
void CShootArpon::DebugInfo(DebugTraceList* pTraza) { Entrada(pTraza, "CShootArpon: "); }

// ---- Sub-machine gun ----

void CShootMetralleta::FijaSonidos() {
  m_Sonidos = {SonidoPorBando(m_pBicho, Fli("DMEL"), Fli("DMEL")), Fli("DISP"), Fli("FOGU"), Fli("PING")};
}

// The angle under which 60 units are seen at the burst point's distance, swept in six steps.
void CShootMetralleta::Empieza(const TVector3& vPunto, bool bPuntoFijo) {
  // Both records must be filled already, which also guarantees a unit to take the origin from.
  EfectosDisparo();
  EfectosImpacto();
  m_vPuntoRafaga = vPunto;
  // Through a window the burst starts from the dummy, when there is one, instead of from the unit.
  const CDummy* d = m_Tirador.bPorVentana && m_pBicho ? m_pBicho->m_pDummy : nullptr;
  m_vOrigen = d ? d->m_Pos.vPos : m_pBicho->m_Pos.vPos;
  // Distances are not negative: the angle lies in [0, 90] degrees.
  const uint32_t uAlfa = det::angle_from_atan2(60.0, double(Distancia(m_vOrigen, vPunto)));
  // Starting half the angle to one side centres the sweep on the aim point. At distance 60 the
  // angle is 45 degrees: the offset starts at -22.5 and grows by 7.5, so the seventh bullet goes
  // out at +22.5.
  m_aOffset = -int32_t(uAlfa / 2);
  m_aPaso = int32_t(uAlfa / 6u);
  m_iIntervalo = 1;
  m_iContador = 0;
  m_iBalasPorRafaga = 7;
  m_iDisparadas = 0;
  m_bPuntoFijo = bPuntoFijo ? 1 : 0;
  m_bRafaga = 1;
}

void CShootMetralleta::RafagaPos(const TVector3& v, int32_t e, bool bVentana, bool bFogueo) {
  if (!LlenaTirador(bVentana)) return;
  ObjetivoPos(v, bVentana ? e : m_Tirador.iEscenario,
              bFogueo ? TObjetivoDisparo::OBJ_POS_FOGUEO : TObjetivoDisparo::OBJ_POS);
  Empieza(v, false);
}

// Unlike the single-shot weapons, this makes no volume test: the aim point, or the unit's position
// without one, is merely the centre of the sweep, and the bullets decide the rest.
void CShootMetralleta::RafagaBicho(CBicho* p, const TDescriptorPos* a, bool bVentana) {
  if (!p || !LlenaTirador(bVentana)) return;
  ObjetivoBicho(p);
  Empieza(a ? a->vPos : m_Objetivo.vPos, false);
}

void CShootMetralleta::RafagaDummy(CDummy* d, const TDescriptorPos* a, bool bVentana) {
  if (!d || !LlenaTirador(bVentana)) return;
  ObjetivoDummy(d);
  // The fixed point turns the sweep off, so the bullets go to the dummy's recorded position.
  Empieza(a ? a->vPos : m_Objetivo.vPos, true);
}

void CShootMetralleta::DisparaFogueo() {
  if (!LlenaTirador(false)) return;
  ObjetivoFogueo();
  EfectosDisparo();
  EfectosImpacto();
  m_bPuntoFijo = 0;
  m_bRafaga = 1;
}

void CShootMetralleta::DisparaAPosDirecto2(const TDescriptorPos& p) { DisparaAPos(p.vPos); }
void CShootMetralleta::DisparaAPosDirecto2DeOtroEscenario(const TDescriptorPos& p) {
  DisparaAPosDeOtroEscenario(p.vPos, EscenarioDeShoot(p.pSector));
}

// Turns the burst point around the origin by the current offset, keeping its horizontal distance
// and its height. With the origin at (0, 0), the point at (100, 0) and an offset of 30 degrees,
// the result is about (86.6, 50). A negative offset works because the unsigned addition wraps.
TVector3 CShootMetralleta::PuntoRafaga() const {
  const float dx = m_vPuntoRafaga.x - m_vOrigen.x, dy = m_vPuntoRafaga.y - m_vOrigen.y;
  const double r = std::sqrt(double(dx) * dx + double(dy) * dy);
  const uint32_t a = AnguloBinarioDireccion(dx, dy) + uint32_t(m_aOffset);
  const double rad = det::radians_from_angle(a);
  return {float(m_vOrigen.x + r * det::cos(rad)), float(m_vOrigen.y + r * det::sin(rad)), m_vPuntoRafaga.z};
}

// A unit whose cylinder crosses the line from the origin through the swept point, and that stands
// no farther than that point, takes the bullet at its own position.
TVector3 CShootMetralleta::AjustaACilindro(const TVector3& v) const {
  const CBicho* p = m_Objetivo.pBicho;
  const CVolumenColision* vol = p ? p->m_pVolColision : nullptr;
  if (!vol || vol->m_eTipo != CVolumenColision::VOL_CILINDRO) return v;
  const float fRadio = static_cast<const Cilindro*>(vol)->m_fRadio;
  const double ux = double(v.x) - m_vOrigen.x, uy = double(v.y) - m_vOrigen.y;
  const double l = std::sqrt(ux * ux + uy * uy);
  const double px = double(p->m_Pos.vPos.x) - m_vOrigen.x, py = double(p->m_Pos.vPos.y) - m_vOrigen.y;
  // The cross product divided by the line's length is the unit's distance from the line. With the
  // origin at (0, 0), a swept point at (100, 0) and a unit of radius 15 at (50, 10), that distance
  // is 10 and the unit is about 51 away, so the bullet goes to the unit. A line of zero length
  // uses the distance to the origin instead.
  const double dLinea = l > 0.0 ? std::fabs(ux * py - uy * px) / l : std::sqrt(px * px + py * py);
  if (dLinea < fRadio && std::sqrt(px * px + py * py) <= l) return p->m_Pos.vPos;
  return v;
}

void CShootMetralleta::Run() {
  if (!m_bRafaga) return;
  // The flag falls on the call after the last bullet: seven calls fire and the eighth ends the
  // burst.
  if (m_iDisparadas >= m_iBalasPorRafaga) {
    m_bRafaga = 0;
    return;
  }
  if (m_iContador == m_iIntervalo) m_iContador = 0;
  TObjetivoDisparo& o = m_Objetivo;
  const bool bFogueo = o.iTipo == TObjetivoDisparo::OBJ_FOGUEO;
  // The swept point replaces the target position for every bullet, and its sector has to be looked
  // up again because the sweep can cross into another one.
  if (!m_bPuntoFijo && !bFogueo) {
    TVector3 v = PuntoRafaga();
    if (o.iTipo == TObjetivoDisparo::OBJ_BICHO) v = AjustaACilindro(v);
    o.vPos = v;
    o.pSector = SectorEn(o.iEscenario, v);
  }
  // A bullet needs both sectors. When one is missing, none is launched, but the offset and the
  // count still advance, so the burst keeps its length.
  if (m_Tirador.pSector && o.pSector && !bFogueo)
    LanzaBala(o.iTipo == TObjetivoDisparo::OBJ_POS_FOGUEO, FILA_METRALLETA, o.vPos, o.pSector, false, 0);
  // Added as unsigned because signed overflow would be undefined.
  m_aOffset = int32_t(uint32_t(m_aOffset) + uint32_t(m_aPaso));
  ++m_iDisparadas;
}

bool CShootMetralleta::GrabaCargaPropio(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bRafaga);
  c.Byte(m_bPuntoFijo);
  c.Vector(m_vPuntoRafaga);
  c.Vector(m_vOrigen);
  // Offset, step and counts are saved so that a burst interrupted by a save goes on from the same
  // bullet. The order of this list is part of the save layout.
  for (int32_t* p : {&m_aOffset, &m_aPaso, &m_iIntervalo, &m_iContador, &m_iBalasPorRafaga, &m_iDisparadas}) c.I32(*p);
  return c.Bien() && m_bRafaga <= 1 && m_bPuntoFijo <= 1 && m_iDisparadas >= 0 && m_iBalasPorRafaga >= 0;
}

void CShootMetralleta::DebugInfo(DebugTraceList* pTraza) { Entrada(pTraza, "CShootMetralleta: "); }

// ---- Bazooka and rifle grenade ----

void CShootVuelo::Lanza(CBicho* p) {
  // The shooter is recorded at its own position for targets in other scenarios too, and the flight
  // time is measured from there.
  if (!p || !LlenaTirador(false)) return;
  ObjetivoBicho(p);
  m_uTicksRestantes = TicksVuelo(Distancia(m_Tirador.vPos, m_Objetivo.vPos));
  m_bEnVuelo = 1;
}

void CShootVuelo::Run() {
  if (!m_bEnVuelo) return;
  // The impact comes on the call after the counter reaches 0: a bazooka shot over 300 units gets
  // 10 ticks and strikes on the eleventh call.
  if (m_uTicksRestantes > 0) {
    --m_uTicksRestantes;
    return;
  }
  m_bEnVuelo = 0;
  CBicho* pTirador = m_Tirador.pBicho;
  CBicho* pBlanco = m_Objetivo.pBicho;
  if (m_Objetivo.iTipo != TObjetivoDisparo::OBJ_BICHO || !pTirador || !pBlanco) return;
  // Compares where the target is now with where the shooter stood at launch, so a target that
  // changed scenario during the flight is handled by the other call.
  const bool bMismo = pBlanco->m_iEscenario == m_Tirador.iEscenario;
  if (bMismo)
    ::DisparaABicho(ALIADO_DISPARA_BAZOOKA_BICHO, pTirador, pBlanco, 0, true);
  else
    ::DisparaABichoDeOtroEscenario(ALIADO_DISPARA_BAZOOKA_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, 0, true);
  if (!SuenaAlImpactar()) return;
  SalidaDisparos().Sonido(Fli("DTNK"), pTirador->m_Pos.vPos, pTirador->m_iEscenario, -1, nullptr);
  if (!bMismo && pTirador->m_pDummy)
    SalidaDisparos().Sonido(Fli("DTNK"), pTirador->m_pDummy->m_Pos.vPos, pTirador->m_pDummy->GetIndiceEscenario(), -1,
                            nullptr);
}

// Follows the shared records directly, as these classes save no sound codes.
bool CShootVuelo::GrabaCargaPropio(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  c.Byte(m_bEnVuelo);
  c.U32(m_uTicksRestantes);
  return c.Bien() && m_bEnVuelo <= 1;
}

void CShootBazooka::DebugInfo(DebugTraceList* pTraza) { Entrada(pTraza, "CShootBazooka: "); }
// ---- Grenadier's grenade ----

void CShootGranadaGranadero::DisparaABicho(CBicho* p, const TDescriptorPos*) {
  Lanza(p);
  // Must follow Lanza, because the references are taken from the records it fills.
  Enlaza();
}

void CShootGranadaGranadero::DisparaABichoDeOtroEscenario(CBicho* p, const TDescriptorPos*) {
  Lanza(p);
  Enlaza();
}

uint32_t CShootGranadaGranadero::TicksVuelo(float f) const {
  const float t = f * 0.1f;
  // Written as a negated comparison so that NaN also gives 0. The upper clamp is needed because
  // converting a float of 2^32 or more to uint32_t is undefined. A distance of 250 gives 25 ticks.
  if (!(t > 0.0f)) return 0;
  return t >= 4294967296.0f ? UINT32_MAX : uint32_t(t);
}

void CShootGranadaGranadero::Run() {
  if (!m_bEnVuelo) return;
  if (m_uTicksRestantes > 0) {
    --m_uTicksRestantes;
    return;
  }
  m_bEnVuelo = 0;
  // The raw pointers in the records may have gone stale during the flight, so they are renewed
  // from the references before anything reads them.
  AlDia();
  CBicho* pTirador = m_Tirador.pBicho;
  CBicho* pBlanco = m_Objetivo.pBicho;
  if (m_Objetivo.iTipo != TObjetivoDisparo::OBJ_BICHO || !pTirador || !pBlanco) return;
  // Uses the two scenarios stored at the throw, whereas CShootVuelo::Run looks at the target's
  // current one.
  if (m_Tirador.iEscenario == m_Objetivo.iEscenario)
    ::DisparaABicho(ALIADO_DISPARA_BAZOOKA_BICHO, pTirador, pBlanco, 0, true);
  else
    ::DisparaABichoDeOtroEscenario(ALIADO_DISPARA_BAZOOKA_BICHO_DE_OTRO_ESCENARIO, pTirador, pBlanco, 0, true);
}

int32_t CShootGranadaGranadero::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // Renewing the pointers first makes a vanished unit save as null instead of through a dangling
  // pointer.
  if (bGraba) AlDia();
  const int32_t r = CShootVuelo::grabacarga(bGraba, pStream);
  // A successful load has only restored raw pointers, so the references are rebuilt from them; a
  // failed one drops them.
  if (!bGraba) r == 0 ? Enlaza() : Suelta();
  return r;
}

void CShootGranadaGranadero::Libera() {
  CShootVuelo::Libera();
  m_bEnVuelo = 0;
  Suelta();
}

// Reached through CShoot::grabacarga before reading starts, so no earlier flight or reference
// survives into the loaded state.
void CShootGranadaGranadero::LimpiaParaCargar() {
  CShootVuelo::LimpiaParaCargar();
  m_bEnVuelo = 0;
  Suelta();
}

void CShootGranadaGranadero::LimpiaTrasFallo() {
  CShootVuelo::LimpiaTrasFallo();
  m_bEnVuelo = 0;
  Suelta();
}

void CShootGranadaGranadero::Enlaza() {
  // Released first because a null record pointer sets nothing below, and the old reference would
  // otherwise remain.
  Suelta();
  if (CBicho* p = m_Tirador.pBicho) m_refTirador.Set(p, p->m_ListaRefs);
  if (CBicho* p = m_Objetivo.pBicho) m_refBlanco.Set(p, p->m_ListaRefs);
}

void CShootGranadaGranadero::Suelta() {
  m_refTirador.Suelta();
  m_refBlanco.Suelta();
}

void CShootGranadaGranadero::AlDia() {
  m_Tirador.pBicho = m_refTirador.Get();
  CBicho* pBlanco = m_refBlanco.Get();
  m_Objetivo.pBicho = pBlanco;
  // The dummy is taken again from the living unit, and becomes null together with it.
  m_Objetivo.pDummy = pBlanco ? pBlanco->m_pDummy : nullptr;
}

void CShootGranadaGranadero::DebugInfo(DebugTraceList* pTraza) { Entrada(pTraza, "CShootGranadaGranadero: "); }

// ---- Free functions ----

std::unique_ptr<CShoot> CreaShoot(int32_t iTipoArma) {
  // Null comes back for an unknown kind and also when the allocation fails. The new object is not
  // yet bound to a unit, so the caller has to run Init before shooting.
  CShoot* p = nullptr;
  switch (iTipoArma) {
    case 1: p = new (std::nothrow) CShootMetralleta; break;
    case 5:
    case 8: p = new (std::nothrow) CShootRifleFranco; break;
    case 7:
    case 9: p = new (std::nothrow) CShootFusil; break;
    case 10: p = new (std::nothrow) CShootBazooka; break;
    case 11:
    case 12: p = new (std::nothrow) CShootArpon; break;
    case 13:
    case 14: p = new (std::nothrow) CShootGranadaGranadero; break;
    case 2: case 3: case 4: case 6: p = new (std::nothrow) CShootPistola; break;
    default: break;
  }
  return std::unique_ptr<CShoot>(p);
}

bool PuntoEnVolumenBicho(const CBicho* p, const TVector3& v) {
  const CVolumenColision* vol = p ? p->m_pVolColision : nullptr;
  if (!vol) return false;
  if (vol->m_eTipo == CVolumenColision::VOL_CILINDRO) {
    const float r = static_cast<const Cilindro*>(vol)->m_fRadio;
    // The distance includes height and is measured from the unit's position. With radius 20, a
    // point 15 to the side and 15 up is about 21.2 away and does not count as inside.
    return Distancia(p->m_Pos.vPos, v) <= r;
  }
  if (vol->m_eTipo == CVolumenColision::VOL_POLIGONO)
    return static_cast<const Poligono*>(vol)->EnPosicion(p->m_Pos.vPos, p->m_aAngulo).PuntoDentro({v.x, v.y});
  return false;
}
