// The movement manager's saved record, "GMOV".
#include "Base/Log.h"
#include "Base/Texto.h"
#include "Juego/Geometria/PosPredef.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/UtilesCompor/GestorMovimiento.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Juego/UtilesCompor/Patrullaje.h"
#include "Juego/UtilesCompor/RecPatrulla.h"
#include "Utils/CampoGrabacarga.h"
#include "Utils/GrabaCarga.h"

namespace {

constexpr char kEtiqueta[4] = {'G', 'M', 'O', 'V'};
constexpr size_t kMinTransfer = 4;  // an empty unit reference

constexpr char kEtiquetaPatrulla[4] = {'P', 'A', 'T', 'R'};

// Returns false both for a wrong tag and for a stream that has already failed. It logs only while
// the stream is still good, so a broken stream is not also reported as a missing tag.
bool Etiqueta(CCampoGrabacarga& c, const char (&kTag)[4] = kEtiqueta) {
  if (c.Etiqueta(kTag)) return true;
  if (c.Bien()) GLOG("ERR: GestorMovimiento: falta la etiqueta %.4s\n", kTag);
  return false;
}

}  // namespace

// Saving and loading share this one path: each field passes through c or a GrabaCarga call in both
// directions, so the order of the calls is the layout of the record. Moving, adding or dropping a
// call changes the format for both. Returns 0 on success and 1 on failure.
int32_t GestorMovimiento::grabacarga(CStreamGrabacarga* pStream, bool bGraba) {
  CCampoGrabacarga c(bGraba, pStream);
  if (!bGraba) {
    Libera();
    Reinicia();
  }
  // Read into a local because the member must not claim an initialised manager before the rest has
  // loaded. A zero byte is the whole record: nothing follows it, and a load then ends with the
  // manager as Reinicia left it.
  uint8_t byIni = m_bInicializado;
  c.Byte(byIni);
  if (!c.Bien()) return 1;
  if (!byIni) return 0;
  bool bOk = Etiqueta(c) && GrabaCargaBicho(bGraba, &m_pBicho, pStream) == 0;
  // The size matters only when saving; a load overwrites n with the stored count.
  int32_t n = int32_t(m_Transfers.size());
  c.I32(n);
  bOk = bOk && c.Bien();
  // Checks the count before the loop trusts it. The negative test comes first, so the widening to
  // 64 bits sees only values of zero or more and the product cannot wrap. For example, 100
  // transfers need at least 400 bytes, so a record with 399 left is refused.
  if (bOk && !bGraba && (n < 0 || uint64_t(n) * kMinTransfer > c.Restantes())) {
    GLOG("ERR: GestorMovimiento: %d transfers no caben en el registro\n", n);
    bOk = false;
  }
  for (int32_t i = 0; bOk && i < n; ++i) {
    CBicho* p = bGraba ? m_Transfers[size_t(i)] : nullptr;
    bOk = GrabaCargaBicho(bGraba, &p, pStream) == 0;
    if (bOk && !bGraba) m_Transfers.push_back(p);
  }
  if (bOk) {
    c.U32(m_uFlags);
    c.I32(m_iSecuencia);
    c.F32(m_fRadioPisadas);
    c.F32(m_fSeparacion);
    // A filler byte: written as zero, and dropped after a load.
    uint8_t byNada = 0;
    c.Byte(byNada);
    bOk = c.Bien();
  }
  // A sequence or position outside the tables would step through memory that is no primitive.
  if (bOk && !bGraba &&
      (m_iSecuencia < 0 || m_iSecuencia >= NUM_SECUENCIAS || int32_t(m_uFlags & 0xFF) >= LongitudSecuencia(m_iSecuencia))) {
    // The sequence is range-checked before LongitudSecuencia receives it, and the low byte of the
    // flags is the position within that sequence. In a sequence of length 3, positions 0 to 2 pass
    // and 3 is refused.
    GLOG("ERR: GestorMovimiento: secuencia %d posicion %u fuera de las tablas\n", m_iSecuencia, m_uFlags & 0xFF);
    bOk = false;
  }
  if (bOk) {
    // The chain stops at its first failure, yet the three numbers after it still go through c.
    // That is why bOk is combined again before the destination: a failed reference fails the
    // record even if the stream stays good.
    bOk = GrabaCargaBicho(bGraba, &m_pObjetivo, pStream) == 0 &&
          GrabaCargaBicho(bGraba, &m_pObjetoPostura, pStream) == 0 && GrabaCargaPosPredefinida(bGraba, pStream);
    c.I32(m_iMovilidad);
    c.I32(m_iFlagsCamino);
    c.I32(m_iGiroLento);
    bOk = bOk && c.Bien() && GrabaCargaPosicion(bGraba, &m_Destino, pStream) == 0;
  }
  if (bOk) {
    c.U32(m_aAngulo);
    c.F32(m_fVelocidad);
    c.I32(m_iPostura);
    c.Byte(m_bCorrer);
    c.Byte(m_bLlegada);
    c.I32(m_iTipoManejo);
    // The null sector and the zero below only hold their places in the record; what a load reads
    // into them is discarded.
    CSector* pNada = nullptr;
    bOk = c.Bien() && GrabaCargaSector(bGraba, &pNada, pStream) == 0;
    int32_t iNada = 0;
    c.I32(iNada);
    c.I32(m_iContador);
    c.I32(m_iSecLibre);
    bOk = bOk && c.Bien();
  }
  if (bOk) bOk = GrabaCargaPartes(c, bGraba, pStream);
  // A failed load must not leave half a manager behind, so what was loaded is released and the
  // patrol, which has its own owner pointer, is reset too.
  if (!bOk) {
    if (!bGraba) {
      Libera();
      m_pPatrullaje.reset();
    }
    m_bInicializado = 0;
    return 1;
  }
  if (!bGraba) m_bInicializado = 1;
  return 0;
}

// The predefined position by name (empty: none), found again in the world's position bank.
bool GestorMovimiento::GrabaCargaPosPredefinida(bool bGraba, CStreamGrabacarga* pStream) {
  char sz[TAM_TOKEN] = {};
  if (bGraba && m_pPosicion) CopiaCortada(sz, sizeof sz, m_pPosicion->m_szNombre);
  if (GrabaCargaToken(bGraba ? 1 : 0, sz, pStream) != 0) return false;
  if (bGraba) return true;
  CBancoPosiciones* pBanco = g_pMundo ? g_pMundo->m_pBancoPosiciones : nullptr;
  // An empty name, an absent bank or an entry of another class gives a null position, and the load
  // still goes on.
  m_pPosicion = sz[0] && pBanco ? dynamic_cast<CPosPredef*>(pBanco->BuscaLista(sz)) : nullptr;
  return true;
}

// Each optional part is preceded by a word telling whether it is there. The path tool comes first
// because the point-use record at the end is handed the tool, which by then must exist if the
// record has one.
bool GestorMovimiento::GrabaCargaPartes(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream) {
  uint32_t uPathTool = m_pPathTool ? 1u : 0u;
  c.U32(uPathTool);
  if (!c.Bien()) return false;
  if (uPathTool) {
    if (!bGraba) {
      m_pPathTool = g_ServiciosMovimiento.fnCreaPathTool ? g_ServiciosMovimiento.fnCreaPathTool() : nullptr;
      if (!m_pPathTool) {
        GLOG("ERR: GestorMovimiento: no hay herramienta de camino para cargar\n");
        return false;
      }
      m_pPathTool->Limpia();
      m_bInicializado = 1;  // so that a failure below gives the tool back
    }
    if (m_pPathTool->grabacarga(bGraba, pStream) != 0) return false;
    // The tool's record does not hold its unit: without it a loaded tool fails its first step.
    if (!bGraba && m_pBicho) m_pPathTool->SetBicho(m_pBicho);
  }
  if (!GrabaCargaPatrullaje(c, bGraba, pStream)) return false;
  if (GrabaCargaEventoSonidoRef(bGraba, &m_pSonidoPisadas, pStream) != 0) return false;
  // A step sound that could not be found again starts anew on the next step.
  if (!bGraba && !m_pSonidoPisadas && m_fRadioPisadas > 0.0f) m_fRadioPisadas = -1.0f;
  return m_UsoPuntoManejo.grabacarga(bGraba, pStream, m_pPathTool) == 0;
}

// The patrol record can end early in two places: after the presence word when there is no patrol,
// and after the initialised byte when the patrol was never set up. Otherwise it runs on to a
// second PATR tag, which shows that both directions went through the same number of fields.
bool GestorMovimiento::GrabaCargaPatrullaje(CCampoGrabacarga& c, bool bGraba, CStreamGrabacarga* pStream) {
  uint32_t uPatrulla = m_pPatrullaje ? 1u : 0u;
  c.U32(uPatrulla);
  if (!c.Bien()) return false;
  if (!uPatrulla) return true;
  if (!bGraba) m_pPatrullaje = std::make_unique<Patrullaje>();
  Patrullaje& p = *m_pPatrullaje;
  c.Byte(p.m_bInicializado);
  if (!c.Bien()) return false;
  if (!p.m_bInicializado) return true;
  if (!Etiqueta(c, kEtiquetaPatrulla)) return false;
  uint32_t uRec = p.m_pRecPatrulla ? 1u : 0u;
  c.U32(uRec);
  if (!c.Bien()) return false;
  if (uRec) {
    if (!bGraba && g_ServiciosMovimiento.fnCreaRecPatrulla)
      p.m_pRecPatrulla.reset(g_ServiciosMovimiento.fnCreaRecPatrulla());
    if (!p.m_pRecPatrulla) {
      GLOG("ERR: GestorMovimiento: no hay conjunto de rutas para cargar\n");
      return false;
    }
    if (p.m_pRecPatrulla->grabacarga(bGraba, pStream) != 0) return false;
  }
  c.I32(p.m_eEstado);
  c.I32(p.m_iFlagsCamino);
  c.I32(p.m_iMovilidad);
  if (!c.Bien() || GrabaCargaBicho(bGraba, &p.m_pBicho, pStream) != 0) return false;
  if (!bGraba && (p.m_eEstado < Patrullaje::ST_NO_FUNCIONA || p.m_eEstado > Patrullaje::ST_ENLAZANDO_CON_RUTA)) {
    GLOG("ERR: GestorMovimiento: estado de patrullaje %d fuera de 0..13\n", p.m_eEstado);
    return false;
  }
  // These are the values saved without a route set. A load overwrites them from the stream and
  // applies them only after the patrol's own record is read, since SetPosicion checks them against
  // the route.
  int32_t iEscala = 0, iSentido = 1;
  if (p.m_pRecPatrulla) p.m_pRecPatrulla->GetPosicion(&iEscala, &iSentido);
  c.I32(iEscala);
  c.I32(iSentido);
  if (!c.Bien()) return false;
  // Without a route set the position has nothing to point into: only an empty route name fits.
  if (p.m_pRecPatrulla) {
    if (p.grabacarga(bGraba, pStream) != 0) return false;
    if (!bGraba && p.m_pRecPatrulla->SetPosicion(iEscala, iSentido) != 0) {
      GLOG("ERR: GestorMovimiento: posicion de ruta %d/%d fuera de la ruta\n", iEscala, iSentido);
      return false;
    }
  } else {
    // Takes the place of the route name as 32 zero bytes. On load a first byte other than zero
    // means a named route with no set to hold it, and the record is refused.
    char szNada[32] = {};
    c.Bytes(szNada, sizeof szNada);
    if (!c.Bien() || (!bGraba && szNada[0] != 0)) return false;
  }
  if (!Etiqueta(c, kEtiquetaPatrulla)) return false;
  // The link back to the manager is not stored, so a loaded patrol is given this one.
  if (!bGraba) p.SetGestor(this);
  return true;
}
