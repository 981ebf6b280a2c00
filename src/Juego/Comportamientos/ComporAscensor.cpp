/*
 * Drives a lift between two stops by turning messages into motor orders, and keeps a small status
 * record up to date. Init reads the settings and builds the damage receiver and the passenger
 * manager; Liga then publishes the address of m_Info, and Desliga takes it back. RecibeMensaje
 * picks a direction from the motor's position reading, while Run refreshes the record and decides
 * whether the animation may be cached. grabacarga writes and reads one shared sequence, so its
 * steps must keep their order.
 */
#include "Juego/Comportamientos/ComporAscensor.h"

#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/GestorImpactosVehiculo.h"
#include "Juego/Comportamientos/QuietudVehiculo.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Motor.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/CampoGrabacarga.h"

void CComporAscensor::Libera() {
  m_pImpactos.reset();
  m_pPasajeros.reset();
}

void CComporAscensor::Desactiva() {
  if (m_bActivo) Libera();
  CComportamiento::Desactiva();
}

// Callers compare this with 0.5: below counts as the lower half of the trip, above as the upper.
// Without a unit or motor it gives 0, the same as standing at the lower stop.
float CComporAscensor::Parada() const {
  return m_pBicho && m_pBicho->m_pMotor ? m_pBicho->m_pMotor->GetParamMovimiento() : 0.0f;
}

int32_t CComporAscensor::Init(const CMsb* p) {
  Desactiva();
  m_Info = TInfoAscensor();
  m_fVelSubida = m_fVelBajada = 0;
  m_bControlTeclas = m_bDireccion = m_bConfigurado = m_bContadorQuietud = m_bCacheado = m_bEstropeado = 0;
  m_iContadorQuietud = m_iTipoImpactos = 0;
  if (CComportamiento::Init(p) != 0 || !p) return 1;
  auto falla = [this] {
    Desactiva();
    return 1;
  };
  // Blocks the three travel messages; boarding and leaving are still passed on.
  m_bEstropeado = p->GetBoolDef("ESTROPEADO", false) ? 1 : 0;
  const CMsb* pVel = p->GetTagged("VEL");
  if (!pVel) return falla();
  m_fVelSubida = pVel->GetFloatDef("SUBIDA", 0);
  m_fVelBajada = pVel->GetFloatDef("BAJADA", 0);
  char sz[100] = {};
  p->GetStringDef("TIPO_RECEPCION_IMPACTO", sz, int32_t(sizeof sz), "");
  m_pImpactos.reset(CreaGestorImpactos(sz));
  if (!m_pImpactos || m_pImpactos->Init(p->GetTagged("RECEPTOR_IMPACTOS")) != 0) return falla();
  // Kept because a load has no settings to read a name from: grabacarga rebuilds the receiver from
  // this number.
  m_iTipoImpactos = m_pImpactos->m_iTipoRecepcion;
  m_pPasajeros = std::make_unique<CGestorPasajeros>();
  if (m_pPasajeros->Init(p->GetTagged("GESTOR_PASAJEROS")) != 0) return falla();
  m_bConfigurado = 1;
  return 0;
}

int32_t CComporAscensor::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0 || !m_pBicho) return 1;
  // The address of the member is passed, and Run goes on writing to that same record.
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_ASCENSOR, &m_Info);
  m_pBicho->m_iTipoTraza = 2;
  m_pBicho->m_iTipoTrazaAux = 1;
  return m_pPasajeros ? m_pPasajeros->Liga(m_pBicho) : 1;
}

void CComporAscensor::Desliga() {
  if (m_pBicho) PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
  CComportamiento::Desliga();
  if (m_pPasajeros) m_pPasajeros->Desliga();
}

// Callers must have checked m_pBicho. The speed goes in before the order to travel; point 1 is the
// upper stop and point 0 the lower.
void CComporAscensor::Viaja(bool bSube) {
  Motor* m = m_pBicho->m_pMotor;
  if (!m) return;
  m->SetVelocidadDeseada(bSube ? m_fVelSubida : m_fVelBajada);
  m->GotoPuntoNum(bSube ? 1 : 0);
}

void CComporAscensor::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (!m_bConfigurado || !m_pBicho) return;
  const float f = Parada();
  // With a reading of 0.2, SUBE and TOGGLE go up and BAJA is ignored; with 0.8, BAJA and TOGGLE go
  // down and SUBE is ignored; at exactly 0.5 none of the three acts. Whether the lift is already
  // moving is not asked.
  switch (iMensaje) {
    case MSG_ASCENSOR_SUBE:
      if (!m_bEstropeado && f < 0.5f) Viaja(true);
      break;
    case MSG_ASCENSOR_BAJA:
      if (!m_bEstropeado && f > 0.5f) Viaja(false);
      break;
    case MSG_ASCENSOR_TOGGLE_PISO:
      if (!m_bEstropeado && f != 0.5f) Viaja(f < 0.5f);
      break;
    case MSG_PASAJERO_RECIENENTRADO:
      if (m_pPasajeros) m_pPasajeros->PasajeroEntra(reinterpret_cast<const TMensajePasajeroEntrado*>(iParam));
      break;
    case MSG_PASAJERO_RECIENSALIDO:
      if (m_pPasajeros) m_pPasajeros->PasajeroSale(reinterpret_cast<const TMensajePasajeroSalido*>(iParam));
      break;
    default: break;
  }
}

void CComporAscensor::Run() {
  if (!m_pBicho) return;
  if (m_bConfigurado) {
    const bool bMueve = m_pBicho->m_pMotor && m_pBicho->m_pMotor->TengoIniciativaMovimiento();
    const float f = Parada();
    m_Info.bSeMueve = bMueve ? 1 : 0;
    // Both are 0 while the lift moves; at rest at most one is 1, up below 0.5 and down above it.
    m_Info.bPuedeSubir = !bMueve && f < 0.5f ? 1 : 0;
    m_Info.bPuedeBajar = !bMueve && f > 0.5f ? 1 : 0;
    if (m_pPasajeros) m_pPasajeros->Run();
  }
  // Exact comparison with the last tick's values: the smallest change counts as movement, and so
  // does a passenger still in transit.
  const bool bQuieto = m_pBicho->m_Pos.vPos.x == m_vUltimaPos.x && m_pBicho->m_Pos.vPos.y == m_vUltimaPos.y &&
                       m_pBicho->m_Pos.vPos.z == m_vUltimaPos.z && m_pBicho->m_aAngulo == m_aUltimoAngulo &&
                       (!m_pPasajeros || m_pPasajeros->NadieEnTransito());
  // Stored after the comparison; the other way round the position and angle would match on every
  // tick.
  m_vUltimaPos = m_pBicho->m_Pos.vPos;
  m_aUltimoAngulo = m_pBicho->m_aAngulo;
  m_pBicho->SetCacheAnim(TQuietudVehiculo::Paso(bQuieto, m_bContadorQuietud, m_iContadorQuietud, m_bCacheado));
}

void CComporAscensor::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza || !m_pBicho) return;
  TVector3 v{0, 0, 0};
  const TPasajeroHabitaculo* c = m_pBicho->m_pHabitaculo ? m_pBicho->m_pHabitaculo->GetConductor() : nullptr;
  if (c && c->pBicho)
    v = {c->pBicho->m_Pos.vPos.x - m_pBicho->m_Pos.vPos.x, c->pBicho->m_Pos.vPos.y - m_pBicho->m_Pos.vPos.y,
         c->pBicho->m_Pos.vPos.z - m_pBicho->m_Pos.vPos.z};
  auto SiNo = [](uint8_t b) { return b ? "SI" : "NO"; };
  char sz[800];
  std::snprintf(sz, sizeof sz,
                "Estropeado:                   %s\nCache:                        %s\nPos Conductor local:          "
                "%f,%f,%f\nControl por teclas:           %s\nDireccion antigua es avance   %s\nVel deseada:         "
                "         %f\nSeMueve:                      %s\nPuedeSubir:                   %s\nPuedeBajar:      "
                "             %s\n",
                SiNo(m_bEstropeado), m_bCacheado ? "ACTIVA" : "NO ACTIVA", double(v.x), double(v.y), double(v.z),
                SiNo(m_bControlTeclas), SiNo(m_bDireccion),
                double(m_pBicho->m_pMotor ? m_pBicho->m_pMotor->GetVelocidad() : 0.0f), SiNo(m_Info.bSeMueve),
                SiNo(m_Info.bPuedeSubir), SiNo(m_Info.bPuedeBajar));
  pTraza->AddEntry("CComporAscensor: ", "GENERAL", sz);
  if (m_pImpactos) m_pImpactos->DebugInfo(pTraza);
  if (m_pPasajeros) m_pPasajeros->DebugInfo(pTraza);
}

int32_t CComporAscensor::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  if (!bGraba) m_Info = TInfoAscensor();
  if (CComportamiento::grabacarga(bGraba, s) != 0) return 1;
  // An inactive or unattached behaviour has no body in the stream, on writing and on reading
  // alike.
  if (!m_bActivo || !m_pBicho) return 0;
  auto falla = [&] {
    GLOG("ERR: CComporAscensor: cuerpo guardado no valido (%s)\n", m_pBicho ? m_pBicho->m_szToken : "");
    Libera();
    CComportamiento::Desactiva();
    return 1;
  };
  CCampoGrabacarga c(bGraba, s);
  c.Etiqueta("ASCE", false);
  if (!c.Bien()) return falla();
  uint8_t img[TAM_BLOQUE] = {};
  // Fixed layout of 42 bytes: the numbers are byte offsets, with gaps at 13 to 15 and 34 to 35.
  // Moving an offset would misread existing saves; reordering the class members would not.
  if (GrabaCargaBloque(bGraba, img, s, [&](CBloqueCrudo& b) {
        b.F32(0, m_fVelSubida), b.F32(4, m_fVelBajada);
        b.Byte(8, m_bControlTeclas), b.Byte(9, m_Info.bSeMueve), b.Byte(10, m_Info.bPuedeSubir),
            b.Byte(11, m_Info.bPuedeBajar), b.Byte(12, m_bDireccion);
        b.F32(16, m_vUltimaPos.x), b.F32(20, m_vUltimaPos.y), b.F32(24, m_vUltimaPos.z), b.U32(28, m_aUltimoAngulo);
        b.Byte(32, m_bConfigurado), b.Byte(33, m_bContadorQuietud), b.I32(36, m_iContadorQuietud);
        b.Byte(40, m_bCacheado), b.Byte(41, m_bEstropeado);
      }) != 0)
    return falla();
  c.I32(m_iTipoImpactos);
  // Presence word: a load creates the manager only if one was saved, so the reads that follow
  // match the writes.
  uint32_t uPas = m_pPasajeros ? 1 : 0;
  c.U32(uPas);
  if (!c.Bien()) return falla();
  if (!bGraba) m_pPasajeros.reset(uPas ? new CGestorPasajeros : nullptr);
  if (m_pPasajeros && m_pPasajeros->grabacarga(bGraba, s) != 0) return falla();
  if (!bGraba) {
    // Needs m_iTipoImpactos, read just above, and must come before the receiver's own data. The
    // record is then published again, as Liga does.
    m_pImpactos.reset(CreaGestorImpactos(m_iTipoImpactos));
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_ASCENSOR, &m_Info);
  }
  if (m_pImpactos && m_pImpactos->GrabaCarga(bGraba, s) != 0) return falla();
  c.Etiqueta("ASCE", false);
  return c.Bien() ? 0 : falla();
}
