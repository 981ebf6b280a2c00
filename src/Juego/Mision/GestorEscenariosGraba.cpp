// The scenario manager's saved record: initialised byte, scenario count, light mode, mission
// folder, the table of 16-byte graphics-container names and the scenarios' own records.
#include <cstring>
#include <string>

#include "Base/Log.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t TAM_NOMBRE_CONTENEDOR = 16;
constexpr size_t TAM_CARPETA = 260;

bool Falla(const char* szRegistro) {
  GLOG("ERR: Seccion MUND: falla %s\n", szRegistro);
  return false;
}

// A presence word: written as 1 or 0; read as whether it is non-zero.
bool Presencia(CCampoGrabacarga& c, bool& bPresente) {
  uint32_t u = bPresente ? 1u : 0u;
  c.U32(u);
  if (!c.Graba()) bPresente = u != 0;
  return c.Bien();
}

}  // namespace

int32_t GestorEscenarios::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!bGraba) Libera();
  if (GrabaCargaCuerpo(bGraba, pStream) == 0) return 0;
  if (pStream) pStream->MarcaError();
  // A failed read leaves nothing half-made; a failed write keeps the running manager.
  if (!bGraba) Libera();
  return 1;
}

int32_t GestorEscenarios::GrabaCargaCuerpo(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t bIni = m_bInicializado ? 1 : 0;
  c.Bytes(&bIni, 1);
  if (!c.Bien()) return Falla("gestor de escenarios"), 1;
  if (!bIni) return 0;
  uint32_t n = uint32_t(GetNumEscenarios());
  uint32_t uModo = uint32_t(m_iModoVisual);
  c.U32(n);
  c.U32(uModo);
  // Every scenario needs at least its initialised byte.
  if (!c.Bien() || uModo > 3 || (!bGraba && n > c.Restantes())) return Falla("gestor de escenarios"), 1;
  bool bCarpeta = true;
  if (!Presencia(c, bCarpeta)) return Falla("gestor de escenarios: carpeta"), 1;
  if (bCarpeta) {
    char sz[TAM_CARPETA] = {};
    if (bGraba) std::strncpy(sz, m_sCarpeta.c_str(), sizeof(sz) - 1);
    if (GrabaCargaString(bGraba, sz, int32_t(sizeof(sz)), pStream) != 0)
      return Falla("gestor de escenarios: carpeta"), 1;
    if (!bGraba) m_sCarpeta = sz;
  }
  if (!bGraba) {
    m_iModoVisual = int32_t(uModo);
    m_aNombresCarga.assign(n, std::string());
    m_apMostrados.assign(n, nullptr);
    m_apEscenarios.resize(n);
    for (auto& e : m_apEscenarios) e = std::make_unique<CEscenario>();
  }
  bool bTabla = true;
  if (!Presencia(c, bTabla)) return Falla("gestor de escenarios: contenedores"), 1;
  if (bTabla) {
    if (!bGraba && size_t(n) * TAM_NOMBRE_CONTENEDOR > c.Restantes())
      return Falla("gestor de escenarios: contenedores"), 1;
    for (uint32_t i = 0; i < n; ++i) {
      char sz[TAM_NOMBRE_CONTENEDOR] = {};
      if (bGraba) std::strncpy(sz, m_aNombresCarga[i].c_str(), sizeof(sz) - 1);
      c.Bytes(sz, TAM_NOMBRE_CONTENEDOR);
      if (!bGraba) m_aNombresCarga[i].assign(sz, strnlen(sz, sizeof(sz)));
    }
    if (!c.Bien()) return Falla("gestor de escenarios: contenedores"), 1;
  }
  bool bRegistros = n > 0;
  if (!Presencia(c, bRegistros)) return Falla("gestor de escenarios: escenarios"), 1;
  if (bRegistros)
    for (uint32_t i = 0; i < n; ++i)
      if (GrabaCargaEscenario(int32_t(i), bGraba, pStream) != 0) return 1;
  m_bInicializado = true;
  m_bPrimerFrame = true;
  return 0;
}

// The scenario's record: its initialised byte, then (when set) its fields. Only uninitialised
// scenarios have their record yet; an initialised one is refused by name.
int32_t GestorEscenarios::GrabaCargaEscenario(int32_t i, bool bGraba, CStreamGrabacarga* pStream) {
  CEscenario* e = Escenario(i);
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t bIni = e && e->m_bInicializado ? 1 : 0;
  c.Bytes(&bIni, 1);
  if (!c.Bien() || !e) return Falla("escenario"), 1;
  if (!bIni) return 0;
  GLOG("ERR: Seccion MUND: escenario %d (%s) no tiene registro guardado todavia\n", i, e->m_sNombre.c_str());
  return 1;
}
