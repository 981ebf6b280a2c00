// The players' environment in the game: the running mission's viewers, world and mission logic,
// the stream facade and the physical-sound manager, and the video player of the main window.
#include <cmath>
#include <map>
#include <string>

#include "AppWindow/AppWindow.h"
#include "Base/GestorFicheros.h"
#include "Base/GestorStr.h"
#include "Base/MatematicaDet.h"
#include "Base/Stream.h"
#include "EngineGrafico/Camara.h"
#include "EngineGrafico/PeliculaVideo.h"
#include "EngineSonido/SEDatosWave.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "EngineSonido/SonidoStream.h"
#include "EngineSonido/WaveFile.h"
#include "GestionAplicacion/Briefing/EntornoBriefing.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

namespace {
constexpr int32_t kFramesPorSegundo = CJuego::TICKS_POR_SEGUNDO;

// Without a running mission this gives null, and so do Visor and Activo, which is what turns the
// viewer calls below into no-ops.
GVentanasVisor* Visores() { return g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr; }
VentanaVisorMundo* Visor(int32_t i) {
  GVentanasVisor* g = Visores();
  return g ? g->GetVisor(i) : nullptr;
}
VentanaVisorMundo* Activo() {
  GVentanasVisor* g = Visores();
  return g ? g->GetVisorActivo() : nullptr;
}
// The caller names the volume field by member pointer; without preferences the clip plays at 1.0.
float Volumen(float Preferencias::*pCampo) { return g_pPreferencias ? g_pPreferencias->*pCampo : 1.0f; }

// AVI: the main header's microseconds per frame and frame count.
double SegundosAvi(const char* szRuta) {
  if (!g_pGestorFicheros) return 0.0;
  CStream* s = g_pGestorFicheros->Open(szRuta, CStream::MODO_LECTURA, false);
  if (!s) return 0.0;
  uint8_t b[256] = {};
  const int32_t n = s->Lee(b, sizeof b);
  CGestorFicheros::Close(s);
  // Limited to the bytes really read, so a short file cannot match in the zeroed rest of the
  // buffer. A header beyond the first 256 bytes counts as not found and gives 0.0.
  const std::string_view texto(reinterpret_cast<const char*>(b), size_t(n > 0 ? n : 0));
  const size_t p = texto.find("avih");
  // The tag is followed by 4 bytes of size and then the header: the frame time lies at p + 8 and
  // the frame count at p + 24, ending at p + 28.
  if (p == std::string_view::npos || p + 8 + 20 > texto.size()) return 0.0;
  auto u32 = [&](size_t o) { return uint32_t(b[o]) | uint32_t(b[o + 1]) << 8 | uint32_t(b[o + 2]) << 16 | uint32_t(b[o + 3]) << 24; };
  // Multiplied as doubles, since the product can pass 32 bits. 66667 microseconds times 300 frames
  // gives about 20 seconds.
  return double(u32(p + 8)) * double(u32(p + 8 + 16)) / 1e6;
}

// Holds no state but the films. The other calls look the globals up afresh each time, so one
// object serves successive missions.
class EntornoBriefingJuego final : public IEntornoBriefing {
 public:
  bool HayVisor(int32_t i) override { return Visor(i) != nullptr; }
  void SetZoom(int32_t i, float fZoom) override {
    if (VentanaVisorMundo* v = Visor(i)) v->SetZoom(fZoom);
  }
  void SetCamara(int32_t i, int32_t iCamara) override {
    if (VentanaVisorMundo* v = Visor(i)) v->SetCamara(iCamara);
  }
  void PonEnPos(int32_t i, const TVector3& p) override {
    if (VentanaVisorMundo* v = Visor(i)) v->CentraConZoom(p, v->GetZoom());
  }
  void SetVista(int32_t i, int32_t iEscenario, const TVector3& p, int32_t iCamara, float fInclinacion, float fAngulo,
                float fZoom) override {
    const float pos[3] = {p.x, p.y, p.z};
    if (VentanaVisorMundo* v = Visor(i)) v->SetVista(iEscenario, pos, iCamara, fInclinacion, fAngulo, fZoom, nullptr, true);
  }
  void ViajaAPunto(int32_t i, const TVector3& p, float fVelocidad) override {
    if (VentanaVisorMundo* v = Visor(i)) v->ViajaAPuntoMundo(p, 4.0f, fVelocidad);
  }
  bool EnViaje(int32_t i) override {
    VentanaVisorMundo* v = Visor(i);
    return v && v->GetViaje();
  }
  void Gira(int32_t i, uint32_t uPaso, bool bIzquierda) override {
    if (VentanaVisorMundo* v = Visor(i)) bIzquierda ? v->GiraIzquierda(uPaso) : v->GiraDerecha(uPaso);
  }
  void SigueBicho(int32_t i, IBicho* pBicho, float fVelocidad) override {
    // Same viewer call as EngancharEnBicho, which passes true and a fixed speed of 40 instead of
    // the caller's.
    if (VentanaVisorMundo* v = Visor(i)) v->SigueBicho(pBicho, false, 4.0f, fVelocidad);
  }
  void SetFormato(int32_t iFormato, const TRect& r) override {
    if (GVentanasVisor* g = Visores()) g->SetFormato(iFormato, true, r);
  }
  float AnguloVisor(int32_t i) override {
    VentanaVisorMundo* v = Visor(i);
    // A viewer without a render also gives 0, not only a missing one.
    return v && v->GetRender() ? float(det::degrees_from_angle(v->GetAnguloCamara())) : 0.0f;
  }

  void SeleccionaPrimerVisor() override {
    if (GVentanasVisor* g = Visores()) g->SetVisorActivo(g->GetVisor(0));
  }
  void EngancharEnBicho(IBicho* pBicho) override {
    if (VentanaVisorMundo* v = Activo()) v->SigueBicho(pBicho, true, 4.0f, 40.0f);
  }
  void VeAPosMundo(const TVector3& p) override {
    if (GVentanasVisor* g = Visores()) g->VeAPosMundo(p);
  }
  void PonVisorEnBicho(IBicho* pBicho) override {
    if (GVentanasVisor* g = Visores()) g->CentraEnBicho(pBicho);
  }
  void PonVisorEnPos(const TVector3& p, int32_t iEscenario) override {
    if (GVentanasVisor* g = Visores()) g->CentraEnEscenario(p, iEscenario);
  }
  void Desenganchar() override {
    if (VentanaVisorMundo* v = Activo()) v->Desengancha();
  }
  void SetZoomVisor(float fZoom) override {
    if (GVentanasVisor* g = Visores()) g->SetZoom(fZoom);
  }
  void CambiaCamaraVisor(bool bSiguiente) override {
    if (GVentanasVisor* g = Visores()) bSiguiente ? g->CamaraSiguiente() : g->CamaraAnterior();
  }
  bool ActivoEnViaje() override {
    VentanaVisorMundo* v = Activo();
    return v && v->GetViaje();
  }
  // Leaves x and y untouched when it returns false.
  bool ProyectaEnActivo(const TVector3& p, int32_t iEscenario, int32_t& x, int32_t& y) override {
    VentanaVisorMundo* v = Activo();
    if (!v || v->GetEscenario() != iEscenario || !v->GetProyeccion()) return false;
    const TPunto2F q = v->GetProyeccion()->MundoAPantalla(p);
    const TPunto2F o = v->GetOrigen();
    const float z = v->GetZoom();
    // Offset from the viewer's origin, then scaled: 300 with origin 100 and zoom 2 gives 400. The
    // cast drops the fraction toward zero.
    x = int32_t((q.x - o.x) * z), y = int32_t((q.y - o.y) * z);
    return true;
  }

  bool HayMundo() override { return g_pMundo != nullptr; }
  IBicho* BuscaBicho(const char* szToken) override { return g_pMundo ? g_pMundo->GetBicho(szToken, true) : nullptr; }
  // The scenario comes from the sector, so a unit without one keeps its position but reports -1. A
  // null unit gives the defaults, which read as not dead.
  TEstadoBicho EstadoBicho(IBicho* b) override {
    TEstadoBicho e;
    if (!b) return e;
    e.vPos = b->m_Pos.vPos, e.pSector = b->m_Pos.pSector;
    e.iEscenario = b->m_Pos.pSector ? b->m_Pos.pSector->GetIndiceEscenario() : -1;
    e.bMuerto = (b->m_uFlagsBicho & FL_BICHO_MUERTO) != 0;
    return e;
  }
  int32_t IndiceEscenario(const char* szNombre) override {
    return g_pMundo ? g_pMundo->GetIndiceEscenario(szNombre) : -1;
  }
  // The -1 that IndiceEscenario gives without a world, or EstadoBicho without a sector, is refused
  // before the map lookup.
  const CSector* SectorEn(int32_t iEscenario, const TVector3& p) override {
    CMapaSectores* m = g_pMundo && iEscenario >= 0 ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
    return m ? m->GetSector(p.x, p.y, p.z) : nullptr;
  }
  int32_t EscenarioDeSector(const CSector* s) override { return s ? s->GetIndiceEscenario() : -1; }

  void LanzaEvento(uint32_t uCodigo) override {
    if (g_pMundo && g_pMundo->m_pIntendencia) g_pMundo->m_pIntendencia->LanzaEvento(int32_t(uCodigo));
  }
  // The flags are reached through CIntendencia, hence the cast; with no mission logic, or another
  // implementation of it, the cast yields null and the flag is dropped.
  void SetFlagIntendencia(const char* szNombre) override {
    auto* i = g_pMundo ? dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia) : nullptr;
    if (i && i->GetFlags()) i->GetFlags()->SetFlag(szNombre, true);
  }
  void NotificaMensaje(const char* szTexto) override {
    if (g_pGestorAplicacion) g_pGestorAplicacion->NotificaMensaje(szTexto);
  }
  const char* TextoMision(uint32_t uId) override {
    return g_pGestorStrMision ? g_pGestorStrMision->GetStr(uId) : "CADENA DESCONOCIDA";
  }

  int32_t PlayWav(const char* szFichero) override {
    return ::PlayWav(szFichero, Volumen(&Preferencias::m_fVolBriefing));
  }
  int32_t PlayWavLoop(const char* szFichero) override {
    if (!g_pMundo) return 0;
    return int32_t(g_pMundo->m_GestorSonidosFisicos.PlayWav(szFichero, Volumen(&Preferencias::m_fVolMusicaJuego)));
  }
  bool WavSuena(int32_t iId) override { return SuenaWav(iId); }
  void StopWav(int32_t iId) override {
    if (g_pMundo)
      g_pMundo->m_GestorSonidosFisicos.StopWav(uint32_t(iId));
    else if (g_pSonidoStream)
      g_pSonidoStream->Stop(iId);
  }
  // bLoop has to name the player that issued the id: the world's manager for PlayWavLoop, the
  // stream facade for PlayWav. An id means nothing to the other one.
  void PausaWav(int32_t iId, bool bLoop, bool bPausa) override {
    if (bLoop && g_pMundo) {
      bPausa ? g_pMundo->m_GestorSonidosFisicos.PausaWav(uint32_t(iId))
             : g_pMundo->m_GestorSonidosFisicos.ReanudaWav(uint32_t(iId));
    } else if (!bLoop && g_pSonidoStream) {
      bPausa ? g_pSonidoStream->Pausa(iId) : g_pSonidoStream->Reanuda(iId);
    }
  }
  // Read from the header whether sound is on or not, so that both runs wait alike.
  int32_t FramesWav(const char* szFichero) override {
    const std::string dir = g_pGestorDatosSonido ? g_pGestorDatosSonido->DirectorioStream() : "DATA\\SONIDOS\\";
    WaveFile w;
    SEDatosWave d;
    // Both divisors used below are checked here. No samples are loaded, and w closes the file on
    // every way out.
    if (w.Abre((dir + szFichero).c_str(), &d) != 0 || d.m_uFrecuencia == 0 || d.AlineamientoBloque() == 0) return 0;
    // 22050 Hz with 2-byte blocks is 44100 bytes a second, so 88200 bytes last 2 seconds. The size
    // is the one left after a cut at the loop end.
    return FramesDeSegundos(double(d.m_uTamDatos) / (double(d.m_uFrecuencia) * d.AlineamientoBloque()));
  }

  // Handles start at 1 and keep rising, so 0 is free to mean failure and a handle kept after
  // StopVideo does not reach a newer film. A film that fails to start is destroyed on return and
  // takes no number.
  int32_t PlayVideo(const char* szRuta, const TRect* pRect, uint32_t uFlags) override {
    auto v = std::make_unique<GEPeliculaVideo>();
    GEDisplay* pDisplay = g_pAppWindow ? &g_pAppWindow->GetDisplay() : nullptr;
    if (!pDisplay || v->Play(pDisplay, szRuta, nullptr, pRect, uFlags) != 0) return 0;
    m_Videos[++m_iUltimoVideo] = std::move(v);
    return m_iUltimoVideo;
  }
  // Unknown handles and films that are not playing are ignored. A film that has ended by itself
  // stays in the map until StopVideo erases it.
  void ActualizaVideo(int32_t i) override {
    if (auto it = m_Videos.find(i); it != m_Videos.end() && it->second->EstaReproduciendo()) it->second->Actualiza();
  }
  void PausaVideo(int32_t i) override {
    if (auto it = m_Videos.find(i); it != m_Videos.end() && it->second->EstaReproduciendo()) it->second->Pausa();
  }
  void StopVideo(int32_t i) override {
    if (auto it = m_Videos.find(i); it != m_Videos.end()) {
      it->second->Stop();
      m_Videos.erase(it);
    }
  }
  int32_t FramesVideo(const char* szRuta) override { return FramesDeSegundos(SegundosAvi(szRuta)); }

  GEAnimCache* CacheAnimaciones() override { return g_pMundo ? g_pMundo->m_pCacheAnimaciones : nullptr; }

 private:
  std::map<int32_t, std::unique_ptr<GEPeliculaVideo>> m_Videos;
  int32_t m_iUltimoVideo = 0;
};

EntornoBriefingJuego g_EntornoJuego;
// Borrowed, not owned: whoever sets it keeps it alive until it is replaced or reset to null.
IEntornoBriefing* g_pEntornoBriefing = nullptr;
}  // namespace

// The choice is made at each call, so a replacement is seen from the next call on, while a
// reference kept from before still leads to the old environment.
IEntornoBriefing& EntornoBriefing() { return g_pEntornoBriefing ? *g_pEntornoBriefing : g_EntornoJuego; }

void SetEntornoBriefing(IEntornoBriefing* pEntorno) { g_pEntornoBriefing = pEntorno; }

// Rounds up so that a wait covers the whole clip: 2.5 frames become 3. The small subtraction
// absorbs floating-point error, so 30.0000000001 stays 30 instead of becoming 31.
int32_t FramesDeSegundos(double dSegundos) {
  // Written as a negation so that a NaN also gives 0, along with zero and negative lengths.
  if (!(dSegundos > 0.0)) return 0;
  // A hair below a whole frame stays that frame (the header's rounding).
  return int32_t(std::ceil(dSegundos * kFramesPorSegundo - 1e-9));
}

// Uses the string manager's own packing, so event codes and text ids share one format: "ABCD"
// becomes 0x41424344.
uint32_t EmpaquetaCodigo(const char* szTexto) { return CGestorStr::EmpaquetaId(szTexto); }
