/*
 * Runs a patrol boat, turning its pilot's orders into movement, turret turns and machine-gun
 * shots. Init builds the parts from the data, Liga ties them to the unit, and Run advances them
 * each tick while the boat works or takes the wreck's path once it does not. A shot lives in
 * m_eDisparo: DisparaA aims the turret and notes the boat's pose, and PasoDisparo fires once the
 * turret rests, provided the pose is unchanged. Movement goes to the path tool when m_bRailes is
 * set and to the base class otherwise. grabacarga stores the parts in a fixed order and joins them
 * again after a load.
 */
#include "Juego/Comportamientos/ComporPatrullera.h"

#include <cmath>
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Comportamientos/GestorImpactosVehiculo.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/DestinoPiloto.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

using EVP = GestorEstadosVehiculo;

}  // namespace

ComporPatrullera::~ComporPatrullera() { Libera(); }

// The path tool is a plain pointer with its own Destruye, so it is released by hand, while the
// turret and the animation go through their smart pointers. Clearing it keeps the tests on
// m_pPathTool elsewhere true to what exists.
void ComporPatrullera::Libera() {
  LiberaComun();
  m_pAnim.reset();
  PathToolRutas::Destruye(&m_pPathTool);
  m_pPathTool = nullptr;
  m_pTorreta.reset();
}

void ComporPatrullera::Desactiva() {
  if (m_bActivo) Libera();
  CComportamiento::Desactiva();
}

// ---- Set-up ----

int32_t ComporPatrullera::Init(const CMsb* pMsb) {
  // A second Init on the same object must not inherit parts or counters from the first.
  Desactiva();
  LimpiaComun();
  m_eDisparo = DISPARO_NADA;
  m_aTorretaQuieta = 0;
  m_iSinUsoQuietud = m_iSinUsoBloque = 0;
  m_bSinUsoQuietud = 0;
  m_pTorreta = std::make_unique<GestorGiros>();
  auto falla = [&] {
    Desactiva();
    return 1;
  };
  // The base is given pMsb even when it is null; a null then ends here, because the code below
  // reads through it.
  if (CComportamiento::Init(pMsb) != 0 || !pMsb) return falla();
  if (PathToolRutas::Crea(&m_pPathTool) != 0) return falla();
  m_Info.SetTipo(TInfoVehiculo::PATRULLERA);
  m_Info.SetDatos(m_pTorreta.get());
  const CMsb* t = nullptr;
  // Success here must mean that t points at a table, as the turret's keys are read from it without
  // a test. ANGULO is in degrees, and a key that is missing counts as 0.
  if (LeeClaves(pMsb, &t) != 0) return falla();
  m_pTorreta->Init(0);
  m_pTorreta->Configura(det::angle_from_degrees(t->GetFloatDef("ANGULO", 0)), t->GetFloatDef("GIROVEL", 0),
                        t->GetFloatDef("GIROACEL", 0), m_fUmbral);
  if (InitImpactosYEstados(pMsb) != 0) return falla();
  m_pAnim = std::make_unique<CGestorAnimPatrullera>();
  if (m_pAnim->Init(pMsb->GetTagged("GESTOR_ANIMACIONES")) != 0 || InitPasajeros(pMsb) != 0) return falla();
  // Set last, when all the parts exist: it sends Run into PorTick, which uses the turret without
  // testing it.
  m_bFuncional = 1;
  return 0;
}

int32_t ComporPatrullera::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0 || !m_pBicho || !m_pAnim || !m_pPathTool) return 1;
  Publica();
  if (m_pPathTool->Init() != 0 || m_pPathTool->SetBicho(m_pBicho) != 0) return 1;
  // A manager bound beforehand (a figure without model, by the tests) is kept.
  if (!m_pAnim->EstaLigado() && m_pAnim->Liga(m_pBicho) != 0) return 1;
  if (LigaGestores(m_pAnim.get()) != 0) return 1;
  m_pAnim->SetGiroTorreta(m_pTorreta.get());
  m_bLigado = 1;
  // The info object gets the address of the turret bone held by the animation manager, and
  // DisparaA takes the pivot's offset from it.
  m_Info.SetVector(&m_pAnim->HuesoTorreta());
  return 0;
}

void ComporPatrullera::Desliga() {
  DesligaGestores();
  if (m_pAnim) m_pAnim->Desliga();
  if (m_pPathTool) m_pPathTool->QuitaBicho();
}

void ComporPatrullera::PostInit() {
  if (m_bComienzaArrancado) m_Estados.SetEstado(EVP::ST_ARRANCANDO);
  if (m_pAnim) m_pAnim->TomaPosicion();
  // The motor is given the unit's own sector, position and heading, so the call asks for no change
  // of place.
  if (m_bRailes && m_pBicho && m_pBicho->m_pMotor)
    m_pBicho->m_pMotor->Teleport(m_pBicho->m_Pos.pSector, m_pBicho->m_Pos.vPos, m_pBicho->m_aAngulo, false);
}

// ---- One tick ----

void ComporPatrullera::Run() {
  if (!m_pBicho) return;
  // The path tool is updated before the motor step, and for a wreck as well; the last two steps
  // also run in both cases.
  if (m_pPathTool) m_pPathTool->Actualiza();
  if (m_bFuncional)
    PorTick();
  else
    PasoDestruido();
  PasoQuietud();
  PasoSalida();
}

// The turret advances before PasoDisparo, so one that comes to rest in this tick can fire in it.
// The flag in m_Info is set at the start, so a shot that ends in PasoDisparo still shows there
// until the next tick.
void ComporPatrullera::PorTick() {
  m_Info.SetFlag(m_eDisparo == DISPARO_PREPARANDO || m_eDisparo == DISPARO_DISPARANDO);
  PasoMotor();
  if (m_pPasajeros) m_pPasajeros->Run();
  if (m_pAnim) m_pAnim->Run();
  m_Estados.Run();
  m_pTorreta->Run();
  if (m_pTorreta->m_eEstado == GestorGiros::ST_PARADO) m_Estados.DesactivaExtra(EVP::STX_GIRATORRETA);
  PasoDisparo();
  AvanzaPeticion();
}

// A shot under way returns to DISPARO_NADA when its animation is over. One in preparation waits
// for the turret to stop, and is then either fired or dropped.
void ComporPatrullera::PasoDisparo() {
  if (m_eDisparo == DISPARO_DISPARANDO) {
    if (!m_pAnim || !m_pAnim->Disparando()) m_eDisparo = DISPARO_NADA;
    return;
  }
  if (m_eDisparo != DISPARO_PREPARANDO || m_pTorreta->m_eEstado != GestorGiros::ST_PARADO) return;
  // A turret order can reset the phase while the firing animation is still running, so the next
  // shot waits here for the old one to end.
  if (m_pAnim && m_pAnim->Disparando()) return;
  CBicho& b = *m_pBicho;
  CSector* s = b.m_Pos.pSector;
  CSector* pSector =
      s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(b.m_Pos.vPos, m_vPuntoApuntado.x, m_vPuntoApuntado.y,
                                                     m_vPuntoApuntado.z, s)
                      : nullptr;
  // The aimed point is moved to the sector's surface: aimed at height 5 where the ground is at 2,
  // it becomes 2.
  if (pSector) m_vPuntoApuntado.z = pSector->GetAltura(m_vPuntoApuntado.x, m_vPuntoApuntado.y);
  const TVector3& p = b.m_Pos.vPos;
  // The turret's angle was worked out from the boat's pose at the order, so any change since then,
  // however small, drops the shot: x going from 10 to 10.5 is enough. Exact comparison works
  // because the noted values are plain copies.
  const bool bQuieto = p.x == m_vPosDisparo.x && p.y == m_vPosDisparo.y && p.z == m_vPosDisparo.z &&
                       b.m_aAngulo == m_aRumboDisparo;
  if (!pSector || !bQuieto) {
    m_eDisparo = DISPARO_NADA;
    return;
  }
  if (m_pAnim) m_pAnim->Dispara(m_vPuntoApuntado, pSector);
  m_eDisparo = DISPARO_DISPARANDO;
  DisparaMetralletaPatrulleraPos(&b, m_vPuntoApuntado, 0, 1);
}

// Compares the turret's angle with the one seen at the previous call and then remembers the new
// one. Angles of 10, 20 and 20 on three calls after a start at 0 give false, false and true. A
// second call within the same tick would find no change and hide a turn from the caller.
bool ComporPatrullera::GirosQuietos() {
  const bool b = m_pTorreta->m_aAngulo == m_aTorretaQuieta;
  m_aTorretaQuieta = m_pTorreta->m_aAngulo;
  return b;
}

uint8_t ComporPatrullera::ListasRestos() const {
  return FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC | FL_LISTA_OCLU | FL_LISTA_ESQU | FL_LISTA_EJEC;
}

void ComporPatrullera::RestosFinales() {
  m_pBicho->Anim_SetParametroVisual(1.0f);
  // The rectangle is set on the animation controller, so a wreck without one gets only the visual
  // parameter.
  CCtrlAnim* c = m_pBicho->m_pAnimador ? m_pBicho->m_pAnimador->GetCtrlAnim() : nullptr;
  if (c) c->SetRectanguloVisual(1.0f, -142.0f, 114.0f, -93.0f, 117.0f);
}

// ---- Orders ----

void ComporPatrullera::Conduce(const TDestinoPiloto& d) {
  if (!m_bRailes) return CVehiculoArmado::Conduce(d, false);
  const int32_t k = d.iTipoVelocidad;
  // Type 1 is the fast speed and 2 the very fast one; another value, such as 0 or 3, means the
  // normal speed.
  const float fVel = k == 1 ? m_fVelRapida : k == 2 ? m_fVelSuperRapida : m_fVelNormal;
  CBicho& b = *m_pBicho;
  CSector* s = b.m_Pos.pSector;
  CSector* pDestino =
      s && s->m_pMapa ? s->m_pMapa->BuscaSectorDesde(b.m_Pos.vPos, d.vDestino.x, d.vDestino.y, d.vDestino.z, s)
                      : nullptr;
  // When no sector is found for the destination the order is dropped, and the path tool keeps the
  // route it had.
  if (pDestino && m_pPathTool) m_pPathTool->VeAPos(pDestino, d.vDestino, fVel, 0);
}

// Starts the aiming for a shot at v, or returns without one if a test fails. m_eDisparo changes
// only after the last test, so a refused order leaves a shot in progress as it was.
void ComporPatrullera::DisparaA(const TVector3& v) {
  CBicho& b = *m_pBicho;
  if (!PuedeDispararMetralletaPatrulleraPos(&b, v, 0)) {
    GLOG("ERR: La patrullera %s intenta disparar m\xe1s lejos de lo que puede\n", b.m_szToken);
    return;
  }
  if (m_eDisparo != DISPARO_NADA || m_iEsperaDisparo != 0 || !m_Info.EnCunaPos(&v)) return;
  // The wait starts before the distance test below, so a point refused as too near also spends it.
  m_iEsperaDisparo = m_iTicksNuevoDisparo;
  // The pivot is placed by the bone's offset scaled by the heading's cosine and sine.
  const TVector3& h = m_Info.GetVector();
  float c, s;
  det::cos_sin_float(b.m_aAngulo, c, s);
  const TVector3 p{b.m_Pos.vPos.x + h.x * c, b.m_Pos.vPos.y + h.y * s, b.m_Pos.vPos.z + h.z};
  const float dx = v.x - p.x, dy = v.y - p.y, dz = v.z - p.z;
  // The distance is taken in three dimensions from the pivot, not from the boat's centre. Offsets
  // of 3, 4 and 0 give 5, which is refused with a minimum of 6 and accepted with a minimum of
  // exactly 5.
  if (DentroDeSiMismo(v) || std::sqrt(dx * dx + dy * dy + dz * dz) < m_fMinDist) return;
  m_vPuntoApuntado = v;
  // The turn's state and sense are read before GiraA can change them, since AvisoGiro is given the
  // old values beside the turret.
  const int32_t eAntes = m_pTorreta->m_eEstado;
  const uint8_t bSentidoAntes = m_pTorreta->m_bSentido;
  // The turret turns relative to the hull, so the heading is taken off the bearing: a target at
  // 120 degrees from a boat heading 30 needs the turret at 90.
  m_pTorreta->GiraA(det::angle_from_atan2(dy, dx) - b.m_aAngulo, true);
  AvisoGiro(*m_pTorreta, eAntes, bSentidoAntes);
  m_eDisparo = DISPARO_PREPARANDO;
  // PasoDisparo checks the boat against this pose before it fires.
  m_vPosDisparo = b.m_Pos.vPos;
  m_aRumboDisparo = b.m_aAngulo;
}

// iParam is a pointer whose real type depends on the message, so each sender must pass what its
// case casts to. MensajeComun sees the message first, and what it takes goes no further. A wreck
// ignores them all.
void ComporPatrullera::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_bFuncional || !m_pBicho) return;
  if (MensajeComun(iMensaje, iParam)) return;
  const bool bIntacto = !m_bEstropeado;
  switch (iMensaje) {
    case MSG_PILOTO_GOTO:
      if (bIntacto && iParam) Conduce(*reinterpret_cast<const TDestinoPiloto*>(iParam));
      break;
    case MSG_PILOTO_PARA:
      if (!bIntacto) break;
      if (m_bRailes) {
        if (m_pPathTool) m_pPathTool->Para();
      } else {
        Para();
      }
      break;
    case MSG_PILOTO_DISPARA_PUNTO:
      // The senders pass a position with its sector; only the point is read.
      if (bIntacto && iParam) DisparaA(*reinterpret_cast<const TVector3*>(iParam));
      break;
    case MSG_PILOTO_ABORTA_DISPARO:
      // Unlike the other pilot orders here, this one is also obeyed by a damaged boat.
      m_bPeticionDisparo = 0;
      m_Estados.DesactivaExtra(EVP::STX_GIRATORRETA);
      m_pTorreta->Para();
      break;
    case MSG_PILOTO_GIRA_TORRETA:
      if (!bIntacto || !iParam) break;
      // A turn ordered by hand takes the turret off the aimed point, so the shot's phase is
      // cleared before the turn begins.
      m_eDisparo = DISPARO_NADA;
      m_pTorreta->GiraA(*reinterpret_cast<const uint32_t*>(iParam), true);
      m_Estados.ActivaExtra(EVP::STX_GIRATORRETA);
      break;
    case MSG_PILOTO_PARA_TORRETA:
      if (!bIntacto) break;
      m_eDisparo = DISPARO_NADA;
      m_pTorreta->Para();
      m_Estados.DesactivaExtra(EVP::STX_GIRATORRETA);
      break;
    case MSG_PASAJERO_RECIENSALIDO:
      if (m_pPasajeros) m_pPasajeros->PasajeroSale(reinterpret_cast<const TMensajePasajeroSalido*>(iParam));
      break;
    default: break;
  }
}

// ---- Panel ----

void ComporPatrullera::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza || !m_pBicho) return;
  if (m_pTorreta) m_pTorreta->DebugInfo(pTraza);
  if (m_pAnim) m_pAnim->DebugInfo(pTraza);
  if (m_pImpactos) m_pImpactos->DebugInfo(pTraza);
  m_Estados.DebugInfo(pTraza);
  static const char* const kMarchas[] = {"NORMAL", "TURBO", "SUPERTURBO"};
  // The panel shows the turret's angle twice, relative to the hull and with the heading added: 30
  // on a heading of 90 reads 30 and 120.
  const uint32_t aTorreta = m_pTorreta ? m_pTorreta->m_aAngulo : 0;
  char sz[1200];
  std::snprintf(sz, sizeof sz,
                "Disparando:                   %s\nVelocidad:                    %s\nEstropeado:                   "
                "%s\nCache:                        %s\n\xc1ngulo relativo y absolutos de la torreta: %f, %f\nUmbral de "
                "disparo de la torreta: %f\nVelocidad normal y r\xe1pida: %f/%f\nControl de teclas: %s\nPosici\xf3n desde "
                "la que se dispara: (%f,%f,%f)\n\xc1ngulo desde el que se dispara: %f\nMoviendose:                   "
                "%s\nPunto de destino de disparo:  %.3f, %.3f, %.3f\n",
                m_Info.GetFlag() ? "SI" : "NO", m_iMarcha >= 0 && m_iMarcha <= 2 ? kMarchas[m_iMarcha] : "",
                m_bEstropeado ? "SI" : "NO", m_bCacheado ? "ACTIVA" : "NO ACTIVA", det::degrees_from_angle(aTorreta),
                det::degrees_from_angle(aTorreta + m_pBicho->m_aAngulo), double(m_fUmbral), double(m_fVelNormal),
                double(m_fVelRapida), m_bControlTeclas ? "SI" : "NO", double(m_vPosDisparo.x), double(m_vPosDisparo.y),
                double(m_vPosDisparo.z), det::degrees_from_angle(m_aRumboDisparo), m_bMoviendoseSinUso ? "SI" : "NO",
                double(m_vPuntoApuntado.x), double(m_vPuntoApuntado.y), double(m_vPuntoApuntado.z));
  pTraza->AddEntry("CComporPatrullera: ", "GENERAL", sz);
}

// ---- Saved game ----

bool ComporPatrullera::BloqueContadores(bool g, CStreamGrabacarga* s) {
  // Offsets are fixed by the saved format, and bytes 14, 15, 22, 23 and 29 to 31 belong to no
  // field.
  uint8_t img[TAM_BLOQUE] = {};
  if (::GrabaCargaBloque(g, img, s, [&](CBloqueCrudo& b) {
        b.I32(0, m_iContadorPeticion), b.I32(4, m_iEsperaDisparo), b.I32(8, m_iTicksPeticion);
        b.Byte(12, m_bPeticionArmada), b.Byte(13, m_bRetrocedeANormal), b.I32(16, m_iTicksNuevoDisparo);
        b.Byte(20, m_bAutocentrado), b.Byte(21, m_bPeticionDisparo), b.I32(24, m_iPalabraSinUso);
        b.Byte(28, m_bFuncional), b.F32(32, m_fMinDist), b.I32(36, m_iSinUsoBloque);
        b.I32(40, m_iEstadoGuardado), b.Byte(44, m_bMarchaAtrasGuardada), b.Byte(45, m_bRailes);
      }) != 0)
    return false;
  // On loading, a state outside the range from ST_INACTIVO to ST_PINCHANDO refuses the record.
  return g || (m_iEstadoGuardado >= EVP::ST_INACTIVO && m_iEstadoGuardado <= EVP::ST_PINCHANDO);
}

int32_t ComporPatrullera::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  if (!bGraba) {
    Libera();
    LimpiaComun();
    m_eDisparo = DISPARO_NADA;
  }
  if (CComportamiento::grabacarga(bGraba, s) != 0) return 1;
  if (!m_bActivo || !m_pBicho) return 0;
  auto falla = [&] {
    GLOG("ERR: CComporPatrullera: cuerpo guardado no valido (%s)\n", m_pBicho ? m_pBicho->m_szToken : "");
    Libera();
    CComportamiento::Desactiva();
    return 1;
  };
  const int32_t g = bGraba ? 1 : 0;
  CCampoGrabacarga c(bGraba, s);
  c.Etiqueta("PATR", false);
  uint32_t uTool = m_pPathTool ? 1 : 0;
  c.U32(uTool);
  // The flag is tested before it is used, so that a failed read does not decide whether a part is
  // created. The same holds for the flags below.
  if (!c.Bien()) return falla();
  if (!bGraba && uTool && PathToolRutas::Crea(&m_pPathTool) != 0) return falla();
  if (m_pPathTool && m_pPathTool->grabacarga(bGraba, s) != 0) return falla();
  uint32_t uTorreta = m_pTorreta ? 1 : 0;
  c.U32(uTorreta);
  if (!c.Bien()) return falla();
  if (!bGraba) m_pTorreta.reset(uTorreta ? new GestorGiros : nullptr);
  if (m_pTorreta && m_pTorreta->GrabaCarga(g, s) != 0) return falla();
  c.Vector(m_vPivote), c.Vector(m_vPuntoApuntado), c.I32(m_eDisparo), c.F32(m_fUmbral);
  c.F32(m_fVelNormal), c.F32(m_fVelRapida), c.F32(m_fVelSuperRapida), c.U32(m_aGiro);
  c.Byte(m_bControlTeclas), c.I32(m_iMarcha), c.Vector(m_vPosDisparo), c.U32(m_aRumboDisparo), c.I32(m_iTipoImpactos);
  c.Byte(m_bMarchaAtras), c.Byte(m_bMoviendoseSinUso);
  // The gear must be 0 to 2 and the shot one of its known phases; a gear of 3 refuses the record.
  if (!c.Bien() || m_iMarcha < 0 || m_iMarcha > 2 || m_eDisparo < DISPARO_NADA || m_eDisparo > DISPARO_DISPARANDO ||
      !GrabaCargaSinUso(c, s))
    return falla();
  uint32_t uAnim = m_pAnim ? 1 : 0;
  c.U32(uAnim);
  if (!c.Bien()) return falla();
  if (!bGraba) m_pAnim.reset(uAnim ? new CGestorAnimPatrullera : nullptr);
  if (m_pAnim && m_pAnim->grabacarga(bGraba, s) != 0) return falla();
  uint32_t uPas = m_pPasajeros ? 1 : 0;
  c.U32(uPas);
  if (!c.Bien()) return falla();
  if (!bGraba) m_pPasajeros.reset(uPas ? new CGestorPasajerosVehiculo : nullptr);
  if (m_pPasajeros && m_pPasajeros->grabacarga(bGraba, s) != 0) return falla();
  c.Vector(m_vPosQuieta), c.U32(m_aRumboQuieto), c.U32(m_aTorretaQuieta), c.I32(m_iSinUsoQuietud),
      c.Byte(m_bSinUsoQuietud);
  if (!c.Bien() || m_Estados.grabacarga(bGraba, s) != 0 || !BloqueContadores(bGraba, s)) return falla();
  if (m_Info.GrabaCarga(bGraba, s) != 0) return falla();
  GrabaCargaFinal(c);
  if (!c.Bien()) return falla();
  if (!bGraba) {
    // A boat always has its turret: a saved one without refuses the record.
    if (!m_pTorreta) return falla();
    // The impact manager has no presence flag: its kind was read above, and the object must exist
    // before its own data is read below.
    m_pImpactos.reset(CreaGestorImpactos(m_iTipoImpactos));
    if (!m_pImpactos) return falla();
    // Loading made new objects, so the links that Init and Liga set up between the turret, the
    // info and the animation are made again.
    m_Info.SetDatos(m_pTorreta.get());
    Rebinda(m_pAnim.get());
    if (m_pAnim) m_pAnim->SetGiroTorreta(m_pTorreta.get());
  }
  if (m_pImpactos->GrabaCarga(g, s) != 0) return falla();
  // The tag that opened the body also closes it, after the impact manager's data.
  c.Etiqueta("PATR", false);
  if (!c.Bien()) return falla();
  return 0;
}
