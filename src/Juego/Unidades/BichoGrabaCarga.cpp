// The unit's record in the world's saved-game section ("BICH"): its world-level fields in a fixed
// order and width, its component block in the middle. Reading goes into a unit the world has just
// created empty under its token; a failure after the token releases the unit.
#include <cstring>
#include <new>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Habitaculo.h"
#include "Juego/Unidades/Target.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr int32_t kLargoJpg = 32;  // m_pszJpg's buffer

// The tag is copied to a local buffer because Bytes overwrites it when loading. The comparison is
// made only then; when saving, success just means that the four bytes were written. The
// terminating zero is not stored, so sz4 needs at least four characters.
bool Tag(CCampoGrabacarga& c, const char* sz4) {
  char t[4];
  std::memcpy(t, sz4, 4);
  c.Bytes(t, 4);
  return c.Bien() && (c.Graba() || std::memcmp(t, sz4, 4) == 0);
}

// A unit reference through a base-class field.
int32_t RefIBicho(int32_t g, IBicho** pp, CStreamGrabacarga* pStream) {
  // GrabaCargaBicho wants a CBicho**, so the pointer goes through a local and is stored back only
  // when loading. The cast also reads the old pointer on loading, so it must be null or valid at
  // that point.
  CBicho* p = dynamic_cast<CBicho*>(*pp);
  const int32_t r = GrabaCargaBicho(g, &p, pStream);
  if (!g) *pp = p;
  return r;
}

// The value of a 32-bit enumeration or signed field as a word.
template <class E>
void Palabra(CCampoGrabacarga& c, E& e) {
  int32_t i = static_cast<int32_t>(e);
  c.I32(i);
  if (!c.Graba()) e = static_cast<E>(i);
}

// Stored low byte first whatever the machine's own order: 0x1234 goes out as 0x34, 0x12 and is
// rebuilt as 0x34 | 0x12 << 8.
void U16(CCampoGrabacarga& c, uint16_t& u) {
  uint8_t b[2] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8)};
  c.Bytes(b, 2);
  if (!c.Graba()) u = static_cast<uint16_t>(b[0] | b[1] << 8);
}

// Field 30: presence word, then the cabin's record; a loaded cabin must belong to this unit.
bool GrabaCargaHabitaculo(CBicho& b, bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint32_t u = b.m_pHabitaculo ? 1u : 0u;
  c.U32(u);
  if (!c.Bien()) return false;
  // A presence word other than 0 or 1 means that the reading is out of step with the record, so
  // the load stops before a cabin is created from it.
  if (!bGraba && u > 1) {
    GLOG("ERR: Bicho '%s': presencia del habitaculo %u\n", b.m_szToken, u);
    return false;
  }
  if (!u) return true;
  // The new cabin is attached before its record is read. If that reading fails it stays on the
  // unit, and GrabaCargaMundo then calls Libera.
  if (!bGraba && !b.m_pHabitaculo && !(b.m_pHabitaculo = new (std::nothrow) CHabitaculo)) return false;
  if (b.m_pHabitaculo->GrabaCarga(bGraba ? 1 : 0, pStream) != 0) return false;
  if (bGraba || b.m_pHabitaculo->m_pDueno == &b) return true;
  GLOG("ERR: Bicho '%s': su habitaculo guardado es de otro bicho\n", b.m_szToken);
  return false;
}

}  // namespace

int32_t CBicho::GrabaCargaMundo(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // Whatever the unit held is released before the first byte is read, so the fields below load
  // into an empty unit.
  if (!bGraba) Libera();
  c.Byte(m_bInicializado);
  if (!c.Bien()) return 1;
  // An uninitialised unit's record is this single byte, with no tags or token, and counts as a
  // success.
  if (!m_bInicializado) return 0;
  char szToken[TAM_TOKEN] = {};
  CopiaCortada(szToken, sizeof szToken, m_szToken);
  if (!Tag(c, "BICH") || GrabaCargaToken(bGraba ? 1 : 0, szToken, pStream) != 0) {
    // Only the flag has been loaded by now, so clearing it is enough to leave the unit empty. The
    // token was read into a local, and m_szToken has not changed.
    if (!bGraba) m_bInicializado = 0;
    return 1;
  }
  if (!bGraba) CopiaCortada(m_szToken, sizeof m_szToken, szToken);
  const bool bBien = GrabaCargaCamposMundo(bGraba, pStream);
  // The closing tag is moved whatever happened before it.
  const bool bCierre = Tag(c, "BICH");
  if (bBien && bCierre) return 0;
  GLOG("ERR: Bicho '%s': registro BICH roto\n", m_szToken);
  if (!bGraba) Libera();
  return 1;
}

// The order of the statements is the file format, so moving, adding or removing one makes existing
// saves unreadable. The same code runs both ways, with bGraba choosing the direction.
bool CBicho::GrabaCargaCamposMundo(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  const int32_t g = bGraba ? 1 : 0;
  if (GrabaCargaPosicion(g, &m_Pos, pStream) != 0) return false;
  c.Byte(m_bVisible);
  c.U32(m_uHTip);
  c.Byte(m_bVisibleAlemanes);
  c.Byte(m_bVisibleEfectivo);
  c.Byte(m_bEnLibreta);
  Palabra(c, m_eEstadoFisico);
  Palabra(c, m_eTipoColision);
  Palabra(c, m_eTipoInfoEspecial);
  Palabra(c, m_eBandoInicial);
  Palabra(c, m_eBando);
  c.U32(m_uMarcasInterfaz);
  c.I32(m_iEscenario);
  c.U32(m_aAngulo);
  // Written after the edge: edge 7 is stored as 7, 0 and no edge as -1, -1. On loading the value
  // is read into this local and dropped; the read is still needed to keep the next fields in step.
  int32_t iGrafo = m_iAristaRuta < 0 ? -1 : 0;
  c.I32(m_iAristaRuta);
  c.I32(iGrafo);
  c.F32(m_fParamArista);
  // c.Bien() is tested before each helper that takes the stream itself, so an error in the plain
  // fields stops the load before the helper reads from a wrong place.
  if (!c.Bien() || GrabaCargaFachadaRef(g, &m_pFachada, pStream) != 0) return false;
  c.Byte(m_bFachadaAux);
  U16(c, m_uFlagsListas);
  U16(c, m_uFlagsListas2);
  // The order inside these braces is the stored order of the eleven words, so it is part of the
  // format too.
  for (uint32_t* p : {&m_uFlagsCursor, &m_uFlagsUsable, &m_uFlagsChusma, &m_uFlagsFlasheo, &m_uFlagsBicho,
                      &m_uFlagsCogible, &m_uFlagsExtra2, &m_uPuedeConducir, &m_uConducibleComo,
                      &m_uFlagsVisibilidad[0], &m_uFlagsVisibilidad[1]})
    c.U32(*p);
  c.I32(m_iTipoTraza);
  c.I32(m_iTipoTrazaAux);
  c.I32(m_eColorLibreta);
  c.Byte(m_bIniciativaPropia);
  c.Byte(m_bDetenible);
  c.U32(m_uVehiculos);
  if (!c.Bien() || GrabaCargaSector(g, &m_pSectorPendiente, pStream) != 0) return false;
  c.Byte(m_bPosPendiente);
  c.F32(m_vPosPendiente.x);
  c.F32(m_vPosPendiente.y);
  c.F32(m_vPosPendiente.z);
  c.U32(m_aAnguloPendiente);
  c.I32(m_eRango);
  if (!c.Bien() || !GrabaCargaInfoCuadricula(bGraba, pStream)) return false;
  if (!GrabaCargaHabitaculo(*this, bGraba, pStream)) return false;
  // The chain stops at the first reference that fails. m_pContenidoEn goes through RefIBicho
  // because its declared type is the base class.
  if (GrabaCargaBicho(g, &m_pHabitaculoDentro, pStream) != 0 || GrabaCargaBicho(g, &m_pBichoAux, pStream) != 0 ||
      RefIBicho(g, &m_pContenidoEn, pStream) != 0 || GrabaCargaBicho(g, &m_pBichoAux2, pStream) != 0 ||
      GrabaCargaBicho(g, &m_pAsesino, pStream) != 0)
    return false;
  c.I32(m_iAuxMuerte);
  c.I32(m_iVidaInicial);
  c.I32(m_iVida);
  // When the components load, the unit's position, sides, flags, cabin and life are already in
  // place. The fields below, such as the death positions and the references to doors and windows,
  // are not.
  if (!c.Bien() || GrabaCargaComponentes(bGraba, pStream) != 0) return false;
  c.Byte(m_bIconoDeComportamiento);
  if (!c.Bien() || GrabaCargaPosicion(g, &m_PosMuerte, pStream) != 0 ||
      GrabaCargaPosicion(g, &m_PosVentanaMuerte, pStream) != 0 || GrabaCargaBicho(g, &m_pPortador, pStream) != 0)
    return false;
  c.I32(m_iNumAtacantes);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pTransferAUsar, pStream) != 0 || !GrabaCargaRefDummy(bGraba, pStream))
    return false;
  if (GrabaCargaBicho(g, &m_pVentanaMirada, pStream) != 0 || GrabaCargaBicho(g, &m_pPuertaMirada, pStream) != 0 ||
      GrabaCargaBicho(g, &m_pEscalaMirada, pStream) != 0 || GrabaCargaBicho(g, &m_pAccesoEscalaMirado, pStream) != 0)
    return false;
  if (!GrabaCargaRefPosPredef(bGraba, pStream)) return false;
  c.I32(m_iTransferAUsar);
  c.Byte(m_bCambioEstadoLogico);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pVehiculoPasajero, pStream) != 0 ||
      GrabaCargaBicho(g, &m_pBichoAux4, pStream) != 0 || GrabaCargaBicho(g, &m_pBichoAux5, pStream) != 0)
    return false;
  c.Byte(m_bTransferibleAAleman);
  c.Byte(m_bTransferibleAChusma);
  c.Byte(m_bEnUso);
  c.I32(m_iPesoGramos);
  if (!c.Bien() || GrabaCargaFoco(g, &m_pFoco, pStream) != 0 || GrabaCargaBicho(g, &m_pBichoAux7, pStream) != 0)
    return false;
  c.I32(m_iTicksFlasheo);
  return c.Bien() && GrabaCargaJpg(bGraba, pStream);
}

// Field 29: the unit's grid footprint behind a presence word (12 bytes: width, height, class).
bool CBicho::GrabaCargaInfoCuadricula(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  // On loading, any nonzero word counts as present here, unlike the cabin's stricter check.
  uint32_t u = m_pInfoCuadricula ? 1u : 0u;
  c.U32(u);
  if (!c.Bien()) return false;
  if (!u) return true;
  if (!bGraba && !m_pInfoCuadricula && !(m_pInfoCuadricula = new (std::nothrow) TInfoCuadricula)) return false;
  c.I32(m_pInfoCuadricula->iAncho);
  c.I32(m_pInfoCuadricula->iAlto);
  c.I32(m_pInfoCuadricula->iClase);
  return c.Bien();
}

// Field 40: presence word, then the owner's token; reading finds the dummy the world already read.
bool CBicho::GrabaCargaRefDummy(bool bGraba, CStreamGrabacarga* pStream) {
  // The search uses m_szToken, which GrabaCargaMundo has set before it loads the fields.
  return GrabaCargaDummyDeDueno(bGraba, m_pDummy, m_szToken, pStream);
}

// Field 42: the predefined position by name (empty: none).
bool CBicho::GrabaCargaRefPosPredef(bool bGraba, CStreamGrabacarga* pStream) {
  char sz[TAM_TOKEN] = {};
  if (bGraba && m_pPosPredef) CopiaCortada(sz, sizeof sz, m_pPosPredef->m_szNombre);
  if (GrabaCargaToken(bGraba ? 1 : 0, sz, pStream) != 0) return false;
  if (bGraba) return true;
  // Cleared first, so an empty name, no world or no position bank leaves the unit with no
  // predefined position. None of these makes the load fail.
  m_pPosPredef = nullptr;
  if (sz[0] && g_pMundo && g_pMundo->m_pBancoPosiciones) m_pPosPredef = g_pMundo->m_pBancoPosiciones->BuscaLista(sz);
  return true;
}

// Field 49: presence word, then the length with its terminating zero and the text. A longer
// stored text is read whole and cut to the buffer.
bool CBicho::GrabaCargaJpg(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint32_t u = m_pszJpg ? 1u : 0u;
  c.U32(u);
  if (!c.Bien()) return false;
  if (!u) return true;
  // The length counts the zero: "abc" gives 4. strnlen looks at 31 characters at most, so n is
  // never above 32 when saving.
  int32_t n = bGraba ? static_cast<int32_t>(strnlen(m_pszJpg, kLargoJpg - 1)) + 1 : 0;
  c.I32(n);
  if (!c.Bien()) return false;
  if (bGraba) {
    c.Bytes(m_pszJpg, n - 1);
    uint8_t nul = 0;
    c.Byte(nul);
    return c.Bien();
  }
  // A length of 0 is refused because even an empty text has its zero. The upper limit stops a
  // damaged length from sending the loop below past the end of the stream.
  if (n <= 0 || static_cast<size_t>(n) > pStream->DameRestantes()) {
    GLOG("ERR: Bicho '%s': texto JPG de %d bytes y solo quedan %zu\n", m_szToken, n, pStream->DameRestantes());
    return false;
  }
  delete[] m_pszJpg;
  m_pszJpg = new (std::nothrow) char[kLargoJpg]();
  if (!m_pszJpg) return false;
  // With n = 40, 32 bytes go to the buffer and the loop reads the other 8 and drops them. Without
  // that, the closing tag would be looked for in the middle of the text.
  const int32_t nGuarda = n < kLargoJpg ? n : kLargoJpg;
  c.Bytes(m_pszJpg, nGuarda);
  for (int32_t i = nGuarda; i < n && c.Bien(); ++i) {
    uint8_t b;
    c.Byte(b);
  }
  // The text is ended here whatever the file held. With n = 4 the zero goes to index 3, where the
  // stored one belongs; with n = 40 it replaces the 32nd character, at index 31.
  m_pszJpg[kLargoJpg - 1] = '\0';
  if (nGuarda > 0) m_pszJpg[nGuarda - 1] = '\0';
  return c.Bien();
}
