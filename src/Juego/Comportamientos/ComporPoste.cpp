/*
 * Reads a pole's set-up into m_Info, shares that record with the bound unit and settles the unit
 * in the world. Init fills the record from the keys, Liga adds the unit's angle and publishes the
 * record's address, and PostInit turns the cable's name into a pointer through the world and
 * places the unit. The published address is that of a member, so the record lives only as long as
 * this object.
 */
#include "Juego/Comportamientos/ComporPoste.h"

#include <cmath>
#include <cstdio>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/UtilesFijos.h"
#include "Juego/Geometria/AgarrePoste.h"
#include "Juego/Geometria/Cable.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t ComporPoste::Init(const CMsb* pMsb) {
  Desactiva();
  m_Info = TInfoPoste{};
  if (CComportamiento::Init(pMsb) != 0) return 1;
  if (!pMsb) return 0;
  m_Info.fAltura = pMsb->GetFloatDef("ALTURA", 0.0f);
  m_Info.iRadioOclusor = pMsb->GetIntDef("RADIO_POSTE_OCLUSOR", 0);
  pMsb->GetVector3Def("POSICION_POSTE_OCLUSOR", m_Info.posOclusor, 0, 0, 0);
  pMsb->GetStringDef("CABLE", m_Info.szCable, sizeof m_Info.szCable, "");
  // The flag tells a missing position from a real one at the origin; PostInit moves the unit only
  // when it is set.
  if (const CMsb* p = pMsb->GetTagged("POSICION_BICHO")) {
    p->ToVector3(m_Info.posBicho);
    m_Info.bTienePosBicho = 1;
  }
  return 0;
}

int32_t ComporPoste::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  m_Info.angulo = m_pBicho->m_aAngulo;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_Info);
  m_pBicho->m_uFlagsUsable |= FU_POSTE;
  m_pBicho->m_bEnLibreta = 0;
  return 0;
}

void ComporPoste::Desliga() {
  // Comes before the base call because the unit pointer is still needed to take back what Liga put
  // on the unit.
  if (m_pBicho) {
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
    m_pBicho->m_uFlagsUsable &= ~FU_POSTE;
  }
  CComportamiento::Desliga();
}

void ComporPoste::PostInit() {
  if (!m_pBicho) return;
  if (ZonaSeleccion* z = m_pBicho->m_pZonaSeleccion) z->m_fAltura = m_Info.fAltura;
  if (m_Info.szCable[0]) {
    m_Info.pCable = g_pMundo ? dynamic_cast<CCable*>(g_pMundo->GetCable(m_Info.szCable)) : nullptr;
    if (!m_Info.pCable) GLOG("No se ha encontrado el cable %s del bicho %s\n", m_Info.szCable, m_pBicho->m_szToken);
  }
  // Zone height and cable are settled by now, so a pole without the key keeps both and is simply
  // not moved.
  if (!m_Info.bTienePosBicho) {
    GLOG("WAR: El poste %s no tiene asignada la posici\xf3n del bicho\n", m_pBicho->m_szToken);
    return;
  }
  CSector* s = fijos::SectorEn(m_pBicho->m_iEscenario, m_Info.posBicho);
  fijos::Coloca(m_pBicho, m_Info.posBicho, s, m_pBicho->m_aAngulo);
}

bool ComporPoste::GetPosAgarre(const CBicho* pPoste, TDescriptorPos* pPos) { return PosAgarrePoste(pPoste, pPos); }

int32_t ComporPoste::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporPoste", {INFO_ESPECIAL, &m_Info, true}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { m_Info = TInfoPoste{}; },
      [&](bool g) {
        CCampoGrabacarga c(g, p);
        c.F32(m_Info.fAltura), c.I32(m_Info.iRadioOclusor), c.Vector(m_Info.posOclusor), c.U32(m_Info.angulo);
        // The cable reference goes to the stream directly, between two fields, so the field state
        // is checked before it. This order is the saved layout.
        if (!c.Bien() || GrabaCargaCableRef(g, &m_Info.pCable, p) != 0) return 1;
        c.Vector(m_Info.posBicho);
        return c.Bien() ? 0 : 1;
      });
}
