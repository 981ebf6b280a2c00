/*
 * Keeps two registries of trace functions, one drawn per world viewer and one for the whole
 * screen, each with a parallel array of option words and of help texts under the same index.
 * Drawing looks up the function by index and passes that index on, so the function can read its
 * own option word. Unknown indices are harmless throughout: they draw nothing, read as 0 or null,
 * and registering them fails. Help lines share one vertical offset and stack upwards from the
 * bottom of the screen.
 */
#include "Desarrollo/Trazas.h"

#include <algorithm>

#include "EngineGrafico/ContextoGrafico.h"
#include "GestionAplicacion/GestorAplicacion.h"
#include "GestionAplicacion/MapeadorInput.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"
#include "Utils/Profiler.h"

uint32_t g_aFlagsTrazasMundo[NUM_TRAZAS_MUNDO] = {};
uint32_t g_aFlagsTrazasGlobales[NUM_TRAZAS_GLOBALES] = {};
// Each help line drawn lowers this by 20. It has to return to 0 before a new stack begins, or the
// lines would keep climbing off the screen.
int32_t g_iOffsetAyudaTrazas = 0;

namespace {

constexpr int32_t kTeclaAlt = 18;
constexpr int32_t kXAyuda = 130, kPasoAyuda = 20;

// Both registries are constant-initialised to null, so functions can be registered even from other
// files' static constructors.
FnTrazaMundo g_aTrazasMundo[NUM_TRAZAS_MUNDO] = {};
FnTrazaGlobal g_aTrazasGlobales[NUM_TRAZAS_GLOBALES] = {};

// The help lines of the catalogue: the option bits a trace reads, numbered from 1.
constexpr const char* kAyudaSectores3D =
    "1->Solo Resaltados 2->Vallas 3->Huellas 4->Agachado 5->Enterrable 6->Escaleras";
// Position is the trace index, so a new entry must replace a nullptr rather than push the others
// along. The texts number bits from 1 but the code counts from 0: "2->Vallas" is toggled by
// ConmutaBitTrazaMundo(2, 1).
const char* const g_aAyudaTrazasMundo[NUM_TRAZAS_MUNDO] = {
    nullptr, nullptr, kAyudaSectores3D, kAyudaSectores3D, nullptr,
    "1->Avanzar  2->Intendencia/fisicas",                             // 5 zones of sectors
    nullptr, "1->Ocluidas   2->Esferas  3->Interes.",                 // 7 selection zones
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    "1->Solo visibles",                                               // 15 sights
    nullptr, nullptr, nullptr, "1->Solo personas  2->Solo Vallas",  // 19 tokens
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, "1->Info adicional 2->Info Super adicioanl",  // 35 viewer information
    nullptr, nullptr, "1->Nombres   2->Zonas",                               // 38 positions
    nullptr, nullptr, nullptr, "1->Afecta sombra 2->Tokens",                 // 42 lights
    nullptr, "1->Conectividad, 2->Valla",                                    // 44 fences
    nullptr, nullptr, nullptr};
const char* const g_aAyudaTrazasGlobales[NUM_TRAZAS_GLOBALES] = {
    nullptr, nullptr, nullptr, nullptr, "1->Stream,  2->GestorDatos", nullptr, "1->Info adicional",
    "1->Alfabetico", nullptr, nullptr, nullptr, nullptr, nullptr};

bool EnRango(int32_t i, int32_t n) { return i >= 0 && i < n; }

void DibujaAyuda(GEContextoGrafico& ctx, const char* szAyuda) {
  // Returning before the offset moves means that a trace without help leaves no gap in the stack.
  if (!AltPulsado() || !szAyuda) return;
  int32_t w = 0, h = 0;
  TamPantallaTrazas(w, h);
  // At height 480 the first line lands at y = 460, the next at 440.
  GEContextoGrafico::Printf(&ctx, kXAyuda, h - kPasoAyuda + g_iOffsetAyudaTrazas, ctx.RGBToPixel(255, 255, 255), 0,
                            "%s", szAyuda);
  g_iOffsetAyudaTrazas -= kPasoAyuda;
}

// "TRAZAS GLOBALES" under the mission root's open frame section (a root before the mission has
// one), made once per profiler generation.
CSeccionPerfil* SeccionTrazasGlobales() {
  static CSeccionPerfil* s_pSeccion = nullptr;
  static uint32_t s_uGeneracion = 0;
  if (!g_Profiler.EstaInicializado()) return nullptr;
  // A changed generation forces a new section, so a pointer kept from an earlier one is not handed
  // out again. A null result is tried again on the next call.
  if (!s_pSeccion || s_uGeneracion != g_Profiler.GetGeneracion()) {
    CSeccionPerfil* pPadre = g_Profiler.m_Juego.pGeneral;
    s_pSeccion = pPadre ? g_Profiler.NewSection(pPadre, "TRAZAS GLOBALES") : g_Profiler.NewRoot("TRAZAS GLOBALES", false);
    s_uGeneracion = g_Profiler.GetGeneracion();
  }
  return s_pSeccion;
}

}  // namespace

// Registering an index again replaces its function, and passing null empties the slot.
bool RegistraTrazaMundo(int32_t iIndice, FnTrazaMundo fn) {
  if (!EnRango(iIndice, NUM_TRAZAS_MUNDO)) return false;
  g_aTrazasMundo[iIndice] = fn;
  return true;
}

bool RegistraTrazaGlobal(int32_t iIndice, FnTrazaGlobal fn) {
  if (!EnRango(iIndice, NUM_TRAZAS_GLOBALES)) return false;
  g_aTrazasGlobales[iIndice] = fn;
  return true;
}

// Null stands both for an index out of range and for a slot with nothing registered; the drawing
// functions treat the two alike.
FnTrazaMundo GetTrazaMundo(int32_t iIndice) { return EnRango(iIndice, NUM_TRAZAS_MUNDO) ? g_aTrazasMundo[iIndice] : nullptr; }
FnTrazaGlobal GetTrazaGlobal(int32_t iIndice) {
  return EnRango(iIndice, NUM_TRAZAS_GLOBALES) ? g_aTrazasGlobales[iIndice] : nullptr;
}

const char* AyudaTrazaMundo(int32_t iIndice) {
  return EnRango(iIndice, NUM_TRAZAS_MUNDO) ? g_aAyudaTrazasMundo[iIndice] : nullptr;
}
const char* AyudaTrazaGlobal(int32_t iIndice) {
  return EnRango(iIndice, NUM_TRAZAS_GLOBALES) ? g_aAyudaTrazasGlobales[iIndice] : nullptr;
}

// The mask keeps the shift below 32, where it is defined, so bit 32 toggles bit 0. Toggling the
// same bit twice restores the word.
void ConmutaBitTrazaMundo(int32_t iIndice, int32_t iBit) {
  if (EnRango(iIndice, NUM_TRAZAS_MUNDO)) g_aFlagsTrazasMundo[iIndice] ^= 1u << (uint32_t(iBit) & 31u);
}
void ConmutaBitTrazaGlobal(int32_t iIndice, int32_t iBit) {
  if (EnRango(iIndice, NUM_TRAZAS_GLOBALES)) g_aFlagsTrazasGlobales[iIndice] ^= 1u << (uint32_t(iBit) & 31u);
}
uint32_t FlagsTrazaMundo(int32_t iIndice) { return EnRango(iIndice, NUM_TRAZAS_MUNDO) ? g_aFlagsTrazasMundo[iIndice] : 0; }
uint32_t FlagsTrazaGlobal(int32_t iIndice) {
  return EnRango(iIndice, NUM_TRAZAS_GLOBALES) ? g_aFlagsTrazasGlobales[iIndice] : 0;
}

// Clears the option words and the help offset but leaves the registered functions in place.
void ReiniciaFlagsTrazas() {
  std::fill(std::begin(g_aFlagsTrazasMundo), std::end(g_aFlagsTrazasMundo), 0u);
  std::fill(std::begin(g_aFlagsTrazasGlobales), std::end(g_aFlagsTrazasGlobales), 0u);
  g_iOffsetAyudaTrazas = 0;
}

void DibujaTrazaMundo(GEContextoGrafico& ctx, VentanaVisorMundo& visor, int32_t iIndice, int32_t iDato) {
  if (FnTrazaMundo fn = GetTrazaMundo(iIndice)) fn(iDato, ctx, visor, iIndice);
}

void DibujaAyudaTrazaMundo(GEContextoGrafico& ctx, int32_t iIndice) { DibujaAyuda(ctx, AyudaTrazaMundo(iIndice)); }

void DibujaTrazaGlobal(GEContextoGrafico& ctx, int32_t iIndice, int32_t iDato) {
  if (FnTrazaGlobal fn = GetTrazaGlobal(iIndice)) fn(iDato, ctx, iIndice);
}

void DibujaAyudaTrazaGlobal(GEContextoGrafico& ctx, int32_t iIndice) { DibujaAyuda(ctx, AyudaTrazaGlobal(iIndice)); }

void DibujaTrazasGlobales(CJuego& juego, GEContextoGrafico& ctx) {
  CSeccionPerfil* pSeccion = SeccionTrazasGlobales();
  if (pSeccion) g_Profiler.Begin(pSeccion);
  // Each option supplies the trace index in iOpcion and the function's first argument in iValor. A
  // trace's help is drawn right after it, so the help lines stack in the order of this walk.
  juego.GetOpciones().Recorre([&ctx](const TOpcionDesarrollo& o) {
    DibujaTrazaGlobal(ctx, o.iOpcion, o.iValor);
    DibujaAyudaTrazaGlobal(ctx, o.iOpcion);
  });
  // Uses the pointer fetched before the walk, so Begin and End pair up on the same section even if
  // a trace affects the profiler.
  if (pSeccion) g_Profiler.End(pSeccion);
}

void TamPantallaTrazas(int32_t& iAncho, int32_t& iAlto) {
  // Written first so that the sizes are set even when no viewer service has been installed.
  iAncho = 640, iAlto = 480;
  if (g_ServiciosVisores.fnTamPantalla) g_ServiciosVisores.fnTamPantalla(iAncho, iAlto);
}

bool AltPulsado() {
  // Without a manager or an input mapper the key counts as released, which hides the help lines.
  const MapeadorInput* m = g_pGestorAplicacion ? g_pGestorAplicacion->GetMapeador() : nullptr;
  return m && m->TeclaPulsada(kTeclaAlt);
}
