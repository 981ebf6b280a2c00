// The scenario manager's saved record: initialised byte, scenario count, light mode, mission
// folder, the table of 16-byte graphics-container names and the scenarios' own records.
#include <algorithm>
#include <cstring>
#include <string>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "EngineGrafico/FuenteBloques.h"
#include "Juego/Mision/FiltrosEscenario.h"
#include "Juego/Mision/GrabaEscenarios_local.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mision/GestorEscenarios.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

using namespace grabacarga_escenarios;

namespace {

constexpr int32_t TAM_NOMBRE_CONTENEDOR = 16;
constexpr size_t TAM_CARPETA = 260;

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
  if (!bGraba) PreparaCargaContenedores();
  bool bRegistros = n > 0;
  if (!Presencia(c, bRegistros)) return Falla("gestor de escenarios: escenarios"), 1;
  if (bRegistros)
    for (uint32_t i = 0; i < n; ++i)
      if (GrabaCargaEscenario(int32_t(i), bGraba, pStream) != 0) return 1;
  m_bInicializado = true;
  m_bPrimerFrame = true;
  if (!bGraba) PostCarga();
  return 0;
}

// The visual mode's filters and the block source as at a start, with every saved container
// name registered again under the mission folder.
void GestorEscenarios::PreparaCargaContenedores() {
  uint8_t tinte[3] = {};
  if (g_pMundo) std::copy_n(g_pMundo->m_byColorize, 3, tinte);
  ConstruyeFiltrosEscenario(m_iModoVisual, tinte);
  CreaFuente();
  for (size_t i = 0; i < m_aNombresCarga.size(); ++i)
    if (!m_aNombresCarga[i].empty() && m_pFuente)
      m_pFuente->RegistraFichero(int32_t(i), (m_sCarpeta + m_aNombresCarga[i]).c_str(), GetFiltro());
}

// After a read: additional scenes linked again, each sector map given its scenario's wall
// switches and finished and its water currents from the mission again, the shown list empty.
void GestorEscenarios::PostCarga() {
  for (auto& e : m_apEscenarios) e->EnlazaAdicionales(*this);
  for (int32_t i = 0; g_pMundo && i < GetNumEscenarios(); ++i) {
    CMapaSectores* pMapa = g_pMundo->GetMapaSectores(i);
    if (!pMapa) continue;
    pMapa->m_bParedesFinMundo = m_apEscenarios[size_t(i)]->m_bParedesFinMundo;
    pMapa->m_bParedesGolpeables = m_apEscenarios[size_t(i)]->m_bParedesGolpeables;
    pMapa->PreparaParedes();
    CEscenario& e = *m_apEscenarios[size_t(i)];
    if (const CMsb* n = EntradaDeMision(e.m_sNombre)) e.LeeCorrientes(*n, pMapa);
  }
  m_apMostrados.assign(m_apEscenarios.size(), nullptr);
  m_iNumMostrados = 0;
}

// The scenario's entry in the mission being loaded (by name), or null without one.
const CMsb* GestorEscenarios::EntradaDeMision(const std::string& sNombre) const {
  const CMsb* pMision = g_pMundo ? g_pMundo->m_pNodoMisionCarga : nullptr;
  const CMsb* l = pMision ? pMision->GetTagged("ESCENARIOS") : nullptr;
  for (int32_t i = 0; l && i < l->GetNumIndexed(); ++i) {
    const CMsb* e = l->GetIndexed(i);
    char sz[260] = {};
    if (!e) continue;
    e->GetStringDef("NOMBRE", sz, sizeof sz, "");
    if (IgualesSinCaso(sz, sNombre.c_str())) return e;
  }
  return nullptr;
}

// The water file is not in the saved record: it is taken again from the mission's entry of
// that scenario name (empty without one).
std::string GestorEscenarios::AguaDeMision(const std::string& sNombre) const {
  const CMsb* e = EntradaDeMision(sNombre);
  char sz[260] = {};
  if (e) e->GetStringDef("AGUA", sz, sizeof sz, "");
  return sz[0] ? m_sCarpeta + sz : std::string();
}

// The scenario's record: its initialised byte, then (when set) its fields.
int32_t GestorEscenarios::GrabaCargaEscenario(int32_t i, bool bGraba, CStreamGrabacarga* pStream) {
  CEscenario* e = Escenario(i);
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t bIni = e && e->m_bInicializado ? 1 : 0;
  c.Bytes(&bIni, 1);
  if (!c.Bien() || !e) return Falla("escenario"), 1;
  if (!bIni) return 0;
  if (!bGraba) e->m_iIndice = i;
  if (e->GrabaCargaEscenario(bGraba, pStream, *this, m_aNombresCarga[size_t(i)]) != 0) {
    if (!bGraba) e->Libera();
    return 1;
  }
  e->m_bInicializado = true;
  return 0;
}
