/*
 * Answers an input message by testing it against a constant table that pairs logical command codes
 * with small handlers and two integer parameters. Key matching and application-level actions come
 * in as function pointers in g_ServiciosInterfaz, while the handlers for saving, preferences,
 * selection and viewers work on globals or on the mission object. Each handler tests the pointer
 * it needs first, so a command whose target is absent does nothing. All rows share one signature,
 * which is why many handlers ignore their parameters.
 */
#include "Interfaz/ComandosJuego.h"

#include <array>

#include "AppWindow/EventoInput.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Interfaz/SupraInterfaz.h"
#include "Interfaz/TeclasInterfaz.h"
#include "Juego/Mision/GestorPartidas.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mision/Preferencias.h"

namespace {
constexpr int32_t kSin = -1;

CSupraInterfaz* Interfaz(CJuego& j) { return dynamic_cast<CSupraInterfaz*>(j.GetSupraInterfaz()); }

// Takes a pointer to the member rather than the function itself, so the service is read when the
// command runs and may be installed or replaced after the table is built. An empty slot is
// skipped.
void Aplicacion(void (*TServiciosInterfaz::*slot)()) {
  if (auto fn = g_ServiciosInterfaz.*slot) fn();
}

void GrabaRapida(CJuego&, int32_t, int32_t) {
  if (g_pGestorPartidas) g_pGestorPartidas->GrabaRapida();
}
void CargaRapida(CJuego&, int32_t, int32_t) {
  if (g_pGestorPartidas) g_pGestorPartidas->CargaRapida();
}
void IrAMenu(CJuego&, int32_t, int32_t) { Aplicacion(&TServiciosInterfaz::fnIrAMenu); }
void Pausa(CJuego&, int32_t, int32_t) { Aplicacion(&TServiciosInterfaz::fnPausa); }
void Ayuda(CJuego&, int32_t, int32_t) { Aplicacion(&TServiciosInterfaz::fnAyuda); }
void PantallaCompleta(CJuego&, int32_t, int32_t) { Aplicacion(&TServiciosInterfaz::fnPantallaCompleta); }

void PintarSonidos(CJuego& j, int32_t, int32_t) {
  if (!g_pPreferencias) return;
  if (g_pPreferencias->m_bPintarSonidos) {
    g_pPreferencias->m_bPintarSonidos = false;
    return;
  }
  g_pPreferencias->m_bPintarSonidos = true;
  // Switching off leaves the painter in place, so it is created here only when the mission has
  // none yet.
  if (!j.GetPintorOndas()) j.CreaPintorOndas();
}

void ModoVideo(CJuego&, int32_t iModo, int32_t) {
  if (!g_pPreferencias) return;
  g_pPreferencias->SetModoVideo(iModo);
  if (g_ServiciosInterfaz.fnCambiaModoVideo)
    g_ServiciosInterfaz.fnCambiaModoVideo(Preferencias::AnchoDeModoVideo(iModo), Preferencias::AltoDeModoVideo(iModo));
}

void Deselecciona(CJuego& j, int32_t, int32_t) {
  if (CSupraInterfaz* s = Interfaz(j)) s->Deselecciona();
}

// The active viewer stops following its unit first.
void SeleccionaPorTecla(CJuego& j, int32_t cTecla, bool bAnadir) {
  CSupraInterfaz* s = Interfaz(j);
  if (!s) return;
  if (VentanaVisorMundo* v = j.GetGVentanasVisor() ? j.GetGVentanasVisor()->GetVisorActivo() : nullptr) v->Desengancha();
  s->SeleccionaAliadoPorTecla(char(cTecla), bAnadir);
}
void SeleccionaAnadiendo(CJuego& j, int32_t c, int32_t) { SeleccionaPorTecla(j, c, true); }
void Selecciona(CJuego& j, int32_t c, int32_t) { SeleccionaPorTecla(j, c, false); }

// The second layout is set instead when the first is already current (the toggling pairs).
void Formato(CJuego& j, int32_t iFormato, int32_t iOtro) {
  GVentanasVisor* g = j.GetGVentanasVisor();
  if (!g) return;
  // With the row {1, 2}, a current layout 1 gives 2, while 2 or any other layout gives 1, so
  // repeated presses alternate. With kSin as the second value the first layout is set again even
  // when it is current.
  const int32_t f = g->GetFormato() == iFormato && iOtro != kSin ? iOtro : iFormato;
  g->SetFormato(f, true, TRect{});
}

void CamaraSiguiente(CJuego& j, int32_t, int32_t) {
  if (GVentanasVisor* g = j.GetGVentanasVisor()) g->CamaraSiguiente();
}
void CamaraAnterior(CJuego& j, int32_t, int32_t) {
  if (GVentanasVisor* g = j.GetGVentanasVisor()) g->CamaraAnterior();
}

// The rows add up as 7 + 4 + 1 + 9 + 9 + 6 + 2 = 38. One row too many stops the compilation, but a
// size left too large would keep zeroed rows with a null handler, so change the size together with
// the rows.
constexpr std::array<TComandoJuego, 38> kTabla = [] {
  std::array<TComandoJuego, 38> t{};
  size_t i = 0;
  t[i++] = {jv::QUICK_SAVE, GrabaRapida, kSin, kSin};
  t[i++] = {jv::QUICK_LOAD, CargaRapida, kSin, kSin};
  t[i++] = {jv::IR_A_MENU, IrAMenu, kSin, kSin};
  t[i++] = {jv::PAUSA, Pausa, kSin, kSin};
  t[i++] = {jv::AYUDA, Ayuda, kSin, kSin};
  t[i++] = {jv::FULL_SCREEN, PantallaCompleta, kSin, kSin};
  t[i++] = {jv::PINTAR_SONIDOS, PintarSonidos, 0, kSin};
  for (int32_t m = 0; m < 4; ++m) t[i++] = {jv::VIDEO_640X480 + m, ModoVideo, m, kSin};
  t[i++] = {jv::DESELECCIONAR_INTERFACES, Deselecciona, kSin, kSin};
  // k runs from 0 to 8, giving the characters '1' to '9' as the parameter. The sum on the command
  // code needs the nine codes to be consecutive.
  for (int32_t k = 0; k < 9; ++k) t[i++] = {jv::SELECCIONAR_ALIADO_MULTIPLE_1 + k, SeleccionaAnadiendo, '1' + k, kSin};
  for (int32_t k = 0; k < 9; ++k) t[i++] = {jv::SELECCIONAR_ALIADO_1 + k, Selecciona, '1' + k, kSin};
  constexpr int32_t kFormatos[6][2] = {{0, kSin}, {1, 2}, {3, 4}, {5, 6}, {7, kSin}, {8, kSin}};
  for (int32_t f = 0; f < 6; ++f) t[i++] = {jv::FORMATO_ESCRITORIO_1 + f, Formato, kFormatos[f][0], kFormatos[f][1]};
  t[i++] = {jv::CAMARA_RIGHT, CamaraSiguiente, kSin, kSin};
  t[i++] = {jv::CAMARA_LEFT, CamaraAnterior, kSin, kSin};
  return t;
}();
}  // namespace

std::span<const TComandoJuego> TablaComandosJuego() { return kTabla; }

bool EjecutaOrdenesTeclado(CJuego& juego, const TEventoInput& e) {
  const auto fn = g_ServiciosInterfaz.fnMensajeTieneJVKey;
  if (!fn) return false;
  bool bAlguna = false;
  for (const TComandoJuego& c : kTabla) {
    // There is no stop at the first match: one message can run several rows, and a later handler
    // sees what an earlier one changed.
    if (!fn(c.iJVKey, e)) continue;
    c.fnEjecuta(juego, c.iParam1, c.iParam2);
    bAlguna = true;
  }
  return bAlguna;
}
