// The saved bodies of the rule operations and conditions: the base part (the valid byte again,
// and for conditions their evaluation state), then the class's own fields while the valid byte
// is still set. Reading resets the object first; a failing reference releases it.
#include <cstring>

#include "Juego/Intendencia/CondEvento.h"
#include "Juego/Intendencia/CondicionesBicho.h"
#include "Juego/Intendencia/CondicionesIntendencia.h"
#include "Juego/Intendencia/OperCambiaFlagsSectores.h"
#include "Juego/Intendencia/OperacionesIntendencia.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Mundo.h"
#include "Base/Log.h"
#include "Utils/GrabaCarga.h"

namespace {

int32_t Campo(bool bGraba, CStreamGrabacarga* p, void* pCampo, int32_t n) {
  return GrabaCargaCampo(p, bGraba ? 1 : 0, pCampo, n);
}

// A 32-byte token field: written with zeros after the name, read back terminated.
int32_t Token(bool bGraba, CStreamGrabacarga* p, char (&sz)[32]) {
  char buf[32] = {};
  if (bGraba) std::memcpy(buf, sz, strnlen(sz, sizeof buf - 1));
  if (Campo(bGraba, p, buf, sizeof buf)) return 1;
  if (!bGraba) {
    buf[sizeof buf - 1] = '\0';
    std::memcpy(sz, buf, sizeof buf);
  }
  return 0;
}

// A unit reference as its token string (empty for none); reading a token no unit has fails.
int32_t Bicho(bool bGraba, CStreamGrabacarga* p, IBicho*& pBicho) {
  char szToken[TAM_TOKEN] = {};
  if (bGraba && pBicho) std::memcpy(szToken, pBicho->m_szToken, strnlen(pBicho->m_szToken, TAM_TOKEN - 1));
  if (bGraba) return GrabaCargaToken(1, pBicho ? szToken : nullptr, p);
  if (GrabaCargaToken(0, szToken, p)) return 1;
  pBicho = nullptr;
  if (!szToken[0]) return 0;
  pBicho = g_pMundo ? g_pMundo->GetBicho(szToken, true) : nullptr;
  return pBicho ? 0 : 1;
}

// Raw fields packed little-endian, as the saved layout has them.
struct Bloque {
  uint8_t b[16] = {};
  void Pon(int32_t i, int32_t v) {
    for (int k = 0; k < 4; ++k) b[i + k] = uint8_t(uint32_t(v) >> (8 * k));
  }
  int32_t Lee(int32_t i) const {
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u |= uint32_t(b[i + k]) << (8 * k);
    return int32_t(u);
  }
};

// An int32 and a byte (raw 5).
int32_t EnteroYByte(bool bGraba, CStreamGrabacarga* p, int32_t& i, uint8_t& u) {
  Bloque k;
  k.Pon(0, i);
  k.b[4] = u;
  if (Campo(bGraba, p, k.b, 5)) return 1;
  if (!bGraba) i = k.Lee(0), u = k.b[4];
  return 0;
}

// The operation's base part (the valid byte twice); true when the class's own fields follow.
bool BaseOperacion(COperacionIntendencia& o, bool bGraba, CStreamGrabacarga* p, int32_t* pResultado) {
  *pResultado = o.COperacionIntendencia::grabacarga(bGraba, p);
  if (*pResultado != 0) o.m_bValido = 0;
  return *pResultado == 0 && o.m_bValido;
}

}  // namespace

// ---- Operations ----

int32_t OperCambiaFlagsSectores::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_Sectores.clear(), m_iFlagsParaActivar = m_iFlagsParaBorrar = 0;
  int32_t r;
  if (!BaseOperacion(*this, bGraba, p, &r)) return r;
  Bloque k;
  k.Pon(0, int32_t(m_Sectores.size()));
  k.Pon(4, m_iFlagsParaActivar);
  k.Pon(8, m_iFlagsParaBorrar);
  int32_t iPresente = m_Sectores.empty() ? 0 : 1;
  auto falla = [&] {
    m_Sectores.clear();
    m_bValido = 0;
    return 1;
  };
  if (Campo(bGraba, p, k.b, 12) || Campo(bGraba, p, &iPresente, 4)) return falla();
  const int32_t n = k.Lee(0);
  if (!bGraba) {
    m_iFlagsParaActivar = k.Lee(4), m_iFlagsParaBorrar = k.Lee(8);
    // Each sector is two words.
    if (iPresente && (n < 0 || uint64_t(n) * 8 > p->DameRestantes())) {
      GLOG("ERR: %d sectores en una operacion de intendencia\n", n);
      p->MarcaError();
      return falla();
    }
    if (iPresente) m_Sectores.assign(size_t(n), nullptr);
  }
  if (!iPresente) return 0;
  for (CSector*& s : m_Sectores)
    if (GrabaCargaSector(bGraba ? 1 : 0, &s, p)) return falla();
  return 0;
}

int32_t OperCambiaFlagIntendencia::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iFlag = -1, m_bValor = 1;
  int32_t r;
  if (!BaseOperacion(*this, bGraba, p, &r)) return r;
  if (EnteroYByte(bGraba, p, m_iFlag, m_bValor)) return m_bValido = 0, 1;
  return 0;
}

int32_t OperMataBicho::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_pBicho = nullptr, m_szBicho[0] = '\0';
  int32_t r;
  if (!BaseOperacion(*this, bGraba, p, &r)) return r;
  if (Bicho(bGraba, p, m_pBicho) || Token(bGraba, p, m_szBicho)) {
    m_pBicho = nullptr;
    m_bValido = 0;
    return 1;
  }
  return 0;
}

int32_t OperLanzaEvento::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iEvento = 0;
  int32_t r;
  if (!BaseOperacion(*this, bGraba, p, &r)) return r;
  if (Campo(bGraba, p, &m_iEvento, 4)) return m_bValido = 0, 1;
  return 0;
}

// ---- Conditions ----

namespace {
// The base part; true when the class's own fields follow. *pResultado is the body's result
// when they do not.
template <class C>
bool Base(C& c, bool bGraba, CStreamGrabacarga* p, int32_t* pResultado) {
  *pResultado = c.CCondicionIntendencia::grabacarga(bGraba, p);
  if (*pResultado != 0) c.m_bValido = 0;
  return *pResultado == 0 && c.m_bValido;
}
}  // namespace

int32_t CondBichoEnSector::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_szBicho[0] = '\0', m_pBicho = nullptr, m_pSector = nullptr, std::memset(m_aEstado, 0, sizeof m_aEstado);
  int32_t r;
  if (!Base(*this, bGraba, p, &r)) return r;
  if (Token(bGraba, p, m_szBicho) || GrabaCargaSector(bGraba ? 1 : 0, &m_pSector, p) ||
      Campo(bGraba, p, m_aEstado, sizeof m_aEstado))
    return m_pSector = nullptr, m_bValido = 0, 1;
  return 0;
}

int32_t CondBichoMuerto::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_szBicho[0] = '\0', m_pBicho = nullptr;
  int32_t r;
  if (!Base(*this, bGraba, p, &r)) return r;
  if (Token(bGraba, p, m_szBicho)) return m_bValido = 0, 1;
  return 0;
}

int32_t CondFlagIntendencia::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iFlag = -1, m_bValorActiva = 1;
  int32_t r;
  if (!Base(*this, bGraba, p, &r)) return r;
  if (EnteroYByte(bGraba, p, m_iFlag, m_bValorActiva)) return m_bValido = 0, 1;
  return 0;
}

int32_t CondZonaConSoldados::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iZona = -1, m_bBando = 0;
  int32_t r;
  if (!Base(*this, bGraba, p, &r)) return r;
  if (EnteroYByte(bGraba, p, m_iZona, m_bBando)) return m_bValido = 0, 1;
  return 0;
}

int32_t CondBichoEnZona::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_szBicho[0] = '\0', m_pBicho = nullptr, m_iZona = -1;
  int32_t r;
  if (!Base(*this, bGraba, p, &r)) return r;
  if (Token(bGraba, p, m_szBicho) || Campo(bGraba, p, &m_iZona, 4)) return m_bValido = 0, 1;
  return 0;
}

int32_t CondEvento::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_iEvento = 0, m_bEventoLlegado = 0;
  int32_t r;
  if (!Base(*this, bGraba, p, &r)) return r;
  if (EnteroYByte(bGraba, p, m_iEvento, m_bEventoLlegado)) return m_bValido = 0, 1;
  return 0;
}

int32_t CondBichoEnBicho::grabacarga(bool bGraba, CStreamGrabacarga* p) {
  if (!bGraba) m_szBicho[0] = m_szBichoGrande[0] = '\0', m_pBicho = m_pBichoGrande = nullptr;
  int32_t r;
  if (!Base(*this, bGraba, p, &r)) return r;
  if (Token(bGraba, p, m_szBicho) || Token(bGraba, p, m_szBichoGrande)) return m_bValido = 0, 1;
  return 0;
}
