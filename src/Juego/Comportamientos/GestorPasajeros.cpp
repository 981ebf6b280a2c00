/*
 * Moves units in and out of a carrier's cabin or a hideout, and finds where a hidden unit comes
 * out. For a cabin, entry and exit notices either take effect at once or start a sequence and a
 * transit record, which Run counts down before finishing the move. Seated passengers are then kept
 * at the carrier's position. For a hideout, the unit leaves the world's lists, which are
 * remembered and given back on the way out. Init and Liga come before use, and saved records hold
 * unit references that the load resolves.
 */
#include "Juego/Comportamientos/GestorPasajeros.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "EngineGrafico/Camara.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Aproximacion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Counts a tick of every record in transit; a record whose ticks ran out (or a loaded one that had
// none left) leaves the list before its end runs (the end may add records or look at the list).
template <class T, class F>
void AvanzaTransitos(std::vector<T>& v, F fnTermina) {
  for (size_t i = 0; i < v.size();) {
    T& e = v[i];
    ++e.iTicksHechos;
    // A record made with 3 ticks ends on its third pass. A loaded 0 becomes -1 and ends on the
    // first.
    if (--e.iTicksRestantes > 0) {
      ++i;
      continue;
    }
    // The copy is needed because erase invalidates the reference; the index stays put, as the next
    // record has moved into this place.
    const T fin = e;
    v.erase(v.begin() + std::ptrdiff_t(i));
    fnTermina(fin);
  }
}

// The passenger's seat record through the carrier's cabin.
TPasajeroHabitaculo* PasajeroEnAsiento(const CBicho* pPortador, int32_t iAsiento) {
  const CHabitaculo* h = pPortador ? pPortador->m_pHabitaculo : nullptr;
  const TPlazaHabitaculo* p = h ? h->GetAsiento(iAsiento) : nullptr;
  return p ? p->pPasajero : nullptr;
}

void TerminaDeEntrar(CBicho* p) {
  if (p && p->m_pUsoHabitaculo) p->m_pUsoHabitaculo->TerminaDeEntrar();
}
void TerminaDeSalir(CBicho* p) {
  if (p && p->m_pUsoHabitaculo) p->m_pUsoHabitaculo->TerminaDeSalir();
}
void LiberaAsiento(CBicho* pPortador, CBicho* p, int32_t iAsiento) {
  if (pPortador && pPortador->m_pHabitaculo) pPortador->m_pHabitaculo->LiberaAsiento(p, iAsiento);
}

// Out of the carrier: the 3D controller's values back to 0, visible.
void Baja(CBicho* p) {
  p->Anim_SetParametrosCtrl3D(0.0f, 0.0f);
  p->Anim_SetParametroCtrl3D(0.0f);
  p->SetVisible(true);
}

// A unit reference inside a record: references always pass through the load's unit table.
bool RefBicho(CCampoGrabacarga& c, CBicho*& p, CStreamGrabacarga* s) {
  // After a failed field the reference is not even attempted, so a broken stream ends the record
  // there.
  return c.Bien() && GrabaCargaBicho(c.Graba(), &p, s) == 0;
}

}  // namespace

void PonSecuenciaSentado(CBicho* pBicho, int32_t iSecuencia) {
  // A sequence already playing is left alone, so repeated calls do not restart it.
  if (pBicho->m_pAnimador && pBicho->m_pAnimador->GetSecuencia() == iSecuencia) return;
  pBicho->Anim_PonSecuencia(iSecuencia, -1.0f, 1.0f);
}

// ---- CGestorPasajeros ----

int32_t CGestorPasajeros::Init(const CMsb* pNodo) {
  m_Entrando.clear();
  m_Saliendo.clear();
  m_pDueno = nullptr;
  m_bHaCorrido = 0;
  m_bInicializado = pNodo ? 1 : 0;
  return pNodo ? 0 : 1;
}

int32_t CGestorPasajeros::Liga(CBicho* pBicho) {
  // An owner without a cabin is refused, and the previous owner then stays.
  if (!pBicho || !pBicho->m_bInicializado || !pBicho->m_pHabitaculo) return 1;
  m_pDueno = pBicho;
  return 0;
}

// Copies the carrier's coordinates and angle and marks the unit as moved; the unit's sector is
// left as it was.
void CGestorPasajeros::SubeAlPortador(CBicho* p) const {
  if (!p || !m_pDueno) return;
  p->m_Pos.vPos = m_pDueno->m_Pos.vPos;
  p->m_aAngulo = m_pDueno->m_aAngulo;
  p->m_uFlagsBicho |= FL_BICHO_MOVIDO;
}

int32_t CGestorPasajeros::PasajeroEntra(const TMensajePasajeroEntrado* pAviso) {
  const TPasajeroHabitaculo* p = pAviso ? pAviso->pPasajero : nullptr;
  // A record already in transit is refused, so the same passenger cannot get a second countdown.
  if (!p || p->uEstado || !p->bTieneAsiento || !p->pBicho) return 1;
  // The notice's last byte asks for the entry sequence.
  return m_bHaCorrido && pAviso->uValorReserva ? EntraAnimado(*pAviso) : EntraYa(*pAviso);
}

int32_t CGestorPasajeros::EntraYa(const TMensajePasajeroEntrado& aviso) {
  TPasajeroHabitaculo& p = *aviso.pPasajero;
  CBicho* b = p.pBicho;
  TerminaDeEntrar(b);
  const TPlazaHabitaculo* pPlaza = p.pAsiento;
  // An occupant shows only in a paintable seat; elsewhere he is hidden and keeps his sequence.
  const bool bPinta = pPlaza && pPlaza->bPintable;
  b->SetVisible(bPinta);
  if (bPinta) PonSecuenciaSentado(b, pPlaza->iAnimDentro);
  SubeAlPortador(b);
  return 0;
}

int32_t CGestorPasajeros::EntraAnimado(const TMensajePasajeroEntrado& aviso) {
  TPasajeroHabitaculo& p = *aviso.pPasajero;
  // The notice's physical state selects the entry slot, so the seat can have a different sequence
  // for each; a missing or out-of-range slot seats the passenger at once and returns 1.
  const int32_t i = aviso.eEstadoFisico;
  const TPlazaHabitaculo* pPlaza = p.pAsiento;
  const bool bHay = pPlaza && i >= 0 && i < TPlazaHabitaculo::NUM_SLOTS && pPlaza->aEntrada[i].bPresente;
  if (!bHay) {
    EntraYa(aviso);
    return 1;
  }
  const int32_t iSecuencia = pPlaza->aEntrada[i].iSecuencia;
  const int32_t nTicks = p.pBicho->Anim_GetNumFrames(iSecuencia);
  // A sequence without frames would never count down: the passenger sits at once.
  if (nTicks <= 0) return EntraYa(aviso);
  // Run is walking the lists now, and adding a record could move the storage under it.
  if (m_bRecorriendo) return 1;
  m_Entrando.push_back({m_pDueno, p.pBicho, p.iAsiento, 0, nTicks, i});
  // Marks the seat record as in transit until TerminaEntrada sets it back to 0.
  p.uEstado = 1;
  SubeAlPortador(p.pBicho);
  p.pBicho->Anim_PonSecuencia(iSecuencia, -1.0f, 1.0f);
  return 0;
}

// Handles three cases: a passenger still entering has his entry cancelled, one whose exit is not
// usable leaves at once without being placed, and the rest play the exit sequence first and are
// placed when it ends.
void CGestorPasajeros::PasajeroSale(const TMensajePasajeroSalido* pAviso) {
  if (!pAviso || !pAviso->pBicho) return;
  CBicho* b = pAviso->pBicho;
  if (pAviso->uEstado) {
    auto it = std::find_if(m_Entrando.begin(), m_Entrando.end(), [b](const TEntrando& e) { return e.pPasajero == b; });
    // Without a pending entry there is nothing to cancel, and during Run the list must not be
    // altered.
    if (it == m_Entrando.end() || m_bRecorriendo) return;
    TerminaDeSalir(b);
    LiberaAsiento(m_pDueno, b, pAviso->iAsiento);
    m_Entrando.erase(it);
    return;
  }
  if (!pAviso->bUsable) {
    TerminaDeSalir(b);
    LiberaAsiento(m_pDueno, b, pAviso->iAsiento);
    // The position is not touched here, so the unit stays where the carrier last put it.
    Baja(b);
    return;
  }
  if (m_bRecorriendo) return;
  // The exit point and angle are copied from the notice, because they are needed only when the
  // sequence ends, long after the notice is gone.
  const TSaliendo s{b, pAviso->iAsiento, pAviso->vPos, pAviso->aAngulo, 0, b->Anim_GetNumFrames(pAviso->iSecuencia)};
  SubeAlPortador(b);
  b->Anim_PonSecuencia(pAviso->iSecuencia, -1.0f, 1.0f);
  b->Anim_SetParametroCtrl3D(0.0f);
  // The seat may have been unpaintable, so the passenger has to be shown before the exit sequence
  // can be seen.
  b->SetVisible(true);
  // A sequence without frames ends the exit at once.
  if (s.iTicksRestantes <= 0)
    TerminaSalida(s);
  else
    m_Saliendo.push_back(s);
}

void CGestorPasajeros::TerminaEntrada(const TEntrando& e) {
  // The transit record keeps just the seat number, so the cabin's record is looked up again when
  // the entry ends. If it is gone, the passenger is hidden and still taken to the carrier.
  TPasajeroHabitaculo* p = PasajeroEnAsiento(e.pPortador, e.iAsiento);
  CBicho* b = e.pPasajero;
  if (!b) return;
  TerminaDeEntrar(b);
  const TPlazaHabitaculo* pPlaza = p ? p->pAsiento : nullptr;
  const bool bPinta = pPlaza && pPlaza->bPintable;
  b->SetVisible(bPinta);
  if (bPinta) PonSecuenciaSentado(b, pPlaza->iAnimDentro);
  if (p) p->uEstado = 0;
  SubeAlPortador(b);
}

void CGestorPasajeros::TerminaSalida(const TSaliendo& s) {
  // The search for the exit sector starts from the owner's sector, since a passenger's own is not
  // updated while he rides.
  CSector* pDesde = m_pDueno ? m_pDueno->m_Pos.pSector : nullptr;
  if (!pDesde || !pDesde->m_pMapa || !s.pPasajero) return;
  const TVector3& v = s.vSalida;
  CSector* pSector = pDesde->m_pMapa->BuscaSectorDesde(m_pDueno->m_Pos.vPos, v.x, v.y, v.z, pDesde);
  if (!pSector) return;
  // The height comes from the ground of the sector found, not from the notice's z. The unit is
  // placed before the seat is freed and it becomes visible outside.
  s.pPasajero->SetPosicion({v.x, v.y, pSector->GetAltura(v.x, v.y)}, pSector, s.aSalida);
  TerminaDeSalir(s.pPasajero);
  LiberaAsiento(m_pDueno, s.pPasajero, s.iAsiento);
  Baja(s.pPasajero);
}

void CGestorPasajeros::Run() {
  m_bHaCorrido = 1;
  // Blocks changes to the two lists from notices that arrive while a finished transit is being
  // handled.
  m_bRecorriendo = true;
  for (const TEntrando& e : m_Entrando)
    if (e.pPasajero && (e.pPasajero->m_uFlagsListas & FL_LISTA_CHOC))
      GLOG("ERR: El bicho '%s' entrando en el vehiculo '%s' y est\xe1 en la lista de chocables\n",
           e.pPasajero->m_szToken, e.pPortador ? e.pPortador->m_szToken : "");
  // Entries advance before exits, and each finished record has already left its list when its end
  // runs.
  AvanzaTransitos(m_Entrando, [this](const TEntrando& fin) { TerminaEntrada(fin); });
  AvanzaTransitos(m_Saliendo, [this](const TSaliendo& fin) { TerminaSalida(fin); });
  m_bRecorriendo = false;
  // While someone is in transit, the seated passengers are not moved with the carrier on that
  // tick.
  if (!NadieEnTransito() || !m_pDueno || !m_pDueno->m_pHabitaculo) return;
  const CLista<TPasajeroHabitaculo*>& l = m_pDueno->m_pHabitaculo->GetPasajeros();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) SubeAlPortador(n->m_Elemento->pBicho);
}

void CGestorPasajeros::DebugInfo(DebugTraceList* pTraza) const {
  if (!pTraza) return;
  char sz[500];
  std::snprintf(sz, sizeof sz, "Num Pasajeros Entrando: %d\nNum Pasajeros Saliendo: %d\n", int32_t(m_Entrando.size()),
                int32_t(m_Saliendo.size()));
  pTraza->AddEntry("Gestor Pasajeros Estandar:", "GENERAL", sz);
}

int32_t CGestorPasajeros::GrabaCargaTransitos(CCampoGrabacarga& c, CStreamGrabacarga* s, std::vector<TEntrando>& entrando,
                                              std::vector<TSaliendo>& saliendo) {
  const bool bGraba = c.Graba();
  // The smallest records: tags, empty references and the words.
  constexpr size_t MIN_ENTRANDO = 4 + 4 + 4 + 16 + 4, MIN_SALIENDO = 4 + 4 + 28 + 4;
  // One path serves both directions: on a save n is the list's size, on a load the stream replaces
  // it. Loaded records are appended, so the caller has to empty the lists first.
  uint32_t n = uint32_t(entrando.size());
  c.U32(n);
  // The clamp keeps the cast from turning negative, and the test on n then refuses anything above
  // INT32_MAX. At 32 bytes for the smallest entering record, a count of 100 needs at least 3200
  // bytes.
  if (!c.Bien() || !c.CuentaCabe(int32_t(std::min<uint32_t>(n, INT32_MAX)), MIN_ENTRANDO) || n > INT32_MAX)
    return 1;
  for (uint32_t k = 0; k < n; ++k) {
    TEntrando e{};
    if (bGraba) e = entrando[k];
    c.Etiqueta("PASA", false);
    if (!RefBicho(c, e.pPortador, s) || !RefBicho(c, e.pPasajero, s)) return 1;
    // The order of these words is the saved format; both directions depend on it.
    c.I32(e.iAsiento), c.I32(e.iTicksHechos), c.I32(e.iTicksRestantes), c.I32(e.iIndiceEntrada);
    c.Etiqueta("PASA", false);
    if (!c.Bien()) return 1;
    if (!bGraba) entrando.push_back(e);
  }
  n = uint32_t(saliendo.size());
  c.U32(n);
  if (!c.Bien() || n > INT32_MAX || !c.CuentaCabe(int32_t(n), MIN_SALIENDO)) return 1;
  for (uint32_t k = 0; k < n; ++k) {
    TSaliendo e{};
    if (bGraba) e = saliendo[k];
    c.Etiqueta("PASA", false);
    if (!RefBicho(c, e.pPasajero, s)) return 1;
    // Seat, exit point, angle and the two tick counts make the 28 bytes counted in MIN_SALIENDO.
    c.I32(e.iAsiento), c.Vector(e.vSalida), c.U32(e.aSalida), c.I32(e.iTicksHechos), c.I32(e.iTicksRestantes);
    c.Etiqueta("PASA", false);
    if (!c.Bien()) return 1;
    if (!bGraba) saliendo.push_back(e);
  }
  return 0;
}

int32_t CGestorPasajeros::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  CCampoGrabacarga c(bGraba, s);
  if (!bGraba) {
    m_pDueno = nullptr;
    // Clearing this makes entries immediate again until the next Run.
    m_bHaCorrido = 0;
    m_Entrando.clear();
    m_Saliendo.clear();
  }
  // Any failure drops both lists and the initialised flag, so no half-read transit is ever counted
  // down.
  auto falla = [&] {
    m_Entrando.clear();
    m_Saliendo.clear();
    m_bInicializado = 0;
    return 1;
  };
  c.Byte(m_bInicializado);
  if (!c.Bien()) return falla();
  if (!m_bInicializado) return 0;
  if (!RefBicho(c, m_pDueno, s)) return falla();
  if (GrabaCargaTransitos(c, s, m_Entrando, m_Saliendo) != 0) return falla();
  return 0;
}

// ---- CGestorEscondidos ----

int32_t CGestorEscondidos::Init(CBicho* pDueno) {
  m_bInicializado = 1;
  m_pDueno = pDueno;
  return 0;
}

int32_t CGestorEscondidos::Esconde(CBicho* pBicho) {
  if (!pBicho) return 1;
  // A second hide is refused because it would store the list flags after their removal, and the
  // original ones would be lost.
  for (const TEscondido& e : m_Lista)
    if (e.pBicho == pBicho) return 1;
  // The flags are stored before the unit is taken off the lists below, which is what lets Saca put
  // it back on them.
  m_Lista.push_back({pBicho, pBicho->m_uFlagsListas});
  if (g_pMundo)
    g_pMundo->SacaBichoDeListas(pBicho, FL_LISTA_SELE | FL_LISTA_VISI | FL_LISTA_CHOC | FL_LISTA_OCLU | FL_LISTA_ESQU |
                                            FL_LISTA_EJEC);
  pBicho->SetEscondite(m_pDueno);
  pBicho->SetVisible(false);
  return 0;
}

int32_t CGestorEscondidos::Saca(CBicho* pBicho, const TDescriptorPos& pos, uint32_t aAngulo) {
  auto it = std::find_if(m_Lista.begin(), m_Lista.end(), [pBicho](const TEscondido& e) { return e.pBicho == pBicho; });
  if (!pBicho || it == m_Lista.end()) return 1;
  // Copied first, because erase invalidates the iterator.
  const uint16_t uListas = it->uListas;
  m_Lista.erase(it);
  pBicho->SetEscondite(nullptr);
  pBicho->m_aAngulo = aAngulo;
  // Without a target sector the unit stays in the scenario it already belongs to.
  const int32_t iEscenario = pos.pSector ? pos.pSector->GetIndiceEscenario() : pBicho->m_iEscenario;
  pBicho->SetPosicionEnEscenario(iEscenario, pos.vPos, pos.pSector);
  pBicho->SetVisible(true);
  // The lists come last, once the unit has its new position and is visible.
  if (g_pMundo) g_pMundo->MeteBichoEnListas(pBicho, uint8_t(uListas));
  return 0;
}

int32_t CGestorEscondidos::grabacarga(bool bGraba, CStreamGrabacarga* s) {
  CCampoGrabacarga c(bGraba, s);
  if (!bGraba) {
    m_pDueno = nullptr;
    m_Lista.clear();
  }
  auto falla = [&] {
    m_Lista.clear();
    m_bInicializado = 0;
    return 1;
  };
  c.Byte(m_bInicializado);
  if (!c.Bien()) return falla();
  if (!m_bInicializado) return 0;
  if (!RefBicho(c, m_pDueno, s)) return falla();
  uint32_t n = uint32_t(m_Lista.size());
  c.U32(n);
  // Each record takes at least 6 bytes, a reference and the 16-bit flags.
  if (!c.Bien() || n > INT32_MAX || !c.CuentaCabe(int32_t(n), 4 + 2)) return falla();
  for (uint32_t k = 0; k < n; ++k) {
    TEscondido e{};
    if (bGraba) e = m_Lista[k];
    if (!RefBicho(c, e.pBicho, s)) return falla();
    // The flags are stored low byte first, whatever the machine's order: 0x0123 goes out as 0x23,
    // 0x01.
    uint8_t b[2] = {uint8_t(e.uListas), uint8_t(e.uListas >> 8)};
    c.Bytes(b, 2);
    if (!c.Bien()) return falla();
    if (bGraba) continue;
    e.uListas = uint16_t(b[0] | b[1] << 8);
    m_Lista.push_back(e);
    // The unit's link to its hideout is rebuilt from the owner, which is why the owner is read
    // before the list.
    if (e.pBicho) e.pBicho->SetEscondite(m_pDueno);
  }
  return 0;
}

// ---- Exit point ----

bool CalculaSalidaEsconditeHacia(TDescriptorPos* pPos, uint32_t* pAngulo, const CBicho* pEscondite,
                                 const CBicho* pBicho, const TVector2& w) {
  // Casts a line from the hideout sector's centre towards w and takes the side it crosses as the
  // way out, facing along that line. The outputs are written only on success.
  const CSector* s = pEscondite ? pEscondite->m_Pos.pSector : nullptr;
  if (!s || !s->m_nLados || !pPos || !pAngulo) return false;
  const TVector2 c{s->m_vCentro.x, s->m_vCentro.y};
  const double Dx = double(w.x) - c.x, Dy = double(w.y) - c.y;
  for (uint32_t k = 0; k < s->m_nLados; ++k) {
    const CLadoSector& l = s->m_pLados[k];
    const double Px = l.m_pPunto1->x, Py = l.m_pPunto1->y, Ex = l.m_fDx, Ey = l.m_fDy;
    // The crossing lies at u/den along the side and v/den along the line from c to w. With c
    // (0,0), w (10,0) and a side from (4,-2) with extent (0,4), den is 40, u 20 and v 16, giving
    // 0.5 along the side, 0.4 along the line and the point (4,0).
    const double den = Ey * Dx - Ex * Dy;
    const double u = (c.y - Py) * Dx - (c.x - Px) * Dy;
    const double v = (c.y - Py) * Ex - (c.x - Px) * Ey;
    // Both fractions must lie in [0, 1), tested without dividing and for either sign of den. A
    // parallel side has den 0 and never crosses, and a w inside the sector reaches no side, so
    // there is no exit.
    const bool bCruza =
        den > 0 ? (0 <= u && u < den && 0 <= v && v < den) : (den < 0 && den < u && u <= 0 && den < v && v <= 0);
    if (!bCruza) continue;
    CSector* n = l.m_pVecino;
    // The first side crossed decides: with no neighbour, or one not valid for the unit, the search
    // ends without trying other sides.
    if (!n || !SectorValidoParaBicho(n, pBicho)) return false;
    const double t = u / den;
    TVector3 x{float(Px + t * Ex), float(Py + t * Ey), 0.0f};
    const CLadoSector* g = l.m_pGemelo;
    // A twin side of constant height gives the height directly; otherwise the neighbour's ground
    // at that point is used.
    x.z = g && g->m_fAltura1 == g->m_fAltura2 ? g->m_fAltura1 : n->GetAltura(x.x, x.y);
    // Rounding can leave a point on the border just outside the neighbour, so it moves a
    // thousandth of the way to the centre: from x 4 towards 14 it becomes 4.01.
    if (!n->ContienePunto2D({x.x, x.y})) {
      x.x += 0.001f * (n->m_vCentro.x - x.x);
      x.y += 0.001f * (n->m_vCentro.y - x.y);
      x.z += 0.001f * (n->m_vCentro.z - x.z);
    }
    *pPos = {x, n};
    *pAngulo = det::angle_from_atan2(Dy, Dx);
    return true;
  }
  return false;
}

bool CalculaSalidaEscondite(TDescriptorPos* pPos, uint32_t* pAngulo, const CBicho* pEscondite, const CBicho* pBicho,
                            const TVectorI2& vPantalla) {
  GVentanasVisor* pGestor = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  VentanaVisorMundo* pVisor = pGestor ? pGestor->GetVisorActivo() : nullptr;
  const GECamara* pCamara = pVisor ? pVisor->GetProyeccion() : nullptr;
  // The cursor means something only if the active view shows the scenario the hideout is in.
  if (!pCamara || !pEscondite || pVisor->GetEscenario() != pEscondite->m_iEscenario) return false;
  // The screen point is projected with height 0, and only its x and y are used as the direction to
  // leave in.
  const TVector3 w = pCamara->PantallaAMundo({float(vPantalla.x), float(vPantalla.y)}, 0.0f);
  return CalculaSalidaEsconditeHacia(pPos, pAngulo, pEscondite, pBicho, {w.x, w.y});
}
