/*
 * Converts user orders to and from network bytes and the saved game, and compares two orders field
 * by field. The verb's table row gives an argument kind, and one template, Campos, walks the union
 * fields of that kind, handing them to a visitor that packs, unpacks, saves or loads, or collects
 * them. Since writer and reader share that walk, their field order cannot drift apart. In the
 * packed form world objects travel as names or numbers and are looked up again through the world
 * service, so a lookup that fails refuses the order. CFormasOrden offers these conversions to the
 * rest of the game through an interface.
 */
#include "Juego/Manejables/OrdenesPorVerbo.h"

#include <cstdio>
#include <cstring>

#include "Base/BufferBytes.h"
#include "Base/Log.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The union's fields of an argument kind, in the order of one form. The packed and the saved
// forms differ only in where walls and facades go; `bSectorOpcional` is the verb row's flag.
// The order is const for the walks that only read it.
template <class O, class V>
void Campos(int32_t iTipo, bool bGrabado, bool bSectorOpcional, O& o, V& v) {
  // The reference follows the constness of the order: packing and comparing pass a const order,
  // unpacking and loading a writable one that the visitor fills in.
  auto& u = o.u;
  switch (iTipo) {
    // The packed form carries no argument for this kind, as EmpaquetaOrden sends the subtype
    // itself when the row asks for it.
    case 0: if (bGrabado) v.I32(o.iSubtipo); return;
    // The second argument asks the packer to complain about a null sector. The other visitors
    // ignore it, so it never changes the layout.
    case 1: v.Pos(u.pos, !bSectorOpcional); return;
    case 2: v.Unidad(u.pBicho, true); return;
    case 3: v.Dummy(u.pDummy); return;
    case 4:
    case 17: v.I32(u.aiValores[0]); return;
    case 5: {
      auto& f = u.InfoValla;
      v.Unidad(f.pValla, false), v.Byte(f.b1), v.Pos(f.pos1, false), v.Byte(f.b2), v.Pos(f.pos2, false);
      return;
    }
    case 6:
    case 18: v.I32(u.aiValores[0]), v.I32(u.aiValores[1]); return;
    case 7: for (int32_t i = 0; i < 8; ++i) v.Byte(u.aBytes[i]); return;
    // The packed form needs the position first: Desempaquetador::Lado looks the wall up in the
    // sector that this position has just given. The saved form has its own reference routine for
    // walls, which does not use the position, and puts the wall first.
    case 8:
      if (bGrabado) v.Lado(u.InfoPared.pPared, u.InfoPared.pos), v.Pos(u.InfoPared.pos, true);
      else v.Pos(u.InfoPared.pos, true), v.Lado(u.InfoPared.pPared, u.InfoPared.pos);
      return;
    case 9: {
      auto& f = u.InfoAccesoAFachada;
      // The facade leads in the saved form and follows the positions in the packed one. Kind 16
      // does it the other way round, so the cases cannot be merged without changing a format.
      if (bGrabado) v.Fachada(f.pFachada);
      v.Pos(f.pos1, false), v.Pos(f.pos2, false);
      if (!bGrabado) v.Fachada(f.pFachada);
      return;
    }
    case 10: {
      auto& f = u.InfoAccesoAFachadaDesdeCable;
      if (bGrabado) v.Fachada(f.pFachada);
      v.Pos(f.pos1, true), v.Pos(f.pos2, true);
      if (!bGrabado) v.Fachada(f.pFachada);
      v.Cable(f.pCable);
      return;
    }
    case 11: {
      auto& f = u.InfoAccesoAFachadaDesdeValla;
      if (bGrabado) v.Fachada(f.pFachada);
      v.Pos(f.pos1, false), v.Pos(f.pos2, false);
      if (!bGrabado) v.Fachada(f.pFachada);
      v.Unidad(f.pValla, false);
      return;
    }
    case 12: v.Pos(u.aPos[0], true), v.Pos(u.aPos[1], true); return;
    case 13: v.Unidad(u.apBicho[0], false), v.Unidad(u.apBicho[1], false); return;
    case 14:
    case 15: {
      auto& f = u.InfoObjeto;
      // Kind 14 carries three units and kind 15 two; the two cell values and the byte after them
      // are common to both.
      for (int32_t i = 0; i < (iTipo == 14 ? 3 : 2); ++i) v.Unidad(f.apBicho[i], false);
      v.I32(f.aiValores[0]), v.I32(f.aiValores[1]), v.Byte(f.b);
      return;
    }
    case 16: {
      auto& f = u.InfoMoversePorFachada;
      if (!bGrabado) v.Fachada(f.pFachada);
      v.Pos(f.pos, !bSectorOpcional);
      if (bGrabado) v.Fachada(f.pFachada);
      return;
    }
    case 19: {
      auto& f = u.dosBichosPos;
      v.Unidad(f.apBicho[0], false), v.Unidad(f.apBicho[1], false), v.Pos(f.pos, false);
      return;
    }
    case 20: v.Unidad(u.bichoValor.pBicho, true), v.I32(u.bichoValor.iValor); return;
    default: return;
  }
}

// May be null, so the visitors test it before each use and treat a missing world like an object
// that is not there.
IMundoGrabacarga* Mundo() { return g_ServiciosGrabacarga.pMundo; }

// A dummy goes by its owner's token and comes back as that unit's dummy.
const char* TokenDeDummy(const CDummy* p) { return p && p->m_pBicho ? p->m_pBicho->m_szToken : ""; }
CDummy* DummyDe(const char* szDueno) {
  const IBicho* pDueno = Mundo() ? Mundo()->GetBicho(szDueno, false) : nullptr;
  return pDueno ? pDueno->m_pDummy : nullptr;
}

// ---- Packing.

class Empaquetador {
 public:
  Empaquetador(std::vector<uint8_t>& destino, const char* szVerbo) : m_Destino(destino), m_szVerbo(szVerbo) {}

  void Byte(uint8_t b) { m_Destino.push_back(b); }
  void I32(int32_t i) {
    // Shifting the unsigned copy gives the low byte first whatever the sign or the machine: 258
    // goes out as 02 01 00 00.
    const auto u = static_cast<uint32_t>(i);
    for (int32_t k = 0; k < 32; k += 8) Byte(static_cast<uint8_t>(u >> k));
  }
  void Texto(const char* sz) {
    // A null text becomes an empty one, a lone NUL, so the reader still finds a complete field.
    const size_t n = sz ? std::strlen(sz) : 0;
    m_Destino.insert(m_Destino.end(), sz, sz + n);
    Byte(0);
  }
  // A null unit is packed as an empty name, which the reader takes as no unit. bObligada only
  // decides whether the null is reported.
  void Unidad(IBicho* p, bool bObligada) {
    if (!p && bObligada) {
      ASSERTGLOG(p, "ERR: -red- BICHO NULO EN UNA ORDEN RED: %s\n", m_szVerbo);
    }
    Texto(p ? p->m_szToken : "");
  }
  void Dummy(CDummy* p) {
    ASSERTGLOG(p, "ERR: -red- DUMMY NULO EN UNA ORDEN RED: %s\n", m_szVerbo);
    Texto(TokenDeDummy(p));
  }
  void Pos(const TDescriptorPos& pos, bool bCompruebaSector) {
    if (bCompruebaSector && !pos.pSector) {
      ASSERTGLOG(pos.pSector, "ERR: -red- SECTOR NULO EN UNA ORDEN: %s\n", m_szVerbo);
    }
    const float af[3] = {pos.vPos.x, pos.vPos.y, pos.vPos.z};
    for (float f : af) {
      uint32_t u;
      // The bits of the float are copied, not its value converted, so the coordinate arrives
      // exactly as it was.
      std::memcpy(&u, &f, 4);
      I32(static_cast<int32_t>(u));
    }
    int32_t iNumero = SECTOR_EMPAQUETADO_NULO, iEscenario = ESCENARIO_EMPAQUETADO_NULO;
    if (pos.pSector && Mundo()) {
      iNumero = Mundo()->NumeroSector(pos.pSector);
      iEscenario = Mundo()->IndiceMapaDeSector(pos.pSector);
      // If the world cannot number the sector, both words become the null pair. The reader accepts
      // that pair as no sector, whereas half a pair would make it refuse the order.
      if (iNumero < 0 || iEscenario < 0) iNumero = SECTOR_EMPAQUETADO_NULO, iEscenario = ESCENARIO_EMPAQUETADO_NULO;
    }
    I32(iNumero), I32(iEscenario);
  }
  void Lado(CLadoSector* p, const TDescriptorPos&) {
    ASSERTGLOG(p, "ERR: -red- PARED NULA EN UNA ORDEN: %s\n", m_szVerbo);
    // -1 stands for no wall, and the reader skips the lookup for it. Fachada uses the same value.
    I32(p && Mundo() ? Mundo()->IndiceLado(p) : -1);
  }
  void Fachada(::Fachada* p) {
    ASSERTGLOG(p, "FACHADA NULA EN UNA ORDEN :%s \n", m_szVerbo);
    I32(p && Mundo() ? Mundo()->IdFachada(p) : -1);
  }
  void Cable(CCable* p) { Texto(p && Mundo() ? Mundo()->NombreCable(p) : ""); }

 private:
  std::vector<uint8_t>& m_Destino;
  const char* m_szVerbo;
};

// ---- Unpacking: every name must be found again, or the order is refused. An order that names
// something missing is still read to its end, so that the orders after it in a message stay whole.

class Desempaquetador {
 public:
  // Without bInforma a refusal is not logged: the network driver reports its peers' orders that
  // cannot be read, a line a second.
  Desempaquetador(CBufferBytes& b, bool bInforma) : m_Buffer(b), m_bInforma(bInforma) {}

  // Lee says whether the bytes could be read, Bien whether they also made sense. Reading goes on
  // while Lee holds, even after a name was not found, which is what keeps the buffer placed at the
  // next order.
  bool Lee() const { return !m_Buffer.HayError(); }
  bool Bien() const { return m_bBien && Lee(); }
  void Falla(const char* szQue, const char* szDato) {
    // Only the first failure of an order is logged.
    if (m_bBien && m_bInforma) GLOG("ERR: -red- Orden recibida con %s no v\xE1lido: '%s'\n", szQue, szDato);
    m_bBien = false;
  }
  void Byte(uint8_t& b) { m_Buffer.Lee(&b, 1); }
  void I32(int32_t& i) {
    uint8_t a[4] = {};
    m_Buffer.Lee(a, 4);
    // The bytes are widened to unsigned before shifting, as a top byte of 0x80 or more shifted by
    // 24 would not fit a signed int. FF FF FF FF gives -1.
    i = static_cast<int32_t>(a[0] | uint32_t(a[1]) << 8 | uint32_t(a[2]) << 16 | uint32_t(a[3]) << 24);
  }
  // False at a missing NUL or a name too long for a token.
  bool Texto(char (&sz)[TAM_TOKEN]) {
    if (!Lee()) return false;
    m_Buffer.Lee(sz, 0, false, TAM_TOKEN);
    if (!Lee()) Falla("un nombre", "");
    return Lee();
  }
  void Unidad(IBicho*& p, bool) {
    p = nullptr;
    char sz[TAM_TOKEN] = {};
    // An empty name is a valid null, whether or not the field is obligatory. The addressee, which
    // must exist, is checked apart in DesempaquetaOrden.
    if (!Texto(sz) || !sz[0]) return;
    p = Mundo() ? Mundo()->GetBicho(sz, false) : nullptr;
    if (!p) Falla("un bicho", sz);
  }
  void Dummy(CDummy*& p) {
    p = nullptr;
    char sz[TAM_TOKEN] = {};
    if (!Texto(sz) || !sz[0]) return;
    p = DummyDe(sz);
    if (!p) Falla("un dummy", sz);
  }
  void Pos(TDescriptorPos& pos, bool) {
    float af[3];
    for (float& f : af) {
      int32_t i = 0;
      I32(i);
      std::memcpy(&f, &i, 4);
    }
    pos.vPos = {af[0], af[1], af[2]};
    pos.pSector = nullptr;
    int32_t iNumero = 0, iEscenario = 0;
    I32(iNumero), I32(iEscenario);
    // Both words must hold their null values to mean no sector. With only one of them null the
    // lookup is tried, and a failed one refuses the order.
    if (!Lee() || (iNumero == SECTOR_EMPAQUETADO_NULO && iEscenario == ESCENARIO_EMPAQUETADO_NULO)) return;
    IMundoGrabacarga* m = Mundo();
    // The number is packed before the map, but GetSector takes the map first. Negative values are
    // not passed on, and without sector maps the sector stays null and the order is refused.
    if (m && m->HayMapasSectores() && iNumero >= 0 && iEscenario >= 0) pos.pSector = m->GetSector(iEscenario, iNumero);
    if (!pos.pSector) {
      char sz[32];
      std::snprintf(sz, sizeof sz, "%d %d", iNumero, iEscenario);
      Falla("un sector", sz);
    }
  }
  void Lado(CLadoSector*& p, const TDescriptorPos& pos) {
    p = nullptr;
    int32_t iLado = -1;
    I32(iLado);
    if (!Lee() || iLado == -1) return;
    // The index comes from outside, so it is checked against the number of sides of the sector
    // before the lookup. The sign is tested first because the comparison is unsigned. A wall whose
    // position had no sector is refused as well.
    if (pos.pSector && iLado >= 0 && uint32_t(iLado) < pos.pSector->m_nLados && Mundo())
      p = Mundo()->GetLado(pos.pSector, iLado);
    if (!p) {
      char sz[16];
      std::snprintf(sz, sizeof sz, "%d", iLado);
      Falla("una pared", sz);
    }
  }
  void Fachada(::Fachada*& p) {
    p = nullptr;
    int32_t iId = -1;
    I32(iId);
    if (!Lee() || iId == -1) return;
    p = Mundo() ? Mundo()->GetFachada(iId) : nullptr;
    if (!p) {
      char sz[16];
      std::snprintf(sz, sizeof sz, "%d", iId);
      Falla("una fachada", sz);
    }
  }
  void Cable(CCable*& p) {
    p = nullptr;
    char sz[TAM_TOKEN] = {};
    if (!Texto(sz) || !sz[0]) return;
    p = Mundo() ? Mundo()->GetCable(sz) : nullptr;
    if (!p) Falla("un cable", sz);
  }

 private:
  CBufferBytes& m_Buffer;
  bool m_bInforma;
  bool m_bBien = true;
};

// ---- The saved form, both ways, through the saved game's reference routines.

class Grabador {
 public:
  Grabador(bool bGraba, CStreamGrabacarga* s) : m_Campo(bGraba, s), m_pStream(s), m_iGraba(bGraba ? 1 : 0) {}

  // After the first failure the other methods stop touching the stream, so the walk in Campos can
  // run to its end without checking each field.
  bool Bien() const { return m_bBien && m_Campo.Bien(); }
  void Byte(uint8_t& b) { if (Bien()) m_Campo.Bytes(&b, 1); }
  void I32(int32_t& i) { if (Bien()) m_Campo.I32(i); }
  void Unidad(IBicho*& p, bool) {
    if (!Bien()) return;
    // The union holds IBicho pointers and the saved game's routine takes a CBicho, so the
    // reference goes through a local and is stored back, which matters when loading.
    CBicho* b = static_cast<CBicho*>(p);
    m_bBien = GrabaCargaBicho(m_iGraba, &b, m_pStream) == 0;
    p = b;
  }
  // A presence word, then the owner's token.
  void Dummy(CDummy*& p) {
    char sz[TAM_TOKEN] = {};
    if (m_iGraba) std::snprintf(sz, sizeof sz, "%s", TokenDeDummy(p));
    // When loading sz is empty here and the word read replaces this value. When saving, a dummy
    // without an owner counts as absent.
    uint32_t uPresente = sz[0] ? 1u : 0u;
    if (Bien()) m_Campo.U32(uPresente);
    // An absent dummy leaves p untouched when loading; it is null because GrabaCargaOrden empties
    // the order beforehand.
    if (!Bien() || !uPresente) return;
    m_bBien = GrabaCargaToken(m_iGraba, sz, m_pStream) == 0;
    if (!Bien() || m_iGraba) return;
    // Unlike an absent dummy, one that was saved with a name and is not found makes the load fail.
    p = DummyDe(sz);
    if (!p) GLOG("ERR: Orden guardada con un dummy que no existe: '%s'\n", sz);
    m_bBien = p != nullptr;
  }
  void Pos(TDescriptorPos& pos, bool) { if (Bien()) m_bBien = GrabaCargaPosicion(m_iGraba, &pos, m_pStream) == 0; }
  void Lado(CLadoSector*& p, const TDescriptorPos&) {
    if (Bien()) m_bBien = GrabaCargaLadoSectorRef(m_iGraba, &p, m_pStream) == 0;
  }
  void Fachada(::Fachada*& p) { if (Bien()) m_bBien = GrabaCargaFachadaRef(m_iGraba, &p, m_pStream) == 0; }
  void Cable(CCable*& p) { if (Bien()) m_bBien = GrabaCargaCableRef(m_iGraba, &p, m_pStream) == 0; }

 private:
  CCampoGrabacarga m_Campo;
  CStreamGrabacarga* m_pStream;
  int32_t m_iGraba;
  bool m_bBien = true;
};

// ---- Field equality: the fields of both orders in the same walk, compared pairwise.

class Recolector {
 public:
  // Points at a field inside the order and copies nothing, so both orders must outlive the
  // comparison.
  struct TCampo {
    const void* p;
    size_t n;
  };
  void Byte(const uint8_t& b) { m_Campos.push_back({&b, 1}); }
  void I32(const int32_t& i) { m_Campos.push_back({&i, 4}); }
  // Records the address of the pointer field itself, so the comparison asks whether both orders
  // name the same object, not whether two objects look alike.
  template <class T>
  void Puntero(T* const& p) { m_Campos.push_back({&p, sizeof p}); }
  void Unidad(IBicho* const& p, bool) { Puntero(p); }
  void Dummy(CDummy* const& p) { Puntero(p); }
  void Pos(const TDescriptorPos& pos, bool) {
    // Coordinates are compared by their bits, the right test for a form that copies the bits: 0.0
    // and -0.0 count as different.
    m_Campos.push_back({&pos.vPos, sizeof pos.vPos});
    Puntero(pos.pSector);
  }
  void Lado(CLadoSector* const& p, const TDescriptorPos&) { Puntero(p); }
  void Fachada(::Fachada* const& p) { Puntero(p); }
  void Cable(CCable* const& p) { Puntero(p); }

  bool Igual(const Recolector& otro) const {
    // The sizes are compared before any memcmp, so that neither list is read past its end.
    if (m_Campos.size() != otro.m_Campos.size()) return false;
    for (size_t i = 0; i < m_Campos.size(); ++i)
      if (m_Campos[i].n != otro.m_Campos[i].n || std::memcmp(m_Campos[i].p, otro.m_Campos[i].p, m_Campos[i].n) != 0)
        return false;
    return true;
  }

 private:
  std::vector<TCampo> m_Campos;
};

class CFormasOrden final : public IFormasOrden {
 public:
  // Rows are found by verb number, so row i must carry verb i. The loop goes on after a bad row
  // and logs a line for each.
  bool CompruebaTabla() const override {
    bool bEntera = true;
    for (int32_t i = 0; i < NUM_VERBOS; ++i) {
      const TFilaVerbo* pFila = GetFilaVerbo(i);
      if (pFila && pFila->iVerbo == i) continue;
      GLOG("ERR: En la tabla de GestorOrdenesUsuario.cpp, no est\xE1 completa o est\xE1 mal.\n");
      bEntera = false;
    }
    return bEntera;
  }
  const char* NombreVerbo(const TOrdenUsuario& orden) const override {
    const TFilaVerbo* pFila = GetFilaVerbo(orden.eVerbo);
    return pFila ? pFila->szNombre : "?";
  }
  void Empaqueta(const IBicho* pBicho, const TOrdenUsuario& orden, std::vector<uint8_t>& destino) const override {
    EmpaquetaOrden(pBicho, orden, destino);
  }
  bool Desempaqueta(CBufferBytes& buffer, IBicho*& pBicho, TOrdenUsuario& orden) const override {
    return DesempaquetaOrden(buffer, pBicho, orden);
  }
  const char* EntregaDeRed(CBufferBytes& buffer) const override {
    IBicho* pBicho = nullptr;
    TOrdenUsuario orden;
    // Refusals are silent here: null tells the caller, which decides what to report.
    if (!DesempaquetaOrden(buffer, pBicho, orden, false)) return nullptr;
    const char* szVerbo = NombreVerbo(orden);
    GLOG("INF: %s\n", szVerbo);
    // The order lives for the call: the unit copies what it keeps.
    pBicho->RecibeMensaje(MSG_ORDEN_USUARIO, reinterpret_cast<intptr_t>(&orden));
    return szVerbo;
  }
  // Packs the order, reads it back and returns as bits what did not survive. If reading is refused
  // pLeido stays null, so with a real pBicho both bits are set.
  int32_t CompruebaEmpaquetado(const IBicho* pBicho, const TOrdenUsuario& orden) const override {
    std::vector<uint8_t> paquete;
    EmpaquetaOrden(pBicho, orden, paquete);
    CBufferBytes lectura;
    lectura.Set(static_cast<uint32_t>(paquete.size()), paquete.data(), CBufferBytes::MODO_PRESTADO);
    IBicho* pLeido = nullptr;
    TOrdenUsuario leida;
    const bool bLeida = DesempaquetaOrden(lectura, pLeido, leida);
    int32_t iDifiere = 0;
    if (!bLeida || !MismosCamposOrden(orden, leida)) iDifiere |= DIFIERE_ORDEN;
    if (pLeido != pBicho) iDifiere |= DIFIERE_BICHO;
    return iDifiere;
  }
};

}  // namespace

// Layout: the unit's name with its NUL, the verb in two bytes with the low one first, a subtype
// byte if the row has one, then the argument. DesempaquetaOrden reads in exactly this order, so
// the two must change together.
void EmpaquetaOrden(const IBicho* pBicho, const TOrdenUsuario& orden, std::vector<uint8_t>& destino) {
  const TFilaVerbo* pFila = GetFilaVerbo(orden.eVerbo);
  const char* szVerbo = pFila ? pFila->szNombre : "?";
  Empaquetador e(destino, szVerbo);
  e.Texto(pBicho ? pBicho->m_szToken : "");
  const auto uVerbo = static_cast<uint16_t>(orden.eVerbo);
  e.Byte(static_cast<uint8_t>(uVerbo)), e.Byte(static_cast<uint8_t>(uVerbo >> 8));
  // Without a row the argument kind is unknown, so the packet ends after the verb, and a reader
  // with the same table refuses it.
  if (!pFila) return;
  // Only the low byte travels, so the subtype comes back as a value from 0 to 255. For a verb
  // without the flag nothing is sent and the reader leaves it at 0.
  if (pFila->bSubtipo) e.Byte(static_cast<uint8_t>(orden.iSubtipo));
  Campos(pFila->iTipoArgumento, false, pFila->bPermitirSectorNulo != 0, orden, e);
}

bool DesempaquetaOrden(CBufferBytes& buffer, IBicho*& pBicho, TOrdenUsuario& orden, bool bInforma) {
  orden = TOrdenUsuario{};
  pBicho = nullptr;
  Desempaquetador d(buffer, bInforma);
  // The addressee is kept in a local and handed over only at the end, so the caller sees null
  // whenever the order is refused.
  IBicho* pDestino = nullptr;
  d.Unidad(pDestino, true);
  // Unidad lets an empty name pass as null, but an order must have somebody to receive it.
  if (d.Lee() && !pDestino) d.Falla("un bicho", "");
  uint8_t a[2] = {};
  d.Byte(a[0]), d.Byte(a[1]);
  const int32_t iVerbo = a[0] | a[1] << 8;
  const TFilaVerbo* pFila = GetFilaVerbo(iVerbo);
  // With an unknown verb the length of its argument is unknown too, so nothing more is read and
  // the buffer stays just after the verb.
  if (d.Lee() && !pFila) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "%d", iVerbo);
    d.Falla("un verbo", sz);
  }
  if (d.Lee() && pFila) {
    orden.eVerbo = static_cast<TVerbo>(iVerbo);
    uint8_t bSubtipo = 0;
    if (pFila->bSubtipo) d.Byte(bSubtipo);
    orden.iSubtipo = bSubtipo;
    Campos(pFila->iTipoArgumento, false, pFila->bPermitirSectorNulo != 0, orden, d);
    // An inventory cell off the grid's top or left edge names no cell of any grid.
    const auto& f = orden.u.InfoObjeto;
    // The cell is checked only for the kinds whose union member is InfoObjeto, as for any other
    // kind these bytes mean something else. A cell of -1 and 3 is refused, one of 0 and 0 passes.
    // The order has already been read whole, so the next one is not disturbed.
    if (d.Lee() && (pFila->iTipoArgumento == 14 || pFila->iTipoArgumento == 15) &&
        (f.aiValores[0] < 0 || f.aiValores[1] < 0)) {
      char sz[32];
      std::snprintf(sz, sizeof sz, "%d %d", int(f.aiValores[0]), int(f.aiValores[1]));
      d.Falla("una celda de inventario", sz);
    }
  }
  if (!d.Bien()) {
    if (buffer.HayError() && bInforma) GLOG("ERR: -red- Orden recibida incompleta\n");
    // Some fields may have been filled before the failure, so the order is emptied and nothing
    // half read gets out.
    orden = TOrdenUsuario{};
    return false;
  }
  pBicho = pDestino;
  return true;
}

int32_t SerializaOrden(bool bGraba, CStreamGrabacarga* pStream, TOrdenUsuario* pOrden) {
  // The order must already have a valid verb even when loading, which GrabaCargaOrden ensures by
  // putting the key in it first. Returns 0 on success and 1 on failure.
  if (!pOrden || !GetFilaVerbo(pOrden->eVerbo)) return 1;
  Grabador g(bGraba, pStream);
  int32_t iVerbo = pOrden->eVerbo;
  g.I32(iVerbo);
  // Looked up again because loading may have changed iVerbo, and it is the verb from the stream
  // that decides which fields follow.
  const TFilaVerbo* pFila = GetFilaVerbo(iVerbo);
  if (!g.Bien() || !pFila) {
    if (!bGraba) *pOrden = TOrdenUsuario{};
    return 1;
  }
  pOrden->eVerbo = static_cast<TVerbo>(iVerbo);
  Campos(pFila->iTipoArgumento, true, pFila->bPermitirSectorNulo != 0, *pOrden, g);
  // The subtype closes the record for every verb, in full 32 bits, unlike the single optional byte
  // of the packed form. Kind 0 has then stored it twice, once as its argument and once here.
  g.I32(pOrden->iSubtipo);
  if (g.Bien()) return 0;
  if (!bGraba) *pOrden = TOrdenUsuario{};
  return 1;
}

// All verbs share one routine; null means that the verb has no row, which is how a wrong key is
// recognised.
TFuncSerializaOrden GetFuncSerializaOrden(int32_t iVerbo) { return GetFilaVerbo(iVerbo) ? SerializaOrden : nullptr; }

// Writes the verb as a key and then the order, whose record begins with the verb again. When
// loading, the key is validated and placed in an emptied order before the routine runs.
bool GrabaCargaOrden(CCampoGrabacarga& c, bool bGraba, TOrdenUsuario& orden, CStreamGrabacarga* pStream) {
  int32_t iClave = orden.eVerbo;
  c.I32(iClave);
  if (!c.Bien()) return false;
  const TFuncSerializaOrden fn = GetFuncSerializaOrden(iClave);
  if (!fn) {
    GLOG("ERR: Orden guardada con verbo %d no v\xE1lido\n", iClave);
    if (!bGraba) orden = TOrdenUsuario{};
    return false;
  }
  if (!bGraba) {
    orden = TOrdenUsuario{};
    orden.eVerbo = static_cast<TVerbo>(iClave);
  }
  if (fn(bGraba, pStream, &orden) != 0) return false;
  // The second copy of the verb must match the key. A record with key 5 that holds verb 7 is
  // refused and the order emptied, even if its fields were read without error.
  if (orden.eVerbo == iClave) return true;
  GLOG("ERR: Orden guardada con verbo %d tras la clave %d\n", orden.eVerbo, iClave);
  orden = TOrdenUsuario{};
  return false;
}

bool MismosCamposOrden(const TOrdenUsuario& a, const TOrdenUsuario& b) {
  if (a.eVerbo != b.eVerbo || a.iSubtipo != b.iSubtipo) return false;
  const TFilaVerbo* pFila = GetFilaVerbo(a.eVerbo);
  // Without a row there are no known fields to compare, so an equal verb and subtype are enough.
  if (!pFila) return true;
  Recolector ra, rb;
  // Both orders are walked with the same flags, so the fields pair up one to one. Only the fields
  // of this kind count, and leftovers in the rest of the union do not make two orders differ.
  Campos(pFila->iTipoArgumento, true, false, a, ra);
  Campos(pFila->iTipoArgumento, true, false, b, rb);
  return ra.Igual(rb);
}

IFormasOrden& FormasOrden() {
  static CFormasOrden formas;
  return formas;
}
