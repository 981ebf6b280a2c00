/*
 * Three kinds of fence run here as unit behaviours: one that is knocked down, one that is cut and
 * may carry a current, and barbed wire that is cut or broken by collisions. Init reads the mission
 * node, Liga publishes the record by address, and PostInit resolves what needs the finished world.
 * Passage depends on sector flags: the electrifiable fence clears SECTOR_TRANSITABLE until it is
 * cut, and barbed wire sets SECTOR_ALAMBRADA until it is broken. Messages change the records; only
 * the electrifiable fence has work in Run, for its sparks and shock arcs.
 */
#include "Juego/Comportamientos/ComporVallas.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Juego/Animacion/GrupoEfectos.h"
#include "Juego/Comportamientos/ComporGraba.h"
#include "Juego/Comportamientos/UtilesFijos.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/ZonasFijas.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/TraceLine.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Animador2d.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr float ALTURA_VALLA_ELECTRICA = 90.0f;

// The parameter was sent as an IBicho pointer, so it is turned back into that type before the
// checked cast down. A zero parameter or a unit that is no CBicho gives null.
CBicho* BichoDeValla(intptr_t iParam) { return dynamic_cast<CBicho*>(reinterpret_cast<IBicho*>(iParam)); }

// The scenario a fence names, by name; -1 for none.
int32_t EscenarioPorNombre(const char* sz) { return g_pMundo && sz[0] ? g_pMundo->GetIndiceEscenario(sz) : -1; }

bool ExisteEscenario(int32_t i) { return fijos::Mapa(i) != nullptr; }

// A position and its sector reference.
bool GrabaCargaPos(CCampoGrabacarga& c, TDescriptorPos& p, CStreamGrabacarga* s) {
  // Bien is tested first, so nothing more is transferred once an earlier field of c has failed.
  return c.Bien() && GrabaCargaPosicion(c.Graba(), &p, s) == 0;
}

}  // namespace

// ---- Fence ----

int32_t ComporValla::Init(const CMsb* pMsb) {
  // Desactiva and the fresh record come before the reading, so a second Init keeps nothing of the
  // first, not even bTirada.
  Desactiva();
  m_Info = TInfoValla{};
  if (CComportamiento::Init(pMsb) != 0) return 1;
  if (!pMsb) return 1;
  pMsb->GetVector3Def("POSINI", m_Info.posIni, 0, 0, 0);
  pMsb->GetVector3Def("POSFIN", m_Info.posFin, 0, 0, 0);
  char szEsc[32] = {};
  pMsb->GetStringDef("ESC", szEsc, sizeof szEsc, "Desconocido");
  m_Info.iEscenario = EscenarioPorNombre(szEsc);
  CMapaSectores* pMapa = fijos::Mapa(m_Info.iEscenario);
  // Without a map there is no start sector, and Init fails a few lines below. An unknown scenario
  // name and a start point outside every sector therefore end the same way.
  m_Info.pSectorIni = pMapa ? pMapa->GetSector2D(m_Info.posIni.x, m_Info.posIni.y) : nullptr;
  pMsb->GetStringDef("ABI", m_Info.szAbi, sizeof m_Info.szAbi, "");
  if (!m_Info.pSectorIni) return 1;
  m_Info.fAltura = pMsb->GetFloatDef("ALTURA", 0.0f);
  m_Info.fHolguraDerecha = pMsb->GetFloatDef("HOLGURADERECHA", 0.0f);
  m_Info.fHolguraIzquierda = pMsb->GetFloatDef("HOLGURAIZQUIERDA", 0.0f);
  // Any non-zero value counts as 1, and a missing key allows the jump, so a mission has to write 0
  // to forbid a direction.
  m_Info.bHaciaDerecha = pMsb->GetIntDef("HACIADERECHA", 1) != 0 ? 1 : 0;
  m_Info.bHaciaIzquierda = pMsb->GetIntDef("HACIAIZQUIERDA", 1) != 0 ? 1 : 0;
  return 0;
}

int32_t ComporValla::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_Info);
  // A wrong sector is only logged; the fence is bound and usable all the same.
  if (m_Info.pSectorIni && !m_Info.pSectorIni->EsValla())
    GLOG("ERR: La valla: %s NO est\xe1 en un sector valla:%d\n", m_pBicho->m_szToken, int32_t(m_Info.pSectorIni->m_nIndice));
  m_pBicho->m_uFlagsUsable |= FU_VALLA;
  return 0;
}

void ComporValla::Desliga() {
  // The flag and the published record are withdrawn while m_pBicho is still bound, before the base
  // class detaches. Otherwise the unit would keep pointing at this object's m_Info.
  if (m_pBicho) {
    m_pBicho->m_uFlagsUsable &= ~FU_VALLA;
    PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL_NINGUNO, nullptr);
  }
  CComportamiento::Desliga();
}

void ComporValla::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  if (iMensaje == MSG_TE_HAN_TIRADO) {
    m_Info.bTirada = 1;
  } else if (iMensaje == MSG_IMPACTO_ANGULAR && iParam && !m_Info.bTirada) {
    // Only impact types 8 and 9 knock the fence down. Nothing here raises it again: once bTirada
    // is 1, further angular impacts are skipped.
    const int32_t iTipo = reinterpret_cast<const TImpactoAngular*>(iParam)->impacto.iTipo;
    if (iTipo == 8 || iTipo == 9) m_Info.bTirada = 1;
  }
}

void ComporValla::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const TInfoValla& v = m_Info;
  char sz[600];
  std::snprintf(sz, sizeof sz,
                "PosInicio:                 (%.3f, %.3f, %.3f)\nPosFin:                    (%.3f, %.3f, %.3f)\n"
                "Escenario:                 %d\nAltura:                    %.3f\n"
                "Holgura Derecha/Izquierda  %.3f/%.3f\nSalto   Derecha/Izquierda  %s/%s\n"
                "Tirada:                    %s\nSector inicial:            %d\nFachada:                   %d\n",
                double(v.posIni.x), double(v.posIni.y), double(v.posIni.z), double(v.posFin.x), double(v.posFin.y),
                double(v.posFin.z), v.iEscenario, double(v.fAltura), double(v.fHolguraDerecha),
                double(v.fHolguraIzquierda), v.bHaciaDerecha ? "SI" : "NO", v.bHaciaIzquierda ? "SI" : "NO",
                v.bTirada ? "SI" : "NO", v.pSectorIni ? int32_t(v.pSectorIni->m_nIndice) : -1,
                v.pFachada ? v.pFachada->GetId() : -1);
  pTraza->AddEntry("CComporValla: ", "GENERAL", sz);
}

int32_t ComporValla::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "ComporValla", {INFO_ESPECIAL, &m_Info, false}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        m_Info.pSectorIni = nullptr;
        m_Info.pFachada = nullptr;
        m_Info.szAbi[0] = '\0';
      },
      [&](bool g) {
        CCampoGrabacarga c(g, p);
        TInfoValla& v = m_Info;
        // Three filler bytes follow bHaciaDerecha in the stream. They carry no data, but dropping
        // them would shift each later field.
        uint8_t relleno[3] = {};
        c.Vector(v.posIni), c.Vector(v.posFin), c.I32(v.iEscenario), c.F32(v.fAltura), c.F32(v.fHolguraDerecha);
        c.Byte(v.bHaciaDerecha), c.Bytes(relleno, 3), c.F32(v.fHolguraIzquierda), c.Byte(v.bTirada);
        c.Byte(v.bHaciaIzquierda);
        // The facade call counts as failed only above zero, unlike the sector call, where any
        // non-zero result aborts.
        if (!c.Bien() || GrabaCargaSector(g, &v.pSectorIni, p) != 0 || GrabaCargaFachadaRef(g, &v.pFachada, p) > 0)
          return 1;
        c.I32(v.iReservado);
        c.Bytes(v.szAbi, sizeof v.szAbi);
        // The name is ended by force, because loaded bytes need not contain a terminator.
        v.szAbi[sizeof v.szAbi - 1] = '\0';
        return c.Bien() ? 0 : 1;
      });
}

// ---- Electrifiable fence ----

ComporVallaElectrificable::ComporVallaElectrificable() = default;
ComporVallaElectrificable::~ComporVallaElectrificable() { ComporVallaElectrificable::Desactiva(); }

// Resets the data read from the mission or a save. The effects and the animator are left to
// Desactiva, and Init calls both.
void ComporVallaElectrificable::Limpia() {
  m_Info = TInfoVallaElectrica{};
  m_vPosA = m_vPosB = {0, 0, 0};
  m_fAncho = 0.0f;
  m_szAnim[0] = '\0';
}

void ComporVallaElectrificable::Desactiva() {
  m_Chispas.clear();
  m_Calambre.clear();
  m_pChispas.reset();
  m_pCalambre.reset();
  m_pAnimador.reset();
  CComportamiento::Desactiva();
}

int32_t ComporVallaElectrificable::Init(const CMsb* pMsb) {
  Limpia();
  Desactiva();
  if (CComportamiento::Init(pMsb) != 0) return 1;
  // ESC is a scenario index here, whereas ComporValla reads a scenario name under the same key.
  const int32_t iEsc = pMsb ? pMsb->GetIntDef("ESC", 0) : 0;
  if (!ExisteEscenario(iEsc)) return 1;
  pMsb->GetVector3Def("POS_A", m_vPosA, 0, 0, 0);
  pMsb->GetVector3Def("POS_B", m_vPosB, 0, 0, 0);
  m_Info.bElectrica = pMsb->GetBoolDef("ELECTRICA", false) ? 1 : 0;
  // The current is read only for an electric fence, so a plain one starts with bElectrificada at
  // 0; MSG_ENCIENDETE keeps to the same rule.
  if (m_Info.bElectrica) m_Info.bElectrificada = pMsb->GetBoolDef("ELECTRIFICADA", false) ? 1 : 0;
  m_fAncho = pMsb->GetFloatDef("ANCHO", 0.0f);
  pMsb->GetStringDef("ANIM", m_szAnim, sizeof m_szAnim, "");
  return 0;
}

int32_t ComporVallaElectrificable::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_Info);
  m_pBicho->m_uFlagsUsable |= FU_SIN_NOMBRE_ALAMBRADA;
  return 0;
}

void ComporVallaElectrificable::PostInit() {
  if (!m_pBicho) return;
  // The third argument lists the flags to clear: the sector stays closed to walking until Corta
  // sets the flag again.
  fijos::CambiaFlags(m_pBicho->m_Pos.pSector, 0, SECTOR_TRANSITABLE);
  // The points 10 units either side of the middle.
  const TVector3 m{(m_vPosA.x + m_vPosB.x) / 2, (m_vPosA.y + m_vPosB.y) / 2, (m_vPosA.z + m_vPosB.z) / 2};
  const float dx = m_vPosB.x - m_vPosA.x, dy = m_vPosB.y - m_vPosA.y, l = std::sqrt(dx * dx + dy * dy);
  // The normal is 10 long. From A (0,0) to B (100,0) the middle is (50,0) and n is (0,10), so the
  // two points are (50,10) and (50,-10). A fence of no length gives n = 0, and both points fall on
  // the middle.
  const TVector2 n = l > 0 ? TVector2{-dy * 10 / l, dx * 10 / l} : TVector2{0, 0};
  for (int32_t k = 0; k < 2; ++k) {
    const float s = k == 0 ? 1.0f : -1.0f;
    const TVector3 q{m.x + s * n.x, m.y + s * n.y, m.z};
    CSector* pSector = fijos::SectorEn(m_pBicho->m_iEscenario, q);
    TDescriptorPos pos{q, pSector};
    // A point in a sector that cannot be walked is useless to a unit, so a ray from the middle
    // through it looks for where the starting sector ends.
    if (pSector && !pSector->EsTransitable()) {
      CLadoSector* pLado = nullptr;
      const TVector2 r{s * n.x, s * n.y};
      CSector* pDesde = fijos::SectorEn(m_pBicho->m_iEscenario, m);
      const float t = pDesde ? DistanciaASalidaSector(pDesde, {m.x, m.y}, r, &pLado) : SIN_CORTE;
      CSector* v = pLado ? pLado->m_pVecino : nullptr;
      if (v && t > 0) {
        // t is a multiple of r, which is 10 long: t = 1.5 puts the exit 15 units from the middle.
        // The point is then pulled towards the centre of the neighbour, and its height is taken
        // from that sector.
        TVector3 e{m.x + t * r.x, m.y + t * r.y, 0.0f};
        v->AcercaAlCentro(e);
        e.z = v->GetAltura(e.x, e.y);
        pos = {e, v};
      }
    }
    if (!pos.pSector)
      GLOG("ERR: Sector no encontrado en C_VallaElectrificable. Posici\xf3n: %d %d %d\n", int32_t(q.x), int32_t(q.y),
           int32_t(q.z));
    (k == 0 ? m_Info.posLadoA : m_Info.posLadoB) = pos;
  }
  if (m_Info.bElectrica) IniciaChispas();
  // The unit owns its selection zone through a raw pointer, so the old one is deleted before the
  // new one takes its place. The unit then joins the selection list so the zone can be found.
  if (auto* z = dynamic_cast<ZonaMampara*>(g_RegistroZonasSeleccion.CreaPorNombre("Mampara"))) {
    z->InitMampara(m_vPosA, m_vPosB, ALTURA_VALLA_ELECTRICA, false);
    z->m_iEscenario = m_pBicho->m_iEscenario;
    delete m_pBicho->m_pZonaSeleccion;
    m_pBicho->m_pZonaSeleccion = z;
    if (g_pMundo) g_pMundo->MeteBichoEnListas(m_pBicho, FL_LISTA_SELE);
  }
  if (m_szAnim[0]) {
    const float L = l;
    // The outline runs along x from 0 to the length, 4 units to each side, relative to POS_A.
    const TVector2 r[4] = {{0, 4}, {0, -4}, {L, -4}, {L, 4}};
    TVector2 g[4];
    const TVector2 u = l > 0 ? TVector2{dx / l, dy / l} : TVector2{1, 0};
    // Turns each corner to the fence's direction. For a fence 100 long pointing along y, u is
    // (0,1) and the corner (100,4) becomes (-4,100). The polygon is already turned, so it is
    // placed at POS_A with angle 0.
    for (int k = 0; k < 4; ++k) g[k] = {r[k].x * u.x - r[k].y * u.y, r[k].x * u.y + r[k].y * u.x};
    m_pAnimador = std::make_unique<Animador2d>();
    if (m_pAnimador->InitPoligono(m_pBicho->m_iEscenario, 4, g, ALTURA_VALLA_ELECTRICA, m_szAnim, 1) == 0)
      m_pAnimador->SetPosicionAngulo(m_vPosA, uint32_t{0});
    else
      m_pAnimador.reset();
  }
}

namespace {

// A random amount in [a, b) from the generator.
float Entre(CAleatorio& r, float a, float b) {
  return a + (b - a) * float(r.NextRandom()) / float(CAleatorio::GetMaxRandom());
}

// The vector scaled to that length; straight up when it has none.
TVector3 ConLargo(const TVector3& v, float fLargo) {
  // With length 10, (0,3,4) becomes (0,6,8). The zero vector is handled apart because it would
  // divide by zero.
  const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return l > 0 ? TVector3{v.x * fLargo / l, v.y * fLargo / l, v.z * fLargo / l} : TVector3{0, 0, fLargo};
}

// An effect group of n arcs in the scenario; null when the scenario has no scene to draw it.
std::unique_ptr<CGrupoEfectos> GrupoArcos(int32_t iEscenario, const TVector3& v, uint32_t aAngulo, int32_t n,
                                          float fRadio, float fAltura) {
  auto g = std::make_unique<CGrupoEfectos>();
  // The move has to be written out: a conditional expression does not move a local by itself, and
  // a unique_ptr cannot be copied.
  return g->Init(iEscenario, v, aAngulo, n, fRadio, fAltura) == 0 ? std::move(g) : nullptr;
}

}  // namespace

// Five sparks along the fence, each rising from its base on the line and shifted sideways, all
// on at first, then blinking with one period T drawn once.
void ComporVallaElectrificable::IniciaChispas() {
  m_Chispas.clear();
  m_pChispas.reset();
  m_bChispasParadas = 0;
  if (!m_pBicho) return;
  // Seeding with the unit's name gives the same fence the same sparks each time, also after a
  // load, although they are not saved.
  m_Aleatorio.SeedFromString(m_pBicho->m_szToken);
  // For draws from 0 up, T lies between 10 and 300 ticks: a draw of 291 gives 10 and one of 290
  // gives 300.
  const int32_t T = m_Aleatorio.NextRandom() % 291 + 10;
  m_pChispas = GrupoArcos(m_pBicho->m_iEscenario, m_pBicho->m_Pos.vPos, m_pBicho->m_aAngulo, NUM_CHISPAS,
                          RADIO_CHISPAS, ALTURA_CHISPAS);
  const TVector3 d{m_vPosB.x - m_vPosA.x, m_vPosB.y - m_vPosA.y, m_vPosB.z - m_vPosA.z};
  const float l = std::sqrt(d.x * d.x + d.y * d.y);
  const TVector2 n = l > 0 ? TVector2{-d.y / l, d.x / l} : TVector2{0, 0};
  for (int32_t i = 0; i < NUM_CHISPAS; ++i) {
    // The bases sit at 0, 20, 40, 60 and 80 per cent of the way from A to B, so none stands on B
    // itself.
    const float t = 0.2f * float(i);
    const TVector3 base{m_vPosA.x + t * d.x, m_vPosA.y + t * d.y, m_vPosA.z + t * d.z};
    const float fLado = Entre(m_Aleatorio, -5.0f, 5.0f);
    // The rise is kept well above zero, so the direction from base to start below has a length to
    // scale.
    const float fAlto = Entre(m_Aleatorio, 4.0f, 90.0f);
    const TVector3 inicio{base.x + fLado * n.x, base.y + fLado * n.y, base.z + fAlto};
    const TVector3 dir = ConLargo({inicio.x - base.x, inicio.y - base.y, inicio.z - base.z}, VELOCIDAD_CHISPA);
    if (m_pChispas) m_pChispas->SetEfecto(i, TIPO_EFECTO_ARCO, inicio, dir, 0, -1);
    // The first countdown grows by 2 per spark. With T = 50 they go out on ticks 50, 52, 54, 56
    // and 58, and since they share the later times, the offset stays. Records are made even
    // without a scene.
    m_Chispas.push_back({i, 1, TICKS_APAGADA, T, T + 2 * i});
  }
}

// The blinks count down while the current runs; without it every spark is switched off until it
// comes back, when each takes the state its blink has.
void ComporVallaElectrificable::Parpadea(bool bSinCorriente) {
  if (bSinCorriente) {
    // The arcs are stopped once, on the first tick without current. The return below leaves the
    // countdowns frozen, so the blinking resumes where it was.
    if (m_pChispas && !m_bChispasParadas) m_pChispas->ParaTodos();
    m_bChispasParadas = 1;
    return;
  }
  for (TParpadeo& p : m_Chispas) {
    const uint8_t bAntes = p.bEncendida;
    if (--p.iTicksRestantes <= 0) {
      p.bEncendida = p.bEncendida ? 0 : 1;
      p.iTicksRestantes = p.bEncendida ? p.iTicksEncendida : p.iTicksApagada;
    }
    // The effect is touched only when the spark has just changed, or on the first tick after a
    // power cut, when the arcs were all stopped and each needs its state applied again.
    if (!m_pChispas || (p.bEncendida == bAntes && !m_bChispasParadas)) continue;
    if (p.bEncendida)
      m_pChispas->Reanuda(p.iArco);
    else
      m_pChispas->Para(p.iArco);
  }
  // Cleared after the loop, because each spark has to see the flag on the tick the current
  // returns.
  m_bChispasParadas = 0;
}

// Each shock arc is switched off when its record's ticks end; the group goes once every arc has
// died out (without a scene, once every record has ended).
void ComporVallaElectrificable::RunCalambre() {
  bool bTodos = true;
  for (TArcoCalambre& a : m_Calambre) {
    // bHecho makes sure an arc is stopped only once, while other arcs are still counting.
    if (!a.bHecho && --a.iTicksRestantes <= 0) {
      a.bHecho = 1;
      if (m_pCalambre) m_pCalambre->Para(a.iArco);
    }
    bTodos = bTodos && a.bHecho;
  }
  if (m_pCalambre) {
    m_pCalambre->Actualiza();
    // Ended records are not enough when there is a group: it goes on being updated until its arcs
    // have faded, and only then is it freed.
    if (!m_pCalambre->HaTerminado()) return;
    m_pCalambre.reset();
  } else if (!bTodos) {
    return;
  }
  // The empty list tells Run that no shock is left to advance.
  m_Calambre.clear();
}

void ComporVallaElectrificable::Run() {
  if (!m_Info.bElectrica) return;
  const bool bSinCorriente = !m_Info.bElectrificada || m_Info.bCortada;
  const bool bChispasApagadas = !m_pChispas || m_pChispas->HaTerminado();
  // An idle fence costs nothing, but after a power cut this waits until the sparks have died out,
  // since they still need Actualiza to do so.
  if (bSinCorriente && bChispasApagadas && m_Calambre.empty()) return;
  Parpadea(bSinCorriente);
  if (m_pChispas) m_pChispas->Actualiza();
  if (!m_Calambre.empty()) RunCalambre();
}

// The shock: the actor takes the impact, and 17 arcs flash between him and the fence, each from
// a point shaken about their midpoint, away from it, for a few ticks of its own.
void ComporVallaElectrificable::Calambre(CBicho* pActor) {
  // Expects m_pBicho and pActor to be set, as the caller checks. The impact lives on the stack and
  // lasts only for the call below.
  TImpacto impacto;
  impacto.InitDeTabla(FILA_IMPACTO_CALAMBRE);
  const TVector3& v = m_pBicho->m_Pos.vPos;
  TMensajeImpacto m{m_pBicho, nullptr, &impacto, v.x, v.y, v.z, m_pBicho->m_Pos.pSector, 0};
  pActor->RecibeMensaje(MSG_ERES_IMPACTADO, reinterpret_cast<intptr_t>(&m));
  CAleatorio a;
  // The generator is local and seeded with the actor's name, so a given actor gets the same
  // pattern of arcs at each shock.
  a.SeedFromString(pActor->m_szToken);
  // A second shock during the first replaces it: the old records go here and the old group with
  // the assignment below.
  m_Calambre.clear();
  m_pCalambre = GrupoArcos(pActor->m_iEscenario, pActor->m_Pos.vPos, pActor->m_aAngulo, NUM_ARCOS_CALAMBRE,
                           RADIO_CALAMBRE, ALTURA_CALAMBRE);
  const TVector3& p = pActor->m_Pos.vPos;
  const TVector3 medio{(p.x + v.x) / 2, (p.y + v.y) / 2, (p.z + v.z) / 2};
  for (int32_t i = 0; i < NUM_ARCOS_CALAMBRE; ++i) {
    const TVector3 d{Entre(a, -3.0f, 3.0f), Entre(a, -3.0f, 3.0f), Entre(a, -3.0f, 3.0f)};
    const float fLargo = Entre(a, 5.0f, 10.0f);
    // For draws from 0 up this is 3 to 7 ticks: a draw of 9 gives 9 % 5 + 3 = 7.
    const int32_t iVida = a.NextRandom() % 5 + 3;
    if (m_pCalambre) {
      m_pCalambre->SetEfecto(i, TIPO_EFECTO_ARCO, {medio.x + d.x, medio.y + d.y, medio.z + d.z}, ConLargo(d, fLargo),
                             0, iVida);
      m_pCalambre->SetQuitarAlTerminar(i, true);
    }
    // The countdown is the arc's own index, so the records end one after another: arc 2 on the
    // second pass of RunCalambre and arc 16 on the sixteenth.
    m_Calambre.push_back({i, i, 0});
  }
}

// Undoes what PostInit and Liga set up: the sector can be walked again and the usable flag is
// dropped. bCortada also counts as no current in Run, so turning the power on later does not bring
// the sparks back.
void ComporVallaElectrificable::Corta() {
  m_Info.bCortada = 1;
  m_Info.bVoyACortarte = 0;
  if (m_pAnimador) m_pAnimador->SetSecuencia("CORTADA", 0.0f);
  if (!m_pBicho) return;
  fijos::CambiaFlags(m_pBicho->m_Pos.pSector, SECTOR_TRANSITABLE, 0);
  m_pBicho->m_uFlagsUsable &= ~FU_SIN_NOMBRE_ALAMBRADA;
}

void ComporVallaElectrificable::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  switch (iMensaje) {
    case MSG_ACTUASOBRE:
      if (m_Info.bCortada) return;
      // A live fence shocks whoever acts on it and stays whole; the current has to be off before
      // the same message cuts it.
      if (m_Info.bElectrica && m_Info.bElectrificada) {
        if (CBicho* pActor = BichoDeValla(iParam); pActor && m_pBicho) Calambre(pActor);
      } else {
        Corta();
      }
      return;
    case MSG_VOY_A_CORTARTE:
      m_Info.bVoyACortarte = iParam != 0 ? 1 : 0;
      return;
    case MSG_APAGATE:
      if (m_Info.bElectrica) m_Info.bElectrificada = 0;
      return;
    case MSG_ENCIENDETE:
      if (m_Info.bElectrica) m_Info.bElectrificada = 1;
      return;
    default:
      return;
  }
}

void ComporVallaElectrificable::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza || !m_Info.bElectrica) return;
  std::string s;
  char sz[64];
  for (const TParpadeo& p : m_Chispas) {
    std::snprintf(sz, sizeof sz, "Chispa %d %s\n", p.iArco, p.bEncendida ? "ACTIVA" : "INACTIVA");
    s += sz;
  }
  pTraza->AddEntry("C_VallaElectrificable: ", "Chispas", s.c_str());
}

int32_t ComporVallaElectrificable::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "C_VallaElectrificable", {INFO_ESPECIAL, &m_Info, false},
      [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] {
        Limpia();
        m_Chispas.clear();
        m_Calambre.clear();
        m_pAnimador.reset();
      },
      [&](bool g) {
        CCampoGrabacarga c(g, p);
        if (!GrabaCargaPos(c, m_Info.posLadoA, p) || !GrabaCargaPos(c, m_Info.posLadoB, p)) return 1;
        c.Byte(m_Info.bVoyACortarte), c.Byte(m_Info.bCortada), c.Byte(m_Info.bElectrica), c.Byte(m_Info.bElectrificada);
        c.Vector(m_vPosA), c.Vector(m_vPosB), c.F32(m_fAncho);
        // When saving, the flag says whether an animator follows; when loading, c.I32 replaces it
        // with the stored value. A fence without an animator thus takes no more than the flag.
        int32_t bAnimador = m_pAnimador ? 1 : 0;
        c.I32(bAnimador);
        if (!c.Bien()) return 1;
        if (bAnimador) {
          if (!g) m_pAnimador = std::make_unique<Animador2d>();
          if (m_pAnimador->Serializa(g, p) != 0) return 1;
        }
        // Sparks are not in the stream. They are started afresh from the loaded ends of the fence,
        // so this has to come after the vectors are read.
        if (!g && m_Info.bElectrica) IniciaChispas();
        return 0;
      });
}

// ---- Barbed wire ----

IPosicionPredefinida* TInfoAlambrada::GetPosEsperaLibre() const {
  // Searched from the end because Init stores the names backwards: the position listed first in
  // the mission is tried first. Null entries, whose names were not found, are passed over, and an
  // empty list gives null.
  for (size_t i = posEspera.size(); i-- > 0;) {
    IPosicionPredefinida* p = posEspera[i];
    if (p && !p->GetOcupante()) return p;
  }
  return nullptr;
}

const char* ComporAlambrada::Token() const { return m_pBicho ? m_pBicho->m_szToken : ""; }

void ComporAlambrada::Desactiva() {
  m_Info.nombresEspera.clear();
  m_Info.posEspera.clear();
  CComportamiento::Desactiva();
}

int32_t ComporAlambrada::Init(const CMsb* pMsb) {
  m_Info = TInfoAlambrada{};
  Desactiva();
  if (CComportamiento::Init(pMsb) != 0 || !pMsb) return 1;
  const int32_t iEsc = pMsb->GetIntDef("ESC", 0);
  if (!ExisteEscenario(iEsc)) return 1;
  for (const char* szClave : {"POSA", "POSB"}) {
    // Both handling points are required, and each must fall in a sector; otherwise Init fails.
    const CMsb* pNodo = pMsb->GetTagged(szClave);
    if (!pNodo) {
      GLOG("WAR: No Encontrado Tag: %s\n", szClave);
      GLOG("ERR: No Encontrado Tag: %s\n", szClave);
      return 1;
    }
    // The fourth letter of the key tells the points apart: A fills posA and B fills posB.
    TDescriptorPos& pos = szClave[3] == 'A' ? m_Info.posA : m_Info.posB;
    pNodo->ToVector3(pos.vPos);
    pos.pSector = fijos::Mapa(iEsc)->GetSector2D(pos.vPos.x, pos.vPos.y);
    if (!pos.pSector) return 1;
  }
  m_Info.PosicionCortarParaAleman = m_Info.posA;
  if (const CMsb* pLista = pMsb->GetTagged("POSESPERA")) {
    const int32_t n = pLista->GetNumIndexed();
    // Names and positions get the same size n, as PostInit pairs them by index. With three names,
    // list entry 0 goes to slot 2 and entry 2 to slot 0.
    m_Info.nombresEspera.assign(size_t(n), std::array<char, 32>{});
    for (int32_t i = 0; i < n; ++i) {
      // A name longer than its slot is cut to fit.
      std::array<char, 32>& nombre = m_Info.nombresEspera[size_t(n - 1 - i)];
      if (const CMsb* e = pLista->GetIndexed(i)) e->GetString(nombre.data(), int32_t(nombre.size()));
    }
    m_Info.nEspera = n;
    m_Info.posEspera.assign(size_t(n), nullptr);
  }
  return 0;
}

int32_t ComporAlambrada::Liga(CBicho* pBicho) {
  if (CComportamiento::Liga(pBicho) != 0) return 1;
  CSector* s = m_pBicho->m_Pos.pSector;
  if (s && s->EsAlambrada())
    GLOG("ERR: %s: Me temo que hay mas de una alambrada en el mismo sector o que el mapa es viejo\n", Token());
  // The flag is set even if the sector already had it. Wires sharing a sector share one flag, and
  // the first to break clears it for both.
  fijos::CambiaFlags(s, SECTOR_ALAMBRADA, 0);
  if (s && (s == m_Info.posA.pSector || s == m_Info.posB.pSector))
    GLOG("ERR: %s: Algun punto de manejo esta en el mismo sector que la alambrada, no se podra llegar a el\n", Token());
  PublicaInfoEspecial(m_pBicho, INFO_ESPECIAL, &m_Info);
  m_pBicho->m_uFlagsUsable |= FU_SIN_NOMBRE_ALAMBRADA;
  return 0;
}

void ComporAlambrada::PostInit() {
  CBancoPosiciones* pBanco = g_pMundo ? g_pMundo->m_pBancoPosiciones : nullptr;
  for (size_t i = m_Info.nombresEspera.size(); i-- > 0;) {
    const char* sz = m_Info.nombresEspera[i].data();
    // A name the bank lacks leaves a null in its slot, which keeps the indices aligned with the
    // names.
    m_Info.posEspera[i] = pBanco ? pBanco->BuscaLista(sz) : nullptr;
    if (!m_Info.posEspera[i]) GLOG("ERR: CAlambrada: No existe la posicion %s\n", sz);
  }
}

void ComporAlambrada::Rompe() {
  // Set before the sector is checked, so the wire counts as broken, and messages do not try again,
  // even when the sector no longer carries the flag.
  m_Info.bRota = 1;
  CSector* s = m_pBicho ? m_pBicho->m_Pos.pSector : nullptr;
  if (!s || !s->EsAlambrada()) {
    GLOG("ERR: %s: Intento destruir un sector no alambrada (comparte sector con otra?)\n", Token());
    return;
  }
  fijos::CambiaFlags(s, 0, SECTOR_ALAMBRADA);
  if (Animador2d* a = m_pBicho->m_pAnimador2d) a->SetSecuencia("ROTA", 0.0f);
}

void ComporAlambrada::RecibeMensaje(int32_t iMensaje, intptr_t iParam) {
  switch (iMensaje) {
    case MSG_ACTUASOBRE:
      if (!m_Info.bRota) Rompe();
      return;
    case MSG_COLISION_DINAMICA: {
      // The collision record begins with the colliding unit.
      const IBicho* pOtro = iParam ? *reinterpret_cast<IBicho* const*>(iParam) : nullptr;
      // The comparison relies on the order of the collision types: those up to
      // COLISION_MAXIMA_ROMPE break the wire, and higher ones pass without effect.
      if (!m_Info.bRota && pOtro && pOtro->m_eTipoColision <= COLISION_MAXIMA_ROMPE) Rompe();
      return;
    }
    case MSG_VOY_A_CORTARTE:
      m_Info.bVoyACortarte = iParam != 0 ? 1 : 0;
      return;
    default:
      return;
  }
}

int32_t ComporAlambrada::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  return GrabaCargaCompor(
      *this, bGraba, "CAlambrada", {INFO_ESPECIAL, &m_Info, false}, [&] { return CComportamiento::grabacarga(bGraba, p); },
      [&] { m_Info = TInfoAlambrada{}; },
      [&](bool g) {
        CCampoGrabacarga c(g, p);
        TInfoAlambrada& a = m_Info;
        c.I32(a.nEspera), c.Byte(a.bVoyACortarte), c.Byte(a.bRota);
        if (!c.Bien() || !GrabaCargaPos(c, a.posA, p) || !GrabaCargaPos(c, a.posB, p)) return 1;
        // Not stored: it is a copy of posA, as in Init, and is rebuilt once posA is known.
        a.PosicionCortarParaAleman = a.posA;
        // Each waiting position is at least an empty name; each saved name 32 bytes.
        int32_t bPos = a.posEspera.empty() ? 0 : 1;
        c.I32(bPos);
        // The count comes from the stream when loading, so it is checked before memory is sized by
        // it. A negative count fails, and so does a present list with no entries or with more than
        // the data can hold.
        if (!c.Bien() || a.nEspera < 0 || (bPos && (a.nEspera == 0 || !c.CuentaCabe(a.nEspera, 4)))) return 1;
        if (bPos) {
          if (!g) a.posEspera.assign(size_t(a.nEspera), nullptr);
          // Pointers mean nothing in a save, so each position travels as its name and is looked up
          // again on loading. A null one is written as an empty name and comes back null.
          for (IPosicionPredefinida*& pos : a.posEspera) {
            char sz[32] = {};
            if (g && pos) std::snprintf(sz, sizeof sz, "%s", pos->m_szNombre);
            if (GrabaCargaToken(g, sz, p) != 0) return 1;
            if (!g && sz[0] && g_pMundo && g_pMundo->m_pBancoPosiciones)
              pos = g_pMundo->m_pBancoPosiciones->BuscaLista(sz);
          }
        }
        int32_t bNombres = a.nombresEspera.empty() ? 0 : 1;
        c.I32(bNombres);
        if (!c.Bien() || (bNombres && (a.nEspera == 0 || !c.CuentaCabe(a.nEspera, 32)))) return 1;
        if (bNombres) {
          // Loading sizes the list by nEspera while saving writes the entries it has, so both
          // lists must keep exactly nEspera elements whenever they are not empty.
          if (!g) a.nombresEspera.assign(size_t(a.nEspera), std::array<char, 32>{});
          for (std::array<char, 32>& n : a.nombresEspera) {
            c.Bytes(n.data(), 32);
            n[31] = '\0';
          }
        }
        return c.Bien() ? 0 : 1;
      });
}
