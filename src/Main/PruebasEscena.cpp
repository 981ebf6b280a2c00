#include "Main/PruebasEscena.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "AppWindow/AppWindow.h"
#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Vectores.h"
#include "EngineGrafico/Animacion/AnimCache.h"
#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/AleatorioEfectos.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/ControladorHuesos.h"
#include "EngineGrafico/CursorRaton.h"
#include "EngineGrafico/Display.h"
#include "EngineGrafico/Efecto.h"
#include "EngineGrafico/EfectosEscena.h"
#include "EngineGrafico/EfectosParticulas.h"
#include "EngineGrafico/EntidadVisual.h"
#include "EngineGrafico/Fondo3D.h"
#include "EngineGrafico/LibreriaGrafica.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/PeliculaVideo.h"
#include "EngineGrafico/RenderEscena.h"
#include "EngineGrafico/Superficie.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "EngineGrafico/VisualesMarca.h"
#include "EngineGrafico/VistaFondo.h"
#include "Platform/Clock.h"
#include "Platform/Events.h"
#include "Platform/Keys.h"

namespace {

namespace vk = platform::vk;

constexpr uint32_t REDIBUJA_SIEMPRE = 0x100;  // the renderer's own every-frame 3D redraw
constexpr int32_t LINEA = 11;                 // rows between printed lines

uint16_t Rgb565(uint32_t r, uint32_t g, uint32_t b) { return uint16_t((r >> 3) << 11 | (g >> 2) << 5 | b >> 3); }

// What each test sets up and how its keys step.
struct TAjustes {
  const char* szEscenario;
  const char* szGeometria;  // null: no background geometry
  uint32_t uNumEntidades;
  float fPasoInclinacion, fMinInclinacion, fPasoGiro;
  float fGiro, fInclinacion, fZoom;  // the first view
};
constexpr TAjustes AJUSTES[2] = {
    {"Data\\mISIONES\\mISION01\\TEST.MAB", "Data\\Temporales\\casa.mbi", 10, 3, 4, 3, 0, 40, 1},
    {"Data\\Misiones\\HL\\HLex.MAB", nullptr, 4, 1, 1, 1, 45, 40, 1},
};

// Held keys of this frame and the last, for the keys that act when released.
struct TTeclas {
  std::array<bool, 256> antes{}, ahora{};
  void Lee() {
    antes = ahora;
    for (int k = 1; k < 256; ++k) ahora[size_t(k)] = platform::key_held(k);
  }
  bool Pulsada(int k) const { return ahora[size_t(k)]; }
  bool Soltada(int k) const { return antes[size_t(k)] && !ahora[size_t(k)]; }
};

struct TPruebaEscena {
  const TAjustes* pAjustes = nullptr;
  bool bDefecto = false;
  // The figure's data and player outlive the scene whose entity draws them.
  GEDatosAnimacion3d comando;
  GEReproductorAnimacion reproductor;
  GEAnimCache cache;
  std::unique_ptr<GEReproductorAnimacion> pTanque, pSoldado;
  // The default test's commando is posed through a body controller left as constructed: five
  // slots at their full limits and no bone handled, so the animation alone shows.
  std::unique_ptr<GEControladorCuerpo> pControlador;
  GEVisualModelo3D* pFiguraSoldado = nullptr;  // owned by its entity
  // The particle effects outlive the entities that show them.
  GEEfectoHumo particulas;
  GEEfectoChorro haz;
  GEEfectoImpacto impacto;
  bool bParticulas = true, bHaz = true;
  uint32_t uFrame = 0;
  GEFondo3D fondo;
  GERenderEscena* pRender = nullptr;
  GESuperficieDD magenta;
  GELibreriaGrafica cursores;
  GECursorRaton cursor;
  const GEGrafico* pCursor = nullptr;
  // The effects take their entities out of the scene before it goes.
  GELibreriaGrafica libreriaSprite;  // the sprite's frames: the test library's three squares
  GEEfectoRayos rayos;
  GEEfectoSprite sprite;
  TVector3 vSprite{0, 0, 0};
  // Never opened: the keys only reach their controls.
  std::array<GEPeliculaVideo, 4> videos;
  std::vector<GEEntidadVisual*> entidades;
  TTeclas teclas;
  int32_t iSeleccionada = 0;
  uint32_t uCamara = 0;
  float fGiro = 0, fInclinacion = 40, fZoom = 1, fEscala = 1;
  float fAltura = 0;  // the height at which the pointer becomes a world point
  bool bGenerar = true, bGenerarSiempre = false;
  float afGenerado[3] = {-1, -1, -1};  // rotation, inclination and scale of the last picture
  int32_t iMsGeneracion = 0;
  TVector3 vPuntero{0, 0, 0};
};
std::unique_ptr<TPruebaEscena> s_pEscena;

uint32_t Angulo(float fGrados) { return det::angle_from_degrees(double(fGrados)); }

// The default test draws through the stage's current view, turned to the test's angles, so that
// the scene takes the pre-drawn path with its footprint pass; null for the scene test (a real 3D
// scene) or a stage without that view.
GEVistaFondo* VistaEscenario(TPruebaEscena& p) {
  if (!p.bDefecto || p.fondo.PreparaVista(int32_t(p.uCamara), true) != 0) return nullptr;
  GEVistaFondo* v = p.fondo.GetCamara(p.uCamara);
  if (v) v->SetCamara(Angulo(p.fGiro), Angulo(p.fInclinacion), 0, 0);
  return v;
}

// The renderer over the whole frame with the test's camera, its centre kept where it was.
void AplicaCamara(TPruebaEscena& p, int32_t w, int32_t h) {
  GERenderEscena& r = *p.pRender;
  const bool bPrimera = r.m_iAncho == 0;
  const TVector3 centro = bPrimera ? TVector3{100, 100, 0} : r.GetPosCentro();
  if (GEVistaFondo* v = VistaEscenario(p))
    r.SetVista(v);
  else
    r.SetCamara(Angulo(p.fGiro), Angulo(p.fInclinacion), {0, 0});
  r.m_iAncho = w, r.m_iAlto = h;
  r.m_fZoom = p.fZoom, r.m_fInvZoom = 1.0f / p.fZoom;
  r.m_fAnchoCamara = float(w) * r.m_fInvZoom, r.m_fAltoCamara = float(h) * r.m_fInvZoom;
  r.SetEscala3D(p.fEscala);
  r.m_uFlags &= ~REDIBUJA_SIEMPRE;
  r.Centra(centro);
}

// A sloped prism over a quadrilateral: the top falls from 40 at the back to 25 at the front; the
// top plane comes from three of its corners.
void PonPrisma(GEVolumen& v) {
  const TVector2 base[4] = {{-12, -10}, {12, -10}, {12, 10}, {-12, 10}};
  const TVector3 a{-12, -10, 40}, b{12, -10, 40}, c{12, 10, 25};
  TVector3 ab, ac, n;
  TVector3::Resta(ab, b, a);
  TVector3::Resta(ac, c, a);
  TVector3::ProductoVectorial(n, ab, ac);
  const float plano[4] = {n.x, n.y, n.z, -TVector3::Producto(n, a)};
  if (v.SetPoligono(4, plano) != 0) return;
  for (uint32_t i = 0; i < 4; ++i) v.m_pPuntos[i] = base[i];
}

GEEntidadVisual* CreaEntidad(TPruebaEscena& p, const TVector3& pos, bool bCilindro, float fRadio, float fAlto) {
  GEEntidadVisual* e = p.fondo.CreaEntidad(&p.fondo.m_lBichos);
  if (!e) return nullptr;
  if (bCilindro) e->m_Volumen.SetCilindro(fRadio, fAlto);
  else PonPrisma(e->m_Volumen);
  e->m_vPosVolumen = e->m_vPosVisual = pos;
  e->m_iColorDepuracion = 0;
  p.entidades.push_back(e);
  return e;
}

// Ten entities at random spots (entity 1 at (50, 30, 0), green), each a cylinder or a prism; the
// commando figure stands on entity 1.
void CreaEntidadesEscena(TPruebaEscena& p) {
  for (uint32_t i = 0; i < p.pAjustes->uNumEntidades; ++i) {
    TVector3 pos{float(AleatorioEfectos() % 250), float(AleatorioEfectos() % 250), 0};
    if (i == 1) pos = {50, 30, 0};
    CreaEntidad(p, pos, (AleatorioEfectos() & 1) != 0, 16, 25);
  }
  if (p.entidades.size() > 1) {
    p.entidades[1]->m_iColorDepuracion = int16_t(Rgb565(0, 255, 0));
    if (p.comando.Carga("Data\\Anims\\Abi\\comando.abi") == 0 && p.reproductor.SetDatos(&p.comando)) {
      p.reproductor.PlaySecuenciaIndice(0, 0.0f, true);
      auto* figura = new GEVisualModelo3D;
      if (figura->Init() == 0) {
        figura->SetReproductor(&p.reproductor);
        p.entidades[1]->SetVisual(figura, 0);
      } else {
        delete figura;
      }
    } else {
      GLOG("ERR: Pruebas: no se ha podido leer Data\\Anims\\Abi\\comando.abi\n");
    }
  }
}

// The default test's four: one far west, one under a six-point red polygon, a cylinder and a
// bare one beside it.
void CreaEntidadesDefecto(TPruebaEscena& p) {
  CreaEntidad(p, {-1700, -160, 20}, true, 8, 20);
  GEEntidadVisual* e = CreaEntidad(p, {0, 150, 0}, true, 8, 20);
  if (e) {
    static constexpr TVector3 kPuntos[6] = {{-20, 0, 0}, {-10, -17, 0}, {10, -17, 0}, {20, 0, 0}, {10, 17, 0}, {-10, 17, 0}};
    auto* pPoligono = new GEVisualPoligono;
    if (pPoligono->Init(kPuntos, 6, Rgb565(255, 0, 0), 1) == 0) e->SetVisual(pPoligono, 0);
    else delete pPoligono;
  }
  GEEntidadVisual* pCilindro = CreaEntidad(p, {0, 300, 0}, true, 36, 25);
  GEEntidadVisual* pUltima = CreaEntidad(p, {20, 300, 0}, true, 8, 20);
  // The tank on the cylinder, the commando beside it, both walking.
  p.cache.Init("Data\\temporales\\", "Data\\temporales\\");
  const auto figura = [&p](GEEntidadVisual* e, const char* szModelo, std::unique_ptr<GEReproductorAnimacion>& rep) -> GEVisualModelo3D* {
    rep = p.cache.CreaReproductor(szModelo);
    if (!rep || !e) {
      GLOG("ERR: Pruebas: no se ha podido cargar el modelo %s\n", szModelo);
      return nullptr;
    }
    rep->PlaySecuencia("Andar", 0.0f, true);
    auto* pVisual = new GEVisualModelo3D;
    if (pVisual->Init() != 0) {
      delete pVisual;
      return nullptr;
    }
    pVisual->SetReproductor(rep.get());
    e->SetVisual(pVisual, 0);
    return pVisual;
  };
  figura(pCilindro, "panzer3_sk.abi", p.pTanque);
  p.pFiguraSoldado = figura(pUltima, "comando.abi", p.pSoldado);
  p.pControlador = std::make_unique<GEControladorCuerpo>();
  if (p.pFiguraSoldado) p.pFiguraSoldado->SetControlador(p.pControlador.get());
  // A smoke column over the polygon, a jet beside the tank and the impact's place far west.
  const auto enEscena = [&p](GEEfecto& efecto, const TVector3& pos) {
    GEEntidadVisual* e = p.fondo.CreaEntidad(&p.fondo.m_lBichos);
    auto* pVisual = new GEVisualEfecto;
    if (!e || pVisual->Init(&efecto) != 0 || !e->SetVisual(pVisual, 0)) {
      delete pVisual;
      return;
    }
    e->m_vPosVolumen = e->m_vPosVisual = pos;
  };
  if (p.particulas.Crea(40, 2, nullptr) == 0) {
    p.particulas.SetPosicion({0, 150, 0});
    p.particulas.Activa();
    enEscena(p.particulas, {0, 150, 0});
  }
  if (p.haz.Crea(20, {40, 300, 30}, {3, -1, 0.5f}) == 0) {
    p.haz.Activa();
    enEscena(p.haz, {40, 300, 30});
  }
  enEscena(p.impacto, {-1700, -160, 20});
  if (p.libreriaSprite.Carga("Data\\Temporales\\test.GRL") == 0) p.libreriaSprite.CalculaPaletas(g_FormatoPixel565);
  // One hundred footprints along a diagonal, 200 frames each.
  for (int32_t i = 0; i < 100; ++i)
    p.fondo.m_Huellas.AddHuella({float(i * 70), float(i * 30), 0}, Angulo(float(AleatorioEfectos() % 360)), 0, 200);
}

// The default test's keys of its own: the footprints, and the commando's sequences.
void TeclasDefecto(TPruebaEscena& p) {
  const TTeclas& t = p.teclas;
  if (t.Soltada('G')) p.fondo.m_Huellas.LiberaBitmaps();
  for (const auto& [tecla, vida] : {std::pair{'H', 375}, std::pair{'J', -1}})
    if (t.Soltada(tecla))
      p.fondo.m_Huellas.AddHuella(p.vPuntero, Angulo(float(AleatorioEfectos() % 360)), uint32_t(AleatorioEfectos() % 4) * 2, vida);
  if (t.Soltada('D')) p.particulas.ConmutaFlags(GEEfecto::TERMINA_ACTIVO);
  if (t.Soltada('S')) (p.bParticulas = !p.bParticulas) ? p.particulas.Activa() : p.particulas.Desactiva();
  if (t.Soltada('B')) (p.bHaz = !p.bHaz) ? p.haz.Activa() : p.haz.Desactiva();
  for (GEPeliculaVideo& v : p.videos) {
    if (t.Soltada('B') || t.Soltada('P')) v.Pausa();
    if (t.Soltada('N')) v.Stop();
    if (t.Soltada('K')) v.Rebobina();
  }
  if (t.Pulsada('V') && t.Pulsada(vk::F12) && g_pAppWindow) g_pAppWindow->SetFullScreen(false);
  if (GEReproductorAnimacion* c = p.pSoldado.get()) {
    if (t.Soltada('T')) c->PlaySecuencia("CORRER", 0.0f, true);
    if (t.Soltada('U')) c->PlaySecuencia("GolpEaR", 0.0f, true);
    if (t.Soltada('I')) c->PlayConMezclaNombre("quietO", 25, 0, 0.0f, true);
    if (t.Soltada('O')) c->PlaySecuencia("QUIETO", 0.0f, true);
  }
}

// The default test's running parts: the footprints age, the figures walk, the ray burst starts
// again on the tank once it has ended.
void ActualizaDefecto(TPruebaEscena& p) {
  p.fondo.m_Huellas.Actualiza(1);
  for (GEReproductorAnimacion* r : {p.pTanque.get(), p.pSoldado.get()})
    if (r) r->Avanza(1.0f);
  for (GEEfecto* e : {static_cast<GEEfecto*>(&p.particulas), static_cast<GEEfecto*>(&p.haz), static_cast<GEEfecto*>(&p.impacto)})
    e->Actualiza();
  // Every third frame an ended impact starts again on a ground picked at random: grass, metal,
  // asphalt or people, the impact's four variants.
  if (++p.uFrame % 3 == 0 && p.impacto.HaTerminado()) {
    p.impacto.Crea(20, {-1700, -160, 20}, {0, 0, 1}, AleatorioEfectos() % 4);
    p.impacto.Activa();
  }
  // Every 28 frames an ended sprite starts again far north-east and drifts along the diagonal.
  if (p.uFrame % 28 == 0 && p.sprite.HaTerminado() && p.libreriaSprite.GetNumGraficos() >= 3) {
    p.vSprite = {1034, -714, 60};
    p.sprite.Crea(&p.fondo, p.vSprite, 8, &p.libreriaSprite, 0, 3, 0, 0.1f);
  }
  if (!p.sprite.HaTerminado()) {
    p.vSprite.x += 6, p.vSprite.y += 6;
    p.sprite.SetPosicion(p.vSprite);
    p.sprite.Actualiza();
  }
  for (GEPeliculaVideo& v : p.videos) v.Actualiza();
  if (!p.rayos.GetEscena() || p.rayos.Actualiza() == 0) {
    const TVector3 tanque = p.entidades.size() > 2 ? p.entidades[2]->m_vPosVolumen : TVector3{0, 300, 0};
    p.rayos.Crea(&p.fondo, {tanque.x, tanque.y, tanque.z + 30}, 0, 0);
  }
}

void Inicia(TipoPruebaEscena tipo, int32_t w, int32_t h) {
  s_pEscena = std::make_unique<TPruebaEscena>();
  TPruebaEscena& p = *s_pEscena;
  p.bDefecto = tipo == TipoPruebaEscena::DEFECTO;
  p.pAjustes = &AJUSTES[p.bDefecto ? 1 : 0];
  p.fGiro = p.pAjustes->fGiro, p.fInclinacion = p.pAjustes->fInclinacion, p.fZoom = p.pAjustes->fZoom;
  if ((p.bDefecto ? p.fondo.InitPrueba(5) : p.fondo.Init3D(5)) != 0)
    GLOG("ERR: Pruebas: no se ha podido iniciar la escena\n");
  p.fondo.m_uColorFondo = Rgb565(64, 32, 0);
  if (p.pAjustes->szGeometria && p.fondo.CargaGeometria(p.pAjustes->szGeometria) != 0)
    GLOG("ERR: Pruebas: no se ha podido cargar %s\n", p.pAjustes->szGeometria);
  if (p.fondo.Carga(p.pAjustes->szEscenario) != 0) GLOG("ERR: Pruebas: no se ha podido cargar %s\n", p.pAjustes->szEscenario);
  if (g_pAppWindow) {
    GEDisplay& display = g_pAppWindow->GetDisplay();
    if (p.magenta.CreaOffscreen(display.GetDispositivo(), 32, 32, true, 0, 0, 0, 0) == 0) p.magenta.Rellena(255, 0, 255);
  }
  // The pointer: the cross "Target" of the test cursors, drawn by the sprite as the program's own.
  if (p.cursores.Carga("Data\\Temporales\\Cursores.GRL") == 0) {
    p.cursores.CalculaPaletas(g_FormatoPixel565);
    p.pCursor = p.cursores.GetGrafico("Target");
  }
  if (!p.pCursor) GLOG("ERR: Pruebas: sin el cursor Target de Data\\Temporales\\Cursores.GRL\n");
  else if (g_pAppWindow && p.cursor.Init(&g_pAppWindow->GetDisplay()) == 0) p.cursor.SetVisible(true);
  p.pRender = p.fondo.CreaRender();
  if (p.pRender) AplicaCamara(p, w, h);
  if (p.bDefecto) CreaEntidadesDefecto(p);
  else CreaEntidadesEscena(p);
}

// Space: the next entity (magenta marks the one left, cyan the new one); its angle and height
// become the working ones.
void SeleccionaSiguiente(TPruebaEscena& p) {
  if (p.entidades.empty()) return;
  p.entidades[size_t(p.iSeleccionada)]->m_iColorDepuracion = int16_t(Rgb565(255, 0, 255));
  p.iSeleccionada = (p.iSeleccionada + 1) % int32_t(p.entidades.size());
  GEEntidadVisual& e = *p.entidades[size_t(p.iSeleccionada)];
  e.m_iColorDepuracion = int16_t(Rgb565(0, 255, 255));
  p.fAltura = e.m_vPosVolumen.z;
}

// C: the stage's next camera, taking its rotation and inclination.
void SiguienteCamara(TPruebaEscena& p) {
  const uint32_t n = p.fondo.m_Fichero.GetNumCamaras();
  if (n == 0) return;
  p.uCamara = (p.uCamara + 1) % n;
  const TCamaraFondo* c = p.fondo.m_Fichero.GetCamara(p.uCamara);
  p.fGiro = c->fRotacion, p.fInclinacion = c->fInclinacion;
}

// The pointer on a window edge, or up to 19 pixels past it, scrolls by 3 a frame (in zoomed units).
// Past the edge the pointer is only followed while the window holds it (a button down).
void Desplaza(TPruebaEscena& p, const platform::PointerSample& ptr, int32_t w, int32_t h) {
  if (!ptr.over_window && !ptr.captured) return;
  const auto borde = [](int v, int limite) { return v <= 0 && v > -20 ? -1 : (v >= limite - 1 && v < limite + 19 ? 1 : 0); };
  const float paso = 3.0f * p.pRender->m_fInvZoom;
  p.pRender->m_fOrigenX += float(borde(ptr.x, w)) * paso;
  p.pRender->m_fOrigenY += float(borde(ptr.y, h)) * paso;
}

void Teclas(TPruebaEscena& p, int32_t w, int32_t h) {
  const TTeclas& t = p.teclas;
  const TAjustes& a = *p.pAjustes;
  if (t.Soltada(vk::SPACE)) SeleccionaSiguiente(p);
  if (t.Soltada(vk::TAB)) p.fGiro = a.fGiro, p.fInclinacion = a.fInclinacion, p.fZoom = a.fZoom;
  if (t.Pulsada(vk::UP)) p.fInclinacion += a.fPasoInclinacion;
  if (t.Pulsada(vk::DOWN)) p.fInclinacion -= a.fPasoInclinacion;
  p.fInclinacion = std::clamp(p.fInclinacion, a.fMinInclinacion, 90.0f);
  if (t.Pulsada(vk::LEFT)) p.fGiro -= a.fPasoGiro;
  if (t.Pulsada(vk::RIGHT)) p.fGiro += a.fPasoGiro;
  if (t.Soltada('C')) SiguienteCamara(p);
  if (t.Pulsada(vk::ADD) || t.Pulsada(vk::OEM_PLUS)) p.fZoom *= 1.1f;
  if (t.Pulsada(vk::SUBTRACT) || t.Pulsada(vk::OEM_MINUS)) p.fZoom /= 1.1f;
  p.fZoom = std::clamp(p.fZoom, 0.05f, 20.0f);
  if (!p.bDefecto) {
    if (t.Pulsada('G')) p.fGiro += 0.5f;
    if (t.Pulsada('A')) p.fEscala *= 0.99f;
    if (t.Pulsada('Q')) p.fEscala *= 1.01f;
    if (t.Pulsada('W')) p.fEscala = 1;
    if (t.Soltada('F')) p.bGenerar = true;
    if (t.Soltada('T')) p.bGenerarSiempre = !p.bGenerarSiempre;
    if (t.Pulsada('1')) p.fZoom = 1;
  }
  p.fGiro = std::fmod(p.fGiro + 360.0f, 360.0f);
  if (!p.entidades.empty()) {
    GEEntidadVisual& e = *p.entidades[size_t(p.iSeleccionada)];
    if (t.Pulsada(vk::NUMPAD0 + 6)) e.m_iAngulo -= Angulo(2);
    if (t.Pulsada(vk::NUMPAD0 + 4)) e.m_iAngulo += Angulo(2);
  }
  if (t.Pulsada(vk::PRIOR)) p.fAltura += 1;
  if (t.Pulsada(vk::NEXT)) p.fAltura -= 1;
  AplicaCamara(p, w, h);
  const platform::PointerSample ptr = platform::sample_pointer();
  const bool bBotones = p.bDefecto ? t.Pulsada(vk::LBUTTON) && t.Pulsada(vk::RBUTTON) : t.Pulsada(vk::LBUTTON);
  if (!p.bDefecto || t.Pulsada(vk::RBUTTON)) Desplaza(p, ptr, w, h);
  p.vPuntero = p.pRender->VisorAMundo({float(ptr.x), float(ptr.y)}, p.fAltura);
  if (bBotones && !p.entidades.empty()) {
    GEEntidadVisual& e = *p.entidades[size_t(p.iSeleccionada)];
    e.m_vPosVolumen = e.m_vPosVisual = p.vPuntero;
  }
}

// F, T, the first frame or a camera turned or scaled: the background picture drawn again, timed.
void GeneraFondo(TPruebaEscena& p) {
  const float actual[3] = {p.fGiro, p.fInclinacion, p.fEscala};
  if (!std::equal(std::begin(actual), std::end(actual), std::begin(p.afGenerado))) p.bGenerar = true;
  if (!p.bGenerar && !p.bGenerarSiempre) return;
  std::copy(std::begin(actual), std::end(actual), std::begin(p.afGenerado));
  p.bGenerar = false;
  const uint64_t antes = platform::ticks_now();
  p.pRender->m_uSelloGeometria = ~p.fondo.GetSelloGeometria();
  p.pRender->Prepara3D(nullptr);
  p.iMsGeneracion = int32_t((platform::ticks_now() - antes) * 1000 / std::max<uint64_t>(1, platform::ticks_per_second()));
}

void Imprime(GEContextoGrafico& ctx, TPruebaEscena& p) {
  const GERenderEscena& r = *p.pRender;
  const TVector3 sel = p.entidades.empty() ? TVector3{0, 0, 0} : p.entidades[size_t(p.iSeleccionada)]->m_vPosVolumen;
  const platform::PointerSample ptr = platform::sample_pointer();
  const uint16_t blanco = 0xFFFF;
  int32_t y = ctx.GetAlto() - LINEA * (p.bDefecto ? 6 : 8) - 4;
  const auto linea = [&](auto... args) {
    GEContextoGrafico::Printf(&ctx, 8, y, blanco, 0, args...);
    y += LINEA;
  };
  if (!p.bDefecto) {
    linea("s_Fondo3d.GeneraFondo() %d", p.iMsGeneracion);
    GEBufferRender3D& b = p.pRender->m_Buffer3D;
    linea("Tama\xF1o bitmap = %d, %d", int(b.GetColor().m_uAncho), int(b.GetColor().m_uAlto));
    linea("PosVisor: %d, %d", ptr.x, ptr.y);
  }
  linea("PosMundo: %f, %f, %f", double(p.vPuntero.x), double(p.vPuntero.y), double(p.vPuntero.z));
  linea("Pos3D: %f, %f, %f", double(sel.x), double(sel.y), double(sel.z));
  linea("Offset Visor: %f, %f", double(r.m_fOrigenX), double(r.m_fOrigenY));
  linea("Giro: %f", double(p.fGiro));
  linea("Inclinacion: %f", double(p.fInclinacion));
  if (p.bDefecto) linea("Zoom: %f", double(p.fZoom));
}

}  // namespace

void FrameEscenaPruebas(GEContextoGrafico& ctx, TipoPruebaEscena tipo) {
  const int32_t w = ctx.GetAncho(), h = ctx.GetAlto();
  if (!s_pEscena) Inicia(tipo, w, h);
  TPruebaEscena& p = *s_pEscena;
  if (!p.pRender) return;
  p.teclas.Lee();
  Teclas(p, w, h);
  if (p.bDefecto) {
    TeclasDefecto(p);
    ActualizaDefecto(p);
  } else {
    if (p.reproductor.EstaAsignado()) p.reproductor.Avanza(1.0f);
    GeneraFondo(p);
  }
  const void* vistas[8];
  int32_t n = 0;
  p.fondo.PreparaRenders(vistas, n);
  p.pRender->Draw(&ctx, nullptr);
  const TRegistroVisor visor = p.pRender->GetRegistroVisor();
  const TParametrosVista vista = p.pRender->GetParametrosVista();
  for (GEEntidadVisual* e : p.entidades) e->DibujaVolumen(&ctx, 0, visor, vista);
  if (p.bDefecto) ctx.Rectangulo(TRect{0, 0, w, h}, Rgb565(255, 255, 0), 1);
  Imprime(ctx, p);
}

void MueveCursorPruebas() {
  if (!s_pEscena || !s_pEscena->pCursor) return;
  const platform::PointerSample ptr = platform::sample_pointer();
  s_pEscena->cursor.SetPosicion(ptr.x, ptr.y, s_pEscena->pCursor);
  s_pEscena->cursor.DibujaEnBackBuffer();
}

const GEVisualModelo3D* FiguraComandoPruebas() {
  return s_pEscena ? s_pEscena->pFiguraSoldado : nullptr;
}

const GERenderEscena* RenderPruebas() { return s_pEscena ? s_pEscena->pRender : nullptr; }

void FinEscenaPruebas() {
  s_pEscena.reset();
}
