/*
 * Reads a CRISELBI node into a selection criterion and applies such a criterion to a group's
 * member list. For BICHO and MIEMBRO reading stores only a name, which PostCarga must resolve
 * before Selecciona uses it. Selecciona combines the flag tests of PasaFiltro with the test of the
 * criterion's type and appends the chosen members to the caller's vector. Its result says whether
 * the new entries are copies the caller owns, and has to be handed on to LiberaSeleccion.
 */
#include "Juego/Scripts/CriterioSelBicho.h"

#include <cstdlib>
#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Mundo/InterfacesMundo.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Scripts/ListaMiembrosGrupo.h"
#include "Juego/Scripts/ScriptMiembro.h"
#include "Juego/Unidades/Bicho.h"

namespace {

// Looked up by type number, so the order must follow the type constants.
constexpr const char* kNombresCriterio[CriterioSelBicho::NUM_TIPOS] = {
    "CUALQUIERA", "BICHO", "MIEMBRO", "CON_ACTITUD", "CON_SCRIPT", "MAS_CERCANO_A_MI", "BICHO_MAS_CERCANO_A_POS",
    "OCUPA_POSPREDEF"};

struct TPalabraFlag {
  const char* sz;
  uint32_t uPon, uQuita;
};
constexpr TPalabraFlag kPalabras[] = {
    {"DISPONIBLES", CriterioSelBicho::FL_DISPONIBLES, 0},  {"SINSCRIPT", CriterioSelBicho::FL_SINSCRIPT, 0},
    {"INVERTIR", CriterioSelBicho::FL_INVERTIR, 0},        {"O_SINSCRIPT", CriterioSelBicho::FL_O_SINSCRIPT, 0},
    {"CLEAR_DISPONIBLES", 0, CriterioSelBicho::FL_DISPONIBLES}, {"CLEAR_SINSCRIPT", 0, CriterioSelBicho::FL_SINSCRIPT},
};

// BICHO and MIEMBRO have classes of their own because their PostCarga has a name to resolve.
// CON_SCRIPT starts with FL_DISPONIBLES set, which the word CLEAR_DISPONIBLES can take off.
std::unique_ptr<CriterioSelBicho> CreaCriterio(int32_t iTipo) {
  if (iTipo == CriterioSelBicho::BICHO) return std::make_unique<CriterioBicho>();
  if (iTipo == CriterioSelBicho::MIEMBRO) return std::make_unique<CriterioMiembro>();
  auto p = std::make_unique<CriterioSelBicho>(iTipo);
  if (iTipo == CriterioSelBicho::CON_SCRIPT) p->m_uFlags |= CriterioSelBicho::FL_DISPONIBLES;
  return p;
}

// An attitude by its name (TAS_...) or its number; -1 when neither.
int32_t LeeActitud(const char* sz) {
  for (int32_t i = CEstadoScript::TAS_INDEFINIDO; i < CEstadoScript::NUM_ACTITUDES; ++i)
    if (IgualesSinCaso(NombreActitudScript(i), sz)) return i;
  char* pFin = nullptr;
  const long n = std::strtol(sz, &pFin, 10);
  // The whole text must be the number: "3x" or an empty text gives TAS_INDEFINIDO.
  return pFin != sz && *pFin == '\0' && n >= 0 && n < CEstadoScript::NUM_ACTITUDES ? int32_t(n)
                                                                                    : CEstadoScript::TAS_INDEFINIDO;
}

bool EsClave(const CMsb* pLista, int32_t i) { return NodoElementoEs(pLista, i, "CANT") || NodoElementoEs(pLista, i, "FLAGS"); }

}  // namespace

const CriterioSelBicho& CriterioSelBicho::PorDefecto() {
  static const CriterioSelBicho s_PorDefecto;
  return s_PorDefecto;
}

int32_t CriterioBicho::PostCarga() {
  m_Ref.m_iTipo = RefMiembro::BICHO;
  return m_Ref.Resuelve();
}

int32_t CriterioMiembro::PostCarga() {
  // The kind is left open here, whereas CriterioBicho fixes it before resolving.
  m_Ref.m_iTipo = RefMiembro::SIN_RESOLVER;
  return m_Ref.Resuelve();
}

const char* NombreCriterioSelBicho(int32_t iTipo) {
  return iTipo >= 0 && iTipo < CriterioSelBicho::NUM_TIPOS ? kNombresCriterio[iTipo] : "DESCONOCIDO";
}

// A missing CRISELBI is no error: the result is 0 and pCriterio stays null. After a later error
// pCriterio may hold a half-read criterion, so callers must go by the result and not by the
// pointer.
int32_t LeeCriSelBi(const CMsb* pNodo, bool bEsLista, std::unique_ptr<CriterioSelBicho>& pCriterio,
                    const char* szScript, const char* szGrupo) {
  pCriterio.reset();
  const CMsb* pLista = bEsLista ? pNodo : (pNodo ? pNodo->GetTagged("CRISELBI") : nullptr);
  if (!pLista) return bEsLista ? 1 : 0;
  const int32_t n = pLista->GetNumIndexed();
  if (n == 0) {
    GLOG("ERR: error de NumIndexed==0 en un CRISELBI del Script:%s, del grupo:%s\n", szScript, szGrupo);
    return 1;
  }
  const char* szTipo = TextoNodo(pLista->GetIndexed(0));
  int32_t iTipo = CriterioSelBicho::POR_DEFECTO;
  for (int32_t i = 0; i < CriterioSelBicho::NUM_TIPOS; ++i)
    if (IgualesSinCaso(kNombresCriterio[i], szTipo)) iTipo = i;
  if (iTipo == CriterioSelBicho::POR_DEFECTO) {
    GLOG("ERR: No se ha encontrado el tipo: %s  como Criterio de selecci\xF3n de bicho en el ScriptDeGrupo: %s  del "
         "grupo: %s\n",
         szTipo, szScript, szGrupo);
    return 1;
  }
  pCriterio = CreaCriterio(iTipo);
  CriterioSelBicho& c = *pCriterio;
  const TContextoScript ctx{szScript, szGrupo, 0};
  // k is the next unread entry. In ( CON_SCRIPT X CANT 2 FLAGS ( INVERTIR ) ) the name moves it to
  // 2 and CANT to 4, where FLAGS is found with its list at 5. CANT is looked for only before
  // FLAGS.
  int32_t k = 1;
  switch (iTipo) {
    case CriterioSelBicho::BICHO:
    case CriterioSelBicho::MIEMBRO:
      if (n > 1) LeeNombreNodo(pLista->GetIndexed(1), c.m_Ref.m_szNombre), k = 2;
      break;
    // These two read their entry 1 as BICHO does (unless it is already a keyword).
    case CriterioSelBicho::CON_ACTITUD:
      // The comma keeps both assignments under the if, so k moves on only when entry 1 was used as
      // the argument.
      if (n > 1 && !EsClave(pLista, 1)) c.m_eActitud = LeeActitud(TextoNodo(pLista->GetIndexed(1))), k = 2;
      break;
    case CriterioSelBicho::CON_SCRIPT:
      if (n > 1 && !EsClave(pLista, 1)) LeeNombreNodo(pLista->GetIndexed(1), c.m_szScript), k = 2;
      break;
    case CriterioSelBicho::BICHO_MAS_CERCANO_A_POS:
      if (LeePosicionScript(pLista->GetIndexed(1), true, c.m_Pos, ctx, true) != 0) return 1;
      k = 2;
      break;
    case CriterioSelBicho::OCUPA_POSPREDEF:
      if (LeeListaPosPredef(pLista->GetIndexed(1), true, c.m_PosPredef, szScript, szGrupo, true) != 0) return 1;
      k = 2;
      break;
    default: break;
  }
  if (NodoElementoEs(pLista, k, "CANT")) {
    if (k + 1 >= n) {
      GLOG("ERR: falta par\xE1metro en la CANT de un CRISELBI del script: %s del grupo:%s\n", szScript, szGrupo);
      return 1;
    }
    const CMsb* pCant = pLista->GetIndexed(k + 1);
    c.m_iCantidad = NodoElementoEs(pLista, k + 1, "TODOS") ? CriterioSelBicho::TODOS : pCant->GetInt();
    k += 2;
  }
  int32_t r = 0;
  if (NodoElementoEs(pLista, k, "FLAGS")) {
    const CMsb* pFlags = pLista->GetIndexed(k + 1);
    for (int32_t i = 0, m = pFlags ? pFlags->GetNumIndexed() : 0; i < m; ++i) {
      const char* sz = TextoNodo(pFlags->GetIndexed(i));
      const TPalabraFlag* pPalabra = nullptr;
      for (const TPalabraFlag& p : kPalabras)
        if (IgualesSinCaso(p.sz, sz)) pPalabra = &p;
      if (!pPalabra) {
        GLOG("ERR: el flag: %s de un criselbi del script:%s del grupoScript: %s no se ha reconocido.\n", sz, szScript,
             szGrupo);
        // Reading goes on so that each unknown word is logged, but the result stays an error.
        r = 1;
        continue;
      }
      // Words apply from left to right, so DISPONIBLES followed by CLEAR_DISPONIBLES ends with the
      // flag off.
      c.m_uFlags = (c.m_uFlags | pPalabra->uPon) & ~pPalabra->uQuita;
    }
  }
  return r;
}

// ---- Selection over a member list ----

bool ListaMiembrosGrupo::PasaFiltro(int32_t iMiembro, const CriterioSelBicho& criterio) const {
  const RefMiembro* r = GetMiembro(iMiembro);
  // A member without a state is refused whatever the flags, so callers may use m_pEstado once this
  // filter has passed.
  if (!r || !r->m_pEstado) return false;
  if ((criterio.m_uFlags & CriterioSelBicho::FL_NO_MUERTO) && r->Muerto()) return false;
  if ((criterio.m_uFlags & CriterioSelBicho::FL_SINSCRIPT) && r->m_pEstado->m_pScriptActual) return false;
  if ((criterio.m_uFlags & CriterioSelBicho::FL_DISPONIBLES) && !r->m_pEstado->m_bSigue) return false;
  return true;
}

void ListaMiembrosGrupo::LiberaSeleccion(std::vector<RefMiembro*>& seleccion, bool bTemporales) {
  // bTemporales must be what Selecciona returned: true deletes every entry in the vector, so
  // selections with different ownership must not share one.
  if (bTemporales)
    for (RefMiembro* r : seleccion) delete r;
  seleccion.clear();
}

bool ListaMiembrosGrupo::Selecciona(const CriterioSelBicho& c, std::vector<RefMiembro*>& sel,
                                    const RefMiembro* pSelector) const {
  const int32_t n = c.m_iCantidad == CriterioSelBicho::TODOS ? m_nMiembros : c.m_iCantidad;
  const bool bInvertir = (c.m_uFlags & CriterioSelBicho::FL_INVERTIR) != 0;
  // The vector may already hold entries; only those added from here on count towards n.
  const size_t uAntes = sel.size();
  auto Elegidos = [&] { return int32_t(sel.size() - uAntes); };
  bool bTemporales = false;
  // Visits the members in the order given, selecting those for which the test (or, inverted,
  // its failure) holds, until n.
  auto Recorre = [&](const std::vector<int32_t>& orden, auto fnCandidato) {
    for (int32_t i : orden) {
      if (Elegidos() >= n) return;
      // Inversion covers the whole test, flags included: with INVERTIR a member that the filter
      // refuses is selected.
      if (fnCandidato(i) != bInvertir) sel.push_back(m_Array[size_t(i)]);
    }
  };
  std::vector<int32_t> enOrden(static_cast<size_t>(m_nMiembros));
  for (int32_t i = 0; i < m_nMiembros; ++i) enOrden[size_t(i)] = i;
  auto Pasa = [&](int32_t i) { return PasaFiltro(i, c); };
  auto Temporal = [&](CBicho* pBicho) {
    // The entry is owned by the selection, not by the group, which is why bTemporales is raised
    // with it.
    auto* r = new RefMiembro;
    r->m_pBicho = pBicho;
    r->m_iTipo = RefMiembro::BICHO;
    CopiaCortada(r->m_szNombre, sizeof r->m_szNombre, pBicho->m_szToken);
    sel.push_back(r);
    bTemporales = true;
  };
  switch (c.m_iTipo) {
    case CriterioSelBicho::CUALQUIERA: Recorre(enOrden, Pasa); break;
    case CriterioSelBicho::BICHO: {
      const int32_t i = IndiceDeBicho(c.m_Ref.m_pBicho);
      if (i < 0)
        GLOG("ERR: No se ha encontrado el bicho: %s en el grupo script: %s\n", c.m_Ref.m_szNombre, NombreDueno());
      else if (Pasa(i))
        Temporal(c.m_Ref.m_pBicho);
      break;
    }
    case CriterioSelBicho::MIEMBRO: {
      // The entry added below is the criterion's own m_Ref, so the criterion must outlive the
      // selection and the entry must not be deleted.
      const int32_t i = IndiceDeObjeto(c.m_Ref.Objeto());
      if (i < 0)
        GLOG("ERR: No se ha encontrado el miembro: %s en el grupo script: %s\n", c.m_Ref.m_szNombre, NombreDueno());
      else if (Pasa(i))
        sel.push_back(const_cast<RefMiembro*>(&c.m_Ref));
      break;
    }
    case CriterioSelBicho::CON_ACTITUD:
      // Pasa comes first because it guarantees the m_pEstado that the comparison reads.
      Recorre(enOrden, [&](int32_t i) { return Pasa(i) && m_Array[size_t(i)]->m_pEstado->m_eActitud == c.m_eActitud; });
      break;
    case CriterioSelBicho::CON_SCRIPT: {
      const CScriptMiembro* pScript = m_pDueno ? m_pDueno->BuscaScript(c.m_szScript) : nullptr;
      Recorre(enOrden, [&](int32_t i) {
        // Without the pScript test, an unknown script name would match the members that have no
        // current script, null being equal to null.
        return Pasa(i) && pScript && m_Array[size_t(i)]->m_pEstado->m_pScriptActual == pScript;
      });
      break;
    }
    case CriterioSelBicho::MAS_CERCANO_A_MI: {
      TVector3 p;
      // With no selector, or one without a position, this step selects nobody.
      if (pSelector && pSelector->Posicion(p)) Recorre(OrdenaPorDistancia(p), Pasa);
      break;
    }
    case CriterioSelBicho::BICHO_MAS_CERCANO_A_POS: Recorre(OrdenaPorDistancia(c.m_Pos.vPos), Pasa); break;
    case CriterioSelBicho::OCUPA_POSPREDEF:
      // Takes the first position whose occupant is a member and passes the test, so at most one is
      // selected here even when n is larger.
      for (IPosicionPredefinida* pPos : c.m_PosPredef) {
        auto* pOcupante = pPos ? dynamic_cast<CBicho*>(pPos->GetOcupante()) : nullptr;
        if (!pOcupante) continue;
        const int32_t i = IndiceDeBicho(pOcupante);
        if (i < 0) {
          GLOG("ERR: No se ha encontrado el bicho: %s en el grupo script: %s\n", pOcupante->m_szToken, NombreDueno());
          continue;
        }
        if (Pasa(i) == bInvertir) continue;
        Temporal(pOcupante);
        break;
      }
      break;
    default: break;
  }
  // Fill-up with free members; deaths are not tested here.
  if (Elegidos() < n && (c.m_uFlags & CriterioSelBicho::FL_O_SINSCRIPT)) {
    for (RefMiembro* r : m_Array) {
      if (Elegidos() >= n) break;
      if (!r->m_pEstado || !r->m_pEstado->m_bSigue || r->m_pEstado->m_pScriptActual) continue;
      bool bYa = false;
      // Compared by object and not by pointer, because a temporary or the criterion's own
      // reference is a different entry for the same member.
      for (size_t k = uAntes; k < sel.size() && !bYa; ++k) bYa = sel[k]->MismoObjeto(*r);
      if (bYa) continue;
      // If OCUPA_POSPREDEF gave one temporary and n is 3, up to two free members join as copies,
      // and LiberaSeleccion can then delete all three.
      if (bTemporales) {
        // One ownership rule per selection: every entry is a copy to free.
        auto* pCopia = new RefMiembro;
        pCopia->CopiaBasica(*r);
        sel.push_back(pCopia);
      } else {
        sel.push_back(r);
      }
    }
  }
  return bTemporales;
}
