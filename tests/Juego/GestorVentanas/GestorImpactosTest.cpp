// The damage receivers' common base: its life cycle and the prefix every receiver saves first.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "../Unidades/StreamMemoria.h"
#include "Juego/GestorVentanas/GestorImpactos.h"

namespace VELTA_UNICO {

namespace {

// A receiver of the energy kind with no data of its own.
class ReceptorPrueba final : public CGestorImpactos {
 public:
  int32_t Init(const CMsb* pNodo) override {
    // The base runs first because a second Init closes the receiver on the way; the kind is set
    // afterwards, and on success alone, so nothing the base resets can undo it.
    const int32_t r = CGestorImpactos::Init(pNodo);
    if (r == 0) SetTipoRecepcion(iTipo);
    return r;
  }
  uint8_t Cierra() override {
    // Read before the base clears the flag, so that closing an idle receiver does not count. A
    // first Init leaves the counter at 0, a second one brings it to 1.
    if (m_bActivo) ++iLiberados;
    return CGestorImpactos::Cierra();
  }
  void RecibeImpacto(const TMensajeImpacto&) override {}
  uint8_t EstaDestruido() override { return 0; }
  void DebugInfo(DebugTraceList*) override {}
  int32_t iTipo = TIPO_ENERGIA;
  int iLiberados = 0;
};

std::vector<uint8_t> Graba(CGestorImpactos& r) {
  StreamMemoria s;
  EXPECT_EQ(r.GrabaCarga(1, &s), 0);
  return s.datos;
}

// After a successful load the stream must be used up: bytes left over would mean that saving and
// loading disagree on the record's length. A refused record may stop anywhere, so its position is
// not checked.
int32_t Carga(CGestorImpactos& r, const std::vector<uint8_t>& d) {
  StreamMemoria s;
  s.datos = d;
  const int32_t res = r.GrabaCarga(0, &s);
  if (res == 0) {
    EXPECT_EQ(s.DameRestantes(), 0u);
  }
  return res;
}

TEST(GestorImpactos, CicloDeVida) {
  ReceptorPrueba r;
  EXPECT_EQ(r.m_bActivo, 0);
  EXPECT_EQ(r.Cierra(), 0);
  CBicho b;
  ASSERT_EQ(r.Init(nullptr), 0);
  EXPECT_EQ(r.SetBicho(&b), 0);
  EXPECT_EQ(r.m_pBicho, &b);
  // Init on an active receiver closes it first, then leaves it active, unbound, kind set again.
  ASSERT_EQ(r.Init(nullptr), 0);
  EXPECT_EQ(r.iLiberados, 1);
  EXPECT_EQ(r.m_bActivo, 1);
  EXPECT_EQ(r.m_pBicho, nullptr);
  EXPECT_EQ(r.m_iTipoRecepcion, CGestorImpactos::TIPO_ENERGIA);
  r.SetBicho(&b);
  r.QuitaBicho();
  EXPECT_EQ(r.m_pBicho, nullptr);
  EXPECT_EQ(r.Cierra(), 1);
  EXPECT_EQ(r.Cierra(), 0);
}

TEST(GestorImpactos, ElPrefijoGuardado) {
  TablaBichos tabla;
  ScopedMundoGrabacarga publicado{tabla};
  CBicho tanque;
  std::snprintf(tanque.m_szToken, sizeof tanque.m_szToken, "TANQUE");
  // Loading turns the saved token back into a pointer through this table; without the entry the
  // unit would come back null.
  tabla.Anota(&tanque);

  ReceptorPrueba inactivo;
  EXPECT_EQ(Graba(inactivo), std::vector<uint8_t>{0});
  ReceptorPrueba leido;
  // A kind planted to show that loading an inactive record resets it to 0, although the record's
  // single byte carries no kind.
  leido.m_iTipoRecepcion = 9;
  ASSERT_EQ(Carga(leido, {0}), 0);
  EXPECT_EQ(leido.m_bActivo, 0);
  EXPECT_EQ(leido.m_iTipoRecepcion, 0);

  for (int32_t iTipo : {CGestorImpactos::TIPO_ENERGIA, CGestorImpactos::TIPO_EXACTO}) {
    ReceptorPrueba r;
    r.iTipo = iTipo;
    r.Init(nullptr);
    r.SetBicho(&tanque);
    const std::vector<uint8_t> bytes = Graba(r);
    // Active flag in one byte, token length in four with the lowest first, the token with its
    // terminator, then the kind in four. TANQUE is 6 letters plus the zero, so the length is 7 and
    // the record takes 1 + 4 + 7 + 4 = 16 bytes.
    const std::vector<uint8_t> esperado = {1, 7, 0, 0, 0, 'T', 'A', 'N', 'Q', 'U', 'E', 0,
                                           static_cast<uint8_t>(iTipo), 0, 0, 0};
    EXPECT_EQ(bytes, esperado) << iTipo;
    ReceptorPrueba g;
    ASSERT_EQ(Carga(g, bytes), 0);
    EXPECT_EQ(g.m_bActivo, 1);
    EXPECT_EQ(g.m_pBicho, &tanque);
    EXPECT_EQ(g.m_iTipoRecepcion, iTipo);
    EXPECT_EQ(Graba(g), bytes);
  }
}

TEST(GestorImpactos, UnTokenSinBichoYUnRegistroCortado) {
  TablaBichos tabla;
  ScopedMundoGrabacarga publicado{tabla};
  const std::vector<uint8_t> nadie = {1, 6, 0, 0, 0, 'N', 'A', 'D', 'I', 'E', 0, 2, 0, 0, 0};
  ReceptorPrueba r;
  ASSERT_EQ(Carga(r, nadie), 0);
  EXPECT_EQ(r.m_bActivo, 1);
  EXPECT_EQ(r.m_pBicho, nullptr);
  EXPECT_EQ(r.m_iTipoRecepcion, 2);
  // Cuts the 15-byte record at each length from 0 to 14. From one byte on the active flag has
  // already arrived, yet a refused load must still leave the receiver inactive.
  for (size_t n = 0; n < nadie.size(); ++n) {
    ReceptorPrueba c;
    EXPECT_EQ(Carga(c, std::vector<uint8_t>(nadie.begin(), nadie.begin() + std::ptrdiff_t(n))), 1) << n;
    EXPECT_EQ(c.m_bActivo, 0) << n;
  }
  // A token longer than the stream's bytes is refused too.
  ReceptorPrueba largo;
  EXPECT_EQ(Carga(largo, {1, 0xFF, 0xFF, 0xFF, 0x7F, 'A'}), 1);
  EXPECT_EQ(largo.m_bActivo, 0);
}

}  // namespace

}  // namespace VELTA_UNICO
