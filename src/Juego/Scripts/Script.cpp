/*
 * Turns nodes of parsed script text into flag masks, conditions, world positions and names, and
 * flag masks back into text. The list and condition readers return 0 or 1, and most failures log
 * the script and group the caller passed in. TextoNodo underlies them: a node without text becomes
 * an empty string, so it fails the name comparisons and falls into the ordinary error branch.
 * Positions and scenarios are looked up through g_pMundo, so the world must be loaded before those
 * readers can find anything.
 */
#include "Juego/Scripts/Script.h"

#include <cstdio>
#include <cstring>

#include "Base/Log.h"
#include "Base/MatematicaDet.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Intendencia/Int_Utils.h"
#include "Juego/Mundo/BancoPosiciones.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"

namespace {

// The index is the bit number: entry 2, SALIR_DEL_SITIO, is mask 4. The two lookups below loop to
// a literal 4, which must grow with this table.
constexpr const char* kFlagsReactividad[] = {"REACTIVO_VER_ENEMIGOS", "REACTIVO_OIR_SONIDOS", "SALIR_DEL_SITIO",
                                             "ATENDER_CADAVERES"};

// Appends while the buffer has room; the text stays terminated.
void AnadeTextoScript(char* sz, size_t uTam, const char* szMas) {
  const size_t n = std::strlen(sz);
  // With only the terminator's place left nothing is added; otherwise snprintf cuts the text to
  // what fits.
  if (n + 1 >= uTam) return;
  std::snprintf(sz + n, uTam - n, "%s", szMas);
}

}  // namespace

const char* TextoNodo(const CMsb* pNodo) {
  const char* sz = pNodo ? pNodo->GetStringPtr() : nullptr;
  return sz ? sz : "";
}

// ---- Reactivity flags ----

const char* GetNombreFlagReactividad(uint32_t uBit) {
  // Only a single bit matches: 4 gives SALIR_DEL_SITIO, while 3, two bits together, gives
  // DESCONOCIDO.
  for (uint32_t i = 0; i < 4; ++i)
    if (uBit == (1u << i)) return kFlagsReactividad[i];
  return "DESCONOCIDO";
}

uint32_t BuscaFlagReactividad(const char* szNombre) {
  for (uint32_t i = 0; i < 4; ++i)
    if (IgualesSinCaso(kFlagsReactividad[i], szNombre)) return 1u << i;
  return 0;
}

void TextoFlagsReactividad(uint32_t uFlags, char* szTexto, size_t uTam, bool bSaltos) {
  if (!szTexto || uTam == 0) return;
  szTexto[0] = '\0';
  if (uFlags == 0) {
    AnadeTextoScript(szTexto, uTam, "NINGUN FLAG\n");
    return;
  }
  // All 32 bits are walked, so set bits without a name still show. With blanks, 0x12 (bits 1 and
  // 4) gives "REACTIVO_OIR_SONIDOS DESCONOCIDO ".
  for (uint32_t i = 0; i < 32; ++i) {
    if (!(uFlags & (1u << i))) continue;
    AnadeTextoScript(szTexto, uTam, GetNombreFlagReactividad(1u << i));
    AnadeTextoScript(szTexto, uTam, bSaltos ? "\n" : " ");
  }
}

int32_t LeeFlagsReactividad(const CMsb* pLista, uint32_t& uFlags, const TContextoScript& ctx) {
  // The mask starts from zero here, unlike in LeeFlagsEstadoPublico, and a missing list is a valid
  // empty set.
  uFlags = 0;
  if (!pLista) return 0;
  int32_t iResultado = 0;
  for (int32_t i = 0, n = pLista->GetNumIndexed(); i < n; ++i) {
    const char* sz = TextoNodo(pLista->GetIndexed(i));
    const uint32_t uBit = BuscaFlagReactividad(sz);
    if (uBit) {
      uFlags |= uBit;
      continue;
    }
    GLOG("ERR: el flag: %s de una l\xEDnea del script: %s del grupoScript: %s no se ha reconocido.\n", sz, ctx.szScript,
         ctx.szGrupo);
    iResultado = 1;
  }
  return iResultado;
}

// ---- Public state flags ----

const char* GetNombreFlagEstadoPublico(uint32_t uBit) {
  return uBit == FL_EP_TODOS_MIEMBROS_MUERTOS ? "TODOS_MIEMBROS_MUERTOS" : "DESCONOCIDO";
}

int32_t LeeFlagsEstadoPublico(const CMsb* pLista, uint32_t& uFlags, const char* szScript, const char* szGrupoPide,
                              const GrupoScript* pGrupoFlags) {
  // uFlags is not cleared, so the caller must initialise it; bits already recognised stay in it
  // even when the result is 1.
  if (!pLista) return 0;
  int32_t iResultado = 0;
  for (int32_t i = 0, n = pLista->GetNumIndexed(); i < n; ++i) {
    const char* sz = TextoNodo(pLista->GetIndexed(i));
    uint32_t uBit = 0;
    for (uint32_t b = 0; b < uint32_t(BIT_PRIMER_FLAG_CONFIGURABLE) && !uBit; ++b)
      if (IgualesSinCaso(GetNombreFlagEstadoPublico(1u << b), sz)) uBit = 1u << b;
    // The group's own flags are asked only after bits 0 to 11 gave no match, so a predefined name
    // wins over a configurable one.
    if (!uBit && pGrupoFlags) uBit = pGrupoFlags->GetMascaraFlagConfigurable(sz);
    if (uBit) {
      uFlags |= uBit;
      continue;
    }
    GLOG("ERR: flag de estado publico de tipo no reconocido. flag: %s  Script: %s  GrupoPedidor:%s  GrupoFlags: %s\n",
         sz, szScript, szGrupoPide, pGrupoFlags ? pGrupoFlags->GetNombre() : "");
    iResultado = 1;
  }
  return iResultado;
}

// ---- Conditions ----

bool CCondFlagsGrupo::SeCumple() const { return m_pGrupo && (m_pGrupo->GetFlagsEstadoPublico() & m_uFlags) == m_uFlags; }

int32_t LeeCondicionScript(const CMsb* pNodo, bool bEsCondicion, std::unique_ptr<CCondicionScript>& pCondicion,
                           const char* szScript, const char* szGrupo, const GestorGruposScript* pGestor) {
  // Emptied first and filled only once a condition is completely read, so every failure leaves the
  // caller with null.
  pCondicion.reset();
  const CMsb* pLista = bEsCondicion ? pNodo : (pNodo ? pNodo->GetTagged("CONDICION") : nullptr);
  // Without a list the type is an empty string, which matches neither kind and ends in the message
  // at the bottom.
  const char* szTipo = pLista ? TextoNodo(pLista->GetIndexed(0)) : "";
  if (IgualesSinCaso(szTipo, "EVENTO")) {
    if (pLista->GetNumIndexed() < 2) {
      GLOG("ERR: falta par\xE1metro en CONDICION de tipo EVENTO del script: %s del grupo:%s L\xEDnea:%d\n", szScript, szGrupo,
           -1);
      return 1;
    }
    auto p = std::make_unique<CCondEvento>();
    // The name becomes a code at reading time, so the condition holds a number and no text.
    p->m_iCodigo = CodigoEvento(TextoNodo(pLista->GetIndexed(1)));
    pCondicion = std::move(p);
    return 0;
  }
  if (IgualesSinCaso(szTipo, "FLAGS_GRUPO")) {
    if (pLista->GetNumIndexed() < 3) return 1;
    const char* szOtro = TextoNodo(pLista->GetIndexed(1));
    // The other group must already be in the manager when this script is read, since the name is
    // not looked up again later.
    const GrupoScript* pOtro = pGestor ? pGestor->BuscaGrupo(szOtro, nullptr) : nullptr;
    if (!pOtro) {
      GLOG("ERR: Grupo:%s no encontrado en una condici\xF3n de flags del script de grupo:%s  del grupo: %s\n", szOtro,
           szScript, szGrupo);
      return 1;
    }
    auto p = std::make_unique<CCondFlagsGrupo>();
    // A plain pointer that the condition does not own: the group must outlive it.
    p->m_pGrupo = pOtro;
    // Configurable names are those of the group being watched, not of the script's own group. One
    // unknown word discards the whole condition. An empty flag list gives mask 0, which SeCumple
    // takes as met.
    if (LeeFlagsEstadoPublico(pLista->GetIndexed(2), p->m_uFlags, szScript, szGrupo, pOtro) != 0) return 1;
    pCondicion = std::move(p);
    return 0;
  }
  GLOG("ERR: No se ha encontrado el tipo de Condici\xF3n en una l\xEDnea del ScriptDeGrupo: %s  del grupo: %s\n", szScript,
       szGrupo);
  return 1;
}

// ---- Positions and names ----

int32_t LeePosicionScript(const CMsb* pNodo, bool bEsValor, TDescriptorPos& pos, const TContextoScript& ctx,
                          bool bRequerida) {
  const CMsb* pLista = bEsValor ? pNodo : (pNodo ? pNodo->GetTagged("POS") : nullptr);
  if (!pLista) {
    // Written whether or not the position is required, so the caller can recognise an omitted one
    // by its null sector.
    pos = TDescriptorPos{{0.0f, 0.0f, 0.0f}, nullptr};
    if (!bRequerida) return 0;
    GLOG("ERR: no hay posici\xF3n en una posici\xF3n del script: %s  del GrupoScript: %s  L\xEDnea: %d\n", ctx.szScript,
         ctx.szGrupo, ctx.iLinea);
    return 1;
  }
  if (pLista->GetNumIndexed() < 4) {
    // Unlike the missing node above, a short optional list returns 0 with pos unchanged, so the
    // caller's initial value counts.
    if (!bRequerida) return 0;
    GLOG("ERR: insuficientes par\xE1metros en una posici\xF3n del script: %s  del GrupoScript: %s l\xEDnea: %d\n", ctx.szScript,
         ctx.szGrupo, ctx.iLinea);
    return 1;
  }
  const float x = pLista->GetIndexed(0)->GetFloat(), y = pLista->GetIndexed(1)->GetFloat(),
              z = pLista->GetIndexed(2)->GetFloat();
  const char* szEscenario = TextoNodo(pLista->GetIndexed(3));
  const int32_t iEscenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEscenario) : -1;
  // Without a world the index is -1, so g_pMundo is not null beyond this check. From here on
  // failures are errors even for an optional position: bRequerida excuses only a missing or short
  // list.
  if (iEscenario < 0) {
    GLOG("ERR: no se ha encontrado el escenario: %s, en una posici\xF3n del script: %s del GrupoScript:%s L\xEDnea: %d\n",
         szEscenario, ctx.szScript, ctx.szGrupo, ctx.iLinea);
    return 1;
  }
  CMapaSectores* pMapa = g_pMundo->GetMapaSectores(iEscenario);
  CSector* pSector = pMapa ? pMapa->GetSector(x, y, z) : nullptr;
  if (!pSector) {
    GLOG("ERR: No se ha encontrado el sector en la posici\xF3n: (%d,%d,%d  ESC: %s ) del script: %s  del GrupoScript:%s  "
         "l\xEDnea: %d\n",
         det::to_int32(x), det::to_int32(y), det::to_int32(z), szEscenario, ctx.szScript, ctx.szGrupo, ctx.iLinea);
    return 1;
  }
  // The sole write for a full list, made after scenario and sector are both found; a failed one
  // leaves pos alone.
  pos = TDescriptorPos{{x, y, z}, pSector};
  return 0;
}

IPosicionPredefinida* BuscaPosPredef(const char* szNombre) {
  CBancoPosiciones* pBanco = g_pMundo ? g_pMundo->m_pBancoPosiciones : nullptr;
  return pBanco && szNombre && szNombre[0] ? pBanco->BuscaLista(szNombre) : nullptr;
}

int32_t LeeListaPosPredef(const CMsb* pNodo, bool bEsValor, std::vector<IPosicionPredefinida*>& posiciones,
                          const char* szScript, const char* szGrupo, bool bRequerida) {
  posiciones.clear();
  const CMsb* pLista = bEsValor ? pNodo : (pNodo ? pNodo->GetTagged("POSICIONES") : nullptr);
  if (!pLista) {
    // bRequerida only decides whether a message is logged; a missing list returns 1 either way.
    if (bRequerida)
      GLOG("ERR: err al leer una lista de posiciones predefinidas en el script: %s del gruposcript: %s \n", szScript,
           szGrupo);
    return 1;
  }
  const int32_t n = pLista->GetNumIndexed();
  // A node with no elements but with text counts as a list of one name. An empty list has neither,
  // so the loop does not run and the result is 0 with no positions.
  const bool bUna = n == 0 && pLista->GetStringPtr();
  for (int32_t i = 0; i < (bUna ? 1 : n); ++i) {
    const char* sz = TextoNodo(bUna ? pLista : pLista->GetIndexed(i));
    IPosicionPredefinida* p = BuscaPosPredef(sz);
    if (!p) {
      if (bRequerida)
        GLOG("ERR: al leer una posici\xF3n prefijada:%s de una lista del script: %s del gruposcript: %s\n", sz, szScript,
             szGrupo);
      // All or nothing: if the second of three names is unknown, the first position is dropped too
      // and the third is not looked up.
      posiciones.clear();
      return 1;
    }
    posiciones.push_back(p);
  }
  return 0;
}

void LeeNombreNodo(const CMsb* pNodo, char* szNombre) {
  if (!pNodo || !szNombre) return;
  // The size is fixed at 32, so szNombre must point to at least that many characters. A node
  // without text empties the name, whereas a null node leaves it as it was.
  CopiaCortada(szNombre, 32, TextoNodo(pNodo));
}

bool NodoElementoEs(const CMsb* pLista, int32_t i, const char* szPalabra) {
  // The index is checked before the element is fetched, so callers can probe for an optional word
  // without knowing the list's length.
  if (!pLista || i < 0 || i >= pLista->GetNumIndexed()) return false;
  const char* sz = pLista->GetIndexed(i)->GetStringPtr();
  return sz && IgualesSinCaso(sz, szPalabra);
}
