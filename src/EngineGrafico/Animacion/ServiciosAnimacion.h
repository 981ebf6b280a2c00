#pragma once
// What the animation and model loaders need of the layers above them: whether a mission's world
// exists, the mission's three colour filters and two preferences. src/Main fills the slots at
// start-up (ConectaServiciosAnimacion); an empty slot answers the default given beside it.
class GEFiltroColor;

struct TServiciosAnimacion {
  // True while a world exists [false].
  bool (*fnHayMundo)() = nullptr;
  // The running mission's three palette filters, handed to model materials while a world exists
  // [none]. The filters outlive every load that receives them.
  void (*fnFiltrosMision)(const GEFiltroColor*& f1, const GEFiltroColor*& f2, const GEFiltroColor*& f3) = nullptr;
  // The preference "COMPRESION_ANIMACIONES": raw tracks are reduced to keys [on].
  bool (*fnCompresionAnimaciones)() = nullptr;
  // The preference ELIMINA_MATERIALES_REDUNDANTES: a model material is reused by name [off].
  bool (*fnEliminaMaterialesRedundantes)() = nullptr;

  bool Completo() const {
    return fnHayMundo && fnFiltrosMision && fnCompresionAnimaciones && fnEliminaMaterialesRedundantes;
  }
};
extern TServiciosAnimacion g_ServiciosAnimacion;

// The slots with their defaults.
bool HayMundoAnimacion();
bool CompresionAnimaciones();
bool EliminaMaterialesRedundantes();
// The three filters while a world exists, else three nulls.
void FiltrosModelo(const GEFiltroColor*& f1, const GEFiltroColor*& f2, const GEFiltroColor*& f3);
