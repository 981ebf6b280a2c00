/*
 * Measures code sections with a tick counter and keeps them in trees whose nodes come from a fixed
 * pool. Begin and End add elapsed ticks to a section's running total; FinDeFrame turns that total
 * into last, peak and average values and clears it. Sections are lent by Toma and go back through
 * Devuelve with their whole subtree, so a pointer to a dropped section may later name another one.
 * Init must come before sections are made.
 */
#include "Utils/Profiler.h"

#include <algorithm>
#include <cstring>

#include "Base/Log.h"
#include "Utils/FuentesTiempo.h"

CProfiler g_Profiler;
TServiciosProfiler g_ServiciosProfiler;

namespace {

// Keeps the low 32 bits only, which is enough for differences between nearby readings.
uint32_t contador_bajo() {
  uint64_t t = 0;
  GetPerformanceCounter(&t);
  return static_cast<uint32_t>(t);
}

void copia_nombre(char (&destino)[32], const char* szNombre) {
  std::strncpy(destino, szNombre ? szNombre : "", sizeof destino - 1);
  destino[sizeof destino - 1] = '\0';
}

}  // namespace

// Leaves m_Hijos alone: the child list is already empty because Libera clears it when a section
// goes back to the pool.
void CSeccionPerfil::Init(const char* szNombre) {
  copia_nombre(m_szNombre, szNombre);
  m_bEnUso = true;
  m_bVisible = m_bActiva = true;
  m_uInicio = m_uUltimo = m_uAcumulado = m_uPico = m_uMedia = 0;
  m_iMantenPico = 0;
  m_bCorriendo = false;
  m_bExpandida = true;
  m_pPadre = m_pRaiz = nullptr;
  m_fEscala = ESCALA_INICIAL;
  m_iMaxHijos = -1;
  m_bBorraHijosAlReiniciar = false;
}

void CSeccionPerfil::Libera() {
  m_bEnUso = false;
  m_bCorriendo = false;
  m_Hijos.clear();
  m_iNumHijos = 0;
}

void CSeccionPerfil::Renombra(const char* szNombre) { copia_nombre(m_szNombre, szNombre); }

// A root answers with its own flag. A descendant ignores its own m_bActiva and follows its root,
// which must be both active and expanded.
bool CSeccionPerfil::EstaActiva() const {
  if (!m_pRaiz) return m_bActiva;
  return m_pRaiz->m_bExpandida && m_pRaiz->m_bActiva;
}

void CSeccionPerfil::DecaePico() {
  if (m_bExpandida)
    for (CSeccionPerfil* h : m_Hijos) h->DecaePico();
  if (EstaActiva() && m_iMantenPico > 0 && --m_iMantenPico == 0) m_uPico = 0;
}

void CSeccionPerfil::FinDeFrame(bool bForzado) {
  bool activa = EstaActiva();
  // An unforced section without ticks this frame keeps its last, peak and average. Roots are
  // forced, and so are children of a parent without a child limit.
  if (activa && (bForzado || m_uAcumulado != 0)) {
    m_uUltimo = m_uAcumulado;
    if (m_uUltimo >= m_uPico) {
      m_uPico = m_uUltimo;
      // FinDeFrame and DecaePico each take one off this count, so with both run per frame a peak
      // of 50 lasts 25 frames unless it is matched or beaten.
      m_iMantenPico = FRAMES_PICO;
    }
    // 64-bit: 199 times a fine-grained clock's ticks overflows 32 bits within a frame.
    m_uMedia = m_uMedia == 0 ? m_uUltimo
                             : static_cast<uint32_t>((uint64_t{m_uUltimo} + uint64_t{m_uMedia} * 199u) / 200u);
  }
  // Cleared even when inactive. The average above moves by 1/200 of the difference: average 1000
  // and last 3000 give (3000 + 199000) / 200 = 1010.
  m_uAcumulado = 0;
  if (m_bExpandida)
    for (CSeccionPerfil* h : m_Hijos) h->FinDeFrame(m_iMaxHijos == -1);
  if (activa && m_iMantenPico > 0 && --m_iMantenPico == 0) m_uPico = 0;
}

int32_t CProfiler::Init() {
  Libera();
  ++m_uGeneracion;
  m_Juego = {};
  m_Pool.assign(TAM_POOL, CSeccionPerfil{});
  m_Libres.clear();
  // Pushed in reverse so that Toma, which takes from the back, hands out m_Pool[0] first. These
  // pointers need m_Pool to keep its size.
  for (int32_t i = TAM_POOL - 1; i >= 0; --i) m_Libres.push_back(&m_Pool[static_cast<size_t>(i)]);
  uint64_t frecuencia = 0;
  if (!GetPerformanceFrequency(&frecuencia)) {
    GLOG("ERR: No hay un High Resolution Time Counter en el ordenata\n");
    return 1;
  }
  // The frequency must fit in 32 bits: 10000000 passes, 4294967296 is refused.
  if (frecuencia >> 32) {
    GLOG("ERR: el High Resolution Time Counter es demasiado HighResolution\n");
    return 1;
  }
  m_uFrecuencia = static_cast<uint32_t>(frecuencia);
  m_iPrimeraLinea = 5;
  m_pBichoPerfilado = nullptr;
  m_bInicializado = true;
  return 0;
}

void CProfiler::Libera() {
  if (!m_bInicializado) return;
  ++m_uGeneracion;
  m_Juego = {};
  m_Raices.clear();
  m_Libres.clear();
  m_Pool.clear();
  m_bInicializado = false;
}

CSeccionPerfil* CProfiler::Toma() {
  if (m_Libres.empty()) return nullptr;
  CSeccionPerfil* s = m_Libres.back();
  m_Libres.pop_back();
  if (s->m_bEnUso) s->Libera();
  s->m_bTomada = true;
  return s;
}

void CProfiler::QuitaHijos(CSeccionPerfil* s) {
  for (CSeccionPerfil* h : s->m_Hijos) Devuelve(h);
  s->m_Hijos.clear();
  s->m_iNumHijos = 0;
}

// Recurses through QuitaHijos, so the whole subtree returns to the free list. The parent's list is
// not touched; the caller must unlink s there.
void CProfiler::Devuelve(CSeccionPerfil* s) {
  QuitaHijos(s);
  s->Libera();
  s->m_bTomada = false;
  m_Libres.push_back(s);
}

CSeccionPerfil* CProfiler::NewRoot(const char* szNombre, bool bExpandida) {
  CSeccionPerfil* s = Toma();
  if (!s) return nullptr;
  m_Raices.push_back(s);
  s->Init(szNombre);
  s->m_bExpandida = bExpandida;
  return s;
}

CSeccionPerfil* CProfiler::NewSection(CSeccionPerfil* pPadre, const char* szNombre) {
  if (!pPadre) return nullptr;
  CSeccionPerfil* s = Toma();
  if (!s) return nullptr;
  pPadre->m_Hijos.push_back(s);
  ++pPadre->m_iNumHijos;
  s->Init(szNombre);
  s->m_pPadre = pPadre;
  // A parent without a root is itself the root, so the top ancestor reaches any depth without a
  // walk.
  s->m_pRaiz = pPadre->m_pRaiz ? pPadre->m_pRaiz : pPadre;
  // Checked after the insertion: with a limit of 2, a third child makes the count 3 and the front
  // one is given back.
  if (pPadre->m_iMaxHijos >= 0 && pPadre->m_iNumHijos > pPadre->m_iMaxHijos) {
    CSeccionPerfil* viejo = pPadre->m_Hijos.front();
    pPadre->m_Hijos.erase(pPadre->m_Hijos.begin());
    --pPadre->m_iNumHijos;
    Devuelve(viejo);
  }
  return s;
}

bool CProfiler::Midiendo(const CSeccionPerfil* s) const {
  return s && g_ServiciosProfiler.PerfilActivo() && s->EstaActiva();
}

// Passing one reading to End and then to the next Begin leaves no gap between the two sections.
uint32_t CLecturaPerfil::Valor() {
  if (!m_bHecha) {
    m_uValor = contador_bajo();
    m_bHecha = true;
  }
  return m_uValor;
}

void CProfiler::Begin(CSeccionPerfil* pSeccion) {
  CLecturaPerfil lectura;
  Begin(pSeccion, lectura);
}

void CProfiler::End(CSeccionPerfil* pSeccion) {
  CLecturaPerfil lectura;
  End(pSeccion, lectura);
}

void CProfiler::Begin(CSeccionPerfil* pSeccion, CLecturaPerfil& lectura) {
  if (!Midiendo(pSeccion)) return;
  pSeccion->m_bCorriendo = true;
  pSeccion->m_uInicio = lectura.Valor();
}

void CProfiler::End(CSeccionPerfil* pSeccion, CLecturaPerfil& lectura) {
  // An End without a Begin adds nothing.
  if (!Midiendo(pSeccion) || !pSeccion->m_bCorriendo) return;
  pSeccion->m_bCorriendo = false;
  // Unsigned subtraction survives one counter wrap: from 0xFFFFFFF0 to 0x10 gives 32 ticks.
  // Several pairs in a frame add up.
  pSeccion->m_uAcumulado += lectura.Valor() - pSeccion->m_uInicio;
}

void CProfiler::FinDeFrame() {
  if (!g_ServiciosProfiler.PerfilActivo()) return;
  for (CSeccionPerfil* r : m_Raices) r->FinDeFrame(true);
}

void CProfiler::DecaePicos() {
  if (!g_ServiciosProfiler.PerfilActivo()) return;
  for (CSeccionPerfil* r : m_Raices) r->DecaePico();
}

// A flagged section stays but loses its children; otherwise the search goes on below it.
void CProfiler::ReiniciaSeccion(CSeccionPerfil* s) {
  if (s->m_bBorraHijosAlReiniciar) {
    QuitaHijos(s);
    return;
  }
  for (CSeccionPerfil* h : s->m_Hijos) ReiniciaSeccion(h);
}

void CProfiler::Reinicia() {
  for (CSeccionPerfil* r : m_Raices) ReiniciaSeccion(r);
}

bool CProfiler::QuitaEn(std::vector<CSeccionPerfil*>& lista, CSeccionPerfil* padre, const char* szNombre) {
  for (size_t i = 0; i < lista.size(); ++i) {
    CSeccionPerfil* s = lista[i];
    // The match is case-sensitive, and stored names are cut to 31 characters, so a longer search
    // name finds nothing.
    if (std::strcmp(s->m_szNombre, szNombre) == 0) {
      // Unlinked before Devuelve recycles it; the immediate return matters because the erase
      // shifts the list being walked.
      lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(i));
      if (padre) --padre->m_iNumHijos;
      Devuelve(s);
      return true;
    }
    if (QuitaEn(s->m_Hijos, s, szNombre)) return true;
  }
  return false;
}

bool CProfiler::QuitaSeccion(const char* szNombre) { return szNombre && QuitaEn(m_Raices, nullptr, szNombre); }

void CProfiler::OrdenaHijos(CSeccionPerfil* pSeccion) {
  if (!pSeccion || !pSeccion->m_bExpandida) return;
  // Sorts direct children only, by the value of the last FinDeFrame; equal values keep their
  // order.
  std::stable_sort(pSeccion->m_Hijos.begin(), pSeccion->m_Hijos.end(),
                   [](const CSeccionPerfil* a, const CSeccionPerfil* b) { return a->m_uUltimo > b->m_uUltimo; });
}
