/*
 * Gives a unit a light that can turn, blink, be switched by messages and be broken by a hit. Init
 * reads the settings, and Liga then needs them to create the light at the unit's position, so Init
 * has to come first. From there Run animates the light through the same pointer that the message
 * handler switches. The helpers in luces take the light and its flags as parameters and keep no
 * state of their own.
 */
#include "Juego/Comportamientos/ComporBombilla.h"

#include <cmath>

#include "Base/DebugTraceList.h"
#include "Base/Distancias.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace luces {

// The light starts lit. The unit is flagged FL_CUR_DISPARABLE even when CreaFoco returns null.
FocoLogico* CreaLuz(CBicho* pBicho, bool bConGrafico, const TVector3& vTarget, float fRadio) {
  if (!pBicho || !g_pMundo) return nullptr;
  TDatosFoco datos;
  datos.szNombre = pBicho->m_szToken;
  datos.bConGrafico = bConGrafico ? 1 : 0;
  datos.vPos = pBicho->m_Pos.vPos;
  datos.vTarget = vTarget;
  datos.fRadio = fRadio;
  FocoLogico* pFoco = g_pMundo->CreaFoco(datos, pBicho->m_iEscenario);
  if (pFoco) pFoco->Enciende(1);
  pBicho->m_uFlagsCursor |= FL_CUR_DISPARABLE;
  return pFoco;
}

// Only a light the world still lists: two behaviours may name the same one after a load.
void SueltaLuz(FocoLogico*& pFoco) {
  if (pFoco && g_pMundo && g_pMundo->m_lFocos.Busca(pFoco)) g_pMundo->BorraFoco(pFoco);
  pFoco = nullptr;
}

// Returns true for the four messages it knows, even if nothing changes. Breaking is final: later
// on/off messages no longer touch bEncendida or the light.
bool Conmuta(int32_t iMensaje, FocoLogico* pFoco, uint8_t& bEncendida, uint8_t& bRota, uint8_t bRompible) {
  switch (iMensaje) {
    case MSG_ERES_IMPACTADO:
    case MSG_TE_METO_UN_CHINAZO:
      if (bRompible && !bRota) {
        bRota = 1;
        if (pFoco) pFoco->Enciende(0);
      }
      return true;
    case MSG_APAGATE:
    case MSG_ENCIENDETE:
      if (!bRota) {
        bEncendida = iMensaje == MSG_ENCIENDETE ? 1 : 0;
        if (pFoco) pFoco->Enciende(bEncendida);
      }
      return true;
    default: return false;
  }
}

void DebugInfo(DebugTraceList* pTraza, const char* szTitulo, const FocoLogico* pFoco) {
  if (!pTraza) return;
  char szTexto[2024] = {};
  if (pFoco) pFoco->GetInfoDebug(szTexto, sizeof szTexto);
  pTraza->AddEntry(szTitulo, "GENERAL", szTexto);
}

}  // namespace luces

ComporBombilla::~ComporBombilla() { luces::SueltaLuz(m_pFoco); }

// Clears m_pFoco without deleting the light, so Init calls Desactiva first to release it.
void ComporBombilla::Resetea() {
  m_bGirando = m_bParpadeante = m_bRompible = m_bRota = 0;
  m_bConFocoGrafico = 1;
  m_bEncendida = 1;
  m_iVelGiro = m_iPasoParpadeo = m_iValorParpadeo = 0;
  m_fRadioLuz = 64.0f;
  m_fRadioGiro = 0.0f;
  m_aAnguloGiro = 0;
  m_vPosTarget = {0, 0, 0};
  m_pFoco = nullptr;
}

void ComporBombilla::RecargaParpadeo() {
  // m_iPasoParpadeo is the next entry to load, not the one counting down. After the last entry it
  // wraps to 0.
  m_iValorParpadeo = kTicksParpadeo[m_iPasoParpadeo];
  m_iPasoParpadeo = (m_iPasoParpadeo + 1) % PASOS_PARPADEO;
}

int32_t ComporBombilla::Init(const CMsb* pMsb) {
  Desactiva();
  Resetea();
  if (!pMsb || !pMsb->GetTagged("POS_TARGET_LUZ")) {
    GLOG("WAR: No Encontrado Tag: %s\n", "POS_TARGET_LUZ");
    GLOG("ERR: una bombilla no tiene POS_TARGET_LUZ en el .mis\n");
    GLOG("ERR: No Encontrado Tag: %s\n", "POS_TARGET_LUZ");
    return 1;
  }
  pMsb->GetVector3Def("POS_TARGET_LUZ", m_vPosTarget, 0, 0, 0);
  m_fRadioLuz = pMsb->GetFloatDef("RADIO_LUZ", 64.0f);
  m_iVelGiro = pMsb->GetIntDef("VEL_GIRO", 0);
  m_bParpadeante = pMsb->GetBoolDef("PARPADEANTE", false) ? 1 : 0;
  m_bConFocoGrafico = pMsb->GetBoolDef("CON_FOCOGRAFICO", true) ? 1 : 0;
  m_bGirando = m_iVelGiro != 0 ? 1 : 0;
  if (m_bParpadeante) RecargaParpadeo();
  m_bRompible = pMsb->GetBoolDef("ROMPIBLE", false) ? 1 : 0;
  return CComportamiento::Init(pMsb);
}

int32_t ComporBombilla::Liga(CBicho* pBicho) {
  const int32_t r = CComportamiento::Liga(pBicho);
  if (!pBicho) return r;
  // Binding again would otherwise leave the earlier light in the world with no owner.
  luces::SueltaLuz(m_pFoco);
  m_pFoco = luces::CreaLuz(pBicho, m_bConFocoGrafico, m_vPosTarget, m_fRadioLuz);
  if (m_bGirando) m_fRadioGiro = std::sqrt(Distancia2(m_vPosTarget, pBicho->m_Pos.vPos));
  return r;
}

void ComporBombilla::Desactiva() {
  // The base is only deactivated if active, but the light is released either way.
  if (m_bActivo) CComportamiento::Desactiva();
  luces::SueltaLuz(m_pFoco);
}

void ComporBombilla::Run() {
  // A broken light stops turning as well; one that is merely switched off keeps turning.
  if (!m_bActivo || !m_pFoco || m_bRota) return;
  if (m_bGirando) {
    // VEL_GIRO is in degrees per call and 2^31 stands for 180 degrees. A speed of 90 adds
    // 1073741824, so four calls make a full turn.
    m_aAnguloGiro += det::wrap_angle(double(m_iVelGiro) * 2147483648.0 / 180.0);
    float c, s;
    det::cos_sin_float(m_aAnguloGiro, c, s);
    // m_vPosTarget stays the fixed centre of the circle, so no error builds up; the height does
    // not change.
    m_pFoco->SetTarget({m_vPosTarget.x + m_fRadioGiro * c, m_vPosTarget.y + m_fRadioGiro * s, m_vPosTarget.z});
  }
  // The countdown only moves while the light is switched on, and freezes otherwise. A loaded value
  // of 3 toggles on the third call. The toggle leaves m_bEncendida alone, since that holds the
  // last on/off order.
  if (m_bEncendida && m_bParpadeante && --m_iValorParpadeo <= 0) {
    m_pFoco->Enciende(m_pFoco->m_bEncendido ? 0 : 1);
    RecargaParpadeo();
  }
}

void ComporBombilla::RecibeMensaje(int32_t iMensaje, intptr_t /*iParam*/) {
  luces::Conmuta(iMensaje, m_pFoco, m_bEncendida, m_bRota, m_bRompible);
}

void ComporBombilla::DebugInfo(DebugTraceList* pTraza) { luces::DebugInfo(pTraza, "ComporBombilla: ", m_pFoco); }

int32_t ComporBombilla::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporBombilla", {}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { Resetea(); },
      [&](bool g) {
        uint8_t img[44] = {};
        // The same callback serves saving and loading, so the offsets are the saved layout. Bytes
        // 6 and 7 are unused.
        if (GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
              b.Byte(0, m_bGirando);
              b.Byte(1, m_bParpadeante);
              b.Byte(2, m_bConFocoGrafico);
              b.Byte(3, m_bEncendida);
              b.Byte(4, m_bRota);
              b.Byte(5, m_bRompible);
              b.I32(8, m_iVelGiro);
              b.I32(12, m_iPasoParpadeo);
              b.I32(16, m_iValorParpadeo);
              b.F32(20, m_fRadioLuz);
              b.F32(24, m_fRadioGiro);
              b.U32(28, m_aAnguloGiro);
              b.F32(32, m_vPosTarget.x);
              b.F32(36, m_vPosTarget.y);
              b.F32(40, m_vPosTarget.z);
            }) != 0)
          return 1;
        // RecargaParpadeo indexes kTicksParpadeo with this value before wrapping it, so an
        // out-of-range step would read outside the table.
        if (m_iPasoParpadeo < 0 || m_iPasoParpadeo >= PASOS_PARPADEO) {
          GLOG("ERR: ComporBombilla: paso de parpadeo %d fuera de 0..7\n", m_iPasoParpadeo);
          return 1;
        }
        return GrabaCargaFoco(g, &m_pFoco, p);
      });
}
