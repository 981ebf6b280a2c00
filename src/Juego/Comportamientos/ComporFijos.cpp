#include "Juego/Comportamientos/ComporFijos.h"

#include <cstdio>
#include <cstring>

#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/Mundo.h"
#include "Utils/BloqueGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

CBicho* BichoDe(const char* szToken) {
  return szToken[0] && g_pMundo ? dynamic_cast<CBicho*>(g_pMundo->GetBicho(szToken, true)) : nullptr;
}

void LeeVector(const CMsb* pMsb, const char* szClave, TVector3& v) {
  if (pMsb) pMsb->GetVector3Def(szClave, v, 0, 0, 0);
}

}  // namespace

// ---- Footprint ----

int32_t ComporPisada::Init(const CMsb* pMsb) {
  CComportamiento::Init(pMsb);
  m_pDueno = nullptr;
  m_szDueno[0] = '\0';
  if (pMsb) pMsb->GetStringDef("DUENOPISADA", m_szDueno, sizeof m_szDueno, "");
  m_fAngulo = pMsb ? pMsb->GetFloatDef("ANGULO", 0.0f) : 0.0f;
  m_iVida = pMsb ? pMsb->GetIntDef("TIEMPOVIDA", 0) : 0;
  return 0;
}

int32_t ComporPisada::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_pDueno);
  return 0;
}

void ComporPisada::PostInit() { m_pDueno = BichoDe(m_szDueno); }

int32_t ComporPisada::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporPisada", {INFO_ESPECIAL, &m_pDueno, true},
      [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        m_pDueno = nullptr;
        m_fAngulo = 0.0f;
        m_iVida = m_iNumero = 0;
        m_byReservado = 0;
      },
      [&](bool g) {
        if (GrabaCargaBicho(g, &m_pDueno, p) != 0) return 1;
        if (!g) std::snprintf(m_szDueno, sizeof m_szDueno, "%s", m_pDueno ? m_pDueno->m_szToken : "");
        uint8_t img[12] = {};
        if (GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
              b.F32(0, m_fAngulo);
              b.I32(4, m_iVida);
              b.I32(8, m_iNumero);
            }) != 0)
          return 1;
        return GrabaCargaCampo(p, g, &m_byReservado, 1);
      });
}

// ---- Ladder access ----

int32_t ComporAccesoEscala::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, static_cast<TInfoAccesoEscala*>(this));
  return 0;
}

int32_t ComporAccesoEscala::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporAccesoEscala", {INFO_ESPECIAL, static_cast<TInfoAccesoEscala*>(this), true},
      [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        m_bArriba = 0;
        m_vPos = {0, 0, 0};
        m_aAngulo = 0;
        m_pSector = nullptr;
        m_pEscala = nullptr;
      },
      [&](bool g) {
        uint8_t img[20] = {};
        if (GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
              b.Byte(0, m_bArriba);
              b.F32(4, m_vPos.x);
              b.F32(8, m_vPos.y);
              b.F32(12, m_vPos.z);
              b.U32(16, m_aAngulo);
            }) != 0)
          return 1;
        if (GrabaCargaSector(g, &m_pSector, p) != 0) return 1;
        if (GrabaCargaBicho(g, &m_pEscala, p) != 0) return 1;
        // An access belongs to a ladder.
        return !g && !m_pEscala ? 1 : 0;
      });
}

// ---- Pole ----

int32_t ComporPoste::Init(const CMsb* pMsb) {
  CComportamiento::Init(pMsb);
  m_fAltura = pMsb ? pMsb->GetFloatDef("ALTURA", 0.0f) : 0.0f;
  m_iRadioOclusor = pMsb ? pMsb->GetIntDef("RADIO_POSTE_OCLUSOR", 0) : 0;
  LeeVector(pMsb, "POSICION_POSTE_OCLUSOR", m_vPosOclusor);
  LeeVector(pMsb, "POSICION_BICHO", m_vPosBicho);
  m_szCable[0] = '\0';
  m_pCable = nullptr;
  if (pMsb) pMsb->GetStringDef("CABLE", m_szCable, sizeof m_szCable, "");
  return 0;
}

int32_t ComporPoste::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_fAltura);
  return 0;
}

void ComporPoste::PostInit() {
  m_pCable = m_szCable[0] && g_pMundo ? dynamic_cast<CCable*>(g_pMundo->GetCable(m_szCable)) : nullptr;
}

int32_t ComporPoste::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporPoste", {INFO_ESPECIAL, &m_fAltura, true},
      [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        m_fAltura = 0.0f;
        m_iRadioOclusor = 0;
        m_vPosOclusor = m_vPosBicho = {0, 0, 0};
        m_byReservado = 0;
        m_pCable = nullptr;
      },
      [&](bool g) {
        uint8_t img[24] = {};
        if (GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) {
              b.F32(0, m_fAltura);
              b.I32(4, m_iRadioOclusor);
              b.F32(8, m_vPosOclusor.x);
              b.F32(12, m_vPosOclusor.y);
              b.F32(16, m_vPosOclusor.z);
              b.Byte(20, m_byReservado);
            }) != 0)
          return 1;
        if (GrabaCargaCableRef(g, &m_pCable, p) != 0) return 1;
        uint8_t pos[12] = {};
        return GrabaCargaBloque(g, pos, p, [&](CBloqueCrudo& b) {
          b.F32(0, m_vPosBicho.x);
          b.F32(4, m_vPosBicho.y);
          b.F32(8, m_vPosBicho.z);
        });
      });
}

// ---- Garage door ----

int32_t ComporPuertaGaraje::Init(const CMsb* pMsb) {
  CComportamiento::Init(pMsb);
  m_bBajada = pMsb && pMsb->GetIntDef("EMPIEZA_BAJADA", 0) == 1 ? 1 : 0;
  return 0;
}

int32_t ComporPuertaGaraje::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporPuertaGaraje", {}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        m_bBajada = 0;
        for (TRegistro& r : m_aRegistros) r = TRegistro{};
        std::memset(m_abyReservado, 0, sizeof m_abyReservado);
      },
      [&](bool g) {
        uint8_t img[4] = {};
        if (GrabaCargaBloque(g, img, p, [&](CBloqueCrudo& b) { b.I32(0, m_bBajada); }) != 0) return 1;
        for (TRegistro& r : m_aRegistros)
          if (GrabaCargaCampo(p, g, r.abyGuardado, sizeof r.abyGuardado) != 0) return 1;
        return GrabaCargaCampo(p, g, m_abyReservado, sizeof m_abyReservado);
      });
}
