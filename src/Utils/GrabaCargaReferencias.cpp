// The reference primitives: pointers saved as names, numbers or indices.
#include <cstring>

#include "Base/Log.h"
#include "Utils/GrabaCarga.h"
#include "Utils/GrabaCarga_local.h"

using namespace grabacarga_detail;

// The reference functions below reach this on each call through Mundo(), Navegacion(), Rutas() and
// Sonidos(). Fill it before saving as well as before loading: with a null `pMundo`, a live CBicho
// is written as an empty name and that reference is lost from the saved game.
TServiciosGrabacarga g_ServiciosGrabacarga;

namespace {

// The stored null for indices, ids and number pairs. Zero will not do for this, since 0 passes the
// `>= 0` tests below as a real index.
constexpr int32_t NULO = -1;

// The services; a null one makes its references null.
IMundoGrabacarga* Mundo() { return g_ServiciosGrabacarga.pMundo; }
INavegacionGrabacarga* Navegacion() { return g_ServiciosGrabacarga.pNavegacion; }
IRutasGrabacarga* Rutas() { return g_ServiciosGrabacarga.pRutas; }
ISonidosGrabacarga* Sonidos() { return g_ServiciosGrabacarga.pSonidos; }

// A reference stored as a token: the object's name on writing (empty for null); on reading,
// empty gives null and any other name goes through the lookup. With `szNoExiste`, a name the
// lookup does not find fails the reading, logged with that text.
template <class T, class FNombre, class FBusca>
int32_t PorNombre(int32_t bGraba, T** pp, CStreamGrabacarga* pStream, FNombre nombre, FBusca busca,
                  const char* szNoExiste = nullptr) {
  // An object without a name is written as the empty token too, so it comes back as null rather
  // than as an error.
  if (bGraba) return EscribeNombre(*pp ? nombre(*pp) : nullptr, pStream);
  char szNombre[TAM_TOKEN];
  *pp = nullptr;
  if (LeeNombre(szNombre, pStream)) return 1;
  // Null returns here, before the lookup, so that `szNoExiste` applies only to a name that was
  // really stored.
  if (!szNombre[0]) return 0;
  *pp = busca(szNombre);
  // Without `szNoExiste`, an unknown name leaves *pp null and the reading still succeeds; the
  // caller has to cope with the lost reference.
  if (*pp || !szNoExiste) return 0;
  GLOG("ERR: %s '%s'\n", szNoExiste, szNombre);
  return 1;
}

// A name behind a presence field (32-bit or one byte).
template <class T, class FNombre>
int32_t EscribeNombrePresente(T* p, int32_t iTamPresencia, CStreamGrabacarga* pStream, FNombre nombre) {
  // An object whose name cannot be had counts as absent: the field is 0 and no name follows it,
  // which is the layout LeeNombrePresente expects.
  const char* szNombre = p ? nombre(p) : nullptr;
  int32_t iPresente = szNombre ? 1 : 0;
  // The width is part of the saved format. A reference must use the same `iTamPresencia` here and
  // in LeeNombrePresente, or the reading of everything after it shifts by three bytes.
  const int32_t r = iTamPresencia == 4 ? GrabaCargaI32(1, &iPresente, pStream)
                                       : GrabaCargaCampo(pStream, 1, &iPresente, 1);
  if (r || !iPresente) return r;
  return EscribeNombre(szNombre, pStream);
}

// Reads the presence field and the name: 1 on failure; *pbPresente tells whether a name came.
int32_t LeeNombrePresente(int32_t iTamPresencia, bool* pbPresente, char* szNombre, CStreamGrabacarga* pStream) {
  // Must start at zero: the one-byte form fills just one byte of this integer, and leftovers in
  // the other three would make an absent name look present.
  int32_t iPresente = 0;
  szNombre[0] = '\0';
  *pbPresente = false;
  const int32_t r = iTamPresencia == 4 ? GrabaCargaI32(0, &iPresente, pStream)
                                       : GrabaCargaCampo(pStream, 0, &iPresente, 1);
  if (r) return 1;
  if (!iPresente) return 0;
  *pbPresente = true;
  return LeeNombre(szNombre, pStream);
}

// Two numbers that are both -1 for null.
int32_t GrabaCargaPar(int32_t bGraba, int32_t* a, int32_t* b, CStreamGrabacarga* pStream) {
  const int32_t r = GrabaCargaI32(bGraba, a, pStream);
  return (GrabaCargaI32(bGraba, b, pStream) | r) ? 1 : 0;
}

}  // namespace

// No `szNoExiste` is given, so a token for which GetBicho returns null still counts as a
// successful reading; only a stream failure gives 1.
int32_t GrabaCargaBicho(int32_t bGraba, CBicho** pp, CStreamGrabacarga* pStream) {
  return PorNombre(
      bGraba, pp, pStream, [](CBicho* p) { return Mundo() ? Mundo()->TokenBicho(p) : nullptr; },
      [](const char* s) { return Mundo() ? Mundo()->GetBicho(s, true) : nullptr; });
}

int32_t GrabaCargaEnte(int32_t bGraba, Ente** pp, CStreamGrabacarga* pStream) {
  return PorNombre(
      bGraba, pp, pStream, [](Ente* p) { return Mundo() ? Mundo()->TokenEnte(p) : nullptr; },
      [](const char* s) { return Mundo() ? Mundo()->GetEnte(s, true) : nullptr; });
}

int32_t GrabaCargaPosPredef(int32_t bGraba, CListaPosPredef** pp, CStreamGrabacarga* pStream) {
  return PorNombre(
      bGraba, pp, pStream,
      [](CListaPosPredef* p) { return Mundo() ? Mundo()->NombreListaPosiciones(p) : nullptr; },
      [](const char* s) { return Mundo() ? Mundo()->BuscaListaPosiciones(s) : nullptr; });
}

// A spotlight name that no spotlight of the world has fails the reading (empty is null).
int32_t GrabaCargaFoco(int32_t bGraba, FocoLogico** pp, CStreamGrabacarga* pStream) {
  // With no world service each stored name fails too, since the lookup then returns null; the
  // empty token still passes.
  return PorNombre(
      bGraba, pp, pStream, [](FocoLogico* p) { return Mundo() ? Mundo()->NombreFoco(p) : nullptr; },
      [](const char* s) { return Mundo() ? Mundo()->GetFoco(s) : nullptr; }, "GrabaCargaFoco: no existe el foco");
}

int32_t GrabaCargaRutaRef(int32_t bGraba, CRuta** pp, CStreamGrabacarga* pStream) {
  return PorNombre(
      bGraba, pp, pStream, [](CRuta* p) { return Rutas() ? Rutas()->NombreRuta(p) : nullptr; },
      [](const char* s) { return Rutas() ? Rutas()->BuscaRuta(s) : nullptr; });
}

// A record is saved as the token of the CBicho that owns it and is found again through that owner.
// A record without an owner is written as null.
int32_t GrabaCargaRegistroBichoRef(int32_t bGraba, CRegistroBicho** pp, CStreamGrabacarga* pStream) {
  if (bGraba) {
    CBicho* pDueno = (*pp && Mundo()) ? Mundo()->DuenoDeRegistro(*pp) : nullptr;
    return EscribeNombre(pDueno && Mundo() ? Mundo()->TokenBicho(pDueno) : nullptr, pStream);
  }
  CBicho* pBicho = nullptr;
  const int32_t r = GrabaCargaBicho(0, &pBicho, pStream);
  *pp = pBicho && Mundo() ? Mundo()->RegistroDeBicho(pBicho) : nullptr;
  return r;
}

// Saved as the sector number, then the map index. On reading, the pair -1, -1 is null and anything
// else must lead to a sector: a stored 5, -1 skips GetSector, is logged and returns 1.
int32_t GrabaCargaSector(int32_t bGraba, CSector** pp, CStreamGrabacarga* pStream) {
  int32_t iNumero = NULO, iMapa = NULO;
  if (bGraba) {
    IMundoGrabacarga* m = Mundo();
    if (*pp && m && m->HayMapasSectores()) {
      iNumero = m->NumeroSector(*pp);
      iMapa = m->IndiceMapaDeSector(*pp);
      // A half-known sector becomes a full null. Written as 5, -1 it would not match the null test
      // on reading and the load would fail.
      if (iNumero < 0 || iMapa < 0) iNumero = iMapa = NULO;
    }
    return GrabaCargaPar(1, &iNumero, &iMapa, pStream);
  }
  *pp = nullptr;
  if (GrabaCargaPar(0, &iNumero, &iMapa, pStream)) return 1;
  if (iNumero == NULO && iMapa == NULO) return 0;
  IMundoGrabacarga* m = Mundo();
  if (m && m->HayMapasSectores() && iNumero >= 0 && iMapa >= 0) *pp = m->GetSector(iMapa, iNumero);
  // A stored sector that is not there would leave the object outside the world: the load fails.
  if (!*pp) {
    GLOG("ERR: GrabaCargaSector: no existe el sector %d del mapa %d\n", iNumero, iMapa);
    return 1;
  }
  return 0;
}

// Stored as the sector's pair and the index of the side within that sector. A null side gives -1
// in all three numbers.
int32_t GrabaCargaLadoSectorRef(int32_t bGraba, CLadoSector** pp, CStreamGrabacarga* pStream) {
  if (bGraba) {
    IMundoGrabacarga* m = Mundo();
    CSector* pSector = (*pp && m) ? m->SectorDeLado(*pp) : nullptr;
    int32_t iLado = (*pp && m) ? m->IndiceLado(*pp) : NULO;
    const int32_t r = GrabaCargaSector(1, &pSector, pStream);
    return (GrabaCargaI32(1, &iLado, pStream) | r) ? 1 : 0;
  }
  CSector* pSector = nullptr;
  int32_t iLado = NULO;
  *pp = nullptr;
  if ((GrabaCargaSector(0, &pSector, pStream) | GrabaCargaI32(0, &iLado, pStream)) != 0) return 1;
  // Null needs both parts missing. No sector but side 2 goes on to the failure below instead of
  // passing as null.
  if (!pSector && iLado == NULO) return 0;
  // A side that is not its sector's would leave the object holding nothing where it held a side.
  if (pSector && Mundo()) *pp = Mundo()->GetLado(pSector, iLado);
  if (!*pp) {
    GLOG("ERR: GrabaCargaLadoSectorRef: el sector guardado no tiene el lado %d\n", iLado);
    return 1;
  }
  return 0;
}

int32_t GrabaCargaPosicion(int32_t bGraba, TDescriptorPos* pPos, CStreamGrabacarga* pStream) {
  // The vector goes through the stream as 12 raw bytes, so a TVector3 of another size stops the
  // build here rather than changing the saved format.
  static_assert(sizeof(TVector3) == 12, "a saved position is three floats");
  const int32_t r = GrabaCargaCampo(pStream, bGraba, &pPos->vPos, 12);
  return (GrabaCargaSector(bGraba, &pPos->pSector, pStream) | r) ? 1 : 0;
}

int32_t GrabaCargaEventoSonidoRef(int32_t bGraba, EventoSonido** pp, CStreamGrabacarga* pStream) {
  ISonidosGrabacarga* s = Sonidos();
  int32_t iIndice = NULO;
  if (bGraba) {
    if (*pp && s) iIndice = s->IndiceEventoSonido(*pp);
    return GrabaCargaI32(1, &iIndice, pStream);
  }
  *pp = nullptr;
  if (GrabaCargaI32(0, &iIndice, pStream)) return 1;
  if (iIndice >= 0 && s) *pp = s->GetEventoSonido(iIndice);
  return 0;
}

int32_t GrabaCargaCableRef(int32_t bGraba, CCable** pp, CStreamGrabacarga* pStream) {
  if (bGraba)
    return EscribeNombrePresente(*pp, 4, pStream, [](CCable* p) { return Mundo() ? Mundo()->NombreCable(p) : nullptr; });
  bool bPresente;
  char szNombre[TAM_TOKEN];
  *pp = nullptr;
  if (LeeNombrePresente(4, &bPresente, szNombre, pStream)) return 1;
  if (bPresente && Mundo()) *pp = Mundo()->GetCable(szNombre);
  return 0;
}

int32_t GrabaCargaEntradaBichoRef(int32_t bGraba, CEntradaBicho** pp, CStreamGrabacarga* pStream) {
  if (bGraba)
    return EscribeNombrePresente(*pp, 4, pStream, [](CEntradaBicho* p) -> const char* {
      // The entry is stored under the token of its CBicho; with no such CBicho the lambda returns
      // null and the presence field becomes 0.
      CBicho* pBicho = Mundo() ? Mundo()->BichoDeEntrada(p) : nullptr;
      return pBicho ? Mundo()->TokenBicho(pBicho) : nullptr;
    });
  bool bPresente;
  char szNombre[TAM_TOKEN];
  *pp = nullptr;
  if (LeeNombrePresente(4, &bPresente, szNombre, pStream)) return 1;
  if (bPresente && Mundo()) {
    CBicho* pBicho = Mundo()->GetBicho(szNombre, true);
    if (pBicho) *pp = Mundo()->GetEntradaBicho(pBicho);
  }
  return 0;
}

int32_t GrabaCargaObjetoNombradoRef(int32_t bGraba, CObjetoNombrado** pp, CStreamGrabacarga* pStream) {
  if (bGraba)
    return EscribeNombrePresente(*pp, 1, pStream, [](CObjetoNombrado* p) {
      return Mundo() ? Mundo()->NombreObjetoNombrado(p) : nullptr;
    });
  bool bPresente;
  char szNombre[TAM_TOKEN];
  if (LeeNombrePresente(1, &bPresente, szNombre, pStream)) return 1;
  // Only a present name assigns *pp; with presence 0 the caller's value stays as it was.
  if (bPresente) *pp = Mundo() ? Mundo()->GetObjetoNombrado(szNombre) : nullptr;
  return 0;
}

// Unlike a cable or a sound event, a stored id must be found: any id other than -1 for which
// GetFachada returns null gives 1, as does a null world service.
int32_t GrabaCargaFachadaRef(int32_t bGraba, Fachada** pp, CStreamGrabacarga* pStream) {
  int32_t iId = NULO;
  if (bGraba) {
    IMundoGrabacarga* m = Mundo();
    if (*pp && m) iId = m->IdFachada(*pp);
    return GrabaCargaI32(1, &iId, pStream);
  }
  if (GrabaCargaI32(0, &iId, pStream)) return 1;
  if (iId == NULO) return 0;
  *pp = Mundo() ? Mundo()->GetFachada(iId) : nullptr;
  return *pp ? 0 : 1;
}

int32_t GrabaCargaNodoGrafoRef(int32_t bGraba, TNodoRuta** pp, CStreamGrabacarga* pStream) {
  int32_t iId = NULO, iGrafo = NULO;
  if (bGraba) {
    INavegacionGrabacarga* n = Navegacion();
    if (*pp && n && n->HayGrafos()) {
      iId = n->IdNodo(*pp);
      iGrafo = n->IndiceGrafoDeNodo(*pp);
      // The id is looked up within its graph, so without a graph both numbers become -1.
      if (iGrafo < 0) iId = iGrafo = NULO;
    }
    return GrabaCargaPar(1, &iId, &iGrafo, pStream);
  }
  *pp = nullptr;
  if (GrabaCargaPar(0, &iId, &iGrafo, pStream)) return 1;
  if (iId != NULO && iGrafo != NULO && Navegacion()) *pp = Navegacion()->BuscaNodo(iGrafo, iId);
  return 0;
}

// Same pair as in GrabaCargaNodoGrafoRef, but the second number is the scenario of the graph
// instead of the graph's index, so the two formats cannot be swapped.
int32_t GrabaCargaNodoGrafoEscenarioRef(int32_t bGraba, TNodoRuta** pp, CStreamGrabacarga* pStream) {
  int32_t iId = NULO, iEscenario = NULO;
  if (bGraba) {
    INavegacionGrabacarga* n = Navegacion();
    if (*pp && n && n->HayGrafos()) {
      iId = n->IdNodo(*pp);
      iEscenario = n->EscenarioGrafoDeNodo(*pp);
      if (iEscenario < 0) iId = iEscenario = NULO;
    }
    return GrabaCargaPar(1, &iId, &iEscenario, pStream);
  }
  if (GrabaCargaPar(0, &iId, &iEscenario, pStream)) return 1;
  if (iId == NULO || iEscenario == NULO) return 0;
  INavegacionGrabacarga* n = Navegacion();
  if (n && n->HayGrafoEscenario(iEscenario)) *pp = n->BuscaNodoEscenario(iEscenario, iId);
  return 0;
}

int32_t GrabaCargaPathToolRef(int32_t bGraba, PathTool** pp, CStreamGrabacarga* pStream) {
  int32_t iIndice = NULO;
  if (bGraba) {
    INavegacionGrabacarga* n = Navegacion();
    if (*pp && n) iIndice = n->IndicePathTool(*pp);
    return GrabaCargaI32(1, &iIndice, pStream);
  }
  if (GrabaCargaI32(0, &iIndice, pStream)) return 1;
  if (iIndice == NULO) return 0;
  *pp = Navegacion() ? Navegacion()->GetPathTool(iIndice) : nullptr;
  // A stored index must give a PathTool; a null one fails the load, even when the cause is a null
  // navigation service.
  return *pp ? 0 : 1;
}
