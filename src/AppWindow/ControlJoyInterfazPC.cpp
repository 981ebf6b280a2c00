/*
 * Reports joystick changes as Down and Up events with the JOYEV_ codes and answers whether a code
 * is held. Update turns a raw reading into a TEstadoJoyPC with Procesa, compares it with the
 * previous one and stores it; GetBotonStatusIN reads only that stored state, so it is as fresh as
 * the last Update. Init loads the axis ranges that Procesa scales by and clears the baseline, so
 * the Update after it sends no events.
 */
#include <cmath>
#include <cstdio>

#include "AppWindow/ControlJoy.h"
#include "AppWindow/InputReceiver.h"
#include "Base/Log.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"

namespace {

struct TPovMascara {
  uint32_t uValor;
  int32_t iMascara;
};
// Masks add the direction bits: 4500 is up 1 plus right 2, and 22500 is down 4 plus left 8. The
// match is exact, so other angles reach the log message in MascaraPOV and count as centred.
constexpr TPovMascara kPov[] = {{0, 1},     {4500, 3},  {9000, 2},  {13500, 6},         {18000, 4},
                                {22500, 12}, {27000, 8}, {31500, 9}, {0xFFFFFFFFu, 0}};

// Order in which the directions of a hat are reported, with their code offsets.
struct TDirPov {
  int32_t iBit;
  uint32_t uOffset;
};
// kBitPorOffset is the inverse of this table; the two must change together, or events and
// GetBotonStatusIN would disagree about a code.
constexpr TDirPov kDirPov[] = {{DIR_ARRIBA, 0}, {DIR_DERECHA, 2}, {DIR_ABAJO, 1}, {DIR_IZQUIERDA, 3}};
// Bit of a hat direction by code offset (0 up, 1 down, 2 right, 3 left).
constexpr int32_t kBitPorOffset[] = {DIR_ARRIBA, DIR_ABAJO, DIR_DERECHA, DIR_IZQUIERDA};

// Only Min and Max set the scale; Med plays no part. With Min 1000 and Max 2000, 1500 gives 0.5 *
// 65535, cut to 32767; values outside the range end at 0 or 65535.
int32_t Normaliza(int32_t v, const TRangosEjes& r) {
  const long double n = static_cast<long double>(v - static_cast<long double>(r.Min)) /
                        (static_cast<long double>(r.Max) - r.Min) * 65535.0L;
  if (!(n > 0)) return 0;  // also catches NaN
  if (n >= 65535.0L) return 65535;
  return static_cast<int32_t>(n);
}

// Code of an axis or slider slot (0..5 axes, 6..7 sliders) and its low/high end.
uint32_t CodigoEje(int slot, bool alto) {
  // Slots 6 and 7 land on the codes of slots 4 and 5: the low end of slider 0 is 0x10038, the same
  // as that of Ry.
  const uint32_t base = slot < 6 ? JOYEV_EJE_0 + 2u * static_cast<uint32_t>(slot)
                                 : JOYEV_SLIDER_0 + 2u * static_cast<uint32_t>(slot - 6);
  return base + (alto ? 1u : 0u);
}

}  // namespace

int32_t ControlJoyInterfazPC::MascaraPOV(uint32_t pov) {
  for (const auto& p : kPov)
    if (p.uValor == pov) return p.iMascara;
  ASSERTGLOG(false, "valor no reconocido (%d) de un POV. Probablemente es por ser uno de valor continuo.\n",
             static_cast<int>(pov));
  return 0;
}

void ControlJoyInterfazPC::Procesa(const TDatosCrudosJoy& crudo, const TRangosEjes& rangos, TEstadoJoyPC& e) {
  for (int i = 0; i < 32; ++i) e.aBotones[i] = crudo.rgbButtons[i] ? 1 : 0;
  for (int k = 0; k < 4; ++k) e.aPOV[k] = MascaraPOV(crudo.rgdwPOV[k]);
  const int32_t ejes[8] = {crudo.lX,  crudo.lY,  crudo.lZ,           crudo.lRx,
                           crudo.lRy, crudo.lRz, crudo.rglSlider[0], crudo.rglSlider[1]};
  for (int j = 0; j < 8; ++j) {
    e.aEjes[j] = Normaliza(ejes[j], rangos);
    // Values from 0x3FFF to 0xBFFF are the neutral middle and set no bit.
    e.aDirEjes[j] = (e.aEjes[j] < 0x3FFF ? DIR_BAJO : 0) | (e.aEjes[j] > 0xBFFF ? DIR_ALTO : 0);
  }
}

int32_t ControlJoyInterfazPC::SetRangos(const int32_t* valores, int32_t cantidad) {
  if (!valores || cantidad != 3) return 1;
  const TRangosEjes r{valores[0], valores[1], valores[2]};
  // Values that leave no range to divide by give way to the full range.
  m_RangosEjes = r.Max > r.Min ? r : TRangosEjes{};
  // Can return 1 and still keep the ranges: {0, 70000, 65535} has Max above Min and so stays in
  // use, but its middle is out of order.
  return (r.Min < r.Med && r.Med < r.Max) ? 0 : 1;
}

void ControlJoyInterfazPC::Update() {
  TDatosCrudosJoy crudo{};
  TEstadoJoyPC nuevo{};  // a state that cannot be read counts as all zero
  const bool leido = g_pInputDevice && g_pInputDevice->LeeJoystick(crudo) == 0;
  if (leido) Procesa(crudo, m_RangosEjes, nuevo);
  InputReceiver* r = Receptor();
  if (leido && m_bHayAnterior && r) {
    auto informa = [r](bool antes, bool ahora, uint32_t codigo) {
      if (ahora && !antes) r->JoyButtonDown(codigo);
      if (antes && !ahora) r->JoyButtonUp(codigo);
    };
    const TEstadoJoyPC& a = m_EstadoAnterior;
    for (uint32_t i = 0; i < 32; ++i) informa(a.aBotones[i], nuevo.aBotones[i], JOYEV_BOTON_0 + i);
    // Each direction bit is compared alone: hat 0 going from up, mask 1, to up and right, mask 3,
    // sends a single Down with code 0x10022.
    for (uint32_t k = 0; k < 4; ++k)
      for (const auto& d : kDirPov)
        informa(a.aPOV[k] & d.iBit, nuevo.aPOV[k] & d.iBit, JOYEV_POV_0 + 4 * k + d.uOffset);
    for (int j = 0; j < 8; ++j) {
      informa(a.aDirEjes[j] & DIR_BAJO, nuevo.aDirEjes[j] & DIR_BAJO, CodigoEje(j, false));
      informa(a.aDirEjes[j] & DIR_ALTO, nuevo.aDirEjes[j] & DIR_ALTO, CodigoEje(j, true));
    }
  }
  m_EstadoAnterior = nuevo;
  m_bHayAnterior = true;
}

bool ControlJoyInterfazPC::GetBotonStatusIN(uint32_t codigo) {
  if (!m_bHayAnterior || codigo < JOYEV_BOTON_0 || codigo >= JOYEV_FIN) return false;
  const TEstadoJoyPC& e = m_EstadoAnterior;
  if (codigo < JOYEV_POV_0) return e.aBotones[codigo - JOYEV_BOTON_0] == 1;
  if (codigo < JOYEV_EJE_0) {
    // Four codes to a hat: 0x10026 gives d = 6, so hat 1 and offset 2, which is right.
    const uint32_t d = codigo - JOYEV_POV_0;
    return (e.aPOV[d / 4] & kBitPorOffset[d % 4]) != 0;
  }
  // Axis ends: the Ry and Rz codes are also the sliders', so either one holds them.
  const uint32_t d = codigo - JOYEV_EJE_0;
  const int32_t bit = (d % 2) ? DIR_ALTO : DIR_BAJO;
  const uint32_t eje = d / 2;  // 0..5
  bool held = (e.aDirEjes[eje] & bit) != 0;
  if (eje >= 4) held = held || (e.aDirEjes[6 + (eje - 4)] & bit) != 0;
  return held;
}

int32_t ControlJoyInterfazPC::Init() {
  static const char* const kFichero = "MapeadoInput.msb";
  static const char* const kRangos = "RANGOS_JOYSTICK";
  char ruta[128];
  std::snprintf(ruta, sizeof(ruta), "%s%s", "DATA\\INTERFAZ\\", kFichero);
  // Full range first, so a missing file, a missing key or a wrong count leaves Procesa a usable
  // scale even though Init returns 1.
  m_RangosEjes = TRangosEjes{};
  int32_t res = 1;
  CFicheroMsb* pInfoMsb = g_pGestorMsb ? g_pGestorMsb->LoadFile(ruta) : nullptr;
  ASSERTGLOG(pInfoMsb, "no se ha podido cargar el fichero de configuracion del controlador de Joystick: %s\n", kFichero);
  if (pInfoMsb) {
    const CMsb* pMsbGeneral = pInfoMsb->GetRaiz();
    ASSERTGLOG(pMsbGeneral, "no se ha podido generar el msb del fichero de configuraci\xF3n de joystick: %s\n", kFichero);
    const CMsb* pMsbRangos = pMsbGeneral ? pMsbGeneral->GetTagged(kRangos) : nullptr;
    if (pMsbGeneral)
      ASSERTGLOG(pMsbRangos, "No hay key: %s en el fichero de configuraci\xF3n de joystick: %s\n", kRangos, kFichero);
    if (pMsbRangos) {
      ASSERTGLOG(pMsbRangos->GetNumIndexed()==3, "Error en el contenido de: %s en el fichero de configuraci\xF3n de "
                 "joystick: %s\n", kRangos, kFichero);
      if (pMsbRangos->GetNumIndexed() == 3) {
        const int32_t valores[3] = {pMsbRangos->GetIndexed(0)->GetInt(), pMsbRangos->GetIndexed(1)->GetInt(),
                                    pMsbRangos->GetIndexed(2)->GetInt()};
        m_RangosEjes = TRangosEjes{valores[0], valores[1], valores[2]};
        ASSERTGLOG(m_RangosEjes.Min<m_RangosEjes.Med && m_RangosEjes.Med<m_RangosEjes.Max,
                   "Los valores de los rangos de los ejes del joystick en el file: %s son incorrectos\n", kFichero);
        res = SetRangos(valores, 3);
      }
    }
    // The values are already copied out as integers, so nothing kept here points into the file
    // when it closes.
    g_pGestorMsb->Close(pInfoMsb);
  }
  m_bConfiguracionLeida = res == 0;
  m_bHayAnterior = false;
  return res;
}
