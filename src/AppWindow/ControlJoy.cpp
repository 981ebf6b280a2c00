/*
 * Chooses the console-style or the PC controller, swaps the first for the second once its pad is
 * gone, and supplies the base class's answers for queries a controller does not override. Those
 * answers log an error and give null or false, so callers must test the pointers. CreaControlJoy
 * only constructs, leaving Init and g_pControlJoy to its caller, while RevisaControlJoy calls Init
 * on the replacement and moves g_pControlJoy if it pointed at the old controller.
 */
#include "AppWindow/ControlJoy.h"

#include "AppWindow/InputReceiver.h"
#include "Base/Log.h"

ControlJoy* g_pControlJoy = nullptr;

// Defined with the main window: the input-device manager it forwards to.
InputReceiver* ReceptorInputVentana();

void TDatosActualesJoy::Init() { *this = TDatosActualesJoy{}; }

// Looked up on each call, so a controller built without a receiver follows g_pAppWindow as it
// changes and gets null while there is no window.
InputReceiver* ControlJoy::Receptor() const { return m_pReceptor ? m_pReceptor : ReceptorInputVentana(); }

void ControlJoy::DrawTrazasIC(GEContextoGrafico*) {
  if (m_bAvisadoSinTrazas) return;
  m_bAvisadoSinTrazas = true;
  GLOG("ERR: se esta intentando usar la funci\xF3n 'DrawTrazasIC' de controlador de joystick de interfaz consolas pero "
       "no hay controlador)\n");
}

const TDatosActualesJoy* ControlJoy::GetDatosActualesJoystickIC() {
  GLOG("ERR: se esta intentando usar la funci\xF3n 'GetDatosActualesJoystickIC' de controlador de joystick de interfaz "
       "consolas pero no hay controlador)\n");
  return nullptr;
}

const TEstadoJoyPC* ControlJoy::GetDatosActualesJoystickIN() {
  GLOG("ERR se est\xE1 intentando usar la funci\xF3n 'GetDatosActualesJoystickIN'de controlador de joystick de interfaz "
       "normal (PC) pero no hay controlador\n");
  return nullptr;
}

bool ControlJoy::GetBotonStatusIN(uint32_t) {
  GLOG("ERR se est\xE1 intentando usar la funci\xF3n 'GetBotonStatusIN'de controlador de joystick de interfaz normal (PC) "
       "pero no hay controlador\n");
  return false;
}

std::unique_ptr<ControlJoy> CreaControlJoy(bool& interfazConsolas, InputReceiver* receptor) {
  if (interfazConsolas) {
    const int32_t tipo = g_pInputDevice ? g_pInputDevice->GetTipoJoystick() : JOY_NINGUNO;
    if (tipo != JOY_NINGUNO && tipo != JOY_ANONIMO) return std::make_unique<ControlJoyInterfazConsolas>(receptor);
    GLOG("WAR: No hay joystick o hay uno no reconocido, y se pretende usar el interfaz de consolas en PC: se usa el "
         "interfaz de PC\n");
    interfazConsolas = false;
  }
  return std::make_unique<ControlJoyInterfazPC>(receptor);
}

void RevisaControlJoy(std::unique_ptr<ControlJoy>& controlador, bool& interfazConsolas, InputReceiver* receptor) {
  if (!interfazConsolas || !dynamic_cast<ControlJoyInterfazConsolas*>(controlador.get())) return;
  if (g_pInputDevice && g_pInputDevice->HayJoystick()) return;
  GLOG("WAR: Se ha perdido el joystick del interfaz de consolas: se usa el interfaz de PC\n");
  // Taken before the assignment below, which destroys the old controller; after it the old address
  // is gone and the comparison could no longer be made.
  const bool eraGlobal = g_pControlJoy == controlador.get();
  controlador = std::make_unique<ControlJoyInterfazPC>(receptor);
  controlador->Init();
  if (eraGlobal) g_pControlJoy = controlador.get();
  interfazConsolas = false;
}
