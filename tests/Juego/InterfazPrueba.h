#pragma once
// The interface over the sample DATA tree: its file system and MSB manager, the mission's root
// window, graphics and sequences behind the fake services, and a layout loaded from INTERFAZ.MSB
// (or from a text).
#include <memory>

#include "Base/GestorFicheros.h"
#include "Base/Msb/GestorMsb.h"
#include "Base/Msb/Msb.h"
#include "FabricaElementos.h"
#include "Juego/GestorVentanas/Ventanas/LayoutInterfaz.h"
#include "EscritorioPrueba.h"
#include "VentanasPrueba.h"

namespace prueba {

struct Interfaz : EscritorioPrueba {
  ServiciosFalsos servicios;
  std::unique_ptr<LayoutInterfaz> pLayout;
  LayoutInterfaz& layout;
  Elementos elementos;
  const GEFuente* fuente = FuenteCompartida();

  explicit Interfaz(const char* szTexto = nullptr, LayoutInterfaz* pPropio = nullptr)
      : EscritorioPrueba(64, 48), pLayout(pPropio ? pPropio : new LayoutInterfaz()), layout(*pLayout) {
    Enlaza(servicios);
    servicios.e.nombresJVKey = {{70, "BOTON_PISTOLA"}, {71, "BOTON_GRANADA"}, {39, "BOTON_SALIR"}};
    const int32_t r0 = szTexto ? layout.CargaTexto(szTexto) : layout.Carga();
    EXPECT_EQ(r0, 0);
    elementos.pLayout = &layout;
  }
  ~Interfaz() {
    g.Fin();
    layout.Libera();
  }
  const CMsb* Duenos(int32_t i) const {
    const CMsb* d = layout.GetRaiz() ? layout.GetRaiz()->GetTagged("DUENOS") : nullptr;
    return d ? d->GetIndexed(i) : nullptr;
  }
  ControlTerminal* Crea(int32_t iTipo) {
    return elementos.Crea(Duenos(0), Elementos::Definicion(Duenos(0), iTipo));
  }
};

}  // namespace prueba
