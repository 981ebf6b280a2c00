#include "Juego/Intendencia/IntendenciaSuplente.h"

#include <cstring>

#include "Base/Log.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr size_t TAM_RUTA_MINIMA = 62;

bool Falla(const char* szParte) {
  GLOG("ERR: Seccion MUND: falla intendencia: %s\n", szParte);
  return false;
}

// A part this mission logic does not hold: written absent; present on reading refuses the load.
bool Ausente(CCampoGrabacarga& c, uint32_t u, const char* szParte) {
  c.U32(u);
  if (!c.Bien()) return Falla(szParte);
  if (u == 0) return true;
  GLOG("ERR: Seccion MUND: intendencia: %s no tiene registro guardado todavia\n", szParte);
  return false;
}

bool Presencia(CCampoGrabacarga& c, bool& b) {
  uint32_t u = b ? 1u : 0u;
  c.U32(u);
  if (!c.Graba() && c.Bien()) b = u != 0;
  return c.Bien();
}

}  // namespace

int32_t CIntendenciaSuplente::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  if (GrabaCargaCuerpo(c, bGraba, pStream)) return 0;
  if (pStream) pStream->MarcaError();
  if (!bGraba) m_Zonas.Libera(), m_aRutas.clear(), m_bInicializado = false;
  return 1;
}

bool CIntendenciaSuplente::GrabaCargaCuerpo(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream) {
  // 34 bytes: initialised flag, mission code (no variant here: always empty), first-tick flag.
  char szCodigo[32] = {};
  c.Bool(m_bInicializado), c.Bytes(szCodigo, 32), c.Bool(m_bPrimerTickHecho);
  if (!c.Bien()) return Falla("estado");
  if (szCodigo[0]) {
    GLOG("ERR: Seccion MUND: intendencia: la variante de mision no tiene registro guardado todavia\n");
    return false;
  }
  // Event registrations: nobody registers with this mission logic.
  bool bLista = true;
  c.Bool(bLista);
  if (!c.Bien() || !Ausente(c, 0, "registros de eventos")) return Falla("registros de eventos");
  for (uint32_t& u : m_auModoDemo) c.U32(u);
  if (!c.Bien()) return Falla("modo demo");
  // Reactions: flag and count, presence word.
  if (!Ausente(c, 0, "reacciones") || !Ausente(c, 0, "reacciones") || !Ausente(c, 0, "reacciones")) return false;
  if (!GrabaCargaBancoRutas(c, bGraba, pStream)) return false;
  if (!Ausente(c, 0, "eventos de interludio")) return false;
  // The parts behind presence words: zones, score, rules, flags, end of mission, player info.
  bool bZonas = true;
  if (!Presencia(c, bZonas)) return Falla("zonas");
  if (bZonas && !GrabaCargaZonas(c, bGraba, pStream)) return false;
  if (!bZonas) m_Zonas.Libera();
  for (const char* sz : {"puntuacion", "reglas", "flags", "final de mision", "informacion del jugador"})
    if (!Ausente(c, 0, sz)) return false;
  return true;
}

void CIntendenciaSuplente::LeeBancoRutas(const CMsb* pBanco) {
  m_aRutas.clear();
  m_bBancoRutas = true;
  const CMsb* pRutas = pBanco ? pBanco->GetTagged("RUTAS") : nullptr;
  for (int32_t i = 0, n = pRutas ? pRutas->GetNumIndexed() : 0; i < n; ++i) {
    CRuta r;
    if (r.Init(pRutas->GetIndexed(i)) == 0) m_aRutas.push_back(std::move(r));
  }
}

CRuta* CIntendenciaSuplente::BuscaRuta(const char* szNombre) {
  if (!szNombre) return nullptr;
  for (CRuta& r : m_aRutas)
    if (std::strcmp(r.szNombre, szNombre) == 0) return &r;
  return nullptr;
}

// The route bank: initialised byte, count, each route's own record.
bool CIntendenciaSuplente::GrabaCargaBancoRutas(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream) {
  c.Bool(m_bBancoRutas);
  uint32_t n = uint32_t(m_aRutas.size());
  c.U32(n);
  if (!c.Bien() || (!bGraba && uint64_t(n) * TAM_RUTA_MINIMA > c.Restantes())) return Falla("banco de rutas");
  if (!bGraba) m_aRutas.assign(n, CRuta{});
  for (CRuta& r : m_aRutas)
    if (!CRecPatrulla::GrabaCargaRutaRegistro(c, bGraba, pStream, r)) return Falla("banco de rutas: ruta");
  return true;
}

// The zones: flag, three padding bytes, count, presence word; per zone its name, its pairs'
// scenarios and sector zones behind presence words and its recorded sectors (none here). On
// reading the zone pointers are found again in the sector maps.
bool CIntendenciaSuplente::GrabaCargaZonas(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream) {
  uint8_t relleno[3] = {0, 0, 0};
  uint32_t n = m_Zonas.m_nFilas;
  c.Byte(m_Zonas.m_bValido), c.Bytes(relleno, 3), c.U32(n);
  bool bFilas = n > 0;
  if (!Presencia(c, bFilas) || (!bGraba && uint64_t(n) * 48 > c.Restantes())) return Falla("zonas");
  if (!bGraba) {
    const uint8_t bValido = m_Zonas.m_bValido;
    m_Zonas.Libera();
    m_Zonas.m_bValido = bValido;
    if (bFilas && n > 0) m_Zonas.m_pFilas = new ZonaIntendencia[n], m_Zonas.m_nFilas = n;
  }
  for (uint32_t i = 0; i < m_Zonas.m_nFilas; ++i) {
    ZonaIntendencia& f = m_Zonas.m_pFilas[i];
    c.Bytes(f.m_szNombre, 32);
    f.m_szNombre[31] = '\0';
    uint32_t k = f.m_nParejas;
    c.U32(k);
    if (!c.Bien() || (!bGraba && uint64_t(k) * 8 > c.Restantes())) return Falla("zonas");
    if (!bGraba && k > 0) {
      f.m_nParejas = k;
      f.m_piEscenarios = new int32_t[k];
      f.m_piZonas = new int32_t[k];
      f.m_ppZonas = new CZonaSectores*[k]();
      std::memset(f.m_piEscenarios, 0xFF, k * 4), std::memset(f.m_piZonas, 0xFF, k * 4);
    }
    for (int32_t* p : {f.m_piEscenarios, f.m_piZonas}) {
      bool b = f.m_nParejas > 0;
      if (!Presencia(c, b) || (!bGraba && b != (f.m_nParejas > 0))) return Falla("zonas");
      for (uint32_t j = 0; j < f.m_nParejas; ++j) c.I32(p[j]);
    }
    if (!Ausente(c, 0, "zonas: sectores registrados")) return false;
  }
  if (!c.Bien() || m_Zonas.grabacarga(bGraba ? 1 : 0, pStream) != 0) return Falla("zonas");
  return true;
}
