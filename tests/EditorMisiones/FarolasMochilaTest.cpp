// The world lists' dialogs (props, lamps with their light cone, shadows) and the blocks other
// dialogs open (backpack items, one ambient sound, the pick-up list, a unit's user actions) on a
// small mission, driven by id: what each writes back, keeps and refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <type_traits>

#include "DialogoPrueba.h"
#include "Support/CapturaLog.h"
#include "EditorMisiones/DialogosChuminadas.h"
#include "EditorMisiones/DialogosFarolas.h"
#include "EditorMisiones/DialogosMision.h"
#include "EditorMisiones/DialogosMochila.h"
#include "EditorMisiones/DialogosPostePista.h"
#include "EditorMisiones/EditorNodes.h"
#include "EditorMisiones/EditorTreeFile.h"
#include "EditorMisiones/MissionEditor.h"
#include "Juego/Unidades/Registros.h"

namespace VELTA_UNICO {

using namespace dialogo_prueba;
namespace dlg = test_support::dialogs;

namespace {

// The gaps matter as much as the values: the second sound has no VOL, the lamp has neither TOKEN
// nor RADIO, and the basic item set names a macro the folder lacks. Tests check the defaults that
// fill them, so adding a key here changes what they prove.
constexpr const char* kMision =
    "[ .MUNDO [ .BICHOS ( ) "
    ".SONIDOSAMBIENTE ( [ .ESC PATIO .FLISONIDO RIOS .CONTINUO 1 .VOL 0.29 .XYZ ( ( 0 0 0 ) ) ] "
    "[ .ESC PATIO .FLISONIDO PAJ1 .RETARDOS ( 90 ) .XYZ ( ( 5 5 0 ) ) ] ) "
    ".CHUMINADAS ( ( CHUMINADA [ ] ) ) "
    ".FAROLAS ( [ .POSMUNDO [ .ESC PATIO .XYZ ( 12.7 -3.9 40.2 ) ] .ALTURA 120 .ABI FAROLA.ABI .INIT_ANG 270 .OFFSET_ANG 180 ] ) "
    ".SOMBRAS ( 40 40 60 ) ] "
    ".INTERFAZ [ .SUBINTERFACES ( ( MOCHILA [ .TOKEN COMANDO .ITEMS ( ) .ITEMS_BASICOS MACRO IT_COMANDO ENDMACRO ] ) ) ] ]";

// Each test gets the editor open on mission M01. Tests work through real dialogs by control id,
// then compare the whole mission tree as text.
class FarolasMochila : public DialogoEditor {
 protected:
  void SetUp() override {
    DialogoEditor::SetUp();
    // The file must exist before LoadMission, and the base class's SetUp must have run before dir
    // is used. Messages shown while the editor opens are cleared so that they do not count in a
    // test.
    dir.write("DATA/MISIONES/M01/M01.mis", kMision);
    MissionEditor::OpenOrShow();
    cajas.messages.clear();
    ASSERT_NE(g_pMissionEditor, nullptr);
    g_pMissionEditor->LoadMission("M01", "M01");
  }
  void TearDown() override {
    // TearDown also runs when SetUp stopped at its assertion, so the editor may be null here. The
    // base class is torn down last, after the editor has ended and sistema has run.
    if (g_pMissionEditor) g_pMissionEditor->ForceEnd();
    sistema.Run();
    sistema.Run();
    DialogoEditor::TearDown();
  }
  uintptr_t H() const { return g_pMissionEditor->GetHandle(); }
  CEditorDlg* Activo() const { return g_pMissionEditor->GetActiveDialog(); }
  // The mission tree as one line: each run of spaces and line breaks becomes a single space, and
  // leading ones are dropped. Expected texts therefore do not depend on how the writer breaks and
  // indents lines.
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
  // Unlike Pulsa, this runs sistema after the press, as the tests also do after IDCANCEL. Use
  // Pulsa with IDOK when the dialog is expected to refuse and stay open.
  void Acepta(CEditorDlg* d) {
    dlg::Press(d->GetHandle(), IDOK);
    sistema.Run();
  }
  // Accepts from the innermost dialog outwards until the editor itself is active. Each dialog on
  // the way must accept OK, since one that stays open would keep the loop running.
  void AceptaTodo() {
    while (Activo() && Activo() != g_pMissionEditor) Acepta(Activo());
  }
  std::string TextoDe(CEditorDlg* d, int32_t id) {
    char sz[200] = {};
    d->GetText(id, sz, sizeof sz);
    return sz;
  }
  // Returns whatever dialog is active after the press, which need not be a new one; that is why
  // callers check its type with dynamic_cast.
  CEditorDlg* Seccion(int32_t iPagina, int32_t iBoton) {
    dlg::Tab(H(), MissionEditor::ID_PESTANAS, iPagina);
    dlg::Press(H(), iBoton);
    return Activo();
  }
  // The ambient sounds' list and its entry i's dialog (null when either does not open).
  CEditorDlg* AbreSonido(CEditorDlg*& lista, int32_t i) {
    // The list is handed back through the reference even when the sound's dialog does not open,
    // because callers go on using it after closing the inner dialog.
    lista = Seccion(3, 1065);
    if (!dynamic_cast<AmbientSoundsDialog*>(lista)) return nullptr;
    dlg::Select(lista->GetHandle(), AmbientSoundsDialog::ID_LISTA, i);
    Pulsa(lista, AmbientSoundsDialog::ID_EDITA);
    return dynamic_cast<AmbientSoundDialog*>(Activo());
  }
};

}  // namespace

TEST(ConoFarola, IsTheLampTheArcsEndsAndADegreeByDegreeArcBackToTheStart) {
  const TVector3 p{100, 50, 7};
  // The arc runs from 350 to 350 + 20 = 370, which is 10 degrees, so it crosses 0. It is drawn 100
  // units from the lamp.
  const std::vector<TVector3> cono = LampCone(p, 350, 20);
  ASSERT_EQ(cono.size(), 23u) << "S, P, E and 20 points back to 350";
  EXPECT_NEAR(cono[0].x, 100 + 100 * std::cos(350 * M_PI / 180), 1e-3);
  EXPECT_NEAR(cono[0].y, 50 + 100 * std::sin(350 * M_PI / 180), 1e-3);
  EXPECT_EQ(cono[1].x, p.x);
  EXPECT_NEAR(cono[2].y, 50 + 100 * std::sin(10 * M_PI / 180), 1e-3) << "370 degrees wrap to 10, through east";
  // Index 3 is the first point of the way back, at 9 degrees, and each next one is a degree less,
  // so index 12 is at 0: 100 + 100 = 200. The last, index 22, is at 350 again.
  EXPECT_NEAR(cono[12].x, 200, 1e-3) << "the arc crosses the x axis at 0 degrees";
  EXPECT_NEAR(cono.back().y, cono[0].y, 1e-4);
  for (const TVector3& q : cono) EXPECT_EQ(q.z, 7.0f) << "flat at the lamp's height";
  // With no opening the start and end coincide and there are no arc points, which leaves three
  // points; at 90 degrees y is 50 + 100 = 150.
  const std::vector<TVector3> cerrado = LampCone(p, 90, 0);
  ASSERT_EQ(cerrado.size(), 3u);
  EXPECT_NEAR(cerrado[0].x, cerrado[2].x, 1e-6);
  EXPECT_NEAR(cerrado[0].y, 150, 1e-3);
}

TEST_F(FarolasMochila, ALampShowsIntegersAndDefaultsAndIsWrittenBackWithThemAndANewOneIsAPlaceholder) {
  CEditorDlg* lista = Seccion(2, 1072);
  ASSERT_NE(dynamic_cast<LampsDialog*>(lista), nullptr);
  EXPECT_EQ(lista->ListGetCount(LampsDialog::ID_LISTA), 1) << "a line for the lamp without a token";
  Pulsa(lista, LampsDialog::ID_EDITA);
  auto* d = dynamic_cast<LampDialog*>(Activo());
  ASSERT_NE(d, nullptr);
  // The fractions are cut towards zero, so -3.9 shows as -3, not -4. OK then writes the shown
  // integers, and the fractions are gone from the mission.
  EXPECT_EQ(TextoDe(d, LampDialog::ID_POSICION), "12 -3 40");
  EXPECT_EQ(TextoDe(d, LampDialog::ID_RADIO), "10") << "no RADIO";
  // OFFSET_ANG 180 gives 180 arc points plus the three fixed ones.
  EXPECT_EQ(d->Cone().size(), 183u);
  dlg::Scroll(d->GetHandle(), LampDialog::ID_INICIO, 350, true);
  dlg::Scroll(d->GetHandle(), LampDialog::ID_ABERTURA, 20, true);
  EXPECT_EQ(d->Cone().size(), 23u) << "rebuilt as the bars move";
  Acepta(d);
  // The new lamp is already in the list when its dialog opens, so cancelling leaves an entry with
  // nothing but the placeholder token.
  Pulsa(lista, LampsDialog::ID_MAS);
  dlg::Press(Activo()->GetHandle(), IDCANCEL);
  sistema.Run();
  AceptaTodo();
  EXPECT_NE(Texto().find(".FAROLAS ( [ .ABI FAROLA.ABI .POSMUNDO [ .XYZ ( 12 -3 40 ) .ESC PATIO ] .RADIO 10 .ALTURA 120 .INIT_ANG 350 "
                         ".OFFSET_ANG 20 ] [ .TOKEN <Farola_Sin_Nombre> ] )"),
            std::string::npos)
      << "ABI kept: no file list here; the cancelled lamp with its token only: " << Texto();
}

TEST_F(FarolasMochila, ShadowsLoadAWholeColourAndAnEmptiedFieldWritesAnEmptyList) {
  const struct {
    const char* szLista;
    const char* szG;  // typed into G; null: untouched
    const char* szEsperado;
  } casos[] = {{"( 40 40 60 )", nullptr, ".SOMBRAS ( 40 40 60 )"},
               {"( 40 40 60 )", "", ".SOMBRAS ( )"},
               {"( 40 40 )", "40", ".SOMBRAS ( )"}};  // two numbers show no colour: R and B stay empty
  for (const auto& c : casos) {
    SCOPED_TRACE(c.szLista);
    std::string m = kMision;
    // 12 is the length of the colour list being replaced; it must change along with that text in
    // kMision.
    m.replace(m.find("( 40 40 60 )"), 12, c.szLista);
    dir.write("DATA/MISIONES/M01/M01.mis", m);
    // Loading again for each case drops what the previous one wrote.
    g_pMissionEditor->LoadMission("M01", "M01");
    CEditorDlg* d = Seccion(3, 1075);
    ASSERT_NE(dynamic_cast<ShadowsDialog*>(d), nullptr);
    // Null and the empty string differ: null leaves G as loaded, while "" clears it. In the last
    // case G is filled, but R and B are still empty, so no colour is written.
    if (c.szG) dlg::Type(d->GetHandle(), ShadowsDialog::ID_G, c.szG);
    Acepta(d);
    EXPECT_NE(Texto().find(c.szEsperado), std::string::npos) << Texto();
  }
}

TEST_F(FarolasMochila, AnAnim2DPropIsAppendedEmptyAndOpensItsDialogAndAnUnknownKindOpensNothing) {
  CEditorDlg* lista = Seccion(3, 1071);
  ASSERT_NE(dynamic_cast<PropsDialog*>(lista), nullptr);
  Pulsa(lista, PropsDialog::ID_EDITA);
  EXPECT_EQ(Activo(), lista) << "CHUMINADA is listed, not edited";
  dlg::Select(lista->GetHandle(), PropsDialog::ID_TIPOS, 1);
  Pulsa(lista, PropsDialog::ID_MAS);
  ASSERT_NE(dynamic_cast<Anim2DPropDialog*>(Activo()), nullptr);
  EXPECT_EQ(Activo()->Titulo(), "Chuminada Animaci\xF3n 2D");
  // The ANIM_2D entry was appended before its dialog opened, so cancelling does not take it out
  // and the text below still has it, empty.
  dlg::Press(Activo()->GetHandle(), IDCANCEL);
  sistema.Run();
  AceptaTodo();
  EXPECT_NE(Texto().find(".CHUMINADAS ( ( CHUMINADA [ ] ) ( ANIM_2D [ ] ) )"), std::string::npos) << Texto();
}

// The frame depends only on the millisecond and the frame count. Multiplying by 7919 spreads the
// 2000 inputs out, and all five frames must turn up among them.
TEST(ArranqueAleatorio, IsAFrameOfTheSequenceForAnyMillisecondAndZeroForNoFrames) {
  std::set<int32_t> vistos;
  for (uint32_t ms = 0; ms < 2000; ++ms) {
    const int32_t r = AnimatedPropDialog::RandomStartFrame(ms * 7919u, 5);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 5) << "never frame n";
    vistos.insert(r);
  }
  EXPECT_EQ(vistos.size(), 5u);
  EXPECT_EQ(AnimatedPropDialog::RandomStartFrame(1234, 0), 0);
  EXPECT_EQ(AnimatedPropDialog::RandomStartFrame(1234, 3), AnimatedPropDialog::RandomStartFrame(1234, 3)) << "its own seed";
}

TEST(VolumenSonido, IsTheExactDecimalOutsideTenToNinetyNine) {
  const struct {
    int32_t p;
    const char* sz;
  } casos[] = {{0, "0"}, {5, "0.05"}, {9, "0.09"}, {10, "0.10"}, {28, "0.28"}, {75, "0.75"}, {99, "0.99"}, {100, "1"}};
  // From 10 to 99 there are two decimals, with the last zero kept, as in 0.10. Below 10 a zero
  // goes in front of the digit, since 5 must give 0.05 and not 0.5, and the ends are plain 0 and
  // 1.
  for (const auto& c : casos) EXPECT_EQ(VolumeText(c.p), c.sz) << c.p;
}

TEST_F(FarolasMochila, AnAmbientSoundsVolumeIsTruncatedAContinuousOneLosesItsDelaysAndOkNeedsDelaysOtherwise) {
  CEditorDlg* lista = nullptr;
  CEditorDlg* d = AbreSonido(lista, 0);
  ASSERT_NE(d, nullptr);
  // 0.29 has no exact binary form, and a hundred times it can fall just under 29, so cutting gives
  // 28. Accepting without touching the bar thus writes 0.28.
  EXPECT_EQ(d->GetSliderPos(AmbientSoundDialog::ID_VOLUMEN), 28) << "0.29 truncated";
  Acepta(d);
  dlg::Select(lista->GetHandle(), AmbientSoundsDialog::ID_LISTA, 1);
  Pulsa(lista, AmbientSoundsDialog::ID_EDITA);
  d = Activo();
  EXPECT_EQ(d->GetSliderPos(AmbientSoundDialog::ID_VOLUMEN), 75) << "no VOL";
  dlg::Scroll(d->GetHandle(), AmbientSoundDialog::ID_VOLUMEN, 5, true);
  Acepta(d);
  Acepta(lista);
  // OK also writes keys the entry lacked: OMNIPRESENTE 0 for both sounds, and CONTINUO 0 for the
  // second. Its delays stay, because it is not continuous.
  EXPECT_NE(Texto().find("[ .FLISONIDO RIOS .XYZ ( ( 0 0 0 ) ) .ESC PATIO .OMNIPRESENTE 0 .CONTINUO 1 .VOL 0.28 ] "
                         "[ .FLISONIDO PAJ1 .RETARDOS ( 90 ) .XYZ ( ( 5 5 0 ) ) .ESC PATIO .OMNIPRESENTE 0 .CONTINUO 0 "
                         ".VOL 0.05 ]"),
            std::string::npos)
      << Texto();
  // Continuous drops the delays; not continuous and no delays is refused.
  lista = Seccion(3, 1065);
  Pulsa(lista, AmbientSoundsDialog::ID_EDITA);
  d = Activo();
  // The first sound was continuous and has no delays, so unticking the box leaves it with nothing
  // to play by. OK must then show the message and keep the dialog open.
  dlg::Check(d->GetHandle(), AmbientSoundDialog::ID_CONTINUO, 0);
  EXPECT_TRUE(d->IsControlEnabled(AmbientSoundDialog::ID_RETARDOS));
  Pulsa(d, IDOK);
  EXPECT_TRUE(cajas.Shown("Atenci\xF3n|Si el sonido no es cont\xEDnuo, debe editar los retardos"));
  EXPECT_EQ(Activo(), d);
  dlg::Press(d->GetHandle(), IDCANCEL);
  sistema.Run();
  dlg::Select(lista->GetHandle(), AmbientSoundsDialog::ID_LISTA, 1);
  Pulsa(lista, AmbientSoundsDialog::ID_EDITA);
  // The second sound has the delay 90; ticking continuous must make the whole RETARDOS key
  // disappear, not just empty it.
  dlg::Check(Activo()->GetHandle(), AmbientSoundDialog::ID_CONTINUO, 1);
  AceptaTodo();
  EXPECT_NE(Texto().find("[ .FLISONIDO PAJ1 .XYZ ( ( 5 5 0 ) ) .ESC PATIO .OMNIPRESENTE 0 .CONTINUO 1 .VOL 0.05 ]"),
            std::string::npos)
      << Texto();
}

// A VOL that is no finite number from 0 to 1 is refused with a message naming it and an ERR line;
// the track bar shows 75.
TEST_F(FarolasMochila, AnAmbientSoundsVolumeOutOfRangeOrNoNumberIsRefusedAndShowsSeventyFive) {
  // The texts cover too large, infinite, not a number, negative, just above the range, a word, and
  // -1e400, which does not fit a double.
  for (const char* szVol : {"1e12", "inf", "nan", "-0.5", "2", "abc", "-1e400"}) {
    SCOPED_TRACE(szVol);
    dir.write("DATA/MISIONES/M02/M02.mis", std::string("[ .MUNDO [ .SONIDOSAMBIENTE ( [ .ESC PATIO .FLISONIDO RIOS .CONTINUO 1 .VOL ") +
                                               szVol + " .XYZ ( ( 0 0 0 ) ) ] ) ] ]");
    g_pMissionEditor->LoadMission("M02", "M02");
    // Messages and log are started afresh for each text, so a match can only come from this round.
    // This has to happen before the dialog opens, which is when the volume is read.
    cajas.messages.clear();
    test_support::LogCapture log;
    CEditorDlg* lista = nullptr;
    CEditorDlg* d = AbreSonido(lista, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetSliderPos(AmbientSoundDialog::ID_VOLUMEN), 75);
    EXPECT_TRUE(cajas.Shown(std::string("Atenci\xF3n|El volumen ") + szVol + " no es un n\xFAmero de 0 a 1: se muestra 75"))
        << (cajas.messages.empty() ? "" : cajas.messages.front());
    EXPECT_TRUE(log.contains(std::string("ERR: [Editor] El VOL de los sonidos ambiente no es un numero de 0 a 1: ") + szVol))
        << log.text;
    // The sound's dialog and then its list are cancelled, so the next round loads its mission with
    // neither of them open.
    dlg::Press(d->GetHandle(), IDCANCEL);
    sistema.Run();
    dlg::Press(lista->GetHandle(), IDCANCEL);
    sistema.Run();
  }
}

TEST_F(FarolasMochila, BackpackItemsWriteAnEmptyItemListDropTheSetWhenClearedAndNeedAMacroWhenTicked) {
  CEditorDlg* interfaz = Seccion(1, 1061);
  ASSERT_NE(dynamic_cast<InterfaceDialog*>(interfaz), nullptr);
  dlg::Select(interfaz->GetHandle(), InterfaceDialog::ID_SUBINTERFACES, 0);
  Pulsa(interfaz, InterfaceDialog::ID_EDITA_SUB);
  CEditorDlg* d = Activo();
  ASSERT_NE(dynamic_cast<BackpackItemsDialog*>(d), nullptr);
  EXPECT_TRUE(d->IsChecked(BackpackItemsDialog::ID_BASICO));
  // The box is ticked because ITEMS_BASICOS is in the block, even though its macro cannot be
  // selected. OK is refused in that state, so the set cannot be saved without a name by accident.
  EXPECT_EQ(d->ComboGetCurSel(BackpackItemsDialog::ID_MACRO), -1) << "IT_COMANDO is not among this folder's files";
  Pulsa(d, IDOK);
  EXPECT_TRUE(cajas.Shown("Seleccione un juego b\xE1sico de items")) << "no item set without a macro name";
  dlg::Check(d->GetHandle(), BackpackItemsDialog::ID_BASICO, 0);
  EXPECT_FALSE(d->IsControlEnabled(BackpackItemsDialog::ID_MACRO));
  // How many items the combo offers depends on the items found, so the moves are checked only when
  // there is one. An item is in one list at a time: adding takes it out of the combo and removing
  // puts it back.
  const int32_t n = d->ComboGetCount(BackpackItemsDialog::ID_ITEMS);
  if (n > 0) {
    dlg::Select(d->GetHandle(), BackpackItemsDialog::ID_ITEMS, 0);
    Pulsa(d, BackpackItemsDialog::ID_MAS);
    EXPECT_EQ(d->ComboGetCount(BackpackItemsDialog::ID_ITEMS), n - 1);
    dlg::Select(d->GetHandle(), BackpackItemsDialog::ID_EXTRAS, 0);
    Pulsa(d, BackpackItemsDialog::ID_MENOS);
    EXPECT_EQ(d->ComboGetCount(BackpackItemsDialog::ID_ITEMS), n) << "back in the combo";
  }
  Acepta(d);
  Acepta(interfaz);
  // Clearing the box removes ITEMS_BASICOS altogether, while ITEMS is written even when empty.
  EXPECT_NE(Texto().find("( MOCHILA [ .TOKEN COMANDO .ITEMS ( ) ] )"), std::string::npos) << Texto();
}

namespace {

// The user-action registry's 82 names in order (the program's table), makers not needed.
TEntradaRegistro<CAcUsuario> g_Acciones[82] = {};
// The registry entries hold c_str() pointers into these strings, so the strings live as long as
// the program and are not changed once their entries are filled.
std::string g_NombresAcciones[82];

}  // namespace

TEST_F(FarolasMochila, UserActionsOfferAllButSixAddEachOnceAndThePickUpActionOpensItsListAtOnce) {
  // The registry is global, so its rows are kept here and put back before the final check;
  // otherwise other tests would see the 82 made-up names.
  const auto antes = g_RegistroAccionesUsuario.GetFilas();
  const char* kFijas[] = {"AUGoTo", "AUAcuchillar", "AUDispararArma", "AUUsarTransfer", "AUUsarVehiculo", "AUSoltarBicho",
                          "AUCoger", "AUNadar", "AUBucear"};
  for (int i = 0; i < 82; ++i) {
    g_NombresAcciones[i] = i < 9 ? kFijas[i] : "AUAccion" + std::to_string(i);
    g_Acciones[i] = {g_NombresAcciones[i].c_str(), nullptr};
  }
  g_RegistroAccionesUsuario.SetFilas(g_Acciones);
  EditorNode* pMundo = g_pMissionEditor->GetRoot()->GetByKey("MUNDO");
  EditorDocument& doc2 = g_pMissionEditor->GetEditorDocument();
  // The empty AUS list has to be committed before the dialog is made, because the list handle is
  // opened on the node found under that key.
  EditorBlockHandle* hMundo = doc2.OpenBlockHandle(pMundo);
  EditorListNode vacia;
  hMundo->SetNode("AUS", &vacia);
  hMundo->Commit();
  doc2.CloseHandle(hMundo);
  auto* d = new UserActionsDialog(doc2.OpenListHandle(pMundo->GetByKey("AUS"), false), &doc2);
  CEditorDlg::Open(d, nullptr);
  // 82 names less the six that are withheld, AUGoTo among them.
  EXPECT_EQ(d->ComboGetCount(UserActionsDialog::ID_ACCIONES), 76);
  EXPECT_GE(d->ComboFindExact(UserActionsDialog::ID_ACCIONES, -1, "AUCoger"), 0);
  EXPECT_LT(d->ComboFindExact(UserActionsDialog::ID_ACCIONES, -1, "AUGoTo"), 0);
  const auto anade = [&](const char* sz) {
    dlg::Select(d->GetHandle(), UserActionsDialog::ID_ACCIONES, d->ComboFindExact(UserActionsDialog::ID_ACCIONES, -1, sz));
    Pulsa(d, UserActionsDialog::ID_MAS);
  };
  anade("AUNadar");
  // The second request must add nothing: a single "-" further on removes AUNadar, and the final
  // text has none left.
  anade("AUNadar");
  EXPECT_EQ(Activo(), d) << "no window for AUNadar";
  anade("AUBucear");
  anade("AUCoger");
  CEditorDlg* coge = Activo();
  ASSERT_NE(dynamic_cast<ListaCogeDlg*>(coge), nullptr);
  // A repeated word is ignored, so three entries give two rows, in the order typed.
  for (const char* sz : {"LLAVE", "LLAVE", "BOTIQUIN"}) {
    dlg::Type(coge->GetHandle(), ListaCogeDlg::ID_NUEVO, sz);
    Pulsa(coge, ListaCogeDlg::ID_MAS);
  }
  EXPECT_EQ(coge->ListGetCount(ListaCogeDlg::ID_LISTA), 2);
  Acepta(coge);
  // Rows sorted: AUBucear, AUCoger, AUNadar; "-" on AUNadar deletes that element.
  dlg::Select(d->GetHandle(), UserActionsDialog::ID_LISTA, d->ListFindExact(UserActionsDialog::ID_LISTA, -1, "AUNadar"));
  Pulsa(d, UserActionsDialog::ID_MENOS);
  Acepta(d);
  g_RegistroAccionesUsuario.SetFilas(antes);
  EXPECT_NE(Texto().find(".AUS ( ( AUBucear [ ] ) ( AUCoger [ .COGE ( LLAVE BOTIQUIN ) ] ) )"), std::string::npos) << Texto();
}

// A track and a post edited on blocks of their own, the current element at (100 100 0).
TEST_F(FarolasMochila, ANewTracksLineRunsThroughTheElementAndTurnsWithItsOrientationAndAPostKeepsItsPlace) {
  // The preview gives the track dialogs the place their line runs through; both blocks are empty
  // and bring no points of their own.
  g_pMissionEditor->SetInstancePreview(true, "PISTA", {100, 100, 0}, 0, 0);
  EditorNode* pMundo = g_pMissionEditor->GetRoot()->GetByKey("MUNDO");
  EditorDocument& doc2 = g_pMissionEditor->GetEditorDocument();
  EditorBlockHandle* hMundo = doc2.OpenBlockHandle(pMundo);
  EditorBlockNode vacio;
  hMundo->SetNode("PISTA", &vacio);
  hMundo->SetNode("PISTA2", &vacio);
  auto poste = std::make_unique<EditorBlockNode>();
  poste->Append("CABLE", std::make_unique<EditorValueNode>("NINGUNO"));
  auto pos = std::make_unique<EditorListNode>();
  for (const char* sz : {"10.7", "20.2", "3"}) pos->Append(std::make_unique<EditorValueNode>(sz));
  poste->Append("POSICION_BICHO", std::move(pos));
  hMundo->SetNode("POSTE", poste.get());
  hMundo->Commit();
  doc2.CloseHandle(hMundo);
  // The second argument is a typed null pointer, there only so that the dialog class can be
  // deduced; it is not dereferenced. The block must be committed already, as its node is looked up
  // by key.
  const auto abre = [&](const char* szClave, auto* tipo) {
    using TDialogo = std::remove_pointer_t<decltype(tipo)>;
    auto* d = new TDialogo(doc2.OpenBlockHandle(pMundo->GetByKey(szClave)), &doc2);
    CEditorDlg::Open(d, nullptr);
    return d;
  };
  TrackDialog* pista = abre("PISTA", static_cast<TrackDialog*>(nullptr));
  // The line reaches 1000 units to each side of the element, along y at orientation 0: 100 + 1000
  // = 1100 and 100 - 1000 = -900.
  EXPECT_NEAR(pista->LineStart().y, 1100, 1e-2);
  EXPECT_NEAR(pista->LineEnd().y, -900, 1e-2);
  EXPECT_NEAR(pista->LineStart().x, 100, 1e-2);
  Acepta(pista);
  pista = abre("PISTA2", static_cast<TrackDialog*>(nullptr));
  dlg::Scroll(pista->GetHandle(), TrackDialog::ID_ORIENTACION, 90, true);
  EXPECT_NEAR(pista->LineStart().x, -900, 1e-2) << "along x, the first end at x - 1000";
  EXPECT_NEAR(pista->LineStart().y, 100, 1e-2);
  pista->OnKeyDown(CEditorDlg::TECLA_SUPR);  // nothing picked: nothing happens
  EXPECT_TRUE(pista->Points().empty());
  Acepta(pista);
  PostDialog* p = abre("POSTE", static_cast<PostDialog*>(nullptr));
  // NINGUNO matches no cable, so row 0 is selected, and accepting in that state deletes the CABLE
  // key.
  EXPECT_EQ(p->ComboGetCurSel(PostDialog::ID_CABLE), 0) << "a cable the world lacks: <sin_cable>";
  dlg::Scroll(p->GetHandle(), PostDialog::ID_ALTURA, 120, true);
  Acepta(p);
  const std::string t = Texto();
  EXPECT_NE(t.find(".PISTA [ .PUNTO_INICIAL ( 100 1100 0 ) .PUNTO_FINAL ( 100 -900 0 ) .PUNTOS_DELANTE ( ) .PUNTOS_DETRAS ( ) ]"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find(".PISTA2 [ .PUNTO_INICIAL ( -900 100 0 ) .PUNTO_FINAL ( 1100 100 0 ) "), std::string::npos) << t;
  // The place 10.7 20.2 3 is written as 10 20 3, and the radius the block lacked is written as 0.
  EXPECT_NE(t.find(".POSTE [ .RADIO_POSTE_OCLUSOR 0 .ALTURA 120 .POSICION_BICHO ( 10 20 3 ) ]"), std::string::npos)
      << "CABLE deleted, the post's place as integers: " << t;
}

}  // namespace VELTA_UNICO
