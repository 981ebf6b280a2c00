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
#include "VentanasPrueba.h"

namespace prueba {

struct Interfaz {
  ServiciosFalsos servicios;
  CGestorFicheros ficheros;
  CGestorMsb msb;
  CGestorFicheros* pFicherosAntes = g_pGestorFicheros;
  CGestorMsb* pMsbAntes = g_pGestorMsb;
  CResourceLibrary recursos;
  GestorGeneralSecuencias3D secuencias;
  GestorVentanas g;
  Ventana* raiz = nullptr;
  std::unique_ptr<LayoutInterfaz> pLayout;
  LayoutInterfaz& layout;
  Elementos elementos;
  const GEFuente* fuente = FuenteCompartida();

  explicit Interfaz(const char* szTexto = nullptr, LayoutInterfaz* pPropio = nullptr)
      : pLayout(pPropio ? pPropio : new LayoutInterfaz()), layout(*pLayout) {
    ficheros.Init((std::string(VELTA_RUN_DIR) + "/").c_str());
    g_pGestorFicheros = &ficheros;
    msb.Init();
    g_pGestorMsb = &msb;
    recursos.Init();
    g.Init();
    raiz = new Ventana();
    const TRect r{0, 0, 64, 48};
    raiz->Init(0, "RAIZ JUEGO", &r);
    g.SetRaiz(raiz);
    servicios.e.pRaizJuego = raiz;
    servicios.e.pRecursos = &recursos;
    servicios.e.pSecuencias = &secuencias;
    servicios.e.nombresJVKey = {{70, "BOTON_PISTOLA"}, {71, "BOTON_GRANADA"}, {39, "BOTON_SALIR"}};
    const int32_t r0 = szTexto ? layout.CargaTexto(szTexto) : layout.Carga();
    EXPECT_EQ(r0, 0);
    elementos.pLayout = &layout;
  }
  ~Interfaz() {
    g.Fin();
    layout.Libera();
    g_pGestorMsb = pMsbAntes;
    g_pGestorFicheros = pFicherosAntes;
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
