// Track sampling and the rotation arithmetic of the animation code against numpy's values
// (tests/fixtures/cuaterniones/tabla.txt, written by tools/fixtures/make_cuaterniones.py), and
// the sampler's key search.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AnimacionPrueba.h"
#include "EngineGrafico/Animacion/TablaPistas.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/Quaternion.h"

namespace VELTA_UNICO {

namespace {

struct Fila {
  std::string tipo;
  std::vector<double> entrada, salida;
};

std::vector<Fila> Tabla() {
  std::ifstream in(std::string(VELTA_FIXTURE_DIR) + "/cuaterniones/tabla.txt");
  std::vector<Fila> filas;
  for (std::string linea; std::getline(in, linea);) {
    if (linea.empty() || linea[0] == '#') continue;
    std::istringstream s(linea);
    Fila f;
    s >> f.tipo;
    bool salida = false;
    for (std::string t; s >> t;) {
      if (t == "=") salida = true;
      else (salida ? f.salida : f.entrada).push_back(std::stod(t));
    }
    filas.push_back(f);
  }
  return filas;
}

GEQuaternion Q(const std::vector<double>& v, size_t i) {
  return GEQuaternion{float(v[i]), float(v[i + 1]), float(v[i + 2]), float(v[i + 3])};
}

void Igual(const GEQuaternion& q, const std::vector<double>& v, double tol = 2e-6) {
  EXPECT_NEAR(q.x, v[0], tol);
  EXPECT_NEAR(q.y, v[1], tol);
  EXPECT_NEAR(q.z, v[2], tol);
  EXPECT_NEAR(q.w, v[3], tol);
}

// A track of rotation and position keys at the given times.
struct Pista {
  std::vector<uint8_t> tiempos;
  std::vector<TClaveRotacion> rotaciones;
  std::vector<TClavePosicion> posiciones;
  GEPistaAnimacion p;
  GETablaPistas tabla;
  Pista(std::vector<uint8_t> t, std::vector<TClaveRotacion> r, std::vector<TClavePosicion> x)
      : tiempos(std::move(t)), rotaciones(std::move(r)), posiciones(std::move(x)) {
    p.m_uNumRotaciones = uint32_t(rotaciones.size()), p.m_uNumPosiciones = uint32_t(posiciones.size());
    p.m_pTiemposRotacion = p.m_pTiemposPosicion = tiempos.data();
    p.m_pRotaciones = rotaciones.data(), p.m_pPosiciones = posiciones.data();
    tabla.SetNumHuesos(2);
    tabla.SetPista(0, &p);
  }
  GEQuaternion Rotacion(float t, float L = 0, bool loop = false) const {
    GEQuaternion q;
    tabla.MuestreaRotacion(0, t, L, loop, q.x, q.y, q.z, q.w);
    return q;
  }
  float X(float t, float L = 0, bool loop = false) const {
    float x, y, z;
    tabla.MuestreaPosicion(0, t, L, loop, x, y, z);
    return x;
  }
};

TEST(Cuaterniones, PuntoYProductoComoNumpy) {
  int n = 0;
  for (const Fila& f : Tabla()) {
    if (f.tipo == "punto") {
      EXPECT_NEAR(GEQuaternion::Punto(Q(f.entrada, 0), Q(f.entrada, 4)), f.salida[0], 2e-6);
      ++n;
    } else if (f.tipo == "producto") {
      Igual(GEQuaternion::Producto(Q(f.entrada, 0), Q(f.entrada, 4)), f.salida);
      ++n;
    }
  }
  EXPECT_EQ(n, 12);
}

// Two keys at frames 0 and 10 sampled at 10 × w: the sampler's blend (the first key negated when
// the two lie apart; linear when 1 − c < 0.05, else the arc).
TEST(Cuaterniones, MuestreoComoNumpy) {
  int n = 0;
  for (const Fila& f : Tabla()) {
    if (f.tipo != "muestreo") continue;
    const auto k = [&](size_t i) {
      return TClaveRotacion{int16_t(f.entrada[i]), int16_t(f.entrada[i + 1]), int16_t(f.entrada[i + 2]),
                            int16_t(f.entrada[i + 3])};
    };
    const Pista p({0, 10}, {k(0), k(4)}, {});
    SCOPED_TRACE(n);
    Igual(p.Rotacion(float(10 * f.entrada[8])), f.salida);
    ++n;
  }
  EXPECT_EQ(n, 28);
}

// The sequence blend of the pipeline: bone 0's local rotation from the current and the blended
// tracks (one key each) by the blend weight.
TEST(Cuaterniones, MezclaDeSecuenciasComoNumpy) {
  prueba::RaizPrueba raiz;
  GEDatosAnimacion3d d;
  ASSERT_EQ(animprueba::CargaAbi(raiz, d, animprueba::kDosHuesos), 0);
  int n = 0;
  for (const Fila& f : Tabla()) {
    if (f.tipo != "mezcla") continue;
    SCOPED_TRACE(n);
    // Keys hold 16-bit values: the table's inputs are whatever they round to, so blend floats
    // through a track of exact keys by giving each sampler one key of the table's value.
    const auto k = [&](size_t i) {
      return TClaveRotacion{int16_t(std::lround(f.entrada[i] * 32767)), int16_t(std::lround(f.entrada[i + 1] * 32767)),
                            int16_t(std::lround(f.entrada[i + 2] * 32767)), int16_t(std::lround(f.entrada[i + 3] * 32767))};
    };
    const Pista a({0}, {k(0)}, {TClavePosicion{256, 0, 0}}), b({0}, {k(4)}, {TClavePosicion{0, 512, 0}});
    GEEstadoModelo3D e;
    e.m_pPistasActual = &a.tabla, e.m_pPistasMezcla = &b.tabla;
    e.m_fPesoMezcla = float(f.entrada[8]);
    GEDatosRenderModelo datos;
    ASSERT_EQ(d.GetModelo()->TransformaMallas(&e, datos, nullptr, -1), 0);
    const TPoseHueso& pose = datos.GetPoses()[0];
    // The keys round the table's inputs to 1/32767: compare within that.
    Igual(pose.m_qLocal, f.salida, 1e-4);
    const float t = e.m_fPesoMezcla;
    EXPECT_FLOAT_EQ(pose.m_vLocal[0], t * 1.0f);
    EXPECT_FLOAT_EQ(pose.m_vLocal[1], 2.0f + t * (0.0f - 2.0f));
    ++n;
  }
  EXPECT_EQ(n, 16);
}

TEST(Cuaterniones, MezclaExactaEnLosExtremos) {
  const GEQuaternion a{0.1f, 0.2f, 0.3f, 0.9273618f}, b{-0.4f, 0.1f, 0.2f, 0.85f};
  // Linear blends (close rotations) give either end exactly; opposite rotations give the first.
  const GEQuaternion c{0.1f, 0.2f, 0.31f, 0.92f};
  const GEQuaternion r1 = GEQuaternion::Interpola(a, c, 1.0f), r0 = GEQuaternion::Interpola(a, c, 0.0f);
  EXPECT_EQ(r1.z, c.z);
  EXPECT_EQ(r0.z, a.z);
  const GEQuaternion op = GEQuaternion::Interpola(GEQuaternion{-a.x, -a.y, -a.z, -a.w}, a, 0.7f);
  EXPECT_FLOAT_EQ(op.x, a.x);
  EXPECT_FLOAT_EQ(op.w, a.w);
  const GEQuaternion arco = GEQuaternion::Interpola(a, b, 1.0f);
  EXPECT_NEAR(arco.x, b.x, 1e-6);
  EXPECT_NEAR(arco.w, b.w, 1e-6);
}

// The key search: on a key, before the first and after the last, the looping wrap, tracks
// without keys and a loop length of 0.
TEST(TablaPistas, BusquedaDeClaves) {
  const TClaveRotacion giro[] = {{0, 0, 0, 32767}, {32767, 0, 0, 0}, {0, 32767, 0, 0}};
  const Pista p({0, 10, 20}, {giro[0], giro[1], giro[2]}, {{0, 0, 0}, {2560, 0, 0}, {512, 0, 0}});
  EXPECT_EQ(p.X(10), 10.0f);   // on a key: its value
  EXPECT_EQ(p.X(5), 5.0f);
  EXPECT_EQ(p.X(-3), 0.0f);    // before the first key
  EXPECT_EQ(p.X(25), 2.0f);    // after the last
  EXPECT_EQ(p.X(25, 30, false), 2.0f);
  // Looping over 20 frames: from the key at 10 to the key at 0 taken at 20; the key at 20 unused.
  EXPECT_EQ(p.X(15, 20, true), 5.0f);
  EXPECT_EQ(p.X(0, 20, true), 0.0f);
  const GEQuaternion q = p.Rotacion(15, 20, true);
  EXPECT_NEAR(q.x, 0.70710677f, 2e-6);
  EXPECT_NEAR(q.w, 0.70710677f, 2e-6);
  // Looping, a frame before the first considered key: from the last considered one taken L
  // frames earlier.
  const Pista tarde({4, 8, 12}, {}, {{256, 0, 0}, {768, 0, 0}, {0, 0, 0}});
  EXPECT_FLOAT_EQ(tarde.X(2, 10, true), 5.0f / 3.0f);  // from 3.0 at −2 to 1.0 at 4
  EXPECT_EQ(tarde.X(2, 4, true), 3.0f);   // from 3.0 at 4 to 1.0 at 4: weight 0
  EXPECT_EQ(tarde.X(2, 0, false), 1.0f);
  // One key looping: nothing is considered, the neutral value.
  const Pista una({3}, {giro[1]}, {{256, 256, 256}});
  EXPECT_EQ(una.X(5, 10, true), 0.0f);
  EXPECT_EQ(una.Rotacion(5, 10, true).w, 1.0f);
  EXPECT_EQ(una.X(5, 10, false), 1.0f);
  // No track, a bone past the table, no keys.
  const GETablaPistas vacia;
  float x = 9, y = 9, z = 9, w = 9;
  vacia.MuestreaRotacion(0, 1, 1, false, x, y, z, w);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(w, 1.0f);
  p.tabla.MuestreaPosicion(5, 1, 1, false, x, y, z);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(p.tabla.GetPista(1), nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
