/*
 * Turns a reply request for a unit into one recording and plays it as a stream. Carga fills a flat
 * table of recording lists, addressed by voice, reply kind, tone and audience, and Toca later
 * picks a list from it, takes the next name in turn and starts it through the service table. One
 * stream id is kept for all speakers, so a new reply cuts off the previous one. A single loaded
 * flag guards the whole set: if one voice fails to load, no reply is played.
 */
#include "Interfaz/SonidosESA.h"

#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Interfaz/TablaComandos.h"
#include "Juego/Mision/Preferencias.h"
#include "Juego/Mundo/Comandos.h"

namespace {
// The position in this table is the reply kind passed to Toca and used by Indice, so the order
// must not change; LIBRE sits at 8, the value of ESA_LIBRE.
constexpr const char* kTipos[CSonidosESA::NUM_TIPOS] = {"SELECCION",      "MOVIMIENTO", "EMPEZAR",
                                                       "NEGACION",       "ORDEN_CUMPLIDA", "HERIDO",
                                                       "MUERTO",         "ESFUERZO",   "LIBRE"};
constexpr const char* kTonos[CSonidosESA::NUM_TONOS] = {"NORMAL", "PRECAVIDO"};
constexpr const char* kAudiencias[CSonidosESA::NUM_AUDIENCIAS] = {"SIMPLE", "MULTIPLE"};
constexpr const char* kCarpeta = "ESA\\";
}  // namespace

CSonidosESA::~CSonidosESA() { Libera(); }

// The stream is stopped first, while its id is still known; afterwards the object is as newly
// built and can be loaded again.
void CSonidosESA::Libera() {
  Para();
  for (TEntrada& e : m_aEntradas)
    for (TLista& l : e.listas) l = TLista{};
  m_bCargado = false;
  m_iUltimoTipo = NUM_TIPOS;
  m_refUltimoHablante.Suelta();
  m_refUltimoChusma.Suelta();
  m_iVozChusma = VOZ_CHUSMA_1;
  m_sUltimo.clear();
  m_iContador = 0;
}

// Walks voice, kind, tone and audience by tag. A missing level simply leaves its lists empty, and
// the result is true as soon as one list holds a name. Names are appended, so the lists must be
// empty beforehand, which Carga ensures by calling Libera.
bool CSonidosESA::CargaVoz(const CMsb* pRaiz, const char* szVoz, int32_t iIndice) {
  const CMsb* pVoz = pRaiz ? pRaiz->GetTagged(szVoz) : nullptr;
  bool bAlguna = false;
  for (int32_t t = 0; t < NUM_TIPOS; ++t)
    for (int32_t o = 0; o < NUM_TONOS; ++o)
      for (int32_t a = 0; a < NUM_AUDIENCIAS; ++a) {
        const CMsb* pTipo = pVoz ? pVoz->GetTagged(kTipos[t]) : nullptr;
        const CMsb* pTono = pTipo ? pTipo->GetTagged(kTonos[o]) : nullptr;
        const CMsb* pAudiencia = pTono ? pTono->GetTagged(kAudiencias[a]) : nullptr;
        TEntrada& e = m_aEntradas[Indice(iIndice, t, o, a)];
        // Only a main and a rare list are defined; further lists are ignored.
        for (int32_t l = 0; l < 2 && pAudiencia && l < pAudiencia->GetNumIndexed(); ++l) {
          const CMsb* pLista = pAudiencia->GetIndexed(l);
          TLista& lista = e.listas[size_t(l)];
          for (int32_t i = 0, n = pLista ? pLista->GetNumIndexed() : 0; i < n; ++i) {
            char sz[TAM_NOMBRE] = {};
            if (const CMsb* p = pLista->GetIndexed(i)) p->GetString(sz, TAM_NOMBRE);
            // The folder counts towards the limit: folder and name together are cut to 255
            // characters.
            lista.nombres.push_back((kCarpeta + std::string(sz)).substr(0, TAM_NOMBRE - 1));
          }
          bAlguna |= !lista.nombres.empty();
        }
      }
  return bAlguna;
}

void CSonidosESA::Carga(const std::vector<std::string>& aliados, const char* szTexto) {
  Libera();
  if (!g_pGestorMsb) return;
  CFicheroMsb* pDoc = szTexto ? g_pGestorMsb->LoadText(szTexto) : g_pGestorMsb->LoadFile(FICHERO);
  const CMsb* pRaiz = pDoc && pDoc->EsValido() ? pDoc->GetRaiz() : nullptr;
  m_bCargado = pRaiz != nullptr;
  for (const std::string& sNombre : aliados) {
    const int32_t iTipo = TipoCaraDeNombre(sNombre.c_str());
    // Face types start at 1 and voice slots at 0, so face type 3 fills slot 2. The loop goes on
    // after a failure, so each voice that fails gets its own log line.
    if (iTipo < 1 || iTipo > NUM_TIPOS_CARA || !CargaVoz(pRaiz, sNombre.c_str(), iTipo - 1)) {
      GLOG("ERR: No se ha podido cargar los sonidos ESA de: %s\n", sNombre.c_str());
      m_bCargado = false;
    }
  }
  const bool b1 = CargaVoz(pRaiz, "CHUSMA_01", VOZ_CHUSMA_1);
  const bool b2 = CargaVoz(pRaiz, "CHUSMA_02", VOZ_CHUSMA_2);
  if (!b1 || !b2) {
    GLOG("ERR: No se ha podido cargar los sonidos ESA de los CHUSMA\n");
    m_bCargado = false;
  }
  // The document can be closed here because the lists hold their own copies of the names.
  g_pGestorMsb->Close(pDoc);
}

bool CSonidosESA::Sonando() const {
  const auto fn = g_ServiciosInterfaz.fnStreamSonando;
  return m_bCargado && m_iStream != 0 && fn && fn(m_iStream);
}

// Zeroing the id makes a second call harmless and makes Sonando answer false.
void CSonidosESA::Para() {
  if (m_iStream && g_ServiciosInterfaz.fnParaStream) g_ServiciosInterfaz.fnParaStream(m_iStream);
  m_iStream = 0;
}

void CSonidosESA::Toca(IBicho* pBicho, int32_t iTipo, bool bPrecavido, bool bMultiple) {
  if (!m_bCargado) {
    GLOG("ERR: Se intentar reproducir un sonido ESA, pero como hubo un error al cargalos, no se oye nada.\n");
    return;
  }
  const int32_t iIndice = GetIndiceComando(pBicho);
  if (iIndice == 0) {
    GLOG("ERR: Se intenta usar un sonido ESA desde un bicho que no es aliado (o chusma).\n");
    return;
  }
  if (iTipo < 0 || iTipo >= NUM_TIPOS) return;
  // Repeating the same order does not restart the sentence being spoken; another kind or another
  // speaker does interrupt it.
  if (Sonando() && iTipo == m_iUltimoTipo && pBicho == m_refUltimoHablante.Get()) return;
  TEntrada* pEntrada;
  int32_t iLista = 0;
  if (iIndice == IdAliado::ID_CHUSMA) {
    // The crowd voice alternates whenever the crowd speaker changes. After a load the first
    // speaker switches from slot 8 to slot 9, a different one then gets slot 8, and the same unit
    // speaking again keeps its voice.
    if (pBicho != m_refUltimoChusma.Get()) {
      m_iVozChusma = m_iVozChusma == VOZ_CHUSMA_1 ? VOZ_CHUSMA_2 : VOZ_CHUSMA_1;
      m_refUltimoChusma.Set(pBicho, pBicho->m_ListaRefs);
    }
    // Crowd voices use only the normal tone, the single audience and the main list, and do not
    // advance the rare-reply counter.
    pEntrada = &m_aEntradas[Indice(m_iVozChusma, iTipo, 0, 0)];
  } else {
    pEntrada = &m_aEntradas[Indice(iIndice - 1, iTipo, bPrecavido ? 1 : 0, bMultiple ? 1 : 0)];
    // The counter is shared by all squad members: it goes from 0 to 5 over five main replies, then
    // the sixth request resets it and asks for the rare list.
    if (m_iContador < REPLICAS_ANTES_DE_RARA) {
      ++m_iContador;
    } else {
      m_iContador = 0;
      iLista = 1;
    }
    // When the chosen list is empty the other one stands in, so a voice without rare recordings
    // still answers on the sixth request.
    if (pEntrada->listas[size_t(iLista)].nombres.empty()) iLista = 1 - iLista;
  }
  TLista& l = pEntrada->listas[size_t(iLista)];
  if (l.nombres.empty()) return;
  Para();
  if (l.iPosicion < 0 || l.iPosicion >= int32_t(l.nombres.size())) l.iPosicion = 0;
  m_sUltimo = l.nombres[size_t(l.iPosicion)];
  const float fVolumen = g_pPreferencias ? g_pPreferencias->m_fVolAllied : 1.0f;
  // Without a playing service the id stays 0 from Para, yet the chosen name, the kind and the turn
  // are still updated.
  if (g_ServiciosInterfaz.fnTocaStream) m_iStream = g_ServiciosInterfaz.fnTocaStream(m_sUltimo.c_str(), fVolumen);
  m_iUltimoTipo = iTipo;
  m_refUltimoHablante.Set(pBicho, pBicho->m_ListaRefs);
  // The turn wraps at the end of the list: three recordings play as 0, 1, 2, 0.
  l.iPosicion = (l.iPosicion + 1) % int32_t(l.nombres.size());
}
