// Fuzzes the in-game interface's layout holder and the set-up of its elements and control windows
// from INTERFAZ.MSB text, then updates, runs, clicks and draws what was built; then the terminal
// builds every element of its first four owner entries from the same text (in PC mode, or with
// the console panels when the text's length is odd), shows, groups, updates and presses them, and
// saves its body. Graphics, fonts and FONDOITEMS.GRL come from the sample DATA tree when the build
// has made it.
#include <cstdint>
#include <string>
#include <string_view>

#include "AppWindow/EventoInput.h"
#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "DatosMuestra.h"
#include "EngineGrafico/Fuente.h"
#include "Interfaz/ServiciosInterfaz.h"
#include "Interfaz/TerminalInterfaz.h"
#include "Juego/FabricaElementos.h"
#include "Juego/GestorVentanas/ResourceLibrary.h"
#include "Juego/GestorVentanas/Ventanas/GestorGeneralSecuencias3D.h"
#include "Juego/GestorVentanas/Ventanas/GestorVentanas.h"
#include "Juego/GestorVentanas/Ventanas/ServiciosVentanas.h"
#include "Juego/GestorVentanas/Ventanas/Ventana.h"
#include "Juego/Mision/ServiciosMision.h"
#include "Lienzo.h"
#include "StreamBytes.h"

namespace {

// Fixed surroundings shared by all inputs. The constructor installs plain function pointers, and a
// lambda without captures can reach the object's state only through Instancia(). Those hooks must
// therefore not run until the constructor has returned, since re-entering a static that is still
// being initialised is undefined.
struct Entorno {
  CGestorFicheros ficheros;
  CGestorMsb msb;
  std::unique_ptr<GEFuente> fuente;
  // Both pointers are borrowed from the current input's run: LLVMFuzzerTestOneInput sets them and
  // clears them before its locals go.
  Ventana* pRaiz = nullptr;
  CResourceLibrary* pRecursos = nullptr;
  GestorGeneralSecuencias3D secuencias;
  Entorno() {
    AbreDatosMuestra(ficheros);
    msb.Init();
    g_pGestorMsb = &msb;
    fuente = FontFactory("DATA\\FONTS\\Font_6.fnm");
    TServiciosVentanas& s = g_ServiciosVentanas;
    s.fnRatonDentro = [] { return true; };
    s.fnPosRaton = [](int32_t& x, int32_t& y) { x = y = 9; };
    s.fnFuente = [](int32_t) -> const GEFuente* { return Instancia().fuente.get(); };
    // Writes one letter, A to P, from the key's low four bits: key 17 gives "B". A buffer shorter
    // than two characters is left untouched.
    s.fnNombreJVKey = [](int32_t k, char* sz, int32_t n) {
      if (n > 1) sz[0] = char('A' + (k & 15)), sz[1] = 0;
    };
    // The answer depends on the name's length alone, so "ABC" gives key 3 and equally long names
    // share a key.
    s.fnBuscaJVKey = [](const char* sz, const char*) { return int32_t(std::string_view(sz).size() % 200); };
    s.fnRaizJuego = [] { return Instancia().pRaiz; };
    s.fnRecursosJuego = [] { return Instancia().pRecursos; };
    s.fnSecuencias3D = [] { return &Instancia().secuencias; };
    s.fnCaras3D = [] { return true; };
    secuencias.Init();
    TServiciosMiniMapa& m = g_ServiciosMiniMapa;
    // The height is negative while the width is positive, so callers meet a box whose second axis
    // runs downwards.
    m.fnCentroYTamActivo = [](float c[2], float t[2]) {
      c[0] = c[1] = 100.0f;
      t[0] = 300.0f, t[1] = -200.0f;
      return true;
    };
    m.fnHayMundo = [] { return true; };
    m.fnIndiceEscenario = [](const char*) { return 0; };
    // Reports eight units, one per call. Units 0, 3 and 6 stand in scenario 1, the others in 0,
    // and sides run from -3 to 4. The record is a local of the loop body, so its pointer is valid
    // only during the callback.
    m.fnRecorreBichos = [](void (*fn)(const TBichoMapa*, size_t, void*), void* ctx) {
      for (int32_t k = 0; k < 8; ++k) {
        TBichoMapa b;
        b.x = float(k * 90);
        b.y = float(-k * 40);
        b.iEscenario = k % 3 == 0 ? 1 : 0;
        b.bEnMapas = true;
        b.iTipoMapa = k;
        b.iBando = k - 3;
        fn(&b, 1, ctx);
      }
    };
    m.fnFlagsJuego = [] { return 2u; };
  }
  static Entorno& Instancia() {
    static Entorno e;
    return e;
  }
};

// Lives at namespace scope because the fnInterfazConsolas hook cannot capture a local.
bool g_bConsola = false;

void PruebaTerminal(const std::string& texto, Lienzo& lienzo, GestorVentanas& g) {
  g_bConsola = texto.size() % 2 == 1;
  g_ServiciosMision.fnInterfazConsolas = [] { return g_bConsola; };
  // Matches depend on the step that TeclaPulsada sends in field a: step 0 matches keys 0, 3, 6 and
  // so on, step 1 matches 2, 5, 8.
  g_ServiciosInterfaz.fnMensajeTieneJVKey = [](int32_t k, const TEventoInput& e) { return (k + e.a) % 3 == 0; };
  TerminalInterfaz t;
  if (t.CargaLayout(nullptr, texto.c_str()) != 0) return;
  // The first argument becomes 0, 2, 2, 4 for d = 0 to 3, so two entries share a value and odd
  // ones never occur.
  for (int32_t d = 0; d < 4; ++d)
    for (int32_t id = 1; id < NUM_TIPOS_ELEMENTO; ++id) t.CreaElemento(d + d % 2, d, id);
  t.FinConstruccion();
  // Three records more than there are types. The formula yields types from -1 to
  // NUM_TIPOS_ELEMENTO, both outside the valid ids, and -1 appears at least twice: at index 0 and
  // at index NUM_TIPOS_ELEMENTO + 2.
  std::vector<TEstadoElemento> r(NUM_TIPOS_ELEMENTO + 3);
  for (size_t i = 0; i < r.size(); ++i) {
    r[i].iTipo = int32_t(i * 7 % (NUM_TIPOS_ELEMENTO + 2)) - 1;
    r[i].bDisponible = i % 3 != 0;
    r[i].iValor = int32_t(i) - 20;
  }
  for (int32_t paso = 0; paso < 4; ++paso) {
    // The last index equals NUM_TABLAS, one past the final table, so both calls must cope with a
    // table that does not exist.
    for (int32_t tabla = 0; tabla < TerminalInterfaz::NUM_TABLAS + 1; ++tabla) {
      t.MuestraTabla(tabla, paso != 2);
      // Each step passes one record fewer, so the records at the end stop being reported between
      // updates.
      t.ActualizaTabla(tabla, r.data(), int32_t(r.size()) - paso);
    }
    t.ActivaGrupo(paso + 1, paso % 2 == 0);
    t.TeclaPulsada(TEventoInput{EVI_MENSAJE_JVKEYS, paso, 0, 0, 0, 0});
    t.Run();
    // Grows the screen from 640 x 480 to 1120 x 840, after the panels have been built and run.
    t.CambiaTamPantalla(640 + 160 * paso, 480 + 120 * paso);
    t.MuestraPanelCaras({92, 93, 122}, paso - 1);
    t.MuestraPanelElementos({1, 2, 200, -4}, paso, 600, 470);
    t.MuestraPanelObjetos({1, 2}, 0, 10000, -10000);
    t.MuestraPanelElementos2(paso * 40);
    g.Draw(lienzo.ctx);
  }
  StreamBytes s;
  // The saved body has a fixed size, whatever the text built.
  if (t.grabacarga(true, &s, nullptr) != 0 || s.datos.size() != size_t(TerminalInterfaz::TAM_GRABADO)) __builtin_trap();
  g_ServiciosMision.fnInterfazConsolas = nullptr;
}

// Gives null when the layout has no root or no DUENOS section; the caller hands the result to
// CreaTodos unchecked.
const CMsb* Duenos(const LayoutInterfaz& l, int32_t i) {
  const CMsb* d = l.GetRaiz() ? l.GetRaiz()->GetTagged("DUENOS") : nullptr;
  return d ? d->GetIndexed(i) : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Entorno& entorno = Entorno::Instancia();
  const std::string texto(reinterpret_cast<const char*>(data), size);
  static Lienzo lienzo;
  CResourceLibrary recursos;
  recursos.Init();
  entorno.pRecursos = &recursos;
  GestorVentanas g;
  g.Init();
  auto* raiz = new Ventana();
  const TRect r{0, 0, 64, 48};
  raiz->Init(0, "RAIZ JUEGO", &r);
  g.SetRaiz(raiz);
  entorno.pRaiz = raiz;
  {
    // Declared before elementos, which keeps a pointer to it, so the elements are destroyed first
    // and Libera comes after them.
    LayoutInterfaz layout;
    if (layout.CargaTexto(texto.c_str()) == 0) {
      prueba::Elementos elementos;
      elementos.pLayout = &layout;
      for (int32_t i = 0; i < 4; ++i) {
        elementos.iDueno = i;
        elementos.CreaTodos(Duenos(layout, i));
      }
      const int32_t pantalla[2] = {64, 48};
      // State varies by step: the value climbs from -20 to 133 and the count from -2 to 7, with
      // step 3 unavailable, 4 highlighted and 5 dead. Presses come after Actualiza, so they act on
      // that step's state.
      for (int32_t paso = 0; paso < 10; ++paso) {
        for (auto& e : elementos.lista) {
          TEstadoElemento s;
          s.iTipo = e->m_nTipo;
          s.bDisponible = paso != 3;
          s.iValor = paso * 17 - 20;
          s.iCuenta = paso - 2;
          s.bHablando = paso & 1;
          s.bVivo = paso != 5;
          s.bResaltado = paso == 4;
          e->Actualiza(s);
          if (paso == 0) e->SumaDesplazamiento(pantalla);
          if (paso == 2) e->PulsaDerecho();
          if (paso == 6) e->Pulsa();
          e->Run();
          e->ActualizaVisibilidad();
          e->GetTooltip();
        }
        // All five events of a step share one point, so press and release make a click without a
        // drag. The point moves from (0, 1) to (54, 37), inside the 64 x 48 root.
        for (int32_t tipo : {EVI_MOUSEMOVE, EVI_LBUTTONDOWN, EVI_MOUSEMOVE, EVI_LBUTTONUP, EVI_RBUTTONDBLCLK})
          g.EventoRaton(0, TEventoInput{tipo, paso * 6, paso * 4 + 1, 0, 0, 0});
        g.Run();
        g.Draw(lienzo.ctx);
      }
      // Shuts the windows down while the elements still exist.
      g.Fin();
      entorno.pRaiz = nullptr;
    }
    layout.Libera();
  }
  // Reached whether or not the layout loaded; after an accepted one it is a second Fin in a row,
  // which must be harmless. The terminal then gets a fresh root.
  g.Fin();
  g.Init();
  raiz = new Ventana();
  raiz->Init(0, "RAIZ JUEGO", &r);
  g.SetRaiz(raiz);
  entorno.pRaiz = raiz;
  PruebaTerminal(texto, lienzo, g);
  g.Fin();
  entorno.pRaiz = nullptr;
  entorno.pRecursos = nullptr;
  return 0;
}
