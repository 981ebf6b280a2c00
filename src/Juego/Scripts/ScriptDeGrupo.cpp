/*
 * Turns a group's ORDENES tokens into line records and runs the lines that complete at once. Init
 * reads the lines in order, adds a closing FIN, then turns label names into line indices; a
 * failure leaves the script without lines. From then on the caller keeps the current line and
 * passes it in: Avanza and EjecutaControl answer the line to stop at, Salta the target of an ON_
 * line. These share the call stack, and the first two also the step count that EmpiezaTick clears.
 * grabacarga stores no line contents, so Init must have read the same script before a load.
 */
#include "Juego/Scripts/ScriptDeGrupo.h"

#include <cstring>

#include "Base/Log.h"
#include "Base/Msb/Msb.h"
#include "Base/Texto.h"
#include "Juego/GestorVentanas/Ventanas/GVentanasVisor.h"
#include "Juego/GestorVentanas/Ventanas/VentanaVisorMundo.h"
#include "Juego/Intendencia/Int_Utils.h"
#include "Juego/Mision/Juego.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Scripts/CriterioSelBicho.h"
#include "Juego/Scripts/GestorGruposScript.h"
#include "Juego/Scripts/GrupoScript.h"
#include "Utils/CampoGrabacarga.h"

namespace {

using L = LineaScriptDeGrupo;

// How a keyword reads its parameters.
enum ELector : uint8_t {
  SIN_PARAMS, SALTO, SALTO_CONDICION, ETIQUETA, TICKS, CONDICION, EVENTO, TEXTO, FLAGS, LANZA, CRITERIO, VISOR,
  VISOR_BICHO, VISOR_POS, VISOR_ZOOM
};
struct TFilaLinea {
  const char* szClave;
  ELector eLector;
  // Passed to GLOG as its format, so a new message must take a %s and then a %d. Null is allowed
  // for SIN_PARAMS rows because their reader never reports a missing parameter.
  const char* szFalta;  // the missing-parameter message (group, line)
};
// Accented letters are written as byte escapes. A hex escape swallows every hex digit that follows
// it, so a text with one of a to f or a digit right after the escape has to be split into two
// literals.
constexpr const char* kFaltaSalto =
    "ERR: falta par\xE1metro en GOTO /GOSUB /ON_GOTO /ON_GOSUB del scriptdegrupo del grupo:%s L\xEDnea:%d\n";
// The row index is the line type, so the rows must keep the order of the enum: row 11 is ON_GOTO
// because L::ON_GOTO is 11. A missing row would still compile and leave a null keyword at the end
// for LeeLinea to compare.
const TFilaLinea kFilas[L::NUM_TIPOS] = {
    {"GOTO", SALTO, kFaltaSalto},
    {"GOSUB", SALTO, kFaltaSalto},
    {":", ETIQUETA, "ERR: falta par\xE1metro en una etiqueta del scriptdegrupo del grupo:%s  L\xEDnea:%d\n"},
    {"//", SIN_PARAMS, nullptr},
    {"RETURN", SIN_PARAMS, nullptr},
    {"ESPERAR_TIEMPO", TICKS, "ERR: falta par\xE1metro en ESPERAR_TIEMPO del scriptDegrupo del grupo:%s L\xEDnea:%d\n"},
    {"ESPERAR_INFINITO", SIN_PARAMS, nullptr},
    {"ESPERAR_CONDICION", CONDICION,
     "ERR: falta par\xE1metro en ESPERAR_CONDICION del scriptdegrupo del grupo:%s L\xEDnea:%d\n"},
    {"LANZAR_SCRIPT", LANZA, "ERR: falta par\xE1metro en LANZAR_SCRIPT del scriptdegrupo del grupo:%s L\xEDnea:%d\n"},
    {"FINALIZAR_SCRIPT", CRITERIO,
     "ERR: falta par\xE1metro en FINALIZAR_SCRIPT del scriptdegrupo del grupo:%s L\xEDnea:%d\n"},
    {"LANZAR_EVENTO", EVENTO, "ERR: falta par\xE1metro en LANZAR_EVENTO del scriptdegrupo del grupo:%s L\xEDnea:%d\n"},
    {"ON_GOTO", SALTO_CONDICION, kFaltaSalto},
    {"ON_GOSUB", SALTO_CONDICION, kFaltaSalto},
    {"FIN", SIN_PARAMS, nullptr},
    {"BREAKPOINT", SIN_PARAMS, nullptr},
    {"GLOG", TEXTO, "ERR: falta par\xE1metro en una TL_GLOG del grupo:%s  L\xEDnea:%d\n"},
    {"ACTIVA_FLAGS", FLAGS, "ERR: falta par\xE1metro en ACTIVA_FLAGS_GRUPO del scriptdegrupo del grupo:%s L\xEDnea:%d\n"},
    {"DESACTIVA_FLAGS", FLAGS,
     "ERR: falta par\xE1metro en DESACTIVA_FLAGS_GRUPO del scriptdegrupo del grupo:%s L\xEDnea:%d\n"},
    {"ENGANCHA_VISOR_EN_BICHO", VISOR_BICHO,
     "ERR: falta par\xE1metro en ENGANCHA_VISOR_EN_BICHO del scriptDegrupo del grupo:%s L\xEDnea:%d\n"},
    {"CENTRA_VISOR_EN_POS", VISOR_POS,
     "ERR: falta par\xE1metro en CENTRA_VISOR_EN_POS del scriptDegrupo del grupo:%s L\xEDnea:%d\n"},
    {"DESENGANCHA_VISOR", VISOR, "ERR: falta par\xE1metro en DESENGANCHA_VISOR del scriptDegrupo del grupo:%s L\xEDnea:%d\n"},
    {"SET_FORMATO_VISORES", VISOR,
     "ERR: falta par\xE1metro en SET_FORMATO_VISORES del scriptDegrupo del grupo:%s L\xEDnea:%d\n"},
    {"SET_ZOOM_VISOR", VISOR_ZOOM, "ERR: falta par\xE1metro en SET_ZOOM_VISOR del scriptDegrupo del grupo:%s L\xEDnea:%d\n"},
    {"SET_NEXT_CAMARA_VISOR", VISOR,
     "ERR: falta par\xE1metro en SET_NEXT_CAMARA_VISOR del scriptDegrupo del grupo:%s L\xEDnea:%d\n"},
    {"SET_PREV_CAMARA_VISOR", VISOR,
     "ERR: falta par\xE1metro en SET_PREV_CAMARA_VISOR del scriptDegrupo del grupo:%s L\xEDnea:%d\n"},
    {"SET_FLAG_INTENDENCIA", TEXTO, "ERR: falta par\xE1metro en una SET_FLAG_INTENDENCIA del grupo:%s  L\xEDnea:%d\n"},
    {"NOTIFICA_APLICACION", TEXTO, "ERR: falta par\xE1metro en una TL_NOTIFICA_APLICACION del grupo:%s  L\xEDnea:%d\n"},
};

// The token has to be exactly "!": "!GOTO" written without a space opens no line.
bool EsAbre(const CMsb* p) {
  const char* sz = p ? p->GetStringPtr() : nullptr;
  return sz && std::strcmp(sz, "!") == 0;
}

// Relies on the seven viewer types being consecutive in the enum, 18 to 24. A type inserted
// between them would be run by EjecutaControl as a viewer line.
bool EsVisor(int32_t iTipo) { return iTipo >= L::ENGANCHA_VISOR_EN_BICHO && iTipo <= L::SET_PREV_CAMARA_VISOR; }

// The viewer lines steer the mission's world viewers; they change nothing in the world.
void EjecutaVisor(const LineaScriptDeGrupo& l) {
  // Without a mission or its viewer manager the line has no effect, and the script still moves on
  // to the next one.
  GVentanasVisor* v = g_pJuego ? g_pJuego->GetGVentanasVisor() : nullptr;
  if (!v) return;
  // Makes the line's viewer the active one and answers the active viewer. When no viewer has that
  // number, the one that was already active stays and is the one answered.
  auto Activa = [&] {
    if (VentanaVisorMundo* p = v->GetVisor(l.m_iVisor)) v->SetVisorActivo(p);
    return v->GetVisorActivo();
  };
  switch (l.m_iTipo) {
    case L::ENGANCHA_VISOR_EN_BICHO: {
      IBicho* pBicho = g_pMundo ? g_pMundo->GetBicho(l.m_szTexto, false) : nullptr;
      // Activa runs before the unit is tested, so the active viewer changes even when the unit
      // can't be found.
      if (VentanaVisorMundo* p = Activa(); p && pBicho) p->SigueBicho(pBicho, true, 4.0f, 40.0f);
      break;
    }
    case L::CENTRA_VISOR_EN_POS:
      Activa();
      v->VeAPos(TPunto2F{l.m_Pos.vPos.x, l.m_Pos.vPos.y});
      break;
    case L::DESENGANCHA_VISOR:
      if (VentanaVisorMundo* p = Activa()) p->Desengancha();
      break;
    // m_iVisor is a format number here. Calling Activa would take it for a viewer number and
    // switch viewers.
    case L::SET_FORMATO_VISORES: v->SetFormato(l.m_iVisor, true, TRect{}); break;
    case L::SET_ZOOM_VISOR:
      Activa();
      v->SetZoom(l.m_fZoom);
      break;
    case L::SET_NEXT_CAMARA_VISOR: v->CamaraSiguiente(); break;
    case L::SET_PREV_CAMARA_VISOR: v->CamaraAnterior(); break;
    default: break;
  }
}

}  // namespace

LineaScriptDeGrupo::LineaScriptDeGrupo(int32_t iTipo) : m_iTipo(iTipo) {}
// Defined here, where CriterioSelBicho is complete: the header only declares it, and the
// unique_ptr needs the full type to delete it.
LineaScriptDeGrupo::~LineaScriptDeGrupo() = default;
int32_t LineaScriptDeGrupo::PostCarga() { return m_pCriterio ? m_pCriterio->PostCarga() : 0; }

const char* NombreLineaScriptDeGrupo(int32_t iTipo) {
  return iTipo >= 0 && iTipo < L::NUM_TIPOS ? kFilas[iTipo].szClave : "DESCONOCIDA";
}

// Leaves m_pGrupo and m_nPasos alone: Init sets the group right after, and EmpiezaTick restarts
// the steps.
void ScriptDeGrupo::Libera() {
  m_Lineas.clear();
  m_bInicializado = 0;
  m_nLineas = 0;
  m_iContadorDisparosMata = 0;
  m_iProfundidad = 0;
  for (int32_t& i : m_aiPila) i = 0;
}

int32_t ScriptDeGrupo::Init(GrupoScript* pGrupo, const CMsb* pNodo) {
  Libera();
  m_pGrupo = pGrupo;
  const char* szGrupo = pGrupo ? pGrupo->GetNombre() : "";
  const CMsb* pOrdenes = pNodo ? pNodo->GetTagged("ORDENES") : nullptr;
  if (!pOrdenes) {
    GLOG("WAR: No Encontrado Tag: %s\n", "ORDENES");
    GLOG("ERR: en la lista de \xF3rdenes del script de grupo del GrupoScript: %s\n", szGrupo);
    GLOG("ERR: No Encontrado Tag: %s\n", "ORDENES");
    return 1;
  }
  // Tokens before the first "!" belong to no line and are ignored. The tokens "! GOTO A ! : A"
  // have openers at 0 and 3, which gives m_nLineas 3: the GOTO, the label and the FIN.
  const int32_t nTokens = pOrdenes->GetNumIndexed();
  std::vector<int32_t> abre;
  for (int32_t i = 0; i < nTokens; ++i)
    if (EsAbre(pOrdenes->GetIndexed(i))) abre.push_back(i);
  m_nLineas = int32_t(abre.size()) + 1;
  int32_t r = 0;
  // Reading stops at the first bad line, so one load reports one such error.
  for (size_t k = 0; k < abre.size() && r == 0; ++k) {
    const int32_t iFin = k + 1 < abre.size() ? abre[k + 1] : nTokens;
    // The count passed includes the keyword: openers at 0 and 3 give 3 - 0 - 1 = 2 tokens, GOTO
    // and A. Two openers in a row give 0, which LeeLinea rejects as an unknown keyword.
    r = LeeLinea(pOrdenes, abre[k] + 1, iFin - abre[k] - 1, int32_t(k));
  }
  if (r == 0) {
    // FIN has to be in the list before the jumps are resolved. A jump goes to the line after its
    // label, and this makes that line exist even when the label is the last one written.
    m_Lineas.push_back(std::make_unique<LineaScriptDeGrupo>(L::FIN));
    r = ResuelveSaltos();
  }
  if (r != 0) {
    GLOG("ERR: Init_Lineas->Init devolvio un RET_FAIL\n");
    GLOG("ERR: en la lista de \xF3rdenes del script de grupo del GrupoScript: %s\n", szGrupo);
    m_Lineas.clear();
    return 1;
  }
  // pNodo can't be null at this point, since pOrdenes was found in it.
  m_iContadorDisparosMata = pNodo->GetIntDef("CONTADOR_DISPAROS_MATA", 0);
  m_bInicializado = 1;
  return 0;
}

// The keyword at token iPrimera and its parameters, nTokens in all.
int32_t ScriptDeGrupo::LeeLinea(const CMsb* pOrdenes, int32_t iPrimera, int32_t nTokens, int32_t iLinea) {
  const char* szGrupo = m_pGrupo ? m_pGrupo->GetNombre() : "";
  const char* szClave = nTokens > 0 ? TextoNodo(pOrdenes->GetIndexed(iPrimera)) : "";
  int32_t iTipo = -1;
  for (int32_t i = 0; i < L::NUM_TIPOS && iTipo < 0; ++i)
    if (IgualesSinCaso(kFilas[i].szClave, szClave)) iTipo = i;
  if (iTipo < 0) {
    GLOG("ERR: No se ha encontrado el tipo de una l\xEDnea de la script de grupo del GrupoScript: %s  L\xEDnea: %d\n",
         szGrupo, iLinea);
    return 1;
  }
  const TFilaLinea& fila = kFilas[iTipo];
  const int32_t nParams = nTokens - 1;
  // Answers null past the line's own tokens, so a line that is too short can't take the next
  // line's "!" as a parameter.
  auto Param = [&](int32_t i) { return i < nParams ? pOrdenes->GetIndexed(iPrimera + 1 + i) : nullptr; };
  auto Falta = [&] {
    GLOG(fila.szFalta, szGrupo, iLinea);
    return 1;
  };
  auto p = std::make_unique<LineaScriptDeGrupo>(iTipo);
  const TContextoScript ctx{"SCRIPT_DE_GRUPO", szGrupo, iLinea};
  switch (fila.eLector) {
    case SIN_PARAMS: break;
    case SALTO:
    case SALTO_CONDICION:
      // An ON_ line reacts to its condition: without one it could never fire.
      if (!Param(0) || (fila.eLector == SALTO_CONDICION && !Param(1))) return Falta();
      // Only the name is kept for now: the label may stand further down, so ResuelveSaltos finds
      // its line once all lines are read.
      LeeNombreNodo(Param(0), p->m_szEtiqueta);
      // On GOTO and GOSUB the condition is optional. Left out, m_pCondicion stays null and
      // EjecutaControl takes the jump every time.
      if (Param(1) && LeeCondicionScript(Param(1), true, p->m_pCondicion, "SCRIPT_DE_GRUPO", szGrupo,
                                         m_pGrupo ? m_pGrupo->GetGestor() : nullptr) != 0)
        return 1;
      break;
    case ETIQUETA:
      if (!Param(0)) return Falta();
      LeeNombreNodo(Param(0), p->m_szEtiqueta);
      break;
    case TICKS:
      if (!Param(0)) return Falta();
      p->m_iTicks = Param(0)->GetInt();
      break;
    case CONDICION:
      if (!Param(0)) return Falta();
      if (LeeCondicionScript(Param(0), true, p->m_pCondicion, "SCRIPT_DE_GRUPO", szGrupo,
                             m_pGrupo ? m_pGrupo->GetGestor() : nullptr) != 0)
        return 1;
      break;
    case EVENTO:
      if (!Param(0)) return Falta();
      p->m_iEvento = CodigoEvento(TextoNodo(Param(0)));
      break;
    case TEXTO:
      if (!Param(0)) return Falta();
      LeeNombreNodo(Param(0), p->m_szTexto);
      break;
    case FLAGS:
      if (!Param(0)) return Falta();
      if (LeeFlagsEstadoPublico(Param(0), p->m_uFlags, "SCRIPT_DE_GRUPO", szGrupo, m_pGrupo) != 0) return 1;
      break;
    case LANZA:
      if (!Param(0)) return Falta();
      // A name no member script of the group has fails the line without a message of its own.
      if ((p->m_iScript = m_pGrupo ? m_pGrupo->BuscaIndiceScript(TextoNodo(Param(0))) : -1) < 0) return 1;
      if (Param(1) && LeeCriSelBi(Param(1), true, p->m_pCriterio, "SCRIPT_DE_GRUPO", szGrupo) != 0) return 1;
      // The options are the third parameter, so a line can give them only after a criterion.
      if (const CMsb* o = Param(2)) {
        p->m_bCriterioScriptSiNo = o->GetBoolDef("USAR_CRISELBI_SCRIPT_SINO", false) ? 1 : 0;
        p->m_bATodaCosta = o->GetBoolDef("EJECUTAR_SCRIPT_A_TODA_COSTA", false) ? 1 : 0;
      }
      break;
    case CRITERIO:
      if (!Param(0)) return Falta();
      if (LeeCriSelBi(Param(0), true, p->m_pCriterio, "SCRIPT_DE_GRUPO", szGrupo) != 0) return 1;
      break;
    case VISOR:
      if (!Param(0)) return Falta();
      p->m_iVisor = Param(0)->GetInt();
      break;
    case VISOR_BICHO:
      if (!Param(0) || !Param(1)) return Falta();
      p->m_iVisor = Param(0)->GetInt();
      LeeNombreNodo(Param(1), p->m_szTexto);
      // Kept by token and found again when the line runs.
      if (!g_pMundo || !g_pMundo->GetBicho(p->m_szTexto, false))
        GLOG("ERR: Error al buscar un bicho en el init del script de grupo del GrupoScript:%s\n", szGrupo);
      break;
    case VISOR_POS:
      if (!Param(0) || !Param(1)) return Falta();
      p->m_iVisor = Param(0)->GetInt();
      if (LeePosicionScript(Param(1), true, p->m_Pos, ctx, true) != 0) return 1;
      break;
    case VISOR_ZOOM:
      if (!Param(0) || !Param(1)) return Falta();
      p->m_iVisor = Param(0)->GetInt();
      p->m_fZoom = Param(1)->GetFloat();
      break;
  }
  // Each successful call adds exactly one record and Init stops at a failure, so the record's
  // index in m_Lineas equals iLinea.
  m_Lineas.push_back(std::move(p));
  return 0;
}

// Gives each jump the index of its target line, then rejects repeated labels. Either error fails
// the whole script.
int32_t ScriptDeGrupo::ResuelveSaltos() {
  const char* szGrupo = m_pGrupo ? m_pGrupo->GetNombre() : "";
  auto Etiqueta = [&](const char* sz) {
    for (size_t i = 0; i < m_Lineas.size(); ++i)
      if (m_Lineas[i]->m_iTipo == L::ETIQUETA && IgualesSinCaso(m_Lineas[i]->m_szEtiqueta, sz)) return int32_t(i);
    return -1;
  };
  int32_t r = 0;
  for (auto& p : m_Lineas) {
    if (!p->EsSalto()) continue;
    const int32_t i = Etiqueta(p->m_szEtiqueta);
    if (i < 0) {
      GLOG("ERR: No se ha encontrado la etiqueta: %s en el script de grupo del GrupoScripts: %s\n", p->m_szEtiqueta,
           szGrupo);
      r = 1;
      // Goes on after a missing label, so that all of them are logged in one load.
      continue;
    }
    p->m_iDestino = i + 1;
  }
  if (r != 0) return r;
  // Each pair of labels is compared once, so a name used three times is logged three times.
  for (size_t i = 0; i < m_Lineas.size(); ++i)
    for (size_t j = i + 1; j < m_Lineas.size(); ++j) {
      if (m_Lineas[i]->m_iTipo != L::ETIQUETA || m_Lineas[j]->m_iTipo != L::ETIQUETA) continue;
      if (!IgualesSinCaso(m_Lineas[i]->m_szEtiqueta, m_Lineas[j]->m_szEtiqueta)) continue;
      GLOG("ERR: est\xE1 repetida la etiqueta: %s en el scriptdegrupo del grupo:%s\n", m_Lineas[i]->m_szEtiqueta, szGrupo);
      r = 1;
    }
  return r;
}

int32_t ScriptDeGrupo::PostCarga() {
  for (auto& p : m_Lineas)
    if (int32_t r = p->PostCarga(); r != 0) return r;
  return 0;
}

// Counts one step and says whether it may run. With 3 lines the limit is 4 * 3 + 64 = 76: step 77
// is refused and logged, and later steps in the same tick are refused silently, because the
// message needs exactly 77.
bool ScriptDeGrupo::CuentaPaso() {
  if (++m_nPasos <= 4 * m_nLineas + 64) return true;
  if (m_nPasos == 4 * m_nLineas + 65)
    GLOG("WAR: el script de grupo del grupo: %s salta sin esperar; sigue en el siguiente tick\n",
         m_pGrupo ? m_pGrupo->GetNombre() : "");
  return false;
}

int32_t ScriptDeGrupo::EjecutaControl(int32_t a, bool& bCortado) {
  bCortado = false;
  for (;;) {
    const LineaScriptDeGrupo* p = GetLinea(a);
    // An index outside the list comes back unchanged, with bCortado false.
    if (!p) return a;
    const bool bCumple = !p->m_pCondicion || p->m_pCondicion->SeCumple();
    // Lets through only what completes at once. Waits, launches, ON_ lines and FIN go back to the
    // caller before CuentaPaso, so stopping on one costs no step.
    switch (p->m_iTipo) {
      case L::GOTO:
      case L::GOSUB:
      case L::ETIQUETA:
      case L::COMENTARIO:
      case L::RETURN: break;
      default:
        if (!EsVisor(p->m_iTipo)) return a;
    }
    if (!CuentaPaso()) {
      // Line a hasn't been run yet, so the caller can continue from it after the next EmpiezaTick
      // without losing or repeating anything.
      bCortado = true;
      return a;
    }
    switch (p->m_iTipo) {
      case L::GOTO: a = bCumple ? p->m_iDestino : a + 1; break;
      case L::GOSUB:
        if (!bCumple) {
          ++a;
          break;
        }
        // Pushes the GOSUB's own line, not the one after it: RETURN does the adding. With ten
        // calls pending nothing is pushed, but the jump is still taken.
        if (m_iProfundidad < MAX_PILA) m_aiPila[m_iProfundidad++] = a;
        a = p->m_iDestino;
        break;
      case L::RETURN:
        // A RETURN no call reached has nowhere to go back to: it is passed over.
        if (m_iProfundidad == 0) {
          GLOG("WAR: RETURN sin GOSUB en el scriptdegrupo del grupo:%s L\xEDnea:%d; sigue en la siguiente\n",
               m_pGrupo ? m_pGrupo->GetNombre() : "", a);
          ++a;
          break;
        }
        a = m_aiPila[--m_iProfundidad];
        if (!(GetLinea(a) && GetLinea(a)->EsEspera())) ++a;
        break;
      default:
        if (EsVisor(p->m_iTipo)) EjecutaVisor(*p);
        ++a;
        break;
    }
  }
}

int32_t ScriptDeGrupo::Avanza(int32_t iLinea, bool& bCortado) {
  const int32_t iSiguiente = iLinea + 1 < m_nLineas ? iLinea + 1 : iLinea;
  return EjecutaControl(iSiguiente, bCortado);
}

int32_t ScriptDeGrupo::Salta(int32_t iLineaOn, int32_t iActual) {
  const LineaScriptDeGrupo* p = GetLinea(iLineaOn);
  if (!p) return iActual;
  // iActual is pushed as it is, without adding 1, which lets RETURN see whether it was a wait.
  if (p->m_iTipo == L::ON_GOSUB && m_iProfundidad < MAX_PILA) m_aiPila[m_iProfundidad++] = iActual;
  // The target may itself be a control line. Nothing is run here.
  return p->m_iDestino;
}

int32_t ScriptDeGrupo::grabacarga(bool bGraba, CStreamGrabacarga* pStream) {
  CCampoGrabacarga c(bGraba, pStream);
  uint8_t relleno[3] = {};
  // Works on copies, so a load that fails leaves the script as it was. The same calls serve both
  // directions, which makes their order the saved format.
  uint8_t bIni = m_bInicializado;
  int32_t nLineas = m_nLineas, iContador = m_iContadorDisparosMata, iProf = m_iProfundidad;
  int32_t aiPila[MAX_PILA];
  std::memcpy(aiPila, m_aiPila, sizeof aiPila);
  c.Byte(bIni);
  c.Bytes(relleno, 3);
  c.I32(nLineas);
  c.I32(iContador);
  for (int32_t& i : aiPila) c.I32(i);
  c.I32(iProf);
  if (!c.Bien()) return 1;
  if (bGraba) return 0;
  const char* szGrupo = m_pGrupo ? m_pGrupo->GetNombre() : "";
  // The shot counter is the file's CONTADOR_DISPAROS_MATA, which nothing changes.
  if (nLineas != m_nLineas || iContador != m_iContadorDisparosMata || iProf < 0 || iProf > MAX_PILA) {
    GLOG("ERR: script de grupo del grupo %s: %d lineas (el fichero da %d), contador de disparos %d (el fichero da %d) y "
         "%d en la pila\n",
         szGrupo, nLineas, m_nLineas, iContador, m_iContadorDisparosMata, iProf);
    return 1;
  }
  // The entries past the depth are what earlier returns left: only the ones in use name lines.
  for (int32_t i = 0; i < iProf; ++i)
    if (aiPila[i] < 0 || aiPila[i] >= m_nLineas) {
      GLOG("ERR: script de grupo del grupo %s: la pila nombra la linea %d de %d\n", szGrupo, aiPila[i], m_nLineas);
      return 1;
    }
  m_bInicializado = bIni ? 1 : 0;
  m_iContadorDisparosMata = iContador;
  std::memcpy(m_aiPila, aiPila, sizeof aiPila);
  m_iProfundidad = iProf;
  return 0;
}
