// The .ABI loader: one animation in all five versions, what each version stores, the refusals,
// the keyframe reduction, the skeleton block, the sequence table and the shared model materials.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "AnimacionPrueba.h"
#include "EngineGrafico/Animacion/ClavesAnimacion.h"
#include "EngineGrafico/Animacion/ReduccionClaves.h"
#include "EngineGrafico/Animacion/ServiciosAnimacion.h"
#include "EngineGrafico/ContenedorMateriales.h"
#include "EngineGrafico/Esqueleto.h"
#include "EngineGrafico/FiltroColor.h"
#include "FiltroPrueba.h"
#include "EngineGrafico/LectorEsqueleto.h"
#include "EngineGrafico/Paleta.h"
#include "fuzz/StreamMemoria.h"

namespace VELTA_UNICO {

namespace {

using animprueba::CargaAbi;
using animprueba::kDosHuesos;
using prueba::RaizPrueba;

// The version is stored in the file as these four characters, straight after the four bytes of the
// magic.
const char* const kVersiones[] = {"1010", "1020", "1030", "1040", "1050"};

// Services left as start-up would find them, restored after each test.
struct Servicios {
  // Copied on construction, so a test declares this before it installs its own functions. Being
  // declared first it is also destroyed last, after the test's models have gone.
  TServiciosAnimacion antes = g_ServiciosAnimacion;
  ~Servicios() { g_ServiciosAnimacion = antes; }
};

// Flattens the tracks into one list so that two loads can be compared with a single ==. Each track
// starts with its two key counts, so keys that moved from one track to the next also show up as a
// difference.
std::vector<int16_t> Claves(const GEDatosAnimacion3d& d) {
  std::vector<int16_t> v;
  for (uint32_t i = 0; i < d.GetNumPistas(); ++i) {
    const GEPistaAnimacion& p = *d.GetPista(i);
    v.push_back(int16_t(p.m_uNumPosiciones)), v.push_back(int16_t(p.m_uNumRotaciones));
    for (uint32_t k = 0; k < p.m_uNumPosiciones; ++k)
      v.insert(v.end(), {p.m_pTiemposPosicion[k], p.m_pPosiciones[k].x, p.m_pPosiciones[k].y, p.m_pPosiciones[k].z});
    for (uint32_t k = 0; k < p.m_uNumRotaciones; ++k)
      v.insert(v.end(), {p.m_pTiemposRotacion[k], p.m_pRotaciones[k].x, p.m_pRotaciones[k].y, p.m_pRotaciones[k].z,
                         p.m_pRotaciones[k].w});
  }
  return v;
}

// Loads the same source in each version and compares it with a "1050" reference. The older
// versions store raw frames that are reduced while loading, whereas "1050" stores finished keys,
// so equal results tie the two paths together.
TEST(DatosAnimacion3d, LasCincoVersionesCarganIgual) {
  RaizPrueba raiz;
  GEDatosAnimacion3d ref;
  // The reference has its own file name and stays loaded through the whole loop, which keeps its
  // materials in the shared container.
  ASSERT_EQ(CargaAbi(raiz, ref, kDosHuesos, "1050", "ref.abi"), 0);
  for (const char* v : kVersiones) {
    SCOPED_TRACE(v);
    // Local to the pass, so its model is released before the next version loads; the count after
    // the loop relies on that.
    GEDatosAnimacion3d d;
    ASSERT_EQ(CargaAbi(raiz, d, kDosHuesos, v), 0);
    ASSERT_TRUE(d.EsValido());
    const GETablaSecuencias& t = d.GetTablaSecuencias();
    ASSERT_EQ(t.GetNum(), 2u);
    const GESecuenciaAnimacion& uno = *t.GetSecuencia(0);
    EXPECT_STREQ(uno.m_szNombre, "Uno");
    EXPECT_EQ(uno.m_uNumFrames, 11u);
    // Bit 0 is the loop and bit 1 the bounce.
    EXPECT_EQ(uno.m_uFlags, 2u);  // loop cleared, bounce kept
    EXPECT_EQ(uno.m_iSiguiente, -1);
    EXPECT_EQ(uno.m_iAnterior, -1);
    EXPECT_EQ(uno.m_aValores[0], 7u);
    EXPECT_EQ(uno.m_aValores[2], 9u);
    EXPECT_EQ(t.GetSecuencia(1)->m_uNumFrames, 5u);
    EXPECT_EQ(t.GetModelo(), d.GetModelo());
    // Every raw frame of the source is needed, so the reduced tracks equal the stored keys.
    EXPECT_EQ(Claves(d), Claves(ref));
    const GETablaPistas& p0 = *d.GetTablaPistas(0);
    ASSERT_EQ(p0.GetNumHuesos(), 2u);
    // A sequence's track table is indexed by bone and points at the animation's own tracks instead
    // of holding copies.
    EXPECT_EQ(p0.GetPista(0), d.GetPista(0));
    EXPECT_EQ(p0.GetPista(1), d.GetPista(1));
    // The second sequence assigns no tracks: its table exists, but both bones give null. A
    // sequence index past the end gives no table at all.
    EXPECT_EQ(d.GetTablaPistas(1)->GetPista(0), nullptr);
    EXPECT_EQ(d.GetTablaPistas(1)->GetPista(1), nullptr);
    EXPECT_EQ(d.GetTablaPistas(2), nullptr);
    const GEEsqueleto& e = *d.GetModelo()->GetEsqueleto();
    const GEEsqueleto& er = *ref.GetModelo()->GetEsqueleto();
    ASSERT_EQ(e.GetNumHuesos(), 2u);
    ASSERT_EQ(e.GetNumObjetos(), 1u);
    EXPECT_EQ(e.GetHueso(1)->m_iPadre, 0);
    EXPECT_EQ(e.GetHueso(1)->z, 10.0f);
    EXPECT_EQ(e.GetHueso(0)->m_uFlags, 0u);
    const GEObjeto3D &o = *e.GetObjeto(0), &orf = *er.GetObjeto(0);
    ASSERT_EQ(o.m_uNumVertices, 16u);
    ASSERT_EQ(o.m_uNumPoligonos, 12u);
    // The vertices must match bit for bit, not just within a tolerance.
    EXPECT_EQ(std::memcmp(o.m_pVertices.get(), orf.m_pVertices.get(), 16 * sizeof(TVector3)), 0);
    for (uint32_t k = 0; k < 12; ++k)
      for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(o.m_pPoligonos[k].m_pIndices[i], orf.m_pPoligonos[k].m_pIndices[i]);
        EXPECT_EQ(o.m_pPoligonos[k].m_pCoords[i].u, orf.m_pPoligonos[k].m_pCoords[i].u);
        EXPECT_EQ(o.m_pPoligonos[k].m_pCoords[i].v, orf.m_pPoligonos[k].m_pCoords[i].v);
      }
    // Ranges are half open, one for each bone: bone 1 moves vertices 8 to 15.
    EXPECT_EQ(o.m_pRangos[1].uPrimero, 8u);
    EXPECT_EQ(o.m_pRangos[1].uFin, 16u);
    // The reference already put the same materials in the container, so the second one maps to the
    // existing entry 1 and no new one is added.
    EXPECT_EQ(d.GetModelo()->GetRemapeo(1), 1);
    EXPECT_EQ(d.GetModelo()->m_vPivoteRaiz[2], 0.0f);
  }
  EXPECT_EQ(GEModelo3D::NumModelosCompartidos(), 1u);  // the reference
}

// What each version stores: names of materials, objects and bones, the bone's extra word, and the
// stored frame count (one less before "1050").
TEST(DatosAnimacion3d, CamposDeCadaVersion) {
  // The sizes follow from the two materials, two bones and one object of the source. "1020" adds
  // two bone names of 32 bytes, "1030" adds two material names and one object name, and "1040"
  // adds a 4-byte word for each bone. "1050" is left out because it stores keys in place of raw
  // frames, which changes the size in another way.
  struct Caso {
    const char* v;
    bool material, objeto, hueso;
    uint32_t bytesExtra;  // over the previous version
  } const casos[] = {{"1010", false, false, false, 0},
                     {"1020", false, false, true, 2 * 32},
                     {"1030", true, true, true, 2 * 32 + 32},
                     {"1040", true, true, true, 2 * 4}};
  RaizPrueba raiz;
  size_t tamAnterior = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.v);
    GEDatosAnimacion3d d;
    ASSERT_EQ(CargaAbi(raiz, d, kDosHuesos, c.v), 0);
    const size_t tam = raiz.lee("x.abi").size();
    // The first version has no predecessor to be compared with.
    if (tamAnterior) {
      EXPECT_EQ(tam - tamAnterior, c.bytesExtra);
    }
    tamAnterior = tam;
    GEModelo3D& m = *d.GetModelo();
    // GetRemapeo turns the model's own material number into an index of the shared container,
    // which is what GetMaterial expects.
    EXPECT_STREQ(m.GetMateriales()->GetMaterial(uint32_t(m.GetRemapeo(0)))->m_szNombre, c.material ? "Rojo" : "");
    EXPECT_STREQ(m.GetEsqueleto()->GetObjeto(0)->m_szNombre, c.objeto ? "Cuerpo" : "");
    EXPECT_STREQ(m.GetEsqueleto()->GetHueso(1)->m_szNombre, c.hueso ? "Brazo" : "");
    // The search ignores case, and finds nothing in a version that stores no bone names.
    EXPECT_EQ(m.GetEsqueleto()->BuscaHueso("BRAZO"), c.hueso ? 1 : -1);
    EXPECT_EQ(m.GetEsqueleto()->BuscaObjeto("cuerpo"), c.objeto ? 0 : -1);
    const std::vector<uint8_t> b = raiz.lee("x.abi");
    EXPECT_EQ(std::string(b.begin() + 4, b.begin() + 8), c.v);
  }
  // The same stored value: 24 is 25 frames in "1040" and 24 in "1050"; names are cut to 31.
  for (const char* v : {"1040", "1050"}) {
    GEDatosAnimacion3d d;
    // The name has 32 characters, one more than fits in the record beside its terminator, so the
    // final X is lost. The source asks for 25 frames in "1040" and 24 in "1050" so that the same
    // number, 24, is stored in both.
    const std::string fuente = std::string("bone B -1 0 0 0\nsequence ") + "N234567890123456789012345678901X " +
                               (v[2] == '4' ? "25" : "24") + " flags 1\n";
    ASSERT_EQ(CargaAbi(raiz, d, fuente, v), 0);
    EXPECT_EQ(d.GetTablaSecuencias().GetSecuencia(0)->m_uNumFrames, v[2] == '4' ? 25u : 24u);
    EXPECT_STREQ(d.GetTablaSecuencias().GetSecuencia(0)->m_szNombre, "N234567890123456789012345678901");
    // The source sets the loop flag, and loading clears it.
    EXPECT_EQ(d.GetTablaSecuencias().GetSecuencia(0)->m_uFlags, 0u);
  }
}

// Each case adds one damaged part to a source that loads, so the code returned belongs to that
// part: 1 for the header, 7 for the materials and the track data, 6 for the skeleton, 5 for the
// sequences.
TEST(DatosAnimacion3d, Rechazos) {
  struct Caso {
    const char* nombre;
    // Text appended to the valid source; a count line overrides the number written without adding
    // the entries it promises.
    std::string extra;
    const char* version;
    int32_t r;
  } const casos[] = {
      {"magia", "magic 4D42444C\n", "1040", 1},
      {"version", "", "1060", 1},
      {"cabecera corta", "truncate 12\n", "1040", 1},
      {"materiales de mas", "count materials 1000000\n", "1040", 7},
      {"textura de 3", "material 3 4 fill 0\n", "1040", 7},
      {"textura de 512", "material 512 4 fill 0\n", "1040", 7},
      {"65 huesos", "count bones 65\n", "1040", 6},
      {"padre posterior", "bone Mal 3 0 0 0\nbone Otro -1 0 0 0\nbone X -1 0 0 0\n", "1040", 6},
      {"rango pasado", "object Otro\nvertex 0 0 0\nrange 1 0 2\n", "1040", 6},
      {"vertice fuera", "object Otro\nvertex 0 0 0\npolygon 0 0 0 0 1 0 0 2 0 0\n", "1050", 6},
      // Read on in order: the sequences' first word as a frame count whose frames are short.
      {"pistas de mas", "count tracks 100000000\n", "1040", 7},
      {"frames de mas", "track Z\nframe 0 0 0 0 rot x 0\nfcount 50000000\n", "1040", 7},
      {"claves de mas", "track Z\nframe 0 0 0 0 rot x 0\nfcount 50000000\n", "1050", 7},
      {"hueso de mas", "sequence Z 2\nassign 2 T0\n", "1040", 5},
      {"pista de mas", "sequence Z 2\nassign 0 2\n", "1050", 5},
      {"asignaciones de mas", "sequence Z 2\nkcount 90000000\n", "1040", 5},
      {"secuencias de mas", "count sequences 90000000\n", "1040", 5},
  };
  RaizPrueba raiz;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    GEDatosAnimacion3d d;
    EXPECT_EQ(CargaAbi(raiz, d, std::string(kDosHuesos) + c.extra, c.version), c.r);
    EXPECT_FALSE(d.EsValido());
    EXPECT_EQ(d.GetModelo(), nullptr);  // nothing is left half-built
    EXPECT_EQ(d.GetTablaSecuencias().GetNum(), 0u);
    // With no other model alive, a failed load must also give up its share of the materials, or
    // the container would stay reserved.
    EXPECT_EQ(GEModelo3D::NumModelosCompartidos(), 0u);
    EXPECT_FALSE(GEModelo3D::ContenedorCompartido().EstaReservado());
  }
  GEDatosAnimacion3d d;
  EXPECT_EQ(d.Carga("no_existe.abi"), 1);
  // The writer refuses what it cannot read.
  EXPECT_FALSE(raiz.construye("abi", "bone B -1 0 0\n", "m.abi"));
  // An assign line needs a sequence before it.
  EXPECT_FALSE(raiz.construye("abi", "assign 0 0\n", "m.abi"));
  // A parent given by name must be a bone that the source defines.
  EXPECT_FALSE(raiz.construye("abi", "bone B Nadie 0 0 0\n", "m.abi"));
  // A version has exactly four characters.
  EXPECT_FALSE(raiz.herramienta("abi fuente.txt m.abi 10400"));
  // A sequence record cut short, and a file cut in every place, fail without crashing.
  raiz.escribe("f.txt", kDosHuesos);
  ASSERT_TRUE(raiz.herramienta("abi f.txt e.abi"));
  const std::vector<uint8_t> entero = raiz.lee("e.abi");
  ASSERT_GT(entero.size(), 100u);
  // The first 64 lengths are tried one by one, and from there on one in three, up to the end of
  // the file.
  for (size_t n = 0; n < entero.size(); n += n < 64 ? 1 : 3) {
    StreamMemoria s(entero.data(), n);
    // The same object is used for all the cuts, so each failed load must leave it fit for the next
    // one.
    ASSERT_NE(d.CargaDeStream(&s, "cortado"), 0) << n;
  }
  StreamMemoria s(entero.data(), entero.size() - 10 - 8 - 4 - 30);  // inside the last record
  // By this point the model and the tracks have been read, so the code is that of the sequences.
  EXPECT_EQ(d.CargaDeStream(&s, "cortado"), 5);
}

// A file cut inside a track fails with the track's code: 5 inside a count, 7 inside a raw frame
// or a key, however few bytes are left for the tracks after it.
TEST(DatosAnimacion3d, UnCorteDentroDeUnaPistaDaElCodigoDeLaPista) {
  // The source text is cut at two markers to build one file with the model only and one with the
  // model and its tracks. The difference in their sizes locates the first track without parsing
  // the file.
  const std::string fuente = kDosHuesos;
  const std::string modelo = fuente.substr(0, fuente.find("track T0"));
  const std::string pistas = fuente.substr(0, fuente.find("sequence Uno"));
  RaizPrueba raiz;
  for (const char* v : {"1040", "1050"}) {
    SCOPED_TRACE(v);
    raiz.escribe("m.txt", modelo);
    raiz.escribe("p.txt", pistas);
    ASSERT_TRUE(raiz.herramienta(std::string("abi m.txt m.abi ") + v));
    ASSERT_TRUE(raiz.herramienta(std::string("abi p.txt p.abi ") + v));
    const size_t inicio = raiz.lee("m.abi").size();  // the tracks start where the model ends
    const std::vector<uint8_t> entero = raiz.lee("p.abi");
    // Picks out "1040" by its third character; that file holds raw frames and "1050" holds keys.
    const bool crudos = v[2] == '4';
    // Raw frames: F (4 bytes), then 36-byte frames. Keys: P (4), 7-byte keys, R (4), 9-byte keys.
    const struct {
      // Offset 2 lies inside the first count and offset 6 inside the first frame or key. The third
      // cut is at 4 + 36 + 1 = 41, in the second raw frame, or at 4 + 14 + 1 = 19, in the rotation
      // count that follows two position keys. The last one drops a single byte of the final key.
      size_t corte;
      int32_t r;
    } casos[] = {{inicio + 2, 5}, {inicio + 6, 7}, {inicio + 4 + (crudos ? 36 : 2 * 7) + 1, crudos ? 7 : 5},
                 {entero.size() - 1, 7}};
    for (const auto& c : casos) {
      SCOPED_TRACE(c.corte - inicio);
      // Makes sure the cut really shortens the file; otherwise the case would test nothing.
      ASSERT_LT(c.corte, entero.size());
      StreamMemoria s(entero.data(), c.corte);
      GEDatosAnimacion3d d;
      EXPECT_EQ(d.CargaDeStream(&s, "cortado"), c.r);
      EXPECT_FALSE(d.EsValido());
    }
  }
}

TEST(DatosAnimacion3d, PistasSinClavesYEstadisticas) {
  RaizPrueba raiz;
  prueba::CapturaLog log;
  GEDatosAnimacion3d d;
  ASSERT_EQ(CargaAbi(raiz, d, kDosHuesos), 0);
  // The entries logged are the position keys, while the bytes cover both kinds: 5 × 7 + 5 × 9 =
  // 80.
  EXPECT_NE(log.text.find("INF: Animaciones x.abi NumEntradas: 5 BytesUsados: 80 \n"), std::string::npos) << log.text;
  EXPECT_NE(log.text.find("INF: Esqueleto (Cuerpo) NumEntradas: 48 BytesUsados: 336 \n"), std::string::npos);
  // Positions that zigzag keep every frame, a still rotation two: 4 × 7 + 2 × 9.
  ASSERT_EQ(CargaAbi(raiz, d,
                     "track A\nframe 0 0 0 0 rot x 0\nframe 1 1 0 0 rot x 0\nframe 2 0 0 0 rot x 0\nframe 3 1 0 0 rot x 0\n"),
            0);
  EXPECT_NE(log.text.find("NumEntradas: 4 BytesUsados: 46 \n"), std::string::npos);
  // No frames, or keys of one kind only: a valid track without pointers.
  for (const char* v : {"1040", "1050"}) {
    ASSERT_EQ(CargaAbi(raiz, d, "track Vacia\ntrack Una\nframe 3 0 0 0 rot y 10\n", v), 0);
    const GEPistaAnimacion& vacia = *d.GetPista(0);
    // An empty track still counts as valid, so code that plays it has to look at the key counts
    // before using the pointers, which are null here.
    EXPECT_TRUE(vacia.m_bValida);
    EXPECT_EQ(vacia.m_uNumPosiciones + vacia.m_uNumRotaciones, 0u);
    EXPECT_EQ(vacia.m_pPosiciones, nullptr);
    EXPECT_EQ(vacia.m_pTiemposRotacion, nullptr);
    EXPECT_EQ(d.GetPista(1)->m_uNumPosiciones, 1u);
    EXPECT_EQ(d.GetPista(1)->m_uNumRotaciones, 1u);
  }
  // A "1050" track of 80 rotation keys and no position keys (the count word patched to 0).
  std::string fuente = "version 1050\ntrack R\n";
  // Each frame turns one degree further, a steady turn that a reduction would thin out. Finding
  // all 80 rotation keys afterwards shows that stored keys are taken as they are.
  for (int i = 0; i < 80; ++i) fuente += "frame " + std::to_string(i) + " 0 0 0 rot z " + std::to_string(i) + "\n";
  raiz.escribe("r.txt", fuente);
  ASSERT_TRUE(raiz.herramienta("abi r.txt r.abi"));
  std::vector<uint8_t> b = raiz.lee("r.abi");
  const size_t cuenta = 16 + 4 + 8;  // header, no materials, an empty skeleton
  std::vector<uint8_t> parcheado(b.begin(), b.begin() + cuenta);
  parcheado.insert(parcheado.end(), {0, 0, 0, 0});
  // Skips the old count word and the 80 position keys of 7 bytes, so that the rotation count
  // follows the zero directly.
  parcheado.insert(parcheado.end(), b.begin() + cuenta + 4 + 80 * 7, b.end());
  StreamMemoria s(parcheado.data(), parcheado.size());
  ASSERT_EQ(d.CargaDeStream(&s, "r"), 0);
  EXPECT_EQ(d.GetPista(0)->m_uNumPosiciones, 0u);
  EXPECT_EQ(d.GetPista(0)->m_pTiemposPosicion, nullptr);
  EXPECT_EQ(d.GetPista(0)->m_uNumRotaciones, 80u);
  // No position keys and 80 rotation keys of 9 bytes: 720 bytes.
  EXPECT_NE(log.text.find("INF: Animaciones r NumEntradas: 0 BytesUsados: 720 \n"), std::string::npos);
}

// --- Keyframe reduction ---

TFrameCrudo Frame(float t, float x, float y = 0, float z = 0, float qx = 0, float qy = 0, float qz = 0, float qw = 1) {
  // With the default arguments the rotation is the identity, so a case that varies only x keeps
  // just the end frames of its rotation.
  TFrameCrudo f;
  f.fTiempo = t;
  f.p[0] = x, f.p[1] = y, f.p[2] = z;
  f.q[0] = qx, f.q[1] = qy, f.q[2] = qz, f.q[3] = qw;
  return f;
}

// A turn about z. A quaternion holds the sine and cosine of half the angle, hence 360 and not 180:
// 90 degrees give z = w ≈ 0.707.
TFrameCrudo Giro(float t, double grados) {
  const double h = grados * M_PI / 360.0;
  return Frame(t, 0, 0, 0, 0, 0, float(std::sin(h)), float(std::cos(h)));
}

// The tracks share one array for each kind of key, so a track's times are the n entries from its
// own offset.
std::vector<uint8_t> Tiempos(const CArrayDin<uint8_t>& a, uint32_t off, uint32_t n) {
  return std::vector<uint8_t>(a.Datos() + off, a.Datos() + off + n);
}

// A frame is dropped when interpolating between the keys around it comes close enough. At time 1
// on a line from 0 to 1 the expected x is 0.5: an error of 0.06 is dropped, while one of exactly
// 0.0625, the limit itself, is kept. The first and last frames always stay.
TEST(ReduccionClaves, FramesGuardados) {
  struct Caso {
    const char* nombre;
    // Frames with equal times leave no interval to interpolate over, so they are all kept; a null
    // quaternion does not match the interpolated rotation and is kept too.
    std::vector<TFrameCrudo> frames;
    bool reduce;
    // Times are single bytes, so 300 is kept as 300 − 256 = 44.
    std::vector<uint8_t> posiciones, rotaciones;  // kept key times
  } const casos[] = {
      {"sin frames", {}, true, {}, {}},
      {"uno", {Frame(0, 1)}, true, {0}, {0}},
      {"dos", {Frame(0, 1), Frame(1, 1)}, true, {0, 1}, {0, 1}},
      {"recta", {Frame(0, 0), Frame(1, 1), Frame(2, 2)}, true, {0, 2}, {0, 2}},
      {"a 0.0625 de la recta", {Frame(0, 0), Frame(1, 0.5f + 0.0625f), Frame(2, 1)}, true, {0, 1, 2}, {0, 2}},
      {"a 0.06 de la recta", {Frame(0, 0), Frame(1, 0.5f + 0.06f), Frame(2, 1)}, true, {0, 2}, {0, 2}},
      {"sin reducir", {Frame(0, 0), Frame(1, 1), Frame(2, 2), Frame(3, 3)}, false, {0, 1, 2, 3}, {0, 1, 2, 3}},
      {"giro uniforme", {Giro(0, 0), Giro(1, 30), Giro(2, 60), Giro(3, 90), Giro(4, 120)}, true, {0, 4}, {0, 4}},
      {"giro que vuelve", {Giro(0, 0), Giro(1, 60), Giro(2, 0)}, true, {0, 2}, {0, 1, 2}},
      {"tiempos iguales", {Frame(5, 0), Frame(5, 0), Frame(5, 0)}, true, {5, 5, 5}, {5, 5, 5}},
      {"cuaternion nulo", {Frame(0, 0), Frame(1, 0, 0, 0, 0, 0, 0, 0), Frame(2, 0)}, true, {0, 2}, {0, 1, 2}},
      {"tiempo 300", {Frame(300, 0)}, true, {44}, {44}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    GEClavesAnimacion claves;
    ASSERT_TRUE(claves.Init());
    GEPistaAnimacion p;
    const uint32_t F = uint32_t(c.frames.size());
    // The limit for positions is a distance, the one for rotations a closeness where 1 means
    // equal. Both calls fill the same track, each its own half of the counts and offsets.
    ASSERT_TRUE(ReducePosiciones(c.frames.data(), F, 0.0625f, c.reduce, p, claves));
    ASSERT_TRUE(ReduceRotaciones(c.frames.data(), F, 0.99999f, c.reduce, p, claves));
    EXPECT_EQ(Tiempos(claves.m_TiemposPosicion, p.m_uOffPosiciones, p.m_uNumPosiciones), c.posiciones);
    EXPECT_EQ(Tiempos(claves.m_TiemposRotacion, p.m_uOffRotaciones, p.m_uNumRotaciones), c.rotaciones);
  }
}

// Positions are stored in units of 1/256 and rotations in units of 1/32767, both cut towards zero:
// −1.999 units give −1, where rounding down would give −2.
TEST(ReduccionClaves, Cuantizacion) {
  EXPECT_EQ(CuantizaPosicion(1.999f / 256), 1);
  EXPECT_EQ(CuantizaPosicion(-1.999f / 256), -1);
  // The lowest position a 16-bit key can hold.
  EXPECT_EQ(CuantizaPosicion(-128.0f), -32768);
  EXPECT_EQ(CuantizaRotacion(1.0f), 32767);
  EXPECT_EQ(CuantizaRotacion(-1.0f), -32767);
  // The time loses its fraction and wraps at 256.
  EXPECT_EQ(CuantizaTiempo(300.0f), 44);
  EXPECT_EQ(CuantizaTiempo(7.9f), 7);
  GEClavesAnimacion claves;
  ASSERT_TRUE(claves.Init());
  GEPistaAnimacion p;
  // 127.99 × 256 = 32765.44 becomes 32765, and 0.5 × 32767 = 16383.5 becomes 16383. The quaternion
  // is not of unit length on purpose: its components are stored one by one, without normalising.
  const TFrameCrudo f[] = {Frame(1.5f, 1.999f / 256, -2.0f, 127.99f, 0.5f, -0.5f, 0, 1.0f)};
  ASSERT_TRUE(ReducePosiciones(f, 1, 0.0625f, true, p, claves));
  ASSERT_TRUE(ReduceRotaciones(f, 1, 0.99999f, true, p, claves));
  const TClavePosicion& k = claves.m_Posiciones[int32_t(p.m_uOffPosiciones)];
  EXPECT_EQ(k.x, 1);
  EXPECT_EQ(k.y, -512);
  EXPECT_EQ(k.z, 32765);
  const TClaveRotacion& r = claves.m_Rotaciones[int32_t(p.m_uOffRotaciones)];
  EXPECT_EQ(r.x, 16383);
  EXPECT_EQ(r.y, -16383);
  EXPECT_EQ(r.z, 0);
  EXPECT_EQ(r.w, 32767);
}

// The frames lie on a straight line with no rotation, so a reduction keeps only the two ends;
// three keys prove that none took place.
TEST(ReduccionClaves, SinCompresionCadaFrameEsClave) {
  Servicios serv;
  g_ServiciosAnimacion.fnCompresionAnimaciones = [] { return false; };
  RaizPrueba raiz;
  GEDatosAnimacion3d d;
  ASSERT_EQ(CargaAbi(raiz, d, "track A\nframe 0 0 0 0 rot x 0\nframe 1 1 0 0 rot x 0\nframe 2 2 0 0 rot x 0\n"), 0);
  EXPECT_EQ(d.GetPista(0)->m_uNumPosiciones, 3u);
  EXPECT_EQ(d.GetPista(0)->m_uNumRotaciones, 3u);
  g_ServiciosAnimacion.fnCompresionAnimaciones = [] { return true; };
  // The same file is loaded again without being rewritten: it still has all three frames, and the
  // preference is consulted at load time.
  ASSERT_EQ(d.Carga("x.abi"), 0);
  EXPECT_EQ(d.GetPista(0)->m_uNumPosiciones, 2u);
  EXPECT_EQ(d.GetPista(0)->m_uNumRotaciones, 2u);
}

// --- The skeleton block read on its own ---

// The skeleton block of a file written without materials: after the header and the material count.
int32_t LeeEsqueleto(RaizPrueba& raiz, GEEsqueleto& e, const std::string& fuente, const char* version) {
  raiz.escribe("e.txt", fuente);
  // −100 is none of the reader's codes, so a failure of the tool cannot pass for an expected
  // refusal.
  if (!raiz.herramienta(std::string("abi e.txt e.abi ") + version)) return -100;
  const std::vector<uint8_t> b = raiz.lee("e.abi");
  StreamMemoria s(b.data(), b.size());
  // 20 bytes are the 16 of the header and the 4 of the material count.
  s.Posiciona(20, CStream::POS_INICIO);
  // The four characters are packed with the first in the lowest byte: "1040" becomes 0x30343031.
  const uint32_t clave = uint32_t(uint8_t(version[0])) | uint32_t(uint8_t(version[1])) << 8 |
                         uint32_t(uint8_t(version[2])) << 16 | uint32_t(uint8_t(version[3])) << 24;
  return e.Lee(&s, 1.0f, clave);
}

// Read on its own, the skeleton gives finer codes than the 6 of the whole loader: 5 for objects, 7
// for vertices, 8 for polygons, 9 for bones and 10 for ranges.
TEST(Esqueleto, CodigosYCasos) {
  // Two bones and one object of three vertices, so the valid vertex indices are 0 to 2 and a range
  // may end at 3 at most.
  const std::string base = "bone A -1 1 2 3\nbone B A 0 0 5\nobject O\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n";
  struct Caso {
    const char* nombre;
    // A parent must come before its child, so a bone can name neither itself nor a later one.
    std::string fuente;
    int32_t r;
  } const casos[] = {
      {"bien", base + "polygon 0 0 0 0 1 0 0 2 0 0\nrange 0 0 3\nrange 1 3 3\n", 0},
      {"65 huesos", base + "count bones 65\n", 9},
      {"padre igual", "bone A 0 0 0 0\n", 9},
      {"padre mayor", "bone A -1 0 0 0\nbone B 2 0 0 0\nbone C -1 0 0 0\n", 9},
      {"rango pasado de V", base + "range 1 0 4\n", 10},
      {"vertice fuera", base + "polygon 0 0 0 0 1 0 0 3 0 0\n", 8},
      {"sin vertices en el poligono", base + "polygon 0\n", 8},
      {"objetos de mas", base + "count objects 1000000\n", 5},
      {"vertices de mas", base + "vcount 1000000\n", 7},
      {"poligonos de mas", base + "pcount 1000000\n", 8},
  };
  RaizPrueba raiz;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    GEEsqueleto e;
    EXPECT_EQ(LeeEsqueleto(raiz, e, c.fuente, "1040"), c.r);
    // The counts are both zero exactly when the read fails; a refused block leaves no bones or
    // objects behind.
    EXPECT_EQ(e.GetNumHuesos() == 0 && e.GetNumObjetos() == 0, c.r != 0);
  }
  GEEsqueleto e;
  ASSERT_EQ(LeeEsqueleto(raiz, e, base + "range 1 2 2\n", "1030"), 0);
  EXPECT_TRUE(e.GetObjeto(0)->m_pRangos[1].Vacio());  // {2, 2} moves nothing
  EXPECT_EQ(e.GetHueso(0)->y, 2.0f);
  EXPECT_EQ(e.BuscaHueso("b"), 1);
  EXPECT_EQ(e.BuscaHueso("C"), -1);
  // After the release a search finds nothing, and the same object can be read into again below.
  e.Libera();
  EXPECT_EQ(e.BuscaHueso("b"), -1);
  // No objects: an empty name in the log, the bones still read.
  prueba::CapturaLog log;
  ASSERT_EQ(LeeEsqueleto(raiz, e, "bone A -1 0 0 0\nbone B A 0 0 1\n", "1050"), 0);
  EXPECT_EQ(e.GetNumHuesos(), 2u);
  EXPECT_NE(log.text.find("INF: Esqueleto () NumEntradas: 0"), std::string::npos);
  // A stream with no bytes fails at the first read, with code 1.
  StreamMemoria vacio(nullptr, 0);
  EXPECT_EQ(e.Lee(&vacio, 1.0f, 0), 1);
}

// --- The sequence table ---

TEST(TablaSecuencias, NombresEnlacesYLoop) {
  GETablaSecuencias t;
  t.Asigna(5);
  ASSERT_EQ(t.GetNum(), 5u);
  const char* nombres[] = {"Parado", "ANDAR", "Correr", "andar", "Saltar"};
  for (uint32_t i = 0; i < 5; ++i) std::strcpy(t.GetSecuencia(i)->m_szNombre, nombres[i]);
  EXPECT_EQ(t.BuscaIndice("Andar"), 1);  // the first of two equal names
  EXPECT_EQ(t.BuscaIndice("Nadar"), -1);
  EXPECT_EQ(t.BuscaSecuencia("correr"), t.GetSecuencia(2));
  // Index 5 is one past the end. The call reports failure, yet it leaves sequence 2 linked to
  // sequence 0, the same place where the cursor ends up when a link is out of range.
  EXPECT_FALSE(t.EncadenaSiguiente(2, 5));
  EXPECT_EQ(t.GetSecuencia(2)->m_iSiguiente, 0);
  EXPECT_TRUE(t.EncadenaSiguiente(2, 4));
  EXPECT_EQ(t.GetSecuencia(2)->m_iSiguiente, 4);
  // Here it is the sequence to be linked that does not exist, so there is no record to change.
  EXPECT_FALSE(t.EncadenaAnterior(-1, 0));
  EXPECT_TRUE(t.EncadenaAnterior(0, 0));
  t.GetSecuencia(3)->m_uFlags = 3;
  EXPECT_TRUE(t.SetLoop(3, false));
  // 3 is loop and bounce together; clearing the loop leaves the bounce, 2.
  EXPECT_EQ(t.GetSecuencia(3)->m_uFlags, 2u);
  EXPECT_FALSE(t.SetLoop(5, true));
  prueba::CapturaLog log;
  // Neither name exists, and both messages are expected: the second name is looked up even after
  // the first one fails.
  EXPECT_FALSE(t.EncadenaSiguiente("Uno", "Dos"));
  EXPECT_NE(log.text.find("ERR: no se ha encontrado la secuencia: Uno  al intentar encadenarla con otra\n"),
            std::string::npos);
  EXPECT_NE(log.text.find("ERR: no se ha encontrado la secuencia: Dos  al intentar encadenarla a otra\n"),
            std::string::npos);
  // Names work as indices do, ignoring case: "saltar" is 4 and "PARADO" is 0.
  EXPECT_TRUE(t.EncadenaAnterior("saltar", "PARADO"));
  EXPECT_EQ(t.GetSecuencia(4)->m_iAnterior, 0);
  EXPECT_FALSE(t.SetLoop("Volar", true));
  EXPECT_NE(log.text.find("ERR: no se ha encontrado la secuencia: Volar  al intentar ponerle Loop.\n"),
            std::string::npos);
  EXPECT_TRUE(t.SetLoop("correr", true));
  EXPECT_EQ(t.GetSecuencia(2)->m_uFlags, 1u);
}

// --- Shared model materials ---

// A filter that inverts red, so that its palette rows can be told apart.
// Red becomes (255 - red) times the intensity (exact for red up to 128).
class FiltroInvierte : public GEFiltroColor {
 public:
  // The curve runs from 0 → 255 to 128 → 127, which is 255 − red along the way: 100 gives 155.
  FiltroInvierte() { prueba::UnaCurva(*this, 1, {{0, 255}, {128, 127}}); }
};

// Materials with the same texture and colours are stored once for all models, whatever their
// names, and each model keeps a table from its own numbers to the shared ones.
TEST(MaterialesModelo, CompartidosPorContenido) {
  RaizPrueba raiz;
  prueba::CapturaLog log;
  const std::string a = "material 4 4 name Ladrillo ramp 0 0 0 255 255 255 checker 1 9 2\n"
                        "material 2 2 name Solo color 0 1 2 3 fill 0\nmaterial 1 1 skip 2\n";
  const std::string b = "material 4 4 name Piedra ramp 0 0 0 255 255 255 checker 1 9 2\n";
  {
    GEDatosAnimacion3d da, db;
    ASSERT_EQ(CargaAbi(raiz, da, a, "1030", "a.abi"), 0);
    ASSERT_EQ(CargaAbi(raiz, db, b, "1050", "b.abi"), 0);
    EXPECT_NE(log.text.find("El material Piedra es identico a Ladrillo, se reasignaran los indices\n"), std::string::npos);
    EXPECT_EQ(db.GetModelo()->GetRemapeo(0), da.GetModelo()->GetRemapeo(0));
    EXPECT_EQ(da.GetModelo()->GetRemapeo(2), -1);  // an entry without a material
    // Two and not three: Piedra was merged into Ladrillo, and the skipped entry takes no place.
    EXPECT_EQ(GEModelo3D::ContenedorCompartido().GetNumMateriales(), 2u);
    EXPECT_EQ(GEModelo3D::NumModelosCompartidos(), 2u);
    const GEPaleta& p = *GEModelo3D::ContenedorCompartido().GetMaterial(0)->m_pPaleta;
    // With no world there are no mission filters, and the palette has two rows.
    EXPECT_EQ(p.GetNumFilas(), 2u);
    EXPECT_EQ(p.GetTransformacion(), nullptr);
    da.Libera();
    // The other model still uses the container, so nothing is removed or renumbered when one goes;
    // the indices held by live models stay valid.
    EXPECT_EQ(GEModelo3D::ContenedorCompartido().GetNumMateriales(), 2u);
  }
  // The last model gone, the container is empty and the next one starts at 0 again.
  EXPECT_EQ(GEModelo3D::NumModelosCompartidos(), 0u);
  EXPECT_FALSE(GEModelo3D::ContenedorCompartido().EstaReservado());
  GEDatosAnimacion3d db;
  ASSERT_EQ(CargaAbi(raiz, db, b, "1050", "b.abi"), 0);
  EXPECT_EQ(db.GetModelo()->GetRemapeo(0), 0);
  EXPECT_STREQ(GEModelo3D::ContenedorCompartido().GetMaterial(0)->m_szNombre, "Piedra");
}

// With this preference a matching name is enough: TELA is 8 × 8 with another fill, yet it takes
// the place of the 4 × 4 Tela, ignoring case.
TEST(MaterialesModelo, PorNombreConLaPreferencia) {
  Servicios serv;
  g_ServiciosAnimacion.fnEliminaMaterialesRedundantes = [] { return true; };
  RaizPrueba raiz;
  prueba::CapturaLog log;
  GEDatosAnimacion3d da, db, dc;
  ASSERT_EQ(CargaAbi(raiz, da, "material 4 4 name Tela fill 3\n", "1040", "a.abi"), 0);
  ASSERT_EQ(CargaAbi(raiz, db, "material 8 8 name TELA fill 9\nmaterial 2 2 name Otra fill 1\n", "1040", "b.abi"), 0);
  EXPECT_NE(log.text.find("Material TELA Encontrado mas de una vez\n"), std::string::npos);
  EXPECT_EQ(db.GetModelo()->GetRemapeo(0), 0);
  EXPECT_EQ(db.GetModelo()->GetRemapeo(1), 1);
  // Files without names are not merged by name.
  ASSERT_EQ(CargaAbi(raiz, dc, "material 4 4 fill 5\nmaterial 4 4 fill 6\n", "1020", "c.abi"), 0);
  // The container already has Tela at 0 and Otra at 1, so the two unnamed materials are added at 2
  // and 3.
  EXPECT_EQ(dc.GetModelo()->GetRemapeo(0), 2);
  EXPECT_EQ(dc.GetModelo()->GetRemapeo(1), 3);
}

TEST(MaterialesModelo, FiltrosDeLaMisionYFilasDeLaPaleta) {
  Servicios serv;
  // Static, so that the lambda below can use them without a capture.
  static FiltroInvierte filtros[3];
  g_ServiciosAnimacion.fnHayMundo = [] { return true; };
  g_ServiciosAnimacion.fnFiltrosMision = [](const GEFiltroColor*& f1, const GEFiltroColor*& f2,
                                             const GEFiltroColor*& f3) { f1 = &filtros[0], f2 = &filtros[1], f3 = &filtros[2]; };
  RaizPrueba raiz;
  GEDatosAnimacion3d da, db;
  ASSERT_EQ(CargaAbi(raiz, da, "material 1 1 name A color 0 100 50 20 fill 0\n", "1040", "a.abi"), 0);
  GEPaleta& p = *GEModelo3D::ContenedorCompartido().GetMaterial(0)->m_pPaleta;
  // The unfiltered row and one for each of the three filters.
  ASSERT_EQ(p.GetNumFilas(), 4u);
  // Colours are packed as 5 bits of red, 6 of green and 5 of blue: 100, 50, 20 give 12, 12, 2, or
  // 0x6182.
  EXPECT_EQ(p.GetFila(0)[0], uint16_t((100 >> 3) << 11 | (50 >> 2) << 5 | (20 >> 3)));
  // Red becomes 255 − 100 = 155, times 1.2 is 186, and 186 >> 3 = 23; green and blue do not
  // change, which gives 0xB982. The filters are equal, so the three rows are too.
  const uint16_t filtrado = uint16_t((int32_t((255 - 100) * 1.2f) & 0xFF) >> 3 << 11 | (50 >> 2) << 5 | (20 >> 3));
  for (uint32_t f = 1; f < 4; ++f) EXPECT_EQ(p.GetFila(f)[0], filtrado) << f;
  // Without a world the same texture gets a palette of two rows: not the same material.
  g_ServiciosAnimacion.fnHayMundo = [] { return false; };
  ASSERT_EQ(CargaAbi(raiz, db, "material 1 1 name B color 0 100 50 20 fill 0\n", "1040", "b.abi"), 0);
  // The comparison takes in the palette rows, so a material loaded with filters is not reused for
  // one loaded without them.
  EXPECT_EQ(db.GetModelo()->GetRemapeo(0), 1);
  EXPECT_EQ(GEModelo3D::ContenedorCompartido().GetMaterial(1)->m_pPaleta->GetNumFilas(), 2u);
}

// The container holds 512 materials. The first file brings 300 and the second 213, one too many.
TEST(MaterialesModelo, ElMaterial513Falla) {
  RaizPrueba raiz;
  std::string a, b;
  // The number is spread over red and green, so no two materials have the same colour and none are
  // merged.
  for (int i = 0; i < 300; ++i) a += "material 1 1 color 0 " + std::to_string(i % 256) + " " + std::to_string(i / 256) + " 0 fill 0\n";
  for (int i = 300; i < 513; ++i) b += "material 1 1 color 0 " + std::to_string(i % 256) + " " + std::to_string(i / 256) + " 0 fill 0\n";
  GEDatosAnimacion3d da, db;
  ASSERT_EQ(CargaAbi(raiz, da, a, "1040", "a.abi"), 0);
  EXPECT_EQ(CargaAbi(raiz, db, b, "1040", "b.abi"), 7);
  // The 212 materials that did fit stay after the failure, because the first model keeps the
  // container alive.
  EXPECT_EQ(GEModelo3D::ContenedorCompartido().GetNumMateriales(), 512u);  // kept until the last model goes
  EXPECT_EQ(GEModelo3D::NumModelosCompartidos(), 1u);
  // Without the last one it loads: what the failed load added is found identical.
  b.resize(b.rfind("material"));
  ASSERT_EQ(CargaAbi(raiz, db, b, "1040", "b.abi"), 0);
  EXPECT_EQ(db.GetModelo()->GetRemapeo(0), 300);
  // The container is full, so this load succeeds only by reusing what is there: entry 211 maps to
  // 300 + 211 = 511, the last place.
  EXPECT_EQ(db.GetModelo()->GetRemapeo(211), 511);
}

}  // namespace

}  // namespace VELTA_UNICO
