// The element dialogs on a small mission, driven by id as the developer works them: the element
// editor's components, lists, token and colour; the component forms; the ladder's connections and
// its crossing test; the graphic, polygon and cabin dialogs; the behaviour, patrol, door and
// window dialogs. What each writes back, what it keeps and what it drops.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "DialogoPrueba.h"
#include "Support/CapturaLog.h"
#include "EditorMisiones/DialogoDeslizadorAltura.h"
#include "EditorMisiones/DialogoElemento.h"
#include "EditorMisiones/DialogoEscala.h"
#include "EditorMisiones/DialogosComponentes.h"
#include "EditorMisiones/DialogosComportamientos.h"
#include "EditorMisiones/DialogosEntes.h"
#include "EditorMisiones/FabricaDialogos.h"
#include "EditorMisiones/DialogosPuertas.h"
#include "EditorMisiones/EditorHandles.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/MissionEditor.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVisores.h"
#include "Juego/Mundo/Sector.h"
#include "Juego/Unidades/Registros.h"

namespace VELTA_UNICO {

using namespace dialogo_prueba;
namespace dlg = test_support::dialogs;

namespace {

// Most units hold the case of one dialog. Keys out of order, a lower-case colour and extra keys
// such as .OTRA 9 or .EXTRA 1 are there so that a save shows what is reordered, matched, kept or
// dropped. Two tests patch this text by searching for ".DISPARADOR [ ]" and "[ .TOKEN OTRO", so
// those fragments must keep their exact spelling and spacing.
constexpr const char* kMision =
    "[ .MUNDO [ .BICHOS ( "
    "[ .POS [ .ESC PATIO .XYZ ( 60 80 0 ) ] .BANDO ALEMAN .TOKEN SOLDADO .ANGULO 10 "
    ".MOTOR ( MotorPeaton [ .VELMAX 3 .MANIOBRABILIDAD 2 ] ) .LISTAS ( SELE EJEC VISI ) .COLORPUNTOLIBRETA aleman ] "
    "[ .TOKEN OTRO .POS [ .ESC PATIO .XYZ ( 0 0 0 ) ] ] "
    "[ .TOKEN ESCALA .COMPORTAMIENTO ( ComporEscala [ .PUNTOALTO ( 140 150 40 ) .PUNTOBAJO ( 60 150 0 ) "
    ".DESTINO_SUBIDA [ .XYZ ( 1 2 3 ) .ESC PATIO .ANGULO_SUBIDA 10 .ZONASEL ( Charco [ ] ) ] ] ) ] "
    "[ .TOKEN CAJA .GRAPH [ .VOL ( Cilindro [ .RADIO 20 .ALTURA 30 ] ) ] "
    ".HABITACULO [ .TIPO CAMION .DATOS ( [ .XYZ ( 1 1 ) ] [ .XYZ ( 2 2 ) ] [ .XYZ ( 3 3 ) ] ) ] ] "
    "[ .TOKEN TIRADOR .COMPORTAMIENTO ( ComporPatrullero [ .DISPARADOR [ ] .VIGILADOR [ .CORTO 100 .NORMAL 200 ] ] ) ] "
    "[ .TOKEN TRANSFER .COMPORTAMIENTO ( ComporTransfer [ .PASAR [ .X 1 ] .POS [ .XYZ ( 1 2 3 ) .ESC PATIO ] ] ) ] "
    "[ .TOKEN BOMBA .COMPORTAMIENTO ( ComporBomba [ .RETARDO 30 .RADIOINI 5 ] ) ] "
    "[ .TOKEN TANQUE .COMPORTAMIENTO ( ComporTanque [ .VEL [ .NORMAL 2 .OTRA 9 ] .TORRETA [ .VELGIRO 3 .EXTRA 1 ] ] ) ] "
    "MACRO PUERTA_DENTRO token P1 PosMundo [ .XYZ ( 100 50 0 ) .ESC CASA ] puertadoble 1 posgraficodoble ( 1 2 3 ) "
    "abidoble X.ABI despatras 3 abi PUERTA.ABI ENDMACRO "
    "MACRO PUERTA_SECTOR Token PS BloqueadaDerecha 1 ENDMACRO "
    "MACRO VENTANA_DENTRO Token V1 PosMundo [ .XYZ ( 10 20 0 ) .ESC CASA ] Cable C1 PosCanalon ( 1 2 3 ) Salta 1 "
    "MarcoVentana [ .MARCO_P1 ( 0 0 10 ) .MARCO_P2 ( 40 0 10 ) .ALTURA_MARCO 25 ] ENDMACRO "
    ") .ENTES ( ( EntePatrulla [ .TOKEN PAT .DETIENE 1 .CARCEL JAULA .PATRULLAJE [ .RECPATRULLA [ ] ] ] ) ) "
    ".HUELLAS [ ] ] .VISORES [ .XYZ ( 5 6 7 ) .ESC PATIO .CAMARA 9 ] ]";

// Registry rows by name only: the dialogs list names, they make nothing.
template <class Base, size_t N>
std::array<TEntradaRegistro<Base>, N> Filas(const std::array<const char*, N>& nombres) {
  std::array<TEntradaRegistro<Base>, N> f{};
  // The maker pointer is null, so a test may list or choose these names but must not have a
  // registry build an object from them.
  for (size_t i = 0; i < N; ++i) f[i] = {nombres[i], nullptr};
  return f;
}
// These tables live at namespace scope, so the rows stay valid for as long as a registry may refer
// to them. The names must match the component table and the types used in the mission text,
// capitals included.
auto g_Vistas = Filas<Vista, 1>({"VistaTriangular"});
auto g_Motores = Filas<Motor, 2>({"MotorPeaton", "MotorRuedas"});
auto g_Compor = Filas<CComportamiento, 6>(
    {"ComporUsuario", "ComporEscala", "ComporTanque", "ComporPatrullero", "ComporBomba", "ComporTransfer"});
auto g_Zonas = Filas<ZonaSeleccion, 2>({"Cilindro", "Poly3d"});
auto g_Volumenes = Filas<CVolumenColision, 2>({"Cilindro", "Poligono"});
auto g_Animadores = Filas<Animador, 1>({"AnimadorHumano"});

// Tests work on whatever dialog is active in the global mission editor: open an element, press
// controls by id, accept or cancel level by level, then compare the text of the tree.
class DialogosElementos : public DialogoEditor {
 protected:
  // The order matters: the base fixture sets up files and windows, the registries are filled
  // before a dialog can list them, and the mission is on disk before it is loaded. Clearing the
  // messages last leaves each test with only the boxes it causes.
  void SetUp() override {
    DialogoEditor::SetUp();
    g_RegistroVistas.SetFilas(g_Vistas);
    g_RegistroMotores.SetFilas(g_Motores);
    g_RegistroComportamientos.SetFilas(g_Compor);
    g_RegistroZonasSeleccion.SetFilas(g_Zonas);
    g_RegistroVolumenes.SetFilas(g_Volumenes);
    g_RegistroAnimadores.SetFilas(g_Animadores);
    dir.write("DATA/MISIONES/M01/M01.mis", kMision);
    MissionEditor::OpenOrShow();
    ASSERT_NE(g_pMissionEditor, nullptr);
    g_pMissionEditor->LoadMission("M01", "M01");
    cajas.messages.clear();
  }
  void TearDown() override {
    // The editor may be null when the check in SetUp failed. Dialogs are ended and the window
    // system run before the registries are emptied, so they go while the names they list still
    // exist.
    if (g_pMissionEditor) g_pMissionEditor->ForceEnd();
    sistema.Run();
    sistema.Run();
    g_RegistroVistas.SetFilas({});
    g_RegistroMotores.SetFilas({});
    g_RegistroComportamientos.SetFilas({});
    g_RegistroZonasSeleccion.SetFilas({});
    g_RegistroVolumenes.SetFilas({});
    g_RegistroAnimadores.SetFilas({});
    DialogoEditor::TearDown();
  }
  // The answer changes with every dialog opened or closed, so it is asked again after each step. A
  // test that needs one particular dialog while another is on top keeps its own pointer or handle.
  CEditorDlg* Activo() const { return g_pMissionEditor->GetActiveDialog(); }
  uintptr_t H() const { return Activo()->GetHandle(); }
  // The element's dialog, as the element list opens it.
  ElementDialog* Elemento(const char* szToken) {
    g_pMissionEditor->OpenElementDialog(g_pMissionEditor->FindUnit(szToken, nullptr, nullptr), szToken);
    // The cast gives null when the active dialog is of another class, so a test can check that the
    // element editor is really open.
    return dynamic_cast<ElementDialog*>(Activo());
  }
  // Accepts one level only. Run() lets the closing finish, so the parent is the active dialog for
  // the next call; a form inside an element therefore takes two calls, the innermost first. A
  // refused OK leaves the same dialog active.
  void Acepta() {
    dlg::Press(H(), IDOK);
    sistema.Run();
  }
  void Cancela() {
    dlg::Press(H(), IDCANCEL);
    sistema.Run();
  }
  // The element's text on one line, each run of blanks and line ends as one blank.
  std::string Bloque(const char* szToken) {
    // An unknown token gives an empty text, in which any search fails. A test for something being
    // absent is thus only meaningful with a token that exists.
    EditorNode* e = g_pMissionEditor->FindUnit(szToken, nullptr, nullptr);
    std::string plano;
    for (char c : e ? WriteEditorTree(*e) : std::string()) {
      const bool bBlanco = c == ' ' || c == '\r' || c == '\n';
      if (!bBlanco) plano += c;
      else if (!plano.empty() && plano.back() != ' ') plano += ' ';
    }
    while (!plano.empty() && plano.back() == ' ') plano.pop_back();
    // The trailing blank is removed because some tests compare the whole text for equality.
    return plano;
  }
  // The same flattening for the whole tree, used for macros and for blocks that are not elements.
  // The trailing blank may stay, since the result is only searched.
  std::string Documento() {
    std::string plano;
    for (char c : WriteEditorTree(*g_pMissionEditor->GetRoot())) {
      const bool bBlanco = c == ' ' || c == '\r' || c == '\n';
      if (!bBlanco) plano += c;
      else if (!plano.empty() && plano.back() != ' ') plano += ' ';
    }
    return plano;
  }
  // The row is looked up by its whole text, from the start of the list, and selected through the
  // window as a user would, so the dialog's handler runs. That handler may open a component's
  // form, and Activo() is then the form.
  void Elige(int32_t iCombo, const char* szTexto) { dlg::Select(H(), iCombo, Activo()->ComboFindExact(iCombo, -1, szTexto)); }
  // The component's dialog of the element's behaviour, through its "?".
  CEditorDlg* Comportamiento(const char* szToken) {
    // The element's dialog stays open underneath, so saving from here needs one Acepta() for the
    // behaviour and another for the element.
    Elemento(szToken);
    dlg::Press(H(), ElementDialog::ID_VER_COMPOR);
    return Activo();
  }
};

}  // namespace

// --- The element editor -------------------------------------------------------------------------

TEST_F(DialogosElementos, OkWithoutChangesPutsTokenAndPosFirstKeepsUnshownListsAndMatchesTheColour) {
  ASSERT_NE(Elemento("SOLDADO"), nullptr);
  EXPECT_FALSE(Activo()->IsControlEnabled(ElementDialog::ID_MOTOR)) << "an existing component's type is fixed";
  EXPECT_TRUE(Activo()->IsChecked(ElementDialog::ID_SELECCIONABLE));
  EXPECT_TRUE(Activo()->IsChecked(ElementDialog::ID_VISIBLE));
  Acepta();
  // Compared with the mission text, TOKEN and POS move to the front and XYZ goes before ESC. The
  // lists become VISI SELE EJEC: the two with ticked boxes first, then EJEC, which is kept. An
  // empty ZONASELECCION appears, and the colour "aleman" is matched without regard to case and
  // saved as ALEMAN.
  EXPECT_EQ(Bloque("SOLDADO"),
            "[ .TOKEN SOLDADO .POS [ .XYZ ( 60 80 0 ) .ESC PATIO ] .BANDO ALEMAN .MOTOR ( MotorPeaton [ .VELMAX 3 "
            ".MANIOBRABILIDAD 2 ] ) .ANGULO 10 .LISTAS ( VISI SELE EJEC ) .ZONASELECCION [ ] .COLORPUNTOLIBRETA ALEMAN ]");
}

TEST_F(DialogosElementos, AChosenComponentOpensItsDialogCancelRemovesItAndOneWithoutDialogStaysAtOnce) {
  ASSERT_NE(Elemento("OTRO"), nullptr);
  Elige(ElementDialog::ID_VISTA, "(sin vista)");
  EXPECT_EQ(Activo()->Titulo().rfind("Editor de bicho", 0), 0u) << "the first entry opens nothing";
  Elige(ElementDialog::ID_MOTOR, "MotorRuedas");
  ASSERT_EQ(Activo()->Titulo(), "Motor ruedas");
  // The motor was only made by choosing it, so Cancel in its form takes the key away again, puts
  // the combo back on row 0 and leaves it free for another choice.
  Cancela();
  ASSERT_NE(dynamic_cast<ElementDialog*>(Activo()), nullptr);
  EXPECT_FALSE(Activo()->GetNodeHandle()->HasKey("MOTOR"));
  EXPECT_EQ(Activo()->ComboGetCurSel(ElementDialog::ID_MOTOR), 0);
  EXPECT_TRUE(Activo()->IsControlEnabled(ElementDialog::ID_MOTOR));
  Elige(ElementDialog::ID_COMPOR, "ComporUsuario");
  EXPECT_NE(dynamic_cast<ElementDialog*>(Activo()), nullptr) << "no dialog for it";
  // A type without a form has nothing to cancel, so it is in place at once and its combo is locked
  // like that of an existing component.
  EXPECT_FALSE(Activo()->IsControlEnabled(ElementDialog::ID_COMPOR));
  // Cancelling a later child leaves the behaviour.
  dlg::Press(H(), ElementDialog::ID_USAHAB);
  // The literal is split because a hexadecimal escape takes every hex digit after it, and the "c"
  // of "culo" would be read as part of the character.
  ASSERT_EQ(Activo()->Titulo(), "Usar habit\xE1" "culo");
  Cancela();
  Elige(ElementDialog::ID_VISTA, "VistaTriangular");
  ASSERT_EQ(Activo()->Titulo(), "Vista Triangular");
  // Control 1030 of this form is saved as RANGOMAX, as the text compared below shows.
  dlg::Type(H(), 1030, "250");
  Acepta();
  Acepta();
  // The cabin-use block its button made stays, empty, after its own dialog's Cancel.
  EXPECT_EQ(Bloque("OTRO"),
            "[ .TOKEN OTRO .POS [ .XYZ ( 0 0 0 ) .ESC PATIO ] .COMPORTAMIENTO ( ComporUsuario [ ] ) .USAHAB [ ] "
            ".VISTA ( VistaTriangular [ .RANGOMAX 250 ] ) .ANGULO 0 .LISTAS ( ) ]");
}

TEST_F(DialogosElementos, TheComponentTableIsExactAndServesEveryKey) {
  struct TCaso {
    const char* szTipo;
    const char* szPlantilla;
  };
  // The match is exact: "Cilindro" has a template and "cilindro" has none. Poligono and Poly3d, a
  // volume and a selection zone, share one template. A null marks a type that has no form.
  const TCaso casos[] = {{"Cilindro", "IDD_ZCYLINDER"}, {"Poligono", "IDD_ZPOLY3D"},  {"Poly3d", "IDD_ZPOLY3D"},
                         {"ComporTanque", "IDD_CTANQUE"}, {"ComporEscala", "IDD_CESCALA"}, {"ComporUsuario", nullptr},
                         {"Bitmap", nullptr},             {"cilindro", nullptr},          {"VistaTriangular", "IDD_VTRIANGULAR"}};
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.szTipo);
    const char* p = ElementDialog::ComponentDialog(c.szTipo);
    // Null is turned into an empty string on both sides, since building a std::string from a null
    // pointer is undefined.
    EXPECT_EQ(p ? std::string(p) : "", c.szPlantilla ? std::string(c.szPlantilla) : "");
  }
}

TEST_F(DialogosElementos, MinusAsksAndDeletesOnlyOnYes) {
  ASSERT_NE(Elemento("SOLDADO"), nullptr);
  // The answer is scripted before the press because the question is asked while the press is being
  // handled.
  cajas.Answer(false);
  dlg::Press(H(), ElementDialog::ID_BORRA_MOTOR);
  EXPECT_TRUE(cajas.Asked("\xBF" " Est\xE1 seguro de querer borrar el motor ?"));
  EXPECT_TRUE(Activo()->GetNodeHandle()->HasKey("MOTOR"));
  cajas.Answer(true);
  dlg::Press(H(), ElementDialog::ID_BORRA_MOTOR);
  EXPECT_FALSE(Activo()->GetNodeHandle()->HasKey("MOTOR"));
  // With the motor gone the combo is enabled again, so another type can be chosen.
  EXPECT_TRUE(Activo()->IsControlEnabled(ElementDialog::ID_MOTOR));
}

TEST_F(DialogosElementos, TheTokenIsCheckedInItsSavedForm) {
  struct TCaso {
    const char* szTexto;
    bool bAceptado;
  };
  // SOLDADO is the element's own token and so no repetition, while OTRO belongs to another unit.
  // The two long ones have 32 and 31 characters, which puts the limit at 31. The parenthesis in
  // the last one is a delimiter of the tree's text.
  const TCaso casos[] = {{"SOLDADO", true},
                         {"OTRO", false},
                         {"NUEVO SOLDADO", true},
                         {"TOKEN_DE_TREINTA_Y_DOS_LETRAS_XX", false},
                         {"TOKEN_DE_TREINTA_Y_UNA_LETRAS_X", true},
                         {"MAL(", false}};
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.szTexto);
    // Loaded again for each case, because an accepted token renames the element and the next case
    // looks for SOLDADO.
    g_pMissionEditor->LoadMission("M01", "M01");
    ASSERT_NE(Elemento("SOLDADO"), nullptr);
    cajas.messages.clear();
    dlg::Type(H(), ElementDialog::ID_TOKEN, c.szTexto);
    Acepta();
    // The message must appear exactly when the token is refused, so an accepted token with a
    // warning fails too.
    EXPECT_EQ(cajas.Shown("Token repetido o no v\xE1lido."), !c.bAceptado);
    if (!c.bAceptado) {
      // Refused, the dialog stays: its own token back, it closes.
      ASSERT_NE(dynamic_cast<ElementDialog*>(Activo()), nullptr);
      dlg::Type(H(), ElementDialog::ID_TOKEN, "SOLDADO");
      Acepta();
      continue;
    }
    // Blanks are saved as underscores: "NUEVO SOLDADO" is found afterwards as NUEVO_SOLDADO.
    std::string guardado = c.szTexto;
    for (char& ch : guardado)
      if (ch == ' ') ch = '_';
    EXPECT_NE(g_pMissionEditor->FindUnit(guardado.c_str(), nullptr, nullptr), nullptr);
  }
}

TEST_F(DialogosElementos, TheEmptyColourDeletesTheKeyAndAShortPositionIsPadded) {
  ASSERT_NE(Elemento("SOLDADO"), nullptr);
  // Row 0 is the empty colour. Choosing it removes the key instead of saving an empty value.
  dlg::Select(H(), ElementDialog::ID_COLOR, 0);
  // Two numbers are typed where three are saved: "7 8" becomes ( 7 8 0 ), and the scenario stays
  // PATIO.
  Activo()->SetText(ElementDialog::ID_POS, "7 8");
  Acepta();
  EXPECT_EQ(Bloque("SOLDADO").find("COLORPUNTOLIBRETA"), std::string::npos) << Bloque("SOLDADO");
  EXPECT_NE(Bloque("SOLDADO").find(".POS [ .XYZ ( 7 8 0 ) .ESC PATIO ]"), std::string::npos) << Bloque("SOLDADO");
}

// --- Component forms ------------------------------------------------------------------------------

TEST_F(DialogosElementos, AMotorFormDeletesAClearedKeyAndKeepsTheKeysItDoesNotShow) {
  ASSERT_NE(Elemento("SOLDADO"), nullptr);
  dlg::Press(H(), ElementDialog::ID_VER_MOTOR);
  ASSERT_EQ(Activo()->Titulo(), "Motor peat\xF3n");
  // The title is searched by its plain-letter beginning, which avoids the accented character.
  EXPECT_EQ(dlg::Control(*dlg::Find("Motor peat"), 1032)->text, "3");
  // Control 1032 shows VELMAX. Emptied, it removes the key, so the saved block has no VELMAX at
  // all.
  dlg::Type(H(), 1032, "");
  // Control 1030 is saved as VELANGULARMAX. A value with a blank is written in quotes, as
  // otherwise it would read back as two words.
  dlg::Type(H(), 1030, "a b");
  Acepta();
  Acepta();
  EXPECT_NE(Bloque("SOLDADO").find(".MOTOR ( MotorPeaton [ .MANIOBRABILIDAD 2 .VELANGULARMAX \"a b\" ] )"),
            std::string::npos)
      << Bloque("SOLDADO");
}

TEST_F(DialogosElementos, TheShooterTakesTheFirstSortedWeaponAndThePrefixOfItsKey) {
  struct TCaso {
    const char* szArma;  // null: no ARMA
    const char* szGuardada;
  };
  // Without a weapon the first of the sorted list is taken. "ALEMAN" is only the start of a name
  // and selects the first weapon beginning with it, ALEMAN_ARPON. "aliado_f" shows that the prefix
  // is compared without regard to case: it selects ALIADO_FUSIL.
  for (const TCaso& c : {TCaso{nullptr, "ALEMAN_ARPON"}, TCaso{"ALEMAN", "ALEMAN_ARPON"}, TCaso{"aliado_f", "ALIADO_FUSIL"}}) {
    SCOPED_TRACE(c.szArma ? c.szArma : "none");
    std::string m = kMision;
    // 15 is the length of ".DISPARADOR [ ]", so the whole empty block is replaced by one that
    // holds the weapon.
    if (c.szArma) m.replace(m.find(".DISPARADOR [ ]"), 15, std::string(".DISPARADOR [ .ARMA ") + c.szArma + " ]");
    dir.write("DATA/MISIONES/M01/M01.mis", m);
    g_pMissionEditor->LoadMission("M01", "M01");
    ASSERT_NE(Comportamiento("TIRADOR"), nullptr);
    ASSERT_EQ(Activo()->Titulo(), "Patrullero");
    dlg::Press(H(), PatrolMemberDialog::ID_DISPARADOR);
    ASSERT_EQ(Activo()->Titulo(), "Propiedades del disparador");
    // Three levels are accepted from the inside out: the shooter, the patroller and the element.
    // Nothing was typed, so the weapon saved is the one selected when the form opened.
    Acepta();
    Acepta();
    Acepta();
    EXPECT_NE(Bloque("TIRADOR").find(std::string(".DISPARADOR [ .ARMA ") + c.szGuardada + " ]"), std::string::npos)
        << Bloque("TIRADOR");
  }
}

TEST_F(DialogosElementos, TheWatcherDeletesAClearedRangeAndTheHumanAnimatorAlwaysWritesItsFilter) {
  ASSERT_NE(Comportamiento("TIRADOR"), nullptr);
  dlg::Press(H(), PatrolMemberDialog::ID_VIGILADOR);
  ASSERT_EQ(Activo()->Titulo(), "Vigilador");
  // Control 1081 shows CORTO. Only that range goes; NORMAL 200 stays in the block.
  dlg::Type(H(), 1081, "");
  Acepta();
  // An empty death block is made by its button and stays after a Cancel of its dialog.
  dlg::Press(H(), PatrolMemberDialog::ID_MUERTE);
  ASSERT_EQ(Activo()->Titulo(), "Muerte");
  Cancela();
  Acepta();
  Elige(ElementDialog::ID_ANIMADOR, "AnimadorHumano");
  ASSERT_EQ(Activo()->Titulo(), "Animador Humano");
  // Accepted without touching anything, the form still writes FILTROSOLDADO 0, so the block does
  // not stay empty.
  Acepta();
  Acepta();
  const std::string b = Bloque("TIRADOR");
  EXPECT_NE(b.find(".VIGILADOR [ .NORMAL 200 ]"), std::string::npos) << b;
  EXPECT_NE(b.find(".MUERTE [ ]"), std::string::npos) << b;
  EXPECT_NE(b.find(".ANIMADOR ( AnimadorHumano [ .FILTROSOLDADO 0 ] )"), std::string::npos) << b;
}

// The gunner takes his nest from the element list by a double click; the selector opens its patrol
// sub-block, made empty on first use; the nest's form writes its two fields.
TEST_F(DialogosElementos, TheGunnersNestIsDoubleClickedTheSelectorsPatrolIsMadeAndTheNestWritesItsTwoFields) {
  // Static because the registry is emptied only in TearDown, after this function's locals are
  // gone.
  static auto compor = Filas<CComportamiento, 3>({"ComporMetrallero", "ComporSelec", "ComporNidoAmetralladoras"});
  g_RegistroComportamientos.SetFilas(compor);
  std::string m = kMision;
  // A length of 0 makes this an insertion: the three units go in front of OTRO and nothing is
  // overwritten.
  m.replace(m.find("[ .TOKEN OTRO"), 0,
            "[ .TOKEN NIDO .POS [ .ESC PATIO .XYZ ( 5 5 0 ) ] .COMPORTAMIENTO ( ComporNidoAmetralladoras [ ] ) ] "
            "[ .TOKEN METRALLERO .COMPORTAMIENTO ( ComporMetrallero [ .NIDO X ] ) ] "
            "[ .TOKEN SELECTOR .COMPORTAMIENTO ( ComporSelec [ ] ) ] ");
  dir.write("DATA/MISIONES/M01/M01.mis", m);
  // SetUp has already loaded the plain mission, so the changed file must be loaded again to count.
  g_pMissionEditor->LoadMission("M01", "M01");
  ASSERT_NE(dynamic_cast<GunnerDialog*>(Comportamiento("METRALLERO")), nullptr);
  const int32_t i = Activo()->ListFindExact(GunnerDialog::ID_BICHOS, -1, "NIDO");
  ASSERT_GE(i, 0);
  // The single click comes first to show that browsing the list leaves the nest at X; only the
  // double click copies the name.
  dlg::Select(H(), GunnerDialog::ID_BICHOS, i);
  char sz[64] = {};
  Activo()->GetText(GunnerDialog::ID_NIDO, sz, sizeof sz);
  EXPECT_STREQ(sz, "X") << "a plain selection changes nothing";
  dlg::DoubleClick(H(), GunnerDialog::ID_BICHOS, i);
  Activo()->GetText(GunnerDialog::ID_NIDO, sz, sizeof sz);
  EXPECT_STREQ(sz, "NIDO");
  Acepta();
  Acepta();
  EXPECT_NE(Bloque("METRALLERO").find("ComporMetrallero [ .NIDO NIDO ]"), std::string::npos) << Bloque("METRALLERO");
  ASSERT_NE(dynamic_cast<SelectorDialog*>(Comportamiento("SELECTOR")), nullptr);
  dlg::Press(H(), SelectorDialog::ID_PATRULLAJE);
  // The search leaves out the first letter, so it does not depend on whether the title has it as a
  // capital.
  EXPECT_NE(Activo()->Titulo().find("atrull"), std::string::npos) << Activo()->Titulo();
  Acepta();
  Acepta();
  Acepta();
  // The text is compared only up to the opening bracket, as what the patrol form writes inside is
  // not the subject here.
  EXPECT_NE(Bloque("SELECTOR").find("ComporSelec [ .PATRULLAJE [ "), std::string::npos) << Bloque("SELECTOR");
  ASSERT_NE(Comportamiento("NIDO"), nullptr);
  ASSERT_EQ(Activo()->Titulo(), "Nido de ametralladoras");
  // Control 1099 is saved as VELGIRO and 1036 as UMBRAL_DISPARO.
  dlg::Type(H(), 1099, "7");
  dlg::Type(H(), 1036, "40");
  Acepta();
  Acepta();
  EXPECT_NE(Bloque("NIDO").find("ComporNidoAmetralladoras [ .VELGIRO 7 .UMBRAL_DISPARO 40 ]"), std::string::npos)
      << Bloque("NIDO");
}

// --- The ladder --------------------------------------------------------------------------------------

TEST_F(DialogosElementos, ALadderCrossesOnlyASideItsSegmentPassesThrough) {
  // A vertical side at x 100, from y 0 to y 300. The structure keeps pointers to these points, so
  // they must outlive it, and its deltas (0, 300) are filled in by hand to agree with them.
  const TVector2 q1{100, 0}, q2{100, 300};
  CLadoSector lado{};
  lado.m_pPunto1 = const_cast<TVector2*>(&q1);
  lado.m_pPunto2 = const_cast<TVector2*>(&q2);
  lado.m_fDx = q2.x - q1.x, lado.m_fDy = q2.y - q1.y;
  struct TCaso {
    const char* szQue;
    TVector3 a, b;
    bool bCruza;
    float x, y;
  };
  // Heights play no part in the expected points. The first ladder goes from x 140 to x 60 and
  // meets x 100 halfway, at y 150; the second also meets it halfway, at y (90 + 110) / 2 = 100.
  // The others stop at x 110, run along the side, pass at y 400 beyond its end at 300, or have no
  // length to cross with.
  const TCaso casos[] = {{"across", {140, 150, 40}, {60, 150, 0}, true, 100, 150},
                         {"across the other way", {60, 90, 0}, {140, 110, 40}, true, 100, 100},
                         {"short of the side", {140, 150, 40}, {110, 150, 0}, false, 0, 0},
                         {"along it", {100, 10, 0}, {100, 200, 0}, false, 0, 0},
                         {"past its end", {140, 400, 40}, {60, 400, 0}, false, 0, 0},
                         {"one point", {60, 150, 0}, {60, 150, 0}, false, 0, 0}};
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.szQue);
    TVector3 x{0, 0, 0};
    EXPECT_EQ(LadderDialog::CrossesSide(c.a, c.b, lado, &x), c.bCruza);
    // The crossing point is compared only when there is one.
    if (!c.bCruza) continue;
    EXPECT_FLOAT_EQ(x.x, c.x);
    EXPECT_FLOAT_EQ(x.y, c.y);
  }
}

TEST_F(DialogosElementos, ALadderConnectionUntickedGoesWithItsZoneAndATickedOneIsWrittenWhole) {
  ASSERT_NE(Comportamiento("ESCALA"), nullptr);
  ASSERT_EQ(Activo()->Titulo(), "Escala");
  EXPECT_TRUE(Activo()->IsChecked(LadderDialog::ID_CON_SUBIDA));
  EXPECT_FALSE(Activo()->IsControlEnabled(LadderDialog::ID_ZONA_BAJADA));
  dlg::Check(H(), LadderDialog::ID_CON_SUBIDA, 0);
  dlg::Check(H(), LadderDialog::ID_CON_BAJADA, 1);
  // The connection has been ticked, which is what makes the zone button usable, but its
  // destination is still empty. The press gives the message and opens no zone form.
  dlg::Press(H(), LadderDialog::ID_ZONA_BAJADA);
  EXPECT_TRUE(cajas.Shown("Debe especificar primero el destino"));
  Activo()->SetText(LadderDialog::ID_POS_BAJADA, "5 6 7");
  Activo()->SetText(LadderDialog::ID_ESC_BAJADA, "CASA");
  dlg::Scroll(H(), LadderDialog::ID_ANG_BAJADA, 359, true);
  Acepta();
  Acepta();
  // DESTINO_SUBIDA is gone together with the ZONASEL inside it. DESTINO_BAJADA has position,
  // scenario and angle but no zone, since none was made. ACTIVADA 0, an empty POS, ANGULO and
  // LISTAS come from saving, as the mission text had none of them.
  EXPECT_EQ(Bloque("ESCALA"),
            "[ .TOKEN ESCALA .POS [ ] .COMPORTAMIENTO ( ComporEscala [ .ACTIVADA 0 .PUNTOALTO ( 140 150 40 ) "
            ".PUNTOBAJO ( 60 150 0 ) .DESTINO_BAJADA [ .XYZ ( 5 6 7 ) .ESC CASA .ANGULO_BAJADA 359 ] ] ) .ANGULO 0 "
            ".LISTAS ( ) ]");
}

TEST_F(DialogosElementos, WithoutComandoTheLadderMarksNothingAndWhileADemoIsRecordedDelOnlyWarns) {
  ASSERT_NE(Comportamiento("ESCALA"), nullptr);
  auto* d = dynamic_cast<LadderDialog*>(Activo());
  ASSERT_NE(d, nullptr);
  d->OnMouseMove();
  EXPECT_FALSE(d->HasValidPosition());
  EXPECT_FALSE(d->HasWaterExit());
  test_support::LogCapture log;
  // The service is global to the program, so the previous function is put back right after the
  // key, before the check, and later tests do not find a recording in progress.
  const auto antes = g_ServiciosVisores.fnGrabandoRolling;
  g_ServiciosVisores.fnGrabandoRolling = [] { return true; };
  d->OnKeyDown(CEditorDlg::TECLA_SUPR);
  g_ServiciosVisores.fnGrabandoRolling = antes;
  // Exactly one line is expected: the key is answered with a warning and not repeated.
  EXPECT_EQ(log.count("WAR: [Editor] NADAR no se pone a COMANDO"), 1u) << log.text;
}

// --- Graphic, polygon, cabin ------------------------------------------------------------------------------

TEST_F(DialogosElementos, PolygonReplacesTheVolumeAtOnceAndCancelOfTheGraphicRestoresTheCylinder) {
  ASSERT_NE(Elemento("CAJA"), nullptr);
  dlg::Press(H(), ElementDialog::ID_GRAFICO);
  ASSERT_EQ(Activo()->Titulo(), "Edici\xF3n de gr\xE1" "fico...");
  dlg::Press(H(), GraphDialog::ID_POLIGONO);
  // The value is written as "( Poligono ...", so position 2 means that the type itself has
  // changed, while the graphic's dialog is still open.
  EXPECT_EQ(WriteEditorTree(*Activo()->GetNodeHandle()->GetByKey("VOL")).find("Poligono"), 2u);
  // Cancel undoes a change already made in the node. The element is then accepted, so the
  // comparison covers what is saved: the cylinder with its radius and height.
  Cancela();
  Acepta();
  EXPECT_NE(Bloque("CAJA").find(".GRAPH [ .VOL ( Cilindro [ .RADIO 20 .ALTURA 30 ] ) ]"), std::string::npos)
      << Bloque("CAJA");
}

TEST_F(DialogosElementos, APolygonSavesEveryRowsFirstTwoWordsPaddedAndAnyNumberOfThem) {
  ASSERT_NE(Elemento("CAJA"), nullptr);
  dlg::Press(H(), ElementDialog::ID_GRAFICO);
  dlg::Press(H(), GraphDialog::ID_POLIGONO);
  dlg::Press(H(), GraphDialog::ID_VERTICES);
  ASSERT_EQ(Activo()->Titulo(), "Editor de pol\xED" "gono");
  for (int i = 0; i < 25; ++i) {
    // Row 0 is the lone word "7"; row i holds i, twice i and a third word. Row 2, for example, is
    // "2 4 extra" and must be saved as ( 2 4 ).
    const std::string fila = i == 0 ? "7" : std::to_string(i) + " " + std::to_string(2 * i) + " extra";
    Activo()->ListAdd(PolygonDialog::ID_LISTA, fila.c_str());
  }
  // The first 19 characters end at the letter S, so neither the rest of the alphabet nor the " 1"
  // gets into the row. It is saved as that one word padded with 0.
  dlg::Type(H(), PolygonDialog::ID_TEXTO, "ABCDEFGHIJKLMNOPQRSTUVWXYZ 1");
  dlg::Press(H(), PolygonDialog::ID_MAS);  // the add reads 19 characters
  Acepta();
  Acepta();
  Acepta();
  const std::string b = Bloque("CAJA");
  EXPECT_NE(b.find(".VERTICES ( ( 7 0 ) ( 1 2 ) ( 2 4 ) "), std::string::npos) << "a lone word padded, a third dropped\n" << b;
  // The 25 rows of the loop and the one added with the button: the last pair of the loop is ( 24
  // 48 ).
  EXPECT_NE(b.find("( 24 48 ) ( ABCDEFGHIJKLMNOPQRS 0 ) )"), std::string::npos) << "all 26 rows\n" << b;
}

TEST_F(DialogosElementos, ACabinsPassengerRowsKeepTheirNumbersAfterARemoval) {
  ASSERT_NE(Elemento("CAJA"), nullptr);
  dlg::Press(H(), ElementDialog::ID_HABITACULO);
  ASSERT_EQ(Activo()->Titulo(), "Editor de habit\xE1" "culo");
  dlg::Select(H(), CabinDialog::ID_PASAJEROS, 0);
  dlg::Press(H(), CabinDialog::ID_MENOS);
  dlg::Press(H(), CabinDialog::ID_MAS);
  ASSERT_EQ(Activo()->Titulo(), "Editor de pasajero");
  // Cancel in the passenger's form does not take back the passenger that the plus button added,
  // whose block stays empty.
  Cancela();
  std::vector<std::string> filas;
  for (int i = 0; i < Activo()->ListGetCount(CabinDialog::ID_PASAJEROS); ++i) {
    char sz[32];
    Activo()->ListGetText(CabinDialog::ID_PASAJEROS, i, sz, sizeof sz);
    filas.emplace_back(sz);
  }
  // Rows keep the name they were given. With the first removed, 1 and 2 remain, and the new row is
  // also called 2. The name is therefore no index: a passenger is identified by the position of
  // its row.
  EXPECT_EQ(filas, (std::vector<std::string>{"Pasajero 1", "Pasajero 2", "Pasajero 2"}));
  dlg::Press(H(), CabinDialog::ID_MAS_FLAG);
  dlg::Press(H(), CabinDialog::ID_MAS_FLAG);
  EXPECT_EQ(Activo()->ListGetCount(CabinDialog::ID_FLAGS), 1) << "a flag already listed is not added again";
  Acepta();
  Acepta();
  // ( 1 1 ) went with the removed row, the other two keep their order, and the final [ ] is the
  // passenger whose form was cancelled.
  EXPECT_NE(Bloque("CAJA").find(".DATOS ( [ .XYZ ( 2 2 ) ] [ .XYZ ( 3 3 ) ] [ ] ) .TIPO CAMION .FLAGS ( PLAZAS_ILIMITADAS )"),
            std::string::npos)
      << Bloque("CAJA");
}

// --- Behaviours ---------------------------------------------------------------------------------------------

TEST_F(DialogosElementos, BehaviourDialogsDropWhatTheyRebuildOrUntick) {
  ASSERT_NE(Comportamiento("TANQUE"), nullptr);
  ASSERT_EQ(Activo()->Titulo(), "Comportamiento Tanque");
  Acepta();
  Acepta();
  // Nothing was changed, yet OTRA 9 and EXTRA 1 are gone: the two blocks are built anew from the
  // form's own fields. ANGULO 0 is added to the turret for the same reason.
  EXPECT_NE(Bloque("TANQUE").find("( ComporTanque [ .VEL [ .NORMAL 2 ] .TORRETA [ .VELGIRO 3 .ANGULO 0 ] ] )"),
            std::string::npos)
      << Bloque("TANQUE");
  ASSERT_NE(Comportamiento("BOMBA"), nullptr);
  EXPECT_TRUE(Activo()->IsChecked(BombDialog::ID_RETARDO));
  // Unticking is what deletes the key. The box started ticked because the mission has a RETARDO.
  dlg::Check(H(), BombDialog::ID_RETARDO, 0);
  Acepta();
  Acepta();
  EXPECT_EQ(Bloque("BOMBA").find("RETARDO"), std::string::npos) << Bloque("BOMBA");
  ASSERT_NE(Comportamiento("TRANSFER"), nullptr);
  EXPECT_TRUE(Activo()->IsControlEnabled(TransferDialog::ID_PROP_PASAR));
  dlg::Check(H(), TransferDialog::ID_PASAR, 0);
  // One number is typed, and the save fills it up to ( 9 0 0 ). PASAR disappears with its box,
  // although its block had content.
  Activo()->SetText(TransferDialog::ID_POS, "9");
  Acepta();
  Acepta();
  EXPECT_NE(Bloque("TRANSFER").find("( ComporTransfer [ .POS [ .XYZ ( 9 0 0 ) .ESC PATIO ] .ANGULO 0 ] )"),
            std::string::npos)
      << Bloque("TRANSFER");
}

// --- Patrol entity, footprints, viewers -------------------------------------------------------------------

TEST_F(DialogosElementos, APatrolEntityWithoutArrestOrRoutesLosesItsPrisonAndRouteSet) {
  EditorNode* e = g_pMissionEditor->FindEntity("PAT", nullptr, nullptr);
  ASSERT_NE(e, nullptr);
  // The entity is a list, ( EntePatrulla [ ... ] ): child 0 is the type name and child 1 the block
  // that the dialog edits.
  g_pMissionEditor->OpenPatrolDialog(e->GetChild(1));
  ASSERT_EQ(Activo()->Titulo(), "Propiedades del ente patrulla");
  EXPECT_TRUE(Activo()->IsChecked(PatrolEntityDialog::ID_RUTAS));
  dlg::Check(H(), PatrolEntityDialog::ID_DETIENE, 0);
  dlg::Check(H(), PatrolEntityDialog::ID_VACIO, 1);
  dlg::Check(H(), PatrolEntityDialog::ID_RUTAS, 0);
  Acepta();
  const std::string t = Documento();
  // CARCEL goes with the arrest and RECPATRULLA with the routes, while PATRULLAJE itself stays as
  // an empty block. DETIENE is written as 0 and not removed.
  EXPECT_NE(t.find("( EntePatrulla [ .TOKEN PAT .ANGULO 0 .EMPIEZA PATRULLANDO .DETIENE 0 .PATRULLAJE [ ] ] )"),
            std::string::npos)
      << t;
}

TEST_F(DialogosElementos, FootprintsDefaultToTheFirstSortedToneAndViewersKeepAnUnknownCamera) {
  EditorNode* m = g_pMissionEditor->GetRoot()->GetByKey("MUNDO");
  // This hides the fixture's own document on purpose: the nodes belong to the mission editor's
  // tree, so their handles must come from its document.
  EditorDocument& doc = g_pMissionEditor->GetEditorDocument();
  CEditorDlg* d = CreaDialogoPlantilla("IDD_HUELLAS", doc.OpenBlockHandle(m->GetByKey("HUELLAS")), &doc);
  ASSERT_NE(dynamic_cast<FootprintsDialog*>(d), nullptr);
  // The parent is set before Open(), as in the fixture's helper. With the editor as parent the
  // dialog becomes the active one, which Acepta() then presses.
  d->SetParentDlg(g_pMissionEditor);
  CEditorDlg::Open(d, nullptr);
  Acepta();
  d = CreaDialogoPlantilla("IDD_VISORES", doc.OpenBlockHandle(g_pMissionEditor->GetRoot()->GetByKey("VISORES")), &doc);
  ASSERT_NE(dynamic_cast<ViewersDialog*>(d), nullptr);
  d->SetParentDlg(g_pMissionEditor);
  CEditorDlg::Open(d, nullptr);
  Acepta();
  const std::string t = Documento();
  EXPECT_NE(t.find(".HUELLAS [ .TONO_HUELLAS TONO_AZUL ]"), std::string::npos) << t;
  // Camera 9 is kept through an unchanged OK although the list does not offer it; only the order
  // of the keys changes.
  EXPECT_NE(t.find(".VISORES [ .CAMARA 9 .XYZ ( 5 6 7 ) .ESC PATIO ]"), std::string::npos) << t;
}

// --- Doors and windows --------------------------------------------------------------------------------------

TEST_F(DialogosElementos, AnInteriorDoorUntickedDoubleLosesItsSecondLeafAndTheSelectionBoxParameters) {
  g_pMissionEditor->OpenElementDialog(g_pMissionEditor->FindUnit("P1", nullptr, nullptr), "P1");
  ASSERT_EQ(Activo()->Titulo(), "Puerta interior (P1)");
  EXPECT_TRUE(Activo()->IsChecked(DoorDialog::ID_ANIMAR)) << "ticked means absent";
  // Only this box is changed. The second leaf's position and graphic go with it, and so does
  // despatras, which no tick was asked to remove.
  dlg::Check(H(), DoorDialog::ID_DOBLE, 0);
  Acepta();
  const std::string t = Documento();
  // Animar is searched too: its box is ticked, and the ticked state is saved by leaving the
  // parameter out.
  for (const char* p : {"puertadoble", "posgraficodoble", "abidoble", "despatras", "Animar"})
    EXPECT_EQ(t.find(p), std::string::npos) << p << "\n" << t;
  EXPECT_NE(t.find("PosMundo [ .XYZ ( 100 50 0 ) .ESC CASA ]"), std::string::npos) << t;
  EXPECT_NE(t.find("abi PUERTA.ABI"), std::string::npos) << "a graphic missing from the files listed is kept\n" << t;
}

TEST_F(DialogosElementos, ASectorDoorReadsTheOlderPerSideLockAndSavesTheSingleOne) {
  g_pMissionEditor->OpenElementDialog(g_pMissionEditor->FindUnit("PS", nullptr, nullptr), "PS");
  ASSERT_EQ(Activo()->Titulo(), "Puerta Sector (PS)");
  // The mission has only BloqueadaDerecha 1, so one locked side is enough to tick the single box.
  EXPECT_TRUE(Activo()->IsChecked(SectorDoorDialog::ID_BLOQUEADA));
  // The macro says nothing about this one, so ticked is its default.
  EXPECT_TRUE(Activo()->IsChecked(SectorDoorDialog::ID_OCLUSOR));
  Acepta();
  const std::string t = Documento();
  EXPECT_EQ(t.find("BloqueadaDerecha"), std::string::npos) << t;
  EXPECT_NE(t.find("Bloqueada 1"), std::string::npos) << t;
}

TEST_F(DialogosElementos, AnOlderWindowPassesItsCableToTheGutterAndComputesItsDestinationBehindTheFrame) {
  g_pMissionEditor->OpenElementDialog(g_pMissionEditor->FindUnit("V1", nullptr, nullptr), "V1");
  ASSERT_EQ(Activo()->Titulo(), "Ventana interior (V1)");
  // The macro has neither of these two parameters, so an older window counts as one to look and
  // pass through.
  EXPECT_TRUE(Activo()->IsChecked(WindowDialog::ID_MIRA));
  EXPECT_TRUE(Activo()->IsChecked(WindowDialog::ID_PASA));
  // This box is ticked from the Cable parameter, which the macro has along with a gutter position.
  EXPECT_TRUE(Activo()->IsChecked(WindowDialog::ID_CANALON));
  dlg::Press(H(), WindowDialog::ID_CALCULA_DEST);
  char sz[64] = {};
  Activo()->GetText(WindowDialog::ID_DEST, sz, sizeof sz);
  // The frame goes from (0, 0, 10) to (40, 0, 10). Its midpoint is (20, 0, 10), and 15 units at
  // right angles to it, on the negative y side, give (20, -15, 10).
  EXPECT_STREQ(sz, "20 -15 10") << "15 behind the frame's midpoint";
  Activo()->GetText(WindowDialog::ID_ESC_DEST, sz, sizeof sz);
  EXPECT_STREQ(sz, "EXTERIOR");
  // Incomplete (no selection box, no dummy): refused with the message, nothing saved.
  Acepta();
  EXPECT_TRUE(cajas.Shown("No se han rellenado correctamente todos los datos"));
  ASSERT_NE(dynamic_cast<WindowDialog*>(Activo()), nullptr);
  Cancela();
}

TEST_F(DialogosElementos, AWindowFrameOfTwoEqualPointsGivesAMessageNotADivision) {
  g_pMissionEditor->OpenElementDialog(g_pMissionEditor->FindUnit("V1", nullptr, nullptr), "V1");
  auto* d = dynamic_cast<WindowDialog*>(Activo());
  ASSERT_NE(d, nullptr);
  EditorListNode p;
  // These are the coordinates of MARCO_P1. With MARCO_P2 equal to it the frame has no width, hence
  // no direction from which a perpendicular could be worked out.
  for (const char* w : {"0", "0", "10"}) p.Append(std::make_unique<EditorValueNode>(w));
  EditorNode* marco = d->GetNodeHandle()->GetParam("MarcoVentana", 0);
  ASSERT_NE(marco, nullptr);
  EditorBlockHandle* h = g_pMissionEditor->GetEditorDocument().OpenBlockHandle(marco);
  h->ReplaceNode("MARCO_P2", &p);
  // Committed before the button is pressed, so that the calculation finds the two equal points.
  h->Commit();
  g_pMissionEditor->GetEditorDocument().CloseHandle(h);
  dlg::Press(H(), WindowDialog::ID_CALCULA_DUMMY);
  EXPECT_TRUE(cajas.Shown("El marco de la ventana no tiene anchura"));
  // The position is left empty, so a refused calculation cannot be taken for a result.
  EXPECT_FALSE(d->HasText(WindowDialog::ID_DUMMY));
  Cancela();
}

TEST_F(DialogosElementos, AWindowsZBoxesOpenTheHeightSliderOnTheirOwnPositionOneAtATime) {
  g_pMissionEditor->OpenElementDialog(g_pMissionEditor->FindUnit("V1", nullptr, nullptr), "V1");
  auto* d = dynamic_cast<WindowDialog*>(Activo());
  ASSERT_NE(d, nullptr);
  // Kept from the start, because the slider becomes the active dialog and H() would then give the
  // slider's handle.
  const uintptr_t h = d->GetHandle();
  dlg::Type(h, WindowDialog::ID_DEST, "5 6 7");
  const auto texto = [d](int32_t id) {
    char sz[64] = {};
    d->GetText(id, sz, sizeof sz);
    return std::string(sz);
  };
  // Remembered to show that moving one slider leaves the other position alone.
  const std::string canalon = texto(WindowDialog::ID_POS_CANALON);
  dlg::Check(h, WindowDialog::ID_Z_DEST, 1);
  CEditorDlg* s = d->GetZSlider();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Activo(), s) << "the slider is the active dialog while it is moved";
  // Over no sector the bar spans 0 to 100, its top the highest height.
  dlg::Scroll(s->GetHandle(), HeightSliderDialog::ID_BARRA, 30);
  // The bar counts down from the top, so 30 means a height of 100 - 30 = 70. Only z changes; 5 and
  // 6 stay as typed.
  EXPECT_EQ(texto(WindowDialog::ID_DEST), "5 6 70");
  EXPECT_EQ(texto(WindowDialog::ID_POS_CANALON), canalon);
  // The other box ends the first slider and unticks its box; its slider edits the gutter only.
  dlg::Check(h, WindowDialog::ID_Z_CANALON, 1);
  EXPECT_FALSE(d->IsChecked(WindowDialog::ID_Z_DEST));
  EXPECT_TRUE(d->IsChecked(WindowDialog::ID_Z_CANALON));
  // Asked for again, since the earlier pointer belongs to the slider that has just been ended.
  s = d->GetZSlider();
  ASSERT_NE(s, nullptr);
  dlg::Scroll(s->GetHandle(), HeightSliderDialog::ID_BARRA, 60);
  // 100 - 60 = 40, with x and y still those of PosCanalon.
  EXPECT_EQ(texto(WindowDialog::ID_POS_CANALON), "1 2 40");
  EXPECT_EQ(texto(WindowDialog::ID_DEST), "5 6 70");
  // Unticked, the slider goes; ended on its own, its box is unticked.
  dlg::Check(h, WindowDialog::ID_Z_CANALON, 0);
  EXPECT_EQ(d->GetZSlider(), nullptr);
  dlg::Check(h, WindowDialog::ID_Z_DEST, 1);
  ASSERT_NE(d->GetZSlider(), nullptr);
  // The cancel goes straight to the slider's procedure, so it ends by itself and not through its
  // box. After Run() the window must have forgotten the pointer and cleared the tick.
  CDialogoBase::ProcedimientoEstatico(d->GetZSlider()->GetUserData(), WM_COMMAND, IDCANCEL, 0);
  sistema.Run();
  EXPECT_EQ(d->GetZSlider(), nullptr);
  EXPECT_FALSE(d->IsChecked(WindowDialog::ID_Z_DEST));
  // The window closing ends the slider it opened.
  dlg::Check(h, WindowDialog::ID_Z_DEST, 1);
  ASSERT_NE(d->GetZSlider(), nullptr);
  dlg::Press(h, IDCANCEL);
  sistema.Run();
  // Every dialog still open is searched for the slider's bar, because the window that held the
  // pointer is gone and cannot be asked.
  for (const auto& v : platform::dialogs::collect())
    EXPECT_EQ(dlg::Control(v, HeightSliderDialog::ID_BARRA), nullptr) << "a slider outlived its window";
}

TEST_F(DialogosElementos, RecalcularWithoutAViewKeptForTheOtherScenarioWritesNothingAndSaysSo) {
  g_pMissionEditor->OpenElementDialog(g_pMissionEditor->FindUnit("V1", nullptr, nullptr), "V1");
  auto* d = dynamic_cast<WindowDialog*>(Activo());
  ASSERT_NE(d, nullptr);
  const uintptr_t h = d->GetHandle();
  // The best angles in use, the clone's too.
  for (int32_t id : {WindowDialog::ID_CLONAR, WindowDialog::ID_CON_MEJOR, WindowDialog::ID_CON_MEJOR_CLON}) dlg::Check(h, id, 1);
  struct TCaso {
    int32_t iBoton, iMejor;
  };
  // Each button goes with the angle it would overwrite, so a mix-up between the window's and the
  // clone's shows.
  for (const TCaso& c : {TCaso{WindowDialog::ID_RECALCULA, WindowDialog::ID_MEJOR},
                         TCaso{WindowDialog::ID_RECALCULA_CLON, WindowDialog::ID_MEJOR_CLON}}) {
    // Once with no scenario named, and once with a name for which no view has been kept. Both must
    // end in the same message.
    for (const char* szOtro : {"", "EXTERIOR"}) {
      SCOPED_TRACE(std::to_string(c.iBoton) + " with \"" + szOtro + "\"");
      cajas.messages.clear();
      // A recognisable value: if it is still 77 after the press, nothing was written.
      d->SetText(c.iMejor, "77");
      ASSERT_TRUE(d->IsControlEnabled(c.iBoton));
      // The scenario that matters is the opposite one: the destination's for the window's own
      // button and the window's for the clone's.
      dlg::Type(h, c.iBoton == WindowDialog::ID_RECALCULA ? WindowDialog::ID_ESC_DEST : WindowDialog::ID_ESC, szOtro);
      dlg::Press(h, c.iBoton);
      EXPECT_TRUE(cajas.Shown("A\xFAn no hay un escenario especificado"));
      char sz[16] = {};
      d->GetText(c.iMejor, sz, sizeof sz);
      EXPECT_STREQ(sz, "77");
    }
  }
  Cancela();
}

}  // namespace VELTA_UNICO
