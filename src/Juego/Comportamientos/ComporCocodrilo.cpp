/*
 * Drives a predatory animal with a state machine stepped by Run. Each step advances the four owned
 * parts, lets Percibe turn what the creature sees into flight, pursuit or retreat, and then reacts
 * to the movement manager's result in whatever state Percibe left. Init builds the parts, Liga
 * binds them to the creature, and the first full step sets up sight and starts the route. A hit
 * comes in by message and replaces the current state with a wait.
 */
#include "Juego/Comportamientos/ComporCocodrilo.h"

#include <cstdio>

#include "Base/ArrayDin.h"
#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/PartesAnimal.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Impacto.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// ORed into the first word of the sight mask during INICIO, so bits already set there are kept.
constexpr uint32_t kCocoVista =
    (1u << 0) | (1u << 1) | (1u << 3) | (1u << 4) | (1u << 8) | (1u << 9) | (1u << 14) | (1u << 28);
constexpr int32_t kCocoMovilidad = 10;

// Squared distance, so the limits compared with it are squares too: 1600 stands for 40 units and
// 10000 for 100.
float CocoDist2(const TVector3& a, const TVector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

}  // namespace

ComporCocodrilo::ComporCocodrilo() = default;

ComporCocodrilo::~ComporCocodrilo() { Libera(); }

// Termina must run while the manager still exists. The null tests let this run twice, as when
// Desactiva is followed by the destructor.
void ComporCocodrilo::Libera() {
  if (m_pGestor) m_pGestor->Termina();
  m_pGestor.reset();
  m_pReproductor.reset();
  m_pVigilador.reset();
  m_pMuerte.reset();
}

// A wait of -1 means that no countdown is running. The two creatures are borrowed pointers, so
// they are forgotten, not deleted.
void ComporCocodrilo::Limpia() {
  m_eEstado = SIGUIENDO_RUTA;
  m_iEspera = -1;
  m_pVictima = m_pAgresor = nullptr;
}

void ComporCocodrilo::Desactiva() {
  if (m_bActivo) {
    CComportamiento::Desactiva();
    Libera();
    Limpia();
  }
}

// Each part is built only while r is still 0, so a failure leaves the later parts null and Liga
// then refuses to bind.
int32_t ComporCocodrilo::Init(const CMsb* pMsb) {
  int32_t r = CComportamiento::Init(pMsb);
  const auto Nodo = [&](const char* sz) { return pMsb ? pMsb->GetTagged(sz) : nullptr; };
  if (r == 0) {
    m_pGestor = std::make_unique<GestorMovimiento>();
    r = m_pGestor->Init(Nodo("GESTOR_MOVIMIENTO"));
  }
  if (r == 0) {
    m_pReproductor = std::make_unique<CReproductorSecuencia>();
    r = m_pReproductor->Init();
  }
  if (r == 0) {
    m_pVigilador = std::make_unique<Vigilador>();
    r = m_pVigilador->Init(Nodo("VIGILADOR"));
  }
  if (r == 0) {
    m_pMuerte = std::make_unique<CMuerte>();
    r = m_pMuerte->Init(pMsb);
  }
  // INICIO, not SIGUIENDO_RUTA: VuelveARuta gives no patrol order when the state already is
  // SIGUIENDO_RUTA, so the first Run could not start the route.
  m_eEstado = INICIO;
  m_iEspera = 0;
  m_pVictima = m_pAgresor = nullptr;
  return r;
}

int32_t ComporCocodrilo::Liga(CBicho* pBicho) {
  int32_t r = CComportamiento::Liga(pBicho);
  if (r == 0 && !(m_pGestor && m_pReproductor && m_pVigilador && m_pMuerte)) r = 1;
  if (r == 0) r = m_pGestor->SetBicho(m_pBicho);
  if (r == 0) r = m_pReproductor->SetBicho(m_pBicho);
  if (r == 0) {
    r = m_pVigilador->SetBicho(m_pBicho);
    m_pVigilador->SetGestorMovimiento(m_pGestor.get());
  }
  if (r == 0) {
    r = m_pMuerte->SetBicho(m_pBicho);
    m_pMuerte->SetGestorMovimiento(m_pGestor.get());
  }
  if (pBicho) pBicho->m_uFlagsCursor |= FL_CUR_DISPARABLE;
  return r;
}

// The watcher and the death part hold a raw pointer to the manager owned here, so it is handed
// over again after a load has replaced the parts.
void ComporCocodrilo::PostCarga() {
  if (m_pVigilador) m_pVigilador->SetGestorMovimiento(m_pGestor.get());
  if (m_pMuerte) m_pMuerte->SetGestorMovimiento(m_pGestor.get());
}

void ComporCocodrilo::Desliga() {
  if (m_pBicho) {
    if (m_pMuerte) m_pMuerte->QuitaBicho();
    if (m_pVigilador) m_pVigilador->QuitaBicho();
    if (m_pGestor) m_pGestor->Termina();
    if (m_pReproductor) m_pReproductor->QuitaBicho();
  }
  CComportamiento::Desliga();
}

// iParam carries a pointer to the impact message. The wait starts whatever the state was, so a hit
// also cuts short a feeding.
void ComporCocodrilo::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje != MSG_ERES_IMPACTADO || !iParam || !m_pMuerte) return;
  m_pMuerte->RecibeImpacto(reinterpret_cast<const TMensajeImpacto*>(iParam));
  Espera();
}

void ComporCocodrilo::Espera() {
  m_iEspera = TICKS_ESPERA;
  m_eEstado = ESPERANDO;
  m_pVictima = nullptr;
}

// When already on the route the patrol order is not repeated, which would restart it; only the
// wait and the two creatures are cleared.
void ComporCocodrilo::VuelveARuta() {
  if (m_eEstado != SIGUIENDO_RUTA) {
    m_pGestor->Para();
    m_pGestor->SiguePatrullaje();
  }
  m_eEstado = SIGUIENDO_RUTA;
  m_iEspera = -1;
  m_pVictima = m_pAgresor = nullptr;
}

void ComporCocodrilo::Ataca() {
  if (!m_pVictima) return VuelveARuta();
  m_pGestor->Para();
  m_pGestor->VeABicho(m_pVictima, VELOCIDAD, 1, 0, 2, kCocoMovilidad, 0);
  m_eEstado = ATACANDO;
  m_iEspera = -1;
  m_pAgresor = nullptr;
}

// Delivers the bite as an ordinary impact message, then starts the feeding sequence whose end Run
// waits for.
void ComporCocodrilo::Zampa() {
  if (!m_pVictima) return VuelveARuta();
  TImpacto impacto;
  impacto.InitDeTabla(IMPACTO_ZAMPAR);
  const TVector3& v = m_pBicho->m_Pos.vPos;
  // The message and the impact live on this stack frame, so the victim may use them only during
  // the call.
  TMensajeImpacto m{m_pBicho, nullptr, &impacto, v.x, v.y, v.z, m_pBicho->m_Pos.pSector, 0};
  m_pVictima->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  m_pReproductor->Lanza(SEC_ZAMPANDO_BICHO);
  m_eEstado = ZAMPANDO;
  m_iEspera = -1;
  m_pAgresor = nullptr;
}

// Looks for a clear straight line of DISTANCIA_HUIDA, starting directly away from the aggressor.
// The turns accumulate with alternating sign: 0, +10, -20, +30 degrees give headings of 0, +10,
// -10, +20 and so on, up to +90 at the eighteenth try. With no clear line it waits instead.
// m_pAgresor must be set, as Percibe does just before calling.
void ComporCocodrilo::Huye() {
  const TVector3& o = m_pBicho->m_Pos.vPos;
  const TVector3& a = m_pAgresor->m_Pos.vPos;
  uint32_t aAngulo = det::angle_from_atan2(o.y - a.y, o.x - a.x);
  for (int32_t i = 0; i < 18; ++i) {
    const int32_t iGiro = (i % 2 == 1 ? 1 : -1) * i * 10;
    aAngulo += uint32_t(int32_t(det::angle_from_degrees(double(iGiro))));
    float c, s;
    det::cos_sin_float(aAngulo, c, s);
    const TVector3 q{o.x + c * DISTANCIA_HUIDA, o.y + s * DISTANCIA_HUIDA, o.z};
    CSector* pFin = nullptr;
    TVector3 parada = q;
    if (!m_pBicho->m_Pos.pSector ||
        !TrazaLineaMovimiento(o, q, m_pBicho->m_Pos.pSector, kCocoMovilidad, &pFin, &parada, nullptr, m_pBicho))
      continue;
    m_pGestor->Para();
    m_pGestor->IrAPunto({q, pFin}, VELOCIDAD, 1, 0, 0, kCocoMovilidad, 2);
    m_eEstado = HUYENDO;
    m_iEspera = -1;
    m_pVictima = nullptr;
    return;
  }
  GLOG("El cocodrilo %s no es capaz de encontrar una posici\xf3n de huida! Lo pongo a esperar.\n", m_pBicho->m_szToken);
  Espera();
}

// Scans everything in sight first and decides afterwards, in this order: a mount causes flight, a
// victim found on the route starts the hunt, and an alarm ends whatever else is going on.
void ComporCocodrilo::Percibe() {
  const CArrayDin<TBichoVisto>* pVistos = m_pBicho->m_pVista ? m_pBicho->m_pVista->GetVistos() : nullptr;
  if (!pVistos) return;
  bool bAlarma = false;
  CBicho* pAgresor = nullptr;
  for (int32_t i = 0; i < pVistos->Num(); ++i) {
    CBicho* p = (*pVistos)[i].ref.Get();
    if (!p) continue;
    const int32_t k = p->m_eTipoInfoEspecial;
    // The conditional expressions below choose which of the two flags is set to true. A soldier or
    // squad member without a motor counts as prey.
    bool bPresa = false;
    if (k == INFO_ESPECIAL_ALEMAN_SCRIPT || k == INFO_ESPECIAL_SOLDADO_PATRULLA) {
      (p->m_pMotor && p->m_pMotor->TengoIniciativaMovimiento() ? bAlarma : bPresa) = true;
    } else if (GetIndiceComando(p) != 0) {
      (p->m_pMotor && p->m_pMotor->AlarmaAnimal() ? bAlarma : bPresa) = true;
    } else if (k == INFO_ESPECIAL_MONTURA) {
      // The last mount in the list wins, while a victim, once chosen, is not replaced by later
      // prey.
      pAgresor = p;
    }
    if (bPresa && !m_pVictima) m_pVictima = p;
  }
  // Nothing seen interrupts the feeding; Run leaves this state when the sequence ends.
  if (m_eEstado == ZAMPANDO) return;
  if (pAgresor) {
    m_pAgresor = pAgresor;
    return Huye();
  }
  if (m_pVictima && m_eEstado == SIGUIENDO_RUTA) {
    const CSector* sv = m_pVictima->m_Pos.pSector;
    const CSector* sc = m_pBicho->m_Pos.pSector;
    // True if either of the two is out of the water, and a missing sector counts as out. With the
    // victim on the bank, 50 units away gives 2500 and a stalk, 30 units gives 900 and a direct
    // attack; with both in the water it attacks at any distance.
    const bool bFueraDelAgua = !(sv && sv->EsAcuatico()) || !(sc && sc->EsAcuatico());
    if (bFueraDelAgua && CocoDist2(m_pVictima->m_Pos.vPos, m_pBicho->m_Pos.vPos) >= 1600.0f) {
      m_pGestor->Para();
      m_pGestor->VeABicho(m_pVictima, VELOCIDAD, 0, 0, 2, kCocoMovilidad, 0);
      m_eEstado = ACECHANDO;
      return;
    }
    return Ataca();
  }
  if (!bAlarma || m_eEstado == SIGUIENDO_RUTA) return;
  // The pursuit order is left in place here. The switch in Run then goes through VuelveARuta,
  // which stops it, once no sequence is playing.
  if (m_eEstado == ACECHANDO || m_eEstado == ATACANDO) {
    m_eEstado = PERDIENDO_ALMUERZO;
  } else {
    m_pGestor->Para();
    m_pGestor->SiguePatrullaje();
    m_eEstado = SIGUIENDO_RUTA;
  }
  m_iEspera = -1;
  m_pVictima = m_pAgresor = nullptr;
}

// Init builds m_pMuerte last, so testing it also covers the other three parts, which are used
// below without a test.
void ComporCocodrilo::Run() {
  if (!m_bActivo || !m_pBicho || !m_pMuerte || m_eEstado == MUERTO || m_pMuerte->GetSalud() == 2) return;
  m_pGestor->Run();
  m_pReproductor->Run();
  m_pVigilador->Run();
  m_pMuerte->Run();
  Percibe();
  // Read after Percibe, which may just have given the manager a new order.
  const int32_t iGestor = m_pGestor->GetEstado();
  const bool bHecho = iGestor == GestorMovimiento::CUMPLIDO, bFallo = iGestor == GestorMovimiento::FALLADO;
  switch (m_eEstado) {
    case INICIO:
      if (m_pBicho->m_pVista) {
        m_pBicho->m_pVista->m_auPuedeVer[0] |= kCocoVista;
        m_pBicho->m_pVista->SetRangoFijo(true);
      }
      return VuelveARuta();
    case SIGUIENDO_RUTA:
      return;
    case ACECHANDO:
      // A stalk under way becomes an attack once the victim is closer than 100 units.
      if (iGestor == GestorMovimiento::EJECUTANDO && m_pVictima &&
          CocoDist2(m_pVictima->m_Pos.vPos, m_pBicho->m_Pos.vPos) < 10000.0f)
        return Ataca();
      if (bHecho) return Zampa();
      if (bFallo) VuelveARuta();
      return;
    case ATACANDO:
      if (bHecho) return Zampa();
      if (bFallo) VuelveARuta();
      return;
    case ZAMPANDO:
    case PERDIENDO_ALMUERZO:
      if (m_pReproductor->GetEstado() != CReproductorSecuencia::REPRODUCIENDO) VuelveARuta();
      return;
    case HUYENDO:
      if (bHecho || bFallo) Espera();
      return;
    case ESPERANDO:
      // Decrements before testing: from 20 the count reaches 0 on the twentieth pass and the route
      // resumes on the twenty-first.
      if (--m_iEspera < 0) VuelveARuta();
      return;
    default:
      GLOG("ERR: Estado no observado en el Run del cocodrilo %s, lo mato.\n", m_pBicho->m_szToken);
      m_eEstado = MUERTO;
      m_iEspera = TICKS_ESPERA;
      m_pVictima = m_pAgresor = nullptr;
      return;
  }
}

// The extra last entry serves any value outside the range: both -1 and NUM_ESTADOS give
// "DESCONOCIDO".
const char* ComporCocodrilo::NombreEstado(int32_t e) {
  static const char* const kNombres[NUM_ESTADOS + 1] = {
      "INICIO",   "SIGUIENDO RUTA", "ACECHANDO",          "ATACANDO", "ZAMPANDO",
      "HUYENDO",  "ESPERANDO",      "PERDIENDO ALMUERZO", "MUERTO",   "DESCONOCIDO"};
  return kNombres[e >= 0 && e < NUM_ESTADOS ? e : NUM_ESTADOS];
}

void ComporCocodrilo::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char sz[256];
  std::snprintf(sz, sizeof sz, "Estado: %s\nTiempo de Espera: %d\nBicho Victima: %s\nBicho Agresor: %s\n",
                NombreEstado(m_eEstado), m_iEspera, m_pVictima ? m_pVictima->m_szToken : "Ninguno",
                m_pAgresor ? m_pAgresor->m_szToken : "Ninguno");
  pTraza->AddEntry("COMPOR:", "COCODRILO", sz);
  if (m_pGestor) m_pGestor->DebugInfo(pTraza);
  if (m_pMuerte) m_pMuerte->DebugInfo(pTraza);
}

// Loading drops the present parts and references before reading, so nothing of the old state mixes
// with the record.
int32_t ComporCocodrilo::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) {
    Libera();
    Limpia();
  }
  if (CComportamiento::grabacarga(bGraba, p) != 0) return 1;
  if (!m_bActivo || !m_pBicho) return 0;
  uint8_t img[8] = {};
  // The chain fixes the record's order for both directions: state and wait, victim, aggressor,
  // parts. It stops at the first failure, and a state out of range is refused before the rest is
  // read.
  const bool b = ::GrabaCargaBloque(bGraba, img, p, [&](CBloqueCrudo& k) { k.I32(0, m_eEstado), k.I32(4, m_iEspera); }) == 0 &&
                 m_eEstado >= 0 && m_eEstado < NUM_ESTADOS && GrabaCargaBicho(bGraba, &m_pVictima, p) == 0 &&
                 GrabaCargaBicho(bGraba, &m_pAgresor, p) == 0 &&
                 GrabaCargaPartesAnimal(bGraba, p, m_pGestor, m_pReproductor, m_pVigilador, m_pMuerte);
  if (!b) {
    GLOG("ERR: ComporCocodrilo: cuerpo guardado no valido (%s)\n", m_pBicho->m_szToken);
    // Nothing of a refused record stays: no parts, no victim or aggressor read before the fault.
    Libera();
    Limpia();
    CComportamiento::Desactiva();
    return 1;
  }
  if (!bGraba) {
    if (m_pGestor) m_pGestor->SetBicho(m_pBicho);
    PostCarga();
  }
  return 0;
}
