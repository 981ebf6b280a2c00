/*
 * Loads a member script from its node and walks its control lines at run time. Init reads the
 * header data and the variables, then hands ORDENES to a CLectorOrdenesScript, which fills one
 * record per line and writes jump targets into the lines' own constants. A simple script keeps
 * plain constants in each line; a normal one keeps a parameter block that is read against a
 * variable set. ParadaDesde then follows jumps, blocks and loops until it meets a line for the
 * caller to run. The current line and the variables come from the caller, so the script itself
 * holds no running position.
 */
#include "Juego/Scripts/ScriptMiembro.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/Scripts/CriterioSelBicho.h"
#include "Juego/Scripts/FuncionesScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Juego/Scripts/TiposLineaScript.h"

namespace {

using T = TTipoLineaScript;

// The five built-in variables of a normal script, declared after its parameters.
constexpr const char* kVariablesInternasScript =
    "( TDS_MIEMBRO Yo TDS_NUMERO EsteScript TDS_NUMERO MiGrupo TDS_POSPREDEF PosRecontinuar TDS_ETIQUETA "
    "EtiqRecontinuar )";

void FaltaTagMiembro(const char* szTag) {
  GLOG("WAR: No Encontrado Tag: %s\n", szTag);
}

// Only a token that is exactly "!" opens a line. A missing node or one without a string doesn't.
bool EsAbreLineaMiembro(const CMsb* p) {
  const char* sz = p ? p->GetStringPtr() : nullptr;
  return sz && sz[0] == '!' && sz[1] == '\0';
}

// The null name is reserved: no label line may carry it, and a parameter that holds it is left out
// of the label search.
bool EsEtiquetaNula(const char* sz) { return IgualesSinCaso(sz, CScriptMiembro::ETIQUETA_NULA); }

}  // namespace

TLineaScript::TLineaScript() = default;
TLineaScript::~TLineaScript() = default;
TLineaScript::TLineaScript(TLineaScript&&) noexcept = default;
TLineaScript& TLineaScript::operator=(TLineaScript&&) noexcept = default;

// Reads one ORDENES list into the script's lines and links its control flow. Lives only while the
// list is read: its five stacks of open blocks start empty for each list.
class CLectorOrdenesScript {
 public:
  explicit CLectorOrdenesScript(CScriptMiembro& s) : m_s(s) {}
  int32_t Lee(const CMsb* pOrdenes);

 private:
  // Line numbers of the open blocks of one kind, up to ten; an eleventh is refused. Cima reads a[n
  // - 1], so n must be tested first.
  struct TPila {
    int32_t a[10] = {};
    int32_t n = 0;
    bool Llena() const { return n >= 10; }
    int32_t Cima() const { return a[n - 1]; }
  };
  const char* Grupo() const { return m_s.NombreGrupo(); }
  TContextoScript Contexto(int32_t iLinea) const { return {m_s.m_szNombre, Grupo(), iLinea}; }
  bool LeeLinea(const CMsb* pOrdenes, int32_t iPrimera, int32_t nDados, int32_t iLinea);
  bool LeeParametros(TLineaScript& l, const CMsb* pOrdenes, int32_t iPrimera, int32_t nDados, int32_t iLinea);
  bool LeeConstantes(TLineaScript& l, const CMsb* pOrdenes, int32_t iPrimera, int32_t nDados, int32_t iLinea);
  bool Enlaza(int32_t iLinea);
  bool EnlazaIf(int32_t iLinea);
  bool EnlazaElse(int32_t iLinea);
  bool EnlazaEndif(int32_t iLinea);
  bool EnlazaFor(int32_t iLinea);
  bool EnlazaNext(int32_t iLinea);
  bool EtiquetasRepetidas();
  bool EtiquetasProhibidas();
  bool ResuelveEtiquetas();
  // A parameter's constant (null when the parameter is not a constant).
  ContenedorDatoScript* Constante(int32_t iLinea, int32_t iParam) const;
  CDatoEtiqueta* Etiqueta(int32_t iLinea, int32_t iParam) const;
  const char* Texto(int32_t iLinea, int32_t iParam) const;
  // Does nothing when the parameter is not a label constant; the caller isn't told.
  void Apunta(int32_t iLinea, int32_t iParam, int32_t iDestino) const {
    if (CDatoEtiqueta* e = Etiqueta(iLinea, iParam)) e->m_iLinea = iDestino;
  }

  CScriptMiembro& m_s;
  // Each kind of block has its own stack, and a closing line is matched with the latest open line
  // of its kind. Line numbers are what relate an ELSE to its IF.
  TPila m_Ifs, m_Elses, m_Fors, m_Dos, m_WhileDos;
  bool m_bElseInmediato = false;  // the top IF wants its ELSE on the next line
};

// Hides the two ways a line stores its parameters: the block of a normal script or the constants
// of a simple one. Null for an index out of range and for a block parameter that isn't a constant,
// so linking can't write into a variable.
ContenedorDatoScript* CLectorOrdenesScript::Constante(int32_t iLinea, int32_t iParam) const {
  const TLineaScript* l = m_s.GetLinea(iLinea);
  if (!l || iParam < 0) return nullptr;
  if (l->pBloque) {
    if (iParam >= l->pBloque->GetNum()) return nullptr;
    const ParScript* p = l->pBloque->m_Params[size_t(iParam)].get();
    return p && p->GetClase() == ParScript::CONSTANTE ? p->m_pConstante.get() : nullptr;
  }
  return size_t(iParam) < l->constantes.size() ? l->constantes[size_t(iParam)].get() : nullptr;
}

CDatoEtiqueta* CLectorOrdenesScript::Etiqueta(int32_t iLinea, int32_t iParam) const {
  ContenedorDatoScript* c = Constante(iLinea, iParam);
  return c && c->GetTipo() == TDS_ETIQUETA ? static_cast<CDatoEtiqueta*>(c->GetDato()) : nullptr;
}

// Answers "" when the parameter isn't a string constant, which lets callers use strcmp directly:
// "" matches none of the words they look for.
const char* CLectorOrdenesScript::Texto(int32_t iLinea, int32_t iParam) const {
  ContenedorDatoScript* c = Constante(iLinea, iParam);
  return c && c->GetTipo() == TDS_CADENA ? static_cast<CDatoCadena*>(c->GetDato())->m_szTexto : "";
}

// Reads and links the lines in one pass, then checks the labels, then reports blocks left open.
// Answers 0, or 1 if anything failed.
int32_t CLectorOrdenesScript::Lee(const CMsb* pOrdenes) {
  const int32_t nTokens = pOrdenes->GetNumIndexed();
  std::vector<int32_t> abre;
  for (int32_t i = 0; i < nTokens; ++i)
    if (EsAbreLineaMiembro(pOrdenes->GetIndexed(i))) abre.push_back(i);
  m_s.m_nLineas = int32_t(abre.size()) + 1;
  m_s.m_Lineas.clear();
  // All the records exist before the first line is read, so the linking functions can reach an
  // earlier line by its index.
  m_s.m_Lineas.resize(size_t(m_s.m_nLineas));
  bool bBien = true;
  // A bad line doesn't stop the loop: the remaining lines are still read, so one load logs the
  // errors of all of them.
  for (size_t k = 0; k < abre.size(); ++k) {
    // With openers at 0 and 3, nDados is 3 - 0 - 2 = 1: the keyword is not counted. An opener
    // directly followed by another gives -1, which LeeLinea takes as an empty keyword.
    const int32_t iFin = k + 1 < abre.size() ? abre[k + 1] : nTokens;
    // The keyword is the token after "!", its parameters the tokens up to the next "!".
    if (!LeeLinea(pOrdenes, abre[k] + 1, iFin - abre[k] - 2, int32_t(k))) bBien = false;
  }
  // The extra record becomes the FIN. It is where ParadaDesde stops, and it makes iLinea + 1 a
  // real line for a block that closes on the last written line.
  m_s.m_Lineas.back().pTipo = GetTipoLineaScript(TL_FIN);
  // The order matters: BuscaEtiqueta answers the first label that matches, so names must be known
  // to be unique before they are resolved. After a bad line the labels are not looked at.
  if (bBien) bBien = !EtiquetasRepetidas() && !EtiquetasProhibidas() && ResuelveEtiquetas();
  const struct {
    const TPila& pila;
    const char* szQue;
  } abiertos[] = {{m_Ifs, "if's"}, {m_Elses, "else's"}, {m_Fors, "FOR's"}};
  for (const auto& a : abiertos) {
    if (a.pila.n == 0) continue;
    GLOG("ERR: quedan sin cerrar: %d %s. script: %s grupo: %s\n", a.pila.n, a.szQue, m_s.m_szNombre, Grupo());
    bBien = false;
  }
  return bBien ? 0 : 1;
}

bool CLectorOrdenesScript::LeeLinea(const CMsb* pOrdenes, int32_t iPrimera, int32_t nDados, int32_t iLinea) {
  TLineaScript& l = m_s.m_Lineas[size_t(iLinea)];
  const char* szClave = nDados >= 0 ? TextoNodo(pOrdenes->GetIndexed(iPrimera)) : "";
  const T* pTipo = BuscaTipoLineaScript(szClave);
  bool bBien = pTipo != nullptr;
  if (!pTipo) {
    GLOG("ERR: No encontrado tipol\xEDnea: %s en el script: %s, del GrupoScript: %s  L\xEDnea: %d\n ", szClave,
         m_s.m_szNombre, Grupo(), iLinea);
  } else if (pTipo->Sustituye() && m_s.m_bSimple) {
    // Substitution picks a line type by the type of a parameter, which needs the variable set, and
    // Init builds none for a simple script.
    GLOG("ERR: un script simple no puede tener l\xEDneas de sustituir por tipo var. sc: %s grupo: %s  lin: %d\n",
         m_s.m_szNombre, Grupo(), iLinea);
    bBien = false;
  } else if (m_s.m_bSimple && (pTipo->iId == TL_FOR || pTipo->iId == TL_NEXT)) {
    // A simple script's constants are shared by every unit that runs it: no loop may count in them.
    GLOG("ERR: un script simple no puede tener l\xEDneas FOR ni NEXT. sc: %s grupo: %s  lin: %d\n", m_s.m_szNombre,
         Grupo(), iLinea);
    bBien = false;
  } else if (pTipo->Sustituye()) {
    if (nDados <= 0)
      GLOG("ERR: par\xE1metros insuficientes para hacer la sustitucion por tipo var en script:%s grupo:%s linea:%d\n",
           m_s.m_szNombre, Grupo(), iLinea);
    // The first parameter decides which concrete line type replaces the generic one.
    const int32_t iTipo = nDados > 0 ? GetTipoNodoParam(pOrdenes->GetIndexed(iPrimera + 1), m_s.m_pVariables.get())
                                     : TDS_INDEFINIDO;
    const T* pSustituta = BuscaSustitutaLineaScript(pTipo->iId, iTipo, nDados);
    if (!pSustituta)
      GLOG("ERR: DescLinea sustituta no encontrada. script: %s grupo: %s linea: %d\n", m_s.m_szNombre, Grupo(), iLinea);
    pTipo = pSustituta;
    bBien = pSustituta && nDados > 0;
  }
  // Null for an unknown keyword or a failed substitution, so code that reads pTipo has to test it.
  l.pTipo = pTipo;
  // Parameters come before linking because linking writes its targets into the constants read
  // here.
  if (bBien) bBien = LeeParametros(l, pOrdenes, iPrimera + 1, nDados, iLinea);
  // A linking error leaves its line unlinked and fails the list: a jump that goes nowhere would
  // restart the script without a word.
  if (bBien && pTipo->Enlaza()) bBien = Enlaza(iLinea);
  if (!bBien) {
    // Rebuilds the line's text for the log, from the keyword to its last parameter, cut at 511
    // characters. With nDados at -1 the loop doesn't run and the text is empty.
    std::string s;
    for (int32_t i = 0; i <= nDados && s.size() < 511; ++i) s += std::string(TextoNodo(pOrdenes->GetIndexed(iPrimera + i))) + " ";
    if (s.size() > 511) s.resize(511);
    GLOG("ERR: en la l\xEDnea de script que empieza con: %s\n", s.c_str());
  }
  return bBien;
}

bool CLectorOrdenesScript::LeeParametros(TLineaScript& l, const CMsb* pOrdenes, int32_t iPrimera, int32_t nDados,
                                         int32_t iLinea) {
  if (m_s.m_bSimple) return LeeConstantes(l, pOrdenes, iPrimera, nDados, iLinea);
  const TContextoScript ctx = Contexto(iLinea);
  if (CBloqueParScript::Lee(pOrdenes, iPrimera, nDados, l.pTipo->desc, m_s.m_pVariables.get(), ctx, l.pBloque) != 0)
    return false;
  // A line of a normal script gets a block even when it has no parameters: Constante tells the two
  // forms apart by whether pBloque is set.
  if (!l.pBloque) l.pBloque = std::make_unique<CBloqueParScript>();
  return true;
}

bool CLectorOrdenesScript::LeeConstantes(TLineaScript& l, const CMsb* pOrdenes, int32_t iPrimera, int32_t nDados,
                                         int32_t iLinea) {
  const TDescParamsScript& d = l.pTipo->desc;
  // The last k of the n parameters may be left out, so a line needs between n - k and n of them.
  const int32_t n = d.nParams, k = d.nOpcionales;
  if (nDados > n) {
    GLOG("ERR: demasiados parametros en la l\xEDnea: %d del script;: %s del Grupo: %s\n", iLinea, m_s.m_szNombre, Grupo());
    return false;
  }
  if (nDados < n - k) {
    GLOG("ERR: insuficientes par\xE1metros en la l\xEDnea: %d del script;: %s del Grupo: %s\n", iLinea, m_s.m_szNombre,
         Grupo());
    return false;
  }
  const CMsb* pDefecto = nDados < n ? RaizTextoFijoScript(d.szDefecto) : nullptr;
  const TContextoScript ctx = Contexto(iLinea);
  for (int32_t i = 0; i < n; ++i) {
    // The default text lists only the optional parameters, hence the shift. With n = 5, k = 2 and
    // four given, parameter 4 takes default 4 - (5 - 2) = 1, the second one.
    const CMsb* pNodo = i < nDados ? pOrdenes->GetIndexed(iPrimera + i) : (pDefecto ? pDefecto->GetIndexed(i - (n - k)) : nullptr);
    auto c = std::make_unique<ContenedorDatoScript>();
    if (c->Lee(pNodo, d.aiTipos[i], ctx, d.aszPalabras[i][0], d.aszPalabras[i][1]) != 0) return false;
    l.constantes.push_back(std::move(c));
  }
  return true;
}

// ---- Control-flow linking ----

bool CLectorOrdenesScript::Enlaza(int32_t iLinea) {
  // Runs as each line is read, so a closing line finds its opener on top of the stack and fills in
  // both ends at once.
  switch (m_s.GetTipoLinea(iLinea)) {
    case TL_IF: return EnlazaIf(iLinea);
    case TL_ELSE: return EnlazaElse(iLinea);
    case TL_ENDIF: return EnlazaEndif(iLinea);
    case TL_FOR: return EnlazaFor(iLinea);
    case TL_NEXT: return EnlazaNext(iLinea);
    case TL_WHILE_DO:
      if (m_WhileDos.Llena()) {
        GLOG("ERR: demasiados WHILE_DO's iniciales anidados en el script: %s grupo:%s l\xEDnea: %d\n", m_s.m_szNombre,
             Grupo(), iLinea);
        return false;
      }
      // Its exit, parameter 1, is unknown until the END_WHILE_DO is read.
      m_WhileDos.a[m_WhileDos.n++] = iLinea;
      return true;
    case TL_END_WHILE_DO:
      if (m_WhileDos.n == 0) {
        GLOG("ERR: hay un END_WHILE_DO final sin WHILE_DO previo. Script: %s grupo:%s linea: %d\n", m_s.m_szNombre,
             Grupo(), iLinea);
        return false;
      }
      Apunta(m_WhileDos.Cima(), 1, iLinea + 1);
      Apunta(iLinea, 0, m_WhileDos.Cima());
      --m_WhileDos.n;
      return true;
    case TL_DO:
      if (m_Dos.Llena()) {
        GLOG("ERR: demasiados DO's iniciales anidados en el script: %s grupo:%s l\xEDnea: %d\n", m_s.m_szNombre, Grupo(),
             iLinea);
        return false;
      }
      m_Dos.a[m_Dos.n++] = iLinea;
      return true;
    case TL_WHILE:
      if (m_Dos.n == 0) {
        GLOG("ERR: hay un WHILE final sin DO previo. Script: %s grupo:%s linea: %d\n", m_s.m_szNombre, Grupo(), iLinea);
        return false;
      }
      Apunta(iLinea, 1, m_Dos.Cima() + 1);
      --m_Dos.n;
      return true;
    default: return true;
  }
}

// Parameter 1 says whether a GOTO is given and parameter 3 how the IF ends; 2 and 4 are the
// targets for true and false. What is linked here depends on the form. An IF with both GOTO and
// ELSE names its two labels itself, so nothing is linked or pushed and ResuelveEtiquetas finds
// them.
bool CLectorOrdenesScript::EnlazaIf(int32_t iLinea) {
  const char* szSalto = Texto(iLinea, 1);
  const char* szFin = Texto(iLinea, 3);
  const bool bGoto = std::strcmp(szSalto, "GOTO") == 0, bNoGoto = std::strcmp(szSalto, "NOGOTO") == 0;
  const bool bElse = std::strcmp(szFin, "ELSE") == 0, bNoElse = std::strcmp(szFin, "NOELSE") == 0,
             bEndif = std::strcmp(szFin, "ENDIF") == 0;
  // Both words are checked before giving up, so a line with two mistakes logs both.
  bool bBien = true;
  if (!bGoto && !bNoGoto) {
    GLOG("ERR: despu\xE9s del IF tiene que ser GOTO o nada. script:%s grupo:%s linea:%d\n", m_s.m_szNombre, Grupo(), iLinea);
    bBien = false;
  }
  if (!bElse && !bNoElse && !bEndif) {
    GLOG("ERR: IF mal terminado.(debe ser ELSE o ENDIF). script:%s grupo:%s linea:%d\n", m_s.m_szNombre, Grupo(), iLinea);
    bBien = false;
  }
  if (bBien && m_Ifs.Llena()) {
    GLOG("ERR: demasiados IF's anidados en el script: %s grupo:%s l\xEDnea: %d\n", m_s.m_szNombre, Grupo(), iLinea);
    bBien = false;
  }
  if (!bBien) return false;
  if (bNoGoto) {
    // Block form: true enters the block on the next line. The false target waits for the ELSE or
    // ENDIF that closes it.
    Apunta(iLinea, 2, iLinea + 1);
    m_Ifs.a[m_Ifs.n++] = iLinea;
    m_bElseInmediato = false;
  } else if (bEndif) {
    // One-line form: false simply falls to the next line. Nothing is pushed, so it must have no
    // ENDIF line of its own.
    Apunta(iLinea, 4, iLinea + 1);
  } else if (bNoElse) {
    // The GOTO covers the true case and an ELSE line must follow. The IF is pushed so that the
    // ELSE can fill in its false target.
    m_Ifs.a[m_Ifs.n++] = iLinea;
    m_bElseInmediato = true;
  }
  return true;
}

bool CLectorOrdenesScript::EnlazaElse(int32_t iLinea) {
  const bool bEsperaba = m_bElseInmediato;
  // Cleared before any check, so a failed ELSE doesn't carry the demand over to a later one.
  m_bElseInmediato = false;
  if (m_Ifs.n == 0) {
    GLOG("ERR: hay un ELSE sin IF previo. Script: %s grupo:%s linea: %d\n", m_s.m_szNombre, Grupo(), iLinea);
    return false;
  }
  if (bEsperaba && m_Ifs.Cima() != iLinea - 1) {
    GLOG("ERR: un IF esperaba un ELSE inmediato pero no est\xE1. script: %s grupo: %s linea: %d\n", m_s.m_szNombre, Grupo(),
         iLinea);
    return false;
  }
  if (m_Elses.Llena()) {
    GLOG("ERR: demasiados IF's anidados en el script: %s grupo:%s l\xEDnea: %d\n", m_s.m_szNombre, Grupo(), iLinea);
    return false;
  }
  // False enters the ELSE block at its first line. The ELSE line itself is reached only at the end
  // of the true block, and jumps past the ENDIF.
  Apunta(m_Ifs.Cima(), 4, iLinea + 1);
  m_Elses.a[m_Elses.n++] = iLinea;
  return true;
}

bool CLectorOrdenesScript::EnlazaEndif(int32_t iLinea) {
  if (m_Ifs.n == 0) {
    GLOG("ERR: hay un ENDIF sin IF previo. Script: %s grupo:%s linea: %d\n", m_s.m_szNombre, Grupo(), iLinea);
    return false;
  }
  // An ELSE belongs to the top IF only if it comes after it. With IF 2, ELSE 4, IF 5, ENDIF 7, the
  // ELSE on 4 is older than the IF on 5, so the ENDIF closes the inner IF and sends its false case
  // to 8. An ENDIF on 9 then meets IF 2 and sends the ELSE to 10.
  if (m_Elses.n > 0 && m_Elses.Cima() > m_Ifs.Cima()) {
    ContenedorDatoScript* c = Constante(m_Elses.Cima(), 0);
    // The ELSE keeps its target as a number, not as a label, so Apunta can't write it.
    // EjecutaControlLinea reads it with NumeroDe.
    if (c && c->GetTipo() == TDS_NUMERO) static_cast<CDatoNumero*>(c->GetDato())->m_iValor = iLinea + 1;
    --m_Elses.n;
  } else {
    Apunta(m_Ifs.Cima(), 4, iLinea + 1);
  }
  --m_Ifs.n;
  return true;
}

bool CLectorOrdenesScript::EnlazaFor(int32_t iLinea) {
  // The parameters are the variable, the start, the word TO, the limit and the exit line, which
  // EnlazaNext fills in.
  if (std::strcmp(Texto(iLinea, 2), "TO") != 0) {
    GLOG("ERR: el 'TO' de la l\xEDnea FOR no est\xE1 o es incorrecto. script:%s grupo:%s linea:%d\n", m_s.m_szNombre,
         Grupo(), iLinea);
    return false;
  }
  if (m_Fors.Llena()) {
    GLOG("ERR: demasiados FOR's anidados en el script: %s grupo:%s l\xEDnea: %d\n", m_s.m_szNombre, Grupo(), iLinea);
    return false;
  }
  m_Fors.a[m_Fors.n++] = iLinea;
  return true;
}

bool CLectorOrdenesScript::EnlazaNext(int32_t iLinea) {
  if (m_Fors.n == 0) {
    GLOG("ERR: hay un NEXT sin FOR previo. Script: %s grupo:%s linea: %d\n", m_s.m_szNombre, Grupo(), iLinea);
    return false;
  }
  Apunta(iLinea, 0, m_Fors.Cima());
  Apunta(m_Fors.Cima(), 4, iLinea + 1);
  --m_Fors.n;
  return true;
}

// ---- Labels ----

bool CLectorOrdenesScript::EtiquetasRepetidas() {
  bool bHay = false;
  // Pairs of label lines only, in the order of the lines.
  std::vector<int32_t> etiquetas;
  for (int32_t i = 0; i < m_s.m_nLineas; ++i)
    if (m_s.GetTipoLinea(i) == TL_ETIQUETA) etiquetas.push_back(i);
  for (size_t x = 0; x < etiquetas.size(); ++x)
    for (size_t y = x + 1; y < etiquetas.size(); ++y) {
      const int32_t i = etiquetas[x], j = etiquetas[y];
      const CDatoEtiqueta *a = Etiqueta(i, 0), *b = Etiqueta(j, 0);
      // A label line without a label constant has no name to compare and is passed over.
      if (!a || !b || !IgualesSinCaso(a->m_szNombre, b->m_szNombre)) continue;
      GLOG("ERR: est\xE1 repetida la etiqueta: %s en el script:%s grupo:%s\n", a->m_szNombre, m_s.m_szNombre, Grupo());
      bHay = true;
    }
  return bHay;
}

bool CLectorOrdenesScript::EtiquetasProhibidas() {
  bool bHay = false;
  for (int32_t i = 0; i < m_s.m_nLineas; ++i) {
    const CDatoEtiqueta* e = m_s.GetTipoLinea(i) == TL_ETIQUETA ? Etiqueta(i, 0) : nullptr;
    if (!e || !EsEtiquetaNula(e->m_szNombre)) continue;
    GLOG("ERR: Nombre prohibido para una etiqueta: %s script:%s grupo: %s l\xEDnea:%d\n", e->m_szNombre, m_s.m_szNombre,
         Grupo(), i);
    bHay = true;
  }
  return bHay;
}

bool CLectorOrdenesScript::ResuelveEtiquetas() {
  for (int32_t i = 0; i < m_s.m_nLineas; ++i) {
    const TLineaScript* l = m_s.GetLinea(i);
    // The parameter of a label line is its own name, not a target.
    if (!l->pTipo || l->pTipo->iId == TL_ETIQUETA) continue;
    for (int32_t k = 0; k < l->pTipo->desc.nParams; ++k) {
      // A label held in a variable has no constant, so it is left for run time.
      CDatoEtiqueta* e = l->pTipo->desc.aiTipos[k] == TDS_ETIQUETA ? Etiqueta(i, k) : nullptr;
      // No label may have the null name, so a search for it could only fail the list. Skipping it
      // also keeps the targets that linking wrote into such parameters.
      if (!e || EsEtiquetaNula(e->m_szNombre)) continue;
      const int32_t iDestino = m_s.BuscaEtiqueta(e->m_szNombre);
      // BuscaEtiqueta has already logged the missing name.
      if (iDestino < 0) return false;
      // The target is the label's own line, not the line after it.
      e->m_iLinea = iDestino;
    }
  }
  return true;
}

// ---- CScriptMiembro ----

CScriptMiembro::CScriptMiembro() = default;
CScriptMiembro::~CScriptMiembro() = default;

const char* CScriptMiembro::NombreGrupo() const { return m_pGrupo ? m_pGrupo->GetNombre() : ""; }

void CScriptMiembro::Libera() {
  m_Lineas.clear();
  m_pCriterio.reset();
  m_pVariables.reset();
  m_bInicializado = m_bSimple = 0;
  m_nLineas = m_nParametros = 0;
  // These defaults stand when the node has no FLAGS_REACTIVIDAD.
  m_uFlagsReactividad = REACTIVO_VER_ENEMIGOS | REACTIVO_OIR_SONIDOS;
  m_uFlagsGrupoAlMorir = 0;
}

// Reads the script in steps that gather failures in bBien, so that later parts can still log
// theirs. Answers 0, or 1 with the lines emptied and m_bInicializado at 0.
int32_t CScriptMiembro::Init(const CMsb* pNodo, GrupoScript* pGrupo, int32_t iIndice) {
  Libera();
  m_pGrupo = pGrupo;
  m_iIndice = iIndice;
  m_szNombre[0] = '\0';
  bool bBien = pNodo != nullptr;
  const CMsb* pNombre = pNodo ? pNodo->GetTagged("NOMBRE") : nullptr;
  if (pNombre) {
    LeeNombreNodo(pNombre, m_szNombre);
    m_bSimple = pNodo->GetBoolDef("SIMPLE", false) ? 1 : 0;
  } else {
    // A missing name is logged but doesn't fail the script by itself. SIMPLE isn't read in that
    // case, so the script loads as a normal one.
    CopiaCortada(m_szNombre, sizeof m_szNombre, " ");
    FaltaTagMiembro("NOMBRE");
    GLOG("ERR: No hay nombre en un Script de grupo del GrupoScript: %s\n", NombreGrupo());
    GLOG("ERR: No Encontrado Tag: %s\n", "NOMBRE");
  }
  if (bBien && LeeCriSelBi(pNodo, false, m_pCriterio, m_szNombre, NombreGrupo()) != 0) bBien = false;
  const CMsb* pReact = pNodo ? pNodo->GetTagged("FLAGS_REACTIVIDAD") : nullptr;
  // A word that names no flag is logged and skipped: it does not fail the script.
  if (bBien && pReact) LeeFlagsReactividad(pReact, m_uFlagsReactividad, {m_szNombre, NombreGrupo(), -1});
  if (!m_bSimple && bBien) {
    m_pVariables = std::make_unique<CjtoVarScript>();
    m_pVariables->InitVacio(pGrupo ? &pGrupo->GetVariables() : nullptr);
    const CMsb* pParams = pNodo->GetTagged("PARAMETROS");
    if (pParams && m_pVariables->LeeDeclaraciones(pParams) != 0) bBien = false;
    // Counted here, before the built-in variables and the script's own are declared, so that it
    // covers the parameters alone.
    m_nParametros = m_pVariables->GetNum();
    const CMsb* pInternas = RaizTextoFijoScript(kVariablesInternasScript);
    if (!pInternas || m_pVariables->LeeDeclaraciones(pInternas) != 0) bBien = false;
    const CMsb* pVars = pNodo->GetTagged("VARIABLES");
    if (pVars && m_pVariables->LeeDeclaraciones(pVars) != 0) bBien = false;
  }
  const CMsb* pMuere = pNodo ? pNodo->GetTagged("FLAGS_GRUPO_CUANDO_MIEMBRO_MUERE") : nullptr;
  if (pMuere && LeeFlagsEstadoPublico(pMuere, m_uFlagsGrupoAlMorir, m_szNombre, NombreGrupo(), pGrupo) != 0)
    bBien = false;
  const CMsb* pOrdenes = pNodo ? pNodo->GetTagged("ORDENES") : nullptr;
  if (!pOrdenes) {
    FaltaTagMiembro("ORDENES");
    GLOG("ERR: en la lista de \xF3rdenes del script de miembro: %s del GrupoScript: %s\n", m_szNombre, NombreGrupo());
    GLOG("ERR: No Encontrado Tag: %s\n", "ORDENES");
    bBien = false;
  } else if (pOrdenes->GetNumIndexed() == 0) {
    // A script of nothing but its FIN would start over without end.
    GLOG("ERR: la lista de \xF3rdenes del script de miembro: %s del GrupoScript: %s est\xE1 vac\xED" "a\n", m_szNombre,
         NombreGrupo());
    bBien = false;
  } else if (m_bSimple || m_pVariables) {
    // A normal script whose earlier parts failed has no variable set. Its orders are not read,
    // since their parameters couldn't be resolved.
    CLectorOrdenesScript lector(*this);
    if (lector.Lee(pOrdenes) != 0) {
      GLOG("ERR: Init_Lineas->Init devolvio un RET_FAIL\n");
      GLOG("ERR: en la lista de \xF3rdenes del script de miembro: %s del GrupoScript: %s\n", m_szNombre, NombreGrupo());
      bBien = false;
    }
  }
  if (!bBien) {
    const bool INIT_RETVAL_ISOK = false;
    ASSERTGLOG(INIT_RETVAL_ISOK, "Ha habido alg\xFAn error en la inicializaci\xF3n del script: %s del grupo: %s\n",
               m_szNombre, NombreGrupo());
    // With no lines left, GetLinea finds nothing and ParadaDesde answers 0 at once.
    m_Lineas.clear();
    m_nLineas = 0;
    return 1;
  }
  m_bInicializado = 1;
  return 0;
}

int32_t CScriptMiembro::PostCarga() {
  // A line holds either a block or constants, and both are covered here. The first non-zero result
  // ends the pass and is returned.
  for (TLineaScript& l : m_Lineas) {
    if (l.pBloque)
      if (int32_t r = l.pBloque->PostCarga(); r != 0) return r;
    for (auto& c : l.constantes)
      if (int32_t r = c ? c->PostCarga() : 0; r != 0) return r;
  }
  return m_pCriterio ? m_pCriterio->PostCarga() : 0;
}

// Answers the index of the first label line with that name, or -1 after logging it, so callers
// needn't log it again. A null name is treated as "".
int32_t CScriptMiembro::BuscaEtiqueta(const char* szNombre) const {
  for (int32_t i = 0; i < m_nLineas; ++i) {
    if (GetTipoLinea(i) != TL_ETIQUETA) continue;
    // No variable set is passed, because a label line's name is a constant.
    const ContenedorDatoScript* c = GetParametro(i, 0, nullptr);
    if (c && c->GetTipo() == TDS_ETIQUETA &&
        IgualesSinCaso(static_cast<const CDatoEtiqueta*>(c->GetDato())->m_szNombre, szNombre ? szNombre : ""))
      return i;
  }
  GLOG("ERR: No se ha encontrado la etiqueta: %s en el script de miembro: %s del GrupoScripts: %s\n",
       szNombre ? szNombre : "", m_szNombre, NombreGrupo());
  return -1;
}

// ---- Running ----

bool CScriptMiembro::RepiteTrasLlamada(int32_t i) const {
  const TLineaScript* l = GetLinea(i);
  return l && l->pTipo && l->pTipo->Repite();
}

namespace {

// The line a label parameter targets; -1 when it holds none.
int32_t DestinoEtiqueta(const ContenedorDatoScript* c) {
  return c && c->GetTipo() == TDS_ETIQUETA ? static_cast<const CDatoEtiqueta*>(c->GetDato())->m_iLinea : -1;
}
// A number parameter's value (0 when it is not a number).
int32_t NumeroDe(const ContenedorDatoScript* c) {
  return c && c->GetTipo() == TDS_NUMERO ? static_cast<const CDatoNumero*>(c->GetDato())->m_iValor : 0;
}

}  // namespace

// Answers the line that follows a control line. Any other line, or an index out of range, comes
// back as it was. With bSimula, FOR and NEXT work out their step without changing the loop
// variable.
int32_t CScriptMiembro::EjecutaControl(int32_t a, CjtoVarScript* v, bool bSimula) const {
  const TLineaScript* l = GetLinea(a);
  return l && l->pTipo ? EjecutaControlLinea(a, *l, v, bSimula) : a;
}

// The control line's parameters are read from its own record, found once for the step.
int32_t CScriptMiembro::EjecutaControlLinea(int32_t a, const TLineaScript& l, CjtoVarScript* v, bool bSimula) const {
  auto Param = [v](const TLineaScript& x, int32_t i) { return ParametroDe(x, i, v); };
  // A missing parameter counts as false.
  auto Cierto = [&] {
    const ContenedorDatoScript* c = Param(l, 0);
    return c && c->EsVerdadero();
  };
  switch (l.pTipo->iId) {
    case TL_GOTO:
    case TL_END_WHILE_DO: return DestinoEtiqueta(Param(l, 0));
    case TL_IF: return Cierto() ? DestinoEtiqueta(Param(l, 2)) : DestinoEtiqueta(Param(l, 4));
    case TL_ELSE: return NumeroDe(Param(l, 0));
    case TL_FOR: {
      const int32_t iInicio = NumeroDe(Param(l, 1));
      ContenedorDatoScript* pVar = Param(l, 0);
      if (!bSimula && pVar && pVar->GetTipo() == TDS_NUMERO) static_cast<CDatoNumero*>(pVar->GetDato())->m_iValor = iInicio;
      // A simulated FOR hasn't stored the start value, so it tests the start itself instead of the
      // variable.
      const int32_t iValor = bSimula ? iInicio : NumeroDe(pVar);
      // The limit is included and is tested before the first pass: FOR 1 TO 3 enters the loop,
      // while FOR 5 TO 3 goes straight to the exit.
      return iValor <= NumeroDe(Param(l, 3)) ? a + 1 : DestinoEtiqueta(Param(l, 4));
    }
    case TL_NEXT: {
      const int32_t b = DestinoEtiqueta(Param(l, 0));
      // The variable and the limit are in the FOR's record, reached through the link that
      // EnlazaNext wrote.
      const TLineaScript* pFor = GetLinea(b);
      if (!pFor || !pFor->pTipo || pFor->pTipo->iId != TL_FOR) return a + 1;
      ContenedorDatoScript* pVar = Param(*pFor, 0);
      int32_t iValor = NumeroDe(pVar);
      if (bSimula) {
        // Adds as unsigned so that the largest value wraps instead of overflowing a signed
        // integer.
        iValor = int32_t(uint32_t(iValor) + 1u);
      } else if (pVar) {
        pVar->Incrementa(1);
        iValor = NumeroDe(pVar);
      }
      // Repeats from the line after the FOR, since running the FOR again would reset the variable.
      // With limit 3, a value of 3 becomes 4 and the loop ends, leaving 4 in the variable. The
      // limit is read again on each pass.
      return iValor <= NumeroDe(Param(*pFor, 3)) ? b + 1 : a + 1;
    }
    case TL_WHILE_DO: return Cierto() ? a + 1 : DestinoEtiqueta(Param(l, 1));
    case TL_WHILE: return Cierto() ? DestinoEtiqueta(Param(l, 1)) : a + 1;
    default: return a;
  }
}

int32_t CScriptMiembro::ParadaDesde(int32_t a, CjtoVarScript* v, bool bSimula, int32_t* pnPasos,
                                    int32_t nPasosMax) const {
  if (m_nLineas == 0) return 0;
  // Steps are counted only when the caller gives both a counter and a limit of 0 or more. That
  // budget is what ends a loop made of control lines alone, such as a GOTO back to its own label.
  const bool bCuenta = pnPasos && nPasosMax >= 0;
  for (;;) {
    if (a < 0 || a >= m_nLineas) a = 0;
    const TLineaScript* l = GetLinea(a);
    const TTipoLineaScript* t = l ? l->pTipo : nullptr;
    // Tested before the budget, so reaching FIN costs no step.
    if (t && t->iId == TL_FIN) return a;
    // The counter goes up even when the step is refused: with a limit of 3 starting at 0, three
    // lines are passed, the fourth is returned without being run, and the counter is left at 4.
    // The caller owns it, so it can span several calls.
    if (bCuenta && (*pnPasos)++ >= nPasosMax) return a;
    // A line without a type is passed over like a skipped one.
    switch (t ? t->iClase : T::SALTADA) {
      case T::SALTADA: ++a; break;
      case T::CONTROL: a = EjecutaControlLinea(a, *l, v, bSimula); break;
      default: return a;
    }
  }
}

int32_t CScriptMiembro::SiguienteParada(int32_t a, CjtoVarScript* v, bool bSimula, int32_t* pnPasos,
                                        int32_t nPasosMax) const {
  // From the last line, a + 1 is outside the script and ParadaDesde goes back to 0: with 5 lines,
  // 4 leads to 5 and then to 0.
  return ParadaDesde(a + 1, v, bSimula, pnPasos, nPasosMax);
}
