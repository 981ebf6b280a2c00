// Units attached to sectors and sides (transfers, ladders, sector doors, ladder access points),
// sector flag changes with their replay, and the saved blocking words.
#include <gtest/gtest.h>

#include "Juego/Mundo/CambiosSectores.h"
#include "Juego/Mundo/InfoEscala.h"
#include "Juego/Mundo/SectoresBichos.h"
#include "Juego/Mundo/ServiciosNavegacion.h"
#include "PruebaSectores.h"
#include "Utils/StreamGrabacarga.h"

#include <cstring>

namespace VELTA_UNICO {

namespace {

using namespace prueba;

// Counts the notices the path tools receive.
struct Avisos {
  // Static, so that the captureless lambdas set in the constructor can reach them. They outlive
  // each Avisos, which is why the constructor zeroes them; two live at once would share the
  // counts.
  static inline int nFlags = 0, nTransfers = 0, nEscalas = 0;
  static inline uint32_t uUltimosBits = 0;
  // Initialised before the constructor body replaces the hooks, so it keeps the table as it was.
  // The destructor puts it back even when a failed ASSERT leaves the test early.
  TServiciosNavegacion anterior = g_ServiciosNavegacion;
  Avisos() {
    nFlags = nTransfers = nEscalas = 0;
    uUltimosBits = 0;
    g_ServiciosNavegacion.fnNotifySectorFlagsChanged = [](CSector*, uint32_t u) {
      ++nFlags;
      uUltimosBits = u;
    };
    g_ServiciosNavegacion.fnNotifyTransferChanged = [](IBicho*) { ++nTransfers; };
    g_ServiciosNavegacion.fnNotifyLadderChanged = [](IBicho*) { ++nEscalas; };
  }
  ~Avisos() { g_ServiciosNavegacion = anterior; }
};

// Left square at height 0, right one at 70. The shared wall is side 1 of the left square and side
// 3 of the right one, each the twin of the other.
std::unique_ptr<CMapasSectores> Pareja() { return CargaTexto(Cuadrado(0, 0, 100, 0) + Cuadrado(100, 0, 100, 70)); }

TEST(Transfers, OneTransferPerSector) {
  Avisos avisos;
  auto m = Pareja();
  CSector* s = m->GetMapa(0)->m_pSectores1;
  BichoPrueba puerta, otra, sinSector;
  std::strcpy(sinSector.m_szToken, "PUERTA3");
  puerta.m_Pos.pSector = otra.m_Pos.pSector = &s[0];
  CTransfers t;
  t.Init();
  EXPECT_TRUE(t.Mete(&puerta));
  // Both units stand in the same sector and puerta already holds its only slot, so otra is refused
  // and does not enter the list.
  EXPECT_FALSE(t.Mete(&otra));
  EXPECT_EQ(s[0].m_pTransfer, &puerta);
  EXPECT_EQ(t.m_Lista.Num(), 1);
  CapturaLog log;
  EXPECT_FALSE(t.Mete(&sinSector));
  EXPECT_FALSE(t.Saca(&sinSector));
  EXPECT_TRUE(log.contains("ERR: El transfer: PUERTA3 no tiene sector\n"));
  EXPECT_TRUE(log.contains("El transfer: PUERTA3 no tiene sector\n"));
  // The sector does have a transfer, but not this one: Saca frees the slot only for the unit that
  // holds it.
  EXPECT_FALSE(t.Saca(&otra));
  EXPECT_TRUE(t.Saca(&puerta));
  EXPECT_EQ(s[0].m_pTransfer, nullptr);
  EXPECT_EQ(t.m_Lista.Num(), 0);
  // One accepted Mete and one accepted Saca give a single notice between them; the refused calls
  // give none.
  EXPECT_EQ(avisos.nTransfers, 1);
  // After a load the listed units are attached again.
  EXPECT_TRUE(t.Mete(&puerta));
  // Mimics a sector just read again: its pointer is empty while the list still holds puerta, and
  // the list is what the load call works from.
  s[0].m_pTransfer = nullptr;
  EXPECT_EQ(t.GrabaCarga(false, nullptr), 0);
  EXPECT_EQ(s[0].m_pTransfer, &puerta);
  t.Libera();
  EXPECT_EQ(t.m_Lista.Num(), 0);
}

// A unit that carries its own ladder record. m_pInfoEspecial points at the info member of this
// same object, so a copy would still point at the record of the original. The side passed in must
// not be null, as its twin is read from it.
struct Escala : BichoPrueba {
  TInfoEscala info{};
  explicit Escala(CLadoSector* pLado) {
    info.pParedSubida = pLado;
    info.pParedBajada = pLado->m_pGemelo;
    m_eTipoInfoEspecial = INFO_ESPECIAL_ESCALA;
    m_pInfoEspecial = &info;
  }
};

TEST(Escalas, ActivateAndDeactivate) {
  Avisos avisos;
  auto m = Pareja();
  CSector* s = m->GetMapa(0)->m_pSectores1;
  CLadoSector& bajo = s[0].m_pLados[1];
  CLadoSector& alto = s[1].m_pLados[3];
  ASSERT_EQ(bajo.m_pGemelo, &alto);
  Escala e1(&bajo), e2(&alto);
  CEscalas escalas;
  EXPECT_FALSE(escalas.Activa(&e1));  // not initialised
  escalas.Init();
  EXPECT_FALSE(escalas.Activa(nullptr));
  EXPECT_TRUE(escalas.Activa(&e1));
  EXPECT_TRUE(bajo.TieneEscala() && alto.TieneEscala());
  EXPECT_EQ(alto.m_pEscala, &e1);
  // e2 names the same two sides as e1 the other way round, so it finds them taken and the list
  // stays at one.
  EXPECT_FALSE(escalas.Activa(&e2));
  EXPECT_EQ(escalas.m_Lista.Num(), 1);
  EXPECT_TRUE(escalas.Desactiva(&e1));
  EXPECT_FALSE(bajo.TieneEscala() || alto.TieneEscala());
  EXPECT_EQ(bajo.m_pEscala, nullptr);
  EXPECT_EQ(avisos.nEscalas, 1);
  EXPECT_EQ(escalas.m_Lista.Num(), 0);
  // A listed ladder that hangs on no side: logged for each side, unlisted all the same.
  escalas.m_Lista.Anade(&e2);
  CapturaLog log;
  EXPECT_FALSE(escalas.Desactiva(&e2));
  const std::string linea = "ERROR: Se han intentado desactivar una escala que no estaba en ninguna pared.\n";
  EXPECT_EQ(log.text, linea + linea);
  EXPECT_EQ(escalas.m_Lista.Num(), 0);
  // A load lists the ladder before it hangs itself again: it stays listed once.
  escalas.m_Lista.Anade(&e1);
  EXPECT_TRUE(escalas.Activa(&e1));
  EXPECT_EQ(escalas.m_Lista.Num(), 1);
  EXPECT_EQ(bajo.m_pEscala, &e1);
}

TEST(Escalas, DeployedLadderAndSectorDoorShareTheSide) {
  // The upper square (70) over the lower one: its side can take a deployed ladder.
  auto m = Pareja();
  CSector* s = m->GetMapa(0)->m_pSectores1;
  CLadoSector& bajo = s[0].m_pLados[1];
  CLadoSector& alto = s[1].m_pLados[3];
  ASSERT_TRUE(alto.EsEscalaDesplegable());
  EXPECT_TRUE(bajo.PuedeDesplegarEscala());
  // Not free because no ladder hangs there yet; the answer turns true only once one is deployed
  // and nobody is on it.
  EXPECT_FALSE(bajo.EscalaDesplegadaLibre());
  Escala e(&alto);
  // Hanging the ladder on the upper side also sets the lower one, which from here on answers for
  // it.
  ASSERT_TRUE(alto.PonEscala(&e));
  EXPECT_FALSE(bajo.PuedeDesplegarEscala());
  EXPECT_TRUE(bajo.EscalaDesplegadaLibre());
  // One unit stopped on the ladder is enough to make it count as busy; the side reads this from
  // the record of the ladder it holds.
  e.info.nParados = 1;
  EXPECT_FALSE(bajo.EscalaDesplegadaLibre());
  // A door cannot take a side that holds a ladder; once free it can, and only once.
  BichoPrueba puerta, sinRegistro;
  // Only the address of this int is used, to give puerta a record that is not null. sinRegistro
  // sets neither type nor record and is refused even on a free side.
  int registro = 0;
  puerta.m_eTipoInfoEspecial = INFO_ESPECIAL_PUERTA_SECTOR;
  puerta.m_pInfoEspecial = &registro;
  EXPECT_FALSE(bajo.PonPuertaSector(&puerta));
  EXPECT_EQ(bajo.m_pEscala, &e);
  alto.QuitaEscala();
  EXPECT_FALSE(bajo.PonPuertaSector(&sinRegistro));
  EXPECT_TRUE(bajo.PonPuertaSector(&puerta));
  // Ladders and sector doors share the m_pEscala field of both twins, so TieneEscala is also true
  // for a door. Code that needs a ladder must look at the type of the unit too.
  EXPECT_EQ(alto.m_pEscala, &puerta);
  EXPECT_TRUE(alto.TieneEscala());
  EXPECT_FALSE(alto.PonPuertaSector(&puerta));
  // The door was put through the lower side and is removed through the upper one; both are
  // cleared, so the second removal finds nothing.
  EXPECT_TRUE(alto.QuitaPuertaSector());
  EXPECT_FALSE(bajo.TieneEscala());
  EXPECT_FALSE(bajo.QuitaPuertaSector());
}

TEST(SectoresBichos, AccessPointsBySector) {
  auto m = Pareja();
  CSector* s = m->GetMapa(0)->m_pSectores1;
  BichoPrueba a, b, c;
  std::strcpy(a.m_szToken, "ACCESO");
  std::strcpy(b.m_szToken, "ACCESO");
  // Differs from the other two only in case, which is enough to make it another token.
  std::strcpy(c.m_szToken, "acceso");
  CSectoresBichos sb;
  EXPECT_FALSE(sb.Mete(&s[0], &a));
  sb.Init();
  EXPECT_TRUE(sb.Mete(&s[0], &a));
  EXPECT_FALSE(sb.Mete(&s[0], &b));  // same token
  EXPECT_TRUE(sb.Mete(&s[0], &c));
  ASSERT_TRUE(sb.Lista(&s[0]));
  EXPECT_EQ(sb.Lista(&s[0])->Num(), 2);
  EXPECT_EQ(sb.Lista(&s[1]), nullptr);
  // b was never stored, but its token matches the entry of a, so a is what leaves the list. The
  // next Saca for a therefore fails and c is the one left.
  EXPECT_TRUE(sb.Saca(&s[0], &b));  // removes the first with that token
  EXPECT_FALSE(sb.Saca(&s[0], &a));
  EXPECT_FALSE(sb.Saca(&s[1], &a));
  EXPECT_EQ(sb.Lista(&s[0])->Num(), 1);
  EXPECT_EQ(sb.Lista(&s[0])->Primero()->m_Elemento, &c);
}

TEST(CambiosSectores, ChangesNotifyLogAndReplay) {
  Avisos avisos;
  auto m = Pareja();
  CSector* s = m->GetMapa(0)->m_pSectores1;
  CambiosSectores cambios;
  cambios.Init();
  // A null sector is ignored and not even logged: the log holds one entry after the next call.
  cambios.PonFlags(nullptr, 1);
  cambios.PonFlags(&s[0], SECTOR_TRANSITABLE);  // already set: logged, no bit told
  EXPECT_EQ(avisos.nFlags, 0);
  EXPECT_EQ(cambios.m_Registro.Num(), 1);
  cambios.PonFlags(&s[0], SECTOR_OCLUSOR | SECTOR_HAY_BICHOS_ESQUIV);
  EXPECT_EQ(avisos.uUltimosBits, SECTOR_OCLUSOR | SECTOR_HAY_BICHOS_ESQUIV);
  // SECTOR_ALAMBRADA was not set, so the notice carries only the bit that really changed.
  cambios.QuitaFlags(&s[0], SECTOR_TRANSITABLE | SECTOR_ALAMBRADA);
  EXPECT_EQ(avisos.uUltimosBits, SECTOR_TRANSITABLE);
  EXPECT_EQ(avisos.nFlags, 2);
  cambios.QuitaFlags(&s[1], SECTOR_TRANSITABLE);
  // Three entries for the first sector, counting the one that changed nothing, and one for the
  // second.
  ASSERT_EQ(cambios.m_Registro.Num(), 4);
  // The maps are read again after a load: the replay gives each sector its last word.
  s[0].m_uFlags = s[1].m_uFlags = SECTOR_TRANSITABLE;
  cambios.Reaplica();
  // SECTOR_TRANSITABLE is gone through the last removal. SECTOR_HAY_BICHOS_ESQUIV was set along
  // with SECTOR_OCLUSOR, yet the replay does not bring it back.
  EXPECT_EQ(s[0].m_uFlags, SECTOR_OCLUSOR);
  EXPECT_EQ(s[1].m_uFlags, 0u);
}

// The sector references of the saved game resolved over one set of maps.
class MundoPrueba : public IMundoGrabacarga {
 public:
  // Keeps a reference, so the maps must outlive this object.
  explicit MundoPrueba(CMapasSectores& m) : mapas(m) {}
  CMapasSectores& mapas;
  CBicho* GetBicho(const char*, bool) override { return nullptr; }
  const char* TokenBicho(const CBicho*) override { return ""; }
  Ente* GetEnte(const char*, bool) override { return nullptr; }
  const char* TokenEnte(const Ente*) override { return ""; }
  bool HayMapasSectores() override { return true; }
  int32_t NumeroSector(const CSector* s) override { return int32_t(s->m_nIndice); }
  int32_t IndiceMapaDeSector(const CSector* s) override { return s->GetIndiceEscenario(); }
  // The way back from IndiceMapaDeSector and NumeroSector. Gives null when there is no such map or
  // when n is outside 0 to GetNumSectores() - 1.
  CSector* GetSector(int32_t i, int32_t n) override {
    CMapaSectores* m = mapas.GetMapa(i);
    return m && n >= 0 && uint32_t(n) < m->GetNumSectores() ? m->GetSectorPorIndice(uint32_t(n)) : nullptr;
  }
  CSector* SectorDeLado(const CLadoSector* l) override { return l->m_pSector; }
  int32_t IndiceLado(const CLadoSector*) override { return -1; }
  CLadoSector* GetLado(CSector*, int32_t) override { return nullptr; }
};

// A save stream over a byte vector: written at the end, read from the start.
class StreamVector : public CStreamGrabacarga {
 public:
  std::vector<uint8_t> datos;
  size_t pos = 0;
  // Returns 0 when all n bytes were copied. Otherwise it marks the error and returns 1, with
  // neither p nor pos touched. With 4 bytes left, a read of 8 fails whole instead of giving 4. pos
  // never passes the size, so the subtraction cannot wrap.
  int32_t Lee(void* p, int32_t n) override {
    if (n < 0 || datos.size() - pos < size_t(n)) {
      MarcaError();
      return 1;
    }
    std::memcpy(p, datos.data() + pos, size_t(n));
    pos += size_t(n);
    return 0;
  }
  // Appends without moving pos, so a stream just written can be read from its start with no
  // rewind.
  int32_t Escribe(const void* p, int32_t n) override {
    datos.insert(datos.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    return 0;
  }
  size_t DameRestantes() const override { return datos.size() - pos; }
};

TEST(CambiosSectores, BlockingWordsRoundTrip) {
  auto m = CargaTexto(Cuadrado(0, 0, 100, 0) + Cuadrado(100, 0, 100, 0) +
                      "SECTOR\n FLAGS TRANSITABLE DOBLE\n ALTURA 30\n V 20 20\n V 80 20\n V 80 80\nFIN\n");
  MundoPrueba mundo(*m);
  IMundoGrabacarga* anterior = g_ServiciosGrabacarga.pMundo;
  // The global points at a local from here until the last line puts the old one back. The checks
  // in between are EXPECT, not ASSERT, because an early return would leave it dangling.
  g_ServiciosGrabacarga.pMundo = &mundo;
  CambiosSectores cambios;
  CSector* s = m->GetMapa(0)->m_pSectores1;
  CSector* d = m->GetMapa(0)->m_pSectores2;
  StreamVector vacio;
  // False means success here, for saving and loading alike.
  EXPECT_FALSE(cambios.GrabaCargaBloqueos(true, &vacio, *m));
  EXPECT_EQ(vacio.datos, std::vector<uint8_t>(8, 0));  // two zero counts
  s[1].m_pBloqueo = 7;
  d[0].m_pBloqueo = 9;
  StreamVector flujo;
  EXPECT_FALSE(cambios.GrabaCargaBloqueos(true, &flujo, *m));
  // Two 4-byte counts plus 12 bytes for each blocked sector, one in each group: 32 in all. Sectors
  // whose word is zero are not written.
  EXPECT_EQ(flujo.datos.size(), 8u + 2 * 12u);
  // Cleared so that the values checked below can only come from the stream.
  s[1].m_pBloqueo = 0;
  d[0].m_pBloqueo = 0;
  EXPECT_FALSE(cambios.GrabaCargaBloqueos(false, &flujo, *m));
  EXPECT_EQ(s[1].m_pBloqueo, 7u);
  EXPECT_EQ(d[0].m_pBloqueo, 9u);
  EXPECT_EQ(flujo.DameRestantes(), 0u);
  // A count the stream cannot hold is refused before reading on.
  StreamVector malo;
  // Only the bytes are taken: flujo has been read to its end, while malo still starts at position
  // 0.
  malo.datos = flujo.datos;
  // Spoils the first count. Even 255 records of 12 bytes would need 3060 bytes, and the whole
  // stream has 32.
  malo.datos[0] = 0xFF;
  CapturaLog log;
  EXPECT_TRUE(cambios.GrabaCargaBloqueos(false, &malo, *m));
  EXPECT_TRUE(log.contains("ERR: Bloqueos de sectores"));
  g_ServiciosGrabacarga.pMundo = anterior;
}

}  // namespace

}  // namespace VELTA_UNICO
