#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "EngineGrafico/Animacion/DatosAnimacion3d.h"
#include "EngineGrafico/Animacion/ReproductorAnimacion.h"
#include "EngineGrafico/ContenedorMateriales.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/Material.h"
#include "EngineGrafico/Modelo3D.h"
#include "EngineGrafico/Paleta.h"
#include "EngineGrafico/VisualModelo3D.h"
#include "Juego/Animacion/CtrlAnim.h"
#include "Juego/Animacion/EntornoAni.h"
#include "Juego/Mision/Escenario.h"
#include "Support/CapturaLog.h"
#include "Utils/StreamGrabacarga.h"
#include <cstddef>

namespace VELTA_UNICO {

namespace {

using test_ani::EntornoAni;

// The sample definition: QUIETO loops "Parado" (transition frames 5 to 12, a node event at 2 and
// one at 7), ANDAR plays "Andar" chained to "Parado".
FicheroAni* Definicion(EntornoAni& e) {
  return e.Carga("",
                 "[ .SEC QUIETO .USAR Parado .CICLICA 1 .FRAMES_REPRESENTATIVOS [ .FRAME_INICIAL 5 .FRAME_FINAL 12 ]"
                 "  .PORTICK ( [ .TICK 2 .APAGA ( Cabeza ) ] [ .TICK 7 .ENCIENDE ( Cabeza ) ] ) ]"
                 "[ .SEC ANDAR .USAR Andar .ENCADENACON Parado .FRAMES_REPRESENTATIVOS [ .FRAME_INICIAL 3 "
                 ".FRAME_FINAL 3 ] ]");
}

// A bottom-up BMP of w x h pixels at `bits` per pixel: 8-bit ones index palette colour i =
// (i, 255 - i, 7) and pixel (x, y) is (x + w * y) mod 256; 24-bit ones are grey.
std::string Bmp(int32_t w, int32_t h, int32_t bits) {
  const int32_t paso = ((w * bits / 8) + 3) & ~3;
  const int32_t nPaleta = bits == 8 ? 1024 : 0;
  const uint32_t offset = 54 + uint32_t(nPaleta), total = offset + uint32_t(paso * h);
  std::string b(total, '\0');
  auto u32 = [&b](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = char((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B', b[1] = 'M';
  u32(2, total), u32(10, offset), u32(14, 40), u32(18, uint32_t(w)), u32(22, uint32_t(h));
  b[26] = 1, b[28] = char(bits);
  u32(34, uint32_t(paso * h));
  for (int32_t i = 0; i < nPaleta / 4; ++i) {
    b[54 + size_t(i) * 4] = 7, b[55 + size_t(i) * 4] = char(255 - i), b[56 + size_t(i) * 4] = char(i);
  }
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w * bits / 8; ++x)
      b[offset + size_t((h - 1 - y) * paso + x)] = bits == 8 ? char((x + w * y) & 0xFF) : char(100);
  return b;
}

// Test textures by material name: an 8-bit picture of the material's size goes into its texels,
// one of another size into new texels of that size; a 24-bit picture or a side that is not a
// power of two leaves the material alone. The palette's drawing row is computed again.
TEST(CtrlAnim, TexturasDePrueba) {
  EntornoAni e;
  FicheroAni* a = Definicion(e);
  ASSERT_NE(a, nullptr);
  std::unique_ptr<CCtrlAnim> c = a->CreaControlador(true);
  ASSERT_NE(c, nullptr);
  GEModelo3D* m = c->GetReproductor()->GetModelo();
  ASSERT_NE(m, nullptr);
  auto Material = [m](uint32_t i) { return m->GetMateriales()->GetMaterial(uint32_t(m->GetRemapeo(i))); };
  ASSERT_EQ(m->GetNumRemapeo(), 3u);  // Uniforme, Piel, Pantalon (8 x 8 each)
  const uint32_t uSumaPantalon = Material(2)->m_uSuma;
  e.dir.write("Data/Temporales/TexturaPruebas/Uniforme", Bmp(8, 8, 8));
  e.dir.write("Data/Temporales/TexturaPruebas/Piel", Bmp(16, 4, 8));
  e.dir.write("Data/Temporales/TexturaPruebas/Pantalon", Bmp(8, 8, 24));
  c->CargaTexturasPrueba();
  struct Caso {
    uint32_t i, w, h;
  } casos[] = {{0, 8, 8}, {1, 16, 4}};
  for (const Caso& k : casos) {
    const GEMaterial* mat = Material(k.i);
    ASSERT_EQ(mat->m_uAncho, k.w) << k.i;
    ASSERT_EQ(mat->m_uAlto, k.h) << k.i;
    for (uint32_t y = 0; y < k.h; ++y)
      for (uint32_t x = 0; x < k.w; ++x) ASSERT_EQ(mat->Texel(mat->m_pTexels, x, y), (x + k.w * y) & 0xFF) << k.i;
    const uint8_t* t = mat->m_pPaleta->GetTripletes();
    EXPECT_EQ(t[3 * 5], 5);
    EXPECT_EQ(t[3 * 5 + 1], 250);
    EXPECT_EQ(t[3 * 5 + 2], 7);
    EXPECT_EQ(mat->m_pPaleta->GetFila(0)[5], uint16_t(((5 >> 3) << 11) | ((250 >> 2) << 5) | (7 >> 3)));
  }
  EXPECT_EQ(Material(2)->m_uSuma, uSumaPantalon) << "a 24-bit picture is not used";
  e.dir.write("Data/Temporales/TexturaPruebas/Pantalon", Bmp(6, 8, 8));
  c->CargaTexturasPrueba();
  EXPECT_EQ(Material(2)->m_uSuma, uSumaPantalon) << "a side of 6 is not used";
  EXPECT_EQ(Material(2)->m_uAncho, 8u);
}

TEST(CtrlAnim, CreaYPreparaElControlador) {
  EntornoAni e;
  FicheroAni* a = Definicion(e);
  ASSERT_NE(a, nullptr);
  std::unique_ptr<CCtrlAnim> c = a->CreaControlador(true);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->GetReproductor(), nullptr);
  EXPECT_EQ(c->GetNombreFichero(), "COMANDO.ABI");
  EXPECT_EQ(c->GetFiltro(), nullptr);
  const GETablaSecuencias& t = c->GetReproductor()->GetDatos()->GetTablaSecuencias();
  EXPECT_TRUE(t.GetSecuencia(0)->m_uFlags & GESecuenciaAnimacion::FLAG_LOOP);
  EXPECT_EQ(t.GetSecuencia(1)->m_iSiguiente, 0);
  EXPECT_EQ(c->PlaySecuenciaIndice(1, 0, true), 0);
  EXPECT_STREQ(c->GetNombreSecuencia(), "Andar");
  c->Avanza(3.5f);
  EXPECT_EQ(c->GetFrame(), 3.5f);
  EXPECT_FALSE(c->SetCiclica(7, true));
  // A 3D definition naming a sprite library is refused.
  a->m_sFiGraf = "X.GRL";
  test_support::LogCapture log;
  EXPECT_EQ(a->CreaControlador(false), nullptr);
  EXPECT_TRUE(log.contains("se ha especficado un fichero .GRL"));
}

TEST(CtrlAnim, AjustesGuardadosYEnviados) {
  EntornoAni e;
  FicheroAni* a = Definicion(e);
  ASSERT_NE(a, nullptr);
  std::unique_ptr<CCtrlAnim> c = a->CreaControlador(true);
  GEEstadoModelo3D& est = c->GetReproductor()->GetEstado();
  c->SetAspecto(3);
  c->SetAspecto(0);
  est.m_iObjeto = 77;  // what a resend would overwrite
  c->CambiaAspecto(3, -1);  // already 0 is not 3: sets 3
  EXPECT_EQ(c->GetAspecto(), 3);
  est.m_iObjeto = 77;
  c->CambiaAspecto(3, -1);  // already at 3: nothing sent
  EXPECT_EQ(est.m_iObjeto, 77);
  c->CambiaAspecto(3, 5);
  EXPECT_EQ(est.m_iObjeto, 5);
  EXPECT_EQ(est.m_iObjetoSombra, 5);
  c->SetSombraSuprimida(true);
  EXPECT_EQ(est.m_iObjetoSombra, -1);
  c->SetSombraSuprimida(false);

  c->SetSombra(160, 0.5f, false);
  est.m_uAnguloLuz = 0;
  c->SetSombra(160, 0.5f, false);  // same values: nothing sent
  EXPECT_EQ(est.m_uAnguloLuz, 0u);
  c->SetSombra(90, 0.5f, false);
  EXPECT_EQ(est.m_uAnguloLuz, 1u << 30);

  c->SetMascaraMallas(~uint64_t{0});
  c->OcultaMalla(40);
  EXPECT_EQ(c->GetMallasOcultas(), uint64_t{1} << 40);
  EXPECT_EQ(est.m_aMascaraHuesos[1], ~0u);
  c->AplicaMallasOcultas();
  EXPECT_EQ(est.m_aMascaraHuesos[1], ~(1u << 8));

  const CCtrlAnim::TParRemapeo pares[] = {{1, 3}, {1, 2}, {-1, 0}, {9, 1}};
  c->SetRemapeoTexturas(4, 4, pares);
  ASSERT_EQ(c->GetNumRemapeo(), 4);
  const std::vector<int32_t> tabla(c->GetTablaRemapeo(), c->GetTablaRemapeo() + 4);
  EXPECT_EQ(tabla, (std::vector<int32_t>{0, 2, 2, 3}));
  EXPECT_EQ(est.m_pRemapeoMateriales, c->GetTablaRemapeo());
  c->SetRemapeoTexturas(4, 0, nullptr);
  EXPECT_EQ(c->GetTablaRemapeo(), nullptr);
  EXPECT_EQ(est.m_pRemapeoMateriales, nullptr);
  EXPECT_EQ(c->GetMascaraSet(), CCtrlAnim::SET_ASPECTO | CCtrlAnim::SET_SOMBRA | CCtrlAnim::SET_MALLAS);
}

TEST(CtrlAnim, Transiciones) {
  EntornoAni e;
  FicheroAni* a = Definicion(e);
  std::unique_ptr<CCtrlAnim> c = a->CreaControlador(false);
  GEDatosAnimacion3d* datos = c->GetReproductor()->GetDatos();
  // Equal representative frames: never starts.
  c->IniciaTransicion(datos, a->GetSecuencia(SEC_ANDAR, false), nullptr, ~uint64_t{0});
  EXPECT_FALSE(c->EnTransicion());
  // Start 5, end 12: seven ticks, with the node event at tick 2 applied (the one at 7 is past the start).
  c->IniciaTransicion(datos, a->GetSecuencia(SEC_QUIETO, false), nullptr, ~uint64_t{0});
  ASSERT_TRUE(c->EnTransicion());
  EXPECT_EQ(c->GetMascaraTransicion(), ~(uint64_t{1} << 2));
  GEEstadoModelo3D* pEstado = nullptr;
  c->GetModeloPose(&pEstado);
  EXPECT_NE(pEstado, &c->GetReproductor()->GetEstado());
  for (int i = 0; i < 6; ++i) c->AvanzaTransicion();
  EXPECT_TRUE(c->EnTransicion());
  c->AvanzaTransicion();
  EXPECT_FALSE(c->EnTransicion());
  c->GetModeloPose(&pEstado);
  EXPECT_EQ(pEstado, &c->GetReproductor()->GetEstado());
  // The sequence now playing starts its transition only before the start frame.
  c->PlaySecuenciaIndice(0, 8, true);
  c->IniciaTransicion(datos, a->GetSecuencia(SEC_QUIETO, false), a->GetSecuencia(SEC_QUIETO, false), 0);
  EXPECT_FALSE(c->EnTransicion());
}

class StreamVector final : public CStreamGrabacarga {
 public:
  int32_t Lee(void* p, int32_t n) override {
    if (cursor + static_cast<size_t>(n) > datos.size()) return 1;
    std::memcpy(p, datos.data() + cursor, static_cast<size_t>(n));
    cursor += static_cast<size_t>(n);
    return 0;
  }
  int32_t Escribe(const void* p, int32_t n) override {
    const auto* b = static_cast<const uint8_t*>(p);
    datos.insert(datos.end(), b, b + n);
    return 0;
  }
  size_t DameRestantes() const override { return datos.size() - cursor; }
  std::vector<uint8_t> datos;
  size_t cursor = 0;
};

std::vector<uint8_t> Graba(FicheroAni* a, CCtrlAnim* c) {
  StreamVector s;
  a->GrabaCargaControlador(true, &s, c);
  return s.datos;
}

std::unique_ptr<CCtrlAnim> Carga(FicheroAni* a, const std::vector<uint8_t>& bytes, size_t n) {
  StreamVector s;
  s.datos.assign(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
  return a->GrabaCargaControlador(false, &s, nullptr);
}

TEST(CtrlAnim, ElRegistroIdaYVueltaYCortado) {
  EntornoAni e;
  FicheroAni* a = Definicion(e);
  std::unique_ptr<CCtrlAnim> c = a->CreaControlador(true);
  c->PlaySecuenciaIndice(1, 2.5f, true);
  c->SetAspecto(0);
  c->SetEscala(2.0f);
  c->SetColorSombra(1, 2, 3);
  const CCtrlAnim::TParRemapeo pares[] = {{0, 2}};
  c->SetRemapeoTexturas(3, 1, pares);
  c->IniciaTransicion(c->GetReproductor()->GetDatos(), a->GetSecuencia(SEC_QUIETO, false), nullptr, ~uint64_t{0});
  c->AvanzaTransicion();
  const std::vector<uint8_t> bytes = Graba(a, c.get());
  // 1 + 1 + 1 + 4 + 1 + 1 + 120 + 4 + 4 + 12 + 4 + 4 + 12 + 24 + (5: the empty filter name) + 12.
  EXPECT_EQ(bytes.size(), 210u);
  std::unique_ptr<CCtrlAnim> d = Carga(a, bytes, bytes.size());
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(d->EstaInicializado());
  EXPECT_EQ(Graba(a, d.get()), bytes);
  EXPECT_EQ(d->GetIndiceSecuencia(), 1);
  EXPECT_EQ(d->GetFrame(), 2.5f);
  EXPECT_EQ(d->GetReproductor()->GetEstado().m_fEscala, 2.0f);
  EXPECT_EQ(d->GetReproductor()->GetEstado().m_aColorSombra[2], 3);
  EXPECT_EQ(d->GetReproductor()->GetEstado().m_pRemapeoMateriales, d->GetTablaRemapeo());
  EXPECT_TRUE(d->EnTransicion());
  EXPECT_EQ(d->GetContadorTransicion(), 6);
  // Cut anywhere: refused cleanly, the controller left uninitialised.
  test_support::LogCapture log;
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::unique_ptr<CCtrlAnim> r = Carga(a, bytes, n);
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->EstaInicializado()) << n;
  }
  // A remap count larger than the record, and a name without its end.
  std::vector<uint8_t> roto = bytes;
  roto[132] = 0x7F;  // remap count, high byte
  EXPECT_FALSE(Carga(a, roto, roto.size())->EstaInicializado());
  roto = bytes;
  roto[153 + 4 + 11] = 'X';  // the name's final zero
  EXPECT_FALSE(Carga(a, roto, roto.size())->EstaInicializado());
  EXPECT_TRUE(log.contains("sin terminar"));
  // An uninitialised controller saves one byte.
  CCtrlAnim vacio;
  EXPECT_EQ(Graba(a, &vacio), std::vector<uint8_t>{0});
}

}  // namespace

namespace {

TEST(CtrlAnim, LaSombraDelEscenario) {
  EntornoAni e;
  FicheroAni* a = Definicion(e);
  std::unique_ptr<CCtrlAnim> c = a->CreaControlador(true);
  CEscenario esc;
  const uint8_t normal[3] = {1, 2, 3}, alternativo[3] = {7, 8, 9};
  std::memcpy(esc.m_auColorSombra, normal, 3);
  std::memcpy(esc.m_auColorSombraAlternativo, alternativo, 3);
  esc.m_fLongitudSombra = 0.75f;
  const GEEstadoModelo3D& estado = c->GetReproductor()->GetEstado();
  c->SetSombraEscenario(&esc, true);
  EXPECT_EQ(std::memcmp(estado.m_aColorSombra, alternativo, 3), 0);
  EXPECT_EQ(estado.m_fLargoSombra, 0.75f);
  // The colour forms leave angle and elongation alone; a null scenario changes nothing.
  esc.m_fLongitudSombra = 0.25f;
  c->SetColorSombraEscenario(&esc);
  EXPECT_EQ(std::memcmp(estado.m_aColorSombra, normal, 3), 0);
  EXPECT_EQ(estado.m_fLargoSombra, 0.75f);
  c->SetColorSombraAlternativaEscenario(nullptr);
  c->SetSombraEscenario(nullptr, false);
  EXPECT_EQ(std::memcmp(estado.m_aColorSombra, normal, 3), 0);
  c->SetColorSombraAlternativaEscenario(&esc);
  EXPECT_EQ(std::memcmp(estado.m_aColorSombra, alternativo, 3), 0);
}

// Freezing keeps the model visual's rendered images (once) and marks the controller; releasing
// drops both. The visual rectangle is taken only with a value above 0.
TEST(CtrlAnim, CongelaYRectanguloVisual) {
  EntornoAni e;
  std::unique_ptr<CCtrlAnim> c = Definicion(e)->CreaControlador(true);
  ASSERT_NE(c, nullptr);
  c->Congela(true);  // without a visual only the mark
  EXPECT_TRUE(c->EstaCongelado());
  c->Congela(false);
  GEVisualModelo3D v;
  ASSERT_EQ(v.Init(), 0);
  c->SetVisualModelo(&v);
  c->Congela(true);
  EXPECT_TRUE(c->EstaCongelado());
  EXPECT_EQ(v.m_iModoEfecto, GEVisualModelo3D::EFECTO_PRIMERO);
  v.m_iModoEfecto = GEVisualModelo3D::EFECTO_ALTERNO;  // a second freeze does not touch the visual
  c->Congela(true);
  EXPECT_EQ(v.m_iModoEfecto, GEVisualModelo3D::EFECTO_ALTERNO);
  c->Congela(false);
  EXPECT_FALSE(c->EstaCongelado());
  EXPECT_EQ(v.m_iModoEfecto, GEVisualModelo3D::EFECTO_NINGUNO);
  c->SetRectanguloVisual(0.0f, -142, 114, -93, 117);
  EXPECT_EQ(c->GetRectanguloVisual().fValor, 0.0f);
  c->SetRectanguloVisual(1.0f, -142, 114, -93, 117);
  EXPECT_EQ(c->GetRectanguloVisual().fValor, 1.0f);
  EXPECT_EQ(c->GetRectanguloVisual().y1, 117.0f);
  c->SetRectanguloVisual(-1.0f, 0, 0, 0, 0);
  EXPECT_EQ(c->GetRectanguloVisual().x0, -142.0f);
  c->SetVisualModelo(nullptr);
}

}  // namespace

}  // namespace VELTA_UNICO
