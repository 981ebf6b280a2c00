// The soldier's saved record "ALES": its own fields in their fixed order, the perception's "SENT"
// and the movement manager's "GMOV" inside it, and the block of its other sub-objects, each behind
// a presence word (0 or 1; any other word refuses the record, as does a state value outside its
// table or a count past the bytes left). The fields that no state reads are kept in the reserve.
#include <cstdlib>
#include <cstring>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/Armas/GestorDisparador.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/AlemanScriptGraba_local.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/MapaInvasion.h"
#include "Juego/Unidades/SeguidorInvasion.h"
#include "Juego/Unidades/ServiciosUnidades.h"
#include "Juego/Unidades/SigueScript.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/Muerte.h"
#include "Juego/UtilesCompor/ReproductorSecuencias.h"
#include "Juego/UtilesCompor/Vigilador.h"
#include "Utils/Aleatorio.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

// The least a saved position takes in the record. Lista multiplies it by a count just read, to
// refuse counts that the bytes left cannot hold.
constexpr size_t MIN_POSICION = 20;  // 12 bytes and two sector words
constexpr size_t MIN_BICHO = 4;      // an empty token

// The highest value of each state word the record may hold.
struct TRangoEstado {
  // Used only in the log line, to say which state word was refused.
  const char* szNombre;
  // A pointer to member, so that one loop can check each state word of the structure without
  // naming it.
  int32_t TEstadosAleman::*pCampo;
  // Inclusive: a value equal to it passes. The lower limit is 0 for each of them.
  int32_t iMaximo;
};
// A state added to one of these tables needs its limit raised here too, or a soldier saved in that
// state will be refused on load.
constexpr TRangoEstado kRangos[] = {
    {"STG", &TEstadosAleman::eGlobal, STG_EN_TRAMPA_FOSO}, {"STI", &TEstadosAleman::eIndep, 32},
    {"SSTI", &TEstadosAleman::eSubIndep, 107},             {"STS", &TEstadosAleman::eScript, 17},
    {"SSTS", &TEstadosAleman::eSubScript, 14},             {"STV", &TEstadosAleman::eInvasion, STV_INVADIENDO},
    {"SSTV", &TEstadosAleman::eSubInvasion, 5},            {"STP", &TEstadosAleman::ePatrulla, STP_QUIETO_EN_SITIO}};

// Called once the whole record has been read, and only on load. It stops at the first word out of
// range, so a record with several bad states logs one.
bool EstadosValidos(const TEstadosAleman& e) {
  for (const TRangoEstado& r : kRangos)
    if (e.*r.pCampo < 0 || e.*r.pCampo > r.iMaximo) {
      GLOG("ERR: AlemanScript: estado %s %d desconocido en el registro ALES\n", r.szNombre, e.*r.pCampo);
      return false;
    }
  return true;
}

// Writes the tag, or reads it and compares. The missing tag is logged only while the stream is
// still good; after a stream failure the tag says nothing about the record's layout.
bool Etiqueta(CCampoGrabacarga& c, const char* szTag) {
  if (c.Etiqueta(szTag)) return true;
  if (c.Bien()) GLOG("ERR: AlemanScript: falta la etiqueta %.4s en el registro ALES\n", szTag);
  return false;
}

// The record's name in its log lines.
constexpr const char* kRegistroALES = "AlemanScript (ALES)";

// An owned sub-object behind its presence word, made fresh on load (by `crea`, or as a plain T)
// before it reads itself.
template <class T, class FnGraba, class FnCrea>
bool Subobjeto(CCampoGrabacarga& c, std::unique_ptr<T>& p, const char* szQue, FnGraba graba, FnCrea crea) {
  // On saving this says whether the object exists; on loading Presencia replaces it with what the
  // record says.
  bool bHay = p != nullptr;
  if (!c.Presencia(bHay, kRegistroALES, szQue)) return false;
  if (!c.Graba()) {
    // Loading replaces the object the soldier had: a new one takes its place, or none when the
    // presence word is 0. The unique_ptr frees the old one.
    p = bHay ? crea() : nullptr;
    // A maker may return null, as the script follower's does when no factory is set. The record
    // holds data for an object that cannot be read, so the load stops here.
    if (bHay && !p) {
      GLOG("ERR: AlemanScript: no se puede crear %s del registro ALES\n", szQue);
      return false;
    }
  }
  if (!bHay) return true;
  // The callback returns 0 for success, as the grabacarga methods do. A helper that returns true
  // for success has to be turned round by its caller, as is done for the invasion step.
  if (graba(*p) == 0) return true;
  GLOG("ERR: AlemanScript: no se ha podido %s %s en el registro ALES\n", c.Graba() ? "grabar" : "cargar", szQue);
  return false;
}

// For types that can be built without arguments: passes make_unique as the maker to the general
// form above.
template <class T, class FnGraba>
bool Subobjeto(CCampoGrabacarga& c, std::unique_ptr<T>& p, const char* szQue, FnGraba graba) {
  return Subobjeto(c, p, szQue, graba, [] { return std::make_unique<T>(); });
}

// The field order and the array sizes of TVistaEspecial are the saved layout: lengthening one of
// its arrays would shift each field that follows in the record.
bool VistaEspecial(CCampoGrabacarga& c, TVistaEspecial& v) {
  for (uint32_t& u : v.auCeros) c.U32(u);
  for (uint32_t& u : v.aAmplitud) c.U32(u);
  c.U32(v.aBarrido);
  c.U32(v.aVelocidadBarrido);
  for (float& f : v.afDistancia) c.F32(f);
  return c.Bien();
}

// The soldier keeps both special views or neither: one without the other refuses the record.
bool VistasJuntas(bool bVigilador, bool bVista) {
  // On saving both flags come from the same configuration field, so they can differ only in a
  // loaded record.
  if (bVigilador == bVista) return true;
  GLOG("ERR: AlemanScript: el registro ALES trae la vista especial %s sin la %s\n", bVigilador ? "del vigilador" : "propia",
       bVigilador ? "propia" : "del vigilador");
  return false;
}

// The ring's write index of the sniper's last target positions: 0 to 3.
bool HistValido(const CCampoGrabacarga& c, int32_t i) {
  // Only a loaded index is checked, because a bad one would later point outside the four saved
  // positions. Index 3 passes, 4 and -1 are refused.
  if (c.Graba() || (i >= 0 && i < 4)) return true;
  GLOG("ERR: AlemanScript: indice %d del historial del francotirador fuera de 0..3 en el registro ALES\n", i);
  return false;
}

// Wraps one byte as a condition, so that it can stand between two sub-objects in a chain joined by
// && and keep its place in the record.
bool UnByte(CCampoGrabacarga& c, uint8_t& b) {
  c.Byte(b);
  return c.Bien();
}

// A text of a fixed size: one that fills it without its end is cut to fit, logged.
void TerminaTexto(const CCampoGrabacarga& c, char* sz, size_t n) {
  // Only the last byte is looked at: a text that ends earlier leaves whatever follows its end
  // untouched.
  if (c.Graba() || sz[n - 1] == '\0') return;
  // The end is set even when the stream has failed, so the log line and later readers never run
  // past the array; the log itself waits for a good stream.
  sz[n - 1] = '\0';
  if (c.Bien()) GLOG("ERR: AlemanScript: texto de %u bytes sin terminar en el registro ALES: %s\n", unsigned(n), sz);
}

bool Texto32(CCampoGrabacarga& c, char (&sz)[32]) {
  // All 32 bytes go through whatever the length of the text, which keeps the record's layout
  // fixed.
  c.Bytes(sz, 32);
  TerminaTexto(c, sz, sizeof sz);
  return c.Bien();
}

// A predefined-position list by name; a name that names none refuses the record.
bool ListaPosPredef(bool bGraba, IPosicionPredefinida*& pLista, CStreamGrabacarga* pStream) {
  // Starts as an empty text, and a null list is saved as that empty name.
  char sz[32] = {};
  if (bGraba && pLista) CopiaCortada(sz, sizeof sz, pLista->m_szNombre);
  if (GrabaCargaToken(bGraba ? 1 : 0, sz, pStream) != 0) return false;
  // An empty name on load is no error: the soldier had no list, and pLista stays as it was.
  if (bGraba || !sz[0]) return true;
  // The list is looked up in the world's bank, so the world and its bank must exist before a
  // soldier with a named list is loaded; otherwise the name counts as not found.
  CBancoPosiciones* pBanco = g_pMundo ? g_pMundo->m_pBancoPosiciones : nullptr;
  pLista = pBanco ? pBanco->BuscaLista(sz) : nullptr;
  if (!pLista) GLOG("ERR: AlemanScript: no hay posiciones predefinidas %s\n", sz);
  return pLista != nullptr;
}

// The footprints' record: its unit by token, the direction and two words, the position.
bool GrabaCargaPisada(bool bGraba, TPisadaEvento& k, CStreamGrabacarga* p) {
  // The helpers take the direction as 1 for saving and 0 for loading, and return 0 on success.
  const int32_t g = bGraba ? 1 : 0;
  if (GrabaCargaBicho(g, &k.pDueno, p) != 0) return false;
  // The field reader shares the stream with the helpers, so the order of the calls alone decides
  // where each field lies.
  CCampoGrabacarga c(bGraba, p);
  c.F32(k.fAngulo);
  c.I32(k.iValor);
  c.I32(k.iNumero);
  return c.Bien() && GrabaCargaPosicion(g, &k.Pos, p) == 0;
}

// The invasion step: its kind, the node it leads to, its unit (transfer or fence), its
// predefined position by name and its route name.
bool GrabaCargaDatosInvasion(bool bGraba, TOperacionInvasion& d, CStreamGrabacarga* p) {
  const int32_t g = bGraba ? 1 : 0;
  CCampoGrabacarga c(bGraba, p);
  c.I32(d.iTipo);
  if (!c.Bien()) return false;
  // The kind is checked before anything else of the step is read, so a bad one stops the load at
  // once. Kinds 0 to 5 pass.
  if (!bGraba && (d.iTipo < 0 || d.iTipo > 5)) {
    GLOG("ERR: AlemanScript: paso de invasion de tipo %d en el registro ALES\n", d.iTipo);
    return false;
  }
  // The helper needs a pointer to a CBicho pointer, and the field has another type. The unit goes
  // through this local and is stored back below, which changes nothing on saving.
  CBicho* pBicho = static_cast<CBicho*>(d.pBicho);
  if (GrabaCargaPosicion(g, &d.Pos, p) != 0 || GrabaCargaBicho(g, &pBicho, p) != 0) return false;
  d.pBicho = pBicho;
  IPosicionPredefinida* pPlaza = d.pPlaza;
  char sz[32] = {};
  if (bGraba && pPlaza) CopiaCortada(sz, sizeof sz, pPlaza->m_szNombre);
  if (GrabaCargaToken(g, sz, p) != 0) return false;
  if (!bGraba) {
    CBancoPosiciones* pBanco = g_pMundo ? g_pMundo->m_pBancoPosiciones : nullptr;
    // Unlike ListaPosPredef, a name that finds no list does not refuse the record here: the step
    // is left with a null position.
    d.pPlaza = sz[0] && pBanco ? pBanco->BuscaLista(sz) : nullptr;
  }
  c.Bytes(d.szRuta, 32);
  // The route name was read as raw bytes, so its end is forced here; at most 31 characters remain.
  d.szRuta[31] = '\0';
  return c.Bien();
}

}  // namespace

// ---- The reserve: saved fields that no state reads ----

bool CPasadaReserva::Campo(char cCodigo, int32_t iBytes) {
  // Each kind of field has its own list and its own index in the reserve. A value is found again
  // by its order among those of its kind, so saving must ask for the same fields in the same order
  // as loading.
  const int32_t g = m_bGraba ? 1 : 0;
  switch (cCodigo) {
    case 'C': {
      // Kept as an offset, not as a pointer: the resize below may move the buffer, so the address
      // is taken only after it. Two fields of 4 and 1 bytes lie at offsets 0 and 4.
      const size_t i = m_iByte;
      m_iByte += size_t(iBytes);
      // Grows the buffer on the first pass and leaves it alone when the bytes are already there.
      // New bytes are zero, which is what a save writes for a field that was never loaded.
      if (m_r.aBytes.size() < m_iByte) m_r.aBytes.resize(m_iByte);
      return GrabaCargaCampo(m_pStream, g, m_r.aBytes.data() + i, iBytes) == 0;
    }
    case 'B': return GrabaCargaToken(g, Toma(m_r.aBichos, m_iBicho).data(), m_pStream) == 0;
    case 'P': return GrabaCargaPosicion(g, &Toma(m_r.aPosiciones, m_iPos), m_pStream) == 0;
    // A target: its unit and place, its dummy by the owner's token, the dummy's and owner's places, its mark.
    case 'T': return Campos("B P E P P C1");
    // A dummy or dummy entry: a presence word, then its owner's token when not zero.
    case 'E': {
      TNombrePresente& n = Toma(m_r.aEntradas, m_iEntrada);
      CCampoGrabacarga c(m_bGraba, m_pStream);
      c.U32(n.uPresencia);
      if (!c.Bien()) return false;
      // The word is kept as it was read and written back the same; any value but 0 is followed by
      // a token.
      return n.uPresencia == 0 || GrabaCargaToken(g, n.szToken.data(), m_pStream) == 0;
    }
    case 'K': return GrabaCargaToken(g, Toma(m_r.aTokens, m_iToken).data(), m_pStream) == 0;
    case 'S': return GrabaCargaEventoSonidoRef(g, &Toma(m_r.aSonidos, m_iSonido), m_pStream) == 0;
    case 'F': return GrabaCargaFoco(g, &Toma(m_r.aFocos, m_iFoco), m_pStream) == 0;
    case 'R': return GrabaCargaRutaRef(g, &Toma(m_r.aRutas, m_iRuta), m_pStream) == 0;
    // An unknown letter fails the pass, and with it the whole record, instead of leaving the
    // stream out of step.
    default: return false;
  }
}

// Runs a layout text such as "P C1": one letter for each field, spaces ignored, and after C the
// number of raw bytes. It stops at the first field that fails.
bool CPasadaReserva::Campos(const char* szCampos) {
  for (const char* p = szCampos; *p;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    const char cCodigo = *p++;
    char* pFin = nullptr;
    // Only C is followed by a number. In "C1 C4" strtol reads 1 and leaves pFin on the space,
    // where the loop goes on; for the other letters pFin stays null and p is already past the
    // letter.
    const int32_t iBytes = cCodigo == 'C' ? int32_t(std::strtol(p, &pFin, 10)) : 0;
    if (pFin) p = pFin;
    if (!Campo(cCodigo, iBytes)) return false;
  }
  return true;
}

// Saves or loads a count and then that many fields of one kind. uMinimo is the least one element
// takes in the record, and serves only to check a loaded count.
bool CPasadaReserva::Lista(char cCodigo, int32_t iBytes, size_t uMinimo) {
  CCampoGrabacarga c(m_bGraba, m_pStream);
  // The reserve keeps each list's count among its raw bytes.
  const size_t iCuenta = m_iByte;
  int32_t n = 0;
  if (!Campos("C4")) return false;
  // Read through the offset taken before Campos, because reading the count may have moved the
  // buffer. memcpy is used since the offset need not be aligned for an int32_t.
  std::memcpy(&n, m_r.aBytes.data() + iCuenta, 4);
  // The product is made in 64 bits so that a huge count cannot wrap round to a small one. Three
  // positions need at least 60 bytes left; with 59 the list is refused before any element is read.
  if (!m_bGraba && (n < 0 || uint64_t(n) * uMinimo > c.Restantes())) {
    GLOG("ERR: AlemanScript: %d elementos no caben en el registro ALES\n", n);
    return false;
  }
  for (int32_t i = 0; i < n; ++i)
    if (!Campo(cCodigo, iBytes)) return false;
  return true;
}

// The corners of the walk round an empty vehicle: a count, then each corner's x and y.
bool CAlemanScript::GrabaCargaEsquinas(CCampoGrabacarga& c) {
  // On saving this is the real size; on loading it is overwritten by the count in the record.
  int32_t n = static_cast<int32_t>(m_Rodeo.lEsquinas.size());
  c.I32(n);
  if (!c.Bien()) return false;
  if (!c.Graba()) {
    // Each corner takes two floats, 8 bytes. Checking before the assign below keeps a bad count
    // from asking for a huge amount of memory: 5 corners need 40 bytes left.
    if (n < 0 || uint64_t(n) * 8u > c.Restantes()) {
      GLOG("ERR: AlemanScript: %d esquinas no caben en el registro ALES\n", n);
      return false;
    }
    // The list gets its final size first, so the same loop below serves both ways, writing the
    // corners or filling them.
    m_Rodeo.lEsquinas.assign(size_t(n), TVector2{0.0f, 0.0f});
  }
  for (TVector2& v : m_Rodeo.lEsquinas) {
    c.F32(v.x);
    c.F32(v.y);
  }
  return c.Bien();
}

// ---- The record ----

int32_t CAlemanScript::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  // A load starts from an emptied soldier, so nothing of his former state is mixed with what the
  // record brings.
  if (!bGraba) {
    Desactiva();
    Limpia();
  }
  if (CComportamiento::grabacarga(bGraba, pStream) != 0) return 1;
  // The base class part comes first and the activity is looked at after it. An inactive soldier
  // has nothing more in the stream, so saving and loading both stop here with success.
  if (!m_bActivo) return 0;
  const bool bOk = GrabaCargaCampos(bGraba, pStream);
  // A refused load leaves the soldier inactive and not half filled. A failed save changes nothing
  // in him and only returns 1.
  if (!bOk && !bGraba) {
    Desactiva();
    LimpiaBicho();
  }
  return bOk ? 0 : 1;
}

// One path serves both directions: each call writes its field or reads it. The order of the
// statements is therefore the format itself, and a field moved, added or resized on its own makes
// older records unreadable.
bool CAlemanScript::GrabaCargaCampos(bool bGraba, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  CPasadaReserva r(*m_pReserva, bGraba, p);
  TConfigAleman& k = m_Config;
  TTiemposAleman& t = k.tiempos;
  TEstadosAleman& e = m_Estados;
  const int32_t g = bGraba ? 1 : 0;
  // The same tag closes the record, so a reader that has fallen out of step is caught at the end
  // even if each field seemed good.
  if (!Etiqueta(c, "ALES")) return false;
  c.U32(m_Info.m_uFlagsInfo);
  c.I32(m_Info.m_iArmaInfo);
  // The record's order, not the structure's. The invasion and patrol states are not here: they
  // come much further on, and the check of all of them waits for the end.
  for (int32_t* q : {&e.eScript, &e.eGlobal, &e.eIndep, &e.eSubIndep, &e.eSubScript}) c.I32(*q);
  for (int32_t* q : {&m_iNervioso, &m_iTicksNervioso, &t.iTiempoParaLaCalma}) c.I32(*q);
  c.U32(m_uFlags);
  c.Byte(m_bEscanear);
  c.U32(m_uFlagsListasGuardados);
  // The conditions run from left to right and stop at the first failure, so their order is also
  // the order in the stream. The field reader's state is tested first, before the helpers use the
  // same stream directly.
  if (!c.Bien() || GrabaCargaPosicion(g, &m_PosDisparo, p) != 0 || m_TargetDisparando.grabacarga(bGraba, p) != 0 ||
      GrabaCargaBicho(g, &m_Intuida.m_pBicho, p) != 0 || GrabaCargaPosicion(g, &m_Intuida.m_Ultima, p) != 0 ||
      GrabaCargaPosicion(g, &m_Intuida.m_Anterior, p) != 0)
    return false;
  for (int32_t* q : {&m_Intuida.m_iTick, &t.iTiempoApuntandoFijo, &m_iCuentaApuntando}) c.I32(*q);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pPista, p) != 0) return false;
  for (int32_t* q : {&m_iLadoPista, &m_iPuntoPista, &m_iTicksSinVer, &m_iEsperaFallado}) c.I32(*q);
  c.Byte(m_bSonidoContinuo);
  if (!c.Bien() || GrabaCargaEventoSonidoRef(g, &m_pSonidoContinuo, p) != 0) return false;
  c.Byte(k.bTengoLinterna);
  c.F32(m_fFaseLinterna);
  c.Byte(k.bTieneFoco);
  // The reserve steps in at the exact places where its fields lie. Dropping one of these calls
  // would shift everything after it.
  if (!Texto32(c, k.szTokenFoco) || !r.Campos("B F")) return false;
  c.Byte(k.bNoMirarAlPerro);
  for (int32_t* q : {&t.iTiempoSenuelo, &t.iTiempoTabaco, &t.iTiempoCadaver, &t.iTiempoAtontado, &t.iTiempoEmpujado})
    c.I32(*q);
  if (!c.Bien() || GrabaCargaBicho(g, &m_Tabaco.pTabaco, p) != 0) return false;
  for (int32_t* q : {&m_Tabaco.iCuenta, &m_Tabaco.iCuentaCoger, &m_Tabaco.iFase}) c.I32(*q);
  if (!c.Bien()) return false;
  c.I32(k.eRol);
  c.Byte(k.bSoyBuzo);
  c.Byte(m_bFrancoConRifle);
  c.I32(m_iTicksApunte);
  for (TVector3& v : m_PosTargetHist) c.Vector(v);
  c.I32(m_iHistTarget);
  if (!c.Bien() || !r.Campos("C4")) return false;
  c.Byte(m_bSegundoDisparo);
  // The index was read a few fields earlier; it is checked here, before the load goes on, since it
  // picks one of the four positions of the history.
  if (!c.Bien() || !HistValido(c, m_iHistTarget)) return false;
  c.I32(m_iTicksVigia);
  c.Byte(m_bVigiaInfinito);
  if (!c.Bien() || !Texto32(c, k.szArtillero) || GrabaCargaBicho(g, &m_Vigia.pArtillero, p) != 0 ||
      m_Vigia.target.grabacarga(bGraba, p) != 0)
    return false;
  for (int32_t* q : {&m_Vigia.iCuentaMirar, &m_Vigia.iCuentaDisparo, &m_Vigia.iTicksSinVer}) c.I32(*q);
  if (!c.Bien() || !Texto32(c, k.szZonaDisparoCanon)) return false;
  c.I32(m_Vigia.iZonaCanon);
  if (!c.Bien() || GrabaCargaBicho(g, &m_Arma.pArma, p) != 0) return false;
  c.U32(m_Arma.aReposo);
  if (!c.Bien() || m_Arma.target.grabacarga(bGraba, p) != 0 || m_Arma.targetVisto.grabacarga(bGraba, p) != 0)
    return false;
  c.I32(m_Arma.iCuenta);
  c.Byte(m_Arma.bAlineado);
  if (!c.Bien()) return false;
  c.Byte(k.bOyeSonidos);
  c.I32(m_iBofetada);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pTorturado, p) != 0 || !Texto32(c, k.szTorturado)) return false;
  c.I32(m_iContadorTortura);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pAlambrada, p) != 0 ||
      GrabaCargaBicho(g, &m_pBichoMata, p) != 0 || GrabaCargaPosicion(g, &m_PosMata, p) != 0)
    return false;
  c.Byte(m_bSigueScriptMata);
  c.Byte(m_bMataSinBicho);
  // The hit source: the unit and where the hit came from; the shooter's dummy record.
  const CDummy* pDummyGolpe = m_DummyGolpe.m_pDummy;
  // The shooter's dummy is found again through its owner's token. Without a dummy, or without an
  // owner, the token is null.
  const char* szDuenoGolpe = pDummyGolpe && pDummyGolpe->m_pBicho ? pDummyGolpe->m_pBicho->m_szToken : nullptr;
  if (!c.Bien() || GrabaCargaBicho(g, &m_pOrigenGolpe, p) != 0 || GrabaCargaPosicion(g, &m_PosOrigenGolpe, p) != 0 ||
      !GrabaCargaDummyDeDueno(bGraba, m_DummyGolpe.m_pDummy, szDuenoGolpe, p) ||
      GrabaCargaPosicion(g, &m_DummyGolpe.m_PosDummy, p) != 0 || GrabaCargaPosicion(g, &m_DummyGolpe.m_PosDuenoDummy, p) != 0)
    return false;
  c.Byte(m_Esp.bDespiertaAntes);
  for (int32_t* q : {&m_Esp.iCuentaAtontado, &m_Esp.iFaseAtontado, &m_Esp.iPasoCable, &m_Esp.iFlagsCable,
                     &m_Esp.iCuentaCable, &m_Esp.iPasoAtado, &m_Esp.iFlagsAtado, &m_Esp.iCuentaAtado})
    c.I32(*q);
  c.Byte(m_Esp.bDesnudo);
  c.Byte(m_Esp.bRevisarArmas);
  if (!c.Bien()) return false;
  c.I32(m_Esp.iCuentaEmpujado);
  if (!c.Bien() || m_TargetDistraccion.grabacarga(bGraba, p) != 0) return false;
  c.I32(m_iCuentaDistraccion);
  if (!c.Bien() || GrabaCargaPosicion(g, &m_PosPeticion, p) != 0) return false;
  c.I32(m_iPeticionDistraccion);
  if (!c.Bien() || GrabaCargaPosicion(g, &m_PosInicial, p) != 0) return false;
  c.U32(m_uAnguloInicial);
  // The record has no start scenario: it is the start place's (the post the soldier keeps when he
  // has no predefined one).
  if (!bGraba && m_PosInicial.pSector && m_PosInicial.pSector->GetIndiceEscenario() >= 0)
    m_iEscenarioInicial = m_PosInicial.pSector->GetIndiceEscenario();
  if (!c.Bien() || !r.Campos("B")) return false;
  c.I32(m_iContadorFantasma);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pVentana, p) != 0 || GrabaCargaPosicion(g, &m_PosVentana, p) != 0)
    return false;
  c.U32(m_uEstadoLogicoVentana);
  if (!c.Bien()) return false;
  c.I32(m_iFramesAnimacion);
  c.Byte(m_bPararAnimacionAlFinal);
  if (!c.Bien() || GrabaCargaBicho(g, &m_Cadaver.pBicho, p) != 0 || GrabaCargaPosicion(g, &m_Cadaver.pos, p) != 0)
    return false;
  c.Byte(m_Cadaver.bMirandoLados);
  c.Byte(m_Cadaver.bVigilaAsesino);
  c.I32(m_Cadaver.iCuenta);
  if (!c.Bien() || m_Target.grabacarga(bGraba, p) != 0) return false;
  c.I32(m_iTicksSubestadoIndep);
  if (!c.Bien() || GrabaCargaBicho(g, &m_Agachado.pBicho, p) != 0 || GrabaCargaPosicion(g, &m_Agachado.pos, p) != 0 ||
      GrabaCargaBicho(g, &m_Agachado.pLlamada, p) != 0)
    return false;
  c.I32(m_Agachado.iCuenta);
  if (!c.Bien() || GrabaCargaPosicion(g, &m_Franco.pos, p) != 0) return false;
  c.I32(m_Franco.iCuenta);
  c.F32(t.fDistanciaLanzamientoVentana);
  if (!c.Bien() || m_Ventana.target.grabacarga(bGraba, p) != 0 || GrabaCargaPosicion(g, &m_Ventana.pos, p) != 0)
    return false;
  c.I32(m_Ventana.iCuenta);
  if (!c.Bien()) return false;
  c.F32(t.fDistanciaLanzamientoGrupo);
  if (!c.Bien() || m_Grupo.target.grabacarga(bGraba, p) != 0 || GrabaCargaPosicion(g, &m_Grupo.pos, p) != 0)
    return false;
  c.I32(m_Grupo.iCuenta);
  if (!c.Bien() || GrabaCargaBicho(g, &m_Hab.pBicho, p) != 0 || GrabaCargaPosicion(g, &m_Hab.pos, p) != 0)
    return false;
  c.Byte(m_bEsperaEnfundarHab);
  if (!c.Bien() || GrabaCargaBicho(g, &m_HabVacio.pBicho, p) != 0 ||
      GrabaCargaPosicion(g, &m_HabVacio.pos, p) != 0)
    return false;
  c.I32(m_Rodeo.iEsquina);
  c.I32(m_Rodeo.iEspera);
  if (!GrabaCargaEsquinas(c)) return false;
  c.I32(m_Rodeo.iRestantes);
  c.U32(m_Rodeo.aMirada);
  c.I32(m_Rodeo.iPaso);
  if (!c.Bien() || !GrabaCargaPisada(bGraba, m_Pisada, p) || !r.Campos("C4") ||
      !GrabaCargaReaccion(bGraba, m_Oido.sonido, p))
    return false;
  c.I32(m_Oido.iCuentaSonido);
  c.Byte(m_Oido.bEncarado);
  if (!c.Bien() || !r.Campos("P C1") || !Texto32(c, k.szNodoInicial)) return false;
  c.I32(m_ePendienteGlobal);
  c.I32(m_ePendienteIndep);
  c.I32(m_ePendienteScript);
  // This word is saved again further on, after the blank shots' counter. On loading the second
  // copy is the one that stays.
  c.I32(m_iPendienteInvasion);
  c.I32(e.eInvasion);
  c.I32(e.eSubInvasion);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pVentanaOcupada, p) != 0 || GrabaCargaBicho(g, &m_pAcechador, p) != 0 ||
      !r.Campos("C1 C4"))
    return false;
  c.I32(k.iNumGranadas);
  c.I32(m_iArmaInicial);
  // Only defined here; it runs after the easy-mode target, further down. A soldier saved in the
  // middle of his stare resumes his two counts, and gets his own sight colours back when he leaves
  // it.
  const auto facil = [&] {
    c.I32(m_iEsperaFacil);
    c.I32(m_iCalmaFacil);
    for (uint8_t& b : m_abyVistaFacil) c.Byte(b);
    return c.Bien();
  };
  c.I32(m_IrPuntos.iCuenta);
  // The size is 0 because only raw byte fields use it; a position has its own layout.
  if (!c.Bien() || !r.Lista('P', 0, MIN_POSICION) || GrabaCargaBicho(g, &m_Dormilon.pCama, p) != 0 ||
      GrabaCargaPosicion(g, &m_Dormilon.posSonido, p) != 0)
    return false;
  c.I32(m_Dormilon.iCuenta);
  if (!c.Bien() || m_TargetFacil.grabacarga(bGraba, p) != 0 || !facil() || !GrabaCargaHistorial(c)) return false;
  if (GrabaCargaBicho(g, &m_pNotificadoTeTomoDeTarget, p) != 0 ||
      GrabaCargaBicho(g, &m_pNotificadoTeEstoyApuntando, p) != 0 ||
      GrabaCargaBicho(g, &m_pNotificadoTeEstoyDisparando, p) != 0)
    return false;
  c.Byte(m_bPendienteSoloGirar);
  c.Byte(m_Esp.bLlevado);
  if (!c.Bien() || GrabaCargaBicho(g, &m_Esp.pPortador, p) != 0) return false;
  c.I32(m_iTicksEspera);
  c.Byte(m_bEsperaInfinita);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pBichoDisparo, p) != 0) return false;
  c.I32(m_Perro.iCuenta);
  if (!c.Bien() || m_Perro.target.grabacarga(bGraba, p) != 0 ||
      GrabaCargaBicho(g, &m_Atontado.pBicho, p) != 0 || GrabaCargaPosicion(g, &m_Atontado.pos, p) != 0)
    return false;
  c.I32(m_Atontado.iCuenta);
  c.Byte(m_Atontado.bAndando);
  if (!c.Bien() || GrabaCargaBicho(g, &m_Victima.pBicho, p) != 0 || GrabaCargaPosicion(g, &m_Victima.pos, p) != 0)
    return false;
  // These sub-objects read themselves from the same stream, so each must take exactly the bytes it
  // wrote. The invasion follower also needs the world's map, and gets null when there is no world
  // or its map is of another class.
  if (!Subobjeto(c, m_pPercepcion, "SENT", [&](CPercepcion& o) { return o.grabacarga(bGraba, p); }) ||
      !Subobjeto(c, m_pGestorMovimiento, "GMOV", [&](GestorMovimiento& o) { return o.grabacarga(p, bGraba); }) ||
      !UnByte(c, m_bHuidaEnScript) ||
      !Subobjeto(c, m_pInvasion, "el seguidor de invasion", [&](CSeguidorInvasion& o) {
        return o.grabacarga(bGraba, p, g_pMundo ? dynamic_cast<MI_Mapa*>(g_pMundo->m_pMapaInvasion) : nullptr);
      }))
    return false;
  c.Byte(m_bComportamientoHuida);
  if (!c.Bien() || !r.Campos("C1")) return false;
  c.Byte(m_bComportamientoInvasion);
  c.Byte(m_bYendoACortar);
  c.I32(m_iFramesCorte);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pAlambradaInvasion, p) != 0) return false;
  c.I32(m_iEsperaInvasion);
  c.I32(t.iTiempoEsperaGmovFalladoInv);
  if (!c.Bien() || GrabaCargaBicho(g, &m_pTransferSeguido, p) != 0) return false;
  c.Byte(m_Esp.bEnfundando);
  TSenueloAtendido& sen = m_Senuelo;
  // The decoy's record, its facing byte and its counter go twice, the second time the same.
  const auto senuelo = [&] {
    if (!GrabaCargaReaccion(bGraba, sen.sonido, p)) return false;
    c.Byte(sen.bEncarado);
    c.I32(sen.iCuenta);
    return c.Bien();
  };
  // First of the two copies of the decoy's data; the second follows the route events, and on
  // loading its values replace these.
  if (!c.Bien() || !r.Campos("C1") || !senuelo() || GrabaCargaPosicion(g, &m_PosIrA, p) != 0) return false;
  c.I32(m_iEstadoLogicoIrA);
  c.Byte(m_bCorrerIrA);
  if (!c.Bien() || GrabaCargaRutaRef(g, &m_pRuta, p) != 0 || !GrabaCargaEventosRuta(c)) return false;
  if (!senuelo()) return false;
  c.Byte(sen.bBuscando);
  if (!c.Bien() || GrabaCargaPosicion(g, &sen.posUltimo, p) != 0) return false;
  c.Byte(sen.bIgnorar);
  c.I32(sen.iVeces);
  if (!c.Bien() || !GrabaCargaReaccion(bGraba, m_Oido.explosion, p)) return false;
  c.I32(m_Oido.iCuentaExplosion);
  if (!c.Bien() || GrabaCargaPosicion(g, &m_Oido.posDisparo, p) != 0) return false;
  c.I32(m_Oido.iCuentaDisparo);
  c.U32(m_uEstadoLogicoPedido);
  c.U32(m_angEncarar);
  c.Byte(m_bIrAEnganchar);
  c.Byte(m_bCorrerEnganchar);
  c.I32(m_iEstadoLogicoEnganchar);
  c.I32(m_ePendientePatrulla);
  c.I32(e.ePatrulla);
  c.Byte(m_bVolviendoAndando);
  c.Byte(m_bReejecutarLinea);
  c.Byte(m_bContinuarEnganchar);
  c.Byte(m_bVigilarSiempre);
  for (int32_t* q : {&m_iTicksVigilar, &m_iTicksSubestado, &m_iDisparosFogueo}) c.I32(*q);
  // Second copy of the pending invasion word, kept because the format has it in both places.
  c.I32(m_iPendienteInvasion);
  if (!c.Bien()) return false;
  c.Byte(m_bIcono);
  c.Byte(m_bIconoFijo);
  c.I32(m_iTicksIcono);
  if (!c.Bien() || GrabaCargaPosicion(g, &m_PosMuerte, p) != 0) return false;
  c.Byte(m_Cadaver.bAsesinoOculto);
  c.Byte(m_Cadaver.bAndaAAsesino);
  if (!c.Bien() || !r.Campos("C1")) return false;
  c.I32(m_Cadaver.iCuentaEncarar);
  if (!c.Bien() || !Texto32(c, k.szPosPredefInicial)) return false;
  c.I32(k.iPosturaInicial);
  if (!c.Bien()) return false;
  c.Byte(m_bEsperaPostura);
  c.Byte(m_bEsperaDesenfunda);
  c.I32(m_iZonaPerdida);
  c.I32(m_iPuntoZona);
  if (!c.Bien()) return false;
  c.Byte(m_Esp.bEnfundarAntes);
  c.Byte(m_Oido.bEsperandoPostura);
  c.I32(t.iTiempoGolpePared);
  c.I32(m_Oido.iCuentaEncarando);
  if (!c.Bien() || GrabaCargaPosicion(g, &m_Oido.posEncarando, p) != 0) return false;
  c.Byte(k.bTieneInvasion);
  TReaccionesCiviles& v = m_Civiles;
  if (!c.Bien() || GrabaCargaBicho(g, &v.pChivato, p) != 0 || GrabaCargaBicho(g, &v.chivatazo.pBicho, p) != 0 ||
      GrabaCargaPosicion(g, &v.chivatazo.pos, p) != 0)
    return false;
  c.I32(v.iCuentaEscucha);
  c.Byte(v.bMisioneroAvisado);
  c.Byte(v.bNinoAvisado);
  if (!c.Bien() || GrabaCargaBicho(g, &v.nino.pBicho, p) != 0 || GrabaCargaPosicion(g, &v.nino.pos, p) != 0)
    return false;
  c.Byte(v.bAcercandose);
  if (!c.Bien() || GrabaCargaBicho(g, &v.misionero.pBicho, p) != 0 ||
      GrabaCargaPosicion(g, &v.misionero.pos, p) != 0 || !GrabaCargaAvisados(c, p) ||
      !GrabaCargaSubobjetos(bGraba, p) || !Texto32(c, k.szAnimacion))
    return false;
  c.I32(t.iTiempoEnTrampaFoso);
  c.I32(m_Esp.iFaseFoso);
  c.U32(m_Esp.uFlagsFoso);
  c.U32(m_Esp.uListasFoso);
  c.I32(m_Esp.iCuentaFoso);
  // The closing tag. Reaching it in the right place shows that the fields before it took as many
  // bytes as were written.
  if (!c.Bien() || GrabaCargaBicho(g, &m_Esp.pFoso, p) != 0 || !Etiqueta(c, "ALES")) return false;
  // The checks on the loaded values come last, when each state and sub-object has been read. A
  // false here makes grabacarga leave the soldier inactive; a save is not checked.
  return bGraba || (EstadosValidos(e) && SubobjetosCompletos());
}

// A loaded soldier's follower takes him as its member again, and the hook order's position comes
// back by name.
void CAlemanScript::RehaceScript() {
  // The follower is optional: a soldier without a script has none.
  if (m_pSigueScript) m_pSigueScript->SetMiembro(m_pBicho);
  IPosicionPredefinida* pPos = nullptr;
  // An empty name means there is no position to look for, and the pointer below becomes null.
  if (m_szPosEnganche[0] && g_pMundo && g_pMundo->m_pBancoPosiciones)
    pPos = g_pMundo->m_pBancoPosiciones->BuscaLista(m_szPosEnganche);
  // The bank returns the general interface, so the cast also yields null when the name belongs to
  // a position of another class.
  m_pPosEnganchar = dynamic_cast<CPosPredef*>(pPos);
  // The animation name is a pointer into the script's data and cannot be saved as such. A soldier
  // caught while launching an animation takes it again from the first parameter of his script
  // line; in other states it is left alone.
  if (m_Estados.eGlobal == STG_SCRIPT && m_Estados.eScript == STS_LANZANDO_ANIMACION && m_pSigueScript &&
      m_pSigueScript->TieneScript())
    m_pszAnimacion = m_pSigueScript->LeeParamCadena(0);
}

// A loaded soldier runs every sub-object each tick: each must have come with the record.
bool CAlemanScript::SubobjetosCompletos() const {
  // Only the sub-objects a soldier cannot do without. The script follower, the script state and
  // both invasion objects are missing from the table because a record may rightly come without
  // them.
  const struct {
    const char* szQue;
    bool bHay;
  } kSubobjetos[] = {{"SENT", m_pPercepcion != nullptr},  {"GMOV", m_pGestorMovimiento != nullptr},
                     {"la muerte", m_pMuerte != nullptr}, {"el disparador", m_pDisparador != nullptr},
                     {"el vigilador", m_pVigilador != nullptr}, {"el reproductor", m_pReproductor != nullptr},
                     {"el aleatorio", m_pAleatorio != nullptr}};
  for (const auto& s : kSubobjetos)
    if (!s.bHay) {
      GLOG("ERR: AlemanScript: al registro ALES le falta %s\n", s.szQue);
      return false;
    }
  return true;
}

// Goes through the whole array, used entries or not, so the block has the same size for each
// soldier and needs no count.
bool CAlemanScript::GrabaCargaHistorial(CCampoGrabacarga& c) {
  for (CHistorialAleman::TEntrada& h : m_Historial.m_Entradas) {
    for (int32_t* q : {&h.eGlobal, &h.eIndep, &h.eScript, &h.ePatrulla, &h.eSubIndep, &h.eSubScript}) c.I32(*q);
    // The text has a fixed size and is ended by force on load, like the other texts of the record.
    c.Bytes(h.szTexto, sizeof h.szTexto);
    TerminaTexto(c, h.szTexto, sizeof h.szTexto);
    c.I32(h.iTick);
  }
  c.I32(m_Historial.m_iEscribe);
  c.I32(m_Historial.m_iUltimo);
  if (!c.Graba()) m_Historial.RetomaUltima();
  if (!c.Bien()) return false;
  // Both indices must fall inside the ring: with the 15 entries the log line speaks of, 14 passes
  // and 15 is refused.
  const auto fuera = [](int32_t i) { return i < 0 || i >= CHistorialAleman::NUM_ENTRADAS; };
  if (!c.Graba() && (fuera(m_Historial.m_iEscribe) || fuera(m_Historial.m_iUltimo))) {
    GLOG("ERR: AlemanScript: indice de historial %d/%d fuera de 0..14 en el registro ALES\n", m_Historial.m_iEscribe,
         m_Historial.m_iUltimo);
    return false;
  }
  return true;
}

// The list is preceded by its count and also by a presence word, and the two must agree: an absent
// list with a count other than 0 refuses the record.
bool CAlemanScript::GrabaCargaEventosRuta(CCampoGrabacarga& c) {
  std::vector<int32_t>& v = m_Config.eventosRuta;
  int32_t n = int32_t(v.size());
  c.I32(n);
  bool bHay = n != 0;
  if (!c.Bien() || !c.Presencia(bHay, kRegistroALES, "EVENTOS_RUTA")) return false;
  if (!bHay && n != 0) GLOG("ERR: AlemanScript: %d eventos de ruta sin lista en el registro ALES\n", n);
  // With no list and a count of 0 the load succeeds and leaves the vector as it was.
  if (!bHay) return n == 0;
  if (!c.Graba()) {
    // Four bytes for each event: 10 events need 40 bytes left. A negative count is refused before
    // it is turned into a size.
    if (n < 0 || uint64_t(n) * 4 > c.Restantes()) {
      GLOG("ERR: AlemanScript: %d eventos de ruta no caben en el registro ALES\n", n);
      return false;
    }
    v.assign(size_t(n), 0);
  }
  for (int32_t& i : v) c.I32(i);
  return c.Bien();
}

// Called near the end of the record, when the movement manager has already been loaded, because
// the links made below need it.
bool CAlemanScript::GrabaCargaSubobjetos(bool bGraba, CStreamGrabacarga* p) {
  CCampoGrabacarga c(bGraba, p);
  TConfigAleman& k = m_Config;
  // A single configuration field covers both special views. Two separate flags are needed since
  // each view has its own presence word, and on loading they may disagree.
  bool bVistas = k.bVistaEspecial != 0;
  bool bVista2 = bVistas;
  // One chain of && whose order is the order in the stream; the first failure skips the rest. The
  // script follower comes from a service factory, and without that service a record that has one
  // is refused.
  const bool bOk =
      Subobjeto(c, m_pMuerte, "la muerte", [&](CMuerte& o) { return o.grabacarga(bGraba, p); }) &&
      Subobjeto(c, m_pDisparador, "el disparador", [&](GestorDisparador& o) { return o.grabacarga(bGraba, p); }) &&
      Subobjeto(c, m_pVigilador, "el vigilador", [&](Vigilador& o) { return o.grabacarga(bGraba, p); }) &&
      Subobjeto(
          c, m_pSigueScript, "el seguidor de script", [&](CSigueScript& o) { return o.grabacarga(bGraba, p); },
          [] {
            return std::unique_ptr<CSigueScript>(
                g_ServiciosUnidades.fnCreaSigueScript ? g_ServiciosUnidades.fnCreaSigueScript() : nullptr);
          }) &&
      Subobjeto(c, m_pEstadoScript, "el estado de script",
                [&](CEstadoScript& o) { return o.grabacargaCompleto(bGraba, p); }) &&
      Subobjeto(c, m_pReproductor, "el reproductor", [&](CReproductorSecuencia& o) { return o.grabacarga(bGraba, p); }) &&
      GrabaCargaToken(bGraba ? 1 : 0, m_szPosEnganche, p) == 0 &&
      Subobjeto(c, m_pAleatorio, "el aleatorio", [&](CAleatorio& o) { return o.grabacarga(bGraba ? 1 : 0, p); }) &&
      ListaPosPredef(bGraba, m_pPosPredefInicial, p) &&
      Subobjeto(c, m_pDatosInvasion, "los datos de invasion",
                [&](TOperacionInvasion& o) { return GrabaCargaDatosInvasion(bGraba, o, p) ? 0 : 1; }) &&
      c.Presencia(bVistas, kRegistroALES, "la vista especial") &&
      (!bVistas || VistaEspecial(c, k.vistaEspecialVigilador)) && c.Presencia(bVista2, kRegistroALES, "la vista especial") &&
      (!bVista2 || VistaEspecial(c, k.vistaEspecial)) && VistasJuntas(bVistas, bVista2);
  // The links are rebuilt even if the chain failed, hence the null checks: some of the objects may
  // not have been reached. The caller then discards the soldier.
  if (!bGraba) {
    // The field is set only when both views were read, so no one uses a view that the record did
    // not bring.
    k.bVistaEspecial = bVistas && bVista2 ? 1 : 0;
    // The sub-objects do not save the pointers they hold to one another. The manager in use is a
    // new object after a load, so the watcher and the death handler must be given it again.
    if (m_pVigilador) m_pVigilador->SetGestorMovimiento(m_pGestorMovimiento.get());
    if (m_pMuerte) m_pMuerte->SetGestorMovimiento(m_pGestorMovimiento.get());
    // The manager is handed the shooter's interface, so both must exist: the manager was read
    // earlier, the shooter in the chain above.
    if (m_pGestorMovimiento && m_pDisparador) m_pGestorMovimiento->SetDisparador(&m_pDisparador->Interfaz());
    // Has to come after the chain, which brings the script follower and the name of the hook
    // position that it uses.
    RehaceScript();
  }
  return bOk;
}
