#include "Juego/Mision/Juego.h"

#include "AppWindow/EventoInput.h"
#include "Base/Log.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/PintorOndas.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Juego/Mision/Preferencias.h"

CJuego* g_pJuego = nullptr;
CJuego::FuncArranquePrueba CJuego::s_pfnArranquePrueba = nullptr;

namespace {
// Every event the mission receives goes to its windows with this origin.
constexpr int32_t kOrigenMision = 0;
}  // namespace

CJuego::CJuego()
    : m_pGestorVentanas(std::make_unique<GestorVentanas>()),
      m_pTerminalResourceLibrary(std::make_unique<CResourceLibrary>()),
      m_pGestorSecuencias3D(std::make_unique<GestorGeneralSecuencias3D>()) {
  m_pGestorVentanas->Init();
  m_pTerminalResourceLibrary->Init();
  const TRect rect{0, 0, g_pPreferencias ? g_pPreferencias->GetAnchoPantalla() : 640,
                   g_pPreferencias ? g_pPreferencias->GetAltoPantalla() : 480};
  auto* pRaiz = new Ventana();
  pRaiz->Init(0, "RAIZ JUEGO", &rect);
  m_pGestorVentanas->SetRaiz(pRaiz);
  m_pGVentanasVisor = std::make_unique<GVentanasVisor>();
  m_pGVentanasVisor->SetGestorVentanas(m_pGestorVentanas.get());
}

// The windows go first: interface controls may still hold graphics of the libraries.
CJuego::~CJuego() {
  m_pGVentanasVisor.reset();
  m_pGestorVentanas.reset();
}

VentanaVisorMundo* CJuego::GetVisorMundo(int32_t i) {
  return m_pGVentanasVisor ? m_pGVentanasVisor->GetVisor(i) : nullptr;
}

Ventana* CJuego::GetRaizVentanas() const { return m_pGestorVentanas ? m_pGestorVentanas->GetRaiz() : nullptr; }

void CJuego::CreaPintorOndas() {
  m_pPintorOndas = std::make_unique<SoundWavePainter>();
  // A painter without its library stays unloaded and paints nothing.
  if (m_pPintorOndas->Load() == 0) m_pPintorOndas->BuildMaps();
}

// The painter comes with the mission while the preference asks for it.
static void PintorSegunPreferencia(CJuego& j, int32_t iResultado) {
  if (iResultado == 0 && g_pPreferencias && g_pPreferencias->m_bPintarSonidos) j.CreaPintorOndas();
}

int32_t CJuego::ArrancaMision(const char* szCarpeta, const char* szNombre) {
  if (s_pfnArranquePrueba) {
    const int32_t r = s_pfnArranquePrueba(*this);
    PintorSegunPreferencia(*this, r);
    return r;
  }
  GLOG("ERR: No se puede arrancar la mision %s\\%s\n", szCarpeta ? szCarpeta : "", szNombre ? szNombre : "");
  return 1;
}

int32_t CJuego::CargaPartida(const char* szFichero) {
  if (s_pfnArranquePrueba) {
    const int32_t r = s_pfnArranquePrueba(*this);
    PintorSegunPreferencia(*this, r);
    return r;
  }
  GLOG("ERR: No se puede cargar la partida %s\n", szFichero ? szFichero : "");
  return 1;
}

int32_t CJuego::GrabaPartida(const char* szFichero) {
  GLOG("ERR: No se puede grabar la partida %s\n", szFichero ? szFichero : "");
  return 1;
}

void CJuego::Run(bool bPermiteTickMundo) {
  if (bPermiteTickMundo) ++m_uTicks;
  m_pGVentanasVisor->Run();
  m_pGestorVentanas->Run();
}

void CJuego::Draw(GEContextoGrafico& ctx) { m_pGestorVentanas->Draw(ctx); }

bool CJuego::EventoInput(const TEventoInput& e) {
  GestorVentanas& g = *m_pGestorVentanas;
  if (e.iTipo & EVI_BIT_RATON) {
    g.EventoRaton(kOrigenMision, e);
    return false;
  }
  if (e.iTipo & 0x100) {
    const bool bUsado = g.EventoTeclado(kOrigenMision, e);
    g.FinEventoTeclado();
    return bUsado;
  }
  g.Notifica(kOrigenMision, e);
  return false;
}

int32_t CJuego::GetCursor() const { return m_pGestorVentanas->GetCursor(); }

void CJuego::RatonFuera() { m_pGestorVentanas->RatonFuera(); }

void CJuego::CapturaCambiada() { m_pGestorVentanas->AnulaCaptura(); }

void CJuego::EventoJVKey(const TEventoInput&) {}

void CJuego::CambioModoVideo(const TModoVideo& modo) {
  m_uAnchoModo = modo.uAncho;
  m_uAltoModo = modo.uAlto;
  if (Ventana* pRaiz = GetRaizVentanas())
    pRaiz->SetRect(TRect{0, 0, int32_t(modo.uAncho & INT32_MAX), int32_t(modo.uAlto & INT32_MAX)});
  if (m_pGVentanasVisor->EstaIniciado()) m_pGVentanasVisor->Recoloca();
}

void CJuego::AnadeOpcion(int32_t iOpcion, int32_t iValor) {
  if (m_Opciones.Anade(iOpcion, iValor) && iOpcion == OPCION_PROFILER) m_bProfiling = 1;
}
