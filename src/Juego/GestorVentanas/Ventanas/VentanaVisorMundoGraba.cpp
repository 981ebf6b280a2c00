// A world viewer's record inside the "GVVI" section of the saved game.
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/RenderEscena.h"
#include "Juego/GestorVentanas/CViajeCamara.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/IEscenario.h"
#include "Juego/GestorVentanas/Ventanas/BotonVisor.h"
#include "Juego/GestorVentanas/Ventanas/CamaraVisor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Utils/GrabaCarga.h"

namespace {
// Counts the terminating null, so the longest name a load accepts has 255 characters.
constexpr int32_t kMaxNombre = 256;

// Nonzero means failure, so callers gather results with | and test them once. The same call writes
// or reads according to bGraba, which keeps both directions of a record in one list of fields.
int32_t CampoVisor(bool bGraba, CStreamGrabacarga* p, void* pCampo, int32_t n) { return GrabaCargaCampo(p, bGraba, pCampo, n); }

// A count of records of uTam bytes that the stream must still hold.
bool CuentaValida(uint32_t n, size_t uTam, CStreamGrabacarga* p, const char* szQue) {
  // Dividing what is left, instead of multiplying n by uTam, keeps a huge count from overflowing.
  // With 100 bytes left and 32-byte records, 100 / 32 is 3: a count of 3 passes and 4 is refused.
  // uTam must not be 0.
  if (n <= p->DameRestantes() / uTam) return true;
  GLOG("ERR: GVVI: %s: %u registros no caben en lo que queda\n", szQue, n);
  p->MarcaError();
  return false;
}

bool CoordenadasValidas(std::initializer_list<float> l) {
  for (float v : l)
    if (!CamaraVisor::CoordenadaValida(v)) return false;
  return true;
}

// A screen rectangle: sides not negative and every edge far inside the integer range.
bool RectGuardadoValido(const TRect& r) {
  // With x and ancho each at most 65536, the far edge x + ancho is at most 131072, so adding them
  // cannot overflow an int32_t. Sides of 0 are accepted.
  constexpr int32_t kMaxPantalla = 1 << 16;
  auto dentro = [](int32_t v) { return v >= -kMaxPantalla && v <= kMaxPantalla; };
  return dentro(r.x) && dentro(r.y) && r.ancho >= 0 && r.alto >= 0 && dentro(r.ancho) && dentro(r.alto);
}

// A kept view: a world centre, angles in degrees or FLT_MAX for the scenario's own, a zoom or -1
// for the scenario's base zoom.
bool VistaValida(const TVistaEscenario& v) {
  auto angulo = [](float a) { return a == FLT_MAX || CamaraVisor::CoordenadaValida(a); };
  // The two special values, FLT_MAX and -1, are stored and never computed, so exact comparison
  // finds them. A NaN zoom fails all three comparisons and is refused.
  const bool zoom = v.fZoom == -1.0f || (v.fZoom >= CamaraVisor::ZOOM_MIN && v.fZoom <= 1.0e3f);
  return CoordenadasValidas({v.vCentro.x, v.vCentro.y, v.vCentro.z}) && angulo(v.fRotacion) && angulo(v.fInclinacion) && zoom;
}
}  // namespace

// A unit reference: its token as a length-prefixed string (empty for none).
int32_t GrabaCargaBichoVisor(bool bGraba, CRefSegura<IBicho>& ref, CStreamGrabacarga* p) {
  // Zero-filled, so an empty reference is saved as an empty string.
  char token[32] = {};
  if (bGraba) {
    if (IBicho* b = ref.Get()) CopiaCortada(token, sizeof(token), b->m_szToken);
    return GrabaCargaString(1, token, 32, p);
  }
  // Released before reading: a failed read, an empty token or a unit that is not found all leave
  // the reference empty. Only the failed read counts as an error.
  ref.Suelta();
  if (GrabaCargaToken(0, token, p)) return 1;
  IBicho* b = token[0] && g_ServiciosMundoVisores.fnBuscaBicho ? g_ServiciosMundoVisores.fnBuscaBicho(token) : nullptr;
  if (b) ref.Set(b, b->m_ListaRefs);
  return 0;
}

// Without a renderer a save writes zeros, so this part takes 36 bytes (4+4+4+4+8+4+8) in every
// case. The load side expects the renderer and the viewer camera to be ready, which grabacarga
// sees to before calling.
int32_t VentanaVisorMundo::GrabaCargaRender(bool bGraba, CStreamGrabacarga* p) {
  int32_t pres2D = m_pRender && m_pRender->m_pVistaCamara ? 1 : 0, pres3D = m_pRender && m_pRender->m_pCamara3D ? 1 : 0;
  uint32_t rot = m_pRender ? m_pRender->m_iRotacion : 0, incl = m_pRender ? m_pRender->m_iInclinacion : 0;
  float off[2] = {m_pRender ? m_pRender->m_fOffsetX : 0, m_pRender ? m_pRender->m_fOffsetY : 0};
  uint32_t flags = m_pRender ? m_pRender->m_uFlags : 0;
  float origen[2] = {m_pRender ? m_pRender->m_fOrigenX : 0, m_pRender ? m_pRender->m_fOrigenY : 0};
  int32_t r = CampoVisor(bGraba, p, &pres2D, 4) | CampoVisor(bGraba, p, &pres3D, 4) | CampoVisor(bGraba, p, &rot, 4) |
              CampoVisor(bGraba, p, &incl, 4) | CampoVisor(bGraba, p, off, 8) | CampoVisor(bGraba, p, &flags, 4) |
              CampoVisor(bGraba, p, origen, 8);
  // A load without a renderer has still consumed its 36 bytes, so the fields that follow are read
  // from the right place.
  if (bGraba || r || !m_pRender) return r ? 1 : 0;
  // Tested before the renderer is touched, so a refused record leaves it as it was.
  if (!CoordenadasValidas({off[0], off[1], origen[0], origen[1]})) {
    GLOG("ERR: GVVI: origen o desplazamiento de camara fuera de rango\n");
    return 1;
  }
  m_pRender->m_fOrigenX = origen[0], m_pRender->m_fOrigenY = origen[1];
  m_pRender->SetCamara(rot, incl, {off[0], off[1]});
  // Position and zoom were restored with the camera's own record. They are held across SetCamara
  // and set again after it, so that whatever it does to them does not replace the saved view.
  const float zoom = m_pCamaraVisor->GetZoom();
  const float x = m_pCamaraVisor->GetX(), y = m_pCamaraVisor->GetY();
  if (pres2D || pres3D) SetCamara(m_nCamara);
  m_pCamaraVisor->SetPosicion(x, y, zoom);
  // Written last, so the saved flags stand over any change the camera calls above make to them.
  m_pRender->m_uFlags = flags;
  return 0;
}

int32_t VentanaVisorMundo::GrabaCargaInterp(bool bGraba, CStreamGrabacarga* p) {
  // Created when saving too, so its record is there in every saved viewer and the load can read it
  // without a presence flag.
  if (!m_pInterpCamara) m_pInterpCamara.reset(new (std::nothrow) CViajeCamara());
  if (!m_pInterpCamara) return 1;
  return m_pInterpCamara->grabacarga(bGraba, p);
}

// One routine serves both directions, so the order of the fields is the format: moving, adding or
// resizing one shifts all that follow. Returns 1 on failure, and a load that fails midway leaves
// the viewer partly filled.
int32_t VentanaVisorMundo::grabacarga(bool bGraba, CStreamGrabacarga* p, GVentanasVisor* pGestor) {
  if (!bGraba) {
    Cierra();
    m_pGestorVisor = pGestor;
  }
  int32_t r = GrabaCargaBichoVisor(bGraba, m_refBichoPendiente, p);
  r |= CampoVisor(bGraba, p, &m_bPendienteFijo, 1);
  // The window part.
  int32_t presNombre = m_szNombre ? 1 : 0;
  r |= CampoVisor(bGraba, p, &presNombre, 4);
  // Name, rectangle and layer are read into locals, because Ventana::Init takes them together and
  // only after they have been checked.
  char nombre[kMaxNombre] = {};
  if (presNombre && !r) {
    // The length includes the null: a name of three characters is stored as 4.
    int32_t longitud = m_szNombre ? int32_t(std::strlen(m_szNombre)) + 1 : 0;
    if (CampoVisor(bGraba, p, &longitud, 4)) return 1;
    // The sign is tested before the cast to size_t, where a negative length would turn into a huge
    // one. 256 is accepted and 257 refused, since nombre holds kMaxNombre bytes.
    if (!bGraba && (longitud <= 0 || longitud > kMaxNombre || size_t(longitud) > p->DameRestantes())) {
      GLOG("ERR: GVVI: nombre de visor de %d bytes\n", longitud);
      return 1;
    }
    r |= CampoVisor(bGraba, p, bGraba ? m_szNombre : nombre, longitud);
    nombre[kMaxNombre - 1] = '\0';
    // The text in the stream may lack its null, so one is forced at the end of the stored length:
    // with longitud 4, nombre[3] becomes 0.
    if (!bGraba && longitud > 0) nombre[longitud - 1] = '\0';
  }
  TRect rect = m_rRect;
  int32_t capa = m_nCapa;
  uint8_t iniciada = m_bIniciada;
  r |= CampoVisor(bGraba, p, &rect, 16) | CampoVisor(bGraba, p, &capa, 4) | CampoVisor(bGraba, p, &iniciada, 1);
  if (r) return 1;
  if (!bGraba && !RectGuardadoValido(rect)) {
    GLOG("ERR: GVVI: rectangulo de ventana invalido\n");
    return 1;
  }
  // The viewer's buttons sit one layer above it.
  if (!bGraba && capa == INT32_MAX) {
    GLOG("ERR: GVVI: capa de ventana %d fuera de rango\n", capa);
    return 1;
  }
  if (!bGraba) {
    Ventana::Init(capa, presNombre ? nombre : nullptr, &rect);
    // Set after Init, so the saved state is the one that stands. Any nonzero byte becomes 1.
    m_bIniciada = iniciada ? 1 : 0;
    // Both objects have to exist before their own records are read further down.
    m_pCamaraVisor.reset(new (std::nothrow) CamaraVisor());
    m_pOptica.reset(new (std::nothrow) MarcoVisor());
    if (!m_pCamaraVisor || !m_pOptica) return 1;
    m_pCamaraVisor->Init(this);
    m_pOptica->Init();
  }
  r |= CampoVisor(bGraba, p, m_infoDibujo, TAM_INFO_DIBUJO);
  r |= CampoVisor(bGraba, p, &m_bSecundario, 1) | CampoVisor(bGraba, p, &m_bBotonesVisibles, 1);
  r |= CampoVisor(bGraba, p, &m_vCentro, 12) | CampoVisor(bGraba, p, &m_bCentroEnSector, 1);
  r |= CampoVisor(bGraba, p, &m_nCamara, 4) | CampoVisor(bGraba, p, &m_rVisor, 16);
  r |= CampoVisor(bGraba, p, &m_bSeguimientoFijo, 1) | CampoVisor(bGraba, p, &m_nBorde, 4);
  r |= CampoVisor(bGraba, p, &m_bVistaCambiada, 1) | CampoVisor(bGraba, p, &m_nEscenario, 4);
  r |= CampoVisor(bGraba, p, &m_bCambioFueraRun, 1) | CampoVisor(bGraba, p, &m_bEnFrame, 1);
  int32_t n = m_lVistasEscenario.Num();
  r |= CampoVisor(bGraba, p, &n, 4);
  if (r) return 1;
  // 32 is the size of one stored view: 4+12+4+4+4+4. A negative n is refused before the cast,
  // which would turn -1 into 4294967295.
  if (!bGraba && (n < 0 || !CuentaValida(uint32_t(n), 32, p, "vistas de escenario"))) return 1;
  if (bGraba) {
    for (auto* nd = m_lVistasEscenario.Primero(); nd; nd = m_lVistasEscenario.Siguiente(nd)) {
      TVistaEscenario& v = *nd->m_Elemento;
      r |= CampoVisor(true, p, &v.iEscenario, 4) | CampoVisor(true, p, &v.vCentro, 12) | CampoVisor(true, p, &v.iCamara, 4) |
           CampoVisor(true, p, &v.fRotacion, 4) | CampoVisor(true, p, &v.fInclinacion, 4) | CampoVisor(true, p, &v.fZoom, 4);
    }
  } else {
    for (int32_t i = 0; i < n && !r; ++i) {
      TVistaEscenario v;
      r |= CampoVisor(false, p, &v.iEscenario, 4) | CampoVisor(false, p, &v.vCentro, 12) | CampoVisor(false, p, &v.iCamara, 4) |
           CampoVisor(false, p, &v.fRotacion, 4) | CampoVisor(false, p, &v.fInclinacion, 4) | CampoVisor(false, p, &v.fZoom, 4);
      if (!r && !VistaValida(v)) {
        GLOG("ERR: GVVI: vista guardada del escenario %d fuera de rango\n", v.iEscenario);
        return 1;
      }
      if (!r) GuardaVistaEscenario(v.iEscenario, v.vCentro, v.iCamara, v.fRotacion, v.fInclinacion, v.fZoom);
    }
  }
  // The centre is a world point, or FLT_MAX throughout while none is known.
  const TVector3 c = m_vCentro;
  const bool sinCentro = c.x == FLT_MAX && c.y == FLT_MAX && c.z == FLT_MAX;
  if (!bGraba && !r && !sinCentro && !CoordenadasValidas({c.x, c.y, c.z})) {
    GLOG("ERR: GVVI: centro de visor fuera de rango\n");
    return 1;
  }
  r |= CampoVisor(bGraba, p, &m_bSigueBicho, 1) | CampoVisor(bGraba, p, &m_nEscenarioAnterior, 4);
  // Skipped when an earlier field failed. A save needs m_pCamaraVisor to exist; a load made it
  // above.
  if (r || m_pCamaraVisor->grabacarga(bGraba, p, this)) return 1;
  int32_t presOptica = m_pOptica ? 1 : 0;
  r |= CampoVisor(bGraba, p, &presOptica, 4);
  if (presOptica && !r) {
    // A load already has its MarcoVisor from above, and keeps it as initialised when the record
    // holds none.
    if (!m_pOptica) m_pOptica.reset(new (std::nothrow) MarcoVisor());
    if (!m_pOptica || m_pOptica->grabacarga(bGraba, p)) return 1;
  }
  // Buttons are saved as two presence flags and built anew on load. The camera button has no flag
  // and is created on every load.
  int32_t presIr = m_pBotonIr ? 1 : 0, presCerrar = m_pBotonCerrar ? 1 : 0;
  r |= CampoVisor(bGraba, p, &presIr, 4) | CampoVisor(bGraba, p, &presCerrar, 4);
  if (r) return 1;
  if (!bGraba) {
    auto crea = [&](BotonVisor*& b, int32_t id, const char* szNombre) {
      b = new (std::nothrow) BotonVisor();
      // The layer INT32_MAX was refused above, so the + 1 cannot overflow.
      if (b) b->Init(this, id, m_nCapa + 1, szNombre, nullptr, nullptr);
    };
    if (presIr) crea(m_pBotonIr, BotonVisor::ID_IR, "GoV");
    if (presCerrar) crea(m_pBotonCerrar, BotonVisor::ID_CERRAR, "CloseV");
    crea(m_pBotonCamara, BotonVisor::ID_CAMARA, "CamaraV");
    // Without the counting service num is 0, so every index falls outside the range and the load
    // fails below.
    const int32_t num = g_ServiciosMundoVisores.fnNumEscenarios ? g_ServiciosMundoVisores.fnNumEscenarios() : 0;
    m_pEscenario = m_nEscenario >= 0 && m_nEscenario < num && g_ServiciosMundoVisores.fnGetEscenario
                       ? g_ServiciosMundoVisores.fnGetEscenario(m_nEscenario)
                       : nullptr;
    if (!m_pEscenario || !m_pEscenario->m_pFondo) {
      GLOG("ERR: GVVI: el visor muestra el escenario %d, que no existe o no tiene fondo\n", m_nEscenario);
      return 1;
    }
    if (!RectGuardadoValido(m_rVisor)) {
      GLOG("ERR: GVVI: rectangulo de visor invalido\n");
      return 1;
    }
    // The renderer must exist before GrabaCargaRender, which would otherwise read the saved camera
    // and drop it.
    CreaRender();
    if (!m_pRender) return 1;
  }
  if (GrabaCargaRender(bGraba, p)) return 1;
  int32_t presViaje = m_pViaje ? 1 : 0;
  if (CampoVisor(bGraba, p, &presViaje, 4)) return 1;
  if (presViaje) {
    if (!bGraba) m_pViaje = std::make_unique<ViajeCamara>();
    if (m_pViaje->grabacarga(bGraba, p, this)) {
      // A trip whose record fails is not kept.
      m_pViaje.reset();
      return 1;
    }
  }
  if (!bGraba && m_bSeguimientoFijo) ColocaBotones();
  if (GrabaCargaInterp(bGraba, p)) return 1;
  if (!bGraba) m_bEsperaFondo = 1;
  // Catches an error noted on the stream that no call above returned.
  return p->HayError() ? 1 : 0;
}

// Seven fields of 4 bytes, 28 in all. The fields are read straight into v, so after a failed load
// it may hold refused values and should not be used. Unlike VistaValida, a zoom of -1 is not
// accepted here.
int32_t GrabaCargaVistaCorta(bool bGraba, CStreamGrabacarga* p, TVistaCorta& v) {
  const int32_t r = CampoVisor(bGraba, p, &v.iEscenario, 4) | CampoVisor(bGraba, p, &v.iCamara, 4) |
                    CampoVisor(bGraba, p, &v.uInclinacion, 4) | CampoVisor(bGraba, p, &v.uRotacion, 4) |
                    CampoVisor(bGraba, p, &v.fZoom, 4) | CampoVisor(bGraba, p, &v.fOrigenX, 4) | CampoVisor(bGraba, p, &v.fOrigenY, 4);
  if (r || bGraba) return r ? 1 : 0;
  const bool zoom = v.fZoom >= CamaraVisor::ZOOM_MIN && v.fZoom <= 1.0e3f;
  if (!zoom || !CoordenadasValidas({v.fOrigenX, v.fOrigenY})) {
    GLOG("ERR: vista corta: zoom %g u origen (%g, %g) invalidos\n", double(v.fZoom), double(v.fOrigenX), double(v.fOrigenY));
    return 1;
  }
  return 0;
}
