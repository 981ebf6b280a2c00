/*
 * Keeps a list of carried units, each with the world-list word it had when taken. Mete takes a
 * unit out of the masked lists and gives it a carrier; Saca and SacaEnPos undo both from the
 * remembered word, and Sigue copies the carrier's place onto every entry in between. Init must
 * come first, as Mete refuses without a carrier. The entries are plain pointers: the units are
 * neither owned nor deleted here.
 */
#include "Juego/Manejables/Remolque.h"

#include <string>

#include "Base/DebugTraceList.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

int32_t CRemolque::Init(CBicho* pPortador) {
  m_pPortador = pPortador;
  m_bInicializado = 1;
  return 0;
}

int32_t CRemolque::Busca(const CBicho* pBicho) const {
  for (size_t i = 0; i < m_Entradas.size(); ++i)
    if (m_Entradas[i].pBicho == pBicho) return int32_t(i);
  return -1;
}

bool CRemolque::Contiene(const CBicho* pBicho) const { return pBicho && Busca(pBicho) >= 0; }

int32_t CRemolque::Mete(CBicho* pBicho) {
  if (!m_bInicializado || !m_pPortador || !pBicho || pBicho == m_pPortador || Contiene(pBicho)) return 1;
  // Remembered before the unit leaves the lists, so that nothing is lost when it cannot be stored.
  m_Entradas.push_back({pBicho, pBicho->m_uFlagsListas});
  if (g_pMundo && (pBicho->m_uFlagsListas & MASCARA_LISTAS)) g_pMundo->SacaBichoDeListas(pBicho, MASCARA_LISTAS, 1);
  pBicho->SetPortador(m_pPortador);
  return 0;
}

int32_t CRemolque::Saca(CBicho* pBicho) {
  const int32_t i = pBicho ? Busca(pBicho) : -1;
  if (i < 0) return 0;
  const uint16_t uListas = m_Entradas[size_t(i)].uListas;
  // Only the remembered lists that the mask covers come back: 133 & 123 is 1, so a unit whose word
  // was 133 is put back by bit 0 alone, since bits 2 and 7 lie outside the mask.
  if (g_pMundo && (uListas & MASCARA_LISTAS)) g_pMundo->MeteBichoEnListas(pBicho, uint8_t(uListas & MASCARA_LISTAS), 1);
  pBicho->SetPortador(nullptr);
  m_Entradas.erase(m_Entradas.begin() + i);
  return 0;
}

int32_t CRemolque::SacaEnPos(CBicho* pBicho, float x, float y, float z, CSector* pSector, int32_t iEscenario) {
  const int32_t i = pBicho ? Busca(pBicho) : -1;
  if (i < 0) return 0;
  // Copied out because the erase below destroys the entry.
  const uint16_t uListas = m_Entradas[size_t(i)].uListas;
  m_Entradas.erase(m_Entradas.begin() + i);
  pBicho->SetPortador(nullptr);
  // The place is set before relisting, so the unit enters the lists at its new position.
  pBicho->SetPosicionEnEscenario(iEscenario, {x, y, z}, pSector);
  if (g_pMundo && (uListas & MASCARA_LISTAS)) g_pMundo->MeteBichoEnListas(pBicho, uint8_t(uListas & MASCARA_LISTAS), 1);
  return 0;
}

void CRemolque::Sigue() {
  if (!m_pPortador) return;
  for (const TEntrada& e : m_Entradas)
    if (e.pBicho)
      e.pBicho->SetPosicionEnEscenario(m_pPortador->m_iEscenario, m_pPortador->m_Pos.vPos, m_pPortador->m_Pos.pSector);
}

void CRemolque::Libera() {
  m_Entradas.clear();
  m_Entradas.shrink_to_fit();
}

int32_t CRemolque::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) {
    m_pPortador = nullptr;
    m_Entradas.clear();
  }
  CCampoGrabacarga c(bGraba, p);
  c.Byte(m_bInicializado);
  if (!c.Bien()) return m_bInicializado = 0, 1;
  // A zero mark ends the record here, for reading and writing alike; no carrier or count follows.
  if (!m_bInicializado) return 0;
  auto Falla = [this] {
    Vacia();
    m_bInicializado = 0;
    return 1;
  };
  if (GrabaCargaBicho(bGraba, &m_pPortador, p) != 0) return Falla();
  int32_t n = int32_t(m_Entradas.size());
  c.I32(n);
  if (!c.Bien() || n < 0) return Falla();
  if (bGraba) {
    for (TEntrada& e : m_Entradas) {
      if (GrabaCargaBicho(true, &e.pBicho, p) != 0) return Falla();
      // Low byte first, whatever the machine's byte order: 0x017B is stored as 7B 01 and rebuilt
      // below as 0x7B | (0x01 << 8).
      uint8_t a[2] = {uint8_t(e.uListas & 0xff), uint8_t(e.uListas >> 8)};
      c.Bytes(a, 2);
    }
    return c.Bien() ? 0 : Falla();
  }
  // Read one by one: a count larger than what the stream holds ends on the cut.
  for (int32_t i = 0; i < n; ++i) {
    TEntrada e;
    if (GrabaCargaBicho(false, &e.pBicho, p) != 0) return Falla();
    uint8_t a[2] = {0, 0};
    c.Bytes(a, 2);
    if (!c.Bien()) return Falla();
    e.uListas = uint16_t(a[0] | (a[1] << 8));
    m_Entradas.push_back(e);
  }
  return 0;
}

void CRemolque::DebugInfo(DebugTraceList* pTraza) {
  if (!pTraza) return;
  const std::string sTitulo = std::to_string(m_Entradas.size()) + " bichos Llevados";
  std::string s = "Bichos llevados: \n";
  for (const TEntrada& e : m_Entradas) s += std::string(e.pBicho ? e.pBicho->m_szToken : "") + "\n";
  pTraza->AddEntry("REMOLQUE: ", sTitulo.c_str(), s.c_str());
}
