#pragma once
// The program's main window for a test: opened headless (640 x 480, 16 bits per pixel, windowed
// unless told otherwise) with the test's input receiver, its start-up messages drained and the
// input state cleared; released when it goes. In a fixture's SetUp:
//   ASSERT_NO_FATAL_FAILURE(ventana.Abre(receptor));
#include <gtest/gtest.h>

#include "AppWindow/AppWindow.h"
#include "EngineGrafico/Display.h"
#include "Platform/Events.h"
#include "Platform/Window.h"

namespace test_support {

class VentanaPrueba {
 public:
  VentanaPrueba() = default;
  ~VentanaPrueba() { ventana.Libera(); }
  VentanaPrueba(const VentanaPrueba&) = delete;
  VentanaPrueba& operator=(const VentanaPrueba&) = delete;

  void Abre(InputReceiver& receptor, const TModoVideo& modo = TModoVideo{640, 480, 16}) {
    ASSERT_EQ(ventana.Init("", 1, modo, &receptor), 0);
    platform::pump_messages(w());
    platform::reset_input_state();
  }
  platform::Window& w() { return *ventana.GetVentana(); }

  AppWindow ventana;
};

}  // namespace test_support
