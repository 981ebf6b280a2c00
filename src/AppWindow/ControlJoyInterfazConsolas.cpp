/*
 * Turns raw readings of a known pad into logical buttons and a stick, sends button changes as
 * events and keeps a short on-screen history of them. Each Update reads the device, lets Convierte
 * pick the conversion for the pad type, compares the result with the previous state and then
 * stores it for the queries and the trace. Init clears that state, so the Update after it sets a
 * baseline and sends no events.
 */
#include <cmath>
#include <cstdio>
#include <cstring>

#include "AppWindow/ControlJoy.h"
#include "AppWindow/InputReceiver.h"
#include "Base/Log.h"
#include "EngineGrafico/ContextoGrafico.h"

namespace {

constexpr const char* kNombresBotones[CANT_BOTONES_IC] = {
    "BOTON_Y",        "BOTON_A",        "BOTON_X",      "BOTON_B",   "BOTON_CURSOR_U", "BOTON_CURSOR_D",
    "BOTON_CURSOR_L", "BOTON_CURSOR_R", "BOTON_CENTRAL", "GATILLO_R", "GATILLO_L"};

constexpr uint32_t kCentrado = 0xFFFFFFFFu;
constexpr int32_t kFin = 0xFFFF;

bool B(const TDatosCrudosJoy& c, int n) { return c.rgbButtons[n] != 0; }

bool PovEn(uint32_t pov, std::initializer_list<uint32_t> valores) {
  for (uint32_t v : valores)
    if (pov == v) return true;
  return false;
}

// Type 1 reads its hat by 45-degree sectors.
bool SectorEn(uint32_t pov, std::initializer_list<uint32_t> sectores) {
  if (pov == kCentrado) return false;
  // Whole sectors, rounded down: 31500 gives 7, which Tipo1 lists under both up and left, and 4499
  // still gives 0, plain up.
  const uint32_t s = pov / 4500u;
  for (uint32_t v : sectores)
    if (s == v) return true;
  return false;
}

// Reads lX and lY only at their ends, 0 and kFin; a value between them counts as centred. Button 5
// decides whether they act as cursors or as the stick, never both: while it is held the axes keep
// the zero that Convierte wrote.
void Tipo0(const TDatosCrudosJoy& c, TDatosActualesJoy& p) {
  p.aBotones[BOTON_Y] = B(c, 2), p.aBotones[BOTON_A] = B(c, 1), p.aBotones[BOTON_X] = B(c, 0);
  p.aBotones[BOTON_B] = B(c, 3);
  const bool cursores = B(c, 5);
  p.aBotones[BOTON_CURSOR_U] = cursores && c.lY == 0;
  p.aBotones[BOTON_CURSOR_D] = cursores && c.lY == kFin;
  p.aBotones[BOTON_CURSOR_L] = cursores && c.lX == 0;
  p.aBotones[BOTON_CURSOR_R] = cursores && c.lX == kFin;
  p.aBotones[BOTON_CENTRAL] = B(c, 8) || B(c, 9);
  p.aBotones[GATILLO_R] = B(c, 4), p.aBotones[GATILLO_L] = B(c, 6);
  if (!cursores) {
    // Button 7 doubles the step: with lX at 0 the stick reads -64, or -128 with the button held,
    // one past the -127 where ValorAnalogico stops.
    const int32_t paso = B(c, 7) ? 128 : 64;
    p.iEjeX = c.lX == 0 ? -paso : (c.lX == kFin ? paso : 0);
    p.iEjeY = c.lY == 0 ? -paso : (c.lY == kFin ? paso : 0);
  }
}

// Same split as Tipo0, but the directions come from hat 0, button 7 selects the cursors and button
// 6 doubles the step. Sectors 1, 3, 5 and 7 are in two lists, so a diagonal sets two directions.
void Tipo1(const TDatosCrudosJoy& c, TDatosActualesJoy& p) {
  p.aBotones[BOTON_Y] = B(c, 0), p.aBotones[BOTON_A] = B(c, 3), p.aBotones[BOTON_X] = B(c, 1);
  p.aBotones[BOTON_B] = B(c, 2);
  const uint32_t pov = c.rgdwPOV[0];
  const bool arriba = SectorEn(pov, {0, 1, 7}), derecha = SectorEn(pov, {1, 2, 3});
  const bool abajo = SectorEn(pov, {3, 4, 5}), izquierda = SectorEn(pov, {5, 6, 7});
  const bool cursores = B(c, 7);
  p.aBotones[BOTON_CURSOR_U] = cursores && arriba;
  p.aBotones[BOTON_CURSOR_D] = cursores && abajo;
  p.aBotones[BOTON_CURSOR_L] = cursores && izquierda;
  p.aBotones[BOTON_CURSOR_R] = cursores && derecha;
  p.aBotones[BOTON_CENTRAL] = B(c, 8) || B(c, 9);
  p.aBotones[GATILLO_R] = B(c, 5), p.aBotones[GATILLO_L] = B(c, 4);
  if (!cursores) {
    const int32_t paso = B(c, 6) ? 128 : 64;
    p.iEjeX = izquierda ? -paso : (derecha ? paso : 0);
    p.iEjeY = arriba ? -paso : (abajo ? paso : 0);
  }
}

// Has no selector button: the cursors come from the ends of lRx and slider 0 while lX and lY feed
// the stick, so both can be active at once.
void Tipo2(const TDatosCrudosJoy& c, TDatosActualesJoy& p) {
  p.aBotones[BOTON_Y] = B(c, 3), p.aBotones[BOTON_A] = B(c, 1), p.aBotones[BOTON_X] = B(c, 0);
  p.aBotones[BOTON_B] = B(c, 2);
  p.aBotones[BOTON_CURSOR_U] = c.lRx == 0;
  p.aBotones[BOTON_CURSOR_D] = c.lRx == kFin;
  p.aBotones[BOTON_CURSOR_L] = c.rglSlider[0] == 0;
  p.aBotones[BOTON_CURSOR_R] = c.rglSlider[0] == kFin;
  p.aBotones[BOTON_CENTRAL] = B(c, 8) || B(c, 9);
  p.aBotones[GATILLO_R] = B(c, 5), p.aBotones[GATILLO_L] = B(c, 4);
  p.iEjeX = ControlJoyInterfazConsolas::ValorAnalogico(c.lX, 3200, 32511, 55000);
  p.iEjeY = ControlJoyInterfazConsolas::ValorAnalogico(c.lY, 6900, 32511, 60000);
}

void Tipo3(const TDatosCrudosJoy& c, TDatosActualesJoy& p) {
  p.aBotones[BOTON_Y] = B(c, 3), p.aBotones[BOTON_A] = B(c, 0), p.aBotones[BOTON_X] = B(c, 2);
  p.aBotones[BOTON_B] = B(c, 1);
  const uint32_t pov = c.rgdwPOV[0];
  p.aBotones[BOTON_CURSOR_U] = PovEn(pov, {0, 4500, 31500});
  p.aBotones[BOTON_CURSOR_D] = PovEn(pov, {13500, 18000, 22500});
  p.aBotones[BOTON_CURSOR_L] = PovEn(pov, {22500, 27000, 31500});
  p.aBotones[BOTON_CURSOR_R] = PovEn(pov, {4500, 9000, 13500});
  p.aBotones[BOTON_CENTRAL] = B(c, 8);
  p.aBotones[GATILLO_R] = B(c, 5), p.aBotones[GATILLO_L] = B(c, 4);
  p.iEjeX = ControlJoyInterfazConsolas::ValorAnalogico(c.lX, 33300, 49280, 65000);
  p.iEjeY = ControlJoyInterfazConsolas::ValorAnalogico(c.lY, 33100, 50000, 65000);
}

using FuncConversion = void (*)(const TDatosCrudosJoy&, TDatosActualesJoy&);
// Indexed by pad type, so a new type needs its entry at that position and a wider bound in
// Convierte.
constexpr FuncConversion kConversiones[] = {Tipo0, Tipo1, Tipo2, Tipo3};

}  // namespace

int32_t ControlJoyInterfazConsolas::ValorAnalogico(int32_t v, int32_t min, int32_t med, int32_t max) {
  if (v == med) return 0;
  // Each side of med has its own scale, so an off-centre middle still reaches both ends. With
  // (3200, 32511, 55000), 43755 gives 11244 * 128 / 22489, just under 64, cut to 63, while 65535
  // gives about 187 and is clamped to 128.
  const float f = v < med ? static_cast<float>(127.0 / (med - min)) : static_cast<float>(128.0 / (max - med));
  const float r = std::trunc(static_cast<float>(v - med) * f);
  if (r < -127.0f) return -127;
  if (r > 128.0f) return 128;
  return static_cast<int32_t>(r);
}

void ControlJoyInterfazConsolas::Convierte(int32_t tipo, const TDatosCrudosJoy& crudo, TDatosActualesJoy& pad) {
  // Needed before converting: Tipo0 and Tipo1 leave the axes unwritten in cursor mode, and an
  // unknown type writes nothing, which leaves the pad at rest.
  pad.Init();
  if (tipo >= 0 && tipo < 4) kConversiones[tipo](crudo, pad);
}

int32_t ControlJoyInterfazConsolas::Init() {
  m_iCantLineas = m_iTimer = m_iRecientes = 0;
  m_iEjeX = m_iEjeY = 0;
  m_bHayAnterior = false;
  m_DatosActuales.Init();
  const int32_t tipo = g_pInputDevice ? g_pInputDevice->GetTipoJoystick() : JOY_NINGUNO;
  if (tipo == JOY_NINGUNO || tipo == JOY_ANONIMO) {
    GLOG("ERR: No hay joystick o hay uno no reconocido, y se pretende usar el interfaz de consolas en PC\n");
    m_bConfiguracionLeida = false;
    return 1;
  }
  m_bConfiguracionLeida = true;
  return 0;
}

const TDatosActualesJoy* ControlJoyInterfazConsolas::GetDatosActualesJoystickIC() {
  if (!g_pInputDevice || !g_pInputDevice->HayJoystick()) return nullptr;
  return &m_DatosActuales;
}

void ControlJoyInterfazConsolas::AnadeLinea(const char* texto) {
  // Shifts from the oldest end so that no line is overwritten before it is copied; index 0 is the
  // newest, and a full history loses its last line.
  for (int32_t i = CANT_LINEAS - 1; i > 0; --i) std::memcpy(m_aszHistoria[i], m_aszHistoria[i - 1], TAM_LINEA);
  std::snprintf(m_aszHistoria[0], TAM_LINEA, "%s", texto);
  if (m_iCantLineas < CANT_LINEAS) ++m_iCantLineas;
  m_iRecientes = 1;
  m_iTimer = 50;
}

void ControlJoyInterfazConsolas::Update() {
  // Zeroed, so a failed read counts as a pad at rest and buttons that were held are reported as
  // released.
  TDatosActualesJoy nuevo{};
  TDatosCrudosJoy crudo{};
  if (g_pInputDevice && g_pInputDevice->LeeJoystick(crudo) == 0) Convierte(g_pInputDevice->GetTipoJoystick(), crudo, nuevo);
  InputReceiver* r = Receptor();
  if (m_bHayAnterior) {
    for (int32_t i = 0; i < CANT_BOTONES_IC; ++i) {
      const bool antes = m_DatosActuales.aBotones[i] != 0, ahora = nuevo.aBotones[i] != 0;
      if (antes == ahora) continue;
      char linea[TAM_LINEA];
      std::snprintf(linea, sizeof(linea), "%s  %s", kNombresBotones[i], ahora ? "DOWN" : "UP");
      if (r) {
        if (ahora) r->JoyButtonDown(static_cast<uint32_t>(i));
        else r->JoyButtonUp(static_cast<uint32_t>(i));
      }
      AnadeLinea(linea);
    }
  }
  m_DatosActuales = nuevo;
  m_iEjeX = nuevo.iEjeX;
  m_iEjeY = nuevo.iEjeY;
  m_bHayAnterior = true;
}

void ControlJoyInterfazConsolas::DrawTrazasIC(GEContextoGrafico* ctx) {
  if (ctx) {
    const uint16_t blanco = ctx->RGBToPixel(255, 255, 255);
    const uint8_t* b = m_DatosActuales.aBotones;
    GEContextoGrafico::Printf(
        ctx, 0, 0, blanco, 0,
        "Consulta Inmediata: \t090U:\t990 %d  \t090D:\t990 %d  \t090L:\t990 %d  \t090R:\t990 %d  \t090X:\t990 %d  "
        "\t090Y:\t990 %d  \t090A:\t990 %d  \t090B:\t990 %d  \n\t090Central:\t990 %d  \t090GatL:\t990 %d  "
        "\t090GatR:\t990 %d \t090Eje X:\t990 %d  \t090Eje Y:\t990 %d ",
        b[BOTON_CURSOR_U], b[BOTON_CURSOR_D], b[BOTON_CURSOR_L], b[BOTON_CURSOR_R], b[BOTON_X], b[BOTON_Y], b[BOTON_A],
        b[BOTON_B], b[BOTON_CENTRAL], b[GATILLO_L], b[GATILLO_R], m_DatosActuales.iEjeX, m_DatosActuales.iEjeY);
    const uint16_t rojo = ctx->RGBToPixel(255, 0, 0);
    // The newest line, at y 400, is red while the timer is above 35, which is the first 15 draws
    // after AnadeLinea sets it to 50.
    for (int32_t i = 0; i < m_iCantLineas; ++i)
      GEContextoGrafico::Printf(ctx, 20, 400 - 18 * i, (i == 0 && m_iTimer > 35) ? rojo : blanco, 0, "%s",
                                m_aszHistoria[i]);
  }
  // Counts draws, not updates, and runs even with a null context. Starting from 50, the fiftieth
  // draw finds 1 and clears the history.
  if (m_iTimer-- <= 1) m_iCantLineas = 0;
}
