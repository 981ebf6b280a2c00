// The logical-state manager: the state table, names, the two-step change with its window checks
// and posture flag, and the shooting, hurt, death and still-pose sequences against golden tables.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../MundoPrueba.h"
#include "Base/DebugTraceList.h"
#include "Juego/Animacion/AnimadoresSimples.h"
#include "Juego/Animacion/EntornoAni.h"
#include "Juego/Animacion/SecuenciasGlobales.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/EstadosLogicos.h"
#include "Juego/Unidades/ServiciosComponentes.h"
#include "Juego/Unidades/Ventana.h"
#include "ListasDoradas.h"
#include "StreamMemoria.h"
#include "Support/CapturaLog.h"
#include "Support/GlobalScope.h"

namespace VELTA_UNICO {

namespace {

// The sequence lookup of the running program.
struct ConSecuencias {
  test_support::ScopedValue<TServiciosComponentes> s{g_ServiciosComponentes, [] {
                                                       TServiciosComponentes v;
                                                       // The manager finds sequence ids through this
                                                       // service entry, so tests that compare sequence
                                                       // names create a ConSecuencias first. The other
                                                       // entries keep their default values.
                                                       v.fnBuscaSecuencia = FindGlobalSequence;
                                                       return v;
                                                     }()};
};

// Turns a sequence id into the text used by the golden tables. A negative id becomes "-", the
// tables' mark for no sequence; an id without a name becomes "?", which makes the comparison fail
// with a readable message instead of building a string from null.
std::string Nombre(int32_t iId) {
  const char* sz = GetGlobalSequenceName(iId);
  return iId < 0 ? "-" : (sz ? sz : "?");
}

TEST(EstadosLogicos, TheStateTableMatchesTheGoldenList) {
  const auto filas = listas_doradas::Lee("estados_logicos.txt");
  // Ids 0 to 11 are the valid ones, hence 12 rows. The count is checked first, because a short or
  // empty file would otherwise pass by comparing less.
  ASSERT_EQ(filas.size(), 12u);
  for (const std::string& fila : filas) {
    std::istringstream in(fila);
    int32_t id = 0, iPostura = 0;
    std::string nombre, debug, ventana;
    float h = 0, hc = 0;
    in >> id >> nombre >> debug >> ventana >> h >> hc >> iPostura;
    SCOPED_TRACE(fila);
    EXPECT_STREQ(NombreEstadoLogico(id), nombre.c_str());
    EXPECT_STREQ(NombreDebugEstadoLogico(id), debug.c_str());
    // Both window queries are compared with the same column, so they cannot drift apart from each
    // other unnoticed.
    EXPECT_EQ(GestorEstadosLogicos::EsEstadoVentanaPorId(id), ventana == "si");
    EXPECT_EQ(GestorEstadosLogicos::EsEstadoVentana(id), ventana == "si");
    EXPECT_EQ(AlturaEstadoLogico(id), h);
    EXPECT_EQ(AlturaChusmaEstadoLogico(id), hc);
    EXPECT_EQ(PosturaMotorDeEstado(id), iPostura);
    // The name found by id is looked up again and must give the same id, so names have to be
    // unique within the table.
    EXPECT_EQ(GetEstadoLogicoPorNombre(nombre.c_str()), id);
  }
  // These are the values just below and just above the valid range, and one far beyond it. Names
  // get fixed texts, heights get -1 and the posture gets 41, so callers receive a usable answer
  // instead of a read outside the table.
  for (int32_t id : {-1, 12, 1000}) {
    EXPECT_STREQ(NombreEstadoLogico(id), "INVALIDO");
    EXPECT_STREQ(NombreDebugEstadoLogico(id), "DESCONOCIDO");
    EXPECT_EQ(AlturaEstadoLogico(id), -1.0f);
    EXPECT_EQ(PosturaMotorDeEstado(id), 41);
    EXPECT_FALSE(GestorEstadosLogicos::EsEstadoVentanaPorId(id));
  }
  // Data names carry no prefix and compare with case.
  EXPECT_EQ(GetEstadoLogicoPorNombre("EL_NORMAL"), -1);
  EXPECT_EQ(GetEstadoLogicoPorNombre("normal"), -1);
  EXPECT_EQ(GetEstadoLogicoPorNombre(nullptr), -1);
}

TEST(EstadosLogicos, LeeEstadoLogicoReadsTheKeyOrTheValueItself) {
  mundo_prueba::EntornoMundo entorno;
  mundo_prueba::Documento doc("[ .A [ .ESTADO_LOGICO TUMBADO ] .B [ .ESTADO_LOGICO SENTADO ] .C [ .X 1 ] .D VENTANA_ABAJO ]");
  // The starting value differs from each result expected below, so an id that was left untouched
  // cannot be mistaken for one that was read.
  int32_t id = 77;
  EXPECT_EQ(LeeEstadoLogico(doc.Raiz()->GetTagged("A"), &id, false, "ctx"), 0);
  EXPECT_EQ(id, EL_TUMBADO);
  test_support::LogCapture log;
  EXPECT_EQ(LeeEstadoLogico(doc.Raiz()->GetTagged("B"), &id, false, "soldado"), 1);
  // An unknown name does overwrite the id with -1, unlike a missing key, which leaves it as it was
  // and counts as success.
  EXPECT_EQ(id, -1);
  EXPECT_TRUE(log.contains("ERR: tipo de estado logico invalido: SENTADO, en : soldado\n"));
  id = 5;
  EXPECT_EQ(LeeEstadoLogico(doc.Raiz()->GetTagged("C"), &id, false, "ctx"), 0);
  EXPECT_EQ(LeeEstadoLogico(nullptr, &id, false, "ctx"), 0);
  EXPECT_EQ(id, 5) << "a missing key or record leaves the id alone";
  // With the flag set, the record passed in is itself the name: .D holds VENTANA_ABAJO directly,
  // with no .ESTADO_LOGICO key inside.
  EXPECT_EQ(LeeEstadoLogico(doc.Raiz()->GetTagged("D"), &id, true, "ctx"), 0);
  EXPECT_EQ(id, EL_VENTANA_ABAJO);
}

// The manager points at the unit and is declared after it, so it is destroyed first.
struct GEL : ::testing::Test {
  CBicho b;
  GestorEstadosLogicos gel;
  void SetUp() override {
    b.SetToken("SOLDADO");
    // Init accepts a null record. It comes before SetBicho, and a failure here stops the test body
    // from running, since a fatal failure in SetUp skips it.
    ASSERT_EQ(gel.Init(nullptr), 0);
    gel.SetBicho(&b);
  }
};

TEST_F(GEL, InitStartsNormalWithoutWindowsAndResetKeepsTheFlag) {
  EXPECT_TRUE(gel.m_bInicializado);
  EXPECT_EQ(gel.GetEstado(), EL_NORMAL);
  EXPECT_EQ(gel.GetAltura(), 50.0f);
  // The state is moved away from normal first; otherwise the check after Reset would also hold if
  // Reset did nothing to it.
  gel.SetEstado(EL_TUMBADO, nullptr);
  gel.Reset();
  EXPECT_TRUE(gel.m_bInicializado);
  EXPECT_EQ(gel.GetEstado(), EL_NORMAL);
  // Reset drops the unit as well, so the manager needs SetBicho again before it is used for that
  // unit. The initialised flag survives Reset and is cleared by Termina.
  EXPECT_EQ(gel.GetBicho(), nullptr);
  gel.Termina();
  EXPECT_FALSE(gel.m_bInicializado);
}

TEST_F(GEL, PendingStatesMarkTheChangeAndThePostureFlagFollowsTheAppliedState) {
  gel.SetEstadoPendiente(EL_TUMBADO, nullptr);
  // Asking for a state marks the unit and goes no further: the current state and the posture flag
  // wait for AplicaEstadoPendiente. Code that reads the state between the two calls still sees the
  // old one.
  EXPECT_EQ(b.m_bCambioEstadoLogico, 1);
  EXPECT_EQ(gel.GetEstado(), EL_NORMAL);
  EXPECT_FALSE(b.m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO);
  gel.AplicaEstadoPendiente();
  EXPECT_EQ(b.m_bCambioEstadoLogico, 0);
  EXPECT_EQ(gel.GetEstado(), EL_TUMBADO);
  EXPECT_TRUE(b.m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO);
  // Lying down has set the flag, kneeling neither sets nor clears it, and standing up clears it.
  // The result for kneeling therefore depends on the state before it, so the order of these calls
  // matters.
  gel.SetEstado(EL_ARRODILLADO, nullptr);
  EXPECT_TRUE(b.m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO) << "kneeling keeps it";
  gel.SetEstado(EL_NORMAL, nullptr);
  EXPECT_FALSE(b.m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO);
  // Undoing goes back to the current state and applies its rule.
  gel.SetEstado(EL_AGACHADO, nullptr);
  gel.SetEstadoPendiente(EL_MEDIA_ALTURA, nullptr);
  // The flag is removed by hand, so that finding it set after the undo shows that the rule of the
  // crouching state was applied again, not that the flag was left over.
  b.m_uFlagsBicho &= ~FL_PREFERENTEMENTE_AGACHADO;
  gel.DeshazEstadoPendiente();
  EXPECT_EQ(gel.GetEstadoPendiente(), EL_AGACHADO);
  EXPECT_EQ(b.m_bCambioEstadoLogico, 0);
  EXPECT_TRUE(b.m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO);
  // An id outside the table leaves the flag alone.
  gel.SetEstado(99, nullptr);
  EXPECT_TRUE(b.m_uFlagsBicho & FL_PREFERENTEMENTE_AGACHADO);
  // The id 99 is stored even though it is not in the table, which is why the height turns to -1
  // here.
  EXPECT_EQ(gel.GetAltura(), -1.0f);
}

TEST_F(GEL, LeaningOutChecksTheWindowAndStoresTheStateAnyway) {
  CBicho puerta, ventana;
  // This unit has special information of the door kind and is not a window. The error is logged,
  // yet the state and the unit are stored, so callers have to test GetRegistroVentana for null.
  puerta.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA;
  TInfoVentana info;
  ventana.m_eTipoInfoEspecial = INFO_ESPECIAL_VENTANA;
  ventana.m_pInfoEspecial = &info;
  // Having no uses and being sealed are two separate objections, and one change of state reports
  // both.
  info.m_wUsos = 0;
  info.m_bSellada = 1;
  test_support::LogCapture log;
  gel.SetEstado(EL_VENTANA_ABAJO, &puerta);
  EXPECT_TRUE(log.contains("ERR: SOLDADO se intenta asomar a un bicho que no es una ventana\n"));
  EXPECT_EQ(gel.GetVentana(), &puerta);
  EXPECT_EQ(gel.GetRegistroVentana(), nullptr) << "not a window record";
  gel.SetEstado(EL_VENTANA_LATERAL, &ventana);
  EXPECT_TRUE(log.contains("ERR: SOLDADO se intenta asomar a una ventana que no es de mirar\n"));
  EXPECT_TRUE(log.contains("ERR: SOLDADO se intenta asomar a una ventana sellada\n"));
  EXPECT_TRUE(gel.EnVentana());
  EXPECT_EQ(gel.GetRegistroVentana(), &info);
  // The window is passed again, but GetRegistroVentana also looks at the state, so a normal state
  // gives null even with a real window.
  gel.SetEstado(EL_NORMAL, &ventana);
  EXPECT_EQ(gel.GetRegistroVentana(), nullptr) << "only in a window state";
}

TEST_F(GEL, ShootingSequencesMatchTheGoldenTables) {
  ConSecuencias s;
  const auto filas = listas_doradas::Lee("secuencias_disparo.txt");
  // There are 12 states times 14 weapon kinds times 2 tables, which is 336 rows, plus one comment
  // row starting with '#'. That makes 337.
  ASSERT_EQ(filas.size(), 12u * 14u * 2u + 1u);
  for (const std::string& fila : filas) {
    if (fila[0] == '#') continue;
    std::istringstream in(fila);
    std::string tabla, estado, a, d, v;
    int32_t k = 0;
    in >> tabla >> estado >> k >> a >> d >> v;
    SCOPED_TRACE(fila);
    // Names in the golden file are checked against the sequence list first, so a misspelt row is
    // reported as such and not as a wrong answer from the manager.
    for (const std::string* p : {&a, &d, &v}) {
      if (*p != "-") {
        EXPECT_GE(FindGlobalSequence(p->c_str(), false), 0) << *p << " is no sequence name";
      }
    }
    gel.SetEstado(GetEstadoLogicoPorNombre(estado.c_str()), nullptr);
    gel.SetTipoArma(k);
    // Table "N" holds the ordinary aim, fire and return sequences. Rows of the other table go
    // through the window versions of the same three queries, with the same state and weapon.
    if (tabla == "N") {
      EXPECT_EQ(Nombre(gel.GetSecuenciaApuntar()), a);
      EXPECT_EQ(Nombre(gel.GetSecuenciaDisparar()), d);
      EXPECT_EQ(Nombre(gel.GetSecuenciaVolver()), v);
    } else {
      EXPECT_EQ(Nombre(gel.GetSecuenciaApuntarVentana()), a);
      EXPECT_EQ(Nombre(gel.GetSecuenciaDispararVentana()), d);
      EXPECT_EQ(Nombre(gel.GetSecuenciaVolverVentana()), v);
    }
  }
  // Weapon kind 0 is not stored; kinds outside 1..14 and states outside 0..11 answer -1.
  gel.SetEstado(EL_NORMAL, nullptr);
  gel.SetTipoArma(1);
  gel.SetTipoArma(0);
  EXPECT_EQ(gel.GetTipoArma(), 1);
  gel.SetTipoArma(15);
  EXPECT_EQ(gel.GetSecuenciaApuntar(), -1);
  // The weapon goes back to a valid kind before the state is made invalid, so the -1 that follows
  // is owed to state 12 alone.
  gel.SetTipoArma(1);
  gel.SetEstado(12, nullptr);
  EXPECT_EQ(gel.GetSecuenciaDisparar(), -1);
}

TEST_F(GEL, StillPosesFollowTheFirstMatchingPair) {
  ConSecuencias s;
  // Each row pairs a dying sequence with the pose held afterwards. HERIDO is there as a sequence
  // with no still pose, and its "-" stands for the -1 that Nombre translates.
  const struct {
    const char* szMuriendo;
    const char* szQuieto;
  } kCasos[] = {{"ARROD_MORIR", "ARROD_MORIR_QUIETO"}, {"TUMBADO_MORIR", "TUMBADO_MORIR_QUIETO"},
                {"MUERTO3", "MUERTO3_QUIETO"},          {"EXPLOSION_2", "EXPLOSION_2_QUIETO"},
                {"VV_MUERTO", "VV_MUERTO_QUIETO"},      {"HERIDO", "-"}};
  for (const auto& c : kCasos)
    EXPECT_EQ(Nombre(GestorEstadosLogicos::GetSecuenciaMuertoQuieto(FindGlobalSequence(c.szMuriendo, false))), c.szQuieto)
        << c.szMuriendo;
  // A failed lookup can be passed straight in: -1 gives -1 back.
  EXPECT_EQ(GestorEstadosLogicos::GetSecuenciaMuertoQuieto(-1), -1);
}

TEST_F(GEL, HurtAndDeathTakeWhatTheUnitsAnimationHas) {
  ConSecuencias s;
  test_ani::EntornoAni e;
  // Without an animator the last candidate tried wins: at tick 0 position (0 + 1) mod 3.
  EXPECT_EQ(Nombre(gel.GetSecuenciaMuerte()), "MUERTO2");
  EXPECT_EQ(Nombre(gel.GetSecuenciaHerido()), "HERIDO");
  gel.SetEstado(EL_VENTANA_ABAJO, nullptr);
  EXPECT_EQ(Nombre(gel.GetSecuenciaHerido()), "VA_HERIDO");
  EXPECT_EQ(Nombre(gel.GetSecuenciaMuerte()), "VA_MUERTO");
  // A unit whose animation has MUERTO but neither MUERTO2 nor MUERTO3 always dies by MUERTO.
  e.Escribe("MUERE.ANI", "", "[ .SEC QUIETO .USAR Parado ] [ .SEC MUERTO .USAR Parado ]");
  // The animator is created with new and handed to the unit as a raw pointer. From here on the
  // death query can ask which sequences the unit's animation really has.
  auto* pAnimador = new AnimadorSimple;
  ASSERT_EQ(pAnimador->InitAni(0, "MUERE.ANI", 5, 20, false), 0);
  b.m_pAnimador = pAnimador;
  gel.SetEstado(EL_NORMAL, nullptr);
  EXPECT_EQ(Nombre(gel.GetSecuenciaMuerte()), "MUERTO");
  gel.SetEstado(EL_BUSCANDO_EN_VENTANA, nullptr);
  // The file defines no window death, so searching at a window also ends in MUERTO. Compare
  // VA_MUERTO above, answered when there was no animation to ask.
  EXPECT_EQ(Nombre(gel.GetSecuenciaMuerte()), "MUERTO");
  // The unit belongs to the fixture and outlives the local animation environment, so Libera is
  // called here while that environment still exists.
  b.Libera();
}

TEST_F(GEL, DebugPanelAndSavedRecordRoundTrip) {
  DebugTraceList traza;
  traza.Init();
  gel.SetEstado(EL_PARAPETADO_DE_PIE, nullptr);
  gel.DebugInfo(&traza);
  ASSERT_EQ(traza.GetNumEntradas(), 1);
  EXPECT_STREQ(traza.GetTitulo(0), "GEL: ");
  EXPECT_STREQ(traza.GetTexto(0), "Estado Logico: EL_PARAPETADO_DE_PIE ");

  CBicho ventana;
  ventana.SetToken("VENTANA1");
  TablaBichos tabla;
  // Both units are entered before saving, because the record refers to units and the loaded
  // manager has to find the same two objects again. The scope object is declared after the table
  // and so ends before it.
  tabla.Anota(&b);
  tabla.Anota(&ventana);
  ScopedMundoGrabacarga conTabla(tabla);
  // The current and pending halves get different states, and just one of them gets a window. A
  // record that swapped the halves or copied one over the other would show up below.
  gel.SetEstado(EL_VIGILANDO_VENTANA, &ventana);
  gel.SetEstadoPendiente(EL_VENTANA_ABAJO, nullptr);
  gel.SetTipoArma(7);
  StreamMemoria st;
  ASSERT_EQ(gel.grabacarga(true, &st), 0);
  GestorEstadosLogicos otro;
  ASSERT_EQ(otro.grabacarga(false, &st), 0);
  EXPECT_EQ(st.cursor, st.datos.size());
  // The second manager has not been through Init, so its initialised flag can have come from the
  // record alone.
  EXPECT_TRUE(otro.m_bInicializado);
  EXPECT_EQ(otro.GetBicho(), &b);
  EXPECT_EQ(otro.GetEstado(), EL_VIGILANDO_VENTANA);
  EXPECT_EQ(otro.GetEstadoPendiente(), EL_VENTANA_ABAJO);
  EXPECT_EQ(otro.GetTipoArma(), 7);
  EXPECT_EQ(otro.GetVentana(), &ventana);
  EXPECT_EQ(otro.GetVentanaPendiente(), nullptr);
  // A cut record fails.
  for (size_t n = 0; n < st.datos.size(); ++n) {
    StreamMemoria corto;
    // The lengths go from zero to one byte short, so losing even the last byte has to be noticed.
    corto.datos.assign(st.datos.begin(), st.datos.begin() + static_cast<std::ptrdiff_t>(n));
    GestorEstadosLogicos g;
    EXPECT_NE(g.grabacarga(false, &corto), 0) << n;
  }
}

}  // namespace

}  // namespace VELTA_UNICO
