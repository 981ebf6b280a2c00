#pragma once
// A house corner worked by hand for the climbing tests. The lawn SUR (y < 58, x < 100) and a pond
// (x 100..200) lie south of the house, OESTE (x < 48) west of it, and its roof TEJADO (z 60) over
// it. F1: base (48 58)-(90 58), outward -y, a window (x 60..80, z 30..50), a fence at the top; F2:
// base (48 142)-(48 58), outward -x, round the corner of F1's left side; F3: base (90 58)-(180
// 58), in line with F1's right side, its right part over the pond. Facades are 60 high.
#include <string>
#include <vector>

#include "EntornoPeaton.h"
#include "Juego/Geometria/Fachada.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/Mundo/InfoValla.h"

namespace peaton_prueba {

inline const char* const kMapaCasa =
    "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 0\n V 100 0\n V 100 58\n V 90 58\n V 48 58\n V 0 58\nFIN\n"
    "SECTOR\n TIPO AGUA\n FLAGS TRANSITABLE\n ALTURA -20\n V 100 0\n V 200 0\n V 200 58\n V 100 58\nFIN\n"
    "SECTOR\n FLAGS TRANSITABLE\n ALTURA 0\n V 0 58\n V 48 58\n V 48 142\n V 0 142\nFIN\n"
    "SECTOR\n FLAGS TRANSITABLE\n ALTURA 60\n V 48 58\n V 90 58\n V 100 58\n V 100 142\n V 48 142\nFIN\n";

inline const char* const kF1 =
    "[ .ID 1 .ESC CASA .BASE [ .BASEIZQ ( 48 58 0 ) .BASEDER ( 90 58 0 ) ] "
    ".LADOIZQ [ .ALTURAREAL 60 .CONEXIONES ( [ .FACHADA 2 ] ) ] "
    ".LADODER [ .ALTURAREAL 60 .CONEXIONES ( [ .FACHADA 3 ] ) ] "
    ".ELEMENTOS_SOBRE_FACHADA ( [ .ELEMENTO VALLA_F .TIPO VALLA .ARISTA 2 ] ) "
    ".RECTANGULOS ( [ .SUPERIOR_IZQUIERDA ( 60 58 50 ) .INFERIOR_DERECHA ( 80 58 30 ) ] ) ]";
inline const char* const kF2 =
    "[ .ID 2 .ESC CASA .BASE [ .BASEIZQ ( 48 142 0 ) .BASEDER ( 48 58 0 ) ] .LADOIZQ [ .ALTURAREAL 60 ] "
    ".LADODER [ .ALTURAREAL 60 .CONEXIONES ( [ .FACHADA 1 ] ) ] .RECTANGULOS ( ) ]";
inline const char* const kF3 =
    "[ .ID 3 .ESC CASA .BASE [ .BASEIZQ ( 90 58 0 ) .BASEDER ( 180 58 0 ) ] "
    ".LADOIZQ [ .ALTURAREAL 60 .CONEXIONES ( [ .FACHADA 1 ] ) ] .LADODER [ .ALTURAREAL 60 ] .RECTANGULOS ( ) ]";

// The facade sequences of the box figure: 20 frames on "Parado", 16 on "Andar".
inline const std::string kSecuenciasFachada =
    std::string(kSecuenciasPeaton) +
    "[ .SEC FACHADA_PEGARSE .USAR Parado .PONERYOLVIDAR 1 ]"
    "[ .SEC FACHADA_CAMBIO_FACHADA2_IZQ .USAR Andar .PONERYOLVIDAR 1 ]"
    "[ .SEC FACHADA_CAMBIO_FACHADA2_DRH .USAR Andar .PONERYOLVIDAR 1 ]"
    "[ .SEC FACHADA_SALTAR_T1 .USAR Andar .PONERYOLVIDAR 1 ]"
    "[ .SEC FACHADA_SALTAR_T2 .USAR Andar .CICLICA 1 ]"
    "[ .SEC FACHADA_SALTAR_T3 .USAR Andar .PONERYOLVIDAR 1 ]"
    "[ .SEC FACHADA_CAERSE_HERIDO_T1 .USAR Andar .PONERYOLVIDAR 1 ]"
    "[ .SEC FACHADA_CAERSE_HERIDO_T2 .USAR Andar .CICLICA 1 ]"
    "[ .SEC FACHADA_CAERSE_HERIDO_T3 .USAR Andar .PONERYOLVIDAR 1 ]"
    "[ .SEC FACHADA_QUIETO_EN_FACHADA .USAR Parado .CICLICA 1 ]"
    "[ .SEC FACHADA_MUEVE_ARRIBA .USAR Andar .CICLICA 1 ]"
    "[ .SEC FACHADA_MUEVE_ABAJO .USAR Andar .CICLICA 1 ]"
    "[ .SEC FACHADA_MUEVE_LATERAL_DERECHA .USAR Andar .CICLICA 1 ]"
    "[ .SEC FACHADA_MUEVE_LATERAL_IZQUIERDA .USAR Andar .CICLICA 1 ]";

struct Casa {
  EntornoPeaton e{kMapaCasa};
  CBicho valla;
  TInfoValla infoValla{};
  Fachada *f1 = nullptr, *f2 = nullptr, *f3 = nullptr;

  Casa() {
    auto* g = new mundo_prueba::GestorEscenariosFalso();
    g->escenarios.resize(1);
    g->escenarios[0].sNombre = "CASA";
    e.w.mundo.m_pGestorEscenarios = g;
    e.w.mundo.m_pMapasSectores = e.mapas.release();
    valla.SetToken("VALLA_F");
    valla.m_eTipoInfoEspecial = INFO_ESPECIAL_VALLA;
    valla.m_pInfoEspecial = &infoValla;
    e.w.mundo.m_lBichos.m_Lista.Anade(&valla);
    e.ani.Escribe("HUMANO.ANI", "", kSecuenciasFachada);
    e.bAniEscrito = true;
    f1 = Lee(kF1);
    f2 = Lee(kF2);
    f3 = Lee(kF3);
    for (Fachada* f : {f1, f2, f3}) f->PostInit();
    for (Fachada* f : {f1, f2, f3}) f->EnlazaMapasConexiones();
  }
  ~Casa() { e.Quita(valla); }
  Fachada* Lee(const char* sz) {
    mundo_prueba::Documento d(sz);
    auto* f = new Fachada();
    EXPECT_EQ(f->Init(d.Raiz()), 0) << sz;
    e.w.mundo.m_lFachadas.Anade(f);
    return f;
  }
  // A walker that gets on the facade from where it stands (expected to end on it).
  Peaton& Trepador(TVector3 v, uint32_t aAngulo, Fachada* f, bool bAnimado = true) {
    Peaton& p = e.Nuevo("TREPADOR", v, aAngulo, bAnimado);
    p.m->PegateAFachada(f);
    e.TicksHasta(*p.m, 200);
    EXPECT_EQ(p.m->GetEstadoOrden(), Motor::CUMPLIDO);
    EXPECT_EQ(p.m->m_eEstadoInterno, STIN_QUIETO_FACHADA);
    return p;
  }
  // Runs ticks until the order ends; the internal states in the order they were entered.
  std::vector<int32_t> Estados(MotorPeaton& m, int iMax = 400) {
    std::vector<int32_t> v{m.m_eEstadoInterno};
    for (int i = 0; i < iMax && m.GetEstadoOrden() == Motor::EJECUTANDO; ++i) {
      e.Tick();
      if (m.m_eEstadoInterno != v.back()) v.push_back(m.m_eEstadoInterno);
    }
    return v;
  }
};

}  // namespace peaton_prueba
