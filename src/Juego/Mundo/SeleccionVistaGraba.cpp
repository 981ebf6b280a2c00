// The shown-sight selector's saved body: the fallback list, then initialised, chosen and
// uses-list bytes, a padding byte, the priority and the off byte; then the chosen unit.
#include "Base/Log.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/GrabaCargaMundo_local.h"
#include "Juego/Mundo/SeleccionVista.h"

using namespace grabacarga_mundo;

namespace {

constexpr const char* REGISTRO_SELECCION = "seleccion de vista";
// Priorities in use: 0 nothing chosen, 1 a plain choice or the witness, 2 a firm choice.
constexpr int32_t kPrioridadMaxima = 2;

}  // namespace

int32_t CSeleccionVista::GrabaCarga(CContexto& g) {
  if (!g.Graba()) Libera();
  if (!g.ListaBichos(m_lBichosRespaldo, REGISTRO_SELECCION, [this](IBicho* p) { m_lBichosRespaldo.Anade(p); }))
    return FallaCarga(g);
  uint8_t relleno = 0;
  IBicho* pBicho = m_pBicho.Get();
  if (!g.U8(m_bInicializado, REGISTRO_SELECCION) || !g.U8(m_bFijada, REGISTRO_SELECCION) || !g.U8(m_bUsaLista, REGISTRO_SELECCION) ||
      !g.U8(relleno, REGISTRO_SELECCION) || !g.I32(m_iPrioridad, REGISTRO_SELECCION) || !g.U8(m_bApagada, REGISTRO_SELECCION) ||
      !g.Bicho(pBicho, REGISTRO_SELECCION))
    return FallaCarga(g);
  if (g.Graba()) return 0;
  if (m_bInicializado > 1 || m_bFijada > 1 || m_bUsaLista > 1 || m_bApagada > 1 || m_iPrioridad < 0 ||
      m_iPrioridad > kPrioridadMaxima) {
    GLOG("ERR: Seccion MUND: %s: inicializado %u, fijada %u, usa lista %u, apagada %u o prioridad %d fuera de rango\n",
         REGISTRO_SELECCION, m_bInicializado, m_bFijada, m_bUsaLista, m_bApagada, m_iPrioridad);
    return FallaCarga(g);
  }
  if (pBicho)
    m_pBicho.Set(pBicho, pBicho->m_ListaRefs);
  else
    m_pBicho.Suelta();
  return 0;
}

int32_t CSeleccionVista::FallaCarga(const CContexto& g) {
  if (!g.Graba()) Libera();
  return 1;
}
