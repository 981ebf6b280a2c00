// The second services stretch of the world's saved-game section: the sight display's unit,
// explosion detectors, door zones and reaction groups come back from a save of the fixture world,
// the game writes the same bytes again, and broken bodies are refused naming their record.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "GrabaCargaMundoPrueba.h"
#include "Juego/Mundo/Reacciones.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Mundo/ZonaPuerta.h"
#include "Support/CapturaLog.h"

namespace VELTA_UNICO {

using namespace mundo_prueba;
using namespace grabacarga_prueba;

namespace {

constexpr float kXZona = 1234.5f, kXReaccion = 4321.25f;
constexpr uint32_t kTickReaccion = 0xABC123u;

// The bytes of a float, to find a body in the section.
std::string BytesF32(float f) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &f, 4);
  return s;
}

size_t Busca(const std::vector<uint8_t>& d, const std::string& s) {
  for (size_t i = 0; i + s.size() <= d.size(); ++i)
    if (std::memcmp(d.data() + i, s.data(), s.size()) == 0) return i;
  ADD_FAILURE() << "no esta";
  return 0;
}

// The sight display's body: present, a unit follows, the token "COMANDO".
const std::string kVistaComando("\x01\0\0\0\x01\x08\0\0\0COMANDO\0", 14);

// The fixture world showing COMANDO's sight, with two explosion detectors, two door zones (one
// holding a unit) and a reaction group of two soldiers (one slot freed again).
void Prepara(CMundo& w) {
  IBicho* pComando = w.GetBicho("COMANDO");
  IBicho* pTodos = w.GetBicho("TODOS");
  ASSERT_TRUE(pComando && pTodos);
  ASSERT_NE(w.m_pVistaMostrada, nullptr);
  w.m_pVistaMostrada->SetBicho(pComando);
  for (const char* sz : {"DETECTOR_A", "DETECTOR_B"}) {
    auto* d = static_cast<DetectorFalso*>(g_ServiciosMundo.fnCreaDetectorExplosion());
    d->token = sz;
    ASSERT_TRUE(w.m_lDetectoresExplosion.Anade(d));
  }
  CZonaPuerta* pZona = w.CreaZonaPuerta(0, TVector3{kXZona, 20.0f, 0.0f}, 30.0f, 1.0f);
  ASSERT_NE(pZona, nullptr);
  ASSERT_NE(w.CreaZonaPuerta(1, TVector3{60.0f, 20.0f, 0.0f}, 30.0f, 1.0f), nullptr);
  ASSERT_TRUE(pZona->AnadeBicho(pTodos));
  ASSERT_NE(w.m_pGestorReacciones, nullptr);
  TReaccion r;
  r.m_iTipo = 1;
  r.m_Pos.vPos = TVector3{kXReaccion, 5.0f, 0.0f};
  r.m_uTick = kTickReaccion;
  r.m_pBicho = pComando;
  r.m_iClave = 7;
  r.m_Info.uPalabra = 7;
  r.m_Info.aiDatos[2] = -3;
  r.m_Info.pBicho = pTodos;
  const auto a = w.m_pGestorReacciones->Registra(pComando, 5, r, 1);
  w.m_pGestorReacciones->Registra(pTodos, 6, r, 1);
  w.m_pGestorReacciones->Run();
  w.m_pGestorReacciones->Retira(a.iGrupo, a.iSlot);
}

std::vector<uint8_t> SeccionPreparada() {
  MundoCargable a;
  EXPECT_TRUE(a.Inicia());
  Prepara(a.m.mundo);
  return Graba(a.m.mundo);
}

TEST(SegundaParteGraba, ServiciosVuelvenYSeReescribenIgual) {
  EntornoMundo entorno;
  const std::vector<uint8_t> bytes = SeccionPreparada();
  MundoCargable b;
  ASSERT_EQ(b.Carga(bytes), 0);
  CMundo& w = b.m.mundo;
  IBicho* pComando = w.GetBicho("COMANDO");
  IBicho* pTodos = w.GetBicho("TODOS");
  ASSERT_NE(w.m_pVistaMostrada, nullptr);
  EXPECT_EQ(w.m_pVistaMostrada->GetBicho(), pComando);
  ASSERT_EQ(w.m_lDetectoresExplosion.Num(), 2);
  EXPECT_EQ(static_cast<DetectorFalso*>(w.m_lDetectoresExplosion.Primero()->m_Elemento)->token, "DETECTOR_A");
  EXPECT_EQ(static_cast<DetectorFalso*>(w.m_lDetectoresExplosion.Ultimo()->m_Elemento)->token, "DETECTOR_B");
  ASSERT_EQ(w.m_lZonasPuerta.Num(), 2);
  CZonaPuerta* pZona = w.GetZonaPuerta(0);
  ASSERT_NE(pZona, nullptr);
  EXPECT_EQ(pZona->m_vPos.x, kXZona);
  EXPECT_EQ(pZona->m_iEscenario, 0);
  ASSERT_NE(pZona->m_pVolumen, nullptr);
  EXPECT_EQ(pZona->m_pVolumen->m_eTipo, CVolumenColision::VOL_CILINDRO);
  EXPECT_EQ(static_cast<Cilindro*>(pZona->m_pVolumen)->m_fRadio, 30.0f);
  ASSERT_EQ(pZona->m_lBichos.Num(), 1);
  EXPECT_EQ(pZona->m_lBichos.Primero()->m_Elemento, pTodos);
  ASSERT_NE(w.GetZonaPuerta(1), nullptr);
  EXPECT_EQ(w.GetZonaPuerta(1)->m_iEscenario, 1);
  ASSERT_EQ(w.m_pGestorReacciones->m_aGrupos.size(), 1u);
  const TGrupoReaccion& g = *w.m_pGestorReacciones->m_aGrupos[0];
  EXPECT_EQ(g.m_Reaccion.m_uTick, kTickReaccion);
  EXPECT_EQ(g.m_Reaccion.m_pBicho, pComando);
  EXPECT_EQ(g.m_Reaccion.m_Info.pBicho, pTodos);
  EXPECT_EQ(g.m_Reaccion.m_Info.aiDatos[2], -3);
  EXPECT_EQ(g.m_nUnidades, 1u);
  EXPECT_EQ(g.m_nMaximo, 1u);
  ASSERT_EQ(g.m_aUnidades.size(), 2u);
  EXPECT_EQ(g.m_aUnidades[0].pBicho, nullptr) << "the freed slot stays free";
  EXPECT_EQ(g.m_aUnidades[1].pBicho, pTodos);
  EXPECT_EQ(g.m_aUnidades[1].byValor, 6);
  EXPECT_EQ(g.m_aUnidades[1].uEstado, CGestorReacciones::ESTADO_ESPERA);
  EXPECT_EQ(Graba(w), bytes);
  // The loaded groups go on: a new soldier takes the free slot.
  TReaccion r = g.m_Reaccion;
  EXPECT_EQ(w.m_pGestorReacciones->Registra(pComando, 1, r, 1).iSlot, 0);
  w.Run();
}

TEST(SegundaParteGraba, CuerposRotosSeRechazanNombrandoSuRegistro) {
  EntornoMundo entorno;
  const std::vector<uint8_t> bytes = SeccionPreparada();
  // Offsets from the door zone's x and from the reaction group's tick.
  const size_t iZona = Busca(bytes, BytesF32(kXZona));
  std::string tick(4, '\0');
  for (int k = 0; k < 4; ++k) tick[size_t(k)] = char(kTickReaccion >> (8 * k));
  const size_t iTick = Busca(bytes, tick);
  const size_t iEstados = Busca(bytes, std::string("\x06\x02\0\0\0", 5)) + 1;  // value 6, stand-by state
  const size_t iVista = Busca(bytes, kVistaComando);
  // The detectors' count, then the first one's mark byte and token.
  const size_t iDetectores = Busca(bytes, "DETECTOR_A") - 4 - 1 - 4;
  const CasoRoto casos[] = {
      {"vista con byte de bicho 2", [&](std::vector<uint8_t>& d) { d[iVista + 4] = 2; }, "vista mostrada"},
      {"vista cortada", [&](std::vector<uint8_t>& d) { d.resize(iVista + 7); }, "vista mostrada"},
      {"cuenta de detectores enorme", [&](std::vector<uint8_t>& d) { PonU32(d, iDetectores, 0x7FFFFFFF); },
       "detectores de explosion"},
      {"detector roto", [&](std::vector<uint8_t>& d) { d[iDetectores + 4] = 0x45; }, "detectores de explosion"},
      {"zona valida 2", [&](std::vector<uint8_t>& d) { d[iZona - 8] = 2; }, "zonas de puerta"},
      {"zona con clave negativa", [&](std::vector<uint8_t>& d) { PonU32(d, iZona - 4, 0xFFFFFFFF); }, "zonas de puerta"},
      {"zona en escenario 9", [&](std::vector<uint8_t>& d) { PonU32(d, iZona + 12, 9); }, "zonas de puerta"},
      {"zona con volumen poligonal", [&](std::vector<uint8_t>& d) { PonU32(d, iZona + 17, CVolumenColision::VOL_POLIGONO); },
       "zonas de puerta"},
      {"cuenta de zonas enorme", [&](std::vector<uint8_t>& d) { PonU32(d, iZona - 12, 0x7FFFFFFF); }, "zonas de puerta"},
      {"estado de reaccion 3", [&](std::vector<uint8_t>& d) { PonU32(d, iEstados, 3); }, "grupos de reaccion"},
      {"unidades de mas en el grupo", [&](std::vector<uint8_t>& d) { PonU32(d, iEstados + 4, 2); }, "grupos de reaccion"},
      {"cuenta de slots enorme", [&](std::vector<uint8_t>& d) { PonU32(d, iEstados - 11 - 10 - 4, 0x7FFFFFFF); },
       "grupos de reaccion"},
      {"reaccion cortada", [&](std::vector<uint8_t>& d) { d.resize(iTick + 2); }, "grupos de reaccion"},
  };
  CompruebaCargasRotas(bytes, casos);
}

}  // namespace

}  // namespace VELTA_UNICO
