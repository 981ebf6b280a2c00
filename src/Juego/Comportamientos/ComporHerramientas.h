#pragma once
// Tools and traps the squad carries: each publishes its kind so that the squad's actions find it
// in a container.
#include "Juego/Comportamientos/ComporArmas.h"

// STAND-IN(subsystem 22): the tools' and traps' own reactions (the pliers' and lockpick's wear,
// the bear trap's jaws, the wire's uses) come with the world-object behaviours; until then each
// publishes its kind, without a record.
class ComporTenazas final : public ComporArmaSinRegistro {
 public:
  ComporTenazas() : ComporArmaSinRegistro(INFO_ESPECIAL_TENAZAS, FC_TENAZAS) {}
};
class ComporGanzua final : public ComporArmaSinRegistro {
 public:
  ComporGanzua() : ComporArmaSinRegistro(INFO_ESPECIAL_GANZUA, FC_GENERICO) {}
};
class ComporCepo final : public ComporArmaSinRegistro {
 public:
  ComporCepo() : ComporArmaSinRegistro(INFO_ESPECIAL_CEPO, FC_GENERICO) {}
};
class ComporPala final : public ComporArmaSinRegistro {
 public:
  ComporPala() : ComporArmaSinRegistro(INFO_ESPECIAL_PALA, FC_GENERICO) {}
};
class ComporCableTrampa final : public ComporArmaSinRegistro {
 public:
  ComporCableTrampa() : ComporArmaSinRegistro(INFO_ESPECIAL_CABLE_TRAMPA, FC_GENERICO) {}
};
