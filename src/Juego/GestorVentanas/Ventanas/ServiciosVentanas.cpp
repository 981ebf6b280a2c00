/*
 * Holds the two tables of callbacks through which the window toolkit reaches the layers above it,
 * plus small helpers the windows share. The tables start with empty slots, so code here that goes
 * through one, such as the font lookup, has to cope with a null slot. The helpers time a scope in
 * the profiler, build brightness rows in a palette, read a text with a default and clip a drawing
 * context to a rectangle.
 */
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"

#include <algorithm>
#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineGrafico/ContextoGrafico.h"
#include "EngineGrafico/Grafico.h"
#include "EngineGrafico/Paleta.h"
#include "Juego/GestorVentanas/Ventanas/Ventanas_local.h"
#include "Utils/Profiler.h"

TServiciosVentanas g_ServiciosVentanas;
TServiciosMiniMapa g_ServiciosMiniMapa;

// True once each slot of the struct is filled; a slot added to the struct must be added here too,
// or its absence goes unnoticed.
bool TServiciosVentanas::Completo() const {
  return fnRatonDentro && fnPosRaton && fnEstadoPantalla && fnSetCursorVisible && fnCapturaRaton && fnLiberaRaton &&
         fnFuente && fnTooltipsActivos && fnNoVioletas && fnReproduciendoRolling && fnCaras3D && fnFrameadoAdaptativo && fnNombreJVKey && fnBuscaJVKey && fnRaizJuego &&
         fnRecursosJuego && fnRecursosCaras && fnSecuencias3D;
}

bool TServiciosMiniMapa::Completo() const {
  return fnCentroYTamActivo && fnCentraEnEscenario && fnHayMundo && fnIndiceEscenario && fnRecorreBichos &&
         fnAlturaSuelo && fnFlagsJuego;
}

namespace ventanas {

namespace {
CSeccionPerfil* Seccion(const char* szNombre) {
  if (!g_Profiler.EstaInicializado()) return nullptr;
  // Compares only what m_szNombre can hold before its terminator, so long names that agree up to
  // there share one section.
  for (CSeccionPerfil* s : g_Profiler.Raices())
    if (std::strncmp(s->m_szNombre, szNombre, sizeof(s->m_szNombre) - 1) == 0) return s;
  return g_Profiler.NewRoot(szNombre, false);
}
}  // namespace

// The section is looked up once and kept: if the profiler was not initialised at this point, the
// destructor skips End as well, which keeps Begin and End paired.
MedidaPerfil::MedidaPerfil(const char* szSeccion) : m_pSeccion(Seccion(szSeccion)) {
  if (m_pSeccion) g_Profiler.Begin(m_pSeccion);
}

MedidaPerfil::~MedidaPerfil() {
  if (m_pSeccion) g_Profiler.End(m_pSeccion);
}

// Row i scales the three channels by the same afFactores[i], so afFactores must hold uNum values.
// The palette belongs to the graphic and is changed in place, although the graphic comes in as
// const.
void FilasBrillo(const GEGrafico* pGrafico, const float* afFactores, uint32_t uNum) {
  GEPaleta* p = pGrafico ? pGrafico->m_pPaleta : nullptr;
  if (!p || p->GetNumColores() == 0) return;
  p->SetTransformacion(nullptr);
  if (p->SetNumFilas(uNum) != 0) return;
  for (uint32_t i = 0; i < uNum; ++i)
    p->CalculaFila(g_FormatoPixel565, afFactores[i], afFactores[i], afFactores[i], i, 0, -1);
}

bool LeeTextoRequerido(const CMsb* pNodo, const char* szKey, char* szBuffer, int32_t iTam, const char* szDef,
                       const char* szMensaje) {
  // A null node counts as a missing tag and takes the default path below.
  if (const CMsb* p = pNodo ? pNodo->GetTagged(szKey) : nullptr) {
    p->GetString(szBuffer, iTam);
    return true;
  }
  CopiaCortada(szBuffer, size_t(std::max(iTam, 0)), szDef);
  GLOG("WAR: No Encontrado Tag: %s\n", szKey);
  if (szMensaje) GLOG("%s", szMensaje);
  GLOG("ERR: No Encontrado Tag: %s\n", szKey);
  return false;
}

namespace {
// One axis of a clip, in 64 bits: [pos, pos + len) within [0, limite); an empty span is (0, 0).
void Tramo(int64_t pos, int64_t len, int64_t limite, int32_t& p, int32_t& n) {
  // With pos -10, len 50 and limite 30, the cut at zero leaves (0, 40) and the cut at the limit
  // (0, 30). With pos 100, len 20 and limite 80, len becomes -20 and the span collapses to (0, 0).
  if (pos < 0) len += pos, pos = 0;
  if (pos + len > limite) len = limite - pos;
  if (len <= 0) pos = len = 0;
  p = int32_t(pos);
  n = int32_t(len);
}
}  // namespace

bool SubContexto(GEContextoGrafico& sub, const GEContextoGrafico& padre, const TRect& r) {
  TRect c;
  Tramo(r.x, r.ancho, padre.GetAncho(), c.x, c.ancho);
  Tramo(r.y, r.alto, padre.GetAlto(), c.y, c.alto);
  // One empty axis empties the whole rectangle, so testing the width alone is enough for the
  // result; sub is initialised even then.
  if (c.ancho == 0 || c.alto == 0) c = TRect{};
  sub.InitSubContexto(padre, c);
  return c.ancho > 0;
}

const GEFuente* Fuente(int32_t iTamano) {
  return g_ServiciosVentanas.fnFuente ? g_ServiciosVentanas.fnFuente(iTamano) : nullptr;
}

}  // namespace ventanas
