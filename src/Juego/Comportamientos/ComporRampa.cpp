/*
 * Moves one edge of a map sector's floor up and down over a number of ticks and rewires the
 * neighbour links around it. Init finds the sectors and both end heights, and PostInit turns the
 * height difference into a step per tick. A message sets the ramp moving through Empieza, and Run
 * steps it until AplicaReposo fixes the final state. TInfoRampa holds the state, the heights and
 * raw pointers into the map. Heights reach the map through AplicaAlturas, which must run before
 * CargaBichos reads the floor.
 */
#include "Juego/Comportamientos/ComporRampa.h"

#include <cstdio>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/UtilesFijos.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/ServiciosNavegacion.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The index is kept in the caller's static. A negative one counts as not found yet, so the search
// is repeated on the next call.
int32_t Secuencia(const char* szNombre, int32_t& iCache) {
  if (iCache < 0) iCache = FindGlobalSequence(szNombre, true);
  return iCache;
}
int32_t SecSubir() {
  static int32_t s = -1;
  return Secuencia("RAMPA_SUBIR", s);
}
int32_t SecBajar() {
  static int32_t s = -1;
  return Secuencia("RAMPA_BAJAR", s);
}

TVector3 PuntoDe(const CMsb* pNodo) {
  TVector3 v{0, 0, 0};
  if (pNodo) pNodo->GetVector3Def("XYZ", v, 0, 0, 0);
  return v;
}

int32_t IndiceLado(const CSector* s, const CLadoSector* l) { return int32_t(l - s->m_pLados); }

}  // namespace

// Leaves the ramp inert: PostInit and CargaBichos give up without pSecEncima, and Empieza without
// pLadoRampa.
void ComporRampa::LimpiaMapa() {
  m_Info.pLadoConexion = m_Info.pLadoRampa = nullptr;
  m_Info.pSecEncima = m_Info.pSecDebajo = m_Info.pSecConexion = m_Info.pSecPlataforma = nullptr;
}

int32_t ComporRampa::Init(const CMsb* pMsb) {
  m_Info = TInfoRampa{};
  Desactiva();
  if (CComportamiento::Init(pMsb) != 0 || !pMsb) return 1;
  m_Info.iEstado = pMsb->GetBoolDef("EMPIEZA_BAJADA", false) ? TInfoRampa::ABAJO : TInfoRampa::ARRIBA;
  const CMsb* pEncima = pMsb->GetTagged("POS_ENCIMA");
  char szEsc[80] = {};
  if (pEncima) pEncima->GetStringDef("ESC", szEsc, sizeof szEsc, "");
  // Only POS_ENCIMA names the scenario; the other three points are looked up in the same one.
  const int32_t e = g_pMundo && szEsc[0] ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  TInfoRampa& i = m_Info;
  i.pSecEncima = fijos::SectorEn(e, PuntoDe(pEncima));
  i.pSecDebajo = fijos::SectorEn(e, PuntoDe(pMsb->GetTagged("POS_DEBAJO")));
  i.pSecConexion = fijos::SectorEn(e, PuntoDe(pMsb->GetTagged("POS_CONEXION")));
  i.pSecPlataforma = fijos::SectorEn(e, PuntoDe(pMsb->GetTagged("POS_PLATAFORMA")));
  const bool bSectores = i.pSecEncima && i.pSecDebajo && i.pSecConexion && i.pSecPlataforma;
  i.pLadoRampa = bSectores ? i.pSecEncima->GetLadoHacia(i.pSecConexion) : nullptr;
  i.pLadoConexion = bSectores ? i.pSecConexion->GetLadoHacia(i.pSecEncima) : nullptr;
  const CLadoSector* pLadoPlataforma = bSectores ? i.pSecEncima->GetLadoHacia(i.pSecPlataforma) : nullptr;
  if (!i.pLadoRampa || !i.pLadoConexion || !pLadoPlataforma || !i.pSecDebajo->GetLadoHacia(i.pSecConexion)) {
    GLOG("ERR: No se ha podido inicializar una rampa por falta de coherencia en los sectores implicados\n");
    LimpiaMapa();
    return 1;
  }
  const int32_t n = int32_t(i.pSecEncima->m_nLados);
  i.iLado = IndiceLado(i.pSecEncima, i.pLadoRampa);
  // Neighbouring sides wrap round the sector: with n = 4 and side 0, the previous is 3 and the
  // next is 1. Adding n first keeps the remainder from going negative.
  i.iLadoAnterior = (i.iLado + n - 1) % n;
  i.iLadoSiguiente = (i.iLado + 1) % n;
  i.fEscalon = i.pLadoRampa->m_fSalto;
  i.alturasAbajo[0] = i.pLadoRampa->m_fAltura1, i.alturasAbajo[1] = i.pLadoRampa->m_fAltura2;
  // The platform side runs the opposite way round the sector, so its second vertex faces the ramp
  // side's first. That is why the heights are crossed.
  i.alturasArriba[0] = pLadoPlataforma->m_fAltura2, i.alturasArriba[1] = pLadoPlataforma->m_fAltura1;
  return 0;
}

void ComporRampa::PostInit() {
  if (!m_pBicho || !m_Info.pSecEncima) return;
  TInfoRampa& i = m_Info;
  // A move lasts one tick per animation frame. A sequence with one frame or none takes the fixed
  // length, which also keeps the divisions below away from zero.
  auto ticks = [&](int32_t iSec) {
    const int32_t n = m_pBicho->Anim_GetNumFrames(iSec);
    return n <= 1 ? TICKS_SECUENCIA_FIJA : n;
  };
  i.nTicksSubida = ticks(SecSubir());
  i.nTicksBajada = ticks(SecBajar());
  for (int k = 0; k < 2; ++k) {
    // Each end of the edge has its own step: from 0 to 120 in 60 ticks gives 2 per tick.
    // pasoBajada keeps the same sign, and Run subtracts it.
    const float d = i.alturasArriba[k] - i.alturasAbajo[k];
    i.pasoSubida[k] = d / float(i.nTicksSubida);
    i.pasoBajada[k] = d / float(i.nTicksBajada);
  }
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_Info);
  AplicaReposo(true);
}

void ComporRampa::PostCarga() {
  if (!m_pBicho || !m_bActivo) return;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_Info);
  // The maps were read again from their files: the ramp's links and floor come back from its state.
  TInfoRampa& i = m_Info;
  if (!i.pSecEncima || !i.pLadoRampa || !i.pLadoConexion) return;
  // Caught in mid-move, the ramp keeps both links cut and its saved heights; Run carries on from
  // the saved tick count.
  if (i.iEstado == TInfoRampa::SUBIENDO || i.iEstado == TInfoRampa::BAJANDO) {
    i.pLadoConexion->m_pVecino = i.pLadoRampa->m_pVecino = nullptr;
    AplicaAlturas();
    return;
  }
  AplicaReposo(false);
}

void ComporRampa::Avisa() {
  if (!g_ServiciosNavegacion.fnNotifySectorFlagsChanged) return;
  for (CSector* s : {m_Info.pSecDebajo, m_Info.pSecEncima, m_Info.pSecConexion})
    if (s) g_ServiciosNavegacion.fnNotifySectorFlagsChanged(s, SECTOR_TRANSITABLE);
}

void ComporRampa::AplicaAlturas() {
  TInfoRampa& i = m_Info;
  CSector* s = i.pSecEncima;
  const int32_t n = int32_t(s->m_nLados);
  if (n < 3 || i.iLado < 0 || i.iLado >= n) return;
  // A vertex height is stored twice, as the end of one side and the start of the next. Both copies
  // are written so that the sides still meet.
  s->m_pLados[i.iLadoAnterior].m_fAltura2 = i.alturas[0];
  s->m_pLados[i.iLado].m_fAltura1 = i.alturas[0];
  s->m_pLados[i.iLado].m_fAltura2 = i.alturas[1];
  s->m_pLados[i.iLadoSiguiente].m_fAltura1 = i.alturas[1];
  // The floor plane through the first three vertices.
  const CLadoSector* l = s->m_pLados;
  const double x0 = l[0].m_pPunto1->x, y0 = l[0].m_pPunto1->y, z0 = l[0].m_fAltura1;
  const double x1 = l[1].m_pPunto1->x, y1 = l[1].m_pPunto1->y, z1 = l[1].m_fAltura1;
  const double x2 = l[2].m_pPunto1->x, y2 = l[2].m_pPunto1->y, z2 = l[2].m_fAltura1;
  // Solves z = A*x + B*y + C by Cramer's rule. With vertices (0,0,0), (10,0,0) and (0,10,5), d is
  // 100, a is 0 and b is 50/100 = 0.5. A zero d means three points in line, which fix no plane, so
  // the old coefficients stay.
  const double d = (x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0);
  if (d == 0) return;
  const double a = ((z1 - z0) * (y2 - y0) - (z2 - z0) * (y1 - y0)) / d;
  const double b = ((x1 - x0) * (z2 - z0) - (x2 - x0) * (z1 - z0)) / d;
  s->m_fA = float(a), s->m_fB = float(b), s->m_fC = float(z0 - a * x0 - b * y0);
  s->m_uFlags &= ~SECTOR_PLANO;
}

void ComporRampa::AplicaReposo(bool bCambiaMapa) {
  TInfoRampa& i = m_Info;
  // Does nothing in mid-move. The links are used below without a check, so the caller must know
  // that the map pointers are set.
  if (i.iEstado != TInfoRampa::ARRIBA && i.iEstado != TInfoRampa::ABAJO) return;
  const bool bArriba = i.iEstado == TInfoRampa::ARRIBA;
  i.pLadoConexion->m_pVecino = bArriba ? i.pSecDebajo : i.pSecEncima;
  i.pLadoRampa->m_pVecino = bArriba ? nullptr : i.pSecConexion;
  // Copying the exact end heights drops the rounding built up by Run's repeated additions.
  for (int k = 0; k < 2; ++k) i.alturas[k] = bArriba ? i.alturasArriba[k] : i.alturasAbajo[k];
  if (bCambiaMapa) {
    if (bArriba) {
      // The two rest states pass the same masks in opposite positions, so each reverses the other.
      fijos::CambiaFlags(i.pSecDebajo, SECTOR_TRANSITABLE, 0);
      fijos::CambiaFlags(i.pSecEncima, 0, SECTOR_ESCALERA);
    } else {
      fijos::CambiaFlags(i.pSecDebajo, 0, SECTOR_TRANSITABLE);
      fijos::CambiaFlags(i.pSecEncima, SECTOR_ESCALERA, 0);
    }
    if (m_pBicho) {
      const int32_t iSec = bArriba ? SecSubir() : SecBajar();
      // Frames count from zero: a 30-frame sequence is frozen at frame 29.
      m_pBicho->Anim_PonSecuencia(iSec, float(m_pBicho->Anim_GetNumFrames(iSec) - 1), 1.0f);
      m_pBicho->Anim_Para();
    }
    Avisa();
  }
  AplicaAlturas();
}

void ComporRampa::Empieza(int32_t iEstado) {
  TInfoRampa& i = m_Info;
  if (!i.pLadoRampa || !m_pBicho) return;
  const bool bSube = iEstado == TInfoRampa::SUBIENDO;
  i.iEstado = iEstado;
  i.nTicks = 0;
  // Both links stay cut for the whole move; AplicaReposo sets them again at the end.
  i.pLadoConexion->m_pVecino = i.pLadoRampa->m_pVecino = nullptr;
  // Going down, the step is the lowered height minus the raised one, for example 0 - 120 = -120.
  // Going up, it gets back the value Init read from the map.
  i.pLadoRampa->m_fSalto = bSube ? i.fEscalon : i.alturasAbajo[0] - i.alturasArriba[0];
  fijos::CambiaFlags(i.pSecDebajo, 0, SECTOR_TRANSITABLE | (bSube ? SECTOR_ESCALERA : 0));
  m_pBicho->Anim_PonSecuencia(bSube ? SecSubir() : SecBajar(), -1.0f, 1.0f);
  Avisa();
}

void ComporRampa::RecibeMensaje(int32_t iMensaje, intptr_t /*iParam*/) {
  if (iMensaje == MSG_APAGATE) Empieza(TInfoRampa::SUBIENDO);
  if (iMensaje == MSG_ENCIENDETE) Empieza(TInfoRampa::BAJANDO);
}

void ComporRampa::CargaBichos() {
  TInfoRampa& i = m_Info;
  if (!g_pMundo || !i.pSecEncima) return;
  // With the edge at 40 and a raised height of 120 the band is 30 to 130, so a unit well above or
  // below the ramp in the same sector keeps its height.
  const float zMin = i.alturas[0] - MARGEN_CARGA, zMax = i.alturasArriba[0] + MARGEN_CARGA;
  for (auto* n = g_pMundo->m_lBichos.m_Lista.Primero(); n; n = g_pMundo->m_lBichos.m_Lista.Siguiente(n)) {
    IBicho* b = n->m_Elemento;
    if (b == m_pBicho || b->m_Pos.pSector != i.pSecEncima) continue;
    TVector3& v = b->m_Pos.vPos;
    if (v.z < zMin || v.z > zMax) continue;
    v.z = i.pSecEncima->GetAltura(v.x, v.y);
    b->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  }
}

void ComporRampa::Run() {
  TInfoRampa& i = m_Info;
  if (i.iEstado != TInfoRampa::SUBIENDO && i.iEstado != TInfoRampa::BAJANDO) return;
  const bool bSube = i.iEstado == TInfoRampa::SUBIENDO;
  for (int k = 0; k < 2; ++k) i.alturas[k] += bSube ? i.pasoSubida[k] : -i.pasoBajada[k];
  ++i.nTicks;
  // The height moves before the count is tested, so a 60-tick move takes 60 steps and comes to
  // rest within the 60th call.
  if (bSube && i.nTicks >= i.nTicksSubida) i.iEstado = TInfoRampa::ARRIBA;
  if (!bSube && i.nTicks >= i.nTicksBajada) i.iEstado = TInfoRampa::ABAJO;
  if (i.iEstado == TInfoRampa::ARRIBA || i.iEstado == TInfoRampa::ABAJO)
    AplicaReposo(true);
  else
    AplicaAlturas();
  CargaBichos();
}

void ComporRampa::DebugInfo(DebugTraceList* pTraza) {
  fijos::DebugSubeBaja(pTraza, "CRampa: ", m_Info.iEstado);
}

int32_t ComporRampa::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  // One body serves both saving and loading, with g choosing the direction, so the order of the
  // fields is the saved format.
  return GrabaCargaCompor(
      *this, bGraba, "CRampa", {}, [&] { return CComportamiento::grabacarga(bGraba, p); }, [&] { LimpiaMapa(); },
      [&](bool g) {
        TInfoRampa& i = m_Info;
        CCampoGrabacarga c(g, p);
        c.I32(i.iEstado);
        if (!c.Bien() || GrabaCargaLadoSectorRef(g, &i.pLadoConexion, p) != 0 ||
            GrabaCargaLadoSectorRef(g, &i.pLadoRampa, p) != 0 || GrabaCargaSector(g, &i.pSecEncima, p) != 0 ||
            GrabaCargaSector(g, &i.pSecDebajo, p) != 0 || GrabaCargaSector(g, &i.pSecConexion, p) != 0 ||
            GrabaCargaSector(g, &i.pSecPlataforma, p) != 0)
          return 1;
        c.F32(i.fEscalon);
        for (float* par : {i.pasoSubida, i.pasoBajada, i.alturas, i.alturasAbajo, i.alturasArriba})
          c.F32(par[0]), c.F32(par[1]);
        c.I32(i.iLado), c.I32(i.iLadoAnterior), c.I32(i.iLadoSiguiente);
        c.I32(i.nTicksSubida), c.I32(i.nTicksBajada), c.I32(i.nTicks);
        return c.Bien() ? 0 : 1;
      });
}
