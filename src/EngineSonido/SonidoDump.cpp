// The developer tables of the sound engine, drawn into the game frame in rows 16 pixels apart.
// Every dump returns the row below what it drew, so that the caller can chain them.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "EngineGrafico/ContextoGrafico.h"
#include "EngineSonido/HardwareSound_wnd.h"
#include "EngineSonido/SEEstadisticasStatic.h"
#include "EngineSonido/SEGestorDatosSonido.h"
#include "EngineSonido/SEGestorStatic.h"
#include "EngineSonido/SEGestorStream.h"
#include "EngineSonido/SoundDevice.h"

namespace {

constexpr int kFila = 16;

struct Colores {
  uint16_t rojo, verde, cian, blanco;
  explicit Colores(const GEContextoGrafico& c)
      : rojo(c.RGBToPixel(255, 0, 0)),
        verde(c.RGBToPixel(0, 255, 0)),
        cian(c.RGBToPixel(0, 255, 255)),
        blanco(c.RGBToPixel(255, 255, 255)) {}
};

// Spells the code's four bytes from the highest to the lowest: 0x41424344 gives "ABCD". The result
// holds four characters whatever their value, but a zero byte ends the text early for callers that
// pass it on through c_str().
std::string Fli(uint32_t c) {
  return {static_cast<char>(c >> 24), static_cast<char>(c >> 16), static_cast<char>(c >> 8),
          static_cast<char>(c)};
}

// Cut or padded with spaces to exactly n characters.
std::string Ancho(const char* t, size_t n) {
  // A null text becomes n spaces, so the columns to its right keep their place.
  std::string s = t ? t : "";
  s.resize(n, ' ');
  return s;
}

// Cuts but does not pad, so it suits the last column of a row or text whose right neighbour is
// printed at its own x. Null gives an empty string.
std::string Corta(const char* t, size_t n) { return std::string(t ? t : "").substr(0, n); }

}  // namespace

// Without a context the start row comes back unchanged. The four "NO INICIALIZADO" warnings of the
// tables ignore the start row and use fixed rows 0, 20, 40 and 60, so several can be on screen
// without covering each other; each then returns its own row plus 16.
int SoundDevice::Dump(GEContextoGrafico* ctx) {
  if (!ctx) return m_iFilaDump;
  const Colores col(*ctx);
  if (!m_bInicializado) {
    GEContextoGrafico::Printf(ctx, 5, 0, col.rojo, 0, "SOUND DEVICE NO INICIALIZADO");
    return 16;
  }
  // The volume shown is converted back from the hardware attenuation, so it can differ slightly
  // from the value last set.
  GEContextoGrafico::Printf(ctx, 5, m_iFilaDump, col.blanco, 0,
                            "DSB static: %d  DSB stream: %d  Volumen: %5.2f  Buffers Tablas Eventos: %d",
                            static_cast<int>(CantidadStatic()), static_cast<int>(CantidadStream()),
                            static_cast<double>(GetMasterVolume()), static_cast<int>(m_Hardware.Capacidad()));
  return m_iFilaDump + kFila;
}

// Lists the registered sounds in a grid of three columns, red when loaded and green when not,
// under a line of totals in row fila.
int SEGestorDatosSonido::Dump(GEContextoGrafico* ctx, int fila) {
  if (!ctx) return fila;
  const Colores col(*ctx);
  if (!m_bInicializado) {
    GEContextoGrafico::Printf(ctx, 5, 60, col.rojo, 0, "GESTOR DATOS SONIDO NO INICIALIZADO");
    return 76;
  }
  int n = 0;
  uint32_t memoria = 0;
  for (const auto& cubeta : m_Cubetas)
    for (const auto& s : cubeta) {
      // The n-th sound goes to column n % 3 and line n / 3, below the row kept for the totals. For
      // n = 4 that is x = 221 and y = fila + 32.
      const int x = 216 * (n % 3) + 5, y = fila + kFila + kFila * (n / 3);
      const bool cargado = s->m_uCantCargadas > 0;
      const uint16_t c = cargado ? col.rojo : col.verde;
      // Four characters of code, a space and 13 of name make 18 characters, 144 pixels at 8 each,
      // which is where the size column starts.
      const std::string nombre = Corta(s->m_Nombres.empty() ? "" : s->m_Nombres[0].c_str(), 13);
      GEContextoGrafico::Printf(ctx, x, y, c, 0, "%s %s", Fli(s->m_uCodigo).c_str(), nombre.c_str());
      // The dashes are as wide as the "%7d" that replaces them. m_Cargadas[0] is read only when
      // m_uCantCargadas is above zero.
      char tam[16] = "-------";
      if (cargado) {
        std::snprintf(tam, sizeof tam, "%7d", static_cast<int>(s->m_Cargadas[0]->m_uTamDatos));
        memoria += s->m_Cargadas[0]->m_uTamDatos;
      }
      GEContextoGrafico::Printf(ctx, x + 144, y, c, 0, "%s", tam);
      ++n;
    }
  // The totals line stands above the grid but is printed last, because memoria is complete only
  // after the loop.
  GEContextoGrafico::Printf(ctx, 5, fila, col.cian, 0,
                            "Sonidos Registrados: %d  Sonidos Cargados: %d  Total Memoria Usada: %d",
                            static_cast<int>(m_uCantRegistrados), static_cast<int>(m_uCantCargados),
                            static_cast<int>(memoria));
  // With 4 sounds the result is fila + 64: the last line sits at fila + 32, so an empty row
  // separates this table from the next.
  return fila + kFila + kFila * (n / 3) + 32;
}

// Starts at the same m_iFilaDump as Dump, so a caller that shows both must move that field between
// the calls or the tables overlap.
int SEGestorStatic::DumpDatos(GEContextoGrafico* ctx) {
  return m_pDatos ? m_pDatos->Dump(ctx, m_iFilaDump) : m_iFilaDump;
}

// Draws one row per channel, free ones included, so a channel keeps its place on screen from frame
// to frame, and closes with the sizes of m_Pila and m_Espera.
int SEGestorStatic::Dump(GEContextoGrafico* ctx) {
  if (!ctx) return m_iFilaDump;
  const Colores col(*ctx);
  if (!m_bInicializado) {
    GEContextoGrafico::Printf(ctx, 5, 40, col.rojo, 0, "GESTOR SONIDOS STATIC NO INICIALIZADO");
    return 56;
  }
  int y = m_iFilaDump;
  GEContextoGrafico::Printf(ctx, 5, y, col.cian, 0,
                            "CN HECHO PAU VOL PAN   FREQ LO FLI  NOMBREFILE    TIPO             ID DEBUG          ");
  GEContextoGrafico::Printf(ctx, 5, y + 16, col.cian, 0,
                            "-- ----- --- --- ---- ----- -- ---- ---------- --------- ----------------------------");
  y += 32;
  for (const SECanalStatic& c : m_Canales) {
    // The category follows from the channel number alone, so it can be shown for free channels
    // too.
    const std::string tipo = Ancho(m_Categorias[CategoriaDeCanal(c.m_uCanal)].m_szNombre, 9);
    if (!c.m_bEnUso) {
      GEContextoGrafico::Printf(ctx, 5, y, col.verde, 0, "%2d %s", static_cast<int>(c.m_uCanal), "-----");
      // Column 77 is 5 plus nine characters of 8 pixels: two for the channel, a space, five for
      // the progress and another space.
      GEContextoGrafico::Printf(ctx, 77, y, col.verde, 0, "%s %s %s %s %s %s %s %s %s", "---", "---", "----",
                                "-----", "--", "----", "----------", tipo.c_str(),
                                Corta("-------------------------------------", 24).c_str());
      // The row must advance before the continue, which skips the step at the end of the loop
      // body.
      y += kFila;
      continue;
    }
    const SESonidoStatic& s = c.m_Sonido;
    const uint32_t tam = s.m_pWave ? s.m_pWave->m_uTamDatos : 0;
    // Progress is measured against the wave's data, not the buffer. A sound that loops from a
    // middle point has a longer buffer, so it can pass 100: with 1000 bytes of data, position 1200
    // gives 120. A missing or empty wave gives 0 and avoids the division.
    const double p = tam ? m_pDevice->GetPosition(c.m_pDSB) * 100.0 / tam : 0.0;
    char hecho[16];
    std::snprintf(hecho, sizeof hecho, "%4.1f%%", p);
    GEContextoGrafico::Printf(ctx, 5, y, col.rojo, 0, "%2d %s", static_cast<int>(c.m_uCanal), hecho);
    if (p > 0.01) {
      // The bar lies under the percentage, in the last two pixels of the row, 48 pixels long at
      // 100 % and shifting from red to green. At p = 50 it is 24 pixels long with red 128 and
      // green 127. The clamp keeps both colour parts within 0..255 when p exceeds 100.
      const int verde = static_cast<int>(std::clamp(p * 2.55, 0.0, 255.0));
      ctx->RellenaRect({29, y + 14, static_cast<int32_t>(p * 0.48), 2},
                       ctx->RGBToPixel(255 - verde, verde, 0), 1);
    }
    const uint32_t codigo = s.m_pWave ? static_cast<uint32_t>(s.m_pWave->m_iCodigo) : 0;
    char vol[16], pan[16], freq[16];
    std::snprintf(vol, sizeof vol, "%2.1f", static_cast<double>(s.m_fVolumen));
    std::snprintf(pan, sizeof pan, "%4.1f", static_cast<double>(s.m_fPan));
    std::snprintf(freq, sizeof freq, "%5.3f", static_cast<double>(s.m_fFrecuencia));
    GEContextoGrafico::Printf(ctx, 77, y, col.rojo, 0, "%s %s %s %s %s %s %s %s %s", s.m_bPausado ? "PAU" : "---",
                              vol, pan, freq, s.m_bLoop ? "SI" : "NO", Fli(codigo).c_str(),
                              Ancho(m_pDatos ? m_pDatos->GetNombre(codigo) : nullptr, 10).c_str(), tipo.c_str(),
                              Corta(s.m_szDebug, 24).c_str());
    y += kFila;
  }
  GEContextoGrafico::Printf(ctx, 5, y, col.cian, 0, "Push: %d  Tot.Son.Espera: %d",
                            static_cast<int>(m_Pila.size()), static_cast<int>(m_Espera.size()));
  return y + kFila;
}

int SEGestorStream::Dump(GEContextoGrafico* ctx) {
  if (!ctx) return m_iFilaDump;
  const Colores col(*ctx);
  if (!m_bInicializado) {
    GEContextoGrafico::Printf(ctx, 5, 20, col.rojo, 0, "GESTOR SONIDOS STREAM NO INICIALIZADO");
    return 36;
  }
  int y = m_iFilaDump;
  GEContextoGrafico::Printf(ctx, 5, y, col.cian, 0,
                            "CANAL SONANDO LOOP  LEIDO  VOL NOMBREFILE   Push: %d  Lecturas de disco: %d",
                            static_cast<int>(m_Pila.size()), static_cast<int>(m_uLecturasDisco));
  GEContextoGrafico::Printf(ctx, 5, y + 16, col.cian, 0, "----- ------- ---- ------ ---- ----------");
  y += 32;
  // y advances in the loop header, so the continue for a free channel still moves to the next row.
  for (uint32_t i = 0; i < m_Canales.size(); ++i, y += kFila) {
    const SECanalStream& c = m_Canales[i];
    if (!c.m_bEnUso) {
      GEContextoGrafico::Printf(ctx, 5, y, col.verde, 0, "%4d   %s   %s  %s %s %s", static_cast<int>(i), "  NO ",
                                "--", "------", "----", "----------");
      continue;
    }
    char leido[16], vol[16];
    // The cap holds the figure at 100 when m_uLeido exceeds the data size: 3000 bytes read of 2000
    // would be 150. A size of zero shows 100 instead of dividing by it.
    const double p = c.m_uTamDatos ? std::min(100.0, c.m_uLeido * 100.0 / c.m_uTamDatos) : 100.0;
    std::snprintf(leido, sizeof leido, "%5.1f%%", p);
    // The volume is asked of the device, not of the channel; a null buffer shows as 0.00.
    std::snprintf(vol, sizeof vol, "%1.2f", static_cast<double>(m_pDevice->GetVolume(c.m_pDSB)));
    GEContextoGrafico::Printf(ctx, 5, y, col.rojo, 0, "%4d   %s   %s  %s %s %s", static_cast<int>(i),
                              c.m_bPausado ? "PAUSA" : "  SI ", c.m_bLoop ? "SI" : "NO", leido, vol,
                              c.m_szNombre.c_str());
  }
  return y;
}

// ---- Timing table ------------------------------------------------------------------------------

namespace {

using Valor = std::function<float(const TRegistroTiempos&)>;
// One column of the timing table: how to compute its value from a record, the milliseconds at
// which it counts as full, and the extra characters left before it.
struct Celda {
  Valor valor;
  float limite;
  int espacio;
};

float Suma(const TRegistroTiempos& r, std::initializer_list<int> slots) {
  float s = 0;
  for (int i : slots) s += r.m_fTiempos[i];
  return s;
}
// Time spent making the buffer. TS_PLAY and the volume, pan and frequency slots are not in this
// sum, so Gestor, which subtracts it from the total, still contains them.
float Dispositivo(const TRegistroTiempos& r) {
  return Suma(r, {TS_PREPARACION, TS_CREA_BUFFER, TS_COPIA_PCM, TS_INSERCION_LISTA, TS_QUERY, TS_CREA_EVENTO,
                  TS_SET_NOTIF});
}
// The lambda captures the index by value, so it stays valid in the static table after this
// function returns.
Valor Slot(int i) {
  return [i](const TRegistroTiempos& r) { return r.m_fTiempos[i]; };
}
float Total(const TRegistroTiempos& r) { return r.m_fTotal; }
float Gestor(const TRegistroTiempos& r) { return r.m_fTotal - Dispositivo(r); }

// The table is built on the first call and kept, so the returned reference stays valid. The cells
// of a mode must follow the order of the headings in kCabeceras at the same index. Totals and the
// large sums are judged against 1 ms, single steps against 0.1 ms.
const std::vector<Celda>& CeldasModo(int modo) {
  static const std::vector<Celda> modos[3] = {
      {{Total, 1, 0},
       {Slot(TS_SET_VOLUMEN), 0.1f, 1},
       {Slot(TS_SET_FRECUENCIA), 0.1f, 1},
       {Slot(TS_SET_PAN), 0.1f, 0},
       {[](const TRegistroTiempos& r) { return Suma(r, {TS_ELECCION_VARIANTE, TS_BUSCA_CANAL, TS_GESTOR, TS_RESERVA}); },
        0.1f, 2},
       {Dispositivo, 1, 2}},
      {{Total, 1, 0},
       {Slot(TS_CREA_BUFFER), 0.1f, 0},
       {[](const TRegistroTiempos& r) { return Suma(r, {TS_QUERY, TS_CREA_EVENTO, TS_SET_NOTIF}); }, 0.1f, 2},
       {Slot(TS_COPIA_PCM), 0.1f, 2},
       {Slot(TS_PLAY), 0.1f, 0},
       {[](const TRegistroTiempos& r) { return Suma(r, {TS_PREPARACION, TS_INSERCION_LISTA}); }, 0.1f, 0},
       {Gestor, 1, 1}},
      {{Total, 1, 0},
       {Slot(TS_QUERY), 0.1f, 0},
       {Slot(TS_CREA_EVENTO), 0.1f, 2},
       {Slot(TS_SET_NOTIF), 0.1f, 4},
       {[](const TRegistroTiempos& r) {
          return Suma(r, {TS_PREPARACION, TS_CREA_BUFFER, TS_COPIA_PCM, TS_INSERCION_LISTA});
        },
        0.1f, 0},
       {Gestor, 1, 1}},
  };
  // An out-of-range mode takes the nearest one: 7 draws mode 2 and -1 draws mode 0.
  return modos[std::clamp(modo, 0, 2)];
}

const char* const kCabeceras[3][2] = {
    {" FLI VUELTAP TTotal TSetVol TSetFreq TSetPan TOtros TSounDev",
     "---- ------- ------ ------- -------- ------- ------ --------"},
    {" FLI VUELTAP TTotal TCrDSB TCrNotif TCopyPCM TSPlay TOtros TGestor",
     "---- ------- ------ ------ -------- -------- ------ ------ -------"},
    {" FLI VUELTAP TTotal TQuery TCrEvent TSetNotPos TOtros TGestor",
     "---- ------- ------ ------ -------- ---------- ------ -------"},
};

// Green below 0.3, yellow below 0.6, orange below 0.8 and red from there on. A step of 0.05 ms
// against a limit of 0.1 has ratio 0.5 and is yellow.
uint16_t ColorRatio(GEContextoGrafico& ctx, float ratio) {
  if (ratio >= 1.0f) return ctx.RGBToPixel(255, 0, 0);
  if (ratio < 0.3f) return ctx.RGBToPixel(0, 255, 0);
  if (ratio < 0.6f) return ctx.RGBToPixel(255, 255, 0);
  if (ratio < 0.8f) return ctx.RGBToPixel(255, 128, 64);
  return ctx.RGBToPixel(255, 0, 0);
}

void FilaTiempos(GEContextoGrafico& ctx, int y, const TRegistroTiempos& r, int modo, bool grafico) {
  GEContextoGrafico::Printf(&ctx, 0, y, ctx.RGBToPixel(255, 255, 255), 0, "%s %7d", Fli(r.m_uCodigo).c_str(),
                            static_cast<int>(r.m_iVueltaPrograma));
  // The code, a space, seven digits and a space take 13 characters, 104 pixels.
  int x = 104;
  for (const Celda& c : CeldasModo(modo)) {
    x += 8 * c.espacio;
    const float v = c.valor(r);
    const float ratio = v / c.limite;
    // At or over the limit the number is printed even in graphic mode, because a full bar could
    // not tell how far the time went beyond it.
    if (grafico && ratio < 1.0f) {
      // The bar is aligned to the right edge of the six-character cell: ratio 0.5 gives 24 pixels
      // starting at x + 24. The max keeps the width from going negative, which Gestor's
      // subtraction could otherwise cause.
      const int32_t w = static_cast<int32_t>(std::max(ratio, 0.0f) * 48);
      ctx.RellenaRect({x + 48 - w, y, w, 12}, ColorRatio(ctx, ratio), 1);
    } else {
      GEContextoGrafico::Printf(&ctx, x, y, ColorRatio(ctx, ratio), 0, "%6.2f", static_cast<double>(v));
    }
    // Six characters of value and one of separation.
    x += 56;
  }
}

}  // namespace

// Draws two blocks of FILAS rows, the slowest sounds and then the history, each from its own
// scroll position and both in the column set chosen by m_iModo.
void SEEstadisticasStatic::Dibuja(GEContextoGrafico* ctx) {
  if (!ctx) return;
  const Colores col(*ctx);
  // Follows the end of the history: with FILAS + 5 entries the first one shown is 5, and with
  // fewer than FILAS it is 0. The scroll position is overwritten on each draw while this mode is
  // on.
  if (m_bAutoScroll) m_iInicioHistorial = std::max(0, m_iCantHistorial - FILAS);
  // Clamped here as well because kCabeceras is indexed directly with it.
  const int modo = std::clamp(m_iModo, 0, 2);
  GEContextoGrafico::Printf(ctx, 0, 28, col.cian, 0, "%s", kCabeceras[modo][0]);
  GEContextoGrafico::Printf(ctx, 0, 44, col.cian, 0, "%s", kCabeceras[modo][1]);
  GEContextoGrafico::Printf(ctx, 0, 60, col.cian, 0, " ...........los mas tardones.................");
  int y = 76;
  // y advances for empty places too, so the history block stays at a fixed height however few
  // entries there are.
  for (int i = 0; i < FILAS; ++i, y += kFila)
    if (m_iInicioTardones + i < m_iCantTardones)
      FilaTiempos(*ctx, y, m_Tardones[m_iInicioTardones + i].registro, modo, m_bGrafico);
  GEContextoGrafico::Printf(ctx, 0, y, col.cian, 0, " ..................historial.................");
  y += kFila;
  for (int i = 0; i < FILAS; ++i, y += kFila)
    if (m_iInicioHistorial + i < m_iCantHistorial)
      FilaTiempos(*ctx, y, Historial(m_iInicioHistorial + i), modo, m_bGrafico);
}
