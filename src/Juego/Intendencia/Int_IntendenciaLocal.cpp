/*
 * Implements the shared base, the factory that picks a variant by mission code, and the VERSUS and
 * IS variants. A variant is created empty, set up by Init, and then finds its units in the world
 * in PrimerTick, or in PostCarga after a load, because unit pointers cannot be saved. VERSUS
 * counts deaths and checks the counts in Tick; IS only reacts to position reports. Each saved form
 * opens with the base's header, and nothing more follows when the variant is not initialised.
 */
#include "Juego/Intendencia/Int_IntendenciaLocal.h"

#include <cstring>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Intendencia/Int_Intendencia_DV.h"
#include "Juego/Intendencia/Int_Intendencia_HL.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Utils/CampoGrabacarga.h"

void FaltaClaveLocal(const char* szClave, const char* szError) {
  GLOG("WAR: No Encontrado Tag: %s\n", szClave);
  // The message goes through "%s" so that a percent sign in it is not taken as a format.
  GLOG("%s", szError);
  GLOG("ERR: No Encontrado Tag: %s\n", szClave);
}

// ---- The base ----

bool CIntendenciaLocal::Reservado() const {
  GLOG("ERR: esto no est\xE1 hecho (Int_FinalMision.h)\n");
  return false;
}

// A true result does not mean the fields follow: with the flag at 0 only one byte is stored, so
// callers test m_bInicializado next. When loading, any non-zero byte becomes 1, and the repeated
// byte is read just to move past it. bGraba must be the direction c was built with.
bool CIntendenciaLocal::GrabaCargaCabecera(CCampoGrabacarga& c, bool bGraba) {
  uint8_t b = m_bInicializado;
  c.Byte(b);
  if (!c.Bien()) return false;
  if (!bGraba) m_bInicializado = b ? 1 : 0;
  if (!m_bInicializado) return true;
  uint8_t bOtra = m_bInicializado;
  c.Byte(bOtra);
  return c.Bien();
}

int32_t CIntendenciaLocal::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  return GrabaCargaCabecera(c, bGraba) ? 0 : 1;
}

// A new code needs a row here; a new class also needs an enumerator and a case. A null code skips
// every row and ends in the null result.
std::unique_ptr<CIntendenciaLocal> CreaIntendenciaLocal(const char* szCodigo) {
  enum EClase { SIMPLE, HL, IS, DV, VERSUS };
  static const struct {
    const char* szCodigo;
    EClase eClase;
  } kCodigos[] = {{"BU", SIMPLE}, {"CZ", SIMPLE}, {"HL", HL},     {"IS", IS},     {"KW", SIMPLE}, {"PA", SIMPLE},
                  {"PT", SIMPLE}, {"DV", DV},     {"SB", SIMPLE}, {"SH", SIMPLE}, {"VERSUS", VERSUS}};
  for (const auto& k : kCodigos) {
    if (!szCodigo || !IgualesSinCaso(k.szCodigo, szCodigo)) continue;
    switch (k.eClase) {
      case SIMPLE: return std::make_unique<CIntendenciaLocalSimple>();
      case HL: return std::make_unique<CIntendenciaLocalHL>();
      case IS: return std::make_unique<CIntendenciaLocalIS>();
      case DV: return std::make_unique<CIntendenciaLocalDV>();
      case VERSUS: return std::make_unique<CIntendenciaLocalVersus>();
    }
  }
  return nullptr;
}

// ---- VERSUS ----

int32_t CIntendenciaLocalVersus::Init(const CMsb*) {
  m_Alemanes.Limpia();
  m_Aliados.Limpia();
  m_bInicializado = 1;
  return 0;
}

// Both sides carry the same special-info mark, so m_eBando separates them: 0 goes to m_Aliados,
// any other value to m_Alemanes.
void CIntendenciaLocalVersus::PrimerTick() {
  if (!g_pMundo) return;
  const CLista<IBicho*>& l = g_pMundo->m_lBichos.m_Lista;
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    IBicho* p = n->m_Elemento;
    if (!p || p->m_eTipoInfoEspecial != INFO_ESPECIAL_ALIADO_SCRIPT) continue;
    (p->m_eBando != 0 ? m_Alemanes : m_Aliados).Mete(p);
  }
}

void CIntendenciaLocalVersus::PostCarga() {
  m_Alemanes.Resuelve();
  m_Aliados.Resuelve();
}

void CIntendenciaLocalVersus::MuerteBicho(IBicho* pBicho) {
  m_Alemanes.NotificaMuerte(pBicho);
  m_Aliados.NotificaMuerte(pBicho);
}

void CIntendenciaLocalVersus::Tick() {
  int32_t s = -1;
  bool bVersus = false;
  // Outside a network game s is put back to -1, whatever the call may have left in it.
  if (!(g_ServiciosUnidades.fnPartidaRed && g_ServiciosUnidades.fnPartidaRed(s, bVersus))) s = -1;
  int32_t iMensaje = -1;
  // With s at 0 the message is 10 and with s at 1 it is 11, whichever side has fallen. With s at
  // -1 the fallen side decides: 11 for the allies, 10 for the Germans, and 10 if both are gone, as
  // the second test overwrites the first. The lists must have been filled before this runs, since
  // a count of zero reads as a defeat.
  if (m_Aliados.m_iVivos <= 0) iMensaje = s == 0 ? 10 : 11;
  if (m_Alemanes.m_iVivos <= 0) iMensaje = s == 1 ? 11 : 10;
  CIntendencia* pInt = IntendenciaActiva();
  if (iMensaje >= 0 && pInt && pInt->GetFinalMision()) pInt->GetFinalMision()->PreparaMensaje(iMensaje);
}

int32_t CIntendenciaLocalVersus::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!GrabaCargaCabecera(c, bGraba)) return 1;
  if (!m_bInicializado) return 0;
  c.Bytes(m_abReservado, sizeof m_abReservado);
  if (!c.Bien()) return 1;
  // Allies come before Germans in the stream, and the second list is not touched if the first
  // fails.
  return m_Aliados.grabacarga(bGraba, pStream) == 0 && m_Alemanes.grabacarga(bGraba, pStream) == 0 ? 0 : 1;
}

void CIntendenciaLocalVersus::DebugInfo(DebugTraceList* pLista) const {
  if (!pLista) return;
  std::string s;
  constexpr size_t kMax = 8192;
  AnadeDebug(s, kMax, "Aliados totales: %d  Aliados Vivos: %d \nAlemanes totales %d  Alemanes Vivos: %d \n",
             int32_t(m_Aliados.m_Entradas.size()), m_Aliados.m_iVivos, int32_t(m_Alemanes.m_Entradas.size()),
             m_Alemanes.m_iVivos);
  m_Aliados.DebugInfo(s, kMax, "ALIADOS\n");
  m_Alemanes.DebugInfo(s, kMax, "ALEMANES\n");
  pLista->AddEntry("VERSUS GENERICA", "", s.c_str());
}

// ---- IS ----

int32_t CIntendenciaLocalIS::Init(const CMsb* pLocal) {
  m_pPiloto = nullptr;
  m_szPiloto[0] = '\0';
  m_iZona = -1;
  m_bInicializado = 0;
  const CMsb* pPiloto = pLocal ? pLocal->GetTagged("PILOTO_LANCHA") : nullptr;
  if (!pPiloto) {
    FaltaClaveLocal("PILOTO_LANCHA", "ERR: falta el par\xE1metro PILOTO_LANCHA en Intendencia local.\n");
    return 1;
  }
  CopiaCortada(m_szPiloto, sizeof m_szPiloto, pPiloto->GetStringPtr() ? pPiloto->GetStringPtr() : "");
  const CMsb* pZona = pLocal->GetTagged("ZONA_MANDAR_LANCHA");
  if (!pZona) {
    FaltaClaveLocal("ZONA_MANDAR_LANCHA", "ERR: falta el par\xE1metro ZONA_MANDAR_LANCHA en Intendencia local.\n");
    return 1;
  }
  CIntendencia* pInt = IntendenciaActiva();
  const char* szZona = pZona->GetStringPtr() ? pZona->GetStringPtr() : "";
  m_iZona = pInt && pInt->GetZonas() ? pInt->GetZonas()->BuscaZona(szZona, true) : -1;
  m_bInicializado = 1;
  return 0;
}

// Runs from PrimerTick and PostCarga, as Init and the load keep only the name. An empty name or a
// missing world leaves the pilot null, and PosicionBicho then does nothing.
void CIntendenciaLocalIS::BuscaPiloto() {
  m_pPiloto = g_pMundo && m_szPiloto[0] ? g_pMundo->GetBicho(m_szPiloto, true) : nullptr;
}

// iInforme carries a TDescriptorPos pointer as an integer. It is read here for its sector and
// handed on unchanged to the pilot; the unit that reported is not used.
void CIntendenciaLocalIS::PosicionBicho(IBicho*, intptr_t iInforme) {
  const auto* pPos = reinterpret_cast<const TDescriptorPos*>(iInforme);
  CIntendencia* pInt = IntendenciaActiva();
  if (!m_pPiloto || !pPos || !pInt || !pInt->GetZonas() || !pInt->GetZonas()->SectorEnZona(pPos->pSector, m_iZona))
    return;
  m_pPiloto->RecibeMensaje(MSG_VIGILA_PUNTO, iInforme);
}

int32_t CIntendenciaLocalIS::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!GrabaCargaCabecera(c, bGraba)) return 1;
  if (!m_bInicializado) return 0;
  c.Bytes(m_szPiloto, sizeof m_szPiloto);
  c.I32(m_iZona);
  m_szPiloto[sizeof m_szPiloto - 1] = '\0';
  // Drops the pointer from before the load; BuscaPiloto sets it again from the loaded name.
  if (!bGraba) m_pPiloto = nullptr;
  return c.Bien() ? 0 : 1;
}

void CIntendenciaLocalIS::DebugInfo(DebugTraceList* pLista) const {
  if (pLista) pLista->AddEntry("LOCAL IS", "", "de momento no hay debuginfo");
}
