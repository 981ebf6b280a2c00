#include "Juego/Unidades/Motor.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <new>
#include <typeinfo>

#include "Base/DebugTraceList.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Juego/Mundo/Choque.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/ZonasAvisoAtropello.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

const TVector2 Motor::s_vVelocidadNula = {0.0f, 0.0f};
uint32_t Motor::s_uSerieMovimiento = 70;
const Motor::TEntradaHistorial Motor::CHistorialOrdenes::s_Cero = {};

namespace {

constexpr char kTextoVacio[] = "<none>--------<none>\t\t\t\t";
constexpr size_t kCapacidadListas = 8;

// The smallest saved size of one list element, to check stored counts before reading them.
constexpr size_t kMinContacto = 4;       // an empty unit reference
constexpr size_t kMinAtropello = 1;      // the present byte alone
constexpr size_t kMinImpacto = 1 + 4 + 4 + 12 + 8;

// The unit behind a world interface: null for what is not a unit (the world's own fakes).
CBicho* BichoDe(IBicho* pElemento) {
  // Plain units, nearly every one, skip the cast's walk through the class tree.
  return pElemento && typeid(*pElemento) == typeid(CBicho) ? static_cast<CBicho*>(pElemento)
                                                           : dynamic_cast<CBicho*>(pElemento);
}

bool CuentaCabe(CCampoGrabacarga& c, int32_t n, size_t uMin, const char* szLista) {
  if (n >= 0 && uint64_t(n) * uMin <= c.Restantes()) return true;
  GLOG("ERR: Motor: %d %s no caben en el registro\n", n, szLista);
  return false;
}

}  // namespace

// The per-tick lists get their room when the motor starts (Inicializa), not here: a load makes
// every motor afresh and fills the lists it saved itself.
Motor::Motor() = default;

Motor::~Motor() {
  if (m_bInicializado) Libera();
}

int32_t Motor::Init(CMsb* pNodo, CBicho* pBicho) {
  const int32_t r = Inicializa(pBicho);
  if (r != 0) return r;
  // A motor without a valid zone is a valid motor.
  CreaZonaAviso(pNodo);
  return 0;
}

bool Motor::CreaZonaAviso(const CMsb* pNodo, bool bVacia) {
  DestruyeZonaAviso();
  auto* z = new (std::nothrow) ZonasAvisoAtropello();
  if (!z) return false;
  if (!bVacia && z->Init(pNodo) != 0) {
    delete z;
    return false;
  }
  m_pZonaAviso = z;
  m_uFlags |= FL_ZONA_AVISO;
  return true;
}

void Motor::DestruyeZonaAviso() {
  if (m_uFlags & FL_ZONA_AVISO) delete m_pZonaAviso;
  m_pZonaAviso = nullptr;
  m_uFlags &= ~FL_ZONA_AVISO;
}

void Motor::Reset() {
  m_pBicho = nullptr;
  m_fnSectorValido = nullptr;
  m_uUltimaSerieEmpuje = SERIE_RESET;
  m_iTipoMotor = 0;
  m_uFlags = 0;
  m_fAlturaEscalon = 0.000001f;
  m_fAlturaBajada = 0.000001f;
  m_eEstadoOrden = SIN_HACER_NADA;
  m_Contactos.clear();
  m_Puertas.clear();
  m_Atropellos.clear();
  m_Impactos.clear();
  m_pZonaAviso = nullptr;
}

int32_t Motor::Inicializa(CBicho*& pBicho) {
  Termina();
  Reset();
  if (!pBicho) return 1;
  m_Impactos.reserve(kCapacidadListas);
  m_Contactos.reserve(kCapacidadListas);
  m_Atropellos.reserve(kCapacidadListas);
  m_Puertas.reserve(kCapacidadListas);
  TEntradaHistorial* pEntradas = m_Historial.Escribe();
  for (int32_t i = 0; i < NUM_HISTORIAL; ++i) {
    std::memcpy(pEntradas[i].szTexto, kTextoVacio, sizeof kTextoVacio);
    pEntradas[i].eEstado = H_VACIA;
  }
  m_iSiguienteHistorial = 0;
  m_iActualHistorial = NUM_HISTORIAL - 1;
  m_bActualTerminada = 0;
  m_bInicializado = true;
  m_pBicho = pBicho;
  return 0;
}

void Motor::VaciaListas() {
  m_Contactos.clear();
  m_Atropellos.clear();
  m_Puertas.clear();
}

void Motor::Libera() {
  DestruyeZonaAviso();
  VaciaListas();
}

void Motor::Termina() {
  if (!m_bInicializado) return;
  Libera();
  m_bInicializado = false;
}

void Motor::Run() {
  m_Impactos.clear();
  VaciaListas();
  if (m_pBicho && m_pBicho->m_pAnimador) m_pBicho->m_pAnimador->SetEnSombra(EstaEnSombra());
}

bool Motor::EstaEnSombra() const { return m_pBicho && m_pBicho->m_Pos.pSector && m_pBicho->m_Pos.pSector->EsSombra(); }

void Motor::SetVelocidadGiro(float fGrados) {
  // Through 64 bits, keeping the low 32: a turn past half a circle per tick wraps instead of
  // being an out-of-range conversion.
  const double d = double(fGrados) * 2147483648.0 / 180.0;
  const int64_t i = (d >= 9.2e18 || d <= -9.2e18 || d != d) ? 0 : int64_t(d);
  SetVelocidadGiro(uint32_t(uint64_t(i)));
}

bool Motor::TerminaControlPorTeclado() {
  const bool bEstaba = (m_uFlags & FL_CONTROL_TECLADO) != 0;
  m_uFlags &= ~FL_CONTROL_TECLADO;
  return bEstaba;
}

bool Motor::MarcaControlPorTeclado() {
  if (m_uFlags & FL_CONTROL_TECLADO) return false;
  m_uFlags |= FL_CONTROL_TECLADO;
  return true;
}

// ---- Order history ----

void Motor::ComienzaOrdenHistorial(const char* szTexto) {
  if (!m_bActualTerminada) m_Historial.Escribe(m_iActualHistorial).eEstado = H_INTERRUMPIDA;
  m_bActualTerminada = 0;
  TEntradaHistorial& e = m_Historial.Escribe(m_iSiguienteHistorial);
  std::snprintf(e.szTexto, sizeof e.szTexto, "%s", szTexto ? szTexto : "");
  e.eEstado = H_COMENZADA;
  m_iActualHistorial = m_iSiguienteHistorial;
  m_iSiguienteHistorial = (m_iSiguienteHistorial + 1) % NUM_HISTORIAL;
}

void Motor::CumpleOrdenHistorial() {
  m_Historial.Escribe(m_iActualHistorial).eEstado = H_CUMPLIDA;
  m_bActualTerminada = 1;
}

void Motor::FallaOrdenHistorial() {
  m_Historial.Escribe(m_iActualHistorial).eEstado = H_FALLADA;
  m_bActualTerminada = 1;
}

// ---- Lists the world fills ----

bool Motor::AdmiteContacto(const CBicho* pOtro) const {
  return pOtro && m_pBicho && m_pBicho->m_eTipoColision >= pOtro->m_eTipoColision;
}

void Motor::AnadeImpacto(const TImpactoMotor& impacto, bool bPorDummy) {
  m_Impactos.push_back(impacto);
  m_Impactos.back().bPorDummy = bPorDummy ? 1 : 0;
}

void Motor::AnadeContacto(CBicho* pOtro) {
  if (AdmiteContacto(pOtro)) m_Contactos.push_back(pOtro);
}

void Motor::AnadeContactoAtropello(CBicho* pOtro) {
  if (!AdmiteContacto(pOtro)) return;
  TAtropelloMotor a;
  a.pBicho = pOtro;
  a.bPresente = 1;
  m_Atropellos.push_back(a);
}

void Motor::AnadePuerta(CBicho* pPuerta) { m_Puertas.push_back(pPuerta); }

void Motor::AnadeChoque(IBicho* pOtro) { AnadeContacto(BichoDe(pOtro)); }

void Motor::AnadeChoqueRef(const TChoque* pChoque) {
  if (pChoque) AnadeContactoAtropello(BichoDe(pChoque->m_pBicho));
}

void Motor::AnadeImpacto(const CExplosion* pExplosion, int32_t bPorDummy) {
  if (!pExplosion) return;
  TImpactoMotor impacto;
  impacto.fRadio = pExplosion->m_fRadio;
  impacto.iPalabra = pExplosion->m_iFuerza;
  impacto.vCentro = pExplosion->m_vPos;
  impacto.pSector = pExplosion->m_pSector;
  impacto.pCausante = BichoDe(pExplosion->m_pAutor);
  impacto.iPalabra2 = pExplosion->m_iTipo;
  AnadeImpacto(impacto, bPorDummy != 0);
}

void Motor::QuitaBicho(const IBicho* pBicho) {
  if (!pBicho) return;
  std::erase_if(m_Contactos, [pBicho](const CBicho* p) { return static_cast<const IBicho*>(p) == pBicho; });
  std::erase_if(m_Puertas, [pBicho](const CBicho* p) { return static_cast<const IBicho*>(p) == pBicho; });
  std::erase_if(m_Atropellos,
                [pBicho](const TAtropelloMotor& a) { return static_cast<const IBicho*>(a.pBicho) == pBicho; });
  for (TImpactoMotor& i : m_Impactos)
    if (static_cast<const IBicho*>(i.pCausante) == pBicho) i.pCausante = nullptr;
}

// ---- Other units in the way ----

namespace {

// The units of the world's colliding list, in its order, kept while the list keeps its serial:
// the per-pair walks then read an array of units, with no list node and no class check per pair.
const std::vector<CBicho*>& Chocables() {
  static uint32_t s_uSerie = 0;
  static std::vector<CBicho*> s_Bichos;
  const uint32_t uSerie = g_pMundo->SerieChocables();
  if (uSerie != s_uSerie) {
    s_Bichos.clear();
    const CLista<IBicho*>& l = g_pMundo->m_lBichosChoc.m_Lista;
    for (auto* n = l.Primero(); n; n = l.Siguiente(n))
      if (CBicho* p = BichoDe(n->m_Elemento)) s_Bichos.push_back(p);
    s_uSerie = uSerie;
  }
  return s_Bichos;
}

// Whether the unit lies, in plan, farther from the point than its volume's reach and fAlcance
// together; false when its volume has no cheap reach.
bool FueraDeAlcance(float x, float y, float fAlcance, const CBicho& b) {
  const CVolumenColision* pVol = b.m_pVolColision;
  if (!pVol) return false;
  const float fOtro = AlcancePlano(*pVol);
  if (!(fOtro >= 0.0f)) return false;
  const float r = fAlcance + fOtro;
  const float dx = x - b.m_Pos.vPos.x, dy = y - b.m_Pos.vPos.y;
  return !(r * r >= dx * dx + dy * dy);
}

// The owner's reach for the walk's pre-check; negative or NaN when every unit goes to the test.
float AlcanceDueno(const Motor& m) {
  const CVolumenColision* pVol = m.m_pBicho ? m.m_pBicho->m_pVolColision : nullptr;
  return pVol && m.ChocaSoloAlAlcance() ? AlcancePlano(*pVol) : -1.0f;
}

// Calls f for every unit of the world's colliding list but the owner until f answers true,
// passing over the units the motor promises its test would not report at that pose.
template <class F>
bool RecorreChocables(const Motor& m, const TPoseMotor& pose, F f) {
  if (!g_pMundo) return false;
  const CBicho* pDueno = m.m_pBicho;
  const std::vector<CBicho*>& v = Chocables();
  // Kept in registers between tests, read again after each: a push runs other code, which may
  // change the owner, the pose, or the list itself (through a walk of its own).
  float fAlcance = 0.0f, x = 0.0f, y = 0.0f;
  CBicho* const* pBichos = nullptr;
  size_t n = 0;
  const auto relee = [&] {
    fAlcance = AlcanceDueno(m);
    x = pose.vPos.x, y = pose.vPos.y;
    pBichos = v.data(), n = v.size();
  };
  relee();
  // By index: the list may have been rebuilt under a push.
  for (size_t i = 0; i < n; ++i) {
    CBicho* p = pBichos[i];
    if (p == pDueno || (fAlcance >= 0.0f && FueraDeAlcance(x, y, fAlcance, *p))) continue;
    if (f(p)) return true;
    relee();
  }
  return false;
}

}  // namespace

bool Motor::ChocaConAlguien(const TPoseMotor& pose) {
  if (!m_pBicho || !m_pBicho->m_pVolColision) return false;
  return RecorreChocables(*this, pose, [&](CBicho* p) { return ChocaConBicho(pose, p); });
}

bool Motor::ChocaYEmpuja(const TPoseMotor& pose) {
  if (!m_pBicho || !m_pBicho->m_pVolColision || !m_pBicho->m_Pos.pSector) return false;
  return RecorreChocables(*this, pose, [&](CBicho* p) {
    if (!ChocaConBicho(pose, p)) return false;
    if (m_uUltimaSerieEmpuje == s_uSerieMovimiento) return true;
    m_uUltimaSerieEmpuje = s_uSerieMovimiento;
    Motor* pOtro = p->m_pMotor;
    if (!pOtro || (pose.vVel.x == 0.0f && pose.vVel.y == 0.0f)) return true;
    TImpulsoMotor impulso;
    impulso.pOrigen = m_pBicho;
    impulso.vPos = pose.vPos;
    impulso.vImpulso = {pose.vVel.x * 1.1f, pose.vVel.y * 1.1f};
    pOtro->AnulaImpulso();
    pOtro->AplicaImpulso(&impulso);
    const TPoseMotor* pPoseOtro = pOtro->GetPose();
    if (!pPoseOtro) return true;
    TPoseMotor siguiente = *pPoseOtro;
    if (!pOtro->CalculaSiguientePose(&siguiente)) return true;
    if (ChocaCon(pose, p, siguiente.vPos, siguiente.aAngulo)) return true;
    pOtro->SetPosicion(&siguiente);
    return false;
  });
}

// ---- Key control ----

namespace {

// A key fires when every bit of its mask is held and none of its opposite's.
struct TTeclaControl {
  uint8_t byPulsada;
  uint8_t byExcluida;
  void (Motor::*fnTecla)();
};

constexpr std::array<TTeclaControl, 8> kTeclasControl = {{
    {0x40, 0x00, &Motor::TeclaVelocidad1},
    {0x80, 0x00, &Motor::TeclaVelocidad2},
    {0x01, 0x02, &Motor::TeclaAdelante},
    {0x02, 0x01, &Motor::TeclaAtras},
    {0x04, 0x08, &Motor::TeclaIzquierda},
    {0x08, 0x04, &Motor::TeclaDerecha},
    {0x10, 0x20, &Motor::TeclaArriba},
    {0x20, 0x10, &Motor::TeclaAbajo},
}};

constexpr std::array<const char*, 4> kNombresEstado = {"SIN_HACER_NADA", "EJECUTANDO", "CUMPLIDO", "FALLADO"};
constexpr std::array<const char*, 5> kPalabrasHistorial = {"COMENZADA\n", "INTERRUMPIDA\n", "CUMPLIDA\n",
                                                           "FALLADA\n", "<none>\n"};

}  // namespace

void Motor::AplicaTeclasControl(uint8_t byControl) {
  for (const TTeclaControl& t : kTeclasControl) {
    if ((byControl & t.byPulsada) != 0 && (byControl & t.byExcluida) == 0) (this->*t.fnTecla)();
  }
}

// ---- Debug panel ----

const char* Motor::NombreEstadoOrden(int32_t eEstado) {
  return eEstado >= 0 && eEstado < int32_t(kNombresEstado.size()) ? kNombresEstado[size_t(eEstado)] : "DESCONOCIDO";
}

std::string Motor::TextoDebug() const {
  std::string s = "Estado: ";
  s += NombreEstadoOrden(m_eEstadoOrden);
  s += "\n\n --- H I S T O R I A L   O R D E N E S   M O T O R  (Arriba la mas nueva) ---\n ORDEN \t\t "
       "PARAMETROS\t\tFINALIZACION\n";
  int32_t i = m_iSiguienteHistorial;
  for (int32_t n = 0; n < NUM_HISTORIAL; ++n) {
    i = (i + NUM_HISTORIAL - 1) % NUM_HISTORIAL;
    const TEntradaHistorial& e = m_Historial[i];
    s.append(e.szTexto, strnlen(e.szTexto, sizeof e.szTexto));
    if (e.eEstado >= 0 && e.eEstado < int32_t(kPalabrasHistorial.size())) s += kPalabrasHistorial[size_t(e.eEstado)];
  }
  s += "Tengo Iniciativa Movimiento: ";
  s += TengoIniciativaMovimiento() ? "SI\n" : "NO\n";
  s += (m_uFlags & FL_ACTIVO) ? ". Motor Activo.\n" : ". Motor Inactivo.\n";
  return s;
}

bool Motor::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return false;
  pTraza->AddEntry("MOTOR: General", "", TextoDebug().c_str());
  return true;
}

// ---- Saved common record ----

int32_t Motor::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) {
    DestruyeZonaAviso();
    Reset();
  }
  bool bOk = true;
  uint8_t byIni = m_bInicializado ? 1 : 0;
  c.Byte(byIni);
  if (!c.Bien()) bOk = false;
  if (bOk && !bGraba) m_bInicializado = byIni != 0;
  if (bOk && byIni) {
    bOk = GrabaCargaBicho(bGraba, &m_pBicho, pStream) == 0;
    c.I32(m_eEstadoOrden);
    c.I32(m_iTipoMotor);
    c.U32(m_uFlags);
    c.F32(m_fAlturaEscalon);
    c.F32(m_fAlturaBajada);
    // A started motor has its entries; a load makes them here to read into.
    TEntradaHistorial* pEntradas = m_Historial.Escribe();
    for (int32_t i = 0; i < NUM_HISTORIAL; ++i) {
      TEntradaHistorial& e = pEntradas[i];
      c.Bytes(e.szTexto, TAM_TEXTO_HISTORIAL);
      c.I32(e.eEstado);
      if (!bGraba && c.Bien() && !std::memchr(e.szTexto, 0, TAM_TEXTO_HISTORIAL)) {
        GLOG("ERR: Motor: texto del historial sin terminar\n");
        bOk = false;
        break;
      }
    }
    c.I32(m_iSiguienteHistorial);
    c.I32(m_iActualHistorial);
    c.Byte(m_bActualTerminada);
    bOk = bOk && c.Bien();
    if (bOk && !bGraba &&
        (m_iSiguienteHistorial < 0 || m_iSiguienteHistorial >= NUM_HISTORIAL || m_iActualHistorial < 0 ||
         m_iActualHistorial >= NUM_HISTORIAL)) {
      GLOG("ERR: Motor: entradas del historial %d/%d fuera de 0..14\n", m_iSiguienteHistorial, m_iActualHistorial);
      bOk = false;
    }
    if (bOk) bOk = GrabaCargaListas(c, bGraba, pStream);
  }
  if (!bGraba) {
    m_uUltimaSerieEmpuje = SERIE_RESET;
    if (!bOk) {
      Libera();
      m_Impactos.clear();
      m_bInicializado = false;
    }
  }
  return bOk ? 0 : 1;
}

bool Motor::GrabaCargaListas(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream) {
  int32_t n = int32_t(m_Contactos.size());
  c.I32(n);
  if (!c.Bien() || (!bGraba && !CuentaCabe(c, n, kMinContacto, "contactos"))) return false;
  for (int32_t i = 0; i < n; ++i) {
    CBicho* p = bGraba ? m_Contactos[size_t(i)] : nullptr;
    if (GrabaCargaBicho(bGraba, &p, pStream) != 0) return false;
    if (!bGraba) m_Contactos.push_back(p);
  }
  n = int32_t(m_Atropellos.size());
  c.I32(n);
  if (!c.Bien() || (!bGraba && !CuentaCabe(c, n, kMinAtropello, "atropellos"))) return false;
  for (int32_t i = 0; i < n; ++i) {
    TAtropelloMotor a = bGraba ? m_Atropellos[size_t(i)] : TAtropelloMotor{};
    c.Byte(a.bPresente);
    if (!c.Bien()) return false;
    if (a.bPresente) {
      if (GrabaCargaBicho(bGraba, &a.pBicho, pStream) != 0) return false;
      c.F32(a.vPos.x);
      c.F32(a.vPos.y);
      c.F32(a.vPos.z);
    }
    if (!bGraba) m_Atropellos.push_back(a);
  }
  n = int32_t(m_Impactos.size());
  c.I32(n);
  if (!c.Bien() || (!bGraba && !CuentaCabe(c, n, kMinImpacto, "impactos"))) return false;
  if (!bGraba) {
    m_Impactos.clear();
    m_Impactos.shrink_to_fit();
    m_Impactos.reserve(size_t(n));
  }
  for (int32_t i = 0; i < n; ++i) {
    TImpactoMotor im = bGraba ? m_Impactos[size_t(i)] : TImpactoMotor{};
    c.Byte(im.bPorDummy);
    c.F32(im.fRadio);
    c.I32(im.iPalabra);
    c.F32(im.vCentro.x);
    c.F32(im.vCentro.y);
    c.F32(im.vCentro.z);
    if (!c.Bien() || GrabaCargaSector(bGraba, &im.pSector, pStream) != 0) return false;
    if (!bGraba) m_Impactos.push_back(im);
  }
  uint32_t uZona = (m_uFlags & FL_ZONA_AVISO) && m_pZonaAviso ? 1u : 0u;
  c.U32(uZona);
  if (!c.Bien()) return false;
  if (!bGraba) {
    // The flag word read above says nothing of a zone until one is read.
    m_uFlags &= ~FL_ZONA_AVISO;
    if (uZona != 0 && !CreaZonaAviso(nullptr, true)) return false;
  }
  return uZona == 0 || m_pZonaAviso->grabacarga(bGraba, pStream) == 0;
}
