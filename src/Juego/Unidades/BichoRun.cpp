// One tick of a unit: its components in a fixed order (a disabled unit runs its behaviour only),
// then lighting and flashing; message delivery to the behaviour; the developer panel.
#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Animador2d.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Utils/Profiler.h"

namespace {

// The six phase sections shared by every unit, under the world's "Bichos" section; made once per
// profiler generation.
enum EFase : int32_t { F_MOTOR, F_VISTAS, F_OTROS, F_COMPOR, F_ANIMADOR, F_ACCIONES, NUM_FASES };
constexpr const char* kNombresFase[NUM_FASES] = {"Motor", "Vistas", "Otros", "Compor", "Animador", "Acciones"};

struct TFases {
  uint32_t uGeneracion = ~0u;
  CSeccionPerfil* pPadre = nullptr;
  CSeccionPerfil* ap[NUM_FASES] = {};
};
TFases g_Fases;

[[gnu::cold, gnu::noinline]] void HazFases(CSeccionPerfil* pBichos) {
  g_Fases = TFases{};
  g_Fases.uGeneracion = g_Profiler.GetGeneracion();
  g_Fases.pPadre = pBichos;
  for (int32_t i = 0; i < NUM_FASES && pBichos; ++i) g_Fases.ap[i] = g_Profiler.NewSection(pBichos, kNombresFase[i]);
}

const TFases& Fases() {
  CSeccionPerfil* pBichos = g_Profiler.m_Juego.pBichos;
  if (g_Fases.uGeneracion != g_Profiler.GetGeneracion() || g_Fases.pPadre != pBichos) [[unlikely]]
    HazFases(pBichos);
  return g_Fases;
}

// The unit the profiler watches gets a top-level section of its own, named by its token, with its
// own phase sections; made when the watching starts and dropped when it moves to another unit.
constexpr const char* kNombresFaseVigilada[NUM_FASES] = {"Motor",  "Vista",          "Otros",
                                                         "Compor", "Animador Bicho", "Acciones"};
struct TVigilado {
  uint32_t uGeneracion = ~0u;
  const CBicho* pBicho = nullptr;
  char szNombre[32] = {};
  CSeccionPerfil* pRaiz = nullptr;
  CSeccionPerfil* ap[NUM_FASES] = {};
};
TVigilado g_Vigilado;

[[gnu::cold, gnu::noinline]] const TVigilado* Vigila(const CBicho* pBicho) {
  if (g_Vigilado.pBicho == pBicho && g_Vigilado.uGeneracion == g_Profiler.GetGeneracion()) return &g_Vigilado;
  if (g_Vigilado.pRaiz && g_Vigilado.uGeneracion == g_Profiler.GetGeneracion()) g_Profiler.QuitaSeccion(g_Vigilado.szNombre);
  g_Vigilado = TVigilado{};
  g_Vigilado.uGeneracion = g_Profiler.GetGeneracion();
  g_Vigilado.pBicho = pBicho;
  std::snprintf(g_Vigilado.szNombre, sizeof g_Vigilado.szNombre, "%s", pBicho->m_szToken);
  g_Vigilado.pRaiz = g_Profiler.NewRoot(pBicho->m_szToken, false);
  for (int32_t i = 0; i < NUM_FASES; ++i) g_Vigilado.ap[i] = g_Profiler.NewSection(g_Vigilado.pRaiz, kNombresFaseVigilada[i]);
  return &g_Vigilado;
}

const TVigilado* Vigilado(const CBicho* pBicho) {
  if (!pBicho || g_Profiler.GetBichoPerfilado() != pBicho) [[likely]]
    return nullptr;
  return Vigila(pBicho);
}

// What one unit's tick times: the shared phase sections and, for the watched unit, its own. The
// phases follow each other with nothing between them worth timing, so that one counter reading
// ends one and begins the next.
class CPerfilTick {
 public:
  CPerfilTick(const TFases& fases, const TVigilado* pVigilado) : m_Fases(fases), m_pVigilado(pVigilado) {}
  // Ends the running phase, if any, and begins this one.
  void Fase(EFase e) {
    CLecturaPerfil lectura;
    Termina(lectura);
    g_Profiler.Begin(m_Fases.ap[e], lectura);
    if (m_pVigilado) g_Profiler.Begin(m_pVigilado->ap[e], lectura);
    m_iFase = e;
  }
  void Fin() {
    CLecturaPerfil lectura;
    Termina(lectura);
  }

 private:
  void Termina(CLecturaPerfil& lectura) {
    if (m_iFase < 0) return;
    if (m_pVigilado) g_Profiler.End(m_pVigilado->ap[m_iFase], lectura);
    g_Profiler.End(m_Fases.ap[m_iFase], lectura);
    m_iFase = -1;
  }

  const TFases& m_Fases;
  const TVigilado* m_pVigilado;
  int32_t m_iFase = -1;
};

// The same tick unmeasured: nothing at all.
struct TSinPerfil {
  void Fase(EFase) {}
  void Fin() {}
};

constexpr TFlash kFlashOscuro{80, 0, 0, 3};
constexpr TFlash kFlashAviso{216, 24, 8, 3};
constexpr TFlash kFlashResaltado{176, 176, 0, 3};
constexpr TFlash kFlashEnemigo{200, 0, 0, 3};
constexpr TFlash kFlashForzado{216, 24, 8, 4};

// Hands a flash (null: its end) to a highlight that takes colour, then mode, and ends on request.
template <class T, class FnTermina>
void FlasheaResaltado(T& grafico, const TFlash* pFlash, FnTermina fnTermina) {
  if (!pFlash) return fnTermina(grafico);
  grafico.SetColorResaltado(pFlash->r, pFlash->g, pFlash->b);
  grafico.IniciaResaltado(pFlash->iModo, 0);
}

// A flash shows on every graphic of the unit: a door's leaves, else the animator or the sprite
// animator; and on the dummy's animator too. A null flash stops them.
void MuestraFlash(CBicho& b, const TFlash* pFlash) {
  auto TerminaAnimador = [](Animador& a) { a.TerminaResaltado(); };
  if (b.m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA) {
    if (auto* p = dynamic_cast<C_Puerta*>(b.m_pComportamiento)) {
      if (pFlash) p->FlasheaHojas(pFlash->r, pFlash->g, pFlash->b, pFlash->iModo);
      else p->DejaDeFlashearHojas();
    }
  } else if (b.m_eTipoInfoEspecial == INFO_ESPECIAL_PUERTA_SECTOR) {
    if (CComportamiento* c = b.m_pComportamiento) {
      if (pFlash) c->FlasheaModelos(pFlash->r, pFlash->g, pFlash->b, pFlash->iModo);
      else c->DejaDeFlashearModelos();
    }
  } else if (b.m_pAnimador) {
    FlasheaResaltado(*b.m_pAnimador, pFlash, TerminaAnimador);
  } else if (b.m_pAnimador2d) {
    FlasheaResaltado(*b.m_pAnimador2d, pFlash, [](Animador2d& a) { a.ParaResaltado(); });
  }
  if (Animador* a = b.m_pDummy ? b.m_pDummy->GetAnimador() : nullptr) FlasheaResaltado(*a, pFlash, TerminaAnimador);
}
constexpr int32_t kTicksFlashForzado = 10;

bool SentidosEnPausa() { return g_ServiciosUnidades.fnSentidosEnPausa && g_ServiciosUnidades.fnSentidosEnPausa(); }
int32_t PalabraResaltado() {
  return g_ServiciosUnidades.fnPalabraResaltado ? g_ServiciosUnidades.fnPalabraResaltado() : 0;
}

}  // namespace

int32_t CBicho::RecibeMensaje(int32_t iMensaje, intptr_t iParam) { return RecibeMensajeDirecto(iMensaje, iParam); }

int32_t CBicho::RecibeMensajeDirecto(int32_t iMensaje, intptr_t iParam) {
  if (m_pComportamiento) m_pComportamiento->RecibeMensaje(iMensaje, iParam);
  return 0;
}

namespace {

void Anticipa(const void* p, int iLineas) {
  if (!p) return;
  for (int i = 0; i < iLineas; ++i) __builtin_prefetch(static_cast<const char*>(p) + 64 * i);
}

}  // namespace

// The parts a tick reads, in the order it runs them; the unit's own first lines the world asks for.
void CBicho::Anticipa() const {
  ::Anticipa(m_pMotor, 2);
  ::Anticipa(m_pVolColision, 1);
  ::Anticipa(m_pVista, 2);
  ::Anticipa(m_pComportamiento, 2);
  ::Anticipa(m_pAnimador, 2);
  ::Anticipa(m_pZonaSeleccion, 1);
  ::Anticipa(m_pContenedor, 1);
}

void CBicho::Run() {
  // Without the units' section there is nothing to make: the null section stays.
  // Made out of line (a new unit, a new profiler generation), off the tick's path.
  auto HazSeccionPerfil = [this]() __attribute__((cold, noinline)) {
    m_pSeccionProfiler = g_Profiler.NewSection(g_Profiler.m_Juego.pBichos, m_szToken);
    m_uGeneracionPerfil = g_Profiler.GetGeneracion();
  };
  if (m_uGeneracionPerfil != g_Profiler.GetGeneracion() || (!m_pSeccionProfiler && g_Profiler.m_Juego.pBichos))
      [[unlikely]]
    HazSeccionPerfil();
  // The sections are made whether or not the profiler measures, so that switching it on finds them.
  const TFases& fases = Fases();
  const TVigilado* pV = Vigilado(this);
  // Whether the profiler measures is asked once a tick: a unit times all its phases or none.
  if (!g_ServiciosProfiler.PerfilActivo()) {
    TSinPerfil sinPerfil;
    return RunFases(sinPerfil);
  }
  CLecturaPerfil inicio;
  g_Profiler.Begin(m_pSeccionProfiler, inicio);
  if (pV) g_Profiler.Begin(pV->pRaiz, inicio);
  CPerfilTick perfil(fases, pV);
  RunFases(perfil);
  CLecturaPerfil fin;
  if (pV) g_Profiler.End(pV->pRaiz, fin);
  g_Profiler.End(m_pSeccionProfiler, fin);
}

template <class TPerfil>
void CBicho::RunFases(TPerfil& perfil) {
  const bool bActivo = (m_uFlagsBicho & FL_INUTILIZADO) == 0;
  if (bActivo) {
    if (m_bPosPendiente) {
      m_bPosPendiente = 0;
      m_Pos.vPos = m_vPosPendiente;
      m_aAngulo = m_aAnguloPendiente;
      m_Pos.pSector = m_pSectorPendiente;
      m_uFlagsBicho |= FL_BICHO_MOVIDO;
    }
    const bool bPausa = SentidosEnPausa();
    perfil.Fase(F_MOTOR);
    if (m_pMotor) m_pMotor->Run();
    perfil.Fase(F_VISTAS);
    if (m_pVista && !bPausa) m_pVista->Run();
    perfil.Fase(F_OTROS);
    // Hearing empties its own list while the senses are held.
    if (m_pOido) m_pOido->Run();
    if (m_pOlfato && !bPausa) m_pOlfato->Run();
    if (m_pUsoHabitaculo) m_pUsoHabitaculo->Marca();
    if (m_pHabitaculo) m_pHabitaculo->Run();
  }
  perfil.Fase(F_COMPOR);
  if (m_pComportamiento) m_pComportamiento->Run();
  perfil.Fin();
  if (!bActivo) return;
  ActualizaLuz();
  ActualizaFlasheo();
  perfil.Fase(F_ANIMADOR);
  if (m_pAnimador) m_pAnimador->Actualiza(m_Pos.pSector, static_cast<int32_t>(m_aAngulo), m_Pos.vPos.x, m_Pos.vPos.y,
                                          m_Pos.vPos.z, m_szToken, false);
  else if (m_pAnimador2d) {
    m_pAnimador2d->SetZonaSombraAlternativa(m_Pos.pSector && m_Pos.pSector->EnZonaSombraAlternativa());
    m_pAnimador2d->Actualiza();
  }
  perfil.Fase(F_ACCIONES);
  // The list refuses insertions while it is held; an empty one has nothing to hold.
  if (m_ListaAcciones.Num() != 0) {
    CIteradorLista<Accion*> it;
    for (it.Comienza(m_ListaAcciones); !it.AlFinal(); it.Siguiente())
      if (Accion* p = it.Actual()) p->Run();
    it.Termina();
  }
  perfil.Fin();
  if (m_pZonaSeleccion) {
    m_pZonaSeleccion->SetPosicion(m_Pos.vPos, m_pVolColision ? m_pVolColision->m_fAltura : 0.0f);
    m_pZonaSeleccion->SetAngulo(m_aAngulo);
    m_pZonaSeleccion->m_iEscenario = m_iEscenario;
  }
  if (m_pContenedor) m_pContenedor->Run();
  // Unchanged values are not stored again: a tick that changes nothing leaves the unit's lines clean.
  const bool bVisto = (m_uFlagsBicho & FL_BICHO_VISTO_AUX) != 0;
  const uint32_t uFlags = (m_uFlagsBicho & ~(FL_BICHO_VISTO_POR_ALEMANES | FL_BICHO_VISTO_AUX)) |
                          (bVisto ? FL_BICHO_VISTO_POR_ALEMANES : 0u);
  if (uFlags != m_uFlagsBicho) m_uFlagsBicho = uFlags;
  if (m_pHabitaculoDentro) {
    m_Pos.vPos = m_pHabitaculoDentro->m_Pos.vPos;
    m_Pos.pSector = m_pHabitaculoDentro->m_Pos.pSector;
  }
}

inline void CBicho::ActualizaLuz() {
  if (!g_pMundo) return;
  TLuz luz;
  g_pMundo->GetLuz(m_Pos.vPos, m_iEscenario, luz);
  if (luz.bIluminado) {
    m_uFlagsBicho |= FL_BICHO_ILUMINADO;
    if (luz.pFoco) luz.pFoco->m_lBichosIluminados.Anade(this);  // refused while held
  } else {
    m_uFlagsBicho &= ~FL_BICHO_ILUMINADO;
  }
  if (m_pAnimador)
    m_pAnimador->SetIluminado(luz.bIluminado != 0);
  else if (m_pAnimador2d)
    m_pAnimador2d->SetIluminado(luz.bIluminado);
}

inline void CBicho::ActualizaFlasheo() {
  if (m_pPortador || m_pContenidoEn || m_pHabitaculoDentro) m_iTicksFlasheo = 0;
  if (m_iTicksFlasheo > 0) {
    --m_iTicksFlasheo;
    return;
  }
  if (m_uFlagsFlasheo & 0x4) return Flashea(kFlashOscuro);
  if (m_uFlagsFlasheo & (FL_FLASHEABLE_FRANCOTIRADOR | FL_FLASHEABLE_PRISMATICOS)) return Flashea(kFlashAviso);
  // A living unit without a flashable bit stops flashing whatever the highlight word says.
  if (!(m_uFlagsFlasheo & (FL_BICHO_FLASHEABLE | FL_BICHO_ENEMIGO_FLASHEABLE)) && !EstaMuerto()) return DejaDeFlashear();
  const int32_t iResaltado = PalabraResaltado();
  if (iResaltado & 0x1) {
    bool bFlash = (m_uFlagsFlasheo & FL_BICHO_FLASHEABLE) != 0;
    // A body shows what it holds: a flashable object that is not a weapon, a clip or type 81.
    if (!bFlash && EstaMuerto()) bFlash = ContieneFlasheable();
    if (bFlash) return Flashea(kFlashResaltado);
  }
  if (!EstaMuerto() && (iResaltado & 0x4) && (m_uFlagsFlasheo & FL_BICHO_ENEMIGO_FLASHEABLE))
    return Flashea(kFlashEnemigo);
  DejaDeFlashear();
}

void CBicho::Flashea(const TFlash& flash) {
  m_Flash = flash;
  MuestraFlash(*this, &flash);
}

void CBicho::DejaDeFlashear() {
  if (m_Flash != TFlash{}) m_Flash = {};
  MuestraFlash(*this, nullptr);
}

void CBicho::FlashForzado() {
  m_iTicksFlasheo = kTicksFlashForzado;
  Flashea(kFlashForzado);
}

void CBicho::SetEscondite(CBicho* pEscondite) {
  if (m_pAnimador) m_pAnimador->LiberaGruposEfectos();
  m_iTicksFlasheo = 0;
  m_pEscondite = pEscondite;
}

bool CBicho::ContieneFlasheable() const {
  if (!m_pContenedor) return false;
  const CLista<TEntradaContenedor*>& l = m_pContenedor->GetLista();
  for (auto* n = l.Primero(); n; n = l.Siguiente(n)) {
    const CBicho* p = n->m_Elemento->pBicho;
    if ((p->m_uFlagsFlasheo & FL_BICHO_FLASHEABLE) && p->m_eTipoInfoEspecial != INFO_ESPECIAL_TRAJE &&
        !(p->m_uFlagsCogible & (FC_ARMA | FC_CARGADOR)))
      return true;
  }
  return false;
}
