// The focus's saved record: its fields up to the name, in their order (padding written as
// zeros), then whether it had a drawn light. The lit lists are refilled every tick.
#include <cstring>

#include "Base/Log.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// Returns false after logging, so a check can read as "condition || Refusa(...)" and the chain of
// checks stops at its first bad field with one log line.
bool Refusa(const char* szCampo, int64_t iValor) {
  GLOG("ERR: Foco logico guardado: %s fuera de rango (%lld)\n", szCampo, static_cast<long long>(iValor));
  return false;
}

bool Booleano(uint8_t b, const char* szCampo) { return b <= 1 || Refusa(szCampo, b); }

}  // namespace

int32_t FocoLogico::GrabaCarga(int32_t bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba != 0, pStream);
  uint8_t relleno[3] = {0, 0, 0};
  c.Byte(m_bInicializado);
  c.Byte(m_bEncendido);
  c.Byte(m_bElipsesValidas);
  // Three flag bytes and one filler byte put m_iEscenario at offset 4; the three fillers after
  // m_bConGrafico put m_fRadio at offset 12.
  c.Bytes(relleno, 1);
  c.I32(m_iEscenario);
  c.Byte(m_bConGrafico);
  c.Bytes(relleno, 3);
  c.F32(m_fRadio);
  c.F32(m_fOffset);
  for (float* p : {&m_vPos.x, &m_vPos.y, &m_vPos.z, &m_vTarget.x, &m_vTarget.y, &m_vTarget.z}) c.F32(*p);
  c.I32(m_iAngulo);
  for (float& f : m_afElipseInterior) c.F32(f);
  for (float& f : m_afCentroInterior) c.F32(f);
  for (float& f : m_afElipseExterior) c.F32(f);
  for (float& f : m_afCentroExterior) c.F32(f);
  c.Bytes(m_szNombre, sizeof m_szNombre);
  if (!c.Bien()) return 1;
  if (!bGraba) {
    // The record holds no pointer. GrabaCargaGrafico settles the drawn light only after the checks
    // below, so a refused record never reaches it.
    m_pFocoGrafico = nullptr;
    const bool bBien = Booleano(m_bInicializado, "inicializado") && Booleano(m_bEncendido, "encendido") &&
                       Booleano(m_bElipsesValidas, "elipses validas") && Booleano(m_bConGrafico, "con grafico") &&
                       (m_iEscenario >= -1 || Refusa("escenario", m_iEscenario)) &&
                       (std::memchr(m_szNombre, 0, sizeof m_szNombre) || Refusa("nombre sin terminar", 32));
    // The members already hold the bytes that were read, so the name is closed at its last byte to
    // stay a valid string and the focus is marked not initialised.
    if (!bBien) {
      m_szNombre[sizeof m_szNombre - 1] = '\0';
      m_bInicializado = 0;
      return 1;
    }
  }
  return GrabaCargaGrafico(bGraba, pStream);
}
