/*
 * Gathers input records in m_Entrada as they arrive and hands them out in order when Reparte runs.
 * Reparte first moves the batch to m_Reparto, then passes each record to the application manager
 * and, if there is one, to the recorder. Both arrays keep their memory between frames, since
 * emptying them just resets the count.
 */
#include "GestionAplicacion/ColaEventosInput.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "AppWindow/RatonInput.h"
#include "Base/Log.h"
#include "GestionAplicacion/AplicacionInput.h"
#include "Utils/Profiler.h"

ColaEventosInput* g_pColaEventosInput = nullptr;

namespace {

struct TNombreEvento {
  int32_t iTipo;
  const char* pszNombre;
};
constexpr TNombreEvento kNombres[] = {
    {EVI_KEYDOWN, "KEYDOWN"},         {EVI_KEYUP, "KEYUP"},         {EVI_CHAR, "CHAR"},
    {EVI_MOUSEMOVE, "MOUSEMOVE"},     {EVI_LBUTTONDOWN, "LEFTCLICK"}, {EVI_RBUTTONDOWN, "RIGHTCLICK"},
    {EVI_LBUTTONUP, "LEFTUNCLICK"},   {EVI_RBUTTONUP, "RIGHTUNCLICK"}, {EVI_LBUTTONDBLCLK, "LEFTDOUBLECLICK"},
    {EVI_RBUTTONDBLCLK, "RIGHTDOUBLECLICK"}};

const char* NombreEvento(int32_t tipo) {
  for (const auto& n : kNombres)
    if (n.iTipo == tipo) return n.pszNombre;
  return "DESCONOCIDO";
}

}  // namespace

void ColaEventosInput::Etiqueta(const TEventoInput& e, char* texto, size_t tam) {
  if (!texto || tam == 0) return;
  if (e.iClase == TEI_CAPTURE_CHANGED) {
    std::snprintf(texto, tam, "CAPTURE CHANGED");
    return;
  }
  if (e.iClase == TEI_MOUSE_OUT) {
    std::snprintf(texto, tam, "MOUSE OUT");
    return;
  }
  char detalle[48];
  // Mouse records show both values as numbers, others show the first value and REP when the low
  // byte of b is set. A key without repeat keeps the trailing space: "KEYDOWN 65 ".
  if (e.iTipo & EVI_BIT_RATON)
    std::snprintf(detalle, sizeof(detalle), "%d %d", e.a, e.b);
  else
    std::snprintf(detalle, sizeof(detalle), "%d %s", e.a, (e.b & 0xFF) ? "REP" : "");
  std::snprintf(texto, tam, "%s %s", NombreEvento(e.iTipo), detalle);
}
InputHost* g_pAplicacionInput = nullptr;

ArrayEventosInput::ArrayEventosInput()
    : m_pDatos(new (std::nothrow) TEventoInput[CAPACIDAD_INICIAL]) {
  m_bValido = m_pDatos != nullptr;
  // After a failed allocation the capacity is 0, so the first Anade takes the growth path and
  // tries again with 4 slots.
  m_iCapacidad = m_bValido ? CAPACIDAD_INICIAL : 0;
}

bool ArrayEventosInput::Anade(const TEventoInput& evento) {
  if (m_iCantidad >= m_iCapacidad) {
    const int32_t nueva = m_iCapacidad + CRECIMIENTO;
    std::unique_ptr<TEventoInput[]> bloque(new (std::nothrow) TEventoInput[nueva]);
    if (!bloque) {
      GLOG("WAR: ColaEventosInput: no hay memoria para ampliar la cola; se pierde un evento\n");
      return false;
    }
    // The old block is replaced after the copy, so a failed allocation above leaves the queued
    // records intact. A full array of 50 grows to 54.
    std::copy(m_pDatos.get(), m_pDatos.get() + m_iCantidad, bloque.get());
    m_pDatos = std::move(bloque);
    m_iCapacidad = nueva;
    m_bValido = true;
  }
  m_pDatos[m_iCantidad++] = evento;
  return true;
}

bool ColaEventosInput::Mete(const TEventoInput& evento) {
  if (g_pAplicacionInput && g_pAplicacionInput->AceptaInput()) {
    TEventoInput copia = evento;
    // Forces the ordinary kind whatever the caller left there, so the record reaches the default
    // branch of Reparte.
    copia.iClase = TEI_EVENTO;
    m_Entrada.Anade(copia);
  }
  return true;
}

// Unlike Mete, this and MeteMouseOut queue without asking whether the manager exists or accepts
// input.
void ColaEventosInput::MeteCaptureChanged() {
  TEventoInput e;
  e.iClase = TEI_CAPTURE_CHANGED;
  m_Entrada.Anade(e);
}

void ColaEventosInput::MeteMouseOut() {
  TEventoInput e;
  e.iClase = TEI_MOUSE_OUT;
  m_Entrada.Anade(e);
}

void ColaEventosInput::Reparte(RollingRecorder* grabador) {
  InputHost* app = g_pAplicacionInput;
  // Returns before touching the queue, so records wait until there is a manager.
  if (!app) return;
  // The recorder gets the frame's mouse movement before any of its events.
  if (grabador && g_pRatonInput && g_pRatonInput->EstaActivo()) {
    int32_t dx, dy, dz;
    g_pRatonInput->GetMovimiento(dx, dy, dz);
    grabador->Movimiento(dx, dy, dz);
  }
  app->LimpiaTablaTemporal();
  // Handlers may queue new records while the loop runs. Those go to m_Entrada, so they neither
  // lengthen this pass nor move the block that e refers to.
  m_Reparto.Vacia();
  for (int32_t i = 0; i < m_Entrada.GetCantidad(); ++i) m_Reparto.Anade(m_Entrada[i]);
  m_Entrada.Vacia();
  for (int32_t i = 0; i < m_Reparto.GetCantidad(); ++i) {
    const TEventoInput& e = m_Reparto[i];
    CSeccionPerfil* seccion = nullptr;
    if (m_pSeccion) {
      char etiqueta[64];
      Etiqueta(e, etiqueta, sizeof(etiqueta));
      seccion = g_Profiler.NewSection(m_pSeccion, etiqueta);
      g_Profiler.Begin(seccion);
    }
    switch (e.iClase) {
      case TEI_CAPTURE_CHANGED:
        app->CapturaCambiada();
        if (grabador) grabador->CaptureChanged();
        break;
      case TEI_MOUSE_OUT:
        app->RatonFuera();
        if (grabador) grabador->MouseOut();
        break;
      default:
        app->EventoInput(e);
        if (grabador) grabador->Evento(e);
        break;
    }
    if (seccion) g_Profiler.End(seccion);
  }
}
