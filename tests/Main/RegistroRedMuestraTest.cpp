// The network record's whole state over the loaded sample world (`velta -Warp MUESTRA`, the world
// held): with TODO_EN_CARGA_PARTIDA each entity's header is followed by its debug list and the
// script groups' header by every group's; with LIMITAR_ITEM_DEBUG matching no title, the headers
// stand alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "GestionAplicacion/GARed.h"
#include "GestionAplicacion/RegistroMundoRed.h"
#include "GuionMuestra.h"
#include "Juego/Mundo/Mundo.h"

namespace VELTA_UNICO {

using namespace guion_muestra;

namespace {

// The record of the whole state as the first tick of a network game writes it.
std::string Registro(bool bLimitado) {
  GARed red;
  red.Init();
  TOpcionesInfoRed o;
  o.bVolcado = true;
  o.bTodoEnCargaPartida = true;
  o.bLimitarItemDebug = bLimitado;
  o.sLimitarAItem = "NINGUNO";
  red.SetOpciones(o);
  red.AbreInfoDebug();
  RegistraMundoRed(red, *g_pMundo, true);
  std::string r(red.GetBufferInfoDebug() ? red.GetBufferInfoDebug() : "", red.GetContBufInfoDebug());
  red.CierraInfoDebug();
  return r;
}

// What follows a section's header up to the next header ("\n", 18 marks and a blank).
std::string Seccion(const std::string& registro, char cMarca, const std::string& sNombre) {
  const size_t p = registro.find("\n" + std::string(18, cMarca) + " " + sNombre + " ");
  if (p == std::string::npos) return "<no header>";
  const std::string cola = std::string(35, cMarca) + "\n";
  const size_t inicio = registro.find(cola, p);
  if (inicio == std::string::npos) return "<no header>";
  size_t fin = registro.size();
  for (char c : std::string("#*_+=$@&")) fin = std::min(fin, registro.find("\n" + std::string(18, c) + " ", inicio));
  return registro.substr(inicio + cola.size(), fin - inicio - cola.size());
}

class RegistroRedMuestra : public CasoMuestra {};

TEST_F(RegistroRedMuestra, TheWholeStateListsEachEntitysAndTheScriptGroupsDebugEntries) {
  std::string completo, limitado;
  Ejecuta({{"the loaded sample", [] { return g_pMundo != nullptr && YardaLista(); },
            [&] {
              completo = Registro(false);
              limitado = Registro(true);
            }}});
  const std::string patrulla = Seccion(completo, '+', "ENTE PATRULLA_PATIO");
  EXPECT_NE(patrulla.find("Ente: EntePatrulla"), std::string::npos) << patrulla;
  EXPECT_NE(patrulla.find("Patrulleros: 5"), std::string::npos) << patrulla;
  EXPECT_NE(patrulla.find("Historial EntePatrulla: "), std::string::npos) << patrulla;
  const std::string grupos = Seccion(completo, '$', "GESTOR GRUPOS SCRIPT");
  EXPECT_NE(grupos.find("GRUPO SCRIPT: ESCUADRA"), std::string::npos) << grupos;
  EXPECT_NE(grupos.find("GRUPO SCRIPT: GUARDIA"), std::string::npos) << grupos;
  // Nothing matches NINGUNO: every header is there, followed by nothing.
  for (const auto& [cMarca, sNombre] : {std::pair{'+', std::string("ENTE PATRULLA_PATIO")},
                                        std::pair{'$', std::string("GESTOR GRUPOS SCRIPT")},
                                        std::pair{'_', std::string("INTENDENCIA")}}) {
    SCOPED_TRACE(sNombre);
    EXPECT_EQ(Seccion(limitado, cMarca, sNombre), "");
  }
}

}  // namespace

}  // namespace VELTA_UNICO
