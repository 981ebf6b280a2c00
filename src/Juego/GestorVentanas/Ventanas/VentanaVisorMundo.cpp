// A world viewer: construction, the change of view, its rectangle, the draw pass, the remembered
// views, the traces, the buttons and the cables.
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "Base/MatematicaDet.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/CViajeCamara.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/Ventanas/BotonVisor.h"
#include "Juego/GestorVentanas/Ventanas/CamaraVisor.h"
#include "Juego/GestorVentanas/Ventanas/FormatosVisores.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/PickVisor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/Ventanas_local.h"

namespace {
// Angles are stored as 32-bit units with the full circle at 2^32, so adding past one turn wraps by
// itself. For example 1073741824 units are 90 degrees.
constexpr double kGradosPorUnidadVisor = 360.0 / 4294967296.0;

// The product is taken in double because a float cannot hold all 32 bits of the angle; only the
// result is narrowed.
float GradosVisor(uint32_t u) { return float(double(u) * kGradosPorUnidadVisor); }

IEscenario* EscenarioVisor(int32_t i) {
  const TServiciosMundoVisores& s = g_ServiciosMundoVisores;
  return s.fnGetEscenario ? s.fnGetEscenario(i) : nullptr;
}

// Without the service the count is 0, so the range checks in SetVista and VeAEscenario refuse
// every index.
int32_t NumEscenariosVisor() {
  return g_ServiciosMundoVisores.fnNumEscenarios ? g_ServiciosMundoVisores.fnNumEscenarios() : 0;
}

void RefrescoFondos() {
  if (g_ServiciosMundoVisores.fnRefrescoFondos) g_ServiciosMundoVisores.fnRefrescoFondos();
}

bool Rolling() { return g_ServiciosVentanas.fnReproduciendoRolling && g_ServiciosVentanas.fnReproduciendoRolling(); }

// An option whose callback is not installed reads as false.
bool Preferencia(bool (*fn)()) { return fn && fn(); }
}  // namespace

VentanaVisorMundo::VentanaVisorMundo() = default;

VentanaVisorMundo::~VentanaVisorMundo() {
  Libera();
  if (m_pGestorVisor) m_pGestorVisor->OlvidaVisor(this);
}

// Returns 0 on success and 1 on failure. It may run on a viewer already in use: the old resources
// go first, then the fields return to their starting values, then the camera objects, the first
// view and the buttons are built in that order.
int32_t VentanaVisorMundo::Init(GVentanasVisor* pGestor, int32_t iCapa, const char* szNombre, const TInfoVisor* pVista,
                                bool bSecundario) {
  Ventana::Cierra();
  Libera();
  GVentanasVisor* gestorPrevio = m_pGestorVisor;
  const std::vector<TTrazaVisor> trazas = CopiaTrazas();
  // The values at construction.
  m_bActivo = 0, m_nCamara = 1, m_vCentro = {FLT_MAX, FLT_MAX, FLT_MAX}, m_bCentroEnSector = 0;
  m_bCentroPendiente = 0, m_bLimites = 1, m_bDibujaEscena = 1, m_bTrazaRender = m_bTrazaHuesos = m_bTrazaRender2 = 0;
  m_bCamaraLibre = 0, m_bRatonDentro = 0, m_nRatonX = m_nRatonY = 0, m_bArrastreSeleccion = m_bArrastreTodos = 0;
  m_nOrden = 0, m_bVistaCambiada = 0, m_bSeguimientoFijo = 0, m_bSecundario = 0, m_bBotonesVisibles = 1;
  m_bGirando = 0, m_bRedibujar = 1, m_bCambioFueraRun = 0, m_bEnFrame = 0, m_bGiradoEsteFrame = 0;
  m_nFramesRapidos = 0, m_bFrenaScroll = 1, m_bEsperaFondo = 0, m_bSigueBicho = 0;
  m_refBichoPendiente.Suelta();
  m_bPendienteFijo = 0;
  m_pViaje.reset(), m_pGiro.reset(), m_pAlejaZoom.reset(), m_pAcercaZoom.reset();
  std::fill(std::begin(m_infoDibujo), std::end(m_infoDibujo), uint8_t{0});
  m_nBorde = 0, m_nEscenarioAnterior = 0, m_fVelMaxScroll = 16.0f, m_fVelScrollX = m_fVelScrollY = 0;
  // The drawing area is emptied here, and CreaRender copies its size into the renderer;
  // SetRectVisor is what gives both a real size.
  m_fImpulsoX = m_fImpulsoY = 0, m_nDetallePrev0 = m_nDetallePrev1 = 0, m_rVisor = {}, m_nEscenario = 0;
  m_pEscenario = nullptr;
  (void)gestorPrevio;
  for (const TTrazaVisor& t : trazas) AnadeTraza(t.iId, t.iParametro);
  m_pGestorVisor = pGestor;
  Ventana::Init(iCapa, nullptr, nullptr);
  m_pCamaraVisor.reset(new (std::nothrow) CamaraVisor());
  m_pOptica.reset(new (std::nothrow) MarcoVisor());
  m_pInterpCamara.reset(new (std::nothrow) CViajeCamara());
  // The three allocations do not throw, so they are tested together, and Cierra releases whichever
  // of them succeeded.
  if (!m_pCamaraVisor || !m_pOptica || !m_pInterpCamara) {
    Cierra();
    return 1;
  }
  m_pCamaraVisor->Init(this);
  m_pOptica->Init();
  SetNombre(szNombre);
  const float origen[3] = {pVista ? pVista->x : 0.0f, pVista ? pVista->y : 0.0f, pVista ? pVista->z : 0.0f};
  // Without a given view this asks for scenario 0 with the sentinels -1 and FLT_MAX, which
  // SetVista replaces by the scenario's own camera and angles. The zoom is left to the scenario in
  // both cases. The camera controller has to exist by now, since SetVista changes nothing without
  // it.
  SetVista(pVista ? pVista->iEscenario : 0, origen, pVista ? pVista->iCamara : -1,
           pVista ? pVista->fInclinacion : FLT_MAX, pVista ? pVista->fRotacion : FLT_MAX, -1.0f, nullptr, true);
  // A button that cannot be allocated does not fail Init: its slot stays null, which
  // ColocaBotones, SetRectVisor and Libera accept.
  auto crea = [&](BotonVisor*& b, int32_t id, const char* nombre) {
    b = new (std::nothrow) BotonVisor();
    if (b) b->Init(this, id, iCapa + 1, nombre, nullptr, nullptr);
  };
  crea(m_pBotonCamara, BotonVisor::ID_CAMARA, "CamaraV");
  if (bSecundario) {
    crea(m_pBotonCerrar, BotonVisor::ID_CERRAR, "CloseV");
    crea(m_pBotonIr, BotonVisor::ID_IR, "GoV");
    m_bSecundario = 1;
  }
  // SetVista returns no result, so the missing renderer is the sign that the scenario index was
  // refused or that the scenario has no background to create one.
  if (!m_pRender) {
    Cierra();
    return 1;
  }
  // This has to follow SetVista, which clears the count while the viewer has no scenario yet.
  if (Rolling()) m_nFramesRapidos = 5;
  return EstaIniciada() ? 0 : 1;
}

void VentanaVisorMundo::Cierra() {
  Libera();
  Ventana::Cierra();
}

// Can be called repeatedly, because each pointer is cleared once its object is gone. The renderer
// goes first and m_pEscenario is cleared last, since DevuelveRender reaches the renderer's owner
// through the scenario.
void VentanaVisorMundo::Libera() {
  DevuelveRender();
  VaciaBorrando(m_lTrazas);
  BorraVistasEscenario();
  for (BotonVisor** b : {&m_pBotonCamara, &m_pBotonCerrar, &m_pBotonIr}) {
    BotonVisor* p = *b;
    *b = nullptr;
    if (p) {
      // The slot and the button's pointer back to the viewer are both cut before the delete, so
      // neither object refers to the other while the button is destroyed.
      p->m_pVisor = nullptr;
      delete p;  // a button unhooks itself from the tree it hangs in
    }
  }
  m_pCamaraVisor.reset();
  m_pOptica.reset();
  m_pInterpCamara.reset();
  m_pEscenario = nullptr;
}

void VentanaVisorMundo::OlvidaBoton(BotonVisor* pBoton) {
  for (BotonVisor** b : {&m_pBotonCamara, &m_pBotonCerrar, &m_pBotonIr})
    if (*b == pBoton) *b = nullptr;
}

BotonVisor* VentanaVisorMundo::GetBoton(int32_t iId) const {
  return iId == 0 ? m_pBotonCamara : iId == 1 ? m_pBotonCerrar : iId == 2 ? m_pBotonIr : nullptr;
}

// The scenario's background creates and destroys the renderer; the viewer just borrows it. Call
// this while m_pEscenario is still the scenario that made the renderer, so before assigning
// another one.
void VentanaVisorMundo::DevuelveRender() {
  if (m_pRender && m_pEscenario && m_pEscenario->m_pFondo) m_pEscenario->m_pFondo->DestruyeRender(m_pRender);
  m_pRender = nullptr;
}

// Overwrites m_pRender without giving back an earlier one, so DevuelveRender has to come first.
// m_pRender stays null when the scenario or its background is missing.
void VentanaVisorMundo::CreaRender() {
  m_pRender = m_pEscenario && m_pEscenario->m_pFondo ? m_pEscenario->m_pFondo->CreaRender() : nullptr;
  if (!m_pRender) return;
  m_pRender->m_iAncho = m_rVisor.ancho, m_pRender->m_iAlto = m_rVisor.alto;
  // The camera size is the pixel size times the inverse zoom: 800 pixels at zoom 2 (inverse 0.5)
  // cover 400 camera units.
  m_pRender->m_fAnchoCamara = float(m_rVisor.ancho) * m_pRender->m_fInvZoom;
  m_pRender->m_fAltoCamara = float(m_rVisor.alto) * m_pRender->m_fInvZoom;
  m_pRender->SetEscala3D(Preferencia(g_ServiciosVisores.fnZoomGuai) ? m_pEscenario->m_fZoomBase : 1.0f);
}

// The result is in camera coordinates, not viewer pixels. To get pixels, subtract the renderer's
// origin and multiply by its zoom, as DibujaCables does.
TPunto2F VentanaVisorMundo::Proyecta(const TVector3& p) const {
  return m_pRender ? m_pRender->m_Camara.MundoAPantalla(p) : TPunto2F{0, 0};
}

// --- change of view --------------------------------------------------------------------------

void VentanaVisorMundo::SetVista(int32_t iEscenario, const float pos[3], int32_t iCamara, float fInclinacion,
                                 float fRotacion, float fZoom, const int32_t* puntoVisor, bool bSueltaSeguimiento) {
  // The travel passes false when its unit went to another scenario: the following resumes there
  // next frame.
  if (!bSueltaSeguimiento && m_bSigueBicho && m_pViaje) {
    // Only a following that still has its unit is kept, together with whether it was a fixed one.
    if (IBicho* b = m_pViaje->GetBicho()) {
      m_refBichoPendiente.Set(b, b->m_ListaRefs);
      m_bPendienteFijo = m_bSeguimientoFijo;
    }
  }
  // A scenario out of range leaves the view as it is, but the notifications at the end of the
  // method still run.
  if (iEscenario >= 0 && iEscenario < NumEscenariosVisor() && m_pCamaraVisor) {
    RefrescoFondos();
    // The outgoing view is remembered before anything changes, because the centre, camera, angles
    // and zoom are all read from the current renderer and controller. This also happens when the
    // target is the same scenario.
    if (m_pRender && m_pEscenario && m_pEscenario->m_pFondo) {
      TVector3 c;
      GetPosCentro(c, true, nullptr);
      // Mind the order: GuardaVistaEscenario takes rotation before inclination, while SetVista
      // takes inclination before rotation.
      GuardaVistaEscenario(m_nEscenario, c, m_pEscenario->m_pFondo->GetIndiceCamara(m_pRender->m_pVistaCamara), GradosVisor(m_pRender->m_iRotacion),
                           GradosVisor(m_pRender->m_iInclinacion), m_pCamaraVisor->GetZoom());
    }
    ParaCamara();
    if (!(Rolling() && m_pEscenario)) m_nFramesRapidos = 0;
    MarcaCambiada();
    // A renderer already showing the wanted scenario is kept; only its camera, size and position
    // are set again below.
    if (iEscenario != m_nEscenario || !m_pEscenario || !m_pRender) {
      IEscenario* viejo = m_pEscenario;
      // Must come before m_pEscenario changes, or the renderer would be handed to the wrong
      // background.
      DevuelveRender();
      // With dynamic loading on, the 3D scenario being replaced drops its dynamics if it has them
      // loaded.
      if (viejo && Preferencia(g_ServiciosVisores.fnCargaDinamica) && viejo->m_iTipo == IEscenario::TIPO_3D &&
          viejo->m_bDinamicos)
        viejo->LiberaDinamicos();
      m_pEscenario = EscenarioVisor(iEscenario);
      CreaRender();
    }
    if (m_pEscenario && m_pEscenario->m_pFondo) {
      // -1 stands for the base zoom of the new scenario, so it can be resolved only after
      // m_pEscenario has been replaced.
      if (fZoom == -1.0f) fZoom = m_pEscenario->m_fZoomBase;
      // Repeated here because a renderer that was kept did not go through CreaRender.
      if (m_pRender) m_pRender->SetEscala3D(Preferencia(g_ServiciosVisores.fnZoomGuai) ? m_pEscenario->m_fZoomBase : 1.0f);
      // Setting a view of the current scenario makes the previous scenario equal to the current
      // one.
      m_nEscenarioAnterior = m_nEscenario;
      m_nEscenario = iEscenario;
    }
    if (m_pRender) {
      m_pRender->m_iAncho = m_rVisor.ancho, m_pRender->m_iAlto = m_rVisor.alto;
      // A 3D scenario takes free angles and ignores iCamara; otherwise the view is chosen by
      // camera index and the angles are ignored. Each missing 3D angle is filled separately from
      // the first listed camera, or with rotation 0 and inclination 40 degrees when the list is
      // empty.
      if (m_pEscenario->m_iTipo == IEscenario::TIPO_3D) {
        const auto& cams = m_pEscenario->m_aCamaras;
        if (fRotacion == FLT_MAX) fRotacion = cams.empty() ? 0.0f : cams[0].fRotacion;
        if (fInclinacion == FLT_MAX) fInclinacion = cams.empty() ? 40.0f : cams[0].fInclinacion;
        m_pRender->SetCamara(det::angle_from_degrees(fRotacion), det::angle_from_degrees(fInclinacion), {0, 0});
      } else {
        SetCamara(iCamara == -1 ? m_pEscenario->m_iCamaraDefecto : iCamara);
      }
      // Makes Draw hold back a scene that is not 3D until its background is ready.
      m_bEsperaFondo = 1;
      m_pCamaraVisor->RecalculaLimites();
      // While this count is not zero, Draw computes the limits again before drawing.
      m_pCamaraVisor->m_nCuentaRecalculo = 2;
      // The point is projected only now because the result depends on the camera and angles set
      // just above.
      const TPunto2F p = Proyecta({pos[0], pos[1], pos[2]});
      m_pCamaraVisor->Centra(p, fZoom, false);
      if (puntoVisor) {
        // The point goes under the viewer pixel first; the glide back to the centre that the
        // limits allow comes with the camera travel.
        const float z = m_pCamaraVisor->GetZoom();
        m_pCamaraVisor->Centra(p, z, true);
        // With p centred, s is the camera point under the requested pixel. Moving the centre to p
        // + (p - s) = 2p - s brings p under that pixel. In an 800 pixel wide viewer at zoom 2 with
        // p.x = 500, the origin is 300 and pixel 600 shows 600; the new centre 400 puts the origin
        // at 200, and pixel 600 then shows 500.
        const TPunto2F s{m_pCamaraVisor->GetX() + float(puntoVisor[0]) / z, m_pCamaraVisor->GetY() + float(puntoVisor[1]) / z};
        m_pCamaraVisor->Centra({2 * p.x - s.x, 2 * p.y - s.y}, z, Es3D());
        // Set after the clearing further up, which would otherwise wipe it.
        m_nFramesRapidos = 8;
      }
      RefrescaPick();
      // The remembered centre belongs to the old view and must not be used for the new one.
      OlvidaCentro();
      m_pCamaraVisor->m_eTipoGiro = 0;
      if (g_ServiciosMundoVisores.fnSetEscenarioInterfaz &&
          Preferencia(g_ServiciosMundoVisores.fnInterfazActiva))
        g_ServiciosMundoVisores.fnSetEscenarioInterfaz(m_nEscenario);
      ActualizaOculto();
      if (g_ServiciosInterfazVisores.fnVistaEditor)
        g_ServiciosInterfazVisores.fnVistaEditor(m_nEscenario, m_nCamara, m_pRender->m_iRotacion, m_pRender->m_iInclinacion);
    }
  }
  if (m_pGestorVisor) m_pGestorVisor->ActualizaOyente();
  // Records that the view was changed outside the viewer's own frame processing.
  if (!m_bEnFrame) m_bCambioFueraRun = 1;
}

// Takes the outer rectangle, border included, and keeps the same world point in the middle: the
// centre is measured with the old size and centred again once the new size is in place.
void VentanaVisorMundo::SetRectVisor(const TRect& r) {
  TVector3 c{0, 0, 0};
  if (m_pRender) CalculaCentro(c, nullptr);
  const int32_t b = m_nBorde;
  // The drawing area is the window less the border on each side: 800 x 600 at (0, 0) with a border
  // of 4 gives 792 x 592 at (4, 4).
  m_rVisor = {r.x + b, r.y + b, r.ancho - 2 * b, r.alto - 2 * b};
  if (m_pRender) {
    m_pRender->m_iAncho = m_rVisor.ancho, m_pRender->m_iAlto = m_rVisor.alto;
    m_pRender->m_fAnchoCamara = float(m_rVisor.ancho) * m_pRender->m_fInvZoom;
    m_pRender->m_fAltoCamara = float(m_rVisor.alto) * m_pRender->m_fInvZoom;
  }
  Ventana::SetRect(r);
  if (m_pCamaraVisor) {
    m_pCamaraVisor->SetTamVisor();
    if (m_pRender) m_pCamaraVisor->Centra(Proyecta(c), m_pCamaraVisor->GetZoom(), false);
  }
  RefrescaPick();
  if (m_pBotonCamara) {
    const bool der = m_pGestorVisor && m_pGestorVisor->m_bBotonCamaraDerecha;
    const TRect& rb = m_pBotonCamara->GetRect();
    // The button sits in a bottom corner, the right one if the manager says so: in a viewer at x =
    // 0 that is 800 wide, a button 32 wide goes to x = 768.
    m_pBotonCamara->SetPos(der ? r.x + r.ancho - rb.ancho : r.x, r.y + r.alto - rb.alto);
    m_pBotonCamara->SetEspejo(der);
  }
  ColocaBotones();
  OlvidaCentro();
}

// Clips to the drawing area, so the border is left out.
bool VentanaVisorMundo::GetRectRecorte(TRect& r) {
  r = m_rVisor;
  return true;
}

void VentanaVisorMundo::SetPadre(Ventana* pPadre) {
  RefrescoFondos();
  Ventana::SetPadre(pPadre);
  // Runs after the base call because it reads the new parent to decide whether the buttons belong
  // in the tree.
  ColocaBotones();
}

// Builds the whole flag word afresh and stores it in the renderer, replacing whatever was there.
// Bits 0-1 hold the scenery detail and bits 2-3 the detail of the dynamics, so levels 2 and 3 give
// 2 | 12 = 14. Without a manager the levels are 0 and 3.
uint32_t VentanaVisorMundo::CalculaFlagsRender() {
  const int32_t d0 = m_pGestorVisor ? std::clamp(m_pGestorVisor->m_nDetalleEscenario, 0, 3) : 0;
  const int32_t d1 = m_pGestorVisor ? std::clamp(m_pGestorVisor->m_nDetalleDinamicos, 0, 3) : 3;
  // A frame in which the view turned carries 0 for both detail levels.
  uint32_t f = m_bGiradoEsteFrame ? 0 : uint32_t(d0) | uint32_t(d1) << 2;
  if (m_bTrazaRender2) f |= 1u << 4;
  if (m_bTrazaRender) f |= 1u << 5;
  if (m_bTrazaHuesos) f |= 1u << 6;
  // The scene is redrawn on request from the viewer or its manager, or when a detail level differs
  // from the last one computed.
  if (m_bRedibujar || (m_pGestorVisor && m_pGestorVisor->m_bForzarRedibujo) || d0 != m_nDetallePrev0 ||
      d1 != m_nDetallePrev1)
    f |= FR_REDIBUJA;
  if (m_nFramesRapidos) f |= FR_RAPIDO;
  if (m_bGiradoEsteFrame) f |= FR_GIRADO;
  if (!m_pPadre) f |= FR_OCULTO;
  m_nDetallePrev0 = d0, m_nDetallePrev1 = d1;
  if (m_pRender) m_pRender->m_uFlags = f;
  return f;
}

// Changes just the hidden bit and keeps the rest, so a change of view takes effect on the renderer
// without waiting for CalculaFlagsRender.
void VentanaVisorMundo::ActualizaOculto() {
  if (!m_pRender) return;
  if (m_pPadre) m_pRender->m_uFlags &= ~FR_OCULTO;
  else m_pRender->m_uFlags |= FR_OCULTO;
}

void VentanaVisorMundo::PreDibuja() {
  CalculaFlagsRender();
  // A viewer out of the tree draws nothing: it must not keep a 3D scenario's data loaded.
  if (m_pRender && m_pEscenario && m_pPadre) m_pEscenario->PreDibuja();
}

// --- drawing -------------------------------------------------------------------------------------

void VentanaVisorMundo::DibujaBorde(GEContextoGrafico& ctx, int32_t w, int32_t h) {
  const int32_t b = m_nBorde;
  if (b <= 0) return;
  const uint16_t c = m_bActivo ? ctx.RGBToPixel(255, 0, 0) : ctx.RGBToPixel(0, 0, 0);
  // The top and bottom bands take the full width and the side bands only the height between them,
  // so no corner is painted twice. For 100 x 80 and a border of 4 the sides are 72 high.
  const TRect bandas[4] = {{0, 0, w, b}, {0, h - b, w, b}, {0, b, b, h - 2 * b}, {w - b, b, b, h - 2 * b}};
  for (const TRect& r : bandas) ctx.RellenaRect(r, c, ventanas::MODO_COPIA);
}

// Paints from back to front: border, scene, traces, editor, selection band, cables, mouse cursor,
// optics frame. When no part is visible these are skipped, but the base window's Draw still runs.
void VentanaVisorMundo::Draw(GEContextoGrafico& ctx) {
  CalculaFlagsRender();
  GEContextoGrafico sub;
  int32_t d[2];
  const bool visible = PreparaContexto(sub, ctx, d);
  {
    ventanas::MedidaPerfil perfil("VentanaVisorMundo");
    if (m_pGestorVisor && m_pGestorVisor->m_nFormato == FORMATO_LIBRE)
      const_cast<GEContextoGrafico&>(ctx).RellenaFuera(m_rRect, 0, ventanas::MODO_COPIA);
    if (visible) {
      const TRect r{d[0], d[1], m_rRect.ancho, m_rRect.alto};
      GEContextoGrafico marco;
      marco.InitSubContexto(sub, r);
      DibujaBorde(marco, r.ancho, r.alto);
      GEContextoGrafico interior;
      const TRect ri{d[0] + m_nBorde, d[1] + m_nBorde, m_rVisor.ancho, m_rVisor.alto};
      // A border that takes up the whole window leaves a size of zero or less, and then there is
      // no interior to draw.
      if (m_rVisor.ancho > 0 && m_rVisor.alto > 0) {
        interior.InitSubContexto(sub, ri);
        if (m_pCamaraVisor && m_pCamaraVisor->m_nCuentaRecalculo) m_pCamaraVisor->RecalculaLimites();
        if (m_bDibujaEscena) {
          ventanas::MedidaPerfil escena("VisorMundo");
          // After a change of view a scene that is not 3D waits for its background. Once it has
          // been drawn the wait is over, and later frames draw whether or not the background
          // reports ready.
          if (m_pRender && m_pEscenario &&
              (m_pEscenario->m_iTipo == IEscenario::TIPO_3D || m_pRender->FondoListo() || !m_bEsperaFondo)) {
            m_pRender->Draw(&interior, nullptr);
            m_bEsperaFondo = 0;
          }
        } else {
          interior.RellenaRect({0, 0, m_rVisor.ancho, m_rVisor.alto}, 0, ventanas::MODO_COPIA);
        }
        {
          // The list is held while it is walked: a trace that switches traces adds nothing.
          ventanas::MedidaPerfil trazas("Trazas");
          if (g_ServiciosVisores.fnDibujaTraza) {
            CIteradorLista<TTrazaVisor*> it;
            for (it.Comienza(m_lTrazas); !it.AlFinal(); it.Siguiente())
              g_ServiciosVisores.fnDibujaTraza(it.Actual()->iId, it.Actual()->iParametro, this, interior);
            it.Termina();
          }
          if (g_ServiciosVisores.fnFinTrazas) g_ServiciosVisores.fnFinTrazas(this, interior);
        }
        if (m_pRender && g_ServiciosInterfazVisores.fnDibujaEditor)
          g_ServiciosInterfazVisores.fnDibujaEditor(interior, m_pRender, m_nCamara, m_nEscenario);
        // The band's corners are kept in camera coordinates, so it stays on the same part of the
        // scene when the view scrolls. Taking the minimum and maximum lets the drag go in either
        // direction: from 150 to 120 with origin 100 and zoom 2 gives pixels 40 to 100.
        if ((m_bArrastreSeleccion || m_bArrastreTodos) && m_pRender) {
          const float ox = m_pRender->m_fOrigenX, oy = m_pRender->m_fOrigenY, z = m_pRender->m_fZoom;
          const int32_t x0 = int32_t((std::min(m_fArrastreIniX, m_fArrastreFinX) - ox) * z);
          const int32_t y0 = int32_t((std::min(m_fArrastreIniY, m_fArrastreFinY) - oy) * z);
          const int32_t x1 = int32_t((std::max(m_fArrastreIniX, m_fArrastreFinX) - ox) * z);
          const int32_t y1 = int32_t((std::max(m_fArrastreIniY, m_fArrastreFinY) - oy) * z);
          interior.Rectangulo({x0, y0, x1 - x0, y1 - y0}, interior.RGBToPixel(0, 0, 255), ventanas::MODO_COPIA);
        }
        DibujaCables(interior);
        if (m_bRatonDentro && g_ServiciosVisores.fnDibujaCursorRaton) g_ServiciosVisores.fnDibujaCursorRaton(interior);
        if (m_pOptica) m_pOptica->Draw(interior);
      }
    }
    Ventana::Draw(ctx);
  }
  m_bRedibujar = 0;
}

namespace {
// Carries the viewer and the drawing context through the callback's void pointer, as the lambda
// captures nothing.
struct ContextoCables {
  VentanaVisorMundo* pVisor;
  GEContextoGrafico* pCtx;
};

float Altura(const TPuntoCable& p) { return p.z + p.fOffsetAltura; }
// Squared horizontal distance, height ignored. Compare it only with other squared lengths, such as
// l2 and s below.
float Dist2H(const TVector3& a, float x, float y) { return (a.x - x) * (a.x - x) + (a.y - y) * (a.y - y); }
}  // namespace

void VentanaVisorMundo::DibujaCables(GEContextoGrafico& ctx) {
  if (!m_pRender || !g_ServiciosMundoVisores.fnRecorreCables) return;
  ContextoCables c{this, &ctx};
  // The context lives on this method's stack, so the callback may use it only during this call.
  g_ServiciosMundoVisores.fnRecorreCables(
      [](const TCableVisor& cable, void* p) {
        auto& cc = *static_cast<ContextoCables*>(p);
        VentanaVisorMundo& v = *cc.pVisor;
        if (cable.iEscenario != v.m_nEscenario || !cable.bMostrado || cable.iNumPuntos < 2 || !cable.aPuntos) return;
        const GERenderEscena& r = *v.m_pRender;
        const uint16_t blanco = cc.pCtx->RGBToPixel(255, 255, 255);
        auto linea = [&](const TVector3& a, const TVector3& b) {
          const TPunto2F pa = r.m_Camara.MundoAPantalla(a), pb = r.m_Camara.MundoAPantalla(b);
          cc.pCtx->Linea(int32_t((pa.x - r.m_fOrigenX) * r.m_fZoom), int32_t((pa.y - r.m_fOrigenY) * r.m_fZoom),
                         int32_t((pb.x - r.m_fOrigenX) * r.m_fZoom), int32_t((pb.y - r.m_fOrigenY) * r.m_fZoom), blanco);
        };
        auto punto = [](const TPuntoCable& q) { return TVector3{q.x, q.y, Altura(q)}; };
        // A cable with more than two points is drawn through its own points, and any units hanging
        // from it are not considered.
        if (cable.iNumPuntos > 2) {
          for (int32_t i = 0; i + 1 < cable.iNumPuntos; ++i) linea(punto(cable.aPuntos[i]), punto(cable.aPuntos[i + 1]));
          return;
        }
        const TVector3 a = punto(cable.aPuntos[0]), b = punto(cable.aPuntos[1]);
        // The length is measured on the ground plane. It divides below, so a zero length has to
        // leave before that.
        const float l = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
        // A cable whose ends share x and y is one segment.
        if (l <= 0 || cable.iNumColgados <= 0 || !cable.aColgados) {
          linea(a, b);
          return;
        }
        const float ux = (b.x - a.x) / l, uy = (b.y - a.y) / l, l2 = l * l;
        std::vector<const TColgadoCable*> orden;
        for (int32_t i = 0; i < cable.iNumColgados; ++i) orden.push_back(&cable.aColgados[i]);
        // The line is built from a towards b, so the units are taken by distance from a. The
        // stable sort keeps units at equal distance in their given order.
        std::stable_sort(orden.begin(), orden.end(), [&](const TColgadoCable* p, const TColgadoCable* q) {
          return Dist2H(p->vPos, a.x, a.y) < Dist2H(q->vPos, a.x, a.y);
        });
        TVector3 prev = a;
        // Squared distance from a of the point the line has reached so far.
        float s = 0;
        for (const TColgadoCable* u : orden) {
          // A unit without a volume hangs by a point: d = 10, height 0.
          const float d = u->iTipoVolumen == 1 ? u->fRadio : 10.0f;
          // The cable crosses the unit from d before it to d after it, keeping the slope between
          // the ends. With d = 10, length 100 and ends at heights 0 and 20, sube is 2, so a unit
          // top at 15 is crossed from 13 to 17.
          const float sube = d * (b.z - a.z) / l, h = u->vPos.z + (u->iTipoVolumen ? u->fAltura : 0.0f);
          TVector3 p1{u->vPos.x - d * ux, u->vPos.y - d * uy, h - sube};
          // An entry point farther from b than the cable is long lies before a, so it is moved
          // onto the unit. On a cable of 100, a unit at 5 would be entered at -5, which is 105
          // from b.
          if (Dist2H(p1, b.x, b.y) > l2) p1 = {u->vPos.x, u->vPos.y, h};
          // When units overlap, the entry point may lie behind the line already drawn and is
          // skipped. With d = 10 and units at 50 and 55, the line has reached 60 and the second
          // entry is at 45, so it goes straight on to 65.
          if (Dist2H(p1, a.x, a.y) > s) {
            linea(prev, p1);
            prev = p1;
          }
          TVector3 p2{u->vPos.x + d * ux, u->vPos.y + d * uy, h + sube};
          // The same check at the other end: an exit point beyond b is moved back onto the unit.
          if (Dist2H(p2, a.x, a.y) > l2) p2 = {u->vPos.x, u->vPos.y, h};
          linea(prev, p2);
          prev = p2;
          s = Dist2H(p2, a.x, a.y);
        }
        linea(prev, b);
      },
      &c);
}

// --- remembered views ----------------------------------------------------------------------------

void VentanaVisorMundo::GuardaVistaEscenario(int32_t iEscenario, const TVector3& vCentro, int32_t iCamara,
                                             float fRotacion, float fInclinacion, float fZoom) {
  // Each scenario has one entry, which is overwritten if it exists.
  TVistaEscenario* v = nullptr;
  for (auto* n = m_lVistasEscenario.Primero(); n; n = m_lVistasEscenario.Siguiente(n))
    if (n->m_Elemento->iEscenario == iEscenario) v = n->m_Elemento;
  if (!v) {
    // Nothing can be appended while the list is being walked, so a first view of a scenario is
    // then not remembered. An existing entry is still updated.
    if (m_lVistasEscenario.Bloqueo() != 0) return;
    v = new (std::nothrow) TVistaEscenario();
    if (!v) return;
    // The list owns the entry only once Anade accepts it; until then it has to be deleted here.
    if (!m_lVistasEscenario.Anade(v)) {
      delete v;
      return;
    }
  }
  *v = {iEscenario, vCentro, iCamara, fRotacion, fInclinacion, fZoom};
}

// Starts from defaults and lets a remembered view replace them whole. The camera, angles and zoom
// of the defaults are the sentinels that SetVista resolves, so a scenario not seen before opens
// with its own settings at its turning point or default position.
void VentanaVisorMundo::GetVistaEscenario(int32_t iEscenario, TVistaEscenario& salida) const {
  salida = TVistaEscenario{};
  salida.iEscenario = iEscenario;
  if (const IEscenario* e = EscenarioVisor(iEscenario)) salida.vCentro = e->PuedeGirar() ? e->m_vPosGiro : e->m_vXYZDefecto;
  for (auto* n = m_lVistasEscenario.Primero(); n; n = m_lVistasEscenario.Siguiente(n))
    if (n->m_Elemento->iEscenario == iEscenario) salida = *n->m_Elemento;
}

void VentanaVisorMundo::VeAEscenario(int32_t iEscenario) {
  if (iEscenario < 0 || iEscenario >= NumEscenariosVisor()) return;
  TVistaEscenario v;
  // The view is copied out first, because SetVista may overwrite the stored entry when the target
  // is the scenario now showing.
  GetVistaEscenario(iEscenario, v);
  const float p[3] = {v.vCentro.x, v.vCentro.y, v.vCentro.z};
  SetVista(iEscenario, p, v.iCamara, v.fInclinacion, v.fRotacion, v.fZoom, nullptr, true);
  MarcaCambiada();
}

// Returns to the remembered position of the current scenario, or its default one, while keeping
// the present camera, angles and zoom.
void VentanaVisorMundo::RecolocaVista() {
  if (m_nEscenario == -1 || !m_pRender || !m_pCamaraVisor) return;
  TVistaEscenario v;
  GetVistaEscenario(m_nEscenario, v);
  const float p[3] = {v.vCentro.x, v.vCentro.y, v.vCentro.z};
  SetVista(m_nEscenario, p, m_nCamara, GradosVisor(m_pRender->m_iInclinacion), GradosVisor(m_pRender->m_iRotacion),
           m_pCamaraVisor->GetZoom(), nullptr, true);
}

void VentanaVisorMundo::BorraVistasEscenario() {
  VaciaBorrando(m_lVistasEscenario);
}

// --- traces ----------------------------------------------------------------------------------------

void VentanaVisorMundo::AnadeTraza(int32_t iId, int32_t iParametro) {
  if (m_lTrazas.Bloqueo() != 0) return;
  auto* t = new (std::nothrow) TTrazaVisor{iId, iParametro};
  // An entry the list refuses is still owned here and would leak if it were not deleted.
  if (t && !m_lTrazas.Anade(t)) delete t;
}

void VentanaVisorMundo::QuitaTraza(int32_t iId) {
  for (auto* n = m_lTrazas.Primero(); n;) {
    // The next node is fetched first, because n cannot be followed after Borra.
    auto* sig = m_lTrazas.Siguiente(n);
    if (n->m_Elemento->iId == iId) {
      delete n->m_Elemento;
      m_lTrazas.Borra(n);
    }
    n = sig;
  }
}

bool VentanaVisorMundo::TieneTraza(int32_t iId) const {
  for (auto* n = m_lTrazas.Primero(); n; n = m_lTrazas.Siguiente(n))
    if (n->m_Elemento->iId == iId) return true;
  return false;
}

void VentanaVisorMundo::ConmutaTraza(int32_t iId) {
  if (TieneTraza(iId)) QuitaTraza(iId);
  else AnadeTraza(iId, 0);
}

std::vector<TTrazaVisor> VentanaVisorMundo::CopiaTrazas() const {
  std::vector<TTrazaVisor> copia;
  for (auto* n = m_lTrazas.Primero(); n; n = m_lTrazas.Siguiente(n)) copia.push_back(*n->m_Elemento);
  return copia;
}

void VentanaVisorMundo::ConmutaBitTrazas(int32_t iBit) {
  if (!g_ServiciosVisores.fnConmutaBitTraza) return;
  // The mask keeps the bit number between 0 and 31, so 33 is treated as 1.
  for (auto* n = m_lTrazas.Primero(); n; n = m_lTrazas.Siguiente(n))
    g_ServiciosVisores.fnConmutaBitTraza(n->m_Elemento->iId, iBit & 31);
}

// --- switches and buttons ---------------------------------------------------------------------------

void VentanaVisorMundo::SetVistaCambiada(bool b) {
  m_bVistaCambiada = b ? 1 : 0;
  // Setting the mark also clears the tooltip for this viewer; clearing the mark leaves the tooltip
  // alone.
  if (b && m_pGestor) m_pGestor->SetTooltip(nullptr, this);
}

void VentanaVisorMundo::MarcaCambiada() {
  SetVistaCambiada(true);
  m_bRedibujar = 1;
}

void VentanaVisorMundo::SetOptica(int32_t iTipo) {
  if (m_pOptica) m_pOptica->SetTipo(iTipo);
}

// The buttons hang from the root window, not from the viewer, so they do not enter or leave the
// tree with it. This method has to run whenever the rectangle, the parent or a condition tested
// here changes.
void VentanaVisorMundo::ColocaBotones() {
  if (m_pBotonCerrar) m_pBotonCerrar->SetPos(m_rRect.x, m_rRect.y + m_rRect.alto - m_pBotonCerrar->GetRect().alto);
  if (m_pBotonIr && m_pBotonCerrar) {
    const TRect& c = m_pBotonCerrar->GetRect();
    // Placed against the right edge of the close button, so that one has to be positioned first:
    // at x = 0 with width 24 it puts this one at x = 24.
    m_pBotonIr->SetPos(c.x + c.ancho, m_rRect.y + m_rRect.alto - m_pBotonIr->GetRect().alto);
  }
  Ventana* raiz = m_pGestorVisor ? m_pGestorVisor->GetRaiz() : nullptr;
  // Acts only when the button's state differs from the wanted one, so repeated calls never insert
  // a button twice or remove one that is already out.
  auto pon = [&](BotonVisor* b, bool bDentro) {
    if (!b || !raiz) return;
    const bool esta = b->GetPadre() != nullptr;
    if (bDentro && !esta) raiz->MeteHijo(b);
    if (!bDentro && esta) b->GetPadre()->SacaHijo(b);
  };
  if (m_pPadre) {
    // The camera button is offered only during a fixed following, with the option on and no
    // rolling in progress.
    pon(m_pBotonCamara, Preferencia(g_ServiciosVisores.fnCamaraVisor) && !Rolling() && m_bSeguimientoFijo);
    // When m_bBotonesVisibles is off the two buttons are not inserted, but ones already in the
    // tree stay there.
    if (m_bBotonesVisibles) pon(m_pBotonCerrar, true), pon(m_pBotonIr, true);
  } else {
    pon(m_pBotonCamara, false), pon(m_pBotonCerrar, false), pon(m_pBotonIr, false);
  }
}

void VentanaVisorMundo::BotonPulsado(int32_t iId) {
  GVentanasVisor* g = m_pGestorVisor;
  if (iId == BotonVisor::ID_CAMARA) {
    Desengancha();
    if (g) g->SetVisorActivo(this);
  } else if (iId == BotonVisor::ID_CERRAR) {
    if (g) g->PideCierreDramatico();
  } else if (iId == BotonVisor::ID_IR && g && m_pRender) {
    TVector3 c;
    GetPosCentro(c, true, nullptr);
    // The current view is packed and handed to the manager before the close is requested. Here too
    // inclination comes before rotation.
    TInfoVisor v{m_nEscenario, c.x, c.y, c.z, m_nCamara, GradosVisor(m_pRender->m_iInclinacion), GradosVisor(m_pRender->m_iRotacion)};
    g->SetVistaInfo(v);
    g->PideCierreDramatico();
  }
}

// --- getters ---------------------------------------------------------------------------------------

float VentanaVisorMundo::GetZoom() const { return m_pRender ? m_pRender->m_fZoom : 1.0f; }
// Read from the camera controller, while GetCentroCamara and EsVisible use the renderer's origin.
TPunto2F VentanaVisorMundo::GetOrigen() const {
  return m_pCamaraVisor ? TPunto2F{m_pCamaraVisor->GetX(), m_pCamaraVisor->GetY()} : TPunto2F{0, 0};
}
const GECamara* VentanaVisorMundo::GetProyeccion() const { return m_pRender ? &m_pRender->m_Camara : nullptr; }
TParametrosVista VentanaVisorMundo::GetPosCamara() const {
  return m_pRender ? m_pRender->GetParametrosVista() : TParametrosVista{0, 0, 1};
}
uint32_t VentanaVisorMundo::GetAnguloCamara() const { return m_pRender ? m_pRender->m_iRotacion : 0; }
uint32_t VentanaVisorMundo::GetInclinacionCamara() const { return m_pRender ? m_pRender->m_iInclinacion : 0; }
TPunto2F VentanaVisorMundo::GetOffsetCamara() const {
  return m_pRender ? TPunto2F{m_pRender->m_fOffsetX, m_pRender->m_fOffsetY} : TPunto2F{0, 0};
}
// The pointer refers to the scenario's own vector and stays valid only as long as that list is
// unchanged.
const TCamaraEscenario* VentanaVisorMundo::GetCamarasEscenario() const {
  return m_pEscenario && !m_pEscenario->m_aCamaras.empty() ? m_pEscenario->m_aCamaras.data() : nullptr;
}
int32_t VentanaVisorMundo::GetNumCamarasEscenario() const {
  return m_pEscenario ? int32_t(m_pEscenario->m_aCamaras.size()) : 0;
}
TRect VentanaVisorMundo::GetRectMundo() const {
  if (!m_pRender) return {};
  const TRectVista r = m_pRender->GetRectVisor();
  return {r.x, r.y, r.w, r.h};
}
// The centre is in camera coordinates, half the camera size from the origin; GetPosCentro gives a
// world point instead.
TPunto2F VentanaVisorMundo::GetCentroCamara() const {
  if (!m_pRender) return {0, 0};
  return {m_pRender->m_fOrigenX + m_pRender->m_fAnchoCamara / 2, m_pRender->m_fOrigenY + m_pRender->m_fAltoCamara / 2};
}
// Tests only whether the projected point falls inside the view, not whether something covers it.
// The left and top edges count as inside, the right and bottom ones do not: with origin 100 and
// width 400, x = 100 is visible and x = 500 is not.
bool VentanaVisorMundo::EsVisible(const TVector3& p) const {
  if (!m_pRender) return false;
  const TPunto2F s = m_pRender->m_Camara.MundoAPantalla(p);
  const float x0 = m_pRender->m_fOrigenX, y0 = m_pRender->m_fOrigenY;
  return s.x >= x0 && s.y >= y0 && s.x < x0 + m_pRender->m_fAnchoCamara && s.y < y0 + m_pRender->m_fAltoCamara;
}
// Without a scenario both this and Es3D are false, so neither can stand for the opposite of the
// other.
bool VentanaVisorMundo::Es2D() const { return m_pEscenario && m_pEscenario->m_iTipo == IEscenario::TIPO_2D; }
bool VentanaVisorMundo::Es3D() const { return m_pEscenario && m_pEscenario->m_iTipo == IEscenario::TIPO_3D; }
