/*
 * Saves a behaviour and a condition to bytes in memory and loads them back through the same
 * grabacarga call, whose first argument is true to save and false to load. StreamVector holds the
 * record, and MundoUnBicho turns a unit into its token and back, so g_ServiciosGrabacarga.pMundo
 * must point at it before the behaviour is saved or loaded. The condition's record is also
 * compared byte by byte, which pins its layout. The last test leaves saving aside and checks which
 * conditions an event reaches.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Juego/Intendencia/CondEvento.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/ReglasBase.h"
#include "Utils/ServiciosGrabacarga.h"
#include "Utils/StreamGrabacarga.h"

namespace VELTA_UNICO {

namespace {

// Writes append at the end while reads advance a separate cursor, so a record can be loaded right
// after it is saved, without rewinding.
class StreamVector final : public CStreamGrabacarga {
 public:
  int32_t Lee(void* p, int32_t n) override {
    // A read that would pass the end fails whole: nothing is copied and the cursor stays. With 3
    // bytes left, asking for 4 returns 1 and the 3 are still there.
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

// Units by token: only the one unit it knows.
class MundoUnBicho final : public IMundoGrabacarga {
 public:
  CBicho* pBicho = nullptr;
  CBicho* GetBicho(const char* sz, bool) override {
    // With pBicho null no token resolves, which is how the test below makes an owner disappear
    // between saving and loading.
    return pBicho && std::strcmp(sz, pBicho->m_szToken) == 0 ? pBicho : nullptr;
  }
  const char* TokenBicho(const CBicho* p) override { return p ? p->m_szToken : ""; }
  Ente* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const Ente*) override { return ""; }
  bool HayMapasSectores() override { return false; }
  int32_t NumeroSector(const CSector*) override { return -1; }
  int32_t IndiceMapaDeSector(const CSector*) override { return -1; }
  CSector* GetSector(int32_t, int32_t) override { return nullptr; }
  CSector* SectorDeLado(const CLadoSector*) override { return nullptr; }
  int32_t IndiceLado(const CLadoSector*) override { return -1; }
  CLadoSector* GetLado(CSector*, int32_t) override { return nullptr; }
};

}  // namespace

TEST(GrabacargaComportamiento, OwnerRoundTripAndALostOwnerComesBackInactive) {
  MundoUnBicho mundo;
  IMundoGrabacarga* anterior = g_ServiciosGrabacarga.pMundo;
  g_ServiciosGrabacarga.pMundo = &mundo;
  CBicho dueno;
  dueno.SetToken("SOLDADO1");
  mundo.pBicho = &dueno;

  CComportamiento c;
  c.Init(nullptr);
  ASSERT_EQ(c.Liga(&dueno), 0);
  StreamVector st;
  ASSERT_EQ(c.grabacarga(true, &st), 0);

  CComportamiento leido;
  ASSERT_EQ(leido.grabacarga(false, &st), 0);
  EXPECT_TRUE(leido.EstaActivo());
  EXPECT_EQ(leido.GetBicho(), &dueno);

  // The first load left the cursor at the end. Rewinding feeds the same bytes to a second load, so
  // the missing unit is what makes it fail.
  st.cursor = 0;
  mundo.pBicho = nullptr;  // the owner is gone on loading
  CComportamiento perdido;
  EXPECT_EQ(perdido.grabacarga(false, &st), 1);
  EXPECT_FALSE(perdido.EstaActivo());
  EXPECT_EQ(perdido.GetBicho(), nullptr);

  // An inactive behaviour saves its byte alone; a cut stream fails.
  CComportamiento inactivo;
  StreamVector st2;
  ASSERT_EQ(inactivo.grabacarga(true, &st2), 0);
  EXPECT_EQ(st2.datos.size(), 1u);
  StreamVector vacio;
  EXPECT_EQ(leido.grabacarga(false, &vacio), 1);
  g_ServiciosGrabacarga.pMundo = anterior;
}

TEST(GrabacargaCondicion, BasePartRoundTripByteExact) {
  CCondicionIntendencia c;
  c.m_bValido = 1;
  c.m_bSoloHastaPrimerTrue = 1;
  c.m_bEnganchada = 1;
  // Four different bytes make the byte order visible: stored low byte first, the value reads 4, 3,
  // 2, 1.
  c.m_iTicksParaTrue = 0x01020304;
  c.m_iTicksTrue = -2;
  c.m_bUltimoResultado = 1;
  StreamVector st;
  ASSERT_EQ(c.grabacarga(true, &st), 0);
  // Five single bytes, two four-byte integers and a last single byte make 14. The -2 appears as FE
  // FF FF FF.
  const std::vector<uint8_t> esperado = {1, 1, 1, 0, 1, 4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 1};
  EXPECT_EQ(st.datos, esperado);

  CCondicionIntendencia leida;
  // Set beforehand so that the 0 expected after loading proves the field was overwritten and not
  // just left at its default.
  leida.m_bNegada = 1;
  ASSERT_EQ(leida.grabacarga(false, &st), 0);
  EXPECT_EQ(leida.m_bValido, 1);
  EXPECT_EQ(leida.m_bSoloHastaPrimerTrue, 1);
  EXPECT_EQ(leida.m_bNegada, 0);
  EXPECT_EQ(leida.m_bEnganchada, 1);
  EXPECT_EQ(leida.m_iTicksParaTrue, 0x01020304);
  EXPECT_EQ(leida.m_iTicksTrue, -2);
  EXPECT_EQ(leida.m_bUltimoResultado, 1);

  // An invalid condition saves its byte alone and reads back reset; a cut base part fails.
  CCondicionIntendencia invalida;
  StreamVector st2;
  ASSERT_EQ(invalida.grabacarga(true, &st2), 0);
  EXPECT_EQ(st2.datos.size(), 1u);
  // This object still holds the values of the full record, so the checks show a real reset. The
  // ticks go back to 1, not to 0.
  ASSERT_EQ(leida.grabacarga(false, &st2), 0);
  EXPECT_EQ(leida.m_bValido, 0);
  EXPECT_EQ(leida.m_bEnganchada, 0);
  EXPECT_EQ(leida.m_iTicksParaTrue, 1);
  StreamVector cortado;
  // Drops the last of the 14 bytes. The record's first byte still says valid, yet the failed load
  // must leave the condition invalid.
  cortado.datos.assign(esperado.begin(), esperado.end() - 1);
  EXPECT_EQ(leida.grabacarga(false, &cortado), 1);
  EXPECT_EQ(leida.m_bValido, 0);
}

TEST(GrabacargaCondicion, EventsReachOnlyListeningConditionsUntilTheyLatchForGood) {
  // Either flag alone still lets the event in; the two together shut it out. The last row uses the
  // base class, through which nothing reaches ev.
  const struct {
    bool bEvento;
    uint8_t bEnganchada, bSoloHastaPrimerTrue;
    bool bRecibe;
  } casos[] = {{true, 0, 0, true},  {true, 1, 0, true},  {true, 0, 1, true},
               {true, 1, 1, false}, {false, 0, 0, false}};
  for (const auto& c : casos) {
    CondEvento ev;
    CCondicionIntendencia base;
    CCondicionIntendencia& cond = c.bEvento ? static_cast<CCondicionIntendencia&>(ev) : base;
    // The same number is delivered below, so a refusal can come from the flags and not from a
    // different event.
    ev.m_iEvento = 9;
    cond.m_bEnganchada = c.bEnganchada;
    cond.m_bSoloHastaPrimerTrue = c.bSoloHastaPrimerTrue;
    cond.EntregaEvento(9, 0);
    EXPECT_EQ(ev.m_bEventoLlegado == 1, c.bRecibe && c.bEvento);
  }
}

}  // namespace VELTA_UNICO
