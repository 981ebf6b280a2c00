#pragma once
// Helpers the page files share.
#include <cstdint>
#include <string>

#include "Base/Texto.h"
#include "Juego/GestorVentanas/Ventanas/VentanaBoton.h"
#include "Juego/GestorVentanas/Ventanas/VentanaDeslizador.h"

class GEFuente;
class Ventana;

namespace paginas {
// A text button or a bar added to the page (null when it cannot be made).
VentanaBotonTexto* CreaBotonTexto(Ventana& padre, const GEFuente* pFuente, int32_t iNormal, int32_t iLuz,
                                  const char* szTexto);
VentanaDeslizador* CreaBarra(Ventana& padre, int32_t iAncho, int32_t iAlto, int32_t iMargen, int32_t iAnchoPomo,
                             int32_t iAltoPomo, int32_t iMin, int32_t iMax, int32_t iValor);
void ColocaBarra(VentanaDeslizador* pBarra, int32_t x, int32_t y);
// A four-character text id packed big-endian.
uint32_t IdTexto(const char* szId);


inline bool IgualesSinCasoTexto(const std::string& a, const char* b) { return IgualesSinCaso(a.c_str(), b); }
}  // namespace paginas
