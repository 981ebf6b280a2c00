// The reaction groups' saved form: initialised byte; when set, a count and each group — its
// descriptor (kind, place, tick, unit, key, the event's reaction record), the spare byte, the
// slots (unit, value, state), the unit count and the most that react.
#include <new>

#include "Base/Log.h"
#include "Juego/Mundo/GrabaCargaMundo_local.h"
#include "Juego/Mundo/Reacciones.h"
#include "Utils/GrabaCarga.h"

using namespace grabacarga_mundo;

namespace {

constexpr const char* REGISTRO_REACCIONES = "grupos de reaccion";
// An empty token, a place with its sector reference.
constexpr size_t kMinToken = 4 + 1, kMinPosicion = 12 + 8;
constexpr size_t kMinSlot = kMinToken + 1 + 4;
constexpr size_t kMinGrupo = 4 + kMinPosicion + 4 + kMinToken + 4 + 4 + 16 + kMinPosicion + kMinToken + 1 + 4 + 4 + 4;

bool Posicion(CContexto& g, TDescriptorPos& pos) {
  return GrabaCargaPosicion(g.Graba() ? 1 : 0, &pos, g.Stream()) == 0 || Falla(REGISTRO_REACCIONES);
}

bool Reaccion(CContexto& g, TReaccion& r) {
  TInfoReaccion& i = r.m_Info;
  if (!g.I32(r.m_iTipo, REGISTRO_REACCIONES) || !Posicion(g, r.m_Pos) || !g.U32(r.m_uTick, REGISTRO_REACCIONES) ||
      !g.Bicho(r.m_pBicho, REGISTRO_REACCIONES) || !g.I32(r.m_iClave, REGISTRO_REACCIONES) || !g.U32(i.uPalabra, REGISTRO_REACCIONES))
    return false;
  for (int32_t& v : i.aiDatos)
    if (!g.I32(v, REGISTRO_REACCIONES)) return false;
  return Posicion(g, i.Pos) && g.Bicho(i.pBicho, REGISTRO_REACCIONES);
}

// On reading, the unit count must be the number of slots that hold a unit, and states must be
// known: the groups' bookkeeping relies on both.
bool Grupo(CContexto& g, TGrupoReaccion& grupo) {
  if (!Reaccion(g, grupo.m_Reaccion) || !g.U8(grupo.m_byReservado, REGISTRO_REACCIONES)) return false;
  int32_t n = g.Graba() ? static_cast<int32_t>(grupo.m_aUnidades.size()) : 0;
  if (!g.Cuenta(n, kMinSlot, REGISTRO_REACCIONES)) return false;
  if (!g.Graba()) grupo.m_aUnidades.assign(static_cast<size_t>(n), TSlotReaccion{});
  uint32_t nOcupados = 0;
  for (TSlotReaccion& s : grupo.m_aUnidades) {
    if (!g.Bicho(s.pBicho, REGISTRO_REACCIONES) || !g.U8(s.byValor, REGISTRO_REACCIONES) || !g.U32(s.uEstado, REGISTRO_REACCIONES)) return false;
    if (s.pBicho) ++nOcupados;
    if (!g.Graba() && s.uEstado > CGestorReacciones::ESTADO_ESPERA) {
      GLOG("ERR: Seccion MUND: %s: estado %u fuera de rango\n", REGISTRO_REACCIONES, s.uEstado);
      return false;
    }
  }
  if (!g.U32(grupo.m_nUnidades, REGISTRO_REACCIONES) || !g.U32(grupo.m_nMaximo, REGISTRO_REACCIONES)) return false;
  if (!g.Graba() && grupo.m_nUnidades != nOcupados) {
    GLOG("ERR: Seccion MUND: %s: %u unidades con %u ocupadas\n", REGISTRO_REACCIONES, grupo.m_nUnidades, nOcupados);
    return false;
  }
  return true;
}

}  // namespace

int32_t CGestorReacciones::GrabaCarga(CContexto& g) {
  if (!g.Graba()) Libera();
  uint8_t bInicializado = m_bInicializado;
  if (!g.U8(bInicializado, REGISTRO_REACCIONES)) return 1;
  if (!bInicializado) return 0;
  if (!g.Graba() && bInicializado > 1) {
    GLOG("ERR: Seccion MUND: %s: inicializado %u\n", REGISTRO_REACCIONES, bInicializado);
    return 1;
  }
  int32_t n = g.Graba() ? static_cast<int32_t>(m_aGrupos.size()) : 0;
  if (!g.Cuenta(n, kMinGrupo, REGISTRO_REACCIONES)) return 1;
  if (g.Graba()) {
    for (const auto& p : m_aGrupos)
      if (!Grupo(g, *p)) return 1;
    return 0;
  }
  for (int32_t i = 0; i < n; ++i) {
    auto* p = new (std::nothrow) TGrupoReaccion;
    if (!p) return Libera(), 1;
    m_aGrupos.emplace_back(p);
    if (!Grupo(g, *p)) return Libera(), 1;
  }
  m_bInicializado = 1;
  return 0;
}
