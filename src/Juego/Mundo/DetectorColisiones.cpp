/*
 * Finds the contacts of one world step and reports them. Run first recycles the table of records
 * and empties the grids, then sorts the units into walkers, moved and still non-walkers, and
 * fences, and finally tests those lists against each other, against door zones and lamps, and
 * against the active dummies. Most contacts pass through Reporta, which queues a message pointing
 * into the table; hence the records have to stay in place until the next Run. Fence impacts and
 * run-over warnings are instead delivered at once with RecibeMensaje. Init must come before the
 * first Run.
 */
#include "Juego/Mundo/DetectorColisiones.h"

#include "Base/MatematicaDet.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mundo/ContactosMotor.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Impacto.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/ZonaPuerta.h"
#include "Juego/Mundo/ZonasAvisoAtropello.h"
#include "Utils/Profiler.h"

// ---- the pair table ----

TChoque* CTablaChoques::Nuevo() {
  // Null while the table has no storage or when a new block cannot be had, so callers must test
  // the result.
  if (!m_bValida) return nullptr;
  const uint32_t iBloque = m_n / TAM_BLOQUE;
  if (iBloque >= m_Bloques.size()) {
    std::unique_ptr<TChoque[]> bloque(new (std::nothrow) TChoque[TAM_BLOQUE]);
    if (!bloque) return nullptr;
    m_Bloques.push_back(std::move(bloque));
  }
  // Growth adds a block and leaves the older ones where they are, so pointers already sent in
  // messages stay valid. Record number TAM_BLOQUE, for example, lands in slot 0 of block 1.
  TChoque* p = &m_Bloques[iBloque][m_n % TAM_BLOQUE];
  ++m_n;
  return p;
}

bool CTablaChoques::Reserva(uint32_t uCapacidad) {
  m_bValida = true;
  while (m_Bloques.size() * TAM_BLOQUE < uCapacidad) {
    std::unique_ptr<TChoque[]> bloque(new (std::nothrow) TChoque[TAM_BLOQUE]);
    if (!bloque) {
      // Gives back the blocks already obtained too: the table is either fully reserved or invalid,
      // never in between.
      Libera();
      return false;
    }
    m_Bloques.push_back(std::move(bloque));
  }
  return true;
}

void CTablaChoques::Libera() {
  m_Bloques.clear();
  m_n = 0;
  m_bValida = false;
}

// ---- helpers ----

CContactosMotor* ContactosDe(IBicho* pBicho) {
  if (!pBicho || !pBicho->m_pMotor || !g_ServiciosMundo.fnContactosMotor) return nullptr;
  return g_ServiciosMundo.fnContactosMotor(pBicho);
}

// The direction (0, 1) gives pi/2, just under 0x40000000, and (0, -1) just over 0xC0000000. The
// factor is slightly below 2^31 / pi, so an angle of pi gives about 2147483588 and still fits a
// signed word.
uint32_t AnguloBinarioDireccion(float dx, float dy) {
  // atan2 x 2^31 / pi, truncated toward zero as a signed word.
  const double a = det::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 683565256.55;
  return static_cast<uint32_t>(det::to_int32(a));
}

namespace {

enum ESeccionDetector : int32_t {
  SD_RAIZ, SD_REDIMENSIONADO, SD_LIMPIEZA, SD_EXTRAE, SD_PEATONES, SD_NO_PEATONES, SD_NO_PEATON_PEATON,
  SD_ESPECIALES, SD_DUMMIES, NUM_SECCIONES_DETECTOR
};
constexpr const char* kNombresSecciones[NUM_SECCIONES_DETECTOR] = {
    "_Detector Colisiones_",
    "_Redimensionado_",
    "_Limpieza Tabla Sectores_",
    "_Extrae Sub-Listas Chocables_",
    "_Detecta Peatones Contra Peatones_",
    "_Detecta No Peatones Contra No Peatones_",
    "_Detecta No Peatones Contra Peaton_",
    "_Detecta vols. especiales Contra Peaton_",
    "_Detecta Dummy Contra Peatones_",
};

class CPasoDetector {
 public:
  // Opens the section for the lifetime of the object, so the braces around each step in Run decide
  // what is timed, and an early exit still closes it.
  explicit CPasoDetector(CSeccionPerfil* p) : m_p(p) { g_Profiler.Begin(m_p); }
  ~CPasoDetector() { g_Profiler.End(m_p); }
  CPasoDetector(const CPasoDetector&) = delete;
  CPasoDetector& operator=(const CPasoDetector&) = delete;

 private:
  CSeccionPerfil* m_p;
};

// The tests further on read the sector and volume of listed units without checking them again;
// this is the condition that allows it.
bool Elegible(const IBicho* b) { return b->m_Pos.pSector && b->m_pVolColision && b->m_iEscenario >= 0; }

CRejilla* RejillaDe(const IBicho* b) {
  CMapaSectores* pMapa = b->m_Pos.pSector ? b->m_Pos.pSector->m_pMapa : nullptr;
  return pMapa ? &pMapa->m_HashBichos : nullptr;
}

// Places the walkers noted in each map's unit grid since it was emptied.
void ColocaPeatones(CMundo& mundo) {
  if (!mundo.m_pMapasSectores) return;
  CMapasSectores& mapas = *mundo.m_pMapasSectores;
  for (uint32_t i = 0; i < mapas.m_nMapas; ++i) mapas.m_pMapas[i].m_HashBichos.ColocaApuntados();
}

// A walker of the unit grids: an eligible unit with a motor that collides as a pedestrian.
bool EsPeatonDeRejilla(const IBicho* b) {
  return Elegible(b) && b->m_pMotor && b->m_eTipoColision == TIPO_COLISION_PEATON;
}

}  // namespace

// ---- the detector ----

CDetectorColisiones::CDetectorColisiones() {
  m_aPeatones.reserve(8);
  m_aNoPeatonesMovidos.reserve(8);
  m_aNoPeatonesQuietos.reserve(8);
  m_aDummies.reserve(8);
}

CDetectorColisiones::~CDetectorColisiones() {
  m_aChoques.Libera();
  m_bInicializado = false;
}

int32_t CDetectorColisiones::Init() {
  m_aChoques.Libera();
  // A failed reservation does not fail Init: the table stays invalid, no contact is reported, and
  // Redimensiona tries again on the next Run.
  m_aChoques.Reserva(CAPACIDAD_INICIAL);
  m_uCapacidadChoques = CAPACIDAD_INICIAL;
  m_aPeatones.reserve(200);
  m_aNoPeatonesMovidos.reserve(200);
  m_aNoPeatonesQuietos.reserve(200);
  m_aDummies.reserve(25);
  LimpiaPuntoEscape();
  m_bInicializado = true;
  return 0;
}

void CDetectorColisiones::LimpiaPuntoEscape() { m_PuntoEscape = TPuntoEscape{}; }

void CDetectorColisiones::QuitaBicho(const IBicho* pBicho) {
  std::erase(m_aPeatones, pBicho);
  std::erase(m_aNoPeatonesMovidos, pBicho);
  std::erase(m_aNoPeatonesQuietos, pBicho);
  std::erase(m_aVallas, pBicho);
}

CSeccionPerfil* CDetectorColisiones::Seccion(int32_t i) {
  // The cached sections belong to one generation of the profiler; when that number changes, the
  // pointers are dropped and the sections requested again.
  if (m_uGeneracionPerfil != g_Profiler.GetGeneracion()) {
    m_uGeneracionPerfil = g_Profiler.GetGeneracion();
    for (CSeccionPerfil*& p : m_apSecciones) p = nullptr;
  }
  if (!m_apSecciones[i]) {
    // A child asks for the root first, which creates it if needed; the root itself hangs from the
    // world's section, and that ends the recursion.
    CSeccionPerfil* pPadre = i == SD_RAIZ ? g_Profiler.m_Juego.pMundo : Seccion(SD_RAIZ);
    m_apSecciones[i] = g_Profiler.NewSection(pPadre, kNombresSecciones[i]);
  }
  return m_apSecciones[i];
}

void CDetectorColisiones::Run() {
  m_pMundo = g_pMundo;
  if (!m_pMundo) return;
  CMundo& mundo = *m_pMundo;
  CPasoDetector raiz(Seccion(SD_RAIZ));
  {
    CPasoDetector p(Seccion(SD_REDIMENSIONADO));
    Redimensiona();
  }
  {
    CPasoDetector p(Seccion(SD_LIMPIEZA));
    // Must precede ExtraeSubListas, which notes the walkers afresh; otherwise those of the
    // previous step would still be in their old cells.
    mundo.VaciaRejillasColision();
  }
  {
    CPasoDetector p(Seccion(SD_EXTRAE));
    ExtraeSubListas(mundo);
  }
  {
    CPasoDetector p(Seccion(SD_PEATONES));
    for (IBicho* pPeaton : m_aPeatones) {
      DetectaPeatonEnCeldas(pPeaton);
      DetectaZonasPuerta(mundo, pPeaton);
    }
  }
  {
    CPasoDetector p(Seccion(SD_NO_PEATONES));
    for (size_t i = 0; i < m_aNoPeatonesMovidos.size(); ++i) {
      DetectaNoPeatonContraNoPeatones(i);
      IBicho* v = m_aNoPeatonesMovidos[i];
      if (v->m_pMotor && v->m_eTipoColision == TIPO_COLISION_VEHICULO) {
        DetectaFarolas(mundo, v);
        DetectaVallas(mundo, v);
        DetectaZonaAtropello(v);
      }
    }
  }
  {
    CPasoDetector p(Seccion(SD_NO_PEATON_PEATON));
    // Still units are tested as well, because a walker can run into something that has not moved.
    for (IBicho* u : m_aNoPeatonesMovidos) DetectaNoPeatonContraPeatones(u);
    for (IBicho* u : m_aNoPeatonesQuietos) DetectaNoPeatonContraPeatones(u);
  }
  { CPasoDetector p(Seccion(SD_ESPECIALES)); }
  {
    CPasoDetector p(Seccion(SD_DUMMIES));
    DetectaDummyContraPeatones();
  }
}

void CDetectorColisiones::RellenaRejillas(CMundo& mundo) {
  // Rebuilds just the grids: no lists, messages or door changes, and FL_BICHO_MOVIDO is left for
  // the next Run to consume.
  mundo.VaciaRejillasColision();
  CIteradorContenedor<IBicho*> it;
  for (it.Comienza(mundo.m_lBichosChoc); !it.AlFinal(); it.Siguiente())
    if (IBicho* b = it.Actual(); EsPeatonDeRejilla(b))
      if (CRejilla* r = RejillaDe(b)) r->ApuntaBicho(b);
  it.Termina();
  ColocaPeatones(mundo);
}

void CDetectorColisiones::Redimensiona() {
  const uint32_t n = m_aChoques.Num();
  const uint32_t c = m_uCapacidadChoques;
  // The previous step's records end here. With a capacity of 1000, up to 749 records keep the
  // storage and 750 raise it to 1250. Nuevo can pass the capacity by adding blocks, so this sets
  // how much is allocated in advance, not a limit.
  if (n < (3u * c) / 4u && m_aChoques.Valida()) {
    m_aChoques.Vacia();
    return;
  }
  // Grows by a quarter; without storage it tries again at the nominal size.
  if (m_aChoques.Valida()) m_uCapacidadChoques = c + c / 4u;
  m_aChoques.Libera();
  m_aChoques.Reserva(m_uCapacidadChoques);
}

void CDetectorColisiones::ExtraeSubListas(CMundo& mundo) {
  m_aPeatones.clear();
  m_aNoPeatonesMovidos.clear();
  m_aNoPeatonesQuietos.clear();
  m_aVallas.clear();
  CIteradorContenedor<IBicho*> it;
  for (it.Comienza(mundo.m_lBichosChoc); !it.AlFinal(); it.Siguiente()) {
    IBicho* b = it.Actual();
    // Comes before the eligibility test, so a fence without a volume is listed too; DetectaVallas
    // therefore checks the volume itself. An eligible fence also goes on into one of the lists
    // below.
    if (b->m_eTipoInfoEspecial == INFO_ESPECIAL_VALLA) m_aVallas.push_back(b);
    if (!Elegible(b)) continue;
    if (EsPeatonDeRejilla(b)) {
      m_aPeatones.push_back(b);
      // Noted with the cell it stands in now, before a door may move it; placed after the loop.
      if (CRejilla* r = RejillaDe(b)) r->ApuntaBicho(b);
      if (CSector* pSalida = mundo.BuscaCambioSectorPuerta(b->m_Pos.pSector))
        if (g_ServiciosMundo.fnSalteDeSectorPuerta) g_ServiciosMundo.fnSalteDeSectorPuerta(b, pSalida);
    } else if (b->m_uFlagsBicho & FL_BICHO_MOVIDO) {
      m_aNoPeatonesMovidos.push_back(b);
      // The mark is used up here: a unit that is not marked again before the next step counts as
      // still.
      b->m_uFlagsBicho &= ~FL_BICHO_MOVIDO;
    } else {
      m_aNoPeatonesQuietos.push_back(b);
    }
  }
  it.Termina();
  ColocaPeatones(mundo);
  mundo.AplicaCambiosSectorPuerta();
  m_aDummies.clear();
  CIteradorContenedor<CDummy*> itd;
  for (itd.Comienza(mundo.m_lDummiesActivos); !itd.AlFinal(); itd.Siguiente()) {
    CDummy* d = itd.Actual();
    // The same three conditions as Elegible, since dummies are not units; the owner is checked
    // later, in DetectaDummyContraPeatones.
    if (d->m_Pos.pSector && d->m_pVolColision && d->GetIndiceEscenario() >= 0) m_aDummies.push_back(d);
  }
  itd.Termina();
}

TChoque* CDetectorColisiones::Reporta(IBicho* pDestino, IBicho* pSobre, int32_t iMensaje) {
  TChoque* c = m_aChoques.Nuevo();
  // Without a record no message is sent, and the callers skip the motor's contact list as well, so
  // both accounts of the contact agree. The record describes pSobre, the other unit, at its
  // position of this moment.
  if (!c) return nullptr;
  *c = TChoque{pSobre, pSobre->m_Pos.vPos.x, pSobre->m_Pos.vPos.y, pSobre->m_Pos.vPos.z, false};
  m_pMundo->EncolaMensaje(pDestino, iMensaje, reinterpret_cast<intptr_t>(c));
  return c;
}

void CDetectorColisiones::DetectaPeatonEnCeldas(IBicho* p) {
  const CRejilla* r = RejillaDe(p);
  if (!r || r->GetColumnas() <= 0) return;
  const CRejilla::TPosCelda celda = r->CeldaDePunto(p->m_Pos.vPos.x, p->m_Pos.vPos.y);
  const int32_t k = r->GetDesplazamiento();
  const float s = static_cast<float>(1 << k), h = static_cast<float>(1 << k) * 0.5f;
  const float cx = r->GetMinX() + static_cast<float>(celda.iColumna) * s + h;
  const float cy = r->GetMinY() + static_cast<float>(celda.iFila) * s + h;
  // Picks the 2 x 2 cells nearest to the walker by the half of the cell it stands in. With cells
  // 256 wide from x = 0, x = 300 is in column 1, left of its centre 384, so columns 0 and 1 are
  // visited; x = 400 gives columns 1 and 2. This finds everyone in reach while ALCANCE_PEATONES is
  // at most half a cell.
  int32_t i0 = p->m_Pos.vPos.x < cx ? celda.iColumna - 1 : celda.iColumna;
  int32_t j0 = p->m_Pos.vPos.y < cy ? celda.iFila - 1 : celda.iFila;
  const int32_t i1 = i0 + 1 < r->GetColumnas() ? i0 + 1 : r->GetColumnas() - 1;
  const int32_t j1 = j0 + 1 < r->GetFilas() ? j0 + 1 : r->GetFilas() - 1;
  // Clamped after i1 and j1 are worked out: in the left half of column 0, i0 is -1 and i1 is 0, so
  // one column is visited. Clamping first would add column 1 for nothing.
  if (i0 < 0) i0 = 0;
  if (j0 < 0) j0 = 0;
  for (int32_t i = i0; i <= i1; ++i)
    for (int32_t j = j0; j <= j1; ++j) DetectaPeatonContraCelda(p, i, j);
}

void CDetectorColisiones::DetectaPeatonContraCelda(IBicho* p, int32_t iColumna, int32_t iFila) {
  // The grid is not tested for null here because DetectaPeatonEnCeldas has already done so.
  const CRejilla::TCelda* celda = RejillaDe(p)->GetCelda(iColumna, iFila);
  if (!celda) return;
  const float zP = p->m_Pos.vPos.z, topeP = zP + p->m_pVolColision->m_fAltura;
  CContactosMotor* mp = ContactosDe(p);
  for (int32_t n = 0; n < celda->bichos.n; ++n) {
    IBicho* q = celda->bichos.pDatos[n];
    if (q == p) continue;
    const float zQ = q->m_Pos.vPos.z, topeQ = zQ + q->m_pVolColision->m_fAltura;
    // Heights that just meet do not collide: feet at 180 above a walker that reaches from 0 to 180
    // are skipped.
    if (zP >= topeQ || zQ >= topeP) continue;
    const float dx = q->m_Pos.vPos.x - p->m_Pos.vPos.x, dy = q->m_Pos.vPos.y - p->m_Pos.vPos.y;
    // Compares squares to spare the root; a distance of exactly ALCANCE_PEATONES still counts.
    if (dx * dx + dy * dy > ALCANCE_PEATONES * ALCANCE_PEATONES) continue;
    CContactosMotor* mq = ContactosDe(q);
    // An exemption held by either of the two cancels the contact for both.
    if ((mq && mq->GetBichoIgnoradoEnChoques() == p) || (mp && mp->GetBichoIgnoradoEnChoques() == q)) continue;
    if (Reporta(p, q, MSG_COLISION_DINAMICA) && mp) mp->AnadeChoque(q);
    if (Reporta(q, p, MSG_COLISION_DINAMICA) && mq) mq->AnadeChoque(p);
  }
}

void CDetectorColisiones::DetectaZonasPuerta(CMundo& mundo, IBicho* p) {
  for (auto* n = mundo.m_lZonasPuerta.Primero(); n; n = mundo.m_lZonasPuerta.Siguiente(n)) {
    CZonaPuerta* z = n->m_Elemento;
    // The scenario is compared first because coordinates of different scenarios may coincide.
    if (z->m_iEscenario != p->m_iEscenario || !z->m_pVolumen) continue;
    if (VolumenesSolapan(*z->m_pVolumen, z->m_vPos, 0, *p->m_pVolColision, p->m_Pos.vPos, p->m_aAngulo))
      z->AnadeBicho(p);
  }
}

void CDetectorColisiones::ReportaChoqueNoPeatones(IBicho* a, IBicho* b) {
  // Both motors get the record itself, not just the unit, so each can keep where the other stood.
  if (TChoque* c = Reporta(a, b, MSG_COLISION_DINAMICA))
    if (CContactosMotor* m = ContactosDe(a)) m->AnadeChoqueRef(c);
  if (TChoque* c = Reporta(b, a, MSG_COLISION_DINAMICA))
    if (CContactosMotor* m = ContactosDe(b)) m->AnadeChoqueRef(c);
}

void CDetectorColisiones::DetectaNoPeatonContraNoPeatones(size_t iA) {
  IBicho* a = m_aNoPeatonesMovidos[iA];
  auto prueba = [&](IBicho* b) {
    if (!b->m_pVolColision || b->m_iEscenario != a->m_iEscenario) return;
    if (VolumenesSolapan(*a->m_pVolColision, a->m_Pos.vPos, a->m_aAngulo, *b->m_pVolColision, b->m_Pos.vPos,
                         b->m_aAngulo))
      ReportaChoqueNoPeatones(a, b);
  };
  // Starting after iA tests a moved pair once. With A and B moved and C and D still, the pairs are
  // A-B, A-C, A-D, B-C and B-D; C-D is left out, as neither has moved.
  for (size_t j = iA + 1; j < m_aNoPeatonesMovidos.size(); ++j) prueba(m_aNoPeatonesMovidos[j]);
  for (IBicho* b : m_aNoPeatonesQuietos) prueba(b);
}

void CDetectorColisiones::DetectaNoPeatonContraPeatones(IBicho* u) {
  const CVolumenColision* v = u->m_pVolColision;
  const CRejilla* r = RejillaDe(u);
  if (!v || !r || r->GetColumnas() <= 0) return;
  const TVector3& pos = u->m_Pos.vPos;
  float x0, y0, x1, y1;
  if (v->m_eTipo == CVolumenColision::VOL_CILINDRO) {
    // Walkers are filed by the cell of their position, so the box is widened to reach those whose
    // centre lies outside it but whose body touches the volume. MARGEN_CAJA must not be smaller
    // than a walker's radius.
    const float m = static_cast<const Cilindro*>(v)->m_fRadio + MARGEN_CAJA;
    x0 = pos.x - m, x1 = pos.x + m, y0 = pos.y - m, y1 = pos.y + m;
  } else if (v->m_eTipo == CVolumenColision::VOL_POLIGONO) {
    const CPoligono2DAristas& contorno = static_cast<const Poligono*>(v)->EnPosicion(pos, u->m_aAngulo);
    // Without points the limits below would stay inverted and mean nothing.
    if (contorno.GetNumPuntos() == 0) return;
    // The limits start inverted, at the largest float and its negative, so the first point sets
    // all four.
    x0 = y0 = 3.4028235e38f, x1 = y1 = -3.4028235e38f;
    for (uint32_t i = 0; i < contorno.GetNumPuntos(); ++i) {
      const TVector2 q{contorno[i].x, contorno[i].y};
      x0 = q.x < x0 ? q.x : x0, x1 = q.x > x1 ? q.x : x1;
      y0 = q.y < y0 ? q.y : y0, y1 = q.y > y1 ? q.y : y1;
    }
    x0 -= MARGEN_CAJA, y0 -= MARGEN_CAJA, x1 += MARGEN_CAJA, y1 += MARGEN_CAJA;
  } else {
    // A point volume: its position widened like the others.
    x0 = pos.x - MARGEN_CAJA, x1 = pos.x + MARGEN_CAJA, y0 = pos.y - MARGEN_CAJA, y1 = pos.y + MARGEN_CAJA;
  }
  // The box only selects cells; VolumenesSolapan decides on each walker found there.
  const CRejilla::TPosCelda a = r->CeldaDePunto(x0, y0), b = r->CeldaDePunto(x1, y1);
  CContactosMotor* mu = ContactosDe(u);
  for (int32_t i = a.iColumna; i <= b.iColumna; ++i) {
    // Rows from low to high y.
    for (int32_t j = a.iFila; j <= b.iFila; ++j) {
      const CRejilla::TCelda* celda = r->GetCelda(i, j);
      if (!celda) continue;
      for (int32_t n = 0; n < celda->bichos.n; ++n) {
        IBicho* p = celda->bichos.pDatos[n];
        if (!p->m_pVolColision ||
            !VolumenesSolapan(*v, pos, u->m_aAngulo, *p->m_pVolColision, p->m_Pos.vPos, p->m_aAngulo))
          continue;
        // The two sides are told differently: this unit's motor gets the bare walker, while the
        // walker's motor gets the record, as one that was run into.
        if (Reporta(u, p, MSG_COLISION_DINAMICA) && mu) mu->AnadeChoque(p);
        if (TChoque* c = Reporta(p, u, MSG_COLISION_DINAMICA))
          if (CContactosMotor* mp = ContactosDe(p)) mp->AnadeChoqueRef(c);
      }
    }
  }
}

void CDetectorColisiones::DetectaDummyContraPeatones() {
  for (CDummy* d : m_aDummies) {
    const int32_t iEscenario = d->GetIndiceEscenario();
    IBicho* o = d->m_pBicho;
    if (!o) continue;
    // Binary angles add with wrap-around: 0xC0000000 + 0x80000000 gives 0x40000000, that is, 270 +
    // 180 degrees gives 90.
    const uint32_t aDummy = d->m_aAnguloBase + d->m_aAnguloPropio;
    for (IBicho* p : m_aPeatones) {
      if (p->m_iEscenario != iEscenario ||
          !VolumenesSolapan(*d->m_pVolColision, d->m_Pos.vPos, aDummy, *p->m_pVolColision, p->m_Pos.vPos,
                            p->m_aAngulo))
        continue;
      CContactosMotor* mo = ContactosDe(o);
      if (Reporta(o, p, MSG_COLISION_DINAMICA_DE_MI_DUMMY) && mo) mo->AnadeChoque(p);
      // The walker is told of the owner, so the record holds the owner's position and not the
      // dummy's.
      if (TChoque* c = Reporta(p, o, MSG_COLISION_DINAMICA)) {
        if (CContactosMotor* mp = ContactosDe(p)) {
          if (mo && mo->m_iTipoMotor != 0)
            mp->AnadeChoqueRef(c);
          else
            mp->AnadeChoque(o);
        }
      }
    }
  }
}

void CDetectorColisiones::DetectaFarolas(CMundo& mundo, IBicho* v) {
  CContactosMotor* mv = ContactosDe(v);
  // A vehicle whose motor keeps no contacts still strikes lamps, with speed 0.
  const float fVelocidad = mv ? mv->GetModuloVelocidad() : 0.0f;
  for (auto* n = mundo.m_lFarolas.Primero(); n; n = mundo.m_lFarolas.Siguiente(n)) {
    IFarola* f = n->m_Elemento;
    const Cilindro* c = f->GetCilindro();
    if (f->EstaCaida() || f->GetEscenario() != v->m_iEscenario || !c) continue;
    const TVector3 pos = f->GetPosicion();
    // Position and radius alone are compared, so a lamp's height plays no part on its side of the
    // test.
    if (!CirculoTocaVolumen(pos, c->m_fRadio, *v->m_pVolColision, v->m_Pos.vPos, v->m_aAngulo)) continue;
    f->Impacta({9, AnguloBinarioDireccion(pos.x - v->m_Pos.vPos.x, pos.y - v->m_Pos.vPos.y), fVelocidad});
  }
}

void CDetectorColisiones::DetectaVallas(CMundo&, IBicho* v) {
  if (v->ExentoDeVallas()) return;
  for (IBicho* f : m_aVallas) {
    // The kind is checked again because the list dates from the start of the step, and impacts
    // delivered since then may have changed the fence.
    if (f->m_eTipoInfoEspecial != INFO_ESPECIAL_VALLA || f->m_iEscenario != v->m_iEscenario || !f->m_pVolColision)
      continue;
    if (!VolumenesSolapan(*v->m_pVolColision, v->m_Pos.vPos, v->m_aAngulo, *f->m_pVolColision, f->m_Pos.vPos, 0))
      continue;
    TImpactoAngular impacto;
    impacto.impacto.InitDeTabla(TImpacto::TIPO_MORTAL);
    impacto.aAngulo = AnguloBinarioDireccion(f->m_Pos.vPos.x - v->m_Pos.vPos.x, f->m_Pos.vPos.y - v->m_Pos.vPos.y);
    // The impact lives on this stack frame, so it is delivered at once; a queued message would
    // point at a dead object. Its angle runs from the vehicle to the fence.
    f->RecibeMensaje(MSG_IMPACTO_ANGULAR, reinterpret_cast<intptr_t>(&impacto));
  }
}

void CDetectorColisiones::DetectaZonaAtropello(IBicho* v) {
  CContactosMotor* mv = ContactosDe(v);
  if (!mv || !(mv->m_uFlags & CContactosMotor::FL_ZONA_AVISO) || !mv->m_pZonaAviso || m_pMundo->m_bInvisible) return;
  ZonasAvisoAtropello* z = mv->m_pZonaAviso;
  if (!z->m_bValido) return;
  const float fVel = mv->GetVelocidadLineal();
  // At exactly 0 there is no direction of travel to choose the front or the rear zone by.
  if (fVel == 0.0f) return;
  const bool bDelante = fVel > 0.0f;
  const CPoligono2D& zona = bDelante ? z->ColocaDelante(v->m_Pos.vPos, v->m_aAngulo)
                                     : z->ColocaDetras(v->m_Pos.vPos, v->m_aAngulo);
  for (IBicho* p : m_aPeatones) {
    if (p->m_iEscenario != v->m_iEscenario || !zona.PuntoDentro({p->m_Pos.vPos.x, p->m_Pos.vPos.y})) continue;
    // Walks from the vehicle's sector to the zone's first corner to get the ground height there;
    // if no sector is found, the walker gets no warning.
    CSector* s = BuscaSectorRecorriendo({v->m_Pos.vPos.x, v->m_Pos.vPos.y}, zona[0], v->m_Pos.pSector);
    if (!s) continue;
    const float h = s->GetAltura(zona[0].x, zona[0].y), fAltura = p->m_pVolColision->m_fAltura;
    // The walker's height span must come within 25 of the ground at that corner: with h = 0 and a
    // height of 180, z from -205 to 25 passes.
    if (p->m_Pos.vPos.z < h - 25.0f - fAltura || p->m_Pos.vPos.z > h + 25.0f) continue;
    if (bDelante)
      z->PuntoEscapeDelante(p->m_Pos.vPos, p->m_Pos.pSector, &m_PuntoEscape.vPos);
    else
      z->PuntoEscapeDetras(p->m_Pos.vPos, p->m_Pos.pSector, &m_PuntoEscape.vPos);
    m_PuntoEscape.pSector = BuscaSectorRecorriendo({v->m_Pos.vPos.x, v->m_Pos.vPos.y},
                                                   {m_PuntoEscape.vPos.x, m_PuntoEscape.vPos.y}, v->m_Pos.pSector);
    // One escape point is shared by the whole loop and overwritten for the next walker, so the
    // message is delivered directly and the receiver must copy what it wants to keep.
    p->RecibeMensaje(MSG_ESTAS_EN_ZONA_DE_ATROPELLO, reinterpret_cast<intptr_t>(&m_PuntoEscape));
  }
}
