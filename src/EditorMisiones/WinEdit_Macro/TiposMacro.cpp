// What each kind of macro parameter builds, fills, loads, saves, checks, does and draws.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "Base/Log.h"
#include "Base/Texto.h"
#include "EditorMisiones/DialogoAcciones.h"
#include "EditorMisiones/DialogoDeslizadorAltura.h"
#include "EditorMisiones/DialogoListaVectores.h"
#include "EditorMisiones/DialogoTips.h"
#include "EditorMisiones/DialogosMarco.h"
#include "EditorMisiones/FabricaDialogos.h"
#include "EditorMisiones/DialogosRailes.h"
#include "EditorMisiones/DialogosRutas.h"
#include "EditorMisiones/DialogosZonas.h"
#include "EditorMisiones/EditorDocument.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/MissionEditor.h"
#include "EditorMisiones/WinEdit_Macro/MacroInstanceDialog.h"
#include "Juego/Dificultad.h"
#include "Juego/Mundo/MapaSectores.h"
#include "Juego/Mundo/Mundo.h"
#include "Juego/Mundo/Sector.h"

// Gives the dialog its behaviour per parameter kind. A kind's number indexes both this array and
// kTipos, where it finds a family, and the switches on that family decide which controls a row
// gets and how they are filled, loaded, saved, checked, acted on and drawn. The steps find
// controls by their distance from the row's main control, so the creation order in CreateKind is a
// contract with the other methods. Loading also leaves shared state behind: the last positions
// seen, the anchors of the angles and the token read, which actions, checks and drawing use later.
const std::array<const char*, 49> CtrlName = {
    "PATRULLAJE",       "TOKEN",          "NUMERO",        "CADENA",         "CADENA_RO",        "MULTICADENA",
    "ANGULO",           "ANGULO_TRANSFER", "BOOL",         "POSICION",       "POSICIONCONZ",     "POSMUNDO",
    "POSMUNDOTRANSFER", "POSMUNDOCONZ",   "DISPARADOR",    "VIGILADOR",      "ESCENARIO",        "ANIMACION",
    "ABI",              "AN2",            "ESCALA",        "TANQUE",         "CAMION",           "BICHOS",
    "AUS",              "ACCIONES",       "BANDO",         "VALLA",          "RUTAS_RAILES",     "TIP",
    "TRANSFER",         "ANG_ESCENARIO",  "INC_ESCENARIO", "CABLES",         "MARCO",            "TIPO_EXPLOSION",
    "TROZOS_EXPLOSION", "MODOS_ENTRAR",   "LISTA_VECTORES3D", "TIPOS_PUERTA", "ZONASELCILINDRO",  "CPOSTE",
    "ZONASSELECCION",   "VOLSCOLISION",   "CPISTA",        "DESTRUCCIONESMAPA", "RADIO",         "DIFICULTAD",
    "SPLINE_PATH"};

// Plain linear search with an exact, case-sensitive comparison: "POSICIONCONZ" gives 10,
// "posicion" in lower case gives -1. The result must be tested before it is stored as iKind,
// because Tipo indexes kTipos with it and checks nothing.
int32_t BuscaTipoMacro(std::string_view nombre) {
  for (size_t i = 0; i < CtrlName.size(); ++i)
    if (nombre == CtrlName[i]) return static_cast<int32_t>(i);
  return -1;
}

namespace {

using T = TControlPlantilla::Tipo;
constexpr int32_t kAlto = 20;
constexpr uint32_t kEdicion = EST_MAYUSCULAS;
constexpr uint16_t kVerde = 0x07E0;

// A family stands for one layout of controls and one way of storing the value. Kinds of the same
// family share the code of each switch, and the few that differ are picked out by name with Es.
enum class Familia { patrullaje, texto, barra, eleccion, opcional, posicion, posmundo, booleano, dificultad, anidado, par, bichos };

// Per kind: its family and what sets it apart inside the family.
struct TTipo {
  const char* szNombre;
  Familia familia;
  int32_t iAncho = 0;              // the main edit's width (text kinds)
  uint32_t uEstilo = 0;            // the main edit's style (text kinds)
  const char* szPlantilla = nullptr;  // the value's dialog (nested kinds)
  bool bLista = false;             // the value is a list (nested kinds)
};

// Indexed by iKind, so the rows must stand in the same order as the names in CtrlName. A kind
// inserted in one table needs its row at the same place in the other; otherwise parameters after
// it take the behaviour of a neighbour.
constexpr TTipo kTipos[] = {
    {"PATRULLAJE", Familia::patrullaje},
    {"TOKEN", Familia::texto, 250, kEdicion},
    {"NUMERO", Familia::texto, 50, EST_NUMERO},
    {"CADENA", Familia::texto, 200, kEdicion},
    {"CADENA_RO", Familia::texto, 200, kEdicion | EST_SOLO_LECTURA},
    {"MULTICADENA", Familia::texto, 200, kEdicion},
    {"ANGULO", Familia::barra},
    {"ANGULO_TRANSFER", Familia::barra},
    {"BOOL", Familia::booleano},
    {"POSICION", Familia::posicion},
    {"POSICIONCONZ", Familia::posicion},
    {"POSMUNDO", Familia::posmundo},
    {"POSMUNDOTRANSFER", Familia::posmundo},
    {"POSMUNDOCONZ", Familia::posmundo},
    {"DISPARADOR", Familia::anidado, 0, 0, "IDD_DISPARADOR"},
    {"VIGILADOR", Familia::anidado, 0, 0, "IDD_VIGILADOR"},
    {"ESCENARIO", Familia::texto, 100, kEdicion | EST_SOLO_LECTURA},
    {"ANIMACION", Familia::opcional},
    {"ABI", Familia::opcional},
    {"AN2", Familia::opcional},
    {"ESCALA", Familia::anidado, 0, 0, "IDD_CESCALA"},
    {"TANQUE", Familia::anidado, 0, 0, "IDD_CTANQUE"},
    {"CAMION", Familia::anidado, 0, 0, "IDD_CCAMION"},
    {"BICHOS", Familia::bichos},
    {"AUS", Familia::anidado, 0, 0, "IDD_AUS", true},
    {"ACCIONES", Familia::anidado, 0, 0, "IDD_ACCIONES", true},
    {"BANDO", Familia::eleccion},
    {"VALLA", Familia::anidado, 0, 0, "IDD_CVALLA"},
    {"RUTAS_RAILES", Familia::anidado, 0, 0, "IDD_RUTASRAILES"},
    {"TIP", Familia::texto, 85, kEdicion | EST_SOLO_LECTURA},
    {"TRANSFER", Familia::anidado, 0, 0, "IDD_CTRANSFER"},
    {"ANG_ESCENARIO", Familia::texto, 50, EST_NUMERO},
    {"INC_ESCENARIO", Familia::texto, 50, EST_NUMERO},
    {"CABLES", Familia::eleccion},
    {"MARCO", Familia::anidado, 0, 0, "IDD_MARCOPUERTA"},
    {"TIPO_EXPLOSION", Familia::eleccion},
    {"TROZOS_EXPLOSION", Familia::eleccion},
    {"MODOS_ENTRAR", Familia::eleccion},
    {"LISTA_VECTORES3D", Familia::anidado, 0, 0, "IDD_LISTAVECTOR3D", true},
    {"TIPOS_PUERTA", Familia::eleccion},
    {"ZONASELCILINDRO", Familia::anidado, 0, 0, "IDD_ZCYLINDER"},
    {"CPOSTE", Familia::anidado, 0, 0, "IDD_CPOSTE"},
    {"ZONASSELECCION", Familia::par},
    {"VOLSCOLISION", Familia::par},
    {"CPISTA", Familia::anidado, 0, 0, "IDD_CPISTA"},
    {"DESTRUCCIONESMAPA", Familia::opcional},
    {"RADIO", Familia::barra},
    {"DIFICULTAD", Familia::dificultad},
    {"SPLINE_PATH", Familia::anidado, 0, 0, "IDD_SPLINEPATH"},
};
// Catches a missing or surplus row at compile time, but not two rows that have changed places.
static_assert(std::size(kTipos) == 49);

const TTipo& Tipo(const MacroParam& p) { return kTipos[static_cast<size_t>(p.iKind)]; }
// Compares with the name in kTipos, not with the parameter's own name. A misspelt kind name
// compiles and simply never matches, so copy the name from the table.
bool Es(const MacroParam& p, const char* szNombre) { return std::strcmp(Tipo(p).szNombre, szNombre) == 0; }

// The entries of the choice kinds; CABLES fills from the world.
struct TEleccion {
  const char* szTipo;
  bool bOrdenada;
  bool bPrimera;  // entry 0 selected after filling
  std::vector<const char*> entradas;
};
// Built once, on the first call, and kept for the life of the program, so the references that
// Eleccion returns stay valid. The values are saved by their text, so changing an entry's spelling
// changes what is written to the mission.
const std::vector<TEleccion>& Elecciones() {
  static const std::vector<TEleccion> v = {
      {"BANDO", true, true, {"ALIADO", "ALEMAN", "NEUTRAL"}},
      {"TIPO_EXPLOSION", true, false, {"NORMAL", "TOCHA"}},
      {"TROZOS_EXPLOSION", true, false, {"CscGente", "CscAsfalto", "CscMetal", "CscCesped"}},
      {"MODOS_ENTRAR", false, false, {"NINGUNO", "ANDAR", "BUCEAR", "AGACHARSE"}},
      {"TIPOS_PUERTA", true, true, {"PUERTA", "TRAMPILLA_SUBMARINA", "PASO_ENTRE_INTERIORES", "AGUJERO", "AVION"}},
      {"CABLES", true, true, {}},
  };
  return v;
}
const TEleccion& Eleccion(const MacroParam& p) {
  for (const TEleccion& e : Elecciones())
    if (Es(p, e.szTipo)) return e;
  // Reached by a kind without a row above, which then gets the entries of BANDO. Each kind of the
  // family eleccion therefore needs a row, even an empty one such as that of CABLES.
  return Elecciones().front();
}

std::unique_ptr<EditorNode> Palabra(const std::string& texto) { return std::make_unique<EditorValueNode>(texto); }

// Three blank-separated words (each cut to 11 characters) as a list; null for fewer words.
std::unique_ptr<EditorNode> Triple(const std::string& texto) {
  auto l = std::make_unique<EditorListNode>();
  size_t i = 0;
  // Reads three words and ignores whatever follows: "10 20 30 40" gives 10, 20 and 30. Blanks are
  // the one separator known here, and runs of them count as one.
  for (int32_t n = 0; n < 3; ++n) {
    while (i < texto.size() && texto[i] == ' ') ++i;
    const size_t inicio = i;
    while (i < texto.size() && texto[i] != ' ') ++i;
    // No word was found before the text ended, as for the third word of "10 20". The partly filled
    // list is dropped and the caller gets null.
    if (i == inicio) return nullptr;
    // The cut is by characters, not by value: "-123456.78901" is stored as "-123456.789".
    l->Append(Palabra(texto.substr(inicio, std::min<size_t>(i - inicio, 11))));
  }
  return l;
}

// Builds the stored form of a world position, a block with the list XYZ and the word ESC. It is
// null when the text has fewer than three words, so a caller must test it before writing.
std::unique_ptr<EditorNode> PosicionMundo(const std::string& xyz, const std::string& esc) {
  std::unique_ptr<EditorNode> t = Triple(xyz);
  if (!t) return nullptr;
  auto b = std::make_unique<EditorBlockNode>();
  b->Append("XYZ", std::move(t));
  b->Append("ESC", Palabra(esc));
  return b;
}

// A list's words joined by single blanks.
std::string Unidas(const EditorNode* p) {
  std::string s;
  char sz[CEditorDlg::TAM_TEXTO];
  // The test of p inside the loop condition makes a null node give an empty string. Children
  // without text are skipped and leave no double blank.
  for (int32_t i = 0; p && i < p->GetCount(); ++i) {
    const EditorNode* h = p->GetChild(i);
    const char* t = h ? h->GetText(sz, sizeof(sz)) : nullptr;
    if (!t) continue;
    if (!s.empty()) s += ' ';
    s += t;
  }
  return s;
}

// An empty string also counts as blank, so a caller that treats empty text differently has to test
// for that first, as SaveKind does.
bool SoloBlancos(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The clamp comes before the cast because converting a float outside the range of int32_t is
// undefined. The fraction is dropped towards zero: 12.9 becomes 12 and -3.7 becomes -3.
int32_t Trunca(float f) { return static_cast<int32_t>(std::clamp(f, -2.0e9f, 2.0e9f)); }

// On failure v may be half written: "10 20" sets x and y, leaves z alone and returns false.
// Callers that ignore the result start from a zeroed vector for this reason.
bool Lee3(const std::string& s, TVector3& v) { return std::sscanf(s.c_str(), "%f %f %f", &v.x, &v.y, &v.z) == 3; }

}  // namespace

// --- Create and fill --------------------------------------------------------------------------

void MacroInstanceDialog::CreateKind(MacroParam& p, MacroParamSet& s) {
  const TTipo& t = Tipo(p);
  // This kind gets no label and no controls, and uMain keeps its initial 0. The code for this
  // family must not address controls relative to uMain.
  if (t.familia == Familia::bichos) return;
  Label(p);
  // Copies s.uMain at the moment of the call, so each case has to create the main control before
  // it registers an extra button. The copy later ties a "Z" button to its row.
  auto extra = [&](uint16_t uBoton, int32_t iRol) { m_Extras.push_back({s.uMain, uBoton, iRol}); };
  switch (t.familia) {
    case Familia::patrullaje: {
      // The button comes first and the radios take the next three ids, main + 1 to main + 3, in
      // the order of the texts. LoadKind, SaveKind and ExtraAction rely on that order.
      s.uMain = CreateControl(T::boton, 20, kAlto, 0, "?");
      // The accented letter is one byte, given as a hex escape. Such an escape takes in every hex
      // digit that follows it, so a text with a letter from a to f right after one would need
      // splitting into two literals.
      const char* kTextos[] = {"Pat. con Rutas", "Pat. Vac\xEDo", "Sin Patrullaje"};
      const int32_t kAnchos[] = {80, 70, 60};
      for (int32_t i = 0; i < 3; ++i) extra(CreateControl(T::radio, kAnchos[i], kAlto, 0, kTextos[i]), 2);
      break;
    }
    case Familia::texto:
      if (Es(p, "TIP")) {
        // TIP is the text kind whose main control is a button. Its edit is main + 1, which is why
        // loading, saving and checking treat it apart.
        s.uMain = CreateControl(T::boton, 80, kAlto, 0, "?");
        CreateControl(T::edicion, 85, kAlto, kEdicion | EST_SOLO_LECTURA);
        break;
      }
      s.uMain = CreateControl(T::edicion, t.iAncho, kAlto, t.uEstilo);
      if (Es(p, "ANG_ESCENARIO") || Es(p, "INC_ESCENARIO")) CreateControl(T::check, 20, kAlto, 0);
      break;
    case Familia::barra:
      s.uMain = CreateControl(T::barra, 200, kAlto, 0);
      // A range of whole degrees, 0 to 359. FillKind narrows it to 0 to 100 for RADIO, so filling
      // has to come before a stored radius is loaded.
      SetSliderRange(s.uMain, 0, 359);
      break;
    case Familia::eleccion: s.uMain = CreateControl(T::combo, 200, kAlto, Eleccion(p).bOrdenada ? uint32_t{EST_ORDENADA} : 0u); break;
    case Familia::opcional:
      s.uMain = CreateControl(T::check, 20, kAlto, 0);
      CreateControl(T::combo, 200, kAlto, EST_ORDENADA);
      break;
    case Familia::posicion:
      // The edit is made before the pick button, which puts it at main - 1. The "Z" button starts
      // disabled and MainAction enables it once the row is being picked.
      CreateControl(T::edicion, 100, kAlto, kEdicion);
      s.uMain = CreateControl(T::check, 50, kAlto, EST_PULSADOR, "?");
      if (Es(p, "POSICIONCONZ")) extra(CreateControl(T::boton, 25, kAlto, EST_DESACTIVADO, "Z"), 0);
      break;
    case Familia::posmundo:
      // Two edits precede the main control: the coordinates at main - 2 and the scenario at main -
      // 1. Both start read-only, and the "W" button toggles that through ExtraAction.
      CreateControl(T::edicion, 80, kAlto, kEdicion | EST_SOLO_LECTURA);
      CreateControl(T::edicion, 85, kAlto, kEdicion | EST_SOLO_LECTURA);
      s.uMain = CreateControl(T::check, 25, kAlto, EST_PULSADOR, "?");
      extra(CreateControl(T::boton, 25, kAlto, 0, "W"), 1);
      if (Es(p, "POSMUNDOCONZ")) extra(CreateControl(T::boton, 25, kAlto, EST_DESACTIVADO, "Z"), 0);
      break;
    case Familia::booleano: s.uMain = CreateControl(T::check, 20, kAlto, 0); break;
    case Familia::dificultad:
      s.uMain = CreateControl(T::check, 80, kAlto, 0, "Activar");
      // The three levels follow the main check as main + 1 to main + 3, in the order of the level
      // numbers 0 to 2.
      for (uint32_t i = 0; i < 3; ++i) CreateControl(T::check, 60, kAlto, 0, GetNombreNivelDificultad(i));
      break;
    case Familia::anidado: s.uMain = CreateControl(T::boton, 100, kAlto, 0, "?"); break;
    case Familia::par:
      CreateControl(T::combo, 200, kAlto, EST_ORDENADA);
      s.uMain = CreateControl(T::boton, 100, kAlto, 0, "?");
      break;
    case Familia::bichos: break;
  }
}

void MacroInstanceDialog::FillKind(MacroParam& p, MacroParamSet& s) {
  const TTipo& t = Tipo(p);
  const uint16_t m = s.uMain;
  // The text from the macro header serves as the default entry. It is applied after the general
  // default, so it replaces that selection; with an empty text the earlier selection stands.
  auto eligeTexto = [&](int32_t iCombo) {
    if (!p.szText[0]) return;
    const int32_t i = ComboFindExact(iCombo, -1, p.szText);
    ComboSetCurSel(iCombo, i);
  };
  switch (t.familia) {
    case Familia::texto:
      if (!Es(p, "ESCENARIO") && !Es(p, "TIP") && p.szText[0]) SetText(m, p.szText);
      break;
    case Familia::barra:
      if (Es(p, "RADIO")) SetSliderRange(m, 0, 100);
      break;
    case Familia::eleccion: {
      const TEleccion& e = Eleccion(p);
      if (Es(p, "CABLES")) {
        FillCableCombo(m);
      } else {
        ComboReset(m);
        for (const char* sz : e.entradas) ComboAdd(m, sz);
      }
      ComboSetCurSel(m, e.bPrimera ? 0 : -1);
      eligeTexto(m);
      break;
    }
    case Familia::opcional:
      if (Es(p, "ANIMACION")) FillAnimCombo(m + 1);
      else if (Es(p, "ABI")) FillAbiCombo(m + 1);
      else if (Es(p, "AN2")) FillAnim2Combo(m + 1);
      else if (Es(p, "DESTRUCCIONESMAPA")) FillMapDestructionCombo(m + 1, GetViewScenario());
      else ComboReset(m + 1);
      // The destruction list starts on its first entry when the header gives no default. The other
      // optional kinds start with nothing selected, and SaveKind writes nothing for a checked row
      // without a selection.
      ComboSetCurSel(m + 1, Es(p, "DESTRUCCIONESMAPA") && !p.szText[0] ? 0 : -1);
      eligeTexto(m + 1);
      break;
    case Familia::par:
      if (Es(p, "ZONASSELECCION")) FillSelectionZoneCombo(m - 1);
      else FillCollisionVolumeCombo(m - 1);
      ComboSetCurSel(m - 1, 0);
      break;
    default: break;
  }
}

// --- Load -------------------------------------------------------------------------------------

void MacroInstanceDialog::LoadWorldPosition(MacroParam& p, MacroParamSet& s, int32_t iNivel) {
  const EditorNode* v = m_pHandle ? m_pHandle->GetParam(p.szName, iNivel) : nullptr;
  // An absent parameter leaves both edits as they were and does not set m_bPositionsKnown, which
  // DrawKind needs before it draws any world position.
  if (!v) return;
  char szEsc[CEditorDlg::TAM_ESCENARIO] = {};
  v->GetKeyText("ESC", szEsc, sizeof(szEsc));
  const std::string xyz = Unidas(v->GetByKey("XYZ"));
  SetText(s.uMain - 1, szEsc);
  SetText(s.uMain - 2, xyz.c_str());
  m_bPositionsKnown = true;
  const bool bNuevo = g_pMissionEditor && g_pMissionEditor->IsCreatingElement();
  // The view moves once per dialog, to the first stored position that is not the origin, and not
  // while a new element is being created. The comparison is on text, so "0 0 0" is taken as unset
  // but "0.0 0 0" is not.
  if (m_bViewMoved || bNuevo || xyz == "0 0 0") return;
  CopiaCortada(m_szViewScenario, sizeof(m_szViewScenario), szEsc);
  if (g_pMissionEditor) g_pMissionEditor->GoToPositionText(szEsc, xyz.c_str());
  TVector3 pos{0, 0, 0};
  Lee3(xyz, pos);
  m_vPreview = pos;
  m_iPreviewScenario = g_pMundo ? g_pMundo->GetIndiceEscenario(szEsc) : -1;
  // The circle of a RADIO parameter is drawn round this position. DrawKind reads its coordinates
  // at main - 2, an offset that holds for the world kinds alone.
  m_pCircleCentre = &p;
  m_bViewMoved = true;
}

void MacroInstanceDialog::LoadKind(MacroParam& p, MacroParamSet& s, int32_t iNivel) {
  const TTipo& t = Tipo(p);
  const uint16_t m = s.uMain;
  // Null when the instance has no such parameter at this level. Most cases then leave the controls
  // with the defaults from FillKind. iNivel is -1 for a parameter that does not vary by
  // difficulty.
  const EditorNode* v = m_pHandle ? m_pHandle->GetParam(p.szName, iNivel) : nullptr;
  char sz[CEditorDlg::TAM_TEXTO] = {};
  // The text may lie in sz. The cases for DIFICULTAD and for the pairs reuse that buffer for child
  // nodes, so szValor must not be read after that.
  const char* szValor = v ? v->GetText(sz, sizeof(sz)) : nullptr;
  switch (t.familia) {
    case Familia::texto:
      if (Es(p, "MULTICADENA")) {
        if (v) SetText(m, Unidas(v).c_str());
      } else if (szValor) {
        SetText(Es(p, "TIP") ? m + 1 : m, szValor);
      }
      // Remembered so that MandatoryKind can accept the instance's own token, which would
      // otherwise be reported as already in use when the dialog is confirmed unchanged.
      if (Es(p, "TOKEN") && szValor) CopiaCortada(m_szLoadedToken, sizeof(m_szLoadedToken), szValor);
      break;
    case Familia::barra:
      // An angle may be stored with a fraction, but the slider takes whole numbers: "90.7" puts it
      // at 90, and saving then writes "90".
      if (szValor) SetSliderPos(m, Es(p, "RADIO") ? std::atoi(szValor) : Trunca(static_cast<float>(std::atof(szValor))));
      if (!Es(p, "RADIO")) {
        if (szValor && !m_pPreviewAngle) m_pPreviewAngle = &p;
        // An angle is tied to the last position loaded before it, so the order of the parameters
        // in the header decides where its arrow is drawn. Set 0 alone registers, which keeps one
        // entry per parameter instead of three. With no earlier position the anchor is null and
        // nothing is drawn.
        if (s.pParam->apSets[0].get() == &s) m_AngleAnchors.emplace_back(&p, m_pLastPosition);
      }
      break;
    case Familia::eleccion:
    case Familia::opcional: {
      const uint16_t uCombo = t.familia == Familia::opcional ? m + 1 : m;
      if (t.familia == Familia::opcional) {
        // The check box shows whether a value exists, and the combo can be used only while it is
        // checked. An empty text counts as no value.
        const bool bValor = szValor && szValor[0];
        Check(m, bValor ? 1 : 0);
        EnableControl(uCombo, bValor);
      }
      if (szValor && szValor[0]) {
        const int32_t i = ComboFind(uCombo, -1, szValor);
        if (i >= 0) ComboSetCurSel(uCombo, i);
      }
      break;
    }
    case Familia::posicion:
      m_pLastPosition = &p;
      // This kind stores no scenario, so it borrows that of the last world position loaded before
      // it. MainAction uses the pair to move the view to the right scenario.
      if (s.pParam->apSets[0].get() == &s) m_PositionScenarios.emplace_back(&p, m_pLastWorldPosition);
      if (v && m_pHandle) {
        float f[3] = {0, 0, 0};
        v->GetVector3(f);
        char szPos[64];
        std::snprintf(szPos, sizeof(szPos), "%d %d %d", Trunca(f[0]), Trunca(f[1]), Trunca(f[2]));
        // The origin means no position, and the test comes after truncation: 0.4, 0 and 0.9 also
        // read "0 0 0". The edit then stays as it was, and SaveKind deletes the parameter if the
        // edit is empty.
        if (std::strcmp(szPos, "0 0 0") != 0) SetText(m - 1, szPos);
      }
      break;
    case Familia::posmundo:
      m_pLastPosition = m_pLastWorldPosition = &p;
      LoadWorldPosition(p, s, iNivel);
      break;
    case Familia::booleano:
      if (szValor && std::atoi(szValor) != 0) {
        Check(m, 1);
        // A loaded true value counts as touched, so unchecking an optional box later writes "0"
        // instead of deleting the parameter.
        p.bTouched = true;
      }
      break;
    case Familia::dificultad:
      // The main check follows the presence of the list, not its content: an empty list shows as
      // active with no level marked.
      Check(m, v ? 1 : 0);
      for (int32_t k = 1; k <= 3; ++k) EnableControl(m + k, v != nullptr);
      for (int32_t i = 0; v && i < v->GetCount(); ++i) {
        const char* n = v->GetChild(i) ? v->GetChild(i)->GetText(sz, sizeof(sz)) : nullptr;
        for (uint32_t k = 0; n && k < 3; ++k)
          if (std::strcmp(n, GetNombreNivelDificultad(k)) == 0) Check(m + 1 + static_cast<int32_t>(k), 1);
      }
      break;
    case Familia::par: {
      // The value is a list of two: the name of the kind, then a block with its data. Only the
      // name appears in this row; the block is edited in the dialog opened by the button.
      const EditorNode* k = v ? v->GetChild(0) : nullptr;
      const char* szKind = k ? k->GetText(sz, sizeof(sz)) : nullptr;
      if (szKind) {
        const int32_t i = ComboFindExact(m - 1, -1, szKind);
        if (i >= 0) ComboSetCurSel(m - 1, i);
      }
      break;
    }
    case Familia::patrullaje:
      // The routes button stays disabled unless the value holds RECPATRULLA, matching what
      // ExtraAction does when a radio is clicked. Without a stored value no radio is selected
      // here, and SaveKind then leaves the parameter alone.
      EnableControl(m, false);
      if (!v) break;
      if (v->HasKey("RECPATRULLA") && v->GetByKey("RECPATRULLA")) {
        CheckRadio(m + 1, m + 1, m + 3);
        EnableControl(m, true);
      } else if (v->GetByKey("NO_EXISTE")) {
        CheckRadio(m + 3, m + 1, m + 3);
      } else {
        CheckRadio(m + 2, m + 1, m + 3);
      }
      break;
    case Familia::anidado:
    case Familia::bichos: break;
  }
}

// --- Save -------------------------------------------------------------------------------------

void MacroInstanceDialog::SaveKind(MacroParam& p, MacroParamSet& s, int32_t iNivel) {
  if (!m_pHandle) return;
  const TTipo& t = Tipo(p);
  const uint16_t m = s.uMain;
  auto escribe = [&](const std::string& texto) {
    const auto n = Palabra(texto);
    // The node belongs to n and is destroyed when the lambda returns. Code that needs the stored
    // node asks GetParam for it again, as OpenNested does.
    m_pHandle->SetParam(p.szName, n.get(), iNivel);
  };
  // Generic so that it accepts a unique_ptr to a list, a block or the base node without a
  // conversion that would move it.
  auto escribeNodo = [&](const auto& n) { m_pHandle->SetParam(p.szName, n.get(), iNivel); };
  switch (t.familia) {
    case Familia::texto: {
      if (Es(p, "CADENA_RO")) break;
      if (Es(p, "TOKEN")) {
        std::string texto = ControlText(m).substr(0, 199);
        // A token is stored as a single word: "PUERTA 1" becomes "PUERTA_1". An empty edit falls
        // back to the header text.
        std::replace(texto.begin(), texto.end(), ' ', '_');
        escribe(texto.empty() ? std::string(p.szText) : texto);
      } else if (Es(p, "MULTICADENA")) {
        auto l = std::make_unique<EditorListNode>();
        const std::string texto = ControlText(m);
        size_t i = 0;
        while (i < texto.size()) {
          // The min turns the "not found" result into the end of the text, so the last word is
          // kept. In "A  B" the second blank gives fin equal to i and no empty word is stored. An
          // empty edit stores an empty list instead of deleting the parameter.
          const size_t fin = std::min(texto.find(' ', i), texto.size());
          if (fin > i) l->Append(Palabra(texto.substr(i, fin - i)));
          i = fin + 1;
        }
        escribeNodo(l);
      } else if (Es(p, "TIP")) {
        escribe(ControlText(m + 1));
      } else if (Es(p, "ESCENARIO")) {
        const std::string texto = ControlText(m);
        if (texto.empty()) m_pHandle->DeleteParam(p.szName);
        else escribe(texto);
      } else {
        const std::string texto = ControlText(m).substr(0, 199);
        if (texto.empty()) m_pHandle->DeleteParam(p.szName);
        else if (!SoloBlancos(texto)) escribe(texto);
      }
      break;
    }
    case Familia::barra: escribe(std::to_string(GetSliderPos(m))); break;
    case Familia::eleccion:
    case Familia::opcional: {
      const uint16_t uCombo = t.familia == Familia::opcional ? m + 1 : m;
      if (t.familia == Familia::opcional && !IsChecked(m)) {
        m_pHandle->DeleteParam(p.szName);
        break;
      }
      const int32_t i = ComboGetCurSel(uCombo);
      // Without a selection the stored value is kept. This matters when LoadKind did not find the
      // stored text among the entries.
      if (i < 0) break;
      // Entry 0 of the cable list stands for no cable, so choosing it removes the parameter.
      if (Es(p, "CABLES") && i == 0) {
        m_pHandle->DeleteParam(p.szName);
        break;
      }
      char sz[CEditorDlg::TAM_TEXTO];
      ComboGetText(uCombo, i, sz, sizeof(sz));
      escribe(sz);
      break;
    }
    case Familia::posicion:
    case Familia::posmundo: {
      const bool bMundo = t.familia == Familia::posmundo;
      const std::string xyz = ControlText(bMundo ? m - 2 : m - 1);
      if (xyz.empty()) {
        m_pHandle->DeleteParam(p.szName);
        break;
      }
      const std::unique_ptr<EditorNode> n = bMundo ? PosicionMundo(xyz, ControlText(m - 1)) : Triple(xyz);
      // Fewer than three words: the old value stays and the log names the parameter. Emptying the
      // edit is the way to delete a position.
      if (!n) {
        GLOG("WAR: [Editor] %s: la posici\xF3n \"%s\" no tiene tres n\xFAmeros; no se cambia\n", p.szName, xyz.c_str());
        break;
      }
      escribeNodo(n);
      break;
    }
    case Familia::booleano:
      if (IsChecked(m)) escribe("1");
      else if (p.bMandatory || p.bTouched) escribe("0");
      else m_pHandle->DeleteParam(p.szName);
      break;
    case Familia::dificultad: {
      if (!IsChecked(m)) {
        m_pHandle->DeleteParam(p.szName);
        break;
      }
      auto l = std::make_unique<EditorListNode>();
      for (uint32_t k = 0; k < 3; ++k)
        if (IsChecked(m + 1 + static_cast<int32_t>(k))) l->Append(Palabra(GetNombreNivelDificultad(k)));
      escribeNodo(l);
      break;
    }
    case Familia::patrullaje: {
      const EditorNode* v = m_pHandle->GetParam(p.szName, iNivel);
      auto noExiste = [&] {
        auto b = std::make_unique<EditorBlockNode>();
        b->Append("NO_EXISTE", Palabra("1"));
        escribeNodo(b);
      };
      if (IsChecked(m + 3)) {
        noExiste();
      } else if (IsChecked(m + 2)) {
        // "Vacío" is stored as an empty block, which replaces any routes the parameter held.
        escribeNodo(std::make_unique<EditorBlockNode>());
      } else if (const EditorNode* r = v ? v->GetByKey("RECPATRULLA") : nullptr) {
        const EditorNode* rutas = r->GetByKey("RUTAS");
        const EditorNode* primera = rutas ? rutas->GetChild(0) : nullptr;
        // Routes count only if the first one has ESCALAS. The default route made by MainAction has
        // just NOMBRE, TIPO and VEL, so a patrol whose first route never gets ESCALAS is saved as
        // NO_EXISTE.
        if (!primera || !primera->GetByKey("ESCALAS")) noExiste();
      }
      break;
    }
    // Nothing to do: nested values are written while their dialogs are used. For a pair this means
    // that a new choice in the combo is not stored until its button is pressed.
    case Familia::anidado:
    case Familia::par:
    case Familia::bichos: break;
  }
}

// --- Mandatory test ---------------------------------------------------------------------------

bool MacroInstanceDialog::MandatoryKind(MacroParam& p, MacroParamSet& s, int32_t iNivel) {
  const uint16_t m = s.uMain;
  const bool bTiene = m_pHandle && m_pHandle->GetParam(p.szName, iNivel) != nullptr;
  switch (Tipo(p).familia) {
    case Familia::texto: {
      if (Es(p, "CADENA_RO")) return bTiene;
      if (Es(p, "TIP")) return HasText(m + 1);
      if (!Es(p, "TOKEN")) return HasText(m);
      const std::string token = ControlText(m);
      // The limit is 28 characters, tighter than the cut at 199 made by SaveKind. Length is tested
      // before the mission is asked about the token.
      if (token.empty() || token.size() > 28) return false;
      if (token != m_szLoadedToken && g_pMissionEditor && g_pMissionEditor->TokenInUse(token.c_str())) {
        ShowMessage("Token repetido o no v\xE1lido.", "Atenci\xF3n", MB_OK);
        return false;
      }
      return true;
    }
    // An optional kind passes even when empty, except the map destruction, which must be checked
    // and have an entry selected.
    case Familia::opcional: return !Es(p, "DESTRUCCIONESMAPA") || (IsChecked(m) && ComboGetCurSel(m + 1) >= 0);
    case Familia::posicion: {
      const std::string t = ControlText(m - 1);
      // The origin counts as missing, in line with LoadKind, which does not show it.
      return !t.empty() && t != "0 0 0";
    }
    case Familia::posmundo: {
      const std::string t = ControlText(m - 2);
      return !t.empty() && t != "0 0 0";
    }
    case Familia::anidado:
    case Familia::par:
    case Familia::patrullaje:
    case Familia::bichos: return bTiene;
    // Sliders, choices, booleans and difficulties are accepted as they stand, whether or not the
    // instance already stores a value.
    default: return true;
  }
}

// --- Main and extra actions -------------------------------------------------------------------

void MacroInstanceDialog::OpenNested(MacroParam& p, int32_t iNivel, bool bLista, const char* szPlantilla) {
  if (!m_pHandle || !m_pDocument) return;
  EditorNode* v = m_pHandle->GetParam(p.szName, iNivel);
  // The empty value is stored before the dialog opens, so the parameter exists from then on, and
  // MandatoryKind accepts a nested kind by its presence alone. bLista has to agree with the
  // dialog, since it decides both the node made and the type of handle opened.
  if (!v) {
    std::unique_ptr<EditorNode> vacio;
    if (bLista) vacio = std::make_unique<EditorListNode>();
    else vacio = std::make_unique<EditorBlockNode>();
    m_pHandle->SetParam(p.szName, vacio.get(), iNivel);
    v = m_pHandle->GetParam(p.szName, iNivel);
  }
  if (!v) return;
  EditorNodeHandle* h = nullptr;
  if (bLista) h = m_pDocument->OpenListHandle(v, false);
  else h = m_pDocument->OpenBlockHandle(v);
  if (!h) return;
  CEditorDlg* d = nullptr;
  if (std::strcmp(szPlantilla, "IDD_ACCIONES") == 0) d = new ActionsDialog(h, m_pDocument);
  else if (std::strcmp(szPlantilla, "IDD_LISTAVECTOR3D") == 0) d = new Vector3DListDialog(h, m_pDocument, -1);
  else if (std::strcmp(szPlantilla, "IDD_MARCOPUERTA") == 0) d = new FrameDialog(h, m_pDocument);
  else d = CreaDialogoRailes(szPlantilla, h, m_pDocument);
  if (!d) d = CreaDialogoZonas(szPlantilla, h, m_pDocument);
  if (!d) d = CreaDialogoPlantilla(szPlantilla, h, m_pDocument);
  if (!d) return;
  d->SetParentDlg(this);
  Open(d, nullptr);
}

void MacroInstanceDialog::MainAction(MacroParam& p, MacroParamSet& s, int32_t iNivel, int32_t /*iCodigo*/) {
  const TTipo& t = Tipo(p);
  const uint16_t m = s.uMain;
  // Disables the "Z" buttons of all rows, while activaZ can enable only that of the current row.
  // Together they keep the height slider tied to the row last picked.
  auto desactivaZ = [&] {
    for (const MacroExtraButton& b : m_Extras)
      if (b.iRole == 0) EnableControl(b.uButton, false);
  };
  auto activaZ = [&] {
    for (const MacroExtraButton& b : m_Extras)
      if (b.iRole == 0 && b.uMain == m) EnableControl(b.uButton, IsChecked(m));
  };
  switch (t.familia) {
    case Familia::booleano: p.bTouched = true; break;
    case Familia::opcional: EnableControl(m + 1, IsChecked(m)); break;
    case Familia::dificultad:
      for (int32_t k = 1; k <= 3; ++k) EnableControl(m + k, IsChecked(m));
      break;
    case Familia::anidado: {
      // The routes dialog needs a block with a RUTAS list inside. It is made here first because
      // OpenNested would store an empty block.
      if (Es(p, "RUTAS_RAILES") && m_pHandle && !m_pHandle->GetParam(p.szName, iNivel)) {
        auto b = std::make_unique<EditorBlockNode>();
        b->Append("RUTAS", std::make_unique<EditorListNode>());
        m_pHandle->SetParam(p.szName, b.get(), iNivel);
      }
      OpenNested(p, iNivel, t.bLista, t.szPlantilla);
      break;
    }
    case Familia::par: {
      const int32_t i = ComboGetCurSel(m - 1);
      // Entry 0 opens nothing, and neither does a combo without a selection.
      if (i <= 0 || !m_pHandle) break;
      char szKind[CEditorDlg::TAM_TEXTO];
      ComboGetText(m - 1, i, szKind, sizeof(szKind));
      const EditorNode* v = m_pHandle->GetParam(p.szName, iNivel);
      const EditorNode* k = v ? v->GetChild(0) : nullptr;
      char sz[CEditorDlg::TAM_TEXTO];
      const char* szActual = k ? k->GetText(sz, sizeof(sz)) : nullptr;
      // The block is kept while the kind is the same, so pressing the button again edits the
      // existing data. Changing "Cilindro" to "Charco" stores a fresh pair, and the data of the
      // cylinder is lost.
      if (!szActual || std::strcmp(szActual, szKind) != 0) {
        auto par = std::make_unique<EditorListNode>();
        par->Append(Palabra(szKind));
        par->Append(std::make_unique<EditorBlockNode>());
        m_pHandle->SetParam(p.szName, par.get(), iNivel);
      }
      struct TDestino {
        const char* szTipo;
        const char* szKind;
        const char* szPlantilla;
      };
      // Both the parameter kind and the entry must match, because "Cilindro" appears for zones and
      // for volumes. The entries are compared exactly with the combo's text, so a renamed entry
      // stops opening its dialog.
      static constexpr TDestino kDestinos[] = {{"ZONASSELECCION", "Cilindro", "IDD_ZCYLINDER"},
                                               {"ZONASSELECCION", "Poly3d", "IDD_ZPOLY3D"},
                                               {"ZONASSELECCION", "Charco", "IDD_ZCHARCO"},
                                               {"ZONASSELECCION", "LinExtru", "IDD_LINEXTRU"},
                                               {"VOLSCOLISION", "Cilindro", "IDD_ZCYLINDER"},
                                               {"VOLSCOLISION", "Poligono", "IDD_VOLCOLPOLY"}};
      // Fetched again because SetParam may just have replaced the value.
      EditorNode* par = m_pHandle->GetParam(p.szName, iNivel);
      EditorNode* bloque = par ? par->GetChild(1) : nullptr;
      for (const TDestino& d : kDestinos) {
        if (!Es(p, d.szTipo) || std::strcmp(d.szKind, szKind) != 0 || !bloque || !m_pDocument) continue;
        if (EditorNodeHandle* h = m_pDocument->OpenBlockHandle(bloque)) {
          CEditorDlg* dlg = CreaDialogoZonas(d.szPlantilla, h, m_pDocument);
          if (!dlg) dlg = CreaDialogoPlantilla(d.szPlantilla, h, m_pDocument);
          if (dlg) {
            dlg->SetParentDlg(this);
            Open(dlg, nullptr);
          }
        }
        break;
      }
      break;
    }
    case Familia::patrullaje: {
      if (!m_pHandle || !m_pDocument) break;
      EditorNode* v = m_pHandle->GetParam(p.szName, iNivel);
      // Editing routes overrides "no patrol": the NO_EXISTE block is replaced by an empty one
      // before the routes are added.
      if (!v || v->GetByKey("NO_EXISTE")) {
        auto b = std::make_unique<EditorBlockNode>();
        m_pHandle->SetParam(p.szName, b.get(), iNivel);
        v = m_pHandle->GetParam(p.szName, iNivel);
      }
      if (!v) break;
      if (!v->GetByKey("RECPATRULLA")) {
        if (EditorNodeHandle* h = m_pDocument->OpenBlockHandle(v)) {
          auto ruta = std::make_unique<EditorBlockNode>();
          ruta->Append("NOMBRE", Palabra("DEFAULT"));
          ruta->Append("TIPO", Palabra("LOOP"));
          ruta->Append("VEL", Palabra("1.5"));
          auto rutas = std::make_unique<EditorListNode>();
          rutas->Append(std::move(ruta));
          auto rec = std::make_unique<EditorBlockNode>();
          rec->Append("RUTAS", std::move(rutas));
          // The default route goes in through a handle, which is committed before it is closed.
          // RECPATRULLA is then looked up again from v below.
          h->ReplaceNode("RECPATRULLA", rec.get());
          h->Commit();
          m_pDocument->CloseHandle(h);
        }
      }
      if (EditorNode* r = v->GetByKey("RECPATRULLA"))
        if (EditorNodeHandle* h = m_pDocument->OpenBlockHandle(r))
          if (CEditorDlg* dlg = CreaListaRutas(h, m_pDocument)) {
            dlg->SetParentDlg(this);
            Open(dlg, nullptr);
          }
      break;
    }
    case Familia::texto:
      if (Es(p, "TIP") && BuscaPlantillaDialogo("IDD_TIPS")) {
        m_uTipEdit = static_cast<uint16_t>(m + 1);
        Open(new TipsDialog(this, ControlText(m + 1).c_str()), nullptr);
      }
      break;
    case Familia::posicion: {
      // The slider is closed and the "Z" buttons are disabled before picking changes, so no slider
      // stays attached to a row that is no longer picked. activaZ comes last because it reads the
      // check state left by the toggle.
      CloseSlider();
      desactivaZ();
      TogglePickPosition(m - 1, 0, m, false, Es(p, "POSICIONCONZ"));
      if (HasText(m - 1) && IsChecked(m)) {
        for (auto& [pos, mundo] : m_PositionScenarios) {
          // Looks for this parameter's entry and skips it if no world position came before it in
          // the header. The scenario is then read from the set currently selected, not from the
          // stored value, so an edit not yet saved counts.
          if (pos != &p || !mundo) continue;
          const std::string esc = ControlText(mundo->Current().uMain - 1);
          if (esc.empty() || !g_pMissionEditor) break;
          TVector3 v{0, 0, 0};
          Lee3(ControlText(m - 1), v);
          g_pMissionEditor->GoToPosition(esc.c_str(), v);
          CentreViewOn(v);
        }
      }
      activaZ();
      break;
    }
    case Familia::posmundo: {
      CloseSlider();
      desactivaZ();
      TogglePickPosition(m - 2, m - 1, m, false, Es(p, "POSMUNDOCONZ"));
      if (HasText(m - 2) && g_pMissionEditor) {
        TVector3 v{0, 0, 0};
        Lee3(ControlText(m - 2), v);
        const std::string esc = ControlText(m - 1);
        // The scenario is changed only when it differs from the one in view; the view is centred
        // on the point in either case.
        if (!esc.empty() && esc != GetViewScenarioName()) g_pMissionEditor->GoToPosition(esc.c_str(), v);
        CentreViewOn(v);
      }
      activaZ();
      break;
    }
    default: break;
  }
}

void MacroInstanceDialog::ExtraAction(MacroParam& p, MacroParamSet& s, const MacroExtraButton& b) {
  const uint16_t m = s.uMain;
  switch (b.iRole) {
    case 0:
      // An open slider is just closed, whichever row it belongs to.
      if (m_pSlider) CloseSlider();
      else if (m_pSliderSinFoco != &p) OpenSlider(p, s, b.uButton);
      m_pSliderSinFoco = nullptr;
      break;
    case 1:
      ToggleReadOnly(m - 2);
      ToggleReadOnly(m - 1);
      CloseSlider();
      break;
    // Only the first radio, main + 1, makes the routes button usable.
    case 2: EnableControl(m, b.uButton == m + 1); break;
    default: break;
  }
}

// The position edit of a row that has a height: "POSICIONCONZ" main - 1, the world kinds main - 2.
namespace {
int32_t EdicionPosicion(const MacroParam& p, const MacroParamSet& s) {
  return Tipo(p).familia == Familia::posmundo ? s.uMain - 2 : s.uMain - 1;
}
}  // namespace

void MacroInstanceDialog::OpenSlider(MacroParam& p, MacroParamSet& s, uint16_t uBoton) {
  CloseSlider();
  // 0 means that the row has no scenario control. Control ids start at 100, so it cannot be
  // mistaken for one.
  const int32_t iEscenario = Tipo(p).familia == Familia::posmundo ? s.uMain - 1 : 0;
  m_pSlider = HeightSliderDialog::OpenBeside(*this, EdicionPosicion(p, s), iEscenario, uBoton);
  if (m_pSlider) m_pSliderParam = &p;
}

void MacroInstanceDialog::ApplySliderHeight(int32_t iAltura) {
  if (!m_pSliderParam) return;
  const int32_t iPos = EdicionPosicion(*m_pSliderParam, m_pSliderParam->Current());
  float v[3];
  ReadVector(iPos, v);
  // Only the height changes; x and y are read from the edit and written back.
  v[2] = static_cast<float>(iAltura);
  WriteVectorInt(iPos, v);
}

// --- Drawing ----------------------------------------------------------------------------------

void MacroInstanceDialog::DrawFloorLine(const TVector3& v, int32_t iEscenario) {
  const CMapaSectores* pMapa = g_pMundo && iEscenario >= 0 ? g_pMundo->GetMapaSectores(iEscenario) : nullptr;
  const CSector* pSector = pMapa ? pMapa->GetSector(v.x, v.y, v.z) : nullptr;
  // A point outside the height range of any sector still gets a line, to the sector found by x and
  // y alone.
  if (!pSector && pMapa) pSector = pMapa->GetSector2D(v.x, v.y);
  if (!pSector) return;
  const float z = pSector->GetAltura(v.x, v.y);
  // A point exactly on the floor draws nothing. With the point at 250 and the floor at 100, the
  // line runs from 250 down to 100.
  if (z != v.z) DrawLine(v, {v.x, v.y, z}, AMARILLO);
}

void MacroInstanceDialog::DrawKind(MacroParam& p, MacroParamSet& s) {
  const uint16_t m = s.uMain;
  const char* szVista = GetViewScenarioName();
  switch (Tipo(p).familia) {
    case Familia::posicion: {
      TVector3 v{0, 0, 0};
      if (!HasText(m - 1) || !Lee3(ControlText(m - 1), v)) break;
      DrawSquare(v, 10, kVerde);
      if (Es(p, "POSICIONCONZ")) DrawFloorLine(v, GetViewScenario());
      break;
    }
    case Familia::posmundo: {
      TVector3 v{0, 0, 0};
      // Drawn only while the view shows the position's own scenario, since the same coordinates
      // mean another place elsewhere.
      if (!m_bPositionsKnown || !szVista || ControlText(m - 1) != szVista || !Lee3(ControlText(m - 2), v)) break;
      DrawSquare(v, 10, ROJO);
      if (Es(p, "POSMUNDOCONZ") && g_pMundo) DrawFloorLine(v, g_pMundo->GetIndiceEscenario(ControlText(m - 1).c_str()));
      break;
    }
    case Familia::barra: {
      if (Es(p, "RADIO")) {
        TVector3 c{0, 0, 0};
        // The centre and the radius are read from the controls, so the circle follows the slider
        // before anything is saved.
        if (m_pCircleCentre && Lee3(ControlText(m_pCircleCentre->Current().uMain - 2), c))
          DrawCircle(c, static_cast<float>(GetSliderPos(m)), 1.0f, kVerde);
        break;
      }
      for (auto& [angulo, ancla] : m_AngleAnchors) {
        if (angulo != &p || !ancla) continue;
        const bool bMundo = Tipo(*ancla).familia == Familia::posmundo;
        const uint16_t uAncla = ancla->Current().uMain;
        // An anchor in another scenario hides the arrow. A plain position has no scenario of its
        // own and is not tested.
        if (bMundo && (!szVista || ControlText(uAncla - 1) != szVista)) break;
        TVector3 v{0, 0, 0};
        if (Lee3(ControlText(bMundo ? uAncla - 2 : uAncla - 1), v)) DrawAngleArrow(v, static_cast<float>(GetSliderPos(m)));
        break;
      }
      break;
    }
    default: break;
  }
}
