/*
 * Turns movement orders into sequences of primitives and drives them for one unit. An order goes
 * through CambiaSecuencia, which clears the old status, then stores its parameters in the shared
 * members, then calls Ejecuta, so the first primitives run inside the order itself. Run continues
 * the work each tick. Status, modes and the position in the sequence share the one word m_uFlags.
 * In patrol mode Para, Pausa and Reanuda go through the follower instead of the current primitive.
 * Init must come before SetBicho, because it creates the path tool and the follower that SetBicho
 * binds.
 */
#include "Juego/UtilesCompor/GestorMovimiento.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Base/UneCortadas.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Juego/UtilesCompor/Patrullaje.h"
#include "Juego/UtilesCompor/RecPatrulla.h"

// The hooks that create and destroy path tools. fnCreaPathTool must be set before any manager's
// Init, which returns 1 without it.
TServiciosMovimiento g_ServiciosMovimiento;

namespace {

// Indexed by TSecuencia, so the order must match the enum. A name too many does not compile, but
// one too few compiles and leaves a null pointer at the end, which NombreSecuencia would return.
constexpr std::array<const char*, GestorMovimiento::NUM_SECUENCIAS> kNombresSecuencia = {
    "SECNULA", "SECPARAR", "IR_A_PUNTO", "IR_A_PUNTO_PARA_SI_LO_VES", "IR_A_PUNTO_DE_TIERRA",
    "IR_A_PUNTO_DE_AGUA", "IR_A_BICHO", "PASAR_POR_TRANSFER", "IR_Y_ENGANCHAR_POS", "ENGANCHAR_POS",
    "ENGANCHAR_A_SACO", "LIBERAR_POSICION", "GIRAR", "GIRAR_DESDE_VENTANA", "GIRAR_DESDE_HABITACULO",
    "CAMBIAR_POSTURA", "CAMBIAR_POS_A_SACO", "IR_Y_GIRAR", "FRENAR", "FRENAR_PUNTO_MANEJO", "ESPERAR",
    "PEGARSE_A_CULO", "SUMERGIR", "EMERGER"};

// Indexed by TEstadoGestor, 0 to 5. GetEstado never answers 0, so "Inactivo" does not appear for a
// live manager: one without orders reads "Pausado".
constexpr std::array<const char*, 6> kNombresEstado = {"Inactivo", "Ejecutando", "Cumplido",
                                                       "Pausado",  "Fallado",    "Ruta alterada"};

}  // namespace

const char* GestorMovimiento::NombreSecuencia(int32_t i) {
  return i >= 0 && i < NUM_SECUENCIAS ? kNombresSecuencia[size_t(i)] : "Desconocida";
}

const char* GestorMovimiento::NombreEstado(int32_t e) {
  return e >= 0 && e < int32_t(kNombresEstado.size()) ? kNombresEstado[size_t(e)] : "Desconocido";
}

GestorMovimiento::GestorMovimiento() { Reinicia(); }

GestorMovimiento::~GestorMovimiento() { Libera(); }

// Resets the order state and drops the shooter and the separation, so SetDisparador and
// SetSeparacion have to be called again after Init. The unit, the path tool, the step sound and
// the initialised flag are left alone; Libera deals with the last three. A zero flag word makes
// GetEstado answer PAUSADO.
void GestorMovimiento::Reinicia() {
  m_pPatrullaje.reset();
  m_pDisparador = nullptr;
  m_UsoPuntoManejo.Reset();
  m_Transfers.clear();
  m_uFlags = 0;
  m_iSecuencia = 0;
  m_fRadioPisadas = 0.0f;
  m_fSeparacion = 0.0f;
  m_pObjetivo = m_pObjetoPostura = nullptr;
  m_pPosicion = nullptr;
  m_iMovilidad = m_iFlagsCamino = m_iGiroLento = 0;
  m_Destino = {{0.0f, 0.0f, 0.0f}, nullptr};
  m_aAngulo = 0;
  m_fVelocidad = 0.0f;
  m_iPostura = 0;
  m_bCorrer = m_bLlegada = 0;
  m_iTipoManejo = 0;
  m_iContador = 0;
  m_iSecLibre = -1;
  std::memset(m_szHistorial, 0, sizeof m_szHistorial);
  m_uIndiceHistorial = 0;
}

int32_t GestorMovimiento::Init(const CMsb* pNodo) {
  Libera();
  Reinicia();
  const CMsb* pPatrulla = pNodo ? pNodo->GetTagged("PATRULLAJE") : nullptr;
  // A PATRULLAJE node holding NO_EXISTE counts as no node at all, so no follower is created.
  if (pPatrulla && pPatrulla->GetTagged("NO_EXISTE")) pPatrulla = nullptr;
  if (!g_ServiciosMovimiento.fnCreaPathTool) {
    GLOG("ERR: GestorMovimiento: no hay herramientas de camino\n");
    return 1;
  }
  m_pPathTool = g_ServiciosMovimiento.fnCreaPathTool();
  if (!m_pPathTool || m_pPathTool->Init() != 0) {
    // The tool is destroyed here because m_bInicializado is still 0, and Libera would return
    // before reaching it.
    if (m_pPathTool && g_ServiciosMovimiento.fnDestruyePathTool) g_ServiciosMovimiento.fnDestruyePathTool(m_pPathTool);
    m_pPathTool = nullptr;
    return 1;
  }
  m_bInicializado = 1;
  if (pPatrulla) {
    m_pPatrullaje = std::make_unique<Patrullaje>();
    m_pPatrullaje->Init(pPatrulla);
  }
  return 0;
}

int32_t GestorMovimiento::SetBicho(CBicho* pBicho) {
  m_pBicho = pBicho;
  // When the path tool refuses the unit, the result is 1 with m_pBicho already set, but the
  // follower and the handling point are not bound.
  if (m_pPathTool && m_pPathTool->SetBicho(pBicho) != 0) return 1;
  if (m_pPatrullaje) {
    m_pPatrullaje->SetBicho(pBicho);
    m_pPatrullaje->SetGestor(this);
  }
  if (m_UsoPuntoManejo.SetBicho(pBicho) == 0) m_UsoPuntoManejo.SetPathTool(m_pPathTool);
  return 0;
}

// Undoes SetBicho only: the path tool and the follower stay allocated, without a unit. A second
// call does nothing, since m_pBicho is already null.
void GestorMovimiento::Termina() {
  if (!m_pBicho) return;
  if (m_pPatrullaje) {
    m_pPatrullaje->QuitaGestor();
    m_pPatrullaje->QuitaBicho();
  }
  if (m_pPathTool) m_pPathTool->QuitaBicho();
  m_UsoPuntoManejo.Termina();
  m_pBicho = nullptr;
}

void GestorMovimiento::Libera() {
  // The step sound names the unit as its emitter: it goes with the manager.
  if (m_pSonidoPisadas) BorraSonidoLogico(m_pSonidoPisadas);
  // Cleared before the initialised check because Libera runs more than once, from Init and from
  // the destructor, and the sound must not be deleted twice.
  m_pSonidoPisadas = nullptr;
  if (!m_bInicializado) return;
  m_Transfers.clear();
  m_pPatrullaje.reset();
  if (m_pPathTool && g_ServiciosMovimiento.fnDestruyePathTool) g_ServiciosMovimiento.fnDestruyePathTool(m_pPathTool);
  m_pPathTool = nullptr;
  // The handling point holds the same path tool pointer without owning it, so it must drop it once
  // the tool is destroyed.
  m_UsoPuntoManejo.SetPathTool(nullptr);
  m_bInicializado = 0;
}

// ---- Queries ----

bool GestorMovimiento::HaTerminado() const {
  // Failed and route altered count as finished too. Before the first order the status is PAUSADO,
  // so the answer is false.
  const int32_t e = GetEstado();
  return e != EJECUTANDO && e != PAUSADO;
}

bool GestorMovimiento::EstoyBuceando() const { return m_pBicho && m_pBicho->m_eEstadoFisico == FST_BUCEANDO; }

float GestorMovimiento::DistanciaPorCamino(const TDescriptorPos& pos, int32_t iMovilidad, int32_t iFlags) {
  if (!m_pPathTool) return PathTool::SIN_CAMINO;
  return m_pPathTool->LongitudCamino(pos.pSector, pos.vPos, iMovilidad, iFlags, m_fSeparacion);
}

bool GestorMovimiento::EsperandoPostura() const {
  if (!(m_uFlags & F_EJECUTANDO)) return false;
  // The primitives are recognised by their names in the table: renaming either one there makes
  // this answer false without any error. A paused wait also answers false, as the running bit is
  // off.
  const char* sz = Primitivas()[IndicePrimitivaActual()].szNombre;
  return std::strcmp(sz, "EsperaPostura") == 0 || std::strcmp(sz, "EsperaPosturaSF") == 0;
}

// ---- Stepping ----

void GestorMovimiento::EscribeHistorial() {
  m_uIndiceHistorial = (m_uIndiceHistorial + 1) % NUM_HISTORIAL;
  // Written at every change of sequence: joined, not formatted.
  UneCortadas(m_szHistorial[m_uIndiceHistorial], TAM_HISTORIAL,
              {"Sec: ", NombreSecuencia(m_iSecuencia), " Prim: ", Primitivas()[IndicePrimitivaActual()].szNombre,
               " Estado: ", NombreEstado(GetEstado()), "\n"});
}

void GestorMovimiento::QuitaSecLibre() {
  // The bit makes this harmless to repeat: the animator is told to stop a free sequence only while
  // the manager has one marked as launched.
  if (!(m_uFlags & F_SEC_LIBRE)) return;
  if (m_pBicho && m_pBicho->m_pAnimador) m_pBicho->m_pAnimador->QuitaSecLibre();
  m_uFlags &= ~F_SEC_LIBRE;
}

void GestorMovimiento::CambiaSecuencia(int32_t iSecuencia) {
  // Must come first: the line describes the sequence being left, its primitive and its status, all
  // of which are overwritten below.
  EscribeHistorial();
  QuitaSecLibre();
  if (m_pBicho) m_pBicho->m_pTransferAUsar = nullptr;
  m_Transfers.clear();
  m_iSecuencia = iSecuencia;
  // Keeps bits 8 to 23, where the modes live, and clears the status bits and the position. A
  // finished patrol order at position 2, 0x40400002, becomes 0x80400000: patrol mode kept,
  // position 0, running.
  m_uFlags = (m_uFlags & 0x00FFFF00u) | F_EJECUTANDO;
}

// Runs primitives until one does not ask for the next, so several can pass in a single call. From
// position 0, a step answering R_SIGUIENTE gives 0x80000001; if the primitive at position 1
// answers R_SIGUE, the loop ends and the word is 0x80000001 again, ready for the next tick.
void GestorMovimiento::Ejecuta() {
  uint32_t r = 0;
  const TPrimitiva* pTabla = Primitivas();
  while (m_uFlags & F_EJECUTANDO) {
    // Cleared before each step so that the loop ends by default; only R_SIGUIENTE, or a step that
    // sets the bit itself, brings another turn.
    m_uFlags &= ~F_EJECUTANDO;
    switch (pTabla[IndicePrimitivaActual()].fnPaso(*this)) {
      case R_SIGUE: r = F_EJECUTANDO; break;
      case R_CUMPLIDO: r = F_CUMPLIDO; break;
      case R_FALLADO: r = F_FALLADO; break;
      case R_SIGUIENTE: m_uFlags = (m_uFlags + 1) | F_EJECUTANDO; break;
      case R_RUTA_ALTERADA: m_uFlags |= F_RUTA_ALTERADA; break;
      default: break;
    }
  }
  // The result is added only after the loop. Setting F_EJECUTANDO inside it for R_SIGUE would
  // repeat the same primitive without ever leaving the call.
  m_uFlags |= r;
}

bool GestorMovimiento::PideCamino() {
  return m_pPathTool && m_pPathTool->Mueve(m_Destino.pSector, m_Destino.vPos, m_fVelocidad, m_iMovilidad, m_bCorrer,
                                           m_iFlagsCamino, m_fSeparacion, m_bLlegada) == 0;
}

// ---- Orders ----

int32_t GestorMovimiento::OrdenIr(int32_t iSecuencia, const TDescriptorPos& destino, float fVel, uint8_t bCorrer,
                                  int32_t iPostura, uint8_t bLlegada, int32_t iMovilidad, int32_t iFlagsCamino) {
  // The parameters are stored after the change of sequence and before Ejecuta, whose first
  // primitives already read them. The result is 1 only if one of those fails at once; a later
  // failure shows in GetEstado.
  CambiaSecuencia(iSecuencia);
  m_Destino = destino;
  m_fVelocidad = fVel;
  m_bCorrer = bCorrer;
  m_iPostura = iPostura;
  m_bLlegada = bLlegada;
  m_iMovilidad = iMovilidad;
  m_iFlagsCamino = iFlagsCamino;
  Ejecuta();
  return ResultadoOrden();
}

int32_t GestorMovimiento::IrAPunto(const TDescriptorPos& d, float v, uint8_t c, int32_t p, uint8_t l, int32_t m,
                                   int32_t f) {
  return OrdenIr(IR_A_PUNTO, d, v, c, p, l, m, f);
}

int32_t GestorMovimiento::IrAPuntoParaSiLoVes(const TDescriptorPos& d, float v, uint8_t c, int32_t p, uint8_t l,
                                              int32_t m, int32_t f) {
  m_iGiroLento = 0;
  return OrdenIr(IR_A_PUNTO_PARA_SI_LO_VES, d, v, c, p, l, m, f);
}

int32_t GestorMovimiento::IrAPuntoDeTierra(const TDescriptorPos& d, float v, uint8_t c, int32_t p, uint8_t l,
                                           int32_t m, int32_t f) {
  return OrdenIr(IR_A_PUNTO_DE_TIERRA, d, v, c, p, l, m, f);
}

int32_t GestorMovimiento::IrAPuntoDeAgua(const TDescriptorPos& d, float v, uint8_t c, int32_t p, uint8_t l,
                                         int32_t m, int32_t f) {
  m_iGiroLento = 1;
  return OrdenIr(IR_A_PUNTO_DE_AGUA, d, v, c, p, l, m, f);
}

int32_t GestorMovimiento::IrYGirar(const TDescriptorPos& d, uint32_t a, float v, uint8_t c, int32_t p, uint8_t l,
                                   int32_t m, int32_t f) {
  m_aAngulo = a;
  m_iGiroLento = 1;
  return OrdenIr(IR_Y_GIRAR, d, v, c, p, l, m, f);
}

uint32_t GestorMovimiento::Girar(uint32_t aAngulo, int32_t iLento) {
  CambiaSecuencia(GIRAR);
  m_aAngulo = aAngulo;
  m_iGiroLento = iLento;
  Ejecuta();
  return m_uFlags;
}

uint32_t GestorMovimiento::GirarRelativo(uint32_t aAngulo, int32_t iLento) {
  return Girar((m_pBicho ? m_pBicho->m_aAngulo : 0u) + aAngulo, iLento);
}

// Looking through a window the direction is measured from the window's dummy, and the body turns
// by what the dummy must turn: the direction less the dummy's own and base angles, from the
// body's angle.
uint32_t GestorMovimiento::GirarHaciaPos(const TVector3& vPos, int32_t iLento) {
  // Without a unit there is no direction to measure, so the last stored angle is ordered again.
  uint32_t a = m_aAngulo;
  if (m_pBicho) {
    const CDummy* d = DummyDeVentana();
    const TVector3& o = d ? d->m_Pos.vPos : m_pBicho->m_Pos.vPos;
    const double dx = double(vPos.x) - double(o.x);
    const double dy = double(vPos.y) - double(o.y);
    a = det::angle_from_atan2(dy, dx);
    // Binary angles wrap at 32 bits, so the sum needs no normalising. With direction 0x40000000,
    // body 0x10000000, dummy's own angle 0x20000000 and base 0x08000000, the body is sent to
    // 0x28000000.
    if (d) a = a + m_pBicho->m_aAngulo - d->m_aAnguloPropio - d->m_aAnguloBase;
  }
  return Girar(a, iLento);
}

CDummy* GestorMovimiento::DummyDeVentana() const {
  return m_pBicho && m_pBicho->m_pVentanaMirada ? m_pBicho->m_pDummy : nullptr;
}

uint32_t GestorMovimiento::Esperar(int32_t iTicks) {
  CambiaSecuencia(ESPERAR);
  m_iContador = iTicks;
  Ejecuta();
  return m_uFlags;
}

uint32_t GestorMovimiento::Sumergir() {
  CambiaSecuencia(SUMERGIR);
  Ejecuta();
  return m_uFlags;
}

uint32_t GestorMovimiento::Emerger() {
  CambiaSecuencia(EMERGER);
  Ejecuta();
  return m_uFlags;
}

uint32_t GestorMovimiento::CambiarPostura(int32_t iPostura, CBicho* pObjeto) {
  CambiaSecuencia(CAMBIAR_POSTURA);
  m_iPostura = iPostura;
  m_pObjetoPostura = pObjeto;
  Ejecuta();
  return m_uFlags;
}

int32_t GestorMovimiento::PasarPorTransfer(CBicho* pTransfer, float fVel, uint8_t bCorrer, int32_t iPostura,
                                           uint8_t bLlegada, int32_t iMovilidad, int32_t iFlagsCamino) {
  CambiaSecuencia(PASAR_POR_TRANSFER);
  m_fVelocidad = fVel;
  m_bCorrer = bCorrer;
  m_iPostura = iPostura;
  m_bLlegada = bLlegada;
  m_iMovilidad = iMovilidad;
  m_iFlagsCamino = iFlagsCamino;
  m_iTipoManejo = 2;
  // Queued after CambiaSecuencia, which empties the list. A null transfer leaves it empty and the
  // sequence starts all the same.
  if (pTransfer) m_Transfers.push_back(pTransfer);
  Ejecuta();
  return ResultadoOrden();
}

// ---- Patrols ----

bool GestorMovimiento::TienePatrullaje() const {
  // Stricter than having a follower: it also needs a patrol record with at least one route.
  // PreparaRutaPorDefecto relies on this before using the record.
  return m_pPatrullaje && m_pPatrullaje->m_pRecPatrulla && m_pPatrullaje->m_pRecPatrulla->NumRutas() > 0;
}

void GestorMovimiento::SetParamsPatrulla(int32_t iFlagsCamino, int32_t iMovilidad) {
  if (!m_pPatrullaje) return;
  m_pPatrullaje->m_iFlagsCamino = iFlagsCamino;
  m_pPatrullaje->m_iMovilidad = iMovilidad;
}

int32_t GestorMovimiento::SiguePatrullaje() {
  if (!m_pPatrullaje) return 1;
  // Patrol mode is off while the follower takes up the route, so a Para reached from inside Sigue
  // acts on the sequence instead of being sent back to the follower.
  m_uFlags &= ~F_PATRULLAJE;
  m_pPatrullaje->Sigue();
  m_uFlags |= F_PATRULLAJE;
  return 0;
}

int32_t GestorMovimiento::PreparaRutaPorDefecto() {
  if (!TienePatrullaje()) return 1;
  return m_pPatrullaje->m_pRecPatrulla->PosRutaPorDefecto();
}

int32_t GestorMovimiento::SetRutaPorNombre(int32_t iClave) {
  return m_pPatrullaje ? m_pPatrullaje->SetRutaPorClave(iClave) : 1;
}

int32_t GestorMovimiento::SetRuta(CRuta* pRuta) { return m_pPatrullaje ? m_pPatrullaje->SetRuta(pRuta) : 1; }

// ---- Control ----

void GestorMovimiento::Run() {
  // The path tool and the handling point are updated first, so the primitive stepped below sees
  // their state of this tick. The follower runs after the step and can react to its result at
  // once.
  if (m_pPathTool) m_pPathTool->Actualiza();
  m_UsoPuntoManejo.Run();
  // An idle manager (most units, most ticks) has no step to run.
  if (m_uFlags & F_EJECUTANDO) Ejecuta();
  if (m_pPatrullaje) m_pPatrullaje->Run();
  ActualizaPisadas();
  // The window's dummy faces out of the window whatever the body does.
  if (CDummy* d = DummyDeVentana())
    d->m_aAnguloPropio = 0x80000000u + m_pBicho->m_aAngulo - m_pBicho->m_pVentanaMirada->m_aAngulo;
}

uint32_t GestorMovimiento::Para() {
  if (m_uFlags & F_PATRULLAJE) {
    // The follower stops itself and calls back here, now outside patrol mode.
    m_uFlags &= ~F_PATRULLAJE;
    if (m_pPatrullaje) m_pPatrullaje->Para();
    return m_uFlags;
  }
  // A finished or failed primitive is not aborted, only one that is running or paused. The stop is
  // itself a sequence, so the old status is replaced by that of SECPARAR.
  const int32_t e = GetEstado();
  if (e == EJECUTANDO || e == PAUSADO) Primitivas()[IndicePrimitivaActual()].fnAborta(*this);
  CambiaSecuencia(SECPARAR);
  Ejecuta();
  return m_uFlags;
}

int32_t GestorMovimiento::Frena() {
  Primitivas()[IndicePrimitivaActual()].fnFrena(*this);
  // Does nothing unless the running bit is set, so braking a paused or finished manager calls the
  // primitive's brake without stepping it.
  Ejecuta();
  return GetEstado() == FALLADO ? 1 : 0;
}

uint32_t GestorMovimiento::Pausa() {
  if (m_uFlags & F_PATRULLAJE) {
    // Taken off so that the follower's call back into Para stops the sequence instead of returning
    // to the follower. It is set again below, and that is how Reanuda knows to take up the route.
    m_uFlags &= ~F_PATRULLAJE;
    if (m_pPatrullaje) m_pPatrullaje->Para();
    m_uFlags = (m_uFlags | F_PATRULLAJE) & ~F_EJECUTANDO;
    return m_uFlags;
  }
  const int32_t e = GetEstado();
  if (e == EJECUTANDO || e == PAUSADO) Primitivas()[IndicePrimitivaActual()].fnPausa(*this);
  // The position in the low byte survives, so Reanuda continues at the same primitive. An order
  // already ended keeps its result bit and does not become paused.
  m_uFlags &= ~F_EJECUTANDO;
  return m_uFlags;
}

uint32_t GestorMovimiento::Reanuda() {
  if (m_uFlags & F_PATRULLAJE) {
    SiguePatrullaje();
    return m_uFlags;
  }
  // Only a paused manager resumes; a running or ended order is returned untouched. The resumed
  // primitive is stepped at the next Run, not here.
  if (m_uFlags & (F_EJECUTANDO | F_CUMPLIDO | F_FALLADO | F_RUTA_ALTERADA)) return m_uFlags;
  Primitivas()[IndicePrimitivaActual()].fnReanuda(*this);
  m_uFlags |= F_EJECUTANDO;
  return m_uFlags;
}

std::string GestorMovimiento::TextoDebug() const {
  std::string sAnteriores;
  // The index marks the newest line, so starting one past it goes from oldest to newest: with
  // index 3 the order is 4 to 14, then 0 to 3. Unused slots are empty strings and add nothing.
  for (uint32_t n = 1; n <= NUM_HISTORIAL; ++n) sAnteriores += m_szHistorial[(m_uIndiceHistorial + n) % NUM_HISTORIAL];
  const char* szTransfer = m_pBicho && m_pBicho->m_pTransferAUsar ? m_pBicho->m_pTransferAUsar->m_szToken : "Ninguno";
  std::string s(512 + sAnteriores.size(), '\0');
  const int n = std::snprintf(
      s.data(), s.size(),
      "Estado: %s\nSecuencia actual: %s\nPrimitiva actual: %s\nSeparacion: %f\nCambiando postura: %s\nRadio "
      "pisadas: %f\nPatrullaje: %s\nTransfers a atravesar: %d\nEn estado fisico chungo?: %s\nSecuencia libre "
      "lanzada?: %s\nUsare transfer %s\nEstados anteriores:\n%s",
      NombreEstado(GetEstado()), NombreSecuencia(m_iSecuencia), Primitivas()[IndicePrimitivaActual()].szNombre,
      double(m_fSeparacion), EsperandoPostura() ? "Si" : "No", double(m_fRadioPisadas),
      (m_uFlags & F_PATRULLAJE) ? "Ejecutando" : "Inactivo", int(m_Transfers.size()),
      (m_uFlags & F_FST_CHUNGO) ? "Si" : "No", (m_uFlags & F_SEC_LIBRE) ? "Si" : "No", szTransfer,
      sAnteriores.c_str());
  // snprintf answers the length the whole text needs, which may exceed the buffer, so it is capped
  // at what was written, without the terminator. An error, below 0, gives an empty text.
  s.resize(n > 0 ? std::min(size_t(n), s.size() - 1) : 0);
  return s;
}

bool GestorMovimiento::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  if (m_pPathTool) m_pPathTool->DebugInfo(pTraza);
  if (m_pPatrullaje) m_pPatrullaje->DebugInfo(pTraza);
  pTraza->AddEntry("Gestor movimiento", "", TextoDebug().c_str());
  return true;
}
