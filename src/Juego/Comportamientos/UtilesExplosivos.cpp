/*
 * Reads the explosion parameters from mission data and carries out the blow-up of a unit. Vuela is
 * the main path: it creates the world's explosion, calls Escombros for debris and scorch mark,
 * takes the unit out of its lists, emits both sounds and hides it. Effects are built under a
 * unique_ptr and handed to the world only once set up. The remaining functions format text for the
 * debug panel.
 */
#include "Juego/Comportamientos/UtilesExplosivos.h"

#include <cstdio>
#include <memory>
#include <type_traits>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "EngineGrafico/EfectosEscena.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RecursosFX.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"

namespace explosivos {

namespace {

// A required float or integer key: 0 and logged when missing.
template <class T>
bool Obligatorio(const CMsb* pMsb, const char* szClave, T& v) {
  // A null block counts as a missing key, so callers may pass the result of a failed block search.
  const CMsb* pNodo = pMsb ? pMsb->GetTagged(szClave) : nullptr;
  if (!pNodo) {
    GLOG("WAR: No Encontrado Tag: %s\n", szClave);
    GLOG("ERR: No Encontrado Tag: %s\n", szClave);
    v = T(0);
    return false;
  }
  // The getter follows the type of the field. An unsigned field goes through GetInt, so -1 in the
  // data would become 4294967295.
  if constexpr (std::is_floating_point_v<T>)
    v = pNodo->GetFloat();
  else
    v = T(pNodo->GetInt());
  return true;
}

template <class T>
void AParticulas(std::unique_ptr<T> p) {
  // The pointer is released only when there is a world to take it; otherwise the effect is
  // destroyed on leaving.
  if (g_pMundo) g_pMundo->MeteParticula(p.release());
}

}  // namespace

bool LeeObligatorios(const CMsb* pMsb, TParametros& p) {
  // The chain stops at the first missing key. Without ALTURA, for instance, both radii are read,
  // fAltura becomes 0 and the fields after it keep what they held.
  return Obligatorio(pMsb, "RADIOINI", p.fRadioIni) && Obligatorio(pMsb, "RADIOFIN", p.fRadioFin) &&
         Obligatorio(pMsb, "ALTURA", p.fAltura) && Obligatorio(pMsb, "VELEXPANSION", p.fVelExpansion) &&
         Obligatorio(pMsb, "DURACION", p.uDuracion) && Obligatorio(pMsb, "NUM_BRAZOS", p.uNumBrazos) &&
         Obligatorio(pMsb, "NUM_TROZOS", p.uNumTrozos);
}

void LeeTrozos(const CMsb* pMsb, char* szTrozos, size_t uTam) {
  // Set first so that a null block still yields an empty string; uTam must be at least 1 for both
  // terminators.
  szTrozos[0] = '\0';
  if (pMsb) pMsb->GetStringDef("TROZOS", szTrozos, int32_t(uTam), "");
  szTrozos[uTam - 1] = '\0';
}

void Escombros(int32_t iEscenario, const TVector3& vPos, const TVoladura& v, int32_t iClave) {
  GEFondo3D* pEscena = g_pMundo ? g_pMundo->GetFondo(iEscenario) : nullptr;
  if (!pEscena) return;
  // Larger requests are cut, not refused: 100 arms become 64.
  const uint32_t uBrazos = v.uBrazos < MAX_BRAZOS ? v.uBrazos : MAX_BRAZOS;
  // Only this kind uses uTrozos; every other value takes the normal effect, which receives no
  // piece count.
  if (v.eEscombros == ESCOMBROS_TOCHOS) {
    auto p = std::make_unique<GEEfectoExplosionEscombros>();
    if (p->Crea(pEscena, vPos, uBrazos, v.szTrozos, v.uTrozos) == 0) AParticulas(std::move(p));
  } else {
    auto p = std::make_unique<GEEfectoExplosion>();
    if (p->Crea(pEscena, vPos, uBrazos, v.szTrozos) == 0) AParticulas(std::move(p));
  }
  // The mark does not depend on the debris: it is added even when Crea failed.
  if (const GEGrafico* g = g_RecursosFX.GetLibreria().GetGrafico("GrndDark72"))
    pEscena->m_Huellas.AddHuellaBitmap(vPos, g, iClave);
}

void Vuela(CBicho* pBicho, const TVoladura& v) {
  if (!pBicho || !g_pMundo) return;
  // A copy, so the explosion, debris and sounds share one point whatever happens to the unit
  // meanwhile.
  const TVector3 vPos = pBicho->m_Pos.vPos;
  CSector* pSector = pBicho->m_Pos.pSector;
  g_pMundo->CreaExplosion(vPos, pSector, v.iExplosion, pBicho);
  if (v.eEscombros != SIN_ESCOMBROS) Escombros(pBicho->m_iEscenario, vPos, v, 500);
  if (pBicho->m_uFlagsListas) g_pMundo->SacaBichoDeListas(pBicho, uint8_t(pBicho->m_uFlagsListas));
  TocaSonido(v.uFli ? v.uFli : SECodigo("EXB1"), vPos, pBicho->m_iEscenario, pBicho->m_szToken, VOLUMEN);
  EmiteSonidoLogico(SECodigo("EXPL"), vPos, pSector, pBicho);
  pBicho->SetVisible(false);
}

void PanelParametros(char* sz, size_t n, const TParametros& p, float fRadio, const char* szTrasTrozos) {
  char szRadio[64] = "";
  // A negative radius leaves the prefix empty; 0 is still printed.
  if (fRadio >= 0.0f) std::snprintf(szRadio, sizeof szRadio, "\nm_Info.GetRadio() = %f", double(fRadio));
  std::snprintf(sz, n,
                "%s\nm_fRadioIni = %f\nm_fAltura = %f\nm_fVelExpansion = %f\nm_szTrozos = %s%s\nm_uDuracion = "
                "%d\nm_uNumBrazos = %d\nm_uNumTrozos = %d",
                szRadio, double(p.fRadioIni), double(p.fAltura), double(p.fVelExpansion), p.szTrozos, szTrasTrozos,
                int32_t(p.uDuracion), int32_t(p.uNumBrazos), int32_t(p.uNumTrozos));
}

void Entrada(DebugTraceList* pTraza, const char* szTitulo, const char* szTexto) {
  if (pTraza) pTraza->AddEntry(szTitulo, "GENERAL", szTexto);
}

const char* SiNo(bool b) { return b ? "true" : "false"; }

}  // namespace explosivos
