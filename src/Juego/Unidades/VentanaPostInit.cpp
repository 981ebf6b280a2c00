// The window's end-of-world pass: the clone on the far side, the cables below it, the landing of
// a jump with impulse and the rolled ladder outside.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/LineasSectores.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/RegistroTokens.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/ServiciosZonas.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Juego/Unidades/Ventana.h"

namespace {

// Angles use the whole 32-bit range as one turn, so this is half of it and unsigned addition wraps
// by itself: 270 degrees (0xC0000000) plus this gives 90 (0x40000000).
constexpr uint32_t k180Ventana = 0x80000000u;

// The point 12 units along the unit's facing, walked from its position (its stop when the walk
// stops early).
TDescriptorPos DoceDelante(const TVector3& vDesde, CSector* pDesde, uint32_t aAngulo) {
  const TVector2 d = det::heading_vector(aAngulo);
  TVector3 p{vDesde.x + 12.0f * d.x, vDesde.y + 12.0f * d.y, vDesde.z};
  TVector3 parada = p;
  CSector* pParada = pDesde;
  if (!TrazaLineaTransitable(vDesde, p, pDesde, 0.0f, 0.0f, &pParada, &parada)) return {parada, pParada};
  return {p, pParada};
}

// The clone's zone: a symmetric panel over the frame, offset back by the clone's signed distance
// from the frame line (to the nearer end when its foot falls outside the frame).
ZonaSeleccion* ZonaMarco(const TInfoVentana& v, const TVector3& vClon, uint32_t aAngulo) {
  // Without the zone service the clone simply gets no selection zone; CreaClon checks for null.
  if (!g_ServiciosZonas.fnCreaZonaLinExtru) return nullptr;
  const TVector3 &p1 = v.m_vMarcoP1, &p2 = v.m_vMarcoP2;
  const double ex = double(p2.x) - p1.x, ey = double(p2.y) - p1.y, ez = double(p2.z) - p1.z;
  const double cx = double(vClon.x) - p1.x, cy = double(vClon.y) - p1.y;
  const double l2 = ex * ex + ey * ey;
  // t is the clone's foot on the frame line, 0 at P1 and 1 at P2. A frame with no horizontal
  // length would divide by zero, so it uses P1.
  const double t = l2 > 0.0 ? std::clamp((cx * ex + cy * ey) / l2, 0.0, 1.0) : 0.0;
  const double dx = cx - t * ex, dy = cy - t * ey;
  const double dist = std::sqrt(dx * dx + dy * dy);  // sqrt is exact; libm's hypot is not alike everywhere
  // The cross product's sign tells the side of P1-P2 the clone is on. With P1 (0,0), P2 (100,0)
  // and the clone at (50,20), t is 0.5, dist 20 and cruz 2000, so the offset is +20; at (50,-20)
  // it is -20.
  const double cruz = ex * cy - ey * cx;
  TZonaLinExtru z;
  z.fAltura = v.m_fAlturaMarco;
  // Half the frame's full 3D length goes to either side: a frame spanning 30 across and 40 up
  // measures 50, so both widths are 25.
  z.fAnchoDer = z.fAnchoIzq = static_cast<float>(std::sqrt(l2 + ez * ez) / 2.0);
  z.fDespZ = p1.z - vClon.z;
  z.fDespAtras = static_cast<float>(cruz < 0.0 ? -dist : dist);
  z.aAngulo = aAngulo;
  z.bOcultarInvertido = true;
  return g_ServiciosZonas.fnCreaZonaLinExtru(z);
}

}  // namespace

void C_Ventana::CreaClon() {
  // The clone is made by code: a neutral unit with the window tooltip and no handling point.
  char szToken[32];
  // The prefixed name must fit with its terminator: a token of 29 characters still does, while one
  // of 30 is cut and replaced by a generated name.
  if (std::snprintf(szToken, sizeof szToken, "C_%s", m_pBicho->m_szToken) >= static_cast<int>(sizeof szToken))
    GeneraTokenUnico(g_pMundo ? g_pMundo->m_pGeneradorTokens : nullptr, szToken, "C_");
  // Checked before anything is allocated, because the clone's cylinder takes its height and radius
  // from this volume.
  if (!m_pBicho->m_pVolColision) {
    GLOG("ERR: La ventana %s no tiene volumen: no se clona\n", m_pBicho->m_szToken);
    return;
  }
  auto* pClon = new CBicho();
  if (pClon->InitConToken(szToken, "NEUTRAL", "TVEN", nullptr) != 0) {
    delete pClon;
    return;
  }
  // The clone stands where this window leads, and further down its own destination is set to this
  // window's position, so the pair leads both ways.
  pClon->m_Pos = {m_Info.m_vDestino, m_Info.m_pSectorDestino};
  pClon->m_iEscenario = m_Info.m_iEscenarioDestino;
  pClon->m_aAngulo = static_cast<uint32_t>(m_Info.m_iAnguloDestino);
  pClon->m_uFlagsBicho |= FL_BICHO_MOVIDO;
  auto* pVolumen = new Cilindro();
  pVolumen->Init(m_pBicho->m_pVolColision->m_fAltura, RadioVolumen(*m_pBicho->m_pVolColision));
  pClon->m_pVolColision = pVolumen;
  pClon->m_pZonaSeleccion = ZonaMarco(m_Info, pClon->m_Pos.vPos, pClon->m_aAngulo);
  // The zone looks up its sector map by this index when testing whether it is hidden, so it must
  // match the clone's scenario.
  if (pClon->m_pZonaSeleccion) pClon->m_pZonaSeleccion->m_iEscenario = pClon->m_iEscenario;
  auto* pCompor = new C_Ventana();
  pCompor->Reset();
  TInfoVentana& c = pCompor->m_Info;
  c.m_wUsos = static_cast<uint16_t>((m_bMirarDesdeClon ? USO_MIRAR : 0) | (m_bColarseDesdeClon ? USO_PASAR : 0));
  c.m_vDestino = m_pBicho->m_Pos.vPos;
  c.m_pSectorDestino = m_pBicho->m_Pos.pSector;
  c.m_iEscenarioDestino = m_pBicho->m_iEscenario;
  c.m_iAnguloDestino = static_cast<int32_t>(m_pBicho->m_aAngulo);
  c.m_bTieneMejorAngulo = 1;
  c.m_iMejorAngulo = m_iMejorAnguloClon;
  c.m_bColarse = m_bColarseDesdeClon;
  // Being secondary keeps the clone out of BuscaAterrizaje, which returns at once for it.
  c.m_bPrincipal = 0;
  c.m_bTieneDestino = 1;
  c.m_pHermana = m_pBicho;
  c.m_iFachada = m_Info.m_iFachada;
  pClon->m_pComportamiento = pCompor;
  pCompor->Liga(pClon);
  c.m_pPropia = pClon;
  m_pClon = pClon;
  if (!g_pMundo || g_pMundo->MeteBicho(pClon) != 0) {
    // Only the world may own it; without one the window keeps none.
    if (!g_pMundo) delete pClon;
    m_pClon = nullptr;
    return;
  }
  g_pMundo->MeteBichoEnListas(pClon, FL_LISTA_SELE | FL_LISTA_EJEC);
}

// Finds where a jump with impulse lands, going out from the destination along its angle. The use
// is added only at the end, so an early return here does not grant it.
void C_Ventana::BuscaAterrizaje() {
  if (!m_Info.m_bPrincipal) return;
  const TVector2 d = det::heading_vector(static_cast<uint32_t>(m_Info.m_iAnguloDestino));
  const TVector3& o = m_Info.m_vDestino;
  const auto candidato = [&](float f, TVector2& p) {
    p = {o.x + f * d.x, o.y + f * d.y};
    return BuscaSectorRecorriendo({o.x, o.y}, p, m_Info.m_pSectorDestino);
  };
  TVector2 p;
  CSector* s = candidato(38.5f, p);
  // The farther point is tried when the near one has no sector or its floor lies more than 50
  // below the destination. With the destination at z 200, a floor at 150 keeps 38.5 and one at 140
  // moves on to 53.5.
  if (!s || s->GetAltura(p.x, p.y) + 50.0f < o.z) s = candidato(53.5f, p);
  if (!s) return;
  if (!s->EsTransitable() || s->EsAlambrada()) {
    // Walks on along the direction until a walkable sector without barbed wire, within 40.
    const TVector2 inicio = p;
    CSector* pActual = s;
    // The number of sectors caps the steps, so the walk ends even if it keeps crossing borders;
    // without a map the cap is 0 and no landing is set.
    for (uint32_t i = 0, n = pActual->m_pMapa ? pActual->m_pMapa->GetNumSectores() : 0u;; ++i) {
      if (i >= n) return;
      CLadoSector* pLado = nullptr;
      const float t = DistanciaASalidaSector(pActual, p, d, &pLado);
      if (!pLado || !pLado->m_pVecino) return;
      p = {p.x + t * d.x, p.y + t * d.y};
      const float dx = p.x - inicio.x, dy = p.y - inicio.y;
      if (dx * dx + dy * dy > 1600.0f) return;
      pActual = pLado->m_pVecino;
      if (pActual->EsTransitable() && !pActual->EsAlambrada()) break;
    }
    s = pActual;
    // The walk leaves p on the border just crossed, so it is moved inwards before its floor height
    // is taken.
    s->AcercaAlCentro(p);
  }
  m_Info.m_vAterrizaje = {p.x, p.y, s->GetAltura(p.x, p.y)};
  m_Info.m_pSectorAterrizaje = s;
  m_Info.m_wUsos |= USO_SALTO_IMPULSO;
}

void C_Ventana::ColocaEscala() {
  // Set before the checks below, so the outside position is there even when the foot of the ladder
  // cannot be worked out.
  m_Info.m_EscalaFuera = DoceDelante(m_pBicho->m_Pos.vPos, m_pBicho->m_Pos.pSector, m_pBicho->m_aAngulo);
  if (!m_Info.m_bTieneMarco || !m_Info.m_pHermana) {
    GLOG("ERR: No hay marco para la ventana %s. No puedo calcular la posici\xF3n de la escala fuera\n",
         m_pBicho->m_szToken);
    return;
  }
  const TVector3& p1 = m_Info.m_vMarcoP1;
  const TVector3& p2 = m_Info.m_vMarcoP2;
  TVector3 c{(p1.x + p2.x) * 0.5f, (p1.y + p2.y) * 0.5f, (p1.z + p2.z) * 0.5f};
  CMapaSectores* pMapa = g_pMundo ? g_pMundo->GetMapaSectores(m_Info.m_iEscenarioDestino) : nullptr;
  CSector* s = pMapa ? pMapa->BuscaSectorDesde(m_Info.m_vDestino, c.x, c.y, c.z, m_Info.m_pSectorDestino) : nullptr;
  if (!s) {
    GLOG("ERR: No hay sector para la escala en la ventana %s\n", m_pBicho->m_szToken);
    return;
  }
  TVector2 pie{c.x, c.y};
  if (!s->EsTransitable()) {
    // Perpendicular to the frame and as long as it is, not a unit vector; t below is therefore a
    // fraction of a ray 3000 frame widths long. A frame from (0,0) to (40,0) gives n (0,-40), and
    // t 0.001 puts the foot 120 units from the centre, at (20,-120).
    const TVector2 n{p2.y - p1.y, -(p2.x - p1.x)};
    CLadoSector* pLado = nullptr;
    float t = 1.0f;
    if (BuscaUltimoSectorTransitable(pie, {c.x + 3000.0f * n.x, c.y + 3000.0f * n.y}, s, &pLado, &t) || !pLado ||
        !pLado->m_pVecino)
      return;
    CSector* pVecino = pLado->m_pVecino;
    if (!pVecino->EsTransitable()) {
      GLOG("ERR: El sector encontrado al hacer un traceline desde el marco, no es transitable\n");
      return;
    }
    pie = {c.x + t * 3000.0f * n.x, c.y + t * 3000.0f * n.y};
    pVecino->AcercaAlCentro(pie);
    s = pVecino;
  }
  m_Info.m_EscalaPie = {{pie.x, pie.y, s->GetAltura(pie.x, pie.y)}, s};
  const uint32_t aEscala = m_Info.m_pHermana->m_aAngulo;
  m_Info.m_iAnguloEscala = static_cast<int32_t>(aEscala);
  m_Info.m_EscalaMarco = DoceDelante(m_Info.m_EscalaPie.vPos, s, aEscala);
  // Replaces the height found from the foot, so it has to follow DoceDelante: a destination at z
  // 200 puts this point at 150.
  m_Info.m_EscalaMarco.vPos.z = m_Info.m_vDestino.z - 50.0f;
  m_Info.m_iAnguloEscalaInverso = static_cast<int32_t>(aEscala + k180Ventana);
}

void C_Ventana::PostInit() {
  if (!m_pBicho) return;
  if (m_bClonar) CreaClon();
  // Cables and landing matter only to windows one can jump through. An empty cable name leaves its
  // pointer untouched.
  if (m_Info.TieneUso(USO_SALTAR)) {
    if (IMundoGrabacarga* m = g_ServiciosGrabacarga.pMundo) {
      if (m_szCable[0]) m_Info.m_pCable = m->GetCable(m_szCable);
      if (m_szCanalon[0]) m_Info.m_pCanalon = m->GetCable(m_szCanalon);
    }
    BuscaAterrizaje();
  }
  if (m_Info.m_bPuedeDesenrollarEscala) ColocaEscala();
}
