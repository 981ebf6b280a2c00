/*
 * Lets a test move the clock by hand, feed input through a real queue and device manager, and read
 * the effects back from plain vectors and counters. SetUp gives the manager its clock before Init
 * and attaches the fake recorder and player last. The host, the queue and the manager are reached
 * through globals, which point at the fixture's own objects while a test runs.
 */
#pragma once
// Shared by the input tests: a stand-in application manager and rolling recorder/player that
// record what they are given, and a fixture that installs the manager and the queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppWindow/EventoInput.h"
#include "GestionAplicacion/AplicacionInput.h"
#include "GestionAplicacion/ColaEventosInput.h"
#include "GestionAplicacion/EstadoTeclas.h"
#include "GestionAplicacion/GestorDispositivosInput.h"
#include "Support/GlobalScope.h"

// Events and host notifications share one vector, so a test can also check the order in which they
// came.
struct FakeHost : InputHost {
  bool acepta = true;
  bool desarrollo = false;
  std::vector<TEventoInput> eventos;  // kind 0 records, capture changes and mouse-outs as given
  int limpiezas = 0, fines = 0;
  std::function<void(const TEventoInput&)> alRecibir;

  bool AceptaInput() const override { return acepta; }
  void EventoInput(const TEventoInput& e) override {
    eventos.push_back(e);
    // Runs after the event is stored, so the callback already finds it at the back of eventos; an
    // empty callback is skipped.
    if (alRecibir) alRecibir(e);
  }
  void CapturaCambiada() override { eventos.push_back(TEventoInput{0, 0, 0, 0, 0, TEI_CAPTURE_CHANGED}); }
  void RatonFuera() override { eventos.push_back(TEventoInput{0, 0, 0, 0, 0, TEI_MOUSE_OUT}); }
  void LimpiaTablaTemporal() override { ++limpiezas; }
  bool ModoDesarrollo() const override { return desarrollo; }
  int32_t GetControlInterfaz() const override { return 0; }
  void FinReproduccion() override { ++fines; }
};

struct FakeRecorder : RollingRecorder {
  std::vector<std::string> lineas;
  void Frame(const EstadoTeclas& t, const TEstadoBotones& b) override {
    lineas.push_back("FRAME " + std::to_string(t.GetBits()) + " " + std::to_string(b.uBits));
  }
  void Movimiento(int32_t dx, int32_t dy, int32_t dz) override {
    lineas.push_back("GEMO " + std::to_string(dx) + " " + std::to_string(dy) + " " + std::to_string(dz));
  }
  void Evento(const TEventoInput& e) override { lineas.push_back("EV " + std::to_string(e.iTipo)); }
  void CaptureChanged() override { lineas.push_back("CAPTURE"); }
  void MouseOut() override { lineas.push_back("OUT"); }
  void Para() override { lineas.push_back("PARA"); }
  void Traza(const char* t) override { lineas.push_back(std::string("TRAZA ") + t); }
};

struct FakePlayer : RollingPlayer {
  uint32_t teclas = 0, botones = 0;
  int frames = 0;
  bool pedido = false, capturas = false, parado = false;
  int framesDesdePedido = 0;
  uint32_t TeclasFrame() const override { return teclas; }
  uint32_t BotonesFrame() const override { return botones; }
  void Frame() override {
    ++frames;
    if (pedido) ++framesDesdePedido;
  }
  void PideParar() override { pedido = true; }
  // Frames count only once a stop was asked for, so this turns true on the eleventh Frame after
  // PideParar, and a second request does not restart the count.
  bool DebeParar() const override { return pedido && framesDesdePedido > 10; }
  void Para() override { parado = true; }
  void SetCapturas(bool a) override { capturas = a; }
  void Traza(const char*) override {}
};

class InputFixture : public ::testing::Test {
 protected:
  static uint64_t reloj() { return ahora; }
  void SetUp() override {
    // The clock is static and outlives each test, so it is set again here.
    ahora = 1000000;
    gestor.SetContador(&InputFixture::reloj, 1000);  // one tick per millisecond
    gestor.Init();
    gestor.SetTiempoDobleClick(500);
    gestor.SetRolling(&grabador, &reproductor);
  }
  std::vector<int32_t> tipos() const {
    std::vector<int32_t> t;
    for (const auto& e : host.eventos) t.push_back(e.iTipo);
    return t;
  }

  static inline uint64_t ahora = 0;
  FakeHost host;
  FakeRecorder grabador;
  FakePlayer reproductor;
  ColaEventosInput cola;
  GestorDispositivosInput gestor;
  // Declared after the objects they point at, so they are destroyed first, while host, cola and
  // gestor still exist.
  test_support::ScopedGlobal<InputHost> conHost{g_pAplicacionInput, &host};
  test_support::ScopedGlobal<ColaEventosInput> conCola{g_pColaEventosInput, &cola};
  test_support::ScopedGlobal<GestorDispositivosInput> conGestor{g_pGestorDispositivosInput, &gestor};
};
