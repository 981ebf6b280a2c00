// Twenty German script soldiers for 1,000 ticks: some patrol a route, some sway a lamp at their
// posts, some are distracted now and then, some run to shots they hear. Two runs give the same
// checksum at every tick, and a run whose soldiers are saved and loaded into fresh behaviours
// midway goes on with the same checksums.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../MundoPrueba.h"
#include "../Unidades/StreamMemoria.h"
#include "../UtilesCompor/MundoMotorPrueba.h"
#include "Juego/Comportamientos/AlemanScript.h"
#include "Juego/Comportamientos/RecPatrulla.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Percepcion/EventoPercepcion.h"
#include "Juego/Percepcion/Percepcion.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/UtilesCompor/PathTool.h"
#include "Utils/CampoGrabacarga.h"

namespace VELTA_UNICO {

namespace {

// Nodo and Sucesos sort the soldiers by i % 4, so 20 gives five of each sort. They stand 300 apart
// in five columns (i % 5) and four rows (i / 5).
constexpr int kSoldados = 20;
constexpr int kTicks = 1000;
// The load comes before tick 500 is played, so the sums of ticks 0 to 499 owe nothing to it and
// those from 500 on come from the loaded soldiers.
constexpr int kTickCarga = 500;

// A path tool that walks its unit straight to the point asked, its speed a tick.
class PathToolPaso final : public PathTool {
 public:
  int32_t Init() override { return 0; }
  int32_t SetBicho(CBicho* p) override {
    m_pBicho = p;
    return 0;
  }
  void QuitaBicho() override { m_pBicho = nullptr; }
  void Actualiza() override {
    if (m_iEstado != EJECUTANDO || !m_pBicho) return;
    TVector3& v = m_pBicho->m_Pos.vPos;
    const float dx = m_vDestino.x - v.x, dy = m_vDestino.y - v.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    // The last stretch snaps to the point rather than overshooting it. This also catches d = 0, so
    // the divisions below never divide by zero. A walk of 60 at speed 2 takes 29 steps and arrives
    // on the 30th call.
    if (d <= m_fVel) {
      v.x = m_vDestino.x;
      v.y = m_vDestino.y;
      m_iEstado = CUMPLIDO;
      return;
    }
    v.x += dx / d * m_fVel;
    v.y += dy / d * m_fVel;
  }
  int32_t Mueve(CSector*, const TVector3& v, float fVel, int32_t, uint8_t, int32_t, float, uint8_t) override {
    m_vDestino = v;
    // A speed of zero or less becomes 1; otherwise the walk would never reach CUMPLIDO.
    m_fVel = fVel > 0.0f ? fVel : 1.0f;
    m_iEstado = EJECUTANDO;
    return 0;
  }
  void Para() override { m_iEstado = PARADO; }
  void Frena() override { m_iEstado = PARADO; }
  int32_t GetEstado() const override { return m_iEstado; }
  float LongitudCamino(CSector*, const TVector3&, int32_t, int32_t, float) override { return 80.0f; }
  int32_t EligePunto(std::span<const TDescriptorPos> puntos, float, int32_t, uint8_t, int32_t, float) override {
    return puntos.empty() ? -1 : 0;
  }
  // One list of fields serves both saving and loading, so their order is the format. m_pBicho is
  // not in it: a loaded tool stands still until SetBicho gives it a unit.
  int32_t grabacarga(bool bGraba, CStreamGrabacarga* p) override {
    CCampoGrabacarga c(bGraba, p);
    c.I32(m_iEstado);
    c.Vector(m_vDestino);
    c.F32(m_fVel);
    return c.Bien() ? 0 : 1;
  }

 private:
  CBicho* m_pBicho = nullptr;
  int32_t m_iEstado = PARADO;
  TVector3 m_vDestino = {0.0f, 0.0f, 0.0f};
  float m_fVel = 1.0f;
};

// A motor whose turns end at once.
struct MotorGiraYa final : Motor {
  // The angle is set and the order marked done within the call, whatever the second argument asks,
  // so a turn has no state of its own between ticks.
  void Gira(uint32_t a, int32_t) override {
    if (m_pBicho) m_pBicho->m_aAngulo = a;
    m_eEstadoOrden = CUMPLIDO;
  }
};

struct Hash {
  uint64_t h = 1469598103934665603ull;
  void Mete(const void* p, size_t n) {
    // Each byte is mixed in before the multiplication, so the order of the bytes counts as well as
    // their values. The product wraps at 64 bits, which is well defined for unsigned numbers.
    for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<const uint8_t*>(p)[i]) * 1099511628211ull;
  }
  // Takes the raw bytes of the object. A type holding pointers or unset padding would bring in
  // values that differ between equal runs.
  template <class T>
  void Mete(const T& v) {
    Mete(&v, sizeof v);
  }
};

std::string Nodo(int i) {
  // The same spot where Cuartel puts unit i, so a patrol begins beside its route. Soldier 8 stands
  // at (900, 300) and walks between (960, 300) and (900, 340).
  const float x = float(i % 5) * 300.0f, y = float(i / 5) * 300.0f;
  char sz[512];
  switch (i % 4) {
    case 0:
      std::snprintf(sz, sizeof sz,
                    "[ .PUEDE_VOLVER_A_RUTA 1 .NO_ESCUCHA_SONIDOS 1 .GESTOR_MOVIMIENTO [ .PATRULLAJE [ .RECPATRULLA "
                    "[ .RUTA_POR_DEFECTO ronda .RUTAS ( [ .NOMBRE RONDA .TIPO LOOP .ESCALAS ( ( IR_A_PUNTO [ .XYZ "
                    "( %.0f %.0f 0 ) .VEL 2 .MODO ANDANDO ] ) ( IR_A_PUNTO [ .XYZ ( %.0f %.0f 0 ) .VEL 2 .MODO "
                    "ANDANDO ] ) ) ] ) ] ] ] ]",
                    double(x + 60.0f), double(y), double(x), double(y + 40.0f));
      return sz;
    case 1: return "[ .TENGO_LINTERNA 1 .NO_ESCUCHA_SONIDOS 1 ]";
    default: return "[ .NO_ESCUCHA_SONIDOS 1 ]";
  }
}

struct Cuartel {
  mundo_prueba::EntornoMundo entorno;
  // Copied by the member initialisers, before the constructor body changes the globals, so the
  // destructor can put the old services back.
  TServiciosMovimiento anteriorMov = g_ServiciosMovimiento;
  TServiciosGrabacarga anteriorGraba = g_ServiciosGrabacarga;
  prueba::MundoMotor mundo;
  // Sized once and never grown: the units keep pointers to its elements.
  std::vector<MotorGiraYa> motores = std::vector<MotorGiraYa>(kSoldados);
  std::vector<std::unique_ptr<CBicho>> unidades;
  std::vector<std::unique_ptr<CAlemanScript>> soldados;
  std::vector<std::unique_ptr<CAlemanScript>> viejos;  // replaced by a load, kept unbound

  Cuartel() {
    g_ServiciosMovimiento.fnCreaPathTool = [] { return static_cast<PathTool*>(new PathToolPaso); };
    g_ServiciosMovimiento.fnDestruyePathTool = [](PathTool* p) { delete p; };
    g_ServiciosMovimiento.fnCreaRecPatrulla = []() -> IRecPatrulla* { return new CRecPatrulla; };
    g_ServiciosGrabacarga.pMundo = &mundo;
    for (int i = 0; i < kSoldados; ++i) {
      auto b = std::make_unique<CBicho>();
      char sz[16];
      std::snprintf(sz, sizeof sz, "ALEMAN%02d", i);
      b->SetToken(sz);
      b->m_iVidaInicial = b->m_iVida = 100;
      b->m_Pos = {{float(i % 5) * 300.0f, float(i / 5) * 300.0f, 0.0f}, nullptr};
      // The largest is 19 * 0x0B000000 = 0xD1000000, which still fits 32 bits, so all twenty
      // headings differ.
      b->m_aAngulo = uint32_t(i) * 0x0B000000u;
      b->m_pMotor = &motores[size_t(i)];
      motores[size_t(i)].m_pBicho = b.get();
      mundo.bichos.push_back(b.get());
      unidades.push_back(std::move(b));
    }
    // A second pass, so that every unit is already in mundo.bichos when the first behaviour is
    // bound.
    for (int i = 0; i < kSoldados; ++i) {
      mundo_prueba::Documento doc(Nodo(i));
      auto s = std::make_unique<CAlemanScript>();
      EXPECT_EQ(s->Init(doc.Raiz()), 0);
      EXPECT_EQ(s->Liga(unidades[size_t(i)].get()), 0);
      soldados.push_back(std::move(s));
    }
  }
  ~Cuartel() {
    // The behaviours go first, while their units and the services set by the constructor are still
    // there.
    for (auto& s : soldados) s->Desliga();
    soldados.clear();
    viejos.clear();
    for (auto& b : unidades) b->m_pMotor = nullptr;
    g_ServiciosMovimiento = anteriorMov;
    g_ServiciosGrabacarga = anteriorGraba;
  }

  // The outside world's doings at tick t: distractions and heard shots.
  void Sucesos(int t) {
    for (int i = 0; i < kSoldados; ++i) {
      CAlemanScript& s = *soldados[size_t(i)];
      // Each of soldiers 2, 6, 10, 14 and 18 has its own tick in every 90: soldier 2 at 12, 102,
      // 192 and so on.
      if (i % 4 == 2 && t % 90 == 10 + i) {
        CBicho* pOtro = unidades[size_t((i + 1) % kSoldados)].get();
        // Cast to IBicho* before it becomes an integer, since a base pointer may hold another
        // address than the CBicho* it came from.
        s.RecibeMensaje(MSG_TE_ESTOY_DISTRAYENDO, reinterpret_cast<intptr_t>(static_cast<IBicho*>(pOtro)));
        TDescriptorPos alli = {{unidades[size_t(i)]->m_Pos.vPos.x + 50.0f, unidades[size_t(i)]->m_Pos.vPos.y, 0.0f},
                               nullptr};
        s.RecibeMensaje(MSG_MIRA_HACIA_ALLI, reinterpret_cast<intptr_t>(&alli));
      }
      // Four shots for each of soldiers 3, 7, 11, 15 and 19. Soldier 3 hears his at ticks 23, 273,
      // 523 and 773, and t % 7 shifts the place: 20 to the side at tick 23, none at 273.
      if (i % 4 == 3 && t % 250 == 20 + i && s.Percepcion()) {
        EventoPercepcion ev;
        ev.m_iId = EV_OIR_DISPARO;
        ev.m_Pos = {{unidades[size_t(i)]->m_Pos.vPos.x + float(t % 7) * 10.0f, unidades[size_t(i)]->m_Pos.vPos.y + 80.0f,
                     0.0f},
                    nullptr};
        // The shot replaces whatever was queued, and the reaction is asked for here, ahead of this
        // tick's Run.
        s.Percepcion()->m_aCola.assign(1, ev);
        s.Percepcion()->m_bCabezaNueva = 1;
        s.ReaccionaAEvento(false);
      }
    }
  }

  uint64_t Suma(bool bRegistros) {
    Hash h;
    for (int i = 0; i < kSoldados; ++i) {
      const CAlemanScript& s = *soldados[size_t(i)];
      const CBicho& b = *unidades[size_t(i)];
      h.Mete(s.Estados());
      h.Mete(s.Flags());
      h.Mete(s.FaseLinterna());
      h.Mete(s.ObjetivoLinterna());
      h.Mete(s.Historial().m_iEscribe);
      h.Mete(b.m_Pos.vPos);
      h.Mete(b.m_aAngulo);
      // The whole saved record goes in too, so a difference in a saved field that the getters
      // above don't show still changes the sum.
      if (bRegistros) {
        StreamMemoria m;
        EXPECT_EQ(soldados[size_t(i)]->grabacarga(true, &m), 0);
        h.Mete(m.datos.data(), m.datos.size());
      }
    }
    return h.h;
  }

  // Every soldier saved and loaded into a fresh behaviour, which plays on in its place.
  void GrabaYCarga() {
    for (auto& s : soldados) {
      StreamMemoria m;
      ASSERT_EQ(s->grabacarga(true, &m), 0);
      auto n = std::make_unique<CAlemanScript>();
      StreamMemoria l;
      l.datos = m.datos;
      ASSERT_EQ(n->grabacarga(false, &l), 0);
      // PostCarga runs before the second save, so the comparison also covers what it does to the
      // record.
      n->PostCarga();
      StreamMemoria otra;
      ASSERT_EQ(n->grabacarga(true, &otra), 0);
      ASSERT_EQ(otra.datos, m.datos) << "saved back byte for byte";
      // The old behaviour lives on until the Cuartel goes. Only the entry in soldados changes,
      // which is how Sucesos, Run and Suma reach the new one.
      viejos.push_back(std::move(s));
      s = std::move(n);
    }
  }

  std::vector<uint64_t> Corre(bool bCarga, std::vector<int32_t>* pGlobales = nullptr) {
    std::vector<uint64_t> sumas;
    for (int t = 0; t < kTicks; ++t) {
      if (bCarga && t == kTickCarga) GrabaYCarga();
      Sucesos(t);
      for (auto& s : soldados) s->Run();
      // Records are summed at ticks 49, 99 and so on to 999; 499 is the last before the load and
      // 549 the first after it.
      sumas.push_back(Suma(t % 50 == 49));
      if (pGlobales)
        for (auto& s : soldados) pGlobales->push_back(s->Estados().eGlobal * 100 + s->Estados().eIndep);
      // The first patroller's way.
      if (pGlobales) pGlobales->push_back(-1 - int32_t(unidades[0]->m_Pos.vPos.x));
    }
    return sumas;
  }
};

TEST(AlemanDeterminismo, TwoRunsOfTwentySoldiersGiveTheSameChecksumsAndALoadMidwayKeepsThem) {
  std::vector<uint64_t> a, b, c;
  std::vector<int32_t> estados;
  {
    // Each Cuartel ends with its block, so the next one starts from the restored global services.
    Cuartel q;
    a = q.Corre(false, &estados);
  }
  {
    Cuartel q;
    b = q.Corre(false);
  }
  {
    Cuartel q;
    c = q.Corre(true);
  }
  ASSERT_EQ(a.size(), size_t(kTicks));
  for (size_t t = 0; t < a.size(); ++t) ASSERT_EQ(a[t], b[t]) << "tick " << t;
  for (size_t t = 0; t < a.size(); ++t) ASSERT_EQ(a[t], c[t]) << "tick " << t << " (loaded at " << kTickCarga << ")";
  // The soldiers did something: they patrolled and reacted, and the checksum moved.
  bool bPatrulla = false, bIndep = false;
  // Every position entry is negative, so the first one replaces both starting values.
  int32_t iXMin = 0, iXMax = -1000000;
  for (int32_t e : estados) {
    if (e < 0) {
      iXMin = std::min(iXMin, e);
      iXMax = std::max(iXMax, e);
      continue;
    }
    bPatrulla = bPatrulla || e / 100 == STG_PATRULLANDO;
    bIndep = bIndep || e / 100 == STG_INDEPENDIENTE;
  }
  EXPECT_TRUE(bPatrulla);
  EXPECT_TRUE(bIndep);
  // His route spans x from 0 to 60, entries -1 to -61, so a full leg gives 60.
  EXPECT_GE(iXMax - iXMin, 50) << "the patroller walked his route";
  // Equal runs would also agree on a checksum that never changed; this rules that out.
  EXPECT_NE(a[100], a[101]);
}

}  // namespace

}  // namespace VELTA_UNICO
