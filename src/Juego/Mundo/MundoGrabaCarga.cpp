// The world's section of a saved game ("MUND"): the tokens of every unit and entity first, so that
// every later reference resolves through the load tables, then the world's own fields, services,
// lists, entities, the second services stretch, the physical sounds, the sector registries and the
// closing lists. A failed read releases the world; the after-load pass runs only after a good one.
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "Base/HostPath.h"
#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/IBicho.h"
#include "Juego/Mundo/Chuminada.h"
#include "Juego/Mundo/Comandos.h"
#include "Juego/Mundo/Dummy.h"
#include "Juego/Mundo/Ente.h"
#include "Juego/Mundo/Explosion.h"
#include "Juego/Mundo/GrabaCargaMundo_local.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/RegistroClases.h"
#include "Juego/Mundo/ServiciosMundo.h"

using namespace grabacarga_mundo;

// ---- The context's primitives ----

namespace grabacarga_mundo {

// Returns false in every case, so a step can be written as a test followed by || Falla and hand
// its result straight to its caller. It does not mark the stream.
bool Falla(const char* szRegistro) {
  GLOG("ERR: Seccion MUND: falla %s\n", szRegistro ? szRegistro : "?");
  return false;
}

// Only a warning: the stream is not marked, so a unit missing from a list need not fail the load.
bool RefNulaEnLista(const char* szRegistro) {
  GLOG("WAR: Seccion MUND: %s nombra un bicho que no existe; no se mete en la lista\n", szRegistro);
  return false;
}

// One call serves both directions: m_Campo writes or reads p, and its state afterwards decides the
// result.
bool CContexto::Bytes(void* p, int32_t n, const char* szRegistro) {
  m_Campo.Bytes(p, n);
  return m_Campo.Bien() || Falla(szRegistro);
}
bool CContexto::U8(uint8_t& v, const char* szRegistro) { return Bytes(&v, 1, szRegistro); }
bool CContexto::U32(uint32_t& v, const char* szRegistro) {
  m_Campo.U32(v);
  return m_Campo.Bien() || Falla(szRegistro);
}
bool CContexto::I32(int32_t& v, const char* szRegistro) {
  m_Campo.I32(v);
  return m_Campo.Bien() || Falla(szRegistro);
}
bool CContexto::F32(float& v, const char* szRegistro) {
  m_Campo.F32(v);
  return m_Campo.Bien() || Falla(szRegistro);
}

bool CContexto::Tag(const char* sz4, const char* szRegistro) {
  // A load reads into this copy, not into the constant. The tag is four bytes with no terminator,
  // hence the %.4s in the message.
  char t[4];
  std::memcpy(t, sz4, 4);
  if (!Bytes(t, 4, szRegistro)) return false;
  if (!m_bGraba && std::memcmp(t, sz4, 4) != 0) {
    GLOG("ERR: Seccion MUND: %s sin su etiqueta %.4s\n", szRegistro, sz4);
    m_pStream->MarcaError();
    return false;
  }
  return true;
}

// Travels as a 32-bit word; on a load any non-zero value means present.
bool CContexto::Presencia(bool& bPresente, const char* szRegistro) {
  uint32_t u = bPresente ? 1u : 0u;
  if (!U32(u, szRegistro)) return false;
  bPresente = u != 0;
  return true;
}

// uMinimo is the fewest bytes one item can take. A loaded count that could not fit in what is left
// is refused before a caller loops or allocates by it: 100 items of at least 24 bytes need 2400,
// so with 2000 left the read fails. The product is made in 64 bits so that a large count cannot
// wrap. A uMinimo of 0 leaves just the test for negative counts.
bool CContexto::Cuenta(int32_t& n, size_t uMinimo, const char* szRegistro) {
  if (!I32(n, szRegistro)) return false;
  if (m_bGraba) return true;
  if (n < 0 || (uMinimo && static_cast<uint64_t>(n) * uMinimo > m_pStream->DameRestantes())) {
    GLOG("ERR: Seccion MUND: %s cuenta %d y solo quedan %zu bytes\n", szRegistro, n, m_pStream->DameRestantes());
    m_pStream->MarcaError();
    return false;
  }
  return true;
}

bool RefBicho(CMundo* pMundo, bool bGraba, IBicho*& p, CStreamGrabacarga* pStream) {
  char sz[TAM_TOKEN] = {};
  if (bGraba) {
    // A null reference is the empty token, as GrabaCargaBicho writes it.
    if (p) CopiaCortada(sz, sizeof sz, p->m_szToken);
    return GrabaCargaToken(1, sz, pStream) == 0;
  }
  p = nullptr;
  if (GrabaCargaToken(0, sz, pStream) != 0) return false;
  // A token that names no unit gives null and still counts as a good read; the caller decides what
  // a null means.
  if (sz[0] && pMundo) p = pMundo->GetBicho(sz, true);
  return true;
}

bool CContexto::Bicho(IBicho*& p, const char* szRegistro) {
  return RefBicho(&m_Mundo, m_bGraba, p, m_pStream) || Falla(szRegistro);
}

}  // namespace grabacarga_mundo

namespace {

// An entity reference: its token, resolved through the entity load table while loading.
bool RefEnte(CContexto& g, Ente*& p, const char* szRegistro) {
  char sz[TAM_TOKEN] = {};
  if (g.Graba()) {
    if (p) CopiaCortada(sz, sizeof sz, p->m_szToken);
    return GrabaCargaToken(1, sz, g.Stream()) == 0 || Falla(szRegistro);
  }
  p = nullptr;
  if (GrabaCargaToken(0, sz, g.Stream()) != 0) return Falla(szRegistro);
  if (sz[0]) p = g.Mundo().GetEnte(sz, true);
  return true;
}

// A path read from a save names a file or folder of the install directory (a leading backslash
// marks an install name) and nothing outside it.
bool RutaConfinada(const char* sz) {
  if (!sz[0]) return true;
  // One leading backslash is taken off before the test, so \MAPAS\A is judged as MAPAS\A; a second
  // one would stay and be judged with the rest.
  return is_confined_name(sz[0] == '\\' ? sz + 1 : sz);
}

void Progreso(int32_t iFase, int32_t iPaso, int32_t iPorcentaje) {
  if (g_ServiciosMundo.fnAvanzaProgreso) g_ServiciosMundo.fnAvanzaProgreso(iFase, iPaso, iPorcentaje);
}

// Multiplied in 64 bits: from i = 21474837 on, i * 100 no longer fits in 32. With i below n the
// result stays under 100, so four items give 0, 25, 50 and 75; an n of 0 or less gives 100.
int32_t Porcentaje(int32_t i, int32_t n) { return n > 0 ? static_cast<int32_t>(int64_t{i} * 100 / n) : 100; }

// A unit queued into a deferred list unless it is already there or queued.
void EncolaSiFalta(CListaDiferida<IBicho*>& lista, IBicho* p) {
  if (!lista.Contendra(p)) lista.Encola(OP_METER, p);
}

// The member lists in their saved order, with the bit each stands for.
struct TListaGuardada {
  CListaDiferida<IBicho*> CMundo::*pLista;
  const char* szNombre;
};
// Save and load walk these rows in the same order, so moving a row could put one list's units into
// another when an existing save is read.
constexpr TListaGuardada kListasGuardadas[] = {
    {&CMundo::m_lBichosChoc, "lista CHOC"}, {&CMundo::m_lBichosOclu, "lista OCLU"},
    {&CMundo::m_lBichosVisi, "lista VISI"}, {&CMundo::m_lBichosSele, "lista SELE"},
    {&CMundo::m_lBichosEsqu, "lista ESQU"}, {&CMundo::m_lBichosEjec, "lista EJEC"}};

}  // namespace

// ---- Entry points ----

int32_t CMundo::CargaWithMis(const CMsb* pNodoMision, CStreamGrabacarga* pStream) {
  // The node is lent for the length of the load: CargaSeccion hands it to the invasion map, and it
  // is cleared afterwards so that no pointer to the caller's data remains.
  m_pNodoMisionCarga = pNodoMision;
  const int32_t r = GrabaCarga(false, pStream);
  m_pNodoMisionCarga = nullptr;
  return r;
}

int32_t CMundo::GrabaCarga(bool bGraba, CStreamGrabacarga* pStream) {
  if (!pStream) return 1;
  return bGraba ? GrabaSeccion(pStream) : CargaSeccion(pStream);
}

int32_t CMundo::GrabaSeccion(CStreamGrabacarga* pStream) {
  CContexto g(*this, true, pStream);
  uint8_t bInicializado = m_bInicializado ? 1 : 0;
  if (!g.U8(bInicializado, "byte inicializado")) return 1;
  // An uninitialised world is a good save of a single byte, 0.
  if (!bInicializado) return 0;
  // The unit count, the names and the unit records must describe the same units in one order.
  AplicaListasDiferidas();
  bool bBien = GrabaCargaCuerpo(g);
  // The tag goes first in the expression so that it is written even after a failed body; bBien
  // still keeps the earlier failure. The closing part follows only a good body and tag.
  bBien = g.Tag("MUND", "etiqueta final") && bBien;
  if (bBien) bBien = GrabaCargaCierre(g);
  return bBien ? 0 : 1;
}

// The old world is released before a byte is read, so a failed load does not bring it back. A
// saved byte of 0 gives an uninitialised world and success.
int32_t CMundo::CargaSeccion(CStreamGrabacarga* pStream) {
  if (m_bInicializado) Libera();
  ReiniciaCampos();
  m_bInicializado = 0;
  CContexto g(*this, false, pStream);
  uint8_t bInicializado = 0;
  if (!g.U8(bInicializado, "byte inicializado")) return 1;
  if (!bInicializado) return 0;
  m_bInicializado = 1;
  // Both tables live only during this method. The nothrow allocation gives null instead of an
  // exception, and the body, which uses them without a test, is skipped unless both exist.
  m_pTablaCargaBichos = new (std::nothrow) CTablaCarga<IBicho>;
  m_pTablaCargaEntes = new (std::nothrow) CTablaCarga<Ente>;
  bool bBien = m_pTablaCargaBichos && m_pTablaCargaEntes;
  if (bBien) bBien = GrabaCargaCuerpo(g);
  bBien = g.Tag("MUND", "etiqueta final") && bBien;
  if (bBien) bBien = GrabaCargaCierre(g);
  // Must come before the tables are deleted: they are the only record of the objects that were
  // created by name but not listed yet.
  if (!bBien) EntregaCargados();
  delete m_pTablaCargaBichos;
  delete m_pTablaCargaEntes;
  m_pTablaCargaBichos = nullptr;
  m_pTablaCargaEntes = nullptr;
  // The stream is asked as well, since a reader may leave an error there without returning one.
  if (!bBien || pStream->HayError()) {
    GLOG("ERR: Seccion MUND: la carga del mundo ha fallado; se libera el mundo\n");
    Libera();
    ReiniciaCampos();
    m_bInicializado = 0;
    return 1;
  }
  // The squad roster points at units: the loaded ones take the places of the released.
  RellenaListaAliados(*this);
  // The invasion map's kinds, units, positions and routes, now that the units are back.
  if (m_pMapaInvasion && m_pNodoMisionCarga) m_pMapaInvasion->SegundaPasada(m_pNodoMisionCarga->GetTagged("MAPA_INVASION"));
  // Last of all, on the finished world: the load tables are gone by now, so nothing from here on
  // may count on them.
  PasadaPostCarga();
  return 0;
}

// Objects a failed read created but did not list yet are handed to the lists, so that the
// world's release destroys everything once.
void CMundo::EntregaCargados() {
  for (int32_t i = 0; m_pTablaCargaBichos && i < m_pTablaCargaBichos->m_iNum; ++i) {
    IBicho* p = m_pTablaCargaBichos->GetEntrada(i)->pObjeto;
    // Contendra also counts queued units, so one that GrabaCargaBichos had already queued is not
    // handed over twice.
    if (p && !m_lBichos.Contendra(p)) m_lBichos.Encola(OP_METER, p);
  }
  for (int32_t i = 0; m_pTablaCargaEntes && i < m_pTablaCargaEntes->m_iNum; ++i) {
    Ente* p = m_pTablaCargaEntes->GetEntrada(i)->pObjeto;
    if (p && !m_lEntes.Busca(p)) m_lEntes.Anade(p);
  }
}

// Items 2 to 21: each stops at its first failure.
bool CMundo::GrabaCargaCuerpo(CContexto& g) {
  if (!g.Tag("MUND", "etiqueta MUND")) return false;
  int32_t nBichos = g.Graba() ? m_lBichos.m_Lista.Num() : 0;
  int32_t nEntes = g.Graba() ? m_lEntes.Num() : 0;
  // An entity needs at least 8 bytes against a unit's 4 because GrabaCargaNombres stores two
  // tokens for it, its own and its class, and one for a unit.
  if (!g.Cuenta(nBichos, 4, "numero de bichos") || !g.Cuenta(nEntes, 8, "numero de entes")) return false;
  // The tables get their size from these counts; GrabaCargaNombres compares its own counts with
  // that capacity before it fills them.
  if (!g.Graba() && (!m_pTablaCargaBichos->Inicia(nBichos) || !m_pTablaCargaEntes->Inicia(nEntes)))
    return Falla("tablas de carga");
  if (!GrabaCargaNombres(g)) return false;
  if (!GrabaCargaLuz(g)) return false;
  for (uint32_t& u : m_auColorVista)
    if (!g.U32(u, "colores de vista")) return false;
  if (!g.U32(m_aMitadAnguloInteresantes, "angulo de interesantes")) return false;
  if (!g.Bytes(m_szMision, sizeof m_szMision, "ruta de la mision")) return false;
  if (!g.Graba()) {
    // The array comes raw from the stream and may lack its terminator, so it is closed before
    // RutaConfinada reads it as a string.
    m_szMision[sizeof m_szMision - 1] = '\0';
    if (!RutaConfinada(m_szMision)) return Falla("ruta de la mision (fuera del directorio de instalacion)");
  }
  if (!g.Bytes(m_abTiposEnJuego, sizeof m_abTiposEnJuego, "tipos en juego")) return false;
  if (!GrabaCargaMisav(g)) return false;
  if (!GrabaCargaListas(g)) return false;
  if (!GrabaCargaBalas(g)) return false;
  if (!GrabaCargaListasEscenario(g)) return false;
  if (!GrabaCargaEntes(g)) return false;
  if (!GrabaCargaSegundaParte(g)) return false;
  if (m_GestorSonidosFisicos.GrabaCarga(g.Graba() ? 1 : 0, g.Stream()) != 0) return Falla("sonidos fisicos");
  return GrabaCargaListasServicio(g);
}

// A load creates every unit and entity here with its token filled in and notes it in its table.
// The records come later, in GrabaCargaBichos and GrabaCargaEntes, so a record can refer to an
// object whose own record has not been read yet.
bool CMundo::GrabaCargaNombres(CContexto& g) {
  int32_t n = g.Graba() ? m_lBichos.m_Lista.Num() : 0;
  if (!g.Cuenta(n, 4, "nombres de bichos")) return false;
  // More names than places in the table fail here. The exact match, between names and records, is
  // checked in GrabaCargaBichos.
  if (!g.Graba() && n > m_pTablaCargaBichos->m_iCapacidad) return Falla("nombres de bichos (mas que la tabla de carga)");
  if (g.Graba()) {
    for (auto* nodo = m_lBichos.m_Lista.Primero(); nodo; nodo = m_lBichos.m_Lista.Siguiente(nodo))
      if (GrabaCargaToken(1, nodo->m_Elemento->m_szToken, g.Stream()) != 0) return Falla("nombre de bicho");
  } else {
    for (int32_t i = 0; i < n; ++i) {
      char sz[TAM_TOKEN] = {};
      if (GrabaCargaToken(0, sz, g.Stream()) != 0) return Falla("nombre de bicho");
      IBicho* p = g_ServiciosMundo.fnCreaBicho ? g_ServiciosMundo.fnCreaBicho() : nullptr;
      if (!p) return Falla("nombre de bicho (no se pudo crear)");
      CopiaCortada(p->m_szToken, sizeof p->m_szToken, sz);
      // From here until GrabaCargaBichos queues it, the unit is in no list but this table;
      // EntregaCargados depends on the entry if the read fails in between.
      m_pTablaCargaBichos->Anota(p, sz);
    }
  }
  int32_t m = g.Graba() ? m_lEntes.Num() : 0;
  if (!g.Cuenta(m, 8, "nombres de entes")) return false;
  if (!g.Graba() && m > m_pTablaCargaEntes->m_iCapacidad) return Falla("nombres de entes (mas que la tabla de carga)");
  auto* nodo = g.Graba() ? m_lEntes.Primero() : nullptr;
  for (int32_t i = 0; i < m; ++i) {
    char szToken[TAM_TOKEN] = {}, szClase[TAM_TOKEN] = {};
    if (g.Graba()) {
      Ente* p = nodo->m_Elemento;
      nodo = m_lEntes.Siguiente(nodo);
      CopiaCortada(szToken, sizeof szToken, p->m_szToken);
      const char* szNombre = g_RegistroEntes.GetNombreDeObjeto(*p);
      CopiaCortada(szClase, sizeof szClase, szNombre ? szNombre : "");
    }
    if (GrabaCargaToken(g.Graba(), szToken, g.Stream()) != 0 || GrabaCargaToken(g.Graba(), szClase, g.Stream()) != 0)
      return Falla("nombre de ente");
    // A save ends its turn here; the rest builds the entity from the class name just read.
    if (g.Graba()) continue;
    Ente* p = g_RegistroEntes.CreaPorNombre(szClase);
    if (!p) {
      GLOG("ERR: Seccion MUND: clase de ente desconocida '%s' (%s)\n", szClase, szToken);
      return Falla("nombre de ente");
    }
    CopiaCortada(p->m_szToken, sizeof p->m_szToken, szToken);
    m_pTablaCargaEntes->Anota(p, szToken);
  }
  return true;
}

bool CMundo::GrabaCargaLuz(CContexto& g) {
  return g.I32(m_iModoLuz, "modo de luz") && g.Bytes(m_byColorize, 3, "colorize");
}

// ---- Unit-list block ----

bool CMundo::GrabaCargaListas(CContexto& g) {
  if (!g.Tag("LIST", "bloque LISTABICHOS")) return false;
  // A save walks the applied lists only, so queued insertions and removals have to be in them
  // first.
  AplicaListasDiferidas();
  if (!GrabaCargaFachadas(g) || !GrabaCargaObjetosMundo(g) || !GrabaCargaDummies(g)) return false;
  // On a load this value is overwritten by the saved word, and the service is created only when
  // the save had one.
  bool bSonidos = m_pSonidosLogicos != nullptr;
  if (!g.Presencia(bSonidos, "sonidos logicos")) return false;
  if (bSonidos) {
    if (!g.Graba()) {
      m_pSonidosLogicos = g_ServiciosMundo.fnCreaSonidosLogicos ? g_ServiciosMundo.fnCreaSonidosLogicos() : nullptr;
      if (!m_pSonidosLogicos) return Falla("sonidos logicos (no se pudo crear)");
    }
    if (m_pSonidosLogicos->GrabaCarga(g.Graba(), g.Stream()) != 0) return Falla("sonidos logicos");
  }
  if (!GrabaCargaBichos(g)) return false;
  for (const TListaGuardada& l : kListasGuardadas) {
    CListaDiferida<IBicho*>& lista = this->*l.pLista;
    // These lists are deferred, so loaded units go into each queue and appear at the
    // AplicaListasDiferidas below.
    if (!g.ListaBichos(lista.m_Lista, l.szNombre, [&lista](IBicho* p) { EncolaSiFalta(lista, p); })) return false;
  }
  if (!g.ListaBichos(m_lBichosABorrar, "bichos a borrar", [this](IBicho* p) {
        if (!m_lBichosABorrar.Busca(p)) m_lBichosABorrar.Anade(p);
      }))
    return false;
  // Puts the queued units, dummies and member lists in place before the blocks that follow in
  // GrabaCargaCuerpo.
  AplicaListasDiferidas();
  Progreso(2, 3, 100);
  Progreso(1, 5, 100);
  return g.Tag("LIST", "bloque LISTABICHOS");
}

bool CMundo::GrabaCargaFachadas(CContexto& g) {
  int32_t n = g.Graba() ? m_lFachadas.Num() : 0;
  if (!g.Cuenta(n, 1, "fachadas")) return false;
  auto* nodo = g.Graba() ? m_lFachadas.Primero() : nullptr;
  for (int32_t i = 0; i < n; ++i) {
    IFachada* p = nullptr;
    if (g.Graba()) {
      p = nodo->m_Elemento;
      nodo = m_lFachadas.Siguiente(nodo);
    } else if (!(p = g_ServiciosMundo.fnCreaFachada ? g_ServiciosMundo.fnCreaFachada() : nullptr)) {
      return Falla("fachada (no se pudo crear)");
    }
    const bool bBien = p->grabacarga(g.Graba(), g.Stream()) == 0;
    // A loaded facade belongs to no one until Anade takes it, so a failed read or a refusal
    // deletes it here. In a save it is the list's and must not be deleted, hence the separate test
    // below.
    if (!g.Graba() && (!bBien || !m_lFachadas.Anade(p))) {
      delete p;
      return Falla("fachada");
    }
    if (!bBien) return Falla("fachada");
  }
  return true;
}

bool CMundo::GrabaCargaObjetosMundo(CContexto& g) {
  int32_t n = g.Graba() ? m_lObjetosMundo.Num() : 0;
  if (!g.Cuenta(n, 4, "objetos del mundo")) return false;
  auto* nodo = g.Graba() ? m_lObjetosMundo.Primero() : nullptr;
  for (int32_t i = 0; i < n; ++i) {
    char szClase[256] = "";
    IObjetoMundo* p = nullptr;
    if (g.Graba()) {
      p = nodo->m_Elemento;
      nodo = m_lObjetosMundo.Siguiente(nodo);
      const char* sz = g_RegistroAreas.GetNombreDeObjeto(*p);
      // A load can only recreate the object by its registered class name, so a save without one
      // stops instead of writing a record that cannot be read.
      if (!sz) return Falla("objeto del mundo (clase sin registro)");
      CopiaCortada(szClase, sizeof szClase, sz);
    }
    if (GrabaCargaString(g.Graba(), szClase, sizeof szClase, g.Stream()) != 0) return Falla("clase de objeto del mundo");
    if (!g.Graba() && !(p = g_RegistroAreas.CreaPorNombre(szClase))) {
      GLOG("ERR: Seccion MUND: clase de objeto del mundo desconocida '%s'\n", szClase);
      return Falla("objeto del mundo");
    }
    const bool bBien = p->grabacarga(g.Graba() ? 1 : 0, g.Stream()) == 0;
    if (!g.Graba() && (!bBien || !m_lObjetosMundo.Anade(p))) {
      delete p;
      return Falla("objeto del mundo");
    }
    if (!bBien) return Falla("objeto del mundo");
  }
  return true;
}

bool CMundo::GrabaCargaDummies(CContexto& g) {
  int32_t n = g.Graba() ? m_lDummies.m_Lista.Num() : 0;
  if (!g.Cuenta(n, 1, "dummies")) return false;
  auto* nodo = g.Graba() ? m_lDummies.m_Lista.Primero() : nullptr;
  for (int32_t i = 0; i < n; ++i) {
    if (g.Graba()) {
      CDummy* p = nodo->m_Elemento;
      nodo = m_lDummies.m_Lista.Siguiente(nodo);
      if (p->GrabaCarga(true, g.Stream()) != 0) return Falla("dummy");
      continue;
    }
    CDummy* p = new (std::nothrow) CDummy;
    if (!p) return Falla("dummy (sin memoria)");
    if (p->GrabaCarga(false, g.Stream()) != 0) {
      delete p;
      return Falla("dummy");
    }
    // A dummy whose record leaves it uninitialised is dropped without an error, so a load can end
    // with fewer dummies than the count.
    if (!p->m_bInicializado) {
      delete p;
      continue;
    }
    const bool bActivo = (p->m_uFlags & CDummy::FL_DUMMY_ACTIVO) != 0;
    // The listed mark is set only after the queue accepts the dummy. A refused one is already
    // initialised and goes through Libera before delete.
    if (!m_lDummies.Encola(OP_METER, p)) {
      p->Libera();
      delete p;
      return Falla("dummy");
    }
    p->m_uFlags |= CDummy::FL_DUMMY_LISTADO;
    if (bActivo) m_lDummiesActivos.Encola(OP_METER, p);
  }
  return true;
}

bool CMundo::GrabaCargaBichos(CContexto& g) {
  int32_t n = g.Graba() ? m_lBichos.m_Lista.Num() : 0;
  if (!g.Cuenta(n, 1, "registros de bichos")) return false;
  // Record i fills table entry i, so the counts must be equal: with 10 names and 9 records, one
  // unit would keep nothing but its token.
  if (!g.Graba() && n != m_pTablaCargaBichos->m_iNum) return Falla("registros de bichos (no casan con los nombres)");
  auto* nodo = g.Graba() ? m_lBichos.m_Lista.Primero() : nullptr;
  for (int32_t i = 0; i < n; ++i) {
    IBicho* p = nullptr;
    if (g.Graba()) {
      p = nodo->m_Elemento;
      nodo = m_lBichos.m_Lista.Siguiente(nodo);
    } else {
      p = m_pTablaCargaBichos->GetEntrada(i)->pObjeto;
    }
    if (p->GrabaCargaMundo(g.Graba(), g.Stream()) != 0) {
      GLOG("ERR: Seccion MUND: falla el registro BICH de '%s'\n", p->m_szToken);
      return false;
    }
    // Queued only once its record is good. After a failure the unit is still in the table, and
    // EntregaCargados hands it to the list.
    if (!g.Graba()) EncolaSiFalta(m_lBichos, p);
    Progreso(g.Graba() ? 2 : 1, g.Graba() ? 2 : 4, Porcentaje(i, n));
  }
  return true;
}

// ---- Entity block ----

bool CMundo::GrabaCargaEntes(CContexto& g) {
  if (!g.Tag("LIST", "bloque LISTA_ENTES")) return false;
  int32_t n = g.Graba() ? m_lEntes.Num() : 0;
  // With a minimum of 0 only a negative count is refused here; on a load the comparison with the
  // names on the next line is the real limit.
  if (!g.Cuenta(n, 0, "registros de entes")) return false;
  if (!g.Graba() && n != m_pTablaCargaEntes->m_iNum) return Falla("registros de entes (no casan con los nombres)");
  auto* nodo = g.Graba() ? m_lEntes.Primero() : nullptr;
  for (int32_t i = 0; i < n; ++i) {
    Ente* p = nullptr;
    if (g.Graba()) {
      p = nodo->m_Elemento;
      nodo = m_lEntes.Siguiente(nodo);
    } else {
      p = m_pTablaCargaEntes->GetEntrada(i)->pObjeto;
    }
    if (p->grabacarga(g.Graba(), g.Stream()) != 0) return Falla("registro de ente");
    if (!g.Graba()) MeteEnte(p);
    Progreso(g.Graba() ? 2 : 1, g.Graba() ? 4 : 6, Porcentaje(i, n));
  }
  int32_t m = g.Graba() ? m_lEntesABorrar.Num() : 0;
  if (!g.Cuenta(m, 4, "entes a borrar")) return false;
  auto* nb = g.Graba() ? m_lEntesABorrar.Primero() : nullptr;
  for (int32_t i = 0; i < m; ++i) {
    Ente* p = nullptr;
    if (g.Graba()) {
      p = nb->m_Elemento;
      nb = m_lEntesABorrar.Siguiente(nb);
    }
    if (!RefEnte(g, p, "entes a borrar")) return false;
    // A pending removal is asked for again through SacaEnte instead of being put straight into
    // m_lEntesABorrar. A name that does not resolve is skipped.
    if (!g.Graba() && p) SacaEnte(p);
  }
  Progreso(2, 5, 100);
  Progreso(1, 7, 100);
  Progreso(1, 8, 100);
  return g.Tag("LIST", "bloque LISTA_ENTES");
}

// ---- Sector registries (ladders, access points, transfers, sector changes) ----

bool CMundo::GrabaCargaListasServicio(CContexto& g) {
  // The byte goes straight into the registry's own flag, and the list follows in the stream only
  // when it is set.
  if (!g.U8(m_Escalas.m_bInicializado, "escalas")) return false;
  if (m_Escalas.m_bInicializado &&
      !g.ListaBichos(m_Escalas.m_Lista, "escalas", [this](IBicho* p) { m_Escalas.m_Lista.Anade(p); }))
    return false;
  if (!GrabaCargaAccesosEscala(g)) return false;
  if (!g.U8(m_Transfers.m_bInicializado, "transfers")) return false;
  if (m_Transfers.m_bInicializado &&
      !g.ListaBichos(m_Transfers.m_Lista, "transfers", [this](IBicho* p) { m_Transfers.m_Lista.Anade(p); }))
    return false;
  // The sector maps were read again from their files: each listed transfer is its sector's again,
  // or no path search would take a door.
  if (!g.Graba()) m_Transfers.GrabaCarga(false, g.Stream());
  return GrabaCargaCambiosSectores(g);
}

bool CMundo::GrabaCargaAccesosEscala(CContexto& g) {
  if (!g.U8(m_SectoresBichos.m_bInicializado, "accesos de escala")) return false;
  if (!m_SectoresBichos.m_bInicializado) return true;
  CLista<CSectoresBichos::TEntrada*>& l = m_SectoresBichos.m_Lista;
  int32_t n = g.Graba() ? l.Num() : 0;
  if (!g.Cuenta(n, 12, "accesos de escala")) return false;
  auto* nodo = g.Graba() ? l.Primero() : nullptr;
  for (int32_t i = 0; i < n; ++i) {
    CSector* pSector = nullptr;
    // A load has no entry to point at yet, so ListaBichos works on this empty list and the units
    // it resolves go to Mete with their sector.
    CLista<IBicho*> vacia;
    CLista<IBicho*>* pBichos = &vacia;
    if (g.Graba()) {
      pSector = nodo->m_Elemento->pSector;
      pBichos = &nodo->m_Elemento->bichos;
      nodo = l.Siguiente(nodo);
    }
    if (GrabaCargaSector(g.Graba(), &pSector, g.Stream()) != 0) return Falla("accesos de escala (sector)");
    // The units are read even when the sector came back null, or the next entry would start in the
    // wrong place; they are just not registered.
    if (!g.ListaBichos(*pBichos, "accesos de escala", [this, pSector](IBicho* p) {
          if (pSector) m_SectoresBichos.Mete(pSector, p);
        }))
      return false;
  }
  return true;
}

bool CMundo::GrabaCargaCambiosSectores(CContexto& g) {
  if (!g.U8(m_CambiosSectores.m_bInicializado, "cambios de sectores")) return false;
  CArrayDin<CambiosSectores::TCambio>& r = m_CambiosSectores.m_Registro;
  int32_t n = g.Graba() ? r.Num() : 0;
  // Each change takes at least 12 bytes: 4 for the flag word, which leaves 8 for the sector
  // reference.
  if (!g.Cuenta(n, 12, "cambios de sectores")) return false;
  for (int32_t i = 0; i < n; ++i) {
    CambiosSectores::TCambio c{nullptr, 0};
    if (g.Graba()) c = r[i];
    if (GrabaCargaSector(g.Graba(), &c.pSector, g.Stream()) != 0 || !g.U32(c.uFlags, "cambios de sectores"))
      return Falla("cambios de sectores");
    // Tested after both fields are read, so a change whose sector is null is dropped without
    // losing the place in the stream.
    if (g.Graba() || !c.pSector) continue;
    if (!r.EstaInicializado()) r.Init(16, 16);
    const int32_t k = r.Anade();
    if (k < 0) return Falla("cambios de sectores (sin memoria)");
    r[k] = c;
  }
  // The maps were read again from their files: the logged words bring back what the mission
  // changed (fences, doors, ramps).
  if (!g.Graba()) m_CambiosSectores.Reaplica();
  // The block is in the stream only when there are sector maps, so a load must have its maps in
  // place by now to read what the save wrote.
  if (!m_pMapasSectores) return true;
  return !m_CambiosSectores.GrabaCargaBloqueos(g.Graba(), g.Stream(), *m_pMapasSectores) ||
         Falla("bloqueos de sectores");
}

// ---- Items 23 to 36 ----

bool CMundo::GrabaCargaCierre(CContexto& g) {
  // Builds the insertion used for each list below. It keeps a reference, which holds because the
  // lists are members of the world, and leaves out units already present.
  const auto meteUnica = [](CLista<IBicho*>& l) {
    return [&l](IBicho* p) {
      if (!l.Busca(p)) l.Anade(p);
    };
  };
  if (!g.ListaBichos(m_lExplosivos, "explosivos", meteUnica(m_lExplosivos))) return false;
  if (!g.ListaBichos(m_lAliadosScript, "aliados de script", meteUnica(m_lAliadosScript))) return false;
  if (!g.ListaBichos(m_lBichosCercania, "lista de cercania", meteUnica(m_lBichosCercania))) return false;
  if (!GrabaCargaCambiosPuerta(g)) return false;
  if (!GrabaCargaExplosiones(g)) return false;
  // The widths are part of the format: the combat flag takes 4 bytes, the two flags before it 1
  // each.
  if (!g.I32(m_iTonoHuellas, "tono de huellas") || !g.U8(m_bPintarAliasPiesEnOrilla, "pies en orilla") ||
      !g.U8(m_bInfiltracion, "infiltracion") || !g.I32(m_bEnCombate, "en combate"))
    return false;
  if (!GrabaCargaChuminadas(g)) return false;
  return GrabaCargaRestoServicios(g);
}

bool CMundo::GrabaCargaCambiosPuerta(CContexto& g) {
  int32_t n = g.Graba() ? m_lCambiosSectorPuerta.Num() : 0;
  // The 24 bytes are two flag words of 4 and, at the least, 8 for each of the two sector
  // references.
  if (!g.Cuenta(n, 24, "cambios de sector de puerta")) return false;
  auto* nodo = g.Graba() ? m_lCambiosSectorPuerta.Primero() : nullptr;
  for (int32_t i = 0; i < n; ++i) {
    TCambioSectorPuerta c{nullptr, nullptr, 0, 0};
    if (g.Graba()) {
      c = *nodo->m_Elemento;
      nodo = m_lCambiosSectorPuerta.Siguiente(nodo);
    }
    if (GrabaCargaSector(g.Graba(), &c.pSectorPuerta, g.Stream()) != 0 ||
        GrabaCargaSector(g.Graba(), &c.pSectorSalida, g.Stream()) != 0 || !g.U32(c.uFlagsPon, "cambio de puerta") ||
        !g.U32(c.uFlagsQuita, "cambio de puerta"))
      return Falla("cambio de sector de puerta");
    // A change without its door sector is dropped, while the exit sector may be null. Loaded
    // changes are queued through EncolaCambioSectorPuerta, which leaves the making of the list
    // entry to that method.
    if (!g.Graba() && c.pSectorPuerta &&
        EncolaCambioSectorPuerta(c.pSectorPuerta, c.pSectorSalida, c.uFlagsPon, c.uFlagsQuita) != 0)
      return Falla("cambio de sector de puerta (cola)");
  }
  return true;
}

// The explosions going off, in list order; a load lists each active one it reads.
bool CMundo::GrabaCargaExplosiones(CContexto& g) {
  int32_t n = g.Graba() ? m_lExplosiones.Num() : 0;
  if (!g.Cuenta(n, 1, "explosiones")) return false;
  bool bActiva = true;
  if (g.Graba()) {
    for (auto* nodo = m_lExplosiones.Primero(); nodo; nodo = m_lExplosiones.Siguiente(nodo))
      if (!GrabaCargaExplosion(g, *nodo->m_Elemento, bActiva)) return false;
    return true;
  }
  for (int32_t i = 0; i < n; ++i) {
    // The smart pointer frees the explosion on a failed read, a refused insertion or an inactive
    // record. It lets go only after the list has taken the object.
    std::unique_ptr<CExplosion> p(new (std::nothrow) CExplosion);
    if (!p) return Falla("explosiones");
    if (!GrabaCargaExplosion(g, *p, bActiva)) return false;
    if (bActiva && !m_lExplosiones.Anade(p.get())) return Falla("explosiones (lista)");
    if (bActiva) p.release();
  }
  return true;
}

bool CMundo::GrabaCargaChuminadas(CContexto& g) {
  int32_t n = g.Graba() ? m_lChuminadas.Num() : 0;
  if (!g.Cuenta(n, 4, "chuminadas")) return false;
  auto* nodo = g.Graba() ? m_lChuminadas.Primero() : nullptr;
  for (int32_t i = 0; i < n; ++i) {
    char szTipo[256] = "";
    CChuminada* p = nullptr;
    if (g.Graba()) {
      p = nodo->m_Elemento;
      nodo = m_lChuminadas.Siguiente(nodo);
      const char* sz = g_RegistroChuminadas.GetNombreDeObjeto(*p);
      if (!sz) return Falla("chuminada (tipo sin registro)");
      CopiaCortada(szTipo, sizeof szTipo, sz);
    }
    if (GrabaCargaString(g.Graba(), szTipo, sizeof szTipo, g.Stream()) != 0) return Falla("tipo de chuminada");
    if (!g.Graba() && !(p = g_RegistroChuminadas.CreaPorNombre(szTipo))) {
      GLOG("ERR: Seccion MUND: tipo de chuminada desconocido '%s'\n", szTipo);
      return Falla("chuminada");
    }
    const bool bBien = p->GrabaCarga(g.Graba() ? 1 : 0, g.Stream()) == 0;
    // Ownership differs between the two failures: a decoration whose record was bad never reached
    // MeteChuminada and is deleted here, while a refused one was already deleted there.
    if (!g.Graba() && (!bBien || MeteChuminada(p) != 0)) {
      if (!bBien) delete p;
      return Falla("chuminada");
    }
    if (!bBien) return Falla("chuminada");
  }
  return true;
}

// Automatic transfers with their records; the smell trails' initialised byte and, when set, their
// block; the crowd parameter tables and the allies' global vision groups; the grenade launcher's
// presence word and block.
bool CMundo::GrabaCargaRestoServicios(CContexto& g) {
  uint8_t bAuto = m_pAutoTransfers ? 1 : 0;
  if (!g.U8(bAuto, "transfers automaticos")) return false;
  if (bAuto) {
    if (!g.Graba() && !m_pAutoTransfers &&
        !(m_pAutoTransfers = g_ServiciosMundo.fnCreaAutoTransfers ? g_ServiciosMundo.fnCreaAutoTransfers() : nullptr))
      return Falla("transfers automaticos");
    if (m_pAutoTransfers->GrabaCargaRegistros(g.Graba(), g.Stream()) != 0) return Falla("transfers automaticos");
  } else {
    // The count is in the stream even without the service, as a 0. A load that finds another
    // number has records with no service to read them and fails.
    int32_t nAuto = 0;
    if (!g.Cuenta(nAuto, 36, "transfers automaticos")) return false;
    if (nAuto != 0) return Falla("transfers automaticos (registros sin servicio)");
  }
  // Kept in a local until checked: a byte above 1 fails the load before it can reach the member.
  uint8_t bRastros = m_Rastros.m_bInicializado;
  if (!g.U8(bRastros, "rastros")) return false;
  if (!g.Graba()) {
    // Trails from before the load go in any case, even when the save has none.
    m_Rastros.Vacia();
    if (bRastros > 1) return Falla("rastros (byte de inicializado)");
    m_Rastros.m_bInicializado = bRastros;
  }
  if (bRastros && m_Rastros.GrabaCarga(g.Graba(), g.Stream())) return Falla("rastros");
  // These two are required: a missing function fails the save or the load, unlike the progress
  // hook. Their order here is their order in the stream.
  for (const auto& [fn, szRegistro] : {std::pair{g_ServiciosMundo.fnGrabaCargaParametrosChusma, "tablas de tipos (PRCH)"},
                                       std::pair{g_ServiciosMundo.fnGrabaCargaVistaGlobal, "vista global (VCHC)"}})
    if (!fn || fn(g.Graba(), g.Stream()) != 0) return Falla(szRegistro);
  return Servicio(g, m_pLanzadorGranadas, g_ServiciosMundo.fnCreaGranadasPendientes, "lanzagranadas");
}
