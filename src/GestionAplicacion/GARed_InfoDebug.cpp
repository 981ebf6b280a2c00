// The network driver's per-tick debug records: a text of the game state after every world tick,
// kept in a 10 MiB buffer that goes to the record file when full or closed, and folded into the
// check pair that the machines compare. Every text is folded on its own, from its first byte.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "Base/Bits.h"
#include "Base/DebugTraceList.h"
#include "Base/GestorFicheros.h"
#include "Base/Log.h"
#include "Base/Stream.h"
#include "Base/Texto.h"
#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/RegistroMundoRed.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/EstadosAleman.h"
#include "Juego/Intendencia/Intendencia.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/FocoLogico.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Percepcion/VistaTriangular.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Red/MsgRed.h"
#include "Red/SesionRed.h"

namespace {

// One header kind: cMarca replaces the stars of the format line and szNombre is the name printed
// in it.
struct TFilaCabecera {
  char cMarca;
  const char* szNombre;
};
// Rows are picked by the number given to Cabecera, so their order has to follow the CAB_
// constants: a row out of place prints another kind's mark and name.
constexpr TFilaCabecera kCabeceras[GARed::NUM_CABECERAS] = {
    {'#', "INICIO VUELTA PROGRAMA"}, {'*', "BICHO"}, {'_', "INTENDENCIA"},           {'+', "ENTE"},
    {'=', "RESUMEN_BICHOS"},         {'$', "GESTOR GRUPOS SCRIPT"}, {'@', "FOCO"}, {'&', "MSGRED:"},
};
// Takes the name, a free text and the tick number, in that order. Cabecera replaces every '*'
// before formatting, the one before VP included: with the mark '=' the line reads "=VP:12 ===". A
// mark of '%' would break the format.
constexpr const char* kFormatoCabecera = "\n****************** %s %s *VP:%d ***********************************\n";
constexpr double kMiB = 1024.0 * 1024.0;

// Writes the buffered records to the record file. A file that takes them short (a full disk) is
// said once and closed, so that it ends where its records stopped instead of seeming to hold them
// all; the records are still made and folded.
void VuelcaRegistros(CStream*& pFichero, const char* pDatos, uint32_t uLong, const std::string& sFichero) {
  // Without a file the bytes are dropped here, and the caller still empties its count.
  if (!pFichero || uLong == 0) return;
  if (pFichero->Escribe(pDatos, int32_t(uLong)) == int32_t(uLong)) return;
  GLOG("ERR: -red- el registro %s no se ha escrito entero (disco lleno?): no se escribe mas\n", sFichero.c_str());
  CGestorFicheros::Close(pFichero);
  // pFichero is a reference to the driver's own pointer, so clearing it stops later writes and
  // keeps CierraInfoDebug from closing the stream again.
  pFichero = nullptr;
}

}  // namespace

// Takes a copy of the preferences, so a later change to them does not reach options already made.
// Without preferences the defaults of TOpcionesInfoRed stand.
TOpcionesInfoRed TOpcionesInfoRed::DePreferencias() {
  TOpcionesInfoRed o;
  const Preferencias* p = g_pPreferencias;
  if (!p) return o;
  o.bVolcado = p->m_bVolcado;
  o.bComprobarCRC = p->m_bComprobarCRC;
  o.bAliadosControlados = p->m_bAliadosControlados;
  o.bBichosDespiertos = p->m_bBichosDespiertos;
  o.bResumenBichos = p->m_bResumenBichos;
  o.bTodoEnCargaPartida = p->m_bTodoEnCargaPartida;
  o.bLimitarItemDebug = p->m_bLimitarItemDebug;
  o.bProbandoRedEnUnSoloOrdenata = p->m_bProbandoRedEnUnSoloOrdenata;
  o.bichosAdicionales = p->m_BichosAdicionales;
  o.sLimitarAItem = p->m_szLimitarAItem;
  return o;
}

// Two instances on one computer would write the same file, so with that option on the server takes
// the name ending in _S. The name is worked out again at each call from the current session.
std::string GARed::FicheroInfoDebug() const {
  const bool bServidor = m_pSesionRed && m_pSesionRed->SoyElServidor();
  return m_Opciones.bProbandoRedEnUnSoloOrdenata && bServidor ? "OUTPUT\\INFDBR_S.TXT" : "OUTPUT\\INFDBR.TXT";
}

// Without a file the records are still made and folded (the machines still compare their pairs);
// what does not fit in the buffer is then dropped.
void GARed::AbreInfoDebug() {
  // Closing first writes what the previous record still holds into its own file, before the count
  // is zeroed.
  CierraInfoDebug();
  // The nothrow form gives null instead of an exception. With no buffer AnadeTexto returns at
  // once, so then nothing is folded either, unlike the case of a missing file.
  m_pBufferInfoDebug.reset(new (std::nothrow) char[TAM_BUFFER_INFO_DEBUG]);
  m_uContBufInfoDebug = 0;
  if (!m_pBufferInfoDebug) {
    GLOG("ERR: -red- no hay memoria para el registro de depuracion de red\n");
    return;
  }
  const std::string sFichero = FicheroInfoDebug();
  m_pFicheroInfoDebug = g_pGestorFicheros ? g_pGestorFicheros->Open(sFichero.c_str(), CStream::MODO_ESCRITURA, true)
                                          : nullptr;
  if (!m_pFicheroInfoDebug) GLOG("WAR: -red- no se ha podido abrir %s: los registros no se escriben\n", sFichero.c_str());
}

// The buffer has to be written before the stream closes and before it is released. A second call
// finds null pointers and a zero count and does nothing.
void GARed::CierraInfoDebug() {
  if (m_pBufferInfoDebug)
    VuelcaRegistros(m_pFicheroInfoDebug, m_pBufferInfoDebug.get(), m_uContBufInfoDebug, FicheroInfoDebug());
  if (m_pFicheroInfoDebug) {
    // Some write errors only show when the stream is closed. After a short write VuelcaRegistros
    // has already cleared the pointer, so this message does not follow that one.
    if (!m_pFicheroInfoDebug->CierraComprobando())
      GLOG("ERR: -red- el registro %s no se ha escrito entero (disco lleno?)\n", FicheroInfoDebug().c_str());
    CGestorFicheros::Close(m_pFicheroInfoDebug);
    m_pFicheroInfoDebug = nullptr;
  }
  m_pBufferInfoDebug.reset();
  m_uContBufInfoDebug = 0;
}

// The tests come before strlen so that a null text is accepted and no text is measured while the
// dump is off.
void GARed::AnadeTexto(const char* szTexto) {
  if (szTexto && m_Opciones.bVolcado && m_pBufferInfoDebug) AnadeTexto(szTexto, std::strlen(szTexto));
}

void GARed::AnadeTexto(const char* pTexto, size_t uLong) {
  // Closed (or never opened) the record takes nothing.
  if (!pTexto || !m_Opciones.bVolcado || !m_pBufferInfoDebug) return;
  // The buffer is emptied before the copy, so a text is not split between two writes. With
  // 10,485,700 of 10,485,760 bytes used, a text of 100 goes to the start of the emptied buffer,
  // while one of 60 still fits exactly.
  if (uLong + m_uContBufInfoDebug > TAM_BUFFER_INFO_DEBUG && m_uContBufInfoDebug > 0) {
    VuelcaRegistros(m_pFicheroInfoDebug, m_pBufferInfoDebug.get(), m_uContBufInfoDebug, FicheroInfoDebug());
    m_uContBufInfoDebug = 0;
  }
  if (uLong <= TAM_BUFFER_INFO_DEBUG) {
    std::memcpy(m_pBufferInfoDebug.get() + m_uContBufInfoDebug, pTexto, uLong);
    m_uContBufInfoDebug += uint32_t(uLong);
  } else {
    ASSERTGLOG(false,
               "ERROR AL A\xD1" "ADIR INFODEBUG EN GARED. Buffer demasiado peque\xF1o. Hay: %10.2f Mb  Se necesitan: "
               "%10.2f Mb\n",
               double(TAM_BUFFER_INFO_DEBUG) / kMiB, double(uLong) / kMiB);
  }
  // Folding does not depend on whether the text was stored or written: disk and file state can
  // differ between machines and must not alter the pair.
  if (m_Opciones.bComprobarCRC) ChecksumXor(pTexto, uint32_t(uLong), m_uCRCLow, m_uCRCHigh, true);
}

void GARed::Cabecera(int32_t iTipo, const char* szTexto) {
  // A number outside the table writes nothing at all.
  if (iTipo < 0 || iTipo >= NUM_CABECERAS) return;
  const TFilaCabecera& f = kCabeceras[iTipo];
  ASSERTGLOG(std::strlen(f.szNombre) < MAX_TAM_PSZID, "strlen(pszId)<MAX_TAM_PSZID");
  std::string formato = kFormatoCabecera;
  std::replace(formato.begin(), formato.end(), '*', f.cMarca);
  char sz[256];
  IMisionRed* pMision = Mision();
  // Without a mission the tick is 0. The header goes through AnadeTexto like any text, so the tick
  // number is folded too.
  const int32_t iVuelta = pMision && pMision->HayMision() ? int32_t(pMision->GetVuelta()) : 0;
  // A very long text is cut at 255 characters, losing the end of the line.
  std::snprintf(sz, sizeof sz, formato.c_str(), f.szNombre, szTexto ? szTexto : "", iVuelta);
  AnadeTexto(sz);
}

void GARed::RegistraMensaje(const CMsgRed&) {}

// With the limit off every entry passes. With it on, only a title equal to sLimitarAItem, ignoring
// case, passes, and a null title is refused.
bool GARed::PasaFiltroItem(const char* szTitulo) const {
  return !m_Opciones.bLimitarItemDebug || (szTitulo && IgualesSinCaso(szTitulo, m_Opciones.sLimitarAItem.c_str()));
}

// Each entry that passes gives three separate texts, and so three folds. The filter decides what
// is folded, so machines need the same options for their pairs to agree.
void GARed::AnadeListaDebug(const DebugTraceList& lista) {
  for (int32_t i = 0; i < lista.GetNumEntradas(); ++i) {
    if (!PasaFiltroItem(lista.GetTitulo(i))) continue;
    AnadeTexto(lista.GetTitulo(i));
    AnadeTexto(lista.GetTexto(i));
    AnadeTexto(lista.GetBody(i));
  }
}

void GARed::RegistraVuelta() {
  IMisionRed* pMision = Mision();
  if (m_Opciones.bVolcado) {
    // Zeroed at the start of every record, so the pair covers this tick alone. With the dump off
    // it keeps its last value.
    m_uCRCLow = m_uCRCHigh = 0;
    Cabecera(CAB_INICIO_VUELTA, " ");
    char sz[128];
    auto Sw = [pMision](int32_t i) { return pMision && pMision->GetSwitch(i) ? 1 : 0; };
    std::snprintf(sz, sizeof sz, "INVULNERABLES: %d  INVISIBLES: %d   CONTROLABLES: %d \n", Sw(0), Sw(2), Sw(3));
    AnadeTexto(sz);
    if (pMision) pMision->RegistraMundo(*this, m_bSacarToda);
  }
  // Cleared even with the dump off: a request for the full output lasts one tick.
  m_bSacarToda = false;
}

// --- the world's part -----------------------------------------------------------------------------

namespace {

// The scripted German soldier's awake states: independent, holstering, and every state from
// stunned on.
bool Despierto(const CBicho& b) {
  // A null behaviour or one of another class gives null here and counts as not awake.
  const auto* a = dynamic_cast<const CAlemanScript*>(b.m_pComportamiento);
  if (!a) return false;
  const int32_t e = a->Estados().eGlobal;
  // The second part is a range, so it depends on the order of the STG_ constants: a state inserted
  // between its ends counts as awake.
  return e == STG_INDEPENDIENTE || e == STG_ENFUNDAR || (e >= STG_ATONTADO && e <= STG_EN_TRAMPA_FOSO);
}

// Decides whether a bicho gets its detailed record; one matching reason is enough. The last one
// takes them all on a full-output tick.
bool Escribe(const CBicho& b, const TOpcionesInfoRed& o, bool bSacarToda) {
  if (o.bAliadosControlados && b.m_pInfoAliado) return true;
  if (b.m_eTipoInfoEspecial == INFO_ESPECIAL_ALEMAN_SCRIPT && o.bBichosDespiertos && Despierto(b)) return true;
  for (const std::string& s : o.bichosAdicionales)
    if (IgualesSinCaso(s.c_str(), b.m_szToken)) return true;
  return bSacarToda && o.bTodoEnCargaPartida;
}

void Resumen(GARed& red, CMundo& mundo, const CBicho& b) {
  char szSector[16] = "NULL";
  if (b.m_Pos.pSector) std::snprintf(szSector, sizeof szSector, "%5d", int(b.m_Pos.pSector->m_nIndice));
  char szVis[16] = "NOVT";
  // NOVT stands for a view of another class, no view, or a VistaTriangular whose m_iTipo is not 1.
  if (const auto* v = dynamic_cast<const VistaTriangular*>(b.m_pVista); v && v->m_iTipo == 1)
    std::snprintf(szVis, sizeof szVis, "%d", int(v->m_byFase));
  const char* szEscenario = mundo.GetNombreEscenario(b.m_iEscenario);
  char sz[256];
  // A full turn is 2^32 angle units, so 1073741824 prints as 90.0.
  std::snprintf(sz, sizeof sz, "%-32s %10.3f %10.3f %10.3f  SEC: %s  ANG: %8.1f  ESC: %-14s  UpdVis: %s \n", b.m_szToken,
                double(b.m_Pos.vPos.x), double(b.m_Pos.vPos.y), double(b.m_Pos.vPos.z), szSector,
                double(b.m_aAngulo) * 360.0 / 4294967296.0, szEscenario ? szEscenario : "", szVis);
  red.AnadeTexto(sz);
}

}  // namespace

// Writes the selected bichos, then the optional summary, then, on a full-output tick only, the
// rest of the world.
void RegistraMundoRed(GARed& red, const CMundo& mundoConst, bool bSacarToda) {
  CMundo& mundo = const_cast<CMundo&>(mundoConst);
  const TOpcionesInfoRed& o = red.GetOpciones();
  const CLista<IBicho*>& bichos = mundo.m_lBichos.m_Lista;
  for (auto* n = bichos.Primero(); n; n = bichos.Siguiente(n)) {
    auto* b = dynamic_cast<CBicho*>(n->m_Elemento);
    if (!b || !Escribe(*b, o, bSacarToda)) continue;
    // A fresh list for each bicho keeps the entries of the previous one out of its record.
    DebugTraceList lista;
    lista.Init();
    b->DebugInfo(&lista);
    red.Cabecera(GARed::CAB_BICHO, b->m_szToken);
    red.AnadeListaDebug(lista);
  }
  // The summary covers every CBicho in the list, including those Escribe turned down.
  if (o.bResumenBichos) {
    red.Cabecera(GARed::CAB_RESUMEN_BICHOS, " ");
    for (auto* n = bichos.Primero(); n; n = bichos.Siguiente(n))
      if (const auto* b = dynamic_cast<const CBicho*>(n->m_Elemento)) Resumen(red, mundo, *b);
  }
  if (!o.bTodoEnCargaPartida || !bSacarToda) return;
  // The header is written even when no CIntendencia follows.
  red.Cabecera(GARed::CAB_INTENDENCIA, " ");
  if (const auto* pInt = dynamic_cast<const CIntendencia*>(mundo.m_pIntendencia)) {
    DebugTraceList lista;
    lista.Init();
    pInt->DebugInfo(&lista);
    red.AnadeListaDebug(lista);
  }
  for (auto* n = mundo.m_lEntes.Primero(); n; n = mundo.m_lEntes.Siguiente(n)) {
    Ente* e = n->m_Elemento;
    if (!e) continue;
    DebugTraceList lista;
    lista.Init();
    e->DebugInfo(&lista);
    red.Cabecera(GARed::CAB_ENTE, e->m_szToken);
    red.AnadeListaDebug(lista);
  }
  for (auto* n = mundo.m_lFocos.Primero(); n; n = mundo.m_lFocos.Siguiente(n)) {
    red.Cabecera(GARed::CAB_FOCO, n->m_Elemento->m_szNombre);
    char sz[1024];
    // This text goes straight to AnadeTexto, so the item filter does not apply to it.
    n->m_Elemento->GetInfoDebug(sz, sizeof sz);
    red.AnadeTexto(sz);
  }
  red.Cabecera(GARed::CAB_GRUPOS_SCRIPT, " ");
  if (const auto* pGrupos = dynamic_cast<const GestorGruposScript*>(mundo.m_pGruposScript)) {
    DebugTraceList lista;
    lista.Init();
    pGrupos->DebugInfo(&lista);
    red.AnadeListaDebug(lista);
  }
}
