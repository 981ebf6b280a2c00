// The units' services: the world makes its units and names their messages through these slots;
// a starting mission preloads the shot sounds of its difficulty and releases them at its end.
#include <cstdio>
#include <new>

#include "Juego/Animacion/Animacion2d.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "GestionAplicacion/GARed.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/GestorSonidosFisicos.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/ServiciosMundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/CentradoVisor.h"
#include "Juego/Unidades/Disparos.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Mensajes.h"
#include "Juego/Unidades/Puerta.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Animacion/ResaltadoModelo.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/Geometria/LineasDespejadas.h"
#include "Juego/Geometria/ZonasSeleccion.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Scripts/SigueScriptMiembro.h"
#include "Utils/ServiciosGrabacarga.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/GestorMsb.h"
#include "Main/Cableado_local.h"

namespace {

// What the viewers read of the units: the roster, the scripted allies, a unit's volume height and
// the scenario of a sector they stand in.
void ConectaVisoresUnidades() {
  TServiciosMundoVisores& v = g_ServiciosMundoVisores;
  v.fnEscenarioDeSector = [](const CSector* pSector) { return pSector ? pSector->GetIndiceEscenario() : -1; };
  v.fnBichoComando = GetBichoComando;
  v.fnRecorreAliadosScript = [](void (*fn)(IBicho* pBicho, void* pContexto), void* pContexto) {
    if (!g_pMundo) return;
    const CLista<IBicho*>& l = g_pMundo->m_lAliadosScript;
    for (auto* n = l.Primero(); n; n = l.Siguiente(n)) fn(n->m_Elemento, pContexto);
  };
  v.fnAlturaVolumen = [](const IBicho* pBicho) {
    return pBicho && pBicho->m_pVolColision ? pBicho->m_pVolColision->m_fAltura : 0.0f;
  };
  // The dramatic viewers' angle choice, in degrees: the pre-drawn views of a 2D scenario, the
  // 20-degree search of a 3D one; the angles are written only when a view was found.
  v.fnAjustaVista2D = [](const TVector3& pos, CSector* pSector, float& fRotacion, float& fInclinacion) {
    uint32_t r = det::angle_from_degrees(double(fRotacion)), i = det::angle_from_degrees(double(fInclinacion));
    const uint32_t r0 = r, i0 = i;
    BuscaCamara2D({pos, pSector}, r, i);
    if (r != r0 || i != i0) fRotacion = float(det::degrees_from_angle(r)), fInclinacion = float(det::degrees_from_angle(i));
  };
  v.fnAjustaVista3D = [](const TVector3& pos, CSector* pSector, float fRotacion, float fInclinacion, float& fRotSal,
                         float& fInclSal) {
    uint32_t r, i;
    if (BuscaAngulosVisibles({pos, pSector}, det::angle_from_degrees(double(fRotacion)),
                             det::angle_from_degrees(double(fInclinacion)), r, i))
      fRotSal = float(det::degrees_from_angle(r)), fInclSal = float(det::degrees_from_angle(i));
  };
}

// The zones of fixed size a unit makes for itself.
ZonaSeleccion* CreaZonaCilindro(float fRadio, float fAltura) {
  auto* p = new (std::nothrow) ZonaCilindro();
  if (p && p->InitCilindro(fRadio, fAltura) != 0) {
    delete p;
    return nullptr;
  }
  return p;
}

ZonaSeleccion* CreaZonaPoligono(float fAltura, const char* szVertices) {
  char szTexto[4096];
  std::snprintf(szTexto, sizeof szTexto, "( Poligono [ .VERTICES ( %s ) .ALTURA %f ] )", szVertices ? szVertices : "",
                double(fAltura));
  auto* p = new (std::nothrow) ZonaPoly3d();
  if (!p || !g_pGestorMsb) return p;
  CFicheroMsb* pFichero = g_pGestorMsb->LoadText(szTexto);
  // The unit keeps the zone whatever its Init answers.
  if (pFichero && pFichero->EsValido()) p->Init(pFichero->GetRaiz());
  if (pFichero) g_pGestorMsb->Close(pFichero);
  return p;
}

ZonaSeleccion* CreaZonaCharco(int32_t iRadio) {
  auto* p = new (std::nothrow) ZonaCharco();
  if (p) p->InitCharco(iRadio);
  return p;
}

// The mission logic's zones.
bool BichoEnZonaIntendencia(const CBicho* pBicho, int32_t iFila) {
  auto* p = g_pMundo ? dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia) : nullptr;
  return p && p->GetZonas() && p->GetZonas()->BichoEnZona(pBicho, iFila);
}
bool SectorEnZonaIntendencia(const CSector* pSector, int32_t iFila) {
  auto* p = g_pMundo ? dynamic_cast<CIntendencia*>(g_pMundo->m_pIntendencia) : nullptr;
  return p && p->GetZonas() && p->GetZonas()->SectorEnZona(pSector, iFila);
}

// Saved references to routes name a route of the mission logic's bank; a load finds them in the
// bank the world has just read.
class RutasIntendencia final : public IRutasGrabacarga {
 public:
  CRuta* BuscaRuta(const char* szNombre) override {
    return g_pMundo && g_pMundo->m_pIntendencia ? g_pMundo->m_pIntendencia->BuscaRuta(szNombre) : nullptr;
  }
  const char* NombreRuta(const CRuta* pRuta) override { return pRuta ? pRuta->szNombre : nullptr; }
};
RutasIntendencia g_RutasIntendencia;

void ConectaUnidades() {
  TServiciosUnidades& u = g_ServiciosUnidades;
  u.fnCreaZonaCilindro = CreaZonaCilindro;
  u.fnPosicionEnFachada = [](const Fachada* f, const CBicho* b, float& x, float& y) {
    return f ? f->PosicionEnMapa(b, x, y) : 1;
  };
  u.fnCreaZonaPoligono = CreaZonaPoligono;
  u.fnCreaZonaCharco = CreaZonaCharco;
  u.fnLineaDespejada = [](const TVector3& a, CSector* pA, const TVector3& b, CBicho* p1, CBicho* p2) {
    return LineaDespejada(a, pA, b, p1, p2);
  };
  u.fnBichoEnZonaIntendencia = BichoEnZonaIntendencia;
  u.fnSectorEnZonaIntendencia = SectorEnZonaIntendencia;
  // The in-game menu holds the senses of this machine only: in a network game they never stop.
  u.fnSentidosEnPausa = [] {
    const CInfoPartidaRed* p = g_pInfoPartidaRed;
    return !(p && p->m_bPartidaRed) && g_pJuego && g_pJuego->GetMenuAbierto() != 0;
  };
  u.fnPalabraResaltado = [] { return g_pJuego ? g_pJuego->GetResaltado() : 0; };
  u.fnPartidaRed = [](int32_t& iBando, bool& bVersus) {
    const CInfoPartidaRed* p = g_pInfoPartidaRed;
    if (!p || !p->m_bPartidaRed) return false;
    iBando = p->m_iBando;
    bVersus = p->m_bVersus;
    return true;
  };
  u.fnCreaResaltado = CreaResaltadoModelo;
  u.fnCreaSigueScript = []() -> CSigueScript* { return new CSigueScriptMiembro; };
  u.fnCopiaPeticionScript = CopiaPeticionScript;
}

}  // namespace

void ConectaServiciosUnidades() {
  ConectaVisoresUnidades();
  ConectaUnidades();
  g_ServiciosMundo.fnCreaIntendencia = []() -> IIntendencia* { return new (std::nothrow) CIntendencia(); };
  g_ServiciosGrabacarga.pRutas = &g_RutasIntendencia;
  g_ServiciosMundo.fnCreaBicho = []() -> IBicho* { return new CBicho(); };
  g_ServiciosMundo.fnNombreMensaje = GetNombreMensaje;
  g_ServiciosMundo.fnPuertaTieneHermana = PuertaTieneHermana;
  g_ServiciosMundo.fnHabitaculoDentro = [](const IBicho* pBicho) -> IBicho* {
    const auto* b = dynamic_cast<const CBicho*>(pBicho);
    return b ? b->m_pHabitaculoDentro : nullptr;
  };
  g_ServiciosMision.fnPrecargaSonidosDisparo = [] {
    PrecargaSonidosDisparo(PrecargaSonido, g_pJuego ? g_pJuego->GetDificultad() : 0);
  };
  g_ServiciosMision.fnLiberaSonidosDisparo = LiberaSonidosDisparo;
  g_ServiciosMision.fnIniciaModuloAnimacion = Animador::IniciaModulo;
  g_ServiciosMision.fnLiberaModuloAnimacion = Animador::LiberaModulo;
  g_ServiciosMundo.fnAvanzaRelojesAnimacion = Animador::AvanzaModulo;
  g_ServiciosMision.fnGrabaCargaLibreriasAnim = GrabaCargaLibreriasPartida;
}
