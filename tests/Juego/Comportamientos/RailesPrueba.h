#pragma once
// A world for the rail patrols' tests: a straight line of three edges in scenario VIA (nodes at
// x 100, 300, 500, 700 on y 100), a rail vehicle on it whose behaviour records the pilot messages,
// publishes its turret (turning 10 degrees a tick the shorter way) and reports a shot in progress for a few ticks
// after each fire order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Navegacion/RutasPrueba.h"
#include "Juego/Comportamientos/GestorGiros.h"
#include "Juego/GestorVentanas/InfoEspecial.h"
#include "Juego/GestorVentanas/MensajesBicho.h"
#include "Juego/Navegacion/PathToolRutas.h"
#include "Juego/Navegacion/RailPathFinder.h"
#include "Juego/Unidades/Comportamiento.h"
#include "Juego/Unidades/FamiliasBase.h"
#include "Juego/Unidades/InfoVehiculo.h"

namespace prueba {

struct TMensajePiloto {
  int32_t iMensaje = 0;
  int32_t iValor = 0;      // INFORMA's code, GIRA_TORRETA's angle
  TVector3 vPunto = {0, 0, 0};  // DISPARA_PUNTO's point
  bool operator==(const TMensajePiloto& o) const { return iMensaje == o.iMensaje && iValor == o.iValor; }
};

class VehiculoRailPrueba final : public CComportamiento {
 public:
  static constexpr int TICKS_DISPARO = 3;
  std::vector<TMensajePiloto> mensajes;
  GestorGiros torreta;
  TInfoVehiculo info;
  int iDisparando = 0;

  uint32_t aDestino = 0;
  static constexpr uint32_t PASO_GIRO = 119304647;  // 10 degrees

  void Publica(CBicho& b) {
    torreta.Init(0);
    info.SetDatos(&torreta);
    b.m_eTipoInfoEspecial = INFO_ESPECIAL_VEHICULO;
    b.m_pInfoEspecial = &info;
  }
  // The turret turns the shorter way, 10 degrees a tick at most.
  void Run() override {
    if (torreta.m_eEstado != GestorGiros::ST_PARADO) {
      const int32_t iDif = int32_t(aDestino - torreta.m_aAngulo);
      const int64_t iPaso = iDif > int32_t(PASO_GIRO) ? PASO_GIRO : iDif < -int32_t(PASO_GIRO) ? -int64_t(PASO_GIRO) : iDif;
      torreta.m_aAngulo += uint32_t(iPaso);
      if (torreta.m_aAngulo == aDestino) torreta.m_eEstado = GestorGiros::ST_PARADO;
    }
    if (iDisparando > 0 && --iDisparando == 0) info.SetFlag(false);
  }
  void RecibeMensaje(int32_t iMensaje, intptr_t iParam) override {
    TMensajePiloto m;
    m.iMensaje = iMensaje;
    switch (iMensaje) {
      case MSG_PILOTO_INFORMA: m.iValor = *reinterpret_cast<const int32_t*>(iParam); break;
      case MSG_PILOTO_GIRA_TORRETA:
        m.iValor = int32_t(*reinterpret_cast<const uint32_t*>(iParam));
        aDestino = uint32_t(m.iValor);
        torreta.m_eEstado = GestorGiros::ST_GIRANDO;
        break;
      case MSG_PILOTO_PARA_TORRETA: torreta.Para(); break;
      case MSG_PILOTO_DISPARA_PUNTO:
        m.vPunto = *reinterpret_cast<const TVector3*>(iParam);
        iDisparando = TICKS_DISPARO;
        info.SetFlag(true);
        break;
      case MSG_PILOTO_ABORTA_DISPARO:
        iDisparando = 0;
        info.SetFlag(false);
        break;
      default: break;
    }
    mensajes.push_back(m);
  }
  // The messages of one kind.
  std::vector<TMensajePiloto> De(int32_t iMensaje) const {
    std::vector<TMensajePiloto> v;
    for (const auto& m : mensajes)
      if (m.iMensaje == iMensaje) v.push_back(m);
    return v;
  }
  std::vector<int32_t> Informes() const {
    std::vector<int32_t> v;
    for (const auto& m : De(MSG_PILOTO_INFORMA)) v.push_back(m.iValor);
    return v;
  }
};

// A sight whose current list the test fills; it remembers the head angles it was given.
struct VistaGuion final : Vista {
  std::vector<uint32_t> cabeza;
  void Ve(CBicho* p) { AnadeVisto(*m_pVistos, p, 1, p->m_Pos); }
  void Olvida() { VaciaListas(); }
  void SetAnguloCabeza(uint32_t a) override { cabeza.push_back(a); }
  bool bRangoFijo = false;
  void SetRangoFijo(bool b) override { bRangoFijo = b; }
};

struct MundoRailes : MundoRutas {
  CBicho vehiculo;
  VehiculoRailPrueba* pVehiculo = nullptr;  // owned by the unit

  void PreparaRailes() {
    Prepara(".NODOS ( [ .ID 1 .POS ( 100 100 0 ) ] [ .ID 2 .POS ( 300 100 0 ) ] [ .ID 3 .POS ( 500 100 0 ) ]"
            "         [ .ID 4 .POS ( 700 100 0 ) ] )"
            ".ARISTAS ( [ .TIPO NORMAL .ID 1 .NODO0 1 .NODO1 2 .R1 ( 200 0 ) .R4 ( 200 0 ) ]"
            "           [ .TIPO NORMAL .ID 2 .NODO0 2 .NODO1 3 .R1 ( 200 0 ) .R4 ( 200 0 ) ]"
            "           [ .TIPO NORMAL .ID 3 .NODO0 3 .NODO1 4 .R1 ( 200 0 ) .R4 ( 200 0 ) ] )");
    ASSERT_EQ(RailPathFinder::Reserva(RailPathFinder::CAPACIDAD_POOL), 0);
    ASSERT_EQ(PathToolRutas::ReservaPool(PathToolRutas::CAPACIDAD_POOL), 0);
    CreaTren(vehiculo, 1, 0.1f, 1);
    pVehiculo = new VehiculoRailPrueba;
    vehiculo.m_pComportamiento = pVehiculo;
    pVehiculo->Publica(vehiculo);
  }
  void TearDown() override {
    while (PathToolRutas::Cuenta() > 0) {
      PathToolRutas* t = PathToolRutas::Get(0);
      PathToolRutas::Destruye(&t);
    }
    PathToolRutas::LiberaPool();
    RailPathFinder::Libera();
    MundoRutas::TearDown();
  }
};

}  // namespace prueba
