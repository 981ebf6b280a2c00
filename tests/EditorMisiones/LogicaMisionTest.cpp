// The mission logic's dialogs (rules, their conditions and operations, reactivities, the end of
// the mission, the demo mode, interlude events) and the scenario and sector dialogs on a small
// mission, driven by id as the developer works them: what each writes back, keeps and refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "DialogoPrueba.h"
#include "EditorMisiones/DialogosEscenarios.h"
#include "EditorMisiones/DialogosIntendencia.h"
#include "EditorMisiones/DialogosMision.h"
#include "EditorMisiones/DialogosReglas.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/MissionEditor.h"
#include "Juego/Unidades/Registros.h"

namespace VELTA_UNICO {

using namespace dialogo_prueba;
namespace dlg = test_support::dialogs;

namespace {

// One mission with a sample of what the dialogs edit, including the awkward entries: a condition
// without NEGADA beside one that has it, a sector given as a point in scenario NINGUNO, an
// interlude event without .EVENTO, and one that uses the older inclination key.
constexpr const char* kMision =
    "[ .MUNDO [ .BICHOS ( [ .TOKEN COMANDO ] [ .TOKEN GUARDIA ] ) "
    ".ESCENARIOS ( [ .NOMBRE PATIO .TIPO 2D .FICHERO PATIO.ESC .SECTORES PATIO.SEC .ZOOM_BASE 1.4 ] ) "
    ".INTENDENCIA [ .FLAGS ( DENTRO_CASA OBJ_HECHO ) "
    ".REGLAS ( [ .NOMBRE COMANDO_EN_CASA .TIPOANDOR AND .CUANDOEJECUTAR SOLOLAPRIMERAVEZ "
    ".CONDICIONES ( ( CondBichoEnZona [ .BICHO COMANDO .ZONA INTERIOR ] ) ( CondEvento [ .EVENTO ENTR .NEGADA 1 ] ) ) "
    ".OPERACIONES ( ( OperLanzaEvento [ .EVENTO ENTR ] ) ( OperCambiaFlagsSectores [ .SECTORES ( [ .ESC PATIO .NOMBRE "
    "PUERTA ] [ .ESC NINGUNO .XYZ ( 1 2 0 ) ] ) ] ) ) .OPERACIONES_CUANDO_NO_SE_CUMPLE ( ) ] ) "
    ".REACTS ( [ .ESC PATIO .ZONA ESTANQUE .EVENTO AGUA .REPETIBLE 1 ] ) "
    ".FINMISION [ .MSG_ABORTADO TXT1 .OBJETIVOS ( GUARDIA ) ] "
    ".MODODEMO [ .HAYMODODEMO 1 .TIEMPODEMO 300 .EVENTOALINICIO DEMO ] "
    ".EVENTOS_INTERLUDIO ( [ .EVENTO INT1 .INCLINACION_CAMARA 40 .ANGULO_CAMARA 90 ] [ .FICHERO_INTERLUDIO X.ITL ] "
    "[ .EVENTO INT3 ] ) ] ] ]";

// The rule classes by name, as the program's registries list them (their makers are not needed).
TEntradaRegistro<CCondicionIntendencia> g_Condiciones[] = {
    {"CondBichoEnSector", nullptr}, {"CondBichoMuerto", nullptr}, {"CondFlagIntendencia", nullptr},
    {"CondZonaConSoldados", nullptr}, {"CondBichoEnZona", nullptr}, {"CondEvento", nullptr}, {"CondBichoEnBicho", nullptr}};
// Only the names matter here: the rule dialog's combo boxes are searched for them, and no test
// creates an operation of the game.
TEntradaRegistro<COperacionIntendencia> g_Operaciones[] = {{"OperCambiaFlagsSectores", nullptr},
                                                           {"OperCambiaFlagIntendencia", nullptr},
                                                           {"OperMataBicho", nullptr},
                                                           {"OperLanzaEvento", nullptr}};

// Opens the editor on kMision for each test. The tests press buttons by id, accept the dialogs
// from the innermost outwards and then compare the text of the editor's tree, so they check what
// was stored and not just what was shown.
class LogicaMision : public DialogoEditor {
 protected:
  void SetUp() override {
    // The registries are shared by the whole program, so their rows are kept here and put back in
    // TearDown. The test's rows go in before any dialog can look them up.
    condicionesAntes = g_RegistroCondiciones.GetFilas();
    operacionesAntes = g_RegistroOperaciones.GetFilas();
    g_RegistroCondiciones.SetFilas(g_Condiciones);
    g_RegistroOperaciones.SetFilas(g_Operaciones);
    DialogoEditor::SetUp();
    // The file must be in place before LoadMission is called with the folder and the name, both
    // M01.
    dir.write("DATA/MISIONES/M01/M01.mis", kMision);
    MissionEditor::OpenOrShow();
    // Messages shown while opening are dropped, since a test compares the exact number of
    // messages.
    cajas.messages.clear();
    ASSERT_NE(g_pMissionEditor, nullptr);
    g_pMissionEditor->LoadMission("M01", "M01");
  }
  void TearDown() override {
    // The editor is null when SetUp stopped at its assertion, and TearDown runs even then.
    if (g_pMissionEditor) g_pMissionEditor->ForceEnd();
    sistema.Run();
    sistema.Run();
    DialogoEditor::TearDown();
    g_RegistroCondiciones.SetFilas(condicionesAntes);
    g_RegistroOperaciones.SetFilas(operacionesAntes);
  }
  // Views that do not own the rows, so whoever set them before must keep them alive during the
  // test.
  std::span<TEntradaRegistro<CCondicionIntendencia>> condicionesAntes;
  std::span<TEntradaRegistro<COperacionIntendencia>> operacionesAntes;
  uintptr_t H() const { return g_pMissionEditor->GetHandle(); }
  CEditorDlg* Activo() const { return g_pMissionEditor->GetActiveDialog(); }
  // The whole mission with its blanks collapsed. It reads the editor's tree, so the tests call it
  // after AceptaTodo, when the dialogs have stored their contents.
  std::string Texto() {
    std::string plano;
    for (char c : WriteEditorTree(*g_pMissionEditor->GetRoot())) {
      const bool bBlanco = c == ' ' || c == '\r' || c == '\n';
      if (!bBlanco) plano += c;
      else if (!plano.empty() && plano.back() != ' ') plano += ' ';
    }
    return plano;
  }
  void Pulsa(CEditorDlg* d, int32_t id) { dlg::Press(d->GetHandle(), id); }
  // Running the system after the press lets the dialog close, so that Activo() then gives the one
  // below it. Pulsa alone does not do this, which suits a press that is expected to be refused.
  void Acepta(CEditorDlg* d) {
    dlg::Press(d->GetHandle(), IDOK);
    sistema.Run();
  }
  void Cancela(CEditorDlg* d) {
    dlg::Press(d->GetHandle(), IDCANCEL);
    sistema.Run();
  }
  std::string Linea(CEditorDlg* d, int32_t iLista, int32_t i) {
    // Zeroed and longer than the lines read here, so the result is an empty string if nothing is
    // copied into it.
    char sz[600] = {};
    d->ListGetText(iLista, i, sz, sizeof sz);
    return sz;
  }
  // The mission logic's dialog, and one of its editors.
  CEditorDlg* Logica() {
    dlg::Tab(H(), MissionEditor::ID_PESTANAS, 1);
    dlg::Press(H(), 1052);
    return Activo();
  }
  // iBoton is one of MissionLogicDialog's buttons. The logic dialog stays open beneath the editor
  // returned, so both have to be accepted before the mission's text is compared.
  CEditorDlg* Editor(int32_t iBoton) {
    Pulsa(Logica(), iBoton);
    return Activo();
  }
  // Every dialog up to the editor window accepted.
  void AceptaTodo() {
    while (Activo() && Activo() != g_pMissionEditor) Acepta(Activo());
  }
  void Selecciona(CEditorDlg* d, int32_t iLista, int32_t i) { dlg::Select(d->GetHandle(), iLista, i); }
  // The class's entry in the rule dialog's combo box selected, "+" pressed.
  void AnadeClase(CEditorDlg* regla, bool bOperacion, const char* szClase) {
    // Conditions and operations have a combo box and a "+" button each, and the class must be
    // looked up in its own.
    const int32_t iCombo = bOperacion ? RuleDialog::ID_CLASES_OPER : RuleDialog::ID_CLASES_COND;
    Selecciona(regla, iCombo, regla->ComboFindExact(iCombo, -1, szClase));
    Pulsa(regla, bOperacion ? RuleDialog::ID_MAS_OPER : RuleDialog::ID_MAS_COND);
  }
};

}  // namespace

TEST_F(LogicaMision, ANewRuleAcceptedUnchangedHasItsPlaceholderNameAndRunsEachTimeWithNoAndOr) {
  CEditorDlg* lista = Editor(MissionLogicDialog::ID_REGLAS);
  ASSERT_NE(dynamic_cast<RulesListDialog*>(lista), nullptr);
  EXPECT_EQ(Linea(lista, RulesListDialog::ID_LISTA, 0), "COMANDO_EN_CASA");
  Pulsa(lista, RulesListDialog::ID_MAS);
  ASSERT_NE(dynamic_cast<RuleDialog*>(Activo()), nullptr);
  AceptaTodo();
  // The match starts at the end of the existing rule and runs to the bracket that closes the list.
  // It proves that the new rule is appended last and that it carries only these two keys.
  EXPECT_NE(Texto().find(".OPERACIONES_CUANDO_NO_SE_CUMPLE ( ) ] [ .NOMBRE <REGLA_SIN_NOMBRE> "
                         ".CUANDOEJECUTAR CADAVEZQUESECUMPLA ] )"),
            std::string::npos)
      << Texto();
}

TEST_F(LogicaMision, MinusKeepsTheRulesSelectionOnItsLineAndTakesTheReactivitiesToTheFirst) {
  CEditorDlg* lista = Editor(MissionLogicDialog::ID_REGLAS);
  // Gives three lines: COMANDO_EN_CASA and two rules without a name.
  for (int i = 0; i < 2; ++i) {
    Pulsa(lista, RulesListDialog::ID_MAS);
    Acepta(Activo());
  }
  ASSERT_EQ(Activo(), lista);
  ASSERT_EQ(lista->ListGetCount(RulesListDialog::ID_LISTA), 3);
  // The last line deleted: the new last one is selected; a middle one: its follower, now in its place.
  Selecciona(lista, RulesListDialog::ID_LISTA, 2);
  Pulsa(lista, RulesListDialog::ID_MENOS);
  EXPECT_EQ(lista->ListGetCount(RulesListDialog::ID_LISTA), 2);
  EXPECT_EQ(lista->ListGetCurSel(RulesListDialog::ID_LISTA), 1);
  Selecciona(lista, RulesListDialog::ID_LISTA, 0);
  Pulsa(lista, RulesListDialog::ID_MENOS);
  // The index stays 0, but the line is now one of the unnamed rules, which moved up.
  EXPECT_EQ(lista->ListGetCurSel(RulesListDialog::ID_LISTA), 0);
  EXPECT_EQ(Linea(lista, RulesListDialog::ID_LISTA, 0), RulesListDialog::SIN_NOMBRE);
  // A double click opens the line's rule, as "?" does.
  dlg::DoubleClick(lista->GetHandle(), RulesListDialog::ID_LISTA, 0);
  ASSERT_NE(dynamic_cast<RuleDialog*>(Activo()), nullptr);
  // Cancelling leaves the rule opened by the double click as it was.
  Cancela(Activo());
  AceptaTodo();
  EXPECT_EQ(Texto().find("COMANDO_EN_CASA"), std::string::npos) << Texto();

  CEditorDlg* reacts = Editor(MissionLogicDialog::ID_REACTS);
  // The mission has a single reactivity, so one deletion empties the list and the next press finds
  // no selection.
  Selecciona(reacts, ReactsDialog::ID_LISTA, 0);
  Pulsa(reacts, ReactsDialog::ID_MENOS);
  EXPECT_EQ(reacts->ListGetCount(ReactsDialog::ID_LISTA), 0);
  Pulsa(reacts, ReactsDialog::ID_MENOS);  // nothing left to delete: nothing done
  EXPECT_EQ(Activo(), reacts);
  AceptaTodo();
  EXPECT_EQ(Texto().find("ESTANQUE"), std::string::npos) << Texto();
}

TEST_F(LogicaMision, ARuleShowsItsEntriesWithSummariesAndStoresItsNameWithUnderscores) {
  CEditorDlg* lista = Editor(MissionLogicDialog::ID_REGLAS);
  Pulsa(lista, RulesListDialog::ID_EDITA);
  auto* regla = dynamic_cast<RuleDialog*>(Activo());
  ASSERT_NE(regla, nullptr);
  EXPECT_TRUE(regla->IsChecked(RuleDialog::ID_AND));
  // This condition shows its bare class name although it has a unit and a zone; the operations
  // below do get a summary.
  EXPECT_EQ(Linea(regla, RuleDialog::ID_CONDICIONES, 0), "CondBichoEnZona");
  EXPECT_EQ(Linea(regla, RuleDialog::ID_OPERACIONES, 0), "OperLanzaEvento (ENTR)");
  EXPECT_EQ(Linea(regla, RuleDialog::ID_OPERACIONES, 1), "OperCambiaFlagsSectores (PUERTA ?)")
      << "a name, then a point whose scenario the running game lacks";
  dlg::Type(regla->GetHandle(), RuleDialog::ID_NOMBRE, "EN LA CASA");
  // Both buttons are set explicitly, so that exactly one is on when the rule is stored.
  dlg::Check(regla->GetHandle(), RuleDialog::ID_OR, 1);
  dlg::Check(regla->GetHandle(), RuleDialog::ID_AND, 0);
  AceptaTodo();
  // The name typed with spaces is stored as EN_LA_CASA. The keys the dialog writes come after the
  // one it leaves alone, which is why .OPERACIONES_CUANDO_NO_SE_CUMPLE is ahead of the name here.
  EXPECT_NE(Texto().find(".OPERACIONES_CUANDO_NO_SE_CUMPLE ( ) .NOMBRE EN_LA_CASA .CUANDOEJECUTAR SOLOLAPRIMERAVEZ "
                         ".TIPOANDOR OR ]"),
            std::string::npos)
      << "the keys it does not show kept in place: " << Texto();
}

TEST_F(LogicaMision, TheNegatedAndWhenToCheckControlsAreStoredOnlyIntoTheConditionTheyShowed) {
  CEditorDlg* lista = Editor(MissionLogicDialog::ID_REGLAS);
  Pulsa(lista, RulesListDialog::ID_EDITA);
  CEditorDlg* regla = Activo();
  // Nothing shown yet: OK writes nothing into any condition.
  Selecciona(regla, RuleDialog::ID_CONDICIONES, 1);
  EXPECT_TRUE(regla->IsChecked(RuleDialog::ID_NEGADA)) << "CondEvento's NEGADA 1 shown";
  dlg::Check(regla->GetHandle(), RuleDialog::ID_NEGADA, 0);
  Selecciona(regla, RuleDialog::ID_CONDICIONES, 0);  // stores into CondEvento, shows CondBichoEnZona
  // Changes when CondBichoEnZona is checked, just before that condition is deleted. If the value
  // leaked into the remaining condition, the SIEMPRE expected below would not be there.
  Selecciona(regla, RuleDialog::ID_COMPROBAR, 1);
  // The shown condition deleted: the controls belong to none, and OK writes nowhere.
  Pulsa(regla, RuleDialog::ID_MENOS_COND);
  AceptaTodo();
  const std::string t = Texto();
  // NEGADA goes from 1 to 0, and .CUANDOCOMPROBAR appears although the mission did not have it:
  // storing writes both controls.
  EXPECT_NE(t.find(".CONDICIONES ( ( CondEvento [ .EVENTO ENTR .NEGADA 0 .CUANDOCOMPROBAR SIEMPRE ] ) )"), std::string::npos)
      << t;
}

TEST_F(LogicaMision, AddingConditionsRefusesFlagsWithoutFlagsAndABareDuplicateAndOpensOnlyClassesWithDialogs) {
  CEditorDlg* lista = Editor(MissionLogicDialog::ID_REGLAS);
  Pulsa(lista, RulesListDialog::ID_EDITA);
  CEditorDlg* regla = Activo();
  // With no flag names there is nothing for a flag condition or operation to refer to, so both
  // additions are refused, with a message each.
  g_pMissionEditor->FlagNames().FreeAll();
  AnadeClase(regla, false, "CondFlagIntendencia");
  AnadeClase(regla, true, "OperCambiaFlagIntendencia");
  EXPECT_EQ(cajas.messages.size(), 2u);
  EXPECT_TRUE(cajas.Shown("Atenci\xF3n|No hay a\xFAn flags de intendencia"));
  EXPECT_EQ(regla->ListGetCount(RuleDialog::ID_CONDICIONES), 2);
  AnadeClase(regla, false, "CondZonaConSoldados");
  EXPECT_EQ(Activo(), regla) << "no dialog for CondZonaConSoldados";
  EXPECT_EQ(Linea(regla, RuleDialog::ID_CONDICIONES, 2), "CondZonaConSoldados") << "listed at once";
  // The rule's own CondEvento is listed without its event, so its line equals the bare name and
  // blocks another one.
  AnadeClase(regla, false, "CondEvento");
  EXPECT_EQ(regla->ListGetCount(RuleDialog::ID_CONDICIONES), 3) << "the bare name already there";
  AnadeClase(regla, false, "CondBichoMuerto");
  CEditorDlg* muerto = Activo();
  ASSERT_NE(dynamic_cast<RuleUnitDialog*>(muerto), nullptr);
  EXPECT_EQ(muerto->Titulo(), "Condici\xF3n Bicho Muerto");
  // COMANDO and GUARDIA, the units in the mission's .BICHOS.
  EXPECT_EQ(muerto->ListGetCount(RuleUnitDialog::ID_BICHOS), 2);
  // Accepted without choosing a unit, so the line remains the bare class name and the next attempt
  // is refused.
  Acepta(muerto);
  AnadeClase(regla, false, "CondBichoMuerto");
  EXPECT_EQ(Activo(), regla) << "a second bare CondBichoMuerto refused";
  Selecciona(regla, RuleDialog::ID_CONDICIONES, 3);
  Pulsa(regla, RuleDialog::ID_EDITA_COND);
  muerto = Activo();
  // The second unit in the list is GUARDIA; the double click chooses it, and OK puts it into the
  // entry's summary.
  dlg::DoubleClick(muerto->GetHandle(), RuleUnitDialog::ID_BICHOS, 1);
  Acepta(muerto);
  EXPECT_EQ(Linea(regla, RuleDialog::ID_CONDICIONES, 3), "CondBichoMuerto (GUARDIA)");
  AnadeClase(regla, false, "CondBichoMuerto");
  EXPECT_NE(Activo(), regla) << "with its unit in brackets the first no longer blocks another";
  Cancela(Activo());
  AceptaTodo();
  // The three added conditions appear in the order of adding. The last one was listed before its
  // dialog opened, so cancelling that dialog does not take it away, unlike a new reactivity.
  EXPECT_NE(Texto().find("( CondZonaConSoldados [ .NEGADA 0 .CUANDOCOMPROBAR SIEMPRE ] ) "
                         "( CondBichoMuerto [ .NEGADA 0 .CUANDOCOMPROBAR SIEMPRE .BICHO GUARDIA ] ) "
                         "( CondBichoMuerto [ .NEGADA 0 .CUANDOCOMPROBAR SIEMPRE ] ) )"),
            std::string::npos)
      << "the cancelled one stays with its empty parameters: " << Texto();
}

TEST_F(LogicaMision, TheParameterDialogsStoreTheFirstFlagFourLettersOfAnEventAndEachSectorFlagOnce) {
  CEditorDlg* lista = Editor(MissionLogicDialog::ID_REGLAS);
  Pulsa(lista, RulesListDialog::ID_MAS);
  CEditorDlg* regla = Activo();
  AnadeClase(regla, false, "CondFlagIntendencia");
  EXPECT_TRUE(Activo()->IsChecked(RuleFlagDialog::ID_VALOR)) << "a new condition holds when the flag is true";
  // Accepted without choosing a flag, which stores DENTRO_CASA, the first name in the mission's
  // .FLAGS.
  Acepta(Activo());
  AnadeClase(regla, true, "OperLanzaEvento");
  // Six letters are typed and the first four are kept, as the operation's line shows further down.
  dlg::Type(Activo()->GetHandle(), RuleEventDialog::ID_EVENTO, "ABCDEF");
  Acepta(Activo());
  AnadeClase(regla, true, "OperCambiaFlagsSectores");
  CEditorDlg* flags = Activo();
  for (int k = 0; k < 2; ++k) {
    Selecciona(flags, SectorFlagsDialog::ID_COMBO_ACTIVAR, 1);
    Pulsa(flags, SectorFlagsDialog::ID_MAS_ACTIVAR);
  }
  EXPECT_EQ(flags->ListGetCount(SectorFlagsDialog::ID_ACTIVAR), 1) << "OCLUSOR once";
  // Each sector dialog is accepted as it opens, so three empty references are added.
  for (int k = 0; k < 3; ++k) {
    Pulsa(flags, SectorFlagsDialog::ID_MAS_SECTOR);
    ASSERT_NE(dynamic_cast<SectorDialog*>(Activo()), nullptr);
    Acepta(Activo());
  }
  // The lines are numbered from 0. With the first one deleted, the next moves up to place 0 but
  // still reads "Sector 1".
  Selecciona(flags, SectorFlagsDialog::ID_SECTORES, 0);
  Pulsa(flags, SectorFlagsDialog::ID_MENOS_SECTOR);
  EXPECT_EQ(Linea(flags, SectorFlagsDialog::ID_SECTORES, 0), "Sector 1") << "kept until loaded again";
  Acepta(flags);
  EXPECT_EQ(Linea(regla, RuleDialog::ID_OPERACIONES, 0), "OperLanzaEvento (ABCD)");
  AceptaTodo();
  const std::string t = Texto();
  EXPECT_NE(t.find("( CondFlagIntendencia [ .NEGADA 0 .CUANDOCOMPROBAR SIEMPRE .NOMBREFLAG DENTRO_CASA "
                   ".VALORQUEMEACTIVA 1 ] )"),
            std::string::npos)
      << t;
  // Two empty blocks remain of the three, the flag chosen twice is written once, and the list of
  // flags to clear is written even though it is empty.
  EXPECT_NE(t.find("( OperCambiaFlagsSectores [ .SECTORES ( [ ] [ ] ) "
                   ".FLAGSPARAACTIVAR ( OCLUSOR ) .FLAGSPARABORRAR ( ) ] )"),
            std::string::npos)
      << t;
}

TEST_F(LogicaMision, ASectorReferenceByNameNeverWritesAPointAndByPositionNeverAName) {
  CEditorDlg* lista = Editor(MissionLogicDialog::ID_REGLAS);
  Pulsa(lista, RulesListDialog::ID_MAS);
  CEditorDlg* regla = Activo();
  AnadeClase(regla, false, "CondBichoEnSector");
  CEditorDlg* cond = Activo();
  Pulsa(cond, RuleUnitDialog::ID_SECTOR);
  CEditorDlg* sector = Activo();
  ASSERT_NE(dynamic_cast<SectorDialog*>(sector), nullptr);
  // A new reference starts by position.
  EXPECT_TRUE(sector->IsChecked(SectorDialog::ID_POR_POSICION));
  // Typed before switching to the name. The box is then disabled, and the reference loads by name
  // when it is opened again.
  dlg::Type(sector->GetHandle(), SectorDialog::ID_POSICION, "10 20 0");
  dlg::Check(sector->GetHandle(), SectorDialog::ID_POR_NOMBRE, 1);
  EXPECT_TRUE(sector->IsControlEnabled(SectorDialog::ID_NOMBRE));
  EXPECT_FALSE(sector->IsControlEnabled(SectorDialog::ID_POSICION));
  dlg::Type(sector->GetHandle(), SectorDialog::ID_NOMBRE, "SALON");
  dlg::Type(sector->GetHandle(), SectorDialog::ID_ESCENARIO, "CASA");
  Acepta(sector);
  Pulsa(cond, RuleUnitDialog::ID_SECTOR);
  sector = Activo();
  EXPECT_TRUE(sector->IsChecked(SectorDialog::ID_POR_NOMBRE)) << "loaded by name";
  // The way back: the name SALON and the scenario CASA are already stored in the condition, so
  // changing to a position has to remove them.
  dlg::Check(sector->GetHandle(), SectorDialog::ID_POR_POSICION, 1);
  dlg::Type(sector->GetHandle(), SectorDialog::ID_POSICION, "10 20 0");
  // Emptied so that the scenario goes as well: the block expected at the end holds the point and
  // nothing else.
  dlg::Type(sector->GetHandle(), SectorDialog::ID_ESCENARIO, "");
  Acepta(sector);
  AceptaTodo();
  EXPECT_NE(Texto().find(".SECTOR [ .XYZ ( 10 20 0 ) ]"), std::string::npos) << Texto();
}

TEST_F(LogicaMision, RuleEntryLinesCutALongSummaryAndTheWholeLine) {
  // Built as in the mission file: the class name first, then the block with its parameters.
  EditorListNode entrada;
  entrada.Append(std::make_unique<EditorValueNode>("OperLanzaEvento"));
  auto bloque = std::make_unique<EditorBlockNode>();
  // Far longer than the four letters the event dialog stores, so the entry is built directly.
  bloque->Append("EVENTO", std::make_unique<EditorValueNode>(std::string(450, 'E')));
  entrada.Append(std::move(bloque));
  const std::string linea = RuleEntryLine(&entrada);
  // The summary keeps 199 of the 450 letters, and the class name and both brackets are added
  // around it: 17 + 199 + 1 = 217 characters.
  EXPECT_EQ(linea.size(), std::string("OperLanzaEvento (").size() + 199 + 1);
  EXPECT_EQ(RuleEntryLine(nullptr), "");
}

TEST_F(LogicaMision, ACancelledNewReactivityGoesAndACancelledEditKeepsItsEntry) {
  CEditorDlg* reacts = Editor(MissionLogicDialog::ID_REACTS);
  ASSERT_NE(dynamic_cast<ReactsDialog*>(reacts), nullptr);
  EXPECT_EQ(Linea(reacts, ReactsDialog::ID_LISTA, 0), "PATIO ESTANQUE AGUA");
  Pulsa(reacts, ReactsDialog::ID_MAS);
  ASSERT_NE(dynamic_cast<ReactDialog*>(Activo()), nullptr);
  EXPECT_FALSE(Activo()->HasText(ReactDialog::ID_EVENTO)) << "an undefined scenario loads nothing";
  // No running world: no scenario to choose, and OK is refused.
  Pulsa(Activo(), IDOK);
  EXPECT_TRUE(cajas.Shown("Atenci\xF3n|Debe seleccionar un escenario de los disponibles"));
  Cancela(Activo());
  // The entry added by "+" is taken out again when its dialog is cancelled, leaving the one from
  // the mission.
  EXPECT_EQ(reacts->ListGetCount(ReactsDialog::ID_LISTA), 1);
  Pulsa(reacts, ReactsDialog::ID_EDITA);
  Cancela(Activo());
  EXPECT_EQ(reacts->ListGetCount(ReactsDialog::ID_LISTA), 1) << "an entry opened by ? stays";
  AceptaTodo();
  EXPECT_NE(Texto().find(".REACTS ( [ .ESC PATIO .ZONA ESTANQUE .EVENTO AGUA .REPETIBLE 1 ] )"), std::string::npos) << Texto();
}

TEST_F(LogicaMision, TheEndOfTheMissionTakesPickedUnitsOnceKeepsItsMessageAndTheDemoModeDropsItsKeysWhenOff) {
  CEditorDlg* fin = Editor(MissionLogicDialog::ID_FIN);
  ASSERT_NE(dynamic_cast<EndMissionDialog*>(fin), nullptr);
  // The unit picker's line of the token double-clicked.
  const auto elige = [&](int32_t iBoton, const char* szToken) {
    Pulsa(fin, iBoton);
    CEditorDlg* picker = Activo();
    ASSERT_NE(picker, fin);
    dlg::DoubleClick(picker->GetHandle(), 1052, picker->ListFindExact(1052, -1, szToken));
    sistema.Run();
    sistema.Run();
  };
  // GUARDIA is already an objective in the mission, so picking it again adds no line. COMANDO
  // makes the second.
  elige(EndMissionDialog::ID_MAS_OBJETIVO, "GUARDIA");
  elige(EndMissionDialog::ID_MAS_OBJETIVO, "COMANDO");
  EXPECT_EQ(fin->ListGetCount(EndMissionDialog::ID_OBJETIVOS), 2) << "GUARDIA once";
  elige(EndMissionDialog::ID_MAS_VIP, "COMANDO");
  ASSERT_NE(dynamic_cast<VipDialog*>(Activo()), nullptr);
  // The unit is already in the list when its own dialog opens, so cancelling loses only the
  // changes made there. It is written with .TIENEQUEHUIR 0.
  Cancela(Activo());
  EXPECT_EQ(Linea(fin, EndMissionDialog::ID_VIPS, 0), "COMANDO") << "kept when its dialog is cancelled";
  // Removes GUARDIA, so COMANDO is the objective left in the saved text.
  Selecciona(fin, EndMissionDialog::ID_OBJETIVOS, 0);
  Pulsa(fin, EndMissionDialog::ID_MENOS_OBJETIVO);
  // Chosen too early on purpose: adding a sector reloads the dialog from what is stored, and the
  // vehicle is not stored until OK. It is chosen again afterwards, and then it is kept.
  elige(EndMissionDialog::ID_ELIGE_VEHICULO, "COMANDO");
  Pulsa(fin, EndMissionDialog::ID_MAS_SECTOR);
  Acepta(Activo());
  EXPECT_EQ(Linea(fin, EndMissionDialog::ID_SECTORES, 0), "Sector ?") << "a line for a sector not found";
  EXPECT_FALSE(fin->HasText(EndMissionDialog::ID_VEHICULO)) << "a chosen vehicle not yet stored goes with a reload";
  elige(EndMissionDialog::ID_ELIGE_VEHICULO, "GUARDIA");
  Acepta(fin);
  CEditorDlg* demo = Editor(MissionLogicDialog::ID_DEMO);
  EXPECT_TRUE(demo->IsControlEnabled(DemoModeDialog::ID_TIEMPO));
  // Switching the mode off disables its fields, and storing writes just the switch: the mission's
  // .TIEMPODEMO and .EVENTOALINICIO go.
  dlg::Check(demo->GetHandle(), DemoModeDialog::ID_ACTIVO, 0);
  EXPECT_FALSE(demo->IsControlEnabled(DemoModeDialog::ID_EVENTO));
  AceptaTodo();
  const std::string t = Texto();
  // .MSG_ABORTADO was not touched and keeps its place. The sector accepted without data is saved
  // as an empty block.
  EXPECT_NE(t.find(".FINMISION [ .MSG_ABORTADO TXT1 .OBJETIVOS ( COMANDO ) .BICHOSVIP ( [ .BICHO COMANDO .TIENEQUEHUIR 0 ] ) "
                   ".SECTORESHUIDA ( [ ] ) .VEHICULOHUIDA GUARDIA ]"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find(".MODODEMO [ .HAYMODODEMO 0 ]"), std::string::npos) << t;
}

TEST_F(LogicaMision, InterludeEventsListEveryElementAndWriteTheInclinationUnderTheKeyTheGameReads) {
  CEditorDlg* lista = Editor(MissionLogicDialog::ID_EVENTOS);
  ASSERT_NE(dynamic_cast<InterludeEventsDialog*>(lista), nullptr);
  EXPECT_EQ(Linea(lista, InterludeEventsDialog::ID_LISTA, 1), "<Sin_Evento>");
  // "-" on the line of the element without an event deletes that one.
  Selecciona(lista, InterludeEventsDialog::ID_LISTA, 1);
  Pulsa(lista, InterludeEventsDialog::ID_MENOS);
  EXPECT_EQ(Linea(lista, InterludeEventsDialog::ID_LISTA, 1), "INT3");
  Selecciona(lista, InterludeEventsDialog::ID_LISTA, 0);
  Pulsa(lista, InterludeEventsDialog::ID_EDITA);
  CEditorDlg* ev = Activo();
  ASSERT_NE(dynamic_cast<InterludeEventDialog*>(ev), nullptr);
  char sz[32] = {};
  ev->GetText(InterludeEventDialog::ID_INCLINACION, sz, sizeof sz);
  EXPECT_STREQ(sz, "40") << "read from the older key";
  AceptaTodo();
  // .INCLINACION_CAMARA is gone, and its value, 40, is stored at the end of the block as
  // .ANGULO_INCLINACION.
  EXPECT_NE(Texto().find("[ .EVENTO INT1 .ANGULO_CAMARA 90 .ANGULO_INCLINACION 40 ] [ .EVENTO INT3 ] )"), std::string::npos)
      << Texto();
}

TEST(AngulosBinarios, TurnIntoWholeSignedDegreesTruncatedTowardZero) {
  // A full turn is 2^32, and the upper half counts as negative, so 0x80000000 is -180 and not 180.
  // 0x0B60B60B is a hair under 16 degrees and gives 15; its negative, 0xF49F49F5, gives -15, where
  // rounding down would give -16. For the same reason 0xFFFFFFFF, just below zero, gives 0.
  const struct {
    uint32_t u;
    int32_t iGrados;
  } casos[] = {{0, 0}, {0x40000000u, 90}, {0xC0000000u, -90}, {0x80000000u, -180}, {1, 0}, {0xFFFFFFFFu, 0},
               {0x0B60B60Bu, 15}, {0xF49F49F5u, -15}};
  for (const auto& c : casos) EXPECT_EQ(BinaryAngleToDegrees(c.u), c.iGrados) << std::hex << c.u;
}

TEST_F(LogicaMision, ScenariosAreAddedAsPlaceholdersAndSavedWithTheirExtensionsCamerasAndWaterHeight) {
  dlg::Tab(H(), MissionEditor::ID_PESTANAS, 1);
  dlg::Press(H(), 1188);
  CEditorDlg* lista = Activo();
  ASSERT_NE(dynamic_cast<ScenariosDialog*>(lista), nullptr);
  EXPECT_EQ(Linea(lista, ScenariosDialog::ID_LISTA, 0), "PATIO");
  Pulsa(lista, ScenariosDialog::ID_EDITA);
  CEditorDlg* esc = Activo();
  ASSERT_NE(dynamic_cast<ScenarioDialog*>(esc), nullptr);
  char sz[64] = {};
  esc->GetText(ScenarioDialog::ID_SECTORES, sz, sizeof sz);
  EXPECT_STREQ(sz, "PATIO");
  esc->GetText(ScenarioDialog::ID_FICHERO, sz, sizeof sz);
  EXPECT_STREQ(sz, "PATIO.ESC") << "only .MA2 is cut off a 2D scenario's file";
  // Accepted without changes, to show what merely opening and storing a scenario does to its text.
  Acepta(esc);
  Pulsa(lista, ScenariosDialog::ID_MAS);
  esc = Activo();
  dlg::Check(esc->GetHandle(), ScenarioDialog::ID_3D, 1);
  EXPECT_TRUE(esc->IsControlEnabled(ScenarioDialog::ID_CAMARAS));
  // Extra blanks around and between the numbers are ignored: three cameras are saved.
  dlg::Type(esc->GetHandle(), ScenarioDialog::ID_CAMARAS, " 10  20 30 ");
  // A name without an extension gets .MBI in a 3D scenario.
  dlg::Type(esc->GetHandle(), ScenarioDialog::ID_FICHERO, "NUEVO");
  // With the zoom box empty, no .ZOOM_BASE is written for this scenario.
  dlg::Type(esc->GetHandle(), ScenarioDialog::ID_ZOOM, "");
  // Relative height is what makes the 12 go under .ZSUPERFICIESOBRESECTOR.
  dlg::Check(esc->GetHandle(), ScenarioDialog::ID_ZRELATIVA, 1);
  dlg::Type(esc->GetHandle(), ScenarioDialog::ID_ZSOBRESECTOR, "12");
  Acepta(esc);
  EXPECT_EQ(Linea(lista, ScenariosDialog::ID_LISTA, 1), "<Escenario_Sin_Nombre>");
  AceptaTodo();
  const std::string t = Texto();
  // .TIPO now comes before .NOMBRE, while the values are the ones that were loaded.
  EXPECT_NE(t.find("[ .TIPO 2D .NOMBRE PATIO .SECTORES PATIO.SEC .FICHERO PATIO.ESC .ZOOM_BASE 1.4 ]"), std::string::npos)
      << "every key it shows written again, in its order; a name with an extension of its own kept: " << t;
  // The sectors box was left as it opened, so just the extension is saved, in quotes.
  EXPECT_NE(t.find("[ .TIPO 3D .NOMBRE <Escenario_Sin_Nombre> .SECTORES \".SEC\" .FICHERO NUEVO.MBI .CAMARAS ( 10 20 30 ) "
                   ".ZSUPERFICIESOBRESECTOR 12 ]"),
            std::string::npos)
      << t;
}

}  // namespace VELTA_UNICO
