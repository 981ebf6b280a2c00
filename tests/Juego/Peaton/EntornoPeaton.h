#pragma once
// Test support for the pedestrian motor: a world published for the motor's lookups (units in its
// lists, the global parameters with pedestrian avoidance on or off), a sector map written by
// veltatool, walkers with the radius-12 cylinder and, when asked, a human animator over the box
// figure with the sequences a test names.
#include <memory>
#include <string>
#include <vector>

#include "../Animacion/EntornoAni.h"
#include "../MundoPrueba.h"
#include "../PruebaSectores.h"
#include "Juego/Animacion/AnimadorHumano.h"
#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Peaton/MotorPeaton.h"
#include "Juego/Unidades/Bicho.h"
#include "Utils/ParametrosGlobales.h"

namespace peaton_prueba {

// The box figure's sequences for a walker: standing, walking, running, the crouch, the turns that
// start a walk and the turns on the spot, the run-out and the landing of a fall.
inline const char* kSecuenciasPeaton =
    "[ .SEC QUIETO_DE_PIE .USAR Parado .CICLICA 1 ]"
    "[ .SEC QUIETO_EN_TIERRA .USAR Parado .CICLICA 1 ]"
    "[ .SEC ANDAR .USAR Andar .CICLICA 1 ]"
    "[ .SEC CORRER .USAR Andar .CICLICA 1 ]"
    "[ .SEC CORRER_FRENADA .USAR Parado .PONERYOLVIDAR 1 ]"
    "[ .SEC SALTO_BARANDA_T4 .USAR Parado .PONERYOLVIDAR 1 ]"
    "[ .SEC DE_PIE_A_EN_TIERRA .USAR Andar .PONERYOLVIDAR 1 ]"
    "[ .SEC EN_TIERRA_A_DE_PIE .USAR Andar .PONERYOLVIDAR 1 ]"
    "[ .SEC COMIENZA_ANDAR_GIRO_90_IZQ .USAR Andar .PONERYOLVIDAR 1 ]"
    "[ .SEC COMIENZA_ANDAR_GIRO_90_DRH .USAR Andar .PONERYOLVIDAR 1 ]"
    "[ .SEC COMIENZA_ANDAR_GIRO_180_IZQ .USAR Andar .PONERYOLVIDAR 1 ]"
    "[ .SEC COMIENZA_ANDAR_GIRO_180_DRH .USAR Andar .PONERYOLVIDAR 1 ]"
    "[ .SEC QUIETO_GIRO_90_IZQ .USAR Parado .PONERYOLVIDAR 1 ]"
    "[ .SEC QUIETO_GIRO_90_DRH .USAR Parado .PONERYOLVIDAR 1 ]"
    "[ .SEC QUIETO_GIRO_180_IZQ .USAR Parado .PONERYOLVIDAR 1 ]"
    "[ .SEC QUIETO_GIRO_180_DRH .USAR Parado .PONERYOLVIDAR 1 ]";

// A walker the test owns; it leaves the world's lists before it goes.
struct Peaton {
  CBicho b;
  MotorPeaton* m = nullptr;
  std::unique_ptr<AnimadorHumano> a;
  ~Peaton() {
    b.m_pMotor = nullptr;
    delete m;
    b.m_pAnimador = nullptr;
  }
};

struct EntornoPeaton {
  mundo_prueba::EntornoMundo entorno;
  mundo_prueba::MundoPublicado w;
  test_ani::EntornoAni ani;
  std::unique_ptr<CMapasSectores> mapas;
  CMapaSectores* mapa = nullptr;
  std::vector<std::unique_ptr<Peaton>> peatones;
  bool bAniEscrito = false;

  explicit EntornoPeaton(const std::string& textoMapa) {
    mapas = prueba::CargaTexto(textoMapa);
    if (mapas) mapa = mapas->GetMapa(0);
    Esquiva(false);
  }
  ~EntornoPeaton() {
    for (auto& p : peatones) Quita(p->b);
  }
  void Esquiva(bool b) { entorno.m_ParametrosGlobales.m_bEsquivarPeatones = b; }
  // A walker at the point, facing the angle, in the world's unit list (and its colliding list);
  // with bAnimado a human animator plays the walker sequences.
  Peaton& Nuevo(const std::string& token, TVector3 v, uint32_t aAngulo, bool bAnimado = false, float fRadio = 12.0f) {
    auto p = std::make_unique<Peaton>();
    CBicho& b = p->b;
    b.SetToken(token.c_str());
    b.m_Pos = {v, mapa->GetSector2D(v.x, v.y)};
    if (b.m_Pos.pSector) b.m_Pos.vPos.z = b.m_Pos.pSector->GetAltura(v.x, v.y);
    b.m_aAngulo = aAngulo;
    b.m_eTipoColision = TIPO_COLISION_PEATON;
    auto* vol = new Cilindro();
    vol->Init(50.0f, fRadio);
    b.m_pVolColision = vol;
    if (bAnimado) {
      if (!bAniEscrito) ani.Escribe("HUMANO.ANI", "", kSecuenciasPeaton);
      bAniEscrito = true;
      p->a = std::make_unique<AnimadorHumano>();
      EXPECT_EQ(p->a->InitAni(0, "HUMANO.ANI", fRadio, 50, false), 0);
      b.m_pAnimador = p->a.get();
    }
    p->m = new MotorPeaton();
    EXPECT_EQ(p->m->Init(nullptr, &b), 0);
    b.m_pMotor = p->m;
    w.mundo.m_lBichos.m_Lista.Anade(&b);
    w.mundo.m_lBichosChoc.m_Lista.Anade(&b);
    p->m->PostInit();
    peatones.push_back(std::move(p));
    return *peatones.back();
  }
  void Quita(CBicho& b) {
    w.mundo.m_lBichos.m_Lista.BorraElemento(&b);
    w.mundo.m_lBichosChoc.m_Lista.BorraElemento(&b);
  }
  // One tick: each walker's motor, then its animator where the unit now is, then the unit grid
  // refilled with the walkers as the world's contact pass does.
  void Tick() {
    for (auto& p : peatones) {
      p->m->Run();
      if (p->a) {
        const TVector3& v = p->b.m_Pos.vPos;
        p->a->Actualiza(p->b.m_Pos.pSector, int32_t(p->b.m_aAngulo), v.x, v.y, v.z, p->b.m_szToken, false);
      }
    }
    mapa->m_HashBichos.Limpia();
    for (auto& p : peatones) mapa->m_HashBichos.InsertaBicho(&p->b);
  }
  int TicksHasta(const MotorPeaton& m, int iMax) {
    int n = 0;
    for (; m.GetEstadoOrden() == Motor::EJECUTANDO && n < iMax; ++n) Tick();
    return n;
  }
};

}  // namespace peaton_prueba
