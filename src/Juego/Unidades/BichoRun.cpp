// One tick of a unit: its components in a fixed order (a disabled unit runs its behaviour only),
// then lighting and flashing; message delivery to the behaviour; the developer panel.
#include <cstdio>
#include <cstring>

#include "Base/DebugTraceList.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Accion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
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

CSeccionPerfil* Fase(EFase e) {
  CSeccionPerfil* pBichos = g_Profiler.m_Juego.pBichos;
  if (g_Fases.uGeneracion != g_Profiler.GetGeneracion() || g_Fases.pPadre != pBichos) {
    g_Fases = TFases{};
    g_Fases.uGeneracion = g_Profiler.GetGeneracion();
    g_Fases.pPadre = pBichos;
    for (int32_t i = 0; i < NUM_FASES && pBichos; ++i) g_Fases.ap[i] = g_Profiler.NewSection(pBichos, kNombresFase[i]);
  }
  return g_Fases.ap[e];
}

// Times one phase.
class CFase {
 public:
  explicit CFase(EFase e) : m_p(Fase(e)) { g_Profiler.Begin(m_p); }
  ~CFase() { g_Profiler.End(m_p); }
  CFase(const CFase&) = delete;
  CFase& operator=(const CFase&) = delete;

 private:
  CSeccionPerfil* m_p;
};

constexpr TFlash kFlashOscuro{80, 0, 0, 3};
constexpr TFlash kFlashAviso{216, 24, 8, 3};
constexpr TFlash kFlashResaltado{176, 176, 0, 3};
constexpr TFlash kFlashEnemigo{200, 0, 0, 3};
constexpr TFlash kFlashForzado{216, 24, 8, 4};
constexpr int32_t kTicksFlashForzado = 10;
constexpr int32_t INFO_ESPECIAL_SIN_FLASH_PORTADOR = 81;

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

void CBicho::Run() {
  if (!m_pSeccionProfiler || m_uGeneracionPerfil != g_Profiler.GetGeneracion()) {
    m_pSeccionProfiler = g_Profiler.NewSection(g_Profiler.m_Juego.pBichos, m_szToken);
    m_uGeneracionPerfil = g_Profiler.GetGeneracion();
  }
  g_Profiler.Begin(m_pSeccionProfiler);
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
    {
      CFase f(F_MOTOR);
      if (m_pMotor) m_pMotor->Run();
    }
    {
      CFase f(F_VISTAS);
      if (m_pVista && !bPausa) m_pVista->Run();
    }
    {
      // STAND-IN(subsystem 16): hearing and smell have no tick yet; nor has the cabin use.
      CFase f(F_OTROS);
      if (m_pHabitaculo) m_pHabitaculo->Run();
    }
  }
  {
    CFase f(F_COMPOR);
    if (m_pComportamiento) m_pComportamiento->Run();
  }
  if (bActivo) {
    ActualizaLuz();
    ActualizaFlasheo();
    {
      CFase f(F_ANIMADOR);
      if (m_pAnimador) m_pAnimador->Actualiza(m_Pos.pSector, static_cast<int32_t>(m_aAngulo), m_Pos.vPos.x, m_Pos.vPos.y,
                                              m_Pos.vPos.z, m_szToken, false);
    }
    {
      // The list refuses insertions while it is held.
      CFase f(F_ACCIONES);
      CIteradorLista<Accion*> it;
      for (it.Comienza(m_ListaAcciones); !it.AlFinal(); it.Siguiente())
        if (Accion* p = it.Actual()) p->Run();
      it.Termina();
    }
    if (m_pZonaSeleccion) {
      m_pZonaSeleccion->SetPosicion(m_Pos.vPos, m_pVolColision ? m_pVolColision->m_fAltura : 0.0f);
      m_pZonaSeleccion->SetAngulo(m_aAngulo);
      m_pZonaSeleccion->m_iEscenario = m_iEscenario;
    }
    if (m_pContenedor) m_pContenedor->Run();
    const bool bVisto = (m_uFlagsBicho & FL_BICHO_VISTO_AUX) != 0;
    m_uFlagsBicho = (m_uFlagsBicho & ~(FL_BICHO_VISTO_POR_ALEMANES | FL_BICHO_VISTO_AUX)) |
                    (bVisto ? FL_BICHO_VISTO_POR_ALEMANES : 0u);
    if (m_pHabitaculoDentro) {
      m_Pos.vPos = m_pHabitaculoDentro->m_Pos.vPos;
      m_Pos.pSector = m_pHabitaculoDentro->m_Pos.pSector;
    }
  }
  g_Profiler.End(m_pSeccionProfiler);
}

void CBicho::ActualizaLuz() {
  if (!g_pMundo) return;
  TLuz luz;
  g_pMundo->GetLuz(m_Pos.vPos, m_iEscenario, luz);
  if (luz.bIluminado) {
    m_uFlagsBicho |= FL_BICHO_ILUMINADO;
    if (luz.pFoco) luz.pFoco->m_lBichosIluminados.Anade(this);  // refused while held
  } else {
    m_uFlagsBicho &= ~FL_BICHO_ILUMINADO;
  }
}

void CBicho::ActualizaFlasheo() {
  if (m_pPortador || m_pContenidoEn || m_pHabitaculoDentro) m_iTicksFlasheo = 0;
  if (m_iTicksFlasheo > 0) {
    --m_iTicksFlasheo;
    return;
  }
  if (m_uFlagsFlasheo & 0x4) return Flashea(kFlashOscuro);
  if (m_uFlagsFlasheo & (FL_FLASHEABLE_FRANCOTIRADOR | FL_FLASHEABLE_PRISMATICOS)) return Flashea(kFlashAviso);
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
  // STAND-IN(subsystem 12): the graphics' flash operations; the unit keeps what they show.
  m_Flash = flash;
}

void CBicho::DejaDeFlashear() { m_Flash = {}; }

void CBicho::FlashForzado() {
  m_iTicksFlasheo = kTicksFlashForzado;
  Flashea(kFlashForzado);
}

void CBicho::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  char szTitulo[160];
  const double dGrados = double(m_aAngulo) * (360.0 / 4294967296.0);
  std::snprintf(szTitulo, sizeof szTitulo, " Pos: %5.3f %5.3f %5.3f Angulo: %f", double(m_Pos.vPos.x),
                double(m_Pos.vPos.y), double(m_Pos.vPos.z), dGrados);
  static constexpr const char* kBandos[3] = {"Aliado", "Aleman", "Neutral"};
  auto bando = [](TBando e) { return e >= ALIADO && e <= NEUTRAL ? kBandos[e] : "?"; };
  char szCuerpo[1024];
  std::snprintf(szCuerpo, sizeof szCuerpo,
                " Pos: %5.3f %5.3f %5.3f\nAngulo: %f\nBando (Inicial/Actual): %s %s\nTipo de Colision: %i\n"
                "VidaInicial: %d\nVidaActual: %d\nDentro del habitaculo: %s\nContenido en: %s\nEstado fisico: %s\n"
                "Pintable: %s  PintableVisAlem:%s  PintableDef %s\nPuntero al bicho: %p\n",
                double(m_Pos.vPos.x), double(m_Pos.vPos.y), double(m_Pos.vPos.z), dGrados, bando(m_eBandoInicial),
                bando(m_eBando), int(m_eTipoColision), int(m_iVidaInicial), int(m_iVida),
                m_pHabitaculoDentro ? m_pHabitaculoDentro->m_szToken : "Ninguno",
                m_pContenidoEn ? m_pContenidoEn->m_szToken : "Ninguno", GetNombreEstadoFisico(m_eEstadoFisico),
                m_bVisible ? "SI" : "NO", m_bVisibleAlemanes ? "SI" : "NO", m_bVisibleEfectivo ? "SI" : "NO",
                static_cast<const void*>(this));
  pTraza->AddEntry("BICHO: ", szTitulo, szCuerpo);
  if (m_pComportamiento) m_pComportamiento->DebugInfo(pTraza);
  if (m_pMotor) m_pMotor->DebugInfo(pTraza);
  if (m_pVista) m_pVista->DebugInfo(pTraza);
  if (m_pAnimador) m_pAnimador->DebugInfo(pTraza);
}

bool CBicho::ContieneFlasheable() const {
  // STAND-IN(subsystem 10): the container's walk comes with its class.
  return false;
}
