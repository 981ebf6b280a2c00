/*
 * Walks a unit along a patrol route by turning one waypoint at a time into an order for
 * GestorMovimiento and waiting for it to end. Run looks at m_eEstado and at the manager's status;
 * once the order is over it calls Avanza, which steps the route set and lets ComienzaEscala issue
 * the next order and set the state to wait in. Init has to build the route set, and SetGestor to
 * supply the manager, before orders can be given. Without a manager Run does nothing, and a route
 * that yields no order ends in ST_NO_FUNCIONA.
 */
#include "Juego/UtilesCompor/Patrullaje.h"

#include <array>
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Juego/UtilesCompor/RecPatrulla.h"

namespace {

// Indexed by TEstado, so the order has to follow that enum. Entry 9, the value of ST_TRANSFER,
// reads DESCONOCIDO.
constexpr std::array<const char*, 14> kNombresEstadoPatrullaje = {
    "ST_NO_FUNCIONA",      "ST_PAUSA",        "ST_STOPPED",   "ST_EXIT",         "ST_INICIO",
    "ST_YENDO_A_PUNTO",    "ST_ESPERANDO",    "ST_CAMBIANDO_POSTURA", "ST_ENCARANDO", "DESCONOCIDO",
    "ST_SUMERGIENDO",      "ST_EMERGIENDO",   "ST_LANZANDO_TRIGGER",  "ST_ENLAZANDO_CON_RUTA"};

// Indexed by TEstadoEjecucion, which starts at 1; entry 0 only fills the gap. GetEstado returns 1
// to 4, so TextoDebug indexes without a range check.
constexpr std::array<const char*, 5> kNombresEjecucion = {"DESCONOCIDO", "STE_EJECUTANDO", "STE_CUMPLIDO",
                                                          "STE_FALLADO", "STE_PAUSADO"};

void CacheEstatico(CBicho* p, bool bActiva) {
  if (!p) return;
  if (bActiva)
    p->Anim_SetCacheEstatico();
  else
    p->Anim_AnulaCache();
}

bool SectorAcuatico(const CSector* s) { return s && s->EsAcuatico(); }

}  // namespace

// Defined here because the header only forward-declares IRecPatrulla, and unique_ptr needs the
// complete type wherever it may delete the set.
Patrullaje::Patrullaje() = default;

Patrullaje::~Patrullaje() { Libera(); }

const char* Patrullaje::NombreEstado(int32_t e) {
  return e >= 0 && e < int32_t(kNombresEstadoPatrullaje.size()) ? kNombresEstadoPatrullaje[size_t(e)] : "DESCONOCIDO";
}

// Releases an earlier route set first, so it can be called again. m_bInicializado is set even when
// the set could not be read, because Libera skips its work without it; a set that was created but
// failed its own Init stays in m_pRecPatrulla until then.
int32_t Patrullaje::Init(const CMsb* pNodo) {
  Libera();
  m_iFlagsCamino = FLAGS_CAMINO_DEFECTO;
  m_iMovilidad = MOVILIDAD_DEFECTO;
  m_eEstado = ST_NO_FUNCIONA;
  if (g_ServiciosMovimiento.fnCreaRecPatrulla) m_pRecPatrulla.reset(g_ServiciosMovimiento.fnCreaRecPatrulla());
  const bool bBien =
      m_pRecPatrulla && m_pRecPatrulla->Init(pNodo ? pNodo->GetTagged("RECPATRULLA") : nullptr) == 0;
  m_bInicializado = 1;
  m_eEstado = bBien ? ST_PAUSA : ST_NO_FUNCIONA;
  return 0;
}

void Patrullaje::Libera() {
  if (!m_bInicializado) return;
  if (m_pRecPatrulla) m_pRecPatrulla->Libera();
  m_pRecPatrulla.reset();
  m_bInicializado = 0;
}

// Folds the detailed state into four results. The range from ST_YENDO_A_PUNTO, 5, to
// ST_ENLAZANDO_CON_RUTA, 13, counts as running; ST_INICIO, 4, falls outside it and reports
// STE_FALLADO like ST_NO_FUNCIONA.
int32_t Patrullaje::GetEstado() const {
  switch (m_eEstado) {
    case ST_PAUSA: return STE_PAUSADO;
    case ST_STOPPED:
    case ST_EXIT: return STE_CUMPLIDO;
    default: return m_eEstado >= ST_YENDO_A_PUNTO && m_eEstado <= ST_ENLAZANDO_CON_RUTA ? STE_EJECUTANDO : STE_FALLADO;
  }
}

bool Patrullaje::ComienzaEscala() {
  const TEscalaPatrulla* e = m_pRecPatrulla ? m_pRecPatrulla->GetEscala() : nullptr;
  if (!e || !m_pGestor) return false;
  GestorMovimiento& g = *m_pGestor;
  const uint8_t bCorrer = e->eModo == ME_CORRIENDO ? 1 : 0;
  const int32_t iPostura = e->eModo == ME_AGACHADO ? EL_AGACHADO : EL_NORMAL;
  switch (e->eVerbo) {
    case VE_IR_A_PUNTO: {
      const TDescriptorPos destino{e->vPos, e->pSector};
      const CSector* pAqui = m_pBicho ? m_pBicho->m_Pos.pSector : nullptr;
      const bool bDestinoTierra = e->pSector && e->pSector->EsTierraONieve();
      const bool bDestinoAgua = e->pSector && e->pSector->EsAgua();
      // Going from water to land or from land to water takes its own kind of order; the same
      // medium at both ends, or an unknown sector at either, takes the plain walk.
      if (SectorAcuatico(pAqui) && bDestinoTierra)
        g.IrAPuntoDeTierra(destino, e->fVel, bCorrer, iPostura, 1, m_iMovilidad, m_iFlagsCamino);
      else if (pAqui && pAqui->EsTransitable() && !SectorAcuatico(pAqui) && bDestinoAgua)
        g.IrAPuntoDeAgua(destino, e->fVel, bCorrer, iPostura, 1, m_iMovilidad, m_iFlagsCamino);
      else
        g.IrAPunto(destino, e->fVel, bCorrer, iPostura, 1, m_iMovilidad, m_iFlagsCamino);
      m_eEstado = ST_YENDO_A_PUNTO;
      return true;
    }
    case VE_AGACHARSE: g.CambiarPostura(EL_AGACHADO, nullptr), m_eEstado = ST_CAMBIANDO_POSTURA; return true;
    case VE_LEVANTARSE: g.CambiarPostura(EL_NORMAL, nullptr), m_eEstado = ST_CAMBIANDO_POSTURA; return true;
    case VE_ARRODILLARSE: g.CambiarPostura(EL_ARRODILLADO, nullptr), m_eEstado = ST_CAMBIANDO_POSTURA; return true;
    case VE_ENCORVARSE: return true;
    case VE_ESPERAR:
      g.Esperar(e->iTiempo);
      CacheEstatico(m_pBicho, true);
      m_eEstado = ST_ESPERANDO;
      return true;
    case VE_ENCARARSE:
      if (m_pBicho) m_pBicho->RecibeMensaje(MSG_DEJA_LA_CABEZA_LIBRE, 0);
      g.Girar(e->aAngulo, 1);
      m_eEstado = ST_ENCARANDO;
      return true;
    case VE_IR_A_TRANSFER:
      g.PasarPorTransfer(e->pTransfer, e->fVel, bCorrer, iPostura, 1, m_iMovilidad, m_iFlagsCamino);
      m_eEstado = ST_TRANSFER;
      return true;
    case VE_BUCEAR: g.Sumergir(), m_eEstado = ST_SUMERGIENDO; return true;
    case VE_EMERGER: g.Emerger(), m_eEstado = ST_EMERGIENDO; return true;
    case VE_LANZAR_TRIGGER:
      if (g_ServiciosMovimiento.fnLanzaEvento) g_ServiciosMovimiento.fnLanzaEvento(e->iEvento);
      // The zero wait gives the manager an order with nothing to wait for, so Run moves on as soon
      // as the manager is no longer busy.
      g.Esperar(0);
      m_eEstado = ST_LANZANDO_TRIGGER;
      return true;
    case VE_ENLAZAR_CON_RUTA:
      // A failed link is only logged; the state still changes and the patrol goes on from whatever
      // position the set then holds.
      if (m_pRecPatrulla->SeleccionaRutaPorNombre(e->szRuta) != 0)
        GLOG("ERR: Patrullaje: No he podido enlazar con la ruta %s\n", e->szRuta);
      g.Esperar(0);
      m_eEstado = ST_ENLAZANDO_CON_RUTA;
      return true;
    default: return false;
  }
}

void Patrullaje::Avanza() {
  if (!m_pRecPatrulla) return;
  // One lap of empty waypoints at most: a route that never gives an order stops here.
  const int32_t iLimite = 2 * (m_pRecPatrulla->NumEscalas() + 1);
  // With 5 waypoints the limit is 2 * 6 = 12 advances. AV_SALTO ends the call with the state
  // unchanged; ST_EXIT and ST_STOPPED both report STE_CUMPLIDO.
  for (int32_t i = 0; i < iLimite; ++i) {
    switch (m_pRecPatrulla->AvanzaEscala()) {
      case IRecPatrulla::AV_SALTO: return;
      case IRecPatrulla::AV_SALIDA: m_eEstado = ST_EXIT; return;
      case IRecPatrulla::AV_PARADA: m_eEstado = ST_STOPPED; return;
      default:
        if (ComienzaEscala()) return;
    }
  }
  GLOG("WAR: Patrullaje: la ruta de %s no tiene escalas con accion\n", m_pBicho ? m_pBicho->m_szToken : "?");
  m_eEstado = ST_NO_FUNCIONA;
}

void Patrullaje::Run() {
  if (!m_pGestor) return;
  const bool bOcupado = m_pGestor->GetEstado() == GestorMovimiento::EJECUTANDO;
  switch (m_eEstado) {
    case ST_INICIO:
      m_pGestor->Para();
      Avanza();
      return;
    case ST_YENDO_A_PUNTO:
    case ST_TRANSFER:
      if (bOcupado) return;
      // A failed walk or crossing turns the patrol round before it advances, instead of insisting
      // on the leg that failed.
      if (m_pGestor->GetEstado() == GestorMovimiento::FALLADO && m_pRecPatrulla) m_pRecPatrulla->InvierteSentido();
      Avanza();
      return;
    case ST_ESPERANDO:
      if (bOcupado) return;
      // Undoes the static cache that VE_ESPERAR set, before the next order moves the unit.
      CacheEstatico(m_pBicho, false);
      Avanza();
      return;
    case ST_ENCARANDO:
      if (bOcupado) return;
      if (m_pBicho) m_pBicho->RecibeMensaje(MSG_RESET_CABEZA, 0);
      Avanza();
      return;
    case ST_CAMBIANDO_POSTURA:
    case ST_SUMERGIENDO:
    case ST_EMERGIENDO:
    case ST_LANZANDO_TRIGGER:
    case ST_ENLAZANDO_CON_RUTA:
      if (!bOcupado) Avanza();
      return;
    default: return;
  }
}

// ST_PAUSA makes Run ignore the manager from here on, so the cache of a wait in progress has to be
// dropped here.
void Patrullaje::Para() {
  m_eEstado = ST_PAUSA;
  CacheEstatico(m_pBicho, false);
  if (m_pGestor) m_pGestor->Para();
}

// Resumes by advancing the route, not by repeating the order that Para interrupted.
void Patrullaje::Sigue() {
  if (m_pGestor) m_pGestor->Para();
  Avanza();
}

// Success leaves m_eEstado alone: choosing a route does not start it, which takes Sigue or
// ST_INICIO.
int32_t Patrullaje::SetRuta(CRuta* pRuta) {
  if (m_pRecPatrulla) m_pRecPatrulla->SetRuta(pRuta);
  if (!m_pRecPatrulla || !m_pRecPatrulla->RutaTieneAcciones()) {
    m_eEstado = ST_NO_FUNCIONA;
    return 1;
  }
  return 0;
}

int32_t Patrullaje::SetRutaPorClave(int32_t iClave) {
  if (!m_pRecPatrulla || m_pRecPatrulla->SeleccionaRutaPorClave(iClave) != 0) {
    // Unpacks the code with its high byte first: 0x41424344 prints as ABCD. The unsigned casts
    // keep a sign bit out of the shifts.
    const char sz[5] = {char(uint32_t(iClave) >> 24), char(uint32_t(iClave) >> 16), char(uint32_t(iClave) >> 8),
                        char(iClave), 0};
    GLOG("Ruta %s no encontrada para %s.\n", sz, m_pBicho ? m_pBicho->m_szToken : "");
    m_eEstado = ST_NO_FUNCIONA;
    return 1;
  }
  if (!m_pRecPatrulla->RutaTieneAcciones()) {
    m_eEstado = ST_NO_FUNCIONA;
    return 1;
  }
  return 0;
}

std::string Patrullaje::TextoDebug() const {
  char szExtra[64] = "";
  if (m_eEstado == ST_YENDO_A_PUNTO && m_pRecPatrulla) {
    if (const TEscalaPatrulla* e = m_pRecPatrulla->GetEscala())
      std::snprintf(szExtra, sizeof szExtra, "( %.3f %.3f %.3f )", double(e->vPos.x), double(e->vPos.y),
                    double(e->vPos.z));
  }
  const int32_t eEj = GetEstado();
  char a[160], b[96], c[96];
  std::snprintf(a, sizeof a, "%s: %s %s", "Estado", NombreEstado(m_eEstado), szExtra);
  std::snprintf(b, sizeof b, "%s: %s %s", "Estado Ejecucion", kNombresEjecucion[size_t(eEj)], "");
  const char* szRuta = m_pRecPatrulla ? m_pRecPatrulla->NombreRuta() : nullptr;
  if (szRuta)
    std::snprintf(c, sizeof c, "Nombre Ruta: %s", szRuta);
  else
    std::snprintf(c, sizeof c, "No sigue ninguna ruta");
  // The parts hold at most 159, 95 and 95 characters and the separators add 4, so the 353 fit
  // without being cut.
  char s[400];
  std::snprintf(s, sizeof s, "%s \n%s \n%s", a, b, c);
  return s;
}

bool Patrullaje::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  pTraza->AddEntry("Patrullaje", "", TextoDebug().c_str());
  return true;
}

int32_t Patrullaje::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!m_pRecPatrulla) return 1;
  return m_pRecPatrulla->GrabaCargaRuta(bGraba, pStream);
}
