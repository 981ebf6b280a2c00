// The unit's component block through the memory streams, which move its names and its stretches
// of absent parts in one go inside their window, against a stream without a window, which moves
// every field by itself: the same bytes are written, and every block, whole or broken, reads back
// to the same unit, the same answer and the same log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Juego/Mundo/VolumenColision.h"
#include "Juego/Unidades/Registros.h"
#include "Juego/Unidades/Bicho.h"
#include "Juego/Unidades/Componentes.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/Motor.h"
#include "Juego/Unidades/ZonaSeleccion.h"
#include "Main/TablasRegistros.h"
#include "Support/CapturaLog.h"
#include "Utils/MemoryStream.h"
#include "Utils/StreamGrabacarga.h"

namespace VELTA_UNICO {

namespace {

using Bytes = std::vector<uint8_t>;

// Every field through Lee/Escribe; a short read copies what is left and fails, as the memory
// reader does.
class StreamSinVentana final : public CStreamGrabacarga {
 public:
  explicit StreamSinVentana(Bytes d = {}) : datos(std::move(d)) {}
  int32_t Lee(void* p, int32_t n) override {
    if (n < 0 || (n > 0 && !p)) return Falla();
    const size_t k = std::min(size_t(n), DameRestantes());
    if (k) std::memcpy(p, datos.data() + cursor, k);
    cursor += k;
    return k < size_t(n) ? Falla() : 0;
  }
  int32_t Escribe(const void* p, int32_t n) override {
    if (n < 0 || (n > 0 && !p)) return Falla();
    const auto* b = static_cast<const uint8_t*>(p);
    datos.insert(datos.end(), b, b + n);
    return 0;
  }
  size_t DameRestantes() const override { return datos.size() - cursor; }
  Bytes datos;
  size_t cursor = 0;

 private:
  int32_t Falla() {
    MarcaError();
    return 1;
  }
};

Bytes GrabaSinVentana(CBicho& b) {
  StreamSinVentana s;
  EXPECT_EQ(b.GrabaCargaComponentes(true, &s), 0);
  return s.datos;
}

// A small writer grows many times, so that stretches meet the window's edge.
Bytes GrabaConVentana(CBicho& b, int32_t iTam, int32_t iPaso) {
  CStreamEscrituraMemoria w(iTam, iPaso);
  EXPECT_EQ(b.GrabaCargaComponentes(true, &w), 0);
  return Bytes(w.DameDatos(), w.DameDatos() + w.DameTamano());
}

// What a read left: its answer, its log, the bytes left, and the unit written again.
struct Lectura {
  int32_t r = -1;
  std::string log;
  size_t restantes = 0;
  bool error = false;
  Bytes regrabado;
  bool operator==(const Lectura&) const = default;
};

Lectura Lee(bool bVentana, const Bytes& bloque, const std::function<void(CBicho&)>& previo) {
  CBicho b;
  b.SetToken("LEIDA");
  previo(b);
  Lectura l;
  test_support::LogCapture log;
  if (bVentana) {
    Bytes env = {'S', 'A', 'V', 'T'};
    for (int i = 0; i < 4; ++i) env.push_back(uint8_t(bloque.size() >> (8 * i)));
    env.insert(env.end(), bloque.begin(), bloque.end());
    test_support::MemoryStream f(env);
    CStreamLecturaMemoria r;
    EXPECT_EQ(r.CargaDeFichero(&f), 0);
    l.r = b.GrabaCargaComponentes(false, &r);
    l.restantes = r.DameRestantes();
    l.error = r.HayError();
  } else {
    StreamSinVentana s(bloque);
    l.r = b.GrabaCargaComponentes(false, &s);
    l.restantes = s.DameRestantes();
    l.error = s.HayError();
  }
  l.log = log.text;
  if (l.r == 0) l.regrabado = GrabaSinVentana(b);
  return l;
}

void Nada(CBicho&) {}

// A unit reading into parts it had before: every one is replaced or dropped.
void ConPartesPrevias(CBicho& b) {
  b.m_pAnimador = g_RegistroAnimadores.CreaPorNombre("AnimadorSimple");
  b.m_pVista = g_RegistroVistas.CreaPorNombre("VistaTriangular");
  b.m_pMotor = g_RegistroMotores.CreaPorNombre("MotorPeaton");
  b.m_pOido = new Oido;
  b.m_pUltimoPaso = new TUltimoPaso;
}

struct Unidad {
  const char* szCaso;
  std::function<void(CBicho&)> prepara;
};

const Unidad kUnidades[] = {
    {"sin partes", Nada},
    {"motor, comportamiento, zona y volumen",
     [](CBicho& b) {
       b.m_pMotor = g_RegistroMotores.CreaPorNombre("MotorObjeto");
       b.SetComportamientoPorDefecto(g_RegistroComportamientos.CreaPorNombre("ComporBombilla"));
       b.m_pZonaSeleccion = g_RegistroZonasSeleccion.CreaPorNombre("Cilindro");
       b.m_pVolColision = g_RegistroVolumenes.CreaPorNombre("Cilindro");
     }},
    {"animador y vista", [](CBicho& b) {
       b.m_pAnimador = g_RegistroAnimadores.CreaPorNombre("AnimadorSimple");
       b.m_pVista = g_RegistroVistas.CreaPorNombre("VistaTriangular");
     }},
    {"oido y olfato", [](CBicho& b) {
       b.m_pOido = new Oido;
       b.m_pOlfato = new Olfato;
     }},
    {"solo la ultima parte", [](CBicho& b) { b.m_pUltimoPaso = new TUltimoPaso; }},
    {"partes sueltas", [](CBicho& b) {
       b.m_pVolColision = g_RegistroVolumenes.CreaPorNombre("Poligono");
       b.m_pOlfato = new Olfato;
       b.m_pUltimoPaso = new TUltimoPaso;
     }},
};

class BloqueComponentes : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstalaTablasRegistros();
    InicializaRegistros();
  }
};

}  // namespace

// Every unit writes the same bytes through both kinds of stream, whatever the writer's window,
// and reads back through both to a unit that writes them again.
TEST_F(BloqueComponentes, BothStreamsWriteAndReadTheSameBytes) {
  for (const Unidad& u : kUnidades) {
    SCOPED_TRACE(u.szCaso);
    CBicho b;
    b.SetToken("UNIDAD");
    u.prepara(b);
    const Bytes bloque = GrabaSinVentana(b);
    ASSERT_FALSE(bloque.empty());
    EXPECT_EQ(GrabaConVentana(b, 0x10000, 0x10000), bloque);
    for (int32_t paso = 1; paso <= 16; paso += 5) EXPECT_EQ(GrabaConVentana(b, 3, paso), bloque) << paso;
    for (const auto& previo : {std::function<void(CBicho&)>(Nada), std::function<void(CBicho&)>(ConPartesPrevias)}) {
      const Lectura sin = Lee(false, bloque, previo), con = Lee(true, bloque, previo);
      EXPECT_EQ(sin.r, 0) << sin.log;
      EXPECT_EQ(sin.regrabado, bloque);
      EXPECT_EQ(sin.restantes, 0u);
      EXPECT_TRUE(con == sin) << con.log;
    }
  }
}

// Broken blocks (cut anywhere, an unknown class, a NUL inside a name, a name too long for its
// field, a part's presence word other than 1): the windowed reader answers, logs and leaves what
// the field-by-field reader does.
TEST_F(BloqueComponentes, BrokenBlocksFailAlikeThroughBothReaders) {
  CBicho b;
  b.SetToken("UNIDAD");
  kUnidades[1].prepara(b);
  b.m_pOlfato = new Olfato;
  const Bytes bloque = GrabaSinVentana(b);
  const auto busca = [&](const std::string& s) {
    const auto it = std::search(bloque.begin(), bloque.end(), s.begin(), s.end());
    EXPECT_NE(it, bloque.end()) << s;
    return size_t(it - bloque.begin());
  };
  std::vector<std::pair<std::string, Bytes>> rotos;
  for (size_t corte = 0; corte < bloque.size(); ++corte)
    rotos.push_back({"corte " + std::to_string(corte), Bytes(bloque.begin(), bloque.begin() + long(corte))});
  Bytes desconocida = bloque;
  desconocida[busca("MotorObjeto")] = 'N';
  rotos.push_back({"clase desconocida", desconocida});
  Bytes nul = bloque;
  nul[busca("Cilindro") + 3] = 0;
  rotos.push_back({"NUL dentro del nombre", nul});
  Bytes larga = bloque;
  larga[busca("ComporBombilla") - 3] = 1;  // a length of 256 + 15
  rotos.push_back({"nombre mas largo que su campo", larga});
  Bytes presencia = bloque;
  // The smell's word, seven parts from the end and before its uninitialised byte.
  const size_t iOlfato = bloque.size() - 4 * 8 - 1;
  ASSERT_EQ(presencia[iOlfato], 1);
  presencia[iOlfato] = 2;
  rotos.push_back({"presencia 2", presencia});
  Bytes oido = bloque;
  oido[iOlfato - 4] = 1;
  rotos.push_back({"oido presente", oido});
  for (const auto& [szCaso, roto] : rotos) {
    SCOPED_TRACE(szCaso);
    for (const auto& previo : {std::function<void(CBicho&)>(Nada), std::function<void(CBicho&)>(ConPartesPrevias)}) {
      const Lectura sin = Lee(false, roto, previo), con = Lee(true, roto, previo);
      EXPECT_TRUE(con == sin) << "sin ventana: " << sin.r << " " << sin.log << "\ncon ventana: " << con.r << " "
                              << con.log;
    }
  }
  const Lectura desc = Lee(true, desconocida, Nada);
  EXPECT_EQ(desc.r, 1);
  EXPECT_NE(desc.log.find("clase desconocida 'NotorObjeto'"), std::string::npos) << desc.log;
  const Lectura corta = Lee(true, nul, Nada);
  EXPECT_EQ(corta.r, 1);
  EXPECT_NE(corta.log.find("clase desconocida 'Cil'"), std::string::npos) << corta.log;
  const Lectura dos = Lee(true, presencia, Nada);
  EXPECT_EQ(dos.r, 0) << dos.log;
  EXPECT_EQ(dos.regrabado, bloque) << "a part present is written back as 1";
}

}  // namespace VELTA_UNICO
